// What a clerk sees: Laporan > Indeks Laporan lists the cash-and-bank and the audit reports with
// their Indonesian titles under their rights; each previews with the dates typed into the format
// window, saves as PDF and exports; the voucher list's Print, the reconciliation window's Preview
// and the bank book page open theirs for what is on screen.
#include "CashBankFixture.h"

#include "ledger/BankReconcileForm.h"
#include "ledger/JVsForm.h"
#include "report/ReportPreview.h"
#include "reports/other/AuditReports.h"
#include "reports/other/CashBankReports.h"
#include "support/PreviewDrill.h"
#include "support/ReportIndexClerk.h"
#include "support/ScriptedDialogs.h"
#include "vcl/Controls.h"

#include <gtest/gtest.h>
#include <QtWidgets/QCheckBox>

using namespace cashbanktest;
using namespace testsupport;

namespace {

const QStringList CashBankTitles{
    QStringLiteral("Daftar Akun Kas dan Bank"),    QStringLiteral("Buku Bank"),
    QStringLiteral("Rekonsiliasi Bank"),           QStringLiteral("Histori Rekonsiliasi Bank"),
    QStringLiteral("Ringkasan Proyeksi Arus Kas"), QStringLiteral("Rincian Proyeksi Arus Kas"),
    QStringLiteral("Arus Kas per Akun"),           QStringLiteral("Cek Belum Jatuh Tempo"),
    QStringLiteral("Rincian Daftar Pembayaran"),   QStringLiteral("Ringkasan Pembayaran per Bank"),
    QStringLiteral("Rincian Pembayaran per Bank"), QStringLiteral("Rincian Daftar Penerimaan"),
    QStringLiteral("Ringkasan Penerimaan per Bank"), QStringLiteral("Rincian Penerimaan per Bank")};

const QStringList AuditTitles{QStringLiteral("Ringkasan Jejak Audit"), QStringLiteral("Rincian Jejak Audit"),
                              QStringLiteral("Neraca Saldo Kertas Kerja"),
                              QStringLiteral("Laporan Selisih Saldo Persediaan dan Nilai Barang")};

} // namespace

class CashBankWindowsTest : public CashBankTest {
protected:
    void TearDown() override
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != &Main)
                w->close();
        CashBankTest::TearDown();
    }
};

TEST_F(CashBankWindowsTest, EveryCashBankReportPreviewsSavesAsPdfAndExports)
{
    TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Kas dan Bank"));
    ASSERT_NE(index, nullptr);
    EXPECT_EQ(IndexTitles(index), CashBankTitles);
    const Currency cash = Sum(QStringLiteral("select sum(PRIMEAMOUNT) from GLHIST where GLACCOUNT = '1101' and TRANSDATE <= '2026-01-31'"));
    const struct {
        QString Title;
        QStringList Shown; // texts the PDF holds
        QString Amount;    // a text the CSV holds
    } cases[] = {
        {CashBankTitles[0], {QStringLiteral("Bank Mandiri"), QStringLiteral("Bank USD")}, Money(cash)},
        {CashBankTitles[1], {QStringLiteral("Saldo Awal"), QStringLiteral("KK-05")}, Money(cash)},
        {CashBankTitles[2], {QStringLiteral("Bukti Penyewa")}, Money(Amount("1150000"))},
        {CashBankTitles[3], {QStringLiteral("Cash")}, Money(Amount("10700000"))},
        {CashBankTitles[4], {QStringLiteral("Proyeksi Penerimaan Kas")}, QStringLiteral("IDR")},
        {CashBankTitles[5], {QStringLiteral("SI-0103")}, QStringLiteral("SI-0103")},
        {CashBankTitles[6], {QStringLiteral("Pembayaran"), QStringLiteral("Office expense")}, Money(Amount("-345000.5"))},
        {CashBankTitles[7], {QStringLiteral("BG-0215")}, Money(Amount("500000"))},
        {CashBankTitles[8], {QStringLiteral("KK-05"), QStringLiteral("Materai")}, Money(Amount("45000.5"))},
        {CashBankTitles[9], {QStringLiteral("KK-05")}, Money(Amount("545000.5"))},
        {CashBankTitles[10], {QStringLiteral("Alat tulis")}, Money(Amount("300000"))},
        {CashBankTitles[11], {QStringLiteral("Sewa gudang")}, Money(Amount("150000"))},
        {CashBankTitles[12], {QStringLiteral("KM-07")}, Money(Amount("1150000"))},
        {CashBankTitles[13], {QStringLiteral("Sewa ruko")}, Money(Amount("500000"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        // The as-of reports take the end of the range; the projected flows a later day, the cash
        // flow February too (the post-dated cheques are posted on their dates).
        const TDateTime to = c.Title == CashBankTitles[4] || c.Title == CashBankTitles[5] ? D(2026, 3, 31)
                             : c.Title == CashBankTitles[6]                               ? D(2026, 2, 28)
                                                                                          : D(2026, 1, 31);
        TfrmReportPriview* preview = ShowRangedReport(index, c.Title, D(2026, 1, 1), to);
        ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(Errors, QStringList());
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("kas-bank"), files));
        for (const QString& t : c.Shown)
            EXPECT_TRUE(files.PdfText.contains(t)) << t.toStdString() << "\n" << files.PdfText.toStdString();
        EXPECT_TRUE(files.Csv.contains(c.Amount)) << c.Amount.toStdString() << "\n" << files.Csv.toStdString();
        EXPECT_FALSE(files.XlsxXml.isEmpty());
        // A projected flow opens its invoice, a sales or a purchase invoice.
        if (c.Title == CashBankTitles[5]) {
            const QString tags = PreviewDrillTags(*preview, QStringLiteral("MODULEDRILL")).join(u'\n');
            for (const char* page : {"TShowPage_SalesInvoice", "TShowPage_PurchaseInvoice"})
                EXPECT_TRUE(tags.contains(QLatin1String(page))) << page << "\n" << tags.left(2000).toStdString();
        }
        // The cash flow's lines open their transactions: the receipt and the payments.
        if (c.Title == CashBankTitles[6]) {
            const QString tags = PreviewDrillTags(*preview, QStringLiteral("MODULEDRILL")).join(u'\n');
            for (const char* page : {"TShowPage_OtherPayment", "TShowPage_OtherDeposit", "TShowPage_CustReceipt", "TShowPage_VendorPayment"})
                EXPECT_TRUE(tags.contains(QLatin1String(page))) << page << "\n" << tags.left(2000).toStdString();
        }
        preview->close();
    }
    index->close();
}

TEST_F(CashBankWindowsTest, EveryAuditReportPreviewsSavesAsPdfAndExports)
{
    TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Laporan Audit"));
    ASSERT_NE(index, nullptr);
    // Beside the receivables' confirmation letter of its own family, the four in their order.
    QStringList listed = IndexTitles(index);
    listed.removeAll(QStringLiteral("Konfirmasi Piutang Usaha"));
    EXPECT_EQ(listed, AuditTitles);
    const struct {
        QString Title;
        TDateTime From, To;
        QString Shown, Amount;
    } cases[] = {
        {AuditTitles[0], Date(), Date(), QStringLiteral("Dihapus"), QStringLiteral("Bukti Jurnal Umum")},
        {AuditTitles[1], Date(), Date(), QStringLiteral("Bukti Jurnal Umum"), Money(Amount("75000"))},
        {AuditTitles[2], D(2026, 1, 31), D(2026, 1, 31), QStringLiteral("Inventory"), Money(Amount("35075000"))},
        {AuditTitles[3], D(2026, 1, 31), D(2026, 1, 31), QStringLiteral("JV-INV"), Money(Amount("75000"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        TfrmReportPriview* preview = ShowRangedReport(index, c.Title, c.From, c.To);
        ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(Errors, QStringList());
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("audit"), files));
        EXPECT_TRUE(files.PdfText.contains(c.Shown)) << c.Shown.toStdString() << "\n" << files.PdfText.toStdString();
        EXPECT_TRUE(files.Csv.contains(c.Amount)) << c.Amount.toStdString() << "\n" << files.Csv.toStdString();
        // The voucher that explains the inventory difference opens from its line.
        if (c.Title == AuditTitles[3]) {
            const QString tags = PreviewDrillTags(*preview, QStringLiteral("MODULEDRILL")).join(u'\n');
            EXPECT_TRUE(tags.contains(QStringLiteral("<PAGENAME>TShowPage_JournalVoucher</PAGENAME><RELATIONID>%1</RELATIONID>").arg(InventoryVoucher)))
                << tags.left(2000).toStdString();
        }
        preview->close();
    }
    index->close();
}

// The rights: the payment reports with the payment right alone, the bank reports with the bank
// book right, the audit reports and the projected flows with the financial report right.
TEST_F(CashBankWindowsTest, EachReportAsksForItsOwnRight)
{
    SetClerkRights("BANKBOOK = 0, OPR = 1, ODR = 0, BRR = 0, BRC = 0, FINANCIALREPORTR = 0");
    const struct {
        const TNvxReportClass& Class;
        bool Allowed;
    } cases[] = {{ReportClassOf<TNvxReportOtherPaymentListSummary>(), true}, {ReportClassOf<TNvxReportOtherPaymentByBankDetail>(), true},
                 {ReportClassOf<TNvxReportOtherDepositListDetail>(), false}, {ReportClassOf<TNvxReportBankBook>(), false},
                 {ReportClassOf<TNvxReportCashFlowByAccount>(), false},    {ReportClassOf<TNvxReportPCFSum>(), false},
                 {ReportClassOf<TNvxReportBankReconciliationSum>(), false}, {ReportClassOf<TNvxReportAuditTrailSummary>(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Class.ClassName.toStdString());
        QString message;
        try {
            c.Class.Create(false);
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message.isEmpty(), c.Allowed) << message.toStdString();
    }
    SetClerkRights("BRC = 1");
    EXPECT_NO_THROW(ReportClassOf<TNvxReportBankReconciliationSum>().Create(false));
    EXPECT_ANY_THROW(ReportClassOf<TNvxReportBankReconciliationHist>().Create(false));
}

// The voucher list's Print: the payments (or deposits) since the company's start in the list's
// order, never the other kind.
TEST_F(CashBankWindowsTest, TheVoucherListPrintsItsPaymentsOrDeposits)
{
    for (int kind : {2, 3}) {
        SCOPED_TRACE(kind);
        auto* list = CreateForm<TfrmJVs>(nullptr, kind, 1, Db.get());
        // Every voucher of the kind, whatever its date.
        list->chkDate->setChecked(false);
        TfrmReportPriview* preview = PrintShownList(list, list->btnPrint);
        ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("voucher-list"), files));
        const QString own = Number(kind == 2 ? Payment1 : Deposit1);
        const QString other = Number(kind == 2 ? Deposit1 : Payment1);
        EXPECT_TRUE(files.Csv.contains(own)) << files.Csv.toStdString();
        EXPECT_FALSE(files.Csv.contains(other)) << files.Csv.toStdString();
        EXPECT_TRUE(files.Csv.contains(Money(Sum(QStringLiteral("select JVAMOUNT from JV where JVNUMBER = '%1'").arg(own))))) << files.Csv.toStdString();
        preview->close();
        list->close();
    }
}

// The reconciliation window's Preview: the summary of the account and statement date on screen.
TEST_F(CashBankWindowsTest, TheReconciliationWindowPreviewsItsSummary)
{
    auto* form = CreateForm<TfrmBankReconcile>(nullptr, Db.get(), FirstReconcile, QStringLiteral("1101"), 1);
    form->resize(1000, 600);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // The window saves before it previews: the reconciliation's statement balance stands apart
    // from the calculated one, and the clerk keeps it.
    ScriptedDialogs dialogs;
    for (int i = 0; i < 3; ++i)
        dialogs.Answer(mrYes);
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    QTest::mouseClick(form->PriviewButton, Qt::LeftButton);
    QApplication::processEvents();
    TfrmReportPriview* preview = NewReportPreview(before);
    ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("reconcile"), files));
    // As of 15 January: the deposit of the 10th still outstanding, titled with that date.
    EXPECT_TRUE(files.PdfText.contains(QStringLiteral("15/1/2026"))) << files.PdfText.toStdString();
    EXPECT_TRUE(files.Csv.contains(QStringLiteral("Bukti Penyewa"))) << files.Csv.toStdString();
    EXPECT_FALSE(files.Csv.contains(QStringLiteral("Bank Mandiri"))) << files.Csv.toStdString();
    preview->close();
    form->close();
}

// The bank book page as the bank book window hands it: one account by its number, of two
// accounts of one name.
TEST_F(CashBankWindowsTest, TheBankBookPageListsTheAccountOfItsNumberOnly)
{
    for (const char* account : {"1103", "1104"}) {
        SCOPED_TRACE(account);
        const QList<TfrmReportPriview*> before = ShownReportPreviews();
        PreviewBankBook(QLatin1String(account), D(2026, 1, 1), D(2026, 1, 31));
        TfrmReportPriview* preview = NewReportPreview(before);
        ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("bank-book"), files));
        const bool first = QLatin1String(account) == QLatin1String("1103");
        EXPECT_EQ(files.Csv.contains(QStringLiteral("KM-08")), first) << files.Csv.toStdString();
        EXPECT_EQ(files.Csv.contains(QStringLiteral("KK-09")), !first) << files.Csv.toStdString();
        const Currency closing =
            Sum(QStringLiteral("select sum(PRIMEAMOUNT) from GLHIST where GLACCOUNT = '%1' and TRANSDATE <= '2026-01-31'").arg(QLatin1String(account)));
        EXPECT_TRUE(files.Csv.contains(Money(closing))) << files.Csv.toStdString();
        preview->close();
    }
}

// A double click on a line of the shown preview opens its document's window on that document:
// the cash flow's payment, deposit, customer receipt and vendor payment, a projected flow's sales and purchase
// invoice, and the voucher that explains the inventory difference.
TEST_F(CashBankWindowsTest, ADoubleClickOnALineOpensItsDocument)
{
    const QString receiptNo = Rows(QStringLiteral("select SEQUENCENO from ARPMT where PAYMENTID = %1").arg(Receipt)).value(0);
    const QString billNo = Rows(QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = %1").arg(HomeBill)).value(0);
    const QString paymentNo = Rows(QStringLiteral("select SEQUENCENO from APCHEQ where CHEQUEID = %1").arg(VendorPayment)).value(0);
    const struct {
        const char* Category;
        QString Title;
        TDateTime From, To;
        const char* Page;
        int Record;
        const char* Window;
        QString Number;
    } cases[] = {
        {"Kas dan Bank", CashBankTitles[6], D(2026, 1, 1), D(2026, 2, 28), "TShowPage_OtherPayment", Payment1, "frmJV", Number(Payment1)},
        {"Kas dan Bank", CashBankTitles[6], D(2026, 1, 1), D(2026, 2, 28), "TShowPage_OtherDeposit", Deposit1, "frmJV", Number(Deposit1)},
        {"Kas dan Bank", CashBankTitles[6], D(2026, 1, 1), D(2026, 2, 28), "TShowPage_CustReceipt", Receipt, "frmARPayment", receiptNo},
        {"Kas dan Bank", CashBankTitles[6], D(2026, 1, 1), D(2026, 2, 28), "TShowPage_VendorPayment", VendorPayment, "frmAPCheque", paymentNo},
        {"Kas dan Bank", CashBankTitles[5], D(2026, 1, 1), D(2026, 3, 31), "TShowPage_SalesInvoice", HomeInvoice, "frmARInvoice",
         QStringLiteral("SI-0103")},
        {"Kas dan Bank", CashBankTitles[5], D(2026, 1, 1), D(2026, 3, 31), "TShowPage_PurchaseInvoice", HomeBill, "frmAPInvoice", billNo},
        {"Laporan Audit", AuditTitles[3], D(2026, 1, 31), D(2026, 1, 31), "TShowPage_JournalVoucher", InventoryVoucher, "frmJV",
         QStringLiteral("JV-INV")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Page) + " " + std::to_string(c.Record));
        TfrmNvIndexReport* index = ShowReportIndex(QLatin1String(c.Category));
        TfrmReportPriview* preview = ShowRangedReport(index, c.Title, c.From, c.To);
        ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
        QWidget* window = DoubleClickDrill(*preview, QLatin1String(c.Page), c.Record);
        ASSERT_NE(window, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(window->objectName(), QLatin1String(c.Window));
        EXPECT_TRUE(EditTexts(window).contains(c.Number)) << c.Number.toStdString() << " in " << EditTexts(window).join(u'|').toStdString();
        window->close();
        preview->close();
        index->close();
        QApplication::processEvents();
    }
}
