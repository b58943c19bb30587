#pragma once
// Default printed forms of the three ledger vouchers kept in table JV: the journal voucher, the
// other payment (money out of a bank account) and the other deposit (money into one). A
// payment or deposit keeps its bank line as the voucher line of sequence 0: the master query
// joins that line for the bank, rate and amount, and the item query leaves it out.

#include "templates/TemplateCreate.h"

class TCreateTemplateGL : public TCreateTemplate {
public:
    using TCreateTemplate::TCreateTemplate;

    virtual bool IsJournalVoucher() const { return false; }
    virtual bool IsOtherPayment() const { return false; }
    virtual bool IsOtherDeposit() const { return false; }

    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void CreateDataSets(TfrxReport& report) override;
    void DefineVariables(TfrxReport& report) override;
    QString GetKeyField() const override { return QStringLiteral("JVID"); }
    QString GetMasterTable() const override { return QStringLiteral("JV"); }
    QString GetDetailTable() const override { return QStringLiteral("JVDet"); }
    QString GetDetailSQL() const override;

    void InsertHeaderFields(TIBSQL& q);
    void InsertAdditionalHeaderFields(TIBSQL& q);
    void InsertDetailFields(TIBSQL& q);
    void InsertFooterFields(TIBSQL& q);
    void InsertOtherFields(TIBSQL& q);

private:
    bool IsPaymentOrDeposit() const { return IsOtherPayment() || IsOtherDeposit(); }
};

class TCreateTemplateJV : public TCreateTemplateGL {
public:
    TCreateTemplateJV() : TCreateTemplateGL(14) {}
    QString GetTemplateName() const override;
    bool IsJournalVoucher() const override { return true; }
};

class TCreateTemplateOP : public TCreateTemplateGL {
public:
    TCreateTemplateOP() : TCreateTemplateGL(15) {}
    QString GetTemplateName() const override;
    bool IsOtherPayment() const override { return true; }
};

class TCreateTemplateOD : public TCreateTemplateGL {
public:
    TCreateTemplateOD() : TCreateTemplateGL(16) {}
    QString GetTemplateName() const override;
    bool IsOtherDeposit() const override { return true; }
};
