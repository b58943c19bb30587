#pragma once
// A company for the report tests, made through the data modules as the clerks make it: the
// ledger company's accounts, customers and vendors with the test's own rows seeded over them, a
// signed-in clerk with the test's rights, the program's windows and report generator installed.
// The documents are saved through their data modules by the builders here; the reports are
// printed by the report generator and what they print is compared with plain SQL.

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
#include <initializer_list>
#include <memory>
#include <span>

class TdmARInvoice;
class TdmSalesOrder;
class TdmARPayment;
class TdmCreditMemo;
class TdmAPInvoice;
class TdmAPCheque;
class TdmDebitMemo;

namespace testsupport {

// The persons of the ledger company the report tests print, and the odd one each seeds.
namespace reportcompany {
constexpr int HomeCustomer = 10;   // "PT Pelanggan", rupiah
constexpr int DollarCustomer = 11; // "Overseas Buyer", dollars
constexpr int OddCustomer = 12;    // a rupiah customer whose name holds an apostrophe, "%" and "_"
constexpr int HomeVendor = 20;     // "CV Pemasok", rupiah
constexpr int DollarVendor = 21;   // "Overseas Supplier", dollars
constexpr int OddVendor = 22;      // "CV O'Neil 100%_Jaya", rupiah
} // namespace reportcompany

class ReportCompanyTest : public ProgramCompanyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // What the test adds to the ledger company before the documents.
    virtual std::span<const char* const> CompanySeed() const = 0;
    virtual const char* ClerkRights() const = 0;
    virtual QString ClerkName() const { return QStringLiteral("BUDI"); }
    // The forms the program registers at start: both sides unless the test keeps to one.
    virtual void RegisterForms();
    // The signed-in program's company data (its home currency among it), read once the
    // documents are saved.
    void LoadCompanyData();

    // The documents, each saved through its data module; fill sets what the document holds.
    // Each answers the saved document's id.
    int SaveSalesInvoice(int customer, TDateTime date, const char* number, const std::function<void(TdmARInvoice&)>& fill);
    int SaveSalesOrder(int customer, TDateTime date, const std::function<void(TdmSalesOrder&)>& fill);
    // A sales order of one service line of the amount, its down payment on the account paid by a
    // down-payment invoice of the amount given; then the order's invoice that uses it. Answers
    // the order, the down-payment invoice and the order's invoice.
    struct UsedDownPayment {
        int Order = 0, DownPayment = 0, Invoice = 0;
    };
    UsedDownPayment SaveUsedDownPayment(int customer, const char* account, TDateTime ordered, const char* amount, const char* paidDown,
                                        TDateTime invoiced);
    // The receipt's cheque amount is its total.
    int SaveReceipt(int customer, TDateTime date, const std::function<void(TdmARPayment&)>& fill);
    int SaveSalesReturn(int customer, TDateTime date, int invoice, const std::function<void(TdmCreditMemo&)>& fill);
    // An invoice, or with receiving a receipt of goods.
    int SavePurchaseInvoice(int vendor, TDateTime date, const QString& number, const std::function<void(TdmAPInvoice&)>& fill,
                            bool receiving = false);
    int SaveVendorPayment(int vendor, const char* bank, TDateTime date, const std::function<void(TdmAPCheque&)>& fill);
    int SavePurchaseReturn(int vendor, TDateTime date, int invoice, const std::function<void(TdmDebitMemo&)>& fill);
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
    // The printed report, one text line per band row, quotes taken away (the generator's
    // statement in LastSql, its body columns in LastBodyColumns).
    QStringList Printed(TNvxReport& r);
    // The printed row that holds the text as one of its cells.
    static QStringList RowWith(const QStringList& rows, const QString& cell);
    QStringList Rows(const QString& sql);
    // The first value of the statement's first row as an amount (none is 0).
    Currency Sum(const QString& sql);
    static Currency Amount(const QString& text) { return Currency::FromString(text.isEmpty() ? QStringLiteral("0") : text); }
    static Currency Amount(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
    // The amount as the reports print it with a new installation's settings.
    static QString Money(Currency c) { return ReportMoney(c); }
    static TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

    std::unique_ptr<ScopedIndonesianMessages> Indonesian;
    QString LastSql;
    QStringList LastBodyColumns;
    QStringList Errors;
    QWidget Main;
    HWND MainHandle = 0;
    std::unique_ptr<TfrxReport> LastReport;
    std::unique_ptr<TNvReportGenerator> LastGenerator;
};

} // namespace testsupport
