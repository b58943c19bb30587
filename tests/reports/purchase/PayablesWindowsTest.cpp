// The payables reports as a clerk opens them: Laporan > Indeks Laporan, "Utang Usaha & Pemasok",
// each report chosen, its format window (shown first with a new installation's settings) given
// the dates and OK; the preview shows the figures of the purchase tables, saves a PDF and
// exports; the aging's amounts open the aging detail of their vendor at the same date, a
// statement line opens its document, and an aging range of 0 is refused in the format window.
#include "PayablesReportsFixture.h"

#include "support/ReportIndexClerk.h"

#include "core/UserPrivilage.h"
#include "report/PreparedPages.h"
#include "reports/designer/NvReportFormatsForm.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/ReportPriview.h"
#include "purchase/APInvoicesForm.h"
#include "setup/PersonListForm.h"
#include "reports/purchase/PayablesReports.h"
#include "rtl/SysUtils.h"
#include "ui/AnchestorForm.h"
#include "vcl/DBCtrls.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

using namespace purchasereporttest;

namespace {

class PayablesWindowsTest : public PayablesReportsTest {
protected:
    void TearDown() override
    {
        for (TfrmReportPriview* w : testsupport::ShownReportPreviews())
            delete w;
        PayablesReportsTest::TearDown();
    }
    static TfrmNvIndexReport* PayablesIndex() { return testsupport::ShowReportIndex(QStringLiteral("Utang Usaha & Pemasok")); }
    // "Tampilkan" on the report of that title; the format window gets the dates (and the aging
    // range, when given) typed and OK. What the window said when it stayed open is in Errors.
    static TfrmReportPriview* Show(TfrmNvIndexReport* index, const QString& title, TDateTime from, TDateTime to,
                                   const QString& agingRange = {}, bool* stayed = nullptr)
    {
        return testsupport::ShowRangedReport(index, title, from, to, agingRange, stayed);
    }
};

TEST_F(PayablesWindowsTest, TheIndexListsThePayablesReportsInIndonesianAndEachPreviewsItsFigures)
{
    TfrmNvIndexReport* index = PayablesIndex();
    const QStringList titles = testsupport::IndexTitles(index);
    // Each title with a figure its preview shows for March.
    const Currency owed = Sum(QStringLiteral("select sum(OWINGP) from AP_AGINGPAYMENT('2026-03-31', 30, 0) where VENDORID = %1").arg(HomeVendor));
    const Currency balance = Sum(QStringLiteral("select AMOUNT from GET_PERSONBALANCE(%1, '2026-03-31', '2026-03-31')").arg(HomeVendor));
    const Currency paid = Sum(QStringLiteral("select CHEQUEAMOUNT from APCHEQ where CHEQUEID = %1").arg(Payment));
    const Currency settled = Sum(QStringLiteral("select PAYMENTAMOUNT + DISCOUNT + PPH23AMOUNT from APINVCHQ where CHEQUEID = %1").arg(Payment));
    const Currency taxed = Sum(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(TaxedInvoice));
    const struct {
        const char* Title;
        Currency Figure;
    } reports[] = {{"Rekening Koran Pemasok", balance},       {"Utang Belum Lunas", taxed},     {"Rincian Pembayaran Pembelian", settled},
                   {"Daftar Pembayaran Pembelian", paid}, {"Ringkasan Umur Utang", owed}, {"Rincian Umur Utang", taxed}};
    for (const auto& r : reports) {
        SCOPED_TRACE(r.Title);
        ASSERT_TRUE(titles.contains(QLatin1String(r.Title))) << titles.join(u'|').toStdString();
        TfrmReportPriview* w = Show(index, QLatin1String(r.Title), D(2026, 3, 1), D(2026, 3, 31));
        ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
        EXPECT_EQ(w->windowTitle(), QLatin1String(r.Title));
        const QString csv = testsupport::PreviewPagesCsv(*w);
        EXPECT_TRUE(csv.contains(Money(r.Figure))) << Money(r.Figure).toStdString() << "\n" << csv.toStdString();
        delete w;
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("Daftar Pemasok")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(PayablesWindowsTest, TheAgingSummarySavesAPdfExportsAndEachAmountOpensTheVendorsAgingDetail)
{
    // The odd vendor's number holds a wildcard of LIKE that its look-alike's number matches.
    ExecCommit(QStringLiteral("update PERSONDATA set PERSONNO = 'P_2' where ID = 22"));
    ExecCommit(QStringLiteral("update PERSONDATA set PERSONNO = 'PX2' where ID = 23"));
    TfrmNvIndexReport* index = PayablesIndex();
    TfrmReportPriview* w = Show(index, QStringLiteral("Ringkasan Umur Utang"), D(2026, 3, 31), D(2026, 3, 31), QStringLiteral("15"));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    testsupport::PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(testsupport::ExportPreview(*w, QStringLiteral("aging"), files));
    // The rupiah vendors' payable balance, the dollar vendor's dollars and rupiah tax part.
    const Currency home = Sum(QStringLiteral("select -sum(H.BASEAMOUNT) from GLHIST H join GLACCNT G on G.GLACCOUNT = H.GLACCOUNT where "
                                             "G.ACCOUNTTYPE = 13 and H.PERSONID = %1").arg(HomeVendor));
    const Currency dollars = Sum(QStringLiteral("select -sum(PRIMEAMOUNT) from GLHIST where GLACCOUNT = '2102' and PERSONID = %1").arg(DollarVendor));
    const Currency tax = Sum(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '2101' and PERSONID = %1").arg(DollarVendor));
    testsupport::ExpectExportsShow(files,
                                   {QStringLiteral("Ringkasan Umur Utang"), QStringLiteral("1-15"), QStringLiteral("16-30"), QStringLiteral(">60"),
                                    QStringLiteral("CV O'Neil 100%_Jaya"), Money(home), Money(dollars), QStringLiteral("+ ") + Money(tax)},
                                   Money(home), home.ToString());

    // Every amount of a vendor opens the aging detail of that vendor at the same date: the odd
    // vendor's opens its own invoice only, not the other vendor's of a look-alike name and number.
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("REPORTDRILL"));
    ASSERT_FALSE(tags.isEmpty());
    for (const QString& t : tags)
        EXPECT_TRUE(t.contains(QLatin1String("TNvxReportAPAgingDet")) && t.contains(QLatin1String("APINV_VENDORID.PERSONNO"))) << t.toStdString();
    const QStringList odd = tags.filter(QStringLiteral("P_2"));
    EXPECT_EQ(odd.size(), 7) << "the vendor's seven amounts\n" << tags.join(u'\n').toStdString();
    ExecCommit(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, INVOICEDATE, VENDORID, INVOICEAMOUNT, OWING, OWINGDC, "
                              "RATE, FISCALRATE) values (90, 'X-90', 'LOOKALIKE-1', 1, '2026-03-20', 23, 700, 700, 0, 1, 1)"));
    TfrmReportPriview* detail = testsupport::DrillPreview(*w, odd.value(0));
    ASSERT_NE(detail, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Rincian Umur Utang"));
    const QString csvDetail = testsupport::PreviewPagesCsv(*detail);
    EXPECT_TRUE(csvDetail.contains(QLatin1String("ON-100%_1"))) << csvDetail.toStdString();
    EXPECT_TRUE(csvDetail.contains(QLatin1String("31 Mar 2026"))) << csvDetail.toStdString();
    for (const char* other : {"LOOKALIKE-1", "INV-0306", "US-0310"})
        EXPECT_FALSE(csvDetail.contains(QLatin1String(other))) << other << "\n" << csvDetail.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

TEST_F(PayablesWindowsTest, AStatementLineOpensItsDocument)
{
    TfrmNvIndexReport* index = PayablesIndex();
    TfrmReportPriview* w = Show(index, QStringLiteral("Rekening Koran Pemasok"), D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_NE(w, nullptr) << Errors.join(u'|').toStdString();
    const QStringList tags = testsupport::PreviewDrillTags(*w, QStringLiteral("MODULEDRILL"));
    const auto opens = [&](const char* page, int id) {
        return !tags.filter(QStringLiteral("<PAGENAME>%1</PAGENAME><RELATIONID>%2</RELATIONID>").arg(QLatin1String(page)).arg(id)).isEmpty();
    };
    EXPECT_TRUE(opens("TShowPage_PurchaseInvoice", TaxedInvoice)) << tags.join(u'\n').toStdString();
    EXPECT_TRUE(opens("TShowPage_PurchaseReturn", Return)) << tags.join(u'\n').toStdString();
    EXPECT_TRUE(opens("TShowPage_VendorPayment", Payment)) << tags.join(u'\n').toStdString();
}

TEST_F(PayablesWindowsTest, AnAgingRangeOfNoDaysIsRefusedInTheFormatWindow)
{
    TfrmNvIndexReport* index = PayablesIndex();
    for (const char* title : {"Ringkasan Umur Utang", "Rincian Umur Utang"}) {
        // No days, however written (a minus sign cannot be typed).
        for (const char* range : {"0", "00"}) {
            Errors.clear();
            bool stayed = false;
            EXPECT_EQ(Show(index, QLatin1String(title), D(2026, 3, 31), D(2026, 3, 31), QLatin1String(range), &stayed), nullptr) << title << range;
            EXPECT_TRUE(stayed) << title << " " << range;
            ASSERT_EQ(Errors.size(), 1) << title << " " << range;
            EXPECT_TRUE(Errors[0].contains(QLatin1String("Rentang Umur Laporan"))) << Errors[0].toStdString();
        }
    }
}

TEST_F(PayablesWindowsTest, AClerkWithoutThePayablesRightGetsTheMessageAndNoReport)
{
    ExecCommit(QStringLiteral("update USERS set VENDORR = 0, MAKEPAYMENTR = 0, PURCHASER = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    TfrmNvIndexReport* index = PayablesIndex();
    for (const char* title : {"Ringkasan Umur Utang", "Rekening Koran Pemasok", "Rincian Pembayaran Pembelian", "Utang Belum Lunas"}) {
        Errors.clear();
        EXPECT_EQ(testsupport::PreviewWithoutFormat(index, QLatin1String(title)), nullptr) << title;
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")}) << title;
    }
}

// From the lists: a vendor's balance in the vendor list opens the payables aging detail of that
// vendor at the list's date, and a payment's discount in the payment list opens the purchase
// payment detail of that payment.
TEST_F(PayablesWindowsTest, TheListsDrillsOpenTheAgingDetailOfTheVendorAndThePaymentDetailOfThePayment)
{
    auto* vendors = CreateForm<TfrmPersonList>(nullptr, false, Db.get(), 1);
    vendors->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vendors));
    QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
    QTest::mouseClick(vendors->btnPrint, Qt::LeftButton);
    TfrmReportPriview* list = testsupport::NewReportPreview(before);
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    const QStringList balances = testsupport::PreviewDrillTags(*list, QStringLiteral("REPORTDRILL")).filter(QStringLiteral("P20"));
    ASSERT_FALSE(balances.isEmpty());
    TfrmReportPriview* aging = testsupport::DrillPreview(*list, balances.first());
    ASSERT_NE(aging, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(aging->windowTitle(), QStringLiteral("Rincian Umur Utang"));
    QString csv = testsupport::PreviewPagesCsv(*aging);
    for (const char* own : {"INV-0306", "INV-0307", "INV-0309"})
        EXPECT_TRUE(csv.contains(QLatin1String(own))) << own << "\n" << csv.toStdString();
    for (const char* other : {"US-0310", "ON-100%_1"})
        EXPECT_FALSE(csv.contains(QLatin1String(other))) << other;

    std::unique_ptr<TfrmPurchaseDocumentList> payments(new TfrmAPCheques(nullptr, Db.get(), 1));
    payments->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(payments.get()));
    payments->chkDate->setChecked(true);
    payments->edtFromDate->SetDate(D(2026, 3, 1));
    payments->edtToDate->SetDate(D(2026, 3, 31));
    payments->Requery();
    before = testsupport::ShownReportPreviews();
    QTest::mouseClick(payments->findChild<QPushButton*>(QStringLiteral("btnPrint")), Qt::LeftButton);
    TfrmReportPriview* paymentList = testsupport::NewReportPreview(before);
    ASSERT_NE(paymentList, nullptr) << Errors.join(u'|').toStdString();
    const QString number = Rows(QStringLiteral("select SEQUENCENO from APCHEQ where CHEQUEID = %1").arg(Payment)).value(0);
    const QStringList discounts = testsupport::PreviewDrillTags(*paymentList, QStringLiteral("TNvxReportVendorPaymentListDetail")).filter(QStringLiteral("'%1'").arg(number));
    ASSERT_FALSE(discounts.isEmpty()) << number.toStdString();
    TfrmReportPriview* detail = testsupport::DrillPreview(*paymentList, discounts.first());
    ASSERT_NE(detail, nullptr) << Errors.join(u'|').toStdString();
    EXPECT_EQ(detail->windowTitle(), QStringLiteral("Rincian Pembayaran Pembelian"));
    csv = testsupport::PreviewPagesCsv(*detail);
    EXPECT_TRUE(csv.contains(QLatin1String("INV-0306"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(Money(Currency::FromString(QStringLiteral("10500"))))) << csv.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The purchase-invoice list chosen on a vendor whose name holds an apostrophe, "%" and "_", on a
// currency and on the open invoices only, as a clerk chooses them: the list shows those invoices
// and "Cetak" prints exactly them, not those of a vendor whose name differs only there.
TEST_F(PayablesWindowsTest, TheInvoiceListShowsAndPrintsItsChosenVendorCurrencyAndOpenInvoices)
{
    ExecCommit(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, INVOICEDATE, VENDORID, INVOICEAMOUNT, OWING, "
                              "OWINGDC, RATE, FISCALRATE) values (90, 'X-90', 'LOOKALIKE-1', 1, '2026-03-20', 23, 700, 700, 0, 1, 1)"));
    ExecCommit(QStringLiteral("update APINV set OWING = 0 where APINVOICEID = %1").arg(ReceiptBill));
    auto list = std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), 1, true);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    // Open invoices only at first; here every one until the clerk ticks the box again below.
    ASSERT_TRUE(list->cbOutstand->isChecked());
    list->cbOutstand->setChecked(false);
    list->chkDate->setChecked(true);
    list->edtFromDate->SetDate(D(2026, 3, 1));
    list->edtToDate->SetDate(D(2026, 3, 31));
    const auto numbers = [&] {
        QStringList n;
        for (const TfrmAPInvoices::Row& r : list->Rows())
            n << r.InvoiceNo;
        n.sort();
        return n;
    };
    const auto print = [&]() -> QString {
        auto* button = list->findChild<QPushButton*>(QStringLiteral("btnPrint"));
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        QTest::mouseClick(button, Qt::LeftButton);
        TfrmReportPriview* w = testsupport::NewReportPreview(before);
        return w ? testsupport::PreviewPagesCsv(*w) : QString();
    };
    // A combo's entry chosen by the arrow keys, as a clerk does.
    const auto choose = [](QComboBox* box, int index) {
        box->setFocus();
        while (box->currentIndex() < index)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > index)
            QTest::keyClick(box, Qt::Key_Up);
    };
    const int odd = list->cboVendor->findData(OddVendor);
    ASSERT_GE(odd, 0);
    choose(list->cboVendor, odd);
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("ON-100%_1")});
    QString csv = print();
    EXPECT_TRUE(csv.contains(QLatin1String("ON-100%_1"))) << csv.toStdString();
    for (const char* other : {"LOOKALIKE-1", "INV-0306", "US-0310"})
        EXPECT_FALSE(csv.contains(QLatin1String(other))) << other << "\n" << csv.toStdString();
    // All vendors of the dollar currency.
    choose(list->cboVendor, 0);
    const int usd = list->cboCurrency->findText(QStringLiteral("USD"));
    ASSERT_GE(usd, 0);
    choose(list->cboCurrency, usd);
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("US-0310")});
    csv = print();
    EXPECT_TRUE(csv.contains(QLatin1String("US-0310"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("INV-0306"))) << csv.toStdString();
    // Every currency, open invoices only: the paid one leaves both the list and the printout.
    choose(list->cboCurrency, 0);
    list->cbOutstand->setFocus();
    QTest::keyClick(list->cbOutstand, Qt::Key_Space);
    ASSERT_TRUE(list->cbOutstand->isChecked());
    EXPECT_FALSE(numbers().contains(QStringLiteral("INV-0307"))) << numbers().join(u'|').toStdString();
    EXPECT_TRUE(numbers().contains(QStringLiteral("INV-0306")));
    csv = print();
    EXPECT_FALSE(csv.contains(QLatin1String("INV-0307"))) << csv.toStdString();
    EXPECT_TRUE(csv.contains(QLatin1String("INV-0306"))) << csv.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

} // namespace
