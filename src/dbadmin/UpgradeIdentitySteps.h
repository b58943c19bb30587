#pragma once
// The data-upgrade steps of the data that ties documents, users and accounts together: the
// currency of accounts of the current asset and liability types, the manufacturing, price
// and budget rights and period-end dates of users, the root project taken out of
// transactions, fresh transaction IDs for the documents a company exchanges with other data
// files, and the tax-report rights and tax-number switch.

#include "dbadmin/UpgradeUnit.h"

// Runs at every run while an account of those types lacks a currency.
class TUpgrade_Data_Account : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_Account(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_Account"); }
    bool Execute() override { return RunCounted(TGate::None); }

protected:
    void DoUpgrade() override;
};

class TUpgrade_EEUsers : public TUpgrade_NoInitialize {
public:
    TUpgrade_EEUsers(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_EEUsers"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

// Projects classified (contractor projects, with budgets, jobs or payments, and every project
// above and below one), their jobs' factors, prices and flags, the budget's unit costs, the
// survey progress kept as the running total up to each survey, and the project amount of
// invoices billing a project's term. Amounts are exact to four decimals.
class TUpgrade_Data_Project : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_Project(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_Project"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;

private:
    void ClassifyProjects();
    void PriceJobs();
    void ConvertSurveys();
};

class TUpgrade_ProjectRootInTx : public TUpgrade_NoInitialize {
public:
    TUpgrade_ProjectRootInTx(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_ProjectRootInTx"); }
    bool Execute() override { return RunGated(); }
    // The tables whose lines may name a project, in the order they are cleared.
    static const QStringList& TransactionTables();

protected:
    void DoUpgrade() override;
};

class TUpgrade_DeleteTransactionId_ReqRI : public TUpgrade_NoInitialize {
public:
    TUpgrade_DeleteTransactionId_ReqRI(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_DeleteTransactionId_ReqRI"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

class TUpgrade_UpdatePrivilageUsers : public TUpgrade_NoInitialize {
public:
    TUpgrade_UpdatePrivilageUsers(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_UpdatePrivilageUsers"); }
    bool Execute() override { return RunGated(); }
    // The company's preference flags with the tax options set: a shorter text is first made
    // 28 long with the flags' defaults.
    static QString WithTaxFlags(const QString& flags);

protected:
    void DoUpgrade() override;
};

class TUpgrade_TransactionId : public TUpgrade_NoInitialize {
public:
    TUpgrade_TransactionId(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_TransactionId"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};
