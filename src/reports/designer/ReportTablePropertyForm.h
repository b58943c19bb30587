#pragma once
// "Report Tables Properties": the tables a report's query reads (the definition's RELATEDTABLES)
// with their join texts. The user adds tables, or clears the report's tables, columns and
// groups; OK posts WM_REPORT_REBUILD (1237, 0, 1) to the window in Tag, which takes the copy.
// Like the format designer it works on its own copy of the definition. Only rows added here
// reach the copy (appended after the tables it had); a table added must be named by one word and
// its join text must be one condition or join of its own, so that what is typed here cannot end
// or extend the report's statement.
//
// Main thread only.

#include "reports/framework/ReportDefinition.h"
#include "ui/AnchestorForm.h"

#include <vector>

class QPushButton;
class QTableWidget;
class TLanguageForm;

class TfrmRelatedTables : public TAnchestorForm {
    Q_OBJECT
public:
    // The form on a copy of the definition, its grid filled.
    static TfrmRelatedTables* CreateOnDefinition(QWidget* owner, const TReportDefinition& definition);
    ~TfrmRelatedTables() override;

    void SetTag(HWND window) { FTag = window; }
    HWND Tag() const { return FTag; }
    TReportDefinition& ReportDoc() { return FReportDoc; }

    // The rows of the grid: table name, join text and 0 (a table of the definition) or 1 (added).
    struct TTableRow {
        QString TableName;
        QString JoinFields;
        int TableState = 0;
    };
    std::vector<TTableRow> Rows() const;
    // The longest table name and join text a row holds.
    static constexpr int MaxTableNameLength = 100;
    static constexpr int MaxJoinFieldsLength = 500;
    // A new row at the end (marked as added) with the current cell on its table name.
    void AppendRow();
    void FillTables();
    // The added rows become tables of the copy (a row added and left empty is none); raises
    // (and stores nothing) for a row whose name or join text is refused.
    void StoreNewTables();
    void ClearTables();

    QTableWidget* NvDBGrid1 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* BitBtn1 = nullptr;

protected:
    void FormCreate(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit TfrmRelatedTables(QWidget* owner, const TReportDefinition& definition);
    void DeleteCurrentRow();

    TReportDefinition FReportDoc;
    TRptNode FRoot;
    HWND FTag = 0;
    std::vector<int> FStates;
    TLanguageForm* FLanguageForm = nullptr;
};
