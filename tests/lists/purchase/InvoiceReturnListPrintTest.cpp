// The printed lists of purchase invoices and purchase returns, printed from the shown list with
// its filters as the clerk set them: the preview's PDF holds exactly the rows of a plain select
// of the same filters, with their amounts, and its total is their plain sum; a vendor whose name
// carries a quote, a comma and double quotes filters the printed list as it filters the shown one.

#include "support/ClerkKeyboard.h"
#include "support/IndonesianMessages.h"
#include "support/LayoutFaults.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/Screenshot.h"

#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "purchase/APInvoicesForm.h"
#include "purchase/DebitMemosForm.h"
#include "purchase/PurchaseForms.h"
#include "reports/generator/ReportPriview.h"
#include "reports/purchase/PurchaseListReports.h"
#include "rtl/Currency.h"

#include <QtCore/QDate>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace testsupport;

namespace {

const QDate Today = QDate::currentDate();
const QDate MonthStart(Today.year(), Today.month(), 1);

QString Iso(QDate d) { return d.toString(Qt::ISODate); }

const char* const Hostile = "Toko O'Brien, \"Tbk\"";

class InvoiceReturnListPrintTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override { return "PURCHASEL = 1, RECEIVEITEML = 1, DML = 1, PURCHASER = 1, DMR = 1"; }
    void RegisterForms() override
    {
        RegisterPurchaseForms();
        RegisterPurchaseListReports();
    }
    void SeedCompany() override
    {
        QStringList sql{
            "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
            "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
            "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (1, 'N30', 30)",
            QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE) "
                           "values (0, 'PT Uji', 1, %1, '%1-01-01') matching (COMPANYNO)")
                .arg(Today.year() - 1),
            "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (201, 'V-01', 1, 'Pemasok Utama', 1)",
            QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (202, 'V-02', 1, '%1', 2)")
                .arg(QString::fromLatin1(Hostile).replace(u'\'', QStringLiteral("''"))),
            "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (203, 'V-03', 1, 'Citra', 1)",
        };
        const struct {
            int Id;
            const char* No;
            QDate Date;
            int Vendor, Posted, Bill;
            const char* Amount;
            const char* Owing;
        } invoices[] = {{1, "INV-01", Today, 201, 1, 0, "1000.25", "1000.25"},
                        {2, "INV-02", MonthStart, 202, 1, 1, "2000.50", "0"},
                        {3, "INV-03", Today.addDays(-40), 201, 1, 0, "3000", "3000"},
                        {4, "RI-01", Today, 201, 0, 0, "500", "500"},
                        {5, "INV-04", Today, 203, 1, 0, "4000.75", "1500"},
                        {6, "INV-05", Today, 202, 1, 0, "700", "700"}};
        for (const auto& i : invoices)
            sql << QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, TERMSID, "
                                  "INVOICEAMOUNT, OWING, OWINGDC, POSTED, BILL, DESCRIPTION) values (%1, 'F-%1', '%2', '%3', %4, 1, "
                                  "%5, %6, 0, %7, %8, 'Doc %2')")
                       .arg(i.Id)
                       .arg(QLatin1String(i.No), Iso(i.Date))
                       .arg(i.Vendor)
                       .arg(QLatin1String(i.Amount), QLatin1String(i.Owing))
                       .arg(i.Posted)
                       .arg(i.Bill);
        const struct {
            int Id;
            const char* No;
            QDate Date;
            int Vendor, Invoice;
            const char* Amount;
        } returns[] = {{1, "PR-01", Today, 201, 1, "250.50"}, {2, "PR-02", Today.addDays(-40), 202, 2, "100"},
                       {3, "PR-03", MonthStart, 202, 6, "70.25"}};
        for (const auto& r : returns)
            sql << QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, INVOICEDATE, VENDORID, APINVOICEID, INVOICEAMOUNT, "
                                  "DESCRIPTION) values (%1, '%2', '%3', %4, %5, %6, 'Retur %2')")
                       .arg(r.Id)
                       .arg(QLatin1String(r.No), Iso(r.Date))
                       .arg(r.Vendor)
                       .arg(r.Invoice)
                       .arg(QLatin1String(r.Amount));
        for (const QString& s : sql)
            ExecCommit(s);
    }
    void SetUp() override
    {
        ReportProgramTest::SetUp();
        // The company's data as the program holds it once the company is open (its start date is
        // the printed list's first date when the list is not filtered by date).
        auto company = TKestrovaGlobalData::Create<TCompanyData>();
        company->Reload();
        SetCompanyData(std::move(company));
    }
    void TearDown() override
    {
        for (TfrmReportPriview* w : ShownReportPreviews())
            delete w;
        ReportProgramTest::TearDown();
    }

    // The list's Print clicked: the preview's PDF text, the preview closed.
    template <class L>
    QString PrintedText(L& list, const char* stem)
    {
        const QList<TfrmReportPriview*> before = ShownReportPreviews();
        Errors.clear();
        QPushButton* print = list.template findChild<QPushButton*>(QStringLiteral("btnPrint"));
        EXPECT_NE(print, nullptr);
        if (!print)
            return {};
        print->click();
        if (!WaitFor([&] { return NewReportPreview(before) != nullptr; })) {
            ADD_FAILURE() << "no preview: " << Errors.join(u'|').toStdString();
            return {};
        }
        TfrmReportPriview* preview = NewReportPreview(before);
        PreviewExports files;
        ExportPreview(*preview, QLatin1String(stem), files);
        delete preview;
        return files.PdfText;
    }
    static void Pick(QComboBox* box, int id)
    {
        const int index = box->findData(id);
        ASSERT_GE(index, 0) << id;
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    // Every number of the table, and those the plain select gives: the printed text holds the
    // latter and none of the others, each with its amount, and their total.
    void ExpectPrinted(const QString& text, const QString& table, const QString& where, const std::string& what)
    {
        const QStringList all = Rows(QStringLiteral("select INVOICENO from %1").arg(table));
        const QStringList wanted = Rows(QStringLiteral("select INVOICENO from %1 R where %2").arg(table, where));
        ASSERT_FALSE(wanted.isEmpty()) << what;
        for (const QString& n : all)
            EXPECT_EQ(text.contains(n), wanted.contains(n)) << what << ": " << n.toStdString() << "\n" << text.toStdString();
        for (const QString& a : Rows(QStringLiteral("select INVOICEAMOUNT from %1 R where %2").arg(table, where)))
            EXPECT_TRUE(text.contains(Money(Amount(a)))) << what << ": " << a.toStdString() << "\n" << text.toStdString();
        const Currency total = Sum(QStringLiteral("select sum(INVOICEAMOUNT) from %1 R where %2").arg(table, where));
        EXPECT_TRUE(text.contains(Money(total))) << what << ": total " << Money(total).toStdString() << "\n" << text.toStdString();
    }
};

TEST_F(InvoiceReturnListPrintTest, ThePrintedInvoiceListHoldsTheShownFiltersRowsAndTheirTotal)
{
    TfrmAPInvoices list(nullptr, Db.get(), 1, true);
    list.show();
    const QString month = QStringLiteral("R.POSTED = 1 and R.INVOICEDATE between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today));
    // This month's open invoices at first.
    ASSERT_TRUE(list.chkDate->isChecked());
    ASSERT_TRUE(list.cbOutstand->isChecked());
    EXPECT_TRUE(list.windowTitle().endsWith(u' ' + ProjectResourceString::STR_SFiltered.Text())) << list.windowTitle().toStdString();
    ShotOfWindow(&list, "purchase-invoice-list-first");
    ExpectPrinted(PrintedText(list, "ap-invoices-open"), QStringLiteral("APINV"), month + QStringLiteral(" and R.OWING > 0"),
                  "open invoices");
    // Every invoice of the month of the vendor whose name is hostile.
    list.cbOutstand->click();
    Pick(list.cboVendor, 202);
    ASSERT_EQ(list.Rows().size(), 2u);
    ExpectPrinted(PrintedText(list, "ap-invoices-vendor"), QStringLiteral("APINV"), month + QStringLiteral(" and R.VENDORID = 202"),
                  Hostile);
    // Only the bills of every vendor.
    Pick(list.cboVendor, -1);
    list.cbInvoice->click();
    ASSERT_EQ(list.Rows().size(), 1u);
    ExpectPrinted(PrintedText(list, "ap-invoices-bills"), QStringLiteral("APINV"), month + QStringLiteral(" and R.BILL = 1"),
                  "bills");
}

TEST_F(InvoiceReturnListPrintTest, ThePrintedReturnListHoldsTheShownFiltersRowsAndTheirTotal)
{
    TfrmDebitMemos list(nullptr, Db.get(), 1);
    list.show();
    // Every return at first: the date filter starts off.
    ASSERT_FALSE(list.chkDate->isChecked());
    ShotOfWindow(&list, "purchase-return-list-first");
    ExpectPrinted(PrintedText(list, "ap-returns-all"), QStringLiteral("APRETURN"), QStringLiteral("1 = 1"), "every return");
    Pick(list.cboVendor, 202);
    ASSERT_EQ(list.DBGrid->rowCount(), 2);
    ExpectPrinted(PrintedText(list, "ap-returns-vendor"), QStringLiteral("APRETURN"), QStringLiteral("R.VENDORID = 202"), Hostile);
    list.chkDate->click();
    ASSERT_EQ(list.DBGrid->rowCount(), 1);
    ExpectPrinted(PrintedText(list, "ap-returns-month"), QStringLiteral("APRETURN"),
                  QStringLiteral("R.VENDORID = 202 and R.INVOICEDATE between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today)), Hostile);
}

// The vendor and currency boxes hold only their items: a clerk typing a vendor's first letters
// picks that vendor and the list follows, letters no vendor starts with leave the choice as it
// was, and Space drops the list down; no text outside the items can be left in a box.
TEST_F(InvoiceReturnListPrintTest, TheVendorBoxTakesOnlyItsItemsAsTheClerkTypes)
{
    TfrmAPInvoices invoices(nullptr, Db.get(), 1, true);
    TfrmDebitMemos returns(nullptr, Db.get(), 1);
    invoices.show();
    invoices.cbOutstand->click();
    for (QComboBox* box : {invoices.cboVendor, invoices.cboCurrency, returns.cboVendor, returns.cboCurrency})
        EXPECT_FALSE(box->isEditable()) << box->objectName().toStdString();
    invoices.cboVendor->setFocus();
    QTest::keyClicks(invoices.cboVendor, QStringLiteral("cit"));
    EXPECT_EQ(invoices.cboVendor->currentText(), QStringLiteral("Citra"));
    QStringList shown;
    for (const auto& r : invoices.Rows())
        shown << r.InvoiceNo;
    EXPECT_EQ(shown, Rows(QStringLiteral("select INVOICENO from APINV where POSTED = 1 and VENDORID = 203 and INVOICEDATE between "
                                         "'%1' and '%2'")
                              .arg(Iso(MonthStart), Iso(Today))));
    QTest::qWait(1100); // the box's own search forgets the typed letters
    QTest::keyClicks(invoices.cboVendor, QStringLiteral("zzz"));
    EXPECT_EQ(invoices.cboVendor->currentText(), QStringLiteral("Citra"));
    EXPECT_GE(invoices.cboVendor->findText(invoices.cboVendor->currentText()), 0);
    returns.show();
    returns.activateWindow();
    returns.cboVendor->setFocus();
    QTest::keyClick(returns.cboVendor, Qt::Key_Space);
    EXPECT_TRUE(WaitFor([&] { return returns.cboVendor->view()->isVisible(); }, 2000));
    returns.cboVendor->hidePopup();
    EXPECT_EQ(returns.cboVendor->currentIndex(), 0);
}

// The clerk reaches the vendor and currency boxes of each purchase list with Alt and the keys
// their labels mark, in Indonesian ("&Pemasok:", "&Mata Uang:"), and no other control of the
// window shares a key with them.
TEST_F(InvoiceReturnListPrintTest, AltAndTheFilterLabelsKeysPutTheFocusInTheirBoxes)
{
    const struct {
        const char* Window;
        std::function<QWidget*()> Open;
    } cases[] = {
        {"purchase invoices", [&] { return new TfrmAPInvoices(nullptr, Db.get(), 1, true); }},
        {"receive items", [&] { return new TfrmAPInvoices(nullptr, Db.get(), 1, false); }},
        {"purchase returns", [&] { return new TfrmDebitMemos(nullptr, Db.get(), 1); }},
        {"vendor payments", [&] { return new TfrmAPCheques(nullptr, Db.get(), 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Window);
        std::unique_ptr<QWidget> list(c.Open());
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
        QApplication::setActiveWindow(list.get());
        auto* vendor = list->findChild<QComboBox*>(QStringLiteral("cboVendor"));
        auto* currency = list->findChild<QComboBox*>(QStringLiteral("cboCurrency"));
        ASSERT_TRUE(vendor && currency);
        EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("lblVendorFilter"))->text(), QStringLiteral("&Pemasok:"));
        EXPECT_EQ(list->findChild<QLabel*>(QStringLiteral("lblCurrencyFilter"))->text(), QStringLiteral("&Mata Uang:"));
        EXPECT_EQ(ShownAccessKeyClashes(list.get()), QStringList());
        list->findChild<QTableWidget*>()->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_M, Qt::AltModifier).Type(5000));
        EXPECT_EQ(QApplication::focusWidget(), currency);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_P, Qt::AltModifier).Type(5000));
        EXPECT_EQ(QApplication::focusWidget(), vendor);
        // Alt only moves the focus: the list keeps every vendor and currency.
        EXPECT_EQ(vendor->currentIndex(), 0);
        EXPECT_EQ(currency->currentIndex(), 0);
    }
}

} // namespace
