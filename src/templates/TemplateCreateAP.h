/*
 * Declares the classes that build the default print templates for purchase forms: one layer of
 * shared writers and, on top of it, a class per form. Each form passes its own type number up the
 * constructor chain, overrides the kind predicates that apply to it, and names its key field, its
 * datasets and their SQL. The shared code asks those predicates through virtual calls, so one
 * override in a form can change rows and positions written by the base. Two forms extend another
 * form instead of the base: receive item builds on the purchase invoice, and the return note
 * builds on the purchase return.
 */
#pragma once
// Default printed forms of the purchase documents: purchase order, receive item, purchase
// invoice, purchase return, vendor payment, the VAT return note and the purchase requisition.
// The family base writes the additional-header cells, the item columns, the totals and
// signatures, the vendor and user-defined fields, and one variable dictionary for every
// member; the members' kind flags switch rows, captions, switches and variables on and off.
// The members write their own header rows and the queries their forms read.

#include "templates/TemplateCreate.h"

#include <QtCore/QStringList>

// Every kind predicate defaults to false and the price flag to 1, so a new member starts as a
// priced form with footer offset 0. The constructors are inherited, which is how members hand
// their type number to the template base.
class TCreateTemplateAP : public TCreateTemplate {
public:
    using TCreateTemplate::TCreateTemplate;

    // This method and the next are virtual because the vendor payment replaces both the item
    // columns and the additional-header cells with its own.
    virtual void InsertDetailFields(TIBSQL& q);
    virtual void InsertAdditionalHeaderFields(TIBSQL& q);
    virtual bool IsPurchaseOrder() const { return false; }
    virtual bool IsPurchaseInvoice() const { return false; }
    virtual bool IsReceiveItem() const { return false; }
    virtual bool IsPurchaseReturn() const { return false; }
    virtual bool IsRequisition() const { return false; }
    // 1 when the form shows and prints prices, 0 when it does not (receive item).
    virtual int GetPriceFlag() const { return 1; }
    virtual bool IsVendorPayment() const { return false; }
    virtual bool IsReturnNote() const { return false; }

    // Neither this nor InsertOtherFields is virtual. A member that redeclared one would only hide
    // it, and calls made through the base type would still run this version, so differences
    // between forms have to come from the virtual predicates.
    void InsertFooterFields(TIBSQL& q);
    void InsertOtherFields(TIBSQL& q);
    // Purchase invoices and vendor payments put their totals 100 lower (a second list above).
    int GetFooterOffset() const { return IsPurchaseInvoice() || IsVendorPayment() ? 100 : 0; }

    void DefineVariables(TfrxReport& report) override;

protected:
    // The title row (section 0, sequence 0) with the document title as its label.
    void InsertTitle(TIBSQL& q, const QString& title);
    // One section-0 row and its position.
    void HeaderRow(TIBSQL& q, int seq, const QString& caption, const QString& label, const QString& data, int type,
                   int s, int es, int p, int dp, int ep, int showLabel, int labelX, int labelY, int labelW, int labelH,
                   int fieldX, int fieldY, int fieldW, int fieldH);
    // The vendor columns every master query with a vendor ends with.
    static QString VendorReservedColumns(const QString& alias);
    static QString ShipToBlock();
    static QString VendorAddressBlock();
};

class TCreateTemplatePO : public TCreateTemplateAP {
public:
    TCreateTemplatePO() : TCreateTemplateAP(6) {}
    QString GetTemplateName() const override;
    using TCreateTemplate::InsertTemplateFields;
    // Declaring this override hides the inherited overloads of the same name. The
    // using-declaration above keeps them callable on an object of this type, and the other members
    // repeat it for the same reason.
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override { CreateStandardDataSets(report); }
    QString GetKeyField() const override { return QStringLiteral("POID"); }
    QString GetMasterTable() const override { return QStringLiteral("qryPO"); }
    QString GetDetailTable() const override { return QStringLiteral("qryPODet"); }
    QString GetMasterSQL() const override;
    QString GetDetailSQL() const override;
    bool IsPurchaseOrder() const override { return true; }
};

// Doubles as the base of the receive item form, which keeps the key field, dataset names, SQL and
// InsertTemplateFields from here. A change to any of those therefore reaches both forms.
class TCreateTemplatePI : public TCreateTemplateAP {
public:
    TCreateTemplatePI() : TCreateTemplateAP(4) {}
    QString GetTemplateName() const override;
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override;
    QString GetKeyField() const override { return QStringLiteral("APInvoiceID"); }
    QString GetMasterTable() const override { return QStringLiteral("qryAPInv"); }
    QString GetDetailTable() const override { return QStringLiteral("qryAPItmDet"); }
    // Names a second detail dataset next to the item lines, with its query supplied by
    // GetOtherDetailSQL. The vendor payment has one as well.
    QString GetOtherDetailTable() const override { return QStringLiteral("qryPIExpenseDet"); }
    int GetPageSize() const override { return 1; }
    QString GetMasterSQL() const override;
    QString GetDetailSQL() const override;
    QString GetOtherDetailSQL() const override;
    bool IsPurchaseInvoice() const override { return true; }
    // Virtual so that the receive item form can supply its own title without a second copy of
    // InsertTemplateFields.
    virtual QString GetTitleCaption() const;

protected:
    // Lets a derived form pass its own type number; the public constructor fixes it at 4.
    explicit TCreateTemplatePI(int type) : TCreateTemplateAP(type) {}
    void InsertExpenseFields(TIBSQL& q);
};

class TCreateTemplateRI : public TCreateTemplatePI {
public:
    TCreateTemplateRI() : TCreateTemplatePI(5) {}
    QString GetTemplateName() const override;
    int GetPageSize() const override { return 256; }
    // Has to be switched back off because the parent answers true. Otherwise the form would count
    // as both kinds and GetFooterOffset would return 100 for it instead of 0.
    bool IsPurchaseInvoice() const override { return false; }
    bool IsReceiveItem() const override { return true; }
    int GetPriceFlag() const override { return 0; }
    QString GetTitleCaption() const override;
};

class TCreateTemplatePR : public TCreateTemplateAP {
public:
    TCreateTemplatePR() : TCreateTemplateAP(7) {}
    QString GetTemplateName() const override;
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override { CreateStandardDataSets(report); }
    QString GetKeyField() const override { return QStringLiteral("APReturnID"); }
    QString GetMasterTable() const override { return QStringLiteral("qryAPReturn"); }
    QString GetDetailTable() const override { return QStringLiteral("qryAPRetDet"); }
    QString GetMasterSQL() const override;
    QString GetDetailSQL() const override;
    bool IsPurchaseReturn() const override { return true; }

    // Hooks of the return's queries (the VAT return note fills them).
    virtual QString GetVendorTaxColumns() const;
    // The empty defaults of these three hooks leave the line list untouched, so a plain return
    // gets nothing extra from them. An override appends to the list it is handed by reference.
    virtual void AddReturnJoins(QStringList& sql) const { Q_UNUSED(sql); }
    virtual void AddItemJoins(QStringList& sql) const { Q_UNUSED(sql); }
    virtual void AddDetailColumns(QStringList& sql) const { Q_UNUSED(sql); }

protected:
    explicit TCreateTemplatePR(int type) : TCreateTemplateAP(type) {}
};

class TCreateTemplateMP : public TCreateTemplateAP {
public:
    TCreateTemplateMP() : TCreateTemplateAP(10) {}
    QString GetTemplateName() const override;
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override;
    QString GetKeyField() const override { return QStringLiteral("ChequeID"); }
    QString GetMasterTable() const override { return QStringLiteral("APCheq"); }
    QString GetDetailTable() const override { return QStringLiteral("APInvChq"); }
    QString GetOtherDetailTable() const override { return QStringLiteral("qryAPPOCheque"); }
    int GetPageSize() const override { return 1; }
    QString GetMasterSQL() const override;
    QString GetDetailSQL() const override;
    QString GetOtherDetailSQL() const override;
    void InsertDetailFields(TIBSQL& q) override;
    void InsertAdditionalHeaderFields(TIBSQL& q) override;
    bool IsVendorPayment() const override { return true; }
};

// IsPurchaseReturn stays true here by inheritance, so a test for a purchase return also matches
// this form. Code that must tell the two apart has to ask IsReturnNote. The key field, table names
// and template name also come from the parent.
class TCreateTemplateNotaRetur : public TCreateTemplatePR {
public:
    TCreateTemplateNotaRetur() : TCreateTemplatePR(26) {}
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override;
    int GetPageSize() const override { return 1; }
    bool IsReturnNote() const override { return true; }
    QString GetVendorTaxColumns() const override;
    void AddReturnJoins(QStringList& sql) const override;
    void AddItemJoins(QStringList& sql) const override;
    void AddDetailColumns(QStringList& sql) const override;
    static int GetColumnLabelHeight() { return 62; }
    static int GetColumnFieldHeight() { return 18; }

private:
    // The separate name means this does not override InsertDetailFields: calling that method on a
    // return note still runs the family's version.
    void InsertNoteDetailFields(TIBSQL& q);
    void InsertNoteFooterFields(TIBSQL& q);
};

class TCreateTemplateRequisition : public TCreateTemplateAP {
public:
    TCreateTemplateRequisition() : TCreateTemplateAP(28) {}
    QString GetTemplateName() const override;
    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override { CreateStandardDataSets(report); }
    // The one class declared here that overrides the family's variable dictionary. A variable
    // added to the base version reaches a requisition only if this override calls it.
    void DefineVariables(TfrxReport& report) override;
    QString GetKeyField() const override { return QStringLiteral("ReqID"); }
    QString GetMasterTable() const override { return QStringLiteral("qryRequisition"); }
    QString GetDetailTable() const override { return QStringLiteral("qryRequisitionDet"); }
    QString GetMasterSQL() const override;
    QString GetDetailSQL() const override;
    bool IsRequisition() const override { return true; }
};
