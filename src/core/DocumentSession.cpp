/*
 * Runs a document's reads, holds, saves and deletes in one transaction, either the caller's or the
 * session's own. The constructor settles which, and ConnectSession must tie the working statement
 * to it before any query. Deletes commit only an own transaction; a borrowed one is left for its
 * owner to finish. Statements are closed before a transaction ends, and the paths that end one
 * start the next, so the session can go on reading afterwards. TOpenDocumentSession adds the new,
 * editing and modified state of the document on screen.
 */
#include "DocumentSession.h"

#include "ActivityNumber.h"
#include "UtilityQuery.h"
#include "DocumentStatements.h"
#include "ProjectResourceString.h"
#include "rtl/Format.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

TDocumentSession::TDocumentSession(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database,
                                   bool keepStatements)
    : TAnchestorDataModule(owner), FUserID(userID), FDatabase(database), FTransaction(transaction),
      FSQL(std::make_unique<TIBSQL>())
{
    // From here on FTransaction is the one to work in, and a set FOwnTransaction is what later
    // steps test before they commit.
    FTransaction = WorkingTransaction(FTransaction, FOwnTransaction);
    if (FOwnTransaction && keepStatements)
        KeepModuleStatements(*FOwnTransaction);
}

TDocumentSession::~TDocumentSession()
{
    CloseStatements();
    RollBackOwnTransaction(FOwnTransaction.get());
}

void TDocumentSession::ConnectSession()
{
    ConnectWorkingStatement(*FSQL, FDatabase, *FTransaction, FOwnTransaction.get());
}

void TDocumentSession::ReadDocumentRights(const QString& rightsSql, std::initializer_list<bool*> more)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, rightsSql, {FUserID});
    FRightCreate = !q.Eof() && DocumentFields::IntOf(q, 0) == 1;
    FRightEdit = !q.Eof() && DocumentFields::IntOf(q, 1) == 1;
    // Further rights follow in column order: the first pointer takes column 2, the second column
    // 3. Without a row every right becomes false.
    int column = 2;
    for (bool* right : more)
        *right = !q.Eof() && DocumentFields::IntOf(q, column++) == 1;
    q.Close();
}

TIBSQL& TDocumentSession::Statement(const char* purpose) { return FStatements.Get(purpose, FDatabase, FTransaction); }

void TDocumentSession::StartTransaction() { StartTransactionIfIdle(*FTransaction); }

void TDocumentSession::CloseStatements()
{
    FSQL->Close();
    FStatements.CloseAll();
}

// Does not ask who owns the transaction: a borrowed one is rolled back too, with whatever its
// owner wrote in it.
void TDocumentSession::RollBackSession()
{
    CloseStatements();
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
    StartTransaction();
}

void TDocumentSession::CancelInSession(const std::function<void(bool rolledBack)>& dropped)
{
    CloseStatements();
    // Noted before the rollback, which would change the answer. With a borrowed transaction the
    // callback hears false, as the work written there is still pending.
    const bool rolledBack = FOwnTransaction && FTransaction->InTransaction();
    if (rolledBack)
        FTransaction->Rollback();
    if (dropped)
        dropped(rolledBack);
    StartTransaction();
}

bool TDocumentSession::DeleteInSession(const QString& rightSql, const QString& refusal,
                                       const std::function<bool(TIBSQL&)>& remove, bool commit,
                                       const std::function<void()>& refused)
{
    TIBSQL& q = *FSQL;
    StartTransaction();
    if (!SelectExists(q, rightSql, {FUserID}))
        throw Exception(refusal);
    const bool owns = commit && FOwnTransaction;
    try {
        // False from the callback means nothing was deleted: own work is undone and the caller
        // gets false, without the refused callback being run.
        if (!remove(q)) {
            q.Close();
            if (owns && FTransaction->InTransaction())
                FTransaction->Rollback();
            StartTransaction();
            return false;
        }
        q.Close();
        if (owns)
            FTransaction->Commit();
    } catch (...) {
        q.Close();
        if (owns && FTransaction->InTransaction())
            FTransaction->Rollback();
        // Restarted before the refused callback, so that it can already query again.
        StartTransaction();
        if (refused)
            refused();
        RethrowTellingHeldRow();
    }
    StartTransaction();
    return true;
}

// Call it only inside a catch block: the bare throw picks up the exception being handled, and
// without one the program ends. Other errors pass on with their own type.
void TDocumentSession::RethrowTellingHeldRow()
{
    try {
        throw;
    } catch (const std::exception& e) {
        if (IsRowHeldError(e))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        throw;
    }
}

bool TDocumentSession::RestoreProposedNumber(bool wasNew, const QString& keptProposed, const QString& keptEntered,
                                             const QString& keptNumber, QString& number, QString& proposedNo,
                                             QString& entered)
{
    const QString chosen = number;
    const QString proposal = TActivityNumber::ProposalAfterUndoneSave(wasNew, keptProposed, keptEntered, chosen, entered);
    // With "A5" kept, a returned "A7" becomes both number and proposal and gives true; a returned
    // "A5" puts the kept number back and gives false.
    const bool keepsChosen = proposal != keptProposed;
    number = keepsChosen ? proposal : keptNumber;
    proposedNo = proposal;
    return keepsChosen;
}

bool TOpenDocumentSession::MarkChangeOfHeld()
{
    // A document merely being viewed takes no changes; false tells the caller to drop the change.
    if (!FNew && !FEditing)
        return false;
    FModified = true;
    return true;
}

void TOpenDocumentSession::HoldStoredDocument(const QString& existsSql, int id, const std::function<bool(TIBSQL&)>& lock)
{
    using namespace ProjectResourceString;
    TIBSQL& q = *FSQL;
    // The order decides the message: a missing right is told first, then a deleted document, then
    // one that could not be locked.
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    if (!SelectExists(q, existsSql, {id}))
        throw Exception(MSG_DATAHASDELETE.Text());
    if (!lock(q))
        throw Exception(MSG_CANNOT_LOCKED.Text());
    q.Close();
}

QString TOpenDocumentSession::NumberToSave(const QString& entered, const QString& label) const
{
    // Blanks count as nothing entered: "  " takes the proposed number, " 12 " is saved as "12".
    const QString number = entered.trimmed().isEmpty() ? FProposedNo : entered.trimmed();
    if (number.isEmpty())
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {label}));
    return number;
}

void TOpenDocumentSession::StampSavedDocument(TIBSQL& q, int historyType, int& glHistID, int& branchCodeID,
                                              int& transactionID) const
{
    // A negative ID means none was drawn yet; an existing one is kept when the document is saved
    // again.
    if (glHistID < 0)
        glHistID = SelectInteger(q, QStringLiteral("select GLHistID from GetGLHistID"));
    StampNewDocument(q, FNew, historyType, FUserID, branchCodeID, transactionID);
}

void TOpenDocumentSession::KeepAsStored(const QString& number, QString& entered)
{
    FNew = false;
    FEditing = true;
    FModified = false;
    // Proposal and entry both become the saved number, so a later save with the field left blank
    // keeps it.
    FProposedNo = number;
    entered = number;
}

bool TOpenDocumentSession::DeleteOpenDocument(bool mayDelete, const std::function<void(TIBSQL&)>& remove,
                                              const std::function<void()>& released)
{
    // A new document has no stored row to delete.
    if (FNew)
        return false;
    if (!mayDelete)
        throw Exception(ProjectResourceString::MSG_NOTALLOW_DELETE.Text());
    TIBSQL& q = *FSQL;
    StartTransaction();
    try {
        remove(q);
        CloseStatements();
        if (FOwnTransaction)
            FTransaction->Commit();
    } catch (...) {
        CloseStatements();
        if (FOwnTransaction && FTransaction->InTransaction())
            FTransaction->Rollback();
        if (released)
            released();
        // After a failed delete the document no longer counts as being edited, so MarkChangeOfHeld
        // turns changes away.
        FEditing = false;
        StartTransaction();
        throw;
    }
    if (released)
        released();
    StartTransaction();
    return true;
}
