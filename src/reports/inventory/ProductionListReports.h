#pragma once
// The list reports of the production lists: work orders, product results (with the portion of
// its job each result took, read through GET_PRODRESULTPORTION), material releases, bills of
// materials, item and conversion standard-cost adjustments, conversion costs, persons in charge,
// production departments and product categories. None is in the report index: each list opens its report by name with
// its filters and order.

#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/framework/NvxReport.h"

// GET_PRODRESULTPORTION(result): the result's key and the portion of its job's cost it takes.
class TNvObjGet_ProdResultPortion : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ProdResultPortion)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty FId{this, "Id"};
    TNvCurrencyProperty FPortion{this, "Portion"};
    void DefineFields() override;
};

// BOMCATEGORY: the product categories as the category list prints them.
class TNvObjBOMCategory : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjBOMCategory)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvVarchar60Property Description{this, "Description"};
    void DefineFields() override;
};

#define PRODUCTION_LIST_REPORT(name)                                                                                    \
    class name : public TNvxReport {                                                                                    \
        NVX_REPORT_CLASS(name)                                                                                          \
    public:                                                                                                             \
        static QString GetReportTitle();                                                                                \
        static QString GetReportDescription();                                                                          \
        bool HasViewRight() const override;                                                                             \
        void DefineReport() override;                                                                                   \
    };

// "Work Order List Summary" (the work-order report right).
PRODUCTION_LIST_REPORT(TNvxReportWorkOrderList)
// "Product Result List Summary" (the result report right), with the portion totalled.
PRODUCTION_LIST_REPORT(TNvxReportProdResultList)
// "Material Release List Summary" (the release report right).
PRODUCTION_LIST_REPORT(TNvxReportMaterialReleaseList)
// "Bill of Material List Summary" (the bill-of-material report right), by number.
PRODUCTION_LIST_REPORT(TNvxReportBOMList)
// "Standard Conversions Cost Adjustment List" (the conversion standard-cost report right).
PRODUCTION_LIST_REPORT(TNvxReportStdConvCostList)
// "Standard Item Cost Adjustment List" (the standard-cost report right): number, adjustment
// date, effective date and description of each item standard-cost adjustment.
PRODUCTION_LIST_REPORT(TNvxReportItemStdCostList)
// "Conversion Cost List" (the standard-cost report right), by number, the default standard cost
// totalled.
PRODUCTION_LIST_REPORT(TNvxReportConversionCostList)
// "Person In Charge List" (every user), by number and name.
PRODUCTION_LIST_REPORT(TNvxReportPersonInChargeList)
// "Production Department List" (every user), by name.
PRODUCTION_LIST_REPORT(TNvxReportProdDepartmentList)
// "Product Category List" (every user, as the category list itself), in the list's order.
PRODUCTION_LIST_REPORT(TNvxReportBOMCategoryList)
#undef PRODUCTION_LIST_REPORT

void RegisterProductionListReports();
