#pragma once
// Default printed forms of the documents outside the item-movement core, members of the
// inventory family: the returned-goods case (RMA) and the action done on it (repair,
// replacement or cancellation), the serial-number entry (the numbers completing a saved
// transaction, one printed line per number), the PPh 23 withholding slip of a vendor (no field
// rows: the printing code fills the slip's texts) and the material slip of a work-order line.
// Their rows and variables are mostly their own; the two RMA forms take the family's footer.

#include "templates/TemplateCreateIN.h"

class TfrxIBXQuery;

class TCreateTemplateRMA : public TCreateTemplateInv {
public:
    TCreateTemplateRMA() : TCreateTemplateInv(29) {}
    QString GetTemplateName() const override;
    bool IsRMA() const override { return true; }
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override { CreateStandardDataSets(report); }
    void DefineVariables(TfrxReport& report) override;
    QString GetKeyField() const override { return QStringLiteral("RMAID"); }
    QString GetMasterTable() const override { return QStringLiteral("RMA"); }
    QString GetDetailTable() const override { return QStringLiteral("RMADET"); }
    QString GetMasterSQL() const override;
    QString GetDetailSQL() const override;
    void InsertHeaderFields(TIBSQL& q) override;
    void InsertDetailFields(TIBSQL& q) override;
};

class TCreateTemplateRMAAction : public TCreateTemplateInv {
public:
    TCreateTemplateRMAAction() : TCreateTemplateInv(33) {}
    QString GetTemplateName() const override;
    bool IsRMA() const override { return true; }
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override;
    void DefineVariables(TfrxReport& report) override;
    QString GetKeyField() const override { return QStringLiteral("ACTIONACTIVITYID"); }
    QString GetMasterTable() const override { return QStringLiteral("RMAAction"); }
    QString GetDetailTable() const override { return QStringLiteral("RMAActionDet"); }
    int GetPageSize() const override { return TCreateTemplateInv::GetPageSize(); }
    // The action with its case, customer, items and warehouses (written into the master query).
    QString MasterSQL() const;
    QString GetDetailSQL() const override;
    void InsertDetailFields(TIBSQL& q) override;
};

class TCreateTemplateInputSerialNumber : public TCreateTemplateInv {
public:
    TCreateTemplateInputSerialNumber() : TCreateTemplateInv(30) {}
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
    void InsertDetailFields(TIBSQL& q) override;
    void InsertFooterFields(TIBSQL& q) override;
};

class TCreateTemplatePPh23 : public TCreateTemplateInv {
public:
    TCreateTemplatePPh23() : TCreateTemplateInv(31) {}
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

class TCreateTemplateMaterialSlip : public TCreateTemplateInv {
public:
    TCreateTemplateMaterialSlip() : TCreateTemplateInv(32) {}
    QString GetTemplateName() const override;
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    // The slip carries neither the company's name nor its address or logo.
    void InsertTemplateRow(TIBSQL& q, int templateID, const QString& name, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override;
    void DefineVariables(TfrxReport& report) override;
    QString GetKeyField() const override { return QStringLiteral("WODETID"); }
    QString GetMasterTable() const override { return QStringLiteral("MaterialSlip"); }
    QString GetDetailTable() const override { return QStringLiteral("MaterialSlipDet"); }
    int GetPageSize() const override { return 1; }
    // The work-order line with its order, person in charge, department, product and warehouse.
    QString MasterSQL() const;
    QString GetDetailSQL() const override;
    void InsertDetailFields(TIBSQL& q) override;
    void InsertFooterFields(TIBSQL& q) override;
    // The warehouse parameter of both queries and the variable bound to it.
    static QString GetWarehouseParam() { return QStringLiteral("MASTERWAREHOUSEID"); }

private:
    // A query of the slip: warehouse parameter first, then the work-order line's key.
    TfrxIBXQuery* AddSlipQuery(TfrxDataPage* page, const QString& name, int x, const QString& sql) const;
};
