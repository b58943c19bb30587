#pragma once
// The data-upgrade steps of the stored printed-form templates: the default templates of the
// newer document kinds, the serial-number line made visible, and the stored layouts taught what
// newer versions added (the project field, the paid amount of the sales invoice, the discount
// and subtotal of the VAT invoices, the tax-2 base of the foreign VAT invoice).

#include "dbadmin/UpgradeUnit.h"

// Runs at every upgrade run; each change tests the data first, so a second run changes nothing.
// A failure undoes the step's work and raises its Status by 1.
class TUpgrade_Data_Template : public TUpgrade_Data {
public:
    TUpgrade_Data_Template(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_Template"); }
    bool Execute() override;

private:
    void CreateMissingDefaultTemplates();
    void EnableSerialNumberLine();
};

// Runs while its row is pending: "Total Tax2 Base" of the foreign VAT-invoice layouts.
class TUpgrade_TemplateVATForeign : public TUpgrade_Data {
public:
    TUpgrade_TemplateVATForeign(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_TemplateVATForeign"); }

protected:
    void DoUpgrade() override;
};

// Runs while its row is pending: the default layout of the returned-goods action, made the
// default and given to every action already entered.
class TUpgrade_TemplateRMAAction : public TUpgrade_NoInitialize {
public:
    TUpgrade_TemplateRMAAction(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_TemplateRMAAction"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

// Runs while its row is pending and the file has no bill of materials of the production module
// yet: the default layouts of the manufacturing documents (one default each, the newest), the
// documents' references to older layouts cleared and the older manufacturing layouts removed.
class TUpgrade_TemplateEE : public TUpgrade_NoInitialize {
public:
    TUpgrade_TemplateEE(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_TemplateEE"); }
    bool Execute() override { return RunGated(); }
    // The base name followed by the first number no template of the type has.
    QString FreeName(int templateType, const QString& baseName);

protected:
    void DoUpgrade() override;
};
