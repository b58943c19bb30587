#pragma once
// Connection and transaction components over the Firebird client.
// A plain file path as the database name opens the file with the embedded engine;
// "host/port:path" or "host:path" goes through a Firebird server.

#include "IBError.h"
#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Firebird { class IAttachment; class ITransaction; class IStatement; }

class TIBTransaction;
class TIBSQL;
class TIBEvents;
class TPreparedStatementCache;
// What a statement learnt of itself when it was prepared (its kind, its parameters' and columns'
// metadata and the layouts built from them), kept beside it so that the next statement of the
// same text takes it with the prepared statement instead of asking the client library again.
struct TPreparedShape;

// A prepared statement held for reuse, by the text it was prepared from.
struct TKeptStatement {
    QByteArray sql;
    size_t hash = 0;
    Firebird::IStatement* statement = nullptr;
    std::shared_ptr<TPreparedShape> shape;
    uint64_t lastUse = 0;
    // A statement that writes (anything but a select): a transaction's cache keeps it only until
    // that transaction ends, unless the transaction keeps writes (TIBTransaction::SetKeepsWrites).
    bool write = false;
};

class TIBDatabase : public QObject {
public:
    explicit TIBDatabase(QObject* owner = nullptr);
    ~TIBDatabase() override;

    // "path", "host:path" or "host/port:path".
    const QString& DatabaseName() const { return FDatabaseName; }
    void SetDatabaseName(const QString& name);
    // Whether the connection goes through a Firebird server rather than the embedded engine in
    // this process (asked of the connection when it is made).
    bool ThroughServer() const { return FThroughServer; }
    // Connection parameters as "name=value" lines: user_name, password, lc_ctype, sql_role_name.
    QStringList& Params() { return FParams; }
    const QStringList& Params() const { return FParams; }
    void SetParams(const QStringList& params) { FParams = params; }
    // The connection character set used when Params give no lc_ctype (UTF8 by default).
    const QString& CharacterSet() const { return FCharacterSet; }
    void SetCharacterSet(const QString& cs) { FCharacterSet = cs; }
    int SQLDialect() const { return FSQLDialect; }
    void SetSQLDialect(int dialect);
    bool LoginPrompt() const { return FLoginPrompt; }
    void SetLoginPrompt(bool v) { FLoginPrompt = v; }
    TIBTransaction* DefaultTransaction() const { return FDefaultTransaction; }
    void SetDefaultTransaction(TIBTransaction* t);

    bool Connected() const { return FAttachment != nullptr; }
    void SetConnected(bool value);
    void Open();
    // Ends every statement and rolls back every active transaction, then detaches.
    void Close();
    // Creates the database file named by DatabaseName and stays connected to it.
    // pageSize 0 leaves the engine's default; the default character set is set for the new file.
    void CreateDatabase(int pageSize = 0, const QString& defaultCharSet = QStringLiteral("UTF8"));
    // Drops the connected database.
    void DropDatabase();
    // Raises unless connected.
    void CheckActive() const;

    // Id of the connection character set (4 for UTF8).
    int CharSetId() const { return FCharSetId; }
    Firebird::IAttachment* Handle() const { return FAttachment; }

    std::function<void(TIBDatabase*)> OnAfterConnect;
    std::function<void(TIBDatabase*)> OnBeforeDisconnect;
    std::function<void(TIBDatabase*)> OnAfterDisconnect;

    // Bookkeeping of the components that use this connection.
    void AddTransaction(TIBTransaction* t);
    void RemoveTransaction(TIBTransaction* t);
    void AddSQLObject(TIBSQL* q);
    void RemoveSQLObject(TIBSQL* q);
    void AddEventsObject(TIBEvents* e);
    void RemoveEventsObject(TIBEvents* e);
    const std::vector<TIBTransaction*>& Transactions() const { return FTransactions; }

    // Prepared statements kept for reuse: a statement whose text changes, or that goes away,
    // leaves its prepared form here, and the next statement of the same text on this
    // connection takes it instead of asking the server to prepare it again. A statement is
    // held by one user at a time (a prepared statement has one cursor). At most
    // PreparedStatementLimit are kept; the one unused longest goes first. Metadata changes
    // (any DDL statement run through this connection), the end of any of its transactions (a
    // commit or rollback that does not retain) and closing the connection free them all, so
    // that no idle kept statement holds a table another user's change needs. A statement run
    // in a transaction that keeps its statements (TIBTransaction::SetKeepsStatements) is kept in
    // that transaction's cache instead, which outlives its commits.
    static constexpr int PreparedStatementLimit = 96;
    // How many this connection keeps (PreparedStatementLimit unless set; 0 keeps none).
    int KeptStatementLimit() const { return FKeptLimit; }
    void SetKeptStatementLimit(int limit);
    // A statement of the text for work in the transaction (its cache first, when it keeps
    // statements), or null; shape, when given, receives what was kept beside it (null when
    // nothing was).
    Firebird::IStatement* TakePreparedStatement(const QByteArray& sql, TIBTransaction* t = nullptr,
                                                std::shared_ptr<TPreparedShape>* shape = nullptr);
    void KeepPreparedStatement(const QByteArray& sql, Firebird::IStatement* statement, TIBTransaction* t = nullptr,
                               bool write = false, std::shared_ptr<TPreparedShape> shape = nullptr);
    // Frees the statements the connection keeps (not those of the statement caches).
    void FreePreparedStatements();
    // Frees those and the statements of every statement cache bound to the connection (a
    // change of the metadata, the connection closing).
    void FreeAllPreparedStatements();
    int KeptStatementCount() const { return int(FKept.size()); }

    // Client calls made through this connection's statements, for the benches: statements
    // prepared by the server, executions (a cursor opened, a transaction started or ended count
    // as one each) and rows fetched.
    struct TCallCounts {
        int64_t Prepares = 0;
        int64_t Executes = 0;
        int64_t Fetches = 0;
        int64_t Total() const { return Prepares + Executes + Fetches; }
    };
    TCallCounts& CallCounts() { return FCallCounts; }
    // Counts one client call ('P' a prepare, 'E' an execution, 'F' a fetch) of the statement or
    // transaction step named by what, and tells OnClientCall of it when that is set.
    void NoteClientCall(char kind, const QString& what)
    {
        ++(kind == 'P' ? FCallCounts.Prepares : kind == 'F' ? FCallCounts.Fetches : FCallCounts.Executes);
        if (OnClientCall)
            OnClientCall(kind, what);
    }
    // For the benches: where the calls go, statement by statement (unset: nothing is told).
    std::function<void(char kind, const QString& what)> OnClientCall;

private:
    std::vector<unsigned char> BuildDPB(bool forCreate, int pageSize, const QString& defaultCharSet);
    void Attach(bool create, int pageSize, const QString& defaultCharSet);
    void AfterDetach();
    static bool ReachesServer(Firebird::IAttachment* attachment);

    QString FDatabaseName;
    bool FThroughServer = false;
    QStringList FParams;
    QString FCharacterSet = QStringLiteral("UTF8");
    int FSQLDialect = 3;
    bool FLoginPrompt = false;
    int FCharSetId = 4;
    TIBTransaction* FDefaultTransaction = nullptr;
    Firebird::IAttachment* FAttachment = nullptr;
    std::vector<TIBTransaction*> FTransactions;
    std::vector<TIBSQL*> FSQLObjects;
    std::vector<TIBEvents*> FEventsObjects;
    friend class TPreparedStatementCache;
    std::vector<TKeptStatement> FKept;
    // The statement caches of transactions bound to this connection.
    std::vector<TPreparedStatementCache*> FCaches;
    uint64_t FKeptClock = 0;
    int FKeptLimit = PreparedStatementLimit;
    TCallCounts FCallCounts;
};

// The prepared statements a transaction keeps for the work done in it (see
// TIBTransaction::SetKeepsStatements): its reads stay prepared across its commits and rollbacks. A
// statement is prepared for the connection, not for a transaction: one whose transaction
// rolled back is used again as it is. Its writes go when the transaction ends, unless it keeps
// writes (TIBTransaction::SetKeepsWrites): a write prepared before another user changed the
// table (a check added, a trigger made or switched on or off) would go on storing rows without
// the change, while a read has nothing to keep. Bound to the connection of the statements it holds (a
// statement of another connection frees what it held first); freed when it goes, when its
// connection closes, and when the connection changes metadata.
class TPreparedStatementCache {
public:
    TPreparedStatementCache() = default;
    ~TPreparedStatementCache();
    TPreparedStatementCache(const TPreparedStatementCache&) = delete;
    TPreparedStatementCache& operator=(const TPreparedStatementCache&) = delete;

    TIBDatabase* Database() const { return FDatabase; }
    int Count() const { return int(FKept.size()); }
    // Frees the statements held.
    void Free();
    // Frees the writes held (the end of the transaction that made the cache).
    void FreeWrites();

private:
    friend class TIBDatabase;
    void Bind(TIBDatabase* db);
    void Unbind();
    TIBDatabase* FDatabase = nullptr;
    std::vector<TKeptStatement> FKept;
};

// Suspends the row events of a transaction for a stretch of bulk work, and restores the
// transaction's earlier setting when it goes.
class TRowEventsSuspension {
public:
    explicit TRowEventsSuspension(TIBTransaction& t);
    ~TRowEventsSuspension();
    TRowEventsSuspension(const TRowEventsSuspension&) = delete;
    TRowEventsSuspension& operator=(const TRowEventsSuspension&) = delete;

private:
    TIBTransaction& FTransaction;
    bool FWas;
};

// What a transaction that is still active does when its object is freed.
enum class TTransactionAction { TARollback, TACommit, TARollbackRetaining, TACommitRetaining };

class TIBTransaction : public QObject {
public:
    explicit TIBTransaction(QObject* owner = nullptr);
    ~TIBTransaction() override;

    TIBDatabase* DefaultDatabase() const { return FDatabase; }
    void SetDefaultDatabase(TIBDatabase* db);
    // Transaction parameters, one per line: "read_committed", "rec_version", "nowait",
    // "concurrency", "consistency", "wait", "read", "write", "no_rec_version", "lock_timeout=N".
    QStringList& Params() { return FParams; }
    const QStringList& Params() const { return FParams; }
    void SetParams(const QStringList& params);
    TTransactionAction DefaultAction() const { return FDefaultAction; }
    void SetDefaultAction(TTransactionAction a) { FDefaultAction = a; }

    bool InTransaction() const { return FHandle != nullptr; }
    void StartTransaction();
    void Commit();
    void CommitRetaining();
    void Rollback();
    void RollbackRetaining();
    // Raises unless the transaction is active.
    void CheckInTransaction() const;
    // Bulk work (tree rebuilds, data moves, imports, opening balances): while set, the event
    // triggers stay silent in this transaction (their events, posted once per row, would make
    // a large transaction's cost grow with the square of its rows), and REFRESH_ALL is posted
    // once with each transaction started (or retained) meanwhile, so every listener reads again
    // what the work changed when it commits. Takes effect at once in an active transaction.
    bool RowEventsSuspended() const { return FRowEventsSuspended; }
    void SetRowEventsSuspended(bool v);

    // A data module's transaction: the reads prepared for the work done in it stay
    // prepared across its commits and rollbacks (instead of going with the end of the
    // transaction, as the connection's other kept statements do), so that a module's every save
    // after the first prepares nothing. Off by default; switching it off frees them.
    bool KeepsStatements() const { return FStatementCache != nullptr; }
    void SetKeepsStatements(bool v);
    // Its cache keeps its writes across its commits and rollbacks too. Only for a database whose
    // structure (its checks, its triggers and their switches) is changed while no other user is
    // connected: a write prepared before another user's change would go on storing rows
    // without it. Off by default.
    bool KeepsWrites() const { return FKeepsWrites; }
    void SetKeepsWrites(bool v) { FKeepsWrites = v; }
    TPreparedStatementCache* StatementCache() const { return FStatementCache.get(); }
    // A short transaction of a module's work (a write committed at once, a read waiting for
    // other users) keeps its statements with those of the module's transaction: what it
    // prepares serves its next run. Nothing is shared when the other keeps no statements.
    void ShareStatementsOf(const TIBTransaction* other);

    Firebird::ITransaction* Handle() const { return FHandle; }
    // Changes whenever the server transaction behind this object changes (started, ended,
    // retained): what was taken in one transaction, a savepoint say, is told from the next
    // without asking the server.
    uint64_t Generation() const { return FGeneration; }

    void AddSQLObject(TIBSQL* q);
    void RemoveSQLObject(TIBSQL* q);

    // The parameter block for the given parameter lines; raises for an unknown parameter.
    static std::vector<unsigned char> BuildTPB(const QStringList& params);

private:
    friend class TIBDatabase;
    void EndTransaction(TTransactionAction action);
    void CloseCursors();
    // The connection goes away: roll back quietly and forget it.
    void DatabaseClosing();
    void ApplyRowEventsSuspension(bool suspended);

    TIBDatabase* FDatabase = nullptr;
    std::shared_ptr<TPreparedStatementCache> FStatementCache;
    // The cache is this transaction's own (not shared from another's): its end frees the writes.
    bool FOwnsStatementCache = false;
    bool FKeepsWrites = false;
    bool FRowEventsSuspended = false;
    QStringList FParams;
    std::vector<unsigned char> FTPB;
    QStringList FTPBParams; // what FTPB was built from (it is built again when they change)
    TTransactionAction FDefaultAction = TTransactionAction::TARollback;
    Firebird::ITransaction* FHandle = nullptr;
    uint64_t FGeneration = 0;
    std::vector<TIBSQL*> FSQLObjects;
};

// A termination signal (SIGTERM, SIGINT) leaves the connections to the program, which closes its
// company itself: the client library's own shutdown of every attachment on the signal is refused.
void KeepConnectionsOnTerminationSignal();
