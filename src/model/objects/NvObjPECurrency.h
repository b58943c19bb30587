#pragma once
// The rate of one currency in one period-end run, numbered within the run.

#include "model/table/NvCustomObject.h"

class TNvObjPECurrency : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjPECurrency)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvIntegerProperty Seq{this, "Seq"};
    TNvLUCurrencyProperty CurrencyID{this, "CurrencyID"};
    TNvCurrencyProperty Rate{this, "Rate"};
    void DefineFields() override;
    void DefineXML() override;
};
