// The message box with a check box, search-window tests and options, the refusals, the main
// window's client area and aligned text in cells.
#include "SettingsSandbox.h"
#include "support/ScriptedDialogs.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QScreen>
#include <QtTest/QTest>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QWidget>
#include <gtest/gtest.h>

namespace {

TEST(DialogWithCheckBox, GoesThroughTheDialogsService)
{
    testsupport::ScriptedDialogs dialogs;
    // The answer must be queued before the call, because the scripted service replies at once and
    // no window waits for input. The second value is the state the check box is left in.
    dialogs.Answer(mrNo, true);
    bool state = false;
    EXPECT_EQ(MessageDlgWithCheckBox(QStringLiteral("Print again?"), TMsgDlgType::mtConfirmation, mbYesNo,
                                     QStringLiteral("Do not show this message anymore"), state),
              mrNo);
    EXPECT_TRUE(state);
    // This one is ASSERT because the next lines read element 0, which must exist.
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].checkCaption, QStringLiteral("Do not show this message anymore"));
    EXPECT_EQ(dialogs.Questions()[0].title, QString());
}

// Closes the next modal message box after ticking its check box, and notes what it showed.
struct DialogTestBoxCloser {
    bool SawMemo = false;
    QString MemoText;
    // Call this before the dialog opens: the modal call blocks until the box closes, and the timer
    // fires inside the box's own event loop. The object must stay alive until then, since the
    // callback writes to its fields.
    void Arm(bool tick, QMessageBox::StandardButton press)
    {
        QTimer::singleShot(50, [this, tick, press] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // If the box is not up yet, the callback sets itself again for another 50 ms. If no
            // box ever opens it goes on doing so as long as events are processed.
            if (!box) { Arm(tick, press); return; }
            // Without tick the check box is left as the dialog set it; it is not cleared.
            if (auto* check = box->findChild<QCheckBox*>(QStringLiteral("cbViewMessage")); check && tick)
                check->setChecked(true);
            // The memo has to be read before the click below, while the box still exists.
            if (auto* memo = box->findChild<QPlainTextEdit*>(QStringLiteral("memoExtra"))) {
                SawMemo = true;
                MemoText = memo->toPlainText();
            }
            // The button must be one that the dialog was opened with, because button() returns
            // null for any other.
            box->button(press)->click();
        });
    }
};

TEST(DialogWithCheckBox, WidgetDialogShowsTheMemoOnlyWithExtraText)
{
    TWidgetDialogService service;
    {
        // The closer lives in the same block as the call it serves, so its timer has done its work
        // before the object goes.
        DialogTestBoxCloser closer;
        closer.Arm(true, QMessageBox::Cancel);
        bool state = false;
        EXPECT_EQ(service.MessageDlgWithCheckAndMemo(QString(), QStringLiteral("Message"), TMsgDlgType::mtWarning, mbOKCancel,
                                                     QStringLiteral("Don't show"), state, 0, QString()),
                  mrCancel);
        EXPECT_TRUE(state);
        EXPECT_FALSE(closer.SawMemo);
    }
    {
        DialogTestBoxCloser closer;
        closer.Arm(false, QMessageBox::Ok);
        // The state goes in as true and the closer does not tick anything, so a true result shows
        // that the incoming state is kept.
        bool state = true;
        EXPECT_EQ(service.MessageDlgWithCheckAndMemo(QString(), QStringLiteral("Message"), TMsgDlgType::mtInformation, mbOK,
                                                     QStringLiteral("Don't show"), state, 0, QStringLiteral("details")),
                  mrOk);
        EXPECT_TRUE(state);
        EXPECT_TRUE(closer.SawMemo);
        EXPECT_EQ(closer.MemoText, QStringLiteral("details"));
    }
}

// What a file left out, told through the program's own message box: a few notes are the
// message; three hundred are counted, the first three named, and every one listed in a box
// under the message, and the message box still fits the screen with its OK button in sight.
// Enter and Esc close it, also with the list focused, as they close any message.
TEST(LeftOutDocuments, AListOfAnyLengthIsCountedAndListedInABoxThatFitsTheScreen)
{
    // The test needs real widgets to measure, so it installs the widget service and keeps the one
    // that was set before.
    auto previous = SetDialogService(std::make_unique<TWidgetDialogService>());
    // Putting the old service back in a destructor also covers the early return of the ASSERT
    // further down.
    struct TRestore {
        std::unique_ptr<TDialogService>& Previous;
        ~TRestore() { SetDialogService(std::move(Previous)); }
    } restore{previous};
    QStringList notes;
    for (int i = 1; i <= 300; ++i)
        notes << QStringLiteral("Invoice SI-%1 is not in the e-Faktur file: its tax invoice date is empty").arg(i, 4, 10,
                                                                                                            QLatin1Char('0'));
    struct Seen {
        QString Text, List;
        bool HasList = false, Fits = false, OkInSight = false;
        QSize Size;
    };
    // Reads the box once it is up, then presses the key (in the list when asked); a box the key
    // leaves open is closed after a while so that the test ends.
    const auto showAndPress = [](const QStringList& shown, int key, bool inList) {
        Seen seen;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A box can be the active modal widget before it is on the screen, when its size is
            // not final, so the poll waits for it to be visible.
            if (!box || !box->isVisible())
                return;
            // Stopped first, so that the box is read and the key pressed just once.
            poll.stop();
            seen.Text = box->text();
            const QRect screen = box->screen()->availableGeometry();
            seen.Size = box->frameGeometry().size();
            // The frame geometry includes the title bar and borders, which also have to fit into
            // the area that the desktop leaves free.
            seen.Fits = box->frameGeometry().width() <= screen.width() && box->frameGeometry().height() <= screen.height();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            // The button's rectangle is moved into the coordinates of the box before the test,
            // since the button may sit inside a nested widget. It must lie completely inside.
            seen.OkInSight = ok && ok->isVisible() && box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size()));
            auto* list = box->findChild<QPlainTextEdit*>(QStringLiteral("memoDetails"));
            seen.HasList = list != nullptr;
            if (list)
                seen.List = list->toPlainText();
            // QTest sends the key to the widget it is given, not to the one with the focus, so the
            // focused widget is looked up to act as a real key press would.
            QWidget* target = box->focusWidget() ? box->focusWidget() : box;
            if (inList && list) {
                list->setFocus();
                target = list;
            }
            QTest::keyClick(target, Qt::Key(key));
            // The box is the context object, so the timer is dropped if the box is destroyed
            // first.
            QTimer::singleShot(2000, box, [box] { box->done(QMessageBox::Cancel); });
        });
        poll.start();
        ShowLeftOutDocuments(shown);
        return seen;
    };

    // With the list focused the text widget receives the key first and must let it through, so
    // both keys are tried there as well.
    const struct {
        int Key;
        bool InList;
    } presses[] = {{Qt::Key_Return, false}, {Qt::Key_Escape, false}, {Qt::Key_Return, true}, {Qt::Key_Escape, true}};
    for (const auto& p : presses) {
        SCOPED_TRACE(QStringLiteral("key %1%2").arg(p.Key).arg(p.InList ? " in the list" : "").toStdString());
        QElapsedTimer took;
        took.start();
        const Seen seen = showAndPress(notes, p.Key, p.InList);
        // The limit lies below the two seconds after which the fallback closes the box, so a key
        // that did nothing is noticed here.
        EXPECT_LT(took.elapsed(), 1500) << "the key closes the box";
        EXPECT_TRUE(seen.Fits) << seen.Size.width() << "x" << seen.Size.height();
        EXPECT_TRUE(seen.OkInSight);
        EXPECT_TRUE(seen.Text.startsWith(QStringLiteral("300 "))) << seen.Text.toStdString();
        EXPECT_EQ(seen.Text.split(QLatin1Char('\n')).mid(1, 3), notes.mid(0, 3));
        // 300 notes less the three that are named leaves 297. The spaces around it keep the number
        // from matching inside a longer one.
        EXPECT_TRUE(seen.Text.contains(QStringLiteral(" 297 "))) << seen.Text.toStdString();
        EXPECT_FALSE(seen.Text.contains(notes[3]));
        ASSERT_TRUE(seen.HasList);
        EXPECT_EQ(seen.List.split(QLatin1Char('\n')), notes);
    }
    // Two notes are the whole message: no count, no heading and no list.
    const Seen few = showAndPress(notes.mid(0, 2), Qt::Key_Return, false);
    EXPECT_EQ(few.Text, notes.mid(0, 2).join(QLatin1Char('\n')));
    EXPECT_FALSE(few.HasList);
    // None: nothing is shown.
    QTimer::singleShot(0, [] { EXPECT_EQ(QApplication::activeModalWidget(), nullptr); });
    // If a box did open, the timer set above would fire in its event loop and find it. Otherwise
    // the timer may run after this test has ended, which is harmless because its function captures
    // nothing.
    ShowLeftOutDocuments({});
}

TEST(SearchWindows, FoundByName)
{
    // Checked before the widgets below exist, so the later true comes from them.
    EXPECT_FALSE(IsItemSearchOpen());
    // The windows are never shown, so existing under the right object name is enough to count as
    // open.
    QWidget item, person;
    item.setObjectName(QStringLiteral("frmItemSearch"));
    person.setObjectName(QStringLiteral("frmSearchPerson"));
    EXPECT_TRUE(IsItemSearchOpen());
    EXPECT_TRUE(IsPersonSearchOpen());
    EXPECT_FALSE(IsGLAccountSearchOpen());
    EXPECT_FALSE(IsJobSearchOpen());
    EXPECT_FALSE(IsProjectCostSearchOpen());
}

TEST(SearchWindows, OptionsDefaultToTrueAndRoundTrip)
{
    coretest::SettingsSandbox sandbox;
    QCheckBox show, description;
    // A new QCheckBox is unchecked, so the ticks seen below were set by the load, from the
    // defaults.
    LoadSearchFormOptions(&show, &description);
    EXPECT_TRUE(show.isChecked());
    EXPECT_TRUE(description.isChecked());
    show.setChecked(false);
    SaveSearchFormOptions(&show, &description);
    // Fresh boxes are used for the second load, so the values can come only from what was saved.
    QCheckBox show2, description2;
    LoadSearchFormOptions(&show2, &description2);
    EXPECT_FALSE(show2.isChecked());
    EXPECT_TRUE(description2.isChecked());
    // The stored form is checked as well: false is written as the text 0. The default passed for a
    // missing value differs from it, so an option that was not written fails.
    EXPECT_EQ(TRegIniFile(QStringLiteral("Software\\NVR\\KestrovaVer5"))
                  .ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), QString()),
              QStringLiteral("0"));
}

TEST(Refusals, RaiseTheirTexts)
{
    using namespace ProjectResourceString;
    // Only the menu check returns a value; the other two pass by not raising. For the connection
    // check the permitted argument is false, because it tells whether the connection runs over the
    // internet.
    EXPECT_TRUE(CheckMenuAccessRight(true));
    EXPECT_NO_THROW(CheckCreateRight(true));
    EXPECT_NO_THROW(CheckNotInternetConnection(false));
    struct Case { std::function<void()> call; QString message; };
    const Case cases[] = {
        {[] { CheckMenuAccessRight(false); }, QStringLiteral("You do not have the right to access this menu\rAsk your supervisor")},
        {[] { CheckCreateRight(false); }, QStringLiteral("You do not have the right to create ")},
        {[] { CheckNotInternetConnection(true); },
         QStringLiteral("You are connected to database by internet Connection.\rKESTROVA cannot run this feature.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Handlers are tried in order, so EAbort is caught before the general Exception. An abort
        // shows the user nothing, and these refusals have to carry their text.
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const EAbort&) {
            ADD_FAILURE() << "silent abort";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
    }
}

TEST(MainWindowArea, LessTreePanelTabBarAndCaption)
{
    QWidget main;
    main.resize(1000, 700);
    EXPECT_EQ(GetMainClientWidth(&main), 1000);
    // 25 pixels are taken off the height even without any child widgets: 700 - 25 = 675.
    EXPECT_EQ(GetMainClientHeight(&main), 675);
    auto* tree = new QWidget(&main);
    tree->setObjectName(QStringLiteral("treeViewPanel"));
    tree->resize(200, 10);
    auto* tabs = new QWidget(&main);
    tabs->setObjectName(QStringLiteral("MainTabBar"));
    tabs->resize(10, 30);
    // The tree panel takes its 200 pixels and 8 more: 1000 - 208 = 792. It is found by object name
    // and counts although the window is not shown yet, unlike the tab bar.
    EXPECT_EQ(GetMainClientWidth(&main), 792);
    EXPECT_EQ(GetMainClientHeight(&main), 675); // the tab bar is not visible
    main.show();
    // Showing the window makes its children visible, so the tab bar now counts, and the second
    // argument is taken off too: 700 - 25 - 30 - 20 = 625.
    EXPECT_EQ(GetMainClientHeight(&main, 20), 625);
    EXPECT_EQ(GetFormLeftOffset(), 0);
}

TEST(CellText, AlignedWithAMarginOnTheRight)
{
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The painter lives in its own block so that it has finished with the image before the
        // pixels are read.
        QPainter p(&image);
        // Yellow differs from the white the image was filled with, so a yellow corner pixel proves
        // that the function painted the cell itself.
        p.setBackground(QBrush(Qt::yellow));
        p.setPen(Qt::black);
        DrawAlignedText(p, QRect(0, 0, 100, 20), 0, 2, QStringLiteral("88"), 2);
    }
    // The background fills the cell; the last 3 columns carry no ink.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::yellow));
    // Stays -1 if nothing was drawn, which then fails the lower bound. A pixel that is not pure
    // yellow counts as ink, including the blended edges of smoothed letters.
    int rightmostInk = -1;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 20; ++y)
            if (image.pixelColor(x, y) != QColor(Qt::yellow)) rightmostInk = std::max(rightmostInk, x);
    // The lower bound shows that the text is at the right edge and the upper one that the margin
    // is kept. The range between them leaves room for the blank space a font puts beside its
    // digits.
    EXPECT_GE(rightmostInk, 90);
    EXPECT_LE(rightmostInk, 96);
}

TEST(CellText, FontSizeToHeight)
{
    struct Case { int size, height; };
    // The heights do not follow a formula: from 8 to 9 the step is 1, from 16 to 18 it is 6. Sizes
    // 7 and 20, on either side of the others, both get 8, so a larger font does not always mean a
    // taller row.
    const Case cases[] = {{8, 15}, {9, 16}, {12, 20}, {16, 29}, {18, 35}, {20, 8}, {7, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(FontSizeToHeight(c.size), c.height);
    }
}

} // namespace
