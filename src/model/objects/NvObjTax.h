#pragma once
// Taxes, named in XML by their one-letter code; a new tax draws its id from GETTAXID. The simple
// variant offers fewer report fields; the code variant is keyed by the code itself.

#include "model/table/NvCustomObject.h"

class TNvObjTax : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjTax)
public:
    TNvObjTax();
    TNvLUSimpleGLAccntProperty TaxGLAccountID{this, "TaxGLAccountID"};
    TNvVarchar30Property TaxName{this, "TaxName"};
    TNvCurrencyProperty Rate{this, "Rate"};
    TNvCharProperty OldTaxCode{this, "OldTaxCode"};
    TNvCharProperty TaxCode{this, "TaxCode"};
    TNvVarchar30Property TaxDescription{this, "TaxDescription"};
    TNvLUSimpleGLAccntProperty PTaxGLAccountID{this, "PTaxGLAccountID"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjSimpleTax : public TNvObjTax {
    NV_OBJECT_CLASS(TNvObjSimpleTax)
public:
    void DefineFields() override;
};

class TNvObjTaxCode : public TNvObjTax {
    NV_OBJECT_CLASS(TNvObjTaxCode)
public:
    void DefineFields() override;
};
