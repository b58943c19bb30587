#pragma once
// The one-year statements of the financial-report group: the statement of retained earnings
// (RS_MAIN) and the financial ratios and highlights of a year against the year before
// (VIEW_FINANRATIO, VIEW_FINANHIGH); and the change of the owners' equity over a range
// (CHANGE_EQUITY). The procedures give every line and figure; the reports fix
// the lines' texts, emphasis and drills, the groups and the year titles of the columns. None of
// them prints a statement layout.

#include "reports/financial/FinancialReports.h"

#include "model/table/NvCustomObject.h"
#include "model/property/NvObjectProperty.h"

// RS_MAIN(year): one row per line type (0 the opening balance ... 17 the closing balance).
class TNvObjRS_Main : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjRS_Main)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty LineType{this, "LineType"};
    TNvCurrencyProperty Balance{this, "Balance"};
    void DefineFields() override;
};

// VIEW_FINANRATIO(year): one row per ratio with its group, code, the two years' values, unit,
// the company average and the formula.
class TNvObjVIEW_FinanRatio : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjVIEW_FinanRatio)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty LineType{this, "LineType"};
    TNvIntegerProperty RatioType{this, "RatioType"};
    TNvCurrencyProperty NCurrent{this, "NCurrent"};
    TNvCurrencyProperty NLast{this, "NLast"};
    TNvIntegerProperty RatioUnit{this, "RatioUnit"};
    TNvCurrencyProperty AverageRatio{this, "AverageRatio"};
    TNvVarchar300Property Formula{this, "Formula"};
    void DefineFields() override;
};

// VIEW_FINANHIGH(year): one row per key figure with the two years' values and the change in
// percent.
class TNvObjVIEW_FinanHigh : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjVIEW_FinanHigh)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty LineType{this, "LineType"};
    TNvCurrencyProperty NCurrent{this, "NCurrent"};
    TNvCurrencyProperty NLast{this, "NLast"};
    TNvCurrencyProperty PerInc{this, "PerInc"};
    void DefineFields() override;
};

// "Retained Earning Statement": the opening retained earnings, the net income of each month of
// the year and its total, what was posted to retained earnings directly, the increase and the
// closing balance; a month's net income opens that month's profit and loss.
class TNvxReportRetainingStatment : public TNvxReportFinancialStatment {
    NVX_REPORT_CLASS(TNvxReportRetainingStatment)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode& root) override;
    // The description printed for the line type in the year.
    static QString LineText(int lineType, int year);
};

// "Financial Ratio": the liquidity, solvability, activity and profitability ratios of the year
// and of the year before, grouped; the company average and the formula hidden until shown.
class TNvxReportFinancialRatio : public TNvxReportFinancialStatment {
    NVX_REPORT_CLASS(TNvxReportFinancialRatio)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode& root) override;
};

// "Financial Highlight": the revenues, operating and net income, working capital, current
// ratio, long-term liabilities and equity of the year and the year before with the change.
class TNvxReportFinancialhighlight : public TNvxReportFinancialStatment {
    NVX_REPORT_CLASS(TNvxReportFinancialhighlight)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    void RemoveExcludedColumns(const TRptNode& root) override;
};

// CHANGE_EQUITY(from, to): the six lines of the change of the owners' equity; totals bold and,
// when asked, one column to the right; the net income opens the profit and loss, the
// investments and withdrawals the ledger detail of the equity accounts.
class TNvObjCHANGE_EQUITY : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjCHANGE_EQUITY)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty LineType{this, "LineType"};
    TNvIntegerProperty BalanceType{this, "BalanceType"};
    TNvCurrencyProperty Balance{this, "Balance"};
    void DefineFields() override;
};

// "Statement of Owner's Equity Changes": the equity at the beginning of the range, the net
// income, the investments and withdrawals, the increase and the equity at the end.
class TNvxReportOwnersEquityStatment : public TNvxReportFinancialStatment {
    NVX_REPORT_CLASS(TNvxReportOwnersEquityStatment)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "List of Ratio Summary" and "List of Ratio Detail": fixed layouts in the Report folder beside
// the program, in the program's language, that print the ratios of VIEW_FINANRATIO for this year
// and the one before (the detail with the company average and the formula).
class TNvxReportListOfRatioSum : public TNvxReportFR3 {
    NVX_REPORT_CLASS(TNvxReportListOfRatioSum)
public:
    static int GetIndexGroup() { return 14; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void Show() override;
    // The layout of the language (0 English, 1 Indonesian); empty for another.
    static QString LayoutFileName(int language);
};

class TNvxReportListOfRatioDet : public TNvxReportListOfRatioSum {
    NVX_REPORT_CLASS(TNvxReportListOfRatioDet)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void Show() override;
    static QString LayoutFileName(int language);
};

// Adds the query objects to the object registry and the report classes to the report-class
// registry.
void RegisterFinancialAnalysisReports();
