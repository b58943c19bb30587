// The purchase analysis reports as a clerk reaches them: Laporan > Indeks Laporan > "Laporan
// Pembelian" lists each with its Indonesian title and description; "Tampilkan" with the format
// window's dates previews it, the preview saves a PDF and exports a workbook and a text file
// holding the figures of the purchase tables; a clerk without a report's right gets the message.
#include "PurchaseAnalysisFixture.h"

#include "support/ModalWindow.h"
#include "support/ReportIndexClerk.h"
#include "support/Screenshot.h"

#include "core/CompanyData.h"
#include "core/UserPrivilage.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/DebitMemoForm.h"
#include "report/ReportExport.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/ReportPriview.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace purchasereporttest;

namespace {

// Each test opens the report index, picks a title and drives the format window to a preview, then
// compares what is shown or exported with figures read straight from the tables by SQL.
// ShowFromIndex is the usual path, and a report it opened is told apart by comparing the open
// previews before and after the click. The previews outlive the index window: a test deletes them
// itself or leaves them to TearDown. Messages gather in Errors, which the tests expect to stay
// empty unless a refusal is the point. PDF and workbook checks also need pdftotext and unzip on
// the machine.
class PurchaseAnalysisWindowsTest : public PurchaseAnalysisShownTest {
protected:
    // Compares the whole text, so a title that is merely the beginning of another cannot match;
    // with duplicates the first row wins. False means no row had the text, and nothing was
    // clicked.
    static bool Click(QListWidget* list, const QString& text)
    {
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->text() == text) {
                // The click goes to the viewport because an item view takes its mouse events there
                // and visualItemRect answers in viewport coordinates.
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(i)).center());
                return true;
            }
        return false;
    }
    // "Tampilkan" on the report of that title, the format window OK'd with the dates.
    TfrmReportPriview* ShowFromIndex(const QString& title, TDateTime from, TDateTime to, QString* description)
    {
        // The caller owns the returned preview; the index is deleted on both ways out. The checks
        // here are EXPECT and not ASSERT, since ASSERT returns without a value and cannot stand in
        // a function that returns a pointer.
        auto* index = CreateForm<TfrmNvIndexReport>();
        index->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(index));
        EXPECT_TRUE(Click(index->lvMain, QStringLiteral("Laporan Pembelian")));
        // A title that is not listed ends in a null pointer, with the description left as the
        // caller had it. The group has to be clicked first, as its reports are what the detail
        // list is searched for.
        if (!Click(index->lvDetail, title)) {
            delete index;
            return nullptr;
        }
        *description = index->meDescription->toPlainText();
        // Queued before btnPreview is clicked, because a modal window holds that click until it
        // closes; a handler set afterwards would come too late to press OK. The dates are captured
        // by value.
        testsupport::WhenModalShown<TfrmNvReportFormats>(index, [=](TfrmNvReportFormats* f) {
            f->ChoosePage(rfpFilters);
            // The tab must be brought to the front before the fields are tested: a widget on a
            // hidden tab page answers false to isVisible, and neither date would be set.
            f->pcFilterParameter->setCurrentWidget(f->TabSheet2);
            // A report over a period takes both dates, one with a single as-of date takes the end.
            // For 1 to 31 March the as-of report is therefore shown at 31 March.
            if (f->DateFrom->isVisible()) {
                f->DateFrom->SetDate(from);
                f->DateTo->SetDate(to);
            } else if (f->DateAsOf->isVisible()) {
                f->DateAsOf->SetDate(to);
            }
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
        });
        // Previews of earlier steps may still be open, so the new one is found as the window
        // missing from this list. It has to be taken before the click.
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        QApplication::processEvents();
        TfrmReportPriview* shown = nullptr;
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            if (!before.contains(w))
                shown = w;
        // Nothing of the index is needed any more: the description was copied out above, and the
        // preview stays usable without it.
        delete index;
        return shown;
    }
};

TEST_F(PurchaseAnalysisWindowsTest, EachReportOpensFromTheIndexPreviewsSavesAPdfAndExports)
{
    // The return's number is read back from its row instead of being written here, so the test
    // holds whatever number the fixture's return was given.
    const QString returnNo = One(QStringLiteral("select INVOICENO from APRETURN where APRETURNID = %1").arg(Return));
    const QString itemA = One(QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = 'A'"));
    // The expected expense comes from the ledger in base currency, summed over the invoice's
    // postings to account 6201. The invoice itself is in dollars, so its own amount would not be
    // the figure looked for.
    const Currency dollarExpense = Amount(QStringLiteral("select sum(H.BASEAMOUNT) from GLHIST H join APINV A on A.GLHISTID = H.GLHISTID "
                                                         "where A.APINVOICEID = %1 and H.GLACCOUNT = '6201'").arg(DollarExpense));
    const Currency dpAmount = Amount(QStringLiteral("select INVOICEAMOUNT from APINV where APINVOICEID = %1").arg(DPInvoice));
    // Shows is a text that has to turn up in the preview, in the PDF and in the text file. It is
    // picked per report as something its rows must hold: a document number, an item, a vendor or
    // an amount.
    const struct {
        const char* Title;
        const char* Description;
        QString Shows;
    } reports[] = {
        {"Pembelian per Barang", "Menampilkan total pembelian per barang", itemA},
        {"Rincian Pembelian per Barang", "Menampilkan pembelian per barang dirinci per transaksi pembelian", QStringLiteral("INV-0306")},
        {"Nilai Pembelian per Barang", "Menampilkan total nilai pembelian per barang", itemA},
        {"Kuantitas Pembelian per Barang", "Menampilkan total kuantitas pembelian per barang", itemA},
        {"Pembelian per Pemasok", "Menampilkan total pembelian per pemasok", QStringLiteral("CV O'Neil 100%_Jaya")},
        {"Rincian Pembelian per Pemasok", "Menampilkan pembelian per pemasok dirinci per transaksi pembelian", QStringLiteral("US-0310")},
        {"Pembelian Barang per Pemasok", "Menampilkan pembelian barang dirinci per pemasok", QStringLiteral("Overseas Supplier")},
        {"Pembelian Pemasok per Barang", "Menampilkan pembelian pemasok dirinci per barang", QStringLiteral("Overseas Supplier")},
        {"Pembelian per Beban", "Menampilkan pembelian per beban: rincian faktur pembelian yang memiliki beban", Money(dollarExpense)},
        {"Retur Pembelian per Pemasok", "Menampilkan rincian retur dikelompokkan per pemasok", returnNo},
        {"Retur Pembelian per Barang", "Menampilkan rincian retur dikelompokkan per barang", returnNo},
        {"Uang Muka yang Dipakai Faktur Pembelian", "Menampilkan daftar faktur pembelian yang memakai uang muka", Money(dpAmount)},
        {"Pesanan Pembelian Terbuka per Pemasok", "Menampilkan pesanan pembelian yang belum selesai diproses, dikelompokkan per pemasok",
         LateOrderNo},
        {"Pesanan Pembelian Terbuka per Barang", "Menampilkan pesanan pembelian yang belum selesai diproses, dikelompokkan per barang",
         ReqOrderNo},
        {"Riwayat Pesanan Pembelian", "Menampilkan daftar pesanan pembelian yang dipakai penerimaan barang dan faktur pembelian",
         QStringLiteral("SJ-16")},
        {"Uang Muka Pesanan Pembelian", "Menampilkan daftar uang muka pesanan pembelian", QStringLiteral("DP-0315")},
        {"Riwayat Penerimaan Barang", "Menampilkan riwayat penerimaan barang, termasuk tagihan dan retur pembelian", QStringLiteral("INV-0307")},
        {"Permintaan Barang Terbuka per Barang", "Menampilkan permintaan barang yang belum dipesan, dikelompokkan per barang", RequisitionNo},
        {"Riwayat Permintaan Barang", "Menampilkan daftar permintaan barang yang dipakai pesanan pembelian", ReqOrderNo},
    };
    // The directory and the exported files in it are removed when the test ends, also when an
    // ASSERT leaves it early.
    QTemporaryDir dir;
    int n = 0;
    for (const auto& r : reports) {
        ++n;
        QString description;
        TfrmReportPriview* w = ShowFromIndex(QString::fromUtf8(r.Title), D(2026, 3, 1), D(2026, 3, 31), &description);
        // Without a preview the rest of the pass would use a null pointer, so the test stops here
        // and prints the messages collected so far, which usually tell why.
        ASSERT_NE(w, nullptr) << r.Title << " " << Errors.join(u'|').toStdString();
        EXPECT_EQ(description, QString::fromUtf8(r.Description)) << r.Title;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(r.Title));
        // Looked at filling the screen it is shot for.
        if (qEnvironmentVariableIsSet("KESTROVA_SCREENSHOTS")) {
            // The size is written as width x height: "1200x800" splits into 1200 and 800. The
            // shots are taken just when KESTROVA_SCREENSHOTS is set, so an ordinary run skips
            // them.
            const QStringList screen = qEnvironmentVariable("KESTROVA_SCREEN", QStringLiteral("1200x800")).split(u'x');
            w->resize(screen.value(0).toInt(), screen.value(1).toInt());
            // The number is padded to two digits, so the third report gives purchase-report-03 and
            // the shots sort in the order of the table.
            testsupport::ShotOfWindow(w, QStringLiteral("purchase-report-%1").arg(n, 2, 10, QLatin1Char('0')).toLatin1().constData());
        }
        // The preview's own pages as text are the first of three places searched for Shows; a
        // failure here points at the report, one further down at an export.
        const QString csv = testsupport::PreviewPagesCsv(*w);
        EXPECT_TRUE(csv.contains(r.Shows)) << r.Title << ": " << r.Shows.toStdString() << "\n" << csv.toStdString();
        const QString base = dir.filePath(QStringLiteral("r%1").arg(n));
        // Stands in for the file dialog and gives each kind its own name under the same base. It
        // refers to this pass's base, so it has to be set again on each pass before anything is
        // exported.
        TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) -> QString {
            switch (kind) {
            case TReportExportKind::Pdf: return base + QStringLiteral(".pdf");
            case TReportExportKind::Xlsx: return base + QStringLiteral(".xlsx");
            case TReportExportKind::Csv: return base + QStringLiteral(".csv");
            default: return QString();
            }
        });
        auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
        ASSERT_NE(exportButton, nullptr);
        // Triggering each entry of the menu writes the PDF, the workbook and the text file in one
        // go; the checks below read those files.
        for (QAction* a : exportButton->menu()->actions())
            a->trigger();
        QProcess pdf;
        // The final "-" sends the text to standard output, where it is read below, and -layout
        // keeps the cells of a row together on one line.
        pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), base + QStringLiteral(".pdf"), QStringLiteral("-")});
        // False also when the program could not be started, so a machine without pdftotext fails
        // here and not at the misleading text checks that follow.
        ASSERT_TRUE(pdf.waitForFinished(30000));
        const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
        EXPECT_TRUE(text.contains(QString::fromUtf8(r.Title))) << r.Title << "\n" << text.toStdString();
        EXPECT_TRUE(text.contains(r.Shows)) << r.Title << ": " << r.Shows.toStdString() << "\n" << text.toStdString();
        QFile exported(base + QStringLiteral(".csv"));
        ASSERT_TRUE(exported.open(QIODevice::ReadOnly)) << r.Title;
        EXPECT_TRUE(QString::fromUtf8(exported.readAll()).contains(r.Shows)) << r.Title;
        // QFileInfo gives size 0 for a file that does not exist, so this one check covers both a
        // missing and an empty workbook. Its contents are looked at in the expense test.
        EXPECT_TRUE(QFileInfo(base + QStringLiteral(".xlsx")).size() > 0) << r.Title;
        // The pivots show their cross table: the vendors side by side on one row, or the items.
        if (r.Shows == QLatin1String("Overseas Supplier")) {
            // Filtering twice leaves the lines that hold both names. Two vendors listed one below
            // the other would each pass a plain contains, but no single line would hold both.
            const QStringList lines = csv.split(u'\n');
            // Two titles reach this point: the one with vendors across is checked with two vendor
            // names, the other with the descriptions of items A and B.
            const bool vendorsAcross = QString::fromUtf8(r.Title) == QLatin1String("Pembelian Barang per Pemasok");
            const QString first = vendorsAcross ? QStringLiteral("CV Pemasok") : itemA;
            const QString second = vendorsAcross ? QStringLiteral("Overseas Supplier")
                                                 : One(QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = 'B'"));
            EXPECT_FALSE(lines.filter(first).filter(second).isEmpty()) << r.Title << "\n" << csv.toStdString();
        }
        delete w;
    }
    // Checked once after the loop: a message raised by any of the reports is still in the list,
    // since nothing here clears it.
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The expense report's workbook holds each line's rupiah as a number, the one the ledger holds.
TEST_F(PurchaseAnalysisWindowsTest, TheExpenseWorkbookHoldsTheLedgersRupiahAsNumbers)
{
    QString description;
    // ShowFromIndex writes the description through the pointer without testing it, so a variable
    // is passed although this test does not look at the text.
    TfrmReportPriview* w = ShowFromIndex(QStringLiteral("Pembelian per Beban"), D(2026, 3, 1), D(2026, 3, 31), &description);
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    QTemporaryDir dir;
    // A file name is given for the workbook and an empty one for the other kinds, as this test
    // reads nothing else.
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) -> QString {
        return kind == TReportExportKind::Xlsx ? dir.filePath(QStringLiteral("e.xlsx")) : QString();
    });
    for (QAction* a : w->findChild<QToolButton*>(QStringLiteral("BtnExcel"))->menu()->actions())
        a->trigger();
    QProcess unzip;
    // A workbook is a zip archive of XML parts; -p writes their contents to standard output, so
    // the cells can be searched without unpacking to disk.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("e.xlsx"))});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    // The rupiah invoice checks the plain case, the dollar invoice that the cell holds the
    // converted amount and not the dollars.
    for (int invoice : {RupiahExpense, DollarExpense}) {
        const Currency base = Amount(QStringLiteral("select sum(H.BASEAMOUNT) from GLHIST H join APINV A on A.GLHISTID = H.GLHISTID where "
                                                    "A.APINVOICEID = %1 and H.GLACCOUNT = '6201'").arg(invoice));
        // In the sheet's XML a numeric cell carries its number between v tags, whereas a formatted
        // text with separators would not appear there in this form. The ledger's sum is brought to
        // two decimals before comparing.
        EXPECT_TRUE(xml.contains(QStringLiteral("<v>%1</v>").arg(base.RoundedAway(2).ToString()))) << base.ToString().toStdString();
    }
}

TEST_F(PurchaseAnalysisWindowsTest, TheIndexListsThePurchaseReportsInTheirOrder)
{
    auto* index = CreateForm<TfrmNvIndexReport>();
    index->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(index));
    ASSERT_TRUE(Click(index->lvMain, QStringLiteral("Laporan Pembelian")));
    QStringList titles;
    for (int i = 0; i < index->lvDetail->count(); ++i)
        titles << index->lvDetail->item(i)->text();
    // The two empty strings are the blank rows that part the list into three blocks of 11, 6 and 2
    // reports. These 19 titles are the same ones the preview test opens, so a report added to the
    // index belongs in both places.
    const QStringList expected{QStringLiteral("Pembelian per Pemasok"), QStringLiteral("Rincian Pembelian per Pemasok"),
                               QStringLiteral("Nilai Pembelian per Barang"), QStringLiteral("Kuantitas Pembelian per Barang"),
                               QStringLiteral("Pembelian per Barang"), QStringLiteral("Rincian Pembelian per Barang"),
                               QStringLiteral("Pembelian Pemasok per Barang"), QStringLiteral("Pembelian Barang per Pemasok"),
                               QStringLiteral("Pembelian per Beban"), QStringLiteral("Retur Pembelian per Pemasok"),
                               QStringLiteral("Retur Pembelian per Barang"), QString(),
                               QStringLiteral("Permintaan Barang Terbuka per Barang"), QStringLiteral("Pesanan Pembelian Terbuka per Pemasok"),
                               QStringLiteral("Pesanan Pembelian Terbuka per Barang"), QStringLiteral("Riwayat Permintaan Barang"),
                               QStringLiteral("Riwayat Pesanan Pembelian"), QStringLiteral("Riwayat Penerimaan Barang"), QString(),
                               QStringLiteral("Uang Muka yang Dipakai Faktur Pembelian"), QStringLiteral("Uang Muka Pesanan Pembelian")};
    // Blanks around a title are left out of the comparison, and a separator row made of spaces
    // compares equal to an empty string. The failure message prints the titles untrimmed.
    QStringList trimmed;
    for (const QString& t : titles)
        trimmed << t.trimmed();
    EXPECT_EQ(trimmed, expected) << titles.join(u'|').toStdString();
    delete index;
}

TEST_F(PurchaseAnalysisWindowsTest, AClerkWithoutTheRightGetsTheMessageAndNoReport)
{
    // Each case takes away one right and tries one report that depends on it; the titles cover
    // purchases, orders, receipts, requisitions and returns.
    const struct {
        const char* Right;
        const char* Title;
    } cases[] = {{"PURCHASER", "Pembelian per Barang"},
                 {"POR", "Riwayat Pesanan Pembelian"},
                 {"RECEIVEITEMR", "Riwayat Penerimaan Barang"},
                 {"REQUISITION_R", "Riwayat Permintaan Barang"},
                 {"DMR", "Retur Pembelian per Barang"}};
    for (const auto& c : cases) {
        // The clerk's rights are put back before one is taken away. In the other order the second
        // statement's zero could be overwritten, and without this step the rights lost in earlier
        // passes would add up.
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(ClerkRights())));
        ExecCommit(QStringLiteral("update USERS set %1 = 0 where USERID = 1").arg(QLatin1String(c.Right)));
        // The statements changed the table alone; the privileges in memory have to be read again
        // before the index is opened.
        GetUserPrivilage()->Reload();
        // Cleared on each pass because the check below expects exactly one message; the one from
        // the pass before would make it two.
        Errors.clear();
        auto* index = CreateForm<TfrmNvIndexReport>();
        index->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(index));
        Click(index->lvMain, QStringLiteral("Laporan Pembelian"));
        ASSERT_TRUE(Click(index->lvDetail, QString::fromUtf8(c.Title))) << c.Title;
        // A count is enough here, as no window should appear. No handler for the format window is
        // queued either: the message is expected in its place.
        const int before = testsupport::ShownReportPreviews().size();
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(testsupport::ShownReportPreviews().size(), before) << c.Right;
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")}) << c.Right;
        delete index;
    }
}

// The clerk splits "Pembelian per Pemasok" by week in the format window; a week's amount opens the
// vendor's detail for that week only, and there a return line opens the purchase return and an
// invoice line the purchase invoice, each on the clicked document.
TEST_F(PurchaseAnalysisWindowsTest, AWeeksAmountOpensThatWeeksDetailWhoseLinesOpenTheirDocuments)
{
    RegisterPurchaseReturnForms(); // as the program's start does
    TfrmNvIndexReport* index = testsupport::ShowReportIndex(QStringLiteral("Laporan Pembelian"));
    ASSERT_NE(index, nullptr);
    TfrmReportPriview* w = testsupport::ShowRangedReport(index, QStringLiteral("Pembelian per Pemasok"), D(2026, 3, 1), D(2026, 3, 31), {},
                                                         nullptr, [](TfrmNvReportFormats* f) {
                                                             // Two presses of Down move the combo box two entries
                                                             // on, to the split by week. A new entry placed
                                                             // before that one would make this choose another
                                                             // split, and the search for the week's tag would
                                                             // fail.
                                                             f->cbSpllitAmount->setFocus();
                                                             for (int i = 0; i < 2; ++i)
                                                                 QTest::keyClick(f->cbSpllitAmount, Qt::Key_Down);
                                                         });
    delete index;
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    // The drill tag names the vendor by number and not by ID, so the number is looked up for the
    // comparison.
    const QString vendorNo = One(QStringLiteral("select PERSONNO from PERSONDATA where ID = %1").arg(HomeVendor));
    QString tag;
    // A tag must name the detail report, this vendor and the week's first day. The quotes around
    // the number keep it from matching inside a longer one. 1 March 2026 is a Sunday, so the weeks
    // start on the 1st, the 8th and so on, and 8/3/2026, day before month, is the second week.
    for (const QString& t : testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")))
        if (t.contains(QLatin1String("TNvxReportPurchaseByVendorDetail")) && t.contains(QStringLiteral("'%1'").arg(vendorNo))
            && t.contains(QLatin1String("PARAMDATE1#=#8/3/2026")))
            tag = t;
    ASSERT_FALSE(tag.isEmpty()) << testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL")).join(u'\n').left(3000).toStdString();
    TfrmReportPriview* detail = testsupport::DrillPreview(*w, tag);
    ASSERT_NE(detail, nullptr) << tag.toStdString();
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Rincian Pembelian per Pemasok"));
    const QString csv = testsupport::PreviewPagesCsv(*detail);
    const QString returnNo = One(QStringLiteral("select INVOICENO from APRETURN where APRETURNID = %1").arg(Return));
    // Both documents of the week have to be there, the invoice and the return, since the total
    // further down takes the one from the other.
    for (const QString& no : {QStringLiteral("INV-0309"), returnNo})
        EXPECT_TRUE(csv.contains(no)) << no.toStdString() << "\n" << csv.toStdString();
    // The check on the other side: a detail that ignored the week or the vendor would still hold
    // the two numbers above, but also some of these.
    for (const char* no : {"INV-0306", "INV-0307", "INV-0317", "ON-100%_1", "US-0310"})
        EXPECT_FALSE(csv.contains(QLatin1String(no))) << no << " lies outside the week or the vendor\n" << csv.toStdString();
    // The vendor's total of the week: its invoice lines less its returned lines.
    const Currency week =
        Amount(QStringLiteral("select cast(coalesce(sum(D.QUANTITY * coalesce(D.UNITPRICE, D.BRUTOUNITPRICE)), 0) as numeric(18,4)) from APITMDET D "
                              "join APINV A on A.APINVOICEID = D.APINVOICEID where A.POSTED = 1 and D.ITEMNO <> '-1' and A.VENDORID = %1 "
                              "and A.INVOICEDATE between '2026-03-08' and '2026-03-14'").arg(HomeVendor))
        - Amount(QStringLiteral("select cast(coalesce(sum(D.QUANTITY * coalesce(D.UNITPRICE, D.BRUTOUNITPRICE)), 0) as numeric(18,4)) from APRETDET D "
                                "join APRETURN A on A.APRETURNID = D.APRETURNID where A.VENDORID = %1 "
                                "and A.INVOICEDATE between '2026-03-08' and '2026-03-14'").arg(HomeVendor));
    // A total equal to the default value would prove little, because such a figure could be found
    // elsewhere on the page.
    ASSERT_NE(week, Currency());
    EXPECT_TRUE(csv.contains(Money(week))) << Money(week).toStdString() << "\n" << csv.toStdString();

    const QStringList lines = testsupport::PreviewDrillTags(*detail, QStringLiteral("MODULEDRILL"));
    // Clicks the line of one document and returns the window that opened, or null after a failed
    // check; the callers turn null into a stop. The closing tag after the ID makes the match
    // exact: ID 1 does not find the line of ID 12.
    const auto opened = [&](const char* page, int id) -> QWidget* {
        const QString want = QStringLiteral("<PAGENAME>%1</PAGENAME><RELATIONID>%2</RELATIONID>").arg(QLatin1String(page)).arg(id);
        const QStringList hits = lines.filter(want);
        EXPECT_FALSE(hits.isEmpty()) << want.toStdString() << "\n" << lines.join(u'\n').left(3000).toStdString();
        if (hits.isEmpty())
            return nullptr;
        // Opening a form also creates its many child widgets, so the new ones are narrowed down
        // below to the two window classes expected.
        const QList<QWidget*> before = QApplication::allWidgets();
        EXPECT_TRUE(detail->Generator()->DrillMemo(hits.first()));
        QApplication::processEvents();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        for (QWidget* t : QApplication::allWidgets())
            if (!before.contains(t) && (qobject_cast<TfrmDebitMemo*>(t) || qobject_cast<TfrmAPInvoice*>(t)))
                return t;
        return nullptr;
    };
    QWidget* ret = opened("TShowPage_PurchaseReturn", Return);
    auto* memo = qobject_cast<TfrmDebitMemo*>(ret);
    ASSERT_NE(memo, nullptr) << "the return line opens the purchase return";
    // The right kind of window is not enough; the header's ID shows that it was opened on the
    // clicked document and not on an empty or another one.
    EXPECT_EQ(memo->Module().Header().APReturnID, Return);
    // Nothing else in the test frees the window, and it is gone before the invoice is opened.
    delete memo;
    QWidget* inv = opened("TShowPage_PurchaseInvoice", OrderBill);
    auto* bill = qobject_cast<TfrmAPInvoice*>(inv);
    ASSERT_NE(bill, nullptr) << "the invoice line opens the purchase invoice";
    EXPECT_EQ(bill->Module().Header().APInvoiceID, OrderBill);
    delete bill;
}

// Each return report, opened from the index, lists the returns only, and a click on a return
// opens the purchase return window on it.
TEST_F(PurchaseAnalysisWindowsTest, AReturnOnTheReturnReportsOpensThePurchaseReturn)
{
    RegisterPurchaseReturnForms(); // as the program's start does
    const QString returnNo = One(QStringLiteral("select INVOICENO from APRETURN where APRETURNID = %1").arg(Return));
    for (const char* title : {"Retur Pembelian per Pemasok", "Retur Pembelian per Barang"}) {
        QString description;
        TfrmReportPriview* w = ShowFromIndex(QString::fromUtf8(title), D(2026, 3, 1), D(2026, 3, 31), &description);
        ASSERT_NE(w, nullptr) << title << " " << Errors.join(u'|').toStdString();
        const QString csv = testsupport::PreviewPagesCsv(*w);
        EXPECT_TRUE(csv.contains(returnNo)) << title << "\n" << csv.toStdString();
        // Invoices of the same month that would show up if the report mixed purchases with
        // returns.
        for (const char* no : {"INV-0306", "INV-0309", "US-0310", "ON-100%_1"})
            EXPECT_FALSE(csv.contains(QLatin1String(no))) << title << ": " << no << " is no return";
        const QString want = QStringLiteral("<PAGENAME>TShowPage_PurchaseReturn</PAGENAME><RELATIONID>%1</RELATIONID>").arg(Return);
        const QStringList hits = testsupport::PreviewDrillTags(*w, QStringLiteral("MODULEDRILL")).filter(want);
        ASSERT_FALSE(hits.isEmpty()) << title;
        // The numbers above are samples; this covers the remaining rows, since a line for any
        // invoice would carry a tag for the invoice page.
        EXPECT_TRUE(testsupport::PreviewDrillTags(*w, QStringLiteral("MODULEDRILL")).filter(QStringLiteral("TShowPage_PurchaseInvoice")).isEmpty())
            << title << ": every line is a return";
        // Taken anew for each title, so that widgets of the first report's preview, which stays
        // open until TearDown, do not count as new.
        const QList<QWidget*> before = QApplication::allWidgets();
        EXPECT_TRUE(w->Generator()->DrillMemo(hits.first()));
        QApplication::processEvents();
        TfrmDebitMemo* memo = nullptr;
        for (QWidget* t : QApplication::allWidgets())
            if (!before.contains(t))
                if (auto* m = qobject_cast<TfrmDebitMemo*>(t))
                    memo = m;
        ASSERT_NE(memo, nullptr) << title;
        EXPECT_EQ(memo->Module().Header().APReturnID, Return) << title;
        delete memo;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
