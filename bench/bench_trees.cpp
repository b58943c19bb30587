// Re-parenting a branch of 1,000 items in an item tree of 100,000 rows: once through the
// program's tree upkeep (TIndentUpdateItem::ChangeParent after the record's own row is saved)
// and once as the same set-based statements sent raw through Firebird's object API, on the
// same embedded company file in one run. Each sample moves the branch under another header
// and back to the top; the two sides alternate after a warm-up, and the medians are compared.
// The check (--check) moves a branch of 100 in a tree of 10,000, once each, without the warm-up.

#include "BenchMain.h"
#include "support/CompanyFixture.h"
#include "core/DatabaseDM.h"
#include "core/IndentUpdate.h"
#include "inventory/ItemIndentUpdate.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Heap.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <firebird/Interface.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace Firebird;

namespace {

constexpr int Headers = 100;
// The check run lowers this to 99 before the tree is built, giving 100 * (1 + 99) = 10,000 items.
// BuildTree and the printed sizes both read it, so it must not change after the build.
int ChildrenPerHeader = 999; // 100 * (1 + 999) = 100,000 items besides the root
// Both codes must be among the headers BuildTree makes, H000 to H099, since the moves look them up
// by ITEMNO.
const QString Branch = QStringLiteral("H010");
const QString OtherHeader = QStringLiteral("H090");

// A "read_committed", "rec_version", "nowait" transaction with a statement on it, started.
using Session = testsupport::CompanySession;

QString HeaderCode(int h) { return QStringLiteral("H%1").arg(h, 3, 10, QLatin1Char('0')); }

// Numbers the tree as a nested set: one running counter gives a row its LFT before its descendants
// and its RGT after them, so a descendant's bounds lie strictly inside its ancestor's. At full
// size H000 gets 2 and 2001, its first child 3 and 4, and H010 gets 20002 and 22001.
void BuildTree(TIBDatabase& db)
{
    Session session(db);
    TIBSQL& ins = session.Q;
    ins.SetSQLText(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, PARENTITEM, FIRSTPARENTITEM, "
                                  "INDENTLEVEL, LFT, RGT, ISROOT) values (?, ?, 0, ?, ?, ?, ?, ?, ?)"));
    // One statement serves every row, so each call sets every parameter, and an empty parent or
    // top is cleared to null explicitly.
    auto add = [&](const QString& code, const QString& parent, const QString& top, int indent, int lft, int rgt, bool root) {
        ins.Params(0).SetAsString(code);
        ins.Params(1).SetAsString(QStringLiteral("Item ") + code);
        if (parent.isEmpty()) ins.Params(2).Clear(); else ins.Params(2).SetAsString(parent);
        if (top.isEmpty()) ins.Params(3).Clear(); else ins.Params(3).SetAsString(top);
        ins.Params(4).SetAsInteger(indent);
        ins.Params(5).SetAsInteger(lft);
        ins.Params(6).SetAsInteger(rgt);
        if (root) ins.Params(7).SetAsInteger(1); else ins.Params(7).Clear();
        ins.ExecQuery();
    };
    // Starts at 2 because 1 is kept for the root's LFT.
    int counter = 2;
    for (int h = 0; h < Headers; ++h) {
        const QString hc = HeaderCode(h);
        const int hl = counter++;
        for (int c = 0; c < ChildrenPerHeader; ++c) {
            const int l = counter++;
            add(hc + QStringLiteral("-%1").arg(c, 3, 10, QLatin1Char('0')), hc, hc, 1, l, counter++, false);
        }
        // A header goes in after its children, as its RGT is known only then. Its PARENTITEM is
        // null while its FIRSTPARENTITEM is its own code.
        add(hc, QString(), hc, 0, hl, counter++, false);
    }
    // The root closes the numbering: with 100,000 items below it the counter stands at 200,002,
    // twice the row count including the root.
    add(QStringLiteral("-170381"), QString(), QString(), 0, 1, counter, true);
    session.T.Commit();
}

// ------------------------------------------------------------------ the program's side

double MoveThroughProgram(TIBDatabase& db, TIndentUpdateItem& tree, const QString& newParent, int indent,
                          const QString& top)
{
    Session session(db);
    TIBSQL& q = session.Q;
    QElapsedTimer timer;
    // The clock starts with the transaction already open and stops before the commit, as in
    // MoveRaw, so neither side is charged for them.
    timer.start();
    ExecSQLValues(q, QStringLiteral("update ITEM set PARENTITEM = ?, INDENTLEVEL = ?, FIRSTPARENTITEM = ? where ITEMNO = ?"),
                  {newParent.isEmpty() ? QVariant() : QVariant(newParent), indent, top, Branch});
    // The last argument is the change of indent level, not the level itself. It is right only for
    // the two moves made here, from level 0 to 1 and back.
    tree.ChangeParent(q, QStringLiteral("ITEM"), QStringLiteral("INDENTLEVEL"), QStringLiteral("ITEMNO"),
                      QStringLiteral("PARENTITEM"), QStringLiteral("FIRSTPARENTITEM"), top, newParent, Branch,
                      indent == 0 ? -1 : 1);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    session.T.Commit();
    return ms;
}

// ------------------------------------------------------------------ the raw side

struct Raw {
    IMaster* Master = fb_get_master_interface();
    // This wrapper turns a Firebird error into a C++ exception, so the calls below check no
    // status. It is built from Master, which must therefore stay declared before it.
    ThrowStatusWrapper Status{Master->getStatus()};
    // Borrowed from the TIBDatabase, so the destructor leaves it alone. Tra stays null until
    // MoveRaw starts a transaction, which Exec and Pair both need.
    IAttachment* Att;
    ITransaction* Tra = nullptr;

    explicit Raw(TIBDatabase& db) : Att(db.Handle()) {}
    ~Raw() { Status.dispose(); }

    void Exec(const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        // Length 0 tells Firebird that the text is null-terminated; 3 is the SQL dialect.
        Att->execute(&Status, Tra, 0, text.constData(), 3, nullptr, nullptr, nullptr, nullptr);
    }
    // The first row's two integer columns; false without a row.
    bool Pair(const QString& sql, int& a, int& b)
    {
        const QByteArray text = sql.toUtf8();
        IStatement* stmt = Att->prepare(&Status, Tra, 0, text.constData(), 3, 0);
        IMessageMetadata* meta = stmt->getOutputMetadata(&Status);
        std::vector<unsigned char> buf(meta->getMessageLength(&Status));
        IResultSet* rs = stmt->openCursor(&Status, Tra, nullptr, nullptr, meta, 0);
        const bool found = rs->fetchNext(&Status, buf.data()) == IStatus::RESULT_OK;
        if (found) {
            // Reads a null as 0. The value is taken as a four-byte integer, so a query passed to
            // Pair must select INTEGER columns.
            auto col = [&](unsigned i) {
                if (*reinterpret_cast<short*>(&buf[meta->getNullOffset(&Status, i)]))
                    return 0;
                return *reinterpret_cast<int*>(&buf[meta->getOffset(&Status, i)]);
            };
            a = col(0);
            b = col(1);
        }
        // A successful close or free also gives up its interface, so only the metadata needs a
        // release.
        rs->close(&Status);
        meta->release();
        stmt->free(&Status);
        return found;
    }
};

// Moves the branch in nested-set steps: open a gap at the new parent's RGT, slide the branch into
// it, close the hole left behind. On a fresh full-size tree H010 (20002 to 22001) goes under H090
// (180002 to 182001): the gap opens at 182001, the branch lands on 182001 to 184000, and closing
// the hole leaves it at 180001 to 182000 inside H090, now 178002 to 182001.
double MoveRaw(TIBDatabase& db, const QString& newParent, int indent, const QString& top)
{
    Raw r(db);
    const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    r.Tra = r.Att->startTransaction(&r.Status, sizeof(tpb), tpb);
    QElapsedTimer timer;
    timer.start();
    const QString parentLiteral = newParent.isEmpty() ? QStringLiteral("null") : QLatin1Char('\'') + newParent + QLatin1Char('\'');
    r.Exec(QStringLiteral("update ITEM set PARENTITEM = %1, INDENTLEVEL = %2, FIRSTPARENTITEM = '%3' where ITEMNO = '%4'")
               .arg(parentLiteral).arg(indent).arg(top, Branch));
    r.Exec(QStringLiteral("SAVEPOINT RAW_MOVE"));
    int l = 0, rg = 0, pl = 0, pr = 0;
    r.Pair(QStringLiteral("select LFT, RGT from ITEM where ITEMNO = '%1'").arg(Branch), l, rg);
    if (!newParent.isEmpty()) {
        r.Pair(QStringLiteral("select LFT, RGT from ITEM where ITEMNO = '%1'").arg(newParent), pl, pr);
    } else {
        int dummy1 = 0, dummy2 = 0;
        r.Pair(QStringLiteral("select 1, 1 from ITEM where ISROOT = 1 rows 1"), dummy1, dummy2);
        r.Pair(QStringLiteral("select LFT, RGT from ITEM where ITEMNO = '-170381'"), pl, pr);
    }
    const int delta = indent == 0 ? -1 : 1;
    // The strict bounds leave out the branch's own row, whose level and top the first update has
    // already set. This must run before any shift, while l and rg still match the stored numbers.
    r.Exec(QStringLiteral("update ITEM set INDENTLEVEL = coalesce(INDENTLEVEL, 0) + %1, FIRSTPARENTITEM = '%2' "
                          "where LFT > %3 and RGT < %4").arg(delta).arg(top).arg(l).arg(rg));
    // Taking the parent's RGT as target makes the branch its last child. The width w is two
    // numbers per row, 2000 for 1,000 items.
    const int target = pr, w = rg - l + 1;
    auto shift = [&](int from, int d) {
        r.Exec(QStringLiteral("update ITEM set LFT = LFT + %1 where LFT >= %2").arg(d).arg(from));
        r.Exec(QStringLiteral("update ITEM set RGT = RGT + %1 where RGT >= %2").arg(d).arg(from));
    };
    shift(target, w);
    // A branch at or right of the target was pushed along by the gap, so its remembered bounds
    // must follow. This happens once a round trip has left H010 last under the root, to the right
    // of H090.
    if (l >= target) {
        l += w;
        rg += w;
    }
    r.Exec(QStringLiteral("update ITEM set LFT = LFT + %1 where LFT between %2 and %3").arg(target - l).arg(l).arg(rg));
    r.Exec(QStringLiteral("update ITEM set RGT = RGT + %1 where RGT between %2 and %3").arg(target - l).arg(l).arg(rg));
    shift(rg + 1, -w);
    // Closing the hole pulls the branch back by w only if it moved to the right; after a move to
    // the left it stays at the target.
    const int nl = target > rg ? target - w : target;
    r.Exec(QStringLiteral("update ITEM set LFT = %1, RGT = %2 where ITEMNO = '%3'").arg(nl).arg(nl + w - 1).arg(Branch));
    r.Exec(QStringLiteral("RELEASE SAVEPOINT RAW_MOVE ONLY"));
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    r.Tra->commit(&r.Status);
    return ms;
}

// Reads every row once outside the timers, so that the old record versions a move leaves
// behind are collected before the next move, whichever side made them.
void CollectGarbage(TIBDatabase& db)
{
    Session session(db);
    // Firebird keeps no stored row count, so this visits every row. It runs in a transaction begun
    // after the move's commit, when the old versions are no longer needed.
    SelectInteger(session.Q, QStringLiteral("select count(*) from ITEM"));
    session.T.Commit();
}

// One sample: the branch goes under the other header and back to the top.
double RoundTrip(TIBDatabase& db, const std::function<double(const QString&, int, const QString&)>& move)
{
    double ms = move(OtherHeader, 1, OtherHeader);
    CollectGarbage(db);
    ms += move(QString(), 0, Branch);
    CollectGarbage(db);
    return ms;
}

// Takes a copy because it sorts, and needs at least one value. An even count gives the mean of the
// middle two.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

bool TreeConsistent(TIBDatabase& db)
{
    Session session(db);
    TIBSQL& q = session.Q;
    // Counts rows not strictly inside their parent, a null parent standing for the root. The root
    // itself is left out, as it would be joined to itself and counted as bad.
    const int bad = SelectInteger(q, QStringLiteral("select count(*) from ITEM c join ITEM p on p.ITEMNO = "
                                                    "coalesce(c.PARENTITEM, '-170381') where coalesce(c.ISROOT, 0) = 0 "
                                                    "and not (c.LFT > p.LFT and c.RGT < p.RGT)"));
    const int rows = SelectInteger(q, QStringLiteral("select count(*) from ITEM"));
    const int maxRgt = SelectInteger(q, QStringLiteral("select max(RGT) from ITEM"));
    session.T.Commit();
    // Every row uses two numbers, so a numbering without gaps ends at twice the row count; a gap
    // left open by a move would raise the maximum.
    return bad == 0 && maxRgt == 2 * rows;
}

} // namespace

int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    // The flag has to be taken before BuildTree, since it decides the size of the tree as well as
    // the warm-up and the number of samples.
    BenchTakeCheckFlag(argc, argv);
    if (BenchCheckMode())
        ChildrenPerHeader = 99;
    QCoreApplication app(argc, argv);
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    TdmDatabase dm;
    dm.NvDatabase()->Firebird()->AdoptDatabase(db.get());
    SetDatabaseDM(&dm);
    BuildTree(*db);
    CollectGarbage(*db);
    TIndentUpdateItem tree;

    auto program = [&](const QString& p, int i, const QString& t) { return MoveThroughProgram(*db, tree, p, i, t); };
    auto raw = [&](const QString& p, int i, const QString& t) { return MoveRaw(*db, p, i, t); };
    const int WarmUp = BenchCheckMode() ? 0 : 1, Samples = BenchCheckRounds(7);
    for (int i = 0; i < WarmUp; ++i) {
        RoundTrip(*db, program);
        RoundTrip(*db, raw);
    }
    std::vector<double> programTimes, rawTimes;
    // Both sides work on the same rows in turn, so slow drift in the machine or the file falls on
    // both medians alike.
    for (int i = 0; i < Samples; ++i) {
        programTimes.push_back(RoundTrip(*db, program));
        rawTimes.push_back(RoundTrip(*db, raw));
    }
    const bool consistent = TreeConsistent(*db);
    const double p = Median(programTimes), r = Median(rawTimes);
    std::printf("Re-parenting a branch of %d items in a tree of %d (move and move back), %d samples each\n",
                ChildrenPerHeader + 1, Headers * (ChildrenPerHeader + 1), Samples);
    std::printf("  program (TIndentUpdateItem::ChangeParent): median %.1f ms\n", p / 1.0);
    std::printf("  raw set-based SQL (Firebird object API):    median %.1f ms\n", r / 1.0);
    std::printf("  ratio program / raw: %.2f\n", p / r);
    std::printf("  tree consistent afterwards: %s\n", consistent ? "yes" : "NO");
    // The global pointer and the adopted database are let go while dm and db still exist; both are
    // locals destroyed when main returns.
    SetDatabaseDM(nullptr);
    dm.NvDatabase()->Firebird()->DetachDatabase();
    return consistent ? 0 : 1;
}
