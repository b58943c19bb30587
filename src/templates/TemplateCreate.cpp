/*
 * Holds the common base of the template builders: it writes the TEMPLDET rows that describe a
 * template's fields and builds the report layout from them. A field takes two steps in a fixed
 * order, an insert that creates its row and then an update that gives it position, data expression
 * and type, matched by template, section and sequence number. The layout side sets up page, data
 * sets and variables and leaves the placing of the fields to a TAccessFRF converter. Subclasses
 * supply the table names, key field and queries, and CreateDefaultLayoutBuilder picks the subclass
 * for a type number. Both row statements are kept prepared between calls, tied to the database and
 * transaction of the query passed in.
 */
#include "templates/TemplateCreate.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"
#include "templates/AccessFRF.h"
#include "templates/TemplateCreateAP.h"
#include "templates/TemplateCreateAR.h"
#include "templates/TemplateCreateARForms.h"
#include "templates/TemplateCreateVAT.h"
#include "templates/TemplateCreateGL.h"
#include "templates/TemplateCreateMF.h"
#include "templates/TemplateCreateService.h"

namespace TemplateCreateText {
// Thrown by the base versions of the SQL getters, which a subclass replaces.
constinit TResString NOT_IMPLEMENTED{"TEMPLATE_FUNCTION_NOT_IMPLEMENTED", "Function not implemented"};
constinit TResString RESERVED{"TEMPLATE_RESERVED", "Reserved"};
constinit TResString RESV{"TEMPLATE_RESV", "Resv"};
constinit TResString YES{"TEMPLATE_YES", "Yes"};
constinit TResString NO{"TEMPLATE_NO", "No"};
constinit TResString SIGN_DATE{"T_DATE", "Date:"};

// The message tables translate these texts.
const TResStringGroup TemplateCreateTexts{&NOT_IMPLEMENTED, &RESERVED, &RESV, &YES, &NO, &SIGN_DATE};
} // namespace TemplateCreateText

namespace TemplateCreateDetail {

// The report database every query of a template reads through; the printing side lends it the
// company connection.
const QString ReportDatabaseName = QStringLiteral("NvxDatabase");

// Limit in characters for the captions LoadItemCustomFields takes from the company row or makes up
// itself.
constexpr int CustomFieldLength = 20;

// InsertTemplDet fills these parameters by index, so their order here and the numbers 0 to 14
// there must change together.
const QString RowInsertText = QStringLiteral(
    "INSERT INTO TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, DefaultCaption, SCREEN, DefaultScreen, ENABLESCREEN, "
    "Print, DefaultPrint, EnablePrint, ORDERNUMBER, DefaultOrder, visibleOrder, FontSize) VALUES (:TemplateID, "
    ":Section, :Seq, :Caption, :DefCaption, :Screen, :DefScreen, :EnableScreen, :Print, :DefPrint, :EnablePrint, "
    ":OrdNumber, :DefOrd, :VisOrd, :FontSize)");

// SetFieldLayout fills these by position: twelve numbers, then data, type and font size, and last
// the three keys of the WHERE clause. A row that was not inserted first is simply not matched.
const QString RowPositionText = QStringLiteral(
    "Update TemplDet set ShowLabel=:ShowLabel, ShowField=:ShowField, LabelX=:LabelX, LabelDX=:LabelDX, "
    "LabelY=:LabelY, LabelDY=:LabelDY, FieldX=:FieldX, FieldDX=:FieldDX, FieldY=:FieldY, FieldDY=:FieldDY, "
    "LabelFrame=:LabelFrame, FieldFrame=:FieldFrame, FieldData=:FieldData, FieldType=:FieldType, "
    "FontSize=:FontSize WHERE TemplateID=:TemplateID and Section=:Section and Seq=:Seq");

// Builds a report expression for a column, for example <qryCompany."MEMO">. Both arguments are
// filled in one pass, so a percent sign in the first is not taken for a placeholder.
QString Field(const QString& dataSet, const QString& column)
{
    return QStringLiteral("<%1.\"%2\">").arg(dataSet, column);
}

// A null string is stored as SQL NULL, while an empty but non-null one is stored as an empty text.
void SetText(TIBSQL& q, int index, const QString& text)
{
    if (text.isNull())
        q.Params(index).Clear();
    else
        q.Params(index).SetAsString(text);
}

} // namespace TemplateCreateDetail

using namespace TemplateCreateDetail;

TCreateTemplate::TCreateTemplate(int type) : TTemplateBuilder(type) {}

TCreateTemplate::~TCreateTemplate() = default;

// Returns the insert statement, prepared once and reused for the rows that follow. It is rebuilt
// when q brings another transaction or database, since a prepared statement belongs to the
// connection it was made on.
TIBSQL& TCreateTemplate::RowInsert(TIBSQL& q)
{
    if (!FRowInsert || FRowInsert->Transaction() != q.Transaction() || FRowInsert->Database() != q.Database()) {
        FRowInsert = std::make_unique<TIBSQL>();
        FRowInsert->SetDatabase(q.Database());
        FRowInsert->SetTransaction(q.Transaction());
        FRowInsert->SetSQLText(RowInsertText);
        FRowInsert->Prepare();
    }
    return *FRowInsert;
}

// Same caching as RowInsert, kept in a separate statement because inserts and updates alternate
// field by field.
TIBSQL& TCreateTemplate::RowPosition(TIBSQL& q)
{
    if (!FRowPosition || FRowPosition->Transaction() != q.Transaction() || FRowPosition->Database() != q.Database()) {
        FRowPosition = std::make_unique<TIBSQL>();
        FRowPosition->SetDatabase(q.Database());
        FRowPosition->SetTransaction(q.Transaction());
        FRowPosition->SetSQLText(RowPositionText);
        FRowPosition->Prepare();
    }
    return *FRowPosition;
}

// The item captions are loaded before the field rows are written, so that the overload called next
// can use them as labels. It runs on the builder's own TemplateID().
void TCreateTemplate::InsertTemplateFields(TIBSQL& q, const QString& name, const QString& groupName)
{
    LoadItemCustomFields(q);
    InsertTemplateFields(q, name, TemplateID(), groupName);
}

// The header row is stored under the given id, whereas the field rows use TemplateID(); a caller
// has to keep the two equal.
void TCreateTemplate::InsertTemplateRow(TIBSQL& q, int templateID, const QString& name, const QString& groupName)
{
    TemplateStore::InsertTemplateRow(q, templateID, GetTemplateType(), name, groupName);
}

void TCreateTemplate::DeleteTemplate(TIBSQL& q, int templateID)
{
    TemplateStore::DeleteTemplateRows(q, templateID);
}

// Fills the long and short captions of the ten custom item fields from the first COMPANY row. A
// null column, or a missing row, gets a numbered placeholder: the third becomes "Reserved 3" and
// "Resv 3" in English. An empty non-null caption stays empty. The query object is reused and
// closed, so a result the caller still had open in q is lost.
void TCreateTemplate::LoadItemCustomFields(TIBSQL& q)
{
    ExecSQLValues(q, QStringLiteral("SELECT ITEMCFIELD1,ITEMCFIELD2,ITEMCFIELD3,ITEMCFIELD4,ITEMCFIELD5,ITEMCFIELD6,"
                                    "ITEMCFIELD7,ITEMCFIELD8,ITEMCFIELD9,ITEMCFIELD10 from COMPANY"));
    for (int i = 0; i < 10; ++i) {
        const TIBSQLField* field = q.Eof() ? nullptr : &q.FieldByName(QStringLiteral("ItemCField%1").arg(i + 1));
        if (!field || field->IsNull()) {
            ItemCustomFieldCaption[size_t(i)] = QStringLiteral("%1 %2").arg(TemplateCreateText::RESERVED.Text()).arg(i + 1);
            ItemCustomFieldShortCaption[size_t(i)] = QStringLiteral("%1 %2").arg(TemplateCreateText::RESV.Text()).arg(i + 1);
        } else {
            ItemCustomFieldCaption[size_t(i)] = field->AsString();
            ItemCustomFieldShortCaption[size_t(i)] = field->AsString();
        }
        // Cutting comes after both branches because a translated placeholder can be too long as
        // well.
        ItemCustomFieldCaption[size_t(i)].truncate(CustomFieldLength);
        ItemCustomFieldShortCaption[size_t(i)].truncate(CustomFieldLength);
    }
    q.Close();
}

// Writes one field row through the cached insert; q only supplies connection and transaction. The
// order number decides three columns: 3 stores order 3, default 3 and visible 1, while a negative
// number stores NULL, 0 and 0. Zero counts as a real order.
void TCreateTemplate::InsertTemplDet(TIBSQL& q, const QString& caption, const QString& defaultCaption, int section,
                                     int seq, int screen, int enableScreen, int print, int defaultPrint,
                                     int enablePrint, int orderNumber, int fontSize)
{
    TIBSQL& s = RowInsert(q);
    s.Params(0).SetAsInteger(TemplateID());
    s.Params(1).SetAsInteger(section);
    s.Params(2).SetAsInteger(seq);
    SetText(s, 3, caption);
    SetText(s, 4, defaultCaption);
    s.Params(5).SetAsInteger(screen);
    // A new row's screen default is its screen switch.
    s.Params(6).SetAsInteger(screen);
    s.Params(7).SetAsInteger(enableScreen);
    s.Params(8).SetAsInteger(print);
    s.Params(9).SetAsInteger(defaultPrint);
    s.Params(10).SetAsInteger(enablePrint);
    if (orderNumber < 0) {
        // A row without an editable order.
        s.Params(11).Clear();
        s.Params(12).SetAsInteger(0);
        s.Params(13).SetAsInteger(0);
    } else {
        s.Params(11).SetAsInteger(orderNumber);
        s.Params(12).SetAsInteger(orderNumber);
        s.Params(13).SetAsInteger(1);
    }
    s.Params(14).SetAsInteger(fontSize);
    s.ExecQuery();
    s.Close();
}

// Header fields are section 0. The -1 marks a row without a column order, and the font size starts
// at 0.
void TCreateTemplate::InsertHeaderField(TIBSQL& q, const QString& caption, const QString& defaultCaption, int seq,
                                        int screen, int enableScreen, int print, int defaultPrint, int enablePrint)
{
    InsertTemplDet(q, caption, defaultCaption, 0, seq, screen, enableScreen, print, defaultPrint, enablePrint, -1, 0);
}

// Section 1, otherwise stored like a header field.
void TCreateTemplate::InsertAdditionalHeaderField(TIBSQL& q, const QString& caption, const QString& defaultCaption,
                                                  int seq, int screen, int enableScreen, int print, int defaultPrint,
                                                  int enablePrint)
{
    InsertTemplDet(q, caption, defaultCaption, 1, seq, screen, enableScreen, print, defaultPrint, enablePrint, -1, 0);
}

// Section 2, the first item list. Its columns can be reordered, so the order number is passed on.
void TCreateTemplate::InsertDetailField(TIBSQL& q, const QString& caption, const QString& defaultCaption, int seq,
                                        int screen, int enableScreen, int print, int defaultPrint, int enablePrint,
                                        int orderNumber)
{
    InsertTemplDet(q, caption, defaultCaption, 2, seq, screen, enableScreen, print, defaultPrint, enablePrint,
                   orderNumber, 0);
}

// Section 3, without a column order.
void TCreateTemplate::InsertFooterField(TIBSQL& q, const QString& caption, const QString& defaultCaption, int seq,
                                        int screen, int enableScreen, int print, int defaultPrint, int enablePrint)
{
    InsertTemplDet(q, caption, defaultCaption, 3, seq, screen, enableScreen, print, defaultPrint, enablePrint, -1, 0);
}

// Section 5, also without a column order; none of these helpers writes section 4.
void TCreateTemplate::InsertOtherField(TIBSQL& q, const QString& caption, const QString& defaultCaption, int seq,
                                       int screen, int enableScreen, int print, int defaultPrint, int enablePrint)
{
    InsertTemplDet(q, caption, defaultCaption, 5, seq, screen, enableScreen, print, defaultPrint, enablePrint, -1, 0);
}

// Section 6, the second item list, with an order number as in section 2.
void TCreateTemplate::InsertSecondDetailField(TIBSQL& q, const QString& caption, const QString& defaultCaption,
                                              int seq, int screen, int enableScreen, int print, int defaultPrint,
                                              int enablePrint, int orderNumber)
{
    InsertTemplDet(q, caption, defaultCaption, 6, seq, screen, enableScreen, print, defaultPrint, enablePrint,
                   orderNumber, 0);
}

// Completes a row that InsertTemplDet has already written; section and seq must be the same as in
// that call. The font size given here replaces the one stored by the insert.
void TCreateTemplate::SetFieldLayout(TIBSQL& q, int section, int seq, int showLabel, int showField, int labelX,
                                     int labelDX, int labelY, int labelDY, int fieldX, int fieldDX, int fieldY,
                                     int fieldDY, int labelFrame, int fieldFrame, const QString& fieldData,
                                     int fieldType, int fontSize)
{
    TIBSQL& s = RowPosition(q);
    // The sequence follows the first twelve parameters of RowPositionText, so swapping two entries
    // would store a value in the wrong column without an error.
    const int numbers[] = {showLabel, showField, labelX, labelDX, labelY, labelDY, fieldX, fieldDX, fieldY, fieldDY,
                           labelFrame, fieldFrame};
    int i = 0;
    for (int n : numbers)
        s.Params(i++).SetAsInteger(n);
    SetText(s, i++, fieldData.isNull() ? QString() : fieldData);
    s.Params(i++).SetAsInteger(fieldType);
    s.Params(i++).SetAsInteger(fontSize);
    s.Params(i++).SetAsInteger(TemplateID());
    s.Params(i++).SetAsInteger(section);
    s.Params(i++).SetAsInteger(seq);
    s.ExecQuery();
    s.Close();
}

// Inserts and places a column in one call. caption becomes the current label and label the default
// one. Label and field both start at x 30 with height 15; only widths and tops vary.
void TCreateTemplate::GridColumn(TIBSQL& q, int section, int seq, const QString& caption, const QString& label,
                                 TemplateFieldText::TFlags f, const QString& data, int type, int labelWidth,
                                 int fieldWidth, int labelTop, int fieldTop)
{
    // In the two list sections the sequence number doubles as the starting order: seq 4 in section
    // 2 gets order 4, in section 3 it gets none.
    const int order = section == 2 || section == 6 ? seq : -1;
    InsertTemplDet(q, caption, label, section, seq, f.S, f.ES, f.P, f.DP, f.EP, order, 0);
    SetFieldLayout(q, section, seq, 1, 1, 30, labelWidth, labelTop, 15, 30, fieldWidth, fieldTop, 15, 15, 5, data,
                   type, 0);
}

// Defines the report variables for a payment line. The values are expressions evaluated by the
// report, not data read here, so they depend on data sets named like the master and detail tables.
void TCreateTemplate::DefinePaymentLineVariables(TfrxReport& report, const QString& discountColumn) const
{
    TfrxVariables* v = report.Variables();
    const auto m = [this](const char* column) { return MasterFieldExpr(QString::fromLatin1(column)); };
    const auto d = [this](const char* column) { return DetailFieldExpr(QString::fromLatin1(column)); };
    const auto add = [v](const char* name, const QVariant& value) { v->Add(QString::fromLatin1(name), value); };
    // Inner quotes make this a text literal; without them the report would look for something
    // called Yes.
    add("Pay", QStringLiteral("'Yes'"));
    add("Invoice Date", d("InvoiceDate"));
    add("Invoice No", d("InvoiceNo"));
    // The date is the invoice date plus a number of days: an invoice of 1 March with DiscDays 10
    // gives 11 March. The due date uses NetDays in the same way.
    add("Discount Date", QStringLiteral("[%1] + [%2]").arg(d("InvoiceDate"), d("DiscDays")));
    add("Due Date", QStringLiteral("[%1] + [%2]").arg(d("InvoiceDate"), d("NetDays")));
    add("Invoice Amount", ExprNullToZero(d("InvoiceAmount")));
    // A master row with FiscalPmt equal to 1 takes OwingDC, any other value takes Owing; a null
    // amount counts as 0 in either case.
    add("Invoice Owing", QStringLiteral("[if(%1=1,%2,%3)]")
                             .arg(m("FiscalPmt"), ExprNullToZero(d("OwingDC")), ExprNullToZero(d("Owing"))));
    add("Payment Amount", ExprNullToZero(d("PaymentAmount")));
    add("Description", d("Description"));
    add("Discount Amount", ExprNullToZero(DetailFieldExpr(discountColumn)));
    add("Discount Account", d("List_AccName"));
    add("PPH23 Amount", d("PPH23Amount"));
}

// Insert and layout of a header field in one call. The caption serves as its own default, and
// print serves as both the current and the default print switch.
void TCreateTemplate::AddHeaderField(TIBSQL& q, int seq, const QString& caption, const QString& fieldData,
                                     int fieldType, int screen, int enableScreen, int print, int enablePrint,
                                     int showLabel, int showField, int labelX, int labelDX, int labelY, int labelDY,
                                     int fieldX, int fieldDX, int fieldY, int fieldDY, int labelFrame, int fieldFrame)
{
    InsertHeaderField(q, caption, caption, seq, screen, enableScreen, print, print, enablePrint);
    SetFieldLayout(q, 0, seq, showLabel, showField, labelX, labelDX, labelY, labelDY, fieldX, fieldDX, fieldY, fieldDY,
                   labelFrame, fieldFrame, fieldData, fieldType, 0);
}

// Places the row with section 0 and seq 0, which must exist already. Only the label is shown, so
// the field coordinates are 0 and there is no data expression.
void TCreateTemplate::SetTitleLayout(TIBSQL& q)
{
    SetFieldLayout(q, 0, 0, 1, 0, 460, 250, 20, 36, 0, 0, 0, 0, 2, 15, QString(), 1, 0);
}

// The insert chooses its section from secondList, but the layout update uses the section argument.
// They have to agree, 6 with true and 2 with false, or the update misses the row just inserted.
void TCreateTemplate::AddDetailColumn(TIBSQL& q, int seq, const QString& caption, const QString& fieldData,
                                      int fieldType, int screen, int enableScreen, int print, int enablePrint,
                                      bool secondList, int section, int x, int width, int top)
{
    if (secondList)
        InsertSecondDetailField(q, caption, caption, seq, screen, enableScreen, print, print, enablePrint, seq);
    else
        InsertDetailField(q, caption, caption, seq, screen, enableScreen, print, print, enablePrint, seq);
    // The field sits directly under its label: with top 10 the label starts at 235, is 15 high,
    // and the field starts at 250.
    SetFieldLayout(q, section, seq, 1, 1, x, width, top + 225, 15, x, width, top + 240, 15, 15, 5, fieldData, fieldType,
                   0);
}

// Fields of this section start out at one shared place, label at y 190 and field right below it at
// 205.
void TCreateTemplate::AddAdditionalHeaderField(TIBSQL& q, int seq, const QString& caption, const QString& fieldData,
                                               int fieldType, int screen, int enableScreen, int print, int enablePrint)
{
    InsertAdditionalHeaderField(q, caption, caption, seq, screen, enableScreen, print, print, enablePrint);
    SetFieldLayout(q, 1, seq, 1, 1, 30, 100, 190, 15, 30, 100, 205, 15, 15, 15, fieldData, fieldType, 0);
}

// A builder that relies on CreateStandardDataSets must override this, as that method calls it
// without a check.
QString TCreateTemplate::GetMasterSQL() const
{
    throw EAssertionFailed(TemplateCreateText::NOT_IMPLEMENTED.Text());
}

QString TCreateTemplate::GetDetailSQL() const
{
    throw EAssertionFailed(TemplateCreateText::NOT_IMPLEMENTED.Text());
}

// Reached from CreateStandardDataSets only when a second detail table is named, so a builder
// without one can leave it alone.
QString TCreateTemplate::GetOtherDetailSQL() const
{
    throw EAssertionFailed(TemplateCreateText::NOT_IMPLEMENTED.Text());
}

// ---- layout parts ----

void TCreateTemplate::SetupPage(TfrxReport& report) const
{
    // The cast result is assigned on each pass, so a page of another kind resets it to null. After
    // the loop it is either the first report page or null, and a page is then added.
    TfrxReportPage* page = nullptr;
    for (TfrxPage* p : report.Pages())
        if ((page = qobject_cast<TfrxReportPage*>(p)))
            break;
    if (!page)
        page = report.AddReportPage(QStringLiteral("Page1"));
    page->SetOrientation(poPortrait);
    page->SetPaperSize(GetPageSize());
    // A user-defined paper is 203 x 140 mm; a standard paper size keeps its own dimensions.
    if (GetPageSize() == 256) {
        page->SetPaperWidth(203);
        page->SetPaperHeight(140);
    }
    // Margins of 18 page units (1/96 inch) on every side.
    const double margin = 18 * 25.4 / 96.0;
    // 18 * 25.4 / 96 comes to 4.7625 mm.
    page->SetLeftMargin(margin);
    page->SetTopMargin(margin);
    page->SetRightMargin(margin);
    page->SetBottomMargin(margin);
}

// The database component is added only if the page lacks one of that name, so repeated calls do
// not produce duplicates.
TfrxDataPage* TCreateTemplate::AddDialogPage(TfrxReport& report) const
{
    TfrxDataPage* page = report.DataPage(true);
    if (!page->FindObject(ReportDatabaseName)) {
        auto* db = new TfrxNvIBDatabase(page);
        db->SetName(ReportDatabaseName);
    }
    return page;
}

// The name qryCompany is repeated in the expressions of DefineCompanyVariables; renaming one side
// breaks the other.
TfrxIBXQuery* TCreateTemplate::AddCompanyQuery(TfrxDataPage* page) const
{
    auto* q = new TfrxIBXQuery(page);
    q->SetName(QStringLiteral("qryCompany"));
    q->SetDatabaseName(ReportDatabaseName);
    q->SetLeft(10);
    q->SetTop(10);
    q->SetSQLText(QStringLiteral("Select * from COMPANY"));
    return q;
}

// The query is named after its table because the field expressions address it by that name. x only
// sets where the component sits on the data page.
TfrxIBXQuery* TCreateTemplate::AddKeyQuery(TfrxDataPage* page, const QString& name, int x, const QString& sql) const
{
    auto* q = new TfrxIBXQuery(page);
    q->SetName(name);
    q->SetDatabaseName(ReportDatabaseName);
    q->SetLeft(x);
    q->SetTop(10);
    q->SetSQLText(sql);
    // The printing side sets the variable named like the key column; every query reads it.
    q->AddParam(GetKeyField(), QStringLiteral("ftInteger"), QStringLiteral("[%1]").arg(GetKeyField()));
    return q;
}

// Adds the company query and the master and detail queries, plus a second detail query where one
// is named. They are spaced 30 apart, at 10, 40, 70 and 100.
void TCreateTemplate::CreateStandardDataSets(TfrxReport& report) const
{
    TfrxDataPage* page = AddDialogPage(report);
    AddCompanyQuery(page);
    AddKeyQuery(page, GetMasterTable(), 40, GetMasterSQL());
    AddKeyQuery(page, GetDetailTable(), 70, GetDetailSQL());
    if (!GetOtherDetailTable().isEmpty())
        AddKeyQuery(page, GetOtherDetailTable(), 100, GetOtherDetailSQL());
}

// Gives the company columns readable variable names for use in the layout. The expressions need
// the query from AddCompanyQuery in the same report when it is run.
void TCreateTemplate::DefineCompanyVariables(TfrxReport& report) const
{
    TfrxVariables* v = report.Variables();
    const auto company = [](const char* column) { return Field(QStringLiteral("qryCompany"), QString::fromLatin1(column)); };
    v->AddCategory(QStringLiteral(" Company"));
    v->Add(QStringLiteral("Company Addr 1"), company("ADDRESSLINE1"));
    v->Add(QStringLiteral("Company Addr 2"), company("ADDRESSLINE2"));
    v->Add(QStringLiteral("Company Addr 3"), company("ADDRESSLINE3"));
    v->Add(QStringLiteral("Company Addr 4"), company("ADDRESSLINE4"));
    v->Add(QStringLiteral("Company Addr 5"), company("ADDRESSLINE5"));
    v->Add(QStringLiteral("Company Name"), company("COMPANYNAME"));
    v->Add(QStringLiteral("Company Memo"), company("MEMO"));
    // Goes through the Company Memo variable instead of the column; three of the variables each
    // take a different token of that one text.
    v->Add(QStringLiteral("NPWP"), QStringLiteral("GetToken([Company Memo], 2)"));
    v->Add(QStringLiteral("NoPKP"), QStringLiteral("GetToken([Company Memo], 3)"));
    v->Add(QStringLiteral("TglPKP"), company("TAXDATE"));
    v->Add(QStringLiteral("KodeFaktur"), QStringLiteral("GetToken([Company Memo], 1)"));
    v->Add(QStringLiteral("CompanyReserved1"), company("RESERVED1"));
    v->Add(QStringLiteral("TaxationNumber"), company("TAXATIONNUMBER"));
    v->Add(QStringLiteral("Tax Company Addr 1"), company("TAXADDRESSLINE1"));
    v->Add(QStringLiteral("Tax Company Addr 2"), company("TAXADDRESSLINE2"));
    v->Add(QStringLiteral("Tax Company Addr 3"), company("TAXADDRESSLINE3"));
    v->Add(QStringLiteral("Tax Company Name"), company("TAXCOMPANYNAME"));
    v->AddCategory(QStringLiteral(" Misc"));
    v->Add(QStringLiteral("MaxInvDet"), 5);
    // Variable values are expressions: the format is a quoted text.
    v->Add(QStringLiteral("CurrFormat"), QStringLiteral("'#,##0.##'"));
}

// The table name must be the name of a query in the report, as AddKeyQuery gives it. Column ID of
// a master table T yields <T."ID">.
QString TCreateTemplate::MasterFieldExpr(const QString& column) const
{
    return Field(GetMasterTable(), column);
}

QString TCreateTemplate::DetailFieldExpr(const QString& column) const
{
    return Field(GetDetailTable(), column);
}

QString TCreateTemplate::OtherDetailFieldExpr(const QString& column) const
{
    return Field(GetOtherDetailTable(), column);
}

// Three lines parted by carriage returns: the caption, a line to sign on and the translated date
// label.
QString TCreateTemplate::SignatureText(const QString& caption)
{
    return caption + QStringLiteral("\r__________\r") + TemplateCreateText::SIGN_DATE.Text();
}

// The single arg call replaces each %1, so the expression appears twice in the result. The zero is
// a quoted text, matching the text being compared.
QString TCreateTemplate::ExprEmptyToZero(const QString& expr)
{
    return QStringLiteral("[if(%1='', '0', %1)]").arg(expr);
}

QString TCreateTemplate::ExprZeroToEmpty(const QString& expr)
{
    return QStringLiteral("[if(%1=0, '', %1)]").arg(expr);
}

// For <T."A"> this gives [if(<T."A">=null, 0, <T."A">)], so that amounts without a value can still
// be added up.
QString TCreateTemplate::ExprNullToZero(const QString& expr)
{
    return QStringLiteral("[if(%1=null, 0, %1)]").arg(expr);
}

// Only the value 1 gives the yes text; 0 and other values give the no text.
QString TCreateTemplate::ExprYesNo(const QString& expr)
{
    // The two texts are written in the language in force when the layout is built; quotes in
    // them are doubled so they stay one script literal.
    QString yes = TemplateCreateText::YES.Text();
    QString no = TemplateCreateText::NO.Text();
    yes.replace(QLatin1Char('\''), QLatin1String("''"));
    no.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("[if(%1=1,'%2','%3')]").arg(expr, yes, no);
}

QString TCreateTemplate::ExprAbsolute(const QString& expr)
{
    return QStringLiteral("[if(%1<0, -1*%1, %1)]").arg(expr);
}

// Yields 1 for null and for 0 and the expression itself otherwise, so the result can serve as a
// divisor.
QString TCreateTemplate::ExprNullOrZeroToOne(const QString& expr)
{
    return QStringLiteral("[if([[%1=null] OR [%1=0]], 1, %1)]").arg(expr);
}

// ---- layout ----

void TCreateTemplate::BuildLayout(TIBSQL& q, int templateID, TAccessFRF* converter)
{
    // The pointer is borrowed, not owned, and stays set after the return; whoever owns the
    // converter clears it, as the other overload does.
    LayoutBuilder = converter;
    TfrxReport& work = converter->WorkReport();
    SetupPage(work);
    // The work report gets its page and variables before ApplyTemplDet goes through the template's
    // rows. The layout report is prepared afterwards, data sets ahead of the variables that refer
    // to them, and BuildLayoutPage comes last, once both are ready.
    DefineVariables(work);
    converter->ApplyTemplDet(q, templateID);
    TfrxReport& layout = converter->LayoutReport();
    SetupPage(layout);
    CreateDataSets(layout);
    DefineVariables(layout);
    converter->BuildLayoutPage();
}

// Builds the layout with a converter of its own and returns the finished bytes. The template row
// must already be stored, as the two page switches are read from it.
QByteArray TCreateTemplate::BuildLayout(TIBSQL& q)
{
    TAccessFRF converter(GetTemplateType());
    ExecSQLValues(q,
                  QStringLiteral("select ShowHeaderOnFirstPageOnly, ShowFooterOnEachPage from Template where TemplateID=?"),
                  {TemplateID()});
    // A switch is on only for the value 1; NULL counts as off. If there is no such template, the
    // converter keeps its own defaults.
    if (!q.Eof()) {
        converter.HeaderOnFirstPageOnly = !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
        converter.FooterOnEachPage = !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1;
    }
    // Closed here because the same query object is handed to the build that follows.
    q.Close();
    BuildLayout(q, TemplateID(), &converter);
    // The converter is a local and dies on return, so the member must not go on pointing to it.
    LayoutBuilder = nullptr;
    return converter.LayoutBytes();
}

// Maps a template type number to a new builder owned by the caller. The numbers 22, 24 and 25,
// like those below 0 or above 33, have no builder and give null, so the result has to be checked
// before use.
std::unique_ptr<TTemplateBuilder> CreateDefaultLayoutBuilder(int type)
{
    switch (type) {
    case 0: return std::make_unique<TCreateTemplateSI>();
    case 1: return std::make_unique<TCreateTemplateSO>();
    case 2: return std::make_unique<TCreateTemplateDO>();
    case 3: return std::make_unique<TCreateTemplateSR>();
    case 4: return std::make_unique<TCreateTemplatePI>();
    case 5: return std::make_unique<TCreateTemplateRI>();
    case 6: return std::make_unique<TCreateTemplatePO>();
    case 7: return std::make_unique<TCreateTemplatePR>();
    case 8: return std::make_unique<TCreateTemplateIT>();
    case 9: return std::make_unique<TCreateTemplateVATBase>();
    case 10: return std::make_unique<TCreateTemplateMP>();
    case 11: return std::make_unique<TCreateTemplateCR>();
    case 12: return std::make_unique<TCreateTemplateJC>();
    case 13: return std::make_unique<TCreateTemplateIA>();
    case 14: return std::make_unique<TCreateTemplateJV>();
    case 15: return std::make_unique<TCreateTemplateOP>();
    case 16: return std::make_unique<TCreateTemplateOD>();
    case 17: return std::make_unique<TCreateTemplateVATPrime>();
    case 18: return std::make_unique<TCreateTemplateBOM>();
    case 19: return std::make_unique<TCreateTemplateWO>();
    case 20: return std::make_unique<TCreateTemplateWOFormula>();
    case 21: return std::make_unique<TCreateTemplateMaterialRelease>();
    case 23: return std::make_unique<TCreateTemplateProductResult>();
    case 26: return std::make_unique<TCreateTemplateNotaRetur>();
    case 27: return std::make_unique<TCreateTemplateQuotation>();
    case 28: return std::make_unique<TCreateTemplateRequisition>();
    case 29: return std::make_unique<TCreateTemplateRMA>();
    case 30: return std::make_unique<TCreateTemplateInputSerialNumber>();
    case 31: return std::make_unique<TCreateTemplatePPh23>();
    case 32: return std::make_unique<TCreateTemplateMaterialSlip>();
    case 33: return std::make_unique<TCreateTemplateRMAAction>();
    default: return nullptr;
    }
}
