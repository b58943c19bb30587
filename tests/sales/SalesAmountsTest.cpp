// The arithmetic of sales invoices worked by hand: net prices of tax-inclusive lines, line
// amounts after their discounts, taxable amounts, the two taxes with the cash discount's share,
// tax at a fiscal rate, the invoice amount and the price of a project billing line; and the
// figures of orders and quotations, each rounded once by their own rule.

#include "core/ARInvoiceAmounts.h"

#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace SalesAmounts;

namespace {

Currency A(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
QString T(const char* text) { return QString::fromLatin1(text); }

} // namespace

TEST(SalesAmountsTest, NetPricesOfInclusiveLines)
{
    struct Case {
        const char* Codes;
        bool Inclusive;
        const char* Price;
        const char* Net;
    } cases[] = {
        {"P", true, "110", "100"},       // the first tax's code on the line
        {"", true, "110", "110"},        // no code: nothing is included
        {"PL", true, "130", "100"},      // both taxes, 10 and 20
        {"P", false, "110", "110"},      // prices without tax
        {"P", true, "1", "0.9091"},      // 0.909090.. to four decimals
        {"P", true, "0.0011", "0.001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetUnitPrice(T("P"), T("L"), c.Inclusive, T(c.Codes), A(c.Price), A("20"), A("10")), A(c.Net))
            << c.Codes << " " << c.Price;
}

TEST(SalesAmountsTest, LineAmountsAfterTheirDiscountRoundHalvesAwayFromZero)
{
    struct Case {
        const char* Formula;
        const char* Price;
        const char* Qty;
        const char* Amount;
    } cases[] = {
        {"", "5000", "2", "10000"},
        {"10", "5000", "2", "9000"},
        {"10+5", "1000", "1", "855"},          // 10% then 5% of what is left
        {"#500", "5000", "2", "9000"},         // 500 off each unit
        {"33", "0.0003", "1", "0.0002"},       // 0.000201 -> 0.0002
        {"50", "0.0003", "1", "0.0002"},       // 0.00015 -> 0.0002, halves away from zero
        {"", "1234.5678", "3.3333", "4115.1848"}, // 4115.18484774 exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineAmount(T(c.Formula), A(c.Price), A(c.Qty)), A(c.Amount)) << c.Formula << " " << c.Price;
    EXPECT_THROW(LineAmount(T("150"), A("100"), A("1")), Exception);
}

TEST(SalesAmountsTest, TaxableAmountsTakeBothIncludedTaxesOutOfEachBase)
{
    TTaxable both = TaxableAmounts(true, T("PL"), T("L"), T("P"), A("130"), A("20"), A("10"));
    EXPECT_EQ(both.Amount1, A("100"));
    EXPECT_EQ(both.Amount2, A("100"));
    TTaxable first = TaxableAmounts(true, T("P"), T("L"), T("P"), A("110"), A("20"), A("10"));
    EXPECT_EQ(first.Amount1, A("100"));
    EXPECT_EQ(first.Amount2, A("0"));
    TTaxable excl = TaxableAmounts(false, T("PL"), T("L"), T("P"), A("130"), A("20"), A("10"));
    EXPECT_EQ(excl.Amount1, A("130"));
    EXPECT_EQ(excl.Amount2, A("130"));
    TTaxable none = TaxableAmounts(true, T(""), T("L"), T("P"), A("130"), A("20"), A("10"));
    EXPECT_EQ(none.Amount1, A("0"));
    EXPECT_EQ(none.Amount2, A("0"));
}

// The bases of an order's or a quotation's line: the included taxes come out of the amount
// together, worked whole and rounded once (halves to even); a carried tax without a rate leaves
// its base whole.
TEST(SalesAmountsTest, DocumentTaxableAmountsComeOutWholeAndRoundOnce)
{
    struct Case {
        bool Inclusive;
        const char* Codes;
        const char* Amount;
        const char* Rate1;
        const char* Rate2;
        const char* Taxable1;
        const char* Taxable2;
    } cases[] = {
        {true, "PL", "110", "10", "0", "100", "110"},       // the second tax includes nothing
        {true, "PL", "130", "10", "20", "100", "100"},
        {false, "PL", "130", "10", "20", "130", "130"},
        {true, "P", "110", "0", "10", "110", "0"},          // the first code without a rate
        {true, "PL", "1", "10", "20", "0.7692", "0.7692"},  // 100 / 130, not 1 - 0.0769 - 0.1538
        {true, "PL", "0.0005", "60", "40", "0.0002", "0.0002"},  // 0.00025 to even
        {true, "PL", "0.0007", "60", "40", "0.0004", "0.0004"},  // 0.00035 to even
        {true, "P", "-110", "10", "20", "-100", "0"},
    };
    for (const Case& c : cases) {
        const TTaxable t = DocumentTaxableAmounts(c.Inclusive, T(c.Codes), T("L"), T("P"), A(c.Amount), A(c.Rate2),
                                                  A(c.Rate1), RoundingPolicy::SalesOrderAmount);
        EXPECT_EQ(t.Amount1, A(c.Taxable1)) << c.Codes << " " << c.Amount;
        EXPECT_EQ(t.Amount2, A(c.Taxable2)) << c.Codes << " " << c.Amount;
    }
    // Line amounts of orders halve to even, the invoice's away from zero.
    EXPECT_EQ(LineAmount(T(""), A("0.0001"), A("2.5"), RoundingPolicy::SalesOrderAmount), A("0.0002"));
    EXPECT_EQ(LineAmount(T(""), A("0.0001"), A("2.5"), RoundingPolicy::QuotationAmount), A("0.0002"));
    EXPECT_EQ(LineAmount(T(""), A("0.0001"), A("2.5")), A("0.0003"));
    EXPECT_EQ(DocumentCashDiscount(T("25;25"), A("0.0005"), RoundingPolicy::SalesOrderAmount), A("0.0002"));
    EXPECT_FALSE(LineOverAmountLimit(A("1"), A("922337203685477")));
    EXPECT_TRUE(LineOverAmountLimit(A("1.0001"), A("922244979187558.2442")));
    EXPECT_TRUE(LineOverAmountLimit(A("-1.0001"), A("922244979187558.2442")));
}

TEST(SalesAmountsTest, InvoiceTaxesWithTheCashDiscountAndFiscalRate)
{
    // 10% of 1,000 with 100 of 1,000 taken off: 90.
    EXPECT_EQ(InvoiceTax(A("1000"), A("1"), false, A("10"), A("100"), A("1000")), A("90"));
    // A cash discount equal to the subtotal leaves no tax.
    EXPECT_EQ(InvoiceTax(A("1000"), A("1"), false, A("10"), A("1000"), A("1000")), A("0"));
    // A zero subtotal with a discount does not divide by zero.
    EXPECT_EQ(InvoiceTax(A("0"), A("1"), false, A("10"), A("5"), A("0")), A("0"));
    // A dollar invoice at a fiscal rate of 15,000 stores its tax in rupiah.
    EXPECT_EQ(InvoiceTax(A("12.34"), A("15000"), false, A("10"), A("0"), A("12.34")), A("18510"));
    // An inverted rate divides.
    EXPECT_EQ(InvoiceTax(A("15000"), A("15000"), true, A("10"), A("0"), A("15000")), A("0.1"));
    // Halves away from zero once: 10% of 0.0015 = 0.00015 -> 0.0002.
    EXPECT_EQ(InvoiceTax(A("0.0015"), A("1"), false, A("10"), A("0"), A("0.0015")), A("0.0002"));
    // Three thirds of a discount never lose a ten-thousandth on the way: 1/3 off 100 at 10%.
    EXPECT_EQ(InvoiceTax(A("100"), A("1"), false, A("10"), A("33.3333"), A("100")), A("6.6667"));
    EXPECT_EQ(DiscountTaxPart(A("10"), A("1000"), A("100"), A("1000")), A("10"));
    EXPECT_EQ(DiscountTaxPart(A("10"), A("1"), A("1"), A("3")), A("0.0333"));
    EXPECT_EQ(TaxInDocumentCurrency(A("18510"), A("15000"), false), A("1.234"));
    EXPECT_EQ(TaxInDocumentCurrency(A("0.1"), A("15000"), true), A("1500"));
    EXPECT_EQ(InvoiceAmount(A("1000"), A("100"), A("50"), A("90"), A("0"), false), A("1040"));
    EXPECT_EQ(InvoiceAmount(A("1100"), A("0"), A("0"), A("100"), A("0"), true), A("1100"));
}

TEST(SalesAmountsTest, ProjectTermPrices)
{
    // 30% of a contract of 1,000,000 and an adjustment of 2,500.
    EXPECT_EQ(ProjectTermPrice(false, A("1000000"), A("30"), A("2500"), A("0")), A("302500"));
    // A fractional percentage is exact: 12.3456% of 99,999.99.
    EXPECT_EQ(ProjectTermPrice(false, A("99999.99"), A("12.3456"), A("0"), A("0")), A("12345.5988"));
    // The last term takes what the contract leaves, never below nothing.
    EXPECT_EQ(ProjectTermPrice(true, A("1000000"), A("20"), A("0"), A("700000")), A("300000"));
    EXPECT_EQ(ProjectTermPrice(true, A("1000000"), A("20"), A("0"), A("1200000")), A("0"));
}

TEST(SalesAmountsTest, RatiosOutsideTheRangeOfAmountsAreRefused)
{
    EXPECT_THROW(RawRatio({__int128(INT64_MAX), 10}, {1}, TRounding::HalfAway), EConvertError);
    EXPECT_THROW(RawRatio({1}, {0}, TRounding::HalfAway), EConvertError);
    EXPECT_EQ(RawRatio({-15}, {10}, TRounding::HalfAway), Currency::FromRaw(-2));
    EXPECT_EQ(RawRatio({-15}, {10}, TRounding::HalfEven), Currency::FromRaw(-2));
    EXPECT_EQ(RawRatio({25}, {10}, TRounding::HalfEven), Currency::FromRaw(2));
}

TEST(SalesAmountsTest, RatiosOfProductsBeyondOneHundredTwentyEightBitsRoundAsTheirReducedForms)
{
    // A product past 2^128 is divided the long way; the same ratio reduced fits in 128 bits and
    // is divided at once. Both give the same amount, rounded the same way.
    const __int128 wide = __int128(1) << 70;
    struct Case {
        __int128 a, b, d;
        TRounding rounding;
    } cases[] = {
        {15, 1, 10, TRounding::HalfAway},                                     // 1.5 up
        {25, 1, 10, TRounding::HalfEven},                                     // 2.5 to even
        {35, 1, 10, TRounding::HalfEven},                                     // 3.5 to even
        {-15, 1, 10, TRounding::HalfAway},                                    // -1.5 away
        {INT64_MAX / 3, 3, 7, TRounding::HalfAway},                           // a large amount
        {__int128(999999999999) * 10000, 123456, 1000000, TRounding::HalfEven}, // a long remainder
    };
    for (const Case& c : cases) {
        const Currency narrow = RawRatio({c.a, c.b}, {c.d}, c.rounding);
        EXPECT_EQ(RawRatio({c.a, c.b, wide}, {c.d, wide}, c.rounding), narrow) << int64_t(c.a) << " " << int64_t(c.d);
    }
    // A quotient that fits although the product does not.
    EXPECT_EQ(RawRatio({__int128(1) << 100, __int128(1) << 40}, {__int128(1) << 80}, TRounding::HalfAway),
              Currency::FromRaw(int64_t(1) << 60));
    EXPECT_THROW(RawRatio({__int128(1) << 100, __int128(1) << 40}, {2}, TRounding::HalfAway), EConvertError);
}
