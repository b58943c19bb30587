#pragma once
// The document modules of stock movements: item transfers between warehouses, material releases
// to the jobs of a work order and the product results of a work order. A movement read from an
// exchange file is entered into its entry data module as a clerk enters it: its number (the
// sender's, else the next of the series), its warehouses, its work order and job found again by
// number and job description, each line with the serial numbers it moves (through the
// serial-number entry, which refuses a number not in stock); the data module checks the stock,
// writes the item history and the journal. A deletion goes through the kind's list with its
// checks. Nothing here commits: the import does, or undoes the whole document.

#include "exchange/SerialNumberAssign.h"

#include <memory>

class TdmStockTrans;
class TdmMaterialRelease;
class TdmProdMatResult;
class TNvObjWTranDet;
class TNvObjMatReleaseDet;
class TNvObjProductResultDet;

class TNvStockTransferModule : public TNvTxSNModule {
public:
    using TNvTxSNModule::TNvTxSNModule;
    ~TNvStockTransferModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    void InsertLine(TNvObjWTranDet& line);
    std::unique_ptr<TdmStockTrans> FTransfer;
};

class TNvMaterialReleaseModule : public TNvTxSNModule {
public:
    using TNvTxSNModule::TNvTxSNModule;
    ~TNvMaterialReleaseModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    void InsertLine(TNvObjMatReleaseDet& line);
    std::unique_ptr<TdmMaterialRelease> FRelease;
};

class TNvProductResultModule : public TNvTxSNModule {
public:
    using TNvTxSNModule::TNvTxSNModule;
    ~TNvProductResultModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    void InsertLine(TNvObjProductResultDet& line);
    std::unique_ptr<TdmProdMatResult> FResult;
};

void RegisterInventoryMovementModules();
