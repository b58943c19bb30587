#include "reports/ledger/LedgerAnalysisReports.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvObject.h"
#include "reports/ledger/LedgerAnalysisText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace GATxt = LedgerAnalysisText;

NV_IMPLEMENT_CLASS(TNvObjAccount_AnalysisMonth, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAccount_AnalysisMonth>, {})
NV_IMPLEMENT_CLASS(TNvObjAccount_Analysis, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAccount_Analysis>, {})
NV_IMPLEMENT_CLASS(TNvObjAR_AgingPay_ByCurr, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAR_AgingPay_ByCurr>, {})
NV_IMPLEMENT_CLASS(TNvObjAR_AgingPay_ByCurr_Detail, &TNvObjAR_AgingPay_ByCurr::ClassInfo(), &NvFactory<TNvObjAR_AgingPay_ByCurr_Detail>, {})
NV_IMPLEMENT_CLASS(TNvObjAP_AgingPay_ByCurr, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAP_AgingPay_ByCurr>, {})
NV_IMPLEMENT_CLASS(TNvObjAP_AgingPay_ByCurr_Detail, &TNvObjAP_AgingPay_ByCurr::ClassInfo(), &NvFactory<TNvObjAP_AgingPay_ByCurr_Detail>, {})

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

// ------------------------------------------------------------------ aging graphs

namespace {

void AgingColumns(TNvCustomObjSPROC& object, TNvObjectProperty& period, TNvObjectProperty& amount, const char* table)
{
    object.SetTableName(QLatin1String(table));
    object.SetReportSourceName(QLatin1String(table) + QStringLiteral("_DEF"));
    object.SetKeyField(QStringLiteral("PERIOD"));
    period.SetFieldName(QStringLiteral("PERIOD"));
    period.SetCaption(GATxt::CAP_PERIOD.Text());
    amount.SetFieldName(QStringLiteral("AMOUNT"));
    amount.SetCaption(GATxt::CAP_AMOUNT.Text());
}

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

void TNvObjAR_AgingPay_ByCurr_Detail::DefineFields()
{
    TNvObjAR_AgingPay_ByCurr::DefineFields();
    SetReportSourceName(QString());
    Period.SetCaption(QString());
}

void TNvObjAP_AgingPay_ByCurr::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    AgingColumns(*this, Period, Amount, "AP_AGINGPAY_BYCURR");
}

void TNvObjAP_AgingPay_ByCurr_Detail::DefineFields()
{
    TNvObjAP_AgingPay_ByCurr::DefineFields();
    SetReportSourceName(QString());
    Period.SetCaption(QString());
}

QString TNvxReport_Analysis_AgingPayment::Params(int currency) const
{
    return Format(QStringLiteral("(%s, %d, %d, %d)"), {QStringLiteral("PARAMDATE1"), AgingDays, AgingBasis, currency});
}

QString TNvxReport_Analysis_AgingPayment::Alias(int currency) const
{
    return currency == HomeCurrencyID ? DefaultAlias : Format(QStringLiteral("%s_%d"), {QueryTable, currency});
}

QString TNvxReport_Analysis_AgingPayment::Join(int currency) const
{
    return Format(QStringLiteral("%s %s ON %s.PERIOD = %s.PERIOD"), {Params(currency), Alias(currency), DefaultAlias, Alias(currency)});
}

void TNvxReport_Analysis_AgingPayment::ReadAgingOptions(const TRptNode& root)
{
    AgingDays = root.Integer("AGINGRANGE");
    AgingBasis = root.Integer("AGINGTYPE");
    LoadCurrencies();
}

void TNvxReport_Analysis_AgingPayment::LoadCurrencies()
{
    const TCompanyData* company = GetCompanyData();
    HomeCurrencyID = company ? company->DefaultCurrencyID : 0;
    HomeCurrencyName = company ? company->DefaultCurrencyName : QString();
    TIBDatabase* db = GetIBDatabase();
    TIBTransaction tr;
    tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    tr.SetDefaultDatabase(db);
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(&tr);
    tr.StartTransaction();
    Currencies.clear();
    try {
        // In the order of their ids, so that the columns keep their places from run to run.
        q.SetSQLText(Format(QStringLiteral("select CurrencyID, CurrencyName from Currency where CurrencyID <> %d order by CurrencyID"),
                            {HomeCurrencyID}));
        for (q.ExecQuery(); !q.Eof(); q.Next())
            Currencies.append({q.Fields(0).AsInteger(), q.Fields(1).AsString().left(20)});
        q.Close();
        tr.Commit();
    } catch (...) {
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
}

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
    analysis.List("CONTENTFIELDS").Add().SetText("ALIASNAME", DefaultAlias + QStringLiteral(".AMOUNT"));
    root.SetInteger("OPTIONPARAMDATE", 0);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.SetFlag("OPTIONAGINGRANGE", true);
    root.SetFlag("OPTIONAGINGTYPE", true);
}

void TNvxReport_Analysis_AgingPayment::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    if (QueryTable.isEmpty())
        SetTableNames();
    ReadAgingOptions(root);
    RefreshCurrencyTables(root);
    // The new tables take the report's dates.
    TNvxReport::PrepareRelatedTables(root);
}

void TNvxReport_Analysis_AgingPayment::RefreshCurrencyTables(const TRptNode& root)
{
    // The aging tables and amount columns go and come again for the company's currencies as
    // they are now; the period column, the other tables and columns stay.
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = tables.Count() - 1; i >= 0; --i)
        if (tables.Items(i).Text("TABLENAME") == QueryTable)
            tables.Delete(i);
    const TRptList used = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = used.Count() - 1; i >= 0; --i) {
        const QString alias = used.Items(i).Text("ALIASNAME");
        if (alias.startsWith(QueryTable) && alias.endsWith(QLatin1String(".AMOUNT")))
            used.Delete(i);
    }
    const auto moveTo = [](const TRptList& list, const TRptNode& item, int index) {
        if (index < list.Count() - 1) {
            QDomElement e = item.Element();
            e.parentNode().insertBefore(e, list.Items(index).Element());
        }
    };
    const TRptNode home = tables.AddTable(QueryTable);
    home.SetText("ALIASTABLENAME", DefaultAlias);
    home.SetText("JOINFIELDS", Params(HomeCurrencyID));
    home.SetText("FIXEDORDER", Format(QStringLiteral("%s.SEQ"), {DefaultAlias}));
    moveTo(tables, home, 0);
    for (int i = 0; i < Currencies.size(); ++i) {
        const TRptNode t = tables.AddTable(QueryTable);
        t.SetText("ALIASTABLENAME", Alias(Currencies[i].ID));
        t.SetText("JOINFIELDS", Join(Currencies[i].ID));
        moveTo(tables, t, i + 1);
    }
    const QString period = DefaultAlias + QStringLiteral(".PERIOD");
    int at = TNvxReport::IndexOfColumn(used, period);
    if (at < 0) {
        const TRptNode c = used.AddColumn(period);
        c.SetFlag("VISIBLEONVIEW", false);
        moveTo(used, c, 0);
        at = 0;
    }
    const auto amount = [&](const QString& alias, const QString& title) {
        const TRptNode c = used.Add();
        c.SetText("ALIASNAME", alias + QStringLiteral(".AMOUNT"));
        c.SetText("TITLE", title);
        c.SetFlag("VISIBLEONVIEW", false);
        moveTo(used, c, ++at);
    };
    amount(DefaultAlias, HomeCurrencyName);
    for (const TAgingCurrency& c : Currencies)
        amount(Alias(c.ID), c.Name);
}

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

bool TNvxReport_Analysis_ARAgingPayment::HasViewRight() const
{
    return HasRight("CUSTOMERR");
}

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

// ------------------------------------------------------------------ registration

void RegisterLedgerAnalysisReports()
{
    // The plain aging classes first: they serve the home currency's table by its alias.
    TRegisterObject::Instance().RegisterClasses({&TNvObjAccount_AnalysisMonth::ClassInfo(), &TNvObjAccount_Analysis::ClassInfo(),
                                                 &TNvObjAP_AgingPay_ByCurr::ClassInfo(), &TNvObjAP_AgingPay_ByCurr_Detail::ClassInfo(),
                                                 &TNvObjAR_AgingPay_ByCurr::ClassInfo(), &TNvObjAR_AgingPay_ByCurr_Detail::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReport_Analysis_NetWorth>(), &ReportClassOf<TNvxReport_Analysis_LiquidityRatio>(),
                                                 &ReportClassOf<TNvxReport_Analysis_ReturnOnAsset>(),
                                                 &ReportClassOf<TNvxReport_Analysis_ReturnOnEquity>(),
                                                 &ReportClassOf<TNvxReport_Analysis_IncomeAndExpense>(),
                                                 &ReportClassOf<TNvxReport_Analysis_ARAgingPayment>(),
                                                 &ReportClassOf<TNvxReport_Analysis_APAgingPayment>()});
}
