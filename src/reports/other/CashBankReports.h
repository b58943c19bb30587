#pragma once
// The cash-and-bank reports: the other payments and deposits in four shapes each, the cash flow
// by account, the outstanding cheques, the projected cash flows, the bank reconciliation history
// and summary, the cash and bank account list and the bank book. Each fills a report definition;
// the report generator builds the statement and the pages from it and from the query objects of
// CashBankReportObjects.h.

#include "reports/framework/NvxReport.h"

// The base of the cash-and-bank reports: the bank book right and report-index group 2.
class TNvxReportBank : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportBank)
public:
    static int GetIndexGroup() { return 2; }
    bool HasViewRight() const override;
};

#define CASHBANK_REPORT(Name, Parent)                                                                                  \
    class Name : public Parent {                                                                                       \
        NVX_REPORT_CLASS(Name)                                                                                         \
    public:                                                                                                            \
        static QString GetReportTitle();                                                                               \
        static QString GetReportDescription();                                                                         \
        bool HasViewRight() const override;                                                                            \
        void DefineReport() override;                                                                                  \
    };

// The list summaries are printed from the list of payments and deposits, never from the index.
#define CASHBANK_UNLISTED_REPORT(Name)                                                                                 \
    class Name : public TNvxReport {                                                                                   \
        NVX_REPORT_CLASS(Name)                                                                                         \
    public:                                                                                                            \
        static int GetIndexGroup() { return -1; }                                                                      \
        static QString GetReportTitle();                                                                               \
        static QString GetReportDescription();                                                                         \
        bool HasViewRight() const override;                                                                            \
        void DefineReport() override;                                                                                  \
    };
CASHBANK_UNLISTED_REPORT(TNvxReportOtherPaymentListSummary)
CASHBANK_UNLISTED_REPORT(TNvxReportOtherDepositListSummary)
#undef CASHBANK_UNLISTED_REPORT
// One line a distribution line, a header and a total a voucher.
CASHBANK_REPORT(TNvxReportOtherPaymentListDetail, TNvxReportBank)
CASHBANK_REPORT(TNvxReportOtherDepositListDetail, TNvxReportBank)
// One line a voucher, by bank and currency with a total a currency.
CASHBANK_REPORT(TNvxReportOtherPaymentByBankSummary, TNvxReportBank)
CASHBANK_REPORT(TNvxReportOtherDepositByBankSummary, TNvxReportBank)
// One line a distribution line, by bank and currency with a total a currency.
CASHBANK_REPORT(TNvxReportOtherPaymentByBankDetail, TNvxReportBank)
CASHBANK_REPORT(TNvxReportOtherDepositByBankDetail, TNvxReportBank)
// "Cash Flow by Account": per bank and counter account the movements of the range.
CASHBANK_REPORT(TNvxReportCashFlowByAccount, TNvxReportBank)
// "Outstanding Cheque": the cheques not yet due on the date, per bank account.
CASHBANK_REPORT(TNvxReportPostDatedList, TNvxReportBank)
// "Projected Cash Flows Detail": the open invoices due by the date, receipts and payments.
CASHBANK_REPORT(TNvxReportPCFDet, TNvxReportBank)
// "Projected Cash Flows Summary": the same per part and currency.
CASHBANK_REPORT(TNvxReportPCFSum, TNvxReportBank)
// "Bank Reconcile History": the reconciliations of the range with their difference.
CASHBANK_REPORT(TNvxReportBankReconciliationHist, TNvxReportBank)
// "Cash And Bank Account List": the cash and bank accounts with their rate and balances.
CASHBANK_REPORT(TNvxReportCashBankList, TNvxReportBank)
// "Bank Book": per bank account the opening row, the movements and the running balance.
CASHBANK_REPORT(TNvxReportBankBook, TNvxReportBank)
#undef CASHBANK_REPORT

// "Bank Reconciliation": for a date the latest reconciliation of each account, its lines split
// into cleared and outstanding; the reconciliation window's Preview opens it. Before the query
// runs the bank balance column is titled with the date (and put back hidden when a saved format
// lost it).
class TNvxReportBankReconciliationSum : public TNvxReportBank {
    NVX_REPORT_CLASS(TNvxReportBankReconciliationSum)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    // "Bank Balance at d/m/yyyy".
    static QString BankBalanceTitle(TDateTime date);
};

// The bank book of one account for a period, as the bank book window prints it: the account by
// its number (two accounts may share a name), bound as a value of the report's statement.
void PreviewBankBook(const QString& account, TDateTime from, TDateTime to);

// The class names of the cash-and-bank and audit reports, in their registry order.
QStringList CashBankReportClassNames();
// Adds them and their query objects to the registries (once; a second call changes nothing).
void RegisterCashBankReports();
