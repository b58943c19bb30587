#pragma once
// The document modules of ledger vouchers: journal vouchers, other payments and other deposits,
// three kinds of one voucher entered through the voucher data module. A voucher read from a
// document is typed into that module as a clerk would (its number, lines, rates, subsidiaries,
// departments and projects) and saved by it in the run's transaction: the module checks,
// numbers, stores the bank line, posts the journal and records the history. A deletion goes
// through the voucher list's delete with its period and depreciation checks.

#include "exchange/ExchangeModule.h"
#include "rtl/Currency.h"

#include <memory>

class TdmJV;
class TNvObjJVDet;

class TNvCustomJVModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvCustomJVModule() override;

protected:
    // 1 journal voucher, 2 other payment, 3 other deposit (as the voucher module takes it).
    virtual int VoucherKind() const = 0;
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    void InsertLine(TNvObjJVDet& line);
    // The rate of the bank line (sequence 0) of the open payment or deposit.
    Currency GetMasterLineRate();
    std::unique_ptr<TdmJV> FVoucher;
};

class TNvJVModule : public TNvCustomJVModule {
public:
    using TNvCustomJVModule::TNvCustomJVModule;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    int VoucherKind() const override { return 1; }
};

class TNvOtherPaymentModule : public TNvCustomJVModule {
public:
    using TNvCustomJVModule::TNvCustomJVModule;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    int VoucherKind() const override { return 2; }
};

class TNvOtherDepositModule : public TNvCustomJVModule {
public:
    using TNvCustomJVModule::TNvCustomJVModule;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    int VoucherKind() const override { return 3; }
};

// The voucher modules, in the order of the registration table.
void RegisterVoucherModules();
