// The calculator of a document's two taxes: the company's tax rounding, the fiscal rate in both
// directions, the reading of a stored document, and the document amounts derived from the
// rounded taxes.
#include "core/TaxData.h"

#include <gtest/gtest.h>

namespace {

// Amounts are given as text so that decimals such as 0.0001 do not pass through a double on their
// way to Currency.
Currency M(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

// The tests fill this by position, so the order of the fields matters, and fields left out keep
// these defaults: {false} means no rounding at all. Precision has two meanings. With WholeUnits it
// is the step, so 100 turns 12345.6 into 12300; without it, it is the number of decimals, so 2
// turns 10.005 into 10.01.
struct TRoundingSetup {
    bool RoundTax = true;
    bool WholeUnits = false;
    bool Up = false;
    int Precision = 0;
};

// The rounding is set before any rate or tax, because the amounts are worked out inside the later
// setters.
TTaxData MakeCalculator(const TRoundingSetup& s)
{
    TTaxData t;
    t.SetRoundTax(s.RoundTax);
    t.SetRoundToInteger(s.WholeUnits);
    t.SetRoundUp(s.Up);
    t.SetRoundingPrecision(s.Precision);
    return t;
}

TEST(TaxCalculator, FiscalRateZeroIsOneAndRecomputesOnlyOnAChange)
{
    TTaxData t = MakeCalculator({true, true, false, 1});
    // While loading, the tax is stored but its rounded amount is not worked out. That leaves 10.6
    // waiting, so a later recomputation shows up as a change from 0 to 10.
    t.SetLoading(true);
    t.SetTax1Amount(M("10.6"));
    t.SetLoading(false);
    // 0 against the initial rate of 1: stored as 1, nothing recomputed.
    t.SetFiscalRate(Currency());
    EXPECT_EQ(t.FiscalRate(), Currency(1));
    // Had this call recomputed, the waiting 10.6 would already read 10 here.
    EXPECT_EQ(t.RoundedTax1Amount().Raw(), 0);
    // 0 while the rate is 1 counts as a change: both taxes are recomputed at rate 1.
    t.SetFiscalRate(Currency());
    EXPECT_EQ(t.FiscalRate(), Currency(1));
    EXPECT_EQ(t.RoundedTax1Amount(), Currency(10));
    EXPECT_EQ(t.DocumentTax1Amount(), Currency(10));
    // The same rate again recomputes nothing.
    t.SetLoading(true);
    // Same device again: 20.6 is stored while the rounded tax still says 10, so a recomputation at
    // the unchanged rate would be seen as 20.
    t.SetTax1Amount(M("20.6"));
    t.SetLoading(false);
    t.SetFiscalRate(Currency(1));
    EXPECT_EQ(t.RoundedTax1Amount(), Currency(10));
    // Another rate recomputes.
    t.SetFiscalRate(Currency(2));
    // 20.6 goes down to 20 in steps of 1, and 20 / 2 gives the document amount of 10.
    EXPECT_EQ(t.RoundedTax1Amount(), Currency(20));
    EXPECT_EQ(t.DocumentTax1Amount(), Currency(10));
}

TEST(TaxCalculator, ReadingAStoredDocumentKeepsTheStoredRoundedTaxes)
{
    TTaxData t = MakeCalculator({true, true, false, 100});
    t.SetLoading(true);
    t.SetFiscalRate(Currency(2));
    t.SetTax1Amount(M("12345.6"));
    t.SetTax2Amount(M("500"));
    t.SetRateType(false);
    // Neither the rate nor the taxes produce derived amounts during loading; these appear only
    // once the stored rounded taxes are set.
    EXPECT_EQ(t.RoundedTax1Amount().Raw(), 0);
    EXPECT_EQ(t.DocumentTax1Amount().Raw(), 0);
    // A stored rounded tax is kept as stored (not re-rounded) and still gives the document amount.
    t.SetRoundedTax1Amount(M("12345.6"));
    // 501 is neither the tax of 500 nor a multiple of 100, so it survives only if it is taken over
    // as it stands. The document amount is then 501 / 2 = 250.5.
    t.SetRoundedTax2Amount(M("501"));
    t.SetLoading(false);
    EXPECT_EQ(t.Tax1Amount(), M("12345.6"));
    // Ending the load must not round again: with steps of 100 the first tax would drop to 12300.
    EXPECT_EQ(t.RoundedTax1Amount(), M("12345.6"));
    EXPECT_EQ(t.DocumentTax1Amount(), M("6172.8"));
    EXPECT_EQ(t.DocumentTax2Amount(), M("250.5"));
}

TEST(TaxCalculator, RateKindAloneChangesNoAmount)
{
    TTaxData t = MakeCalculator({false});
    t.SetFiscalRate(Currency(4));
    t.SetTax1Amount(Currency(100));
    EXPECT_EQ(t.DocumentTax1Amount(), Currency(25));
    // The kind of rate sets the direction: false divides by the rate (100 / 4 = 25), true
    // multiplies by it (100 x 4 = 400). Changing it leaves the old amounts standing until the next
    // computation.
    t.SetRateType(true);
    EXPECT_EQ(t.DocumentTax1Amount(), Currency(25));
    // Setting the tax recomputes even when the value is the one already held, which is how the new
    // direction takes effect here.
    t.SetTax1Amount(Currency(100));
    EXPECT_EQ(t.DocumentTax1Amount(), Currency(400));
}

TEST(TaxCalculator, WithoutRoundingTheRoundedTaxIsTheTax)
{
    // All the other settings ask for rounding up to 100, which would give 12400; switching
    // RoundTax off has to override them, for negative amounts too.
    TTaxData t = MakeCalculator({false, true, true, 100});
    t.SetFiscalRate(Currency(1));
    t.SetTax1Amount(M("12345.6789"));
    t.SetTax2Amount(M("-0.0001"));
    EXPECT_EQ(t.RoundedTax1Amount(), M("12345.6789"));
    EXPECT_EQ(t.RoundedTax2Amount(), M("-0.0001"));
    EXPECT_EQ(t.DocumentTax1Amount(), M("12345.6789"));
}

TEST(TaxCalculator, ForeignCurrencyDocumentAmounts)
{
    // Rate 15,000: a tax of 1,500,000 in the tax currency is 100 in the document's.
    TTaxData normal = MakeCalculator({false});
    normal.SetFiscalRate(Currency(15000));
    normal.SetTax1Amount(Currency(1500000));
    EXPECT_EQ(normal.DocumentTax1Amount(), Currency(100));
    // With true as its first argument RoundTaxAmount converts the other way from the document
    // amount: 10 x 15000 at a normal rate, and below 10 / 4 at an inverse one.
    EXPECT_EQ(normal.RoundTaxAmount(true, Currency(10)), Currency(150000));

    TTaxData inverse = MakeCalculator({false});
    inverse.SetRateType(true);
    inverse.SetFiscalRate(Currency(2));
    inverse.SetTax1Amount(Currency(1500000));
    EXPECT_EQ(inverse.DocumentTax1Amount(), Currency(3000000));

    TTaxData quarter = MakeCalculator({false});
    quarter.SetRateType(true);
    quarter.SetFiscalRate(Currency(4));
    EXPECT_EQ(quarter.RoundTaxAmount(true, Currency(10)), M("2.5"));
}

// The document amount comes from the rounded tax even where the unrounded tax, carried into the
// document's currency, happens to equal the rounded one: 150 at 1.5 rounds down to 100, and 150
// / 1.5 is 100 too.
TEST(TaxCalculator, DocumentAmountAlwaysFromTheRoundedTax)
{
    TTaxData t = MakeCalculator({true, true, false, 100});
    t.SetFiscalRate(M("1.5"));
    t.SetTax1Amount(Currency(150));
    EXPECT_EQ(t.RoundedTax1Amount(), Currency(100));
    // 100 / 1.5 is kept to four decimals. A result of 100 would mean that the unrounded 150 had
    // been divided.
    EXPECT_EQ(t.DocumentTax1Amount(), M("66.6667"));

    TTaxData inverse = MakeCalculator({true, true, false, 100});
    inverse.SetRateType(true);
    inverse.SetFiscalRate(M("0.5"));
    inverse.SetTax2Amount(Currency(200));
    EXPECT_EQ(inverse.RoundedTax2Amount(), Currency(200));
    EXPECT_EQ(inverse.DocumentTax2Amount(), Currency(100));
    inverse.SetTax2Amount(Currency(150));
    // 150 rounds down to 100; 150 x 0.5 would be 75, the document takes 100 x 0.5.
    EXPECT_EQ(inverse.RoundedTax2Amount(), Currency(100));
    EXPECT_EQ(inverse.DocumentTax2Amount(), Currency(50));
}

// The amounts are text that the test turns into Currency. Name only labels the failure messages;
// it does not become the name of the test.
struct TRoundingCase {
    const char* Name;
    TRoundingSetup Setup;
    const char* FiscalRate;
    bool Inverse;
    const char* Tax;
    const char* Rounded;
    const char* Document;
};

class TaxRounding : public ::testing::TestWithParam<TRoundingCase> {};

TEST_P(TaxRounding, RoundedAndDocumentAmount)
{
    const TRoundingCase& c = GetParam();
    TTaxData t = MakeCalculator(c.Setup);
    // The kind of rate comes before the taxes because changing it recomputes nothing; set last, it
    // would leave document amounts worked out in the wrong direction.
    t.SetRateType(c.Inverse);
    t.SetFiscalRate(M(c.FiscalRate));
    t.SetTax1Amount(M(c.Tax));
    // Both taxes get the same input, so a rule applied to only one of them shows up.
    t.SetTax2Amount(M(c.Tax));
    EXPECT_EQ(t.RoundedTax1Amount(), M(c.Rounded)) << c.Name;
    EXPECT_EQ(t.DocumentTax1Amount(), M(c.Document)) << c.Name;
    EXPECT_EQ(t.RoundedTax2Amount(), M(c.Rounded)) << c.Name;
    EXPECT_EQ(t.DocumentTax2Amount(), M(c.Document)) << c.Name;
    // With false the amount is rounded without any conversion, so it must match the rounded tax
    // whatever the rate is.
    EXPECT_EQ(t.RoundTaxAmount(false, M(c.Tax)), M(c.Rounded)) << c.Name;
}

// In whole units, rounding up acts only on a remainder (12345.6 becomes 12400, 12300 stays), and a
// step of 0 works like 1. With decimals a half goes up, not to the even digit: 10.005 becomes
// 10.01. The document amount starts from the rounded tax and keeps four decimals: 1512300 / 15000
// = 100.82, 1000 / 3 = 333.3333, 0.0004 / 8 = 0.00005 and so 0.0001, and, inverse, 0.13 x 2 =
// 0.26.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaxRounding,
    ::testing::Values(
        TRoundingCase{"whole_100_down", {true, true, false, 100}, "1", false, "12345.6", "12300", "12300"},
        TRoundingCase{"whole_100_up", {true, true, true, 100}, "1", false, "12345.6", "12400", "12400"},
        TRoundingCase{"whole_100_up_exact", {true, true, true, 100}, "1", false, "12300", "12300", "12300"},
        TRoundingCase{"whole_1_down", {true, true, false, 1}, "1", false, "12345.6", "12345", "12345"},
        TRoundingCase{"whole_1_up", {true, true, true, 1}, "1", false, "12345.6", "12346", "12346"},
        TRoundingCase{"whole_0_down", {true, true, false, 0}, "1", false, "12345.6", "12345", "12345"},
        TRoundingCase{"whole_0_up", {true, true, true, 0}, "1", false, "12345.6", "12346", "12346"},
        TRoundingCase{"whole_up_no_fraction", {true, true, true, 1}, "1", false, "12345", "12345", "12345"},
        TRoundingCase{"decimals_0_half", {true, false, false, 0}, "1", false, "12345.5", "12346", "12346"},
        TRoundingCase{"decimals_0_below_half", {true, false, false, 0}, "1", false, "12345.4999", "12345", "12345"},
        TRoundingCase{"decimals_1", {true, false, false, 1}, "1", false, "10.05", "10.1", "10.1"},
        TRoundingCase{"decimals_2_half", {true, false, false, 2}, "1", false, "10.005", "10.01", "10.01"},
        TRoundingCase{"decimals_2_even_digit", {true, false, false, 2}, "1", false, "10.015", "10.02", "10.02"},
        TRoundingCase{"decimals_3", {true, false, false, 3}, "1", false, "10.0005", "10.001", "10.001"},
        TRoundingCase{"decimals_4_unchanged", {true, false, false, 4}, "1", false, "10.0005", "10.0005", "10.0005"},
        TRoundingCase{"normal_rate_whole_100", {true, true, false, 100}, "15000", false, "1512345", "1512300",
                      "100.82"},
        TRoundingCase{"normal_rate_to_document_half_away", {true, true, false, 1}, "3", false, "1000.5", "1000",
                      "333.3333"},
        TRoundingCase{"normal_rate_half_away_tie", {false}, "8", false, "0.0004", "0.0004", "0.0001"},
        TRoundingCase{"inverse_rate_whole_1_up", {true, true, true, 1}, "0.0001", true, "1500000.2", "1500001",
                      "150.0001"},
        TRoundingCase{"inverse_rate_decimals_2", {true, false, false, 2}, "2", true, "0.125", "0.13", "0.26"}));

} // namespace
