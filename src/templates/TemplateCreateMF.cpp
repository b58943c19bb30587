/*
 * Writes the default print layouts of the manufacturing documents as template rows, and supplies
 * the queries and variables those layouts read when printed. On the storing path,
 * InsertTemplateFields inserts the template row and then the title, header, grid, footer and total
 * rows through WriteRow and GridColumn, with data such as "[WO No]". On the printing path,
 * CreateDataSets puts the queries into a report and DefineVariables registers the names used in
 * that data, so a name must be spelled alike on both sides. The bill of materials and the
 * work-order formula share their grids and footer; the release and result forms share title and
 * grid and switch on IsResult().
 */
#include "templates/TemplateCreateMF.h"

#include "core/UtilityText.h"

#include <functional>
#include "fb/IBSQL.h"
#include "report/Report.h"

namespace TX = InvTemplateText;
using TemplateFieldText::TFlags;
using TemplateFieldText::TRect;

namespace TemplateCreateMFDetail {
// The five switches are positional, so compare the sets by place: mShownFixed and
// mHiddenFixedPrinted differ just in the first number, mHiddenFixed and mHidden in the second,
// mHiddenFixedPrinted and mHiddenFixedDefaultPrinted in the third, mHiddenFixedDefaultPrinted and
// mHiddenFixed in the fourth. Rows of several forms share each common set, so an edit here changes
// the starting state of rows far apart.
constexpr TFlags mAll{1, 1, 1, 1, 1};
constexpr TFlags mShownFixed{1, 0, 1, 1, 1};
constexpr TFlags mShownFixedNotPrinted{1, 0, 0, 0, 1};
constexpr TFlags mShownFixedDefaultPrinted{1, 0, 0, 1, 1};
constexpr TFlags mShownNotPrinted{1, 1, 0, 0, 1};
constexpr TFlags mShownFixedPrintFixed{1, 1, 0, 0, 0};
constexpr TFlags mHiddenFixed{0, 0, 0, 0, 1};
constexpr TFlags mHiddenFixedPrinted{0, 0, 1, 1, 1};
constexpr TFlags mHiddenFixedDefaultPrinted{0, 0, 0, 1, 1};
constexpr TFlags mHiddenDefaultPrinted{0, 1, 0, 1, 1};
constexpr TFlags mHidden{0, 1, 0, 0, 1};
// Stands in for the box a row does not have. Rows that pass it also switch that half off in
// WriteRow's showLabel and showField arguments: titles end in 1, 0 and have no value, while
// signatures, images and some totals end in 0, 1 and have no label.
constexpr TRect mNoBox{0, 0, 0, 0};

QString ReservedFormat()
{
    // The "%d" stays in the returned text: this is a pattern for ItemFieldCaption, which puts the
    // number in when the company has no name of its own for that field. The text is read on each
    // call, so it follows the language in force when the rows are written.
    return TX::RESERVED.Text() + QStringLiteral(" %d");
}

QString Lines(std::initializer_list<const char*> lines)
{
    QStringList list;
    for (const char* l : lines)
        list << QString::fromLatin1(l);
    return list.join(QLatin1Char('\n'));
}

// "[SUM([x],MASTERDATA1)]" with a null total printed as 0.
QString SumOf(const char* expr, int band)
{
    // The band number picks the grid to add up: 1 for the material or item grid, 2 for the
    // conversion grid. SumOf("[Quantity]", 1) builds "[SUM([Quantity],MASTERDATA1)]" before the
    // null guard is put around it. The expression may itself be a product, as in
    // "[Cost]*[Quantity]", and is then summed line by line.
    return TCreateTemplate::ExprNullToZero(QStringLiteral("[SUM(%1,MASTERDATA%2)]").arg(QString::fromLatin1(expr)).arg(band));
}

// Builds a report expression that turns a 1 into the language's yes text and any other value into
// its no text.
QString YesNoOf(const QString& expr)
{
    // The texts go between single quotes in the expression, so an apostrophe in a translation
    // would end the literal early and break it. Doubling it keeps it inside. The work is done on
    // local copies, so the language texts themselves stay as they are.
    QString yes = TX::YES.Text(), no = TX::NO.Text();
    yes.replace(QLatin1Char('\''), QLatin1String("''"));
    no.replace(QLatin1Char('\''), QLatin1String("''"));
    // The three values are passed in one arg() call, which fills the places together; a percent
    // sign within a translation is therefore not taken for a further place. With the texts Yes and
    // No, "[Closed]" gives "[IF([Closed]=1,'Yes','No')]".
    return QStringLiteral("[IF(%1=1,'%2','%3')]").arg(expr, yes, no);
}
} // namespace TemplateCreateMFDetail
using namespace TemplateCreateMFDetail;

// ---- bill of materials ----

QString TCreateTemplateBOM::GetTemplateName() const
{
    // The same 18 is tested in InsertDetailFields before it adds the item image column, so the two
    // numbers have to change together.
    return TemplateStore::TypeName(18);
}

void TCreateTemplateBOM::InsertTemplateRow(TIBSQL& q, int templateID, const QString& name, const QString& groupName)
{
    // The three closing zeros are the same for the material release; the work order differs by
    // passing 1 as the first of them.
    TemplateStore::InsertTemplateRow(q, templateID, GetTemplateType(), name, groupName, 0, 0, 0);
}

void TCreateTemplateBOM::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    // The template row goes in first, and it is the one step that is handed the template id and
    // group; the steps after it receive just the query. The sections they fill are 0 for the
    // title, 1 for the header, 2 for the grid, 3 for the footer, 5 for the totals and 6 for the
    // conversion grid.
    InsertTemplateRow(q, templateID, name, groupName);
    InsertTitleRows(q, name);
    InsertHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
    // This call is what sets this flow apart from TCreateTemplateMF::InsertTemplateFields, whose
    // forms have a single grid.
    InsertConversionFields(q);
}

void TCreateTemplateBOM::InsertTitleRows(TIBSQL& q, const QString& name)
{
    WriteRow(q, 0, 0, TX::TITLE.Text(), name, mAll, QString(), 1, {30, 32, 250, 36}, mNoBox, 2, 15, 1, 0);
    // Rows of the heading stack the label on the value: a label at top 73 with height 16 puts its
    // value at 89. Across the page each box starts where the last one ends, 30+150=180,
    // 180+315=495, 495+100=595, 595+50=645, 645+100=745, so widening one box means moving the ones
    // to its right.
    auto row = [&](int seq, const QString& caption, const QString& label, TFlags f, const char* data, int type,
                   TRect l, TRect v) {
        WriteRow(q, 0, seq, caption, label, f, QString::fromLatin1(data), type, l, v, 15, 15);
    };
    row(1, TX::BOM_NO.Text(), InsertAccelerator(TX::BOM_NO.Text(), 1), mShownFixed, "[BOM No]", 1, {30, 73, 150, 16},
        {30, 89, 150, 16});
    // One cell can join several variables with plain text between them; both names must exist in
    // DefineVariables. The caption stays plain while the label alone goes through
    // InsertAccelerator.
    row(2, TX::PRODUCT_DESC.Text(), InsertAccelerator(TX::PRODUCT_DESC.Text(), 1), mShownFixed,
        "[Product ItemNo] : [Product Desc]", 1, {180, 73, 315, 16}, {180, 89, 315, 16});
    row(3, TX::BUILT_FOR.Text(), TX::BUILT_FOR.Text(), mAll, "[Built For]", 7, {495, 73, 100, 16}, {495, 89, 100, 16});
    row(4, TX::UNIT.Text(), TX::UNIT.Text(), mAll, "[Built Unit]", 1, {595, 73, 50, 16}, {595, 89, 50, 16});
    row(5, TX::MIN_QTY.Text(), TX::MIN_QTY.Text(), mAll, "[Min Qty Prod]", 7, {645, 73, 100, 16}, {645, 89, 100, 16});
    row(6, TX::DESCRIPTION.Text(), TX::DESCRIPTION.Text(), mShownFixed, "[BOM Description]", 1, {30, 105, 715, 16},
        {30, 121, 715, 16});
    WriteRow(q, 0, 7, TX::PRODUCT_ITEM.Text(), TX::PRODUCT_ITEM.Text(), mHiddenFixed, QStringLiteral("[Master Item Image]"), 15,
             mNoBox, {645, 21, 100, 52}, 0, 15, 0, 1);
}

void TCreateTemplateBOM::InsertHeaderFields(TIBSQL& q)
{
    // One left edge for each of the five rows. The loop reads xs[n - 1] for both boxes, so raising
    // the loop limit needs more entries here and as many "BOM Reserved" names in DefineVariables.
    const int xs[] = {30, 177, 207, 237, 267};
    for (int n = 1; n <= 5; ++n) {
        const QString caption = QStringLiteral("%1 %2").arg(TX::RESERVED.Text(), QString::number(n));
        WriteRow(q, 1, n - 1, caption, caption, mHiddenDefaultPrinted, QStringLiteral("[BOM Reserved %1]").arg(n), 1,
                 {xs[n - 1], 137, 143, 15}, {xs[n - 1], 152, 143, 15}, 15, 15);
    }
}

void TCreateTemplateBOM::InsertDetailFields(TIBSQL& q)
{
    // Type 20 is the work-order formula, which uses this same grid with one more quantity column
    // and without the item image.
    const bool formula = GetTemplateType() == 20;
    int seq = 0;
    // Sequence numbers come from the order of the calls, starting at 0, so inserting a column
    // renumbers all that follow. A value width of -1 means the label's width; passing one makes
    // the two differ, as for the item description with 230 and 231. Labels sit at 175 and values
    // 15 lower, at 190.
    auto col = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, int w,
                   int fw = -1) {
        GridColumn(q, 2, seq++, caption, label, f, data, type, w, fw < 0 ? w : fw, 175, 190);
    };
    col(TX::SEQ_NO.Text(), QStringLiteral("No."), mHiddenFixed, QStringLiteral("[No]"), 7, 25, 20);
    col(TX::ITEM_NO.Text(), TX::ITEM_NO.Text(), mShownFixed, QStringLiteral("[Item No]"), 1, 120);
    col(TX::ITEM_DESC.Text(), TX::ITEM_DESC.Text(), mAll, QStringLiteral("[Item Description]"), 1, 230, 231);
    col(TX::QUANTITY.Text(), TX::QUANTITY.Text(), mShownFixed, QStringLiteral("[Quantity]"), 7, 75);
    col(TX::UNIT.Text(), TX::UNIT.Text(), mShownFixed, QStringLiteral("[Unit]"), 1, 40);
    // The extra column repeats "[Quantity]" under its own caption. It takes number 5 in the
    // formula, which moves the standard cost from 5 to 6 and the total cost from 6 to 7 there.
    if (formula)
        col(TX::QTY_TAKEN.Text(), TX::QTY_TAKEN.Text(), mShownFixedPrintFixed, QStringLiteral("[Quantity]"), 7, 60);
    col(TX::STANDARD_COST.Text(), TX::STANDARD_COST.Text(), mShownFixed, QStringLiteral("[StdCostPerUnit]"), 7, 100, 120);
    col(TX::TOTAL_COST.Text(), TX::TOTAL_COST.Text(), mShownFixed, QStringLiteral("[Item Total Cost]"), 7, 150, 120);
    for (int n = 1; n <= 10; ++n) {
        // The caption is fetched into its own string before col() runs, since both are handed the
        // same query. These fields belong to the item, hence the company's item field names rather
        // than a plain numbered caption.
        const QString caption = ItemFieldCaption(q, n, ReservedFormat());
        col(caption, caption, mHidden, QStringLiteral("[Material Reserved %1]").arg(n), 1, 80);
    }
    if (GetTemplateType() == 18)
        col(TX::ITEM_IMAGE.Text(), TX::IMAGE.Text(), mHidden, QStringLiteral("[Detail Item Image]"), 1, 80);
}

void TCreateTemplateBOM::InsertConversionFields(TIBSQL& q)
{
    // Numbering starts again at 0 because these columns go into section 6, apart from the material
    // columns in section 2. The tops of 605 and 620 place this grid below the material totals that
    // InsertOtherFields sets at 596.
    int seq = 0;
    auto col = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, int w,
                   int fw = -1) {
        GridColumn(q, 6, seq++, caption, label, f, data, type, w, fw < 0 ? w : fw, 605, 620);
    };
    col(TX::SEQ_NO.Text(), QStringLiteral("No."), mHiddenFixed, QStringLiteral("[No]"), 7, 20);
    col(TX::COST_NO.Text(), TX::COST_NO.Text(), mShownFixed, QStringLiteral("[Cost No]"), 1, 120);
    col(TX::COST_DESC.Text(), TX::COST_DESC.Text(), mAll, QStringLiteral("[Cost Description]"), 1, 230, 80);
    col(TX::HOUR.Text(), TX::HOUR.Text(), mShownFixed, QStringLiteral("[Conversion Hour]"), 7, 70);
    col(TX::STANDARD_COST.Text(), TX::STANDARD_COST.Text(), mShownFixed, QStringLiteral("[Conv Standard Cost]"), 7, 100, 120);
    col(TX::TOTAL_COST.Text(), TX::TOTAL_COST.Text(), mShownFixed, QStringLiteral("[Conv Cost]"), 7, 120);
    // These ten fields belong to the expense line and not to an item, so they get the plain
    // numbered caption and ItemFieldCaption is not asked.
    for (int n = 1; n <= 10; ++n) {
        const QString caption = QStringLiteral("%1 %2").arg(TX::RESERVED.Text(), QString::number(n));
        col(caption, caption, mHidden, QStringLiteral("[Conv Reserved %1]").arg(n), 1, 100);
    }
}

namespace {
// A manufacturing form's signature box: the caption, three lines to sign in, the line and the
// date, whole in the signature font.
constexpr int SignatureHeight = 102;
} // namespace

// Writes the footer shared by the bill and the work-order formula. The total's data is the one
// thing the two differ in, so it comes in as a parameter: "[Total BOM Amount]" or "[Total Product
// Cost]".
void TCreateTemplateBOM::InsertFooterRows(TIBSQL& q, const QString& totalData)
{
    WriteRow(q, 3, 0, QStringLiteral("Total"), TX::TOTAL_AMOUNT.Text(), mShownFixed, totalData, 7, {380, 862, 215, 16},
             {595, 862, 150, 16}, 15, 15);
    WriteRow(q, 3, 1, TX::SAY.Text(), TX::SAY.Text(), mHiddenFixedDefaultPrinted, QStringLiteral("[Say]"), 1, {348, 877, 30, 16},
             {380, 877, 365, 16}, 0, 15);
    // The signature boxes print in the other forms' signature font, wide enough for the longest
    // caption ("Diperkirakan Oleh") on one line and high enough for the date under the line.
    const QString captions[] = {TX::ESTIMATED_BY.Text(), TX::PREPARED_BY.Text(), TX::APPROVED_BY.Text()};
    // These edges go with the box width of 104 used below: the boxes end at 134, 244 and 349, so
    // the second begins 6 after the first and the third 1 after the second. A wider box would need
    // new edges.
    const int xs[] = {30, 140, 245};
    // The signatures take numbers 2 to 4, after the total and the amount in words at 0 and 1. The
    // leading :: names the global SignatureBox that holds the font size, as opposed to the static
    // method of the same name that builds the text in this very call.
    for (int i = 0; i < 3; ++i)
        WriteRow(q, 3, 2 + i, captions[i], captions[i], mHiddenFixedPrinted, SignatureBox(captions[i], 3), 1, mNoBox,
                 {xs[i], 850, 104, SignatureHeight}, 0, 0, 0, 1, ::SignatureBox::FontSize);
}

void TCreateTemplateBOM::InsertFooterFields(TIBSQL& q)
{
    InsertFooterRows(q, QStringLiteral("[Total BOM Amount]"));
}

void TCreateTemplateBOM::InsertOtherFields(TIBSQL& q)
{
    // Places the totals around the grids: the material rows at 596 lie between the two grids, and
    // the conversion rows at 846 end at 862, just where the grand total of InsertFooterRows
    // begins. The two amounts start with the third and fourth switches on, the quantity and hour
    // totals with both off.
    WriteRow(q, 5, 0, TX::TOTAL_MATERIAL_AMOUNT.Text(), TX::TOTAL_MATERIAL_AMOUNT.Text(), mHiddenFixedPrinted,
             QStringLiteral("[Total Material Amount]"), 7, {455, 596, 140, 16}, {595, 596, 150, 16}, 15, 15);
    WriteRow(q, 5, 1, TX::TOTAL_CONVERSION_AMOUNT.Text(), TX::TOTAL_CONVERSION_AMOUNT.Text(), mHiddenFixedPrinted,
             QStringLiteral("[Total Conversion Cost]"), 7, {380, 846, 215, 16}, {595, 846, 150, 16}, 15, 15);
    // Ends where the material amount begins: 150+230=380 for the label and 380+75=455 for the
    // value, so both totals fit on one line when this one is turned on too.
    WriteRow(q, 5, 2, TX::TOTAL_MATERIAL_QTY.Text(), TX::TOTAL_MATERIAL_QTY.Text(), mHiddenFixed,
             QStringLiteral("[Total Material Qty]"), 7, {150, 596, 230, 16}, {380, 596, 75, 16}, 15, 15);
    WriteRow(q, 5, 3, TX::TOTAL_CONVERSION_HOUR.Text(), TX::TOTAL_CONVERSION_HOUR.Text(), mHiddenFixed,
             QStringLiteral("[Total Conversion Hour]"), 7, {150, 846, 230, 16}, {380, 846, 115, 16}, 15, 15);
}

// Reads one bill with its product. The item is left-joined, so a bill whose product is not found
// still gives a row, with empty item columns.
QString TCreateTemplateBOM::MasterSQL() const
{
    QStringList reserved;
    // The item's reserved columns are selected again under names of their own, because "Reserved1"
    // and its like serve for the bill's own fields in DefineVariables. Both places in the pattern
    // take the same number: n=3 gives "I.Reserved3 ProductReserved3".
    for (int n = 1; n <= 10; ++n)
        reserved << QStringLiteral("I.Reserved%1 ProductReserved%1").arg(n);
    // The lines are joined with a newline, which also separates the words where a line has no
    // blank at its end. The parameter takes its name from GetKeyField(), the same name
    // DefineVariables registers as a variable.
    return QStringList{QStringLiteral("select B.*, I.*, ") + reserved.join(QStringLiteral(", ")),
                       QStringLiteral("From ProdBOM B left join Item I on I.ItemNo=B.ItemNo "),
                       QStringLiteral("Where B.BOMID=:%1").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

QString TCreateTemplateBOM::GetDetailSQL() const
{
    // The standard cost is asked for with Current_Date and is not read from the bill line, so the
    // same bill printed on another day may show other costs. Both joins keep a material line that
    // has no item row or no cost.
    return QStringList{QStringLiteral("select B.*,I.*,C.* From ProdBOMMat B"),
                       QStringLiteral("left outer join Item I on I.ItemNo=B.MaterialNo"),
                       QStringLiteral("left join Get_LastStdCostEE(b.MaterialNo, Current_Date) c on b.MaterialNo=c.ItemNo"),
                       QStringLiteral("where b.BOMID=:%1").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

QString TCreateTemplateBOM::OtherSQL() const
{
    // The expense is inner-joined, so a line whose expense row is gone drops out of the print; the
    // cost is left-joined, so an expense without a standard cost still prints. As with the
    // materials, the cost is the one for the current date.
    return QStringList{QStringLiteral("select m.*, E.ExpenseNo CostNo, E.ExpenseName, c.StandardCost "),
                       QStringLiteral("from PRODBOMEXPENSE m "),
                       QStringLiteral("inner join ProdExpense E on E.ExpenseID=m.ProdExpenseID"),
                       QStringLiteral("left join Get_ConversionStandardCost(m.ProdExpenseID, current_Date) c on "
                                      "m.ProdExpenseID = c.ExpenseID"),
                       QStringLiteral("Where m.BOMID=:%1").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

void TCreateTemplateBOM::CreateDataSets(TfrxReport& report)
{
    // The page returned here carries all the queries, so it has to exist before the first of them
    // is added. Each key query is named after its table, the same name that DefineVariables puts
    // into the "Dataset" variables.
    TfrxDataPage* page = AddDialogPage(report);
    AddCompanyQuery(page);
    AddKeyQuery(page, GetMasterTable(), 40, MasterSQL());
    AddKeyQuery(page, GetDetailTable(), 70, GetDetailSQL());
    // The third query feeds the conversion grid. TCreateTemplateMF::CreateDataSets stops after two
    // because its forms have no such grid.
    AddKeyQuery(page, GetOtherDetailTable(), 100, OtherSQL());
}

// Registers the names that the stored rows print: fields first as expressions on the master query,
// then the material and conversion names under their own categories. The values are texts that
// refer to one another by name, so a variable may use one that is added further down.
void TCreateTemplateBOM::DefineVariables(TfrxReport& report)
{
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    const auto m = [this](const QString& c) { return MasterFieldExpr(c); };
    const auto d = [this](const QString& c) { return DetailFieldExpr(c); };
    const auto o = [this](const QString& c) { return OtherDetailFieldExpr(c); };
    const auto add = [v](const char* name, const QString& value) { v->Add(QString::fromLatin1(name), value); };
    const auto L = [](const char* s) { return QString::fromLatin1(s); };
    add("Dataset", GetMasterTable());
    add("BOM No", m(L("BOMNO")));
    add("Product ItemNo", m(L("ItemNo")));
    add("Product Desc", m(L("ItemDescription")));
    add("BOM Description", m(L("Description")));
    add("Built For", m(L("QtyBuild")));
    add("Built Unit", m(L("Unit")));
    add("Built Ratio", m(L("UnitRatio")));
    add("Min Qty Prod", m(L("MinQty")));
    for (int n = 1; n <= 5; ++n)
        v->Add(QStringLiteral("BOM Reserved %1").arg(n), m(QStringLiteral("Reserved%1").arg(n)));
    add("Master Item Image", m(L("Logo")));
    add("Master Item Image Format", m(L("Format_Logo")));
    // Reads the aliases that MasterSQL creates, and so depends on the loop there running to 10 as
    // well.
    for (int n = 1; n <= 10; ++n)
        v->Add(QStringLiteral("ProductReserved%1").arg(n), m(QStringLiteral("ProductReserved%1").arg(n)));
    // The key is registered with -1 under the name the SQL statements use for their parameter.
    // Both come from GetKeyField(), so they cannot drift apart.
    v->Add(GetKeyField(), -1);
    add("Total Material Amount", SumOf("[Item Total Cost]", 1));
    add("Total Conversion Cost", SumOf("[ConvCostTotal]", 2));
    add("Total Material Qty", SumOf("[Quantity]", 1));
    add("Total Conversion Hour", SumOf("[Conversion Hour]", 2));
    // "TotalMaterial_" is entered with 0, and the grand total adds this variable, not "Total
    // Material Amount", to the conversion cost. The grand total thus holds as much material cost
    // as "TotalMaterial_" holds when it is evaluated: with 0 and a conversion cost of 150 it is
    // 150, with 2400 it is 2550.
    add("TotalMaterial_", L("0"));
    add("Total BOM Amount", L("[[TotalMaterial_] + [Total Conversion Cost]]"));
    add("Say", L("SayIt( [Total BOM Amount] )"));
    v->AddCategory(QStringLiteral(" Material"));
    add("Dataset", GetDetailTable());
    add("No", L("[LINE#]"));
    add("Item No", d(L("ItemNo")));
    add("Item Description", d(L("ItemDescription")));
    add("Quantity", d(L("MaterialQty")));
    add("Unit", d(L("Unit")));
    add("UnitRatio", d(L("UnitRatio")));
    add("Refference BOMID", d(L("BOMID")));
    add("Standard Cost", d(L("StandardCost")));
    // The cost is multiplied by the line's unit ratio to get the cost of one unit as the bill
    // counts it. A standard cost of 100 with a ratio of 12 gives 1200 a unit, and a quantity of 2
    // then gives an item total of 2400.
    add("StdCostPerUnit", L("[Standard Cost]*[UnitRatio]"));
    add("Item Total Cost", L("([Quantity]*[StdCostPerUnit])"));
    add("Detail Item Image", d(L("Logo")));
    add("Detail Item Image Format", d(L("Format_Logo")));
    for (int n = 1; n <= 10; ++n)
        v->Add(QStringLiteral("Material Reserved %1").arg(n), d(QStringLiteral("ItemReserved%1").arg(n)));
    v->AddCategory(QStringLiteral(" Conversion Cost"));
    add("Dataset1", GetOtherDetailTable());
    add("CostID", o(L("ProdExpenseID")));
    add("Cost No", o(L("CostNo")));
    add("Cost Description", o(L("ExpenseName")));
    add("Conversion Hour", o(L("ConvHour")));
    add("ConvStandardCost", o(L("StandardCost")));
    add("Conv Standard Cost", L("[ConvStandardCost]"));
    // A conversion line has no unit ratio: a standard cost of 50 for 3 hours gives 150. "Total
    // Conversion Cost" sums this name, while the grid prints it through "Conv Cost", so both must
    // keep reading the same product.
    add("ConvCostTotal", L("([ConvStandardCost]*[Conversion Hour])"));
    add("Conv Cost", L("[ConvCostTotal]"));
    for (int n = 1; n <= 10; ++n)
        v->Add(QStringLiteral("Conv Reserved %1").arg(n), o(QStringLiteral("Reserved%1").arg(n)));
}

// ---- work-order formula ----

QString TCreateTemplateWOFormula::GetTemplateName() const
{
    // InsertDetailFields compares GetTemplateType() with this same 20 to add the formula's extra
    // quantity column.
    return TemplateStore::TypeName(20);
}

void TCreateTemplateWOFormula::InsertTitleRows(TIBSQL& q, const QString& name)
{
    WriteRow(q, 0, 0, TX::TITLE.Text(), name, mHiddenFixedPrinted, QString(), 1, {30, 32, 400, 36}, mNoBox, 2, 15, 1, 0);
    // Unlike the bill's helper, this one uses the caption as the label, without an accelerator,
    // and gives every row the same switches. The first line of boxes runs 30, 180, 530, 665 and
    // ends at 745; the second runs 30, 495, 620 and ends at 745 too.
    auto row = [&](int seq, const QString& caption, const char* data, int type, TRect l, TRect v) {
        WriteRow(q, 0, seq, caption, caption, mHiddenFixedPrinted, QString::fromLatin1(data), type, l, v, 15, 15);
    };
    row(1, TX::WORK_ORDER_NO.Text(), "[WO No]", 1, {30, 73, 150, 16}, {30, 89, 150, 16});
    row(2, TX::PRODUCT_DESC.Text(), "[Product No] : [Product Description]", 1, {180, 73, 350, 16}, {180, 89, 350, 16});
    row(3, TX::QUANTITY.Text(), "[Qty Build]", 7, {530, 73, 135, 16}, {530, 89, 135, 16});
    row(4, TX::UNIT.Text(), "[Unit Build]", 1, {665, 73, 80, 16}, {665, 89, 80, 16});
    row(5, TX::START_DATE.Text(), "[Start Date]", 11, {495, 105, 125, 16}, {495, 121, 125, 16});
    row(6, TX::EXPECT_DATE.Text(), "[Expected Date]", 11, {620, 105, 125, 16}, {620, 121, 125, 16});
    row(7, TX::JOB.Text(), "[Job Description]", 1, {30, 105, 465, 16}, {30, 121, 465, 16});
    WriteRow(q, 0, 8, TX::PRODUCT_ITEM.Text(), TX::PRODUCT_ITEM.Text(), mHiddenFixed, QStringLiteral("[Master Item Image]"), 15,
             mNoBox, {645, 21, 100, 52}, 15, 15, 0, 1);
}

void TCreateTemplateWOFormula::InsertHeaderFields(TIBSQL& q)
{
    const int xs[] = {30, 177, 207, 237, 267};
    for (int n = 1; n <= 5; ++n) {
        const QString caption = QStringLiteral("%1 %2").arg(TX::RESERVED.Text(), QString::number(n));
        WriteRow(q, 1, n - 1, caption, caption, mHiddenFixedDefaultPrinted, QStringLiteral("[WO Reserved %1]").arg(n),
                 1, {xs[n - 1], 137, 100, 15}, {xs[n - 1], 152, 143, 15}, 15, 15);
    }
    // The product's ten fields follow the work order's five in the same section: 4 + n runs from 5
    // to 14, after 0 to 4 above. If the first loop grows, this offset must grow with it, or two
    // rows would carry the same number.
    for (int n = 1; n <= 10; ++n) {
        const QString caption = ItemFieldCaption(q, n, TX::PRODUCT_RESERVED.Text());
        WriteRow(q, 1, 4 + n, caption, caption, mHiddenFixedDefaultPrinted,
                 QStringLiteral("[Product Reserved %1]").arg(n), 1, {30, 137, 100, 15}, {267, 152, 100, 15}, 15, 15);
    }
}

void TCreateTemplateWOFormula::InsertFooterFields(TIBSQL& q)
{
    InsertFooterRows(q, QStringLiteral("[Total Product Cost]"));
}

// The key is the id of a work-order line, not of the work order: one formula is printed for one
// product line. The order itself is inner-joined to supply number and dates, while item and
// category are left-joined and may be absent.
QString TCreateTemplateWOFormula::MasterSQL() const
{
    return QStringList{QStringLiteral("select W.*, m.*, I.*, Cat.Name ItemCategoryName"),
                       QStringLiteral("From WODet W inner join WO M on W.WOID=M.ID"),
                       QStringLiteral("left outer join Item I on I.ItemNo=W.ItemNo"),
                       QStringLiteral("left outer join ItemCategory Cat on Cat.CategoryID=I.CategoryID"),
                       QStringLiteral("Where W.ID=:%1").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

QString TCreateTemplateWOFormula::GetDetailSQL() const
{
    // Filters on the same line id as the master statement and sorts by the stored sequence. No
    // cost function is joined here, unlike the bill, because DefineVariables reads the cost from
    // the material line itself.
    return QStringList{QStringLiteral("select W.*, I.*, Cat.Name ItemCategoryName"), QStringLiteral("From WODetMat W"),
                       QStringLiteral("left outer join Item I on I.ItemNo=W.ItemNo"),
                       QStringLiteral("left outer join ItemCategory Cat on Cat.CategoryID=I.CategoryID"),
                       QStringLiteral("where w.WODetID=:%1 order by W.seq").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

QString TCreateTemplateWOFormula::OtherSQL() const
{
    // The expense is left-joined here, so a conversion line still prints when its expense row is
    // not found; the number and name are then empty. The bill's statement uses an inner join and
    // drops such a line.
    return QStringList{QStringLiteral("select W.*, P.ExpenseNo, P.ExpenseName From WODetExpense W "),
                       QStringLiteral("left outer join ProdExpense P on P.ExpenseId=W.ProdExpenseId"),
                       QStringLiteral("where w.WODetID=:%1 order by W.seq").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

// Offers many of the same names as the bill, because the grids and the totals are shared, but
// reads other columns behind them. A name used by InsertDetailFields, InsertConversionFields or
// InsertOtherFields must therefore be kept in both dictionaries.
void TCreateTemplateWOFormula::DefineVariables(TfrxReport& report)
{
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    const auto L = [](const char* s) { return QString::fromLatin1(s); };
    const auto m = [&](const char* c) { return MasterFieldExpr(L(c)); };
    const auto d = [&](const char* c) { return DetailFieldExpr(L(c)); };
    const auto o = [&](const char* c) { return OtherDetailFieldExpr(L(c)); };
    const auto add = [v](const char* name, const QString& value) { v->Add(QString::fromLatin1(name), value); };
    add("Dataset", GetMasterTable());
    add("WO No", m("WONO"));
    add("Qty Build", m("Quantity"));
    add("Unit Build", m("Unit"));
    add("Start Date", m("WODate"));
    add("Expected Date", m("ExpectedDate"));
    add("WO Description", m("Description"));
    for (int n = 1; n <= 5; ++n)
        v->Add(QStringLiteral("WO Reserved %1").arg(n), MasterFieldExpr(QStringLiteral("Reserved%1").arg(n)));
    add("Master Item Image", m("Logo"));
    add("Master Item Image Format", m("Format_Logo"));
    v->Add(GetKeyField(), -1);
    add("Total Material Amount", SumOf("[Item Total Cost]", 1));
    add("Total Conversion Cost", SumOf("[Conv Cost]", 2));
    add("Total Material Qty", SumOf("[Quantity]", 1));
    add("Total Conversion Hour", SumOf("[Conversion Hour]", 2));
    add("TotalMaterial_", L("0"));
    add("Total Product Cost", L("[[TotalMaterial_]+[Total Conversion Cost]]"));
    add("Say", L("SayIt( [Total Product Cost] )"));
    add("Job Description", m("JobDescription"));
    add("Product No", m("ItemNo"));
    add("Product Description", m("ItemDescription"));
    for (int n = 1; n <= 10; ++n)
        v->Add(QStringLiteral("Product Reserved %1").arg(n), MasterFieldExpr(QStringLiteral("ItemReserved%1").arg(n)));
    // The product and its materials offer the same facts in one dictionary, so the prefix keeps
    // them apart, as in "Product Weight" and "Material Weight". The parameter is a std::function
    // because the two lambdas passed in have different types. The first unit's ratio is fixed at 1
    // and reads no column.
    const auto itemFacts = [&](const QString& prefix, const std::function<QString(const char*)>& f) {
        v->Add(prefix + L("Unit1"), f("Unit1"));
        v->Add(prefix + L("UnitRatio1"), L("1"));
        v->Add(prefix + L("Unit2"), f("Unit2"));
        v->Add(prefix + L("UnitRatio2"), f("Ratio2"));
        v->Add(prefix + L("Unit3"), f("Unit3"));
        v->Add(prefix + L("UnitRatio3"), f("Ratio3"));
        v->Add(prefix + L("Item Notes"), f("Notes"));
        v->Add(prefix + L("Weight"), f("Weight"));
        v->Add(prefix + L("DeliveryLeadTime"), f("DELIVERYLEADTIME"));
        v->Add(prefix + L("Dimension Height"), f("DIMHEIGHT"));
        v->Add(prefix + L("Dimension Width"), f("DIMWIDTH"));
        v->Add(prefix + L("Dimension Depth"), f("DIMDEPTH"));
        v->Add(prefix + L("Item Category"), f("ItemCategoryName"));
    };
    itemFacts(L("Product "), m);
    v->AddCategory(QStringLiteral(" Material"));
    add("Dataset", GetDetailTable());
    add("No", L("[LINE#]"));
    add("Item No", d("ItemNo"));
    add("Item Description", d("ItemDescription"));
    add("Quantity", d("Quantity"));
    add("Unit", d("Unit"));
    add("UnitRatio", d("UnitRatio"));
    // The line's own cost is taken as it stands, with no unit ratio applied: a cost of 1200 and a
    // quantity of 2 give an item total of 2400.
    add("StdCostPerUnit", d("Cost"));
    add("Item Total Cost", L("([StdCostPerUnit]*[Quantity])"));
    add("Detail Item Image", d("Logo"));
    add("Detail Item Image Format", d("Format_Logo"));
    for (int n = 1; n <= 10; ++n)
        v->Add(QStringLiteral("Material Reserved %1").arg(n), DetailFieldExpr(QStringLiteral("Reserved%1").arg(n)));
    itemFacts(L("Material "), d);
    v->AddCategory(QStringLiteral(" Conversion Cost"));
    add("Dataset1", GetOtherDetailTable());
    add("CostID", o("ProdExpenseID"));
    add("Cost No", o("ExpenseNo"));
    add("Cost Description", o("ExpenseName"));
    // The hours are the Quantity column of the expense line; the materials use a column of the
    // same name in their own query for "Quantity".
    add("Conversion Hour", o("Quantity"));
    add("Conv Standard Cost", o("StandardCost"));
    add("Conv Cost", L("([Conv Standard Cost]*[Conversion Hour])"));
    for (int n = 1; n <= 10; ++n)
        v->Add(QStringLiteral("Conv Reserved %1").arg(n), OtherDetailFieldExpr(QStringLiteral("Reserved%1").arg(n)));
}

// ---- work order, material release, product result ----

void TCreateTemplateMF::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    // Same order as for the bill, with the template row ahead of the field rows, but ending with
    // the totals. The forms supply the single steps, so what they print differs while this
    // sequence stays the same.
    InsertTemplateRow(q, templateID, name, groupName);
    InsertTitleRows(q, name);
    InsertHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
}

void TCreateTemplateMF::CreateDataSets(TfrxReport& report)
{
    TfrxDataPage* page = AddDialogPage(report);
    AddCompanyQuery(page);
    AddKeyQuery(page, GetMasterTable(), 40, MasterSQL());
    AddKeyQuery(page, GetDetailTable(), 70, GetDetailSQL());
}

// Writes count reserved rows side by side, each 100 wide. With the prefix "WO", n=3 gives number
// 2, left edge 30+2*100=230 and the data "[WO Reserved 3]". DefineVariables of the form must
// register the same prefix for the same count: 5 for the work order, 4 for the release and the
// result.
void TCreateTemplateMF::InsertReservedHeader(TIBSQL& q, const QString& prefix, int count)
{
    for (int n = 1; n <= count; ++n) {
        const QString caption = QStringLiteral("%1 %2").arg(TX::RESERVED.Text(), QString::number(n));
        const int x = 30 + (n - 1) * 100;
        WriteRow(q, 1, n - 1, caption, caption, mHiddenDefaultPrinted, QStringLiteral("[%1 Reserved %2]").arg(prefix).arg(n),
                 1, {x, 137, 100, 15}, {x, 152, 100, 15}, 15, 15);
    }
}

// The captions and left edges are read by the same index, so xs needs at least as many entries as
// captions. The first number comes from the caller because the footer may hold other rows: the
// work order passes 2, after its total and amount in words, and the release and result pass 0.
void TCreateTemplateMF::InsertSignatures(TIBSQL& q, int seq, const QStringList& captions, const QList<int>& xs, int y,
                                         int w)
{
    for (int i = 0; i < captions.size(); ++i)
        WriteRow(q, 3, seq + i, captions[i], captions[i], mHiddenFixedPrinted, SignatureBox(captions[i], 3), 1, mNoBox,
                 {xs[i], y, w, SignatureHeight}, 0, 0, 0, 1, ::SignatureBox::FontSize);
}

QString TCreateTemplateWO::GetTemplateName() const
{
    return TemplateStore::TypeName(19);
}

void TCreateTemplateWO::InsertTemplateRow(TIBSQL& q, int templateID, const QString& name, const QString& groupName)
{
    // Passes 1 as the first of the three closing numbers, where the bill and the release pass 0.
    TemplateStore::InsertTemplateRow(q, templateID, GetTemplateType(), name, groupName, 1, 0, 0);
}

void TCreateTemplateWO::InsertTitleRows(TIBSQL& q, const QString& name)
{
    WriteRow(q, 0, 0, TX::TITLE.Text(), name, mAll, QString(), 1, {30, 32, 670, 68}, mNoBox, 15, 15, 1, 0);
    // The number and date rows have the label beside the value: a label from 490 to 590, the value
    // from 594, and 19 between one row and the next. Frames are 0 unless given, and the
    // description row is the one that gives them.
    auto row = [&](int seq, const QString& caption, const QString& label, TFlags f, const char* data, int type,
                   TRect l, TRect v, int lf = 0, int ff = 0) {
        WriteRow(q, 0, seq, caption, label, f, QString::fromLatin1(data), type, l, v, lf, ff);
    };
    row(1, TX::WO_NO.Text(), InsertAccelerator(TX::WO_NO.Text(), 1), mShownFixed, "[WO No]", 1, {490, 35, 100, 16},
        {594, 35, 100, 16});
    row(2, TX::START_DATE.Text(), InsertAccelerator(TX::START_DATE.Text(), 4), mShownFixed, "[Start Date]", 11,
        {490, 54, 100, 16}, {594, 54, 100, 16});
    row(3, TX::EXPECTED_DATE.Text(), InsertAccelerator(TX::EXPECTED_DATE.Text(), 8), mShownFixed, "[Expected Date]", 11,
        {490, 73, 100, 16}, {594, 73, 100, 16});
    row(4, TX::PIC.Text(), InsertAccelerator(TX::PIC.Text(), 8), mShownFixedDefaultPrinted, "[PIC]", 1, {30, 115, 100, 15},
        {30, 115, 100, 15});
    const QString dept = TX::PROD_DEPARTMENT.Text();
    row(5, dept, InsertAccelerator(dept, 3), mShownFixedDefaultPrinted, "[Department]", 1, {30, 115, 100, 15},
        {30, 115, 100, 15});
    row(6, TX::DESCRIPTION.Text(), InsertAccelerator(TX::DESCRIPTION.Text(), 2), mShownFixed, "[WO Description]", 1,
        {30, 100, 670, 16}, {30, 116, 670, 16}, 13, 7);
}

void TCreateTemplateWO::InsertHeaderFields(TIBSQL& q)
{
    // The 5 matches the loop that registers "WO Reserved 1" to "WO Reserved 5" in DefineVariables.
    InsertReservedHeader(q, QStringLiteral("WO"), 5);
}

void TCreateTemplateWO::InsertDetailFields(TIBSQL& q)
{
    int seq = 0;
    // Works like the bill's column helper, with this form's tops of 157 and 172. That puts the
    // labels just under the reserved header rows, whose values begin at 152.
    auto col = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, int w,
                   int fw = -1) {
        GridColumn(q, 2, seq++, caption, label, f, data, type, w, fw < 0 ? w : fw, 157, 172);
    };
    col(TX::SEQ_NO.Text(), QStringLiteral("No."), mHiddenFixedPrinted, QStringLiteral("[No]"), 7, 25, 20);
    // This column and the item description below are both 385 wide, so one can replace the other
    // without moving the rest. Number 25, job description 385, item number 130, quantity 80 and
    // unit 50 add up to 670, the width of the title box.
    col(TX::DESCRIPTION.Text(), TX::DESCRIPTION.Text(), mShownFixed, QStringLiteral("[Job Description]"), 1, 385);
    col(TX::ITEM_NO.Text(), TX::ITEM_NO.Text(), mShownFixed, QStringLiteral("[Item No]"), 1, 130);
    col(TX::ITEM_DESC.Text(), TX::ITEM_DESC.Text(), mHiddenFixedDefaultPrinted, QStringLiteral("[Item Description]"), 1, 385);
    col(TX::QUANTITY.Text(), TX::QUANTITY.Text(), mShownFixed, QStringLiteral("[Quantity]"), 7, 80);
    col(TX::UNIT.Text(), TX::UNIT.Text(), mShownFixed, QStringLiteral("[Unit]"), 1, 50);
    col(TX::TOTAL_COST.Text(), TX::TOTAL_COST.Text(), mShownFixedNotPrinted, QStringLiteral("[Product Cost]"), 7, 100);
    col(TX::WO_SO_NO.Text(), TX::WO_SO_NO.Text(), mShownFixedNotPrinted, QStringLiteral("[SO No]"), 1, 100);
    col(TX::FINISHED.Text(), TX::FINISHED.Text(), mShownFixedNotPrinted, QString(), 1, 100);
    col(TX::CLOSED.Text(), TX::CLOSED.Text(), mShownFixedNotPrinted, QStringLiteral("[Status Closed]"), 1, 100);
    for (int n = 1; n <= 10; ++n) {
        const QString caption = ItemFieldCaption(q, n, ReservedFormat());
        col(caption, caption, mHidden, QStringLiteral("[Product Reserved %1]").arg(n), 1, 80);
    }
    col(TX::ITEM_IMAGE.Text(), TX::IMAGE.Text(), mHidden, QStringLiteral("[Detail Item Image]"), 1, 80);
}

void TCreateTemplateWO::InsertFooterFields(TIBSQL& q)
{
    WriteRow(q, 3, 0, QStringLiteral("Total"), TX::TOTAL_AMOUNT.Text(), mShownFixed, QStringLiteral("[Total WO Amount]"), 7,
             {380, 862, 215, 16}, {595, 862, 150, 16}, 15, 15);
    WriteRow(q, 3, 1, TX::SAY.Text(), TX::SAY.Text(), mHiddenFixedDefaultPrinted, QStringLiteral("[Say]"), 1, {400, 375, 30, 16},
             {430, 375, 365, 16}, 0, 15);
    // Numbers 2 to 4 follow the two rows above. All three boxes share the top of 375 and the width
    // of 115.
    InsertSignatures(q, 2, {TX::PREPARED_BY.Text(), TX::REVIEWED_BY.Text(), TX::APPROVED_BY.Text()}, {30, 140, 245}, 375, 115);
}

void TCreateTemplateWO::InsertOtherFields(TIBSQL& q)
{
    // Switched off at first and without a label of its own; the value box is 80 wide like the
    // quantity column it adds up.
    WriteRow(q, 5, 0, TX::TOTAL_QTY.Text(), TX::TOTAL_QTY.Text(), mHiddenFixed, QStringLiteral("[Total Product Qty]"), 7, mNoBox,
             {570, 365, 80, 16}, 15, 15, 0, 1);
}

QString TCreateTemplateWO::MasterSQL() const
{
    // A work order keeps no notes of its own: the dictionary's "MasterNotes" reads an empty column
    // rather than failing the print.
    return QStringList{QStringLiteral("select w.*, d.*, p.*, cast(null as varchar(250)) MasterNotes from WO w "),
                       QStringLiteral("left outer join ProdDepartment d on d.ProdDepartmentId=w.ProdDepartmentId"),
                       QStringLiteral("left outer join PersonInCharge p on p.InChargeId = w.PersonInChargeID "),
                       QStringLiteral("Where w.ID=:%1").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

// Reads the order's lines in the sequence of their ids. The sales order is left-joined because a
// line can exist without one, and the category name is given the alias that AddItemFacts reads.
QString TCreateTemplateWO::GetDetailSQL() const
{
    return QStringList{QStringLiteral("select M.*, I.*, s.SONO, Cat.Name ItemCategoryName From WODet M"),
                       QStringLiteral("left outer join Item I on I.ItemNo=M.ItemNo"),
                       QStringLiteral("left outer join SO s on s.SOId=M.SOId"),
                       QStringLiteral("left outer join ItemCategory Cat on Cat.CategoryID=I.CategoryID"),
                       QStringLiteral("Where WOID=:%1 order By M.ID").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

namespace TemplateCreateMFDetail {
// The item facts every manufacturing grid offers: units and ratios, notes, weight, lead time,
// dimensions and category.
void AddItemFacts(TfrxVariables* v, const std::function<QString(const char*)>& d, bool withUnitRatio1)
{
    // The columns read here must be in the form's detail statement: units, ratios, notes and
    // dimensions come with I.*, and ItemCategoryName needs the join to ItemCategory. The work
    // order and the material release select both; the product result selects neither and registers
    // its item notes by itself.
    v->Add(QStringLiteral("Unit1"), d("Unit1"));
    if (withUnitRatio1)
        v->Add(QStringLiteral("UnitRatio1"), QStringLiteral("1"));
    v->Add(QStringLiteral("Unit2"), d("Unit2"));
    v->Add(QStringLiteral("UnitRatio2"), d("Ratio2"));
    v->Add(QStringLiteral("Unit3"), d("Unit3"));
    v->Add(QStringLiteral("UnitRatio3"), d("Ratio3"));
    v->Add(QStringLiteral("Item Notes"), d("Notes"));
    v->Add(QStringLiteral("Weight"), d("Weight"));
    v->Add(QStringLiteral("DeliveryLeadTime"), d("DELIVERYLEADTIME"));
    v->Add(QStringLiteral("Dimension Height"), d("DIMHEIGHT"));
    v->Add(QStringLiteral("Dimension Width"), d("DIMWIDTH"));
    v->Add(QStringLiteral("Dimension Depth"), d("DIMDEPTH"));
    v->Add(QStringLiteral("Item Category"), d("ItemCategoryName"));
}
} // namespace TemplateCreateMFDetail

void TCreateTemplateWO::DefineVariables(TfrxReport& report)
{
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    const auto L = [](const char* s) { return QString::fromLatin1(s); };
    const auto m = [&](const char* c) { return MasterFieldExpr(L(c)); };
    const std::function<QString(const char*)> d = [&](const char* c) { return DetailFieldExpr(L(c)); };
    const auto add = [v](const char* name, const QString& value) { v->Add(QString::fromLatin1(name), value); };
    add("Dataset", GetMasterTable());
    add("WO No", m("WONO"));
    add("Start Date", m("WODate"));
    add("Expected Date", m("ExpectedDate"));
    add("PIC", m("InChargeName"));
    add("Department", m("ProdDepartmentName"));
    add("WO Description", m("Description"));
    for (int n = 1; n <= 5; ++n)
        v->Add(QStringLiteral("WO Reserved %1").arg(n), MasterFieldExpr(QStringLiteral("Reserved%1").arg(n)));
    v->Add(GetKeyField(), -1);
    // Adds up the cost of each line as stored, without multiplying by the quantity: lines of 500
    // and 300 give 800 whatever their quantities. "Say" then works on this total.
    add("Total WO Amount", SumOf("[Product Cost]", 1));
    add("Total Product Qty", SumOf("[Quantity]", 1));
    add("Say", L("SayIt( [Total WO Amount] )"));
    add("MasterNotes", m("MasterNotes"));
    v->AddCategory(QStringLiteral(" Invoice Item"));
    add("Dataset", GetDetailTable());
    add("No", L("[LINE#]"));
    add("Job Description", d("JobDescription"));
    add("Item No", d("ItemNo"));
    add("Item Description", d("ItemDescription"));
    add("Quantity", d("Quantity"));
    add("Unit", d("Unit"));
    add("UnitRatio", d("UnitRatio"));
    add("SO No", d("SONo"));
    add("Closed", d("Status"));
    // "Closed" keeps the raw status and "Status Closed" turns it into a word; the grid prints the
    // second. Any status other than 1 comes out as the no text.
    add("Status Closed", YesNoOf(L("[Closed]")));
    add("Product Cost", d("Cost"));
    add("Detail Item Image", d("Logo"));
    add("Detail Item Image Format", d("Format_Logo"));
    for (int n = 1; n <= 10; ++n)
        v->Add(QStringLiteral("Product Reserved %1").arg(n), DetailFieldExpr(QStringLiteral("ItemReserved%1").arg(n)));
    AddItemFacts(v, d, true);
}

// ---- material release ----

QString TCreateTemplateMaterialRelease::GetTemplateName() const
{
    return TemplateStore::TypeName(21);
}

void TCreateTemplateMaterialRelease::InsertTemplateRow(TIBSQL& q, int templateID, const QString& name,
                                                       const QString& groupName)
{
    TemplateStore::InsertTemplateRow(q, templateID, GetTemplateType(), name, groupName, 0, 0, 0);
}

// Writes the heading for both the release and the result form. The result has three rows at the
// right, for number, date and time, where the release has two.
void TCreateTemplateMaterialRelease::InsertTitleRows(TIBSQL& q, const QString& name)
{
    const bool r = IsResult();
    WriteRow(q, 0, 0, TX::TITLE.Text(), name, mAll, QString(), 1, {30, 32, 711, 68}, mNoBox, 15, 15, 1, 0);
    // The title has number 0 and the helpers count on from 1 in the order they are called. Because
    // the result form has one more row, the work order number is row 4 there and row 3 in the
    // release; code that looks for a row by number has to know the form.
    int seq = 1;
    // Places a row in the right-hand column, with the label from 530 to 630 and the value from
    // 634. The callers put ": " in front of the variable, so the colon is printed as part of the
    // value.
    auto right = [&](const QString& caption, int at, const QString& data, int type, int y, TFlags f) {
        WriteRow(q, 0, seq++, caption, InsertAccelerator(caption, at), f, data, type, {530, y, 100, 16}, {634, y, 100, 16},
                 0, 0);
    };
    // Places a row with its own boxes, where the value lies under the label. Switches and frames
    // are the same for every row written this way, which is why they are not parameters.
    auto left = [&](const QString& caption, int at, const char* data, TRect l, TRect v) {
        WriteRow(q, 0, seq++, caption, InsertAccelerator(caption, at), mShownFixed, QString::fromLatin1(data), 1, l, v, 13,
                 7);
    };
    if (r) {
        right(TX::RESULT_NO.Text(), 1, QStringLiteral(": [Result No]"), 1, 35, mShownFixed);
        right(TX::RESULT_DATE.Text(), 8, QStringLiteral(": [Result Date]"), 11, 54, mShownFixed);
        right(TX::RESULT_TIME.Text(), 10, QStringLiteral(": [Result Time]"), 11, 73, mShownFixed);
    } else {
        right(TX::RELEASE_NO.Text(), 1, QStringLiteral(": [Release No]"), 1, 35, mShownFixed);
        right(TX::RELEASE_DATE.Text(), 7, QStringLiteral(": [Release Date]"), 11, 54, mShownFixed);
    }
    left(TX::WORK_ORDER_NO.Text(), 1, "[WO No]", {30, 100, 100, 16}, {30, 116, 100, 16});
    left(TX::JOB.Text(), 1, "[Job]", {130, 100, 611, 16}, {130, 116, 611, 16});
    left(TX::DESCRIPTION.Text(), r ? 6 : 1, "[Description]", {30, 132, 711, 16}, {30, 148, 711, 16});
    // The two dictionaries use different names for the heading's warehouse. In the release
    // "Warehouse" already stands for the warehouse of a line, so the heading reads "Warehouse
    // Name"; in the result "Warehouse" is the heading's and the line has "Warehouse Detail".
    right(TX::WAREHOUSE.Text(), 7, r ? QStringLiteral(": [Warehouse]") : QStringLiteral(": [Warehouse Name]"), 1, 132,
          mShownFixedNotPrinted);
}

void TCreateTemplateMaterialRelease::InsertHeaderFields(TIBSQL& q)
{
    InsertReservedHeader(q, QStringLiteral("MR"), 4);
}

void TCreateTemplateMaterialRelease::InsertDetailFields(TIBSQL& q)
{
    const bool r = IsResult();
    int seq = 0;
    // Besides the value width this helper lets a column choose its label top; the serial number
    // column passes -1 for the width to reach that last argument. Values stay at 185 for all
    // columns.
    auto col = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, int w,
                   int fw = -1, int labelTop = 170) {
        GridColumn(q, 2, seq++, caption, label, f, data, type, w, fw < 0 ? w : fw, labelTop, 185);
    };
    col(TX::SEQ_NO.Text(), QStringLiteral("No."), mHiddenFixedPrinted, QStringLiteral("[No]"), 7, 25, 20);
    col(TX::ITEM_NO.Text(), TX::ITEM_NO.Text(), mShownFixed, QStringLiteral("[Item No]"), 1, r ? 100 : 130);
    col(TX::ITEM_DESC.Text(), TX::ITEM_DESC.Text(), mAll, QStringLiteral("[Item Description]"), 1, r ? 150 : 205);
    col(TX::QUANTITY.Text(), TX::QUANTITY.Text(), mShownFixed, QStringLiteral("[Quantity]"), 7, r ? 50 : 80);
    col(TX::UNIT.Text(), TX::UNIT.Text(), mShownFixed, QStringLiteral("[Unit]"), 1, r ? 30 : 45);
    // Each branch names the variable its own dictionary holds for the line's warehouse, and the
    // switches differ too. Swapping the names would print the heading's warehouse on each result
    // line.
    if (r)
        col(TX::WAREHOUSE.Text(), TX::WAREHOUSE.Text(), mShownFixedNotPrinted, QStringLiteral("[Warehouse Detail]"), 1, 100);
    else
        col(TX::WAREHOUSE.Text(), TX::WAREHOUSE.Text(), TFlags{1, 0, 1, 0, 1}, QStringLiteral("[Warehouse]"), 1, 100);
    // These three read "Portion", "Cost" and "Total Cost", which the result form registers and the
    // release does not. To make room, the shared columns above are narrower in the result form,
    // such as 50 for the quantity against 80.
    if (r) {
        col(TX::LINE_TYPE.Text(), QStringLiteral("Portion"), mShownNotPrinted, QStringLiteral("[Portion]"), 1, 70);
        col(TX::UNIT_COST.Text(), TX::UNIT_COST.Text(), mShownFixed, QStringLiteral("[Cost]"), 7, 90);
        col(TX::TOTAL_COST.Text(), TX::TOTAL_COST.Text(), mShownFixed, QStringLiteral("[Total Cost]"), 7, 80);
    }
    col(TX::CONTROL_QTY.Text(), TX::CONTROL_QTY.Text(), mShownFixedNotPrinted, QStringLiteral("[Qty Control]"), 1, 100);
    col(TX::NOTES.Text(), TX::NOTES.Text(), mAll, QStringLiteral("[Notes]"), 1, r ? 90 : 100);
    col(TX::JOB.Text(), TX::JOB.Text(), mShownFixedNotPrinted, QStringLiteral("[Job Detail]"), 1, 100);
    for (int n = 1; n <= 10; ++n) {
        const QString caption = ItemFieldCaption(q, n, ReservedFormat());
        col(caption, caption, mHidden, QStringLiteral("[Item Reserved %1]").arg(n), 1, 80);
    }
    col(TX::SERIAL_NUMBER.Text(), TX::SERIAL_NUMBER.Text(), mShownNotPrinted, QStringLiteral("[SNLine]"), 1, 100, -1, 225);
    col(TX::ITEM_IMAGE.Text(), TX::IMAGE.Text(), mHidden, QStringLiteral("[Detail Item Image]"), 1, 80);
}

void TCreateTemplateMaterialRelease::InsertFooterFields(TIBSQL& q)
{
    // The second box starts where the first one ends, 30+115=145. No total row stands in this
    // footer, so numbering begins at 0.
    InsertSignatures(q, 0, {TX::PREPARED_BY.Text(), TX::RELEASE_BY.Text()}, {30, 145}, 870, 115);
}

void TCreateTemplateMaterialRelease::InsertOtherFields(TIBSQL& q)
{
    WriteRow(q, 5, 0, TX::TOTAL_QTY.Text(), TX::TOTAL_QTY.Text(), mHiddenFixed, QStringLiteral("[Total Material Qty]"), 7, mNoBox,
             {363, 848, 74, 16}, 15, 15, 0, 1);
}

// The work order is inner-joined, so it must exist for the release to print. The work-order line
// is optional: without one the job description is empty and COALESCE prints '<All>' in its place.
QString TCreateTemplateMaterialRelease::MasterSQL() const
{
    // A release keeps no notes of its own: "MasterNotes" reads an empty column.
    return QStringList{QStringLiteral("select m.*, COALESCE(d.jobdescription,'<All>') JOBDESCRIPTION, w.WONO, wh.Name "
                                      "WarehouseName, cast(null as varchar(250)) MasterNotes from MatRls m "),
                       QStringLiteral("inner join WO w on w.ID = m.WOID"),
                       QStringLiteral("left outer join WODet d on d.ID = m.WODetID"),
                       QStringLiteral("left outer join Warehs wh on m.WarehouseID = wh.WarehouseId"),
                       QStringLiteral("Where m.ID=:%1").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

// M.ID is compared with the key of the release itself, so on a line this column holds the
// document's id and Seq gives the order. The item is inner-joined, which drops lines without one,
// whereas job, warehouse, serial number and category may be absent.
QString TCreateTemplateMaterialRelease::GetDetailSQL() const
{
    // A release line names no reference document: "Reff No" and "Reff Date" read empty columns.
    return QStringList{QStringLiteral("select M.*, i.*, Cat.name ItemCategoryName, wh.Name WarehouseName, sn.SNLine, "
                                      "sn.ExpDateLine, d.jobdescription JobDetail, cast(null as varchar(30)) "
                                      "ReferenceNo, cast(null as date) ReferenceDate"),
                       QStringLiteral("From MATRLSDET M Inner Join Item i on i.ItemNo = M.ItemNo"),
                       QStringLiteral("Left outer join WODet d on M.WODetId = d.Id"),
                       QStringLiteral("left outer join Warehs wh on M.WarehouseID = wh.WarehouseId"),
                       QStringLiteral("Left Outer Join View_SN_ByItemHist( m.ItemHistID, 0) sn on sn.ItemHistID=m.ItemHistID"),
                       QStringLiteral("Left Outer Join ItemCategory Cat on Cat.CategoryID=I.CategoryID"),
                       QStringLiteral("Where M.ID=:%1 order by M.Seq").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

void TCreateTemplateMaterialRelease::DefineVariables(TfrxReport& report)
{
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    const auto L = [](const char* s) { return QString::fromLatin1(s); };
    const auto m = [&](const char* c) { return MasterFieldExpr(L(c)); };
    const std::function<QString(const char*)> d = [&](const char* c) { return DetailFieldExpr(L(c)); };
    const auto add = [v](const char* name, const QString& value) { v->Add(QString::fromLatin1(name), value); };
    add("Dataset", GetMasterTable());
    add("Release No", m("ReleaseNo"));
    add("Release Date", m("ReleaseDate"));
    add("Description", m("Description"));
    add("WO No", m("WONO"));
    add("Job", m("JobDescription"));
    add("Warehouse Master", m("WarehouseName"));
    // The heading's warehouse row prints "[Warehouse Name]".
    add("Warehouse Name", m("WarehouseName"));
    for (int n = 1; n <= 4; ++n)
        v->Add(QStringLiteral("MR Reserved %1").arg(n), MasterFieldExpr(QStringLiteral("Reserved%1").arg(n)));
    v->Add(GetKeyField(), -1);
    add("Total Material Qty", SumOf("[Quantity]", 1));
    add("MasterNotes", m("MasterNotes"));
    v->AddCategory(QStringLiteral(" Invoice Item"));
    add("Dataset", GetDetailTable());
    add("No", L("[LINE#]"));
    add("Item No", d("ItemNo"));
    add("Item Description", d("ItemDescription"));
    add("Quantity", d("Quantity"));
    add("Unit", d("Unit"));
    add("UnitRatio", d("UnitRatio"));
    add("Reff No", d("ReferenceNo"));
    add("Reff Date", d("ReferenceDate"));
    // Here "Warehouse" is the warehouse of the line; the heading's warehouse goes by the two names
    // registered above.
    add("Warehouse", d("WarehouseName"));
    add("Notes", d("Notes"));
    add("Qty Control", d("QTYCONTROL"));
    add("Job Detail", d("JobDetail"));
    add("Detail Item Image", d("Logo"));
    add("Detail Item Image Format", d("Format_Logo"));
    for (int n = 1; n <= 10; ++n)
        v->Add(QStringLiteral("Item Reserved %1").arg(n), DetailFieldExpr(QStringLiteral("ItemReserved%1").arg(n)));
    // Works because the detail statement selects i.* and the category name under the alias
    // ItemCategoryName.
    AddItemFacts(v, d, true);
}

// ---- product and material result ----

QString TCreateTemplateProductResult::GetTemplateName() const
{
    return TemplateStore::TypeName(23);
}

void TCreateTemplateProductResult::InsertHeaderFields(TIBSQL& q)
{
    InsertReservedHeader(q, QStringLiteral("PR"), 4);
}

void TCreateTemplateProductResult::InsertFooterFields(TIBSQL& q)
{
    InsertSignatures(q, 0, {TX::RECEIVED_BY.Text(), TX::APPROVED_BY.Text()}, {30, 145}, 870, 115);
}

// Writes three column totals on one line at 848. The first sums quantities, the second unit costs
// and the third cost times quantity, each through a variable of this form's own dictionary. All
// three start with the third and fourth switches off.
void TCreateTemplateProductResult::InsertOtherFields(TIBSQL& q)
{
    WriteRow(q, 5, 0, TX::TOTAL_QTY.Text(), TX::TOTAL_QTY.Text(), mHiddenFixed, QStringLiteral("[Total Material Qty]"), 7, mNoBox,
             {322, 848, 85, 16}, 15, 15, 0, 1);
    WriteRow(q, 5, 1, TX::TOTAL_UNIT_COST.Text(), TX::TOTAL_UNIT_COST.Text(), mHiddenFixed,
             QStringLiteral("[Total Result Unit Cost]"), 7, mNoBox, {440, 848, 74, 16}, 15, 15, 0, 1);
    WriteRow(q, 5, 2, TX::TOTAL_COST.Text(), TX::TOTAL_COST.Text(), mHiddenFixed, QStringLiteral("[Total Result Cost]"), 7, mNoBox,
             {510, 848, 74, 16}, 15, 15, 0, 1);
}

// Unlike the release, a result has notes of its own, so "MasterNotes" reads a real column here.
// The job description falls back to '<All>' in the same way when the result names no work-order
// line.
QString TCreateTemplateProductResult::MasterSQL() const
{
    return QStringList{QStringLiteral("select m.*, w.Name WarehouseName, coalesce(d.JOBDESCRIPTION,'<All>') "
                                      "JOBDESCRIPTION, md.WONO, m.Notes MasterNotes from ProdResult M "),
                       QStringLiteral("inner join WO md on md.ID = m.WOID"),
                       QStringLiteral("left outer join WODet d on m.WODetID = d.ID"),
                       QStringLiteral("left outer join Warehs w on w.WarehouseID=M.WarehouseID"),
                       QStringLiteral("Where M.ID=:%1").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

// Takes just the description, image and notes from the item, so units, dimensions and category are
// not available to this form's variables. The item is left-joined: a result line without an item
// row still prints. No order is set for the lines.
QString TCreateTemplateProductResult::GetDetailSQL() const
{
    return QStringList{QStringLiteral("Select d.*, i.ItemDescription, i.Logo, i.Format_Logo, i.Notes, w.Name "
                                      "WarehouseDetail, sn.SNLine, sn.ExpDateLine, j.JobDescription JobDetail"),
                       QStringLiteral("From ProdResultDet d"),
                       QStringLiteral("Left outer join WODet j on d.WODetId = j.Id "),
                       QStringLiteral("Left Join Item i on d.ItemNo = i.ItemNo"),
                       QStringLiteral("Left Join WareHS w on w.WarehouseID = d.WarehouseID"),
                       QStringLiteral("Left Outer Join View_SN_ByItemHist( d.ItemHistID, 0) sn on sn.ItemHistID=d.ItemHistID"),
                       QStringLiteral("where d.ID = :%1").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

void TCreateTemplateProductResult::DefineVariables(TfrxReport& report)
{
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    const auto L = [](const char* s) { return QString::fromLatin1(s); };
    const auto m = [&](const char* c) { return MasterFieldExpr(L(c)); };
    const auto d = [&](const char* c) { return DetailFieldExpr(L(c)); };
    const auto add = [v](const char* name, const QString& value) { v->Add(QString::fromLatin1(name), value); };
    add("Dataset", GetMasterTable());
    add("Result No", m("ResultNo"));
    add("Result Date", m("ResultDate"));
    add("Result Time", m("ResultTime"));
    add("WO No", m("WONo"));
    add("Job", m("JobDescription"));
    add("Description", m("Description"));
    // In this form the plain name is the heading's warehouse, as the title row expects; the line's
    // own is registered below as "Warehouse Detail".
    add("Warehouse", m("WarehouseName"));
    for (int n = 1; n <= 4; ++n)
        v->Add(QStringLiteral("PR Reserved %1").arg(n), MasterFieldExpr(QStringLiteral("Reserved%1").arg(n)));
    v->Add(GetKeyField(), -1);
    add("Total Material Qty", SumOf("[Quantity]", 1));
    // Adds the unit costs alone, whatever the quantities. For a line of 3 at 10 and a line of 2 at
    // 5 it gives 15, while the total cost below gives 30+10=40.
    add("Total Result Unit Cost", SumOf("[Cost]", 1));
    // The product is formed for each line before it is summed, and must match the "Total Cost"
    // expression of the grid, or the column and its total would disagree.
    add("Total Result Cost", SumOf("[Cost]*[Quantity]", 1));
    add("MasterNotes", m("MasterNotes"));
    v->AddCategory(QStringLiteral(" Invoice Item"));
    add("Dataset", GetDetailTable());
    add("No", L("[LINE#]"));
    add("Item No", d("ItemNo"));
    add("Item Description", d("ItemDescription"));
    add("Quantity", d("Quantity"));
    add("Unit", d("Unit"));
    add("Warehouse Detail", d("WarehouseDetail"));
    add("Portion", d("Portion"));
    add("Cost", d("Cost"));
    add("Qty Control", d("QtyControl"));
    add("Total Cost", L("([Cost]*[Quantity])"));
    add("Job Detail", d("JobDetail"));
    add("Detail Item Image", d("Logo"));
    add("Detail Item Image Format", d("Format_Logo"));
    for (int n = 1; n <= 10; ++n)
        v->Add(QStringLiteral("Item Reserved %1").arg(n), DetailFieldExpr(QStringLiteral("ItemReserved%1").arg(n)));
    // Registered singly in place of a call to AddItemFacts, because the detail statement brings in
    // no other column of that group.
    add("Item Notes", d("Notes"));
}
