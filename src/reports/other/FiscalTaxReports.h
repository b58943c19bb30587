#pragma once
// The fiscal side of the annual income-tax return (form 1771) as financial-statement reports: the
// fiscal profit and loss (the company's income-statement layout with each line's fiscal amount
// from the return's correction worksheet), the profit and loss with its fiscal corrections (the
// leaf accounts whose fiscal amount differs from the books, positive and negative corrections
// apart) and the correction worksheet (every leaf account of the worksheet, books beside fiscal).
// Under the rows each prints the return's taxable income, tax and credits.
//
// The annual return window opens them: it hands the return's key, period and figures with the
// call (TFiscalReportFigures), never through settings of the program, so two returns open at once
// print each their own figures.

#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/financial/FinancialReports.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <memory>

// GET_FIS_BALANCE(account, return, statement line): the fiscal amount of one statement line.
// Headings print none, parent accounts only with totals on parents; an account's amount opens the
// ledger detail (balance-sheet accounts) or the ledger history (profit-and-loss accounts).
class TNvObjGet_FIS_Balance : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_FIS_Balance)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Balance{this, "Balance"};
    void DefineFields() override;
};

// FILTERINGACC_SPTFISKAL(account, movement, fiscal amount, account type): one worksheet account
// as the reports print it: the books' amount, the fiscal amount, the correction and its side.
class TNvObjFILTERINGACC_SPTFISKAL : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjFILTERINGACC_SPTFISKAL)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty PosOrNegCorr{this, "PosOrNegCorr"};
    TNvCurrencyProperty FiscalCorrection{this, "FiscalCorrection"};
    TNvCurrencyProperty AccBalance{this, "AccBalance"};
    TNvStringProperty GLAccount{this, "GLAccount"};
    TNvCurrencyProperty SaldoFiscal{this, "SaldoFiscal"};
    // 1 when the account has a correction: one value for every printed row of the correction
    // report, whose summary footer groups on it.
    TNvIntegerProperty KoreksiFiscal{this, "KoreksiFiscal"};
    void DefineFields() override;
};

// SPTPPWPB_FISCALCORRECTION: the worksheet rows of a return.
class TNvObjSPTPPWPB_FiscalCorr : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjSPTPPWPB_FiscalCorr)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvIntegerProperty Seq{this, "Seq"};
    TNvStringProperty GLAccount{this, "GLAccount"};
    TNvCurrencyProperty FiscalBalance{this, "FiscalBalance"};
    void DefineFields() override;
};

// What the return hands a fiscal report: its key, its period and its computed figures.
struct TFiscalReportFigures {
    int ReturnID = -1;
    TDateTime FromDate;
    TDateTime ToDate;
    Currency TaxableIncome;     // fiscal income less the loss compensation
    Currency IncomeTax;         // the tax by the tariff brackets
    Currency ForeignTaxCredit;  // article 24: the credit counted the year before
    Currency TotalTaxDue;       // the tax and the credit together
    Currency LossCompensation;
    Currency FiscalIncome;      // the worksheet's fiscal total
    Currency TotalCorrection;   // the worksheet's total correction
};

// The three fiscal reports: the figures they were handed, the period as their dates, the
// company's income-statement layout, and the footer lines under the rows.
class TNvxReportFiscalBase : public TNvxReportFinancialStatment {
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportDescription() { return {}; }
    TFiscalReportFigures Figures;
    void SetDefaultParamDates() override;
    void ApplyStatementLayout(const TRptNode& root) override;

protected:
    // The common options: period dates, split amounts, no shift of totals.
    void DefineFiscalOptions();
    // A report variable holding the amount as plain text, a full stop before the decimals.
    void AddAmountVariable(const QString& name, Currency value);
    // A footer line under the last column total: the amount script and the label script.
    void AddFooterLine(const QString& amountScript, const QString& label, int left, bool closingSemicolon = true);
    static QString VariableAmountScript(const QString& variable, bool blankAfterZero = false);
    static QString DifferenceScript();
    QString DateText(TDateTime d) const;
};

// "Laba / Rugi Fiskal".
class TNvxReportFiskalTax : public TNvxReportFiscalBase {
    NVX_REPORT_CLASS(TNvxReportFiskalTax)
public:
    static QString GetReportTitle();
    void DefineReport() override;
    void ApplyStatementLayout(const TRptNode& root) override;
};

// "Laba / Rugi Koreksi Pajak".
class TNvxReportKoreksiTax : public TNvxReportFiscalBase {
    NVX_REPORT_CLASS(TNvxReportKoreksiTax)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

// "Lembaran Laba / Rugi Koreksi Pajak".
class TNvxReportLembKoreksiTax : public TNvxReportFiscalBase {
    NVX_REPORT_CLASS(TNvxReportLembKoreksiTax)
public:
    static QString GetReportTitle();
    void DefineReport() override;
};

// The report of the class (one of the three) built for the figures; the view right checked.
std::unique_ptr<TNvxReport> CreateFiscalReport(const QString& className, const TFiscalReportFigures& figures);
// The same, shown in a preview.
void ShowFiscalReport(const QString& className, const TFiscalReportFigures& figures);

void RegisterFiscalTaxReports();
