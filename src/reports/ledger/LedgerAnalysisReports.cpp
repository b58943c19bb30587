/*
 * Builds the definitions of the analysis reports (monthly account graphs, income against expense,
 * payment aging by currency, collection days) and the query objects that describe their
 * procedures. A report's DefineReport runs its base, lists the related tables with their arguments
 * and joins as text, adds the used columns and names the chart series. Table, column and alias
 * names are plain strings shared by query objects, joins, chart series and drill scripts, so a
 * rename must reach them all. The aging reports also read the currencies from the database and
 * rebuild their tables each time they are prepared.
 */
#include "reports/ledger/LedgerAnalysisReports.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvObject.h"
#include "reports/ledger/LedgerAnalysisText.h"
#include "reports/purchase/PayablesReportText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace GATxt = LedgerAnalysisText;

// The second argument names the parent class: the two aging _Detail classes and the customer type
// averages hang under a sibling query object, the others directly under TNvCustomObjSPROC.
NV_IMPLEMENT_CLASS(TNvObjAccount_AnalysisMonth, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAccount_AnalysisMonth>, {})
NV_IMPLEMENT_CLASS(TNvObjAccount_Analysis, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAccount_Analysis>, {})
NV_IMPLEMENT_CLASS(TNvObjAR_AgingPay_ByCurr, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAR_AgingPay_ByCurr>, {})
NV_IMPLEMENT_CLASS(TNvObjAR_AgingPay_ByCurr_Detail, &TNvObjAR_AgingPay_ByCurr::ClassInfo(), &NvFactory<TNvObjAR_AgingPay_ByCurr_Detail>, {})
NV_IMPLEMENT_CLASS(TNvObjAP_AgingPay_ByCurr, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAP_AgingPay_ByCurr>, {})
NV_IMPLEMENT_CLASS(TNvObjAverage_Collection, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAverage_Collection>, {})
NV_IMPLEMENT_CLASS(TNvObjAverage_CollectionCustomer, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAverage_CollectionCustomer>, {})
NV_IMPLEMENT_CLASS(TNvObjAverage_CollectionCustType, &TNvObjAverage_CollectionCustomer::ClassInfo(), &NvFactory<TNvObjAverage_CollectionCustType>, {})
NV_IMPLEMENT_CLASS(TNvObjAvg_CollectionPerCustomer, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAvg_CollectionPerCustomer>, {})
NV_IMPLEMENT_CLASS(TNvObjAvg_CollectionPerCustType, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAvg_CollectionPerCustType>, {})
NV_IMPLEMENT_CLASS(TNvObjAP_AgingPay_ByCurr_Detail, &TNvObjAP_AgingPay_ByCurr::ClassInfo(), &NvFactory<TNvObjAP_AgingPay_ByCurr_Detail>, {})

namespace {

// One row of the tables handed to AnalysisColumns. It owns nothing: Prop points at a member of the
// query object being defined and Caption at a text resource, whose text is read only when
// AnalysisColumns runs.
struct AnalysisColumn {
    TNvObjectProperty* Prop;
    const char* Column;
    const TResString* Caption;
};

// Gives each property its field name and caption in one pass. The query objects call it after
// their base's DefineFields, so these values stand over whatever the base has set.
void AnalysisColumns(std::initializer_list<AnalysisColumn> columns)
{
    for (const AnalysisColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption->Text());
    }
}

// The income statement's columns, in the order both procedures give them.
const char* const IncomeColumns[] = {"REVENUE", "COGS", "EXPENSE", "OTHINCOME", "OTHEXPENSE", "TOTALINCOME", "TOTALCOGSEXPENSE", "PROFITLOSS"};
// Only ACCOUNT_ANALYSISMONTH has these fifteen beside the eight of the income statement;
// TNvObjAccount_Analysis defines no properties for them, so the income report must not ask for
// them.
const char* const BalanceColumns[] = {"OTHERASSET",      "CASHBANK",         "ACCRECEIVABLE",     "INVENTORY", "OTHCURRASSET",
                                      "FIXEDASSET",      "ACCDEPRECIATION",  "ACCPAYABLE",        "OTHCURRLIABILITY",
                                      "LONGTERMLIABILITY", "EQUITY",         "CASHBANKAR",        "CASHBANKARINV",
                                      "TOTALASSET",      "TOTALLIABILITY"};

// Shared by the monthly graphs and the income analysis. Without a privilege object the answer is
// no, so nothing is shown before the rights are there.
bool AnalysisRight()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("FINANCIALREPORTR"));
}

// January of this year to today.
void YearToToday(const TRptNode& root)
{
    int y = 0, m = 0, d = 0;
    // The day is read once and used for both ends, so the range cannot straddle two years if
    // midnight passes in between. On 14 March 2024 it gives 1 January 2024 to 14 March 2024; on 1
    // January both ends are the same day.
    const TDateTime today = ::Date();
    DecodeDate(today, y, m, d);
    root.SetDate("PARAMDATE1", EncodeDate(y, 1, 1));
    root.SetDate("PARAMDATE2", today);
}

// A landscape chart with the months across and one series per column.
void DefineMonthChart(const TRptNode& root, std::initializer_list<const char*> series)
{
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.SetFlag("SHOWREPORTASANALYSIS", true);
    const TRptNode analysis = root.Child("ANALYSISFIELDS");
    analysis.SetInteger("ANALYSISTYPE", 1);
    // The months come from GET_PROPERTYOFTIME, so a report using this chart must have that table
    // among its related tables; the callers here add it before they come to the chart.
    analysis.Child("HORIZONTALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QStringLiteral("GET_PROPERTYOFTIME.REPORTPERIOD"));
    const TRptList content = analysis.List("CONTENTFIELDS");
    // The series are replaced, not added to: afterwards the list holds just the names passed in.
    // An empty list leaves it empty, which DefineCollectionGraph uses before adding names it
    // builds at run time.
    content.Clear();
    for (const char* s : series)
        content.Add().SetText("ALIASNAME", QLatin1String(s));
}

// What a plain layout keeps of a graph: the chart on a landscape page.
void KeepChart(const TRptNode& root)
{
    // Called after the base's SetPlainLayout, so these two settings hold whatever the base has
    // done to them.
    root.SetFlag("SHOWREPORTASANALYSIS", true);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

} // namespace

// ------------------------------------------------------------------ query objects

void TNvObjAccount_AnalysisMonth::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("ACCOUNT_ANALYSISMONTH"));
    // The same column ties each row to its month label: the report joins TXDATE to
    // GET_PROPERTYOFTIME.PROPERTYDATE.
    SetKeyField(QStringLiteral("TXDATE"));
    using namespace GATxt;
    // The names must agree letter for letter with IncomeColumns and BalanceColumns, from which the
    // report builds its used columns, and with the series named in the graphs' DefineReport.
    AnalysisColumns({{&Revenue, "REVENUE", &CAP_REVENUE},
                     {&COGS, "COGS", &CAP_COGS},
                     {&Expense, "EXPENSE", &CAP_EXPENSE},
                     {&OthIncome, "OTHINCOME", &CAP_OTHER_INCOME},
                     {&OthExpense, "OTHEXPENSE", &CAP_OTHER_EXPENSE},
                     {&TotalIncome, "TOTALINCOME", &CAP_TOTAL_INCOME},
                     {&TotalCOGSExpense, "TOTALCOGSEXPENSE", &CAP_TOTAL_COST_EXPENSE},
                     {&ProfitLoss, "PROFITLOSS", &CAP_PROFIT_LOSS},
                     {&Otherasset, "OTHERASSET", &CAP_OTHER_ASSET},
                     {&Cashbank, "CASHBANK", &CAP_CASH_BANK},
                     {&Accreceivable, "ACCRECEIVABLE", &CAP_RECEIVABLE},
                     {&Inventory, "INVENTORY", &CAP_INVENTORY},
                     {&Othcurrasset, "OTHCURRASSET", &CAP_OTHER_CURRENT_ASSET},
                     {&Fixedasset, "FIXEDASSET", &CAP_FIXED_ASSET},
                     {&Accdepreciation, "ACCDEPRECIATION", &CAP_ACCUMULATED_DEPRECIATION},
                     {&Accpayable, "ACCPAYABLE", &CAP_PAYABLE},
                     {&Othcurrliability, "OTHCURRLIABILITY", &CAP_OTHER_CURRENT_LIABILITY},
                     {&Longtermliability, "LONGTERMLIABILITY", &CAP_LONG_TERM_LIABILITY},
                     {&Equity, "EQUITY", &CAP_EQUITY},
                     {&Cashbankar, "CASHBANKAR", &CAP_CASH_BANK_AR},
                     {&CashbankarInv, "CASHBANKARINV", &CAP_CASH_BANK_AR_INVENTORY},
                     {&Totalasset, "TOTALASSET", &CAP_ASSETS},
                     {&Totalliability, "TOTALLIABILITY", &CAP_LIABILITIES}});
}

// The counterpart of the monthly object with the income columns alone; its procedure is called
// with two dates instead of months and years.
void TNvObjAccount_Analysis::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("ACCOUNT_ANALYSIS"));
    SetKeyField(QStringLiteral("TXDATE"));
    using namespace GATxt;
    AnalysisColumns({{&Revenue, "REVENUE", &CAP_REVENUE},
                     {&COGS, "COGS", &CAP_COGS},
                     {&Expense, "EXPENSE", &CAP_EXPENSE},
                     {&OthIncome, "OTHINCOME", &CAP_OTHER_INCOME},
                     {&OthExpense, "OTHEXPENSE", &CAP_OTHER_EXPENSE},
                     {&TotalIncome, "TOTALINCOME", &CAP_TOTAL_INCOME},
                     {&TotalCOGSExpense, "TOTALCOGSEXPENSE", &CAP_TOTAL_COST_EXPENSE},
                     {&ProfitLoss, "PROFITLOSS", &CAP_PROFIT_LOSS}});
}

// ------------------------------------------------------------------ month-by-month graphs

bool TNvxReport_AccountAnalysisMonth::HasViewRight() const
{
    return AnalysisRight();
}

// The common body of the four monthly graphs. It leaves the chart undefined; a derived class calls
// this first and then DefineChart with its own series, since the tables and columns the series
// refer to are set up here.
void TNvxReport_AccountAnalysisMonth::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    root.Child("RELATEDTABLES").List("TABLE").Clear();
    // The arguments go in as parameter names, not values, giving "(PARAMMONTH1, PARAMYEAR1,
    // PARAMMONTH2, PARAMYEAR2)". They are positional: month before year, start before end.
    AddRelatedTable(QStringLiteral("ACCOUNT_ANALYSISMONTH"), QString(), QString(),
                    Format(QStringLiteral("(%s, %s, %s, %s)"),
                           {QStringLiteral("PARAMMONTH1"), QStringLiteral("PARAMYEAR1"), QStringLiteral("PARAMMONTH2"), QStringLiteral("PARAMYEAR2")}));
    // This table takes TXDATE of the one before as its first argument, so it has to be listed
    // after ACCOUNT_ANALYSISMONTH.
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    Format(QStringLiteral("(ACCOUNT_ANALYSISMONTH.TXDATE, %s, %s) ON ACCOUNT_ANALYSISMONTH.TXDATE=GET_PROPERTYOFTIME.PROPERTYDATE"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    // All twenty-three amounts are added although a graph draws only two or three, so the
    // definition offers the others too.
    for (const char* c : IncomeColumns)
        AddUsedColumn(QStringLiteral("ACCOUNT_ANALYSISMONTH.") + QLatin1String(c), false);
    for (const char* c : BalanceColumns)
        AddUsedColumn(QStringLiteral("ACCOUNT_ANALYSISMONTH.") + QLatin1String(c), false);
    AddUsedColumn(QStringLiteral("GET_PROPERTYOFTIME.REPORTPERIOD"), false);
    root.SetInteger("OPTIONPARAMDATE", 4);
    SetDefaultParamDates();
}

void TNvxReport_AccountAnalysisMonth::SetPlainLayout(bool plain)
{
    TNvxReport::SetPlainLayout(plain);
    // A report of this class without any series has no chart to keep and stays as the base laid it
    // out. The base call comes first because KeepChart must have the last word.
    if (Definition().Child("ANALYSISFIELDS").List("CONTENTFIELDS").Count() > 0)
        KeepChart(Definition());
}

// The base runs first, then both dates are overwritten. DefineReport calls this at its end, so a
// new definition starts with the year to date.
void TNvxReport_AccountAnalysisMonth::SetDefaultParamDates()
{
    TNvxReport::SetDefaultParamDates();
    YearToToday(Definition());
}

// Lets the derived graphs reach DefineMonthChart, which is local to this file, with their own
// definition.
void TNvxReport_AccountAnalysisMonth::DefineChart(std::initializer_list<const char*> series)
{
    DefineMonthChart(Definition(), series);
}

QString TNvxReport_Analysis_NetWorth::GetReportTitle()
{
    return GATxt::NW_TITLE.Text();
}

QString TNvxReport_Analysis_NetWorth::GetReportDescription()
{
    return GATxt::NW_DESC.Text();
}

// Charts assets, liabilities and equity, then gives the equity column another title. The base must
// have run, as it is what adds the column searched for.
void TNvxReport_Analysis_NetWorth::DefineReport()
{
    TNvxReport_AccountAnalysisMonth::DefineReport();
    DefineChart({"ACCOUNT_ANALYSISMONTH.TOTALASSET", "ACCOUNT_ANALYSISMONTH.TOTALLIABILITY", "ACCOUNT_ANALYSISMONTH.EQUITY"});
    // The title is changed in this report's definition alone; the query object keeps its equity
    // caption for the other graphs. The base adds the column once, so the search stops at the
    // first hit, and with no hit nothing changes.
    const TRptList used = Definition().Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < used.Count(); ++i)
        if (used.Items(i).Text("ALIASNAME") == QLatin1String("ACCOUNT_ANALYSISMONTH.EQUITY")) {
            used.Items(i).SetText("TITLE", GATxt::NET_WORTH.Text());
            break;
        }
}

QString TNvxReport_Analysis_LiquidityRatio::GetReportTitle()
{
    return GATxt::LR_TITLE.Text();
}

QString TNvxReport_Analysis_LiquidityRatio::GetReportDescription()
{
    return GATxt::LR_DESC.Text();
}

// Draws cash and bank beside payables as two separate series of amounts. No quotient is worked out
// here; the reader compares the two.
void TNvxReport_Analysis_LiquidityRatio::DefineReport()
{
    TNvxReport_AccountAnalysisMonth::DefineReport();
    DefineChart({"ACCOUNT_ANALYSISMONTH.CASHBANK", "ACCOUNT_ANALYSISMONTH.ACCPAYABLE"});
}

QString TNvxReport_Analysis_ReturnOnAsset::GetReportTitle()
{
    return GATxt::ROA_TITLE.Text();
}

QString TNvxReport_Analysis_ReturnOnAsset::GetReportDescription()
{
    return GATxt::ROA_DESC.Text();
}

// As with the liquidity graph, profit and total assets are drawn as amounts side by side and not
// divided. The two scales can lie far apart.
void TNvxReport_Analysis_ReturnOnAsset::DefineReport()
{
    TNvxReport_AccountAnalysisMonth::DefineReport();
    DefineChart({"ACCOUNT_ANALYSISMONTH.PROFITLOSS", "ACCOUNT_ANALYSISMONTH.TOTALASSET"});
}

QString TNvxReport_Analysis_ReturnOnEquity::GetReportTitle()
{
    return GATxt::ROE_TITLE.Text();
}

QString TNvxReport_Analysis_ReturnOnEquity::GetReportDescription()
{
    return GATxt::ROE_DESC.Text();
}

// Profit beside equity, again as two amounts. Unlike in the net worth graph, the equity column
// keeps its usual caption.
void TNvxReport_Analysis_ReturnOnEquity::DefineReport()
{
    TNvxReport_AccountAnalysisMonth::DefineReport();
    DefineChart({"ACCOUNT_ANALYSISMONTH.PROFITLOSS", "ACCOUNT_ANALYSISMONTH.EQUITY"});
}

// ------------------------------------------------------------------ income and expense

bool TNvxReport_IncomeStatmentAnalysis::HasViewRight() const
{
    return AnalysisRight();
}

// Follows the monthly report's DefineReport, but the procedure takes the period as two dates and
// only the income columns are used. The chart is left to the derived class.
void TNvxReport_IncomeStatmentAnalysis::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    root.Child("RELATEDTABLES").List("TABLE").Clear();
    // Becomes "(PARAMDATE1, PARAMDATE2)". The table must stand first, because the next one passes
    // ACCOUNT_ANALYSIS.TXDATE on as an argument.
    AddRelatedTable(QStringLiteral("ACCOUNT_ANALYSIS"), QString(), QString(),
                    Format(QStringLiteral("(%s, %s)"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    Format(QStringLiteral("(ACCOUNT_ANALYSIS.TXDATE, %s, %s) ON ACCOUNT_ANALYSIS.TXDATE=GET_PROPERTYOFTIME.PROPERTYDATE"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    for (const char* c : IncomeColumns)
        AddUsedColumn(QStringLiteral("ACCOUNT_ANALYSIS.") + QLatin1String(c), false);
    root.SetInteger("OPTIONPARAMDATE", 1);
    SetDefaultParamDates();
}

void TNvxReport_IncomeStatmentAnalysis::SetPlainLayout(bool plain)
{
    TNvxReport::SetPlainLayout(plain);
    // The same test as in the monthly graphs: only a definition with chart series is turned back
    // into a landscape chart.
    if (Definition().Child("ANALYSISFIELDS").List("CONTENTFIELDS").Count() > 0)
        KeepChart(Definition());
}

void TNvxReport_IncomeStatmentAnalysis::SetDefaultParamDates()
{
    TNvxReport::SetDefaultParamDates();
    YearToToday(Definition());
}

QString TNvxReport_Analysis_IncomeAndExpense::GetReportTitle()
{
    return GATxt::IE_TITLE.Text();
}

QString TNvxReport_Analysis_IncomeAndExpense::GetReportDescription()
{
    return GATxt::IE_DESC.Text();
}

void TNvxReport_Analysis_IncomeAndExpense::DefineReport()
{
    TNvxReport_IncomeStatmentAnalysis::DefineReport();
    // Must follow the base call, which sets up the tables that the two totals and the month labels
    // come from.
    DefineMonthChart(Definition(), {"ACCOUNT_ANALYSIS.TOTALINCOME", "ACCOUNT_ANALYSIS.TOTALCOGSEXPENSE"});
}

// ------------------------------------------------------------------ aging graphs

namespace {

// Sets up the columns that the receivable and the payable aging have in common; only the table
// name differs between them.
void AgingColumns(TNvCustomObjSPROC& object, TNvObjectProperty& period, TNvObjectProperty& amount, const char* table)
{
    object.SetTableName(QLatin1String(table));
    // The source name is the table name with "_DEF", so AR_AGINGPAY_BYCURR gives
    // AR_AGINGPAY_BYCURR_DEF. That is the very text SetTableNames puts into DefaultAlias for the
    // home currency's table; the two must change together.
    object.SetReportSourceName(QLatin1String(table) + QStringLiteral("_DEF"));
    object.SetKeyField(QStringLiteral("PERIOD"));
    period.SetFieldName(QStringLiteral("PERIOD"));
    period.SetCaption(GATxt::CAP_PERIOD.Text());
    amount.SetFieldName(QStringLiteral("AMOUNT"));
    amount.SetCaption(GATxt::CAP_AMOUNT.Text());
}

// Like AnalysisRight, but for a right given by name: no privilege object means no right.
bool HasRight(const char* right)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(right));
}

} // namespace

void TNvObjAR_AgingPay_ByCurr::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    AgingColumns(*this, Period, Amount, "AR_AGINGPAY_BYCURR");
}

// Uses the same procedure as its parent, without the source name and without a caption for the
// period.
void TNvObjAR_AgingPay_ByCurr_Detail::DefineFields()
{
    TNvObjAR_AgingPay_ByCurr::DefineFields();
    // Both resets must come after the parent's DefineFields, which sets the values they clear.
    // With the source name left in, two registered classes would carry the name of the home
    // currency's alias.
    SetReportSourceName(QString());
    Period.SetCaption(QString());
}

void TNvObjAP_AgingPay_ByCurr::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    AgingColumns(*this, Period, Amount, "AP_AGINGPAY_BYCURR");
}

// The payables twin of the receivable detail class: same order of calls, same two values cleared.
void TNvObjAP_AgingPay_ByCurr_Detail::DefineFields()
{
    TNvObjAP_AgingPay_ByCurr::DefineFields();
    SetReportSourceName(QString());
    Period.SetCaption(QString());
}

// The argument list for one currency's table. With AgingDays 30, AgingBasis 0 and currency 3 it is
// "(PARAMDATE1, 30, 0, 3)". The date stays a parameter name while the other three are written in
// as numbers, so the text goes stale when an option changes and has to be rebuilt.
QString TNvxReport_Analysis_AgingPayment::Params(int currency) const
{
    return Format(QStringLiteral("(%s, %d, %d, %d)"), {QStringLiteral("PARAMDATE1"), AgingDays, AgingBasis, currency});
}

// The home currency has the fixed alias, any other the table name with its id: with home currency
// 1, id 1 gives AR_AGINGPAY_BYCURR_DEF and id 3 gives AR_AGINGPAY_BYCURR_3. Being built on the id,
// an alias survives a renamed currency.
QString TNvxReport_Analysis_AgingPayment::Alias(int currency) const
{
    return currency == HomeCurrencyID ? DefaultAlias : Format(QStringLiteral("%s_%d"), {QueryTable, currency});
}

// For currency 3 of the receivables this is the arguments, then "AR_AGINGPAY_BYCURR_3 ON
// AR_AGINGPAY_BYCURR_DEF.PERIOD = AR_AGINGPAY_BYCURR_3.PERIOD". Each currency is matched to the
// home currency's periods, so the home table must come before it.
QString TNvxReport_Analysis_AgingPayment::Join(int currency) const
{
    return Format(QStringLiteral("%s %s ON %s.PERIOD = %s.PERIOD"), {Params(currency), Alias(currency), DefaultAlias, Alias(currency)});
}

// Fills the members that Params, Alias and Join work from, so it has to run before any of them. It
// goes to the database every time, which lets the report notice currencies added or removed since
// the last run.
void TNvxReport_Analysis_AgingPayment::ReadAgingOptions(const TRptNode& root)
{
    AgingDays = root.Integer("AGINGRANGE");
    AgingBasis = root.Integer("AGINGTYPE");
    LoadCurrencies();
}

void TNvxReport_Analysis_AgingPayment::LoadCurrencies()
{
    const TCompanyData* company = GetCompanyData();
    // Without company data the home currency is id 0 with an empty name; the query below then
    // leaves out only id 0.
    HomeCurrencyID = company ? company->DefaultCurrencyID : 0;
    HomeCurrencyName = company ? company->DefaultCurrencyName : QString();
    TIBDatabase* db = GetIBDatabase();
    TIBTransaction tr;
    // Reads what is committed at the moment, takes the last committed version of a row someone is
    // changing, and does not wait on locks.
    tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    tr.SetDefaultDatabase(db);
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(&tr);
    // Started outside the try block: if the start itself fails there is nothing to roll back.
    tr.StartTransaction();
    // The method runs at definition and again at each preparation, so without this the currencies
    // would pile up and give doubled aliases.
    Currencies.clear();
    try {
        // In the order of their ids, so that the columns keep their places from run to run.
        q.SetSQLText(Format(QStringLiteral("select CurrencyID, CurrencyName from Currency where CurrencyID <> %d order by CurrencyID"),
                            {HomeCurrencyID}));
        // The name serves as the title of the amount column and is cut to twenty characters. The
        // home currency is not in this list; its name is held apart in HomeCurrencyName.
        for (q.ExecQuery(); !q.Eof(); q.Next())
            Currencies.append({q.Fields(0).AsInteger(), q.Fields(1).AsString().left(20)});
        q.Close();
        tr.Commit();
    } catch (...) {
        // Only a transaction still open is rolled back, as the commit may be what failed. The
        // error is passed on, and Currencies may then be partly filled.
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
}

// The order matters: the table names come first, then the options and currencies, and only then
// the tables, whose aliases and arguments are made from both.
void TNvxReport_Analysis_AgingPayment::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    SetTableNames();
    ReadAgingOptions(root);
    RefreshCurrencyTables(root);
    root.SetFlag("SHOWREPORTASANALYSIS", true);
    const TRptNode analysis = root.Child("ANALYSISFIELDS");
    analysis.SetInteger("ANALYSISTYPE", 1);
    analysis.Child("HORIZONTALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", DefaultAlias + QStringLiteral(".PERIOD"));
    // Only the home currency's amount is drawn at first. The amount columns of the other
    // currencies are in the definition, hidden, for the clerk to bring in.
    analysis.List("CONTENTFIELDS").Add().SetText("ALIASNAME", DefaultAlias + QStringLiteral(".AMOUNT"));
    root.SetInteger("OPTIONPARAMDATE", 0);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.SetFlag("OPTIONAGINGRANGE", true);
    root.SetFlag("OPTIONAGINGTYPE", true);
}

// Brings a definition, often a saved one, up to date before the report runs: options, currencies
// and tables are read or rebuilt from the definition and the database as they are now.
void TNvxReport_Analysis_AgingPayment::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    // The names are empty if DefineReport has not run on this object. They are needed before
    // RefreshCurrencyTables, which finds its tables by QueryTable.
    if (QueryTable.isEmpty())
        SetTableNames();
    ReadAgingOptions(root);
    // A range below one day (a saved definition edited by hand) is refused, as the aging
    // summary and detail refuse it; the format window takes none.
    if (AgingDays < 1)
        throw Exception(PayablesReportText::AGING_RANGE_BELOW_ONE.Text());
    // Writes every aging table's JOINFIELDS anew with PARAMDATE1 as a bare name, which undoes what
    // the base call above did to them; hence the second base call below.
    RefreshCurrencyTables(root);
    // The new tables take the report's dates.
    TNvxReport::PrepareRelatedTables(root);
}

// An example with home currency 1 and others 2 and 5: the tables are _DEF, _2, _5. If 2 is removed
// and 7 added, the table _2 is deleted, _5 moves up to place 1 and a new _7 takes place 2. The
// amount columns and chart series of 2 go as well, and a hidden amount column for 7 follows that
// of 5.
void TNvxReport_Analysis_AgingPayment::RefreshCurrencyTables(const TRptNode& root)
{
    // The aging tables follow the company's currencies as they are now: the home currency's
    // first, then one per other currency in list order. A table or amount column of a currency
    // still there keeps what the clerk made of it (shown, titled, moved); one of a currency gone
    // goes, and a new currency's comes hidden after the amount column before it.
    QStringList aliases{DefaultAlias};
    // From here on aliases[0] is the home currency and aliases[k] belongs to Currencies[k - 1].
    // The query left the home currency out, so DefaultAlias comes in only once.
    for (const TAgingCurrency& c : Currencies)
        aliases << Alias(c.ID);
    // Moves an item up to the given place. Inserting an element that is already in the tree moves
    // it, so nothing is copied and its settings stay. The item must stand at or after that place;
    // one standing before it would end up one place short.
    const auto placeAt = [](const TRptList& list, const TRptNode& item, int index) {
        const QDomElement at = list.Items(index).Element();
        QDomElement e = item.Element();
        // An item already in its place is left alone, as an element cannot be inserted before
        // itself.
        if (e != at)
            e.parentNode().insertBefore(e, at);
    };
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    const auto isAgingTable = [&](int i) { return tables.Items(i).Text("TABLENAME") == QueryTable; };
    // Runs from the end so that a deletion does not shift the items still to be looked at. Tables
    // with another TABLENAME are not touched.
    for (int i = tables.Count() - 1; i >= 0; --i)
        if (isAgingTable(i) && !aliases.contains(tables.Items(i).Text("ALIASTABLENAME")))
            tables.Delete(i);
    // At the start of each round places 0 to k - 1 already hold the tables of aliases[0] to
    // aliases[k - 1], so the search begins at k and anything found can only move up.
    for (int k = 0; k < aliases.size(); ++k) {
        TRptNode t;
        for (int i = k; i < tables.Count() && !t; ++i)
            if (isAgingTable(i) && tables.Items(i).Text("ALIASTABLENAME") == aliases[k])
                t = tables.Items(i);
        if (!t) {
            t = tables.AddTable(QueryTable);
            t.SetText("ALIASTABLENAME", aliases[k]);
        }
        placeAt(tables, t, k);
        if (k == 0) {
            // The home table leads the list and has no join, just its arguments, and it alone sets
            // the row order, by its SEQ column.
            t.SetText("JOINFIELDS", Params(HomeCurrencyID));
            t.SetText("FIXEDORDER", Format(QStringLiteral("%s.SEQ"), {DefaultAlias}));
        } else {
            // Written for kept tables too, since the aging days or basis may have changed since
            // the definition was saved.
            t.SetText("JOINFIELDS", Join(Currencies[k - 1].ID));
        }
    }
    // A table of the same alias twice is one too many.
    for (int i = tables.Count() - 1; i >= aliases.size(); --i)
        if (isAgingTable(i))
            tables.Delete(i);

    const QString amountSuffix = QStringLiteral(".AMOUNT");
    // True for an amount column of this procedure whose alias is no longer wanted:
    // AR_AGINGPAY_BYCURR_2.AMOUNT without its suffix is AR_AGINGPAY_BYCURR_2, which is gone once
    // currency 2 is. The period column lacks the suffix and is never caught.
    const auto ofGoneCurrency = [&](const QString& alias) {
        return alias.startsWith(QueryTable) && alias.endsWith(amountSuffix) && !aliases.contains(alias.left(alias.size() - amountSuffix.size()));
    };
    // The amount column of a currency gone goes, and so does its series in the chart.
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = used.Count() - 1; i >= 0; --i)
        if (ofGoneCurrency(used.Items(i).Text("ALIASNAME")))
            used.Delete(i);
    const TRptList series = root.Child("ANALYSISFIELDS").List("CONTENTFIELDS");
    for (int i = series.Count() - 1; i >= 0; --i)
        if (ofGoneCurrency(series.Items(i).Text("ALIASNAME")))
            series.Delete(i);
    const QString period = DefaultAlias + QStringLiteral(".PERIOD");
    // Marks the place after which a new amount column goes. If the period column is missing, it is
    // put back hidden at the front and the count starts from 0.
    int before = TNvxReport::IndexOfColumn(used, period);
    if (before < 0) {
        const TRptNode c = used.AddColumn(period);
        c.SetFlag("VISIBLEONVIEW", false);
        placeAt(used, c, 0);
        before = 0;
    }
    // Here before holds the place of the last amount column met or added. With period, home and
    // currency 5 at 0, 1 and 2 and a new currency 2, home sets it to 1, the new column goes to 2,
    // and currency 5 is then found at 3. A column the clerk has moved keeps its place, and a new
    // one follows it there.
    for (int k = 0; k < aliases.size(); ++k) {
        const int at = TNvxReport::IndexOfColumn(used, aliases[k] + amountSuffix);
        if (at >= 0) {
            before = at;
            continue;
        }
        const TRptNode c = used.Add();
        c.SetText("ALIASNAME", aliases[k] + amountSuffix);
        // The title is set only when the column is made, so a title changed by the clerk survives,
        // and so does the old one if the currency is renamed later.
        c.SetText("TITLE", k == 0 ? HomeCurrencyName : Currencies[k - 1].Name);
        c.SetFlag("VISIBLEONVIEW", false);
        placeAt(used, c, ++before);
    }
}

// Unlike the monthly graphs this does not ask whether there are series; the report is always shown
// as a chart.
void TNvxReport_Analysis_AgingPayment::SetPlainLayout(bool plain)
{
    TNvxReport::SetPlainLayout(plain);
    KeepChart(Definition());
}

QString TNvxReport_Analysis_ARAgingPayment::GetReportTitle()
{
    return GATxt::ARAG_TITLE.Text();
}

QString TNvxReport_Analysis_ARAgingPayment::GetReportDescription()
{
    return GATxt::ARAG_DESC.Text();
}

// Receivables hang on the customer right and payables on the vendor right, not on the financial
// report right that the account graphs need.
bool TNvxReport_Analysis_ARAgingPayment::HasViewRight() const
{
    return HasRight("CUSTOMERR");
}

// DefaultAlias must equal the source name AgingColumns derives for the same table. Everything that
// builds an alias or a join relies on both members being set.
void TNvxReport_Analysis_ARAgingPayment::SetTableNames()
{
    QueryTable = QStringLiteral("AR_AGINGPAY_BYCURR");
    DefaultAlias = QStringLiteral("AR_AGINGPAY_BYCURR_DEF");
}

QString TNvxReport_Analysis_APAgingPayment::GetReportTitle()
{
    return GATxt::APAG_TITLE.Text();
}

QString TNvxReport_Analysis_APAgingPayment::GetReportDescription()
{
    return GATxt::APAG_DESC.Text();
}

bool TNvxReport_Analysis_APAgingPayment::HasViewRight() const
{
    return HasRight("VENDORR");
}

void TNvxReport_Analysis_APAgingPayment::SetTableNames()
{
    QueryTable = QStringLiteral("AP_AGINGPAY_BYCURR");
    DefaultAlias = QStringLiteral("AP_AGINGPAY_BYCURR_DEF");
}

// ------------------------------------------------------------------ collection days

namespace {

// Has no brackets of its own, so the graph per customer or type can put the key in front as a
// first argument. The order is the one the monthly account graphs use.
const QString MonthArgs = QStringLiteral("PARAMMONTH1, PARAMYEAR1, PARAMMONTH2, PARAMYEAR2");

// A width of 0 leaves the column's own width: the monthly averages pass 0, the tables per customer
// and per type 70.
void AverageColumns(TNvObjectProperty& pay, TNvObjectProperty& term, TNvObjectProperty& exceed, int exceedWidth)
{
    pay.SetFieldName(QStringLiteral("AVGPAYDAYS"));
    pay.SetCaption(GATxt::CAP_PAY_DAYS.Text());
    term.SetFieldName(QStringLiteral("AVGTERM"));
    term.SetCaption(GATxt::CAP_TERMS_DAYS.Text());
    exceed.SetFieldName(QStringLiteral("AVGEXCEEDDAYS"));
    exceed.SetCaption(GATxt::CAP_OVER_DUE.Text());
    if (exceedWidth > 0)
        exceed.SetDisplayWidth(exceedWidth);
}

// A cell of the table opens the monthly graph of its row's customer or type for the same months.
QStringList CollectionDrill(const char* page, const char* filter)
{
    // Gives four lines: the report to open as "PAGENAME##" and its class name, the filter as
    // passed in, then "PARAMDATE1#=#'TABLE_PARAMDATE1'" and the same for PARAMDATE2. The page must
    // be the exact name of a class registered at the end.
    return {Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(page)}), QLatin1String(filter),
            Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("TABLE_PARAMDATE1")}),
            Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE2"), QStringLiteral("TABLE_PARAMDATE2")})};
}

void SetCollectionDrill(TNvObjectProperty& pay, TNvObjectProperty& term, TNvObjectProperty& exceed, const QStringList& drill)
{
    // The three averages of a row get the same script, so it makes no difference which of them is
    // used; the name column gets none.
    for (TNvObjectProperty* p : {&pay, &term, &exceed}) {
        p->DrillDownScript() = drill;
        p->SetDrillDown(false);
    }
}

// The monthly graph of one customer or type: the persons or types, their monthly averages and
// the month labels, the pay days and days over due as the series.
void DefineCollectionGraph(TNvxReport& report, const QString& first, const QString& alias, const QString& procedure, const QString& key,
                           const QString& joinKey)
{
    const TRptNode root = report.Definition();
    root.Child("RELATEDTABLES").List("TABLE").Clear();
    // The persons or types come first because their key is an argument of the procedure joined
    // next. The alias is also the name the drill filter uses.
    report.AddRelatedTable(first, QString(), QString(), QString()).SetText("ALIASTABLENAME", alias);
    // For customers this reads "(CUSTOMER.ID, PARAMMONTH1, PARAMYEAR1, PARAMMONTH2, PARAMYEAR2) ON
    // AVERAGE_COLLECTIONCUSTOMER.CUSTOMERID=CUSTOMER.ID". The procedure is thus called per person,
    // and key and joinKey may differ in name.
    report.AddRelatedTable(procedure, QString(), QString(),
                           Format(QStringLiteral("(%s.%s, %s) ON %s.%s=%s.%s"), {alias, key, MonthArgs, procedure, joinKey, alias, key}));
    report.AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                           Format(QStringLiteral("(%s.TXDATE, %s, %s) ON %s.TXDATE=GET_PROPERTYOFTIME.PROPERTYDATE"),
                                  {procedure, QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), procedure}));
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    for (const char* c : {".AVGPAYDAYS", ".AVGTERM", ".AVGEXCEEDDAYS"})
        report.AddUsedColumn(procedure + QLatin1String(c), false);
    report.AddUsedColumn(QStringLiteral("GET_PROPERTYOFTIME.REPORTPERIOD"), false);
    // Sets the chart up with no series, as the helper takes only literal names and these are put
    // together from the procedure's name. The terms days are a used column but are not drawn.
    DefineMonthChart(root, {});
    const TRptList content = root.Child("ANALYSISFIELDS").List("CONTENTFIELDS");
    content.Add().SetText("ALIASNAME", procedure + QStringLiteral(".AVGPAYDAYS"));
    content.Add().SetText("ALIASNAME", procedure + QStringLiteral(".AVGEXCEEDDAYS"));
    root.SetInteger("OPTIONPARAMDATE", 4);
    report.SetDefaultParamDates();
}

// The table per customer or type: its name and the three averages, most days over due first,
// then most pay days.
void DefineCollectionTable(TNvxReport& report, const QString& procedure, const QString& nameColumn, int nameWidth)
{
    const TRptNode root = report.Definition();
    root.Child("RELATEDTABLES").List("TABLE").Clear();
    report.AddRelatedTable(procedure, QString(), QString(), Format(QStringLiteral("(%s)"), {MonthArgs}));
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    const TRptNode name = report.AddUsedColumn(nameColumn, true);
    // A width of 0 leaves the name column as it is; customers pass 0, customer types 140.
    if (nameWidth > 0)
        name.SetInteger("WIDTH", nameWidth);
    for (const char* c : {".AVGPAYDAYS", ".AVGTERM", ".AVGEXCEEDDAYS"})
        report.AddUsedColumn(procedure + QLatin1String(c), true);
    // The order of the two groups is the order of sorting. Rows with 10 days over due and 40 pay
    // days, 12 and 30, and 10 and 45 come out as 12/30, 10/45, 10/40.
    for (const char* c : {".AVGEXCEEDDAYS", ".AVGPAYDAYS"})
        report.AddReportGroup(procedure + QLatin1String(c), QStringLiteral("DESC"), false, false, false, false, QString(), QString());
    root.SetInteger("OPTIONPARAMDATE", 4);
    report.SetDefaultParamDates();
}

} // namespace

void TNvObjAverage_Collection::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("AVERAGE_COLLECTION"));
    SetKeyField(QStringLiteral("TXDATE"));
    // In spite of its name this column holds days and not money, as its caption says.
    Amount.SetFieldName(QStringLiteral("AMOUNT"));
    Amount.SetCaption(GATxt::CAP_COLLECTION_DAYS.Text());
    Amount.SetDisplayWidth(100);
}

void TNvObjAverage_CollectionCustomer::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("AVERAGE_COLLECTIONCUSTOMER"));
    SetKeyField(QStringLiteral("TXDATE"));
    AverageColumns(AvgPayDays, AvgTerm, AvgExceedDays, 0);
}

// Takes the key and the averages from the customer object and swaps only the table name, which has
// to come after the parent's call or it would be set back.
void TNvObjAverage_CollectionCustType::DefineFields()
{
    TNvObjAverage_CollectionCustomer::DefineFields();
    SetTableName(QStringLiteral("AVERAGE_COLLECTIONCUSTTYPE"));
}

void TNvObjAvg_CollectionPerCustomer::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("AVG_COLLECTIONPERCUSTOMER"));
    // One row per customer for the whole period, where the monthly object above is keyed by date.
    SetKeyField(QStringLiteral("CUSTOMERID"));
    Customer.SetFieldName(QStringLiteral("CUSTOMERID"));
    Customer.SetCaption(GATxt::CAP_CUSTOMER.Text());
    AverageColumns(AvgPayDays, AvgTerm, AvgExceedDays, 70);
    // CUSTOMER on the left is the alias DefineCollectionGraph gives to PERSONDATA in the graph; on
    // the right stands the name in the clicked row. Changing that alias breaks the filter.
    SetCollectionDrill(AvgPayDays, AvgTerm, AvgExceedDays,
                       CollectionDrill("TNvxReport_Analysis_AverageCollectionDaysCustomer", "CUSTOMER.NAME#LIKE#AVG_COLLECTIONPERCUSTOMER_CUSTOMERID.NAME"));
}

void TNvObjAvg_CollectionPerCustType::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("AVG_COLLECTIONPERCUSTTYPE"));
    SetKeyField(QStringLiteral("CUSTOMERTYPEID"));
    CustType.SetFieldName(QStringLiteral("CUSTOMERTYPEID"));
    CustType.SetCaption(GATxt::CAP_CUSTOMER_TYPE.Text());
    AverageColumns(AvgPayDays, AvgTerm, AvgExceedDays, 70);
    // Works as for customers, with the type's name: the filter relies on the graph report having
    // CUSTTYPE as the alias of its first table.
    SetCollectionDrill(AvgPayDays, AvgTerm, AvgExceedDays,
                       CollectionDrill("TNvxReport_Analysis_AverageCollectionDaysCustType",
                                       "CUSTTYPE.TYPENAME#LIKE#AVG_COLLECTIONPERCUSTTYPE_CUSTOMERTYPEID.TYPENAME"));
}

QString TNvxReport_Analysis_AverageCollectionDays::GetReportTitle()
{
    return GATxt::ACD_TITLE.Text();
}

QString TNvxReport_Analysis_AverageCollectionDays::GetReportDescription()
{
    return GATxt::ACD_DESC.Text();
}

// One line for all customers together: the procedure takes only the months, so no person or type
// table is needed. The clears drop what the customer report's own definition has put in.
void TNvxReport_Analysis_AverageCollectionDays::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    const TRptNode root = Definition();
    root.Child("RELATEDTABLES").List("TABLE").Clear();
    AddRelatedTable(QStringLiteral("AVERAGE_COLLECTION"), QString(), QString(), Format(QStringLiteral("(%s)"), {MonthArgs}));
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    Format(QStringLiteral("(AVERAGE_COLLECTION.TXDATE, %s, %s) ON AVERAGE_COLLECTION.TXDATE=GET_PROPERTYOFTIME.PROPERTYDATE"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    AddUsedColumn(QStringLiteral("AVERAGE_COLLECTION.AMOUNT"), false);
    AddUsedColumn(QStringLiteral("GET_PROPERTYOFTIME.REPORTPERIOD"), false);
    DefineMonthChart(root, {"AVERAGE_COLLECTION.AMOUNT"});
    root.SetInteger("OPTIONPARAMDATE", 4);
    SetDefaultParamDates();
}

void TNvxReport_Analysis_AverageCollectionDays::SetDefaultParamDates()
{
    TNvxCustomerARReport::SetDefaultParamDates();
    YearToToday(Definition());
}

void TNvxReport_Analysis_AverageCollectionDays::SetPlainLayout(bool plain)
{
    TNvxCustomerARReport::SetPlainLayout(plain);
    // No test for series is needed, since DefineReport always gives this report one.
    KeepChart(Definition());
}

QString TNvxReport_AverageCollectionDaysCustomer::GetReportTitle()
{
    return GATxt::ACDC_TITLE.Text();
}

QString TNvxReport_AverageCollectionDaysCustomer::GetReportDescription()
{
    return GATxt::ACDC_DESC.Text();
}

// The table from which a cell leads to the monthly graph. The graph is a class of its own further
// down, with the same title.
void TNvxReport_AverageCollectionDaysCustomer::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    DefineCollectionTable(*this, QStringLiteral("AVG_COLLECTIONPERCUSTOMER"), QStringLiteral("AVG_COLLECTIONPERCUSTOMER_CUSTOMERID.NAME"), 0);
}

void TNvxReport_AverageCollectionDaysCustomer::SetDefaultParamDates()
{
    TNvxCustomerARReport::SetDefaultParamDates();
    YearToToday(Definition());
}

QString TNvxReport_Analysis_AverageCollectionDaysCustomer::GetReportTitle()
{
    return GATxt::ACDC_TITLE.Text();
}

QString TNvxReport_Analysis_AverageCollectionDaysCustomer::GetReportDescription()
{
    return GATxt::ACDC_DESC.Text();
}

void TNvxReport_Analysis_AverageCollectionDaysCustomer::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    DefineCollectionGraph(*this, QStringLiteral("PERSONDATA"), QStringLiteral("CUSTOMER"), QStringLiteral("AVERAGE_COLLECTIONCUSTOMER"),
                          QStringLiteral("ID"), QStringLiteral("CUSTOMERID"));
}

// Left empty on purpose of keeping the definition as it is: the base's plain layout is never
// applied, so the chart settings from DefineReport stay.
void TNvxReport_Analysis_AverageCollectionDaysCustomer::SetPlainLayout(bool) {}

QString TNvxReport_AverageCollectionDaysCustType::GetReportTitle()
{
    return GATxt::ACDT_TITLE.Text();
}

QString TNvxReport_AverageCollectionDaysCustType::GetReportDescription()
{
    return GATxt::ACDT_DESC.Text();
}

void TNvxReport_AverageCollectionDaysCustType::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    // The name column's alias is the procedure's name joined with its key field, the same one the
    // drill filter of TNvObjAvg_CollectionPerCustType compares with.
    DefineCollectionTable(*this, QStringLiteral("AVG_COLLECTIONPERCUSTTYPE"), QStringLiteral("AVG_COLLECTIONPERCUSTTYPE_CUSTOMERTYPEID.TYPENAME"), 140);
}

void TNvxReport_AverageCollectionDaysCustType::SetDefaultParamDates()
{
    TNvxCustomerARReport::SetDefaultParamDates();
    YearToToday(Definition());
}

QString TNvxReport_Analysis_AverageCollectionDaysCustType::GetReportTitle()
{
    return GATxt::ACDT_TITLE.Text();
}

QString TNvxReport_Analysis_AverageCollectionDaysCustType::GetReportDescription()
{
    return GATxt::ACDT_DESC.Text();
}

void TNvxReport_Analysis_AverageCollectionDaysCustType::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    // Table and alias are the same word here, and the key has one name on both sides:
    // "(CUSTTYPE.CUSTOMERTYPEID, ...) ON
    // AVERAGE_COLLECTIONCUSTTYPE.CUSTOMERTYPEID=CUSTTYPE.CUSTOMERTYPEID".
    DefineCollectionGraph(*this, QStringLiteral("CUSTTYPE"), QStringLiteral("CUSTTYPE"), QStringLiteral("AVERAGE_COLLECTIONCUSTTYPE"),
                          QStringLiteral("CUSTOMERTYPEID"), QStringLiteral("CUSTOMERTYPEID"));
}

// As for the graph per customer, a plain layout changes nothing here.
void TNvxReport_Analysis_AverageCollectionDaysCustType::SetPlainLayout(bool) {}

// ------------------------------------------------------------------ registration

void RegisterLedgerAnalysisReports()
{
    // The plain aging classes first: they serve the home currency's table by its alias.
    TRegisterObject::Instance().RegisterClasses({&TNvObjAccount_AnalysisMonth::ClassInfo(), &TNvObjAccount_Analysis::ClassInfo(),
                                                 &TNvObjAP_AgingPay_ByCurr::ClassInfo(), &TNvObjAP_AgingPay_ByCurr_Detail::ClassInfo(),
                                                 &TNvObjAR_AgingPay_ByCurr::ClassInfo(), &TNvObjAR_AgingPay_ByCurr_Detail::ClassInfo(),
                                                 &TNvObjAverage_Collection::ClassInfo(), &TNvObjAverage_CollectionCustomer::ClassInfo(),
                                                 &TNvObjAverage_CollectionCustType::ClassInfo(), &TNvObjAvg_CollectionPerCustomer::ClassInfo(),
                                                 &TNvObjAvg_CollectionPerCustType::ClassInfo()});
    // Only finished reports are listed; the shared bases for the monthly, income and aging reports
    // are left out. The two graphs per customer and per type must stay registered, as the drill
    // scripts name them.
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReport_Analysis_NetWorth>(), &ReportClassOf<TNvxReport_Analysis_LiquidityRatio>(),
                                                 &ReportClassOf<TNvxReport_Analysis_ReturnOnAsset>(),
                                                 &ReportClassOf<TNvxReport_Analysis_ReturnOnEquity>(),
                                                 &ReportClassOf<TNvxReport_Analysis_IncomeAndExpense>(),
                                                 &ReportClassOf<TNvxReport_Analysis_ARAgingPayment>(),
                                                 &ReportClassOf<TNvxReport_Analysis_APAgingPayment>(),
                                                 &ReportClassOf<TNvxReport_Analysis_AverageCollectionDays>(),
                                                 &ReportClassOf<TNvxReport_AverageCollectionDaysCustomer>(),
                                                 &ReportClassOf<TNvxReport_Analysis_AverageCollectionDaysCustomer>(),
                                                 &ReportClassOf<TNvxReport_AverageCollectionDaysCustType>(),
                                                 &ReportClassOf<TNvxReport_Analysis_AverageCollectionDaysCustType>()});
}
