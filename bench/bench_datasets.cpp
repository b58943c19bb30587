// Opening and scrolling a 100,000-row dataset and editing/posting 10,000 of its rows through
// the dataset layer, beside the same work through plain statements on the client library's
// object API (bench/RawStatement.h), in one run; both sides' rows are compared before the clock
// starts.
#include "support/CompanyFixture.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "BenchMain.h"
#include "RawStatement.h"

namespace {

constexpr int Rows = 100000;
// Each edit table is filled with exactly this many rows. Both edit loops count on it: one indexes
// ids up to Edits - 1, the other steps through the dataset without testing Eof.
constexpr int Edits = 10000;

struct DataSetBenchCompany {
    testsupport::TempCompany Company;
    // Opened from Company's path, so Company has to stay declared above it.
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
        // The table must be committed before the insert into it can be prepared, so creating and
        // filling take a transaction each. The same TIBSQL serves both with its text replaced.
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
    // Returns a transaction that is already started and owned by the caller, who commits it. With
    // nowait, a lock conflict raises an error at once and does not hold up the measured work.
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

// What each side read of the rows, compared before the clock starts.
int64_t OpenScrollRows = 0, OpenScrollSum = 0, DataSetRows = 0, DataSetSum = 0;

void OpenScrollStatement()
{
    auto& c = DataSetBenchCompany::Get();
    TRawCounts counts;
    TRawTransaction t(c.Db->Handle(), counts);
    TRawStatement q(c.Db->Handle(), t.Handle(), SelectAll.toUtf8().constData(), counts);
    int64_t sum = 0;
    // The callback runs once per row, and the return value is the row count. Column numbers follow
    // the select list from 0, so a change to SelectAll must be carried over to them.
    OpenScrollRows = q.ForEachRow(t.Handle(), [&] {
        sum += q.Column(0);
        sum += QString::fromUtf8(q.TextColumn(1)).size();
        sum += q.AmountColumn(2).Raw();
        sum += q.DateColumn(3).Days();
    });
    // Assigned, not added: it holds the result of one call however many rounds have run, so it can
    // be compared with DataSetSum. BenchSum keeps growing over all rounds and serves only to keep
    // the reads from being optimised away.
    OpenScrollSum = sum;
    BenchSum += sum;
    t.Commit();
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
    // The fields are looked up once, before the loop. Each TField gives the value of the dataset's
    // current row, so the same pointers serve after every Next.
    TField* id = ds.FieldByName(QStringLiteral("ID"));
    TField* name = ds.FieldByName(QStringLiteral("NAME"));
    TField* amount = ds.FieldByName(QStringLiteral("AMOUNT"));
    TField* dt = ds.FieldByName(QStringLiteral("DT"));
    int64_t sum = 0, rows = 0;
    while (!ds.Eof()) {
        sum += id->AsInteger();
        sum += name->AsString().size();
        sum += amount->AsCurrency().Raw();
        sum += dt->AsDateTime().Days();
        ++rows;
        ds.Next();
    }
    ds.Close();
    BenchSum += sum;
    DataSetRows = rows;
    DataSetSum = sum;
    t->Commit();
}

// Shared by both sides and raised on every call, so each round writes names the table does not
// hold yet: the first call writes "Edited 1 0", "Edited 1 1" and so on, the next one "Edited 2 0".
int EditRound = 0;

// Both sides start their transaction, read the rows to edit, then change and read back each.
void EditPostStatement()
{
    auto& c = DataSetBenchCompany::Get();
    const int round = ++EditRound;
    Firebird::IAttachment* att = c.Db->Handle();
    TRawCounts counts;
    TRawTransaction t(att, counts);
    TRawStatement open(att, t.Handle(), "select ID, NAME, AMOUNT, DT from BENCH_EDIT_STMT order by ID", counts);
    // The select is read to its end before the first update, and the collected keys then drive the
    // updates in ID order.
    std::vector<int64_t> ids;
    open.ForEachRow(t.Handle(), [&] {
        ids.push_back(open.Column(0));
        BenchSum += QString::fromUtf8(open.TextColumn(1)).size();
        BenchSum += open.AmountColumn(2).Raw();
        BenchSum += open.DateColumn(3).Days();
    });
    // Parameters are set by position, counted from 0: NAME, AMOUNT, then the key.
    TRawStatement q(att, t.Handle(), "update BENCH_EDIT_STMT set NAME = ?, AMOUNT = ? where ID = ?", counts);
    TRawStatement refresh(att, t.Handle(), "select ID, NAME, AMOUNT, DT from BENCH_EDIT_STMT where ID = ?", counts);
    for (int i = 0; i < Edits; ++i) {
        q.SetText(0, QStringLiteral("Edited %1 %2").arg(round).arg(i).toUtf8());
        q.SetAmount(1, Currency(i));
        q.SetInt(2, ids[size_t(i)]);
        q.Execute(t.Handle());
        // The same work as the dataset: the posted row is read back.
        refresh.SetInt(0, ids[size_t(i)]);
        // The read-back runs in the transaction that made the update, so it sees the new row
        // before the commit.
        refresh.ForEachRow(t.Handle(), [&] { BenchSum += QString::fromUtf8(refresh.TextColumn(1)).size(); });
    }
    t.Commit();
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
    // OLD_ID stands for the key as it was before the edit, which finds the stored row even if ID
    // itself were changed. The refresh select uses the current ID, as the row carries that after
    // the update.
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
        // Only NAME and AMOUNT change, so the order by ID holds and Next reaches each row once.
        ds.Next();
    }
    t->Commit();
}

void BM_OpenScroll_StatementVsDataSet(benchmark::State& state)
{
    RunAlternating(state, "open and scroll", {"object API statement", nullptr, OpenScrollStatement}, {"dataset", nullptr, OpenScrollDataSet});
    // Runs after RunAlternating and compares what the last call of each side left. Equal counts
    // and sums show that the sides agree with each other; the test against Rows catches both of
    // them missing the same rows.
    if (DataSetRows != OpenScrollRows || DataSetSum != OpenScrollSum || OpenScrollRows != Rows)
        state.SkipWithError("the dataset read other rows than the statement");
    benchmark::DoNotOptimize(BenchSum);
    state.SetItemsProcessed(Rows);
}

void BM_EditPost_StatementVsDataSet(benchmark::State& state)
{
    // Neither side has a setup: the tables keep their rows, and every round edits the same ones
    // again.
    RunAlternating(state, "edit and post", {"object API statement", nullptr, EditPostStatement}, {"dataset", nullptr, EditPostDataSet}, 4);
    benchmark::DoNotOptimize(BenchSum);
    state.SetItemsProcessed(Edits);
}

BENCHMARK(BM_OpenScroll_StatementVsDataSet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EditPost_StatementVsDataSet)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

KESTROVA_BENCHMARK_MAIN()
