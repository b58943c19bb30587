// The depreciation engine: the months of the mid-month rule, the amount of each method for a
// span of months worked by hand, the vouchers a run writes (the months before the company's
// start date on opening balance equity, one pair per earlier year), the restart at a change with
// the net book value and the remaining life, and a run that posts nothing leaving no voucher.
#include "AssetFixture.h"

#include "core/ActivityNumber.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "posting/DeprFAUnit.h"
#include "support/QStringPrint.h"

#include <QtCore/QThread>
#include <gtest/gtest.h>
#include <thread>

using namespace assettest;
using ledgertest::C;

namespace {

// Compares dates as ISO text with no time of day, so a failed check prints a readable date instead
// of a raw day number.
QString Iso(TDateTime d)
{
    return d.ToQDate().toString(Qt::ISODate);
}

} // namespace

// With the second argument true, a start early in the month counts that month, and the life ends
// on the 16th of its last month: 12 months from 10 March 2020 are March to February, ending
// 2021-02-16. A start on the 20th skips March, so the end moves to 2021-03-16.
TEST(DepreciationMonths, AddLifeMonthsFollowsTheMidMonthRuleAndTheMonthLengths)
{
    struct Case {
        int Months;
        bool Mid;
        TDateTime From;
        const char* Expected;
    };
    // The rows with false keep the day of the month and cut it to the length of the target month:
    // 31 January plus 1 month is 29 February in the leap year 2020, while plus 13 months it is 28
    // February 2021.
    const Case cases[] = {
        {12, true, D(2020, 3, 10), "2021-02-16"}, {12, true, D(2020, 3, 20), "2021-03-16"},
        {1, false, D(2020, 1, 31), "2020-02-29"}, {13, false, D(2020, 1, 31), "2021-02-28"},
        {12, true, D(2020, 1, 10), "2020-12-16"}, {3, false, D(2020, 11, 30), "2021-02-28"},
        {2, false, D(2021, 7, 31), "2021-09-30"}, {48, false, D(2020, 4, 10), "2024-04-10"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(Iso(DeprFA::AddLifeMonths(c.Months, c.Mid, c.From)), QString::fromLatin1(c.Expected));
    }
    // A year outside the calendar names the fields that made it.
    try {
        // 9,000 years after 2020 is the year 11020, which has no valid date, so the call must
        // throw. The whole message is compared below, as it tells the user which fields to
        // correct.
        DeprFA::AddLifeMonths(12 * 9000, false, D(2020, 1, 1));
        ADD_FAILURE() << "no error";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Please check your 'Estimated Life/Purchase Date/Usage Date' value"));
    }
}

// A month counts at the start of a span if the span begins in its first half, and at the end if
// the span reaches its second half. From 10 March to 20 March is therefore one month, while 20
// March to 10 April is none, although it is longer in days.
TEST(DepreciationMonths, MonthsBetweenCountsAMonthUsedForItsFirstHalf)
{
    // Last holds the months that fall in the calendar year of To, and Prior those of the years
    // before it. From 10 March 2020 to 16 February 2021 gives 10 (March to December) and 2
    // (January and February).
    struct Case {
        TDateTime From, To;
        int Prior, Last;
    };
    // A span that runs backwards gives 0 and 0, not a negative count. In the last row December
    // 2019 starts too late and January 2022 ends too early, which leaves just the 24 months of
    // 2020 and 2021.
    const Case cases[] = {
        {D(2020, 3, 10), D(2020, 3, 12), 0, 0}, {D(2020, 3, 10), D(2020, 3, 20), 0, 1},
        {D(2020, 3, 20), D(2020, 4, 10), 0, 0}, {D(2020, 3, 10), D(2021, 2, 16), 10, 2},
        {D(2021, 2, 16), D(2020, 3, 10), 0, 0}, {D(2020, 7, 5), D(2021, 12, 31), 6, 12},
        {D(2020, 1, 5), D(2020, 12, 31), 0, 12}, {D(2019, 12, 20), D(2022, 1, 10), 24, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(Iso(c.From) + QLatin1Char(' ') + Iso(c.To)).toStdString());
        // Starting at -1, which no case expects, shows up an output that the call never writes; a
        // start of 0 would pass for a real result in several rows.
        int prior = -1, last = -1;
        DeprFA::SplitMonthsBetween(c.From, c.To, prior, last);
        EXPECT_EQ(prior, c.Prior);
        EXPECT_EQ(last, c.Last);
        // The total must agree with the split, otherwise the amounts per year would not add up to
        // the amount for the whole span.
        EXPECT_EQ(DeprFA::MonthsBetween(c.From, c.To), c.Prior + c.Last);
    }
}

// YearIndex counts from 1. With false it goes by months used since the usage date, 12 to a year;
// with true it goes by calendar year. NextBoundary gives the end of the year that a date stands
// in, cut off at the last argument.
TEST(DepreciationMonths, YearIndexAndBoundariesOfAnniversaryAndCalendarYears)
{
    // A usage date of 20 January skips January 2020, so February 2020 to January 2021 are just 12
    // months and the date is still in year one.
    EXPECT_EQ(DeprFA::YearIndex(false, D(2020, 1, 20), D(2021, 1, 16)), 1);
    EXPECT_EQ(DeprFA::YearIndex(false, D(2020, 1, 10), D(2020, 12, 16)), 1);
    EXPECT_EQ(DeprFA::YearIndex(false, D(2020, 3, 20), D(2021, 4, 10)), 1);
    // March 2020 to March 2021, both counted, are 13 months, and the 13th opens year two.
    EXPECT_EQ(DeprFA::YearIndex(false, D(2020, 3, 10), D(2021, 3, 20)), 2);
    // Calendar years count 2020, 2021 and 2022, hence 3, although only 23 months have been used,
    // which would be year two by anniversary.
    EXPECT_EQ(DeprFA::YearIndex(true, D(2020, 3, 10), D(2022, 1, 20)), 3);
    EXPECT_EQ(Iso(DeprFA::NextBoundary(false, D(2020, 3, 10), D(2020, 3, 10), D(2025, 1, 1))), QStringLiteral("2021-02-16"));
    // Starting on a boundary must give the next one, not the same date again; a walk from boundary
    // to boundary would otherwise stop moving. The calendar case from 2020-12-31 below keeps the
    // same rule.
    EXPECT_EQ(Iso(DeprFA::NextBoundary(false, D(2020, 3, 10), D(2021, 2, 16), D(2025, 1, 1))), QStringLiteral("2022-02-16"));
    // The end of the run comes before the anniversary end of 2021-02-16, so the run's end is
    // returned.
    EXPECT_EQ(Iso(DeprFA::NextBoundary(false, D(2020, 3, 10), D(2020, 3, 10), D(2020, 6, 30))), QStringLiteral("2020-06-30"));
    EXPECT_EQ(Iso(DeprFA::NextBoundary(true, D(2020, 3, 10), D(2020, 3, 10), D(2022, 6, 30))), QStringLiteral("2020-12-31"));
    EXPECT_EQ(Iso(DeprFA::NextBoundary(true, D(2020, 3, 10), D(2020, 12, 31), D(2022, 6, 30))), QStringLiteral("2021-12-31"));
    EXPECT_EQ(Iso(DeprFA::NextBoundary(true, D(2020, 3, 10), D(2021, 12, 31), D(2022, 6, 30))), QStringLiteral("2022-06-30"));
}

// Each figure worked by hand from the method's rule.
TEST(DepreciationAmounts, EachMethodGivesItsHandWorkedFigure)
{
    // Life is in months and Cost and Residue are amounts as text. Usage fixes where the asset's
    // years begin, while From and To bound the span being charged, so a span may start in a later
    // year of the life.
    struct Case {
        const char* Name;
        int Method;
        bool Calendar;
        const char* Cost;
        const char* Residue;
        int Life;
        TDateTime Usage, From, To;
        const char* Expected;
    };
    // Spans that follow each other share a date without charging a month twice: 16 December 2020
    // as To counts December, but as From it leaves December out. So the year-two rows that start
    // there begin with January 2021, and to 31 July that makes 7 months.
    const Case cases[] = {
        // 1,200 over 12 months: the whole year, and half of it.
        {"straight line, a year", 11, false, "1200", "0", 12, D(2020, 1, 5), D(2020, 1, 5), D(2020, 12, 31), "1200"},
        {"straight line, half a year", 11, false, "1200", "0", 12, D(2020, 1, 5), D(2020, 1, 5), D(2020, 6, 30), "600"},
        // (1,000 - 100) x 5 / 36.
        {"straight line with salvage", 11, false, "1000", "100", 36, D(2020, 1, 5), D(2020, 1, 5), D(2020, 5, 31), "125"},
        // 10,000 / 7 x 1 month: 1,428.571428... rounds to 1,428.5714.
        {"straight line, a seventh", 11, false, "10000", "0", 7, D(2020, 1, 5), D(2020, 1, 5), D(2020, 1, 31), "1428.5714"},
        // Digits 1..5 sum to 15: year one 1,500 x 5 / 15 = 500, half of it 250.
        {"sum of digits, year one", 12, false, "1500", "0", 60, D(2020, 1, 5), D(2020, 1, 5), D(2020, 12, 31), "500"},
        {"sum of digits, half year one", 12, false, "1500", "0", 60, D(2020, 1, 5), D(2020, 1, 5), D(2020, 6, 30), "250"},
        // Year two of three: 1,000 x 2 / 6 x 7 / 12 = 194.444...
        {"sum of digits, part of year two", 12, false, "1000", "0", 36, D(2020, 1, 5), D(2020, 12, 16), D(2021, 7, 31),
         "194.4444"},
        // Calendar years never apply to the sum of digits: year one is Mar 2020 to Feb 2021,
        // 1,200 x 2 / 3 = 800, then Mar and Apr 2021 1,200 x 1 / 3 x 2 / 12 = 66.666...: 866.6667.
        {"sum of digits, anniversary years", 12, true, "1200", "0", 24, D(2020, 3, 10), D(2020, 3, 10), D(2021, 4, 30),
         "866.6667"},
        // Declining at 2 / 4 years: 5,000, 2,500, 1,250 and the last year takes the rest.
        {"declining, year one", 13, false, "10000", "0", 48, D(2020, 1, 5), D(2020, 1, 5), D(2020, 12, 31), "5000"},
        {"declining, a quarter of year two", 13, false, "10000", "0", 48, D(2020, 1, 5), D(2020, 12, 16), D(2021, 3, 31), "625"},
        {"declining, the whole life", 13, false, "10000", "0", 48, D(2020, 1, 5), D(2020, 1, 5), D(2024, 1, 5), "10000"},
        // Calendar years from April: 9 months of 5,000 = 3,750; then 3,125; 1,562.5; 781.25;
        // the rest (781.25) in the three months of 2024.
        {"declining, calendar year one", 13, true, "10000", "0", 48, D(2020, 4, 10), D(2020, 4, 10), D(2020, 12, 31), "3750"},
        {"declining, calendar year two", 13, true, "10000", "0", 48, D(2020, 4, 10), D(2020, 12, 31), D(2021, 12, 31), "3125"},
        {"declining, the last calendar year", 13, true, "10000", "0", 48, D(2020, 4, 10), D(2023, 12, 31), D(2024, 4, 10),
         "781.25"},
        {"declining, the whole calendar life", 13, true, "10000", "0", 48, D(2020, 4, 10), D(2020, 4, 10), D(2024, 4, 10),
         "10000"},
        // Declining stops at the salvage value: 1,000 at 2 / 3 years leaves 333.33 after year
        // one, which is below 400: year one takes only the 600 above it, year two nothing.
        {"declining down to salvage", 13, false, "1000", "400", 36, D(2020, 1, 5), D(2020, 1, 5), D(2020, 12, 31), "600"},
        {"declining after salvage", 13, false, "1000", "400", 36, D(2020, 1, 5), D(2020, 12, 16), D(2021, 12, 31), "0"},
        {"not depreciable", 10, false, "1000", "0", 36, D(2020, 1, 5), D(2020, 1, 5), D(2021, 12, 31), "0"},
        {"an unknown method", 1, false, "1000", "0", 36, D(2020, 1, 5), D(2020, 1, 5), D(2021, 12, 31), "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The usage date is the last argument here, although it is the first of the three dates in
        // Case. Swapping the dates would still compile, since they share one type.
        const TDeprExact amount = DeprFA::PeriodDepreciation(c.Method, c.Calendar, TDeprExact::Of(C(c.Cost)),
                                                             TDeprExact::Of(C(c.Residue)), c.Life, c.From, c.To, c.Usage);
        // The exact amount becomes a four-decimal one only here, so 194.444... is compared as
        // 194.4444 and 866.666... as 866.6667.
        EXPECT_EQ(amount.ToCurrency(), C(c.Expected));
    }
}

// The last three arguments of MethodAmount are the life in months, the year of the life, counted
// from 1, and the months charged within that year.
TEST(DepreciationAmounts, AFigureIsRoundedOnceHalfToEven)
{
    // 1.0001 / 12 x 6 = 0.50005 and 1.0003 / 12 x 6 = 0.50015: ties go to the even digit.
    EXPECT_EQ(DeprFA::MethodAmount(11, 0, TDeprExact::Of(C("1.0001")), TDeprExact(), 12, 1, 6).ToCurrency(), C("0.5"));
    // The two ties need each other: rounding halves up would turn 0.50005 into 0.5001, and cutting
    // digits off would turn 0.50015 into 0.5001. Only rounding to even passes both.
    EXPECT_EQ(DeprFA::MethodAmount(11, 0, TDeprExact::Of(C("1.0003")), TDeprExact(), 12, 1, 6).ToCurrency(), C("0.5002"));
    // Thirds added up stay exact: three slices of 100 / 3 give 100, not 99.9999.
    TDeprExact sum;
    for (int i = 0; i < 3; ++i)
        sum += DeprFA::MethodAmount(11, 0, TDeprExact::Of(C("100")), TDeprExact(), 3, 1, 1);
    EXPECT_EQ(sum.ToCurrency(), C("100"));
    // Forty years of declining at 1 / 20 a year, the last year taking the rest, 1,000,000 x
    // (19 / 20)^39: the fractions grow past any fixed width.
    const TDeprExact late = DeprFA::MethodAmount(13, 0, TDeprExact::Of(C("1000000")), TDeprExact(), 480, 40, 12);
    // Year 40 is the last of 480 months, so it takes all that 39 years have left. At the ordinary
    // rate of 1 / 20 it would be only about 6,763.80, and the asset would never reach its salvage
    // value.
    EXPECT_EQ(late.ToCurrency(), C("135275.9543"));
    EXPECT_TRUE(DeprFA::IsLifeTooShort(11, 11));
    EXPECT_FALSE(DeprFA::IsLifeTooShort(12, 12));
    // The declining rate is 2 / years, so a life of 24 months gives 2 / 2 and the whole cost would
    // go in year one. 25 months is the first life that passes; straight line at 11 months is
    // refused as well.
    EXPECT_TRUE(DeprFA::IsLifeTooShort(13, 24));
    EXPECT_FALSE(DeprFA::IsLifeTooShort(13, 25));
    EXPECT_FALSE(DeprFA::IsLifeTooShort(10, 0));
}

// Run takes an asset's terms from its stored row, so a test must add the asset first and may
// change the row between runs. Lines then shows what the run left in the voucher.
class DepreciationVoucherTest : public AssetTest {
protected:
    // Returns the voucher's id, or -1 when nothing was posted. The default jvid of -1 asks for a
    // new voucher; passing the id of an existing one has its lines written anew.
    int Run(int assetID, TDateTime from, TDateTime to, int jvid = -1)
    {
        // The fields are read below by position, so the order of this column list and the Fields
        // numbers must change together.
        ExecSQLValues(Q(), QStringLiteral("select DEPREXPACC, DEPTID, DEPMETHOD, ESTIMATEDLIFE, RESIDU, ASSETCOST, ACMDEPRACC, "
                                          "USAGEDATE from FIXASSET where ASSETID = ?"),
                      {assetID});
        const QString exp = Q().Fields(0).AsString();
        // A missing department stays a null QVariant; AsInteger alone would turn it into
        // department 0.
        const QVariant dept = Q().Fields(1).IsNull() ? QVariant() : QVariant(Q().Fields(1).AsInteger());
        const int method = Q().Fields(2).AsInteger();
        const int life = Q().Fields(3).AsInteger();
        const Currency residue = Q().Fields(4).AsCurrency();
        const Currency cost = Q().Fields(5).AsCurrency();
        const QString acm = Q().Fields(6).AsString();
        const TDateTime usage = Q().Fields(7).AsDateTime();
        // The values are copied into locals first, because the same query object is handed to the
        // engine below and its fields can't be read once it is closed.
        Q().Close();
        DeprFA depr;
        // The engine takes the end date before the start date, the reverse of Run's own
        // parameters, and the usage date last.
        const int r = depr.CreateDepreciationVoucher(Q(), exp, {}, dept, jvid, 1, assetID, method, life, residue, cost, acm, to,
                                                     from, usage);
        // Reached only if the engine did not throw. It makes the voucher visible to other
        // connections and releases its locks, so a test that needs an open transaction has to call
        // the engine itself.
        Commit();
        return r;
    }
    // Gives one text per line in the form sequence:account:amount:date:description. Sorting by SEQ
    // makes the debit and credit of each pair stand together in a fixed order.
    QStringList Lines(int jvid)
    {
        return Rows(QStringLiteral("select d.SEQ, d.GLACCOUNT, d.GLAMOUNT, d.TXDATE, d.DESCRIPTION from JVDET d where d.JVID = %1 "
                                   "order by d.SEQ")
                        .arg(jvid));
    }
};

TEST_F(DepreciationVoucherTest, ARunIsOneVoucherWithAPairPerYear)
{
    AddAsset({1, "FA-1", 11, "2400", "0", 24, D(2020, 7, 5)});
    // 2,400 over 24 months is 100 a month. July to December 2020 gives 600 and the 12 months of
    // 2021 give 1,200, so the run crosses one year end and writes two pairs.
    const int jvid = Run(1, D(2020, 7, 5), D(2021, 12, 31));
    ASSERT_GT(jvid, 0);
    EXPECT_EQ(Lines(jvid), (QStringList{"0:6301:600:2020-12-31:Depreciation 050720 - 311220",
                                        "1:1802:-600:2020-12-31:Depreciation 050720 - 311220",
                                        "2:6301:1200:2021-12-31:Depreciation 010121 - 311221",
                                        "3:1802:-1200:2021-12-31:Depreciation 010121 - 311221"}));
    // JVAMOUNT is the total of one side, 600 + 1,200, and the voucher carries the end date of the
    // run though its first pair is dated 2020. The comparison "is not distinct from" also holds
    // when both sides are null, so it works without a template of type 14.
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, GLYEAR, GLPERIOD, JVAMOUNT, TRANSDESCRIPTION, "
                                  "POSTED, AUTOREVERSED, iif(TEMPLATEID is not distinct from (select min(TEMPLATEID) from TEMPLATE "
                                  "where TEMPLATETYPE = 14), 1, 0) from JV")),
              QStringList{QStringLiteral("1000:FA:DPR:2021-12-31:2021:12:1800:Fixed Asset Depreciation  ( FA-1 ):0:0:1")});
    // AssetBalance counts credits as positive: the ledger holds -1800 on accumulated depreciation
    // and 1800 on the expense account, and both come back with the sign turned.
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("1800"));
    EXPECT_EQ(AssetBalance(1, Accounts::DeprExpense), C("-1800"));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
    // The series moved past the number the voucher took.
    EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER n where MODULEID = %1")
                       .arg(TActivityNumber_JournalVoucher().GetModuleID())),
              QStringList{QStringLiteral("1001")});
    // Run again into the same voucher, its lines and ledger rows are replaced, not added to.
    ASSERT_EQ(Run(1, D(2020, 7, 5), D(2020, 12, 31), jvid), jvid);
    // The second run covers only 2020, so the pair for 2021 has to vanish as well: the balance
    // falls from 1,800 to 600 and two ledger rows are left of the four.
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("600"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST")), QStringList{QStringLiteral("2")});
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

TEST_F(DepreciationVoucherTest, TheMonthsBeforeTheCompanyStartAreOpeningBalanceEquity)
{
    Exec(QStringLiteral("update COMPANY set STARTDATE = '2021-01-01'"));
    AddAsset({1, "FA-1", 11, "2400", "0", 24, D(2020, 7, 5)});
    // The split falls on the company's start date. As an end, 1 January does not count January; as
    // a start it does. So 6 months go to account 3101 and 6 to the expense account, 600 each, with
    // no month lost or doubled.
    const int jvid = Run(1, D(2020, 7, 5), D(2021, 6, 30));
    EXPECT_EQ(Lines(jvid), (QStringList{"0:3101:600:2021-01-01:Depreciation 050720 - 010121",
                                        "1:1802:-600:2021-01-01:Depreciation 050720 - 010121",
                                        "2:6301:600:2021-06-30:Depreciation 010121 - 300621",
                                        "3:1802:-600:2021-06-30:Depreciation 010121 - 300621"}));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

TEST_F(DepreciationVoucherTest, ALifeRunOutIsNotDepreciatedPastItsEnd)
{
    AddAsset({1, "FA-1", 11, "1200", "0", 12, D(2020, 1, 5)});
    // The run asks for three years, but the 12 months that began on 5 January 2020 end on 5
    // January 2021.
    const int jvid = Run(1, D(2020, 1, 5), D(2022, 12, 31));
    EXPECT_EQ(Lines(jvid), (QStringList{"0:6301:1200:2020-12-31:Depreciation 050120 - 311220",
                                        "1:1802:-1200:2020-12-31:Depreciation 050120 - 311220"}));
    // The voucher is dated at the end of the life, not at the requested 2022-12-31. Its lines stop
    // at 2020-12-31, because 5 January is too early to count January 2021 and a pair for that year
    // would be zero.
    EXPECT_EQ(Rows(QStringLiteral("select TRANSDATE from JV")), QStringList{QStringLiteral("2021-01-05")});
    // After its end nothing more is owed.
    EXPECT_EQ(Run(1, D(2021, 1, 5), D(2022, 12, 31)), -1);
}

TEST_F(DepreciationVoucherTest, ARunThatPostsNothingLeavesNoVoucherAndTakesNoNumber)
{
    // Method 10 yields zero for any span, so this asset covers the case of a method that does not
    // depreciate.
    AddAsset({1, "FA-10", 10, "1200", "0", 12, D(2020, 1, 5)});
    // 0.0001 over 120 months is less than a millionth a month, which rounds to zero at four
    // decimals. The method does depreciate here, yet there is still no amount to post.
    AddAsset({2, "FA-TINY", 11, "0.0001", "0", 120, D(2020, 1, 5)});
    // Taken before the runs and compared at the end: a number drawn for a voucher that is then
    // dropped would leave a gap in the series.
    const QStringList numbering = Rows(QStringLiteral("select MODULEID, NEXTNUMBER from NEXTINVOICENUMBER order by 1"));
    EXPECT_EQ(Run(1, D(2020, 1, 5), D(2020, 12, 31)), -1);
    EXPECT_EQ(Run(2, D(2020, 1, 5), D(2020, 1, 31)), -1);
    // Before the usage date, or no whole month: nothing.
    EXPECT_EQ(Run(2, D(2019, 1, 5), D(2020, 12, 31)), -1);
    EXPECT_EQ(Run(2, D(2020, 1, 20), D(2020, 2, 10)), -1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select MODULEID, NEXTNUMBER from NEXTINVOICENUMBER order by 1")), numbering);
}

TEST_F(DepreciationVoucherTest, AChangeRestartsWithTheNetBookValueAndTheRemainingLife)
{
    AddAsset({1, "FA-1", 11, "1200", "0", 24, D(2020, 1, 5)});
    // The 12 months posted here, 1,200 x 12 / 24 = 600, are the ground for the figures below, so
    // the test stops if they are missing.
    ASSERT_GT(Run(1, D(2020, 1, 5), D(2020, 12, 31)), 0);
    ASSERT_EQ(AssetBalance(1, Accounts::AccumDepr), C("600"));
    // On 31 December the life became 36 months: 24 are left for the 600 not yet depreciated.
    Exec(QStringLiteral("insert into FACHANGES (FACHANGEID, ASSETID, CHANGECODE, OLDVALUE, CHANGEDATE) values (1, 1, 1, 24, "
                        "'2020-12-31')"));
    // The FACHANGES row above keeps the old life of 24, while the asset itself now carries the new
    // one. Of the 36 months 12 are used up, which leaves 24.
    Exec(QStringLiteral("update FIXASSET set ESTIMATEDLIFE = 36, LASTJOURNALDATE = '2020-12-31' where ASSETID = 1"));
    Commit();
    DeprFA depr;
    // The first flag, true here, makes the engine take the change history into account: 1,200 -
    // 600 = 600 over the 24 months left, times 12, is 300.
    const TDeprExact year = depr.DepreciationAmount(Q(), 36, D(2020, 12, 31), D(2021, 12, 31), D(2020, 1, 5),
                                                    TDeprExact::Of(C("1200")), TDeprExact(), 1, 11, QStringLiteral("1802"),
                                                    true, false, {});
    EXPECT_EQ(year.ToCurrency(), C("300"));
    // Without the history the full cost and life count: 1,200 x 12 / 36.
    EXPECT_EQ(depr.DepreciationAmount(Q(), 36, D(2020, 12, 31), D(2021, 12, 31), D(2020, 1, 5), TDeprExact::Of(C("1200")),
                                      TDeprExact(), 1, 11, QStringLiteral("1802"), false, false, {})
                  .ToCurrency(),
              C("400"));
    // A method change alone does not restart the computation.
    Exec(QStringLiteral("update FACHANGES set CHANGECODE = 2, OLDVALUE = 12 where FACHANGEID = 1"));
    Commit();
    // Same call as the first one with the history on; only the kind of change differs. With code 2
    // the full cost and life count again, 1,200 x 12 / 36 = 400.
    EXPECT_EQ(depr.DepreciationAmount(Q(), 36, D(2020, 12, 31), D(2021, 12, 31), D(2020, 1, 5), TDeprExact::Of(C("1200")),
                                      TDeprExact(), 1, 11, QStringLiteral("1802"), true, false, {})
                  .ToCurrency(),
              C("400"));
}

TEST_F(DepreciationVoucherTest, TheAssetBalanceLeavesOutTheExcludedVouchersHoweverMany)
{
    AddAsset({1, "FA-1", 11, "1200", "0", 24, D(2020, 1, 5)});
    const int jvid = Run(1, D(2020, 1, 5), D(2020, 12, 31));
    EXPECT_EQ(DeprFA::GetAssetAccountBalance(Q(), 1, QStringLiteral("1802"), D(2020, 1, 1), D(2020, 12, 31), true, {}), C("600"));
    // A list far longer than any short text would hold, with the voucher last.
    QList<int> excluded;
    // None of these 60 ids is the voucher's, so they exclude nothing; they only make the list
    // long.
    for (int i = 100000; i < 100060; ++i)
        excluded << i;
    // Being last, the voucher's id is the first to be lost if the list were cut short, and the
    // balance would then stay at 600 instead of falling to zero.
    excluded << jvid;
    EXPECT_EQ(DeprFA::GetAssetAccountBalance(Q(), 1, QStringLiteral("1802"), D(2020, 1, 1), D(2020, 12, 31), true, excluded),
              Currency());
    // Without the voucher's id the 600 comes back, which proves that this one id, and not the long
    // list as such, removed it.
    excluded.removeLast();
    EXPECT_EQ(DeprFA::GetAssetAccountBalance(Q(), 1, QStringLiteral("1802"), D(2020, 1, 1), D(2020, 12, 31), true, excluded),
              C("600"));
    Q().Close();
}

// An asset's balance on an account counts the asset's own rows on that account within the dates,
// from the journal vouchers and, when asked, its disposals: not another asset's rows on the same
// account, nor its rows on another account, nor rows of other sources.
TEST_F(DepreciationVoucherTest, TheAssetBalanceCountsOnlyTheAssetsOwnRowsOnTheAccountWithinTheDates)
{
    AddAsset({1, "FA-1", 11, "1200", "0", 24, D(2020, 1, 5)});
    AddAsset({2, "FA-2", 11, "1200", "0", 24, D(2020, 1, 5)});
    struct Ledger {
        int Asset;
        const char* Account;
        const char* Date;
        const char* Source;
        const char* Type;
        const char* Amount;
    };
    // Each row after the first differs from it in the asset, account, year or source, and the
    // amounts differ enough that a wrongly counted row shows in the sum.
    const Ledger rows[] = {{1, Accounts::AccumDepr, "2020-03-31", "GL", "JV", "-100"},
                           {1, Accounts::DeprExpense, "2020-03-31", "GL", "JV", "100"},
                           {2, Accounts::AccumDepr, "2020-03-31", "GL", "JV", "-70"},
                           {1, Accounts::AccumDepr, "2021-02-28", "GL", "JV", "-40"},
                           {1, Accounts::AccumDepr, "2020-06-30", "FA", "DIS", "25"},
                           {1, Accounts::AccumDepr, "2020-07-31", "AR", "INV", "-9"},
                           {1, Accounts::AccumDepr, "2019-12-31", "GL", "JV", "-5"}};
    int id = 900000;
    for (const Ledger& r : rows) {
        const QString date = QString::fromLatin1(r.Date);
        // QString::arg fills the lowest marker left, so the arg calls must follow the order of the
        // numbers. %8 stands twice and is filled by one value, giving the base and prime amounts
        // the same figure. toInt turns the month "03" into period 3.
        Exec(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                            "BASEAMOUNT, PRIMEAMOUNT, FASSETID, INVOICEID) values (%1, 0, '%2', %3, %4, '%5', '%6', '%7', %8, "
                            "%8, %9, -1)")
                 .arg(++id)
                 .arg(QLatin1String(r.Account))
                 .arg(date.left(4).toInt())
                 .arg(date.mid(5, 2).toInt())
                 .arg(QLatin1String(r.Source), QLatin1String(r.Type), date, QLatin1String(r.Amount))
                 .arg(r.Asset));
    }
    Commit();
    struct Case {
        int Asset;
        const char* Account;
        TDateTime From, To;
        bool Disposals;
        const char* Balance;
    };
    // The ledger sum is returned with its sign turned. For asset 1 in 2020 it is -100 + 25 = -75,
    // hence 75, or 100 without the disposal; over all three years it is -100 - 40 + 25 - 5 = -120,
    // hence 120. Both end dates count, as the single day 31 March shows, and no matching row gives
    // 0.
    const Case cases[] = {{1, Accounts::AccumDepr, D(2020, 1, 1), D(2020, 12, 31), true, "75"},
                          {1, Accounts::AccumDepr, D(2020, 1, 1), D(2020, 12, 31), false, "100"},
                          {1, Accounts::DeprExpense, D(2020, 1, 1), D(2020, 12, 31), true, "-100"},
                          {2, Accounts::AccumDepr, D(2020, 1, 1), D(2020, 12, 31), true, "70"},
                          {1, Accounts::AccumDepr, D(2019, 1, 1), D(2021, 12, 31), true, "120"},
                          {1, Accounts::AccumDepr, D(2020, 3, 31), D(2020, 3, 31), true, "100"},
                          {2, Accounts::DeprExpense, D(2019, 1, 1), D(2021, 12, 31), true, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(DeprFA::GetAssetAccountBalance(Q(), c.Asset, QLatin1String(c.Account), c.From, c.To, c.Disposals, {}),
                  C(c.Balance))
            << c.Asset << " " << c.Account << " " << c.Balance;
    Q().Close();
}

TEST_F(DepreciationVoucherTest, ADifferenceIsPostedAsOneBalancedVoucherAndPostedAgainInPlace)
{
    AddAsset({1, "FA-1", 11, "1200", "0", 24, D(2020, 1, 5)});
    DeprFA depr;
    // 250 posted where 100 was due: the accumulated depreciation is debited with 150.
    const int jvid = depr.PostDepreciationDifference(Q(), QStringLiteral("1802"), QVariant(), 1, 1, D(2021, 3, 31), D(2020, 1, 5),
                                                     QStringLiteral("3201"), QString(), C("100"), C("250"));
    // The last two amounts of the call are what was due and what was posted. More posted than due
    // debits the account passed first, 1802, and credits 3201 with the surplus, 250 - 100.
    Commit();
    ASSERT_GT(jvid, 0);
    // This description writes its dates as day/month/year without leading zeros, unlike the
    // six-digit dates of a depreciation run, and begins at the usage date.
    EXPECT_EQ(Lines(jvid), (QStringList{"0:1802:150:2021-03-31:Depreciation 5/1/20 - 31/3/21",
                                        "1:3201:-150:2021-03-31:Depreciation 5/1/20 - 31/3/21"}));
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, SOURCE, TRANSTYPE, JVAMOUNT from JV")), QStringList{QStringLiteral("1000:FA:DPR:150")});
    // The other way round credits it; equal amounts post nothing.
    EXPECT_EQ(depr.PostDepreciationDifference(Q(), QString(), QVariant(), 1, 1, D(2021, 3, 31), D(2020, 1, 5), QStringLiteral("3201"),
                                              QStringLiteral("1802"), C("70.5"), C("70.5")),
              -1);
    // Here 70.5 was due and 20 posted, so the missing 50.5 is debited to 3201 and credited to
    // 1802. For this direction 1802 is passed as the last account and the first is left empty.
    const int second = depr.PostDepreciationDifference(Q(), QString(), QVariant(), 1, 1, D(2021, 3, 31), D(2020, 1, 5),
                                                       QStringLiteral("3201"), QStringLiteral("1802"), C("70.5"), C("20"));
    Commit();
    EXPECT_EQ(Lines(second), (QStringList{"0:3201:50.5:2021-03-31:Depreciation 5/1/20 - 31/3/21",
                                          "1:1802:-50.5:2021-03-31:Depreciation 5/1/20 - 31/3/21"}));
    // The number follows straight on 1000, so the call with equal amounts in between took none.
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER from JV where JVID = %1").arg(second)), QStringList{QStringLiteral("1001")});
    // A voucher posted again with another amount replaces its lines and ledger rows.
    EXPECT_EQ(depr.SaveDepreciation(Q(), QStringLiteral("6301"), QStringLiteral("1802"), C("12.3456"), D(2021, 4, 30), 1, 1,
                                    QStringLiteral("FA"), QStringLiteral("DPR"), QStringLiteral("Fixed Asset Depreciation "),
                                    QStringLiteral("again"), QVariant(), jvid),
              jvid);
    Commit();
    EXPECT_EQ(Lines(jvid), (QStringList{"0:6301:12.3456:2021-04-30:again", "1:1802:-12.3456:2021-04-30:again"}));
    // Joining through JV.GLHISTID checks that the voucher points to its new ledger rows; rows left
    // from the first posting under that id would appear here too.
    EXPECT_EQ(Rows(QStringLiteral("select g.GLACCOUNT, g.BASEAMOUNT from GLHIST g inner join JV j on j.GLHISTID = g.GLHISTID where "
                                  "j.JVID = %1 order by g.SEQ")
                       .arg(jvid)),
              (QStringList{"6301:12.3456", "1802:-12.3456"}));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

// Two users finishing depreciation vouchers at the same moment: the second waits for the
// first's commit and takes the next number; nothing shares one.
TEST_F(DepreciationVoucherTest, TwoUsersAtOnceNeverShareAVoucherNumber)
{
    AddAsset({1, "FA-1", 11, "1200", "0", 12, D(2020, 1, 5)});
    AddAsset({2, "FA-2", 11, "2400", "0", 12, D(2020, 1, 5)});
    // A second connection with its own transaction is needed: within one transaction the two
    // vouchers would see each other's changes and nothing would have to wait.
    auto otherDb = testsupport::OpenCompany(Company.Path());
    testsupport::CompanySession other(*otherDb);
    DeprFA first;
    // Called directly rather than through Run, because Run commits, and this transaction must stay
    // open while the second voucher is being made.
    const int firstJV = first.CreateDepreciationVoucher(other.Q, QStringLiteral("6301"), {}, QVariant(), -1, 2, 1, 11, 12, Currency(),
                                                        C("1200"), QStringLiteral("1802"), D(2020, 12, 31), D(2020, 1, 5),
                                                        D(2020, 1, 5));
    // This check stands before the thread is started on purpose. An ASSERT that leaves the test
    // while a std::thread is still joinable would end the whole program.
    ASSERT_GT(firstJV, 0);
    // The commit must come from another thread, since the main one is held inside Run until the
    // first transaction ends. The pause of 300 ms gives Run time to reach that wait.
    std::thread commit([&other] {
        QThread::msleep(300);
        other.T.Commit();
    });
    int secondJV = 0;
    // MessageOf turns an exception into text, so a lock conflict becomes a failed comparison and
    // the join below is still reached.
    const QString error = MessageOf([&] { secondJV = Run(2, D(2020, 1, 5), D(2020, 12, 31)); });
    // Joined before any further ASSERT and before the second session is destroyed, as the thread
    // uses that session by reference.
    commit.join();
    EXPECT_EQ(error, QStringLiteral("<no error>"));
    ASSERT_GT(secondJV, 0);
    // Both transactions are committed by now, so the query can see both vouchers; a shared number
    // would show as 1000 twice.
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER from JV order by JVNUMBER")), (QStringList{"1000", "1001"}));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}
