// A receipt of goods that follows its bill: billed alone (or in its own month, by the period
// rule), it takes the billed cost as its price and is posted again at it, and the bill posts no
// difference; a receipt that stays as received leaves the difference to the bill.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"
#include "core/PurchaseText.h"

using namespace ProjectResourceString;

namespace purchasetest {

TEST_F(PurchaseTest, AReceiptThatFollowsItsBillIsPostedAgainAtTheBilledCost)
{
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    Commit();
    auto ri = Invoice({{"A", "10", "1000"}}, Vendor, true);
    ri->SetUpdateByBillType(0);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    const int riGL = ri->Header().GLHistID;
    ri.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where APInvoiceID = %1 and UpdateByBillType = 0").arg(riID)),
              1);

    auto bill = Module();
    bill->SetInvoiceIsTaxable(false);
    bill->CopyReceiveItem(riID);
    bill->SetLinePrice(0, C("1100"));
    bill->SaveAndCommit();
    const int gl = bill->Header().GLHistID;
    // The receipt now holds the billed price, its journal and history the billed cost.
    EXPECT_EQ(Read(QStringLiteral("select BrutoUnitPrice from APItmDet where APInvoiceID = %1").arg(riID)), C("1100"));
    EXPECT_EQ(JournalAmount(riGL, Accounts::Inventory), C("11000"));
    EXPECT_EQ(JournalAmount(riGL, Accounts::Unbilled), C("-11000"));
    EXPECT_EQ(Read(QStringLiteral("select max(Cost) from ItemHist where ItemNo = 'A'")), C("1100"));
    // The bill clears unbilled goods at that cost and posts no difference.
    EXPECT_EQ(JournalAmount(gl, Accounts::Unbilled), C("11000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::COGS), Currency());
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-11000"));
    EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
    ExpectBooksBalance();
}

TEST_F(PurchaseTest, AReceiptBilledInALaterMonthStaysAsReceivedUnderThePeriodRule)
{
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    Commit();
    auto ri = Invoice({{"A", "10", "1000"}}, Vendor, true);
    ri->SetUpdateByBillType(2);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    auto bill = Module();
    bill->SetInvoiceIsTaxable(false);
    bill->SetInvoiceDate(EncodeDate(2026, 4, 2));
    bill->CopyReceiveItem(riID);
    bill->SetLinePrice(0, C("1100"));
    bill->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select BrutoUnitPrice from APItmDet where APInvoiceID = %1").arg(riID)), C("1000"));
    EXPECT_EQ(JournalAmount(bill->Header().GLHistID, Accounts::COGS), C("1000"));
    EXPECT_EQ(Read(QStringLiteral("select max(Cost) from ItemHist where ItemNo = 'A'")), C("1000"));
    EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
    ExpectBooksBalance();

    // In its own month the same rule re-prices the receipt.
    auto march = Invoice({{"A", "5", "1000"}}, Vendor, true);
    march->SetUpdateByBillType(2);
    march->SaveAndCommit();
    const int marchID = march->Header().APInvoiceID;
    auto second = Module();
    second->SetInvoiceIsTaxable(false);
    second->CopyReceiveItem(marchID);
    second->SetLinePrice(0, C("900"));
    second->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select BrutoUnitPrice from APItmDet where APInvoiceID = %1").arg(marchID)), C("900"));
    EXPECT_EQ(JournalAmount(second->Header().GLHistID, Accounts::COGS), Currency());
    EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
    ExpectBooksBalance();
}

} // namespace purchasetest
