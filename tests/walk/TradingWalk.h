#pragma once
// The trading path of docs/trading.md typed into the real program, step by step: each step a
// function of the walk that fails the running test (gtest fatal failures) when a window does not
// show as a clerk expects it. The walk calls them in the order of that page.

#include "support/RealProgram.h"

#include "rtl/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QString>

namespace tradingwalk {

struct TItemLine {
    const char *Name, *Quantity, *Unit, *Cost, *Price;
};
// The items of the quick setup, with the stock held when the books start.
inline const TItemLine Items[] = {{"Kopi Bubuk", "10", "PCS", "15000", "25000"}, {"Gula Pasir", "40", "KG", "12000", "16000"}};

struct TPersonLine {
    const char *Name, *Opening;
};
// The customer and the vendor of the quick setup, with what each owes when the books start.
inline const TPersonLine Persons[] = {{"Toko Maju", "2500000"}, {"CV Pemasok Jaya", "1750000"}};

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
// The customer 1001 (Toko Maju) with the VAT on its card, the items 1 (Kopi Bubuk) and 2
// (Gula Pasir) of the quick setup with stock in the first warehouse, the taxes PPN (P) and
// PPh 23 (W).

// Steps 10 to 12 with any pages open: the quotation (8 x 1 at 25,000, 30 x 2 at 16,000,
// P), its order, the delivery order from the warehouse offered first, the invoice with 5 %
// discount (710,600), its preview saved as PDF into the home folder, the receipt into 110102 of
// 697,680 with 12,920 PPh 23 withheld (slip BP-23/0815, transfer TRF-0815). Leaves the pages of
// the documents open, the preview closed.
void SalesCycle(testsupport::TXClerk& clerk);
// Step 13's sales return against the invoice of SalesCycle: two packs of item 1 come back.
void SalesReturn(testsupport::TXClerk& clerk);
// What SalesCycle and SalesReturn stored, read from the closed company file.
void CheckSalesSide(const QString& company);
// The invoice's PDF in the program's home folder: its amount in figures and in words.
void CheckPrintedInvoice(const QString& home);

} // namespace tradingwalk

namespace tradingwalk {

// ---- the stock side

// Step 4: Persiapan > Preferensi "Fitur" "Multi Gudang" ticked, OK; Daftar > Persediaan > Gudang a
// new card "Gudang Cabang"; Daftar > Barang a new card "Teh Celup" (BOX, 30,000) whose "Rincian
// SA" holds 10 at 20,000 in firstWarehouse and 15 at 21,000 in Gudang Cabang; Ctrl+S on the card.
// Expects the company to keep one warehouse (firstWarehouse) and no window over the main one;
// leaves the warehouse list and the item list open.
void SecondWarehouseAndOpeningStock(testsupport::TXClerk& clerk, const QString& firstWarehouse);
// Step 14: Aktivitas > Persediaan > Pemindahan Barang, ten kilos of sugar (item 2) from the first
// warehouse to Gudang Cabang; Stok Opname in the first warehouse by Budi, the coffee (item 1)
// counted at 23; Ctrl+S on each; Jendela > Tutup Semua at the end. Expects step 4's two
// warehouses and the main window with the keyboard.
void TransferAndStockCount(testsupport::TXClerk& clerk);
// Step 15: Aktivitas > Periodik > Akhir Periode for this month, the year in two digits; Ya to going
// on before the month's last day. Expects no page whose buttons take Alt+A.
void PeriodEnd(testsupport::TXClerk& clerk);
// The same for the month of the date given (a month to come asks whether to go on too).
void PeriodEndOf(testsupport::TXClerk& clerk, const QDate& month);

// The stock per item and warehouse ("Kopi Bubuk@CENTRE"): the item history and the transfers as
// the stock procedure counts them (out of the one warehouse, into the other).
QMap<QString, Currency> StockPerWarehouse(const QString& company);
// What the stock side stored: the preference, the second warehouse, the new item's opening
// lines, the stock per warehouse (the wizard's, the new item's, movedByOthers added per
// "item@warehouse", and, afterTransferAndCount, the transfer and the count), the count's
// difference against the stock before it, the period end and every voucher balanced.
void CheckStockSide(const QString& company, const QMap<QString, Currency>& movedByOthers, bool afterTransferAndCount);

// ---- the purchase side: step 3's vendor half and steps 5 to 7

// Step 3, the vendor's side: Daftar > Pemasok, the vendor the wizard made, "Pajak 1" = PPN.
// Expects the tax cards of step 2.
void VendorTax(testsupport::TXClerk& clerk);
struct TPurchaseLine {
    const char *Item, *Quantity, *Price;
};
// What the requisition asks for and the vendor's prices on the order: coffee (item 1) and
// sugar (item 2).
inline const TPurchaseLine PurchaseLines[] = {{"1", "20", "16000"}, {"2", "50", "12500"}};

// Steps 5 to 7: the requisition, the order made of it with the vendor's prices and the VAT,
// its receipt into the first warehouse. Expects the vendor's VAT of step 3, no requisition or
// order yet and no window open; leaves the order and the saved receipt open, the receipt with
// the keyboard.
void PurchaseCycle(testsupport::TXClerk& clerk);
// Reads back what the purchase side stored: the vendor's VAT, the requisition, the order and
// the stock received; and, billedPaidAndReturned, what the steps after the receipt stored
// (CheckBillPaymentAndReturn) and the sugar sent back.
void CheckPurchaseSide(const QString& company, bool billedPaidAndReturned);

} // namespace tradingwalk

namespace tradingwalk {

// ---- the purchase side: steps 7 and 8 from the receipt on, step 9 and step 13's second half

// The vendor's bill number, the freight on it and the cheque that pays it.
constexpr const char* BillNumber = "INV/CPJ/0815";
constexpr const char* Freight = "150000";
constexpr const char* ChequeNumber = "CEK-0815";

// Aktivitas > Pembelian: the entry of that menu on the given line (0 Permintaan Pembelian,
// 1 Pesanan Pembelian, ... 4 Pembayaran Pembelian, 5 Retur Pembelian), opened by its letter.
void PurchaseWindow(testsupport::TXClerk& clerk, int line);
// Jendela > Tutup Semua through the menu bar (Alt alone, then J and S): a document's own Alt+J
// ("Jurnal") and Alt+T (Tutup) win over the menu bar's keys.
void CloseWindowsThroughMenuBar(testsupport::TXClerk& clerk);
// Step 7's "Buat Faktur" and step 8: on the saved receipt of PurchaseCycle (the keyboard in
// it), Alt+F opens "Faktur Pembelian Baru": the vendor's bill number, page "Biaya" (Alt+I) the
// freight on 610104, Ctrl+S. Leaves the saved bill open with the keyboard.
void BillFromReceipt(testsupport::TXClerk& clerk);
// Step 8's "Pratinjau" (Alt+U) on the saved bill of BillFromReceipt: the preview shows it
// with its amount in words; its Tutup closes it. Leaves the bill open.
void PreviewBill(testsupport::TXClerk& clerk);
// Step 9: Aktivitas > Pembelian > Pembayaran Pembelian: vendor 1001, "Kas/Bank" 110102, Space
// on the pay cell of the bill of BillFromReceipt (the quick setup's opening bill left as it
// is), the cheque's number, Ctrl+S. Expects the main window to have the keyboard; leaves the
// payment open.
void PayBill(testsupport::TXClerk& clerk);
// Step 13's second half: Aktivitas > Pembelian > Retur Pembelian: vendor 1001, the bill of
// BillFromReceipt chosen with the arrow keys, the sugar (item 2) typed (Ya to all that is
// left), 5 typed over the quantity, Ctrl+S, the notice of the cost answered OK. Expects the
// opening bill of the quick setup and the bill of BillFromReceipt (its sugar in the first
// warehouse) as the vendor's only bills; leaves the return open.
void ReturnToVendor(testsupport::TXClerk& clerk);
// What the bill, the payment and the return stored: the bill's amount (goods + freight + VAT)
// and warehouse, the freight, the payment's amount, bank and cheque, the return's quantity
// and amount, and what each posted bill owes (the opening one of the quick setup included).
void CheckBillPaymentAndReturn(const QString& company);

} // namespace tradingwalk
