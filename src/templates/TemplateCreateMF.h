/*
 * Declares the default-form builders of the manufacturing documents in two branches under the
 * inventory base class. A form hands its template type number up through the constructor and
 * answers the base's calls for key field, table names, SQL and field rows. The first branch works
 * with a second detail table, for costs, beside the materials. The second goes through an abstract
 * class that holds the common steps and leaves the master query and the title rows to each form.
 * Protected constructors let a derived form take over a finished class under its own type number.
 */
#pragma once
// Default printed forms of the manufacturing documents: bill of materials, work-order formula
// (one work-order line with its materials and conversion costs), work order, material release
// and product and material result. They set none of the inventory kind flags and write their
// own rows and variables on the inventory family's mechanics.

#include "templates/TemplateCreateIN.h"

// Concrete form and base at once: the work-order formula inherits its template row, its datasets
// and its material and cost rows, and replaces what differs through the virtual methods.
class TCreateTemplateBOM : public TCreateTemplateInv {
public:
    TCreateTemplateBOM() : TCreateTemplateInv(18) {}
    QString GetTemplateName() const override;
    QString GetKeyField() const override { return QStringLiteral("BOMID"); }
    QString GetMasterTable() const override { return QStringLiteral("qryBOM"); }
    QString GetDetailTable() const override { return QStringLiteral("Get_BOMMaterial"); }
    QString GetOtherDetailTable() const override { return QStringLiteral("qryBOMConversionCost"); }
    int GetPageSize() const override { return 1; }
    QString GetDetailSQL() const override;
    // Virtual, like OtherSQL, because the formula form reads other tables while CreateDataSets is
    // inherited unchanged.
    virtual QString MasterSQL() const;
    virtual QString OtherSQL() const;
    void InsertTemplateRow(TIBSQL& q, int templateID, const QString& name, const QString& groupName) override;
    using TCreateTemplate::InsertTemplateFields;
    // The using line above keeps the base overloads of this name callable; this override alone
    // would hide them.
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override;
    void DefineVariables(TfrxReport& report) override;
    void InsertDetailFields(TIBSQL& q) override;
    void InsertOtherFields(TIBSQL& q) override;
    void InsertFooterFields(TIBSQL& q) override;
    void InsertHeaderFields(TIBSQL& q) override;
    virtual void InsertConversionFields(TIBSQL& q);

protected:
    // For derived forms, which pass a type number other than 18.
    TCreateTemplateBOM(int type) : TCreateTemplateInv(type) {}
    virtual void InsertTitleRows(TIBSQL& q, const QString& name);
    // Not virtual: a derived form shares the rows as they are and only hands in the data text of
    // its total.
    void InsertFooterRows(TIBSQL& q, const QString& totalData);
};

// Keyed by one work-order line, not by the whole order, so its queries select on WODETID.
class TCreateTemplateWOFormula : public TCreateTemplateBOM {
public:
    TCreateTemplateWOFormula() : TCreateTemplateBOM(20) {}
    QString GetTemplateName() const override;
    QString GetKeyField() const override { return QStringLiteral("WODETID"); }
    QString GetMasterTable() const override { return QStringLiteral("QryWorkOrderDet"); }
    QString GetDetailTable() const override { return QStringLiteral("QryWOFormulaMaterial"); }
    QString GetOtherDetailTable() const override { return QStringLiteral("QryWOFormulaCost"); }
    QString GetDetailSQL() const override;
    QString MasterSQL() const override;
    QString OtherSQL() const override;
    void DefineVariables(TfrxReport& report) override;
    void InsertFooterFields(TIBSQL& q) override;
    void InsertHeaderFields(TIBSQL& q) override;

protected:
    void InsertTitleRows(TIBSQL& q, const QString& name) override;
};

// The work order, the material release and the product result: one item grid each.
class TCreateTemplateMF : public TCreateTemplateInv {
public:
    using TCreateTemplateInv::TCreateTemplateInv;
    // Pure, so a new form in this branch cannot be created until it supplies its master query and
    // its title rows.
    virtual QString MasterSQL() const = 0;
    virtual void InsertTitleRows(TIBSQL& q, const QString& name) = 0;
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    // Common to the three forms of this branch; none of them overrides it.
    void CreateDataSets(TfrxReport& report) override;

protected:
    // The document's own reserved fields of section 1 ("[WO Reserved 1]" ...).
    void InsertReservedHeader(TIBSQL& q, const QString& prefix, int count);
    // The captions and xs belong together by index, one x for each caption, while y and w serve
    // the whole row of signatures.
    void InsertSignatures(TIBSQL& q, int seq, const QStringList& captions, const QList<int>& xs, int y, int w);
};

class TCreateTemplateWO : public TCreateTemplateMF {
public:
    TCreateTemplateWO() : TCreateTemplateMF(19) {}
    QString GetTemplateName() const override;
    QString GetKeyField() const override { return QStringLiteral("WOID"); }
    QString GetMasterTable() const override { return QStringLiteral("qryWorkOrder"); }
    QString GetDetailTable() const override { return QStringLiteral("qryWorkOrderDet"); }
    QString GetDetailSQL() const override;
    QString MasterSQL() const override;
    void InsertTemplateRow(TIBSQL& q, int templateID, const QString& name, const QString& groupName) override;
    void InsertTitleRows(TIBSQL& q, const QString& name) override;
    void DefineVariables(TfrxReport& report) override;
    void InsertDetailFields(TIBSQL& q) override;
    void InsertOtherFields(TIBSQL& q) override;
    void InsertFooterFields(TIBSQL& q) override;
    void InsertHeaderFields(TIBSQL& q) override;
};

// The material release and the product result share their heading and grid shape.
class TCreateTemplateMaterialRelease : public TCreateTemplateMF {
public:
    TCreateTemplateMaterialRelease() : TCreateTemplateMF(21) {}
    QString GetTemplateName() const override;
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    QString GetMasterTable() const override { return QStringLiteral("qryMatRls"); }
    QString GetDetailTable() const override { return QStringLiteral("qryMatRlsDet"); }
    int GetPageSize() const override { return 1; }
    QString GetDetailSQL() const override;
    QString MasterSQL() const override;
    void InsertTemplateRow(TIBSQL& q, int templateID, const QString& name, const QString& groupName) override;
    void InsertTitleRows(TIBSQL& q, const QString& name) override;
    void DefineVariables(TfrxReport& report) override;
    void InsertDetailFields(TIBSQL& q) override;
    void InsertOtherFields(TIBSQL& q) override;
    void InsertFooterFields(TIBSQL& q) override;
    void InsertHeaderFields(TIBSQL& q) override;

protected:
    // Lets the product result reuse the class under type 23, the number IsResult() tests.
    TCreateTemplateMaterialRelease(int type) : TCreateTemplateMF(type) {}
    // Tells the inherited methods which of the two documents they are writing, since the type
    // number is fixed at construction.
    bool IsResult() const { return GetTemplateType() == 23; }
};

// Inherits the template row, the title rows, the grid and the page size from the material release;
// queries, variables and the remaining rows are its own.
class TCreateTemplateProductResult : public TCreateTemplateMaterialRelease {
public:
    TCreateTemplateProductResult() : TCreateTemplateMaterialRelease(23) {}
    QString GetTemplateName() const override;
    QString GetKeyField() const override { return QStringLiteral("ID"); }
    QString GetMasterTable() const override { return QStringLiteral("ProductResult"); }
    QString GetDetailTable() const override { return QStringLiteral("ProductResultDet"); }
    QString GetDetailSQL() const override;
    QString MasterSQL() const override;
    void DefineVariables(TfrxReport& report) override;
    void InsertOtherFields(TIBSQL& q) override;
    void InsertFooterFields(TIBSQL& q) override;
    void InsertHeaderFields(TIBSQL& q) override;
};
