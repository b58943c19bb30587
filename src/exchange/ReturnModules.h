#pragma once
// The document module of sales returns. A return read from an exchange file is entered into the
// sales return data module as a clerk enters it: its customer (through the branch's customer
// mapping), the returned invoice or delivery order found again by its number, each line taken
// from the returned document's line of the same number (or, free, by its item), its quantity,
// price, department, project, warehouse and the serial numbers it brings back; the data module
// checks, numbers, writes the item history and journal and records the return in the run's
// transaction. A deletion goes through the return list's delete with its checks, leaving the
// run's transaction to the import.

#include "exchange/ExchangeModule.h"

#include <memory>

class TdmCreditMemo;
class TNvObjSalesReturnDet;

class TNvSalesReturnModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvSalesReturnModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    void InsertLine(TNvObjSalesReturnDet& line);
    std::unique_ptr<TdmCreditMemo> FReturn;
};

class TdmDebitMemo;
class TNvObjPurchaseReturnDet;

// Purchase returns the same way through the purchase return data module: the returned bill or
// receipt of goods found again by its number, each line by the returned document's line
// number (or, free, by its item), the serial numbers that go back.
class TNvPurchaseReturnModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvPurchaseReturnModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    std::unique_ptr<TdmDebitMemo> FReturn;
};

void RegisterSalesReturnModules();
void RegisterPurchaseReturnModules();
