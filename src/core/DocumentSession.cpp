#include "DocumentSession.h"

#include "UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

TDocumentSession::TDocumentSession(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TAnchestorDataModule(owner), FUserID(userID), FDatabase(database), FTransaction(transaction),
      FSQL(std::make_unique<TIBSQL>())
{
    FTransaction = WorkingTransaction(FTransaction, FOwnTransaction);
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

void TDocumentSession::ReadDocumentRights(const QString& rightsSql)
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, rightsSql, {FUserID});
    FRightCreate = !q.Eof() && DocumentFields::IntOf(q, 0) == 1;
    FRightEdit = !q.Eof() && DocumentFields::IntOf(q, 1) == 1;
    q.Close();
}

TIBSQL& TDocumentSession::Statement(const char* purpose) { return FStatements.Get(purpose, FDatabase, FTransaction); }

void TDocumentSession::StartTransaction() { StartTransactionIfIdle(*FTransaction); }

void TDocumentSession::CloseStatements()
{
    FSQL->Close();
    FStatements.CloseAll();
}

void TDocumentSession::RollBackSession()
{
    CloseStatements();
    if (FTransaction->InTransaction())
        FTransaction->Rollback();
    StartTransaction();
}
