#include "reports/inventory/InventoryJournalReports.h"

#include "core/UserPrivilage.h"
#include "reports/framework/ReportDefinition.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"

namespace {

constinit TResString SPLIST_TITLE{"INVRPT_SPLIST_TITLE", "Selling Price Adjustment List"};
constinit TResString SPLIST_DESC{"INVRPT_SPLIST_DESC", "Shows list of Selling Price Adjustment"};
constinit TResString JOURNAL_TITLE{"INVRPT_JOURNAL_TITLE", "Inventory Journal"};
constinit TResString JOURNAL_DESC{"INVRPT_JOURNAL_DESC", "Shows General Journal particularly for Inventory Adjustment, Roll Over "
                                                         "Adjustment To Item (IT ADJ), and Job Costing (PR JOB)"};

const TResStringGroup InventoryJournalTexts{&SPLIST_TITLE, &SPLIST_DESC, &JOURNAL_TITLE, &JOURNAL_DESC};

} // namespace

QString TNvxReportSellingPriceHistory::GetReportTitle()
{
    return SPLIST_TITLE.Text();
}

QString TNvxReportSellingPriceHistory::GetReportDescription()
{
    return SPLIST_DESC.Text();
}

bool TNvxReportSellingPriceHistory::HasViewRight() const
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("CHANGESELLINGPRICE"));
}

void TNvxReportSellingPriceHistory::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    root.SetFlag("ANALYSISABILITY", false);
    // The company database keeps its selling-price adjustments in MATERIALSTANDARDCOST (number,
    // adjustment date, effective date, description); a table of another name is not added for
    // this list.
    AddRelatedTable(QStringLiteral("MATERIALSTANDARDCOST"), QString(),
                    Format(QStringLiteral("AND (MATERIALSTANDARDCOST.STANDARDDATE BETWEEN %s AND %s)"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    for (const char* alias : {"MATERIALSTANDARDCOST.STANDARDNO", "MATERIALSTANDARDCOST.STANDARDDATE",
                              "MATERIALSTANDARDCOST.EFFECTIVEDATE", "MATERIALSTANDARDCOST.DESCRIPTION"})
        AddUsedColumn(QLatin1String(alias), true);
    AddReportGroup(QStringLiteral("MATERIALSTANDARDCOST.STANDARDNO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    AddReportGroup(QStringLiteral("MATERIALSTANDARDCOST.STANDARDDATE"), QStringLiteral("ASC"), false, false, false, false, QString(),
                   QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportInventoryJournal::GetReportTitle()
{
    return JOURNAL_TITLE.Text();
}

QString TNvxReportInventoryJournal::GetReportDescription()
{
    return JOURNAL_DESC.Text();
}

void TNvxReportInventoryJournal::DefineReport()
{
    TNvxReportInventory::DefineReport();
    const TRptNode root = Definition();
    // GLHISTDISTINCT's third argument 1 gives the inventory journals alone: the lines with an
    // amount of the inventory adjustments and roll-overs to items (IT ADJ) and of job costing
    // (PR JOB).
    AddRelatedTable(QStringLiteral("GLHISTDISTINCT"), QString(), QString(),
                    Format(QStringLiteral("(%s, %s, 1)"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    for (const char* alias : {"GLHISTDISTINCT.CGLACCOUNT", "GLHISTDISTINCT.CACCOUNTNAME", "GLHISTDISTINCT.CBDEBIT", "GLHISTDISTINCT.CBCREDIT"})
        AddUsedColumn(QLatin1String(alias), true);
    AddReportGroup(QStringLiteral("GLHISTDISTINCT.TRANSDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    AddReportGroup(QStringLiteral("GLHISTDISTINCT.SOURCETRANS"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    const TRptNode doc =
        AddReportGroup(QStringLiteral("GLHISTDISTINCT.CSOURCENO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    for (const char* a : {"GLHISTDISTINCT.TRANSDATE", "GLHISTDISTINCT.SOURCETRANS", "GLHISTDISTINCT.CSOURCENO", "GLHISTDISTINCT.CDESCRIPTION"})
        doc.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
    AddGroupColumnTotal(QStringLiteral("GLHISTDISTINCT.CBDEBIT"));
    AddGroupColumnTotal(QStringLiteral("GLHISTDISTINCT.CBCREDIT"));
    AddReportGroup(QStringLiteral("GLHISTDISTINCT.CSEQ"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void RegisterInventoryJournalReports()
{
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportSellingPriceHistory>(), &ReportClassOf<TNvxReportInventoryJournal>()});
}
