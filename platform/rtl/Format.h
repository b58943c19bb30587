#pragma once
// Text formatting of numbers with explicit format settings: Format with %-specifiers,
// FormatFloat with picture sections, FloatToStr/FloatToStrF and the integer conversions.
// Nothing here reads or changes the process locale; the separators, currency texts and
// names come from a TFormatSettings value, by default the program-wide FormatSettings().

#include "ResString.h"

#include <QtCore/QChar>
#include <QtCore/QLatin1String>
#include <QtCore/QString>
#include <QtCore/QStringBuilder>
#include <QtCore/QStringView>
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

// Separators, currency layout and date/time texts used when numbers and dates become text.
struct TFormatSettings {
    QChar DecimalSeparator = u'.';
    // QChar() (null) means no grouping.
    QChar ThousandSeparator = u',';
    QString CurrencyString = QStringLiteral("$");
    // Positive amounts: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
    int CurrencyFormat = 0;
    // Negative amounts: 0 "($1)", 1 "-$1", 2 "$-1", 3 "$1-", 4 "(1$)", 5 "-1$", 6 "1-$", 7 "1$-",
    // 8 "-1 $", 9 "-$ 1", 10 "1 $-", 11 "$ 1-", 12 "$ -1", 13 "1- $", 14 "($ 1)", 15 "(1 $)".
    int NegCurrFormat = 0;
    int CurrencyDecimals = 2;
    QChar DateSeparator = u'/';
    QChar TimeSeparator = u':';
    QChar ListSeparator = u',';
    QString ShortDateFormat = QStringLiteral("dd/MM/yyyy");
    QString LongDateFormat = QStringLiteral("dddd, d MMMM yyyy");
    QString ShortTimeFormat = QStringLiteral("hh:nn");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QString TimeAMString = QStringLiteral("AM");
    QString TimePMString = QStringLiteral("PM");
    // Index 0 is January.
    std::array<QString, 12> ShortMonthNames{
        QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
        QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
        QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
    std::array<QString, 12> LongMonthNames{
        QStringLiteral("January"), QStringLiteral("February"), QStringLiteral("March"),
        QStringLiteral("April"), QStringLiteral("May"), QStringLiteral("June"),
        QStringLiteral("July"), QStringLiteral("August"), QStringLiteral("September"),
        QStringLiteral("October"), QStringLiteral("November"), QStringLiteral("December")};
    // Index 0 is Sunday.
    std::array<QString, 7> ShortDayNames{
        QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
        QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
    std::array<QString, 7> LongDayNames{
        QStringLiteral("Sunday"), QStringLiteral("Monday"), QStringLiteral("Tuesday"),
        QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
        QStringLiteral("Saturday")};
    // A two-digit year falls within the hundred years that begin this many years before the current year.
    int TwoDigitYearCenturyWindow = 50;
};

// The English defaults above.
TFormatSettings DefaultFormatSettings();
// The program-wide settings, used by the overloads without explicit settings. Changed only on
// the main thread (the language and preference loaders set names and separators).
TFormatSettings& FormatSettings();

// One argument of Format: an integer, a floating value, a fixed-point amount, a text, a
// character or a pointer.
class TVarRec {
public:
    enum class Kind { Integer, Int64, UInt64, Extended, Currency, String, Char, Pointer };

    TVarRec(int v) : FKind(Kind::Integer), FInt(v) {}
    TVarRec(long v) : FKind(Kind::Int64), FInt(v) {}
    TVarRec(long long v) : FKind(Kind::Int64), FInt(v) {}
    TVarRec(unsigned v) : FKind(Kind::Int64), FInt(v) {}
    TVarRec(unsigned long v) : FKind(Kind::UInt64), FUInt(v) {}
    TVarRec(unsigned long long v) : FKind(Kind::UInt64), FUInt(v) {}
    TVarRec(double v) : FKind(Kind::Extended), FFloat(v) {}
    TVarRec(const QString& v) : FKind(Kind::String), FString(v) {}
    TVarRec(QString&& v) : FKind(Kind::String), FString(std::move(v)) {}
    TVarRec(const char* v) : FKind(Kind::String), FString(QString::fromUtf8(v)) {}
    TVarRec(QLatin1String v) : FKind(Kind::String), FString(v) {}
    TVarRec(QStringView v) : FKind(Kind::String), FString(v.toString()) {}
    TVarRec(const TResString& v) : FKind(Kind::String), FString(v.Text()) {}
    template <typename A, typename B>
    TVarRec(const QStringBuilder<A, B>& v) : FKind(Kind::String), FString(QString(v)) {}
    TVarRec(QChar v) : FKind(Kind::Char), FChar(v) {}
    TVarRec(char v) : FKind(Kind::Char), FChar(QLatin1Char(v)) {}
    TVarRec(char16_t v) : FKind(Kind::Char), FChar(v) {}
    TVarRec(const void* v) : FKind(Kind::Pointer), FPointer(v) {}
    TVarRec(bool) = delete;
    TVarRec(std::nullptr_t) = delete;

    // A fixed-point amount given as its count of ten-thousandths (a Currency's raw value);
    // formatted exactly, never through double.
    static TVarRec FromCurrency(std::int64_t tenThousandths)
    {
        TVarRec r(0);
        r.FKind = Kind::Currency;
        r.FInt = tenThousandths;
        return r;
    }

    Kind VType() const noexcept { return FKind; }
    bool IsInteger() const noexcept { return FKind == Kind::Integer || FKind == Kind::Int64 || FKind == Kind::UInt64; }
    // Integer and Int64 values, and the raw value of a Currency.
    std::int64_t AsInt64() const noexcept { return FInt; }
    std::uint64_t AsUInt64() const noexcept { return FUInt; }
    double AsDouble() const noexcept { return FFloat; }
    const QString& AsString() const noexcept { return FString; }
    QChar AsChar() const noexcept { return FChar; }
    const void* AsPointer() const noexcept { return FPointer; }

private:
    Kind FKind;
    std::int64_t FInt = 0;
    std::uint64_t FUInt = 0;
    double FFloat = 0;
    QString FString;
    QChar FChar;
    const void* FPointer = nullptr;
};

// Delphi-style formatting: "%" [index ":"] ["-"] [width] ["." precision] type, with index,
// width and precision as digits or "*" (taken from the next argument), "%%" for a percent sign.
// Types: d u x (upper-case hex) e f g n m s p. A bad format, a missing argument or an argument
// of the wrong type raises EConvertError.
QString Format(const QString& fmt, std::initializer_list<TVarRec> args);
QString Format(const QString& fmt, std::initializer_list<TVarRec> args, const TFormatSettings& settings);
QString Format(const QString& fmt, const std::vector<TVarRec>& args);
QString Format(const QString& fmt, const std::vector<TVarRec>& args, const TFormatSettings& settings);

// Picture formatting of a number: up to three sections "positive;negative;zero" of '0' and '#'
// digit placeholders, '.', ',' (grouping wanted), "E+00"/"E-00", quoted literals; rounding half
// away from zero on the digits shown. An empty picture gives FloatToStr.
QString FormatFloat(const QString& fmt, double value);
QString FormatFloat(const QString& fmt, double value, const TFormatSettings& settings);
// The same pictures for an exact fixed-point amount given in ten-thousandths.
QString FormatCurrUnits(const QString& fmt, std::int64_t tenThousandths, const TFormatSettings& settings);

enum class TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber, ffCurrency };

// General format with 15 significant digits ("1.5", "1E20", "1E-5").
QString FloatToStr(double value);
QString FloatToStr(double value, const TFormatSettings& settings);
// precision: significant digits (general, exponent; the limit of integer digits for the others);
// digits: minimum exponent digits (general, exponent) or decimals (fixed, number, currency).
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& settings);

template <std::integral T>
    requires(!std::same_as<T, bool>)
QString IntToStr(T value)
{
    return QString::number(value);
}
// Upper-case hexadecimal with at least `digits` digits; negative values as two's complement.
QString IntToHex(std::int64_t value, int digits);

// Integer texts: leading blanks, an optional sign, decimal digits or "$"/"0x" with hexadecimal
// digits (a hexadecimal text may fill the whole bit pattern), nothing behind.
bool TryStrToInt(const QString& text, int& value);
bool TryStrToInt64(const QString& text, std::int64_t& value);
// Raise EConvertError "'<text>' is not a valid integer value".
int StrToInt(const QString& text);
std::int64_t StrToInt64(const QString& text);
int StrToIntDef(const QString& text, int defaultValue);
std::int64_t StrToInt64Def(const QString& text, std::int64_t defaultValue);
// The system's own integer texts (typed, stored, exchanged): blanks around, an optional sign
// and decimal digits only. No hexadecimal ("$10", "0x10"), fraction ("1.5") or exponent ("1e3").
bool TryDecimalStrToInt(const QString& text, int& value);
bool TryDecimalStrToInt64(const QString& text, std::int64_t& value);
// Raises EConvertError "'<text>' is not a valid integer value".
int DecimalStrToInt(const QString& text);

// Number texts: blanks around, an optional sign, digits with at most one decimal separator of
// the settings (no thousands marks), an optional exponent "E[+-]digits". Read as an 80-bit
// extended value.
bool TryStrToFloat(const QString& text, long double& value, const TFormatSettings& settings);
bool TryStrToFloat(const QString& text, long double& value);
// Raises EConvertError "'<text>' is not a valid floating point value".
long double StrToFloat(const QString& text, const TFormatSettings& settings);
long double StrToFloat(const QString& text);
