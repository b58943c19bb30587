#pragma once
// The purchase company of the invoice tests with what purchase returns need: the clerk's rights
// to returns, the goods' return account on the inventory, the company's preferences as a new
// installation holds them, and new returns of the rupiah vendor dated after its purchases.

#include "PurchaseFixture.h"
#include "support/ScopedPreferences.h"

#include "purchase/DebitMemoDM.h"

#include <memory>
#include <optional>
#include <ostream>

// Amounts as a clerk reads them in a failed expectation.
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.ToString().toStdString(); }

namespace purchasetest {

inline const TDateTime March10 = EncodeDate(2026, 3, 10);

class ReturnTest : public PurchaseTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A module on the return (-1: a new one of the vendor, dated March 10).
    std::unique_ptr<TdmDebitMemo> Return(int id = -1, int vendor = Vendor, TIBDatabase* db = nullptr);
    // A return of the invoice's line (its Seq) of the quantity, saved and committed; its ID.
    int SavedReturn(int apInvoiceID, int seq, const char* qty, int vendor = Vendor);
    // The company lets returns go beyond their invoices (and be entered without one); its other
    // switches stay as they are.
    void AllowReturnsBeyondInvoices();
    // Reloads the preferences from the company (after a test changed a switch of its own).
    void ReloadPreferences();
    // The value of the item's stock as its history holds it: what came in at its cost, less what
    // left at the cost its history row holds.
    Currency HistoryValue(const char* item = nullptr);

    std::optional<testsupport::ScopedPreferences> FPreferences;
};

} // namespace purchasetest
