#pragma once
// The purchase analysis reports of the report index's purchases group: open orders and
// requisitions as of a date, the histories of order, receipt and requisition lines, the down
// payments used by purchase invoices and paid on orders, the purchases by item and by vendor
// (totals, transactions, pivots and period columns), the purchases by expense account and the
// purchase returns by vendor and by item. Each fills a report definition; the report generator
// builds the statement and the pages from it and from the query objects of
// PurchaseAnalysisObjects.h.

#include "reports/purchase/PurchaseListReports.h"

#define PURCHASE_ANALYSIS_REPORT(Name)                                                                                 \
    NVX_REPORT_CLASS(Name)                                                                                             \
public:                                                                                                                \
    static QString GetReportTitle();                                                                                   \
    static QString GetReportDescription();                                                                             \
    void DefineReport() override;                                                                                      \
                                                                                                                       \
private:

// "Open Purchase Order by Vendor": the orders on process or waiting at the date, per vendor.
class TNvxReportOpenPurchaseOrderByVendor : public TNvxReportPurchaseOrder {
    PURCHASE_ANALYSIS_REPORT(TNvxReportOpenPurchaseOrderByVendor)
};

// "Open Purchase Order by Item": the order lines on process or waiting at the date, per item.
class TNvxReportOpenPurchaseOrderByItem : public TNvxReportPurchaseOrder {
    PURCHASE_ANALYSIS_REPORT(TNvxReportOpenPurchaseOrderByItem)
};

// "Open Purchase Requisition by Item": the requisition lines not ordered in full, per item.
class TNvxReportOpenRequisitionByItem : public TNvxReportPurchaseRequisition {
    PURCHASE_ANALYSIS_REPORT(TNvxReportOpenRequisitionByItem)
};

// "Purchase Order History": each order line with the receipts and invoices made from it.
class TNvxReportPurchaseOrderHistory : public TNvxReportPurchaseOrder {
    PURCHASE_ANALYSIS_REPORT(TNvxReportPurchaseOrderHistory)
};

// "Received Item History": each receipt line with its bills and purchase returns.
class TNvxReportReceiveItemHistory : public TNvxReportReceiveItem {
    PURCHASE_ANALYSIS_REPORT(TNvxReportReceiveItemHistory)
};

// "Purchase Requisition History": each requisition line with the orders made from it.
class TNvxReportRequisitionHistory : public TNvxReportPurchaseRequisition {
    PURCHASE_ANALYSIS_REPORT(TNvxReportRequisitionHistory)
};

// "Down Payment used by Purchase Invoice": the down-payment invoices of the range, what was
// used of each and by which invoices, and what is left.
class TNvxReportDPUsedPurchaseInv : public TNvxReportPurchase {
    PURCHASE_ANALYSIS_REPORT(TNvxReportDPUsedPurchaseInv)
};

// "Purchase Order Down Payment": the orders of the range with a down payment and the
// down-payment invoices made for each.
class TNvxReportPODownPayment : public TNvxReportPurchaseOrder {
    PURCHASE_ANALYSIS_REPORT(TNvxReportPODownPayment)
};

// "Purchases By Item": per item the purchased quantity and amount, largest amount first.
class TNvxReportPurchaseByItem : public TNvxReportPurchase {
    PURCHASE_ANALYSIS_REPORT(TNvxReportPurchaseByItem)
};

// "Purchases By Item Detail": the purchase and return lines of each item.
class TNvxReportPurchaseByItemDetail : public TNvxReportPurchase {
    PURCHASE_ANALYSIS_REPORT(TNvxReportPurchaseByItemDetail)
};

// "Purchases By Vendors Detail": the purchase invoices and returns of each vendor.
class TNvxReportPurchaseByVendorDetail : public TNvxReportPurchase {
    PURCHASE_ANALYSIS_REPORT(TNvxReportPurchaseByVendorDetail)
};

// "Items Purchases By Vendors": items down, vendors across, the amounts in the cells.
class TNvxItemPurchaseByVendors : public TNvxReportPurchaseByItemDetail {
    PURCHASE_ANALYSIS_REPORT(TNvxItemPurchaseByVendors)
public:
    // The report is its cross table: a plain layout is never asked of it.
    void SetPlainLayout(bool) override {}
};

// "Vendors Purchases By Items": vendors down, items across.
class TNvxVendorPurchaseByItems : public TNvxReportPurchaseByItemDetail {
    PURCHASE_ANALYSIS_REPORT(TNvxVendorPurchaseByItems)
public:
    // The report is its cross table: a plain layout is never asked of it.
    void SetPlainLayout(bool) override {}
};

// "Purchases Amount By Item": the amount per item, one column per period of the split.
class TNvxReportPurchaseAmountByItem : public TNvxReportPurchaseByItem {
    PURCHASE_ANALYSIS_REPORT(TNvxReportPurchaseAmountByItem)
public:
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Purchases Quantity By Item": the quantity per item, one column per period of the split.
class TNvxReportPurchaseQtyByItem : public TNvxReportPurchaseByItem {
    PURCHASE_ANALYSIS_REPORT(TNvxReportPurchaseQtyByItem)
public:
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Purchases By Vendors": the amount per vendor, one column per period of the split.
class TNvxReportPurchaseByVendor : public TNvxReportPurchase {
    PURCHASE_ANALYSIS_REPORT(TNvxReportPurchaseByVendor)
public:
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Purchase By Expense": the expense lines of the range per account, each converted by its
// invoice's rate, with the account's total.
class TNvxReportPurchaseByExpense : public TNvxReportPurchase {
    PURCHASE_ANALYSIS_REPORT(TNvxReportPurchaseByExpense)
};

// "Purchase Return by Vendor" and "Purchase Return by Item": the returns only, under the
// returns' view right.
class TNvxReportPurchaseReturnByVendorDetail : public TNvxReportPurchaseByVendorDetail {
    PURCHASE_ANALYSIS_REPORT(TNvxReportPurchaseReturnByVendorDetail)
public:
    bool HasViewRight() const override;
};

class TNvxReportPurchaseReturnByItemDetail : public TNvxReportPurchaseByItemDetail {
    PURCHASE_ANALYSIS_REPORT(TNvxReportPurchaseReturnByItemDetail)
public:
    bool HasViewRight() const override;
};

#undef PURCHASE_ANALYSIS_REPORT

// Adds the report classes to the report-class registry and their query objects to the object
// registry.
void RegisterPurchaseAnalysisReports();
