#pragma once
// Upgrades of stored templates made by older versions: the project field added to the sales,
// delivery, return, receipt and vendor-payment templates that lack it, and a few report
// variables and one query of the sales-invoice and VAT-invoice layouts rewritten in place.
//
// Everything runs in the transaction of the statement given at creation; nothing commits. Any
// database or layout error stops the run and passes to the caller. A template that has no
// stored layout has nothing to upgrade and is left without one.

#include <QtCore/QList>
#include <QtCore/QString>
#include <functional>
#include <memory>

class TAccessFRF;
class TCreateTemplate;
class TIBSQL;
class TfrxReport;

// Adds the project field to the templates of one type, through the type's default-layout
// builder (its row writers, dataset names and queries).
class TTemplateUpgrade {
public:
    virtual ~TTemplateUpgrade();
    // The type's builder, kept by the upgrade; null while the type has no default-layout builder.
    TCreateTemplate* Builder() const { return FBuilder.get(); }

protected:
    explicit TTemplateUpgrade(int templateType);
    virtual void CreateBuilder();
    int FTemplateType;
    std::unique_ptr<TCreateTemplate> FBuilder;
};

class TTemplate_ReinsertProject : public TTemplateUpgrade {
public:
    virtual int GetProjectSeq() const = 0;
    virtual void InsertProjectRows(TIBSQL& q, int templateID) = 0;
    virtual void DefineProjectVariables(TfrxReport& report) = 0;
    virtual void UpdateDataSetSQL(TfrxReport& report) = 0;

    // Moves the rows of the section from seq on one place down (the last first).
    static void ShiftRows(TIBSQL& q, int templateID, int seq, int section);
    // Sets the variable (adding it when missing; one already holding the value is left alone).
    static void SetVariable(TfrxReport& report, const QString& name, const QString& value);
    QString MasterFieldExpr(const QString& column) const;

protected:
    using TTemplateUpgrade::TTemplateUpgrade;
    // The query of the layout whose name is the dataset's gets the builder's current text.
    static void ReplaceQuery(TfrxReport& report, const QString& dataSetName, const QString& sql);
};

// The project as a column of the first item list (not printed by default, may be switched on).
class TTemplate_ReinsertProjectOnDetail : public TTemplate_ReinsertProject {
public:
    void InsertProjectRows(TIBSQL& q, int templateID) override;
    void DefineProjectVariables(TfrxReport& report) override;
    void UpdateDataSetSQL(TfrxReport& report) override;
    QString DetailFieldExpr(const QString& column) const;

protected:
    using TTemplate_ReinsertProject::TTemplate_ReinsertProject;
};

// The project as a header field at the position of the kind.
class TTemplate_ReinsertProjectOnHeader : public TTemplate_ReinsertProject {
public:
    void InsertProjectRows(TIBSQL& q, int templateID) override;
    void DefineProjectVariables(TfrxReport& report) override;
    void UpdateDataSetSQL(TfrxReport& report) override;

protected:
    using TTemplate_ReinsertProject::TTemplate_ReinsertProject;
    virtual int LabelX() const = 0;
    virtual int LabelY() const = 0;
    virtual int FieldX() const = 0;
    virtual int FieldY() const = 0;
};

class TTemplate_UpgradeSI final : public TTemplate_ReinsertProjectOnDetail {
public:
    TTemplate_UpgradeSI() : TTemplate_ReinsertProjectOnDetail(0) { CreateBuilder(); }
    int GetProjectSeq() const override { return 26; }
};
class TTemplate_UpgradeSO final : public TTemplate_ReinsertProjectOnDetail {
public:
    TTemplate_UpgradeSO() : TTemplate_ReinsertProjectOnDetail(1) { CreateBuilder(); }
    int GetProjectSeq() const override { return 24; }
};
class TTemplate_UpgradeDO final : public TTemplate_ReinsertProjectOnDetail {
public:
    TTemplate_UpgradeDO() : TTemplate_ReinsertProjectOnDetail(2) { CreateBuilder(); }
    int GetProjectSeq() const override { return 25; }
};
class TTemplate_UpgradeSR final : public TTemplate_ReinsertProjectOnDetail {
public:
    TTemplate_UpgradeSR() : TTemplate_ReinsertProjectOnDetail(3) { CreateBuilder(); }
    int GetProjectSeq() const override { return 24; }
};
class TTemplate_UpgradeCR final : public TTemplate_ReinsertProjectOnHeader {
public:
    TTemplate_UpgradeCR() : TTemplate_ReinsertProjectOnHeader(11) { CreateBuilder(); }
    int GetProjectSeq() const override { return 8; }

protected:
    int LabelX() const override { return 253; }
    int LabelY() const override { return 150; }
    int FieldX() const override { return 253; }
    int FieldY() const override { return 165; }
};
class TTemplate_UpgradeVP final : public TTemplate_ReinsertProjectOnHeader {
public:
    TTemplate_UpgradeVP() : TTemplate_ReinsertProjectOnHeader(10) { CreateBuilder(); }
    int GetProjectSeq() const override { return 9; }

protected:
    int LabelX() const override { return 476; }
    int LabelY() const override { return 160; }
    int FieldX() const override { return 476; }
    int FieldY() const override { return 175; }
};

class TTemplateUpgrade_From415 {
public:
    // Works on the statement's connection and in its transaction.
    explicit TTemplateUpgrade_From415(TIBSQL& sql);
    ~TTemplateUpgrade_From415();
    TTemplateUpgrade_From415(const TTemplateUpgrade_From415&) = delete;
    TTemplateUpgrade_From415& operator=(const TTemplateUpgrade_From415&) = delete;

    // The project field for the types 0, 1, 2, 3, 10 and 11, in this order.
    void ReinsertProjectFields();
    // "Payment" of the sales-invoice layouts: the paid amount, null as 0.
    void UpgradeSalesInvoicePayment();
    // "Discount" of the VAT-invoice layouts (types 9 and 17) in proportion to the taxable
    // total, and the invoice query asking for the taxable subtotal.
    void UpgradeVATDiscount();
    // "Total Tax2 Base" of the foreign VAT-invoice layouts.
    void UpgradeForeignVATTax2Base();
    // The owing each line of a receipt layout (type 11) prints: what the invoice owed right after
    // that receipt, no longer what it owes at the printing.
    void UpgradeReceiptOwing();

    // The amount-in-words caption of the layouts still as an older version made them (the
    // caption as wide as "Say", the words at 60): the caption widened to print whole and the
    // words moved after it, in the stored rows and in the stored layout. A row or layout the
    // user has changed is left alone.
    void WidenAmountInWordsCaption();
    // The signature boxes of the layouts still as an older version made them (80 wide, 45 high):
    // wide and high enough for their captions and date lines, in the old font.
    void EnlargeSignatureBoxes();
    // The item columns of the sales and purchase layouts still as an older version made them
    // (description 100, discount 20, tax 15): the discount and tax columns widened for their
    // titles out of the description, the columns after them moved, the line as wide as before.
    void WidenDiscountAndTaxColumns();
    // The second tax's footer row of every stored layout that prints one prints only on a
    // document that has a second tax.
    void HideAbsentSecondTax();

    // The same operations by the names the database upgrade calls them.
    void UpgradePaymentVariable() { UpgradeSalesInvoicePayment(); }
    void UpgradeTaxInvoiceDiscount() { UpgradeVATDiscount(); }
    void UpgradeTotalTax2Base() { UpgradeForeignVATTax2Base(); }

    // The values the operations write.
    static QString PaymentFormula();
    static QString DiscountFormula();
    static QString Tax1AmountFormula();
    static QString SubTotalFormula();
    static QString TotalTax2BaseFormula();

private:
    // The layout of FTemplateID into the converter's layout report; false when it has none.
    bool LoadLayout();
    void SaveLayout();
    void ReinsertProject(TTemplate_ReinsertProject& upgrade);
    // Each stored layout of the selection (template ids) loaded, changed and stored again.
    void RewriteLayouts(int templateType, const QString& selection, const std::function<void(TfrxReport&)>& change);
    QList<int> TemplatesOf(const QString& selection);
    // A footer or column row still as an older version made it.
    struct TOldRow {
        int Seq = 0;
        QString Data;
    };
    // The rows the statement finds (TemplateType, TemplateID, Seq, FieldData) per template:
    // reshape changes the template's stored layout and says whether it did (false: the layout no
    // longer is as made, and the template is left alone); store then writes its rows.
    void ReshapeOldDefaults(const QString& rowsSql,
                            const std::function<bool(TfrxReport&, const QList<TOldRow>&)>& reshape,
                            const std::function<void(int templateID, const QList<TOldRow>&)>& store);

    TIBSQL& FSQL;
    std::unique_ptr<TIBSQL> FOwn;
    std::unique_ptr<TIBSQL> FLayoutData;
    std::unique_ptr<TAccessFRF> FConverter;
    int FTemplateID = 0;
};
