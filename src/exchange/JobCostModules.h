#pragma once
// The document modules of job costing and inventory adjustments: job-costing sheets with their
// item and account lines, the roll-over of a finished job to an account or to finished items,
// and inventory adjustments. Each is entered into its entry data module as a clerk enters it
// (numbering, checks, item history and journal stay there) and keeps the sender's transaction;
// a deletion names the record imported from the sender's transaction (never the sender's key,
// which may be another record here) and goes through the kind's list with its checks.

#include "exchange/ExchangeModule.h"
#include "exchange/SerialNumberAssign.h"

#include <memory>

class TdmJobCost;
class TdmAdjustItem;

class TNvMFShtModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvMFShtModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    std::unique_ptr<TdmJobCost> FSheet;
};

// A roll-over is no record of its own: it is the voucher (to an account) or the adjustment (to
// finished items) it made of the sheet's job, with the sheet finished. It travels under the
// transaction of that voucher or adjustment: read out as the sheet's number, the type, the date,
// the account and the items with their shares; applied through the roll-over of this file's
// sheet; deleted with the voucher or adjustment it made here.
// A roll-over into items carries the serial numbers its finished items come in with.
class TNvMFShtROModule : public TNvTxSNModule {
public:
    using TNvTxSNModule::TNvTxSNModule;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    // The roll-over of the document's transaction (the one imported from the sender's for a
    // deletion); "Data not found" without one.
    void FindRollOver();
    // The condition (one parameter: the sender's transaction) naming the voucher (alias "j") or
    // adjustment (alias "a") imported from the document's branch under that transaction.
    QString SentByThisBranch(const char* alias);
    int FSheetID = 0;
    int FType = 0;
    int FReference = 0;
};

class TNvItemAdjustmentModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvItemAdjustmentModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    std::unique_ptr<TdmAdjustItem> FAdjustment;
};

void RegisterJobCostModules();
