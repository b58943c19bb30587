#pragma once
// Date-time as the original held it: days since 1899-12-30 in the whole part, the time of
// day as the fraction. A distinct type, so that a variant knows a date from a number.

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QMetaType>
#include <QtCore/QTime>
#include <compare>

class TDateTime {
public:
    constexpr TDateTime() noexcept = default;
    constexpr explicit TDateTime(double days) noexcept : FValue(days) {}

    constexpr double Value() const noexcept { return FValue; }
    // The day number alone (time of day dropped).
    int Days() const noexcept;
    // Milliseconds since midnight, rounded to the millisecond.
    int MSecsOfDay() const noexcept;

    QDate ToQDate() const;
    QTime ToQTime() const;
    QDateTime ToQDateTime() const;
    static TDateTime FromQDate(const QDate& d);
    static TDateTime FromQDateTime(const QDateTime& dt);
    static TDateTime FromDayAndMSecs(int days, int msecsOfDay);

    constexpr auto operator<=>(const TDateTime&) const noexcept = default;
    constexpr bool operator==(const TDateTime&) const noexcept = default;

private:
    double FValue = 0;
};

Q_DECLARE_METATYPE(TDateTime)

// The calendar date 1899-12-30 as a Julian day: day zero of TDateTime.
constexpr qint64 DateTimeDayZeroJulian = 2415019;

// Builds a date; raises EConvertError for an impossible date.
TDateTime EncodeDate(int year, int month, int day);
// Builds a time of day; raises EConvertError for an impossible time.
TDateTime EncodeTime(int hour, int min, int sec, int msec);
void DecodeDate(TDateTime dt, int& year, int& month, int& day);
void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec);
// Today at midnight, now, and the date part of a date-time.
TDateTime Date();
TDateTime Now();
TDateTime DateOf(TDateTime dt);

struct TFormatSettings;

bool IsLeapYear(int year);
// Days of the month (February by leap year); 0 for a month outside 1-12.
int DaysInAMonth(int year, int month);
// 1 for Sunday ... 7 for Saturday.
int DayOfWeek(TDateTime dt);
TDateTime IncDay(TDateTime dt, int days);
// The month moved by a count of months, the day clamped to the length of the target month.
TDateTime IncMonth(TDateTime dt, int months);

// A year typed with one or two digits, placed in the hundred years that begin `window`
// years before the current year (window 0 means the current century).
int ExpandTwoDigitYear(int year, int window, int currentYear);

// Date-time pictures: d dd ddd dddd ddddd (short date) dddddd (long date), m mm mmm mmmm
// (minutes after h or hh), yy yyyy, h hh, n nn, s ss, z zzz, t tt (short and long time),
// c (short date and long time), am/pm a/p ampm, / and : (the settings' separators), and
// text in single or double quotes. Letters are read without regard to case.
QString FormatDateTime(const QString& fmt, TDateTime dt, const TFormatSettings& settings);
QString FormatDateTime(const QString& fmt, TDateTime dt);
QString DateToStr(TDateTime dt, const TFormatSettings& settings);
QString DateToStr(TDateTime dt);

// Reads a date typed in the order of the settings' short date format (day, month, year in
// the order their letters first appear), parts divided by the date separator. Two numbers
// give a date of the current year; a year of one or two digits is expanded with the
// settings' two-digit-year window.
bool TryStrToDate(const QString& text, TDateTime& out, const TFormatSettings& settings);
// Raises EConvertError "'<text>' is not a valid date".
TDateTime StrToDate(const QString& text, const TFormatSettings& settings);
TDateTime StrToDate(const QString& text);
