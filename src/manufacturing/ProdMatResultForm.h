#pragma once
// The product-result window (Aktivitas > Manufaktur > Hasil Produk dan Bahan): the result's number,
// date, description, work order, job, warehouse, template and four free fields at the top with the
// job's portion total; its lines (item, quantity, unit, warehouse, portion, unit cost and total,
// control quantity, notes, job) in a grid. Choosing a job adds its product line with what the job
// has left; "Get Product" adds the products of chosen jobs, "Get Reversal" returns what the
// released materials had over. A product line's cost is computed, not typed.

#include "manufacturing/ProductionDocumentForm.h"

class TColumn;

#include "rtl/Currency.h"

#include <functional>
#include <memory>

class TdmProdMatResult;
class QToolButton;

class TfrmProdMatResult : public TfrmProductionDocument {
    Q_OBJECT
public:
    TfrmProdMatResult(QWidget* owner, TIBDatabase* database, int resultID, int userID, int workOrderID = 0);

    TdmProdMatResult& Module() { return *FModule; }

    QLabel* lblTotalPortion = nullptr;
    QLineEdit* edtResultNo = nullptr;
    TDBDateEdit* edtResultDate = nullptr;
    TDBEdit* edtResultTime = nullptr;
    TDBEdit* edtDescription = nullptr;
    QPushButton* btnReversal = nullptr;
    QPushButton* btnProduct = nullptr;
    QPushButton* btnJournal = nullptr;
    QToolButton* btnPreview = nullptr;
    TDBMemo* edtNotes = nullptr;

    // The columns' places before a template moves them.
    enum Column { cItemNo, cDescription, cQuantity, cUnit, cWarehouse, cPortion, cCost, cTotalCost, cQtyControl, cNotes, cItemReserved1,
                  cSN = cItemReserved1 + 10, cImage, cJob };

    void GetProduct();
    void GetReversal();
    // Saves the result and previews or prints it through its template.
    void Print(bool preview) { PrintDocument(preview); }

    // The product lines chosen ("job'item" each).
    std::function<QStringList()> ChooseProducts;
    // The released materials to return and the result quantity.
    std::function<bool(QStringList& items, Currency& quantity)> ChooseReversal;

protected:
    void LineMenuShown() override;
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildControls();
    void BindModule();
    void ShowJob();
    void PickForCell();
    void ApplyTemplate();
    int FUserID = 0;
    void PickWarehouse();

    TdmProdMatResult* FModule = nullptr;
    QAction* FStandardCost = nullptr;
};
