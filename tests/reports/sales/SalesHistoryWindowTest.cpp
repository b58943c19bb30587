// The histories as a clerk runs them from Laporan > Indeks Laporan, "Laporan Penjualan": the
// format window offers each history's own "only with transactions" box in Indonesian, ticked at
// first; ticked, a document nothing used stays out of the preview; unticked with the space bar,
// it is listed.
#include "SalesReportsFixture.h"

#include "support/ReportIndexClerk.h"

#include "reports/designer/NvReportFormatsForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace salesreporttest;

namespace {

class SalesHistoryWindowTest : public SalesReportWindowTest {};

TEST_F(SalesHistoryWindowTest, TheOnlyWithTransactionsBoxChoosesWhetherUnusedDocumentsAreListed)
{
    const struct {
        const char* Title;
        const char* Box;
        QString Unused; // a document none of whose lines a later document used ("" none)
        QString Used;
    } cases[] = {
        {"Riwayat Pesanan Penjualan", "Jangan tampilkan pesanan penjualan berstatus Antrean", Number("SO", "SONO", "SOID", OpenOrder),
         Number("SO", "SONO", "SOID", TakenOrder)},
        {"Riwayat Penawaran Penjualan", "Jangan tampilkan penawaran penjualan berstatus Antrean", Number("QUOTATION", "QUOTENO", "QUOTEID", OpenQuote),
         Number("QUOTATION", "QUOTENO", "QUOTEID", TakenQuote)},
        {"Riwayat Pengiriman Barang", "Tampilkan hanya pengiriman pesanan yang sudah difakturkan atau diretur", QString(), QStringLiteral("DO-0303")},
    };
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Penjualan"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        for (const bool only : {true, false}) {
            QString caption;
            bool first = false, offered = false;
            TfrmReportPriview* w = testsupport::ShowRangedReport(index, QLatin1String(c.Title), D(2026, 3, 1), D(2026, 3, 31), {}, nullptr,
                                                                 [&](TfrmNvReportFormats* f) {
                                                                     caption = f->cbShowOnlyHaveTrans->text();
                                                                     first = f->cbShowOnlyHaveTrans->isChecked();
                                                                     offered = testsupport::SetFormatBox(f, f->cbShowOnlyHaveTrans, only);
                                                                 });
            ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
            EXPECT_TRUE(offered);
            EXPECT_TRUE(first);
            EXPECT_EQ(caption.toStdString(), c.Box);
            const QString csv = testsupport::PreviewPagesCsv(*w);
            EXPECT_TRUE(csv.contains(c.Used)) << csv.toStdString();
            if (!c.Unused.isEmpty())
                EXPECT_EQ(csv.contains(c.Unused), !only) << c.Unused.toStdString() << "\n" << csv.toStdString();
            delete w;
        }
    }
    delete index;
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
