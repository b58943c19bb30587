#pragma once
// Default printed forms of the sales documents other than the sales invoice: delivery order,
// sales order, sales return, customer receipt and sales quotation. Each answers the kind flag
// and price flag of the sales family and adds its header rows; the order, the quotation, the
// return and the receipt read their own documents through queries of their own.

#include "templates/TemplateCreateAR.h"

class TCreateTemplateDO : public TCreateTempAR {
public:
    TCreateTemplateDO() : TCreateTempAR(2) {}
    QString GetTemplateName() const override;
    QString GetKeyField() const override { return QStringLiteral("ARINVOICEID"); }
    QString GetMasterTable() const override { return QStringLiteral("qrySIARInv"); }
    QString GetDetailTable() const override { return QStringLiteral("qrySIARInvDet"); }
    bool IsDeliveryOrder() const override { return true; }
    int GetPriceFlag() const override { return 0; }

    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
};

class TCreateTemplateSO : public TCreateTempAR {
public:
    TCreateTemplateSO() : TCreateTempAR(1) {}
    QString GetTemplateName() const override;
    QString GetKeyField() const override { return QStringLiteral("SOID"); }
    QString GetMasterTable() const override { return QStringLiteral("qrySOMaster"); }
    QString GetDetailTable() const override { return QStringLiteral("qrySODetail"); }
    bool IsSalesOrder() const override { return true; }
    int GetPriceFlag() const override { return 1; }
    void CreateDataSets(TfrxReport& report) override;
    QString GetMasterSQL() const override;
    QString GetDetailSQL() const override;

    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
};

class TCreateTemplateQuotation : public TCreateTempAR {
public:
    TCreateTemplateQuotation() : TCreateTempAR(27) {}
    QString GetTemplateName() const override;
    QString GetKeyField() const override { return QStringLiteral("QuoteID"); }
    QString GetMasterTable() const override { return QStringLiteral("qryQuoteMaster"); }
    QString GetDetailTable() const override { return QStringLiteral("qryQuoteDetail"); }
    bool IsQuotation() const override { return true; }
    int GetPriceFlag() const override { return 1; }
    void CreateDataSets(TfrxReport& report) override;
    QString GetMasterSQL() const override;
    QString GetDetailSQL() const override;

    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
};

class TCreateTemplateSR : public TCreateTempAR {
public:
    TCreateTemplateSR() : TCreateTempAR(3) {}
    QString GetTemplateName() const override;
    QString GetKeyField() const override { return QStringLiteral("ARRefundID"); }
    QString GetMasterTable() const override { return QStringLiteral("qryARRefund"); }
    QString GetDetailTable() const override { return QStringLiteral("qryARRefDetail"); }
    bool IsSalesReturn() const override { return true; }
    int GetPriceFlag() const override { return 1; }
    void CreateDataSets(TfrxReport& report) override;
    QString GetMasterSQL() const override;
    QString GetDetailSQL() const override;

    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
};

class TCreateTemplateCR : public TCreateTempAR {
public:
    TCreateTemplateCR() : TCreateTempAR(11) {}
    QString GetTemplateName() const override;
    QString GetKeyField() const override { return QStringLiteral("PaymentID"); }
    QString GetMasterTable() const override { return QStringLiteral("ARPmt"); }
    QString GetDetailTable() const override { return QStringLiteral("ARInvPmt"); }
    QString GetOtherDetailTable() const override { return QStringLiteral("qryARPaymentSO"); }
    bool IsReceipt() const override { return true; }
    int GetPriceFlag() const override { return 0; }
    int GetPageSize() const override { return 1; }
    void CreateDataSets(TfrxReport& report) override;
    QString GetMasterSQL() const override;
    QString GetDetailSQL() const override;
    QString GetOtherDetailSQL() const override;
    void InsertAdditionalHeaderFields(TIBSQL& q) override;
    void InsertDetailFields(TIBSQL& q) override;

    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;

protected:
    void DefineReceiptVariables(TfrxReport& report) override;
    void DefineReceiptItemVariables(TfrxReport& report) override;
};
