#pragma once
#include <optional>
#include <map>
#include <unordered_map>
// The mapper between business objects and SQL: builds SELECT, INSERT, UPDATE and DELETE from
// an object's properties and column names, binds values as named parameters, reads rows back
// into objects and lists, answers a master's highest line number and expands the object-SQL
// placeholders (</Class/> and </Class.Property/>).

#include "core/NvDataAccess.h"
#include "rtl/SysUtils.h"
#include <memory>

class TNvObject;
class TNvCustomObject;
class TNvCustomObjSPROC;
class TNvCustomObjectTable;
class TNvCustomObjectMasterDetail;
class TNvObjectList;

class ENvORM : public Exception {
public:
    using Exception::Exception;
};

class TNvORM {
public:
    TNvORM();
    virtual ~TNvORM();
    TNvORM(const TNvORM&) = delete;
    TNvORM& operator=(const TNvORM&) = delete;

    TNvDatabase* Database() const { return FDatabase; }
    void SetDatabase(TNvDatabase* db) { FDatabase = db; }
    TNvTransaction* Transaction() const { return FTransaction; }
    // Sets the transaction of the mapper and of both statements.
    void SetTransaction(TNvTransaction* t);
    // Takes the singleton's database when none is set, creates an own transaction when none
    // is set, binds both statements and starts the transaction when it is not active.
    void StartTransaction();
    // Commits; a failing commit is rolled back and raised as ENvORM with its message.
    virtual void Commit();
    void Rollback();
    TNvSQL& GetSQL() { return *FSQL; }
    TNvSQL& GetSelectSQL() { return *FSelectSQL; }

    // INSERT, UPDATE or DELETE by the record state (1); an unchanged object (state 3) writes
    // nothing (0). The state is not changed; database errors reach the caller.
    int SaveObject(TNvCustomObjectTable& obj);
    // Saves a master and the changed lines of its details lists as one unit, in a savepoint:
    // the master first (its lines first when it is being deleted), then each line. A failure
    // anywhere undoes all of it in the database and goes on to the caller; the objects keep
    // their values and states for a retry. Unchanged objects write nothing.
    void SaveMasterDetail(TNvCustomObjectMasterDetail& master);
    // Reads one row into a table object (by key) or a query object; false when no row came
    // back. Database errors (a lost connection, a missing table) reach the caller.
    bool Load(TNvCustomObject& obj, const Variant& id);
    bool OpenQuery(TNvCustomObjSPROC& query);
    // Reads every row of the item class's table for the key into the list, lines in the order
    // of their line number.
    void LoadList(TNvObjectList& list, const Variant& key);
    // The highest stored line number under the detail's key; -1 when it has none to ask for.
    int MaxSeq(TNvCustomObject& detail);

    QString ExpandTemplate(const QString& text) const;
    void ExecTemplate(TNvSQL& sql, const QString& text);
    void ExecTemplateWithParams(TNvSQL& sql, const QString& text, const TNvParams& params);

    QString BuildSelect(const TNvCustomObject& obj) const;
    QString BuildInsert(const TNvCustomObject& obj) const;
    QString BuildUpdate(const TNvCustomObject& obj) const;
    QString BuildDelete(const TNvCustomObject& obj) const;
    QString BuildWhere(const TNvCustomObject& obj) const;
    QString BuildRowKeyWhere(const TNvCustomObject& obj) const;
    TNvParams BuildValueParams(const TNvCustomObject& obj) const;
    TNvParams BuildKeyParams(const TNvCustomObject& obj) const;
    // Fills the object from the statement's current row.
    void FetchObject(TNvSQL& sql, TNvCustomObject& obj) const;

private:
    void RequireKeyColumns(const TNvCustomObject& obj) const;
    std::unique_ptr<TNvSQL> NewStatement();
    // Statements stay prepared, keyed by their text, for the life of the mapper's transaction
    // binding: one is taken out for a use and given back afterwards (a statement in use is
    // never handed out twice).
    class TStatementLease;
    std::unique_ptr<TNvSQL> TakeStatement(const QString& text);
    void GiveBackStatement(const QString& text, std::unique_ptr<TNvSQL> q);
    void ClearStatementCache();
    void ExecPlain(const QString& sql);
    // Lost updates: the version of the row (RDB$RECORD_VERSION) each object was loaded with,
    // with the table and key it was loaded from. An update or delete of the object names the
    // version: a row another user changed and committed since refuses it as changed by another
    // user. The version moves on with each write of the object through the mapper.
    // The key values a row was loaded under (kept as values: made into texts only when two
    // differ in kind).
    struct TRowKey {
        Variant First, Second;
        bool operator==(const TRowKey& other) const;
        bool operator!=(const TRowKey& other) const { return !(*this == other); }
    };
    struct TLoadedRow {
        QString Table;
        TRowKey Key;
        qint64 Version = 0;
        // Written by this user: the version the row had before, which it takes again when that
        // write is undone (a rollback, or a unit given back to its savepoint).
        std::optional<qint64> Before;
    };
    std::unordered_map<const TNvCustomObject*, TLoadedRow> FLoadedRows;
    TRowKey RowKey(const TNvCustomObject& obj) const;
    const TLoadedRow* LoadedRowOf(const TNvCustomObject& obj) const;
    struct TRowVersionNow {
        qint64 Version = 0;
        qint64 Transaction = 0;
    };
    std::optional<TRowVersionNow> ReadRowVersion(const TNvCustomObject& obj);
    void RememberRowVersion(const TNvCustomObject& obj, const std::optional<TRowVersionNow>& before);
    std::map<QString, std::unique_ptr<TNvSQL>> FStatementCache;

    TNvDatabase* FDatabase = nullptr;
    TNvTransaction* FTransaction = nullptr;
    std::unique_ptr<TNvTransaction> FOwnTransaction;
    std::unique_ptr<TNvSQL> FSQL;
    std::unique_ptr<TNvSQL> FSelectSQL;
};

// The program's one default connection and mapper.
class TNvSingleton {
public:
    static TNvSingleton& Instance();
    static void Release();
    TNvDatabase* GetDatabase() const { return FDatabase.get(); }
    TNvORM& ORM() const { return *FORM; }
    // Checks a typed text of a table object that is not busy for the rejected characters.
    void ValidateRejectedChar(const class TNvObjectProperty& prop, const QString& text) const;

private:
    TNvSingleton();
    ~TNvSingleton();
    std::unique_ptr<TNvDatabase> FDatabase;
    std::unique_ptr<TNvORM> FORM;
};
