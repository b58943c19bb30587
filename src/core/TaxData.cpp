#include "core/TaxData.h"

#include "core/PreferenceData.h"
#include "core/UtilityAmount.h"

#include "core/ExactAmount.h"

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

// The rate conversions work at: a calculator that was given no rate yet converts at 1.
Currency TTaxData::Rate() const
{
    return FFiscalRate.Raw() == 0 ? Currency(1) : FFiscalRate;
}

Currency TTaxData::RoundTaxAmount(bool toTaxCurrency, Currency amount) const
{
    Currency x = amount;
    if (toTaxCurrency)
        x = FInverse ? RawRatio({amount.Raw(), Currency::Scale}, {Rate().Raw()}, RoundingPolicy::TaxToTaxCurrency)
                     : RawRatio({amount.Raw(), Rate().Raw()}, {Currency::Scale}, RoundingPolicy::TaxToTaxCurrency);
    return FRoundTax ? RoundAmount(FPrecision, FRoundToInteger, FRoundUp, x) : x;
}

Currency TTaxData::ToDocument(Currency tax) const
{
    return FInverse ? RawRatio({tax.Raw(), Rate().Raw()}, {Currency::Scale}, RoundingPolicy::TaxToDocumentCurrency)
                    : RawRatio({tax.Raw(), Currency::Scale}, {Rate().Raw()}, RoundingPolicy::TaxToDocumentCurrency);
}

// The document amount of a tax is always the rounded tax carried into the document's currency.
// It is never chosen by comparing the rounded tax with the tax already converted: the two are in
// different currencies, and at a fiscal rate other than 1 a chance equality of the two would
// hand the document the unrounded tax (150 at a rate of 1.5 rounded down to 100 converts to
// 100 as well, and the document would carry 150 / 1.5 instead of 100 / 1.5).
Currency TTaxData::Derive(Currency rounded) const
{
    return ToDocument(rounded);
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
    FDocument1 = Derive(FRounded1);
}

void TTaxData::SetRoundedTax2Amount(Currency amount)
{
    FRounded2 = amount;
    FDocument2 = Derive(FRounded2);
}
