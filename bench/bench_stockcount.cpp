// A stock count of 10,000 items saved and posted through the count module (each item found one
// short, so every item becomes a line of one quantity adjustment), beside the same rows written
// by raw statements on the client library's object API (bench/RawStatement.h) in one
// transaction: the ids and the number in one read, the count, its adjustment header, the 10,000
// adjustment lines, the 10,000 item-balance rows (their trigger writes the item history), the
// two ledger balance rows, the link, the counted date of each item and the next number. Beside
// them a floor: the same rows with the reads a count needs to reach them (the entry check, the
// cost of the item's whole stock and of the quantity taken away, the hold on the item), done the
// cheapest way the object API allows: the reads for 200 items in one select, the hold given by
// the one update of 200 items' counted date, the lines and item-balance rows in blocks of rows
// (the module reads its items' facts by chunks and writes its holds and item-balance rows in
// blocks: a floor of one call per item for each would cost more than the module). Before the
// clock starts one count of each side is saved and the rows each adds are compared value by
// value with the module's: the bench stops when they differ. Embedded and through a private
// Firebird server on loopback (the fixture of the tests), --no-server skips the server.
// Printed: the medians and the ratios to raw and floor.
// --items=N items per count (default 10000); four rounds after the warm-up; every count of the
// module finds each item one short of what it holds (one over with --excess=1). --excess=1 counts
// every item one over instead (a value adjustment priced at the last cost; the floor's reads are
// then the entry check, the cost of the whole stock, the last cost and the hold).
// --calls prints where one count's client calls and their time go, statement by statement.

#include "BenchMain.h"
#include "BenchServer.h"
#include "CallTally.h"
#include "CompanyRows.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/StockOpnameDM.h"
#include "support/CompanyFixture.h"

#include <QtCore/QVariant>
#include <map>
#include <memory>

namespace {

int BenchItems = 10000;
int BenchExcess = 0;
bool UseServer = true;
bool Calls = false;
const TDateTime CountDate = EncodeDate(2026, 3, 5);
// What every item holds now: each side's count moves every item by one, so that the module
// counts each round one short (or one over) of what the sides before it left, the same work
// as the rows the raw side writes, whichever side ran before.
int Stock = 1000;

QString ItemName(int i) { return QStringLiteral("I%1").arg(i, 5, 10, QLatin1Char('0')); }

void Seed(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    const char* rows[] = {
        "insert into Company (CompanyNo, CompanyName, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', 'AVERAGE', 2000, 1)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('3900', 'Ekuitas saldo awal', 16)",
        "insert into DefAccnt (Name, GLAccount) values ('OPENING BALANCE EQUITY', '3900')",
        "insert into WareHs (WarehouseID, Name) values (0, 'Utama')",
        "insert into USERS (USERID, USERNAME, USERLEVEL, INVADJUSTMENTC, INVADJUSTMENTE) values (1, 'CLERK', 2, 1, 1)",
    };
    for (const char* sql : rows)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    for (int i = 0; i < BenchItems; ++i) {
        ExecSQLValues(s.Q, QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values (?, 0, 'PCS', '1301')"),
                      {ItemName(i)});
        ExecSQLValues(s.Q, QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, "
                                          "GLPeriod, TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, "
                                          "NewWarehouse, InvoiceID) values (gen_id(ITEMHIST_GEN, 1), ?, 1000, 0, 0, 2026, 1, 'P', "
                                          "'2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)"),
                      {ItemName(i)});
    }
    s.T.Commit();
}

struct ModuleSide {
    explicit ModuleSide(TIBDatabase& db) : Db(db) {}
    void SaveOne()
    {
        TdmStockOpname count(nullptr, nullptr, 1, -1, &Db);
        count.ConnectDatabase();
        count.SetStockDate(CountDate);
        count.SetCollector(QStringLiteral("Budi"));
        Stock += BenchExcess ? 1 : -1;
        const Currency counted = Currency(Stock);
        for (int i = 0; i < BenchItems; ++i)
            count.AddItem(ItemName(i), counted);
        count.SaveStockOpname(true);
    }
    TIBDatabase& Db;
};

// The same rows by the object API, every value bound: the ids and the adjustment's number in one
// read, the count, the adjustment's row of the transaction history and its header, then for each item its line, its item-balance row (the trigger writes the
// item history) and its counted date, the two ledger balance rows, the link and the next number;
// one commit. With the floor set, the items also make the reads a count cannot do without to
// reach the same rows (the entry check of the typed item, the cost of its whole stock and of the
// quantity taken away, or the last cost), by chunks of ItemChunk items in one select each; the
// update of a chunk's counted date holds its items until commit; the lines and item-balance
// rows go in blocks.
struct RawSide {
    RawSide(TIBDatabase& db, bool floor, int module)
        : Floor(floor), Att(db.Handle()), T(Att, Counts),
          Ids(Att, T.Handle(),
              RawIdsSql({{"STOCKOPNAME_GEN", 1}, {"ITEMADJ_GEN", 1}, {"GLHIST_GEN", 1}, {"ITEMHIST_GEN", BenchItems}},
                        module)
                  .constData(),
              Counts),
          Count(Att, T.Handle(), "insert into StockOpname (ID, STOCKDATE, COLECTOR, WAREHOUSEID) values (?, ?, 'Budi', 0)",
                Counts),
          History(Att, T.Handle(), "select TRANSACTIONID from ADDTRANSACTIONSHITORY(120, 0, '', 1, null, 1)", Counts),
          Header(Att, T.Handle(),
                 QStringLiteral("insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, ADJACCOUNT, ADJCHECK, GLHISTID, GLYEAR, "
                                "GLPERIOD, TOTALVALUE, WAREHOUSEID, DESCRIPTION, TEMPLATEID, ROACCOUNT, DIFFROAMOUNT, "
                                "DIFFROTOACC, PRODUCTION, TRANSACTIONID) values (?, ?, ?, '3900', %1, ?, 2026, 3, ?, 0, "
                                "'Stock Opname', 0, '', 0, 0, 0, ?)")
                     .arg(BenchExcess ? 1 : 0)
                     .toUtf8()
                     .constData(),
                 Counts),
          Line(Att, T.Handle(),
               QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, ITEMUNIT, UNITRATIO, CURRENTQTY, NEWQTY, "
                              "QTYDIFFERENCE, QTYDIFFERENTRATIO, CURRENTVALUE, NEWVALUE, VALUEDIFFERENCE, ITEMHISTID, "
                              "WAREHOUSEID, QTYCONTROL) values (?, ?, ?, 'PCS', 1, 0, 0, %1, %1, 0, 0, %2, ?, 0, 0)")
                   .arg(Quantity(), Value())
                   .toUtf8()
                   .constData(),
               Counts),
          Item(Att, T.Handle(),
               QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                              "TransType, TransDate, Description, SellingPrice, Cost, CostAvr, OldWareHouse, "
                              "NewWarehouse, InvoiceID, OrderID, OldOrderID, QtyControl) values (?, ?, %1, 0, 0, 2026, 3, "
                              "'%2', ?, ?, 0, 1000, 1000, 0, 0, ?, 0, 0, 0)")
                   .arg(Quantity(), HistoryCode())
                   .toUtf8()
                   .constData(),
               Counts),
          Ledger(Att, T.Handle(),
                 "Insert Into GLBalanceTemp (GLHistID, Seq, GLAccount, GLYear, GLPeriod, NewBaseAmount, OldBaseAmount, "
                 "NewPrimeAmount, OldPrimeAmount, Source, TransType, TransDescription, TransDate, InvoiceID, UserID) "
                 "values (?, ?, ?, 2026, 3, ?, 0, ?, 0, 'IT', 'ADJ', ?, ?, ?, 1)",
                 Counts),
          Link(Att, T.Handle(), "insert into StockOpnameDetail (ID, ADJID) values (?, ?)", Counts),
          Counted(Att, T.Handle(), "update Item set StockOpnameDate = ? where ItemNo = ?", Counts),
          Next(Att, T.Handle(),
               QStringLiteral("update NEXTINVOICENUMBER set NEXTNUMBER = ? where MODULEID = %1").arg(module).toUtf8().constData(),
               Counts),
          LineBlocks(Att, 8, int(LineColumns().size()),
                     [](int rows) { return InsertRowsBlockSQL(QStringLiteral("ITADJDET"), LineColumns(), rows).toUtf8(); },
                     Counts),
          BalanceBlocks(Att, 16, int(BalanceColumns().size()),
                        [](int rows) {
                            return InsertRowsBlockSQL(QStringLiteral("ItemBalTemp"), BalanceColumns(), rows).toUtf8();
                        },
                        Counts)
    {
    }
    static constexpr int ItemChunk = 200;
    static QStringList LineColumns()
    {
        return QStringLiteral("ITEMADJID, SEQ, ITEMNO, ITEMUNIT, UNITRATIO, CURRENTQTY, NEWQTY, QTYDIFFERENCE, "
                              "QTYDIFFERENTRATIO, CURRENTVALUE, NEWVALUE, VALUEDIFFERENCE, ITEMHISTID, WAREHOUSEID, QTYCONTROL")
            .split(QStringLiteral(", "));
    }
    static QStringList BalanceColumns() { return BenchItemBalanceColumns(); }
    static QByteArray Marks(int n) { return QStringList(QList<QString>(n, QStringLiteral("?"))).join(QStringLiteral(", ")).toUtf8(); }
    // The reads of a chunk of n items: the entry check, the cost of the whole stock and of the
    // quantity taken away (or the last cost).
    static QByteArray ReadsSql(int n)
    {
        return QByteArrayLiteral("select i.ITEMNO, i.ITEMTYPE, i.SUSPENDED, (select first 1 1 from ITEM c where c.PARENTITEM "
                                 "= i.ITEMNO), (select COST from GET_ITEMCOST(i.ITEMNO, cast(? as date), 1000, -1)), ") +
               (BenchExcess ? QByteArrayLiteral("(select LASTCOST from GETLASTCOSTFIFO(i.ITEMNO)) ")
                            : QByteArrayLiteral("(select COST from GET_ITEMCOST(i.ITEMNO, cast(? as date), 1, -1)) ")) +
               "from ITEM i where i.ITEMNO in (" + Marks(n) + ")";
    }
    static QByteArray HoldSql(int n)
    {
        return "update ITEM set STOCKOPNAMEDATE = ? where ITEMNO in (" + Marks(n) + ")";
    }
    // The statement of a chunk of n items, prepared when first needed.
    TRawStatement& Chunk(std::map<int, std::unique_ptr<TRawStatement>>& kept, int n, QByteArray (*sql)(int))
    {
        std::unique_ptr<TRawStatement>& s = kept[n];
        if (!s)
            s = std::make_unique<TRawStatement>(Att, T.Handle(), sql(n).constData(), Counts);
        return *s;
    }
    // The floor's items: reads and holds by chunks, lines and item-balance rows in blocks.
    void FloorItems(Firebird::ITransaction* t, int64_t id, int64_t lastHist, const QByteArray& description)
    {
        for (int first = 0; first < BenchItems; first += ItemChunk) {
            const int n = std::min(ItemChunk, BenchItems - first);
            TRawStatement& reads = Chunk(Reads, n, ReadsSql);
            unsigned p = 0;
            reads.SetDate(p++, CountDate);
            if (!BenchExcess)
                reads.SetDate(p++, CountDate);
            for (int i = 0; i < n; ++i)
                reads.SetText(p++, ItemName(first + i).toUtf8());
            int64_t found = 0;
            reads.ForEachRow(t, [&] { found += reads.Column(1) + reads.Column(2) + reads.Column(3) + reads.AmountColumn(4).Raw() + reads.AmountColumn(5).Raw(); });
            benchmark::DoNotOptimize(found);
            TRawStatement& hold = Chunk(Holds, n, HoldSql);
            hold.SetDate(0, CountDate);
            for (int i = 0; i < n; ++i)
                hold.SetText(unsigned(i + 1), ItemName(first + i).toUtf8());
            hold.Execute(t);
        }
        const auto hist = [&](int i) { return lastHist - BenchItems + 1 + i; };
        const Currency quantity(BenchExcess ? 1 : -1), value(BenchExcess ? 1000 : -1000);
        LineBlocks.Write(t, BenchItems, nullptr, [&](TRawStatement& s, unsigned p, int i) {
            s.SetInt(p, id);
            s.SetInt(p + 1, i + 1);
            s.SetText(p + 2, ItemName(i).toUtf8());
            s.SetText(p + 3, QByteArrayLiteral("PCS"));
            s.SetInt(p + 4, 1);
            s.SetInt(p + 5, 0);
            s.SetInt(p + 6, 0);
            s.SetAmount(p + 7, quantity);
            s.SetAmount(p + 8, quantity);
            s.SetInt(p + 9, 0);
            s.SetInt(p + 10, 0);
            s.SetAmount(p + 11, value);
            s.SetInt(p + 12, hist(i));
            s.SetInt(p + 13, 0);
            s.SetInt(p + 14, 0);
        });
        BalanceBlocks.Write(t, BenchItems, nullptr, [&](TRawStatement& s, unsigned p, int i) {
            s.SetInt(p, hist(i));
            s.SetText(p + 1, ItemName(i).toUtf8());
            s.SetAmount(p + 2, quantity);
            s.SetInt(p + 3, 0);
            s.SetInt(p + 4, 0);
            s.SetInt(p + 5, 2026);
            s.SetInt(p + 6, 3);
            s.SetText(p + 7, HistoryCode().toUtf8());
            s.SetDate(p + 8, CountDate);
            s.SetText(p + 9, description);
            s.SetInt(p + 10, 0);
            s.SetInt(p + 11, 1000);
            s.SetInt(p + 12, 1000);
            s.SetInt(p + 13, 0);
            s.SetInt(p + 14, 0);
            s.SetInt(p + 15, id);
            s.SetInt(p + 16, 0);
            s.SetInt(p + 17, 0);
            s.SetInt(p + 18, 0);
        });
    }
    static QString Quantity() { return BenchExcess ? QStringLiteral("1") : QStringLiteral("-1"); }
    static QString Value() { return BenchExcess ? QStringLiteral("1000") : QStringLiteral("-1000"); }
    // The item history code of the adjustment: a value adjustment (the excess) posts "AV", a
    // quantity adjustment (the shortage) "A".
    static QString HistoryCode() { return BenchExcess ? QStringLiteral("AV") : QStringLiteral("A"); }
    void SaveOne()
    {
        Stock += BenchExcess ? 1 : -1;
        Firebird::ITransaction* t = T.Handle();
        Ids.SelectInt(t);
        const int64_t count = Ids.Column(0), id = Ids.Column(1), gl = Ids.Column(2), lastHist = Ids.Column(3),
                      number = Ids.Column(4);
        const QByteArray numberText = QByteArray::number(number);
        const QByteArray description = QByteArrayLiteral("Inventory Adjustment : ") + numberText;
        Count.SetInt(0, count);
        Count.SetDate(1, CountDate);
        Count.Execute(t);
        Header.SetInt(0, id);
        Header.SetText(1, numberText);
        Header.SetDate(2, CountDate);
        Header.SetInt(3, gl);
        Header.SetAmount(4, Currency(BenchExcess ? 1000 : -1000) * Currency(BenchItems));
        Header.SetInt(5, History.SelectInt(t));
        Header.Execute(t);
        if (Floor) {
            FloorItems(t, id, lastHist, description);
        } else {
            for (int i = 0; i < BenchItems; ++i) {
                const QByteArray item = ItemName(i).toUtf8();
                const int64_t hist = lastHist - BenchItems + 1 + i;
                Line.SetInt(0, id);
                Line.SetInt(1, i + 1);
                Line.SetText(2, item);
                Line.SetInt(3, hist);
                Line.Execute(t);
                Item.SetInt(0, hist);
                Item.SetText(1, item);
                Item.SetDate(2, CountDate);
                Item.SetText(3, description);
                Item.SetInt(4, id);
                Item.Execute(t);
                Counted.SetDate(0, CountDate);
                Counted.SetText(1, item);
                Counted.Execute(t);
            }
        }
        // The journal's debits lead: a shortage debits the adjustment account and credits the
        // stock, an excess (its total value above zero) debits the stock first.
        struct TLedgerRow {
            const char* account;
            int sign;
        };
        const TLedgerRow shortage[] = {{"3900", 1}, {"1301", -1}}, excess[] = {{"1301", 1}, {"3900", -1}};
        const TLedgerRow* rows = BenchExcess ? excess : shortage;
        for (int r = 0; r < 2; ++r) {
            const int side = rows[r].sign;
            Ledger.SetInt(0, gl);
            Ledger.SetInt(1, r);
            Ledger.SetText(2, QByteArray(rows[r].account));
            Ledger.SetAmount(3, Currency(1000 * side) * Currency(BenchItems));
            Ledger.SetAmount(4, Currency(1000 * side) * Currency(BenchItems));
            Ledger.SetText(5, description);
            Ledger.SetDate(6, CountDate);
            Ledger.SetInt(7, id);
            Ledger.Execute(t);
        }
        Link.SetInt(0, count);
        Link.SetInt(1, id);
        Link.Execute(t);
        Next.SetText(0, QByteArray::number(number + 1));
        Next.Execute(t);
        T.Commit();
        T.Start();
    }
    bool Floor;
    Firebird::IAttachment* Att;
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement Ids, Count, History, Header, Line, Item, Ledger, Link, Counted, Next;
    TRawRowBlocks LineBlocks, BalanceBlocks;
    std::map<int, std::unique_ptr<TRawStatement>> Reads, Holds;
};

// What two sides cannot write alike: the keys from the generators, the numbers and the
// numbering row each side has (and the texts that name the number), the moments of entry, and
// the stock each line found on hand (with the new quantity and the value it gives), which the
// other side's count just before moved.
const QStringList CountMasked = {
    QStringLiteral("STOCKOPNAME.ID"), QStringLiteral("STOCKOPNAMEDETAIL.ID"), QStringLiteral("ADJID"),
    QStringLiteral("ITEMADJID"), QStringLiteral("ADJNO"), QStringLiteral("GLHISTID"), QStringLiteral("ITEMHISTID"),
    QStringLiteral("INVOICEID"), QStringLiteral("AUDITID"), QStringLiteral("TRANSACTIONID"),
    QStringLiteral("TRANSHISTORYID"), QStringLiteral("COUPLEID"), QStringLiteral("MODIDATE"), QStringLiteral("CHANGEDID"),
    QStringLiteral("RECALC_ITEMHIST"), QStringLiteral("ITEMHIST_UPDATE.SEQ"), QStringLiteral("ITEMHIST_RECALC.SEQ"),
    QStringLiteral("ITEMSTATE_UPDATE.SEQ"), QStringLiteral("NEXTINVOICENUMBER.MODULEID"),
    QStringLiteral("NEXTINVOICENUMBER.NEXTNUMBER"), QStringLiteral("TRANSHISTORY.HISTORYDATE"),
    QStringLiteral("TRANSHISTORY.CREATEDTIME"), QStringLiteral("GLHIST.TRANSDESCRIPTION"),
    QStringLiteral("AUDIT.TRANSDESCRIPTION"), QStringLiteral("ITEMHIST.DESCRIPTION"), QStringLiteral("ITADJDET.CURRENTQTY"),
    QStringLiteral("ITADJDET.NEWQTY"), QStringLiteral("ITADJDET.CURRENTVALUE"), QStringLiteral("ITADJDET.NEWVALUE")};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    Seed(*db);
    Stock = 1000;
    ModuleSide module(*db);
    // The module's first count also makes its numbering row.
    module.SaveOne();
    RawSide raw(*db, false, BenchOwnNumbering(*db, 9001, QStringLiteral("500000")));
    RawSide floor(*db, true, BenchOwnNumbering(*db, 9002, QStringLiteral("800000")));
    // What each side writes is compared for every side but the module against the module's
    // (each side's count one short of the one before).
    const QString differ = CompanySidesDiffer(*db, CountMasked,
                                              {{"module", [&] { module.SaveOne(); }},
                                               {"raw side", [&] { raw.SaveOne(); }},
                                               {"floor", [&] { floor.SaveOne(); }}});
    if (!BenchSidesWriteAlike(state, differ))
        return;
    std::printf("%s: the raw side and the floor write the module's rows with the same values\n", where);
    if (Calls) {
        TCallTally tally;
        tally.Start(*db);
        module.SaveOne();
        tally.Stop();
        tally.Print("stock count module (a document: an item)", BenchItems);
    }
    const std::string what = std::string("stock count, save and post, ") + where;
    RunAlternatingWithFloor(state, what.c_str(), {"raw_object_api", nullptr, [&] { raw.SaveOne(); }},
                            {"floor_reads_in_chunks_rows_in_blocks", nullptr, [&] { floor.SaveOne(); }},
                            {"stock_count_module", nullptr, [&] { module.SaveOne(); }}, 4);
}

void BM_StockCountEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }
void BM_StockCountServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunConfiguration, QStringLiteral("stockcount.fdb"), UseServer);
}
BENCHMARK(BM_StockCountEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StockCountServer)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--items=", &BenchItems, 1}, {"--excess=", &BenchExcess, 0}},
                     {{"--no-server", &UseServer, false}, {"--calls", &Calls, true}});
}
