#include "core/TaxData.h"

#include "core/ARInvoiceAmounts.h"

#include "core/PreferenceData.h"
#include "core/UtilityAmount.h"

using SalesAmounts::RawRatio;
using SalesAmounts::TRounding;

void TTaxData::ApplyPreferences()
{
    const TPreferenceData* p = GetPreferenceData();
    FRoundTax = p && p->RoundTaxPerInvoice;
    FRoundToInteger = p && p->TaxRoundToInteger;
    FRoundUp = p && p->TaxRoundUp;
    FPrecision = p ? p->TaxationNumber : 0;
    FPreferenceFlag = p && p->RoundTaxPerItem;
}

void TTaxData::SetFiscalRate(Currency rate)
{
    const bool changed = !FLoading && rate != FFiscalRate;
    FFiscalRate = rate.Raw() == 0 ? Currency(1) : rate;
    if (changed) {
        SetTax1Amount(FTax1);
        SetTax2Amount(FTax2);
    }
}

Currency TTaxData::RoundTaxAmount(bool toTaxCurrency, Currency amount) const
{
    Currency x = amount;
    if (toTaxCurrency)
        x = FInverse ? RawRatio({amount.Raw(), Currency::Scale}, {FFiscalRate.Raw()}, TRounding::HalfEven)
                     : RawRatio({amount.Raw(), FFiscalRate.Raw()}, {Currency::Scale}, TRounding::HalfEven);
    return FRoundTax ? RoundAmount(FPrecision, FRoundToInteger, FRoundUp, x) : x;
}

Currency TTaxData::ToDocument(Currency tax) const
{
    return FInverse ? RawRatio({tax.Raw(), FFiscalRate.Raw()}, {Currency::Scale}, TRounding::HalfAway)
                    : RawRatio({tax.Raw(), Currency::Scale}, {FFiscalRate.Raw()}, TRounding::HalfAway);
}

// The document amount of a tax: the tax itself when rounding left it as it converts, else the
// rounded tax.
Currency TTaxData::Derive(Currency tax, Currency rounded) const
{
    return ToDocument(rounded == ToDocument(tax) ? tax : rounded);
}

void TTaxData::SetTax1Amount(Currency amount)
{
    FTax1 = amount;
    if (!FLoading)
        SetRoundedTax1Amount(FRoundTax ? RoundTaxAmount(false, FTax1) : FTax1);
}

void TTaxData::SetTax2Amount(Currency amount)
{
    FTax2 = amount;
    if (!FLoading)
        SetRoundedTax2Amount(FRoundTax ? RoundTaxAmount(false, FTax2) : FTax2);
}

void TTaxData::SetRoundedTax1Amount(Currency amount)
{
    FRounded1 = amount;
    FDocument1 = Derive(FTax1, FRounded1);
}

void TTaxData::SetRoundedTax2Amount(Currency amount)
{
    FRounded2 = amount;
    FDocument2 = Derive(FTax2, FRounded2);
}
