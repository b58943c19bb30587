/*
 * Turns text into Code 128 symbol values and these into a string of modules, '1' for bar and '0'
 * for space. Encode has the values made either by Barcode128Auto, which changes code sets on the
 * way, or by Barcode128Forced, which stays in one; both put the start symbol first. The check
 * symbol is computed over start and data, then it and Stop are appended, and ModulesOf looks up
 * the widths. Text that cannot be encoded raises EConvertError.
 */
#include "report/Barcode128.h"

#include "rtl/SysUtils.h"

namespace Barcode128 {

namespace {

// Bar/space widths of the symbol values 0..106 (ISO/IEC 15417).
const char* const Barcode128Widths[107] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

enum class Barcode128Set { A, B, C };

// Only '0' to '9' count: QChar::isDigit would also take digits of other scripts, for which
// subtracting '0' gives no value from 0 to 9.
bool Barcode128IsDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Sets A and B share 32 to 95. Only A has the control characters 0 to 31 and only B has 96 to 127,
// so each ASCII character is in at least one.
bool Barcode128InA(ushort c) { return c < 96; }
bool Barcode128InB(ushort c) { return c >= 32 && c < 128; }

// A tab (9) becomes 73 and 'A' (65) becomes 33. The caller must have checked that the set holds
// the character.
int Barcode128ValueA(ushort c) { return c < 32 ? c + 64 : c - 32; }
int Barcode128ValueB(ushort c) { return c - 32; }

int Barcode128DigitRun(const QString& s, int from)
{
    int n = 0;
    while (from + n < s.size() && Barcode128IsDigit(s[from + n]))
        ++n;
    return n;
}

[[noreturn]] void Barcode128Reject(const QString& text, const QString& why)
{
    throw EConvertError(QStringLiteral("Barcode text \"%1\" cannot be encoded in Code 128: %2").arg(text, why));
}

// Set A or B for the characters from `from` on: A when a control character comes before any
// lower-case letter, B otherwise.
Barcode128Set Barcode128AOrB(const QString& s, int from)
{
    for (int i = from; i < s.size(); ++i) {
        const ushort c = s[i].unicode();
        if (c < 32)
            return Barcode128Set::A;
        if (c >= 96)
            return Barcode128Set::B;
    }
    return Barcode128Set::B;
}

// Whether the character after position `i` that only one of the sets A/B holds is one the
// other set needs (so a shift for the single character at i is enough).
bool Barcode128NextNeeds(const QString& s, int i, Barcode128Set current)
{
    // Characters from 32 to 95 are in both sets and decide nothing, so the search goes past them.
    // In set B at the tab of "a\tb", the 'b' calls for a shift; with a second tab instead, a
    // switch.
    for (int k = i + 1; k < s.size(); ++k) {
        const ushort c = s[k].unicode();
        if (current == Barcode128Set::B && c < 32)
            return false; // another control character: switching to A pays
        if (current == Barcode128Set::A && c >= 96)
            return false;
        if (current == Barcode128Set::B && c >= 96)
            return true;
        if (current == Barcode128Set::A && c < 32)
            return true;
    }
    return true;
}

std::vector<int> Barcode128Forced(const QString& text, TfrxBarcodeType type)
{
    std::vector<int> out;
    if (type == TfrxBarcodeType::Code128C) {
        if (text.size() % 2 != 0)
            Barcode128Reject(text, QStringLiteral("code set C takes an even number of digits"));
        out.push_back(StartC);
        for (int i = 0; i < text.size(); i += 2) {
            if (!Barcode128IsDigit(text[i]) || !Barcode128IsDigit(text[i + 1]))
                Barcode128Reject(text, QStringLiteral("code set C takes digits only"));
            // Two digits make one symbol: "42" gives 4 * 10 + 2 = 42.
            out.push_back((text[i].unicode() - '0') * 10 + (text[i + 1].unicode() - '0'));
        }
        return out;
    }
    // C was dealt with above and Encode keeps the automatic type away, so what is not A here is
    // encoded as B.
    const bool a = type == TfrxBarcodeType::Code128A;
    out.push_back(a ? StartA : StartB);
    for (QChar ch : text) {
        const ushort c = ch.unicode();
        if (a ? !Barcode128InA(c) : !Barcode128InB(c))
            Barcode128Reject(text, QStringLiteral("character %1 is not in code set %2").arg(c).arg(a ? 'A' : 'B'));
        out.push_back(a ? Barcode128ValueA(c) : Barcode128ValueB(c));
    }
    return out;
}

std::vector<int> Barcode128Auto(const QString& s)
{
    // Checked before anything is encoded: the loop below relies on each character being in A or B.
    for (QChar ch : s)
        if (ch.unicode() >= 128)
            Barcode128Reject(s, QStringLiteral("character %1 is outside ASCII").arg(ch.unicode()));

    std::vector<int> out;
    Barcode128Set set;
    const int lead = Barcode128DigitRun(s, 0);
    // Starting in C pays from four digits on, or when two digits are the whole text. "12345" gives
    // StartC, 12, 34, then CodeB and 21 for the '5'.
    if (lead >= 4 || (lead == 2 && s.size() == 2)) {
        set = Barcode128Set::C;
        out.push_back(StartC);
    } else {
        set = Barcode128AOrB(s, 0);
        out.push_back(set == Barcode128Set::A ? StartA : StartB);
    }

    int i = 0;
    while (i < s.size()) {
        if (set == Barcode128Set::C) {
            if (Barcode128DigitRun(s, i) >= 2) {
                out.push_back((s[i].unicode() - '0') * 10 + (s[i + 1].unicode() - '0'));
                i += 2;
                continue;
            }
            // Fewer than two digits are left. i stays where it is, and the next round encodes the
            // character in the new set.
            set = Barcode128AOrB(s, i);
            out.push_back(set == Barcode128Set::A ? CodeA : CodeB);
            continue;
        }
        // Set A or B: four or more digits together go to set C; with an odd count the first
        // digit stays in the current set.
        const int run = Barcode128DigitRun(s, i);
        if (run >= 4) {
            // Pairs must come out even: "A12345" gives StartB, 33, 17 for the '1', then CodeC, 23
            // and 45.
            if (run % 2 != 0) {
                out.push_back(s[i].unicode() - 32); // digits have the same value in A and B
                ++i;
            }
            out.push_back(CodeC);
            set = Barcode128Set::C;
            continue;
        }
        const ushort c = s[i].unicode();
        const bool fits = set == Barcode128Set::A ? Barcode128InA(c) : Barcode128InB(c);
        if (fits) {
            out.push_back(set == Barcode128Set::A ? Barcode128ValueA(c) : Barcode128ValueB(c));
            ++i;
            continue;
        }
        if (Barcode128NextNeeds(s, i, set)) {
            // A shift holds for one character only: its value comes from the other set, while set
            // stays as it is.
            out.push_back(Shift);
            out.push_back(set == Barcode128Set::A ? Barcode128ValueB(c) : Barcode128ValueA(c));
            ++i;
            continue;
        }
        // i does not move. The other set is sure to hold this character, so the next round encodes
        // it and the loop goes on.
        set = set == Barcode128Set::A ? Barcode128Set::B : Barcode128Set::A;
        out.push_back(set == Barcode128Set::A ? CodeA : CodeB);
    }
    return out;
}

} // namespace

const char* SymbolWidths(int value)
{
    // Keeps the index inside the table; the data, check and stop values all pass through here.
    if (value < 0 || value > Stop)
        throw EAssertionFailed(QStringLiteral("Code 128 symbol value %1 out of range").arg(value));
    return Barcode128Widths[value];
}

int CheckSymbol(const std::vector<int>& symbols)
{
    if (symbols.empty())
        throw EAssertionFailed(QStringLiteral("Code 128 check symbol of nothing"));
    // The start symbol counts once and each later one times its position. For 50, 40, 30 the sum
    // is 50 + 40 * 1 + 30 * 2 = 150, and 150 % 103 gives 47.
    long sum = symbols[0];
    for (size_t i = 1; i < symbols.size(); ++i)
        sum += static_cast<long>(symbols[i]) * static_cast<long>(i);
    return static_cast<int>(sum % 103);
}

QString ModulesOf(const std::vector<int>& symbols)
{
    QString out;
    for (int v : symbols) {
        const char* widths = SymbolWidths(v);
        // Each symbol begins with a bar, and its widths alternate from there: "212222" becomes
        // "11011001100".
        bool bar = true;
        for (const char* w = widths; *w; ++w) {
            out += QString(*w - '0', bar ? QLatin1Char('1') : QLatin1Char('0'));
            bar = !bar;
        }
    }
    return out;
}

TEncoding Encode(const QString& text, TfrxBarcodeType type)
{
    if (text.isEmpty())
        throw EConvertError(QStringLiteral("Barcode text is empty"));
    TEncoding e;
    e.Symbols = type == TfrxBarcodeType::Code128Auto ? Barcode128Auto(text) : Barcode128Forced(text, type);
    // Must come before the two appends below, as the sum covers only the start symbol and the
    // data.
    e.CheckSymbol = CheckSymbol(e.Symbols);
    e.Symbols.push_back(e.CheckSymbol);
    e.Symbols.push_back(Stop);
    e.Modules = ModulesOf(e.Symbols);
    return e;
}

} // namespace Barcode128
