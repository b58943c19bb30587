// The sales side of the trading path: the quotation, the order, the delivery and the invoice made
// one of the other, the invoice printed, the customer's receipt with the PPh 23 withheld, and the
// return of part of the goods; and what they stored, read back from the closed company file.

#include "walk/TradingWalk.h"

#include "support/CompanyFixture.h"
#include "support/WalkSteps.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <gtest/gtest.h>
#include <iostream>
#include <tuple>
#include <utility>

using namespace testsupport;
using namespace testsupport::walktitles;

namespace tradingwalk {

void Look(TXClerk& clerk, const QString& step)
{
    const QString file = clerk.Shot(step);
    std::cerr << "[shot] " << file.toStdString() << " active=" << clerk.ActiveTitle().toStdString()
              << " shown=" << ShownTitles(clerk) << std::endl;
}

namespace {
// Aktivitas > Penjualan (its j) and its entry of that letter. Alt is pressed alone first: a page
// on top whose own access key is the A (the invoice's "Tanggal F&aktur") keeps Alt+A.
void SalesMenu(TXClerk& clerk, const char* entry)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("j"), QString::fromLatin1(entry)});
}

struct TSaleLine {
    const char *Item, *Quantity, *Price;
};
const TSaleLine SaleLines[] = {{"1", "8", "25000"}, {"2", "30", "16000"}};
} // namespace

void SalesCycle(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(SalesMenu(clerk, "p"));
    Look(clerk, QStringLiteral("quotation"));
    clerk.Type(QStringLiteral("1001"));
    for (int i = 0; i < 5; ++i)
        clerk.Press(QStringLiteral("Tab"));
    for (const TSaleLine& line : SaleLines) {
        clerk.Type(QString::fromLatin1(line.Item));
        clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
        clerk.Type(QString::fromLatin1(line.Quantity));
        clerk.Press(QStringLiteral("Tab"));
        clerk.Type(QString::fromLatin1(line.Price));
        clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
        clerk.Type(QStringLiteral("P"));
        clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
    }
    Look(clerk, QStringLiteral("quotation-lines"));
    // Each document saved, then its button makes the next of it: the quotation's P&esanan the
    // order, the order's Pengiri&man the delivery order (its Gudang the first warehouse), the
    // delivery order's &Faktur the invoice.
    for (const auto& [document, make] : {std::pair{"quotation", "alt+e"}, std::pair{"order", "alt+m"}, std::pair{"delivery", "alt+f"}}) {
        clerk.Press(QStringLiteral("ctrl+s"));
        Look(clerk, QString::fromLatin1(document) + QStringLiteral("-saved"));
        clerk.Press(QString::fromLatin1(make));
    }
    clerk.Press(QStringLiteral("alt+d"));
    clerk.Type(QStringLiteral("5"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Press(QStringLiteral("ctrl+s"));
    Look(clerk, QStringLiteral("invoice-saved"));
    clerk.Press(QStringLiteral("alt+j"));
    Look(clerk, QStringLiteral("invoice-preview"));
    clerk.Press(QStringLiteral("alt+d"));
    Look(clerk, QStringLiteral("invoice-pdf-dialog"));
    clerk.Press(QStringLiteral("Return"));
    Look(clerk, QStringLiteral("invoice-pdf-saved"));
    clerk.Press(QStringLiteral("alt+t"));
    Look(clerk, QStringLiteral("invoice-preview-closed"));

    // Penerimaan Penjualan (its e).
    ASSERT_NO_FATAL_FAILURE(SalesMenu(clerk, "e"));
    Look(clerk, QStringLiteral("receipt"));
    clerk.Type(QStringLiteral("1001"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Press(QStringLiteral("alt+k"));
    clerk.Type(QStringLiteral("110102"));
    clerk.Press(QStringLiteral("Tab"));
    // 710,600 less 2 % of the 646,000 before VAT
    clerk.Press(QStringLiteral("alt+e"));
    clerk.Type(QStringLiteral("697680"));
    clerk.Press(QStringLiteral("Tab"));
    Look(clerk, QStringLiteral("receipt-amount"));
    for (int i = 0; i < 8; ++i)
        clerk.Press(QStringLiteral("Tab"));
    Look(clerk, QStringLiteral("receipt-grid"));
    // the grid takes the keyboard on the first invoice's number, the opening invoice of the quick
    // setup; the invoice of this cycle is the one under it, its pay cell the first one
    clerk.Press({QStringLiteral("Down"), QStringLiteral("Home"), QStringLiteral("space")});
    Look(clerk, QStringLiteral("receipt-paid"));
    clerk.Press(QStringLiteral("Menu"));
    Look(clerk, QStringLiteral("receipt-grid-menu"));
    clerk.Press({QStringLiteral("Down"), QStringLiteral("Down")});
    Look(clerk, QStringLiteral("receipt-grid-menu-entry"));
    clerk.Press(QStringLiteral("Return"));
    Look(clerk, QStringLiteral("receipt-withholding"));
    ASSERT_TRUE(clerk.WaitForWindow(QStringLiteral("Informasi PPh Ps. 23"), 10000)) << ShownTitles(clerk);
    clerk.Type(QStringLiteral("BP-23/0815"));
    clerk.Press(QStringLiteral("Tab"));
    Look(clerk, QStringLiteral("withholding-number"));
    // the list offers every tax: the name typed picks it
    clerk.Type(QStringLiteral("PPh"));
    Look(clerk, QStringLiteral("withholding-tax"));
    clerk.Press(QStringLiteral("alt+o"));
    ASSERT_TRUE(clerk.WaitUntilGone(QStringLiteral("Informasi PPh Ps. 23"), 10000)) << ShownTitles(clerk);
    clerk.Press(QStringLiteral("alt+o"));
    clerk.Type(QStringLiteral("TRF-0815"));
    Look(clerk, QStringLiteral("receipt-typed"));
    clerk.Press(QStringLiteral("ctrl+s"));
    Look(clerk, QStringLiteral("receipt-saved"));
}

void SalesReturn(TXClerk& clerk)
{
    // Retur Penjualan (its r).
    ASSERT_NO_FATAL_FAILURE(SalesMenu(clerk, "r"));
    Look(clerk, QStringLiteral("return"));
    // the window opens on its number: Pe&langgan leads to the customer
    clerk.Press(QStringLiteral("alt+l"));
    clerk.Type(QStringLiteral("1001"));
    clerk.Press(QStringLiteral("Tab"));
    // the customer's invoices in number order: the quick setup's opening invoice, then this one
    clerk.Press(QStringLiteral("alt+k"));
    clerk.Press({QStringLiteral("Down"), QStringLiteral("Down")});
    Look(clerk, QStringLiteral("return-invoice"));
    // K&eterangan, then past the tab of the lines into the grid
    clerk.Press({QStringLiteral("alt+e"), QStringLiteral("Tab"), QStringLiteral("Tab")});
    Look(clerk, QStringLiteral("return-grid"));
    clerk.Type(QStringLiteral("1"));
    clerk.Press(QStringLiteral("Tab"));
    // "Apakah Anda ingin meretur seluruh kuantitas" (under the title Informasi): Ya
    const QString question = QStringLiteral("Informasi");
    ASSERT_TRUE(clerk.WaitForWindow(question, 10000)) << ShownTitles(clerk);
    Look(clerk, QStringLiteral("return-all-left"));
    clerk.Press(QStringLiteral("y"));
    ASSERT_TRUE(clerk.WaitUntilGone(question, 10000)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    // The line takes all eight and the keyboard is on its quantity: the two coming back are
    // typed over it.
    Look(clerk, QStringLiteral("return-line"));
    clerk.Type(QStringLiteral("2"));
    Look(clerk, QStringLiteral("return-quantity"));
    clerk.Press(QStringLiteral("ctrl+s"));
    Look(clerk, QStringLiteral("return-saved"));
}

namespace {
Currency Amount(const QString& company, const QString& sql)
{
    return Currency::FromString(RowsOnFile(company, sql).value(0));
}
} // namespace

void CheckSalesSide(const QString& company)
{
    const QString firstWarehouse = RowsOnFile(company, QStringLiteral("select first 1 NAME from WAREHS order by WAREHOUSEID")).value(0);
    // ---- the quotation as typed, the order and the delivery of all of it, both marked proceeded
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select ITEMNO || '|' || cast(QUANTITY as integer) || '|' || cast(UNITPRICE as integer) "
                                                 "|| '|' || TAXCODES from QUOTATIONDET order by SEQ")),
              (QStringList{QStringLiteral("1|8|25000|P"), QStringLiteral("2|30|16000|P")}));
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select coalesce(PROCEED, 0) || '|' || coalesce(CLOSED, 0) from QUOTATION")),
              QStringList{QStringLiteral("1|0")});
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select ITEMNO || '|' || cast(QUANTITY as integer) || '|' || cast(coalesce(QTYSHIPPED, "
                                                 "0) as integer) from SODET order by SEQ")),
              (QStringList{QStringLiteral("1|8|8"), QStringLiteral("2|30|30")}));
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select coalesce(PROCEED, 0) from SO")), QStringList{QStringLiteral("1")});
    // the delivery order's lines leave from the warehouse it offered first; the invoice bills them
    const QString lines = QStringLiteral("select d.ITEMNO || '|' || cast(d.QUANTITY as integer) || '|' || w.NAME from ARINVDET d join ARINV "
                                         "a on a.ARINVOICEID = d.ARINVOICEID join WAREHS w on w.WAREHOUSEID = d.WAREHOUSEID where "
                                         "a.DELIVERYORDER = %1 order by d.SEQ");
    const QStringList delivered{QStringLiteral("1|8|") + firstWarehouse, QStringLiteral("2|30|") + firstWarehouse};
    EXPECT_EQ(RowsOnFile(company, lines.arg(1)), delivered);
    EXPECT_EQ(RowsOnFile(company, lines.arg(0)), delivered);

    // ---- the invoice: the goods less 5 % plus the VAT of 10 % on what is left
    const Currency goods = Currency(8) * Currency(25000) + Currency(30) * Currency(16000);
    const Currency discount = goods * Currency(5) / Currency(100);
    const Currency vat = (goods - discount) / Currency(10);
    const Currency invoiced = goods - discount + vat;
    EXPECT_EQ(invoiced, Currency(710600));
    const QString invoice = QStringLiteral(" from ARINV where DELIVERYORDER = 0 and INVOICEDATE > (select STARTDATE from COMPANY)");
    EXPECT_EQ(Amount(company, QStringLiteral("select INVOICEAMOUNT") + invoice), invoiced);
    EXPECT_EQ(Amount(company, QStringLiteral("select CASHDISCOUNT") + invoice), discount);
    EXPECT_EQ(Amount(company, QStringLiteral("select TAX1AMOUNT") + invoice), vat);

    // ---- the receipt into the bank: the invoice less the PPh 23 of 2 % on the amount before VAT
    const Currency withheld = (goods - discount) * Currency(2) / Currency(100);
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select BANKACCOUNT || '|' || CHEQUENO from ARPMT")),
              QStringList{QStringLiteral("110102|TRF-0815")});
    EXPECT_EQ(Amount(company, QStringLiteral("select CHEQUEAMOUNT from ARPMT")), invoiced - withheld);
    EXPECT_EQ(Amount(company, QStringLiteral("select PAYMENTAMOUNT from ARINVPMT")), invoiced - withheld);
    EXPECT_EQ(Amount(company, QStringLiteral("select PPH23AMOUNT from ARINVPMT")), withheld);
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select p.PPH23NUMBER || '|' || t.TAXCODE from ARINVPMT p join TAX t on t.TAXID = "
                                                 "p.TAXPPH23")),
              QStringList{QStringLiteral("BP-23/0815|W")});

    // ---- the return: two packs at the invoice's price less its 5 %, with their VAT
    const Currency returnedGoods = Currency(2) * Currency(25000) * Currency(95) / Currency(100);
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select d.ITEMNO || '|' || cast(d.QUANTITY as integer) from ARREFDET d")),
              QStringList{QStringLiteral("1|2")});
    EXPECT_EQ(Amount(company, QStringLiteral("select TAX1AMOUNT from ARREFUND")), returnedGoods / Currency(10));
    EXPECT_EQ(Amount(company, QStringLiteral("select INVOICEAMOUNT from ARREFUND")), returnedGoods + returnedGoods / Currency(10));
    // what the invoice still owes: its amount less what was received, withheld and returned
    EXPECT_EQ(Amount(company, QStringLiteral("select OWING") + invoice),
              invoiced - (invoiced - withheld) - withheld - (returnedGoods + returnedGoods / Currency(10)));

    // ---- the stock: out of the first warehouse with the delivery order, the two packs back in
    EXPECT_EQ(AmountsByKey(company, QStringLiteral("select d.ITEMNO || '@' || w.NAME, h.QUANTITY from ARINVDET d join ARINV a on "
                                                   "a.ARINVOICEID = d.ARINVOICEID and a.DELIVERYORDER = 1 join ITEMHIST h on "
                                                   "h.ITEMHISTID = d.ITEMHISTID join WAREHS w on w.WAREHOUSEID = h.WAREHOUSEID")),
              (QMap<QString, Currency>{{QStringLiteral("1@") + firstWarehouse, Currency(-8)},
                                       {QStringLiteral("2@") + firstWarehouse, Currency(-30)}}));
    EXPECT_EQ(AmountsByKey(company, QStringLiteral("select d.ITEMNO || '@' || w.NAME, h.QUANTITY from ARREFDET d join ITEMHIST h on "
                                                   "h.ITEMHISTID = d.ITEMHISTID join WAREHS w on w.WAREHOUSEID = h.WAREHOUSEID")),
              (QMap<QString, Currency>{{QStringLiteral("1@") + firstWarehouse, Currency(2)}}));

    // ---- the vouchers of the invoice, the receipt and the return: each has its lines and balances
    const QString vouchers = QStringLiteral(
        "select '%1', %2 from GLHIST g join %3 x on x.GLHISTID = g.GLHISTID %4");
    for (const auto& [kind, table, where] : {std::tuple{"invoice", "ARINV", "where x.DELIVERYORDER = 0"},
                                             std::tuple{"receipt", "ARPMT", ""}, std::tuple{"return", "ARREFUND", ""}}) {
        SCOPED_TRACE(kind);
        const QString k = QString::fromLatin1(kind), t = QString::fromLatin1(table), w = QString::fromLatin1(where);
        EXPECT_GE(RowsOnFile(company, vouchers.arg(k, QStringLiteral("g.SEQ"), t, w)).size(), 2);
        EXPECT_EQ(AmountsByKey(company, vouchers.arg(k, QStringLiteral("g.BASEAMOUNT"), t, w)), (QMap<QString, Currency>{}));
    }
}

void CheckPrintedInvoice(const QString& home)
{
    // named after the invoice: "Pratinjau Faktur Penjualan <number>.pdf"
    const QStringList saved = QDir(home).entryList({QStringLiteral("Pratinjau Faktur Penjualan *.pdf")}, QDir::Files);
    ASSERT_EQ(saved.size(), 1) << QDir(home).entryList().join(u'|').toStdString();
    const QString pdf = home + u'/' + saved.first();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << QDir(home).entryList().join(u'|').toStdString();
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    file.close();
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Tujuh ratus sepuluh ribu enam ratus"), Qt::CaseInsensitive)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("710,600")) || text.contains(QStringLiteral("710.600"))) << text.toStdString();
}

} // namespace tradingwalk
