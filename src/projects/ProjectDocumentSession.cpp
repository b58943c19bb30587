#include "projects/ProjectDocumentSession.h"

#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

TProjectDocumentSession::TProjectDocumentSession(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int id,
                                                 int projectID, int userID, bool listMode)
    : TAdjustmentSession(owner, userID, transaction, database), FListMode(listMode), FId(id), FPresetProject(projectID)
{
}

TProjectDocumentSession::~TProjectDocumentSession() = default;

void TProjectDocumentSession::HoldForEditWith(const std::function<void()>& holdRecord, const std::function<void()>& reread,
                                              const std::function<void()>& check)
{
    if (!FIsNew && !FLocked) {
        if (!FRightEdit)
            throw Exception(MSG_CANNOT_EDIT.Text());
        if (check)
            check();
        // Another user saved the document since it was opened: it is read again first.
        if (FChangedByOther) {
            if (ShowChangeMessages && OnChangedByAnotherUser)
                OnChangedByAnotherUser();
            reread();
        }
        holdRecord();
        // Refused the project, the document is not counted as held either: the next edit asks
        // for both again instead of going on without the project.
        try {
            LockProject(ProjectID);
        } catch (...) {
            FLocked = false;
            throw;
        }
    }
    FModified = true;
}

void TProjectDocumentSession::LockProject(int projectID)
{
    if (projectID <= 0 || (FProjectLocked && projectID == ProjectID))
        return;
    TIBSQL& q = *FSQL;
    try {
        LockRows(q, QStringLiteral("PROJECT"), QStringLiteral("PROJECTID"), {projectID});
    } catch (const std::exception& e) {
        q.Close();
        if (!IsRowLockConflict(e) && !IsLockConflictError(e))
            throw;
        throw Exception(ProjectHeldMessage());
    }
    q.Close();
    FProjectLocked = true;
}

void TProjectDocumentSession::CommitHoldingProject(const std::function<void()>& refused)
{
    try {
        CommitKeepingRecord([this] {
            FProjectLocked = false;
            BeginEdit();
        });
    } catch (...) {
        if (refused)
            refused();
        // The rollback let the project go: it is held again for the document kept on screen.
        FProjectLocked = false;
        try {
            LockProject(ProjectID);
        } catch (...) {
        }
        throw;
    }
    FProjectLocked = false;
}
