// The direct statements of cash flows on the company of two years, compared with plain sums over
// GLHIST written here: every account line is what the account moved, negated (what it brought
// into cash or took out of it); the statement opens on the cash and bank accounts before the
// first month, and the net flow brings it to their balance at the last day, month by month in
// the monthly statement. The monthly columns follow the range: built again when it changes,
// kept with the user's widths and hidden columns when it does not.
#include "FinancialAnalysisFixture.h"

#include "core/UtilityPeriod.h"
#include "reports/financial/CashFlowReports.h"

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

class CashFlowReportsTest : public FinancialAnalysisTest {
protected:
    Currency CashTo(TDateTime to) { return TypesTo(QStringLiteral("7"), to); }
    Currency Movement(const QString& account, TDateTime from, TDateTime to)
    {
        return Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and TRANSDATE between '%2' and '%3'")
                       .arg(account, Iso(from), Iso(to)));
    }
};

} // namespace

TEST_F(CashFlowReportsTest, TheDirectStatementEndsAtTheChangeOfTheCashAndBankAccounts)
{
    // The company has no direct layout yet: the first run writes it.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FSTMT where ISDEFAULT = 3 and FORMATINDEX = 6")), QStringList{QStringLiteral("0")});
    auto r = Report<TNvxReportCashFlow_Direct>(D(2026, 1, 1), D(2026, 12, 31));
    const QStringList rows = Printed(*r);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FSTMT where ISDEFAULT = 3 and FORMATINDEX = 6")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(LastSql.contains(QLatin1String("GET_CASHFLOWDIRECT (FS_MAIN.GLACCOUNT, 1, 2026, 12, 2026, FS_MAIN.STMTLINID)")))
        << LastSql.toStdString();
    const Currency opening = CashTo(D(2025, 12, 31)), closing = CashTo(D(2026, 12, 31));
    EXPECT_EQ(Amounts(rows, QStringLiteral("Kas & setara kas pada Awal Periode")), QStringList{Money(opening)}) << rows.join(u'\n').toStdString();
    EXPECT_EQ(Amounts(rows, QStringLiteral("Kas Bersih diperoleh / (digunakan) pada periode ini")), QStringList{Money(closing - opening)});
    EXPECT_EQ(Amounts(rows, QStringLiteral("Kas & setara kas pada Akhir Periode")), QStringList{Money(closing)});
    // Every account other than cash and bank shows what it moved, negated.
    int shown = 0;
    for (const QString& row : Rows(QStringLiteral("select GLACCOUNT || '|' || ACCOUNTNAME from GLACCNT where ACCOUNTNAME is not null and "
                                                  "ACCOUNTTYPE <> 7 and GLACCOUNT not in (select PARENTACCOUNT from GLACCNT where "
                                                  "PARENTACCOUNT is not null) order by GLACCOUNT"))) {
        const QStringList p = row.split(u'|');
        const QStringList printed = Amounts(rows, p[1]);
        if (printed.isEmpty())
            continue;
        ++shown;
        EXPECT_EQ(printed, QStringList{Money(-Movement(p[0], D(2026, 1, 1), D(2026, 12, 31)))}) << p[1].toStdString();
    }
    EXPECT_GE(shown, 15);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(CashFlowReportsTest, TheMonthlyStatementOpensEachMonthOnTheCashThePreviousOneClosedOn)
{
    // From the middle of November 2025 to the 10th of February: four whole months.
    auto r = Report<TNvxReportCashFlow_Direct_Monthly>(D(2025, 11, 15), D(2026, 2, 10));
    const QStringList rows = Printed(*r);
    const QString titles = QStringLiteral("%1 2025;%2 2025;%3 2026;%4 2026")
                               .arg(GetShortMonthName(11), GetShortMonthName(12), GetShortMonthName(1), GetShortMonthName(2));
    EXPECT_TRUE(rows.join(u'\n').contains(titles)) << titles.toStdString() << "\n" << rows.join(u'\n').toStdString();
    const QStringList opening = Amounts(rows, QStringLiteral("Kas & setara kas pada Awal Periode"));
    const QStringList net = Amounts(rows, QStringLiteral("Kas Bersih diperoleh / (digunakan) pada periode ini"));
    const QStringList closing = Amounts(rows, QStringLiteral("Kas & setara kas pada Akhir Periode"));
    const TDateTime ends[] = {D(2025, 10, 31), D(2025, 11, 30), D(2025, 12, 31), D(2026, 1, 31), D(2026, 2, 28)};
    ASSERT_EQ(closing.size(), 4) << rows.join(u'\n').toStdString();
    for (int k = 0; k < 4; ++k) {
        const Currency begin = CashTo(ends[k]), end = CashTo(ends[k + 1]);
        EXPECT_EQ(opening.value(k), Money(begin)) << k;
        EXPECT_EQ(net.value(k), Money(end - begin)) << k;
        EXPECT_EQ(closing.value(k), Money(end)) << k;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(CashFlowReportsTest, TheMonthlyColumnsKeepTheUsersLayoutUntilTheRangeChanges)
{
    auto r = Report<TNvxReportCashFlow_Direct_Monthly>(D(2026, 1, 1), D(2026, 3, 31));
    const auto balances = [&]() {
        QStringList aliases;
        const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
        for (int i = 0; i < used.Count(); ++i)
            if (used.Items(i).Text("ALIASNAME").contains(QLatin1String(".BALANCE")))
                aliases << used.Items(i).Text("ALIASNAME") + QLatin1Char('|') + used.Items(i).Text("TITLE") + QLatin1Char('|') +
                               QString::number(used.Items(i).Integer("WIDTH")) + QLatin1Char('|') +
                               (used.Items(i).Flag("VISIBLEONVIEW") ? QStringLiteral("shown") : QStringLiteral("hidden"));
        return aliases;
    };
    // The run as the preview keeps it.
    const auto run = [&]() {
        const QStringList rows = Printed(*r);
        r->LoadDefinition(LastGenerator->DefinitionDoc.ToXml());
        r->BindDefinition();
        return rows;
    };
    run();
    const QString jan = GetShortMonthName(1) + QStringLiteral(" 2026"), feb = GetShortMonthName(2) + QStringLiteral(" 2026"),
                  mar = GetShortMonthName(3) + QStringLiteral(" 2026"), apr = GetShortMonthName(4) + QStringLiteral(" 2026");
    ASSERT_EQ(balances().size(), 3) << balances().join(u'\n').toStdString();
    // The clerk widens February and hides March; the same months again keep both.
    const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    used.FindColumn(QStringLiteral("GET_CASHFLOWDIRECT_2.BALANCE")).SetInteger("WIDTH", 175);
    used.FindColumn(QStringLiteral("GET_CASHFLOWDIRECT_3.BALANCE")).SetFlag("VISIBLEONVIEW", false);
    const QStringList kept = balances();
    const QStringList again = run();
    EXPECT_EQ(balances(), kept);
    EXPECT_FALSE(again.join(u'\n').contains(mar)) << again.join(u'\n').toStdString();
    // A month more: the columns follow the range, the width stays with its position.
    r->Definition().SetDate("PARAMDATE2", D(2026, 4, 30));
    const QStringList longer = run();
    const QStringList rebuilt = balances();
    ASSERT_EQ(rebuilt.size(), 4) << rebuilt.join(u'\n').toStdString();
    EXPECT_TRUE(rebuilt[0].startsWith(QStringLiteral("GET_CASHFLOWDIRECT_1.BALANCE|%1|").arg(jan))) << rebuilt[0].toStdString();
    EXPECT_TRUE(rebuilt[1].startsWith(QStringLiteral("GET_CASHFLOWDIRECT_2.BALANCE|%1|175|").arg(feb))) << rebuilt[1].toStdString();
    EXPECT_TRUE(rebuilt[3].startsWith(QStringLiteral("GET_CASHFLOWDIRECT_4.BALANCE|%1|").arg(apr))) << rebuilt[3].toStdString();
    EXPECT_TRUE(longer.join(u'\n').contains(apr)) << longer.join(u'\n').toStdString();
    // A definition edited by hand that lost a month's table gets the columns of its dates.
    const TRptList tables = r->Definition().Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("ALIASTABLENAME") == QLatin1String("GET_CASHFLOWDIRECT_3")) {
            tables.Delete(i);
            break;
        }
    const QStringList mended = run();
    EXPECT_EQ(balances().size(), 4);
    EXPECT_EQ(Amounts(mended, QStringLiteral("Kas & setara kas pada Akhir Periode")).size(), 4) << mended.join(u'\n').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(CashFlowReportsTest, AMonthlyRangePastWhatOneStatementJoinsIsRefused)
{
    auto r = Report<TNvxReportCashFlow_Direct_Monthly>(D(1990, 1, 1), D(2026, 12, 31));
    const QString message = MessageOf(*r);
    EXPECT_TRUE(message.startsWith(QLatin1String("Laporan ini memerlukan 444 kolom bulan"))) << message.toStdString();
    // A range that fits prints.
    auto fits = Report<TNvxReportCashFlow_Direct_Monthly>(D(2025, 1, 1), D(2026, 12, 31));
    EXPECT_EQ(MessageOf(*fits), QString());
    EXPECT_EQ(Amounts(Printed(*fits), QStringLiteral("Kas & setara kas pada Akhir Periode")).size(), 24);
}
