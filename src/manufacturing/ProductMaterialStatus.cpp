/*
 * Loads stock figures per item from the database, works out what to produce and what to order, and
 * can store the result for printing. Load and Refresh both go through Read, which fills FTable
 * with the chosen passes and then calls Recompute, since one item's suggested production changes
 * the needs of others. Bills are read before items, because the items take their materials from
 * them. Database events arrive at EventAlert, which wraps Refresh in the callbacks.
 * SaveStatusTable writes what FTable holds at that moment and reads no figures again, so it needs
 * an earlier load.
 */
#include "manufacturing/ProductMaterialStatus.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "manufacturing/ProductionFields.h"
#include "manufacturing/ProductionReader.h"
#include "manufacturing/ProductionText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QObject>
#include <QtCore/QSet>

#include <deque>

namespace PT = ProductionText;

namespace {

// A line's quantity in base units, rounded once: the ratio 0 or empty counts as 1.
QString BaseQuantity(const char* alias)
{
    // For example, 3 units at a ratio of 12 give 36, while 3 units at a ratio of 0 give 3.
    return QStringLiteral("cast(%1.QUANTITY * coalesce(nullif(%1.UNITRATIO, 0), 1) as numeric(18,4))").arg(QLatin1String(alias));
}

// An empty field counts as 0, so callers can calculate without testing for null.
Currency FieldCurrency(const TIBSQL& q, int index)
{
    return q.Fields(index).IsNull() ? Currency() : q.Fields(index).AsCurrency();
}

// What the open lines of an order table still lack per item: ordered less done, in base units.
QString OpenOrderLines(const char* table, const char* doneColumn)
{
    // A line ordered for 10 with 4 done and a ratio of 12 gives 72. Lines done in full or beyond
    // are filtered out, so an excess on one line can't reduce what another still lacks.
    return QStringLiteral("select d.ITEMNO, sum(cast((d.QUANTITY - d.%2) * coalesce(nullif(d.UNITRATIO, 0), 1) as numeric(18,4))) from %1 d "
                          "where d.QUANTITY > d.%2 and coalesce(d.CLOSED, 0) = 0 group by d.ITEMNO")
        .arg(QLatin1String(table), QLatin1String(doneColumn));
}

Currency Positive(Currency v)
{
    return v > Currency() ? v : Currency();
}

} // namespace

// ------------------------------------------------------------------ one item

Currency TProductMaterialStatCol::Balance() const
{
    // What comes in counts up and what will be taken counts down; a negative result is a shortage.
    // CompRequired has to be complete first, which Recompute ensures by its working order.
    return OnHand + OnPurchase + ProjectedWO - AllocatedWO - OnSales - CompRequired;
}

void TProductMaterialStatCol::Recalculate()
{
    // Both branches work from one balance, so the inputs must be final before the call. An item
    // that is neither product nor material ends with all four results at 0.
    const Currency balance = Balance();
    const Currency shortage = balance < Currency() ? -balance : Currency();
    if (IsProduct()) {
        // With a minimum run of 50, a balance of -30 requires 30 but suggests 50, and a balance of
        // -80 suggests 80. Without a shortage nothing is suggested, whatever the minimum.
        ReqToProduce = shortage;
        if (ReqToProduce == Currency())
            ToProduce = Currency();
        else
            ToProduce = ReqToProduce > MinQtyProduce ? ReqToProduce : MinQtyProduce;
    } else {
        ReqToProduce = ToProduce = Currency();
    }
    if (IsMaterial()) {
        ReqToOrder = shortage;
        // With a minimum stock of 100, a balance of -20 orders 120 (shortage plus minimum), a
        // balance of 40 orders 60, and a balance of 150 would give -50 and so orders 0.
        const Currency upToMinimum = MinQtyReOrder - balance;
        ToOrder = balance >= Currency() && upToMinimum < Currency() ? Currency() : upToMinimum;
    } else {
        ReqToOrder = ToOrder = Currency();
    }
}

// ------------------------------------------------------------------ the items

TProductMaterialStatCol* TProductMaterialStatTable::Find(const QString& itemNo)
{
    // An unknown number gives nullptr, which the loaders use to skip rows for items outside the
    // table. The pointer leads into a vector, so it holds only until the next Add or Clear.
    const auto it = FIndex.constFind(itemNo);
    return it == FIndex.constEnd() ? nullptr : &FItems[size_t(*it)];
}

const TProductMaterialStatCol* TProductMaterialStatTable::Find(const QString& itemNo) const
{
    const auto it = FIndex.constFind(itemNo);
    return it == FIndex.constEnd() ? nullptr : &FItems[size_t(*it)];
}

TProductMaterialStatCol& TProductMaterialStatTable::Add(const QString& itemNo)
{
    // The size before the append is the new item's position, so the index entry must be made
    // first. Numbers are expected once each: a repeat would leave two items, with Find reaching
    // only the later one. The returned reference may dangle after the next Add, as the vector can
    // move its elements.
    FIndex.insert(itemNo, int(FItems.size()));
    FItems.emplace_back();
    FItems.back().ItemNo = itemNo;
    return FItems.back();
}

void TProductMaterialStatTable::Clear()
{
    // List and index are emptied together, because an index entry without its item would send Find
    // outside the vector.
    FItems.clear();
    FIndex.clear();
}

// ------------------------------------------------------------------ the module

const QStringList& TModulProductMaterialStatus::EventNames()
{
    // The same list serves for subscribing in Open and for filtering in EventAlert. A name added
    // here also needs a branch in Refresh, or its event would run the callbacks without reading
    // anything.
    static const QStringList names{QStringLiteral("ITEM_HISTORY"),   QStringLiteral("WORK_ORDER"),   QStringLiteral("PURCHASE_ORDER"),
                                   QStringLiteral("SALES_ORDER"),    QStringLiteral("BILL_OF_MAT"),  QStringLiteral("MATERIAL_RELEASE"),
                                   QStringLiteral("ITEM"),           QStringLiteral("ITEMBALANCE"), QStringLiteral("PRODUCT_RESULT")};
    return names;
}

// Only keeps the database pointer and creates the reader; the figures stay empty until Load or a
// Refresh. The module doesn't own the database, which must outlive it.
TModulProductMaterialStatus::TModulProductMaterialStatus(TIBDatabase* database)
    : FDatabase(database), FReader(std::make_unique<TProductionReader>(database))
{
}

// Defined here because the header only declares TProductionReader, and the unique_ptr needs the
// complete type to delete it.
TModulProductMaterialStatus::~TModulProductMaterialStatus() = default;

void TModulProductMaterialStatus::Open(bool followEvents)
{
    // The handler captures this module, so the module must stay at its address while events are
    // followed. Without events, Refresh can still be called directly.
    if (followEvents)
        FReader->FollowEvents(EventNames(), [this](const QString& name) { EventAlert(name); });
}

void TModulProductMaterialStatus::EventAlert(const QString& eventName)
{
    // Other names leave before the callbacks, so listeners don't prepare for a refresh that won't
    // happen. The test is case-sensitive, unlike the one in Refresh.
    if (!EventNames().contains(eventName))
        return;
    if (OnBeforeRefresh)
        OnBeforeRefresh();
    // OnRefreshed runs once the figures are read and recomputed, so a listener can read the table
    // there; OnAfterRefresh comes last and closes what OnBeforeRefresh began.
    Refresh(eventName);
    if (OnRefreshed)
        OnRefreshed(*this);
    if (OnAfterRefresh)
        OnAfterRefresh();
}

void TModulProductMaterialStatus::Load()
{
    Read(pAll, true);
}

void TModulProductMaterialStatus::Refresh(const QString& eventName)
{
    // Names match in either case and unknown ones do nothing. Work orders and product results
    // reread both production and allocation, as both count only jobs of status 0 and a status
    // change moves both. Item and bill changes rebuild the table itself, which is why all passes
    // go with them.
    const QString name = eventName.toUpper();
    if (name == QLatin1String("ITEM_HISTORY") || name == QLatin1String("ITEMBALANCE"))
        Read(pOnHand, false);
    else if (name == QLatin1String("WORK_ORDER") || name == QLatin1String("PRODUCT_RESULT"))
        Read(pProduction | pAllocation, false);
    else if (name == QLatin1String("MATERIAL_RELEASE"))
        Read(pAllocation, false);
    else if (name == QLatin1String("PURCHASE_ORDER"))
        Read(pPurchase, false);
    else if (name == QLatin1String("SALES_ORDER"))
        Read(pSales, false);
    else if (name == QLatin1String("BILL_OF_MAT") || name == QLatin1String("ITEM"))
        Read(pAll, true);
}

void TModulProductMaterialStatus::Read(int passes, bool items)
{
    // Nothing loaded yet: a refresh reads everything.
    if (FTable.Count() == 0) {
        // Newly built items start with all figures at 0, so a single pass on them would leave the
        // others empty.
        items = true;
        passes = pAll;
    }
    // One read transaction for the load, ended with it: nothing stays open between loads.
    FReader->Read([&](TIBSQL& q) {
        // LoadItems hands the lines in FBills to their products, so the bills must be there first.
        if (items) {
            LoadBills(q);
            LoadItems(q);
        }
        // The progress: one step per item for the item list and for every pass over one value per
        // item or the materials' work-order lines, one per product for the products' work-order
        // lines; back to 0 at the end.
        const int itemCount = FTable.Count();
        // With 100 items of which 30 are products, a full load counts 100 for the list, 300 for
        // purchase, allocation and sales, and 30 for production: 430 steps. A work-order refresh
        // counts 30 + 100 = 130. On-hand adds steps only when the item list isn't read, so these
        // conditions must match the progress calls below.
        int productCount = 0;
        for (int i = 0; i < itemCount; ++i)
            productCount += FTable.Items(i).IsProduct() ? 1 : 0;
        int total = items ? itemCount : 0;
        if (passes & pOnHand && !items)
            total += itemCount;
        for (Pass p : {pPurchase, pAllocation, pSales})
            if (passes & p)
                total += itemCount;
        if (passes & pProduction)
            total += productCount;
        int step = 0;
        // The steps of a pass are reported in one run after its query has finished, so the bar
        // moves in jumps.
        const auto progress = [&](int count) {
            if (!OnProgress)
                return;
            for (int k = 0; k < count; ++k)
                OnProgress(++step, total);
        };
        if (items)
            progress(itemCount);
        if (passes & pOnHand) {
            LoadOnHand(q);
            if (!items)
                progress(itemCount);
        }
        if (passes & pPurchase) {
            LoadPerItem(q, OpenOrderLines("PODET", "QTYRECV"), &TProductMaterialStatCol::OnPurchase);
            progress(itemCount);
        }
        if (passes & pProduction) {
            // The planned query gives one row per work-order line. A result's job is taken from
            // its detail row, or from its header where the detail names none.
            LoadWorkOrderLines(q,
                               QStringLiteral("select d.ID, d.ITEMNO, %1 from WODET d where d.STATUS = 0 and d.ITEMNO is not null")
                                   .arg(BaseQuantity("d")),
                               QStringLiteral("select coalesce(md.WODETID, m.WODETID), md.ITEMNO, sum(%1) from PRODRESULT m join "
                                              "PRODRESULTDET md on md.ID = m.ID where md.PORTION > 0 group by 1, 2")
                                   .arg(BaseQuantity("md")),
                               &TProductMaterialStatCol::ProjectedWO);
            progress(productCount);
        }
        if (passes & pAllocation) {
            // The planned materials are summed per job and item because the released quantity is
            // subtracted once per row: a material listed twice in a job would otherwise have its
            // releases subtracted twice.
            LoadWorkOrderLines(q,
                               QStringLiteral("select d.ID, dm.ITEMNO, sum(%1) from WODET d join WODETMAT dm on dm.WODETID = d.ID "
                                              "where d.STATUS = 0 group by d.ID, dm.ITEMNO")
                                   .arg(BaseQuantity("dm")),
                               QStringLiteral("select coalesce(md.WODETID, m.WODETID), md.ITEMNO, sum(%1) from MATRLS m join MATRLSDET md "
                                              "on md.ID = m.ID group by 1, 2")
                                   .arg(BaseQuantity("md")),
                               &TProductMaterialStatCol::AllocatedWO);
            progress(itemCount);
        }
        if (passes & pSales) {
            LoadPerItem(q, OpenOrderLines("SODET", "QTYSHIPPED"), &TProductMaterialStatCol::OnSales);
            progress(itemCount);
        }
        if (OnProgress)
            OnProgress(0, total);
    });
    // Runs after any pass, even a single one: a changed stock figure alters a product's suggested
    // run and through it the needs of its materials. It works from memory alone.
    Recompute();
}

void TModulProductMaterialStatus::LoadBills(TIBSQL& q)
{
    using ProductionFields::Scaled;
    // The lines are kept in a flat list here and copied into their products by LoadItems. An item
    // with several default bills contributes the lines of all of them.
    FBills.clear();
    ExecSQLValues(q, QStringLiteral("select b.BOMID, b.BOMNO, b.ITEMNO, d.MATERIALNO, d.MATERIALQTY, d.UNITRATIO, b.QTYBUILD, "
                                    "b.UNITRATIO from PRODBOM b join PRODBOMMAT d on d.BOMID = b.BOMID where b.BOMISDEFAULT = 1 "
                                    "and b.ITEMNO is not null and d.MATERIALNO is not null order by b.ITEMNO, b.BOMID, d.SEQ"));
    for (; !q.Eof(); q.Next()) {
        TRelatedGoodsToMaterialCol m;
        m.BOMID = q.Fields(0).AsInteger();
        m.BOMNo = q.Fields(1).AsString();
        m.GoodsNo = q.Fields(2).AsString();
        m.ItemNo = q.Fields(3).AsString();
        // Both quantities are brought to base units here, so that the explosion can divide one by
        // the other without looking at units again.
        m.DefQuantity = Scaled(FieldCurrency(q, 4), FieldCurrency(q, 5), Currency(1));
        m.DefBuildQty = Scaled(FieldCurrency(q, 6), FieldCurrency(q, 7), Currency(1));
        FBills.push_back(m);
    }
    q.Close();
}

void TModulProductMaterialStatus::LoadItems(TIBSQL& q)
{
    using ProductionFields::Scaled;
    FTable.Clear();
    // Only items without children are taken. The descending group puts finished goods (3) first
    // and raw materials (0) last; this is the display order, not the order Recompute works in.
    ExecSQLValues(q, QStringLiteral("select a.ITEMNO, a.ITEMDESCRIPTION, a.INVENTORYGROUP, a.INDENTLEVEL, a.MINIMUMQTY from ITEM a "
                                    "where a.ITEMTYPE = 0 and not exists (select 1 from ITEM c where c.PARENTITEM = a.ITEMNO) "
                                    "order by a.INVENTORYGROUP desc, a.ITEMNO"));
    for (; !q.Eof(); q.Next()) {
        TProductMaterialStatCol& item = FTable.Add(q.Fields(0).AsString());
        // Two spaces a level, so level 2 gives four; a negative level is treated as 0, as a string
        // can't have a negative length.
        const QString indent(2 * std::max(0, q.Fields(3).AsInteger()), QLatin1Char(' '));
        item.ItemDescription = q.Fields(1).AsString();
        item.ItemNoIndent = indent + item.ItemNo;
        item.ItemDescriptionIndent = indent + item.ItemDescription;
        // -1 matches no production type, so an item without a group is neither product nor
        // material and gets no requirements.
        item.ItemProductionType = q.Fields(2).IsNull() ? -1 : q.Fields(2).AsInteger();
        item.MinQtyReOrder = FieldCurrency(q, 4);
    }
    q.Close();
    // A product's minimum run: its (first) default bill's minimum quantity in base units.
    QSet<QString> seen;
    ExecSQLValues(q, QStringLiteral("select b.ITEMNO, b.MINQTY, b.UNITRATIO from PRODBOM b where b.BOMISDEFAULT = 1 and b.ITEMNO is not null "
                                    "order by b.ITEMNO, b.BOMID"));
    for (; !q.Eof(); q.Next()) {
        const QString itemNo = q.Fields(0).AsString();
        // Rows come in order of BOMID, so the first default bill of an item sets its minimum run
        // and later ones are passed over, although their materials still count below.
        if (seen.contains(itemNo))
            continue;
        seen.insert(itemNo);
        if (TProductMaterialStatCol* item = FTable.Find(itemNo); item && item->IsProduct())
            item->MinQtyProduce = Scaled(FieldCurrency(q, 1), FieldCurrency(q, 2), Currency(1));
    }
    q.Close();
    for (const TRelatedGoodsToMaterialCol& m : FBills)
        if (TProductMaterialStatCol* product = FTable.Find(m.GoodsNo); product && product->IsProduct())
            product->Materials.push_back(m);
}

void TModulProductMaterialStatus::LoadOnHand(TIBSQL& q)
{
    // Items without history return no row, so they must be reset or they would keep their old
    // quantity. The cut-off date is the latest in the history, or today when the history is empty;
    // it is fetched through the same query object before the main statement starts.
    for (int i = 0; i < FTable.Count(); ++i)
        FTable.Items(i).OnHand = Currency();
    // The quantity at the last date of the item history, over all warehouses.
    ExecSQLValues(q, QStringLiteral("select h.ITEMNO, sum(h.QUANTITY) from ITEMHIST h where h.TXDATE <= ? group by h.ITEMNO"),
                  {SelectValue(q, QStringLiteral("select coalesce(max(TXDATE), current_date) from ITEMHIST"))});
    for (; !q.Eof(); q.Next())
        if (TProductMaterialStatCol* item = FTable.Find(q.Fields(0).AsString()))
            item->OnHand = FieldCurrency(q, 1);
    q.Close();
}

void TModulProductMaterialStatus::LoadPerItem(TIBSQL& q, const QString& sql, Currency TProductMaterialStatCol::*field)
{
    // The reset covers items whose last open line has gone and which the query therefore no longer
    // returns.
    for (int i = 0; i < FTable.Count(); ++i)
        FTable.Items(i).*field = Currency();
    ExecSQLValues(q, sql);
    // The value is assigned, not added, so the statement must return one row per item, as the
    // grouping in OpenOrderLines does. Items outside the table are skipped.
    for (; !q.Eof(); q.Next())
        if (TProductMaterialStatCol* item = FTable.Find(q.Fields(0).AsString()))
            item->*field = FieldCurrency(q, 1);
    q.Close();
}

void TModulProductMaterialStatus::LoadWorkOrderLines(TIBSQL& q, const QString& plannedSql, const QString& doneSql,
                                                     Currency TProductMaterialStatCol::*field)
{
    // Both statements must return job, item and quantity in that order. Quantities are added up
    // over the jobs below, so the field has to start from 0 or a refresh would count them twice.
    for (int i = 0; i < FTable.Count(); ++i)
        FTable.Items(i).*field = Currency();
    // What each job (and item) has done, then per open job what it still lacks, never below 0.
    QHash<QPair<int, QString>, Currency> done;
    // Read in full before the planned lines, because both use the one query object. Rows without a
    // job can't be matched and are skipped; jobs no longer open are stored but never looked up.
    ExecSQLValues(q, doneSql);
    for (; !q.Eof(); q.Next())
        if (!q.Fields(0).IsNull())
            done[{q.Fields(0).AsInteger(), q.Fields(1).AsString()}] += FieldCurrency(q, 2);
    q.Close();
    ExecSQLValues(q, plannedSql);
    // The limit of 0 applies per job, not to the sum: planned 100 with 30 done leaves 70, planned
    // 50 with 60 done leaves 0, and the item gets 70 rather than 60. A job with nothing done finds
    // no entry and counts in full.
    for (; !q.Eof(); q.Next()) {
        const QString itemNo = q.Fields(1).AsString();
        if (TProductMaterialStatCol* item = FTable.Find(itemNo))
            item->*field += Positive(FieldCurrency(q, 2) - done.value({q.Fields(0).AsInteger(), itemNo}));
    }
    q.Close();
}

void TModulProductMaterialStatus::Recompute()
{
    using ProductionFields::Scaled;
    // Works the items in dependency order: an item is calculated once all products that use it
    // have added their needs. The table must not grow during this, because the edges hold pointers
    // into the items' material lists.
    FWarnings.clear();
    const int n = FTable.Count();
    // The products' materials as edges, the bills of a build quantity of 0 left out.
    struct Edge {
        int Material;
        const TRelatedGoodsToMaterialCol* Line;
    };
    std::vector<std::vector<Edge>> edges(static_cast<size_t>(n));
    std::vector<std::vector<int>> predecessors(static_cast<size_t>(n));
    std::vector<int> incoming(static_cast<size_t>(n), 0);
    QStringList zeroBuild;
    for (int i = 0; i < n; ++i) {
        TProductMaterialStatCol& item = FTable.Items(i);
        item.CompRequired = Currency();
        for (const TRelatedGoodsToMaterialCol& m : item.Materials) {
            // The build quantity is a divisor later on. Such a line makes no edge, so its material
            // doesn't wait for this product, and a bill of several lines is named once.
            if (m.DefBuildQty == Currency()) {
                if (!zeroBuild.contains(m.BOMNo))
                    zeroBuild << m.BOMNo;
                continue;
            }
            const TProductMaterialStatCol* material = FTable.Find(m.ItemNo);
            if (!material)
                continue;
            // The items lie side by side in a vector, so the distance from the first is the index.
            // A material listed twice makes two edges and counts twice in incoming, which release
            // takes off again one by one.
            const int j = int(material - &FTable.Items(0));
            edges[size_t(i)].push_back({j, &m});
            predecessors[size_t(j)].push_back(i);
            ++incoming[size_t(j)];
        }
    }
    for (const QString& bom : zeroBuild)
        FWarnings << Format(PT::BOM_BUILD_ZERO.Text(), {bom});

    std::vector<char> done(static_cast<size_t>(n), 0), dropped(static_cast<size_t>(n), 0);
    std::deque<int> ready;
    // The start is the items that no counted bill line uses: their component need is 0 and already
    // final.
    for (int i = 0; i < n; ++i)
        if (incoming[size_t(i)] == 0)
            ready.push_back(i);
    int processed = 0;
    // Lowers the waiting count of the product's materials and queues those that reach 0. It must
    // run exactly once per product, or a material would be queued too early.
    const auto release = [&](int product) {
        for (const Edge& e : edges[size_t(product)])
            if (--incoming[size_t(e.Material)] == 0)
                ready.push_back(e.Material);
    };
    while (processed < n) {
        while (!ready.empty()) {
            const int i = ready.front();
            ready.pop_front();
            TProductMaterialStatCol& item = FTable.Items(i);
            // The needs from all counted products are in by now, so the result is final and can be
            // passed on to the materials.
            item.Recalculate();
            done[size_t(i)] = 1;
            ++processed;
            // A dropped product released its materials when the circle was broken. It still gets
            // its own figures, but passing on needs or releasing again would disturb materials
            // already worked out.
            if (dropped[size_t(i)])
                continue;
            for (const Edge& e : edges[size_t(i)]) {
                TProductMaterialStatCol& material = FTable.Items(e.Material);
                // A suggested run of 50 with 2 of the material per build of 10 adds 10. ToProduce
                // is used rather than ReqToProduce, so the minimum run counts in the materials
                // too.
                material.CompRequired += Scaled(item.ToProduce, e.Line->DefQuantity, e.Line->DefBuildQty);
            }
            release(i);
        }
        if (processed == n)
            break;
        // What is left needs itself through its default bills: walk back along the bills until a
        // product repeats, and leave out the bill that closes the circle.
        int at = -1;
        // The queue is empty but items remain, so those left still wait for a product that isn't
        // done. The first of them may only hang below a circle, which is why the walk goes back
        // from it instead of dropping it.
        for (int i = 0; i < n && at < 0; ++i)
            if (!done[size_t(i)])
                at = i;
        std::vector<char> seen(static_cast<size_t>(n), 0);
        while (!seen[size_t(at)]) {
            seen[size_t(at)] = 1;
            int back = -1;
            // Dropped products are passed over because they no longer hold anything back; the walk
            // therefore ends on a product not dropped before, and the outer loop gets closer to
            // its end with each round.
            for (int p : predecessors[size_t(at)])
                if (!done[size_t(p)] && !dropped[size_t(p)]) {
                    back = p;
                    break;
                }
            if (back < 0)
                break;
            at = back;
        }
        TProductMaterialStatCol& product = FTable.Items(at);
        QStringList bills;
        // All default bills of this product are left out together, since the release covers all
        // its edges, so all of them are named.
        for (const TRelatedGoodsToMaterialCol& m : product.Materials)
            if (!bills.contains(m.BOMNo))
                bills << m.BOMNo;
        for (const QString& bom : bills)
            FWarnings << Format(PT::BOM_CYCLE.Text(), {bom, product.ItemNo});
        // If A needs B and B needs A, with A first in the table, the walk returns to A. A is
        // dropped and B released; B is calculated and adds its need to A, which is then calculated
        // without passing anything back to B.
        dropped[size_t(at)] = 1;
        release(at);
    }
}

void TModulProductMaterialStatus::SaveStatusTable()
{
    // The order here must match the order of the values in the rows below, which are bound by
    // position.
    static const QStringList columns{QStringLiteral("CONNECTIONID"),  QStringLiteral("ITEMNO"),           QStringLiteral("ONHAND"),
                                     QStringLiteral("ONPURCHASE"),    QStringLiteral("PROJECTEDWO"),      QStringLiteral("ALLOCATEDWO"),
                                     QStringLiteral("ONSALES"),       QStringLiteral("COMPONENTREQ"),     QStringLiteral("MINQTYPRODUCTION"),
                                     QStringLiteral("REQQTYTOPRODUCE"), QStringLiteral("REQQTYTOORDER"), QStringLiteral("REORDERQTY"),
                                     QStringLiteral("SUGGESTEDTOPRODUCE")};
    // The save has a transaction of its own, apart from the reader's. With nowait, a row locked by
    // another transaction raises an error at once instead of blocking the window.
    TIBTransaction write;
    write.SetDefaultDatabase(FDatabase);
    write.SetParams(QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    write.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&write);
    try {
        // Read once as a value and put into all rows, so the new rows carry the same number that
        // the delete below matches by.
        const Variant connection = SelectValue(q, QStringLiteral("select current_connection from RDB$DATABASE"));
        // This connection's earlier figures, and those of connections that have ended.
        ExecSQLValues(q, QStringLiteral("delete from PRODUCTMATERIALSTATUS where CONNECTIONID = current_connection or CONNECTIONID not in "
                                        "(select a.MON$ATTACHMENT_ID from MON$ATTACHMENTS a)"));
        std::vector<QVariantList> rows;
        rows.reserve(size_t(FTable.Count()));
        const auto v = [](Currency c) { return QVariant::fromValue(c); };
        for (int i = 0; i < FTable.Count(); ++i) {
            const TProductMaterialStatCol& c = FTable.Items(i);
            rows.push_back({connection, c.ItemNo, v(c.OnHand), v(c.OnPurchase), v(c.ProjectedWO), v(c.AllocatedWO), v(c.OnSales),
                            v(c.CompRequired), v(c.MinQtyProduce), v(c.ReqToProduce), v(c.ReqToOrder), v(c.ToOrder), v(c.ToProduce)});
        }
        // The placeholders are counted from the column list, so the statement follows when a
        // column is added. It serves the callback that inserts a single row by its index.
        const QString single = QStringLiteral("insert into PRODUCTMATERIALSTATUS (%1) values (%2)")
                                   .arg(columns.join(QStringLiteral(", ")), QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
        InsertRowBlocks(q, QStringLiteral("PRODUCTMATERIALSTATUS"), columns, rows, 200,
                        [&](size_t row) { ExecSQLValues(q, single, rows[row]); });
        // Runs inside the try block, so an exception from it takes the same way as a failed
        // commit.
        if (OnBeforeSaveCommit)
            OnBeforeSaveCommit();
        q.Close();
        write.Commit();
    } catch (...) {
        // The rollback also undoes the delete, so the rows stored earlier stay as they were. The
        // error goes on to the caller.
        q.Close();
        if (write.InTransaction())
            write.Rollback();
        throw;
    }
}

QStringList TModulProductMaterialStatus::DefaultBillMaterials(const QString& itemNo)
{
    // Asks the database rather than the loaded bills, so it also works before a load and for items
    // outside the table. No default bill gives an empty list; a material used in two default bills
    // appears twice.
    QStringList materials;
    FReader->Read([&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select d.MATERIALNO from PRODBOMMAT d join PRODBOM b on b.BOMID = d.BOMID "
                                        "where b.ITEMNO = ? and b.BOMISDEFAULT = 1 and d.MATERIALNO is not null order by b.BOMID, d.SEQ"),
                      {itemNo});
        for (; !q.Eof(); q.Next())
            materials << q.Fields(0).AsString();
    });
    return materials;
}

bool TModulProductMaterialStatus::HoldsTransaction() const
{
    return FReader->InTransaction();
}
