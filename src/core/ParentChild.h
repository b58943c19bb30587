#pragma once
// Trees of items and ledger accounts kept as nested sets: every row has a left and a right
// value (LFT, RGT) such that the rows of a branch are exactly the rows whose values lie inside
// the branch root's pair, and one hidden root row (key -170381, LFT 1, ISROOT 1) encloses all
// others. TParentChildBean keeps the pairs right when a node is inserted, moved or removed;
// TIndentLock is the cross-user lock of tree maintenance, made of two rows of
// LOCK_INDENT_TABLE per tree kind and held through row locks of the caller's transaction.
//
// Every change runs in the caller's transaction inside a savepoint of its own: a change that
// fails part-way is undone to where it began before the error goes on, so the caller's
// transaction never holds a half-moved tree.

#include "core/CrossUserLock.h"
#include "fb/IBError.h"
#include "fb/IBSavepoint.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;

// A failed tree update.
class EParentChildError : public Exception {
public:
    using Exception::Exception;
};

// The key of the hidden root row of every tree.
inline constexpr int TreeRootKey = -170381;
// Whether a text key is the one of the hidden root row (trailing blanks count for nothing, as
// the database compares keys).
inline bool IsTreeRootKey(QString key)
{
    while (key.endsWith(QLatin1Char(' ')))
        key.chop(1);
    return key == QLatin1String("-170381");
}

class TPrimaryKeyNode {
public:
    explicit TPrimaryKeyNode(bool isString);
    void Clear();
    // Integer keys take the value as an integer, text keys as a text; null clears.
    void SetValue(const Variant& value);
    int IntKey() const { return FIntKey; }
    const QString& StrKey() const { return FStrKey; }
    bool IsString() const { return FIsString; }
    // The key as it is bound to a statement parameter.
    Variant KeyValue() const;
    // The key as it is written into statement text: the integer, or the text in quotes.
    QString KeyLiteral() const;
    QString RootKeyLiteral() const;
    // The root key as a parameter value.
    Variant RootKeyValue() const;

private:
    int FIntKey = -1;
    QString FStrKey;
    bool FIsString;
};

class TItemNode {
public:
    void Clear();
    Variant Key;
    int Lft = -1;
    int Rgt = -1;
    QString LftField, RgtField, KeyField, TableName;
};

class TParentChildBean {
public:
    TParentChildBean(TIBDatabase* database, bool keyIsString, TIBTransaction* transaction);
    ~TParentChildBean();
    TParentChildBean(const TParentChildBean&) = delete;
    TParentChildBean& operator=(const TParentChildBean&) = delete;

    void SetTableName(const QString& v) { FTableName = v; }
    void SetKeyField(const QString& v) { FKeyField = v; }
    void SetLftField(const QString& v) { FLftField = v; }
    void SetRgtField(const QString& v) { FRgtField = v; }
    void SetIsRootField(const QString& v) { FIsRootField = v; }
    // Names the table and key with the standard tree columns ISROOT, LFT and RGT.
    void SetTree(const QString& table, const QString& key)
    {
        FTableName = table;
        FKeyField = key;
        FIsRootField = QStringLiteral("ISROOT");
        FLftField = QStringLiteral("LFT");
        FRgtField = QStringLiteral("RGT");
    }
    // Rebinds the statement.
    void SetDatabase(TIBDatabase* database);
    // Rebinds the statement and starts the transaction when it is not active.
    void SetTransaction(TIBTransaction* transaction);
    TIBDatabase* Database() const { return FDatabase; }
    TIBTransaction* Transaction() const { return FTransaction; }
    const QString& TableName() const { return FTableName; }
    const QString& LftField() const { return FLftField; }
    const QString& RgtField() const { return FRgtField; }

    // The node of the row with the key, or none. A given node is cleared and filled; without
    // one a new node is made, which the caller owns.
    TItemNode* GetNode(const Variant& key, TItemNode* node = nullptr);
    // Same, always returning a node of the caller's; none when the row does not exist.
    std::unique_ptr<TItemNode> FindNode(const Variant& key);
    // The root node; the root row is inserted (-170381, 1, 2, root flag 1) when no row is the root.
    std::unique_ptr<TItemNode> GetRoot();
    bool HasChildren(const TItemNode& node);
    // Places a node that is not yet in the tree as the last child of the parent (none: the
    // root). Raises EParentChildError "Parent Child updateINsert Failed!".
    bool InsertNode(TItemNode& node, const TItemNode* parent);
    // Moves a placed node with its branch to be the last child of the parent (none: the root).
    // A parent inside the moved branch is refused before anything is written. Raises
    // EParentChildError "Parent Child updateEdit Failed!".
    bool MoveNode(TItemNode& node, const TItemNode* parent);
    // Takes a leaf out of the nested set (its row stays for the caller to delete); False and
    // nothing changed for a node with children. Raises "Parent Child updateDelete Failed!".
    bool DeleteNode(TItemNode& node);
    // Takes the root row in the bean's transaction. Every change of the tree writes the root's
    // right value, so changes of two users wait for or fail on each other here, and the places
    // read afterwards are those the change builds on. The three changes above take it
    // themselves and work from the places their nodes have then, not from those read before.
    void LockTree();

    // How many rows a shift may meet before it runs as bulk work.
    static constexpr int BulkShiftRows = 500;

private:
    // The node's places as the database holds them now.
    void Reread(TItemNode& node);
    // The parent as the database holds it now; none: the root.
    std::unique_ptr<TItemNode> CurrentParent(const TItemNode* parent);
    void Exec(const QString& sql, const Variant& a = Variant(), const Variant& b = Variant(),
              const Variant& c = Variant());
    // LFT and RGT from "from" on (up to "to" when given) get delta added; the node in memory too
    // when one is given.
    void Shift(int from, int delta, TItemNode* correct);
    void RangeShift(int from, int to, int delta, TItemNode* correct);
    // Runs the two updates of a shift over about `rows` rows: past BulkShiftRows as bulk work
    // (the rows' own events silent in the transaction, one event that tells every listener to
    // read everything again), so that a change at the front of a large tree stays linear.
    template <class Fn>
    void ShiftRows(int rows, Fn&& updates);

    void WriteNode(const TItemNode& node);
    // Runs the change inside a savepoint; any failure is undone and raised as message.
    template <class Fn>
    void InSavepoint(const QString& failMessage, Fn&& change);

    // The root's right value as LockTree took it (0: not taken yet): bounds the rows a shift meets.
    int FTreeRight = 0;
    std::unique_ptr<TPrimaryKeyNode> FKeyNode;
    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    std::unique_ptr<TIBSQL> FSQL;
    QString FLftField = QStringLiteral("LFT");
    QString FRgtField = QStringLiteral("RGT");
    QString FKeyField;
    QString FTableName;
    QString FIsRootField = QStringLiteral("ISROOT");
};

// The cross-user lock of item or account tree maintenance. Editors take a shared slot (row 1
// or 2); a change of parent needs both rows.
class TIndentLock {
public:
    explicit TIndentLock(TIBSQL* sql);
    virtual ~TIndentLock();
    TIndentLock(const TIndentLock&) = delete;
    TIndentLock& operator=(const TIndentLock&) = delete;

    virtual int GetLockType() const = 0;
    virtual QString GetNotifyProcedure() const = 0;

    // Takes row 1, else row 2; False when both are held by others. True at once while held.
    bool LockShared();
    // Both rows; False when any other editor holds one. Leaves Held unchanged.
    bool LockExclusive();
    // After a shared lock: runs the notify procedure in a transaction of its own. The row
    // locks end with the caller's transaction.
    void Release();
    bool Held() const { return FHeld; }

private:
    void Touch(int id);
    bool TryLockRow(int id);

    TIBSQL* FSQL;
    bool FHeld = false;
};

class TAccountIndentLock : public TIndentLock {
public:
    using TIndentLock::TIndentLock;
    ~TAccountIndentLock() override;
    int GetLockType() const override { return CrossUserLock::AccountTree; }
    QString GetNotifyProcedure() const override { return QStringLiteral("POSTEVENT_ACCOUNT_INDENTUPDATE"); }
};

class TItemIndentLock : public TIndentLock {
public:
    using TIndentLock::TIndentLock;
    ~TItemIndentLock() override;
    int GetLockType() const override { return CrossUserLock::ItemTree; }
    QString GetNotifyProcedure() const override { return QStringLiteral("POSTEVENT_ITEM_INDENTUPDATE"); }
};

