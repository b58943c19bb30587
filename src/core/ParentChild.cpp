/*
 * Edits a nested-set tree in SQL and takes row locks that serialise that editing between users.
 * Insert, move and delete follow one path: open a savepoint, lock the root row, read the affected
 * places again, then shift LFT and RGT values with bulk updates. The bean runs its statements
 * through one shared TIBSQL and one shared key holder, so a result has to be read and closed
 * before the next call. The indent locks rest on updates that change nothing but hold a row until
 * the caller's transaction ends, while creating such a row and sending the notification commit
 * separately.
 */
#include "ParentChild.h"

#include "fb/IBDatabase.h"
#include "fb/IBSavepoint.h"
#include "fb/IBSQL.h"

#include <algorithm>

namespace ParentChildDetail {

// Has to spell the same number as TreeRootKey: text-keyed trees bind or quote this string,
// integer-keyed trees bind the constant.
const QString RootKeyText = QStringLiteral("-170381");

void RunOn(TIBSQL& q, const QString& sql)
{
    q.Close();
    q.SetSQLText(sql);
    q.ExecQuery();
    q.Close();
}

// Runs the work in a transaction of its own on the connection, committed at once (rolled back
// when the work fails, whose error goes on).
void RunCommitted(TIBDatabase* database, const std::function<void(TIBSQL&)>& work)
{
    // With nowait a row held by another transaction raises an error at once instead of blocking
    // the workstation. The statement is declared after the transaction, so it is destroyed before
    // it.
    TIBTransaction tr;
    tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    tr.SetDefaultDatabase(database);
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&tr);
    tr.StartTransaction();
    try {
        work(q);
        q.Close();
        tr.Commit();
    } catch (...) {
        // A failed Commit may or may not have ended the transaction, so the rollback depends on
        // its state.
        if (tr.InTransaction())
            tr.Rollback();
        throw;
    }
}

} // namespace ParentChildDetail

// ------------------------------------------------------------------ TPrimaryKeyNode

TPrimaryKeyNode::TPrimaryKeyNode(bool isString) : FIsString(isString) {}

void TPrimaryKeyNode::Clear()
{
    // -1 stands for "no key". A null key passed to GetNode therefore searches for -1, or for an
    // empty text in a text-keyed tree.
    FIntKey = -1;
    FStrKey.clear();
}

void TPrimaryKeyNode::SetValue(const Variant& value)
{
    if (VarIsNullOrEmpty(value)) {
        Clear();
        return;
    }
    if (FIsString)
        FStrKey = value.toString();
    else
        FIntKey = value.toInt();
}

Variant TPrimaryKeyNode::KeyValue() const
{
    return FIsString ? Variant(FStrKey) : Variant(FIntKey);
}

QString TPrimaryKeyNode::KeyLiteral() const
{
    if (!FIsString)
        return QString::number(FIntKey);
    QString s = FStrKey;
    // Doubling the quote keeps it inside the SQL literal: D'1 becomes 'D''1'.
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

QString TPrimaryKeyNode::RootKeyLiteral() const
{
    return FIsString ? QLatin1Char('\'') + ParentChildDetail::RootKeyText + QLatin1Char('\'')
                     : ParentChildDetail::RootKeyText;
}

Variant TPrimaryKeyNode::RootKeyValue() const
{
    return FIsString ? Variant(ParentChildDetail::RootKeyText) : Variant(TreeRootKey);
}

// ------------------------------------------------------------------ TItemNode

void TItemNode::Clear()
{
    // The field and table names are left alone; GetNode sets them again when it fills the node.
    Key = Variant(-1);
    Lft = -1;
    Rgt = -1;
}

// ------------------------------------------------------------------ TParentChildBean

TParentChildBean::TParentChildBean(TIBDatabase* database, bool keyIsString, TIBTransaction* transaction)
    : FKeyNode(std::make_unique<TPrimaryKeyNode>(keyIsString)), FSQL(std::make_unique<TIBSQL>())
{
    SetDatabase(database);
    if (transaction)
        SetTransaction(transaction);
}

TParentChildBean::~TParentChildBean() = default;

void TParentChildBean::SetDatabase(TIBDatabase* database)
{
    FDatabase = database;
    FSQL->Close();
    FSQL->SetDatabase(database);
}

void TParentChildBean::SetTransaction(TIBTransaction* transaction)
{
    FTransaction = transaction;
    FSQL->Close();
    FSQL->SetTransaction(transaction);
    // Passing null only unbinds the statement; nothing is started then.
    if (transaction && !transaction->InTransaction())
        transaction->StartTransaction();
}

void TParentChildBean::Exec(const QString& sql, const Variant& a, const Variant& b, const Variant& c)
{
    TIBSQL& q = *FSQL;
    q.Close();
    q.SetSQLText(sql);
    const Variant* values[] = {&a, &b, &c};
    // Binds as many values as the statement has parameters, so callers give one, two or three in
    // the order of the question marks. The statement stays open for the caller to read from and
    // close.
    for (int i = 0; i < q.ParamCount() && i < 3; ++i)
        q.Params(i).SetAsVariant(*values[i]);
    q.ExecQuery();
}

TItemNode* TParentChildBean::GetNode(const Variant& key, TItemNode* node)
{
    FKeyNode->SetValue(key);
    Exec(QStringLiteral("select %1, %2, %3 from %4 where %1 = ?").arg(FKeyField, FLftField, FRgtField, FTableName),
         FKeyNode->KeyValue());
    // A missing row leaves a node passed in by the caller untouched, since clearing starts only
    // after this test.
    if (FSQL->Eof()) {
        FSQL->Close();
        return nullptr;
    }
    if (!node)
        node = new TItemNode;
    node->Clear();
    node->Key = FSQL->Fields(0).AsVariant();
    node->Lft = FSQL->Fields(1).IsNull() ? 0 : FSQL->Fields(1).AsInteger();
    node->Rgt = FSQL->Fields(2).IsNull() ? 0 : FSQL->Fields(2).AsInteger();
    node->LftField = FLftField;
    node->RgtField = FRgtField;
    node->KeyField = FKeyField;
    node->TableName = FTableName;
    FSQL->Close();
    return node;
}

std::unique_ptr<TItemNode> TParentChildBean::FindNode(const Variant& key)
{
    auto node = std::make_unique<TItemNode>();
    if (!GetNode(key, node.get()))
        return nullptr;
    return node;
}

std::unique_ptr<TItemNode> TParentChildBean::GetRoot()
{
    // The check goes by the root flag but the read below goes by the root key, so a flagged row
    // under another key ends in the exception.
    Exec(QStringLiteral("select first 1 1 from %1 where %2 = 1").arg(FTableName, FIsRootField));
    const bool exists = !FSQL->Eof();
    FSQL->Close();
    if (!exists)
        Exec(QStringLiteral("insert into %1 (%2, %3, %4, %5) values (?, 1, 2, 1)")
                 .arg(FTableName, FKeyField, FLftField, FRgtField, FIsRootField),
             FKeyNode->RootKeyValue());
    auto root = FindNode(FKeyNode->RootKeyValue());
    if (!root)
        throw EParentChildError(QStringLiteral("The root row of %1 is missing").arg(FTableName));
    return root;
}

bool TParentChildBean::HasChildren(const TItemNode& node)
{
    // Compares with the places held in the node, so they have to be current; DeleteNode rereads
    // them first. A leaf such as (4, 5) has no room for a pair strictly between its values.
    Exec(QStringLiteral("select first 1 1 from %1 where %2 > ? and %3 < ?").arg(FTableName, FLftField, FRgtField),
         node.Lft, node.Rgt);
    const bool result = !FSQL->Eof();
    FSQL->Close();
    return result;
}

template <class Fn>
void TParentChildBean::ShiftRows(int rows, Fn&& updates)
{
    TIBTransaction* t = FSQL->Transaction();
    if (rows < BulkShiftRows || !t) {
        updates();
        return;
    }
    // Has to live until both updates have run, hence the local object and not a temporary.
    TRowEventsSuspension quiet(*t);
    updates();
}

void TParentChildBean::Shift(int from, int delta, TItemNode* correct)
{
    // Each row holds two of the values from `from` to the root's right value.
    const int rows = FTreeRight > 0 ? std::max(0, FTreeRight - from + 1) / 2 + 1 : 0;
    ShiftRows(rows, [&] {
        Exec(QStringLiteral("update %1 set %2 = %2 + ? where %2 >= ?").arg(FTableName, FLftField), delta, from);
        Exec(QStringLiteral("update %1 set %2 = %2 + ? where %2 >= ?").arg(FTableName, FRgtField), delta, from);
    });
    // The node in memory has to follow the same rule as the rows, otherwise a later WriteNode
    // would put stale places back.
    if (correct) {
        if (correct->Lft >= from)
            correct->Lft += delta;
        if (correct->Rgt >= from)
            correct->Rgt += delta;
    }
}

void TParentChildBean::RangeShift(int from, int to, int delta, TItemNode* correct)
{
    ShiftRows((to - from + 1) / 2 + 1, [&] {
        Exec(QStringLiteral("update %1 set %2 = %2 + ? where %2 between ? and ?").arg(FTableName, FLftField), delta,
             from, to);
        Exec(QStringLiteral("update %1 set %2 = %2 + ? where %2 between ? and ?").arg(FTableName, FRgtField), delta,
             from, to);
    });
    if (correct) {
        if (correct->Lft >= from && correct->Lft <= to)
            correct->Lft += delta;
        if (correct->Rgt >= from && correct->Rgt <= to)
            correct->Rgt += delta;
    }
}

void TParentChildBean::WriteNode(const TItemNode& node)
{
    // Updates by key and inserts nothing, so the row must already exist in the table when a node
    // is placed.
    FKeyNode->SetValue(node.Key);
    Exec(QStringLiteral("update %1 set %2 = ?, %3 = ? where %4 = ?").arg(FTableName, FLftField, FRgtField, FKeyField),
         node.Lft, node.Rgt, FKeyNode->KeyValue());
}

template <class Fn>
void TParentChildBean::InSavepoint(const QString& failMessage, Fn&& change)
{
    try {
        RunInSavepoint(*FSQL, change);
    } catch (const Exception&) {
        // Replaces the text of whatever Exception occurred, which is why the checks inside the
        // changes can throw with an empty message.
        throw EParentChildError(failMessage);
    }
}

void TParentChildBean::LockTree()
{
    // Setting the column to itself changes no value but makes the transaction hold the root row,
    // and RETURNING hands back its right value in the same step. If the root row does not exist
    // yet, no row comes back and FTreeRight becomes 0.
    Exec(QStringLiteral("update %1 set %2 = %2 where %3 = ? returning %2").arg(FTableName, FRgtField, FKeyField),
         FKeyNode->RootKeyValue());
    TIBSQL& q = *FSQL;
    FTreeRight = !q.Eof() && q.FieldCount() > 0 && !q.Fields(0).IsNull() ? q.Fields(0).AsInteger() : 0;
    q.Close();
}

void TParentChildBean::Reread(TItemNode& node)
{
    std::unique_ptr<TItemNode> now = FindNode(node.Key);
    if (!now)
        throw EParentChildError(QString());
    node.Lft = now->Lft;
    node.Rgt = now->Rgt;
}

std::unique_ptr<TItemNode> TParentChildBean::CurrentParent(const TItemNode* parent)
{
    if (!parent)
        return GetRoot();
    // Works on a copy, so the caller's parent object keeps its old places.
    auto current = std::make_unique<TItemNode>(*parent);
    Reread(*current);
    return current;
}

bool TParentChildBean::InsertNode(TItemNode& node, const TItemNode* parent)
{
    InSavepoint(QStringLiteral("Parent Child updateINsert Failed!"), [&] {
        LockTree();
        const std::unique_ptr<TItemNode> current = CurrentParent(parent);
        parent = current.get();
        // The new node takes the place of the parent's right value. Under a parent at (2, 5) it
        // gets (5, 6), and the shift turns the parent into (2, 7). The shift has to come before
        // WriteNode, or it would move the freshly written pair as well.
        node.Lft = parent->Rgt;
        node.Rgt = parent->Rgt + 1;
        Shift(node.Lft, 2, nullptr);
        WriteNode(node);
    });
    return true;
}

bool TParentChildBean::MoveNode(TItemNode& node, const TItemNode* parent)
{
    const TItemNode before = node;
    // The steps below change the node in memory as they go. The savepoint undoes only the rows, so
    // this guard puts the object back when an exception leaves the method.
    struct RestoreOnFailure {
        TItemNode& Node;
        const TItemNode& Before;
        bool Done = false;
        ~RestoreOnFailure() { if (!Done) Node = Before; }
    } restore{node, before};
    InSavepoint(QStringLiteral("Parent Child updateEdit Failed!"), [&] {
        LockTree();
        Reread(node);
        const std::unique_ptr<TItemNode> current = CurrentParent(parent);
        parent = current.get();
        // A parent inside the moved branch would tear the branch out of the tree.
        if (parent->Lft >= node.Lft && parent->Rgt <= node.Rgt)
            throw EParentChildError(QString());
        const int target = parent->Rgt;
        int l = node.Lft;
        int r = node.Rgt;
        const int w = r - l + 1;
        // Opens a gap of the branch's width at the parent's right value, moves the branch into it,
        // then closes the hole left behind. Moving A (2, 5) under B (6, 7): the gap makes B (6,
        // 11), the branch goes to (7, 10), and closing from 6 by 4 gives B (2, 7) and A (3, 6).
        Shift(target, w, &node);
        // A branch to the right of the gap has itself been pushed along by the first shift, so its
        // range has to follow before RangeShift selects it.
        if (l >= target) {
            l += w;
            r += w;
        }
        RangeShift(l, r, target - l, &node);
        Shift(r + 1, -w, &node);
        WriteNode(node);
    });
    restore.Done = true;
    return true;
}

bool TParentChildBean::DeleteNode(TItemNode& node)
{
    bool removed = false;
    InSavepoint(QStringLiteral("Parent Child updateDelete Failed!"), [&] {
        LockTree();
        TItemNode current = node;
        Reread(current);
        // Leaves only the lambda; the savepoint ends normally and the method returns false.
        if (HasChildren(current))
            return;
        // A leaf at (5, 6) drops to (4, 5) and values from 7 on fall by 2. Its row then shares
        // places with other rows until the caller deletes it.
        RangeShift(current.Lft, current.Rgt, -1, nullptr);
        Shift(current.Rgt + 1, -2, nullptr);
        removed = true;
    });
    return removed;
}

// ------------------------------------------------------------------ TIndentLock

TIndentLock::TIndentLock(TIBSQL* sql) : FSQL(sql) {}

// Descendants release in their own destructor, while their lock kind is still known.
TIndentLock::~TIndentLock() = default;

TAccountIndentLock::~TAccountIndentLock()
{
    try {
        Release();
    } catch (const Exception&) {
        // A destructor cannot report it; the event is only a hint to other workstations.
    }
}

TItemIndentLock::~TItemIndentLock()
{
    try {
        Release();
    } catch (const Exception&) {
        // As above.
    }
}

void TIndentLock::Touch(int id)
{
    auto touch = [&] {
        FSQL->Close();
        // An update without effect that makes the transaction hold the row; the affected count
        // tells whether the row exists.
        FSQL->SetSQLText(QStringLiteral("update Lock_Indent_Table set ID = ID where LockType = :LockType and ID = :ID"));
        FSQL->ParamByName(QStringLiteral("LockType")).SetAsInteger(GetLockType());
        FSQL->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        FSQL->ExecQuery();
        return FSQL->RowsAffected() > 0;
    };
    if (touch())
        return;
    // The row does not exist yet: create it for everyone at once, then take it.
    try {
        ParentChildDetail::RunCommitted(FSQL->Database(), [&](TIBSQL& q) {
            q.SetSQLText(QStringLiteral("insert into Lock_Indent_Table (LockType, ID) values (:LockType, :ID)"));
            q.ParamByName(QStringLiteral("LockType")).SetAsInteger(GetLockType());
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            q.ExecQuery();
        });
    } catch (const EIBError& e) {
        // Another workstation created the row at the same moment: it exists all the same.
        if (!IsUniqueKeyError(e) && !IsRowHeldError(e))
            throw;
    }
    touch();
}

bool TIndentLock::TryLockRow(int id)
{
    try {
        Touch(id);
        return true;
    } catch (const EIBInterBaseError& e) {
        // Only a row held by someone else counts as "not available"; other database errors go on
        // to the caller.
        if (IsRowHeldError(e))
            return false;
        throw;
    }
}

bool TIndentLock::LockShared()
{
    if (!FHeld) {
        FHeld = true;
        // Two slots allow two editors at once: the first takes row 1, the second row 2, and a
        // third gets false. Either of them keeps another user from getting both rows.
        if (!TryLockRow(1) && !TryLockRow(2))
            FHeld = false;
    }
    return FHeld;
}

bool TIndentLock::LockExclusive()
{
    return TryLockRow(1) && TryLockRow(2);
}

void TIndentLock::Release()
{
    if (!FHeld || !FSQL || !FSQL->Database() || !FSQL->Database()->Connected())
        return;
    ParentChildDetail::RunCommitted(FSQL->Database(), [&](TIBSQL& q) {
        // A procedure name cannot be a bound parameter, so it becomes part of the text; it comes
        // from the descendant class.
        q.SetSQLText(QStringLiteral("Execute procedure ") + GetNotifyProcedure());
        q.ExecQuery();
    });
}
