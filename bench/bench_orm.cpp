// Saving and loading 3,000 master-detail objects of five lines through the object mapper,
// beside the same statements run directly through the program's own statement layer (TIBSQL,
// not the client library bare), in one run.
#include "ModelTestClasses.h"
#include "support/CompanyFixture.h"
#include "core/NvDataAccess.h"
#include "BenchMain.h"

namespace {

constexpr int Masters = 3000;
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

// Both paths run the same statements with the same columns: per master one key from the key
// procedure, the insert of all six template columns, one max(SEQ) for its lines and five line
// inserts; a load selects the six columns of the master and the four of its lines by line
// number with each row's version (which the mapper keeps for the lost-update check of its next
// save), and takes every value out of the row.
const QString KeySQL = QStringLiteral("SELECT CURRID FROM GETCURRENCYID");
const QString MasterInsertSQL = QStringLiteral("INSERT INTO TEMPLATE(TEMPLATEID,TEMPLATETYPE,NAME,GROUPNAME,LAYOUT,LAYOUTDATE) "
                                               "VALUES(:TEMPLATEID,:TEMPLATETYPE,:NAME,:GROUPNAME,:LAYOUT,:LAYOUTDATE)");
const QString MaxSeqSQL = QStringLiteral("select max(SEQ) SEQ from TEMPLDET where TEMPLATEID = :TEMPLATEID");
const QString LineInsertSQL = QStringLiteral("INSERT INTO TEMPLDET(TEMPLATEID,SEQ,SECTION,CAPTION) VALUES(:TEMPLATEID,:SEQ,:SECTION,:CAPTION)");
const QString MasterSelectSQL = QStringLiteral("SELECT TEMPLATEID,TEMPLATETYPE,NAME,GROUPNAME,LAYOUT,LAYOUTDATE,RDB$RECORD_VERSION FROM TEMPLATE WHERE TEMPLATEID=:TEMPLATEID");
const QString LineSelectSQL = QStringLiteral("SELECT TEMPLATEID,SEQ,SECTION,CAPTION,RDB$RECORD_VERSION FROM TEMPLDET WHERE TEMPLATEID=:TEMPLATEID ORDER BY SEQ");

int OrmBenchRound = 0;

void SaveThroughMapper()
{
    auto& c = OrmBenchCompany::Get();
    const int round = OrmBenchRound;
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

void SaveDirect()
{
    auto& c = OrmBenchCompany::Get();
    const int round = OrmBenchRound;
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
    key.SetSQLText(KeySQL);
    maxSeq.SetSQLText(MaxSeqSQL);
    master.SetSQLText(MasterInsertSQL);
    line.SetSQLText(LineInsertSQL);
    for (int i = 0; i < Masters; ++i) {
        key.ExecQuery();
        const int id = key.Fields(0).AsInteger();
        key.Close();
        master.ParamByName(QStringLiteral("TEMPLATEID")).SetAsInteger(id);
        master.ParamByName(QStringLiteral("TEMPLATETYPE")).SetAsInteger(i % 30);
        master.ParamByName(QStringLiteral("NAME")).SetAsString(OrmBenchName(round, i));
        master.ParamByName(QStringLiteral("GROUPNAME")).Clear();
        master.ParamByName(QStringLiteral("LAYOUT")).Clear();
        master.ParamByName(QStringLiteral("LAYOUTDATE")).Clear();
        master.ExecQuery();
        maxSeq.ParamByName(QStringLiteral("TEMPLATEID")).SetAsInteger(id);
        maxSeq.ExecQuery();
        int seq = maxSeq.Fields(0).AsInteger();
        maxSeq.Close();
        for (int l = 0; l < LinesPerMaster; ++l) {
            line.ParamByName(QStringLiteral("TEMPLATEID")).SetAsInteger(id);
            line.ParamByName(QStringLiteral("SEQ")).SetAsInteger(++seq);
            line.ParamByName(QStringLiteral("SECTION")).SetAsInteger(l);
            line.ParamByName(QStringLiteral("CAPTION")).SetAsString(QStringLiteral("Line %1").arg(l));
            line.ExecQuery();
        }
        c.Ids.push_back(id);
    }
    t.Commit();
}

int64_t OrmBenchSum = 0;

void LoadThroughMapper()
{
    auto& c = OrmBenchCompany::Get();
    TNvORM orm;
    orm.SetDatabase(&c.Db);
    orm.StartTransaction();
    for (int id : c.Ids) {
        auto master = NvNew<TTestTemplate>();
        master->SetORM(&orm);
        master->Load(id);
        OrmBenchSum += master->TemplateName.GetText().size() + master->Details.ObjectList.Count();
    }
    orm.Commit();
}

// The values a loaded object holds: each column taken out of the row as the mapper takes it.
struct DirectTemplate {
    int Id = 0, Type = 0;
    QString Name, Group;
    QByteArray Layout;
    Variant LayoutDate;
    int64_t Version = 0;
    struct Line { int Id, Seq, Section; QString Caption; int64_t Version; };
    std::vector<Line> Lines;
};

void LoadDirect()
{
    auto& c = OrmBenchCompany::Get();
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
    master.SetSQLText(MasterSelectSQL);
    lines.SetSQLText(LineSelectSQL);
    for (int id : c.Ids) {
        DirectTemplate d;
        master.ParamByName(QStringLiteral("TEMPLATEID")).SetAsInteger(id);
        master.ExecQuery();
        if (!master.Eof()) {
            d.Id = master.FieldByName(QStringLiteral("TEMPLATEID")).AsInteger();
            d.Type = master.FieldByName(QStringLiteral("TEMPLATETYPE")).AsInteger();
            d.Name = master.FieldByName(QStringLiteral("NAME")).AsString();
            d.Group = master.FieldByName(QStringLiteral("GROUPNAME")).AsString();
            d.Layout = master.FieldByName(QStringLiteral("LAYOUT")).AsBytes();
            d.LayoutDate = master.FieldByName(QStringLiteral("LAYOUTDATE")).AsVariant();
            d.Version = master.FieldByName(QStringLiteral("RDB$RECORD_VERSION")).AsInt64();
        }
        master.Close();
        lines.ParamByName(QStringLiteral("TEMPLATEID")).SetAsInteger(id);
        lines.ExecQuery();
        for (; !lines.Eof(); lines.Next())
            d.Lines.push_back({lines.FieldByName(QStringLiteral("TEMPLATEID")).AsInteger(), lines.FieldByName(QStringLiteral("SEQ")).AsInteger(),
                               lines.FieldByName(QStringLiteral("SECTION")).AsInteger(), lines.FieldByName(QStringLiteral("CAPTION")).AsString(),
                               lines.FieldByName(QStringLiteral("RDB$RECORD_VERSION")).AsInt64()});
        lines.Close();
        OrmBenchSum += d.Name.size() + int(d.Lines.size());
    }
    t.Commit();
}

// Before each save the table is emptied and a new round of names begins.
void PrepareSave()
{
    auto& c = OrmBenchCompany::Get();
    c.Empty();
    c.Ids.clear();
    ++OrmBenchRound;
}

void BM_Save_DirectVsMapper(benchmark::State& state)
{
    RunAlternating(state, "save", {"direct TIBSQL", PrepareSave, SaveDirect}, {"mapper", PrepareSave, SaveThroughMapper});
    state.SetItemsProcessed(int64_t(Masters));
}

void BM_Load_DirectVsMapper(benchmark::State& state)
{
    // The masters of the last save round, loaded by both.
    RunAlternating(state, "load", {"direct TIBSQL", nullptr, LoadDirect}, {"mapper", nullptr, LoadThroughMapper});
    if (OrmBenchSum == 0)
        state.SkipWithError("nothing loaded");
    state.SetItemsProcessed(int64_t(Masters));
}

BENCHMARK(BM_Save_DirectVsMapper)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Load_DirectVsMapper)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

KESTROVA_BENCHMARK_MAIN()
