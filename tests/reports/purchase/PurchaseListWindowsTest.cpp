// The purchase lists as a clerk prints them: "Cetak" of the purchase-invoice list (and of its
// receipt-of-goods mode), of the purchase-return, requisition and vendor-payment lists previews
// the list's report with the dates and filters the window shows; the preview saves a PDF and
// exports a workbook (numbers stay numbers) and a text file with the figures of the purchase
// tables; a clerk without the report's right gets the message and no report.
#include "PurchaseReportsFixture.h"

#include "core/UserPrivilage.h"
#include "purchase/APInvoicesForm.h"
#include "purchase/DebitMemosForm.h"
#include "purchase/PurchaseOrdersForm.h"
#include "reports/framework/NvIndexReport.h"
#include "setup/PersonListForm.h"
#include "ui/AnchestorForm.h"
#include "report/PreparedPages.h"
#include "report/ReportExport.h"
#include "reports/generator/ReportPriview.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <gtest/gtest.h>

using namespace purchasereporttest;

namespace {

// Read afresh on each call and returned by value. The tests find a new preview by comparing the
// result before a click with the result after it.
QList<TfrmReportPriview*> PreviewWindows() { return testsupport::ShownReportPreviews(); }

QString PagesCsv(TfrmReportPriview& w) { return testsupport::PreviewPagesCsv(w); }

class PurchaseListWindowsTest : public PurchaseReportsTest {
protected:
    // gtest runs this before each test, so the company's documents are there before a list form
    // opens on Db.
    void SetUp() override
    {
        PurchaseReportsTest::SetUp();
        BuildCompany();
    }
    void TearDown() override
    {
        // Previews may still be open here, for instance when a failed ASSERT left the test early.
        // The loop walks a list of its own, so deleting a window does not disturb it, and the
        // windows go before the base fixture is torn down.
        for (TfrmReportPriview* w : PreviewWindows())
            delete w;
        PurchaseReportsTest::TearDown();
    }
    // The list shown, filtered to March as the clerk sets it, and "Cetak" pressed.
    TfrmReportPriview* PrintFrom(TfrmPurchaseDocumentList* list)
    {
        list->show();
        // The click further down is a real mouse event on the button, so the window has to be on
        // screen first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
        list->chkDate->setChecked(true);
        list->edtFromDate->SetDate(D(2026, 3, 1));
        list->edtToDate->SetDate(D(2026, 3, 31));
        // Called after the tick box and both dates are set, so the rows are loaded for the whole
        // of the new filter and not for half of it.
        list->Requery();
        auto* print = list->findChild<QPushButton*>(QStringLiteral("btnPrint"));
        // gtest allows ASSERT only in functions that return void. This one returns a window, so it
        // uses EXPECT and leaves by hand when the button is missing.
        EXPECT_NE(print, nullptr);
        if (!print)
            return nullptr;
        EXPECT_EQ(print->text(), QStringLiteral("&Cetak"));
        EXPECT_TRUE(print->isVisible());
        // Taken just before the click: previews of earlier prints may still be open, and the new
        // window is the one that is not in this list.
        const QList<TfrmReportPriview*> before = PreviewWindows();
        QTest::mouseClick(print, Qt::LeftButton);
        // Looked for straight after the click, without waiting, so the preview has to open within
        // the click itself. Null means that no new window came; the test of the missing right
        // counts on that answer.
        for (TfrmReportPriview* w : PreviewWindows())
            if (!before.contains(w))
                return w;
        return nullptr;
    }
    // Reads one field of the row whose key is id; no such row gives an empty string. The first arg
    // call fills %1 to %3 in a single step and the second puts id into %4. The names go into the
    // SQL as they are, so callers pass fixed table and column names.
    QString Number(const char* table, const char* column, const char* key, int id)
    {
        return Rows(QStringLiteral("select %1 from %2 where %3 = %4").arg(QLatin1String(column), QLatin1String(table), QLatin1String(key)).arg(id))
            .value(0);
    }
};

// The invoice and receipt lists show only the open documents at first: here every one of them.
TfrmAPInvoices* EveryState(TfrmAPInvoices* list)
{
    // Unticked before the window is shown, so the Requery in PrintFrom already runs without this
    // filter. The same pointer comes back, which lets a case wrap the call around new; ownership
    // stays with the caller.
    list->cbOutstand->setChecked(false);
    return list;
}

// Each case prints one form through PrintFrom and searches the text of the preview. The first two
// use the same form class: its last argument is true for the invoices and false for the receipts
// of goods.
TEST_F(PurchaseListWindowsTest, EachListPrintsItsDocumentsOfTheShownDates)
{
    struct Case {
        // A function and not a finished form, so each list is made only in its own turn, when the
        // list and the preview of the case before are gone. The caller owns what it returns.
        std::function<TfrmPurchaseDocumentList*()> Make;
        QString Title;
        QStringList Shown, Hidden;
    };
    const QString cheque = Number("APCHEQ", "SEQUENCENO", "CHEQUEID", Payment);
    // Read from the table, so the test holds whatever number the return was given. INV-0306 is
    // expected beside it because the return list also prints the number of the invoice returned.
    const QString ret = Number("APRETURN", "INVOICENO", "APRETURNID", Return);
    const Case cases[] = {
        {[&] { return EveryState(new TfrmAPInvoices(nullptr, Db.get(), 1, true)); }, QStringLiteral("Daftar Faktur Pembelian"),
         {QStringLiteral("INV-0306"), QStringLiteral("US-0310"), QStringLiteral("ON-100%_1")}, {QStringLiteral("SJ-5")}},
        {[&] { return EveryState(new TfrmAPInvoices(nullptr, Db.get(), 1, false)); }, QStringLiteral("Daftar Penerimaan Barang"),
         {QStringLiteral("SJ-5"), QStringLiteral("SJ-8")}, {QStringLiteral("INV-0306")}},
        {[&] { return new TfrmDebitMemos(nullptr, Db.get(), 1); }, QStringLiteral("Daftar Retur Pembelian"), {ret, QStringLiteral("INV-0306")}, {}},
        {[&] { return new TfrmAPCheques(nullptr, Db.get(), 1); }, QStringLiteral("Pembayaran Pembelian"), {cheque, QStringLiteral("CHQ-11")}, {}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<TfrmPurchaseDocumentList> list(c.Make());
        TfrmReportPriview* w = PrintFrom(list.get());
        ASSERT_NE(w, nullptr) << c.Title.toStdString() << " " << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), c.Title);
        const QString csv = PagesCsv(*w);
        // The printed period proves that the dates set in the window reached the report.
        EXPECT_TRUE(csv.contains(QStringLiteral("01 Mar 2026 s/d 31 Mar 2026"))) << csv.toStdString();
        for (const QString& t : c.Shown)
            EXPECT_TRUE(csv.contains(t)) << c.Title.toStdString() << ": " << t.toStdString() << "\n" << csv.toStdString();
        // SJ-5 and INV-0306 both fall in March, so the dates cannot be what keeps them out: only
        // the form's mode can.
        for (const QString& t : c.Hidden)
            EXPECT_FALSE(csv.contains(t)) << c.Title.toStdString() << ": " << t.toStdString();
        delete w;
    }
    // February shows none of March's invoices.
    std::unique_ptr<TfrmPurchaseDocumentList> list(new TfrmAPInvoices(nullptr, Db.get(), 1, true));
    // Printed without PrintFrom and without a Requery of its own. INV-0306 is due on 5 April on
    // terms of 30 days, so its date is 6 March, outside 1 to 28 February.
    list->show();
    list->chkDate->setChecked(true);
    list->edtFromDate->SetDate(D(2026, 2, 1));
    list->edtToDate->SetDate(D(2026, 2, 28));
    const QList<TfrmReportPriview*> before = PreviewWindows();
    QTest::mouseClick(list->findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
    // Checked with ASSERT because last() on an empty list is undefined.
    ASSERT_EQ(PreviewWindows().size(), before.size() + 1);
    EXPECT_FALSE(PagesCsv(*PreviewWindows().last()).contains(QStringLiteral("INV-0306")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The return list filtered on a vendor whose name holds an apostrophe, "%" and "_" prints that
// vendor's return only, not the other vendor's, nor one of a vendor whose name differs only there.
TEST_F(PurchaseListWindowsTest, TheReturnListPrintsTheChosenVendorExactly)
{
    auto list = std::make_unique<TfrmDebitMemos>(nullptr, Db.get(), 1);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    // findData gives -1 when the vendor is not in the box, hence the check before the index is
    // used.
    const int at = list->cboVendor->findData(OddVendor);
    ASSERT_GE(at, 0);
    EXPECT_EQ(list->cboVendor->itemText(at), QStringLiteral("CV O'Neil 100%_Jaya"));
    // Chosen before PrintFrom, whose Requery then runs with vendor and dates together. In SQL an
    // apostrophe ends a literal, and in a LIKE pattern % matches any run of characters and _ any
    // single one: read as a pattern, this name would match "CV O'Neil 100 Jaya" too.
    list->cboVendor->setCurrentIndex(at);
    TfrmReportPriview* w = PrintFrom(list.get());
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    const QString csv = PagesCsv(*w);
    EXPECT_TRUE(csv.contains(Number("APRETURN", "INVOICENO", "APRETURNID", OddReturn))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(Number("APRETURN", "INVOICENO", "APRETURNID", Return))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QStringLiteral("CV Pemasok")));
    EXPECT_TRUE(csv.contains(QStringLiteral("CV O'Neil 100%_Jaya")));
    EXPECT_TRUE(csv.contains(Money(Currency::FromString(
        Rows(QStringLiteral("select INVOICEAMOUNT from APRETURN where APRETURNID = %1").arg(OddReturn)).value(0)))));
}

// One preview feeds all the exports, and each file is read back in its own way: the PDF through
// pdftotext, the text file directly, the workbook through unzip. Both programs must be installed
// where the test runs.
TEST_F(PurchaseListWindowsTest, ThePrintedInvoiceListSavesAPdfAndExportsNumbersAsNumbers)
{
    std::unique_ptr<TfrmPurchaseDocumentList> list(new TfrmAPInvoices(nullptr, Db.get(), 1, true));
    TfrmReportPriview* w = PrintFrom(list.get());
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    QTemporaryDir dir;
    TfrmReportPriview::SetExportFileAsker([&](TReportExportKind kind) {
        switch (kind) {
        case TReportExportKind::Pdf: return dir.filePath(QStringLiteral("pi.pdf"));
        case TReportExportKind::Xlsx: return dir.filePath(QStringLiteral("pi.xlsx"));
        case TReportExportKind::Csv: return dir.filePath(QStringLiteral("pi.csv"));
        default: return QString();
        }
    });
    auto* exportButton = w->findChild<QToolButton*>(QStringLiteral("BtnExcel"));
    ASSERT_NE(exportButton, nullptr);
    // Runs every entry of the export menu. The files are read below without further waiting, so
    // each export has to be finished when its trigger returns.
    for (QAction* a : exportButton->menu()->actions())
        a->trigger();
    // The dollar invoice: its amount in dollars, what it owes and the owing's tax part in rupiah.
    const QStringList f = Rows(QStringLiteral("select INVOICEAMOUNT || '|' || OWING || '|' || OWINGDC from APINV where APINVOICEID = %1")
                                   .arg(DollarInvoice))
                              .value(0)
                              .split(u'|');
    ASSERT_EQ(f.size(), 3);
    const Currency amount = Currency::FromString(f[0]), owing = Currency::FromString(f[1]), owingTax = Currency::FromString(f[2]);
    // A tax of zero could be found in the output by chance; only an amount above zero makes the
    // searches for it mean something.
    ASSERT_GT(owingTax, Currency());
    QProcess pdf;
    // "-layout" keeps the text placed as on the page, and the final "-" sends it to standard
    // output instead of a file.
    pdf.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), dir.filePath(QStringLiteral("pi.pdf")), QStringLiteral("-")});
    // False when the program cannot be started as well as when it runs longer than 30 seconds.
    ASSERT_TRUE(pdf.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdf.readAllStandardOutput());
    for (const QString& t : {QStringLiteral("Daftar Faktur Pembelian"), QStringLiteral("US-0310"), Money(amount), Money(owingTax),
                             QStringLiteral("Overseas Supplier")})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    QFile csv(dir.filePath(QStringLiteral("pi.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(csv.readAll()).contains(Money(owing)));
    QProcess unzip;
    // An xlsx file is a zip archive. "-p" writes the contents of all its members to standard
    // output, so the sheet's XML can be searched without knowing the name of its part.
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), dir.filePath(QStringLiteral("pi.xlsx"))});
    ASSERT_TRUE(unzip.waitForFinished(30000));
    const QString xml = QString::fromUtf8(unzip.readAllStandardOutput());
    // A numeric cell keeps its bare value in a v element. The search therefore uses ToString, not
    // the formatted text of Money that the PDF and the text file are searched for.
    const auto number = [](Currency c) { return QStringLiteral("<v>%1</v>").arg(c.ToString()); };
    EXPECT_TRUE(xml.contains(number(owingTax))) << number(owingTax).toStdString() << "\n" << xml.left(3000).toStdString();
    EXPECT_TRUE(xml.contains(number(amount))) << number(amount).toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(PurchaseListWindowsTest, AClerkWithoutTheReportsRightGetsTheMessageAndNoReport)
{
    struct Case {
        const char* Right;
        std::function<TfrmPurchaseDocumentList*()> Make;
    };
    const Case cases[] = {{"PURCHASER", [&] { return new TfrmAPInvoices(nullptr, Db.get(), 1, true); }},
                          {"RECEIVEITEMR", [&] { return new TfrmAPInvoices(nullptr, Db.get(), 1, false); }},
                          {"DMR", [&] { return new TfrmDebitMemos(nullptr, Db.get(), 1); }},
                          {"MAKEPAYMENTR", [&] { return new TfrmAPCheques(nullptr, Db.get(), 1); }}};
    for (const Case& c : cases) {
        // The full set is written first and the one right set to 0 after it; in the reverse order
        // the set could overwrite the zero.
        ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(ClerkRights())));
        ExecCommit(QStringLiteral("update USERS set %1 = 0 where USERID = 1").arg(QLatin1String(c.Right)));
        // The USERS row was changed by plain SQL, so the privileges have to be read again before
        // the form is made.
        GetUserPrivilage()->Reload();
        // Emptied on each pass, because the comparison below wants exactly one message.
        Errors.clear();
        std::unique_ptr<TfrmPurchaseDocumentList> list(c.Make());
        // PrintFrom still expects a visible "Cetak" button, so a missing right does not hide it:
        // the refusal comes at the click.
        EXPECT_EQ(PrintFrom(list.get()), nullptr) << c.Right;
        // Lets anything still queued run, so a late message or a second one would show in Errors.
        QApplication::processEvents();
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")}) << c.Right;
    }
}

// The vendor list's Cetak prints every active vendor with its balance in its currency and in
// rupiah; a balance opens the payables aging detail of that vendor at the report's date; the
// payables index lists "Daftar Pemasok" and keeps the document lists out.
TEST_F(PurchaseListWindowsTest, TheVendorListPrintsTheBalancesWhichOpenTheVendorsAging)
{
    auto* list = CreateForm<TfrmPersonList>(nullptr, false, Db.get(), 1);
    ASSERT_NE(list, nullptr);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    ASSERT_TRUE(list->btnPrint->isVisible());
    EXPECT_EQ(list->btnPrint->text(), QStringLiteral("Cetak"));
    const QList<TfrmReportPriview*> before = PreviewWindows();
    QTest::mouseClick(list->btnPrint, Qt::LeftButton);
    ASSERT_EQ(PreviewWindows().size(), before.size() + 1) << Errors.join(u'|').toStdString();
    TfrmReportPriview* w = PreviewWindows().last();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Daftar Pemasok"));
    const QString csv = PagesCsv(*w);
    // What is owed to a vendor stands in GLHIST as a negative sum, so the sign is turned to get
    // the balance as printed.
    const Currency dollarHome = Currency::FromString(
        Rows(QStringLiteral("select -sum(H.BASEAMOUNT) from GLHIST H join GLACCNT G on G.GLACCOUNT = H.GLACCOUNT where H.PERSONID = %1 "
                            "and G.ACCOUNTTYPE in (8, 13)").arg(DollarVendor)).value(0));
    for (const QString& t : {QStringLiteral("Overseas Supplier"), QStringLiteral("CV O'Neil 100%_Jaya"), QStringLiteral("021-555"),
                             QStringLiteral("Bu Rina"), Money(dollarHome)})
        EXPECT_TRUE(csv.contains(t)) << t.toStdString() << "\n" << csv.toStdString();
    QStringList tags;
    const TfrxPreparedPages& pages = w->Report()->PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.TagStr.contains(QLatin1String("REPORTDRILL")))
                tags << item.TagStr;
    // Two balances on each of the four vendors.
    EXPECT_EQ(tags.size(), 8) << tags.join(u'\n').toStdString();
    // A filtered list as long as the whole one means that every tag matches: all 8 lead to the
    // aging detail and name the vendor's number, and 2 of the 8, one for each balance, carry P21.
    EXPECT_EQ(tags.filter(QStringLiteral("TNvxReportAPAgingDet")).size(), tags.size());
    EXPECT_EQ(tags.filter(QStringLiteral("APINV_VENDORID.PERSONNO")).size(), tags.size());
    EXPECT_EQ(tags.filter(QStringLiteral("P21")).size(), 2) << tags.join(u'\n').toStdString();
    // The drill matches the vendor's number as it stands.
    EXPECT_EQ(tags.filter(QStringLiteral("APINV_VENDORID.PERSONNO#LIKE#'P21'")).size(), 2) << tags.join(u'\n').toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();

    auto* index = CreateForm<TfrmNvIndexReport>();
    index->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(index));
    // Selects a group as a user would, then reads the reports listed for it. visualItemRect gives
    // viewport coordinates, so the click goes to the viewport and not to the list widget.
    const auto titlesOf = [&](const QString& group) {
        QStringList titles;
        for (int i = 0; i < index->lvMain->count(); ++i)
            if (index->lvMain->item(i)->text() == group)
                QTest::mouseClick(index->lvMain->viewport(), Qt::LeftButton, {},
                                  index->lvMain->visualItemRect(index->lvMain->item(i)).center());
        for (int i = 0; i < index->lvDetail->count(); ++i)
            titles << index->lvDetail->item(i)->text();
        return titles;
    };
    EXPECT_TRUE(titlesOf(QStringLiteral("Utang Usaha & Pemasok")).contains(QStringLiteral("Daftar Pemasok")));
    const QStringList purchases = titlesOf(QStringLiteral("Laporan Pembelian"));
    for (const char* listTitle : {"Daftar Faktur Pembelian", "Daftar Penerimaan Barang", "Daftar Retur Pembelian", "Daftar Pesanan Pembelian"})
        EXPECT_FALSE(purchases.contains(QLatin1String(listTitle))) << listTitle;
}

// A payment's discount opens the purchase payment detail of that payment over the same dates.
TEST_F(PurchaseListWindowsTest, APaymentsDiscountOpensThePaymentDetailOfThatPayment)
{
    std::unique_ptr<TfrmPurchaseDocumentList> list(new TfrmAPCheques(nullptr, Db.get(), 1));
    TfrmReportPriview* w = PrintFrom(list.get());
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    QStringList tags;
    const TfrxPreparedPages& pages = w->Report()->PreparedPages();
    // A drill is kept in the tag of a printed item, so all items of all pages are walked and those
    // naming the detail report are kept.
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.TagStr.contains(QLatin1String("TNvxReportVendorPaymentListDetail")))
                tags << item.TagStr;
    const QString number = Number("APCHEQ", "SEQUENCENO", "CHEQUEID", Payment);
    // Must hold before first() is called, which is undefined on an empty list.
    ASSERT_FALSE(tags.filter(number).isEmpty()) << tags.join(u'\n').toStdString();
    // The tag has to name the payment number's field along with the number, since that pair is
    // what limits the detail to this payment.
    EXPECT_TRUE(tags.filter(number).first().contains(QLatin1String("APCHEQ.SEQUENCENO"))) << tags.join(u'\n').toStdString();
}

} // namespace
