// The direct statements of cash flows on the company of two years, compared with plain sums over
// GLHIST written here: every account line is what the account moved, negated (what it brought
// into cash or took out of it); the statement opens on the cash and bank accounts before the
// first month, and the net flow brings it to their balance at the last day, month by month in
// the monthly statement. The monthly columns follow the range: built again when it changes,
// kept with the user's widths and hidden columns when it does not.
#include "FinancialAnalysisFixture.h"

#include "core/UserPrivilage.h"
#include "core/UtilityPeriod.h"
#include "data/IBCustomDataSet.h"
#include "ledger/FinancialStmtDM.h"
#include "report/PreparedPages.h"
#include "reports/financial/CashFlowReports.h"

#include <gtest/gtest.h>

#include <QtCore/QRegularExpression>

#include <functional>

using namespace financialreporttest;

namespace {

class CashFlowReportsTest : public FinancialAnalysisTest {
protected:
    Currency CashTo(TDateTime to) { return TypesTo(QStringLiteral("7"), to); }
    static int CountTablesOf(TNvxReport& r, const QString& part)
    {
        int n = 0;
        const TRptList tables = r.Definition().Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < tables.Count(); ++i)
            n += tables.Items(i).Text("TABLENAME").contains(part) ? 1 : 0;
        return n;
    }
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

// The clerk moves the cash lines of the direct layout about in the layout editor: the opening
// cash stays out of the net flow of the period and goes once into the closing line, whatever
// their order; a layout whose closing line does not add the opening one (made before the
// closing line did) still gets it on its last total alone.
TEST_F(CashFlowReportsTest, TheNetFlowNeverTakesInTheOpeningCashWhereverTheLayoutPutsIt)
{
    const QString begin = QStringLiteral("Kas & setara kas pada Awal Periode"), net = QStringLiteral("Kas Bersih diperoleh / (digunakan) pada periode ini"),
                  end = QStringLiteral("Kas & setara kas pada Akhir Periode");
    ExecCommit(QStringLiteral("update USERS set FINANCIALREPORTE = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    Printed(*Report<TNvxReportCashFlow_Direct>(D(2026, 1, 1), D(2026, 12, 31)));
    const int layout = Rows(QStringLiteral("select STMTID from FSTMT where ISDEFAULT = 3 and FORMATINDEX = 6")).value(0).toInt();
    ASSERT_GT(layout, 0);
    const Currency opening = CashTo(D(2025, 12, 31)), closing = CashTo(D(2026, 12, 31));
    const struct {
        const char* Step;
        QString Line; // the line moved in the editor, down (1) or up (2) as often as given
        int Direction, Times;
        bool Unlinked; // the link of the opening line into the closing one taken away first
        QStringList Order;
    } steps[] = {
        {"the net flow below the opening", net, 1, 1, false, {begin, net, end}},
        {"the net flow last", net, 1, 1, false, {begin, end, net}},
        {"the opening last", begin, 1, 2, false, {end, net, begin}},
        {"an older layout, the net flow below the opening", QString(), 0, 0, true, {net, begin, end}},
    };
    for (const auto& step : steps) {
        if (step.Unlinked) {
            // Back to the order as built, and the closing line adding only the flows.
            ExecCommit(QStringLiteral("delete from FSTMTLTO where STMTLINID in (select STMTLINID from FSTMTLIN where STMTID = %1 and "
                                      "LINEHEADING = '%2')").arg(layout).arg(begin));
            const int first = Rows(QStringLiteral("select min(SEQ) from FSTMTLIN where STMTID = %1 and LINEHEADING in ('%2', '%3', '%4')")
                                       .arg(layout).arg(begin, net, end)).value(0).toInt();
            for (int k = 0; k < 3; ++k)
                for (const QString& heading : {begin, net, end})
                    if (step.Order.value(k) == heading)
                        ExecCommit(QStringLiteral("update FSTMTLIN set SEQ = %1 where STMTID = %2 and LINEHEADING = '%3'").arg(first + k).arg(layout).arg(heading));
        }
        for (int k = 0; k < step.Times; ++k) {
            TdmFinancialStmt dm(nullptr, layout, nullptr, Db.get());
            dm.ConnectDatabase();
            ASSERT_TRUE(dm.tblFStmtLin->Locate(QStringLiteral("LINEHEADING"), Variant(step.Line))) << step.Step;
            dm.LoadLineDetails();
            dm.MoveLine(step.Direction);
            dm.SaveStatement(true);
        }
        EXPECT_EQ(Rows(QStringLiteral("select LINEHEADING from FSTMTLIN where STMTID = %1 and LINEHEADING in ('%2', '%3', '%4') order by SEQ")
                           .arg(layout).arg(begin, net, end)),
                  step.Order)
            << step.Step;
        const QStringList rows = Printed(*Report<TNvxReportCashFlow_Direct>(D(2026, 1, 1), D(2026, 12, 31)));
        EXPECT_EQ(Amounts(rows, begin), QStringList{Money(opening)}) << step.Step;
        EXPECT_EQ(Amounts(rows, net), QStringList{Money(closing - opening)}) << step.Step << "\n" << rows.join(u'\n').toStdString();
        EXPECT_EQ(Amounts(rows, end), QStringList{Money(closing)}) << step.Step;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(CashFlowReportsTest, TheMonthlyStatementOpensEachMonthOnTheCashThePreviousOneClosedOn)
{
    // From the middle of November 2025 to the 10th of February: four whole months. The company
    // has no direct layout yet: the monthly statement's first run writes it as well.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FSTMT where ISDEFAULT = 3 and FORMATINDEX = 6")), QStringList{QStringLiteral("0")});
    auto r = Report<TNvxReportCashFlow_Direct_Monthly>(D(2025, 11, 15), D(2026, 2, 10));
    const QStringList rows = Printed(*r);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FSTMT where ISDEFAULT = 3 and FORMATINDEX = 6")), QStringList{QStringLiteral("1")});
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

TEST_F(CashFlowReportsTest, TheIndirectStatementsAddTheNetIncomeAndEachAccountsChangeToTheOpeningCash)
{
    const Currency opening = CashTo(D(2025, 12, 31)), closing = CashTo(D(2026, 12, 31));
    const Currency netIncome = -TypesIn(QStringLiteral("17,18,19,20,21"), D(2026, 1, 1), D(2026, 12, 31));
    const QString beginning = QStringLiteral("Total dari Kas & Setara Kas pada Awal Periode"),
                  end = QStringLiteral("Total dari Kas & Setara Kas pada Akhir Periode"),
                  net = QStringLiteral("Total dari Kas Bersih Diperoleh (Digunakan) pada Periode Ini");
    auto detail = Report<TNvxReportCashFlowIndirect_Detail>(D(2026, 1, 1), D(2026, 12, 31));
    const QStringList rows = Printed(*detail);
    EXPECT_TRUE(LastSql.contains(QLatin1String("GETSALDOACC_PERIOD (ACCOUNT_CASHFLOW.GLACCOUNT,1,2026,12,2026) GETSALDOACC_PERIOD ON")))
        << LastSql.toStdString();
    EXPECT_EQ(Amounts(rows, beginning), QStringList{Money(opening)}) << rows.join(u'\n').toStdString();
    EXPECT_EQ(Amounts(rows, net), QStringList{Money(closing - opening)});
    EXPECT_EQ(Amounts(rows, end), QStringList{Money(closing)});
    EXPECT_EQ(Amounts(rows, QStringLiteral("Laba Bersih")), (QStringList{QStringLiteral("(Dari Laporan Laba Rugi)"), Money(netIncome)}));
    // Every other account but cash and bank shows what it moved, negated; the cash lines (the
    // cash before the first day, each cash and bank account at the last) print only in their
    // totals.
    const auto rowsWith = [](const QStringList& printed, const QString& amount) {
        int n = 0;
        for (const QString& row : printed)
            n += Cells(row).contains(amount) ? 1 : 0;
        return n;
    };
    EXPECT_EQ(rowsWith(rows, Money(opening)), 1) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rowsWith(rows, Money(closing)), 1) << rows.join(u'\n').toStdString();
    int shown = 0;
    for (const QString& row : Rows(QStringLiteral("select GLACCOUNT || '|' || ACCOUNTNAME || '|' || ACCOUNTTYPE from GLACCNT where ACCOUNTNAME is not null "
                                                  "and ACCOUNTTYPE between 6 and 16 and GLACCOUNT not in (select PARENTACCOUNT from "
                                                  "GLACCNT where PARENTACCOUNT is not null)"))) {
        const QStringList p = row.split(u'|');
        const Currency moved = Movement(p[0], D(2026, 1, 1), D(2026, 12, 31));
        const QStringList printed = Amounts(rows, p[0]);
        if (p[2] == QLatin1String("7")) {
            EXPECT_TRUE(printed.isEmpty()) << "a cash account prints in the closing total: " << p[1].toStdString();
            continue;
        }
        const Currency expected = -moved;
        if (expected.Raw() == 0) {
            EXPECT_TRUE(printed.isEmpty()) << "a line without an amount is left out: " << p[1].toStdString();
            continue;
        }
        ++shown;
        EXPECT_EQ(printed, (QStringList{p[1], Money(expected)})) << p[1].toStdString();
    }
    EXPECT_GE(shown, 10);
    // The net income opens the profit and loss of the range, an account its ledger detail.
    QStringList tags;
    const TfrxPreparedPages& pages = LastReport->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.TagStr.contains(QLatin1String("REPORTDRILL")))
                tags << item.TagStr;
    EXPECT_EQ(tags.filter(QStringLiteral("<PAGENAME>TNvxReportProfitLoss_Standard</PAGENAME>")).size(), 1) << tags.join(u'\n').toStdString();
    EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TNvxReportGLDetail</PAGENAME>")).filter(QStringLiteral("1300")).isEmpty())
        << tags.join(u'\n').toStdString();

    // The summary adds the same lines up per account type.
    auto summary = Report<TNvxReportCashFlowIndirect_Summary>(D(2026, 1, 1), D(2026, 12, 31));
    const QStringList sum = Printed(*summary);
    EXPECT_TRUE(LastSql.contains(QLatin1String("ACCOUNT_CASHFLOWSUM(1,2026,12,2026)"))) << LastSql.toStdString();
    EXPECT_EQ(Amounts(sum, beginning), QStringList{Money(opening)}) << sum.join(u'\n').toStdString();
    EXPECT_EQ(Amounts(sum, net), QStringList{Money(closing - opening)});
    EXPECT_EQ(Amounts(sum, end), QStringList{Money(closing)});
    EXPECT_EQ(Amounts(sum, QStringLiteral("Laba Bersih")), (QStringList{QStringLiteral("Laba Bersih"), Money(netIncome)}));
    EXPECT_EQ(Amounts(sum, QStringLiteral("Ditambah")).mid(0, 2), (QStringList{QStringLiteral("Persediaan"), Money(-Movement(QStringLiteral("1400"), D(2026, 1, 1), D(2026, 12, 31)))}));
    EXPECT_TRUE(sum.join(u'\n').contains(QLatin1String(";Ditambah;Akumulasi Penyusutan;1,200,000.00"))) << sum.join(u'\n').toStdString();
    EXPECT_TRUE(sum.join(u'\n').contains(QLatin1String(";Dikurangi;Ekuitas;-2,000,000.00"))) << sum.join(u'\n').toStdString();
    // The cash before and after print as their totals alone.
    EXPECT_FALSE(sum.join(u'\n').contains(QLatin1String(";Kas/Bank;"))) << sum.join(u'\n').toStdString();
    EXPECT_EQ(rowsWith(sum, Money(opening)), 1) << sum.join(u'\n').toStdString();
    EXPECT_EQ(rowsWith(sum, Money(closing)), 1) << sum.join(u'\n').toStdString();
    // A sum opens the detail statement of the same months.
    QStringList summaryTags;
    for (int p = 0; p < LastReport->PreparedPages().Count(); ++p)
        for (const TfrxPreparedItem& item : LastReport->PreparedPages().Page(p).Items)
            if (item.TagStr.contains(QLatin1String("<PAGENAME>TNvxReportCashFlowIndirect_Detail</PAGENAME>")))
                summaryTags << item.TagStr;
    ASSERT_FALSE(summaryTags.isEmpty());
    EXPECT_TRUE(summaryTags.first().contains(QLatin1String("PARAMDATE1#=#1/1/2026<"))) << summaryTags.first().toStdString();
    EXPECT_TRUE(summaryTags.first().contains(QLatin1String("PARAMDATE2#=#31/12/2026<"))) << summaryTags.first().toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(CashFlowReportsTest, TheMonthlyIndirectDetailClosesEachMonthOnTheCashAndKeepsItsLayoutForTheSameMonths)
{
    auto r = Report<TNvxReportCashFlowIndirect_Detail_Monthly>(D(2025, 11, 1), D(2026, 1, 31));
    // A fresh definition holds no month yet; the first run builds them.
    EXPECT_EQ(CountTablesOf(*r, QStringLiteral("GETSALDOACC_PERIOD")), 0);
    const QStringList rows = Printed(*r);
    r->LoadDefinition(LastGenerator->DefinitionDoc.ToXml());
    r->BindDefinition();
    for (const char* alias : {"GETSALDOACC_PERIOD_1 ON", "GETSALDOACC_PERIOD_2 ON", "GETSALDOACC_PERIOD ON"})
        EXPECT_TRUE(LastSql.contains(QLatin1String(alias))) << alias << "\n" << LastSql.toStdString();
    const TDateTime ends[] = {D(2025, 10, 31), D(2025, 11, 30), D(2025, 12, 31), D(2026, 1, 31)};
    const QStringList opening = Amounts(rows, QStringLiteral("Total dari Kas & Setara Kas pada Awal Periode"));
    const QStringList net = Amounts(rows, QStringLiteral("Total dari Kas Bersih Diperoleh (Digunakan) pada Periode Ini"));
    const QStringList closing = Amounts(rows, QStringLiteral("Total dari Kas & Setara Kas pada Akhir Periode"));
    for (int k = 0; k < 3; ++k) {
        const Currency begin = CashTo(ends[k]), finish = CashTo(ends[k + 1]);
        EXPECT_EQ(opening.value(k), Money(begin)) << k << rows.join(u'\n').toStdString();
        EXPECT_EQ(net.value(k), Money(finish - begin)) << k;
        EXPECT_EQ(closing.value(k), Money(finish)) << k;
    }
    // The clerk narrows December; the same months keep it, other months build anew.
    const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    used.FindColumn(QStringLiteral("GETSALDOACC_PERIOD_2.BALANCE")).SetInteger("WIDTH", 95);
    Printed(*r);
    r->LoadDefinition(LastGenerator->DefinitionDoc.ToXml());
    r->BindDefinition();
    EXPECT_EQ(r->Definition().Child("USEDCOLUMNS").List("COLUMN").FindColumn(QStringLiteral("GETSALDOACC_PERIOD_2.BALANCE")).Integer("WIDTH"), 95);
    r->Definition().SetDate("PARAMDATE1", D(2025, 12, 1));
    Printed(*r);
    EXPECT_TRUE(LastSql.contains(QLatin1String("GETSALDOACC_PERIOD_1 ON")));
    EXPECT_FALSE(LastSql.contains(QLatin1String("GETSALDOACC_PERIOD_2 ON"))) << LastSql.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(CashFlowReportsTest, AMonthWithoutMovementsShowsOnlyTheCashLinesUntilZeroLinesAreAskedFor)
{
    auto r = Report<TNvxReportCashFlowIndirect_Detail>(D(2024, 6, 1), D(2024, 6, 30));
    const QStringList quiet = Printed(*r);
    EXPECT_TRUE(Amounts(quiet, QStringLiteral("1300")).isEmpty()) << quiet.join(u'\n').toStdString();
    EXPECT_FALSE(RowOf(quiet, QStringLiteral("Total dari Kas & Setara Kas pada Akhir Periode")).isEmpty()) << quiet.join(u'\n').toStdString();
    r->Definition().SetFlag("INCLUDEZEROBALANCE", true);
    const QStringList all = Printed(*r);
    EXPECT_EQ(Amounts(all, QStringLiteral("1300")), (QStringList{QStringLiteral("Piutang Usaha"), Money(Currency())})) << all.join(u'\n').toStdString();
    auto summary = Report<TNvxReportCashFlowIndirect_Summary>(D(2024, 6, 1), D(2024, 6, 30));
    EXPECT_EQ(MessageOf(*summary), QString());
    // The summary the same way: its account types at zero come back once zero lines are asked
    // for, and the filter goes at that run.
    const QStringList quietSum = Printed(*summary);
    EXPECT_TRUE(RowWith(quietSum, QStringLiteral("Piutang Usaha")).isEmpty()) << quietSum.join(u'\n').toStdString();
    EXPECT_FALSE(RowWith(quietSum, QStringLiteral("Total dari Kas & Setara Kas pada Akhir Periode")).isEmpty());
    summary->Definition().SetFlag("INCLUDEZEROBALANCE", true);
    const QStringList allSum = Printed(*summary);
    EXPECT_EQ(summary->Definition().Child("RELATEDTABLES").List("TABLE").Items(0).Text("FIXEDFILTER"), QString());
    EXPECT_TRUE(allSum.contains(QStringLiteral(";;Ditambah;Piutang Usaha;") + Money(Currency()))) << allSum.join(u'\n').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Every statement of cash flows stands with an empty period list whatever periods its definition
// was built with, and fills it from the dates at each preparation; the line that hides the cash
// rows stands once in the rows' script however often the months are built again.
TEST_F(CashFlowReportsTest, AStatementStandsWithoutPeriodsAndTakesThemFromItsDatesAtEachRun)
{
    const struct {
        const char* Name;
        std::function<std::unique_ptr<TNvxReport>()> Make;
        const char* PeriodTable;
        int Defined, Prepared; // period tables of the fresh definition; periods of 15 Nov 2025 to 10 Feb 2026
        const char* HideLine;
    } cases[] = {
        {"direct", [&] { return Report<TNvxReportCashFlow_Direct>(D(2025, 11, 15), D(2026, 2, 10)); }, "GET_CASHFLOWDIRECT", 1, 1, nullptr},
        {"direct monthly", [&] { return Report<TNvxReportCashFlow_Direct_Monthly>(D(2025, 11, 15), D(2026, 2, 10)); }, "GET_CASHFLOWDIRECT", 3, 4,
         nullptr},
        {"indirect detail", [&] { return Report<TNvxReportCashFlowIndirect_Detail>(D(2025, 11, 15), D(2026, 2, 10)); }, "GETSALDOACC_PERIOD", 1, 1,
         "TfrxMemoView(sender).Visible := ACCOUNT_CASHFLOW.TYPECF <> '-1';"},
        {"indirect monthly", [&] { return Report<TNvxReportCashFlowIndirect_Detail_Monthly>(D(2025, 11, 15), D(2026, 2, 10)); },
         "GETSALDOACC_PERIOD", 0, 4, "TfrxMemoView(sender).Visible := ACCOUNT_CASHFLOW.TYPECF <> '-1';"},
        {"indirect summary", [&] { return Report<TNvxReportCashFlowIndirect_Summary>(D(2025, 11, 15), D(2026, 2, 10)); }, "ACCOUNT_CASHFLOWSUM", 1,
         1, "TfrxMemoView(sender).Visible := ACCOUNT_CASHFLOWSUM.TYPECF <> '-1';"},
    };
    for (const auto& c : cases) {
        auto r = c.Make();
        auto* flow = dynamic_cast<TNvxReportCustomCashFlow*>(r.get());
        ASSERT_NE(flow, nullptr) << c.Name;
        EXPECT_EQ(flow->PeriodCount(), 0) << c.Name;
        EXPECT_EQ(CountTablesOf(*r, QLatin1String(c.PeriodTable)), c.Defined) << c.Name;
        const TRptNode root = r->Definition();
        for (int run = 0; run < 2; ++run) {
            r->PrepareRelatedTables(root);
            EXPECT_EQ(flow->PeriodCount(), c.Prepared) << c.Name;
            EXPECT_EQ(CountTablesOf(*r, QLatin1String(c.PeriodTable)), c.Prepared) << c.Name;
            // Every period is whole months: the single-period statements ask for November to
            // February, the monthly ones for one month each.
            const TParamPeriod first = flow->Periods.value(0), last = flow->Periods.value(flow->PeriodCount() - 1);
            EXPECT_EQ(QList<int>({first.StartMonth, first.StartYear, last.EndMonth, last.EndYear}), QList<int>({11, 2025, 2, 2026})) << c.Name;
            const QStringList hide = root.Child("USEDCOLUMNS").List("SCRIPTS").Lines();
            EXPECT_EQ(hide, c.HideLine ? QStringList{QLatin1String(c.HideLine)} : QStringList()) << c.Name << " run " << run;
            // The next run over other months builds the monthly columns again.
            root.SetDate("PARAMDATE1", D(2025, 12, 1));
            root.SetDate("PARAMDATE2", D(2026, 2, 10));
            r->PrepareRelatedTables(root);
            root.SetDate("PARAMDATE1", D(2025, 11, 15));
        }
    }
}

// The direct statement's options choose its lines as the layout gives them through FS_MAIN:
// parents (NTYPE 2) and children (3) only when asked, only the lines without an account when
// just totals are asked, and with zero balances left out an account line only when it moved;
// a line without an account always prints. Totals shift right until a visible column follows
// the balance.
TEST_F(CashFlowReportsTest, TheDirectStatementsOptionsChooseItsLinesAsTheLayoutGivesThem)
{
    Printed(*Report<TNvxReportCashFlow_Direct>(D(2026, 1, 1), D(2026, 12, 31)));
    const int layout = Rows(QStringLiteral("select STMTID from FSTMT where ISDEFAULT = 3 and FORMATINDEX = 6")).value(0).toInt();
    ASSERT_GT(layout, 0);
    // The described lines of the statement, as printed (the first text of each body row).
    static const QRegularExpression amount(QStringLiteral("^-?[0-9,]+\\.[0-9]{2}$"));
    const auto described = [](const QStringList& rows) {
        QStringList lines;
        bool body = false;
        for (const QString& row : rows) {
            const QStringList cells = Cells(row);
            if (cells.contains(QStringLiteral("Keterangan"))) {
                body = true;
                continue;
            }
            if (!cells.isEmpty() && cells.first().startsWith(QLatin1String("Laporan KESTROVA")))
                body = false;
            if (!body)
                continue;
            for (const QString& c : cells)
                if (!c.isEmpty()) {
                    if (!amount.match(c).hasMatch())
                        lines << c;
                    break;
                }
        }
        lines.sort();
        return lines;
    };
    const struct {
        const char* Name;
        bool Parents, Children, TotalsOnly, Zero;
        TDateTime From, To;
        const char* Lines; // the FS_MAIN lines printed
    } cases[] = {
        {"every line", true, true, false, true, D(2026, 1, 1), D(2026, 12, 31), "1=1"},
        {"no parents, no children", false, false, false, true, D(2026, 1, 1), D(2026, 12, 31), "(NTYPE in (0, 1) or GLACCOUNT is null)"},
        {"parents, no children", true, false, false, true, D(2026, 1, 1), D(2026, 12, 31), "(NTYPE in (0, 1, 2) or GLACCOUNT is null)"},
        {"children, no parents", false, true, false, true, D(2026, 1, 1), D(2026, 12, 31), "(NTYPE in (0, 1, 3) or GLACCOUNT is null)"},
        {"totals only", true, true, true, true, D(2026, 1, 1), D(2026, 12, 31), "GLACCOUNT is null"},
        {"a quiet month without zero lines", true, true, false, false, D(2024, 6, 1), D(2024, 6, 30), "GLACCOUNT is null"},
    };
    for (const auto& c : cases) {
        auto r = Report<TNvxReportCashFlow_Direct>(c.From, c.To);
        const TRptNode root = r->Definition();
        root.SetFlag("SHOWPARENT", c.Parents);
        root.SetFlag("SHOWCHILD", c.Children);
        root.SetFlag("JUSTSHOWTOTAL", c.TotalsOnly);
        root.SetFlag("INCLUDEZEROBALANCE", c.Zero);
        const QStringList printed = described(Printed(*r));
        QStringList expected = Rows(QStringLiteral("select DESCRIPTION from FS_MAIN(%1) where DESCRIPTION is not null and %2").arg(layout).arg(QLatin1String(c.Lines)));
        expected.sort();
        EXPECT_EQ(printed, expected) << c.Name;
    }
    // The totals shift right until a visible column comes after the balance.
    auto r = Report<TNvxReportCashFlow_Direct>(D(2026, 1, 1), D(2026, 12, 31));
    const TRptNode root = r->Definition();
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", true);
    r->PrepareRelatedTables(root);
    EXPECT_EQ(used.FindColumn(QStringLiteral("GET_CASHFLOWDIRECT_1.BALANCE")).Integer("SCALEWIDTH"), 2);
    EXPECT_EQ(used.FindColumn(QStringLiteral("FS_MAIN.DESCRIPTION")).Integer("WIDTH"), 400);
    used.AddColumn(QStringLiteral("FS_MAIN.SEQ")).SetFlag("VISIBLEONVIEW", true);
    r->PrepareRelatedTables(root);
    EXPECT_FALSE(root.Flag("SHIFTRIGHTTOTALBALANCE"));
    EXPECT_EQ(used.FindColumn(QStringLiteral("GET_CASHFLOWDIRECT_1.BALANCE")).Integer("SCALEWIDTH"), 1);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// A monthly statement whose last date lies in an earlier month than its first would show the
// first month alone under dates that say otherwise: refused naming both dates, as the format
// window refuses them; the same month twice is one column.
TEST_F(CashFlowReportsTest, AMonthlyStatementOverMonthsInTheWrongOrderIsRefusedNamingBothDates)
{
    const QString refused = QStringLiteral("Tanggal akhir 10/01/2026 lebih awal dari tanggal awal 15/02/2026.");
    EXPECT_EQ(MessageOf(*Report<TNvxReportCashFlow_Direct_Monthly>(D(2026, 2, 15), D(2026, 1, 10))), refused);
    EXPECT_EQ(MessageOf(*Report<TNvxReportCashFlowIndirect_Detail_Monthly>(D(2026, 2, 15), D(2026, 1, 10))), refused);
    auto oneMonth = Report<TNvxReportCashFlow_Direct_Monthly>(D(2026, 2, 15), D(2026, 2, 10));
    EXPECT_EQ(Amounts(Printed(*oneMonth), QStringLiteral("Kas & setara kas pada Akhir Periode")), QStringList{Money(CashTo(D(2026, 2, 28)))});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// One day asks for its whole month: the statement of the 15th of March closes on the cash of the
// 31st.
TEST_F(CashFlowReportsTest, ASingleDayStatementCoversTheWholeMonthOfThatDay)
{
    auto r = Report<TNvxReportCashFlow_Direct>(D(2026, 3, 15), D(2026, 3, 15));
    const QStringList rows = Printed(*r);
    EXPECT_TRUE(LastSql.contains(QLatin1String("GET_CASHFLOWDIRECT (FS_MAIN.GLACCOUNT, 3, 2026, 3, 2026, FS_MAIN.STMTLINID)"))) << LastSql.toStdString();
    EXPECT_EQ(Amounts(rows, QStringLiteral("Kas & setara kas pada Awal Periode")), QStringList{Money(CashTo(D(2026, 2, 28)))});
    EXPECT_EQ(Amounts(rows, QStringLiteral("Kas & setara kas pada Akhir Periode")), QStringList{Money(CashTo(D(2026, 3, 31)))});
    EXPECT_NE(CashTo(D(2026, 3, 15)), CashTo(D(2026, 3, 31))) << "the month moves the cash after the day";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
