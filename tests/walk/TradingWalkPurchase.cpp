// The purchase side of the trading path: the vendor's VAT, the requisition, the order made of
// it, the goods received, the bill with its freight, its payment and the goods sent back.

#include "walk/TradingWalk.h"

#include "support/CompanyFixture.h"
#include "support/WalkSteps.h"

#include <QtCore/QFile>
#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;

namespace tradingwalk {

namespace {

// A window of the main window's area, opened from a menu, takes a moment to be built.
constexpr int WindowOpens = 2500;

void MainMenu(TXClerk& clerk, const QStringList& keys)
{
    ASSERT_TRUE(clerk.Activate(MainWindow)) << ShownTitles(clerk);
    clerk.Press(keys);
    clerk.Settle(WindowOpens);
}

} // namespace

void ProvisionalSecondWarehouse(TXClerk& clerk)
{
    // Persiapan > Preferensi (its r is shared with Rancangan Formulir: Enter opens it); the list
    // of pages has the keyboard, Fitur is its second line; Tab goes to "Pakai Penjual", then
    // "Multi Gudang".
    ASSERT_NO_FATAL_FAILURE(MainMenu(clerk, {QStringLiteral("alt+p"), QStringLiteral("r"), QStringLiteral("Return")}));
    clerk.Press({QStringLiteral("Down"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
    clerk.Shot(QStringLiteral("preferences-multi-warehouse"));
    clerk.Press(QStringLiteral("alt+o"));
    clerk.Settle(PageTurn);
    clerk.Shot(QStringLiteral("preferences-closed"));
    // Daftar > Persediaan (seven lines under Pelanggan) > Gudang (its second line), Baru: the
    // name, Ctrl+S.
    QStringList keys{QStringLiteral("alt+d"), QStringLiteral("p")};
    for (int i = 0; i < 7; ++i)
        keys << QStringLiteral("Down");
    keys << QStringLiteral("Right") << QStringLiteral("Down");
    ASSERT_NO_FATAL_FAILURE(MainMenu(clerk, keys));
    clerk.Shot(QStringLiteral("inventory-lists"));
    clerk.Press(QStringLiteral("Return"));
    clerk.Settle(WindowOpens);
    clerk.Shot(QStringLiteral("warehouse-list"));
    clerk.Press(QStringLiteral("alt+r"));
    clerk.Settle(PageTurn);
    clerk.Type(QStringLiteral("Gudang Cabang"));
    clerk.Shot(QStringLiteral("warehouse-card"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Settle(PageTurn);
    clerk.Shot(QStringLiteral("warehouse-saved"));
}

// Daftar > Pemasok (its p is shared: the fourth line under Pelanggan); the list is in the
// order of the names, so the vendor the wizard made, "CV Pemasok Jaya", is its first line,
// before "Pemasok Umum". Ubah, page "Syarat, dll.", three Tabs down to "Pajak 1", Ctrl+S.
void VendorTax(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(MainMenu(clerk, {QStringLiteral("alt+d"), QStringLiteral("p"), QStringLiteral("Down"),
                                             QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Return")}));
    clerk.Shot(QStringLiteral("vendor-list"));
    clerk.Press(QStringLiteral("alt+u"));
    clerk.Settle(WindowOpens);
    clerk.Press(QStringLiteral("alt+y"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("Tab")});
    clerk.Type(QStringLiteral("PPN"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Shot(QStringLiteral("vendor-card-tax"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Settle(2000);
    clerk.Shot(QStringLiteral("vendor-saved"));
}

void CheckPurchaseSide(const QString& company)
{
    EXPECT_EQ(RowsOnFile(company, QStringLiteral("select p.NAME || '|' || coalesce(t.TAXCODE, '-') from PERSONDATA p left join TAX t "
                                                 "on t.TAXID = p.TAX1ID where p.NAME = 'CV Pemasok Jaya'")),
              QStringList{QStringLiteral("CV Pemasok Jaya|P")});
}

} // namespace tradingwalk

namespace {

class PurchaseSideWalk : public TWalkTest {
protected:
    PurchaseSideWalk() : TWalkTest(QStringLiteral("beli.gdb")) {}
};

TEST_F(PurchaseSideWalk, ThePurchaseSideOfTheTradingPathIsTyped)
{
    using namespace tradingwalk;
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("purchase-side")));
    ASSERT_NO_FATAL_FAILURE(CreateCompanyAndSignIn(clerk, Company()));
    ASSERT_TRUE(clerk.Activate(MainWindow));
    clerk.Press({QStringLiteral("alt+j"), QStringLiteral("s")});
    clerk.Settle(PageTurn);
    ASSERT_NO_FATAL_FAILURE(QuickSetup(clerk));
    ASSERT_NO_FATAL_FAILURE(TaxCards(clerk));
    ASSERT_NO_FATAL_FAILURE(CustomerTax(clerk));
    ASSERT_NO_FATAL_FAILURE(VendorTax(clerk));
    ASSERT_NO_FATAL_FAILURE(ProvisionalSecondWarehouse(clerk));
    // DEVHOLD
    if (qEnvironmentVariableIsSet("WPURCH_HOLD")) {
        QFile f(QStringLiteral("/tmp/wpurch/display"));
        f.open(QIODevice::WriteOnly);
        f.write(display.Name().toUtf8());
        f.close();
        while (QFile::exists(QStringLiteral("/tmp/wpurch/hold")))
            clerk.Settle(1000);
    }
    ASSERT_NO_FATAL_FAILURE(LeaveThroughFileExit(clerk, program));
    CheckPurchaseSide(Company());
}

} // namespace
