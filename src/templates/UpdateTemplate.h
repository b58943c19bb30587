#pragma once
// Updates of stored template layouts in place: the layout of a template is loaded from
// TEMPLATE.LAYOUT, named memo objects are rewritten and the layout is stored again; TEMPLDET is
// not touched. Each update changes only the templates of its own type. The two that run are
// those of the VAT invoices (local type 9, foreign type 17): on a company whose sales invoices
// carry a tax date, the three summary lines of the luxury-goods tax ("PPn BM") print dots when
// that tax is zero.
//
// An update writes in the transaction of the statement it is given and never commits. A
// template whose layout cannot be loaded, changed or stored is skipped; an error of the
// statement that selects the templates goes to the caller.

#include <QtCore/QString>
#include <memory>

class TCreateTemplate;
class TIBSQL;
class TfrxReport;

class TUpdateTemplate {
public:
    // targetID and sourceID: every caller passes -1.
    TUpdateTemplate(TIBSQL& sql, int targetID, int sourceID);
    virtual ~TUpdateTemplate();
    TUpdateTemplate(const TUpdateTemplate&) = delete;
    TUpdateTemplate& operator=(const TUpdateTemplate&) = delete;

    // Builds what the constructor keeps; called right after construction (virtual calls do not
    // reach descendants inside a constructor).
    void Init();

    int TargetID;
    int SourceID;
    TIBSQL& OwnSQL() { return *FOwnSQL; }
    TCreateTemplate* Builder() const { return FBuilder.get(); }

    virtual void PrepareTarget(TIBSQL& sql) = 0;
    virtual QString GetTableName() const = 0;
    virtual QString GetMapSection() const = 0;
    virtual std::unique_ptr<TCreateTemplate> CreateBuilder() { return nullptr; }
    // templateID -1: every template of the update's type.
    virtual void Execute(TIBSQL& sql, int templateID) = 0;

protected:
    // The stored layout of a template into the report; false when it has none.
    bool LoadLayout(int templateID, TfrxReport& report);
    void SaveLayout(int templateID, const TfrxReport& report);

private:
    std::unique_ptr<TIBSQL> FOwnSQL;
    std::unique_ptr<TIBSQL> FLayoutData;
    std::unique_ptr<TCreateTemplate> FBuilder;
};

class TUpdateTemplateIA : public TUpdateTemplate {
public:
    using TUpdateTemplate::TUpdateTemplate;
    void PrepareTarget(TIBSQL&) override {}
    QString GetTableName() const override { return QString(); }
    QString GetMapSection() const override { return QString(); }
    void Execute(TIBSQL& sql, int templateID) override;
    // One template; the base changes nothing.
    virtual void UpdateTemplateLayout(TfrxReport& report, int templateID);
    virtual void ApplyToReport(TfrxReport&) {}
    virtual int GetTemplateType() const { return 13; }
    // The templates the run goes through, left open on the statement.
    virtual void SelectTemplates(TIBSQL& sql, int templateID);
};

class TUpdateTemplateVAT : public TUpdateTemplateIA {
public:
    using TUpdateTemplateIA::TUpdateTemplateIA;
    QString GetTableName() const override { return QStringLiteral("qrySIARInv"); }
    std::unique_ptr<TCreateTemplate> CreateBuilder() override;
    int GetTemplateType() const override { return 9; }
    // Only on a company whose ARINV has TAXDATE: load, change, store.
    void UpdateTemplateLayout(TfrxReport& report, int templateID) override;
    virtual void ApplyVATChanges(TfrxReport& report);
    // The three summary lines of the second tax of the local VAT invoice.
    virtual void ApplyTax2Lines(TfrxReport& report);

protected:
    // The first summary line of the second tax's base: the base of the second tax where the
    // layout has its variable, else the invoice's base; `trailing` ends the other form in a blank.
    static QString Tax2BaseLine(const TfrxReport& report, bool trailing);
    // The memo's lines replaced as a whole, when the layout has such a memo.
    static void SetMemoLines(TfrxReport& report, const QString& name, const QStringList& lines);
};

class TUpdateTemplateVATNew : public TUpdateTemplateVAT {
public:
    using TUpdateTemplateVAT::TUpdateTemplateVAT;
    void ApplyVATChanges(TfrxReport& report) override { ApplyTax2Lines(report); }
};

class TUpdateTemplateVATForeignNew : public TUpdateTemplateVATNew {
public:
    using TUpdateTemplateVATNew::TUpdateTemplateVATNew;
    int GetTemplateType() const override { return 17; }
    void ApplyTax2Lines(TfrxReport& report) override;
};

// The two VAT updates, local then foreign, on one template (-1: all of their types).
void RunTemplateVATUpdates(TIBSQL& sql, int templateID);
