// The chart-of-accounts module makes the accounts the default-account rules create (the opening
// balance equity, the retained earnings, the accounts a new currency brings along): installed
// as the library loads, so that an account made there is saved, checked and audited as one the
// clerk enters.

#include "core/DatabaseDM.h"
#include "core/UtilityDefAccount.h"
#include "data/DB.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccountDM.h"

namespace AccountMakerDetail {

void MakeAccount(TIBSQL& q, int mode, int number, const QString& name, int accountType, int currencyID)
{
    TdmGLAccount module(nullptr, mode, GetCurrentUserID(), QString(), q.Transaction(), q.Database());
    module.AttachDatabase(true);
    TDataSet& account = module.tblGLAccnt();
    account.Insert();
    account.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::number(number));
    account.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(name);
    account.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(accountType);
    if (currencyID > 0)
        account.FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(currencyID);
    module.SaveAccount();
}

const bool Installed = (SetAccountMaker(&MakeAccount), true);

} // namespace AccountMakerDetail
