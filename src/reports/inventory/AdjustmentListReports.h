#pragma once
// The lists of inventory adjustments (per document, with the adjustment account, and per line
// with each line's unit cost) and the list of material budget and price adjustments, with the
// query objects of the adjustment's total value and of a line's unit cost.

#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/framework/NvxReport.h"

// GET_ITEMADJTOTALVALUE(adjustment): the value an adjustment changes; opens the adjustment.
class TNvObjGet_ItemAdjTotalValue : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ItemAdjTotalValue)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty TotalValue{this, "TotalValue"};
    TNvIntegerProperty ItadjID{this, "ItadjID"};
    void DefineFields() override;
};

// GET_ITADJDET_AVGCOST(value difference, quantity difference, adjustment): a line's unit cost.
class TNvObjGet_ItAdjDet_AvgCost : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ItAdjDet_AvgCost)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty AverageCost{this, "AverageCost"};
    void DefineFields() override;
};

// "Inventory Adjustment List": the adjustments of a range with their warehouse and total value.
class TNvxReportInventoryAdjustmentList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportInventoryAdjustmentList)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// The same with the adjustment account in place of the warehouse.
class TNvxReportInventoryAdjustmentListSummary : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportInventoryAdjustmentListSummary)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Inventory Adjustment List Detail": each adjustment's lines with their unit cost, a total of
// the value difference per adjustment.
class TNvxReportInventoryAdjustmentListDetail : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportInventoryAdjustmentListDetail)
public:
    static int GetIndexGroup() { return 9; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Material Budget & Price Adj.": every material budget and price adjustment document.
class TNvxReportSellingPriceAdjList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportSellingPriceAdjList)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    void DefineReport() override;
};

void RegisterAdjustmentListReports();
