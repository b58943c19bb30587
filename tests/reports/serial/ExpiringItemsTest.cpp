// The expiring-item reports over the serial-numbered company with expiry dates on its numbers:
// per item the quantity on hand and the numbers in stock that expire in each of five ranges of
// the aging range's days, per number the same in its one range; the range titles follow the
// aging range, a range below one day is refused; opened from the warehouse index with the range
// typed into the format window, previewed and exported.
#include "SerialNumberReportsFixture.h"

#include "support/ReportIndexClerk.h"

#include "reports/inventory/ExpiredItemReports.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace serialreporttest;

namespace {

class ExpiringItemsTest : public SerialNumberReportsTest {
protected:
    void SetUp() override
    {
        SerialNumberReportsTest::SetUp();
        BuildCompany();
        // The item keeps expiry dates; its numbers expire 5 to 200 days after the end of March.
        ExecCommit(QStringLiteral("update ITEM set MANAGEEXPIRED = 1 where ITEMNO = 'HP-01'"));
        const struct {
            QString Number;
            int Days;
        } expiry[] = {{QStringLiteral("SN'3ab"), 5},  {QStringLiteral("SN-1"), 10},   {QStringLiteral("SN-2"), 40},
                      {OddNumber(), 70},             {QStringLiteral("SN-5"), 100}, {QStringLiteral("SN-6"), 200},
                      {QStringLiteral("SN-4"), 15},   {QStringLiteral("SN-0"), 20}};
        for (const auto& e : expiry)
            ExecCommit(QStringLiteral("update SERIALNUMBERS set EXPIREDDATE = dateadd(%1 day to date '2026-03-31') where SNID = %2")
                           .arg(e.Days)
                           .arg(SNID(e.Number)));
    }
    // The SQL of the numbers in stock at the end of March expiring within days from..to after it.
    Currency Expiring(int from, int to)
    {
        return Sum(QStringLiteral("select sum(Q) from (select sum(H.QUANTITY * H.SNSIGN) Q from SNHISTORY H join ITEMHIST I on "
                                  "I.ITEMHISTID = H.ITEMHISTID join SERIALNUMBERS S on S.SNID = H.SNID where S.ITEMNO = 'HP-01' and "
                                  "I.TXDATE <= '2026-03-31' and S.EXPIREDDATE - date '2026-03-31' between %1 and %2 group by S.SNID "
                                  "having sum(H.QUANTITY * H.SNSIGN) > 0)")
                       .arg(from)
                       .arg(to));
    }
};

} // namespace

// With the default range of 30 days and with 7: the titles, the item's quantity on hand and the
// five parts of its numbers in stock, which add up to the stock carrying an expiry date.
TEST_F(ExpiringItemsTest, TheSummaryAgesTheStockInFiveRangesOfTheAgingRange)
{
    for (int range : {30, 7}) {
        SCOPED_TRACE(range);
        auto r = Report<TNvxReportExpiredItemSoonSummary>(D(2026, 3, 31), D(2026, 3, 31));
        r->Definition().SetInteger("AGINGRANGE", range);
        QStringList rows;
        try {
            rows = Printed(*r);
        } catch (const std::exception& e) {
            FAIL() << e.what() << "\n" << LastSql.toStdString();
        }
        const QStringList titles = RowWith(rows, QStringLiteral("Kts Saldo"));
        const QStringList wantedTitles{QStringLiteral("Kts (1-%1)").arg(range), QStringLiteral("Kts (%1-%2)").arg(range + 1).arg(2 * range),
                                       QStringLiteral("Kts (%1-%2)").arg(2 * range + 1).arg(3 * range),
                                       QStringLiteral("Kts (%1-%2)").arg(3 * range + 1).arg(4 * range), QStringLiteral("Kts (>%1)").arg(4 * range)};
        EXPECT_EQ(titles.mid(titles.size() - 5), wantedTitles) << rows.join(u'\n').toStdString();
        const QStringList line = RowWith(rows, QStringLiteral("Ponsel"));
        ASSERT_EQ(line.size(), 7) << rows.join(u'\n').toStdString();
        QStringList wanted{QStringLiteral("Ponsel"),
                           Money(Sum(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'HP-01' and TXDATE <= '2026-03-31'")))};
        Currency parts;
        for (int n = 1; n <= 5; ++n) {
            const Currency part = Expiring((n - 1) * range + 1, n == 5 ? 100000 : n * range);
            parts += part;
            wanted << Money(part);
        }
        EXPECT_EQ(line, wanted);
        EXPECT_EQ(parts, Expiring(1, 100000));
        // The tablet keeps no expiry dates and is not listed.
        EXPECT_TRUE(RowWith(rows, QStringLiteral("Tablet")).isEmpty());
    }
}

// The detail: one line per number in stock with its quantity in its own range; the number sold
// (SN-4) and February's number are not listed.
TEST_F(ExpiringItemsTest, TheDetailPutsEachNumberInItsOwnRange)
{
    auto r = Report<TNvxReportExpiredItemSoonDetail>(D(2026, 3, 31), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QStringList inStock = Rows(QStringLiteral(
        "select S.SERIALNUMBER || '|' || (S.EXPIREDDATE - date '2026-03-31') || '|' || sum(H.QUANTITY * H.SNSIGN) from SNHISTORY H "
        "join ITEMHIST I on I.ITEMHISTID = H.ITEMHISTID join SERIALNUMBERS S on S.SNID = H.SNID where S.ITEMNO = 'HP-01' and "
        "I.TXDATE <= '2026-03-31' group by S.SERIALNUMBER, S.EXPIREDDATE having sum(H.QUANTITY * H.SNSIGN) > 0"));
    ASSERT_EQ(inStock.size(), 6);
    for (const QString& s : inStock) {
        const QString number = s.section(u'|', 0, 0);
        const int days = s.section(u'|', 1, 1).toInt();
        const Currency q = Amount(s.section(u'|', 2, 2));
        QStringList wanted{number, Money(q)};
        for (int n = 1; n <= 5; ++n)
            wanted << Money(days > (n - 1) * 30 && (n == 5 || days <= n * 30) ? q : Currency());
        EXPECT_EQ(RowWith(rows, number), wanted) << rows.join(u'\n').toStdString();
    }
    for (const char* gone : {"SN-4", "SN-0"})
        EXPECT_TRUE(RowWith(rows, QLatin1String(gone)).isEmpty()) << gone;
}

// A range below one day is refused with the message before anything is run.
TEST_F(ExpiringItemsTest, ARangeBelowOneDayIsRefused)
{
    for (int range : {0, -5}) {
        auto r = Report<TNvxReportExpiredItemSoonSummary>(D(2026, 3, 31), D(2026, 3, 31));
        r->Definition().SetInteger("AGINGRANGE", range);
        QString message;
        try {
            r->PrepareRelatedTables(r->Definition());
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, QStringLiteral("Rentang umur paling sedikit satu hari.")) << range;
    }
}

// From the index with a range of 15 days typed into the format window: the preview's titles and
// figures, the PDF, the text file and the workbook.
TEST_F(ExpiringItemsTest, TheSummaryOpensFromTheIndexWithTheTypedRangeAndExports)
{
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Gudang"));
    TfrmReportPriview* w =
        ShowFromIndex(index, QStringLiteral("Umur Kedaluwarsa Barang"), D(2026, 3, 31), D(2026, 3, 31), QStringLiteral("15"));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    testsupport::PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QStringLiteral("expiry"), files));
    const Currency first = Expiring(1, 15);
    ASSERT_EQ(first, Currency(2));
    testsupport::ExpectExportsShow(files, {QStringLiteral("Umur Kedaluwarsa Barang"), QStringLiteral("Kts (1-15)"), QStringLiteral("Kts (>60)"),
                                           Money(Expiring(61, 100000))},
                                   Money(first), first.ToString());
    delete w;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// A clerk typing a range of 0 into the format window of the detail: the window says so and stays,
// and no report comes up.
TEST_F(ExpiringItemsTest, ARangeOfNothingTypedIntoTheFormatWindowIsRefused)
{
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Gudang"));
    bool stayed = false;
    TfrmReportPriview* w = testsupport::ShowRangedReport(index, TNvxReportExpiredItemSoonDetail::GetReportTitle(), D(2026, 3, 31),
                                                         D(2026, 3, 31), QStringLiteral("0"), &stayed);
    EXPECT_EQ(w, nullptr);
    delete w;
    EXPECT_TRUE(stayed);
    ASSERT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Errors[0], QStringLiteral("Rentang Umur Laporan harus bilangan bulat dari 1 sampai 999."));
}

// A quantity of the summary opens the detail of its item at the same as-of date with the range it
// ran with; the detail's own quantities open nothing.
TEST_F(ExpiringItemsTest, ASummaryQuantityOpensTheItemsDetailAndTheDetailsOpenNothing)
{
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Gudang"));
    TfrmReportPriview* w =
        ShowFromIndex(index, QStringLiteral("Umur Kedaluwarsa Barang"), D(2026, 3, 31), D(2026, 3, 31), QStringLiteral("15"));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("TNvxReportExpiredItemSoonDetail"));
    // The balance and the five ranges of the one item.
    ASSERT_EQ(tags.size(), 6) << tags.join(u'\n').toStdString();
    for (const QString& t : tags) {
        EXPECT_TRUE(t.contains(QLatin1String("ITEM.ITEMNO#LIKE#'HP-01'"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QLatin1String("PARAMDATE1#=#"))) << t.toStdString();
    }
    TfrmReportPriview* detail = testsupport::DrillPreview(*w, tags.first());
    ASSERT_NE(detail, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Rincian Umur Kedaluwarsa Barang"));
    const QString csv = testsupport::PreviewPagesCsv(*detail);
    EXPECT_TRUE(csv.contains(QStringLiteral("SN-6"))) << csv.toStdString();
    for (const QString& t : testsupport::PreviewDrillTags(*detail, QStringLiteral("REPORTDRILL")))
        EXPECT_TRUE(t.contains(QLatin1String("TNvxReportSNChronology"))) << t.toStdString();
    delete detail;
    delete w;
    delete index;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
