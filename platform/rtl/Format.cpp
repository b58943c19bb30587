/*
 * Turns numbers into text and text into numbers, doing its rounding on decimal digit strings.
 * Doubles, cut to 15 significant digits, and counts of ten-thousandths both become a sign, digits
 * and a decimal exponent, from which the standard layouts and the FormatFloat pictures are
 * written. Format walks its template with one cursor over the text and another over the arguments,
 * and hands floating values to the same layouts. The readers check syntax themselves: Try forms
 * return false, and the plain forms wrap them and raise EConvertError. Overloads without settings
 * use the one shared object that FormatSettings() returns.
 */
#include "Format.h"

#include "SysUtils.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace FormatDetail {

// Significant digits a double is read with before any rounding; the digits beyond are noise.
constexpr int DoubleDigits = 15;
// Largest precision and decimal count the formatters accept.
constexpr int MaxPrecision = 19;
// Largest field width or precision written in a format text.
constexpr std::int64_t MaxFieldWidth = 1000000;
// Fixed layouts switch to the general layout beyond this many integer digits.
constexpr int MaxFixedIntegerDigits = 18;

// A number as decimal digits: value = 0.Digits x 10^Exponent.
struct TDecimal {
    bool Negative = false;
    bool NaN = false;
    bool Infinite = false;
    std::string Digits; // without leading or trailing zeros; empty for zero
    // Places the decimal point relative to the front of Digits: 123.45 is "12345" with 3, and
    // 0.005 is "5" with -2.
    int Exponent = 0;

    // Also true for NaN and infinity, which carry no digits, so those flags have to be tested
    // first.
    bool IsZero() const { return Digits.empty(); }
    // Positions outside the digits read as 0. Layouts rely on this for trailing zeros and, with
    // negative positions, for the zeros between the point and the first digit of a small number.
    char DigitAt(int i) const { return i >= 0 && i < int(Digits.size()) ? Digits[size_t(i)] : '0'; }
};

// Restores the rule on Digits after a change. Zero ends up with no digits and exponent 0, but
// Negative is left alone, so code that writes a sign must also check IsZero().
void Normalize(TDecimal& d)
{
    while (!d.Digits.empty() && d.Digits.back() == '0')
        d.Digits.pop_back();
    const size_t lead = d.Digits.find_first_not_of('0');
    if (lead == std::string::npos)
        d.Digits.clear();
    else if (lead > 0) {
        d.Digits.erase(0, lead);
        // Each leading zero removed moves the point: "05" with exponent 1 and "5" with exponent 0
        // are both 0.5.
        d.Exponent -= int(lead);
    }
    if (d.Digits.empty())
        d.Exponent = 0;
}

TDecimal FromDouble(double v)
{
    TDecimal d;
    if (std::isnan(v)) {
        d.NaN = true;
        return d;
    }
    if (std::isinf(v)) {
        d.Infinite = true;
        d.Negative = v < 0;
        return d;
    }
    // Negative zero leaves here too, and so loses its sign.
    if (v == 0)
        return d;
    d.Negative = v < 0;
    char buf[64];
    // One digit before the point and 14 after make 15 significant digits. The sum 0.1 + 0.2,
    // stored as 0.30000000000000004, becomes 3.00000000000000e-01 and then just "3".
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, DoubleDigits - 1);
    const std::string_view text(buf, size_t(res.ptr - buf)); // "d.dddde+xx"
    const size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.Digits.push_back(text[i]);
    // from_chars does not accept a leading plus.
    size_t expStart = e + 1;
    if (expStart < text.size() && text[expStart] == '+')
        ++expStart;
    int exponent = 0;
    std::from_chars(text.data() + expStart, text.data() + text.size(), exponent);
    // The scientific form has its point after the first digit, TDecimal before it: 1234.5 is
    // 1.2345e+03 and gets exponent 4.
    d.Exponent = exponent + 1;
    Normalize(d);
    return d;
}

TDecimal FromUnits(std::int64_t units)
{
    TDecimal d;
    if (units == 0)
        return d;
    d.Negative = units < 0;
    // Negating as unsigned also covers the lowest int64, whose magnitude does not fit the signed
    // type.
    const std::uint64_t magnitude = units < 0 ? 0 - std::uint64_t(units) : std::uint64_t(units);
    d.Digits = std::to_string(magnitude);
    // The last four digits are decimals: 12345 units give exponent 1, that is 1.2345, and 5 units
    // give -3, that is 0.0005.
    d.Exponent = int(d.Digits.size()) - 4;
    Normalize(d);
    return d;
}

// Keeps `keep` significant digits, rounding half away from zero.
void RoundSignificant(TDecimal& d, int keep)
{
    if (d.IsZero() || keep >= int(d.Digits.size()))
        return;
    // The first digit lies at least one place below the first dropped one, so the value rounds to
    // zero: 0.004 to one decimal has keep -1. A keep of 0 goes on, because 0.5 to no decimals must
    // still become 1.
    if (keep < 0) {
        d.Digits.clear();
        d.Exponent = 0;
        return;
    }
    // For halves away from zero the first dropped digit settles the direction.
    const bool up = d.Digits[size_t(keep)] >= '5';
    d.Digits.resize(size_t(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.Digits[size_t(i)] == '9') {
            d.Digits[size_t(i)] = '0';
            --i;
        }
        // The carry ran through all the kept digits: 99.6 to two digits turns "99" into "00", then
        // "100" with the exponent raised from 2 to 3. With keep 0 there are no digits and the 1 is
        // simply inserted.
        if (i < 0) {
            d.Digits.insert(d.Digits.begin(), '1');
            ++d.Exponent;
        } else
            ++d.Digits[size_t(i)];
    }
    Normalize(d);
}

// Exponent is the number of digits before the point, so adding the decimals gives the significant
// digits to keep: 12.345 to two decimals keeps 4 and becomes 12.35.
void RoundDecimals(TDecimal& d, int decimals)
{
    if (!d.IsZero())
        RoundSignificant(d, d.Exponent + decimals);
}

// Expects bare digits, since a sign would be counted as one; callers add it afterwards. A null
// separator turns grouping off.
QString GroupThousands(const QString& digits, QChar separator)
{
    if (separator.isNull() || digits.size() <= 3)
        return digits;
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    for (int i = 0; i < digits.size(); ++i) {
        out += digits[i];
        const int remaining = digits.size() - 1 - i;
        if (remaining > 0 && remaining % 3 == 0)
            out += separator;
    }
    return out;
}

// minDigits only pads: 5 with 3 gives "005", and 120 with 2 stays whole. forcePlus marks an
// exponent of 0 as well.
QString ExponentText(QChar mark, int exponent, int minDigits, bool forcePlus)
{
    QString digits = QString::number(std::abs(exponent));
    if (digits.size() < minDigits)
        digits = QString(minDigits - digits.size(), u'0') + digits;
    QString out(mark);
    if (exponent < 0)
        out += u'-';
    else if (forcePlus)
        out += u'+';
    return out + digits;
}

// Magnitude of a rounded value with `decimals` fixed decimals.
QString FixedText(const TDecimal& d, int decimals, bool grouped, const TFormatSettings& fs)
{
    QString whole;
    if (d.Exponent > 0)
        for (int i = 0; i < d.Exponent; ++i)
            whole += QLatin1Char(d.DigitAt(i));
    else
        whole = QStringLiteral("0");
    if (grouped)
        whole = GroupThousands(whole, fs.ThousandSeparator);
    if (decimals > 0) {
        whole += fs.DecimalSeparator;
        // The value must be rounded already, as further digits are just not written. For 0.05
        // (digit 5, exponent -1) the positions read are -1, a zero, and 0, the 5.
        for (int j = 0; j < decimals; ++j)
            whole += QLatin1Char(d.DigitAt(d.Exponent + j));
    }
    return whole;
}

// number is a magnitude without sign. A negative amount takes its whole layout, symbol position
// included, from NegCurrFormat; CurrencyFormat then plays no part.
QString ApplyCurrencyFormat(const QString& number, bool negative, const TFormatSettings& fs)
{
    const QString& c = fs.CurrencyString;
    if (!negative) {
        switch (fs.CurrencyFormat) {
        case 1: return number + c;
        case 2: return c + u' ' + number;
        case 3: return number + u' ' + c;
        default: return c + number;
        }
    }
    // Zero and codes outside the list both give the bracketed form, such as ($1.50).
    switch (fs.NegCurrFormat) {
    case 1: return u'-' + c + number;
    case 2: return c + u'-' + number;
    case 3: return c + number + u'-';
    case 4: return u'(' + number + c + u')';
    case 5: return u'-' + number + c;
    case 6: return number + u'-' + c;
    case 7: return number + c + u'-';
    case 8: return u'-' + number + u' ' + c;
    case 9: return u'-' + c + u' ' + number;
    case 10: return number + u' ' + c + u'-';
    case 11: return c + u' ' + number + u'-';
    case 12: return c + u' ' + u'-' + number;
    case 13: return number + u'-' + u' ' + c;
    case 14: return u'(' + c + u' ' + number + u')';
    case 15: return u'(' + number + u' ' + c + u')';
    default: return u'(' + c + number + u')';
    }
}

// The meaning of digits depends on the layout: the least number of exponent digits for general and
// exponent, the number of decimals for fixed, number and currency. d is a copy, so rounding it
// here does not reach the caller.
QString FloatText(TDecimal d, TFloatFormat format, int precision, int digits, const TFormatSettings& fs)
{
    if (d.NaN)
        return QStringLiteral("NAN");
    if (d.Infinite)
        return d.Negative ? QStringLiteral("-INF") : QStringLiteral("INF");
    precision = std::clamp(precision, 1, MaxPrecision);
    // Kept for the fallback to the general layout, which must round from the full digits and not
    // from ones already rounded to decimals.
    const TDecimal original = d;
    switch (format) {
    case TFloatFormat::ffGeneral: {
        digits = std::clamp(digits, 0, 4);
        RoundSignificant(d, precision);
        if (d.IsZero())
            return QStringLiteral("0");
        QString out = d.Negative ? QStringLiteral("-") : QString();
        // Plain digits are used while the integer part fits the precision and at most three zeros
        // follow the point. With precision 15, 1e14 is written out and 1e15 becomes 1E15; 0.0001
        // stays and 0.00001 becomes 1E-5.
        if (d.Exponent > precision || d.Exponent < -3) {
            out += QLatin1Char(d.Digits[0]);
            if (d.Digits.size() > 1) {
                out += fs.DecimalSeparator;
                out += QLatin1String(d.Digits.data() + 1, qsizetype(d.Digits.size() - 1));
            }
            return out + ExponentText(u'E', d.Exponent - 1, digits, false);
        }
        if (d.Exponent > 0) {
            for (int i = 0; i < d.Exponent; ++i)
                out += QLatin1Char(d.DigitAt(i));
        } else
            out += u'0';
        // Digits has no trailing zeros, so the fraction is as short as the value allows, and the
        // separator is left out for whole numbers.
        if (int(d.Digits.size()) > d.Exponent) {
            out += fs.DecimalSeparator;
            for (int i = d.Exponent; i < int(d.Digits.size()); ++i)
                out += QLatin1Char(d.DigitAt(i));
        }
        return out;
    }
    case TFloatFormat::ffExponent: {
        digits = std::clamp(digits, 0, 4);
        RoundSignificant(d, precision);
        QString out = d.Negative && !d.IsZero() ? QStringLiteral("-") : QString();
        out += QLatin1Char(d.DigitAt(0));
        // Writes precision - 1 decimals, zeros included: 12345 with precision 3 and 3 exponent
        // digits is 1.23E+004.
        if (precision > 1) {
            out += fs.DecimalSeparator;
            for (int i = 1; i < precision; ++i)
                out += QLatin1Char(d.DigitAt(i));
        }
        // Zero has exponent 0 in TDecimal, which the subtraction would show as -1.
        return out + ExponentText(u'E', d.IsZero() ? 0 : d.Exponent - 1, digits, true);
    }
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
        digits = std::clamp(digits, 0, MaxPrecision);
        RoundDecimals(d, digits);
        // Too many integer digits for the precision: the general layout takes over, so 1e18 with
        // precision 18 reads 1E18.
        if (d.Exponent > precision)
            return FloatText(original, TFloatFormat::ffGeneral, precision, 0, fs);
        // Tested after rounding, so -0.004 with two decimals shows as 0.00 without a minus.
        const bool negative = d.Negative && !d.IsZero();
        const QString number = FixedText(d, digits, format != TFloatFormat::ffFixed, fs);
        if (format == TFloatFormat::ffCurrency)
            return ApplyCurrencyFormat(number, negative, fs);
        return negative ? u'-' + number : number;
    }
    }
    return QString();
}

// ---- Format ----

QString InvalidFormatMessage(const QString& fmt)
{
    return QStringLiteral("Format '") + fmt + QStringLiteral("' invalid or incompatible with argument");
}

QString MissingArgumentMessage(const QString& fmt)
{
    return QStringLiteral("No argument for format '") + fmt + u'\'';
}

// QChar::isDigit would also accept digits of other scripts, whose codes do not give their value
// when '0' is subtracted.
bool IsAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// minDigits is a lower bound, and a negative one, which is what an absent precision passes,
// changes nothing.
QString PadDigits(QString digits, int minDigits)
{
    if (digits.size() < minDigits)
        digits.prepend(QString(minDigits - digits.size(), u'0'));
    return digits;
}

// Runs one Format call. The template, arguments and settings are held by reference or pointer, so
// they must outlive Run(). The cursors are not reset, so an object serves a single run.
class TFormatter {
public:
    TFormatter(const QString& fmt, const TVarRec* args, size_t count, const TFormatSettings& fs)
        : FFmt(fmt), FArgs(args), FCount(count), FSettings(fs) {}

    QString Run()
    {
        QString out;
        out.reserve(FFmt.size() + 16);
        const int n = int(FFmt.size());
        while (FPos < n) {
            if (FFmt[FPos] != u'%') {
                int end = int(FFmt.indexOf(u'%', FPos));
                if (end < 0)
                    end = n;
                out += QStringView(FFmt).mid(FPos, end - FPos);
                FPos = end;
                continue;
            }
            ++FPos;
            // A percent sign at the very end has no type letter.
            if (FPos >= n)
                throw EConvertError(InvalidFormatMessage(FFmt));
            if (FFmt[FPos] == u'%') {
                out += u'%';
                ++FPos;
                continue;
            }
            // Entered just after the percent sign; Specifier leaves the cursor behind the type
            // letter.
            out += Specifier();
        }
        return out;
    }

private:
    const TVarRec& NextArg()
    {
        // An index set by "n:" is not checked when read; one beyond the arguments is caught here.
        if (FNext >= FCount)
            throw EConvertError(MissingArgumentMessage(FFmt));
        return FArgs[FNext++];
    }

    // Digits or "*" at the current position; false when neither is there.
    bool ReadNumber(std::int64_t& value)
    {
        const int n = int(FFmt.size());
        if (FPos < n && FFmt[FPos] == u'*') {
            ++FPos;
            // The star takes its value from the same sequence, ahead of the value to be formatted:
            // "%*d" with 5 and 42 gives 42 in a field of 5.
            const TVarRec& a = NextArg();
            if (a.VType() == TVarRec::Kind::UInt64 || !a.IsInteger())
                throw EConvertError(InvalidFormatMessage(FFmt));
            value = a.AsInt64();
            // Negative numbers are let through for the caller to interpret as left-justified or as
            // no precision.
            if (value > MaxFieldWidth || value < -MaxFieldWidth)
                throw EConvertError(InvalidFormatMessage(FFmt));
            return true;
        }
        if (FPos >= n || !IsAsciiDigit(FFmt[FPos]))
            return false;
        value = 0;
        while (FPos < n && IsAsciiDigit(FFmt[FPos])) {
            value = value * 10 + (FFmt[FPos].unicode() - u'0');
            // Checked after each digit, so a long run of digits cannot overflow value or ask for a
            // huge padding.
            if (value > MaxFieldWidth)
                throw EConvertError(InvalidFormatMessage(FFmt));
            ++FPos;
        }
        return true;
    }

    // Reads [index:][-][width][.precision]type. A leading number may be an index or a width, and
    // only the character after it tells which.
    QString Specifier()
    {
        const int n = int(FFmt.size());
        std::int64_t first = 0;
        bool haveFirst = ReadNumber(first);
        if (haveFirst && FPos < n && FFmt[FPos] == u':') {
            if (first < 0)
                throw EConvertError(InvalidFormatMessage(FFmt));
            // Indexes count from 0 and move the shared cursor, so "%1:s %s" takes arguments 1 and
            // 2.
            FNext = size_t(first);
            ++FPos;
            haveFirst = false;
        }
        bool left = false;
        std::int64_t width = -1;
        if (haveFirst)
            width = first;
        else {
            if (FPos < n && FFmt[FPos] == u'-') {
                left = true;
                ++FPos;
            }
            std::int64_t w = 0;
            if (ReadNumber(w))
                width = w;
        }
        // -1 marks an absent width and is left alone.
        if (width < -1) { // a negative width from "*" means left-justified
            left = true;
            width = -width;
        }
        std::int64_t precision = -1;
        if (FPos < n && FFmt[FPos] == u'.') {
            ++FPos;
            std::int64_t p = 0;
            // A point without a number means precision 0; a negative number from a star counts as
            // no precision.
            precision = ReadNumber(p) ? (p < 0 ? -1 : p) : 0;
        }
        if (FPos >= n)
            throw EConvertError(InvalidFormatMessage(FFmt));
        const QChar type = FFmt[FPos].toUpper();
        ++FPos;

        // The value is taken only now, after any arguments used up by stars.
        const QString text = Convert(type, NextArg(), int(precision));
        // The width pads and never cuts.
        if (width > text.size()) {
            const QString pad(int(width) - text.size(), u' ');
            return left ? text + pad : pad + text;
        }
        return text;
    }

    // Converts one argument for its type letter. A case whose argument is of the wrong kind breaks
    // out of the switch to the throw at the end, which also serves unknown letters.
    QString Convert(QChar type, const TVarRec& a, int precision)
    {
        using K = TVarRec::Kind;
        switch (type.unicode()) {
        case u'D': {
            if (!a.IsInteger())
                break;
            bool negative = false;
            std::uint64_t magnitude = 0;
            if (a.VType() == K::UInt64)
                magnitude = a.AsUInt64();
            else {
                negative = a.AsInt64() < 0;
                // Unsigned negation gives the right magnitude for the lowest int64 too.
                magnitude = negative ? 0 - std::uint64_t(a.AsInt64()) : std::uint64_t(a.AsInt64());
            }
            // Precision is a least digit count that leaves out the sign: "%.5d" of -42 gives
            // -00042.
            const QString digits = PadDigits(QString::number(magnitude), precision);
            return negative ? u'-' + digits : digits;
        }
        case u'U':
        case u'X': {
            if (!a.IsInteger())
                break;
            std::uint64_t bits = 0;
            switch (a.VType()) {
            // A 32-bit argument is first narrowed to its own size, so -1 in hexadecimal is
            // FFFFFFFF and not sixteen F's.
            case K::Integer: bits = std::uint32_t(a.AsInt64()); break;
            case K::Int64: bits = std::uint64_t(a.AsInt64()); break;
            default: bits = a.AsUInt64(); break;
            }
            if (type == u'U')
                return PadDigits(QString::number(bits), precision);
            return PadDigits(QString::number(bits, 16).toUpper(), precision);
        }
        case u'E':
        case u'F':
        case u'G':
        case u'N':
        case u'M': {
            TDecimal d;
            if (a.VType() == K::Extended)
                d = FromDouble(a.AsDouble());
            else if (a.VType() == K::Currency)
                d = FromUnits(a.AsInt64());
            else
                break;
            // For E and G the precision counts significant digits, 15 when absent. For F, N and M
            // it counts decimals, and the integer part may have up to 18 digits before the general
            // layout takes over.
            switch (type.unicode()) {
            case u'E': return FloatText(d, TFloatFormat::ffExponent, precision < 0 ? 15 : precision, 3, FSettings);
            case u'F': return FloatText(d, TFloatFormat::ffFixed, MaxFixedIntegerDigits, precision < 0 ? 2 : precision, FSettings);
            case u'G': return FloatText(d, TFloatFormat::ffGeneral, precision < 0 ? 15 : precision, 0, FSettings);
            case u'N': return FloatText(d, TFloatFormat::ffNumber, MaxFixedIntegerDigits, precision < 0 ? 2 : precision, FSettings);
            default:
                return FloatText(d, TFloatFormat::ffCurrency, MaxFixedIntegerDigits,
                                 precision < 0 ? FSettings.CurrencyDecimals : precision, FSettings);
            }
        }
        case u'S': {
            QString s;
            if (a.VType() == K::String)
                s = a.AsString();
            else if (a.VType() == K::Char)
                s = QString(a.AsChar());
            else
                break;
            // Here precision is an upper limit: "%.3s" of "abcdef" gives "abc".
            if (precision >= 0 && s.size() > precision)
                s.truncate(precision);
            return s;
        }
        case u'P': {
            if (a.VType() != K::Pointer)
                break;
            // Two digits per byte of the address; the precision is ignored.
            return PadDigits(QString::number(quintptr(a.AsPointer()), 16).toUpper(), int(sizeof(void*) * 2));
        }
        default:
            break;
        }
        throw EConvertError(InvalidFormatMessage(FFmt));
    }

    const QString& FFmt;
    const TVarRec* FArgs;
    size_t FCount;
    const TFormatSettings& FSettings;
    int FPos = 0;
    // Index of the argument to be taken next; stars and values share it, and "n:" overwrites it.
    size_t FNext = 0;
};

// ---- FormatFloat pictures ----

struct TPictureToken {
    // Digit tokens hold no text, since their meaning comes from their order among tokens of the
    // same type.
    enum Kind { Literal, IntDigit, FracDigit, Point, Exponent } Type;
    QString Text; // literal text, or the exponent mark
};

// The parsed form of one section. For "#,##0.0#" there are 4 integer placeholders with the first
// zero at 3, so at least 1 integer digit shows, and 2 fraction placeholders with the last zero at
// 0, so at least 1 decimal shows.
struct TPicture {
    std::vector<TPictureToken> Tokens;
    int IntPlaceholders = 0;
    int FracPlaceholders = 0;
    int FirstIntZero = -1; // index among the integer placeholders
    int LastFracZero = -1; // index among the fraction placeholders
    bool Grouping = false;
    bool HasPoint = false;
    bool Scientific = false;
    bool ExponentPlus = false;
    int ExponentDigits = 0;
};

// Divides at semicolons outside quotes. The quotes stay in the sections because ParsePicture needs
// them. The result has at least one element, which lets callers read sections[0] unchecked.
QStringList SplitSections(const QString& fmt)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (const QChar c : fmt) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'"' || c == u'\'')
            quote = c;
        else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

TPicture ParsePicture(const QString& section)
{
    TPicture p;
    const int n = int(section.size());
    // Joins neighbouring literals into one token.
    auto literal = [&p](const QString& text) {
        if (!p.Tokens.empty() && p.Tokens.back().Type == TPictureToken::Literal)
            p.Tokens.back().Text += text;
        else
            p.Tokens.push_back({TPictureToken::Literal, text});
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = section[i];
        if (c == u'"' || c == u'\'') {
            int end = int(section.indexOf(c, i + 1));
            if (end < 0)
                end = n;
            literal(section.mid(i + 1, end - i - 1));
            // Stops on the closing quote; the loop's own increment steps past it.
            i = end;
        } else if ((c == u'0' || c == u'#') && !p.Scientific) {
            if (!p.HasPoint) {
                // From the first 0 on, integer positions are filled, so "0##" pads like "000".
                if (c == u'0' && p.FirstIntZero < 0)
                    p.FirstIntZero = p.IntPlaceholders;
                ++p.IntPlaceholders;
                p.Tokens.push_back({TPictureToken::IntDigit, QString()});
            } else {
                // The last 0 sets how much of the fraction must show, so "0.#0" shows two
                // decimals.
                if (c == u'0')
                    p.LastFracZero = p.FracPlaceholders;
                ++p.FracPlaceholders;
                p.Tokens.push_back({TPictureToken::FracDigit, QString()});
            }
        } else if (c == u'.') {
            if (!p.HasPoint && !p.Scientific) {
                p.HasPoint = true;
                p.Tokens.push_back({TPictureToken::Point, QString()});
            }
        } else if (c == u',') {
            // A comma leaves no token: wherever it stands, it only switches grouping on.
            p.Grouping = true;
        } else if ((c == u'E' || c == u'e') && !p.Scientific && i + 1 < n
                   && (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            p.Scientific = true;
            p.ExponentPlus = section[i + 1] == u'+';
            i += 2;
            int zeros = 0;
            while (i < n && section[i] == u'0') {
                ++zeros;
                ++i;
            }
            // Undoes one step, because the loop increments i again. An E without a sign after it
            // never gets here and is plain text.
            --i;
            p.ExponentDigits = std::min(zeros, 4);
            p.Tokens.push_back({TPictureToken::Exponent, QString(c)});
        } else
            literal(QString(c));
    }
    return p;
}

// Rounds a magnitude to what the picture shows; for a scientific picture the value is scaled so
// that its integer part has the picture's integer digits and the power of ten goes to exponent.
void RoundForPicture(const TPicture& p, TDecimal& d, int& exponent)
{
    exponent = 0;
    if (!p.Scientific) {
        RoundDecimals(d, p.FracPlaceholders);
        return;
    }
    const int intDigits = std::max(p.IntPlaceholders, 1);
    // Rounds before the exponent is read, as a carry may raise it: 99.96 in "0.00E+00" becomes 100
    // and shows as 1.00E+02.
    RoundSignificant(d, intDigits + p.FracPlaceholders);
    if (d.IsZero())
        return;
    // Moves the surplus power of ten out of the number: 12345 in "0.00E+00" keeps 123, has its own
    // exponent set to 1 and returns 4, giving 1.23E+04.
    exponent = d.Exponent - intDigits;
    d.Exponent = intDigits;
}

// Writes a value that RoundForPicture has already rounded. The whole and fraction digits are
// prepared first; the tokens then place them between the literals.
QString ApplyPicture(const TPicture& p, const TDecimal& d, int exponent, bool minus, const TFormatSettings& fs)
{
    QString whole;
    if (p.Scientific) {
        for (int i = 0; i < std::max(p.IntPlaceholders, 1); ++i)
            whole += QLatin1Char(d.DigitAt(i));
    } else {
        for (int i = 0; i < d.Exponent; ++i)
            whole += QLatin1Char(d.DigitAt(i));
        // Without a 0 among the integer placeholders a value below 1 has no whole digits, so 0.5
        // in "#.##" shows as .5.
        const int minInt = p.FirstIntZero < 0 ? 0 : p.IntPlaceholders - p.FirstIntZero;
        if (whole.size() < minInt)
            whole.prepend(QString(minInt - whole.size(), u'0'));
    }
    QString fraction;
    for (int j = 0; j < p.FracPlaceholders; ++j)
        fraction += QLatin1Char(d.DigitAt(d.Exponent + j));
    // Drops trailing zeros down to the last 0 of the picture. With no 0 there, LastFracZero is -1
    // and the fraction may vanish.
    while (fraction.size() > p.LastFracZero + 1 && fraction.endsWith(u'0'))
        fraction.chop(1);

    const bool grouping = p.Grouping && !p.Scientific && !fs.ThousandSeparator.isNull();
    const int wholeLen = int(whole.size());
    QString out;
    auto emitWholeDigit = [&](int idx) {
        out += whole[idx];
        // Groups are counted from the right end of the whole number, whichever placeholder writes
        // the digit.
        const int remaining = wholeLen - 1 - idx;
        if (grouping && remaining > 0 && remaining % 3 == 0)
            out += fs.ThousandSeparator;
    };
    bool wholeDone = false;
    auto emitAllWhole = [&]() {
        if (wholeDone)
            return;
        for (int i = 0; i < wholeLen; ++i)
            emitWholeDigit(i);
        wholeDone = true;
    };
    int intIndex = 0;
    int fracIndex = 0;
    const int shift = wholeLen - p.IntPlaceholders; // >0: more digits than placeholders
    // A picture of literals alone writes no digits, which lets a zero section show just a word.
    for (const TPictureToken& t : p.Tokens) {
        switch (t.Type) {
        case TPictureToken::Literal:
            out += t.Text;
            break;
        case TPictureToken::IntDigit: {
            const int k = intIndex++;
            // The first placeholder takes the surplus digits: 12345 in "0-00" has shift 2, so it
            // writes 123, the others write 4 and 5, and the result is 123-45. With too few digits
            // the shift is negative and the leading placeholders stay silent.
            if (k == 0 && shift > 0) {
                for (int i = 0; i <= shift; ++i)
                    emitWholeDigit(i);
            } else if (k + shift >= 0)
                emitWholeDigit(k + shift);
            wholeDone = true;
            break;
        }
        case TPictureToken::Point:
            // With no integer placeholders the whole part still goes before the point: 12.5 in
            // ".00" gives 12.50.
            if (p.IntPlaceholders == 0)
                emitAllWhole();
            // The separator disappears with an empty fraction, so 3 in "0.##" is just 3.
            if (!fraction.isEmpty())
                out += fs.DecimalSeparator;
            break;
        case TPictureToken::FracDigit: {
            const int j = fracIndex++;
            if (j < fraction.size())
                out += fraction[j];
            break;
        }
        case TPictureToken::Exponent:
            if (p.IntPlaceholders == 0 && !p.HasPoint)
                emitAllWhole();
            out += ExponentText(t.Text[0], exponent, p.ExponentDigits, p.ExponentPlus);
            break;
        }
    }
    // The minus precedes leading literals too: -5 in "$0.00" gives -$5.00.
    return minus ? u'-' + out : out;
}

// Picks the section for positive, negative or zero values and falls back to the general layout for
// an empty picture, NaN, infinity and numbers too long for a fixed picture.
QString FormatPicture(const QString& fmt, const TDecimal& value, int generalPrecision, const TFormatSettings& fs)
{
    if (fmt.isEmpty() || value.NaN || value.Infinite)
        return FloatText(value, TFloatFormat::ffGeneral, generalPrecision, 0, fs);
    const QStringList sections = SplitSections(fmt);
    const bool negative = value.Negative && !value.IsZero();
    TDecimal magnitude = value;
    magnitude.Negative = false;

    bool minus = false;
    TPicture picture;
    // A negative section supplies its own sign, so "0.00;(0.00)" shows -5 as (5.00). When it is
    // missing or empty, the first section is used with a minus in front.
    if (negative && sections.size() > 1 && !sections[1].isEmpty())
        picture = ParsePicture(sections[1]);
    else {
        picture = ParsePicture(sections[0]);
        minus = negative;
    }
    if (!picture.Scientific && magnitude.Exponent > MaxFixedIntegerDigits)
        return FloatText(value, TFloatFormat::ffGeneral, generalPrecision, 0, fs);

    int exponent = 0;
    RoundForPicture(picture, magnitude, exponent);
    // Decided after rounding: -0.001 in "0.00" counts as zero and loses its minus.
    if (magnitude.IsZero()) {
        // A value that shows as zero takes the zero section, else the positive one without sign.
        if (sections.size() > 2 && !sections[2].isEmpty())
            picture = ParsePicture(sections[2]);
        else if (negative)
            picture = ParsePicture(sections[0]);
        minus = false;
        magnitude = TDecimal();
        exponent = 0;
    }
    return ApplyPicture(picture, magnitude, exponent, minus, fs);
}

// ---- integer texts ----

bool ParseInteger(const QString& text, bool wide, std::int64_t& value, bool allowHex)
{
    // Skips blanks in front but not behind, so "12 " is refused unless the caller trims. value is
    // written only on success.
    const int n = int(text.size());
    int i = 0;
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    // The sign stands before a hexadecimal prefix: "-$10" is -16.
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    bool hex = false;
    if (allowHex && i < n && text[i] == u'$') {
        hex = true;
        ++i;
    } else if (allowHex && i + 1 < n && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        hex = true;
        i += 2;
    }
    // Refuses a text with no digits, such as an empty one, a lone sign or a bare prefix.
    if (i >= n)
        return false;
    const std::uint64_t base = hex ? 16 : 10;
    // The largest magnitude allowed. A negative decimal may go one further, so 2147483648 fits an
    // int only with a minus. Hexadecimal may fill all 32 or 64 bits, which makes "$FFFFFFFF" the
    // int -1.
    std::uint64_t limit;
    if (hex)
        limit = wide ? std::numeric_limits<std::uint64_t>::max() : 0xFFFFFFFFull;
    else if (wide)
        limit = negative ? (std::uint64_t(1) << 63) : (std::uint64_t(1) << 63) - 1;
    else
        limit = negative ? (std::uint64_t(1) << 31) : (std::uint64_t(1) << 31) - 1;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        std::uint64_t digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (hex && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return false;
        // Tests magnitude * base + digit against the limit without computing it, as that could
        // overflow. For an int, 214748364 followed by 8 is refused because (2147483647 - 8) / 10
        // is 214748363.
        if (magnitude > (limit - digit) / base)
            return false;
        magnitude = magnitude * base + digit;
    }
    // A hexadecimal text is a bit pattern; a sign in front negates the value it stands for.
    if (wide) {
        const std::uint64_t bits = negative ? 0 - magnitude : magnitude;
        value = std::int64_t(bits);
    } else {
        const std::uint32_t bits = negative ? 0u - std::uint32_t(magnitude) : std::uint32_t(magnitude);
        value = std::int32_t(bits);
    }
    return true;
}

[[noreturn]] void RaiseInvalidInteger(const QString& text)
{
    throw EConvertError(u'\'' + text + QStringLiteral("' is not a valid integer value"));
}

} // namespace FormatDetail

TFormatSettings DefaultFormatSettings()
{
    return TFormatSettings();
}

// Returns the object itself and not a copy: a change made through the reference affects later
// calls of the overloads without settings. It is built on first use.
TFormatSettings& FormatSettings()
{
    static TFormatSettings settings = DefaultFormatSettings();
    return settings;
}

QString Format(const QString& fmt, std::initializer_list<TVarRec> args)
{
    // The formatter keeps a pointer to the argument list, so it is created and run within one
    // expression while the list is alive.
    return FormatDetail::TFormatter(fmt, args.begin(), args.size(), FormatSettings()).Run();
}

QString Format(const QString& fmt, std::initializer_list<TVarRec> args, const TFormatSettings& settings)
{
    return FormatDetail::TFormatter(fmt, args.begin(), args.size(), settings).Run();
}

QString Format(const QString& fmt, const std::vector<TVarRec>& args)
{
    return FormatDetail::TFormatter(fmt, args.data(), args.size(), FormatSettings()).Run();
}

QString Format(const QString& fmt, const std::vector<TVarRec>& args, const TFormatSettings& settings)
{
    return FormatDetail::TFormatter(fmt, args.data(), args.size(), settings).Run();
}

QString FormatFloat(const QString& fmt, double value)
{
    return FormatFloat(fmt, value, FormatSettings());
}

QString FormatFloat(const QString& fmt, double value, const TFormatSettings& settings)
{
    return FormatDetail::FormatPicture(fmt, FormatDetail::FromDouble(value), FormatDetail::DoubleDigits, settings);
}

QString FormatCurrUnits(const QString& fmt, std::int64_t tenThousandths, const TFormatSettings& settings)
{
    // Nineteen significant digits hold the longest int64, so the general layout shows an amount
    // exactly.
    return FormatDetail::FormatPicture(fmt, FormatDetail::FromUnits(tenThousandths), FormatDetail::MaxPrecision, settings);
}

QString FloatToStr(double value)
{
    return FloatToStr(value, FormatSettings());
}

QString FloatToStr(double value, const TFormatSettings& settings)
{
    return FormatDetail::FloatText(FormatDetail::FromDouble(value), TFloatFormat::ffGeneral,
                                   FormatDetail::DoubleDigits, 0, settings);
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits)
{
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& settings)
{
    return FormatDetail::FloatText(FormatDetail::FromDouble(value), format, precision, digits, settings);
}

QString IntToHex(std::int64_t value, int digits)
{
    // Negative values appear as their 64-bit pattern, so -1 gives sixteen F's whatever digits
    // says.
    return FormatDetail::PadDigits(QString::number(std::uint64_t(value), 16).toUpper(), digits);
}

bool TryStrToInt(const QString& text, int& value)
{
    std::int64_t v = 0;
    if (!FormatDetail::ParseInteger(text, false, v, true))
        return false;
    // ParseInteger was held to 32 bits, so the narrowing loses nothing.
    value = int(v);
    return true;
}

bool TryStrToInt64(const QString& text, std::int64_t& value)
{
    return FormatDetail::ParseInteger(text, true, value, true);
}

bool TryDecimalStrToInt(const QString& text, int& value)
{
    std::int64_t v = 0;
    // Unlike TryStrToInt, this trims both ends and refuses "$10" and "0x10".
    if (!FormatDetail::ParseInteger(text.trimmed(), false, v, false))
        return false;
    value = int(v);
    return true;
}

bool TryDecimalStrToInt64(const QString& text, std::int64_t& value)
{
    return FormatDetail::ParseInteger(text.trimmed(), true, value, false);
}

int DecimalStrToInt(const QString& text)
{
    int v = 0;
    if (!TryDecimalStrToInt(text, v))
        FormatDetail::RaiseInvalidInteger(text);
    return v;
}

int StrToInt(const QString& text)
{
    int v = 0;
    if (!TryStrToInt(text, v))
        FormatDetail::RaiseInvalidInteger(text);
    return v;
}

std::int64_t StrToInt64(const QString& text)
{
    std::int64_t v = 0;
    if (!TryStrToInt64(text, v))
        FormatDetail::RaiseInvalidInteger(text);
    return v;
}

int StrToIntDef(const QString& text, int defaultValue)
{
    int v = 0;
    // An invalid text and one that spells the default give the same result; callers who must tell
    // them apart need TryStrToInt.
    return TryStrToInt(text, v) ? v : defaultValue;
}

std::int64_t StrToInt64Def(const QString& text, std::int64_t defaultValue)
{
    std::int64_t v = 0;
    return TryStrToInt64(text, v) ? v : defaultValue;
}

// Checks the text by hand while rebuilding it in the C form with a plain point, then lets
// from_chars compute the value. Thousands separators are not skipped, so they make the text
// invalid.
bool TryStrToFloat(const QString& text, long double& value, const TFormatSettings& settings)
{
    const QString t = text.trimmed();
    std::string s;
    int i = 0;
    // A leading plus is dropped because from_chars refuses it there, although it accepts one in
    // the exponent.
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) { if (t[i] == u'-') s += '-'; ++i; }
    int digits = 0;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c.unicode() >= '0' && c.unicode() <= '9') { s += char(c.unicode()); ++digits; continue; }
        // A second separator ends the loop and is refused as leftover text further down.
        if (c == settings.DecimalSeparator && !point) { point = true; s += '.'; continue; }
        break;
    }
    // One digit on either side of the separator is enough: ".5" and "5." pass, a lone separator
    // does not.
    if (digits == 0) return false;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        s += 'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-')) { s += char(t[i].unicode()); ++i; }
        int expDigits = 0;
        for (; i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9'; ++i) { s += char(t[i].unicode()); ++expDigits; }
        if (expDigits == 0 || expDigits > 4) return false;
    }
    if (i != t.size()) return false;
    long double v = 0;
    // from_chars reads the C form whatever the process locale says.
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    // Overflow and underflow reported by from_chars count as failures, and value keeps its old
    // content.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

bool TryStrToFloat(const QString& text, long double& value)
{
    return TryStrToFloat(text, value, FormatSettings());
}

long double StrToFloat(const QString& text, const TFormatSettings& settings)
{
    long double v = 0;
    if (!TryStrToFloat(text, v, settings))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

long double StrToFloat(const QString& text)
{
    return StrToFloat(text, FormatSettings());
}
