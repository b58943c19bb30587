// Saving and loading 10,000 master-detail objects of five lines through the object mapper,
// beside the same statements run directly through the Firebird layer, in one run.
#include "ModelTestClasses.h"
#include "support/CompanyFixture.h"
#include "core/NvDataAccess.h"
#include "BenchMain.h"

namespace {

constexpr int Masters = 10000;
constexpr int LinesPerMaster = 5;

struct OrmBenchCompany {
    testsupport::TempCompany Company;
    TNvDatabase Db;
    OrmBenchCompany()
    {
        testsupport::ConnectCompany(Db, Company.Path());
    }
    static OrmBenchCompany& Get()
    {
        static OrmBenchCompany c;
        return c;
    }
    void Empty()
    {
        TIBTransaction t;
        t.SetDefaultDatabase(Db.IBDatabase());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.IBDatabase());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("delete from TEMPLATE")); // lines go with their template
        q.ExecQuery();
        t.Commit();
    }
    std::vector<int> Ids; // the masters saved by the last save round
};

QString OrmBenchName(int round, int i) { return QStringLiteral("T%1-%2").arg(round).arg(i); }

void BM_Save_ORM(benchmark::State& state)
{
    auto& c = OrmBenchCompany::Get();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.Empty();
        c.Ids.clear();
        ++round;
        state.ResumeTiming();
        TNvORM orm;
        orm.SetDatabase(&c.Db);
        orm.StartTransaction();
        for (int i = 0; i < Masters; ++i) {
            auto master = NvNew<TTestTemplate>();
            master->SetORM(&orm);
            master->Append();
            master->TemplateName.SetText(OrmBenchName(round, i));
            master->TemplateType.SetSmallint(int16_t(i % 30));
            orm.SaveObject(*master);
            for (int l = 0; l < LinesPerMaster; ++l) {
                auto* line = static_cast<TTestTemplDet*>(master->Details.ObjectList.AddNew());
                line->Append();
                line->Section.SetInteger(l);
                line->Caption.SetText(QStringLiteral("Line %1").arg(l));
                orm.SaveObject(*line);
            }
            c.Ids.push_back(master->Id.GetInteger());
        }
        orm.Commit();
    }
    state.SetItemsProcessed(state.iterations() * Masters);
}

void BM_Save_Direct(benchmark::State& state)
{
    auto& c = OrmBenchCompany::Get();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        c.Empty();
        c.Ids.clear();
        ++round;
        state.ResumeTiming();
        TIBDatabase* db = c.Db.IBDatabase();
        TIBTransaction t;
        t.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        t.SetDefaultDatabase(db);
        t.StartTransaction();
        TIBSQL key, master, line, maxSeq;
        for (TIBSQL* q : {&key, &master, &line, &maxSeq}) {
            q->SetDatabase(db);
            q->SetTransaction(&t);
        }
        key.SetSQLText(QStringLiteral("select CURRID from GETCURRENCYID"));
        // A new line takes the next line number after the highest stored one, as the mapper does.
        maxSeq.SetSQLText(QStringLiteral("select max(SEQ) SEQ from TEMPLDET where TEMPLATEID = :TEMPLATEID"));
        master.SetSQLText(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME) values (:TEMPLATEID, :TEMPLATETYPE, :NAME)"));
        line.SetSQLText(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SEQ, SECTION, CAPTION) values (:TEMPLATEID, :SEQ, :SECTION, :CAPTION)"));
        for (int i = 0; i < Masters; ++i) {
            key.ExecQuery();
            const int id = key.Fields(0).AsInteger();
            key.Close();
            master.ParamByName(QStringLiteral("TEMPLATEID")).SetAsInteger(id);
            master.ParamByName(QStringLiteral("TEMPLATETYPE")).SetAsInteger(i % 30);
            master.ParamByName(QStringLiteral("NAME")).SetAsString(OrmBenchName(round, i));
            master.ExecQuery();
            for (int l = 0; l < LinesPerMaster; ++l) {
                maxSeq.ParamByName(QStringLiteral("TEMPLATEID")).SetAsInteger(id);
                maxSeq.ExecQuery();
                const int seq = maxSeq.Fields(0).AsInteger() + 1;
                maxSeq.Close();
                line.ParamByName(QStringLiteral("TEMPLATEID")).SetAsInteger(id);
                line.ParamByName(QStringLiteral("SEQ")).SetAsInteger(seq);
                line.ParamByName(QStringLiteral("SECTION")).SetAsInteger(l);
                line.ParamByName(QStringLiteral("CAPTION")).SetAsString(QStringLiteral("Line %1").arg(l));
                line.ExecQuery();
            }
            c.Ids.push_back(id);
        }
        t.Commit();
    }
    state.SetItemsProcessed(state.iterations() * Masters);
}

void BM_Load_ORM(benchmark::State& state)
{
    auto& c = OrmBenchCompany::Get();
    int64_t sum = 0;
    for (auto _ : state) {
        TNvORM orm;
        orm.SetDatabase(&c.Db);
        orm.StartTransaction();
        for (int id : c.Ids) {
            auto master = NvNew<TTestTemplate>();
            master->SetORM(&orm);
            master->Load(id);
            sum += master->TemplateName.GetText().size() + master->Details.ObjectList.Count();
        }
        orm.Commit();
    }
    if (sum == 0)
        state.SkipWithError("nothing loaded");
    state.SetItemsProcessed(state.iterations() * Masters);
}

void BM_Load_Direct(benchmark::State& state)
{
    auto& c = OrmBenchCompany::Get();
    int64_t sum = 0;
    for (auto _ : state) {
        TIBDatabase* db = c.Db.IBDatabase();
        TIBTransaction t;
        t.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        t.SetDefaultDatabase(db);
        t.StartTransaction();
        TIBSQL master, lines;
        for (TIBSQL* q : {&master, &lines}) {
            q->SetDatabase(db);
            q->SetTransaction(&t);
        }
        master.SetSQLText(QStringLiteral("select * from TEMPLATE where TEMPLATEID = :TEMPLATEID"));
        lines.SetSQLText(QStringLiteral("select * from TEMPLDET where TEMPLATEID = :TEMPLATEID order by SEQ"));
        for (int id : c.Ids) {
            master.ParamByName(QStringLiteral("TEMPLATEID")).SetAsInteger(id);
            master.ExecQuery();
            sum += master.FieldByName(QStringLiteral("NAME")).AsString().size();
            sum += master.FieldByName(QStringLiteral("TEMPLATETYPE")).AsInteger();
            master.Close();
            lines.ParamByName(QStringLiteral("TEMPLATEID")).SetAsInteger(id);
            lines.ExecQuery();
            for (; !lines.Eof(); lines.Next())
                sum += lines.FieldByName(QStringLiteral("CAPTION")).AsString().size() + lines.FieldByName(QStringLiteral("SEQ")).AsInteger();
            lines.Close();
        }
        t.Commit();
    }
    if (sum == 0)
        state.SkipWithError("nothing loaded");
    state.SetItemsProcessed(state.iterations() * Masters);
}

// Each save round leaves its masters for the load that follows it.
BENCHMARK(BM_Save_Direct)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load_Direct)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Save_ORM)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true);
BENCHMARK(BM_Load_ORM)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace

KESTROVA_BENCHMARK_MAIN()
