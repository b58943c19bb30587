#pragma once
// Default accounts: the roles that the company maps to accounts of its chart in DEFACCNT
// (one row per role name), read and set by name, and the few default accounts the program
// creates by itself when they are missing. Every routine runs on the caller's statement in
// the caller's transaction and never ends it; an account number is returned as text, empty
// for none. Accounts are created through the chart-of-accounts module, as on the account card.

#include <QtCore/QString>

class TIBSQL;

QString GetDefaultAccount(TIBSQL& q, const QString& name);
QString GetOpeningBalanceEquity(TIBSQL& q);
QString GetRolloverJCAccount(TIBSQL& q);
// The first account whose role name matches the LIKE pattern.
QString GetDefAccntLike(TIBSQL& q, const QString& pattern);
// The per-currency account of the role named "<currency ID> <kind>".
QString GetDefAccntByNumberName(TIBSQL& q, int currencyID, const QString& kind);
QString GetDefaultARAccount(TIBSQL& q, int currencyID);
QString GetDefaultAPAccount(TIBSQL& q, int currencyID);
// Inserts or updates the role's row; an empty account stores null.
void SetDefaultAccount(TIBSQL& q, const QString& account, const QString& name);
// The account plays some role.
bool IsDefaultAccount(TIBSQL& q, const QString& account);
// Creates the account with the lowest free number from baseNumber up, named kind + " " +
// currency name (with the currency for types 8 and 13), and maps the role
// "<currency ID> <kind>" to it.
void CreateNumberedDefaultAccount(TIBSQL& q, int baseNumber, int accountType, const QString& kind,
                                  const QString& currencyName, int currencyID);
// The mapped opening-balance equity account; else the account named so (highest number),
// else a new one from 310001 up. Empty, with nothing written, when the company has no
// default currency.
QString FindOpeningBalanceEquity(TIBSQL& q);
// The same for retained earnings (from 320001), with its actual-balance row for the first
// fiscal year. A role row without an account answers empty.
QString FindRetainedEarning(TIBSQL& q);
