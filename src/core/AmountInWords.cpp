#include "AmountInWords.h"

#include "UtilitySettings.h"

#include <QtCore/QStringList>

namespace AmountInWordsDetail {

const char* const EnUnits[10] = {"", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
const char* const EnTeens[10] = {"ten", "eleven", "twelve", "thirteen", "fourteen",
                                 "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
const char* const EnTens[10] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
const char* const EnScale[5] = {"", "thousand", "million", "billion", "trillion"};
const char* const IdDigits[10] = {"nol", "satu", "dua", "tiga", "empat", "lima", "enam", "tujuh", "delapan", "sembilan"};
const char* const IdScale[5] = {"", "ribu", "juta", "milyar", "trilyun"};
const char* const EnMonths[12] = {"January", "February", "March", "April", "May", "June",
                                  "July", "August", "September", "October", "November", "December"};
const char* const IdMonths[12] = {"Januari", "Februari", "Maret", "April", "Mei", "Juni",
                                  "Juli", "Agustus", "September", "Oktober", "November", "Desember"};

int Digit(const QString& s, int i) { return s[i].unicode() - '0'; }

// The amount as 15 integer digits, '.', 2 decimals (rounded half away from zero to cents),
// and whether it is negative.
QString PaddedCents(Currency amount, bool& negative)
{
    const std::int64_t raw = amount.Raw();
    negative = raw < 0;
    const unsigned __int128 a = negative ? (unsigned __int128)(-(__int128)raw) : (unsigned __int128)raw;
    unsigned __int128 cents = a / 100;
    if (a % 100 >= 50) ++cents;
    const std::uint64_t whole = std::uint64_t(cents / 100);
    const int frac = int(cents % 100);
    negative = negative && cents != 0;
    return QStringLiteral("%1.%2").arg(whole, 15, 10, QLatin1Char('0')).arg(frac, 2, 10, QLatin1Char('0'));
}

void Append(QStringList& words, const QString& w)
{
    if (!w.isEmpty()) words << w;
}

QString Capitalize(QString s)
{
    if (!s.isEmpty()) s[0] = s[0].toUpper();
    return s;
}

} // namespace AmountInWordsDetail

QString TwoDigitsToWordsEn(const QString& digits)
{
    const int a = AmountInWordsDetail::Digit(digits, 0), b = AmountInWordsDetail::Digit(digits, 1);
    if (a == 0) return QLatin1String(AmountInWordsDetail::EnUnits[b]);
    if (a == 1) return QLatin1String(AmountInWordsDetail::EnTeens[b]);
    QString r = QLatin1String(AmountInWordsDetail::EnTens[a]);
    if (b != 0) r += u'-' + QLatin1String(AmountInWordsDetail::EnUnits[b]);
    return r;
}

QString ThreeDigitsToWordsEn(const QString& digits)
{
    QStringList w;
    const int h = AmountInWordsDetail::Digit(digits, 0);
    if (h != 0) w << QLatin1String(AmountInWordsDetail::EnUnits[h]) << QStringLiteral("hundred");
    AmountInWordsDetail::Append(w, TwoDigitsToWordsEn(digits.mid(1, 2)));
    return w.join(u' ');
}

QString TwoDigitsToWordsId(const QString& digits)
{
    const int a = AmountInWordsDetail::Digit(digits, 0), b = AmountInWordsDetail::Digit(digits, 1);
    if (a == 0) return b == 0 ? QString() : QLatin1String(AmountInWordsDetail::IdDigits[b]);
    if (a == 1) {
        if (b == 0) return QStringLiteral("sepuluh");
        if (b == 1) return QStringLiteral("sebelas");
        return QLatin1String(AmountInWordsDetail::IdDigits[b]) + QStringLiteral(" belas");
    }
    QString r = QLatin1String(AmountInWordsDetail::IdDigits[a]) + QStringLiteral(" puluh");
    if (b != 0) r += u' ' + QLatin1String(AmountInWordsDetail::IdDigits[b]);
    return r;
}

QString ThreeDigitsToWordsId(const QString& digits, bool inThousands)
{
    if (inThousands && digits == QLatin1String("001"))
        return QStringLiteral("se");
    QStringList w;
    const int h = AmountInWordsDetail::Digit(digits, 0);
    if (h == 1) w << QStringLiteral("seratus");
    else if (h > 1) w << QLatin1String(AmountInWordsDetail::IdDigits[h]) + QStringLiteral(" ratus");
    AmountInWordsDetail::Append(w, TwoDigitsToWordsId(digits.mid(1, 2)));
    return w.join(u' ');
}

QString AmountToWordsEn(Currency amount)
{
    bool negative = false;
    const QString text = AmountInWordsDetail::PaddedCents(amount, negative);
    QStringList w;
    if (negative) w << QStringLiteral("minus");
    for (int g = 0; g < 5; ++g) {
        const QString words = ThreeDigitsToWordsEn(text.mid(g * 3, 3));
        if (words.isEmpty()) continue;
        w << words;
        AmountInWordsDetail::Append(w, QLatin1String(AmountInWordsDetail::EnScale[4 - g]));
    }
    const QString decimals = text.mid(16, 2);
    if (decimals != QLatin1String("00")) {
        w << QStringLiteral("and");
        w << (decimals.startsWith(u'0') ? decimals.mid(1) : decimals) + QStringLiteral("/100");
    }
    return AmountInWordsDetail::Capitalize(w.join(u' '));
}

QString AmountToWordsId(Currency amount)
{
    bool negative = false;
    const QString text = AmountInWordsDetail::PaddedCents(amount, negative);
    QStringList w;
    if (negative) w << QStringLiteral("minus");
    bool any = false;
    for (int g = 0; g < 5; ++g) {
        const int scale = 4 - g;
        const QString words = ThreeDigitsToWordsId(text.mid(g * 3, 3), scale == 1);
        if (words.isEmpty()) continue;
        any = true;
        if (words == QLatin1String("se")) {
            w << words + QLatin1String(AmountInWordsDetail::IdScale[scale]);
            continue;
        }
        w << words;
        AmountInWordsDetail::Append(w, QLatin1String(AmountInWordsDetail::IdScale[scale]));
    }
    if (!any) w << QStringLiteral("Nol");
    const QString decimals = text.mid(16, 2);
    if (decimals != QLatin1String("00")) {
        w << QStringLiteral("koma");
        if (decimals.startsWith(u'0')) w << QStringLiteral("nol");
        AmountInWordsDetail::Append(w, TwoDigitsToWordsId(decimals));
    }
    return AmountInWordsDetail::Capitalize(w.join(u' '));
}

QString AmountToWords(bool indonesian, Currency amount)
{
    return indonesian ? AmountToWordsId(amount) : AmountToWordsEn(amount);
}

int TNvFuncLib::ResolveReportLanguage(int code) const
{
    return (code == 0 || code == 1) ? code : ReadLanguageSetting();
}

QString TNvFuncLib::AmountToWordsByLanguage(int code, Currency amount) const
{
    switch (ResolveReportLanguage(code)) {
    case 0: return AmountToWordsEn(amount);
    case 1: return AmountToWordsId(amount);
    default: return QString();
    }
}

QString TNvFuncLib::GetMonthPattern(const QString& format) const
{
    const int n = int(format.count(u'm', Qt::CaseInsensitive));
    if (n == 0) return QString();
    return QString(std::min(n, 4), u'm');
}

QString TNvFuncLib::FormatMonthByPattern(int month, const QString& format, int code) const
{
    if (month < 1 || month > 12) return QString();
    const QString pattern = GetMonthPattern(format);
    if (pattern == QLatin1String("m")) return QString::number(month);
    if (pattern == QLatin1String("mm")) return GetTwoDigitMonth(month);
    if (pattern.isEmpty()) return QString();
    const QString name = GetMonthNameByLanguage(month, ResolveReportLanguage(code));
    return pattern == QLatin1String("mmm") ? name.left(3) : name;
}

int ResolveReportLanguage(const TNvFuncLib& helper, int code) { return helper.ResolveReportLanguage(code); }
QString AmountToWordsByLanguage(const TNvFuncLib& helper, int code, Currency amount)
{
    return helper.AmountToWordsByLanguage(code, amount);
}
QString GetMonthPattern(const TNvFuncLib& helper, const QString& format) { return helper.GetMonthPattern(format); }
QString FormatMonthByPattern(const TNvFuncLib& helper, int month, const QString& format, int code)
{
    return helper.FormatMonthByPattern(month, format, code);
}

QString GetMonthNameByLanguage(int month, int code)
{
    if (month < 1 || month > 12) return QString();
    if (code == 0) return QLatin1String(AmountInWordsDetail::EnMonths[month - 1]);
    if (code == 1) return QLatin1String(AmountInWordsDetail::IdMonths[month - 1]);
    return QString();
}

QString GetTwoDigitMonth(int month)
{
    return QString(QStringLiteral("0") + QString::number(month)).right(2);
}
