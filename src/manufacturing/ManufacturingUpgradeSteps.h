#pragma once
// The data-upgrade step of the manufacturing data that works through the production modules'
// rules: the last activity date of the work-order lines of releases and results that an older
// program wrote without their line.

#include "dbadmin/UpgradeUnit.h"

class TUpgrade_MaxDateWODet : public TUpgrade_NoInitialize {
public:
    TUpgrade_MaxDateWODet(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_MaxDateWODet"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

// Makes the manufacturing steps available to the data upgrade.
void RegisterManufacturingUpgradeSteps();
