#pragma once
// The balance steps of a cut-off: after the carried documents are in the new file, every
// account, customer, vendor, project and department gets, as its opening balance at the cut-off
// date, the difference between what the old file holds at that date and what the new file
// already holds. Each difference is written through the module a clerk would use (the account
// card, the person card, the department and project opening balance).

#include "transfer/CutOffSteps.h"
#include "rtl/Currency.h"

class TImportBalance : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
};

// Balance-sheet accounts at the date and profit-and-loss accounts for the year to the date,
// receivable and payable accounts and the opening-balance equity aside; leaf accounts only.
class TImport_BSPL : public TImportBalance {
public:
    using TImportBalance::TImportBalance;
    void Execute() override;

    void SetAccountOpeningBalance(const QString& account, int type, Currency amount);
    void SetCurrencyRate(int currencyId, Currency rate);
    // The rates of the old file's revaluation journal at the month end on or before the date.
    void LoadPeriodEndRates();
};

// The profit-and-loss amounts of the year by project: one opening-balance voucher per project
// that moves each account's difference onto the project without changing the account's total.
class TImport_ProjectOB : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
    virtual int OwnerKind() const { return 1; }
    virtual QString OwnerColumn() const { return QStringLiteral("ProjectId"); }
    virtual QString OwnerCaption() const;
};

class TImport_DeptOB : public TImport_ProjectOB {
public:
    using TImport_ProjectOB::TImport_ProjectOB;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    int OwnerKind() const override { return 0; }
    QString OwnerColumn() const override { return QStringLiteral("DeptId"); }
    QString OwnerCaption() const override;
};

// Every customer's (vendor's) balance at the date as an opening balance of the difference.
class TImport_CustomerBalance : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
    virtual int PersonType() const { return 0; }
    virtual QString PersonCaption() const;
};

class TImport_VendorBalance : public TImport_CustomerBalance {
public:
    using TImport_CustomerBalance::TImport_CustomerBalance;

protected:
    int PersonType() const override { return 1; }
    QString PersonCaption() const override;
};
