/*
 * Builds and maintains the work list of item records and turns it into ItemBalTemp rows, with a
 * poster class for each kind of stock document. The list functions keep a posted side and a
 * current side per record, and the shared TPostItem code filters the list, works out the row
 * values and marks what was written. The posters steer that shared path through overridden hooks
 * for cost, transaction type, date and direction, so a costing method or flag that a hook reads
 * must be set before the rows are built. Other methods spread document amounts over the lines,
 * write item costs back to the detail rows and compare a document's quantities with warehouse
 * stock. They share the caller's statement and often move the detail dataset's cursor, so neither
 * should be relied on to keep its state across a call.
 */
#include "posting/ItemUpdateUnit.h"

#include "core/ActivityNumber.h"
#include "core/LockConflictUnit.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityAmount.h"
#include "core/UtilityItem.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

namespace ItemUpdateUnitDetail {

// Texts of item posting that the language tables carry without keys of their own.
constinit TResString STR_ItemSavedByOther{"STR_ItemSavedByOther", "Can not saved, %s being saved/Edited by another user."};
constinit TResString STR_NotEnoughMemory{"STR_NotEnoughMemory", "Not Enough Memory"};
constinit TResString STR_PostSalesInvoice{"STR_PostSalesInvoice", "Sales Invoice"};
constinit TResString STR_PostPurchaseOnInvoice{"STR_PostPurchaseOnInvoice", "Purchase On Invoice No:"};
// Texts that end in a colon or a space get the document number appended directly. The finished
// description is cut to 60 characters when the row is built, so a long translation costs digits of
// the number.
constinit TResString STR_PostSalesReturn{"STR_PostSalesReturn", "Sales Return on SR NO: "};
constinit TResString STR_PostPurchaseReturn{"STR_PostPurchaseReturn", "Purchase Return"};
constinit TResString STR_PostJobCosting{"STR_PostJobCosting", "Job costing on Batch No:"};
// The two placeholders are filled in the order item, warehouse; a translation has to keep both and
// their order.
constinit TResString STR_NoRightOverQty{"STR_NoRightOverQty",
                                        "You do not have the right to sell item %s \rmore than quantity in %s warehouse"};

// The message tables translate these texts.
const TResStringGroup ItemUpdateUnitTexts{&STR_ItemSavedByOther, &STR_NotEnoughMemory, &STR_PostSalesInvoice,
    &STR_PostPurchaseOnInvoice, &STR_PostSalesReturn, &STR_PostPurchaseReturn, &STR_PostJobCosting,
    &STR_NoRightOverQty};

// The columns of a row of ItemBalTemp, in the order its values are bound.
const QStringList BalanceColumns = {
    QStringLiteral("ItemHistID"), QStringLiteral("ItemNo"), QStringLiteral("NewQty"), QStringLiteral("OldQty"),
    QStringLiteral("Invert"), QStringLiteral("GLYear"), QStringLiteral("GLPeriod"), QStringLiteral("TransType"),
    QStringLiteral("TransDate"), QStringLiteral("Description"), QStringLiteral("SellingPrice"), QStringLiteral("Cost"),
    QStringLiteral("CostAvr"), QStringLiteral("OldWareHouse"), QStringLiteral("NewWarehouse"),
    QStringLiteral("InvoiceID"), QStringLiteral("OrderID"), QStringLiteral("OldOrderID"), QStringLiteral("QtyControl")};

// One row, its parameters named after its columns (a lock conflict's describer finds the item
// and the warehouse by them).
const QString BalanceInsertSQL = QStringLiteral("Insert Into ItemBalTemp (%1) VALUES (:%2)")
                                     .arg(BalanceColumns.join(QStringLiteral(", ")),
                                          BalanceColumns.join(QStringLiteral(", :")));

// The rows of one document go to the server in blocks of up to this many, one call each.
constexpr size_t BalanceRowsPerBlock = 16;

const QString CR = QStringLiteral("\r");

// A reference to an item that is not (or no longer) on file: another user deleted or renumbered
// it meanwhile. A refusal of another reference (a warehouse that is not on file) keeps the
// server's own words, which name the constraint.
bool IsItemReferenceError(const Exception& e)
{
    // The exception must be a foreign key failure before its text is searched, so another error
    // that happens to quote a constraint name is not mistaken for one. The text is raised to upper
    // case first because the names are compared in upper case.
    if (!IsForeignKeyError(e))
        return false;
    const QString upper = e.Message().toUpper();
    return upper.contains(QLatin1String("FKITEMNO7")) || upper.contains(QLatin1String("FK_ITEMHIST_RECALC"));
}

// Throws in every build, unlike the assert macro, so the conditions passed here may be relied on
// after the call.
void ItemCheck(bool condition, const char* text)
{
    if (!condition)
        throw EAssertionFailed(QString::fromLatin1(text) + QStringLiteral(" (ItemUpdateUnit)"));
}

// a * b / c rounded half away from zero to four decimals; 0 when c is zero.
Currency MulDiv(Currency a, Currency b, Currency c)
{
    // A zero divisor gives zero instead of an error. Many callers lean on this, for instance when
    // a document total is zero and nothing can be shared out.
    if (c.Raw() == 0)
        return Currency();
    // The product of two 64-bit raw values needs up to 127 bits, so it is formed in 128 bits and
    // divided only afterwards. Dividing first would lose decimals.
    const __int128 n = __int128(a.Raw()) * b.Raw();
    const __int128 d = c.Raw();
    __int128 q = n / d;
    const __int128 r = n % d;
    const __int128 absR = r < 0 ? -r : r;
    const __int128 absD = d < 0 ? -d : d;
    // Division truncates toward zero, so the remainder decides the rounding. For 2 / 3 the raw
    // division is 20000 * 10000 / 30000 = 6666, remainder 20000; twice that exceeds 30000, which
    // gives 6667, or 0.6667. The direction comes from the signs of n and d because q itself may be
    // 0 and then carries no sign.
    if (2 * absR >= absD)
        q += ((n < 0) != (d < 0)) ? -1 : 1;
    // The quotient can outgrow 64 bits although both factors fit, so the range is checked before
    // narrowing; an oversized amount raises an error instead of wrapping round.
    if (q > std::numeric_limits<int64_t>::max() || q < std::numeric_limits<int64_t>::min())
        throw EConvertError(SCurrencyOutOfRange.Text());
    return Currency::FromRaw(int64_t(q));
}

// Raw values count ten-thousandths, so a product has to be divided by the raw value of 1: 2.5 * 3
// is 25000 * 30000 / 10000 = 75000, or 7.5.
Currency Mul(Currency a, Currency b) { return MulDiv(a, b, Currency(1)); }
// Multiplying by 1 first keeps four decimals in the quotient. A zero divisor gives 0, so callers
// that want another result must test for it or pass the divisor through RatioOf.
Currency Div(Currency a, Currency b) { return MulDiv(a, Currency(1), b); }
Currency Abs(Currency a) { return a.Raw() < 0 ? -a : a; }
// A ratio or rate of zero counts as 1, so dividing by it leaves the amount unchanged rather than
// turning it into the 0 that Div gives for a zero divisor.
Currency RatioOf(Currency ratio) { return ratio.Raw() == 0 ? Currency(1) : ratio; }

// The discount of a formula on a price, times a quantity, rounded once to four decimals.
Currency DiscountTimes(const QString& formula, int decimals, Currency price, Currency quantity)
{
    // The exact discount is multiplied by the raw quantity, whose four decimals are added to the
    // scale, and rounding comes last. With a discount of 0.00125 and a quantity of 40 the result
    // is 0.05; rounding the discount to 0.0013 first would give 0.052.
    TExactDecimal d = CalcDiscountFormula(formula, decimals, price);
    d.Units *= quantity.Raw();
    d.Scale += 4;
    return ExactToCurrency(d);
}

// A missing dataset or field reads as zero. That lets callers pass a null header, but a misspelt
// field name also passes silently as zero.
Currency FieldCurrency(TDataSet* ds, const QString& name)
{
    TField* f = ds ? ds->FindField(name) : nullptr;
    return f ? f->AsCurrency() : Currency();
}

QString FieldText(TDataSet* ds, const QString& name)
{
    TField* f = ds ? ds->FindField(name) : nullptr;
    return f ? f->AsString() : QString();
}

// The line amount after discount with the included taxes of an inclusive header taken out.
Currency RemoveIncludedTaxes(Currency amount, TDataSet* detail, TDataSet* header)
{
    // Both taxes are computed from the full amount, not from what the first one leaves, so their
    // order does not matter. With a rate of 10 and a divisor of 110, an amount of 110 loses 110 *
    // 10 / 110 = 10 and leaves 100.
    const QString codes = FieldText(detail, QStringLiteral("TaxCodes"));
    const QString tax1 = FieldText(header, QStringLiteral("Tax1Code"));
    const QString tax2 = FieldText(header, QStringLiteral("Tax2Code"));
    const Currency rate1 = FieldCurrency(header, QStringLiteral("Tax1Rate"));
    const Currency rate2 = FieldCurrency(header, QStringLiteral("Tax2Rate"));
    const Currency divisor = InclusiveTaxDivisor(tax1, tax2, codes, true, rate1, rate2);
    Currency result = amount;
    // A tax is taken out only if the header names it and the line's codes contain its code. The
    // empty test is needed because every string contains the empty string.
    if (!tax1.isEmpty() && codes.contains(tax1))
        result -= MulDiv(amount, rate1, divisor);
    if (!tax2.isEmpty() && codes.contains(tax2))
        result -= MulDiv(amount, rate2, divisor);
    return result;
}

// A missing header, a missing field and a null value all count as prices without included tax.
bool InclusiveHeader(TDataSet* header)
{
    TField* f = header ? header->FindField(QStringLiteral("InclusiveTax")) : nullptr;
    return f && !f->IsNull() && f->AsInteger() == 1;
}

// Shows at most two decimals, for messages only; the comparison with stock uses the full four
// decimals.
QString QtyText(Currency quantity)
{
    return FormatCurrUnits(QStringLiteral("#,##0.##"), quantity.Raw(), FormatSettings());
}

// Without loaded preferences the answer is false, so callers then take the branch that is not
// FIFO.
bool CompanyIsFifo()
{
    TPreferenceData* p = GetPreferenceData();
    return p && p->CostingMethod == QLatin1String("FIFO");
}

// Writes ITEMCOST and ITEMCOSTBASE of every record with a quantity into its detail row; the
// costs (and the row's document) come from the caller. The statement is closed at the end,
// also after an error.
void WriteCosts(TIBSQL& statement, const TItemList& list, const QString& tableName, const QString& keyField,
                const std::function<void(const TItemRecord&, Currency& costP, Currency& costB, int& documentID)>& costs)
{
    // The statement text is set once and only the parameters change per record. The detail row is
    // found by document key and line number, so the table name and key field must belong to the
    // document IDs that the callback returns.
    statement.Close();
    statement.SetSQLText(QStringLiteral("Update ") + tableName + QStringLiteral(" set ITEMCOST=:fCostP, ITEMCOSTBASE=:fCostB where ")
                         + keyField + QStringLiteral("=:iID") + QStringLiteral(" and seq=:iSeq "));
    try {
        for (const TItemRecord& r : list) {
            // A cleared record has quantity zero and usually no detail row of its own any more.
            // Skipping it also keeps the callbacks from writing a cost of 0 that comes from
            // dividing by that quantity.
            if (CurrIsZero(r.NewQty))
                continue;
            Currency costP, costB;
            int id = 0;
            costs(r, costP, costB, id);
            statement.ParamByName(QStringLiteral("fCostP")).SetAsCurrency(costP);
            statement.ParamByName(QStringLiteral("fCostB")).SetAsCurrency(costB);
            statement.ParamByName(QStringLiteral("iID")).SetAsInteger(id);
            statement.ParamByName(QStringLiteral("iSeq")).SetAsInteger(r.LineSeq);
            statement.ExecQuery();
        }
    } catch (...) {
        // Closed on the error path too, so the caller gets its statement back ready for other use
        // while the original exception travels on unchanged.
        statement.Close();
        throw;
    }
    statement.Close();
}

} // namespace ItemUpdateUnitDetail

using namespace ItemUpdateUnitDetail;

// ------------------------------------------------------------------ the work list

bool AddItemRecord(TItemList& list, const TItemRecord& record)
{
    // Running out of memory is turned into the translated application exception, so callers need
    // to handle one family of errors only.
    try {
        list.push_back(record);
    } catch (const std::bad_alloc&) {
        throw Exception(STR_NotEnoughMemory.Text());
    }
    // The incoming record may be a copy of one that was already posted. Left set, the flag would
    // make the poster skip the new record.
    list.back().Posted = false;
    // The value as entered is kept apart because UpdateFromDetail overwrites NewValue with the
    // allocated amounts included; the base GetUnitValue starts from this field.
    list.back().EnteredValue = record.NewValue;
    return true;
}

int FindItemRecord(const TItemList& list, const TItemRecord& record)
{
    // Returns the first match in list order, or -1. Line number and item must both agree, since a
    // line whose item was changed leaves a record for the old item beside the new one.
    for (size_t i = 0; i < list.size(); ++i) {
        const TItemRecord& r = list[i];
        if (r.LineSeq != record.LineSeq || r.ItemNo != record.ItemNo)
            continue;
        // For a line drawn from an earlier document the source counts as part of the key: the same
        // line and item with order 12 does not match a search with order 15. The link kind of the
        // record searched for decides this, not that of the record in the list.
        if (record.LinkKind == 1 && r.OrderID != record.OrderID)
            continue;
        return int(i);
    }
    return -1;
}

namespace ItemUpdateUnitDetail {

// A posted record that changes again first turns its current side into its old side.
void ShiftPostedSide(TItemRecord& r)
{
    // An unposted record keeps its old side, however often it changes. Posted with 5, then changed
    // to 8 and to 9, it ends as old 5 and new 9, because only the first change finds the flag set.
    // Shifting again on the second change would give old 8, a quantity that was not posted.
    if (!r.Posted)
        return;
    r.OldQty = r.NewQty;
    r.OldValue = r.NewValue;
    r.OldOrderID = r.OrderID;
    r.OldWarehouseID = r.NewWarehouseID;
    r.Posted = false;
}

} // namespace ItemUpdateUnitDetail

bool UpdateItemRecord(TItemList& list, const TItemRecord& record)
{
    const int i = FindItemRecord(list, record);
    if (i < 0)
        return false;
    // Refers into the vector, so nothing may be added to the list while it is in use.
    TItemRecord& r = list[size_t(i)];
    // Must run before the copy below is taken, so that the old side preserved there is the one
    // just shifted and the preserved flag is already cleared.
    ShiftPostedSide(r);
    TItemRecord kept = r;
    // The whole record is replaced and the fields that a caller may not change are then put back:
    // the key, the posted side and the two costs prepared for the line. A field added to
    // TItemRecord is taken from the incoming record unless it is restored here as well.
    r = record;
    r.LineSeq = kept.LineSeq;
    r.ItemNo = kept.ItemNo;
    r.OldQty = kept.OldQty;
    r.OldValue = kept.OldValue;
    r.LineCost = kept.LineCost;
    r.OldOrderID = kept.OldOrderID;
    r.OldWarehouseID = kept.OldWarehouseID;
    r.SourceCost = kept.SourceCost;
    // False at this point in either case, so an updated record is picked up by the next posting
    // even if its values did not change.
    r.Posted = kept.Posted;
    r.EnteredValue = record.NewValue;
    return true;
}

bool ClearItemRecord(TItemList& list, const TItemRecord& record)
{
    // The record stays in the list with a current quantity of zero. Removing it would lose the old
    // side: a line posted with 5 has to be written once more as old 5 and new 0 to take its stock
    // effect back.
    const int i = FindItemRecord(list, record);
    if (i < 0)
        return false;
    TItemRecord& r = list[size_t(i)];
    ShiftPostedSide(r);
    r.NewQty = r.NewValue = r.EnteredValue = r.DiscountAmount = Currency();
    // The old side, the unit ratio, the accounts, the warehouses and the prepared costs are left
    // alone, since the row that takes the line back is still built from them.
    r.TaxableAmount1 = r.TaxableAmount2 = r.AllocatedAmount = r.QtyControl = Currency();
    return true;
}

bool ReplaceItemRecord(TItemList& list, const TItemRecord& newRecord, const TItemRecord& oldRecord)
{
    // With the same item on both sides only the new record's key is used, and the result is false
    // if the list has no such record; it is not added in that case.
    if (newRecord.ItemNo == oldRecord.ItemNo)
        return UpdateItemRecord(list, newRecord);
    if (oldRecord.ItemNo.isEmpty())
        return AddItemRecord(list, newRecord);
    if (newRecord.ItemNo.isEmpty())
        return ClearItemRecord(list, oldRecord);
    const bool done = FindItemRecord(list, newRecord) >= 0 ? UpdateItemRecord(list, newRecord)
                                                           : AddItemRecord(list, newRecord);
    // The old item is cleared last, so a failure to add the new one leaves the old record as it
    // was. Both arguments should live outside the list, because adding a record can move the
    // list's storage.
    return done && ClearItemRecord(list, oldRecord);
}

int YearOfDate(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return y;
}

int MonthOfDate(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return m;
}

// ------------------------------------------------------------------ TPostItem

TPostItem::TPostItem() : FStatement(std::make_unique<TIBSQL>())
{
    // Constructing any poster makes the item and warehouse describers known to the lock conflict
    // handling, so no separate start-up call is needed. The class name is spelt out to call this
    // class's own function.
    TPostItem::RegisterLockConflicts();
}

TPostItem::~TPostItem()
{
    FStatement->Close();
}

void TPostItem::RegisterLockConflicts()
{
    LockConflict().AddDescriber<TItemLockConflict>();
    LockConflict().AddDescriber<TWarehouseLockConflict>();
}

// Guards against using a grouping item as a stock item: it throws if the item has children or is
// flagged as the root, and accepts an empty number. A null IsRoot counts as not being the root.
void TPostItem::CheckItemNotParent(TIBSQL& statement, const QString& itemNo)
{
    if (itemNo.isEmpty())
        return;
    // The hidden root that encloses the item tree is the parent of every item.
    if (ItemHasChildren(statement, itemNo) ||
        SelectExists(statement, QStringLiteral("select 1 from Item where ItemNo = ? and coalesce(IsRoot, 0) = 1"), {itemNo}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {itemNo}));
}

void TPostItem::WriteBalanceRow(TIBSQL& statement, const QVariantList& values)
{
    statement.Close();
    statement.SetSQLText(BalanceInsertSQL);
    // Values are bound by position, so a list of the wrong length would put amounts into
    // neighbouring columns. This check catches a column added in one place only; a changed order
    // is not detected.
    ItemCheck(values.size() == BalanceColumns.size(), "Item balance row of the wrong size");
    for (int i = 0; i < values.size(); ++i)
        statement.Params(i).SetAsVariant(values[i]);
    ExecuteStatement(statement);
}

bool TPostItem::UseLineWarehouse()
{
    // Decides for a whole posting whether warehouses come from the records or from the document
    // header. Without preferences the header's warehouse is used.
    TPreferenceData* p = GetPreferenceData();
    return p && p->WarehousePerItem;
}

// The base rule trusts the value stored in the record; the sales classes override this hook and
// work the unit value out of the detail row again.
Currency TPostItem::GetUnitValue(TDataSet*, TDataSet*, Currency value)
{
    return value;
}

Currency TPostItem::SellingPriceOf(const TItemRecord& record)
{
    // Brings the value from the document's unit to the base unit before the hook sees it: 120 for
    // a carton with a ratio of 12 becomes 10 per piece. A ratio of zero counts as 1.
    return GetSellingPrice(Div(record.NewValue, RatioOf(record.UnitRatio)));
}

QVariantList TPostItem::BalanceRowValues(const TItemRecord& record, const QString& description, TDateTime documentDate,
                                        int documentID, int warehouseID, bool useLineWarehouse, Currency cost,
                                        Currency costAvr)
{
    // Type and date go through the hooks first because later values depend on them: the type
    // decides on the empty revaluation, and the year, period and transaction date come from one
    // and the same date.
    const QString type = GetTransType(record.ItemHistID, record.TxType);
    const TDateTime date = GetTransDate(record.LineDate, documentDate);
    // A revaluation record with neither quantity nor value, such as a cleared one, is written with
    // an old quantity of 1 instead of the record's own.
    const bool emptyRevaluation = type == QLatin1String("AV") && CurrIsZero(record.NewQty) && CurrIsZero(record.NewValue);
    const auto amount = [](Currency v) { return QVariant::fromValue(v); };
    // The order must match BalanceColumns entry by entry, since the row is bound by position. The
    // Invert column is 1 when GetDirection returns -1 and 0 otherwise. When warehouses are kept
    // per document, the old and new warehouse columns both receive the header's warehouse.
    return {record.ItemHistID,
            record.ItemNo,
            amount(record.NewQty),
            amount(emptyRevaluation ? Currency(1) : record.OldQty),
            GetDirection() == -1 ? 1 : 0,
            YearOfDate(date),
            MonthOfDate(date),
            type,
            QVariant::fromValue(date.ToQDate()),
            description.left(60),
            amount(SellingPriceOf(record)),
            amount(cost),
            amount(costAvr),
            useLineWarehouse ? record.OldWarehouseID : warehouseID,
            useLineWarehouse ? record.NewWarehouseID : warehouseID,
            documentID,
            record.OrderID,
            record.OldOrderID,
            amount(record.QtyControl)};
}

void TPostItem::WriteBalanceRows(TIBSQL& statement, std::vector<std::pair<TItemRecord*, QVariantList>>& rows)
{
    // The row pointers lead into the caller's list, so the list must not grow or shrink until this
    // returns. The values are copied into a vector of their own, which the insert helper and the
    // single-row callback both index by the same row number.
    std::vector<QVariantList> values;
    values.reserve(rows.size());
    for (auto& row : rows)
        values.push_back(row.second);
    InsertRowBlocks(
        statement, QStringLiteral("ItemBalTemp"), BalanceColumns, values, BalanceRowsPerBlock,
        [&](size_t row) { WriteBalanceRow(statement, values[row]); },
        [&](size_t first, size_t count) {
            // Flags are set for the range of rows that the helper hands to this callback, not for
            // the whole list in advance, so after an error the records outside those ranges remain
            // due for posting.
            for (size_t k = first; k < first + count; ++k)
                rows[k].first->Posted = true;
        });
}

void TPostItem::WriteRecords(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                             const QString& description, Currency rate, TItemList& list, bool skipAnyLink,
                             bool translateForeignKey)
{
    if (list.empty())
        return;
    // Read once before the loop, so all rows of a posting use the same warehouse rule.
    const bool lineWarehouse = UseLineWarehouse();
    std::vector<std::pair<TItemRecord*, QVariantList>> rows;
    for (auto& p : list) {
        TItemRecord& r = p;
        // Both checks run before the filter, so an invalid record stops the posting even when it
        // would not have produced a row.
        ItemCheck(r.ItemType <= 3, "Item type out of range");
        ItemCheck(r.ItemHistID >= 0, "Negative item history ID");
        // Stock rows exist for inventory parts only. Posted records are skipped, which makes a
        // second call without changes write nothing, and so are lines drawn from an earlier
        // delivery or receipt. With skipAnyLink the lines whose cost is written back are left out
        // as well.
        if (r.ItemType != 0 || r.Posted || r.LinkKind == 1 || (skipAnyLink && r.LinkKind != 0))
            continue;
        // The purchase invoice hands its source cost, which its cost rule does not read.
        rows.emplace_back(&r, BalanceRowValues(r, description, documentDate, documentID, warehouseID, lineWarehouse,
                                               GetCost(r, rate), GetCost(r, rate)));
    }
    try {
        WriteBalanceRows(statement, rows);
    } catch (Exception& e) {
        // The message is replaced only if the lock conflict handling has not already described the
        // error and the failed reference is the item. The exception is caught by reference and
        // rethrown as it is, so its type and other data survive.
        if (translateForeignKey && !LastErrorDescribed() && IsItemReferenceError(e))
            e.SetMessage(Format(STR_ItemSavedByOther.Text(), {STR_ITEM.Text()}));
        throw;
    }
}

void TPostItem::InsertItemBalance(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                                  const QString& description, Currency rate, TItemList& list)
{
    WriteRecords(statement, documentID, documentDate, warehouseID, description, rate, list, false, true);
}

Currency TPostItem::GetAllocatedShare(TDataSet*, TDataSet*, Currency total, Currency base, Currency shareAmount, bool)
{
    // Plain proportion: a share amount of 30 on a base of 200 out of a total of 600 gives 10. The
    // unnamed last parameter, which tells whether a share was already placed, matters only to
    // overrides.
    if (CurrIsZero(shareAmount) || CurrIsZero(total))
        return Currency();
    return MulDiv(shareAmount, base, total);
}

void TPostItem::UpdateFromDetail(TItemList& list, bool applyFirstAmount, bool taxInclusive, Currency cashDiscount,
                                 Currency firstAmount, Currency secondAmount, Currency total, Currency perUnitBase,
                                 Currency shareAmount, TDataSet* detail, int, int, bool keepShareApart,
                                 bool useLineAmount, TDataSet* header)
{
    // The dataset and its fields are checked before anything is touched, so a wrong dataset fails
    // here and not halfway through the list.
    ItemCheck(detail != nullptr, "Dataset is nil");
    ItemCheck(detail->Active(), "Dataset is not open");
    for (const QString& name : {UnitPriceField, DiscountField, ItemTypeField, QuantityField, GrossPriceField})
        if (!detail->FindField(name))
            throw EAssertionFailed(QStringLiteral("There's no field named ") + name);

    const auto lineAmountOfRow = [&]() {
        const Currency gross = detail->FieldByName(GrossPriceField)->AsCurrency();
        const Currency qty = detail->FieldByName(QuantityField)->AsCurrency();
        const QString disc = detail->FieldByName(DiscountField)->AsString();
        return DiscountedLineAmount(disc, gross, qty, RoundingPolicy::SalesLineAmount);
    };
    // With included taxes the total passed in is ignored and summed afresh from the gross prices
    // after discount, because the bases compared with it below are gross as well. The walk moves
    // the dataset's cursor.
    if (taxInclusive) {
        total = Currency();
        for (detail->First(); !detail->Eof(); detail->Next())
            total += lineAmountOfRow();
    }

    // Passed to GetAllocatedShare and set once a line has received a share different from zero. It
    // lets an override put a small amount on a single line.
    bool shareGiven = false;
    // The records are changed on copies and put back through ReplaceItemRecord.
    std::vector<TItemRecord> snapshot;
    snapshot.reserve(list.size());
    for (const auto& p : list)
        snapshot.push_back(p);
    for (const TItemRecord& record : snapshot) {
        // Records without a matching detail row, such as those of deleted lines or replaced items,
        // keep their values. The cursor stays on the located row, from which the hooks read their
        // fields.
        if (!detail->Locate(QStringLiteral("Seq;ItemNo"), QVariantList{record.LineSeq, record.ItemNo}))
            continue;
        const Currency gross = detail->FieldByName(GrossPriceField)->AsCurrency();
        const QString disc = detail->FieldByName(DiscountField)->AsString();
        // The price of one unit after discount, still gross of included taxes because it starts
        // from the gross price field.
        const Currency netUnitPrice = gross - DiscountTimes(disc, 4, gross, Currency(1));
        const Currency lineAmount = lineAmountOfRow();
        const bool inventory = detail->FieldByName(ItemTypeField)->AsInteger() == 0;
        const Currency unit = GetUnitValue(detail, header, record.EnteredValue);
        const Currency absUnit = Abs(unit);
        // The first and second amounts go to inventory parts only, in proportion to the unit
        // value: with a unit value of 100, a first amount of 20 and a perUnitBase of 400 the unit
        // receives 5. A zero base leaves them out.
        const Currency a = (applyFirstAmount && inventory && !CurrIsZero(perUnitBase))
                               ? MulDiv(absUnit, firstAmount, perUnitBase) : Currency();
        const Currency b = (inventory && !CurrIsZero(perUnitBase)) ? MulDiv(absUnit, secondAmount, perUnitBase)
                                                                   : Currency();
        // The base must be of the same kind as the total: gross line or gross unit price when
        // taxes are included, otherwise the unit value itself.
        const Currency base = taxInclusive ? (useLineAmount ? Abs(lineAmount) : Abs(netUnitPrice)) : absUnit;
        const Currency c = CurrIsZero(total) ? Currency() : MulDiv(base, cashDiscount, total);
        const Currency s = GetAllocatedShare(detail, header, total, base, shareAmount, shareGiven);
        TItemRecord changed = record;
        // Kept apart, the share stays out of the unit value and travels in AllocatedAmount, where
        // the purchase write-back converts it with the fiscal rate before adding it. Otherwise it
        // is part of the value at once.
        if (keepShareApart) {
            changed.AllocatedAmount = s;
            changed.NewValue = unit - c + a + b;
        } else {
            changed.NewValue = unit - c + a + b + s;
        }
        if (!CurrIsZero(s))
            shareGiven = true;
        // Corrects a cash discount that was computed on a price with tax, while the unit value has
        // none. With unit 100, net price 110 and a discount share of 11, the correction is (110 -
        // 100) * 11 / 110 = 1, so the unit ends at 100 - 11 + 1 = 90, exactly ten percent less.
        if (CurrDiffers(unit, netUnitPrice) && !CurrIsZero(c)) {
            if (useLineAmount) {
                if (!CurrIsZero(lineAmount))
                    changed.NewValue += MulDiv(lineAmount - unit, c, lineAmount);
            } else if (!CurrIsZero(netUnitPrice)) {
                changed.NewValue += MulDiv(netUnitPrice - unit, c, netUnitPrice);
            }
        }
        // Both records have the same item, so this ends in UpdateItemRecord: a posted record first
        // shifts its old side and is then due for posting again.
        ReplaceItemRecord(list, changed, record);
    }
}

void TPostItem::WriteBackItemCost(TIBSQL& statement, TItemList& list, bool inverseRate, Currency rate,
                                  const QString& tableName, const QString& keyField, int documentID, bool convert)
{
    // The record's value is written as the cost in document currency, and the base currency cost
    // is derived from it. All rows belong to the one document passed in.
    WriteCosts(statement, list, tableName, keyField, [&](const TItemRecord& r, Currency& costP, Currency& costB, int& id) {
        costP = r.NewValue;
        costB = CostInBase(costP, convert, inverseRate, rate);
        id = documentID;
    });
}

Currency TPostItem::CostInBase(Currency cost, bool convert, bool inverseRate, Currency rate)
{
    // The flag says which way the rate is quoted. A cost of 50 at a rate of 2 becomes 25 when
    // inverse and 100 otherwise; without conversion it stays 50.
    if (!convert)
        return cost;
    return inverseRate ? Div(cost, RatioOf(rate)) : Mul(cost, rate);
}

void TPostItem::RepostDataset(TDataSet* dataset)
{
    // Puts each row through Edit and Post without changing a field, which sets off whatever
    // handlers the dataset has for these steps. The cursor ends behind the last row; a missing or
    // closed dataset is ignored.
    if (!dataset || !dataset->Active())
        return;
    for (dataset->First(); !dataset->Eof(); dataset->Next()) {
        dataset->Edit();
        dataset->Post();
    }
}

Currency TPostItem::GetWarehouseBalance(TIBSQL& statement, const QString& itemNo, int warehouseID, int lineSeq,
                                        int documentID, Currency quantity, const QString& warehouseField,
                                        const QString& keyField, const QString& tableName)
{
    // Gives the balance that would remain once the document is stored with this quantity. The
    // quantity on hand still contains the document as last committed, so that effect is taken out
    // and the present lines are put in.
    const Currency d(GetDirection());
    // The date far in the future makes the balance include movements dated after today.
    const Currency onHand = SelectCurrency(statement, QStringLiteral("select Quantity from GET_ITEMBALANCEWH(?, ?, ?)"),
                                           {QVariant::fromValue(EncodeDate(2099, 1, 1).ToQDate()), itemNo, warehouseID});
    // Each line's base quantity worked exactly and rounded to four decimals.
    const QString sum = QStringLiteral("select Sum(cast(%1 * UnitRatio as numeric(18,4))) lQty from %2 where %3=? ")
                            .arg(QuantityField, tableName, keyField);
    const QString tail = QStringLiteral("and ItemNo=? and %1=?").arg(warehouseField);

    // The document's lines as last committed, read in a transaction of its own.
    Currency stored;
    // For a document that has not been committed yet there is nothing to take out, and the extra
    // transaction is saved.
    if (!DocumentNeverCommitted) {
        // The caller's transaction already sees the changed lines, so the committed ones can only
        // be read from outside it. The second transaction copies the caller's parameters and is
        // rolled back because it only reads.
        TIBTransaction committed;
        committed.SetDefaultDatabase(statement.Database());
        committed.SetParams(statement.Transaction()->Params());
        TIBSQL reader;
        reader.SetDatabase(statement.Database());
        reader.SetTransaction(&committed);
        committed.StartTransaction();
        try {
            stored = SelectCurrency(reader, sum + tail, {documentID, itemNo, warehouseID});
        } catch (...) {
            committed.Rollback();
            throw;
        }
        committed.Rollback();
    }

    // Leaves out the line being checked, whose stored quantity may be outdated; the quantity
    // argument stands in for it. The values follow the placeholders of the joined text: document,
    // line, item, warehouse.
    const Currency others = SelectCurrency(statement, sum + QStringLiteral("and seq<>? ") + tail,
                                           {documentID, lineSeq, itemNo, warehouseID});
    // With direction -1, 10 on hand, 4 stored, 1 on the other lines and 5 on this one, the result
    // is 10 + 4 - 1 - 5 = 8.
    return onHand - Mul(d, stored) + Mul(d, others) + Mul(d, quantity);
}

std::map<std::pair<QString, int>, Currency> TPostItem::GetDocumentWarehouseBalances(TIBSQL& statement, int documentID,
                                                                                  const QString& warehouseField,
                                                                                  const QString& keyField,
                                                                                  const QString& tableName)
{
    // Answers for a whole document what GetWarehouseBalance answers for one line, with one grouped
    // query instead of several per line. It takes the lines as they are now written, so all
    // changes must be in the table before the call.
    const Currency d(GetDirection());
    // Each line's base quantity worked exactly and rounded to four decimals, summed per item and
    // warehouse, as GetWarehouseBalance sums them.
    const QString grouped = QStringLiteral("select ItemNo, %1, Sum(cast(%2 * UnitRatio as numeric(18,4))) from %3 where %4=? "
                                           "group by 1, 2")
                                .arg(warehouseField, QuantityField, tableName, keyField);
    // A missing warehouse is mapped to -1, so such lines still form a key and both queries map
    // them alike.
    const auto key = [](TIBSQL& q) { return std::make_pair(q.Fields(0).AsString(), q.Fields(1).IsNull() ? -1 : q.Fields(1).AsInteger()); };
    const auto amount = [](TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };

    // The document's lines as last committed, read in a transaction of its own.
    std::map<std::pair<QString, int>, Currency> stored;
    if (!DocumentNeverCommitted) {
        TIBTransaction committed;
        committed.SetDefaultDatabase(statement.Database());
        committed.SetParams(statement.Transaction()->Params());
        TIBSQL reader;
        reader.SetDatabase(statement.Database());
        reader.SetTransaction(&committed);
        committed.StartTransaction();
        try {
            ExecSQLValues(reader, grouped, {documentID});
            for (; !reader.Eof(); reader.Next())
                stored[key(reader)] = amount(reader, 2);
            reader.Close();
        } catch (...) {
            // The reader is closed before its transaction ends, and the caller's transaction is
            // not touched by the failure.
            reader.Close();
            committed.Rollback();
            throw;
        }
        committed.Rollback();
    }

    // The lines as written now, each pair with its stock on hand.
    std::map<std::pair<QString, int>, Currency> balances;
    // The inner query groups the lines first, so the stock function is asked once per item and
    // warehouse. The values follow the placeholders in the text: first the date in the outer part,
    // then the document.
    ExecSQLValues(statement,
                  QStringLiteral("select g.ItemNo, g.WH, g.Qty, (select first 1 b.Quantity from GET_ITEMBALANCEWH(?, g.ItemNo, g.WH) "
                                 "b) from (select ItemNo, %1 WH, Sum(cast(%2 * UnitRatio as numeric(18,4))) Qty from %3 where "
                                 "%4=? group by 1, 2) g")
                      .arg(warehouseField, QuantityField, tableName, keyField),
                  {QVariant::fromValue(EncodeDate(2099, 1, 1).ToQDate()), documentID});
    try {
        for (; !statement.Eof(); statement.Next()) {
            const auto k = key(statement);
            const auto s = stored.find(k);
            // With direction -1, 6 on hand, 4 stored and 7 now, the balance is 6 + 4 - 7 = 3. A
            // pair that is new in the document has nothing stored to take out.
            balances[k] = amount(statement, 3) - Mul(d, s == stored.end() ? Currency() : s->second) + Mul(d, amount(statement, 2));
        }
    } catch (...) {
        statement.Close();
        throw;
    }
    // Has to be closed here because the loop below runs its own queries on the same statement.
    statement.Close();
    // Pairs the document no longer has: what it had given back.
    for (const auto& [k, quantity] : stored)
        if (!balances.count(k))
            balances[k] = SelectCurrency(statement, QStringLiteral("select Quantity from GET_ITEMBALANCEWH(?, ?, ?)"),
                                         {QVariant::fromValue(EncodeDate(2099, 1, 1).ToQDate()), k.first, k.second}) -
                          Mul(d, quantity);
    return balances;
}

bool TPostItem::HasEnoughStock(TIBSQL& statement, const QString& itemNo, int warehouseID, int lineSeq, int documentID,
                               Currency quantity, const QString& warehouseField, const QString& keyField,
                               const QString& tableName, Currency& available)
{
    const Currency p = GetWarehouseBalance(statement, itemNo, warehouseID, lineSeq, documentID, quantity,
                                           warehouseField, keyField, tableName);
    // Adds the line's own quantity back to the balance after posting, which gives what the line
    // could have drawn at most: a balance of -2 for a quantity of 5 means 3 were available. This
    // fits documents that take stock out; adjustments override it.
    available = p + quantity;
    // A balance of exactly zero is enough.
    return p >= Currency();
}

bool TPostItem::CheckStock(TIBSQL& statement, const QString& itemNo, int warehouseID, int lineSeq, int documentID,
                           Currency quantity, const QString& warehouseField, const QString& keyField,
                           const QString& tableName, Currency divisor, const QString& unitName)
{
    TPreferenceData* p = GetPreferenceData();
    // When negative stock is allowed, the balance queries are skipped altogether.
    if (p && p->WarehouseQtyCanBeNegative)
        return true;
    Currency available;
    if (!HasEnoughStock(statement, itemNo, warehouseID, lineSeq, documentID, quantity, warehouseField, keyField,
                        tableName, available)) {
        // The base ReportShortage throws, so false is returned only from classes whose override
        // merely reports. Callers have to be ready for both outcomes.
        ReportShortage(statement, warehouseID, divisor, unitName, available, itemNo);
        return false;
    }
    return true;
}

QString TPostItem::ShortageText(TIBSQL& statement, int warehouseID, Currency divisor, const QString& unitName,
                                Currency available, const QString& itemNo, bool alwaysShowWarehouse, bool withUnit)
{
    QString warehouse;
    TPreferenceData* p = GetPreferenceData();
    // The name is looked up only where it tells the user something; otherwise an empty text fills
    // its place, so the number of arguments stays the same.
    if (alwaysShowWarehouse || (p && p->MultiWarehouse))
        warehouse = QLatin1Char('\'') + SelectText(statement, QStringLiteral("select Name from WareHs where WarehouseID=?"),
                                                   {warehouseID}) + QLatin1Char('\'');
    // Stock is kept in base units, the message speaks in the document's unit: 30 pieces at a
    // divisor of 12 show as 2.5.
    const QString qty = QtyText(Div(available, RatioOf(divisor)));
    const QString tail = withUnit ? QStringLiteral(" = %s %s]") : QStringLiteral(" = %s ]");
    // The arguments below follow the order item, warehouse, quantity and, if asked for, unit name.
    // The fourth placeholder exists only with a unit, which is why there are two calls.
    const QString fmt = MSG_ONHAND_NOT_ENOUGH.Text() + CR + QStringLiteral("[") + STR_AVAILABLEQTY.Text() + tail;
    if (withUnit)
        return Format(fmt, {QLatin1Char('\'') + itemNo + QLatin1Char('\''), warehouse, qty, unitName});
    return Format(fmt, {QLatin1Char('\'') + itemNo + QLatin1Char('\''), warehouse, qty});
}

void TPostItem::ReportShortage(TIBSQL& statement, int warehouseID, Currency divisor, const QString& unitName,
                               Currency available, const QString& itemNo)
{
    throw Exception(ShortageText(statement, warehouseID, divisor, unitName, available, itemNo, false, true));
}

// ------------------------------------------------------------------ sales invoice and return

Currency TPostItem_SISR::LineValue(TDataSet* detail, TDataSet* header)
{
    const Currency q = detail->FieldByName(QuantityField)->AsCurrency();
    const QString disc = detail->FieldByName(DiscountField)->AsString();
    // On an inclusive header a discount text containing '#' is applied to the gross price, and the
    // taxes are removed from the discounted result. In the other cases the discount works on the
    // unit price and no tax is taken out here.
    const bool grossInclusive = InclusiveHeader(header) && disc.contains(QLatin1Char('#'));
    const Currency price = detail->FieldByName(grossInclusive ? GrossPriceField : UnitPriceField)->AsCurrency();
    const Currency l = DiscountedLineAmount(disc, price, q, RoundingPolicy::SalesLineAmount);
    return grossInclusive ? RemoveIncludedTaxes(l, detail, header) : l;
}

void TPostItem_SISR::LineSums(TDataSet* detail, TDataSet* header, Currency& all, Currency& stock)
{
    // Walks the whole dataset and leaves its cursor behind the last row. Absolute values are
    // added, so negative lines raise the sums; stock covers the inventory parts among them.
    all = stock = Currency();
    for (detail->First(); !detail->Eof(); detail->Next()) {
        const Currency value = Abs(LineValue(detail, header));
        all += value;
        if (detail->FieldByName(ItemTypeField)->AsInteger() == 0)
            stock += value;
    }
}

Currency TPostItem_SISR::GetUnitValue(TDataSet* detail, TDataSet* header, Currency)
{
    // Ignores the value held in the record and uses the row on which the cursor stands, so the
    // caller must have located it. A line value of 100 for 3 units gives 33.3333, and a quantity
    // of zero gives 0.
    const Currency q = detail->FieldByName(QuantityField)->AsCurrency();
    return CurrIsZero(q) ? Currency() : Div(LineValue(detail, header), q);
}

void TPostItem_SI::PostInvoice(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                               TItemList& list)
{
    // Reads the costing method from the company row on the same statement and passes it on;
    // callers that already know the method use the other overload and save the query.
    PostInvoice(statement, documentID, documentDate, warehouseID, list,
                ReadOneText(statement, QStringLiteral("select first 1 reserved3 from company")));
}

void TPostItem_SI::PostInvoice(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                               TItemList& list, const QString& costingMethod)
{
    // Must be set before the rows are built, since GetCost refuses to work with an empty method.
    CostingMethod = costingMethod;
    InsertItemBalance(statement, documentID, documentDate, warehouseID, STR_PostSalesInvoice.Text(), Currency(1), list);
}

Currency TPostItem_SI::GetCost(const TItemRecord& record, Currency)
{
    // LineCost covers the whole line. Under AVERAGE the row takes the cost per unit, so 60 for 4
    // units becomes 15; other methods take the 60 as it is. A line without quantity keeps its
    // LineCost because there is nothing to divide by.
    ItemCheck(!CostingMethod.isEmpty(), "No costing method");
    if (CostingMethod == QLatin1String("AVERAGE") && !CurrIsZero(record.NewQty))
        return Div(record.LineCost, record.NewQty);
    return record.LineCost;
}

QString TPostItem_SI::GetTransType(int, const QString& proposed)
{
    // Accepts the two sales codes and replaces any other proposal, including an empty one, by the
    // plain sale.
    return proposed == QLatin1String("S") || proposed == QLatin1String("SD") ? proposed : QStringLiteral("S");
}

void TPostItem_SI::WriteBackItemCost(TIBSQL& statement, TItemList& list, bool inverseRate, Currency rate,
                                     const QString& tableName, const QString& keyField, int documentID, bool convert)
{
    WriteCosts(statement, list, tableName, keyField, [&](const TItemRecord& r, Currency& costP, Currency& costB, int& id) {
        costP = r.NewValue;
        // A record of link kind 2 belongs to the document in OrderID, not to the one being saved,
        // and brings its own conversion factor in DiscountAmount. That factor is a multiplier
        // whichever way the document's rate is quoted.
        costB = convert && r.LinkKind == 2 ? Mul(costP, r.DiscountAmount) : CostInBase(costP, convert, inverseRate, rate);
        id = r.LinkKind == 2 ? r.OrderID : documentID;
    });
}

void TPostItem_SI::ReportShortage(TIBSQL& statement, int warehouseID, Currency divisor, const QString& unitName,
                                  Currency available, const QString& itemNo)
{
    // Hands the text to the handler instead of throwing, so CheckStock goes on to return false.
    // Without a handler the shortage shows in that return value alone.
    const QString text = ShortageText(statement, warehouseID, divisor, unitName, available, itemNo, false, true);
    if (OnStockMessage)
        OnStockMessage(this, text);
}

bool TPostItem_SI::CheckOverQuantityRight(TIBSQL& statement, const QString& itemNo, int warehouseID, int lineSeq,
                                          int documentID, Currency quantity, const QString& warehouseField,
                                          const QString& keyField, const QString& tableName)
{
    const QString name = SelectText(statement, QStringLiteral("select Name from WareHs where WarehouseID=?"), {warehouseID});
    TUserPrivilage* rights = GetUserPrivilage();
    // Holders of the right skip the stock check. The preference for negative warehouse stock is
    // not consulted here, unlike in CheckStock.
    if (rights && rights->ALLOWOVQTY)
        return true;
    Currency available;
    if (HasEnoughStock(statement, itemNo, warehouseID, lineSeq, documentID, quantity, warehouseField, keyField,
                       tableName, available))
        return true;
    // The quantity in this message is in base units, as no unit ratio is passed in.
    if (OnStockMessage)
        OnStockMessage(this, Format(STR_NoRightOverQty.Text() + CR + QStringLiteral("[") + STR_AVAILABLEQTY.Text()
                                        + QStringLiteral(" = %s ]"),
                                    {QLatin1Char('\'') + itemNo + QLatin1Char('\''), QLatin1Char('\'') + name + QLatin1Char('\''),
                                     QtyText(available)}));
    return false;
}

TDateTime TPostItem_LastCost::GetTransDate(TDateTime, TDateTime)
{
    // Both the line's and the document's date are ignored: rows are dated on the day of posting,
    // and their year and period follow from that date.
    return Date();
}

QString TPostItem_LastCost::CostingMethodOf(TIBSQL& statement)
{
    // Loaded preferences win over the company row, which is read only when there are none.
    if (TPreferenceData* p = GetPreferenceData())
        return p->CostingMethod;
    return ReadOneText(statement, QStringLiteral("select first 1 reserved3 from company"));
}

Currency TPostItem_LastCost::GetLastCost(TIBSQL& statement, const QString& itemNo, int itemHistID, TDateTime asOf)
{
    const QVariant day = QVariant::fromValue(asOf.ToQDate());
    const QString method = CostingMethodOf(statement);
    if (method != QLatin1String("AVERAGE")) {
        // Outside AVERAGE the search runs in up to three steps: the line's own history row, then
        // the latest incoming row before it, then the earliest one after it. A cost of zero means
        // not found and leads to the next step; 0 comes back if none has a cost.
        Currency c = SelectCurrency(statement, QStringLiteral("select Cost from ItemHist where ItemHistId = ?"), {itemHistID});
        TPreferenceData* p = GetPreferenceData();
        const bool lastCostSwitch = p && p->UpdateCostOnResaveSalesReturn;
        // Under FIFO an adjustment's history row keeps the whole value of the stock it brought in
        // (every other incoming row its unit cost): its unit cost is that value over its quantity.
        const QString unitCost =
            method == QLatin1String("FIFO")
                ? QStringLiteral("iif(TxType = 'A', cast(Cost / Quantity as numeric(18,4)), Cost)")
                : QStringLiteral("Cost");
        // With the preference switched on, the line's own cost is replaced even if it has one, so
        // saving a return again picks up the current last cost. Codes C and CD are excluded so
        // that a return does not take its cost from another return.
        if (lastCostSwitch || CurrIsZero(c))
            c = SelectCurrency(statement,
                               QStringLiteral("select first 1 ") + unitCost +
                                   QStringLiteral(" from ItemHist where ItemNo = ? and not TxType in ('C', 'CD') "
                                                  "and Quantity > 0 and Cost > 0 and ((TxDate < ?) or ((TxDate = ?) and "
                                                  "(ItemHistId < ?))) order by Txdate Desc, ItemhistID desc "),
                               {itemNo, day, day, itemHistID});
        // Rows on the same day are ordered by their history ID, in this search and in the one
        // before it, so a row counts as either earlier or later than the line, not both.
        if (CurrIsZero(c))
            c = SelectCurrency(statement,
                               QStringLiteral("select first 1 ") + unitCost +
                                   QStringLiteral(" from ItemHist where ItemNo = ? and not TxType in ('C', 'CD') "
                                                  "and Quantity > 0 and Cost > 0 and ((TxDate > ?) or ((TxDate = ?) and "
                                                  "(ItemHistId > ?))) order by Txdate, ItemhistID"),
                               {itemNo, day, day, itemHistID});
        return c;
    }
    // Under AVERAGE the server function gives the average cost up to this day and history row.
    return SelectCurrency(statement, QStringLiteral("select COSTAVR from GetLastCostAVR (?, ?, ?)"), {itemNo, day, itemHistID});
}

int TPostItem_CM::GetReturnItemHistID(TIBSQL& statement, const QString& itemNo, int lineSeq, int returnID)
{
    return SelectInteger(statement, QStringLiteral("Select ItemHistID from ARRefDet  Where ARRefundID = ? and ItemNo=? and Seq=? "),
                         {returnID, itemNo, lineSeq});
}

Currency TPostItem_CM::GetReturnCost(TIBSQL& statement, const QString& itemNo, TDateTime asOf, int lineSeq, int returnID)
{
    return GetLastCost(statement, itemNo, GetReturnItemHistID(statement, itemNo, lineSeq, returnID), asOf);
}

Currency TPostItem_CM::GetInvoiceCost(TIBSQL& statement, const QString& itemNo, Currency quantity, int lineSeq,
                                      int returnID)
{
    // Follows the return line to its invoice line and on to that line's history row. A break
    // anywhere in the chain gives zero. Each step copies its fields into locals first, because the
    // next query reuses the same statement.
    ExecSQLValues(statement, QStringLiteral("select INVDO, InvoiceSeq from ARRefDet where ARRefundId = ? and Seq = ?"),
                  {returnID, lineSeq});
    if (statement.Eof()) {
        statement.Close();
        return Currency();
    }
    const int invoice = statement.Fields(0).AsInteger();
    const int invoiceSeq = statement.Fields(1).AsInteger();
    ExecSQLValues(statement, QStringLiteral("select ItemHistId, ItemNo  from ARInvDet where ARInvoiceId= ? and Seq = ?"),
                  {invoice, invoiceSeq});
    // The item must still be the one on the invoice line; after a change of item the cost there
    // would belong to another product.
    if (statement.Eof() || statement.Fields(1).AsString() != itemNo) {
        statement.Close();
        return Currency();
    }
    const int histID = statement.Fields(0).AsInteger();
    ExecSQLValues(statement, QStringLiteral("select COSTAVR, Cost, Quantity from ItemHist where ItemHistId= ?"), {histID});
    if (statement.Eof()) {
        statement.Close();
        return Currency();
    }
    const Currency costAvr = statement.Fields(0).AsCurrency();
    const Currency cost = statement.Fields(1).AsCurrency();
    const Currency histQty = statement.Fields(2).AsCurrency();
    statement.Close();
    if (CostingMethodOf(statement) == QLatin1String("AVERAGE"))
        return costAvr;
    // The history quantity of a sale is negative, hence the sign change. If 10 were sold at a row
    // cost of 200 and 4 come back, the cost is 200 * 4 / 10 = 80. A full return takes the cost as
    // stored and needs no division.
    if (quantity != -histQty)
        return MulDiv(cost, quantity, -histQty);
    return cost;
}

void TPostItem_CM::PrepareCosts(TIBSQL& statement, TItemList& list, int returnID, TDateTime asOf)
{
    // Has to run before PostReturn, which writes LineCost as it stands. Both costs are reset
    // first, so nothing from an earlier run remains on a line that no longer qualifies.
    for (auto& p : list) {
        TItemRecord& r = p;
        r.SourceCost = Currency();
        // Cleared lines and items that are not inventory parts get no cost, and no queries are
        // spent on them.
        if (r.NewQty <= Currency() || r.ItemType != 0) {
            r.LineCost = Currency();
            continue;
        }
        r.LineCost = GetReturnCost(statement, r.ItemNo, asOf, r.LineSeq, returnID);
        if (r.LinkKind == 1)
            r.SourceCost = GetInvoiceCost(statement, r.ItemNo, r.NewQty, r.LineSeq, returnID);
    }
}

QString TPostItem_CM::GetTransType(int, const QString& proposed)
{
    // Keeps the two return codes and replaces any other proposal by the plain return. GetLastCost
    // excludes the same two codes from its search.
    return proposed == QLatin1String("C") || proposed == QLatin1String("CD") ? proposed : QStringLiteral("C");
}

void TPostItem_CM::PostReturn(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                              const QString& returnNo, Currency, TItemList& list)
{
    if (list.empty())
        return;
    const bool lineWarehouse = UseLineWarehouse();
    const QString description = STR_PostSalesReturn.Text() + returnNo;
    std::vector<std::pair<TItemRecord*, QVariantList>> rows;
    for (auto& p : list) {
        TItemRecord& r = p;
        ItemCheck(r.ItemType <= 3, "Item type out of range");
        // Unlike the shared WriteRecords, this loop also writes lines drawn from an earlier
        // document, since the link kind is not tested. The cost is the prepared LineCost and the
        // average cost column is written as zero.
        if (r.ItemType != 0 || r.Posted)
            continue;
        rows.emplace_back(&r, BalanceRowValues(r, description, documentDate, documentID, warehouseID, lineWarehouse,
                                               r.LineCost, Currency()));
    }
    WriteBalanceRows(statement, rows);
}

// ------------------------------------------------------------------ purchases

void TPostItem_PI::PostInvoice(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                               const QString& invoiceNo, Currency rate, TItemList& list)
{
    InsertItemBalance(statement, documentID, documentDate, warehouseID, STR_PostPurchaseOnInvoice.Text() + invoiceNo,
                      rate, list);
}

void TPostItem_PI::InsertItemBalance(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                                     const QString& description, Currency rate, TItemList& list)
{
    // The two flags are the difference from the base version: records of any link kind except 0
    // are left out, and a reference error keeps the server's message.
    WriteRecords(statement, documentID, documentDate, warehouseID, description, rate, list, true, false);
}

Currency TPostItem_PI::GetDiscountAmount(const QString& discountText, Currency quantity, Currency price)
{
    // Returns what is left of the line after discount, not the discount itself: a price of 10 for
    // 3 units with a discount of 1 per unit gives 30 - 3 = 27.
    return Mul(price, quantity) - DiscountTimes(discountText, 8, price, quantity);
}

Currency TPostItem_PI::GetNetAmount(TDataSet* detail, TDataSet* header, bool, bool perUnit)
{
    // The amount after discount is computed for the whole line and freed of included taxes before
    // it is divided, so the unit figure is rounded from the finished line amount. A zero quantity
    // gives 0 per unit.
    const Currency qty = FieldCurrency(detail, QStringLiteral("QUANTITY"));
    Currency n = GetDiscountAmount(FieldText(detail, QStringLiteral("ItemDiscPC")), qty,
                                   FieldCurrency(detail, QStringLiteral("BrutoUnitPrice")));
    if (InclusiveHeader(header))
        n = RemoveIncludedTaxes(n, detail, header);
    if (perUnit)
        return CurrIsZero(qty) ? Currency() : Div(n, qty);
    return n;
}

Currency TPostItem_PI::GetAllocatedShare(TDataSet* detail, TDataSet* header, Currency total, Currency base,
                                         Currency shareAmount, bool shareGiven)
{
    if (!header)
        return TPostItem::GetAllocatedShare(detail, header, total, base, shareAmount, shareGiven);
    if (CurrIsZero(shareAmount))
        return Currency();
    // Amounts above 2, of either sign, are spread in proportion. Smaller ones would break up into
    // tiny roundings and go to the first line that can take them.
    if (Abs(shareAmount) > Currency(2))
        return MulDiv(shareAmount, base, total);
    if (shareGiven)
        return Currency();
    // Puts the whole small amount on this line, as a figure per unit when the base is a unit
    // price: 1.5 on a line of 3 at 10 gives 1.5 * 10 / 30 = 0.5 per unit. A line with a net amount
    // of zero returns 0, so the next line gets its chance.
    const Currency n = GetDiscountAmount(FieldText(detail, DiscountField), FieldCurrency(detail, QuantityField),
                                         FieldCurrency(detail, GrossPriceField));
    return CurrIsZero(n) ? Currency() : MulDiv(shareAmount, base, n);
}

void TPostItem_PI::LoadUnitRatios(TIBSQL& statement, TItemList& list, int documentID)
{
    // Takes the ratio from the stored purchase line, with zero read as 1. A record whose line is
    // not found keeps the ratio it has.
    for (auto& p : list) {
        ExecSQLValues(statement, QStringLiteral("select UnitRatio from APITMDET where seq=? and APInvoiceID=?"),
                      {p.LineSeq, documentID});
        if (!statement.Eof())
            p.UnitRatio = CurrOrOne(statement.Fields(0).AsCurrency());
        statement.Close();
    }
}

void TPostItem_PI::LoadBaseCost(TIBSQL& statement, TItemList& list, int documentID)
{
    for (auto& p : list) {
        ExecSQLValues(statement, QStringLiteral("select ItemCost, ItemCostBase from APITMDET where seq=? and APInvoiceID=?"),
                      {p.LineSeq, documentID});
        if (!statement.Eof()) {
            // The stored base currency cost is per document unit and becomes a cost per base unit:
            // 120 at a ratio of 12 gives 10. The ratio must therefore be loaded beforehand.
            p.NewValue = Div(statement.Fields(1).AsCurrency(), RatioOf(p.UnitRatio));
            // Set to 1 because the value is now per base unit; SellingPriceOf would otherwise
            // divide by the ratio a second time. For the same reason this may run once per loaded
            // ratio, not repeatedly.
            p.UnitRatio = Currency(1);
        }
        statement.Close();
    }
}

void TPostItem_PI::WriteBackItemCost(TIBSQL& statement, TItemList& list, bool inverseRate, Currency fiscalRate,
                                     Currency rate, const QString& tableName, const QString& keyField, int documentID,
                                     bool foreignCurrency)
{
    // The allocated amount is converted with the fiscal rate, while the finished cost goes to base
    // currency with the document rate, so the two rates must not be swapped.
    const Currency f = RatioOf(fiscalRate);
    WriteCosts(statement, list, tableName, keyField, [&](const TItemRecord& r, Currency& costP, Currency& costB, int& id) {
        if (foreignCurrency && inverseRate) {
            costP = MulDiv(r.NewValue + Mul(r.AllocatedAmount, f), r.UnitRatio, r.NewQty);
            costB = Div(costP, RatioOf(rate));
        } else if (foreignCurrency) {
            // With value 230, allocated amount 20, fiscal rate 2, ratio 12 and quantity 24 this is
            // (230 + 10) * 12 / 24 = 120 per document unit; at a rate of 2 the base cost is 240.
            // An inversely quoted rate swaps multiplication and division in both steps.
            costP = MulDiv(r.NewValue + Div(r.AllocatedAmount, f), r.UnitRatio, r.NewQty);
            costB = Mul(costP, rate);
        } else {
            // In base currency no conversion is needed, so both cost columns receive the same
            // figure.
            costP = costB = MulDiv(r.NewValue + r.AllocatedAmount, r.UnitRatio, r.NewQty);
        }
        id = documentID;
    });
}

Currency TPostItem_DM::GetCost(const TItemRecord& record, Currency rate)
{
    return Mul(Div(record.NewValue, RatioOf(record.UnitRatio)), rate);
}

QString TPostItem_DM::GetTransType(int, const QString& proposed)
{
    return proposed == QLatin1String("D") || proposed == QLatin1String("DPI") ? proposed : QStringLiteral("D");
}

Currency TPostItem_DM::GetItemCost(TIBSQL& statement, const QString& itemNo, TDateTime asOf, Currency quantity,
                                   int itemHistID)
{
    statement.Close();
    statement.SetSQLText(QStringLiteral("select Cost from get_ItemCost (:ItemNo, :AsOf, :Qty, :ItemHistID)"));
    statement.ParamByName(QStringLiteral("ItemNo")).SetAsString(itemNo);
    statement.ParamByName(QStringLiteral("AsOf")).SetAsDate(asOf);
    statement.ParamByName(QStringLiteral("Qty")).SetAsCurrency(quantity);
    statement.ParamByName(QStringLiteral("ItemHistID")).SetAsInteger(itemHistID);
    ExecuteStatement(statement);
    // Zero is returned when the procedure yields no row. The cost is copied before the statement
    // is closed.
    const Currency cost = statement.Eof() ? Currency() : statement.FieldByName(QStringLiteral("cost")).AsCurrency();
    statement.Close();
    return cost;
}

void TPostItem_DM::PostReturn(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID, Currency,
                              TItemList& list, const QString& costingMethod)
{
    // Costs are read on a second statement because the caller's one holds the insert. Both share
    // one transaction, so the cost query sees the rows just written, which a statement in another
    // transaction would not.
    TIBSQL costStatement;
    costStatement.SetDatabase(statement.Database());
    costStatement.SetTransaction(statement.Transaction());
    const bool lineWarehouse = UseLineWarehouse();
    try {
        // Row by row: each row's cost is read with the rows before it written.
        for (auto& p : list) {
            TItemRecord& r = p;
            ItemCheck(r.ItemType <= 3, "Item type out of range");
            // Checked before the filter, so a zero ratio stops the return even on a service line
            // or a record already posted.
            if (CurrIsZero(r.UnitRatio))
                throw EAssertionFailed(QStringLiteral("Unit Ratio di DM = 0"));
            if (r.ItemType != 0 || r.Posted)
                continue;
            Currency cost, costAvr;
            // Outside FIFO the cost of one unit is read and multiplied: 12.5 for 4 units gives 50,
            // and the 12.5 also goes into the average column. Under FIFO the whole quantity is
            // asked for, since its units may come from layers of different cost, and the average
            // column stays zero.
            if (costingMethod != QLatin1String("FIFO")) {
                costAvr = GetItemCost(costStatement, r.ItemNo, documentDate, Currency(1), r.ItemHistID);
                cost = Mul(costAvr, r.NewQty);
            } else {
                cost = GetItemCost(costStatement, r.ItemNo, documentDate, r.NewQty, r.ItemHistID);
            }
            WriteBalanceRow(statement, BalanceRowValues(r, STR_PostPurchaseReturn.Text(), documentDate, documentID,
                                                        warehouseID, lineWarehouse, cost, costAvr));
            // Marked row by row, in step with the writing, and not at the end of the loop.
            r.Posted = true;
        }
    } catch (Exception& e) {
        if (!LastErrorDescribed() && IsItemReferenceError(e))
            e.SetMessage(Format(STR_ItemSavedByOther.Text(), {STR_ITEM.Text()}));
        throw;
    }
}

// ------------------------------------------------------------------ adjustments, job costs, transfers

void TPostItem_AV::PostAdjustment(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                                  bool revaluation, const QString& costingMethod, const QString& description,
                                  TItemList& list)
{
    // Both fields are read by GetCost and GetTransType while the rows are built, so they must be
    // set before the call below.
    Revaluation = revaluation;
    CostingMethod = costingMethod;
    InsertItemBalance(statement, documentID, documentDate, warehouseID, description, Currency(1), list);
}

Currency TPostItem_AV::GetCost(const TItemRecord& record, Currency)
{
    const Currency p = Div(record.NewValue, RatioOf(record.UnitRatio));
    // A revaluation may change value without quantity; it then carries the whole value, and
    // otherwise the value per unit.
    if (Revaluation)
        return CurrIsZero(record.NewQty) ? p : Div(p, record.NewQty);
    // Under FIFO the row holds the total value without sign, which GetLastCost later divides by
    // the quantity. For 20 pieces worth 500 that is 500 here, against 25 per unit under the other
    // methods.
    if (CostingMethod == QLatin1String("FIFO"))
        return Abs(p);
    return CurrIsZero(record.NewQty) ? Currency() : Div(p, record.NewQty);
}

QString TPostItem_AV::GetTransType(int, const QString&)
{
    // The code AV also switches on the special old quantity for empty revaluations in
    // BalanceRowValues.
    return Revaluation ? QStringLiteral("AV") : QStringLiteral("A");
}

bool TPostItem_AV::HasEnoughStock(TIBSQL& statement, const QString& itemNo, int warehouseID, int lineSeq, int documentID,
                                  Currency quantity, const QString& warehouseField, const QString& keyField,
                                  const QString& tableName, Currency& available)
{
    const Currency p = GetWarehouseBalance(statement, itemNo, warehouseID, lineSeq, documentID, quantity,
                                           warehouseField, keyField, tableName);
    // An adjustment's quantity carries its own sign, so it is subtracted to get back to the stock
    // before the line: with direction 1, a quantity of -5 and a balance of -2, the available stock
    // is -2 + 5 = 3.
    available = p - quantity;
    return p >= Currency();
}

void TPostItem_AV::ReportShortage(TIBSQL& statement, int warehouseID, Currency divisor, const QString& unitName,
                                  Currency available, const QString& itemNo)
{
    // Stops the adjustment with an exception. The warehouse is named even when only one is in use,
    // and no unit name is shown.
    throw Exception(ShortageText(statement, warehouseID, divisor, unitName, available, itemNo, true, false));
}

void TPostItem_AV::NextAdjustmentNumber(TIBSQL& statement, QString& number)
{
    TActivityNumber_InventoryAdjustment numbers;
    number = numbers.GetNextNumber(&statement);
}

bool TPostItem_JC::IsFifoCosting()
{
    return CompanyIsFifo();
}

void TPostItem_JC::PostJobCost(TIBSQL& statement, int documentID, int warehouseID, const QString& batchNo,
                               TItemList& list)
{
    // Determined once per posting, ahead of the rows, so that GetCost treats all of them by the
    // same method.
    FifoCosting = IsFifoCosting();
    // The caller supplies no document date, so the fixed first of January 1900 is handed to
    // GetTransDate in its place.
    InsertItemBalance(statement, documentID, EncodeDate(1900, 1, 1), warehouseID, STR_PostJobCosting.Text() + batchNo,
                      Currency(1), list);
}

Currency TPostItem_JC::GetCost(const TItemRecord& record, Currency)
{
    const Currency p = Div(record.NewValue, RatioOf(record.UnitRatio));
    // FIFO rows carry the value of the whole line, the others the value per unit, with 0 when
    // there is no quantity to divide by.
    if (FifoCosting)
        return p;
    return CurrIsZero(record.NewQty) ? Currency() : Div(p, record.NewQty);
}

Currency TPostItem_IT::GetCost(const TItemRecord& record, Currency)
{
    return Div(record.NewValue, RatioOf(record.UnitRatio));
}

Currency TPostItem_IT::GetWarehouseBalance(TIBSQL& statement, const QString& itemNo, int warehouseID, int lineSeq,
                                           int documentID, Currency quantity, const QString&, const QString&,
                                           const QString&)
{
    // A transfer is checked against the warehouse it leaves. The table and field names passed in
    // are ignored because the query is fixed to the transfer tables, and GetDirection plays no
    // part.
    const Currency onHand = SelectCurrency(statement, QStringLiteral("select Quantity from GET_ITEMBALANCEWH(?, ?, ?)"),
                                           {QVariant::fromValue(EncodeDate(2099, 1, 1).ToQDate()), itemNo, warehouseID});
    // What the stored line already took is given back before the new quantity is deducted: 10 on
    // hand, 4 stored and 6 wanted leaves 8. The source warehouse is part of the condition, so a
    // line stored for another warehouse does not match.
    const Currency line = SelectCurrency(
        statement,
        QStringLiteral("select cast(Quantity * UnitRatio as numeric(18,4)) lQty "
                       "from WTranDet inner join WTran on WTran.TransferID=WTranDet.TransferID where WTranDet.TransferID=? "
                       "and seq=? and ItemNo=? and FromWHID=?"),
        {documentID, lineSeq, itemNo, warehouseID});
    return onHand + line - quantity;
}

void TPostItem_AverageValue::ReadCostingMethod(TIBSQL& statement)
{
    // Must be called before rows are built, as GetCost does not check for an empty method and
    // would treat it like any method other than AVERAGE.
    CostingMethod = ReadOneText(statement, QStringLiteral("select first 1 reserved3 from company"));
}

Currency TPostItem_AverageValue::GetCost(const TItemRecord& record, Currency)
{
    // Under AVERAGE the row takes the value per unit, otherwise the value of the whole line, which
    // is also used when the quantity is zero.
    if (CostingMethod == QLatin1String("AVERAGE") && !CurrIsZero(record.NewQty))
        return Div(record.NewValue, record.NewQty);
    return record.NewValue;
}

void TPostItem_MaterialRelease::PostRelease(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                                            const QString& releaseNo, TItemList& list)
{
    // Read again for each posting, so a poster object used for several releases does not work with
    // an outdated method.
    ReadCostingMethod(statement);
    InsertItemBalance(statement, documentID, documentDate, warehouseID,
                      STR_MTRLRELEASE.Text() + QStringLiteral(",") + STR_RELEASENO.Text() + releaseNo, Currency(1), list);
}

void TPostItem_ProdResult::PostResult(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                                      const QString& resultNo, TItemList& list)
{
    InsertItemBalance(statement, documentID, documentDate, warehouseID,
                      STR_PRODUCTRESULT.Text() + QStringLiteral(" ") + resultNo, Currency(1), list);
}

void TPostItem_MaterialInUsed::PostMaterialInUse(TIBSQL& statement, int documentID, TDateTime documentDate,
                                                 int warehouseID, const QString& usedNo, TItemList& list)
{
    ReadCostingMethod(statement);
    InsertItemBalance(statement, documentID, documentDate, warehouseID,
                      StrMatInUsed.Text() + QStringLiteral(" ") + STR_NO.Text() + QStringLiteral(" ") + usedNo,
                      Currency(1), list);
}

// ------------------------------------------------------------------ document deletions

void RemoveItemHistory(TIBSQL& statement, const QString& kind, int documentID, TItemList& items, int warehouseID,
                       TDateTime date, const QString& documentNo)
{
    // Nothing is deleted directly: the records go through the normal posting of their document
    // kind, and the old and new sides they hold are what is written. The caller must have prepared
    // them, and records already marked as posted are passed over.
    if (kind == QLatin1String("SI")) {
        TPostItem_SI poster;
        poster.PostInvoice(statement, documentID, date, warehouseID, items);
    } else if (kind == QLatin1String("PI")) {
        TPostItem_PI poster;
        poster.PostInvoice(statement, documentID, date, warehouseID, documentNo, Currency(1), items);
    } else if (kind == QLatin1String("JC")) {
        TPostItem_JC poster;
        poster.PostJobCost(statement, documentID, warehouseID, documentNo, items);
    } else {
        // An unknown kind raises an error, so a document is not deleted with its stock effect left
        // standing unnoticed.
        throw EAssertionFailed(QStringLiteral("No item posting for document kind ") + kind);
    }
}

void RegisterItemHistoryRemover()
{
    // Installs the function through a pointer, so TPost can reach item posting without depending
    // on this unit. It has to run before the first document deletion that needs it.
    TPost::ItemHistoryRemover() = &RemoveItemHistory;
}
