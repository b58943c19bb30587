#include "reports/ledger/LedgerAnalysisReports.h"

#include "core/UserPrivilage.h"
#include "model/NvObject.h"
#include "reports/ledger/LedgerAnalysisText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace GATxt = LedgerAnalysisText;

NV_IMPLEMENT_CLASS(TNvObjAccount_AnalysisMonth, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAccount_AnalysisMonth>, {})
NV_IMPLEMENT_CLASS(TNvObjAccount_Analysis, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAccount_Analysis>, {})

namespace {

struct AnalysisColumn {
    TNvObjectProperty* Prop;
    const char* Column;
    const TResString* Caption;
};

void AnalysisColumns(std::initializer_list<AnalysisColumn> columns)
{
    for (const AnalysisColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption->Text());
    }
}

// The income statement's columns, in the order both procedures give them.
const char* const IncomeColumns[] = {"REVENUE", "COGS", "EXPENSE", "OTHINCOME", "OTHEXPENSE", "TOTALINCOME", "TOTALCOGSEXPENSE", "PROFITLOSS"};
const char* const BalanceColumns[] = {"OTHERASSET",      "CASHBANK",         "ACCRECEIVABLE",     "INVENTORY", "OTHCURRASSET",
                                      "FIXEDASSET",      "ACCDEPRECIATION",  "ACCPAYABLE",        "OTHCURRLIABILITY",
                                      "LONGTERMLIABILITY", "EQUITY",         "CASHBANKAR",        "CASHBANKARINV",
                                      "TOTALASSET",      "TOTALLIABILITY"};

bool AnalysisRight()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("FINANCIALREPORTR"));
}

// January of this year to today.
void YearToToday(const TRptNode& root)
{
    int y = 0, m = 0, d = 0;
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
    analysis.Child("HORIZONTALOPTION").List("ALIASNAMES").Add().SetText("ALIASNAME", QStringLiteral("GET_PROPERTYOFTIME.REPORTPERIOD"));
    const TRptList content = analysis.List("CONTENTFIELDS");
    content.Clear();
    for (const char* s : series)
        content.Add().SetText("ALIASNAME", QLatin1String(s));
}

// What a plain layout keeps of a graph: the chart on a landscape page.
void KeepChart(const TRptNode& root)
{
    root.SetFlag("SHOWREPORTASANALYSIS", true);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

} // namespace

// ------------------------------------------------------------------ query objects

void TNvObjAccount_AnalysisMonth::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("ACCOUNT_ANALYSISMONTH"));
    SetKeyField(QStringLiteral("TXDATE"));
    using namespace GATxt;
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

void TNvxReport_AccountAnalysisMonth::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    root.Child("RELATEDTABLES").List("TABLE").Clear();
    AddRelatedTable(QStringLiteral("ACCOUNT_ANALYSISMONTH"), QString(), QString(),
                    Format(QStringLiteral("(%s, %s, %s, %s)"),
                           {QStringLiteral("PARAMMONTH1"), QStringLiteral("PARAMYEAR1"), QStringLiteral("PARAMMONTH2"), QStringLiteral("PARAMYEAR2")}));
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    Format(QStringLiteral("(ACCOUNT_ANALYSISMONTH.TXDATE, %s, %s) ON ACCOUNT_ANALYSISMONTH.TXDATE=GET_PROPERTYOFTIME.PROPERTYDATE"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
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
    if (Definition().Child("ANALYSISFIELDS").List("CONTENTFIELDS").Count() > 0)
        KeepChart(Definition());
}

void TNvxReport_AccountAnalysisMonth::SetDefaultParamDates()
{
    TNvxReport::SetDefaultParamDates();
    YearToToday(Definition());
}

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

void TNvxReport_Analysis_NetWorth::DefineReport()
{
    TNvxReport_AccountAnalysisMonth::DefineReport();
    DefineChart({"ACCOUNT_ANALYSISMONTH.TOTALASSET", "ACCOUNT_ANALYSISMONTH.TOTALLIABILITY", "ACCOUNT_ANALYSISMONTH.EQUITY"});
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

void TNvxReport_IncomeStatmentAnalysis::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    root.Child("RELATEDTABLES").List("TABLE").Clear();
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
    DefineMonthChart(Definition(), {"ACCOUNT_ANALYSIS.TOTALINCOME", "ACCOUNT_ANALYSIS.TOTALCOGSEXPENSE"});
}

// ------------------------------------------------------------------ registration

void RegisterLedgerAnalysisReports()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjAccount_AnalysisMonth::ClassInfo(), &TNvObjAccount_Analysis::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReport_Analysis_NetWorth>(), &ReportClassOf<TNvxReport_Analysis_LiquidityRatio>(),
                                                 &ReportClassOf<TNvxReport_Analysis_ReturnOnAsset>(),
                                                 &ReportClassOf<TNvxReport_Analysis_ReturnOnEquity>(),
                                                 &ReportClassOf<TNvxReport_Analysis_IncomeAndExpense>()});
}
