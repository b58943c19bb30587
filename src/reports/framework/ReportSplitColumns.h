#pragma once
// The columns an analysis report spreads its measure over: the periods of the report's range (one
// table of the per-period procedure and one column a period), or a second subject across the page
// (a cross table).
//
// Main thread only.

#include "reports/framework/ReportDefinition.h"

#include <QtCore/QString>

class TNvxReport;

// What one report's period split joins and shows.
struct TReportPeriodSplit {
    const char* Table = nullptr;   // the per-period procedure, also the stem of its aliases
    const char* Measure = nullptr; // the measure column with its point (".SALESAMOUNT")
    const char* Join = nullptr;    // its join: the two dates, then the period's number twice
    // The previous measure columns' filter lines go on every period column (each line once).
    bool CarryFilters = false;
    // A period of one day is titled in the definition's date format (FORMATDATE).
    bool DayInDateFormat = false;
};

// The amount per period: one table and column of the procedure per period of the split
// (SPLITAMOUNT) over the report's dates, then, with a split, the whole range's column titled
// totalTitle. Rebuilt at every run: of the previous measure columns only their widths by position,
// whether the total was shown and (when the split carries them) their filter lines stay. A row
// stays when at least one period is not zero; the groups on the measure sort by the first period
// (none: they go). A split whose periods would take the statement past what the database joins is
// refused before anything runs, with tooManyFormat (the periods, then how many fit).
void PrepareReportPeriods(TNvxReport& report, const TRptNode& root, const TReportPeriodSplit& split, const QString& totalTitle,
                          const QString& tooManyFormat);

// The width of a period column of the split kind.
int ReportPeriodWidth(int split);

// The most period columns a split may have when the rest of the statement joins `others` tables
// and procedures (the whole range's column among them): Firebird 3 refuses a statement of more
// than 255 contexts.
int ReportPeriodsThatFit(int others);

// The tables and procedures a definition's statement joins besides its period tables: every
// related table and one join per lookup step of a column or group named through a lookup alias.
int ReportStatementContexts(const TRptNode& root);

// The report shown as a cross table in landscape: `rows` down the side, `columns` across, the
// content field in the cells; endlessWidth lets the page grow with the columns.
void DefineReportCrossTable(const TRptNode& root, const char* rows, const char* columns, const char* content, bool endlessWidth);
