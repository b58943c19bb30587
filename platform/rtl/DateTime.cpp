#include "DateTime.h"
#include "SysUtils.h"
#include <cmath>

namespace {
constexpr qint64 MSecsPerDay = 86400000;
}

int TDateTime::Days() const noexcept
{
    return int(std::trunc(FValue));
}

int TDateTime::MSecsOfDay() const noexcept
{
    // Negative date-times keep the time of day as a positive fraction (Delphi's rule).
    const double frac = std::fabs(FValue - std::trunc(FValue));
    qint64 ms = qint64(std::llround(frac * double(MSecsPerDay)));
    if (ms >= MSecsPerDay) ms = MSecsPerDay - 1;
    return int(ms);
}

QDate TDateTime::ToQDate() const
{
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
    return FromDayAndMSecs(int(dt.date().toJulianDay() - DateTimeDayZeroJulian), dt.time().msecsSinceStartOfDay());
}

TDateTime EncodeDate(int year, int month, int day)
{
    const QDate d(year, month, day);
    if (!d.isValid() || year < 1 || year > 9999)
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return TDateTime::FromQDate(d);
}

TDateTime EncodeTime(int hour, int min, int sec, int msec)
{
    if (hour < 0 || hour > 23 || min < 0 || min > 59 || sec < 0 || sec > 59 || msec < 0 || msec > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return TDateTime(double(((hour * 60 + min) * 60 + sec) * 1000 + msec) / double(MSecsPerDay));
}

void DecodeDate(TDateTime dt, int& year, int& month, int& day)
{
    dt.ToQDate().getDate(&year, &month, &day);
}

void DecodeTime(TDateTime dt, int& hour, int& min, int& sec, int& msec)
{
    int ms = dt.MSecsOfDay();
    hour = ms / 3600000; ms %= 3600000;
    min = ms / 60000; ms %= 60000;
    sec = ms / 1000;
    msec = ms % 1000;
}

TDateTime Date()
{
    return TDateTime::FromQDate(QDate::currentDate());
}

TDateTime Now()
{
    return TDateTime::FromQDateTime(QDateTime::currentDateTime());
}

TDateTime DateOf(TDateTime dt)
{
    return TDateTime(double(dt.Days()));
}
