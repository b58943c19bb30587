// The cut-off of a large company: --rows=N ledger rows (default 1,000,000) and --items=M stock
// items (default 10,000) held in three warehouses. (1) The master-data copy beside a raw copy of
// the same tables and rows by bare statements over two attachments (select on the old file,
// prepared insert on the new one, the new file's triggers off that the copy turns off), the
// sides in turn, medians and the ratio. (2) A whole run, each of its stages timed, with beside the heavy
// ones the floor of the same reads and writes done by bare statements: the item stage (per item
// its quantity and value at the date in both files and its quantity per warehouse, then one
// movement per item and one per warehouse it lies in), and the account balances (per leaf
// account its balance in both files, then one ledger row per account).

#include "BenchMain.h"

#include "core/CompanyServices.h"
#include "transfer/CutOffLookup.h"
#include "transfer/CutOffUnit.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"
#include "support/LedgerFixture.h"
#include <QtCore/QDate>
#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QTemporaryDir>
#include <chrono>
#include <map>

namespace {

int LedgerRows = 1000000;
int Items = 10000;
const QDate CutOffDate(2026, 6, 30);

QTemporaryDir& BenchDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString BenchPath(const QString& name)
{
    return BenchDir().path() + QLatin1Char('/') + name;
}

TDBInfo BenchInfo(const QString& name)
{
    TDBInfo info;
    info.IsLocal = true;
    info.ServerName = QStringLiteral("LOCALHOST");
    info.ServerUser = QStringLiteral("SYSDBA");
    info.Port = 0;
    info.DatabaseName = name;
    return info;
}

struct TBenchConnection {
    std::unique_ptr<TIBDatabase> Db;
    TIBTransaction Tr;
    TIBSQL Q;
    explicit TBenchConnection(const QString& path) : Db(testsupport::OpenCompany(path))
    {
        Tr.SetDefaultDatabase(Db.get());
        Tr.StartTransaction();
        Q.SetDatabase(Db.get());
        Q.SetTransaction(&Tr);
    }
    void Run(const QString& sql)
    {
        RunStatementWithoutParams(Q, sql);
    }
};

// The company: the ledger fixture's chart, persons and warehouses, a third warehouse, the items
// bought into all three, the ledger rows spread over the half year before the date.
const QString& Company()
{
    static QString path;
    if (!path.isEmpty())
        return path;
    path = BenchPath(QStringLiteral("company.fdb"));
    QFile::copy(testsupport::TemplateCompanyPath(), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    TBenchConnection c(path);
    ledgertest::LedgerTest::SeedCompany(c.Q);
    c.Q.Close();
    c.Run(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (3, 'Gudang Timur')"));
    c.Run(QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL) values (1, 'CLERK', 2)"));
    c.Run(QStringLiteral("update USERS set JVC = 1, JVE = 1, INVADJUSTMENTC = 1, INVADJUSTMENTE = 1, ITEMTRANSFERC = 1, ITEMTRANSFERE = 1 "
                         "where USERID = 1"));
    c.Run(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (1, 'Retail')"));
    c.Run(QStringLiteral("update PERSONDATA set CUSTOMERTYPEID = 1 where PERSONTYPE = 0"));
    c.Run(QStringLiteral("update COMPANY set STARTDATE = '2026-01-01', RESERVED3 = 'AVERAGE', FISCALYEAR = 2026, STARTMONTH = 1"));
    c.Run(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                         "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, COSTMETHOD, WAREHOUSEID, INVENTORYGLACCNT, COGSGLACCNT) values "
                         "('X' || lpad(:i, 6, '0'), 'Barang ' || :i, 0, 'AVERAGE', 1, '1301', '5101'); i = i + 1; end end")
              .arg(Items));
    c.Run(QStringLiteral("execute block as declare i integer = 0; declare w integer; begin while (i < %1) do begin w = 1; "
                         "while (w <= 3) do begin insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, COSTAVR, TXTYPE, GLYEAR, "
                         "GLPERIOD, WAREHOUSEID) values (gen_id(ITEMHIST_GEN, 1), 'X' || lpad(:i, 6, '0'), dateadd(:w day to date '2026-02-01'), "
                         "10 * :w, 1000 * :w + :i, 100, 'A', 2026, 2, :w); w = w + 1; end i = i + 1; end end")
              .arg(Items));
    c.Tr.Commit();
    c.Tr.StartTransaction();
    // The ledger in balanced pairs, committed in pieces.
    const int pairs = LedgerRows / 2;
    for (int done = 0; done < pairs; done += 50000) {
        c.Run(QStringLiteral("execute block as declare i integer = %1; declare h integer; begin while (i < %2) do begin "
                             "h = gen_id(GLHIST_GEN, 1); insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, GLYEAR, GLPERIOD, BASEAMOUNT, "
                             "PRIMEAMOUNT, TRANSDESCRIPTION) values (:h, 0, '1101', dateadd(mod(:i, 180) day to date '2026-01-01'), 2026, "
                             "extract(month from dateadd(mod(:i, 180) day to date '2026-01-01')), 1000 + mod(:i, 97), 1000 + mod(:i, 97), 'Kas'); "
                             "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION) "
                             "values (:h, 1, '4101', dateadd(mod(:i, 180) day to date '2026-01-01'), 2026, extract(month from dateadd(mod(:i, 180) "
                             "day to date '2026-01-01')), -(1000 + mod(:i, 97)), -(1000 + mod(:i, 97)), 'Kas'); i = i + 1; end end")
                  .arg(done)
                  .arg(std::min(pairs, done + 50000)));
        c.Tr.Commit();
        c.Tr.StartTransaction();
    }
    c.Tr.Commit();
    c.Db->Close();
    // What the rows queued settled once, as a company in use has it.
    TReffCutOff settle(path, nullptr, BenchInfo(path));
    settle.RebuildOldHistories();
    settle.OldTransaction().Commit();
    return path;
}

void FreshNewFile(const QString& name)
{
    QFile::remove(name);
    QFile::copy(testsupport::TemplateCompanyPath(), name);
    QFile::setPermissions(name, QFile::ReadOwner | QFile::WriteOwner);
}

// The tables the copy takes, in its order.
QStringList LookupTables()
{
    TImportLookup lookup(CutOffDate);
    lookup.FillTableList();
    return lookup.Tables();
}

// Every row of the tables from the old file into the new one by bare statements: the columns
// both have, one prepared insert a table.
void RawCopy(const QString& from, const QString& to, const QStringList& tables)
{
    TBenchConnection src(from), dst(to);
    TIBSQL columns;
    columns.SetDatabase(dst.Db.get());
    columns.SetTransaction(&dst.Tr);
    TIBSQL insert;
    insert.SetDatabase(dst.Db.get());
    insert.SetTransaction(&dst.Tr);
    for (const QString& table : tables) {
        QStringList names;
        columns.SetSQLText(QStringLiteral("select trim(r.RDB$FIELD_NAME) from RDB$RELATION_FIELDS r join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                                          "r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = ? and f.RDB$COMPUTED_BLR is null order by "
                                          "r.RDB$FIELD_POSITION"));
        columns.Params(0).SetAsString(table);
        for (columns.ExecQuery(); !columns.Eof(); columns.Next())
            names << columns.Fields(0).AsString();
        columns.Close();
        if (names.isEmpty())
            continue;
        // The rows the copy takes of the ledger tables (those of fixed assets), the same here.
        static const QHash<QString, QString> rows{{QStringLiteral("GLHIST"), QStringLiteral(" where FAssetId is not null")},
                                                  {QStringLiteral("JV"), QStringLiteral(" where TransType = 'DPR'")},
                                                  {QStringLiteral("JVDET"), QStringLiteral(" where FixAssetId is not null")}};
        src.Q.SetSQLText(QStringLiteral("select %1 from %2%3").arg(names.join(QStringLiteral(", ")), table, rows.value(table)));
        try {
            src.Q.ExecQuery();
        } catch (const std::exception&) {
            src.Q.Close();
            continue; // a column the old file lacks: the copy leaves it out too
        }
        QStringList places;
        for (int i = 0; i < names.size(); ++i)
            places << QStringLiteral("?");
        insert.SetSQLText(QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(QStringLiteral(", ")), places.join(QStringLiteral(", "))));
        insert.Prepare();
        for (; !src.Q.Eof(); src.Q.Next()) {
            for (int i = 0; i < names.size(); ++i) {
                if (src.Q.Fields(i).IsNull())
                    insert.Params(i).Clear();
                else
                    insert.Params(i).SetAsVariant(src.Q.Fields(i).AsVariant());
            }
            try {
                insert.ExecQuery();
            } catch (const std::exception&) {
                // a row the bare file holds already (its defaults)
            }
            insert.Close();
        }
        src.Q.Close();
    }
    dst.Tr.Commit();
    src.Tr.Commit();
}

void SwitchTriggers(const QString& path, bool active)
{
    TBenchConnection c(path);
    QStringList triggers;
    // The triggers the copy turns off: those after an insert (the balance queues aside) and the
    // two that number statement lines.
    c.Q.SetSQLText(QStringLiteral("select trim(RDB$TRIGGER_NAME) from RDB$TRIGGERS where (RDB$TRIGGER_TYPE = 2 and trim(RDB$TRIGGER_NAME) not in "
                                  "('AI_GLACTUAL', 'AI_GLHIST', 'AI_ITEMBALANCE', 'AI_ITEMHIST', 'AI_PERSONBALANCE')) or "
                                  "trim(RDB$TRIGGER_NAME) in ('BI_FSTMTLIN', 'BI_MEMREPORTS')"));
    for (c.Q.ExecQuery(); !c.Q.Eof(); c.Q.Next())
        triggers << c.Q.Fields(0).AsString();
    c.Q.Close();
    for (const QString& t : triggers)
        c.Run(QStringLiteral("alter trigger %1 %2").arg(t, active ? QStringLiteral("active") : QStringLiteral("inactive")));
    c.Tr.Commit();
}

void BM_MasterDataCopy(benchmark::State& state)
{
    const QString old = Company();
    const QString copyTarget = BenchPath(QStringLiteral("lookup.fdb")), rawTarget = BenchPath(QStringLiteral("raw.fdb"));
    const QStringList tables = LookupTables();
    TBenchSide raw{"raw_copy",
                   [&] {
                       FreshNewFile(rawTarget);
                       SwitchTriggers(rawTarget, false);
                   },
                   [&] { RawCopy(old, rawTarget, tables); }};
    TBenchSide lookup{"TImportLookup", [&] { FreshNewFile(copyTarget); },
                      [&] {
                          TImportLookup copy(CutOffDate);
                          copy.SetErrorFileName(BenchPath(QStringLiteral("lookup.err")));
                          copy.Run(old, copyTarget, BenchInfo(old), nullptr);
                      }};
    RunAlternating(state, "master-data copy", raw, lookup, 4);
    // Both sides wrote the same rows.
    const QString count = QStringLiteral("select (select count(*) from ITEM), (select count(*) from PERSONDATA), (select count(*) from GLACCNT) "
                                         "from RDB$DATABASE");
    const QStringList rawRows = testsupport::RowsOnFile(rawTarget, count), lookupRows = testsupport::RowsOnFile(copyTarget, count);
    std::printf("rows (items, persons, accounts): raw copy %s, copy %s\n", qPrintable(rawRows.join(QLatin1Char(' '))),
                qPrintable(lookupRows.join(QLatin1Char(' '))));
    if (rawRows != lookupRows)
        state.SkipWithError("the two copies do not hold the same rows");
}

double Ms(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The item stage's reads and writes by bare statements: per item, the quantity and value at the
// date (old file) and the quantity (new file), its quantity in each warehouse in both; then one
// movement per item and one per warehouse beside its home.
double ItemFloor(const QString& old, const QString& fresh)
{
    TBenchConnection o(old), n(fresh);
    const auto start = std::chrono::steady_clock::now();
    QStringList items;
    for (o.Q.SetSQLText(QStringLiteral("select ItemNo from Item where ItemType = 0")), o.Q.ExecQuery(); !o.Q.Eof(); o.Q.Next())
        items << o.Q.Fields(0).AsString();
    o.Q.Close();
    TIBSQL quantity, cost, perWarehouse, newQuantity, newWarehouse, write;
    for (TIBSQL* q : {&quantity, &cost, &perWarehouse}) {
        q->SetDatabase(o.Db.get());
        q->SetTransaction(&o.Tr);
    }
    for (TIBSQL* q : {&newQuantity, &newWarehouse, &write}) {
        q->SetDatabase(n.Db.get());
        q->SetTransaction(&n.Tr);
    }
    quantity.SetSQLText(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = ? and TxDate <= ?"));
    newQuantity.SetSQLText(quantity.SQLText());
    cost.SetSQLText(QStringLiteral("select coalesce(Cost, 0) from GET_ITEMCOST(?, ?, ?, -1)"));
    perWarehouse.SetSQLText(QStringLiteral("select coalesce(Quantity, 0) from GET_ITEMBALANCEWH(?, ?, ?)"));
    newWarehouse.SetSQLText(perWarehouse.SQLText());
    write.SetSQLText(QStringLiteral("insert into ItemHist (ItemHistId, ItemNo, TxDate, Quantity, Cost, WarehouseId) values "
                                    "(gen_id(ITEMHIST_GEN, 1), ?, ?, ?, ?, ?)"));
    for (const QString& item : items) {
        quantity.Params(0).SetAsString(item);
        quantity.Params(1).SetAsVariant(CutOffDate);
        quantity.ExecQuery();
        const Currency q = quantity.Fields(0).AsCurrency();
        quantity.Close();
        cost.Params(0).SetAsString(item);
        cost.Params(1).SetAsVariant(CutOffDate);
        cost.Params(2).SetAsCurrency(q);
        cost.ExecQuery();
        const Currency value = cost.Fields(0).AsCurrency();
        cost.Close();
        newQuantity.Params(0).SetAsString(item);
        newQuantity.Params(1).SetAsVariant(CutOffDate);
        newQuantity.ExecQuery();
        newQuantity.Close();
        write.Params(0).SetAsString(item);
        write.Params(1).SetAsVariant(CutOffDate);
        write.Params(2).SetAsCurrency(q);
        write.Params(3).SetAsCurrency(value);
        write.Params(4).SetAsInteger(1);
        write.ExecQuery();
        write.Close();
        for (int w = 2; w <= 3; ++w) {
            for (TIBSQL* s : {&perWarehouse, &newWarehouse}) {
                s->Params(0).SetAsVariant(CutOffDate);
                s->Params(1).SetAsString(item);
                s->Params(2).SetAsInteger(w);
                s->ExecQuery();
                s->Close();
            }
            write.Params(0).SetAsString(item);
            write.Params(1).SetAsVariant(CutOffDate);
            write.Params(2).SetAsCurrency(Currency(1));
            write.Params(3).SetAsCurrency(Currency());
            write.Params(4).SetAsInteger(w);
            write.ExecQuery();
            write.Close();
        }
    }
    n.Tr.Commit();
    o.Tr.Commit();
    return Ms(start, std::chrono::steady_clock::now());
}

// The balance stage's reads and writes by bare statements: per leaf account its balance at the
// date in both files, then one ledger row per account.
double BalanceFloor(const QString& old, const QString& fresh)
{
    TBenchConnection o(old), n(fresh);
    const auto start = std::chrono::steady_clock::now();
    QStringList accounts;
    for (o.Q.SetSQLText(QStringLiteral("select g.GLAccount from GLAccnt g where not exists(select 1 from GLAccnt c where c.ParentAccount = g.GLAccount)")),
         o.Q.ExecQuery();
         !o.Q.Eof(); o.Q.Next())
        accounts << o.Q.Fields(0).AsString();
    o.Q.Close();
    TIBSQL sumOld, sumNew, write;
    sumOld.SetDatabase(o.Db.get());
    sumOld.SetTransaction(&o.Tr);
    for (TIBSQL* q : {&sumNew, &write}) {
        q->SetDatabase(n.Db.get());
        q->SetTransaction(&n.Tr);
    }
    const QString sum = QStringLiteral("select coalesce(sum(PrimeAmount), 0), coalesce(sum(BaseAmount), 0) from GLHist where GLAccount = ? and TransDate <= ?");
    sumOld.SetSQLText(sum);
    sumNew.SetSQLText(sum);
    write.SetSQLText(QStringLiteral("insert into GLHist (GLHistId, Seq, GLAccount, TransDate, GLYear, GLPeriod, BaseAmount, PrimeAmount) values "
                                    "(gen_id(GLHIST_GEN, 1), 0, ?, ?, 2026, 6, ?, ?)"));
    for (const QString& account : accounts) {
        Currency base;
        for (TIBSQL* s : {&sumOld, &sumNew}) {
            s->Params(0).SetAsString(account);
            s->Params(1).SetAsVariant(CutOffDate);
            s->ExecQuery();
            if (s == &sumOld)
                base = s->Fields(1).AsCurrency();
            s->Close();
        }
        write.Params(0).SetAsString(account);
        write.Params(1).SetAsVariant(CutOffDate);
        write.Params(2).SetAsCurrency(base);
        write.Params(3).SetAsCurrency(base);
        write.ExecQuery();
        write.Close();
    }
    n.Tr.Commit();
    o.Tr.Commit();
    return Ms(start, std::chrono::steady_clock::now());
}

void BM_CutOffStages(benchmark::State& state)
{
    const QString old = Company();
    for (auto _ : state) {
        const QString target = BenchPath(QStringLiteral("cut.fdb"));
        QFile::remove(target);
        std::vector<std::pair<QString, std::chrono::steady_clock::time_point>> marks;
        TCutOff driver(old, nullptr, 1, BenchInfo(old));
        driver.GetErrorLog().SetFolder(BenchPath(QString()));
        driver.SetCutOffDate(CutOffDate);
        driver.LoadCostingMethod();
        driver.SetNewDatabaseName(target);
        driver.BeforeStage = [&marks](const QString& stage) { marks.push_back({stage, std::chrono::steady_clock::now()}); };
        const auto start = std::chrono::steady_clock::now();
        if (!driver.Run(nullptr) || !driver.Succeeded()) {
            state.SkipWithError("the cut-off did not succeed");
            return;
        }
        const auto end = std::chrono::steady_clock::now();
        std::map<QString, double> stage;
        std::printf("cut-off of %d ledger rows and %d items: %.1f ms in all (creating the file %.1f ms)\n", LedgerRows, Items, Ms(start, end),
                    marks.empty() ? 0.0 : Ms(start, marks.front().second));
        for (size_t i = 0; i < marks.size(); ++i) {
            const double ms = Ms(marks[i].second, i + 1 < marks.size() ? marks[i + 1].second : end);
            stage[marks[i].first] = ms;
            std::printf("  %-28s %10.1f ms\n", qPrintable(marks[i].first), ms);
        }
        // The floors, each on a new file holding the master data, as the stages find it.
        const QString masters = BenchPath(QStringLiteral("masters.fdb")), fresh = BenchPath(QStringLiteral("floor.fdb"));
        FreshNewFile(masters);
        {
            TImportLookup copy(CutOffDate);
            copy.SetErrorFileName(BenchPath(QStringLiteral("lookup.err")));
            copy.Run(old, masters, BenchInfo(old), nullptr);
        }
        const auto fromMasters = [&] {
            QFile::remove(fresh);
            QFile::copy(masters, fresh);
        };
        fromMasters();
        const double items = ItemFloor(old, fresh);
        fromMasters();
        const double balances = BalanceFloor(old, fresh);
        const double itemStage = stage[QStringLiteral("TImport_ItemBalance")] + stage[QStringLiteral("TcuItemByWarehouse")];
        const double balanceStage = stage[QStringLiteral("TImport_BSPL")];
        std::printf("  item stage %.1f ms, floor %.1f ms, ratio %.3g\n", itemStage, items, items > 0 ? itemStage / items : 0.0);
        std::printf("  account balances %.1f ms, floor %.1f ms, ratio %.3g\n", balanceStage, balances, balances > 0 ? balanceStage / balances : 0.0);
        std::fflush(stdout);
        state.counters["item_ratio"] = items > 0 ? itemStage / items : 0;
        state.counters["balance_ratio"] = balances > 0 ? balanceStage / balances : 0;
    }
}

BENCHMARK(BM_MasterDataCopy)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutOffStages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &LedgerRows, 2}, {"--items=", &Items, 1}});
}
