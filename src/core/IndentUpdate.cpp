/*
 * Keeps the depth, top ancestor and nested-set place of tree rows in step with their parent
 * references. The helpers at the top build the SQL for both key types: the integer and the text
 * classes pass them keys as Variant and add their own checks and placement. Saving a record takes
 * two calls around the post: PrepareTreeRecord checks the new parent and fills the dataset, and
 * the TTreeEdit it returns tells PlaceTreeRecord whether to insert, move or leave the record. The
 * text class works through a bean that SetDatabase must first bind to the caller's database and
 * transaction.
 */
#include "IndentUpdate.h"

#include "DatabaseDM.h"
#include "ProjectResourceString.h"
#include "UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QList>

namespace IndentUpdateDetail {

// Whether a row matches, asked through the one-row system table (the company row may be missing).
bool RowExists(TIBSQL& q, const QString& table, const QString& field, const Variant& value)
{
    // The exists test yields one row or none however many rows match, so Eof alone gives the
    // answer. Names go into the text because SQL cannot bind them; only the value is a parameter.
    ExecSQLValues(q, QStringLiteral("select 1 from rdb$database where exists (select 1 from %1 where %2 = ?)").arg(table, field),
        {value});
    const bool result = !q.Eof();
    q.Close();
    return result;
}

// The keys of the children, read on a second statement of the same database and transaction.
QList<Variant> ChildKeys(TIBSQL& q, const QString& table, const QString& parentField, const QString& keyField,
                         const Variant& key)
{
    // The caller's statement stays free, because the callers run their updates on it while they go
    // through the result. All keys are collected before returning, so no cursor is open on the
    // table while its rows are changed or the recursion goes deeper.
    TIBSQL children;
    children.SetDatabase(q.Database());
    children.SetTransaction(q.Transaction());
    ExecSQLValues(children, QStringLiteral("select %1 from %2 where %3 = ?").arg(keyField, table, parentField), {key});
    QList<Variant> keys;
    while (!children.Eof()) {
        keys.append(children.Fields(0).AsVariant());
        children.Next();
    }
    return keys;
}

// The write of the key onto itself that takes the row lock; False for any failure.
bool LockRow(TIBSQL& q, const QString& table, const QString& keyField, const Variant& key)
{
    // The row stays locked until the caller's transaction ends. An update that matches no row
    // raises nothing either, so True does not prove that the row exists.
    try {
        ExecSQLValues(q, QStringLiteral("update %1 set %2 = %2 where %2 = ?").arg(table, keyField), {key});
        return true;
    } catch (const Exception&) {
        return false;
    }
}

using TLockOne = std::function<bool(const Variant& key)>;

// Works from the leaves up: with B below A and C below B, the order is C, B, A. Rows locked before
// a failure stay locked, so after False the caller still holds part of the branch until it ends or
// rolls back its work. The recursion ends only if the parent references contain no loop.
bool LockBranch(TIBSQL& q, const QString& table, const QString& parentField, const QString& keyField,
                const Variant& key, const TLockOne& lockOne)
{
    for (const Variant& child : ChildKeys(q, table, parentField, keyField, key))
        if (!LockBranch(q, table, parentField, keyField, child, lockOne))
            return false;
    return lockOne(key);
}

// Step 1 of a change of parent: every row below the record shifts by the same depth and takes
// the record's top ancestor. Meeting the record itself again below it means its new parent is
// one of its own descendants: the parent references would form a loop.
void ShiftBranch(TIBSQL& q, const QString& table, const QString& indentField, const QString& keyField,
                 const QString& parentField, const QString& topField, const Variant& topValue, const Variant& key,
                 int indentDelta, const Variant& moved)
{
    for (const Variant& child : ChildKeys(q, table, parentField, keyField, key)) {
        // Compared as text, so integer and text keys pass the same test. The exception leaves rows
        // already shifted, which is why both callers run this inside a savepoint.
        if (child.toString() == moved.toString())
            throw Exception(ProjectResourceString::MSG_PARENT_CANNOTBE_USED);
        // A row without a depth counts as 0: with a delta of 2 it gets 2, and a row at depth 3
        // gets 5.
        ExecSQLValues(q, QStringLiteral("update %1 set %2 = coalesce(%2, 0) + ?, %3 = ? where %4 = ?")
                   .arg(table, indentField, topField, keyField),
            {indentDelta, topValue, child});
        ShiftBranch(q, table, indentField, keyField, parentField, topField, topValue, child, indentDelta, moved);
    }
}

} // namespace IndentUpdateDetail

using namespace IndentUpdateDetail;

// ------------------------------------------------------------------ integer keys

TIndentupdate::TIndentupdate() : FBean(std::make_unique<TParentChildBean>(GetIBDatabase(), false, nullptr)) {}

TIndentupdate::~TIndentupdate() = default;

// SetupTable is virtual and has no body in the base, so the base constructor cannot reach it. The
// call has to come from the constructor of the concrete class, where the override is already in
// force.
void TIndentupdate::Setup()
{
    SetupTable();
}

bool TIndentupdate::RecordExists(TIBSQL& q, const QString& table, int id, const QString& field)
{
    return RowExists(q, table, field, id);
}

bool TIndentupdate::HasChildren(TIBSQL& q, const QString& table, bool idIsNull, int id, const QString& parentField,
                                const QString& keyField)
{
    (void)keyField;
    // An int cannot carry null, so the flag does. Without this test the query would run with
    // whatever number id happens to hold.
    if (idIsNull)
        return false;
    return RowExists(q, table, parentField, id);
}

bool TIndentupdate::IsCodeUsedByOther(TIBSQL& q, const QString& table, int id, const QString& code,
                                      const QString& codeField, const QString& keyField)
{
    // The first row read decides. For id 7, a code found on row 7 gives False, on row 9 True, and
    // a code found nowhere gives False.
    ExecSQLValues(q, QStringLiteral("select %1 from %2 where %3 = ?").arg(keyField, table, codeField), {code});
    const bool result = !q.Eof() && q.Fields(0).AsInteger() != id;
    q.Close();
    return result;
}

bool TIndentupdate::LockRecord(TIBSQL& q, const QString& table, int id, const QString& keyField)
{
    return LockRow(q, table, keyField, id);
}

bool TIndentupdate::LockTree(TIBSQL& q, const QString& table, int id, const QString& parentField,
                             const QString& keyField)
{
    // The child keys arrive as Variant and are turned back into int for LockRecord, which reports
    // a failure as False and thereby stops the walk.
    return LockBranch(q, table, parentField, keyField, id,
                      [&](const Variant& key) { return LockRecord(q, table, key.toInt(), keyField); });
}

void TIndentupdate::ChangeParent(TIBSQL& q, const QString& table, const QString& indentField, const QString& keyField,
                                 const QString& parentField, const QString& topField, int topValue, int newParent,
                                 int id, int indentDelta)
{
    (void)newParent;
    // The branch changes whole or not at all.
    RunInSavepoint(q, [&] {
        // The id is passed twice: as the row whose children are read first, and as the key that
        // must not turn up again below. The record's own row is not touched here. If it went from
        // depth 3 to 0, the delta is -3 and a child at depth 4 ends at 1.
        ShiftBranch(q, table, indentField, keyField, parentField, topField, topValue, id, indentDelta, id);
    });
}

void TIndentupdate::PlaceNode(TIBSQL& q, int id, int parentID)
{
    (void)q;
    (void)id;
    (void)parentID;
}

void TIndentupdate::RemoveNode() {}

TIndentUpdateDepartment::TIndentUpdateDepartment()
{
    Setup();
}

void TIndentUpdateDepartment::SetupTable()
{
    Bean().SetTree(QStringLiteral("DEPARTMENT"), QStringLiteral("DEPTID"));
}

TIndentUpdateProject::TIndentUpdateProject()
{
    Setup();
}

void TIndentUpdateProject::SetupTable()
{
    Bean().SetTree(QStringLiteral("PROJECT"), QStringLiteral("PROJECTID"));
}

// ------------------------------------------------------------------ text keys

TIndentUpdateStr::TIndentUpdateStr() = default;

TIndentUpdateStr::~TIndentUpdateStr() = default;

// Until this has run there is no bean and SetDatabase raises. The bean starts on the global
// connection, and SetDatabase moves it to the caller's before each tree operation.
void TIndentUpdateStr::CreateBean(const QString& table, const QString& key)
{
    FBean = std::make_unique<TParentChildBean>(GetIBDatabase(), true, nullptr);
    FBean->SetTree(table, key);
}

void TIndentUpdateStr::SetDatabase(TIBSQL& q)
{
    if (!FBean)
        throw EParentChildError(QStringLiteral("No tree is named for this list"));
    // The database is replaced only when it differs, but the transaction is set on each call,
    // since the next statement may come with another one on the same database.
    if (FBean->Database() != q.Database())
        FBean->SetDatabase(q.Database());
    FBean->SetTransaction(q.Transaction());
}

bool TIndentUpdateStr::CodeExists(TIBSQL& q, const QString& table, const QString& code, const QString& field)
{
    return RowExists(q, table, field, code);
}

bool TIndentUpdateStr::RecordExists(TIBSQL& q, const QString& table, const QString& value, const QString& whereField,
                                    const QString& selectField)
{
    ExecSQLValues(q, QStringLiteral("select %1 from %2 where %3 = ?").arg(selectField, table, whereField), {value});
    const bool result = !q.Eof();
    q.Close();
    return result;
}

QString TIndentUpdateStr::MakeUniqueCode(TIBSQL& q, const QString& table, const QString& code,
                                         const QString& excluded, const QString& field)
{
    // With code A, an existing A.1 and A.2 excluded, the result is A.3. Nothing is reserved: the
    // code counts as taken only once a row with it has been written, so two calls in a row return
    // the same one.
    for (int n = 1;; ++n) {
        const QString candidate = code + QLatin1Char('.') + QString::number(n);
        if (candidate != excluded && !RecordExists(q, table, candidate, field, field))
            return candidate;
    }
}

bool TIndentUpdateStr::LockRecord(TIBSQL& q, const QString& table, const QString& code, const QString& keyField)
{
    // LockRow would return True for a deleted row, so existence is asked first. In LockTree this
    // means that a row deleted in the meantime raises an exception, while a row held by someone
    // else gives False.
    if (!RecordExists(q, table, code, keyField, keyField))
        throw Exception(ProjectResourceString::MSG_DATAHASDELETE);
    return LockRow(q, table, keyField, code);
}

bool TIndentUpdateStr::LockTree(TIBSQL& q, const QString& table, const QString& code, const QString& parentField,
                                const QString& keyField)
{
    return LockBranch(q, table, parentField, keyField, code,
                      [&](const Variant& key) { return LockRecord(q, table, key.toString(), keyField); });
}

void TIndentUpdateStr::ChangeParent(TIBSQL& q, const QString& table, const QString& indentField,
                                    const QString& keyField, const QString& parentField, const QString& topField,
                                    const QString& topValue, const QString& newParent, const QString& code,
                                    int indentDelta)
{
    // Must come first: it raises when there is no bean, and PlaceBranch uses the pointer without a
    // test of its own.
    SetDatabase(q);
    // The branch's depths and its place in the tree change together or not at all.
    RunInSavepoint(q, [&] {
        PlaceBranch(q, table, indentField, keyField, parentField, topField, topValue, newParent, code, indentDelta);
    });
}

void TIndentUpdateStr::PlaceBranch(TIBSQL& q, const QString& table, const QString& indentField,
                                   const QString& keyField, const QString& parentField, const QString& topField,
                                   const QString& topValue, const QString& newParent, const QString& code,
                                   int indentDelta)
{
    TParentChildBean& bean = *FBean;
    // The pairs read below decide which rows form the branch: no other change of the tree may
    // come between reading them and moving the branch.
    bean.LockTree();
    // Both nodes are read after the lock, so the pairs used below are current. An unknown code
    // gives a null pointer: for the parent this is allowed, for the record it ends the work after
    // the shift.
    std::unique_ptr<TItemNode> node = bean.FindNode(code);
    std::unique_ptr<TItemNode> parent = bean.FindNode(newParent);
    // A pair of 0 and 0 marks a row that has not been placed yet.
    const bool placed = node && (node->Lft != 0 || node->Rgt != 0);
    // With a place in the nested set the branch is the rows inside the record's pair: one
    // statement shifts it. A record outside the set is walked through its parent references.
    if (placed && node->Rgt > node->Lft + 1) {
        // With the pair 4 and 9 this takes the rows with a left value above 4 and a right value
        // below 9, so the record itself is left out. A leaf such as 4 and 5 has nothing inside and
        // skips the statement. It has to run before MoveNode, because it relies on the pair as
        // read above.
        ExecSQLValues(q, QStringLiteral("update %1 set %2 = coalesce(%2, 0) + ?, %3 = ? where %4 > ? and %5 < ?")
                   .arg(table, indentField, topField, bean.LftField(), bean.RgtField()),
            {indentDelta, topValue, node->Lft, node->Rgt});
    } else if (!placed) {
        ShiftBranch(q, table, indentField, keyField, parentField, topField, topValue, code, indentDelta, code);
    }
    // Without a row for the code there is nothing to place; the rows that refer to the code as
    // their parent were already shifted by the walk.
    if (!node)
        return;
    // The record is placed once, with its whole branch; the rows below keep their places in it.
    if (placed)
        bean.MoveNode(*node, parent.get());
    else
        bean.InsertNode(*node, parent.get());
}

void TIndentUpdateStr::InsertNode(TIBSQL& q, const QString& code, const QString& parentCode)
{
    // Whatever Exception is raised here leaves as one message with both codes, for example "ItemNo
    // : A.1 , parent No : A". The text of the error thrown for a missing record is therefore of no
    // account.
    try {
        SetDatabase(q);
        std::unique_ptr<TItemNode> node = FBean->FindNode(code);
        if (!node)
            throw EParentChildError(QString());
        std::unique_ptr<TItemNode> parent = FBean->FindNode(parentCode);
        FBean->InsertNode(*node, parent.get());
    } catch (const Exception&) {
        throw Exception(QStringLiteral("ItemNo : ") + code + QStringLiteral(" , parent No : ") + parentCode);
    }
}

void TIndentUpdateStr::DeleteNode(TIBSQL& q, const QString& code)
{
    SetDatabase(q);
    // A row that is missing or has no place in the set needs no work, so both cases pass silently.
    std::unique_ptr<TItemNode> node = FBean->FindNode(code);
    if (node && node->Lft != 0)
        FBean->DeleteNode(*node);
}

// ------------------------------------------------------------------ re-coding items and accounts

TIndentUpdateRecode::TIndentUpdateRecode(const QString& table, const QString& key)
{
    CreateBean(table, key);
}

// Whatever is committed here can no longer be undone by the caller if the code change fails later.
// A plain commit ends the transaction, so it is started again at once for the statements that
// follow; the retaining form keeps it open.
void TIndentUpdateRecode::CommitBeforeRecode(TIBSQL& q, bool commitFirst, bool retaining)
{
    if (!commitFirst || !q.Transaction())
        return;
    if (retaining) {
        q.Transaction()->CommitRetaining();
    } else {
        q.Transaction()->Commit();
        q.Transaction()->StartTransaction();
    }
}

QHash<QString, Variant> TIndentUpdateRecode::ReadRow(TIBSQL& q, const QString& table, const QString& keyField, const QString& code)
{
    // All columns are selected, so the copy follows the table's structure without a column list to
    // maintain. The names are stored in upper case, and lookups in the hash must use that form.
    ExecSQLValues(q, QStringLiteral("select * from %1 where %2 = ?").arg(table, keyField), {code});
    if (q.Eof())
        throw Exception(ProjectResourceString::MSG_DATAHASDELETE);
    QHash<QString, Variant> row;
    for (int i = 0; i < q.FieldCount(); ++i)
        row.insert(q.Fields(i).Name().toUpper(), q.Fields(i).AsVariant());
    q.Close();
    return row;
}

// ------------------------------------------------------------------ saving a tree record

const TTreeColumns ItemTreeColumns{QStringLiteral("ITEM"), QStringLiteral("ITEMNO"), QStringLiteral("PARENTITEM"),
                                   QStringLiteral("FIRSTPARENTITEM"), QStringLiteral("INDENTLEVEL"),
                                   QStringLiteral("SUBITEM")};
// The values are matched to TTreeColumns by position: table, key, parent, top, indent, flag. All
// six are strings, so the compiler does not notice two that are swapped.
const TTreeColumns AccountTreeColumns{QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"),
                                      QStringLiteral("PARENTACCOUNT"), QStringLiteral("FIRSTPARENTACCOUNT"),
                                      QStringLiteral("INDENTLEVEL"), QStringLiteral("SUBACCOUNT")};

// The dataset must be open for editing or inserting, as its fields are written here. It already
// holds the new parent, so the old parent and depth have to come from the caller.
TTreeEdit PrepareTreeRecord(TIBSQL& q, TDataSet& ds, const TTreeColumns& c, const QVariant& oldParent, int oldIndent)
{
    TTreeEdit edit;
    edit.Inserting = ds.State() == TDataSetState::dsInsert;
    edit.Code = ds.FieldByName(c.Key)->AsString();
    // Null and empty both become an empty string, so PlaceTreeRecord does not take a switch
    // between them for a change of parent.
    edit.OldParent = VarIsNullOrEmpty(oldParent) ? QString() : oldParent.toString();
    edit.OldIndent = oldIndent;
    edit.NewParent = ds.FieldByName(c.Parent)->AsString();
    // These are the values of a record without a parent: it is its own top ancestor at depth 0.
    edit.Top = edit.Code;
    edit.NewIndent = 0;
    if (!edit.NewParent.isEmpty()) {
        // Neither the record itself nor the hidden root row (a record without a parent hangs
        // below it already) can be a parent.
        if (edit.NewParent == edit.Code || edit.NewParent == QString::number(TreeRootKey))
            throw Exception(ProjectResourceString::MSG_PARENT_CANNOTBE_USED);
        // Here p is the new parent and r the record itself. The left join still returns the parent
        // when the record has no row yet; the r columns are then null and the descendant test is
        // skipped. The join's parameter stands before that of the where clause, so the record's
        // code is bound first.
        ExecSQLValues(q, QStringLiteral("select p.%1, p.%2, p.LFT, p.RGT, r.LFT, r.RGT from %3 p left join %3 r on r.%4 = ? "
                              "where p.%4 = ?")
                   .arg(c.Indent, c.Top, c.Table, c.Key),
            {edit.Code, edit.NewParent});
        if (q.Eof())
            throw Exception(ProjectResourceString::MSG_PARENT_CANNOTBE_USED);
        // A parent at depth 2 gives 3, one without a depth gives 1. A parent without a top
        // ancestor becomes the top itself.
        edit.NewIndent = (q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger()) + 1;
        edit.Top = q.Fields(1).IsNull() ? edit.NewParent : q.Fields(1).AsString();
        // A parent inside the record's own pair is one of its descendants.
        const bool placed = !q.Fields(4).IsNull() && q.Fields(4).AsInteger() > 0;
        // If the record has the pair 4 and 9, a parent with 5 and 6 lies inside and is refused,
        // while one with 10 and 11 is accepted.
        const bool inside = placed && !q.Fields(2).IsNull() && q.Fields(2).AsInteger() > q.Fields(4).AsInteger()
                            && q.Fields(3).AsInteger() < q.Fields(5).AsInteger();
        q.Close();
        if (inside)
            throw Exception(ProjectResourceString::MSG_PARENT_CANNOTBE_USED);
        // Only a zero is replaced, so another value already in the flag is kept.
        if (ds.FieldByName(c.SubFlag)->AsInteger() == 0)
            ds.FieldByName(c.SubFlag)->SetAsInteger(1);
    } else if (ds.FindField(c.SubFlag)) {
        ds.FieldByName(c.SubFlag)->SetAsInteger(0);
    }
    ds.FieldByName(c.Indent)->SetAsInteger(edit.NewIndent);
    ds.FieldByName(c.Top)->SetAsString(edit.Top);
    return edit;
}

void PlaceTreeRecord(TIBSQL& q, TIndentUpdateStr& tree, const TTreeColumns& c, const TTreeEdit& edit)
{
    // The row must be posted by now, because InsertNode looks it up by its code and raises when it
    // finds none.
    if (edit.Inserting) {
        tree.InsertNode(q, edit.Code, edit.NewParent);
        return;
    }
    if (edit.OldParent == edit.NewParent)
        return;
    // Prepare has already written the record's own depth and top, so only the difference is passed
    // on for the rows below: from depth 1 to 3 it is 2.
    tree.ChangeParent(q, c.Table, c.Indent, c.Key, c.Parent, c.Top, edit.Top, edit.NewParent, edit.Code,
                      edit.NewIndent - edit.OldIndent);
}
