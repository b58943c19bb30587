#pragma once
// The "Index to Reports" window: the report categories on the left, the reports of the chosen
// category on the right (or the memorized reports and designed report files of the company in a
// grid), the description of the chosen report below. It opens reports, and imports, exports and
// deletes stored reports through the report index module (NvIndexReportDM.h).

#include "reports/framework/NvIndexReportDM.h"
#include "ui/AnchestorForm.h"

#include <functional>
#include <memory>

class QAction;
class QLabel;
class TIBEvents;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QWidget;

class TfrmNvIndexReport : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmNvIndexReport(QWidget* owner = nullptr);
    ~TfrmNvIndexReport() override;

    // The focused and selected category becomes the one of that group.
    void SelectGroup(int group);
    int SelectedGroup() const;
    // Opens the chosen report (Preview, a double click, Ctrl+Enter).
    void OpenSelected();
    void ImportReports();
    void ExportReport();
    // Deletes the chosen grid rows after two confirmations.
    void DeleteSelected();

    // The file choices (replaced by tests): files to import, the file to export to.
    std::function<QStringList(int group)> ChooseImportFiles;
    std::function<QString(int group, const QString& suggested)> ChooseExportFile;

    QListWidget* lvMain = nullptr;
    QListWidget* lvDetail = nullptr;
    QWidget* pnlMemRpt = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPlainTextEdit* meDescription = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnExport = nullptr;
    // The grid's pop-up commands: Delete (Ctrl+Del, only while the grid has rows) and the
    // hidden Multi Select (F2).
    QAction* popDelete = nullptr;
    QAction* popMultiSelect = nullptr;
    // The listener that reads the grid again when any workstation changes the stored reports.
    TIBEvents* MemReportEvents() const { return FMemReportEvents.get(); }

protected:
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void ApplyColorScheme() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CategoryChanged();
    void DetailChanged();
    void LoadMemReports();
    // The grid read again after another change, the chosen rows still chosen where they remain.
    void ReloadMemReports();
    std::vector<int> ChosenReportIDs() const;
    void SetCommandsEnabled(bool enabled);

    std::unique_ptr<TNvReportMemorized> FStore;
    std::unique_ptr<TdmNvIndexReport> FIndex;
    std::vector<TIndexEntry> FEntries;
    std::vector<TMemReportRow> FRows;
    std::unique_ptr<TIBEvents> FMemReportEvents;
    class TNvFormProperty* FFontProperty = nullptr;
};

// Opens the window with the category of the group (a second call brings the open one forward).
TfrmNvIndexReport* ShowIndexReport(int group);
