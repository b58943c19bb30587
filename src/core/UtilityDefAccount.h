#pragma once
// Default accounts: the roles that the company maps to accounts of its chart in DEFACCNT
// (one row per role name), read and set by name, and the few default accounts the program
// creates by itself when they are missing. Every routine runs on the caller's statement in
// the caller's transaction and never ends it; an account number is returned as text, empty
// for none. Accounts are created through the chart-of-accounts module, as on the account card.

#include <QtCore/QString>
#include <optional>

class TIBSQL;

QString GetDefaultAccount(TIBSQL& q, const QString& name);
QString GetOpeningBalanceEquity(TIBSQL& q);
QString GetRolloverJCAccount(TIBSQL& q);
// The first account whose role name matches the LIKE pattern.
QString GetDefAccntLike(TIBSQL& q, const QString& pattern);
// The role name "<currency ID> <kind>" of a per-currency account.
QString CurrencyRoleName(int currencyID, const QString& kind);
// The per-currency account of the role named "<currency ID> <kind>".
QString GetDefAccntByNumberName(TIBSQL& q, int currencyID, const QString& kind);
// The role name "<currency ID> Account Receivable" of the currency's receivable account, for a
// caller that reads it with others in one statement.
QString DefaultARAccountRole(int currencyID);
QString GetDefaultARAccount(TIBSQL& q, int currencyID);
QString GetDefaultAPAccount(TIBSQL& q, int currencyID);
// Inserts or updates the role's row; an empty account stores null.
void SetDefaultAccount(TIBSQL& q, const QString& account, const QString& name);
// The account plays some role.
bool IsDefaultAccount(TIBSQL& q, const QString& account);
// The name an account of a per-currency kind ("Account Receivable", "Advance Sales", ...) gets,
// in the language of the setting; another kind is its own name.
QString DefaultAccountName(const QString& kind);

// Creates the account with the lowest free number from baseNumber up, named kind (in the language of the setting) + " " +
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
// How those accounts are made: through the chart-of-accounts module, which installs itself as
// the library loads.
using TAccountMaker = void (*)(TIBSQL& q, int mode, int number, const QString& name, int accountType, int currencyID);
void SetAccountMaker(TAccountMaker maker);

// ---- default-account checks

// The default accounts a new item receives (each cut to 30 characters).
struct TItemDefAccounts {
    QString Inventory;
    QString Sales;
    QString SalesRet;
    QString COGS;
    QString PurchaseRet;
    QString Purchase;
    QString SalesDiscount;
    QString GoodIntransit;
    QString Unbilled;
};

// Raises the first gap before opening balances may be entered: no default currency, no
// opening-balance equity account, an item default account, a per-currency default account.
void CheckOpeningBalanceSetup(TIBSQL& q);
// The message for the first missing per-currency default account among the flagged kinds,
// empty when all exist. Only the role row is read, not the chart. A receivable account the
// caller read already in its own transaction (empty: the role has none) is taken as it is.
QString GetCurrencyDefaultAccount(TIBSQL& q, int currencyID, bool payable, bool receivable, bool salesTermDiscount,
                                  bool realized, bool unrealized,
                                  const std::optional<QString>& knownReceivable = std::nullopt);
// The item default accounts from Get_Item_Def_Account; insertData tells whether the procedure
// wrote rows (the caller then commits its transaction).
TItemDefAccounts GetItemDefaultAccounts(TIBSQL& q, bool& insertData);
// The message for the first missing item default account, empty when all exist.
QString CheckItemDefaultAccounts(TIBSQL& q);
// The code (1 inventory ... 9 goods in transit, 8 unbilled goods) and message of the first
// item account that is also a production default account; -1 and empty when none.
int CheckProductionDefaultAccounts(TIBSQL& q, const QString& inventory, const QString& sales, const QString& salesReturn,
                                   const QString& salesDiscount, const QString& cogs, const QString& purchaseReturn,
                                   const QString& purchase, const QString& goodsInTransit, const QString& unbilled,
                                   QString& message);
// True when the account is empty or neither the "WIP_INVENTORY" nor the "PO_VARIANT" default.
bool IsNotProductionDefault(TIBSQL& q, const QString& account);
void GetProductionDefaultAccounts(TIBSQL& q, QString& wipInventory, QString& poVariance);
// The message when a production default account is missing, empty otherwise.
QString CheckProductionDefaultsDefined(TIBSQL& q);
// Refuses the work-in-process default account and, unless skipVariance, the variance one.
void CheckNotSpecialAccount(TIBSQL& q, const QString& account, bool skipVariance);
// The refusals of CheckNotSpecialAccount, for a caller that has read already which of the two
// defaults the account is.
void RefuseSpecialAccount(const QString& account, bool isWipInventory, bool isVariance, bool skipVariance);
// Refuses a missing, parent or suspended job-costing account.
void CheckJobCostingAccount(TIBSQL& q, const QString& account);
