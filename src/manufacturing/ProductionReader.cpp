/*
 * Runs short reads on one reused statement, each in its own transaction, and passes database
 * events on to a callback. Read opens and ends the transaction, while FollowEvents keeps its
 * listener until the destructor unregisters it.
 */
#include "manufacturing/ProductionReader.h"

#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"

TProductionReader::TProductionReader(TIBDatabase* database)
    : FDatabase(database), FTransaction(std::make_unique<TIBTransaction>()), FSQL(std::make_unique<TIBSQL>())
{
    FTransaction->SetDefaultDatabase(FDatabase);
    FTransaction->SetParams(QStringList{QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(FTransaction.get());
}

TProductionReader::~TProductionReader()
{
    // An exception must not leave a destructor, so a failure while disconnecting is swallowed.
    try {
        if (FEvents && FEvents->Registered())
            FEvents->UnRegisterEvents();
        FSQL->Close();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
    } catch (...) {
    }
}

// The work must not call Read again: the inner call would close the statement in use and commit
// the outer transaction.
void TProductionReader::Read(const std::function<void(TIBSQL& q)>& work)
{
    FSQL->Close();
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    try {
        work(*FSQL);
        FSQL->Close();
        FTransaction->Commit();
    } catch (...) {
        FSQL->Close();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        // The caller still gets the original exception after the rollback.
        throw;
    }
}

bool TProductionReader::InTransaction() const
{
    return FTransaction->InTransaction();
}

void TProductionReader::FollowEvents(const QStringList& names, std::function<void(const QString& name)> alert)
{
    if (FEvents)
        return;
    FEventOwner = std::make_unique<QObject>();
    // FEventOwner owns the listener, so the raw pointer is never deleted here.
    FEvents = new TIBEvents(FEventOwner.get());
    FEvents->SetDatabase(FDatabase);
    FEvents->OnEventAlert = [alert = std::move(alert)](TIBEvents*, const QString& name, int, bool&) {
        try {
            alert(name);
        } catch (const std::exception&) {
            // Read again at the next refresh.
        }
    };
    FEvents->SetEvents(names);
    FEvents->RegisterEvents();
}
