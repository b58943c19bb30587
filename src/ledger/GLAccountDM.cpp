#include "GLAccountDM.h"

TdmGLAccount::TdmGLAccount(QObject* owner, int mode, int userID, const QString& accountNo,
                           TIBTransaction* transaction, TIBDatabase* database)
    : TTreeRecordModule(owner, AccountTreeColumns, 10,
                        QStringLiteral("GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, MEMO, SUBACCOUNT, "
                                       "PARENTACCOUNT, FIRSTPARENTACCOUNT, INDENTLEVEL, SUSPENDED, TRANSACTIONID"),
                        userID, accountNo, transaction, database, FIndentUpdate),
      FMode(mode)
{
}

TdmGLAccount::~TdmGLAccount() = default;

void TdmGLAccount::AttachDatabase(bool attach)
{
    if (attach)
        Attach();
}
