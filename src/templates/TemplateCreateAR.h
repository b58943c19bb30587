#pragma once
// Default printed forms of the sales documents. The family base holds what the sales forms
// share: the header cells, the item columns, the totals and signatures, the contact and
// user-defined fields, the address blocks, the datasets of a sales invoice and one variable
// dictionary for every member; kind flags switch rows and variables on and off. The sales
// invoice is the family's reference member.

#include "templates/TemplateCreate.h"

class TCreateTempAR : public TCreateTemplate {
public:
    using TCreateTemplate::TCreateTemplate;

    // The document number stands before the date in the header (sales returns).
    bool NumberFirst = false;

    virtual void InsertAdditionalHeaderFields(TIBSQL& q);
    virtual void InsertDetailFields(TIBSQL& q);
    virtual bool IsSalesInvoice() const { return false; }
    virtual bool IsSalesOrder() const { return false; }
    virtual bool IsSalesReturn() const { return false; }
    virtual bool IsReceipt() const { return false; }
    virtual bool IsDeliveryOrder() const { return false; }
    virtual bool IsQuotation() const { return false; }
    // 1 when the form prints prices and amounts, 0 when it does not.
    virtual int GetPriceFlag() const = 0;
    virtual bool UseTaxableSubtotals() const { return false; }
    // A tax invoice in the local currency (only tax invoices use taxable subtotals).
    virtual bool IsLocalCurrencyVAT() const { return true; }

    void InsertFooterFields(TIBSQL& q);
    void InsertOtherFields(TIBSQL& q);
    int GetFooterOffset() const { return IsReceipt() ? 100 : 0; }

    void CreateDataSets(TfrxReport& report) override;
    void DefineVariables(TfrxReport& report) override;
    void SetTitleLayout(TIBSQL& q) override;
    QString GetDetailSQL() const override;

    // The master query of a sales invoice, one line per entry.
    QStringList SalesInvoiceMasterSQL() const;

protected:
    // The receipt's own variables (customer receipts only).
    virtual void DefineReceiptVariables(TfrxReport& report) { Q_UNUSED(report); }
    // The receipt's lines in place of the item variables (customer receipts only).
    virtual void DefineReceiptItemVariables(TfrxReport& report) { Q_UNUSED(report); }
    // An expression's value on the last page only ("last-page form").
    static QString LastPageForm(const QString& expr);
};

class TCreateTemplateSI : public TCreateTempAR {
public:
    TCreateTemplateSI() : TCreateTempAR(0) {}
    QString GetTemplateName() const override;
    QString GetKeyField() const override { return QStringLiteral("ARINVOICEID"); }
    QString GetMasterTable() const override { return QStringLiteral("qrySIARInv"); }
    QString GetDetailTable() const override { return QStringLiteral("qrySIARInvDet"); }
    bool IsSalesInvoice() const override { return true; }
    int GetPriceFlag() const override { return 1; }

    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;

protected:
    // Forms printed from a sales invoice under a template type of their own (tax invoices).
    explicit TCreateTemplateSI(int type) : TCreateTempAR(type) {}
};
