#pragma once
// The movements of stock per warehouse over a date range, by warehouse and item: the summary
// (opening balance, in, out and balance per item) and the detail (every movement with the
// balance after it). The query objects describe the company database's procedures that list
// a warehouse's movements; the reports fill definitions that the report generator builds.

#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/inventory/WarehouseReports.h"

// LIST_MUTASIITEMBYWHSUMTOT(warehouse, from, to): one row per item moved in the warehouse with
// its total in and out; the quantities open the detail report on the same warehouse and item.
class TNvObjList_MutasiItemByWHSumTot : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjList_MutasiItemByWHSumTot)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty InQty{this, "InQty"};
    TNvCurrencyProperty OutQty{this, "OutQty"};
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    void DefineFields() override;
};

// LIST_MUTASIITEMBYWH(warehouse, from, to): every movement of the warehouse's items; a movement
// opens its document.
class TNvObjList_MutasiItemByWH : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjList_MutasiItemByWH)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar5Property TransType{this, "TransType"};
    TNvVarchar2020Property Description{this, "Description"};
    TNvDateProperty TXDate{this, "TXDate"};
    TNvCurrencyProperty InQty{this, "InQty"};
    TNvCurrencyProperty OutQty{this, "OutQty"};
    TNvCurrencyProperty TxQuantity{this, "TxQuantity"};
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    TNvVarchar30Property SourceNo{this, "SourceNo"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvCurrencyProperty Price{this, "Price"};
    TNvVarchar80Property Reserved1{this, "Reserved1"};
    TNvVarchar80Property Reserved2{this, "Reserved2"};
    TNvVarchar80Property Reserved3{this, "Reserved3"};
    TNvVarchar80Property Reserved4{this, "Reserved4"};
    TNvVarchar80Property Reserved5{this, "Reserved5"};
    TNvVarchar80Property Reserved6{this, "Reserved6"};
    TNvVarchar80Property Reserved7{this, "Reserved7"};
    TNvVarchar80Property Reserved8{this, "Reserved8"};
    TNvVarchar80Property Reserved9{this, "Reserved9"};
    TNvVarchar80Property Reserved10{this, "Reserved10"};
    TNvIntegerProperty ItemHistID{this, "ItemHistID"};
    TNvIntegerProperty TransferID{this, "TransferID"};
    void DefineFields() override;
};

// "Mutation By Warehouse By Item - Summary": per warehouse, one line per moved item with the
// balance on the day before the range, the quantities in and out and the balance after them.
class TNvxReportMutationByWarehouseByItemSum : public TNvxReportWarehouse {
    NVX_REPORT_CLASS(TNvxReportMutationByWarehouseByItemSum)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Mutation By Warehouse By Item": per warehouse and item, every movement of the range with the
// balance after it, starting at the item's balance in the warehouse before the range.
class TNvxReportMutationByWarehouseByItem : public TNvxReportWarehouse {
    NVX_REPORT_CLASS(TNvxReportMutationByWarehouseByItem)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// Adds the two report classes to the report-class registry and their query objects to the
// object registry.
void RegisterWarehouseMutationReports();
