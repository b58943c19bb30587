#pragma once
// A material release (MATRLS): materials taken out of stock for the jobs of one work order.
// Each line (MATRLSDET) names an item in one of its units, the warehouse it leaves, the job it is
// issued to and the planned material of that job it draws down (none for an unplanned one).
// Saving a release writes its item history out of stock ("MR") and its journal ("PD"/"MR": the
// work-in-process account debited, each item's inventory account credited with the cost of the
// quantity at the release date), both replacing what the release had posted before, and brings
// the touched jobs' standing up to date. The stock each line takes is checked as it is typed and
// again at the save with the items held, so that two clerks cannot both take the last unit.
// Kept through the manufacturing base: numbering, rights (MRC, MRE), the row locks of the release
// and of its work order, the audit, the branch and the transaction history (150).

#include "manufacturing/ManufactureActivityDM.h"
#include "manufacturing/ManufactureItemHistPost.h"
#include "manufacturing/NvxIBQueryClass.h"
#include "manufacturing/UpdateWODet.h"
#include "inventory/InsertSNDM.h"
#include "data/IBCustomDataSet.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Currency.h"

#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <utility>

class TfrxReport;
class TIBEvents;
class TPostItem_MaterialRelease;

class TdmMaterialRelease : public TManufactureDM {
public:
    explicit TdmMaterialRelease(const TDMPrerequisite& prerequisite);
    ~TdmMaterialRelease() override;

    int GetNewID() override;
    void SetupDataSets() override;
    void OpenDocument(int id) override;
    bool PostPendingEdits() override;
    void RestoreAfterFailedPost() override;
    QString GetTableName() const override { return QStringLiteral("MATRLS"); }
    void LockDocument(int id) override;
    // Holds the release's work order; another user's hold is refused naming it.
    void LockWorkOrder();
    // Lines from the work-order material selection: "job'seq'item" each; an existing line of the
    // same planned material takes the rest of the plan again.
    void AddLinesFromSelection(const QStringList& entries);
    void PrepareReport(TfrxReport& report);
    void SetSerialNumberParams() override;
    // What the serial-number entry needs for the current line (outgoing): the line is put in edit
    // with its item-history id; a line of an item without serial numbers is refused.
    TInsertSNForm_Data LineSerialNumberData();
    void EventAlert(const QString& eventName);
    TIBEvents* Events() const { return FEvents; }

    // The base quantity of the planned material already released (this line as stored left out
    // when asked) and the planned base quantity.
    Currency TakenQuantity(int jobID, const QString& itemNo, int seq, bool leaveLineOut);
    Currency PlannedQuantity(int jobID, const QString& itemNo, int seq, QString* unit = nullptr, Currency* ratio = nullptr);

    TIBDataSet tblMatRls, tblMatRlsDet;
    // The serial numbers of the current line (SetSerialNumberParams points it at the line).
    TIBDataSet tblSNDetail;
    TIBTemplateQuery qryTemplate;
    std::unique_ptr<TIBWOQuery> qryWO;
    std::unique_ptr<TIBWODetQuery> qryWODet;
    TIBWareHsQuery qryWarehouse;
    TIBItemUnitQuery qryUnit;

    bool IsAddingLines = false;
    bool IsUpdatingWorkOrder = false;
    bool IsApplyingWarehouse = false;
    bool WarehouseChanged = false;

    TDMNotifyEvent OnFocusReleaseNo, OnFocusWorkOrder, OnTemplateChanged, OnJobChanged;
    std::function<void(QObject* sender, const QString& field)> OnFocusDetailField;
    // A shortage where negative stock is allowed: the owner answers whether to go on.
    std::function<void(QObject* sender, const QString& message, bool& goOn)> OnStockWarning;

private:
    void DefineFields();
    void FollowEvents();
    void HeaderNewRecord();
    void HeaderBeforePost();
    void HeaderWOIDValidate();
    void HeaderWOIDChange();
    void HeaderJobValidate();
    void HeaderJobChange();
    void LineNewRecord();
    void LineBeforePost();
    void LineItemValidate(TField* f);
    void LineItemChange();
    void LineUnitValidate(TField* f);
    void LineUnitChange();
    void LineWarehouseIDChange();
    void LineWarehouseNameChange();
    void LineWarehouseNameValidate(TField* f);
    void LineJobChange();
    void LineJobDescriptionChange();
    void LineJobDescriptionValidate(TField* f);
    void PickPlannedMaterial();
    void FillDefaultQuantity(bool unitChangeAllowed, bool leaveLineOut);
    void CheckLineStock(bool raise);
    void RegisterJobs();
    void ApplyWarehouseToLines();
    void UpdateWorkOrderMaterials();
    // With the items held, every item and warehouse the release takes from may not end below
    // zero (unless negative stock is allowed).
    void RecheckStockHeld();
    void BuildJournalLines();
    void PostJournal();
    void PostItemHistory();
    void Fail(const QString& field, const QString& message);
    QString ReleaseNoText() const;

    TManufactureItemHistPost FItemHist;
    TUpdateWODet FUpdateWODet;
    std::unique_ptr<TPostItem_MaterialRelease> FItemPost;
    TJurnalLineList FJournal;
    bool FWarehouseGuard = false;
    bool FJobGuard = false;
    bool FReleaseFreeItems = false;
    TIBEvents* FEvents = nullptr;
    // What other releases took of each planned material (item, material line) of a job, read
    // once per job while the release is open; this release's own lines are read as they stand.
    std::map<int, std::map<std::pair<QString, int>, Currency>> FTakenElsewhere;
};
