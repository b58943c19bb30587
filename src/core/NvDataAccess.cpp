/*
 * Routes connections, transactions, statements and event listeners to backend objects, which wrap
 * the Firebird components. Transactions, statements and listeners start on a neutral backend that
 * does nothing, and SetDatabase swaps in the Firebird one. The usual order is to bind the
 * transaction to the database, then the statement to both, start the transaction, run ExecSQL and
 * read the fields through the cursor. Registries on both ends of a binding let either object be
 * destroyed first: the one going away tells the others to forget it before its backend is freed.
 */
#include "NvDataAccess.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include <QtCore/QIODevice>
#include <algorithm>

// ================================================================== TNvFirebird

TNvFirebird::TNvFirebird(QObject* connectionOwner)
    : FDatabase(new TIBDatabase(connectionOwner)), FOwned(true)
{
    // Inside a constructor this virtual call runs the version of this class. The new object is not
    // connected yet, so the settings take effect.
    Setup();
}

TNvFirebird::~TNvFirebird()
{
    // An adopted object is neither closed nor freed here; its owner does that. Errors from Close
    // are swallowed because an exception leaving a destructor would end the program.
    if (FDatabase && FOwned) {
        try {
            if (FDatabase->Connected())
                FDatabase->Close();
        } catch (...) {
        }
        delete FDatabase;
    }
    FDatabase = nullptr;
}

bool TNvFirebird::GetConnected()
{
    return FDatabase && FDatabase->Connected();
}

void TNvFirebird::SetConnected(bool value)
{
    // The pointer is null after DetachDatabase on an adopted object, or after adopting null.
    // GetConnected then answers false, while a change of state raises.
    if (!FDatabase)
        throw EIBClientError(QStringLiteral("The connection has no database object"));
    FDatabase->SetConnected(value);
}

void TNvFirebird::Setup()
{
    if (FDatabase && !FDatabase->Connected()) {
        FDatabase->SetSQLDialect(3);
        FDatabase->SetLoginPrompt(false);
    }
}

void TNvFirebird::AdoptDatabase(TIBDatabase* db)
{
    // Adopting the object already held must change nothing: going on would delete it and then
    // store the dangling pointer. It also leaves ownership as it was.
    if (db == FDatabase)
        return;
    if (FDatabase && FOwned) {
        // If Close raises, the current object is still in place and still owned, because the
        // members change only further down.
        if (FDatabase->Connected())
            FDatabase->Close();
        delete FDatabase;
    }
    FDatabase = db;
    // Setup is not run for the adopted object, so it keeps its own dialect and login prompt
    // settings.
    FOwned = false;
}

void TNvFirebird::DetachDatabase()
{
    // An owned object stays, since forgetting it here would leave nobody to free it.
    if (!FOwned)
        FDatabase = nullptr;
}

// ================================================================== TNvDatabase

TNvDatabase::TNvDatabase(QObject* owner, TDatabaseType type) : QObject(owner), FDatabaseType(type)
{
    if (type == TDatabaseType::Firebird)
        FBackend = std::make_unique<TNvFirebird>(this);
}

TNvDatabase::~TNvDatabase()
{
    // Bound components are released and listeners told while the backend still exists, because a
    // listener may have to unregister its events over this connection. The loop walks a copy of
    // the list, so it stays valid if a listener takes itself out of FNotify.
    ReleaseAllTransactions();
    ReleaseAllSQLs();
    ReleaseAllQueries();
    for (TNvEvents* e : std::vector<TNvEvents*>(FNotify))
        e->DatabaseDestroyed(this);
    FNotify.clear();
    FBackend.reset();
}

TNvFirebird* TNvDatabase::Firebird() const
{
    // The static cast relies on the constructor, which creates a TNvFirebird for this kind.
    return FDatabaseType == TDatabaseType::Firebird ? static_cast<TNvFirebird*>(FBackend.get()) : nullptr;
}

TIBDatabase* TNvDatabase::IBDatabase() const
{
    TNvFirebird* fb = Firebird();
    return fb ? fb->IBDatabase() : nullptr;
}

void TNvDatabase::SetDatabaseName(const QString& value)
{
    FDatabaseName = value;
    if (TIBDatabase* db = IBDatabase())
        db->SetDatabaseName(value);
}

void TNvDatabase::RebuildParams()
{
    if (TIBDatabase* db = IBDatabase()) {
        // The whole list is rewritten from the two stored values, so other lines added to it are
        // lost at the next change of user or password. Setting the user "A" first gives
        // "user_name=A" and "password=" with nothing after it; setting the password then fills in
        // the second line.
        db->Params().clear();
        db->Params() << QStringLiteral("user_name=%1").arg(FUserName) << QStringLiteral("password=%1").arg(FPassword);
    }
}

void TNvDatabase::SetUserName(const QString& value)
{
    FUserName = value;
    RebuildParams();
}

void TNvDatabase::SetPassword(const QString& value)
{
    FPassword = value;
    RebuildParams();
}

QStringList TNvDatabase::ConnectionParams() const
{
    TIBDatabase* db = IBDatabase();
    return db ? db->Params() : QStringList();
}

bool TNvDatabase::Connected() const
{
    return FBackend && FBackend->GetConnected();
}

void TNvDatabase::SetConnected(bool value)
{
    if (!FBackend)
        return;
    // The backend's copies are refreshed only while disconnected, so a change made during a
    // connection reaches them at the next call made after it has closed.
    if (!FBackend->GetConnected()) {
        FBackend->UserName = FUserName;
        FBackend->Password = FPassword;
        FBackend->DatabaseName = FDatabaseName;
    }
    FBackend->SetConnected(value);
}

// Adding a component twice returns the slot it already has, so binding again to the same database
// makes no second entry.
int TNvDatabase::AddTransaction(TNvTransaction* t) { return FTransactions.Add(t); }
int TNvDatabase::AddSQL(TNvSQL* q) { return FSQLs.Add(q); }
int TNvDatabase::AddQuery(QObject* q) { return FQueries.Add(q); }

void TNvDatabase::ReleaseTransaction(int index)
{
    // The component is read before its slot is emptied, or there would be nobody left to tell. An
    // index out of range gives null here and changes nothing.
    TNvTransaction* t = FTransactions.At(index);
    FTransactions.Clear(index);
    if (t)
        t->ForgetDatabase(this);
}

void TNvDatabase::ReleaseSQL(int index)
{
    TNvSQL* q = FSQLs.At(index);
    FSQLs.Clear(index);
    if (q)
        q->ForgetDatabase(this);
}

void TNvDatabase::ReleaseQuery(int index)
{
    // Queries are held as plain QObject references, so there is no link on their side to drop.
    FQueries.Clear(index);
}

void TNvDatabase::ReleaseAllTransactions()
{
    // Releasing empties a slot without shrinking the list, so indexes stay valid during the loop.
    // With slots 0 to 2 and slot 1 empty, all three are visited and the empty one is passed over.
    for (int i = 0; i < FTransactions.Capacity(); ++i)
        ReleaseTransaction(i);
}

void TNvDatabase::ReleaseAllSQLs()
{
    for (int i = 0; i < FSQLs.Capacity(); ++i)
        ReleaseSQL(i);
}

void TNvDatabase::ReleaseAllQueries()
{
    for (int i = 0; i < FQueries.Capacity(); ++i)
        ReleaseQuery(i);
}

void TNvDatabase::AddFreeNotification(TNvEvents* e)
{
    if (std::find(FNotify.begin(), FNotify.end(), e) == FNotify.end())
        FNotify.push_back(e);
}

void TNvDatabase::RemoveFreeNotification(TNvEvents* e)
{
    FNotify.erase(std::remove(FNotify.begin(), FNotify.end(), e), FNotify.end());
}

// ================================================================== TNvIBtransaction

TNvIBtransaction::TNvIBtransaction(QObject* owner) : FTransaction(new TIBTransaction(owner)), FOwned(true)
{
    // Under these settings a statement sees what others have committed, and a lock conflict fails
    // at once instead of waiting. Work left uncommitted is rolled back by default.
    FTransaction->Params().clear();
    FTransaction->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    FTransaction->SetDefaultAction(TTransactionAction::TARollback);
}

TNvIBtransaction::~TNvIBtransaction()
{
    if (FOwned)
        delete FTransaction; // rolls back when still active
    FTransaction = nullptr;
}

bool TNvIBtransaction::InTransaction() { return FTransaction && FTransaction->InTransaction(); }

void TNvIBtransaction::StartTransaction()
{
    // Starting without a transaction object raises, whereas the commit and rollback calls do
    // nothing in that state. A caller thus learns of the missing object before it writes anything.
    if (!FTransaction)
        throw EIBClientError(QStringLiteral("The transaction has no transaction object"));
    FTransaction->StartTransaction();
}

void TNvIBtransaction::Commit() { if (FTransaction) FTransaction->Commit(); }
void TNvIBtransaction::CommitRetaining() { if (FTransaction) FTransaction->CommitRetaining(); }
void TNvIBtransaction::Rollback() { if (FTransaction) FTransaction->Rollback(); }
void TNvIBtransaction::RollbackRetaining() { if (FTransaction) FTransaction->RollbackRetaining(); }

void TNvIBtransaction::AdoptTransaction(TIBTransaction* t)
{
    if (t == FTransaction)
        return;
    // Freeing the owned object rolls back its work if it is still active, so commit before
    // adopting another. The adopted one keeps its own parameters and default action.
    if (FOwned)
        delete FTransaction;
    FTransaction = t;
    FOwned = false;
}

void TNvIBtransaction::DetachTransaction()
{
    if (!FOwned)
        FTransaction = nullptr;
}

// ================================================================== TNvTransaction

TNvTransaction::TNvTransaction(QObject* owner) : QObject(owner), FBackend(std::make_unique<TNvTransactionType>()) {}

TNvTransaction::~TNvTransaction()
{
    // Items returns a copy, which matters because ReleaseTransaction calls back into
    // ForgetDatabase and changes FDatabases during the loop.
    for (TNvDatabase* db : FDatabases.Items()) {
        const int i = db->IndexOfTransaction(this);
        if (i >= 0)
            db->ReleaseTransaction(i);
    }
    for (TNvSQL* q : FSQLs.Items())
        q->ForgetTransaction(this);
    FBackend.reset();
}

TIBTransaction* TNvTransaction::IBTransaction() const
{
    auto* ib = dynamic_cast<TNvIBtransaction*>(FBackend.get());
    return ib ? ib->IBTransaction() : nullptr;
}

void TNvTransaction::SetDatabase(TNvDatabase* db)
{
    // Null clears only the current database: the registry entries and the backend stay. Binding to
    // a second database likewise keeps the first one registered, so the destruction of either is
    // still noticed.
    FDatabase = db;
    if (!db)
        return;
    if (db->DatabaseType() == TDatabaseType::Firebird) {
        // The backend is replaced only on the first binding. Later ones keep the same Firebird
        // transaction object, so statements already pointing at it remain attached.
        if (!dynamic_cast<TNvIBtransaction*>(FBackend.get()))
            FBackend = std::make_unique<TNvIBtransaction>(this);
        static_cast<TNvIBtransaction*>(FBackend.get())->IBTransaction()->SetDefaultDatabase(db->IBDatabase());
    }
    db->AddTransaction(this);
    FDatabases.Add(db);
}

void TNvTransaction::ForgetDatabase(TNvDatabase* db)
{
    FDatabases.Remove(db);
    if (FDatabase == db)
        FDatabase = nullptr;
}

// ================================================================== parameters

namespace {
QString NvParamName(const QString& name)
{
    // A name of 120 characters keeps its first 100, and ExecSQL looks the parameter up under that
    // shortened name.
    return name.left(TNvParamList::MaxNameLength);
}
} // namespace

std::unique_ptr<TNvParamList> TNvParamList::String(const QString& name, const QString& v)
{
    auto p = std::make_unique<TNvParamList>();
    p->Name = NvParamName(name);
    p->Kind = TNvParamKind::pkString;
    p->AsString = v;
    return p;
}

std::unique_ptr<TNvParamList> TNvParamList::Integer(const QString& name, int32_t v)
{
    auto p = std::make_unique<TNvParamList>();
    p->Name = NvParamName(name);
    p->Kind = TNvParamKind::pkInteger;
    p->AsInteger = v;
    return p;
}

std::unique_ptr<TNvParamList> TNvParamList::Float(const QString& name, float v)
{
    auto p = std::make_unique<TNvParamList>();
    p->Name = NvParamName(name);
    p->Kind = TNvParamKind::pkFloat;
    // A float carries about seven significant digits: 12345678.90 would be stored as 12345679.
    // Amounts belong in Money.
    p->AsFloat = v;
    return p;
}

std::unique_ptr<TNvParamList> TNvParamList::Money(const QString& name, Currency v)
{
    auto p = std::make_unique<TNvParamList>();
    p->Name = NvParamName(name);
    p->Kind = TNvParamKind::pkCurrency;
    p->AsCurrency = v;
    return p;
}

std::unique_ptr<TNvParamList> TNvParamList::DateTime(const QString& name, TDateTime v)
{
    auto p = std::make_unique<TNvParamList>();
    p->Name = NvParamName(name);
    p->Kind = TNvParamKind::pkDateTime;
    p->AsDateTime = v;
    return p;
}

std::unique_ptr<TNvParamList> TNvParamList::FromVariant(const QString& name, const Variant& v)
{
    auto p = std::make_unique<TNvParamList>();
    p->Name = NvParamName(name);
    p->Kind = TNvParamKind::pkVariant;
    p->AsVariant = v;
    return p;
}

std::unique_ptr<TNvParamList> TNvParamList::Stream(const QString& name, QIODevice* v)
{
    auto p = std::make_unique<TNvParamList>();
    p->Name = NvParamName(name);
    p->Kind = TNvParamKind::pkStream;
    // Only the pointer is kept, so the device must outlive the run of the statement. Null is
    // accepted here and refused by ExecSQL.
    p->AsStream = v;
    return p;
}

void ClearMemList(TNvParams& list)
{
    list.clear();
}

// ================================================================== statement backends

TDateTime TNvSQLType::FieldAsDateTime(const QString&)
{
    // An unbound statement answers Date() for a date field, unlike the empty or zero results of
    // the other field readers.
    return Date();
}

TNvIBSQL::TNvIBSQL(QObject* owner) : FSQL(new TIBSQL(owner)) {}

TNvIBSQL::~TNvIBSQL()
{
    delete FSQL;
}

QString TNvIBSQL::FieldAsString(const QString& name) { return FSQL->FieldByName(name).AsString(); }
int32_t TNvIBSQL::FieldAsInteger(const QString& name) { return FSQL->FieldByName(name).AsInteger(); }
float TNvIBSQL::FieldAsFloat(const QString& name) { return FSQL->FieldByName(name).AsFloat(); }
Currency TNvIBSQL::FieldAsCurrency(const QString& name) { return FSQL->FieldByName(name).AsCurrency(); }
TDateTime TNvIBSQL::FieldAsDateTime(const QString& name) { return FSQL->FieldByName(name).AsDateTime(); }
Variant TNvIBSQL::FieldAsVariant(const QString& name) { return FSQL->FieldByName(name).AsVariant(); }
double TNvIBSQL::FieldAsDouble(const QString& name) { return FSQL->FieldByName(name).AsDouble(); }
int TNvIBSQL::RecordCount() { return FSQL->RecordCount(); }
void TNvIBSQL::SaveFieldToStream(const QString& name, QIODevice& stream) { FSQL->FieldByName(name).SaveToStream(stream); }
void TNvIBSQL::Close() { FSQL->Close(); }
bool TNvIBSQL::Eof() { return FSQL->Eof(); }
void TNvIBSQL::Next() { FSQL->Next(); }
bool TNvIBSQL::Bof() { return FSQL->Bof(); }

void TNvIBSQL::ExecSQL(const QString& text, const TNvParams* params)
{
    // This check comes before the cursor is closed, so a refused call leaves the previous result
    // and text untouched.
    TIBTransaction* t = FSQL->Transaction();
    if (!t || !t->InTransaction())
        throw EIBClientError(QStringLiteral("Cannot run the statement: its transaction is not active"));
    FSQL->Close();
    // The text goes in before the values, since parameters are looked up by name in the statement
    // just set.
    FSQL->SetSQLText(text);
    if (params) {
        for (const auto& p : *params) {
            if (!p)
                continue;
            TIBSQLParam& prm = FSQL->ParamByName(p->Name);
            switch (p->Kind) {
            case TNvParamKind::pkString: prm.SetAsString(p->AsString); break;
            case TNvParamKind::pkInteger: prm.SetAsInteger(p->AsInteger); break;
            case TNvParamKind::pkFloat: prm.SetAsFloat(p->AsFloat); break;
            case TNvParamKind::pkCurrency: prm.SetAsCurrency(p->AsCurrency); break;
            case TNvParamKind::pkDateTime: prm.SetAsDateTime(p->AsDateTime); break;
            case TNvParamKind::pkVariant: prm.SetAsVariant(p->AsVariant); break;
            case TNvParamKind::pkStream:
                // Raising here means the statement does not run, but the old cursor is already
                // closed and the new text and earlier parameters are in place.
                if (!p->AsStream)
                    throw EIBClientError(QStringLiteral("Parameter \"%1\" has no stream").arg(p->Name));
                prm.LoadFromStream(*p->AsStream);
                break;
            }
        }
    }
    FSQL->ExecQuery();
}

// ================================================================== TNvSQL

TNvSQL::TNvSQL(QObject* owner) : QObject(owner), FBackend(std::make_unique<TNvSQLType>()) {}

TNvSQL::~TNvSQL()
{
    // Both loops walk copies, as ReleaseSQL calls back into ForgetDatabase here. The backend goes
    // last, once no registry refers to this statement.
    for (TNvTransaction* t : FTransactions.Items())
        t->ForgetSQL(this);
    for (TNvDatabase* db : FDatabases.Items()) {
        const int i = db->IndexOfSQL(this);
        if (i >= 0)
            db->ReleaseSQL(i);
    }
    FBackend.reset();
}

void TNvSQL::SetSQL(const QStringList& lines)
{
    if (lines != FSQL)
        FSQL = lines;
}

TIBSQL* TNvSQL::IBSQL() const
{
    // Null until the statement is first bound to a Firebird database.
    auto* ib = dynamic_cast<TNvIBSQL*>(FBackend.get());
    return ib ? ib->IBSQL() : nullptr;
}

TNvIBSQL& TNvSQL::EnsureIBBackend()
{
    auto* ib = dynamic_cast<TNvIBSQL*>(FBackend.get());
    if (!ib) {
        // The neutral backend is freed here, so a pointer taken from Backend() before the first
        // binding is no longer valid. Later bindings reuse the same statement object.
        FBackend = std::make_unique<TNvIBSQL>(this);
        ib = static_cast<TNvIBSQL*>(FBackend.get());
    }
    return *ib;
}

void TNvSQL::SetDatabase(TNvDatabase* db)
{
    FDatabase = db;
    if (!db)
        return;
    db->AddSQL(this);
    FDatabases.Add(db);
    if (db->DatabaseType() == TDatabaseType::Firebird) {
        TNvIBSQL& ib = EnsureIBBackend();
        ib.IBSQL()->SetDatabase(db->IBDatabase());
        // Catches up when the transaction was given first: SetTransaction then had no database and
        // returned before attaching it.
        if (FTransaction)
            if (TIBTransaction* it = FTransaction->IBTransaction())
                ib.IBSQL()->SetTransaction(it);
    }
}

void TNvSQL::SetTransaction(TNvTransaction* t)
{
    FTransaction = t;
    if (!t)
        return;
    t->AddSQL(this);
    FTransactions.Add(t);
    // Without a database the kind of backend is not known; SetDatabase completes the binding
    // later.
    if (!FDatabase)
        return;
    if (FDatabase->DatabaseType() == TDatabaseType::Firebird) {
        TNvIBSQL& ib = EnsureIBBackend();
        // The transaction should already be bound to its database. Before that IBTransaction() is
        // null, and binding it later does not update this statement.
        ib.IBSQL()->SetTransaction(t->IBTransaction());
        ib.IBSQL()->SetDatabase(FDatabase->IBDatabase());
    }
}

void TNvSQL::ExecSQL(const QString& text, const TNvParams* params)
{
    // The neutral backend would accept the text and silently do nothing, so a write would be lost;
    // hence the error. A transaction alone is not enough, because the backend is created only once
    // a database is known.
    if (!dynamic_cast<TNvIBSQL*>(FBackend.get()))
        throw EIBClientError(QStringLiteral("Cannot run the statement: it is not bound to a database"));
    FBackend->ExecSQL(text, params);
}

void TNvSQL::ForgetDatabase(TNvDatabase* db)
{
    FDatabases.Remove(db);
    // The current database is cleared only when it is the one leaving. A statement moved from one
    // database to another keeps the second when the first is destroyed.
    if (FDatabase == db)
        FDatabase = nullptr;
}

void TNvSQL::ForgetTransaction(TNvTransaction* t)
{
    FTransactions.Remove(t);
    if (FTransaction == t)
        FTransaction = nullptr;
}

void ExecNvSQL(TNvSQL& q, const QString& text)
{
    q.ExecSQL(text, nullptr);
}

// ================================================================== events

TNvIBEvents::TNvIBEvents(QObject* owner) : FEvents(new TIBEvents(owner)) {}

TNvIBEvents::~TNvIBEvents()
{
    delete FEvents; // unregisters from the server when registered
}

bool TNvIBEvents::GetRegistered() { return FEvents->Registered(); }
void TNvIBEvents::SetRegistered(bool value) { FEvents->SetRegistered(value); }
void TNvIBEvents::SetEvents(const QStringList& names) { FEvents->SetEvents(names); }
void TNvIBEvents::RegisterEvents() { FEvents->RegisterEvents(); }
void TNvIBEvents::UnregisterEvents() { FEvents->UnRegisterEvents(); }

TNvEvents::TNvEvents(QObject* owner) : QObject(owner), FBackend(std::make_unique<TNvEventType>()) {}

TNvEvents::~TNvEvents()
{
    // The handler is removed first, so no alert reaches it while the listener is being taken
    // apart. The backend is then freed before the link to the database is dropped.
    if (auto* ib = dynamic_cast<TNvIBEvents*>(FBackend.get()))
        ib->IBEvents()->OnEventAlert = nullptr;
    FBackend.reset();
    if (FDatabase)
        FDatabase->RemoveFreeNotification(this);
    FDatabase = nullptr;
}

void TNvEvents::SetDatabase(TNvDatabase* db)
{
    // The former database must stop holding this listener, or its destructor could later call an
    // object that no longer exists.
    if (FDatabase && FDatabase != db)
        FDatabase->RemoveFreeNotification(this);
    FDatabase = db;
    if (!db)
        return;
    db->AddFreeNotification(this);
    if (db->DatabaseType() == TDatabaseType::Firebird) {
        if (!dynamic_cast<TNvIBEvents*>(FBackend.get()))
            FBackend = std::make_unique<TNvIBEvents>(this);
        TIBEvents* ev = static_cast<TNvIBEvents*>(FBackend.get())->IBEvents();
        // Handler and names are copied at this moment. After changing either, call SetDatabase
        // again with the same database to pass them on; no second notification entry results.
        ev->OnEventAlert = OnEventAlert;
        ev->SetDatabase(db->IBDatabase());
        ev->SetEvents(FEvents);
    }
}

void TNvEvents::DatabaseDestroyed(TNvDatabase* db)
{
    if (db != FDatabase)
        return;
    // This runs inside the database's destructor, so a failed unregistration must not escape. The
    // pointer is cleared even then, which keeps the listener's own destructor from calling the
    // destroyed database.
    try {
        if (FBackend->GetRegistered())
            FBackend->UnregisterEvents();
    } catch (...) {
    }
    FDatabase = nullptr;
}
