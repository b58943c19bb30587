#pragma once
// The window "Export Import Transaction": the registrations of records waiting to be sent (or
// sent) filtered by two check trees, ticked and exported to one exchange file; received files
// imported one after another; the history of runs with each run's log, the run written back to
// files and a run deleted. The filter of the trees is stored in the company file. Another
// workstation's changes to branches, preferences, runs or registrations mark the caption stale
// until the clerk refreshes.

#include "exchange/ExtractMaintainDM.h"
#include "ui/AnchestorForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TIBDatabase;
class TIBEvents;

class TfrmMaintainExtractor : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmMaintainExtractor(TIBDatabase* database, QWidget* owner = nullptr);
    ~TfrmMaintainExtractor() override;

    TdmExtractData* Module() const { return FModule.get(); }
    TExtractFilter& Filter() { return FFilter; }
    const std::vector<TEximRun>& Runs() const { return FRuns; }
    static QStringList EventNames();
    static QString StaleMarker();

    QTabWidget* pgExtractData = nullptr;
    QWidget *tsExtractData = nullptr, *tsEximHist = nullptr, *FilterPanel = nullptr, *panelErrorLog = nullptr;
    QCheckBox *chkDate = nullptr, *chkSourceDate = nullptr;
    QLabel *lblFrom = nullptr, *lblTo = nullptr, *lblSourceFrom = nullptr, *lblSourceTo = nullptr;
    QDateEdit *edtStartDate = nullptr, *edtEndDate = nullptr, *edtStartSourceDate = nullptr, *edtEndSourceDate = nullptr;
    QTreeWidget *TreeCheckFilter = nullptr, *jvCheckTransType = nullptr;
    QTableWidget *DBGrid = nullptr, *dbgEximHist = nullptr, *dbgErrorLog = nullptr;
    QPushButton *btnCloseFilter = nullptr, *btnDetaultFilterSetting = nullptr, *btnSaveSetting = nullptr;
    QPushButton *btnFilter = nullptr, *btnRefresh = nullptr, *btnEximPref = nullptr, *btnSelectAll = nullptr,
                *btnSelectNone = nullptr, *btnCheckSelected = nullptr, *btnExtractData = nullptr, *btnImportData = nullptr;
    QPushButton *btnExtractExim = nullptr, *btnDeleteExim = nullptr, *btnRefreshExim = nullptr, *btnConvertLog = nullptr;
    QProgressBar* pnlStatusBar = nullptr;
    QMenu *PopupMenu1 = nullptr, *PopUpExim = nullptr;
    TIBEvents* IBEvents = nullptr;

    // The file dialogs, replaceable (each starts in the given folder; empty when cancelled).
    std::function<QString(const QString& folder)> AskSaveFileName;
    std::function<QStringList(const QString& folder)> AskOpenFileNames;
    // Opens the export and import preferences.
    std::function<void()> ShowPreferences;

    void Refresh();
    void DefaultFilter();
    void SaveFilter();
    void ExportClick();
    void ImportClick();
    void ToggleRow(int row);
    // Opens the record of the selection's row in its window (a double click on the row).
    void OpenRow(int row);
    // Told each step the status bar shows (done, count), for a watcher of the run.
    std::function<void(int, int)> OnProgressShown;
    void CheckSelectedClick();
    void CheckAll(bool uncheck);
    void SortByColumn(int column);
    void ReopenRuns();
    void ShowLogClick();
    void DeleteRunClick();
    void ConvertLogClick();
    void MarkStale(const QString& eventName);

protected:
    void FormCreate(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildWindow();
    void FillTrees();
    void TicksFromFilter();
    void TicksToFilter();
    void LoadStoredFilter();
    void ShowDates();
    void ShowSourceDateFields();
    void ShowRows();
    void ShowRow(int row);
    void UpdateButtons();
    void ShowProgress(int done, int count);
    void ShowRuns();
    QTreeWidgetItem* Leaf(QTreeWidget* tree, const QString& key) const;
    std::unique_ptr<TdmExtractData> FModule;
    TIBDatabase* FDatabase;
    TExtractFilter FFilter;
    std::vector<TEximRun> FRuns;
    int FSortColumn = -1;
    bool FSortDescending = false;
};

void RegisterExchangeForms();
