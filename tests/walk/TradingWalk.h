#pragma once
// The README's trading path typed into the real program, step by step: each step a function of
// the walk that fails the running test (gtest fatal failures) when a window does not show as a
// clerk expects it. The walk calls them in the README's order.

#include "support/RealProgram.h"

#include "rtl/Currency.h"

#include <QtCore/QMap>
#include <QtCore/QString>

namespace tradingwalk {

// A page of the wizard or a card takes what was typed a moment after the key; the next step
// looks at it then.
constexpr int PageTurn = 1500;

struct TItemLine {
    const char *Name, *Quantity, *Unit, *Cost, *Price;
};
// The items of the quick setup, with the stock held when the books start.
inline const TItemLine Items[] = {{"Kopi Bubuk", "10", "PCS", "15000", "25000"}, {"Gula Pasir", "40", "KG", "12000", "16000"}};

struct TTaxCard {
    const char *Name, *Rate, *Code, *Description, *Sales, *Purchase;
};
inline const TTaxCard Taxes[] = {{"PPN", "10", "P", "Pajak Pertambahan Nilai", "210301", "110601"},
                                 {"PPh 23", "2", "W", "Pajak Penghasilan Pasal 23", "110602", "210303"}};

// Step 1: Persiapan > Persiapan Cepat, "Pengaturan Dasar": the company, a customer, a vendor,
// average costing and the items with the stock held now; "Selesai" on the last page.
void QuickSetup(testsupport::TXClerk& clerk);
// Step 2: Daftar > Lain-lain > Pajak, a new card for each of the taxes.
void TaxCards(testsupport::TXClerk& clerk);
// Step 3, the customer's side: "Pajak 1" = PPN on its card.
void CustomerTax(testsupport::TXClerk& clerk);

// Sums the amounts of rows "key|amount" per key, leaving out the keys that sum to nothing.
QMap<QString, Currency> AmountsByKey(const QString& company, const QString& sql);

// ---- the sales side (steps 10 to 12 and the sales return of step 13)
// The customer 1001 (Toko Maju) with the VAT on its card, the items MISC1 (Kopi Bubuk) and MISC2
// (Gula Pasir) of the quick setup with stock in the first warehouse, the taxes PPN (P) and
// PPh 23 (W).

// Step 4's first half, for the sales walk until the stock walk's step takes its place:
// Persiapan > Preferensi, page "Fitur", "Multi Gudang" ticked, OK.
void ProvisionalSecondWarehouse(testsupport::TXClerk& clerk);
// Steps 10 to 12 with any pages open: the quotation (8 x MISC1 at 25,000, 30 x MISC2 at 16,000,
// P), its order, the delivery order from the warehouse offered first, the invoice with 5 %
// discount (710,600), its preview saved as PDF into the home folder, the receipt into 110102 of
// 697,680 with 12,920 PPh 23 withheld (slip BP-23/0815, transfer TRF-0815). Leaves the pages of
// the documents open, the preview closed.
void SalesCycle(testsupport::TXClerk& clerk);
// Step 13's sales return against the invoice of SalesCycle: two packs of MISC1 come back.
void SalesReturn(testsupport::TXClerk& clerk);
// What SalesCycle and SalesReturn stored, read from the closed company file.
void CheckSalesSide(const QString& company);
// The invoice's PDF in the program's home folder: its amount in figures and in words.
void CheckPrintedInvoice(const QString& home);

} // namespace tradingwalk
