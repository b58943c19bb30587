#pragma once
// The contractor project window: the header (number, name, owner) on the top panel; the
// "General" page (bill and sub-contract items, the four project accounts with "Set as default",
// contract data, dates, service percentage and the billing terms); the "RAB" page with its
// commands, the RAB lines and under them the job's materials, labour costs, price-analysis lines
// and notes; the budget page (generated from the RAB when it is shown); the totals column (RAB,
// addendum, service, other, rounded total, contract value) always in view. The tool bar moves to
// the previous or next project, memorizes, previews the project's printouts, opens the project
// control windows, and exports or imports the RAB as a plan file.

#include "projects/LabourCostEntryForm.h"
#include "ui/ShowPage.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TIBDatabase;
class TdmContractorProject;

class TfrmContractorProject : public TfrmLabourCostEntry {
    Q_OBJECT
public:
    TfrmContractorProject(QWidget* owner, TIBDatabase* database, int projectID, int userID);
    ~TfrmContractorProject() override;

    TdmContractorProject& Module() { return *FModule; }

    // header
    QLineEdit* edtProjectNo = nullptr;
    QLineEdit* edtProjectName = nullptr;
    QComboBox* cboOwner = nullptr;
    QPlainTextEdit* edtDescription = nullptr;
    QTabWidget* PageControl1 = nullptr;
    // General
    QComboBox* cboMasterProject = nullptr;
    QLineEdit* editProjectType = nullptr;
    QLineEdit* edtState = nullptr;
    QLineEdit* edtLocation = nullptr;
    QLineEdit* edtManager = nullptr;
    QLineEdit* edtSPKNo = nullptr;
    QComboBox* cboItemBill = nullptr;
    QComboBox* cboItemVendor = nullptr;
    QComboBox* cboAccount[4] = {};
    QPushButton* btnSetDefault = nullptr;
    QLabel* lblCurrency = nullptr;
    QLineEdit* edtRate = nullptr;
    QLineEdit* edtContractNo = nullptr;
    QDateEdit* edtStartDate = nullptr;
    QDateEdit* edtFinishDate = nullptr;
    QTableWidget* dbgTerms = nullptr;
    // RAB
    QPushButton* btnNewHeader = nullptr;
    QPushButton* btnNewJob = nullptr;
    QPushButton* btnMoveUp = nullptr;
    QPushButton* btnMoveDown = nullptr;
    QPushButton* btnGetFormula = nullptr;
    QCheckBox* chkFixedRAB = nullptr;
    QTableWidget* dbgJob = nullptr;
    QTabWidget* pgDetail = nullptr;
    // the material and cost budget grids
    QTabWidget* pgBudget = nullptr;
    // "Please Wait...." with its bar while the budget is generated
    QWidget* pnlWait = nullptr;
    QProgressBar* pbGenerate = nullptr;
    QTableWidget* dbgItem = nullptr;
    QTableWidget* dbgCost = nullptr;
    QTableWidget* dbgWPA = nullptr;
    QPlainTextEdit* edtJobNotes = nullptr;
    // budget
    QTableWidget* dbgBudgetItem = nullptr;
    QTableWidget* dbgBudgetCost = nullptr;
    QLabel* lblBudget = nullptr;
    // totals
    QLabel* lblRab = nullptr;
    QLabel* lblAddendum = nullptr;
    QLineEdit* edtServicePC = nullptr;
    // the service amount (typed, it replaces the percentage or formula)
    QLineEdit* edtService = nullptr;
    QLineEdit* edtOther = nullptr;
    QLineEdit* edtRoundedTotal = nullptr;
    QLabel* lblContract = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* lblPPN = nullptr;
    QLabel* lblPPNCaption = nullptr;
    // tool bar
    QToolButton* MemorizeButton = nullptr;
    QToolButton* ControlButton = nullptr;
    // "Export To Ms Project" with the export and the import of a plan file in its menu
    QToolButton* ExportButton = nullptr;
    QMenu* popExport = nullptr;
    QMenu* popMemorize = nullptr;
    QMenu* popPreviewMenu = nullptr;
    QMenu* popControl = nullptr;
    // the grids' pop-up menus (the right button or the menu key) and their entries
    QMenu* popRAB = nullptr;
    QAction *RabNew = nullptr, *RabNewAbove = nullptr, *RabDelete = nullptr, *RabMoveUp = nullptr, *RabMoveDown = nullptr,
            *RabSetHeader = nullptr, *RabJobExchange = nullptr, *RabLastPrice = nullptr;
    // the job's materials, labour costs and price-analysis lines (in this order)
    QMenu* popDetail[3] = {};
    QAction* DetailQtyFactor[3] = {};
    QAction* DetailPriceFactor[3] = {};
    QAction* DetailNew[3] = {};
    QAction* DetailDelete[3] = {};
    QAction* DetailLastPrice[2] = {};
    // the material and the cost budget
    QMenu* popBudget[2] = {};
    QAction* BudgetNew[2] = {};
    QAction* BudgetDelete[2] = {};
    QAction* BudgetLastBudget[2] = {};
    // the billing terms' pop-up menu
    QMenu* popPayment = nullptr;
    QAction *PaymentNew = nullptr, *PaymentDelete = nullptr, *PaymentShowBill = nullptr;

    enum JobColumn {
        JcNo,
        JcDescription,
        JcQuantity,
        JcUnit,
        JcFactorQty,
        JcFactorItem,
        JcFactorCost,
        JcUnitPrice,
        JcStartDate,
        JcFinishDate,
        JcSubcon,
        JcTotal,
        JcType,
        JcCount
    };
    // The columns of the detail and budget grids; the job's details also show their quantity and
    // price with the job's factors (hidden until asked for from the menu), placed after the
    // quantity and the price.
    enum DetailColumn { DcNumber, DcDescription, DcQuantity, DcUnit, DcPrice, DcTotal, DcCount, DcQtyFactor = DcCount, DcPriceFactor, DcMulti, DcDetailCount };
    // The report classes of the Preview menu, in its order.
    static const char* const PreviewReports[9];

    bool Save();
    // Opens the report of the Preview menu's entry (index into PreviewReports) for the project.
    void PreviewReport(int index);
    // The project control entries: 0 material in use, 1 expense payment, 2 survey, 3 project bill,
    // 4 control, 5 ending.
    void ProjectControl(int entry);
    void ExportPlan();
    void ImportPlan();
    void GetFromMemorize();
    void SaveMemorize();
    void TakePriceAnalysis(bool addToJob);
    // What a copy of memorized projects brought is shown.
    void ShowCopied() { ShowHeader(); }
    // The RAB line the RAB grid stands on (-1 on the empty line).
    int CurrentLine() const;

    // Dialogs a test may replace: the file of the plan (empty: cancelled), the analysis chosen
    // (0: cancelled), the memorized projects chosen; AskMemorize the number and description to
    // memorize under.
    std::function<QString(bool save)> ChoosePlanFile;
    std::function<int()> ChooseAnalysis;
    // The item (tag 1 the job's materials, 2 the material budget) or labour cost (3 the job's
    // costs, 4 the cost budget) chosen in its search, pre-filled with what was typed (empty:
    // cancelled).
    std::function<QString(int tag, const QString& typed)> SearchNumber;
    std::function<QStringList()> ChooseMemorized;
    // The rate of a foreign owner's currency, asked from the rate looked up (false: kept).
    std::function<bool(const QString& currencyName, Currency& rate)> AskRate;
    // Opens the card of a new record (an account, a customer, an item) that answers the window.
    std::function<void(const QString& page, const QString& idText, const TParamData& params)> OpenPage;

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    void DropChanges() override;
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WndProc(const TMessageEvent& message) override;
    bool CommitOpenEditor() override;
    void TakeHeader() override;
    void ShowHeader() override;

private:
    void BuildControls();
    QWidget* BuildGeneralPage();
    QWidget* BuildRabPage();
    QWidget* BuildBudgetPage();
    QLayout* BuildTotals();
    void ShowPickLists();
    void ShowTotals();
    void ShowLines();
    void ShowDetails();
    void ShowMaterialsCaption();
    void ShowBudgetCaption();
    void ShowBudget();
    void ShowTerms();
    void JobCellChanged(int row, int column);
    void DetailCellChanged(QTableWidget* grid, int row, int column);
    void ShowAndReturnToCell(void (TfrmContractorProject::*show)(), QTableWidget* grid, int row, int column, bool ok);
    void TermCellChanged(int row, int column);
    void BudgetCellChanged(QTableWidget* grid, int row, int column);
    // A RAB command on the current line; the grid follows the row it gives (-1: the same).
    void RabCommand(const std::function<int(int row)>& command);
    void BuildGridMenus();
    void ShowRabMenu(const QPoint& at);
    void NewRabLine(bool above);
    void DeleteRabLine();
    void MoveRabLine(bool up);
    // The grids of the job's details by kind: 0 materials, 1 labour costs, 2 price-analysis lines.
    QTableWidget* DetailGrid(int kind) const;
    int DetailCount(int kind) const;
    void NewDetail(int kind);
    void DeleteDetail(int kind);
    void GetLastDetailPrice(int kind);
    void NewBudgetLine(int kind);
    void DeleteBudgetLine(int kind);
    void GetLastBudget(int kind);
    // The search of a number cell (tags as for SearchNumber): the row takes what is chosen, a
    // row past the last makes a new line of it. False when nothing was chosen.
    bool SearchDetailNumber(int tag, int row, const QString& typed);
    bool NumberOnFile(int tag, const QString& number);
    // The item's units for the unit pick list (none while the company keeps one unit an item).
    QStringList ItemUnits(const QString& itemNo);
    // The analysis of a price-analysis line chosen again in its search.
    void ChooseLineAnalysis(int row);
    void NewTerm();
    void DeleteTerm();
    void ShowBill();
    void FocusJobCell(int row, int column);
    // The cards of a new record asked for by the lists and grids; their answers (messages 1044,
    // 1045, 1046 and 1030) fill what asked. Item targets: 1 the job's materials, 2 the material
    // budget, 3 the bill item, 4 the sub-contract item.
    void NewAccount(int kind);
    void NewCustomer();
    void NewItem(int target);
    void AccountCreated();
    void ItemCreated();
    // The total typed into the rounded box becomes the project's rounding when it differs from
    // the one shown.
    void TakeRoundedTotal();
    // The saved project's row taken and let go at once: refused while another clerk holds it.
    void CheckUnlocked();
    // A window opened by its page for a memorized project ("MemorizedID") copies that project's
    // RAB in, once.
    void LoadMemorizedOnOpen();

    QString FAccountReply, FItemReply;
    // the project number as it was when the clerk entered its box
    QString FNumberOnEnter;
    int FPendingAccount = -1;
    int FPendingItem = 0;
    int FPendingItemLine = -1;

    std::unique_ptr<TdmContractorProject> FModule;
    TIBDatabase* FDatabase = nullptr;
    int FShownJob = -1;
    bool FChoosingAnalysisLine = false;
};
