// What a document keeps while a line is edited: an item's master data read from the company and
// a per-unit amount carried between its units (table of conversions, ratios, a ratio stored as 0
// read as 1, the price column of a price level, the state before a load), and the billing
// figures of a contractor project's term read from the project, its terms and the invoice of the
// term before, against the hand computation from the contract and the terms.

#include "support/CompanyFixture.h"
#include "ProjectTestSupport.h"

#include "fb/IBSQL.h"
#include "core/ItemCons.h"
#include "rtl/SysUtils.h"

using namespace testsupport;
using namespace projecttest;

namespace {

Currency Money(qint64 units, qint64 tenThousandths = 0) { return Currency::FromRaw(units * 10000 + tenThousandths); }

class ItemConsTest : public ProjectClerkTest {
protected:
    void SetUp() override
    {
        ProjectClerkTest::SetUp();
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
    }
    TIBSQL Q;
};

TEST_F(ItemConsTest, AnItemsDataAndItsPricesInEachOfItsUnits)
{
    for (const char* sql : {
             "insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (5, 'GUDANG LAMA', 1)",
             "insert into WAREHS (WAREHOUSEID, NAME, SUSPENDED) values (6, 'GUDANG BARU', 0)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SUSPENDED, UNIT1, UNIT2, UNIT3, RATIO2, RATIO3, "
             "INVENTORYGLACCNT, COGSGLACCNT, SALESGLACCNT, TAXCODES, PTAXCODES, DISCPC, RESERVED3, COSTMETHOD, WAREHOUSEID, "
             "DEPTID, PROJECTID, FORCESN, MANAGESN) values ('SEMEN', 'Semen 50 kg', 0, 0, 'SAK', 'PAL', 'TRK', 12, 0, "
             "'1105', '5100', '4100', 'P', 'Q', '5+2', 'abu-abu', 'FIFO', 5, 3, 4, 1, 0)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNIT2, UNIT3, RATIO2, RATIO3, WAREHOUSEID) values "
             "('BATA', 'Bata Merah', 0, 'PCS', 'BOX', 'Box', 12, 1000, 6)",
         })
        ExecCommit(QLatin1String(sql));
    RowsAfterCommit(*Db, *Tr, QStringLiteral("select 1 from RDB$DATABASE"));

    TInfo_Item item;
    EXPECT_FALSE(item.Loaded());
    for (const std::function<void()>& before :
         {std::function<void()>([&] { item.ConvertQuantity(QStringLiteral("PCS"), QStringLiteral("BOX"), Money(1)); }),
          std::function<void()>([&] { item.GetUnitRatio(QStringLiteral("PCS")); })}) {
        try {
            before();
            ADD_FAILURE() << "used before an item was loaded";
        } catch (const EAssertionFailed& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Item Info Has not initialized yet"));
        }
    }

    item.LoadItem(Q, QStringLiteral("SEMEN"));
    EXPECT_EQ(item.ItemType, 0);
    EXPECT_EQ(item.ItemDescription, QStringLiteral("Semen 50 kg"));
    EXPECT_EQ(QStringList({item.Unit1, item.Unit2, item.Unit3}).join(u'/'), QStringLiteral("SAK/PAL/TRK"));
    EXPECT_EQ(QStringList({item.InventoryGLAccnt, item.COGSGLAccnt, item.SalesGLAccnt, item.TaxCodes, item.PTaxCodes,
                           item.DiscPC, item.Reserved[2], item.CostMethod})
                  .join(u'/'),
              QStringLiteral("1105/5100/4100/P/Q/5+2/abu-abu/FIFO"));
    EXPECT_EQ(item.WarehouseID, 0) << "its warehouse is suspended";
    EXPECT_EQ(item.DeptID, 3);
    EXPECT_EQ(item.ProjectID, 4);
    EXPECT_TRUE(item.ForceSN);
    EXPECT_FALSE(item.ManageSN);
    // The truck's ratio is stored as 0: it counts one sack, before a conversion and after.
    EXPECT_EQ(item.GetUnitRatio(QStringLiteral("TRK")), Money(1));
    EXPECT_EQ(item.ConvertQuantity(QStringLiteral("TRK"), QStringLiteral("SAK"), Money(70000)), Money(70000));
    EXPECT_EQ(item.ConvertQuantity(QStringLiteral("SAK"), QStringLiteral("TRK"), Money(70000)), Money(70000));
    EXPECT_EQ(item.GetUnitRatio(QStringLiteral("TRK")), Money(1));

    item.LoadItem(Q, QStringLiteral("BATA"));
    EXPECT_EQ(item.WarehouseID, 6);
    EXPECT_FALSE(item.ForceSN);
    const struct {
        const char* unit;
        Currency ratio;
    } ratios[] = {{"", Money(1)}, {"PCS", Money(1)}, {"BOX", Money(12)}, {"Box", Money(1000)}, {"DUS", Money(1)}};
    for (const auto& r : ratios)
        EXPECT_EQ(item.GetUnitRatio(QLatin1String(r.unit)), r.ratio) << r.unit;
    const struct {
        const char* from;
        const char* to;
        Currency value, expected;
    } cases[] = {
        {"PCS", "BOX", Money(1000), Money(12000)},
        {"BOX", "PCS", Money(1000), Money(83, 3333)},
        {"BOX", "PCS", Money(1, 6), Money(0, 834)},        // 0.083383...: rounded once
        {"PCS", "Box", Money(1, 2345), Money(1234, 5000)}, // the names differ by letter case only
        {"Box", "BOX", Money(1000), Money(12)},            // from the third unit through the base unit
        {"BOX", "Box", Money(6, 6), Money(500, 500)},      // 6.0006 / 12 x 1000
        {"PCS", "PCS", Money(1000), Money(1000)},
        {"PCS", "", Money(1000), Money(1000)},
        {"DUS", "PCS", Money(1000), Money(1000)},
        {"PCS", "DUS", Money(1000), Money(1000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        EXPECT_EQ(item.ConvertQuantity(QLatin1String(c.from), QLatin1String(c.to), c.value), c.expected);
    }
    // A price exactly halfway between two ten-thousandths goes to the even one.
    EXPECT_EQ(item.ConvertQuantity(QStringLiteral("BOX"), QStringLiteral("PCS"), Currency::FromRaw(6)), Currency::FromRaw(0));
    EXPECT_EQ(item.ConvertQuantity(QStringLiteral("BOX"), QStringLiteral("PCS"), Currency::FromRaw(18)), Currency::FromRaw(2));

    // A unit as a clerk types it: spelled exactly first, else in any case, as the item spells it.
    const struct {
        const char* typed;
        bool found;
        const char* spelled;
        Currency ratio;
    } typedUnits[] = {{"Box", true, "Box", Money(1000)}, {"BOX", true, "BOX", Money(12)}, {" box ", true, "BOX", Money(12)},
                      {"pcs", true, "PCS", Money(1)},    {"DUS", false, "", Money(0)},    {"", false, "", Money(0)}};
    for (const auto& t : typedUnits) {
        QString spelled;
        Currency ratio;
        EXPECT_EQ(item.FindUnit(QLatin1String(t.typed), spelled, ratio), t.found) << t.typed;
        EXPECT_EQ(spelled, QLatin1String(t.spelled)) << t.typed;
        EXPECT_EQ(ratio, t.ratio) << t.typed;
    }
    EXPECT_TRUE(item.HasUnit(QStringLiteral("Box")));
    EXPECT_FALSE(item.HasUnit(QStringLiteral("box")));
    EXPECT_EQ(item.Units().join(u'/'), QStringLiteral("PCS/BOX/Box"));
    EXPECT_TRUE(item.Found);

    // An unknown item leaves nothing to convert.
    item.LoadItem(Q, QStringLiteral("TIDAK-ADA"));
    EXPECT_TRUE(item.Unit1.isEmpty());
    EXPECT_FALSE(item.Found);
    EXPECT_TRUE(item.Units().isEmpty());
    EXPECT_EQ(item.ConvertQuantity(QStringLiteral("PCS"), QStringLiteral("BOX"), Money(1000)), Money(1000));

    const struct {
        int level;
        const char* column;
    } levels[] = {{0, "UnitPrice"}, {1, "UnitPrice"}, {2, "UnitPrice2"}, {5, "UnitPrice5"}, {6, "UnitPrice"}};
    for (const auto& l : levels)
        EXPECT_EQ(TInfo_Item::PriceFieldName(l.level), QLatin1String(l.column)) << l.level;

    // The selling price of each level is the column PriceFieldName names; an account the item
    // leaves empty is the company's item default.
    ExecCommit(QStringLiteral("update ITEM set UNITPRICE = 100, UNITPRICE2 = 200, UNITPRICE4 = 400.5, UNITPRICE5 = 500, "
                              "SALESDISCOUNTACCNT = '4200', SALESRETGLACCNT = '4300' where ITEMNO = 'BATA'"));
    ExecCommit(QStringLiteral("update or insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '4100') matching (NAME)"));
    RowsAfterCommit(*Db, *Tr, QStringLiteral("select 1 from RDB$DATABASE"));
    item.LoadItem(Q, QStringLiteral("BATA"));
    for (int level = 0; level <= 6; ++level) {
        const QString column = TInfo_Item::PriceFieldName(level);
        const QStringList plain = RowsAfterCommit(*Db, *Tr, QStringLiteral("select coalesce(%1, 0) from ITEM where ITEMNO = "
                                                                           "'BATA'").arg(column));
        ASSERT_EQ(plain.size(), 1);
        EXPECT_EQ(item.LevelPrice(level), Currency::FromString(plain.first())) << level;
    }
    EXPECT_EQ(item.LevelPrice(4), Money(400, 5000));
    EXPECT_EQ(item.SalesDiscountAccnt, QStringLiteral("4200"));
    EXPECT_EQ(item.SalesRetGLAccnt, QStringLiteral("4300"));
    EXPECT_FALSE(item.IsRoot);
    EXPECT_EQ(TInfo_Item::AccountOrDefault(Q, item.SalesGLAccnt, QStringLiteral("ITEM_SALES")), QStringLiteral("4100"));
    EXPECT_EQ(TInfo_Item::AccountOrDefault(Q, item.SalesDiscountAccnt, QStringLiteral("ITEM_SALES")), QStringLiteral("4200"));
}

TEST_F(ItemConsTest, ATermsBillingFiguresFollowTheContractTheTermsAndThePreviousInvoice)
{
    // Contract: RAB 90,000,000 plus addendum 10,000,000; the project amount went from 100,000,000
    // (when the second term was invoiced) to 110,000,000. Terms: down payment 10%, then job
    // 40/60/90% billed 30/25/35%: the last term is below 100%, so one more term is still to come.
    for (const char* sql : {
             "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, SUSPENDED) values (7, 'C-7', 'PT Maju', 0, 0)",
             "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, BILLTYPE, RABAMOUNT, ADDENDUMAMOUNT, "
             "PROJECTAMOUNT, LINKEDCUSTOMER, PDPACCOUNT, PDDACCOUNT, SALESACCOUNT, COGSACCOUNT, ITEMNO, INDENTLEVEL) values "
             "(31, 'K-31', 'Gudang', 1, 0, 90000000, 10000000, 110000000, 7, '1301', '2301', '4101', '5101', 'JASA', 0)",
             "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (31, 1, 0, 10)",
             "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (31, 2, 40, 30)",
             "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (31, 4, 60, 25)",
             "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (31, 5, 90, 35)",
             "insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, PROJECTID, PROJECTPMTSEQ, PROJECTAMOUNT) values "
             "(901, 'SI-901', 7, 31, 2, 100000000)",
             // A contract of 1.0005 billed half: 0.50025 halves to the even digit.
             "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, BILLTYPE, RABAMOUNT, ADDENDUMAMOUNT, "
             "PROJECTAMOUNT, INDENTLEVEL) values (32, 'K-32', 'Pagar', 1, 1, 1.0005, 0, 1.0005, 0)",
             "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (32, 1, 100, 50)",
         })
        ExecCommit(QLatin1String(sql));
    RowsAfterCommit(*Db, *Tr, QStringLiteral("select 1 from RDB$DATABASE"));

    const struct {
        int project, seq, billType;
        Currency job, bill, prevJob, prevInvoice, correction, cogs;
        int lastSeq;
    } cases[] = {
        // the down payment: no cost
        {31, 1, 0, Money(0), Money(10), Money(0), Money(0), Money(0), Money(0), 6},
        // after the down payment nothing was billed by progress: no correction
        {31, 2, 0, Money(40), Money(30), Money(0), Money(0), Money(0), Money(40000000), 6},
        {31, 2, 1, Money(40), Money(30), Money(0), Money(0), Money(0), Money(30000000), 6},
        // the term before (2) was invoiced at 100,000,000: 10,000,000 x 30% corrects it;
        // the cost is 100,000,000 x (60 - 40)% by amount, x 25% by progress percentage
        {31, 4, 0, Money(60), Money(25), Money(40), Money(100000000), Money(3000000), Money(20000000), 6},
        {31, 4, 1, Money(60), Money(25), Money(40), Money(100000000), Money(3000000), Money(25000000), 6},
        // the term before (4) is not invoiced yet
        {31, 5, 0, Money(90), Money(35), Money(60), Money(0), Money(0), Money(30000000), 6},
        {32, 1, 1, Money(100), Money(50), Money(0), Money(0), Money(0), Money(0, 5002), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("project %1 term %2 bill type %3").arg(c.project).arg(c.seq).arg(c.billType).toStdString());
        ExecCommit(QStringLiteral("update PROJECT set BILLTYPE = %1 where PROJECTID = %2").arg(c.billType).arg(c.project));
        RowsAfterCommit(*Db, *Tr, QStringLiteral("select 1 from RDB$DATABASE"));
        TDetailProject d;
        d.Load(Q, c.project, c.seq);
        ASSERT_TRUE(d.Loaded());
        EXPECT_EQ(d.ProjectID, c.project);
        EXPECT_EQ(d.Seq, c.seq);
        EXPECT_EQ(d.BillType, c.billType);
        EXPECT_EQ(d.JobPercentage, c.job);
        EXPECT_EQ(d.BillPercentage, c.bill);
        EXPECT_EQ(d.PrevJobPercentage, c.prevJob);
        EXPECT_EQ(d.PrevInvoiceAmount, c.prevInvoice);
        EXPECT_EQ(d.Correction, c.correction);
        EXPECT_EQ(d.COGSAmount, c.cogs);
        EXPECT_EQ(d.LastSeq, c.lastSeq);
        if (c.project == 31) {
            EXPECT_EQ(d.ContractAmount, Money(100000000));
            EXPECT_EQ(d.ProjectAmount, Money(110000000));
            EXPECT_EQ(d.DownPaymentBillPercentage, Money(10));
            EXPECT_EQ(QStringList({d.PDPAccount, d.PDDAccount, d.SalesAccount, d.COGSAccount, d.ItemNo}).join(u'/'),
                      QStringLiteral("1301/2301/4101/5101/JASA"));
        }
        d.SetCOGSAmount(Money(123));
        EXPECT_EQ(d.COGSAmount, Money(123));
        EXPECT_EQ(d.BillPercentage, c.bill) << "setting the cost changes nothing else";
    }
    // The last term reaching 100% is the last.
    ExecCommit(QStringLiteral("update PROJECTPAYMENT set JOBPERCENTAGE = 100 where ID = 31 and SEQ = 5"));
    RowsAfterCommit(*Db, *Tr, QStringLiteral("select 1 from RDB$DATABASE"));
    TDetailProject d;
    d.Load(Q, 31, 5);
    EXPECT_EQ(d.LastSeq, 5);
    // An unknown term or project leaves it empty; Clear empties it.
    for (const auto& [project, seq] : {std::pair{31, 3}, std::pair{99, 1}, std::pair{31, 0}}) {
        d.Load(Q, project, seq);
        EXPECT_FALSE(d.Loaded()) << project << "/" << seq;
        EXPECT_EQ(d.COGSAmount, Currency());
        EXPECT_TRUE(d.ItemNo.isEmpty());
    }
    d.Load(Q, 31, 4);
    ASSERT_TRUE(d.Loaded());
    d.Clear();
    EXPECT_FALSE(d.Loaded());
    EXPECT_EQ(d.Correction, Currency());
}

} // namespace
