#pragma once
// The two taxes of one tax set of a document and the company's tax rounding: the taxes as
// computed (in the tax currency), the rounded taxes a tax invoice shows, and the taxes in the
// document's currency derived from the rounded ones at the fiscal rate, which the document adds
// into its total.

#include "rtl/Currency.h"

class TTaxData {
public:
    // The company's rounding: whole units (down, or up) to a multiple of the precision, or a
    // number of decimals; off, the taxes stay as computed.
    void SetRoundTax(bool on) { FRoundTax = on; }
    void SetRoundToInteger(bool on) { FRoundToInteger = on; }
    void SetRoundUp(bool on) { FRoundUp = on; }
    void SetRoundingPrecision(int precision) { FPrecision = precision; }
    // The company's "for each item" switch, kept for the owner (the calculator does not use it):
    // a sales invoice then rounds each line's taxable amounts in the tax currency.
    void SetPreferenceFlag(bool on) { FPreferenceFlag = on; }
    bool PreferenceFlag() const { return FPreferenceFlag; }
    // From the open company's preferences (no rounding when none are loaded).
    void ApplyPreferences();

    // 0 is kept as 1; a change recomputes both taxes unless a stored document is being read. A new
    // calculator holds 0 (so a first rate of 0 or 1 is no change) and converts at 1 until given one.
    void SetFiscalRate(Currency rate);
    void SetRateType(bool inverse) { FInverse = inverse; }
    void SetLoading(bool loading) { FLoading = loading; }
    void SetTax1Amount(Currency amount);
    void SetTax2Amount(Currency amount);
    void SetRoundedTax1Amount(Currency amount);
    void SetRoundedTax2Amount(Currency amount);
    // The rounded taxes of another calculator (one that holds what another company file kept).
    void TakeRoundedTaxes(const TTaxData& from)
    {
        SetRoundedTax1Amount(from.RoundedTax1Amount());
        SetRoundedTax2Amount(from.RoundedTax2Amount());
    }

    // An amount rounded by the company's tax rounding, converted into the tax currency first
    // when asked.
    Currency RoundTaxAmount(bool toTaxCurrency, Currency amount) const;

    Currency FiscalRate() const { return Rate(); }
    Currency Tax1Amount() const { return FTax1; }
    Currency Tax2Amount() const { return FTax2; }
    Currency RoundedTax1Amount() const { return FRounded1; }
    Currency RoundedTax2Amount() const { return FRounded2; }
    Currency DocumentTax1Amount() const { return FDocument1; }
    Currency DocumentTax2Amount() const { return FDocument2; }

private:
    Currency Rate() const;
    Currency ToDocument(Currency tax) const;
    Currency Derive(Currency rounded) const;

    bool FRoundTax = false;
    bool FPreferenceFlag = false;
    bool FRoundToInteger = false;
    bool FRoundUp = false;
    int FPrecision = 0;
    bool FInverse = false;
    bool FLoading = false;
    Currency FFiscalRate;
    Currency FTax1, FTax2, FRounded1, FRounded2, FDocument1, FDocument2;
};
