/*
 * Turns an account with history into a sub-account of a new account that bears the old code. The
 * row is renamed first and its references follow; then the account module inserts the parent, and
 * last the renamed row is hung beneath it. The module is handed the transaction and database of
 * the query, so it works on the renamed rows.
 */
#include "ledger/AccountIndentUpdate.h"

#include "core/DatabaseDM.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccountDM.h"
#include "rtl/SysUtils.h"

TIndentUpdateAccount::TIndentUpdateAccount()
    : TIndentUpdateRecode(QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"))
{
}

QString TIndentUpdateAccount::ConvertToParent(TIBSQL& q, const QString& code, const QString& excluded,
                                              bool commitFirst, bool retaining)
{
    const QString newCode =
        MakeUniqueCode(q, QStringLiteral("GLAccnt"), code, excluded, QStringLiteral("GLAccount"));
    // With a handler set, it is told both codes and CommitBeforeRecode is not called here.
    if (OnChangeCode)
        OnChangeCode(nullptr, code, newCode);
    else
        CommitBeforeRecode(q, commitFirst, retaining);
    // The rename frees the old code, which the insert below needs for the parent.
    ExecSQLValues(q, QStringLiteral("update GLAccnt set GLAccount = ? where GLAccount = ?"), {newCode, code});
    // the voucher lines go with the history (the ledger follows by its key): the account's
    // opening balance among them
    ExecSQLValues(q, QStringLiteral("update JVDET set GLACCOUNT = ? where GLACCOUNT = ?"), {newCode, code});
    // and so does every record that named it: items, taxes, assets, default accounts, budgets
    TdmGLAccount::CarryAccountReferences(q, code, newCode);
    const QHash<QString, Variant> row = ReadRow(q, QStringLiteral("GLAccnt"), QStringLiteral("GLAccount"), newCode);

    TdmGLAccount module(nullptr, 0, GetCurrentUserID(), QString(), q.Transaction(), q.Database());
    module.AttachDatabase(true);
    TDataSet& account = module.tblGLAccnt();
    account.Insert();
    account.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(code);
    for (const char* column : {"ACCOUNTNAME", "ACCOUNTTYPE", "CURRENCYID", "MEMO", "SUBACCOUNT", "PARENTACCOUNT"}) {
        const QString name = QString::fromLatin1(column);
        // A missing column stops the work rather than giving a parent with a blank field.
        if (!row.contains(name))
            throw Exception(QStringLiteral("Field '%1' not found").arg(name));
        account.FieldByName(name)->SetValue(row.value(name));
    }
    module.SaveAccount();

    // The parent is saved by now, so the renamed account can name it. A SUBACCOUNT of 0 becomes 1;
    // other values stay.
    module.SetCurrentAccount(newCode);
    module.RefreshAccounts();
    account.Edit();
    if (account.FieldByName(QStringLiteral("SUBACCOUNT"))->AsInteger() == 0)
        account.FieldByName(QStringLiteral("SUBACCOUNT"))->SetAsInteger(1);
    account.FieldByName(QStringLiteral("PARENTACCOUNT"))->SetAsString(code);
    module.SaveAccount();
    return code;
}
