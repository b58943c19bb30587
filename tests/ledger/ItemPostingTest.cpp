// Item posting against a real company: the rows each kind of stock document leaves in the item
// history, re-posting and deleting as exact reversals, stock checks with their messages, a
// posting killed half-way, and a second user whose work overlaps.

#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QThread>
#include <functional>

using namespace testsupport;

// Posts in-memory item lists through the poster classes into a temporary company and compares what
// the database then holds with literal rows. A list built from Line and With goes to a poster,
// whose result is read back from ItemHist by invoice number, from GET_ITEMBALANCEWH as stock on
// hand, and from ItemHist_Update as pending balance changes. Posting again relies on the old and
// new sides that the list keeps for its records, so a list must live on between two postings of a
// document. Q and Rows share the transaction Tr and therefore see uncommitted rows, while
// SecondUser and a child process work on the same company from outside it.
QT_BEGIN_NAMESPACE
QT_END_NAMESPACE

namespace {

// Currency keeps four decimals. Parsing from text avoids a detour through floating point, so
// amounts such as 777.7777 compare exactly.
Currency Amt(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

// Fills the new side of a record for warehouse 1. histID becomes the ItemHistID of the history
// row, so it must differ between lines that are in the history together. Unit ratio, line cost,
// type and links keep their defaults.
TItemRecord Line(int seq, const char* item, const char* qty, const char* value, int histID)
{
    TItemRecord r;
    r.LineSeq = seq;
    r.ItemNo = QString::fromLatin1(item);
    r.NewQty = Amt(qty);
    r.NewValue = Amt(value);
    r.ItemHistID = histID;
    r.NewWarehouseID = 1;
    return r;
}

// The baseline every company of these tests holds: two stock items (A with boxes of 12), a
// service, a parent with its child, two warehouses, and 10 of A bought at 1,000 on 2 January.
const char* const Baseline[] = {
    "insert into Company (CompanyNo, CompanyName, Reserved1, Reserved3) values (0, 'PT Sinar', '0000000000000', 'AVERAGE')",
    "insert into Item (ItemNo, ItemType, Unit1, Unit2, Ratio2) values ('A', 0, 'PCS', 'BOX', 12)",
    "insert into Item (ItemNo, ItemType, Unit1) values ('B', 0, 'PCS')",
    "insert into Item (ItemNo, ItemType) values ('SVC', 2)",
    "insert into Item (ItemNo, ItemType) values ('P', 0)",
    "insert into Item (ItemNo, ItemType, ParentItem) values ('P1', 0, 'P')",
    "insert into WareHs (WarehouseID, Name) values (1, 'Pusat')",
    "insert into WareHs (WarehouseID, Name) values (2, 'Cabang')",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (900, 'A', 10, 0, 0, 2026, 1, 'P', "
    "'2026-01-02', 'Opening', 1000, 1000, 1, 1, 1)",
};

// Document date of most postings here; it puts their history rows into GLYear 2026, GLPeriod 3,
// apart from the opening stock in period 1.
const TDateTime March5 = EncodeDate(2026, 3, 5);

// post receives the list built from lines and chooses the poster and its arguments. expected holds
// the rows of invoice 7 in the column format of History.
struct PostCase {
    const char* name;
    std::function<void(TIBSQL&, TItemList&)> post;
    std::vector<TItemRecord> lines;
    QStringList expected;
};

// Takes the record by value and returns the changed copy, so a special line can be written inside
// an initializer list without a named variable.
TItemRecord With(TItemRecord r, const std::function<void(TItemRecord&)>& change)
{
    change(r);
    return r;
}

} // namespace

class ItemPostingTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The statements run in array order with a commit after each: items and warehouses are in
        // place before the last one brings in the opening stock.
        for (const char* s : Baseline)
            ExecCommit(QString::fromLatin1(s));
        // Has to follow the baseline, since the settings are read from the Company row it inserts.
        LoadPreferences();
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
    }
    void TearDown() override
    {
        // Closes the shared statement while the database and transaction it is bound to still
        // exist.
        Q.Close();
        FreePreferenceData();
        CompanyTest::TearDown();
    }
    // The settings are read at the time of the call. A test that updates Company calls this again
    // before it expects a stock check to behave differently.
    void LoadPreferences()
    {
        SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->LoadWith(Db.get(), Tr.get());
    }
    // The rows of a select, columns joined by '|', in the select's order.
    QStringList Rows(const QString& sql)
    {
        // Uses a statement of its own, so the text and result of Q stay untouched, but runs in Tr
        // and so sees postings that are not committed yet.
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(sql);
        q.ExecQuery();
        QStringList rows;
        for (; !q.Eof(); q.Next()) {
            QStringList cols;
            // A null is written as the word null, which keeps it apart from an empty string in the
            // expected rows.
            for (int i = 0; i < q.FieldCount(); ++i)
                cols << (q.Fields(i).IsNull() ? QStringLiteral("null") : q.Fields(i).AsString());
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    }
    // Selects by InvoiceID alone, so any kind of document with that number shows up. The opening
    // stock carries number 1, out of the way of the 7 used by most tests. Ordering by ItemHistID
    // fixes the row order, whatever the order of the lines in the list.
    QStringList History(int invoiceID)
    {
        return Rows(QStringLiteral("select ItemHistID, ItemNo, Quantity, Cost, CostAvr, TxType, TxDate, GLYear, GLPeriod, "
                                   "Description, SellingPrice, WareHouseID, QtyControl from ItemHist where InvoiceID = %1 "
                                   "order by ItemHistID").arg(invoiceID));
    }
    TIBSQL Q;
};

TEST_F(ItemPostingTest, EachDocumentKindWritesItsHistoryRows)
{
    // In the first case 36 base units are 3 boxes of 12. The price of 150,000 a box becomes 12,500
    // a unit, and the line cost of 100,000 becomes 100,000 / 36 = 2,777.7778. Type SD is kept
    // while X is written as S, and the service and the linked line leave no row. The FIFO
    // adjustment divides the absolute value 2,400 by the unit ratio 2 to get 1,200, and the
    // average purchase return stores 4 x 1,000 = 4,000 in Cost and 1,000 in CostAvr.
    const std::vector<PostCase> cases = {
        {"sales invoice, average cost per base unit, price per base unit, boxes",
         [](TIBSQL& q, TItemList& l) { TPostItem_SI p; p.PostInvoice(q, 7, March5, 1, l); },
         {With(Line(1, "A", "36", "150000", 11), [](TItemRecord& r) { r.UnitRatio = Currency(12); r.LineCost = Currency(100000); r.QtyControl = Amt("-3"); }),
          With(Line(2, "A", "1", "999", 12), [](TItemRecord& r) { r.TxType = QStringLiteral("SD"); }),
          With(Line(3, "B", "1", "5", 13), [](TItemRecord& r) { r.TxType = QStringLiteral("X"); }),
          With(Line(4, "SVC", "1", "5", 14), [](TItemRecord& r) { r.ItemType = 2; }),
          With(Line(5, "A", "1", "5", 15), [](TItemRecord& r) { r.LinkKind = 1; })},
         {"11|A|-36|2777.7778|2777.7778|S|2026-03-05|2026|3|Sales Invoice|12500|1|-3",
          "12|A|-1|0|0|SD|2026-03-05|2026|3|Sales Invoice|999|1|0",
          "13|B|-1|0|0|S|2026-03-05|2026|3|Sales Invoice|5|1|0"}},
        {"purchase invoice: cost is the value; linked lines are not posted",
         [](TIBSQL& q, TItemList& l) { TPostItem_PI p; p.PostInvoice(q, 7, March5, 2, QStringLiteral("PI-7"), Currency(1), l); },
         {Line(1, "B", "10", "10000.5", 21), With(Line(2, "B", "1", "1", 22), [](TItemRecord& r) { r.LinkKind = 2; })},
         {"21|B|10|10000.5|10000.5|P|2026-03-05|2026|3|Purchase On Invoice No:PI-7|10000.5|2|0"}},
        {"purchase return at the average cost of one unit",
         [](TIBSQL& q, TItemList& l) { TPostItem_DM p; p.PostReturn(q, 7, March5, 1, Currency(1), l, QStringLiteral("AVERAGE")); },
         {With(Line(1, "A", "4", "1200", 31), [](TItemRecord& r) { r.TxType = QStringLiteral("DPI"); })},
         {"31|A|-4|4000|1000|DPI|2026-03-05|2026|3|Purchase Return|1200|1|0"}},
        {"sales return valued at the line cost",
         [](TIBSQL& q, TItemList& l) { TPostItem_CM p; p.PostReturn(q, 7, March5, 1, QStringLiteral("SR-1"), Currency(1), l); },
         {With(Line(1, "A", "2", "3000", 41), [](TItemRecord& r) { r.LineCost = Currency(950); })},
         {"41|A|2|950|0|C|2026-03-05|2026|3|Sales Return on SR NO: SR-1|3000|1|0"}},
        {"revaluation without quantity",
         [](TIBSQL& q, TItemList& l) { TPostItem_AV p; p.PostAdjustment(q, 7, March5, 1, true, QStringLiteral("AVERAGE"), QStringLiteral("Adj 1"), l); },
         {Line(1, "A", "0", "50000", 51)},
         {"51|A|0|50000|50000|AV|2026-03-05|2026|3|Adj 1|0|1|0"}},
        {"quantity adjustment, FIFO: cost is the absolute value per base unit",
         [](TIBSQL& q, TItemList& l) { TPostItem_AV p; p.PostAdjustment(q, 7, March5, 1, false, QStringLiteral("FIFO"), QStringLiteral("Adj 2"), l); },
         {With(Line(1, "A", "3", "-2400", 52), [](TItemRecord& r) { r.UnitRatio = Currency(2); })},
         {"52|A|3|1200|1200|A|2026-03-05|2026|3|Adj 2|0|1|0"}},
        {"job costing takes each line's own date",
         [](TIBSQL& q, TItemList& l) { TPostItem_JC p; p.PostJobCost(q, 7, 1, QStringLiteral("B-9"), l); },
         {With(Line(1, "A", "3", "3000", 61), [](TItemRecord& r) { r.LineDate = EncodeDate(2026, 4, 30); })},
         {"61|A|-3|1000|1000|J|2026-04-30|2026|4|Job costing on Batch No:B-9|0|1|0"}},
        {"material release writes the line's own warehouse",
         [](TIBSQL& q, TItemList& l) { TPostItem_MaterialRelease p; p.PostRelease(q, 7, March5, 1, QStringLiteral("R1"), l); },
         {With(Line(1, "A", "4", "4400", 71), [](TItemRecord& r) { r.NewWarehouseID = 2; })},
         {"71|A|-4|1100|1100|MR|2026-03-05|2026|3|Material Release,Release No.R1|0|2|0"}},
        {"production result at its line cost",
         [](TIBSQL& q, TItemList& l) { TPostItem_ProdResult p; p.PostResult(q, 7, March5, 2, QStringLiteral("PR-1"), l); },
         {With(Line(1, "B", "5", "0", 81), [](TItemRecord& r) { r.LineCost = Amt("777.7777"); })},
         {"81|B|5|777.7777|777.7777|RG|2026-03-05|2026|3|Product And Material Result PR-1|0|2|0"}},
        {"transfer: the outgoing side is inverted, the incoming side is not",
         [](TIBSQL& q, TItemList& l) {
             // Outgoing applies to a whole call, so the two sides go in as separate lists. Both
             // records name warehouse 1, yet the rows show 1 and 2: here the warehouse passed to
             // the call decides, whereas the material release above takes it from the line.
             TPostItem_IT p;
             p.Outgoing = true;
             TItemList out{l[0]}, in{l[1]};
             p.InsertItemBalance(q, 7, March5, 1, QStringLiteral("T"), Currency(1), out);
             p.Outgoing = false;
             p.InsertItemBalance(q, 7, March5, 2, QStringLiteral("T"), Currency(1), in);
         },
         {Line(1, "A", "2", "2000", 91), Line(1, "A", "2", "2000", 92)},
         {"91|A|-2|2000|2000|IT|2026-03-05|2026|3|T|2000|1|0",
          "92|A|2|2000|2000|IT|2026-03-05|2026|3|T|2000|2|0"}},
    };
    for (const PostCase& c : cases) {
        SCOPED_TRACE(c.name);
        TItemList list;
        for (const TItemRecord& r : c.lines)
            AddItemRecord(list, r);
        c.post(Q, list);
        EXPECT_EQ(History(7), c.expected);
        // ItemBalTemp is just a passage into the history: once a posting is through, no row may be
        // left in it.
        EXPECT_TRUE(Rows(QStringLiteral("select * from ItemBalTemp")).isEmpty());
        // Undoes the case, so that the next one can use invoice 7 again and starts from the
        // baseline stock.
        Tr->Rollback();
        Tr->StartTransaction();
    }
}

TEST_F(ItemPostingTest, PurchaseReturnUnderFifoTakesTheOldestLayersOnHand)
{
    // Changes the stored method to match the argument given to PostReturn below.
    ExecCommit(QStringLiteral("update Company set Reserved3 = 'FIFO'"));
    ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                              "TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (901, 'A', 5, 0, 0, "
                              "2026, 1, 'P', '2026-01-03', 1300, 1300, 1, 1, 2)"));
    TItemList list;
    AddItemRecord(list, Line(1, "A", "12", "0", 31));
    TPostItem_DM p;
    // Under FIFO Cost holds the value of the whole return, 10 x 1,000 + 2 x 1,300 = 12,600, and
    // CostAvr is 0; the average method in the test above also stores the unit cost.
    p.PostReturn(Q, 7, March5, 1, Currency(1), list, QStringLiteral("FIFO"));
    // 10 at 1,000 and 2 of the 5 at 1,300.
    EXPECT_EQ(History(7), QStringList{"31|A|-12|12600|0|D|2026-03-05|2026|3|Purchase Return|0|1|0"});
}

// Works on the list alone, without posting: setting Posted by hand plays the part of a save.
// ReplaceItemRecord takes the new state first and the earlier one second, and an empty earlier
// record means that the line is new.
TEST_F(ItemPostingTest, WorkListKeepsOldAndNewSides)
{
    TItemList list;
    const TItemRecord a = Line(1, "A", "5", "100", 1);
    ASSERT_TRUE(ReplaceItemRecord(list, a, TItemRecord()));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].EnteredValue, Currency(100));
    EXPECT_EQ(list[0].OldQty, Currency());

    // Changed before it was posted: the old side stays empty.
    ASSERT_TRUE(ReplaceItemRecord(list, Line(1, "A", "6", "110", 1), a));
    // The quantity of 5 was not posted, so there is nothing to reverse and 6 simply takes its
    // place.
    EXPECT_EQ(list[0].NewQty, Currency(6));
    EXPECT_EQ(list[0].OldQty, Currency());

    // Posted, then changed: the posted side becomes the old side.
    list[0].Posted = true;
    // Updating clears Posted, which marks the record for the next save, and moves the posted 6 and
    // 110 to the old side, which that save has to reverse.
    ASSERT_TRUE(UpdateItemRecord(list, Line(1, "A", "7", "120", 1)));
    EXPECT_FALSE(list[0].Posted);
    EXPECT_EQ(list[0].OldQty, Currency(6));
    EXPECT_EQ(list[0].OldValue, Currency(110));
    EXPECT_EQ(list[0].NewQty, Currency(7));

    // The item of the line changed: a record for B, and A's new side zeroed.
    list[0].Posted = true;
    // One record cannot reverse A and post B, so the list grows to two: A with new quantity 0 and
    // old quantity 7, and B as a fresh record.
    ASSERT_TRUE(ReplaceItemRecord(list, Line(1, "B", "2", "50", 2), Line(1, "A", "7", "120", 1)));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].NewQty, Currency());
    EXPECT_EQ(list[0].OldQty, Currency(7));
    EXPECT_EQ(list[1].ItemNo, QStringLiteral("B"));

    // A deleted line keeps its old side.
    list[1].Posted = true;
    // An empty ItemNo in the new state stands for a deleted line. The record stays in the list,
    // because its old quantity of 2 has yet to be taken back.
    TItemRecord gone = Line(1, "B", "2", "50", 2);
    gone.ItemNo.clear();
    ASSERT_TRUE(ReplaceItemRecord(list, gone, Line(1, "B", "2", "50", 2)));
    EXPECT_EQ(list[1].NewQty, Currency());
    EXPECT_EQ(list[1].OldQty, Currency(2));

    // Lines drawn from deliveries are told apart by their order.
    TItemRecord d1 = Line(3, "A", "1", "1", 3), d2 = Line(3, "A", "1", "1", 4);
    d1.LinkKind = d2.LinkKind = 1;
    d1.OrderID = 10;
    d2.OrderID = 11;
    AddItemRecord(list, d1);
    EXPECT_EQ(FindItemRecord(list, d2), -1);
    EXPECT_EQ(FindItemRecord(list, d1), 2);
    // Without a matching record, updating and clearing return false; they do not add one.
    EXPECT_FALSE(UpdateItemRecord(list, Line(9, "A", "1", "1", 9)));
    EXPECT_FALSE(ClearItemRecord(list, Line(9, "A", "1", "1", 9)));
}

// Compares this company, after posting, changing and deleting an invoice, with a twin that holds
// just the baseline. Equal history, balances and net pending changes show that nothing of the
// invoice is left behind.
TEST_F(ItemPostingTest, RepostingAndDeletingReverseExactlyWhatWasPosted)
{
    // A second company with the same baseline where the invoice is never posted.
    TempCompany other;
    auto otherDb = OpenCompany(other.Path());
    {
        TIBTransaction t;
        t.SetDefaultDatabase(otherDb.get());
        TIBSQL q;
        q.SetDatabase(otherDb.get());
        q.SetTransaction(&t);
        for (const char* s : Baseline) {
            // A transaction per baseline statement, the same sequence that SetUp uses in the first
            // company.
            t.StartTransaction();
            q.SetSQLText(QString::fromLatin1(s));
            q.ExecQuery();
            t.Commit();
        }
    }
    // Leaves out ItemHistID and InvoiceID and sorts by content, so the comparison rests on what
    // the rows say and not on their keys.
    const QString historySQL = QStringLiteral("select ItemNo, Quantity, Cost, CostAvr, TxType, TxDate, WarehouseID from ItemHist order by ItemNo, TxDate, Quantity");
    // The cross joins give a row for each pair of warehouse and item, including those without
    // stock, and the date in 2099 lies behind all postings of the test.
    const QString balanceSQL = QStringLiteral("select w.WarehouseID, i.ItemNo, b.Quantity from WareHs w cross join Item i "
                                              "cross join GET_ITEMBALANCEWH('2099-01-01', i.ItemNo, w.WarehouseID) b order by 1, 2");
    // Nets the pending rows: new quantities count as plus under their item, warehouse and period,
    // old ones as minus under the old item, warehouse and period. A change that moves stock
    // between periods thus shows in both.
    const QString pendingSQL = QStringLiteral("select ItemNo, WarehouseID, GLYear, GLPeriod, sum(Qty) from ItemHist_Update group by 1, 2, 3, 4 "
                                              "union all select ItemNo, OldWarehouseID, OldGLYear, OldGLPeriod, -sum(OldQty) "
                                              "from ItemHist_Update group by 1, 2, 3, 4");
    // ItemHist_Update gains rows when an invoice is changed or deleted, so its rows cannot be
    // compared directly. This sums both halves of the union per item, warehouse, year and period,
    // and drops sums of zero. A posting of -3 and its reversal of +3 leave no entry. The map sorts
    // its keys, so two results can be compared as lists.
    const auto net = [this, &pendingSQL]() {
        QMap<QString, Currency> sums;
        for (const QString& row : Rows(pendingSQL)) {
            const QStringList cols = row.split(QLatin1Char('|'));
            sums[cols.mid(0, 4).join(QLatin1Char('|'))] += Currency::FromString(cols[4]);
        }
        QStringList nonZero;
        for (auto it = sums.begin(); it != sums.end(); ++it)
            if (it.value() != Currency())
                nonZero << it.key() + QLatin1Char('=') + it.value().ToString();
        return nonZero;
    };
    // Taken before the first posting, so it holds the opening stock's own pending change, which
    // has to remain at the end.
    const QStringList netBefore = net();

    TPostItem_SI poster;
    TItemList list;
    AddItemRecord(list, With(Line(1, "A", "3", "1500", 101), [](TItemRecord& r) { r.LineCost = Currency(3000); }));
    AddItemRecord(list, With(Line(2, "B", "1", "700", 102), [](TItemRecord& r) { r.NewWarehouseID = 2; }));
    poster.PostInvoice(Q, 7, March5, 1, list);
    // Committed between the saves, so the next posting has to reverse rows already stored, as it
    // would for an invoice opened again later.
    Tr->Commit();
    Tr->StartTransaction();
    // 10 opening less 3 sold.
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'A', 1)")), QStringList{"7"});

    // Changed and posted again: more of A, a new date, B replaced by A in warehouse 2.
    ASSERT_TRUE(ReplaceItemRecord(list, With(Line(1, "A", "4", "1500", 101), [](TItemRecord& r) { r.LineCost = Currency(4000); }),
                                  Line(1, "A", "3", "1500", 101)));
    // Another item on the same line: B's record keeps its old side under history id 102, and A
    // enters as a new record with id 103.
    ASSERT_TRUE(ReplaceItemRecord(list, Line(2, "A", "2", "800", 103), Line(2, "B", "1", "700", 102)));
    poster.PostInvoice(Q, 7, EncodeDate(2026, 4, 1), 1, list);
    Tr->Commit();
    Tr->StartTransaction();
    // Row 102 is gone and both remaining rows have moved to the new date and period 4. Row 101
    // costs 3,000 / 4 = 750: the line cost comes from the 3,000 the list already held, spread over
    // the new quantity of 4. Row 103 has no line cost and so costs 0.
    EXPECT_EQ(History(7), (QStringList{"101|A|-4|750|750|S|2026-04-01|2026|4|Sales Invoice|1500|1|0",
                                       "103|A|-2|0|0|S|2026-04-01|2026|4|Sales Invoice|800|1|0"}));

    // Deleted: every record with a zero new side.
    for (TItemRecord& r : list)
        ASSERT_TRUE(ClearItemRecord(list, r));
    // With the new sides at zero, the same call that posts an invoice now just takes the old sides
    // back.
    poster.PostInvoice(Q, 7, EncodeDate(2026, 4, 1), 1, list);
    Tr->Commit();
    Tr->StartTransaction();

    TIBTransaction otherTr;
    otherTr.SetDefaultDatabase(otherDb.get());
    otherTr.StartTransaction();
    // The counterpart of Rows for the second company. It does not write nulls as a word, so the
    // two agree as long as the compared columns hold no null.
    const auto otherRows = [&](const QString& sql) {
        TIBSQL q;
        q.SetDatabase(otherDb.get());
        q.SetTransaction(&otherTr);
        q.SetSQLText(sql);
        q.ExecQuery();
        QStringList rows;
        for (; !q.Eof(); q.Next()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i)
                cols << q.Fields(i).AsString();
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    };
    EXPECT_EQ(Rows(historySQL), otherRows(historySQL));
    EXPECT_EQ(Rows(balanceSQL), otherRows(balanceSQL));
    EXPECT_EQ(net(), netBefore) << "the pending balance changes of the invoice cancel out";
    EXPECT_TRUE(History(7).isEmpty());
    otherTr.Commit();
}

// The projected stock is what is on hand, plus the stored quantity of the line being saved, less
// its new quantity and less the other stored lines of the invoice. The check passes as long as the
// result is not negative.
TEST_F(ItemPostingTest, StockChecksReportShortagesWithTheirMessages)
{
    // A stored invoice line of 2 of A in warehouse 1, posted and committed.
    ExecCommit(QStringLiteral("insert into ARInvDet (ARInvoiceID, Seq, ItemNo, Quantity, UnitRatio, WarehouseID) values (7, 1, 'A', 2, 1, 1)"));
    {
        TItemList list;
        AddItemRecord(list, Line(1, "A", "2", "1", 301));
        TPostItem_SI si;
        si.PostInvoice(Q, 7, March5, 1, list);
        // Committed stock of A is now 10 - 2 = 8, and the stored line of 2 is part of what was
        // sold.
        Tr->Commit();
        Tr->StartTransaction();
    }
    // Names of the warehouse field, the key field and the detail table through which the check
    // finds the stored lines of the invoice.
    const QString wf = QStringLiteral("WarehouseID"), kf = QStringLiteral("ARInvoiceID"), tf = QStringLiteral("ARInvDet");
    TPostItem_SI si;
    // Saved again unchanged, the line projects exactly the stock on hand (8).
    EXPECT_EQ(si.GetWarehouseBalance(Q, QStringLiteral("A"), 1, 1, 7, Currency(2), wf, kf, tf), Currency(8));
    // Raised to 10: nothing is left; to 11: one short.
    EXPECT_EQ(si.GetWarehouseBalance(Q, QStringLiteral("A"), 1, 1, 7, Currency(10), wf, kf, tf), Currency());
    QString message;
    si.OnStockMessage = [&message](TPostItem*, const QString& m) { message = m; };
    EXPECT_TRUE(si.CheckStock(Q, QStringLiteral("A"), 1, 1, 7, Currency(10), wf, kf, tf, Currency(12), QStringLiteral("BOX")));
    // 8 on hand and the line's own 2 make 10 available, so 11 is one short. The sales poster
    // reports this through the callback and returns false, and the message gives the 10, not the
    // 8.
    EXPECT_FALSE(si.CheckStock(Q, QStringLiteral("A"), 1, 1, 7, Currency(11), wf, kf, tf, Currency(1), QStringLiteral("PCS")));
    EXPECT_EQ(message, QStringLiteral("Item 'A' is not enough in  warehouse\r[Available Qty = 10 PCS]"));

    // A second line of the same invoice, in the caller's transaction, counts too.
    Q.SetSQLText(QStringLiteral("insert into ARInvDet (ARInvoiceID, Seq, ItemNo, Quantity, UnitRatio, WarehouseID) values (7, 2, 'A', 1, 6, 1)"));
    Q.ExecQuery();
    // The second line is 1 unit of ratio 6, so it takes 6 base units: 8 + 2 - 2 - 6 = 2. It is
    // neither posted nor committed, yet the check reads it because it runs in the same
    // transaction.
    EXPECT_EQ(si.GetWarehouseBalance(Q, QStringLiteral("A"), 1, 1, 7, Currency(2), wf, kf, tf), Currency(2));

    // The base poster raises; with several warehouses the name is shown.
    ExecCommit(QStringLiteral("update Company set Reserved1 = '1000000000000'"));
    // Reads the changed Reserved1; the message with the warehouse name depends on it.
    LoadPreferences();
    TPostItem_PI pi;
    try {
        // The shortage is shown in the unit of the line: 30 base units / 12 = 2.5 BOX. If the call
        // returns, ADD_FAILURE reports that the exception did not come.
        pi.ReportShortage(Q, 1, Currency(12), QStringLiteral("BOX"), Amt("30"), QStringLiteral("A"));
        ADD_FAILURE() << "no shortage raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Item 'A' is not enough in 'Pusat' warehouse\r[Available Qty = 2.5 BOX]"));
    }
    TPostItem_AV av;
    ExecCommit(QStringLiteral("update Company set Reserved1 = '0000000000000'"));
    LoadPreferences();
    try {
        // The adjustment poster names the warehouse even with Reserved1 back at zeros, and leaves
        // the unit out of its message.
        av.ReportShortage(Q, 1, Currency(1), QStringLiteral("PCS"), Currency(10), QStringLiteral("A"));
        ADD_FAILURE() << "no shortage raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Item 'A' is not enough in 'Pusat' warehouse\r[Available Qty = 10 ]"));
    }

    // Negative stock allowed: every check passes.
    ExecCommit(QStringLiteral("update Company set Reserved1 = '0000000000100'"));
    LoadPreferences();
    // 1,000 is far beyond the stock, so just the setting loaded above can let this through.
    EXPECT_TRUE(pi.CheckStock(Q, QStringLiteral("A"), 1, 1, 7, Currency(1000), wf, kf, tf, Currency(1), QString()));
}

TEST_F(ItemPostingTest, ParentItemsAndMissingItemsAreRefused)
{
    // A child item and an empty item number both pass; only an item that others name as their
    // ParentItem is refused.
    EXPECT_NO_THROW(TPostItem::CheckItemNotParent(Q, QStringLiteral("P1")));
    EXPECT_NO_THROW(TPostItem::CheckItemNotParent(Q, QString()));
    try {
        TPostItem::CheckItemNotParent(Q, QStringLiteral("P"));
        ADD_FAILURE() << "a parent item was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("P is a parent,\rIt cannot be used for transaction.\rPress Esc or enter a different value"));
    }
    // Each posting is refused as a whole with the message of its row, alone or among other lines.
    TPostItem_SI si;
    // Posts the lines, expects the message, and then rolls back, because a refused posting leaves
    // the transaction to its caller. The history check afterwards shows that no line survived, not
    // even a valid one that stood before the refused line.
    const auto refused = [&](const char* name, std::vector<TItemRecord> lines, const QString& message) {
        SCOPED_TRACE(name);
        TItemList list;
        for (const TItemRecord& r : lines)
            AddItemRecord(list, r);
        try {
            si.PostInvoice(Q, 7, March5, 1, list);
            ADD_FAILURE() << "the posting was accepted";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), message);
        }
        Tr->Rollback();
        Tr->StartTransaction();
        EXPECT_TRUE(History(7).isEmpty());
    };
    // An item another user has deleted in the meantime.
    refused("a deleted item", {Line(1, "A", "1", "1", 401), Line(2, "GONE", "1", "1", 402)},
            QStringLiteral("Can not saved, Item being saved/Edited by another user."));
    // Another user renames the item and has not committed: the posting names the item.
    SecondUser other(Company.Path(), QStringLiteral("update Item set ItemNo = 'A2' where ItemNo = 'A'"));
    // The same text is expected whether A stands alone or between two valid lines, so the message
    // has to name the held item, not the first or last of the list. The other user's change stays
    // open until the end of the test, and the rollbacks here do not release it.
    const QString held = QStringLiteral("Item A is being edited by another user");
    refused("a held item alone", {Line(1, "A", "1", "1", 403)}, held);
    refused("a held item among others",
            {Line(1, "B", "1", "1", 404), Line(2, "A", "1", "1", 405), Line(3, "B", "1", "1", 406)}, held);
}

// Covers both kinds of overlap: two new sales of the same item, which go through side by side, and
// two changes of the same history row, of which the second is refused.
TEST_F(ItemPostingTest, SecondUserPostingTheSameItemAtTheSameTime)
{
    // The other user has posted a sale of 6 of A and not committed yet.
    SecondUser other(Company.Path(),
                     QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                    "TransType, TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values "
                                    "(501, 'A', 6, 0, 1, 2026, 3, 'S', '2026-03-05', 0, 0, 1, 1, 8)"));
    // This user's sale of the same item posts beside it; the stock check sees what is committed.
    TItemList list;
    AddItemRecord(list, Line(1, "A", "3", "1", 502));
    TPostItem_SI si;
    si.PostInvoice(Q, 7, March5, 1, list);
    // 10 less this user's 3; the other user's 6 are not committed and do not count yet.
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'A', 1)")), QStringList{"7"});
    Tr->Commit();
    Tr->StartTransaction();
    other.Commit();
    // Both sales are committed now: 10 - 3 - 6 = 1.
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'A', 1)")), QStringList{"1"});

    // The other user re-posts this user's line and holds it: re-posting it here fails whole.
    SecondUser holder(Company.Path(),
                      QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                     "TransType, TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values "
                                     "(502, 'A', 1, 3, 1, 2026, 3, 'S', '2026-03-05', 0, 0, 1, 1, 7)"));
    // A line that could be posted without conflict. Its absence from the history at the end shows
    // that the failed save left no part behind.
    AddItemRecord(list, Line(2, "B", "1", "1", 503));
    list[0].Posted = true;
    // Asks for a change from 3 to 2 on row 502, the row the other user has changed from 3 to 1 and
    // not committed.
    ASSERT_TRUE(UpdateItemRecord(list, Line(1, "A", "2", "1", 502)));
    try {
        si.PostInvoice(Q, 7, March5, 1, list);
        ADD_FAILURE() << "a line another user holds was posted again";
    } catch (const EIBError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("update conflicts with concurrent update"))) << e.Message().toStdString();
    }
    // Discards what the failed posting may have written. The row read next is the committed one
    // with -3, because the holder has not committed its change; that is why its Commit comes last.
    Tr->Rollback();
    Tr->StartTransaction();
    EXPECT_EQ(History(7), QStringList{"502|A|-3|0|0|S|2026-03-05|2026|3|Sales Invoice|1|1|0"});
    holder.Commit();
}

// The child side of the kill test: posts the rows of a long document in parts of 20, reporting
// each part once its rows are written, and commits after the last. Runs only when the parent
// test starts it.
TEST(ItemPostingChild, PostsUntilKilled)
{
    const QString path = qEnvironmentVariable("KESTROVA_ITEM_KILL_DB");
    // In a normal run of the whole program the variable is not set, so this test skips itself.
    if (path.isEmpty())
        GTEST_SKIP() << "started by the kill test only";
    auto db = OpenCompany(path);
    TIBTransaction tr;
    // With nowait a lock conflict raises an error at once, so the child cannot hang while the
    // parent waits for its output.
    tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    tr.SetDefaultDatabase(db.get());
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db.get());
    q.SetTransaction(&tr);
    TPostItem_SI poster;
    // All ten parts share one transaction, so a kill at any part hits a document of which nothing
    // is committed. The ids 600 + part * 20 + i run from 621 to 820 without overlap between parts.
    for (int part = 1; part <= 10; ++part) {
        TItemList list;
        for (int i = 1; i <= 20; ++i)
            AddItemRecord(list, Line(i, i % 2 ? "A" : "B", "1", "10", 600 + part * 20 + i));
        poster.PostInvoice(q, 77, March5, 1, list);
        printf("part %d\n", part);
        // Output to a pipe is buffered, so without the flush the parent would not see a part when
        // it is done.
        fflush(stdout);
        // Stretches the run to at least a second in total, which gives the parent time to kill the
        // child after part 3 and before the commit.
        QThread::msleep(100);
    }
    tr.Commit();
    printf("committed\n");
}

TEST_F(ItemPostingTest, PostingKilledHalfWayLeavesNothingOfTheDocument)
{
    // This process gives up its connection before the child opens the company. The order matters:
    // first the statement, then the transaction, then the database that both refer to.
    Q.Close();
    Tr->Commit();
    Tr.reset();
    Db.reset();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KESTROVA_ITEM_KILL_DB"), Company.Path());
    child.setProcessEnvironment(env);
    // Runs this same test program again, with the filter narrowed to the child test.
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ItemPostingChild.PostsUntilKilled")});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray out;
    // Output may arrive in pieces, so it is collected until part 3 is in it. The loop also ends
    // when the child stops running, and the assertion below then shows what it had printed.
    while (!out.contains("part 3\n") && child.state() == QProcess::Running) {
        child.waitForReadyRead(5000);
        out += child.readAllStandardOutput();
    }
    ASSERT_TRUE(out.contains("part 3\n")) << out.constData();
    // The child gets no chance to roll back or close its connection; undoing its 60 or more rows
    // is left to the database.
    child.kill(); // SIGKILL
    child.waitForFinished();
    ASSERT_FALSE(out.contains("committed"));

    // A new connection and transaction for the checks. Q is still bound to the released ones, so
    // everything from here on goes through Rows and History, which use their own statement.
    Db = OpenCompany(Company.Path());
    Tr = std::make_unique<TIBTransaction>();
    Tr->SetDefaultDatabase(Db.get());
    Tr->StartTransaction();
    EXPECT_TRUE(History(77).isEmpty());
    EXPECT_TRUE(Rows(QStringLiteral("select * from ItemBalTemp")).isEmpty());
    // Period 3 in warehouse 1 is where the child's rows would wait; the opening stock's pending
    // row belongs to period 1 and does not match.
    EXPECT_TRUE(Rows(QStringLiteral("select * from ItemHist_Update where WarehouseID = 1 and GLPeriod = 3")).isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'A', 1)")), QStringList{"10"});
}

TEST_F(ItemPostingTest, DeletedJobCostingSheetTakesItsLinesOutOfTheItemHistory)
{
    // Installs the hook through which TPost_JC, the ledger side, reaches the item history. It is
    // static, so the last line of the test sets it back to null for the tests that follow.
    RegisterItemHistoryRemover();
    ExecCommit(QStringLiteral("insert into MFSHT (MfID, MfNo, GLHistID, SheetDate, WarehouseID) values (5, 'B-5', 0, '2026-03-05', 1)"));
    // The sheet's lines mirror the list posted below: 1 x ratio 3 = 3 of A, with the same history
    // id and date. The B line has ratio 0 against 2 posted, so the removal has to cope with a zero
    // ratio too.
    ExecCommit(QStringLiteral("insert into MFSHTDET (MfID, Seq, ItemNo, Quantity, UnitRatio, WarehouseID, ItemHistID, MFDate) "
                              "values (5, 1, 'A', 1, 3, 1, 701, '2026-03-06')"));
    ExecCommit(QStringLiteral("insert into MFSHTDET (MfID, Seq, ItemNo, Quantity, UnitRatio, WarehouseID, ItemHistID, MFDate) "
                              "values (5, 2, 'B', 2, 0, 1, 702, '2026-03-07')"));
    TItemList list;
    AddItemRecord(list, With(Line(1, "A", "3", "3000", 701), [](TItemRecord& r) { r.LineDate = EncodeDate(2026, 3, 6); }));
    AddItemRecord(list, With(Line(2, "B", "2", "100", 702), [](TItemRecord& r) { r.LineDate = EncodeDate(2026, 3, 7); }));
    TPostItem_JC jc;
    jc.PostJobCost(Q, 5, 1, QStringLiteral("B-5"), list);
    // The posting is committed first, so the deletion works on stored rows and not on changes of
    // its own transaction.
    Tr->Commit();
    Tr->StartTransaction();
    ASSERT_EQ(History(5).size(), 2);

    TPost_JC ledger;
    TItemList withdrawn;
    // Deleting the sheet takes its two lines out of the history and hands them back in withdrawn;
    // the 3 of A return to stock, which stands at 10 again.
    ledger.DeleteJobCosting(Q, 5, 1, withdrawn);
    EXPECT_EQ(withdrawn.size(), 2u);
    EXPECT_TRUE(History(5).isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'A', 1)")), QStringList{"10"});
    TPost::ItemHistoryRemover() = nullptr;
}

TEST_F(ItemPostingTest, SavingAgainWritesOnlyTheRecordsChangedSince)
{
    TPostItem_SI si;
    TItemList list;
    // An empty list leaves the statement alone.
    Q.SetSQLText(QStringLiteral("select 1 from rdb$database"));
    si.PostInvoice(Q, 7, March5, 1, list);
    // The sales poster reads Reserved3 from Company before it looks at the list, so Q holds that
    // select even when there is nothing to post. The purchase poster below leaves Q as it was.
    EXPECT_EQ(Q.SQLText(), QStringLiteral("select first 1 reserved3 from company"));
    TPostItem_PI pi;
    Q.SetSQLText(QStringLiteral("select 1 from rdb$database"));
    pi.PostInvoice(Q, 7, March5, 1, QStringLiteral("X"), Currency(1), list);
    EXPECT_EQ(Q.SQLText(), QStringLiteral("select 1 from rdb$database"));

    AddItemRecord(list, Line(1, "A", "1", "10", 801));
    AddItemRecord(list, Line(2, "B", "1", "10", 802));
    si.PostInvoice(Q, 7, March5, 1, list);
    // Only A is changed, so the second save adds a single pending row, A with new quantity -2 and
    // old quantity -1. B counts as posted and is not written again.
    ASSERT_TRUE(UpdateItemRecord(list, Line(1, "A", "2", "10", 801)));
    si.PostInvoice(Q, 7, March5, 1, list);
    EXPECT_EQ(Rows(QStringLiteral("select ItemNo, Qty, OldQty from ItemHist_Update where GLPeriod = 3 order by Seq")),
              (QStringList{"A|-1|0", "B|-1|0", "A|-2|-1"}));
}

TEST_F(ItemPostingTest, DirectChangesOfTheHistoryWaitForTheRebuildUnlessOnlyCostsChange)
{
    // Starts after the opening stock's own pending row, recognized as the last one for A with Qty
    // 10. None of the changes below writes another such row, so the starting point holds
    // throughout the test.
    const QString pending = QStringLiteral("select ItemNo, Qty, OldQty, GLPeriod, OldGLPeriod, WarehouseID, OldWarehouseID "
                                           "from ItemHist_Update where Seq > (select max(Seq) from ItemHist_Update where "
                                           "ItemNo = 'A' and Qty = 10) order by Seq");
    // Quantity, item, period and warehouse stay the same, so the balances are not affected and no
    // pending row is written.
    ExecCommit(QStringLiteral("update ItemHist set Cost = 990, CostAvr = 990 where ItemHistID = 900"));
    EXPECT_TRUE(Rows(pending).isEmpty());
    // Quantity and period change together in one row: 12 in period 2 against the old 10 in period
    // 1.
    ExecCommit(QStringLiteral("update ItemHist set Quantity = 12, GLPeriod = 2 where ItemHistID = 900"));
    // A change of item needs two rows, since a pending row names a single item: A goes from 12 to
    // 0 and B from 0 to 12. The change of warehouse that follows fits in one row, which has both
    // an old and a new warehouse.
    ExecCommit(QStringLiteral("update ItemHist set ItemNo = 'B' where ItemHistID = 900"));
    ExecCommit(QStringLiteral("update ItemHist set WarehouseID = 2 where ItemHistID = 900"));
    ExecCommit(QStringLiteral("delete from ItemHist where ItemHistID = 900"));
    EXPECT_EQ(Rows(pending), (QStringList{"A|12|10|2|1|1|1", "A|0|12|2|2|1|1", "B|12|0|2|2|1|1", "B|12|12|2|2|2|1",
                                          "B|0|12|2|2|2|2"}));
}

// The stock check takes a stored line's base quantity as its quantity times its unit's ratio
// worked exactly: a line of 1,114,362.6829 boxes of 1.5 saved again unchanged projects the stock
// on hand to the last ten-thousandth (floating point made it 1,671,544.0243 and so one short).
TEST_F(ItemPostingTest, AStoredLineInBoxesLeavesTheStockOnHandExactly)
{
    // 1,114,362.6829 x 1.5 is 1,671,544.02435, which lies exactly between two ten-thousandths and
    // rounds up to 1,671,544.0244.
    ExecCommit(QStringLiteral("insert into ARInvDet (ARInvoiceID, Seq, ItemNo, Quantity, UnitRatio, WarehouseID) values "
                              "(7, 3, 'A', 1114362.6829, 1.5, 1)"));
    const QString wf = QStringLiteral("WarehouseID"), kf = QStringLiteral("ARInvoiceID"), tf = QStringLiteral("ARInvDet");
    const Currency onHand = SelectCurrency(Q, QStringLiteral("select Quantity from GET_ITEMBALANCEWH('2099-01-01', 'A', 1)"));
    // Ends the select on Q before the same statement is handed to the poster.
    Q.Close();
    TPostItem_SI si;
    // FromRaw counts in ten-thousandths, so 16715440244 is 1,671,544.0244. The stored quantity
    // added back and the new one taken off must cancel out and leave the stock on hand.
    EXPECT_EQ(si.GetWarehouseBalance(Q, QStringLiteral("A"), 1, 3, 7, Currency::FromRaw(16715440244), wf, kf, tf), onHand);
}
