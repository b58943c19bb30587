#pragma once
// The yearly figures of the accounts and the comparison graph: the account balance list (one row
// per account and year with the year's opening balance from GET_OBGLACTUAL and the twelve period
// amounts), the account budget list (detail accounts only, periods 7 to 12 printed under periods
// 1 to 6 when more than six are shown) and the graph of every account's ledger amounts per period.
// The two lists are not in the report index: the account balance and budget windows open them by
// name with their year and account-type filters.

#include "model/table/NvCustomObject.h"
#include "model/property/NvObjectProperty.h"
#include "reports/financial/FinancialReports.h"

// "General Ledger Account Balance".
class TNvxReportGLBalanceList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportGLBalanceList)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "General Ledger Account Budget".
class TNvxReportGLBudgetList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportGLBudgetList)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Account Value Comparison Graph": the ledger history as one line per account over the periods,
// shown as its chart also when opened from the report index (no report drills into it, so a
// plain layout is never asked of it).
class TNvxReportAccountValueComparison : public TNvxReportGLHistList {
    NVX_REPORT_CLASS(TNvxReportAccountValueComparison)
public:
    static int GetIndexGroup() { return 0; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void SetDefaultParamDates() override;
    void SetPlainLayout(bool) override {}
};

// GET_OBGLACTUAL(account, year): the account's base and prime opening balances of the year.
class TNvObjGet_OBGLActual : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_OBGLActual)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty BaseAmountOPBal{this, "BaseAmountOPBal"};
    TNvCurrencyProperty PrimeAmountOPBal{this, "PrimeAmountOPBal"};
    TNvIntegerProperty GLYear{this, "GLYear"};
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    void DefineFields() override;
};

// Adds the report classes and the query object to their registries.
void RegisterLedgerBalanceLists();
