#pragma once
// The material-release window (Aktivitas > Manufaktur > Pengeluaran Bahan): the release's number,
// date, description, work order, job, warehouse, template and four free fields at the top; its
// lines (item, description, quantity, unit, warehouse, control quantity, notes, job) in a grid.
// "Get Materials" takes the job's planned materials that are not yet released in full. Every
// check is the module's: a refused save leaves everything typed, the cursor on the field named.

#include "manufacturing/ProductionEntryForm.h"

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
class TdmMaterialRelease;
class TfrxReport;

class TfrmMaterialRelease : public TfrmProductionEntry {
    Q_OBJECT
public:
    TfrmMaterialRelease(QWidget* owner, TIBDatabase* database, int releaseID, int userID, int workOrderID = 0);
    ~TfrmMaterialRelease() override;

    TdmMaterialRelease& Module() { return *FModule; }

    QLabel* lblInvoice = nullptr;
    QLineEdit* edtReleaseNo = nullptr;
    TDBDateEdit* edtReleaseDate = nullptr;
    TDBMemo* edtDesc = nullptr;
    TDBLookupComboBox* cboWO = nullptr;
    TDBLookupComboBox* cboWODet = nullptr;
    TDBLookupComboBox* cboWarehouse = nullptr;
    TDBLookupComboBox* cboTemplate = nullptr;
    TDBEdit* EdtReserved[4] = {};
    QPushButton* btnGetMaterials = nullptr;
    QTabWidget* Pages = nullptr;
    TNvDBGrid* DBGrid1 = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* btnSaveNew = nullptr;
    QPushButton* buttonCancel = nullptr;
    QMenu* popLines = nullptr;

    enum Column { cItemNo, cDescription, cQuantity, cUnit, cWarehouse, cQtyControl, cNotes, cJob };

    void NewLine();
    void DeleteLine();
    void PickItem();
    void GetMaterials();
    void Print(bool preview);

    // The dialogs, replaceable by tests.
    std::function<QString(const QString& typed)> SearchItem;
    // The planned materials chosen ("job'seq'item" each).
    std::function<QStringList()> ChooseMaterials;
    static void SetPrintHook(std::function<void(TfrxReport&, bool preview)> hook);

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
    void ShowJobColumn();
    void ShowWarehouse();
    void FocusOn(QWidget* w);
    void FillPickLists();

    std::unique_ptr<TdmMaterialRelease> FModule;
    TIBDatabase* FDatabase;
    int FUserID;
    std::unique_ptr<TDataSource> FHeaderSource, FLineSource, FWOSource, FJobSource, FWarehouseSource, FTemplateSource;
    QString FNewItemBuffer;
    bool FSearching = false;
};
