#pragma once
// Standard costs of items, conversion costs and bills of materials at a date, read in the
// transaction the caller gives (the caller starts and ends it).
//
// The standard-cost adjustment in force at a date is the one with the latest effective date on
// or before it (the earliest when none is that early), among those of one date the highest ID;
// its line gives the cost, in the currency the line names, else the master's default standard
// cost. Inside a roll-up a cost in another currency is taken into the home currency at the
// adjustment's own rate for it.
//
// A bill rolls up as the bill window stores it (PRODBOM and its lines): its materials at their
// standard costs, its conversion hours at their rates, and a material that is the product of a
// default, unsuspended bill at its share of that bill's rolled-up cost per build, level by level.
// A bill's own lines are worked exactly and rounded once, each sub-bill's share once, and the
// quantity asked is priced on the root's cost per build in one step; a bill that leads back to
// itself is refused naming it.

#include "core/ExactAmount.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/ResString.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <memory>

namespace ProjectResourceString {
// "Bill of materials %s does not exist" (the bill's ID).
extern TResString MSG_BOM_NOT_FOUND;
} // namespace ProjectResourceString

namespace RoundingPolicy {
// Manufacturing: a bill's cost per build (its own lines at the standard costs in force) rounded
// once, each sub-bill's share of its cost per build (times the quantity the line needs, over what
// it builds) rounded once, and the cost of a quantity of the root (its cost per build times the
// quantity, over what it builds) rounded once; a standard cost converted at its document's rate
// rounded once. Halves to even.
inline constexpr TRounding BOMStandardCost = TRounding::HalfEven;
} // namespace RoundingPolicy

namespace BOMUtilitiesText {
// "Bill of materials %s contains itself" (the bill's number).
extern TResString MSG_BOM_CONTAINS_ITSELF;
} // namespace BOMUtilitiesText

class TNvDatabase;
class TNvTransaction;
class TNvSQL;
class TIBSQL;
class TIBDatabase;
class TIBTransaction;

class TBOMUtilities {
public:
    TBOMUtilities(TNvDatabase* database, TNvTransaction* transaction);
    // The same on a connection and transaction of the program's own data modules.
    TBOMUtilities(TIBDatabase* database, TIBTransaction* transaction);
    ~TBOMUtilities();

    // The item's standard cost in force at the date, in its line's currency, not converted; 0 for
    // an item that does not exist.
    Currency GetItemStandardCost(const QString& itemNo, TDateTime date);
    // The standard rate per hour of a conversion cost by the same rule, not converted; 0 for a
    // conversion cost that does not exist.
    Currency GetConversionRatePerHour(int conversionID, TDateTime date);
    // The rolled-up standard cost of `quantity` units (the product's first unit) of a bill's
    // product, in the home currency. Raises an error naming the bill when it does not exist or
    // when it leads back to itself.
    Currency GetBOMStandardCost(int bomID, TDateTime date, Currency quantity);
    // The same with the items' and the conversions' standard costs taken at dates of their own.
    Currency GetBOMStandardCost(int bomID, TDateTime itemDate, TDateTime conversionDate, Currency quantity);

private:
    struct TBill;
    struct TCostDocument;
    TIBSQL& Q();
    void LoadDocument(TCostDocument& doc, bool items, TDateTime date);
    Currency HomeCost(TCostDocument& doc, bool items, const QString& key);
    void LoadBills(int rootID);
    Currency BuildCost(int bomID, QList<int>& path);

    std::unique_ptr<TNvSQL> FSQL;
    std::unique_ptr<TIBSQL> FIBSQL;
    std::unique_ptr<TCostDocument> FItemDoc, FConvDoc;
    QHash<int, TBill> FBills;
    // Default, unsuspended bills by their product.
    QHash<QString, int> FDefaultBills;
    // Each bill's cost of one build.
    QHash<int, Currency> FBuildCosts;
};
