#pragma once
// The bases of the project reports. They settle for every descendant which right opens the
// report, whether the report index lists it (group 12) and how the choice of a project narrows
// its query:
//
// - TNvxReportProject: the reports of the report index; the Report right on projects (PROJR).
// - TNvxReportProjectFiltered: the printouts a project window opens for the project on screen;
//   the Create or Edit right on projects (PROJC, PROJE), not listed. The window hands over the
//   document number, which narrows the report through the document key column: the number is
//   compared for equality as a bound value, so a number holding "'", "%" or "_" finds exactly
//   its own document.
// - TNvxReportViewJob: a filtered report over the job view (VIEW_PROJECTJOB) with the four
//   script writers that format a row by its view type.
// - TNvxReportByProject: reports over all projects with the project of the report-format
//   dialog's project filter as a condition on one related table (bound as PARAMPROJECTID).
// - TNvxReportByProject_Filter: the same over contractor projects only.
//
// The bases are not registered; their descendants are.

#include "reports/framework/NvxReport.h"

class TNvxReportProject : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportProject)
public:
    static int GetIndexGroup() { return 12; }
    bool HasViewRight() const override;
};

class TNvxReportProjectFiltered : public TNvxReportProject {
    NVX_REPORT_CLASS(TNvxReportProjectFiltered)
public:
    static int GetIndexGroup() { return -1; }
    bool HasViewRight() const override;
    // The used column that holds the document number.
    QString GetFilterColumn() const override { return QStringLiteral("PROJECT.PROJECTNO"); }
    // The document number narrows the report to that document: equal, never a pattern.
    void SetFilterText(const QString& text) override;
};

// The text that compares a column with one value for equality; the quoted value is bound by the
// report generator when the statement is built.
QString ProjectEqualFilter(const QString& column, const QString& value);
// A text as a literal of the report scripts (single quotes, inner quotes doubled).
QString ProjectScriptQuoted(const QString& text);

class TNvxReportViewJob : public TNvxReportProjectFiltered {
    NVX_REPORT_CLASS(TNvxReportViewJob)
public:
    // Each appends its lines to the cell scripts of the column added last.
    // The cell prints only on job rows (view type 1).
    void AddBlankUnlessViewType1();
    // The cell prints nothing on rows of view type -1 or 2.
    void AddBlankOnViewTypeMinus1Or2();
    // Job rows shift 10 units right, keeping their right edge; view-type-0 rows print bold.
    void AddIndentAndBoldByViewType();
    // Subtotal rows (view type 2) get a rule above and bold; rows neither 1 nor 2 print nothing.
    void AddSubtotalFrameScript();

protected:
    void AddLastColumnScript(std::initializer_list<QString> lines);
};

class TNvxReportByProject : public TNvxReportProject {
    NVX_REPORT_CLASS(TNvxReportByProject)
public:
    // The alias of the related table that receives the project condition.
    virtual QString GetProjectTableAlias() const { return QStringLiteral("PROJECT"); }
    void PrepareRelatedTables(const TRptNode& root) override;

protected:
    // The first related table of the project alias (exact letter case); null when none.
    TRptNode ProjectTable(const TRptNode& root) const;
};

class TNvxReportByProject_Filter : public TNvxReportByProject {
    NVX_REPORT_CLASS(TNvxReportByProject_Filter)
public:
    void DefineReport() override;
    QString GetProjectTableAlias() const override { return QStringLiteral("CONTRACTORPROJECT"); }
    void PrepareRelatedTables(const TRptNode& root) override;
};
