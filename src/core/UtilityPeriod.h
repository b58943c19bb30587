#pragma once
// Fiscal periods and dates of the shared routine library: the period check before a
// document is saved, the company's default period, fiscal period numbers, recurrence dates,
// dates in SQL text, tolerant date reading, and month and day names from the language texts.

#include "rtl/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>
#include <vector>

class QObject;
class QVariant;
class QWidget;
class TDataSet;
class TDataSource;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;
struct TFormatSettings;

// Checks a document date against the company's fiscal periods (CHECK_PERIOD). Raises the
// period message naming the caption, or the silent abort when a range warning is cancelled.
// With onlyDividingPeriod set only the accountant's-copy dividing period is enforced.
void CheckTransactionPeriod(TIBSQL& q, const QString& caption, QWidget* control, TDateTime date,
                            bool onlyDividingPeriod);
// The same check in two steps, for a save that reads it with its other facts in one call:
// PeriodCheckColumns are three columns of a select, bound in order with PeriodCheckValues(date);
// PeriodCheckOf takes them from the row at column first; ApplyPeriodCheck acts on them as
// CheckTransactionPeriod does.
// The last fiscal year the company information takes (its year is entered with two digits).
constexpr int LastEnteredFiscalYear = 2049;
struct TPeriodCheck {
    int Res = 0;
    int DividedMonth = 0;
    int DividedYear = 0;
};
QString PeriodCheckColumns();
QList<QVariant> PeriodCheckValues(TDateTime date);
TPeriodCheck PeriodCheckOf(TIBSQL& q, int first);
void ApplyPeriodCheck(const TPeriodCheck& check, const QString& caption, QWidget* control, bool onlyDividingPeriod);
// Moves the company's default period to the date's period when that is later than the
// default period and not later than the server's current month.
void AdvanceDefaultPeriod(TIBSQL& q, TDateTime date);
// Whether AdvanceDefaultPeriod would move the default period now, for a save that reads it with its
// other facts in one call: one column of a select (1 when it would, else 0), bound in order with
// DefaultPeriodMoveValues(date). A save that read 0 in its own transaction a moment before leaves
// the step out: the update would change nothing (the period only moves back by the settings).
QString DefaultPeriodMovesColumn();
QList<QVariant> DefaultPeriodMoveValues(TDateTime date);
// The same as one step of a document's save: another user saving at the same moment may be
// moving the default period too. The period is a convenience of the entry forms, so a row
// that user holds leaves this step undone (it is one statement, which fails whole) and the save goes on;
// any other failure is raised.
// moves, when given, is what the save's own read of DefaultPeriodMovesColumn gave: false leaves
// the step out.
void AdvanceDefaultPeriodUnlessHeld(TIBDatabase* database, TIBTransaction* transaction, TIBSQL& q, TDateTime date,
                                    std::optional<bool> moves = std::nullopt);
// StartDate of the company, or today when it is empty.
TDateTime GetCompanyStartDate(TIBSQL& q);

// Fiscal period (1-12) and fiscal year of a date; always true. With periods starting on
// startDay (above 1) a day from startDay on is in the period named after the next month, and
// in that month's fiscal year.
bool GetFiscalPeriodOfDate(int startDay, int startMonth, TDateTime date, int& period, int& fiscalYear);
// Today with its day replaced by `day`, in the month before when today's day is smaller.
TDateTime GetPeriodStartDate(int day);
TDateTime GetPeriodStartDate(int day, TDateTime today);
// Last date of the month from the days-per-month table.
TDateTime MonthEndDate(int month, int year);
// First day of the following month minus one day.
TDateTime EndOfMonthDate(int month, int year);
// Recurrence kinds: 1 weekly, 2 every two weeks, 3 monthly, 4 quarterly, 5 every four
// months, 6 half-yearly, 7 yearly; month ends stay month ends.
TDateTime NextRecurrenceDate(int kind, TDateTime date);

// "month/day/year" without leading zeros, the form SQL text carries dates in.
QString DateToMDYStr(TDateTime date);
QString QuotedDateStr(TDateTime date);
// Reads the month/day/year form back; raises EConvertError for parts that are no integers.
TDateTime MDYStrToDate(const QString& text);

// Every routine below that reads or changes format settings takes them as an argument; the
// form without them works on the program-wide settings (FormatSettings()).

// Reads a date in the short date format; a blank date separator accepts blanks between the parts.
TDateTime StrToDateSafe(const QString& text, const TFormatSettings& settings);
TDateTime StrToDateSafe(const QString& text);
// True when the texts (single quotes removed) are dates; the second only when both are given.
bool AreValidDates(const QString& first, const QString& second, const TFormatSettings& settings);
bool AreValidDates(const QString& first, const QString& second);
// Switches the short date format to "DD/MM/YYYY" with '/'; the caller restores the returned values.
void SetSQLDateFormat(TFormatSettings& settings, QString& oldFormat, QChar& oldSeparator);
void SetSQLDateFormat(QString& oldFormat, QChar& oldSeparator);
// The look of an empty date edit: "  /  /    " with the date separator.
QString GetBlankDateText(const TFormatSettings& settings);
QString GetBlankDateText();
// The user's display format of dates (PREFERENCES\DateFormat), default the short date format.
QString GetPreferenceDateFormat(const TFormatSettings& settings);
QString GetPreferenceDateFormat();
// Gives every date and date-time field of the datasets a data module holds the user's date
// display format (GetPreferenceDateFormat).
void SetDateFieldsFormat(const std::vector<TDataSet*>& dataSets, const TFormatSettings& settings);
void SetDateFieldsFormat(const std::vector<TDataSet*>& dataSets);
// The same for the datasets behind a form's data sources (sources without a dataset skipped).
void ApplyDateFormatToForm(const std::vector<TDataSource*>& dataSources, const TFormatSettings& settings);
void ApplyDateFormatToForm(const std::vector<TDataSource*>& dataSources);
// Puts the month and day names of the language texts into the format settings.
void SetEnglishDateNames(TFormatSettings& settings);
void SetEnglishDateNames();
// Month names of the language texts; empty for a month outside 1-12.
QString GetShortMonthName(int month);
QString GetLongMonthName(int month);
TDateTime AcceptDate(TDateTime date);
