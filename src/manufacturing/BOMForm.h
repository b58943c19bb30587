#pragma once
// The bill-of-materials window: the bill's number, description, template, suspended and
// default marks and five free fields at the top; the product it makes (when it refers to one)
// with the build quantity and its unit on the left; the material lines (items in their units
// with the standard cost in force today) and the conversion lines (hours at the standard rate)
// on two pages whose captions carry their totals, and the bill's total under them.
//
// Lines are typed by number or taken from the item and conversion-cost searches (the ellipsis,
// a double click, Ctrl+I, or the search a typed unknown number asks for); "New Expense" opens
// the conversion-cost card and the saved cost comes back as a line. Memorized bills are taken
// back into the bill or the saved bill memorized; Preview and Print use the bill's printed-form
// template. Every check is the module's: a refused save leaves everything typed, the cursor on
// the field the message names. Ctrl+S saves wherever the cursor is, the line cell being typed
// included.

#include "manufacturing/ProductionEntryForm.h"
#include "vcl/DBCtrls.h"

#include "rtl/Currency.h"

#include <QtWidgets/QCheckBox>

#include <functional>
#include <memory>

class TdmBOM;
class TfrxReport;

class TfrmBOM : public TfrmProductionEntry {
    Q_OBJECT
public:
    TfrmBOM(QWidget* owner, TIBDatabase* database, int bomID, int userID);
    ~TfrmBOM() override;

    TdmBOM& Module() { return *FModule; }

    QLabel* lblTitle = nullptr;
    QLabel* lblBOMNo = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblReserved[5] = {};
    QLabel* lblQtyBuild = nullptr;
    QLabel* lblMinQty = nullptr;
    TDBEdit* edtMinQty = nullptr;
    QLabel* lblItemImage = nullptr;
    QLineEdit* edtBOMNo = nullptr;
    TDBEdit* edtDescription = nullptr;
    TDBLookupComboBox* cboBOMTemplate = nullptr;
    TDBCheckBox* chkSuspended = nullptr;
    TDBCheckBox* chkDefault = nullptr;
    TDBEdit* edtReserved[5] = {};
    QCheckBox* cbReferenceToProduct = nullptr;
    QLabel* lblItemName = nullptr;
    TDBEdit* edtItemNo = nullptr;
    QToolButton* btnSelectItemRef = nullptr;
    TDBEdit* edtQtyBuild = nullptr;
    TDBLookupComboBox* cboUnit = nullptr;
    TNvDBGrid* grdMaterial = nullptr;
    TNvDBGrid* grdExpense = nullptr;
    QLabel* lblTotalCaption = nullptr;
    QLabel* lblTotal = nullptr;
    QToolButton* MemorizeButton = nullptr;
    QToolButton* btnPreview = nullptr;
    QMenu* popMaterial = nullptr;
    QMenu* popExpense = nullptr;

    // The columns in their own order (a template may place them otherwise).
    enum MaterialColumn { mcItemNo, mcDescription, mcQuantity, mcUnit, mcCostUnit, mcTotalCost, mcReserved1, mcImage = mcReserved1 + 10 };
    enum ExpenseColumn { ecCostNo, ecCostName, ecHour, ecStandardCost, ecCost, ecReserved1 };

    void NewMaterial();
    void NewExpense();
    void DeleteLine();
    // The searches of the product, of the current material line and of its conversion line.
    void PickProduct();
    void PickMaterial();
    void PickExpense();
    // The bill's printed form, on screen or to the printer.
    void PrintBill(bool onScreen);

    // The dialogs, replaceable by tests: a search answers the chosen number ("" when cancelled);
    // the memorized choice answers the memorized numbers ticked.
    std::function<QString(const QString& typed, bool product)> SearchItem;
    std::function<QString(const QString& typed)> SearchExpense;
    // The prepared printed form before it is shown or printed.
    static void SetPrintHook(std::function<void(TfrxReport&, bool preview)> hook);

protected:
    bool CommitOpenEditor() override;
    bool HasUnsavedWork() override;
    TManufactureDM& EntryModule() override;
    void AfterMove() override { ShowReferenceToProduct(); }
    void WndProc(const TMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BuildGrids(QWidget* materials, QWidget* costs);
    void BindModule();
    void FocusOn(QWidget* w);
    void ShowTotals(Currency material, Currency conversion);
    void ShowReferenceToProduct();
    void ReferenceToProductClicked(bool on);
    void ApplyTemplate();
    void ApplyRights();
    // Saves and moves to another bill (Save & New, Next, Previous), the materials page in view.
    void FillUnitPickList();

    std::unique_ptr<TdmBOM> FModule;
    TIBDatabase* FDatabase;
    int FUserID;
    std::unique_ptr<TDataSource> FHeaderSource, FMaterialSource, FExpenseSource, FUnitSource, FTemplateSource;
    QString FNumberOnEntry;
    // The number of an item the item search created (its card answers with 1030), and whether
    // that search was the product's.
    QString FNewItemBuffer;
    bool FNewItemForProduct = false;
    bool FSearching = false;
};

// The message the conversion-cost card answers with the new cost's key.
inline constexpr unsigned WM_BOM_NEWEXPENSE = 2051;

// The window opened by its page under its form class name.
void RegisterBOMWindow();
