/*
 * Builds the default printed forms of the service documents, a tax slip and a material slip: their
 * stored field rows, their queries and their report variables. InsertTemplateFields writes the
 * template's row first, then the field rows, numbered by section and sequence. CreateDataSets puts
 * the queries on a report page, and DefineVariables gives names to their columns. The three parts
 * meet by name only: a row's data such as "[RMA No]" must be a variable defined for the same form,
 * and that variable must read a column its query returns. The key field's name likewise serves
 * both as SQL parameter and as report variable.
 */
#include "templates/TemplateCreateService.h"

#include "core/UtilityText.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "rtl/ResString.h"
#include "templates/TemplateStore.h"

namespace TemplateServiceText {
// A text pairs a message key with its English default. The forms call Text() while they write rows
// or define variables, never at start-up. A new text also has to be entered in the group at the
// end of the list, through which the translations reach it.
constinit TResString TITLE{"S_TITLE", "Title"};
constinit TResString ENTRY_NO{"STR_ENTRYNO", "Entry No"};
constinit TResString DATE{"STR_DATE", "Date"};
constinit TResString DESCRIPTION{"STR_DESCRIPTION", "Description"};
constinit TResString TRANSACTION_NO{"Str_TransactionNo", "Transaction No."};
constinit TResString ITEM_NO{"strItemNo", "Item No."};
constinit TResString ITEM{"STR_ITEM", "Item"};
// The shorter wording is the caption of a row in the RMA and serial-number forms, while the full
// "Item Description" below is the label that goes on the form.
constinit TResString ITEM_DESCRIPN{"S_ITEMDESC", "Item Descrip'n"};
constinit TResString ITEM_DESCRIPTION{"STR_ITEMDESC", "Item Description"};
constinit TResString SERIAL_BATCH{"SERIALNUM_COLUMN_SN", "Serial/Batch Number"};
constinit TResString QUANTITY{"STR_QUANTITY", "Quantity"};
constinit TResString UNIT{"strUnit", "Unit"};
constinit TResString PREPARED_BY{"T_PREPAREDBY", "Prepared By"};
constinit TResString RMA_NO{"STR_RMANO", "RMA No."};
constinit TResString EST_FIXED{"STR_ESTFIXEDDATE", "Est. Fixed"};
constinit TResString CUST_NAME{"STR_CUSTNAME", "Customer Name"};
constinit TResString SHIP_TO{"S_SHIPTO", "Ship To"};
constinit TResString PHONE_NO{"O_PHONENO", "Phone No"};
constinit TResString SERIAL_NUMBER{"STR_SERIALNUMBER", "Serial Number"};
constinit TResString INVOICE_NO{"strInvoiceNo", "Invoice No."};
constinit TResString INVOICE_DATE{"S_INVDATE", "Invoice Date"};
constinit TResString PROBLEM_DESC{"STR_PROBLEMDESC", "Problem Description"};
constinit TResString RMA_ACTION_NO{"STR_RMAACTIONNO", "RMA Action No."};
constinit TResString ENTRY_DATE{"STR_ENTRYDATE", "Entry Date"};
constinit TResString TECHNICIAN{"STR_TECHNICIAN", "Technician"};
constinit TResString ACTION{"STR_ACTION", "Action"};
constinit TResString REPLACED{"STR_RMACTION_REPLACEMENT", "Replaced"};
constinit TResString REPLACED_ITEM_WITH{"Str_ReplacedItemWith", "Replaced Item with"};
constinit TResString STOCK_WAREHOUSE{"STR_STOCKWAREHOUSE", "Stock Warehouse"};
constinit TResString SCRAP_WAREHOUSE{"STR_BINWAREHOUSE", "Scrap Warehouse"};
constinit TResString COMPONENT{"Str_Component", "Component"};
constinit TResString COMPONENT_SERVICE_USED{"Str_componentserviceused", "Components/Service used"};
constinit TResString SEQ_NO{"T_SEQNO", "Sequence No."};
constinit TResString CANCELED{"FSTR_CANCELED", "Canceled"};
constinit TResString REPAIRED{"STR_RMACTION_REPAIR", "Repaired"};
constinit TResString REQUIRED_QTY{"STR_REQQTYTOPRODUCE", "Required Qty"};
constinit TResString STATUS{"STR_COL_Status", "Status"};
constinit TResString FULL_RECEIVED{"STR_FULLRECV", "Full Received"};
constinit TResString WAITING{"FSTR_WAITING", "Waiting"};

// The message tables translate these texts.
const TResStringGroup TemplateCreateServiceTexts{&TITLE, &ENTRY_NO, &DATE, &DESCRIPTION, &TRANSACTION_NO,
    &ITEM_NO, &ITEM, &ITEM_DESCRIPN, &ITEM_DESCRIPTION, &SERIAL_BATCH, &QUANTITY, &UNIT, &PREPARED_BY,
    &RMA_NO, &EST_FIXED, &CUST_NAME, &SHIP_TO, &PHONE_NO, &SERIAL_NUMBER, &INVOICE_NO, &INVOICE_DATE,
    &PROBLEM_DESC, &RMA_ACTION_NO, &ENTRY_DATE, &TECHNICIAN, &ACTION, &REPLACED, &REPLACED_ITEM_WITH,
    &STOCK_WAREHOUSE, &SCRAP_WAREHOUSE, &COMPONENT, &COMPONENT_SERVICE_USED, &SEQ_NO, &CANCELED, &REPAIRED,
    &REQUIRED_QTY, &STATUS, &FULL_RECEIVED, &WAITING};
} // namespace TemplateServiceText

namespace SNT = TemplateServiceText;
namespace TX = InvTemplateText;
using TemplateFieldText::TRect;

namespace TemplateServiceDetail {
// The switches of a row written as in the layouts' tables: screen, screen editable, print,
// print default, print editable ("10111").
TemplateFieldText::TFlags Flags(const char* f)
{
    // Reads exactly five digits by position without checking the length, so a shorter string must
    // not be passed. "10111" gives screen 1, screen editable 0, and 1 for print, print default and
    // print editable.
    return {f[0] - '0', f[1] - '0', f[2] - '0', f[3] - '0', f[4] - '0'};
}

// A language text inside a quoted text of a layout expression.
QString Quoted(const QString& text)
{
    // Doubling the quotes keeps an apostrophe in a translation from ending the text early: Don't
    // becomes 'Don''t'. Without it the whole expression around the text would fail to parse.
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// One row with its font size (the family's row writer keeps the default size).
void FontRow(TCreateTemplate& t, TIBSQL& q, int section, int seq, const QString& caption, const QString& label,
             const char* flags, const QString& data, int type, int fontSize, TRect l, TRect v, int labelFrame = 15,
             int fieldFrame = 15)
{
    const TemplateFieldText::TFlags f = Flags(flags);
    // Rows of section 2 are ordered by their sequence number; the other sections have no column
    // order and get -1.
    const int order = section == 2 ? seq : -1;
    t.InsertTemplDet(q, caption, label, section, seq, f.S, f.ES, f.P, f.DP, f.EP, order, fontSize);
    // Addresses the row by section and sequence, so it comes after the insert above. The layout
    // call wants both horizontal numbers before the vertical ones: a label rectangle of {415, 90,
    // 175, 15} is passed on as 415, 175, 90, 15.
    t.SetFieldLayout(q, section, seq, 1, 1, l.X, l.W, l.Y, l.H, v.X, v.W, v.Y, v.H, labelFrame, fieldFrame, data, type,
                     fontSize);
}

// The title of a form: a label only, the field hidden.
void TitleRow(TCreateTemplate& t, TIBSQL& q, const QString& name, TRect l, int labelFrame, int fieldFrame)
{
    // Takes sequence 0 of section 0, which is why the callers number their own rows from 1. The
    // name is the text printed as the title; the forms pass their type's name, not the name the
    // user gave the template.
    t.InsertHeaderField(q, TX::TITLE.Text(), name, 0, 1, 1, 1, 1, 1);
    // The pair 1, 0 shows the label and hides the field, so the field's rectangle can stay zero.
    t.SetFieldLayout(q, 0, 0, 1, 0, l.X, l.W, l.Y, l.H, 0, 0, 0, 0, labelFrame, fieldFrame, QString(), 1, 0);
}
} // namespace TemplateServiceDetail
using namespace TemplateServiceDetail;

// ---- RMA ----

QString TCreateTemplateRMA::GetTemplateName() const
{
    // The name is looked up by type number and serves as the printed title too.
    return TemplateStore::TypeName(29);
}

void TCreateTemplateRMA::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    // The template's own row goes in before its fields: the calls that follow pass only section
    // and sequence, not the template's id.
    InsertTemplateRow(q, templateID, name, groupName);
    TitleRow(*this, q, GetTemplateName(), {405, 20, 305, 36}, 2, 15);
    struct Row {
        const TResString& Caption;
        const char* Flags;
        const char* Data;
        int Type, Font;
        TRect Label, Field;
    };
    // The captions are held by reference to the texts above and turned into strings only in the
    // loop. Ship To has a field 70 high for an address of several lines; it runs from 140 to 210
    // and so ends above the rows of section 1, which start at 225. A font size of 0 leaves the
    // default.
    const Row rows[] = {
        {SNT::RMA_NO, "10111", "[RMA No]", 1, 0, {415, 90, 175, 15}, {415, 105, 175, 15}},
        {SNT::DATE, "10111", "[RMA Date]", 9, 0, {594, 90, 100, 15}, {594, 105, 100, 15}},
        {SNT::EST_FIXED, "10111", "[Est Fixed Date]", 9, 0, {594, 125, 100, 15}, {594, 140, 100, 15}},
        {SNT::CUST_NAME, "10111", "[Customer Name]", 1, 0, {30, 90, 245, 15}, {30, 105, 245, 15}},
        {SNT::SHIP_TO, "11111", "[Ship To]", 1, 9, {30, 125, 245, 15}, {30, 140, 245, 70}},
        {SNT::PHONE_NO, "11111", "[Phone No]", 1, 9, {280, 125, 245, 15}, {280, 140, 245, 15}},
        {SNT::DESCRIPTION, "11111", "[Description]", 1, 9, {280, 165, 410, 15}, {280, 180, 410, 30}},
    };
    int seq = 1;
    for (const Row& r : rows) {
        // The seven rows take sequences 1 to 7 in table order. Caption and label are the same text
        // here.
        FontRow(*this, q, 0, seq++, r.Caption.Text(), r.Caption.Text(), r.Flags, QString::fromLatin1(r.Data), r.Type,
                r.Font, r.Label, r.Field);
    }
    InsertHeaderFields(q);
    InsertDetailFields(q);
    // Named with its class, so the inventory family's footer is written whatever this class or a
    // derived one overrides.
    TCreateTemplateInv::InsertFooterFields(q);
}

void TCreateTemplateRMA::InsertHeaderFields(TIBSQL& q)
{
    // Numbering starts again at 0, as a sequence number is unique only within its section.
    int seq = 0;
    auto row = [&](const QString& caption, const QString& label, const char* flags, const char* data, int type,
                   int fieldWidth) {
        // The rows share one label place and one field origin; a call chooses only the width of
        // the field, 150 for texts and 100 for the date.
        WriteRow(q, 1, seq++, caption, label, Flags(flags), QString::fromLatin1(data), type, {30, 225, 120, 15},
                 {30, 240, fieldWidth, 15}, 15, 15);
    };
    row(SNT::SERIAL_NUMBER.Text(), SNT::SERIAL_NUMBER.Text(), "11111", "[Serial No]", 1, 150);
    // The caption says what the row holds, the item number, while the form shows the shorter label
    // "Item".
    row(SNT::ITEM_NO.Text(), SNT::ITEM.Text(), "10111", "[Item No]", 1, 150);
    row(SNT::ITEM_DESCRIPN.Text(), SNT::ITEM_DESCRIPTION.Text(), "11111", "[Item Description]", 1, 150);
    row(SNT::INVOICE_NO.Text(), SNT::INVOICE_NO.Text(), "11111", "[Invoice No]", 1, 150);
    // Kept off the print although printed by default: the layout shows it once switched on.
    row(SNT::INVOICE_DATE.Text(), SNT::INVOICE_DATE.Text(), "00011", "[Invoice Date]", 9, 100);
}

void TCreateTemplateRMA::InsertDetailFields(TIBSQL& q)
{
    // The section has this single row: the label from 290 to 305 and the problem text directly
    // below it.
    WriteRow(q, 2, 0, SNT::PROBLEM_DESC.Text(), SNT::PROBLEM_DESC.Text(), Flags("11111"),
             QStringLiteral("[Problem Description]"), 1, {30, 290, 200, 15}, {30, 305, 200, 15}, 15, 5);
}

QString TCreateTemplateRMA::GetMasterSQL() const
{
    // The customer is joined from outside, so an RMA whose customer has no person record still
    // prints, with the customer's columns empty. The parameter bears the key field's name, the
    // same name DefineVariables gives to the key variable.
    return QStringLiteral("Select m.*, p.* \r\nFrom RMA m\r\nleft outer join persondata p on p.ID=m.CustomerID\r\n"
                          "Where m.RMAID=:%1")
        .arg(GetKeyField());
}

QString TCreateTemplateRMA::GetDetailSQL() const
{
    // Invoice and serial number may be missing, hence the outer joins, but the item is required: a
    // case whose item number is not in Item does not appear. If two items carry the same serial
    // number under SNID 7 and 12, the subquery picks 7 and the case stays one line.
    return QStringList{QStringLiteral("Select w.*, A.InvoiceNo, A.InvoiceDate, S.SerialNumber, I.ItemNo, "
                                      "I.ItemDescription ItemOvDesc, I.Unit1, I.Unit2, I.Unit3, I.Ratio2, I.Ratio3, I.Notes"),
                       QStringLiteral("From RMA w"),
                       QStringLiteral("left outer join ARINV A on A.ARInvoiceID=w.InvoiceID"),
                       // A serial number is unique per item only: one of its records, or the case
                       // would print once for every item carrying the same number.
                       QStringLiteral("left outer join SerialNumbers S on S.SNID=(select min(x.SNID) from "
                                      "SerialNumbers x where x.SerialNumber=w.SerialNumber)"),
                       QStringLiteral("inner join Item I on I.ItemNo=w.ItemNo"),
                       QStringLiteral("Where w.RMAID=:%1").arg(GetKeyField())}
        .join(QStringLiteral("\r\n"));
}

void TCreateTemplateRMA::DefineVariables(TfrxReport& report)
{
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    // The two helpers decide which dataset a variable reads: m builds an expression on the master
    // query, d one on the detail query. A column must be returned by the query of the helper used.
    const auto m = [this](const char* column) { return MasterFieldExpr(QString::fromLatin1(column)); };
    const auto d = [this](const char* column) { return DetailFieldExpr(QString::fromLatin1(column)); };
    const auto add = [v](const char* name, const QVariant& value) { v->Add(QString::fromLatin1(name), value); };
    v->Add(GetKeyField(), 0);
    add("RMA No", m("RMANo"));
    add("RMA Date", m("RMADate"));
    add("Est Fixed Date", m("EstFixedDate"));
    add("Customer No", m("PersonNo"));
    add("Customer Name", m("Name"));
    add("Ship To", m("ShipTo"));
    add("Description", m("Description"));
    add("Phone No", m("Phone"));
    // The same column as "Description" above under a second name, so a form may refer to either.
    add("Invoice Description", m("Description"));
    // The key variable the printing side sets.
    v->Add(GetKeyField(), -1);
    v->AddCategory(QStringLiteral(" Invoice Item"));
    // Holds the name of the detail query, so a report can find the rows to repeat.
    v->Add(QStringLiteral("Dataset"), GetDetailTable());
    add("Serial No", d("SerialNumber"));
    add("Item No", d("ItemNo"));
    add("Invoice No", d("InvoiceNo"));
    add("Invoice Date", d("InvoiceDate"));
    add("Item Description", d("ItemOvDesc"));
    add("Problem Description", d("ProblemDesc"));
    // From here to the end of the list the default rows use none of the variables; they are there
    // for forms that a user changes.
    add("Ratio 2", d("Ratio2"));
    add("Ratio 3", d("Ratio3"));
    add("Default Unit", d("Unit1"));
    add("Unit 2", d("Unit2"));
    add("Unit 3", d("Unit3"));
    add("Item Notes", d("Notes"));
    // The running number of the printed line, not a value from the database.
    add("No", QStringLiteral("[LINE#]"));
}

// ---- RMA action ----

QString TCreateTemplateRMAAction::GetTemplateName() const
{
    return TemplateStore::TypeName(33);
}

void TCreateTemplateRMAAction::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID,
                                                    const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    TitleRow(*this, q, GetTemplateName(), {405, 20, 300, 36}, 2, 15);
    struct Row {
        const TResString& Caption;
        int Accelerator;
        const char* Data;
        int Type, X, Width;
        bool SecondRow;
    };
    // The first four rows stand side by side at the top and the other four below them. The
    // accelerator number is passed along with whatever text the current language gives, so it does
    // not move with a translation.
    const Row rows[] = {
        {SNT::RMA_ACTION_NO, 1, "[Action No]", 1, 30, 155, false},
        {SNT::ENTRY_DATE, 4, "[Entry Date]", 11, 195, 100, false},
        {SNT::RMA_NO, 2, "[RMA No]", 1, 305, 147, false},
        {SNT::TECHNICIAN, 1, "[Technician]", 1, 462, 243, false},
        {SNT::ACTION, 1, "[Action Type]", 1, 30, 120, true},
        {SNT::ITEM_NO, 1, "[Item No]", 1, 150, 155, true},
        {SNT::ITEM_DESCRIPTION, 5, "[Item Description]", 1, 305, 250, true},
        {SNT::SERIAL_NUMBER, 1, "[Serial No]", 1, 555, 150, true},
    };
    int seq = 1;
    for (const Row& r : rows) {
        // A label and its field take 15 each: the first band runs from 85 to 115, the second from
        // 120 to 150, which leaves a gap of 5 between them.
        const int labelY = r.SecondRow ? 120 : 85;
        // Only the label goes through InsertAccelerator; the caption stays plain text.
        WriteRow(q, 0, seq++, r.Caption.Text(), InsertAccelerator(r.Caption.Text(), r.Accelerator), Flags("10111"),
                 QString::fromLatin1(r.Data), r.Type, {r.X, labelY, r.Width, 15}, {r.X, labelY + 15, r.Width, 15}, 15, 15);
    }
    // The heading over the replacement: a label only.
    WriteRow(q, 0, seq++, SNT::REPLACED.Text(), SNT::REPLACED_ITEM_WITH.Text(), Flags("10111"), QString(), 1,
             {30, 155, 180, 15}, {0, 0, 0, 0}, 2, 0, 1, 0);
    const struct {
        const TResString& Caption;
        const char* Data;
        int X, Width;
    } replaced[] = {
        {SNT::ITEM_NO, "[Item Replace]", 30, 160},
        {SNT::ITEM_DESCRIPTION, "[Item Desc Replace]", 200, 270},
        {SNT::SERIAL_NUMBER, "[SN Replace]", 480, 160},
    };
    for (const auto& r : replaced) {
        // The suffix sets these captions apart from the rows of the returned item in the same
        // section: "Item No. (Replaced)" beside "Item No.". The label stays short because the
        // heading above already says what it is about.
        const QString caption = QStringLiteral("%1 (%2)").arg(r.Caption.Text(), SNT::REPLACED.Text());
        WriteRow(q, 0, seq++, caption, r.Caption.Text(), Flags("10111"), QString::fromLatin1(r.Data), 1,
                 {r.X, 175, r.Width, 15}, {r.X, 190, r.Width, 15}, 15, 15);
    }
    WriteRow(q, 0, seq++, SNT::STOCK_WAREHOUSE.Text(), SNT::STOCK_WAREHOUSE.Text(), Flags("10111"),
             QStringLiteral("[Stock Warehs]"), 1, {310, 210, 160, 15}, {310, 225, 160, 15}, 15, 15);
    // Unlike the stock warehouse, this row has the screen-editable switch on, so the user may take
    // it off the screen.
    WriteRow(q, 0, seq++, SNT::SCRAP_WAREHOUSE.Text(), SNT::SCRAP_WAREHOUSE.Text(), Flags("11111"),
             QStringLiteral("[Scrap Warehs]"), 1, {480, 210, 160, 15}, {480, 225, 160, 15}, 15, 15);
    // The heading over the components and services used: a label only.
    WriteRow(q, 0, seq++, SNT::COMPONENT.Text(), SNT::COMPONENT_SERVICE_USED.Text(), Flags("10111"), QString(), 1,
             {30, 240, 180, 15}, {0, 0, 0, 0}, 2, 0, 1, 0);
    // The grid comes after the fifteen rows written above and numbers its columns in section 2
    // from 0.
    InsertDetailFields(q);
    TCreateTemplateInv::InsertFooterFields(q);
}

void TCreateTemplateRMAAction::InsertDetailFields(TIBSQL& q)
{
    int seq = 0;
    auto col = [&](const QString& caption, const QString& label, const char* flags, const char* data, int type,
                   int labelWidth, int fieldWidth) {
        // Every column has its label at 258 and its field at 273, just below the components
        // heading, which ends at 255. Moving the heading down means moving both numbers.
        GridColumn(q, 2, seq++, caption, label, Flags(flags), QString::fromLatin1(data), type, labelWidth, fieldWidth,
                   258, 273);
    };
    // The running number is printed but kept off the screen. Its label is a fixed text, while the
    // caption follows the language.
    col(SNT::SEQ_NO.Text(), QStringLiteral("No."), "00111", "[No]", 7, 25, 20);
    col(SNT::ITEM_NO.Text(), SNT::ITEM_NO.Text(), "10111", "[Item Used]", 1, 120, 120);
    col(SNT::ITEM_DESCRIPTION.Text(), SNT::ITEM_DESCRIPTION.Text(), "11111", "[Item Desc Used]", 1, 230, 231);
    col(SNT::QUANTITY.Text(), SNT::QUANTITY.Text(), "10111", "[Quantity Used]", 7, 75, 118);
    col(SNT::UNIT.Text(), SNT::UNIT.Text(), "10111", "[Unit Used]", 1, 40, 40);
}

QString TCreateTemplateRMAAction::MasterSQL() const
{
    // Item and WareHs are each joined twice, for the returned and the replacement item and for the
    // stock and the scrap warehouse. The aliases such as ItemDescriptionReplace and ScrapWHName
    // keep the pairs apart, and DefineVariables reads them by these names. Only the RMA must
    // exist; an action without a replacement or a warehouse still prints, with those columns
    // empty.
    return QStringList{QStringLiteral("Select A.*, R.*, I.ItemDescription, IR.ItemDescription ItemDescriptionReplace, "
                                      "S.SerialNumber SNReplace, p.PersonNo, p.Name, w.Name StockWHName, "
                                      "w.Description StockWHDescription, sw.Name ScrapWHName, "
                                      "sw.Description ScrapWHDescription "),
                       QStringLiteral("from ActionActivity A"),
                       QStringLiteral("inner join RMA R on R.RMAID=A.RMAID"),
                       QStringLiteral("left outer join PersonData p on p.ID=R.CustomerId"),
                       QStringLiteral("left outer join Item I on I.ItemNo=R.ITemNo"),
                       QStringLiteral("left outer join Item IR on IR.ItemNo=A.ITemNoReplace"),
                       QStringLiteral("left outer join SerialNumbers S on S.SNID=A.SNID"),
                       QStringLiteral("left outer join WareHs W on W.WarehouseID=A.STOCKWHID"),
                       QStringLiteral("left outer join WareHs SW on SW.WarehouseID=A.SCRAPWHID"),
                       QStringLiteral("where ActionActivityID= :%1").arg(GetKeyField())}
        .join(QStringLiteral("\r\n"));
}

QString TCreateTemplateRMAAction::GetDetailSQL() const
{
    // A component needs its item record to be listed, because the join is an inner one. The order
    // by Seq fixes the printed order, and the "No" variable then counts the lines, so gaps in Seq
    // do not show.
    return QStringList{QStringLiteral("select R.*, I.ITEMDESCRIPTION "), QStringLiteral("from RMACOMPONENTUSED R "),
                       QStringLiteral("inner join ITEM I on I.ITEMNO=R.ITEMNO "),
                       QStringLiteral("where R.ACTIONACTIVITYID=:%1 ").arg(GetKeyField()),
                       QStringLiteral("order by R.Seq")}
        .join(QLatin1Char('\r'));
}

void TCreateTemplateRMAAction::CreateDataSets(TfrxReport& report)
{
    // Master and detail are not linked to each other: each query selects by the same key
    // parameter. The names given to the queries are the table names, and the detail's name is also
    // what DefineVariables stores under "Dataset".
    TfrxDataPage* page = AddDialogPage(report);
    AddCompanyQuery(page);
    AddKeyQuery(page, GetMasterTable(), 40, MasterSQL());
    AddKeyQuery(page, GetDetailTable(), 70, GetDetailSQL());
}

void TCreateTemplateRMAAction::DefineVariables(TfrxReport& report)
{
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    const auto m = [this](const char* column) { return MasterFieldExpr(QString::fromLatin1(column)); };
    const auto d = [this](const char* column) { return DetailFieldExpr(QString::fromLatin1(column)); };
    const auto add = [v](const char* name, const QVariant& value) { v->Add(QString::fromLatin1(name), value); };
    v->AddCategory(QStringLiteral(" RMA Action"));
    add("Action No", m("ACTIVITYNO"));
    add("Entry Date", m("ENTRYDATE"));
    add("Technician", m("TECHNICIAN"));
    const QString type = m("ACTIONTYPE");
    // 0 reads as canceled, 1 as repaired and every other value as replaced. The four arguments are
    // put in by a single arg() call, which fills both places of %1 and leaves a percent sign
    // inside a translated text alone. In English the inner part ends as IF(... = 1, 'Repaired',
    // 'Replaced').
    add("Action Type", QStringLiteral("[IF(%1 = 0, %2, [IF(%1 = 1, %3, %4)])]")
                           .arg(type, Quoted(SNT::CANCELED.Text()), Quoted(SNT::REPAIRED.Text()),
                                Quoted(SNT::REPLACED.Text())));
    // The replacement's values carry names of their own, since "Item No", "Item Description" and
    // "Serial No" further down mean the returned item.
    add("Item Replace", m("ITEMNOREPLACE"));
    add("Item Desc Replace", m("ItemDescriptionReplace"));
    add("SN Replace", m("SNReplace"));
    add("Stock Warehs", m("StockWHName"));
    add("Stock Description", m("StockWHDescription"));
    add("Scrap Warehs", m("ScrapWHName"));
    add("Scrap Description", m("ScrapWHDescription"));
    v->AddCategory(QStringLiteral(" RMA"));
    add("RMA No", m("RMANo"));
    add("RMA Date", m("RMADate"));
    add("Est Fixed Date", m("EstFixedDate"));
    add("Customer No", m("PersonNo"));
    add("Customer Name", m("Name"));
    add("Ship To", m("ShipTo"));
    add("Description", m("Description"));
    add("Problem Description", m("ProblemDesc"));
    add("Phone No", m("Phone"));
    add("Item No", m("ItemNo"));
    add("Item Description", m("ItemDescription"));
    add("Serial No", m("SerialNumber"));
    // Only a start value: the query parameter has the same name, and the key of the document to
    // print must be set before the queries run.
    v->Add(GetKeyField(), -1);
    v->AddCategory(QStringLiteral(" Component Used"));
    v->Add(QStringLiteral("Dataset"), GetDetailTable());
    add("No", QStringLiteral("[LINE#]"));
    // These read the detail query. The suffix "Used" is needed because one variable list serves
    // the whole report and "Item No" is already the returned item.
    add("Item Used", d("ItemNo"));
    add("Item Desc Used", d("ITEMDESCRIPTION"));
    add("Quantity Used", d("QUANTITY"));
    add("Unit Used", d("UNIT"));
}

// ---- serial-number entry ----

QString TCreateTemplateInputSerialNumber::GetTemplateName() const
{
    return TemplateStore::TypeName(30);
}

void TCreateTemplateInputSerialNumber::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID,
                                                            const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    // Sequence 0 again holds the title, with a label but no field, and the rows below start at 1.
    InsertHeaderField(q, SNT::TITLE.Text(), GetTemplateName(), 0, 1, 1, 1, 1, 1);
    SetFieldLayout(q, 0, 0, 1, 0, 405, 305, 20, 36, 0, 0, 0, 0, 2, 15, QString(), 1, 0);
    struct Row {
        const TResString& Caption;
        const char* Data;
        int Type, S, Font, LabelX, LabelY, FieldX, FieldY, Width;
    };
    // The columns of this table are not rectangles: label and field share one width and a height
    // of 15, and each has its own x and y. Only the transaction number sets a font size, 9.
    const Row rows[] = {
        {SNT::ENTRY_NO, "[Entry No]", 1, 1, 0, 415, 90, 415, 105, 175},
        {SNT::DATE, "[Entry Date]", 9, 1, 0, 594, 90, 594, 105, 100},
        {SNT::DESCRIPTION, "[Description]", 1, 1, 0, 30, 90, 30, 105, 245},
        {SNT::TRANSACTION_NO, "[Invoice No]", 1, 1, 9, 280, 125, 280, 140, 245},
    };
    int seq = 1;
    for (const Row& r : rows) {
        const QString caption = r.Caption.Text();
        // The transaction number may be taken off the screen; the others stay.
        const int enableScreen = seq == 4 ? 1 : 0;
        InsertTemplDet(q, caption, caption, 0, seq, r.S, enableScreen, 1, 1, 1, -1, r.Font);
        // Uses the section and sequence of the insert just above, so the counter may go up only
        // after both calls.
        SetFieldLayout(q, 0, seq, 1, 1, r.LabelX, r.Width, r.LabelY, 15, r.FieldX, r.Width, r.FieldY, 15, 15, 15,
                       QString::fromLatin1(r.Data), r.Type, r.Font);
        ++seq;
    }
    InsertDetailFields(q);
    InsertFooterFields(q);
}

void TCreateTemplateInputSerialNumber::InsertDetailFields(TIBSQL& q)
{
    int seq = 0;
    auto col = [&](const QString& caption, const QString& label, const char* data, int type, int s, int es, int p,
                   int dp, int ep, int w) {
        // The switches come as five separate numbers here, in the order of Flags(). One width
        // serves both label and field.
        GridColumn(q, 2, seq++, caption, label, TemplateFieldText::TFlags{s, es, p, dp, ep}, QString::fromLatin1(data),
                   type, w, w, 225, 240);
    };
    col(SNT::ITEM_NO.Text(), SNT::ITEM.Text(), "[Item No]", 1, 1, 0, 1, 1, 1, 40);
    // One column for two things: the label reads "Item Description & Serial/Batch Number", joined
    // from two translated texts, while the caption names the description alone.
    col(SNT::ITEM_DESCRIPN.Text(), SNT::ITEM_DESCRIPTION.Text() + QStringLiteral(" & ") + SNT::SERIAL_BATCH.Text(),
        "[Item Description]", 1, 1, 1, 1, 1, 1, 100);
    col(SNT::QUANTITY.Text(), SNT::QUANTITY.Text(), "[Quantity]", 7, 1, 1, 1, 1, 1, 40);
    // Shown on the screen but neither printed nor printed by default; the last switch lets the
    // user turn the printing on.
    col(SNT::UNIT.Text(), SNT::UNIT.Text(), "[Unit]", 1, 1, 0, 0, 0, 1, 30);
    // The reverse of the unit: off the screen and on the print. Its data is the serial number
    // under the variable "SN Barcode".
    col(QStringLiteral("Barcode"), QStringLiteral("Barcode"), "[SN Barcode]", 1, 0, 0, 1, 1, 1, 90);
}

void TCreateTemplateInputSerialNumber::InsertFooterFields(TIBSQL& q)
{
    const QString caption = SNT::PREPARED_BY.Text();
    InsertFooterField(q, caption, caption, 0, 1, 1, 1, 1, 1);
    // The label has no size, so the caption gets onto the paper only through the field, whose text
    // SignatureText makes from it.
    SetFieldLayout(q, 3, 0, 1, 1, 0, 0, 0, 0, 30, 80, 440, 45, 0, 0, SignatureText(caption), 1, 0);
}

QString TCreateTemplateInputSerialNumber::GetMasterSQL() const
{
    // The key is an argument of a stored procedure here, not a condition in a where clause, so the
    // procedure alone decides which row comes back.
    return QStringLiteral("Select * \r\nFrom Template_SerialNumber(:%1)").arg(GetKeyField());
}

QString TCreateTemplateInputSerialNumber::GetDetailSQL() const
{
    // The procedure delivers the lines and Item adds only the item type. The outer join keeps a
    // line whose item is not found, and Seq restores the order of entry.
    return QStringLiteral("select v.*, i.ItemType from TemplateDet_SerialNumber(:%1) v \r\n"
                          "left outer join Item I on I.ItemNo=v.ItemNo\r\n"
                          "ORDER BY v.Seq")
        .arg(GetKeyField());
}

void TCreateTemplateInputSerialNumber::DefineVariables(TfrxReport& report)
{
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    const auto m = [this](const char* column) { return MasterFieldExpr(QString::fromLatin1(column)); };
    const auto d = [this](const char* column) { return DetailFieldExpr(QString::fromLatin1(column)); };
    const auto add = [v](const char* name, const QVariant& value) { v->Add(QString::fromLatin1(name), value); };
    add("Entry No", m("EntryNo"));
    add("Entry Date", m("EntryDate"));
    add("Invoice No", m("InvoiceNo"));
    add("Description", m("Description"));
    add("Prepare By", m("PreparedBy"));
    v->Add(GetKeyField(), -1);
    // The count and the total quantity of serial numbers come from the detail query although they
    // stand before the item category; their values therefore depend on the current detail row.
    add("SerialNumberCount", d("SNCount"));
    add("SerialNumberTotalQty", d("SNTotalQty"));
    add("TotalItem", QStringLiteral("0"));
    add("TotalQuantity", QStringLiteral("0"));
    v->AddCategory(QStringLiteral(" Invoice Item"));
    v->Add(QStringLiteral("Dataset"), GetDetailTable());
    add("Item No", d("ItemNo"));
    add("Item Description", d("ItemOvDesc"));
    add("Quantity", d("Quantity"));
    add("Unit", d("ItemUnit"));
    add("SN Barcode", d("SerialNumber"));
}

// ---- PPh 23 slip ----

QString TCreateTemplatePPh23::GetTemplateName() const
{
    return TemplateStore::TypeName(31);
}

void TCreateTemplatePPh23::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    // The slip is a designed form: its texts come from the printing code, not from field rows.
    InsertTemplateRow(q, templateID, name, groupName);
}

QString TCreateTemplatePPh23::GetMasterSQL() const
{
    // The slip is printed for a person, not for a document: the family's invoice fields read
    // empty columns.
    return QStringLiteral("select p.*, cast(null as varchar(30)) InvoiceNo, cast(null as date) InvoiceDate, "
                          "cast(null as varchar(2000)) Description from PersonData p\r\nwhere p.ID=:%1")
        .arg(GetKeyField());
}

void TCreateTemplatePPh23::CreateDataSets(TfrxReport& report)
{
    // One query besides the company's: the slip has a person but no lines, so no detail query is
    // added.
    TfrxDataPage* page = AddDialogPage(report);
    AddCompanyQuery(page);
    AddKeyQuery(page, GetMasterTable(), 40, GetMasterSQL());
}

void TCreateTemplatePPh23::DefineVariables(TfrxReport& report)
{
    // The family's dictionary, then the company's again so that its category comes last.
    TCreateTemplateInv::DefineVariables(report);
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    // Relies on the layout of the company memo: the tax number must be its second part, otherwise
    // other text is printed in its place.
    v->Add(QStringLiteral("NPWP_"), QStringLiteral("GetToken([Company Memo], 2)"));
    // The company's tax number without its punctuation.
    v->Add(QStringLiteral("NPWP"), QStringLiteral("GetAlphaNumeric([NPWP_])"));
    // The same name as the parameter in GetMasterSQL, here the id of the person the slip is for.
    v->Add(GetKeyField(), -1);
    // The slip's own texts are declared here so that the designed form can refer to them by name;
    // the printing code supplies what they show.
    for (const char* name : {"Nomor Bukti", "Pemotong Pajak", "Alamat Pemotong Pajak", "NPWP Pemotong Pajak",
                             "Wajib Pajak", "Alamat Wajib Pajak", "NPWP Wajib Pajak"})
        v->Add(QString::fromLatin1(name), QStringLiteral("''"));
}

// ---- material slip ----

QString TCreateTemplateMaterialSlip::GetTemplateName() const
{
    return TemplateStore::TypeName(32);
}

void TCreateTemplateMaterialSlip::InsertTemplateRow(TIBSQL& q, int templateID, const QString& name,
                                                    const QString& groupName)
{
    TemplateStore::InsertTemplateRow(q, templateID, GetTemplateType(), name, groupName, 0, 0, 0);
}

void TCreateTemplateMaterialSlip::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID,
                                                       const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    // The title box reaches from y 32 to 89 and from x 30 to 744, and the three rows that follow
    // are laid inside its right part.
    TitleRow(*this, q, GetTemplateName(), {30, 32, 714, 57}, 13, 13);
    int seq = 1;
    // Three rows 16 high at a step of 19; the last ends at 89, level with the bottom of the title
    // box. A fourth one would run into the description lines.
    const struct {
        const TResString& Caption;
        int Accelerator;
        const char* Data;
        int Type, Y;
    } dates[] = {
        {TX::WO_NO, 1, "[WO No]", 1, 35},
        {TX::START_DATE, 4, "[Start Date]", 11, 54},
        {TX::EXPECTED_DATE, 8, "[Expected Date]", 11, 73},
    };
    for (const auto& r : dates)
        WriteRow(q, 0, seq++, r.Caption.Text(), InsertAccelerator(r.Caption.Text(), r.Accelerator), Flags("10111"),
                 QString::fromLatin1(r.Data), r.Type, {490, r.Y, 100, 16}, {594, r.Y, 140, 16}, 0, 0);
    // The accelerator is set in the department's text before the prefix is put in front, so its
    // number counts within that text alone. The prefix itself is fixed and not translated.
    const QString prod = QStringLiteral("Prod ");
    const struct {
        QString Caption, Label;
        const char* Data;
    } lines[] = {
        {TX::DESCRIPTION.Text(), InsertAccelerator(TX::DESCRIPTION.Text(), 2), ": [WO Description]"},
        {TX::PIC.Text(), InsertAccelerator(TX::PIC.Text(), 8), ": [PIC]"},
        {prod + TX::O_DEPARTMENT.Text(), prod + InsertAccelerator(TX::O_DEPARTMENT.Text(), 3), ": [Department]"},
        {TX::PRODUCT_DESC.Text(), InsertAccelerator(TX::PRODUCT_DESC.Text(), 1), ": [Product Description]"},
        {TX::JOB.Text(), InsertAccelerator(TX::JOB.Text(), 1), ": [Job Description]"},
    };
    // Starts where the title box ends. Five lines of 16 bring y to 169, the fixed place of the
    // warehouse row after the loop, which ends at 185; the grid starts at 186. One more line here
    // means moving the warehouse row and both heights of the grid.
    int y = 89;
    for (const auto& r : lines) {
        // The data mixes plain text and a variable: the colon is printed as it stands and the
        // bracketed name is replaced. Label and field together are 714 wide, the same as the title
        // box.
        WriteRow(q, 0, seq++, r.Caption, r.Label, Flags("10111"), QString::fromLatin1(r.Data), 1, {30, y, 120, 16},
                 {150, y, 594, 16}, 4, 1);
        y += 16;
    }
    // Printed although not printed by default: the slip names the warehouse it is taken from.
    WriteRow(q, 0, seq++, TX::WAREHOUSE.Text(), InsertAccelerator(TX::WAREHOUSE.Text(), 3), Flags("00101"),
             QStringLiteral(": [Master Warehouse]"), 1, {30, 169, 120, 16}, {150, 169, 594, 16}, 6, 3);
    // Called without a class name, unlike the footer of the RMA forms, so the slip's own footer
    // with its two signature boxes is written.
    InsertDetailFields(q);
    InsertFooterFields(q);
}

void TCreateTemplateMaterialSlip::InsertDetailFields(TIBSQL& q)
{
    int seq = 0;
    auto col = [&](const QString& caption, const QString& label, const char* flags, const QString& data, int type,
                   int labelWidth, int fieldWidth) {
        GridColumn(q, 2, seq++, caption, label, Flags(flags), data, type, labelWidth, fieldWidth, 186, 201);
    };
    const auto text = [](const char* data) { return QString::fromLatin1(data); };
    // Neither on the screen nor printed by default; only the print switch is open to the user.
    col(SNT::SEQ_NO.Text(), QStringLiteral("No."), "00001", text("[No]"), 7, 25, 20);
    col(TX::ITEM_NO.Text(), TX::ITEM_NO.Text(), "10111", text("[Item No]"), 1, 120, 120);
    col(TX::ITEM_DESC.Text(), TX::ITEM_DESC.Text(), "11111", text("[Item Description]"), 1, 230, 231);
    col(SNT::REQUIRED_QTY.Text(), SNT::REQUIRED_QTY.Text(), "10111", text("[Qty Required_]"), 7, 75, 75);
    // The quantity on the slip, not the one in the database: "Qty Slip" shows a figure only once
    // nothing is outstanding and a line to write on before that.
    col(TX::QTY_TAKEN.Text(), TX::QTY_TAKEN.Text(), "11111", text("[Qty Slip]"), 7, 75, 75);
    col(TX::UNIT.Text(), TX::UNIT.Text(), "10111", text("[Unit]"), 1, 40, 40);
    // Both cost columns start switched off for screen and print but may be turned on, so the
    // default slip shows no costs.
    col(TX::STANDARD_COST.Text(), TX::STANDARD_COST.Text(), "01001", text("[StdCostPerUnit]"), 7, 100, 100);
    col(TX::TOTAL_COST.Text(), TX::TOTAL_COST.Text(), "01001", text("[Item Total Cost]"), 7, 150, 150);
    col(SNT::STATUS.Text(), SNT::STATUS.Text(), "00111", text("[Status]"), 1, 80, 80);
    // The material custom fields: the company's names, or numbered reserved captions.
    const QString reserved = TX::RESERVED.Text() + QStringLiteral(" %d");
    // The range has to match the loop at the end of DefineVariables, which defines "Material
    // Reserved 1" to "Material Reserved 10"; a column beyond it would name a variable that does
    // not exist.
    for (int n = 1; n <= 10; ++n) {
        // The caption is fetched into a string of its own first, because the same query object is
        // then used to write the column.
        const QString caption = ItemFieldCaption(q, n, reserved);
        col(caption, caption, "01001", QStringLiteral("[Material Reserved %1]").arg(n), 1, 80, 80);
    }
}

void TCreateTemplateMaterialSlip::InsertFooterFields(TIBSQL& q)
{
    int seq = 0;
    // Two boxes 115 wide: the first ends at x 145 and the second starts at 175, which leaves 30
    // between the signatures.
    for (const auto& [caption, x] : {std::pair{TX::PIC.Text(), 30}, std::pair{TX::WAREHOUSE.Text(), 175}}) {
        // The last pair 0, 1 hides the label and shows the field, the opposite of a heading, so
        // the caption is passed into the field's text by SignatureBox.
        WriteRow(q, 3, seq++, caption, caption, Flags("00111"), SignatureBox(caption, 3, 15), 1, {0, 0, 0, 0},
                 {x, 886, 115, 96}, 0, 0, 0, 1);
    }
}

TfrxIBXQuery* TCreateTemplateMaterialSlip::AddSlipQuery(TfrxDataPage* page, const QString& name, int x,
                                                        const QString& sql) const
{
    TfrxIBXQuery* query = AddKeyQuery(page, name, x, sql);
    // The warehouse comes first, before the key.
    const QString param = GetWarehouseParam();
    // Both statements name the warehouse in a join, ahead of the key in the where clause, and the
    // list keeps that order. The value is an expression in brackets, read from the report variable
    // with the parameter's name.
    query->Params().insert(query->Params().begin(),
                           TfrxParamItem{param, QStringLiteral("ftInteger"), QStringLiteral("[%1]").arg(param), {}});
    return query;
}

// The key picks one work-order line, and the order is joined to it. The warehouse is joined on the
// parameter alone, with no tie to the line: it adds its name to the one row, but a warehouse id
// that does not exist leaves the query empty and the slip without its heading. Department, person
// in charge and item may be missing.
QString TCreateTemplateMaterialSlip::MasterSQL() const
{
    // A work order keeps no notes of its own: "MasterNotes" reads an empty column.
    return QStringList{QStringLiteral("select m.*, d.*, c.INCHARGENAME, p.PRODDEPARTMENTNAME, i.ItemDescription, h.Name, "
                                      "cast(null as varchar(250)) MasterNotes from WODet d "),
                       QStringLiteral("inner join WO m on m.ID = d.WOID"),
                       QStringLiteral("left outer join PRODDEPARTMENT p on p.PRODDEPARTMENTID = m.PRODDEPARTMENTID"),
                       QStringLiteral("left outer join PERSONINCHARGE c on c.INCHARGEID = m.PERSONINCHARGEID"),
                       QStringLiteral("inner join WareHs h on h.WarehouseId = :%1").arg(GetWarehouseParam()),
                       QStringLiteral("left outer join Item i on d.ItemNo = i.ItemNo"),
                       QStringLiteral("Where d.ID=:%1").arg(GetKeyField())}
        .join(QStringLiteral("\r\n"));
}

QString TCreateTemplateMaterialSlip::GetDetailSQL() const
{
    // The item join also tests the warehouse, so only materials whose item belongs to the chosen
    // warehouse are listed and the others of the same line are left out. The procedure is called
    // with the values of each material row; the outer join keeps a material for which it returns
    // nothing, with an empty QtyRelease.
    return QStringList{QStringLiteral("select W.*, I.ItemDescription, I.LOGO,I.FORMAT_LOGO, t.QtyTaken QtyRelease, "
                                      "Cat.Name ItemCategoryName"),
                       QStringLiteral("From WODetMat W"),
                       QStringLiteral("inner join Item I on I.ItemNo=W.ItemNo and i.WarehouseId = :%1 ")
                           .arg(GetWarehouseParam()),
                       QStringLiteral("left outer join ItemCategory Cat on Cat.CategoryID=I.CategoryID"),
                       QStringLiteral("Left Join Get_WODetMatTakenQty(w.WODetID, w.ItemNo,w.Seq) t on "
                                      "w.WODetID = t.WODetID and w.ItemNo = t.ItemNo"),
                       QStringLiteral("where w.WODetID=:%1 order by W.seq").arg(GetKeyField())}
        .join(QStringLiteral("\r\n"));
}

void TCreateTemplateMaterialSlip::CreateDataSets(TfrxReport& report)
{
    TfrxDataPage* page = AddDialogPage(report);
    AddCompanyQuery(page);
    // Both queries go through AddSlipQuery, because their SQL needs the warehouse parameter
    // besides the key; AddKeyQuery alone would leave it undeclared.
    AddSlipQuery(page, GetMasterTable(), 40, MasterSQL());
    AddSlipQuery(page, GetDetailTable(), 70, GetDetailSQL());
}

void TCreateTemplateMaterialSlip::DefineVariables(TfrxReport& report)
{
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    const auto m = [this](const char* column) { return MasterFieldExpr(QString::fromLatin1(column)); };
    const auto d = [this](const char* column) { return DetailFieldExpr(QString::fromLatin1(column)); };
    const auto add = [v](const char* name, const QVariant& value) { v->Add(QString::fromLatin1(name), value); };
    // Its place is kept; the material grid's dataset is set further down.
    add("Dataset", GetMasterTable());
    add("WO No", m("WONO"));
    add("Start Date", m("WODate"));
    add("Expected Date", m("ExpectedDate"));
    add("PIC", m("InChargeName"));
    add("Department", m("ProdDepartmentName"));
    add("WO Description", m("Description"));
    // The order's five reserved fields are available to a changed form; the default rows do not
    // place them.
    for (int n = 1; n <= 5; ++n)
        v->Add(QStringLiteral("WO Reserved %1").arg(n), MasterFieldExpr(QStringLiteral("Reserved%1").arg(n)));
    v->Add(GetKeyField(), -1);
    add("MasterNotes", m("MasterNotes"));
    // This must be the name GetWarehouseParam() returns, since both slip queries take the
    // warehouse from the variable of that name. Like the key it only starts at -1.
    v->Add(QStringLiteral("MasterWarehouseId"), -1);
    add("Master Warehouse", m("Name"));
    add("Job Description", m("JobDescription"));
    add("Product No", m("ItemNo"));
    add("Product Description", m("ItemDescription"));
    add("Master Status", m("Status"));
    v->AddCategory(QStringLiteral(" Material"));
    add("Dataset", GetDetailTable());
    add("No", QStringLiteral("[LINE#]"));
    add("Item No", d("ItemNo"));
    add("Item Description", d("ItemDescription"));
    add("Quantity", d("Quantity"));
    add("Unit", d("Unit"));
    add("UnitRatio", d("UnitRatio"));
    // A material line without a ratio counts in its item's own unit, as one with ratio 0 does
    // (else nothing released would reach it and the slip would call it fully received).
    add("DefRatio", QStringLiteral("[IF(VarIsNull([UnitRatio]) or ([UnitRatio]=0), 1, [UnitRatio])]"));
    add("Qty Release", d("QtyRelease"));
    // Releases are counted in the item's base unit and the order in the material's unit. With
    // Quantity 10, UnitRatio 12 and 60 released, this gives 60 / 12 = 5. DefRatio is never 0 for a
    // missing ratio, which keeps the division valid.
    add("Qty Release_", QStringLiteral("[Qty Release]/[DefRatio]"));
    // While something is outstanding, a line of underscores is printed for the quantity taken.
    // With 60 of 120 released that is the case; with all 120 released the slip shows 10.
    add("Qty Slip", QStringLiteral("[IF([Qty Required]<=0, [Qty Release_], '________')]"));
    // What is still to be released, in the material's unit: 10 - 5 = 5 in the example above. It
    // turns zero or negative once enough has been released, and the tests around it use <= 0 for
    // that reason.
    add("Qty Required", QStringLiteral("[Quantity]-[Qty Release_]"));
    // The column printed as required quantity: 5 while 5 are outstanding, and the full 10 again
    // once nothing is, so a finished line does not show 0 or a negative number.
    add("Qty Required_", QStringLiteral("[IF([Qty Required]<=0, [Quantity], [Qty Required])]"));
    add("Standard Cost", d("Cost"));
    // The cost is held per base unit: at 2 each and a ratio of 12, one unit of the material costs
    // 24.
    add("StdCostPerUnit", QStringLiteral("[Standard Cost]*[DefRatio]"));
    // The order's own status decides first: anything but 0 prints as closed, whatever was
    // released. For status 0 the outstanding quantity chooses between fully received and waiting.
    add("Status", QStringLiteral("[IF([Master Status]=0, [IF([Qty Required]<=0,%1,%2)], %3)]")
                      .arg(Quoted(SNT::FULL_RECEIVED.Text()), Quoted(SNT::WAITING.Text()), Quoted(TX::CLOSED.Text())));
    // Based on the ordered quantity, not on what is outstanding or released: 10 * 24 = 240 in the
    // example, before and after a release.
    add("Item Total Cost", QStringLiteral("([Quantity]*[StdCostPerUnit])"));
    add("Detail Item Image", d("Logo"));
    add("Detail Item Image Format", d("Format_Logo"));
    // Reads the custom columns of the material row, which W.* in the detail query brings along.
    for (int n = 1; n <= 10; ++n)
        v->Add(QStringLiteral("Material Reserved %1").arg(n), DetailFieldExpr(QStringLiteral("Reserved%1").arg(n)));
}
