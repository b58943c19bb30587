#pragma once
// One row of the item history (ITEMHIST), one per item movement as the posting writes it: the
// item, date, source type and document, quantity, price and the costs the costing keeps, the
// warehouse and the first-in-first-out layer it took from.

#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"

class TNvObjItemHist : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjItemHist)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    TNvDateProperty TxDate{this, "TxDate"};
    TNvVarchar3Property TxType{this, "TxType"};
    TNvIntegerProperty InvoiceID{this, "InvoiceID"};
    TNvVarchar60Property Description{this, "Description"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvCurrencyProperty SellingPrice{this, "SellingPrice"};
    TNvCurrencyProperty Cost{this, "Cost"};
    TNvCurrencyProperty CostAVR{this, "CostAVR"};
    TNvCurrencyProperty PrevCost{this, "PrevCost"};
    TNvCurrencyProperty PrevQTY{this, "PrevQTY"};
    TNvSmallintProperty GLPeriod{this, "GLPeriod"};
    TNvSmallintProperty GLYear{this, "GLYear"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvIntegerProperty FIFOHistID{this, "FIFOHistID"};
    // The quantity of the layer already taken before this row: a decimal like every quantity.
    TNvCurrencyProperty FIFOStart{this, "FIFOStart"};
    void DefineFields() override;
};
