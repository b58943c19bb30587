// A stock count of 10,000 items saved and posted through the count module (each item found one
// short, so every item becomes a line of one quantity adjustment), beside the same rows written
// by raw statements on the client library's object API (bench/RawStatement.h) in one
// transaction: the ids and the number in one read, the count, its adjustment header, the 10,000
// adjustment lines, the 10,000 item-balance rows (their trigger writes the item history), the
// two ledger balance rows, the link, the counted date of each item and the next number. Beside
// them a floor: the same raw writes with the reads per item a count needs to reach the same rows
// (entry check, two cost reads, the hold on the item). Before the clock starts one count of each
// side is saved and the rows each adds are compared value by value with the module's: the bench
// stops when they differ. Embedded and through a private Firebird server on loopback (the
// fixture of the tests), --no-server skips the server. Printed: the medians and the ratios to
// raw and floor.
// --items=N items per count (default 10000); four rounds after the warm-up. --excess=1 counts
// every item one over instead (a value adjustment priced at the last cost; the floor's reads are
// then the entry check, the cost of the whole stock, the last cost and the hold).

#include "BenchMain.h"
#include "BenchServer.h"
#include "CompanyRows.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/StockOpnameDM.h"
#include "support/CompanyFixture.h"

#include <QtCore/QVariant>
#include <memory>

namespace {

int BenchItems = 10000;
int BenchExcess = 0;
bool UseServer = true;
const TDateTime CountDate = EncodeDate(2026, 3, 5);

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
        ++Round;
        const Currency counted = Currency(BenchExcess ? 1000 + Round : 1000 - Round);
        for (int i = 0; i < BenchItems; ++i)
            count.AddItem(ItemName(i), counted);
        count.SaveStockOpname(true);
    }
    TIBDatabase& Db;
    int Round = 0;
};

// The same rows by the object API, every value bound: the ids and the adjustment's number in one
// read, the count, the adjustment's header, then for each item its line, its item-balance row (the trigger writes the
// item history) and its counted date, the two ledger balance rows, the link and the next number;
// one commit. With the floor set, each item also makes the reads a count cannot do without to
// reach the same rows: the entry check of the typed item, the cost of its whole stock and of the
// quantity taken away (or the last cost), and the hold on the item until commit.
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
          Header(Att, T.Handle(),
                 QStringLiteral("insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, ADJACCOUNT, ADJCHECK, GLHISTID, GLYEAR, "
                                "GLPERIOD, TOTALVALUE, WAREHOUSEID, DESCRIPTION, TEMPLATEID, ROACCOUNT, DIFFROAMOUNT, "
                                "DIFFROTOACC, PRODUCTION) values (?, ?, ?, '3900', %1, ?, 2026, 3, ?, 0, 'Stock Opname', 0, "
                                "'', 0, 0, 0)")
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
                              "'A', ?, ?, 0, 1000, 1000, 0, 0, ?, 0, 0, 0)")
                   .arg(Quantity())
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
          Entry(Att, T.Handle(),
                "select first 1 ItemNo, ItemType, Suspended, (select first 1 1 from Item c where c.ParentItem = "
                "i.ItemNo) from Item i where i.ItemNo = ? order by i.ItemNo",
                Counts),
          Cost(Att, T.Handle(), "Select Cost from Get_ItemCost (?, ?, ?, -1)", Counts),
          LastCost(Att, T.Handle(), "select LastCost from GETLASTCOSTFIFO(?)", Counts),
          Hold(Att, T.Handle(), "update Item set ItemNo = ItemNo where ItemNo = ?", Counts)
    {
    }
    static QString Quantity() { return BenchExcess ? QStringLiteral("1") : QStringLiteral("-1"); }
    static QString Value() { return BenchExcess ? QStringLiteral("1000") : QStringLiteral("-1000"); }
    void SaveOne()
    {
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
        Header.Execute(t);
        for (int i = 0; i < BenchItems; ++i) {
            const QByteArray item = ItemName(i).toUtf8();
            if (Floor) {
                Entry.SetText(0, item);
                benchmark::DoNotOptimize(Entry.SelectInt(t));
                for (int q : {1000, 1}) {
                    if (BenchExcess && q == 1) {
                        LastCost.SetText(0, item);
                        benchmark::DoNotOptimize(LastCost.SelectInt(t));
                        continue;
                    }
                    Cost.SetText(0, item);
                    Cost.SetDate(1, CountDate);
                    Cost.SetAmount(2, Currency(q));
                    benchmark::DoNotOptimize(Cost.SelectInt(t));
                }
                Hold.SetText(0, item);
                Hold.Execute(t);
            }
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
        const struct {
            const char* account;
            int sign;
        } rows[] = {{"3900", 1}, {"1301", -1}};
        for (int r = 0; r < 2; ++r) {
            const int side = BenchExcess ? -rows[r].sign : rows[r].sign;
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
    TRawStatement Ids, Count, Header, Line, Item, Ledger, Link, Counted, Next, Entry, Cost, LastCost, Hold;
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
    QStringLiteral("NEXTINVOICENUMBER.NEXTNUMBER"), QStringLiteral("TRANSHISTORY.DOCUMENTNO"),
    QStringLiteral("TRANSHISTORY.HISTORYDATE"), QStringLiteral("GLHIST.TRANSDESCRIPTION"),
    QStringLiteral("AUDIT.TRANSDESCRIPTION"), QStringLiteral("ITEMHIST.DESCRIPTION"), QStringLiteral("ITADJDET.CURRENTQTY"),
    QStringLiteral("ITADJDET.NEWQTY"), QStringLiteral("ITADJDET.CURRENTVALUE"), QStringLiteral("ITADJDET.NEWVALUE")};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    Seed(*db);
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
    const std::string what = std::string("stock count, save and post, ") + where;
    RunAlternatingWithFloor(state, what.c_str(), {"raw_object_api", nullptr, [&] { raw.SaveOne(); }},
                            {"raw_with_needed_reads", nullptr, [&] { floor.SaveOne(); }},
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
                     {{"--no-server", &UseServer, false}});
}
