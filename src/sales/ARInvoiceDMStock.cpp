// The sales invoice module: the stock its save takes, held and checked against what the
// warehouses hold, and the lines that goods came back from.

#include "ARInvoiceDM.h"
#include "ARInvoiceDMInternal.h"

#include "core/ARInvoiceAmounts.h"
#include "ReturnText.h"

#include "core/DocumentColumns.h"
#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>
#include <algorithm>
#include <map>
#include <utility>

using namespace ProjectResourceString;
using namespace SalesAmounts;
using namespace DocumentColumns;

namespace {

bool NegativeStockAllowed()
{
    const TPreferenceData* p = GetPreferenceData();
    return p && p->WarehouseQtyCanBeNegative;
}

} // namespace

// Holds the rows of the document's stock items until commit, so that a second clerk selling
// the same item waits for this one: the stock is read once this one is committed. An item
// another clerk's save holds is waited for a moment (that save lets it go at its commit); one
// still held then is named.
void TdmARInvoice::LockItems()
{
    QStringList items;
    for (const TARInvoiceLine& l : FLines)
        if (l.ItemType == 0 && l.DOID <= 0 && !items.contains(l.ItemNo))
            items << l.ItemNo;
    if (items.isEmpty())
        return;
    // All of them in one statement; only when one is held is each tried alone, to name it.
    QVariantList values;
    for (const QString& item : items)
        values << item;
    // The items are held, not changed: a sale announces no change of the items to the other
    // workstations' item lists.
    TIBSQL& all = Statement(items.size() == 1 ? "item lock 1" : "item lock n");
    if (RetryWhileRowHeld([&] { LockRows(all, QStringLiteral("Item"), QStringLiteral("ItemNo"), values); }))
        return;
    TIBSQL& q = Statement("item lock 1");
    for (const QString& item : items) {
        try {
            LockRows(q, QStringLiteral("Item"), QStringLiteral("ItemNo"), {item});
        } catch (const std::exception& e) {
            if (!IsRowLockConflict(e))
                throw;
            throw Exception(FormatEditedByOtherMsg(STR_ITEM.Text(), item));
        }
    }
}

// Every item and warehouse the document takes from must hold what it takes, the document's
// own earlier posting given back: the company's rule on stock below zero.
void TdmARInvoice::CheckStock()
{
    FTakenHistoryIDs = 0;
    FTakenCosts.reset();
    FReadReceivableDefault.reset();
    if (!CheckStockAtSave || NegativeStockAllowed())
        return;
    using Key = std::pair<QString, int>;
    std::map<Key, Currency> wanted;
    std::vector<Key> order;
    QStringList items;
    for (const TARInvoiceLine& l : FLines) {
        if (l.ItemType != 0 || l.DOID > 0)
            continue;
        const Key k{l.ItemNo, LineWarehouse(l)};
        if (!wanted.count(k))
            order.push_back(k);
        wanted[k] += l.Quantity * l.UnitRatio;
        if (!items.contains(l.ItemNo))
            items << l.ItemNo;
    }
    if (items.isEmpty())
        return;
    // What each item holds in each warehouse its lines take from, without this document's own
    // rows: one row of one sum per item and warehouse, read in one call (for each fifty).
    // The stock is the company's stock procedure's, of every movement on file: the item history
    // and the transfers into and out of the warehouse (a transfer writes no history rows), as
    // the transfer, the adjustment and the returns count it. A line without a warehouse of its
    // own takes the invoice's; an invoice stored without one is in the company's first
    // warehouse, 0, whose history rows carry 0 like any other's: the own rows are matched by
    // their warehouse as the procedure matches them.
    constexpr size_t MergedReadContexts = 200;
    // The new lines' history numbers are taken from the series in the first read: the lines are
    // written next. The lines' costs come with it when they fit in it: the items are held, and
    // nothing the save writes before its posting changes what they cost.
    std::map<Key, Currency> onHand;
    constexpr size_t PerRead = 50;
    const int wantedIDs = NewHistoryLines();
    const TCostRead costRead = CostReadOf(0);
    const QVariant allMovements = Day(EncodeDate(2099, 1, 1));
    TIBSQL& q = Statement(order.size() == 1 ? "stock 1" : "stock n");
    for (size_t first = 0; first < order.size(); first += PerRead) {
        const size_t last = std::min(order.size(), first + PerRead);
        QStringList sums;
        QVariantList values;
        if (first == 0 && wantedIDs > 0)
            sums << QStringLiteral("gen_id(ITEMHIST_GEN, %1)").arg(wantedIDs);
        for (size_t i = first; i < last; ++i) {
            // The document's own rows are taken off from its few lines (each history row once),
            // not looked for beside every row of the item's history.
            sums << QStringLiteral("(coalesce((select b.QUANTITY from GET_ITEMBALANCEWH(?, ?, ?) b), 0) - (select "
                                   "coalesce(sum(h.QUANTITY), 0) from (select distinct d.ITEMHISTID from ARINVDET d "
                                   "where d.ARINVOICEID = ?) o join ITEMHIST h on h.ITEMHISTID = o.ITEMHISTID where "
                                   "h.ITEMNO = ? and h.WAREHOUSEID = ?))");
            values << allMovements << order[i].first << order[i].second << FHeader.ARInvoiceID << order[i].first
                   << order[i].second;
        }
        // With the costs only while the statement stays well within the engine's 256 contexts
        // (four for each item and warehouse, one for each cost and account, one for the
        // receivable account).
        const bool withCosts = first == 0 && !costRead.More &&
                               4 * (last - first) + size_t(costRead.Parts.size()) + 3 <= MergedReadContexts;
        if (withCosts) {
            sums += costRead.Parts;
            values += costRead.Values;
        }
        // The currency's receivable account, whose presence the invoice's posting checks, in
        // the same read: nothing the save writes before it posts changes it.
        const bool withReceivable = first == 0 && !FDeliveryOrder;
        if (withReceivable) {
            sums << QStringLiteral("(select first 1 d.GLACCOUNT from DEFACCNT d where d.NAME = ?)");
            values << DefaultARAccountRole(FHeader.CurrencyID);
        }
        ReadOneRow(q, QStringLiteral("select %1 from RDB$DATABASE").arg(sums.join(QStringLiteral(", "))), values);
        const int offset = first == 0 && wantedIDs > 0 ? 1 : 0;
        if (offset)
            FTakenHistoryIDs = IntOf(q, 0) - wantedIDs + 1;
        for (size_t i = first; i < last; ++i)
            onHand[order[i]] = CurOf(q, int(i - first) + offset);
        if (withCosts) {
            FKnownProfitAndLoss.clear();
            FTakenCosts = TakeCosts(q, int(last - first) + offset, costRead);
        }
        if (withReceivable) {
            const TIBSQLField& f = q.Fields(q.FieldCount() - 1);
            FReadReceivableDefault = f.IsNull() ? QString() : f.AsString();
        }
        q.Close();
    }
    for (const Key& k : order) {
        if (onHand[k] < wanted[k]) {
            const QString name = SelectText(*FSQL, QStringLiteral("select NAME from WAREHS where WAREHOUSEID = ?"), {k.second});
            throw Exception(Format(MSG_ONHAND_NOT_ENOUGH.Text(), {k.first, QStringLiteral("'%1'").arg(name)}));
        }
    }
}

// A line that goods came back from keeps what came back: it stays, with its item, and sells at
// least what its returns took back (read with the document held: no return commits against it
// from here on).
void TdmARInvoice::CheckReturnedLines()
{
    if (FNew)
        return;
    struct TReturned {
        int Seq;
        QString ItemNo;
        Currency Quantity;
    };
    std::vector<TReturned> returned;
    TIBSQL& q = Statement("returned lines");
    ExecSQLValues(q, QStringLiteral("select r.INVOICESEQ, max(r.ITEMNO), coalesce(sum(cast(r.QUANTITY * "
                                    "iif(coalesce(r.UNITRATIO, 0) = 0, 1, r.UNITRATIO) as numeric(18, 4))), 0) from "
                                    "ARREFDET r where r.INVDO = ? and r.INVOICESEQ is not null group by r.INVOICESEQ"),
                  {FHeader.ARInvoiceID});
    for (; !q.Eof(); q.Next())
        returned.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsCurrency()});
    q.Close();
    for (const TReturned& r : returned) {
        const auto line = std::find_if(FLines.begin(), FLines.end(), [&](const TARInvoiceLine& l) { return l.Seq == r.Seq; });
        if (line == FLines.end() || line->ItemNo.compare(r.ItemNo, Qt::CaseInsensitive) != 0 ||
            line->Quantity * line->UnitRatio < r.Quantity)
            throw Exception(Format(ReturnText::CANNOT_CHANGE_EXIST.Text(),
                                   {STR_ITEM.Text() + QStringLiteral(" '") + r.ItemNo + QLatin1Char('\''),
                                    MENU_ACTIVITIES_SALES_SALESRETURN.Text()}));
    }
}
