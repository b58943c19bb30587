#pragma once
// The journals of a cut-off: the balances that vouchers left on accounts for their persons up to
// the date, as cut-off vouchers of the new file; and the journal vouchers, other payments and
// other deposits dated after the date, copied whole into the new file through the voucher module
// with their numbers, descriptions, bank accounts, rates, lines, departments, projects and persons.

#include "transfer/CutOffSteps.h"
#include "rtl/Currency.h"

class TdmJV;

// The lines of every voucher with a person up to the date, summed per account, person and
// currency, written as cut-off vouchers dated at the date and balanced on the opening-balance
// equity.
class TImport_JV : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;

private:
    void BalanceAndSave(TdmJV& jv, const QString& number);
};

class TImport_JVAfter : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    // 1 journal voucher, 2 other payment, 3 other deposit.
    virtual int VoucherKind() const { return 1; }
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

class TImport_OPAfter : public TImport_JVAfter {
public:
    using TImport_JVAfter::TImport_JVAfter;

protected:
    int VoucherKind() const override { return 2; }
};

class TImport_ODAfter : public TImport_JVAfter {
public:
    using TImport_JVAfter::TImport_JVAfter;

protected:
    int VoucherKind() const override { return 3; }
};
