#pragma once
// The inventory analysis at an as-of date: per stock item the quantity on hand, still to be
// received on purchase orders, still to be shipped on sales orders and available (on hand plus
// on order less on sales), in summary over the item tree and in detail with the open order
// lines of each item. The query objects describe the company database's procedures over the
// open order lines and the recent sales.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/framework/NvxReport.h"

// GET_ITEMORDER(item, date): the open purchase-order (TYPEORDER 1) and sales-order (2) lines of
// an item; a line opens its order.
class TNvObjGet_ItemOrder : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ItemOrder)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property POSONO{this, "POSONO"};
    TNvDateProperty POSODate{this, "POSODate"};
    TNvVarchar30Property TypeOrder{this, "TypeOrder"};
    TNvLUSimplePersonDataProperty PersonID{this, "PersonID"};
    TNvCurrencyProperty OnOrder{this, "OnOrder"};
    TNvCurrencyProperty OnSales{this, "OnSales"};
    TNvDateProperty EstShipDate{this, "EstShipDate"};
    TNvVarchar100Property Reserved1{this, "Reserved1"};
    TNvVarchar100Property Reserved2{this, "Reserved2"};
    TNvVarchar100Property Reserved3{this, "Reserved3"};
    TNvVarchar100Property Reserved4{this, "Reserved4"};
    TNvVarchar100Property Reserved5{this, "Reserved5"};
    TNvVarchar100Property Reserved6{this, "Reserved6"};
    TNvVarchar100Property Reserved7{this, "Reserved7"};
    TNvVarchar100Property Reserved8{this, "Reserved8"};
    TNvVarchar100Property Reserved9{this, "Reserved9"};
    TNvVarchar100Property Reserved10{this, "Reserved10"};
    void DefineFields() override;
};

// GET_TOTITEMORDER(item, date): the quantity still to be received on purchase orders.
class TNvObjGet_TotItemOrder : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_TotItemOrder)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty OnOrder{this, "OnOrder"};
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    void DefineFields() override;
};

// GET_TOTITEMSALES(item, date): the quantity still to be shipped on sales orders.
class TNvObjGet_TotItemSales : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_TotItemSales)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty OnSales{this, "OnSales"};
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    void DefineFields() override;
};

// GET_SALESLAST_PERITEM(item, date): the sales of the last week and the last month.
class TNvObjGet_SalesLast_Peritem : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SalesLast_Peritem)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty LastWeek_Qty{this, "LastWeek_Qty"};
    TNvCurrencyProperty LastMonth_Qty{this, "LastMonth_Qty"};
    void DefineFields() override;
};

// "Inventory Analysis": one line per item of the item tree with on hand, on order, on sales,
// last week's sales and available; parents bold and left out of the totals.
class TNvxReportInventoryAnalysisSummary : public TNvxReportInventory {
    NVX_REPORT_CLASS(TNvxReportInventoryAnalysisSummary)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void RemoveExcludedColumns(const TRptNode& root) override;
};

// "Inventory Analysis Detail": one page per leaf stock item, its figures in the header and its
// open order lines below.
class TNvxReportInventoryAnalysisDetail : public TNvxReportInventory {
    NVX_REPORT_CLASS(TNvxReportInventoryAnalysisDetail)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void RemoveExcludedColumns(const TRptNode& root) override;
};

// GET_SALESPRICE(item, date): the selling prices of levels 1 to 5 in force at the date.
class TNvObjGet_SalesPrice : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SalesPrice)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty UnitPrice{this, "UnitPrice"};
    TNvCurrencyProperty UnitPrice2{this, "UnitPrice2"};
    TNvCurrencyProperty UnitPrice3{this, "UnitPrice3"};
    TNvCurrencyProperty UnitPrice4{this, "UnitPrice4"};
    TNvCurrencyProperty UnitPrice5{this, "UnitPrice5"};
    void DefineFields() override;
};

// "Item Sales Price Adjustment History": the items of the item tree with one group of price
// columns per selling-price adjustment effective in the chosen year, in date and number order.
// A year with more adjustments than one statement can join is refused with a message that says
// how many fit.
class TNvxReportItemSalesPriceHistory : public TNvxReportInventory {
    NVX_REPORT_CLASS(TNvxReportItemSalesPriceHistory)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    // The adjustments one report can show beside the definition's other tables.
    static int SalesPriceGroupsThatFit(const TRptNode& root);
};

// Adds the report classes and the query objects to their registries.
void RegisterStockAnalysisReports();
