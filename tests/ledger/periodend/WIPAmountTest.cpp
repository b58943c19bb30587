// The work in progress at a month's end: releases up to the plan, allocated expenses by the
// portion produced, the month's results taken out, closed and finished details settled, on the
// WIP account's balance of the month before.
#include "PeriodEndFixture.h"

#include "ledger/PeriodEndText.h"
#include "posting/ProductionPEUnit.h"
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "report/PreparedPages.h"

using namespace petest;

class WIPAmountTest : public PeriodEndTest {
protected:
    void SetUp() override
    {
        PeriodEndTest::SetUp();
        const char* rows[] = {
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1301', 'Work in progress', 9, 20, 21)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('6100', 'Factory overhead', 19, 22, 23)",
            "insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_INVENTORY', '1301')",
            "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, GLACCOUNT) values (1, 'E1', '6100')",
            // Detail 1 runs on, detail 2 is closed in February, detail 3 finished in February.
            "insert into WODET (ID, WOID, STATUS) values (1, 1, 0)",
            "insert into WODET (ID, WOID, STATUS, MAXDATE) values (2, 1, 2, '2024-02-20')",
            "insert into WODET (ID, WOID, STATUS, MAXDATE) values (3, 1, 1, '2024-02-25')",
            "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNITRATIO, COST) values (1, 0, 'A', 10, 1, 5)",
            "insert into WODETMAT (WODETID, SEQ, ITEMNO, QUANTITY, UNITRATIO, COST) values (2, 0, 'C', 4, 1, 5)",
            "insert into WODETEXPENSE (WODETID, SEQ, PRODEXPENSEID, QUANTITY, STANDARDCOST) values (1, 0, 1, 3, 10)",
            "insert into WODETEXPENSE (WODETID, SEQ, PRODEXPENSEID, QUANTITY, STANDARDCOST) values (3, 0, 1, 1, 20)",
            // January: 4 of A to detail 1, 2 of C to detail 2; February: 8 more of A (2 beyond the
            // plan) and 3 of B, which has no plan.
            "insert into MATRLS (ID, RELEASENO, RELEASEDATE, WOID) values (1, 'MR-1', '2024-01-20', 1)",
            "insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WODETID) values (1, 0, 'A', 4, 1, 1)",
            "insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WODETID) values (1, 1, 'C', 2, 1, 2)",
            "insert into MATRLS (ID, RELEASENO, RELEASEDATE, WOID) values (2, 'MR-2', '2024-02-10', 1)",
            "insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WODETID) values (2, 0, 'A', 8, 1, 1)",
            "insert into MATRLSDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WODETID) values (2, 1, 'B', 3, 1, 1)",
            // Results: January's half of detail 2; February's 40% of detail 1 (and a line of
            // portion 0, ignored) and all of detail 3.
            "insert into PRODRESULT (ID, RESULTNO, RESULTDATE, WOID) values (2, 'PR-2', '2024-01-15', 1)",
            "insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, COST, PORTION, WODETID) values (2, 0, 'Z', 1, 1, 50, 50, 2)",
            "insert into PRODRESULT (ID, RESULTNO, RESULTDATE, WOID) values (1, 'PR-1', '2024-02-15', 1)",
            "insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, COST, PORTION, WODETID) values (1, 0, 'X', 2, 1, 7, 40, 1)",
            "insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, COST, PORTION, WODETID) values (1, 1, 'X', 5, 1, 100, 0, 1)",
            "insert into PRODRESULTDET (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, COST, PORTION, WODETID) values (1, 2, 'Y', 1, 1, 20, 100, 3)",
            // February's period end spread the overhead account over detail 1.
            "insert into PERIOD_END (PEID, PERIOD, TAHUN) values (1, 2, 2024)",
            "insert into PEPRODUCTION (ID, PEID, GLACCOUNT) values (1, 1, '6100')",
            "insert into PEEXPENSEPROD (ID, SEQ, WODETID, AMOUNT) values (1, 0, 1, 0)",
        };
        for (const char* sql : rows)
            Exec(QString::fromLatin1(sql));
        Opening("1301", "1000", "1000", "2024-01-10");
        Opening("1301", "500", "500", "2024-02-10");
    }
};

TEST_F(WIPAmountTest, TheMonthsPartsOnTheBalanceOfTheMonthBefore)
{
    // M 6 x 5 = 30 (counted up to the plan, B counts nothing), E 40% of 30 = 12, C 50 - 10
    // (half of C's plan released) = 40, D 100% of 20 = 20, R 14 + 20 = 34; opening 1,000.
    EXPECT_EQ(GetWIPAmount(Db.get(), 2, 2024), Currency(1068));
    // January: releases of 4 x 5 + 2 x 5 = 30 less detail 2's half (50); December's balance 0.
    EXPECT_EQ(GetWIPAmount(Db.get(), 1, 2024), Currency(-20));
    // March: nothing happens; the balance at February's end.
    EXPECT_EQ(GetWIPAmount(Db.get(), 3, 2024), Currency(1500));
}

TEST_F(WIPAmountTest, AMonthWithoutPeriodEndCountsNoAllocatedExpense)
{
    Exec(QStringLiteral("delete from PEEXPENSEPROD"));
    Exec(QStringLiteral("delete from PEPRODUCTION"));
    Exec(QStringLiteral("delete from PERIOD_END"));
    EXPECT_EQ(GetWIPAmount(Db.get(), 2, 2024), Currency(1056));
}

TEST_F(WIPAmountTest, AWrongMonthOrYearIsRefused)
{
    TProductionPEModul modul;
    EXPECT_EQ(ErrorOf([&] { modul.Master().SetMonth(13); }), PeriodEndText::INVALID_MONTH.Text());
    EXPECT_EQ(ErrorOf([&] { modul.Master().SetYear(1950); }), PeriodEndText::INVALID_YEAR.Text());
    EXPECT_EQ(ErrorOf([&] { modul.Master().SetYear(1951); }), QString());
}

// A report asks for the amount in its script: the function is declared on the report and
// answered from the company database; a handler the report had keeps its own names.
TEST_F(WIPAmountTest, AReportScriptAsksForTheAmountOfAMonth)
{
    TfrxReport r;
    int ownCalls = 0;
    r.OnUserFunction = [&](const QString& name, QVariantList&) -> QVariant {
        if (name == QLatin1String("OWNTOTAL"))
            ++ownCalls;
        return QVariant::fromValue(Currency(7));
    };
    r.AddFunction(QStringLiteral("Function OwnTotal: Currency"));
    AddWIPAmountScriptFunction(r, Db.get());
    EXPECT_TRUE(r.FunctionDeclarations().contains(QString::fromLatin1(WIPAmountScriptDeclaration)));
    TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
    auto* band = new TfrxReportTitle(page);
    band->SetName(QStringLiteral("Title"));
    band->SetHeight(20);
    const struct {
        const char* Name;
        const char* Text;
    } memos[] = {{"Feb", "[GetWIPAmount(2, 2024)]"}, {"Jan", "[GetWIPAmount(1, 2024)]"}, {"Own", "[OwnTotal]"}};
    double left = 0;
    for (const auto& m : memos) {
        auto* memo = new TfrxMemoView(band);
        memo->SetName(QString::fromLatin1(m.Name));
        memo->SetLeft(left);
        memo->SetWidth(60);
        memo->SetHeight(18);
        memo->SetText(QString::fromLatin1(m.Text));
        left += 70;
    }
    r.PrepareReport();
    QStringList texts;
    for (const auto& it : r.PreparedPages().Page(0).Items)
        if (it.Kind == TfrxItemKind::Text)
            texts << it.Text.trimmed();
    EXPECT_EQ(texts, (QStringList{"1068", "-20", "7"}));
    EXPECT_EQ(ownCalls, 1);
    // A month outside the year is refused with the period's message; a null argument is refused.
    QVariant result;
    QVariantList bad{13, 2024};
    EXPECT_EQ(ErrorOf([&] { CallWIPAmountScriptFunction(Db.get(), QStringLiteral("GETWIPAMOUNT"), bad, result); }),
              PeriodEndText::INVALID_MONTH.Text());
    QVariantList nulls{QVariant::fromValue(nullptr), 2024};
    EXPECT_FALSE(ErrorOf([&] { CallWIPAmountScriptFunction(Db.get(), QStringLiteral("GETWIPAMOUNT"), nulls, result); })
                     .isEmpty());
    EXPECT_FALSE(CallWIPAmountScriptFunction(Db.get(), QStringLiteral("GETFSBALTOTAL"), bad, result));
}
