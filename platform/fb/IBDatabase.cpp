/*
 * Manages Firebird connections, their transactions and the prepared statements kept for reuse. A
 * database holds plain pointers to the transactions, statements, event objects and caches that
 * registered with it, and each side unlinks itself when destroyed. Opening builds a parameter
 * block and attaches; closing first releases what depends on the attachment and detaches last. A
 * prepared statement is taken out of a store while in use and handed back afterwards, either to
 * the transaction's cache or to the database's own store. Ending a transaction closes its cursors,
 * advances its generation and empties the database's store, unless the transaction is retained.
 */
#include "IBDatabase.h"
#include "FbApi.h"
#include "IBEvents.h"
#include "IBSQL.h"
#include <ibase.h>
#include <algorithm>

using namespace Firebird;

namespace {

// An item is listed once however often it is added, so a single removal is enough.
template <typename T>
void IBListAdd(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

template <typename T>
void IBListRemove(std::vector<T*>& list, T* item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void IBAppendString(std::vector<unsigned char>& dpb, unsigned char tag, const QByteArray& value)
{
    // The length is stored in a single byte, which limits the value to 255 bytes of UTF-8, not 255
    // characters.
    if (value.size() > 255)
        throw EIBClientError(QStringLiteral("Connection parameter is too long"));
    dpb.push_back(tag);
    dpb.push_back((unsigned char)value.size());
    dpb.insert(dpb.end(), value.begin(), value.end());
}

void IBAppendInt(std::vector<unsigned char>& dpb, unsigned char tag, uint32_t value)
{
    dpb.push_back(tag);
    dpb.push_back(4);
    // Numbers go in with the lowest byte first, whatever the machine's own order: 8192 is written
    // as 0, 32, 0, 0 after the length byte 4.
    for (int i = 0; i < 4; ++i)
        dpb.push_back((unsigned char)((value >> (8 * i)) & 0xFF));
}

} // namespace

// ---------------------------------------------------------------- TIBDatabase

TIBDatabase::TIBDatabase(QObject* owner) : QObject(owner) {}

TIBDatabase::~TIBDatabase()
{
    try {
        if (Connected())
            Close();
    } catch (...) {
        // A destructor stays quiet; the connection is gone either way.
    }
    // The link is cut directly, because SetDefaultDatabase refuses a transaction that is still
    // active. This and the following loops keep the surviving objects from reaching a destroyed
    // database.
    for (auto* t : std::vector<TIBTransaction*>(FTransactions))
        if (t->FDatabase == this)
            t->FDatabase = nullptr;
    for (auto* q : std::vector<TIBSQL*>(FSQLObjects))
        q->DatabaseFreed(this);
    for (auto* e : std::vector<TIBEvents*>(FEventsObjects))
        e->DatabaseFreed(this);
    for (auto* c : std::vector<TPreparedStatementCache*>(FCaches))
        c->Unbind();
}

void TIBDatabase::SetDatabaseName(const QString& name)
{
    if (name == FDatabaseName)
        return;
    if (Connected())
        throw EIBClientError(QStringLiteral("Cannot change the database name of an open connection"));
    FDatabaseName = name;
}

void TIBDatabase::SetSQLDialect(int dialect)
{
    if (dialect < 1 || dialect > 3)
        throw EIBClientError(QStringLiteral("SQL dialect %1 is not supported").arg(dialect));
    FSQLDialect = dialect;
}

void TIBDatabase::SetDefaultTransaction(TIBTransaction* t)
{
    FDefaultTransaction = t;
    // A transaction without a database is adopted by this one; one that already has a database
    // keeps it.
    if (t && !t->DefaultDatabase())
        t->SetDefaultDatabase(this);
}

void TIBDatabase::SetConnected(bool value)
{
    if (value == Connected())
        return;
    if (value)
        Open();
    else
        Close();
}

void TIBDatabase::CheckActive() const
{
    if (!Connected())
        throw EIBClientError(QStringLiteral("Database not connected"));
}

std::vector<unsigned char> TIBDatabase::BuildDPB(bool forCreate, int pageSize, const QString& defaultCharSet)
{
    std::vector<unsigned char> dpb{isc_dpb_version1};
    QString lcType = FCharacterSet;
    for (const QString& line : FParams) {
        const QString t = line.trimmed();
        if (t.isEmpty())
            continue;
        // Only the first equals sign splits the line, so a value may contain more of them:
        // "user_name=a=b" gives the value "a=b". A line without one is a name with an empty value.
        const int eq = t.indexOf(QLatin1Char('='));
        const QString name = (eq < 0 ? t : t.left(eq)).trimmed().toLower();
        const QString value = eq < 0 ? QString() : t.mid(eq + 1);
        if (name == QLatin1String("user_name") || name == QLatin1String("user"))
            IBAppendString(dpb, isc_dpb_user_name, value.toUtf8());
        else if (name == QLatin1String("password"))
            IBAppendString(dpb, isc_dpb_password, value.toUtf8());
        else if (name == QLatin1String("lc_ctype"))
            lcType = value.trimmed();
        else if (name == QLatin1String("sql_role_name"))
            IBAppendString(dpb, isc_dpb_sql_role_name, value.toUtf8());
        else
            throw EIBClientError(QStringLiteral("Unknown connection parameter \"%1\"").arg(name));
    }
    // Resolved after the loop, because an lc_ctype line replaces FCharacterSet wherever it stands
    // in the list. An unknown name is refused here, before the server is contacted.
    FCharSetId = fbapi::CharSetId(lcType);
    if (FCharSetId < 0)
        throw EIBClientError(QStringLiteral("Unknown character set \"%1\"").arg(lcType));
    IBAppendString(dpb, isc_dpb_lc_ctype, lcType.toUtf8());
    IBAppendInt(dpb, isc_dpb_sql_dialect, uint32_t(FSQLDialect));
    if (forCreate) {
        if (pageSize > 0)
            IBAppendInt(dpb, isc_dpb_page_size, uint32_t(pageSize));
        if (!defaultCharSet.isEmpty())
            IBAppendString(dpb, isc_dpb_set_db_charset, defaultCharSet.toUtf8());
    }
    return dpb;
}

void TIBDatabase::Attach(bool create, int pageSize, const QString& defaultCharSet)
{
    // Opening an open database does nothing. CreateDatabase makes its own check first, since
    // returning silently there would look like a created database.
    if (Connected())
        return;
    if (FDatabaseName.isEmpty())
        throw EIBClientError(QStringLiteral("Database name is missing"));
    const std::vector<unsigned char> dpb = BuildDPB(create, pageSize, defaultCharSet);
    const QByteArray name = FDatabaseName.toUtf8();
    IProvider* provider = fbapi::Master()->getDispatcher();
    try {
        fbapi::Status st;
        FAttachment = fbapi::Call([&] {
            return create ? provider->createDatabase(st.get(), name.constData(), (unsigned)dpb.size(), dpb.data())
                          : provider->attachDatabase(st.get(), name.constData(), (unsigned)dpb.size(), dpb.data());
        });
    } catch (...) {
        // The dispatcher is a counted reference, so it has to be released on the failing path as
        // well as on the normal one.
        provider->release();
        throw;
    }
    provider->release();
    FThroughServer = ReachesServer(FAttachment);
    // Called last, so the handler finds the attachment and FThroughServer already set.
    if (OnAfterConnect)
        OnAfterConnect(this);
}

// The connection tells by its version strings: one for the embedded engine, one more for each
// server and network layer it goes through. The name cannot tell: a plain path the embedded
// engine cannot open (a file a server holds) is reached through the local server.
bool TIBDatabase::ReachesServer(Firebird::IAttachment* attachment)
{
    const unsigned char items[] = {isc_info_firebird_version, isc_info_end};
    unsigned char buffer[512] = {};
    try {
        fbapi::Status st;
        fbapi::Call([&] { attachment->getInfo(st.get(), sizeof(items), items, sizeof(buffer), buffer); });
    } catch (const EIBError&) {
        return true; // unknown: the server's own one-row execution is right either way
    }
    // A reply that begins with some other item, such as a truncation or error mark, is treated
    // like a failed query: the connection counts as going through a server.
    if (buffer[0] != isc_info_firebird_version)
        return true;
    // The item, its length in two bytes, then the number of strings.
    return buffer[3] != 1;
}

void TIBDatabase::Open()
{
    Attach(false, 0, QString());
}

void TIBDatabase::CreateDatabase(int pageSize, const QString& defaultCharSet)
{
    if (Connected())
        throw EIBClientError(QStringLiteral("Database is already connected"));
    Attach(true, pageSize, defaultCharSet);
}

void TIBDatabase::AfterDetach()
{
    if (OnAfterDisconnect)
        OnAfterDisconnect(this);
}

void TIBDatabase::Close()
{
    if (!Connected())
        return;
    if (OnBeforeDisconnect)
        OnBeforeDisconnect(this);
    if (!Connected()) // the handler may have closed it itself
        return;
    // Dependents let go of their handles while the attachment still exists, and the transactions
    // come after the statements that run in them. The loops walk copies, because an object may add
    // or remove itself in the registered list while it is being told.
    for (auto* e : std::vector<TIBEvents*>(FEventsObjects))
        e->DatabaseClosing();
    for (auto* q : std::vector<TIBSQL*>(FSQLObjects))
        q->FreeHandle();
    FreeAllPreparedStatements();
    for (auto* t : std::vector<TIBTransaction*>(FTransactions))
        t->DatabaseClosing();
    IAttachment* att = FAttachment;
    // Cleared before the call, so the database counts as closed even when detaching fails, and a
    // second Close does not touch the old handle.
    FAttachment = nullptr;
    try {
        fbapi::Status st;
        fbapi::Call([&] { att->detach(st.get()); });
    } catch (...) {
        // A lost connection cannot be detached cleanly; let its handle go.
        att->release();
        AfterDetach();
        throw;
    }
    AfterDetach();
}

// Unlike Close, this forgets the attachment only after the server has agreed. A refused drop
// therefore leaves the connection open, but its statements are already freed and its transactions
// rolled back. OnBeforeDisconnect is not called.
void TIBDatabase::DropDatabase()
{
    CheckActive();
    for (auto* e : std::vector<TIBEvents*>(FEventsObjects))
        e->DatabaseClosing();
    for (auto* q : std::vector<TIBSQL*>(FSQLObjects))
        q->FreeHandle();
    FreeAllPreparedStatements();
    for (auto* t : std::vector<TIBTransaction*>(FTransactions))
        t->DatabaseClosing();
    fbapi::Status st;
    fbapi::Call([&] { FAttachment->dropDatabase(st.get()); });
    FAttachment = nullptr;
    AfterDetach();
}

namespace {

// A successful free also gives up the interface, so release is called only when the free failed.
void IBFreeStatement(IStatement* s)
{
    try {
        fbapi::Status st;
        fbapi::Call([&] { s->free(st.get()); });
    } catch (...) {
        s->release();
    }
}

// Hands over a kept statement and removes it from the store, so the caller owns it and nobody else
// can be given the same one. The hash is compared first to avoid most text comparisons, but the
// text decides. The gap is filled with the last entry, so position says nothing about age.
IStatement* IBTakeKept(std::vector<TKeptStatement>& kept, const QByteArray& sql, size_t h,
                       std::shared_ptr<TPreparedShape>* shape)
{
    for (size_t i = 0; i < kept.size(); ++i) {
        if (kept[i].hash == h && kept[i].sql == sql) {
            IStatement* s = kept[i].statement;
            if (shape)
                *shape = std::move(kept[i].shape);
            kept[i] = std::move(kept.back());
            kept.pop_back();
            return s;
        }
    }
    return nullptr;
}

void IBFreeKept(std::vector<TKeptStatement>& list, bool connected)
{
    // The list is emptied before the server is called, so no entry can be found or freed a second
    // time. Without a connection only the local interface is released.
    std::vector<TKeptStatement> kept;
    kept.swap(list);
    for (TKeptStatement& k : kept) {
        if (connected)
            IBFreeStatement(k.statement);
        else
            k.statement->release();
    }
}

} // namespace

IStatement* TIBDatabase::TakePreparedStatement(const QByteArray& sql, TIBTransaction* t,
                                              std::shared_ptr<TPreparedShape>* shape)
{
    // Cleared first, so that a miss cannot leave the caller with the shape of an earlier
    // statement.
    if (shape)
        shape->reset();
    const size_t h = qHash(sql);
    // The transaction's cache is searched before the database's store. A cache bound to another
    // database is passed over, since its statements belong to a different attachment.
    if (TPreparedStatementCache* c = t ? t->StatementCache() : nullptr; c && c->FDatabase == this)
        if (IStatement* s = IBTakeKept(c->FKept, sql, h, shape))
            return s;
    return IBTakeKept(FKept, sql, h, shape);
}

// Takes over the statement in each case: it is stored, freed on the server when the limit is zero,
// or just released when the connection is closed. The caller must not use it afterwards.
void TIBDatabase::KeepPreparedStatement(const QByteArray& sql, IStatement* statement, TIBTransaction* t, bool write,
                                        std::shared_ptr<TPreparedShape> shape)
{
    if (!statement)
        return;
    if (!Connected()) {
        statement->release();
        return;
    }
    if (FKeptLimit <= 0) {
        IBFreeStatement(statement);
        return;
    }
    TPreparedStatementCache* cache = t ? t->StatementCache() : nullptr;
    // Binding to a different database first frees the statements the cache holds for the old one,
    // so a cache never mixes two attachments.
    if (cache)
        cache->Bind(this);
    std::vector<TKeptStatement>& kept = cache ? cache->FKept : FKept;
    // A full store gives up its least recently used entry. With a limit of 2 and lastUse values 5
    // and 3, the entry with 3 goes. The limit applies to each store separately, not to their sum.
    if (int(kept.size()) >= FKeptLimit) {
        size_t oldest = 0;
        for (size_t i = 1; i < kept.size(); ++i)
            if (kept[i].lastUse < kept[oldest].lastUse)
                oldest = i;
        IStatement* s = kept[oldest].statement;
        kept[oldest] = std::move(kept.back());
        kept.pop_back();
        IBFreeStatement(s);
    }
    // The clock rises with each statement handed in, so lastUse orders entries by their return.
    // The write flag is what FreeWrites later selects by.
    kept.push_back(TKeptStatement{sql, size_t(qHash(sql)), statement, std::move(shape), ++FKeptClock, write});
}

void TIBDatabase::SetKeptStatementLimit(int limit)
{
    FKeptLimit = std::max(0, limit);
    // A store above the new limit is emptied completely rather than trimmed; one that fits is left
    // alone.
    if (int(FKept.size()) > FKeptLimit)
        FreePreparedStatements();
    for (TPreparedStatementCache* c : FCaches)
        if (c->Count() > FKeptLimit)
            c->Free();
}

// Empties only the database's own store. The caches of transactions are reached through
// FreeAllPreparedStatements.
void TIBDatabase::FreePreparedStatements()
{
    IBFreeKept(FKept, Connected());
}

void TIBDatabase::FreeAllPreparedStatements()
{
    FreePreparedStatements();
    for (TPreparedStatementCache* c : std::vector<TPreparedStatementCache*>(FCaches))
        c->Free();
}

// ---------------------------------------------------------------- TPreparedStatementCache

TPreparedStatementCache::~TPreparedStatementCache()
{
    // Must precede Unbind: without its database the cache cannot tell that it is connected, and
    // would release its statements without freeing them on the server.
    Free();
    Unbind();
}

void TPreparedStatementCache::Free()
{
    IBFreeKept(FKept, FDatabase && FDatabase->Connected());
}

void TPreparedStatementCache::FreeWrites()
{
    std::vector<TKeptStatement> writes;
    for (size_t i = 0; i < FKept.size();) {
        if (FKept[i].write) {
            writes.push_back(std::move(FKept[i]));
            // The index stays where it is, because the entry moved into this place has not been
            // examined yet.
            FKept[i] = std::move(FKept.back());
            FKept.pop_back();
        } else {
            ++i;
        }
    }
    IBFreeKept(writes, FDatabase && FDatabase->Connected());
}

// Cuts the link on both sides but leaves the entries alone, so they have to be freed beforehand.
void TPreparedStatementCache::Unbind()
{
    if (!FDatabase)
        return;
    auto& caches = FDatabase->FCaches;
    caches.erase(std::remove(caches.begin(), caches.end(), this), caches.end());
    FDatabase = nullptr;
}

void TPreparedStatementCache::Bind(TIBDatabase* db)
{
    if (db == FDatabase)
        return;
    Free();
    Unbind();
    FDatabase = db;
    if (db)
        db->FCaches.push_back(this);
}

void TIBDatabase::AddTransaction(TIBTransaction* t) { IBListAdd(FTransactions, t); }
void TIBDatabase::RemoveTransaction(TIBTransaction* t)
{
    IBListRemove(FTransactions, t);
    // Keeps the default from pointing at a transaction that has left the database or is being
    // destroyed.
    if (FDefaultTransaction == t)
        FDefaultTransaction = nullptr;
}
void TIBDatabase::AddSQLObject(TIBSQL* q) { IBListAdd(FSQLObjects, q); }
void TIBDatabase::RemoveSQLObject(TIBSQL* q) { IBListRemove(FSQLObjects, q); }
void TIBDatabase::AddEventsObject(TIBEvents* e) { IBListAdd(FEventsObjects, e); }
void TIBDatabase::RemoveEventsObject(TIBEvents* e) { IBListRemove(FEventsObjects, e); }

// ---------------------------------------------------------------- TIBTransaction

TIBTransaction::TIBTransaction(QObject* owner) : QObject(owner) {}

TIBTransaction::~TIBTransaction()
{
    if (InTransaction()) {
        try {
            // A retaining default is turned into its plain form, because a retained transaction
            // would still be running when its object is gone.
            EndTransaction(FDefaultAction == TTransactionAction::TACommit || FDefaultAction == TTransactionAction::TACommitRetaining
                               ? TTransactionAction::TACommit
                               : TTransactionAction::TARollback);
        } catch (...) {
            // Quiet in a destructor; a failed commit leaves the server to roll back.
            if (FHandle) {
                FHandle->release();
                FHandle = nullptr;
            }
        }
    }
    // Runs after the end of the transaction, which still needs the registered statements to close
    // their cursors.
    for (auto* q : std::vector<TIBSQL*>(FSQLObjects))
        q->TransactionFreed(this);
    if (FDatabase)
        FDatabase->RemoveTransaction(this);
}

void TIBTransaction::SetDefaultDatabase(TIBDatabase* db)
{
    if (db == FDatabase)
        return;
    if (InTransaction())
        throw EIBClientError(QStringLiteral("Cannot change the database of an active transaction"));
    if (FDatabase)
        FDatabase->RemoveTransaction(this);
    FDatabase = db;
    if (db)
        db->AddTransaction(this);
}

void TIBTransaction::SetParams(const QStringList& params)
{
    FParams = params;
}

std::vector<unsigned char> TIBTransaction::BuildTPB(const QStringList& params)
{
    static const struct { const char* name; unsigned char tag; } known[] = {
        {"consistency", isc_tpb_consistency}, {"concurrency", isc_tpb_concurrency},
        {"shared", isc_tpb_shared}, {"protected", isc_tpb_protected}, {"exclusive", isc_tpb_exclusive},
        {"wait", isc_tpb_wait}, {"nowait", isc_tpb_nowait}, {"read", isc_tpb_read}, {"write", isc_tpb_write},
        {"read_committed", isc_tpb_read_committed}, {"rec_version", isc_tpb_rec_version},
        {"no_rec_version", isc_tpb_no_rec_version}, {"no_auto_undo", isc_tpb_no_auto_undo},
        {"autocommit", isc_tpb_autocommit}, {"ignore_limbo", isc_tpb_ignore_limbo},
    };
    std::vector<unsigned char> tpb{isc_tpb_version3};
    for (const QString& line : params) {
        QString p = line.trimmed().toLower();
        if (p.isEmpty())
            continue;
        // Both spellings are accepted: "isc_tpb_nowait" loses its eight-character prefix and is
        // looked up as "nowait".
        if (p.startsWith(QLatin1String("isc_tpb_")))
            p = p.mid(8);
        if (p.startsWith(QLatin1String("lock_timeout"))) {
            const int eq = p.indexOf(QLatin1Char('='));
            bool ok = false;
            // Without an equals sign ok stays false, so a bare lock_timeout is refused like one
            // with a malformed number. "lock_timeout=10" appends the tag, the length 4 and the
            // bytes 10, 0, 0, 0.
            const uint v = eq < 0 ? 0 : p.mid(eq + 1).trimmed().toUInt(&ok);
            if (!ok)
                throw EIBClientError(QStringLiteral("Transaction parameter \"%1\" needs a number").arg(line.trimmed()));
            tpb.push_back(isc_tpb_lock_timeout);
            tpb.push_back(4);
            for (int i = 0; i < 4; ++i)
                tpb.push_back((unsigned char)((v >> (8 * i)) & 0xFF));
            continue;
        }
        bool found = false;
        for (const auto& k : known) {
            if (p == QLatin1String(k.name)) {
                tpb.push_back(k.tag);
                found = true;
                break;
            }
        }
        if (!found)
            throw EIBClientError(QStringLiteral("Unknown transaction parameter \"%1\"").arg(line.trimmed()));
    }
    return tpb;
}

void TIBTransaction::CheckInTransaction() const
{
    if (!InTransaction())
        throw EIBClientError(QStringLiteral("Transaction not active"));
}

void TIBTransaction::StartTransaction()
{
    if (InTransaction())
        throw EIBClientError(QStringLiteral("Transaction is already active"));
    if (!FDatabase)
        throw EIBClientError(QStringLiteral("Transaction has no database"));
    FDatabase->CheckActive();
    // Writes a transaction sharing the cache kept meanwhile are not carried into this one.
    if (FOwnsStatementCache && FStatementCache && !FKeepsWrites)
        FStatementCache->FreeWrites();
    // The block is built again only when the parameters have changed. FTPBParams is stored after a
    // successful build, so a bad parameter is reported at each start until it is corrected.
    if (FTPB.empty() || FTPBParams != FParams) {
        FTPB = BuildTPB(FParams);
        FTPBParams = FParams;
    }
    // Told before the call, as executions are, so that a bench timing the calls gives the start
    // its own time.
    FDatabase->NoteClientCall('E', QStringLiteral("start transaction"));
    fbapi::Status st;
    FHandle = fbapi::Call([&] {
        return FDatabase->Handle()->startTransaction(st.get(), (unsigned)FTPB.size(), FTPB.data());
    });
    // A new number for each start lets holders of an older one see that their transaction is over.
    ++FGeneration;
    if (FRowEventsSuspended) {
        try {
            ApplyRowEventsSuspension(true);
        } catch (...) {
            // A transaction that cannot suspend its row events must not go on without the
            // suspension, so it is undone and the start fails as a whole.
            try {
                fbapi::Status st2;
                fbapi::Call([&] { FHandle->rollback(st2.get()); });
            } catch (...) {
                FHandle->release();
            }
            FHandle = nullptr;
            throw;
        }
    }
}

void TIBTransaction::SetKeepsStatements(bool v)
{
    if (v == KeepsStatements())
        return;
    if (v)
        FStatementCache = std::make_shared<TPreparedStatementCache>();
    else
        FStatementCache.reset();
    FOwnsStatementCache = v;
}

void TIBTransaction::ShareStatementsOf(const TIBTransaction* other)
{
    FStatementCache = other ? other->FStatementCache : nullptr;
    // A borrower does not own the cache, so its start and end leave the write statements in it
    // alone.
    FOwnsStatementCache = false;
}

void TIBTransaction::SetRowEventsSuspended(bool v)
{
    if (v == FRowEventsSuspended)
        return;
    // Outside a transaction the wish is only noted, and StartTransaction applies it. Inside one
    // the server is told first, so a failed call leaves the flag as it was.
    if (InTransaction())
        ApplyRowEventsSuspension(v);
    FRowEventsSuspended = v;
}

void TIBTransaction::ApplyRowEventsSuspension(bool suspended)
{
    // The event triggers read SUSPEND_ROW_EVENTS of the transaction's context.
    static const QByteArray on = QByteArrayLiteral(
        "execute block as declare variable r integer; begin "
        "r = rdb$set_context('USER_TRANSACTION', 'SUSPEND_ROW_EVENTS', '1'); post_event 'REFRESH_ALL'; end");
    static const QByteArray off = QByteArrayLiteral(
        "execute block as declare variable r integer; begin "
        "r = rdb$set_context('USER_TRANSACTION', 'SUSPEND_ROW_EVENTS', null); end");
    // Firebird delivers posted events at commit, so the REFRESH_ALL posted when suspending reaches
    // listeners only if the work is committed. The context variable belongs to the transaction,
    // which is why each new one has to be told again.
    const QByteArray& sql = suspended ? on : off;
    fbapi::Status st;
    fbapi::Call([&] {
        FDatabase->Handle()->execute(st.get(), FHandle, (unsigned)sql.size(), sql.constData(),
                                     (unsigned)FDatabase->SQLDialect(), nullptr, nullptr, nullptr, nullptr);
    });
    FDatabase->NoteClientCall('E', suspended ? QStringLiteral("suspend row events") : QStringLiteral("resume row events"));
}

TRowEventsSuspension::TRowEventsSuspension(TIBTransaction& t) : FTransaction(t), FWas(t.RowEventsSuspended())
{
    t.SetRowEventsSuspended(true);
}

TRowEventsSuspension::~TRowEventsSuspension()
{
    try {
        // Restores the earlier state instead of simply resuming, so suspensions can be nested: an
        // inner one finds FWas true and leaves the events suspended for the outer one.
        FTransaction.SetRowEventsSuspended(FWas);
    } catch (...) {
        // The transaction failed meanwhile; its end forgets the context anyway.
    }
}

void TIBTransaction::CloseCursors()
{
    for (auto* q : std::vector<TIBSQL*>(FSQLObjects))
        q->Close();
}

void TIBTransaction::EndTransaction(TTransactionAction action)
{
    CheckInTransaction();
    const bool retaining = action == TTransactionAction::TACommitRetaining || action == TTransactionAction::TARollbackRetaining;
    // Retaining keeps the transaction's context and its open cursors usable, so they are closed
    // only at a real end.
    if (!retaining)
        CloseCursors();
    if (FDatabase)
        FDatabase->NoteClientCall('E', retaining ? QStringLiteral("retain transaction") : QStringLiteral("end transaction"));
    // The writes of its cache go with the transaction (also when the call fails), unless it keeps
    // writes; its reads stay.
    if (!retaining && FOwnsStatementCache && FStatementCache && !FKeepsWrites)
        FStatementCache->FreeWrites();
    // A commit or rollback, retaining or not, ends the server's transaction (a retained one goes
    // on under a new number), and a failed rollback is taken as an end too. A commit the server
    // refuses (a trigger run at commit that fails) leaves the transaction as it was, savepoints
    // and all: it keeps its generation, so that a savepoint taken in it can still be undone.
    const uint64_t generation = FGeneration++;
    const bool commit = action == TTransactionAction::TACommit || action == TTransactionAction::TACommitRetaining;
    fbapi::Status st;
    try {
        fbapi::Call([&] {
            switch (action) {
            // A successful commit or rollback consumes the interface, so the handle is forgotten
            // without a release. If the call throws, the assignment is skipped and the handle is
            // still there for the code below.
            case TTransactionAction::TACommit: FHandle->commit(st.get()); FHandle = nullptr; break;
            case TTransactionAction::TARollback: FHandle->rollback(st.get()); FHandle = nullptr; break;
            case TTransactionAction::TACommitRetaining: FHandle->commitRetaining(st.get()); break;
            case TTransactionAction::TARollbackRetaining: FHandle->rollbackRetaining(st.get()); break;
            }
        });
    } catch (...) {
        // With generation 7, the number is 8 during the call and returns to 7 when the commit is
        // refused.
        if (commit && FHandle)
            FGeneration = generation;
        // Only a failed plain rollback is absorbed. A failed commit or a failed retaining call
        // reaches the caller, with the handle still in place.
        if (action != TTransactionAction::TARollback || !FHandle)
            throw;
        // A rollback the server cannot take (the connection is gone) has nothing left to undo:
        // the server drops the work of a lost connection. The transaction is over here as well,
        // so that the window that discards it can close.
        FHandle->release();
        FHandle = nullptr;
    }
    // Statements kept for reuse hold the tables and procedures they name; once a transaction has
    // ended they are let go, so another user's metadata change never waits on idle statements.
    if (!retaining && FDatabase)
        FDatabase->FreePreparedStatements();
    // The work goes on in the retained transaction: it announces itself once more.
    if (retaining && FRowEventsSuspended)
        ApplyRowEventsSuspension(true);
}

void TIBTransaction::Commit() { EndTransaction(TTransactionAction::TACommit); }
void TIBTransaction::CommitRetaining() { EndTransaction(TTransactionAction::TACommitRetaining); }
void TIBTransaction::Rollback() { EndTransaction(TTransactionAction::TARollback); }
void TIBTransaction::RollbackRetaining() { EndTransaction(TTransactionAction::TARollbackRetaining); }

// Uncommitted work is rolled back whatever FDefaultAction says, so whoever closes the database
// must commit beforehand. Errors are swallowed, because Close still has to deal with the remaining
// transactions and detach.
void TIBTransaction::DatabaseClosing()
{
    if (!FHandle)
        return;
    CloseCursors();
    ++FGeneration;
    try {
        fbapi::Status st;
        fbapi::Call([&] { FHandle->rollback(st.get()); });
        FHandle = nullptr;
    } catch (...) {
        FHandle->release();
        FHandle = nullptr;
    }
}

void TIBTransaction::AddSQLObject(TIBSQL* q) { IBListAdd(FSQLObjects, q); }
void TIBTransaction::RemoveSQLObject(TIBSQL* q) { IBListRemove(FSQLObjects, q); }

namespace {

int RefuseShutdownOnSignal(const int reason, const int /*mask*/, void* /*arg*/)
{
    // For a confirmation callback, a nonzero answer stops the client library's shutdown. Only the
    // signal reason is refused; shutdowns for other reasons go ahead.
    return reason == fb_shutrsn_signal ? 1 : 0;
}

} // namespace

// The callback is registered with the client library for the whole process, not for a single
// connection.
void KeepConnectionsOnTerminationSignal()
{
    ISC_STATUS_ARRAY status{};
    fb_shutdown_callback(status, RefuseShutdownOnSignal, fb_shut_confirmation, nullptr);
}
