#pragma once
// The ledger analysis graphs of the financial-report group: the month-by-month totals of the
// ledger (ACCOUNT_ANALYSISMONTH) drawn as the net worth, liquidity, return on assets and return
// on equity graphs, and the income statement month by month (ACCOUNT_ANALYSIS) as the income and
// expense graph. The graphs draw the totals the procedures give; they compute nothing.

#include "reports/framework/NvxReport.h"

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"

#include <QtCore/QList>
#include "model/table/NvCustomObject.h"

// ACCOUNT_ANALYSISMONTH(start month, start year, end month, end year): one row per month with the
// month's income statement and the balances at its end.
class TNvObjAccount_AnalysisMonth : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAccount_AnalysisMonth)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Revenue{this, "Revenue"};
    TNvCurrencyProperty COGS{this, "COGS"};
    TNvCurrencyProperty Expense{this, "Expense"};
    TNvCurrencyProperty OthIncome{this, "OthIncome"};
    TNvCurrencyProperty OthExpense{this, "OthExpense"};
    TNvCurrencyProperty TotalIncome{this, "TotalIncome"};
    TNvCurrencyProperty TotalCOGSExpense{this, "TotalCOGSExpense"};
    TNvCurrencyProperty ProfitLoss{this, "ProfitLoss"};
    TNvCurrencyProperty Otherasset{this, "Otherasset"};
    TNvCurrencyProperty Cashbank{this, "Cashbank"};
    TNvCurrencyProperty Accreceivable{this, "Accreceivable"};
    TNvCurrencyProperty Inventory{this, "Inventory"};
    TNvCurrencyProperty Othcurrasset{this, "Othcurrasset"};
    TNvCurrencyProperty Fixedasset{this, "Fixedasset"};
    TNvCurrencyProperty Accdepreciation{this, "Accdepreciation"};
    TNvCurrencyProperty Accpayable{this, "Accpayable"};
    TNvCurrencyProperty Othcurrliability{this, "Othcurrliability"};
    TNvCurrencyProperty Longtermliability{this, "Longtermliability"};
    TNvCurrencyProperty Equity{this, "Equity"};
    TNvCurrencyProperty Cashbankar{this, "Cashbankar"};
    TNvCurrencyProperty CashbankarInv{this, "CashbankarInv"};
    TNvCurrencyProperty Totalasset{this, "Totalasset"};
    TNvCurrencyProperty Totalliability{this, "Totalliability"};
    void DefineFields() override;
};

// ACCOUNT_ANALYSIS(from, to): the income statement month by month.
class TNvObjAccount_Analysis : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAccount_Analysis)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Revenue{this, "Revenue"};
    TNvCurrencyProperty COGS{this, "COGS"};
    TNvCurrencyProperty Expense{this, "Expense"};
    TNvCurrencyProperty OthIncome{this, "OthIncome"};
    TNvCurrencyProperty OthExpense{this, "OthExpense"};
    TNvCurrencyProperty TotalIncome{this, "TotalIncome"};
    TNvCurrencyProperty TotalCOGSExpense{this, "TotalCOGSExpense"};
    TNvCurrencyProperty ProfitLoss{this, "ProfitLoss"};
    void DefineFields() override;
};

// The base of the month-by-month graphs: every total of ACCOUNT_ANALYSISMONTH and the month
// label as hidden columns, from January of this year to today.
class TNvxReport_AccountAnalysisMonth : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReport_AccountAnalysisMonth)
public:
    static int GetIndexGroup() { return 0; }
    bool HasViewRight() const override;
    void DefineReport() override;
    // A graph opened with a plain layout stays a landscape chart.
    void SetPlainLayout(bool plain) override;
    void SetDefaultParamDates() override;

protected:
    // A chart with the months across and the series given.
    void DefineChart(std::initializer_list<const char*> series);
};

// "Net Worth Graph": the assets, the liabilities and the equity (the net worth) per month.
class TNvxReport_Analysis_NetWorth : public TNvxReport_AccountAnalysisMonth {
    NVX_REPORT_CLASS(TNvxReport_Analysis_NetWorth)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Liquidity Ratio Graph": cash and bank beside the payables per month.
class TNvxReport_Analysis_LiquidityRatio : public TNvxReport_AccountAnalysisMonth {
    NVX_REPORT_CLASS(TNvxReport_Analysis_LiquidityRatio)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Return on Asset Graph": the month's profit or loss beside the assets.
class TNvxReport_Analysis_ReturnOnAsset : public TNvxReport_AccountAnalysisMonth {
    NVX_REPORT_CLASS(TNvxReport_Analysis_ReturnOnAsset)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Return On Equity Graph": the month's profit or loss beside the equity.
class TNvxReport_Analysis_ReturnOnEquity : public TNvxReport_AccountAnalysisMonth {
    NVX_REPORT_CLASS(TNvxReport_Analysis_ReturnOnEquity)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// The base of the income-statement graphs: the totals of ACCOUNT_ANALYSIS as hidden columns, from
// January of this year to today.
class TNvxReport_IncomeStatmentAnalysis : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReport_IncomeStatmentAnalysis)
public:
    static int GetIndexGroup() { return 0; }
    bool HasViewRight() const override;
    void DefineReport() override;
    // A graph opened with a plain layout stays a landscape chart.
    void SetPlainLayout(bool plain) override;
    void SetDefaultParamDates() override;
};

// "Income and Expense Graph": the total income beside the total costs and expenses per month.
class TNvxReport_Analysis_IncomeAndExpense : public TNvxReport_IncomeStatmentAnalysis {
    NVX_REPORT_CLASS(TNvxReport_Analysis_IncomeAndExpense)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// AR_AGINGPAY_BYCURR / AP_AGINGPAY_BYCURR(date, range, type, currency): the open receivables or
// payables of one currency per aging period. The home currency's table (its alias the second
// table name) is served by these, every other currency's by the _Detail classes, which offer
// only the amount.
class TNvObjAR_AgingPay_ByCurr : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAR_AgingPay_ByCurr)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar10Property Period{this, "Period"};
    TNvCurrencyProperty Amount{this, "Amount"};
    void DefineFields() override;
};

class TNvObjAR_AgingPay_ByCurr_Detail : public TNvObjAR_AgingPay_ByCurr {
    NV_OBJECT_CLASS(TNvObjAR_AgingPay_ByCurr_Detail)
public:
    using TNvObjAR_AgingPay_ByCurr::TNvObjAR_AgingPay_ByCurr;
    void DefineFields() override;
};

class TNvObjAP_AgingPay_ByCurr : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAP_AgingPay_ByCurr)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar10Property Period{this, "Period"};
    TNvCurrencyProperty Amount{this, "Amount"};
    void DefineFields() override;
};

class TNvObjAP_AgingPay_ByCurr_Detail : public TNvObjAP_AgingPay_ByCurr {
    NV_OBJECT_CLASS(TNvObjAP_AgingPay_ByCurr_Detail)
public:
    using TNvObjAP_AgingPay_ByCurr::TNvObjAP_AgingPay_ByCurr;
    void DefineFields() override;
};

struct TAgingCurrency {
    int ID = 0;
    QString Name; // at most 20 characters
};
using TCurrencyList = QList<TAgingCurrency>;

// The base of the aging graphs: the aging procedure once for the home currency and once for
// every other currency, joined on the period, as a chart of the periods. The currency tables are
// built again from the company's currencies at every run, so a saved definition keeps working
// after a currency was added, removed or reordered.
class TNvxReport_Analysis_AgingPayment : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReport_Analysis_AgingPayment)
public:
    QString QueryTable;
    QString DefaultAlias;
    int HomeCurrencyID = 0;
    QString HomeCurrencyName;
    int AgingDays = 0;
    int AgingBasis = 0;
    TCurrencyList Currencies;

    virtual void SetTableNames() {}
    virtual void ReadAgingOptions(const TRptNode& root);
    void LoadCurrencies();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RefreshCurrencyTables(const TRptNode& root);
    // A graph opened with a plain layout stays a landscape chart.
    void SetPlainLayout(bool plain) override;

protected:
    QString Params(int currency) const;
    QString Alias(int currency) const;
    QString Join(int currency) const;
};

// "AR Aging Graph": the open receivables per period, one amount per currency.
class TNvxReport_Analysis_ARAgingPayment : public TNvxReport_Analysis_AgingPayment {
    NVX_REPORT_CLASS(TNvxReport_Analysis_ARAgingPayment)
public:
    static int GetIndexGroup() { return 3; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void SetTableNames() override;
};

// "AP Aging Graph": the open payables per period, one amount per currency.
class TNvxReport_Analysis_APAgingPayment : public TNvxReport_Analysis_AgingPayment {
    NVX_REPORT_CLASS(TNvxReport_Analysis_APAgingPayment)
public:
    static int GetIndexGroup() { return 5; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void SetTableNames() override;
};

// The collection days: AVERAGE_COLLECTION (the company's average per month),
// AVERAGE_COLLECTIONCUSTOMER and AVERAGE_COLLECTIONCUSTTYPE (one customer's or customer type's
// averages per month), AVG_COLLECTIONPERCUSTOMER and AVG_COLLECTIONPERCUSTTYPE (the averages per
// customer and per customer type over the months; a cell opens that one's monthly graph).
class TNvObjAverage_Collection : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAverage_Collection)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Amount{this, "Amount"};
    void DefineFields() override;
};

class TNvObjAverage_CollectionCustomer : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAverage_CollectionCustomer)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty AvgPayDays{this, "AvgPayDays"};
    TNvCurrencyProperty AvgTerm{this, "AvgTerm"};
    TNvCurrencyProperty AvgExceedDays{this, "AvgExceedDays"};
    void DefineFields() override;
};

class TNvObjAverage_CollectionCustType : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAverage_CollectionCustType)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty AvgPayDays{this, "AvgPayDays"};
    TNvCurrencyProperty AvgTerm{this, "AvgTerm"};
    TNvCurrencyProperty AvgExceedDays{this, "AvgExceedDays"};
    void DefineFields() override;
};

class TNvObjAvg_CollectionPerCustomer : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAvg_CollectionPerCustomer)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUCustomerProperty Customer{this, "Customer"};
    TNvCurrencyProperty AvgPayDays{this, "AvgPayDays"};
    TNvCurrencyProperty AvgTerm{this, "AvgTerm"};
    TNvCurrencyProperty AvgExceedDays{this, "AvgExceedDays"};
    void DefineFields() override;
};

class TNvObjAvg_CollectionPerCustType : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAvg_CollectionPerCustType)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUCustTypeProperty CustType{this, "CustType"};
    TNvCurrencyProperty AvgPayDays{this, "AvgPayDays"};
    TNvCurrencyProperty AvgTerm{this, "AvgTerm"};
    TNvCurrencyProperty AvgExceedDays{this, "AvgExceedDays"};
    void DefineFields() override;
};

// "Collection Period Graph": the company's average collection days per month.
class TNvxReport_Analysis_AverageCollectionDays : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReport_Analysis_AverageCollectionDays)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void SetDefaultParamDates() override;
    void SetPlainLayout(bool plain) override;
};

// "Collection Period per Customer": the averages per customer, most days over due first.
class TNvxReport_AverageCollectionDaysCustomer : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReport_AverageCollectionDaysCustomer)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void SetDefaultParamDates() override;
};

// The monthly graph of one customer's pay days and days over due, opened from the table.
class TNvxReport_Analysis_AverageCollectionDaysCustomer : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReport_Analysis_AverageCollectionDaysCustomer)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    // Opened from a drill it stays a landscape chart.
    void SetPlainLayout(bool plain) override;
};

// "Collection Period per Customer Type": the averages per customer type.
class TNvxReport_AverageCollectionDaysCustType : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReport_AverageCollectionDaysCustType)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void SetDefaultParamDates() override;
};

// The monthly graph of one customer type, opened from the table.
class TNvxReport_Analysis_AverageCollectionDaysCustType : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReport_Analysis_AverageCollectionDaysCustType)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void SetPlainLayout(bool plain) override;
};

// Adds the query objects to the object registry and the graphs to the report-class registry.
void RegisterLedgerAnalysisReports();
