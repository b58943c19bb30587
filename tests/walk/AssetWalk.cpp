#include "walk/AssetWalk.h"

#include "support/WalkSteps.h"
#include "walk/WalkCompany.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;
using walkcompany::Typed;

namespace assetwalk {

QDate BoughtOn()
{
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), 1};
}

void ChooseInList(TXClerk& clerk, const QStringList& toEntry)
{
    clerk.Press(QStringLiteral("alt+Down"));
    clerk.Press(toEntry + QStringList{QStringLiteral("Return")});
}

void PickFromList(TXClerk& clerk, int linesDown)
{
    ChooseInList(clerk, QStringList(linesDown, QStringLiteral("Down")));
}

void NextBoxFromList(TXClerk& clerk, const QStringList& toEntry)
{
    clerk.Press(QStringLiteral("Tab"));
    ChooseInList(clerk, toEntry);
}

void OpenDialog(TXClerk& clerk, const QString& key, const QString& title)
{
    clerk.Press(key);
    ASSERT_TRUE(clerk.WaitForWindow(title)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
}

void NewAssetCard(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.ActivateStarting(MainWindow)) << ShownTitles(clerk);
    OpenMenu(clerk, {QStringLiteral("a"), QStringLiteral("b")});
}

void OpenTheVan(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(NewAssetCard(clerk));
    clerk.Press(QStringLiteral("alt+b"));
    clerk.Shot(QStringLiteral("van-card"));
}

void BuyTheVan(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(NewAssetCard(clerk));
    // Tipe Aktiva (Alt+T), its list, the entry for a new type: the type card.
    clerk.Press(QStringLiteral("alt+t"));
    PickFromList(clerk, 0);
    clerk.Type(QStringLiteral("Kendaraan"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("alt+f")});
    PickFromList(clerk, 0);
    // The fiscal type's card: name, method (Metode Garis Lurus, the second), life; OK (Alt+O).
    clerk.Type(QStringLiteral("Kelompok 1"));
    clerk.Press(QStringLiteral("Tab"));
    PickFromList(clerk, 1);
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("4"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Shot(QStringLiteral("fiscal-type-card"));
    clerk.Press(QStringLiteral("alt+o"));
    clerk.Shot(QStringLiteral("type-card"));
    clerk.Press(QStringLiteral("alt+o"));

    // The dates (Tanggal Perolehan, Alt+R, and the usage date after it), the description and
    // the quantity.
    const QString bought = Typed(BoughtOn());
    clerk.Press({QStringLiteral("alt+r"), QStringLiteral("ctrl+a")});
    clerk.Type(bought);
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    clerk.Type(bought);
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("Mobil boks"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    clerk.Type(QStringLiteral("2"));
    // Umum: the years two boxes before Metode Penyusutan (Alt+N), the method, and the three
    // accounts (Akun Aktiva, Alt+V, and the two after it) from their lists.
    clerk.Press({QStringLiteral("alt+n"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("ctrl+a")});
    clerk.Type(QStringLiteral("4"));
    clerk.Press(QStringLiteral("alt+n"));
    PickFromList(clerk, 1);
    clerk.Press(QStringLiteral("alt+v"));
    PickFromList(clerk, 3); // Kendaraan
    clerk.Press(QStringLiteral("Tab"));
    PickFromList(clerk, 2); // Akumulasi Penyusutan Kendaraan
    clerk.Press(QStringLiteral("Tab"));
    PickFromList(clerk, 7); // Beban Penyusutan
    clerk.Shot(QStringLiteral("van-general"));
    // Pengeluaran (Alt+P): the grid, a new line (Ctrl+Insert) opening the account search, where
    // the account is typed and taken with Enter; Tab past the date and the description the
    // account gives, the amount; Enter for the next line, whose account is typed into its cell.
    clerk.Press({QStringLiteral("alt+p"), QStringLiteral("Tab"), QStringLiteral("ctrl+Insert")});
    const QString accountSearch = QStringLiteral("Akun Buku Besar");
    ASSERT_TRUE(clerk.WaitForWindow(accountSearch)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Type(QStringLiteral("110101"));
    // the list follows the typing after a pause of its own clock, which no idleness tells
    clerk.Settle(1200);
    clerk.Press(QStringLiteral("Return"));
    ASSERT_TRUE(clerk.WaitUntilGone(accountSearch)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window gone"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab")});
    clerk.Type(QStringLiteral("40000000"));
    clerk.Press(QStringLiteral("Return"));
    clerk.Type(QStringLiteral("110102"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab")});
    clerk.Type(QStringLiteral("80000000"));
    clerk.Shot(QStringLiteral("van-expenditures"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Shot(QStringLiteral("van-saved"));
}

void SellOneVan(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(OpenDialog(clerk, QStringLiteral("alt+l"), AssetCard));
    NextBoxFromList(clerk, {QStringLiteral("End")});
    // Kuantitas: the two offered made one.
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("End"), QStringLiteral("BackSpace")});
    clerk.Type(QStringLiteral("1"));
    // Penjualan Aktiva ticked, the price, the account it is paid into (Bank, the list's first).
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("space"), QStringLiteral("Tab"), QStringLiteral("ctrl+a")});
    clerk.Type(QStringLiteral("60000000"));
    NextBoxFromList(clerk, {QStringLiteral("Home")});
    clerk.Shot(QStringLiteral("disposal"));
    clerk.Press(QStringLiteral("alt+y"));
    ASSERT_TRUE(clerk.WaitUntilGone(AssetCard)) << ShownTitles(clerk);
    clerk.WaitUntilIdle(QStringLiteral("the window shown"));
    clerk.Shot(QStringLiteral("disposed"));
}

} // namespace assetwalk
