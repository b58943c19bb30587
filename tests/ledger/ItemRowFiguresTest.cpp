// What the item row keeps and what the reorder reminder reads, over every kind of document that
// moves stock, each saved, changed and deleted. The item row's QUANTITY, COST and QTYCONTROL are
// the opening balance entered on the item's card (the totals of its opening-balance entries):
// no document moves them. The quantity on hand is what the item history holds, and the
// reminder of items to reorder reads that, not the item row. Both are checked against plain
// sums written here.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "core/PreferenceData.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/SysUtils.h"

#include <functional>

using namespace testsupport;

namespace itemrowfigures {

Currency Amt(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

TItemRecord Line(int seq, const char* qty, const char* value, int histID)
{
    TItemRecord r;
    r.LineSeq = seq;
    r.ItemNo = QStringLiteral("A");
    r.NewQty = Amt(qty);
    r.NewValue = Amt(value);
    r.LineCost = Amt(value);
    r.ItemHistID = histID;
    r.NewWarehouseID = 1;
    r.LineDate = EncodeDate(2026, 3, 5);
    return r;
}

// A company whose item A has an opening balance entered on its card: 10 at 1,200 and a control
// quantity of 2, held by one opening-balance adjustment, its history row and the item row's
// totals, as the card writes them; A is to be reordered below 100.
const char* const Baseline[] = {
    "insert into Company (CompanyNo, CompanyName, Reserved1, Reserved3) values (0, 'PT Sinar', '0000000000000', 'AVERAGE')",
    "insert into WareHs (WarehouseID, Name) values (1, 'Pusat')",
    "insert into WareHs (WarehouseID, Name) values (2, 'Cabang')",
    "insert into Item (ItemNo, ItemType, Unit1, MinimumQty, Quantity, Cost, QtyControl) values ('A', 0, 'PCS', 100, 10, 1200, 2)",
    "insert into ItemAdj (ItemAdjID, AdjNo, AdjDate, WarehouseID, AdjCheck, Description) values "
    "(1, 'OB-1', '2026-01-01', 1, 1, 'Item Opening Value A')",
    "insert into ItAdjDet (ItemAdjID, Seq, ItemNo, ItemHistID, QtyDifference, ValueDifference, QtyControl) values "
    "(1, 1, 'A', 900, 10, 12000, 2)",
    "insert into ItemOBList (ItemNo, ItemAdjID) values ('A', 1)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID, QtyControl) values (900, 'A', 10, 0, 0, 2026, 1, 'A', "
    "'2026-01-01', 'Item Opening Value A', 1200, 1200, 1, 1, 1, 2)",
};

const TDateTime March5 = EncodeDate(2026, 3, 5);

struct Document {
    const char* name;
    std::function<void(TIBSQL&, TItemList&)> post;
    std::vector<TItemRecord> lines;
};

class ItemRowFiguresTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        for (const char* s : Baseline)
            ExecCommit(QString::fromLatin1(s));
        SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->LoadWith(Db.get(), Tr.get());
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
    }
    void TearDown() override
    {
        Q.Close();
        FreePreferenceData();
        CompanyTest::TearDown();
    }
    QStringList Committed(const QString& sql) { return RowsOnFile(Company.Path(), sql); }

    // The item row's figures, and the totals of the item's opening-balance entries.
    QStringList ItemRow()
    {
        return Committed(QStringLiteral("select cast(QUANTITY as numeric(18,4)), cast(COST as numeric(18,4)), "
                                        "cast(QTYCONTROL as numeric(18,4)) from ITEM where ITEMNO = 'A'"));
    }
    QStringList OpeningEntries()
    {
        return Committed(QStringLiteral("select cast(sum(d.QTYDIFFERENCE) as numeric(18,4)), "
                                        "cast(sum(d.VALUEDIFFERENCE) / sum(d.QTYDIFFERENCE) as numeric(18,4)), "
                                        "cast(sum(d.QTYCONTROL) as numeric(18,4)) from ITEMOBLIST o join ITADJDET d on "
                                        "d.ITEMADJID = o.ITEMADJID where o.ITEMNO = 'A'"));
    }
    // What the reminder of items to reorder says of A at the end of the year, and the plain
    // sums: the history's quantity up to that day and what is missing to the reorder level.
    QStringList Reminded()
    {
        return Committed(QStringLiteral("select QTYITEM, OWE from REMINDER(0, '2026-12-31', -1, -1, 0) where INVNO = 'A'"));
    }
    QStringList OnHand()
    {
        const Currency onHand = Currency::FromString(
            Committed(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = 'A' and TXDATE <= '2026-12-31'")).value(0));
        const Currency missing = Currency(100) - onHand;
        return {onHand.ToString() + QLatin1Char('|') + missing.ToString()};
    }
    void Check(const char* step)
    {
        SCOPED_TRACE(step);
        EXPECT_EQ(ItemRow(), OpeningEntries());
        EXPECT_EQ(ItemRow(), QStringList{QStringLiteral("10|1200|2")});
        EXPECT_EQ(Reminded(), OnHand());
    }

    TIBSQL Q;
};

TEST_F(ItemRowFiguresTest, NoDocumentMovesTheItemRowAndTheReminderReadsTheStockOnHand)
{
    const std::vector<Document> documents = {
        {"sales invoice", [](TIBSQL& q, TItemList& l) { TPostItem_SI p; p.PostInvoice(q, 7, March5, 1, l); }, {Line(1, "3", "1500", 11)}},
        {"delivery", [](TIBSQL& q, TItemList& l) { TPostItem_SI p; p.PostInvoice(q, 7, March5, 1, l); },
         {[] { TItemRecord r = Line(1, "2", "1500", 12); r.TxType = QStringLiteral("SD"); return r; }()}},
        {"purchase invoice or receipt of goods",
         [](TIBSQL& q, TItemList& l) { TPostItem_PI p; p.PostInvoice(q, 7, March5, 1, QStringLiteral("PI-7"), Currency(1), l); },
         {Line(1, "20", "1100", 21)}},
        {"purchase return",
         [](TIBSQL& q, TItemList& l) { TPostItem_DM p; p.PostReturn(q, 7, March5, 1, Currency(1), l, QStringLiteral("AVERAGE")); },
         {Line(1, "4", "1200", 31)}},
        {"sales return",
         [](TIBSQL& q, TItemList& l) { TPostItem_CM p; p.PostReturn(q, 7, March5, 1, QStringLiteral("SR-1"), Currency(1), l); },
         {Line(1, "2", "3000", 41)}},
        {"inventory adjustment, stock count or job-cost roll-over into items",
         [](TIBSQL& q, TItemList& l) { TPostItem_AV p; p.PostAdjustment(q, 7, March5, 1, false, QStringLiteral("AVERAGE"), QStringLiteral("Adj"), l); },
         {Line(1, "5", "6000", 51)}},
        {"revaluation",
         [](TIBSQL& q, TItemList& l) { TPostItem_AV p; p.PostAdjustment(q, 7, March5, 1, true, QStringLiteral("AVERAGE"), QStringLiteral("Rev"), l); },
         {Line(1, "0", "5000", 52)}},
        {"job-costing sheet", [](TIBSQL& q, TItemList& l) { TPostItem_JC p; p.PostJobCost(q, 7, 1, QStringLiteral("B-9"), l); },
         {Line(1, "6", "7200", 61)}},
        {"material release",
         [](TIBSQL& q, TItemList& l) { TPostItem_MaterialRelease p; p.PostRelease(q, 7, March5, 1, QStringLiteral("R1"), l); },
         {Line(1, "4", "4800", 71)}},
        {"production result",
         [](TIBSQL& q, TItemList& l) { TPostItem_ProdResult p; p.PostResult(q, 7, March5, 1, QStringLiteral("PR-1"), l); },
         {Line(1, "5", "1000", 81)}},
        {"materials in use of a project",
         [](TIBSQL& q, TItemList& l) { TPostItem_MaterialInUsed p; p.PostMaterialInUse(q, 7, March5, 1, QStringLiteral("MU-1"), l); },
         {Line(1, "3", "3600", 91)}},
        {"item transfer, out of one warehouse into the other",
         [](TIBSQL& q, TItemList& l) {
             TPostItem_IT p;
             p.Outgoing = true;
             TItemList out{l[0]}, in{l[1]};
             p.InsertItemBalance(q, 7, March5, 1, QStringLiteral("T"), Currency(1), out);
             p.Outgoing = false;
             p.InsertItemBalance(q, 7, March5, 2, QStringLiteral("T"), Currency(1), in);
             l = {out[0], in[0]};
         },
         {Line(1, "2", "2400", 101), [] { TItemRecord r = Line(2, "2", "2400", 102); r.NewWarehouseID = 2; return r; }()}},
    };
    Check("opening balance alone");
    for (const Document& d : documents) {
        SCOPED_TRACE(d.name);
        // saved
        TItemList list;
        for (const TItemRecord& r : d.lines)
            ASSERT_TRUE(AddItemRecord(list, r));
        d.post(Q, list);
        Tr->Commit();
        Tr->StartTransaction();
        Check("saved");
        ASSERT_EQ(Committed(QStringLiteral("select count(*) from ITEMHIST where INVOICEID = 7")).value(0).toInt(), int(d.lines.size()));
        // changed: one more of each line, then posted again
        for (const TItemRecord& old : TItemList(list)) {
            TItemRecord changed = old;
            changed.NewQty = old.NewQty + Currency(1);
            ASSERT_TRUE(ReplaceItemRecord(list, changed, old));
        }
        d.post(Q, list);
        Tr->Commit();
        Tr->StartTransaction();
        Check("changed");
        // deleted: every line's new side nothing
        for (const TItemRecord& old : TItemList(list))
            ASSERT_TRUE(ClearItemRecord(list, old));
        d.post(Q, list);
        Tr->Commit();
        Tr->StartTransaction();
        Check("deleted");
        EXPECT_EQ(Committed(QStringLiteral("select count(*) from ITEMHIST where INVOICEID = 7")), QStringList{QStringLiteral("0")});
    }
}

} // namespace itemrowfigures
