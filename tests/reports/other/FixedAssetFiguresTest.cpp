// The figures of the fixed-asset reports on a company whose assets were made, depreciated month by
// month, revalued, changed and partly sold through the asset module: cost, accumulated
// depreciation, book value, the depreciation of the period and the gain or loss per asset and in
// total equal plain sums over the assets' ledger rows, as the company database's sources give them
// and as the reports print them; the fiscal depreciation year by year by hand-worked figures.
#include "OtherReportsFixture.h"

#include "reports/other/FixedAssetReports.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace otherreporttest;

namespace {

const char* const Codes[] = {"TNH-01", "GDG-01", "KND-01", "MSN-01", "LIS-01"};

QString SqlDate(TDateTime d)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd"), d);
}

} // namespace

class FixedAssetFiguresTest : public FixedAssetCompanyTest {
protected:
    // The source's row of the asset as of the day: cost, this year's adjustment, the cost before
    // it, accumulated depreciation, book value, this year's depreciation, units and cost disposed.
    QStringList ListRow(int asset, TDateTime day)
    {
        return Rows(QStringLiteral("select FA_ASSETCOST, FA_THISYEARADJ, FA_COST, FA_ACMDEPR, FA_BOOKVALUE, FA_DEPTHISYEAR, FA_QTYDISPOSED, "
                                   "FA_VALUEDISPOSED from FA_RPTLIST(%1, '%2')")
                        .arg(asset)
                        .arg(SqlDate(day)));
    }
    static QString Text(Currency c) { return c.ToString(); }
};

TEST_F(FixedAssetFiguresTest, TheAssetListSourceEqualsThePlainSumsOfTheLedgerAtEveryYearEnd)
{
    for (int year = 2020; year <= 2024; ++year) {
        const TDateTime day = D(year, 12, 31);
        for (const char* code : Codes) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(code)).arg(year).toStdString());
            const int asset = AssetID(code);
            const Currency cost = PlainCost(asset, day);
            const Currency accumulated = PlainAccumulated(asset, day);
            const Currency thisYear = PlainExpense(asset, D(year, 1, 1), day);
            const Currency adjustment =
                Sum(QStringLiteral("select sum(g.BASEAMOUNT) from GLHIST g join FIXASSET f on f.ASSETID = g.FASSETID where g.FASSETID = %1 "
                                   "and g.GLACCOUNT = f.ASSETACC and (f.ASSETACC <> f.ACMDEPRACC or g.SOURCE = 'FA') and g.TRANSDATE "
                                   "between '%2-01-01' and '%2-12-31' and g.GLHISTID <> f.ACQUISITIONHISTID")
                        .arg(asset)
                        .arg(year));
            const QStringList disposed = Rows(QStringLiteral("select coalesce(sum(QUANTITY), 0), coalesce(sum(ASSET), 0) from FADISPOSED where "
                                                             "ASSETID = %1 and DISPOSEDDATE <= '%2'")
                                                  .arg(asset)
                                                  .arg(SqlDate(day)))
                                             .value(0)
                                             .split(u':');
            const QStringList row = ListRow(asset, day);
            ASSERT_EQ(row.size(), 1);
            EXPECT_EQ(row.front(), QStringList({Text(cost), Text(adjustment), Text(cost - adjustment), Text(accumulated),
                                                Text(cost - accumulated), Text(thisYear), Text(Amount(disposed.value(0))),
                                                Text(Amount(disposed.value(1)))})
                                       .join(u':'));
        }
    }
    // The figures the events left, worked by hand: the three machines sold took 30% of the
    // machines' cost off; the land is never depreciated.
    EXPECT_EQ(PlainCost(AssetID("MSN-01"), D(2024, 12, 31)), Amount("35000000"));
    EXPECT_EQ(PlainAccumulated(AssetID("TNH-01"), D(2024, 12, 31)), Currency());
    EXPECT_EQ(PlainCost(AssetID("TNH-01"), D(2024, 12, 31)), Amount("500000000"));
}

TEST_F(FixedAssetFiguresTest, TheListsPrintEachAssetsFiguresAndTheirTotals)
{
    const TDateTime day = D(2024, 12, 31);
    Currency totalCost, totalAccumulated;
    std::unique_ptr<TNvxReport> list = Report<TNvxReportFAList>(day, day);
    const QStringList printed = Printed(*list);
    std::unique_ptr<TNvxReport> byType = Report<TNvxReportFixedAssetByFAType>(day, day);
    const QStringList byTypePrinted = Printed(*byType);
    for (const char* code : Codes) {
        SCOPED_TRACE(code);
        const int asset = AssetID(code);
        const Currency cost = PlainCost(asset, day);
        const Currency accumulated = PlainAccumulated(asset, day);
        totalCost += cost;
        totalAccumulated += accumulated;
        const QStringList row = RowWith(printed, QString::fromLatin1(code));
        ASSERT_FALSE(row.isEmpty()) << printed.join(u'\n').toStdString();
        EXPECT_TRUE(row.contains(Money(cost))) << row.join(u'|').toStdString();
        EXPECT_TRUE(row.contains(Money(accumulated))) << row.join(u'|').toStdString();
        EXPECT_TRUE(row.contains(Money(cost - accumulated))) << row.join(u'|').toStdString();
        const QStringList typed = RowWith(byTypePrinted, QString::fromLatin1(code));
        ASSERT_FALSE(typed.isEmpty());
        EXPECT_TRUE(typed.contains(Money(PlainExpense(asset, D(2024, 1, 1), day)))) << typed.join(u'|').toStdString();
        EXPECT_TRUE(typed.contains(Money(cost - accumulated))) << typed.join(u'|').toStdString();
    }
    // The grand total of the kinds.
    const QString joined = printed.join(u'\n');
    EXPECT_TRUE(joined.contains(Money(totalCost))) << joined.toStdString();
    EXPECT_TRUE(joined.contains(Money(totalCost - totalAccumulated))) << joined.toStdString();
    // Tangible assets before intangible ones, each kind named.
    EXPECT_LT(joined.indexOf(QStringLiteral("GDG-01")), joined.indexOf(QStringLiteral("LIS-01")));
    // An asset bought after the date is not listed.
    std::unique_ptr<TNvxReport> early = Report<TNvxReportFAList>(D(2023, 12, 31), D(2023, 12, 31));
    const QStringList earlyPrinted = Printed(*early);
    EXPECT_TRUE(RowWith(earlyPrinted, QStringLiteral("LIS-01")).isEmpty());
    EXPECT_FALSE(RowWith(earlyPrinted, QStringLiteral("MSN-01")).isEmpty());
}

// A column a report class leaves out of its definition is not among the fields the generator
// reads and prints, whichever report of the family it is.
TEST_F(FixedAssetFiguresTest, TheColumnsAReportExcludesAreNotReadOrPrinted)
{
    const TDateTime day = D(2024, 12, 31);
    struct Case {
        std::unique_ptr<TNvxReport> Report;
        QString Excluded;
    };
    Case cases[] = {{Report<TNvxReportFAList>(day, day), QStringLiteral("FA_RPTLIST.FA_COST")},
                    {Report<TNvxReportFixedAssetByFAType>(day, day), QStringLiteral("FA_RPTLIST.FA_ASSETCOST")}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.Report->ClassName().toStdString());
        ASSERT_TRUE(c.Report->ExcludedColumns.contains(c.Excluded));
        const QStringList printed = Printed(*c.Report);
        ASSERT_FALSE(printed.isEmpty());
        ASSERT_FALSE(LastBodyColumns.isEmpty());
        EXPECT_FALSE(LastBodyColumns.contains(c.Excluded)) << LastBodyColumns.join(u' ').toStdString();
    }
}

TEST_F(FixedAssetFiguresTest, TheHistoryOpensAtTheStartBalancesAndClosesAtTheEndBalances)
{
    const TDateTime from = D(2024, 1, 1);
    const TDateTime to = D(2024, 12, 31);
    for (const char* code : Codes) {
        SCOPED_TRACE(code);
        const int asset = AssetID(code);
        const QStringList opening =
            Rows(QStringLiteral("select FA_OBCOST, FA_OBACM, FA_OBDEPR, FA_OBGL from FA_REPORT(%1, '2024-01-01', '2024-12-31') where ICODE = -1")
                     .arg(asset));
        ASSERT_EQ(opening.size(), 1);
        EXPECT_EQ(opening.front(), QStringList({Text(PlainCost(asset, D(2023, 12, 31))), Text(PlainAccumulated(asset, D(2023, 12, 31))),
                                                Text(PlainExpense(asset, D(1900, 1, 1), D(2023, 12, 31))),
                                                Text(PlainGainLoss(asset, D(1900, 1, 1), D(2023, 12, 31)))})
                                       .join(u':'));
        const QStringList moved = Rows(QStringLiteral("select sum(FA_ASSETCOST), sum(FA_ACMDEPR), sum(FA_DEPREXP), sum(FA_GAINLOSS) from "
                                                      "FA_REPORT(%1, '2024-01-01', '2024-12-31')")
                                           .arg(asset));
        EXPECT_EQ(moved.front(), QStringList({Text(PlainCost(asset, to) - PlainCost(asset, D(2023, 12, 31))),
                                              Text(PlainAccumulated(asset, to) - PlainAccumulated(asset, D(2023, 12, 31))),
                                              Text(PlainExpense(asset, from, to)), Text(PlainGainLoss(asset, from, to))})
                                     .join(u':'));
    }
    // The machines' sale: its row names the units, its gain or loss is the plain one.
    const int machines = AssetID("MSN-01");
    EXPECT_EQ(Rows(QStringLiteral("select ICODE, OLDVAL, FA_TRANSDATE from FA_REPORT(%1, '2024-01-01', '2024-12-31') where ICODE = -2")
                       .arg(machines)),
              QStringList{QStringLiteral("-2:3:2024-03-31")});
    // The acquisition and the revaluation rows are told by their codes: the vehicle's book value of
    // 80,000,000 revalued to 100,000,000 took 20,000,000 of its depreciation back as a gain.
    EXPECT_EQ(Rows(QStringLiteral("select ICODE, FA_TRANSDATE, OLDVAL, FA_ACMDEPR, FA_GAINLOSS from FA_REPORT(%1, '2022-01-01', "
                                  "'2023-12-31') where ICODE in (3, 11) order by FA_TRANSDATE")
                       .arg(AssetID("KND-01"))),
              (QStringList{QStringLiteral("3:2022-03-10:null:0:0"), QStringLiteral("11:2023-06-30:80000000:-20000000:20000000")}));
    // The licence's life change, with the life before it.
    EXPECT_EQ(Rows(QStringLiteral("select ICODE, OLDVAL, FA_TRANSDATE from FA_REPORT(%1, '2024-01-01', '2024-12-31') where ICODE = 1")
                       .arg(AssetID("LIS-01"))),
              QStringList{QStringLiteral("1:36:2024-06-30")});
    // Printed: each asset's closing totals include its opening balance.
    std::unique_ptr<TNvxReport> r = Report<TNvxReportFixedAssetHist>(from, to);
    const QStringList printed = Printed(*r);
    const QString joined = printed.join(u'\n');
    for (const char* code : {"GDG-01", "KND-01", "MSN-01", "LIS-01"}) {
        SCOPED_TRACE(code);
        const int asset = AssetID(code);
        EXPECT_TRUE(joined.contains(Money(PlainCost(asset, to)))) << joined.toStdString();
        EXPECT_TRUE(joined.contains(Money(PlainAccumulated(asset, to)))) << joined.toStdString();
    }
    EXPECT_TRUE(joined.contains(QStringLiteral("Saldo Awal"))) << joined.toStdString();
}

TEST_F(FixedAssetFiguresTest, TheFiscalDepreciationGoesYearByYearAndTheDifferenceIsTheCommercialLessTheFiscal)
{
    // The vehicle: 120,000,000 at 25% a year from March 2022: ten months in 2022, then whole years,
    // the last two months in 2026.
    const int vehicle = AssetID("KND-01");
    EXPECT_EQ(Rows(QStringLiteral("select STHN, AMOUNTFIS from VIEW_DEPRDETAILFA(%1, '2026-12-31', 1, 2)").arg(vehicle)),
              (QStringList{QStringLiteral("2022:25000000"), QStringLiteral("2023:30000000"), QStringLiteral("2024:30000000"),
                           QStringLiteral("2025:30000000"), QStringLiteral("2026:5000000")}));
    EXPECT_EQ(Rows(QStringLiteral("select DEPRTHN, DEPRBLN from FA_RPTOTHER(%1)").arg(vehicle)), QStringList{QStringLiteral("30000000:2500000")});
    // The machines, declining at 25% of what is left from February 2023: 11 months, then a year.
    const int machines = AssetID("MSN-01");
    EXPECT_EQ(Rows(QStringLiteral("select STHN, AMOUNTFIS from VIEW_DEPRDETAILFA(%1, '2024-12-31', 1, 2)").arg(machines)),
              (QStringList{QStringLiteral("2023:11458333.3333"), QStringLiteral("2024:9635416.6667")}));
    // The commercial depreciation of each year is the plain sum of the expense rows; the
    // difference the commercial less the fiscal.
    for (const char* code : {"GDG-01", "KND-01", "MSN-01", "LIS-01"}) {
        SCOPED_TRACE(code);
        const int asset = AssetID(code);
        for (const QString& row : Rows(QStringLiteral("select STHN, AMOUNTACC, AMOUNTFIS, BEDA from VIEW_DEPRDETAILFA(%1, '2024-12-31', 1, 0)")
                                           .arg(asset))) {
            const QStringList cells = row.split(u':');
            const int year = cells.value(0).toInt();
            EXPECT_EQ(Amount(cells.value(1)), PlainExpense(asset, D(year, 1, 1), D(year, 12, 31))) << row.toStdString();
            EXPECT_EQ(Amount(cells.value(3)), Amount(cells.value(1)) - Amount(cells.value(2))) << row.toStdString();
        }
    }
    // The land is no fiscal asset and is in neither report; the building is in both.
    std::unique_ptr<TNvxReport> list = Report<TNvxReportFADeprecList>(D(2024, 12, 31), D(2024, 12, 31));
    const QString printed = Printed(*list).join(u'\n');
    EXPECT_FALSE(printed.contains(QStringLiteral("TNH-01"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("GDG-01"))) << printed.toStdString();
    std::unique_ptr<TNvxReport> difference = Report<TNvxReportFADiffIntDepr>(D(2024, 12, 31), D(2024, 12, 31));
    const QString differencePrinted = Printed(*difference).join(u'\n');
    EXPECT_TRUE(differencePrinted.contains(QStringLiteral("KND-01"))) << differencePrinted.toStdString();
}

