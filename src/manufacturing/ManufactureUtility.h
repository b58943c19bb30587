#pragma once
// The cost lookups the manufacturing documents share, each on the caller's statement (its
// transaction); a missing row reads as 0 or as no account.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>

class TIBSQL;
struct TJurnalLineRec;

namespace ManufactureUtility {
// The item's standard cost in force at the date (the latest adjustment on or before it, else the
// earliest; the item's default when that adjustment has no line for it). An item left at 0 that
// is the product of a default bill costs what that bill rolls up to per unit.
Currency GetLastStandardCost(TIBSQL& q, const QString& itemNo, TDateTime date);
// The conversion cost's standard rate per hour in force at the date, by the same rule.
Currency GetConversionStandardCost(TIBSQL& q, int expenseID, TDateTime date);
// The planned cost of a work-order line: materials and conversion hours at standard cost.
Currency GetWODetTotalCost(TIBSQL& q, int woDetID);
QString GetItemInventoryAccount(TIBSQL& q, const QString& itemNo);
// An empty journal line: no account, amounts 0, no date (1 January 1900), no department,
// project or asset.
void InitJournalLine(TJurnalLineRec& line);
} // namespace ManufactureUtility
