/*
 * Tests the small controls: a check list that folds out under an edit, an image that swaps
 * pictures, a scrolling check list, a label and an up-down. Input comes from key events sent
 * straight to a widget, from button clicks or from calls to the control's own methods. Controls
 * report back through assignable handlers such as OnClickCheck and OnExit, where the tests count
 * calls or check the sender. Where the focus itself is tested, the form is first shown and made
 * active, because focus events depend on an active window.
 */
#include "ui/NvComboCheckBox.h"
#include "ui/NvImage.h"
#include "widgets/CheckListBox.h"
#include "widgets/UpDown.h"

#include <limits>

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

namespace {

// A key typed into a widget (press and release), as the keyboard delivers it.
void SmallControlsTypeKey(QWidget* w, Qt::Key key, const QString& text)
{
    // sendEvent handles the event before it returns, so the caller can check the result at once.
    // The widget gets the key even when it is hidden or lacks the focus, which the case of a
    // folded combo's list relies on.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &release);
}

TEST(NvComboCheckBoxTest, PartsAreNamedAfterTheOwnersFreeNames)
{
    // Each prefix is numbered on its own, and names are compared without regard to case: an
    // existing "edit1" pushes the edits on to Edit2 and Edit3, while the UpDown and CheckList
    // names still start at 1.
    const struct {
        const char* Taken; // a component the form already has ("" for none)
        const char* First[3];
        const char* Second[3];
    } cases[] = {
        {"", {"Edit1", "UpDown1", "CheckList1"}, {"Edit2", "UpDown2", "CheckList2"}},
        {"edit1", {"Edit2", "UpDown1", "CheckList1"}, {"Edit3", "UpDown2", "CheckList2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Taken);
        QWidget form;
        if (*c.Taken)
            (new QLineEdit(&form))->setObjectName(QString::fromLatin1(c.Taken));
        TNvComboCheckBox first(&form);
        TNvComboCheckBox second(&form);
        for (const auto& [combo, names] : {std::pair{&first, c.First}, std::pair{&second, c.Second}}) {
            EXPECT_EQ(combo->Edit()->objectName(), QString::fromLatin1(names[0]));
            EXPECT_EQ(combo->UpDown()->objectName(), QString::fromLatin1(names[1]));
            EXPECT_EQ(combo->CheckList()->objectName(), QString::fromLatin1(names[2]));
            EXPECT_EQ(combo->Owner(), &form);
        }
        // The search covers the whole form, so the names of the second combo count too. With
        // nothing taken, Edit1 and Edit2 are in use and Edit3 is free; with "edit1" taken, the
        // next one is Edit4.
        EXPECT_EQ(first.UniqueComponentName(QStringLiteral("Edit")), *c.Taken ? QStringLiteral("Edit4") : QStringLiteral("Edit3"));
    }
}

TEST(NvComboCheckBoxTest, StartsFoldedWithItsDesign)
{
    QWidget form;
    TNvComboCheckBox combo(&form);
    EXPECT_EQ(combo.size(), QSize(146, 21));
    EXPECT_EQ(combo.frameShape(), QFrame::NoFrame);
    EXPECT_EQ(combo.Edit()->text(), QStringLiteral("Selected Columns ..."));
    EXPECT_TRUE(combo.Edit()->isReadOnly());
    EXPECT_EQ(combo.Edit()->geometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(combo.Edit()->width(), 131);
    // The up-down starts at 130 and the edit is 131 wide, so the two overlap by one pixel.
    EXPECT_EQ(combo.UpDown()->geometry(), QRect(130, 0, TUpDown::DefaultWidth, 21));
    EXPECT_EQ(combo.UpDown()->Position(), 1);
    EXPECT_EQ(combo.UpDown()->Min(), -32768);
    EXPECT_EQ(combo.UpDown()->Max(), 32767);
    EXPECT_EQ(combo.CheckList()->geometry(), QRect(0, 21, 145, 0));
    EXPECT_FALSE(combo.CheckList()->Ctl3D());
    // isHidden is asked because the form is never shown: isVisible would be false here for a list
    // that was not folded away as well.
    EXPECT_TRUE(combo.CheckList()->isHidden());
    EXPECT_TRUE(combo.IsFolded());
}

// Every way of folding and unfolding, from either state.
TEST(NvComboCheckBoxTest, FoldsAndUnfolds)
{
    enum class Act { DownArrow, UpArrow, SpaceInEdit, EnterInList, Fold };
    const struct {
        const char* Name;
        bool StartUnfolded;
        Act Action;
        bool Unfolded;
    } cases[] = {
        {"down arrow unfolds", false, Act::DownArrow, true},
        {"up arrow folds", true, Act::UpArrow, false},
        {"up arrow on a folded combo", false, Act::UpArrow, false},
        {"space in the edit unfolds", false, Act::SpaceInEdit, true},
        {"space in an unfolded combo's edit", true, Act::SpaceInEdit, true},
        {"enter in the list folds", true, Act::EnterInList, false},
        {"enter in a folded combo's list", false, Act::EnterInList, false},
        {"folding a folded combo", false, Act::Fold, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QWidget form;
        form.resize(300, 300);
        TNvComboCheckBox combo(&form);
        // The list can only be visible, as checked below, when the form around it is shown.
        form.show();
        if (c.StartUnfolded)
            combo.Unfold();
        switch (c.Action) {
        case Act::DownArrow: combo.UpDown()->DownButton()->click(); break;
        case Act::UpArrow: combo.UpDown()->UpButton()->click(); break;
        case Act::SpaceInEdit: SmallControlsTypeKey(combo.Edit(), Qt::Key_Space, QStringLiteral(" ")); break;
        case Act::EnterInList: SmallControlsTypeKey(combo.CheckList(), Qt::Key_Return, QStringLiteral("\r")); break;
        case Act::Fold: combo.Fold(); break;
        }
        EXPECT_EQ(!combo.IsFolded(), c.Unfolded);
        // Unfolded, the height is the 21 of the edit row plus the 121 of the list, 142 in all.
        // Folded, the list shrinks to 0 and the row remains.
        EXPECT_EQ(combo.height(), c.Unfolded ? 142 : 21);
        EXPECT_EQ(combo.CheckList()->height(), c.Unfolded ? 121 : 0);
        EXPECT_EQ(combo.CheckList()->isVisible(), c.Unfolded);
        // Unfolding fits the list to the edit, so it does not keep the 145 of the folded design.
        if (c.Unfolded) {
            EXPECT_EQ(combo.CheckList()->width(), combo.Edit()->width());
        }
        // The space that unfolds the combo must not end up in the edit's text.
        EXPECT_EQ(combo.Edit()->text(), QStringLiteral("Selected Columns ..."));
    }
}

TEST(NvComboCheckBoxTest, CheckedItemsRoundTripAndTheFormKeepsTheText)
{
    QWidget form;
    TNvComboCheckBox combo(&form);
    const QStringList months = {QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"), QStringLiteral("April")};
    for (const QString& m : months)
        combo.CheckList()->AddItem(m);
    // The form shows the checked items in the edit.
    int clicks = 0;
    // The handler also runs when SetChecked is called from code, once for each of the two calls
    // below. It captures local variables by reference, so it must not be called after they are
    // gone.
    combo.CheckList()->OnClickCheck = [&](QObject*, int) {
        ++clicks;
        combo.Edit()->setText(combo.CheckList()->CheckedItems().join(QStringLiteral(", ")));
    };
    // Indexes count from 0, so 1 is February and 3 is April.
    combo.CheckList()->SetChecked(1, true);
    combo.CheckList()->SetChecked(3, true);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(combo.CheckList()->CheckedItems(), QStringList({QStringLiteral("February"), QStringLiteral("April")}));
    EXPECT_EQ(combo.Edit()->text(), QStringLiteral("February, April"));

    const QStringList saved = combo.CheckList()->CheckedItems();
    // An empty list clears the earlier checks: SetCheckedItems replaces the selection and does not
    // add to it. Items are given by their text, so a saved list can be put back later.
    combo.CheckList()->SetCheckedItems({});
    EXPECT_TRUE(combo.CheckList()->CheckedItems().isEmpty());
    combo.CheckList()->SetCheckedItems(saved);
    EXPECT_EQ(combo.CheckList()->CheckedItems(), saved);
    EXPECT_TRUE(combo.CheckList()->Checked(1));
    EXPECT_FALSE(combo.CheckList()->Checked(2));
}

TEST(NvComboCheckBoxTest, LeavingTheListFoldsItUnlessTheFormReplacedTheHandler)
{
    for (const bool replaced : {false, true}) {
        QWidget form;
        form.resize(300, 300);
        TNvComboCheckBox combo(&form);
        auto* other = new QPushButton(QStringLiteral("Other"), &form);
        other->move(0, 200);
        // OnExit holds one handler. A form that assigns its own takes the place of the folding on
        // exit, and the list then stays open when the focus leaves.
        bool formHandler = false;
        if (replaced)
            combo.CheckList()->OnExit = [&](QObject*) { formHandler = true; };
        form.show();
        form.activateWindow();
        // Without an active window, setFocus would not send the focus events this test depends on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        combo.Unfold();
        // Unfold itself moves the focus into the list; without that, giving the focus to the other
        // button would not be an exit from the list.
        ASSERT_TRUE(combo.CheckList()->hasFocus());
        other->setFocus();
        EXPECT_EQ(combo.IsFolded(), !replaced);
        EXPECT_EQ(formHandler, replaced);
    }
}

// Gives each test its own temporary folder with one-colour pictures, so that a single pixel tells
// which picture is loaded. The files last as long as FDir, that is, until the test ends.
class NvImageTest : public ::testing::Test {
protected:
    QString Picture(const char* name, const QColor& colour)
    {
        QImage image(4, 4, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = FDir.filePath(QString::fromLatin1(name));
        // PNG is lossless, so the colour read back can be compared exactly.
        image.save(path, "PNG");
        return path;
    }
    // Reads the picture the image holds, so the image need not be shown or painted.
    static QColor Shown(const TNvImage& image) { return image.Picture().toImage().pixelColor(0, 0); }
    QTemporaryDir FDir;
};

TEST_F(NvImageTest, SwapsToTheHotPictureWhileTheMouseIsOver)
{
    const QString normal = Picture("normal.png", Qt::blue);
    const QString hot = Picture("hot.png", Qt::red);
    // Only the first row swaps. With no hot file, a hot file that does not exist or a disabled
    // image, the normal picture stays.
    const struct {
        const char* Name;
        bool Enabled;
        QString HotFile;
        QColor WhileOver;
    } cases[] = {
        {"hot picture", true, hot, Qt::red},
        {"no hot file", true, QString(), Qt::blue},
        {"missing hot file", true, FDir.filePath(QStringLiteral("none.png")), Qt::blue},
        {"disabled image", false, hot, Qt::blue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TNvImage image;
        image.SetPicture(QPixmap(normal));
        image.SetImageFile(normal);
        image.SetHotImageFile(c.HotFile);
        image.setEnabled(c.Enabled);
        int entered = 0, left = 0;
        // Counts a call only when the image itself is passed as sender. The handlers must run once
        // in every row, even when no picture is swapped.
        image.OnMouseEnter = [&](QObject* sender) { entered += sender == &image; };
        image.OnMouseLeave = [&](QObject* sender) { left += sender == &image; };
        image.MouseEnter();
        EXPECT_EQ(Shown(image), c.WhileOver);
        image.MouseLeave();
        EXPECT_EQ(Shown(image), QColor(Qt::blue));
        EXPECT_EQ(entered, 1);
        EXPECT_EQ(left, 1);
    }
}

TEST_F(NvImageTest, TakingTheFocusActsAsAClick)
{
    QWidget form;
    auto* first = new QPushButton(QStringLiteral("First"), &form);
    auto* image = new TNvImage(&form);
    int clicks = 0;
    image->OnClick = [&](QObject*) { ++clicks; };
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    first->setFocus();
    // Showing and activating the form must not count as a click, so the one click below comes from
    // the Tab alone.
    EXPECT_EQ(clicks, 0);
    SmallControlsTypeKey(first, Qt::Key_Tab, QStringLiteral("\t"));
    EXPECT_TRUE(image->hasFocus());
    EXPECT_EQ(clicks, 1);
}

TEST(NvRxCheckListBoxTest, ReportsVerticalScrolling)
{
    TNvRxCheckListBox list;
    // At 60 pixels high the list cannot show its 50 items, so reaching item 40 has to scroll.
    list.resize(120, 60);
    for (int i = 0; i < 50; ++i)
        list.AddItem(QStringLiteral("Item %1").arg(i));
    list.show();
    int scrolls = 0;
    list.OnVerticalScroll = [&](QObject* sender) { scrolls += sender == &list; };
    list.scrollToItem(list.item(40));
    // One jump may be reported in several steps, so only a minimum is checked.
    EXPECT_GE(scrolls, 1);
    const int afterDown = scrolls;
    list.scrollToItem(list.item(40)); // already in view: no scroll
    EXPECT_EQ(scrolls, afterDown);
}

TEST(NvLabelTest, IsALabelOfItsOwnClass)
{
    TNvLabel label;
    label.SetCaption(QStringLiteral("Caption"));
    EXPECT_EQ(label.text(), QStringLiteral("Caption"));
    // The meta-object gives this name only if the class declares Q_OBJECT; otherwise it would be
    // the name of a base class.
    EXPECT_STREQ(label.metaObject()->className(), "TNvLabel");
}

TEST(UpDownTest, PressesStopOrWrapAtTheEndsOfTheWholeIntegerRange)
{
    constexpr int Lo = std::numeric_limits<int>::min();
    constexpr int Hi = std::numeric_limits<int>::max();
    // Without wrap a step past the end stops there: 9 + 3 would be 12 and becomes 10. With wrap it
    // goes to the opposite end, so a step up from Hi gives 0. The rows at Hi and Lo need care in
    // the arithmetic, since Hi - 2 + 5 does not fit in an int.
    const struct {
        int Min, Max, Increment;
        bool Wrap;
        int Start;
        TUpDownDirection Direction;
        int Expected;
    } cases[] = {
        {0, 10, 3, false, 9, TUpDownDirection::updUp, 10},
        {0, Hi, 1, false, Hi, TUpDownDirection::updUp, Hi},
        {0, Hi, 5, false, Hi - 2, TUpDownDirection::updUp, Hi},
        {Lo, 0, 1, false, Lo, TUpDownDirection::updDown, Lo},
        {0, Hi, 1, true, Hi, TUpDownDirection::updUp, 0},
        {Lo, 0, 1, true, Lo, TUpDownDirection::updDown, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Start);
        TUpDown upDown;
        // The bounds are set before the position, so that Start lies within the range in force
        // when it is set.
        upDown.SetMin(c.Min);
        upDown.SetMax(c.Max);
        upDown.SetIncrement(c.Increment);
        upDown.SetWrap(c.Wrap);
        upDown.SetPosition(c.Start);
        upDown.Press(c.Direction);
        EXPECT_EQ(upDown.Position(), c.Expected);
    }
}

} // namespace
