#include "model/objects/NvObjCurrency.h"
#include "model/objects/NvObjDefine.h"
#include "model/table/NvPK.h"

NV_IMPLEMENT_CLASS(TNvObjCurrency, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjCurrency>,
                   { info.SetXMLName(QStringLiteral("CURRENCY")).SetTransactionType(0); })

TNvObjCurrency::TNvObjCurrency() { SetKeyProcedure(NvNew<TNvSproc_GETCURRENCYID>()); }

void TNvObjCurrency::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("CURRENCY"));
    SetKeyField(QStringLiteral("CURRENCYID"));
    Id.SetDisplayWidth(30);
    NvDefineColumns({{&CurrencyName, "CURRENCYNAME", "Name", 100},
                     {&ExchangeRate, "EXCHANGERATE", "Exchange Rate", 110},
                     {&TranslationRate, "TRANSLATIONRATE", nullptr, 30},
                     {&CountryName, "COUNTRYNAME", "Country Name", 120},
                     {&CurrencySymbol, "CURRENCYSYMBOL", "Symbol", 60},
                     {&ExchangeRateType, "EXCHANGERATETYPE", nullptr, 100}});
    NvSetListSource(CurrencyName, QStringLiteral("CURRENCYNAME"), QStringLiteral("CURRENCYNAME"), QStringLiteral("CURRENCY"));
    UniqueKeys().Add(&CurrencyName);
}

void TNvObjCurrency::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    SetTransactionXML(true);
    NvDefineTags({{&Id, "CURRENCYID"},
                  {&OldCurrencyName, "OLD_CURRENCYNAME"},
                  {&CurrencyName, "CURRENCYNAME", true},
                  {&ExchangeRate, "EXCHANGERATE"},
                  {&CountryName, "COUNTRYNAME"},
                  {&CurrencySymbol, "CURRENCYSYMBOL"},
                  {&ExchangeRateType, "EXCHANGERATETYPE"}});
}
