// What the item history keeps as the cost of the rows inventory adjustments write, under each
// costing method, once the queued costs are settled as the balance rebuild settles them: a
// row bringing stock in keeps its unit cost; a row taking stock out keeps, under the moving
// average, the unit cost it took (its average) and, under first in first out, the cost of its
// whole quantity. Two items get the same documents, one of them with an earlier receipt
// entered after the issue, so that the rebuild has to cost the issue again; both must end with
// rows of the same form, and the value of the stock read from the history must agree.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "inventory/AdjustItemDM.h"
#include "posting/UpdateThread.h"
#include "rtl/SysUtils.h"

using namespace testsupport;

namespace {

Currency CostAmt(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

class AdjustCostColumnTest : public CompanyTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        for (const QString& s :
             {QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved1, Reserved3, FiscalYear, StartMonth) "
                             "values (0, 'PT Sinar', '0000000000000', '%1', 2026, 1)")
                  .arg(QString::fromLatin1(GetParam())),
              QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)"),
              QStringLiteral("insert into GLAccnt (GLAccount, AccountName, AccountType) values ('5101', 'Selisih', 18)"),
              QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values "
                             "('A', 0, 'PCS', '1301', 'Baut')"),
              QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt, ItemDescription) values "
                             "('B', 0, 'PCS', '1301', 'Mur')"),
              QStringLiteral("insert into WareHs (WarehouseID, Name) values (0, 'Utama')")})
            ExecCommit(s);
        AddUser(1, QStringLiteral("CLERK"), 2);
        ExecCommit(QStringLiteral("update USERS set INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1"));
    }

    // An adjustment of one line as a clerk saves it: a value given brings the quantity in at
    // that value, none takes it at the cost the stock has.
    void Adjust(const QDate& date, const char* item, int quantity, const char* value = nullptr)
    {
        TdmAdjustItem dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenAdjustment(-1);
        dm.SetAdjDate(TDateTime::FromQDate(date));
        dm.SetAdjAccount(QStringLiteral("5101"));
        dm.SetAdjustValue(value != nullptr);
        dm.SetWarehouseID(0);
        const int i = dm.AppendLine();
        dm.SetLineItemNo(i, QString::fromLatin1(item));
        dm.SetLineWarehouseID(i, 0);
        dm.SetLineQtyDifference(i, Currency(quantity));
        if (value)
            dm.SetLineValueDifference(i, CostAmt(value));
        dm.PostLine(i);
        dm.SaveAndCommit();
    }

    // The value of the item's stock at the date as a new adjustment line shows it.
    Currency ShownValue(const QDate& date, const char* item)
    {
        TdmAdjustItem dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenAdjustment(-1);
        dm.SetAdjDate(TDateTime::FromQDate(date));
        const int i = dm.AppendLine();
        dm.SetLineItemNo(i, QString::fromLatin1(item));
        return dm.Line(i).CurrentValue;
    }

    // The queued quantities and costs worked out, as the balance rebuild does it.
    void Settle()
    {
        if (Tr->InTransaction())
            Tr->Commit();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        TItemHist_Update items;
        Tr->StartTransaction();
        ASSERT_TRUE(items.TryLock(q));
        items.ApplyItemHistUpdates(q, nullptr);
        Tr->Commit();
        Tr->StartTransaction();
        ASSERT_TRUE(items.TryLock(q));
        items.RecalcChangedCosts(q, nullptr, nullptr);
        Tr->Commit();
        EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from ITEMHIST_RECALC")),
                  QStringList{QStringLiteral("0")});
    }

    QStringList History() const
    {
        return RowsOnFile(Company.Path(), QStringLiteral("select ITEMNO, TXTYPE, TXDATE, QUANTITY, COST from ITEMHIST "
                                                         "order by ITEMNO, TXDATE, ITEMHISTID"));
    }
};

// The same receipts and issue for both items: A in date order, B with the second receipt
// entered after the issue it comes before.
TEST_P(AdjustCostColumnTest, EveryRowOfAKindKeepsItsCostInOneForm)
{
    const bool fifo = QLatin1String(GetParam()) == QLatin1String("FIFO");
    Adjust(QDate(2026, 2, 3), "A", 10, "1000");
    Adjust(QDate(2026, 3, 4), "A", 5, "800.5");
    Adjust(QDate(2026, 4, 7), "A", -4);
    Adjust(QDate(2026, 2, 3), "B", 10, "1000");
    Adjust(QDate(2026, 4, 7), "B", -4);
    Adjust(QDate(2026, 3, 4), "B", 5, "800.5");
    Settle();

    // Receipts at 100 and 160.1 a unit. The issue of 4: under the moving average at the average
    // of 15 units worth 1,800.50 (120.0333), kept as that unit cost; under first in first out
    // all from the first receipt, kept as the cost of the 4 (400).
    const QString issue = fifo ? QStringLiteral("400") : QStringLiteral("120.0333");
    QStringList expected;
    for (const char* item : {"A", "B"})
        expected << QStringLiteral("%1|AV|2026-02-03|10|100").arg(QLatin1String(item))
                 << QStringLiteral("%1|AV|2026-03-04|5|160.1").arg(QLatin1String(item))
                 << QStringLiteral("%1|A|2026-04-07|-4|%2").arg(QLatin1String(item), issue);
    EXPECT_EQ(History(), expected);
    // Under the average an issue's cost is the average it took.
    if (!fifo)
        EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select count(*) from ITEMHIST where QUANTITY < 0 and "
                                                            "COST is distinct from COSTAVR")),
                  QStringList{QStringLiteral("0")});

    // What the history says the 11 units left are worth: 1,800.50 less the issue, the issue
    // being 4 x 120.0333 under the average and 400 under first in first out.
    const QString left = fifo ? QStringLiteral("1400.5") : QStringLiteral("1320.3668");
    for (const char* item : {"A", "B"}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select TotalValue from Get_Item_TotalValue('%1', '2026-05-01')")
                                                 .arg(QLatin1String(item))),
                  QStringList{left});
        // A new adjustment shows the stock at what its issue would take out: 11 units at the
        // average under the average (the unit cost rounded once), the layers left otherwise.
        EXPECT_EQ(ShownValue(QDate(2026, 5, 1), item), fifo ? CostAmt("1400.5") : CostAmt("1320.3663"));
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, AdjustCostColumnTest, ::testing::Values("AVERAGE", "FIFO"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

} // namespace
