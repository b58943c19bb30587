// A whole cut-off of a company whose books were written through the voucher module: the new
// file opens with the old file's balances at the date (per account, per project and department
// for the year's profit and loss, per customer and vendor), the old file keeps its documents and
// balances, a failure in a step removes the new file and writes the log, and a company that is
// in use or holds what the steps cannot carry yet is refused before anything is made.
#include "CutOffFixture.h"
#include "cutoff/CutOffText.h"
#include "cutoff/CutOffUnit.h"
#include "dbadmin/MoveDataDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/StockTransDM.h"
#include <QtCore/QFile>

using namespace cutofftest;

namespace {

// The helpers write and read the company by path, through connections of their own, while a driver
// works on the same file. A test that runs a whole cut-off therefore prepares its data, runs the
// driver and destroys it before it compares the two files.
class CutOffRunTest : public CutOffBooksTest {
protected:
    // Gives a driver that is ready to run for the date. The name it resolves must be the fixture's
    // NewPath, since that is where the tests look for the result. The caller owns the driver.
    std::unique_ptr<TCutOff> Driver(const QDate& date)
    {
        auto driver = std::make_unique<TCutOff>(OldPath, nullptr, 1, LocalInfo(OldPath));
        driver->GetErrorLog().SetFolder(Company.FileInFolder(QString()));
        driver->SetCutOffDate(date);
        driver->LoadCostingMethod();
        driver->SetNewDatabaseName(driver->NewDatabaseNameFor(QStringLiteral("company1.fdb")));
        return driver;
    }

    // Stock written as a clerk writes it: an adjustment of one line (a value of 0 keeps the
    // quantity's cost), a transfer of one item.
    void Adjust(const QDate& date, int warehouse, const char* item, int quantity, const char* value = nullptr)
    {
        // The connection serves this one call. dm is declared after db and so is destroyed before
        // it, which matters because dm is handed a raw pointer to it.
        auto db = testsupport::OpenCompany(OldPath);
        TdmAdjustItem dm(nullptr, 1, nullptr, db.get());
        dm.ConnectDatabase();
        dm.OpenAdjustment(-1);
        dm.SetAdjDate(TDateTime::FromQDate(date));
        dm.SetAdjAccount(QString::fromLatin1(ledgertest::Accounts::OfficeExpense));
        // Without a value the line changes the quantity alone, as for an issue of -4. With one,
        // both change: 10 units with "1000" come in at 100 each.
        dm.SetAdjustValue(value != nullptr);
        dm.SetWarehouseID(warehouse);
        const int i = dm.AppendLine();
        dm.SetLineItemNo(i, QString::fromLatin1(item));
        dm.SetLineWarehouseID(i, warehouse);
        dm.SetLineQtyDifference(i, Currency(quantity));
        if (value)
            dm.SetLineValueDifference(i, ledgertest::C(value));
        dm.PostLine(i);
        dm.SaveAndCommit();
    }
    // No value is set for a transfer: moving 2 units from warehouse 1 to 3 changes where the stock
    // lies, not how much there is in total.
    void Transfer(const QDate& date, int from, int to, const char* item, int quantity)
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmStockTrans dm(nullptr, 1, -1, nullptr, db.get());
        dm.ConnectDatabase();
        dm.SetTransferDate(TDateTime::FromQDate(date));
        dm.SetFromWHID(from);
        dm.SetToWHID(to);
        const int i = dm.AppendLine();
        dm.SetLineItemNo(i, QString::fromLatin1(item));
        dm.SetLineQuantity(i, Currency(quantity));
        dm.PostLine(i);
        dm.SaveAndCommit();
    }
    // Two items in three warehouses, bought at changing costs, issued and moved before the date.
    void Stock()
    {
        // A gets warehouse 2 as its own while B stays with the first, so the cut-off has to open
        // its stock in two different places. The accounts tie the stock to the ledger, and the
        // flags on user 1 allow the adjustments and transfers below.
        Exec(OldPath, {QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (3, 'Gudang Timur')"),
                       QStringLiteral("update COMPANY set RESERVED1 = '1'"),
                       QStringLiteral("update ITEM set WAREHOUSEID = 2 where ITEMNO = 'A'"),
                       QStringLiteral("update ITEM set INVENTORYGLACCNT = '%1', COGSGLACCNT = '%2' where ITEMTYPE = 0")
                           .arg(QLatin1String(ledgertest::Accounts::Inventory), QLatin1String(ledgertest::Accounts::COGS)),
                       QStringLiteral("update USERS set INVADJUSTMENTC = 1, INVADJUSTMENTE = 1, ITEMTRANSFERC = 1, ITEMTRANSFERE = 1 "
                                      "where USERID = 1")});
        for (const char* item : {"A", "B"}) {
            // The three receipts cost 100, 160.1 and about 333.33 a unit, so average and FIFO
            // costing value the remainder differently. For each item 18 units come in, 4 go out
            // and 3 change warehouse, which leaves 14.
            Adjust(QDate(2026, 2, 3), 1, item, 10, "1000");
            Adjust(QDate(2026, 3, 4), 2, item, 5, "800.5");
            Adjust(QDate(2026, 3, 20), 3, item, 3, "1000");
            Adjust(QDate(2026, 4, 7), 1, item, -4);
            Transfer(QDate(2026, 5, 2), 1, 3, item, 2);
            Transfer(QDate(2026, 6, 1), 2, 1, item, 1);
        }
        // The costs the documents left queued settled, as the run's preparation settles them.
        TReffCutOff settle(OldPath, nullptr, LocalInfo(OldPath));
        settle.RebuildOldHistories();
        // The rebuild works in the context's own transaction; until it is committed, the other
        // connections that read the file do not see the settled costs.
        settle.OldTransaction().Commit();
    }
    // The shared body of the average and FIFO tests; method is the text stored in the company row
    // as its costing method.
    void CutWithStock(const char* method);
    // What the two files must agree on for the items: quantity per warehouse, quantity and value
    // on hand, and the cost of taking 1, 5, 9 and all units at the date (the cost layers).
    static QStringList ItemState(const QString& path, const QDate& date)
    {
        const QString d = date.toString(Qt::ISODate);
        // The cross join with the warehouses and the left join to the balances keep a row for each
        // pair, even where the procedure returns nothing, so a warehouse that lost its stock shows
        // up as a difference and not as a missing row.
        QStringList rows = Rows(path, QStringLiteral("select i.ITEMNO, w.WAREHOUSEID, b.QUANTITY from ITEM i cross join WAREHS w "
                                                     "left join GET_ITEMBALANCEWH('%1', i.ITEMNO, w.WAREHOUSEID) b on 1 = 1 "
                                                     "where i.ITEMTYPE = 0 order by 1, 2").arg(d));
        // Equal totals can hide different layers, so the cost is also asked for part of the stock:
        // taking 1, 5 or 9 of 14 units reaches different depths under FIFO. An item without
        // history up to the date has no row here, because the sums are matched on ITEMNO.
        rows << Rows(path, QStringLiteral("select i.ITEMNO, q.QTY, (select COST from GET_ITEMCOST(i.ITEMNO, '%1', q.QTY, -1)), "
                                          "(select COST from GET_ITEMCOST(i.ITEMNO, '%1', 1, -1)), (select COST from GET_ITEMCOST(i.ITEMNO, '%1', 5, -1)), "
                                          "(select COST from GET_ITEMCOST(i.ITEMNO, '%1', 9, -1)) from ITEM i cross join (select ITEMNO, "
                                          "sum(QUANTITY) QTY from ITEMHIST where TXDATE <= '%1' group by ITEMNO) q where q.ITEMNO = i.ITEMNO order by 1").arg(d));
        // The order matters to CutWithStock: the warehouse rows come first, then one row per item
        // sorted by number, so with A and B the last row is B's and the one before it A's. Their
        // third field is the cost of the whole quantity.
        return rows;
    }
};

} // namespace

TEST_F(CutOffRunTest, TheNewFileOpensWithTheOldFilesBalancesAtTheDateAndTheOldFileIsUnchanged)
{
    using namespace ledgertest;
    // The books and the two later vouchers must be in the file before the snapshots below are
    // taken, as these are what both files are compared with after the run.
    Books();
    // After the date: a voucher on a department, a project, a person and the dollar bank.
    Voucher(QDate(2026, 7, 15), {{Accounts::DollarBank, "2.5"}, {Accounts::OfficeExpense, "1000", Dept, Project},
                                 {Accounts::Payable, "-38500", 0, 0, Vendor}});
    Voucher(QDate(2026, 8, 1), {{Accounts::Cash, "77"}, {Accounts::Sales, "-77", Dept}});
    // Vouchers are matched by number, date, text and ledger lines. JVID and GLHISTID are not
    // selected, so the new file may give them other ids without failing the comparison.
    const QString afterDate = QStringLiteral("select j.JVNUMBER, j.TRANSDATE, j.TRANSDESCRIPTION, h.GLACCOUNT, h.BASEAMOUNT, h.PRIMEAMOUNT, "
                                             "h.DEPTID, h.PROJECTID, h.PERSONID from JV j join GLHIST h on h.GLHISTID = j.GLHISTID "
                                             "where j.TRANSDATE > '2026-06-30' order by 1, 4, 5");
    const QDate date(2026, 6, 30);
    const QStringList before = Balances(OldPath, date);
    const QStringList documentsBefore = Rows(OldPath, QStringLiteral("select JVID, JVNUMBER, TRANSDATE, JVAMOUNT from JV order by 1"));
    // Guards the comparisons that follow: two empty lists would be equal as well and prove
    // nothing.
    ASSERT_GE(before.size(), 10);
    auto driver = Driver(date);
    // The helpers' connections must be gone by now, since a company with another attachment counts
    // as in use.
    ASSERT_EQ(driver->OtherAttachments(), QStringList());
    ASSERT_EQ(driver->KindsNotCarried(), QStringList());
    QList<int> tasks;
    // The callback is called with finished true or false for a task; collecting the finished ones
    // gives the order of completion, which is not numeric: 7 ends between 2 and 3, and 8 before 6.
    ASSERT_TRUE(driver->Run(nullptr, [&](int task, bool finished) {
        if (finished)
            tasks << task;
    }));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(tasks, (QList<int>{1, 2, 7, 3, 4, 5, 8, 6}));
    // The driver is destroyed before the files are read by path, so the checks see what was
    // committed to disk and not the state of a live run.
    driver.reset();

    EXPECT_EQ(Balances(NewPath, date), before);
    EXPECT_EQ(Balances(OldPath, date), before);
    EXPECT_EQ(Rows(OldPath, QStringLiteral("select JVID, JVNUMBER, TRANSDATE, JVAMOUNT from JV order by 1")), documentsBefore);
    // Every voucher after the date arrives whole; the new ledger up to the date lies on the date.
    const QStringList oldAfter = Rows(OldPath, afterDate);
    // Three lines of the July voucher and two of the August one. The first balances when 2.5 on
    // the dollar bank counts as 37500, that is 15000 each: 37500 + 1000 - 38500 = 0.
    EXPECT_EQ(oldAfter.size(), 5);
    EXPECT_EQ(Rows(NewPath, afterDate), oldAfter);
    // One distinct date shows that the opening entries were written on the cut-off date itself and
    // that no older ledger row was copied along.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select distinct TRANSDATE from GLHIST where TRANSDATE <= '2026-06-30'")), QStringList{"2026-06-30"});
    // Counts the ledger entries whose lines do not add up to zero in base amount; an opening entry
    // or copied voucher that lost a line would appear here.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select count(*) from (select GLHISTID from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0)")),
              QStringList{"0"});
    // The new company continues the old numbering and costing, and is not marked incomplete.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select MODULEID, NEXTNUMBER from NEXTINVOICENUMBER order by 1")),
              Rows(OldPath, QStringLiteral("select MODULEID, NEXTNUMBER from NEXTINVOICENUMBER order by 1")));
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select count(*) from UPGRADE where OBJECTNAME = '%1'").arg(QString::fromLatin1(MoveDataIncompleteMark))),
              QStringList{"0"});
}

TEST_F(CutOffRunTest, AFailureInAStepRemovesTheNewFileWritesTheLogAndLeavesTheOldFile)
{
    // The three stages fail at different depths of the run, and each round uses the same new file
    // name, so a file left by one round would also be in the way of the next.
    Books();
    const QDate date(2026, 6, 30);
    const QStringList before = Balances(OldPath, date);
    for (const char* stage : {"TImportLookup", "TImport_BSPL", "TAfterCutOff"}) {
        auto driver = Driver(date);
        // The hook is called with a stage's name before that stage starts. Throwing from it
        // imitates a failure there, with the work of the earlier stages already done.
        driver->BeforeStage = [stage](const QString& name) {
            if (name == QLatin1String(stage))
                throw Exception(QStringLiteral("disk full"));
        };
        // The run cleans up but still passes the exception on, so the caller learns of the failure
        // from it and not from a return value.
        EXPECT_ANY_THROW(driver->Run(nullptr)) << stage;
        EXPECT_FALSE(driver->Completed());
        EXPECT_FALSE(QFile::exists(NewPath)) << stage;
        // The log's name is copied out first, because the object that knows it goes away with the
        // driver.
        const QString log = driver->GetErrorLog().GetFileName();
        driver.reset();
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << stage;
        EXPECT_TRUE(QString::fromUtf8(f.readAll()).contains(QStringLiteral("The cut-off stopped at %1: disk full").arg(QLatin1String(stage))));
        EXPECT_EQ(Balances(OldPath, date), before) << stage;
        // The old company row is free again.
        ExecNoWait(OldPath, QStringLiteral("update COMPANY set COMPANYNAME = COMPANYNAME"));
    }
}

TEST_F(CutOffRunTest, ACompanyInUseOrHoldingWhatCannotBeCarriedIsRefusedBeforeAnythingIsMade)
{
    Books();
    const QDate date(2026, 5, 31);
    {
        auto driver = Driver(date);
        // Vouchers after the date are copied: nothing refused yet. Then a sales invoice, stock and
        // a ledger row after the date that no voucher holds.
        EXPECT_EQ(driver->KindsNotCarried(), QStringList());
        // The driver exists already when these rows are written, so KindsNotCarried has to look at
        // the file anew on each call.
        Exec(OldPath, {QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (9001, 0, '6201', '2026-06-02', 1, 1)")});
        Exec(OldPath, {QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, DELIVERYORDER) values (1, 'SI-1', %1, '2026-02-01', 0)")
                           .arg(ledgertest::Customer),
                       QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY) values (1, 'A', '2026-06-02', 1)")});
        // The invoice is dated before the cut-off and is reported all the same. The stock row
        // belongs to no adjustment or transfer, and ledger row 9001 to no voucher. The list has a
        // fixed order, which differs from the order of insertion.
        EXPECT_EQ(driver->KindsNotCarried(), (QStringList{CutOffText::STR_KIND_SALES_INVOICE.Text(), CutOffText::STR_KIND_ITEM_STOCK.Text(),
                                                          CutOffText::STR_KIND_LEDGER_AFTER.Text()}));
        // Another user signed in to the company.
        auto other = testsupport::OpenCompany(OldPath);
        // The connection held in other must stay open during this call; it is the one attachment
        // counted.
        EXPECT_EQ(driver->OtherAttachments().size(), 1);
    }
    EXPECT_FALSE(QFile::exists(NewPath));
}

TEST_F(CutOffRunTest, ANewFileNameStaysInTheCompanysFolderAndAFreeOneIsFound)
{
    auto driver = Driver(QDate(2026, 6, 30));
    const QString folder = Company.FileInFolder(QString());
    // A name without an extension gets .gdb. One that has it is kept in its own case, with the
    // spaces around it removed.
    EXPECT_EQ(driver->NewDatabaseNameFor(QStringLiteral("next")), folder + QStringLiteral("next.gdb"));
    EXPECT_EQ(driver->NewDatabaseNameFor(QStringLiteral(" Next.GDB ")), folder + QStringLiteral("Next.GDB"));
    // An empty name, and names with a path, a drive or server prefix, a quote or a line break, are
    // refused by an exception, so the result cannot lie outside the company's folder.
    for (const char* hostile : {"", "../evil", "..", "sub/evil.gdb", "C:\\evil.gdb", "server:evil", "a\"b", "evil\n.gdb", "/tmp/evil"})
        EXPECT_ANY_THROW(driver->NewDatabaseNameFor(QString::fromLatin1(hostile))) << hostile;
    QStringList existing{folder + QStringLiteral("COMPANY1.FDB"), folder + QStringLiteral("COMPANY2.FDB")};
    // The predicate is asked with the full path, as the list holds full paths, while the answer is
    // the bare name. With 1 and 2 taken, the next number is 3.
    EXPECT_EQ(driver->FreeFileName([&](const QString& name) { return existing.contains(name); }), QStringLiteral("COMPANY3.FDB"));
}

// An ASSERT that fails in here returns from this function alone, not from the calling test; both
// callers have nothing after the call that would depend on it.
void CutOffRunTest::CutWithStock(const char* method)
{
    const QDate date(2026, 6, 30);
    Books();
    // The method is stored before the stock is written, so that the documents are costed by the
    // same method that the driver loads later.
    Exec(OldPath, {QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QLatin1String(method))});
    Stock();
    // After the date: an adjustment of value, a transfer and an issue.
    const QDate yearEnd(2026, 12, 31);
    // These bring A to 7 units in warehouse 3, and B to 4, 6 and 3 in warehouses 1 to 3, so at the
    // year's end 16 of A and 13 of B are on hand.
    Adjust(QDate(2026, 7, 3), 3, "A", 2, "300");
    Transfer(QDate(2026, 7, 5), 3, 2, "B", 2);
    Adjust(QDate(2026, 7, 8), 1, "B", -1);
    const QString adjustmentsAfter = QStringLiteral("select a.ADJNO, a.ADJDATE, a.ADJACCOUNT, a.ADJCHECK, a.WAREHOUSEID, d.ITEMNO, d.WAREHOUSEID, "
                                                    "d.QTYDIFFERENCE, d.VALUEDIFFERENCE, h.QUANTITY, h.COST from ITEMADJ a join ITADJDET d on "
                                                    "d.ITEMADJID = a.ITEMADJID join ITEMHIST h on h.ITEMHISTID = d.ITEMHISTID where a.ADJDATE > '2026-06-30' order by 1");
    const QString transfersAfter = QStringLiteral("select m.TRANSFERNO, m.TRANSFERDATE, m.FROMWHID, m.TOWHID, d.ITEMNO, d.QUANTITY from WTRAN m "
                                                  "join WTRANDET d on d.TRANSFERID = m.TRANSFERID where m.TRANSFERDATE > '2026-06-30' order by 1");
    {
        // Settled again because the later documents queue costs too. The run's preparation would
        // otherwise change costs in the old history, and the comparison with the snapshot below
        // would fail.
        TReffCutOff settle(OldPath, nullptr, LocalInfo(OldPath));
        settle.RebuildOldHistories();
        settle.OldTransaction().Commit();
    }
    // Taken at two dates: the cut-off date shows whether the opening stock is right, the year's
    // end whether the later documents have the same effect on top of it.
    const QStringList balances = Balances(OldPath, date), items = ItemState(OldPath, date);
    const QStringList yearEndBalances = Balances(OldPath, yearEnd), yearEndItems = ItemState(OldPath, yearEnd);
    const QStringList oldAdjustmentsAfter = Rows(OldPath, adjustmentsAfter), oldTransfersAfter = Rows(OldPath, transfersAfter);
    EXPECT_EQ(oldAdjustmentsAfter.size(), 2);
    EXPECT_EQ(oldTransfersAfter.size(), 1);
    // The whole item history with its ids and costs, without a date limit, as the old file must
    // come out of both the failed and the successful run with the same rows.
    const QString documents = QStringLiteral("select h.ITEMHISTID, h.ITEMNO, h.TXDATE, h.QUANTITY, h.COST, h.COSTAVR, h.WAREHOUSEID from ITEMHIST h order by 1");
    const QStringList oldDocuments = Rows(OldPath, documents);
    // Stock in every warehouse: 10 - 4 - 2 + 1, 5 - 1 and 3 + 2 units.
    for (const char* row : {"A|1|5", "A|2|4", "A|3|5", "B|1|5", "B|2|4", "B|3|5"})
        EXPECT_TRUE(items.contains(QLatin1String(row))) << row << " in " << items.join(QLatin1Char(' ')).toStdString();

    // The item stage fails first: nothing is left of the new file.
    auto failing = Driver(date);
    failing->BeforeStage = [](const QString& name) {
        if (name == QLatin1String("TcuItemByWarehouse"))
            throw Exception(QStringLiteral("disk full"));
    };
    EXPECT_ANY_THROW(failing->Run(nullptr));
    // The failed driver is let go before the second is made, since both are given the same old
    // file and the same new name.
    failing.reset();
    EXPECT_FALSE(QFile::exists(NewPath));
    EXPECT_EQ(Rows(OldPath, documents), oldDocuments);

    auto driver = Driver(date);
    ASSERT_EQ(driver->KindsNotCarried(), QStringList());
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    driver.reset();
    EXPECT_EQ(ItemState(NewPath, date), items);
    EXPECT_EQ(Balances(NewPath, date), balances);
    EXPECT_EQ(Rows(OldPath, documents), oldDocuments);
    EXPECT_EQ(Balances(OldPath, date), balances);
    // The documents after the date as they stand, and what they leave at the year's end.
    EXPECT_EQ(Rows(NewPath, adjustmentsAfter), oldAdjustmentsAfter);
    EXPECT_EQ(Rows(NewPath, transfersAfter), oldTransfersAfter);
    // Agreement here needs the cost layers to be right and not just the totals: the issue of B
    // after the date takes its cost from what the opening documents left.
    EXPECT_EQ(ItemState(NewPath, yearEnd), yearEndItems);
    EXPECT_EQ(Balances(NewPath, yearEnd), yearEndBalances);
    // Written at the date as the cut-off's own documents: A lies in its own warehouse 2, B in the
    // first one.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select a.ADJNO, a.ADJDATE, a.WAREHOUSEID, d.ITEMNO, d.WAREHOUSEID, sum(d.QTYDIFFERENCE), "
                                           "sum(d.VALUEDIFFERENCE) from ITEMADJ a join ITADJDET d on d.ITEMADJID = a.ITEMADJID "
                                           "where a.ADJDATE <= '2026-06-30' group by 1, 2, 3, 4, 5 order by 1")),
              (QStringList{"CutOff/30062026/0001|2026-06-30|1|B|1|14|" + items.last().section(QLatin1Char('|'), 2, 2),
                           "CutOff/30062026/0002|2026-06-30|2|A|2|14|" + items[items.size() - 2].section(QLatin1Char('|'), 2, 2)}));
    // Transfers then spread the stock. B leaves 14 - 4 - 5 = 5 in warehouse 1, and A leaves 14 - 5
    // - 5 = 4 in warehouse 2, the same as the old balances.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.TRANSFERNO, m.FROMWHID, m.TOWHID, d.ITEMNO, d.QUANTITY from WTRAN m join WTRANDET d "
                                           "on d.TRANSFERID = m.TRANSFERID where m.TRANSFERDATE <= '2026-06-30' order by 1, 4")),
              (QStringList{"CutOff/30062026/0001|1|2|B|4", "CutOff/30062026/0002|1|3|B|5", "CutOff/30062026/0003|2|1|A|5",
                           "CutOff/30062026/0004|2|3|A|5"}));
}

TEST_F(CutOffRunTest, TheNewFileHoldsTheOldStockPerWarehouseAtTheAverageCost)
{
    CutWithStock("AVERAGE");
}

TEST_F(CutOffRunTest, TheNewFileHoldsTheOldStockPerWarehouseInTheOpenFIFOLayers)
{
    CutWithStock("FIFO");
}

TEST_F(CutOffRunTest, StockDocumentsAfterTheDateAreCarriedAndControlQuantitiesRefused)
{
    Books();
    Stock();
    auto driver = Driver(QDate(2026, 5, 31));
    // With a cut-off on 31 May, the transfers of 1 June written by Stock are also later than the
    // date, so both kinds of stock document are covered by the check below.
    Adjust(QDate(2026, 7, 1), 2, "A", 1, "10");
    EXPECT_EQ(driver->KindsNotCarried(), QStringList());
    // Marking the rows of one item is enough for item stock as a kind to be refused, although A is
    // unaffected.
    Exec(OldPath, {QStringLiteral("update ITEMHIST set QTYCONTROL = 1 where ITEMNO = 'B'")});
    EXPECT_EQ(driver->KindsNotCarried(), QStringList{CutOffText::STR_KIND_ITEM_STOCK.Text()});
}

TEST_F(CutOffRunTest, AStockDocumentTheNewFileRefusesLeavesNothingOfItselfAndIsAnErrorOfTheRun)
{
    Books();
    Stock();
    Transfer(QDate(2026, 7, 5), 3, 2, "B", 2);
    // Comes after the transfer that will be refused, to show that the run goes on with the
    // documents that follow it.
    Transfer(QDate(2026, 7, 6), 1, 2, "A", 1);
    // The first one asks for more than warehouse 3 holds.
    Exec(OldPath, {QStringLiteral("update WTRANDET set QUANTITY = 100 where TRANSFERID = (select TRANSFERID from WTRAN where TRANSFERDATE = '2026-07-05')")});
    // Read from the old file because the error text is expected to name the document by this
    // number.
    const QString number = Scalar(OldPath, QStringLiteral("select TRANSFERNO from WTRAN where TRANSFERDATE = '2026-07-05'"));
    auto driver = Driver(QDate(2026, 6, 30));
    // Run returning true and Succeeded being false go together here: the run reached its end and
    // kept the new file, but an error was logged on the way. That differs from a failing stage,
    // which throws and removes the file.
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_FALSE(driver->Succeeded());
    const QStringList errors = driver->GetErrorLog().Errors;
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("%1 '%2': ").arg(CutOffText::STR_KIND_ITEM_TRANSFER.Text(), number))) << errors[0].toStdString();
    driver.reset();
    // The left join would show a header without lines as a row with empty fields, so a
    // half-written transfer could not hide. The single row is the second transfer.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select m.TRANSFERDATE, d.ITEMNO, d.QUANTITY from WTRAN m left join WTRANDET d on d.TRANSFERID = m.TRANSFERID "
                                           "where m.TRANSFERDATE > '2026-06-30'")),
              QStringList{"2026-07-06|A|1"});
    // The opposite case: lines whose header is gone, which the query above cannot find because it
    // starts from the headers.
    EXPECT_EQ(Rows(NewPath, QStringLiteral("select count(*) from WTRANDET d where not exists(select 1 from WTRAN m where m.TRANSFERID = d.TRANSFERID)")),
              QStringList{"0"});
}
