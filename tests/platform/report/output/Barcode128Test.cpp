// Code 128: symbol values, check symbols and modules, worked out by hand from the symbology's
// rules (value of a character, start codes 103/104/105, check = start + sum(value * position) mod 103).
#include "report/Barcode128.h"
#include "rtl/SysUtils.h"

#include <QtCore/QSet>
#include <gtest/gtest.h>

namespace {

struct Barcode128Case {
    const char* text;
    TfrxBarcodeType type;
    std::vector<int> symbols;
};

} // namespace

TEST(Barcode128, TableIsConsistent)
{
    QSet<QString> seen;
    for (int v = 0; v <= Barcode128::Stop; ++v) {
        const QString w = QString::fromLatin1(Barcode128::SymbolWidths(v));
        int total = 0, bars = 0;
        for (int i = 0; i < w.size(); ++i) {
            total += w[i].digitValue();
            if (i % 2 == 0)
                bars += w[i].digitValue();
        }
        EXPECT_EQ(total, v == Barcode128::Stop ? 13 : 11) << v;
        EXPECT_EQ(bars % 2, 0) << v; // even parity of bar modules
        EXPECT_FALSE(seen.contains(w)) << v;
        seen.insert(w);
    }
    EXPECT_THROW(Barcode128::SymbolWidths(107), EAssertionFailed);
}

TEST(Barcode128, Encodings)
{
    const Barcode128Case cases[] = {
        // B: A=33 B=34 C=35; 104 + 33 + 68 + 105 = 310 = 1 mod 103
        {"ABC", TfrxBarcodeType::Code128B, {104, 33, 34, 35, 1, 106}},
        {"ABC", TfrxBarcodeType::Code128Auto, {104, 33, 34, 35, 1, 106}},
        // A with a tab (9 + 64 = 73): 103 + 33 + 68 + 219 = 423 = 11
        {"AB\t", TfrxBarcodeType::Code128A, {103, 33, 34, 73, 11, 106}},
        // C: 105 + 12 + 68 = 185 = 82
        {"1234", TfrxBarcodeType::Code128C, {105, 12, 34, 82, 106}},
        {"1234", TfrxBarcodeType::Code128Auto, {105, 12, 34, 82, 106}},
        // exactly two digits start in C: 105 + 12 = 117 = 14
        {"12", TfrxBarcodeType::Code128Auto, {105, 12, 14, 106}},
        // three digits stay in B: 104 + 17 + 36 + 57 = 214 = 8
        {"123", TfrxBarcodeType::Code128Auto, {104, 17, 18, 19, 8, 106}},
        // odd leading run: C for the pairs, B for the last digit: 105+12+68+300+84 = 569 = 54
        {"12345", TfrxBarcodeType::Code128Auto, {105, 12, 34, 100, 21, 54, 106}},
        // odd run after letters: first digit in B, then C: 104+33+68+51+396+115+270 = 1037 = 7
        {"AB12345", TfrxBarcodeType::Code128Auto, {104, 33, 34, 17, 99, 23, 45, 7, 106}},
        // control characters first: start A: 103 + 73 + 148 = 324 = 15
        {"\t\n", TfrxBarcodeType::Code128Auto, {103, 73, 74, 15, 106}},
        // one control character between lower case: shift: 104+65+196+219+264 = 848 = 24
        {"a\tb", TfrxBarcodeType::Code128Auto, {104, 65, 98, 73, 66, 24, 106}},
        // two control characters: switch to A, then shift for the last lower case:
        // 104 + 65 + 202 + 219 + 292 + 490 + 396 = 1768 = 17
        {"a\t\tb", TfrxBarcodeType::Code128Auto, {104, 65, 101, 73, 73, 98, 66, 17, 106}},
    };
    for (const Barcode128Case& c : cases) {
        SCOPED_TRACE(c.text);
        const Barcode128::TEncoding e = Barcode128::Encode(QString::fromLatin1(c.text), c.type);
        EXPECT_EQ(e.Symbols, c.symbols);
        EXPECT_EQ(e.CheckSymbol, c.symbols[c.symbols.size() - 2]);
        EXPECT_EQ(e.Modules.size(), 11 * qsizetype(c.symbols.size() - 1) + 13);
    }
}

TEST(Barcode128, Modules)
{
    // Start C 211232, 12 = 112232, check 14 = 122231, stop 2331112.
    const Barcode128::TEncoding e = Barcode128::Encode(QStringLiteral("12"), TfrxBarcodeType::Code128Auto);
    EXPECT_EQ(e.Modules, QStringLiteral("11010011100" "10110011100" "10011001110" "1100011101011"));
}

TEST(Barcode128, RejectsWhatTheSetCannotCarry)
{
    const struct {
        const char* text;
        TfrxBarcodeType type;
    } bad[] = {
        {"", TfrxBarcodeType::Code128Auto},
        {"123", TfrxBarcodeType::Code128C},
        {"12a4", TfrxBarcodeType::Code128C},
        {"a", TfrxBarcodeType::Code128A},
        {"\t", TfrxBarcodeType::Code128B},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.text);
        EXPECT_THROW(Barcode128::Encode(QString::fromLatin1(c.text), c.type), EConvertError);
    }
    EXPECT_THROW(Barcode128::Encode(QStringLiteral("caf\u00e9"), TfrxBarcodeType::Code128Auto), EConvertError);
}
