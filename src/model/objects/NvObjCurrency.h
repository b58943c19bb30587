#pragma once
// Currencies; a new currency draws its id from GETCURRENCYID. In XML a currency is named by
// its name, and a renamed one carries its previous name as well.

#include "model/table/NvCustomObject.h"

class TNvObjCurrency : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjCurrency)
public:
    TNvObjCurrency();
    TNvStringProperty OldCurrencyName{this, "OldCurrencyName"};
    TNvStringProperty CurrencyName{this, "CurrencyName"};
    TNvCurrencyProperty ExchangeRate{this, "ExchangeRate"};
    TNvCurrencyProperty TranslationRate{this, "TranslationRate"};
    TNvVarchar80Property CountryName{this, "CountryName"};
    TNvVarchar10Property CurrencySymbol{this, "CurrencySymbol"};
    TNvSmallintProperty ExchangeRateType{this, "ExchangeRateType"};
    void DefineFields() override;
    void DefineXML() override;
};
