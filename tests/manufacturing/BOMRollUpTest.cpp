// The standard-cost roll-up of stored bills: three levels of default bills (a material that is
// the product of a default bill costs what that bill rolls up to), two item standard-cost
// adjustments of different effective dates, one of them in dollars at its own rate, and a
// conversion adjustment. The figures are worked by hand and by a plain SQL computation over the
// stored rows; a bill that leads back to itself is refused naming it.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "core/BOMUtilities.h"
#include "core/NvDataAccess.h"
#include "core/UtilityAmount.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ledgertest;

namespace {

class BOMRollUpTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('RAW1', 0, 0, 10)",
                 "insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('RAW2', 0, 1, 3.5)",
                 "insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('SUB2', 0, 2, 999)",
                 "insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('SUB1', 0, 2, 999)",
                 "insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('FIN', 0, 3, 999)",
                 "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, DEFSTANDARDCOST) values (1, 'CC', 100)",
                 // In force from January: RAW1 at 12 dollars (at 2 rupiah a dollar), RAW2 none (its default).
                 "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (1, 'SC-1', '2026-01-01')",
                 "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST, CURRENCYID) values (1, 'RAW1', 12, 2)",
                 "insert into ITEMSTDCOSTCURRENCYRATE (ITEMSTDCOSTID, CURRENCYID, EXCHANGERATE) values (1, 2, 2)",
                 // From March: RAW1 20 and RAW2 5 in rupiah.
                 "insert into ITEMSTANDARDCOST (ID, STDCOSTADJNO, EFFECTIVEDATE) values (2, 'SC-2', '2026-03-01')",
                 "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (2, 'RAW1', 20)",
                 "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (2, 'RAW2', 5)",
                 "insert into CONVERSIONSTANDARDCOST (ID, CONVERSIONSTDCOSTNO, EFFECTIVEDATE) values (1, 'CS-1', '2026-02-01')",
                 "insert into CONVERSIONSTANDARDCOSTDET (ID, COSTID, RATEPERHOUR) values (1, 1, 120)",
                 // Level 3: 2 of SUB2 from 3 RAW1, 1 box of 4 RAW2 and half an hour.
                 "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (3, "
                 "'BOM-3', 'SUB2', 2, 1, 1, 0)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (3, 1, 'RAW1', 3, 1)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (3, 2, 'RAW2', 1, 4)",
                 "insert into PRODBOMEXPENSE (BOMID, SEQ, PRODEXPENSEID, CONVHOUR) values (3, 1, 1, 0.5)",
                 // A suspended default bill of SUB2 is no sub-bill.
                 "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (9, "
                 "'BOM-9', 'SUB2', 1, 1, 1, 1)",
                 // Level 2: 1 of SUB1 from 2 SUB2, 2 RAW2 and an hour.
                 "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (2, "
                 "'BOM-2', 'SUB1', 1, 0, 1, 0)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (2, 1, 'SUB2', 2, 1)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (2, 2, 'RAW2', 2, 0)",
                 "insert into PRODBOMEXPENSE (BOMID, SEQ, PRODEXPENSEID, CONVHOUR) values (2, 1, 1, 1)",
                 // Level 1: FIN from 3 SUB1 and 1 RAW1.
                 "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (1, "
                 "'BOM-1', 'FIN', 1, 1, 1, 0)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (1, 1, 'SUB1', 3, 1)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (1, 2, 'RAW1', 1, 1)",
             })
            Exec(QString::fromLatin1(s));
        Commit();
        Nv = std::make_unique<TNvDatabase>();
        Nv->Firebird()->AdoptDatabase(Db.get());
        NvTr = std::make_unique<TNvTransaction>();
        NvTr->SetDatabase(Nv.get());
        NvTr->StartTransaction();
    }
    void TearDown() override
    {
        if (NvTr->InTransaction())
            NvTr->Rollback();
        NvTr.reset();
        Nv->Firebird()->DetachDatabase();
        Nv.reset();
        LedgerTest::TearDown();
    }
    Currency RollUp(int bom, TDateTime date, const char* quantity = "1")
    {
        TBOMUtilities utilities(Nv.get(), NvTr.get());
        return utilities.GetBOMStandardCost(bom, date, C(quantity));
    }
    // The cost of one unit of a bill by plain SQL: its lines at the costs in force at the date
    // (a sub-bill's material at the unit cost given for it), over what it builds.
    Currency PlainSQL(int bom, const char* date, const char* subItem = "", const char* subCost = "0")
    {
        const QString inForce = QStringLiteral(
            "(select first 1 s.ID from %1 s where s.EFFECTIVEDATE = coalesce((select max(EFFECTIVEDATE) from %1 where "
            "EFFECTIVEDATE <= '%2'), (select min(EFFECTIVEDATE) from %1)) order by s.ID desc)");
        const QString itemDoc = inForce.arg(QStringLiteral("ITEMSTANDARDCOST"), QLatin1String(date));
        const QString convDoc = inForce.arg(QStringLiteral("CONVERSIONSTANDARDCOST"), QLatin1String(date));
        // Each product brought back to four decimals by a cast: NUMERIC(18,4) keeps them whole here.
        const QString sql = QStringLiteral(
            "select cast(((select coalesce(sum(cast(iif(m.MATERIALQTY = 0, 1, m.MATERIALQTY) * iif(coalesce(m.UNITRATIO, "
            "0) = 0, 1, m.UNITRATIO) as numeric(18,4)) * cast(iif(m.MATERIALNO = '%3', %4, coalesce((select "
            "d.STANDARDCOST * coalesce((select r.EXCHANGERATE from ITEMSTDCOSTCURRENCYRATE r where r.ITEMSTDCOSTID = d.ID "
            "and r.CURRENCYID = d.CURRENCYID), 1) from ITEMSTANDARDCOSTDET d where d.ID = %1 and d.ITEMNO = m.MATERIALNO), "
            "(select i.DEFSTANDARDCOST from ITEM i where i.ITEMNO = m.MATERIALNO))) as numeric(18,4))), 0) from PRODBOMMAT "
            "m where m.BOMID = b.BOMID) + (select coalesce(sum(e.CONVHOUR * coalesce((select d.RATEPERHOUR from "
            "CONVERSIONSTANDARDCOSTDET d where d.ID = %2 and d.COSTID = e.PRODEXPENSEID), (select x.DEFSTANDARDCOST from "
            "PRODEXPENSE x where x.EXPENSEID = e.PRODEXPENSEID))), 0) from PRODBOMEXPENSE e where e.BOMID = b.BOMID)) / "
            "cast(iif(b.QTYBUILD = 0, 1, b.QTYBUILD) * iif(coalesce(b.UNITRATIO, 0) = 0, 1, b.UNITRATIO) as numeric(18,4)) "
            "as numeric(18,4)) from PRODBOM b where b.BOMID = %5")
                                .arg(itemDoc, convDoc, QLatin1String(subItem), QLatin1String(subCost))
                                .arg(bom);
        return Amount(sql);
    }

    std::unique_ptr<TNvDatabase> Nv;
    std::unique_ptr<TNvTransaction> NvTr;
};

} // namespace

TEST_F(BOMRollUpTest, ThreeLevelsAtTwoDatesEqualTheHandAndSQLFigures)
{
    const struct {
        TDateTime Date;
        const char* SqlDate;
        const char* Level3;
        const char* Level2;
        const char* Level1;
    } cases[] = {
        // RAW1 12 x 2 = 24, RAW2 3.5 (default), CC 120: (72 + 14 + 60) / 2 = 73; 146 + 7 + 120 = 273; 819 + 24 = 843.
        {EncodeDate(2026, 2, 15), "2026-02-15", "73", "273", "843"},
        // Before every adjustment the earliest is in force; the conversions' earliest too.
        {EncodeDate(2025, 12, 1), "2025-12-01", "73", "273", "843"},
        // RAW1 20, RAW2 5: (60 + 20 + 60) / 2 = 70; 140 + 10 + 120 = 270; 810 + 20 = 830.
        {EncodeDate(2026, 3, 15), "2026-03-15", "70", "270", "830"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SqlDate);
        EXPECT_EQ(RollUp(3, c.Date), C(c.Level3));
        EXPECT_EQ(RollUp(2, c.Date), C(c.Level2));
        EXPECT_EQ(RollUp(1, c.Date), C(c.Level1));
        const Currency level3 = PlainSQL(3, c.SqlDate);
        const Currency level2 = PlainSQL(2, c.SqlDate, "SUB2", qPrintable(CurrToPlainText(level3)));
        const Currency level1 = PlainSQL(1, c.SqlDate, "SUB1", qPrintable(CurrToPlainText(level2)));
        EXPECT_EQ(level3, C(c.Level3));
        EXPECT_EQ(level2, C(c.Level2));
        EXPECT_EQ(level1, C(c.Level1));
    }
    // A quantity is the unit cost times it, rounded once: 843 x 0.3333 = 280.9719.
    EXPECT_EQ(RollUp(1, EncodeDate(2026, 2, 15), "0.3333"), C("280.9719"));
    // The single lookups are not converted: RAW1 in its dollars.
    TBOMUtilities utilities(Nv.get(), NvTr.get());
    EXPECT_EQ(utilities.GetItemStandardCost(QStringLiteral("RAW1"), EncodeDate(2026, 2, 15)), C("12"));
    EXPECT_EQ(utilities.GetItemStandardCost(QStringLiteral("RAW2"), EncodeDate(2026, 2, 15)), C("3.5"));
    EXPECT_EQ(utilities.GetConversionRatePerHour(1, EncodeDate(2026, 1, 1)), C("120"));
}

TEST_F(BOMRollUpTest, ABillThatContainsItselfIsRefusedNamingIt)
{
    Exec(QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (3, 3, 'FIN', 1, 1)"));
    Commit();
    EXPECT_EQ(MessageOf([&] { RollUp(1, EncodeDate(2026, 2, 15)); }),
              Format(BOMUtilitiesText::MSG_BOM_CONTAINS_ITSELF.Text(), {QStringLiteral("BOM-1")}));
    EXPECT_EQ(MessageOf([&] { RollUp(3, EncodeDate(2026, 2, 15)); }),
              Format(BOMUtilitiesText::MSG_BOM_CONTAINS_ITSELF.Text(), {QStringLiteral("BOM-3")}));
    EXPECT_EQ(MessageOf([&] { RollUp(77, EncodeDate(2026, 2, 15)); }), QStringLiteral("Bill of materials 77 does not exist"));
}

// A bill's cost per build is carried whole: a sub-bill adds its cost per build times the share of
// its build the parent line needs, rounded once there, and the quantity asked of the root is
// priced on the root's build in the same one step. A bill of 3 units costing 1 a build gives 1
// for 3 of them, not 3 x 0.3333.
TEST_F(BOMRollUpTest, ABuildCostIsSharedOutWithOneRounding)
{
    for (const char* s : {
             "insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('ONE', 0, 0, 1)",
             "insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('THIRD', 0, 2, 999)",
             "insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('TOP', 0, 3, 999)",
             // 3 of THIRD from one ONE at 1.
             "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (21, "
             "'BOM-21', 'THIRD', 3, 1, 1, 0)",
             "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (21, 1, 'ONE', 1, 1)",
             // 1 of TOP from 3 THIRD and 2 ONE.
             "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (22, "
             "'BOM-22', 'TOP', 1, 1, 1, 0)",
             "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (22, 1, 'THIRD', 3, 1)",
             "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (22, 2, 'ONE', 2, 1)",
         })
        Exec(QString::fromLatin1(s));
    Commit();
    const TDateTime date = EncodeDate(2026, 2, 15);
    // 1 x 3 / 3 = 1, plus 2.
    EXPECT_EQ(RollUp(22, date), C("3"));
    // 1 x 3 / 3 = 1; one unit alone is 0.3333.
    EXPECT_EQ(RollUp(21, date, "3"), C("1"));
    EXPECT_EQ(RollUp(21, date), C("0.3333"));
    // 1 x 2 / 3 = 0.66666.. to 0.6667.
    EXPECT_EQ(RollUp(21, date, "2"), C("0.6667"));
}

// What the roll-up falls back on, and how a bill's build and unit share its cost out, each worked
// by hand: a build of 10 in a unit of 12 costing 1,200 is 10 a first unit; a sub-bill on two lines
// counts twice; an item the adjustment in force lacks takes its default even when an older
// adjustment lists it; a conversion cost the adjustment lacks takes its default too.
TEST_F(BOMRollUpTest, FallbacksAndSharesAsWorkedByHand)
{
    for (const char* s : {
             "insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('OLD', 0, 0, 7)",
             "insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('DOZ', 0, 3, 999)",
             "insert into ITEM (ITEMNO, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('TWICE', 0, 3, 999)",
             "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, DEFSTANDARDCOST) values (2, 'CC2', 40)",
             // OLD is listed by January's adjustment only, at 100.
             "insert into ITEMSTANDARDCOSTDET (ID, ITEMNO, STANDARDCOST) values (1, 'OLD', 100)",
             // 10 dozen of DOZ from 60 RAW1 (at 20 from March): 1,200 a build.
             "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (31, "
             "'BOM-31', 'DOZ', 10, 12, 0, 0)",
             "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (31, 1, 'RAW1', 60, 1)",
             // TWICE from SUB2 on two lines (1 and 3 of them), 2 OLD and 3 hours of CC2.
             "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (32, "
             "'BOM-32', 'TWICE', 1, 1, 1, 0)",
             "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (32, 1, 'SUB2', 1, 1)",
             "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (32, 2, 'SUB2', 3, 1)",
             "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (32, 3, 'OLD', 2, 1)",
             "insert into PRODBOMEXPENSE (BOMID, SEQ, PRODEXPENSEID, CONVHOUR) values (32, 1, 2, 3)",
         })
        Exec(QString::fromLatin1(s));
    Commit();
    const TDateTime march = EncodeDate(2026, 3, 15);
    const struct {
        int Bom;
        const char* Quantity;
        const char* Cost;
    } cases[] = {
        // 60 x 20 = 1,200 a build of 10 x 12 first units.
        {31, "1", "10"},
        {31, "12", "120"},
        // SUB2 at 70 a unit in March (see above): 70 + 210; OLD at its default 7 (not January's 100): 14;
        // 3 hours of CC2 at its default 40: 120.
        {32, "1", "414"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bom);
        EXPECT_EQ(RollUp(c.Bom, march, c.Quantity), C(c.Cost));
    }
    TBOMUtilities utilities(Nv.get(), NvTr.get());
    EXPECT_EQ(utilities.GetItemStandardCost(QStringLiteral("OLD"), march), C("7"));
    EXPECT_EQ(utilities.GetItemStandardCost(QStringLiteral("OLD"), EncodeDate(2026, 1, 15)), C("100"));
    EXPECT_EQ(utilities.GetConversionRatePerHour(2, march), C("40"));

    // With no adjustment at all every material takes its default: SUB2's bill then costs
    // (3 x 10 + 4 x 3.5 + 0.5 x 120) / 2 = 52.
    Exec(QStringLiteral("delete from ITEMSTDCOSTCURRENCYRATE"));
    Exec(QStringLiteral("delete from ITEMSTANDARDCOSTDET"));
    Exec(QStringLiteral("delete from ITEMSTANDARDCOST"));
    Commit();
    EXPECT_EQ(RollUp(3, march), C("52"));
}
