#pragma once
// The printed product and material status: the query object over PRODUCTMATERIALSTATUS (the rows
// the signed-in connection stored, each item's figures) and the report "Product and Material
// Status", opened from the status window with its filters, grouped by production type (highest
// first) and item.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/framework/NvxReport.h"

class TNvObjProductMaterialStatus : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjProductMaterialStatus)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    TNvCurrencyProperty OnHand{this, "OnHand"};
    TNvCurrencyProperty OnPurchase{this, "OnPurchase"};
    TNvCurrencyProperty ProjectedWO{this, "ProjectedWO"};
    TNvCurrencyProperty AllocatedWO{this, "AllocatedWO"};
    TNvCurrencyProperty OnSales{this, "OnSales"};
    TNvCurrencyProperty ComponentReq{this, "ComponentReq"};
    TNvCurrencyProperty MinQtyProduction{this, "MinQtyProduction"};
    TNvCurrencyProperty ReqQtyToProduce{this, "ReqQtyToProduce"};
    TNvCurrencyProperty ReqQtyToOrder{this, "ReqQtyToOrder"};
    TNvCurrencyProperty SuggestedToProduce{this, "SuggestedToProduce"};
    TNvCurrencyProperty ReOrderQty{this, "ReOrderQty"};
    void DefineFields() override;
    // A report source only: no XML tags.
    void DefineXML() override {}
};

class TNvxReportProductStatusList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportProductStatusList)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// Adds the query object and the report class to their registries.
void RegisterProductStatusReport();
