#pragma once
// Default printed forms of two documents outside the item-movement core: the serial-number
// entry (the numbers completing a saved transaction, one printed line per number) and the
// PPh 23 withholding slip of a vendor (no field rows: the printing code fills the slip's texts).

#include "templates/TemplateCreate.h"

class TCreateTemplateInputSerialNumber : public TCreateTemplate {
public:
    TCreateTemplateInputSerialNumber() : TCreateTemplate(30) {}
    QString GetTemplateName() const override;
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override { CreateStandardDataSets(report); }
    void DefineVariables(TfrxReport& report) override;
    QString GetKeyField() const override { return QStringLiteral("EntryID"); }
    QString GetMasterTable() const override { return QStringLiteral("TEMPLATE_SERIALNUMBER"); }
    QString GetDetailTable() const override { return QStringLiteral("TEMPLATEDET_SERIALNUMBER"); }
    QString GetMasterSQL() const override;
    QString GetDetailSQL() const override;
    void InsertDetailFields(TIBSQL& q);
    void InsertFooterFields(TIBSQL& q);
};

class TCreateTemplatePPh23 : public TCreateTemplate {
public:
    TCreateTemplatePPh23() : TCreateTemplate(31) {}
    QString GetTemplateName() const override;
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override;
    void DefineVariables(TfrxReport& report) override;
    QString GetKeyField() const override { return QStringLiteral("PersonID"); }
    QString GetMasterTable() const override { return QStringLiteral("PersonData"); }
    QString GetDetailTable() const override { return QString(); }
    QString GetMasterSQL() const override;
};
