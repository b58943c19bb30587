// A payment refused the withholding of an invoice that another payment withholds already: the
// refusal names the bill and that payment, and a payment that paid the invoice nothing yet is
// left without it.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"
#include "core/PurchaseText.h"

using namespace purchasetest;
using namespace ProjectResourceString;

TEST_F(PurchaseTest, AWithholdingRefusedOnANewAllocationNamesTheBillAndLeavesThePaymentWithoutIt)
{
    Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '2201', '2201', 'PPh 23')"));
    Commit();
    auto bill = Invoice({{"B", "1", "1000"}});
    bill->SetTaxes(0, 0);
    bill->SaveAndCommit();
    const int invoice = bill->Header().APInvoiceID;
    auto first = Payment();
    first->SetInvoicePayment(invoice, C("500"));
    first->SetInvoicePPh23(invoice, 3);
    first->SaveAndCommit();
    auto second = Payment();
    EXPECT_EQ(MessageOf([&] { second->SetInvoicePPh23(invoice, 3); }),
              Format(MSG_PI_PPH23_EXISTS.Text(), {bill->Header().InvoiceNo, first->Header().SequenceNo}));
    EXPECT_TRUE(second->Allocations().empty());
    EXPECT_EQ(second->Header().ChequeAmount, Currency());
}
