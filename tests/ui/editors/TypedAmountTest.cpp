// Amounts typed as an Indonesian clerk types them (thousands grouped with ".", decimals after
// ","): every ordinary number is read exactly; one finer than four decimals or grouped otherwise
// is refused, and zeros past the fourth decimal are no finer than the number without them.

#include "ui/TypedAmount.h"

#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

namespace {

TEST(TypedAmountTest, IndonesianGroupedNumbersAreReadExactly)
{
    const TFormatSettings saved = FormatSettings();
    FormatSettings().ThousandSeparator = u'.';
    FormatSettings().DecimalSeparator = u',';
    struct Case {
        const char* Typed;
        bool Read;
        bool TooFine;
        int64_t Raw;
    } cases[] = {
        {"1.234,5", true, false, 12345000},       {"1,5", true, false, 15000},
        {"1.000.000", true, false, 10000000000},  {"1234,5", true, false, 12345000},
        {"-1.234,5", true, false, -12345000},     {"0,0001", true, false, 1},
        {" 1.000 ", true, false, 10000000},       {"100.000,0000", true, false, 1000000000},
        {"1.234,50000", true, false, 12345000},   {"1,500000", true, false, 15000},
        {"0,00001", false, true, 0},              {"0,000010", false, true, 0},
        {"1.5", false, false, 0},                 {"12.34", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Currency v;
        bool tooFine = false;
        EXPECT_EQ(TryParseTypedAmount(QString::fromLatin1(c.Typed), v, tooFine), c.Read);
        EXPECT_EQ(tooFine, c.TooFine);
        if (c.Read)
            EXPECT_EQ(v.Raw(), c.Raw);
    }
    FormatSettings() = saved;
}

} // namespace
