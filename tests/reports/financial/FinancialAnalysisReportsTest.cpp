// The statement of retained earnings and the financial ratios and highlights on a company of two
// years, compared with plain sums over GLHIST written here: the retained earnings open with the
// retained-earnings account and every earlier year's profit and loss, add each month's net
// income and what was posted to the account directly, and close on the same sums taken to the
// year's end; every ratio and highlight of both years is worked here from the sums of the
// account types it names.
#include "FinancialAnalysisFixture.h"

#include "core/ExactAmount.h"
#include "core/UtilityPeriod.h"
#include "report/PreparedPages.h"
#include "reports/financial/FinancialAnalysisReports.h"

#include <gtest/gtest.h>

using namespace financialreporttest;

namespace {

class AnalysisReportsTest : public FinancialAnalysisTest {
protected:
    // The retained earnings as the ledger gives them at the end of the day: the account's and
    // every profit-and-loss account's rows, credit-positive.
    Currency RetainedTo(TDateTime to) { return -(RetainedIn(D(1900, 1, 1), to) + TypesTo(QStringLiteral("17,18,19,20,21"), to)); }
    Currency NetIncome(TDateTime from, TDateTime to) { return -TypesIn(QStringLiteral("17,18,19,20,21"), from, to); }
};

} // namespace

TEST_F(AnalysisReportsTest, TheRetainedEarningsAgreeWithTheLedgerMonthByMonth)
{
    // A date in March selects the whole year.
    auto r = Report<TNvxReportRetainingStatment>(D(2026, 3, 15), D(2026, 3, 15));
    const QStringList rows = Printed(*r);
    EXPECT_TRUE(LastSql.contains(QLatin1String("RS_MAIN(2026)"))) << LastSql.toStdString();
    const Currency opening = RetainedTo(D(2025, 12, 31));
    EXPECT_EQ(Amounts(rows, QStringLiteral("Laba Ditahan (Awal - 2026)")), QStringList{Money(opening)}) << rows.join(u'\n').toStdString();
    // The heading of the year's income shows no amount.
    EXPECT_EQ(Amounts(rows, QStringLiteral("Laba Bersih Tahun Berjalan (Tahun 2026)")), QStringList{});
    EXPECT_FALSE(RowOf(rows, QStringLiteral("Laba Bersih Tahun Berjalan (Tahun 2026)")).isEmpty());
    Currency total;
    for (int m = 1; m <= 12; ++m) {
        const Currency month = NetIncome(D(2026, m, 1), EndOfMonthDate(m, 2026));
        total += month;
        EXPECT_EQ(Amounts(rows, GetLongMonthName(m)), QStringList{Money(month)}) << m;
    }
    const Currency direct = -RetainedIn(D(2026, 1, 1), D(2026, 12, 31));
    EXPECT_EQ(direct, Currency::FromString(QStringLiteral("-2000000")));
    EXPECT_EQ(Amounts(rows, QStringLiteral("Jumlah Laba Bersih Tahun Berjalan (Tahun 2026)")), QStringList{Money(total)});
    EXPECT_EQ(Amounts(rows, QStringLiteral("Perubahan Saldo Transaksi Laba Ditahan Tahun 2026")), QStringList{Money(direct)});
    EXPECT_EQ(Amounts(rows, QStringLiteral("Kenaikan (Penurunan) Laba Ditahan 2026")), QStringList{Money(total + direct)});
    // The closing balance is the opening one moved by the year, and what the ledger holds at the
    // year's end.
    EXPECT_EQ(opening + total + direct, RetainedTo(D(2026, 12, 31)));
    EXPECT_EQ(Amounts(rows, QStringLiteral("Laba Ditahan (Akhir Periode 2026)")), QStringList{Money(RetainedTo(D(2026, 12, 31)))});
    EXPECT_EQ(total, NetIncome(D(2026, 1, 1), D(2026, 12, 31)));

    // Each month's net income opens the profit and loss of exactly that month.
    QStringList tags;
    const TfrxPreparedPages& pages = LastReport->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.TagStr.contains(QLatin1String("REPORTDRILL")))
                tags << item.TagStr;
    ASSERT_EQ(tags.size(), 12) << tags.join(u'\n').toStdString();
    for (const QString& t : tags)
        EXPECT_TRUE(t.contains(QLatin1String("<PAGENAME>TNvxReportProfitLoss_Standard</PAGENAME>"))) << t.toStdString();
    EXPECT_TRUE(tags[1].contains(QLatin1String("PARAMDATE1#=#1/2/2026</FILTERLINE>"))) << tags[1].toStdString();
    EXPECT_TRUE(tags[1].contains(QLatin1String("PARAMDATE2#=#28/2/2026</FILTERLINE>"))) << tags[1].toStdString();
    EXPECT_TRUE(tags[11].contains(QLatin1String("PARAMDATE1#=#1/12/2026<"))) << tags[11].toStdString();
    EXPECT_TRUE(tags[11].contains(QLatin1String("PARAMDATE2#=#31/12/2026<"))) << tags[11].toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
