/*
 * Places dates in the company's fiscal periods, computes period and recurrence dates, and gives
 * dates their text form for SQL and for display. The period check is split into column text, bound
 * values, a reader and an action, so that CheckTransactionPeriod can run it alone or a larger
 * select can carry it; the default-period move has its column and values split out in the same
 * way. The database routines work on the caller's statement and replace whatever result it held.
 * The calendar arithmetic works on decoded year, month and day and needs no database. Overloads
 * without a settings argument pass on the program-wide FormatSettings(), so a change made through
 * them reaches all its users.
 */
#include "UtilityPeriod.h"

#include "LockConflictUnit.h"
#include "ProjectResourceString.h"
#include "UtilitySettings.h"
#include "UtilityQuery.h"
#include "UtilitySQL.h"
#include "data/DB.h"
#include "data/DataSource.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Dialogs.h"

#include <QtWidgets/QWidget>

// Only a result of 0 from CHECK_PERIOD can be turned into 3; other codes pass through. With
// STARTMONTH 7 and FISCALYEAR 2024, August 2049 belongs to fiscal year 2050, which exceeds
// maxvalue(2049, 2025) and gives 3. The left join on 1 = 1 keeps the check's row when Company has
// none, and coalesce is needed because maxvalue with a null gives null.
QString PeriodCheckColumns()
{
    // The day decides the fiscal year when periods start after the first of the month. A date
    // of a fiscal year the company can never open is outside the allowed range even when the
    // company sets no range: the company's fiscal year is entered with two digits (up to
    // LastEnteredFiscalYear), and the period end opens only the year after the current one.
    return QStringLiteral("(SELECT iif(P.RES = 0 AND CAST(? AS INTEGER) + iif(C.STARTMONTH > 1 AND CAST(? AS INTEGER) >= "
                          "C.STARTMONTH, 1, 0) > maxvalue(%1, coalesce(C.FISCALYEAR, 0) + 1), 3, P.RES) "
                          "FROM CHECK_PERIOD(?, ?, ?) P LEFT JOIN (SELECT FIRST 1 STARTMONTH, FISCALYEAR FROM Company) C "
                          "ON 1 = 1), (SELECT FIRST 1 DividedMonth FROM Company), (SELECT FIRST 1 DividedYear FROM Company)")
        .arg(LastEnteredFiscalYear);
}

// The order follows the question marks in PeriodCheckColumns: year and month for the fiscal year
// test, then month, year and day for CHECK_PERIOD. 15 August 2024 gives 2024, 8, 8, 2024, 15. A
// change to the placeholders there must be matched here.
QList<QVariant> PeriodCheckValues(TDateTime date)
{
    int year, month, day;
    DecodeDate(date, year, month, day);
    return {year, month, month, year, day};
}

// Reads three neighbouring columns of the current row and leaves the statement open for the caller
// to close. A missing row or a null becomes 0, which ApplyPeriodCheck lets pass.
TPeriodCheck PeriodCheckOf(TIBSQL& q, int first)
{
    TPeriodCheck check;
    if (q.Eof())
        return check;
    check.Res = q.Fields(first).IsNull() ? 0 : q.Fields(first).AsInteger();
    check.DividedMonth = q.Fields(first + 1).IsNull() ? 0 : q.Fields(first + 1).AsInteger();
    check.DividedYear = q.Fields(first + 2).IsNull() ? 0 : q.Fields(first + 2).AsInteger();
    return check;
}

void CheckTransactionPeriod(TIBSQL& q, const QString& caption, QWidget* control, TDateTime date,
                            bool onlyDividingPeriod)
{
    TPeriodCheck check;
    try {
        // The check and the dividing period come in one read.
        ReadOneRow(q, QStringLiteral("SELECT %1 FROM RDB$DATABASE").arg(PeriodCheckColumns()), PeriodCheckValues(date));
        // The result is copied out and closed before ApplyPeriodCheck runs, because that step may
        // wait on a dialog or raise an exception.
        check = PeriodCheckOf(q, 0);
        q.Close();
    } catch (...) {
        q.Close();
        throw;
    }
    ApplyPeriodCheck(check, caption, control, onlyDividingPeriod);
}

void ApplyPeriodCheck(const TPeriodCheck& check, const QString& caption, QWidget* control, bool onlyDividingPeriod)
{
    using namespace ProjectResourceString;
    const int res = check.Res;
    // Code 0 and codes outside 1 to 5 let the date pass. With onlyDividingPeriod set, codes 1 to 4
    // pass as well, including the warning of code 4.
    const bool act = onlyDividingPeriod ? res == 5 : (res >= 1 && res <= 5);
    if (!act)
        return;
    // The focus moves before any message is raised, so the user comes back to the field with the
    // date. A disabled control is left alone.
    if (control && control->isEnabled()) {
        control->show();
        control->setFocus();
    }
    switch (res) {
    case 1:
        throw Exception(MSG_EROR_FISCAL_YEAR.Text());
    case 2:
        throw Exception(Format(MSG_ERROR_DATA_RANGE_2.Text(), {caption}));
    case 3:
        throw Exception(Format(MSG_ERROR_DATA_RANGE_1.Text(), {caption}));
    // The one code the user may accept: OK returns and the caller goes on, any other answer ends
    // in Abort.
    case 4:
        if (Dialogs().MessageDlg(QString(), Format(MSG_WARN_DATA_RANGE_3.Text(), {caption}), TMsgDlgType::mtWarning,
                                 mbOKCancel) != mrOk)
            Abort();
        return;
    // Only code 5 gets here, since the test of act has turned away everything outside 1 to 5.
    // Month 3 and year 2024 fill the text with the short name of March and 2024.
    default: {
        QString text = STR_ERRORINPUT_BELOWTHANDIVIDEDPERIOD.Text();
        text.replace(QLatin1String("%s"), GetShortMonthName(check.DividedMonth) + u' ' + QString::number(check.DividedYear));
        throw Exception(text);
    }
    }
}

namespace {

// The condition under which the company's default period moves to a date's period: later than
// the default period and not later than the server's current month. Bound with the values of
// DefaultPeriodMoveValues.
QString DefaultPeriodMoveCondition()
{
    // Year times 12 plus month makes periods comparable as single numbers across a year's end:
    // December 2023 is 24288 and January 2024 is 24289. A default period that is null counts as 0,
    // so a date up to the current month can still set it.
    return QStringLiteral("? * 12 + ? > coalesce(DefaultPeriodYYYY, 0) * 12 + coalesce(DefaultPeriodPP, 0) and "
                          "? * 12 + ? <= extract(year from current_date) * 12 + extract(month from current_date)");
}

} // namespace

QString DefaultPeriodMovesColumn()
{
    // A count gives a row even when no company matches, so the reader gets 0 rather than an empty
    // result.
    return QStringLiteral("(select count(*) from Company where %1)").arg(DefaultPeriodMoveCondition());
}

// One year and month pair for each of the two comparisons in DefaultPeriodMoveCondition.
QList<QVariant> DefaultPeriodMoveValues(TDateTime date)
{
    int year, month, day;
    DecodeDate(date, year, month, day);
    return {year, month, year, month};
}

// The two SET values come first, month before year, followed by those of the condition: July 2024
// binds 7, 2024, 2024, 7, 2024, 7. When the condition does not hold, no row matches and nothing is
// written.
void AdvanceDefaultPeriod(TIBSQL& q, TDateTime date)
{
    int year, month, day;
    DecodeDate(date, year, month, day);
    // Moved on to a later period that is not in the future, in one statement: the row is
    // written (and held) only when it changes.
    ExecSQLValues(q, QStringLiteral("update Company set DefaultPeriodPP = ?, DefaultPeriodYYYY = ? where %1")
                         .arg(DefaultPeriodMoveCondition()),
                  QList<QVariant>{month, year} + DefaultPeriodMoveValues(date));
    q.Close();
}

void AdvanceDefaultPeriodUnlessHeld(TIBDatabase*, TIBTransaction*, TIBSQL& q, TDateTime date, std::optional<bool> moves)
{
    // An empty optional is not equal to false, so without a prior read the update is still tried
    // and its own condition decides.
    if (moves == false)
        return;
    // The move is one statement: refused because another user holds the row, it leaves
    // nothing behind and the transaction goes on.
    try {
        AdvanceDefaultPeriod(q, date);
    } catch (const std::exception& e) {
        // Only a lock conflict on the row is swallowed; any other failure must reach the save. The
        // statement is closed so that the next step can use it.
        if (!IsRowLockConflict(e))
            throw;
        q.Close();
    }
}

TDateTime GetCompanyStartDate(TIBSQL& q)
{
    ExecSQLText(q, QStringLiteral("select StartDate from Company"));
    TDateTime r;
    if (!q.Eof() && !q.Fields(0).IsNull())
        r = q.Fields(0).AsDateTime();
    q.Close();
    // A day count of 0 stands for no date, which covers a missing row, a null and a stored zero
    // date alike.
    if (r.Days() == 0)
        r = Date();
    return r;
}

// With startDay 1 and startMonth 7, August 2024 is period 2 of fiscal year 2025. With startDay 26
// and startMonth 7, 28 December 2024 is named after January 2025 and is period 7 of fiscal year
// 2025.
bool GetFiscalPeriodOfDate(int startDay, int startMonth, TDateTime date, int& period, int& fiscalYear)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    if (startMonth == 0) startMonth = 1;
    // The period that starts on startDay is named after the next month, and that month (with
    // its calendar year) decides the fiscal year: one period never lies in two fiscal years.
    int named = m, namedYear = y;
    // The increment runs only when both tests before it hold, so the order of the conditions
    // matters. Month 13 wraps to January of the next year.
    if (startDay > 1 && d >= startDay && ++named == 13) {
        named = 1;
        ++namedYear;
    }
    // Counts from the start month: with startMonth 7, July gives 1, while June gives 0 and is
    // lifted to 12.
    period = named - startMonth + 1;
    if (period < 1) period += 12;
    fiscalYear = namedYear + (startMonth > 1 && named >= startMonth ? 1 : 0);
    return true;
}

TDateTime GetPeriodStartDate(int day, TDateTime today)
{
    int y, m, d;
    DecodeDate(today, y, m, d);
    // For day 26, 10 January 2025 falls back to 26 December 2024, and 28 January 2025 gives 26
    // January 2025.
    if (d < day) {
        if (--m == 0) { m = 12; --y; }
    }
    return EncodeDate(y, m, day);
}

TDateTime GetPeriodStartDate(int day)
{
    return GetPeriodStartDate(day, Date());
}

TDateTime MonthEndDate(int month, int year)
{
    // The month is used as an index into this table, so it must lie in 1 to 12. February is stored
    // with 28 days and gains one in a leap year.
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return EncodeDate(year, month, days[month - 1] + (month == 2 && IsLeapYear(year) ? 1 : 0));
}

TDateTime EndOfMonthDate(int month, int year)
{
    // December becomes month 0 of the next year, so that month + 1 below means January: for
    // December 2024, 1 January 2025 less one day is 31 December 2024.
    if (month == 12) { month = 0; ++year; }
    return TDateTime(EncodeDate(year, month + 1, 1).Value() - 1);
}

TDateTime NextRecurrenceDate(int kind, TDateTime date)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    // The last day of a short month is raised to 31, so that the clamp at the end finds the last
    // day of the target month: 30 April monthly gives 31 May, and 28 February 2023 yearly gives 29
    // February 2024. The weekly kinds add plain days and do not need this.
    if (kind != 1 && kind != 2) {
        if (d == 30 && (m == 4 || m == 6 || m == 9 || m == 11)) d = 31;
        if (m == 2 && ((d == 28 && !IsLeapYear(y)) || (d == 29 && IsLeapYear(y)))) d = 31;
    }
    switch (kind) {
    case 1: return IncDay(date, 7);
    case 2: return IncDay(date, 14);
    case 3: m += 1; break;
    case 4: m += 3; break;
    case 5: m += 4; break;
    case 6: m += 6; break;
    case 7: y += 1; break;
    // An unknown kind returns the date unchanged, so a loop that waits for the date to advance
    // must not pass one.
    default: return date;
    }
    // Carries months past December into the next year, before the clamp needs the year for
    // February. 30 November 2024 quarterly becomes month 14, then February 2025, and its day 31 is
    // cut to 28.
    while (m > 12) { m -= 12; ++y; }
    if (m == 2) d = std::min(d, IsLeapYear(y) ? 29 : 28);
    else if (m == 4 || m == 6 || m == 9 || m == 11) d = std::min(d, 30);
    return EncodeDate(y, m, d);
}

QString DateToMDYStr(TDateTime date)
{
    int y, m, d;
    DecodeDate(date, y, m, d);
    // The slashes and the order are fixed here, so the text does not follow the user's format
    // settings.
    return Format(QStringLiteral("%d/%d/%d"), {m, d, y});
}

QString QuotedDateStr(TDateTime date)
{
    return u'\'' + DateToMDYStr(date) + u'\'';
}

TDateTime MDYStrToDate(const QString& text)
{
    // A slash that is not found leaves the parts after it empty, and those still go to the number
    // conversion. All text after the second slash counts as the year.
    const int first = text.indexOf(u'/');
    const int second = first < 0 ? -1 : text.indexOf(u'/', first + 1);
    const QString monthText = first < 0 ? text : text.left(first);
    const QString dayText = first < 0 ? QString() : (second < 0 ? text.mid(first + 1) : text.mid(first + 1, second - first - 1));
    const QString yearText = second < 0 ? QString() : text.mid(second + 1);
    return EncodeDate(DecimalStrToInt(yearText), DecimalStrToInt(monthText), DecimalStrToInt(dayText));
}

TDateTime StrToDateSafe(const QString& text, const TFormatSettings& settings)
{
    // The blank separator is exchanged for a slash in both the text and a copy of the settings,
    // leaving the caller's settings as they were. Trimming comes first, or outer blanks would turn
    // into slashes too.
    if (settings.DateSeparator == u' ') {
        TFormatSettings slash = settings;
        slash.DateSeparator = u'/';
        QString t = text.trimmed();
        t.replace(u' ', u'/');
        return StrToDate(t, slash);
    }
    return StrToDate(text, settings);
}

TDateTime StrToDateSafe(const QString& text)
{
    return StrToDateSafe(text, FormatSettings());
}

bool AreValidDates(const QString& first, const QString& second, const TFormatSettings& settings)
{
    QString a = first, b = second;
    a.remove(u'\'');
    b.remove(u'\'');
    try {
        // The parsed dates are dropped; what counts is whether the conversion raises. When either
        // text is empty only the first is parsed, even if it is the empty one. Errors other than
        // EConvertError pass to the caller.
        if (!a.isEmpty() && !b.isEmpty()) {
            StrToDateSafe(a, settings);
            StrToDateSafe(b, settings);
            return true;
        }
        StrToDateSafe(a, settings);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

bool AreValidDates(const QString& first, const QString& second)
{
    return AreValidDates(first, second, FormatSettings());
}

void SetSQLDateFormat(TFormatSettings& settings, QString& oldFormat, QChar& oldSeparator)
{
    // The old values must be saved before the assignments below overwrite them, as the caller has
    // no other way to restore them.
    oldFormat = settings.ShortDateFormat;
    oldSeparator = settings.DateSeparator;
    settings.ShortDateFormat = QStringLiteral("DD/MM/YYYY");
    settings.DateSeparator = u'/';
}

void SetSQLDateFormat(QString& oldFormat, QChar& oldSeparator)
{
    SetSQLDateFormat(FormatSettings(), oldFormat, oldSeparator);
}

QString GetBlankDateText(const TFormatSettings& settings)
{
    return Format(QStringLiteral("  %s  %s    "), {settings.DateSeparator, settings.DateSeparator});
}

QString GetBlankDateText()
{
    return GetBlankDateText(FormatSettings());
}

QString GetPreferenceDateFormat(const TFormatSettings& settings)
{
    return ReadPreferenceString(QStringLiteral("DateFormat"), settings.ShortDateFormat);
}

QString GetPreferenceDateFormat()
{
    return GetPreferenceDateFormat(FormatSettings());
}

namespace UtilityPeriodDetail {

using namespace ProjectResourceString;

void SetDateDisplayFormat(TDataSet* dataSet, const QString& format)
{
    // Accepting null here lets callers hand on a data source's dataset without testing it.
    if (!dataSet) return;
    for (int i = 0; i < dataSet->FieldCount(); ++i) {
        TField* f = dataSet->Fields(i);
        if (f->DataType() == TFieldType::ftDate || f->DataType() == TFieldType::ftDateTime)
            f->SetDisplayFormat(format);
    }
}

// These tables hold pointers to the resource strings, so the text is asked for at each use and not
// when the table is set up. January is at index 0.
const TResString* const ShortMonths[12] = {
    &STR_SHORTMONTHJAN, &STR_SHORTMONTHFEB, &STR_SHORTMONTHMAR, &STR_SHORTMONTHAPR, &STR_SHORTMONTHMAY, &STR_SHORTMONTHJUN,
    &STR_SHORTMONTHJUL, &STR_SHORTMONTHAUG, &STR_SHORTMONTHSEP, &STR_SHORTMONTHOCT, &STR_SHORTMONTHNOV, &STR_SHORTMONTHDEC};
const TResString* const LongMonths[12] = {
    &STR_MONTHJAN, &STR_MONTHFEB, &STR_MONTHMAR, &STR_MONTHAPR, &STR_MONTHMAY, &STR_MONTHJUN,
    &STR_MONTHJUL, &STR_MONTHAUG, &STR_MONTHSEP, &STR_MONTHOCT, &STR_MONTHNOV, &STR_MONTHDEC};
// Used by GetLongMonthName, while SetEnglishDateNames takes its long names from LongMonths; a
// change to one table does not reach the other.
const TResString* const MonthNames[12] = {
    &StrJanuary, &StrFebruary, &StrMarch, &StrApril, &StrMay, &StrJune,
    &StrJuly, &StrAugust, &StrSeptember, &StrOctober, &StrNovember, &StrDecember};
// Sunday comes first, the order in which the format settings keep their day names.
const TResString* const ShortDays[7] = {
    &SShortDayNameSunKst, &SShortDayNameMonKst, &SShortDayNameTueKst, &SShortDayNameWedKst,
    &SShortDayNameThuKst, &SShortDayNameFriKst, &SShortDayNameSatKst};
const TResString* const LongDays[7] = {
    &SLongDayNameSunKst, &SLongDayNameMonKst, &SLongDayNameTueKst, &SLongDayNameWedKst,
    &SLongDayNameThuKst, &SLongDayNameFriKst, &SLongDayNameSatKst};

} // namespace UtilityPeriodDetail

void SetDateFieldsFormat(const std::vector<TDataSet*>& dataSets, const TFormatSettings& settings)
{
    // The preference is read once, so all datasets of the call get the same format.
    const QString format = GetPreferenceDateFormat(settings);
    for (TDataSet* ds : dataSets)
        UtilityPeriodDetail::SetDateDisplayFormat(ds, format);
}

void SetDateFieldsFormat(const std::vector<TDataSet*>& dataSets)
{
    SetDateFieldsFormat(dataSets, FormatSettings());
}

void ApplyDateFormatToForm(const std::vector<TDataSource*>& dataSources, const TFormatSettings& settings)
{
    const QString format = GetPreferenceDateFormat(settings);
    for (TDataSource* source : dataSources)
        if (source)
            UtilityPeriodDetail::SetDateDisplayFormat(source->DataSet(), format);
}

void ApplyDateFormatToForm(const std::vector<TDataSource*>& dataSources)
{
    ApplyDateFormatToForm(dataSources, FormatSettings());
}

void SetEnglishDateNames(TFormatSettings& settings)
{
    using namespace UtilityPeriodDetail;
    for (size_t i = 0; i < 12; ++i) {
        settings.ShortMonthNames[i] = ShortMonths[i]->Text();
        settings.LongMonthNames[i] = LongMonths[i]->Text();
    }
    for (size_t i = 0; i < 7; ++i) {
        settings.ShortDayNames[i] = ShortDays[i]->Text();
        settings.LongDayNames[i] = LongDays[i]->Text();
    }
}

void SetEnglishDateNames()
{
    SetEnglishDateNames(FormatSettings());
}

QString GetShortMonthName(int month)
{
    // Month 0 is a real input here: PeriodCheckOf gives it when no dividing month is stored.
    if (month < 1 || month > 12) return QString();
    return UtilityPeriodDetail::ShortMonths[month - 1]->Text();
}

QString GetLongMonthName(int month)
{
    if (month < 1 || month > 12) return QString();
    return UtilityPeriodDetail::MonthNames[month - 1]->Text();
}

TDateTime AcceptDate(TDateTime date)
{
    return date;
}
