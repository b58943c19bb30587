#pragma once
// The document modules of job costing and inventory adjustments: job-costing sheets with their
// item and account lines, the roll-over of a finished job to an account or to finished items,
// and inventory adjustments. Each is entered into its entry data module as a clerk enters it
// (numbering, checks, item history and journal stay there) and keeps the sender's transaction;
// a deletion names the record imported from the sender's transaction (never the sender's key,
// which may be another record here) and goes through the kind's list with its checks.

#include "exchange/ExchangeModule.h"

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

// Roll-overs are applied only: a roll-over is no record of its own here (it makes a voucher or
// an adjustment of the sheet's job, and finishes the sheet).
class TNvMFShtROModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override {}
    void InsertRecord() override;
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
