// The README's trading path in the real program, keys only: the built `kestrova` on a display
// of its own (1600x1000, a new installation's settings), a company made through File > New,
// the quick setup's basic pages, the taxes and the customer's VAT, then File > Exit; the company file is read back
// afterwards and every figure compared with a plain computation over what it holds. The
// screenshots of every step stay in walk-shots/trading-path to be looked at.

#include "support/CompanyFixture.h"
#include "support/RealProgram.h"
#include "support/WalkSteps.h"

#include "rtl/Currency.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;

namespace tradingwalk {

// A page of the wizard or a card takes what was typed a moment after the key; the next step
// looks at it then.
constexpr int PageTurn = 1500;

struct TItemLine {
    const char *Name, *Quantity, *Unit, *Cost, *Price;
};
const TItemLine Items[] = {{"Kopi Bubuk", "10", "PCS", "15000", "25000"}, {"Gula Pasir", "40", "KG", "12000", "16000"}};

struct TTaxCard {
    const char *Name, *Rate, *Code, *Description, *Sales, *Purchase;
};
const TTaxCard Taxes[] = {{"PPN", "10", "P", "Pajak Pertambahan Nilai", "210301", "110601"},
                          {"PPh 23", "2", "W", "Pajak Penghasilan Pasal 23", "110602", "210303"}};

// Persiapan > Persiapan Cepat, "Pengaturan Dasar": the company, a customer, a vendor, average
// costing and two items with the stock held now; "Selesai" on the last page.
void QuickSetup(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.Activate(MainWindow)) << ShownTitles(clerk);
    clerk.Press({QStringLiteral("alt+p"), QStringLiteral("c")});
    clerk.Settle(PageTurn);
    clerk.Shot(QStringLiteral("quick-setup-language"));
    // Selanjutnya (Alt+L) from the language page.
    clerk.Press(QStringLiteral("alt+l"));
    clerk.Settle(PageTurn);
    clerk.Shot(QStringLiteral("quick-setup-option"));
    // "Pengaturan Lanjutan" shares the l with Selanjutnya: the first Alt+L goes to the radio
    // button, the second to the button, Space presses it. Pengaturan Dasar stays chosen.
    clerk.Press({QStringLiteral("alt+l"), QStringLiteral("alt+l"), QStringLiteral("space")});
    ASSERT_TRUE(clerk.WaitForWindow(Confirmation)) << ShownTitles(clerk);
    clerk.Shot(QStringLiteral("quick-setup-standard-data"));
    clerk.Press(QStringLiteral("y"));
    ASSERT_TRUE(clerk.WaitUntilGone(Confirmation, 120000)) << ShownTitles(clerk);
    clerk.Settle(PageTurn);

    // Informasi Perusahaan: the name takes the keyboard; the start date offered is the last day
    // of last month.
    clerk.Type(QStringLiteral("PT Dagang Makmur"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("Jl. Pemuda 7"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("Semarang"));
    clerk.Shot(QStringLiteral("quick-setup-company"));
    clerk.Press(QStringLiteral("alt+l"));
    clerk.Settle(PageTurn);
    clerk.Shot(QStringLiteral("quick-setup-cash-bank"));
    clerk.Press(QStringLiteral("alt+l"));
    clerk.Settle(PageTurn);

    // Pelanggan and Pemasok: the down arrow gives a new line under the general one.
    for (const char* person : {"Toko Maju", "CV Pemasok Jaya"}) {
        clerk.Press(QStringLiteral("Down"));
        clerk.Type(QString::fromUtf8(person));
        clerk.Press(QStringLiteral("Return"));
        clerk.Shot(QStringLiteral("quick-setup-person"));
        clerk.Press(QStringLiteral("alt+l"));
        clerk.Settle(PageTurn);
    }
    // Metode Biaya: Rata-rata is chosen.
    clerk.Shot(QStringLiteral("quick-setup-costing"));
    clerk.Press(QStringLiteral("alt+l"));
    clerk.Settle(PageTurn);

    // Barang: number (proposed), name, stock date (offered), quantity, unit, cost, sales price;
    // Enter on the price ends the line and opens the next one.
    clerk.Press(QStringLiteral("Down"));
    for (const TItemLine& item : Items) {
        clerk.Press({QStringLiteral("Home"), QStringLiteral("Tab")});
        clerk.Type(QString::fromUtf8(item.Name));
        clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
        for (const char* cell : {item.Quantity, item.Unit, item.Cost}) {
            clerk.Type(QString::fromLatin1(cell));
            clerk.Press(QStringLiteral("Tab"));
        }
        clerk.Type(QString::fromLatin1(item.Price));
        clerk.Press(QStringLiteral("Return"));
    }
    // the empty line the last Enter opened is dropped
    clerk.Press(QStringLiteral("Escape"));
    clerk.Shot(QStringLiteral("quick-setup-items"));
    clerk.Press(QStringLiteral("alt+l"));
    clerk.Settle(PageTurn);
    clerk.Shot(QStringLiteral("quick-setup-services"));
    clerk.Press(QStringLiteral("alt+l"));
    clerk.Settle(PageTurn);
    clerk.Shot(QStringLiteral("quick-setup-summary"));
    // Selesai (Alt+S) makes it durable and closes the wizard.
    clerk.Press(QStringLiteral("alt+s"));
    clerk.Settle(3000);
    clerk.Shot(QStringLiteral("quick-setup-done"));
}

// Daftar > Lain-lain > Pajak, Baru (Alt+R) twice: the card's fields in their tab order, Ctrl+S.
void TaxCards(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.Activate(MainWindow)) << ShownTitles(clerk);
    clerk.Press({QStringLiteral("alt+d"), QStringLiteral("l"), QStringLiteral("Return")});
    clerk.Settle(2500);
    clerk.Shot(QStringLiteral("tax-list"));
    for (const TTaxCard& tax : Taxes) {
        clerk.Press(QStringLiteral("alt+r"));
        clerk.Settle(PageTurn);
        for (const char* field : {tax.Name, tax.Rate, tax.Code, tax.Description, tax.Sales}) {
            clerk.Type(QString::fromUtf8(field));
            clerk.Press(QStringLiteral("Tab"));
        }
        // past the sales account's name to the purchase account
        clerk.Press(QStringLiteral("Tab"));
        clerk.Type(QString::fromLatin1(tax.Purchase));
        clerk.Press(QStringLiteral("Tab"));
        clerk.Shot(QStringLiteral("tax-card"));
        clerk.Press(QStringLiteral("ctrl+s"));
        clerk.Settle(2000);
        clerk.Shot(QStringLiteral("tax-saved"));
    }
}

// Daftar > Pelanggan: the customer the wizard made (the second line, under the general one),
// Ubah (Alt+U), on its page Penjualan (Alt+P) "Pajak 1" = PPN, Ctrl+S.
void CustomerTax(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.Activate(MainWindow)) << ShownTitles(clerk);
    clerk.Press({QStringLiteral("alt+d"), QStringLiteral("p"), QStringLiteral("Return")});
    clerk.Settle(2500);
    clerk.Press({QStringLiteral("Down"), QStringLiteral("alt+u")});
    clerk.Settle(2500);
    clerk.Press(QStringLiteral("alt+p"));
    clerk.Type(QStringLiteral("PPN"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Shot(QStringLiteral("customer-card"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Settle(2000);
    clerk.Shot(QStringLiteral("customer-saved"));
}

QMap<QString, Currency> AmountsByKey(const QString& company, const QString& sql)
{
    QMap<QString, Currency> amounts;
    for (const QString& row : RowsOnFile(company, sql)) {
        const qsizetype bar = row.lastIndexOf(u'|');
        amounts[row.left(bar)] += Currency::FromString(row.mid(bar + 1));
    }
    for (auto it = amounts.begin(); it != amounts.end();)
        it = it.value() == Currency() ? amounts.erase(it) : std::next(it);
    return amounts;
}

} // namespace tradingwalk

class TradingPathWalk : public TWalkTest {
protected:
    TradingPathWalk() : TWalkTest(QStringLiteral("dagang.gdb")) {}
    QStringList Rows(const QString& sql) const { return RowsOnFile(Company(), sql); }
};

TEST_F(TradingPathWalk, TheTradingPathIsTypedAndTheBooksAgreeWithTheirHistory)
{
    using namespace tradingwalk;
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("trading-path")));
    ASSERT_NO_FATAL_FAILURE(CreateCompanyAndSignIn(clerk, Company()));
    // A new installation shows its reminder at sign-in; Jendela > Tutup Semua clears the area.
    ASSERT_TRUE(clerk.Activate(MainWindow));
    clerk.Press({QStringLiteral("alt+j"), QStringLiteral("s")});
    clerk.Settle(PageTurn);
    ASSERT_NO_FATAL_FAILURE(QuickSetup(clerk));
    ASSERT_NO_FATAL_FAILURE(TaxCards(clerk));
    ASSERT_NO_FATAL_FAILURE(CustomerTax(clerk));
    ASSERT_NO_FATAL_FAILURE(LeaveThroughFileExit(clerk, program));

    // ---- what the wizard made: the company, the customer and vendor, the items
    // the start date as offered: the last day of last month
    const QDate today = QDate::currentDate();
    EXPECT_EQ(Rows(QStringLiteral("select COMPANYNAME || '|' || STARTDATE from COMPANY")),
              QStringList{QStringLiteral("PT Dagang Makmur|") + today.addDays(-today.day()).toString(Qt::ISODate)});
    // the vendor the wizard made, and the customer with the VAT as its first tax
    EXPECT_EQ(Rows(QStringLiteral("select p.NAME || '|' || coalesce(t.TAXCODE, '-') from PERSONDATA p left join TAX t on t.TAXID = "
                                  "p.TAX1ID where p.NAME in ('Toko Maju', 'CV Pemasok Jaya') order by p.NAME")),
              (QStringList{QStringLiteral("CV Pemasok Jaya|-"), QStringLiteral("Toko Maju|P")}));
    EXPECT_EQ(Rows(QStringLiteral("select ITEMDESCRIPTION || '|' || UNIT1 || '|' || cast(UNITPRICE as integer) from ITEM "
                                  "where ITEMDESCRIPTION in ('Kopi Bubuk', 'Gula Pasir') order by ITEMDESCRIPTION")),
              (QStringList{QStringLiteral("Gula Pasir|KG|16000"), QStringLiteral("Kopi Bubuk|PCS|25000")}));
    EXPECT_EQ(Rows(QStringLiteral("select TAXNAME || '|' || TAXCODE || '|' || cast(RATE as integer) || '|' || TAXGLACCOUNT || '|' || "
                                  "PTAXGLACCOUNT from TAX order by TAXCODE")),
              (QStringList{QStringLiteral("PPN|P|10|210301|110601"), QStringLiteral("PPh 23|W|2|110602|210303")}));

    // ---- stock per warehouse: the item history and the transfers between warehouses as the
    // stock procedure counts them (out of the one, into the other)
    QMap<QString, Currency> stock = AmountsByKey(
        Company(), QStringLiteral("select i.ITEMDESCRIPTION || '@' || w.NAME, h.QUANTITY from ITEMHIST h join ITEM i on i.ITEMNO = "
                                  "h.ITEMNO join WAREHS w on w.WAREHOUSEID = h.WAREHOUSEID"));
    const QMap<QString, Currency> moved = AmountsByKey(
        Company(), QStringLiteral("select i.ITEMDESCRIPTION || '@' || w.NAME, d.QUANTITY * coalesce(nullif(d.UNITRATIO, 0), 1) * "
                                  "(case when w.WAREHOUSEID = t.TOWHID then 1 else -1 end) from WTRANDET d join WTRAN t on "
                                  "t.TRANSFERID = d.TRANSFERID join WAREHS w on w.WAREHOUSEID in (t.FROMWHID, t.TOWHID) "
                                  "join ITEM i on i.ITEMNO = d.ITEMNO"));
    for (auto it = moved.begin(); it != moved.end(); ++it)
        stock[it.key()] += it.value();
    const QString warehouse = Rows(QStringLiteral("select NAME from WAREHS order by WAREHOUSEID")).value(0);
    // the stock the wizard took in, in the warehouse the company was made with
    EXPECT_EQ(stock, (QMap<QString, Currency>{{QStringLiteral("Gula Pasir@") + warehouse, Currency(40)},
                                              {QStringLiteral("Kopi Bubuk@") + warehouse, Currency(10)}}));

    // ---- what every invoice owes, the opening ones included: its amount less what was paid,
    // discounted or withheld against it and what came back
    const QMap<QString, Currency> receivable = AmountsByKey(
        Company(), QStringLiteral("select 'AR' || ARINVOICEID, INVOICEAMOUNT - OWING - coalesce((select sum(PAYMENTAMOUNT + "
                                  "coalesce(PPH23AMOUNT, 0) + coalesce(DISCTAKENAMOUNT, 0)) from ARINVPMT p where p.ARINVOICEID = "
                                  "a.ARINVOICEID), 0) - coalesce((select sum(INVOICEAMOUNT) from ARREFUND r where r.ARINVOICEID = "
                                  "a.ARINVOICEID), 0) from ARINV a where DELIVERYORDER = 0"));
    EXPECT_EQ(receivable, (QMap<QString, Currency>{})) << "an invoice whose owing is not its amount less what settled it";
    const QMap<QString, Currency> payable = AmountsByKey(
        Company(), QStringLiteral("select 'AP' || APINVOICEID, INVOICEAMOUNT - OWING - coalesce((select sum(PAYMENTAMOUNT + "
                                  "coalesce(DISCOUNT, 0)) from APINVCHQ c where c.APINVOICEID = a.APINVOICEID), 0) - coalesce(("
                                  "select sum(INVOICEAMOUNT + coalesce(TAX1AMOUNT, 0) + coalesce(TAX2AMOUNT, 0)) from APRETURN r "
                                  "where r.APINVOICEID = a.APINVOICEID), 0) from APINV a where POSTED = 1"));
    EXPECT_EQ(payable, (QMap<QString, Currency>{})) << "a bill whose owing is not its amount less what settled it";

    // ---- the ledger: every voucher balances, and the opening stock is in it
    EXPECT_EQ(Rows(QStringLiteral("select GLHISTID || ':' || sum(BASEAMOUNT) from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0")),
              QStringList());
    EXPECT_EQ(AmountsByKey(Company(), QStringLiteral("select 'stock', BASEAMOUNT from GLHIST where GLACCOUNT = (select GLACCOUNT "
                                                     "from DEFACCNT where NAME = 'ITEM_INVENTORY')")),
              (QMap<QString, Currency>{{QStringLiteral("stock"), Currency(10 * 15000 + 40 * 12000)}}));

    // ---- the balance table against a plain sum of the ledger per account and year: its twelve
    // period columns hold the year's postings
    const QString periods = QStringLiteral(
        "coalesce(BASEAMOUNT1, 0) + coalesce(BASEAMOUNT2, 0) + coalesce(BASEAMOUNT3, 0) + coalesce(BASEAMOUNT4, 0) + "
        "coalesce(BASEAMOUNT5, 0) + coalesce(BASEAMOUNT6, 0) + coalesce(BASEAMOUNT7, 0) + coalesce(BASEAMOUNT8, 0) + "
        "coalesce(BASEAMOUNT9, 0) + coalesce(BASEAMOUNT10, 0) + coalesce(BASEAMOUNT11, 0) + coalesce(BASEAMOUNT12, 0)");
    const QStringList years = Rows(QStringLiteral("select distinct extract(year from TRANSDATE) from GLHIST"));
    EXPECT_FALSE(years.isEmpty());
    for (const QString& year : years) {
        SCOPED_TRACE(year.toStdString());
        EXPECT_EQ(AmountsByKey(Company(), QStringLiteral("select GLACCOUNT, %1 from GLACTUAL where GLYEAR = %2").arg(periods, year)),
                  AmountsByKey(Company(), QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where extract(year from "
                                                         "TRANSDATE) = %1").arg(year)));
    }
}
