/*
 * Loads an item, or one payment term of a project, from the database and derives units, prices,
 * accounts and billing amounts from it. The small helpers turn null columns into empty or zero
 * values and do the ratio arithmetic on raw integers with a single rounding. TInfo_Item::LoadItem
 * has to succeed before the unit lookups and conversions, which throw otherwise.
 * TDetailProject::Load sends its queries one after another through the same TIBSQL, closing each
 * before the next, and fills the object only at the end.
 */
#include "core/ItemCons.h"

#include "core/ExactAmount.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityMasterRecord.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

namespace item_cons {

// The index is the position in the select list, so these readers depend on the order of the
// columns there.
QString TextAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString(); }
int IntAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }
Currency CurAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }
Currency RatioAt(TIBSQL& q, int i)
{
    // A null or zero ratio counts as 1, which keeps a stored zero from becoming the divisor in
    // ConvertQuantity.
    const Currency r = CurAt(q, i);
    return r.Raw() == 0 ? Currency(1) : r;
}
// value x num / den, rounded once.
Currency Scaled(Currency value, Currency num, Currency den, TRounding rounding)
{
    // num and den carry the same scale, which cancels out, so the result stays in the scale of
    // value. den must not be zero.
    return RawRatio({value.Raw(), num.Raw()}, {den.Raw()}, rounding);
}
Currency PercentOf(Currency amount, Currency percentage)
{
    // The raw percentage carries Currency::Scale as an extra factor, so the divisor is 100 times
    // that scale: 15 percent of 2000 gives 300. The 128-bit literal keeps the product from being
    // computed in a narrower type.
    return RawRatio({amount.Raw(), percentage.Raw()}, {__int128(100) * Currency::Scale},
                    RoundingPolicy::ProjectBillingAmount);
}

} // namespace item_cons

void TInfo_Item::LoadItem(TIBSQL& q, const QString& itemNo)
{
    using namespace item_cons;
    *this = TInfo_Item();
    // An item that is not found still leaves with ItemType 0 and the number asked for; nothing of
    // an item loaded earlier survives the reset above.
    ItemType = 0;
    ItemNo = itemNo;
    // The fields are read by position, 0 for ITEMTYPE up to 40 for ISROOT. A column added anywhere
    // but at the end shifts every index after it.
    ExecSQLValues(q, QStringLiteral("select ITEMTYPE, ITEMDESCRIPTION, SUSPENDED, UNIT1, UNIT2, UNIT3, RATIO2, RATIO3, "
                                    "INVENTORYGLACCNT, PURCHASERETGLACCNT, COGSGLACCNT, SALESGLACCNT, GOODSTRANSITACCNT, "
                                    "UNBILLEDACCOUNT, TAXCODES, PTAXCODES, DISCPC, RESERVED1, RESERVED2, RESERVED3, "
                                    "RESERVED4, RESERVED5, RESERVED6, RESERVED7, RESERVED8, RESERVED9, RESERVED10, "
                                    "COSTMETHOD, WAREHOUSEID, DEPTID, PROJECTID, FORCESN, MANAGESN, SALESDISCOUNTACCNT, "
                                    "UNITPRICE, UNITPRICE2, UNITPRICE3, UNITPRICE4, UNITPRICE5, SALESRETGLACCNT, ISROOT from ITEM "
                                    "where ITEMNO = ?"),
                  {itemNo});
    if (q.Eof()) {
        q.Close();
        return;
    }
    // The hidden root that encloses the item tree is no item: it is not found.
    if (IntAt(q, 40) == 1) {
        // IsRoot lets a caller tell the root from a number that does not exist, as Found is not
        // set in either case.
        q.Close();
        IsRoot = true;
        return;
    }
    Found = true;
    ItemType = IntAt(q, 0);
    ItemDescription = TextAt(q, 1);
    Suspended = IntAt(q, 2);
    Unit1 = TextAt(q, 3);
    Unit2 = TextAt(q, 4);
    Unit3 = TextAt(q, 5);
    Ratio2 = RatioAt(q, 6);
    Ratio3 = RatioAt(q, 7);
    InventoryGLAccnt = TextAt(q, 8);
    PurchaseRetGLAccnt = TextAt(q, 9);
    COGSGLAccnt = TextAt(q, 10);
    SalesGLAccnt = TextAt(q, 11);
    GoodsTransitAccnt = TextAt(q, 12);
    UnbilledAccount = TextAt(q, 13);
    TaxCodes = TextAt(q, 14);
    PTaxCodes = TextAt(q, 15);
    DiscPC = TextAt(q, 16);
    for (int k = 0; k < 10; ++k)
        Reserved[size_t(k)] = TextAt(q, 17 + k);
    CostMethod = TextAt(q, 27);
    // Kept aside because q is closed before the warehouse lookup below runs on it again.
    const int warehouse = IntAt(q, 28);
    DeptID = IntAt(q, 29);
    ProjectID = IntAt(q, 30);
    ForceSN = IntAt(q, 31) == 1;
    ManageSN = IntAt(q, 32) == 1;
    SalesDiscountAccnt = TextAt(q, 33);
    // Positions 34 to 38: UnitPrices[0] is UNITPRICE and UnitPrices[4] is UNITPRICE5, the layout
    // LevelPrice counts on.
    for (int k = 0; k < 5; ++k)
        UnitPrices[size_t(k)] = CurAt(q, 34 + k);
    SalesRetGLAccnt = TextAt(q, 39);
    q.Close();
    // A default warehouse that is null or not above 0 gives 0 without a lookup.
    WarehouseID = warehouse > 0 ? GetActiveWarehouseID(q, warehouse) : 0;
}

void TInfo_Item::CheckLoaded() const
{
    // Stops a unit question on an item that was never loaded, which would otherwise get a
    // plausible ratio of 1.
    if (!Loaded())
        throw EAssertionFailed(QStringLiteral("Item Info Has not initialized yet"));
}

Currency TInfo_Item::GetUnitRatio(const QString& unit) const
{
    CheckLoaded();
    if (unit.isEmpty() || unit == Unit1)
        return Currency(1);
    if (unit == Unit2)
        return Ratio2;
    if (unit == Unit3)
        return Ratio3;
    // An unknown unit silently counts as the base unit. The comparison is exact in case and
    // blanks, so typed text should pass through FindUnit first, or be checked with HasUnit.
    return Currency(1);
}

// Turns typed text into the stored spelling, which the exact comparisons of the other methods
// need. On false, spelled and ratio keep what they held.
bool TInfo_Item::FindUnit(const QString& typed, QString& spelled, Currency& ratio) const
{
    CheckLoaded();
    const QString unit = typed.trimmed();
    if (unit.isEmpty())
        return false;
    const QString* units[3] = {&Unit1, &Unit2, &Unit3};
    const Currency ratios[3] = {Currency(1), Ratio2, Ratio3};
    // a unit spelled exactly as typed first: two units may differ by letter case only
    for (Qt::CaseSensitivity cs : {Qt::CaseSensitive, Qt::CaseInsensitive})
        for (int k = 0; k < 3; ++k)
            if (!units[k]->trimmed().isEmpty() && units[k]->trimmed().compare(unit, cs) == 0) {
                // Blanks around the stored unit are ignored in the match but kept in the result,
                // so that it equals the field itself.
                spelled = *units[k];
                ratio = ratios[k];
                return true;
            }
    return false;
}

bool TInfo_Item::HasUnit(const QString& unit) const
{
    CheckLoaded();
    // The test for empty is needed because an item without a second or third unit has empty fields
    // there, which an empty text would match.
    return !unit.isEmpty() && (unit == Unit1 || unit == Unit2 || unit == Unit3);
}

QStringList TInfo_Item::Units() const
{
    QStringList units;
    // The names come back trimmed, so one stored with blanks around it no longer equals its field;
    // FindUnit leads back to the stored form.
    for (const QString* u : {&Unit1, &Unit2, &Unit3})
        if (!u->trimmed().isEmpty())
            units << u->trimmed();
    return units;
}

Currency TInfo_Item::LevelPrice(int priceLevel) const
{
    // Level 2 takes index 1 and level 5 index 4; anything else, such as 0, 1 or 6, takes the first
    // price. PriceFieldName draws the same limits, and the two must stay in step.
    return UnitPrices[size_t(priceLevel >= 2 && priceLevel <= 5 ? priceLevel - 1 : 0)];
}

QString TInfo_Item::AccountOrDefault(TIBSQL& q, const QString& account, const QString& defaultName)
{
    // The default is looked up only when the item has no account of its own.
    return account.isEmpty() ? GetDefaultAccount(q, defaultName) : account;
}

TInfo_Item::TSalesAccounts TInfo_Item::SalesAccounts(TIBSQL& q) const
{
    // The values fill TSalesAccounts by position. Up to six lookups run on q, one after the other,
    // so q must not be holding a row the caller still needs.
    return {AccountOrDefault(q, InventoryGLAccnt, QStringLiteral("ITEM_INVENTORY")),
            AccountOrDefault(q, SalesGLAccnt, QStringLiteral("ITEM_SALES")),
            AccountOrDefault(q, SalesRetGLAccnt, QStringLiteral("ITEM_SALESRET")),
            AccountOrDefault(q, COGSGLAccnt, QStringLiteral("ITEM_COGS")),
            AccountOrDefault(q, SalesDiscountAccnt, QStringLiteral("ITEM_SALESDISCOUNT")),
            AccountOrDefault(q, GoodsTransitAccnt, QStringLiteral("ITEM_GOODINTRANSIT"))};
}

// The value scales as a price per unit does. With Ratio2 12 and Ratio3 48, 1000 for Unit1 becomes
// 12000 for Unit2, and 48000 for Unit3 becomes 12000 for Unit2. A count of units would have to
// move the other way.
Currency TInfo_Item::ConvertQuantity(const QString& fromUnit, const QString& toUnit, Currency value) const
{
    using namespace item_cons;
    CheckLoaded();
    if (toUnit.isEmpty())
        return value;
    // From the base unit the amount grows by the base units of the other unit; from a larger
    // unit it goes back to the base unit first, in the same exact step.
    if (fromUnit.isEmpty())
        return value;
    Currency from, to;
    // Turns false for a unit the item does not have and also when both units are the same; either
    // way the value returns unchanged and unrounded.
    bool known = true;
    if (fromUnit == Unit1) {
        from = Currency(1);
        if (toUnit == Unit3)
            to = Ratio3;
        else if (toUnit == Unit2)
            to = Ratio2;
        else
            known = false;
    } else if (fromUnit == Unit2 || fromUnit == Unit3) {
        const bool second = fromUnit == Unit2;
        from = second ? Ratio2 : Ratio3;
        if (toUnit == Unit1)
            to = Currency(1);
        else if (toUnit == (second ? Unit3 : Unit2))
            to = second ? Ratio3 : Ratio2;
        else
            known = false;
    } else {
        known = false;
    }
    if (!known)
        return value;
    // Multiplying and dividing in one step rounds once: 10 from ratio 3 to ratio 6 gives exactly
    // 20, while dividing first would round 10 / 3 before the multiplication.
    return Scaled(value, to, from, RoundingPolicy::ItemUnitPrice);
}

QString TInfo_Item::PriceFieldName(int priceLevel)
{
    // Level 3 gives "UnitPrice3"; level 1 and anything outside 2 to 5 give "UnitPrice".
    return priceLevel >= 2 && priceLevel <= 5 ? QStringLiteral("UnitPrice%1").arg(priceLevel)
                                              : QStringLiteral("UnitPrice");
}

void TDetailProject::Load(TIBSQL& q, int projectID, int seq)
{
    using namespace item_cons;
    // The results gather in a local d, so a missing project, a missing term or an exception from a
    // query leaves this object cleared and not half filled.
    Clear();
    if (projectID <= 0 || seq <= 0)
        return;
    ExecSQLValues(q, QStringLiteral("select PROJECTAMOUNT, RABAMOUNT, ADDENDUMAMOUNT, BILLTYPE, PDDACCOUNT, PDPACCOUNT, "
                                    "SALESACCOUNT, COGSACCOUNT, ITEMNO, LINKEDCUSTOMER from PROJECT where PROJECTID = ?"),
                  {projectID});
    if (q.Eof()) {
        q.Close();
        return;
    }
    TDetailProject d;
    d.ProjectID = projectID;
    d.ProjectAmount = CurAt(q, 0);
    d.ContractAmount = CurAt(q, 1) + CurAt(q, 2);
    d.BillType = IntAt(q, 3);
    d.PDDAccount = TextAt(q, 4).trimmed();
    d.PDPAccount = TextAt(q, 5).trimmed();
    d.SalesAccount = TextAt(q, 6).trimmed();
    d.COGSAccount = TextAt(q, 7).trimmed();
    d.ItemNo = TextAt(q, 8).trimmed();
    d.LinkedCustomerID = IntAt(q, 9);
    q.Close();
    ExecSQLValues(q, QStringLiteral("select JOBPERCENTAGE, BILLPERCENTAGE from PROJECTPAYMENT where ID = ? and SEQ = ?"),
                  {projectID, seq});
    if (q.Eof()) {
        q.Close();
        return;
    }
    d.Seq = seq;
    d.JobPercentage = CurAt(q, 0);
    d.BillPercentage = CurAt(q, 1);
    q.Close();
    // The term before this one, and the project amount its invoice billed.
    ExecSQLValues(q, QStringLiteral("select first 1 SEQ, JOBPERCENTAGE from PROJECTPAYMENT where ID = ? and SEQ < ? "
                                    "order by SEQ desc"),
                  {projectID, seq});
    // Without an earlier term, previous is 0 and the comparison with its invoice is skipped.
    const int previous = q.Eof() ? 0 : IntAt(q, 0);
    d.PrevJobPercentage = q.Eof() ? Currency() : CurAt(q, 1);
    q.Close();
    // Starts out equal to the present amount, meaning no change, until an invoice proves
    // otherwise.
    d.PrevProjectAmount = d.ProjectAmount;
    if (previous > 0 && d.PrevJobPercentage.Raw() > 0) {
        ExecSQLValues(q, QStringLiteral("select first 1 PROJECTAMOUNT from ARINV where CUSTOMERID = ? and PROJECTID = ? "
                                        "and PROJECTPMTSEQ = ?"),
                      {d.LinkedCustomerID, projectID, previous});
        // Keeps an invoice with a null amount, or no invoice, apart from one that billed 0, which
        // does count as a change.
        const bool billed = !q.Eof() && !q.Fields(0).IsNull();
        d.PrevInvoiceAmount = billed ? CurAt(q, 0) : Currency();
        q.Close();
        // Without an invoice of the term before there is nothing billed to correct.
        if (billed && d.PrevInvoiceAmount != d.ProjectAmount) {
            // The project amount changed after the earlier term was billed, so the earlier
            // percentages are applied to the difference. Billed on 1000, now 1200, with 30 percent
            // billed so far: 200 x 30% = 60. A lowered amount gives a negative correction.
            d.PrevProjectAmount = d.PrevInvoiceAmount;
            d.AmountChanged = 1;
            const Currency totalBill = SelectCurrency(
                q, QStringLiteral("select coalesce(sum(BILLPERCENTAGE), 0) from PROJECTPAYMENT where ID = ? and SEQ < ? "
                                  "and JOBPERCENTAGE <> 0"),
                {projectID, seq});
            d.Correction = PercentOf(d.ProjectAmount - d.PrevInvoiceAmount, totalBill);
        }
    }
    // A term with job percentage 0 is taken as the down payment, and the one with the lowest SEQ
    // counts, wherever it stands relative to seq.
    d.DownPaymentBillPercentage = SelectCurrency(
        q, QStringLiteral("select first 1 coalesce(BILLPERCENTAGE, 0) from PROJECTPAYMENT where ID = ? and "
                          "JOBPERCENTAGE = 0 order by SEQ"),
        {projectID});
    // Bill type 1 applies the term's bill percentage; the others apply the progress since the term
    // before. A contract of 2000 going from 30 to 50 percent gives 20 percent, 400.
    if (d.JobPercentage.Raw() > 0)
        d.COGSAmount = PercentOf(d.ContractAmount,
                                 d.BillType == 1 ? d.BillPercentage : d.JobPercentage - d.PrevJobPercentage);
    ExecSQLValues(q, QStringLiteral("select first 1 SEQ, JOBPERCENTAGE from PROJECTPAYMENT where ID = ? order by SEQ desc"),
                  {projectID});
    d.LastSeq = q.Eof() ? 0 : IntAt(q, 0);
    // Below 100 percent a further term is still expected, so the number goes one past the highest
    // stored: SEQ 3 at 80 percent gives 4, at 100 percent it stays 3.
    if (d.LastSeq > 0 && CurAt(q, 1) < Currency(100))
        ++d.LastSeq;
    q.Close();
    *this = d;
}
