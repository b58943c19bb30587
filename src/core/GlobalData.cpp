/*
 * Keeps data read from the database current: Init subscribes to database events, an alert leads to
 * Reload, and Reload or LoadWith hands a statement to LoadFromSQL, which does the reading.
 * SetupEvents and LoadFromSQL are empty here, so on their own they name no events and load
 * nothing. The constructor only binds the database; alerts need a later call to Init.
 */
#include "GlobalData.h"

#include "DatabaseDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"

#include <QtCore/QDebug>

TGlobalDataServices& GlobalDataServices()
{
    // Built on the first call and shared by all callers after that.
    static TGlobalDataServices services;
    return services;
}

TKestrovaGlobalData::TKestrovaGlobalData() : FEvents(std::make_unique<TIBEvents>())
{
    if (TIBDatabase* db = GetIBDatabase())
        FEvents->SetDatabase(db);
}

TKestrovaGlobalData::~TKestrovaGlobalData()
{
    if (FEvents && FEvents->Registered()) {
        // An exception leaving a destructor would end the program, so a failure is only logged.
        try {
            FEvents->UnRegisterEvents();
        } catch (const std::exception& e) {
            qWarning() << "Unregistering database events failed:" << e.what();
        }
    }
}

void TKestrovaGlobalData::Init()
{
    QStringList names;
    SetupEvents(names);
    FEvents->SetEvents(names);
    FEvents->OnEventAlert = [this](TIBEvents* sender, const QString& eventName, int eventCount, bool& cancelAlerts) {
        // Alerts come through the event loop, which cannot carry an exception.
        try {
            EventAlert(sender, eventName, eventCount, cancelAlerts);
        } catch (const std::exception& e) {
            if (GlobalDataServices().HandleReloadError)
                GlobalDataServices().HandleReloadError(e);
            else
                qWarning() << "Reload after database event" << eventName << "failed:" << e.what();
        }
    };
    TIBDatabase* db = FEvents->Database();
    // While disconnected the handler is set but nothing is registered, and connecting later does
    // not make up for it here.
    if (!names.isEmpty() && db && db->Connected())
        FEvents->RegisterEvents();
}

void TKestrovaGlobalData::EventAlert(TIBEvents*, const QString&, int, bool&)
{
    // An alert that comes while this is off is dropped, not kept for later.
    if (FAutoReload)
        Reload();
}

void TKestrovaGlobalData::SetupEvents(QStringList&) {}

void TKestrovaGlobalData::LoadFromSQL(TIBSQL&) {}

void TKestrovaGlobalData::Reload()
{
    TIBDatabase* db = GetIBDatabase();
    if (!db || !db->Connected())
        return;
    // The private transaction outlives the statement; freeing it rolls the read back.
    std::unique_ptr<TIBTransaction> own;
    TIBTransaction* tr = FTransaction;
    if (!tr) {
        own = std::make_unique<TIBTransaction>();
        own->SetDefaultDatabase(db);
        own->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr = own.get();
    }
    // An idle FTransaction is started too, and is left running after the read.
    if (!tr->InTransaction())
        tr->StartTransaction();
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(tr);
    LoadFromSQL(q);
    q.Close();
}

// Unlike Reload, this neither checks the connection nor starts the transaction; both are used as
// given.
void TKestrovaGlobalData::LoadWith(TIBDatabase* database, TIBTransaction* transaction)
{
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(transaction);
    LoadFromSQL(q);
    q.Close();
}
