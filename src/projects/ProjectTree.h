#pragma once
// The nested-set bounds of the project tree. Every project row holds LFT and RGT such that the
// projects below a project are exactly those whose bounds lie inside its own pair; the top
// projects lie side by side from 1 up to twice the number of projects, so the tree needs no
// hidden root row and ISROOT is 0 on every project. Reports that read the bounds see the tree
// as it is because every insert, move, header split and delete of a project changes them in
// the same transaction as the row itself.
//
// Changes of the bounds are serialized between users by one row of LOCK_INDENT_TABLE held
// until the caller's transaction ends: a second user whose change overlaps meets it at once
// (no-wait) and gets the lock message, and the bounds it reads after taking it are those the
// first user committed. Bounds that are not whole (projects written before the bounds were
// kept, or by a writer that does not keep them) are rebuilt from the parent links the first
// time the tree is changed again.
//
// Everything runs on the caller's statement in the caller's transaction; nothing commits. The
// statements that shift many rows keep the rows' own events quiet: the project row the caller
// writes announces the change.

#include "rtl/Variant.h"

#include <QtCore/QString>

class TIBSQL;

class TProjectTree {
public:
    explicit TProjectTree(TIBSQL& q) : FSQL(q) {}

    // Takes the tree's lock row and makes the bounds whole. Raises the lock message when another
    // user is changing the tree. The other operations call it themselves; taking it again in
    // the same transaction costs one statement and the check of the bounds.
    // pending: a row written whose bounds are not placed yet, left out of the check.
    void Prepare(int pending = 0);
    // A new project (its row written, no bounds yet) as the last child of its parent (none: a
    // top project after all others).
    void Insert(int id, const Variant& parent);
    // The project with its branch as the last child of the new parent (none: a top project);
    // every project below it shifts its indent level by indentDelta and takes top as its top
    // ancestor, all in one statement. A parent inside the branch is refused with the parent
    // message before anything changes.
    void Move(int id, const Variant& newParent, int indentDelta, int top);
    // The header split: the header row (written, no bounds yet) takes the place of the project
    // and the project with its branch becomes its only child. The projects below the project go
    // one level down with it and, when top is not 0, take top as their top ancestor; the branch
    // of leaving (a sub-project saved under the header in the same save, 0: none) is left as it
    // is, its move places it.
    void WrapInHeader(int id, int header, int leaving = 0, int top = 0);
    // Takes a project without sub-projects out of the bounds before its row is deleted.
    void Remove(int id);
    // Locks the project and every project below it against other users' edits, deepest first
    // and the project last; False when one is held by another user. Reads the bounds as
    // committed, without the tree lock, so it falls back to walking the parent links when
    // they are not whole.
    bool LockBranch(int id);

    // The bounds are whole: one pair per project, 1 to twice the number of projects.
    bool IsWhole(int pending = 0);
    // Every project's bounds again from the parent links (a missing parent, or a circle of
    // parents, makes a top project); only rows whose bounds differ are written.
    void Rebuild();

private:
    struct Bounds {
        int Lft = 0, Rgt = 0;
    };
    Bounds Read(int id);
    int Right();  // the largest right bound (0: no project)

    TIBSQL& FSQL;
};
