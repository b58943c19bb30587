// Date-times counted from day zero 1899-12-30: encoding, decoding, formatting and reading.
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QThread>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// Dates before day zero count downwards. Whole days are exact in a double, so the values can be
// compared with EXPECT_EQ.
TEST(DateTime, DayNumbersCountFromDayZero)
{
    struct Case { int y, m, d; double days; };
    const Case cases[] = {
        {1899, 12, 30, 0}, {1899, 12, 31, 1}, {1900, 1, 1, 2}, {1899, 12, 29, -1}, {1800, 1, 1, -36522},
        {2000, 2, 29, 36585}, {2024, 3, 5, 45356},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        const TDateTime dt = EncodeDate(c.y, c.m, c.d);
        EXPECT_EQ(dt.Value(), c.days);
        int y, m, d;
        DecodeDate(dt, y, m, d);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(m, c.m);
        EXPECT_EQ(d, c.d);
    }
}

// The whole part and the fraction are read separately, and the fraction always runs forward from
// midnight: day -1 plus a quarter of a day. Rounding down to -2 and adding 0.75 would give 18:00
// on the 28th instead.
TEST(DateTime, NegativeDateTimesKeepThePositiveTimeOfDay)
{
    // -1.25 is 1899-12-29 06:00.
    const TDateTime dt(-1.25);
    int y, m, d, h, n, s, ms;
    DecodeDate(dt, y, m, d);
    DecodeTime(dt, h, n, s, ms);
    EXPECT_EQ(QDate(y, m, d), QDate(1899, 12, 29));
    EXPECT_EQ(h, 6);
    // Six hours are 21600000 ms, a quarter of a day, so the value is -1 - 0.25 and not -1 + 0.25.
    EXPECT_EQ(TDateTime::FromDayAndMSecs(-1, 6 * 3600000).Value(), -1.25);
}

TEST(DateTime, EncodeRejectsImpossibleDatesAndTimes)
{
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_NO_THROW(EncodeDate(2024, 2, 29));
    int h, n, s, ms;
    // The time is stored as a fraction of a day, so this round trip also checks that the
    // milliseconds survive the conversion.
    DecodeTime(EncodeTime(13, 45, 30, 250), h, n, s, ms);
    EXPECT_EQ(QTime(h, n, s, ms), QTime(13, 45, 30, 250));
}

// Keeps the process's zone for the test and gives it back.
struct TZoneKept {
    // The zone is read when the object is created, so it must be declared before the first qputenv
    // of a test.
    QByteArray zone = qgetenv("TZ");
    // Tells an unset variable from an empty one, which qgetenv alone cannot do.
    bool had = qEnvironmentVariableIsSet("TZ");
    ~TZoneKept()
    {
        if (had)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        // Changing the environment is not enough: tzset makes the C library take up the restored
        // zone for the tests that follow.
        tzset();
    }
};

TEST(DateTime, TodayIsTheLocalDateOfTheZoneInForce)
{
    // Zones fourteen hours either side of Greenwich are on different dates for twenty hours of
    // every day.
    TZoneKept kept;
    // In TZ strings the sign counts westwards, so XMT-14 is fourteen hours ahead of UTC and YMT12
    // twelve hours behind.
    for (const char* zone : {"UTC0", "XMT-14", "YMT12", "WIB-7"}) {
        SCOPED_TRACE(zone);
        qputenv("TZ", zone);
        tzset();
        for (int attempt = 0; attempt < 3; ++attempt) {
            const QDate before = QDate::currentDate();
            const TDateTime today = Date();
            // If the date changed between the reads, the two values may rightly differ, so the
            // attempt is repeated instead of compared.
            if (QDate::currentDate() != before)
                continue;   // midnight passed between the two reads
            EXPECT_EQ(today.ToQDate(), before);
            break;
        }
    }
    // A zone changed without anyone asking the C library to read it again (as the system's
    // zone changes under a running program) is followed within a second. The two zones are
    // twenty-six hours apart: always on different dates.
    qputenv("TZ", "YMT12");
    tzset();
    const QDate west = Date().ToQDate();
    // There is deliberately no tzset after this change: Date() has to notice the new zone by
    // itself.
    qputenv("TZ", "XMT-14");
    // A little more than the one second allowed for following the change.
    QThread::msleep(1100);
    const QDate east = Date().ToQDate();
    EXPECT_EQ(east, QDate::currentDate());
    EXPECT_NE(east, west);
}

TEST(DateTime, TodayTurnsAtMidnightWithTheClock)
{
    // A zone whose midnight comes about half a second from now: every read of today between
    // two reads of the clock lies between their dates, through midnight.
    TZoneKept kept;
    const qint64 ms = QDateTime::currentMSecsSinceEpoch();
    // Takes the next full second, or the one after it if less than about half a second remains, so
    // the loop always gets some reads in before midnight.
    const qint64 midnight = ms / 1000 + (ms % 1000 < 500 ? 1 : 2);
    // Picks the offset that makes this second a local midnight. If it is 23:00:00 UTC, 82800
    // seconds into the day, the offset is 3600 and the zone MMT-01:00:00. The outer remainder
    // turns a full day into 0.
    const qint64 east = (86400 - midnight % 86400) % 86400;
    const QByteArray zone = QStringLiteral("MMT-%1:%2:%3")
                                .arg(east / 3600, 2, 10, QLatin1Char('0'))
                                .arg(east / 60 % 60, 2, 10, QLatin1Char('0'))
                                .arg(east % 60, 2, 10, QLatin1Char('0'))
                                .toLatin1();
    qputenv("TZ", zone);
    tzset();
    int reads = 0, turned = 0;
    const QDate first = QDate::currentDate();
    QDate last;
    // Goes on for 300 ms past midnight, so that reads after the turn are checked too.
    while (QDateTime::currentMSecsSinceEpoch() < midnight * 1000 + 300) {
        // The order of the three reads matters: today is bracketed by a date taken before it and
        // one taken after it.
        const QDate before = DateOf(Now()).ToQDate();
        const QDate today = Date().ToQDate();
        const QDate after = QDate::currentDate();
        last = after;
        ++reads;
        // Counts the reads where midnight fell between Now() and Date(). A stale value of today
        // would differ from the clock many times over.
        turned += today != before;
        ASSERT_TRUE(before <= today && today <= after) << zone.constData() << " read " << reads;
    }
    EXPECT_EQ(first.addDays(1), last) << "midnight passed";
    EXPECT_GT(reads, 1000);
    EXPECT_LE(turned, 2) << "today moved with the clock, once";
}

// Moving by months keeps the day where it can and otherwise takes the last day of the target
// month: 31 January 2024 plus one gives 29 February. A month out of range has 0 days and raises
// nothing.
TEST(DateTime, CalendarHelpers)
{
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_TRUE(IsLeapYear(2024));
    EXPECT_EQ(DaysInAMonth(2024, 2), 29);
    EXPECT_EQ(DaysInAMonth(2023, 2), 28);
    EXPECT_EQ(DaysInAMonth(2023, 13), 0);
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 30)), 7); // Saturday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 5)), 3);   // Tuesday
    EXPECT_EQ(DayOfWeek(EncodeDate(1899, 12, 24)), 1); // Sunday, before day zero
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31), 1), EncodeDate(2024, 2, 29));
    EXPECT_EQ(IncMonth(EncodeDate(2024, 3, 31), -13), EncodeDate(2023, 2, 28));
}

// The window opens 50 years before the current one: 2026 - 50 = 1976, so 76 is 1976 and 75 is
// 2075. With window 0 the year stays in the current century, and years that already have four
// digits are left alone.
TEST(DateTime, TwoDigitYearsFallInTheWindow)
{
    struct Case { int year, window, current, expected; };
    const Case cases[] = {
        {49, 50, 2026, 2049}, {76, 50, 2026, 1976}, {75, 50, 2026, 2075}, {77, 50, 2026, 1977}, {99, 50, 2026, 1999},
        {0, 50, 2026, 2000}, {5, 0, 2026, 2005}, {1999, 50, 2026, 1999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(ExpandTwoDigitYear(c.year, c.window, c.current), c.expected);
    }
}

TEST(DateTime, FormatsWithExplicitSettings)
{
    TFormatSettings fs = DefaultFormatSettings();
    fs.DateSeparator = u'-';
    // A date is a whole number of days and a time a fraction, so for days after day zero the two
    // can simply be added.
    const TDateTime dt(EncodeDate(2024, 3, 5).Value() + EncodeTime(14, 7, 9, 45).Value());
    struct Case { const char* fmt; const char* expected; };
    // The m codes depend on what precedes them: minutes after an hour, otherwise the month. A /
    // prints the separator from the settings, here a dash, an am/pm mark turns 14 into 02, and
    // quoted text is copied unchanged.
    const Case cases[] = {
        {"d/m/yy", "5-3-24"}, {"dd/mm/yyyy", "05-03-2024"}, {"ddd dddd", "Tue Tuesday"}, {"mmm mmmm", "Mar March"},
        {"hh:nn:ss.zzz", "14:07:09.045"}, {"h:mm", "14:07"}, {"hh:mm am/pm", "02:07 pm"}, {"ampm", "PM"},
        {"'day' d \"of\" m", "day 5 of 3"}, {"ddddd", "05-03-2024"}, {"DD/MM/YYYY", "05-03-2024"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fmt);
        EXPECT_EQ(FormatDateTime(QString::fromLatin1(c.fmt), dt, fs), QString::fromLatin1(c.expected));
    }
    EXPECT_EQ(DateToStr(EncodeDate(1899, 12, 30), fs), QStringLiteral("30-12-1899"));
}

// The order of day, month and year comes from ShortDateFormat, so 5/3/2024 is 5 March or 3 May. A
// missing year is taken from today, and a separator other than the one in the settings is refused.
TEST(DateTime, ReadsDatesInTheShortDateOrder)
{
    TFormatSettings dmy = DefaultFormatSettings(); // dd/MM/yyyy
    TFormatSettings mdy = DefaultFormatSettings();
    mdy.ShortDateFormat = QStringLiteral("M/d/yyyy");
    TFormatSettings ymd = DefaultFormatSettings();
    ymd.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    ymd.DateSeparator = u'-';
    const int thisYear = QDate::currentDate().year();
    // An invalid QDate in expected means that the text must be refused, as with 29/2/1800, since
    // 1800 was no leap year.
    struct Case { const char* text; const TFormatSettings* fs; QDate expected; };
    const Case cases[] = {
        {"5/3/2024", &dmy, QDate(2024, 3, 5)}, {"05/03/24", &dmy, QDate(2024, 3, 5)}, {"5/3/2024", &mdy, QDate(2024, 5, 3)},
        {"2024-03-05", &ymd, QDate(2024, 3, 5)}, {"  5/3  ", &dmy, QDate(thisYear, 3, 5)},
        {"29/2/1800", &dmy, QDate()}, {"32/1/2024", &dmy, QDate()}, {"5-3-2024", &dmy, QDate()}, {"5/3/", &dmy, QDate()},
        {"", &dmy, QDate()}, {"a/b/c", &dmy, QDate()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TDateTime out;
        const bool ok = TryStrToDate(QString::fromLatin1(c.text), out, *c.fs);
        EXPECT_EQ(ok, c.expected.isValid());
        if (ok) {
            EXPECT_EQ(out.ToQDate(), c.expected);
        }
    }
    EXPECT_THROW(StrToDate(QStringLiteral("31/4/2024"), dmy), EConvertError);
}

} // namespace
