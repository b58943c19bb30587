// Opening and scrolling a 100,000-row dataset and editing/posting 10,000 of its rows through
// the dataset layer, beside the same work through plain statements, in one run.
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

void BM_OpenScroll_Statement(benchmark::State& state)
{
    auto& c = DataSetBenchCompany::Get();
    int64_t sum = 0;
    for (auto _ : state) {
        auto t = c.NewTransaction();
        TIBSQL q;
        q.SetDatabase(c.Db.get());
        q.SetTransaction(t.get());
        q.SetSQLText(SelectAll);
        q.ExecQuery();
        while (!q.Eof()) {
            sum += q.FieldByName(QStringLiteral("ID")).AsInteger();
            sum += q.FieldByName(QStringLiteral("NAME")).AsString().size();
            sum += q.FieldByName(QStringLiteral("AMOUNT")).AsCurrency().Raw();
            sum += q.FieldByName(QStringLiteral("DT")).AsDateTime().Days();
            q.Next();
        }
        t->Commit();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_OpenScroll_DataSet(benchmark::State& state)
{
    auto& c = DataSetBenchCompany::Get();
    int64_t sum = 0;
    for (auto _ : state) {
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
            sum += id->AsInteger();
            sum += name->AsString().size();
            sum += amount->AsCurrency().Raw();
            sum += dt->AsDateTime().Days();
            ds.Next();
        }
        ds.Close();
        t->Commit();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * Rows);
}

void BM_EditPost_Statement(benchmark::State& state)
{
    auto& c = DataSetBenchCompany::Get();
    int round = 0;
    for (auto _ : state) {
        ++round;
        auto t = c.NewTransaction();
        TIBSQL q;
        q.SetDatabase(c.Db.get());
        q.SetTransaction(t.get());
        TIBSQL refresh;
        refresh.SetDatabase(c.Db.get());
        refresh.SetTransaction(t.get());
        refresh.SetSQLText(QStringLiteral("select ID, NAME, AMOUNT, DT from BENCH_EDIT_STMT where ID = :ID"));
        q.SetSQLText(QStringLiteral("update BENCH_EDIT_STMT set NAME = :NAME, AMOUNT = :AMOUNT where ID = :OLD_ID"));
        int64_t sum = 0;
        for (int i = 0; i < Edits; ++i) {
            q.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("Edited %1 %2").arg(round).arg(i));
            q.ParamByName(QStringLiteral("AMOUNT")).SetAsCurrency(Currency(i));
            q.ParamByName(QStringLiteral("OLD_ID")).SetAsInteger(i);
            q.ExecQuery();
            // The same work as the dataset: the posted row is read back.
            refresh.ParamByName(QStringLiteral("ID")).SetAsInteger(i);
            refresh.ExecQuery();
            sum += refresh.FieldByName(QStringLiteral("NAME")).AsString().size();
            refresh.Close();
        }
        benchmark::DoNotOptimize(sum);
        t->Commit();
    }
    state.SetItemsProcessed(state.iterations() * Edits);
}

void BM_EditPost_DataSet(benchmark::State& state)
{
    auto& c = DataSetBenchCompany::Get();
    int round = 0;
    for (auto _ : state) {
        ++round;
        state.PauseTiming();
        auto t = c.NewTransaction();
        TIBDataSet ds;
        ds.SetDatabase(c.Db.get());
        ds.SetTransaction(t.get());
        ds.SetSelectSQL(QStringLiteral("select ID, NAME, AMOUNT, DT from BENCH_EDIT_DS order by ID"));
        ds.SetModifySQL(QStringLiteral("update BENCH_EDIT_DS set NAME = :NAME, AMOUNT = :AMOUNT where ID = :OLD_ID"));
        ds.SetRefreshSQL(QStringLiteral("select ID, NAME, AMOUNT, DT from BENCH_EDIT_DS where ID = :ID"));
        ds.Open();
        state.ResumeTiming();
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
    state.SetItemsProcessed(state.iterations() * Edits);
}

BENCHMARK(BM_OpenScroll_Statement)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenScroll_DataSet)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_EditPost_Statement)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_EditPost_DataSet)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

KESTROVA_BENCHMARK_MAIN()
