// The cut-off of a large company: --rows=N ledger rows (default 1,000,000), --items=M stock
// items (default 10,000) held in three warehouses and --invoices=K sales invoices owing at the
// date (default 20,000), each with its line and journal; --rounds=R rounds of each comparison
// after a warm-up (default 3). (1) The master-data copy beside a raw copy of the same tables and
// rows by bare statements over two attachments (select on the old file, prepared insert on the
// new one, the new file's triggers off that the copy turns off). (2) A whole run, each of its
// stages timed, and beside every stage the floor of the same reads and writes done by bare
// statements: the master-data copy beside the raw copy; the item stages (per item its quantity
// and value at the date in both files and its quantity per warehouse, then one movement per item
// and one per warehouse it lies in); the account balances (per leaf account its balance in both
// files, then one ledger row per account); every other stage its own selections on the old file,
// per row found the reads it makes on the new file and one write there. A stage whose work the
// floor cannot do by bare statements (the balance rebuilds of the preparation and of the
// numbering and revaluation stages) says so beside its figures. In both, before any timing, the
// rows each side writes are compared value by value (keys from generators and moments of entry
// left out; a stage's rows read after it and before the next stage) and the bench stops with
// "the sides write different rows" when they differ; then a warm-up of each side and the sides
// in turn, every round from its own copy of the company, medians and each ratio beside its floor.
// --calls prints where the client calls of the carried invoices' stage go, statement by
// statement.

#include "BenchMain.h"
#include "CallTally.h"
#include "CompanyRows.h"

#include "core/CompanyServices.h"
#include "transfer/CutOffContext.h"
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
#include <functional>
#include <map>
#include <set>

namespace {

int LedgerRows = 1000000;
int Items = 10000;
int OpenInvoices = 20000;
// --rounds=N: the rounds of each comparison after its warm-up (default 3; one in the check).
int Rounds = 3;
// --calls: where the client calls of the carried invoices' stage go, statement by statement.
bool PrintCalls = false;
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
    // Sales invoices of a service owing at the date, as the invoice module leaves them: header,
    // line and journal (the receivable on the customer against the service revenue).
    c.Run(QStringLiteral("update USERS set SALESC = 1, SALESE = 1, CASHRECEIVEC = 1, CASHRECEIVEE = 1 where USERID = 1"));
    c.Run(QStringLiteral("execute block as declare i integer = 0; declare h integer; declare a integer; declare d date; begin "
                         "while (i < %1) do begin h = gen_id(GLHIST_GEN, 1); a = gen_id(ARINV_GEN, 1); d = dateadd(mod(:i, 150) day to "
                         "date '2026-01-01'); insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, DELIVERYORDER, RATE, FISCALRATE, "
                         "RATETYPE, CUSTOMERISTAXABLE, INVOICEAMOUNT, OWING, OWINGDC, ARACCOUNT, GLHISTID, GLYEAR, GLPERIOD, POSTED) values (:a, "
                         "'SI' || lpad(:i, 6, '0'), 10, :d, 0, 1, 1, 0, 0, 1000 + mod(:i, 89), 1000 + mod(:i, 89), 0, '1201', :h, 2026, "
                         "extract(month from :d), 1); insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, "
                         "BRUTOUNITPRICE) values (:a, 0, 'S', 1, 1, 1000 + mod(:i, 89), 1000 + mod(:i, 89)); insert into GLHIST (GLHISTID, SEQ, "
                         "GLACCOUNT, TRANSDATE, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, PERSONID, SOURCE, TRANSTYPE) values (:h, 0, '1201', :d, "
                         "2026, extract(month from :d), 1000 + mod(:i, 89), 1000 + mod(:i, 89), 10, 'AR', 'SI'); insert into GLHIST (GLHISTID, "
                         "SEQ, GLACCOUNT, TRANSDATE, GLYEAR, GLPERIOD, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE) values (:h, 1, '4102', :d, 2026, "
                         "extract(month from :d), -(1000 + mod(:i, 89)), -(1000 + mod(:i, 89)), 'AR', 'SI'); i = i + 1; end end")
              .arg(OpenInvoices));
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
    // What the copy writes after the rows: the tops of the trees their own first parents, the kept
    // quantities per warehouse and cost points left to the fold of the moved history, the
    // depreciation journals left without a line gone, the master records' flags and the items'
    // opening quantity and cost reset (the company's cost method on every item).
    for (const char* sql : {"update GLACCNT set FIRSTPARENTACCOUNT = GLACCOUNT where PARENTACCOUNT is null",
                            "update ITEM set FIRSTPARENTITEM = ITEMNO where SUBITEM = 0",
                            "update DEPARTMENT set PARENTDEPTID = DEPTID where ISSUBDEPT = 0",
                            "update PROJECT set PARENTPROJECTID = PROJECTID where SUBPROJECT = 0",
                            "delete from ITEMBALANCEWAREHOUSE", "delete from ITEMAVERAGEPOINT",
                            "delete from JV j where not exists(select JVId from JVDet where JVId = j.JVId)",
                            "update PersonData set Suspended = 0",
                            "update Item set Suspended = 0, CostMethod = 'AVERAGE', ForceSN = 0, DeliverNoStockSN = 1, Quantity = 0, "
                            "QtyControl = 0, Cost = 0",
                            "update Department set Suspended = 0", "update Project set Suspended = 0, Finished = 0",
                            "update ProjectCost set Suspended = 0", "update GLAccnt set Suspended = 0", "update WareHs set Suspended = 0",
                            "update ProdExpense set Suspended = 0", "update Salesman set Suspended = 0"})
        dst.Run(QLatin1String(sql));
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

// The columns two copies of the same rows cannot write alike: the moments of entry.
const QStringList CopyMasked = {QStringLiteral("CREATEDATE"), QStringLiteral("LASTUPDATE"), QStringLiteral("MODIFIEDDATE")};

// The whole of a company file as CompanyTableContents gives it, through a connection of its own.
TCompanyContents FileContents(const QString& path, const QStringList& masked)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(path);
    TCompanyContents contents = CompanyTableContents(*db, masked);
    db->Close();
    return contents;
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
    // Both sides write the same rows with the same values, before any timing: each side once,
    // then every table of both files compared.
    for (const TBenchSide* side : {&raw, &lookup}) {
        side->Setup();
        side->Run();
    }
    SwitchTriggers(rawTarget, true);
    if (!BenchSidesWriteAlike(state, CompanyRowsDiffer(FileContents(rawTarget, CopyMasked), FileContents(copyTarget, CopyMasked), "raw copy",
                                                       "TImportLookup")))
        return;
    RunAlternating(state, "master-data copy", raw, lookup, Rounds);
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

// The bare form of a stage that selects on the old file: each selection run and read to its
// end, and per row found the given reads on the new file and one ledger row written there (what
// a carried document or balance line costs at the least).
struct TBareRead {
    QString sql;
    QVariantList values;
    bool onNew = false;
    bool writePerRow = false;
    // A write on the new file, run once (onNew and writePerRow do not apply).
    bool write = false;
};

double BareFloor(const QString& old, const QString& fresh, const std::vector<TBareRead>& reads)
{
    TBenchConnection o(old), n(fresh);
    const auto start = std::chrono::steady_clock::now();
    TIBSQL write;
    write.SetDatabase(n.Db.get());
    write.SetTransaction(&n.Tr);
    write.SetSQLText(QStringLiteral("insert into GLHist (GLHistId, Seq, GLAccount, TransDate, GLYear, GLPeriod, BaseAmount, PrimeAmount) values "
                                    "(gen_id(GLHIST_GEN, 1), 0, '1101', ?, 2026, 6, 0, 0)"));
    for (const TBareRead& r : reads) {
        if (r.write) {
            n.Q.SetSQLText(r.sql);
            for (int i = 0; i < r.values.size(); ++i)
                n.Q.Params(i).SetAsVariant(r.values[i]);
            n.Q.ExecQuery();
            n.Q.Close();
            continue;
        }
        TIBSQL& q = r.onNew ? n.Q : o.Q;
        q.SetSQLText(r.sql);
        for (int i = 0; i < r.values.size(); ++i)
            q.Params(i).SetAsVariant(r.values[i]);
        int rows = 0;
        for (q.ExecQuery(); !q.Eof(); q.Next()) {
            ++rows;
            for (int f = 0; f < q.FieldCount(); ++f)
                (void)q.Fields(f).AsVariant();
        }
        q.Close();
        if (r.writePerRow)
            for (int i = 0; i < rows; ++i) {
                write.Params(0).SetAsVariant(CutOffDate);
                write.ExecQuery();
                write.Close();
            }
    }
    n.Tr.Commit();
    o.Tr.Commit();
    return Ms(start, std::chrono::steady_clock::now());
}

// The carried invoices by bare statements: the invoices owing at the date with their owing read
// on the old file, and per invoice its header, its line and its two journal rows inserted on the
// new file (what the invoice module writes of a carried invoice, at the least).
double CarriedInvoiceFloor(const QString& old, const QString& fresh)
{
    TBenchConnection o(old), n(fresh);
    const auto start = std::chrono::steady_clock::now();
    o.Q.SetSQLText(QStringLiteral("select i.ARInvoiceId, i.InvoiceNo, i.CustomerId, o.Owing from ARInv i left join Owing_SI(?, i.ARInvoiceId) o "
                                  "on o.ARInvoiceId = i.ARInvoiceId where i.InvoiceDate < ? and i.DeliveryOrder = 0 and (o.Owing <> 0 or "
                                  "o.OwingDC <> 0) order by i.ARInvoiceId"));
    o.Q.Params(0).SetAsVariant(CutOffDate);
    o.Q.Params(1).SetAsVariant(CutOffDate.addDays(1));
    TIBSQL header, line, ledger;
    for (TIBSQL* q : {&header, &line, &ledger}) {
        q->SetDatabase(n.Db.get());
        q->SetTransaction(&n.Tr);
    }
    header.SetSQLText(QStringLiteral("insert into ARInv (ARInvoiceId, InvoiceNo, CustomerId, InvoiceDate, DeliveryOrder, Rate, FiscalRate, InvoiceAmount, "
                                     "Owing, OwingDC, ARAccount, GLHistId) values (?, ?, ?, ?, 0, 1, 1, ?, ?, 0, '1201', ?)"));
    line.SetSQLText(QStringLiteral("insert into ARInvDet (ARInvoiceId, Seq, ItemNo, Quantity, UnitRatio, UnitPrice, BrutoUnitPrice) values "
                                   "(?, 0, '0', 1, 1, ?, ?)"));
    ledger.SetSQLText(QStringLiteral("insert into GLHist (GLHistId, Seq, GLAccount, TransDate, GLYear, GLPeriod, BaseAmount, PrimeAmount) values "
                                     "(?, ?, ?, ?, 2026, 6, ?, ?)"));
    int id = 1;
    for (o.Q.ExecQuery(); !o.Q.Eof(); o.Q.Next(), ++id) {
        const Currency owing = o.Q.Fields(3).AsCurrency();
        const QVariantList values{id, o.Q.Fields(1).AsString(), o.Q.Fields(2).AsInteger(), CutOffDate, QVariant::fromValue(owing),
                                  QVariant::fromValue(owing), id};
        for (int i = 0; i < values.size(); ++i)
            header.Params(i).SetAsVariant(values[i]);
        header.ExecQuery();
        header.Close();
        line.Params(0).SetAsInteger(id);
        line.Params(1).SetAsCurrency(owing);
        line.Params(2).SetAsCurrency(owing);
        line.ExecQuery();
        line.Close();
        for (int seq = 0; seq < 2; ++seq) {
            ledger.Params(0).SetAsInteger(id);
            ledger.Params(1).SetAsInteger(seq);
            ledger.Params(2).SetAsString(seq == 0 ? QStringLiteral("1201") : QStringLiteral("3101"));
            ledger.Params(3).SetAsVariant(CutOffDate);
            ledger.Params(4).SetAsCurrency(seq == 0 ? owing : -owing);
            ledger.Params(5).SetAsCurrency(seq == 0 ? owing : -owing);
            ledger.ExecQuery();
            ledger.Close();
        }
    }
    o.Q.Close();
    n.Tr.Commit();
    o.Tr.Commit();
    return Ms(start, std::chrono::steady_clock::now());
}

// What each stage's floor does, by the stage's name as the run reports it.
struct TStageFloor {
    const char* what;
    std::function<double(const QString& old, const QString& fresh)> floor;
    // The floor writes the rows its stage writes: the bench stops when they differ. A floor that
    // only reads what its stage reads and writes a placeholder row per row found says how its
    // rows differ beside its figures instead.
    bool alike = false;
};

std::map<QString, TStageFloor> StageFloors(const QStringList& tables, const QString& rawTarget)
{
    const QDate day = CutOffDate, next = CutOffDate.addDays(1), yearStart(CutOffDate.year(), 1, 1);
    const QDate monthStart(CutOffDate.year(), CutOffDate.month(), 1);
    const auto bare = [](std::vector<TBareRead> reads) {
        return [reads](const QString& old, const QString& fresh) { return BareFloor(old, fresh, reads); };
    };
    const QString personBalance = QStringLiteral("select c.Id, c.Name, b.Amount from PersonData c left outer join Get_PersonBalance(c.Id, ?, ?) b "
                                                 "on c.Id = b.Id where c.PersonType = ? order by c.Id");
    const QString residuals = QStringLiteral("select g.GLAccount, g.AccountType, coalesce(g.CurrencyId, 0), (select coalesce(sum(h.PrimeAmount), 0) "
                                             "from GLHist h where h.GLAccount = g.GLAccount and h.TransDate <= ?), (select coalesce(sum(h.BaseAmount), 0) "
                                             "from GLHist h where h.GLAccount = g.GLAccount and h.TransDate <= ?) from GLAccnt g where not exists(select 1 "
                                             "from GLAccnt c where c.ParentAccount = g.GLAccount) and g.AccountType in (%1) order by g.AccountType, g.GLAccount");
    const QString revaluations = QStringLiteral("select JVId, TransDate from JV where Source = 'PE' and TransType = 'UGL' and TransDate %1 "
                                                "order by TransDate, JVId");
    const QString afterVouchers = QStringLiteral("select JVId, JVNumber, TransDate, TransDescription, ChequeNo, Payee, coalesce(JVAmount, 0) from JV "
                                                 "where TransDate > ? and Source = 'GL' and TransType = ? order by TransDate, JVId");
    std::vector<TBareRead> suspended;
    for (const char* sql : {"select Id from PersonData where Suspended = 1",
                            "select Suspended, ForceSN, DeliverNoStockSN, ItemNo from Item where Suspended = 1 or ForceSN = 1 or DeliverNoStockSN = 0",
                            "select DeptId from Department where Suspended = 1", "select Suspended, Finished, ProjectId from Project where Suspended = 1 or Finished = 1",
                            "select Id from ProjectCost where Suspended = 1", "select GLAccount from GLAccnt where Suspended = 1",
                            "select WarehouseId from WareHs where Suspended = 1", "select SalesmanId from Salesman where Suspended = 1",
                            "select ExpenseId from ProdExpense where Suspended = 1"})
        suspended.push_back({QString::fromLatin1(sql), {}, false, true});
    std::map<QString, TStageFloor> floors;
    floors[QStringLiteral("TImportLookup")] = {"raw copy of the same tables, with what the copy writes after the rows", [tables, rawTarget](const QString& old, const QString&) {
                                                   FreshNewFile(rawTarget);
                                                   SwitchTriggers(rawTarget, false);
                                                   const auto start = std::chrono::steady_clock::now();
                                                   RawCopy(old, rawTarget, tables);
                                                   return Ms(start, std::chrono::steady_clock::now());
                                               }, true};
    floors[QStringLiteral("TPrepareImport")] = {
        "its selections, the company's flags and the rebuild's lock row (the balance rebuild of both files is not in the floor)",
        bare({{QStringLiteral("select GLAccount, GLYear, BUDGETAMOUNTOPBAL from GLActual where coalesce(BUDGETAMOUNTOPBAL, 0) <> 0"), {}, false, true},
              {QStringLiteral("select c.CurrencyId, (select first 1 d.Rate from GLAccnt g inner join JVDet d on g.GLAccount = d.GLAccount and "
                              "g.CurrencyId = c.CurrencyId inner join JV j on d.JVId = j.JVId and j.TransDate = ? and j.Source = 'PE' and "
                              "j.TransType = 'UGL' order by j.JVId desc) Rate from Currency c"),
               {PeriodEndOnOrBefore(day)}},
              {QStringLiteral("select Reserved1 from Company"), {}, true},
              // The flags of a file being cut off (the fifth, the eleventh and, when there, the
              // twenty-seventh set, padded to eleven), the cost method, no working periods.
              {QStringLiteral("update Company set Reserved1 = case when char_length(%1) >= 27 then overlay(overlay(overlay(%1 placing '1' from 5) "
                              "placing '1' from 11) placing '1' from 27) else overlay(overlay(%1 placing '1' from 5) placing '1' from 11) end, "
                              "Reserved3 = 'AVERAGE', WPeriodFromPP = null, WPeriodFromYYYY = null, WPeriodToPP = null, WPeriodToYYYY = null, "
                              "EPeriodFromPP = null, EPeriodFromYYYY = null, EPeriodToPP = null, EPeriodToYYYY = null")
                   .arg(QStringLiteral("(case when char_length(coalesce(Reserved1, '')) < 11 then rpad(coalesce(Reserved1, ''), 11, '0') "
                                       "else Reserved1 end)")),
               {}, false, false, true},
              {QStringLiteral("update or insert into Lock_Table (ID) values (1) matching (ID)"), {}, false, false, true}}),
        true};
    floors[QStringLiteral("TImport_JV")] = {
        "the person sums of the vouchers, a line per sum",
        bare({{QStringLiteral("select sum(d.GLAmount), sum(d.PrimeAmount), d.GLAccount, d.Subsidiary from JV m inner join JVDet d on m.JVId = d.JVId "
                              "where m.TransDate < ? and d.Subsidiary is not null group by d.GLAccount, d.Subsidiary having sum(d.GLAmount) <> 0 "
                              "or sum(d.PrimeAmount) <> 0"),
               {next}, false, true}})};
    floors[QStringLiteral("TImport_SI")] = {"the owing invoices read, per invoice its header, line and two journal rows inserted",
                                            [](const QString& old, const QString& fresh) { return CarriedInvoiceFloor(old, fresh); }};
    floors[QStringLiteral("TImport_QuoBefore")] = {
        "the quotation lines by the date", bare({{QStringLiteral("select d.QuoteId, d.Seq from Quotation m join QuotationDet d on d.QuoteId = "
                                                                 "m.QuoteId where m.QuoteDate <= ?"), {day}, false, true}})};
    floors[QStringLiteral("TImport_SOBefore")] = {
        "the order lines by the date", bare({{QStringLiteral("select d.SOId, d.Seq from SO m join SODet d on d.SOId = m.SOId where m.SODate <= ?"),
                                             {day}, false, true}})};
    floors[QStringLiteral("TImport_OverpayCR")] = {
        "the receipts with an overpayment by the date",
        bare({{QStringLiteral("select PaymentId, OverPay from ARPmt where OverPay > 0 and ChequeDate <= ?"), {day}, false, true}})};
    floors[QStringLiteral("TImport_CR")] = {
        "the carried invoices' owing in both files",
        bare({{QStringLiteral("select i.ARInvoiceId, o.Owing from ARInv i left join Owing_SI(?, i.ARInvoiceId) o on o.ARInvoiceId = "
                              "i.ARInvoiceId where i.DeliveryOrder = 0 and i.InvoiceDate <= ?"), {day, day}},
              {QStringLiteral("select i.ARInvoiceId, o.Owing from ARInv i left join Owing_SI(?, i.ARInvoiceId) o on o.ARInvoiceId = "
                              "i.ARInvoiceId where i.DeliveryOrder = 0 and i.InvoiceDate <= ?"), {day, day}, true}})};
    floors[QStringLiteral("TImport_ItemBalance")] = {"per item quantity and value in both files, a movement per item and warehouse (with the next)",
                                                     [](const QString& old, const QString& fresh) { return ItemFloor(old, fresh); }};
    floors[QStringLiteral("TImport_SN")] = {"the serial items", bare({{QStringLiteral("select ItemNo from Item where ManageSN = 1 and ItemType = 0"), {}, false, true}})};
    floors[QStringLiteral("TImport_ControlQtyBalance")] = {
        "whether any control quantity is held",
        bare({{QStringLiteral("select first 1 1 from ItemHist where coalesce(QtyControl, 0) <> 0 union all select first 1 1 from WTranDet "
                              "where coalesce(QtyControl, 0) <> 0"), {}}})};
    floors[QStringLiteral("TImport_JVAfter")] = {"the vouchers after the date, a row each", bare({{afterVouchers, {day, QStringLiteral("JV")}, false, true}})};
    floors[QStringLiteral("TImport_OPAfter")] = {"the payments after the date, a row each", bare({{afterVouchers, {day, QStringLiteral("PMT")}, false, true}})};
    floors[QStringLiteral("TImport_ODAfter")] = {"the deposits after the date, a row each", bare({{afterVouchers, {day, QStringLiteral("DPT")}, false, true}})};
    floors[QStringLiteral("TImport_ItemTransferAfter")] = {
        "the transfers after the date, a row each",
        bare({{QStringLiteral("select TransferId from WTran where TransferDate > ?"), {day}, false, true}})};
    floors[QStringLiteral("TImport_ItemAdjAfter")] = {
        "the adjustments after the date, a row each",
        bare({{QStringLiteral("select a.ItemAdjId from ItemAdj a where coalesce(a.Production, 0) = 0 and a.AdjDate > ?"), {day}, false, true}})};
    floors[QStringLiteral("TImport_ItemStdCost")] = {
        "the items with a standard cost in force",
        bare({{QStringLiteral("select distinct d.ItemNo from ItemStandardCost m join ItemStandardCostDet d on d.Id = m.Id where m.EffectiveDate < ?"),
               {next}, false, true}})};
    floors[QStringLiteral("TImport_ConvStdCost")] = {
        "the conversion costs in force",
        bare({{QStringLiteral("select distinct d.CostId from ConversionStandardCost m join ConversionStandardCostDet d on d.Id = m.Id "
                              "where m.EffectiveDate < ?"),
               {next}, false, true}})};
    floors[QStringLiteral("TImport_PriceAdj")] = {
        "the items with a selling price in force",
        bare({{QStringLiteral("select distinct d.ItemNo from MaterialStandardCost m join MaterialStdCostDet d on d.Id = m.Id where m.EffectiveDate < ?"),
               {next}, false, true}})};
    floors[QStringLiteral("TUpdateJVSIPINo")] = {
        "the numbers in use (the new file's balance rebuild is not in the floor)",
        bare({{QStringLiteral("select first 1 JVNumber from JV where JVNumber = 'CutOff/30062026/0001'"), {}, true},
              {QStringLiteral("select first 1 InvoiceNo from ARInv where InvoiceNo = 'CutOff/30062026/0001'"), {}, true},
              {QStringLiteral("select first 1 SequenceNo from APInv where SequenceNo = 'CutOff/30062026/0001'"), {}, true},
              {QStringLiteral("select first 1 SequenceNo from APCheq where SequenceNo = 'CutOff/30062026/0001'"), {}, true},
              {QStringLiteral("select first 1 SequenceNo from ARPmt where SequenceNo = 'CutOff/30062026/0001'"), {}, true}})};
    floors[QStringLiteral("TImport_PeriodEnd")] = {
        "the revaluations of the window (the new file's balance rebuild is not in the floor)",
        bare({{revaluations.arg(QStringLiteral("between ? and ?")), {yearStart, day}, false, true}})};
    floors[QStringLiteral("TImport_CustomerBalance")] = {
        "every customer's balance in both files, a line each",
        bare({{personBalance, {day, monthStart, 0}, false, true}, {personBalance, {day, monthStart, 0}, true}})};
    floors[QStringLiteral("TImport_VendorBalance")] = {
        "every vendor's balance in both files, a line each",
        bare({{personBalance, {day, monthStart, 1}, false, true}, {personBalance, {day, monthStart, 1}, true}})};
    floors[QStringLiteral("TImport_BSPL")] = {"per leaf account its balance in both files, a ledger row each",
                                              [](const QString& old, const QString& fresh) { return BalanceFloor(old, fresh); }};
    floors[QStringLiteral("TImport_ProjectOB")] = {
        "the year's profit and loss per project and per department, a line each",
        bare({{QStringLiteral("select sum(h.BaseAmount), h.ProjectId, h.GLAccount from GLHist h inner join GLAccnt a on h.GLAccount = a.GLAccount "
                              "and a.AccountType in (17, 18, 19, 20, 21) where h.ProjectId is not null and h.TransDate between ? and ? "
                              "group by h.ProjectId, h.GLAccount"),
               {yearStart, day}, false, true},
              {QStringLiteral("select sum(h.BaseAmount), h.DeptId, h.GLAccount from GLHist h inner join GLAccnt a on h.GLAccount = a.GLAccount "
                              "and a.AccountType in (17, 18, 19, 20, 21) where h.DeptId is not null and h.TransDate between ? and ? "
                              "group by h.DeptId, h.GLAccount"),
               {yearStart, day}, false, true}})};
    floors[QStringLiteral("TImport_AccountARAP")] = {
        "the receivable and payable balances in both files, a line each",
        bare({{residuals.arg(QStringLiteral("3, 8")), {day, day}, false, true}, {residuals.arg(QStringLiteral("3, 8")), {day, day}, true}})};
    floors[QStringLiteral("TImport_CashBank")] = {
        "the cash and bank balances in both files, a line each",
        bare({{residuals.arg(QStringLiteral("7")), {day, day}, false, true}, {residuals.arg(QStringLiteral("7")), {day, day}, true}})};
    floors[QStringLiteral("TImport_PEAfter")] = {"the revaluations after the date, a row each",
                                                 bare({{revaluations.arg(QStringLiteral("> ?")), {day}, false, true}})};
    floors[QStringLiteral("TSuspendedImport")] = {"the suspended records, a write each", bare(suspended)};
    floors[QStringLiteral("TAfterCutOff")] = {
        "the company row, the numbering and the returned goods",
        bare({{QStringLiteral("select Reserved1, WPeriodFromPP, EPeriodFromPP from Company"), {}},
              {QStringLiteral("select ModuleId, NextNumber from NextInvoiceNumber"), {}, false, true},
              {QStringLiteral("select RMAId, RMANo from RMA"), {}, true}})};
    return floors;
}

// The columns a stage and its floor cannot write alike: keys from generators and moments of entry.
const QStringList StageMasked = {QStringLiteral("GLHISTID"), QStringLiteral("ITEMHISTID"), QStringLiteral("JVID"), QStringLiteral("ARINVOICEID"),
                                 QStringLiteral("TRANSACTIONID"), QStringLiteral("CREATEDATE"), QStringLiteral("LASTUPDATE"),
                                 QStringLiteral("MODIFIEDDATE")};

// One run of the whole cut-off from old into target: each stage's time (the two item stages as
// one, as their floor does both), in the order of the run; with rows, the rows each stage added
// to the new file (each stage's committed work read through a connection of its own before the
// next, untimed: for the comparison only).
struct TCutOffRun {
    std::vector<QString> Order;
    std::map<QString, double> Ms;
    std::map<QString, TCompanyContents> Added;
    double Total = 0, Create = 0;
};

bool RunCutOff(benchmark::State& state, const QString& old, const QString& target, const std::set<QString>* rows, TCutOffRun& run)
{
    QFile::remove(target);
    std::vector<std::pair<QString, std::chrono::steady_clock::time_point>> marks;
    TCutOff driver(old, nullptr, 1, BenchInfo(old));
    driver.GetErrorLog().SetFolder(BenchPath(QString()));
    driver.SetCutOffDate(CutOffDate);
    driver.LoadCostingMethod();
    driver.SetNewDatabaseName(target);
    TCallTally tally;
    QString tallying;
    // The stages whose calls --calls prints, each per document or item it carries.
    const std::map<QString, int> tallied{{QStringLiteral("TImport_SI"), OpenInvoices},
                                         {QStringLiteral("TImport_ItemBalance"), Items},
                                         {QStringLiteral("TcuItemByWarehouse"), Items}};
    const auto stageName = [](const QString& stage) {
        return stage == QStringLiteral("TcuItemByWarehouse") ? QStringLiteral("TImport_ItemBalance") : stage;
    };
    TCompanyContents last;
    QString lastStage;
    double pause = 0; // the time the snapshots took, out of the stages' times
    const auto snapshot = [&](const QString& next) {
        const auto t0 = std::chrono::steady_clock::now();
        TCompanyContents now = FileContents(target, StageMasked);
        if (!lastStage.isEmpty() && rows->count(stageName(lastStage))) {
            for (auto& [table, added] : CompanyRowsAdded(last, now))
                run.Added[stageName(lastStage)][table].insert(added.begin(), added.end());
        }
        last = std::move(now);
        lastStage = next;
        pause += Ms(t0, std::chrono::steady_clock::now());
    };
    driver.BeforeStage = [&](const QString& stage) {
        // The rows are read before the stages compared and after them, the rest run on.
        if (rows && (rows->count(stageName(stage)) || rows->count(stageName(lastStage))))
            snapshot(stage);
        else if (rows)
            lastStage = stage;
        marks.push_back({stage, std::chrono::steady_clock::now()});
        if (!PrintCalls)
            return;
        if (!tallying.isEmpty()) {
            tally.Stop();
            tally.Print(qPrintable(tallying), tallied.at(tallying));
            tallying.clear();
        }
        if (tallied.count(stage)) {
            tally = TCallTally();
            tally.Start(driver.Context().NewDatabase());
            tallying = stage;
        }
    };
    const auto start = std::chrono::steady_clock::now();
    if (!driver.Run(nullptr) || !driver.Succeeded()) {
        const QStringList errors = driver.GetErrorLog().Errors;
        std::printf("the cut-off did not succeed: %d error(s), the first: %s\n", int(errors.size()),
                    errors.isEmpty() ? "" : qPrintable(errors.first()));
        state.SkipWithError("the cut-off did not succeed");
        return false;
    }
    const auto end = std::chrono::steady_clock::now();
    if (rows && rows->count(stageName(lastStage)))
        snapshot(QString());
    run.Total = Ms(start, end) - pause;
    run.Create = marks.empty() ? 0.0 : Ms(start, marks.front().second);
    for (size_t i = 0; i < marks.size(); ++i) {
        // (With rows the snapshots lie in these times: that run is not timed.)
        const double ms = Ms(marks[i].second, i + 1 < marks.size() ? marks[i + 1].second : end);
        const QString name = stageName(marks[i].first);
        if (!run.Ms.count(name))
            run.Order.push_back(name);
        run.Ms[name] += ms;
    }
    return true;
}

// The old file of a round: a copy of the company, so that every round of every side starts from
// the same file.
QString RoundCompany(const char* name)
{
    const QString path = BenchPath(QLatin1String(name));
    QFile::remove(path);
    QFile::copy(Company(), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

void BM_CutOffStages(benchmark::State& state)
{
    const QString old = Company();
    const QString target = BenchPath(QStringLiteral("cut.fdb"));
    // The floors, each on a new file holding the master data, as the stages find it.
    const QString masters = BenchPath(QStringLiteral("masters.fdb")), fresh = BenchPath(QStringLiteral("floor.fdb"));
    FreshNewFile(masters);
    {
        TImportLookup copy(CutOffDate);
        copy.SetErrorFileName(BenchPath(QStringLiteral("lookup.err")));
        copy.Run(old, masters, BenchInfo(old), nullptr);
    }
    const QString rawTarget = BenchPath(QStringLiteral("floorraw.fdb"));
    const auto floors = StageFloors(LookupTables(), rawTarget);
    // The file a floor writes: a copy of the master data (the raw copy's floor writes a bare file of
    // its own, as the copy finds it).
    const auto fromMasters = [&] {
        QFile::remove(fresh);
        QFile::copy(masters, fresh);
        QFile::setPermissions(fresh, QFile::ReadOwner | QFile::WriteOwner);
    };
    for (auto _ : state) {
        // Before any timing: the whole run with the rows each stage adds, and beside each stage its
        // floor on the file as it is given, the rows it adds compared value by value.
        TCutOffRun compared;
        std::set<QString> compare;
        for (const auto& [name, floor] : floors)
            compare.insert(name);
        if (!RunCutOff(state, RoundCompany("old_cut.fdb"), target, &compare, compared))
            return;
        QStringList differ;
        std::map<QString, QString> apart; // the floors not writing alike: the tables where they differ
        // The floors only read the old file.
        const QString floorOld = RoundCompany("old_floor.fdb");
        const TCompanyContents bareFile = FileContents(testsupport::TemplateCompanyPath(), StageMasked),
                               mastersFile = FileContents(masters, StageMasked);
        for (const QString& name : compared.Order) {
            const auto f = floors.find(name);
            if (f == floors.end())
                continue;
            fromMasters();
            f->second.floor(floorOld, fresh);
            const TCompanyContents bare = name == QStringLiteral("TImportLookup")
                                              ? CompanyRowsAdded(bareFile, FileContents(rawTarget, StageMasked))
                                              : CompanyRowsAdded(mastersFile, FileContents(fresh, StageMasked));
            const auto it = compared.Added.find(name);
            const QString d = CompanyRowsDiffer(it == compared.Added.end() ? TCompanyContents{} : it->second, bare, "stage", "floor");
            if (d.isEmpty())
                continue;
            if (f->second.alike) {
                differ << QStringLiteral("%1 and its floor do not write the same rows:\n%2").arg(name, d);
            } else {
                QStringList tables;
                for (const QString& line : d.split(QLatin1Char('\n')))
                    if (!line.startsWith(QLatin1Char(' ')))
                        tables << line.section(QLatin1Char(':'), 0, 0);
                apart[name] = tables.join(QLatin1Char(' '));
            }
        }
        if (!BenchSidesWriteAlike(state, differ.join(QLatin1Char('\n'))))
            return;

        // The stages' side: a whole run. The floors' side: each floor on its file, timed alone.
        std::map<QString, std::vector<double>> stageMs, floorMs;
        std::vector<double> totals;
        TCutOffRun order;
        const auto stagesSide = [&](bool keep) {
            TCutOffRun run;
            // The check times no more than it compares: its one round of the stages is the run compared.
            if (BenchCheckMode())
                run = compared;
            else if (!RunCutOff(state, RoundCompany("old_cut.fdb"), target, nullptr, run))
                return false;
            order = run;
            if (keep) {
                for (const auto& [name, ms] : run.Ms)
                    stageMs[name].push_back(ms);
                totals.push_back(run.Total);
            }
            return true;
        };
        const auto floorsSide = [&](bool keep) {
            const QString roundOld = RoundCompany("old_floor.fdb");
            for (const auto& [name, floor] : floors) {
                if (!compared.Ms.count(name))
                    continue;
                fromMasters();
                const double ms = floor.floor(roundOld, fresh);
                if (keep)
                    floorMs[name].push_back(ms);
            }
        };
        // A warm-up of each side, then the sides in turn, the side that starts changing from round
        // to round.
        if (!BenchCheckMode()) {
            if (!stagesSide(false))
                return;
            floorsSide(false);
        }
        const int rounds = BenchCheckRounds(Rounds);
        for (int r = 0; r < rounds; ++r) {
            if (r % 2 == 0) {
                if (!stagesSide(true))
                    return;
                floorsSide(true);
            } else {
                floorsSide(true);
                if (!stagesSide(true))
                    return;
            }
        }
        std::printf("cut-off of %d ledger rows, %d items and %d open invoices: median %.1f ms in all over %d round(s)\n", LedgerRows, Items,
                    OpenInvoices, BenchMedian(totals), rounds);
        std::printf("  %-28s %10s %10s %7s  %s\n", "stage", "ms", "floor ms", "ratio", "floor");
        double worst = 0;
        for (const QString& name : order.Order) {
            const double ms = BenchMedian(stageMs[name]);
            const auto f = floors.find(name);
            if (f == floors.end()) {
                std::printf("  %-28s %10.1f %10s %7s  (no floor)\n", qPrintable(name), ms, "-", "-");
                continue;
            }
            const double floor = BenchMedian(floorMs[name]);
            const double ratio = floor > 0 ? ms / floor : 0.0;
            worst = std::max(worst, ratio);
            const auto a = apart.find(name);
            std::printf("  %-28s %10.1f %10.1f %7.3g  %s%s\n", qPrintable(name), ms, floor, ratio, f->second.what,
                        a == apart.end() ? "" : qPrintable(QStringLiteral(" (its rows differ: %1)").arg(a->second)));
            state.counters[name.toStdString() + "_ratio"] = ratio;
        }
        std::fflush(stdout);
        state.counters["worst_ratio"] = worst;
    }
}

BENCHMARK(BM_MasterDataCopy)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CutOffStages)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &LedgerRows, 2}, {"--items=", &Items, 1}, {"--invoices=", &OpenInvoices, 0}, {"--rounds=", &Rounds, 1}},
                     {{"--calls", &PrintCalls, true}});
}
