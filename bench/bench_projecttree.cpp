// Moving a subtree of 1,000 projects under another parent, in one run on one embedded company
// file: once through the project module as the card saves it (the project opened, put into
// edit, its parent chosen, saved and committed: the row lock, the subtree locked, the post, the
// tree lock, the bounds of the moved rows and of those between its old and new place, the indent
// levels and top ancestor of the subtree), and once as raw updates of the same rows, one
// prepared statement per changed row by key with its values worked out beforehand, in one
// transaction. The company holds 3,000 projects: the subtree (a project with 9 children of 110
// sub-projects each) and 1,000 other projects under each of the two parents it moves between.
// Each round moves the subtree to the other parent, so both sides toggle between the same two
// states; before the clock starts the two states written by the module and by the raw side are
// compared row by row. Before each round (untimed) every row is read once, which collects the
// row versions the last round left, so that neither side pays for what the other one wrote.
// --rounds=N timed rounds.

#include "BenchMain.h"
#include "BenchServer.h"
#include "RawStatement.h"

#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "projects/ProjectDM.h"
#include "projects/ProjectTree.h"
#include "support/CompanyFixture.h"
#include "support/UserRights.h"

#include <QtCore/QHash>

#include <vector>

namespace {

int BenchRounds = 6;

constexpr int Subtree = 1;          // the moved project
constexpr int LeftParent = 2;       // where it starts, as the last child
constexpr int RightParent = 3;      // where it goes
constexpr int Children = 9, GrandChildren = 110;  // 1 + 9 + 990 = 1,000 rows moved
constexpr int Others = 1000;        // under each parent besides the subtree

void Seed(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, USERPASSWORD) values (1, 'CLERK', 2, '')"));
    // The two parents first; their other projects; then the subtree, numbered so that it sorts
    // last under its parent and the rebuild puts it there.
    RunStatementWithoutParams(
        s.Q, QStringLiteral(
                 "execute block as declare i integer; declare j integer; declare k integer; declare c integer; begin "
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECT, INDENTLEVEL, PARENTPROJECTID, "
                 "TYPEOFPROJECT, SUSPENDED, FINISHED) values (2, 'L', 'Kiri', 0, 0, 2, 0, 0, 0); "
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECT, INDENTLEVEL, PARENTPROJECTID, "
                 "TYPEOFPROJECT, SUSPENDED, FINISHED) values (3, 'R', 'Kanan', 0, 0, 3, 0, 0, 0); "
                 "i = 0; while (i < %1) do begin "
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECTID, SUBPROJECT, INDENTLEVEL, PARENTPROJECTID, "
                 "TYPEOFPROJECT, SUSPENDED, FINISHED) values (10 + :i, 'L' || lpad(:i, 5, '0'), 'Lain', 2, 1, 1, 2, 0, 0, 0); "
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECTID, SUBPROJECT, INDENTLEVEL, PARENTPROJECTID, "
                 "TYPEOFPROJECT, SUSPENDED, FINISHED) values (20000 + :i, 'R' || lpad(:i, 5, '0'), 'Lain', 3, 1, 1, 3, 0, 0, 0); "
                 "i = i + 1; end "
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECTID, SUBPROJECT, INDENTLEVEL, PARENTPROJECTID, "
                 "TYPEOFPROJECT, SUSPENDED, FINISHED) values (1, 'LZ', 'Pindah', 2, 1, 1, 2, 0, 0, 0); "
                 "c = 40000; j = 0; while (j < %2) do begin "
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECTID, SUBPROJECT, INDENTLEVEL, PARENTPROJECTID, "
                 "TYPEOFPROJECT, SUSPENDED, FINISHED) values (:c, 'LZ' || :j, 'Anak', 1, 1, 2, 2, 0, 0, 0); "
                 "k = 0; while (k < %3) do begin "
                 "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECTID, SUBPROJECT, INDENTLEVEL, PARENTPROJECTID, "
                 "TYPEOFPROJECT, SUSPENDED, FINISHED) values (:c + 1 + :k, 'LZ' || :j || '.' || :k, 'Cucu', :c, 1, 3, 2, 0, 0, 0); "
                 "k = k + 1; end c = c + 1000; j = j + 1; end end")
                 .arg(Others)
                 .arg(Children)
                 .arg(GrandChildren));
    RunStatementWithoutParams(s.Q, QStringLiteral("set generator PROJECT_GEN to 100000"));
    TProjectTree(s.Q).Rebuild();
    s.T.Commit();
}

struct TRow {
    int Id;
    Variant Sub;
    int Level, Top, Lft, Rgt;
    bool operator==(const TRow& o) const
    {
        return Id == o.Id && Sub.toString() == o.Sub.toString() && Level == o.Level && Top == o.Top && Lft == o.Lft &&
               Rgt == o.Rgt;
    }
};

std::vector<TRow> State(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("select PROJECTID, SUBPROJECTID, INDENTLEVEL, PARENTPROJECTID, LFT, RGT from PROJECT "
                                      "order by PROJECTID"));
    std::vector<TRow> rows;
    for (; !s.Q.Eof(); s.Q.Next())
        rows.push_back({s.Q.Fields(0).AsInteger(), s.Q.Fields(1).AsVariant(), s.Q.Fields(2).AsInteger(),
                        s.Q.Fields(3).AsInteger(), s.Q.Fields(4).AsInteger(), s.Q.Fields(5).AsInteger()});
    s.Q.Close();
    s.T.Commit();
    return rows;
}

int CurrentParent(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    const int parent = SelectInteger(s.Q, QStringLiteral("select SUBPROJECTID from PROJECT where PROJECTID = ?"), {Subtree});
    s.T.Commit();
    return parent;
}

void MoveThroughModule(TIBDatabase& db, int parent)
{
    TdmProject m(nullptr, &db, nullptr, Subtree, 1, 0);
    m.ConnectDatabase();
    m.EditProject();
    m.SetParent(parent);
    m.SaveProject();
}

// The rows that differ between two states, with the values of the second.
std::vector<TRow> Changed(const std::vector<TRow>& from, const std::vector<TRow>& to)
{
    std::vector<TRow> rows;
    for (size_t i = 0; i < to.size(); ++i)
        if (!(from[i] == to[i]))
            rows.push_back(to[i]);
    return rows;
}

struct RawSide {
    RawSide(TIBDatabase& db)
        : Att(db.Handle()), T(Att, Counts),
          Update(Att, T.Handle(),
                 "update PROJECT set SUBPROJECTID = ?, INDENTLEVEL = ?, PARENTPROJECTID = ?, LFT = ?, RGT = ? where PROJECTID = ?",
                 Counts)
    {
    }
    void Write(const std::vector<TRow>& rows)
    {
        for (const TRow& r : rows) {
            if (VarIsNullOrEmpty(r.Sub))
                Update.SetNull(0);
            else
                Update.SetInt(0, r.Sub.toInt());
            Update.SetInt(1, r.Level);
            Update.SetInt(2, r.Top);
            Update.SetInt(3, r.Lft);
            Update.SetInt(4, r.Rgt);
            Update.SetInt(5, r.Id);
            Update.Execute(T.Handle());
        }
        T.Commit();
        T.Start();
    }
    Firebird::IAttachment* Att;
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement Update;
};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    auto db = testsupport::OpenCompany(databaseName);
    TdmDatabase dm;
    dm.NvDatabase()->Firebird()->AdoptDatabase(db.get());
    SetDatabaseDM(&dm);
    Seed(*db);
    testsupport::GrantEveryRight(*db, 1);
    SetCurrentUserID(1);
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->Reload();
    struct Cleanup {
        ~Cleanup()
        {
            FreeUserPrivilage();
            SetDatabaseDM(nullptr);
        }
    } cleanup;

    const std::vector<TRow> left = State(*db);
    MoveThroughModule(*db, RightParent);
    const std::vector<TRow> right = State(*db);
    MoveThroughModule(*db, LeftParent);
    if (!(State(*db) == left)) {
        state.SkipWithError("moving the subtree there and back did not give the tree it had");
        return;
    }
    const std::vector<TRow> toRight = Changed(left, right), toLeft = Changed(right, left);
    RawSide raw(*db);
    raw.Write(toRight);
    if (!(State(*db) == right)) {
        state.SkipWithError("the raw side does not write the tree the module writes");
        return;
    }
    raw.Write(toLeft);
    std::printf("%s: %d projects, the moved subtree %d rows; the move changes %d rows, both sides write the same tree\n", where,
                int(left.size()), 1 + Children * (1 + GrandChildren), int(toRight.size()));
    std::fflush(stdout);

    int target = 0;
    // Untimed before each round: the row versions the last round left are collected (a read of
    // every row does it), so that neither side pays for what the other one wrote.
    const auto nextTarget = [&] {
        State(*db);
        target = CurrentParent(*db) == LeftParent ? RightParent : LeftParent;
    };
    const TBenchSide reference{"raw_updates_of_the_changed_rows", nextTarget,
                               [&] { raw.Write(target == RightParent ? toRight : toLeft); }};
    const TBenchSide measured{"project_module_move", nextTarget, [&] { MoveThroughModule(*db, target); }};
    const std::string what = std::string("subtree of 1,000 projects moved under another parent, ") + where;
    RunAlternating(state, what.c_str(), reference, measured, BenchRounds);
    const std::vector<TRow> now = State(*db);
    if (!(now == left) && !(now == right))
        state.SkipWithError("a timed round left another tree");
}

void BM_ProjectSubtreeMoveEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }

}  // namespace

BENCHMARK(BM_ProjectSubtreeMoveEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rounds=", &BenchRounds, 2}});
}
