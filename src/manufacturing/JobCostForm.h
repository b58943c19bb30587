#pragma once
// The job-costing window: the sheet's batch number, date, template, job cost account, warehouse
// and description, its item lines and its expense lines on two pages, the job's total and the
// "Finished" mark, over the job-costing data module. A line is taken in when the cursor leaves
// it or the sheet is saved; Ctrl+S saves with the cell editor still open; a save that is refused
// or fails keeps the sheet on screen as typed. "Finishing..." rolls the job over (the roll-over
// dialog) and shows the sheet finished; the journal button shows the sheet's journal; memorized
// sheets are copied in or stored from here.

#include "ui/NvActivitiesForm.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmJobCost;
class TfrmJCRollOver;
struct TParamData;

class TfrmJobCost : public TfrmActivity {
    Q_OBJECT
    // The memorized transaction (its MEMORIZEDETAIL row) the page hands over to be copied.
    Q_PROPERTY(int MemorizedID MEMBER MemorizedID)
public:
    // The item lines' columns and the expense lines' columns.
    enum ItemColumn { icItemNo, icDescription, icQuantity, icUnit, icDate, icDept, icProject, icWarehouse, icCost, icQtyControl,
                      icReserved1, icSN = icReserved1 + 10, icCount };
    enum ExpenseColumn { ecAccount, ecAccountName, ecAmount, ecDate, ecNotes, ecDept, ecProject, ecCount };

    TfrmJobCost(QWidget* owner, TIBDatabase* database, int userID, int sheetID, bool insertOnly = false);
    ~TfrmJobCost() override;

    TdmJobCost& Module() { return *FModule; }
    int MemorizedID = 0;

    QLabel* lbTitle = nullptr;
    QLabel* lblNo = nullptr;
    QLineEdit* edtNo = nullptr;
    QLabel* lblDate = nullptr;
    TDateEdit* editMFDate = nullptr;
    QComboBox* cboTemplate = nullptr;
    QLabel* lblWipaccnt = nullptr;
    QLineEdit* edtWipaccnt = nullptr;
    QLabel* lblAccountName = nullptr;
    // The job cost accounts by name; its empty entry reads "<New GL Account>" while dropped down
    // and opens the chart of accounts, whose new account comes back (message 2049).
    QComboBox* lcbAccount = nullptr;
    QLabel* lblWarehouse = nullptr;
    QComboBox* cboWarehouse = nullptr;
    // The sheet's department and project (shown with Multi Departemen / Multi Proyek): they go on
    // the job cost account's debit.
    QLabel* lblDept = nullptr;
    QComboBox* lcDept = nullptr;
    QLabel* lblProject = nullptr;
    QComboBox* lcProject = nullptr;
    QLabel* lblDescription = nullptr;
    QPlainTextEdit* edtDescription = nullptr;
    QWidget* TabSheet2 = nullptr;
    QTableWidget* DBGrid2 = nullptr;
    QLabel* lblTotalJC = nullptr;
    QLabel* edtTotalJC = nullptr;
    QLabel* lblFinished = nullptr;
    QToolButton* FinishButton = nullptr;
    QToolButton* MemorizeButton = nullptr;
    QMenu* popMemorize = nullptr;
    QAction* mnuCopyDetail = nullptr;
    QAction* mnuSaveDetail = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    // Serial No. (Ctrl+O): the serial numbers of the current item line.
    QAction* SerialNo1 = nullptr;
    // The item lines' menu: New (Ctrl+I), Delete (Ctrl+Del), New Item (Ctrl+E), Serial No.; the
    // expense lines' menu: New (Ctrl+Ins), Delete (Ctrl+Del).
    QMenu* PopupMenu2 = nullptr;
    QAction* NewItemLine = nullptr;
    QAction* DeleteItemLine = nullptr;
    QAction* NewItem1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NewExpenseLine = nullptr;
    QAction* DeleteExpenseLine = nullptr;
    // The item card opened by New Item, as the pages open it (tests may replace).
    std::function<void(const QString& page, const QString& idText, const TParamData& params)> OpenPage;

    // Saves and commits what the window shows; false when anything was refused (the sheet
    // stays as typed).
    bool Save();
    // The roll-over of the sheet on screen: the dialog, then the sheet shown finished.
    void Finish();
    void GetFromMemorize();
    void MemorizeSheet();
    // Saves the sheet and previews or prints it through its template.
    void PrintSheet(bool preview);
    // Shows the roll-over dialog modally; true when it rolled the job over (tests may replace).
    std::function<bool(TfrmJCRollOver& dialog)> ShowRollOver;
    // Picks memorized transactions to copy (caption, list); the chooser dialog by default.
    std::function<QStringList(const QString& caption, const QList<QStringList>& rows)> ChooseMemorized;

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    void DropChanges() override;
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool CommitOpenEditor() override;
    void SetActionButtonsEnabled(bool enabled) override;
    void ShowHeader() override;
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildControls();
    void BindModule();
    void ShowLines();
    void ShowTotals();
    void ItemCellChanged(int row, int column);
    void ExpenseCellChanged(int row, int column);
    void PostItemRow(int row);
    void PostExpenseRow(int row);
    void EnterPressed(QTableWidget* grid);
    void DeleteRow(QTableWidget* grid);
    void EnterLineSerialNumbers(int row);
    void UpdateSerialNoAction();
    void BuildLineMenus();
    // The window as the sheet's template lays it out (once a template, again when it changes):
    // the title and header captions, the total and description, both grids' columns.
    void ApplyTemplate();
    // The columns the preferences show: units, warehouses, departments, projects, control quantity.
    void ShowColumnsByPreferences();
    // A new line at the end of the grid, its first cell's search opened.
    void NewLine(QTableWidget* grid);
    // The item card for a new item, which answers with message 1030.
    void NewItem();
    // The search behind a cell (item, account, department, project, warehouse) or behind the job
    // cost account; the choice goes where the clerk would have typed it.
    // seed: the text the search starts from instead of the cell's (a number the sheet refused).
    void SearchCell(QTableWidget* grid, int row, int column, const QString& seed = QString());
    // The search a request names (message 2058): 1 / 2 department / project of the item line,
    // 3 account, 4 item, 5 warehouse, 6 / 7 department / project of the expense line.
    void RunRequestedSearch(int kind);
    void FillJobAccounts();
    // The chart of accounts for a new job cost account (answers with message 2049).
    void NewJobAccount();
    void SearchJobAccount();
    // newAccountBuffer: where an account made from the search comes back (message 1025); none
    // offers no new account.
    QString SearchAccount(const QString& condition, const QString& typed, QString* newAccountBuffer = nullptr);
    bool TakeHeader();
    void Navigate(const std::function<void()>& step);
    void FocusGrid(QTableWidget* grid, int column);
    static int ItemColumnOf(const QString& field);
    static int ExpenseColumnOf(const QString& field);
    QString DateText(TDateTime date) const;

    std::unique_ptr<TdmJobCost> FModule;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    int FDirtyItem = -1;
    int FDirtyExpense = -1;
    bool FCanPrint = true;
    // An item number the item card or the item search hands over (message 1030).
    QString FItemBuffer;
    // An account number the account search's new-account card hands over (message 1025).
    QString FAccountBuffer;
    // A job cost account the chart of accounts hands over (message 2049).
    QString FJobAccountBuffer;
    // The cell text being taken in, and the text a search the sheet asked for starts from.
    QString FTypedText, FSearchSeed;
    int FAppliedTemplate = -1;
    QStringList FItemTitles, FExpenseTitles;
};

// Registers the job-costing window with the pages.
void RegisterJobCostForms();
// The roll-over dialog as the main window opens it: no sheet yet, the clerk picks one.
void ShowJobCostRollOverDialog(int userID);
