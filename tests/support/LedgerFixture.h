#pragma once
// A company with a small chart of accounts, two currencies (rupiah at home, dollars at 15,000),
// the default accounts of both, customers, vendors, items, warehouses, a department and a
// project; the accounts named by the part they play, and the reading of the books back from GLHIST.

#include "support/CompanyFixture.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <functional>
#include <ostream>
#include <vector>

namespace ledgertest {

constexpr int Rupiah = 1;
constexpr int Dollar = 2;
constexpr int Customer = 10;      // rupiah customer
constexpr int DollarCustomer = 11;
constexpr int Vendor = 20;        // rupiah vendor
constexpr int DollarVendor = 21;
constexpr int Dept = 5;
constexpr int Project = 6;
constexpr int MainWarehouse = 1;
constexpr int SecondWarehouse = 2;

// The accounts of the company's chart by the part they play in its books; a test names the
// account it reads by its part ("the receivable account"), not by its number.
namespace Accounts {
constexpr const char* CashAndBank = "1100";        // the parent of the cash account
constexpr const char* Cash = "1101";               // rupiah cash: the bank of rupiah receipts and payments
constexpr const char* DollarBank = "1102";
constexpr const char* SuspendedCash = "1199";
constexpr const char* Receivable = "1201";         // the rupiah customers' receivable
constexpr const char* DollarReceivable = "1202";
constexpr const char* Inventory = "1301";
constexpr const char* GoodsInTransit = "1302";
constexpr const char* PurchaseAdvance = "1501";    // down payments to rupiah vendors
constexpr const char* DollarPurchaseAdvance = "1502";
constexpr const char* VATIn = "1601";
constexpr const char* Payable = "2101";            // the rupiah vendors' payable
constexpr const char* DollarPayable = "2102";
constexpr const char* VATOut = "2201";
constexpr const char* Unbilled = "2202";           // goods received, not yet billed
constexpr const char* SalesAdvance = "2301";       // down payments of rupiah customers
constexpr const char* DollarSalesAdvance = "2302";
constexpr const char* OpeningEquity = "3101";
constexpr const char* Sales = "4101";              // the items' sales and sales returns
constexpr const char* ServiceRevenue = "4102";
constexpr const char* SalesDiscount = "4201";
constexpr const char* TermDiscount = "4301";       // the rupiah sales term discount
constexpr const char* DollarTermDiscount = "4302";
constexpr const char* FreightIncome = "4401";
constexpr const char* COGS = "5101";               // cost of goods sold
constexpr const char* FreightExpense = "6101";
constexpr const char* OfficeExpense = "6201";      // also the items' purchase and purchase return
constexpr const char* RealizedGainLoss = "7101";   // realized exchange gain or loss
constexpr const char* UnrealizedGainLoss = "7201"; // unrealized exchange gain or loss
// Accounts the tests that need them add to the chart themselves.
constexpr const char* PPh23Prepaid = "1701";       // PPh 23 the customers withhold
} // namespace Accounts

// The documents whose row holds the journal they posted (GLHISTID).
enum class Posted { SalesInvoice, SalesReturn, Receipt, PurchaseOrder, PurchaseInvoice, PurchaseReturn, Payment, Voucher };

// "12.3456" as an exact amount.
Currency C(const char* text);

// One GLHIST row as the test compares it.
struct GLRow {
    QString Account;
    Currency Base;
    Currency Prime;
    int DeptID = 0;
    int ProjectID = 0;
    bool operator==(const GLRow&) const = default;
};
std::ostream& operator<<(std::ostream& os, const GLRow& r);
// An expected row; the prime amount equals the base when not given.
GLRow R(const char* account, const char* base, const char* prime = nullptr, int dept = 0, int project = 0);

class LedgerTest : public testsupport::CompanyTest {
public:
    // Seeds a company: accounts, currencies, default accounts, persons, items, warehouses.
    static void SeedCompany(TIBSQL& q);

protected:
    void SetUp() override;

    TIBSQL& Q() { return *FQ; }
    void Exec(const QString& sql);
    void Commit();
    // The journal's rows ordered by SEQ; amounts, department and project.
    std::vector<GLRow> Journal(int glHistID);
    // The journal's rows as lines (account, base, prime, project, department).
    int RowCount(const QString& sql);
    Currency Amount(const QString& sql);
    // Journals in GLHIST whose base amounts do not add up to zero (debits differ from credits).
    std::vector<int> UnbalancedJournals();

    // The books as committed: each reading commits the fixture's transaction first.
    // The balance of an account: its rows of every journal, base or prime amounts.
    Currency Balance(const char* account, bool prime = false);
    // The sum of one account's rows of one journal.
    Currency JournalAmount(int glHistID, const char* account, bool prime = false);
    // The journal a document posted, read from its own row (0 when it holds none).
    int JournalOf(Posted document, int id);
    // The message of the error the action raises ("<no error>" when it raises none).
    static QString MessageOf(const std::function<void()>& action);

    std::unique_ptr<TIBSQL> FQ;
};

} // namespace ledgertest
