#pragma once
// An item transfer between two warehouses: the header with both warehouses and their
// addresses, and its lines with their serial numbers. The transfer reports join them as
// related tables; the document exchange reads and writes transfers through them.

#include "model/objects/NvObjDetailItem.h"

// One transfer line; it owns the serial numbers that move with it (a member, so they go
// before the line's own bases do).
class TNvObjWTranDet : public TNvObjDetailItem {
    NV_OBJECT_CLASS(TNvObjWTranDet)
public:
    using TNvObjDetailItem::TNvObjDetailItem;
    TNvCurrencyProperty UnitPrice{this, "UnitPrice"};
    TNvCurrencyProperty QtyControl{this, "QtyControl"};
    TNvObjDetailsTable SerialNumbers{this, "SerialNumbers"};
    void DefineFields() override;
    void DefineXML() override;
};

// The transfer header (document type 165).
class TNvObjWTran : public TNvObjectMasterDetail {
    NV_OBJECT_CLASS(TNvObjWTran)
public:
    using TNvObjectMasterDetail::TNvObjectMasterDetail;
    TNvVarchar2000Property Description{this, "Description"};
    TNvLUWareHSProperty FromWHID{this, "FromWHID"};
    TNvLUWareHSProperty ToWHID{this, "ToWHID"};
    TNvVarchar125Property FromWHAddress{this, "FromWHAddress"};
    TNvVarchar125Property ToWHAddress{this, "ToWHAddress"};
    void DefineFields() override;
    void DefineXML() override;
    QString GetTableName() const override { return QStringLiteral("WTRAN"); }
    static constexpr int TypeNumber = 165;
};
