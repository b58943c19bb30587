#pragma once
// The product-result window (Aktivitas > Manufaktur > Hasil Produk dan Bahan): the result's number,
// date, description, work order, job, warehouse, template and four free fields at the top with the
// job's portion total; its lines (item, quantity, unit, warehouse, portion, unit cost and total,
// control quantity, notes, job) in a grid. Choosing a job adds its product line with what the job
// has left; "Get Product" adds the products of chosen jobs, "Get Reversal" returns what the
// released materials had over. A product line's cost is computed, not typed.

#include "manufacturing/ProductionEntryForm.h"

#include "rtl/Currency.h"

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QTabWidget;
class TDataSource;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TIBDatabase;
class TNvDBGrid;
class TdmProdMatResult;

class TfrmProdMatResult : public TfrmProductionEntry {
    Q_OBJECT
public:
    TfrmProdMatResult(QWidget* owner, TIBDatabase* database, int resultID, int userID, int workOrderID = 0);
    ~TfrmProdMatResult() override;

    TdmProdMatResult& Module() { return *FModule; }

    QLabel* lblInvoice = nullptr;
    QLabel* lblTotalPortion = nullptr;
    QLineEdit* edtResultNo = nullptr;
    TDBDateEdit* edtResultDate = nullptr;
    TDBEdit* edtDescription = nullptr;
    TDBLookupComboBox* cboWO = nullptr;
    TDBLookupComboBox* cboWODet = nullptr;
    TDBLookupComboBox* cboWarehouse = nullptr;
    TDBLookupComboBox* cboTemplate = nullptr;
    TDBEdit* EdtReserved[4] = {};
    QPushButton* btnReversal = nullptr;
    QPushButton* btnProduct = nullptr;
    QTabWidget* Pages = nullptr;
    TNvDBGrid* DBGrid1 = nullptr;
    TDBMemo* edtNotes = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* btnSaveNew = nullptr;
    QPushButton* buttonCancel = nullptr;
    QMenu* popLines = nullptr;

    enum Column { cItemNo, cDescription, cQuantity, cUnit, cWarehouse, cPortion, cCost, cTotalCost, cQtyControl, cNotes, cJob };

    void NewLine();
    void DeleteLine();
    void PickItem();
    void GetProduct();
    void GetReversal();

    std::function<QString(const QString& typed)> SearchItem;
    // The product lines chosen ("job'item" each).
    std::function<QStringList()> ChooseProducts;
    // The released materials to return and the result quantity.
    std::function<bool(QStringList& items, Currency& quantity)> ChooseReversal;

protected:
    bool CommitOpenEditor() override;
    bool HasUnsavedWork() override;
    TManufactureDM& EntryModule() override;
    QTabWidget* EntryPages() const override { return Pages; }
    void WndProc(const TMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void BindModule();
    void ShowJob();

    std::unique_ptr<TdmProdMatResult> FModule;
    TIBDatabase* FDatabase;
    std::unique_ptr<TDataSource> FHeaderSource, FLineSource, FWOSource, FJobSource, FWarehouseSource, FTemplateSource;
    bool FSearching = false;
};
