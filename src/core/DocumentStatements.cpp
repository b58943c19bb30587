#include "DocumentStatements.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "core/CompanyData.h"
#include "core/UtilityQuery.h"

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

TIBTransaction* WorkingTransaction(TIBTransaction* given, std::unique_ptr<TIBTransaction>& ownTransaction)
{
    if (given)
        return given;
    ownTransaction = std::make_unique<TIBTransaction>();
    SetReadCommitted(*ownTransaction);
    return ownTransaction.get();
}

void ConnectWorkingStatement(TIBSQL& sql, TIBDatabase* database, TIBTransaction& transaction,
                             TIBTransaction* ownTransaction)
{
    if (ownTransaction)
        ownTransaction->SetDefaultDatabase(database);
    sql.SetDatabase(database);
    sql.SetTransaction(&transaction);
    StartTransactionIfIdle(transaction);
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

TDocumentTax ReadDocumentTax(TIBSQL& q, int taxID, const char* accountColumn)
{
    TDocumentTax tax;
    if (taxID <= 0)
        return tax;
    ExecSQLValues(q, QStringLiteral("select TAXCODE, RATE, %1 from TAX where TAXID = ?").arg(QLatin1String(accountColumn)),
                  {taxID});
    if (!q.Eof()) {
        tax.Code = q.Fields(0).AsString().trimmed();
        tax.Rate = q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
        tax.Account = q.Fields(2).IsNull() ? QString() : q.Fields(2).AsString();
    }
    q.Close();
    return tax;
}

namespace DocumentFields {

int IntOf(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }

Currency CurOf(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }

Currency RateOf(TIBSQL& q, int i)
{
    const Currency r = CurOf(q, i);
    return r.Raw() == 0 ? Currency(1) : r;
}

int HomeCurrency(TIBSQL& q)
{
    if (const TCompanyData* company = GetCompanyData(); company && company->DefaultCurrencyID > 0)
        return company->DefaultCurrencyID;
    return SelectInteger(q, QStringLiteral("select coalesce(max(DefaultCurrencyID), 0) from Company"));
}

} // namespace DocumentFields
