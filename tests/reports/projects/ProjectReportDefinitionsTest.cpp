// The definitions of the project printouts and list reports, one row per report class: the
// related tables with their join inputs and fixed filters, the used columns with their
// visibility (and the computed columns' titles and values), the groups with their header
// columns and totals, and the index group and title of the class. Then what the RAB family
// writes beyond that (cell scripts, running totals, footer lines, report variables), the
// job-view script writers exactly, the project condition the project-filter bases write for
// the chosen project, and the registry holding every concrete class but none of the bases.

#include "support/QStringPrint.h"

#include "reports/framework/NvxReport.h"
#include "reports/projects/NvxReportProject.h"
#include "reports/projects/ProjectListReports.h"
#include "reports/projects/ProjectPrintouts.h"
#include "reports/projects/ProjectReports.h"

#include <gtest/gtest.h>

namespace {

// The sign is the first character of a column row, so a column that changes from printed to hidden
// fails the comparison even when its name and place stay the same.
QString Shown(const TRptNode& c) { return c.Flag("VISIBLEONVIEW") ? QStringLiteral("+") : QStringLiteral("-"); }

// "TABLE|FIXEDFILTER|JOINFIELDS" per related table.
QStringList Tables(const TRptNode& root)
{
    // The row takes TABLENAME and leaves the alias out. The first table of TNvxReportRAP therefore
    // shows as PROJECT although its filter and joins speak of CONTRACTORPROJECT, and the last test
    // checks that alias by itself.
    QStringList out;
    const TRptList t = root.Child("RELATEDTABLES").List("TABLE");
    // Skipping the shared joins keeps the expected lists to what a class adds itself. The rest
    // keep their order, because the lists are compared element by element. A first table has no
    // join, so its row ends with a bare bar, as in "MATINUSED||".
    for (int i = 0; i < t.Count(); ++i)
        if (t[i].Text("JOINFIELDS") != QLatin1String("ON 1=1")) // the tables every report joins
            out << t[i].Text("TABLENAME") + u'|' + t[i].Text("FIXEDFILTER") + u'|' + t[i].Text("JOINFIELDS");
    return out;
}

// "+NAME" shown, "-NAME" hidden; a computed column adds "=TITLE=VALUE", a width "@WIDTH", a
// column the user may not take away "!".
QStringList Columns(const TRptNode& root)
{
    // The suffixes are appended in a fixed order, formula, then width, then the required mark, and
    // the expected strings must keep it. "+GET_REPORTCUSTOMFIELD.CUSTOMFIELD1=Volume=...@90" is a
    // shown computed column with a width of 90.
    QStringList out;
    const TRptList c = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < c.Count(); ++i) {
        if (c[i].Text("ALIASNAME") == QLatin1String("DATA_COUNT.DATACOUNT")) // every report's row count
            continue;
        QString s = Shown(c[i]) + c[i].Text("ALIASNAME");
        // The title takes part only when there is a formula, so a changed title on a plain column
        // does not show up in these rows.
        if (!c[i].Text("CUSTOMVALUE").isEmpty())
            s += u'=' + c[i].Text("TITLE") + u'=' + c[i].Text("CUSTOMVALUE");
        // A width of 0 or 80 adds nothing, so a row without "@" stands for either of the two. The
        // description and notes of the RAB reports carry @130.
        if (const int w = c[i].Integer("WIDTH"); w != 0 && w != 80)
            s += u'@' + QString::number(w);
        // A column can be hidden and still required: the work price analysis has
        // "-VIEW_PROJECTPRICEANALYSIS.STANDARDCOST!", which its Total Cost formula multiplies by
        // the quantity.
        if (c[i].Flag("COLUMNISREQUIRED"))
            s += u'!';
        out << s;
    }
    return out;
}

// "ALIAS H/F [group columns] {totals}": H or - for the header, F or - for the footer.
QStringList Groups(const TRptNode& root)
{
    QStringList out;
    const TRptList g = root.Child("REPORTGROUPS").List("GROUP");
    for (int i = 0; i < g.Count(); ++i) {
        // Both lists are declared inside the loop, so each group starts with empty ones. A group
        // without header columns or totals then prints "[] {}".
        QStringList cols, totals;
        for (int k = 0; k < g[i].List("GROUPCOLUMN").Count(); ++k)
            cols << g[i].List("GROUPCOLUMN")[k].Text("ALIASNAME");
        for (int k = 0; k < g[i].List("GROUPCOLUMNTOTAL").Count(); ++k)
            totals << g[i].List("GROUPCOLUMNTOTAL")[k].Text("ALIASNAME");
        // The five values go into one arg call, which fills the places in a single pass, so a
        // percent sign inside a value is not taken for a place. A group with only a footer reads
        // like "PROJECTJOB.LINENO -F [] {...}".
        out << QStringLiteral("%1 %2%3 [%4] {%5}")
                   .arg(g[i].Text("ALIASNAME"), g[i].Flag("SHOWGROUPHEADER") ? QStringLiteral("H") : QStringLiteral("-"),
                        g[i].Flag("SHOWGROUPFOOTER") ? QStringLiteral("F") : QStringLiteral("-"), cols.join(u','), totals.join(u','));
    }
    return out;
}

// Looks the class up by name and returns a finished report that the caller owns. An unregistered
// name gives null, which the tests assert on before they read the definition, so a missing class
// fails a test instead of crashing the run.
std::unique_ptr<TNvxReport> Built(const QString& name)
{
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(name);
    if (!cls)
        return nullptr;
    return cls->Create(true);
}

// The commas have no blanks around them because Groups joins the header columns with a bare comma.
// The text is put between the square brackets of the project groups and has to match them in order
// and spelling.
const QString ProjectHeader = QStringLiteral("PROJECT.PROJECTNO,PROJECT.PROJECTNAME,PROJECT.PROJECTTYPE,PROJECT.PROJECTSTATE,PROJECT.LOCATION,"
                                             "PROJECT.MANAGERNAME,PROJECT.CONTRACTNO,PROJECT.SPKNO,PROJECT.START_DATE,PROJECT.FINSHED_DATE");
// COALESCE counts a null ISROOT as 0, so projects without a value stay in the report. The odd
// spacing belongs to the expected text, since filters are compared as strings.
const QString NotRoot = QStringLiteral("AND (COALESCE(PROJECT.ISROOT, 0) =0 )");

// The rows of Cases fill this aggregate by position, so a field added or moved here means changing
// every row. Three members share their names with the helpers above; the test compares
// Tables(root) with c.Tables, and so on.
struct DefinitionCase {
    const char* ClassName;
    // The rows expect -1, except TNvxReportRAP, which expects 12.
    int IndexGroup;
    const char* Title;
    QStringList Tables;
    QStringList Columns;
    QStringList Groups;
    // A value of 0 also skips the check that the first column is shown as a block, which suits the
    // list reports, as they have no groups.
    int DividedColumns; // the group header's caption-and-value columns; 0: not set
    // Here -2 means that the option is not checked, while -1 is a real expected value, as in the
    // labour cost adjustments. The three lists filtered by a date range expect 1.
    int OptionParamDate;
};

// The three RAB classes share these joins and differ only in the last input of VIEW_PROJECTJOB: 0
// for the plain report, 1 for the addendum and 2 for the internal one.
QStringList RabTables(int kind)
{
    // The inputs of VIEW_PROJECTJOB stand in the join text before ON. With kind 2 the second row
    // becomes "VIEW_PROJECTJOB||(PROJECT.PROJECTID, 1, 2) ON ...", its empty middle part meaning
    // that there is no fixed filter.
    return {QStringLiteral("PROJECT|%1|").arg(NotRoot),
            QStringLiteral("VIEW_PROJECTJOB||(PROJECT.PROJECTID, 1, %1) ON PROJECT.PROJECTID = VIEW_PROJECTJOB.PROJECTID").arg(kind),
            QStringLiteral("PROJECTJOB||ON VIEW_PROJECTJOB.JOBID = PROJECTJOB.ID")};
}

// Builds the long common part first and then appends the tail that tells the internal report from
// the others. The order is part of the expectation, so a new column has to go in at the place
// where the class adds it.
QStringList RabColumns(bool intern)
{
    // Hidden columns matter as much as shown ones, because formulas, scripts and footer lines
    // refer to them. The formulas also show that UNITPRICE holds the amount of the whole line:
    // with quantity 10, factor 1.5 and UNITPRICE 300 the Volume is 15 and the Unit Price 300 / 15
    // = 20.
    QStringList c{"-PROJECT.PROJECTNO",
                  "-PROJECT.RABAMOUNT",
                  "-PROJECT.SERVICEPC",
                  "-PROJECT.SERVICEAMOUNT",
                  "-GET_REPORTCUSTOMFIELD.CUSTOMFIELD7=Total=[PROJECT.RABAMOUNT] + [PROJECT.SERVICEAMOUNT]",
                  "-GET_REPORTCUSTOMFIELD.CUSTOMFIELD8=Rounded Amount=[PROJECT.RABAMOUNT] + [PROJECT.SERVICEAMOUNT]+[PROJECT.ROUNDEDAMOUNT]",
                  "-PROJECT.ROUNDEDAMOUNT",
                  "-PROJECT.OTHERAMOUNT",
                  "-PROJECT.ADDENDUMAMOUNT",
                  "-PROJECT.PROJECTAMOUNT",
                  "-VIEW_PROJECTJOB.VIEWNO",
                  "-VIEW_PROJECTJOB.VIEWTYPE",
                  "+PROJECTJOB.JOBNO",
                  "+PROJECTJOB.DESCRIPTION@130",
                  "+PROJECTJOB.NOTES@130",
                  "+PROJECTJOB.JOBUNIT",
                  "+GET_REPORTCUSTOMFIELD.CUSTOMFIELD1=Volume=[PROJECTJOB.QUANTITY] * [PROJECTJOB.FACTORQTY]",
                  "+GET_REPORTCUSTOMFIELD.CUSTOMFIELD2=Unit Price=[PROJECTJOB.UNITPRICE]/([PROJECTJOB.QUANTITY] * [PROJECTJOB.FACTORQTY])",
                  "-GET_REPORTCUSTOMFIELD.CUSTOMFIELD3=Item=[PROJECTJOB.ITEMPRICE] / [PROJECTJOB.QUANTITY]*[PROJECTJOB.FACTORITEM]",
                  "-GET_REPORTCUSTOMFIELD.CUSTOMFIELD4=Labour=[PROJECTJOB.COSTPRICE] / [PROJECTJOB.QUANTITY]*[PROJECTJOB.FACTORCOST]",
                  "-GET_REPORTCUSTOMFIELD.CUSTOMFIELD5=Item Price=[PROJECTJOB.ITEMPRICE]*[PROJECTJOB.FACTORITEM]",
                  "-GET_REPORTCUSTOMFIELD.CUSTOMFIELD6=Labour Price=[PROJECTJOB.COSTPRICE]*[PROJECTJOB.FACTORCOST]",
                  "+PROJECTJOB.UNITPRICE",
                  "-PROJECTJOB.FACTORQTY",
                  "-PROJECTJOB.FACTORITEM",
                  "-PROJECTJOB.FACTORCOST"};
    // Quantity, item price and cost price are hidden here but still present, since the formulas of
    // CUSTOMFIELD1 to CUSTOMFIELD6 read them.
    if (!intern)
        return c << QStringLiteral("-PROJECTJOB.QUANTITY") << QStringLiteral("-PROJECTJOB.ITEMPRICE") << QStringLiteral("-PROJECTJOB.COSTPRICE");
    // The internal report shows the same three columns and adds the real price. CUSTOMFIELD9 and
    // CUSTOMFIELD10 divide by the quantity without a factor, whereas CUSTOMFIELD3 and CUSTOMFIELD4
    // multiply by one: an item price of 200 for quantity 10 and factor 1.2 gives 20 in the one and
    // 24 in the other.
    return c << QStringLiteral("+PROJECTJOB.QUANTITY")
             << QStringLiteral("-GET_REPORTCUSTOMFIELD.CUSTOMFIELD9=Item=[PROJECTJOB.ITEMPRICE] / [PROJECTJOB.QUANTITY]")
             << QStringLiteral("-GET_REPORTCUSTOMFIELD.CUSTOMFIELD10=Cost=[PROJECTJOB.COSTPRICE] / [PROJECTJOB.QUANTITY]")
             << QStringLiteral("+PROJECTJOB.ITEMPRICE") << QStringLiteral("+PROJECTJOB.COSTPRICE") << QStringLiteral("+PROJECTJOB.REALPRICE");
}

QStringList RabGroups(bool intern)
{
    // UNITPRICE comes first in both lists of totals. That place matters, because the RAB test
    // reads the extra footer lines from the first total of this group. The second group prints
    // neither header nor footer.
    return {QStringLiteral("PROJECT.PROJECTNO HF [%1] {%2}")
                .arg(ProjectHeader, intern ? QStringLiteral("PROJECTJOB.UNITPRICE,PROJECTJOB.ITEMPRICE,PROJECTJOB.COSTPRICE,PROJECTJOB.REALPRICE")
                                           : QStringLiteral("PROJECTJOB.UNITPRICE")),
            QStringLiteral("VIEW_PROJECTJOB.VIEWNO -- [] {}")};
}

const QString ListSuffix; // the list reports keep the definition's grand total element hidden

// The rows stand in the order in which ProjectReportClassNames returns the classes, because the
// test compares the two lists as a whole. A newly registered class needs its row at the matching
// position, not just anywhere.
std::vector<DefinitionCase> Cases()
{
    // The printouts come first, with their groups and a column division of 1 or 2; the lists
    // follow with no groups and a division of 0. A list limited by date carries a BETWEEN filter
    // on PARAMDATE1 and PARAMDATE2, which includes both end days, together with the date option 1.
    // Column names such as MATINUSED_PROJECTID.PROJECTNO have a prefix made of the table and its
    // key field.
    return {
        {"TNvxReportRAB", -1, "RAB", RabTables(0), RabColumns(false), RabGroups(false), 2, -2},
        {"TNvxReportRABIntern", -1, "RAB (Internal)", RabTables(2), RabColumns(true), RabGroups(true), 2, -2},
        {"TNvxReportAddendum", -1, "RAB (Addendum)", RabTables(1), RabColumns(false), RabGroups(false), 2, -2},
        {"TNvxReportRABSummary", -1, "RAB Summary",
         {QStringLiteral("PROJECT|%1|").arg(NotRoot),
          QStringLiteral("PROJECTJOB||ON PROJECT.PROJECTID = PROJECTJOB.PROJECTID AND PROJECTJOB.TOTALID IS NULL")},
         {"-PROJECT.PROJECTNO", "-PROJECT.RABAMOUNT", "-PROJECT.SERVICEPC", "-PROJECT.SERVICEAMOUNT",
          "-GET_REPORTCUSTOMFIELD.CUSTOMFIELD1=Total=[PROJECT.RABAMOUNT] + [PROJECT.SERVICEAMOUNT]",
          "-GET_REPORTCUSTOMFIELD.CUSTOMFIELD2=Rounded Amount=[PROJECT.RABAMOUNT] + [PROJECT.SERVICEAMOUNT]+[PROJECT.ROUNDEDAMOUNT]",
          "-PROJECT.ROUNDEDAMOUNT", "-PROJECT.OTHERAMOUNT", "-PROJECT.PROJECTAMOUNT", "-PROJECTJOB.LINENO", "+PROJECTJOB.JOBNO",
          "+PROJECTJOB.DESCRIPTION", "+PROJECTJOB.UNITPRICE", "-PROJECTJOB.ITEMPRICE", "-PROJECTJOB.COSTPRICE", "-PROJECTJOB.REALPRICE"},
         {QStringLiteral("PROJECT.PROJECTNO HF [%1] {PROJECTJOB.UNITPRICE}").arg(ProjectHeader), QStringLiteral("PROJECTJOB.LINENO -- [] {}")},
         2, -2},
        {"TNvxReportProjectPayment", -1, "Project Payment",
         {QStringLiteral("PROJECT|%1|").arg(NotRoot), QStringLiteral("PROJECTPAYMENT||ON PROJECTPAYMENT.ID = PROJECT.PROJECTID"),
          QStringLiteral("ARINV||ON PROJECTPAYMENT.ID = ARINV.PROJECTID AND PROJECTPAYMENT.SEQ = ARINV.PROJECTPMTSEQ")},
         {"-PROJECT.PROJECTNO", "+PROJECTPAYMENT.LINENO", "+PROJECTPAYMENT.JOBPERCENTAGE", "+PROJECTPAYMENT.BILLPERCENTAGE", "+ARINV.INVOICENO",
          "+ARINV.INVOICEDATE", "+ARINV.INVOICEAMOUNT"},
         {QStringLiteral("PROJECT.PROJECTNO H- [%1] {}").arg(ProjectHeader), QStringLiteral("PROJECTPAYMENT.SEQ -- [] {}")},
         2, -2},
        {"TNvxReportBudgetQuantity", -1, "Budget and Quantity",
         {QStringLiteral("PROJECT|%1|").arg(NotRoot),
          QStringLiteral("VIEW_PROJECTBUDGET||(PROJECT.PROJECTID) ON PROJECT.PROJECTID = VIEW_PROJECTBUDGET.PROJECTID")},
         {"-PROJECT.PROJECTNO", "-PROJECT.PROJECTNAME", "+VIEW_PROJECTBUDGET.ITEMCOSTNO", "+VIEW_PROJECTBUDGET.DESCRIPTION",
          "+VIEW_PROJECTBUDGET.QUANTITY", "+VIEW_PROJECTBUDGET.UNIT", "+VIEW_PROJECTBUDGET.STANDARDCOST", "+VIEW_PROJECTBUDGET.TOTALCOST",
          "-VIEW_PROJECTBUDGET.DETAILTYPE"},
         {QStringLiteral("PROJECT.PROJECTNO HF [%1] {VIEW_PROJECTBUDGET.TOTALCOST}").arg(ProjectHeader),
          QStringLiteral("VIEW_PROJECTBUDGET.DETAILTYPE HF [] {VIEW_PROJECTBUDGET.TOTALCOST}")},
         2, -2},
        {"TNvxReportProjectStdCost", -1, "Project Cost Budget & Price Adj.",
         {QStringLiteral("PROJECTSTANDARDCOST||"), QStringLiteral("PROJECTSTANDARDCOSTDET||ON PROJECTSTANDARDCOST.ID = PROJECTSTANDARDCOSTDET.ID")},
         {"-PROJECTSTANDARDCOST.STANDARDNO", "+PROJECTSTANDARDCOSTDET_COSTID.PROJECTCOSTNO", "+PROJECTSTANDARDCOSTDET_COSTID.DESCRIPTION",
          "+PROJECTSTANDARDCOSTDET.STANDARDCOST", "+PROJECTSTANDARDCOSTDET.PRICE1", "+PROJECTSTANDARDCOSTDET.PRICE2",
          "+PROJECTSTANDARDCOSTDET.PRICE3", "+PROJECTSTANDARDCOSTDET.PRICE4", "+PROJECTSTANDARDCOSTDET.PRICE5"},
         {QStringLiteral("PROJECTSTANDARDCOST.STANDARDNO H- [PROJECTSTANDARDCOST.STANDARDNO,PROJECTSTANDARDCOST.STANDARDDATE,"
                         "PROJECTSTANDARDCOST.EFFECTIVEDATE,PROJECTSTANDARDCOST.DESCRIPTION] {}"),
          QStringLiteral("PROJECTSTANDARDCOSTDET_COSTID.PROJECTCOSTNO -- [] {}")},
         1, -2},
        {"TNvxReportProjectSurvey", -1, "Project Survey",
         {QStringLiteral("PROJECTSURVEY||"),
          QStringLiteral("VIEW_PROJECTJOB||(PROJECTSURVEY.PROJECTID, 0, 2) ON PROJECTSURVEY.PROJECTID = VIEW_PROJECTJOB.PROJECTID"),
          QStringLiteral("PROJECTJOB||ON VIEW_PROJECTJOB.JOBID = PROJECTJOB.ID"),
          QStringLiteral("PROJECTSURVEYDET||ON PROJECTSURVEY.ID = PROJECTSURVEYDET.ID AND PROJECTJOB.ID = PROJECTSURVEYDET.JOBID"),
          QStringLiteral("GETOTHERPROGRESSSURVEY||(PROJECTJOB.ID, PROJECTSURVEY.ID, PROJECTSURVEY.SURVEYDATE) ON PROJECTJOB.ID = "
                         "GETOTHERPROGRESSSURVEY.JOBID")},
         {"-PROJECTSURVEY.SURVEYNO", "-VIEW_PROJECTJOB.VIEWNO", "-VIEW_PROJECTJOB.VIEWTYPE", "+PROJECTJOB.JOBNO", "+PROJECTJOB.DESCRIPTION",
          "+PROJECTJOB.QUANTITY", "+PROJECTJOB.JOBUNIT", "+GETOTHERPROGRESSSURVEY.LASTPROGRESS", "+PROJECTSURVEYDET.PROGRESS"},
         {QStringLiteral("PROJECTSURVEY.SURVEYNO H- [PROJECTSURVEY.SURVEYNO,PROJECTSURVEY.SURVEYDATE,PROJECTSURVEY_PROJECTID.PROJECTNAME,"
                         "PROJECTSURVEY.SURVEYOR,PROJECTSURVEY.DESCRIPTION] {}"),
          QStringLiteral("VIEW_PROJECTJOB.VIEWNO -- [] {}")},
         1, -2},
        {"TNvxReportMatInUsed", -1, "Material In Used",
         {QStringLiteral("MATINUSED||"), QStringLiteral("VIEW_MATINUSED||(MATINUSED.ID) ON MATINUSED.ID = VIEW_MATINUSED.USEDID")},
         {"-MATINUSED.USEDNO", "+VIEW_MATINUSED.ITEMCOSTNO", "+VIEW_MATINUSED.DESCRIPTION", "+VIEW_MATINUSED.QUANTITY",
          "+VIEW_MATINUSED.STANDARDCOST", "+VIEW_MATINUSED.UNIT", "+VIEW_MATINUSED.DETAILTYPE"},
         {QStringLiteral("MATINUSED.USEDNO H- [MATINUSED.USEDNO,MATINUSED.USEDDATE,MATINUSED_PROJECTID.PROJECTNAME,MATINUSED.DESCRIPTION] {}"),
          QStringLiteral("VIEW_MATINUSED.SEQ -- [] {}")},
         1, -2},
        {"TNvxReportWorkPriceAnalysis", -1, "Work Price Analysis",
         {QStringLiteral("PROJECTPRICEANALYSIS||"),
          QStringLiteral("VIEW_PROJECTPRICEANALYSIS||(PROJECTPRICEANALYSIS.ID) ON PROJECTPRICEANALYSIS.ID = VIEW_PROJECTPRICEANALYSIS.PPAID")},
         {"-PROJECTPRICEANALYSIS.ANALYSISNO", "+VIEW_PROJECTPRICEANALYSIS.ITEMCOSTNO", "+VIEW_PROJECTPRICEANALYSIS.DESCRIPTION",
          "+VIEW_PROJECTPRICEANALYSIS.QUANTITY", "+VIEW_PROJECTPRICEANALYSIS.UNIT", "-VIEW_PROJECTPRICEANALYSIS.STANDARDCOST!",
          "-VIEW_PROJECTPRICEANALYSIS.STANDARDPRICE!",
          "+GET_REPORTCUSTOMFIELD.CUSTOMFIELD1=Total Cost=[VIEW_PROJECTPRICEANALYSIS.QUANTITY]*[VIEW_PROJECTPRICEANALYSIS.STANDARDCOST]",
          "+GET_REPORTCUSTOMFIELD.CUSTOMFIELD2=Total Price=[VIEW_PROJECTPRICEANALYSIS.QUANTITY]*[VIEW_PROJECTPRICEANALYSIS.STANDARDPRICE]",
          "-VIEW_PROJECTPRICEANALYSIS.DETAILTYPE"},
         {QStringLiteral("PROJECTPRICEANALYSIS.ANALYSISNO HF [PROJECTPRICEANALYSIS.ANALYSISNO,PROJECTPRICEANALYSIS.DESCRIPTION,"
                         "PROJECTPRICEANALYSIS_PPACATEGORYID.NAME,PROJECTPRICEANALYSIS.ESTIMATOR,PROJECTPRICEANALYSIS.SUSPENDED] "
                         "{GET_REPORTCUSTOMFIELD.CUSTOMFIELD1,GET_REPORTCUSTOMFIELD.CUSTOMFIELD2}"),
          QStringLiteral("VIEW_PROJECTPRICEANALYSIS.DETAILTYPE HF [] {GET_REPORTCUSTOMFIELD.CUSTOMFIELD1,GET_REPORTCUSTOMFIELD.CUSTOMFIELD2}"),
          QStringLiteral("VIEW_PROJECTPRICEANALYSIS.SEQ -- [] {}")},
         1, -2},
        {"TNvxReportRABwithMaterial", -1, "RAB - Detail",
         {QStringLiteral("PROJECT|%1|").arg(NotRoot), QStringLiteral("PROJECTJOB||ON PROJECT.PROJECTID = PROJECTJOB.PROJECTID"),
          QStringLiteral("VIEWPROJECTJOBDETAIL||(PROJECTJOB.ID, PROJECTJOB.FACTORQTY, PROJECTJOB.FACTORITEM, PROJECTJOB.FACTORCOST) ON "
                         "VIEWPROJECTJOBDETAIL.JOBID = PROJECTJOB.ID")},
         {"-PROJECT.PROJECTNO", "-PROJECTJOB.ID", "+PROJECTJOB.JOBNO", "+PROJECTJOB.DESCRIPTION", "-PROJECTJOB.QUANTITY", "-PROJECTJOB.JOBUNIT",
          "-PROJECTJOB.FACTORQTY", "-PROJECTJOB.FACTORITEM", "-PROJECTJOB.FACTORCOST", "-PROJECTJOB.UNITPRICE", "-PROJECTJOB.ITEMPRICE",
          "-PROJECTJOB.COSTPRICE", "-PROJECTJOB.REALPRICE", "-PROJECTJOB.LINETYPE", "-PROJECTJOB.NOTES", "+VIEWPROJECTJOBDETAIL.DETAILTYPE",
          "+VIEWPROJECTJOBDETAIL.ITEMCOSTNO", "+VIEWPROJECTJOBDETAIL.DESCRIPTION", "-VIEWPROJECTJOBDETAIL.QUANTITY",
          "+GET_REPORTCUSTOMFIELD.CUSTOMFIELD1=Volume=[VIEWPROJECTJOBDETAIL.QUANTITY] * [PROJECTJOB.FACTORQTY]@90", "+VIEWPROJECTJOBDETAIL.UNIT",
          "-VIEWPROJECTJOBDETAIL.STANDARDPRICE", "+VIEWPROJECTJOBDETAIL.PRICE", "-VIEWPROJECTJOBDETAIL.TOTALSTANDARD",
          "+VIEWPROJECTJOBDETAIL.TOTALPRICE"},
         {QStringLiteral("PROJECT.PROJECTNO H- [PROJECT.PROJECTNO,PROJECT.PROJECTNAME] {}"),
          QStringLiteral("PROJECTJOB.LINENO -F [] {VIEWPROJECTJOBDETAIL.TOTALSTANDARD,VIEWPROJECTJOBDETAIL.TOTALPRICE}"),
          QStringLiteral("VIEWPROJECTJOBDETAIL.DETAILTYPE -F [] {VIEWPROJECTJOBDETAIL.TOTALSTANDARD,VIEWPROJECTJOBDETAIL.TOTALPRICE}")},
         1, -2},
        {"TNvxReportRAP", 12, "Budget Implementation Plan",
         {QStringLiteral("PROJECT|AND CONTRACTORPROJECT.PROJECTID = PARAMPROJECTID|"),
          QStringLiteral("PROJECTJOB||ON CONTRACTORPROJECT.PROJECTID = PROJECTJOB.PROJECTID"),
          QStringLiteral("VIEWPROJECTJOBDETAILRAP||(CONTRACTORPROJECT.PROJECTID, PROJECTJOB.ID, PROJECTJOB.ISTOVENDOR) ON "
                         "VIEWPROJECTJOBDETAILRAP.JOBID = PROJECTJOB.ID")},
         {"-CONTRACTORPROJECT.PROJECTNO", "-PROJECTJOB.ID", "+PROJECTJOB.JOBNO", "+PROJECTJOB.DESCRIPTION", "-PROJECTJOB.QUANTITY",
          "-PROJECTJOB.JOBUNIT", "-PROJECTJOB.ISTOVENDOR", "-PROJECTJOB.LINETYPE", "-PROJECTJOB.NOTES", "+VIEWPROJECTJOBDETAILRAP.DETAILTYPE",
          "+VIEWPROJECTJOBDETAILRAP.ITEMCOSTNO", "+VIEWPROJECTJOBDETAILRAP.DESCRIPTION", "+VIEWPROJECTJOBDETAILRAP.QUANTITY",
          "+VIEWPROJECTJOBDETAILRAP.UNIT", "+VIEWPROJECTJOBDETAILRAP.BUDGET", "+VIEWPROJECTJOBDETAILRAP.TOTALBUDGET"},
         {QStringLiteral("CONTRACTORPROJECT.PROJECTNO H- [CONTRACTORPROJECT.PROJECTNO,CONTRACTORPROJECT.PROJECTNAME] {}"),
          QStringLiteral("PROJECTJOB.LINENO -F [] {VIEWPROJECTJOBDETAILRAP.TOTALBUDGET}"),
          QStringLiteral("VIEWPROJECTJOBDETAILRAP.DETAILTYPE -F [] {VIEWPROJECTJOBDETAILRAP.TOTALBUDGET}")},
         1, -2},
        {"TNvxReportProjectCostList", -1, "Labour Costs", {QStringLiteral("PROJECTCOST||")},
         {"+PROJECTCOST.PROJECTCOSTNO", "+PROJECTCOST.DESCRIPTION", "+PROJECTCOST.COSTTYPE", "+PROJECTCOST.SUSPENDED",
          "-PROJECTCOST_EXPENSEACCOUNT.GLACCOUNT", "-PROJECTCOST_EXPENSEACCOUNT.ACCOUNTNAME", "-PROJECTCOST.DEFAULTPRICE",
          "-PROJECTCOST.DEFAULTCOST"},
         {}, 0, -2},
        {"TNvxReportProjectStdCostList", -1, "Labour Cost Adjustments", {QStringLiteral("PROJECTSTANDARDCOST||")},
         {"+PROJECTSTANDARDCOST.STANDARDNO", "+PROJECTSTANDARDCOST.STANDARDDATE", "+PROJECTSTANDARDCOST.EFFECTIVEDATE",
          "+PROJECTSTANDARDCOST.DESCRIPTION"},
         {}, 0, -1},
        {"TNvxReportPPAList", -1, "Works Price Analysis", {QStringLiteral("PROJECTPRICEANALYSIS||")},
         {"+PROJECTPRICEANALYSIS.ANALYSISNO", "+PROJECTPRICEANALYSIS.DESCRIPTION", "+PROJECTPRICEANALYSIS_PPACATEGORYID.NAME",
          "+PROJECTPRICEANALYSIS.ESTIMATOR", "+PROJECTPRICEANALYSIS.SUSPENDED"},
         {}, 0, -2},
        {"TNvxReportMatinUsedList", -1, "Material(s) In Used",
         {QStringLiteral("MATINUSED|AND (MATINUSED.USEDDATE BETWEEN PARAMDATE1 AND PARAMDATE2)|")},
         {"+MATINUSED.USEDNO", "+MATINUSED.USEDDATE", "+MATINUSED.DESCRIPTION", "+MATINUSED_PROJECTID.PROJECTNO", "-MATINUSED_PROJECTID.PROJECTNAME"},
         {}, 0, 1},
        {"TNvxReportProjectSurveyList", -1, "Project Surveys",
         {QStringLiteral("PROJECTSURVEY|AND (PROJECTSURVEY.SURVEYDATE BETWEEN PARAMDATE1 AND PARAMDATE2)|")},
         {"+PROJECTSURVEY.SURVEYNO", "+PROJECTSURVEY.SURVEYDATE", "+PROJECTSURVEY.SURVEYOR", "+PROJECTSURVEY.DESCRIPTION",
          "+PROJECTSURVEY_PROJECTID.PROJECTNO", "+PROJECTSURVEY_PROJECTID.PROJECTNAME"},
         {}, 0, 1},
        {"TNvxReportProjectEndingList", -1, "Project(s) Ending",
         {QStringLiteral("PROJECTENDING|AND (PROJECTENDING.ENDINGDATE BETWEEN PARAMDATE1 AND PARAMDATE2)|")},
         {"+PROJECTENDING.ENDINGDATE", "+PROJECTENDING.DESCRIPTION", "+PROJECTENDING_PROJECTID.PROJECTNO", "+PROJECTENDING_PROJECTID.PROJECTNAME"},
         {}, 0, 1},
        {"TNvxReportWpaCategory", -1, "WPA Categories", {QStringLiteral("PPACATEGORY||")}, {"+PPACATEGORY.NAME"}, {}, 0, -2},
    };
}

class ProjectReportDefinitionsTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so the registry is filled whichever test is
    // run and in whatever order. Without it the lookups by name would have no registration in this
    // suite to rely on.
    static void SetUpTestSuite() { RegisterProjectReports(); }
};

} // namespace

// Every class builds the elements given for it, is registered by its name, is not listed in
// the report index and carries its title; the printouts hide the grand total.
TEST_F(ProjectReportDefinitionsTest, EachClassBuildsItsTablesColumnsAndGroups)
{
    // The table is built once and kept in a local, because the loop holds references into it and
    // the list of names further down walks it again.
    const std::vector<DefinitionCase> cases = Cases();
    for (const DefinitionCase& c : cases) {
        // Adds the class name to the failure messages inside the loop; without it a differing list
        // would not tell which row it belongs to.
        SCOPED_TRACE(c.ClassName);
        const QString name = QLatin1String(c.ClassName);
        const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(name);
        // An assertion ends the whole test, so the rows after an unregistered class are not looked
        // at, while the expectations below let the loop go on.
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->GetIndexGroup(), c.IndexGroup);
        EXPECT_EQ(cls->GetReportTitle(), QLatin1String(c.Title));
        // Builds a new report for each row, so nothing written into one definition can reach the
        // next.
        const std::unique_ptr<TNvxReport> r = Built(name);
        ASSERT_TRUE(r);
        const TRptNode root = r->Definition();
        EXPECT_EQ(root.Text("REPORTCLASSNAME"), name);
        EXPECT_EQ(Tables(root), c.Tables);
        EXPECT_EQ(Columns(root), c.Columns);
        EXPECT_EQ(Groups(root), c.Groups);
        // Only rows with a positive division are checked, so for a list neither value is pinned
        // down.
        if (c.DividedColumns > 0) {
            EXPECT_EQ(root.Child("REPORTGROUPS").Integer("DEVIDEDCOLUMN"), c.DividedColumns);
            EXPECT_TRUE(root.Child("REPORTGROUPS").Flag("FIRSTCOLUMNSHOWASBLOCK"));
        }
        // The comparison with -2 lets -1 through as a value to check. Testing for a positive
        // number instead would drop the expectation of the labour cost adjustments.
        if (c.OptionParamDate > -2)
            EXPECT_EQ(root.Integer("OPTIONPARAMDATE"), c.OptionParamDate);
        // The category list is the one class left out here, so this test says nothing about its
        // grand total.
        if (name != QLatin1String("TNvxReportWpaCategory"))
            EXPECT_FALSE(root.Child("REPORTGRANDTOTAL").Flag("VISIBLE"));
    }
    // Collects the names in table order. The comparison of whole lists fails on a missing class,
    // an extra one or a changed order, which the lookups in the loop alone would not notice for an
    // extra class.
    QStringList names;
    for (const DefinitionCase& c : cases)
        names << QLatin1String(c.ClassName);
    EXPECT_EQ(ProjectReportClassNames(), names) << "every class of the table is registered, nothing more";
    // The bases must not be found by name, since a registered base could be built as if it were a
    // report of its own.
    for (const char* base : {"TNvxReportProject", "TNvxReportProjectFiltered", "TNvxReportViewJob", "TNvxReportByProject",
                             "TNvxReportByProject_Filter"})
        EXPECT_EQ(ReportClassRegistry().FindReportClass(QLatin1String(base)), nullptr) << base << " is a base";
}

namespace {

// Finds a column by alias, counting occurrences from 0. The counter goes down only on a matching
// name, because the name is tested first: with occurrence 1 the first match compares 1 with 0 and
// is passed over, the second compares 0 with 0 and is returned. With no match the result is an
// empty node.
TRptNode Column(const TRptNode& root, const QString& name, int occurrence = 0)
{
    const TRptList c = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < c.Count(); ++i)
        if (c[i].Text("ALIASNAME") == name && occurrence-- == 0)
            return c[i];
    return {};
}

// A missing column gives a marker text and not an empty list, so it cannot pass for a column that
// is there but has no scripts.
QStringList Scripts(const TRptNode& column) { return column ? column.List("USERSCRIPTS").Lines() : QStringList{QStringLiteral("<no column>")}; }

// Rows of view type 1 move 10 to the right and lose 10 in width, which leaves the right edge in
// place: left 50 and width 130 become 60 and 120, both ending at 180. The style is cleared before
// the test for type 0, so only rows of that type end up bold.
const QStringList Indent{"if (VIEW_PROJECTJOB.VIEWTYPE = 1) then begin",
                         "TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + 10;",
                         "TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - 10;",
                         "end;",
                         "TfrxMemoView(Sender).FONT.STYLE := 0;",
                         "if (VIEW_PROJECTJOB.VIEWTYPE = 0) then begin",
                         "TfrxMemoView(Sender).FONT.STYLE := fsBold;",
                         "end;"};
// Empties the text cells on view types -1 and 2. On a type 2 row the price cells with the subtotal
// script are then the ones that keep their text.
const QStringList BlankM{"if (VIEW_PROJECTJOB.VIEWTYPE =-1) or (VIEW_PROJECTJOB.VIEWTYPE =2) then begin",
                         "TfrxMemoView(Sender).Memo.Text := '';", "end;"};
// Keeps the cell on view type 1 only, so headings of type 0 and subtotals of type 2 show no unit,
// volume or factor.
const QStringList Job{"if (VIEW_PROJECTJOB.VIEWTYPE <> 1) then begin", "TfrxMemoView(Sender).Memo.Text := '';", "end;"};
// Frame and style are cleared first and then set again by type. Type 1 keeps its text without a
// line, type 2 keeps it in bold under a top line, and other types such as 0 and -1 are emptied.
// The mixed spelling of Sender and sender has to stay, because the script is compared letter by
// letter.
const QStringList Subtotal{"TfrxMemoView(sender).Frame.Typ := 0;",
                           "TfrxMemoView(Sender).FONT.STYLE := 0;",
                           "if (VIEW_PROJECTJOB.VIEWTYPE <> 1) then begin",
                           "  if (VIEW_PROJECTJOB.VIEWTYPE = 2) then begin",
                           "     TfrxMemoView(sender).Frame.Typ := ftTop;",
                           "     TfrxMemoView(sender).FONT.STYLE := fsBold;",
                           "  end else begin",
                           "     TfrxMemoView(Sender).Memo.Text := '';",
                           "  end;",
                           "end;"};

// Builds the script that adds an expression to a report variable on type 1 rows. Leaving the other
// types out keeps subtotals from being counted again: jobs of 100 and 50 followed by a type 2 row
// of 150 give 150, not 300.
QStringList Running(const char* variable, const char* expression)
{
    // The variable name fills both places marked %1, so the sum is read from and written to the
    // same variable.
    return {QStringLiteral("if (VIEW_PROJECTJOB.VIEWTYPE = 1) then begin"),
            QStringLiteral("  Report.Variables['%1'] := Report.Variables['%1'] + %2;").arg(QLatin1String(variable), QLatin1String(expression)),
            QStringLiteral("end;")};
}

// "LEFT ALIAS|left script|CENTRE ALIAS" per footer line of a total.
QStringList FooterLines(const TRptNode& total)
{
    // The lines of a label script are joined with a slash, so a script of several lines still
    // gives one string per footer line. A total without extra lines gives an empty list.
    QStringList out;
    const TRptList more = total.List("MOREFOOTER");
    for (int i = 0; i < more.Count(); ++i)
        out << more[i].Child("LEFTMEMO").Text("ALIASNAME") + u'|' + more[i].Child("LEFTMEMO").List("SCRIPTS").Lines().join(u'/') + u'|' +
                   more[i].Child("CENTERMEMO").Text("ALIASNAME");
    return out;
}

QStringList Variables(const TRptNode& root)
{
    // The starting value follows the equals sign exactly as stored. "ProjectNo= " therefore starts
    // as one blank, and any other project number differs from it, so the first project already
    // triggers the reset in the group script.
    QStringList out;
    const TRptList v = root.List("REPORTVARIABLE");
    for (int i = 0; i < v.Count(); ++i)
        out << v[i].Text("VARIABLENAME") + u'=' + v[i].Text("VARIABLEVALUE");
    return out;
}

} // namespace

// The RAB family: job numbers and texts indented and bold by view type, the job-only cells
// blanked elsewhere, the prices with their subtotal rule and running totals of job rows only,
// printed as the group totals; the project group restarts the totals when the project changes.
TEST_F(ProjectReportDefinitionsTest, TheRabCellsCountJobRowsOnlyAndRestartAtEachProject)
{
    // Each footer row names a label cell, its script and the value cell. The script usually
    // replaces the whole label text, which is why several lines can share CUSTOMFIELD8 as their
    // label and still read differently. The service line keeps its own text instead: a cell
    // showing 10 becomes "Service 10%". Resets lists the declared variables without ProjectNo,
    // which the group script sets to the new number and not to 0.
    struct {
        const char* Name;
        QStringList Footer;
        QStringList Variables;
        QStringList Resets;
    } cases[] = {
        {"TNvxReportRAB",
         {"PROJECT.SERVICEPC|TfrxMemoView(Sender).Memo.Text := 'Service '+ TfrxMemoView(sender).Memo.Text +'%';|PROJECT.SERVICEAMOUNT",
          "GET_REPORTCUSTOMFIELD.CUSTOMFIELD7|TfrxMemoView(Sender).Memo.Text := 'Total';|GET_REPORTCUSTOMFIELD.CUSTOMFIELD7",
          "GET_REPORTCUSTOMFIELD.CUSTOMFIELD8|TfrxMemoView(Sender).Memo.Text := 'Rounded Amount';|GET_REPORTCUSTOMFIELD.CUSTOMFIELD8",
          "GET_REPORTCUSTOMFIELD.CUSTOMFIELD8|TfrxMemoView(Sender).Memo.Text := 'Other Amount';|PROJECT.OTHERAMOUNT",
          "GET_REPORTCUSTOMFIELD.CUSTOMFIELD8|TfrxMemoView(Sender).Memo.Text := 'Project Amount';|PROJECT.PROJECTAMOUNT"},
         {"ProjectNo= ", "TotalPrice=", "TotalItemPrice=", "TotalCostPrice="},
         {"TotalPrice", "TotalItemPrice", "TotalCostPrice"}},
        {"TNvxReportRABIntern",
         {"PROJECT.SERVICEPC|TfrxMemoView(Sender).Memo.Text := 'Service '+ TfrxMemoView(sender).Memo.Text +'%';|PROJECT.SERVICEAMOUNT",
          "GET_REPORTCUSTOMFIELD.CUSTOMFIELD7|TfrxMemoView(Sender).Memo.Text := 'Total';|GET_REPORTCUSTOMFIELD.CUSTOMFIELD7",
          "GET_REPORTCUSTOMFIELD.CUSTOMFIELD8|TfrxMemoView(Sender).Memo.Text := 'Rounded Amount';|GET_REPORTCUSTOMFIELD.CUSTOMFIELD8",
          "GET_REPORTCUSTOMFIELD.CUSTOMFIELD8|TfrxMemoView(Sender).Memo.Text := 'Other Amount';|PROJECT.OTHERAMOUNT",
          "GET_REPORTCUSTOMFIELD.CUSTOMFIELD8|TfrxMemoView(Sender).Memo.Text := 'Addendum';|PROJECT.ADDENDUMAMOUNT",
          "GET_REPORTCUSTOMFIELD.CUSTOMFIELD8|TfrxMemoView(Sender).Memo.Text := 'Project Amount';|PROJECT.PROJECTAMOUNT"},
         {"ProjectNo= ", "TotalPrice=", "TotalItemPrice=", "TotalCostPrice=", "TotalRealItem=", "TotalRealLabor=", "TotalRealPrice="},
         {"TotalPrice", "TotalItemPrice", "TotalCostPrice", "TotalRealItem", "TotalRealLabor", "TotalRealPrice"}},
        {"TNvxReportAddendum",
         {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD8|TfrxMemoView(Sender).Memo.Text := 'Project Amount';|PROJECT.PROJECTAMOUNT"},
         {"ProjectNo= ", "TotalPrice=", "TotalItemPrice=", "TotalCostPrice="},
         {"TotalPrice", "TotalItemPrice", "TotalCostPrice"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::unique_ptr<TNvxReport> r = Built(QLatin1String(c.Name));
        ASSERT_TRUE(r);
        const TRptNode root = r->Definition();
        // The order of the two scripts is part of the expectation: indent and style come first,
        // then the emptying on types -1 and 2.
        for (const char* n : {"PROJECTJOB.JOBNO", "PROJECTJOB.DESCRIPTION", "PROJECTJOB.NOTES"})
            EXPECT_EQ(Scripts(Column(root, QLatin1String(n))), Indent + BlankM) << n;
        // QUANTITY is hidden in two of the reports and shown in the internal one, but it has the
        // same script in all three.
        for (const char* n : {"PROJECTJOB.JOBUNIT", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD2",
                              "GET_REPORTCUSTOMFIELD.CUSTOMFIELD3", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD4", "PROJECTJOB.FACTORQTY",
                              "PROJECTJOB.FACTORITEM", "PROJECTJOB.FACTORCOST", "PROJECTJOB.QUANTITY"})
            EXPECT_EQ(Scripts(Column(root, QLatin1String(n))), Job) << n;
        // The added expression repeats the formula of the column, ITEMPRICE times FACTORITEM, so
        // the variable sums what the cells of job rows show. Emptying the cell beforehand does no
        // harm, because the sum is taken from the fields and not from the cell text.
        EXPECT_EQ(Scripts(Column(root, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD5"))),
                  Job + Running("TotalItemPrice", "PROJECTJOB.ITEMPRICE*PROJECTJOB.FACTORITEM"));
        EXPECT_EQ(Scripts(Column(root, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD6"))),
                  Job + Running("TotalCostPrice", "PROJECTJOB.COSTPRICE*PROJECTJOB.FACTORCOST"));
        // The subtotal script leaves the text of type 2 rows in place, while the running part
        // skips them, so a subtotal is printed without entering the total.
        EXPECT_EQ(Scripts(Column(root, QStringLiteral("PROJECTJOB.UNITPRICE"))), Subtotal + Running("TotalPrice", "PROJECTJOB.UNITPRICE"));
        // The total takes its text from the variable. A plain sum over the rows of this column
        // would take in the subtotal rows as well.
        EXPECT_EQ(Column(root, QStringLiteral("PROJECTJOB.UNITPRICE")).Text("USERTOTALTEXT"), QStringLiteral("Report.Variables['TotalPrice']"));
        if (QLatin1String(c.Name) == QLatin1String("TNvxReportRABIntern")) {
            for (const char* n : {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD9", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD10"})
                EXPECT_EQ(Scripts(Column(root, QLatin1String(n))), Job) << n;
            // Pairs each price column with its own variable. These sums use the bare columns,
            // whereas TotalItemPrice and TotalCostPrice include the factors, so the internal
            // report carries both kinds side by side.
            const std::pair<const char*, const char*> real[] = {
                {"PROJECTJOB.ITEMPRICE", "TotalRealItem"}, {"PROJECTJOB.COSTPRICE", "TotalRealLabor"}, {"PROJECTJOB.REALPRICE", "TotalRealPrice"}};
            // The pair holds the column first, but Running takes the variable first, hence the
            // swapped arguments.
            for (const auto& [n, v] : real) {
                EXPECT_EQ(Scripts(Column(root, QLatin1String(n))), Subtotal + Running(v, n)) << n;
                EXPECT_EQ(Column(root, QLatin1String(n)).Text("USERTOTALTEXT"), QStringLiteral("Report.Variables['%1']").arg(QLatin1String(v)));
            }
        } else {
            // Without the internal totals these columns have only the subtotal script. The
            // variables TotalRealItem and TotalRealLabor are not declared in these reports, so a
            // script adding to them would have nothing to work on.
            EXPECT_EQ(Scripts(Column(root, QStringLiteral("PROJECTJOB.ITEMPRICE"))), Subtotal);
            EXPECT_EQ(Scripts(Column(root, QStringLiteral("PROJECTJOB.COSTPRICE"))), Subtotal);
        }
        EXPECT_TRUE(root.Child("USEDCOLUMNS").Flag("WORDWRAP"));
        EXPECT_TRUE(root.Child("COLUMHEADER").Flag("WORDWRAP"));
        // The first group is the one on the project number, as RabGroups lists it.
        const TRptNode project = root.Child("REPORTGROUPS").List("GROUP")[0];
        EXPECT_TRUE(project.Flag("SHOWTOTALFOOTERDESC"));
        // The number is stored and the sums are cleared only when the project differs from the one
        // remembered. Over rows of the projects A, A, B the sums go to 0 at the first A and at B.
        // Without this the total of B would include that of A.
        QStringList group{"if (Report.Variables['ProjectNo'] <> PROJECT.PROJECTNO) then begin",
                          "Report.Variables['ProjectNo'] := PROJECT.PROJECTNO;"};
        // The resets follow the order of the list in the case, so a new running total belongs in
        // both Variables and Resets, at the same relative place.
        for (const QString& v : c.Resets)
            group << QStringLiteral("Report.Variables['%1'] := 0;").arg(v);
        group << QStringLiteral("end;");
        EXPECT_EQ(project.List("SCRIPTS").Lines(), group);
        // The extra footer lines hang on the first total, that of UNITPRICE, and the other totals
        // of the internal report are not examined for any.
        EXPECT_EQ(FooterLines(project.List("GROUPCOLUMNTOTAL")[0]), c.Footer);
        EXPECT_EQ(Variables(root), c.Variables);
        // The second group orders the rows by VIEWNO and prints no header or footer, so it must
        // not draw a footer line either.
        const TRptNode order = root.Child("REPORTGROUPS").List("GROUP")[1];
        EXPECT_FALSE(order.Flag("FOOTERUNDERLINE"));
    }
}

// The RAB summary's project footer: the job total, then service, total, rounded, other and
// project amount, each a label cell and a value cell.
TEST_F(ProjectReportDefinitionsTest, TheRabSummaryFooterCarriesTheProjectsAmounts)
{
    const std::unique_ptr<TNvxReport> r = Built(QStringLiteral("TNvxReportRABSummary"));
    ASSERT_TRUE(r);
    // The summary has a single total in its project group, that of UNITPRICE, and the extra lines
    // belong to it.
    const TRptNode total = r->Definition().Child("REPORTGROUPS").List("GROUP")[0].List("GROUPCOLUMNTOTAL")[0];
    // The summary numbers its computed columns by itself: Total is CUSTOMFIELD1 and Rounded Amount
    // is CUSTOMFIELD2, where the RAB reports use 7 and 8. Lines copied between the two families
    // need these numbers changed.
    EXPECT_EQ(FooterLines(total),
              (QStringList{"PROJECT.SERVICEPC|TfrxMemoView(Sender).Memo.Text := 'Service '+ TfrxMemoView(sender).Memo.Text +'%';|PROJECT.SERVICEAMOUNT",
                           "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1|TfrxMemoView(Sender).Memo.Text := 'Total';|GET_REPORTCUSTOMFIELD.CUSTOMFIELD1",
                           "GET_REPORTCUSTOMFIELD.CUSTOMFIELD2|TfrxMemoView(Sender).Memo.Text := 'Rounded Amount';|GET_REPORTCUSTOMFIELD.CUSTOMFIELD2",
                           "GET_REPORTCUSTOMFIELD.CUSTOMFIELD2|TfrxMemoView(Sender).Memo.Text := 'Other Amount';|PROJECT.OTHERAMOUNT",
                           "GET_REPORTCUSTOMFIELD.CUSTOMFIELD2|TfrxMemoView(Sender).Memo.Text := 'Project Amount';|PROJECT.PROJECTAMOUNT"}));
}

namespace {

// A job-view report of the test's own: one column, then the writers in the order asked.
class ViewJobProbe : public TNvxReportViewJob {
public:
    // Has to be set before Construct, since DefineReport runs the steps while the report is being
    // built.
    std::function<void(ViewJobProbe&)> Steps;
    void DefineReport() override
    {
        // The base defines its part first, so the steps add their columns to a definition that is
        // already set up.
        TNvxReportViewJob::DefineReport();
        // The test for an empty function is needed because calling an empty std::function throws.
        if (Steps)
            Steps(*this);
    }
};

// A project-filter report of the test's own, with the related tables it is given.
template <class Base>
class ByProjectProbe : public Base {
public:
    // Only a null string falls back to the alias of the base. A string that is empty but not null
    // would be returned as the alias, so a case without one has to use QString().
    QString Alias;
    QString GetProjectTableAlias() const override { return Alias.isNull() ? Base::GetProjectTableAlias() : Alias; }
};

} // namespace

// The writers append to the column added last, twice when called twice, and govern that column
// only once another column follows.
TEST_F(ProjectReportDefinitionsTest, TheJobViewWritersAppendToTheColumnAddedLast)
{
    ViewJobProbe r;
    // The lambda captures nothing and works on the probe it is handed. Two writers follow the
    // first column and three the second, so the test can tell which column each of them went to.
    r.Steps = [](ViewJobProbe& p) {
        p.AddUsedColumn(QStringLiteral("PROJECTJOB.JOBNO"), true);
        p.AddSubtotalFrameScript();
        p.AddSubtotalFrameScript();
        p.AddUsedColumn(QStringLiteral("PROJECTJOB.JOBUNIT"), true);
        p.AddBlankUnlessViewType1();
        p.AddBlankOnViewTypeMinus1Or2();
        p.AddIndentAndBoldByViewType();
    };
    r.Construct(true);
    const TRptNode root = r.Definition();
    // Two calls give the script twice, so the writers do not look for one that is already there. A
    // report that wants it once has to call the writer once.
    EXPECT_EQ(Scripts(Column(root, QStringLiteral("PROJECTJOB.JOBNO"))), Subtotal + Subtotal);
    // The scripts stand in the order of the calls, which here differs on purpose from that of the
    // RAB text columns, where the indent precedes the emptying.
    EXPECT_EQ(Scripts(Column(root, QStringLiteral("PROJECTJOB.JOBUNIT"))), Job + BlankM + Indent);
}

// The project of the report-format dialog becomes a bound condition on the first table of the
// project alias (its letter case exact); none chosen leaves no condition; the contractor base
// adds the project type apart from the project, a blank between.
TEST_F(ProjectReportDefinitionsTest, TheChosenProjectIsABoundConditionOnTheFirstProjectTable)
{
    // Each added table starts with the filter "AND X.Y = 1", so that text in a result marks a
    // table left alone. A matched table loses it: with no project chosen the plain base leaves an
    // empty filter and the contractor base only the type condition. Of two PROJECT tables just the
    // first is changed. The last case uses another alias and gets the project condition without
    // the type. The conditions name PARAMPROJECTID, so the number 5 does not appear in them.
    struct {
        bool Contractor;
        QString Alias;       // null: the base's own
        const char* Tables;  // "TABLE:ALIAS" pairs, ';' apart
        int ProjectID;       // -1 none
        QStringList Filters; // each table's FIXEDFILTER after the preparation
    } cases[] = {
        {false, QString(), "PROJECT:PROJECT;PROJECTJOB:PROJECTJOB", -1, {"", "AND X.Y = 1"}},
        {false, QString(), "PROJECT:PROJECT;PROJECTJOB:PROJECTJOB", 5, {"AND PROJECT.PROJECTID = PARAMPROJECTID", "AND X.Y = 1"}},
        {false, QString(), "PROJECT:PROJECT;PROJECT:PROJECT", 5, {"AND PROJECT.PROJECTID = PARAMPROJECTID", "AND X.Y = 1"}},
        {false, QString(), "PROJECTJOB:PROJECTJOB", 5, {"AND X.Y = 1"}},
        {true, QString(), "PROJECT:CONTRACTORPROJECT", -1, {"AND CONTRACTORPROJECT.TYPEOFPROJECT = 1"}},
        {true, QString(), "PROJECT:CONTRACTORPROJECT", 5,
         {"AND CONTRACTORPROJECT.PROJECTID = PARAMPROJECTID AND CONTRACTORPROJECT.TYPEOFPROJECT = 1"}},
        {true, QString(), "PROJECT:ContractorProject", 5, {"AND X.Y = 1"}},
        {true, QStringLiteral("GET_PROJECT_COSTPOINT"), "GET_PROJECT_COSTPOINT:GET_PROJECT_COSTPOINT", 5,
         {"AND GET_PROJECT_COSTPOINT.PROJECTID = PARAMPROJECTID"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.Contractor).arg(QLatin1String(c.Tables)).arg(c.ProjectID).toStdString());
        // One pointer type serves both probes, because the contractor base derives from the plain
        // one. The calls below go through the common base and reach the overrides.
        std::unique_ptr<TNvxReportByProject> r;
        if (c.Contractor) {
            auto p = std::make_unique<ByProjectProbe<TNvxReportByProject_Filter>>();
            // Set before Construct, so the alias is already in force for whatever the build asks
            // of it. The plain branch sets none, as its cases have no alias of their own.
            p->Alias = c.Alias;
            r = std::move(p);
        } else {
            r = std::make_unique<ByProjectProbe<TNvxReportByProject>>();
        }
        r->Construct(true);
        // This node is taken before the tables are added and still shows them afterwards, so it
        // refers to the definition of the report and is not a copy of it.
        const TRptNode root = r->Definition();
        // The project type 1 stored for the dialog is the same one that the condition
        // TYPEOFPROJECT = 1 asks for, so the choice offered and the rows printed agree.
        if (c.Contractor) {
            EXPECT_TRUE(root.Child("REPORTFILTERPROJECT").Flag("VISIBLE"));
            EXPECT_EQ(root.Child("REPORTFILTERPROJECT").Integer("PROJECTTYPE"), 1);
        }
        // the tables every report joins come first
        const int before = root.Child("RELATEDTABLES").List("TABLE").Count();
        // "PROJECT:CONTRACTORPROJECT" gives the table name PROJECT and the alias
        // CONTRACTORPROJECT. The search goes by the alias, which is why it is written separately
        // from the name.
        for (const QString& pair : QString::fromLatin1(c.Tables).split(u';')) {
            const TRptNode t = r->AddRelatedTable(pair.section(u':', 0, 0), QString(), QStringLiteral("AND X.Y = 1"), QString());
            t.SetText("ALIASTABLENAME", pair.section(u':', 1, 1));
        }
        // The choice must be in the definition before the preparation reads it; -1 stands for no
        // project.
        root.Child("REPORTFILTERPROJECT").SetInteger("PROJECTID", c.ProjectID);
        // The preparation runs twice before anything is compared. If it appended its condition,
        // the text would appear two times, so the expected filters hold only when it overwrites
        // the old one.
        r->PrepareRelatedTables(root);
        // a second preparation (a refresh) writes the same
        r->PrepareRelatedTables(root);
        QStringList filters;
        const TRptList t = root.Child("RELATEDTABLES").List("TABLE");
        // The case tables come after the first ones in the order they were added, which is the
        // order of the expected filters.
        for (int i = before; i < t.Count(); ++i)
            filters << t[i].Text("FIXEDFILTER");
        EXPECT_EQ(filters, c.Filters);
    }
}

// The document number narrows a filtered report to that document: the key column compares for
// equality with the number as a literal the generator binds, whatever the number holds.
TEST_F(ProjectReportDefinitionsTest, TheDocumentNumberNarrowsThroughTheKeyColumnByEquality)
{
    // The numbers hold characters with a meaning elsewhere: the quote ends an SQL literal, the
    // percent sign and the underscore are wildcards of LIKE, and %1 is a place for QString::arg.
    // Compared by equality, K_1 finds that document and not KA1 too.
    const struct {
        const char* Name;
        const char* Column;
    } cases[] = {{"TNvxReportRAB", "PROJECT.PROJECTNO"}, {"TNvxReportRABSummary", "PROJECT.PROJECTNO"},
                 {"TNvxReportProjectStdCost", "PROJECTSTANDARDCOST.STANDARDNO"}};
    for (const auto& c : cases)
        for (const char* number : {"K-1", "K'1", "K%1", "K_1"}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.Name), QLatin1String(number)).toStdString());
            const std::unique_ptr<TNvxReport> r = Built(QLatin1String(c.Name));
            ASSERT_TRUE(r);
            // The text is set on a report that is already built, and the filter shows up in its
            // existing key column. Each number gets a new report, so filters of earlier rounds
            // cannot add up.
            r->SetFilterText(QLatin1String(number));
            // A quote inside a literal is written twice in SQL, so K'1 is expected as
            // "PROJECT.PROJECTNO = 'K''1'".
            QString quoted = QLatin1String(number);
            quoted.replace(u'\'', QStringLiteral("''"));
            // Column and number go into one arg call. With two calls in a row, the "%1" in the
            // number K%1 could be taken for a place to fill.
            EXPECT_EQ(Column(r->Definition(), QLatin1String(c.Column)).List("FILTERS").Lines(),
                      QStringList{QStringLiteral("%1 = '%2'").arg(QLatin1String(c.Column), quoted)});
        }
}

// The job-and-detail listings: the row script keeps the job's columns to the first row of its
// block and the detail kind to the first row of each kind; the job footer reads "Total Of" and
// the job; only job lines are listed unless the user clears the line-type filter.
TEST_F(ProjectReportDefinitionsTest, TheListingsPrintAJobAndAKindOnTheirFirstRowOnly)
{
    // Both listings have the same scripts and differ only in the detail source, whose name is put
    // into the expected text through d.
    for (const auto& [name, detail] : {std::pair{"TNvxReportRABwithMaterial", "VIEWPROJECTJOBDETAIL"}, std::pair{"TNvxReportRAP", "VIEWPROJECTJOBDETAILRAP"}}) {
        SCOPED_TRACE(name);
        const std::unique_ptr<TNvxReport> r = Built(QLatin1String(name));
        ASSERT_TRUE(r);
        const TRptNode root = r->Definition();
        const QString d = QLatin1String(detail);
        // With rows of job 7 and the kinds 0, 0, 1, the first row sets both flags to 1, the second
        // sets both to 0, and the third sets only FirstDetailType to 1. A new job stores its kind
        // and sets the flag again, so its kind is printed even when the job before ended with the
        // same one. A first row with line type 0 gets -1 instead. The indents and the blank after
        // the last "begin" are compared too.
        EXPECT_EQ(root.Child("USEDCOLUMNS").List("SCRIPTS").Lines(),
                  (QStringList{"  if Report.Variables['JobId'] <> PROJECTJOB.ID then begin", "    Report.Variables['JobId'] := PROJECTJOB.ID;",
                               "    Report.Variables['FirstJobId'] := 1;", "    Report.Variables['DetailType'] := " + d + ".DETAILTYPE;",
                               "    Report.Variables['FirstDetailType'] := 1;",
                               "    if PROJECTJOB.LINETYPE = 0 then Report.Variables['FirstDetailType'] := -1;", "  end else begin ",
                               "    Report.Variables['FirstJobId'] := 0;", "    if Report.Variables['DetailType'] <> " + d + ".DETAILTYPE then begin",
                               "      Report.Variables['FirstDetailType'] := 1;", "      Report.Variables['DetailType'] := " + d + ".DETAILTYPE;",
                               "    end else Report.Variables['FirstDetailType'] := 0;", "  end;"}));
        // JobId starts at 0, so the first row counts as a new job as long as its ID is not 0.
        EXPECT_EQ(Variables(root), (QStringList{"JobId=0", "FirstJobId=0", "DetailType=0", "FirstDetailType=0"}));
        EXPECT_EQ(Scripts(Column(root, QStringLiteral("PROJECTJOB.JOBNO"))), QStringList{"TfrxMemoView(Sender).Visible := Report.Variables['FirstJobId'] = 1;"});
        EXPECT_EQ(Scripts(Column(root, d + QStringLiteral(".DETAILTYPE"))),
                  QStringList{"TfrxMemoView(Sender).Visible := Report.Variables['FirstDetailType'] = 1;"});
        // The item number is printed on every row except where the flag is -1, that is on the
        // first row of a job with line type 0. A test for 1, as used for the kind, would hide it
        // on the further rows of each kind.
        EXPECT_EQ(Scripts(Column(root, d + QStringLiteral(".ITEMCOSTNO"))),
                  QStringList{"TfrxMemoView(Sender).Visible := Report.Variables['FirstDetailType'] <> -1;"});
        // The default filter lets only line type 1 through, so the -1 branch of the row script
        // comes into play once the user clears it.
        EXPECT_EQ(Column(root, QStringLiteral("PROJECTJOB.LINETYPE")).List("FILTERS").Lines(), QStringList{"PROJECTJOB.LINETYPE in ('1')"});
        // The second group is the one on PROJECTJOB.LINENO, whose footer carries the totals of a
        // job.
        const TRptNode job = root.Child("REPORTGROUPS").List("GROUP")[1];
        EXPECT_TRUE(job.Flag("SHOWTOTALFOOTERDESC"));
        EXPECT_EQ(job.List("SCRIPTS").Lines(), QStringList{"Footer2Column0.Memo.Text := 'Total Of ' + PROJECTJOB.DESCRIPTION;"});
    }
    // The loop has already asserted that this class can be built, so the result is used here
    // without another check.
    const std::unique_ptr<TNvxReport> rap = Built(QStringLiteral("TNvxReportRAP"));
    EXPECT_TRUE(rap->Definition().Child("REPORTFILTERPROJECT").Flag("VISIBLE"));
    EXPECT_EQ(rap->Definition().Child("REPORTFILTERPROJECT").Integer("PROJECTTYPE"), 1);
    // The table is PROJECT under another alias, and the joins, the header columns and the project
    // condition all go by that alias. The table rows of the first test show the name only, so a
    // changed alias would be caught here and not there.
    EXPECT_EQ(rap->Definition().Child("RELATEDTABLES").List("TABLE")[0].Text("ALIASTABLENAME"), QStringLiteral("CONTRACTORPROJECT"));
}
