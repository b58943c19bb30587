#pragma once
// The document modules of master records: each applies a record of its kind through the card
// data module of the kind, which numbers, checks, records the history and the audit, in the
// run's transaction and as the run's user.

#include "exchange/ExchangeModule.h"
#include <memory>

class TdmCusType;

class TNvCustTypeModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvCustTypeModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void UpdateRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    std::unique_ptr<TdmCusType> FModule;
};

// Every document module, in the order of the registration table.
void RegisterExchangeModules();
