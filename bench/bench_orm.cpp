// Saving and loading 3,000 master-detail objects of five lines through the object mapper,
// beside the same statements run directly on the client library's object API
// (bench/RawStatement.h), in one run; the objects both sides load are compared.
#include "ModelTestClasses.h"
#include "support/CompanyFixture.h"
#include "core/NvDataAccess.h"
#include "BenchMain.h"
#include "RawStatement.h"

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

// The statements with their places by position, for the object API.
QByteArray Positional(const QString& sql)
{
    QString out;
    for (int i = 0; i < sql.size(); ++i) {
        if (sql[i] == QLatin1Char(':')) {
            out += QLatin1Char('?');
            while (i + 1 < sql.size() && (sql[i + 1].isLetterOrNumber() || sql[i + 1] == QLatin1Char('_')))
                ++i;
            continue;
        }
        out += sql[i];
    }
    return out.toUtf8();
}

void SaveDirect()
{
    auto& c = OrmBenchCompany::Get();
    const int round = OrmBenchRound;
    Firebird::IAttachment* att = c.Db.IBDatabase()->Handle();
    TRawCounts counts;
    TRawTransaction t(att, counts);
    TRawStatement key(att, t.Handle(), Positional(KeySQL).constData(), counts);
    TRawStatement master(att, t.Handle(), Positional(MasterInsertSQL).constData(), counts);
    TRawStatement maxSeq(att, t.Handle(), Positional(MaxSeqSQL).constData(), counts);
    TRawStatement line(att, t.Handle(), Positional(LineInsertSQL).constData(), counts);
    for (int i = 0; i < Masters; ++i) {
        const int64_t id = key.SelectInt(t.Handle());
        master.SetInt(0, id);
        master.SetInt(1, i % 30);
        master.SetText(2, OrmBenchName(round, i).toUtf8());
        master.SetNull(3);
        master.SetNull(4);
        master.SetNull(5);
        master.Execute(t.Handle());
        maxSeq.SetInt(0, id);
        int64_t seq = maxSeq.SelectInt(t.Handle());
        for (int l = 0; l < LinesPerMaster; ++l) {
            line.SetInt(0, id);
            line.SetInt(1, ++seq);
            line.SetInt(2, l);
            line.SetText(3, QStringLiteral("Line %1").arg(l).toUtf8());
            line.Execute(t.Handle());
        }
        c.Ids.push_back(int(id));
    }
    t.Commit();
}

int64_t OrmBenchSum = 0;
// What each side loaded: the masters' names and the count of their lines, in load order.
std::vector<std::pair<QString, int>> MapperLoaded, DirectLoaded;

void LoadThroughMapper()
{
    auto& c = OrmBenchCompany::Get();
    TNvORM orm;
    orm.SetDatabase(&c.Db);
    orm.StartTransaction();
    MapperLoaded.clear();
    for (int id : c.Ids) {
        auto master = NvNew<TTestTemplate>();
        master->SetORM(&orm);
        master->Load(id);
        OrmBenchSum += master->TemplateName.GetText().size() + master->Details.ObjectList.Count();
        MapperLoaded.emplace_back(master->TemplateName.GetText(), int(master->Details.ObjectList.Count()));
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
    Firebird::IAttachment* att = c.Db.IBDatabase()->Handle();
    TRawCounts counts;
    TRawTransaction t(att, counts);
    TRawStatement master(att, t.Handle(), Positional(MasterSelectSQL).constData(), counts);
    TRawStatement lines(att, t.Handle(), Positional(LineSelectSQL).constData(), counts);
    DirectLoaded.clear();
    for (int id : c.Ids) {
        DirectTemplate d;
        master.SetInt(0, id);
        master.ForEachRow(t.Handle(), [&] {
            d.Id = int(master.Column(0));
            d.Type = int(master.Column(1));
            d.Name = QString::fromUtf8(master.TextColumn(2));
            d.Group = QString::fromUtf8(master.TextColumn(3));
            if (!master.IsNullColumn(4))
                throw std::runtime_error("a layout to read");
            d.LayoutDate = master.IsNullColumn(5) ? Variant() : Variant::fromValue(master.DateColumn(5));
            d.Version = master.Column(6);
        });
        lines.SetInt(0, id);
        lines.ForEachRow(t.Handle(), [&] {
            d.Lines.push_back({int(lines.Column(0)), int(lines.Column(1)), int(lines.Column(2)),
                               QString::fromUtf8(lines.TextColumn(3)), lines.Column(4)});
        });
        OrmBenchSum += d.Name.size() + int(d.Lines.size());
        DirectLoaded.emplace_back(d.Name, int(d.Lines.size()));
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
    RunAlternating(state, "save", {"direct object API", PrepareSave, SaveDirect}, {"mapper", PrepareSave, SaveThroughMapper});
    state.SetItemsProcessed(int64_t(Masters));
}

void BM_Load_DirectVsMapper(benchmark::State& state)
{
    // The masters of the last save round, loaded by both.
    RunAlternating(state, "load", {"direct object API", nullptr, LoadDirect}, {"mapper", nullptr, LoadThroughMapper});
    if (MapperLoaded != DirectLoaded || int(DirectLoaded.size()) != Masters)
        state.SkipWithError("the mapper loaded other objects than the direct statements");
    if (OrmBenchSum == 0)
        state.SkipWithError("nothing loaded");
    state.SetItemsProcessed(int64_t(Masters));
}

BENCHMARK(BM_Save_DirectVsMapper)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Load_DirectVsMapper)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

KESTROVA_BENCHMARK_MAIN()
