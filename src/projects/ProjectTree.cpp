/*
 * Numbers the projects as nested ranges in LFT and RGT of PROJECT: the bounds of a sub-project lie
 * between those of its parent, so a branch is found with one range test. The parent link,
 * SUBPROJECTID, is only read here, and a rebuild goes by what it holds at that moment. Insert,
 * Move, WrapInHeader and Remove go through Prepare before they shift bounds to open or close a
 * gap. The statements share the query FSQL, so results are copied out before the next one runs.
 */
#include "projects/ProjectTree.h"

#include "core/CrossUserLock.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QSet>

#include <functional>

namespace {
// The kind of tree maintenance of LOCK_INDENT_TABLE that stands for the project tree.
constexpr int ProjectTreeLock = CrossUserLock::ProjectTree;
}  // namespace

// The lock comes before the check, so the bounds found whole are still those the caller goes on to
// shift. The pending project is left out of the check only; Rebuild numbers it with the rest.
void TProjectTree::Prepare(int pending)
{
    CrossUserLock::Take(FSQL, ProjectTreeLock);
    if (!IsWhole(pending))
        Rebuild();
}

// Whole means that n projects fill 1 to 2n: three projects need a lowest LFT of 1, a highest RGT
// of 6, no bound null or repeated in its column, and every RGT above its LFT. An empty table
// passes on the first test, as min, max and sum are null there.
bool TProjectTree::IsWhole(int pending)
{
    ExecSQLValues(FSQL, QStringLiteral("select count(*), count(LFT), count(RGT), min(LFT), max(RGT), "
                                       "count(distinct LFT), count(distinct RGT), sum(case when RGT > LFT then 0 else 1 end) "
                                       "from PROJECT where PROJECTID <> ?"),
                  {pending});
    const int rows = FSQL.Fields(0).AsInteger();
    const bool whole = rows == 0 || (FSQL.Fields(1).AsInteger() == rows && FSQL.Fields(2).AsInteger() == rows &&
                                     FSQL.Fields(3).AsInteger() == 1 && FSQL.Fields(4).AsInteger() == 2 * rows &&
                                     FSQL.Fields(5).AsInteger() == rows && FSQL.Fields(6).AsInteger() == rows &&
                                     FSQL.Fields(7).AsInteger() == 0);
    FSQL.Close();
    return whole;
}

// Works out the bounds in memory from the parent links, siblings in PROJECTNO order. Top A with
// child B, followed by top C, gives A 1 and 4, B 2 and 3, C 5 and 6.
void TProjectTree::Rebuild()
{
    QList<int> order;
    QHash<int, Variant> parentOf;
    QHash<int, QPair<Variant, Variant>> before;
    ExecSQLValues(FSQL, QStringLiteral("select PROJECTID, SUBPROJECTID, LFT, RGT from PROJECT order by PROJECTNO"));
    for (; !FSQL.Eof(); FSQL.Next()) {
        const int id = FSQL.Fields(0).AsInteger();
        order << id;
        parentOf.insert(id, FSQL.Fields(1).AsVariant());
        before.insert(id, {FSQL.Fields(2).AsVariant(), FSQL.Fields(3).AsVariant()});
    }
    FSQL.Close();

    // A project hangs under its parent unless the parent is missing, itself, or the walk up
    // from it meets it again.
    const auto hangsUnder = [&](int id) -> int {
        const Variant p = parentOf.value(id);
        if (VarIsNullOrEmpty(p) || !parentOf.contains(p.toInt()) || p.toInt() == id)
            return 0;
        // Meeting any project twice ends the walk, so a project hanging below a circle becomes a
        // top too. Left linked, a circle would be reached from no top and its projects would get
        // no bounds.
        QSet<int> seen{id};
        for (Variant up = p; !VarIsNullOrEmpty(up) && parentOf.contains(up.toInt()); up = parentOf.value(up.toInt())) {
            if (seen.contains(up.toInt()))
                return 0;
            seen.insert(up.toInt());
        }
        return p.toInt();
    };
    QHash<int, QList<int>> children;
    QList<int> tops;
    for (int id : order) {
        const int parent = hangsUnder(id);
        if (parent == 0)
            tops << id;
        else
            children[parent] << id;
    }
    QHash<int, QPair<int, int>> bounds;
    int next = 1;
    // depth first without recursion, so that a deep tree needs no deep stack
    struct Frame {
        int Id;
        int Child;
    };
    for (int top : tops) {
        QList<Frame> stack{{top, 0}};
        bounds[top].first = next++;
        while (!stack.isEmpty()) {
            Frame& f = stack.last();
            const QList<int>& kids = children.value(f.Id);
            if (f.Child < kids.size()) {
                // Child moves on before the append, which may relocate the frames and leave f
                // dangling.
                const int kid = kids.at(f.Child++);
                bounds[kid].first = next++;
                stack.append({kid, 0});
            } else {
                bounds[f.Id].second = next++;
                stack.removeLast();
            }
        }
    }
    TRowEventsSuspension quiet(*FSQL.Transaction());
    for (int id : order) {
        const auto& [lft, rgt] = bounds.value(id);
        const auto& [oldLft, oldRgt] = before.value(id);
        // A null bound counts as a difference, so a project not placed yet is written too.
        if (!VarIsNullOrEmpty(oldLft) && !VarIsNullOrEmpty(oldRgt) && oldLft.toInt() == lft && oldRgt.toInt() == rgt)
            continue;
        ExecSQLValues(FSQL, QStringLiteral("update PROJECT set LFT = ?, RGT = ?, ISROOT = 0 where PROJECTID = ?"), {lft, rgt, id});
    }
}

TProjectTree::Bounds TProjectTree::Read(int id)
{
    Bounds b;
    if (ReadOneRow(FSQL, QStringLiteral("select LFT, RGT from PROJECT where PROJECTID = ?"), {id})) {
        b.Lft = FSQL.Fields(0).AsInteger();
        b.Rgt = FSQL.Fields(1).AsInteger();
    }
    FSQL.Close();
    return b;
}

int TProjectTree::Right()
{
    return SelectInteger(FSQL, QStringLiteral("select coalesce(max(RGT), 0) from PROJECT"));
}

// Places the project as the last child of its parent, or behind all others when the parent is null
// or has no bounds. Under a parent at 1 and 4 it gets 4 and 5, and the parent's RGT becomes 6.
void TProjectTree::Insert(int id, const Variant& parent)
{
    // The new row has no bounds yet: the check of the bounds leaves it out until it is placed.
    ExecSQLValues(FSQL, QStringLiteral("update PROJECT set LFT = null, RGT = null, ISROOT = 0 where PROJECTID = ?"), {id});
    Prepare(id);
    if (Read(id).Lft > 0)
        return;  // a rebuild placed it already
    int at = Right() + 1;
    if (!VarIsNullOrEmpty(parent)) {
        const Bounds p = Read(parent.toInt());
        if (p.Rgt > 0) {
            at = p.Rgt;
            TRowEventsSuspension quiet(*FSQL.Transaction());
            // The parent's LFT lies below the gap and stays. The new row is still null, so neither
            // shift matches it.
            ExecSQLValues(FSQL, QStringLiteral("update PROJECT set RGT = RGT + 2 where RGT >= ?"), {at});
            ExecSQLValues(FSQL, QStringLiteral("update PROJECT set LFT = LFT + 2 where LFT >= ?"), {at});
        }
    }
    ExecSQLValues(FSQL, QStringLiteral("update PROJECT set LFT = ?, RGT = ? where PROJECTID = ?"), {at, at + 1, id});
}

// Moves the whole branch to the end of the new parent's children, or behind the last top when
// newParent is null. INDENTLEVEL and PARENTPROJECTID change only for the rows strictly inside the
// branch, not for the project itself.
void TProjectTree::Move(int id, const Variant& newParent, int indentDelta, int top)
{
    Prepare();
    const Bounds n = Read(id);
    const int l = n.Lft, r = n.Rgt, w = r - l + 1;
    int target = Right() + 1;
    if (!VarIsNullOrEmpty(newParent)) {
        const Bounds p = Read(newParent.toInt());
        // Also true when the new parent is the project itself, whose bounds are l and r.
        if (p.Lft >= l && p.Rgt <= r)
            throw Exception(ProjectResourceString::MSG_PARENT_CANNOTBE_USED.Text());
        target = p.Rgt;
    }
    // One statement: the branch takes its new place, the bounds between its old and its new
    // place close the gap it leaves, and the projects below the moved one take its depth and
    // top ancestor.
    int branchShift = 0, between = 0, from = 0, to = -1;
    // To the right: a project at 2 and 3 under 1 and 4 goes below 5 and 6. The target is 6, so it
    // shifts by 2 to 4 and 5, while the old bounds 4 and 5 drop by 2. The old parent ends at 1 and
    // 2, the new one at 3 and 6.
    if (target > r) {
        branchShift = target - r - 1;
        between = -w;
        from = r + 1;
        to = target - 1;
    } else if (target < l) {
        // To the left: a project at 3 and 4 goes below 1 and 2. The target is 2, so it shifts by
        // -1 to 2 and 3, and the parent's RGT rises by 2 to 4.
        branchShift = target - l;
        between = w;
        from = target;
        to = l - 1;
    }
    // Each bound is judged by itself, since an ancestor may have just its RGT in the range. In
    // separate statements the shifted branch would take numbers that other rows still hold, and
    // the next condition could not tell them apart.
    const QString moved = QStringLiteral(
        "case when %1 between :L and :R then %1 + :BS when %1 between :F and :T then %1 + :BW else %1 end");
    TIBSQL& q = FSQL;
    TRowEventsSuspension quiet(*q.Transaction());
    q.Close();
    q.SetSQLText(QStringLiteral("update PROJECT set LFT = %1, RGT = %2, "
                                "INDENTLEVEL = case when LFT > :L and RGT < :R then coalesce(INDENTLEVEL, 0) + :D else INDENTLEVEL end, "
                                "PARENTPROJECTID = case when LFT > :L and RGT < :R then :TOP else PARENTPROJECTID end "
                                "where (LFT between :LO and :HI) or (RGT between :LO and :HI)")
                     .arg(moved.arg(QStringLiteral("LFT")), moved.arg(QStringLiteral("RGT"))));
    q.ParamByName(QStringLiteral("L")).SetAsInteger(l);
    q.ParamByName(QStringLiteral("R")).SetAsInteger(r);
    q.ParamByName(QStringLiteral("BS")).SetAsInteger(branchShift);
    q.ParamByName(QStringLiteral("F")).SetAsInteger(from);
    q.ParamByName(QStringLiteral("T")).SetAsInteger(to);
    q.ParamByName(QStringLiteral("BW")).SetAsInteger(between);
    q.ParamByName(QStringLiteral("D")).SetAsInteger(indentDelta);
    q.ParamByName(QStringLiteral("TOP")).SetAsInteger(top);
    // A project already last at its target has from = r + 1 and to = r: nothing lies between, but
    // the branch still gets its depth and top ancestor.
    q.ParamByName(QStringLiteral("LO")).SetAsInteger(from <= to ? std::min(l, from) : l);
    q.ParamByName(QStringLiteral("HI")).SetAsInteger(from <= to ? std::max(r, to) : r);
    q.ExecQuery();
    q.Close();
}

// Puts the header around the project: from 2 and 5 the project goes to 3 and 6, the header takes 2
// and 7, and a bound of 6 further right becomes 8.
void TProjectTree::WrapInHeader(int id, int header, int leaving, int top)
{
    ExecSQLValues(FSQL, QStringLiteral("update PROJECT set LFT = null, RGT = null, ISROOT = 0 where PROJECTID = ?"), {header});
    Prepare(header);
    TRowEventsSuspension quiet(*FSQL.Transaction());
    if (Read(header).Lft <= 0) {  // else a rebuild placed both already
        const Bounds n = Read(id);
        // The right side makes room before the branch moves by one; the other way round, the
        // project's new RGT of 6 would pass the test for above 5 and shift again. The header is
        // written last, so no shift touches it.
        ExecSQLValues(FSQL, QStringLiteral("update PROJECT set RGT = RGT + 2 where RGT > ?"), {n.Rgt});
        ExecSQLValues(FSQL, QStringLiteral("update PROJECT set LFT = LFT + 2 where LFT > ?"), {n.Rgt});
        ExecSQLValues(FSQL, QStringLiteral("update PROJECT set LFT = LFT + 1, RGT = RGT + 1 where LFT >= ? and RGT <= ?"),
                      {n.Lft, n.Rgt});
        ExecSQLValues(FSQL, QStringLiteral("update PROJECT set LFT = ?, RGT = ? where PROJECTID = ?"), {n.Lft, n.Rgt + 2, header});
    }
    // the sub-projects the project already had go one level down with it
    const Bounds n = Read(id);
    const Bounds away = leaving > 0 ? Read(leaving) : Bounds();
    // The strict limits leave out the project itself; the last condition leaves out the leaving
    // project with all below it, which keep their level.
    const QString where = QStringLiteral(" where LFT > ? and RGT < ? and not (LFT >= ? and RGT <= ?)");
    if (top > 0)
        ExecSQLValues(FSQL,
                      QStringLiteral("update PROJECT set INDENTLEVEL = coalesce(INDENTLEVEL, 0) + 1, PARENTPROJECTID = ?") + where,
                      {top, n.Lft, n.Rgt, away.Lft, away.Rgt});
    else
        ExecSQLValues(FSQL, QStringLiteral("update PROJECT set INDENTLEVEL = coalesce(INDENTLEVEL, 0) + 1") + where,
                      {n.Lft, n.Rgt, away.Lft, away.Rgt});
}

// Takes a project out of the numbering: without the one at 4 and 5, a parent at 1 and 6 ends at 1
// and 4. The row stays with null bounds, and while it does, a check that counts it fails and the
// rebuild numbers it again.
void TProjectTree::Remove(int id)
{
    Prepare();
    const Bounds n = Read(id);
    if (n.Rgt != n.Lft + 1)
        return;  // a project with sub-projects is never deleted
    TRowEventsSuspension quiet(*FSQL.Transaction());
    ExecSQLValues(FSQL, QStringLiteral("update PROJECT set LFT = null, RGT = null where PROJECTID = ?"), {id});
    ExecSQLValues(FSQL, QStringLiteral("update PROJECT set RGT = RGT - 2 where RGT > ?"), {n.Rgt});
    ExecSQLValues(FSQL, QStringLiteral("update PROJECT set LFT = LFT - 2 where LFT > ?"), {n.Rgt});
}

// Updates rows to their own values, which in Firebird holds them until the transaction ends.
// Prepare is not called: when the bounds are not whole, the parent links are followed instead.
// False means a statement failed, for instance on a row held by another transaction.
bool TProjectTree::LockBranch(int id)
{
    try {
        const Bounds n = Read(id);
        if (n.Lft > 0 && IsWhole()) {
            // one statement: it takes every lock or none, so the order of the rows does not
            // matter; nothing changes, so nothing is announced
            TRowEventsSuspension quiet(*FSQL.Transaction());
            ExecSQLValues(FSQL,
                          QStringLiteral("update PROJECT set LFT = LFT where LFT >= ? and RGT <= ?"),
                          {n.Lft, n.Rgt});
            return true;
        }
        QSet<int> seen;
        std::function<bool(int)> lock = [&](int key) {
            if (seen.contains(key))
                return true;  // a circle of parents
            seen.insert(key);
            QList<int> kids;
            // The second condition drops a project that is its own parent. The keys are collected
            // and the query closed before the recursion, which uses the same FSQL.
            ExecSQLValues(FSQL, QStringLiteral("select PROJECTID from PROJECT where SUBPROJECTID = ? and PROJECTID <> ?"),
                          {key, key});
            for (; !FSQL.Eof(); FSQL.Next())
                kids << FSQL.Fields(0).AsInteger();
            FSQL.Close();
            for (int kid : kids)
                if (!lock(kid))
                    return false;
            ExecSQLValues(FSQL, QStringLiteral("update PROJECT set PROJECTID = PROJECTID where PROJECTID = ?"), {key});
            return true;
        };
        return lock(id);
    } catch (const Exception&) {
        return false;
    }
}
