#pragma once
// The default layouts of the printed forms: one builder per document type writes a complete new
// template, that is the TEMPLATE row, every TEMPLDET field row with its default switches and
// position, and the layout stored in TEMPLATE.LAYOUT (page, datasets on the data page, the
// report variables the field rows name, and the banded page made from the rows).
//
// The base fixes the order of creation, the one statement that inserts a field row and the one
// that positions it, the page set-up, the company query and company variables every layout
// shares, and the expression makers. The families (ledger vouchers, sales documents, ...) say
// which rows exist with which captions and switches, which datasets the layout queries and
// which variables the rows use.
//
// Every statement runs in the transaction of the caller's statement object; nothing commits.
// Texts reach the database as bound values.

#include "templates/TemplateFieldText.h"
#include "templates/TemplateStore.h"

#include <QtCore/QString>
#include <array>
#include <memory>

class TAccessFRF;
class TfrxDataPage;
class TfrxIBXQuery;
class TfrxReport;

// The amount in words on its line of a printed form: its caption ("Terbilang" in Indonesian)
// wide enough to print whole, the words after it. Older versions gave the caption the width of
// "Say" and put the words at 60.
namespace AmountInWordsRow {
inline constexpr int LabelX = 30;
inline constexpr int LabelWidth = 62;
inline constexpr int FieldX = 95;
inline constexpr int FieldWidth = 365;
inline constexpr int OldLabelWidth = 30;
inline constexpr int OldFieldX = 60;
inline constexpr int OldFieldWidth = 400;
} // namespace AmountInWordsRow

// The item lines of a printed sales or purchase form: the discount and tax columns wide enough
// for their titles ("Diskon %", "Pajak"), taken from the description, so the line keeps its
// width.
namespace PrintedColumns {
inline constexpr int DescriptionWidth = 81;
inline constexpr int DiscountWidth = 32;
inline constexpr int TaxWidth = 22;
} // namespace PrintedColumns

// A signature box under a printed form: its caption ("Disiapkan Oleh" in Indonesian) on one line,
// the line to sign on and the date below it, all whole, in the font older versions gave it; the
// boxes stand 90 apart. Older versions made them 80 wide and 45 high, which wrapped the caption
// and cut the date (the font then followed from the height).
namespace SignatureBox {
inline constexpr int Width = 88;
inline constexpr int Height = 54;
inline constexpr int FontSize = 9;
inline constexpr int OldWidth = 80;
inline constexpr int OldHeight = 45;
} // namespace SignatureBox

class TCreateTemplate : public TTemplateBuilder {
public:
    explicit TCreateTemplate(int type);
    ~TCreateTemplate() override;

    std::array<QString, 10> ItemCustomFieldCaption;
    std::array<QString, 10> ItemCustomFieldShortCaption;
    // The converter of the layout being built (set by BuildLayout; not owned).
    TAccessFRF* LayoutBuilder = nullptr;

    // The rows of the template (TTemplateBuilder::CreateTemplate runs this through
    // InsertTemplateFields after reading the item custom-field captions).
    virtual QString GetTemplateName() const = 0;
    QString DefaultName() const override { return GetTemplateName(); }
    // The two identity rules: the next free identity of a named template, and the type's own
    // identity of a template created without a name.
    static int NewTemplateID(TIBSQL& q) { return TemplateStore::NewTemplateID(q); }
    int DefaultTemplateID() const { return GetTemplateType() + 1; }
    virtual int GetTemplateType() const { return TemplateType(); }
    virtual void InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName) = 0;
    virtual void InsertTemplateRow(TIBSQL& q, int templateID, const QString& name, const QString& groupName);
    virtual void CreateDataSets(TfrxReport& report) = 0;
    virtual void DefineVariables(TfrxReport& report) = 0;
    virtual void SetTitleLayout(TIBSQL& q);
    virtual QString GetKeyField() const = 0;
    virtual QString GetMasterTable() const = 0;
    virtual QString GetDetailTable() const = 0;
    virtual QString GetOtherDetailTable() const { return QString(); }
    virtual int GetPageSize() const { return 256; }
    virtual QString GetMasterSQL() const;
    virtual QString GetDetailSQL() const;
    virtual QString GetOtherDetailSQL() const;
    virtual void AddDetailColumn(TIBSQL& q, int seq, const QString& caption, const QString& fieldData, int fieldType,
                                 int screen, int enableScreen, int print, int enablePrint, bool secondList, int section,
                                 int x, int width, int top);
    virtual void AddAdditionalHeaderField(TIBSQL& q, int seq, const QString& caption, const QString& fieldData,
                                          int fieldType, int screen, int enableScreen, int print, int enablePrint);

    // The layout of the template just created: the rows laid out on a working page, then the
    // banded page with the datasets and variables, as the text stored in TEMPLATE.LAYOUT.
    QByteArray BuildLayout(TIBSQL& q) override;
    // The two reports of a converter the caller made.
    void BuildLayout(TIBSQL& q, int templateID, TAccessFRF* converter);

    static void DeleteTemplate(TIBSQL& q, int templateID);
    void LoadItemCustomFields(TIBSQL& q);

    // Row writers.
    void InsertTemplDet(TIBSQL& q, const QString& caption, const QString& defaultCaption, int section, int seq,
                        int screen, int enableScreen, int print, int defaultPrint, int enablePrint, int orderNumber,
                        int fontSize);
    void InsertHeaderField(TIBSQL& q, const QString& caption, const QString& defaultCaption, int seq, int screen,
                           int enableScreen, int print, int defaultPrint, int enablePrint);
    void InsertAdditionalHeaderField(TIBSQL& q, const QString& caption, const QString& defaultCaption, int seq,
                                     int screen, int enableScreen, int print, int defaultPrint, int enablePrint);
    void InsertDetailField(TIBSQL& q, const QString& caption, const QString& defaultCaption, int seq, int screen,
                           int enableScreen, int print, int defaultPrint, int enablePrint, int orderNumber);
    void InsertFooterField(TIBSQL& q, const QString& caption, const QString& defaultCaption, int seq, int screen,
                           int enableScreen, int print, int defaultPrint, int enablePrint);
    void InsertOtherField(TIBSQL& q, const QString& caption, const QString& defaultCaption, int seq, int screen,
                          int enableScreen, int print, int defaultPrint, int enablePrint);
    void InsertSecondDetailField(TIBSQL& q, const QString& caption, const QString& defaultCaption, int seq, int screen,
                                 int enableScreen, int print, int defaultPrint, int enablePrint, int orderNumber);
    void SetFieldLayout(TIBSQL& q, int section, int seq, int showLabel, int showField, int labelX, int labelDX,
                        int labelY, int labelDY, int fieldX, int fieldDX, int fieldY, int fieldDY, int labelFrame,
                        int fieldFrame, const QString& fieldData, int fieldType, int fontSize);
    // A column of a grid (the item lines or the second list): label over value, both at x 30
    // and 15 high, frames 15 and 5, the sequence also its place in the grid.
    void GridColumn(TIBSQL& q, int section, int seq, const QString& caption, const QString& label,
                    TemplateFieldText::TFlags f, const QString& data, int type, int labelWidth, int fieldWidth,
                    int labelTop, int fieldTop);
    void AddHeaderField(TIBSQL& q, int seq, const QString& caption, const QString& fieldData, int fieldType, int screen,
                        int enableScreen, int print, int enablePrint, int showLabel, int showField, int labelX,
                        int labelDX, int labelY, int labelDY, int fieldX, int fieldDX, int fieldY, int fieldDY,
                        int labelFrame, int fieldFrame);

    // Layout parts.
    void SetupPage(TfrxReport& report) const;
    TfrxDataPage* AddDialogPage(TfrxReport& report) const;
    TfrxIBXQuery* AddCompanyQuery(TfrxDataPage* page) const;
    // A query of the data page whose parameter 0 takes the document's key from its variable.
    TfrxIBXQuery* AddKeyQuery(TfrxDataPage* page, const QString& name, int x, const QString& sql) const;
    void DefineCompanyVariables(TfrxReport& report) const;
    // The variables of a line of a payment or a receipt: the invoice it pays, what is owed and
    // paid, and the discount taken from the detail column named.
    void DefinePaymentLineVariables(TfrxReport& report, const QString& discountColumn) const;
    // The dataset-contract of the families: data page, company query, master, detail and (when
    // named) the third dataset, from the SQL operations.
    void CreateStandardDataSets(TfrxReport& report) const;

    // A column of a dataset as the layout's expressions name it (<JV."JVNumber">).
    QString MasterFieldExpr(const QString& column) const;
    QString DetailFieldExpr(const QString& column) const;
    QString OtherDetailFieldExpr(const QString& column) const;
    QString GetDataSetName(bool isMaster) const { return isMaster ? GetMasterTable() : GetDetailTable(); }

    // A signature cell: the caption, a line to sign on and the date caption under it.
    static QString SignatureText(const QString& caption);

    static QString ExprEmptyToZero(const QString& expr);
    static QString ExprZeroToEmpty(const QString& expr);
    static QString ExprNullToZero(const QString& expr);
    static QString ExprYesNo(const QString& expr);
    static QString ExprAbsolute(const QString& expr);
    static QString ExprNullOrZeroToOne(const QString& expr);

protected:
    using TTemplateBuilder::InsertTemplateFields;
    void InsertTemplateFields(TIBSQL& q, const QString& name, const QString& groupName) final;

private:
    // The insert and position statements stay prepared for all rows of the template.
    TIBSQL& RowInsert(TIBSQL& q);
    TIBSQL& RowPosition(TIBSQL& q);
    std::unique_ptr<TIBSQL> FRowInsert;
    std::unique_ptr<TIBSQL> FRowPosition;
};

// The builder of a document type's default layout; null for a type whose family is not built.
std::unique_ptr<TTemplateBuilder> CreateDefaultLayoutBuilder(int type);
