/*
 * Answers questions about items from the database: their units, costs and stock, and the two
 * reserved items numbered 0 and -1. Most routines work on a statement the caller passes in, so it
 * must not be in use for something else at the time. Reserved items are created through a maker
 * function that has to be installed with SetReservedItemMaker beforehand. The stock check goes
 * through GetItemWarehouseBalance and, when negative quantities are allowed, leaves the decision
 * to the caller's dialog. Refusals are raised as exceptions.
 */
#include "UtilityItem.h"

#include "DatabaseDM.h"
#include "ItemCons.h"
#include "PreferenceData.h"
#include "ProjectResourceString.h"
#include "UtilityDefAccount.h"
#include "UtilityMasterRecord.h"
#include "UtilityPeriod.h"
#include "UtilityQuery.h"
#include "UtilitySettings.h"
#include "data/DB.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <cmath>

using namespace ProjectResourceString;

namespace UtilityItemDetail {

// For names inside messages. A quote within the text is not doubled, so the result is no SQL
// literal.
QString Quoted(const QString& text)
{
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

QString ListNumber(Currency value)
{
    return FormatCurrUnits(GetListNumericFormat(), value.Raw(), FormatSettings());
}

// Returns the one stored maker by reference, so that the setter and CreateReservedItem share it.
// It is null until a maker is installed.
TReservedItemMaker& InstalledReservedItemMaker()
{
    static TReservedItemMaker maker = nullptr;
    return maker;
}

// Creates a reserved item of type 1 whose seven accounts are the opening-balance equity account.
void CreateReservedItem(TIBSQL& q, const QString& itemNo, const QString& description, const QString& account,
                        bool setDefaultDB, bool defaultDB)
{
    // A missing maker is reported as a programming error naming the item, so that a reserved item
    // is not silently left uncreated.
    const TReservedItemMaker maker = InstalledReservedItemMaker();
    if (!maker)
        throw EAssertionFailed(QStringLiteral("No reserved-item maker is installed (item %1)").arg(itemNo));
    maker(q, itemNo, description, account, setDefaultDB, defaultDB);
}

} // namespace UtilityItemDetail

using namespace UtilityItemDetail;

void SetReservedItemMaker(TReservedItemMaker maker)
{
    InstalledReservedItemMaker() = maker;
}

// Both arguments are placed in the SQL as they stand and must be program text. The subselect gives
// null when DEFACCNT has no such name, and the name must match one row at most, or the statement
// fails.
QString ItemAccountSql(const QString& column, const QString& defaultName)
{
    return QStringLiteral("coalesce(%1, (select d.GLACCOUNT from DEFACCNT d where d.NAME = '%2'))").arg(column, defaultName);
}

bool ItemHasChildren(TIBSQL& q, const QString& itemNo)
{
    return SelectInteger(q, QStringLiteral("Select 1 IsExists from ABS(1) Where Exists(select ItemNo from ITEM Where ParentItem = ?)"),
                         {itemNo}) == 1;
}

void ValidateItemUnit(TIBSQL& q, const QString& unit, const QString& itemNo)
{
    // An empty unit means none was entered and passes without a query.
    if (unit.isEmpty())
        return;
    TInfo_Item item;
    item.LoadItem(q, itemNo);
    QString spelled;
    Currency ratio;
    if (!item.FindUnit(unit, spelled, ratio))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {strUnit.Text() + QLatin1Char(' ') + unit}));
}

Currency ItemUnitRatio(TIBSQL& q, const QString& itemNo, const QString& unit)
{
    TInfo_Item item;
    item.LoadItem(q, itemNo);
    // Zero stands for an unknown item or a unit the item does not have, so a caller must test the
    // result before dividing by it.
    return item.Found && item.HasUnit(unit) ? item.GetUnitRatio(unit) : Currency();
}

// Splits a quantity into whole larger units and a rest. With Ratio2 12, Ratio3 144 and index 3, a
// quantity of 310 gives 2 of unit 3, leaving 22, then 1 of unit 2, leaving 10 of unit 1. An
// unknown item gives an empty text.
QString GetItemUnitByIndex(TIBSQL& q, const QString& itemNo, int index, Currency quantity)
{
    if (index < 1 || index > 3)
        throw EAssertionFailed(QStringLiteral("Unit index out of range (UtilityItem)"));
    ExecSQLValues(q, QStringLiteral("select Unit1, Unit2, Unit3, Ratio2, Ratio3 from Item where ItemNo = ?"), {itemNo});
    if (q.Eof()) {
        q.Close();
        return QString();
    }
    const QString unit1 = q.Fields(0).AsString(), unit2 = q.Fields(1).AsString(), unit3 = q.Fields(2).AsString();
    const Currency ratio2 = q.Fields(3).IsNull() ? Currency() : q.Fields(3).AsCurrency();
    const Currency ratio3 = q.Fields(4).IsNull() ? Currency() : q.Fields(4).AsCurrency();
    // The values are copied out before this, so the statement is free again while the text is
    // built.
    q.Close();

    QString text;
    Currency rest = quantity;
    const auto append = [&text](const QString& part) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += part;
    };
    if (index == 3 && ratio3.Raw() != 0) {
        // Both raw values carry the same scale, so it cancels out and the integer division gives
        // the whole count, cut toward zero. A negative quantity therefore yields parts that are
        // each negative or zero.
        const int64_t count3 = quantity.Raw() / ratio3.Raw();
        rest = quantity - Currency::FromRaw(count3 * ratio3.Raw());
        // Less than one whole unit 3 gives an empty text: with a ratio of 144, a quantity of 100
        // sets the rest to zero and the next stage is skipped.
        if (count3 == 0)
            rest = Currency();
        else
            text = ListNumber(Currency(count3)) + QLatin1Char(' ') + unit3;
    }
    if (rest.Raw() != 0 && ratio2.Raw() != 0 && (index == 2 || (index == 3 && ratio3.Raw() != 0))) {
        const int64_t count2 = rest.Raw() / ratio2.Raw();
        const Currency remainder = rest - Currency::FromRaw(count2 * ratio2.Raw());
        if (count2 != 0)
            append(ListNumber(Currency(count2)) + QLatin1Char(' ') + unit2);
        // For index 2 the rest is shown only beside a whole unit 2, so 10 with a ratio of 12 gives
        // nothing. For index 3 it may follow unit 3 directly: 150 with ratios 12 and 144 becomes 1
        // of unit 3 and 6 of unit 1.
        if (remainder.Raw() != 0 && (count2 != 0 || index == 3))
            append(ListNumber(remainder) + QLatin1Char(' ') + unit1);
    }
    return text;
}

QString GetItemUnit2(TIBSQL& q, const QString& itemNo, Currency quantity)
{
    return GetItemUnitByIndex(q, itemNo, 2, quantity);
}

QString GetItemUnit3(TIBSQL& q, const QString& itemNo, Currency quantity)
{
    return GetItemUnitByIndex(q, itemNo, 3, quantity);
}

Currency GetItemLastCost(TIBSQL& q, const QString& itemNo)
{
    // The company record decides the costing method; any text other than exactly AVERAGE takes the
    // FIFO procedure.
    if (SelectText(q, QStringLiteral("select Reserved3 from company")) != QLatin1String("AVERAGE"))
        return SelectCurrency(q, QStringLiteral("select LastCost from GETLASTCOSTFIFO(?)"), {itemNo});
    // The latest date is taken over the history of all items, not just this one. With no history,
    // today's date is used.
    const Variant maxDate = SelectValue(q, QStringLiteral("Select Max(TxDate) MaxDate from ItemHist"));
    const QDate asOf = VarIsNullOrEmpty(maxDate) ? Date().ToQDate() : maxDate.value<TDateTime>().ToQDate();
    return SelectCurrency(q, QStringLiteral("select COSTAVR LastCost from GETLASTCOSTAVR(?, ?, -1)"),
                          {itemNo, QVariant::fromValue(asOf)});
}

Currency GetReceiveItemBilledCost(TIBSQL& q, int receiptID, int lineSeq)
{
    ExecSQLValues(q, QStringLiteral("select Sum(cast(UnitRatio as double precision) * cast(Quantity as double precision)) "
                                    "TotalQtyBill, Sum(cast(Quantity as double precision) * cast(ItemCostBase as double "
                                    "precision)) TotalBill from APITMDET where RIID=? and RISeq=?"),
                  {receiptID, lineSeq});
    // A sum over no rows still returns one row, holding null, so it is the null test that covers a
    // receipt line not yet billed.
    const double billedQty = q.Eof() || q.Fields(0).IsNull() ? 0.0 : q.Fields(0).AsDouble();
    const double billed = q.Eof() || q.Fields(1).IsNull() ? 0.0 : q.Fields(1).AsDouble();
    q.Close();
    ExecSQLValues(q, QStringLiteral("select D.BrutoUnitPrice, D.UnitRatio, M.Rate, M.RateType from APItmDet D inner join "
                                    "APINV M on D.APINVOICEID=M.APINVOICEID where D.APInvoiceID=? and D.Seq=?"),
                  {receiptID, lineSeq});
    // These values stand when the receipt line itself is not found: price zero, with ratio and
    // rate neutral.
    double price = 0, ratio = 1, rate = 1;
    int rateType = 0;
    if (!q.Eof()) {
        price = q.Fields(0).IsNull() ? 0.0 : q.Fields(0).AsDouble();
        ratio = q.Fields(1).IsNull() ? 1.0 : q.Fields(1).AsDouble();
        rate = q.Fields(2).IsNull() ? 1.0 : q.Fields(2).AsDouble();
        rateType = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
    }
    q.Close();
    // The billed quantity is in base units, so the cost per base unit is multiplied back by the
    // receipt line's ratio. Bills of 2 units at ratio 12 and 60 each give 24 and 120; for a
    // receipt ratio of 12 that is 12 * 120 / 24 = 60. At rate 2 this becomes 120 for a nonzero
    // rate type and 30 otherwise. The test also prevents a division by zero.
    if (billedQty > 0) {
        double cost = ratio * billed / billedQty;
        cost = rateType != 0 ? cost * rate : cost / rate;
        return Currency::FromRaw(int64_t(std::nearbyint(cost * double(Currency::Scale))));
    }
    return Currency::FromDouble(price);
}

void CheckNotDownPaymentItem(const QString& itemNo)
{
    // This is the number EnsureDownPaymentItem reserves, so the two must stay the same.
    if (itemNo == QLatin1String("-1"))
        throw Exception(Format(MSG_CANNOTUSED.Text(), {STR_ITEM.Text() + QStringLiteral(" -1")}));
}

void EnsureOpeningBalanceItem(TIBSQL& q, bool defaultDB)
{
    const QString account = FindOpeningBalanceEquity(q);
    // Without an opening-balance equity account there is nothing to attach the item to, and the
    // routine ends quietly; EnsureDownPaymentItem throws in the same case.
    if (account.isEmpty())
        return;
    if (SelectExists(q, QStringLiteral("SELECT ItemNo from Item WHERE ItemNo='0'")))
        return;
    CreateReservedItem(q, QStringLiteral("0"), STR_Opening_Balance.Text(), account, true, defaultDB);
}

void EnsureDownPaymentItem(TIBSQL& q)
{
    const QString account = FindOpeningBalanceEquity(q);
    // The account is tested before the item, so a missing account is reported even when the item
    // already exists.
    if (account.isEmpty())
        throw Exception(MSG_ERR_DEF_ACCOUNTOBE.Text());
    if (SelectExists(q, QStringLiteral("SELECT ItemNo from Item WHERE ItemNo='-1'")))
        return;
    CreateReservedItem(q, QStringLiteral("-1"), strDownPayment.Text(), account, false, false);
}

// The fraction is cut off, not rounded: a balance of 9.75 is returned as 9.
int64_t GetItemWarehouseBalance(TIBSQL& q, const QString& itemNo, int warehouseID)
{
    return SelectCurrency(q, QStringLiteral("select Quantity from GET_ITEMBALANCEWH(Current_Date, ?, ?)"), {itemNo, warehouseID})
        .Trunc();
}

bool ConfirmItemShortage(const QString& quotedItemNo, const QString& warehouseName, const TItemDialogCallback& dialog)
{
    // With no dialog to ask through, the shortage is accepted.
    if (!dialog)
        return true;
    const QString text = Format(MSG_ONHAND_NOT_ENOUGH.Text() + QStringLiteral(".\r") + MSG_DO_YOU_WANT_CONTADDITEM.Text(),
                                {quotedItemNo, warehouseName, quotedItemNo});
    // Only the answer No aborts. The routine never returns false, so a caller that goes on has
    // consent.
    if (dialog(QString(), text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrNo)
        Abort();
    return true;
}

bool CheckItemStock(TIBSQL& q, const QString& itemNo, int warehouseID, const TItemDialogCallback& dialog,
                    Currency required)
{
    const QString warehouse = GetWarehouseName(q, warehouseID);
    const QString quoted = Quoted(itemNo);
    if (Currency(GetItemWarehouseBalance(q, itemNo, warehouseID)) >= required)
        return true;
    // With no preferences object, negative stock counts as not allowed and the shortage is
    // refused.
    TPreferenceData* p = GetPreferenceData();
    if (p && p->WarehouseQtyCanBeNegative)
        return ConfirmItemShortage(quoted, warehouse, dialog);
    throw Exception(Format(MSG_ONHAND_NOT_ENOUGH.Text(), {quoted, warehouse}));
}

// Builds the question but shows nothing; asking it is up to the caller. An empty item or warehouse
// stays empty instead of becoming a pair of quotes.
QString ConfirmStockShortage(const QString& itemNo, const QString& warehouseName, const QString& unit,
                             Currency available)
{
    const QString item = itemNo.isEmpty() ? QString() : Quoted(itemNo);
    const QString warehouse = warehouseName.isEmpty() ? QString() : Quoted(warehouseName);
    // The label for the available quantity becomes part of a format string, so its text must not
    // contain a percent sign of its own. The number shows at most two decimals.
    return Format(MSG_ONHAND_NOT_ENOUGH.Text(), {item, warehouse}) + QStringLiteral("\r") + MSG_DO_YOU_WANT_CONT.Text()
         + Format(QStringLiteral("\r[") + STR_AVAILABLEQTY.Text() + QStringLiteral(" = %s %s]"),
                  {FormatCurrUnits(QStringLiteral("#,##0.##"), available.Raw(), FormatSettings()), unit});
}
