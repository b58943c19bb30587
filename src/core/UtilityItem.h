#pragma once
// Item routines shared by the stock documents: sub-items, units, quantities in larger units,
// last costs, the billed cost of a received line, the two reserved items the system creates by
// itself, and the stock check with its messages. They run on the caller's statement (company
// database, caller's transaction).

#include "vcl/Dialogs.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <cstdint>
#include <functional>

class TIBSQL;

// A question shown through the caller's form: title, message, dialog type, buttons.
using TItemDialogCallback = std::function<TModalResult(const QString& title, const QString& message,
                                                       TMsgDlgType type, TMsgDlgButtons buttons)>;

// A select column of an item's account: the item's own column (as the select names it), else
// the company's item default of that name, read only when the item names none.
QString ItemAccountSql(const QString& column, const QString& defaultName);
// True when some item names this one as its parent.
bool ItemHasChildren(TIBSQL& q, const QString& itemNo);
// Raises "Unit <unit> not found" when a non-empty unit is none of the item's three units.
void ValidateItemUnit(TIBSQL& q, const QString& unit, const QString& itemNo);
// How many base units one of the item's units holds: 1 for its first unit, its second or third
// ratio for those (a ratio stored as 0 read as 1); 0 when the unit is none of the item's (or the
// item is unknown).
Currency ItemUnitRatio(TIBSQL& q, const QString& itemNo, const QString& unit);
// The quantity (base units) written in the item's larger units: index 2 in units 2 and 1,
// index 3 in units 3, 2 and 1; empty below one unit of the index. Index 1 gives the empty text.
QString GetItemUnitByIndex(TIBSQL& q, const QString& itemNo, int index, Currency quantity);
QString GetItemUnit2(TIBSQL& q, const QString& itemNo, Currency quantity);
QString GetItemUnit3(TIBSQL& q, const QString& itemNo, Currency quantity);
// The item's last cost by the company's costing method.
Currency GetItemLastCost(TIBSQL& q, const QString& itemNo);
// The unit cost of a received line as billed, in the receipt's currency (its gross price while unbilled).
Currency GetReceiveItemBilledCost(TIBSQL& q, int receiptID, int lineSeq);
// Raises "Item -1 can not be used" for the down-payment item.
void CheckNotDownPaymentItem(const QString& itemNo);
// Create item "0" (opening balances) and "-1" (down payments) when they are missing.
void EnsureOpeningBalanceItem(TIBSQL& q, bool defaultDB);
// How those items are made: through the item module, which installs itself as the library loads.
using TReservedItemMaker = void (*)(TIBSQL& q, const QString& itemNo, const QString& description,
                                    const QString& account, bool setDefaultDB, bool defaultDB);
void SetReservedItemMaker(TReservedItemMaker maker);
void EnsureDownPaymentItem(TIBSQL& q);
// Today's quantity of the item in the warehouse, truncated to a whole number.
int64_t GetItemWarehouseBalance(TIBSQL& q, const QString& itemNo, int warehouseID);
// True when the warehouse holds the quantity; otherwise asks (negative stock allowed) or raises.
bool CheckItemStock(TIBSQL& q, const QString& itemNo, int warehouseID, const TItemDialogCallback& dialog,
                    Currency required);
// Asks whether to add the item anyway; the silent abort on No.
bool ConfirmItemShortage(const QString& quotedItemNo, const QString& warehouseName, const TItemDialogCallback& dialog);
// The text of the shortage question.
QString ConfirmStockShortage(const QString& itemNo, const QString& warehouseName, const QString& unit,
                             Currency available);
