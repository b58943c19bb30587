#pragma once
// The payables reports: the person statement (with the vendor statement), the outstanding
// payables, the purchase payment detail and summary, and the payables aging detail and
// summary. Each fills a report definition; the report generator builds the statement and the
// pages from it and from the query objects of PayablesReportObjects.h. What is worked out at
// print time (running balances, the bucket titles, the tax-currency lines) is carried by the
// definition's script lines.

#include "reports/framework/NvxReport.h"

// The statement of every person of one kind over a date range: opening balance, the lines with
// their increase, decrease and running balance, totals, net change and ending balance, once per
// currency basis of the person. A descendant names the person table's alias and the person type.
class TNvxReportPersonStatement : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportPersonStatement)
public:
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    // The fixed filter of the person table: its type and, when asked, only persons with
    // statement lines and a balance.
    virtual QString GetPersonFilter(bool showOnlyWithTransactions) const;
    // 0 customer, 1 vendor.
    virtual int GetPersonType() const;
    QString PersonColumn(const QString& name) const;
    QString PersonLookupColumn(const QString& field, const QString& column) const;

protected:
    QString FPersonAlias;

private:
    void AddStatementTables();
    void AddStatementColumns();
    void AddStatementGroups();
    void AddBalanceVariables();
    void AddCurrencyFooterLines(const TRptNode& total) const;
    void AddFooterAmountLine(const TRptNode& total, const QString& customField, const QString& label) const;
    void AddCurrencyCaptionScript(const TRptList& scripts) const;
};

// "Vendor Statement": the statement of every vendor.
class TNvxReportVendorStatement : public TNvxReportPersonStatement {
    NVX_REPORT_CLASS(TNvxReportVendorStatement)
public:
    TNvxReportVendorStatement();
    static int GetIndexGroup() { return 5; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    int GetPersonType() const override { return 1; }
    void DefineReport() override;
};

// "Outstanding Payable": the purchase invoices still owing at a date, by currency and vendor.
class TNvxReportOutstandingPayable : public TNvxVendorAPReport {
    NVX_REPORT_CLASS(TNvxReportOutstandingPayable)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Purchase Payment Detail": the vendor payments of a date range with the invoices each paid.
class TNvxReportVendorPaymentListDetail : public TNvxVendorAPReport {
    NVX_REPORT_CLASS(TNvxReportVendorPaymentListDetail)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Purchase Payments": one line per vendor payment of a date range.
class TNvxReportVendorPaymentSummary : public TNvxVendorAPReport {
    NVX_REPORT_CLASS(TNvxReportVendorPaymentSummary)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Aging Payable Details": each invoice owing at the aging date in its bucket, by currency and
// vendor.
class TNvxReportAPAgingDet : public TNvxVendorAPReport {
    NVX_REPORT_CLASS(TNvxReportAPAgingDet)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Aging Payable Summary": the aging per vendor, by currency; every amount opens the detail.
class TNvxReportAPAgingSummary : public TNvxVendorAPReport {
    NVX_REPORT_CLASS(TNvxReportAPAgingSummary)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// Adds the report classes to the report-class registry and their query objects to the object
// registry.
void RegisterPayablesReports();
