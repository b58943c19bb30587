#pragma once
// The program's thin, database-neutral layer over the Firebird components: a connection
// (TNvDatabase), a transaction (TNvTransaction), a statement with a cursor (TNvSQL) and a
// listener for database events (TNvEvents). Each front end hands its work to a backend
// chosen by the database kind; the only kind is Firebird.
//
// Bindings are symmetric: a statement or transaction bound to a database is entered in the
// database's registry and the database in its own; whichever side is released or destroyed
// first removes the entry on the other side, so no side refers to a destroyed object.

#include "fb/IBEvents.h"
#include "rtl/Variant.h"
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <memory>
#include <vector>

class QIODevice;
class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TNvTransaction;
class TNvSQL;
class TNvEvents;

enum class TDatabaseType { Firebird };

// A list of object references with reusable slots: a released slot is empty and is the
// first one filled again.
template <typename T>
class TNvRegistry {
public:
    int Add(T* item)
    {
        const int found = IndexOf(item);
        if (found >= 0)
            return found;
        for (size_t i = 0; i < FSlots.size(); ++i)
            if (!FSlots[i]) {
                FSlots[i] = item;
                return int(i);
            }
        FSlots.push_back(item);
        return int(FSlots.size()) - 1;
    }
    int IndexOf(const T* item) const
    {
        for (size_t i = 0; i < FSlots.size(); ++i)
            if (FSlots[i] == item)
                return int(i);
        return -1;
    }
    T* At(int index) const { return index >= 0 && index < int(FSlots.size()) ? FSlots[size_t(index)] : nullptr; }
    void Clear(int index) { if (index >= 0 && index < int(FSlots.size())) FSlots[size_t(index)] = nullptr; }
    void Remove(const T* item) { Clear(IndexOf(item)); }
    int Capacity() const { return int(FSlots.size()); }
    // The objects still registered, in slot order.
    std::vector<T*> Items() const
    {
        std::vector<T*> r;
        for (T* p : FSlots)
            if (p) r.push_back(p);
        return r;
    }

private:
    std::vector<T*> FSlots;
};

// ------------------------------------------------------------------ connection

// Abstract connection backend.
class TNvDatabaseType {
public:
    virtual ~TNvDatabaseType() = default;
    QString UserName, Password, DatabaseName;
    virtual bool GetConnected() = 0;
    virtual void SetConnected(bool value) = 0;
    virtual void Setup() = 0;
};

// Firebird connection backend: holds one connection object, its own or an adopted one.
class TNvFirebird : public TNvDatabaseType {
public:
    explicit TNvFirebird(QObject* connectionOwner);
    ~TNvFirebird() override;
    bool GetConnected() override;
    void SetConnected(bool value) override;
    // Dialect 3 and no login prompt while not connected.
    void Setup() override;
    TIBDatabase* IBDatabase() const { return FDatabase; }
    // Puts an existing connection object in place of the current one (its own one is freed).
    // An adopted object is never freed by the backend.
    void AdoptDatabase(TIBDatabase* db);
    // Forgets an adopted connection object before the wrapper goes away.
    void DetachDatabase();

private:
    TIBDatabase* FDatabase = nullptr;
    bool FOwned = false;
};

class TNvDatabase : public QObject {
public:
    explicit TNvDatabase(QObject* owner = nullptr, TDatabaseType type = TDatabaseType::Firebird);
    ~TNvDatabase() override;

    TDatabaseType DatabaseType() const { return FDatabaseType; }
    const QString& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& value);
    const QString& UserName() const { return FUserName; }
    void SetUserName(const QString& value);
    const QString& Password() const { return FPassword; }
    void SetPassword(const QString& value);
    const QString& AliasName() const { return FAliasName; }
    void SetAliasName(const QString& value) { FAliasName = value; }
    bool Connected() const;
    void SetConnected(bool value);

    TNvDatabaseType* Backend() const { return FBackend.get(); }
    // The Firebird backend and its connection object (null for another kind).
    TNvFirebird* Firebird() const;
    TIBDatabase* IBDatabase() const;

    // Registries of the components bound to this database.
    int AddTransaction(TNvTransaction* t);
    int AddSQL(TNvSQL* q);
    int AddQuery(QObject* q);
    int IndexOfTransaction(const TNvTransaction* t) const { return FTransactions.IndexOf(t); }
    int IndexOfSQL(const TNvSQL* q) const { return FSQLs.IndexOf(q); }
    int IndexOfQuery(const QObject* q) const { return FQueries.IndexOf(q); }
    // Releasing an entry makes the released component forget this database.
    void ReleaseTransaction(int index);
    void ReleaseSQL(int index);
    void ReleaseQuery(int index);
    void ReleaseAllTransactions();
    void ReleaseAllSQLs();
    void ReleaseAllQueries();
    const TNvRegistry<TNvTransaction>& Transactions() const { return FTransactions; }
    const TNvRegistry<TNvSQL>& SQLs() const { return FSQLs; }

    // Destruction notices (listeners ask for them when bound).
    void AddFreeNotification(TNvEvents* e);
    void RemoveFreeNotification(TNvEvents* e);

    // Parameter lines of the Firebird connection (for tests and diagnostics).
    QStringList ConnectionParams() const;

private:
    void RebuildParams();

    TDatabaseType FDatabaseType;
    QString FDatabaseName, FUserName, FPassword, FAliasName;
    std::unique_ptr<TNvDatabaseType> FBackend;
    TNvRegistry<TNvTransaction> FTransactions;
    TNvRegistry<TNvSQL> FSQLs;
    TNvRegistry<QObject> FQueries;
    std::vector<TNvEvents*> FNotify;
};

// ------------------------------------------------------------------ transaction

// Abstract transaction backend: does nothing and is never active.
class TNvTransactionType {
public:
    virtual ~TNvTransactionType() = default;
    virtual bool InTransaction() { return false; }
    virtual void StartTransaction() {}
    virtual void Commit() {}
    virtual void CommitRetaining() {}
    virtual void Rollback() {}
    virtual void RollbackRetaining() {}
};

// Firebird transaction backend: "read_committed", "rec_version", "nowait"; an active
// transaction is rolled back when its object is freed.
class TNvIBtransaction : public TNvTransactionType {
public:
    explicit TNvIBtransaction(QObject* owner);
    ~TNvIBtransaction() override;
    bool InTransaction() override;
    void StartTransaction() override;
    void Commit() override;
    void CommitRetaining() override;
    void Rollback() override;
    void RollbackRetaining() override;
    TIBTransaction* IBTransaction() const { return FTransaction; }
    void AdoptTransaction(TIBTransaction* t);
    void DetachTransaction();

private:
    TIBTransaction* FTransaction = nullptr;
    bool FOwned = false;
};

class TNvTransaction : public QObject {
public:
    explicit TNvTransaction(QObject* owner = nullptr);
    ~TNvTransaction() override;

    TNvDatabase* Database() const { return FDatabase; }
    void SetDatabase(TNvDatabase* db);
    TNvTransactionType* Backend() const { return FBackend.get(); }
    TIBTransaction* IBTransaction() const;

    bool InTransaction() { return FBackend->InTransaction(); }
    void StartTransaction() { FBackend->StartTransaction(); }
    void Commit() { FBackend->Commit(); }
    void CommitRetaining() { FBackend->CommitRetaining(); }
    void Rollback() { FBackend->Rollback(); }
    void RollbackRetaining() { FBackend->RollbackRetaining(); }

    int AddDatabase(TNvDatabase* db) { return FDatabases.Add(db); }
    int AddSQL(TNvSQL* q) { return FSQLs.Add(q); }
    const TNvRegistry<TNvDatabase>& Databases() const { return FDatabases; }
    const TNvRegistry<TNvSQL>& SQLs() const { return FSQLs; }
    // Called when a database drops the link: removes it and forgets it when current.
    void ForgetDatabase(TNvDatabase* db);
    // Called when a statement drops the link.
    void ForgetSQL(TNvSQL* q) { FSQLs.Remove(q); }

private:
    TNvDatabase* FDatabase = nullptr;
    std::unique_ptr<TNvTransactionType> FBackend;
    TNvRegistry<TNvDatabase> FDatabases;
    TNvRegistry<TNvSQL> FSQLs;
};

// ------------------------------------------------------------------ statement

enum class TNvParamKind : uint8_t { pkString = 0, pkInteger = 1, pkFloat = 2, pkCurrency = 3, pkDateTime = 4, pkVariant = 5, pkStream = 6 };

// One named, typed statement parameter; only the value field of its kind is used.
struct TNvParamList {
    static constexpr int MaxNameLength = 100;
    QString Name; // without the colon, at most 100 characters
    TNvParamKind Kind = TNvParamKind::pkString;
    QString AsString;
    int32_t AsInteger = 0;
    float AsFloat = 0;
    Currency AsCurrency;
    TDateTime AsDateTime;
    Variant AsVariant;
    QIODevice* AsStream = nullptr; // not owned; read from its current position

    static std::unique_ptr<TNvParamList> String(const QString& name, const QString& v);
    static std::unique_ptr<TNvParamList> Integer(const QString& name, int32_t v);
    static std::unique_ptr<TNvParamList> Float(const QString& name, float v);
    static std::unique_ptr<TNvParamList> Money(const QString& name, Currency v);
    static std::unique_ptr<TNvParamList> DateTime(const QString& name, TDateTime v);
    static std::unique_ptr<TNvParamList> FromVariant(const QString& name, const Variant& v);
    static std::unique_ptr<TNvParamList> Stream(const QString& name, QIODevice* v);
};

// A parameter list, applied in list order (a later record of the same name wins).
using TNvParams = std::vector<std::unique_ptr<TNvParamList>>;
// Releases every record of the list and empties it.
void ClearMemList(TNvParams& list);

// Abstract statement backend: neutral results, never fails.
class TNvSQLType {
public:
    virtual ~TNvSQLType() = default;
    virtual QString FieldAsString(const QString&) { return QString(); }
    virtual int32_t FieldAsInteger(const QString&) { return 0; }
    virtual float FieldAsFloat(const QString&) { return 0; }
    virtual Currency FieldAsCurrency(const QString&) { return Currency(); }
    virtual TDateTime FieldAsDateTime(const QString&);
    virtual Variant FieldAsVariant(const QString&) { return Variant(); }
    virtual double FieldAsDouble(const QString&) { return 0; }
    virtual int RecordCount() { return 0; }
    virtual void SaveFieldToStream(const QString&, QIODevice&) {}
    virtual void ExecSQL(const QString&, const TNvParams*) {}
    virtual void Close() {}
    virtual bool Eof() { return true; }
    virtual void Next() {}
    virtual bool Bof() { return true; }
};

// Firebird statement backend over one statement component.
class TNvIBSQL : public TNvSQLType {
public:
    explicit TNvIBSQL(QObject* owner);
    ~TNvIBSQL() override;
    QString FieldAsString(const QString& name) override;
    int32_t FieldAsInteger(const QString& name) override;
    float FieldAsFloat(const QString& name) override;
    Currency FieldAsCurrency(const QString& name) override;
    TDateTime FieldAsDateTime(const QString& name) override;
    Variant FieldAsVariant(const QString& name) override;
    double FieldAsDouble(const QString& name) override;
    int RecordCount() override;
    void SaveFieldToStream(const QString& name, QIODevice& stream) override;
    // Raises when the statement has no active transaction: a write must never be dropped.
    void ExecSQL(const QString& text, const TNvParams* params) override;
    void Close() override;
    bool Eof() override;
    void Next() override;
    bool Bof() override;
    TIBSQL* IBSQL() const { return FSQL; }

private:
    TIBSQL* FSQL;
};

class TNvSQL : public QObject {
public:
    explicit TNvSQL(QObject* owner = nullptr);
    ~TNvSQL() override;

    // Stored for callers; ExecSQL takes its text as an argument.
    const QStringList& SQL() const { return FSQL; }
    void SetSQL(const QStringList& lines);
    TNvDatabase* Database() const { return FDatabase; }
    void SetDatabase(TNvDatabase* db);
    TNvTransaction* Transaction() const { return FTransaction; }
    void SetTransaction(TNvTransaction* t);
    TNvSQLType* Backend() const { return FBackend.get(); }
    TIBSQL* IBSQL() const;

    void ExecSQL(const QString& text, const TNvParams* params = nullptr);
    void Close() { FBackend->Close(); }
    bool Eof() { return FBackend->Eof(); }
    bool Bof() { return FBackend->Bof(); }
    void Next() { FBackend->Next(); }
    int RecordCount() { return FBackend->RecordCount(); }
    QString FieldAsString(const QString& name) { return FBackend->FieldAsString(name); }
    int32_t FieldAsInteger(const QString& name) { return FBackend->FieldAsInteger(name); }
    float FieldAsFloat(const QString& name) { return FBackend->FieldAsFloat(name); }
    Currency FieldAsCurrency(const QString& name) { return FBackend->FieldAsCurrency(name); }
    TDateTime FieldAsDateTime(const QString& name) { return FBackend->FieldAsDateTime(name); }
    Variant FieldAsVariant(const QString& name) { return FBackend->FieldAsVariant(name); }
    double FieldAsDouble(const QString& name) { return FBackend->FieldAsDouble(name); }
    void SaveFieldToStream(const QString& name, QIODevice& stream) { FBackend->SaveFieldToStream(name, stream); }

    const TNvRegistry<TNvTransaction>& Transactions() const { return FTransactions; }
    const TNvRegistry<TNvDatabase>& Databases() const { return FDatabases; }
    void ForgetDatabase(TNvDatabase* db);
    void ForgetTransaction(TNvTransaction* t);

private:
    TNvIBSQL& EnsureIBBackend();

    QStringList FSQL;
    TNvDatabase* FDatabase = nullptr;
    TNvTransaction* FTransaction = nullptr;
    std::unique_ptr<TNvSQLType> FBackend;
    TNvRegistry<TNvTransaction> FTransactions;
    TNvRegistry<TNvDatabase> FDatabases;
};

// Runs a statement without parameters (the usual form for selects).
void ExecNvSQL(TNvSQL& q, const QString& text);

// ------------------------------------------------------------------ events

using TNvEventAlert = TIBEvents::TEventAlert;

// Abstract event backend: never registered, does nothing.
class TNvEventType {
public:
    virtual ~TNvEventType() = default;
    virtual bool GetRegistered() { return false; }
    virtual void SetRegistered(bool) {}
    virtual void SetEvents(const QStringList&) {}
    virtual void RegisterEvents() {}
    virtual void UnregisterEvents() {}
};

class TNvIBEvents : public TNvEventType {
public:
    explicit TNvIBEvents(QObject* owner);
    ~TNvIBEvents() override;
    bool GetRegistered() override;
    void SetRegistered(bool value) override;
    void SetEvents(const QStringList& names) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    TIBEvents* IBEvents() const { return FEvents; }

private:
    TIBEvents* FEvents;
};

class TNvEvents : public QObject {
public:
    explicit TNvEvents(QObject* owner = nullptr);
    ~TNvEvents() override;

    TNvDatabase* Database() const { return FDatabase; }
    // Passes the handler and the names to the backend: set both before the database.
    void SetDatabase(TNvDatabase* db);
    const QStringList& Events() const { return FEvents; }
    // Copies the names into the listener's own list; the backend is not told.
    void SetEvents(const QStringList& names) { FEvents = names; }
    bool Registered() { return FBackend->GetRegistered(); }
    void SetRegistered(bool value) { FBackend->SetRegistered(value); }
    void RegisterEvents() { FBackend->RegisterEvents(); }
    void UnregisterEvents() { FBackend->UnregisterEvents(); }
    TNvEventType* Backend() const { return FBackend.get(); }

    TNvEventAlert OnEventAlert;

    // The bound database is being destroyed.
    void DatabaseDestroyed(TNvDatabase* db);

private:
    TNvDatabase* FDatabase = nullptr;
    QStringList FEvents;
    std::unique_ptr<TNvEventType> FBackend;
};
