// The purchase invoice's shared arithmetic and look-ups: the invoice taxes after the cash
// discount at either rate type, a line's taxable bases and net price inclusive and exclusive of
// tax, what an order line has still to receive (a bill of a receipt not counted twice, returns
// in base units given back), and the amount adjusted for its taxes.

#include "PurchaseFixture.h"

#include "purchase/APInvoice.h"

using namespace purchasetest;

namespace {

Currency Rounded(const TInvoiceTaxAmount& v) { return v.Rounded(RoundingPolicy::PurchaseInvoiceTax); }

TEST(PurchaseInvoiceCalcTest, TheInvoiceTaxesFollowTheRateTypeAndTheCashDiscount)
{
    TAPInvoice calc;
    struct Case {
        int RateType;
        const char *Fiscal, *Discount, *Items, *Tax1, *Tax2;
    };
    // Taxable 1,000 at 10 % and 500 at 2 %.
    const Case cases[] = {
        {0, "1", "0", "0", "100", "10"},     // no items, no discount: rate x base
        {0, "2", "0", "0", "200", "20"},     // rate type 0 multiplies by the fiscal rate
        {1, "2", "0", "0", "50", "5"},       // any other rate type divides by it
        {0, "1", "100", "1000", "90", "9"},  // a tenth of the items given as discount
    };
    for (const Case& c : cases) {
        TInvoiceTaxAmount t1, t2;
        calc.CalcInvoiceTaxes(c.RateType, t1, C("1000"), C("500"), C("10"), C("2"), C(c.Fiscal), C(c.Discount), C(c.Items), t2);
        EXPECT_EQ(Rounded(t1), C(c.Tax1)) << c.RateType << " " << c.Fiscal << " " << c.Discount;
        EXPECT_EQ(Rounded(t2), C(c.Tax2)) << c.RateType << " " << c.Fiscal << " " << c.Discount;
    }
}

TEST(PurchaseInvoiceCalcTest, ALinesTaxableBasesAndNetPrice)
{
    // Inclusive, both taxes at 10 and 2: of 112 the shares are 10 and 2, both bases 100.
    Currency t1, t2, net;
    TAPInvoice::SplitLineTaxes(QStringLiteral("PL"), QStringLiteral("P"), QStringLiteral("L"), QString(), 1, C("10"), C("2"),
                               C("1"), C("112"), t1, t2, &net);
    EXPECT_EQ(t1, C("100"));
    EXPECT_EQ(t2, C("100"));
    EXPECT_EQ(net, C("100"));
    // Exclusive with a discount: the gross after it is the base of the taxes named.
    t1 = t2 = Currency();
    TAPInvoice::SplitLineTaxes(QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("L"), QStringLiteral("10"), 0, C("10"),
                               C("2"), C("3"), C("1000"), t1, t2, &net);
    EXPECT_EQ(t1, C("2700"));
    EXPECT_EQ(t2, Currency());
    EXPECT_EQ(net, C("1000"));
    // Codes naming neither tax leave the bases as the caller set them; the price stays gross.
    t1 = C("7");
    t2 = C("8");
    TAPInvoice::SplitLineTaxes(QStringLiteral("X"), QStringLiteral("P"), QStringLiteral("L"), QString(), 0, C("10"), C("2"),
                               C("2"), C("333.3333"), t1, t2, &net);
    EXPECT_EQ(t1, C("7"));
    EXPECT_EQ(t2, C("8"));
    EXPECT_EQ(net, C("333.3333"));
    // Inclusive of one tax: the net price rounds half away from zero to four decimals.
    TAPInvoice::SplitLineTaxes(QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("L"), QString(), 1, C("10"), C("2"),
                               C("1"), C("100"), t1, t2, &net);
    EXPECT_EQ(net, C("90.9091"));
    EXPECT_EQ(t1, C("90.9091"));
}

TEST(PurchaseInvoiceCalcTest, AmountsAdjustedForTheirTaxes)
{
    EXPECT_EQ(TAPInvoice::AdjustAmountForTaxes(false, C("100"), C("5"), C("1"), C("10"), C("2")), C("117"));
    EXPECT_EQ(TAPInvoice::AdjustAmountForTaxes(true, C("100"), C("5"), C("1"), C("10"), C("2")), C("105"));
    EXPECT_EQ(TAPInvoice::AdjustAmountForTaxes(true, C("100"), C("5"), C("2"), C("10"), C("2")), C("93"));
    EXPECT_EQ(TAPInvoice::AdjustAmountForTaxes(false, C("100"), C("5"), C("2"), C("10"), C("2")), C("105"));
    EXPECT_EQ(TAPInvoice::BuildPOSumSQL(QStringLiteral("CashDiscount"), 7),
              QStringLiteral("Select Sum(CashDiscount) from PO p where (not CashDiscount is null) and p.POID in (Select "
                             "distinct a.POID from APItmDet a where a.APInvoiceID = 7)"));
}

// An order line of 10: invoice and receipt lines of 4 and 2 took goods in, a bill of the
// receipt's line (2) is not counted again, a return of 1 gives it back: 5 are still to come.
// A line in dozens gets 2 back for 24 pieces returned.
TEST_F(PurchaseTest, WhatAnOrderLineHasStillToReceive)
{
    for (const char* s : {
             "insert into PO (POID, PONO, VENDORID, PODATE) values (70, 'PO-70', 20, '2026-03-01')",
             "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (70, 1, 'A', 10, 1)",
             "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO) values (70, 2, 'A', 5, 12)",
             "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, POSTED) values (71, 'PI-71', 'B71', 20, 1)",
             "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, POSTED) values (72, 'RI-72', 'B72', 20, 0)",
             "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, POSTED) values (73, 'PI-73', 'B73', 20, 1)",
             "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, POID, POSEQ) values (71, 1, 'A', 4, 70, 1)",
             "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, POID, POSEQ) values (72, 1, 'A', 2, 70, 1)",
             "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, POID, POSEQ, RIID, RISEQ) values (73, 1, 'A', 2, 70, 1, 72, 1)",
             "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, POID, POSEQ) values (71, 2, 'A', 4, 70, 2)",
             "insert into APRETURN (APRETURNID, INVOICENO, VENDORID, APINVOICEID) values (74, 'R-74', 20, 71)",
             "insert into APRETDET (APRETURNID, SEQ, ITEMNO, QUANTITY, UNITRATIO, POID, POSEQ, INVOICESEQ) values (74, 1, 'A', 1, 1, 70, 1, 1)",
             "insert into APRETDET (APRETURNID, SEQ, ITEMNO, QUANTITY, UNITRATIO, POID, POSEQ, INVOICESEQ) values (74, 2, 'A', 24, 1, 70, 2, 2)",
         })
        Exec(QString::fromLatin1(s));
    EXPECT_EQ(TAPInvoice::GetPOLineOpenQty(Q(), 70, 1), C("5"));
    EXPECT_EQ(TAPInvoice::GetPOLineOpenQty(Q(), 70, 2), C("3"));   // 5 - 4 + 24 / 12
    EXPECT_TRUE(TAPInvoice::ReceiveItemLineBilled(Q(), 72, 1));
    EXPECT_FALSE(TAPInvoice::ReceiveItemLineBilled(Q(), 72, 2));
    EXPECT_TRUE(TAPInvoice::LineHasReturn(Q(), QStringLiteral("A"), 71, 1));
    EXPECT_FALSE(TAPInvoice::LineHasReturn(Q(), QStringLiteral("B"), 71, 1));
    EXPECT_TRUE(TAPInvoice::IsUnpaid(Q(), 71));
    EXPECT_EQ(TAPInvoice::GetLineItemHistID(Q(), 71, 0), 0);
    EXPECT_EQ(TAPInvoice::GetPORate(Q(), 71, C("3")), C("3"));   // the order names no rate
    EXPECT_EQ(TAPInvoice::GetPOInclusiveTax(Q(), 71, 0), 0);
    Exec(QStringLiteral("update PO set INCLUSIVETAX = 1, RATE = 15000, CASHDISCOUNT = 250 where POID = 70"));
    EXPECT_EQ(TAPInvoice::GetPOInclusiveTax(Q(), 71, 0), 1);
    EXPECT_EQ(TAPInvoice::GetPORate(Q(), 71, C("3")), C("15000"));
    EXPECT_EQ(TAPInvoice::GetPOCashDiscount(Q(), 71), C("250"));
    EXPECT_EQ(TAPInvoice::GetTaxAPAccount(Q(), 1, QString(Accounts::Payable), 1), QString(Accounts::Payable));
    EXPECT_EQ(TAPInvoice::GetPurchaseTaxAccount(Q(), 1), QString(Accounts::VATIn));
    EXPECT_EQ(TAPInvoice::GetInvoiceRate(Q(), 71, Vendor), C("1"));
}

} // namespace
