#pragma once
// The item standard-cost adjustment (ITEMSTANDARDCOST with its lines ITEMSTANDARDCOSTDET: per
// item a standard cost from an effective date on) and the conversion standard cost
// (CONVERSIONSTANDARDCOST with its lines CONVERSIONSTANDARDCOSTDET: per production expense a
// standard rate per hour), as the report generator offers their columns and the document
// exchange reads and writes them.

#include "model/property/NvLookupProperty.h"
#include "model/table/NvCustomObject.h"

class TNvObjItemStandardCost : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjItemStandardCost)
public:
    using TNvObjectFirstMasterDetail::TNvObjectFirstMasterDetail;
    TNvVarchar30Property AdjNo{this, "AdjNo"};
    TNvDateProperty AdjDate{this, "AdjDate"};
    TNvDateProperty EffectiveDate{this, "EffectiveDate"};
    TNvVarchar256Property Description{this, "Description"};
    void DefineFields() override;
    void DefineXML() override;
    QString GetTableName() const override { return QStringLiteral("ITEMSTANDARDCOST"); }
    // The codes of this document kind: source "AC", and "SCA" on its audit-trail rows.
    static QString GetSourceCode() { return QStringLiteral("AC"); }
    static QString GetTransType() { return QStringLiteral("SCA"); }
    // Not found by a document number.
    static int GetTypeNumber() { return -1; }
};

class TNvObjItemStandardCostDet : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjItemStandardCostDet)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvLUItemStandardCostProperty StdCostID{this, "StdCostID"};
    TNvLUItemProperty ItemNo{this, "ItemNo"};
    TNvCurrencyProperty StandardCost{this, "StandardCost"};
    void DefineFields() override;
};

class TNvObjConversionStandardCost : public TNvObjectMasterDetail {
    NV_OBJECT_CLASS(TNvObjConversionStandardCost)
public:
    using TNvObjectMasterDetail::TNvObjectMasterDetail;
    TNvVarchar30Property ConversionStdCostNo{this, "ConversionStdCostNo"};
    TNvDateProperty StdCostDate{this, "StdCostDate"};
    TNvDateProperty EffectiveDate{this, "EffectiveDate"};
    TNvMemoProperty Description{this, "Description"};
    void DefineFields() override;
};

class TNvObjConversionStandardCostDet : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjConversionStandardCostDet)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvLUProdExpenseProp CostID{this, "CostID"};
    TNvCurrencyProperty RatePerHour{this, "RatePerHour"};
    void DefineFields() override;
};
