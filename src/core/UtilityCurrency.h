#pragma once
// Currencies and exchange rates: whether a currency is the home currency, the last rate and
// fiscal rate used for a currency, its name and rate convention, and the checks that an
// account may be used with a currency. Every routine runs on the caller's statement in the
// caller's transaction and writes nothing. Rates are fixed-point values (1 is 10000 raw).

#include "rtl/Currency.h"

#include <QtCore/QString>

class TIBSQL;

// The ID is the company's default currency (from the company data; false without one).
bool IsHomeCurrency(TIBSQL& q, int currencyID);
// -1 when the company has no default currency.
int IsDefaultCurrencyExist(TIBSQL& q);
QString GetCurrencyName(TIBSQL& q, int currencyID);
// The rate of the person's currency; 0 without one.
Currency GetPersonExchangeRate(TIBSQL& q, int personID);
int GetPersonExchangeRateType(TIBSQL& q, int personID);
int GetAccountExchangeRateType(TIBSQL& q, const QString& account);
// The rate of the most recently posted invoice, receipt or payment in the currency (highest
// ledger posting number; on a tie the earlier source of sales invoices, purchase invoices,
// receipts, payments wins); without one 1 for the home currency, else 0.
Currency GetLastCurrencyRate(TIBSQL& q, int currencyID);
// The fiscal rate of the latest purchase invoice in the currency, or of the latest sales
// invoice when that one is later and has a fiscal rate.
Currency GetLastFiscalRate(TIBSQL& q, int currencyID);
// Raise MSG_ACCOUNTINCORRECTCURRENCY when an account of a currency-carrying type (6, 10, 14,
// 15) carries a currency other than the home currency (or the given one).
void CheckAccountHomeCurrency(TIBSQL& q, const QString& account);
void CheckAccountCurrency(TIBSQL& q, const QString& account, int currencyID);
// Raises MSG_ITEMACCOUNTINCORRECT when the item's inventory account carries a currency
// other than the home currency.
void CheckItemInventoryAccount(TIBSQL& q, const QString& itemNo);
