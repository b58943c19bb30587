#pragma once
// The document modules of the production masters: work orders with their jobs and each job's
// materials and conversion costs, bills of material with their materials and conversion costs,
// and conversion costs. A record read from an exchange file is entered into the entry data
// module of its kind as a clerk enters it (numbering, checks, standard costs, audit and the
// transaction history stay there) and keeps the sender's transaction, so that a later deletion
// from the sender finds the record it made; a deletion goes through the kind's list with its
// right and use checks. Nothing here commits: the import does.

#include "exchange/ExchangeModule.h"

#include <memory>

class TdmWorkOrder;
class TdmBOM;
class TdmConvertionCost;
class TNvObjWorkOrderDet;

class TNvWorkOrderModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvWorkOrderModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    void InsertJob(TNvObjWorkOrderDet& job);
    std::unique_ptr<TdmWorkOrder> FOrder;
};

class TNvBOMModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvBOMModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    std::unique_ptr<TdmBOM> FBill;
};

class TNvConvCostModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvConvCostModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    std::unique_ptr<TdmConvertionCost> FCost;
};

void RegisterProductionMasterModules();
