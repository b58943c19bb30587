// The stock count window typed into as a clerk types: the collector, then counted items keyed
// into the grid (item, Tab, quantity, Enter), a refused item shown in Indonesian, Ctrl+S with the
// cell still being typed; the adjustments and the item history read from the database. A new
// count without items closes without a question; typed items are asked about and No keeps
// nothing.

#include "support/ClerkKeyboard.h"
#include "support/ItemSearchClerk.h"
#include "../serial/Screenshot.h"
#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/OtherUserEvents.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "reports/framework/NvxReport.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "inventory/ItemSearchForm.h"
#include "inventory/StockOpnameDM.h"
#include "inventory/StockOpnameForm.h"
#include "inventory/StockOpnamesForm.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include <QtWidgets/QCheckBox>
#include "inventory/StockText.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

using namespace testsupport;

namespace {

// Starts with a new count already open for user 1. A and B hold 40 pieces each in warehouse 0, and
// SVC is there to be refused. Tests that need another window, or none, drop Form first.
class StockOpnameFormTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The two ItemBalTemp rows become the opening stock that the tests read back from
        // ItemHist: an item left uncounted still sums to 40 there, as B does when only A is
        // counted.
        for (const char* s : {
                 "insert into Company (CompanyNo, CompanyName, Reserved1, Reserved3, FiscalYear, StartMonth) values (0, "
                 "'PT Sinar', '0000000000000', 'AVERAGE', 2000, 1)",
                 "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
                 "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('3900', 'Ekuitas saldo awal', 16)",
                 "insert into DefAccnt (Name, GLAccount) values ('OPENING BALANCE EQUITY', '3900')",
                 "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values ('A', 0, 'PCS', "
                 "'1301', 'Baut')",
                 "insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values ('B', 0, 'PCS', "
                 "'1301', 'Mur')",
                 "insert into Item (ItemNo, ItemType, InventoryGLAccnt) values ('SVC', 2, '1301')",
                 "insert into WareHs (WarehouseID, Name) values (0, 'Utama')",
                 "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                 "TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (900, 'A', 40, 0, "
                 "0, 2026, 1, 'P', '2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)",
                 "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                 "TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (901, 'B', 40, 0, "
                 "0, 2026, 1, 'P', '2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)"})
            ExecCommit(QString::fromLatin1(s));
        AddUser(1, QStringLiteral("CLERK"), 2);
        // Create and edit are granted here, delete is not. The list test depends on that: its
        // first delete has to be refused, and it then grants INVADJUSTMENTD itself.
        ExecCommit(QStringLiteral("update USERS set INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1"));
        RecordShownErrors(Errors);
        // The messages are switched before Open, because the window's title, labels and tabs are
        // checked for their Indonesian texts.
        Indonesian = std::make_unique<ScopedIndonesianMessages>();
        Open();
    }
    void TearDown() override
    {
        // The window works on Db through a plain pointer, so it is destroyed while the company is
        // still there, before CompanyTest::TearDown.
        Form.reset();
        Indonesian.reset();
        // Leaves no exception handler behind for the next test, since the Errors list goes away
        // with this fixture.
        SetApplicationExceptionHandler({});
        DeleteOpenForms();
        CompanyTest::TearDown();
    }
    void Open()
    {
        // The last argument picks the count: -1 starts a new one, while an ID such as 7 opens a
        // saved one. On a second call the new window is built before the old one is destroyed by
        // the assignment.
        Form = std::make_unique<TfrmStockOpname>(nullptr, Db.get(), 1, -1);
        Form->show();
        Form->activateWindow();
        // A failure here ends Open but not its caller. During SetUp it still keeps the test body
        // from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    // Reads by the path of the database file and not through Db, so a row shows up once it has
    // been committed. The cells of a row come joined by a bar, as in "A|35".
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // From the grid's typing row: item, Tab, quantity, then the key given.
    bool TypeItem(const QString& item, const QString& quantity, int key = Qt::Key_Return,
                  Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Form->NvDBGrid1->setFocus();
        // The last row is the typing row. With one item counted the grid has two rows, so the
        // cursor goes to row 1.
        Form->NvDBGrid1->setCurrentCell(Form->NvDBGrid1->rowCount() - 1, TfrmStockOpname::ColItemNo);
        // The closing key decides how the row ends: Enter posts it, while Ctrl+S asks for the save
        // with the quantity still in its cell editor.
        return ClerkKeyboard().Text(item).Key(Qt::Key_Tab).Text(quantity).Key(key, mods).Type(5000);
    }
    QStringList GridItems() const
    {
        QStringList list;
        // Stops one short of the end to leave out the typing row: three rows give two entries, and
        // a grid with just the typing row gives an empty list. A refused item still standing in
        // the typing row is therefore not listed.
        for (int r = 0; r + 1 < Form->NvDBGrid1->rowCount(); ++r)
            list << Form->NvDBGrid1->item(r, 0)->text() + QLatin1Char(':') + Form->NvDBGrid1->item(r, 1)->text();
        return list;
    }

    std::unique_ptr<ScopedIndonesianMessages> Indonesian;
    // An answer is queued before the action that raises the question. Messages adds up over the
    // whole test, so later checks count the earlier questions too.
    ScriptedDialogs Dialogs;
    QStringList Errors;
    std::unique_ptr<TfrmStockOpname> Form;
};

} // namespace

// A is counted 5 short of its 40 and B 5 over, so one save has to produce both kinds of
// adjustment.
TEST_F(StockOpnameFormTest, AClerkCountsTwoItemsAndSavesWithTheCellStillBeingTyped)
{
    EXPECT_EQ(Form->windowTitle(), StockText::NEW_STOCK_OPNAME.Text());
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblDescription"))->text(), QStringLiteral("Pen&catat"));
    EXPECT_EQ(Form->PageControl1->tabText(Form->PageControl1->currentIndex()), QStringLiteral("Barang"));
    // The tab at index 0 stays hidden while the count is new; after the save below it is expected
    // to be visible.
    EXPECT_FALSE(Form->PageControl1->isTabVisible(0));
    EXPECT_TRUE(Form->edtUsageDate->hasFocus());
    // The date box has the focus at the start, so the first Tab reaches the collector and the
    // second one leaves it, which hands over the name.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Text(QStringLiteral("Budi")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_TRUE(TypeItem(QStringLiteral("A"), QStringLiteral("35")));
    // an item that is no inventory part is refused where it is typed
    ASSERT_TRUE(TypeItem(QStringLiteral("SVC"), QStringLiteral("3")));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(GridItems(), QStringList{"A:35"});
    SaveScreenshots(Form.get(), QStringLiteral("frmStockOpname"));
    // The refused SVC and its 3 are still in the typing row. Both cells are emptied directly so
    // that B starts on a blank row; typing over a refused row has a test of its own further down.
    Form->NvDBGrid1->item(Form->NvDBGrid1->rowCount() - 1, 0)->setText(QString());
    Form->NvDBGrid1->item(Form->NvDBGrid1->rowCount() - 1, 1)->setText(QString());
    ASSERT_TRUE(TypeItem(QStringLiteral("B"), QStringLiteral("45"), Qt::Key_S, Qt::ControlModifier));
    // The one error is still the refusal of SVC, so the save itself raised none.
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Form->Module().IsNew());
    EXPECT_TRUE(Form->PageControl1->isTabVisible(0));
    EXPECT_FALSE(Form->edtUsageDate->isEnabled());
    // One row for the shortage adjustment and one for the excess adjustment.
    EXPECT_EQ(Form->DBGrid1->rowCount(), 2);
    EXPECT_EQ(Rows(QStringLiteral("select COLECTOR from STOCKOPNAME")), QStringList{"Budi"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from STOCKOPNAMEDETAIL")), QStringList{"2"});
    // The opening 40 plus the adjustment gives the counted figure: 40 - 5 = 35 for A and 40 + 5 =
    // 45 for B.
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, sum(Quantity) from ItemHist group by ItemNo order by 1")),
              (QStringList{"A|35", "B|45"}));
    // saved and untouched: closing asks nothing
    Form->close();
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
}

// A saved count opens titled with its date, the month named in the program's language.
TEST_F(StockOpnameFormTest, ASavedCountIsTitledWithItsDateInIndonesian)
{
    ExecCommit(QStringLiteral("insert into STOCKOPNAME (ID, STOCKDATE, COLECTOR, WAREHOUSEID) values (7, '2026-12-15', 'Budi', 0)"));
    Form.reset();
    // ID 7 is the row just inserted, so the window opens on a saved count instead of a new one.
    Form = std::make_unique<TfrmStockOpname>(nullptr, Db.get(), 1, 7);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    // December tells the languages apart: the short name is "Des" in Indonesian and "Dec" in
    // English.
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Stok Opname 15 Des 2026"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Goes through three closings: an untouched window, which closes without a word, then one with
// typed items that is first cancelled and then answered with No.
TEST_F(StockOpnameFormTest, ClosingAsksOnlyWhenItemsWereTypedAndNoKeepsNothing)
{
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
    Open();
    Form->edtStockOpname->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Ani")).Type(5000));
    ASSERT_TRUE(TypeItem(QStringLiteral("A"), QStringLiteral("30")));
    // Ctrl+Del takes the counted row away again, and the typed one stays asked about
    Form->NvDBGrid1->setCurrentCell(0, 0);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    // The grid is empty again, so B, typed next, is the one counted row when the window is closed.
    EXPECT_EQ(GridItems(), QStringList());
    ASSERT_TRUE(TypeItem(QStringLiteral("B"), QStringLiteral("20")));
    // Cancel has to keep the window open with its row, which is what makes the second close and
    // its second question possible.
    Dialogs.Answer(mrCancel);
    Form->close();
    EXPECT_TRUE(Form->isVisible());
    Dialogs.Answer(mrNo);
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Dialogs.Messages(), (QStringList{ProjectResourceString::MSG_CONFIRM_SAVE.Text(),
                                               ProjectResourceString::MSG_CONFIRM_SAVE.Text()}));
    // The window is destroyed before the tables are read, so anything it might write on its way
    // out would show in the counts.
    Form.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from STOCKOPNAME")), QStringList{"0"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMADJ")), QStringList{"0"});
}

// The list of counts: this month's count is listed; unticking the date filter lists every count;
// a clerk without the right to delete is told so; with it, a count that made no adjustment is
// deleted after the question.
TEST_F(StockOpnameFormTest, TheListShowsTheCountsAndDeletesOnlyWithTheRight)
{
    Form.reset();
    // One count is dated today and the other 5 March 2026, to give the date filter and the date
    // order something to work on. The counted 40 equals the stock of A, so no adjustment is made;
    // a count with adjustments could not be deleted later in the test.
    for (const auto& [date, collector] : {std::pair{Date(), QStringLiteral("Budi")},
                                          std::pair{EncodeDate(2026, 3, 5), QStringLiteral("Ani")}}) {
        TdmStockOpname dm(nullptr, nullptr, 1, -1, Db.get());
        dm.ConnectDatabase();
        dm.SetStockDate(date);
        dm.SetCollector(collector);
        dm.AddItem(QStringLiteral("A"), Currency(40));
        dm.SaveStockOpname(true);
    }
    TfrmStockOpnames list(nullptr, Db.get(), 1);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    EXPECT_EQ(list.chkDate->text(), QStringLiteral("Saring berdasarkan Tanggal"));
    EXPECT_EQ(list.DBGrid->horizontalHeaderItem(1)->text(), QStringLiteral("Pencatat"));
    // The date filter is on when the list opens, so Ani's March count is held back until the box
    // is unticked.
    ASSERT_EQ(list.DBGrid->rowCount(), 1);
    EXPECT_EQ(list.DBGrid->item(0, 1)->text(), QStringLiteral("Budi"));
    EXPECT_EQ(list.DBGrid->item(0, 2)->text(), QStringLiteral("Utama"));
    list.chkDate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    EXPECT_FALSE(list.DateFrom->isVisible());
    ASSERT_EQ(list.DBGrid->rowCount(), 2);
    SaveScreenshots(&list, QStringLiteral("frmStockOpnames"));
    // oldest first, by the date itself
    EXPECT_EQ(list.DBGrid->item(0, 1)->text(), QStringLiteral("Ani"));
    EXPECT_EQ(list.DBGrid->item(1, 1)->text(), QStringLiteral("Budi"));

    list.DBGrid->setFocus();
    // Row 0 is Ani's older count, the one both delete attempts are aimed at.
    list.DBGrid->setCurrentCell(0, 0);
    Dialogs.Answer(mrOk);
    list.btnDelete->click();
    EXPECT_EQ(Dialogs.Messages(), QStringList{ProjectResourceString::MSG_NOTALLOW_DELETE.Text()});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from STOCKOPNAME")), QStringList{"2"});
    // The right is granted while the list stays open, and the next delete has to honour it without
    // the list being opened again.
    ExecCommit(QStringLiteral("update USERS set INVADJUSTMENTD = 1 where USERID = 1"));
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    // The refusal from the first attempt is still the first entry, so the delete question is entry
    // 1.
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], Format(StockText::DELETE_TRANSFER.Text(), {StockText::STOCK_OPNAME.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from STOCKOPNAME")), QStringList{"1"});
    EXPECT_EQ(list.DBGrid->rowCount(), 1);
}

// After a refusal the clerk goes back with Shift+Tab and types over the refused row; Enter in
// the item column moves on to the quantity, and Ctrl+S with the quantity being typed saves it.
TEST_F(StockOpnameFormTest, ARefusedRowIsTypedOverAndSavedWithTheQuantityStillOpen)
{
    Form->edtStockOpname->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Budi")).Type(5000));
    ASSERT_TRUE(TypeItem(QStringLiteral("SVC"), QStringLiteral("3")));
    ASSERT_EQ(Errors.size(), 1);
    // The refusal leaves the cursor in the quantity cell, which is why the keys below begin with
    // Shift+Tab.
    EXPECT_EQ(Form->NvDBGrid1->currentColumn(), int(TfrmStockOpname::ColQuantity));
    // Back in the item cell, "b" replaces SVC and Enter moves on to the quantity, where 4 replaces
    // the refused 3 and Enter posts the row. The small letter is resolved to item B, as the grid
    // shows afterwards.
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Backtab, Qt::ShiftModifier)
                    .Text(QStringLiteral("b"))
                    .Key(Qt::Key_Return)
                    .Text(QStringLiteral("4"))
                    .Key(Qt::Key_Return)
                    .Type(5000));
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(GridItems(), QStringList{"B:4"});
    // No cell is chosen here, unlike in TypeItem: the "A" lands in the right place only if the
    // last Enter left the cursor in the item cell of the new typing row.
    Form->NvDBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Return).Text(QStringLiteral("38"))
                    .Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(Form->Module().IsNew());
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, sum(Quantity) from ItemHist group by ItemNo order by 1")),
              (QStringList{"A|38", "B|4"}));
}

// Closing with the quantity still being typed: the question stands on the screen as a window of
// its own, and Yes saves the row that was being typed.
TEST_F(StockOpnameFormTest, ClosingWithTheCellOpenAsksAndYesSavesTheTypedRow)
{
    Form->edtStockOpname->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Budi")).Type(5000));
    Form->NvDBGrid1->setFocus();
    // Nothing has been counted yet, so row 0 is the typing row.
    Form->NvDBGrid1->setCurrentCell(0, TfrmStockOpname::ColItemNo);
    // No Enter or Tab follows the 33, so the quantity exists only in the open cell editor when the
    // window is closed.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Text(QStringLiteral("33")).Type(5000));
    Dialogs.SetShowWindow(true);
    Dialogs.Answer(mrYes);
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Dialogs.Messages(), QStringList{ProjectResourceString::MSG_CONFIRM_SAVE.Text()});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // The 33 has reached the stock, so the open cell was taken over before the save. B was not
    // counted and keeps its 40.
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, sum(Quantity) from ItemHist group by ItemNo order by 1")),
              (QStringList{"A|33", "B|40"}));
}

// Esc in a cell being typed gives up that cell only; the window stays, with what was counted.
TEST_F(StockOpnameFormTest, EscInACellGivesUpTheCellAndTheWindowStays)
{
    ASSERT_TRUE(TypeItem(QStringLiteral("A"), QStringLiteral("35")));
    Form->NvDBGrid1->setFocus();
    Form->NvDBGrid1->setCurrentCell(Form->NvDBGrid1->rowCount() - 1, TfrmStockOpname::ColItemNo);
    // Escape comes while "B" is still in the item cell's editor, before the row has been posted.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Escape).Type(5000));
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
    EXPECT_EQ(GridItems(), QStringList{"A:35"});
    // The given-up "B" must not linger in the typing row, where a later save could pick it up.
    EXPECT_EQ(Form->NvDBGrid1->item(Form->NvDBGrid1->rowCount() - 1, 0)->text(), QString());
}

// The item comes from the item search opened from the typing row (Ctrl+I) with what was typed:
// the clerk finds it by its description and takes it with Enter, the quantity is next. Once
// saved, "View Adjustment" (Ctrl+V on the adjustments, or a double click) opens the adjustment
// the count made.
TEST_F(StockOpnameFormTest, TheItemComesFromTheSearchAndTheAdjustmentOpensFromTheSavedCount)
{
    // Fills columns that the seed leaves out, on B, the item the search has to find.
    ExecCommit(QStringLiteral("update Item set Suspended = 0, Lft = 2, Rgt = 3 where ItemNo = 'B'"));
    testsupport::ItemSearchClerk search(QStringLiteral("Mur"));
    Form->edtStockOpname->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Budi")).Key(Qt::Key_Tab).Type(3000));
    Form->NvDBGrid1->setFocus();
    Form->NvDBGrid1->setCurrentCell(Form->NvDBGrid1->rowCount() - 1, TfrmStockOpname::ColItemNo);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Mu")).Key(Qt::Key_I, Qt::ControlModifier).Type(8000));
    search.Stop();
    EXPECT_TRUE(search.Searched);
    EXPECT_EQ(search.Started, QStringLiteral("Mu"));
    // The item taken from the search stands in the typing row, which is not posted until there is
    // a quantity, so the last row is the one to look at.
    const int last = Form->NvDBGrid1->rowCount() - 1;
    EXPECT_EQ(Form->NvDBGrid1->item(last, TfrmStockOpname::ColItemNo)->text(), QStringLiteral("B"));
    EXPECT_EQ(Form->NvDBGrid1->currentColumn(), int(TfrmStockOpname::ColQuantity));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("38")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, sum(Quantity) from ItemHist group by ItemNo order by 1")),
              (QStringList{"A|40", "B|38"}));
    ASSERT_FALSE(Form->Module().IsNew());
    // B alone was counted, 2 short of its 40, so there is a single adjustment to open.
    ASSERT_EQ(Form->DBGrid1->rowCount(), 1);

    QStringList opened;
    // Replaces the opening of the page with a note of what was asked for, so no adjustment window
    // appears. The lambda writes to a local list while Form lives on until TearDown, so no page
    // may be opened after the test body ends.
    Form->OpenPage = [&](const QString& page, const QString& id) { opened << page + QLatin1Char(':') + id; };
    // value(0) gives an empty string when there is no row, so a missing adjustment fails the next
    // check instead of reading past the end of the list.
    const QString adjID = Rows(QStringLiteral("select ItemAdjID from ItemAdj")).value(0);
    ASSERT_FALSE(adjID.isEmpty());
    EXPECT_EQ(Form->actViewAdjustment->text(), QStringLiteral("Lihat Penyesuaian"));
    // The adjustments grid can take the focus, and with it Ctrl+V, once its own tab is in front.
    Form->PageControl1->setCurrentWidget(Form->TabSheet1);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, 0);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_V, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(opened, QStringList{"TShowPage_InventoryAdjustment:" + adjID});
}

// The list's popup sorts by the date, the collector or the warehouse as the titles do, its
// entry ticked; a title click ticks the entry of its column.
TEST_F(StockOpnameFormTest, TheListSortsFromItsPopupAsItsTitlesDo)
{
    Form.reset();
    // Cahya has the earlier date and Ani the earlier name, so sorting by date and by collector
    // give opposite orders and the first two cells reveal which one is in force.
    for (const auto& [date, collector] : {std::pair{EncodeDate(2026, 3, 1), QStringLiteral("Cahya")},
                                          std::pair{EncodeDate(2026, 3, 5), QStringLiteral("Ani")}}) {
        TdmStockOpname dm(nullptr, nullptr, 1, -1, Db.get());
        dm.ConnectDatabase();
        dm.SetStockDate(date);
        dm.SetCollector(collector);
        dm.AddItem(QStringLiteral("A"), Currency(40));
        dm.SaveStockOpname(true);
    }
    TfrmStockOpnames list(nullptr, Db.get(), 1);
    list.show();
    list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.chkDate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_EQ(list.DBGrid->rowCount(), 2);
    // Reads the cells anew on each call, so the same helper serves after every change of order.
    const auto collectors = [&] {
        return QStringList{list.DBGrid->item(0, 1)->text(), list.DBGrid->item(1, 1)->text()};
    };
    EXPECT_EQ(collectors(), (QStringList{"Cahya", "Ani"}));
    auto* menu = list.findChild<QMenu*>(QStringLiteral("popList"));
    auto* sortBy = list.findChild<QMenu*>(QStringLiteral("popSortBy"));
    ASSERT_TRUE(menu && sortBy);
    EXPECT_EQ(sortBy->title(), QStringLiteral("Urutkan"));
    QStringList entries;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            entries << a->text();
    EXPECT_EQ(entries, (QStringList{"Baru", "Ubah", "Hapus", "Saring", "Urutkan"}));
    ASSERT_TRUE(list.popSortDate && list.popSortCollector && list.popSortWarehouse);
    EXPECT_EQ(list.popSortCollector->text(), QStringLiteral("Pencatat"));
    // The list opens sorted by date, and the popup has to show that before anything is chosen.
    EXPECT_TRUE(list.popSortDate->isChecked());
    list.popSortCollector->trigger();
    EXPECT_EQ(collectors(), (QStringList{"Ani", "Cahya"}));
    EXPECT_TRUE(list.popSortCollector->isChecked());
    EXPECT_FALSE(list.popSortDate->isChecked());
    list.popSortDate->trigger();
    EXPECT_EQ(collectors(), (QStringList{"Cahya", "Ani"}));
    // Clicks 5 pixels inside the title of column 2, the warehouse. Both counts are of the same
    // warehouse, so the tick is checked here and not the order.
    QTest::mouseClick(list.DBGrid->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(list.DBGrid->horizontalHeader()->sectionViewportPosition(2) + 5, 5));
    EXPECT_TRUE(list.popSortWarehouse->isChecked());

    // A double click opens the count under the mouse, once.
    QList<int> opened;
    list.OpenCount = [&](int id) { opened << id; };
    QTableWidgetItem* first = list.DBGrid->item(0, 1);
    // The ID of the count is kept as user data on the cell in column 0. It is read after the last
    // sort, so it belongs to the row that is now on top.
    const int id = list.DBGrid->item(0, 0)->data(Qt::UserRole).toInt();
    ASSERT_GT(id, 0);
    const QPoint at = list.DBGrid->visualItemRect(first).center();
    // A single click goes before the double click, as with a real mouse. The list of opened IDs
    // must still hold one entry, so the first click may not open the count.
    QTest::mouseClick(list.DBGrid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.DBGrid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(opened, QList<int>{id});
}

// The printed list of counts keeps the order the grid shows: its sorted column's report order,
// descending as the grid, with the list's two dates. Read in English, the collector column is
// titled " Collector ". The list follows another user's count while it stays active.
TEST_F(StockOpnameFormTest, TheListPrintsInItsOrderAndFollowsOtherUsersCounts)
{
    Form.reset();
    // Both counts are dated today, so the list shows them with its date filter left on, and the
    // two dates of that filter go into the printed report.
    for (const auto& [date, collector] : {std::pair{Date(), QStringLiteral("Budi")}, std::pair{Date(), QStringLiteral("Ani")}}) {
        TdmStockOpname dm(nullptr, nullptr, 1, -1, Db.get());
        dm.ConnectDatabase();
        dm.SetStockDate(date);
        dm.SetCollector(collector);
        dm.AddItem(QStringLiteral("A"), Currency(40));
        dm.SaveStockOpname(true);
    }
    CreateRegisterShowPage();
    struct Printed {
        QString Name;
        QStringList Filters;
        std::vector<TReportDrillGroup> Groups;
    };
    std::vector<Printed> printed;
    // Stands in for showing the report: it copies the name, filters and groups out of the registry
    // at the moment of printing, for the checks below.
    SetReportPageRunner([&printed](const QString& name, TRegisterShowPage& registry) {
        printed.push_back({name, registry.Filters(), registry.Groups()});
        return true;
    });
    {
        TfrmStockOpnames list(nullptr, Db.get(), 1);
        list.show();
        list.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        ASSERT_EQ(list.DBGrid->rowCount(), 2);
        QHeaderView* header = list.DBGrid->horizontalHeader();
        const QPoint collector(header->sectionViewportPosition(1) + 5, 5);
        // The first click sorts by the collector ascending, the second turns it round to
        // descending.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, collector);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, collector);
        ASSERT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
        list.btnPrint->click();
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].Name, QStringLiteral("TNvxReportStockOpnameList"));
        ASSERT_EQ(printed[0].Groups.size(), 1u);
        EXPECT_EQ(printed[0].Groups[0].GroupLine, QStringLiteral("STOCKOPNAME.COLECTOR"));
        EXPECT_TRUE(printed[0].Groups[0].Descending);
        // Each filter is a parameter name and its value with "#=#" between them, the value being
        // the list's own date in day-month-year text.
        EXPECT_EQ(printed[0].Filters, (QStringList{QStringLiteral("PARAMDATE1#=#") + DateToDMYText(list.Module().FromDate),
                                                   QStringLiteral("PARAMDATE2#=#") + DateToDMYText(list.Module().ToDate)}));

        // The list must be listening before the other user's change is made, or the event could
        // pass unheard and the wait below would run out.
        ASSERT_TRUE(ListenerReady(list.Module()));
        ExecOnFile(Company.Path(), QStringLiteral("update StockOpname set Colector = 'Cici' where Colector = 'Budi'"));
        // Accepts the new name in either row, so the check does not depend on where the list puts
        // it after reading again.
        EXPECT_TRUE(WaitFor([&] {
            return list.DBGrid->item(0, 1)->text() == QStringLiteral("Cici") || list.DBGrid->item(1, 1)->text() == QStringLiteral("Cici");
        }));
    }
    InstallReportFramework();
    FreeRegisterShowPage();
    // The Indonesian messages are dropped before the setting is read and switched to 0, so the
    // next list takes its titles in English. The setting found here is put back afterwards.
    Indonesian.reset();
    const int language = ReadLanguageSetting();
    SaveLanguageSetting(0);
    {
        TfrmStockOpnames english(nullptr, Db.get(), 1);
        EXPECT_EQ(english.DBGrid->horizontalHeaderItem(1)->text(), QStringLiteral(" Collector "));
    }
    SaveLanguageSetting(language);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// A new count being typed while another user adds a warehouse and then suspends the one the count
// is of: the warehouse box offers the new one at once and then names none, the counted rows
// typed stay, and the save asks for a warehouse.
TEST_F(StockOpnameFormTest, TheWarehouseBoxFollowsOtherUsersWhileTheCountIsTyped)
{
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Text(QStringLiteral("Budi")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_TRUE(TypeItem(QStringLiteral("A"), QStringLiteral("35")));
    ASSERT_EQ(GridItems(), QStringList{"A:35"});
    ASSERT_TRUE(ListenerReady(Form->Module()));
    ExecOnFile(Company.Path(), QStringLiteral("insert into WareHs (WarehouseID, Name) values (4, 'Cabang')"));
    EXPECT_TRUE(WaitFor([&] { return Form->cboDefWarehouse->findData(4) >= 0; }));
    // The box was filled again for the new warehouse, yet the clerk's choice has to survive that.
    EXPECT_EQ(Form->cboDefWarehouse->currentText(), QStringLiteral("Utama"));
    ExecOnFile(Company.Path(), QStringLiteral("update WareHs set Suspended = 1 where WarehouseID = 0"));
    EXPECT_TRUE(WaitFor([&] { return Form->cboDefWarehouse->findData(0) < 0; }));
    // The box must not slip to "Cabang", since the quantities were counted in the other warehouse
    // and would be set against the wrong stock. The box and the module both have to say that no
    // warehouse is chosen.
    EXPECT_EQ(Form->cboDefWarehouse->currentIndex(), -1);
    EXPECT_EQ(Form->Module().WarehouseID(), -1);
    EXPECT_EQ(GridItems(), QStringList{"A:35"});
    // Losing the warehouse is not reported by itself; the refusal comes when the clerk tries to
    // save.
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    Form->NvDBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {ProjectResourceString::STR_WAREHOUSE.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from STOCKOPNAME")), QStringList{"0"});
}
