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

#include "manufacturing/ProductionDocumentDM.h"
#include "rtl/Currency.h"

#include <QtCore/QStringList>

#include <functional>
#include <map>
#include <memory>
#include <utility>

class TPostItem_MaterialRelease;

class TdmMaterialRelease : public TProductionDocumentDM {
public:
    explicit TdmMaterialRelease(const TDMPrerequisite& prerequisite);
    ~TdmMaterialRelease() override;

    // What the serial-number entry needs for the current line (outgoing): the line is put in edit
    // with its item-history id; a line of an item without serial numbers is refused.
    TInsertSNForm_Data LineSerialNumberData() { return LineSerialNumbers(-1); }
    // Lines from the work-order material selection: "job'seq'item" each; an existing line of the
    // same planned material takes the rest of the plan again.
    void AddLinesFromSelection(const QStringList& entries);
    void EventAlert(const QString& eventName) override;

    // The base quantity of the planned material already released (this line as stored left out
    // when asked) and the planned base quantity.
    Currency TakenQuantity(int jobID, const QString& itemNo, int seq, bool leaveLineOut);
    Currency PlannedQuantity(int jobID, const QString& itemNo, int seq, QString* unit = nullptr, Currency* ratio = nullptr);

    TIBDataSet tblMatRls, tblMatRlsDet;

    bool IsUpdatingWorkOrder = false;
    bool IsApplyingWarehouse = false;
    bool WarehouseChanged = false;

    TDMNotifyEvent OnFocusReleaseNo;
    // A shortage where negative stock is allowed: the owner answers whether to go on.
    std::function<void(QObject* sender, const QString& message, bool& goOn)> OnStockWarning;

protected:
    void FollowEvents() override;
    void SetupKind() override;
    QString Caption(bool isNew) const override;
    void HeaderOpened() override;
    void DocumentOpened() override;
    void WorkOrderChanged(int workOrderID, TField* job) override;
    void PrepareSave() override;
    void CheckPostedHeader() override;
    void PostLedgers() override;

private:
    void HeaderNewRecord() override;
    void HeaderBeforePost() override;
    void HeaderJobValidate();
    void HeaderJobChange() override;
    void LineNewRecord() override;
    void LineBeforePost() override;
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
    void ApplyWarehouseToLines();
    void UpdateWorkOrderMaterials();
    // With the items held, every item and warehouse the release takes from may not end below
    // zero (unless negative stock is allowed).
    void RecheckStockHeld();
    void BuildJournalLines() override;
    void PostJournal();
    void PostItemHistory();

    std::unique_ptr<TPostItem_MaterialRelease> FItemPost;
    // What other releases took of each planned material (item, material line) of a job, read
    // once per job while the release is open; this release's own lines are read as they stand.
    std::map<int, std::map<std::pair<QString, int>, Currency>> FTakenElsewhere;
};
