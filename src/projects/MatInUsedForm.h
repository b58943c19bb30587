#pragma once
// The material-in-use window: number, date, contractor project, warehouse and description over a
// page of material lines (typed by item number into the empty last row, or taken from the
// project's budget or jobs) and a page of labour cost lines of the project's cost budget. The
// document lives in its data module; the list window shows the documents a filter passes.

#include "projects/LabourCostEntryForm.h"
#include "projects/ProjectListSort.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QStringList>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TdmMatInUsed;
class TLanguageForm;

class TfrmMatInUsed : public TfrmLabourCostEntry {
    Q_OBJECT
public:
    TfrmMatInUsed(QWidget* owner, TIBDatabase* database, int documentID, int projectID, int userID);
    ~TfrmMatInUsed() override;

    TdmMatInUsed& Module() { return *FModule; }

    QLineEdit* editUsedNo = nullptr;
    TDateEdit* edtUsedDate = nullptr;
    QLineEdit* edtProjectNo = nullptr;
    // the project by its name (the number box beside it takes it by number)
    QComboBox* cboProject = nullptr;
    QLabel* lblWarehouse = nullptr;
    QComboBox* lcWarehouse = nullptr;
    QLineEdit* edtDescription = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTableWidget* gdMaterial = nullptr;
    QTableWidget* gdCost = nullptr;
    // "Select Material Budget" / "Select Material Job": the drop-down button and its choices.
    QToolButton* btnSelectData = nullptr;
    QMenu* popSelectData = nullptr;
    QAction* mnuSelectJob = nullptr;
    QAction* mnuSelectBudget = nullptr;
    QPushButton* btnDeleteLine = nullptr;
    QComboBox* lcCost = nullptr;
    QPushButton* btnAddCost = nullptr;
    // "Serial No." (Ctrl+O) of the current material line.
    QAction* SerialNo1 = nullptr;

    enum MaterialColumn { ColItemNo, ColItemDescription, ColQuantity, ColUnit, ColWarehouse, ColNotes, ColQtyControl,
                          MaterialColumns };
    enum CostColumn { ColCostNo, ColCostDescription, ColCostQuantity, ColCostUnit, ColStandardCost, ColTotalCost, ColCostNotes,
                      CostColumns };

    bool Save();
    void SaveAndNew();
    void SaveAndNext();
    void SaveAndPrevious();
    void Print();
    // The lines from the project by the ticked choice of the drop-down button.
    void SelectFromProject();
    void TakeFromBudget();
    void TakeFromJobs();
    void AddCost();
    void DeleteCurrentLine();
    // The serial-number entry of a material line (of an item that keeps serial numbers).
    void EnterLineSerialNumbers(int row);
    // The searches behind a material line's item and warehouse (a double click on the cell).
    void SearchItem(int row, const QString& typed = QString());
    void SearchWarehouse(int row, const QString& typed = QString());
    // The item card opened from the item search writes the number of the item it saved here and
    // tells the window (1030): a new material line takes the item.
    QString NewItemBuffer;
    // The budget-item and job selections (the clerk's keys, as the module takes them); true on OK.
    std::function<bool(QStringList& keys)> ChooseBudgetItems;
    std::function<bool(QStringList& keys)> ChooseJobs;

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    void FormShow(QObject* sender) override;
    // The number, the date and the project show in the entry colour.
    void UpdateEditColors() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildControls();
    void FillWarehouses();
    void ApplyWarehousePerLine();
    void RequireProject();
    void FillProjects();
    void FillCosts();
    void ShowHeader() override;
    void ShowLines();
    // The materials page's caption tells the current line and the count: "#2 | 5 Materials".
    void ShowMaterialPosition();
    void ShowCosts();
    void MaterialChanged(int row, int column);
    void CostChanged(int row, int column);
    bool CommitOpenEditor() override;
    void TakeHeader() override;

    std::unique_ptr<TdmMatInUsed> FModule;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    QString FMaterialCaption;
};

// The list of materials in use: the documents of a date range (and one project), opened with
// Enter or a double click, new ones with the New button, deleted whole, printed.
class TfrmMatInUses : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmMatInUses(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmMatInUses() override;

    TdmMatInUsed& Module() { return *FModule; }

    QCheckBox* chkDate = nullptr;
    TDateEdit* edtStartDate = nullptr;
    TDateEdit* edtEndDate = nullptr;
    QComboBox* lcProject = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnOpen = nullptr;
    QPushButton* btnDelete = nullptr;
    // shows and hides the filter panel
    QPushButton* btnFilter = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnRefresh = nullptr;
    // "Find by used no." and "Find by description": typing sorts by the column and goes to the
    // first document that starts with the text.
    QLineEdit* edtFindCode = nullptr;
    QLineEdit* edtFindDesc = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    void Reload();
    void OpenCurrent();
    void DeleteCurrent();
    void Print();
    // Opens a document (its ID; -1 a new one). The entry window by default.
    std::function<void(int id)> OpenDocument;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRows();
    bool FindDocument(int column, const QString& text);
    std::unique_ptr<TdmMatInUsed> FModule;
    QString FFindCodeHint;
    QString FFindDescHint;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;

public:
    // The list's sort (by its column titles and the pop-up menu).
    TProjectListSort Sort;
};

void RegisterMatInUsedForms();
