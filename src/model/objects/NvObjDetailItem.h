#pragma once
// The line bases of documents: item lines, priced item lines, invoice item lines, item lines
// with serial numbers and their serial-number rows, and the associative line that has a
// primary key of its own and owns further details lists.

#include "model/table/NvCustomObject.h"
#include <array>

class TNvObjDetailItem : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjDetailItem)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvLUSimpleItemProperty ItemNo{this, "ItemNo"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvVarchar3Property ItemUnit{this, "ItemUnit"};
    TNvCurrencyProperty UnitRatio{this, "UnitRatio"};
    TNvVarchar80Property ItemReserved1{this, "ItemReserved1"};
    TNvVarchar80Property ItemReserved2{this, "ItemReserved2"};
    TNvVarchar80Property ItemReserved3{this, "ItemReserved3"};
    TNvVarchar80Property ItemReserved4{this, "ItemReserved4"};
    TNvVarchar80Property ItemReserved5{this, "ItemReserved5"};
    TNvVarchar80Property ItemReserved6{this, "ItemReserved6"};
    TNvVarchar80Property ItemReserved7{this, "ItemReserved7"};
    TNvVarchar80Property ItemReserved8{this, "ItemReserved8"};
    TNvVarchar80Property ItemReserved9{this, "ItemReserved9"};
    TNvVarchar80Property ItemReserved10{this, "ItemReserved10"};
    void DefineFields() override;
    void DefineXML() override;
    // ItemReserved1 .. ItemReserved10.
    std::array<TNvObjectProperty*, 10> ItemReservedFields();
};

class TNvObjDetailItemInvoice : public TNvObjDetailItem {
    NV_OBJECT_CLASS(TNvObjDetailItemInvoice)
public:
    using TNvObjDetailItem::TNvObjDetailItem;
    TNvVarchar240Property ItemOvDesc{this, "ItemOvDesc"};
    TNvCurrencyProperty UnitPrice{this, "UnitPrice"};
    TNvVarchar60Property ItemDiscPC{this, "ItemDiscPC"};
    TNvVarchar3Property TaxCodes{this, "TaxCodes"};
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvLUSimpleDepartmentProperty DeptID{this, "DeptID"};
    TNvCurrencyProperty TaxableAmount1{this, "TaxableAmount1"};
    TNvCurrencyProperty TaxableAmount2{this, "TaxableAmount2"};
    TNvIntegerProperty GroupSeq{this, "GroupSeq"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjInvoiceDet : public TNvObjDetailItemInvoice {
    NV_OBJECT_CLASS(TNvObjInvoiceDet)
public:
    using TNvObjDetailItemInvoice::TNvObjDetailItemInvoice;
    TNvIntegerProperty ItemHistID{this, "ItemHistID"};
    TNvIntegerProperty OrderSeq{this, "OrderSeq"};
    TNvCurrencyProperty BrutoUnitPrice{this, "BrutoUnitPrice"};
    TNvCurrencyProperty ItemCost{this, "ItemCost"};
    TNvCurrencyProperty ItemCostBase{this, "ItemCostBase"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvCurrencyProperty QtyControl{this, "QtyControl"};
    TNvIntegerProperty InvoiceOrderSeq{this, "InvoiceOrderSeq"};
    TNvCurrencyProperty BillQty{this, "BillQty"};
    void DefineFields() override;
    void DefineXML() override;

    // Whether the company uses control quantities: only then is "Control Qty" offered. Set by
    // the preferences when a company opens.
    static void SetUseControlQuantity(bool flag);
    static bool UseControlQuantity();
};

// One serial or batch number of a line; it has no table of its own and lives only in the
// XML form of its line.
class TNvObjSNDetail : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjSNDetail)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    TNvVarchar50Property SerialNumber{this, "SerialNumber"};
    TNvDateProperty ExpiredDate{this, "ExpiredDate"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvBooleanProperty SNSign{this, "SNSign"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjSNInvoiceDet : public TNvObjInvoiceDet {
    NV_OBJECT_CLASS(TNvObjSNInvoiceDet)
public:
    using TNvObjInvoiceDet::TNvObjInvoiceDet;
    TNvObjDetailsTable SerialNumbers{this, "SerialNumbers"};
    void DefineFields() override;
};

class TNvObjectAssociativeTable : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjectAssociativeTable)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvIntegerProperty PrimaryID{this, "PrimaryID"};
    void SetORM(TNvORM* orm) override;
    void NewRecord() override;
    void AfterListLoad() override { LoadDetailsByPrimaryID(); }
    // The line's own key from its primary-key procedure (when PrimaryID has a column).
    void AssignPrimaryID();
    TNvIntegerProperty& GetPrimaryIDProperty() { return PrimaryID; }
    // Loads every details list of the line by its primary id.
    void LoadDetailsByPrimaryID();
    // The procedure that hands out primary ids; owned from here on.
    void SetPrimaryKeyProcedure(std::unique_ptr<TNvCustomObjSPROC> proc) { FPrimaryKeyProcedure = std::move(proc); }
    TNvCustomObjSPROC* PrimaryKeyProcedure() const { return FPrimaryKeyProcedure.get(); }
    std::vector<TNvObjDetailsTable*> DetailsLists() const;

private:
    std::unique_ptr<TNvCustomObjSPROC> FPrimaryKeyProcedure;
};
