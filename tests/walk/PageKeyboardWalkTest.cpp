// Where the keyboard stands when a document window opens in the real program: a page made of
// another (the goods receipt of an order, the bill of a receipt) comes up with the keyboard on
// its number, so that the clerk's first typing lands there, and what was typed is saved.

#include "walk/TradingWalk.h"

#include "support/CompanyFixture.h"
#include "support/RealProgram.h"
#include "support/WalkSteps.h"

#include <gtest/gtest.h>

using namespace testsupport;
using namespace testsupport::walktitles;
using namespace tradingwalk;

class PageKeyboardWalk : public TWalkTest {
protected:
    PageKeyboardWalk() : TWalkTest(QStringLiteral("keyboard.gdb")) {}
    // The company made and signed into, its reminder closed, the quick setup's customer, vendor
    // and items with their stock, and the tax cards.
    void TradingCompany(TXClerk& clerk)
    {
        ASSERT_NO_FATAL_FAILURE(CreateCompanyAndSignIn(clerk, Company()));
        ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
        ASSERT_NO_FATAL_FAILURE(QuickSetup(clerk));
        ASSERT_NO_FATAL_FAILURE(TaxCards(clerk));
    }
};

// The order's "Penerimaan Barang" and the receipt's "Buat Faktur": the delivery note's number and
// the vendor's bill number typed as soon as each window is up, Ctrl+S on each.
TEST_F(PageKeyboardWalk, TheReceiptOfAnOrderAndTheBillOfAReceiptTakeTheirNumberFirst)
{
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("page-keyboard")));
    ASSERT_NO_FATAL_FAILURE(TradingCompany(clerk));
    ASSERT_NO_FATAL_FAILURE(VendorTax(clerk));
    ASSERT_NO_FATAL_FAILURE(PurchaseCycle(clerk));
    ASSERT_NO_FATAL_FAILURE(BillFromReceipt(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(LeaveThroughFileExit(clerk, program));

    // the receipt (not posted) and the bill under the numbers typed
    EXPECT_EQ(RowsOnFile(Company(), QStringLiteral("select INVOICENO || '|' || POSTED from APINV where INVOICENO in ('SJ-0815', "
                                                   "'%1') order by APINVOICEID").arg(QString::fromLatin1(BillNumber))),
              (QStringList{QStringLiteral("SJ-0815|0"), QString::fromLatin1(BillNumber) + QStringLiteral("|1")}));
}

// The sales return against the invoice: Ya to "return all" on the item typed, then the quantity
// coming back typed at once, Ctrl+S.
TEST_F(PageKeyboardWalk, AfterYaToReturnAllTheQuantityTypedIsTheLines)
{
    TXDisplay display(WalkScreenSize());
    TRealProgram program(display, Home());
    TXClerk clerk(display, WalkShotFolder(QStringLiteral("return-keyboard")));
    ASSERT_NO_FATAL_FAILURE(TradingCompany(clerk));
    ASSERT_NO_FATAL_FAILURE(CustomerTax(clerk));
    ASSERT_NO_FATAL_FAILURE(SalesCycle(clerk));
    ASSERT_NO_FATAL_FAILURE(SalesReturn(clerk));
    ASSERT_NO_FATAL_FAILURE(CloseWindowsThroughMenuBar(clerk));
    ASSERT_NO_FATAL_FAILURE(LeaveThroughFileExit(clerk, program));

    EXPECT_EQ(RowsOnFile(Company(), QStringLiteral("select d.ITEMNO || '|' || cast(d.QUANTITY as integer) from ARREFDET d")),
              QStringList{QStringLiteral("1|2")});
}
