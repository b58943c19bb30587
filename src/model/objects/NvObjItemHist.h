#pragma once
// One row of the item history, as a production line refers to it: the item, the date and the
// quantity moved.

#include "model/table/NvCustomObject.h"

class TNvObjItemHist : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjItemHist)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    TNvDateProperty TxDate{this, "TxDate"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    void DefineFields() override;
};
