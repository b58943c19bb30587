#pragma once
// The receivables lists: the sales invoices outstanding at a date, and the invoices paid with
// their payments (one line per payment, or grouped under each invoice with what it amounted to
// and still owes). Each fills a report definition; the report generator builds the statement and
// the pages from it and from the query objects of ReceivableListsObjects.h.

#include "reports/framework/NvxReport.h"

// "Outstanding Invoices": every sales invoice owing at a date, by currency and customer.
class TNvxReportOutstandingInvoices : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReportOutstandingInvoices)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Invoices Paid Detail": the payments of the invoices of a date range, under each invoice with
// its amount and what it still owes in the invoice footer.
class TNvxReportARInvoicePaidDet : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReportARInvoicePaidDet)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;

private:
    void DefinePaidTables();
    void DefinePaidColumns();
    void DefinePaidGroups();
    static void SetInvoiceGroupFooters(const TRptNode& group);
    static void SetInvoicePaidFooters(const TRptNode& total);
    static void SetFiscalPaidFooters(const TRptNode& total);
};

// "Invoices Paid Summary": one line per payment applied to an invoice of a date range.
class TNvxReportARInvoicePaidSummary : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReportARInvoicePaidSummary)
public:
    static int GetIndexGroup() { return 3; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Sales Receipts Detail": the customer receipts of a date range with the invoices each paid.
class TNvxReportCustomerPaymentDetail : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReportCustomerPaymentDetail)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Customer List" of the report index: every customer with its balance at a date, by currency.
class TNvxReportCustomerList : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReportCustomerList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Customer List" that the customer list window prints with its filters.
class TNvxReportListCustomer : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportListCustomer)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Sales Receipts" of the report index: the receipts of a date range by bank currency.
class TNvxReportCustomerReceiptList : public TNvxCustomerARReport {
    NVX_REPORT_CLASS(TNvxReportCustomerReceiptList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Sales Receipts" that the receipt list window prints with its filters.
class TNvxReportListCustReceipt : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportListCustReceipt)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// The footer lines under an invoice's totals of the invoices-paid reports, made again at every
// preparation (never doubled): under the total paid the invoice's amount and what it still owes
// in its currency, each with its label, then an empty line; under the total of the tax part's
// payments the same two figures in the tax currency.
void SetInvoicePaidFooterLines(const TRptNode& total, const QString& amountAlias, const QString& owingAlias, const QString& amountLabel,
                               const QString& owingLabel);
void SetInvoiceFiscalFooterLines(const TRptNode& total, const QString& amountAlias, const QString& owingAlias);

// Adds the report classes to the report-class registry (with those of the customer statement and
// the master lists) and their query objects to the object registry.
void RegisterReceivableListsReports();
