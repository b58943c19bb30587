/*
 * Builds a small stocked company before each test and gives the tests short helpers for writing
 * job cost sheets and reading back what they left behind. Sheets are written through TdmJobCost:
 * Sheet opens a module, then Item and Expense append, fill and post one line at a time. Results
 * are read by plain SQL through Rows, which goes by the company's path and not through the module,
 * so a check does not lean on the module's own view of its data.
 */
#pragma once
// A company for the job-costing tests: two materials bought into two warehouses at average
// cost (100 kg of wood at 1,200 in the main one, 30 nails at 333.3333 in the branch), three
// finished items, a job cost account and one in dollars, a clerk who may enter sheets and
// adjustments, "Multi Gudang" ticked with a warehouse per line; sheets made through the module.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"

#include "core/PreferenceData.h"
#include "core/UtilityQuery.h"
#include "manufacturing/JobCostDM.h"

#include <memory>

namespace jobcosttest {

using ledgertest::C;
using ledgertest::MainWarehouse;
using ledgertest::SecondWarehouse;
using testsupport::RowsOnFile;
using testsupport::ScopedPreferences;

class JobCostTest : public ledgertest::LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // The remembered account is set through a static call, so it can outlive a test; blanking
        // it here stops one test's choice from showing up in the next.
        TdmJobCost::RememberAccount(QString());
        // Accounts go in before the items, and the items before the purchases that name them.
        // Account 1301, used by all five items, is not created in this list, so it has to come
        // from the base set-up.
        for (const char* s : {
                 "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1310', 'Barang dalam proses', 10)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1320', 'Proses USD', 10, 2)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNIT2, RATIO2, INVENTORYGLACCNT, WAREHOUSEID) "
                 "values ('M1', 'Kayu', 0, 'KG', 'SAK', 50, '1301', 1)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, INVENTORYGLACCNT, WAREHOUSEID) values ('M2', "
                 "'Paku', 0, 'PCS', '1301', 2)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNIT2, RATIO2, INVENTORYGLACCNT, WAREHOUSEID) "
                 "values ('P1', 'Meja', 0, 'PCS', 'SET', 4, '1301', 1)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, INVENTORYGLACCNT, WAREHOUSEID) values ('P2', "
                 "'Kursi', 0, 'PCS', '1301', 2)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, INVENTORYGLACCNT, WAREHOUSEID) values ('P3', "
                 "'Lemari', 0, 'PCS', '1301', 1)",
             })
            Exec(QString::fromLatin1(s));
        // 100 kg of wood at 1,200 in the main warehouse, 30 nails at 333.3333 in the branch.
        Exec(Purchase(9001, "M1", 100, "1200", MainWarehouse));
        // 30 x 333.3333 is 9,999.999, not a round 10,000, so amounts drawn from this stock
        // exercise rounding, while the wood comes to an even 120,000.
        Exec(Purchase(9002, "M2", 30, "333.3333", SecondWarehouse));
        AddUser(1, QStringLiteral("PRODUKSI"), 2);
        // Needs the user row from the line above: an update that matches no row raises no error,
        // and the clerk would simply lack these rights.
        Exec(QStringLiteral("update USERS set JOBCOSTINGC = 1, JOBCOSTINGE = 1, JOBCOSTINGD = 1, INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1"));
        // Until this commit another connection, such as one passed to Sheet, could not see the
        // rows.
        Commit();
        // Has to exist before the two flags below are changed, so that the changes fall within its
        // lifetime.
        Prefs = std::make_unique<ScopedPreferences>(Q());
        // The clerk ticks "Multi Gudang" and a warehouse per line.
        GetPreferenceData()->MultiWarehouse = true;
        GetPreferenceData()->WarehousePerItem = true;
    }
    void TearDown() override
    {
        // Prefs was built on Q(), so it goes while the base fixture is still up; left to the
        // destructor, it would outlive the base TearDown.
        Prefs.reset();
        LedgerTest::TearDown();
    }
    // %4 fills both cost columns and %5 both warehouse columns. The cost is passed as text so that
    // 333.3333 reaches the SQL digit for digit. Year, period and date are fixed and must be
    // changed together.
    static QString Purchase(int histID, const char* item, int quantity, const char* cost, int warehouse)
    {
        return QStringLiteral("insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, "
                              "TRANSDATE, COST, COSTAVR, NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (%1, '%2', %3, 0, 0, "
                              "2026, 1, 'P', '2026-01-10', %4, %4, %5, %5, 0)")
            .arg(histID)
            .arg(QString::fromLatin1(item))
            .arg(quantity)
            .arg(QString::fromLatin1(cost))
            .arg(warehouse);
    }
    // Without a db the module works on the fixture's own connection; pass another to act as a
    // second session. The caller owns the module and should drop it before the connection it was
    // given goes away.
    std::unique_ptr<TdmJobCost> Sheet(int id = -1, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmJobCost>(nullptr, 1, id, nullptr, db ? db : Db.get());
        dm->ConnectDatabase();
        return dm;
    }
    // The index from AppendItemLine ties the setters and the post to one line; the line is posted
    // only after all three values are set.
    static void Item(TdmJobCost& dm, const char* item, const char* quantity, int warehouse)
    {
        const int i = dm.AppendItemLine();
        dm.SetLineItemNo(i, QString::fromLatin1(item));
        dm.SetLineWarehouseID(i, warehouse);
        dm.SetLineQuantity(i, C(quantity));
        dm.PostItemLine(i);
    }
    static void Expense(TdmJobCost& dm, const char* account, const char* amount)
    {
        const int i = dm.AppendExpenseLine();
        dm.SetExpenseAccount(i, QString::fromLatin1(account));
        dm.SetExpenseAmount(i, C(amount));
        dm.PostExpenseLine(i);
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // Stock per item and warehouse by a plain sum over the history, and as the stock procedure
    // reports it.
    QStringList StockByHistory()
    {
        return Rows(QStringLiteral("select ITEMNO, WAREHOUSEID, sum(QUANTITY) from ITEMHIST group by ITEMNO, WAREHOUSEID "
                                   "order by 1, 2"));
    }
    // The exists clause keeps only pairs that have history, and the order matches StockByHistory,
    // so the two lists can be compared directly. An item that never moved appears in neither. The
    // 2099 date puts the 2026 purchases well inside the cut-off.
    QStringList StockByProcedure()
    {
        return Rows(QStringLiteral("select i.ITEMNO, w.WAREHOUSEID, b.QUANTITY from ITEM i cross join WAREHS w, "
                                   "GET_ITEMBALANCEWH('2099-01-01', i.ITEMNO, w.WAREHOUSEID) b where exists (select 1 from "
                                   "ITEMHIST h where h.ITEMNO = i.ITEMNO and h.WAREHOUSEID = w.WAREHOUSEID) order by 1, 2"));
    }
    // If the sheet is not there or has no GLHISTID, the subquery yields null, nothing equals it
    // and the list is empty. Sorting by amount within an account keeps the order stable when an
    // account is posted twice.
    QStringList JournalOf(int mfID)
    {
        return Rows(QStringLiteral("select h.GLACCOUNT, h.BASEAMOUNT, h.SOURCE || h.TRANSTYPE from GLHIST h where h.GLHISTID = "
                                   "(select GLHISTID from MFSHT where MFID = %1) order by h.GLACCOUNT, h.BASEAMOUNT")
                        .arg(mfID));
    }
    Currency JobTotal(int mfID)
    {
        return Currency::FromString(Rows(QStringLiteral("select AmountJC from Get_AmountJobCost(%1)").arg(mfID)).value(0));
    }
    // Meant for queries returning one whole number: no row at all, or text such as "2.50", also
    // gives 0.
    int Count(const QString& sql) { return Rows(sql).value(0).toInt(); }

    std::unique_ptr<ScopedPreferences> Prefs;
};

} // namespace jobcosttest
