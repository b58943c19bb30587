#pragma once
// The data-upgrade steps of the fixed assets of an older company file: the yearly
// depreciation rate kept on each asset from its method and life, the disposal row (and its
// change-history row) of every asset disposed of before disposals had a table of their own,
// and the bank reconciliation of a disposal moved from the asset to its disposal rows.

#include "dbadmin/UpgradeUnit.h"

class TUpgrade_FA : public TUpgrade_NoInitialize {
public:
    TUpgrade_FA(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_FA"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

class TUpgrade_FADisposed : public TUpgrade_NoInitialize {
public:
    TUpgrade_FADisposed(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_FADisposed"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

class TUpgrade_ReconcileFaDisposed : public TUpgrade_NoInitialize {
public:
    TUpgrade_ReconcileFaDisposed(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_ReconcileFaDisposed"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};
