#pragma once
// The journal reports: every journal line of a period grouped by date, source kind and document
// with the document's debit and credit totals, the journal of one document that the entry
// windows show from their Journal button, the general journal vouchers line by line, and the
// summary of the journal vouchers that the voucher list prints. Each fills a report definition;
// the report generator builds the statement and the pages from it and from the query objects of
// JournalReportObjects.h.

#include "reports/framework/NvxReport.h"

// "All Journals": the journal lines of every transaction of the period, in base currency.
class TNvxReportAllJournal : public TNvxReportGeneralLedger {
    NVX_REPORT_CLASS(TNvxReportAllJournal)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    // The person and type columns never reach the body.
    void RemoveExcludedColumns(const TRptNode& root) override;

protected:
    static void AddExcludedJournalColumns(QStringList& excluded);
};

// "Transaction Journal": the journal of one document with the prime amounts, opened by the
// entry windows with the document's source kind, dates and number (not in the report index).
// The number is compared whole: one holding "%" or "_" shows that document alone.
class TNvxReportTransactionJournal : public TNvxReportAllJournal {
    NVX_REPORT_CLASS(TNvxReportTransactionJournal)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle();
    static QString GetReportDescription() { return {}; }
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "General Journal Voucher": the vouchers of the general ledger, the period end and the fixed
// assets of the period, line by line with debit and credit.
class TNvxReportGeneralJournalVoucher : public TNvxReportGeneralLedger {
    NVX_REPORT_CLASS(TNvxReportGeneralJournalVoucher)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Journal Voucher Summary": one row per journal voucher of the period (other payments and
// deposits aside), newest first; printed from the journal-voucher list (not in the index).
class TNvxReportJournalVoucherSummary : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportJournalVoucherSummary)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// Adds the account and department lists, the journal and the exchange-difference reports to the
// report-class registry and their query objects to the object registry.
void RegisterJournalReports();
