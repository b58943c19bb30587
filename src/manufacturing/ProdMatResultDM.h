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

#include "manufacturing/ProductionDocumentDM.h"
#include "rtl/Currency.h"

#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TIBSQL;
class TPostItem_ProdResult;

class TdmProdMatResult : public TProductionDocumentDM {
public:
    explicit TdmProdMatResult(const TDMPrerequisite& prerequisite);
    ~TdmProdMatResult() override;

    // Product lines of the jobs, "job'item" each.
    void AddProductLines(const QStringList& entries);
    // The part of each released material that a result of this many products (the header job's
    // base unit) did not need, returned to stock.
    void AddReversalLines(const QStringList& items, Currency resultQuantity);
    void SetCostFromStandard();
    // What the serial-number entry needs for the current line (incoming): the line is put in edit
    // with its item-history id; a line of an item without serial numbers is refused.
    TInsertSNForm_Data LineSerialNumberData() { return LineSerialNumbers(1); }
    void EventAlert(const QString& eventName) override;

    // The job's cost now: what its releases and period ends put in, less its by-products and
    // returned materials.
    static Currency JobCost(TIBSQL& q, int jobID);
    // The portions of the job's product lines, the current line left out when asked.
    Currency JobPortionTotal(int jobID, bool leaveLineOut);

    TIBDataSet tblProdResult, tblProdResultDet;

    bool IsFillingFromJob = false;

    TDMNotifyEvent OnFocusResultNo;
    std::function<void(QObject* sender, Currency portion)> OnTotalPortion;
    std::function<void(QObject* sender, bool available)> OnReversalAvailable;

protected:
    void SetReportVariables(TfrxReport& report) override;
    void SetupKind() override;
    QString Caption(bool isNew) const override;
    void HeaderOpened() override;
    void DocumentOpened() override;
    void PrepareSave() override;
    void PostLedgers() override;
    int KeptResult() const override;
    void FollowEvents() override;

private:
    void HeaderNewRecord() override;
    void HeaderBeforePost() override;
    void HeaderJobChange() override;
    void FillFromJob();
    void LineNewRecord() override;
    void LineBeforePost() override;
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
    void BuildJournalLines() override;

    std::unique_ptr<TPostItem_ProdResult> FItemPost;
    Currency FRememberedRatio = Currency(1);
    Currency FPortionBeforeEdit;
    bool FCosting = false;
};
