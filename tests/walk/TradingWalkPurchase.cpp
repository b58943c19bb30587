// The purchase side of the trading path: the vendor's VAT, the requisition, the order made of
// it and the goods received.

#include "walk/TradingWalk.h"

#include "support/CompanyFixture.h"
#include "support/WalkSteps.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace testsupport;
using namespace testsupport::walktitles;

namespace tradingwalk {

namespace {

// Alt alone, then the menu's letter and the entries' letters.
void MainMenu(TXClerk& clerk, const QStringList& keys)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, keys);
}

} // namespace

// Daftar > Pemasok (its o); the list is in the
// order of the names, so the vendor the wizard made, "CV Pemasok Jaya", is its first line,
// before "Pemasok Umum". Ubah, page "Syarat, dll.", Tab down to "Pajak 1" (past the default
// description; the currency of a vendor with an opening balance stays as it is and takes no
// focus), Ctrl+S.
void VendorTax(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(MainMenu(clerk, {QStringLiteral("d"), QStringLiteral("o")}));
    clerk.Shot(QStringLiteral("vendor-list"));
    clerk.Press(QStringLiteral("alt+u"));
    clerk.Press(QStringLiteral("alt+y"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
    clerk.Type(QStringLiteral("PPN"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Shot(QStringLiteral("vendor-card-tax"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("vendor-saved"));
}

// Aktivitas > Pembelian (its e) > the entry of that menu on the given line, by its letter.
void PurchaseWindow(TXClerk& clerk, int line)
{
    static const char* const entries[] = {"p", "s", "e", "f", "b", "r"};
    ASSERT_TRUE(line >= 0 && line < int(std::size(entries))) << line;
    ASSERT_NO_FATAL_FAILURE(MainMenu(clerk, {QStringLiteral("a"), QStringLiteral("e"), QString::fromLatin1(entries[line])}));
}

// The requisition: Aktivitas > Pembelian > Permintaan Pembelian; the lines have the keyboard,
// on the first line's item; per line the item
// number, Tab past its description to the quantity, Enter; Ctrl+Home and Down to the next line.
// The order: Pesanan Pembelian; the vendor's number, Tab; "Permintaan" (Alt+P) lists the open
// requisitions: Space ticks it, Enter takes its lines; the keyboard stands on the first line's
// "Harga Satuan": the price, Tab past the discount to the tax cell, P; Ctrl+S; "Penerimaan
// Barang" (Alt+N) opens "Penerimaan Barang Baru" on the order's lines: the delivery note's
// number, Ctrl+S brings the goods into the first warehouse. The requisition is closed with
// Tutup; the order and the saved receipt stay open, the receipt with the keyboard.
void PurchaseCycle(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(PurchaseWindow(clerk, 0));
    clerk.Shot(QStringLiteral("requisition-new"));
    bool first = true;
    for (const TPurchaseLine& line : PurchaseLines) {
        if (!first)
            clerk.Press({QStringLiteral("ctrl+Home"), QStringLiteral("Down")});
        first = false;
        clerk.Type(QString::fromLatin1(line.Item));
        clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
        clerk.Type(QString::fromLatin1(line.Quantity));
        clerk.Press(QStringLiteral("Return"));
    }
    clerk.Shot(QStringLiteral("requisition-lines"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("requisition-saved"));
    // Tutup (Alt+T) closes it.
    clerk.Press(QStringLiteral("alt+t"));

    ASSERT_NO_FATAL_FAILURE(PurchaseWindow(clerk, 1));
    clerk.Shot(QStringLiteral("order-new"));
    clerk.Type(QStringLiteral("1001"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Press(QStringLiteral("alt+p"));
    ASSERT_TRUE(clerk.WaitForWindow(QStringLiteral("Permintaan"), 10000)) << ShownTitles(clerk);
    clerk.Shot(QStringLiteral("order-requisitions"));
    clerk.Press({QStringLiteral("space"), QStringLiteral("Return")});
    ASSERT_TRUE(clerk.WaitUntilGone(QStringLiteral("Permintaan"), 10000)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Shot(QStringLiteral("order-lines"));
    // The lines keep the requisition's order; the keyboard is on the first price. Tab past the
    // discount to the tax cell, P, Tab to the amount; Down and three Left to the next price.
    first = true;
    for (const TPurchaseLine& line : PurchaseLines) {
        if (!first)
            clerk.Press({QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Left"), QStringLiteral("Left")});
        first = false;
        clerk.Type(QString::fromLatin1(line.Price));
        clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
        clerk.Type(QStringLiteral("p"));
        clerk.Press(QStringLiteral("Tab"));
    }
    clerk.Shot(QStringLiteral("order-prices"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("order-saved"));
    // "Penerimaan Barang" (Alt+N) opens the receipt of the order's lines.
    clerk.Press(QStringLiteral("alt+n"));
    clerk.Shot(QStringLiteral("receipt-new"));
    // The receipt opens with the keyboard on its number: the delivery note's, Ctrl+S.
    clerk.Type(QStringLiteral("SJ-0815"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("receipt-saved"));
}

void CheckPurchaseSide(const QString& company, bool billedPaidAndReturned)
{
    const auto rows = [&](const char* sql) { return RowsOnFile(company, QString::fromLatin1(sql)); };
    // the vendor carries the VAT as its first tax
    EXPECT_EQ(rows("select t.TAXCODE from PERSONDATA p join TAX t on t.TAXID = p.TAX1ID where p.NAME = 'CV Pemasok Jaya'"),
              QStringList{QStringLiteral("P")});
    // the requisition: what was asked, all of it ordered and received
    EXPECT_EQ(rows("select ITEMNO || '|' || cast(QUANTITY as integer) || '|' || cast(QTYORDERED as integer) || '|' || "
                   "cast(QTYRECEIVED as integer) from REQUISITIONDET order by ITEMNO"),
              (QStringList{QStringLiteral("1|20|20|20"), QStringLiteral("2|50|50|50")}));
    // the order: the vendor's prices, the VAT code on each line, all received; 945,000 of goods
    // and their VAT of 10 %
    EXPECT_EQ(rows("select d.ITEMNO || '|' || cast(d.QUANTITY as integer) || '|' || cast(d.UNITPRICE as integer) || '|' || "
                   "d.TAXCODES || '|' || cast(d.QTYRECV as integer) from PODET d order by d.ITEMNO"),
              (QStringList{QStringLiteral("1|20|16000|P|20"), QStringLiteral("2|50|12500|P|50")}));
    const Currency goods = Currency(20 * 16000 + 50 * 12500);
    const Currency vat = Currency(94500);
    EXPECT_EQ(AmountsByKey(company, QStringLiteral("select 'tax', TAX1AMOUNT from PO")), (QMap<QString, Currency>{{QStringLiteral("tax"), vat}}));
    EXPECT_EQ(AmountsByKey(company, QStringLiteral("select 'order', POAMOUNT from PO")),
              (QMap<QString, Currency>{{QStringLiteral("order"), goods + vat}}));
    EXPECT_EQ(rows("select t.TAXCODE || '|' || p.VENDORISTAXABLE from PO p join TAX t on t.TAXID = p.TAX1ID"),
              QStringList{QStringLiteral("P|1")});

    // the receipt: the delivery note's number, not billed yet
    EXPECT_EQ(rows("select INVOICENO || '|' || POSTED from APINV where INVOICENO = 'SJ-0815'"), QStringList{QStringLiteral("SJ-0815|0")});

    // the stock that came in is counted with the rest of the path's stock (CheckStockSide); the
    // order's lines above say it was all received
    if (billedPaidAndReturned)
        CheckBillPaymentAndReturn(company);
    // every voucher balances
    EXPECT_EQ(rows("select GLHISTID || ':' || sum(BASEAMOUNT) from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0"), QStringList());
}

} // namespace tradingwalk
