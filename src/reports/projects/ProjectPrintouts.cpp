/*
 * Builds the definitions of the printed project reports: tables and joins, columns, groups, totals
 * and the script lines that run while a report prints. A DefineReport starts with that of its base
 * class and then adds its parts to the tree Definition() hands out. Several helpers act on the
 * column, group or total added last, so the order of calls carries meaning. TNvxReportRAB splits
 * its work into small steps that its variants extend or replace, while the job-and-detail listings
 * share free functions for their row script, cells and groups.
 */
#include "reports/projects/ProjectPrintouts.h"

#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityText.h"
#include "reports/projects/ProjectReportText.h"
#include "rtl/Format.h"

#include <iterator>
#include <utility>

namespace PrjTxt = ProjectReportText;

namespace {

// Ten captions, printed in this order; in the two columns the project reports here ask for they
// make five rows. The strings are aliases under the table name PROJECT, which is why the reports
// that rename that table to CONTRACTORPROJECT list their own captions.
const char* const ProjectHeaderColumns[] = {"PROJECT.PROJECTNO",   "PROJECT.PROJECTNAME", "PROJECT.PROJECTTYPE", "PROJECT.PROJECTSTATE",
                                            "PROJECT.LOCATION",    "PROJECT.MANAGERNAME", "PROJECT.CONTRACTNO",  "PROJECT.SPKNO",
                                            "PROJECT.START_DATE",  "PROJECT.FINSHED_DATE"};

// Leaves out root projects. COALESCE makes a null ISROOT count as 0, so a project whose flag was
// not filled in is still printed; a bare ISROOT = 0 would drop it, because in SQL a comparison
// with null is not true. The text opens with AND as it continues a condition.
const QString NotRootFilter = QStringLiteral("AND (COALESCE(PROJECT.ISROOT, 0) =0 )");

// The group header prints its columns as caption-and-value pairs, in that many columns.
void BlockHeader(const TRptNode& root, int columns)
{
    // Both settings sit on the REPORTGROUPS node and so hold for the report as a whole, not for a
    // single group. That is why it makes no difference whether the groups have been added yet.
    const TRptNode groups = root.Child("REPORTGROUPS");
    groups.SetInteger("DEVIDEDCOLUMN", columns);
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
}

// Appends to the captions a group already has, which lets the overview report add two amounts
// behind the project captions. The group is passed in, so unlike the footer helpers this one does
// not depend on which group came last.
void AddGroupColumns(const TRptNode& group, std::initializer_list<const char*> columns)
{
    for (const char* c : columns)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(c));
}

// The label script of a footer cell: its text replaced by the label.
QString LabelScript(const QString& label)
{
    // The label becomes a string literal inside script text. The format puts no quotes round it,
    // so the quoting is left to ProjectScriptQuoted.
    return Format(QStringLiteral("TfrxMemoView(Sender).Memo.Text := %s;"), {ProjectScriptQuoted(label)});
}

// The service line's label: the word, the percentage the cell prints, a percent sign.
QString ServiceScript()
{
    // Here the format itself holds the quotes, because the blank after the label belongs to the
    // same literal. A quote within the label therefore has to be doubled by hand, as Pascal script
    // wants it: Owner's fee becomes Owner''s fee. Left single, it would end the literal early.
    QString label = PrjTxt::LBL_SERVICE.Text();
    label.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The percent sign comes in as an argument, so Format does not take it for the start of a
    // placeholder. With the label Service and a cell that prints 10, the cell ends up as "Service
    // 10%".
    return Format(QStringLiteral("TfrxMemoView(Sender).Memo.Text := '%s '+ TfrxMemoView(sender).Memo.Text +'%s';"),
                  {label, QStringLiteral("%")});
}

// One right out of the list is enough. Without a rights object, or with an empty list, the answer
// is no.
bool HoldsRight(std::initializer_list<const char*> columns)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!rights)
        return false;
    for (const char* c : columns)
        if (rights->HasRight(QLatin1String(c)))
            return true;
    return false;
}

// One footer line under the total added last to the last group: a label cell whose script
// sets its text, and a value cell. The total starts with one empty footer line; the first label
// fills it.
void AddTotalFooterLine(const TRptNode& root, const QString& labelColumn, const QString& labelScript, const QString& valueColumn)
{
    // The group and its total are looked up anew on each call. A caller must have added the total
    // already and must write its footer lines before adding another total or group, or they land
    // in the wrong place. With no group or no total the call returns and writes nothing.
    const TRptNode group = root.Child("REPORTGROUPS").List("GROUP").Last();
    const TRptNode total = group ? group.List("GROUPCOLUMNTOTAL").Last() : TRptNode();
    if (!total)
        return;
    const TRptList more = total.List("MOREFOOTER");
    TRptNode line = more.Last();
    // A line counts as free only while both of its aliases are empty. The first call fills the
    // line that came with the total, the second finds it taken and appends. Five calls thus give
    // five lines, and not six with a blank one on top.
    if (!line || !line.Child("LEFTMEMO").Text("ALIASNAME").isEmpty() || !line.Child("CENTERMEMO").Text("ALIASNAME").isEmpty())
        line = more.Add();
    const TRptNode left = line.Child("LEFTMEMO");
    left.SetText("ALIASNAME", labelColumn);
    // The script starts from what the label column prints. The service line keeps that text as its
    // percentage, while the scripts made by LabelScript overwrite it.
    left.List("SCRIPTS").AddLine(labelScript);
    line.Child("CENTERMEMO").SetText("ALIASNAME", valueColumn);
}

} // namespace

// Appends without looking at what the group holds, so a second call on the same group would print
// the captions twice.
void AddProjectHeaderColumns(const TRptNode& group)
{
    for (const char* c : ProjectHeaderColumns)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(c));
}

// ------------------------------------------------------------------ TNvxReportRAB

QString TNvxReportRAB::GetReportTitle()
{
    return PrjTxt::RAB_TITLE.Text();
}

// Gives the script text that stands for a report variable. The same text serves for reading and
// for assigning, so a name written once here reaches both sides of a sum.
QString TNvxReportRAB::VariableRef(const QString& name)
{
    return Format(QStringLiteral("Report.Variables[%s]"), {ProjectScriptQuoted(name)});
}

// Gives the last column a total that the script adds up itself: on a row of VIEWTYPE 1 the
// variable grows by the expression, and USERTOTALTEXT makes the total print the variable. Other
// rows are passed over. With 300 on a row of another type and 100 and 200 on two rows of type 1,
// the variable ends at 300 and not at 600. The variable also needs its entry in AddReportVariables
// and its zero in AddGroupResetScript.
void TNvxReportRAB::AddRunningTotal(const QString& variable, const QString& expression)
{
    const TRptNode column = Definition().Child("USEDCOLUMNS").List("COLUMN").Last();
    // Without a column there is nothing to hang the script on, and the call does nothing.
    if (!column)
        return;
    const QString ref = VariableRef(variable);
    const TRptList scripts = column.List("USERSCRIPTS");
    scripts.AddLine(Format(QStringLiteral("if (VIEW_PROJECTJOB.VIEWTYPE = %d) then begin"), {1}));
    scripts.AddLine(Format(QStringLiteral("  %s := %s + %s;"), {ref, ref, expression}));
    scripts.AddLine(QStringLiteral("end;"));
    column.SetText("USERTOTALTEXT", ref);
}

// For columns whose own field is summed: the alias serves as the expression. A column with a
// CUSTOMVALUE cannot go this way, because its alias names a computed field; it passes the product
// itself to AddRunningTotal.
void TNvxReportRAB::AddRunningTotalOfColumn(const QString& variable)
{
    const TRptNode column = Definition().Child("USEDCOLUMNS").List("COLUMN").Last();
    if (column)
        AddRunningTotal(variable, column.Text("ALIASNAME"));
}

// The number n is the identity of the column. The footer lines name fields 7 and 8 and
// TNvxReportRABIntern goes on with 9 and 10, so a new column needs a number not yet in use. The
// value is a formula in which other fields stand in square brackets.
TRptNode TNvxReportRAB::AddCustomColumn(int n, bool visible, const QString& title, const QString& value)
{
    const TRptNode c = AddUsedColumn(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD%1").arg(n), visible);
    c.SetText("TITLE", title);
    c.SetText("CUSTOMVALUE", value);
    return c;
}

void TNvxReportRAB::AddFooterLine(const QString& labelColumn, const QString& labelScript, const QString& valueColumn)
{
    AddTotalFooterLine(Definition(), labelColumn, labelScript, valueColumn);
}

void TNvxReportRAB::AddLabelFooterLine(const QString& labelColumn, const QString& label, const QString& valueColumn)
{
    AddFooterLine(labelColumn, LabelScript(label), valueColumn);
}

// Writes to the group added last and does nothing when there is none. The lines meant for the
// project group must therefore be complete before AddJobViewGroup adds the next one.
void TNvxReportRAB::AddGroupScriptLine(const QString& line)
{
    const TRptNode group = Definition().Child("REPORTGROUPS").List("GROUP").Last();
    if (group)
        group.List("SCRIPTS").AddLine(line);
}

// The frame the variants fill in by replacing single steps. The project group has to be finished
// before the job-view group is added, since totals, footer lines and script lines go to the last
// group. The variables may come at the end, because the scripts only mention them by name until
// the report runs.
void TNvxReportRAB::DefineReport()
{
    TNvxReportViewJob::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTables();
    AddJobColumns();
    root.Child("USEDCOLUMNS").SetFlag("WORDWRAP", true);
    root.Child("COLUMHEADER").SetFlag("WORDWRAP", true);
    BlockHeader(root, 2);
    AddProjectGroup();
    AddJobViewGroup();
    AddReportVariables();
    // The sums are set back to zero for each project, so a grand total printed from the same
    // variables would show no more than the last project's amounts.
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

void TNvxReportRAB::AddRelatedTables()
{
    AddRelatedTable(QStringLiteral("PROJECT"), QString(), NotRootFilter, QString());
    // VIEW_PROJECTJOB takes arguments, so its join text begins with the argument list and the ON
    // part follows. If GetJobViewKind gives 2, the text starts with "(PROJECT.PROJECTID, 1, 2)
    // ON". PROJECT must be listed before it, as the first argument comes from there.
    AddRelatedTable(QStringLiteral("VIEW_PROJECTJOB"), QString(), QString(),
                    Format(QStringLiteral("(PROJECT.PROJECTID, 1, %d) ON PROJECT.PROJECTID = VIEW_PROJECTJOB.PROJECTID"), {GetJobViewKind()}));
    // The view supplies the row number and the row type, while the job's own fields come from
    // PROJECTJOB through JOBID. The table therefore has to follow the view.
    AddRelatedTable(QStringLiteral("PROJECTJOB"), QString(), QString(), QStringLiteral("ON VIEW_PROJECTJOB.JOBID = PROJECTJOB.ID"));
}

// The order of the calls counts twice. It is the order of the columns, and the script helpers
// called after a column are meant for that column, so a new column must not be put between a
// column and its helpers.
void TNvxReportRAB::AddJobColumns()
{
    for (const char* c : {"PROJECT.PROJECTNO", "PROJECT.RABAMOUNT", "PROJECT.SERVICEPC", "PROJECT.SERVICEAMOUNT"})
        AddUsedColumn(QLatin1String(c), false);
    // Fields 7 and 8 are hidden as columns and serve the footer. With a RABAMOUNT of 1000, a
    // SERVICEAMOUNT of 100 and a ROUNDEDAMOUNT of 5, field 7 gives 1100 and field 8 gives 1105.
    AddCustomColumn(7, false, PrjTxt::LBL_TOTAL.Text(), QStringLiteral("[PROJECT.RABAMOUNT] + [PROJECT.SERVICEAMOUNT]"));
    AddCustomColumn(8, false, PrjTxt::LBL_ROUNDED_AMOUNT.Text(),
                    QStringLiteral("[PROJECT.RABAMOUNT] + [PROJECT.SERVICEAMOUNT]+[PROJECT.ROUNDEDAMOUNT]"));
    // VIEWTYPE is not shown but is read on each row by the running-total scripts, so it has to
    // stay in this list.
    for (const char* c : {"PROJECT.ROUNDEDAMOUNT", "PROJECT.OTHERAMOUNT", "PROJECT.ADDENDUMAMOUNT", "PROJECT.PROJECTAMOUNT",
                          "VIEW_PROJECTJOB.VIEWNO", "VIEW_PROJECTJOB.VIEWTYPE"})
        AddUsedColumn(QLatin1String(c), false);
    AddUsedColumn(QStringLiteral("PROJECTJOB.JOBNO"), true);
    AddIndentAndBoldByViewType();
    AddBlankOnViewTypeMinus1Or2();
    AddUsedColumn(QStringLiteral("PROJECTJOB.DESCRIPTION"), true).SetInteger("WIDTH", 130);
    AddIndentAndBoldByViewType();
    AddBlankOnViewTypeMinus1Or2();
    AddUsedColumn(QStringLiteral("PROJECTJOB.NOTES"), true).SetInteger("WIDTH", 130);
    AddIndentAndBoldByViewType();
    AddBlankOnViewTypeMinus1Or2();
    AddUsedColumn(QStringLiteral("PROJECTJOB.JOBUNIT"), true);
    AddBlankUnlessViewType1();
    // The volume is the quantity times its factor: a QUANTITY of 10 with a FACTORQTY of 2 prints
    // 20.
    AddCustomColumn(1, true, PrjTxt::CAP_VOLUME.Text(), QStringLiteral("[PROJECTJOB.QUANTITY] * [PROJECTJOB.FACTORQTY]"));
    AddBlankUnlessViewType1();
    // The field UNITPRICE holds the amount of the whole job, in spite of its name, so the price of
    // one unit is that amount divided by the volume: 1000 over 10 * 2 prints 50. The undivided
    // amount is the PROJECTJOB.UNITPRICE column further down.
    AddCustomColumn(2, true, PrjTxt::CAP_UNIT_PRICE.Text(), QStringLiteral("[PROJECTJOB.UNITPRICE]/([PROJECTJOB.QUANTITY] * [PROJECTJOB.FACTORQTY])"));
    AddBlankUnlessViewType1();
    // Worked from left to right: an ITEMPRICE of 600 over a QUANTITY of 10, times a FACTORITEM of
    // 1.5, gives 90 for one unit. Field 5 leaves the division out and gives 900 for the job.
    // Fields 4 and 6 do the same with COSTPRICE and FACTORCOST.
    AddCustomColumn(3, false, PrjTxt::CAP_ITEM.Text(), QStringLiteral("[PROJECTJOB.ITEMPRICE] / [PROJECTJOB.QUANTITY]*[PROJECTJOB.FACTORITEM]"));
    AddBlankUnlessViewType1();
    AddCustomColumn(4, false, PrjTxt::CAP_LABOUR.Text(), QStringLiteral("[PROJECTJOB.COSTPRICE] / [PROJECTJOB.QUANTITY]*[PROJECTJOB.FACTORCOST]"));
    AddBlankUnlessViewType1();
    AddCustomColumn(5, false, PrjTxt::CAP_ITEM_PRICE.Text(), QStringLiteral("[PROJECTJOB.ITEMPRICE]*[PROJECTJOB.FACTORITEM]"));
    AddBlankUnlessViewType1();
    // The same product as in the column's formula, but written for the script and so without
    // brackets. The two must be changed together, or the total no longer agrees with the rows
    // above it.
    AddRunningTotal(QStringLiteral("TotalItemPrice"), QStringLiteral("PROJECTJOB.ITEMPRICE*PROJECTJOB.FACTORITEM"));
    AddCustomColumn(6, false, PrjTxt::CAP_LABOUR_PRICE.Text(), QStringLiteral("[PROJECTJOB.COSTPRICE]*[PROJECTJOB.FACTORCOST]"));
    AddBlankUnlessViewType1();
    AddRunningTotal(QStringLiteral("TotalCostPrice"), QStringLiteral("PROJECTJOB.COSTPRICE*PROJECTJOB.FACTORCOST"));
    AddUsedColumn(QStringLiteral("PROJECTJOB.UNITPRICE"), true);
    AddSubtotalFrameScript();
    // Must come straight after its column, as the alias to sum is read from the last one in the
    // list.
    AddRunningTotalOfColumn(QStringLiteral("TotalPrice"));
    for (const char* c : {"PROJECTJOB.FACTORQTY", "PROJECTJOB.FACTORITEM", "PROJECTJOB.FACTORCOST"}) {
        AddUsedColumn(QLatin1String(c), false);
        AddBlankUnlessViewType1();
    }
    AddPriceColumns();
}

// The raw fields behind the formulas above, defined but not shown. They form a step of their own
// because TNvxReportRABIntern shows them and gives the prices running totals.
void TNvxReportRAB::AddPriceColumns()
{
    AddUsedColumn(QStringLiteral("PROJECTJOB.QUANTITY"), false);
    AddBlankUnlessViewType1();
    AddUsedColumn(QStringLiteral("PROJECTJOB.ITEMPRICE"), false);
    AddSubtotalFrameScript();
    AddUsedColumn(QStringLiteral("PROJECTJOB.COSTPRICE"), false);
    AddSubtotalFrameScript();
}

void TNvxReportRAB::AddProjectGroup()
{
    // The group's script is put together in pieces: the condition is opened here,
    // AddGroupResetScript writes its body, and the closing "end;" is added last. Because the
    // condition compares the stored number with the current one, a header that runs again for the
    // same project leaves the sums alone.
    const TRptNode g = AddReportGroup(QStringLiteral("PROJECT.PROJECTNO"), QStringLiteral("ASC"), true, false, false, true,
                                      Format(QStringLiteral("if (%s <> PROJECT.PROJECTNO) then begin"), {VariableRef(QStringLiteral("ProjectNo"))}),
                                      QString());
    // The footer carries the job total and the project's amounts under it.
    g.SetFlag("SHOWGROUPFOOTER", true);
    AddProjectHeaderColumns(g);
    // The total has to exist before the footer lines, which attach themselves to the last total of
    // the group.
    AddGroupColumnTotal(QStringLiteral("PROJECTJOB.UNITPRICE"));
    AddTotalFooterLines();
    AddGroupResetScript();
    // Closes the block opened with the group. A script line added after this one would run without
    // the condition.
    AddGroupScriptLine(QStringLiteral("end;"));
}

// Five lines in printing order: service, total, rounded amount, other amount and project amount.
// Apart from the service line, the label cells show nothing of the column they are bound to, since
// the script replaces their text. That is why several lines can share field 8 for the label and
// differ only in the value column.
void TNvxReportRAB::AddTotalFooterLines()
{
    AddFooterLine(QStringLiteral("PROJECT.SERVICEPC"), ServiceScript(), QStringLiteral("PROJECT.SERVICEAMOUNT"));
    AddFooterLine(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD7"), LabelScript(PrjTxt::LBL_TOTAL.Text()),
                  QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD7"));
    AddLabelFooterLine(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD8"), PrjTxt::LBL_ROUNDED_AMOUNT.Text(),
                       QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD8"));
    AddLabelFooterLine(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD8"), PrjTxt::LBL_OTHER_AMOUNT.Text(), QStringLiteral("PROJECT.OTHERAMOUNT"));
    // The project amount is written through its own step, so a variant can put a line in front of
    // it without repeating the four above.
    AddProjectAmountLine();
}

void TNvxReportRAB::AddProjectAmountLine()
{
    AddLabelFooterLine(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD8"), PrjTxt::LBL_PROJECT_AMOUNT.Text(),
                       QStringLiteral("PROJECT.PROJECTAMOUNT"));
}

// The body of the block AddProjectGroup has opened. The new number is stored so that the condition
// fails until the next project; without that line the sums would be cleared each time the script
// runs. A sum missing from the list would carry one project's amount into the next.
void TNvxReportRAB::AddGroupResetScript()
{
    AddGroupScriptLine(Format(QStringLiteral("%s := PROJECT.PROJECTNO;"), {VariableRef(QStringLiteral("ProjectNo"))}));
    for (const char* v : {"TotalPrice", "TotalItemPrice", "TotalCostPrice"})
        AddGroupScriptLine(Format(QStringLiteral("%s := 0;"), {VariableRef(QLatin1String(v))}));
}

// Carries no captions and no totals; it sorts the rows by VIEWNO within the project, which keeps
// the jobs in the order the view numbers them.
void TNvxReportRAB::AddJobViewGroup()
{
    AddReportGroup(QStringLiteral("VIEW_PROJECTJOB.VIEWNO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

// ProjectNo starts as a single blank and not empty, so the number of the first project already
// differs from it and the reset runs at once. The three sums get no start value here because that
// first reset sets them to 0.
void TNvxReportRAB::AddReportVariables()
{
    const TRptList variables = Definition().List("REPORTVARIABLE");
    variables.AddVariable(QStringLiteral("ProjectNo")).SetText("VARIABLEVALUE", QStringLiteral(" "));
    for (const char* v : {"TotalPrice", "TotalItemPrice", "TotalCostPrice"})
        variables.AddVariable(QLatin1String(v));
}

// ------------------------------------------------------------------ TNvxReportRABIntern

QString TNvxReportRABIntern::GetReportTitle()
{
    return PrjTxt::RAB_TITLE.Text() + PrjTxt::RAB_INTERNAL_SUFFIX.Text();
}

// Adds the costs without their factors to the columns of the base report. With an ITEMPRICE of 600
// and a QUANTITY of 10 field 9 gives 60, which field 3 would still multiply by FACTORITEM.
void TNvxReportRABIntern::AddJobColumns()
{
    TNvxReportRAB::AddJobColumns();
    AddCustomColumn(9, false, PrjTxt::CAP_ITEM.Text(), QStringLiteral("[PROJECTJOB.ITEMPRICE] / [PROJECTJOB.QUANTITY]"));
    AddBlankUnlessViewType1();
    AddCustomColumn(10, false, PrjTxt::CAP_COST.Text(), QStringLiteral("[PROJECTJOB.COSTPRICE] / [PROJECTJOB.QUANTITY]"));
    AddBlankUnlessViewType1();
    // Ties each price column to the variable that sums it. The three variable names appear again
    // in AddGroupResetScript and AddReportVariables below and must stay the same in all three
    // places.
    const std::pair<const char*, const char*> prices[] = {
        {"PROJECTJOB.ITEMPRICE", "TotalRealItem"}, {"PROJECTJOB.COSTPRICE", "TotalRealLabor"}, {"PROJECTJOB.REALPRICE", "TotalRealPrice"}};
    // The frame script and the running total follow their column within the same pass, because the
    // running total takes its alias from the column added last.
    for (const auto& [column, variable] : prices) {
        AddUsedColumn(QLatin1String(column), true);
        AddSubtotalFrameScript();
        AddRunningTotalOfColumn(QLatin1String(variable));
    }
}

// Replaces the base step and leaves ITEMPRICE and COSTPRICE out. The loop at the end of
// AddJobColumns adds them as shown columns, so adding them here as well would define them twice.
void TNvxReportRABIntern::AddPriceColumns()
{
    AddUsedColumn(QStringLiteral("PROJECTJOB.QUANTITY"), true);
    AddBlankUnlessViewType1();
}

// The base step has already hung the footer lines on the UNITPRICE total, so the three totals
// added now come without them. If these totals came first, the lines would attach themselves to
// REALPRICE, the last one. The group is still the last here, as AddJobViewGroup is called
// afterwards.
void TNvxReportRABIntern::AddProjectGroup()
{
    TNvxReportRAB::AddProjectGroup();
    for (const char* c : {"PROJECTJOB.ITEMPRICE", "PROJECTJOB.COSTPRICE", "PROJECTJOB.REALPRICE"})
        AddGroupColumnTotal(QLatin1String(c));
}

// The addendum line goes in first and stands directly above the project amount, which stays the
// closing line. The footer of this variant thus has six lines.
void TNvxReportRABIntern::AddProjectAmountLine()
{
    AddLabelFooterLine(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD8"), PrjTxt::LBL_ADDENDUM.Text(), QStringLiteral("PROJECT.ADDENDUMAMOUNT"));
    TNvxReportRAB::AddProjectAmountLine();
}

// These lines fall inside the condition because the base AddProjectGroup writes the closing "end;"
// only after this step has returned.
void TNvxReportRABIntern::AddGroupResetScript()
{
    TNvxReportRAB::AddGroupResetScript();
    for (const char* v : {"TotalRealItem", "TotalRealLabor", "TotalRealPrice"})
        AddGroupScriptLine(Format(QStringLiteral("%s := 0;"), {VariableRef(QLatin1String(v))}));
}

// Declared without a start value, like the sums of the base report; the reset for the first
// project brings them to 0.
void TNvxReportRABIntern::AddReportVariables()
{
    TNvxReportRAB::AddReportVariables();
    for (const char* v : {"TotalRealItem", "TotalRealLabor", "TotalRealPrice"})
        Definition().List("REPORTVARIABLE").AddVariable(QLatin1String(v));
}

// ------------------------------------------------------------------ TNvxReportAddendum

QString TNvxReportAddendum::GetReportTitle()
{
    return PrjTxt::RAB_TITLE.Text() + Format(QStringLiteral(" (%s)"), {PrjTxt::LBL_ADDENDUM.Text()});
}

// Does not call the base step, so the service, total, rounded-amount and other-amount lines are
// left out. What remains starts on the blank line that comes with the UNITPRICE total, so no empty
// line stands above it.
void TNvxReportAddendum::AddTotalFooterLines()
{
    AddProjectAmountLine();
}

// ------------------------------------------------------------------ TNvxReportRABSummary

QString TNvxReportRABSummary::GetReportTitle()
{
    return PrjTxt::RABSUMMARY_TITLE.Text();
}

// Takes the jobs from PROJECTJOB directly and not through VIEW_PROJECTJOB. There are no row types
// to tell apart, so an ordinary group total does the sum and no script variables are needed.
void TNvxReportRABSummary::DefineReport()
{
    TNvxReportProjectFiltered::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("PROJECT"), QString(), NotRootFilter, QString());
    // Only jobs whose TOTALID is null take part. A job that points elsewhere through TOTALID is
    // neither listed nor added to the total in the footer.
    AddRelatedTable(QStringLiteral("PROJECTJOB"), QString(), QString(),
                    QStringLiteral("ON PROJECT.PROJECTID = PROJECTJOB.PROJECTID AND PROJECTJOB.TOTALID IS NULL"));
    for (const char* c : {"PROJECT.PROJECTNO", "PROJECT.RABAMOUNT", "PROJECT.SERVICEPC", "PROJECT.SERVICEAMOUNT"})
        AddUsedColumn(QLatin1String(c), false);
    // Fields 1 and 2 do here what 7 and 8 do in TNvxReportRAB: the amount with the service, then
    // the same with the rounding. The field numbers only have to be unique within one report.
    TRptNode c = AddUsedColumn(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), false);
    c.SetText("TITLE", PrjTxt::LBL_TOTAL.Text());
    c.SetText("CUSTOMVALUE", QStringLiteral("[PROJECT.RABAMOUNT] + [PROJECT.SERVICEAMOUNT]"));
    c = AddUsedColumn(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2"), false);
    c.SetText("TITLE", PrjTxt::LBL_ROUNDED_AMOUNT.Text());
    c.SetText("CUSTOMVALUE", QStringLiteral("[PROJECT.RABAMOUNT] + [PROJECT.SERVICEAMOUNT]+[PROJECT.ROUNDEDAMOUNT]"));
    for (const char* n : {"PROJECT.ROUNDEDAMOUNT", "PROJECT.OTHERAMOUNT", "PROJECT.PROJECTAMOUNT", "PROJECTJOB.LINENO"})
        AddUsedColumn(QLatin1String(n), false);
    for (const char* n : {"PROJECTJOB.JOBNO", "PROJECTJOB.DESCRIPTION", "PROJECTJOB.UNITPRICE"})
        AddUsedColumn(QLatin1String(n), true);
    for (const char* n : {"PROJECTJOB.ITEMPRICE", "PROJECTJOB.COSTPRICE", "PROJECTJOB.REALPRICE"})
        AddUsedColumn(QLatin1String(n), false);
    BlockHeader(root, 2);
    const TRptNode g =
        AddReportGroup(QStringLiteral("PROJECT.PROJECTNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    AddProjectHeaderColumns(g);
    AddGroupColumnTotal(QStringLiteral("PROJECTJOB.UNITPRICE"));
    // The footer lines are complete before the LINENO group is added further down, because
    // AddTotalFooterLine goes to the last group each time.
    AddTotalFooterLine(root, QStringLiteral("PROJECT.SERVICEPC"), ServiceScript(), QStringLiteral("PROJECT.SERVICEAMOUNT"));
    AddTotalFooterLine(root, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), LabelScript(PrjTxt::LBL_TOTAL.Text()),
                       QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"));
    // These three lines use field 2 as the carrier of the label cell, whose text the script
    // replaces, and differ in the value they print. The table holds pointers, so the texts are
    // asked for when the definition is made.
    const std::pair<const TResString*, const char*> lines[] = {{&PrjTxt::LBL_ROUNDED_AMOUNT, "GET_REPORTCUSTOMFIELD.CUSTOMFIELD2"},
                                                               {&PrjTxt::LBL_OTHER_AMOUNT, "PROJECT.OTHERAMOUNT"},
                                                               {&PrjTxt::LBL_PROJECT_AMOUNT, "PROJECT.PROJECTAMOUNT"}};
    for (const auto& [label, value] : lines)
        AddTotalFooterLine(root, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2"), LabelScript(label->Text()), QLatin1String(value));
    AddReportGroup(QStringLiteral("PROJECTJOB.LINENO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ TNvxReportProjectPayment

QString TNvxReportProjectPayment::GetReportTitle()
{
    return PrjTxt::PAYMENT_TITLE.Text();
}

void TNvxReportProjectPayment::DefineReport()
{
    TNvxReportProjectFiltered::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("PROJECT"), QString(), NotRootFilter, QString());
    // PROJECTPAYMENT.ID holds the key of the project and is not a key of its own; SEQ tells the
    // payments of one project apart. The invoice join below therefore compares both. An invoice
    // with PROJECTID 7 and PROJECTPMTSEQ 2 goes with payment 2 of project 7 and with no other.
    AddRelatedTable(QStringLiteral("PROJECTPAYMENT"), QString(), QString(), QStringLiteral("ON PROJECTPAYMENT.ID = PROJECT.PROJECTID"));
    AddRelatedTable(QStringLiteral("ARINV"), QString(), QString(),
                    QStringLiteral("ON PROJECTPAYMENT.ID = ARINV.PROJECTID AND PROJECTPAYMENT.SEQ = ARINV.PROJECTPMTSEQ"));
    AddUsedColumn(QStringLiteral("PROJECT.PROJECTNO"), false);
    for (const char* c : {"PROJECTPAYMENT.LINENO", "PROJECTPAYMENT.JOBPERCENTAGE", "PROJECTPAYMENT.BILLPERCENTAGE", "ARINV.INVOICENO",
                          "ARINV.INVOICEDATE", "ARINV.INVOICEAMOUNT"})
        AddUsedColumn(QLatin1String(c), true);
    BlockHeader(root, 2);
    AddProjectHeaderColumns(
        AddReportGroup(QStringLiteral("PROJECT.PROJECTNO"), QStringLiteral("ASC"), true, false, false, false, QString(), QString()));
    // Orders the rows by SEQ, the value the invoices refer to, although the number printed on the
    // row is LINENO.
    AddReportGroup(QStringLiteral("PROJECTPAYMENT.SEQ"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ TNvxReportBudgetQuantity

QString TNvxReportBudgetQuantity::GetReportTitle()
{
    return PrjTxt::BUDGETQTY_TITLE.Text();
}

void TNvxReportBudgetQuantity::DefineReport()
{
    TNvxReportProjectFiltered::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("PROJECT"), QString(), NotRootFilter, QString());
    // The project key is handed over as an argument, so the view works project by project; the ON
    // part then ties its rows back to the same project.
    AddRelatedTable(QStringLiteral("VIEW_PROJECTBUDGET"), QString(), QString(),
                    QStringLiteral("(PROJECT.PROJECTID) ON PROJECT.PROJECTID = VIEW_PROJECTBUDGET.PROJECTID"));
    AddUsedColumn(QStringLiteral("PROJECT.PROJECTNO"), false);
    AddUsedColumn(QStringLiteral("PROJECT.PROJECTNAME"), false);
    for (const char* c : {"VIEW_PROJECTBUDGET.ITEMCOSTNO", "VIEW_PROJECTBUDGET.DESCRIPTION", "VIEW_PROJECTBUDGET.QUANTITY",
                          "VIEW_PROJECTBUDGET.UNIT", "VIEW_PROJECTBUDGET.STANDARDCOST", "VIEW_PROJECTBUDGET.TOTALCOST"})
        AddUsedColumn(QLatin1String(c), true);
    AddUsedColumn(QStringLiteral("VIEW_PROJECTBUDGET.DETAILTYPE"), false);
    BlockHeader(root, 2);
    AddProjectHeaderColumns(
        AddReportGroup(QStringLiteral("PROJECT.PROJECTNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString()));
    // A total belongs to the group added before it, so TOTALCOST is asked for once after each of
    // the two groups. Two kinds of 300 and 200 print those sums in their own footers and 500 in
    // the project's.
    AddGroupColumnTotal(QStringLiteral("VIEW_PROJECTBUDGET.TOTALCOST"));
    AddReportGroup(QStringLiteral("VIEW_PROJECTBUDGET.DETAILTYPE"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    AddGroupColumnTotal(QStringLiteral("VIEW_PROJECTBUDGET.TOTALCOST"));
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ TNvxReportProjectStdCost

QString TNvxReportProjectStdCost::GetReportTitle()
{
    return PrjTxt::STDCOST_TITLE.Text();
}

// Either right opens the printout of a document, and neither is PROJSTDCOSTR, the right asked for
// by the list of the same documents. Holding the one says nothing about the other.
bool TNvxReportProjectStdCost::HasViewRight() const
{
    return HoldsRight({"PROJSTDCOSTC", "PROJSTDCOSTE"});
}

void TNvxReportProjectStdCost::DefineReport()
{
    TNvxReportProjectFiltered::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("PROJECTSTANDARDCOST"), QString(), QString(), QString());
    // The detail rows repeat the ID of their document, so the equal names on both sides are the
    // link between parent and lines.
    AddRelatedTable(QStringLiteral("PROJECTSTANDARDCOSTDET"), QString(), QString(),
                    QStringLiteral("ON PROJECTSTANDARDCOST.ID = PROJECTSTANDARDCOSTDET.ID"));
    AddUsedColumn(QStringLiteral("PROJECTSTANDARDCOST.STANDARDNO"), false);
    for (const char* c : {"PROJECTSTANDARDCOSTDET_COSTID.PROJECTCOSTNO", "PROJECTSTANDARDCOSTDET_COSTID.DESCRIPTION",
                          "PROJECTSTANDARDCOSTDET.STANDARDCOST", "PROJECTSTANDARDCOSTDET.PRICE1", "PROJECTSTANDARDCOSTDET.PRICE2",
                          "PROJECTSTANDARDCOSTDET.PRICE3", "PROJECTSTANDARDCOSTDET.PRICE4", "PROJECTSTANDARDCOSTDET.PRICE5"})
        AddUsedColumn(QLatin1String(c), true);
    BlockHeader(root, 1);
    // The captions are spelled out because no PROJECT table is joined in this report, so the
    // aliases AddProjectHeaderColumns writes would have nothing to refer to.
    AddGroupColumns(AddReportGroup(QStringLiteral("PROJECTSTANDARDCOST.STANDARDNO"), QStringLiteral("ASC"), true, false, false, false,
                                   QString(), QString()),
                    {"PROJECTSTANDARDCOST.STANDARDNO", "PROJECTSTANDARDCOST.STANDARDDATE", "PROJECTSTANDARDCOST.EFFECTIVEDATE",
                     "PROJECTSTANDARDCOST.DESCRIPTION"});
    // Without captions or totals, this group is there to sort the lines of a document by their
    // cost number.
    AddReportGroup(QStringLiteral("PROJECTSTANDARDCOSTDET_COSTID.PROJECTCOSTNO"), QStringLiteral("ASC"), false, false, false, false,
                   QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ TNvxReportProjectSurvey

QString TNvxReportProjectSurvey::GetReportTitle()
{
    return PrjTxt::SURVEY_TITLE.Text();
}

bool TNvxReportProjectSurvey::HasViewRight() const
{
    return HoldsRight({"PROJSURVEYC", "PROJSURVEYE"});
}

void TNvxReportProjectSurvey::DefineReport()
{
    TNvxReportViewJob::DefineReport();
    const TRptNode root = Definition();
    // Each table below leans on those before it: the survey names the project, the view gives the
    // job rows of that project, PROJECTJOB the job, and PROJECTSURVEYDET what this survey recorded
    // for the job. A join can only refer to tables already listed, so the order has to stay.
    AddRelatedTable(QStringLiteral("PROJECTSURVEY"), QString(), QString(), QString());
    AddRelatedTable(QStringLiteral("VIEW_PROJECTJOB"), QString(), QString(),
                    QStringLiteral("(PROJECTSURVEY.PROJECTID, 0, 2) ON PROJECTSURVEY.PROJECTID = VIEW_PROJECTJOB.PROJECTID"));
    AddRelatedTable(QStringLiteral("PROJECTJOB"), QString(), QString(), QStringLiteral("ON VIEW_PROJECTJOB.JOBID = PROJECTJOB.ID"));
    // Both keys are needed. With the survey's key alone, each job would meet all the detail lines
    // of the survey, and 5 jobs with 5 lines would give 25 rows.
    AddRelatedTable(QStringLiteral("PROJECTSURVEYDET"), QString(), QString(),
                    QStringLiteral("ON PROJECTSURVEY.ID = PROJECTSURVEYDET.ID AND PROJECTJOB.ID = PROJECTSURVEYDET.JOBID"));
    // The job, this survey and its date go in as arguments, so LASTPROGRESS is worked out for each
    // job in relation to the survey being printed.
    AddRelatedTable(QStringLiteral("GETOTHERPROGRESSSURVEY"), QString(), QString(),
                    QStringLiteral("(PROJECTJOB.ID, PROJECTSURVEY.ID, PROJECTSURVEY.SURVEYDATE) ON PROJECTJOB.ID = GETOTHERPROGRESSSURVEY.JOBID"));
    for (const char* c : {"PROJECTSURVEY.SURVEYNO", "VIEW_PROJECTJOB.VIEWNO", "VIEW_PROJECTJOB.VIEWTYPE"})
        AddUsedColumn(QLatin1String(c), false);
    // The job's texts keep their place on more row types than its figures do, so they get the
    // indent and a blanking rule of their own and are not added in the loop below.
    for (const char* c : {"PROJECTJOB.JOBNO", "PROJECTJOB.DESCRIPTION"}) {
        AddUsedColumn(QLatin1String(c), true);
        AddIndentAndBoldByViewType();
        AddBlankOnViewTypeMinus1Or2();
    }
    for (const char* c : {"PROJECTJOB.QUANTITY", "PROJECTJOB.JOBUNIT", "GETOTHERPROGRESSSURVEY.LASTPROGRESS", "PROJECTSURVEYDET.PROGRESS"}) {
        AddUsedColumn(QLatin1String(c), true);
        AddBlankUnlessViewType1();
    }
    BlockHeader(root, 1);
    AddGroupColumns(AddReportGroup(QStringLiteral("PROJECTSURVEY.SURVEYNO"), QStringLiteral("ASC"), true, false, false, false, QString(), QString()),
                    {"PROJECTSURVEY.SURVEYNO", "PROJECTSURVEY.SURVEYDATE", "PROJECTSURVEY_PROJECTID.PROJECTNAME", "PROJECTSURVEY.SURVEYOR",
                     "PROJECTSURVEY.DESCRIPTION"});
    AddReportGroup(QStringLiteral("VIEW_PROJECTJOB.VIEWNO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ TNvxReportMatInUsed

QString TNvxReportMatInUsed::GetReportTitle()
{
    return PrjTxt::MATINUSED_TITLE.Text();
}

bool TNvxReportMatInUsed::HasViewRight() const
{
    return HoldsRight({"MATINUSEDC", "MATINUSEDE"});
}

void TNvxReportMatInUsed::DefineReport()
{
    TNvxReportProjectFiltered::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("MATINUSED"), QString(), QString(), QString());
    // The view is called with the key of the document and gives its lines back under USEDID. Their
    // SEQ orders the rows in the second group below.
    AddRelatedTable(QStringLiteral("VIEW_MATINUSED"), QString(), QString(), QStringLiteral("(MATINUSED.ID) ON MATINUSED.ID = VIEW_MATINUSED.USEDID"));
    AddUsedColumn(QStringLiteral("MATINUSED.USEDNO"), false);
    for (const char* c : {"VIEW_MATINUSED.ITEMCOSTNO", "VIEW_MATINUSED.DESCRIPTION", "VIEW_MATINUSED.QUANTITY", "VIEW_MATINUSED.STANDARDCOST",
                          "VIEW_MATINUSED.UNIT", "VIEW_MATINUSED.DETAILTYPE"})
        AddUsedColumn(QLatin1String(c), true);
    BlockHeader(root, 1);
    AddGroupColumns(AddReportGroup(QStringLiteral("MATINUSED.USEDNO"), QStringLiteral("ASC"), true, false, false, false, QString(), QString()),
                    {"MATINUSED.USEDNO", "MATINUSED.USEDDATE", "MATINUSED_PROJECTID.PROJECTNAME", "MATINUSED.DESCRIPTION"});
    AddReportGroup(QStringLiteral("VIEW_MATINUSED.SEQ"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ TNvxReportWorkPriceAnalysis

QString TNvxReportWorkPriceAnalysis::GetReportTitle()
{
    return PrjTxt::WPA_TITLE.Text();
}

bool TNvxReportWorkPriceAnalysis::HasViewRight() const
{
    return HoldsRight({"PROJANALYSISC", "PROJANALYSISE"});
}

// Called once after the analysis group and once after the DETAILTYPE group, so both footers close
// with cost and price. The SEQ group gets no totals, since it only orders the lines.
void TNvxReportWorkPriceAnalysis::AddAnalysisTotals()
{
    AddGroupColumnTotal(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"));
    AddGroupColumnTotal(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2"));
}

void TNvxReportWorkPriceAnalysis::DefineReport()
{
    TNvxReportProjectFiltered::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("PROJECTPRICEANALYSIS"), QString(), QString(), QString());
    AddRelatedTable(QStringLiteral("VIEW_PROJECTPRICEANALYSIS"), QString(), QString(),
                    QStringLiteral("(PROJECTPRICEANALYSIS.ID) ON PROJECTPRICEANALYSIS.ID = VIEW_PROJECTPRICEANALYSIS.PPAID"));
    AddUsedColumn(QStringLiteral("PROJECTPRICEANALYSIS.ANALYSISNO"), false);
    for (const char* c : {"VIEW_PROJECTPRICEANALYSIS.ITEMCOSTNO", "VIEW_PROJECTPRICEANALYSIS.DESCRIPTION", "VIEW_PROJECTPRICEANALYSIS.QUANTITY",
                          "VIEW_PROJECTPRICEANALYSIS.UNIT"})
        AddUsedColumn(QLatin1String(c), true);
    // Hidden at the start, but fields 1 and 2 are computed from them. They are marked as required
    // because those two columns depend on them even while they are not shown.
    for (const char* c : {"VIEW_PROJECTPRICEANALYSIS.STANDARDCOST", "VIEW_PROJECTPRICEANALYSIS.STANDARDPRICE"})
        AddUsedColumn(QLatin1String(c), false).SetFlag("COLUMNISREQUIRED", true);
    // A QUANTITY of 4 with a STANDARDCOST of 25 and a STANDARDPRICE of 30 gives 100 in this field
    // and 120 in field 2.
    TRptNode c = AddUsedColumn(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), true);
    c.SetText("TITLE", PrjTxt::CAP_TOTAL_COST.Text());
    c.SetText("CUSTOMVALUE", QStringLiteral("[VIEW_PROJECTPRICEANALYSIS.QUANTITY]*[VIEW_PROJECTPRICEANALYSIS.STANDARDCOST]"));
    c = AddUsedColumn(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2"), true);
    c.SetText("TITLE", PrjTxt::CAP_TOTAL_PRICE.Text());
    c.SetText("CUSTOMVALUE", QStringLiteral("[VIEW_PROJECTPRICEANALYSIS.QUANTITY]*[VIEW_PROJECTPRICEANALYSIS.STANDARDPRICE]"));
    AddUsedColumn(QStringLiteral("VIEW_PROJECTPRICEANALYSIS.DETAILTYPE"), false);
    BlockHeader(root, 1);
    AddGroupColumns(AddReportGroup(QStringLiteral("PROJECTPRICEANALYSIS.ANALYSISNO"), QStringLiteral("ASC"), true, true, false, false, QString(),
                                   QString()),
                    {"PROJECTPRICEANALYSIS.ANALYSISNO", "PROJECTPRICEANALYSIS.DESCRIPTION", "PROJECTPRICEANALYSIS_PPACATEGORYID.NAME",
                     "PROJECTPRICEANALYSIS.ESTIMATOR", "PROJECTPRICEANALYSIS.SUSPENDED"});
    AddAnalysisTotals();
    AddReportGroup(QStringLiteral("VIEW_PROJECTPRICEANALYSIS.DETAILTYPE"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    AddAnalysisTotals();
    AddReportGroup(QStringLiteral("VIEW_PROJECTPRICEANALYSIS.SEQ"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ the job-and-detail listings

namespace {

// The row script and report variables that print a job's columns on the first row of its block
// and the detail kind on the first row of each kind.
void AddJobDetailRowScript(TNvxReport& r, const QString& detail)
{
    // Two questions are settled for each row: does a new job start, and does a new kind start
    // within it. JobId and DetailType remember the row before, while FirstJobId and
    // FirstDetailType hold the answers that the cells read.
    const TRptNode root = r.Definition();
    // All four start at 0. The first row then differs from the stored JobId, provided job keys are
    // not 0, and opens a block.
    for (const char* v : {"JobId", "FirstJobId", "DetailType", "FirstDetailType"})
        root.List("REPORTVARIABLE").AddVariable(QLatin1String(v)).SetText("VARIABLEVALUE", QStringLiteral("0"));
    // The lines belong to the row as a whole and not to a column. The row is judged once, and the
    // cells, which only read the variables, all see the same answer.
    const TRptList scripts = root.Child("USEDCOLUMNS").List("SCRIPTS");
    // Shorthand for the lines with one placeholder. Those that also need the alias of the detail
    // table call Format themselves.
    const auto line = [&](const char* format, const char* variable) { scripts.AddLine(Format(QLatin1String(format), {QLatin1String(variable)})); };
    // Take rows of job and kind 5/0, 5/0, 5/1 and 6/1. FirstJobId becomes 1, 0, 0, 1 and
    // FirstDetailType 1, 0, 1, 1. The last row shows why the kind is set anew with the job: it
    // equals the kind of the row before, yet the new block has to print it again.
    line("  if Report.Variables['%s'] <> PROJECTJOB.ID then begin", "JobId");
    line("    Report.Variables['%s'] := PROJECTJOB.ID;", "JobId");
    line("    Report.Variables['%s'] := 1;", "FirstJobId");
    scripts.AddLine(Format(QStringLiteral("    Report.Variables['%s'] := %s.DETAILTYPE;"), {QStringLiteral("DetailType"), detail}));
    line("    Report.Variables['%s'] := 1;", "FirstDetailType");
    // Comes after the line that sets 1 and overrides it. The -1 fails the test of the kind cell as
    // well as that of the detail cells, so a job of LINETYPE 0 prints its own cells only.
    line("    if PROJECTJOB.LINETYPE = 0 then Report.Variables['%s'] := -1;", "FirstDetailType");
    scripts.AddLine(QStringLiteral("  end else begin "));
    line("    Report.Variables['%s'] := 0;", "FirstJobId");
    scripts.AddLine(Format(QStringLiteral("    if Report.Variables['%s'] <> %s.DETAILTYPE then begin"), {QStringLiteral("DetailType"), detail}));
    line("      Report.Variables['%s'] := 1;", "FirstDetailType");
    scripts.AddLine(Format(QStringLiteral("      Report.Variables['%s'] := %s.DETAILTYPE;"), {QStringLiteral("DetailType"), detail}));
    line("    end else Report.Variables['%s'] := 0;", "FirstDetailType");
    scripts.AddLine(QStringLiteral("  end;"));
}

// Chooses when a cell prints: without a condition, on the first row of a job, on the first row of
// a kind, or on rows whose job has details.
enum class TCellScript { None, Job, Kind, Detail };

// Adds the column and hangs the matching condition on it. The job and kind cells ask for exactly
// 1, while the detail cells ask for anything but -1, because they must also print on the rows
// where FirstDetailType is 0. The conditions work only in a report that has run
// AddJobDetailRowScript.
void AddListingColumn(TNvxReport& r, const QString& name, bool shown, TCellScript script)
{
    const TRptNode c = r.AddUsedColumn(name, shown);
    switch (script) {
    case TCellScript::None: break;
    case TCellScript::Job:
        c.List("USERSCRIPTS").AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Visible := Report.Variables['%s'] = 1;"), {QStringLiteral("FirstJobId")}));
        break;
    case TCellScript::Kind:
        c.List("USERSCRIPTS").AddLine(
            Format(QStringLiteral("TfrxMemoView(Sender).Visible := Report.Variables['%s'] = 1;"), {QStringLiteral("FirstDetailType")}));
        break;
    case TCellScript::Detail:
        c.List("USERSCRIPTS").AddLine(
            Format(QStringLiteral("TfrxMemoView(Sender).Visible := Report.Variables['%s'] <> -1;"), {QStringLiteral("FirstDetailType")}));
        break;
    }
    // The filter hangs on the column, so a listing gets it by defining LINETYPE and not by a
    // condition on the table. While only type 1 comes through, the -1 of the row script does not
    // arise; it matters once that filter is changed.
    if (name == QLatin1String("PROJECTJOB.LINETYPE"))
        c.List("FILTERS").AddLine(QStringLiteral("PROJECTJOB.LINETYPE in ('1')"));
}

// The project group, the job group closing with "Total Of" and the job's description, and the
// detail-kind group, the last two with the totals given.
void AddListingGroups(TNvxReport& r, const QString& project, const QString& detail, std::initializer_list<const char*> totals)
{
    // Both names are table aliases to which the field is joined with a dot, so the second listing
    // can pass CONTRACTORPROJECT, the alias it gives to PROJECT.
    const TRptNode root = r.Definition();
    BlockHeader(root, 1);
    const TRptNode g = r.AddReportGroup(project + QStringLiteral(".PROJECTNO"), QStringLiteral("ASC"), true, false, false, false, QString(), QString());
    g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", project + QStringLiteral(".PROJECTNO"));
    g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", project + QStringLiteral(".PROJECTNAME"));
    // The script addresses the object Footer2Column0 by name and so depends on the layout these
    // groups produce; a group placed before this one calls for a check of that name. The label and
    // the description are joined without a blank, so one has to be part of the label.
    r.AddReportGroup(QStringLiteral("PROJECTJOB.LINENO"), QStringLiteral("ASC"), false, true, false, true,
                     Format(QStringLiteral("Footer2Column0.Memo.Text := %s + PROJECTJOB.DESCRIPTION;"), {ProjectScriptQuoted(PrjTxt::LBL_TOTAL_OF.Text())}),
                     QString());
    // The same list is gone through again after the next group, so the job footer adds up what the
    // footers of its kinds show.
    for (const char* t : totals)
        r.AddGroupColumnTotal(QLatin1String(t));
    r.AddReportGroup(detail + QStringLiteral(".DETAILTYPE"), QStringLiteral("ASC"), false, true, false, false, QString(), QString());
    for (const char* t : totals)
        r.AddGroupColumnTotal(QLatin1String(t));
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

} // namespace

QString TNvxReportRABwithMaterial::GetReportTitle()
{
    return PrjTxt::RABDETAIL_TITLE.Text();
}

void TNvxReportRABwithMaterial::DefineReport()
{
    TNvxReportProjectFiltered::DefineReport();
    // The alias given here must be that of the detail table joined below, because the script
    // compares its DETAILTYPE from row to row.
    AddJobDetailRowScript(*this, QStringLiteral("VIEWPROJECTJOBDETAIL"));
    AddRelatedTable(QStringLiteral("PROJECT"), QString(), NotRootFilter, QString());
    AddRelatedTable(QStringLiteral("PROJECTJOB"), QString(), QString(), QStringLiteral("ON PROJECT.PROJECTID = PROJECTJOB.PROJECTID"));
    // Called for each job with its key and its three factors. It stands last because all of its
    // arguments come from PROJECTJOB.
    AddRelatedTable(QStringLiteral("VIEWPROJECTJOBDETAIL"), QString(), QString(),
                    QStringLiteral("(PROJECTJOB.ID, PROJECTJOB.FACTORQTY, PROJECTJOB.FACTORITEM, PROJECTJOB.FACTORCOST) ON "
                                   "VIEWPROJECTJOBDETAIL.JOBID = PROJECTJOB.ID"));
    AddListingColumn(*this, QStringLiteral("PROJECT.PROJECTNO"), false, TCellScript::None);
    AddListingColumn(*this, QStringLiteral("PROJECTJOB.ID"), false, TCellScript::Job);
    AddListingColumn(*this, QStringLiteral("PROJECTJOB.JOBNO"), true, TCellScript::Job);
    AddListingColumn(*this, QStringLiteral("PROJECTJOB.DESCRIPTION"), true, TCellScript::Job);
    for (const char* c : {"PROJECTJOB.QUANTITY", "PROJECTJOB.JOBUNIT", "PROJECTJOB.FACTORQTY", "PROJECTJOB.FACTORITEM", "PROJECTJOB.FACTORCOST",
                          "PROJECTJOB.UNITPRICE", "PROJECTJOB.ITEMPRICE", "PROJECTJOB.COSTPRICE", "PROJECTJOB.REALPRICE", "PROJECTJOB.LINETYPE",
                          "PROJECTJOB.NOTES"})
        AddListingColumn(*this, QLatin1String(c), false, TCellScript::Job);
    AddListingColumn(*this, QStringLiteral("VIEWPROJECTJOBDETAIL.DETAILTYPE"), true, TCellScript::Kind);
    AddListingColumn(*this, QStringLiteral("VIEWPROJECTJOBDETAIL.ITEMCOSTNO"), true, TCellScript::Detail);
    AddListingColumn(*this, QStringLiteral("VIEWPROJECTJOBDETAIL.DESCRIPTION"), true, TCellScript::Detail);
    AddListingColumn(*this, QStringLiteral("VIEWPROJECTJOBDETAIL.QUANTITY"), false, TCellScript::Detail);
    // AddListingColumn gives nothing back, so the new column is fetched as the last of the list in
    // the next step. Nothing may be added between the two.
    AddListingColumn(*this, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), true, TCellScript::Detail);
    const TRptNode volume = Definition().Child("USEDCOLUMNS").List("COLUMN").Last();
    volume.SetText("TITLE", PrjTxt::CAP_VOLUME.Text());
    // The quantity of the detail times the job's factor: 3 with a FACTORQTY of 5 prints 15. The
    // raw quantity is the hidden column just before.
    volume.SetText("CUSTOMVALUE", QStringLiteral("[VIEWPROJECTJOBDETAIL.QUANTITY] * [PROJECTJOB.FACTORQTY]"));
    volume.SetInteger("WIDTH", 90);
    AddListingColumn(*this, QStringLiteral("VIEWPROJECTJOBDETAIL.UNIT"), true, TCellScript::Detail);
    AddListingColumn(*this, QStringLiteral("VIEWPROJECTJOBDETAIL.STANDARDPRICE"), false, TCellScript::Detail);
    AddListingColumn(*this, QStringLiteral("VIEWPROJECTJOBDETAIL.PRICE"), true, TCellScript::Detail);
    AddListingColumn(*this, QStringLiteral("VIEWPROJECTJOBDETAIL.TOTALSTANDARD"), false, TCellScript::Detail);
    AddListingColumn(*this, QStringLiteral("VIEWPROJECTJOBDETAIL.TOTALPRICE"), true, TCellScript::Detail);
    AddListingGroups(*this, QStringLiteral("PROJECT"), QStringLiteral("VIEWPROJECTJOBDETAIL"),
                     {"VIEWPROJECTJOBDETAIL.TOTALSTANDARD", "VIEWPROJECTJOBDETAIL.TOTALPRICE"});
}

QString TNvxReportRAP::GetReportTitle()
{
    return PrjTxt::RAP_TITLE.Text();
}

QString TNvxReportRAP::GetReportDescription()
{
    return PrjTxt::RAP_DESCRIPTION.Text();
}

void TNvxReportRAP::DefineReport()
{
    TNvxReportByProject_Filter::DefineReport();
    AddJobDetailRowScript(*this, QStringLiteral("VIEWPROJECTJOBDETAILRAP"));
    // the chosen project is a bound value; the project condition writes it anew before each run
    AddRelatedTable(QStringLiteral("PROJECT"), QString(), QStringLiteral("AND CONTRACTORPROJECT.PROJECTID = PARAMPROJECTID"), QString())
        .SetText("ALIASTABLENAME", QStringLiteral("CONTRACTORPROJECT"));
    // From here on the project goes by its alias CONTRACTORPROJECT in joins, columns and groups
    // alike.
    AddRelatedTable(QStringLiteral("PROJECTJOB"), QString(), QString(), QStringLiteral("ON CONTRACTORPROJECT.PROJECTID = PROJECTJOB.PROJECTID"));
    // ISTOVENDOR goes in as an argument beside the project and the job, so the details of a job
    // may depend on it. The factors handed over in the other listing play no part here.
    AddRelatedTable(QStringLiteral("VIEWPROJECTJOBDETAILRAP"), QString(), QString(),
                    QStringLiteral("(CONTRACTORPROJECT.PROJECTID, PROJECTJOB.ID, PROJECTJOB.ISTOVENDOR) ON VIEWPROJECTJOBDETAILRAP.JOBID = "
                                   "PROJECTJOB.ID"));
    AddListingColumn(*this, QStringLiteral("CONTRACTORPROJECT.PROJECTNO"), false, TCellScript::None);
    AddListingColumn(*this, QStringLiteral("PROJECTJOB.ID"), false, TCellScript::Job);
    AddListingColumn(*this, QStringLiteral("PROJECTJOB.JOBNO"), true, TCellScript::Job);
    AddListingColumn(*this, QStringLiteral("PROJECTJOB.DESCRIPTION"), true, TCellScript::Job);
    for (const char* c : {"PROJECTJOB.QUANTITY", "PROJECTJOB.JOBUNIT", "PROJECTJOB.ISTOVENDOR", "PROJECTJOB.LINETYPE", "PROJECTJOB.NOTES"})
        AddListingColumn(*this, QLatin1String(c), false, TCellScript::Job);
    AddListingColumn(*this, QStringLiteral("VIEWPROJECTJOBDETAILRAP.DETAILTYPE"), true, TCellScript::Kind);
    for (const char* c : {"VIEWPROJECTJOBDETAILRAP.ITEMCOSTNO", "VIEWPROJECTJOBDETAILRAP.DESCRIPTION", "VIEWPROJECTJOBDETAILRAP.QUANTITY",
                          "VIEWPROJECTJOBDETAILRAP.UNIT", "VIEWPROJECTJOBDETAILRAP.BUDGET", "VIEWPROJECTJOBDETAILRAP.TOTALBUDGET"})
        AddListingColumn(*this, QLatin1String(c), true, TCellScript::Detail);
    // Only TOTALBUDGET is summed; BUDGET is printed on the detail rows but gets no total in the
    // footers.
    AddListingGroups(*this, QStringLiteral("CONTRACTORPROJECT"), QStringLiteral("VIEWPROJECTJOBDETAILRAP"), {"VIEWPROJECTJOBDETAILRAP.TOTALBUDGET"});
}

// ------------------------------------------------------------------ TNvxReportBudgetByJob

QString TNvxReportBudgetByJob::GetReportTitle()
{
    return PrjTxt::BUDGETBYJOB_TITLE.Text();
}

QString TNvxReportBudgetByJob::GetReportDescription()
{
    return PrjTxt::BUDGETBYJOB_DESCRIPTION.Text();
}

// The number is 1 only when the preference reads exactly FIFO. Another method, or no preference
// data at all, gives 0. It is written into the join text, so that text keeps the method it was
// made under until it is made again.
QString TNvxReportBudgetByJob::LastCostJoin()
{
    const TPreferenceData* preferences = GetPreferenceData();
    const int fifo = preferences && preferences->CostingMethod == QLatin1String("FIFO") ? 1 : 0;
    return Format(QStringLiteral("(VIEWPROJECTBUDGETITEM.ITEMNO, %d, CONTRACTORPROJECT.PROJECTID, VIEWPROJECTBUDGETITEM.JOBID) ON "
                                 "GETLASTCOSTBYPROJECTJOB.ITEMNO = VIEWPROJECTBUDGETITEM.ITEMNO"),
                  {fifo});
}

void TNvxReportBudgetByJob::DefineReport()
{
    TNvxReportByProject_Filter::DefineReport();
    Definition().SetFlag("OPTIONSPLITPROJECTJOB", true);
    // the chosen project is a bound value; the project condition writes it anew before each run
    AddRelatedTable(QStringLiteral("PROJECT"), QString(), QStringLiteral("AND CONTRACTORPROJECT.PROJECTID = PARAMPROJECTID"), QString())
        .SetText("ALIASTABLENAME", QStringLiteral("CONTRACTORPROJECT"));
    AddRelatedTable(QStringLiteral("VIEWPROJECTBUDGETITEM"), QString(), QString(),
                    QStringLiteral("(CONTRACTORPROJECT.PROJECTID) ON CONTRACTORPROJECT.PROJECTID = VIEWPROJECTBUDGETITEM.ID"));
    // Needs the item number and job of VIEWPROJECTBUDGETITEM and therefore follows it. The tables
    // that PrepareRelatedTables adds per job read LASTCOST from this one and are appended after
    // it.
    AddRelatedTable(QStringLiteral("GETLASTCOSTBYPROJECTJOB"), QString(), QString(), LastCostJoin());
    // LASTCOST has to stay the last name of this list, because the step that follows switches off
    // the total of the last column.
    for (const char* c : {"VIEWPROJECTBUDGETITEM_ITEMNO.ITEMNO", "VIEWPROJECTBUDGETITEM_ITEMNO.ITEMDESCRIPTION", "GETLASTCOSTBYPROJECTJOB.LASTCOST"})
        AddUsedColumn(QLatin1String(c), true);
    // the costs of one unit of different items add up to nothing
    Definition().Child("USEDCOLUMNS").List("COLUMN").Last().SetFlag("SHOWGRANDTOTAL", false);
    // with every project chosen each project's items stand under its number and name
    BlockHeader(Definition(), 1);
    AddGroupColumns(AddReportGroup(QStringLiteral("CONTRACTORPROJECT.PROJECTNO"), QStringLiteral("ASC"), true, false, false, false, QString(),
                                   QString()),
                    {"CONTRACTORPROJECT.PROJECTNO", "CONTRACTORPROJECT.PROJECTNAME"});
}

// Shares a job's name between the titles of its two columns. Up to 10 characters, both get the
// whole name. From 11 to 60 the name is halved and an odd character goes to the second part, so 25
// become 12 and 13. Above 60 the first part gets 30 and the second at most 60 more; of 95
// characters the last 5 are not printed.
std::pair<QString, QString> TNvxReportBudgetByJob::SplitJobName(const QString& name)
{
    const int length = int(name.size());
    if (length <= 10)
        return {name.left(10), name.left(10)};
    if (length <= 60) {
        const int half = length / 2;
        return {name.left(half), name.mid(half)};
    }
    return {name.left(30), name.mid(30, 60)};
}

// Brings the part of the definition that depends on the chosen jobs up to date before a run: the
// last-cost join is rewritten, the old job tables and columns are removed, and one table with two
// columns is added for each job. Because the removal comes first, running it again does not pile
// up duplicates. It works on the root it is given and not on Definition().
void TNvxReportBudgetByJob::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportByProject_Filter::PrepareRelatedTables(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // the costing method of the company now, not of the day the definition was made
    for (int i = 0; i < tables.Count(); ++i)
        if (tables[i].Text("TABLENAME") == QLatin1String("GETLASTCOSTBYPROJECTJOB"))
            tables[i].SetText("JOINFIELDS", LastCostJoin());
    // the job columns of the previous run go, whatever they were
    for (int i = tables.Count() - 1; i >= 0; --i)
        if (tables[i].Text("TABLENAME").contains(QLatin1String("VIEW_PROJECTJOBITEM")))
            tables.Delete(i);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // Goes backwards because a deletion moves the later entries down by one; going forwards, the
    // column after a deleted one would be skipped. The test looks at the field part of the alias,
    // so it finds the columns whatever number their table carried.
    for (int i = columns.Count() - 1; i >= 0; --i) {
        const QString alias = columns[i].Text("ALIASNAME");
        if (alias.contains(QLatin1String(".QUANTITYVIEW")) || alias.contains(QLatin1String(".PRICETOTALVIEW")))
            columns.Delete(i);
    }
    // One chosen job to a line, its parts separated by #: the key, the name and a flag. With an
    // empty list the loop does not run and the report keeps its fixed columns.
    const QStringList jobs = root.List("SPLITDEPTLIST").Lines();
    for (int i = 0; i < int(jobs.size()); ++i) {
        // The job key stands in the statement: only a whole number is taken, written anew, so a
        // stored definition cannot bring text of its own into the SQL.
        bool number = false;
        const int job = GetDelimitedToken(jobs[i], QStringLiteral("#"), 1).trimmed().toInt(&number);
        // An empty part, text that is not a number and a value too large for an int all end here,
        // and the entry is passed over. Its place i is not used again, so the aliases may have a
        // gap but stay unique.
        if (!number)
            continue;
        const QString name = GetDelimitedToken(jobs[i], QStringLiteral("#"), 2);
        // Compared as text and reduced to 0 or 1, so nothing but one of these two digits gets into
        // the join.
        const int flag = GetDelimitedToken(jobs[i], QStringLiteral("#"), 3) == QLatin1String("1") ? 1 : 0;
        const TRptNode t = tables.AddTable(QStringLiteral("VIEW_PROJECTJOBITEM"));
        // The same table is joined once for each job, so each needs an alias of its own, made from
        // the place in the list. Job 12 in place 0 with its flag set gives VIEW_PROJECTJOBITEM_0,
        // with 12 as the first argument and 1 as the fourth.
        t.SetText("ALIASTABLENAME", Format(QStringLiteral("VIEW_PROJECTJOBITEM_%d"), {i}));
        // The join text names the alias itself, once between the arguments and ON and once in the
        // condition. It must be formed from the same i as ALIASTABLENAME and the two columns
        // below.
        t.SetText("JOINFIELDS", Format(QStringLiteral("(%d, VIEWPROJECTBUDGETITEM.ITEMNO, GETLASTCOSTBYPROJECTJOB.LASTCOST, %d, "
                                                      "VIEWPROJECTBUDGETITEM.JOBID) VIEW_PROJECTJOBITEM_%d ON VIEWPROJECTBUDGETITEM.ITEMNO = "
                                                      "VIEW_PROJECTJOBITEM_%d.ITEMNO"),
                                       {job, flag, i, i}));
        // "Foundation work" has 15 characters and becomes "Foundat" for the quantity title and
        // "ion work" for the cost title, so the two columns read as one name side by side.
        const auto [first, second] = SplitJobName(name);
        TRptNode c = columns.AddColumn(Format(QStringLiteral("VIEW_PROJECTJOBITEM_%d.QUANTITYVIEW"), {i}));
        // the picked job's columns are shown: a column added to the list would start hidden
        c.SetFlag("VISIBLEONVIEW", true);
        c.SetFlag("ENABLED", false);
        // a name split at a blank leaves no double blank in the title
        c.SetText("TITLE", PrjTxt::CAP_QUANTITY.Text() + QLatin1Char(' ') + first.trimmed());
        c.SetInteger("WIDTH", 100);
        // kilograms of one item and cubic metres of another add up to nothing
        c.SetFlag("SHOWGRANDTOTAL", false);
        // From here c is the second column of the pair, which takes the rest of the name and,
        // unlike the quantity, a grand total.
        c = columns.AddColumn(Format(QStringLiteral("VIEW_PROJECTJOBITEM_%d.PRICETOTALVIEW"), {i}));
        c.SetFlag("VISIBLEONVIEW", true);
        c.SetFlag("ENABLED", false);
        c.SetText("TITLE", PrjTxt::CAP_TOTAL_COST.Text() + QLatin1Char(' ') + second.trimmed());
        c.SetFlag("SHOWGRANDTOTAL", true);
        c.SetInteger("WIDTH", 100);
    }
}

// ------------------------------------------------------------------ the quantity and cost control

QString TNvxReportProjectControl::GetReportTitle()
{
    return PrjTxt::CONTROL_TITLE.Text();
}

bool TNvxReportProjectControl::HasViewRight() const
{
    return HoldsRight({"PROJCONTROLR"});
}

// Called after the project group and again after the DETAILTYPE group. The balances in fields 3
// and 4 are not in the list and so print without a total. A new column that is to be summed needs
// an entry here as well as in DefineReport.
void TNvxReportProjectControl::AddControlTotals()
{
    for (const char* c : {"VIEW_PROJECTCONTROL_ITEM.TOTALQUANTITY", "VIEW_PROJECTCONTROL_ITEM.TOTALSTANDARDCOST", "GET_PROJECTCONTROL.REQUISITIONQTY",
                          "GET_PROJECTCONTROL.POQTY", "GET_PROJECTCONTROL.POCOST", "GET_PROJECTCONTROL.RIQTY", "GET_PROJECTCONTROL.PIQTY",
                          "GET_PROJECTCONTROL.PICOST", "GET_PROJECTCONTROL.MAXQTY", "GET_PROJECTCONTROL.MAXCOST", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1",
                          "GET_REPORTCUSTOMFIELD.CUSTOMFIELD2", "GET_PROJECTCONTROL.INUSEDQTY", "GET_PROJECTCONTROL.INUSEDCOST"})
        AddGroupColumnTotal(QLatin1String(c));
}

void TNvxReportProjectControl::DefineReport()
{
    TNvxReportProjectFiltered::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("PROJECT"), QString(), NotRootFilter, QString());
    AddRelatedTable(QStringLiteral("VIEW_PROJECTCONTROL_ITEM"), QString(), QString(),
                    QStringLiteral("(PROJECT.PROJECTID) ON PROJECT.PROJECTID = VIEW_PROJECTCONTROL_ITEM.PROJECTID"));
    // Called for each item row of the view with its cost, item, job and unit ratio. Current_date
    // is evaluated by the database when the query runs, so a stored definition does not keep the
    // day it was made.
    AddRelatedTable(QStringLiteral("GET_PROJECTCONTROL"), QString(), QString(),
                    QStringLiteral("(PROJECT.PROJECTID, VIEW_PROJECTCONTROL_ITEM.COSTID, VIEW_PROJECTCONTROL_ITEM.ITEMCOSTNO, "
                                   "VIEW_PROJECTCONTROL_ITEM.JOBID, Current_date, VIEW_PROJECTCONTROL_ITEM.UNITRATIO) ON PROJECT.PROJECTID = "
                                   "GET_PROJECTCONTROL.PROJECTID"));
    const std::pair<const char*, bool> columns[] = {
        {"PROJECT.PROJECTNO", false}, {"PROJECT.PROJECTNAME", false}, {"VIEW_PROJECTCONTROL_ITEM.ITEMCOSTNO", true},
        {"VIEW_PROJECTCONTROL_ITEM.DETAILDESCRIPTION", true}, {"VIEW_PROJECTCONTROL_ITEM.DETAILTYPE", false},
        {"VIEW_PROJECTCONTROL_ITEM.DETAILUNIT", true}, {"VIEW_PROJECTCONTROL_ITEM.TOTALQUANTITY", true},
        {"VIEW_PROJECTCONTROL_ITEM.TOTALSTANDARDCOST", true}, {"GET_PROJECTCONTROL.REQUISITIONQTY", true}, {"GET_PROJECTCONTROL.POQTY", true},
        {"GET_PROJECTCONTROL.POCOST", false}, {"GET_PROJECTCONTROL.RIQTY", true}, {"GET_PROJECTCONTROL.PIQTY", true},
        {"GET_PROJECTCONTROL.PICOST", false}};
    for (const auto& [name, shown] : columns)
        AddUsedColumn(QLatin1String(name), shown);
    // Neither is shown at first, but the remaining and balance columns subtract them. They are
    // marked as required because those formulas depend on them.
    for (const char* c : {"GET_PROJECTCONTROL.MAXQTY", "GET_PROJECTCONTROL.MAXCOST"})
        AddUsedColumn(QLatin1String(c), false).SetFlag("COLUMNISREQUIRED", true);
    // Adds a computed column with a width of 100. The number must be unique in this report, and
    // AddControlTotals and the name lists of the preview class refer to these fields by it.
    const auto custom = [&](int n, bool shown, const TResString& title, const char* value) {
        const TRptNode c = AddUsedColumn(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD%1").arg(n), shown);
        c.SetText("TITLE", title.Text());
        c.SetInteger("WIDTH", 100);
        c.SetText("CUSTOMVALUE", QLatin1String(value));
    };
    // A TOTALQUANTITY of 100 with a MAXQTY of 60 leaves 40. Field 2 is the same difference in
    // costs.
    custom(1, true, PrjTxt::CAP_REMAINING_QTY, "[VIEW_PROJECTCONTROL_ITEM.TOTALQUANTITY] - [GET_PROJECTCONTROL.MAXQTY]");
    custom(2, false, PrjTxt::CAP_REMAINING_COST, "[VIEW_PROJECTCONTROL_ITEM.TOTALSTANDARDCOST] - [GET_PROJECTCONTROL.MAXCOST]");
    AddUsedColumn(QStringLiteral("GET_PROJECTCONTROL.INUSEDQTY"), true);
    AddUsedColumn(QStringLiteral("GET_PROJECTCONTROL.INUSEDCOST"), false);
    // Rows of DETAILTYPE 0 subtract both MAXQTY and INUSEDQTY, the others INUSEDQTY alone. With
    // 100, 60 and 30 the balance is 10 for kind 0 and 70 for another kind. Field 4 applies the
    // same rule to the costs, so a change to one formula belongs in both.
    custom(3, false, PrjTxt::CAP_QTY_BALANCE,
           "IIF([VIEW_PROJECTCONTROL_ITEM.DETAILTYPE]=0,[VIEW_PROJECTCONTROL_ITEM.TOTALQUANTITY] - [GET_PROJECTCONTROL.MAXQTY] - "
           "[GET_PROJECTCONTROL.INUSEDQTY], [VIEW_PROJECTCONTROL_ITEM.TOTALQUANTITY] - [GET_PROJECTCONTROL.INUSEDQTY])");
    custom(4, false, PrjTxt::CAP_COST_BALANCE,
           "IIF([VIEW_PROJECTCONTROL_ITEM.DETAILTYPE]=0,[VIEW_PROJECTCONTROL_ITEM.TOTALSTANDARDCOST] - [GET_PROJECTCONTROL.MAXCOST]- "
           "[GET_PROJECTCONTROL.INUSEDCOST], [VIEW_PROJECTCONTROL_ITEM.TOTALSTANDARDCOST] - [GET_PROJECTCONTROL.INUSEDCOST])");
    BlockHeader(root, 2);
    AddProjectHeaderColumns(
        AddReportGroup(QStringLiteral("PROJECT.PROJECTNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString()));
    AddControlTotals();
    AddReportGroup(QStringLiteral("VIEW_PROJECTCONTROL_ITEM.DETAILTYPE"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    AddControlTotals();
    // Sorts the items within their kind; it has no captions and gets no totals.
    AddReportGroup(QStringLiteral("VIEW_PROJECTCONTROL_ITEM.ITEMCOSTNO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// Tells by alias whether a column holds an amount of money. The comparison is exact, case
// included, so the names must be written as in the DefineReport of the base report, and a
// renumbered custom field has to be changed here too.
bool TNvxReportProjectControl_Preview::IsCostColumn(const QString& name)
{
    static const QStringList names{"GET_PROJECTCONTROL.POCOST", "GET_PROJECTCONTROL.PICOST", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD2",
                                   "GET_REPORTCUSTOMFIELD.CUSTOMFIELD4", "GET_PROJECTCONTROL.INUSEDCOST", "VIEW_PROJECTCONTROL_ITEM.TOTALSTANDARDCOST"};
    return names.contains(name, Qt::CaseSensitive);
}

// The counterpart for quantities; the two lists have no name in common. MAXQTY and MAXCOST are in
// neither, and nor are the columns for the item's number, description, kind and unit.
bool TNvxReportProjectControl_Preview::IsQtyColumn(const QString& name)
{
    static const QStringList names{"GET_PROJECTCONTROL.REQUISITIONQTY", "GET_PROJECTCONTROL.POQTY", "GET_PROJECTCONTROL.RIQTY",
                                   "GET_PROJECTCONTROL.PIQTY", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD3",
                                   "GET_PROJECTCONTROL.INUSEDQTY", "VIEW_PROJECTCONTROL_ITEM.TOTALQUANTITY"};
    return names.contains(name, Qt::CaseSensitive);
}

// Takes the finished definition of the control report and only switches the visibility of its
// columns. Tables, formulas and totals stay as they are, so a column hidden here can still feed
// the formula of one that is shown.
void TNvxReportProjectControl_Preview::DefineReport()
{
    TNvxReportProjectControl::DefineReport();
    const TRptList columns = Definition().Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i) {
        const QString name = columns[i].Text("ALIASNAME");
        if (ShowsColumn(name))
            columns[i].SetFlag("VISIBLEONVIEW", true);
        // Asked second, so a column that both tests name ends up hidden. A column that neither
        // names keeps the setting of the base report.
        if (HidesColumn(name))
            columns[i].SetFlag("VISIBLEONVIEW", false);
    }
    Definition().SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

// ------------------------------------------------------------------ TNvxReportProjectOverview

QString TNvxReportProjectOverview::GetReportTitle()
{
    return PrjTxt::OVERVIEW_TITLE.Text();
}

void TNvxReportProjectOverview::DefineReport()
{
    TNvxReportProjectFiltered::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("PROJECT"), QString(), NotRootFilter, QString());
    // The procedure gets the project and the current date of the database, so the figures are
    // those of the day the report runs.
    AddRelatedTable(QStringLiteral("GETPROJECTOVERVIEW"), QString(), QString(),
                    QStringLiteral("(PROJECT.PROJECTID, Current_date) ON PROJECT.PROJECTID = GETPROJECTOVERVIEW.PROJECTID "));
    AddUsedColumn(QStringLiteral("PROJECT.PROJECTNO"), false);
    // The procedure names its lines in English; the cell shows them in the program's language.
    const TRptList names = AddUsedColumn(QStringLiteral("GETPROJECTOVERVIEW.DESCRIPTION"), true).List("USERSCRIPTS");
    // The place in this array is the link to the procedure's lines: the first entry belongs to SEQ
    // 1 and the eighth to SEQ 8. Moving an entry would put a text beside the wrong amount.
    const TResString* lines[] = {&PrjTxt::OVERVIEW_CONTRACT, &PrjTxt::LBL_PROJECT_AMOUNT, &PrjTxt::CAP_BUDGET, &PrjTxt::CAP_PROGRESS,
                                 &PrjTxt::OVERVIEW_BILLED, &PrjTxt::OVERVIEW_MATERIALS, &PrjTxt::OVERVIEW_LABOUR, &PrjTxt::OVERVIEW_PURCHASED};
    // Writes one condition for each entry into the cell's script; SEQ 3, for instance, gets the
    // text of CAP_BUDGET. A row with a number outside 1 to 8 meets none of them and keeps the
    // description the procedure gave.
    for (int i = 0; i < int(std::size(lines)); ++i)
        names.AddLine(Format(QStringLiteral("if (GETPROJECTOVERVIEW.SEQ = %d) then TfrxMemoView(Sender).Memo.Text := %s;"),
                             {i + 1, ProjectScriptQuoted(lines[i]->Text())}));
    AddUsedColumn(QStringLiteral("GETPROJECTOVERVIEW.AMOUNT"), true);
    AddUsedColumn(QStringLiteral("GETPROJECTOVERVIEW.OTHER"), true);
    BlockHeader(root, 2);
    const TRptNode g =
        AddReportGroup(QStringLiteral("PROJECT.PROJECTNO"), QStringLiteral("ASC"), true, false, false, false, QString(), QString());
    AddProjectHeaderColumns(g);
    // Placed behind the ten project captions, which makes twelve pairs in the header, or six rows
    // in two columns.
    AddGroupColumns(g, {"PROJECT.PROJECTAMOUNT", "PROJECT.BUDGETAMOUNT"});
    AddReportGroup(QStringLiteral("GETPROJECTOVERVIEW.SEQ"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ TNvxReportProjectProgress

QString TNvxReportProjectProgress::GetReportTitle()
{
    return PrjTxt::PROGRESS_TITLE.Text();
}

QString TNvxReportProjectProgress::GetReportDescription()
{
    return PrjTxt::PROGRESS_DESCRIPTION.Text();
}

// The text is stored even when it is empty, but only a text with content adds a condition, so an
// empty one puts no limit on the projects. The call has to come after DefineReport, because it
// looks for a column already defined; if that column is not found, the text is kept and nothing is
// filtered.
void TNvxReportProjectProgress::SetFilterText(const QString& text)
{
    FilterText = text;
    if (text.isEmpty())
        return;
    // A list of the one number: the same exact comparison, and the chart takes the number
    // as its title.
    const TRptNode c = Definition().Child("USEDCOLUMNS").List("COLUMN").FindByAliasName(GetFilterColumn());
    if (c)
        c.List("FILTERS").AddLine(GetFilterColumn() + QStringLiteral(" in (") + ProjectScriptQuoted(text) + QLatin1Char(')'));
}

void TNvxReportProjectProgress::DefineReport()
{
    TNvxReportProject::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("PROJECT"), QString(), QString(), QString());
    // Surveys and jobs both hang on the project and not on each other, so each survey meets each
    // job. With 3 surveys and 4 jobs of LINETYPE 1 there are 12 pairs, and GETPROGRESSJOB below is
    // called with the survey and the job of each.
    AddRelatedTable(QStringLiteral("PROJECTSURVEY"), QString(), QString(), QStringLiteral("ON PROJECTSURVEY.PROJECTID = PROJECT.PROJECTID"));
    AddRelatedTable(QStringLiteral("PROJECTJOB"), QString(), QString(),
                    Format(QStringLiteral("ON PROJECTJOB.PROJECTID = PROJECT.PROJECTID AND PROJECTJOB.LINETYPE = %d"), {1}));
    // The third argument is the amount of the whole project with its addendum: 1000 and 200 hand
    // over 1200. The expression is worked out by the database, row by row.
    AddRelatedTable(QStringLiteral("GETPROGRESSJOB"), QString(), QString(),
                    QStringLiteral("(PROJECTSURVEY.ID, PROJECTJOB.ID, PROJECT.RABAMOUNT + PROJECT.ADDENDUMAMOUNT) ON PROJECTJOB.ID = GETPROGRESSJOB.JOBID"));
    // The period of the labels is the report's, bound when it runs, so a memorized report does
    // not keep the day it was made.
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    QStringLiteral("(PROJECTSURVEY.SURVEYDATE, PARAMDATE1, PARAMDATE2) ON PROJECTSURVEY.SURVEYDATE=GET_PROPERTYOFTIME.PROPERTYDATE"));
    // Hidden, yet it has to be defined: a filter hangs on a column, and this is the only one added
    // here.
    AddUsedColumn(QStringLiteral("PROJECT.PROJECTNO"), false);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.SetFlag("SHOWREPORTASANALYSIS", true);
    // What the chart draws is named in these lists and not in the column list: the project's name
    // on the vertical side, the period label on the horizontal one, and two progress figures as
    // the content. The aliases refer to the tables joined above, so a renamed table has to be
    // followed up here.
    const TRptNode a = root.Child("ANALYSISFIELDS");
    a.SetInteger("ANALYSISTYPE", 1);
    a.SetInteger("CHARTTYPE", 0);
    a.Child("VERTICALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QStringLiteral("PROJECT.PROJECTNAME"));
    a.Child("HORIZONTALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QStringLiteral("GET_PROPERTYOFTIME.REPORTDATE"));
    a.List("CONTENTFIELDS").Add().SetText("ALIASNAME", QStringLiteral("GETPROGRESSJOB.PROGRESSPC"));
    a.List("CONTENTFIELDS").Add().SetText("ALIASNAME", QStringLiteral("GETPROGRESSJOB.PROGRESSRAB"));
}
