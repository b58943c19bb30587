#pragma once
// The functions of the program's own that every generated report's script may call: drill-down
// and sorting from the preview, running totals of the group footers, and lookups and formatters
// (commission rules, fixed-asset history texts, transaction names, tax rounding, month names,
// amounts in words, quantities in other units, work-in-process amounts). The generator declares
// them on its report with RegisterScriptFunctions and answers them through CallScriptFunction.

#include "report/ReportData.h"

#include <QtCore/QStringList>
#include <QtCore/QVariant>

#include <functional>

class TfrxReport;
class TIBSQL;
class TIBTransaction;

class TNvReportScriptFunctions {
public:
    TNvReportScriptFunctions();

    // The twenty declarations, in their order.
    static const QStringList& Declarations();

    // Adds the declarations to the report (no category, no description) and makes
    // CallScriptFunction the report's user-function handler.
    void RegisterScriptFunctions(TfrxReport& report);
    // Answers a call by the name (upper case, as the report hands it over); an unknown name, or
    // any call while the functions are switched off, leaves the result unassigned.
    QVariant CallScriptFunction(const QString& upperName, QVariantList& args);

    bool UserFunctionsEnabled() const { return FEnabled; }
    void SetUserFunctionsEnabled(bool enabled) { FEnabled = enabled; }

    // The running totals of CalcSum.
    TNvxAggregate& Aggregate() { return FAggregate; }

    // What the generator does for DrillMemo (a non-empty tag) and SortTheColumn (any tag).
    std::function<void(const QString& tag)> OnDrillMemo;
    std::function<void(const QString& tag)> OnSortTheColumn;
    // The transaction tables of the drill-down: table 1 gives the page class of a code, table 2
    // the page class of its type, table 3 the transaction name of a source and type joined. The
    // code arrives with its blanks removed; an unknown code gives the empty text.
    std::function<QString(int table, const QString& code)> TransactionTable;
    // The sentence that describes a commission rule, composed with the statement given (on the
    // call's own transaction).
    std::function<QString(TIBSQL& q, int commissionID)> DescribeCommission;
    // The snapshot the report's statement is read in while it is being prepared (null: none);
    // the statement totals the script asks for are read in it.
    std::function<TIBTransaction*()> ReportSnapshot;

    // The single functions (arguments already converted).
    static QString GetFAOldValueText(TIBSQL* q, Currency oldValue, int changeCode);
    static QString GetFAHistDescription(const QVariantList& args);
    static QString GetDateFromParamDate(const QString& format, const QString& paramDate);
    static QString GetMonthDesc(int month);
    static QString GetStrMonthInd(int month);
    static QString DepreciationMethodName(int method);
    static Currency PembulatanTax(Currency rate, Currency amount);

private:
    // Runs work with a statement on a read transaction of its own on the company database;
    // both are freed however the work ends.
    static QVariant WithCompanyStatement(const std::function<QVariant(TIBSQL& q)>& work);
    // The same in the report's snapshot when it has one (left open for the report).
    QVariant WithReportStatement(const std::function<QVariant(TIBSQL& q)>& work);

    QVariant CalcSum(int type, const QString& alias, Currency value);

    bool FEnabled = true;
    TNvxAggregate FAggregate;
};
