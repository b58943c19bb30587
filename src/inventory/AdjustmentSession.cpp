/*
 * Keeps a working transaction open around a record being edited. HoldRecord locks the row and sets
 * FLocked; CommitKeepingRecord and DeleteWhole end the transaction and start the next one at once,
 * clearing FLocked because the row lock goes with the old transaction. The steps share the scratch
 * statement FSQL, which is closed before an error goes on.
 */
#include "inventory/AdjustmentSession.h"

#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

TAdjustmentSession::TAdjustmentSession(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database)
{
}

TAdjustmentSession::~TAdjustmentSession()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TAdjustmentSession::FollowEvents(const QStringList& names, const QString& recordPrefix, int recordID,
                                      const std::function<void(const QString&)>& alert)
{
    if (!FRegisterEvents)
        return;
    if (!FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
    }
    // The names may differ from the last call's, so an active registration ends before the new set
    // is given. With prefix "ITEM" and recordID 12 the set gains "ITEM12"; with 0 or -1 it gains
    // nothing.
    if (FEvents->Registered())
        FEvents->UnRegisterEvents();
    QStringList all = names;
    if (recordID > 0)
        all << recordPrefix + QString::number(recordID);
    FEvents->OnEventAlert = [alert](TIBEvents*, const QString& name, int, bool&) { alert(name); };
    FEvents->SetEvents(all);
    FEvents->RegisterEvents();
}

void TAdjustmentSession::HoldRecord(TPostGL& locker, int id, bool rightToEdit)
{
    if (!rightToEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    TIBSQL& q = *FSQL;
    StartTransaction();
    bool locked = false;
    try {
        locked = locker.LockRecord(q, id, true);
    } catch (...) {
        q.Close();
        throw;
    }
    q.Close();
    if (!locked)
        throw Exception(MSG_CANNOT_LOCKED.Text());
    FLocked = true;
}

void TAdjustmentSession::CommitKeepingRecord(const std::function<void()>& hold)
{
    try {
        if (OnBeforeCommit)
            OnBeforeCommit();
        FTransaction->Commit();
    } catch (...) {
        CloseStatements();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        StartTransaction();
        // The rollback let the row go, so hold tries to take it again, and HoldRecord sets FLocked
        // anew when it succeeds. A failure of hold is swallowed, because the commit's own error is
        // the one to pass on.
        if (FLocked) {
            FLocked = false;
            try {
                hold();
            } catch (...) {
            }
        }
        throw;
    }
    StartTransaction();
    FLocked = false;
}

void TAdjustmentSession::DeleteWhole(TPostGL& locker, int id, bool held, bool commit, const std::function<void(TIBSQL&)>& remove)
{
    TIBSQL& q = *FSQL;
    StartTransaction();
    // When this is false, nothing is committed or rolled back here; the savepoint alone undoes a
    // failed deletion.
    const bool owns = commit && OwnsTransaction();
    try {
        TIBSavepoint step(FDatabase, FTransaction);
        if (!held && !locker.LockRecord(q, id, true))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        remove(q);
        q.Close();
        step.Release();
        if (owns) {
            if (OnBeforeCommit)
                OnBeforeCommit();
            FTransaction->Commit();
        }
    } catch (...) {
        q.Close();
        if (owns && FTransaction->InTransaction())
            FTransaction->Rollback();
        StartTransaction();
        RethrowTellingHeldRow();
    }
    StartTransaction();
    FLocked = false;
}
