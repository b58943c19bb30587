// The message box with a check box, search-window tests and options, the refusals, the main
// window's client area and aligned text in cells.
#include "SettingsSandbox.h"
#include "support/ScriptedDialogs.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QPainter>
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
    dialogs.Answer(mrNo, true);
    bool state = false;
    EXPECT_EQ(MessageDlgWithCheckBox(QStringLiteral("Print again?"), TMsgDlgType::mtConfirmation, mbYesNo,
                                     QStringLiteral("Do not show this message anymore"), state),
              mrNo);
    EXPECT_TRUE(state);
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].checkCaption, QStringLiteral("Do not show this message anymore"));
    EXPECT_EQ(dialogs.Questions()[0].title, QString());
}

// Closes the next modal message box after ticking its check box, and notes what it showed.
struct DialogTestBoxCloser {
    bool SawMemo = false;
    QString MemoText;
    void Arm(bool tick, QMessageBox::StandardButton press)
    {
        QTimer::singleShot(50, [this, tick, press] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) { Arm(tick, press); return; }
            if (auto* check = box->findChild<QCheckBox*>(QStringLiteral("cbViewMessage")); check && tick)
                check->setChecked(true);
            if (auto* memo = box->findChild<QPlainTextEdit*>(QStringLiteral("memoExtra"))) {
                SawMemo = true;
                MemoText = memo->toPlainText();
            }
            box->button(press)->click();
        });
    }
};

TEST(DialogWithCheckBox, WidgetDialogShowsTheMemoOnlyWithExtraText)
{
    TWidgetDialogService service;
    {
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
        bool state = true;
        EXPECT_EQ(service.MessageDlgWithCheckAndMemo(QString(), QStringLiteral("Message"), TMsgDlgType::mtInformation, mbOK,
                                                     QStringLiteral("Don't show"), state, 0, QStringLiteral("details")),
                  mrOk);
        EXPECT_TRUE(state);
        EXPECT_TRUE(closer.SawMemo);
        EXPECT_EQ(closer.MemoText, QStringLiteral("details"));
    }
}

TEST(SearchWindows, FoundByName)
{
    EXPECT_FALSE(IsItemSearchOpen());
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
    LoadSearchFormOptions(&show, &description);
    EXPECT_TRUE(show.isChecked());
    EXPECT_TRUE(description.isChecked());
    show.setChecked(false);
    SaveSearchFormOptions(&show, &description);
    QCheckBox show2, description2;
    LoadSearchFormOptions(&show2, &description2);
    EXPECT_FALSE(show2.isChecked());
    EXPECT_TRUE(description2.isChecked());
    EXPECT_EQ(TRegIniFile(QStringLiteral("Software\\NVR\\KestrovaVer5"))
                  .ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("AutoShowSearchForm"), QString()),
              QStringLiteral("0"));
}

TEST(Refusals, RaiseTheirTexts)
{
    using namespace ProjectResourceString;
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
    EXPECT_EQ(GetMainClientHeight(&main), 675);
    auto* tree = new QWidget(&main);
    tree->setObjectName(QStringLiteral("treeViewPanel"));
    tree->resize(200, 10);
    auto* tabs = new QWidget(&main);
    tabs->setObjectName(QStringLiteral("MainTabBar"));
    tabs->resize(10, 30);
    EXPECT_EQ(GetMainClientWidth(&main), 792);
    EXPECT_EQ(GetMainClientHeight(&main), 675); // the tab bar is not visible
    main.show();
    EXPECT_EQ(GetMainClientHeight(&main, 20), 625);
    EXPECT_EQ(GetFormLeftOffset(), 0);
}

TEST(CellText, AlignedWithAMarginOnTheRight)
{
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.setBackground(QBrush(Qt::yellow));
        p.setPen(Qt::black);
        DrawAlignedText(p, QRect(0, 0, 100, 20), 0, 2, QStringLiteral("88"), 2);
    }
    // The background fills the cell; the last 3 columns carry no ink.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::yellow));
    int rightmostInk = -1;
    for (int x = 0; x < 100; ++x)
        for (int y = 0; y < 20; ++y)
            if (image.pixelColor(x, y) != QColor(Qt::yellow)) rightmostInk = std::max(rightmostInk, x);
    EXPECT_GE(rightmostInk, 90);
    EXPECT_LE(rightmostInk, 96);
}

TEST(CellText, FontSizeToHeight)
{
    struct Case { int size, height; };
    const Case cases[] = {{8, 15}, {9, 16}, {12, 20}, {16, 29}, {18, 35}, {20, 8}, {7, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(FontSizeToHeight(c.size), c.height);
    }
}

} // namespace
