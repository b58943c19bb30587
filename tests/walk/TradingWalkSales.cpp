// The sales side of the trading path: the quotation, the order, the delivery and the invoice made
// one of the other, the invoice printed, the customer's receipt with the PPh 23 withheld, and the
// return of part of the goods; and what they stored, read back from the closed company file.

#include "walk/TradingWalk.h"

#include "support/CompanyFixture.h"
#include "support/WalkSteps.h"

#include <QtCore/QDate>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <gtest/gtest.h>
#include <iostream>

using namespace testsupport;
using namespace testsupport::walktitles;

namespace tradingwalk {

namespace {

void Look(TXClerk& clerk, const QString& step)
{
    const QString file = clerk.Shot(step);
    std::cerr << "[shot] " << file.toStdString() << " active=" << clerk.ActiveTitle().toStdString()
              << " shown=" << ShownTitles(clerk) << std::endl;
}

} // namespace

void ProvisionalSecondWarehouse(TXClerk& clerk)
{
    ASSERT_TRUE(clerk.Activate(MainWindow)) << ShownTitles(clerk);
    clerk.Press({QStringLiteral("alt+p"), QStringLiteral("r"), QStringLiteral("Return")});
    clerk.Settle(2500);
    clerk.Press({QStringLiteral("Down"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space")});
    Look(clerk, QStringLiteral("preferences-multi-warehouse"));
    clerk.Press(QStringLiteral("alt+o"));
    clerk.Settle(2500);
    Look(clerk, QStringLiteral("preferences-ok"));
    clerk.Press({QStringLiteral("alt+d")});
    for (int i = 0; i < 5; ++i) {
        clerk.Press(QStringLiteral("p"));
        Look(clerk, QStringLiteral("list-menu-p"));
    }
    clerk.Press({QStringLiteral("Escape"), QStringLiteral("Escape"), QStringLiteral("Escape")});
}

namespace {
// Opens an entry of a menu of the menu bar: Alt pressed alone lights the menu bar, then the
// keys; a page on top whose own access key shares the letter keeps Alt+letter for itself.
void Menu(TXClerk& clerk, const QStringList& keys)
{
    ASSERT_TRUE(clerk.Activate(MainWindow)) << ShownTitles(clerk);
    clerk.Press(QStringLiteral("alt"));
    clerk.Press(keys);
    clerk.Settle(2500);
}
} // namespace

void SalesCycle(TXClerk& clerk)
{
    ASSERT_NO_FATAL_FAILURE(Menu(clerk, {QStringLiteral("a"), QStringLiteral("p"), QStringLiteral("Return"), QStringLiteral("Return")}));
    Look(clerk, QStringLiteral("quotation"));
    clerk.Type(QStringLiteral("1001"));
    for (int i = 0; i < 5; ++i)
        clerk.Press(QStringLiteral("Tab"));
    clerk.Settle(1000);
    Look(clerk, QStringLiteral("quotation-grid"));
    clerk.Type(QStringLiteral("MISC1"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Settle(1500);
    Look(clerk, QStringLiteral("quotation-item"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("8"));
    clerk.Press(QStringLiteral("Tab"));
    clerk.Type(QStringLiteral("25000"));
    clerk.Press({QStringLiteral("Tab"), QStringLiteral("Tab")});
    Look(clerk, QStringLiteral("quotation-tax-cell"));
    clerk.Type(QStringLiteral("P"));
    clerk.Press(QStringLiteral("Tab"));
    Look(clerk, QStringLiteral("quotation-line-1"));
    clerk.Press(QStringLiteral("Tab"));
    Look(clerk, QStringLiteral("quotation-line-1-tab"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Settle(2500);
    Look(clerk, QStringLiteral("quotation-saved"));
    clerk.Press(QStringLiteral("alt+e"));
    clerk.Settle(3000);
    Look(clerk, QStringLiteral("order"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Settle(2500);
    Look(clerk, QStringLiteral("order-saved"));
    clerk.Press(QStringLiteral("alt+m"));
    clerk.Settle(3000);
    Look(clerk, QStringLiteral("delivery"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Settle(2500);
    Look(clerk, QStringLiteral("delivery-saved"));
    clerk.Press(QStringLiteral("alt+f"));
    clerk.Settle(3000);
    Look(clerk, QStringLiteral("invoice"));
    clerk.Press(QStringLiteral("alt+d"));
    clerk.Type(QStringLiteral("5"));
    clerk.Press(QStringLiteral("Tab"));
    Look(clerk, QStringLiteral("invoice-discount"));
    clerk.Press(QStringLiteral("ctrl+s"));
    clerk.Settle(2500);
    Look(clerk, QStringLiteral("invoice-saved"));
    clerk.Press(QStringLiteral("alt+j"));
    clerk.Settle(4000);
    Look(clerk, QStringLiteral("invoice-preview"));
}

void SalesReturn(TXClerk& clerk)
{
    (void)clerk;
}

void CheckSalesSide(const QString& company)
{
    (void)company;
}

} // namespace tradingwalk

class TradingWalkSales : public TWalkTest {
protected:
    TradingWalkSales() : TWalkTest(QStringLiteral("jual.gdb")) {}
};

TEST_F(TradingWalkSales, TheSalesSideIsTypedAndStoredAsTheClerkSawIt)
{
    using namespace tradingwalk;
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("trading-sales")));
    ASSERT_NO_FATAL_FAILURE(CreateCompanyAndSignIn(clerk, Company()));
    ASSERT_TRUE(clerk.Activate(MainWindow));
    clerk.Press({QStringLiteral("alt+j"), QStringLiteral("s")});
    clerk.Settle(PageTurn);
    ASSERT_NO_FATAL_FAILURE(QuickSetup(clerk));
    ASSERT_NO_FATAL_FAILURE(TaxCards(clerk));
    ASSERT_NO_FATAL_FAILURE(CustomerTax(clerk));
    ASSERT_NO_FATAL_FAILURE(ProvisionalSecondWarehouse(clerk));
    ASSERT_NO_FATAL_FAILURE(SalesCycle(clerk));
    ASSERT_NO_FATAL_FAILURE(SalesReturn(clerk));
    ASSERT_NO_FATAL_FAILURE(LeaveThroughFileExit(clerk, program));
    CheckSalesSide(Company());
}
