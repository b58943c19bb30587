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

// The bills of materials of the older manufacturing tables (BOM with its material, sub-bill and
// expense lines) copied into the production module's bills through its bill module, one bill
// for each old bill whose number the module has not got yet; items that are products and
// materials become of both groups. Constructing it records the step as done when the file never
// had it pending. A bill the module refuses is named in the log; the step is then undone whole
// and stays pending.
class TUpgrade_BOM : public TUpgrade_Data {
public:
    TUpgrade_BOM(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_BOM"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

// Makes the manufacturing steps available to the data upgrade.
void RegisterManufacturingUpgradeSteps();
