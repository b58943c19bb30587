// The receivables lists as a clerk opens them: Laporan > Indeks Laporan, "Piutang Usaha &
// Pelanggan", each report chosen, its format window (shown first with a new installation's
// settings) given the dates and OK; the preview shows the figures of the sales tables, saves a PDF
// and exports; an owing amount opens its invoice and a payment its receipt. "Laporan Audit" opens
// the confirmation of receivables from the layout of the program's language, and a clerk without
// the right gets the message and no report.
#include "ReceivableListsFixture.h"

#include "support/ModalWindow.h"
#include "support/ReportIndexClerk.h"
#include "support/PreviewWindow.h"

#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "report/PreparedPages.h"
#include "report/ReportExport.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/ReportPriview.h"
#include "reports/receivable/CustomerStatementReports.h"
#include "rtl/SysUtils.h"
#include "sales/ARPaymentsForm.h"
#include "setup/PersonListForm.h"
#include "setup/SetupCardForms.h"
#include "support/ScopedPreferences.h"
#include "ui/MasterRecordList.h"
#include "core/PreferenceData.h"
#include "fb/IBSQL.h"
#include "ui/AnchestorForm.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QCoreApplication>
#include <optional>
#include <QtCore/QDir>
#include <functional>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace receivablelisttest;

namespace {

// Tests take this list as a snapshot before a click and hand it to NewReportPreview afterwards,
// which is how a preview that has just come up is told from those already open.
QList<TfrmReportPriview*> ArPreviews() { return testsupport::ShownReportPreviews(); }

// The text comes from the pdftotext tool, which must be installed where the tests run. If it can't
// start, the result is empty and the caller's checks for expected text fail, so a sudden failure
// of each PDF check points here first.
QString PdfText(const QString& pdf)
{
    // "-layout" keeps words that stand side by side on the page on one line of text, so a name or
    // an amount in a table column can be searched for as printed. The last "-" sends the text to
    // standard output instead of a file.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Adds the windows to the company fixture: SetUp is inherited, so each test starts with the March
// documents already saved, and the helpers here open the index and find the preview. Windows are
// closed before the base class takes the company down.
class ReceivableListsWindowsTest : public ReceivableListsTest {
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves a test before its own deletes, so what is still open is closed
        // here. ArPreviews returns a list of its own, and deleting the windows does not disturb
        // the loop over it.
        for (TfrmReportPriview* w : ArPreviews())
            delete w;
        // The confirmation's preview is looked up through ShownPreview, one window at a time, so
        // the question is asked again after each delete until it answers null.
        while (QWidget* w = testsupport::ShownPreview())
            delete w;
        // Language 1 is Indonesian, which the tests expect at their start. The language test ends
        // with 2 saved, a language without a layout, and without this line that setting could
        // reach the next test.
        SaveLanguageSetting(1);
        ReceivableListsTest::TearDown();
    }
    static TfrmNvIndexReport* Index(const QString& group) { return testsupport::ShowReportIndex(group); }
    // "Tampilkan" on the report of that title, its format window given the dates (an as-of date
    // is the first) and OK: the preview that came up, or null.
    static TfrmReportPriview* Show(TfrmNvIndexReport* index, const QString& title, TDateTime from, TDateTime to)
    {
        // The snapshot has to come before the report is opened; taken later it would already hold
        // the new window and the result would be null.
        const QList<TfrmReportPriview*> before = ArPreviews();
        testsupport::ShowIndexedReport(index, title, from, to);
        return testsupport::NewReportPreview(before);
    }
    // The confirmation of receivables from "Laporan Audit", saved as PDF: its printed text.
    QString Confirmation()
    {
        // Unlike Show, this gives no dates: the click on the preview button has to bring up the
        // letter by itself. An empty string means that no preview came, which the callers take as
        // a refusal, with the reason in Errors.
        TfrmNvIndexReport* index = Index(QStringLiteral("Laporan Audit"));
        testsupport::ClickListRow(index->lvDetail, QStringLiteral("Konfirmasi Piutang Usaha"));
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        QApplication::processEvents();
        QWidget* preview = testsupport::ShownPreview();
        // The index goes before the null check, so that a refused report leaves no index window
        // open either.
        delete index;
        if (!preview)
            return {};
        // The folder and the PDF in it are removed when this object goes out of scope. PdfText has
        // read the file to the end by then, since the return value is made before the locals are
        // destroyed.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("confirmation.pdf"));
        // EXPECT and not ASSERT, because ASSERT returns without a value and can't stand in a
        // function that returns a QString. If saving fails, the text comes back without the
        // expected words.
        EXPECT_TRUE(testsupport::SavePreviewPdf(preview, pdf));
        delete preview;
        return PdfText(pdf);
    }
};

// One pass over seven reports: each title must be a row of the index, its window must carry the
// same title, and its pages must hold one figure known from the database. The figure is a sample
// that shows the report read the right rows, not a check of its totals.
TEST_F(ReceivableListsWindowsTest, TheIndexListsTheReceivablesListsInIndonesianAndEachPreviewsItsFigures)
{
    TfrmNvIndexReport* index = Index(QStringLiteral("Piutang Usaha & Pelanggan"));
    QStringList titles;
    for (int i = 0; i < index->lvDetail->count(); ++i)
        titles << index->lvDetail->item(i)->text();
    // The balance is asked for as of 31 March, the same day the reports are given as their end, so
    // later days can't make the two differ.
    const Currency balance = Sum(QStringLiteral("select AMOUNT from GET_PERSONBALANCE(%1, '2026-03-31', '2026-03-31')").arg(HomeCustomer));
    const Currency owing = Sum(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(TermsInvoice));
    const Currency paid = Sum(QStringLiteral("select PAYMENTAMOUNT from ARINVPMT where PAYMENTID = %1").arg(PartialReceipt));
    // (The lists of one as-of date take the end of March.)
    const TDateTime start = D(2026, 3, 1), end = D(2026, 3, 31);
    // From goes into the first date of the format window. A period report gets 1 March there and
    // runs to the 31st; an as-of list reads its day from that first date, so it gets 31 March.
    // With 1 March it would stand before the first invoice of 2 March and find nothing owing.
    const struct {
        const char* Title;
        Currency Figure;
        TDateTime From;
    } reports[] = {{"Rekening Koran Pelanggan", balance, start},
                   {"Faktur Belum Lunas", owing, end},
                   {"Rincian Faktur Dibayar", paid, start},
                   {"Ringkasan Faktur Dibayar", paid, start},
                   {"Rincian Penerimaan Penjualan", paid, start},
                   {"Daftar Pelanggan", balance, end},
                   {"Penerimaan Penjualan", Sum(QStringLiteral("select CHEQUEAMOUNT from ARPMT where PAYMENTID = %1").arg(PartialReceipt)), start}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Title);
        // Checked before the click, so that a report missing from the index fails with the list of
        // titles and not as a preview that did not open.
        ASSERT_TRUE(titles.contains(QLatin1String(r.Title))) << titles.join(u'|').toStdString();
        TfrmReportPriview* w = Show(index, QLatin1String(r.Title), r.From, end);
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), QLatin1String(r.Title));
        const QString csv = testsupport::PreviewPagesCsv(*w);
        EXPECT_TRUE(csv.contains(Money(r.Figure))) << Money(r.Figure).toStdString() << "\n" << csv.toStdString();
        // Closed inside the loop, so that one report's pages are not left open while the next is
        // previewed.
        delete w;
    }
    // Errors is not cleared in the loop, so a message from one of the seven reports fails the test
    // here even if its preview opened.
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The same preview is checked in several forms: as PDF text, as CSV, as the raw XML of the
// workbook, and through the drill tags behind its amounts.
TEST_F(ReceivableListsWindowsTest, TheOutstandingInvoicesSaveAPdfExportAndAnOwingAmountOpensItsInvoice)
{
    TfrmNvIndexReport* index = Index(QStringLiteral("Piutang Usaha & Pelanggan"));
    // 11 March is chosen between the documents: the partial receipt of the 10th already counts,
    // while the dollar receipt of the 12th, the full receipt of the 15th, the tax receipt of the
    // 16th and the invoice of the 20th are still to come.
    TfrmReportPriview* w = Show(index, QStringLiteral("Faktur Belum Lunas"), D(2026, 3, 11), D(2026, 3, 11));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    QTemporaryDir dir;
    // The asker answers the question for a file name, so the exports run without a person and the
    // checks below know where to read. A kind not named here gets an empty name.
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
        switch (kind) {
        case TReportExportKind::Pdf: return dir.filePath(QStringLiteral("owing.pdf"));
        case TReportExportKind::Xlsx: return dir.filePath(QStringLiteral("owing.xlsx"));
        case TReportExportKind::Csv: return dir.filePath(QStringLiteral("owing.csv"));
        default: return QString();
        }
    });
    auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
    ASSERT_NE(exportButton, nullptr);
    // Triggering the whole menu writes the PDF, the workbook and the CSV in one go; the files read
    // below all come from this loop.
    for (QAction* a : exportButton->menu()->actions())
        a->trigger();
    // On 11 March: the terms invoice less the 10 March receipt, the plain invoice whole, the
    // dollar invoice in dollars with its rupiah tax part, the odd customer's two invoices.
    const Currency terms = Sum(QStringLiteral("select OWING from OWING_SI('2026-03-11', %1)").arg(TermsInvoice));
    // The invoice amount is used and not OWING, because the 15 March receipt has already been
    // saved and the table holds today's state. On 11 March nothing had been paid on it, so the
    // whole amount was owing.
    const Currency plain = Sum(QStringLiteral("select INVOICEAMOUNT from ARINV where ARINVOICEID = %1").arg(PlainInvoice));
    // The tax of the dollar invoice is owed in rupiah and is listed as an amount of its own. Its
    // receipt is dated 16 March, so on the 11th it is still whole.
    const Currency taxPart = Sum(QStringLiteral("select BASETAXINVAMT from ARINV where ARINVOICEID = %1").arg(DollarInvoice));
    // Proves the expected figure itself before it is looked for in the print: what a receipt
    // settles is the payment plus the discount (here 50) plus the PPh 23 withheld, and the rest of
    // the invoice must equal what OWING_SI gives for that day.
    EXPECT_EQ(terms, Sum(QStringLiteral("select INVOICEAMOUNT - (select sum(PAYMENTAMOUNT + DISCTAKENAMOUNT + PPH23AMOUNT) from ARINVPMT where "
                                        "PAYMENTID = %1) from ARINV where ARINVOICEID = %2").arg(PartialReceipt).arg(TermsInvoice)));
    const QString text = PdfText(dir.filePath(QStringLiteral("owing.pdf")));
    // The odd customer's name and invoice number hold an apostrophe, "%" and "_", which would be
    // lost or changed if a query or a format string took them as its own signs.
    for (const QString& t : {QStringLiteral("Faktur Belum Lunas"), QStringLiteral("SI-0302"), QStringLiteral("ON-100%_1"),
                             QStringLiteral("PT O'Neil 100%_Jaya"), Money(terms), Money(plain), Money(taxPart)})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    // Dated 20 March, after the as-of day, so it must not be listed although it is in the tables
    // and unpaid.
    EXPECT_FALSE(text.contains(QLatin1String("SI-0320")));
    QFile csv(dir.filePath(QStringLiteral("owing.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(csv.readAll()).contains(Money(terms)));
    // An xlsx file is a zip archive of XML parts. "unzip -p" writes the contents of the parts to
    // standard output one after another, so the sheet can be searched without knowing its name
    // inside the archive.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("owing.xlsx"))});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    // A cell's value stands in a <v> element as a plain number, so the amount is compared in its
    // ToString form and not with the separators that Money puts in for the printed page and the
    // CSV.
    EXPECT_TRUE(xml.contains(QStringLiteral("<v>%1</v>").arg(terms.ToString()))) << xml.left(3000).toStdString();
    // An owing amount opens its sales invoice.
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("MODULEDRILL"));
    // The closing tag right after the id makes the match exact: without it invoice 1 would also be
    // found in the tag of invoice 12.
    EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TShowPage_SalesInvoice</PAGENAME><RELATIONID>%1</RELATIONID>").arg(TermsInvoice)).isEmpty())
        << tags.join(u'\n').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Checks the targets stored behind the printed lines and opens none of them: each tag names a page
// and the id of the document that page is to show.
TEST_F(ReceivableListsWindowsTest, APaidLineOpensTheReceiptThatPaidIt)
{
    TfrmNvIndexReport* index = Index(QStringLiteral("Piutang Usaha & Pelanggan"));
    TfrmReportPriview* w = Show(index, QStringLiteral("Rincian Faktur Dibayar"), D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("MODULEDRILL"));
    // The four receipts are dated 10, 12, 15 and 16 March, inside the period asked for, so each
    // must have a tag. They cover a part payment, a full payment, a payment in dollars and one of
    // the rupiah tax part.
    for (int receipt : {PartialReceipt, FullReceipt, DollarReceipt, TaxReceipt})
        EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TShowPage_CustReceipt</PAGENAME><RELATIONID>%1</RELATIONID>").arg(receipt)).isEmpty())
            << receipt << "\n" << tags.join(u'\n').toStdString();
    // The cash taken with an invoice opens that invoice.
    EXPECT_FALSE(tags.filter(QStringLiteral("<PAGENAME>TShowPage_SalesInvoice</PAGENAME><RELATIONID>%1</RELATIONID>").arg(CashInvoice)).isEmpty())
        << tags.join(u'\n').toStdString();
}

// Opens the same report under three language settings in turn: 1 for Indonesian, 0 for English and
// 2, which has no layout. The setting is read when the report opens, so no restart is needed
// between them.
TEST_F(ReceivableListsWindowsTest, TheConfirmationOpensTheLayoutOfTheProgramsLanguage)
{
    // Both layouts ship beside the program.
    const QDir folder(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report")));
    for (int language : {0, 1})
        EXPECT_TRUE(QFile::exists(folder.filePath(TNvxReportConfirmAR::LayoutFileName(language)))) << language;
    // The confirmation is opened without a date, so its balance is compared with that of the
    // current day and not with the end of March used by the other lists.
    const Currency balance = Sum(QStringLiteral("select AMOUNT from GET_PERSONBALANCE(%1, current_date, current_date)").arg(HomeCustomer));
    // A new installation: Indonesian.
    QString text = Confirmation();
    ASSERT_FALSE(text.isEmpty()) << Errors.join(u'|').toStdString();
    for (const QString& t : {QStringLiteral("KONFIRMASI PIUTANG USAHA"), QStringLiteral("PT Penjualan"), QStringLiteral("PT Pelanggan"),
                             QStringLiteral("PT O'Neil 100%_Jaya"), Money(balance)})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    // Customers owing nothing get no letter.
    EXPECT_FALSE(text.contains(QLatin1String("CONFIRMATION OF ACCOUNTS RECEIVABLE")));
    // English.
    SaveLanguageSetting(0);
    text = Confirmation();
    ASSERT_FALSE(text.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("CONFIRMATION OF ACCOUNTS RECEIVABLE"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Money(balance))) << text.toStdString();
    // Errors must be empty up to here, otherwise the count of exactly one message below would not
    // belong to the language without a layout.
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    // A language without a layout: the file is named, no preview.
    SaveLanguageSetting(2);
    EXPECT_TRUE(Confirmation().isEmpty());
    // ASSERT, because the next lines read Errors[0], which must exist.
    ASSERT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(Errors[0].startsWith(QLatin1String("Berkas tata letak "))) << Errors[0].toStdString();
    EXPECT_TRUE(Errors[0].contains(QDir::toNativeSeparators(folder.path()))) << Errors[0].toStdString();
}

// A confirmation layout beside the program that is cut short, empty, junk or not a layout at all
// is refused with a message that names the file and what is wrong in it; no preview opens, and
// the intact layout previews again once it is back.
TEST_F(ReceivableListsWindowsTest, ABrokenConfirmationLayoutIsRefusedWithAMessageAndNoPreview)
{
    // The layout of language 1 is the one to damage, since that is the language in force when a
    // test starts; another file would leave the report working.
    const QString path = QDir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report")))
                             .filePath(TNvxReportConfirmAR::LayoutFileName(1));
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray intact = original.readAll();
    original.close();
    // Guards the copy that is written back at the end, and makes sure that half of it is still a
    // real piece of a layout for the "cut short" case.
    ASSERT_GT(intact.size(), 100);
    // The file is closed when f goes out of scope, so the bytes are on disk before the report
    // reads them. An ASSERT in here leaves only this lambda, not the test.
    const auto write = [&](const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    };
    // The shipped layout comes back whatever happens.
    struct Restore {
        std::function<void()> Back;
        // Runs on each way out of the test, also when an ASSERT in the loop returns early. The
        // object is declared after write and intact, so it is destroyed before them and can still
        // use both.
        ~Restore() { Back(); }
    } restore{[&] { write(intact); }};
    // Four ways to be unreadable: a layout that breaks off (of 10,000 bytes the first 5,000
    // remain), no bytes at all, bytes that are not text in UTF-8, and well-formed XML that holds
    // no layout. The last one gets past a check that looks only for valid XML.
    const struct {
        const char* Kind;
        QByteArray Bytes;
    } broken[] = {{"cut short", intact.left(intact.size() / 2)},
                  {"empty", QByteArray()},
                  {"junk", QByteArray(4096, '\xff')},
                  {"another document", QByteArrayLiteral("<?xml version=\"1.0\"?><html><body>no layout</body></html>")}};
    for (const auto& b : broken) {
        SCOPED_TRACE(b.Kind);
        write(b.Bytes);
        // Cleared for each case, so that the count of one below means one message for this file
        // and not the sum of the cases before it.
        Errors.clear();
        EXPECT_TRUE(Confirmation().isEmpty());
        ASSERT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
        // Only the fixed beginning with the file's path is compared; the reason after the colon
        // may differ from one kind of damage to the next.
        EXPECT_TRUE(Errors[0].startsWith(QStringLiteral("Berkas tata letak %1 laporan ini tidak dapat dibaca: ").arg(QDir::toNativeSeparators(path))))
            << Errors[0].toStdString();
    }
    // Restore writes the file back only when the test ends, so the intact layout is put in place
    // here to show that a refusal leaves nothing behind that blocks the next opening.
    write(intact);
    Errors.clear();
    EXPECT_TRUE(Confirmation().contains(QLatin1String("KONFIRMASI PIUTANG USAHA")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Takes both the customer and the sales right away, so it doesn't tell which of the two a report
// asks for; the tests after this one take them apart.
TEST_F(ReceivableListsWindowsTest, AClerkWithoutTheRightsGetsTheMessageAndNoReport)
{
    ExecCommit(QStringLiteral("update USERS set CUSTOMERR = 0, SALESR = 0 where USERID = 1"));
    // The rights are held in memory, so a change in USERS has no effect on the running program
    // until they are loaded again.
    GetUserPrivilage()->Reload();
    const struct {
        const char* Group;
        const char* Title;
    } reports[] = {{"Piutang Usaha & Pelanggan", "Rekening Koran Pelanggan"}, {"Piutang Usaha & Pelanggan", "Faktur Belum Lunas"},
                   {"Piutang Usaha & Pelanggan", "Rincian Faktur Dibayar"}, {"Piutang Usaha & Pelanggan", "Ringkasan Faktur Dibayar"},
                   {"Laporan Audit", "Konfirmasi Piutang Usaha"}};
    for (const auto& r : reports) {
        Errors.clear();
        TfrmNvIndexReport* index = Index(QLatin1String(r.Group));
        testsupport::ClickListRow(index->lvDetail, QLatin1String(r.Title));
        // The button is clicked directly and no dates are given, so the refusal has to come from
        // the click alone.
        const QList<TfrmReportPriview*> before = ArPreviews();
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(testsupport::NewReportPreview(before), nullptr) << r.Title;
        // Both lookups are needed: the confirmation's preview is found through ShownPreview, while
        // the other lists are found among the report previews.
        EXPECT_EQ(testsupport::ShownPreview(), nullptr) << r.Title;
        // The whole list is compared, so a second message fails as well as a missing one.
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")}) << r.Title;
        delete index;
    }
}

// The invoices paid ask for the sales-report right, not the customer-report right: a clerk with
// only the first opens both, a clerk with only the second gets the message and no report.
TEST_F(ReceivableListsWindowsTest, TheInvoicesPaidAskForTheSalesRightOverTheCustomerRight)
{
    const struct {
        const char* Rights;
        bool Opens;
    } cases[] = {{"CUSTOMERR = 0, SALESR = 1", true}, {"CUSTOMERR = 1, SALESR = 0", false}};
    // Two sets of rights with two reports each make four openings. Each sets both rights, so
    // nothing carries over from the round before.
    for (const auto& c : cases) {
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(c.Rights)));
        GetUserPrivilage()->Reload();
        for (const char* title : {"Rincian Faktur Dibayar", "Ringkasan Faktur Dibayar"}) {
            SCOPED_TRACE(std::string(c.Rights) + " " + title);
            Errors.clear();
            TfrmNvIndexReport* index = Index(QStringLiteral("Piutang Usaha & Pelanggan"));
            TfrmReportPriview* w = Show(index, QLatin1String(title), D(2026, 3, 1), D(2026, 3, 31));
            EXPECT_EQ(w != nullptr, c.Opens);
            EXPECT_EQ(Errors, c.Opens ? QStringList() : QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")});
            // In the refused case w is null, and deleting null does nothing.
            delete w;
            delete index;
        }
    }
}

// The clerk keeps the customer right from ClerkRights and loses the receipt right alone, so the
// refusal can only come from the latter.
TEST_F(ReceivableListsWindowsTest, TheReceiptDetailAsksForTheReceiptRightOverTheCustomerRight)
{
    ExecCommit(QStringLiteral("update USERS set CASHRECEIVER = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    // This window stays open while the right is given back below, so the second opening also shows
    // that the right is looked up at the click and not when the index is built.
    TfrmNvIndexReport* index = Index(QStringLiteral("Piutang Usaha & Pelanggan"));
    testsupport::ClickListRow(index->lvDetail, QStringLiteral("Rincian Penerimaan Penjualan"));
    const QList<TfrmReportPriview*> before = ArPreviews();
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(testsupport::NewReportPreview(before), nullptr);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")});
    // With the right the same clerk sees the receipts.
    ExecCommit(QStringLiteral("update USERS set CASHRECEIVER = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    // Removes the expected refusal, so that a message printed with the next ASSERT is from the
    // second opening.
    Errors.clear();
    TfrmReportPriview* w = Show(index, QStringLiteral("Rincian Penerimaan Penjualan"), D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(testsupport::PreviewPagesCsv(*w).contains(QLatin1String("CHQ-10")));
}

// A clerk with the customer right but not the receipt right: both customer lists (the index's
// and the customer list window's) preview, neither receipt list does, each refusal with its
// message.
TEST_F(ReceivableListsWindowsTest, TheReceiptListsAskForTheReceiptRightTheCustomerListsForTheCustomerRight)
{
    ExecCommit(QStringLiteral("update USERS set CASHRECEIVER = 0, CUSTOMERR = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    const QString refused = QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.");
    TfrmNvIndexReport* index = Index(QStringLiteral("Piutang Usaha & Pelanggan"));
    TfrmReportPriview* w = Show(index, QStringLiteral("Daftar Pelanggan"), D(2026, 3, 31), D(2026, 3, 31));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(testsupport::PreviewPagesCsv(*w).contains(QLatin1String("PT Pelanggan")));
    delete w;
    testsupport::ClickListRow(index->lvDetail, QStringLiteral("Penerimaan Penjualan"));
    QList<TfrmReportPriview*> before = ArPreviews();
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(testsupport::NewReportPreview(before), nullptr);
    EXPECT_EQ(Errors, QStringList{refused});
    delete index;
    // The list windows' reports, opened as their "Cetak" opens them.
    for (const auto& [report, opens] : {std::pair{"TNvxReportListCustomer", true}, std::pair{"TNvxReportListCustReceipt", false}}) {
        SCOPED_TRACE(report);
        Errors.clear();
        before = ArPreviews();
        // The page is given the report's class name, as a list window would give it, so the right
        // is tested without the index in between. The dates have to be set before Preview runs.
        TShowPage_Report page{QString::fromLatin1(report)};
        page.SetParamDate1(D(2026, 3, 1));
        page.SetParamDate2(D(2026, 3, 31));
        RunGuarded([&] { page.Preview(); });
        TfrmReportPriview* shown = testsupport::NewReportPreview(before);
        EXPECT_EQ(shown != nullptr, opens) << Errors.join(u'|').toStdString();
        EXPECT_EQ(Errors, opens ? QStringList() : QStringList{refused});
        delete shown;
    }
}

// "Cetak" of the customer list prints the customers the list's filters choose, with their
// balances; "Cetak" of the receipt list prints the listed receipts of its dates, the reconciled
// ones only when all are shown.
TEST_F(ReceivableListsWindowsTest, TheCustomerAndReceiptListWindowsPrintWhatTheyList)
{
    auto* customers = CreateForm<TfrmPersonList>(nullptr, true, Db.get(), 1);
    customers->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(customers));
    // The dollar customer is the one expected to remain under this filter; the names checked below
    // must drop out of the print as they do from the list.
    customers->cboCurrency->setCurrentIndex(customers->cboCurrency->findText(QStringLiteral("USD")));
    QList<TfrmReportPriview*> before = ArPreviews();
    QTest::mouseClick(customers->btnPrint, Qt::LeftButton);
    TfrmReportPriview* list = testsupport::NewReportPreview(before);
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Daftar Pelanggan"));
    QString csv = testsupport::PreviewPagesCsv(*list);
    const Currency dollars = Sum(QStringLiteral("select AMOUNT from GET_PERSONBALANCE(%1, current_date, current_date)").arg(DollarCustomer));
    EXPECT_TRUE(csv.contains(QLatin1String("Overseas Buyer")) && csv.contains(Money(dollars))) << csv.toStdString();
    for (const char* other : {"PT Pelanggan", "PT O'Neil 100%_Jaya", "CV Pemasok"})
        EXPECT_FALSE(csv.contains(QLatin1String(other))) << other;
    // A customer's balance opens its aging detail.
    EXPECT_FALSE(testsupport::PreviewDrillTags(*list, QStringLiteral("REPORTDRILL")).filter(QStringLiteral("TNvxReportARAgingDet")).isEmpty());
    delete list;
    delete customers;

    auto receipts = std::make_unique<TfrmARPayments>(nullptr, Db.get(), 1);
    receipts->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(receipts.get()));
    receipts->chkDate->setChecked(true);
    receipts->edtFromDate->SetDate(D(2026, 3, 11));
    receipts->edtToDate->SetDate(D(2026, 3, 31));
    // Called once the date box and both dates are set. It is not called again after the receipt is
    // marked below, so the printing itself must take account of the new POSTED value.
    receipts->ApplyFilter();
    // The 15 March receipt reconciled: shown only with all.
    ExecCommit(QStringLiteral("update ARPMT set POSTED = 1 where PAYMENTID = %1").arg(FullReceipt));
    // Each call takes its own snapshot and closes its preview, so the same window can be printed
    // twice in this test. Without a preview it records a failure and returns an empty text.
    const auto printed = [&] {
        const QList<TfrmReportPriview*> shown = ArPreviews();
        QTest::mouseClick(receipts->btnPrint, Qt::LeftButton);
        TfrmReportPriview* w = testsupport::NewReportPreview(shown);
        EXPECT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        const QString text = w ? testsupport::PreviewPagesCsv(*w) : QString();
        delete w;
        return text;
    };
    const auto number = [&](int id) { return Rows(QStringLiteral("select SEQUENCENO from ARPMT where PAYMENTID = %1").arg(id)).value(0); };
    csv = printed();
    for (int in : {DollarReceipt, TaxReceipt})
        EXPECT_TRUE(csv.contains(number(in))) << number(in).toStdString() << "\n" << csv.toStdString();
    // A short number such as 3 can also turn up inside a date or an amount, so here it must fill a
    // whole cell between two semicolons.
    for (int out : {PartialReceipt, FullReceipt})
        EXPECT_FALSE(csv.contains(QStringLiteral(";%1;").arg(number(out)))) << number(out).toStdString() << "\n" << csv.toStdString();
    receipts->CheckOutstanding->setChecked(false);
    csv = printed();
    EXPECT_TRUE(csv.contains(number(FullReceipt))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("CHQ-15"))) << csv.toStdString();
    // Still left out with all receipts shown: it is dated 10 March and the range begins on the
    // 11th.
    EXPECT_FALSE(csv.contains(QLatin1String("CHQ-10"))) << csv.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The master lists under "Laporan Lain": the customer types and commission ranges always, the
// salesman lists only while the company keeps salesman categories; the salesman lists and the
// commission ranges ask for the commission right; the customer type and commission range list
// windows print their lists.
TEST_F(ReceivableListsWindowsTest, TheMasterListsOpenUnderOtherReportsAndFromTheirListWindows)
{
    ExecCommit(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (1, 'Grosir')"));
    ExecCommit(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (2, 'Toko O''Brien')"));
    ExecCommit(QStringLiteral("insert into SALESMAN (SALESMANID, FIRSTNAME, LASTNAME, SALESMANNAME, JOBTITLE, BUSINESSPHONE) values "
                              "(1, 'Budi', 'Santoso', 'Budi Santoso', 'Sales Lapangan', '021-111')"));
    // This salesman gets no commission range, so he must be in the plain list and missing from the
    // detailed one.
    ExecCommit(QStringLiteral("insert into SALESMAN (SALESMANID, FIRSTNAME, LASTNAME, SALESMANNAME) values (2, 'Tono', 'Tanpa', 'Tono Tanpa')"));
    ExecCommit(QStringLiteral("insert into COMISSIONRANGE (COMISSIONID, CODE, FROMAMOUNT, TOAMOUNT, COMPC, COMAMOUNT) values "
                              "(1, 'K1', 0, 1000000, 2.5, 0)"));
    ExecCommit(QStringLiteral("insert into SALESMANCOMISSION (SALESMANID, COMISSIONID, PERCENTAGEFROM) values (1, 1, 0)"));
    // The commission right is not among the fixture's ClerkRights, so it is given here before the
    // lists that ask for it are opened.
    ExecCommit(QStringLiteral("update USERS set COMMISSION = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    // Opens a new index each time, because the rows depend on the company's settings at the moment
    // the window is made.
    const auto titles = [&] {
        TfrmNvIndexReport* index = Index(QStringLiteral("Laporan Lain"));
        QStringList shown;
        for (int i = 0; i < index->lvDetail->count(); ++i)
            shown << index->lvDetail->item(i)->text();
        delete index;
        return shown;
    };
    std::optional<testsupport::ScopedPreferences> preferences;
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        preferences.emplace(q);
    }
    // A new installation keeps no salesman categories.
    QStringList shown = titles();
    EXPECT_TRUE(shown.contains(QStringLiteral("Daftar Tipe Pelanggan"))) << shown.join(u'|').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Daftar Rentang Komisi"))) << shown.join(u'|').toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("Daftar Penjual")));
    EXPECT_FALSE(shown.contains(QStringLiteral("Rincian Daftar Penjual")));
    ExecCommit(QStringLiteral("update COMPANY set USECATEGORY = 1"));
    // The preferences in force were made before USECATEGORY was changed. They are given up and
    // made again from the database, so that the next index sees the new value.
    preferences.reset();
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        preferences.emplace(q);
    }
    shown = titles();
    ASSERT_TRUE(shown.contains(QStringLiteral("Daftar Penjual"))) << shown.join(u'|').toStdString();
    ASSERT_TRUE(shown.contains(QStringLiteral("Rincian Daftar Penjual"))) << shown.join(u'|').toStdString();
    TfrmNvIndexReport* index = Index(QStringLiteral("Laporan Lain"));
    // In must be found in the pages and Out must not. "1,000,000.00" is the upper end of range K1
    // as the report formats it, reached through salesman 1's link to that range.
    const struct {
        const char* Title;
        QStringList In, Out;
    } reports[] = {{"Daftar Tipe Pelanggan", {QStringLiteral("Grosir"), QStringLiteral("Toko O'Brien")}, {}},
                   {"Daftar Penjual", {QStringLiteral("Budi"), QStringLiteral("Tono"), QStringLiteral("Sales Lapangan")}, {}},
                   {"Rincian Daftar Penjual", {QStringLiteral("Budi"), QStringLiteral("K1"), QStringLiteral("1,000,000.00")}, {QStringLiteral("Tono")}},
                   {"Daftar Rentang Komisi", {QStringLiteral("K1")}, {}}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Title);
        TfrmReportPriview* w = Show(index, QLatin1String(r.Title), D(2026, 3, 1), D(2026, 3, 31));
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        const QString csv = testsupport::PreviewPagesCsv(*w);
        for (const QString& t : r.In)
            EXPECT_TRUE(csv.contains(t)) << t.toStdString() << "\n" << csv.toStdString();
        for (const QString& t : r.Out)
            EXPECT_FALSE(csv.contains(t)) << t.toStdString() << "\n" << csv.toStdString();
        delete w;
    }
    delete index;
    // Without the commission right only the customer types open.
    ExecCommit(QStringLiteral("update USERS set COMMISSION = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    index = Index(QStringLiteral("Laporan Lain"));
    // The company still keeps categories, so the salesman lists are still rows of the index; what
    // stops them now is the right and not the setting.
    for (const char* title : {"Daftar Penjual", "Rincian Daftar Penjual", "Daftar Rentang Komisi"}) {
        Errors.clear();
        testsupport::ClickListRow(index->lvDetail, QLatin1String(title));
        const QList<TfrmReportPriview*> before = ArPreviews();
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(testsupport::NewReportPreview(before), nullptr) << title;
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")}) << title;
    }
    Errors.clear();
    TfrmReportPriview* types = Show(index, QStringLiteral("Daftar Tipe Pelanggan"), D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_NE(types, nullptr) << Errors.join(u'|').toStdString();
    delete types;
    delete index;
    // Given back because the commission range window below prints a list that asks for this right.
    ExecCommit(QStringLiteral("update USERS set COMMISSION = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();

    // "Cetak" of the two list windows.
    RegisterSetupCardForms();
    // (The windows as their pages make them; the pages themselves are for supervisors.)
    for (const auto& [formClass, text] : {std::pair{"TfrmCusTypes", "Toko O'Brien"}, std::pair{"TfrmCommisionRange", "K1"}}) {
        SCOPED_TRACE(formClass);
        // The factory is looked up by the form's class name, so it is found only after
        // RegisterSetupCardForms has run.
        const TPageFormFactory factory = FindPageForm(QLatin1String(formClass));
        ASSERT_TRUE(bool(factory));
        // Declared before the list and destroyed after it: the list is deleted at the end of the
        // round, while the page it was made for still exists.
        TShowPage page;
        // The factory is not tied to one kind of form, so the cast gives null, and the test stops,
        // if the class is not one of the master record lists.
        auto* list = qobject_cast<TfrmMasterRecordList*>(factory(page, 0));
        ASSERT_NE(list, nullptr);
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
        const QList<TfrmReportPriview*> before = ArPreviews();
        QTest::mouseClick(list->btnPrint, Qt::LeftButton);
        TfrmReportPriview* w = testsupport::NewReportPreview(before);
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_TRUE(testsupport::PreviewPagesCsv(*w).contains(QLatin1String(text))) << testsupport::PreviewPagesCsv(*w).toStdString();
        delete w;
        delete list;
    }
    // Errors was last cleared before the customer types were opened, so this covers that list and
    // the printing from both windows.
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
