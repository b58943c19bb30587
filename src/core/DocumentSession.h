#pragma once
// The working session of a document data module: the user, the connection, the working
// transaction (the one given or one of the module's own), the scratch statement and the
// statements kept by purpose, the user's rights to enter and to change the document, and, for a
// numbered document, its save with the series' next number and the commit that, when refused,
// puts the module back to before the first save still waiting for it. A module keeps its own
// document and rules; what differs between modules at those points is a hook of the session.

#include "core/AnchestorDataModule.h"
#include "core/DocumentStatements.h"
#include "core/NumberedSave.h"

#include <QtCore/QString>
#include <functional>
#include <initializer_list>
#include <memory>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TActivityNumber;

class TDocumentSession : public TAnchestorDataModule {
public:
    // The transaction the module works in.
    TIBTransaction* WorkTransaction() const { return FTransaction; }
    TIBDatabase* Database() const { return FDatabase; }
    int UserID() const { return FUserID; }

    // For tests: runs right before the module commits a save, after its last write; what it
    // throws stands for a commit the server refuses.
    std::function<void()> OnBeforeCommit;

protected:
    // Works in transaction when one is given, else in a read committed one of its own, which
    // keeps what the saves prepare for the module's life when keepStatements.
    TDocumentSession(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database,
                     bool keepStatements = false);
    // Closes the statements and rolls back what the module's own transaction still holds.
    ~TDocumentSession() override;

    // Binds the scratch statement to the database and starts the working transaction.
    void ConnectSession();
    // The user's rights to enter and to change the document: the first two columns of USERS
    // that rightsSql selects ("select C, E from USERS where USERID = ?"), each 1 when granted;
    // the further columns, when it selects more, go to more in their order.
    void ReadDocumentRights(const QString& rightsSql, std::initializer_list<bool*> more = {});
    // The statement kept for purpose, closed, on the working transaction.
    TIBSQL& Statement(const char* purpose);
    void StartTransaction();
    bool OwnsTransaction() const { return FOwnTransaction != nullptr; }
    void CloseStatements();
    // Drops what the working transaction holds of the document: the statements are closed, the
    // transaction is rolled back and started again.
    void RollBackSession();
    // The clerk gives up what the working transaction holds of the document: the statements are
    // closed, the module's own transaction is rolled back (rolledBack tells whether it was) and
    // started again, dropped (when given) running in between.
    void CancelInSession(const std::function<void(bool rolledBack)>& dropped = nullptr);
    // A document's number after its save was undone (a refused commit): a new document proposes
    // again the number the save chose when the proposed one was taken meanwhile (see
    // TActivityNumber::ProposalAfterUndoneSave), else the one it proposed before, so that the
    // next save renumbers it as it did the proposal, should another clerk take it; a number the
    // clerk typed since stays. wasNew, keptProposed, keptEntered and keptNumber are what the
    // save began with; number (the one the save gave), proposedNo and entered (the typed one)
    // take the outcome. True when the chosen number is proposed again.
    static bool RestoreProposedNumber(bool wasNew, const QString& keptProposed, const QString& keptEntered,
                                      const QString& keptNumber, QString& number, QString& proposedNo,
                                      QString& entered);
    // A list's deletion of a whole document in the working transaction: refused with refusal
    // unless rightSql ("select 1 from USERS where USERID = ? and ...") finds the user's right,
    // then remove deletes it on the scratch statement (false: there is no such document or the
    // clerk did not confirm; what it held is let go). The module's own transaction commits the
    // deletion (unless commit is off: the caller commits), or rolls it back whole when anything
    // refuses it, refused (when given) running then before the error goes on; a row another
    // user holds is told as such. True when deleted.
    bool DeleteInSession(const QString& rightSql, const QString& refusal, const std::function<bool(TIBSQL&)>& remove,
                         bool commit = true, const std::function<void()>& refused = nullptr);
    // Called while an error is handled: it goes on, the database's refusal of a row another user
    // holds told to the clerk as such instead of in the server's words.
    [[noreturn]] static void RethrowTellingHeldRow();

    int FUserID;
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBSQL> FSQL;
    TDocumentStatements FStatements;
    bool FRightCreate = false;
    bool FRightEdit = false;
};

// The session of a document the clerk opens, changes and saves: whether it is new, held for a
// change (its row locked in the working transaction), changed since, and the number the series
// proposes for it. The steps every such document takes alike at its change, save and deletion.
class TOpenDocumentSession : public TDocumentSession {
protected:
    using TDocumentSession::TDocumentSession;

    // A change of the document begins: a new one, or a stored one held already, is marked changed
    // (true); false when the stored document is still to be held.
    bool MarkChangeOfHeld();
    // Holds the stored document id for a change: refused unless the user may change documents,
    // existsSql ("select 1 from T where K = ?") still finds it and lock holds its row without
    // waiting (false: another user holds it).
    void HoldStoredDocument(const QString& existsSql, int id, const std::function<bool(TIBSQL&)>& lock);
    // The number a save stores: the one typed (entered, trimmed), else the proposed one; refused
    // naming label when there is none.
    QString NumberToSave(const QString& entered, const QString& label) const;
    // A saved document's journal key (taken when it has none), and for a new one its branch and
    // its transaction history entry of historyType, all on q.
    void StampSavedDocument(TIBSQL& q, int historyType, int& glHistID, int& branchCodeID, int& transactionID) const;
    // The save stored the document under number: it is stored, held and unchanged, and number is
    // both the proposed and the entered one.
    void KeepAsStored(const QString& number, QString& entered);
    // After a refused commit: the document is new again when it was before the save, with the
    // journal, history and branch keys the save began with.
    template <class THeader> void RestoreStoredKeys(bool wasNew, const THeader& kept, THeader& header)
    {
        FNew = wasNew;
        header.GLHistID = kept.GLHistID;
        header.TransactionID = kept.TransactionID;
        header.BranchCodeID = kept.BranchCodeID;
    }
    // Deletes the open stored document (a new one has nothing to delete): refused unless
    // mayDelete, then remove deletes it on the scratch statement in the working transaction, which
    // the module's own transaction commits; anything refused rolls it back whole and the error goes
    // on. released runs either way once what remove held is let go. True when deleted.
    bool DeleteOpenDocument(bool mayDelete, const std::function<void(TIBSQL&)>& remove,
                            const std::function<void()>& released);

    bool FNew = true;
    bool FEditing = false;
    bool FModified = false;
    QString FProposedNo;
};

// What a numbered document held before the first save that waits for its commit, where the
// module keeps no more of it than its number and keys.
struct TNumberedSavedState {
    bool New = true;
    QString Number;
    int TransactionID = 0;
    int BranchCodeID = 0;
    QString ProposedNo;
    // The number in the document's number field when the save began.
    QString EnteredNo;
};

// A numbered document's session. TState is what the module holds of its document before the
// first save that waits for its commit; it differs by document.
template <class TState>
class TNumberedDocumentSession : public TOpenDocumentSession {
public:
    // Every save stores the series' next number in the working transaction at once, for a file
    // no other clerk works in (TNextNumberWrite::SetWithTheSave).
    void StoreNextNumberWithTheSave(bool v) { FNextNumber.SetWithTheSave(v); }

protected:
    using TOpenDocumentSession::TOpenDocumentSession;

    // The series the module numbers its documents from.
    virtual TActivityNumber& Numbering() = 0;
    // The commit was refused and took every write of the saves with it: the module puts its
    // document back as kept (null when no save kept a state), counted as not saved, so that the
    // next save stores it whole. The working transaction is started again afterwards when the
    // module owns it.
    virtual void RestoreUncommittedSave(const TState* kept) = 0;
    // After a refused commit, with the module's own transaction started again: a stored document
    // the clerk was changing is held again here, when the module holds its rows while they are
    // changed. Nothing by default.
    virtual void HoldAfterRefusedCommit() noexcept {}

    // A document is opened or dropped: no save of the one before waits for its commit any more.
    void ForgetUncommittedSave()
    {
        FUncommitted.Forget();
        FNextNumber.Forget();
    }

    // Saves by save (true when it stored anything), noting the series' next number, which is
    // written as the commit's first step when the module commits its own transaction, apart
    // otherwise. Then commits unless the save stored nothing and held (asked after the save)
    // says no earlier save waits for the commit; beforeCommit (when given) runs last before the
    // commit. True when it committed.
    bool SaveAndCommitNumbered(const std::function<bool()>& save, const std::function<bool()>& held,
                               const std::function<void()>& beforeCommit = nullptr)
    {
        const bool saved = SaveNotingNextNumber(FNextNumber, OwnsTransaction(), save);
        if (!saved && !held()) {
            CloseStatements();
            return false;
        }
        CommitNumbered(beforeCommit);
        return true;
    }
    // Commits the saves waiting in the working transaction, the series' next number a save noted
    // written first and beforeCommit (when given) last; a refused commit puts the module back
    // (RestoreUncommittedSave, HoldAfterRefusedCommit) and the error goes on.
    void CommitNumbered(const std::function<void()>& beforeCommit)
    {
        CloseStatements();
        CommitNumberedSave<TState>(FUncommitted, *FTransaction, FNextNumber, Numbering(), Statement("next number"),
                                   beforeCommit, [this](const TState* kept) {
                                       RestoreUncommittedSave(kept);
                                       if (OwnsTransaction()) {
                                           StartTransaction();
                                           HoldAfterRefusedCommit();
                                       }
                                   });
        if (OwnsTransaction())
            StartTransaction();
    }

    TUncommittedSave<TState> FUncommitted;
    // A save the module commits in its own transaction right after it stores the series' next
    // number as the last write before the commit; any other writes it apart.
    TNextNumberWrite FNextNumber;
};

// The session of a document whose rows the module writes to its transaction as the clerk enters
// them, saved and committed at once. TState is what the module holds just before a save; it
// differs by document.
template <class TState>
class TEnteredDocumentSession : public TDocumentSession {
protected:
    using TDocumentSession::TDocumentSession;

    // The series the module numbers its documents from.
    virtual TActivityNumber& Numbering() = 0;
    // What the module holds just before a save.
    virtual TState CurrentState() const = 0;
    // The commit was refused: entryKept, only the save was undone and the rows written as they
    // were entered stay; else the whole transaction went. The module puts back what it held
    // before the save.
    virtual void RestoreUncommittedSave(const TState& before, bool entryKept) = 0;

    // Saves by save (true when it stored anything) and commits at once as SaveAndCommitEntered
    // does, the series' next number the save notes written first and beforeCommit (when given)
    // last; commitUnsaved, the transaction is committed also when the save stored nothing. True
    // when the save stored the document and it is committed.
    bool SaveAndCommitEnteredDocument(const std::function<bool()>& save, bool commitUnsaved,
                                      const std::function<void()>& beforeCommit)
    {
        const TState before = CurrentState();
        const TEnteredSave how{FDatabase, FTransaction, &FNextNumber, &Numbering(), FSQL.get(), OwnsTransaction(),
                               commitUnsaved, beforeCommit};
        return SaveAndCommitEntered(how, save, [&](bool entryKept) { RestoreUncommittedSave(before, entryKept); });
    }

    // SaveAndCommitEnteredDocument (nothing committed unsaved, OnBeforeCommit last) for a document
    // whose save notes in accountToRemember, while savingToCommit is set, the account a new
    // document remembers for the next one instead of remembering it at once: once the commit
    // went through, that account is remembered (remember) when the one remembered differs.
    bool SaveAndCommitRemembering(const std::function<bool()>& save, bool& savingToCommit, QString& accountToRemember,
                                  const std::function<QString()>& remembered,
                                  const std::function<void(const QString&)>& remember)
    {
        accountToRemember.clear();
        struct Saving {
            bool& Flag;
            ~Saving() { Flag = false; }
        } saving{savingToCommit = true};
        if (!SaveAndCommitEnteredDocument(save, false, OnBeforeCommit))
            return false;
        if (!accountToRemember.isEmpty() && remembered() != accountToRemember)
            remember(accountToRemember);
        accountToRemember.clear();
        return true;
    }

    // The series' next number a save notes: stored as the last write before the commit of the
    // module's own transaction, apart when the save works in a caller's transaction.
    TNextNumberWrite FNextNumber;
};

// The numbered save and its commit of a document module driven through the activity operations
// (the service claims and actions), which keeps its own transaction instead of standing on a
// session. A save the module commits in its own transaction stores the series' next number as
// the last write before the commit, any other save apart (Store, PutBack and Saved from within
// the save). Should the commit fail, the saves are rolled back and the module goes back to what
// it was before the first of them. TState is what the module holds before its first save.
template <class TState>
class TNumberedCommit {
public:
    TNextNumberWrite NextNumber;
    TUncommittedSave<TState> Uncommitted;

    // Runs store (true when it stored something) and, when commit asks it and something was
    // stored, commits transaction: the next number noted by the save written on sql first, then
    // beforeCommit (when given). Should the commit fail, restore is given what the first
    // uncommitted save kept and the error goes on. ownTransaction: the module's own transaction.
    bool Run(TIBTransaction& transaction, bool commit, bool ownTransaction, TActivityNumber& numbering, TIBSQL& sql,
             const std::function<bool()>& store, const std::function<void()>& beforeCommit,
             const std::function<void(const TState*)>& restore)
    {
        const bool saved = SaveNotingNextNumber(NextNumber, commit && ownTransaction, store);
        if (!saved || !commit || !transaction.InTransaction()) {
            NextNumber.Forget();
            return saved;
        }
        sql.Close();
        CommitNumberedSave<TState>(Uncommitted, transaction, NextNumber, numbering, sql, beforeCommit, restore);
        return saved;
    }
};
