// A stock count of 10,000 items saved and posted through the count module (each item found one
// short, so every item becomes a line of one quantity adjustment), beside the same rows written
// by prepared raw statements in one transaction: the count, its adjustment header, the 10,000
// adjustment lines, the 10,000 item-balance rows (their trigger writes the item history), the
// two ledger balance rows, the link and the counted date of each item. Beside them a floor: the
// same raw writes with the reads per item a count needs to reach the same rows (entry check,
// two cost reads, the hold on the item). Printed: the medians and the ratios to raw and floor.
// --items=N items per count (default 10000); four rounds after the warm-up. --excess=1 counts
// every item one over instead (a value adjustment priced at the last cost; the floor's reads are
// then the entry check, the cost of the whole stock, the last cost and the hold).

#include "BenchMain.h"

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

struct RawSide {
    // With the floor set, each item also makes the reads a count cannot do without to reach the
    // same rows: the entry check of the typed item, the cost of its whole stock and of the
    // quantity taken away, and the hold on the item until commit.
    RawSide(TIBDatabase& db, bool floor) : S(db), Floor(floor)
    {
        const auto prepare = [&](TIBSQL& q, const char* sql) {
            q.SetDatabase(&db);
            q.SetTransaction(&S.T);
            q.SetSQLText(QString::fromLatin1(sql));
        };
        prepare(Count, "insert into StockOpname (ID, STOCKDATE, COLECTOR, WAREHOUSEID) values (?, ?, 'Budi', 0)");
        const QString qty = BenchExcess ? QStringLiteral("1") : QStringLiteral("-1");
        const QString value = BenchExcess ? QStringLiteral("1000") : QStringLiteral("-1000");
        Header.SetDatabase(&db);
        Header.SetTransaction(&S.T);
        Header.SetSQLText(QStringLiteral("insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, ADJACCOUNT, ADJCHECK, GLHISTID, GLYEAR, "
                                         "GLPERIOD, TOTALVALUE, WAREHOUSEID, DESCRIPTION) values (?, ?, ?, '3900', %1, ?, "
                                         "2026, 3, ?, 0, 'Stock Opname')").arg(BenchExcess ? 1 : 0));
        Line.SetDatabase(&db);
        Line.SetTransaction(&S.T);
        Line.SetSQLText(QStringLiteral("insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, ITEMUNIT, UNITRATIO, CURRENTQTY, NEWQTY, "
                                       "QTYDIFFERENCE, QTYDIFFERENTRATIO, CURRENTVALUE, NEWVALUE, VALUEDIFFERENCE, ITEMHISTID, "
                                       "WAREHOUSEID) values (?, ?, ?, 'PCS', 1, 0, 0, %1, %1, 0, 0, %2, ?, 0)").arg(qty, value));
        Item.SetDatabase(&db);
        Item.SetTransaction(&S.T);
        Item.SetSQLText(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                       "TransType, TransDate, Description, SellingPrice, Cost, CostAvr, OldWareHouse, "
                                       "NewWarehouse, InvoiceID, OrderID, OldOrderID, QtyControl) values (?, ?, %1, 0, 0, "
                                       "2026, 3, 'A', ?, 'Bench', 0, 1000, 1000, 0, 0, ?, 0, 0, 0)").arg(qty));
        prepare(Ledger, "Insert Into GLBalanceTemp (GLHistID, Seq, GLAccount, GLYear, GLPeriod, NewBaseAmount, OldBaseAmount, "
                        "NewPrimeAmount, OldPrimeAmount, Source, TransType, TransDescription, TransDate, InvoiceID, UserID) "
                        "values (?, ?, ?, 2026, 3, ?, 0, ?, 0, 'IT', 'ADJ', 'Bench', ?, ?, 1)");
        prepare(Link, "insert into StockOpnameDetail (ID, ADJID) values (?, ?)");
        prepare(Counted, "update Item set StockOpnameDate = ? where ItemNo = ?");
        prepare(Entry, "select first 1 ItemNo, ItemType, Suspended, (select first 1 1 from Item c where c.ParentItem = "
                       "i.ItemNo) from Item i where i.ItemNo = ? order by i.ItemNo");
        prepare(Cost, "Select Cost from Get_ItemCost (?, ?, ?, -1)");
        prepare(LastCost, "select LastCost from GETLASTCOSTFIFO(?)");
        prepare(Hold, "update Item set ItemNo = ItemNo where ItemNo = ?");
        S.T.Commit();
    }
    void SaveOne()
    {
        S.T.StartTransaction();
        const int count = SelectInteger(S.Q, QStringLiteral("select STOCKOPNAMEID from GETSTOCKOPNAMEID"));
        const int id = SelectInteger(S.Q, QStringLiteral("select ITEMADJID from GETITEMADJID"));
        const int gl = SelectInteger(S.Q, QStringLiteral("select GLHistID from GetGLHistID"));
        Count.Params(0).SetAsInteger(count);
        Count.Params(1).SetAsDate(CountDate);
        Count.ExecQuery();
        Header.Params(0).SetAsInteger(id);
        Header.Params(1).SetAsString(QStringLiteral("RAW%1").arg(id));
        Header.Params(2).SetAsDate(CountDate);
        Header.Params(3).SetAsInteger(gl);
        Header.Params(4).SetAsCurrency(Currency(BenchExcess ? 1000 : -1000) * Currency(BenchItems));
        Header.ExecQuery();
        for (int i = 0; i < BenchItems; ++i) {
            if (Floor) {
                Entry.Params(0).SetAsString(ItemName(i));
                Entry.ExecQuery();
                Entry.Close();
                for (int q : {1000, 1}) {
                    if (BenchExcess && q == 1) {
                        LastCost.Params(0).SetAsString(ItemName(i));
                        LastCost.ExecQuery();
                        LastCost.Close();
                        continue;
                    }
                    Cost.Params(0).SetAsString(ItemName(i));
                    Cost.Params(1).SetAsDate(CountDate);
                    Cost.Params(2).SetAsCurrency(Currency(q));
                    Cost.ExecQuery();
                    Cost.Close();
                }
                Hold.Params(0).SetAsString(ItemName(i));
                Hold.ExecQuery();
                Hold.Close();
            }
            const int hist = SelectInteger(S.Q, QStringLiteral("select ItemHistID from GETITEMHISTID"));
            Line.Params(0).SetAsInteger(id);
            Line.Params(1).SetAsInteger(i + 1);
            Line.Params(2).SetAsString(ItemName(i));
            Line.Params(3).SetAsInteger(hist);
            Line.ExecQuery();
            Item.Params(0).SetAsInteger(hist);
            Item.Params(1).SetAsString(ItemName(i));
            Item.Params(2).SetAsDate(CountDate);
            Item.Params(3).SetAsInteger(id);
            Item.ExecQuery();
            Counted.Params(0).SetAsDate(CountDate);
            Counted.Params(1).SetAsString(ItemName(i));
            Counted.ExecQuery();
        }
        const struct {
            const char* account;
            int sign;
        } rows[] = {{"3900", 1}, {"1301", -1}};
        for (int r = 0; r < 2; ++r) {
            Ledger.Params(0).SetAsInteger(gl);
            Ledger.Params(1).SetAsInteger(r);
            Ledger.Params(2).SetAsString(QString::fromLatin1(rows[r].account));
            const int side = BenchExcess ? -rows[r].sign : rows[r].sign;
            Ledger.Params(3).SetAsCurrency(Currency(1000 * side) * Currency(BenchItems));
            Ledger.Params(4).SetAsCurrency(Currency(1000 * side) * Currency(BenchItems));
            Ledger.Params(5).SetAsDate(CountDate);
            Ledger.Params(6).SetAsInteger(id);
            Ledger.ExecQuery();
        }
        Link.Params(0).SetAsInteger(count);
        Link.Params(1).SetAsInteger(id);
        Link.ExecQuery();
        S.T.Commit();
    }
    testsupport::CompanySession S;
    bool Floor;
    TIBSQL Count, Header, Line, Item, Ledger, Link, Counted, Entry, Cost, LastCost, Hold;
};

void BM_StockCountSaveAndPost(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    Seed(*db);
    ModuleSide module(*db);
    RawSide raw(*db, false);
    RawSide floor(*db, true);
    RunAlternatingWithFloor(state, "stock count, save and post",
                            {"raw_inserts", nullptr, [&] { raw.SaveOne(); }},
                            {"raw_inserts_with_needed_reads", nullptr, [&] { floor.SaveOne(); }},
                            {"stock_count_module", nullptr, [&] { module.SaveOne(); }}, 4);
}
BENCHMARK(BM_StockCountSaveAndPost)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--items=", &BenchItems, 1}, {"--excess=", &BenchExcess, 0}});
}
