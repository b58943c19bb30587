#pragma once
// The item report classes: the item list and the warehouse list, the stock card (in quantities
// and in control quantities) and the item history list with a running quantity, and the
// inventory valuation in summary and in detail with a running quantity and value. Each fills a
// report definition; the report generator builds the statement and the pages from it and from
// the query objects of ItemReportObjects.h and InventoryReportObjects.h. The running figures
// are summed at print time in exact decimals over the report variables VarValue1 and VarValue2.

#include "reports/framework/NvxReport.h"
#include "reports/inventory/WarehouseReports.h"

// "Item List": every item in the order of the item tree with its quantity on hand at one date,
// its selling price, type and inventory group; the costs by the company's costing method, the
// control quantity and the suspended flag are there but hidden. Parents print bold and
// indented by level, and the quantity totals count leaves only.
class TNvxReportItemList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportItemList)
public:
    static int GetIndexGroup() { return 16; }
    static QString GetReportTitle();
    static QString GetReportDescription() { return {}; }
    bool HasViewRight() const override;
    void DefineReport() override;
    // Rebuilds the related tables for the current costing method, brings back the child-count
    // column a stored definition lost (hidden and required) and gives the quantity columns
    // their leaf-only totals.
    void RemoveExcludedColumns(const TRptNode& root) override;

    static void AddRelatedTables(const TRptList& tables);
    void AddIndentScript();
    void AddParentBoldScript();
};

// "Warehouse List": every warehouse with its name, description, person in charge and address.
class TNvxReportWarehouseList : public TNvxReportWarehouse {
    NVX_REPORT_CLASS(TNvxReportWarehouseList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// The base of the stock cards and the item history list: leaf stock items with their
// movements over a range, the opening quantity in the item's header and the running quantity
// after every movement. Never opened by itself.
class TNvxReportInventoryHistory : public TNvxReportWarehouse {
    NVX_REPORT_CLASS(TNvxReportInventoryHistory)
public:
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Inventory Stock Card".
class TNvxReportInventoryStockCard : public TNvxReportInventoryHistory {
    NVX_REPORT_CLASS(TNvxReportInventoryStockCard)
public:
    static int GetIndexGroup() { return 9; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Inventory Stock Card (Control Qty)": the same card counted in control quantities.
class TNvxReportInventoryStockCardByControlQty : public TNvxReportInventoryStockCard {
    NVX_REPORT_CLASS(TNvxReportInventoryStockCardByControlQty)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Item History": the movements of items with their price in the base currency; opened for one
// item from the item history window, or by its item number.
class TNvxReportItemHistoryList : public TNvxReportInventoryHistory {
    NVX_REPORT_CLASS(TNvxReportItemHistoryList)
public:
    static int GetIndexGroup() { return 9; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    QString GetFilterColumn() const override;
    void DefineReport() override;
};

// "Inventory Valuation": per stock item its opening quantity and value, what went in and out
// over the range and the quantity and value at its end; a movement figure opens the detail.
class TNvxReportInventoryValuationSummary : public TNvxReportInventory {
    NVX_REPORT_CLASS(TNvxReportInventoryValuationSummary)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Inventory Valuation Detail": per leaf stock item its opening figures, every movement of the
// range with quantity and value in and out, and the running quantity and value after each.
class TNvxReportInventoryValuationDet : public TNvxReportInventory {
    NVX_REPORT_CLASS(TNvxReportInventoryValuationDet)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// The note a valuation prints in its header while the cost recalculation still has movements
// of items waiting (empty when none waits).
QString PendingRecalcNote();
// Writes that note into the definition's header before a run (removes it when none waits).
void SetPendingRecalcNote(const TRptNode& root);

// Adds the report classes to the report-class registry and their query objects to the object
// registry.
void RegisterItemReports();
