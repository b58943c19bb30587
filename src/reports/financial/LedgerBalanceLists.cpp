/*
 * Defines three ledger reports, a yearly balance list, a yearly budget list and a chart of account
 * values over time, together with the data object for the opening-balance procedure. Each
 * definition starts from its base class and then adds its own settings. The two lists add joined
 * tables, then columns, then year and account groups through shared helpers, and finish with the
 * page layout. The budget list also rearranges its columns when the related tables are prepared,
 * printing later periods beneath earlier ones. Registration at the end enters the reports and the
 * data object in their registries.
 */
#include "reports/financial/LedgerBalanceLists.h"

#include "core/UserPrivilage.h"
#include "model/NvObject.h"
#include "reports/financial/FinancialSplitReportText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"

namespace LBTxt = FinancialSplitReportText;

NV_IMPLEMENT_CLASS(TNvObjGet_OBGLActual, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_OBGLActual>, {})

namespace {

// With no rights object the answer is no, so the lists are refused rather than shown.
bool LBRight(const char* right)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(right));
}

// Rows by year, then account, without group bands.
void LBYearAccountGroups(TNvxReport& report)
{
    for (const char* group : {"GLACTUAL.GLYEAR", "GLACCNT.GLACCOUNT"})
        report.AddReportGroup(QLatin1String(group), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

// The periods of the year, headed in the program's language.
void LBPeriodColumns(TNvxReport& report, const char* prefix, int from, int to, bool shown)
{
    // Both bounds are included, and prefix and number together form the field name: BASEAMOUNT
    // with 7 to 12 gives GLACTUAL.BASEAMOUNT7 up to GLACTUAL.BASEAMOUNT12.
    for (int p = from; p <= to; ++p)
        report.AddUsedColumnTitled(QStringLiteral("GLACTUAL.%1%2").arg(QLatin1String(prefix)).arg(p), LBTxt::CAP_PERIOD.Text().arg(p), shown);
}

void LBYearColumn(TNvxReport& report)
{
    report.AddUsedColumnTitled(QStringLiteral("GLACTUAL.GLYEAR"), LBTxt::CAP_YEAR.Text(), true);
}

void LBListEnd(const TRptNode& root)
{
    // The rows can span several years, so a grand total would add different years of the same
    // account together.
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

} // namespace

// ------------------------------------------------------------------ balance list

QString TNvxReportGLBalanceList::GetReportTitle()
{
    return LBTxt::GLBAL_TITLE.Text();
}

bool TNvxReportGLBalanceList::HasViewRight() const
{
    return LBRight("FINANCIALREPORTR");
}

void TNvxReportGLBalanceList::DefineReport()
{
    TNvxReport::DefineReport();
    // Every account is listed, one with no yearly row once with empty figures; the budget rows of
    // the same year (kind B) are no balances.
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(), QString(), QString());
    // The kind is tested in the join, not in a filter: a filter on it would also drop the accounts
    // that have no yearly row.
    AddRelatedTable(QStringLiteral("GLACTUAL"), QString(), QString(),
                    QStringLiteral("ON GLACCNT.GLACCOUNT=GLACTUAL.GLACCOUNT AND GLACTUAL.ACTUALBUDGET = 'A'"));
    // The procedure takes its account and year from the GLACTUAL row, so it follows that table;
    // joining on both values keeps each opening balance with its own year.
    AddRelatedTable(QStringLiteral("GET_OBGLACTUAL"), QString(), QString(),
                    QStringLiteral("(GLACTUAL.GLACCOUNT, GLACTUAL.GLYEAR) ON GET_OBGLACTUAL.GLACCOUNT=GLACTUAL.GLACCOUNT AND "
                                   "GLACTUAL.GLYEAR=GET_OBGLACTUAL.GLYEAR"));
    AddUsedColumn(QStringLiteral("GLACCNT.GLACCOUNT"), true);
    AddUsedColumn(QStringLiteral("GLACCNT.ACCOUNTNAME"), true);
    AddUsedColumn(QStringLiteral("GLACCNT.ACCOUNTTYPE"), false);
    LBYearColumn(*this);
    AddUsedColumn(QStringLiteral("GET_OBGLACTUAL.BASEAMOUNTOPBAL"), true);
    LBPeriodColumns(*this, "BASEAMOUNT", 1, 6, true);
    // The second half-year and the prime amounts below are part of the definition but start
    // hidden.
    LBPeriodColumns(*this, "BASEAMOUNT", 7, 12, false);
    AddUsedColumn(QStringLiteral("GET_OBGLACTUAL.PRIMEAMOUNTOPBAL"), false);
    LBPeriodColumns(*this, "PRIMEAMOUNT", 1, 12, false);
    LBYearAccountGroups(*this);
    LBListEnd(Definition());
}

// ------------------------------------------------------------------ budget list

QString TNvxReportGLBudgetList::GetReportTitle()
{
    return LBTxt::GLBUD_TITLE.Text();
}

// Tests a different right from the balance list, so a user may see one list and not the other.
bool TNvxReportGLBudgetList::HasViewRight() const
{
    return LBRight("BUDGETR");
}

void TNvxReportGLBudgetList::DefineReport()
{
    TNvxReport::DefineReport();
    // The budgets are the rows the budget window writes (kind B); the balance rows (A) and the
    // emptied budgets (D) are not listed.
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(),
                    QStringLiteral("AND (GLACTUAL.ACTUALBUDGET = 'B') AND (NOT EXISTS(SELECT GLACCOUNT FROM GLACCNT A WHERE "
                                   "A.PARENTACCOUNT = GLACCNT.GLACCOUNT)) "),
                    QString());
    // No kind is needed in this join because the filter above already demands B, which also leaves
    // out accounts without a budget row. That filter keeps only accounts that no other account
    // names as its parent.
    AddRelatedTable(QStringLiteral("GLACTUAL"), QString(), QString(), QStringLiteral("ON GLACCNT.GLACCOUNT=GLACTUAL.GLACCOUNT"));
    for (const char* column : {"GLACCNT.GLACCOUNT", "GLACCNT.ACCOUNTNAME"})
        AddUsedColumn(QLatin1String(column), true);
    LBYearColumn(*this);
    AddUsedColumnTitled(QStringLiteral("GLACTUAL.BUDGETAMOUNTOPBAL"), LBTxt::CAP_BUDGET_OP_BALANCE.Text(), true);
    LBPeriodColumns(*this, "BUDGETAMOUNT", 1, 12, true);
    LBYearAccountGroups(*this);
    LBListEnd(Definition());
}

void TNvxReportGLBudgetList::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    const TRptNode usedColumns = root.Child("USEDCOLUMNS");
    // Starts off and is switched on below only if a period is folded, so up to six shown periods
    // stay on one line.
    usedColumns.SetFlag("WORDWRAP", false);
    // From the seventh shown period on, a period prints as a second line of the column six
    // positions before it, and its own column leaves the body.
    const TRptList used = usedColumns.List("COLUMN");
    // In the default layout the periods stand at positions 4 to 15. Period 7, at position 10, is
    // the seventh shown and goes under position 4, period 1; period 12, at 15, goes under 9,
    // period 6.
    int shown = 0;
    for (int j = 0; j < used.Count(); ++j) {
        const TRptNode c = used.Items(j);
        const QString alias = c.Text("ALIASNAME");
        // The opening budget shares the periods' name prefix; counted as a period, it would start
        // the folding one period too early.
        if (!c.Flag("VISIBLEONVIEW") || !alias.contains(QLatin1String("GLACTUAL.BUDGETAMOUNT")) ||
            alias == QLatin1String("GLACTUAL.BUDGETAMOUNTOPBAL"))
            continue;
        // Drops a line left from an earlier preparation. The target of a fold lies before the
        // folded column, so this never erases a line added in the same pass.
        c.List("USERSCRIPTS").Clear();
        // The counter rises before the test, so every shown period counts. A seventh one cannot
        // stand before position 6, which keeps j - 6 from going negative.
        if (++shown <= 6 || j < 6)
            continue;
        usedColumns.SetFlag("WORDWRAP", true);
        // Hidden rather than deleted, because a deletion would shift the later columns and break
        // the six-position offset.
        c.SetFlag("VISIBLEONVIEW", false);
        const TRptList scripts = used.Items(j - 6).List("USERSCRIPTS");
        scripts.Clear();
        // Both placeholders take the folded period's alias: Null prints as 0, any other amount is
        // divided by the report's divider and shown in its currency format.
        scripts.AddLine(Format(QStringLiteral("  TfrxMemoView(sender).memo.add(FormatFloat(Report.Variables['CurrFormat'], IIF(%s=NULL,0, "
                                              "%s/Report.Variables['NumDivider'])));"),
                               {alias, alias}));
    }
}

// ------------------------------------------------------------------ comparison graph

QString TNvxReportAccountValueComparison::GetReportTitle()
{
    return LBTxt::AVC_TITLE.Text();
}

QString TNvxReportAccountValueComparison::GetReportDescription()
{
    return LBTxt::AVC_DESC.Text();
}

void TNvxReportAccountValueComparison::DefineReport()
{
    // Must run first: the fields charted below belong to tables that are not added here.
    TNvxReportGLHistList::DefineReport();
    const TRptNode root = Definition();
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.SetFlag("SHOWREPORTASANALYSIS", true);
    const TRptNode analysis = root.Child("ANALYSISFIELDS");
    analysis.SetInteger("ANALYSISTYPE", 3);
    analysis.SetInteger("CHARTTYPE", 0);
    // The chart sets the history amount by report period horizontally and by account name
    // vertically.
    analysis.Child("HORIZONTALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QStringLiteral("GET_PROPERTYOFTIME.REPORTPERIOD"));
    analysis.List("CONTENTFIELDS").Add().SetText("ALIASNAME", QStringLiteral("GET_SOURCENO.HISTORYAMOUNTNORMALY"));
    analysis.Child("VERTICALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QStringLiteral("GLHIST_GLACCOUNT.ACCOUNTNAME"));
}

void TNvxReportAccountValueComparison::SetDefaultParamDates()
{
    TNvxReportGLHistList::SetDefaultParamDates();
    int y = 0, m = 0, d = 0;
    const TDateTime today = ::Date();
    DecodeDate(today, y, m, d);
    // Set after the inherited defaults so that these dates win: on 15 March the range runs from 1
    // January of that year to 15 March.
    Definition().SetDate("PARAMDATE1", EncodeDate(y, 1, 1));
    Definition().SetDate("PARAMDATE2", today);
}

// ------------------------------------------------------------------ opening balances

void TNvObjGet_OBGLActual::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    // This name and the field names below must match the table and columns that the balance list
    // refers to as text.
    SetTableName(QStringLiteral("GET_OBGLACTUAL"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    BaseAmountOPBal.SetFieldName(QStringLiteral("BASEAMOUNTOPBAL"));
    PrimeAmountOPBal.SetFieldName(QStringLiteral("PRIMEAMOUNTOPBAL"));
    GLYear.SetFieldName(QStringLiteral("GLYEAR"));
    GLAccount.SetFieldName(QStringLiteral("GLACCOUNT"));
    BaseAmountOPBal.SetCaption(LBTxt::CAP_BASE_OP_BALANCE.Text());
    PrimeAmountOPBal.SetCaption(LBTxt::CAP_PRIME_OP_BALANCE.Text());
    BaseAmountOPBal.SetDisplayWidth(120);
    PrimeAmountOPBal.SetDisplayWidth(120);
}

void RegisterLedgerBalanceLists()
{
    // The data object and the reports go into separate registries, so a new class needs its entry
    // in the right one.
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_OBGLActual::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportGLBalanceList>(), &ReportClassOf<TNvxReportGLBudgetList>(),
                                                 &ReportClassOf<TNvxReportAccountValueComparison>()});
}
