#pragma once
// Default printed forms of the tax invoice, printed from a sales invoice: the fixed layout of
// the government form (seller, buyer, item lines, tax base, luxury-goods tax, place, date and
// signature) in Indonesian, for sales in rupiah and for sales in a foreign currency, which adds
// a rupiah column and the exchange-rate lines.

#include "templates/TemplateCreateAR.h"

class TCreateCustomVAT : public TCreateTemplateSI {
public:
    using TCreateTemplateSI::TCreateTemplateSI;

    int GetPageSize() const override { return 1; }
    bool UseTaxableSubtotals() const override { return true; }
    bool IsLocalCurrencyVAT() const override { return IsLocalCurrency(); }

    // The mark inside the footnote marks ("*" + mark + ")").
    virtual QString GetForeignMark() const = 0;
    virtual int GetColumnLabelHeight() const = 0;
    virtual int GetColumnFieldHeight() const = 0;
    virtual bool IsLocalCurrency() const = 0;
    // The item columns (and their headings) after the last header row lastSeq.
    virtual void InsertColumnFields(TIBSQL& q, int lastSeq) = 0;

    void InsertFooterFields(TIBSQL& q);

    using TCreateTemplate::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) override;
    void InsertTemplateRow(TIBSQL& q, int templateID, const QString& name, const QString& groupName) override;

protected:
    // The day, month name and year of a date variable: 'mmm' for the short month name, 'mmmm'
    // for the full one.
    static QString DateText(const QString& variable, const QString& monthFormat);
};

class TCreateTemplateVATBase : public TCreateCustomVAT {
public:
    TCreateTemplateVATBase() : TCreateCustomVAT(9) {}
    QString GetTemplateName() const override;
    QString GetForeignMark() const override { return QString(); }
    int GetColumnLabelHeight() const override { return 32; }
    int GetColumnFieldHeight() const override { return 18; }
    bool IsLocalCurrency() const override { return true; }
    void InsertColumnFields(TIBSQL& q, int lastSeq) override;
};

class TCreateTemplateVATPrime : public TCreateCustomVAT {
public:
    TCreateTemplateVATPrime() : TCreateCustomVAT(17) {}
    QString GetTemplateName() const override;
    QString GetForeignMark() const override { return QStringLiteral("*"); }
    int GetColumnLabelHeight() const override { return 16; }
    int GetColumnFieldHeight() const override { return 18; }
    bool IsLocalCurrency() const override { return false; }
    void InsertColumnFields(TIBSQL& q, int lastSeq) override;
};
