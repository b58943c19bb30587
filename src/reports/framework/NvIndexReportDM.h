#pragma once
// The report index: the report categories, the registered reports of a category (with the
// separating lines between their sub-groups), the memorized reports and designed report files
// of the company with their import, export and deletion. The "Index to Reports" window shows
// what this module lists.
//
// Main thread only.

#include "reports/framework/NvRptMemorized.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <vector>

class TRegisterReportClass;

// One category of the index: its caption and report-index group.
struct TIndexCategory {
    QString Caption;
    int Group = 0;
};

// One entry of a category's report list: a report (class name and title) or a separating line
// (no class name), or the single "Not Available" line of a category the company does not use.
struct TIndexEntry {
    QString ClassName;
    QString Title;
    bool IsSpacer = false;
};

// The group that lists memorized reports and the one that lists designed report files.
inline constexpr int IndexGroupMemorized = 17;
inline constexpr int IndexGroupDesigned = 18;

class TdmNvIndexReport {
public:
    explicit TdmNvIndexReport(TNvReportMemorized& store) : FStore(store) {}

    // The 18 categories, in the window's order.
    static std::vector<TIndexCategory> Categories();
    // The registered reports of a group in registration order; two separating lines never follow
    // each other. Group 12 only while the company uses projects, 13 only while it uses
    // departments; otherwise the one entry "Not Available".
    static std::vector<TIndexEntry> ListGroup(const TRegisterReportClass& registry, int group, bool projectsUsed, bool departmentsUsed);
    // The description of a registered class; empty for a name that is not registered.
    static QString Description(const TRegisterReportClass& registry, const QString& className);

    // Memorized reports (group 17, type 0) or designed report files (group 18, type 1).
    std::vector<TMemReportRow> OpenMemReports(int group);
    // Imports files as rows of the group (administrators only): a memorized report takes its
    // name from the title of its report-title header line and must be a sound definition; a
    // designed report file takes its file name. A file that cannot be taken is skipped with the
    // message "File %1 is not a valid KESTROVA report type!. File Skipped.", which is returned;
    // the others are committed together.
    QStringList ImportFiles(const QStringList& files, int group);
    // Writes the row's stored report to the file unchanged.
    void ExportRow(int reportID, const QString& fileName);
    // The name the delete confirmation asks about: the row's name, or "selected Memorize
    // Reports" for more than one row.
    static QString DeleteCaption(const std::vector<TMemReportRow>& rows);
    // Deletes the rows in order, each under the delete right; stops at the first refusal (the
    // rows before it stay deleted, each committed).
    void DeleteRows(const std::vector<int>& reportIDs);

private:
    TNvReportMemorized& FStore;
};
