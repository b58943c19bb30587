#pragma once
// The project list and the project profit-and-loss list: every project but the root of the
// project tree, printed as the tree itself (ordered by the top project's number, then by the
// project's place below it), a project with sub-projects in bold and each project's number and
// name moved right by its depth. The project list is what the projects list window prints, with
// the window's filters and sort column; the profit-and-loss list adds each project's revenue,
// cost of goods sold, expense and profit or loss over the report's period and is listed in the
// report index with the other project reports (the Report right on projects).

#include "reports/projects/NvxReportProject.h"

class TNvxReportProjectlist : public TNvxReportProject {
    NVX_REPORT_CLASS(TNvxReportProjectlist)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle();
    void DefineReport() override;

    // Each appends its lines to the cell scripts of the column added last: the cell moves right
    // by 10 units per tree level, keeping its right edge; the cell prints bold when the project
    // has sub-projects.
    void AddIndentScript();
    void AddParentBoldScript();
};

class TNvxReportProjectList_PL : public TNvxReportProjectlist {
    NVX_REPORT_CLASS(TNvxReportProjectList_PL)
public:
    static int GetIndexGroup() { return 12; }
    static QString GetReportDescription();
    void DefineReport() override;
};

// Registers the two lists with the report registry (a second call changes nothing).
void RegisterProjectTreeListReports();
