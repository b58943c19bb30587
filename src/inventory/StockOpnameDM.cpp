#include "StockOpnameDM.h"

#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityEvents.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "rtl/DateTime.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "imports/XlsReader.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/ImportSNDM.h"
#include "inventory/ItemText.h"
#include "inventory/StockText.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSet>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringDecoder>
#include <QtCore/QVariant>

#include <algorithm>
#include <optional>

using namespace ProjectResourceString;
using namespace StockText;

namespace {

// The largest quantity a count takes: the largest whole money value.
constexpr int64_t LargestWhole = 922337203685477LL;

} // namespace

// ------------------------------------------------------------------ TdmStockOpname

TdmStockOpname::TdmStockOpname(QObject* owner, TIBTransaction* transaction, int userID, int countID, TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database), FID(countID)
{
}

TdmStockOpname::~TdmStockOpname()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
    FAdjust[0].reset();
    FAdjust[1].reset();
    FCostSQL.reset();
    FCostsSQL.reset();
    FCountedSQL.reset();
    FValueSQL.reset();
    FLastCostSQL.reset();
    FLookupSQL.reset();
}

namespace {
// What an open count follows: the adjustments it makes, the counts and the warehouses.
QStringList CountEventNames()
{
    return {QStringLiteral("ITEM_ADJUSTMENT"), QStringLiteral("STOCK_OPNAME"), QStringLiteral("WAREHOUSES")};
}
} // namespace

void TdmStockOpname::ConnectDatabase()
{
    ConnectSession();
    // A count made without a window in a caller's transaction has nobody to tell.
    if (IsRegisterEvent && OwnsTransaction() && !FEvents)
        FEvents = NewDocumentListener(this, FDatabase, CountEventNames(), [this](const QString& name) { EventAlert(name); });
    Reopen(false);
}

// The listener follows the open count by its own name; another user's save of it is marked and
// taken at the clerk's next change.
void TdmStockOpname::RegisterCountEvents()
{
    FChangedByOther = false;
    if (!FEvents)
        return;
    ReplaceRecordEvents(FEvents, {QStringLiteral("STOCK_OPNAME")},
                        FStored ? QStringList{QStringLiteral("STOCK_OPNAME%1").arg(FID)} : QStringList(), CountEventNames());
}

void TdmStockOpname::EventAlert(const QString& eventName)
{
    if (eventName == QLatin1String("WAREHOUSES")) {
        // The warehouse a new count is being entered for is no longer offered (deleted or
        // suspended): the count names none until the clerk picks one.
        if (FIsNew && FWarehouseID >= 0) {
            TGoneValues gone(FDatabase, FTransaction);
            if (gone.Gone(FWarehouseID, "select 1 from WareHs where WarehouseID = ? and coalesce(Suspended, 0) = 0") ||
                (FWarehouseID == 0 && !SelectExists(gone.Statement(),
                                                    QStringLiteral("select 1 from WareHs where WarehouseID = 0 and "
                                                                   "coalesce(Suspended, 0) = 0"))))
                FWarehouseID = -1;
        }
        if (OnWarehousesChanged)
            OnWarehousesChanged();
        return;
    }
    if (FStored && eventName == QStringLiteral("STOCK_OPNAME%1").arg(FID))
        FChangedByOther = true;
}

void TdmStockOpname::Reopen(bool keepItems)
{
    StartTransaction();
    FModified = false;
    FLinks.clear();
    TIBSQL& q = *FSQL;
    if (FID < 0) {
        FIsNew = true;
        FStored = false;
        FID = SelectInteger(q, QStringLiteral("Select STOCKOPNAMEID from GetSTOCKOPNAMEID"));
        FStockDate = Date();
        FCollector.clear();
        // The company's first warehouse (0 in a company made by the program); a company that
        // keeps several names the counted one in the window.
        FWarehouseID = SelectInteger(q, QStringLiteral("select coalesce(min(WarehouseID), 0) from WareHs where WarehouseID >= 0"));
        FSummary.clear();
        RegisterCountEvents();
        if (OnSetCaptionForm)
            OnSetCaptionForm(NEW_STOCK_OPNAME.Text());
    } else {
        ExecSQLValues(q, QStringLiteral("select STOCKDATE, COLECTOR, SUMMARY, WAREHOUSEID from StockOpname where ID = ?"), {FID});
        if (q.Eof()) {
            q.Close();
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        FStockDate = q.Fields(0).AsDateTime();
        FCollector = q.Fields(1).AsString();
        FSummary = q.Fields(2).AsString();
        FWarehouseID = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        q.Close();
        FIsNew = false;
        FStored = true;
        LoadLinks();
        RegisterCountEvents();
        if (OnSetCaptionForm)
            OnSetCaptionForm(STOCK_OPNAME.Text() + QLatin1Char(' ') + FormatDateTime(QStringLiteral("dd mmm yyyy"), FStockDate));
    }
    if (!keepItems) {
        FItems.clear();
        if (OnNewCount)
            OnNewCount(FIsNew);
        if (OnShowWarehouse) {
            const TPreferenceData* p = GetPreferenceData();
            OnShowWarehouse(p && p->MultiWarehouse);
        }
    }
}

void TdmStockOpname::LoadLinks()
{
    FLinks.clear();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select d.ADJID, a.AdjNo, a.AdjDate, a.Description, a.AdjCheck from StockOpnameDetail d "
                                    "inner join ItemAdj a on a.ItemAdjId = d.AdjId where d.ID = ? order by d.ADJID"),
                  {FID});
    for (; !q.Eof(); q.Next()) {
        TStockOpnameLink l;
        l.AdjID = q.Fields(0).AsInteger();
        l.AdjNo = q.Fields(1).AsString();
        l.AdjDate = q.Fields(2).AsDateTime();
        l.Description = q.Fields(3).AsString();
        l.AdjCheck = q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger();
        l.AdjType = l.AdjCheck == 1 ? TYPE_VALUE_ADJ.Text() : TYPE_QTY_ADJUSTMENT.Text();
        FLinks.push_back(l);
    }
    q.Close();
}

// A saved count is locked on its first change; only its collector can change then.
void TdmStockOpname::BeginEdit()
{
    if (!FIsNew && !FModified) {
        TPost_StockOpname poster;
        if (!poster.LockRecord(*FSQL, FID, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        FSQL->Close();
        // Another user saved the count since it was read: the clerk is told, and the count is
        // read again (under the lock now held) before his change is taken.
        // The module's own save raises the count's event too: a count stored as it is shown was
        // changed by nobody else.
        if (FChangedByOther) {
            const auto shown = [this] {
                QStringList parts{QString::number(FStockDate.Value()), FCollector, FSummary, QString::number(FWarehouseID)};
                for (const TStockOpnameLink& l : FLinks)
                    parts << QString::number(l.AdjID);
                return parts;
            };
            const QStringList before = shown();
            Reopen(true);
            if (shown() != before) {
                if (InformRefreshToUser)
                    ShowTransactionChangedMsg(parent());
                if (OnReloaded)
                    OnReloaded();
            }
        }
    }
    FModified = true;
}

void TdmStockOpname::SetStockDate(TDateTime d)
{
    if (!FIsNew)
        return;
    BeginEdit();
    FStockDate = d;
}

void TdmStockOpname::SetCollector(const QString& c)
{
    BeginEdit();
    FCollector = c.left(100);
}

// The warehouse the count's differences are posted to and its stock read from: the one the
// count names (a company without the warehouse selector keeps its first one, warehouse 0 in a
// company made by the program).
int TdmStockOpname::CountWarehouse() const
{
    return FWarehouseID;
}

// A company without the warehouse selector counts the item's whole stock, wherever it lies.
bool TdmStockOpname::CountsOneWarehouse() const
{
    const TPreferenceData* p = GetPreferenceData();
    return p && p->MultiWarehouse && FWarehouseID >= 0;
}

void TdmStockOpname::SetWarehouseID(int id)
{
    if (!FIsNew)
        return;
    BeginEdit();
    FWarehouseID = id;
}

void TdmStockOpname::ApplyEntryRules(TStockOpnameItem& item)
{
    item.Status = 0;
    const QString typed = item.ItemNo.trimmed();
    if (typed.isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    // One prepared statement, bound: the number as typed, then upper-cased, each through the
    // item's key, then any other letter case through the index of upper-cased numbers. A parent
    // is an item whose number some other item names as its parent, exactly as stored. The hidden
    // root of the item tree is no item to count.
    const QString upperTyped = typed.toUpper();
    if (!FLookupSQL) {
        FLookupSQL = std::make_unique<TIBSQL>();
        FLookupSQL->SetDatabase(FDatabase);
        FLookupSQL->SetTransaction(FTransaction);
        FLookupSQL->SetSQLText(QStringLiteral(
            "select first 1 i.ItemNo, i.ItemType, i.Suspended, (select first 1 1 from Item c where c.ParentItem = "
            "i.ItemNo) from (select ItemNo, 1 PR from Item where ItemNo = ? union all select ItemNo, 2 from Item where "
            "ItemNo = ? union all select s.ItemNo, 3 from ITEMNOSUFFIX s where s.SUFFIX = ? and upper(s.ItemNo) = ?) k "
            "inner join Item i on i.ItemNo = k.ItemNo where coalesce(i.IsRoot, 0) = 0 order by k.PR, i.ItemNo"));
    }
    TIBSQL& q = *FLookupSQL;
    // a number longer than any item number names no item
    bool found = false;
    if (typed.size() <= 30) {
        q.Params(0).SetAsString(typed);
        q.Params(1).SetAsString(upperTyped);
        q.Params(2).SetAsString(upperTyped);
        q.Params(3).SetAsString(upperTyped);
        q.ExecQuery();
        found = !q.Eof();
    }
    if (!found) {
        q.Close();
        if (FStrict)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {typed}));
        item.Status = 4;
        item.ItemNo = typed;
        return;
    }
    const QString stored = q.Fields(0).AsString();
    const int type = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
    const bool suspended = !q.Fields(2).IsNull() && q.Fields(2).AsInteger() == 1;
    const bool parent = !q.Fields(3).IsNull();
    q.Close();
    item.ItemNo = stored;
    if (type != 0) {
        if (FStrict)
            throw Exception(MSG_ERR_NOT_INV_PART.Text());
        item.Status = 1;
    } else if (parent) {
        if (FStrict)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {stored}));
        item.Status = 2;
    } else if (suspended) {
        if (FStrict)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {stored}));
        item.Status = 3;
    }
    // Nothing is counted below zero; such a quantity is as unusable as one beyond the range.
    if (item.Status == 0 && (item.Quantity.Raw() < 0 || item.Quantity.Raw() / Currency::Scale > LargestWhole - 1)) {
        if (FStrict)
            throw Exception(COUNT_TOO_LARGE.Text());
        item.Status = 5;
    }
}

int TdmStockOpname::AddItem(const QString& itemNo, Currency quantity)
{
    if (!FIsNew)
        throw Exception(MSG_CANNOT_EDIT.Text());
    TStockOpnameItem item;
    item.ItemNo = itemNo;
    item.Quantity = quantity;
    item.TypedQuantity = QuantityText(quantity);
    ApplyEntryRules(item);
    BeginEdit();
    FItems.push_back(item);
    return int(FItems.size()) - 1;
}

void TdmStockOpname::DeleteItem(int i)
{
    if (i >= 0 && i < int(FItems.size()))
        FItems.erase(FItems.begin() + i);
}

void TdmStockOpname::CheckItemsEntered()
{
    if (FIsNew && FItems.empty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
}

QString TdmStockOpname::QuantityText(Currency v) const
{
    return FormatFloat(QStringLiteral("###0.####"), v.ToDouble());
}

int TdmStockOpname::ImportItems(const QString& fileName, const QString& separator)
{
    QFile f(fileName);
    if (!QFileInfo(fileName).isFile() || !f.open(QIODevice::ReadOnly))
        throw Exception(COUNT_FILE_NOT_FOUND.Text());
    if (!fileName.toUpper().contains(QLatin1String(".XLS")))
        return ImportItemsFromText(f.readAll(), separator);
    f.close();
    if (separator.isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {SEPARATOR.Text()}));
    // A workbook is read whole before any row is taken: one that cannot be read adds nothing.
    const TXlsLimits limits;
    TXlsSheet sheet;
    try {
        sheet = ReadXlsFirstSheet(fileName, limits);
    } catch (const EXlsError& e) {
        throw Exception(StockWorkbookFaultText(e, limits));
    }
    std::vector<QStringList> rows;
    for (QStringList& cells : sheet.Rows)
        if (std::any_of(cells.begin(), cells.end(), [](const QString& c) { return !c.trimmed().isEmpty(); }))
            rows.push_back(std::move(cells));
    return ImportRows(rows, separator, true);
}

// Every row read becomes an item row; rows the entry rules refuse keep their status instead of
// stopping the import. A separator must be given.
int TdmStockOpname::ImportItemsFromText(const QByteArray& content, const QString& separator)
{
    if (separator.isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {SEPARATOR.Text()}));
    const QChar delimiter = separator.at(0);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder.decode(content.startsWith("\xEF\xBB\xBF") ? content.mid(3) : content);
    if (decoder.hasError())
        text = QString::fromLatin1(content);
    std::vector<QStringList> rows;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(QLatin1Char('\r'));
        if (line.trimmed().isEmpty())
            continue;
        QStringList cells;
        QString cell;
        bool quoted = false;
        for (const QChar c : line) {
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == delimiter && !quoted) {
                cells << cell;
                cell.clear();
            } else
                cell += c;
        }
        cells << cell;
        rows.push_back(std::move(cells));
    }
    return ImportRows(rows, separator, false);
}

// The item rows of an import: the first cell the item number, the second (when there is one) the
// counted quantity. A workbook's number cell reads as a plain number (a point before any
// decimals, no grouping), whatever separators the clerk gave for a text file; any other cell
// has the thousand separators removed first.
int TdmStockOpname::ImportRows(const std::vector<QStringList>& rows, const QString& separator, bool workbook)
{
    FSeparator = separator;
    const TFormatSettings& fs = FormatSettings();
    int failed = 0;
    FStrict = false;
    try {
        for (const QStringList& cells : rows) {
            TStockOpnameItem item;
            item.ItemNo = cells.value(0).trimmed().left(100);
            if (cells.size() > 1) {
                QString qty = cells[1].trimmed();
                item.TypedQuantity = qty;
                Currency v;
                // A workbook's number cell reads as the reader writes numbers: no grouping, a point
                // before any decimals. Taken as such it is the number or refused, never read again
                // with the separators of a text file (2.00001 is no 200001).
                static const QRegularExpression numberCell(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?([eE][-+]?[0-9]+)?$"));
                if (workbook && numberCell.match(qty).hasMatch()) {
                    if (Currency::TryFromString(qty, v))
                        item.Quantity = v;
                    else
                        item.Status = 5;
                } else {
                    qty.remove(fs.ThousandSeparator);
                    qty.replace(fs.DecimalSeparator, QLatin1Char('.'));
                    bool number = false;
                    const double d = qty.toDouble(&number);
                    // A quantity that is no number is reported, never counted as nothing: a typing
                    // slip in the file must not write off the item's whole stock.
                    if (Currency::TryFromString(qty, v))
                        item.Quantity = v;
                    else if (!qty.isEmpty() || (number && std::abs(d) >= double(LargestWhole)))
                        item.Status = 5;
                }
            }
            const int status = item.Status;
            if (item.ItemNo.isEmpty()) {
                item.Status = 4;
            } else {
                ApplyEntryRules(item);
                if (status == 5 && item.Status == 0)
                    item.Status = 5;
            }
            BeginEdit();
            FItems.push_back(item);
            if (item.Status != 0)
                ++failed;
        }
    } catch (...) {
        FStrict = true;
        throw;
    }
    FStrict = true;
    return failed;
}

void TdmStockOpname::LogFailure(const TStockOpnameItem& item, const QString& message)
{
    if (FFailures.isEmpty())
        FFailures << COUNT_FAILED_HEADER.Text();
    FFailures << (item.ItemNo.isEmpty() ? message
                                        : item.ItemNo + FSeparator + item.TypedQuantity + FSeparator + message);
}

void TdmStockOpname::LogWarning(const TStockOpnameItem& item, const QString& message)
{
    if (FWarnings.isEmpty())
        FWarnings << COUNT_WARNING_HEADER.Text();
    FWarnings << (item.ItemNo.isEmpty() ? message
                                        : item.ItemNo + FSeparator + item.TypedQuantity + FSeparator + message);
}

void TdmStockOpname::StartAdjustment(int kind)
{
    FAdjust[kind] = std::make_unique<TdmAdjustItem>(nullptr, FUserID, FTransaction, FDatabase);
    TdmAdjustItem& a = *FAdjust[kind];
    a.IsRegisterEvent = false;
    a.ConnectDatabase();
    a.OpenAdjustment(-1);
    a.SetAdjDate(FStockDate);
    if (a.Header().AdjAccount.isEmpty())
        a.SetAdjAccount(GetOpeningBalanceEquity(*FSQL));
    a.SetDescription(STOCK_OPNAME.Text());
    a.SetWarehouseID(CountWarehouse());
    a.SetAdjustValue(kind == 1);
    FAdjQty[kind] = Currency();
    FAdjValue[kind] = Currency();
}

TdmAdjustItem& TdmStockOpname::Adjustment(int kind)
{
    if (!FAdjust[kind])
        StartAdjustment(kind);
    return *FAdjust[kind];
}

void TdmStockOpname::SaveAndLinkAdjustment(int kind)
{
    FlushCountedDates();
    if (kind == 0)
        FlushShortages();
    else
        FlushExcesses();
    if (!FAdjust[kind])
        return;
    TdmAdjustItem& a = *FAdjust[kind];
    if (a.LineCount() > 0) {
        a.SaveAdjustment();
        ExecSQLValues(*FSQL, QStringLiteral("insert into StockOpnameDetail (ID, ADJID) values (?, ?)"),
                      {FID, a.Header().ItemAdjID});
        FSQL->Close();
    }
    FAdjust[kind].reset();
}

// A shortage whose line the quantity adjustment would take as it stands is worked out here from
// the batched reads, with the same reads of cost and value and the same arithmetic as the
// line's own entry, and queued; the queue goes into the adjustment in one step. What the line
// would refuse (no stock left to count from, a cost the line does not take, a warehouse that
// would go below zero, an item counted twice) goes the line's own way, with its message.
bool TdmStockOpname::QueueShortage(const TCountedItemFacts& f, Currency counted)
{
    const Currency onHand = f.OnHand;
    if (!(counted < onHand) || onHand.Raw() <= 0 || FShortItems.contains(f.ItemNo))
        return false;
    FShortItems.insert(f.ItemNo);
    const Currency difference = onHand - counted;
    try {
        (void)(FAdjQty[0] + difference);
    } catch (const std::exception&) {
        return false;
    }
    const TPreferenceData* p = GetPreferenceData();
    const int lineWarehouse = CountWarehouse();
    if (!(p && p->WarehouseQtyCanBeNegative) && (f.WarehouseBalance - difference).Raw() < 0)
        return false;
    TdmAdjustItem& a = Adjustment(0);
    QString method = f.CostMethod;
    if (method.isEmpty())
        method = a.Adjustment().CompanyMethod();
    const auto prepare = [&](std::unique_ptr<TIBSQL>& s, const QString& sql) {
        if (s)
            return;
        s = std::make_unique<TIBSQL>();
        s->SetDatabase(FDatabase);
        s->SetTransaction(FTransaction);
        s->SetSQLText(sql);
    };
    const auto cost = [&](Currency quantity) { return ItemCost(f.ItemNo, quantity); };
    const Currency ratio(1);
    TItemAdjLine l;
    l.ItemNo = f.ItemNo;
    l.ItemDescription = f.Description;
    l.ItemUnit = f.Unit;
    l.UnitRatio = ratio;
    l.CostMethod = method;
    l.InventoryAccount = f.InventoryAccount;
    l.WarehouseID = lineWarehouse;
    l.CurrentQty = onHand;
    // The line first stands at no new quantity: its whole stock goes, which gives the unit cost.
    const Currency wholeDifference = Currency() * ratio - onHand;
    if (method == QLatin1String("FIFO")) {
        prepare(FValueSQL, QStringLiteral("select TotalValue from Get_Item_TotalValue(?, ?)"));
        FValueSQL->Params(0).SetAsString(f.ItemNo);
        FValueSQL->Params(1).SetAsDate(FStockDate);
        FValueSQL->ExecQuery();
        l.CurrentValue = FValueSQL->Eof() || FValueSQL->Fields(0).IsNull() ? Currency() : FValueSQL->Fields(0).AsCurrency();
        FValueSQL->Close();
    } else {
        const Currency whole = -cost(-wholeDifference);
        l.CurrentValue = onHand * (whole / wholeDifference);
    }
    l.NewQty = counted;
    l.NewQtyGiven = true;
    l.QtyDiffRatio = counted - onHand / ratio;
    l.QtyDifference = counted * ratio - onHand;
    l.ValueDifference = -cost(-l.QtyDifference);
    // A quantity taken away at a cost above zero is refused by the line unless the item is FIFO.
    if (method != QLatin1String("FIFO") && l.ValueDifference.Raw() > 0)
        return false;
    FShortages.push_back(l);
    FAdjQty[0] += difference;
    return true;
}

void TdmStockOpname::FlushShortages()
{
    if (FShortages.empty())
        return;
    std::vector<TItemAdjLine> lines;
    lines.swap(FShortages);
    Adjustment(0).AppendComputedLines(std::move(lines));
}

// An excess whose line the value adjustment would take as it stands is worked out here from the
// batched reads, priced at the item's last cost with the same reads and arithmetic as the line's
// own entry, and queued; the queue goes into the adjustment in one step. What the line handles
// otherwise (no stock to value from, FIFO items, no last cost, an item counted twice, totals
// beyond the largest money value) goes the line's own way, with its message.
bool TdmStockOpname::QueueExcess(const TCountedItemFacts& f, Currency counted)
{
    const Currency onHand = f.OnHand;
    if (!(counted > onHand) || onHand.Raw() <= 0 || FExcessItems.contains(f.ItemNo))
        return false;
    const Currency lastCost = LastCostFIFO(f.ItemNo);
    if (lastCost.Raw() <= 0)
        return false;
    // the line's own way would make the adjustment from here on too
    TdmAdjustItem& a = Adjustment(1);
    QString method = f.CostMethod;
    if (method.isEmpty())
        method = a.Adjustment().CompanyMethod();
    if (method == QLatin1String("FIFO"))
        return false;
    const Currency difference = counted - onHand;
    Currency added;
    try {
        added = difference * lastCost;
        (void)(FAdjValue[1] + added);
        (void)(FAdjQty[1] + difference);
    } catch (const std::exception&) {
        return false;
    }
    const Currency wholeCost = ItemCost(f.ItemNo, onHand);
    TItemAdjLine l;
    l.ItemNo = f.ItemNo;
    l.ItemDescription = f.Description;
    l.ItemUnit = f.Unit;
    l.UnitRatio = Currency(1);
    l.CostMethod = method;
    l.InventoryAccount = f.InventoryAccount;
    l.WarehouseID = CountWarehouse();
    l.CurrentQty = onHand;
    // The line first stands at no new quantity: its whole stock goes, which gives the unit cost.
    const Currency wholeDifference = Currency() - onHand;
    l.CurrentValue = onHand * ((Currency() - wholeCost) / wholeDifference);
    l.NewQty = counted;
    l.NewQtyGiven = true;
    l.QtyDiffRatio = counted - onHand;
    l.QtyDifference = counted - onHand;
    l.NewValue = l.CurrentValue + added;
    l.ValueDifference = l.NewValue - l.CurrentValue;
    if (l.ValueDifference.Raw() <= 0)
        return false;
    FExcessItems.insert(f.ItemNo);
    FExcesses.push_back(l);
    FAdjQty[1] += difference;
    FAdjValue[1] += added;
    return true;
}

void TdmStockOpname::FlushExcesses()
{
    if (FExcesses.empty())
        return;
    std::vector<TItemAdjLine> lines;
    lines.swap(FExcesses);
    Adjustment(1).AppendComputedLines(std::move(lines));
}

void TdmStockOpname::AddAdjustmentLine(const QString& itemNo, Currency counted, Currency onHand, Currency typed)
{
    const int kind = counted > onHand ? 1 : 0;
    const Currency difference = counted > onHand ? counted - onHand : onHand - counted;
    Currency added;
    TStockOpnameItem logged{itemNo, typed, QuantityText(typed), 0};
    if (kind == 1) {
        const Currency cost = SelectCurrency(*FSQL, QStringLiteral("select LastCost from GETLASTCOSTFIFO(?)"), {itemNo});
        if (cost.Raw() <= 0) {
            LogFailure(logged, Format(COUNT_NO_LONGER_EXISTS.Text(), {STR_COST.Text()}));
            return;
        }
        added = difference * cost;
        // An adjustment that would pass the largest money value is saved and a new one started.
        try {
            (void)(FAdjValue[kind] + added);
            (void)(FAdjQty[kind] + difference);
        } catch (const std::exception&) {
            SaveAndLinkAdjustment(kind);
        }
    } else {
        try {
            (void)(FAdjQty[kind] + difference);
        } catch (const std::exception&) {
            SaveAndLinkAdjustment(kind);
        }
    }
    TdmAdjustItem& a = Adjustment(kind);
    const int i = a.AppendLine();
    try {
        a.SetLineItemNo(i, itemNo);
        // The line takes the item's own warehouse, or none where the selector is off: the
        // difference belongs to the counted warehouse.
        if (a.Line(i).WarehouseID != CountWarehouse())
            a.SetLineWarehouseID(i, CountWarehouse());
        a.SetLineNewQty(i, counted);
        if (kind == 1)
            a.SetLineNewValue(i, a.Line(i).CurrentValue + added);
        a.PostLine(i);
    } catch (const EAbort&) {
        a.CancelLine(i);
        throw;
    } catch (const Exception& e) {
        a.CancelLine(i);
        if (e.Message() == FormatEditedByOtherMsg(STR_ITEM.Text(), itemNo))
            throw;
        LogFailure(logged, e.Message());
        return;
    }
    FAdjQty[kind] += difference;
    FAdjValue[kind] += added;
}

namespace {

// A statement kept prepared on the count's transaction, made when first needed.
TIBSQL& KeptStatement(std::unique_ptr<TIBSQL>& s, TIBDatabase* database, TIBTransaction* transaction)
{
    if (!s) {
        s = std::make_unique<TIBSQL>();
        s->SetDatabase(database);
        s->SetTransaction(transaction);
    }
    return *s;
}

} // namespace

Currency TdmStockOpname::ItemCost(const QString& itemNo, Currency quantity)
{
    if (const auto found = FReadCosts.find(itemNo); found != FReadCosts.end()) {
        if (found->second.HasWhole && found->second.WholeQty == quantity)
            return found->second.Whole;
        if (found->second.HasDifference && found->second.DifferenceQty == quantity)
            return found->second.Difference;
    }
    TIBSQL& q = KeptStatement(FCostSQL, FDatabase, FTransaction);
    q.SetSQLText(QStringLiteral("Select Cost from Get_ItemCost (?, ?, ?, ?)"));
    q.Params(0).SetAsString(itemNo);
    q.Params(1).SetAsDate(FStockDate);
    q.Params(2).SetAsCurrency(quantity);
    q.Params(3).SetAsInteger(-1);
    q.ExecQuery();
    const Currency c = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    q.Close();
    return c;
}

Currency TdmStockOpname::LastCostFIFO(const QString& itemNo)
{
    if (const auto found = FReadCosts.find(itemNo); found != FReadCosts.end() && found->second.HasLast)
        return found->second.Last;
    TIBSQL& q = KeptStatement(FLastCostSQL, FDatabase, FTransaction);
    q.SetSQLText(QStringLiteral("select LastCost from GETLASTCOSTFIFO(?)"));
    q.Params(0).SetAsString(itemNo);
    q.ExecQuery();
    const Currency c = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    q.Close();
    return c;
}

// Each item counted once whose difference the queued lines would work out has its costs read
// here: a shortage the cost of its whole stock and of the quantity taken away, an excess its
// last cost and the cost of its whole stock. These reads look at the item's own history only,
// which nothing the count does before its adjustments are saved changes for an item counted
// once, so they give what the lines would read one by one.
void TdmStockOpname::ReadCountedCosts(const std::map<QString, TCountedItemFacts>& facts)
{
    FReadCosts.clear();
    std::map<QString, int> times;
    for (const TStockOpnameItem& item : FItems)
        if (item.Status == 0)
            ++times[item.ItemNo];
    struct TAsked {
        QString ItemNo;
        std::optional<Currency> Whole, Difference;
        bool Last = false;
    };
    std::vector<TAsked> asked;
    for (const TStockOpnameItem& item : FItems) {
        if (item.Status != 0 || times[item.ItemNo] != 1)
            continue;
        const auto found = facts.find(item.ItemNo);
        if (found == facts.end())
            continue;
        const TCountedItemFacts& f = found->second;
        if (f.Type != 0 || f.Suspended || f.Parent || f.OnHand.Raw() <= 0)
            continue;
        const Currency counted = CountsOneWarehouse() ? item.Quantity + (f.OnHand - f.WarehouseOnHand) : item.Quantity;
        TAsked a;
        a.ItemNo = f.ItemNo;
        TReadCosts r;
        if (counted < f.OnHand) {
            r.WholeQty = f.OnHand;
            r.DifferenceQty = f.OnHand - counted;
            r.HasWhole = r.HasDifference = true;
            a.Whole = r.WholeQty;
            a.Difference = r.DifferenceQty;
        } else if (counted > f.OnHand) {
            r.WholeQty = f.OnHand;
            r.HasWhole = r.HasLast = true;
            a.Whole = r.WholeQty;
            a.Last = true;
        } else {
            continue;
        }
        FReadCosts[f.ItemNo] = r;
        asked.push_back(a);
    }
    // Three procedure calls an item: forty items keep a statement within the engine's 256
    // contexts.
    constexpr size_t Chunk = 40;
    TIBSQL& q = KeptStatement(FCostsSQL, FDatabase, FTransaction);
    for (size_t from = 0; from < asked.size(); from += Chunk) {
        const size_t n = std::min(Chunk, asked.size() - from);
        QString params = QStringLiteral("D DATE = ?");
        QString body;
        for (size_t k = 0; k < n; ++k) {
            params += QStringLiteral(", I%1 TYPE OF COLUMN Item.ItemNo = ?, W%1 NUMERIC(18,4) = ?, Q%1 NUMERIC(18,4) = ?, "
                                     "L%1 INTEGER = ?")
                          .arg(k);
            body += QStringLiteral(" K = %1; WC = NULL; QC = NULL; LC = NULL; "
                                   "IF (:W%1 IS NOT NULL) THEN SELECT FIRST 1 Cost FROM Get_ItemCost(:I%1, :D, :W%1, -1) INTO :WC; "
                                   "IF (:Q%1 IS NOT NULL) THEN SELECT FIRST 1 Cost FROM Get_ItemCost(:I%1, :D, :Q%1, -1) INTO :QC; "
                                   "IF (:L%1 = 1) THEN SELECT FIRST 1 LastCost FROM GETLASTCOSTFIFO(:I%1) INTO :LC; SUSPEND;")
                        .arg(k);
        }
        q.SetSQLText(QStringLiteral("EXECUTE BLOCK (") + params +
                     QStringLiteral(") RETURNS (K INTEGER, WC NUMERIC(18,4), QC NUMERIC(18,4), LC NUMERIC(18,4)) AS BEGIN") + body +
                     QStringLiteral(" END"));
        int p = 0;
        q.Params(p++).SetAsDate(FStockDate);
        for (size_t k = 0; k < n; ++k) {
            const TAsked& a = asked[from + k];
            q.Params(p++).SetAsString(a.ItemNo);
            if (a.Whole)
                q.Params(p++).SetAsCurrency(*a.Whole);
            else
                q.Params(p++).SetIsNull(true);
            if (a.Difference)
                q.Params(p++).SetAsCurrency(*a.Difference);
            else
                q.Params(p++).SetIsNull(true);
            q.Params(p++).SetAsInteger(a.Last ? 1 : 0);
        }
        q.ExecQuery();
        for (; !q.Eof(); q.Next()) {
            TReadCosts& r = FReadCosts[asked[from + size_t(q.Fields(0).AsInteger())].ItemNo];
            r.Whole = q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
            r.Difference = q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency();
            r.Last = q.Fields(3).IsNull() ? Currency() : q.Fields(3).AsCurrency();
        }
        q.Close();
    }
}

void TdmStockOpname::MarkCounted(const QString& itemNo, const QVariant& forceSN, const QVariant& noStock)
{
    FCountedDates.push_back({itemNo, forceSN, noStock});
    if (FCountedDates.size() >= 50)
        FlushCountedDates();
}

// The held counted dates, fifty items a statement; a statement that fails (an item another user
// holds) is undone whole and its items written one by one, so that the failure names its item.
void TdmStockOpname::FlushCountedDates()
{
    if (FCountedDates.empty())
        return;
    std::vector<TCountedDate> held;
    held.swap(FCountedDates);
    TIBSQL& q = KeptStatement(FCountedSQL, FDatabase, FTransaction);
    QString params = QStringLiteral("D DATE = ?");
    QString body;
    for (size_t k = 0; k < held.size(); ++k) {
        params += QStringLiteral(", I%1 TYPE OF COLUMN Item.ItemNo = ?, F%1 TYPE OF COLUMN Item.ForceSN = ?, "
                                 "N%1 TYPE OF COLUMN Item.DeliverNoStockSN = ?")
                      .arg(k);
        body += QStringLiteral(" update Item set StockOpnameDate = :D, ForceSN = :F%1, DeliverNoStockSN = :N%1 where ItemNo = :I%1;")
                    .arg(k);
    }
    try {
        q.SetSQLText(QStringLiteral("EXECUTE BLOCK (") + params + QStringLiteral(") AS BEGIN") + body + QStringLiteral(" END"));
        int p = 0;
        q.Params(p++).SetAsDate(FStockDate);
        for (const TCountedDate& c : held) {
            q.Params(p++).SetAsString(c.ItemNo);
            q.Params(p++).SetAsVariant(c.ForceSN);
            q.Params(p++).SetAsVariant(c.NoStock);
        }
        q.ExecQuery();
        q.Close();
    } catch (const std::exception&) {
        q.Close();
        for (const TCountedDate& c : held) {
            FCountedItem = c.ItemNo;
            ExecSQLValues(*FSQL, QStringLiteral("update Item set StockOpnameDate = ?, ForceSN = ?, DeliverNoStockSN = ? where ItemNo = ?"),
                          {QVariant::fromValue(FStockDate), c.ForceSN, c.NoStock, c.ItemNo});
            FSQL->Close();
        }
        FCountedItem.clear();
    }
}

// What the count needs of its items, read for many items in one statement: the item's own row
// and its quantity at the count date, keyed by the item number as stored. Nothing the count
// posts changes these before its adjustments are saved, so they are read once up front.
std::map<QString, TCountedItemFacts> TdmStockOpname::ReadCountedItems()
{
    std::map<QString, TCountedItemFacts> facts;
    QStringList keys;
    QSet<QString> seen;
    for (const TStockOpnameItem& item : FItems) {
        if (item.Status != 0)
            continue;
        const QString key = item.ItemNo;
        if (!seen.contains(key)) {
            seen.insert(key);
            keys << key;
        }
    }
    const int lineWarehouse = CountWarehouse();
    TIBSQL& q = *FSQL;
    constexpr int Chunk = 200;
    for (int from = 0; from < keys.size(); from += Chunk) {
        const QStringList part = keys.mid(from, Chunk);
        QVariantList values{QVariant::fromValue(FStockDate), QVariant::fromValue(EncodeDate(2099, 1, 1)), lineWarehouse,
                            QVariant::fromValue(FStockDate), lineWarehouse};
        for (const QString& key : part)
            values << key;
        const QString marks = QStringList(QList<QString>(part.size(), QStringLiteral("?"))).join(QStringLiteral(", "));
        ExecSQLValues(q, QStringLiteral("select i.ItemNo, i.ItemType, i.Suspended, i.ForceSN, i.ManageSN, i.DeliverNoStockSN, "
                                        "(select first 1 1 from Item c where c.ParentItem = i.ItemNo), "
                                        "(select Quantity from GetItemQuantity(i.ItemNo, cast(? as date), -1)), "
                                        "i.Unit1, i.CostMethod, i.InventoryGLAccnt, i.ItemDescription, "
                                        "(select Quantity from GET_ITEMBALANCEWH(cast(? as date), i.ItemNo, cast(? as integer))), "
                                        "(select Quantity from GET_ITEMBALANCEWH(cast(? as date), i.ItemNo, cast(? as integer))) "
                                        "from Item i where i.ItemNo in (%1)").arg(marks),
                      values);
        for (; !q.Eof(); q.Next()) {
            TCountedItemFacts f;
            f.ItemNo = q.Fields(0).AsString();
            f.Type = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
            f.Suspended = !q.Fields(2).IsNull() && q.Fields(2).AsInteger() == 1;
            f.ForceSN = q.Fields(3).IsNull() ? QVariant() : QVariant(q.Fields(3).AsInteger());
            f.ManageSN = !q.Fields(4).IsNull() && q.Fields(4).AsInteger() == 1;
            f.NoStock = q.Fields(5).IsNull() ? QVariant() : QVariant(q.Fields(5).AsInteger());
            f.Parent = !q.Fields(6).IsNull();
            f.OnHand = q.Fields(7).IsNull() ? Currency() : q.Fields(7).AsCurrency();
            f.Unit = q.Fields(8).AsString();
            f.CostMethod = q.Fields(9).AsString().trimmed();
            f.InventoryAccount = q.Fields(10).AsString();
            f.Description = q.Fields(11).AsString();
            f.WarehouseBalance = q.Fields(12).IsNull() ? Currency() : q.Fields(12).AsCurrency();
            f.WarehouseOnHand = q.Fields(13).IsNull() ? Currency() : q.Fields(13).AsCurrency();
            facts.emplace(f.ItemNo, f);
        }
        q.Close();
    }
    return facts;
}

// A shortage the counted warehouse cannot give (what was posted after the count date took
// stock from it) is refused where the company keeps warehouses from going below zero: the
// failure names the item, the warehouse and what it holds.
bool TdmStockOpname::ShortOfStock(const TCountedItemFacts& f, Currency counted, const TStockOpnameItem& item)
{
    if (!(counted < f.OnHand))
        return false;
    if (const TPreferenceData* p = GetPreferenceData(); p && p->WarehouseQtyCanBeNegative)
        return false;
    if (!((f.WarehouseBalance - (f.OnHand - counted)).Raw() < 0))
        return false;
    // The item poster's own shortage text, with the warehouse named whatever the selector.
    struct TShortageMessage : TPostItem_LastCost {
        using TPostItem::ShortageText;
    } poster;
    LogFailure(item, poster.ShortageText(*FSQL, CountWarehouse(), Currency(1), f.Unit, f.WarehouseBalance, f.ItemNo, true, true));
    return true;
}

bool TdmStockOpname::ProcessCount()
{
    FFailures.clear();
    FWarnings.clear();
    FSNWarnings = 0;
    FShortages.clear();
    FShortItems.clear();
    FExcesses.clear();
    FExcessItems.clear();
    int equal = 0;
    TIBSQL& q = *FSQL;
    QString current;
    try {
        const std::map<QString, TCountedItemFacts> facts = ReadCountedItems();
        ReadCountedCosts(facts);
        // The counted date of an item counted once and without serial numbers is held and written
        // with others; any other item's is written in its place, after what is held.
        std::map<QString, int> times;
        for (const TStockOpnameItem& item : FItems)
            ++times[item.ItemNo];
        const auto markCounted = [&](const TCountedItemFacts& f) {
            if (!f.ManageSN && times[f.ItemNo] == 1) {
                MarkCounted(f.ItemNo, f.ForceSN, f.NoStock);
                return;
            }
            FlushCountedDates();
            ExecSQLValues(q, QStringLiteral("update Item set StockOpnameDate = ?, ForceSN = ?, DeliverNoStockSN = ? where ItemNo = ?"),
                          {QVariant::fromValue(FStockDate), f.ForceSN, f.NoStock, f.ItemNo});
            q.Close();
        };
        for (const TStockOpnameItem& item : FItems) {
            current.clear();
            switch (item.Status) {
            case 1: LogFailure(item, MSG_ERR_NOT_INV_PART.Text()); continue;
            case 2: LogFailure(item, Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {ItemText::ITEM_NO.Text() + QLatin1Char(' ') + item.ItemNo})); continue;
            case 3: LogFailure(item, Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {ItemText::ITEM_NO.Text() + QLatin1Char(' ') + item.ItemNo})); continue;
            case 4: LogFailure(item, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {ItemText::ITEM_NO.Text() + QLatin1Char(' ') + item.ItemNo})); continue;
            case 5: LogFailure(item, COUNT_TOO_LARGE.Text()); continue;
            default: break;
            }
            const auto found = facts.find(item.ItemNo);
            if (found == facts.end()) {
                LogFailure(item, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {ItemText::ITEM_NO.Text() + QLatin1Char(' ') + item.ItemNo}));
                continue;
            }
            const TCountedItemFacts& f = found->second;
            const QString itemNo = f.ItemNo;
            const int type = f.Type;
            const bool suspended = f.Suspended;
            const bool manageSN = f.ManageSN;
            const bool parent = f.Parent;
            if (type != 0) {
                LogFailure(item, MSG_ERR_NOT_INV_PART.Text());
                continue;
            }
            if (suspended) {
                LogFailure(item, Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {ItemText::ITEM_NO.Text() + QLatin1Char(' ') + itemNo}));
                continue;
            }
            if (parent) {
                LogFailure(item, Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {ItemText::ITEM_NO.Text() + QLatin1Char(' ') + itemNo}));
                continue;
            }
            current = itemNo;
            // On hand as the adjustment counts it: the item's quantity at the count date. A count
            // of one warehouse of several finds the difference against that warehouse's stock
            // (transfers in and out included): the adjustment states the item's new quantity as
            // the count makes it, the rest of the item's stock elsewhere as it stands.
            const Currency onHand = f.OnHand;
            const Currency countedTotal = CountsOneWarehouse() ? item.Quantity + (onHand - f.WarehouseOnHand) : item.Quantity;
            if (onHand == countedTotal) {
                ++equal;
            } else {
                if (ShortOfStock(f, countedTotal, item)) {
                    markCounted(f);
                    continue;
                }
                if (manageSN)
                    ExecSQLValues(q, QStringLiteral("update Item set ForceSN = 0, DeliverNoStockSN = 1 where ItemNo = ?"), {itemNo});
                if (!QueueShortage(f, countedTotal) && !QueueExcess(f, countedTotal)) {
                    FlushShortages();
                    FlushExcesses();
                    AddAdjustmentLine(itemNo, countedTotal, onHand, item.Quantity);
                }
                if (manageSN) {
                    LogWarning(item, COUNT_INSERT_SN.Text());
                    ++FSNWarnings;
                }
            }
            markCounted(f);
        }
        current.clear();
        FlushCountedDates();
        FlushShortages();
        FlushExcesses();
        if (!FAdjust[0] && !FAdjust[1] && !FFailures.isEmpty())
            LogFailure(TStockOpnameItem(), COUNT_NOTHING_ADJUSTED.Text());
        SaveAndLinkAdjustment(0);
        SaveAndLinkAdjustment(1);
    } catch (const std::exception& e) {
        q.Close();
        FShortages.clear();
        FExcesses.clear();
        FCountedDates.clear();
        FReadCosts.clear();
        FAdjust[0].reset();
        FAdjust[1].reset();
        // An item whose held counted date failed is the one named.
        const QString failed = FCountedItem.isEmpty() ? current : FCountedItem;
        FCountedItem.clear();
        if (!failed.isEmpty() && IsRowLockConflict(e))
            throw Exception(FormatEditedByOtherMsg(ItemText::ITEM_NO.Text(), failed));
        throw;
    }
    FReadCosts.clear();
    if (equal == int(FItems.size())) {
        LogWarning(TStockOpnameItem(), COUNT_ALL_EQUAL.Text());
        return true;
    }
    return false;
}

void TdmStockOpname::WriteCount(bool insert)
{
    const QVariantList values{FCollector, QVariant::fromValue(FStockDate), FSummary, FWarehouseID, FID};
    if (insert)
        ExecSQLValues(*FSQL, QStringLiteral("insert into StockOpname (COLECTOR, STOCKDATE, SUMMARY, WAREHOUSEID, ID) "
                                                "values (?, ?, ?, ?, ?)"),
                      values);
    else
        ExecSQLValues(*FSQL, QStringLiteral("update StockOpname set COLECTOR = ?, STOCKDATE = ?, SUMMARY = ?, "
                                                "WAREHOUSEID = ? where ID = ?"),
                      values);
    FSQL->Close();
}

void TdmStockOpname::SaveStockOpname(bool commit)
{
    if (!FModified && !FIsNew)
        return;
    if (FIsNew && FItems.empty() && FCollector.trimmed().isEmpty())
        return;
    if (FCollector.trimmed().isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {COLLECTOR.Text()}));
    CheckItemsEntered();
    StartTransaction();
    if (FIsNew && !SelectExists(*FSQL, QStringLiteral("select WarehouseID from WareHs where WarehouseID = ?"), {FWarehouseID}))
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_WAREHOUSE.Text()}));
    bool allEqual = false;
    const QString summary = FSummary;
    try {
        RunInSavepoint(*FSQL, [&] {
            if (!FStored) {
                WriteCount(true);
                FStored = true;
            }
            if (!FItems.empty())
                allEqual = ProcessCount();
            if (!FFailures.isEmpty() || !FWarnings.isEmpty()) {
                QStringList all = FWarnings;
                if (!all.isEmpty() && !FFailures.isEmpty())
                    all << QString();
                all << FFailures;
                FSummary = all.join(QLatin1Char('\n'));
            }
            WriteCount(false);
        });
        if (commit)
            FTransaction->Commit();
    } catch (...) {
        FSQL->Close();
        if (FIsNew)
            FStored = false;
        FSummary = summary;
        if (commit && FTransaction->InTransaction() && FOwnTransaction) {
            // The savepoint undid the count; nothing of it is kept.
        }
        throw;
    }
    StartTransaction();
    const int failures = FFailures.isEmpty() ? 0 : int(FFailures.size()) - 1;
    const bool report = (!FFailures.isEmpty() || !FWarnings.isEmpty()) && !allEqual;
    FIsNew = false;
    FModified = false;
    FItems.clear();
    Reopen(true);
    if (report && (failures > 0 || FSNWarnings > 0)) {
        // The failures first, then the items still without serial numbers.
        QStringList parts;
        if (failures > 0)
            parts << QStringLiteral("* ") + Format(COUNT_FAILED.Text(), {failures});
        if (FSNWarnings > 0)
            parts << QStringLiteral("* ") + Format(COUNT_NO_SN.Text(), {FSNWarnings});
        throw Exception(parts.join(QLatin1Char('\r')) + QLatin1Char('\r') + FFailures.join(QLatin1Char('\r')));
    }
}

void TdmStockOpname::SaveAndNew()
{
    CheckItemsEntered();
    SaveStockOpname(true);
    FID = -1;
    Reopen(false);
}

void TdmStockOpname::SaveAndNext()
{
    SaveStockOpname(true);
    const Variant next = SelectValue(*FSQL, QStringLiteral("Select min(Id) from StockOpname Where ID > ?"), {FID});
    FID = next.isNull() ? -1 : next.toInt();
    Reopen(false);
}

void TdmStockOpname::SaveAndPrevious()
{
    if (!FItems.empty() || !FCollector.trimmed().isEmpty())
        SaveStockOpname(true);
    const Variant prev = SelectValue(*FSQL, QStringLiteral("select max(id) from StockOpname where Id < ?"), {FID});
    if (!prev.isNull())
        FID = prev.toInt();
    else if (!SelectExists(*FSQL, QStringLiteral("Select Id from StockOpname Where ID = ?"), {FID}))
        FID = -1;
    Reopen(false);
}

// ------------------------------------------------------------------ TdmStockOpnames

TdmStockOpnames::TdmStockOpnames(QObject* owner, TIBTransaction* transaction, int userID, TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database)
{
    SetDateFilter(true);
}

TdmStockOpnames::~TdmStockOpnames()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmStockOpnames::ConnectDatabase()
{
    ConnectSession();
    // Other users' counts keep a list window current.
    if (IsRegisterEvent && OwnsTransaction() && !FEvents)
        FEvents = NewDocumentListener(this, FDatabase, {QStringLiteral("STOCK_OPNAME")}, [this](const QString&) {
            Refresh();
            if (OnRefreshed)
                OnRefreshed();
        });
    Refresh();
}

void TdmStockOpnames::SetDateFilter(bool on)
{
    if (on || !FSQL->Database()) {
        const QDate d = QDate::currentDate();
        FromDate = EncodeDate(d.year(), d.month(), 1);
        ToDate = EncodeDate(d.year(), d.month(), d.day());
        return;
    }
    ExecSQLValues(*FSQL, QStringLiteral("select min(StockDate), max(StockDate) from StockOpname"));
    if (!FSQL->Eof() && !FSQL->Fields(0).IsNull()) {
        FromDate = FSQL->Fields(0).AsDateTime();
        ToDate = FSQL->Fields(1).AsDateTime();
    }
    FSQL->Close();
}

void TdmStockOpnames::Refresh()
{
    FRows.clear();
    if (FOwnTransaction && FTransaction->InTransaction())
        FTransaction->CommitRetaining();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select m.ID, m.StockDate, m.Colector, w.Name from StockOpname m left outer join Warehs w "
                                    "on m.WarehouseId = w.WarehouseId Where m.StockDate between ? and ? order by m.StockDate"),
                  {QVariant::fromValue(FromDate), QVariant::fromValue(ToDate)});
    for (; !q.Eof(); q.Next())
        FRows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsDateTime(), q.Fields(2).AsString(), q.Fields(3).AsString()});
    q.Close();
}

void TdmStockOpnames::DeleteStockOpname(int countID)
{
    TIBSQL& q = *FSQL;
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    if (SelectExists(q, QStringLiteral("select Id from StockOpnameDetail where Id = ?"), {countID}))
        throw Exception(Format(MSG_CANNOT_DELETE.Text(), {STOCK_OPNAME.Text()}) + QLatin1Char('\r') + MSG_TRANSACTIONS_EXIST.Text());
    try {
        ExecSQLValues(q, QStringLiteral("delete from StockOpname where ID = ?"), {countID});
        q.Close();
        if (FOwnTransaction)
            FTransaction->CommitRetaining();
    } catch (const std::exception& e) {
        q.Close();
        if (FOwnTransaction)
            FTransaction->RollbackRetaining();
        if (IsRowLockConflict(e))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    }
    Refresh();
}
