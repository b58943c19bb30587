#pragma once
// A product and material result (PRODRESULT): what comes back into stock from the jobs of a work
// order. A product line takes a portion (per cent) of its job's cost; by-products and returned
// materials (portion 0) come in at the standard cost or a typed one. A job's cost is what its
// releases and period ends put into work in process, less what its by-products and returned
// materials took out. Each product line's total is its portion of that cost rounded once, and the
// line that brings its job's portions to 100 % takes what is left of the cost, so that the results
// of a job at 100 % take exactly its cost and work in process returns to where it stood; the unit
// cost shown is the total over the quantity. Saving writes the item history into stock ("RG") and
// the journal ("PD"/"RES": inventory debited, work in process credited), both replacing what the
// result posted before, and brings the touched jobs' standing up to date. Kept through the
// manufacturing base: numbering, rights (FGC, FGE), the row locks of the result and of its work
// order, the audit, the branch and the transaction history (155).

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
#include <memory>

class TfrxReport;
class TIBEvents;
class TPostItem_ProdResult;

class TdmProdMatResult : public TManufactureDM {
public:
    explicit TdmProdMatResult(const TDMPrerequisite& prerequisite);
    ~TdmProdMatResult() override;

    int GetNewID() override;
    void SetupDataSets() override;
    void OpenDocument(int id) override;
    bool PostPendingEdits() override;
    void RestoreAfterFailedPost() override;
    QString GetTableName() const override { return QStringLiteral("PRODRESULT"); }
    void LockDocument(int id) override;
    void LockWorkOrder();
    // Product lines of the jobs, "job'item" each.
    void AddProductLines(const QStringList& entries);
    // The part of each released material that a result of this many products (the header job's
    // base unit) did not need, returned to stock.
    void AddReversalLines(const QStringList& items, Currency resultQuantity);
    void SetCostFromStandard();
    void PrepareReport(TfrxReport& report);
    void SetSerialNumberParams() override;
    // What the serial-number entry needs for the current line (incoming): the line is put in edit
    // with its item-history id; a line of an item without serial numbers is refused.
    TInsertSNForm_Data LineSerialNumberData();
    void EventAlert(const QString& eventName);

    // The job's cost now: what its releases and period ends put in, less its by-products and
    // returned materials.
    static Currency JobCost(TIBSQL& q, int jobID);
    // The portions of the job's product lines, the current line left out when asked.
    Currency JobPortionTotal(int jobID, bool leaveLineOut);

    TIBDataSet tblProdResult, tblProdResultDet;
    // The serial numbers of the current line (SetSerialNumberParams points it at the line).
    TIBDataSet tblSNDetail;
    TIBTemplateQuery qryTemplate;
    std::unique_ptr<TIBWOQuery> qryWO;
    std::unique_ptr<TIBWODetQuery> qryWODet;
    TIBWareHsQuery qryWarehouse;
    TIBItemUnitQuery qryUnit;

    bool IsFillingFromJob = false;
    bool IsAddingLines = false;

    TDMNotifyEvent OnFocusResultNo, OnFocusWorkOrder, OnTemplateChanged, OnJobChanged;
    std::function<void(QObject* sender, const QString& field)> OnFocusDetailField;
    std::function<void(QObject* sender, Currency portion)> OnTotalPortion;
    std::function<void(QObject* sender, bool available)> OnReversalAvailable;

private:
    void DefineFields();
    void FollowEvents();
    void HeaderNewRecord();
    void HeaderBeforePost();
    void HeaderJobChange();
    void FillFromJob();
    void RegisterJobs();
    void LineNewRecord();
    void LineBeforePost();
    void LineItemChange();
    void LineQuantityChange();
    void LineRatioChange();
    void ApplyProductDefaults();
    void RecalcCost();
    // The total a product line of the portion takes of its job's cost.
    Currency ProductTotal(int jobID, Currency portion);
    // At the save, with the work order held: no job of the result above 100 % with what other
    // results committed meanwhile.
    void CheckJobPortions();
    // At the save, every product line of the result once more against its job's cost as it now is.
    void RecostProductLines();
    int LineJob() const;
    bool IsJobProduct(int jobID, Currency& jobBase);
    void FireTotalPortion();
    void BuildJournalLines();
    void Fail(const QString& field, const QString& message);
    QString ResultNoText() const;

    TManufactureItemHistPost FItemHist;
    TUpdateWODet FUpdateWODet;
    std::unique_ptr<TPostItem_ProdResult> FItemPost;
    TJurnalLineList FJournal;
    Currency FRememberedRatio = Currency(1);
    Currency FPortionBeforeEdit;
    bool FWarehouseGuard = false;
    bool FJobGuard = false;
    bool FCosting = false;
    TIBEvents* FEvents = nullptr;
};
