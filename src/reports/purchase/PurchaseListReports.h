#pragma once
// The purchase report bases and the list reports that the purchase and vendor lists print: each
// fills a report definition over the documents of a date range (the vendor lists over the
// vendors at one date); the report generator builds the statement and the pages from it and
// from the query objects of PurchaseReportObjects.h.

#include "reports/framework/NvxReport.h"

// The bases of the purchase reports: the view right and the "Purchase Reports" index group.
class TNvxReportPurchase : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportPurchase)
public:
    static int GetIndexGroup() { return 6; }
    bool HasViewRight() const override;
};

class TNvxReportPurchaseOrder : public TNvxReportPurchase {
    NVX_REPORT_CLASS(TNvxReportPurchaseOrder)
public:
    bool HasViewRight() const override;
};

class TNvxReportReceiveItem : public TNvxReportPurchase {
    NVX_REPORT_CLASS(TNvxReportReceiveItem)
public:
    bool HasViewRight() const override;
};

class TNvxReportPurchaseRequisition : public TNvxReportPurchase {
    NVX_REPORT_CLASS(TNvxReportPurchaseRequisition)
public:
    bool HasViewRight() const override;
};

// "Purchases Invoices List": the posted purchase invoices of the date range with their vendor,
// amount, owing, due date and status.
class TNvxReportPurchaseInvoiceList : public TNvxReportPurchase {
    NVX_REPORT_CLASS(TNvxReportPurchaseInvoiceList)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Received Item List": the receipts of goods of the date range not billed as invoices.
class TNvxReportReceiveItemList : public TNvxReportPurchase {
    NVX_REPORT_CLASS(TNvxReportReceiveItemList)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
    // The age of a receipt is never offered.
    void RemoveExcludedColumns(const TRptNode& root) override;
};

// "Purchases Returns List": the purchase returns of the date range with the invoice they return
// and their amount.
class TNvxReportPurchaseReturnList : public TNvxReportPurchase {
    NVX_REPORT_CLASS(TNvxReportPurchaseReturnList)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Purchase Order List": the orders of the date range with their status, vendor, expected date,
// amount and down payment, newest first.
class TNvxReportPurchaseOrderList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportPurchaseOrderList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Purchase Requisition": the requisitions of the date range with their status, newest first.
class TNvxReportRequisitionList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportRequisitionList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Purchase Payment": the vendor payments of the date range with their amount and discount.
class TNvxReportVendorPaymentList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportVendorPaymentList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription() { return {}; }
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Vendor List" of the vendor list window: every vendor with its contact and its balance at the
// report date.
class TNvxReportListVendor : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportListVendor)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Vendor List" of the payables reports: the vendors' balances at the report date, one block
// per currency with its totals.
class TNvxReportVendorList : public TNvxVendorAPReport {
    NVX_REPORT_CLASS(TNvxReportVendorList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// Adds the report classes to the report-class registry and their query objects to the object
// registry.
void RegisterPurchaseListReports();
