#pragma once
// The data-upgrade steps of the manufacturing data of an older company file: the transaction
// type of period-end manufacturing journals, the inventory group of items from how production
// uses them, the history types of the former manufacturing version, the work-in-process
// account and work-order material line of releases and results, and their work-order links.

#include "dbadmin/UpgradeUnit.h"

class TUpgrade_PEProdV3 : public TUpgrade_NoInitialize {
public:
    TUpgrade_PEProdV3(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_PEProdV3"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

class TUpgrade_InventoryPartEE : public TUpgrade_NoInitialize {
public:
    TUpgrade_InventoryPartEE(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_InventoryPartEE"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

class TUpgrade_HistoryEEv3 : public TUpgrade_NoInitialize {
public:
    TUpgrade_HistoryEEv3(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_HistoryEEv3"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

class TUpgrade_WIPAccount : public TUpgrade_NoInitialize {
public:
    TUpgrade_WIPAccount(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_WIPAccount"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

class TUpgrade_MRPRDetail : public TUpgrade_NoInitialize {
public:
    TUpgrade_MRPRDetail(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_MRPRDetail"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};
