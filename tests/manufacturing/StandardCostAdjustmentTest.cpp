// Item and conversion standard-cost adjustments through their modules and their windows: two
// adjustments of each kind with different effective dates and the cost in force at a date that
// the bills' roll-up reads, beside a plain SQL computation; an item added to a later adjustment
// proposing the cost in force at its effective date; the six recalculation kinds worked by hand;
// the filter, the defaults and the actual cost with its variance; the refusals, a commit the
// database refuses storing nothing and keeping the document; two clerks on one adjustment and two
// new adjustments saved at once; the branch and transaction history of an item adjustment and of
// its deletion; and both windows typed into as a clerk would.

#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/PageWindows.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/BOMUtilities.h"
#include "core/NvDataAccess.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "manufacturing/StandardCostDM.h"
#include "manufacturing/StandardCostForms.h"
#include "rtl/SysUtils.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/DBCtrls.h"

#include <QtTest/QTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace {
QString MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    }
    return QString();
}
} // namespace

namespace {

Currency Amt(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

class StandardCostAdjustmentTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        for (const char* s : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('RAW1', "
                 "'Kayu jati', 0, 0, 10)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('RAW2', "
                 "'Lem kayu', 0, 1, 3.5)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('JASA', "
                 "'Jasa ukir', 1, 1, 40)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, DEFSTANDARDCOST) values ('FIN', "
                 "'Kursi', 0, 3, 999)",
                 "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST) values (1, 'CC-1', 'Tenaga "
                 "perakitan', 100)",
                 "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST) values (2, 'CC-2', 'Mesin "
                 "bubut', 150)",
                 // FIN from 3 RAW1, 2 RAW2 and 1.5 hours of CC-1.
                 "insert into PRODBOM (BOMID, BOMNO, ITEMNO, QTYBUILD, UNITRATIO, BOMISDEFAULT, SUSPENDED) values (1, "
                 "'BOM-1', 'FIN', 1, 1, 1, 0)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (1, 1, 'RAW1', 3, 1)",
                 "insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNITRATIO) values (1, 2, 'RAW2', 2, 1)",
                 "insert into PRODBOMEXPENSE (BOMID, SEQ, PRODEXPENSEID, CONVHOUR) values (1, 1, 1, 1.5)",
             })
            ExecCommit(QString::fromLatin1(s));
        AddUser(1, QStringLiteral("CLERK"), 2);
        ExecCommit(QStringLiteral("update USERS set STDCOSTC = 1, STDCOSTE = 1, STDCOSTD = 1, CONVSTDCOSTC = 1, CONVSTDCOSTE = 1, "
                                  "CONVSTDCOSTD = 1 where USERID = 1"));
    }
    template <class TModule> std::unique_ptr<TModule> Open(int id, TIBDatabase* db = nullptr, bool list = false)
    {
        auto dm = std::make_unique<TModule>(nullptr, list, 1, id, nullptr, db ? db : Db.get());
        dm->SetupDataSets();
        return dm;
    }
    // An adjustment effective from the date with a new standard cost per line; its key.
    template <class TModule> int Adjust(TDateTime effective, const QList<QPair<QString, Currency>>& lines)
    {
        auto dm = Open<TModule>(-1);
        dm->SetEffectiveDate(effective);
        QStringList numbers;
        for (const auto& l : lines)
            numbers << l.first;
        dm->SetNumbers(numbers);
        EXPECT_EQ(dm->Lines.size(), size_t(lines.size()));
        for (int i = 0; i < lines.size(); ++i)
            dm->SetStandardCost(i, lines[i].second);
        EXPECT_TRUE(dm->SaveData(true));
        return dm->DocumentID();
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // A figure of the printed forms' standard-cost functions (the bills' roll-up among them).
    Currency Utility(const std::function<Currency(TBOMUtilities&)>& figure)
    {
        TNvDatabase nv;
        nv.Firebird()->AdoptDatabase(Db.get());
        Currency cost;
        {
            TNvTransaction tr;
            tr.SetDatabase(&nv);
            tr.StartTransaction();
            TBOMUtilities utilities(&nv, &tr);
            cost = figure(utilities);
            tr.Rollback();
        }
        nv.Firebird()->DetachDatabase();
        return cost;
    }
    Currency RollUp(int bom, TDateTime date)
    {
        return Utility([&](TBOMUtilities& u) { return u.GetBOMStandardCost(bom, date, Amt("1")); });
    }
    // The bill's cost by plain SQL: each line at its cost in the adjustment in force at the date
    // (the latest effective on or before it, else the earliest; the highest key among one date),
    // else at its default.
    QString PlainSQL(int bom, const char* date)
    {
        const QString inForce = QStringLiteral(
            "(select first 1 s.ID from %1 s where s.EFFECTIVEDATE = coalesce((select max(EFFECTIVEDATE) from %1 where "
            "EFFECTIVEDATE <= '%2'), (select min(EFFECTIVEDATE) from %1)) order by s.ID desc)");
        return Rows(QStringLiteral(
                        "select (select sum(m.MATERIALQTY * coalesce((select d.STANDARDCOST from ITEMSTANDARDCOSTDET d where "
                        "d.ID = %1 and d.ITEMNO = m.MATERIALNO), (select i.DEFSTANDARDCOST from ITEM i where i.ITEMNO = "
                        "m.MATERIALNO))) from PRODBOMMAT m where m.BOMID = b.BOMID) + (select sum(e.CONVHOUR * coalesce((select "
                        "d.RATEPERHOUR from CONVERSIONSTANDARDCOSTDET d where d.ID = %2 and d.COSTID = e.PRODEXPENSEID), "
                        "(select x.DEFSTANDARDCOST from PRODEXPENSE x where x.EXPENSEID = e.PRODEXPENSEID))) from "
                        "PRODBOMEXPENSE e where e.BOMID = b.BOMID) from PRODBOM b where b.BOMID = %3")
                        .arg(inForce.arg(QStringLiteral("ITEMSTANDARDCOST"), QLatin1String(date)),
                             inForce.arg(QStringLiteral("CONVERSIONSTANDARDCOST"), QLatin1String(date)))
                        .arg(bom))
            .value(0);
    }
};

} // namespace

TEST_F(StandardCostAdjustmentTest, TwoAdjustmentsOfEachKindSetTheCostInForceThatTheRollUpReads)
{
    // January: RAW1 12, RAW2 at its default 3.5 (loaded from the default).
    auto january = Open<TdmItemStandardCost>(-1);
    january->SetEffectiveDate(EncodeDate(2026, 1, 1));
    january->SetNumbers({QStringLiteral("RAW1"), QStringLiteral("RAW2")});
    ASSERT_EQ(january->Lines.size(), 2u);
    // Nothing before it: the last standard cost is the default and the new one starts at 0.
    EXPECT_EQ(january->Lines[0].LastCost, Amt("10"));
    EXPECT_EQ(january->Lines[0].StandardCost, Currency());
    EXPECT_TRUE(january->Lines[0].IsInsert);
    january->LoadDefaultCosts();
    january->SetStandardCost(0, Amt("12"));
    EXPECT_TRUE(january->StoredNumber().startsWith(QStringLiteral("$#")));
    ASSERT_TRUE(january->SaveData(true));
    EXPECT_EQ(january->StoredNumber(), QStringLiteral("1000"));
    EXPECT_EQ(january->NumberText, QStringLiteral("1000"));
    // March: RAW1 proposes the 12 in force at its effective date and shows it as the last cost.
    auto march = Open<TdmItemStandardCost>(-1);
    march->SetEffectiveDate(EncodeDate(2026, 3, 1));
    march->SetNumbers({QStringLiteral("RAW1")});
    ASSERT_EQ(march->Lines.size(), 1u);
    EXPECT_EQ(march->Lines[0].StandardCost, Amt("12"));
    EXPECT_EQ(march->Lines[0].LastCost, Amt("12"));
    EXPECT_FALSE(march->Lines[0].IsInsert);
    march->SetStandardCost(0, Amt("20.125"));
    ASSERT_TRUE(march->SaveData(true));
    EXPECT_EQ(march->StoredNumber(), QStringLiteral("1001"));
    // Conversions: February 120 per hour for CC-1 (its last cost its default 100), May 130.5.
    auto february = Open<TdmConversionStandardCost>(-1);
    february->SetEffectiveDate(EncodeDate(2026, 2, 1));
    february->SetNumbers({QStringLiteral("CC-1")});
    ASSERT_EQ(february->Lines.size(), 1u);
    EXPECT_EQ(february->Lines[0].LastCost, Amt("100"));
    EXPECT_EQ(february->Lines[0].StandardCost, Currency());
    february->SetStandardCost(0, Amt("120"));
    ASSERT_TRUE(february->SaveData(true));
    auto may = Open<TdmConversionStandardCost>(-1);
    may->SetEffectiveDate(EncodeDate(2026, 5, 1));
    may->SetNumbers({QStringLiteral("CC-1"), QStringLiteral("CC-2")});
    // A cost of an earlier adjustment starts from its rate there, shown as last and as new.
    EXPECT_EQ(may->Lines[0].LastCost, Amt("120"));
    EXPECT_EQ(may->Lines[0].StandardCost, Amt("120"));
    EXPECT_EQ(may->Lines[1].LastCost, Amt("150"));
    may->SetStandardCost(0, Amt("130.5"));
    may->SetStandardCost(1, Amt("160"));
    ASSERT_TRUE(may->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select h.CONVERSIONSTDCOSTNO, p.EXPENSENO, d.RATEPERHOUR from CONVERSIONSTANDARDCOST h join "
                                  "CONVERSIONSTANDARDCOSTDET d on d.ID = h.ID join PRODEXPENSE p on p.EXPENSEID = d.COSTID "
                                  "order by h.ID, p.EXPENSENO")),
              (QStringList{QStringLiteral("1000|CC-1|120"), QStringLiteral("1001|CC-1|130.5"), QStringLiteral("1001|CC-2|160")}));
    const struct {
        TDateTime Date;
        const char* SqlDate;
        const char* Cost;
    } cases[] = {
        // Before every adjustment the earliest of each is in force: 3 x 12 + 2 x 3.5 + 1.5 x 120 = 223.
        {EncodeDate(2025, 12, 1), "2025-12-01", "223"},
        {EncodeDate(2026, 2, 15), "2026-02-15", "223"},
        // March: RAW2 has no line in the adjustment in force, so its default: 60.375 + 7 + 180 = 247.375.
        {EncodeDate(2026, 3, 1), "2026-03-01", "247.375"},
        // May: 60.375 + 7 + 1.5 x 130.5 = 263.125.
        {EncodeDate(2026, 5, 2), "2026-05-02", "263.125"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.SqlDate);
        EXPECT_EQ(RollUp(1, c.Date), Amt(c.Cost));
        EXPECT_EQ(Amt(qPrintable(PlainSQL(1, c.SqlDate))), Amt(c.Cost));
    }
    EXPECT_EQ(Rows(QStringLiteral("select STANDARDCOST from GET_LASTSTDCOSTEE('RAW1', '2026-03-01')")),
              QStringList{QStringLiteral("20.125")});
    EXPECT_EQ(Utility([](TBOMUtilities& u) { return u.GetItemStandardCost(QStringLiteral("RAW1"), EncodeDate(2026, 3, 1)); }),
              Amt("20.125"));
    EXPECT_EQ(Utility([](TBOMUtilities& u) { return u.GetItemStandardCost(QStringLiteral("RAW2"), EncodeDate(2026, 3, 1)); }),
              Amt("3.5"));
    EXPECT_EQ(Utility([](TBOMUtilities& u) { return u.GetConversionRatePerHour(1, EncodeDate(2026, 5, 2)); }), Amt("130.5"));
    EXPECT_EQ(Utility([](TBOMUtilities& u) { return u.GetConversionRatePerHour(2, EncodeDate(2026, 4, 30)); }), Amt("150"));
}

TEST_F(StandardCostAdjustmentTest, TheSixRecalculationKindsFromEachBase)
{
    auto dm = Open<TdmItemStandardCost>(-1);
    dm->SetNumbers({QStringLiteral("RAW1")});
    ASSERT_EQ(dm->Lines.size(), 1u);
    const struct {
        int Kind;
        int Base;
        const char* Step;
        const char* Amount;
        const char* Expected;
        const char* Cost = "150";
    } cases[] = {
        // From the new standard cost 150: 10 % is 165; rounded up to 50s 200, down 150.
        {1, 10, "1", "10", "165"},
        {2, 10, "50", "10", "200"},
        {3, 10, "50", "10", "150"},
        // Fixed: 150 + 10.5 = 160.5; up to whole units and 50s 200; down 150.
        {4, 10, "1", "10.5", "160.5"},
        {5, 10, "50", "10.5", "200"},
        {6, 10, "50", "10.5", "150"},
        // A percentage keeps four decimals: 150 x 1.0333 = 154.995; rounded up to whole units 155.
        {1, 10, "1", "3.33", "154.995"},
        {2, 10, "1", "3.33", "155"},
        // The whole figure is rounded once: 1.2345 x 1.1 = 1.35795 to 1.3580 (halves to even), 1.2355 x 1.1
        // = 1.35905 to 1.3590, 0.0003 x 1.5 = 0.00045 to 0.0004.
        {1, 10, "1", "10", "1.358", "1.2345"},
        {1, 10, "1", "10", "1.359", "1.2355"},
        {1, 10, "1", "50", "0.0004", "0.0003"},
        // Step limits: 0 and 1 round to whole units only; a value on a multiple stays.
        {2, 10, "0", "10", "166", "150.1"},
        {3, 10, "1", "10", "165", "150.1"},
        {5, 10, "50", "0", "200", "200"},
        {6, 10, "50", "0", "150", "199.9999"},
        // From the last standard cost (the default 10): 10 x 1.25 = 12.5.
        {1, 4, "1", "25", "12.5"},
        // No kind: 0; an unknown base counts 0: 0 + 7 = 7.
        {0, 10, "1", "10", "0"},
        {4, 99, "1", "7", "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Kind << " " << c.Base << " " << c.Amount);
        dm->SetStandardCost(0, Amt(c.Cost));
        dm->RecalcStandardCosts(c.Kind, c.Base, Amt(c.Step), Amt(c.Amount));
        EXPECT_EQ(dm->Lines[0].StandardCost, Amt(c.Expected));
    }
    EXPECT_EQ(MessageOf([&] { dm->RecalcStandardCosts(2, 10, Amt("-1"), Amt("1")); }),
              QStringLiteral("Value must be greater than or same as 0"));
}

TEST_F(StandardCostAdjustmentTest, FilterDefaultsActualCostAndVariance)
{
    // RAW1 was bought at 1,250.5 and RAW2 at 900; the service has no actual cost.
    ExecCommit(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, TXTYPE, QUANTITY, COST, INVOICEID) values "
                              "(1, 'RAW1', '2026-01-05', 'P', 10, 1250.5, 1)"));
    ExecCommit(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, TXTYPE, QUANTITY, COST, INVOICEID) values "
                              "(2, 'RAW2', '2026-01-05', 'P', 10, 900, 2)"));
    auto dm = Open<TdmItemStandardCost>(-1);
    dm->SetNumbers({QStringLiteral("RAW1"), QStringLiteral("RAW2"), QStringLiteral("JASA")});
    ASSERT_EQ(dm->Lines.size(), 3u);
    EXPECT_EQ(dm->Lines[0].ActualCost, Amt("1250.5"));
    EXPECT_EQ(dm->Lines[1].ActualCost, Amt("900"));
    EXPECT_EQ(dm->Lines[0].VarianceCost(), Amt("1250.5"));
    EXPECT_EQ(dm->Lines[2].ActualCost, Currency());
    dm->SetStandardCost(2, Amt("45"));
    EXPECT_EQ(dm->Lines[2].VarianceCost(), Amt("-45"));
    // "Show Items which has" "Actual Cost" ">" 1000: RAW1 alone; the defaults load into it only.
    dm->SetFilterType(2);
    dm->FilterWithField = 3;
    dm->FilterSign = 5;
    dm->FilterAmount = Amt("1000");
    dm->ApplyFilter();
    EXPECT_EQ(dm->ShownRows(), std::vector<int>{0});
    dm->LoadDefaultCosts();
    EXPECT_EQ(dm->Lines[0].StandardCost, Amt("10"));
    EXPECT_EQ(dm->Lines[1].StandardCost, Currency());
    dm->RecalcStandardCosts(4, 10, Amt("1"), Amt("5"));
    EXPECT_EQ(dm->Lines[0].StandardCost, Amt("15"));
    EXPECT_EQ(dm->Lines[2].StandardCost, Amt("45"));
    // A value filter with the last standard cost equal to the default 3.5 keeps RAW2.
    dm->FilterWithField = 4;
    dm->FilterSign = 3;
    dm->FilterAmount = Amt("3.5");
    dm->ApplyFilter();
    EXPECT_EQ(dm->ShownRows(), std::vector<int>{1});
    dm->SetFilterType(1);
    EXPECT_EQ(dm->ShownRows(), (std::vector<int>{0, 1, 2}));
}

TEST_F(StandardCostAdjustmentTest, RefusalsAndARefusedCommitKeepTheDocument)
{
    auto dm = Open<TdmItemStandardCost>(-1);
    EXPECT_EQ(MessageOf([&] { dm->SaveAndNew(true); }), QStringLiteral("Standard Cost has not been entered"));
    EXPECT_EQ(MessageOf([&] { dm->AddLine(QStringLiteral("0")); }), QStringLiteral("Item \"0\" can not be used"));
    EXPECT_EQ(MessageOf([&] { dm->AddLine(QStringLiteral("-1")); }), QStringLiteral("Item \"-1\" can not be used"));
    EXPECT_EQ(MessageOf([&] { dm->AddLine(QStringLiteral("NONE")); }), QStringLiteral("NONE not found"));
    dm->SetDescription(QStringLiteral("Biaya 2026"));
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), QStringLiteral("Detail has not been entered"));
    dm->AddLine(QStringLiteral("RAW1"));
    EXPECT_EQ(MessageOf([&] { dm->SetStandardCost(0, Amt("922337203685477.5")); }), QStringLiteral("15 digit Limit exceeded"));
    dm->SetNumberText(QString());
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), QStringLiteral("Standard No has not been entered"));
    EXPECT_ANY_THROW(dm->SetNumberText(QStringLiteral("A'1")));
    dm->SetNumberText(QStringLiteral("SC-1"));
    dm->SetStandardCost(0, Amt("11.5"));
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("commit refused")); };
    EXPECT_EQ(MessageOf([&] { dm->SaveData(true); }), QStringLiteral("commit refused"));
    EXPECT_TRUE(dm->IsNew());
    EXPECT_TRUE(dm->Modified());
    EXPECT_EQ(dm->Lines.size(), 1u);
    for (const char* table : {"ITEMSTANDARDCOST", "ITEMSTANDARDCOSTDET", "TRANSHISTORY"})
        EXPECT_TRUE(Rows(QStringLiteral("select * from %1").arg(QLatin1String(table))).isEmpty()) << table;
    dm->OnBeforeCommit = nullptr;
    ASSERT_TRUE(dm->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select h.STDCOSTADJNO, h.DESCRIPTION, d.ITEMNO, d.STANDARDCOST from ITEMSTANDARDCOST h join "
                                  "ITEMSTANDARDCOSTDET d on d.ID = h.ID")),
              QStringList{QStringLiteral("SC-1|Biaya 2026|RAW1|11.5")});
    // A conversion adjustment without lines has its own refusal.
    auto conv = Open<TdmConversionStandardCost>(-1);
    EXPECT_EQ(MessageOf([&] { conv->SaveAndNext(true); }), QStringLiteral("Standard Cost or New Price has not been entered"));
    conv->SetDescription(QStringLiteral("kosong"));
    EXPECT_EQ(MessageOf([&] { conv->SaveData(true); }), QStringLiteral("Detail must have at least one column"));
}

TEST_F(StandardCostAdjustmentTest, TwoClerksOnOneAdjustmentAndTwoNewOnesSavedAtOnce)
{
    const int id = Adjust<TdmConversionStandardCost>(EncodeDate(2026, 1, 1), {{QStringLiteral("CC-1"), Amt("120")}});
    auto first = Open<TdmConversionStandardCost>(id);
    first->SetStandardCost(0, Amt("121"));
    auto other = OpenCompany(Company.Path());
    {
        auto second = Open<TdmConversionStandardCost>(id, other.get());
        EXPECT_EQ(MessageOf([&] { second->SetDescription(QStringLiteral("lain")); }),
                  QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
        EXPECT_ANY_THROW(second->DeleteAdjustment(false));
    }
    ASSERT_TRUE(first->SaveData(true));
    // Two clerks' new item adjustments both propose 1000: the second saved takes the next free number.
    auto a = Open<TdmItemStandardCost>(-1);
    auto b = Open<TdmItemStandardCost>(-1, other.get());
    EXPECT_EQ(a->NumberText, QStringLiteral("1000"));
    EXPECT_EQ(b->NumberText, QStringLiteral("1000"));
    a->AddLine(QStringLiteral("RAW1"));
    b->AddLine(QStringLiteral("RAW2"));
    ASSERT_TRUE(a->SaveData(true));
    ASSERT_TRUE(b->SaveData(true));
    EXPECT_EQ(b->StoredNumber(), QStringLiteral("1001"));
    EXPECT_EQ(Rows(QStringLiteral("select STDCOSTADJNO from ITEMSTANDARDCOST order by ID")),
              (QStringList{QStringLiteral("1000"), QStringLiteral("1001")}));
    // The stored one deleted by its clerk: lines, exchange rates and header go together.
    ExecCommit(QStringLiteral("insert into CONVSTDCOSTCURRENCYRATE (CONVSTDCOSTID, CURRENCYID, EXCHANGERATE) values (%1, 2, 15000)")
                   .arg(id));
    auto list = Open<TdmConversionStandardCost>(0, nullptr, true);
    list->Filter.SetUseEffectiveDate(false);
    list->OpenRecord(0);
    ASSERT_EQ(list->ListIds.size(), 1u);
    list->SetListRecord(list->ListIds[0]);
    list->DeleteAdjustment(true);
    EXPECT_TRUE(list->ListIds.empty());
    for (const char* table : {"CONVERSIONSTANDARDCOST", "CONVERSIONSTANDARDCOSTDET", "CONVSTDCOSTCURRENCYRATE"})
        EXPECT_TRUE(Rows(QStringLiteral("select * from %1").arg(QLatin1String(table))).isEmpty()) << table;
}

TEST_F(StandardCostAdjustmentTest, NextAndPreviousWalkTheAdjustmentsByKey)
{
    const int first = Adjust<TdmConversionStandardCost>(EncodeDate(2026, 1, 1), {{QStringLiteral("CC-1"), Amt("120")}});
    const int second = Adjust<TdmConversionStandardCost>(EncodeDate(2026, 2, 1), {{QStringLiteral("CC-2"), Amt("160")}});
    auto dm = Open<TdmConversionStandardCost>(first);
    dm->SaveAndNext(true);
    EXPECT_EQ(dm->DocumentID(), second);
    EXPECT_EQ(dm->Lines[0].Number, QStringLiteral("CC-2"));
    // After the newest a new one, for a clerk who may make adjustments.
    dm->SaveAndNext(true);
    EXPECT_TRUE(dm->IsNew());
    // A new one nothing was entered into goes back without a save.
    dm->SaveAndPrevious(true);
    EXPECT_EQ(dm->DocumentID(), second);
    dm->SetStandardCost(0, Amt("161"));
    dm->SaveAndPrevious(true);
    EXPECT_EQ(dm->DocumentID(), first);
    EXPECT_EQ(Rows(QStringLiteral("select RATEPERHOUR from CONVERSIONSTANDARDCOSTDET where ID = %1").arg(second)),
              QStringList{QStringLiteral("161")});
    // On the first, Previous saves and stays.
    dm->SaveAndPrevious(true);
    EXPECT_EQ(dm->DocumentID(), first);
    // A clerk who may change adjustments but not make them stays on the newest.
    AddUser(2, QStringLiteral("LIHAT"), 2);
    ExecCommit(QStringLiteral("update USERS set CONVSTDCOSTE = 1 where USERID = 2"));
    TdmConversionStandardCost other(nullptr, false, 2, second, nullptr, Db.get());
    other.SetupDataSets();
    other.SaveAndNext(true);
    EXPECT_EQ(other.DocumentID(), second);
    EXPECT_FALSE(other.IsNew());
    EXPECT_EQ(MessageOf([&] { other.SaveAndNew(true); }), QStringLiteral("You do not have the right to create "));
}

TEST_F(StandardCostAdjustmentTest, AnItemAdjustmentKeepsItsBranchAndHistory)
{
    ExecCommit(QStringLiteral("insert into ITEMSTDCOSTCURRENCYRATE (ITEMSTDCOSTID, CURRENCYID, EXCHANGERATE) values (999, 2, 15000)"));
    auto dm = Open<TdmItemStandardCost>(-1);
    const int id = dm->DocumentID();
    dm->AddLine(QStringLiteral("RAW1"));
    ASSERT_TRUE(dm->SaveData(true));
    EXPECT_EQ(Rows(QStringLiteral("select h.STDCOSTADJNO, t.KINDCODE, t.STATUS, t.USERID from ITEMSTANDARDCOST h join "
                                  "TRANSHISTORY t on t.TRANSACTIONID = h.TRANSACTIONID where h.ID = %1")
                       .arg(id)),
              QStringList{QStringLiteral("1000|160|1|1")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMSTANDARDCOST where ID = %1 and BRANCHCODEID is not null").arg(id)),
              QStringList{QStringLiteral("1")});
    ExecCommit(QStringLiteral("insert into ITEMSTDCOSTCURRENCYRATE (ITEMSTDCOSTID, CURRENCYID, EXCHANGERATE) values (%1, 3, 1)").arg(id));
    dm->DeleteAdjustment(false);
    EXPECT_TRUE(dm->IsNew());
    EXPECT_TRUE(Rows(QStringLiteral("select ID from ITEMSTANDARDCOST")).isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select ITEMSTDCOSTID from ITEMSTDCOSTCURRENCYRATE")), QStringList{QStringLiteral("999")});
    EXPECT_EQ(Rows(QStringLiteral("select KINDCODE, STATUS, DOCUMENTNO from TRANSHISTORY order by TRANSHISTORYID")),
              (QStringList{QStringLiteral("160|1|"), QStringLiteral("160|2|1000")}));
    // The audit trail: the adjustment made (its new values), then deleted (its old values).
    EXPECT_EQ(Rows(QStringLiteral("select STATUS, INVOICENO, TRANSDESCRIPTION from AUDIT where TRANSTYPE = 'SCA' order by AUDITID")),
              (QStringList{QStringLiteral("1|1000|Standard Items Cost Adjustment No.1000"),
                           QStringLiteral("0|1000|Standard Items Cost Adjustment No.1000")}));
}

TEST_F(StandardCostAdjustmentTest, AnOpenAdjustmentFollowsAnotherClerksSaveButNotItsOwn)
{
    const int id = Adjust<TdmItemStandardCost>(EncodeDate(2026, 1, 1), {{QStringLiteral("RAW1"), Amt("12")}});
    auto open = Open<TdmItemStandardCost>(id);
    open->SetStandardCost(0, Amt("13"));
    ASSERT_TRUE(open->SaveData(true));
    QTest::qWait(300);
    EXPECT_FALSE(open->ChangedByAnotherUser()) << "its own save";
    ExecOnFile(Company.Path(), QStringLiteral("update ITEMSTANDARDCOST set DESCRIPTION = 'diubah' where ID = %1").arg(id));
    ASSERT_TRUE(WaitFor([&] { return open->ChangedByAnotherUser(); }));
    open->SetStandardCost(0, Amt("14"));
    EXPECT_EQ(open->Description, QStringLiteral("diubah"));
    EXPECT_EQ(open->Lines[0].StandardCost, Amt("14"));
}

// A change the clerk makes after another clerk's save took a line away works on the lines the
// adjustment then holds: a cost typed or a line deleted on the row the clerk saw reaches that
// row's item, wherever it now stands, and a recalculation or the defaults change the lines read
// again, each once.
TEST_F(StandardCostAdjustmentTest, AChangeAfterAnotherClerksSaveReachesTheItemTheClerkSaw)
{
    enum Change { TypeCost, DeleteLine, Recalculate, LoadDefaults };
    const struct {
        Change What;
        QStringList Expected; // item|standard cost, by number
    } cases[] = {
        {TypeCost, {QStringLiteral("JASA|20"), QStringLiteral("RAW1|30"), QStringLiteral("RAW2|45")}},
        {DeleteLine, {QStringLiteral("JASA|20"), QStringLiteral("RAW2|40")}},
        {Recalculate, {QStringLiteral("JASA|21"), QStringLiteral("RAW1|31"), QStringLiteral("RAW2|41")}},
        {LoadDefaults, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.What));
        const int id = Adjust<TdmItemStandardCost>(EncodeDate(2026, 1, 1), {{QStringLiteral("FIN"), Amt("10")},
                                                                             {QStringLiteral("JASA"), Amt("20")},
                                                                             {QStringLiteral("RAW1"), Amt("30")},
                                                                             {QStringLiteral("RAW2"), Amt("40")}});
        auto open = Open<TdmItemStandardCost>(id);
        ASSERT_EQ(open->GetNumbers(), (QStringList{QStringLiteral("FIN"), QStringLiteral("JASA"), QStringLiteral("RAW1"), QStringLiteral("RAW2")}));
        // Another clerk takes FIN out and saves.
        ExecOnFile(Company.Path(), QStringLiteral("delete from ITEMSTANDARDCOSTDET where ID = %1 and ITEMNO = 'FIN'").arg(id));
        ExecOnFile(Company.Path(), QStringLiteral("update ITEMSTANDARDCOST set DESCRIPTION = 'tanpa FIN' where ID = %1").arg(id));
        ASSERT_TRUE(WaitFor([&] { return open->ChangedByAnotherUser(); }));
        switch (c.What) {
        case TypeCost: open->SetStandardCost(3, Amt("45")); break;  // RAW2 as the clerk saw it
        case DeleteLine: open->DeleteLine(2); break;              // RAW1
        case Recalculate: open->RecalcStandardCosts(4, 10, Amt("1"), Amt("1")); break;
        case LoadDefaults: open->LoadDefaultCosts(); break;
        }
        EXPECT_EQ(open->Description, QStringLiteral("tanpa FIN"));
        ASSERT_TRUE(open->SaveData(true));
        QStringList expected = c.Expected;
        if (c.What == LoadDefaults)
            expected = Rows(QStringLiteral("select ITEMNO, DEFSTANDARDCOST from ITEM where ITEMNO in ('JASA', 'RAW1', 'RAW2') order by ITEMNO"));
        EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, STANDARDCOST from ITEMSTANDARDCOSTDET where ID = %1 order by ITEMNO").arg(id)),
                  expected);
    }
}

// The module in list mode: the adjustments of the filter's ranges in number order, and the list's
// caption, marked "[Filtered]" while either range is on; each kind by its own date columns.
TEST_F(StandardCostAdjustmentTest, TheListHoldsTheAdjustmentsOfTheFilterAndSaysSoInItsCaption)
{
    for (const bool items : {true, false}) {
        SCOPED_TRACE(items);
        const QString table = items ? QStringLiteral("ITEMSTANDARDCOST") : QStringLiteral("CONVERSIONSTANDARDCOST");
        const QString line = items ? QStringLiteral("RAW1") : QStringLiteral("CC-1");
        for (const TDateTime effective : {EncodeDate(2026, 1, 10), EncodeDate(2026, 2, 10), EncodeDate(2026, 3, 10)})
            items ? Adjust<TdmItemStandardCost>(effective, {{line, Amt("5")}}) : Adjust<TdmConversionStandardCost>(effective, {{line, Amt("5")}});
        std::unique_ptr<TStdCostAdjustmentDM> list;
        if (items)
            list = Open<TdmItemStandardCost>(0, nullptr, true);
        else
            list = Open<TdmConversionStandardCost>(0, nullptr, true);
        QString caption;
        list->OnSetCaptionForm = [&](const QString& c) { caption = c; };
        const QString title = items ? QStringLiteral("Standard Items Cost Adjustments") : QStringLiteral("Standard Conversions Cost Adjustment");
        const struct {
            bool ByDate, ByEffective;
            TDateTime From, To;
            const char* Where;
        } cases[] = {
            {false, false, {}, {}, "1 = 1"},
            {false, true, EncodeDate(2026, 2, 1), EncodeDate(2026, 3, 31), "EFFECTIVEDATE between '2026-02-01' and '2026-03-31'"},
            {true, false, Date(), Date(), "1 = 1"},
            {true, true, IncDay(Date(), 1), IncDay(Date(), 1), "1 = 0"},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.Where);
            list->Filter.SetUseDate(c.ByDate);
            list->Filter.SetUseEffectiveDate(c.ByEffective);
            list->Filter.SetStartDate(c.From);
            list->Filter.SetEndDate(c.To);
            list->Filter.SetStartEffDate(c.From);
            list->Filter.SetEndEffDate(c.To);
            list->OpenRecord(0);
            QStringList ids;
            for (const int id : list->ListIds)
                ids << QString::number(id);
            const QString number = items ? QStringLiteral("STDCOSTADJNO") : QStringLiteral("CONVERSIONSTDCOSTNO");
            EXPECT_EQ(ids, Rows(QStringLiteral("select ID from %1 where %2 order by %3").arg(table, QLatin1String(c.Where), number)));
            EXPECT_EQ(caption, c.ByDate || c.ByEffective ? title + QStringLiteral(" [Filtered]") : title);
        }
    }
}

// ------------------------------------------------------------------ the windows

namespace {

class StandardCostWindowTest : public StandardCostAdjustmentTest {
protected:
    void SetUp() override
    {
        StandardCostAdjustmentTest::SetUp();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        Form.reset();
        Messages.RestoreLanguage();
        StandardCostAdjustmentTest::TearDown();
    }
    template <class TForm> void Show(int id)
    {
        Form = std::make_unique<TForm>(nullptr, Db.get(), 1, id);
        Form->ChooseLines = [this](QStringList& numbers) {
            numbers = Chosen;
            return true;
        };
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    QString Cell(int row, int column) const { return Form->DBGrid1->item(row, column)->text(); }
    void Shots(const char* name) { testsupport::ShotsOnScreens(Form.get(), name, "1920x1080"); }
    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    QStringList Chosen;
    std::unique_ptr<TfrmStandardCostAdjustment> Form;
};

} // namespace

TEST_F(StandardCostWindowTest, AClerkTypesAnItemAdjustmentThroughTheGridAndSavesWithCtrlS)
{
    Adjust<TdmItemStandardCost>(EncodeDate(2026, 1, 1), {{QStringLiteral("RAW1"), Amt("12")}});
    Show<TfrmItemsStandardCost>(-1);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Penyesuaian Biaya Standar Barang Baru"));
    EXPECT_EQ(Form->editStandardNo->text(), QStringLiteral("1001"));
    EXPECT_EQ(QApplication::focusWidget(), Form->edtEffectiveDate);
    EXPECT_EQ(Form->Pages->tabText(0), QStringLiteral("Bahan"));
    // Esc on the number puts back the proposed number.
    Form->editStandardNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Text(QStringLiteral("99")).Key(Qt::Key_Escape).Type());
    EXPECT_EQ(Form->editStandardNo->text(), QStringLiteral("1001"));
    Chosen = {QStringLiteral("RAW1"), QStringLiteral("RAW2"), QStringLiteral("JASA")};
    ClerkKeyboard keys;
    keys.Then([this] { Form->btnSelectItem->click(); })
        .Then([this] {
            Form->DBGrid1->setFocus();
            Form->DBGrid1->setCurrentCell(0, TfrmStandardCostAdjustment::ColNo);
        })
        // Typing on the number is swallowed; Tab walks to the new standard cost.
        .Text(QStringLiteral("x"))
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_Tab)
        .Key(Qt::Key_Tab)
        .Text(QStringLiteral("12.75"))
        .Key(Qt::Key_Return)
        .Key(Qt::Key_Down)
        .Text(QStringLiteral("4"))
        .Key(Qt::Key_Return)
        .Key(Qt::Key_Down)
        .Text(QStringLiteral("45"))
        .Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(keys.Type());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Cell(0, TfrmStandardCostAdjustment::ColNo), QStringLiteral("RAW1"));
    EXPECT_EQ(Cell(0, TfrmStandardCostAdjustment::ColLastCost), QStringLiteral("12"));
    // The service has no actual cost: its variance is minus its new cost, in brackets.
    EXPECT_EQ(Cell(2, TfrmStandardCostAdjustment::ColVariance), QStringLiteral("(45)"));
    EXPECT_EQ(Form->DBGrid1->item(2, TfrmStandardCostAdjustment::ColVariance)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(Rows(QStringLiteral("select h.STDCOSTADJNO, d.ITEMNO, d.STANDARDCOST from ITEMSTANDARDCOST h join "
                                  "ITEMSTANDARDCOSTDET d on d.ID = h.ID where h.STDCOSTADJNO = '1001' order by d.ITEMNO")),
              (QStringList{QStringLiteral("1001|JASA|45"), QStringLiteral("1001|RAW1|12.75"), QStringLiteral("1001|RAW2|4")}));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Biaya Standar Barang 1001"));
    Shots("frmItemsStandardCost");
    // Without the report programs installed (no report classes registered), Print says which report it cannot open.
    Dialogs.Answer(mrOk);
    Form->PriviewButton->click();
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Laporan TNvxReportItemStandardCost belum tersedia"));
}

TEST_F(StandardCostWindowTest, TheItemWindowFiltersAndLoadsDefaultsOnTheFilteredLines)
{
    Show<TfrmItemsStandardCost>(-1);
    Chosen = {QStringLiteral("RAW1"), QStringLiteral("RAW2")};
    Form->btnSelectItem->click();
    EXPECT_FALSE(Form->btnFilter->isVisible());
    Form->lcFilterType->setCurrentIndex(1);
    EXPECT_TRUE(Form->btnFilter->isVisible());
    Form->lcFilterField->setCurrentIndex(Form->lcFilterField->findData(4));
    Form->lcSign->setCurrentIndex(Form->lcSign->findData(4));
    Form->edtFilterValue->setText(QStringLiteral("5"));
    Form->btnFilter->click();
    ASSERT_EQ(Form->DBGrid1->rowCount(), 1);
    EXPECT_EQ(Cell(0, TfrmStandardCostAdjustment::ColNo), QStringLiteral("RAW2"));
    Form->btnLoadDefault->click();
    EXPECT_EQ(Cell(0, TfrmStandardCostAdjustment::ColStandardCost), QStringLiteral("3.5"));
    Form->lcFilterType->setCurrentIndex(0);
    ASSERT_EQ(Form->DBGrid1->rowCount(), 2);
    EXPECT_EQ(Cell(0, TfrmStandardCostAdjustment::ColStandardCost), QStringLiteral("0"));
    // A refused commit is told; the window keeps the adjustment, and the next save stores it.
    Form->Module().OnBeforeCommit = [] { throw Exception(QStringLiteral("commit refused")); };
    Dialogs.Answer(mrOk);
    EXPECT_FALSE(Form->Save());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->DBGrid1->rowCount(), 2);
    EXPECT_TRUE(Rows(QStringLiteral("select ID from ITEMSTANDARDCOST")).isEmpty());
    Form->Module().OnBeforeCommit = nullptr;
    EXPECT_TRUE(Form->Save());
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO, STANDARDCOST from ITEMSTANDARDCOSTDET order by ITEMNO")),
              (QStringList{QStringLiteral("RAW1|0"), QStringLiteral("RAW2|3.5")}));
}

TEST_F(StandardCostWindowTest, AClerkRecalculatesConversionRatesAndFindsACostByItsDescription)
{
    Adjust<TdmConversionStandardCost>(EncodeDate(2026, 1, 1), {{QStringLiteral("CC-1"), Amt("120")}});
    Show<TfrmConversionsStandardCost>(-1);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Biaya Standar Baru"));
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmStandardCostAdjustment::ColActualCost));
    EXPECT_EQ(Form->edtSearchDesc->text(), QStringLiteral("< Cari Keterangan Biaya >"));
    Chosen = {QStringLiteral("CC-1"), QStringLiteral("CC-2")};
    Form->btnSelectItem->click();
    ASSERT_EQ(Form->DBGrid1->rowCount(), 2);
    // 10 % on the last standard cost: 120 -> 132, the default 150 -> 165.
    Form->edtAmount->setText(QStringLiteral("10"));
    Form->lcKind->setCurrentIndex(Form->lcKind->findData(1));
    Form->lcFrom->setCurrentIndex(Form->lcFrom->findData(4));
    Form->BtnSetCost->click();
    EXPECT_EQ(Cell(0, TfrmStandardCostAdjustment::ColStandardCost), QStringLiteral("132"));
    EXPECT_EQ(Cell(1, TfrmStandardCostAdjustment::ColStandardCost), QStringLiteral("165"));
    // "m" finds "Mesin bubut"; "x" after it finds nothing and is refused.
    Form->edtSearchDesc->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("mx")).Type());
    EXPECT_EQ(Form->edtSearchDesc->text(), QStringLiteral("m"));
    EXPECT_EQ(Form->DBGrid1->currentRow(), 1);
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("170.25")).Key(Qt::Key_S, Qt::ControlModifier).Type());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Form->edtSearchDesc->text(), QStringLiteral("< Cari Keterangan Biaya >"));
    EXPECT_EQ(Rows(QStringLiteral("select h.CONVERSIONSTDCOSTNO, d.COSTID, d.RATEPERHOUR from CONVERSIONSTANDARDCOST h join "
                                  "CONVERSIONSTANDARDCOSTDET d on d.ID = h.ID where h.CONVERSIONSTDCOSTNO = '1001' order by 2")),
              (QStringList{QStringLiteral("1001|1|132"), QStringLiteral("1001|2|170.25")}));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Penyesuaian Biaya Konversi Standar 1001"));
    // The panel is cleared after the save.
    EXPECT_TRUE(Form->edtAmount->text().isEmpty());
    Shots("frmConversionsStandardCost");
    Dialogs.Answer(mrOk);
    Form->PriviewButton->click();
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Laporan TNvxReportStandardConvCost belum tersedia"));
}

// The number of a stored adjustment as a clerk types it: the first character takes the adjustment
// into edit (refused at once, the text kept, for a clerk without the edit right), and a changed
// number left with Tab sends the cursor on to the lines.
TEST_F(StandardCostWindowTest, TypingTheNumberOfAStoredAdjustmentTakesItIntoEditAndMovesOnToTheLines)
{
    const int id = Adjust<TdmConversionStandardCost>(EncodeDate(2026, 1, 1), {{QStringLiteral("CC-1"), Amt("120")}});
    const QString stored = Rows(QStringLiteral("select CONVERSIONSTDCOSTNO from CONVERSIONSTANDARDCOST")).value(0);
    Show<TfrmConversionsStandardCost>(id);
    Form->editStandardNo->setFocus();
    Form->editStandardNo->end(false);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Type());
    EXPECT_TRUE(Form->Module().Modified());
    EXPECT_EQ(Form->editStandardNo->text(), stored + QStringLiteral("A"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type());
    EXPECT_TRUE(testsupport::WaitFor([&] { return QApplication::focusWidget() == Form->DBGrid1; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none"));
    EXPECT_EQ(Form->Module().NumberText, stored + QStringLiteral("A"));
    Form.reset();

    ExecCommit(QStringLiteral("update USERS set CONVSTDCOSTE = 0 where USERID = 1"));
    Show<TfrmConversionsStandardCost>(id);
    Form->editStandardNo->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Type());
    EXPECT_EQ(Dialogs.Messages(), QStringList{MSG_CANNOT_EDIT.Text()});
    EXPECT_EQ(Form->editStandardNo->text(), stored);
    EXPECT_FALSE(Form->Module().Modified());
}

// Other users' changes as an open adjustment hears them: a renumbered item marks the lines of an
// item adjustment, told as an item change before it is read again; a conversion cost changed
// elsewhere leaves a conversion adjustment as it is.
TEST_F(StandardCostAdjustmentTest, ARenumberedItemIsToldAsSuchAndAChangedConversionCostChangesNothing)
{
    const int items = Adjust<TdmItemStandardCost>(EncodeDate(2026, 1, 1), {{QStringLiteral("RAW1"), Amt("12")}});
    auto item = Open<TdmItemStandardCost>(items);
    QStringList told;
    item->SetShowChangedMessage(true);
    item->OnChangedByAnotherUser = [&] { told << QStringLiteral("adjustment"); };
    item->OnLinesChangedByAnotherUser = [&] { told << QStringLiteral("item"); };
    ExecOnFile(Company.Path(), QStringLiteral("execute block as begin post_event 'ITEMNOCHANGE'; end"));
    ASSERT_TRUE(WaitFor([&] { return item->LinesChangedByAnotherUser(); }));
    EXPECT_FALSE(item->ChangedByAnotherUser());
    item->SetStandardCost(0, Amt("14"));
    EXPECT_EQ(told, QStringList{QStringLiteral("item")});
    EXPECT_FALSE(item->LinesChangedByAnotherUser());

    const int rates = Adjust<TdmConversionStandardCost>(EncodeDate(2026, 1, 1), {{QStringLiteral("CC-1"), Amt("120")}});
    auto conversion = Open<TdmConversionStandardCost>(rates);
    ExecOnFile(Company.Path(), QStringLiteral("update PRODEXPENSE set EXPENSENAME = 'Mesin baru' where EXPENSENO = 'CC-1'"));
    QTest::qWait(500);
    EXPECT_FALSE(conversion->ChangedByAnotherUser());
    EXPECT_FALSE(conversion->LinesChangedByAnotherUser());
}

// Print on a new item adjustment nothing was entered into saves it all the same, so the clerk
// hears what it lacks: its lines; nothing is stored.
TEST_F(StandardCostWindowTest, PrintingAnUntouchedItemAdjustmentNamesTheMissingLines)
{
    Show<TfrmItemsStandardCost>(-1);
    Dialogs.Answer(mrOk);
    Form->PriviewButton->click();
    EXPECT_EQ(Dialogs.Messages(), QStringList{Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()})});
    EXPECT_TRUE(Rows(QStringLiteral("select ID from ITEMSTANDARDCOST")).isEmpty());
    EXPECT_TRUE(Form->isVisible());
}

// A clerk types a cost into a stored adjustment that another clerk saved meanwhile without one of
// its lines: the window tells so, shows the adjustment as it now stands (the other clerk's
// description, the line gone) and the cost lands on the line it was typed for; Ctrl+S keeps the
// other clerk's description. Both kinds of adjustment.
TEST_F(StandardCostWindowTest, ACostTypedAfterAnotherClerksSaveShowsTheAdjustmentReadAgain)
{
    for (const bool items : {true, false}) {
        SCOPED_TRACE(items);
        const QString table = items ? QStringLiteral("ITEMSTANDARDCOST") : QStringLiteral("CONVERSIONSTANDARDCOST");
        int id = 0;
        QString gone, stored;
        if (items) {
            id = Adjust<TdmItemStandardCost>(EncodeDate(2026, 1, 1), {{QStringLiteral("FIN"), Amt("10")},
                                                                       {QStringLiteral("JASA"), Amt("20")},
                                                                       {QStringLiteral("RAW1"), Amt("30")},
                                                                       {QStringLiteral("RAW2"), Amt("40")}});
            Show<TfrmItemsStandardCost>(id);
            gone = QStringLiteral("delete from ITEMSTANDARDCOSTDET where ID = %1 and ITEMNO = 'FIN'").arg(id);
            stored = QStringLiteral("select h.DESCRIPTION, d.ITEMNO, d.STANDARDCOST from ITEMSTANDARDCOST h join ITEMSTANDARDCOSTDET d on "
                                    "d.ID = h.ID where h.ID = %1 order by d.ITEMNO").arg(id);
        } else {
            id = Adjust<TdmConversionStandardCost>(EncodeDate(2026, 1, 1), {{QStringLiteral("CC-1"), Amt("100")}, {QStringLiteral("CC-2"), Amt("150")}});
            Show<TfrmConversionsStandardCost>(id);
            gone = QStringLiteral("delete from CONVERSIONSTANDARDCOSTDET where ID = %1 and COSTID = 1").arg(id);
            stored = QStringLiteral("select h.DESCRIPTION, p.EXPENSENO, d.RATEPERHOUR from CONVERSIONSTANDARDCOST h join CONVERSIONSTANDARDCOSTDET d "
                                    "on d.ID = h.ID join PRODEXPENSE p on p.EXPENSEID = d.COSTID where h.ID = %1 order by p.EXPENSENO").arg(id);
        }
        const int rows = Form->DBGrid1->rowCount();
        ExecOnFile(Company.Path(), gone);
        ExecOnFile(Company.Path(), QStringLiteral("update %1 set DESCRIPTION = 'tanpa satu' where ID = %2").arg(table).arg(id));
        ASSERT_TRUE(WaitFor([&] { return Form->Module().ChangedByAnotherUser(); }));
        Dialogs.Answer(mrOk);
        const int before = Dialogs.Messages().size();
        ClerkKeyboard keys;
        keys.Then([&] {
                Form->DBGrid1->setFocus();
                Form->DBGrid1->setCurrentCell(rows - 1, TfrmStandardCostAdjustment::ColStandardCost);
            })
            .Text(QStringLiteral("45"))
            .Key(Qt::Key_Return)
            .Then([] { QTest::qWait(50); })
            .Key(Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(keys.Type());
        ASSERT_EQ(Dialogs.Messages().size(), before + 1) << Dialogs.Messages().join(u'|').toStdString();
        EXPECT_EQ(Form->edtDescription->toPlainText(), QStringLiteral("tanpa satu"));
        ASSERT_EQ(Form->DBGrid1->rowCount(), rows - 1);
        EXPECT_EQ(Cell(rows - 2, TfrmStandardCostAdjustment::ColStandardCost), QStringLiteral("45"));
        const QStringList expected = items ? QStringList{QStringLiteral("tanpa satu|JASA|20"), QStringLiteral("tanpa satu|RAW1|30"),
                                                         QStringLiteral("tanpa satu|RAW2|45")}
                                           : QStringList{QStringLiteral("tanpa satu|CC-2|45")};
        EXPECT_EQ(Rows(stored), expected);
        if (items)
            Shots("frmItemsStandardCostReadAgain");
        Form.reset();
    }
}
