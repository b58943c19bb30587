#pragma once
// The billing terms of a contractor project (PROJECTPAYMENT): per term the job progress at
// which it is billed and the share of the contract it bills; sales invoices name the term they
// bill by its sequence.

#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"

class TNvObjProjectPayment : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjProjectPayment)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    // The project of the term: the same column as the key.
    TNvLUSimpleProjectProperty ProjectId{this, "ProjectId"};
    TNvCurrencyProperty JobPercentage{this, "JobPercentage"};
    TNvCurrencyProperty BillPercentage{this, "BillPercentage"};
    TNvIntegerProperty LineNo{this, "LineNo"};
    void DefineFields() override;
};
