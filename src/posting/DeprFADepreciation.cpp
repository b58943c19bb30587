// The depreciation half of DeprFA: months, method amounts, the restart at a change and the
// depreciation vouchers.
#include "posting/DeprFAUnit.h"

#include "core/ActivityNumber.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "posting/DeprFAText.h"
#include "posting/GLAccntUpdateUnit.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QStringList>
#include <functional>

using namespace ProjectResourceString;

namespace {

struct TDeprYmd {
    int Y = 0, M = 0, D = 0;
};

TDeprYmd DeprSplit(TDateTime d)
{
    TDeprYmd r;
    DecodeDate(d, r.Y, r.M, r.D);
    return r;
}

QVariant DeprDateValue(TDateTime d)
{
    return QVariant::fromValue(d);
}

TDateTime DeprEarlier(TDateTime a, TDateTime b)
{
    return a < b ? a : b;
}

TDateTime DeprLater(TDateTime a, TDateTime b)
{
    return a > b ? a : b;
}

// "ddmmyy" of a line text.
QString DeprShortDate(TDateTime d)
{
    const TDeprYmd t = DeprSplit(d);
    return QStringLiteral("%1%2%3").arg(t.D, 2, 10, QLatin1Char('0')).arg(t.M, 2, 10, QLatin1Char('0')).arg(t.Y % 100, 2, 10,
                                                                                                        QLatin1Char('0'));
}

// "d/m/yy" of a difference voucher's line text.
QString DeprDayMonthYear(TDateTime d)
{
    const TDeprYmd t = DeprSplit(d);
    return QStringLiteral("%1/%2/%3").arg(t.D).arg(t.M).arg(t.Y % 100, 2, 10, QLatin1Char('0'));
}

// The condition that leaves the excluded vouchers' ledger rows out, with its values.
QString DeprExclusion(const QList<int>& vouchers, QVariantList& values)
{
    // The question marks are bound by position and the values are appended here, so the text has
    // to stand behind the other conditions of its statement. An empty list gives no text at all,
    // since "in ()" is not valid SQL.
    if (vouchers.isEmpty())
        return QString();
    QStringList places;
    for (int jvid : vouchers) {
        places << QStringLiteral("?");
        values << jvid;
    }
    return QStringLiteral(" and not exists (select 1 from JV x where x.GLHistID = g.GLHistID and x.JVID in (%1))")
        .arg(places.join(QLatin1Char(',')));
}

// The value of a change code in force before date: the old value of the earliest change of the
// code dated on or after it; none when there is none.
std::optional<TDeprExact> DeprValueBefore(TIBSQL& q, int assetID, int code, TDateTime date)
{
    // For example, life 60 is set to 48 in March and to 36 in June. Asked for April, the June row
    // answers 48; asked for July, there is no row and the caller falls back on the present value.
    ExecSQLValues(q, QStringLiteral("select OldValue from FAChanges where FAChangeID = (select min(FAChangeID) from "
                                    "FAChanges where AssetID = ? and ChangeCode = ? and ChangeDate >= ?)"),
                  {assetID, code, DeprDateValue(date)});
    std::optional<TDeprExact> r;
    if (!q.Eof() && !q.Fields(0).IsNull())
        r = TDeprExact::Of(q.Fields(0).AsCurrency());
    q.Close();
    return r;
}

int DeprWholeValueBefore(TIBSQL& q, int assetID, int code, TDateTime date, int fallback)
{
    const auto v = DeprValueBefore(q, assetID, code, date);
    return v ? int(v->RoundedInteger()) : fallback;
}

TDeprExact DeprAmountBefore(TIBSQL& q, int assetID, int code, TDateTime date, const TDeprExact& fallback)
{
    const auto v = DeprValueBefore(q, assetID, code, date);
    return v ? *v : fallback;
}

constexpr int DeprChangeLife = 1;
constexpr int DeprChangeMethod = 2;
constexpr int DeprChangeCost = 3;
constexpr int DeprChangeResidue = 4;
constexpr int DeprChangeAssetAcc = 5;
constexpr int DeprChangeDeprExpAcc = 6;
constexpr int DeprChangeAcmDeprAcc = 7;
// The OldValue of this code is an amount added to the depreciable cost after the change, not a
// value from before it.
constexpr int DeprChangeRevaluationAdjustment = 11;

const TDateTime DeprNoStartDate = EncodeDate(1899, 12, 31);

} // namespace

// The statements of the voucher lines, prepared once for a run.
struct DeprFA::TStatements {
    TIBSQL Line, Balance;
    TIBTransaction* Transaction = nullptr;
};

DeprFA::DeprFA() = default;
DeprFA::~DeprFA() = default;

DeprFA::TStatements& DeprFA::Statements(TIBSQL& q)
{
    if (!FStatements || FStatements->Transaction != q.Transaction()) {
        FStatements = std::make_unique<TStatements>();
        FStatements->Transaction = q.Transaction();
        for (TIBSQL* s : {&FStatements->Line, &FStatements->Balance}) {
            s->SetDatabase(q.Database());
            s->SetTransaction(q.Transaction());
        }
        // WriteLinePair fills both statements by position, so a column added or moved here needs
        // the same move in its lists. Base and prime amounts are equal, at rate 1.
        FStatements->Line.SetSQLText(
            QStringLiteral("insert into JVDet (JVID, Seq, GLAccount, GLAmount, Description, Rate, PrimeAmount, DeptID, "
                           "TxDate, FixAssetID) values (?, ?, ?, ?, ?, 1, ?, ?, ?, ?)"));
        FStatements->Balance.SetSQLText(
            QStringLiteral("insert into GLBalanceTemp (GLHistID, Seq, GLAccount, GLYear, GLPeriod, NewBaseAmount, "
                           "NewPrimeAmount, OldBaseAmount, OldPrimeAmount, Source, TransType, TransDescription, "
                           "TransDate, InvoiceID, FAssetID, PersonID, UserID, DeptID) values (?, ?, ?, ?, ?, ?, ?, 0, 0, "
                           "'GL', 'JV', ?, ?, ?, ?, null, ?, ?)"));
    }
    return *FStatements;
}

// ---- month arithmetic

TDateTime DeprFA::AddLifeMonths(int months, bool midMonth, TDateTime date)
{
    TDeprYmd t = DeprSplit(date);
    const int years = months / 12;
    const int rest = months % 12;
    // By the half-month rule a start before the 16th counts its whole month and a later start
    // counts none of it. The end is therefore put on the 16th, one month back for an early start.
    // With 12 months, 10 March 2020 gives 16 February 2021 and 20 March 2020 gives 16 March 2021,
    // and MonthsBetween counts exactly 12 for both.
    if (midMonth) {
        if (t.D < 16) {
            if (--t.M == 0) {
                t.M = 12;
                --t.Y;
            }
        }
        if (months > 0)
            t.D = 16;
    }
    t.M += rest;
    if (t.M > 12) {
        ++t.Y;
        t.M -= 12;
    }
    t.Y += years;
    // The order matters: February first comes down to 29 and then, outside a leap year, to 28. 31
    // August 2022 plus 6 months thus ends on 28 February 2023.
    if (t.M == 2 && t.D > 29)
        t.D = 29;
    if (t.M == 2 && t.D == 29 && !IsLeapYear(t.Y))
        t.D = 28;
    if ((t.M == 4 || t.M == 6 || t.M == 9 || t.M == 11) && t.D == 31)
        t.D = 30;
    try {
        return EncodeDate(t.Y, t.M, t.D);
    } catch (const std::exception&) {
        throw Exception(Format(MSG_STRCURR.Text(), {STR_ESTIMATEDLIFE.Text() + QLatin1Char('/') + O_AcqDate.Text() +
                                                        QLatin1Char('/') + O_UsageDate.Text()}));
    }
}

void DeprFA::SplitMonthsBetween(TDateTime start, TDateTime end, int& priorYears, int& lastYear)
{
    // The start month counts when its day is before the 16th, the end month when its day is the
    // 16th or later. 10 March 2020 to 20 May 2022 gives 22 months up to the end of 2021 and 5 in
    // 2022. Within one year everything goes to lastYear. An end before the start gives two zeros.
    priorYears = 0;
    lastYear = 0;
    if (end < start)
        return;
    const TDeprYmd s = DeprSplit(start);
    const TDeprYmd e = DeprSplit(end);
    const int startCounts = s.D < 16 ? 1 : 0;
    const int endShort = e.D < 16 ? 1 : 0;
    if (e.Y > s.Y) {
        priorYears = (12 - s.M) + 12 * (e.Y - s.Y - 1) + startCounts;
        lastYear = e.M - endShort;
    } else {
        lastYear = std::abs(e.M - s.M) + startCounts - endShort;
    }
}

int DeprFA::MonthsBetween(TDateTime start, TDateTime end)
{
    int prior = 0, last = 0;
    SplitMonthsBetween(start, end, prior, last);
    return prior + last;
}

int DeprFA::YearIndex(bool calendarYears, TDateTime usageDate, TDateTime date)
{
    const TDeprYmd u = DeprSplit(usageDate);
    const TDeprYmd d = DeprSplit(date);
    const int r = d.Y - u.Y;
    if (calendarYears)
        return r + 1;
    // Years run from the usage date here and not from January. Usage on 10 March 2020 puts 16
    // February 2021 in year 1 and 20 March 2021 in year 2, because from 16 March 2021 on a
    // thirteenth month is counted.
    int index = r;
    if (d.M > u.M)
        index = r + 1;
    if (d.M - u.M == 1 && u.D > 15 && d.D < 16)
        index -= 1;
    if (d.M == u.M && u.D < 16 && d.D > 15)
        index += 1;
    return index;
}

TDateTime DeprFA::YearEnd(TDateTime date)
{
    return EncodeDate(YearOf(date), 12, 31);
}

int DeprFA::YearOf(TDateTime date)
{
    return DeprSplit(date).Y;
}

TDateTime DeprFA::NextBoundary(bool calendarYears, TDateTime usageDate, TDateTime fromDate, TDateTime toDate)
{
    if (!calendarYears) {
        // Steps to the end of the running twelve months. With usage on 10 March 2020 and a slice
        // from 16 February 2021, 12 months are done, so the next border is 24 months after the
        // usage date, 16 February 2022, or toDate when that comes first.
        const int n = MonthsBetween(usageDate, fromDate);
        return DeprEarlier(AddLifeMonths((n / 12 + 1) * 12, true, usageDate), toDate);
    }
    // Calendar years end on 31 December. A slice starting on that very day takes the next one: 31
    // December 2021 to 30 June 2023 gives 31 December 2022. When no year end lies between the two
    // dates, the border is toDate.
    const int y = YearOf(fromDate);
    const int y2 = YearOf(toDate);
    TDateTime r = toDate;
    const TDateTime end = EncodeDate(y, 12, 31);
    if (end > fromDate && end < toDate)
        r = end;
    if (y >= y2)
        return r;
    if (end > fromDate)
        return end;
    if (y + 1 < y2)
        return EncodeDate(y + 1, 12, 31);
    return r;
}

// ---- amounts

TDeprExact DeprFA::MethodAmount(int method, int firstYearMonths, const TDeprExact& cost, const TDeprExact& residue,
                                int life, int yearIndex, int months)
{
    // Life is a divisor in the methods below, so a life of zero or less stops here. Method 10 and
    // any number without a case give zero as well.
    if (life <= 0 || months == 0)
        return TDeprExact();
    const TDeprExact t = cost - residue;
    // Counted in calendar years, this is the number of months in the year of first use; with years
    // that run from the usage date it is 0.
    const int b = firstYearMonths;
    const int i = yearIndex;
    switch (method) {
    case 11:
        // (100 / years / 100) x T x months / 12, years = life / 12.
        return t * TDeprExact::Ratio(months, life);
    case 12: {
        // Sum of the digits of life / 12 years; year k takes T x (years - k + 1) / sum.
        const TDeprExact years = TDeprExact::Ratio(life, 12);
        // A life of 36 months has 3 years and digits of 6, so 1200 is taken as 600, 400 and 200.
        const TDeprExact digits = years * (years + TDeprExact(1)) / TDeprExact(2);
        const auto yearShare = [&](int k) { return t * (years - TDeprExact(k) + TDeprExact(1)) / digits; };
        // The last year is shorter than twelve months. With a life of 30 months the third year has
        // 6 left; what the two full years leave is spread over those 6, so the whole amount is
        // used up at the end of the life.
        if (i * 12 > life) {
            const int left = life - (i - 1) * 12;
            if (left <= 0)
                return TDeprExact();
            TDeprExact taken;
            for (int k = 1; k < i; ++k)
                taken += yearShare(k);
            return (t - taken) * TDeprExact::Ratio(months, left);
        }
        return yearShare(i) * TDeprExact::Ratio(months, 12);
    }
    case 13: {
        // Twice the straight-line share of a year: a life of 48 months gives a rate of one half.
        const TDeprExact rate = TDeprExact::Ratio(24, life);
        const bool shortFirstYear = b >= 1 && b <= 11;
        // The number of year slices the life touches. 48 months are 4, or 5 when the first
        // calendar year has 10 months; 30 months with 4 in the first year are 4 slices of 4, 12,
        // 12 and 2.
        int yearsCount = life / 12;
        if (shortFirstYear)
            ++yearsCount;
        if (b < life % 12)
            ++yearsCount;
        const Currency residueAt4 = residue.ToCurrency();
        TDeprExact v = cost, d;
        bool firstYearOnly = false;
        // Each round takes the previous year's amount off the book value, and the last year takes
        // whatever is left. Cost 1000, salvage value 100 and 48 months in anniversary years give
        // 500, 250, 125 and 25: the fourth year would take all of 125 and is held to the 25 above
        // the salvage value.
        for (int k = 1; k <= i; ++k) {
            v -= d;
            d = k == yearsCount ? v : rate * v;
            // A later year has to start from what the short first year really took, b twelfths of
            // the yearly amount. When the first year itself is asked for, the factor at the end
            // scales it instead.
            if (k == 1 && i > 1 && shortFirstYear)
                d = d * TDeprExact::Ratio(b, 12);
            if ((v - d).ToCurrency() < residueAt4) {
                // Salvage value reached in an earlier year leaves nothing for the year asked for;
                // reached in that year itself, just the part above it is taken.
                if (k < i)
                    d = TDeprExact();
                else if (k > 1)
                    d = v - residue;
                // A first year of whole anniversary months takes what is above the salvage
                // value, as any later year does: it never goes below it.
                else if (b == 0 || (v - d * TDeprExact::Ratio(b, 12)).ToCurrency() < residueAt4) {
                    // When b is above zero this amount is for the b months of the first year and
                    // not for twelve, so it is later divided by b. With cost 1000, salvage value
                    // 900, a life of 48 months and 10 months in the first year, the 100 above the
                    // salvage value is spread over 10 months.
                    d = v - residue;
                    firstYearOnly = b > 0;
                }
                break;
            }
        }
        // The year asked for reaches past the life and has fewer than twelve months. For a life of
        // 48 months with 10 in the first calendar year, the fifth year has the 2 that the first
        // one lacked, so the amount is divided by 2.
        if (i * 12 > life) {
            if (b > 0 && b < 12)
                return d * TDeprExact::Ratio(months, 12 - b);
            const int left = life - (i - 1) * 12;
            return left > 0 ? d * TDeprExact::Ratio(months, left) : TDeprExact();
        }
        if (firstYearOnly)
            return d * TDeprExact::Ratio(months, b);
        return d * TDeprExact::Ratio(months, 12);
    }
    default:
        return TDeprExact();
    }
}

// Cuts the span at year borders, since the method amounts depend on the year of use, and adds the
// slices unrounded. usageDate is the day the years are counted from, which after a restart is the
// change date.
TDeprExact DeprFA::PeriodDepreciation(int method, bool calendarYears, const TDeprExact& cost,
                                      const TDeprExact& residue, int life, TDateTime fromDate, TDateTime toDate,
                                      TDateTime usageDate)
{
    TDeprExact total;
    const int b = calendarYears ? MonthsBetween(usageDate, YearEnd(usageDate)) : 0;
    TDateTime from = fromDate;
    while (MonthsBetween(from, toDate) > 0) {
        // Method 12 goes by years from the usage date even when calendar years are asked for, in
        // the border as in the index below.
        const TDateTime m = NextBoundary(calendarYears && method != 12, usageDate, from, toDate);
        const int index = YearIndex(b > 0 && method != 12, usageDate, m);
        total += MethodAmount(method, b, cost, residue, life, index, MonthsBetween(from, m));
        if (!(m > from))
            break;
        // A border day belongs to both slices without its month being counted twice: on the 16th
        // or later it counts as an end and not as a start.
        from = m;
    }
    return total;
}

// Limits the span to the usage date and the end of life. With withChanges it then restarts at the
// latest change, other than a method change, dated on or before the start: the cost less the
// depreciation up to it is spread over the remaining life. A cost of 1000 with 400 taken after 24
// of 48 months leaves a cost of 600 for 24 months.
TDeprExact DeprFA::DepreciationAmount(TIBSQL& q, int life, TDateTime fromDate, TDateTime toDate, TDateTime usageDate,
                                      const TDeprExact& cost, const TDeprExact& residue, int assetID, int method,
                                      const QString& acmDeprAcc, bool withChanges, bool calendarYears,
                                      const QList<int>& excludedVouchers)
{
    const TDateTime to = DeprEarlier(toDate, AddLifeMonths(life, false, usageDate));
    const TDateTime from = DeprLater(fromDate, usageDate);
    if (MonthsBetween(from, to) == 0)
        return TDeprExact();
    TDeprExact restartCost = cost;
    int restartLife = life;
    TDateTime restart = usageDate;
    if (withChanges) {
        ExecSQLValues(q, QStringLiteral("select ChangeDate, ChangeCode from FAChanges where AssetID = ? and ChangeDate "
                                        "<= ? and ChangeCode in (1, 2, 3, 4, 11) order by FAChangeID desc"),
                      {assetID, DeprDateValue(from)});
        std::optional<TDateTime> changeDate;
        std::optional<TDateTime> firstDate;
        // Becomes true only when a method change of another date was passed over before the
        // restarting change was found. The ledger up to that change then holds amounts of the
        // former method, so the depreciation is worked out again with the present method instead
        // of being read.
        bool severalDates = false;
        for (; !q.Eof(); q.Next()) {
            const TDateTime d = q.Fields(0).AsDateTime();
            if (firstDate && *firstDate != d)
                severalDates = true;
            if (!firstDate)
                firstDate = d;
            if (q.Fields(1).AsInteger() == DeprChangeMethod)
                continue;
            changeDate = d;
            break;
        }
        q.Close();
        if (changeDate) {
            const TDateTime d = *changeDate;
            if (severalDates)
                restartCost -= DepreciationBeforeChange(
                    q, DeprWholeValueBefore(q, assetID, DeprChangeLife, d, life), calendarYears, acmDeprAcc, method, assetID,
                    TDeprExact(), DeprAmountBefore(q, assetID, DeprChangeResidue, d, residue),
                    DeprAmountBefore(q, assetID, DeprChangeCost, d, cost), TDeprExact(), 0, usageDate, d, usageDate);
            else
                restartCost -= TDeprExact::Of(
                    GetAssetAccountBalance(q, assetID, acmDeprAcc, usageDate, d, true, excludedVouchers));
            restartLife = life - MonthsBetween(usageDate, d);
            restart = d;
        }
    }
    return PeriodDepreciation(method, calendarYears, restartCost, residue, restartLife, from, to, restart);
}

// Adds up the depreciation stretch by stretch between change dates, each with the life, cost and
// residue then in force, and calls itself for the rest. doneAmount and doneMonths carry what
// earlier stretches used, so the next one starts like a new asset with the remaining cost and
// life. Changes of method or accounts do not end a stretch.
TDeprExact DeprFA::DepreciationBeforeChange(TIBSQL& q, int life, bool calendarYears, const QString& acmDeprAcc,
                                            int method, int assetID, const TDeprExact& adjustment,
                                            const TDeprExact& residue, const TDeprExact& cost,
                                            const TDeprExact& doneAmount, int doneMonths, TDateTime usageDate,
                                            TDateTime toDate, TDateTime fromDate)
{
    // The strict comparison moves each further call to a later date, which ends the recursion.
    ExecSQLValues(q, QStringLiteral("select min(ChangeDate) from FAChanges where AssetID = ? and ChangeDate > ? and not "
                                    "ChangeCode in (?, ?, ?, ?)"),
                  {assetID, DeprDateValue(fromDate), DeprChangeMethod, DeprChangeAssetAcc, DeprChangeDeprExpAcc, DeprChangeAcmDeprAcc});
    TDateTime t = fromDate;
    if (!q.Eof() && !q.Fields(0).IsNull())
        t = q.Fields(0).AsDateTime();
    q.Close();
    if (t == fromDate || t > toDate)
        return DepreciationAmount(q, life - doneMonths, fromDate, toDate, usageDate, cost - doneAmount + adjustment,
                                  residue, assetID, method, acmDeprAcc, false, calendarYears, {});
    const int lifeT = DeprWholeValueBefore(q, assetID, DeprChangeLife, t, life);
    const TDeprExact costT = DeprAmountBefore(q, assetID, DeprChangeCost, t, cost);
    const TDeprExact residueT = DeprAmountBefore(q, assetID, DeprChangeResidue, t, residue);
    int methodT = method;
    // Method changes with a RevID decide here; one without it is passed over, and the stretch is
    // then computed with the method passed in.
    ExecSQLValues(q, QStringLiteral("select OldValue from FAChanges where FAChangeID = (select min(FAChangeID) from "
                                    "FAChanges where AssetID = ? and ChangeCode = ? and ChangeDate >= ? and RevID is "
                                    "not null)"),
                  {assetID, DeprChangeMethod, DeprDateValue(t)});
    if (!q.Eof() && !q.Fields(0).IsNull())
        methodT = int(TDeprExact::Of(q.Fields(0).AsCurrency()).RoundedInteger());
    q.Close();
    const TDeprExact x = DepreciationAmount(q, lifeT - doneMonths, fromDate, t, usageDate, costT - doneAmount + adjustment,
                                            residueT, assetID, methodT, acmDeprAcc, false, calendarYears, {});
    // The same stretch without the adjustment. This amount goes into doneAmount, because the
    // adjustment is handed on by itself and added to the cost again in the next call.
    const TDeprExact f = DepreciationAmount(q, lifeT - doneMonths, fromDate, t, usageDate, costT - doneAmount, residueT,
                                            assetID, methodT, acmDeprAcc, false, calendarYears, {});
    TDeprExact nextAdjustment = adjustment;
    ExecSQLValues(q, QStringLiteral("select sum(OldValue) from FAChanges where AssetID = ? and ChangeCode = ? and "
                                    "ChangeDate = ?"),
                  {assetID, DeprChangeRevaluationAdjustment, DeprDateValue(t)});
    if (!q.Eof() && !q.Fields(0).IsNull())
        nextAdjustment += TDeprExact::Of(q.Fields(0).AsCurrency());
    q.Close();
    return x + DepreciationBeforeChange(q, life, calendarYears, acmDeprAcc, method, assetID, nextAdjustment, residue,
                                        cost, doneAmount + f, doneMonths + MonthsBetween(fromDate, t), t, toDate, t);
}

// Method 13 takes 24/life of the value each year, so at 24 months or less a full first year would
// take everything; methods 11 and 12 need one full year.
bool DeprFA::IsLifeTooShort(int method, int life)
{
    if (method == 11 || method == 12)
        return life < 12;
    if (method == 13)
        return life < 25;
    return false;
}

// ---- look-ups

std::optional<TDateTime> DeprFA::GetCompanyStartDate(TIBSQL& q)
{
    ExecSQLValues(q, QStringLiteral("select StartDate from Company"));
    std::optional<TDateTime> r;
    if (!q.Eof() && !q.Fields(0).IsNull())
        r = q.Fields(0).AsDateTime();
    q.Close();
    return r;
}

QString DeprFA::GetOpeningBalanceEquity(TIBSQL& q)
{
    const QString account = FindOpeningBalanceEquity(q);
    if (account.isEmpty())
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("Opening Balance Equity")}));
    return account;
}

QString DeprFA::GetRetainedEarning(TIBSQL& q)
{
    const QString account = FindRetainedEarning(q);
    if (account.isEmpty())
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_RetEarning.Text()}));
    return account;
}

int DeprFA::GetNewGLHistID(TIBSQL& q)
{
    return SelectInteger(q, QStringLiteral("Select GLHISTID from GETGLHISTID"));
}

// The sum is negated, so accumulated depreciation, a credit in the ledger, comes back positive:
// credits of 500 and a debit of 100 give 400. Rows dated on either end date are included.
Currency DeprFA::GetAssetAccountBalance(TIBSQL& q, int assetID, const QString& account, TDateTime fromDate,
                                        TDateTime toDate, bool includeDisposals, const QList<int>& excludedVouchers)
{
    QVariantList values{assetID, account, DeprDateValue(fromDate), DeprDateValue(toDate)};
    // The asset's own rows are few, the account's (every asset's accumulated depreciation, month by
    // month) many: the rows are found by the asset alone, the account and the dates only checked
    // on them (an index of the account and date would be read over every asset's rows).
    QString sql = QStringLiteral("select -coalesce(sum(g.BaseAmount), 0) from GLHist g where g.FAssetID = ? and "
                                 "g.GLAccount || '' = ? and g.TransDate between ? and ? and ((g.Source = 'GL' and "
                                 "g.TransType = 'JV')");
    if (includeDisposals)
        sql += QStringLiteral(" or (g.Source = 'FA' and g.TransType = 'DIS')");
    sql += QLatin1Char(')');
    sql += DeprExclusion(excludedVouchers, values);
    return SelectCurrency(q, sql, values);
}

Currency DeprFA::SumDisposedAssetValue(TIBSQL& q, int assetID)
{
    return SelectCurrency(q, QStringLiteral("select coalesce(sum(Asset), 0) from FADISPOSED where ASSETID = ?"), {assetID});
}

Currency DeprFA::SumDisposedQuantity(TIBSQL& q, int assetID)
{
    return SelectCurrency(q, QStringLiteral("select coalesce(sum(QUANTITY), 0) from FADISPOSED where ASSETID = ?"),
                          {assetID});
}

// ---- vouchers

QString DeprFA::ReserveVoucherNumber(TIBSQL& q, const std::function<void(const QString&)>& write)
{
    TActivityNumber_JournalVoucher numbering;
    // The number is claimed in a transaction of its own, committed at once: the series' row is
    // held while the first free number after the stored one is found and written onto the
    // voucher, and the one after it is stored, so that any other user holding the series
    // afterwards (a journal voucher's save, another asset, a period end) finds the series past
    // it and this voucher with it, whether or not it is committed yet. A number neither stored
    // nor free: a journal voucher saving it now holds it on its row (it holds the series only for
    // its commit, when it checks for this voucher in turn).
    QString number;
    InWriteOfItsOwn(&q, [&](TIBSQL& s) {
        numbering.HoldNextNumberRow(&s);
        number = numbering.FindFreeNumber(&s, QString(), -1);
        while (numbering.JournalVoucherBeingWritten(&s, number))
            number = numbering.FindFreeNumber(&s, numbering.IncrementNumber(&s, number), -1);
        // The callers write through their own q while the series is held here. If their
        // transaction is rolled back, the series stays past the number.
        write(number);
        numbering.StoreNextNumber(&s, numbering.IncrementNumber(&s, number));
    });
    return number;
}

// Leaves an unfinished header: FinishVoucher must follow to number it and set its amount, or to
// delete it when no line was written. Both new ids go back through jvid and glHistID.
void DeprFA::InsertDepreciationVoucherHeader(TIBSQL& q, const QString& description, const QString& source,
                                             const QString& transType, TDateTime date, int& jvid, int& glHistID)
{
    jvid = SelectInteger(q, QStringLiteral("select JVID from GetJVID"));
    glHistID = GetNewGLHistID(q);
    ExecSQLValues(q, QStringLiteral("select min(TemplateID) from Template where TemplateType = 14"));
    const QVariant templateID = q.Eof() || q.Fields(0).IsNull() ? QVariant() : QVariant(q.Fields(0).AsInteger());
    q.Close();
    const TDeprYmd t = DeprSplit(date);
    // Numbered when it is finished: until then it carries a mark no voucher number has.
    ExecSQLValues(q, QStringLiteral("INSERT INTO JV (JVID, JVNUMBER, TRANSDATE, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, "
                                    "TRANSDESCRIPTION, JVAMOUNT, POSTED, AUTOREVERSED, GLHISTID, TemplateID) VALUES (?, ?, ?, "
                                    "?, ?, ?, ?, ?, 0, 0, 0, ?, ?)"),
                  {jvid, QStringLiteral("*%1").arg(jvid), DeprDateValue(date), t.Y, t.M, source, transType, description.left(80),
                   glHistID, templateID});
    q.Close();
}

bool DeprFA::FinishVoucher(TIBSQL& q, int jvid)
{
    if (!SelectExists(q, QStringLiteral("select first 1 JVID from JVDet where JVID = ?"), {jvid})) {
        ExecSQLValues(q, QStringLiteral("delete from JV where JVID = ?"), {jvid});
        q.Close();
        return false;
    }
    // A voucher that is rewritten has its number already and keeps it; only the mark is replaced.
    const QString current = SelectText(q, QStringLiteral("select JVNumber from JV where JVID = ?"), {jvid});
    if (current == QStringLiteral("*%1").arg(jvid)) {
        ReserveVoucherNumber(q, [&](const QString& number) {
            ExecSQLValues(q, QStringLiteral("update JV set JVNumber = ? where JVID = ?"), {number, jvid});
            q.Close();
        });
    }
    // The debit side alone: pairs of 100 and 50 give 150, where the sum of all lines would be 0.
    const Currency amount = SelectCurrency(
        q, QStringLiteral("select coalesce(sum(GLAmount), 0) from JVDet where JVID = ? and GLAmount > 0"), {jvid});
    ExecSQLValues(q, QStringLiteral("update JV set JVAmount = ? where JVID = ?"), {QVariant::fromValue(amount), jvid});
    q.Close();
    return true;
}

// Writes a debit and a credit of the same amount, each to the voucher's lines and to the balance
// entries under one seq. Rounding once, before the sides are split, keeps the pair balanced. An
// amount that rounds to zero writes nothing and leaves seq as it was.
void DeprFA::WriteLinePair(TIBSQL& q, const TDtDepr& rec, const QString& debitAcc, const TDeprExact& amount,
                           TDateTime lineDate, TDateTime sliceStart, TDateTime sliceEnd, bool openingEquity, int& seq)
{
    const Currency value = amount.ToCurrency();
    if (value.Raw() == 0)
        return;
    const QString span = DeprShortDate(sliceStart) + QLatin1Char('-') + DeprShortDate(sliceEnd);
    QString text;
    if (!rec.PeriodEndMode)
        text = Format(STR_DESCDETAIL.Text(), {DeprShortDate(sliceStart), DeprShortDate(sliceEnd)});
    else if (openingEquity)
        text = QStringLiteral("OBE ") + span + QStringLiteral(" FA ") + rec.AssetCode;
    else
        text = Format(MSG_JVDET.Text(), {span, rec.AssetCode});
    TStatements& s = Statements(q);
    // Year and period come from the line's own date, so a line for an earlier year is entered in
    // that year and not in the voucher's.
    const TDeprYmd t = DeprSplit(lineDate);
    const QVariant date = DeprDateValue(lineDate);
    for (int side = 0; side < 2; ++side) {
        const QString account = side == 0 ? debitAcc : rec.AcmDeprAcc;
        const QVariant signedValue = QVariant::fromValue(side == 0 ? value : -value);
        const QVariantList line{rec.JVID, seq, account, signedValue, text.left(40), signedValue, rec.DeptID, date, rec.AssetID};
        for (int i = 0; i < line.size(); ++i)
            s.Line.Params(i).SetAsVariant(line[i]);
        s.Line.ExecQuery();
        s.Line.Close();
        const QVariantList balance{rec.GLHistID, seq,  account,   t.Y,        t.M,     signedValue, signedValue,
                                   text.left(60), date, rec.JVID, rec.AssetID, rec.UserID, rec.DeptID};
        for (int i = 0; i < balance.size(); ++i)
            s.Balance.Params(i).SetAsVariant(balance[i]);
        try {
            s.Balance.ExecQuery();
        } catch (const std::exception& e) {
            s.Balance.Close();
            if (IsForeignKeyError(e))
                throw Exception(Format(DeprFAText::SAVE_HELD.Text(), {STR_GLACCOUNT.Text()}));
            throw;
        }
        s.Balance.Close();
        ++seq;
    }
}

// The month counts just decide which steps run; the amounts are worked out from the dates. The
// start date moves on after the opening pair and after each yearly pair, so the slices do not
// overlap. rec is a copy because step 2 alters it.
void DeprFA::PostDepreciation(TIBSQL& q, TDtDepr rec, int& seq)
{
    const TDeprExact cost = TDeprExact::Of(rec.AssetCost);
    const TDeprExact residue = TDeprExact::Of(rec.Residu);
    const auto amount = [&](TDateTime from, TDateTime to) {
        return DepreciationAmount(q, rec.EstimatedLife, from, to, rec.UsageDate, cost, residue, rec.AssetID,
                                  rec.DepMethod, rec.AcmDeprAcc, rec.WithChanges, rec.WithFirstYear, rec.ExcludedVouchers);
    };
    TDateTime from = rec.FromDate;
    // 1. The months before the company's start date belong to the opening balance.
    if (rec.MonthsBeforeStart > 0) {
        WriteLinePair(q, rec, GetOpeningBalanceEquity(q), amount(from, rec.StartDate), rec.StartDate, from,
                      rec.StartDate, true, seq);
        from = rec.StartDate;
    }
    // 2. The end of life moved the run back into an earlier year.
    if (rec.MonthsInLastYear > 0 && !(rec.ToDate > rec.PrevYearEnd)) {
        rec.MonthsInPriorYears = rec.MonthsInLastYear;
        rec.MonthsInLastYear = 0;
    }
    // 3. One pair per earlier year, dated its 31 December.
    if (rec.MonthsInPriorYears > 0) {
        // From 10 March 2020 with PrevYearEnd 31 December 2021 this gives a pair of 10 months for
        // 2020 and one of 12 for 2021, each rounded by itself.
        for (int y = YearOf(from); y <= YearOf(rec.PrevYearEnd); ++y) {
            const TDateTime end = EncodeDate(y, 12, 31);
            WriteLinePair(q, rec, rec.DeprExpAcc, amount(from, end), end, from, end, false, seq);
            from = EncodeDate(y + 1, 1, 1);
        }
    }
    // 4. The last year.
    if (rec.MonthsInLastYear > 0)
        WriteLinePair(q, rec, rec.DeprExpAcc, amount(from, rec.ToDate), rec.VoucherDate, from, rec.ToDate, false, seq);
}

// Posts the depreciation from fromDate up to toDate or the end of life, whichever comes first. A
// jvid of -1 makes a new voucher, another id rewrites that voucher. Returns the id of the voucher
// written, or jvid as passed when nothing is posted.
int DeprFA::CreateDepreciationVoucher(TIBSQL& q, const QString& deprExpAcc, const QList<int>& excludedVouchers,
                                      const QVariant& deptID, int jvid, int userID, int assetID, int method, int life,
                                      Currency residue, Currency cost, const QString& acmDeprAcc, TDateTime toDate,
                                      TDateTime fromDate, TDateTime usageDate)
{
    const int passedJVID = jvid;
    // 1.
    if (fromDate < usageDate || method == 10 || MonthsBetween(fromDate, toDate) == 0)
        return jvid;
    // 2.
    const TDateTime to = DeprEarlier(toDate, AddLifeMonths(life, false, usageDate));
    TDateTime prevYearEnd = EncodeDate(YearOf(to) - 1, 12, 31);
    // 3.
    TDateTime start = GetCompanyStartDate(q).value_or(DeprNoStartDate);
    int before = 0, prior = 0, last = 0;
    // With a run from 1 January 2020 to 30 June 2022 and a company start on 1 January 2022, 24
    // months go to before and 6 to last. The start is held to the end of the run, so a company
    // that starts later than that takes the whole run as opening balance.
    if (start > fromDate) {
        start = DeprEarlier(start, to);
        before = MonthsBetween(fromDate, start);
        SplitMonthsBetween(start, to, prior, last);
        prevYearEnd = DeprLater(prevYearEnd, start);
    } else {
        SplitMonthsBetween(fromDate, to, prior, last);
    }
    // 4.
    if (before <= 0 && prior <= 0 && last <= 0)
        return jvid;
    // 5.
    int glHistID = 0;
    if (jvid == -1) {
        const QString code = SelectText(q, QStringLiteral("select AssetCode from FIXASSET where AssetID = ?"), {assetID});
        InsertDepreciationVoucherHeader(q, STR_DEPRECIATION.Text() + QStringLiteral(" ( ") + code + QStringLiteral(" )"),
                                        QStringLiteral("FA"), QStringLiteral("DPR"), to, jvid, glHistID);
    } else {
        // An existing voucher keeps its number and journal id. Its old lines and ledger rows have
        // to go before new ones are written under the same ids, or the depreciation would stand
        // twice.
        glHistID = SelectInteger(q, QStringLiteral("select GLHistID from JV where JVID = ?"), {jvid});
        const TDeprYmd t = DeprSplit(to);
        ExecSQLValues(q, QStringLiteral("update JV set TransDate = ?, GLYear = ?, GLPeriod = ? where JVID = ?"),
                      {DeprDateValue(to), t.Y, t.M, jvid});
        ExecSQLValues(q, QStringLiteral("delete from JVDet where JVID = ?"), {jvid});
        // The voucher's earlier ledger rows go with its lines.
        TPost_JV post;
        post.InsertBalanceTemp(q, userID, glHistID, STR_DEPRECIATION.Text());
    }
    // 6.
    TDtDepr rec;
    rec.FromDate = fromDate;
    rec.StartDate = start;
    rec.UsageDate = usageDate;
    rec.ToDate = rec.VoucherDate = to;
    rec.PrevYearEnd = prevYearEnd;
    rec.EstimatedLife = life;
    rec.AssetID = assetID;
    rec.DepMethod = method;
    rec.JVID = jvid;
    rec.GLHistID = glHistID;
    rec.UserID = userID;
    rec.MonthsBeforeStart = before;
    rec.MonthsInPriorYears = prior;
    rec.MonthsInLastYear = last;
    rec.AssetCost = cost;
    rec.Residu = residue;
    rec.DeprExpAcc = deprExpAcc;
    rec.AcmDeprAcc = acmDeprAcc;
    rec.ExcludedVouchers = excludedVouchers;
    rec.DeptID = deptID;
    rec.WithChanges = true;
    rec.PeriodEndMode = false;
    rec.WithFirstYear = false;
    int seq = 0;
    PostDepreciation(q, rec, seq);
    // A voucher left without lines is gone: the caller keeps what it had.
    return FinishVoucher(q, jvid) ? jvid : passedJVID;
}

// Has the database procedure write one debit and one credit account. A zero amount makes no
// voucher and returns -1, whatever jvid was passed; a result other than 1, or no row at all,
// throws.
int DeprFA::SaveDepreciation(TIBSQL& q, const QString& debitAcc, const QString& creditAcc, Currency amount,
                             TDateTime date, int assetID, int userID, const QString& source, const QString& transType,
                             const QString& description, const QString& lineDescription, const QVariant& deptID, int jvid)
{
    if (amount.Raw() == 0)
        return -1;
    int result = 0;
    int voucher = -1;
    const auto save = [&](const QString& number) {
        ExecSQLValues(q, QStringLiteral("Select HASIL, iJVID from SAVE_DEPRECIATION(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                        "?, ?, ?, ?, ?)"),
                      {debitAcc, creditAcc, QVariant::fromValue(amount), QString(), QString(), QVariant::fromValue(Currency()),
                       DeprDateValue(date), assetID, userID, source, transType, description.left(35), lineDescription.left(40),
                       QString(), QString(), QVariant::fromValue(Currency()), deptID, jvid > 0 ? jvid : -1, number});
        result = q.Eof() ? 0 : q.Fields(0).AsInteger();
        voucher = q.Eof() ? -1 : q.Fields(1).AsInteger();
        q.Close();
    };
    // A new voucher is written with its number while the series is held.
    if (jvid > 0)
        save(QString());
    else
        ReserveVoucherNumber(q, save);
    if (result != 1)
        throw Exception(MSG_ERROR_DE.Text());
    return voucher;
}

// Brings what is posted, amount2, to what is due, amount1. Posted 500 against 300 due debits
// debitAcc with 200 and credits creditAcc; posted 300 against 500 due swaps the two.
// alternateDebitAcc steps in when debitAcc is empty, and equal amounts return -1 without a
// voucher.
int DeprFA::PostDepreciationDifference(TIBSQL& q, const QString& debitAcc, const QVariant& deptID, int assetID,
                                       int userID, TDateTime voucherDate, TDateTime fromDate, const QString& creditAcc,
                                       const QString& alternateDebitAcc, Currency amount1, Currency amount2)
{
    const QString d = debitAcc.isEmpty() ? alternateDebitAcc : debitAcc;
    const QString text = Format(STR_DESCDETAIL.Text(), {DeprDayMonthYear(fromDate), DeprDayMonthYear(voucherDate)});
    if (amount2 > amount1)
        return SaveDepreciation(q, d, creditAcc, amount2 - amount1, voucherDate, assetID, userID, QStringLiteral("FA"),
                                QStringLiteral("DPR"), STR_DEPRECIATION.Text(), text, deptID, -1);
    if (amount2 < amount1)
        return SaveDepreciation(q, creditAcc, d, amount1 - amount2, voucherDate, assetID, userID, QStringLiteral("FA"),
                                QStringLiteral("DPR"), STR_DEPRECIATION.Text(), text, deptID, -1);
    return -1;
}
