#pragma once
// Opening a report straight from a form: the Journal button of a document, the print command of
// a list, a register's drill into one record.
//
// TShowPage_Report builds a report-drill request (a related-page XML document naming the report
// class, with filter lines, sort groups, columns and the record key) and either opens the
// signed-in user's memorized version of that report or hands the request to the page registry,
// which runs the registered report class by name. TShowPage_MemorizedReport opens one stored
// report (a MEMREPORTS row) by its ID. Neither is a page class; callers create and free them.
//
// Main thread only; the MEMREPORTS reads run in short read transactions of their own.

#include "rtl/DateTime.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtXml/QDomDocument>

#include <cstdint>
#include <functional>

// The date as "DD/MM/YYYY", the slash being the date separator of the program's format settings.
QString DateToDMYText(TDateTime date);

class TShowPage_Report {
public:
    // A request for the report class: DRILLTYPE REPORTDRILL, PAGENAME the class name; plain
    // layout on, the other flags off.
    explicit TShowPage_Report(const QString& reportClassName);
    ~TShowPage_Report();
    TShowPage_Report(const TShowPage_Report&) = delete;
    TShowPage_Report& operator=(const TShowPage_Report&) = delete;

    QDomDocument& Document() noexcept { return FDocument; }
    // The RELATEDPAGE root.
    QDomElement Page() const { return FDocument.documentElement(); }

    // Open the report format form before the preview.
    bool ModifyBeforePreview() const noexcept { return FModifyBeforePreview; }
    void SetModifyBeforePreview(bool v) noexcept { FModifyBeforePreview = v; }
    // Open the user's memorized report of the class when there is one.
    bool UseMemorized() const noexcept { return FUseMemorized; }
    void SetUseMemorized(bool v) noexcept { FUseMemorized = v; }
    // Show the report plain (no analysis, portrait).
    bool PlainLayout() const noexcept { return FPlainLayout; }
    void SetPlainLayout(bool v) noexcept { FPlainLayout = v; }

    // Appends a filter line: field name, operator and value joined by "#".
    void AddFilter(const QString& filterLine);
    // A filter on a field by a value as the user typed or picked it: written as one text
    // literal (its quotes doubled), which the report binds as a parameter of its statement, so
    // that a description holding an apostrophe filters exactly that description.
    void AddFilterValue(const QString& fieldName, const QString& op, const QString& value);
    // A filter on a date field: the dates from and to, both included, bound the same way.
    void AddFilterDates(const QString& fieldName, TDateTime from, TDateTime to);
    // "PARAMDATE1#=#" (or 2) followed by the date as DateToDMYText writes it.
    void SetParamDate1(TDateTime date);
    void SetParamDate2(TDateTime date);
    // From the company's start date to today.
    void SetDefaultPeriod();
    void AddGroup(const QString& fieldName, bool descending, bool showHeader, bool showFooter);
    // One sort item: a field name, optionally a blank and ASC or DESC (any letter case); another
    // word raises "Unknown Order By format!" and adds nothing.
    void AddOrderBy(const QString& orderBy);
    // Sort items separated by commas, each trimmed; the last one is added also when empty.
    void AddOrderByList(const QString& orderByList);
    void AddColumn(const QString& columnName, bool visibleOnView);
    // The record key handed to the report.
    void SetRelationID(const QString& relationID);
    // The report's item filter: the item by its number and its place in the item tree (its left
    // and right bounds), shown in the report's options when visible.
    void SetItemFilter(const QString& itemNo, int lft, int rgt, bool visible);

    void Preview() { Execute(false); }
    void Print() { Execute(true); }

private:
    void Execute(bool printDirect);
    QString Text(const QString& tag) const;

    QDomDocument FDocument;
    bool FModifyBeforePreview = false;
    bool FUseMemorized = false;
    bool FPlainLayout = true;
};

// The ReportID of the user's own MEMREPORTS row for the class whose ReportType is 2; -1 when none.
int32_t FindOwnMemorizedReport(const QString& reportClassName, int32_t userID);

// One stored report as read from MEMREPORTS, for the report framework to show.
struct TMemorizedReport {
    int32_t ReportID = -1;
    // 0 a stored definition, 1 a designed layout, 2 a stored definition of a registered class.
    int32_t ReportType = 0;
    QString ClassName;
    QByteArray Report;
    bool CanModify = true;
};

// Shows a stored report; the report framework installs it. Without one a stored report cannot
// be opened, and Open says so.
using TMemorizedReportOpener = std::function<void(const TMemorizedReport& report)>;
void SetMemorizedReportOpener(TMemorizedReportOpener opener);

class TShowPage_MemorizedReport {
public:
    explicit TShowPage_MemorizedReport(int32_t reportID) : FReportID(reportID) {}

    int32_t ReportID() const noexcept { return FReportID; }
    bool CanModify() const noexcept { return FCanModify; }
    void SetCanModify(bool v) noexcept { FCanModify = v; }

    // Reads the row and shows it by its type; a stored definition that fails to load is
    // reported as "Failed to load Memorized Report." (a missing view right keeps its own
    // message); an unknown type shows nothing.
    void Open();

private:
    int32_t FReportID;
    bool FCanModify = true;
};
