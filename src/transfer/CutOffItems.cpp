/*
 * Carries an old data file's stock into a new one as of a cut-off date. The balance steps compare
 * what the two files hold up to that date and write the difference as adjustments and transfers,
 * while the two steps for later documents copy adjustments and transfers dated after it, line by
 * line. The steps build on each other: item balances go into a home warehouse, transfers then
 * spread them over the other warehouses, and serial numbers hang on the movements and transfers
 * that stand there by then. They share the context's one statement per file, so rows are read into
 * memory and the statement closed before it is used again.
 */
#include "transfer/CutOffItems.h"
#include "core/ExactAmount.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "transfer/CutOffContext.h"
#include "transfer/CutOffText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/StockTransDM.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include <algorithm>
#include <map>
#include <memory>

namespace {

// An adjustment holds at most this many lines; the next line starts a new one.
constexpr int CutOffAdjustmentLines = 50;

// The warehouse stays a null variant when the item names none, so that TCutOffWarehouses::Home can
// tell that from a real id.
struct CutOffStockItem {
    QString itemNo;
    QVariant warehouse;
};

// The stock items of the new file that are no other item's parent, by number.
std::vector<CutOffStockItem> CutOffStockItems(TIBSQL& q)
{
    // Parent items are left out because the balances are written for the items below them; taking
    // both would risk counting the same stock at two levels.
    std::vector<CutOffStockItem> items;
    for (ExecSQLValues(q, QStringLiteral("select i.ItemNo, i.WarehouseId from Item i where i.ItemType = 0 and not exists(select 1 from "
                                         "Item c where c.ParentItem = i.ItemNo) order by i.ItemNo"));
         !q.Eof(); q.Next())
        items.push_back({q.Fields(0).AsString().trimmed(), q.Fields(1).IsNull() ? QVariant() : QVariant(q.Fields(1).AsInteger())});
    q.Close();
    return items;
}

// Quantity on hand at the date (all warehouses) and the value the file's costing gives it.
void CutOffItemBalance(TIBSQL& q, const QString& itemNo, const QDate& date, Currency& quantity, Currency& value)
{
    // Transfers need no part in this sum: over all warehouses what leaves one enters another, so
    // the item history alone gives the total.
    quantity = SelectCurrency(q, QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = ? and TxDate <= ?"),
                              {itemNo, date});
    q.Close();
    // With nothing on hand the value is set to zero and the costing is not asked, so an item at
    // quantity 0 never brings a left-over value across.
    value = quantity == Currency() ? Currency()
                                   : SelectCurrency(q, QStringLiteral("select coalesce(Cost, 0) from GET_ITEMCOST(?, ?, ?, -1)"),
                                                    {itemNo, date, QVariant::fromValue(quantity)});
    q.Close();
}

// The quantity of every item in every warehouse at the date, read in one pass: its movements there
// and the transfers into and out of it (as the per-warehouse balance of the file counts them).
std::map<std::pair<QString, int>, Currency> CutOffStockByWarehouse(TIBSQL& q, const QDate& date)
{
    std::map<std::pair<QString, int>, Currency> stock;
    // Transfer lines are turned into base units: 2 boxes with a ratio of 12 count as 24. A ratio
    // of null or 0 counts as 1, so such a line keeps its own quantity.
    const QString moved = QStringLiteral("cast(d.Quantity * coalesce(nullif(d.UnitRatio, 0), 1) as numeric(18,4))");
    // The transfer lines are read twice, once added to the destination and once taken from the
    // source. It has to be "union all", since a plain union would drop movements that happen to be
    // alike. A transfer without a warehouse lands under key -1, which then matches no id in the
    // warehouse list.
    for (ExecSQLValues(q, QStringLiteral("select X.ItemNo, X.WH, sum(X.QTY) from (select h.ItemNo, h.WarehouseId WH, h.Quantity QTY from ItemHist h "
                                         "where h.TxDate <= ? and h.WarehouseId is not null union all select d.ItemNo, w.ToWHId, %1 from WTranDet d "
                                         "join WTran w on w.TransferId = d.TransferId where w.TransferDate <= ? union all select d.ItemNo, "
                                         "w.FromWHId, -%1 from WTranDet d join WTran w on w.TransferId = d.TransferId where w.TransferDate <= ?) X "
                                         "group by 1, 2")
                              .arg(moved),
                       {date, date, date});
         !q.Eof(); q.Next())
        stock[{q.Fields(0).AsString().trimmed(), q.Fields(1).IsNull() ? -1 : q.Fields(1).AsInteger()}] = q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency();
    q.Close();
    return stock;
}

// True only when the costing method stored in Company.Reserved3 is exactly FIFO after trimming;
// null or other text counts as not layered.
bool CutOffFileIsFIFO(TIBSQL& q)
{
    const QString method = SelectText(q, QStringLiteral("select first 1 trim(coalesce(Reserved3, '')) from Company"));
    q.Close();
    return method == QLatin1String("FIFO");
}

} // namespace

// The ids are kept in ascending order, as Home looks them up with a binary search; dropping the
// "order by" would make it miss warehouses that exist.
TCutOffWarehouses::TCutOffWarehouses(TIBSQL& q)
{
    for (ExecSQLValues(q, QStringLiteral("select WarehouseId from WareHs order by WarehouseId")); !q.Eof(); q.Next())
        FIds.push_back(q.Fields(0).AsInteger());
    q.Close();
}

// Picks the warehouse that takes an item's whole opening stock before it is spread. The balance
// step and the by-warehouse step must both get their answer here, or the transfers would start
// from a warehouse that never received the stock.
int TCutOffWarehouses::Home(const QVariant& itemWarehouse) const
{
    // The item's own warehouse counts only if the file really has it; an id that is not in the
    // list falls through to the lowest one.
    if (!itemWarehouse.isNull() && std::binary_search(FIds.begin(), FIds.end(), itemWarehouse.toInt()))
        return itemWarehouse.toInt();
    // Without any warehouse the answer is 0, the same value the queries below use for a missing
    // warehouse.
    return FIds.empty() ? 0 : FIds.front();
}

// Rebuilds the cost layers still open at the date by replaying receipts from oldest to newest.
// Example: receipts of 8 at 5 and 12 at 6 with 10 gone out. The first receipt is used up and
// leaves 2 to consume, the second gives up those 2, and one layer of 10 worth 60 remains.
std::vector<TImport_ItemBalance::Layer> TImport_ItemBalance::OpenLayers(const QString& itemNo, Currency onHand, Currency total)
{
    TIBSQL& q = Context->OldSQL();
    const QDate date = Context->GetCutOffDate();
    // What went out up to the date takes the oldest layers first.
    Currency consumed = -SelectCurrency(q, QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = ? and Quantity < 0 "
                                                          "and TxDate <= ?"),
                                        {itemNo, date});
    q.Close();
    std::vector<Layer> layers;
    // What the layers still have to cover; the loop ends once it reaches zero.
    Currency wanted = onHand;
    // The query makes a unit cost of both kinds of row: for type 'A' the stored cost is that of
    // the whole line and is divided by the quantity, for the others it is taken as the unit cost
    // already. The quantity > 0 condition also keeps that division from meeting a zero. The id
    // settles the order within one day.
    ExecSQLValues(q, QStringLiteral("select Quantity, iif(TxType = 'A', cast(coalesce(Cost, 0) / Quantity as numeric(18,4)), coalesce(Cost, 0)) "
                                    "from ItemHist where ItemNo = ? and Quantity > 0 and TxDate <= ? order by TxDate, ItemHistId"),
                  {itemNo, date});
    for (; !q.Eof() && wanted > Currency(); q.Next()) {
        Currency quantity = q.Fields(0).AsCurrency();
        const Currency unit = q.Fields(1).AsCurrency();
        // A receipt that went out completely leaves no layer, also when it is used up exactly.
        if (consumed >= quantity) {
            consumed -= quantity;
            continue;
        }
        // This is the first receipt only partly used. From here on nothing is left to consume, so
        // later receipts count in full.
        quantity -= consumed;
        consumed = Currency();
        const Currency taken = quantity < wanted ? quantity : wanted;
        // Both raw amounts carry the factor 10000, so their product carries it twice and is
        // divided by it once. 10 at 6 is 100000 * 60000 / 10000 = 600000, which is 60.0000.
        layers.push_back({taken, RawRatio({taken.Raw(), unit.Raw()}, {10000}, RoundingPolicy::CutOffLayerValue)});
        wanted -= taken;
    }
    q.Close();
    // If the receipts do not account for the quantity on hand, the layers are given up and the
    // stock goes over as one line with the costing's total, so quantity and value still agree with
    // the old file.
    if (wanted > Currency() || layers.empty())
        return {{onHand, total}};
    // The costing's own total, to the last ten-thousandth, on the newest layer.
    Currency sum;
    for (const Layer& l : layers)
        sum += l.Value;
    // Rounded layer values need not add up to the total. With layers of 20.00 and 30.00 and a
    // total of 50.01 the last one becomes 30.01.
    layers.back().Value += total - sum;
    return layers;
}

// Closes the adjustment being filled. It can be called with nothing pending: without lines nothing
// is saved and FWritten stays as it was.
void TImport_ItemBalance::SaveAdjustment()
{
    if (!FAdjustment)
        return;
    if (FLineCount > 0) {
        FAdjustment->SaveAdjustment();
        FWritten = true;
    }
    // A count of 0 is what tells WriteLines to open a new adjustment.
    FLineCount = 0;
}

// Adds one item to the running adjustment, opening or changing it as needed. The layers of one
// item are never divided over two adjustments, because a failing item must be taken back as a
// whole from the one still open.
void TImport_ItemBalance::WriteLines(const QString& itemNo, int warehouse, const std::vector<Layer>& lines)
{
    // The check looks ahead by the whole item: with 48 lines held, 2 more fill the adjustment to
    // 50, while 3 more save it first and go into the next. A change of warehouse also saves, as
    // the header names just one.
    if (FLineCount > 0 && (FLineCount + int(lines.size()) > CutOffAdjustmentLines || warehouse != FWarehouse))
        SaveAdjustment();
    FWarehouse = warehouse;
    // The count is also still 0 when the first item of an adjustment failed, and then the header
    // is simply opened again for the next item.
    if (FLineCount == 0) {
        FAdjustment->OpenAdjustment(-1);
        FAdjustment->EnteredAdjNo = MakeCutOffNumber(QStringLiteral("ItemAdj"), QStringLiteral("AdjNo"), FCounter);
        FAdjustment->SetAdjDate(TDateTime::FromQDate(Context->GetCutOffDate()));
        FAdjustment->SetAdjAccount(GetOpeningBalanceEquity(Context->NewSQL()));
        Context->NewSQL().Close();
        // The lines carry a value difference of their own besides the quantity, so the adjustment
        // has to be one that adjusts value.
        FAdjustment->SetAdjustValue(true);
        FAdjustment->SetDescription(CutOffText::STR_ITEM_OPENING_BALANCE.Text());
        FAdjustment->SetWarehouseID(warehouse);
    }
    // "posted" holds the finished lines of this item and "i" the line being filled, or -1 between
    // lines. Together they tell the handler what has to be undone.
    std::vector<int> posted;
    int i = -1;
    try {
        for (const Layer& l : lines) {
            i = FAdjustment->AppendLine();
            FAdjustment->SetLineItemNo(i, itemNo);
            FAdjustment->SetLineWarehouseID(i, warehouse);
            FAdjustment->SetLineQtyDifference(i, l.Quantity);
            FAdjustment->SetLineValueDifference(i, l.Value);
            FAdjustment->PostLine(i);
            posted.push_back(i);
            // Once posted, the line belongs to the list; without this reset a failure in the next
            // AppendLine would cancel a line that is already posted.
            i = -1;
        }
    } catch (const std::exception& e) {
        // The item is carried whole or not at all.
        if (i >= 0)
            FAdjustment->CancelLine(i);
        // Deleting from the last to the first keeps the indices still to come valid, even if later
        // lines move up when one goes.
        for (auto p = posted.rbegin(); p != posted.rend(); ++p)
            FAdjustment->DeleteLine(*p);
        // The failure is logged and not passed on, so the other items are still carried. The line
        // count is left alone, since none of this item's lines remain.
        LogError(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffText::STR_ITEM.Text(), itemNo, QString::fromUtf8(e.what())}));
        return;
    }
    FLineCount += int(posted.size());
}

// Works in two passes: first it finds the difference between the files for each item and groups it
// by home warehouse, then it writes the groups. Nothing is written during the first pass, so the
// comparison sees the new file as it was found.
void TImport_ItemBalance::Execute()
{
    const QDate date = Context->GetCutOffDate();
    const std::vector<CutOffStockItem> items = CutOffStockItems(Context->NewSQL());
    // Layers are worth rebuilding only if both files cost by FIFO. If the method is switched in
    // either direction, each item goes over as a single line with its total value.
    const bool layered = CutOffFileIsFIFO(Context->OldSQL()) && CutOffFileIsFIFO(Context->NewSQL());
    auto adjustment = std::make_unique<TdmAdjustItem>(nullptr, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    adjustment->IsRegisterEvent = false;
    adjustment->ByOpeningBalance = true;
    adjustment->ConnectDatabase();
    // FAdjustment only borrows the module owned by the local pointer, for use by WriteLines and
    // SaveAdjustment. That is why it is set back to null before the owner lets go.
    FAdjustment = adjustment.get();
    // One adjustment (or more) per home warehouse, its lines in the header's warehouse.
    std::map<int, std::vector<std::pair<QString, std::vector<Layer>>>> byWarehouse;
    const TCutOffWarehouses warehouses(Context->NewSQL());
    for (const CutOffStockItem& item : items) {
        Currency oldQuantity, oldValue, newQuantity, newValue;
        CutOffItemBalance(Context->OldSQL(), item.itemNo, date, oldQuantity, oldValue);
        CutOffItemBalance(Context->NewSQL(), item.itemNo, date, newQuantity, newValue);
        // Only the difference is written: an old balance of 10 worth 100 against 4 worth 40 in the
        // new file gives a line of 6 worth 60. Stock the new file already holds is not doubled.
        const Currency quantity = oldQuantity - newQuantity, value = oldValue - newValue;
        // A difference in value alone also counts; it becomes a line with quantity 0.
        if (quantity != Currency() || value != Currency()) {
            const int home = warehouses.Home(item.warehouse);
            const bool newEmpty = newQuantity == Currency() && newValue == Currency();
            // The layers describe the complete old stock, so they fit only when the new file has
            // nothing of the item yet. Against a partial balance, or with a zero or negative old
            // quantity, the plain difference goes over as one line.
            byWarehouse[home].push_back({item.itemNo, layered && newEmpty && oldQuantity > Currency()
                                                          ? OpenLayers(item.itemNo, oldQuantity, oldValue)
                                                          : std::vector<Layer>{{quantity, value}}});
        }
        Context->StepProgress();
    }
    // The map is ordered by warehouse, so all items of a warehouse come together and the header
    // changes once per warehouse instead of back and forth.
    for (const auto& [warehouse, lines] : byWarehouse)
        for (const auto& [itemNo, layers] : lines)
            WriteLines(itemNo, warehouse, layers);
    // The last adjustment is usually not full, and no further WriteLines call would save it.
    SaveAdjustment();
    FAdjustment = nullptr;
    adjustment.reset();
    if (FWritten) {
        // The histories are rebuilt after all adjustments are saved and before the commit, so both
        // land in the same transaction. If no adjustment was saved, both are skipped.
        Context->RebuildNewHistories();
        if (Context->CommitEachStep)
            TReffCutOff::CommitAndRestart(Context->NewTransaction());
    }
}

// Moves stock out of the home warehouses until each warehouse of the old file holds what it held
// there. It creates no stock, so the item balances must already be in the new file when it runs.
void TcuItemByWarehouse::Execute()
{
    const QDate date = Context->GetCutOffDate();
    TIBSQL& src = Context->OldSQL();
    TIBSQL& dst = Context->NewSQL();
    std::vector<int> warehouses;
    for (ExecSQLValues(src, QStringLiteral("select WarehouseId from WareHs order by WarehouseId")); !src.Eof(); src.Next())
        warehouses.push_back(src.Fields(0).AsInteger());
    src.Close();
    // With fewer than two warehouses there is nowhere to move stock to.
    if (warehouses.size() < 2)
        return;
    // (from, to) -> lines of (item, quantity), in the order met.
    std::map<std::pair<int, int>, std::vector<std::pair<QString, Currency>>> moves;
    // Both files are read in one pass each, so the loop over items and warehouses below is only
    // map lookups instead of a query per pair.
    const std::map<std::pair<QString, int>, Currency> held = CutOffStockByWarehouse(src, date);
    const std::map<std::pair<QString, int>, Currency> holding = CutOffStockByWarehouse(dst, date);
    const auto quantityOf = [](const std::map<std::pair<QString, int>, Currency>& stock, const QString& itemNo, int warehouse) {
        const auto it = stock.find({itemNo, warehouse});
        return it == stock.end() ? Currency() : it->second;
    };
    const TCutOffWarehouses homes(dst);
    for (const CutOffStockItem& item : CutOffStockItems(dst)) {
        const int home = homes.Home(item.warehouse);
        for (int warehouse : warehouses) {
            // The home warehouse is not compared: it gives or takes the difference of all the
            // others and is left with the remainder.
            if (warehouse == home)
                continue;
            // Example with home 1: the old file has 6 in warehouse 1 and 4 in 2, the new one 10 in
            // 1. Warehouse 2 lacks 4, so 4 move from 1 to 2. If warehouse 2 held 7 instead, the
            // result would be -3 and 3 would move back to 1.
            const Currency lacking = quantityOf(held, item.itemNo, warehouse) - quantityOf(holding, item.itemNo, warehouse);
            if (lacking > Currency())
                moves[{home, warehouse}].push_back({item.itemNo, lacking});
            else if (lacking < Currency())
                moves[{warehouse, home}].push_back({item.itemNo, -lacking});
        }
        Context->StepProgress();
    }
    if (moves.empty())
        return;
    TdmStockTrans transfer(nullptr, Context->UserID, -1, &Context->NewTransaction(), &Context->NewDatabase());
    transfer.IsRegisterEvent = false;
    transfer.ConnectDatabase();
    int counter = 0;
    // Each pair of warehouses becomes one transfer with all its items, as source and destination
    // stand in the header.
    for (const auto& [pair, lines] : moves) {
        transfer.OpenTransfer(-1);
        transfer.SetTransferNo(MakeCutOffNumber(QStringLiteral("WTran"), QStringLiteral("TransferNo"), counter));
        transfer.SetTransferDate(TDateTime::FromQDate(date));
        transfer.SetDescription(QStringLiteral("CutOff"));
        transfer.SetFromWHID(pair.first);
        transfer.SetToWHID(pair.second);
        for (const auto& [itemNo, quantity] : lines) {
            const int i = transfer.AppendLine();
            transfer.SetLineItemNo(i, itemNo);
            transfer.SetLineQuantity(i, quantity);
            transfer.PostLine(i);
        }
        transfer.SaveTransfer();
        Context->StepProgress();
    }
    TReffCutOff::CommitAndRestart(Context->NewTransaction());
}

namespace {

// Every document of the list written under its savepoint, with a statement on the old file for
// its lines; true when any was written.
template <class Header, class Write>
bool CutOffCopyDocuments(TReffCutOff& context, TImportCutoff& step, const TResString& kind, const std::vector<Header>& headers, Write write)
{
    // This statement is separate from the context's shared ones, and the writer may run it several
    // times for one document: first for the lines, then for the serial numbers of each line.
    TIBSQL lines;
    lines.SetDatabase(&context.OldDatabase());
    lines.SetTransaction(&context.OldTransaction());
    bool written = false;
    for (const Header& h : headers) {
        // The "|=" form always calls WriteDocument. Written as "written || ..." it would stop
        // copying after the first document that succeeds.
        written |= step.WriteDocument(kind, h.number, [&] { write(h, lines); });
        context.StepProgress();
    }
    return written;
}

// The serial numbers of an old movement or transfer line on the new one.
void CutOffCopySerialNumbers(TReffCutOff& context, TIBSQL& old, const QVariant& oldHist, int newHist)
{
    // There is nothing to copy if the old line had no history, and nowhere to put it if the new
    // line has none; CutOffLineHistories reports the latter as -1.
    if (oldHist.isNull() || newHist <= 0)
        return;
    struct Serial { int snId; Currency quantity; int sign; };
    std::vector<Serial> serials;
    for (ExecSQLValues(old, QStringLiteral("select SNID, Quantity, coalesce(SNSign, 0) from SNHistory where ItemHistId = ? order by SNID"), {oldHist});
         !old.Eof(); old.Next())
        serials.push_back({old.Fields(0).AsInteger(), old.Fields(1).AsCurrency(), old.Fields(2).AsInteger()});
    old.Close();
    TIBSQL& q = context.NewSQL();
    for (const Serial& s : serials) {
        // The SNID is taken over unchanged, so a serial number must have the same id in both
        // files. Matching on movement and number replaces an existing row instead of adding a
        // second one for the same number.
        ExecSQLValues(q, QStringLiteral("update or insert into SNHistory (ItemHistId, SNID, Quantity, SNSign) values (?, ?, ?, ?) "
                                        "matching (ItemHistId, SNID)"),
                      {newHist, s.snId, QVariant::fromValue(s.quantity), s.sign});
        q.Close();
    }
}

// The item-history ids of a new document's lines, in line order.
std::vector<int> CutOffLineHistories(TIBSQL& q, const QString& sql, int id)
{
    // A line without a history keeps its place as -1. Skipping it would shift the rest and put
    // serial numbers on the wrong lines.
    std::vector<int> result;
    for (ExecSQLValues(q, sql, {id}); !q.Eof(); q.Next())
        result.push_back(q.Fields(0).IsNull() ? -1 : q.Fields(0).AsInteger());
    q.Close();
    return result;
}

// Keeps null apart from 0, which AsInteger alone would not necessarily do, so callers can leave an
// empty field unset.
QVariant CutOffOptionalInteger(TIBSQL& q, int field)
{
    return q.Fields(field).IsNull() ? QVariant() : QVariant(q.Fields(field).AsInteger());
}

} // namespace

void TImport_ItemAdjAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Strictly after the date, because movements on the date itself are already in the opening
    // balance. Production adjustments and those that an ActionActivity row points to are left out.
    // The order by date and id writes the documents in the sequence in which they moved stock.
    sql = QStringLiteral("select a.ItemAdjId, a.AdjNo, a.AdjDate, a.AdjAccount, a.Description, coalesce(a.WarehouseId, 0), coalesce(a.AdjCheck, 0) "
                         "from ItemAdj a where coalesce(a.Production, 0) = 0 and a.AdjDate > ? and not exists(select 1 from ActionActivity "
                         "where ReduceStockID = a.ItemAdjId or AddScrapID = a.ItemAdjId) order by a.AdjDate, a.ItemAdjId");
    values = {Context->GetCutOffDate()};
}

// Copies each adjustment as a new document with its old number and date. One module serves all of
// them, and opening it with -1 starts the next document.
bool TImport_ItemAdjAfter::ImportRows(TIBSQL& source)
{
    struct Header { int id; QString number; TDateTime date; QString account; QString description; int warehouse; bool value; };
    std::vector<Header> headers;
    for (; !source.Eof(); source.Next())
        headers.push_back({source.Fields(0).AsInteger(), source.Fields(1).AsString().trimmed(), source.Fields(2).AsDateTime(),
                           source.Fields(3).AsString().trimmed(), source.Fields(4).AsString(), source.Fields(5).AsInteger(),
                           source.Fields(6).AsInteger() == 1});
    source.Close();
    TdmAdjustItem dm(nullptr, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    TReffCutOff& context = *Context;
    return CutOffCopyDocuments(*Context, *this, CutOffText::STR_KIND_ITEM_ADJUSTMENT, headers, [&dm, &context](const Header& h, TIBSQL& lines) {
        dm.OpenAdjustment(-1);
        dm.EnteredAdjNo = h.number;
        dm.SetAdjDate(h.date);
        dm.SetAdjAccount(h.account, TdmAdjustItem::TAccountSource::Carried);
        dm.SetAdjustValue(h.value);
        dm.SetDescription(h.description);
        dm.SetWarehouseID(h.warehouse);
        ExecSQLValues(lines, QStringLiteral("select d.ItemNo, d.ItemUnit, d.QtyDifference, d.ValueDifference, coalesce(d.WarehouseId, 0), "
                                            "d.DeptId, p.ProjectNo, coalesce(d.QtyControl, 0), d.ItemHistId from ItAdjDet d left join Project p "
                                            "on p.ProjectId = d.ProjectId where d.ItemAdjId = ? order by d.Seq"),
                      {h.id});
        struct Line { QString item; QString unit; Currency quantity, value; int warehouse; QVariant dept, project; Currency control; QVariant hist; };
        std::vector<Line> rows;
        // All lines are read before any is written, because the same statement is needed again
        // further down for their serial numbers.
        for (; !lines.Eof(); lines.Next())
            rows.push_back({lines.Fields(0).AsString().trimmed(), lines.Fields(1).AsString().trimmed(), lines.Fields(2).AsCurrency(),
                            lines.Fields(3).AsCurrency(), lines.Fields(4).AsInteger(), CutOffOptionalInteger(lines, 5),
                            lines.Fields(6).IsNull() ? QVariant() : QVariant(lines.Fields(6).AsString()), lines.Fields(7).AsCurrency(),
                            CutOffOptionalInteger(lines, 8)});
        lines.Close();
        for (const Line& l : rows) {
            const int i = dm.AppendLine();
            dm.SetLineItemNo(i, l.item);
            // An empty unit is not set, so the line keeps the one it got with the item number.
            if (!l.unit.isEmpty())
                dm.SetLineUnit(i, l.unit);
            dm.SetLineWarehouseID(i, l.warehouse);
            dm.SetLineQtyDifference(i, l.quantity);
            // The value difference goes over only if the old header was marked as adjusting value
            // (AdjCheck = 1).
            if (h.value)
                dm.SetLineValueDifference(i, l.value);
            if (!l.dept.isNull())
                dm.SetLineDeptID(i, l.dept.toInt());
            if (!l.project.isNull())
                dm.SetLineProjectNo(i, l.project.toString().trimmed());
            if (l.control != Currency())
                dm.SetLineQtyControl(i, l.control);
            dm.PostLine(i);
        }
        dm.SaveAdjustment();
        // The new history ids can be read only after saving. Both lists are ordered by Seq, so the
        // position is what ties an old line to its new one.
        const std::vector<int> histories = CutOffLineHistories(context.NewSQL(), QStringLiteral("select ItemHistId from ItAdjDet where "
                                                                                               "ItemAdjId = ? order by Seq"),
                                                               dm.Header().ItemAdjID);
        for (size_t k = 0; k < rows.size() && k < histories.size(); ++k)
            CutOffCopySerialNumbers(context, lines, rows[k].hist, histories[k]);
    });
}

// Takes only transfers after the date; earlier ones are already reflected in the stock per
// warehouse that the balance steps set up.
void TImport_ItemTransferAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    sql = QStringLiteral("select TransferId, TransferNo, TransferDate, Description, coalesce(FromWHId, 0), coalesce(ToWHId, 0) from WTran "
                         "where TransferDate > ? order by TransferDate, TransferId");
    values = {Context->GetCutOffDate()};
}

// Follows the same pattern as the adjustments, but transfer lines need not have a history id of
// their own, so one may have to be made before serial numbers can be attached.
bool TImport_ItemTransferAfter::ImportRows(TIBSQL& source)
{
    struct Header { int id; QString number; TDateTime date; QString description; int from, to; };
    std::vector<Header> headers;
    for (; !source.Eof(); source.Next())
        headers.push_back({source.Fields(0).AsInteger(), source.Fields(1).AsString().trimmed(), source.Fields(2).AsDateTime(),
                           source.Fields(3).AsString(), source.Fields(4).AsInteger(), source.Fields(5).AsInteger()});
    source.Close();
    TdmStockTrans dm(nullptr, Context->UserID, -1, &Context->NewTransaction(), &Context->NewDatabase());
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    TReffCutOff& context = *Context;
    return CutOffCopyDocuments(*Context, *this, CutOffText::STR_KIND_ITEM_TRANSFER, headers, [&dm, &context](const Header& h, TIBSQL& lines) {
        dm.OpenTransfer(-1);
        dm.SetTransferNo(h.number);
        dm.SetTransferDate(h.date);
        dm.SetDescription(h.description);
        dm.SetFromWHID(h.from);
        dm.SetToWHID(h.to);
        ExecSQLValues(lines, QStringLiteral("select ItemNo, ItemUnit, Quantity, coalesce(QtyControl, 0), ItemHistId from WTranDet "
                                            "where TransferId = ? order by Seq"),
                      {h.id});
        struct Line { QString item; QString unit; Currency quantity; Currency control; QVariant hist; };
        std::vector<Line> rows;
        for (; !lines.Eof(); lines.Next())
            rows.push_back({lines.Fields(0).AsString().trimmed(), lines.Fields(1).AsString().trimmed(), lines.Fields(2).AsCurrency(),
                            lines.Fields(3).AsCurrency(), CutOffOptionalInteger(lines, 4)});
        lines.Close();
        for (const Line& l : rows) {
            const int i = dm.AppendLine();
            dm.SetLineItemNo(i, l.item);
            if (!l.unit.isEmpty())
                dm.SetLineUnit(i, l.unit);
            dm.SetLineQuantity(i, l.quantity);
            if (l.control != Currency())
                dm.SetLineQtyControl(i, l.control);
            dm.PostLine(i);
        }
        dm.SaveTransfer();
        TIBSQL& q = context.NewSQL();
        const std::vector<int> histories = CutOffLineHistories(q, QStringLiteral("select ItemHistId from WTranDet where TransferId = ? "
                                                                                 "order by Seq"),
                                                               dm.Header().TransferID);
        // Borrows the history reader to fetch the Seq of each new line in the same order, since
        // the update below needs it to address one line.
        const std::vector<int> seqs = CutOffLineHistories(q, QStringLiteral("select Seq from WTranDet where TransferId = ? order by Seq"),
                                                          dm.Header().TransferID);
        for (size_t k = 0; k < rows.size() && k < histories.size(); ++k) {
            // An old line without a history id carried no serial numbers, so no new id is drawn
            // for it.
            if (rows[k].hist.isNull())
                continue;
            int hist = histories[k];
            // The id has to be stored on the line as well: the serial number rows reach a transfer
            // only through WTranDet.ItemHistId and would otherwise belong to nothing.
            if (hist <= 0) {
                hist = SelectInteger(q, QStringLiteral("select ItemHistID from GetItemHistID"));
                q.Close();
                ExecSQLValues(q, QStringLiteral("update WTranDet set ItemHistId = ? where TransferId = ? and Seq = ?"),
                              {hist, dm.Header().TransferID, seqs[k]});
                q.Close();
            }
            CutOffCopySerialNumbers(context, lines, rows[k].hist, hist);
        }
    });
}

// ------------------------------------------------------------------ serial numbers in stock

std::vector<TImport_SN::Holding> TImport_SN::SerialStock(TIBSQL& q, const QString& itemNo, const QDate& date)
{
    // A movement carries its numbers with its sign (1 in, -1 out); a transfer line carries them
    // (sign 0) out of its source warehouse and into its destination.
    std::vector<Holding> result;
    // Date and item are bound three times, once for each part of the union. Numbers whose ins and
    // outs cancel in a warehouse are dropped, and a missing warehouse counts as 0, so the result
    // lists only what is really held, or negative where more went out than came in.
    for (ExecSQLValues(q, QStringLiteral("select X.SNID, X.WH, sum(X.QTY) from (select s.SNID, coalesce(h.WarehouseId, 0) WH, "
                                         "cast(s.Quantity * s.SNSign as numeric(18,4)) QTY from SNHistory s join ItemHist h on "
                                         "h.ItemHistId = s.ItemHistId where h.ItemNo = ? and h.TxDate <= ? union all select s.SNID, "
                                         "coalesce(w.ToWHId, 0), s.Quantity from SNHistory s join WTranDet d on d.ItemHistId = s.ItemHistId "
                                         "join WTran w on w.TransferId = d.TransferId where d.ItemNo = ? and w.TransferDate <= ? union all "
                                         "select s.SNID, coalesce(w.FromWHId, 0), -s.Quantity from SNHistory s join WTranDet d on "
                                         "d.ItemHistId = s.ItemHistId join WTran w on w.TransferId = d.TransferId where d.ItemNo = ? and "
                                         "w.TransferDate <= ?) X group by 1, 2 having sum(X.QTY) <> 0 order by 1, 2"),
                       {itemNo, date, itemNo, date, itemNo, date});
         !q.Eof(); q.Next())
        result.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsCurrency()});
    q.Close();
    return result;
}

// Adds to a number already on the movement instead of replacing it: with 2 there, adding 3 leaves
// 5. That is why id and number are bound twice, once for the row and once to look up the present
// quantity.
void TImport_SN::AddSerial(TIBSQL& q, int itemHistId, int snId, Currency quantity, int sign)
{
    ExecSQLValues(q, QStringLiteral("update or insert into SNHistory (ItemHistId, SNID, Quantity, SNSign) values (?, ?, coalesce((select "
                                    "Quantity from SNHistory where ItemHistId = ? and SNID = ?), 0) + ?, ?) matching (ItemHistId, SNID)"),
                  {itemHistId, snId, itemHistId, snId, QVariant::fromValue(quantity), sign});
    q.Close();
}

// Brings the serial numbers of one item in line with the old file in three stages: put missing
// numbers on receipts, let transfers carry them to the right warehouse, and log what is left.
// "lacking" is kept up to date throughout and says at any moment what is still wrong.
bool TImport_SN::PlaceItem(const QString& itemNo)
{
    const QDate date = Context->GetCutOffDate();
    TIBSQL& q = Context->NewSQL();
    // (number, warehouse) -> what the new file lacks there (negative: holds too much).
    std::map<std::pair<int, int>, Currency> lacking;
    for (const Holding& h : SerialStock(Context->OldSQL(), itemNo, date))
        lacking[{h.SNID, h.WarehouseId}] += h.Quantity;
    // An item without serial numbers in the old stock is left as it is in the new file.
    if (lacking.empty())
        return false;
    for (const Holding& h : SerialStock(q, itemNo, date))
        lacking[{h.SNID, h.WarehouseId}] -= h.Quantity;
    bool written = false;

    // Into stock: the numbers lacking over all warehouses go on the incoming movements up to the
    // date, newest first, as far as each has units without a number.
    struct Movement { int id; int warehouse; Currency free; };
    std::vector<Movement> movements;
    for (ExecSQLValues(q, QStringLiteral("select h.ItemHistId, coalesce(h.WarehouseId, 0), h.Quantity - coalesce((select sum(s.Quantity) "
                                         "from SNHistory s where s.ItemHistId = h.ItemHistId), 0) from ItemHist h where h.ItemNo = ? and "
                                         "h.Quantity > 0 and h.TxDate <= ? order by h.TxDate desc, h.ItemHistId desc"),
                       {itemNo, date});
         !q.Eof(); q.Next())
        movements.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsCurrency()});
    q.Close();
    // Receipts are needed only for what is missing overall. A number that is short by 1 in
    // warehouse 2 and over by 1 in warehouse 1 totals 0 here and is left to the transfers.
    std::map<int, Currency> total;
    for (const auto& [key, quantity] : lacking)
        total[key.first] += quantity;
    // The position in the receipts is shared by all numbers, so each one goes on where the last
    // stopped and a receipt is filled up before the next is touched.
    size_t m = 0;
    for (auto& [snId, quantity] : total) {
        while (quantity > Currency() && m < movements.size()) {
            Movement& mv = movements[m];
            // A receipt is also passed over if it had no room from the start, because numbers
            // already on it cover its quantity.
            if (mv.free <= Currency()) {
                ++m;
                continue;
            }
            const Currency placed = quantity < mv.free ? quantity : mv.free;
            AddSerial(q, mv.id, snId, placed, 1);
            mv.free -= placed;
            quantity -= placed;
            // The number counts as arrived where the receipt went, not where it is missing. If it
            // is short by 1 in warehouse 2 and the receipt is in warehouse 1, the entry for 1
            // becomes -1, and that surplus is what the transfers below carry over.
            lacking[{snId, mv.warehouse}] -= placed;
            written = true;
        }
    }

    // Between warehouses: the cut-off transfers up to the date carry the numbers from where the
    // new file holds too many to where it lacks them.
    struct Line { int transfer; int seq; QVariant hist; int from, to; Currency free; };
    // "free" is the line's quantity in base units less the numbers already on it, so a transfer
    // never carries more numbers than goods.
    std::vector<Line> lines;
    for (ExecSQLValues(q, QStringLiteral("select d.TransferId, d.Seq, d.ItemHistId, coalesce(w.FromWHId, 0), coalesce(w.ToWHId, 0), "
                                         "cast(d.Quantity * coalesce(nullif(d.UnitRatio, 0), 1) as numeric(18,4)) - coalesce((select "
                                         "sum(s.Quantity) from SNHistory s where s.ItemHistId = d.ItemHistId), 0) from WTranDet d join WTran w "
                                         "on w.TransferId = d.TransferId where d.ItemNo = ? and w.TransferDate <= ? order by w.TransferDate, "
                                         "d.TransferId, d.Seq"),
                       {itemNo, date});
         !q.Eof(); q.Next())
        lines.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).IsNull() ? QVariant() : QVariant(q.Fields(2).AsInteger()),
                         q.Fields(3).AsInteger(), q.Fields(4).AsInteger(), q.Fields(5).AsCurrency()});
    q.Close();
    for (Line& l : lines) {
        for (auto& [key, quantity] : lacking) {
            if (l.free <= Currency())
                break;
            if (key.second != l.to || quantity <= Currency())
                continue;
            // Looked up with find, because the index operator would add an empty entry to the map
            // being walked.
            const auto surplus = lacking.find({key.first, l.from});
            if (surplus == lacking.end() || surplus->second >= Currency())
                continue;
            // The smallest of three amounts decides: with 3 missing, a surplus of 2 and room for
            // 5, only 2 are placed. More would turn the surplus into a new shortage.
            Currency placed = quantity < -surplus->second ? quantity : -surplus->second;
            if (l.free < placed)
                placed = l.free;
            // The drawn id stays in "l.hist", so further numbers on the same line share it.
            if (l.hist.isNull()) {
                l.hist = SelectInteger(q, QStringLiteral("select ItemHistID from GetItemHistID"));
                q.Close();
                ExecSQLValues(q, QStringLiteral("update WTranDet set ItemHistId = ? where TransferId = ? and Seq = ?"), {l.hist, l.transfer, l.seq});
                q.Close();
            }
            // Sign 0 marks a transfer row; SerialStock counts it out of the source and into the
            // destination by itself.
            AddSerial(q, l.hist.toInt(), key.first, placed, 0);
            l.free -= placed;
            quantity -= placed;
            // The surplus is negative, so adding brings it towards zero just as the subtraction
            // does for the shortage.
            surplus->second += placed;
            written = true;
        }
    }

    // What the new file's stock had no room for.
    for (const auto& [key, quantity] : lacking)
        if (quantity != Currency()) {
            // Both directions are logged: a positive quantity is missing in that warehouse, a
            // negative one is held there in excess. The text is looked up because the map knows
            // only the id.
            const QString number = SelectText(q, QStringLiteral("select SerialNumber from SerialNumbers where SNID = ?"), {key.first});
            q.Close();
            LogError(Format(CutOffText::STR_LOG_LINE.Text(),
                            {CutOffText::STR_SERIAL_NUMBER.Text(), itemNo + QLatin1Char('/') + number,
                             Format(CutOffText::STR_SERIAL_NOT_PLACED.Text(), {FormatFloat(QStringLiteral("#,##0.####"), quantity.ToDouble()),
                                                                                QString::number(key.second)})}));
        }
    return written;
}

void TImport_SN::Execute()
{
    QStringList items;
    TIBSQL& src = Context->OldSQL();
    // The item numbers are collected first, since PlaceItem runs its own queries on this same
    // statement.
    for (ExecSQLValues(src, QStringLiteral("select ItemNo from Item where ManageSN = 1 and ItemType = 0 order by ItemNo")); !src.Eof(); src.Next())
        items << src.Fields(0).AsString().trimmed();
    src.Close();
    bool written = false;
    for (const QString& itemNo : items) {
        written |= PlaceItem(itemNo);
        Context->StepProgress();
    }
    if (written && Context->CommitEachStep)
        TReffCutOff::CommitAndRestart(Context->NewTransaction());
}

// ------------------------------------------------------------------ control quantities

void TImport_ControlQtyBalance::WriteWarehouse(int warehouse, const std::vector<std::pair<QString, Currency>>& lines)
{
    // The day before the date, before anything else of the new file (whose stock starts at the
    // date), so that the unit in and out leaves no value and no cost layer behind.
    const QDate date = Context->GetCutOffDate().addDays(-1);
    const QString account = GetOpeningBalanceEquity(Context->NewSQL());
    Context->NewSQL().Close();
    // Every block of up to 50 items gets a pair of adjustments: 120 items make blocks of 50, 50
    // and 20, so six documents.
    for (size_t start = 0; start < lines.size(); start += CutOffAdjustmentLines) {
        const size_t end = std::min(lines.size(), start + CutOffAdjustmentLines);
        // The unit goes in before it goes out, so the second adjustment finds the stock it takes
        // away.
        for (const bool in : {true, false}) {
            TdmAdjustItem dm(nullptr, Context->UserID, &Context->NewTransaction(), &Context->NewDatabase());
            dm.IsRegisterEvent = false;
            dm.ByOpeningBalance = true;
            dm.ConnectDatabase();
            dm.OpenAdjustment(-1);
            dm.EnteredAdjNo = MakeCutOffNumber(QStringLiteral("ItemAdj"), QStringLiteral("AdjNo"), FCounter);
            dm.SetAdjDate(TDateTime::FromQDate(date));
            dm.SetAdjAccount(account);
            dm.SetAdjustValue(in);
            dm.SetDescription(CutOffText::STR_ITEM_OPENING_BALANCE.Text());
            dm.SetWarehouseID(warehouse);
            for (size_t k = start; k < end; ++k) {
                const auto& [itemNo, control] = lines[k];
                const int i = dm.AppendLine();
                dm.SetLineItemNo(i, itemNo);
                dm.SetLineWarehouseID(i, warehouse);
                // One unit in and one out cancel, so the quantity on hand is unchanged and only
                // the control quantity remains.
                dm.SetLineQtyDifference(i, Currency(in ? 1 : -1));
                // Only the incoming unit is given a value; the outgoing adjustment is not opened
                // as one that adjusts value.
                if (in)
                    dm.SetLineValueDifference(i, Currency(100));
                // The control quantity goes on the line whose direction has the same sign, and on
                // that one only. A control of 5 stands on the unit going in, a control of -3 on
                // the unit going out; on both lines it would count twice.
                if (in ? control > Currency() : control < Currency())
                    dm.SetLineQtyControl(i, control);
                dm.PostLine(i);
            }
            dm.SaveAdjustment();
        }
    }
}

// Compares the control quantity per item and warehouse in both files and has WriteWarehouse post
// the differences. All comparing is done before the first adjustment is written.
void TImport_ControlQtyBalance::Execute()
{
    const QDate date = Context->GetCutOffDate();
    TIBSQL& src = Context->OldSQL();
    TIBSQL& dst = Context->NewSQL();
    // Leaves early if the old file never used control quantities, which saves a balance query in
    // each file for every pair of item and warehouse.
    if (!SelectExists(src, QStringLiteral("select first 1 1 from ItemHist where coalesce(QtyControl, 0) <> 0 union all select first 1 1 "
                                          "from WTranDet where coalesce(QtyControl, 0) <> 0"))) {
        src.Close();
        return;
    }
    src.Close();
    std::vector<int> warehouses;
    for (ExecSQLValues(src, QStringLiteral("select WarehouseId from WareHs order by WarehouseId")); !src.Eof(); src.Next())
        warehouses.push_back(src.Fields(0).AsInteger());
    src.Close();
    const QString control = QStringLiteral("select coalesce(ControlQty, 0) from GET_ITEMBALANCEWH(?, ?, ?)");
    std::map<int, std::vector<std::pair<QString, Currency>>> byWarehouse;
    for (const CutOffStockItem& item : CutOffStockItems(dst)) {
        for (int warehouse : warehouses) {
            // The difference is signed: an old 5 against a new 2 gives 3, and an old 0 against a
            // new 4 gives -4, which takes the surplus back.
            const Currency lacking = SelectCurrency(src, control, {date, item.itemNo, warehouse}) -
                                     SelectCurrency(dst, control, {date, item.itemNo, warehouse});
            src.Close();
            dst.Close();
            if (lacking != Currency())
                byWarehouse[warehouse].push_back({item.itemNo, lacking});
        }
        Context->StepProgress();
    }
    for (const auto& [warehouse, lines] : byWarehouse) {
        WriteWarehouse(warehouse, lines);
        Context->StepProgress();
    }
    // With no difference found, nothing was written and the rebuild can be skipped.
    if (!byWarehouse.empty()) {
        Context->RebuildNewHistories();
        if (Context->CommitEachStep)
            TReffCutOff::CommitAndRestart(Context->NewTransaction());
    }
}
