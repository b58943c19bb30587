/*
 * Keeps an item's opening balance as one stock adjustment per entry and posts each to the item
 * history and the ledger. Each entry carries a current side and a saved side. Load fills both from
 * the database, the window edits the current one, and SyncDetails moves the saved identity to the
 * entry that now shows its number and copies the result into the kept list. Save then goes by
 * position and by the difference between the sides to post or remove, so EntryCount has to be set
 * and SyncDetails run before it. LoadedCount and EntryCount decide how much of a list counts.
 */
#include "inventory/ItemOB.h"

#include "core/ActivityNumber.h"
#include "core/ExactAmount.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "inventory/ItemText.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QSet>
#include <new>

namespace ItemOB {

// The list owns its own copy, so later edits of the source entry do not reach it. Both ways the
// append can run out of room end in the same message.
void TOpeningBalance::AddDetail(TDetailOBList& list, const TDetailOB& entry)
{
    try {
        list.push_back(std::make_unique<TDetailOB>(entry));
    } catch (const std::bad_alloc&) {
        throw Exception(QStringLiteral("Not Enough Memory"));
    } catch (const std::length_error&) {
        throw Exception(QStringLiteral("Not Enough Memory"));
    }
}

void TOpeningBalance::SyncDetails(TDetailOBList& edited, TDetailOBList& kept) const
{
    // Must run before the clear, because it reads the stored identities out of the old kept list.
    ReconcileNumbers(edited, kept);
    kept.clear();
    // Entries between the two counts are stored ones the user dropped, and they are copied so that
    // Save can remove their postings. With 3 loaded, a count of 2 and 5 edited, entries 0 to 2 are
    // copied; Save then keeps 0 and 1 and removes 2.
    for (int i = 0; i < int(edited.size()); ++i)
        if (i < EntryCount || i < LoadedCount)
            AddDetail(kept, *edited[size_t(i)]);
}

void TOpeningBalance::ReconcileNumbers(TDetailOBList& edited, const TDetailOBList& kept)
{
    // Each pass searches the edited list afresh, since an earlier swap may have moved identities.
    // An entry without a saved number was not stored, so it has no identity to move.
    for (const auto& entry : kept) {
        if (entry->SavedNumber.isEmpty())
            continue;
        // a is the first entry that now shows the stored number, b the first that still holds the
        // stored identity. If adjustments 10 and 11 have the numbers 1 and 2 and the user
        // exchanges them, the pass for number 1 finds a = 1 and b = 0.
        int a = -1, b = -1;
        for (int i = 0; i < int(edited.size()); ++i) {
            if (a < 0 && edited[size_t(i)]->Number == entry->SavedNumber)
                a = i;
            if (b < 0 && edited[size_t(i)]->SavedNumber == entry->SavedNumber)
                b = i;
        }
        SwapIdentity(edited, *entry, b, a);
    }
}

void TOpeningBalance::SwapIdentity(TDetailOBList& edited, const TDetailOB& kept, int b, int a)
{
    // An index of -1 means that no edited entry shows the number any more, or that none holds its
    // identity; nothing moves then.
    if (a < 0 || b < 0 || a >= int(edited.size()) || b >= int(edited.size()))
        return;
    TDetailOB& ea = *edited[size_t(a)];
    // The identity is already in place. In the exchange of numbers 1 and 2, the first pass settles
    // both entries and the second one ends here.
    if (ea.ItemAdjID == kept.ItemAdjID)
        return;
    TDetailOB& eb = *edited[size_t(b)];
    // Copies only what ties an entry to its stored adjustment; the number, date, quantity and cost
    // the user entered stay where they are.
    const auto take = [](TDetailOB& to, const TDetailOB& from) {
        to.ItemAdjID = from.ItemAdjID;
        to.SavedNumber = from.SavedNumber;
        to.SavedDate = from.SavedDate;
        to.SavedWarehouseID = from.SavedWarehouseID;
        to.SavedQuantity = from.SavedQuantity;
        to.SavedUnitCost = from.SavedUnitCost;
    };
    // The order matters: b receives the identity of a before a is overwritten. If a was a new
    // entry, b takes over its ItemAdjID of -1 and is created as a new adjustment, while a updates
    // the stored one.
    take(eb, ea);
    take(ea, kept);
}

} // namespace ItemOB

// ---- the item's opening balance as adjustments

namespace ItemOB {

namespace {

QVariant Amount(Currency c)
{
    return QVariant::fromValue(c);
}

// Drops the time of day, so the database gets a plain date.
QVariant ObDateValue(TDateTime d)
{
    return QVariant::fromValue(d.ToQDate());
}

QString CostMethod(TIBSQL& q)
{
    // Everything but FIFO, an empty setting included, counts as AVERAGE.
    const QString m = SelectText(q, QStringLiteral("select first 1 Reserved3 from Company")).trimmed().toUpper();
    return m == QLatin1String("FIFO") ? m : QStringLiteral("AVERAGE");
}

} // namespace

TItemOpeningBalance::TItemOpeningBalance()
{
    Reset();
}

void TItemOpeningBalance::Reset()
{
    EntryCount = 0;
    LoadedCount = 0;
    ItemNo.clear();
    TotalQty = TotalValue = TotalQtyControl = AverageCost = TotalCost = Currency();
    // Stands for the last date as long as no entry has been read.
    LastDate = EncodeDate(1900, 1, 1);
}

void TItemOpeningBalance::Load(TIBSQL& q, TDetailOBList& list)
{
    if (ItemNo.isEmpty())
        throw EAssertionFailed(QStringLiteral("ItemNo is empty"));
    // Clears the same figures as Reset but keeps ItemNo, which the query needs.
    list.clear();
    LoadedCount = 0;
    TotalQty = TotalValue = TotalQtyControl = AverageCost = TotalCost = Currency();
    LastDate = EncodeDate(1900, 1, 1);
    ExecSQLValues(q,
                  QStringLiteral("select o.ItemAdjID, a.ADJNO, a.ADJDATE, a.WAREHOUSEID, d.QtyDifference, "
                                 "d.ValueDifference, d.QtyControl, d.ItemHistID from ItemOBList o inner join ItemAdj a "
                                 "on o.ItemAdjID = a.ItemAdjID inner join ItAdjDet d on a.ItemAdjID = d.ItemAdjID "
                                 "where o.ItemNo = ? order by a.AdjNo"),
                  {ItemNo});
    for (; !q.Eof(); q.Next()) {
        ++LoadedCount;
        TDetailOB e;
        e.EntryNo = LoadedCount;
        e.ItemAdjID = q.Fields(0).AsInteger();
        e.Number = e.SavedNumber = q.Fields(1).AsString();
        e.Date = e.SavedDate = q.Fields(2).AsDateTime();
        // Rows come in the order of their numbers, so this ends as the date of the entry with the
        // last number, not necessarily the latest date.
        LastDate = e.Date;
        e.WarehouseID = e.SavedWarehouseID = q.Fields(3).AsInteger();
        e.Quantity = e.SavedQuantity = q.Fields(4).AsCurrency();
        const Currency value = q.Fields(5).AsCurrency();
        // The unit cost is not read but derived from value and quantity; a zero quantity gives a
        // zero cost instead of a division by zero.
        e.UnitCost = e.SavedUnitCost = e.Quantity == Currency() ? Currency() : value / e.Quantity;
        e.QuantityControl = e.SavedQuantityControl = q.Fields(6).AsCurrency();
        // An empty text, not 0, marks a line without a history row; PostEntry and
        // CheckSerialNumbers test for it.
        e.ItemhistID = q.Fields(7).IsNull() ? QString() : QString::number(q.Fields(7).AsInteger());
        AddDetail(list, e);
        TotalQty += e.Quantity;
        TotalValue += value;
        TotalQtyControl += e.QuantityControl;
        // Adds up unit costs. Entries of 10 at 10 and 30 at 20 give a TotalCost of 30, a
        // TotalValue of 700 and an AverageCost of 700 / 40 = 17.5.
        TotalCost += e.UnitCost;
    }
    q.Close();
    // Equal counts mean that a Save straight after loading removes nothing.
    EntryCount = LoadedCount;
    AverageCost = TotalQty == Currency() ? Currency() : TotalValue / TotalQty;
}

bool TItemOpeningBalance::IsDetailChanged(const TDetailOB& e)
{
    // An entry without a stored adjustment counts as changed even when its values are equal.
    // Unchanged entries are skipped by Save, so their postings are left alone.
    return e.ItemAdjID < 0 || e.Number != e.SavedNumber || e.Quantity != e.SavedQuantity ||
           e.WarehouseID != e.SavedWarehouseID || e.UnitCost != e.SavedUnitCost || e.Date != e.SavedDate ||
           e.QuantityControl != e.SavedQuantityControl;
}

int TItemOpeningBalance::FindByEntryNo(const TDetailOBList& list, int entryNo)
{
    for (int i = 0; i < int(list.size()); ++i)
        if (list[size_t(i)]->EntryNo == entryNo)
            return i;
    return -1;
}

bool TItemOpeningBalance::UpdateDetail(TDetailOBList& list, const TDetailOB& entry)
{
    const int i = FindByEntryNo(list, entry.EntryNo);
    if (i < 0)
        return false;
    // Only entered values are taken over. The saved side and ItemAdjID stay, so that
    // IsDetailChanged can still tell the entry from what is stored.
    TDetailOB& d = *list[size_t(i)];
    d.WarehouseID = entry.WarehouseID;
    d.Date = entry.Date;
    d.Quantity = entry.Quantity;
    d.UnitCost = entry.UnitCost;
    d.QuantityControl = entry.QuantityControl;
    return true;
}

bool TItemOpeningBalance::Save(TIBSQL& q, TDetailOBList& list, const QString& adjAccount, int userID)
{
    if (list.empty())
        return false;
    if (ItemNo.isEmpty())
        throw EAssertionFailed(QStringLiteral("ItemNo is empty"));
    // The history rows the entries kept carry: an entry whose line moved up in the window took
    // the history row of the line below it, so that row is not the removed entry's to delete.
    QSet<int> carried;
    // Has to be complete before the first entry is posted, since both PostEntry and RemoveEntry
    // consult it before they delete a history row.
    for (int i = 0; i < int(list.size()) && i < EntryCount; ++i)
        if (!list[size_t(i)]->ItemhistID.isEmpty())
            carried.insert(list[size_t(i)]->ItemhistID.toInt());
    for (int i = 0; i < int(list.size()); ++i) {
        TDetailOB& e = *list[size_t(i)];
        if (i >= EntryCount) {
            // An entry past the count that was never stored has nothing to take back.
            if (e.ItemAdjID >= 0)
                RemoveEntry(q, e, userID, carried);
        } else if (IsDetailChanged(e)) {
            PostEntry(q, e, adjAccount, userID, carried);
        }
    }
    return true;
}

void TItemOpeningBalance::DeleteAll(TIBSQL& q, int userID)
{
    TDetailOBList list;
    Load(q, list);
    // Works on a list read fresh from the database, whatever a window holds. No entry survives, so
    // the set of carried rows is empty.
    for (const auto& e : list)
        RemoveEntry(q, *e, userID, {});
    EntryCount = LoadedCount = 0;
}

// The journal an entry's adjustment was posted under.
static int JournalOf(TIBSQL& q, int itemAdjID)
{
    // A null journal becomes -1 and raises the error below, so nothing is posted against a journal
    // that does not exist.
    const int journal = SelectInteger(q, QStringLiteral("select coalesce(GLHistID, -1) from ItemAdj where ItemAdjID = ?"), {itemAdjID});
    if (journal < 0)
        throw EAssertionFailed(QStringLiteral("Opening balance without a journal"));
    return journal;
}

// The stock of the item at the date without the given history row, and its value: under FIFO
// the value the history holds, otherwise that quantity at the average cost before the row.
void TItemOpeningBalance::StockBefore(TIBSQL& q, TDateTime date, int histID, Currency& qty, Currency& value) const
{
    const QVariant day = ObDateValue(date);
    qty = SelectCurrency(q, QStringLiteral("select Quantity from GetItemQuantity(?, ?, ?)"), {ItemNo, day, histID});
    // The item's own cost method comes first; the company's is used only when the item has none.
    QString method = SelectText(q, QStringLiteral("select CostMethod from Item where ItemNo = ?"), {ItemNo}).trimmed();
    if (method.isEmpty())
        method = CostMethod(q);
    if (method == QLatin1String("FIFO")) {
        // The total includes the given row, so the row's own value is taken off. A row with zero
        // quantity holds its value directly in Cost. A row that does not exist or is dated later
        // takes off 0.
        value = SelectCurrency(q, QStringLiteral("select TotalValue from Get_Item_TotalValue(?, ?)"), {ItemNo, day}) -
                SelectCurrency(q, QStringLiteral("select coalesce(sum(iif(coalesce(Quantity, 0) = 0, coalesce(Cost, 0), "
                                                 "cast(Quantity * coalesce(Cost, 0) as numeric(18,4)))), 0) from ItemHist "
                                                 "where ItemHistID = ? and TxDate <= ?"),
                               {histID, day});
        return;
    }
    // The average cost as the entry finds it: before its own row on its date.
    const Currency average =
        SelectCurrency(q, QStringLiteral("select CostAvr from GetLastCostAvr(?, ?, ?)"), {ItemNo, day, histID});
    // Both raw amounts carry the currency scale, so their product carries it twice; one Scale in
    // the divisor brings it back to a currency amount.
    value = RawRatio({qty.Raw(), average.Raw()}, {Currency::Scale}, RoundingPolicy::InventoryCurrentValue);
}

void TItemOpeningBalance::PostEntry(TIBSQL& q, TDetailOB& e, const QString& adjAccount, int userID,
                                    const QSet<int>& carried)
{
    // The warehouse, the accounts and the serial numbers are checked before the first write, so an
    // entry refused here leaves no half-written adjustment.
    if (e.WarehouseID < 0 || !SelectExists(q, QStringLiteral("select 1 from WareHs where WarehouseID = ?"), {e.WarehouseID}))
        throw Exception(ItemText::CHECK_OPENING_BALANCE.Text());
    const QString inventory =
        SelectText(q, QStringLiteral("select InventoryGLAccnt from Item where ItemNo = ?"), {ItemNo});
    if (inventory.isEmpty() || adjAccount.isEmpty())
        throw Exception(ItemText::CHECK_OPENING_BALANCE.Text());
    CheckSerialNumbers(q, e);
    const QString unit = SelectText(q, QStringLiteral("select Unit1 from Item where ItemNo = ?"), {ItemNo});
    // Taken before ItemAdjID is assigned below; the rest of the method relies on it to know
    // whether there is an earlier posting.
    const bool isNew = e.ItemAdjID < 0;
    const Currency value = e.Quantity * e.UnitCost;
    const Currency oldValue = isNew ? Currency() : e.SavedQuantity * e.SavedUnitCost;
    const QString description = QStringLiteral("Item Opening Value ") + ItemNo;
    // An empty text converts to 0, which a new entry replaces with a fresh row number and a stored
    // one with its line's row.
    int histID = e.ItemhistID.toInt();
    int journal = -1;
    // The stock before the entry (the item at the entry's date without the entry's own row) and
    // after it, as the entry's line records them.
    Currency currentQty, currentValue;
    // A stored entry given another history row than its line's: the line is replaced by one on
    // that row, and the row it had leaves the item history (unless another entry now holds it).
    Currency replacedQty, replacedValue;
    int replacedWarehouse = -1;
    bool replacedLine = false;
    if (isNew) {
        e.ItemAdjID = SelectInteger(q, QStringLiteral("select ITEMADJID from GETITEMADJID"));
        // The entry's journal has a number of the ledger's own, as every adjustment's has.
        journal = SelectInteger(q, QStringLiteral("select GLHistID from GetGLHistID"));
        // The history row the entry's serial numbers were entered under, or a new one.
        if (histID <= 0)
            histID = SelectInteger(q, QStringLiteral("select ItemHistID from GETITEMHISTID"));
        const bool numbered = e.Number.isEmpty();
        TActivityNumber_ItemOB numbers;
        // Draws the counter's next number and passes over those already used by an adjustment.
        // Each number passed over is recorded first, so that the counter does not offer it again.
        const auto takeNumber = [&] {
            e.Number = numbers.GetNextNumber(&q);
            while (SelectExists(q, QStringLiteral("select 1 from ItemAdj where AdjNo = ?"), {e.Number})) {
                numbers.SaveNextNumber(&q, e.Number, true);
                e.Number = numbers.GetNextNumber(&q);
            }
            numbers.SaveNextNumber(&q, e.Number, true);
        };
        // Only a number the program chose may be changed for another; one the user typed stays or
        // is refused.
        const bool movable = numbered || e.NumberProposed;
        // An empty number, or a proposed one that is meanwhile in use, is drawn anew. A proposed
        // number that is still free and still the counter's next is kept and recorded as used. In
        // other cases the counter is left alone.
        if (numbered || (e.NumberProposed && SelectExists(q, QStringLiteral("select 1 from ItemAdj where AdjNo = ?"), {e.Number})))
            takeNumber();
        else if (e.NumberProposed && numbers.GetNextNumber(&q) == e.Number)
            numbers.SaveNextNumber(&q, e.Number, true);
        // The check above cannot see rows other transactions have not committed, so the unique key
        // decides. A failed insert undoes only itself, and the loop can go on in the same
        // transaction. After 50 further tries the violation is reported.
        for (int attempt = 0;; ++attempt) {
            try {
                ExecSQLValues(q,
                              QStringLiteral("insert into ItemAdj (ItemAdjID, AdjNo, AdjDate, AdjAccount, AdjCheck, Description, "
                                             "WarehouseID, GLYear, GLPeriod, TotalValue, GLHistID, TemplateID) values (?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, "
                                             "(select first 1 TemplateID from Template where TemplateType = 13))"),
                              {e.ItemAdjID, e.Number, ObDateValue(e.Date), adjAccount, description, e.WarehouseID,
                               YearOfDate(e.Date), MonthOfDate(e.Date), Amount(value), journal});
                break;
            } catch (const EIBError& error) {
                // Only a duplicate key is handled here; other database errors go to the caller
                // unchanged.
                if (!error.HasGDSCode(IBErrorCodes::UniqueKeyViolation) && !error.HasGDSCode(IBErrorCodes::NoDup))
                    throw;
                // The number another user's adjustment, not committed yet, has taken: a number
                // this entry was given moves on; one the clerk entered is reported.
                if (!movable || attempt >= 50)
                    throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {e.Number}));
                numbers.SaveNextNumber(&q, e.Number, true);
                takeNumber();
            }
        }
        // The history row is not posted yet, so there is none to leave out and -1 is passed.
        StockBefore(q, e.Date, -1, currentQty, currentValue);
        InsertLine(q, e, histID, unit, value, currentQty, currentValue);
        // This row makes the adjustment an opening balance: Load and DeleteAll find entries only
        // through it.
        ExecSQLValues(q, QStringLiteral("insert into ITEMOBLIST (ITEMNO, ITEMADJID) values (?, ?)"), {ItemNo, e.ItemAdjID});
        e.ItemhistID = QString::number(histID);
    } else {
        TPost_IA locker;
        locker.LockForEdit(q, e.ItemAdjID, true);
        // Leaves the entry's own adjustment out of the search, so only a number held by a
        // different one is refused.
        if (e.Number != e.SavedNumber &&
            SelectExists(q, QStringLiteral("select 1 from ItemAdj where AdjNo = ? and ItemAdjID <> ?"), {e.Number, e.ItemAdjID}))
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {e.Number}));
        ExecSQLValues(q,
                      QStringLiteral("update ItemAdj set AdjNo = ?, AdjDate = ?, AdjAccount = ?, WarehouseID = ?, GLYear = ?, "
                                     "GLPeriod = ?, TotalValue = ?, AdjCheck = 1, Description = ? where ItemAdjID = ?"),
                      {e.Number, ObDateValue(e.Date), adjAccount, e.WarehouseID, YearOfDate(e.Date), MonthOfDate(e.Date),
                       Amount(value), description, e.ItemAdjID});
        // The stored line is read before it is changed or deleted, since its quantity, value and
        // warehouse are needed to take its history row back.
        ExecSQLValues(q, QStringLiteral("select ItemHistID, QtyDifference, ValueDifference, WarehouseID from ItAdjDet "
                                        "where ItemAdjID = ? order by Seq"),
                      {e.ItemAdjID});
        const bool hasLine = !q.Eof();
        const int lineHist = hasLine && !q.Fields(0).IsNull() ? q.Fields(0).AsInteger() : -1;
        if (hasLine) {
            replacedQty = q.Fields(1).AsCurrency();
            replacedValue = q.Fields(2).AsCurrency();
            replacedWarehouse = q.Fields(3).IsNull() ? e.SavedWarehouseID : q.Fields(3).AsInteger();
        }
        q.Close();
        if (e.ItemhistID.isEmpty())
            histID = lineHist;
        // Example: entries on rows 70 and 71, the first is removed and the second moves up. The
        // adjustment whose line is on 70 now carries 71, so its line is replaced and row 70 leaves
        // the history. RemoveEntry later finds 71 among the carried rows and keeps it.
        const bool replace = !hasLine || (!e.ItemhistID.isEmpty() && histID != lineHist);
        if (replace && hasLine && lineHist >= 0 && !carried.contains(lineHist)) {
            // The row the line had leaves the history first, so that the stock before the entry
            // no longer counts it.
            TItemRecord gone;
            gone.LineSeq = 1;
            gone.ItemNo = ItemNo;
            gone.ItemHistID = lineHist;
            gone.NewWarehouseID = gone.OldWarehouseID = replacedWarehouse;
            TItemList removal;
            AddItemRecord(removal, gone);
            // Only the old side is filled, with what the line recorded, so the posting takes the
            // row back and puts nothing in its place.
            removal[0].OldQty = replacedQty;
            removal[0].OldValue = replacedValue;
            TPostItem_AV remover;
            remover.PostAdjustment(q, e.ItemAdjID, e.SavedDate, e.SavedWarehouseID, false, CostMethod(q), description,
                                   removal);
            // Serial numbers hang on the history row, so they go with it.
            ExecSQLValues(q, QStringLiteral("delete from SNHistory where ItemHistID = ?"), {lineHist});
        }
        // Leaves out the entry's own row. With 10 in stock, 4 of them from this entry, the
        // quantity before is 6; an entry changed to 7 then records a new quantity of 13, not 17.
        StockBefore(q, e.Date, histID, currentQty, currentValue);
        if (replace) {
            // InsertLine writes Seq 1, so the old line has to go first to keep one line per
            // adjustment.
            ExecSQLValues(q, QStringLiteral("delete from ItAdjDet where ItemAdjID = ?"), {e.ItemAdjID});
            InsertLine(q, e, histID, unit, value, currentQty, currentValue);
            replacedLine = true;
        } else {
            ExecSQLValues(q,
                          QStringLiteral("update ItAdjDet set ItemNo = ?, ItemUnit = ?, QtyDifference = ?, "
                                         "QtyDifferentRatio = ?, ValueDifference = ?, CurrentQty = ?, CurrentValue = ?, "
                                         "NewQty = ?, NewValue = ?, QtyControl = ?, WarehouseID = ? where ItemAdjID = ?"),
                          {ItemNo, unit, Amount(e.Quantity), Amount(e.Quantity), Amount(value), Amount(currentQty),
                           Amount(currentValue), Amount(currentQty + e.Quantity), Amount(currentValue + value),
                           Amount(e.QuantityControl), e.WarehouseID, e.ItemAdjID});
        }
        // Written back so that a later save of the same list finds the row.
        e.ItemhistID = QString::number(histID);
    }
    // Item history: the entry's one row, moved from what was posted to what is entered now.
    TItemRecord r;
    r.LineSeq = 1;
    r.ItemNo = ItemNo;
    r.ItemHistID = histID;
    r.NewQty = e.Quantity;
    r.NewValue = value;
    r.QtyControl = e.QuantityControl;
    r.NewWarehouseID = e.WarehouseID;
    // -1 says that a new entry has no earlier warehouse to take stock from.
    r.OldWarehouseID = isNew ? -1 : e.SavedWarehouseID;
    TItemList items;
    AddItemRecord(items, r);
    if (replacedLine) {
        // The row the entry takes over holds what its earlier entry posted there.
        ExecSQLValues(q, QStringLiteral("select Quantity, WarehouseID from ItemHist where ItemHistID = ?"), {histID});
        items[0].OldQty = q.Eof() ? Currency() : q.Fields(0).AsCurrency();
        items[0].OldWarehouseID = q.Eof() ? -1 : q.Fields(1).AsInteger();
        q.Close();
        items[0].OldValue = Currency();
    } else if (!isNew) {
        items[0].OldQty = e.SavedQuantity;
        items[0].OldValue = oldValue;
    }
    TPostItem_AV itemPoster;
    itemPoster.PostAdjustment(q, e.ItemAdjID, e.Date, e.WarehouseID, false, CostMethod(q), description, items);
    // Ledger: inventory against the adjustment account, replacing the journal posted before.
    if (journal < 0)
        journal = JournalOf(q, e.ItemAdjID);
    TJurnalRec header(journal, QStringLiteral("IT"), QStringLiteral("ADJ"), description, e.Date, Variant(), e.ItemAdjID,
                      userID);
    TJurnalLineList lines;
    TJurnalLineRec debit;
    debit.GLAccount = inventory;
    // The two lines cancel out: 4 at 25 gives 100 on the inventory account and -100 on the
    // adjustment account. A negative quantity turns both signs round.
    debit.BaseAmount = debit.PrimeAmount = value;
    TJurnalLineRec credit;
    credit.GLAccount = adjAccount;
    credit.BaseAmount = credit.PrimeAmount = -value;
    AddJournalLine(lines, debit);
    AddJournalLine(lines, credit);
    TPost_IA glPoster;
    glPoster.Post(q, header, description, lines);
    // The saved side now equals what was posted, so saving again skips this entry. The transaction
    // is the caller's: after a rollback these fields no longer match the database, and the list
    // has to be loaded again.
    e.SavedNumber = e.Number;
    e.SavedDate = e.Date;
    e.SavedWarehouseID = e.WarehouseID;
    e.SavedQuantity = e.Quantity;
    e.SavedUnitCost = e.UnitCost;
    e.SavedQuantityControl = e.QuantityControl;
}

void TItemOpeningBalance::CheckSerialNumbers(TIBSQL& q, const TDetailOB& e) const
{
    ExecSQLValues(q, QStringLiteral("select ItemType, coalesce(ManageSN, 0), coalesce(ForceSN, 0) from Item where ItemNo = ?"),
                  {ItemNo});
    // Only type 0, an inventory part, with serial numbers switched on is checked; an item that is
    // not found counts as not managed.
    const bool managed = !q.Eof() && q.Fields(0).AsInteger() == 0 && q.Fields(1).AsInteger() == 1;
    const int force = q.Eof() ? 0 : q.Fields(2).AsInteger();
    q.Close();
    if (!managed)
        return;
    // An entry whose numbers were never opened has no history row yet, and so no numbers.
    const int histID = e.ItemhistID.isEmpty() ? -1 : e.ItemhistID.toInt();
    ValidateSerialNumbers(q, ItemNo, force, true, OnShowMessage, nullptr, e.Quantity, Currency(1), histID, 0);
}

void TItemOpeningBalance::InsertLine(TIBSQL& q, const TDetailOB& e, int histID, const QString& unit, Currency value,
                                     Currency currentQty, Currency currentValue)
{
    // The unit ratio is fixed at 1, so the quantity goes unchanged into both quantity columns. The
    // new figures are the stock before the entry plus the entry itself.
    ExecSQLValues(q,
                  QStringLiteral("insert into ItAdjDet (ItemAdjID, Seq, ItemHistID, ItemNo, ItemUnit, UnitRatio, "
                                 "QtyDifference, QtyDifferentRatio, ValueDifference, NewQty, CurrentQty, NewValue, "
                                 "CurrentValue, QtyControl, WarehouseID) values (?, 1, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {e.ItemAdjID, histID, ItemNo, unit, Amount(e.Quantity), Amount(e.Quantity), Amount(value),
                   Amount(currentQty + e.Quantity), Amount(currentQty), Amount(currentValue + value), Amount(currentValue),
                   Amount(e.QuantityControl), e.WarehouseID});
}

void TItemOpeningBalance::RemoveEntry(TIBSQL& q, const TDetailOB& e, int userID, const QSet<int>& carried)
{
    TPost_IA glPoster;
    glPoster.LockForEdit(q, e.ItemAdjID, true);
    // The entry's history row now held by an entry that moved up stays where it is.
    const bool keepsHistory = !e.ItemhistID.isEmpty() && carried.contains(e.ItemhistID.toInt());
    TItemRecord r;
    r.LineSeq = 1;
    r.ItemNo = ItemNo;
    r.ItemHistID = e.ItemhistID.toInt();
    // Takes back the saved values, not the edited ones, because those are what was posted.
    r.NewWarehouseID = e.SavedWarehouseID;
    r.OldWarehouseID = e.SavedWarehouseID;
    TItemList items;
    AddItemRecord(items, r);
    items[0].OldQty = e.SavedQuantity;
    items[0].OldValue = e.SavedQuantity * e.SavedUnitCost;
    if (!keepsHistory) {
        TPostItem_AV itemPoster;
        itemPoster.PostAdjustment(q, e.ItemAdjID, e.SavedDate, e.SavedWarehouseID, false, CostMethod(q),
                                  QStringLiteral("Item Opening Value ") + ItemNo, items);
    }
    // Has to come before the deletes below, since JournalOf reads the journal from the ItemAdj
    // row.
    glPoster.InsertBalanceTemp(q, userID, JournalOf(q, e.ItemAdjID), QStringLiteral("Delete Item Opening Value ") + ItemNo);
    // When another entry has taken over the row, the serial numbers under it belong to that entry
    // and stay.
    if (!keepsHistory)
        ExecSQLValues(q, QStringLiteral("delete from SNHistory where ItemHistID = ?"), {r.ItemHistID});
    // The rows that refer to the adjustment go before the adjustment itself.
    ExecSQLValues(q, QStringLiteral("delete from ITEMOBLIST where ItemAdjID = ?"), {e.ItemAdjID});
    ExecSQLValues(q, QStringLiteral("delete from ItAdjDet where ItemAdjID = ?"), {e.ItemAdjID});
    ExecSQLValues(q, QStringLiteral("delete from ItemAdj where ItemAdjID = ?"), {e.ItemAdjID});
}

} // namespace ItemOB
