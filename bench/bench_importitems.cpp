// Importing items from a delimited text file: --items=N rows (default 100,000; the scale is
// printed) of inventory parts with their units, prices and accounts, read and imported through
// the item driver, each row saved by the item card's module in a savepoint of its own and
// committed every 100 rows (measured). The reference is raw statements writing the same rows
// with the same values (per item its history registration, its row in its place in the item
// tree and the root's edge moved on, its audit row and the company's item count), each prepared
// once, committed every 100 rows; before the clock starts a few rows of each side are compared
// value by value and the bench stops when they differ. The floor is the reference with
// what every imported row needs of the database besides its insert: a savepoint around it and the
// reads of the item number's uniqueness and of the company's defaults the card does for a new
// item (eight look-ups of one row). The per-row database events (an item's event trigger, which
// the import suspends for its run) are timed once beside them: the same raw inserts with them on
// and off. A fourth side saves the same rows through the item card's module alone, as the import
// does but without the file, the driver and the importer: what the card's save of an item costs
// (its tree place, transaction history, account checks and defaults) against the raw insert.
//
// Each side is warmed up once on --warmup=N rows (default 2,000), then the sides take --rounds=N
// rounds (default 3) in turn, the side that opens a round changing from round to round; the
// items are deleted, untimed, before each side's turn. Medians, the ratio printed beside the floor.
// --calls prints where the import's client calls and their time go, statement by statement.

#include "BenchMain.h"
#include "CallTally.h"
#include "CompanyRows.h"

#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "importer/ImportDM.h"
#include "importer/ImportDataItem.h"
#include "importer/ImportText.h"
#include "inventory/ItemDM.h"
#include "support/CompanyFixture.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

int Items = 100000;
int Rounds = 3;
int Warmup = 2000;
bool Calls = false;

using Session = testsupport::CompanySession;

void Seed(TIBDatabase& db)
{
    Session s(db);
    for (const char* sql : {
             "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
             "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE, RESERVED3) "
             "values (0, 'PT Uji', 1, 2026, '2026-01-01', 'AVERAGE') matching (COMPANYNO)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1301', 'Persediaan', 9, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4101', 'Penjualan', 17, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4102', 'Retur', 17, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4103', 'Potongan Penjualan', 17, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('5101', 'HPP', 18, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6101', 'Beban', 19, 1)",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_INVENTORY', '1301')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASE', '6101')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '4101')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESRET', '4102')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_COGS', '5101')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASERET', '1301')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESDISCOUNT', '4103')",
             "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')",
             // The root of the item tree, as the first item saved makes it.
             "insert into ITEM (ITEMNO, LFT, RGT, SUSPENDED, ISROOT) values ('-170381', 1, 2, 0, 1)"}) {
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
        s.Q.Close();
    }
    s.T.Commit();
}

QString ItemNo(int i)
{
    return QStringLiteral("I%1").arg(i, 7, 10, QLatin1Char('0'));
}

QString WriteSource(const QTemporaryDir& dir, int items)
{
    const QString path = dir.filePath(QStringLiteral("items%1.csv").arg(items));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return path;
    const QByteArray type = ImportText::STR_INVENTORY_PART.Text().toUtf8();
    QByteArray text;
    text.reserve(items * 48);
    for (int i = 0; i < items; ++i)
        text += ItemNo(i).toLatin1() + ";Barang " + QByteArray::number(i % 977) + ";" + type + ";pcs;" +
                QByteArray::number(1000 + i % 500) + ".25\r\n";
    f.write(text);
    return path;
}

void Clear(TIBDatabase& db)
{
    Session s(db);
    s.T.SetRowEventsSuspended(true);
    ExecSQLValues(s.Q, QStringLiteral("delete from ITEM where ITEMNO starting with 'I'"));
    s.Q.Close();
    ExecSQLValues(s.Q, QStringLiteral("update COMPANY set TOTALITEMCOUNT = 0"));
    s.Q.Close();
    // The tree holds its root alone again.
    ExecSQLValues(s.Q, QStringLiteral("update ITEM set LFT = 1, RGT = 2 where ITEMNO = '-170381'"));
    s.Q.Close();
    // What the items' saves left besides them: their history and audit rows.
    ExecSQLValues(s.Q, QStringLiteral("delete from AUDIT"));
    s.Q.Close();
    ExecSQLValues(s.Q, QStringLiteral("delete from TRANSHISTORY"));
    s.Q.Close();
    s.T.Commit();
    s.T.SetRowEventsSuspended(false);
    s.T.StartTransaction();
    benchmark::DoNotOptimize(SelectInteger(s.Q, QStringLiteral("select count(*) from ITEM")));
    s.T.Commit();
}

// The rows the import writes, as plain statements committed every hundred: per item its history
// registration, its row in its place at the end of the item tree (the root's right edge moved
// on), its audit row and the company's item count; with the floor's
// per-row work when asked.
void RawInserts(TIBDatabase& db, int items, bool rowWork, bool eventsSuspended)
{
    Session s(db);
    s.T.SetRowEventsSuspended(eventsSuspended);
    TIBSQL look, tree, audit, count;
    for (TIBSQL* q : {&look, &tree, &audit, &count}) {
        q->SetDatabase(&db);
        q->SetTransaction(&s.T);
    }
    tree.SetSQLText(QStringLiteral("update ITEM set RGT = RGT + 2 where ITEMNO = '-170381' returning RGT - 2"));
    audit.SetSQLText(QStringLiteral("insert into AUDIT (USERID, SOURCE, TRANSTYPE, GLHISTID, TRANSDESCRIPTION, MODIDATE, COUPLEID, "
                                    "STATUS, INVOICENO) values (1, 'AC', 'ITM', -1, ?, current_timestamp, gen_id(COUPLEID_GEN, 1), 1, ?)"));
    count.SetSQLText(QStringLiteral("update COMPANY set TOTALITEMCOUNT = coalesce(TOTALITEMCOUNT, 0) + 1"));
    s.Q.SetSQLText(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, SUBITEM, SUSPENDED, "
                                  "COSTMETHOD, UNIT1, UNITPRICE, QUANTITY, COST, QTYCONTROL, WAREHOUSEID, SERIALNUMBERTYPE, "
                                  "MANAGESN, FORCESN, DELIVERNOSTOCKSN, MANAGEEXPIRED, INVENTORYGLACCNT, SALESGLACCNT, "
                                  "SALESRETGLACCNT, COGSGLACCNT, PURCHASERETGLACCNT, SALESDISCOUNTACCNT, MINIMUMQTY, "
                                  "FIRSTPARENTITEM, INDENTLEVEL, DEFSTANDARDCOST, LFT, RGT, TRANSACTIONID) values (?, ?, 0, 4, "
                                  "0, 0, 'AVERAGE', 'pcs', ?, 0, 0, 0, 0, 1, 0, 0, 0, 0, '1301', '4101', '4102', '5101', '1301', "
                                  "'4103', 0, ?, 0, 0, ?, ?, "
                                  "(select TransactionID from ADDTRANSACTIONSHITORY(15, 0, '', 1, null, 1)))"));
    for (int i = 0; i < items; ++i) {
        std::unique_ptr<TIBSavepoint> step;
        if (rowWork) {
            step = std::make_unique<TIBSavepoint>(&db, &s.T);
            benchmark::DoNotOptimize(SelectExists(look, QStringLiteral("select 1 from ITEM where ITEMNO = ?"), {ItemNo(i)}));
            for (const char* name : {"ITEM_INVENTORY", "ITEM_PURCHASE", "ITEM_SALES", "ITEM_SALESRET", "ITEM_COGS",
                                     "ITEM_PURCHASERET", "ITEM_SALESDISCOUNT"})
                benchmark::DoNotOptimize(
                    SelectText(look, QStringLiteral("select GLAccount from DefAccnt where Name = ?"), {QLatin1String(name)}));
            benchmark::DoNotOptimize(SelectText(look, QStringLiteral("select first 1 Reserved3 from Company")));
            benchmark::DoNotOptimize(SelectText(look, QStringLiteral("select STARTDATE from Company")));
        }
        tree.ExecQuery();
        const int left = tree.Fields(0).AsInteger();
        tree.Close();
        s.Q.Params(0).SetAsString(ItemNo(i));
        s.Q.Params(1).SetAsString(QStringLiteral("Barang %1").arg(i % 977));
        s.Q.Params(2).SetAsCurrency(Currency::FromString(QStringLiteral("%1.25").arg(1000 + i % 500)));
        s.Q.Params(3).SetAsString(ItemNo(i));
        s.Q.Params(4).SetAsInteger(left);
        s.Q.Params(5).SetAsInteger(left + 1);
        s.Q.ExecQuery();
        s.Q.Close();
        audit.Params(0).SetAsString(QStringLiteral("Barang %1").arg(i % 977));
        audit.Params(1).SetAsString(ItemNo(i));
        audit.ExecQuery();
        audit.Close();
        count.ExecQuery();
        count.Close();
        if (step)
            step->Release();
        if ((i + 1) % 100 == 0) {
            s.Q.Close();
            s.T.Commit();
            s.T.StartTransaction();
        }
    }
    s.Q.Close();
    s.T.Commit();
}

void ImportThroughDriver(TIBDatabase& db, const QString& file, const QString& logs)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.StartTransaction();
    TImportData_Item driver(nullptr, TImportData::enItem, file, 1, &tr, &db);
    driver.LogFolder = logs;
    driver.SetDecimalSeparator(u'.');
    driver.SetThousandSeparator(u',');
    TdmImport* m = driver.PrepareImport();
    (void)m;
    // The type column is left out: the default grid's "Inventory Part" gives every row its type.
    const QStringList captions = {QStringLiteral("Item No."), QStringLiteral("Item Description"), QString(),
                                  QStringLiteral("Unit 1"), QStringLiteral("Def. Selling Price 1")};
    for (int c = 0; c < captions.size(); ++c)
        if (!captions[c].isEmpty())
            driver.MapColumn(c + 1, captions[c]);
    driver.ChooseDefault(QStringLiteral("Item Type"), ImportText::STR_INVENTORY_PART.Text());
    driver.RunImport();
    if (driver.Importer().FailedCount() != 0)
        throw std::runtime_error(std::to_string(driver.Importer().FailedCount()) + " rows failed");
    if (tr.InTransaction())
        tr.Commit();
}

// The same rows saved by the item card's module as the import saves them, without the file, the
// driver or the importer: a module a row, in a savepoint, committed every hundred, the event
// triggers silent as for the import's run.
void ModuleSaves(TIBDatabase& db, int items)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.StartTransaction();
    tr.SetRowEventsSuspended(true);
    for (int i = 0; i < items; ++i) {
        TIBSavepoint step(&db, &tr);
        TdmItem module(nullptr, 0, QString(), 1, &tr, &db);
        module.SetIsRegisterEvent(false);
        module.SetReloadAfterSave(false);
        module.ConnectDatabase(true);
        module.NewItem(0, ItemNo(i));
        TDataSet& ds = module.dstItem();
        ds.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Barang %1").arg(i % 977));
        ds.FieldByName(QStringLiteral("UNIT1"))->SetAsString(QStringLiteral("pcs"));
        ds.FieldByName(QStringLiteral("UNITPRICE"))->SetAsCurrency(Currency::FromString(QStringLiteral("%1.25").arg(1000 + i % 500)));
        module.SaveItem();
        step.Release();
        if ((i + 1) % 100 == 0) {
            tr.Commit();
            tr.StartTransaction();
        }
    }
    tr.Commit();
    tr.SetRowEventsSuspended(false);
}

double TimeMs(const std::function<void()>& work)
{
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

void BM_ImportItems(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    Seed(*db);
    QTemporaryDir dir;
    const QString file = WriteSource(dir, Items);
    const QString warmFile = WriteSource(dir, std::min(Warmup, Items));
    const int warm = std::min(Warmup, Items);
    // Before the clock starts: the raw side writes what the import writes, value by value (keys,
    // transactions and moments of entry aside), for a few rows.
    {
        const int few = std::min(Items, 3);
        const QString fewFile = WriteSource(dir, few);
        const QStringList masked = {QStringLiteral("TRANSACTIONID"), QStringLiteral("TRANSHISTORYID"), QStringLiteral("HISTORYDATE"),
                                    QStringLiteral("CREATEDTIME"), QStringLiteral("AUDITID"), QStringLiteral("COUPLEID"),
                                    QStringLiteral("MODIDATE")};
        std::vector<TCompanyContents> added;
        for (int side = 0; side < 2; ++side) {
            Clear(*db);
            const TCompanyContents before = CompanyTableContents(*db, masked);
            if (side == 0)
                RawInserts(*db, few, false, false);
            else
                ImportThroughDriver(*db, fewFile, dir.path());
            added.push_back(CompanyRowsAdded(before, CompanyTableContents(*db, masked)));
        }
        QString differ = CompanyRowsDiffer(added[0], added[1], "raw_inserts", "import");
        if (!differ.isEmpty())
            differ = QStringLiteral("the raw inserts and the import do not write the same rows:\n") + differ;
        if (!BenchSidesWriteAlike(state, differ))
            return;
    }
    struct Side {
        const char* Name;
        std::function<void(bool warmUp)> Run;
        std::vector<double> Times;
    };
    std::vector<Side> sides = {
        {"raw inserts in batches of 100", [&](bool w) { RawInserts(*db, w ? warm : Items, false, false); }, {}},
        {"raw inserts with a savepoint and the card's reads a row", [&](bool w) { RawInserts(*db, w ? warm : Items, true, false); }, {}},
        {"the item driver", [&](bool w) { ImportThroughDriver(*db, w ? warmFile : file, dir.path()); }, {}},
        {"the item module's own saves", [&](bool w) { ModuleSaves(*db, w ? warm : Items); }, {}}};
    for (auto _ : state) {
        for (Side& side : sides) {
            Clear(*db);
            side.Run(true);
        }
        for (int r = 0; r < Rounds; ++r)
            for (size_t i = 0; i < sides.size(); ++i) {
                Side& side = sides[(size_t(r) + i) % sides.size()];
                Clear(*db);
                side.Times.push_back(TimeMs([&] { side.Run(false); }));
            }
        const double a = BenchMedian(sides[0].Times), f = BenchMedian(sides[1].Times), b = BenchMedian(sides[2].Times);
        for (const Side& side : sides)
            state.counters[std::string(side.Name) + "_ms"] = BenchMedian(side.Times);
        state.counters["ratio"] = a > 0 ? b / a : 0;
        state.counters["floor_ratio"] = a > 0 ? f / a : 0;
        std::printf("%d items from .csv%s: %s median %.1f ms, %s median %.1f ms, %s median %.1f ms; ratio %.3g (the floor alone "
                    "%.3g, measured over the floor %.3g); the import at %.2f of the raw rate (target at least 0.67)\n",
                    Items, Items < 100000 ? " (a smaller scale than 100,000)" : "", sides[0].Name, a, sides[1].Name, f,
                    sides[2].Name, b, a > 0 ? b / a : 0.0, a > 0 ? f / a : 0.0, f > 0 ? b / f : 0.0, b > 0 ? a / b : 0.0);
        const double m = BenchMedian(sides[3].Times);
        state.counters["module_ratio"] = a > 0 ? m / a : 0;
        std::printf("  %s median %.1f ms: %.3g of the raw side; the import %.3g times the module's own saves (the file, "
                    "the driver and the importer's row loop)\n",
                    sides[3].Name, m, a > 0 ? m / a : 0.0, m > 0 ? b / m : 0.0);
        std::fflush(stdout);
    }
    if (Calls) {
        // Where the import's calls go, statement by statement, over the warm-up's rows.
        Clear(*db);
        TCallTally tally;
        tally.Start(*db);
        ImportThroughDriver(*db, warmFile, dir.path());
        tally.Stop();
        tally.Print("item driver (a document: a row)", warm);
    }
    // The per-row database events, once each way.
    Clear(*db);
    const double withEvents = TimeMs([&] { RawInserts(*db, Items, false, false); });
    Clear(*db);
    const double without = TimeMs([&] { RawInserts(*db, Items, false, true); });
    std::printf("per-row database events: raw inserts %.1f ms with them, %.1f ms suspended (%.3f ms a row)\n", withEvents,
                without, Items > 0 ? (withEvents - without) / Items : 0.0);
    std::fflush(stdout);
    state.counters["events_ms_per_row"] = Items > 0 ? (withEvents - without) / Items : 0.0;
    Session check(*db);
    if (SelectInteger(check.Q, QStringLiteral("select count(*) from ITEM where ITEMNO starting with 'I'")) != Items)
        state.SkipWithError("the items were not all inserted");
    check.T.Commit();
}

} // namespace

BENCHMARK(BM_ImportItems)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--items=", &Items, 1}, {"--rounds=", &Rounds, 1}, {"--warmup=", &Warmup, 1}},
                     {{"--calls", &Calls, true}});
}
