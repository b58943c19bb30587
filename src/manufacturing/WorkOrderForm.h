#pragma once
// The work-order window (Aktivitas > Manufaktur > Perintah Kerja): the order's number, start
// and expected dates, person in charge, production department, description, two printed-form
// templates and five free fields at the top; its jobs in a grid (product, quantity, unit,
// planned total, sales order, progress, closed mark); the current job's materials and conversion
// costs on two pages under it. Jobs are typed, filled from a bill ("Get from BOM", or the bill
// search of the job description cell), from open sales-order lines ("Select SO") or from a
// memorized work order. Preview prints the order, its jobs' formulas or their material slips
// through their templates. Every check is the module's: a refused save leaves everything typed.

#include "manufacturing/ProductionEntryForm.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QList>

#include <functional>
#include <memory>

class TdmWorkOrder;
class TfrxReport;

class TfrmWorkOrder : public TfrmProductionEntry {
    Q_OBJECT
public:
    TfrmWorkOrder(QWidget* owner, TIBDatabase* database, int workOrderID, int userID, int memorizedDetailID = 0);
    ~TfrmWorkOrder() override;

    TdmWorkOrder& Module() { return *FModule; }

    QLabel* lblTitle = nullptr;
    QLineEdit* edtWONo = nullptr;
    TDBDateEdit* edtWODate = nullptr;
    TDBDateEdit* edtExpectedDate = nullptr;
    TDBLookupComboBox* cboPersonInCharge = nullptr;
    TDBLookupComboBox* cboProdDepartment = nullptr;
    TDBMemo* edtDescription = nullptr;
    TDBEdit* edtReserved[5] = {};
    QLabel* lblReserved[5] = {};
    TDBLookupComboBox* cboTemplate = nullptr;
    TDBLookupComboBox* cboFormulaTemplate = nullptr;
    TDBCheckBox* chkUpdateMR = nullptr;
    QTabWidget* JobPages = nullptr;
    TNvDBGrid* grdJob = nullptr;
    TNvDBGrid* grdMaterial = nullptr;
    TNvDBGrid* grdExpense = nullptr;
    QPushButton* btnGetFromBOM = nullptr;
    QToolButton* MemorizeButton = nullptr;
    QPushButton* btnSelectSO = nullptr;
    QToolButton* ReleaseButton = nullptr;
    QToolButton* btnPreview = nullptr;
    QMenu* popJob = nullptr;
    QMenu* popMaterial = nullptr;
    QMenu* popExpense = nullptr;
    QMenu* popPreview = nullptr;

    enum JobColumn { jcJobDescription, jcProduct, jcQuantity, jcUnit, jcTotalCost, jcSONo, jcFinished, jcClose };
    enum MaterialColumn { mcItemNo, mcDescription, mcQuantity, mcUnit, mcCost, mcTotalCost, mcTaken };
    enum ExpenseColumn { ecCostNo, ecCostName, ecHour, ecStandardCost, ecTotalCost };
    enum PrintKind { pkWorkOrder, pkFormula, pkMaterialSlip, pkPrint };

    void NewLine(TNvDBGrid* grid);
    void DeleteLine(TNvDBGrid* grid);
    // The searches of the current job's bill, product, material and conversion cost.
    void PickBOM(bool replaceHeader);
    void PickProduct();
    void PickMaterial();
    void PickExpense();
    void SelectSalesOrders();
    void ToggleClosed();
    void Print(PrintKind kind);
    // Saves and opens the release (or result) window of this work order.
    void OpenReleaseOrResult(bool release);
    // The releases (or results) of the current job, in the history window titled with the job.
    void ShowJobHistory(bool releases);
    // Costs carry the symbol of the company's currency.
    void ShowCostsInHomeCurrency();

    // The dialogs, replaceable by tests: a search answers the chosen number or bill ("" or -1
    // when cancelled); a choice answers what was ticked.
    std::function<QString(const QString& typed, bool product)> SearchItem;
    std::function<QString(const QString& typed)> SearchExpense;
    std::function<int(const QString& typed)> SearchBOM;
    std::function<QList<int>()> ChooseSalesOrders;
    // The prepared printed form before it is shown or printed, with its title.
    static void SetPrintHook(std::function<void(TfrxReport&, const QString& title, bool preview)> hook);

protected:
    void AfterMove() override { ShowJobCounter(); }
    bool CommitOpenEditor() override;
    bool HasUnsavedWork() override;
    TManufactureDM& EntryModule() override;
    void WndProc(const TMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildGrids();
    void BindModule();
    void ApplyRights();
    void ApplyTemplates();
    void ShowJobCounter();
    void FocusOn(QWidget* w);
    void FillUnitPickList(TNvDBGrid* grid);
    void ShowReport(std::unique_ptr<TfrxReport> report, const QString& title, bool preview);

    std::unique_ptr<TdmWorkOrder> FModule;
    TIBDatabase* FDatabase;
    int FUserID;
    std::unique_ptr<TDataSource> FHeaderSource, FJobSource, FMaterialSource, FExpenseSource, FTemplateSource,
        FFormulaSource, FPersonSource, FDepartmentSource;
    QString FNumberOnEntry;
    QString FNewItemBuffer;
    bool FSearching = false;
    bool FLastWasRelease = true;
    bool FLastWasGetMemorize = true;
};

// The messages the person-in-charge and production-department cards answer with the new key.
inline constexpr unsigned WM_WO_NEWPERSON = 2051;
inline constexpr unsigned WM_WO_NEWDEPARTMENT = 2050;

// The production windows, opened by their pages under their form class names.
void RegisterProductionForms();
