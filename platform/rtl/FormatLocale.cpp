/*
 * Turns what Qt knows of a locale into the program's format settings, and reads numbers typed in
 * such settings back into plain number text. LocaleFormatSettings starts from the built-in
 * settings and fills in the locale's values, with the FormatLocaleDetail helpers finding
 * separators, rewriting patterns and working out currency layouts. LoadSystemFormatSettings puts
 * the result into the shared FormatSettings(), which the overloads without a settings argument
 * read, so they follow the system's form only after it has run. Number reading takes off
 * parentheses, then the sign, then splits at the decimal mark and checks the grouping.
 */
#include "FormatLocale.h"

#include <QtCore/QLocale>

namespace FormatLocaleDetail {

bool IsPatternLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// The first character of a pattern that is neither a letter nor a blank nor inside quotes:
// the separator of its parts; `fallback` when there is none.
QChar PatternSeparator(const QString& pattern, QChar fallback)
{
    bool quoted = false;
    for (QChar c : pattern) {
        if (c == u'\'') {
            // A doubled quote flips the flag twice and so leaves it as it was.
            quoted = !quoted;
            continue;
        }
        // A comma is passed over as well: "MMM d, yyyy" has no separator and gives the fallback,
        // while "dd.MM.yy" gives the point.
        if (!quoted && !IsPatternLetter(c) && !c.isSpace() && c != u',')
            return c;
    }
    return fallback;
}

// A date or time pattern of the locale in the program's picture letters: month "m", minutes
// "n", the year with four digits, "ampm" for the day half, the separator as "/" or ":" (the
// settings' separators), quoted text kept quoted.
QString ConvertPattern(const QString& pattern, bool time, QChar separator)
{
    // Traced for "dd.MM.yy" with the separator '.': "dd", "/", "mm", "/", "yyyy", together
    // "dd/mm/yyyy".
    QString out;
    int i = 0;
    const int n = int(pattern.size());
    while (i < n) {
        const QChar c = pattern.at(i);
        if (c == u'\'') {
            // Quoted text, '' inside it a quote.
            int j = i + 1;
            QString text;
            while (j < n) {
                if (pattern.at(j) == u'\'') {
                    if (j + 1 < n && pattern.at(j + 1) == u'\'') {
                        text += u'\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                text += pattern.at(j++);
            }
            // Two quotes outside quoted text stand for one quote character, which goes out in
            // double quotes; 'de' goes out as "de".
            if (i + 1 < n && pattern.at(i + 1) == u'\'' && text.isEmpty())
                out += QStringLiteral("\"'\"");
            else if (!text.isEmpty())
                out += u'"' + text + u'"';
            // Steps over the closing quote; when there is none, j is already n and the outer loop
            // ends.
            i = j + 1;
            continue;
        }
        // Equal letters are taken as one run because their count chooses the form: "MMMM" is one
        // month field, not four.
        int run = 1;
        while (i + run < n && pattern.at(i + run) == c)
            ++run;
        switch (c.unicode()) {
        case u'd':
            out += QString(std::min(run, 4), u'd');
            break;
        case u'M':
        case u'L':
            // Qt tells months from minutes by case (M, m), the pictures by letter (m, n), so both
            // have to be changed together or the two would be mixed up.
            out += QString(std::min(run, 4), u'm');
            break;
        case u'y':
            out += QStringLiteral("yyyy");
            break;
        case u'h':
        case u'H':
            out += QString(std::min(run, 2), u'h');
            break;
        case u'm':
            out += QString(std::min(run, 2), u'n');
            break;
        case u's':
            out += QString(std::min(run, 2), u's');
            break;
        case u'z':
            out += run >= 3 ? QStringLiteral("zzz") : QStringLiteral("z");
            break;
        case u'a':
        case u'A':
            out += QStringLiteral("ampm");
            break;
        // The blanks written before the zone go with it: "H:mm:ss t" ends as "h:nn:ss".
        case u't':
            // No time-zone names in the program's pictures.
            while (out.endsWith(u' '))
                out.chop(1);
            break;
        default:
            // A null separator, as passed for the long date, matches no character of the pattern,
            // so the punctuation there stays as it is.
            if (c == separator)
                out += QString(run, time ? u':' : u'/');
            else if (IsPatternLetter(c))
                out += u'"' + QString(run, c) + u'"';
            else
                out += QString(run, c);
            break;
        }
        i += run;
    }
    return out.trimmed();
}

// The currency layouts (positive, negative) of the locale's currency texts for 1 and -1.
void CurrencyLayouts(const QLocale& locale, const QString& symbol, int& positive, int& negative)
{
    // These two stay in force when there is no symbol or the locale's text does not contain it.
    positive = 0;
    negative = 1;
    if (symbol.isEmpty())
        return;
    // The layout is read off sample texts. For "1 €" the symbol is at 2 with a blank before it, so
    // positive is 3; "-1 €" starts with the sign, so negative is 8.
    const QString plus = locale.toCurrencyString(1.0, symbol, 0);
    const QString minus = locale.toCurrencyString(-1.0, symbol, 0);
    const qsizetype at = plus.indexOf(symbol);
    if (at < 0)
        return;
    const bool before = at == 0;
    // Looks at the one character between symbol and digits; trimmed() removes a non-breaking blank
    // too, so that also counts as a blank.
    const bool blank = before ? plus.mid(symbol.size(), 1).trimmed().isEmpty()
                              : plus.mid(at - 1, 1).trimmed().isEmpty();
    positive = before ? (blank ? 2 : 0) : (blank ? 3 : 1);
    const QString sign = locale.negativeSign();
    const bool paren = minus.startsWith(u'(');
    if (paren) {
        negative = before ? (blank ? 14 : 0) : (blank ? 15 : 4);
    } else if (minus.startsWith(sign)) {
        negative = before ? (blank ? 9 : 1) : (blank ? 8 : 5);
    } else if (before && minus.mid(symbol.size()).trimmed().startsWith(sign)) {
        // The sign stands between symbol and amount: "$-1" gives 2, "$ -1" gives 12.
        negative = blank ? 12 : 2;
    } else if (minus.endsWith(sign)) {
        negative = before ? (blank ? 11 : 3) : (blank ? 10 : 7);
    } else {
        // A sign found in none of these places is laid out like a leading one.
        negative = before ? (blank ? 9 : 1) : (blank ? 8 : 5);
    }
}

bool AllDigits(QStringView text)
{
    // Refusing empty text also refuses an empty group, such as the middle part of "1..000".
    if (text.isEmpty())
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Integer digits with the settings' grouping marks: groups of three after a first group of
// one to three; without marks any count of digits.
bool ReadGroupedDigits(QStringView text, QChar group, QString& digits)
{
    if (group.isNull() || !text.contains(group)) {
        if (!AllDigits(text))
            return false;
        digits = text.toString();
        return true;
    }
    const auto parts = text.split(group);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QStringView part = parts.at(i);
        if (!AllDigits(part))
            return false;
        // With '.' as the mark, "1.000.000" passes and gives "1000000"; "1000.000" fails on its
        // first part and "1.5" on its second.
        if (i == 0 ? part.size() > 3 : part.size() != 3)
            return false;
    }
    digits.clear();
    for (QStringView part : parts)
        digits += part;
    return true;
}

// With ',' and '.' as marks, "-1.000.000,50" splits into the sign "-", the whole part "1.000.000"
// and the fraction "50", and gives "-1000000.50". A leading plus is dropped. The result is set
// only on success, so after a failure the caller's text is unchanged and another reading can be
// tried.
bool ReadNumber(const QString& trimmed, QChar decimal, QChar group, QString& plain)
{
    QStringView t(trimmed);
    QString sign;
    if (!t.isEmpty() && (t.front() == u'-' || t.front() == u'+')) {
        if (t.front() == u'-')
            sign = QStringLiteral("-");
        t = t.mid(1);
    }
    const qsizetype point = t.indexOf(decimal);
    const QStringView whole = point < 0 ? t : t.left(point);
    const QStringView fraction = point < 0 ? QStringView() : t.mid(point + 1);
    // Only digits may follow the decimal mark, so a second decimal mark or a later grouping mark
    // makes the text no number. An empty fraction passes: "5," gives "5".
    if (point >= 0 && !fraction.isEmpty() && !AllDigits(fraction))
        return false;
    QString digits;
    if (whole.isEmpty()) {
        // A decimal mark alone is refused, but ",5" gets a zero in front and becomes "0.5".
        if (fraction.isEmpty())
            return false;
        digits = QStringLiteral("0");
    } else if (!ReadGroupedDigits(whole, group, digits)) {
        return false;
    }
    plain = sign + digits;
    if (!fraction.isEmpty())
        plain += u'.' + fraction.toString();
    return true;
}

} // namespace FormatLocaleDetail

TFormatSettings LocaleFormatSettings(const QLocale& locale)
{
    using namespace FormatLocaleDetail;
    // What the locale leaves empty below, such as the currency symbol or the AM and PM texts,
    // keeps its built-in value.
    TFormatSettings s = DefaultFormatSettings();
    s.DecimalSeparator = locale.decimalPoint().isEmpty() ? QChar(u'.') : locale.decimalPoint().at(0);
    const QString group = locale.groupSeparator();
    s.ThousandSeparator = group.isEmpty() ? QChar() : group.at(0);
    // A non-breaking blank is typed as a blank.
    if (s.ThousandSeparator == QChar(0x00A0) || s.ThousandSeparator == QChar(0x202F))
        s.ThousandSeparator = u' ';
    // The list separator has to differ from a decimal comma, or a list like "1,5,2" could not be
    // told apart from its numbers.
    s.ListSeparator = s.DecimalSeparator == u',' ? u';' : u',';
    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    if (!symbol.isEmpty())
        s.CurrencyString = symbol;
    // Must follow the choice of CurrencyString, because the sample texts are made with that symbol
    // and searched for it.
    CurrencyLayouts(locale, s.CurrencyString, s.CurrencyFormat, s.NegCurrFormat);
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    // Has to be found before the conversion, which replaces this very character by "/".
    s.DateSeparator = PatternSeparator(shortDate, u'/');
    s.ShortDateFormat = ConvertPattern(shortDate, false, s.DateSeparator);
    s.LongDateFormat = ConvertPattern(locale.dateFormat(QLocale::LongFormat), false, QChar());
    const QString shortTime = locale.timeFormat(QLocale::ShortFormat);
    s.TimeSeparator = PatternSeparator(shortTime, u':');
    s.ShortTimeFormat = ConvertPattern(shortTime, true, s.TimeSeparator);
    // The settings hold one time separator, so the long pattern is converted with the one found in
    // the short pattern.
    s.LongTimeFormat = ConvertPattern(locale.timeFormat(QLocale::LongFormat), true, s.TimeSeparator);
    if (!locale.amText().isEmpty())
        s.TimeAMString = locale.amText();
    if (!locale.pmText().isEmpty())
        s.TimePMString = locale.pmText();
    for (int m = 1; m <= 12; ++m) {
        s.ShortMonthNames[size_t(m - 1)] = locale.monthName(m, QLocale::ShortFormat);
        s.LongMonthNames[size_t(m - 1)] = locale.monthName(m, QLocale::LongFormat);
    }
    for (int d = 0; d < 7; ++d) {
        // Qt counts Monday as 1 and Sunday as 7; the settings begin with Sunday.
        const int qtDay = d == 0 ? 7 : d;
        s.ShortDayNames[size_t(d)] = locale.dayName(qtDay, QLocale::ShortFormat);
        s.LongDayNames[size_t(d)] = locale.dayName(qtDay, QLocale::LongFormat);
    }
    return s;
}

void LoadSystemFormatSettings()
{
    const QLocale system = QLocale::system();
    // A system without a locale of its own ("C", "POSIX") keeps the built-in settings.
    if (system.language() == QLocale::C)
        return;
    // The assignment below replaces the whole object, so this value is carried across by hand;
    // changes made earlier to other fields do not survive it.
    const int window = FormatSettings().TwoDigitYearCenturyWindow;
    FormatSettings() = LocaleFormatSettings(system);
    FormatSettings().TwoDigitYearCenturyWindow = window;
}

bool TryLocalNumberText(const QString& text, QString& plain, const TFormatSettings& settings)
{
    using namespace FormatLocaleDetail;
    QString t = text.trimmed();
    // A negative amount as the program shows it: in parentheses, without a sign of its own.
    const bool bracketed = t.size() > 2 && t.front() == u'(' && t.back() == u')';
    if (bracketed) {
        t = t.mid(1, t.size() - 2).trimmed();
        // Parentheses already mean negative, so "(-5)" is refused. "(1.500,25)" goes on as
        // "1.500,25" and gets its minus at the end, giving "-1500.25".
        if (t.isEmpty() || t.front() == u'-' || t.front() == u'+')
            return false;
    }
    if (t.isEmpty())
        return false;
    const QChar decimal = settings.DecimalSeparator.isNull() ? QChar(u'.') : settings.DecimalSeparator;
    // When both marks are the same character it counts as the decimal mark, and no grouping is
    // accepted.
    const QChar group = settings.ThousandSeparator == decimal ? QChar() : settings.ThousandSeparator;
    // With ',' as decimal mark and a blank for grouping, "1 000.5" fails here and is read again
    // below with the point, giving "1000.5".
    bool read = ReadNumber(t, decimal, group, plain);
    // A point where the settings give it no meaning is a decimal point.
    if (!read && decimal != u'.' && group != u'.' && !t.contains(decimal))
        read = ReadNumber(t, u'.', group, plain);
    if (read && bracketed)
        plain.prepend(u'-');
    return read;
}

bool TryLocalNumberText(const QString& text, QString& plain)
{
    return TryLocalNumberText(text, plain, FormatSettings());
}

// Walks the picture run by run as ConvertPattern does, in the other direction: "dd/mm/yyyy" with
// the date separator '.' gives "dd.MM.yyyy".
QString QtShortDateFormat(const TFormatSettings& settings)
{
    const QString& picture = settings.ShortDateFormat;
    QString out;
    int i = 0;
    const int n = int(picture.size());
    while (i < n) {
        const QChar c = picture.at(i);
        // Either kind of quote opens a text and the same kind closes it; an unclosed text runs to
        // the end of the picture. Qt quotes with single quotes only, so one inside the text is
        // doubled.
        if (c == u'"' || c == u'\'') {
            // Quoted text, shown as it stands.
            const qsizetype end = picture.indexOf(c, i + 1);
            const QString text = picture.mid(i + 1, (end < 0 ? n : end) - i - 1);
            if (!text.isEmpty())
                out += u'\'' + QString(text).replace(QStringLiteral("'"), QStringLiteral("''")) + u'\'';
            i = end < 0 ? n : int(end) + 1;
            continue;
        }
        // Case does not matter in a picture, so "dD" is one run of two.
        int run = 1;
        while (i + run < n && picture.at(i + run).toLower() == c.toLower())
            ++run;
        switch (c.toLower().unicode()) {
        case u'd':
            out += QString(std::min(run, 4), u'd');
            break;
        case u'm':
            out += QString(std::min(run, 4), u'M');
            break;
        case u'y':
            out += run <= 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        case u'/':
            out += QString(run, settings.DateSeparator.isNull() ? QChar(u'/') : settings.DateSeparator);
            break;
        default:
            // A letter with no meaning in these pictures is quoted, or Qt could take it for a
            // field of its own.
            if (FormatLocaleDetail::IsPatternLetter(c))
                out += u'\'' + QString(run, c) + u'\'';
            else
                out += QString(run, c);
            break;
        }
        i += run;
    }
    return out;
}

QString QtShortDateFormat()
{
    return QtShortDateFormat(FormatSettings());
}
