#pragma once
// A company for purchase documents: the ledger tests' chart, vendors and items, with the taxes'
// purchase accounts, units of the items, a clerk with every purchase right, and the reading of
// accounts, history and owing back.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <functional>
#include <memory>
#include <tuple>

namespace purchasetest {

using namespace ledgertest;

inline const TDateTime March5 = EncodeDate(2026, 3, 5);
constexpr int Clerk = 1;

class PurchaseTest : public LedgerTest {
protected:
    void SetUp() override;

    std::unique_ptr<TdmAPInvoice> Module(int id = -1, bool receiveItem = false, int vendor = Vendor,
                                         TIBDatabase* db = nullptr);
    // A new invoice of lines "item qty price".
    std::unique_ptr<TdmAPInvoice> Invoice(std::initializer_list<std::tuple<const char*, const char*, const char*>> lines,
                                          int vendor = Vendor, bool receiveItem = false, TIBDatabase* db = nullptr);
    // A purchase invoice of one line, saved and committed; its ID.
    int SavedInvoice(const char* item, const char* qty, const char* price, int vendor = Vendor);
    // An untaxed down payment of amount to the purchase advances, saved and committed; its ID.
    int SavedDownPayment(const char* amount);
    // An untaxed invoice of ten B at 1,000 using amount of the down payment, saved and committed; its ID.
    int SavedInvoiceUsing(int downPaymentID, const char* amount);
    std::unique_ptr<TdmAPCheque> Payment(int id = -1, int vendor = Vendor, TIBDatabase* db = nullptr);

    Currency Read(const QString& sql);
    int Rows(const QString& sql) { return int(Read(sql).ToDouble()); }
    // Every journal balances; the inventory account holds what the item history says the
    // purchases cost; the payable of the home-currency vendor holds what its invoices owe.
    void ExpectBooksBalance();
};

// One clerk's piece of work on a database: it stores and leaves in commit what commits it
// (or leaves commit empty when it committed at once or did nothing).
using ClerkWork = std::function<void(TIBDatabase* db, std::function<void()>& commit)>;
// Runs a step, counting what it met.
using ClerkAttempt = std::function<void(const std::function<void()>& step)>;

// Rounds of two clerks at once: the first stores and holds its commit, the second works and
// commits meanwhile, then the first commits. round counts the rounds, for the checks to name.
void RunOverlappingRounds(int rounds, TIBDatabase* first, TIBDatabase* second, const ClerkWork& work,
                          const ClerkAttempt& attempt, int& round);

} // namespace purchasetest
