#pragma once
// A savepoint of a transaction as an object. It is taken when the guard is made; unless the
// guard is released, leaving its scope (normally or by an exception) undoes everything the
// transaction wrote since, and the transaction goes on. When the savepoint itself is gone (a
// failure the server answers by undoing more than the statement), the whole transaction is
// rolled back instead, so that nothing half-written is ever left behind. A transaction that
// ended under the guard and was started again is not the guard's: it is left alone.
//
//     TIBSavepoint step(database, transaction);
//     ... statements ...
//     step.Release();          // keep them
//
// Savepoints nest: each guard has a name of its own.

#include <QtCore/QString>
#include <cstdint>
#include <functional>
#include <memory>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;

class TIBSavepoint {
public:
    // Takes the savepoint in the transaction, which must be active.
    TIBSavepoint(TIBDatabase* database, TIBTransaction* transaction);
    ~TIBSavepoint();
    TIBSavepoint(const TIBSavepoint&) = delete;
    TIBSavepoint& operator=(const TIBSavepoint&) = delete;

    // Keeps what was written since the savepoint; the guard does nothing more.
    void Release();
    // Keeps what was written since the savepoint without a call of its own: the savepoint ends
    // with the transaction, which its owner commits or rolls back whole next. The guard does
    // nothing more.
    void LeaveToTransactionEnd() { FArmed = false; }
    // Undoes what was written since the savepoint now (the whole transaction when the savepoint
    // is gone); the guard does nothing more. True when the transaction is still active.
    bool Rollback();
    // Undoes what was written since the savepoint and takes it again: the guard stays armed.
    void RollbackAndRetake();

    bool Armed() const { return FArmed; }
    const QString& Name() const { return FName; }

private:
    void Exec(const QString& text);
    // The transaction is still the one the savepoint was taken in.
    bool SameTransaction();
    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    std::unique_ptr<TIBSQL> FSQL;
    QString FName;
    uint64_t FGeneration = 0;
    bool FArmed = false;
};

// Runs the change inside a savepoint of the statement's transaction: when it fails, the
// statement is closed, what the change wrote is undone to where it began and the error goes on
// unchanged. endsWithTransaction: the caller commits the transaction right after (or, should
// that fail, rolls it back whole), and the savepoint of a change that went through is left to
// end with it, without a call to release it.
void RunInSavepoint(TIBSQL& q, const std::function<void()>& change, bool endsWithTransaction = false);
