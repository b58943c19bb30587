// A bill some of whose goods went back to the vendor: the returns took its line's quantity,
// unit, price and taxes and its rates as they were, so the returned line and those header
// fields stay as they are; the bill takes new lines, and the books stay whole.

#include "ReturnFixture.h"

#include "core/ProjectResourceString.h"
#include "core/PurchaseText.h"

using namespace ProjectResourceString;
using namespace purchasetest;

TEST_F(ReturnTest, AReturnedLineAndTheBillsTaxesAndVendorStayAsTheReturnsTookThem)
{
    const int bill = SavedInvoice("A", "10", "3000");
    SavedReturn(bill, 1, "4");
    const Currency owing = Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill));
    auto dm = Module(bill);
    const QString lineKept = MSG_PI_LINE_RETURNS_EXIST.Text();
    struct Case {
        const char* What;
        std::function<void()> Change;
    };
    const Case lineCases[] = {
        {"quantity below the returned", [&] { dm->SetLineQuantity(0, C("2")); }},
        {"quantity above", [&] { dm->SetLineQuantity(0, C("12")); }},
        {"price", [&] { dm->SetLinePrice(0, C("1000")); }},
        {"tax codes", [&] { dm->SetLineTaxCodes(0, QString()); }},
        {"deleted", [&] { dm->DeleteLine(0); }},
    };
    for (const Case& c : lineCases) {
        EXPECT_EQ(MessageOf(c.Change), lineKept) << c.What;
        ASSERT_EQ(dm->LineCount(), 1) << c.What;
        EXPECT_EQ(dm->Line(0).Quantity, C("10")) << c.What;
        EXPECT_EQ(dm->Line(0).BrutoUnitPrice, C("3000")) << c.What;
    }
    const Case headerCases[] = {
        {"taxable", [&] { dm->SetInvoiceIsTaxable(!dm->Header().InvoiceIsTaxable); }},
        {"inclusive", [&] { dm->SetInclusiveTax(!dm->Header().InclusiveTax); }},
        {"rate", [&] { dm->SetRate(C("2")); }},
        {"fiscal rate", [&] { dm->SetFiscalRate(C("2")); }},
        {"vendor", [&] { dm->SetVendorID(0); }},
    };
    for (const Case& c : headerCases)
        EXPECT_FALSE(MessageOf(c.Change).isEmpty()) << c.What;
    // A new line is taken; the returned one is saved as it was.
    const int added = dm->AppendLine(QStringLiteral("B"));
    dm->SetLineQuantity(added, C("2"));
    dm->SetLinePrice(added, C("1000"));
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1 and SEQ = 1 and ITEMNO = 'A' and "
                                  "QUANTITY = 10 and BRUTOUNITPRICE = 3000").arg(bill)),
              1);
    EXPECT_GT(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), owing);
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("6"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(-Balance(Accounts::Payable), Read(QStringLiteral("select coalesce(sum(OWING), 0) from APINV where VENDORID = 20 and POSTED = 1")));
}

// A receipt of goods partly sent back is billed for what is left of it only: the goods returned
// are neither billed nor paid.
TEST_F(ReturnTest, AReceiptPartlyReturnedIsBilledForWhatIsLeftOnly)
{
    auto receipt = Invoice({{"A", "10", "3000"}}, Vendor, true);
    receipt->SaveAndCommit();
    const int ri = receipt->Header().APInvoiceID;
    receipt.reset();
    SavedReturn(ri, 1, "3");
    auto bill = Module();
    bill->SetInvoiceNo(QStringLiteral("BILL-R"));
    bill->CopyReceiveItem(ri);
    ASSERT_EQ(bill->LineCount(), 1);
    EXPECT_EQ(bill->Line(0).Quantity, C("7"));
    bill->SetLineQuantity(0, C("8"));
    EXPECT_FALSE(MessageOf([&] { bill->SaveAndCommit(); }).isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where POSTED = 1")), 0);
    bill->SetLineQuantity(0, C("7"));
    bill->SaveAndCommit();
    bill.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from APITMDET where RIID = %1").arg(ri)), C("7"));
    // Nothing is left for a second bill.
    auto second = Module();
    second->SetInvoiceNo(QStringLiteral("BILL-R2"));
    second->CopyReceiveItem(ri);
    EXPECT_EQ(second->LineCount(), 0);
    second.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("7"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A freight added to a bill after some of its goods went back goes into the cost of the goods
// still in stock: the stock account and the item history stay equal, the journals balance.
TEST_F(ReturnTest, AnExpenseAddedAfterAReturnKeepsTheStockAndItsHistoryEqual)
{
    const int bill = SavedInvoice("A", "10", "3000");
    SavedReturn(bill, 1, "4");
    auto dm = Module(bill);
    dm->AppendExpense(QString(Accounts::FreightExpense), C("1000"), true);
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_EQ(HistoryValue(), C("19000"));   // 10 at 3,000 and the freight in, 4 at 3,000 out
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(-Balance(Accounts::Payable), Read(QStringLiteral("select coalesce(sum(OWING), 0) from APINV where VENDORID = 20 and POSTED = 1")));
}
