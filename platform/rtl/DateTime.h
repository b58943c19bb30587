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
