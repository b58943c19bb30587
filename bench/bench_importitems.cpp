// Importing items from a delimited text file: --items=N rows (default 100,000) of inventory parts
// with their units, prices and accounts, read and imported through the item driver, each row
// saved by the item card's module in a savepoint of its own and committed every 100 rows
// (measured). The reference is raw inserts of the same rows with the same columns, one prepared
// insert, committed every 100 rows. The floor is the reference with what every imported row
// needs of the database besides its insert: a savepoint around it and the reads of the item
// number's uniqueness and of the company's defaults the card does for a new item (eight
// look-ups of one row). The per-row database events (an item's event trigger, which the import
// suspends for its run) are timed once beside them: the same raw inserts with them on and off.
// The items are deleted, untimed, before each round. --rounds=N (default 3).

#include "BenchMain.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "importer/ImportDM.h"
#include "importer/ImportDataItem.h"
#include "importer/ImportText.h"
#include "support/CompanyFixture.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <cstdio>

namespace {

int Items = 100000;
int Rounds = 3;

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
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('5101', 'HPP', 18, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('6101', 'Beban', 19, 1)",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_INVENTORY', '1301')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASE', '6101')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '4101')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALESRET', '4102')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_COGS', '5101')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_PURCHASERET', '1301')",
             "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')"}) {
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
        s.Q.Close();
    }
    s.T.Commit();
}

QString ItemNo(int i)
{
    return QStringLiteral("I%1").arg(i, 7, 10, QLatin1Char('0'));
}

QString WriteSource(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("items.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return path;
    const QByteArray type = ImportText::STR_INVENTORY_PART.Text().toUtf8();
    QByteArray text;
    text.reserve(Items * 48);
    for (int i = 0; i < Items; ++i)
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
    s.T.Commit();
    s.T.SetRowEventsSuspended(false);
    s.T.StartTransaction();
    benchmark::DoNotOptimize(SelectInteger(s.Q, QStringLiteral("select count(*) from ITEM")));
    s.T.Commit();
}

// The rows as plain inserts, committed every hundred; with the floor's per-row work when asked.
void RawInserts(TIBDatabase& db, bool rowWork, bool eventsSuspended)
{
    Session s(db);
    s.T.SetRowEventsSuspended(eventsSuspended);
    TIBSQL look;
    look.SetDatabase(&db);
    look.SetTransaction(&s.T);
    s.Q.SetSQLText(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP, SUBITEM, SUSPENDED, "
                                  "COSTMETHOD, UNIT1, UNITPRICE, QUANTITY, COST, QTYCONTROL, WAREHOUSEID, SERIALNUMBERTYPE, "
                                  "MANAGESN, FORCESN, DELIVERNOSTOCKSN, MANAGEEXPIRED, INVENTORYGLACCNT, SALESGLACCNT, "
                                  "SALESRETGLACCNT, COGSGLACCNT, PURCHASERETGLACCNT) values (?, ?, 0, 4, 0, 0, 'AVERAGE', 'pcs', "
                                  "?, 0, 0, 0, 0, 1, 0, 0, 0, 0, '1301', '4101', '4102', '5101', '1301')"));
    for (int i = 0; i < Items; ++i) {
        std::unique_ptr<TIBSavepoint> step;
        if (rowWork) {
            step = std::make_unique<TIBSavepoint>(&db, &s.T);
            benchmark::DoNotOptimize(SelectExists(look, QStringLiteral("select 1 from ITEM where ITEMNO = ?"), {ItemNo(i)}));
            for (const char* name : {"ITEM_INVENTORY", "ITEM_PURCHASE", "ITEM_SALES", "ITEM_SALESRET", "ITEM_COGS",
                                     "ITEM_PURCHASERET"})
                benchmark::DoNotOptimize(
                    SelectText(look, QStringLiteral("select GLAccount from DefAccnt where Name = ?"), {QLatin1String(name)}));
            benchmark::DoNotOptimize(SelectText(look, QStringLiteral("select first 1 Reserved3 from Company")));
            benchmark::DoNotOptimize(SelectText(look, QStringLiteral("select STARTDATE from Company")));
        }
        s.Q.Params(0).SetAsString(ItemNo(i));
        s.Q.Params(1).SetAsString(QStringLiteral("Barang %1").arg(i % 977));
        s.Q.Params(2).SetAsCurrency(Currency::FromString(QStringLiteral("%1.25").arg(1000 + i % 500)));
        s.Q.ExecQuery();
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
        std::fprintf(stderr, "%d rows failed\n", driver.Importer().FailedCount());
    if (tr.InTransaction())
        tr.Commit();
}

void BM_ImportItems(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    Seed(*db);
    QTemporaryDir dir;
    const QString file = WriteSource(dir);
    TBenchSide raw{"raw inserts in batches of 100", [&] { Clear(*db); }, [&] { RawInserts(*db, false, false); }};
    TBenchSide floor{"raw inserts with a savepoint and the card's reads a row", [&] { Clear(*db); },
                     [&] { RawInserts(*db, true, false); }};
    TBenchSide import{"the item driver", [&] { Clear(*db); }, [&] { ImportThroughDriver(*db, file, dir.path()); }};
    const std::string what = QStringLiteral("%1 items from .csv").arg(Items).toStdString();
    RunAlternatingWithFloor(state, what.c_str(), raw, floor, import, Rounds);
    // The per-row database events, once each way.
    Clear(*db);
    auto t0 = std::chrono::steady_clock::now();
    RawInserts(*db, false, false);
    const double withEvents = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    Clear(*db);
    t0 = std::chrono::steady_clock::now();
    RawInserts(*db, false, true);
    const double without = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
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
    return BenchMain(argc, argv, {{"--items=", &Items, 1}, {"--rounds=", &Rounds, 1}});
}
