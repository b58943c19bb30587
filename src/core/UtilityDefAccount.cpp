/*
 * Keeps the link between role names in DEFACCNT and account numbers in GLACCNT: it reads and
 * writes the mappings, creates missing accounts, and tests whether the defaults needed for a task
 * are in place. Per-currency roles are keyed by the text CurrencyRoleName builds, which must come
 * out the same on writing and on reading. New accounts go through CreateAccount to the function
 * handed to SetAccountMaker, so that has to be installed first. The checks either return a
 * message, empty for no objection, or throw it. Routines share the statement q, which holds one
 * query at a time, so results are copied out before the next query runs.
 */
#include "UtilityDefAccount.h"

#include "DatabaseDM.h"
#include "rtl/ResString.h"
#include "UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBSQL.h"

namespace DefAccountText {
// The names of the accounts a new currency brings along (the roles keep the English kind).
constinit TResString AR{"DEFACCOUNT_AR", "Account Receivable"};
constinit TResString AP{"DEFACCOUNT_AP", "Account Payable"};
// The English default is also a key. DefaultAccountName compares a kind with it, and
// GetCurrencyDefaultAccount looks up roles such as "2 Realize Gain or Loss" with this same
// spelling. Rewording it here alone would break the match and leave existing DEFACCNT rows under
// the old name.
constinit TResString REALIZED{"DEFACCOUNT_REALIZED", "Realize Gain or Loss"};
constinit TResString UNREALIZED{"DEFACCOUNT_UNREALIZED", "Unrealize Gain or Loss"};
constinit TResString ADVANCE_SALES{"DEFACCOUNT_ADVANCE_SALES", "Advance Sales"};
constinit TResString ADVANCE_PURCHASE{"DEFACCOUNT_ADVANCE_PURCHASE", "Advance Purchase"};
constinit TResString SALES_TERM_DISCOUNT{"DEFACCOUNT_SALES_TERM_DISCOUNT", "Sales Term Discount"};
constinit TResString PURCHASE_TERM_DISCOUNT{"DEFACCOUNT_PURCHASE_TERM_DISCOUNT", "Purchase Term Discount"};
// An account that a special default account stands for, refused where a plain one is wanted.
constinit TResString SPECIAL_ACCOUNT{"DEFACCOUNT_SPECIAL_ACCOUNT", "%s is invalid, It is %s.\rChoose another one from option box."};

// The message tables translate these texts.
const TResStringGroup UtilityDefAccountTexts{&AR, &AP, &REALIZED, &UNREALIZED, &ADVANCE_SALES, &ADVANCE_PURCHASE,
    &SALES_TERM_DISCOUNT, &PURCHASE_TERM_DISCOUNT, &SPECIAL_ACCOUNT};
} // namespace DefAccountText

// Matches the kind exactly, letter case included, against the English default and answers with the
// text in the current language. The result is for display only; role names are built from the
// untranslated kind.
QString DefaultAccountName(const QString& kind)
{
    using namespace DefAccountText;
    // SPECIAL_ACCOUNT is left out because it is a message pattern, not an account name. A kind
    // added above must also be added to this list, or its name stays untranslated.
    for (const TResString* text : {&AR, &AP, &REALIZED, &UNREALIZED, &ADVANCE_SALES, &ADVANCE_PURCHASE,
                                   &SALES_TERM_DISCOUNT, &PURCHASE_TERM_DISCOUNT})
        if (kind == text->Default())
            return text->Text();
    return kind;
}

namespace DefAccountDetail {

// This text and the next serve three uses: the role name in DEFACCNT, the words searched for in
// account names, and the name of a newly created account. Changing one would orphan the mappings
// already stored under it.
const QString OpeningBalanceEquity = QStringLiteral("OPENING BALANCE EQUITY");
const QString RetainedEarning = QStringLiteral("RETAINED_EARNING");

// The lowest number from base up that no account uses.
int FreeAccountNumber(TIBSQL& q, int base)
{
    // Asks once per candidate: with 310001 and 310002 in use, the third query finds nothing and
    // 310003 is returned. The number is not reserved, so the account should be created right
    // after. The cast makes the integer parameter compare as text with the account column.
    int number = base;
    while (SelectInteger(q, QStringLiteral("SELECT COUNT(GLAccount) CountGLACCNT from GLAccnt WHERE GLAccount=Cast(? AS Varchar(30))"),
                         {number}) > 0)
        ++number;
    return number;
}

TAccountMaker& InstalledAccountMaker()
{
    // A static inside the function needs no set-up order between source files, so a module can
    // install its maker while the library is still loading. Until then the pointer is null.
    static TAccountMaker maker = nullptr;
    return maker;
}

// An account made through the chart-of-accounts module in the caller's transaction.
void CreateAccount(TIBSQL& q, int mode, int number, const QString& name, int accountType, int currencyID)
{
    const TAccountMaker maker = InstalledAccountMaker();
    // Failing here stops the caller before it maps a role to an account that was never created.
    if (!maker)
        throw EAssertionFailed(QStringLiteral("No account maker is installed (account %1)").arg(number));
    maker(q, mode, number, name, accountType, currencyID);
}

bool HasDefaultCurrency(TIBSQL& q)
{
    // The value -1 is the answer for a company without a default currency; any other value counts
    // as having one.
    return SelectInteger(q, QStringLiteral("SELECT EXIST FROM IS_DEF_CURRENCY_EXIST")) != -1;
}

// Of the accounts whose name contains the words (any letter case), the highest number.
QString AccountNamed(TIBSQL& q, const QString& words)
{
    return SelectText(q, QStringLiteral("Select GLAccount from GLAccnt WHERE AccountName Containing ? Order by GLAccount Desc"),
                      {words});
}

// The caller must say correctly whether the role has a row. With true for a missing row the update
// touches nothing and the role stays unmapped without an error.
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

// A later call replaces the earlier maker; passing null brings back the state in which
// CreateAccount throws.
void SetAccountMaker(TAccountMaker maker)
{
    InstalledAccountMaker() = maker;
}

QString GetDefaultAccount(TIBSQL& q, const QString& name)
{
    return ReadOneText(q, QStringLiteral("Select first 1 GLAccount from DefAccnt where Name = ?"), {name});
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

// Currency 3 with "Account Payable" gives "3 Account Payable". Pass the English kind, never the
// result of DefaultAccountName, or the role would depend on the language in use when it was
// written.
QString CurrencyRoleName(int currencyID, const QString& kind)
{
    return QString::number(currencyID) + QLatin1Char(' ') + kind;
}

QString GetDefAccntByNumberName(TIBSQL& q, int currencyID, const QString& kind)
{
    return GetDefaultAccount(q, CurrencyRoleName(currencyID, kind));
}

QString DefaultARAccountRole(int currencyID)
{
    return CurrencyRoleName(currencyID, QStringLiteral("Account Receivable"));
}

QString GetDefaultARAccount(TIBSQL& q, int currencyID)
{
    return GetDefaultAccount(q, DefaultARAccountRole(currencyID));
}

QString GetDefaultAPAccount(TIBSQL& q, int currencyID)
{
    return GetDefAccntByNumberName(q, currencyID, QStringLiteral("Account Payable"));
}

void SetDefaultAccount(TIBSQL& q, const QString& account, const QString& name)
{
    // The row is looked for first to choose between update and insert. Both statements use the
    // parameter names GL and Name, so the binding below serves either one.
    const bool exists = SelectExists(q, QStringLiteral("select * from DefAccnt where Name = ?"), {name});
    q.Close();
    q.SetSQLText(exists ? QStringLiteral("Update DefAccnt Set GLAccount=:GL Where Name=:Name")
                        : QStringLiteral("Insert into DefAccnt (GLAccount, Name) values (:GL, :Name)"));
    // Null rather than an empty string marks a role without an account; FindRetainedEarning tests
    // for exactly that state.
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

// Creates the account first and maps the role afterwards, so an exception from the account maker
// leaves the mapping as it was.
void CreateNumberedDefaultAccount(TIBSQL& q, int baseNumber, int accountType, const QString& kind,
                                  const QString& currencyName, int currencyID)
{
    int number = baseNumber;
    // Skips numbers in use: from base 110201 with that number taken, 110202 is tried next.
    while (SelectExists(q, QStringLiteral("select GLACCOUNT from GLACCNT where GLACCOUNT = ?"), {QString::number(number)}))
        ++number;
    const bool carriesCurrency = accountType == 8 || accountType == 13;
    // The account name uses the translated kind and the currency name, while the role below uses
    // the English kind and the currency ID. For kind "Advance Sales", currency "USD" and ID 2, the
    // role is "2 Advance Sales" whatever the account is called.
    CreateAccount(q, 0, number, DefaultAccountName(kind) + QLatin1Char(' ') + currencyName, accountType,
                  carriesCurrency ? currencyID : 0);
    const QString role = CurrencyRoleName(currencyID, kind);
    // The role may already have a row, from an earlier mapping or with a null account. That row is
    // then pointed at the new account instead of a second one being inserted.
    const bool mapped = SelectExists(q, QStringLiteral("select GLACCOUNT from DEFACCNT where Name=?"), {role});
    MapRole(q, role, QString::number(number), mapped);
}

// Tries the mapping, then an account with a matching name, then a new account. The last two
// results are written back as the mapping, so the next call ends at the first step.
QString FindOpeningBalanceEquity(TIBSQL& q)
{
    QString account = GetOpeningBalanceEquity(q);
    if (!account.isEmpty())
        return account;
    account = AccountNamed(q, OpeningBalanceEquity);
    if (account.isEmpty()) {
        const int number = FreeAccountNumber(q, 310001);
        // This test comes before the first write, so giving up here changes nothing; the search
        // for a free number has only read.
        if (!HasDefaultCurrency(q))
            return QString();
        CreateAccount(q, 16, number, OpeningBalanceEquity, 16, 0);
        account = QString::number(number);
    }
    // An empty answer from the mapping does not prove that the row is missing, since
    // SetDefaultAccount can store a null account. The row itself is tested, so that an existing
    // one is updated.
    const bool exists = SelectInteger(q, QStringLiteral("Select 1 ExistsOBE from DefAccnt where Name = ?"),
                                      {OpeningBalanceEquity}) == 1;
    MapRole(q, OpeningBalanceEquity, account, exists);
    return account;
}

// Unlike FindOpeningBalanceEquity, it leaves a role row with a null account alone and never fills
// it; the name search and the creation run only when there is no row.
QString FindRetainedEarning(TIBSQL& q)
{
    const QString roleSQL = QStringLiteral("SELECT GLAccount from DefAccnt WHERE Name=?");
    const Variant mapped = SelectValue(q, roleSQL, {RetainedEarning});
    // An invalid value means no row was found. A row whose account is null gives a valid value
    // that VarIsNull recognises, and it ends here as an empty string.
    if (mapped.isValid())
        return VarIsNull(mapped) ? QString() : mapped.toString();
    QString account = AccountNamed(q, RetainedEarning);
    if (account.isEmpty()) {
        const int number = FreeAccountNumber(q, 320001);
        if (!HasDefaultCurrency(q))
            return QString();
        CreateAccount(q, 16, number, RetainedEarning, 16, 0);
        account = QString::number(number);
        // A fiscal year of 0 counts as not set. The earliest ledger history year then takes its
        // place and is stored in Company too: with 0 there and 2019 as the lowest GLYear, both
        // Company and the new GLACTUAL row get 2019.
        int year = SelectInteger(q, QStringLiteral("select Min(FiscalYear) MinFiscalYear from Company"));
        if (year == 0) {
            year = SelectInteger(q, QStringLiteral("select min(GLYear) MinFiscalYear from GLHist"));
            if (year > 0) {
                ExecSQLValues(q, QStringLiteral("Update Company set FiscalYear=?"), {year});
                q.Close();
            }
        }
        // Runs only for an account created just now; one found by its name gets no additional row.
        ExecSQLValues(q, QStringLiteral("INSERT INTO GLACTUAL (GLAccount, GLYear, ActualBudget) Values (?, ?, 'A')"),
                      {account, year});
        q.Close();
    }
    // The role had no row at the start, so this is normally an insert. Reading it again turns it
    // into an update if a row has appeared since, for instance while the account was being made.
    MapRole(q, RetainedEarning, account, SelectValue(q, roleSQL, {RetainedEarning}).isValid());
    return account;
}

// ---- default-account checks

#include "ProjectResourceString.h"
#include "UtilityCurrency.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace {

QString MissingDefault(const QString& caption, const QString& owner)
{
    return Format(ProjectResourceString::MSG_DEFAULT_ACCNT_NOT_FOUND, {caption, owner});
}

} // namespace

// The order of the tests decides which gap is reported: a currency lacking both its payable and
// its unrealized account gets the payable message. A kind whose flag is false costs no query.
QString GetCurrencyDefaultAccount(TIBSQL& q, int currencyID, bool payable, bool receivable, bool salesTermDiscount,
                                  bool realized, bool unrealized, const std::optional<QString>& knownReceivable)
{
    // The currency's name is read only for the message of a missing default.
    const auto missing = [&](const QString& caption) { return MissingDefault(caption, GetCurrencyName(q, currencyID)); };
    if (payable && GetDefaultAPAccount(q, currencyID).isEmpty())
        return missing(ProjectResourceString::STR_APACCOUNT);
    // What matters is whether the optional holds a value, not whether that value is empty: an
    // empty string inside it reports the account as missing without a query, while nullopt makes
    // the routine read the role.
    if (receivable && (knownReceivable ? *knownReceivable : GetDefaultARAccount(q, currencyID)).isEmpty())
        return missing(ProjectResourceString::STR_ARACCOUNT);
    if (salesTermDiscount && GetDefAccntByNumberName(q, currencyID, QStringLiteral("Sales Term Discount")).isEmpty())
        return missing(ProjectResourceString::Str_SalesDiscount);
    if (realized && GetDefAccntByNumberName(q, currencyID, QStringLiteral("Realize Gain or Loss")).isEmpty())
        return missing(ProjectResourceString::Str_RegainLos);
    if (unrealized && GetDefAccntByNumberName(q, currencyID, QStringLiteral("Unrealize Gain or Loss")).isEmpty())
        return missing(ProjectResourceString::Str_UnRegainLos);
    return {};
}

TItemDefAccounts GetItemDefaultAccounts(TIBSQL& q, bool& insertData)
{
    ExecSQLValues(q, QStringLiteral("Select Sales, SalesRet, Inventory, COGS, Purchase, PurchaseRet, SalesDiscount, "
                                    "GoodIntransit, Unbilled, InsertData From Get_Item_Def_Account"));
    TItemDefAccounts a;
    // Set before the row is looked at, so a procedure that returns no row gives false and empty
    // accounts, not whatever the caller's variable held.
    insertData = false;
    if (!q.Eof()) {
        const auto text = [&](const char* column) {
            const TIBSQLField& f = q.FieldByName(QString::fromLatin1(column));
            return f.IsNull() ? QString() : f.AsString().left(30);
        };
        a.Sales = text("Sales");
        a.SalesRet = text("SalesRet");
        a.Inventory = text("Inventory");
        a.COGS = text("COGS");
        a.Purchase = text("Purchase");
        a.PurchaseRet = text("PurchaseRet");
        a.SalesDiscount = text("SalesDiscount");
        a.GoodIntransit = text("GoodIntransit");
        a.Unbilled = text("Unbilled");
        const TIBSQLField& f = q.FieldByName(QStringLiteral("InsertData"));
        // Null and any number other than 1 count as nothing written.
        insertData = !f.IsNull() && f.AsInteger() == 1;
    }
    q.Close();
    return a;
}

QString CheckItemDefaultAccounts(TIBSQL& q)
{
    bool insertData = false;
    const TItemDefAccounts a = GetItemDefaultAccounts(q, insertData);
    // The entries point into the local accounts, so the texts are not copied. Their order sets
    // which missing account is named first.
    const std::pair<const QString*, const TResString*> tests[] = {
        {&a.Sales, &ProjectResourceString::STR_SALESACC},
        {&a.SalesRet, &ProjectResourceString::STR_SLSRETACC},
        {&a.Inventory, &ProjectResourceString::STR_INVACC},
        {&a.COGS, &ProjectResourceString::STR_COGSACC},
        {&a.Purchase, &ProjectResourceString::STR_EXPACC},
        {&a.PurchaseRet, &ProjectResourceString::STR_PUCHRETACC},
        {&a.SalesDiscount, &ProjectResourceString::STR_SLSDISCACC},
        // Both defaults of goods on their way, each under its own caption.
        {&a.GoodIntransit, &ProjectResourceString::STR_GITAcc},
        {&a.Unbilled, &ProjectResourceString::STR_UnBilledACC},
    };
    for (const auto& [account, caption] : tests)
        if (account->isEmpty())
            return MissingDefault(*caption, ProjectResourceString::STR_ITEMDEFACC);
    return {};
}

// Goes from the general to the particular and keeps the first message found; later stages are
// skipped once there is one, and a single throw at the end raises it.
void CheckOpeningBalanceSetup(TIBSQL& q)
{
    QString message;
    if (IsDefaultCurrencyExist(q) < 0)
        message = ProjectResourceString::MSG_ERR_DEF_CURRENCY;
    else if (GetOpeningBalanceEquity(q).isEmpty())
        message = ProjectResourceString::MSG_ERR_DEF_ACCOUNTOBE;
    else {
        message = CheckItemDefaultAccounts(q);
        if (message.isEmpty()) {
            // The IDs are collected before the checks because GetCurrencyDefaultAccount runs its
            // queries on this same statement, which would end the loop's open result.
            QList<int> currencies;
            ExecSQLValues(q, QStringLiteral("select CurrencyId from Currency"));
            for (; !q.Eof(); q.Next())
                currencies << q.Fields(0).AsInteger();
            q.Close();
            for (int id : currencies) {
                message = GetCurrencyDefaultAccount(q, id, true, true, true, true, true);
                if (!message.isEmpty())
                    break;
            }
        }
    }
    if (!message.isEmpty())
        throw Exception(message);
}

bool IsNotProductionDefault(TIBSQL& q, const QString& account)
{
    // Needed for defaults that are not set: these read as empty too, so without this line an empty
    // account would equal one of them and be taken for a production default.
    if (account.isEmpty())
        return true;
    return account != GetDefaultAccount(q, QStringLiteral("WIP_INVENTORY")) &&
           account != GetDefaultAccount(q, QStringLiteral("PO_VARIANT"));
}

int CheckProductionDefaultAccounts(TIBSQL& q, const QString& inventory, const QString& sales, const QString& salesReturn,
                                   const QString& salesDiscount, const QString& cogs, const QString& purchaseReturn,
                                   const QString& purchase, const QString& goodsInTransit, const QString& unbilled,
                                   QString& message)
{
    struct Test {
        const QString* account;
        int code;
        const TResString* caption;
    };
    // The search follows the order of the rows, not the codes: when goods in transit and unbilled
    // goods both use a production default, 9 is returned, not 8. Callers depend on the code, so
    // rows may move only with their code.
    const Test tests[] = {
        {&inventory, 1, &ProjectResourceString::STR_INVACC},
        {&sales, 2, &ProjectResourceString::STR_SALESACC},
        {&salesReturn, 3, &ProjectResourceString::STR_SLSRETACC},
        {&salesDiscount, 4, &ProjectResourceString::STR_SLSDISCACC},
        {&cogs, 5, &ProjectResourceString::STR_COGSACC},
        {&purchaseReturn, 6, &ProjectResourceString::STR_PUCHRETACC},
        {&purchase, 7, &ProjectResourceString::STR_EXPACC},
        {&goodsInTransit, 9, &ProjectResourceString::STR_GITAcc},
        {&unbilled, 8, &ProjectResourceString::STR_UnBilledACC},
    };
    for (const Test& t : tests)
        if (!IsNotProductionDefault(q, *t.account)) {
            message = Format(ProjectResourceString::ITEMDEFACCEXISTINDEFPROD, {t.caption->Text()});
            return t.code;
        }
    // Clears any text the caller's variable still held, so that -1 always comes with an empty
    // message.
    message.clear();
    return -1;
}

void GetProductionDefaultAccounts(TIBSQL& q, QString& wipInventory, QString& poVariance)
{
    const auto read = [&](const QString& role) {
        return SelectText(q, QStringLiteral("Select GLACCOUNT from DEFACCNT where NAME like ?"), {role});
    };
    wipInventory = read(QStringLiteral("WIP_INVENTORY"));
    poVariance = read(QStringLiteral("PO_VARIANT"));
}

// Names one gap at a time: when both roles are unset, the work-in-process account is reported and
// the variance shows up only after that is mapped.
QString CheckProductionDefaultsDefined(TIBSQL& q)
{
    QString wip, variance;
    GetProductionDefaultAccounts(q, wip, variance);
    if (wip.isEmpty())
        return MissingDefault(ProjectResourceString::STR_ACCOUNT.Text(), ProjectResourceString::STR_WIP_INVENTORY);
    if (variance.isEmpty())
        return MissingDefault(ProjectResourceString::STR_ACCOUNT.Text(), ProjectResourceString::STR_PO_VARIANT);
    return {};
}

void CheckNotSpecialAccount(TIBSQL& q, const QString& account, bool skipVariance)
{
    const QString label = ProjectResourceString::STR_ACCOUNTNO.Text() + QLatin1Char(' ') + account;
    const QString invalid = DefAccountText::SPECIAL_ACCOUNT.Text();
    if (account.isEmpty()) {
        // An empty account is the account of a default that is not set.
        if (GetDefaultAccount(q, QStringLiteral("WIP_INVENTORY")).isEmpty())
            throw Exception(Format(invalid, {label, ProjectResourceString::STR_WIP_INVENTORY.Text()}));
        if (!skipVariance && GetDefaultAccount(q, QStringLiteral("PO_VARIANT")).isEmpty())
            throw Exception(Format(invalid, {label, ProjectResourceString::STR_PO_VARIANT.Text()}));
        // An empty account passes once the defaults tested above are set. With skipVariance, an
        // unset variance default does not stop it.
        return;
    }
    // One look-up for both defaults: the names the account stands for.
    ExecSQLValues(q, QStringLiteral("select Name from DefAccnt where GLAccount = ? and Name in ('WIP_INVENTORY', "
                                    "'PO_VARIANT')"),
                  {account});
    // One account can hold both roles and then gives two rows, so the flags add up over the loop
    // instead of being overwritten by the last row.
    bool wip = false, variance = false;
    for (; !q.Eof(); q.Next()) {
        // Trimmed so that blanks padding the stored name cannot spoil the comparison.
        const QString name = q.Fields(0).AsString().trimmed();
        wip = wip || name == QLatin1String("WIP_INVENTORY");
        variance = variance || name == QLatin1String("PO_VARIANT");
    }
    // Closed before the refusal, which may throw, so the caller gets back a statement without an
    // open result.
    q.Close();
    RefuseSpecialAccount(account, wip, variance, skipVariance);
}

// Uses no database, only the two flags. When both are set the work-in-process refusal comes first,
// and skipVariance has no influence on it.
void RefuseSpecialAccount(const QString& account, bool isWipInventory, bool isVariance, bool skipVariance)
{
    const QString label = ProjectResourceString::STR_ACCOUNTNO.Text() + QLatin1Char(' ') + account;
    const QString invalid = DefAccountText::SPECIAL_ACCOUNT.Text();
    if (isWipInventory)
        throw Exception(Format(invalid, {label, ProjectResourceString::STR_WIP_INVENTORY.Text()}));
    if (!skipVariance && isVariance)
        throw Exception(Format(invalid, {label, ProjectResourceString::STR_PO_VARIANT.Text()}));
}

void CheckJobCostingAccount(TIBSQL& q, const QString& account)
{
    if (account.isEmpty())
        throw Exception(MissingDefault(ProjectResourceString::STR_ACCOUNT.Text(), ProjectResourceString::STR_JOBFORM));
    const QString label = ProjectResourceString::STR_ACCOUNTNO.Text() + QLatin1Char(' ') + account;
    // The hidden root of the chart of accounts encloses every account: a parent as well.
    ExecSQLValues(q, QStringLiteral("select GLAccount, suspended from GLAccnt a where GLAccount = ? and not exists "
                                    "(select GLAccount from GLAccnt where ParentAccount = a.GLAccount) and "
                                    "coalesce(a.IsRoot, 0) = 0"),
                  {account});
    // An unknown number, an account with children and the hidden root all give no row here and
    // therefore share one message.
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_7, {label}));
    }
    // The flag is copied into a bool while the row is still open, since the statement is closed
    // before the possible throw. Null counts as not suspended.
    const TIBSQLField& s = q.FieldByName(QStringLiteral("suspended"));
    const bool suspended = !s.IsNull() && s.AsInteger() == 1;
    q.Close();
    if (suspended)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_SUSPENDED, {label}));
}
