// The search that pops up from a marked cell of an entry grid, typed into as a clerk types: a
// character in an empty account, item or warehouse cell brings up its search seeded with it,
// Enter writes the chosen row into the cell and moves on, Esc leaves the cell as it was; a
// cell the clerk has started to edit, an unmarked column and a custom-field column take the key.
#include "support/CompanyFixture.h"
#include "support/ModalWindow.h"
#include "support/QStringPrint.h"

#include "core/UtilitySettings.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "inventory/ItemSearchForm.h"
#include "inventory/NvxDBGridAutoSearchUnit.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"
#include "ui/NvDBGrid.h"
#include "ui/SearchForms.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

#include <memory>

using namespace testsupport;

namespace {
// The values are column positions, in the order SetUp adds the columns to the grid: cWarehouse is
// 2, the third column, bound to WHNAME. They go to SetSelectedIndex and are compared with
// SelectedIndex, so a column added or moved in SetUp must be moved here too.
enum { cAccount, cItem, cWarehouse, cReserved, cNote };

// Writes a preference that is kept outside the fixture object, so a value changed by one test
// would still hold for the next one. SetUp therefore writes both switches afresh, and TearDown
// turns AutoShowSearchForm on again after a test that switched it off.
void SetSwitch(const char* name, bool on)
{
    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteBool(QStringLiteral("PREFERENCES"), QString::fromLatin1(name), on);
}
} // namespace

// Sets up a one-row memory table behind an editable grid whose key and button events go to the
// auto-search handlers. A test puts the cursor on a cell, arms a callback for the modal search,
// sends a key to the grid, then reads the result from Line, the grid's column and Errors.
class GridPopupSearchTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetSwitch("AutoShowSearchForm", true);
        SetSwitch("AutoSearchFormOnDescription", true);
        // "T" is both a whole warehouse name and the beginning of "TIMUR". Typing T alone can thus
        // land on an exact match, while going on to "TIM" leaves TIMUR as the match between these
        // two. KAYU-9 is the item the clipboard test looks for.
        for (const char* sql :
             {"insert into WAREHS (WAREHOUSEID, NAME, DESCRIPTION, SUSPENDED) values (801, 'T', 'Toko', 0)",
              "insert into WAREHS (WAREHOUSEID, NAME, DESCRIPTION, SUSPENDED) values (802, 'TIMUR', 'Gudang timur', 0)",
              "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, UNIT1, LFT, RGT, SUSPENDED) "
              "values ('KAYU-9', 'Kayu jati', 0, 2, 'PCS', 9001, 9002, 0)"})
            ExecCommit(QString::fromLatin1(sql));
        // The tag on a field marks which search its cell brings up. ITEMRESERVED1 carries the item
        // tag as ITEMNO does, yet a test expects it to take the key in the cell, so the tag alone
        // does not decide. NOTE is left without one.
        Line.AddField(QStringLiteral("GLACCOUNT"), TFieldType::ftString, 30)->SetTag(AutoSearchAccountTag);
        Line.AddField(QStringLiteral("ITEMNO"), TFieldType::ftString, 30)->SetTag(AutoSearchItemTag);
        Line.AddField(QStringLiteral("WHNAME"), TFieldType::ftString, 20)->SetTag(AutoSearchWarehouseTag);
        Line.AddField(QStringLiteral("ITEMRESERVED1"), TFieldType::ftString, 80)->SetTag(AutoSearchItemTag);
        Line.AddField(QStringLiteral("NOTE"), TFieldType::ftString, 80);
        Line.Open();
        // One blank row, posted at once: the cells are empty, and the table is back in browse
        // state, so a later dsEdit can come from what the test did and not from this setup.
        Line.Append();
        Line.Post();
        Source.SetDataSet(&Line);
        Window = std::make_unique<QWidget>();
        Window->setObjectName(QStringLiteral("frmEntryTest"));
        Window->resize(760, 260);
        auto* layout = new QVBoxLayout(Window.get());
        Grid = new TNvDBGrid(Window.get());
        Grid->setObjectName(QStringLiteral("grdLines"));
        for (const char* name : {"GLACCOUNT", "ITEMNO", "WHNAME", "ITEMRESERVED1", "NOTE"})
            Grid->Columns().Add()->SetFieldName(QString::fromLatin1(name));
        Grid->SetDataSource(&Source);
        Grid->SetOptions(Grid->Options() | dgEditing);
        layout->addWidget(Grid);
        // Key handlers get the key by reference, so the search code can change or swallow it
        // before the grid puts it into the cell.
        Grid->OnKeyPress = [](TDBGrid* g, QChar& key) { GridKeyPressAutoSearch(g, key); };
        Grid->OnKeyDown = [](TDBGrid* g, int& key, TShiftState shift) { EditGridCellOnKey(g, key, shift); };
        Grid->OnEditButtonClick = [](TDBGrid* g) { GridEditButtonAutoSearch(g); };
        // Exceptions that reach the application handler are collected as text, so a test can
        // demand an empty list or one exact message. The lambda holds this, which is why TearDown
        // removes it first.
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
        Window->show();
        QApplication::setActiveWindow(Window.get());
        // Key and focus steps need an active window. When it does not become active, the fatal
        // failure ends SetUp and googletest skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Line.First();
    }
    // The order matters: the handler that captures this goes first, then the grid lets go of
    // Source, and after that the window is destroyed together with the grid it owns. Source and
    // Line are members and outlive both.
    void TearDown() override
    {
        SetApplicationExceptionHandler(nullptr);
        Grid->SetDataSource(nullptr);
        Window.reset();
        SetSwitch("AutoShowSearchForm", true);
        ProgramCompanyTest::TearDown();
    }
    void Cell(int column)
    {
        Grid->setFocus();
        Grid->SetSelectedIndex(column);
    }
    // Reads the table's current row, not the text in the in-place editor, so a test can tell a
    // value written to the row from one that is merely being typed.
    QString Value(const char* field) { return Line.FieldByName(QString::fromLatin1(field))->AsString(); }

    TMemTable Line;
    TDataSource Source;
    std::unique_ptr<QWidget> Window;
    // Owned by Window through its Qt parent; the pointer must not be used once Window has been
    // reset.
    TNvDBGrid* Grid = nullptr;
    QStringList Errors;
};

TEST_F(GridPopupSearchTest, ACharacterInAnEmptyWarehouseCellOpensTheSearchAndEnterWritesTheName)
{
    Cell(cWarehouse);
    bool shown = false;
    // Armed before the key is sent, because the search is expected to run and close inside the
    // keyClicks call below; shown is checked straight after it without a wait.
    WhenModalShown<TfrmWarehouseSearch>(Window.get(), [&](TfrmWarehouseSearch* s) {
        shown = true;
        // Seeded with the character typed: "T" is a warehouse of its own, the list on it.
        EXPECT_EQ(s->editNo->text(), QStringLiteral("T"));
        EXPECT_EQ(s->GetWarehouseName(), QStringLiteral("T"));
        EXPECT_TRUE(Value("WHNAME").isEmpty()) << "the cell keeps nothing until a row is chosen";
        // Added to the seeded "T" this makes "TIM", which TIMUR contains and the warehouse named T
        // does not.
        QTest::keyClicks(s->editNo, QStringLiteral("IM"));
        QTest::keyClick(s->editNo, Qt::Key_Return);
    });
    QTest::keyClicks(Grid, QStringLiteral("T"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(Value("WHNAME"), QStringLiteral("TIMUR"));
    // The choice is written but not posted: the row stays open for the clerk to go on with.
    EXPECT_EQ(Line.State(), TDataSetState::dsEdit);
    EXPECT_EQ(Grid->SelectedIndex(), cReserved) << "after the choice the next column is the current one";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
}

// Ctrl+S typed into the pop-up takes the row found and is the clerk's save: the entry form
// gets the key once the cell holds the choice (its key preview watches the grid).
TEST_F(GridPopupSearchTest, CtrlSInThePopupTakesTheRowAndReachesTheEntryFormAsItsSave)
{
    // Notes what WHNAME holds at the moment each Ctrl+S press reaches the grid. One list thus
    // shows both how many save keys came and whether the choice was already written. Modifiers are
    // compared exactly, so Ctrl+Shift+S would not be counted.
    struct SaveKeys : QObject {
        QStringList Seen;
        const TMemTable* Line = nullptr;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress) {
                const auto* k = static_cast<QKeyEvent*>(e);
                if (k->key() == Qt::Key_S && k->modifiers() == Qt::ControlModifier)
                    Seen << Line->FieldByName(QStringLiteral("WHNAME"))->AsString();
            }
            // False passes the event on, so watching does not keep the key from the grid.
            return false;
        }
    } saves;
    saves.Line = &Line;
    Grid->installEventFilter(&saves);
    Cell(cWarehouse);
    bool shown = false;
    WhenModalShown<TfrmWarehouseSearch>(Window.get(), [&](TfrmWarehouseSearch* s) {
        shown = true;
        QTest::keyClicks(s->editNo, QStringLiteral("IM"));
        QTest::keyClick(s->editNo, Qt::Key_S, Qt::ControlModifier);
    });
    QTest::keyClicks(Grid, QStringLiteral("T"));
    // Gives a key that is queued while the dialog closes time to arrive before the filter is taken
    // off.
    QTest::qWait(50);
    Grid->removeEventFilter(&saves);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Value("WHNAME"), QStringLiteral("TIMUR"));
    EXPECT_EQ(saves.Seen, QStringList{QStringLiteral("TIMUR")}) << "one save key, with the choice already in the line";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
}

TEST_F(GridPopupSearchTest, EscLeavesTheCellAsItWasAndAPartlySelectedCellTakesTheKey)
{
    Line.Edit();
    Line.FieldByName(QStringLiteral("WHNAME"))->SetAsString(QStringLiteral("TIMUR"));
    Line.Post();
    Cell(cWarehouse);
    bool shown = false;
    WhenModalShown<TfrmWarehouseSearch>(Window.get(), [&](TfrmWarehouseSearch* s) {
        shown = true;
        QTest::keyClick(s->editNo, Qt::Key_Escape);
    });
    // The cell's whole text selected: the key pops the search up.
    QTest::keyClicks(Grid, QStringLiteral("B"));
    EXPECT_TRUE(shown);
    EXPECT_EQ(Value("WHNAME"), QStringLiteral("TIMUR"));
    // Besides the value, the state is checked: a cancelled search must not leave the row in edit.
    EXPECT_EQ(Line.State(), TDataSetState::dsBrowse);
    ASSERT_TRUE(Grid->EditorMode());
    EXPECT_EQ(Grid->InplaceEditor()->text(), QStringLiteral("TIMUR"));

    // A clerk who has started to edit the value keeps typing in the cell.
    shown = false;
    // No search is expected here. Should one come up, it is noted and cancelled, so the test fails
    // instead of hanging in a modal loop.
    WhenModalShown<TfrmWarehouseSearch>(Window.get(), [&](TfrmWarehouseSearch* s) {
        shown = true;
        s->SetModalResult(mrCancel);
    });
    Grid->InplaceEditor()->setFocus();
    // Position 5 is the end of "TIMUR". Setting it drops the selection, so the cell no longer
    // counts as wholly selected and X is added to give "TIMURX".
    Grid->InplaceEditor()->setCursorPosition(5);
    QTest::keyClicks(Grid->InplaceEditor(), QStringLiteral("X"));
    QTest::qWait(100);
    EXPECT_FALSE(shown);
    EXPECT_EQ(Grid->InplaceEditor()->text(), QStringLiteral("TIMURX"));
    QTest::keyClick(Grid->InplaceEditor(), Qt::Key_Escape);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
}

TEST_F(GridPopupSearchTest, UnmarkedAndCustomFieldColumnsAndTheSwitchOffTakeTheKeyInTheCell)
{
    bool shown = false;
    // Watches for a QWidget and not for one search class, so a wrong kind of search would be
    // noticed as well.
    const auto watch = [&] {
        WhenModalShown<QWidget>(Window.get(), [&](QWidget* w) {
            shown = true;
            w->close();
        });
    };
    // Three separate reasons to stay in the cell: a field without a tag, a tagged custom field,
    // and a tagged warehouse field with the switch off.
    struct Case {
        int column;
        bool autoSearch;
        const char* field;
    } cases[] = {{cNote, true, "NOTE"}, {cReserved, true, "ITEMRESERVED1"}, {cWarehouse, false, "WHNAME"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        SetSwitch("AutoShowSearchForm", c.autoSearch);
        shown = false;
        watch();
        Cell(c.column);
        QTest::keyClicks(Grid, QStringLiteral("T"));
        QTest::qWait(100);
        EXPECT_FALSE(shown);
        ASSERT_TRUE(Grid->EditorMode());
        EXPECT_EQ(Grid->InplaceEditor()->text(), QStringLiteral("T"));
        // Leaves the editor, then the grid's edit, and lastly cancels the row, so that the next
        // case starts from a blank row in browse state.
        QTest::keyClick(Grid->InplaceEditor(), Qt::Key_Escape);
        QTest::keyClick(Grid, Qt::Key_Escape);
        Line.Cancel();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
}

TEST_F(GridPopupSearchTest, TheAccountAndItemCellsOpenTheirSearchesAndCtrlVSeedsWithTheClipboardsLastLine)
{
    // The two numbers differ in their last digit, so the whole of "1106" has to be typed to tell
    // them apart. Neither name contains a 1, so the seeded name box cannot find the account and
    // the step below moves to the number box.
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED, LFT, RGT) "
                              "values ('1105', 'Kas kecil', 1, 0, 9101, 9102)"));
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED, LFT, RGT) "
                              "values ('1106', 'Kas bank', 1, 0, 9103, 9104)"));
    const QString account = QStringLiteral("1106");
    Cell(cAccount);
    bool shown = false;
    WhenModalShown<TfrmGLAccountSearch>(Window.get(), [&](TfrmGLAccountSearch* s) {
        shown = true;
        // One character with both switches on: a name search.
        EXPECT_EQ(s->editName->text(), account.left(1));
        s->editNo->setFocus();
        QTest::keyClicks(s->editNo, account);
        QTest::keyClick(s->editNo, Qt::Key_Return);
    });
    QTest::keyClicks(Grid, account.left(1));
    EXPECT_TRUE(shown);
    EXPECT_EQ(Value("GLACCOUNT"), account);
    // The next part builds on this move: it sends Ctrl+V to the grid without choosing a cell
    // first.
    EXPECT_EQ(Grid->SelectedIndex(), cItem);

    // Ctrl+V in the item cell: the search opens on the clipboard's last line.
    QGuiApplication::clipboard()->setText(QStringLiteral("pesanan lama\nKAYU-9"));
    shown = false;
    WhenModalShown<TfrmItemSearch>(Window.get(), [&](TfrmItemSearch* s) {
        shown = true;
        // The line above it in the clipboard, "pesanan lama", must not be part of the seed.
        EXPECT_EQ(s->editFindItemNo->text(), QStringLiteral("KAYU-9"));
        EXPECT_EQ(s->GetSelectedItemNo(), QStringLiteral("KAYU-9"));
        QTest::keyClick(s->editFindItemNo, Qt::Key_Return);
    });
    QTest::keyClick(Grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Value("ITEMNO"), QStringLiteral("KAYU-9"));
    EXPECT_EQ(Grid->SelectedIndex(), cWarehouse);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
}

TEST_F(GridPopupSearchTest, TheCellButtonOpensTheSearchOnTheCellsValueAndTheFormsRowCheckCanStopIt)
{
    Line.Edit();
    Line.FieldByName(QStringLiteral("WHNAME"))->SetAsString(QStringLiteral("T"));
    Line.Post();
    Cell(cWarehouse);
    Grid->ShowEditor();
    bool shown = false;
    WhenModalShown<TfrmWarehouseSearch>(Window.get(), [&](TfrmWarehouseSearch* s) {
        shown = true;
        EXPECT_EQ(s->GetWarehouseName(), QStringLiteral("T"));
        // The list is on T, the cell's own value; Down goes to TIMUR, so the row written differs
        // from the one the search opened on.
        QTest::keyClick(s->editNo, Qt::Key_Down);
        QTest::keyClick(s->editNo, Qt::Key_Return);
    });
    Grid->EditButtonClick();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Value("WHNAME"), QStringLiteral("TIMUR"));
    // Ends the edit the choice left open. The next attempt to change the row then has to begin a
    // new edit and pass through BeforeEdit.
    Line.Post();

    // The entry form refuses to edit the row: no search comes up, the row is untouched.
    Line.BeforeEdit = [](TDataSet*) { throw Exception(QStringLiteral("The line is closed")); };
    shown = false;
    WhenModalShown<TfrmWarehouseSearch>(Window.get(), [&](TfrmWarehouseSearch* s) {
        shown = true;
        s->SetModalResult(mrCancel);
    });
    Cell(cWarehouse);
    QTest::keyClicks(Grid, QStringLiteral("B"));
    QTest::qWait(100);
    EXPECT_FALSE(shown);
    EXPECT_EQ(Value("WHNAME"), QStringLiteral("TIMUR"));
    // The whole list is compared: the refusal must reach the application handler, and just once.
    EXPECT_EQ(Errors, QStringList{QStringLiteral("The line is closed")});
    Line.BeforeEdit = nullptr;
}
