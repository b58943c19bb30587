// Opening and scrolling a 100,000-row dataset and editing/posting 10,000 of its rows through
// the dataset layer, beside the same work through plain statements of the program's own
// statement layer (TIBSQL; the client library bare is bench_dataaccess's reference), in one run.
#include "support/CompanyFixture.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "BenchMain.h"

namespace {

constexpr int Rows = 100000;
constexpr int Edits = 10000;

struct DataSetBenchCompany {
    testsupport::TempCompany Company;
    std::unique_ptr<TIBDatabase> Db = testsupport::OpenCompany(Company.Path());
    DataSetBenchCompany()
    {
        // One table to scroll, and one for each editing path, so that neither edits rows
        // that carry the other's old record versions.
        Fill(QStringLiteral("BENCH_DS"), Rows);
        Fill(QStringLiteral("BENCH_EDIT_STMT"), Edits);
        Fill(QStringLiteral("BENCH_EDIT_DS"), Edits);
    }
    void Fill(const QString& table, int rows)
    {
        TIBTransaction t;
        t.SetDefaultDatabase(Db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("create table %1 (ID integer not null primary key, NAME varchar(40), "
                                    "AMOUNT numeric(18,4), DT date)").arg(table));
        q.ExecQuery();
        t.Commit();
        t.StartTransaction();
        q.SetSQLText(QStringLiteral("insert into %1 values (:ID, :NAME, :AMOUNT, :DT)").arg(table));
        for (int i = 0; i < rows; ++i) {
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
            q.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Item %1").arg(i));
            q.ParamByName(QStringLiteral("AMOUNT")).SetAsCurrency(Currency::FromRaw(int64_t(i) * 1111));
            q.ParamByName(QStringLiteral("DT")).SetAsDate(TDateTime(45000.0 + i % 365));
            q.ExecQuery();
        }
        t.Commit();
    }
    static DataSetBenchCompany& Get()
    {
        static DataSetBenchCompany c;
        return c;
    }
    std::unique_ptr<TIBTransaction> NewTransaction()
    {
        auto t = std::make_unique<TIBTransaction>();
        t->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        t->SetDefaultDatabase(Db.get());
        t->StartTransaction();
        return t;
    }
};

const QString SelectAll = QStringLiteral("select ID, NAME, AMOUNT, DT from BENCH_DS order by ID");

int64_t BenchSum = 0;

void OpenScrollStatement()
{
    auto& c = DataSetBenchCompany::Get();
    auto t = c.NewTransaction();
    TIBSQL q;
    q.SetDatabase(c.Db.get());
    q.SetTransaction(t.get());
    q.SetSQLText(SelectAll);
    q.ExecQuery();
    while (!q.Eof()) {
        BenchSum += q.FieldByName(QStringLiteral("ID")).AsInteger();
        BenchSum += q.FieldByName(QStringLiteral("NAME")).AsString().size();
        BenchSum += q.FieldByName(QStringLiteral("AMOUNT")).AsCurrency().Raw();
        BenchSum += q.FieldByName(QStringLiteral("DT")).AsDateTime().Days();
        q.Next();
    }
    t->Commit();
}

void OpenScrollDataSet()
{
    auto& c = DataSetBenchCompany::Get();
    auto t = c.NewTransaction();
    TIBDataSet ds;
    ds.SetDatabase(c.Db.get());
    ds.SetTransaction(t.get());
    ds.SetSelectSQL(SelectAll);
    ds.Open();
    TField* id = ds.FieldByName(QStringLiteral("ID"));
    TField* name = ds.FieldByName(QStringLiteral("NAME"));
    TField* amount = ds.FieldByName(QStringLiteral("AMOUNT"));
    TField* dt = ds.FieldByName(QStringLiteral("DT"));
    while (!ds.Eof()) {
        BenchSum += id->AsInteger();
        BenchSum += name->AsString().size();
        BenchSum += amount->AsCurrency().Raw();
        BenchSum += dt->AsDateTime().Days();
        ds.Next();
    }
    ds.Close();
    t->Commit();
}

int EditRound = 0;

// Both sides start their transaction, read the rows to edit, then change and read back each.
void EditPostStatement()
{
    auto& c = DataSetBenchCompany::Get();
    const int round = ++EditRound;
    auto t = c.NewTransaction();
    TIBSQL open;
    open.SetDatabase(c.Db.get());
    open.SetTransaction(t.get());
    open.SetSQLText(QStringLiteral("select ID, NAME, AMOUNT, DT from BENCH_EDIT_STMT order by ID"));
    std::vector<int> ids;
    for (open.ExecQuery(); !open.Eof(); open.Next()) {
        ids.push_back(open.FieldByName(QStringLiteral("ID")).AsInteger());
        BenchSum += open.FieldByName(QStringLiteral("NAME")).AsString().size();
        BenchSum += open.FieldByName(QStringLiteral("AMOUNT")).AsCurrency().Raw();
        BenchSum += open.FieldByName(QStringLiteral("DT")).AsDateTime().Days();
    }
    open.Close();
    TIBSQL q;
    q.SetDatabase(c.Db.get());
    q.SetTransaction(t.get());
    TIBSQL refresh;
    refresh.SetDatabase(c.Db.get());
    refresh.SetTransaction(t.get());
    refresh.SetSQLText(QStringLiteral("select ID, NAME, AMOUNT, DT from BENCH_EDIT_STMT where ID = :ID"));
    q.SetSQLText(QStringLiteral("update BENCH_EDIT_STMT set NAME = :NAME, AMOUNT = :AMOUNT where ID = :OLD_ID"));
    for (int i = 0; i < Edits; ++i) {
        q.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Edited %1 %2").arg(round).arg(i));
        q.ParamByName(QStringLiteral("AMOUNT")).SetAsCurrency(Currency(i));
        q.ParamByName(QStringLiteral("OLD_ID")).SetAsInteger(ids[size_t(i)]);
        q.ExecQuery();
        // The same work as the dataset: the posted row is read back.
        refresh.ParamByName(QStringLiteral("ID")).SetAsInteger(ids[size_t(i)]);
        refresh.ExecQuery();
        BenchSum += refresh.FieldByName(QStringLiteral("NAME")).AsString().size();
        refresh.Close();
    }
    t->Commit();
}

void EditPostDataSet()
{
    auto& c = DataSetBenchCompany::Get();
    const int round = ++EditRound;
    auto t = c.NewTransaction();
    TIBDataSet ds;
    ds.SetDatabase(c.Db.get());
    ds.SetTransaction(t.get());
    ds.SetSelectSQL(QStringLiteral("select ID, NAME, AMOUNT, DT from BENCH_EDIT_DS order by ID"));
    ds.SetModifySQL(QStringLiteral("update BENCH_EDIT_DS set NAME = :NAME, AMOUNT = :AMOUNT where ID = :OLD_ID"));
    ds.SetRefreshSQL(QStringLiteral("select ID, NAME, AMOUNT, DT from BENCH_EDIT_DS where ID = :ID"));
    ds.Open();
    TField* name = ds.FieldByName(QStringLiteral("NAME"));
    TField* amount = ds.FieldByName(QStringLiteral("AMOUNT"));
    for (int i = 0; i < Edits; ++i) {
        ds.Edit();
        name->SetAsString(QStringLiteral("Edited %1 %2").arg(round).arg(i));
        amount->SetAsCurrency(Currency(i));
        ds.Post();
        ds.Next();
    }
    t->Commit();
}

void BM_OpenScroll_StatementVsDataSet(benchmark::State& state)
{
    RunAlternating(state, "open and scroll", {"TIBSQL statement", nullptr, OpenScrollStatement}, {"dataset", nullptr, OpenScrollDataSet});
    benchmark::DoNotOptimize(BenchSum);
    state.SetItemsProcessed(Rows);
}

void BM_EditPost_StatementVsDataSet(benchmark::State& state)
{
    RunAlternating(state, "edit and post", {"TIBSQL statement", nullptr, EditPostStatement}, {"dataset", nullptr, EditPostDataSet}, 4);
    benchmark::DoNotOptimize(BenchSum);
    state.SetItemsProcessed(Edits);
}

BENCHMARK(BM_OpenScroll_StatementVsDataSet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EditPost_StatementVsDataSet)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

KESTROVA_BENCHMARK_MAIN()
