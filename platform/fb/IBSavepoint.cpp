#include "IBSavepoint.h"

#include "IBDatabase.h"
#include "IBSQL.h"

#include <atomic>

namespace {

QString NextSavepointName()
{
    static std::atomic<unsigned> counter{0};
    return QStringLiteral("KSP_%1").arg(++counter);
}

} // namespace

TIBSavepoint::TIBSavepoint(TIBDatabase* database, TIBTransaction* transaction)
    : FTransaction(transaction), FSQL(std::make_unique<TIBSQL>()), FName(NextSavepointName())
{
    FSQL->SetDatabase(database);
    FSQL->SetTransaction(transaction);
    FSQL->SetParamCheck(false);
    Exec(QStringLiteral("SAVEPOINT ") + FName);
    FArmed = true;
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
    FSQL->Close();
    FSQL->SetSQLText(text);
    FSQL->ExecQuery();
    FSQL->Close();
}

void TIBSavepoint::Release()
{
    if (!FArmed)
        return;
    FArmed = false;
    if (FTransaction && FTransaction->InTransaction())
        Exec(QStringLiteral("RELEASE SAVEPOINT ") + FName + QStringLiteral(" ONLY"));
}

bool TIBSavepoint::Rollback()
{
    if (!FArmed)
        return FTransaction && FTransaction->InTransaction();
    FArmed = false;
    if (!FTransaction || !FTransaction->InTransaction())
        return false;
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
    if (FArmed && FTransaction && FTransaction->InTransaction()) {
        Exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + FName);
        return;
    }
    Exec(QStringLiteral("SAVEPOINT ") + FName);
    FArmed = true;
}
