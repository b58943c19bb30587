#pragma once
// Standard costs of items, conversion costs and bills of materials at a date, read in the
// transaction the caller gives (the caller starts and ends it).

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <memory>

class TNvDatabase;
class TNvTransaction;
class TNvSQL;

class TBOMUtilities {
public:
    TBOMUtilities(TNvDatabase* database, TNvTransaction* transaction);
    ~TBOMUtilities();

    // The item's standard cost from the item standard-cost adjustment in force at the date (the
    // latest effective date not after it, else the earliest), else the item's default standard
    // cost; 0 for an item that does not exist.
    Currency GetItemStandardCost(const QString& itemNo, TDateTime date);
    // The standard rate of a conversion cost by the same rule, else its default; 0 for a
    // conversion cost that does not exist.
    Currency GetConversionStandardCost(int conversionID, TDateTime date);
    // The rolled-up standard cost of `quantity` finished units of a bill of materials: its
    // materials at their standard costs (quantity times unit ratio) and its conversion hours at
    // the conversions' standard rates, for the quantity the bill builds (1 when it names none).
    // Raises an error naming the bill when it does not exist.
    Currency GetBOMStandardCost(int bomID, TDateTime date, Currency quantity);

private:
    std::unique_ptr<TNvSQL> FSQL;
};
