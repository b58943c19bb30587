#include "UtilityDefAccount.h"

#include "DatabaseDM.h"
#include "UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccountDM.h"

namespace DefAccountDetail {

const QString OpeningBalanceEquity = QStringLiteral("OPENING BALANCE EQUITY");
const QString RetainedEarning = QStringLiteral("RETAINED_EARNING");

// The lowest number from base up that no account uses.
int FreeAccountNumber(TIBSQL& q, int base)
{
    int number = base;
    while (SelectInteger(q, QStringLiteral("SELECT COUNT(GLAccount) CountGLACCNT from GLAccnt WHERE GLAccount=Cast(? AS Varchar(30))"),
                         {number}) > 0)
        ++number;
    return number;
}

// An account made through the chart-of-accounts module in the caller's transaction.
void CreateAccount(TIBSQL& q, int mode, int number, const QString& name, int accountType, int currencyID)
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

bool HasDefaultCurrency(TIBSQL& q)
{
    return SelectInteger(q, QStringLiteral("SELECT EXIST FROM IS_DEF_CURRENCY_EXIST")) != -1;
}

// Of the accounts whose name contains the words (any letter case), the highest number.
QString AccountNamed(TIBSQL& q, const QString& words)
{
    return SelectText(q, QStringLiteral("Select GLAccount from GLAccnt WHERE AccountName Containing ? Order by GLAccount Desc"),
                      {words});
}

void MapRole(TIBSQL& q, const QString& name, const QString& account, bool rowExists)
{
    if (rowExists)
        ExecSQLValues(q, QStringLiteral("Update DEFACCNT Set GLAccount = ? where Name = ?"), {account, name});
    else
        ExecSQLValues(q, QStringLiteral("INSERT INTO DEFACCNT(Name, GLAccount) VALUES (?, ?)"), {name, account});
    q.Close();
}

} // namespace DefAccountDetail

using namespace DefAccountDetail;

QString GetDefaultAccount(TIBSQL& q, const QString& name)
{
    return SelectText(q, QStringLiteral("Select GLAccount from DefAccnt where Name = ?"), {name});
}

QString GetOpeningBalanceEquity(TIBSQL& q)
{
    return GetDefaultAccount(q, OpeningBalanceEquity);
}

QString GetRolloverJCAccount(TIBSQL& q)
{
    return SelectText(q, QStringLiteral("select GLAccount from DefAccnt where Name='ROLLOVER_JC'"));
}

QString GetDefAccntLike(TIBSQL& q, const QString& pattern)
{
    return SelectText(q, QStringLiteral("select GLAccount from DEFACCNT where Name like ?"), {pattern});
}

QString GetDefAccntByNumberName(TIBSQL& q, int currencyID, const QString& kind)
{
    return GetDefaultAccount(q, QString::number(currencyID) + QLatin1Char(' ') + kind);
}

QString GetDefaultARAccount(TIBSQL& q, int currencyID)
{
    return GetDefAccntByNumberName(q, currencyID, QStringLiteral("Account Receivable"));
}

QString GetDefaultAPAccount(TIBSQL& q, int currencyID)
{
    return GetDefAccntByNumberName(q, currencyID, QStringLiteral("Account Payable"));
}

void SetDefaultAccount(TIBSQL& q, const QString& account, const QString& name)
{
    const bool exists = SelectExists(q, QStringLiteral("select * from DefAccnt where Name = ?"), {name});
    q.Close();
    q.SetSQLText(exists ? QStringLiteral("Update DefAccnt Set GLAccount=:GL Where Name=:Name")
                        : QStringLiteral("Insert into DefAccnt (GLAccount, Name) values (:GL, :Name)"));
    if (account.isEmpty())
        q.ParamByName(QStringLiteral("GL")).Clear();
    else
        q.ParamByName(QStringLiteral("GL")).SetAsString(account);
    q.ParamByName(QStringLiteral("Name")).SetAsString(name);
    q.ExecQuery();
    q.Close();
}

bool IsDefaultAccount(TIBSQL& q, const QString& account)
{
    return SelectExists(q, QStringLiteral("select GLACCOUNT from DEFACCNT where GLAccount = ?"), {account});
}

void CreateNumberedDefaultAccount(TIBSQL& q, int baseNumber, int accountType, const QString& kind,
                                  const QString& currencyName, int currencyID)
{
    int number = baseNumber;
    while (SelectExists(q, QStringLiteral("select GLACCOUNT from GLACCNT where GLACCOUNT = ?"), {QString::number(number)}))
        ++number;
    const bool carriesCurrency = accountType == 8 || accountType == 13;
    CreateAccount(q, 0, number, kind + QLatin1Char(' ') + currencyName, accountType, carriesCurrency ? currencyID : 0);
    const QString role = QString::number(currencyID) + QLatin1Char(' ') + kind;
    const bool mapped = SelectExists(q, QStringLiteral("select GLACCOUNT from DEFACCNT where Name=?"), {role});
    MapRole(q, role, QString::number(number), mapped);
}

QString FindOpeningBalanceEquity(TIBSQL& q)
{
    QString account = GetOpeningBalanceEquity(q);
    if (!account.isEmpty())
        return account;
    account = AccountNamed(q, OpeningBalanceEquity);
    if (account.isEmpty()) {
        const int number = FreeAccountNumber(q, 310001);
        if (!HasDefaultCurrency(q))
            return QString();
        CreateAccount(q, 16, number, OpeningBalanceEquity, 16, 0);
        account = QString::number(number);
    }
    const bool exists = SelectInteger(q, QStringLiteral("Select 1 ExistsOBE from DefAccnt where Name = ?"),
                                      {OpeningBalanceEquity}) == 1;
    MapRole(q, OpeningBalanceEquity, account, exists);
    return account;
}

QString FindRetainedEarning(TIBSQL& q)
{
    const QString roleSQL = QStringLiteral("SELECT GLAccount from DefAccnt WHERE Name=?");
    const Variant mapped = SelectValue(q, roleSQL, {RetainedEarning});
    if (mapped.isValid())
        return VarIsNull(mapped) ? QString() : mapped.toString();
    QString account = AccountNamed(q, RetainedEarning);
    if (account.isEmpty()) {
        const int number = FreeAccountNumber(q, 320001);
        if (!HasDefaultCurrency(q))
            return QString();
        CreateAccount(q, 16, number, RetainedEarning, 16, 0);
        account = QString::number(number);
        int year = SelectInteger(q, QStringLiteral("select Min(FiscalYear) MinFiscalYear from Company"));
        if (year == 0) {
            year = SelectInteger(q, QStringLiteral("select min(GLYear) MinFiscalYear from GLHist"));
            if (year > 0) {
                ExecSQLValues(q, QStringLiteral("Update Company set FiscalYear=?"), {year});
                q.Close();
            }
        }
        ExecSQLValues(q, QStringLiteral("INSERT INTO GLACTUAL (GLAccount, GLYear, ActualBudget) Values (?, ?, 'A')"),
                      {account, year});
        q.Close();
    }
    MapRole(q, RetainedEarning, account, SelectValue(q, roleSQL, {RetainedEarning}).isValid());
    return account;
}
