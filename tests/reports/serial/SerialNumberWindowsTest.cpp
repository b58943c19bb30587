// The serial-number reports as a clerk opens them: Laporan > Indeks Laporan > "Gudang" lists them
// in Indonesian with their descriptions; each previews with the dates typed into the format
// window, saves a PDF and exports a workbook and a text file holding the figures of the serial-
// number history; a quantity opens the history of its own number only (a number holding an
// apostrophe, "%" and "_" included); a clerk without the right gets the framework's message.
#include "SerialNumberReportsFixture.h"

#include "support/ReportIndexClerk.h"

#include "core/UserPrivilage.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"

#include <QtWidgets/QPlainTextEdit>
#include <gtest/gtest.h>

using namespace serialreporttest;

namespace {

// Checks the serial-number reports through the windows, with plain SQL over the same company as
// the yardstick. Each test gets a freshly built company, opens the "Gudang" index and previews
// reports from it. Two tests go on from a preview's drill tags to the history report a tag opens.
// Messages raised on the way collect in the shared Errors list, so a test expects it empty at its
// end, or clears it before a step whose message it compares.
class SerialNumberWindowsTest : public SerialNumberReportsTest {
protected:
    void SetUp() override
    {
        SerialNumberReportsTest::SetUp();
        // The base set-up has to come first. The test bodies read the ids Bought, Received and
        // Short, which start at 0, so the documents must exist before a body runs.
        BuildCompany();
    }
    void TearDown() override
    {
        // Only the first test deletes its previews, and a failed ASSERT leaves a body early, so
        // whatever is still shown is deleted here before the base fixture is torn down.
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        SerialNumberReportsTest::TearDown();
    }
    static TfrmNvIndexReport* WarehouseIndex() { return testsupport::ShowReportIndex(QStringLiteral("Gudang")); }

};

} // namespace

TEST_F(SerialNumberWindowsTest, TheIndexListsTheSerialNumberReportsAndEachPreviewsSavesAPdfAndExports)
{
    // Sums the item's number history with its sign, under the condition given. A number that came
    // in once (1 * 1) and went out once (1 * -1) adds up to 0.
    const auto stockOf = [&](const char* where) {
        return Sum(QStringLiteral("select sum(H.QUANTITY * H.SNSIGN) from SNHISTORY H join ITEMHIST I on I.ITEMHISTID = H.ITEMHISTID "
                                  "join SERIALNUMBERS S on S.SNID = H.SNID where S.ITEMNO = 'HP-01' and %1").arg(QLatin1String(where)));
    };
    const Currency received = stockOf("H.SNSIGN = 1 and I.TXDATE between '2026-03-01' and '2026-03-31'");
    // Outgoing rows count below zero, so the sum is negated to compare with the positive quantity
    // the report prints: three delivered units sum to -3 and become 3.
    const Currency delivered = -stockOf("H.SNSIGN = -1 and I.TXDATE between '2026-03-01' and '2026-03-31'");
    // Stock has no lower date and takes both signs, since everything moved up to the as-of date
    // counts and not just March.
    const Currency stock = stockOf("I.TXDATE <= '2026-03-31'");
    // The shortfall is the purchase line's quantity less the quantities of its numbers. The
    // coalesce keeps a line without any numbers at its full quantity; a null sum would make the
    // whole difference null.
    const Currency missing = Sum(QStringLiteral("select abs(I.QUANTITY) - (select coalesce(sum(H.QUANTITY), 0) from SNHISTORY H where "
                                                "H.ITEMHISTID = I.ITEMHISTID) from ITEMHIST I join APINV A on A.APINVOICEID = I.INVOICEID "
                                                "where A.APINVOICEID = %1 and I.TXTYPE = 'P'").arg(Short));
    ASSERT_EQ(missing, Currency(2));
    // Shows is a text expected in the exports beside the title, and Figure is the amount expected
    // there. The first three figures and the shortfall come from the SQL above; the other two
    // reports are checked for a quantity of 1.
    const struct {
        const char* Title;
        const char* Description;
        QString Shows;
        Currency Figure;
    } reports[] = {
        {"Nomor Seri/Batch Diterima", "Menampilkan nomor seri/batch yang diterima", OddNumber(), received},
        {"Nomor Seri/Batch Dikirim", "Menampilkan nomor seri/batch yang dikirim", QStringLiteral("SN-4"), delivered},
        {"Stok Nomor Seri/Batch", "Menampilkan nomor seri/batch yang tersedia di gudang", QStringLiteral("SN-6"), stock},
        {"Nomor Seri per Gudang", "Menampilkan nomor seri per gudang", QStringLiteral("Cabang"), Currency(1)},
        {"Laporan Selisih Kuantitas Barang dan Nomor Seri",
         "Laporan ini menampilkan transaksi atas barang yang dikelola dengan nomor seri, tetapi nomor serinya tidak mencakup seluruh "
         "kuantitas transaksi.",
         QStringLiteral("Ponsel"), missing},
        {"Histori Nomor Seri", "Histori nomor seri terpilih dari barang terpilih", QStringLiteral("SN-2"), Currency(1)},
    };
    TfrmNvIndexReport* index = WarehouseIndex();
    const QStringList titles = testsupport::IndexTitles(index);
    // These titles must not be offered in the index. The first two are the histories that the
    // tests below reach by drilling from a quantity.
    for (const char* hidden : {"Histori Nomor Seri/Batch Diterima", "Histori Nomor Seri/Batch Dikirim", "Daftar Entri Nomor Seri Transaksi"})
        EXPECT_FALSE(titles.contains(QLatin1String(hidden))) << hidden;
    // Numbers the export names, sn1 to sn6, so that each report writes under a name of its own.
    int n = 0;
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Title);
        ASSERT_TRUE(titles.contains(QString::fromUtf8(r.Title))) << titles.join(u'|').toStdString();
        testsupport::ClickListRow(index->lvDetail, QString::fromUtf8(r.Title));
        EXPECT_EQ(index->meDescription->toPlainText(), QString::fromUtf8(r.Description));
        TfrmReportPriview* w = ShowFromIndex(index, QString::fromUtf8(r.Title), D(2026, 3, 1), D(2026, 3, 31));
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(r.Title));
        testsupport::PreviewExports files;
        // A fatal failure inside a helper returns only from that helper. The wrapper ends the test
        // as well, so files that were not written are never compared.
        ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QStringLiteral("sn%1").arg(++n), files));
        testsupport::ExpectExportsShow(files, {QString::fromUtf8(r.Title), r.Shows, Money(r.Figure)}, Money(r.Figure), r.Figure.ToString());
        delete w;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// A received quantity opens the received history of its own item and number over the same dates:
// the odd number's opens its purchase only, not the look-alike number a LIKE pattern would match.
TEST_F(SerialNumberWindowsTest, AReceivedQuantityOpensTheHistoryOfItsOwnNumberOnly)
{
    TfrmNvIndexReport* index = WarehouseIndex();
    TfrmReportPriview* w = testsupport::ShowRangedReport(index, QStringLiteral("Nomor Seri/Batch Diterima"), D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    // A tag holds the number with its apostrophe doubled, as in an SQL literal, so SN'3%_ is
    // looked for as SN''3%_. QStringList::filter matches plain substrings, so "%" and "_" stand
    // for themselves here.
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL"));
    // The number's cell opens its chronology, its quantity the received history.
    const QStringList odd = tags.filter(QStringLiteral("SN''3%_"));
    EXPECT_EQ(odd.filter(QStringLiteral("TNvxReportSNChronology")).size(), 1) << odd.join(u'\n').toStdString();
    const QStringList quantity = odd.filter(QStringLiteral("TNvxReportSerialNumberHistory_In"));
    // Must be fatal, because the entry is indexed right after.
    ASSERT_EQ(quantity.size(), 1) << tags.join(u'\n').toStdString();
    EXPECT_TRUE(quantity[0].contains(QLatin1String("ITEM.ITEMNO#LIKE#'HP-01'"))) << quantity[0].toStdString();
    TfrmReportPriview* history = testsupport::DrillPreview(*w, quantity[0]);
    ASSERT_NE(history, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(history->windowTitle(), QStringLiteral("Histori Nomor Seri/Batch Diterima"));
    const QString csv = testsupport::PreviewPagesCsv(*history);
    // The purchase invoice and the receipt of goods are both rows of APINV, told apart by id, so
    // the same query reads either one's number.
    const QString bought = Rows(QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = %1").arg(Bought)).value(0);
    const QString received = Rows(QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = %1").arg(Received)).value(0);
    EXPECT_TRUE(csv.contains(OddNumber())) << csv.toStdString();
    EXPECT_TRUE(csv.contains(bought)) << csv.toStdString();
    // As a LIKE pattern SN'3%_ would also match SN'3ab, "%" taking the a and "_" the b. Its
    // absence shows that the number is compared exactly.
    for (const QString& other : {QStringLiteral("SN'3ab"), QStringLiteral("SN-1"), received})
        EXPECT_FALSE(csv.contains(other)) << other.toStdString() << "\n" << csv.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Without either serial-number right the serial-number reports are refused with the framework's
// message; the quantity-difference report asks the warehouse right instead.
TEST_F(SerialNumberWindowsTest, AClerkWithoutTheRightGetsTheMessageAndNoReport)
{
    ExecCommit(QStringLiteral("update USERS set CREATESERIALNUMBER = 0, ENTERSERIALNUMBER = 0 where USERID = 1"));
    // The rights are reloaded after the commit and before the index is opened, so the reports are
    // asked for under the changed row.
    GetUserPrivilage()->Reload();
    TfrmNvIndexReport* index = WarehouseIndex();
    for (const char* title : {"Nomor Seri/Batch Diterima", "Stok Nomor Seri/Batch", "Nomor Seri per Gudang", "Histori Nomor Seri"}) {
        // Cleared for each title, so the comparison below proves exactly one message for this
        // report and none left from the one before.
        Errors.clear();
        EXPECT_EQ(testsupport::PreviewWithoutFormat(index, QString::fromUtf8(title)), nullptr) << title;
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")}) << title;
    }
    Errors.clear();
    // WAREHOUSER is still 1 from the fixture's rights while both serial-number rights are 0, so
    // this report has to open.
    TfrmReportPriview* w = ShowFromIndex(index, QStringLiteral("Laporan Selisih Kuantitas Barang dan Nomor Seri"), D(2026, 3, 1), D(2026, 3, 31));
    EXPECT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    // The rights are now swapped: a serial-number right is back and the warehouse right is gone.
    // The refusal shows that the one does not stand in for the other.
    ExecCommit(QStringLiteral("update USERS set WAREHOUSER = 0, ENTERSERIALNUMBER = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    Errors.clear();
    EXPECT_EQ(testsupport::PreviewWithoutFormat(index, QStringLiteral("Laporan Selisih Kuantitas Barang dan Nomor Seri")), nullptr);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")});
}

// A delivered quantity opens the delivered history; the stock report's quantities, whose rows are
// neither received nor delivered, open no history.
TEST_F(SerialNumberWindowsTest, ADeliveredQuantityOpensTheDeliveredHistoryAndAStockQuantityNone)
{
    TfrmNvIndexReport* index = WarehouseIndex();
    TfrmReportPriview* out = testsupport::ShowRangedReport(index, QStringLiteral("Nomor Seri/Batch Dikirim"), D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_NE(out, nullptr) << Errors.join(u'|').toStdString();
    // The filter is the part shared by the _In and _Out class names, so a tag leading to the
    // received history would be caught by the loop below.
    const QStringList delivered = testsupport::PreviewDrillTags(*out, QStringLiteral("TNvxReportSerialNumberHistory"));
    // Without this an empty list would pass the loop unchecked, and first() needs at least one
    // entry.
    ASSERT_FALSE(delivered.isEmpty());
    for (const QString& t : delivered)
        EXPECT_TRUE(t.contains(QLatin1String("TNvxReportSerialNumberHistory_Out"))) << t.toStdString();
    TfrmReportPriview* history = testsupport::DrillPreview(*out, delivered.first());
    ASSERT_NE(history, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(history->windowTitle(), QStringLiteral("Histori Nomor Seri/Batch Dikirim"));
    TfrmReportPriview* stock = testsupport::ShowRangedReport(index, QStringLiteral("Stok Nomor Seri/Batch"), D(2026, 3, 31), D(2026, 3, 31));
    ASSERT_NE(stock, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(testsupport::PreviewDrillTags(*stock, QStringLiteral("TNvxReportSerialNumberHistory")).isEmpty());
    // Shows that the stock report did print pages, so the lack of history tags is not just that of
    // an empty report.
    EXPECT_FALSE(testsupport::PreviewPagesCsv(*stock).isEmpty());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
