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
#include "core/SalesOrderText.h"
#include "core/UserPrivilage.h"
#include "core/UtilityAmount.h"
#include "core/UtilitySettings.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "posting/ItemUpdateUnit.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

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
    if (!CheckStockAtSave)
        return;
    // Where stock may go below zero, a shortage is the clerk's to allow: refused for one without
    // the right to sell beyond stock, asked of one with it.
    const bool negativeAllowed = NegativeStockAllowed();
    const TUserPrivilage* rights = GetUserPrivilage();
    const bool mayOversell = !rights || rights->ALLOWOVQTY;
    if (negativeAllowed && mayOversell && !OnConfirmStockShortage)
        return;
    using Key = std::pair<QString, int>;
    std::map<Key, Currency> wanted;
    // the first line of each item and warehouse: the unit the shortage is told in
    std::map<Key, const TARInvoiceLine*> shownIn;
    std::vector<Key> order;
    QStringList items;
    for (const TARInvoiceLine& l : FLines) {
        if (l.ItemType != 0 || l.DOID > 0)
            continue;
        const Key k{l.ItemNo, LineWarehouse(l)};
        if (!wanted.count(k)) {
            order.push_back(k);
            shownIn[k] = &l;
        }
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
    const TPreferenceData* preferences = GetPreferenceData();
    const bool multiWarehouse = preferences && preferences->MultiWarehouse;
    for (const Key& k : order) {
        if (onHand[k] >= wanted[k])
            continue;
        // Told in the unit of the item's first line, the warehouse named when the company keeps
        // more than one.
        const TARInvoiceLine& l = *shownIn[k];
        const Currency ratio = l.UnitRatio.Raw() > 0 ? l.UnitRatio : Currency(1);
        const Currency available = onHand[k] / ratio;
        const QString name =
            multiWarehouse ? SelectText(*FSQL, QStringLiteral("select NAME from WAREHS where WAREHOUSEID = ?"), {k.second})
                           : QString();
        const QString quotedItem = QLatin1Char('\'') + k.first + QLatin1Char('\'');
        const QString quotedName = name.isEmpty() ? QString() : QLatin1Char('\'') + name + QLatin1Char('\'');
        const QString shown = FormatCurrUnits(QStringLiteral("#,##0.##"), available.Raw(), FormatSettings());
        if (!negativeAllowed)
            throw Exception(Format(MSG_ONHAND_NOT_ENOUGH.Text() + QStringLiteral("\r[") + STR_AVAILABLEQTY.Text() +
                                       QStringLiteral(" = %s %s]"),
                                   {quotedItem, quotedName, shown, l.ItemUnit}));
        if (!mayOversell)
            throw Exception(Format(ItemUpdateUnitDetail::STR_NoRightOverQty.Text() + QStringLiteral("\r[") + STR_AVAILABLEQTY.Text() +
                                       QStringLiteral(" = %s ]"),
                                   {quotedItem, quotedName, shown}));
        if (!OnConfirmStockShortage(ConfirmStockShortage(k.first, name, l.ItemUnit, available)))
            Abort();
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

// ---- selling below cost

// What the line's goods cost, per base unit, in the company's currency: an inventory part its
// own cost, a grouping item what its member lines cost or, without them, what its definition's
// items cost for one group.
Currency TdmARInvoice::LineCostInHome(TIBSQL& q, const TARInvoiceLine& l)
{
    const Currency ratio = l.UnitRatio.Raw() > 0 ? l.UnitRatio : Currency(1);
    const Currency baseQty = l.Quantity * ratio;
    const auto costOf = [&](const QString& item, Currency quantity, int itemHistID) {
        ExecSQLValues(q, QStringLiteral("select Cost from Get_ItemCost (?, ?, ?, ?)"),
                      {item, Day(FHeader.InvoiceDate), Cur(quantity), itemHistID > 0 ? itemHistID : -1});
        const Currency c = q.Eof() || q.Fields(0).IsNull() ? Currency() : CurOf(q, 0);
        q.Close();
        return c;
    };
    if (l.ItemType == 0)
        return costOf(l.ItemNo, baseQty, l.DOID > 0 ? l.DOItemHistID : l.ItemHistID) / baseQty;
    Currency cost;
    bool withMembers = false;
    for (const TARInvoiceLine& m : FLines) {
        if (m.GroupSeq != l.Seq || m.ItemType != 0)
            continue;
        withMembers = true;
        cost += costOf(m.ItemNo, m.Quantity * (m.UnitRatio.Raw() > 0 ? m.UnitRatio : Currency(1)),
                       m.DOID > 0 ? m.DOItemHistID : m.ItemHistID);
    }
    if (withMembers)
        return cost / baseQty;
    struct TMember {
        QString ItemNo;
        Currency Quantity;
    };
    std::vector<TMember> members;
    ExecSQLValues(q, QStringLiteral("select g.ItemNo, g.Quantity, g.ItemUnit, i.Unit1, i.Unit2, i.Unit3, i.Ratio2, "
                                    "i.Ratio3 from GROUPDET g inner join Item i on g.ItemNo=i.ItemNo where "
                                    "g.GROUPNO=? and i.ItemType = 0"),
                  {l.ItemNo});
    for (; !q.Eof(); q.Next()) {
        const QString unit = q.Fields(2).AsString();
        Currency quantity = CurOf(q, 1);
        if (!unit.isEmpty() && unit.compare(q.Fields(4).AsString(), Qt::CaseInsensitive) == 0 && !q.Fields(6).IsNull())
            quantity = quantity * CurOf(q, 6);
        else if (!unit.isEmpty() && unit.compare(q.Fields(5).AsString(), Qt::CaseInsensitive) == 0 && !q.Fields(7).IsNull())
            quantity = quantity * CurOf(q, 7);
        members.push_back({q.Fields(0).AsString(), quantity});
    }
    q.Close();
    for (const TMember& m : members)
        cost += costOf(m.ItemNo, m.Quantity, -1);
    // the cost of one group, in the line's unit
    return cost / ratio;
}

// Each inventory and grouping line of an invoice against what its goods cost, under the
// workstation's (or the company's) switches: an error refuses the save, a warning asks.
void TdmARInvoice::CheckUnderCost()
{
    if (FDeliveryOrder || !CheckUnderCostEnabled)
        return;
    const TPreferenceData* p = GetPreferenceData();
    const bool error = (p && p->CompanyErrorUnderCOGS) || TPreferenceData::GetErrorUnderCOGS();
    bool warning = !error && ((p && p->CompanyWarningUnderCOGS) || TPreferenceData::GetWarningUnderCOGS());
    if (!error && !warning)
        return;
    TIBSQL& q = Statement("line cost");
    for (const TARInvoiceLine& l : FLines) {
        if ((l.ItemType != 0 && l.ItemType != 3) || l.GroupSeq > 0 || l.Quantity.Raw() <= 0)
            continue;
        const Currency ratio = l.UnitRatio.Raw() > 0 ? l.UnitRatio : Currency(1);
        const Currency unitCost = LineCostInHome(q, l);
        // the net selling price of one base unit in the company's currency
        const Currency discount = l.ItemDiscPC.trimmed().isEmpty() || l.ItemDiscPC.trimmed() == QLatin1String("0")
                                      ? Currency()
                                      : ExactToCurrency(CalcDiscountFormula(l.ItemDiscPC, 8, l.UnitPrice));
        const Currency rate = FHeader.Rate.Raw() > 0 ? FHeader.Rate : Currency(1);
        const Currency net = l.UnitPrice - discount;
        const Currency price = (FHeader.RateType != 0 ? net / rate : net * rate) / ratio;
        if (unitCost <= price)
            continue;
        if (error)
            throw Exception(Format(MSG_SO_UNDER_COST.Text(), {l.ItemNo}));
        if (!warning || !OnConfirmUnderCost)
            continue;
        bool dontAskAgain = false;
        const bool yes = OnConfirmUnderCost(Format(MSG_SO_UNDER_COST_WARNING.Text(), {l.ItemNo}), dontAskAgain);
        if (dontAskAgain) {
            TRegIniFile(QString::fromLatin1(KestrovaRegistryKey))
                .WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("WarningUnderCOGS"), false);
            warning = false;
        }
        if (!yes)
            Abort();
    }
}
