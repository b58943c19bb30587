// The auto-complete edit on a real window: the match events while typing, the check list
// opened by its button or Ctrl+Enter over the rows matching the typed text, keyboard
// navigation and check boxes in the list, Ok, the date filter and closing the list.
#include "rtl/SysUtils.h"
#include "ui/NvEditAutoComplete.h"
#include "vcl/Controls.h"
#include "UiInput.h"

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Builds a fresh form and edit for each test. The edit reads Rows through a pointer, so a test
// changes Rows and sees the effect at the next key or opening without setting the list again.
class EditAutoCompleteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Form = std::make_unique<QWidget>();
        Form->setObjectName(QStringLiteral("frmSearch"));
        // The button position and the click points in the tests are worked out from this geometry
        // and the edit's below.
        Form->setGeometry(40, 40, 400, 200);
        // The form is the parent and owns the edit, so Edit is not deleted separately.
        Edit = new TNvEditAutoComplete(Form.get());
        Edit->setObjectName(QStringLiteral("editFindItemNo"));
        Edit->setGeometry(10, 10, 200, 22);
        Edit->SetAutoSearchList(&Rows);
        // As the serial-number dialog does: the owner lets the check list open.
        Edit->OnBeforeSetListData = [this](QObject*) {
            ++BeforeSetListData;
            Edit->SetEnabledBox(true);
        };
        Form->show();
        // An error raised while an event is handled does not reach the test as an exception. It
        // arrives at this handler, which keeps the message for checking.
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
    }

    // The exception handler captures the fixture, so it is removed before the fixture goes away.
    // The form, and the edit with it, is destroyed while Rows still exists.
    void TearDown() override
    {
        SetApplicationExceptionHandler(nullptr);
        Form.reset();
    }

    // The first field of each row shown, in list order; the other fields are in further columns.
    QStringList Captions() const
    {
        QStringList r;
        for (int i = 0; i < Edit->CheckList()->topLevelItemCount(); ++i)
            r << Edit->CheckList()->topLevelItem(i)->text(0);
        return r;
    }

    std::unique_ptr<QWidget> Form;
    TNvEditAutoComplete* Edit = nullptr;
    QStringList Rows;
    QStringList Errors;
    int BeforeSetListData = 0;
};

TEST_F(EditAutoCompleteTest, ChangeEventsWhileTyping)
{
    Rows = {QStringLiteral("A-100"), QStringLiteral("B-200;Bolt")};
    Edit->SetShowNotFoundHint(true);
    // One log for the three events also records their order: change first, then the match result,
    // then the hint on a mismatch.
    QStringList log;
    Edit->OnChange = [&](QObject*) { log << QStringLiteral("change:") + Edit->text(); };
    Edit->OnMatchAutoComplete = [&](QObject* s, bool m) {
        EXPECT_EQ(s, Edit);
        log << (m ? QStringLiteral("match") : QStringLiteral("nomatch"));
    };
    Edit->OnShowHintAutoComplete = [&](QObject*) { log << QStringLiteral("hint"); };

    uiinput::Type(Edit, QStringLiteral("A-1"));
    // Typing never completes while a list is set.
    EXPECT_EQ(Edit->text(), QStringLiteral("A-1"));
    // The check compares whole rows, so the beginnings of A-100 count as mismatches until the last
    // character is typed.
    EXPECT_EQ(log, (QStringList{QStringLiteral("change:A"), QStringLiteral("nomatch"), QStringLiteral("hint"),
                                QStringLiteral("change:A-"), QStringLiteral("nomatch"), QStringLiteral("hint"),
                                QStringLiteral("change:A-1"), QStringLiteral("nomatch"), QStringLiteral("hint")}));
    log.clear();
    uiinput::Type(Edit, QStringLiteral("00"));
    // No hint follows a match, so the match event is the last entry.
    EXPECT_EQ(log.last(), QStringLiteral("match"));

    struct Case { QString text; bool match; } cases[] = {
        {QString(), true},
        {QStringLiteral("a-100"), false},
        {QStringLiteral("B-200"), false}, // the row has further fields
        {QStringLiteral("B-200;Bolt"), true},
        {QStringLiteral("< Find Item No. >"), true},
        {QStringLiteral("O'Brien \"x\""), false},
    };
    for (const Case& c : cases) {
        log.clear();
        Edit->setText(c.text);
        // Guards the at(1) below: entry 0 is the change, entry 1 the match result.
        ASSERT_GE(log.size(), 2) << c.text.toStdString();
        EXPECT_EQ(log.at(1), c.match ? QStringLiteral("match") : QStringLiteral("nomatch")) << c.text.toStdString();
        EXPECT_EQ(log.contains(QStringLiteral("hint")), !c.match) << c.text.toStdString();
    }

    // Without a list only the change event comes.
    Edit->SetAutoSearchList(nullptr);
    log.clear();
    Edit->setText(QStringLiteral("zz"));
    EXPECT_EQ(log, QStringList{QStringLiteral("change:zz")});
}

// A typed key sets EnabledBox again: to false while the list has rows, to true when it is empty. A
// value set earlier by the owner does not survive typing.
TEST_F(EditAutoCompleteTest, KeysRewriteEnabledBox)
{
    // This handler counts but does not set EnabledBox, so the values checked below come from the
    // edit itself.
    Edit->OnBeforeSetListData = [this](QObject*) { ++BeforeSetListData; };
    Rows = {QStringLiteral("A-100")};
    Edit->SetEnabledBox(true);
    uiinput::Type(Edit, QStringLiteral("x"));
    EXPECT_FALSE(Edit->EnabledBox());
    EXPECT_EQ(BeforeSetListData, 0);

    // An empty list asks the owner for rows on every key.
    Rows.clear();
    uiinput::Type(Edit, QStringLiteral("y"));
    EXPECT_TRUE(Edit->EnabledBox());
    uiinput::Type(Edit, QStringLiteral("z"));
    // The two keys typed on the empty list give one call in total, and none came from the key
    // typed while the list had a row.
    EXPECT_EQ(BeforeSetListData, 1);
    // The keys are still typed normally in either case.
    EXPECT_EQ(Edit->text(), QStringLiteral("xyz"));
}

TEST_F(EditAutoCompleteTest, DropDownListsMatchingRows)
{
    // "12" stands at the end, in the middle and near the start of these codes but not in C9, so
    // the filter below has something to drop.
    Rows = {QStringLiteral("A123;Widget"), QStringLiteral("B12;Bolt"), QStringLiteral("C9;Nut"), QStringLiteral("x12y;Misc")};
    Edit->DropDownButtonClick();
    // The owner is asked once per opening, before the rows are shown.
    EXPECT_EQ(BeforeSetListData, 1);
    EXPECT_EQ(Edit->DroppedDown(), 1);
    ASSERT_TRUE(Edit->CheckList()->isVisible());
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("A123"), QStringLiteral("B12"), QStringLiteral("C9"), QStringLiteral("x12y")}));
    EXPECT_EQ(Edit->CheckList()->topLevelItem(1)->text(1), QStringLiteral("Bolt"));
    // Placed under the edit, as wide as it, screen coordinates.
    const QPoint origin = Edit->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(Edit->CheckList()->x(), origin.x());
    EXPECT_EQ(Edit->CheckList()->y(), origin.y() + Edit->height());
    // The height is 45 plus 17 for each row, here 113.
    EXPECT_EQ(Edit->CheckList()->height(), 45 + 4 * 17);

    // A second press closes it.
    Edit->DropDownButtonClick();
    EXPECT_EQ(Edit->DroppedDown(), 0);
    EXPECT_FALSE(Edit->CheckList()->isVisible());

    // Typed text filters by the first field, case-sensitive, anywhere in it.
    Edit->setText(QStringLiteral("12"));
    // Ctrl+Enter opens the list just as the button does.
    uiinput::Key(Edit, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("A123"), QStringLiteral("B12"), QStringLiteral("x12y")}));
    Edit->HideDropDowns();
    // "a1" fails against A123 because of its case. The list opens all the same, empty and at its
    // base height of 45.
    Edit->setText(QStringLiteral("a1"));
    Edit->DropDownButtonClick();
    EXPECT_TRUE(Captions().isEmpty());
    EXPECT_EQ(Edit->CheckList()->height(), 45);
    Edit->HideDropDowns();

    // Quotes in the typed text are plain characters.
    Rows << QStringLiteral("O'B\"1;Quoted");
    Edit->setText(QStringLiteral("'B\""));
    Edit->DropDownButtonClick();
    EXPECT_EQ(Captions(), QStringList{QStringLiteral("O'B\"1")});
}

TEST_F(EditAutoCompleteTest, DropDownHeightAndPlacement)
{
    // The height grows by 17 a row up to a limit of 195: 8 rows give 45 + 136 = 181, while 9 would
    // give 198 and are cut to 195.
    struct Case { int rows; int height; } cases[] = {{0, 45}, {1, 62}, {8, 181}, {9, 195}, {30, 195}};
    for (const Case& c : cases) {
        Rows.clear();
        for (int i = 0; i < c.rows; ++i)
            Rows << QStringLiteral("S%1").arg(i);
        // The button toggles, so the list from the previous row has to be closed first; otherwise
        // the press would close it and not open it with the new rows.
        Edit->HideDropDowns();
        Edit->DropDownButtonClick();
        EXPECT_EQ(Edit->CheckList()->height(), c.height) << c.rows;
    }

    // Near the bottom of the screen it opens above the edit.
    const int screenHeight = Form->screen()->geometry().height();
    Form->move(40, screenHeight - 80);
    // The move has to be processed before positions on the screen are read.
    QApplication::processEvents();
    Edit->HideDropDowns();
    Edit->DropDownButtonClick();
    const QPoint origin = Edit->mapToGlobal(QPoint(0, 0));
    // Makes sure that the case is real: the list, 195 high with the 30 rows left from the loop,
    // does not fit below the edit.
    ASSERT_GT(origin.y() + Edit->height() + 195, screenHeight);
    // Above the edit, the list's lower border meets the edit's top, so y is the top less the
    // list's height.
    EXPECT_EQ(Edit->CheckList()->y(), origin.y() - 195);
}

TEST_F(EditAutoCompleteTest, OpeningNeedsListAndEnabledBox)
{
    Rows = {QStringLiteral("A")};
    // With the fixture's handler gone nothing sets EnabledBox, so the press has no effect although
    // there are rows.
    Edit->OnBeforeSetListData = nullptr;
    Edit->DropDownButtonClick();
    EXPECT_EQ(Edit->DroppedDown(), 0);
    EXPECT_FALSE(Edit->CheckList()->isVisible());

    // The opposite case: EnabledBox is true but there is no list to show.
    Edit->SetAutoSearchList(nullptr);
    Edit->SetEnabledBox(true);
    Edit->DropDownButtonClick();
    EXPECT_FALSE(Edit->CheckList()->isVisible());

    // The "..." button appears with the first change after it is enabled and opens the list.
    Edit->SetAutoSearchList(&Rows);
    Edit->SetEnabledDD(true);
    ASSERT_FALSE(Edit->DropDownButton()->isVisible());
    // The text is set, not typed: a typed key would turn EnabledBox off while the list has a row,
    // and the click below could not open it.
    Edit->setText(QStringLiteral("A"));
    QToolButton* button = Edit->DropDownButton();
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->parentWidget(), Form.get());
    EXPECT_EQ(button->text(), QStringLiteral("..."));
    // The button is a child of the form, so these are form coordinates. It sits inside the edit's
    // right end: x = 10 + 200 - 22 - 1 = 187, one pixel below the edit's top and two pixels lower
    // in height.
    EXPECT_EQ(button->geometry(), QRect(10 + 200 - 22 - 1, 11, 22, 20));
    button->click();
    EXPECT_TRUE(Edit->CheckList()->isVisible());
}

TEST_F(EditAutoCompleteTest, KeyboardInTheCheckList)
{
    Rows = {QStringLiteral("A;1"), QStringLiteral("AB;2"), QStringLiteral("C;3")};
    // multi and value start with something other than what Ok should deliver, so a handler that is
    // not called or gets nothing is noticed.
    bool multi = false;
    QString value = QStringLiteral("unset");
    int okCount = 0;
    Edit->OnOkButton = [&](QObject*, bool& mv, const QString& v) {
        ++okCount;
        multi = mv;
        value = v;
    };
    Edit->DropDownButtonClick();
    TNvListView* list = Edit->CheckList();

    // Arrow keys move the row; every selected row is put into the edit.
    uiinput::Key(list, Qt::Key_Down);
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
    EXPECT_EQ(Edit->text(), QStringLiteral("A"));
    uiinput::Key(list, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(list->topLevelItem(0)->checkState(0), Qt::Checked);
    uiinput::Key(list, Qt::Key_Down);
    EXPECT_EQ(Edit->text(), QStringLiteral("AB"));
    uiinput::Key(list, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    // The checked text joins the first fields with ';'. It is kept apart from the edit's own text,
    // which is just AB at this point.
    EXPECT_EQ(Edit->CheckedText(), QStringLiteral("A;AB"));
    EXPECT_EQ(list->AllCheckedText(), QStringLiteral("A;AB"));

    // Unchecking A leaves AB alone.
    list->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Edit->CheckedText(), QStringLiteral("AB"));
    list->topLevelItem(2)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(Edit->CheckedText(), QStringLiteral("AB;C"));

    list->OkButton()->click();
    EXPECT_EQ(okCount, 1);
    EXPECT_TRUE(multi);
    EXPECT_EQ(value, QStringLiteral("AB;C"));
    // Ok puts the checked text into the edit, replacing the row shown there while moving.
    EXPECT_EQ(Edit->text(), QStringLiteral("AB;C"));
    EXPECT_FALSE(list->isVisible());

    // Reopened: nothing checked; Ok gives an empty value.
    Edit->HideDropDowns();
    // The text left by Ok, "AB;C", is contained in none of the codes and would filter out each row
    // on reopening.
    Edit->setText(QString());
    Edit->DropDownButtonClick();
    EXPECT_TRUE(Edit->CheckedText().isEmpty());
    list->OkButton()->click();
    EXPECT_EQ(okCount, 2);
    EXPECT_TRUE(value.isEmpty());
    // The flag is true even with nothing checked, so a handler has to look at the value itself for
    // that case.
    EXPECT_TRUE(multi);

    // Backspace in the list hands the keyboard back to the edit.
    Edit->HideDropDowns();
    Edit->DropDownButtonClick();
    ASSERT_EQ(Edit->DroppedDown(), 1);
    uiinput::Backspace(list);
    EXPECT_EQ(Edit->DroppedDown(), 0);

    // Cancel hides without touching the text.
    Edit->HideDropDowns();
    Edit->setText(QStringLiteral("A"));
    Edit->DropDownButtonClick();
    list->CancelButton()->click();
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(Edit->text(), QStringLiteral("A"));
    // The count is still 2: Cancel does not raise the Ok event.
    EXPECT_EQ(okCount, 2);
}

TEST_F(EditAutoCompleteTest, ClosingTheDropDowns)
{
    Rows = {QStringLiteral("A1"), QStringLiteral("A2")};
    // A lower-case letter, a digit and Backspace close the list, but an upper-case letter leaves
    // it open. The click at (300, 150) falls on the form outside the edit. The list's click goes
    // to its viewport, where an item view receives the mouse.
    struct Case { const char* name; std::function<void()> act; bool closes; } cases[] = {
        {"lower-case letter", [&] { uiinput::Type(Edit, QStringLiteral("q")); }, true},
        {"digit", [&] { uiinput::Type(Edit, QStringLiteral("7")); }, true},
        {"backspace", [&] { uiinput::Backspace(Edit); }, true},
        {"upper-case letter", [&] { uiinput::Type(Edit, QStringLiteral("Q")); }, false},
        {"click in the edit", [&] { uiinput::Click(Edit, QPoint(5, 5)); }, true},
        {"click elsewhere", [&] { uiinput::Click(Form.get(), QPoint(300, 150)); }, true},
        {"click in the list", [&] { uiinput::Click(Edit->CheckList()->viewport(), QPoint(5, 5)); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases leave the list open and some change the text, so each one starts closed and
        // with "A", which both rows contain.
        Edit->HideDropDowns();
        Edit->setText(QStringLiteral("A"));
        Edit->DropDownButtonClick();
        // Without this, a closing case would pass on a list that had not opened.
        ASSERT_TRUE(Edit->CheckList()->isVisible());
        c.act();
        EXPECT_EQ(Edit->CheckList()->isVisible(), !c.closes);
        EXPECT_EQ(Edit->DroppedDown(), c.closes ? 0 : 1);
    }
}

TEST_F(EditAutoCompleteTest, CloseUpTakesTheSelectedRow)
{
    Rows = {QStringLiteral("A1;x"), QStringLiteral("A2;y")};
    int closeUps = 0;
    Edit->OnCloseUp = [&](QObject*) { ++closeUps; };
    Edit->DropDownButtonClick();
    Edit->CheckList()->topLevelItem(1)->setSelected(true);
    // Selecting the row has already put A2 into the edit. Overwriting it shows which CloseUp call
    // takes the row.
    Edit->setText(QStringLiteral("typed"));
    Edit->CloseUp(false);
    EXPECT_EQ(Edit->text(), QStringLiteral("typed"));
    EXPECT_EQ(Edit->DroppedDown(), 0);
    // The list is already closed by now. CloseUp(true) still takes the selected row and raises
    // OnCloseUp again, which makes two calls.
    Edit->CloseUp(true);
    EXPECT_EQ(Edit->text(), QStringLiteral("A2"));
    EXPECT_FALSE(Edit->CheckList()->isVisible());
    EXPECT_EQ(closeUps, 2);
}

TEST_F(EditAutoCompleteTest, DateFilter)
{
    Rows = {QStringLiteral("S1;2 PCS;01/03/2024"), QStringLiteral("S2;1 PCS;15/03/2024"),
            QStringLiteral("S3;4 PCS;31/03/2024"), QStringLiteral("S4;9 PCS;01/04/2024")};
    // This has to be set before the first opening, because the date boxes are laid out then.
    Edit->SetShowFilterDate(true);
    Edit->DropDownButtonClick();
    TNvListView* list = Edit->CheckList();
    EXPECT_TRUE(list->FromDate()->isVisible());
    // The format stays empty until a filtering sets it; it is checked again after the steps.
    EXPECT_TRUE(list->ShorDateFormat().isEmpty());

    // The date is the last field of a row, and both limits are included: 15/03 to 31/03 keeps S2
    // and S3 and drops S4 of 01/04. With one date missing nothing is filtered. The last step
    // therefore keeps the empty result of the step before it.
    struct Step { QString from, to; QStringList shown; } steps[] = {
        {QStringLiteral("15/03/2024"), QString(), {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4")}},
        {QStringLiteral("15/03/2024"), QStringLiteral("31/03/2024"), {QStringLiteral("S2"), QStringLiteral("S3")}},
        // Each filtering starts from all rows of the opening.
        {QStringLiteral("01/03/2024"), QStringLiteral("31/03/2024"), {QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")}},
        {QStringLiteral("02/04/2024"), QStringLiteral("31/12/2024"), {}},
        // An emptied date leaves the rows as they were.
        {QString(), QStringLiteral("31/12/2024"), {}},
    };
    for (const Step& s : steps) {
        // Each setText filters by itself once both boxes hold a date, so the rows are compared
        // only after both are set.
        list->FromDate()->setText(s.from);
        list->ToDate()->setText(s.to);
        EXPECT_EQ(Captions(), s.shown) << s.from.toStdString() << " - " << s.to.toStdString();
    }
    EXPECT_EQ(list->ShorDateFormat(), QStringLiteral("dd/mm/yyyy"));

    // Checks made before a filtering stay in the checked text.
    list->FromDate()->setText(QStringLiteral("01/01/2024"));
    list->topLevelItem(0)->setCheckState(0, Qt::Checked);
    list->FromDate()->setText(QStringLiteral("10/03/2024"));
    // S1 is no longer in the list, yet its check still counts, so the checked text cannot be
    // rebuilt from the rows on show.
    EXPECT_EQ(Edit->CheckedText(), QStringLiteral("S1"));
    EXPECT_EQ(Captions(), (QStringList{QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4")}));

    // A row whose last field is no date: the error is reported, the rows stay.
    Edit->HideDropDowns();
    Rows << QStringLiteral("S5;1 PCS;no date");
    Edit->DropDownButtonClick();
    // Opening again empties the date boxes, so the new opening starts unfiltered.
    EXPECT_TRUE(list->FromDate()->text().isEmpty());
    list->FromDate()->setText(QStringLiteral("01/01/2024"));
    list->ToDate()->setText(QStringLiteral("31/12/2024"));
    // One error for two changes: the first leaves the To date empty and filters nothing; the
    // second completes the pair and meets the bad row.
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.first().contains(QStringLiteral("no date")));
    // The failed filtering leaves the list whole, including the rows with good dates.
    EXPECT_EQ(Captions().size(), 5);
}

TEST_F(EditAutoCompleteTest, DateBoxesFollowTheFirstShowing)
{
    Rows = {QStringLiteral("S1;01/03/2024")};
    Edit->DropDownButtonClick();
    EXPECT_FALSE(Edit->CheckList()->FromDate()->isVisible());
    // Switching the filter on after the first showing changes the property, but the boxes stay
    // hidden at the next opening and the bottom panel keeps a height of 29.
    Edit->SetShowFilterDate(true);
    Edit->HideDropDowns();
    Edit->DropDownButtonClick();
    EXPECT_TRUE(Edit->CheckList()->ShowFilterDate());
    EXPECT_FALSE(Edit->CheckList()->FromDate()->isVisible());
    EXPECT_EQ(Tag(Edit->CheckList()->BottomPanel()), 9999);
    EXPECT_EQ(Edit->CheckList()->BottomPanel()->height(), 29);
}

TEST_F(EditAutoCompleteTest, TreeFromXml)
{
    // The root element itself is not shown; its children become the top-level nodes. A node is
    // captioned with its own text or, as for acc, with that of its first child element.
    Edit->SetTreeSource(QStringLiteral("<root><acc code='1' kind='cash'><name>Cash</name><sub>Petty</sub></acc>"
                                       "<x>Text</x><empty/></root>"));
    QTreeWidget* tree = Edit->Tree();
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    QTreeWidgetItem* acc = tree->topLevelItem(0);
    EXPECT_EQ(acc->text(0), QStringLiteral("Cash"));
    // Two attributes and two elements: attributes become child nodes as well and come first.
    ASSERT_EQ(acc->childCount(), 4);
    EXPECT_EQ(acc->child(0)->text(0), QStringLiteral("1"));
    EXPECT_EQ(acc->child(1)->text(0), QStringLiteral("cash"));
    EXPECT_EQ(acc->child(3)->text(0), QStringLiteral("Petty"));
    EXPECT_EQ(tree->topLevelItem(1)->text(0), QStringLiteral("Text"));
    EXPECT_TRUE(tree->topLevelItem(2)->text(0).isEmpty());
    // Tags that do not pair up raise EConvertError.
    EXPECT_THROW(Edit->SetTreeSource(QStringLiteral("<a><b></a>")), EConvertError);
}

} // namespace

// The tree drop-down fills itself from XML without recursion: nesting up to the limit fills
// every level, one level more is refused with a clear error and fills nothing, and a source
// nested 100,000 levels deep (which overflowed the stack) is refused the same way.
TEST(NvTreeView, NestingIsFilledWithoutRecursionAndRefusedPastTheLimit)
{
    // Builds depth elements inside a root that does not count as a level. Depth 2 gives <source><n
    // a="v0"><n a="v1">leaf</n></n></source>, so each level can be recognised by its attribute.
    const auto nested = [](int depth) -> QString {
        QString xml = QStringLiteral("<source>");
        for (int i = 0; i < depth; ++i)
            xml += QStringLiteral("<n a=\"v%1\">").arg(i);
        xml += QStringLiteral("leaf");
        for (int i = 0; i < depth; ++i)
            xml += QStringLiteral("</n>");
        return xml + QStringLiteral("</source>");
    };
    TNvTreeView tree;
    tree.FillFromXml(nested(TNvTreeView::MaxTreeSourceDepth));
    int levels = 0;
    QTreeWidgetItem* item = tree.topLevelItem(0);
    ASSERT_TRUE(item);
    while (item) {
        ASSERT_GE(item->childCount(), 1);
        EXPECT_EQ(item->child(0)->text(0), QStringLiteral("v%1").arg(levels));
        ++levels;
        // levels has just been raised, so it equals the limit at the innermost element, whose
        // caption is its own text.
        if (levels == TNvTreeView::MaxTreeSourceDepth)
            EXPECT_EQ(item->text(0), QStringLiteral("leaf"));
        // The attribute's node, then the next element.
        item = item->childCount() == 2 ? item->child(1) : nullptr;
    }
    // Shows that the walk did not stop at an earlier level.
    EXPECT_EQ(levels, TNvTreeView::MaxTreeSourceDepth);
    for (const int depth : {TNvTreeView::MaxTreeSourceDepth + 1, 100000}) {
        try {
            tree.FillFromXml(nested(depth));
            // Records the failure and goes on, so the node count is still checked for this depth.
            ADD_FAILURE() << depth << " levels were filled";
        } catch (const EConvertError& e) {
            EXPECT_TRUE(e.Message().contains(QString::number(TNvTreeView::MaxTreeSourceDepth))) << e.Message().toStdString();
        }
        // The tree was full before the first refusal, so a refused source also removes the nodes
        // of the one before it.
        EXPECT_EQ(tree.topLevelItemCount(), 0);
    }
    // Siblings and attributes still come in document order.
    tree.FillFromXml(QStringLiteral("<s><a x=\"1\"><t>A</t></a><b>B</b></s>"));
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("A"));
    EXPECT_EQ(tree.topLevelItem(0)->child(0)->text(0), QStringLiteral("1"));
    EXPECT_EQ(tree.topLevelItem(0)->child(1)->text(0), QStringLiteral("A"));
    EXPECT_EQ(tree.topLevelItem(1)->text(0), QStringLiteral("B"));
}
