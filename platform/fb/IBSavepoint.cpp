#include "IBSavepoint.h"

#include "FbApi.h"
#include "IBDatabase.h"
#include "IBSQL.h"

#include <atomic>

namespace {

QString NextSavepointName()
{
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("KSP_%1").arg(++counter);
}

// The server's number of the transaction the statement runs in: asked only on the failure
// paths, to learn whether the server still has the transaction at all.
int64_t TransactionNumber(TIBSQL& q)
{
    q.Close();
    q.SetSQLText(QStringLiteral("select CURRENT_TRANSACTION from RDB$DATABASE"));
    q.ExecQuery();
    const int64_t number = q.Fields(0).AsInt64();
    q.Close();
    return number;
}

} // namespace

TIBSavepoint::TIBSavepoint(TIBDatabase* database, TIBTransaction* transaction)
    : FDatabase(database), FTransaction(transaction), FSQL(std::make_unique<TIBSQL>()), FName(NextSavepointName())
{
    FSQL->SetDatabase(database);
    FSQL->SetTransaction(transaction);
    FSQL->SetParamCheck(false);
    Exec(QStringLiteral("SAVEPOINT ") + FName);
    FGeneration = transaction->Generation();
    FArmed = true;
}

bool TIBSavepoint::SameTransaction()
{
    // The transaction object tells when its server transaction was ended or retained (a
    // savepoint does not outlive either); the server is asked only whether it still has it.
    if (!FTransaction || !FTransaction->InTransaction() || FTransaction->Generation() != FGeneration)
        return false;
    try {
        TransactionNumber(*FSQL);
        return true;
    } catch (...) {
        FSQL->Close();
        return false;
    }
}

TIBSavepoint::~TIBSavepoint()
{
    if (!FArmed)
        return;
    try {
        Rollback();
    } catch (...) {
        // A destructor never throws: the transaction is left to its owner.
    }
}

void TIBSavepoint::Exec(const QString& text)
{
    // The savepoint statements carry the guard's own name: each is run at once (one call to the
    // server), not prepared first as a statement to keep.
    if (!FTransaction || !FTransaction->InTransaction())
        throw EIBClientError(QStringLiteral("Transaction not active"));
    const QByteArray sql = text.toUtf8();
    fbapi::Status st;
    fbapi::Call([&] {
        FDatabase->Handle()->execute(st.get(), FTransaction->Handle(), (unsigned)sql.size(), sql.constData(),
                                     (unsigned)FDatabase->SQLDialect(), nullptr, nullptr, nullptr, nullptr);
    });
    FDatabase->NoteClientCall('E', text);
}

void TIBSavepoint::Release()
{
    if (!FArmed)
        return;
    FArmed = false;
    if (!FTransaction || !FTransaction->InTransaction())
        return;
    try {
        Exec(QStringLiteral("RELEASE SAVEPOINT ") + FName + QStringLiteral(" ONLY"));
    } catch (...) {
        FSQL->Close();
        // The transaction of the savepoint ended under the guard (its work went with it, one
        // way or the other); the one running now is not the guard's.
        if (SameTransaction())
            throw;
    }
}

bool TIBSavepoint::Rollback()
{
    if (!FArmed)
        return FTransaction && FTransaction->InTransaction();
    FArmed = false;
    if (!FTransaction || !FTransaction->InTransaction())
        return false;
    // The transaction of the savepoint ended under the guard and its owner started another:
    // what the guard covered went with the first, and the work of the new one is not the
    // guard's to undo.
    if (!SameTransaction())
        return true;
    try {
        Exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + FName);
        Exec(QStringLiteral("RELEASE SAVEPOINT ") + FName + QStringLiteral(" ONLY"));
        return true;
    } catch (...) {
        // The savepoint went with the failure: undo the whole transaction.
        FSQL->Close();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        return false;
    }
}

void TIBSavepoint::RollbackAndRetake()
{
    if (FArmed && SameTransaction()) {
        Exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + FName);
        return;
    }
    Exec(QStringLiteral("SAVEPOINT ") + FName);
    FGeneration = FTransaction->Generation();
    FArmed = true;
}

void RunInSavepoint(TIBSQL& q, const std::function<void()>& change, bool endsWithTransaction)
{
    TIBSavepoint step(q.Database(), q.Transaction());
    try {
        change();
    } catch (...) {
        q.Close();
        try {
            step.Rollback();
        } catch (const std::exception&) {
            // The transaction itself is gone; the caller rolls back.
        }
        throw;
    }
    if (endsWithTransaction)
        step.LeaveToTransactionEnd();
    else
        step.Release();
}
