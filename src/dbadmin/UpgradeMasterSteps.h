#pragma once
// The data-upgrade steps of the master data and the company-wide settings: salesman names,
// users' view and list rights and invoice ship dates; the currency rate type, incomplete
// default financial-statement layouts and the selling-below-cost switches of the company
// row; the items' serial-number and expiry flags, quantity-control columns, item count and
// control balances; the persons' credit-limit days and inclusive-tax default. They run at
// every upgrade run and touch only rows that still need the change, so a second run changes
// nothing.

#include "dbadmin/UpgradeUnit.h"

class TUpgrade_Data_Setting : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_Setting(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_Setting"); }
    bool Execute() override { return RunUngated(); }

protected:
    void DoUpgrade() override;
};

class TUpgrade_Data_Company : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_Company(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_Company"); }
    bool Execute() override { return RunCounted(TGate::None); }

    // The workstation's switches for an error and for a warning when an item is sold under its
    // cost (the warning only while the error switch is off).
    static void ReadCOGSSwitches(bool& error, bool& warning);

protected:
    void DoUpgrade() override;

private:
    // Removes the default layout of the given kind when none of its line accounts is of the
    // given type (null: no type).
    void RemoveDefaultStatement(int isDefault, int formatIndex, const QVariant& keptAccountType);
    void MoveCOGSSwitches();
};

class TUpgrade_Data_Item : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_Item(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_Item"); }
    bool Execute() override { return RunUngated(); }

protected:
    void DoUpgrade() override;
};

class TUpgrade_Data_PersonData : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_PersonData(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_PersonData"); }
    bool Execute() override { return RunCounted(TGate::None); }

protected:
    void DoUpgrade() override;
};
