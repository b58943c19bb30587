/*
 * Values inventory adjustment lines, keeps the document total in step with them, builds the ledger
 * entry and passes the changes on for stock posting. One TAdjustItemDet is reused for every row: a
 * row is read into it, its setters derive differences and cost through the owning TAdjustItem, and
 * ApplyLine or ClearLine records the change in a work list. That list is what PostItems posts,
 * while BuildJournal reads the saved ItAdjDet rows, so lines must be saved before the journal is
 * built. Setter order matters, because changing a quantity recomputes the cost and, unless values
 * are being adjusted, overwrites the value difference.
 */
#include "AdjustItemUnit.h"

#include "core/ExactAmount.h"
#include "core/ItemCons.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/ItemOB.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace {

const char* const Unit = "Source\\Ap\\AdjustItemUnit";

// A failed precondition throws instead of aborting, so the caller can still roll back. The text
// names the broken rule and the unit.
void Require(bool condition, const char* what)
{
    if (!condition)
        throw EAssertionFailed(QStringLiteral("%1 (%2)").arg(QLatin1String(what), QLatin1String(Unit)));
}

bool IsZero(Currency v) { return v.Raw() == 0; }
Currency AbsOf(Currency v) { return v.Raw() < 0 ? -v : v; }
int Sign(Currency v) { return v.Raw() > 0 ? 1 : (v.Raw() < 0 ? -1 : 0); }

QVariant Cur(Currency v) { return QVariant::fromValue(v); }
QVariant Day(TDateTime d) { return QVariant::fromValue(d); }

// A null column reads as zero, so callers that must tell null from zero have to test the field
// themselves, as the loading of QTYDIFFERENTRATIO does.
Currency CurOrZero(const TIBSQL& q, const char* name)
{
    const TIBSQLField& f = q.FieldByName(QLatin1String(name));
    return f.IsNull() ? Currency() : f.AsCurrency();
}

int IntOr(const TIBSQL& q, const char* name, int none)
{
    const TIBSQLField& f = q.FieldByName(QLatin1String(name));
    return f.IsNull() ? none : f.AsInteger();
}

} // namespace

// Only the exact text FIFO, after trimming, selects FIFO. Every other setting, an empty one
// included, counts as AVERAGE, so the result is never empty and CompanyMethod can use emptiness to
// mean "not read yet".
QString CompanyCostingMethod(TIBSQL& q)
{
    const QString method = SelectText(q, QStringLiteral("select first 1 Reserved3 from Company")).trimmed();
    return method == QLatin1String("FIFO") ? method : QStringLiteral("AVERAGE");
}

// ------------------------------------------------------------------ the line object

TAdjustItemDet::TAdjustItemDet(TAdjustItem* owner) : FOwner(owner) {}

// A ratio of zero counts as 1, because the quantity setters divide by the result.
Currency TAdjustItemDet::Ratio() const
{
    return IsZero(UnitRatio) ? Currency(1) : UnitRatio;
}

// ItemType goes to -1 so that the next SetItemNo reads the item even if the number is the same.
// BuildOldRecord comes last and takes its snapshot from the blank fields, so the next ApplyLine
// adds the whole value difference to the total.
void TAdjustItemDet::Clear()
{
    Seq = ItemHistID = ItemType = WarehouseID = WarehouseID2 = -1;
    ItemNo.clear();
    FLoadedItem.clear();
    InventoryAccount.clear();
    CurrentQty = NewQty = CurrentValue = NewValue = QtyDifference = QtyDiffRatio = ValueDifference = QtyControl =
        UnitCost = FCostedValue = FCostedQty = Currency();
    DeptID = ProjectID = 0;
    UnitRatio = Currency(1);
    BuildOldRecord();
}

// Loads the item only when the number changed or nothing was loaded since Clear. On a new document
// it then also fetches the stock on hand at the adjustment date and values it.
void TAdjustItemDet::SetItemNo(const QString& itemNo)
{
    // A line entered anew reads the costs as they stand now.
    FOwner->ForgetCosts();
    if (itemNo != FLoadedItem || ItemType < 0) {
        ItemNo = itemNo;
        LoadItemInfo();
        FLoadedItem = itemNo;
    }
    ItemNo = itemNo;
    if (FOwner->IsNew() && !itemNo.isEmpty() && FOwner->HasStatements()) {
        // The quantity has to be set before the value: SetCurrentQty runs RecalcCost, which leaves
        // the costed value and quantity that ComputeCurrentValue divides.
        SetCurrentQty(FOwner->GetItemQuantity(FOwner->Sql(), itemNo, FOwner->AdjDate(), -1));
        SetCurrentValue(ComputeCurrentValue());
    }
}

// Replaces all that the line knows of its item. An unknown item ends with ItemFound false and type
// 0, not -1, so the same number is not queried again on the next SetItemNo. Unit and ratio are
// reset as well, which is why a stored unit must be applied after the item number.
void TAdjustItemDet::LoadItemInfo()
{
    FLoadedItem = ItemNo;
    if (!ItemNo.isEmpty() && FOwner->HasStatements()) {
        // One read of the item gives the checks, the line's values and what the line keeps of
        // the item (its custom fields and serial-number switches). The hidden root of the item
        // tree is no item.
        const QString sql = QStringLiteral("select i.ItemDescription, i.Unit1, i.ItemType, i.CostMethod, i.InventoryGLAccnt, "
                                           "i.Suspended, (select first 1 1 from Item c where c.ParentItem = i.ItemNo), "
                                           "i.Reserved1, i.Reserved2, i.Reserved3, i.Reserved4, i.Reserved5, i.Reserved6, "
                                           "i.Reserved7, i.Reserved8, i.Reserved9, i.Reserved10, i.ForceSN, i.ManageSN, "
                                           "i.DeliverNoStockSN from Item i where i.ItemNo = ? and coalesce(i.IsRoot, 0) = 0");
        TIBSQL& q = FOwner->KeptStatement(sql);
        ExecSQLValues(q, sql, {ItemNo});
        ItemFound = !q.Eof();
        ItemSuspended = ItemFound && !q.Fields(5).IsNull() && q.Fields(5).AsInteger() == 1;
        ItemHasChildren = ItemFound && !q.Fields(6).IsNull();
        ItemReserved = {};
        ItemForceSN = ItemManageSN = ItemDeliverNoStockSN = 0;
        if (!q.Eof()) {
            ItemDescription = q.Fields(0).AsString();
            Unit = q.Fields(1).AsString();
            ItemType = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
            QString method = q.Fields(3).AsString().trimmed();
            InventoryAccount = q.Fields(4).AsString();
            // Fields are read by position: 7 to 16 are Reserved1 to Reserved10 and 17 to 19 the
            // serial-number switches. A column added to the select in front of them shifts these
            // indexes.
            for (int r = 0; r < 10; ++r)
                ItemReserved[size_t(r)] = q.Fields(7 + r).AsString();
            const auto flag = [&q](int f) { return q.Fields(f).IsNull() ? 0 : q.Fields(f).AsInteger(); };
            ItemForceSN = flag(17);
            ItemManageSN = flag(18);
            ItemDeliverNoStockSN = flag(19);
            q.Close();
            // An item without its own costing method takes the company's. The kept statement is
            // closed by now, with all its fields copied out.
            if (method.isEmpty())
                method = FOwner->CompanyMethod();
            SetCostMethod(method);
        } else {
            q.Close();
            ItemDescription.clear();
            Unit.clear();
            ItemType = 0;
            InventoryAccount.clear();
        }
    } else {
        ItemFound = ItemSuspended = ItemHasChildren = false;
        ItemReserved = {};
        ItemForceSN = ItemManageSN = ItemDeliverNoStockSN = 0;
        ItemDescription.clear();
        Unit.clear();
        ItemType = 0;
        InventoryAccount.clear();
    }
    UnitRatio = Currency(1);
}

// The document has one costing method for posting, so the last line loaded with a non-empty method
// decides what PostItems passes on.
void TAdjustItemDet::SetCostMethod(const QString& method)
{
    CostMethod = method;
    if (!method.isEmpty() && method != FOwner->CostMethod)
        FOwner->CostMethod = method;
}

// NewQty is in the line's unit and CurrentQty in base units. With ratio 12, 24 on hand and a new
// quantity of 5, QtyDiffRatio is 5 - 24/12 = 3 and QtyDifference is 5*12 - 24 = 36. The base
// difference is worked out from NewQty rather than from QtyDiffRatio, so rounding in the division
// does not reach it.
void TAdjustItemDet::SetNewQty(Currency v)
{
    NewQty = v;
    QtyDiffRatio = NewQty - CurrentQty / Ratio();
    SetQtyDifference(NewQty * Ratio() - CurrentQty);
}

void TAdjustItemDet::SetCurrentQty(Currency v)
{
    CurrentQty = v;
    QtyDiffRatio = NewQty - CurrentQty / Ratio();
    SetQtyDifference(NewQty * Ratio() - CurrentQty);
}

// While NoUnitLookup is on, as in LoadLines, the figure is only stored and QtyDifference keeps the
// value read from the row. Otherwise the base quantity and the cost follow from it.
void TAdjustItemDet::SetQtyDiffRatio(Currency v)
{
    QtyDiffRatio = v;
    if (!NoUnitLookup)
        SetQtyDifference(v * Ratio());
}

void TAdjustItemDet::SetQtyDifference(Currency v)
{
    QtyDifference = v;
    RecalcCost();
}

// The value difference follows the current value only when values are being adjusted. In a
// quantity adjustment it is the cost set by RecalcCost and must not be replaced here.
void TAdjustItemDet::SetCurrentValue(Currency v)
{
    CurrentValue = v;
    if (FOwner->AdjustValue())
        ValueDifference = NewValue - CurrentValue;
}

// In a quantity adjustment the difference set here lasts only until the next RecalcCost, which
// puts the cost in its place.
void TAdjustItemDet::SetNewValue(Currency v)
{
    NewValue = v;
    ValueDifference = NewValue - CurrentValue;
}

// An unknown unit throws before Unit or UnitRatio is touched, so the line keeps its former unit.
// When the lookup is skipped the ratio becomes 1, and a caller restoring a stored line must set
// the stored ratio afterwards.
void TAdjustItemDet::SetUnit(const QString& unit)
{
    Currency ratio(1);
    if (!NoUnitLookup && !Loading && !ItemNo.isEmpty() && !unit.isEmpty() && FOwner->HasStatements()) {
        TInfo_Item item;
        item.LoadItem(FOwner->Sql(), ItemNo);
        QString spelled;
        if (!item.FindUnit(unit, spelled, ratio))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                                   {STR_UNIT.Text() + QStringLiteral(" \"") + unit + QLatin1Char('"')}));
    }
    Unit = unit;
    UnitRatio = ratio;
}

// Relies on the figures left by the last RecalcCost. For a decrease both costed figures are
// negative and their signs cancel: 6 on hand with -100 for -3 gives 200. FIFO stock has no single
// unit cost, so its total is asked of the database.
Currency TAdjustItemDet::ComputeCurrentValue()
{
    if (CostMethod != QLatin1String("FIFO")) {
        // The stock times the exact cost of one unit (cost over costed quantity), rounded once:
        // three units costed 100 for 3 are worth 100, not three times 33.3333.
        if (IsZero(FCostedQty))
            return Currency();
        return RawRatio({CurrentQty.Raw(), FCostedValue.Raw()}, {FCostedQty.Raw()}, RoundingPolicy::InventoryCurrentValue);
    }
    return FOwner->GetItemTotalValue(FOwner->Sql(), ItemNo, FOwner->AdjDate());
}

// Costs the current difference and derives UnitCost from it. It does nothing while Loading is on,
// which is how stored figures survive being read back through the setters.
void TAdjustItemDet::RecalcCost()
{
    if (Loading || ItemNo.isEmpty() || !FOwner->HasStatements())
        return;
    TIBSQL& q = FOwner->Sql();
    // A new document, or a line without a history id, passes -1.
    const int h = (FOwner->IsNew() || ItemHistID < 0) ? -1 : ItemHistID;
    const TDateTime d = FOwner->AdjDate();
    // The cost is requested for a positive quantity and the sign put back: if 3 units cost 100, a
    // difference of -3 gives -100.
    const Currency c = QtyDifference.Raw() >= 0 ? FOwner->GetItemCost(q, ItemNo, d, QtyDifference, h)
                                                : -FOwner->GetItemCost(q, ItemNo, d, -QtyDifference, h);
    if (!IsZero(QtyDifference)) {
        FCostedValue = c;
        FCostedQty = QtyDifference;
    } else {
        const Currency onHand = FOwner->GetItemQuantity(q, ItemNo, d, h);
        // The cost of no quantity is 0: the unit cost then comes from one unit on hand.
        FCostedValue = IsZero(onHand) ? Currency() : FOwner->GetItemCost(q, ItemNo, d, Currency(1), h);
        FCostedQty = Currency(1);
    }
    // The divisor cannot be zero: it is either the non-zero difference or the single unit set just
    // above.
    UnitCost = FCostedValue / FCostedQty;
    // In a quantity adjustment the value is the cost. When values are adjusted, the entered
    // difference stays.
    if (!FOwner->AdjustValue())
        ValueDifference = c;
}

// Returns the first rule the line breaks, as a code with its message, or an empty result when it
// passes. The order counts, since later tests rely on what earlier ones have ruled out.
TAdjustCheck TAdjustItemDet::Validate() const
{
    const QString w1 = STR_ADJ_QTYDIFF.Text();
    const QString w2 = STR_ADJ_VALUEDIFF.Text();
    const bool value = FOwner->AdjustValue();
    const bool average = CostMethod == QLatin1String("AVERAGE");
    const bool fifo = CostMethod == QLatin1String("FIFO");
    // A zero quantity difference is accepted only for an average-cost item whose value is being
    // adjusted, where the value alone may change.
    if (IsZero(QtyDifference) && !(average && value))
        return {1, MSG_ADJ_ZERO_QTYDIFF.Text()};
    // For FIFO, a value adjustment may only add stock with a positive value, and a quantity
    // adjustment may only take stock away. Zero quantity was already refused above.
    if (fifo) {
        if (value) {
            if (QtyDifference.Raw() < 0)
                return {3, Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {w1})};
            if (ValueDifference.Raw() <= 0)
                return {4, Format(MSG_ADJ_MUST_GREATER_ZERO.Text(), {w2})};
        } else if (QtyDifference.Raw() > 0) {
            return {5, Format(MSG_ADJ_MUST_LESS_ZERO.Text(), {w1})};
        }
    }
    // Quantity and value must not pull in opposite directions: +5 units with a value of -10 gives
    // a sign product of -1 and is refused. A zero value makes the product 0 and passes. The one
    // exception is a FIFO quantity decrease with a positive value.
    if (!IsZero(QtyDifference) && Sign(ValueDifference) * Sign(QtyDifference) < 0) {
        if (fifo && !value && ValueDifference.Raw() > 0 && QtyDifference.Raw() < 0)
            return {};
        if (ValueDifference.Raw() > 0)
            return {2, Format(MSG_ADJ_MUST_LESS_ZERO.Text(), {w2})};
        return {2, Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {w2})};
    }
    if (average && value && IsZero(QtyDifference) && IsZero(ValueDifference))
        return {6, Format(MSG_ZERO_NOT_ALLOWED.Text(), {w2})};
    return {};
}

// NewQty and NewValue carry the differences of the line, not the resulting stock, and the quantity
// is in base units.
TItemRecord TAdjustItemDet::LineRecord() const
{
    TItemRecord r;
    r.LineSeq = Seq;
    r.ItemNo = ItemNo;
    r.NewQty = QtyDifference;
    r.NewValue = ValueDifference;
    r.ItemHistID = ItemHistID;
    r.InventoryAccount = InventoryAccount;
    r.NewWarehouseID = WarehouseID;
    r.OldWarehouseID = WarehouseID2;
    r.QtyControl = QtyControl;
    return r;
}

// Takes the snapshot that ApplyLine and ClearLine later treat as the old side, so it has to run
// before the line is changed. A second warehouse still at -1 takes the first one.
void TAdjustItemDet::BuildOldRecord()
{
    if (WarehouseID2 == -1)
        WarehouseID2 = WarehouseID;
    OldItemRecord = LineRecord();
}

// Moves the total by the change only: a line that was worth 100 and is now worth 130 adds 30. The
// unit ratio is 1 because the quantity in the record is already in base units.
void TAdjustItemDet::ApplyLine()
{
    FOwner->TotalValue += ValueDifference - OldItemRecord.NewValue;
    NewItemRecord = LineRecord();
    NewItemRecord.UnitRatio = Currency(1);
    ReplaceItemRecord(ItemRecords, NewItemRecord, OldItemRecord);
}

// Takes the line's old value off the total and records its removal: the new side has no item and
// no quantity, while the old side still tells what was there.
void TAdjustItemDet::ClearLine()
{
    FOwner->TotalValue -= OldItemRecord.NewValue;
    NewItemRecord = OldItemRecord;
    NewItemRecord.ItemNo.clear();
    NewItemRecord.NewQty = Currency();
    ReplaceItemRecord(ItemRecords, NewItemRecord, OldItemRecord);
}

// True only when the snapshot held an item, the number now differs and the present item has type
// 0. A line filled in for the first time does not count as changed.
bool TAdjustItemDet::ItemChanged() const
{
    return !OldItemRecord.ItemNo.isEmpty() && OldItemRecord.ItemNo != ItemNo && ItemType == 0;
}

// ------------------------------------------------------------------ the document

TAdjustItem::TAdjustItem()
    : Line(this), FLedgerPoster(std::make_unique<TPost_IA>()), FItemPoster(std::make_unique<TPostItem_AV>())
{
    Reset();
}

TAdjustItem::~TAdjustItem()
{
    FreeStatements();
}

// The company method and the kept statements belong to the former connection and are dropped.
// Database and transaction are held without ownership, so they must stay alive while the
// statements are in use.
void TAdjustItem::Bind(TIBDatabase* database, TIBTransaction* transaction)
{
    FDatabase = database;
    FTransaction = transaction;
    FCompanyMethod.clear();
    FKept.clear();
    FSql = std::make_unique<TIBSQL>();
    FSql->SetDatabase(database);
    FSql->SetTransaction(transaction);
    FSql2 = std::make_unique<TIBSQL>();
    FSql2->SetDatabase(database);
    FSql2->SetTransaction(transaction);
}

// Read once and remembered until the next Bind, so a changed company setting is not seen before
// then. FSql must exist.
const QString& TAdjustItem::CompanyMethod()
{
    if (FCompanyMethod.isEmpty())
        FCompanyMethod = CompanyCostingMethod(*FSql);
    return FCompanyMethod;
}

void TAdjustItem::FreeStatements()
{
    if (FSql)
        FSql->Close();
    if (FSql2)
        FSql2->Close();
    FSql.reset();
    FSql2.reset();
    for (auto& [text, q] : FKept)
        q->Close();
    FKept.clear();
}

// Keeps one statement for each SQL text, created at first use. A second request for the same text
// returns the same cursor, so a caller must finish reading before anything it calls uses that text
// again.
TIBSQL& TAdjustItem::KeptStatement(const QString& sql)
{
    std::unique_ptr<TIBSQL>& q = FKept[sql];
    if (!q) {
        q = std::make_unique<TIBSQL>();
        q->SetDatabase(FDatabase);
        q->SetTransaction(FTransaction);
    }
    return *q;
}

// A kept statement runs in the document's transaction. If the caller's statement belongs to
// another one, that statement is used, so the read sees what its own transaction sees.
TIBSQL& TAdjustItem::KeptOr(TIBSQL& q, const QString& sql)
{
    return FDatabase && q.Transaction() == FTransaction ? KeptStatement(sql) : q;
}

void TAdjustItem::Reset()
{
    FAdjDate = TDateTime();
    ItemAdjID = WarehouseID = GLHistID = -1;
    AdjAccount.clear();
    Description.clear();
    TotalValue = Currency();
}

// Reset alone leaves the new flag, the work list and the journal as they are, so they are cleared
// here to start an empty document.
void TAdjustItem::ClearDocument()
{
    FCosts.clear();
    FIsNew = true;
    Line.ItemRecords.clear();
    JournalLines.clear();
    Reset();
}

// The first date given to a document only gets stored; replacing an earlier one recalculates the
// lines. The new date is set beforehand because the line asks the document for it when fetching
// quantities and costs.
void TAdjustItem::SetAdjDate(TDateTime d)
{
    const TDateTime previous = FAdjDate;
    FAdjDate = d;
    FCosts.clear();
    if (!Loading && d != previous && previous.Value() != 0)
        Recalculate();
}

void TAdjustItem::SetAdjustValue(bool b)
{
    FAdjustValue = b;
    if (!Loading)
        Refresh();
}

Currency TAdjustItem::GetItemQuantity(TIBSQL& q, const QString& itemNo, TDateTime asOf, int itemHistID)
{
    const QString sql = QStringLiteral("select Quantity from GetItemQuantity(?, ?, ?)");
    return SelectCurrency(KeptOr(q, sql), sql, {itemNo, Day(asOf), itemHistID});
}

// Remembers costs because the setters ask for the same one repeatedly. The key uses the whole day
// and the raw integer amount, so the quantity compares exactly. Whatever may change costs has to
// empty FCosts, as SetAdjDate, LoadLines and PostItems do.
Currency TAdjustItem::GetItemCost(TIBSQL& q, const QString& itemNo, TDateTime asOf, Currency qty, int itemHistID)
{
    const auto key = std::make_tuple(itemNo, int(asOf.Value()), qint64(qty.Raw()), itemHistID);
    if (const auto found = FCosts.find(key); found != FCosts.end())
        return found->second;
    const QString sql = QStringLiteral("Select Cost from Get_ItemCost (?, ?, ?, ?)");
    const Currency cost = SelectCurrency(KeptOr(q, sql), sql, {itemNo, Day(asOf), Cur(qty), itemHistID});
    FCosts[key] = cost;
    return cost;
}

Currency TAdjustItem::GetItemTotalValue(TIBSQL& q, const QString& itemNo, TDateTime asOf)
{
    return SelectCurrency(q, QStringLiteral("select TotalValue from Get_Item_TotalValue(?, ?)"), {itemNo, Day(asOf)});
}

void TAdjustItem::LoadTotalValue(int itemAdjID)
{
    TotalValue = SelectCurrency(*FSql, QStringLiteral("Select TotalValue from Get_ItemAdjTotalValue (?)"), {itemAdjID});
}

// Expects the line to be in loading state, so that setting the quantity does not recompute the
// stored value. A missing history id becomes -1 and a missing warehouse 0.
void TAdjustItem::ReadStoredLine(TIBSQL& q, bool withUnits)
{
    Line.Seq = q.FieldByName(QStringLiteral("SEQ")).AsInteger();
    Line.ItemHistID = IntOr(q, "ITEMHISTID", -1);
    Line.SetQtyDifference(CurOrZero(q, "QTYDIFFERENCE"));
    Line.ValueDifference = CurOrZero(q, "VALUEDIFFERENCE");
    Line.SetItemNo(q.FieldByName(QStringLiteral("ITEMNO")).AsString());
    const int wh = IntOr(q, "WAREHOUSEID", 0);
    Line.SetWarehouseID(wh);
    Line.SetWarehouseID2(wh);
    if (!withUnits)
        return;
    // Set directly, since SetUnit would put the ratio back to 1. It also has to follow SetItemNo,
    // which fills in the item's own unit.
    Line.Unit = q.FieldByName(QStringLiteral("ITEMUNIT")).AsString();
    Line.SetUnitRatio(CurOrZero(q, "UNITRATIO"));
    // With no quantity stored in the line's unit, the base quantity stands for both, which holds
    // only at ratio 1.
    if (q.FieldByName(QStringLiteral("QTYDIFFERENTRATIO")).IsNull()) {
        Line.SetUnitRatio(Currency(1));
        Line.SetQtyDiffRatio(Line.QtyDifference);
    } else {
        Line.SetQtyDiffRatio(CurOrZero(q, "QTYDIFFERENTRATIO"));
    }
}

// Reads a saved document into the work list. The new flag is cleared first, otherwise SetItemNo
// would fetch present stock for each stored line.
void TAdjustItem::LoadLines()
{
    FCosts.clear();
    FIsNew = false;
    Line.SetItemNo(QString());
    Line.SetNoUnitLookup(true);
    // Switches both flags off on every way out, including an exception from a query. Left on, they
    // would stop later edits from being costed.
    struct Restore {
        TAdjustItemDet& l;
        ~Restore() { l.SetNoUnitLookup(false); l.SetLoading(false); }
    } restore{Line};
    Line.SetLoading(true);
    LoadTotalValue(ItemAdjID);
    ExecSQLValues(*FSql, QStringLiteral("Execute procedure Set_ItemAdjTotalValue ?"), {ItemAdjID});
    FSql->Close();
    Line.ItemRecords.clear();
    TIBSQL& q = *FSql2;
    ExecSQLValues(q, QStringLiteral("Select d.Seq, d.ItemNo, d.QtyDifference, d.ValueDifference, d.ItemHistID, "
                                    "d.WarehouseID, d.ItemUnit, d.UnitRatio, d.QtyDifferentRatio from ItAdjDet d "
                                    "Where d.ITEMADJID = ? order by d.Seq"),
                  {ItemAdjID});
    for (; !q.Eof(); q.Next()) {
        ReadStoredLine(q, true);
        TItemRecord r = Line.LineRecord();
        // Old and new side start equal, so a line nobody touches stands in the list as no change.
        r.OldQty = r.NewQty;
        r.OldValue = r.NewValue;
        r.OldWarehouseID = r.NewWarehouseID;
        r.ItemType = Line.ItemType < 0 ? 0 : Line.ItemType;
        r.UnitRatio = Currency(1);
        AddItemRecord(Line.ItemRecords, r);
    }
    q.Close();
}

// Recomputes the saved lines after a change of date or mode and writes them back. A stored value
// adjustment is skipped, because its values were entered and not derived from cost.
void TAdjustItem::Recalculate()
{
    if (!(FIsNew || !FAdjustValue) || !FSql)
        return;
    TIBSQL& q = *FSql2;
    ExecSQLValues(q, QStringLiteral("Select * from ItAdjDet Where ItemAdjID = ? order by Seq"), {ItemAdjID});
    // All rows are copied and the cursor closed before the loop, which updates the same table.
    // RatioNull is kept apart because CurOrZero turns a null into zero.
    struct Row {
        int Seq, HistID, Wh;
        QString ItemNo, Unit;
        Currency QtyDiff, Ratio, QtyDiffRatio, ValueDiff, NewQty, NewValue;
        bool RatioNull;
    };
    std::vector<Row> rows;
    for (; !q.Eof(); q.Next())
        rows.push_back({q.FieldByName(QStringLiteral("SEQ")).AsInteger(), IntOr(q, "ITEMHISTID", -1),
                        IntOr(q, "WAREHOUSEID", 0), q.FieldByName(QStringLiteral("ITEMNO")).AsString(),
                        q.FieldByName(QStringLiteral("ITEMUNIT")).AsString(), CurOrZero(q, "QTYDIFFERENCE"),
                        CurOrZero(q, "UNITRATIO"), CurOrZero(q, "QTYDIFFERENTRATIO"), CurOrZero(q, "VALUEDIFFERENCE"),
                        CurOrZero(q, "NEWQTY"), CurOrZero(q, "NEWVALUE"),
                        q.FieldByName(QStringLiteral("QTYDIFFERENTRATIO")).IsNull()});
    q.Close();
    for (const Row& r : rows) {
        const int h = FAdjustValue ? r.HistID : -1;
        Line.Seq = r.Seq;
        Line.ItemHistID = r.HistID;
        Line.SetItemNo(r.ItemNo);
        Line.SetQtyDifference(r.QtyDiff);
        // Loading keeps SetUnit from looking up the unit; the stored ratio then replaces the 1 it
        // sets.
        Line.SetLoading(true);
        Line.SetUnit(r.Unit);
        Line.SetLoading(false);
        Line.SetUnitRatio(r.Ratio);
        Line.SetQtyDiffRatio(r.RatioNull ? r.QtyDiff : r.QtyDiffRatio);
        // Must come after the quantity setters, which may have replaced it with a fresh cost. The
        // snapshot below needs the stored value so that the total moves by the right amount.
        Line.ValueDifference = r.ValueDiff;
        Line.SetWarehouseID(r.Wh);
        Line.SetWarehouseID2(r.Wh);
        // The record the work list holds for the line is the old side of the change.
        const int at = FindItemRecord(Line.ItemRecords, Line.LineRecord());
        Line.BuildOldRecord();
        if (at >= 0)
            Line.OldItemRecord = Line.ItemRecords[size_t(at)];
        if (FIsNew) {
            // Current quantity follows the entered figures and precedes the current value, which
            // depends on the cost just computed. In a value adjustment, a new value of 500 against
            // a current 450 ends as a difference of 50.
            Line.SetNewQty(r.NewQty);
            Line.SetNewValue(r.NewValue);
            Line.SetCurrentQty(GetItemQuantity(*FSql, r.ItemNo, FAdjDate, h));
            Line.SetCurrentValue(Line.ComputeCurrentValue());
            Line.ApplyLine();
            ExecSQLValues(*FSql,
                          QStringLiteral("Update ItAdjDet Set CurrentQty = ?, QtyDifference = ?, CurrentValue = ?, "
                                         "ValueDifference = ?, QtyDifferentRatio = ? Where ItemAdjID = ? and seq = ?"),
                          {Cur(Line.CurrentQty), Cur(Line.QtyDifference), Cur(Line.CurrentValue),
                           Cur(Line.ValueDifference), Cur(Line.QtyDiffRatio), ItemAdjID, r.Seq});
        } else {
            // On a stored document the quantity difference stands and only its cost is taken
            // again.
            Line.RecalcCost();
            Line.ApplyLine();
            ExecSQLValues(*FSql,
                          QStringLiteral("Update ItAdjDet Set QtyDifference = ?, ValueDifference = ?, "
                                         "QtyDifferentRatio = ? Where ItemAdjID = ? and seq = ?"),
                          {Cur(Line.QtyDifference), Cur(Line.ValueDifference), Cur(Line.QtyDiffRatio), ItemAdjID,
                           r.Seq});
        }
        FSql->Close();
    }
}

// Switching a saved document to quantity mode means its values must come from cost again. Value
// mode and new documents need nothing here.
void TAdjustItem::Refresh()
{
    if (FAdjustValue || FIsNew)
        return;
    Recalculate();
}

// Each row debits or credits its inventory account with its value and the adjustment account with
// the opposite. Rows worth 100 and 50 give +150 on inventory and -150 on adjustment. The lines are
// rebuilt from scratch, and rollOverAccount comes back empty unless a roll-over line was added.
void TAdjustItem::BuildJournal(QString& rollOverAccount)
{
    Require(!Line.ItemRecords.empty(), "The item list is empty");
    Require(!AdjAccount.isEmpty(), "No adjustment account");
    rollOverAccount.clear();
    JournalLines.clear();
    struct Row {
        Currency Value;
        QString Account;
        int Dept, Project;
    };
    std::vector<Row> rows;
    TIBSQL& q = *FSql2;
    ExecSQLValues(q, QStringLiteral("Select a.ValueDifference, b.InventoryGLAccnt, a.DeptID, a.ProjectID from ItAdjDet a "
                                    "Inner Join Item b On b.ItemNo = a.ItemNo Where ItemAdjID = ? order by a.Seq"),
                  {ItemAdjID});
    for (; !q.Eof(); q.Next())
        rows.push_back({CurOrZero(q, "VALUEDIFFERENCE"), q.Fields(1).AsString(), IntOr(q, "DEPTID", 0),
                        IntOr(q, "PROJECTID", 0)});
    q.Close();
    const auto inventoryLines = [&] {
        for (const Row& r : rows) {
            Require(!r.Account.isEmpty(), "An item has no inventory account");
            FLedgerPoster->AddOrMergeLine(JournalLines, JournalLine(r.Account, r.Value, r.Value));
        }
    };
    // Only this side carries the department and project of the row; the inventory side has none.
    const auto adjustmentLines = [&] {
        for (const Row& r : rows)
            FLedgerPoster->AddOrMergeLine(JournalLines, JournalLine(AdjAccount, -r.Value, -r.Value, r.Project, r.Dept));
    };
    // The sign of the total decides which side is listed first; the amounts are the same either
    // way. TotalValue must therefore be up to date.
    if (TotalValue.Raw() > 0) {
        inventoryLines();
        adjustmentLines();
        ExecSQLValues(q, QStringLiteral("select DIFFROTOACC, Production, ROAccount, DIFFROAMOUNT from ItemAdj "
                                        "where ItemAdjId = ?"),
                      {ItemAdjID});
        // The roll-over needs both header switches at 1 and a non-zero amount. An amount of 20
        // adds -20 to the adjustment account and +20 to the roll-over account, so the journal
        // still balances.
        const bool rollOver = !q.Eof() && IntOr(q, "PRODUCTION", 0) == 1 && IntOr(q, "DIFFROTOACC", 0) == 1 &&
                              !IsZero(CurOrZero(q, "DIFFROAMOUNT"));
        // Account and amount are copied before the close because q is used again for the default
        // account.
        const QString account = q.Eof() ? QString() : q.FieldByName(QStringLiteral("ROACCOUNT")).AsString();
        const Currency amount = q.Eof() ? Currency() : CurOrZero(q, "DIFFROAMOUNT");
        q.Close();
        if (rollOver) {
            rollOverAccount = account;
            if (rollOverAccount.isEmpty()) {
                // The job-costing default account: defined, a leaf and not suspended.
                rollOverAccount = GetRolloverJCAccount(q);
                CheckJobCostingAccount(q, rollOverAccount);
            }
            FLedgerPoster->AddOrMergeLine(JournalLines, JournalLine(AdjAccount, -amount, -amount));
            FLedgerPoster->AddLine(JournalLines, JournalLine(rollOverAccount, amount, amount));
        }
    } else {
        adjustmentLines();
        inventoryLines();
    }
    if (!IsZero(SumJournalLines(JournalLines)))
        throw Exception(MSG_ERROR_DE.Text());
}

QString TAdjustItem::JournalText() const
{
    return Description.isEmpty() ? TypeItemAdjustment.Text() : Description;
}

// BuildJournal must have filled the lines; with none, nothing is posted. User and journal number
// are required even then.
void TAdjustItem::PostJournal(TIBDatabase* database, TIBTransaction* transaction)
{
    Require(UserID >= 0, "No user");
    Require(GLHistID >= 0, "No journal number");
    if (JournalLines.empty())
        return;
    TJurnalRec header(GLHistID, QString(), QString(), Description, FAdjDate, Variant(), ItemAdjID, UserID);
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(transaction);
    FLedgerPoster->Post(q, header, JournalText(), JournalLines);
}

// Remembered costs are dropped first, as posting stock can change them. The costing method comes
// from the lines loaded earlier.
void TAdjustItem::PostItems(TIBDatabase* database, TIBTransaction* transaction)
{
    FCosts.clear();
    if (Line.ItemRecords.empty())
        return;
    Require(!CostMethod.isEmpty(), "No costing method");
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(transaction);
    FItemPoster->PostAdjustment(q, ItemAdjID, FAdjDate, WarehouseID, FAdjustValue, CostMethod, JournalText(),
                                Line.ItemRecords);
}

// Removes the journal, reverses the stock, then deletes the rows that hang on the adjustment and
// last the adjustment itself. The steps share the bound transaction and no commit is issued here,
// so the caller decides whether they stand.
void TAdjustItem::Delete()
{
    Require(ItemAdjID >= 0, "No adjustment");
    Require(UserID >= 0, "No user");
    Require(GLHistID >= 0, "No journal number");
    Require(FAdjDate.Value() != 0, "No adjustment date");
    TIBSQL& q = *FSql;
    {
        TJurnalRec header(GLHistID, QString(), QString(), QStringLiteral("Delete ADJ"), FAdjDate, Variant(0), ItemAdjID,
                          UserID);
        header.SetDeleteMark(true);
        TJurnalLineList lines;
        // The journal to be removed is identified by the header with its delete mark; the single
        // line carries no amount.
        TJurnalLineRec line = JournalLine(AdjAccount, Currency(), Currency());
        line.Description = QStringLiteral("Delete AV");
        line.TransDate = FAdjDate;
        TPost_IT remover;
        remover.AddLine(lines, line);
        remover.PostJournal(q, header, lines);
    }
    ExecSQLValues(*FSql2, QStringLiteral("Select * from ItAdjDet Where ItemAdjID = ? order by Seq"), {ItemAdjID});
    std::vector<std::tuple<int, int, QString, Currency, Currency, int>> rows;
    for (; !FSql2->Eof(); FSql2->Next())
        rows.emplace_back(FSql2->FieldByName(QStringLiteral("SEQ")).AsInteger(), IntOr(*FSql2, "ITEMHISTID", -1),
                          FSql2->FieldByName(QStringLiteral("ITEMNO")).AsString(), CurOrZero(*FSql2, "QTYDIFFERENCE"),
                          CurOrZero(*FSql2, "VALUEDIFFERENCE"), IntOr(*FSql2, "WAREHOUSEID", 0));
    FSql2->Close();
    // With Loading on, the setters keep the stored quantity and value instead of costing them
    // anew, so the reversal matches what was saved.
    Line.SetLoading(true);
    for (const auto& [seq, hist, item, qty, value, wh] : rows) {
        Line.Seq = seq;
        Line.ItemHistID = hist;
        Line.SetItemNo(item);
        Line.SetQtyDifference(qty);
        Line.ValueDifference = value;
        Line.SetWarehouseID(wh);
        Line.WarehouseID2 = wh;
        // The snapshot holds the stored line, which ClearLine then turns into the old side of a
        // removal.
        Line.BuildOldRecord();
        Line.ClearLine();
    }
    Line.SetLoading(false);
    PostItems(FDatabase, FTransaction);
    if (RollOver)
        ExecSQLValues(q, QStringLiteral("delete from MfShtRO where (ROReffID = ?) and (ROType = 2)"), {ItemAdjID});
    // An opening-balance entry taken away here leaves the item's opening figures to the
    // entries that remain.
    QStringList openingItems;
    // The affected items are collected before the delete, since these rows are what links them to
    // the adjustment.
    ExecSQLValues(q, QStringLiteral("select ItemNo from ItemOBList where ItemAdjID = ?"), {ItemAdjID});
    for (; !q.Eof(); q.Next())
        openingItems << q.Fields(0).AsString();
    q.Close();
    ExecSQLValues(q, QStringLiteral("delete from ItemOBList where ItemAdjID = ?"), {ItemAdjID});
    DeleteSNHistoryOf(q, QStringLiteral("ItAdjDet"), QStringLiteral("ItemAdjID"), QString(), ItemAdjID);
    ExecSQLValues(q, QStringLiteral("Delete from ItAdjDet Where ItemAdjID = ?"), {ItemAdjID});
    // A stock count that made the adjustment keeps no link to it.
    ExecSQLValues(q, QStringLiteral("Delete from StockOpnameDetail Where AdjID = ?"), {ItemAdjID});
    ExecSQLValues(q, QStringLiteral("Delete from ItemAdj Where ItemAdjID = ?"), {ItemAdjID});
    // Runs after the entries are gone, so Load sees only the remaining ones and the item's
    // quantity, cost and control quantity are set from those.
    for (const QString& itemNo : openingItems) {
        ItemOB::TItemOpeningBalance remaining;
        remaining.ItemNo = itemNo;
        TDetailOBList entries;
        remaining.Load(q, entries);
        ExecSQLValues(q, QStringLiteral("update Item set Quantity = ?, Cost = ?, QtyControl = ? where ItemNo = ?"),
                      {QVariant::fromValue(remaining.TotalQty), QVariant::fromValue(remaining.AverageCost),
                       QVariant::fromValue(remaining.TotalQtyControl), itemNo});
    }
    q.Close();
}

// Gives the account last used, or an empty text when the key cannot be opened or holds none. A
// stored account containing an apostrophe is deleted and treated as absent.
QString TAdjustItem::ReadLastAccount()
{
    TRegistry reg;
    if (!reg.OpenKey(QStringLiteral("\\Software\\NVR\\KestrovaVer5\\InvAdj"), true))
        return QString();
    QString account = reg.ValueExists(QStringLiteral("Account")) ? reg.ReadString(QStringLiteral("Account")) : QString();
    if (account.contains(QLatin1Char('\''))) {
        reg.DeleteValue(QStringLiteral("Account"));
        account.clear();
    }
    return account;
}

// If the key cannot be opened the account is simply not remembered; no error is raised.
void TAdjustItem::SaveLastAccount(const QString& account)
{
    TRegistry reg;
    if (reg.OpenKey(QStringLiteral("\\Software\\NVR\\KestrovaVer5\\InvAdj"), true))
        reg.WriteString(QStringLiteral("Account"), account);
}

void TAdjustItem::NextAdjustmentNumber(TIBSQL& statement, QString& number)
{
    FItemPoster->NextAdjustmentNumber(statement, number);
}

// When the line already holds this item, the answer comes from what LoadItemInfo read and no query
// is run. Any other number is checked in the database.
void TAdjustItem::CheckItemNotParent(const QString& itemNo)
{
    if (!itemNo.isEmpty() && Line.ItemFound && Line.ItemNo == itemNo) {
        if (Line.ItemHasChildren)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {itemNo}));
        return;
    }
    TPostItem::CheckItemNotParent(*FSql, itemNo);
}
