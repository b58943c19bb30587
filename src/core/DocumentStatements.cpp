#include "DocumentStatements.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

TDocumentStatements::TDocumentStatements() = default;

TDocumentStatements::~TDocumentStatements() = default;

TIBSQL& TDocumentStatements::Get(const char* purpose, TIBDatabase* database, TIBTransaction* transaction)
{
    std::unique_ptr<TIBSQL>& q = FStatements[QString::fromLatin1(purpose)];
    if (!q) {
        q = std::make_unique<TIBSQL>();
        q->SetDatabase(database);
        q->SetTransaction(transaction);
    }
    q->Close();
    return *q;
}

void TDocumentStatements::SetTransaction(TIBTransaction* transaction)
{
    for (auto& entry : FStatements)
        entry.second->SetTransaction(transaction);
}

void TDocumentStatements::CloseAll()
{
    for (auto& entry : FStatements)
        entry.second->Close();
}

void SetReadCommitted(TIBTransaction& transaction)
{
    transaction.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
}

void StartTransactionIfIdle(TIBTransaction& transaction)
{
    if (!transaction.InTransaction())
        transaction.StartTransaction();
}

void CommitOrRollBack(TIBTransaction& transaction, const std::function<void()>& beforeCommit,
                      const std::function<void()>& afterRollback)
{
    if (!transaction.InTransaction())
        return;
    try {
        if (beforeCommit)
            beforeCommit();
        transaction.Commit();
    } catch (...) {
        if (transaction.InTransaction())
            transaction.Rollback();
        if (afterRollback)
            afterRollback();
        throw;
    }
}

void RollBackOwnTransaction(TIBTransaction* ownTransaction) noexcept
{
    if (ownTransaction && ownTransaction->InTransaction())
        ownTransaction->Rollback();
}
