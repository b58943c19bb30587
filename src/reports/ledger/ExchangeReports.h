#pragma once
// The exchange-difference reports of the foreign-currency receivables, payables and banks: the
// unrealized differences the period-end revaluations booked, and the realized differences of
// the settlements. Each fills a report definition over its procedure's query object
// (JournalReportObjects.h).

#include "reports/framework/NvxReport.h"

// "Unrealize Gain/Loss": per currency and revaluation date, each revalued account's prime
// amount, its home value before and after and the difference, for a range of months.
class TNvxReportUnRealizeGainLoss : public TNvxReportGeneralLedger {
    NVX_REPORT_CLASS(TNvxReportUnRealizeGainLoss)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Realize Gain/Loss": per currency and settlement kind, each settlement of the period with its
// value at the booked and at the paid rate and the difference.
class TNvxReportRealizeGainLoss : public TNvxReportGeneralLedger {
    NVX_REPORT_CLASS(TNvxReportRealizeGainLoss)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};
