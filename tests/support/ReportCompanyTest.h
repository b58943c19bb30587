#pragma once
// A company for the report tests, made through the data modules as the clerks make it: the
// ledger company's accounts, customers and vendors with the test's own rows seeded over them,
// on the program side of every report test. The documents are saved through their data modules
// by the builders here.

#include "support/ReportProgramTest.h"

#include <functional>
#include <initializer_list>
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

class ReportCompanyTest : public ReportProgramTest {
protected:
    // The ledger company and the test's own rows over it.
    void SeedCompany() override;
    // What the test adds to the ledger company before the documents.
    virtual std::span<const char* const> CompanySeed() const = 0;
    // The forms the program registers at start: both sides unless the test keeps to one.
    void RegisterForms() override;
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
};

} // namespace testsupport
