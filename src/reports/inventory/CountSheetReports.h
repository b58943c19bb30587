#pragma once
// The physical inventory count sheet (every stock item with its quantity in the chosen
// warehouse at a date and two empty columns for the counters) and the list of stock count
// documents, with the query object of the empty column and the business object of the stock
// count document.

#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/inventory/WarehouseReports.h"

// BLANKUNDERLINEDFIELD: one row whose UNDERLINE is the line the counters write on.
class TNvObjBlankUnderlinedField : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjBlankUnderlinedField)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property Underline{this, "Underline"};
    void DefineFields() override;
};

// A stock count document (STOCKOPNAME): its date, who counted and the warehouse counted.
class TNvObjStockOpname : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjStockOpname)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvDateProperty StockDate{this, "StockDate"};
    TNvVarchar100Property Colector{this, "Colector"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    void DefineFields() override;
};

// "Physical Inventory Count Sheet": the stock items in tree order with their quantity in the
// chosen warehouse at the as-of date (without a warehouse, the whole company's stock, which the
// header then says), unit and control quantity, and the "1st Count" and "2nd Count" columns.
class TNvxReportPhysicalInventoryCountSheet : public TNvxReportWarehouse {
    NVX_REPORT_CLASS(TNvxReportPhysicalInventoryCountSheet)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "Stock Opname List": the stock count documents of a date range. Opened from the stock count
// windows, so not in the report index.
class TNvxReportStockOpnameList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportStockOpnameList)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// Adds the report classes and the objects to their registries.
void RegisterCountSheetReports();
