#pragma once
// The material-release window (Aktivitas > Manufaktur > Pengeluaran Bahan): the release's number,
// date, description, work order, job, warehouse, template and four free fields at the top; its
// lines (item, description, quantity, unit, warehouse, control quantity, notes, job) in a grid.
// "Get Materials" takes the job's planned materials that are not yet released in full. Every
// check is the module's: a refused save leaves everything typed, the cursor on the field named.

#include "manufacturing/ProductionDocumentForm.h"

#include <functional>
#include <memory>

class TdmMaterialRelease;
class TfrxReport;
class TColumn;
class QToolButton;

class TfrmMaterialRelease : public TfrmProductionDocument {
    Q_OBJECT
public:
    TfrmMaterialRelease(QWidget* owner, TIBDatabase* database, int releaseID, int userID, int workOrderID = 0);

    QLineEdit* edtReleaseNo = nullptr;
    TDBDateEdit* edtReleaseDate = nullptr;
    TDBMemo* edtDesc = nullptr;
    QPushButton* btnGetMaterials = nullptr;
    QToolButton* btnPreview = nullptr;
    QPushButton* btnJournal = nullptr;

    TdmMaterialRelease& Module() { return *FModule; }

    // The columns' places before a template moves them.
    enum Column { cItemNo, cDescription, cQuantity, cUnit, cWarehouse, cQtyControl, cSN, cNotes, cItemReserved1, cImage = cItemReserved1 + 10, cJob };

    void GetMaterials();
    void Print(bool preview);

    // The dialogs, replaceable by tests.
    // The planned materials chosen ("job'seq'item" each).
    std::function<QStringList()> ChooseMaterials;

protected:
    void FocusGrid() override;
    bool SearchesTypedText() const override { return true; }
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildControls();
    void BindModule();
    void ShowJobColumn();
    void ShowWarehouse();
    void ApplyTemplate();
    QString SelectedField() const;
    void FillPickLists();
    void PickForCell();
    void PickWarehouse();

    TdmMaterialRelease* FModule = nullptr;
    int FUserID;
};
