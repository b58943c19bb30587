/*
 * Converts between a double that counts days from 1899-12-30 and Qt dates, calendar fields and
 * text. Truncation splits the double: the whole part is the signed day number and the size of the
 * fraction is the time of day, so -1.25 is 1899-12-29 at 06:00. Calendar work goes through QDate,
 * whose Julian day differs from the day number by a constant. Formatting decodes the value and
 * walks a picture, recursing where the picture asks for one of the settings' own. Reading takes
 * its field order from the short date format; impossible input raises EConvertError, or returns
 * false in the Try form.
 */
#include "DateTime.h"
#include "SysUtils.h"
#include <cmath>
#include <atomic>
#include <cstdint>
#include <ctime>
#include <time.h>

namespace {
constexpr qint64 MSecsPerDay = 86400000;
}

// Truncates towards zero instead of down: -1.25 is day -1, because the fraction of a negative
// value is a time on that day and not part of the count.
int TDateTime::Days() const noexcept
{
    return int(std::trunc(FValue));
}

int TDateTime::MSecsOfDay() const noexcept
{
    // Negative date-times keep the time of day as a positive fraction (Delphi's rule).
    const double frac = std::fabs(FValue - std::trunc(FValue));
    // Rounding absorbs the binary error of the fraction: one hour is 1/24, which a double cannot
    // hold exactly, and plain truncation could lose a millisecond.
    qint64 ms = qint64(std::llround(frac * double(MSecsPerDay)));
    // A fraction within half a millisecond of midnight rounds to 86400000, which is no time of
    // day. It is held at 23:59:59.999 rather than carried, since Days() takes the day from the
    // same value on its own.
    if (ms >= MSecsPerDay) ms = MSecsPerDay - 1;
    return int(ms);
}

QDate TDateTime::ToQDate() const
{
    // Day 0 is Julian day 2415019, and value 2 gives 1900-01-01.
    return QDate::fromJulianDay(DateTimeDayZeroJulian + Days());
}

QTime TDateTime::ToQTime() const
{
    return QTime::fromMSecsSinceStartOfDay(MSecsOfDay());
}

QDateTime TDateTime::ToQDateTime() const
{
    return QDateTime(ToQDate(), ToQTime());
}

TDateTime TDateTime::FromDayAndMSecs(int days, int msecsOfDay)
{
    const double frac = double(msecsOfDay) / double(MSecsPerDay);
    // Before day zero the fraction points away from zero: day -1 at 06:00 is -1.25. Adding it
    // would give -0.75, which reads back as day 0 at 18:00.
    return TDateTime(days >= 0 ? days + frac : days - frac);
}

TDateTime TDateTime::FromQDate(const QDate& d)
{
    if (!d.isValid())
        throw EConvertError(QStringLiteral("Invalid date"));
    return TDateTime(double(d.toJulianDay() - DateTimeDayZeroJulian));
}

TDateTime TDateTime::FromQDateTime(const QDateTime& dt)
{
    if (!dt.isValid())
        throw EConvertError(QStringLiteral("Invalid date-time"));
    // Takes the date and clock time as dt holds them, with no conversion between time zones.
    return FromDayAndMSecs(int(dt.date().toJulianDay() - DateTimeDayZeroJulian), dt.time().msecsSinceStartOfDay());
}

TDateTime EncodeDate(int year, int month, int day)
{
    const QDate d(year, month, day);
    // QDate refuses 31 April by itself but accepts years before 1 and after 9999, so the year has
    // its own check.
    if (!d.isValid() || year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return TDateTime::FromQDate(d);
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    // The result lies on day zero, 06:00 being 0.25. It can be added to a date from day zero on;
    // before that the fraction must be subtracted, as FromDayAndMSecs does.
    return TDateTime(double(((hour * 60 + min) * 60 + sec) * 1000 + msec) / double(MSecsPerDay));
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day)
{
    dt.ToQDate().getDate(&year, &month, &day);
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec)
{
    // The value is rounded once to whole milliseconds and then split with integers, so the fields
    // agree with each other: 0.25 gives 21600000, then 6, 0, 0, 0.
    int ms = dt.MSecsOfDay();
    hour = ms / 3600000; ms %= 3600000;
    min = ms / 60000; ms %= 60000;
    sec = ms / 1000;
    msec = ms % 1000;
}

TDateTime Date()
{
    // The seconds of the fine clock, as Qt reads them: time() lags it by up to a tick after each
    // second, and would give yesterday for a moment after midnight.
    timespec clock{};
    if (clock_gettime(CLOCK_REALTIME, &clock) != 0)
        return TDateTime::FromQDate(QDate::currentDate());
    // The zone is looked at again once a second, not on every call as QDate::currentDate does
    // (a look at the zone's file, a system call, which waits behind the disk while a commit is
    // being flushed): every new document asks for today, and a change of the system's zone is
    // seen within a second.
    static std::atomic<std::int64_t> zoneSecond{-1};
    const std::int64_t second = std::int64_t(clock.tv_sec);
    // The exchange stores the new second and returns the old one in a single step, so callers
    // within the same second do not repeat the zone lookup. The initial -1 makes the first call do
    // it. POSIX does not oblige localtime_r to refresh the zone, hence the explicit tzset.
    if (zoneSecond.exchange(second, std::memory_order_relaxed) != second)
        tzset();
    const std::time_t now = clock.tv_sec;
    std::tm parts{};
    if (!localtime_r(&now, &parts))
        return TDateTime::FromQDate(QDate::currentDate());
    // tm_year counts from 1900 and tm_mon from 0.
    return TDateTime::FromQDate(QDate(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday));
}

TDateTime Now()
{
    // Date and time come from one reading of the clock; calling Date() and a time separately could
    // straddle midnight.
    return TDateTime::FromQDateTime(QDateTime::currentDateTime());
}

TDateTime DateOf(TDateTime dt)
{
    return TDateTime(double(dt.Days()));
}

// ---- calendar helpers, formatting and reading of dates ----

#include "Format.h"

bool IsLeapYear(int year)
{
    return (year % 4 == 0) && (year % 100 != 0 || year % 400 == 0);
}

int DaysInAMonth(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Also guards the table index below.
    if (month < 1 || month > 12) return 0;
    return days[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0);
}

int DayOfWeek(TDateTime dt)
{
    // Day zero (1899-12-30) was a Saturday.
    int r = (dt.Days() + 6) % 7;
    // The remainder takes the sign of the dividend: day -8 gives -2, then 5, and the result 6 is a
    // Friday.
    if (r < 0) r += 7;
    return r + 1;
}

TDateTime IncDay(TDateTime dt, int days)
{
    return TDateTime(dt.Value() + days);
}

TDateTime IncMonth(TDateTime dt, int months)
{
    int y, m, d;
    DecodeDate(dt, y, m, d);
    // Counts months from year 0 with January as 0, so that division splits year and month again.
    // 2024-01-31 plus one month is 24289, which gives 2024 and February, and the day is cut to 29.
    // EncodeDate refuses a target year outside 1 to 9999.
    int total = y * 12 + (m - 1) + months;
    y = total / 12;
    m = total % 12 + 1;
    d = std::min(d, DaysInAMonth(y, m));
    const double frac = dt.Value() - std::trunc(dt.Value());
    const TDateTime day = EncodeDate(y, m, d);
    // The sign of the fraction follows the new day, as the move may cross day zero: 11.25
    // (1900-01-10 06:00) less one month is -20.25, not -19.75.
    return TDateTime(day.Value() + (day.Value() >= 0 ? std::fabs(frac) : -std::fabs(frac)));
}

int ExpandTwoDigitYear(int year, int window, int currentYear)
{
    if (year < 0 || year > 99) return year;
    if (window <= 0) return currentYear / 100 * 100 + year;
    // With window 50 in 2024 the hundred years start at 1974: 74 stays 1974, while 73 gives 1973,
    // falls before the start and becomes 2073.
    const int centuryStart = currentYear - window;
    int y = centuryStart / 100 * 100 + year;
    if (y < centuryStart) y += 100;
    return y;
}

namespace DateTimeDetail {

// c must be in lower case already, since only the text is folded. FormatInto passes the folded
// character at i, so the run is at least 1 and its loop moves on.
int CountRun(const QString& f, int i, QChar c)
{
    int n = 0;
    while (i + n < f.size() && f[i + n].toLower() == c) ++n;
    return n;
}

QString Pad2(int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); }

// Appends to out. depth counts nested pictures: the settings' formats may themselves contain
// ddddd, t or c, and expansion stops at depth 2, so a format that names itself still ends.
void FormatInto(QString& out, const QString& f, TDateTime dt, const TFormatSettings& fs, int depth)
{
    int year, month, day, hour, minute, sec, msec;
    DecodeDate(dt, year, month, day);
    DecodeTime(dt, hour, minute, sec, msec);
    // Tells minutes from months: "hh:mm" shows minutes, "dd/mm" a month.
    bool lastWasHour = false;
    int i = 0;
    while (i < f.size()) {
        const QChar raw = f[i];
        const QChar c = raw.toLower();
        if (raw == u'\'' || raw == u'"') {
            const int end = f.indexOf(raw, i + 1);
            // An unclosed quote takes the rest of the picture as text.
            if (end < 0) { out += f.mid(i + 1); break; }
            out += f.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        if (raw == u'/') { out += fs.DateSeparator; ++i; continue; }
        if (raw == u':') { out += fs.TimeSeparator; ++i; continue; }
        if (c == u'a') {
            const QString rest = f.mid(i);
            if (rest.startsWith(QLatin1String("am/pm"), Qt::CaseInsensitive)) {
                // The marker is cut from the picture, so it keeps the picture's case: "AM/PM"
                // gives "PM" and "am/pm" gives "pm". Only ampm uses the settings' strings.
                const QString t = f.mid(i, 5);
                out += hour < 12 ? t.left(2) : t.right(2);
                i += 5; continue;
            }
            if (rest.startsWith(QLatin1String("a/p"), Qt::CaseInsensitive)) {
                const QString t = f.mid(i, 3);
                out += hour < 12 ? t.left(1) : t.right(1);
                i += 3; continue;
            }
            if (rest.startsWith(QLatin1String("ampm"), Qt::CaseInsensitive)) {
                out += hour < 12 ? fs.TimeAMString : fs.TimePMString;
                i += 4; continue;
            }
            out += raw; ++i; continue;
        }
        const int n = CountRun(f, i, c);
        switch (c.unicode()) {
        case 'y':
            out += n <= 2 ? Pad2(year % 100) : QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
            break;
        case 'm':
            // Three or more letters are a month name even after an hour.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(minute) : Pad2(minute);
            } else if (n == 1) out += QString::number(month);
            else if (n == 2) out += Pad2(month);
            else if (n == 3) out += fs.ShortMonthNames[size_t(month - 1)];
            else out += fs.LongMonthNames[size_t(month - 1)];
            break;
        case 'd':
            if (n == 1) out += QString::number(day);
            else if (n == 2) out += Pad2(day);
            else if (n == 3) out += fs.ShortDayNames[size_t(DayOfWeek(dt) - 1)];
            else if (n == 4) out += fs.LongDayNames[size_t(DayOfWeek(dt) - 1)];
            else if (depth < 2) FormatInto(out, n == 5 ? fs.ShortDateFormat : fs.LongDateFormat, dt, fs, depth + 1);
            break;
        case 'h': {
            bool twelve = false;
            // A 12-hour clock when an am/pm part follows anywhere later in the picture.
            const QString rest = f.mid(i + n).toLower();
            if (rest.contains(QLatin1String("am/pm")) || rest.contains(QLatin1String("a/p")) || rest.contains(QLatin1String("ampm")))
                twelve = true;
            int h = hour;
            // Hours 0 and 12 show as 12, and 13 as 1.
            if (twelve) { h = hour % 12; if (h == 0) h = 12; }
            out += n == 1 ? QString::number(h) : Pad2(h);
            break;
        }
        case 'n': out += n == 1 ? QString::number(minute) : Pad2(minute); break;
        case 's': out += n == 1 ? QString::number(sec) : Pad2(sec); break;
        case 'z': out += n < 3 ? QString::number(msec) : QStringLiteral("%1").arg(msec, 3, 10, QLatin1Char('0')); break;
        case 't':
            if (depth < 2) FormatInto(out, n == 1 ? fs.ShortTimeFormat : fs.LongTimeFormat, dt, fs, depth + 1);
            break;
        case 'c':
            if (depth < 2) {
                FormatInto(out, fs.ShortDateFormat, dt, fs, depth + 1);
                // Midnight shows the date alone.
                if (dt.MSecsOfDay() != 0) { out += u' '; FormatInto(out, fs.LongTimeFormat, dt, fs, depth + 1); }
            }
            break;
        default:
            out += f.mid(i, n);
            break;
        }
        // Other characters, such as a space or a dot, leave the flag as it is, and so do the
        // branches above that continue early. That is how "h.mm" still finds its minutes.
        if (c == u'h') lastWasHour = true;
        else if (QStringLiteral("dmynszct").contains(c)) lastWasHour = false;
        i += n;
    }
}

} // namespace DateTimeDetail

QString FormatDateTime(const QString& fmt, TDateTime dt, const TFormatSettings& settings)
{
    QString out;
    DateTimeDetail::FormatInto(out, fmt.isEmpty() ? QStringLiteral("c") : fmt, dt, settings, 0);
    return out;
}

QString FormatDateTime(const QString& fmt, TDateTime dt)
{
    return FormatDateTime(fmt, dt, FormatSettings());
}

QString DateToStr(TDateTime dt, const TFormatSettings& settings)
{
    return FormatDateTime(QStringLiteral("ddddd"), dt, settings);
}

QString DateToStr(TDateTime dt)
{
    return DateToStr(dt, FormatSettings());
}

bool TryStrToDate(const QString& text, TDateTime& out, const TFormatSettings& settings)
{
    // The order of day, month and year comes from the short date format.
    QString order;
    for (QChar ch : settings.ShortDateFormat) {
        const QChar c = ch.toLower();
        // Only the first appearance of a letter counts: "dd.mm.yyyy" gives dmy.
        if ((c == u'd' || c == u'm' || c == u'y') && !order.contains(c)) order += c;
    }
    if (order.size() != 3) order = QStringLiteral("mdy");
    const QString t = text.trimmed();
    if (t.isEmpty()) return false;
    QList<int> parts;
    QList<int> widths;
    int i = 0;
    while (i < t.size()) {
        int start = i;
        int v = 0;
        while (i < t.size() && t[i].unicode() >= '0' && t[i].unicode() <= '9') {
            v = v * 10 + (t[i].unicode() - '0');
            // Stops before the next multiplication by ten could overflow an int.
            if (v > 99999) return false;
            ++i;
        }
        // A number must stand at each position, so a leading or doubled separator is refused; the
        // check after the separator refuses a trailing one.
        if (i == start) return false;
        parts << v;
        widths << (i - start);
        if (i == t.size()) break;
        if (t[i] != settings.DateSeparator) return false;
        ++i;
        if (i == t.size()) return false;
    }
    const int currentYear = QDate::currentDate().year();
    int y = currentYear, m = 0, d = 0;
    if (parts.size() == 3) {
        for (int k = 0; k < 3; ++k) {
            const QChar c = order[k];
            if (c == u'd') d = parts[k];
            else if (c == u'm') m = parts[k];
            else {
                y = parts[k];
                // The count of typed digits decides, not the value: "24" is expanded, "0024" stays
                // year 24.
                if (widths[k] <= 2) y = ExpandTwoDigitYear(y, settings.TwoDigitYearCenturyWindow, currentYear);
            }
        }
    } else if (parts.size() == 2) {
        // Day and month in their order; the year left out.
        int k = 0;
        // With order mdy, "3/5" is 5 March.
        for (QChar c : order) {
            if (c == u'y') continue;
            if (c == u'd') d = parts[k]; else m = parts[k];
            ++k;
        }
    } else {
        return false;
    }
    const QDate date(y, m, d);
    // out is written only after this check, so a failed read leaves it untouched.
    if (!date.isValid() || y < 1 || y > 9999) return false;
    out = TDateTime::FromQDate(date);
    return true;
}

TDateTime StrToDate(const QString& text, const TFormatSettings& settings)
{
    TDateTime r;
    if (!TryStrToDate(text, r, settings))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return r;
}

TDateTime StrToDate(const QString& text)
{
    return StrToDate(text, FormatSettings());
}
