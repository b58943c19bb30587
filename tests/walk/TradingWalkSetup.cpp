// The first steps of the trading path: the quick setup, the tax cards and the customer's VAT.

#include "walk/TradingWalk.h"

#include "support/CompanyFixture.h"
#include "support/WalkSteps.h"

using namespace testsupport;
using namespace testsupport::walktitles;

namespace tradingwalk {

// Persiapan > Persiapan Cepat, "Pengaturan Dasar": the company, a customer, a vendor, average
// costing and two items with the stock held now; "Selesai" on the last page.
void QuickSetup(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("p"), QStringLiteral("c")});
    clerk.Shot(QStringLiteral("quick-setup-language"));
    // Selanjutnya (Alt+L) from the language page.
    clerk.Press(QStringLiteral("alt+l"));
    clerk.Shot(QStringLiteral("quick-setup-option"));
    // Pengaturan Dasar stays chosen; Selanjutnya.
    clerk.Press(QStringLiteral("alt+l"));
    ASSERT_TRUE(clerk.WaitForWindow(Confirmation)) << ShownTitles(clerk);
    clerk.Shot(QStringLiteral("quick-setup-standard-data"));
    clerk.Press(QStringLiteral("y"));
    ASSERT_TRUE(clerk.WaitUntilGone(Confirmation, 120000)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));

    // Informasi Perusahaan: the name takes the keyboard; the start date offered is the last day
    // of last month.
    clerk.Type(QStringLiteral("PT Dagang Makmur"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("Jl. Pemuda 7"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("Semarang"));
    clerk.Shot(QStringLiteral("quick-setup-company"));
    clerk.Press(QStringLiteral("alt+l"));
    clerk.Shot(QStringLiteral("quick-setup-cash-bank"));
    clerk.Press(QStringLiteral("alt+l"));

    // Pelanggan and Pemasok: the down arrow gives a new line under the general one; "Saldo
    // Awal" (Alt+A) opens the person's opening invoices: the number and date as offered, the
    // amount owed, OK.
    for (const TPersonLine& person : Persons) {
        clerk.Press(QStringLiteral("Down"));
        clerk.Type(QString::fromUtf8(person.Name));
        clerk.Press(QStringLiteral("Return"));
        clerk.Press(QStringLiteral("alt+a"));
        ASSERT_TRUE(clerk.WaitForWindowStarting(QStringLiteral("Saldo Awal"), 20000)) << ShownTitles(clerk);
        clerk.WaitUntilIdle(QStringLiteral("the window shown"));
        clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
        clerk.Type(QString::fromLatin1(person.Opening));
        clerk.Press(QStringLiteral("Tab"));
        clerk.Shot(QStringLiteral("quick-setup-person-opening"));
        clerk.Press(QStringLiteral("alt+o"));
        clerk.Shot(QStringLiteral("quick-setup-person"));
        clerk.Press(QStringLiteral("alt+l"));
    }
    // Metode Biaya: Rata-rata is chosen.
    clerk.Shot(QStringLiteral("quick-setup-costing"));
    clerk.Press(QStringLiteral("alt+l"));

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
        // Tab past the price takes the line and opens the next one
        clerk.Type(QString::fromLatin1(item.Price));
        clerk.Press(QStringLiteral("Tab"));
    }
    // the empty line the last Tab opened is dropped
    clerk.Press(QStringLiteral("Escape"));
    clerk.Shot(QStringLiteral("quick-setup-items"));
    clerk.Press(QStringLiteral("alt+l"));
    clerk.Shot(QStringLiteral("quick-setup-services"));
    clerk.Press(QStringLiteral("alt+l"));
    clerk.Shot(QStringLiteral("quick-setup-summary"));
    // Selesai (Alt+S) makes it durable and closes the wizard.
    clerk.Press(QStringLiteral("alt+s"));
    clerk.Shot(QStringLiteral("quick-setup-done"));
}

// Daftar > Lain-lain > Pajak, Baru (Alt+R) twice: the card's fields in their tab order, Ctrl+S.
void TaxCards(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("d"), QStringLiteral("l"), QStringLiteral("p")});
    clerk.Shot(QStringLiteral("tax-list"));
    for (const TTaxCard& tax : Taxes) {
        clerk.Press(QStringLiteral("alt+r"));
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
        clerk.Shot(QStringLiteral("tax-saved"));
    }
}

// Daftar > Pelanggan: the customer the wizard made (the second line, under the general one),
// Ubah (Alt+U), on its page Penjualan (Alt+P) "Pajak 1" = PPN, Ctrl+S.
void CustomerTax(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("d"), QStringLiteral("p")});
    clerk.Press({QStringLiteral("Down"), QStringLiteral("alt+u")});
    clerk.Press(QStringLiteral("alt+p"));
    clerk.Type(QStringLiteral("PPN"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Shot(QStringLiteral("customer-card"));
    clerk.Press(QStringLiteral("ctrl+s"));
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
