/*
 * Builds the definitions of two standard-cost document printouts through one shared routine. Each
 * report's DefineReport runs the framework's base definition, then hands DefineStdCostDocument a
 * layout of table, column and sort names, which becomes two joined tables, the used columns and
 * two groups. GetFilterColumn names the same document-number column as the layout's first group,
 * so a filter on it picks documents just as the printout groups them. The registration at the end
 * makes both classes known to the report-class registry.
 */
#include "reports/inventory/StandardCostReports.h"

#include "core/UserPrivilage.h"
#include "reports/inventory/InventoryReportRights.h"
#include "reports/inventory/InventoryReportText.h"

namespace InvTxt = InventoryReportText;

namespace {

// The names one standard-cost printout is built of.
struct TStdCostLayout {
    const char* Header;           // the document table
    const char* Lines;            // its line table
    const char* Join;             // how a line meets its document
    const char* Number;           // the document number: key column and first group
    // An initializer_list does not own its elements: here they live until the end of the statement
    // that writes the layout out, so the layout is read during that call and must not be stored.
    std::initializer_list<const char*> LineColumns;
    std::initializer_list<const char*> HeaderColumns; // printed in the document's header
    const char* LineOrder;        // the lines' sort
};

// One document per header group, its lines below sorted, neither footers nor a grand total.
void DefineStdCostDocument(TNvxReport& report, const TStdCostLayout& l)
{
    const TRptNode root = report.Definition();
    report.AddRelatedTable(QLatin1String(l.Header), QString(), QString(), QString());
    report.AddRelatedTable(QLatin1String(l.Lines), QString(), QString(), QLatin1String(l.Join));
    // The number is a used column with the flag false, since it prints in the group header below
    // and need not repeat on the lines; the line columns get true.
    report.AddUsedColumn(QLatin1String(l.Number), false);
    for (const char* c : l.LineColumns)
        report.AddUsedColumn(QLatin1String(c), true);
    root.Child("REPORTGROUPS").SetInteger("DEVIDEDCOLUMN", 1);
    root.Child("REPORTGROUPS").SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    const TRptNode g =
        report.AddReportGroup(QLatin1String(l.Number), QStringLiteral("ASC"), true, false, false, false, QString(), QString());
    // The number leads the header block, ahead of the layout's own header columns, which follow in
    // the order the layout lists them.
    g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(l.Number));
    for (const char* c : l.HeaderColumns)
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(c));
    // This second group has its header flag off and serves as the sort within a document: items by
    // item number, or expenses by expense number.
    report.AddReportGroup(QLatin1String(l.LineOrder), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

} // namespace

// ------------------------------------------------------------------ item standard cost

QString TNvxReportItemStandardCost::GetReportTitle()
{
    return InvTxt::ITEMSTDCOST_TITLE.Text();
}

bool TNvxReportItemStandardCost::HasViewRight() const
{
    return InventoryReportRight({"STDCOSTR", "STDCOSTC", "STDCOSTE"});
}

QString TNvxReportItemStandardCost::GetFilterColumn() const
{
    return QStringLiteral("ITEMSTANDARDCOST.STDCOSTADJNO");
}

void TNvxReportItemStandardCost::DefineReport()
{
    TNvxReport::DefineReport();
    // The values are positional and follow the field order of TStdCostLayout; as most are plain
    // strings, two swapped ones would still compile and give a wrong definition.
    DefineStdCostDocument(*this, {"ITEMSTANDARDCOST", "ITEMSTANDARDCOSTDET", "ON ITEMSTANDARDCOST.ID = ITEMSTANDARDCOSTDET.ID",
                                  "ITEMSTANDARDCOST.STDCOSTADJNO",
                                  {"ITEMSTANDARDCOSTDET_ITEMNO.ITEMNO", "ITEMSTANDARDCOSTDET_ITEMNO.ITEMDESCRIPTION",
                                   "ITEMSTANDARDCOSTDET.STANDARDCOST"},
                                  {"ITEMSTANDARDCOST.STDCOSTADJDATE", "ITEMSTANDARDCOST.EFFECTIVEDATE", "ITEMSTANDARDCOST.DESCRIPTION"},
                                  "ITEMSTANDARDCOSTDET_ITEMNO.ITEMNO"});
}

// ------------------------------------------------------------------ conversion standard cost

QString TNvxReportStandardConvCost::GetReportTitle()
{
    return InvTxt::CONVSTDCOST_TITLE.Text();
}

bool TNvxReportStandardConvCost::HasViewRight() const
{
    return InventoryReportRight({"CONVSTDCOSTR", "CONVSTDCOSTC", "CONVSTDCOSTE"});
}

QString TNvxReportStandardConvCost::GetFilterColumn() const
{
    return QStringLiteral("CONVERSIONSTANDARDCOST.CONVERSIONSTDCOSTNO");
}

void TNvxReportStandardConvCost::DefineReport()
{
    TNvxReport::DefineReport();
    DefineStdCostDocument(*this, {"CONVERSIONSTANDARDCOST", "CONVERSIONSTANDARDCOSTDET",
                                  "ON CONVERSIONSTANDARDCOST.ID = CONVERSIONSTANDARDCOSTDET.ID",
                                  "CONVERSIONSTANDARDCOST.CONVERSIONSTDCOSTNO",
                                  {"CONVERSIONSTANDARDCOSTDET_COSTID.EXPENSENO", "CONVERSIONSTANDARDCOSTDET_COSTID.EXPENSENAME",
                                   "CONVERSIONSTANDARDCOSTDET.RATEPERHOUR"},
                                  {"CONVERSIONSTANDARDCOST.STDCOSTDATE", "CONVERSIONSTANDARDCOST.EFFECTIVEDATE",
                                   "CONVERSIONSTANDARDCOST.DESCRIPTION"},
                                  "CONVERSIONSTANDARDCOSTDET_COSTID.EXPENSENO"});
}

void RegisterStandardCostReports()
{
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportItemStandardCost>(), &ReportClassOf<TNvxReportStandardConvCost>()});
}
