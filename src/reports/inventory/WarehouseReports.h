#pragma once
// The inventory and warehouse report classes that the inventory windows open: the quantity of
// every item per warehouse, the movements of items per warehouse with a running balance, the
// printout of item groupings and of selling-price adjustments. Each fills a report definition;
// the report generator builds the statement and the pages from it and from the query objects
// of InventoryReportObjects.h.

#include "reports/framework/NvxReport.h"

#include <vector>

// The base of the warehouse reports: the warehouse right, report-index group 11, and an item
// filter that starts without an item range.
class TNvxReportWarehouse : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportWarehouse)
public:
    static int GetIndexGroup() { return 11; }
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Quantity Item by Warehouse List": one line per item of the item tree with its quantity at
// an as-of date in each shown warehouse (one column per warehouse). Parents print bold and are
// left out of the totals; item numbers and descriptions are indented by tree level.
class TNvxReportQuantityItemByWarehouse : public TNvxReportWarehouse {
    NVX_REPORT_CLASS(TNvxReportQuantityItemByWarehouse)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();

    // Set before the definition is built: control quantities instead of quantities, and the
    // warehouses whose columns are shown (none: the first eight active ones by name).
    bool ShowControlQty = false;
    std::vector<int> SelectedWarehouses;
    void ClearSelectedWarehouses() { SelectedWarehouses.clear(); }
    void AddSelectedWarehouse(int warehouseID) { SelectedWarehouses.push_back(warehouseID); }

    void DefineReport() override;
    // Rebuilds the related tables for the definition about to run and joins one balance source
    // per shown warehouse column (at most 50).
    void RemoveExcludedColumns(const TRptNode& root) override;

    // Placeholder alias of a warehouse column that is not shown.
    static QString PlaceholderAlias(const QString& kind);

private:
    bool IsWarehouseSelected(int warehouseID) const;
    bool HasSelectedWarehouses() const { return !SelectedWarehouses.empty(); }
    static void AddQuantityTables(const TRptList& tables, bool showParent);
    void AddQuantityColumns();
    void AddWarehouseColumns();
    void AddQuantityGroups();
    static void AddWarehouseBalanceTables(const TRptNode& root);
};

// "Mutation By Item By Warehouse": per item and warehouse, every movement of a date range with
// the balance after it, starting at the warehouse's balance before the range.
class TNvxReportMutationByItemByWarehouse : public TNvxReportWarehouse {
    NVX_REPORT_CLASS(TNvxReportMutationByItemByWarehouse)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Grouping Items": one page per item grouping, the grouping item's prices, tax and accounts in
// the header and its members below in their entry order.
class TNvxReportItemGroupPreview : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportItemGroupPreview)
public:
    static int GetIndexGroup() { return 9; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Budget & Price Adjustment": every selling-price adjustment as a header (number, date,
// effective date, description) followed by its lines; one adjustment is printed by filtering
// its number. Opened from the adjustment window only, so not in the report index.
class TNvxReportMatStdCost : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportMatStdCost)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    QString GetFilterColumn() const override;
    void DefineReport() override;
};

// Adds the report classes to the report-class registry and their query objects to the object
// registry.
void RegisterInventoryReports();
