#pragma once
// Upkeep of the four hierarchical master lists: departments and projects (integer keys) and
// items and ledger accounts (text keys). Each record stores its parent, the top ancestor of its
// branch and its indent level; items and accounts also keep their nested-set pair. The classes
// keep these columns right when a record changes its parent, lock a record or a whole branch
// against other users while it is edited, produce unique sub-codes and turn a record that
// already has transactions into a parent.
//
// Every operation runs on the caller's statement in the caller's transaction; values are bound
// as parameters, table and column names are the caller's. Nothing here commits, except
// ConvertToParent as documented.

#include "ParentChild.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <functional>
#include <memory>

class TIBSQL;

// Integer keys (departments, projects).
class TIndentupdate {
public:
    TIndentupdate();
    virtual ~TIndentupdate();
    TIndentupdate(const TIndentupdate&) = delete;
    TIndentupdate& operator=(const TIndentupdate&) = delete;

    bool RecordExists(TIBSQL& q, const QString& table, int id, const QString& field);
    // False when idIsNull; otherwise a row has parentField = id.
    bool HasChildren(TIBSQL& q, const QString& table, bool idIsNull, int id, const QString& parentField,
                     const QString& keyField);
    // A row other than id has codeField = code.
    bool IsCodeUsedByOther(TIBSQL& q, const QString& table, int id, const QString& code, const QString& codeField,
                           const QString& keyField);
    // A write of the row's key onto itself; False when the row is held by another transaction.
    bool LockRecord(TIBSQL& q, const QString& table, int id, const QString& keyField);
    // Locks every descendant depth first, then the record; stops at the first failure.
    bool LockTree(TIBSQL& q, const QString& table, int id, const QString& parentField, const QString& keyField);
    // After the record was saved with its new parent, top ancestor and indent: the whole branch
    // below it shifts by indentDelta and takes topValue as its top ancestor.
    void ChangeParent(TIBSQL& q, const QString& table, const QString& indentField, const QString& keyField,
                      const QString& parentField, const QString& topField, int topValue, int newParent, int id,
                      int indentDelta);
    // Departments and projects place no nodes.
    void PlaceNode(TIBSQL& q, int id, int parentID);
    void RemoveNode();

    TParentChildBean& Bean() { return *FBean; }

protected:
    virtual void SetupTable() = 0;
    // Calls SetupTable; descendants call it at the end of their constructor.
    void Setup();

private:
    std::unique_ptr<TParentChildBean> FBean;
};

class TIndentUpdateDepartment : public TIndentupdate {
public:
    TIndentUpdateDepartment();

protected:
    void SetupTable() override;
};

class TIndentUpdateProject : public TIndentupdate {
public:
    TIndentUpdateProject();

protected:
    void SetupTable() override;
};

// Text keys (items, accounts).
class TIndentUpdateStr {
public:
    TIndentUpdateStr();
    virtual ~TIndentUpdateStr();
    TIndentUpdateStr(const TIndentUpdateStr&) = delete;
    TIndentUpdateStr& operator=(const TIndentUpdateStr&) = delete;

    // A row of the table has field = code (the modules ask detail and history tables whether a
    // record already has transactions).
    bool CodeExists(TIBSQL& q, const QString& table, const QString& code, const QString& field);
    bool RecordExists(TIBSQL& q, const QString& table, const QString& value, const QString& whereField,
                      const QString& selectField);
    // code + "." + N for the first N from 1 that no row has in field and that is not excluded.
    QString MakeUniqueCode(TIBSQL& q, const QString& table, const QString& code, const QString& excluded,
                           const QString& field);
    // Raises MSG_DATAHASDELETE when the row is gone; False when another transaction holds it.
    bool LockRecord(TIBSQL& q, const QString& table, const QString& code, const QString& keyField);
    bool LockTree(TIBSQL& q, const QString& table, const QString& code, const QString& parentField,
                  const QString& keyField);
    // As the integer form, then places the record under newParent in the nested set (moved
    // when it already has a place, inserted otherwise; a parent not found means the root).
    void ChangeParent(TIBSQL& q, const QString& table, const QString& indentField, const QString& keyField,
                      const QString& parentField, const QString& topField, const QString& topValue,
                      const QString& newParent, const QString& code, int indentDelta);
    // Places a record that has no place yet as the last child of the parent (the root when the
    // parent is not found). Raises "ItemNo : <code> , parent No : <parent>" on failure.
    void InsertNode(TIBSQL& q, const QString& code, const QString& parentCode);
    // Takes a placed leaf out of the nested set before its row is deleted; a node with children stays.
    void DeleteNode(TIBSQL& q, const QString& code);
    // Binds the tree object to the statement's database and transaction.
    void SetDatabase(TIBSQL& q);

    TParentChildBean* Bean() const { return FBean.get(); }

protected:
    // Creates the bean and names the table; the base names none.
    void CreateBean(const QString& table, const QString& key);

private:
    void PlaceBranch(TIBSQL& q, const QString& table, const QString& indentField, const QString& keyField,
                     const QString& parentField, const QString& topField, const QString& topValue,
                     const QString& newParent, const QString& code, int indentDelta);

    std::unique_ptr<TParentChildBean> FBean;
};

// The sender (always none), the old code and the new code.
using TChangeCodeEvent = std::function<void(QObject* sender, const QString& oldCode, const QString& newCode)>;

// A text-keyed list whose records with transactions become parents by re-coding: the items
// (TIndentUpdateItem, inventory/ItemIndentUpdate.h) and the ledger accounts
// (TIndentUpdateAccount, ledger/AccountIndentUpdate.h).
class TIndentUpdateRecode : public TIndentUpdateStr {
public:
    TChangeCodeEvent OnChangeCode;

    // For a record with transactions that is about to get its first child: the record moves to
    // a unique sub-code with its history, a new record with the old code and the same master
    // data becomes its parent. Returns the code the new child must refer to (always code).
    virtual QString ConvertToParent(TIBSQL& q, const QString& code, const QString& excluded, bool commitFirst,
                                    bool retaining) = 0;

protected:
    TIndentUpdateRecode(const QString& table, const QString& key);
    // The optional commit before the code changes.
    static void CommitBeforeRecode(TIBSQL& q, bool commitFirst, bool retaining);
    // The columns of the re-coded row, read back whole; MSG_DATAHASDELETE when it is gone.
    static QHash<QString, Variant> ReadRow(TIBSQL& q, const QString& table, const QString& keyField,
                                           const QString& code);
};

// The tree columns of a text-keyed list, as the item and account modules save a record.
struct TTreeColumns {
    QString Table, Key, Parent, Top, Indent, SubFlag;
};
extern const TTreeColumns ItemTreeColumns;
extern const TTreeColumns AccountTreeColumns;

// What a record looked like before its edit, for the placement after the post.
struct TTreeEdit {
    bool Inserting = false;
    QString Code, OldParent, NewParent, Top;
    int OldIndent = 0, NewIndent = 0;
};

class TDataSet;

// Before the post of the record in the dataset: its top ancestor and indent level from its
// parent (the record itself and 0 without one) and the sub-record flag. A parent that is the
// record itself or one of its descendants is refused with MSG_PARENT_CANNOTBE_USED.
TTreeEdit PrepareTreeRecord(TIBSQL& q, TDataSet& ds, const TTreeColumns& c, const QVariant& oldParent,
                            int oldIndent);
// After the post: a new record takes its place in the nested set, a record whose parent
// changed moves there with its branch.
void PlaceTreeRecord(TIBSQL& q, TIndentUpdateStr& tree, const TTreeColumns& c, const TTreeEdit& edit);
