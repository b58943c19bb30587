// Job-costing sheets of 20 item lines and 20 expense lines saved and posted through the
// job-costing data module, one commit each, beside the same rows written by raw statements (each
// prepared once, one transaction per sheet): the keys, the sheet's row, its 40 line rows, the 20
// item-balance rows (their trigger writes the item history out of stock) and the six ledger
// balance rows of its merged journal (one debit of the job cost account, one credit of the items'
// inventory account and one of each of the four expense accounts), and the next number. Between
// them, as the floor, the raw side with the reads the sheet's rules cannot do without: per item
// line the item, its cost by the stock valuation and the warehouse's stock; per expense line the
// account; per sheet the job cost account. The module is made once and used for every sheet, as a
// clerk's open window is. Before the clock starts one sheet of each side is saved and the rows
// each added are counted per table; the bench stops when the sides do not write as many rows.
// The sides take turns sheet by sheet; medians over the rounds; embedded and through a private
// Firebird server on loopback. --docs=N sheets of each side per sample (default 6), --rounds=N
// (default 6), --no-server skips the server.

#include "BenchMain.h"
#include "DocumentSaveBench.h"
#include "BenchServer.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "manufacturing/JobCostDM.h"
#include "rtl/SysUtils.h"
#include "support/CompanyFixture.h"

#include <map>
#include <memory>

namespace {

int BenchDocs = 6;
int BenchRounds = 6;
bool UseServer = true;
constexpr int Lines = 20;
const char* const ExpenseAccounts[4] = {"6101", "6102", "6103", "6104"};

void Seed(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    const char* rows[] = {
        "insert into Company (CompanyNo, CompanyName, Reserved3, FiscalYear, StartMonth) values (0, 'PT Sinar', 'AVERAGE', 2000, 1)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1301', 'Persediaan', 9)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('1310', 'Barang dalam proses', 10)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('6101', 'Upah', 19)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('6102', 'Listrik', 19)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('6103', 'Sewa mesin', 19)",
        "insert into GLAccnt (GLAccount, AccountName, AccountType) values ('6104', 'Pemeliharaan', 19)",
        "insert into WareHs (WarehouseID, Name) values (0, 'Utama')",
        "insert into USERS (USERID, USERNAME, USERLEVEL, JOBCOSTINGC, JOBCOSTINGE) values (1, 'CLERK', 2, 1, 1)",
    };
    for (const char* sql : rows)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    for (int i = 0; i < Lines; ++i) {
        const QString item = QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0'));
        ExecSQLValues(s.Q, QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, InventoryGLAccnt) values (?, 0, 'PCS', '1301')"),
                      {item});
        ExecSQLValues(s.Q, QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, "
                                          "GLPeriod, TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, "
                                          "NewWarehouse, InvoiceID) values (gen_id(ITEMHIST_GEN, 1), ?, 1000000, 0, 0, 2026, 1, "
                                          "'P', '2026-01-02', 'Opening', 1000, 1000, 0, 0, 1)"),
                      {item});
    }
    s.Q.Close();
    s.T.Commit();
}

QString ItemNo(int i) { return QStringLiteral("M%1").arg(i, 3, 10, QLatin1Char('0')); }

// The module of a clerk's open window: made once, one new sheet after another.
struct ModuleSide {
    explicit ModuleSide(TIBDatabase& db) : Module(nullptr, 1, -1, nullptr, &db)
    {
        TdmJobCost::RememberAccount(QString());
        Module.ConnectDatabase();
    }
    void SaveOne()
    {
        Module.OpenJobCost(-1);
        Module.SetWIPAccount(QStringLiteral("1310"));
        for (int i = 0; i < Lines; ++i) {
            const int k = Module.AppendItemLine();
            Module.SetLineItemNo(k, ItemNo(i));
            Module.SetLineQuantity(k, Currency(1));
            Module.PostItemLine(k);
        }
        for (int i = 0; i < Lines; ++i) {
            const int k = Module.AppendExpenseLine();
            Module.SetExpenseAccount(k, QString::fromLatin1(ExpenseAccounts[i % 4]));
            Module.SetExpenseAmount(k, Currency(2500));
            Module.PostExpenseLine(k);
        }
        Module.SaveAndCommit();
    }
    TdmJobCost Module;
};

// The rows of one sheet by statements prepared once; withReads: the floor, with the reads of the
// rules.
struct RawSide {
    RawSide(TIBDatabase& db, bool withReads, int numberBase) : Number(numberBase), WithReads(withReads)
    {
        T.SetDefaultDatabase(&db);
        T.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        T.StartTransaction();
        for (TIBSQL* q : {&Ids, &Header, &Line, &Expense, &Item, &Ledger, &Read})
            q->SetDatabase(&db), q->SetTransaction(&T);
    }
    ~RawSide()
    {
        for (TIBSQL* q : {&Ids, &Header, &Line, &Expense, &Item, &Ledger, &Read})
            q->Close();
        if (T.InTransaction())
            T.Rollback();
    }
    void SaveOne()
    {
        const QDate today = Date().ToQDate();
        const QVariant day = QVariant::fromValue(Date());
        ReadOneRow(Ids, QStringLiteral("select gen_id(MFSHT_GEN, 1), gen_id(GLHIST_GEN, 1), gen_id(ITEMHIST_GEN, %1) from "
                                       "RDB$DATABASE").arg(Lines));
        const int id = Ids.Fields(0).AsInteger(), gl = Ids.Fields(1).AsInteger(), hist = Ids.Fields(2).AsInteger() - Lines + 1;
        Ids.Close();
        const QString number = QStringLiteral("RAW%1").arg(++Number);
        if (WithReads) {
            ReadOneRow(Read, QStringLiteral("select a.AccountType, a.Suspended, a.CurrencyID, (select first 1 1 from Item where "
                                            "InventoryGLAccnt = a.GLAccount) from GLAccnt a where a.GLAccount = ?"),
                       {QStringLiteral("1310")});
            Read.Close();
        }
        ExecSQLValues(Header, QStringLiteral("insert into MFSHT (MFID, MFNO, SHEETDATE, GLYEAR, GLPERIOD, ACCOUNTAMOUNT, "
                                             "WAREHOUSEID, GLHISTID, FINISHED, WIPACCOUNT) values (?, ?, ?, ?, ?, ?, 0, ?, 0, "
                                             "'1310')"),
                      {id, number, day, today.year(), today.month(), QVariant::fromValue(Currency(2500 * Lines)), gl});
        Header.Close();
        for (int i = 0; i < Lines; ++i) {
            if (WithReads) {
                ReadOneRow(Read, QStringLiteral("select i.ItemDescription, i.ItemType, i.InventoryGLAccnt, i.Suspended, (select "
                                                "Cost from get_ItemCost(i.ItemNo, ?, 1, -1)), (select Quantity from "
                                                "GET_ITEMBALANCEWH('2099-01-01', i.ItemNo, 0)) from Item i where i.ItemNo = ?"),
                           {day, ItemNo(i)});
                Read.Close();
            }
            ExecSQLValues(Line, QStringLiteral("insert into MFSHTDET (MFID, SEQ, ITEMNO, QUANTITY, ITEMHISTID, ITEMUNIT, "
                                               "UNITRATIO, MFDATE, WAREHOUSEID, QTYCONTROL) values (?, ?, ?, 1, ?, 'PCS', 1, ?, 0, 0)"),
                          {id, i + 1, ItemNo(i), hist + i, day});
            Line.Close();
        }
        for (int i = 0; i < Lines; ++i) {
            if (WithReads) {
                ReadOneRow(Read, QStringLiteral("select AccountType, Suspended, CurrencyID from GLAccnt where GLAccount = ?"),
                           {QString::fromLatin1(ExpenseAccounts[i % 4])});
                Read.Close();
            }
            ExecSQLValues(Expense, QStringLiteral("insert into MFSHTGL (MFID, SEQ, GLACCOUNT, GLAMOUNT, GLDATE) values (?, ?, ?, "
                                                  "2500, ?)"),
                          {id, i + 1, QString::fromLatin1(ExpenseAccounts[i % 4]), day});
            Expense.Close();
        }
        for (int i = 0; i < Lines; ++i) {
            ExecSQLValues(Item, QStringLiteral("insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, "
                                               "GLPERIOD, TRANSTYPE, TRANSDATE, DESCRIPTION, SELLINGPRICE, COST, COSTAVR, "
                                               "OLDWAREHOUSE, NEWWAREHOUSE, INVOICEID, ORDERID, OLDORDERID, QTYCONTROL) values (?, "
                                               "?, 1, 0, 1, ?, ?, 'J', ?, ?, 0, 1000, 1000, 0, 0, ?, 0, 0, 0)"),
                          {hist + i, ItemNo(i), today.year(), today.month(), day,
                           QString(QStringLiteral("Job costing on Batch No:") + number), id});
            Item.Close();
        }
        struct TLedgerRow {
            const char* Account;
            Currency Amount;
        };
        const TLedgerRow ledger[] = {{"1310", Currency(1000 * Lines + 2500 * Lines)}, {"1301", -Currency(1000 * Lines)},
                                     {"6101", -Currency(2500 * 5)}, {"6102", -Currency(2500 * 5)},
                                     {"6103", -Currency(2500 * 5)}, {"6104", -Currency(2500 * 5)}};
        int seq = 0;
        for (const TLedgerRow& r : ledger) {
            ExecSQLValues(Ledger, QStringLiteral("insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, "
                                                 "NEWBASEAMOUNT, OLDBASEAMOUNT, NEWPRIMEAMOUNT, OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, "
                                                 "TRANSDESCRIPTION, TRANSDATE, INVOICEID) values (?, ?, ?, ?, ?, ?, 0, ?, 0, 'PR', "
                                                 "'JOB', ?, ?, ?)"),
                          {gl, ++seq, QString::fromLatin1(r.Account), today.year(), today.month(),
                           QVariant::fromValue(r.Amount), QVariant::fromValue(r.Amount),
                           QString(QStringLiteral("Job Costing : ") + number), day, id});
            Ledger.Close();
        }
        T.Commit();
        T.StartTransaction();
    }
    TIBTransaction T;
    TIBSQL Ids, Header, Line, Expense, Item, Ledger, Read;
    int Number;
    bool WithReads;
};

// The rows in the tables a sheet writes to, per table.
constexpr std::initializer_list<const char*> Tables{"MFSHT", "MFSHTDET", "MFSHTGL", "ITEMHIST", "GLHIST"};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    Seed(*db);
    ModuleSide module(*db);
    RawSide raw(*db, false, 100000);
    RawSide floor(*db, true, 200000);
    module.SaveOne();
    raw.SaveOne();
    floor.SaveOne();
    const std::map<QString, int> moduleRows = TableRowsAdded(*db, Tables, [&] { module.SaveOne(); });
    const std::map<QString, int> rawRows = TableRowsAdded(*db, Tables, [&] { raw.SaveOne(); });
    const std::map<QString, int> floorRows = TableRowsAdded(*db, Tables, [&] { floor.SaveOne(); });
    if (!SidesWriteAlike(state, where, "sheet", moduleRows, rawRows, floorRows))
        return;
    // The client calls of one sheet of each side, and (KESTROVA_BENCH_CALLS set) the statements the
    // module prepares, by their text.
    std::map<QString, int> prepared;
    PrintClientCalls(*db, "sheet", "module", [&] { module.SaveOne(); }, &prepared);
    PrintClientCalls(*db, "sheet", "raw", [&] { raw.SaveOne(); });
    PrintClientCalls(*db, "sheet", "floor", [&] { floor.SaveOne(); });
    for (const auto& [what, n] : prepared)
        std::printf("    %3d x %s\n", n, qPrintable(what));
    std::fflush(stdout);
    const std::string what = QStringLiteral("job-costing sheet of 20 item and 20 expense lines, save and post, commit each (%1 "
                                            "of each side per sample, in turn sheet by sheet), %2; the module must stay within "
                                            "a ratio of 2 (half the raw rate)")
                                 .arg(BenchDocs)
                                 .arg(QLatin1String(where))
                                 .toStdString();
    RunSavesInTurn(state, what, "jobcost_module", [&] { raw.SaveOne(); }, [&] { floor.SaveOne(); }, [&] { module.SaveOne(); },
                   BenchRounds, BenchDocs);
}

void BM_JobCostEmbedded(benchmark::State& state)
{
    RunBenchEmbedded(state, RunConfiguration);
}

void BM_JobCostServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunConfiguration, QStringLiteral("jobcost.fdb"), UseServer);
}

} // namespace

BENCHMARK(BM_JobCostEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JobCostServer)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--docs=", &BenchDocs, 1}, {"--rounds=", &BenchRounds, 1}},
                     {{"--no-server", &UseServer, false}});
}
