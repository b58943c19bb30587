#pragma once
// A company for the receivables aging, made through the data modules as the clerks make it:
// opening balances of a rupiah and a dollar customer, invoices on terms with tax in rupiah and in
// dollars, partial and full receipts with a discount and PPh 23 withheld, a dollar receipt at
// another rate, a sales return, and a customer whose number holds an apostrophe and "%" beside
// one whose number differs only there. The reports are printed by the report generator; what
// they print is compared with plain SQL over the sales tables and GLHIST.

#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/ReportPrintout.h"

#include "report/Report.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>
#include <functional>
#include <memory>

namespace receivableagingtest {

constexpr int HomeCustomer = 10;   // "PT Pelanggan", rupiah
constexpr int DollarCustomer = 11; // "Overseas Buyer", dollars
constexpr int OddCustomer = 12;    // "CV O'Neil 100%_Jaya", rupiah, number "C'12%"
constexpr int LookAlike = 13;      // "CV O'Neil 100xxJaya", rupiah, number "C'12x"
constexpr int HomeVendor = 20;     // "CV Pemasok", rupiah
constexpr int DollarVendor = 21;   // "Overseas Supplier", dollars

class ReceivableAgingTest : public testsupport::ProgramCompanyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    virtual const char* ClerkRights() const
    {
        return "SALESC = 1, SALESE = 1, SALESR = 1, CASHRECEIVEC = 1, CASHRECEIVEE = 1, CASHRECEIVER = 1, CMC = 1, CME = 1, "
               "CMR = 1, CUSTOMERR = 1, CUSTOMERC = 1, CUSTOMERE = 1, VENDORR = 1, PURCHASEC = 1, PURCHASEE = 1, PURCHASER = 1, "
               "MAKEPAYMENTC = 1, MAKEPAYMENTE = 1, MAKEPAYMENTR = 1, JVC = 1, JVE = 1, JVR = 1";
    }

    // The documents, each saved through its data module.
    void BuildCompany();
    int HomeOpening = 0, DollarOpening = 0, TaxedInvoice = 0, ShortInvoice = 0, DollarInvoice = 0, OddInvoice = 0, LookAlikeInvoice = 0;
    int PartReceipt = 0, FullReceipt = 0, DollarReceipt = 0, Return = 0;
    // The payables beside them: a rupiah bill partly paid and a dollar bill; journal vouchers on
    // the dollar customer's receivable and the dollar vendor's payable.
    void BuildPayables();
    int HomeBill = 0, DollarBill = 0, VendorPayment = 0, DollarCustomerVoucher = 0, DollarVendorVoucher = 0;
    struct VoucherLine {
        const char* Account;
        const char* Amount; // debit positive, in rupiah
        int Person;
    };
    int Voucher(const char* number, TDateTime date, std::initializer_list<VoucherLine> lines);

    // The report of the class with its dates, built as the program builds it.
    template <class T>
    std::unique_ptr<TNvxReport> Report(TDateTime from, TDateTime to)
    {
        auto r = ReportClassOf<T>().Create(false);
        r->Definition().SetDate("PARAMDATE1", from);
        r->Definition().SetDate("PARAMDATE2", to);
        return r;
    }
    // The printed report, one text line per band row, quotes taken away.
    QStringList Printed(TNvxReport& r);
    // The printed row that holds the text as one of its cells.
    static QStringList RowWith(const QStringList& rows, const QString& cell);

    QStringList Rows(const QString& sql);
    // The amount as the reports print it with a new installation's settings.
    static QString Money(Currency c) { return testsupport::ReportMoney(c); }
    static TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

    std::unique_ptr<testsupport::ScopedIndonesianMessages> Indonesian;
    QString LastSql;
    QStringList Errors;
    QWidget Main;
    HWND MainHandle = 0;
    std::unique_ptr<TfrxReport> LastReport;
    std::unique_ptr<TNvReportGenerator> LastGenerator;
};

} // namespace receivableagingtest
