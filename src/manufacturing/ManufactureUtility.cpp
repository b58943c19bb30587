/*
 * Looks up costs and accounts with small queries on a statement the caller lends. Each lookup
 * closes that statement, gives it new text and parameters, reads one value and closes it again, so
 * an earlier result is not mixed in and the caller gets the statement back closed. The standard
 * cost of an item can go one step further and be built from its default bill, in the caller's
 * transaction.
 */
#include "manufacturing/ManufactureUtility.h"

#include "core/BOMUtilities.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"

namespace ManufactureUtility {
namespace {
// Expects the text and parameters to be set already. No row and a null value both give 0, so a
// caller cannot tell them apart.
Currency FirstCurrency(TIBSQL& q)
{
    q.ExecQuery();
    const Currency value = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    q.Close();
    return value;
}
} // namespace

Currency GetLastStandardCost(TIBSQL& q, const QString& itemNo, TDateTime date)
{
    q.Close();
    q.SetSQLText(QStringLiteral("select StandardCost from Get_LastStdCostEE(:ITEMNO, :ADATE)"));
    q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(itemNo);
    q.ParamByName(QStringLiteral("ADATE")).SetAsDate(date);
    const Currency own = FirstCurrency(q);
    // A cost other than 0 ends the search here; with 0 a bill is looked for, which needs an item
    // number.
    if (own != Currency() || itemNo.isEmpty())
        return own;
    // A sub-assembly nobody priced is worth what its default bill costs to build.
    q.SetSQLText(QStringLiteral("select first 1 BOMID from PRODBOM where ITEMNO = :ITEMNO and BOMISDEFAULT = 1 and "
                                "coalesce(SUSPENDED, 0) = 0 order by BOMID"));
    // Of several default bills the lowest BOMID is taken, and a null SUSPENDED counts as not
    // suspended.
    q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(itemNo);
    q.ExecQuery();
    const int bill = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    if (bill <= 0)
        return own;
    // Costed for a quantity of 1 in the caller's transaction, so bills changed there but not yet
    // committed count.
    TBOMUtilities costs(q.Database(), q.Transaction());
    return costs.GetBOMStandardCost(bill, date, Currency(1));
}

Currency GetConversionStandardCost(TIBSQL& q, int expenseID, TDateTime date)
{
    q.Close();
    q.SetSQLText(QStringLiteral("select c.StandardCost from Get_ConversionStandardCost(:EXPENSEID, :ADATE) c"));
    q.ParamByName(QStringLiteral("EXPENSEID")).SetAsInteger(expenseID);
    q.ParamByName(QStringLiteral("ADATE")).SetAsDate(date);
    return FirstCurrency(q);
}

Currency GetWODetTotalCost(TIBSQL& q, int woDetID)
{
    q.Close();
    q.SetSQLText(QStringLiteral("select TotalCost from Get_WODetTotalCost(:WODETID)"));
    q.ParamByName(QStringLiteral("WODETID")).SetAsInteger(woDetID);
    return FirstCurrency(q);
}

QString GetItemInventoryAccount(TIBSQL& q, const QString& itemNo)
{
    q.Close();
    q.SetSQLText(QStringLiteral("select InventoryGLAccnt from Item where ItemNo = :ITEMNO"));
    q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(itemNo);
    q.ExecQuery();
    const QString account = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    return account;
}

void InitJournalLine(TJurnalLineRec& line)
{
    line.GLAccount.clear();
    line.BaseAmount = Currency();
    line.PrimeAmount = Currency();
    line.TransDate = JournalNoDate();
    line.DeptID = 0;
    line.ProjectID = 0;
    line.FAssetID = 0;
}
} // namespace ManufactureUtility
