/*
 * Answers questions about currencies and exchange rates from the company's database, and raises an
 * exception when a ledger account is in a currency its use does not allow. The functions keep no
 * state of their own: the caller lends a TIBSQL, which runs one statement after another, so a
 * result still open on it must not be relied on across a call. The home currency, taken from the
 * company data, is what the account checks measure against, and it supplies the starting value of
 * the last-rate search. The checks copy the account's row first and decide afterwards, leaving q
 * free for further statements.
 */
#include "UtilityCurrency.h"

#include "CompanyData.h"
#include "ProjectResourceString.h"
#include "UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

namespace CurrencyDetail {

int HomeCurrencyID(TIBSQL& q)
{
    if (const TCompanyData* company = GetCompanyData())
        return company->DefaultCurrencyID;
    // No company data object (a file processed without one): the company row itself.
    return SelectInteger(q, QStringLiteral("select DefaultCurrencyID from Company"));
}

// A copy of one account row that stays valid after the query is closed. Found tells a missing row
// from one whose columns are null; a null currency reads as CurrencyID 0, and only HasCurrency
// tells it from a stored 0.
struct AccountCurrency {
    bool Found = false;
    int AccountType = 0;
    bool HasCurrency = false;
    int CurrencyID = 0;
};

// Columns are read by position: the statement must give the account type first and the currency
// second, and take the code as its single parameter. Only the first row counts.
AccountCurrency ReadAccountCurrency(TIBSQL& q, const QString& statementText, const QString& code)
{
    AccountCurrency result;
    ExecSQLValues(q, statementText, {code});
    if (!q.Eof()) {
        result.Found = true;
        result.AccountType = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
        result.HasCurrency = !q.Fields(1).IsNull();
        result.CurrencyID = result.HasCurrency ? q.Fields(1).AsInteger() : 0;
    }
    q.Close();
    return result;
}

bool TypeIn(int type, std::initializer_list<int> types)
{
    for (int t : types)
        if (t == type)
            return true;
    return false;
}

const QString AccountCurrencySQL = QStringLiteral("Select AccountType, CurrencyID from GLAccnt where GLAccount = ?");

} // namespace CurrencyDetail

using namespace CurrencyDetail;

bool IsHomeCurrency(TIBSQL& q, int currencyID)
{
    return currencyID == HomeCurrencyID(q);
}

int IsDefaultCurrencyExist(TIBSQL& q)
{
    return SelectInteger(q, QStringLiteral("select Exist from IS_DEF_CURRENCY_EXIST"));
}

QString GetCurrencyName(TIBSQL& q, int currencyID)
{
    return SelectText(q, QStringLiteral("select CurrencyName from Currency where CurrencyID = ?"), {currencyID});
}

Currency GetPersonExchangeRate(TIBSQL& q, int personID)
{
    return SelectCurrency(
        q, QStringLiteral("select ExchangeRate from Currency c where CurrencyID=(Select CurrencyID from Persondata where ID=?)"),
        {personID});
}

int GetPersonExchangeRateType(TIBSQL& q, int personID)
{
    return SelectInteger(q,
                         QStringLiteral("select c.ExchangeRateType from Currency c inner join PersonData p on "
                                        "c.CurrencyId = p.CurrencyId and p.Id = ?"),
                         {personID});
}

int GetAccountExchangeRateType(TIBSQL& q, const QString& account)
{
    return SelectInteger(q,
                         QStringLiteral("select c.ExchangeRateType from Currency c inner join GLAccnt a on "
                                        "c.CurrencyId = a.CurrencyId and a.GLAccount = ?"),
                         {account});
}

// Takes the newest row of each source and keeps the rate of the one with the highest glhistid.
// With 120 from Arinv, 135 from Apinv and 130 from Arpmt, the Apinv rate is returned. Payments
// count only when the bank account is in the person's own currency.
Currency GetLastCurrencyRate(TIBSQL& q, int currencyID)
{
    static const char* const sources[] = {
        "Select g.glhistid, g.Rate from Arinv g inner join persondata p on p.id=g.customerid where p.currencyid=? "
        "order by glhistid desc",
        "Select g.glhistid, g.Rate from Apinv g inner join persondata p on p.id=g.vendorid where p.currencyid=? "
        "order by glhistid desc",
        "Select g.glhistid, g.Rate from Arpmt g inner join persondata p on p.id=g.billtoid inner join Glaccnt a on "
        "a.glaccount=g.bankAccount where a.currencyID=p.CurrencyID and p.currencyid=? order by g.glhistid desc",
        "Select g.glhistid, g.Rate from apcheq g inner join persondata p on p.id=g.vendorid inner join Glaccnt a on "
        "a.glaccount=g.bankAccnt where a.currencyID=p.CurrencyID and p.currencyid=? order by glhistid desc",
    };
    // Raw counts ten-thousandths, so 10000 is a rate of 1. This start value remains when no source
    // gives an ID above 0: 1 for the home currency, 0 for another.
    Currency result = IsHomeCurrency(q, currencyID) ? Currency::FromRaw(10000) : Currency();
    int best = 0;
    for (const char* source : sources) {
        ExecSQLValues(q, QString::fromLatin1(source), {currencyID});
        if (!q.Eof()) {
            const int glHistID = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
            if (glHistID > best) {
                best = glHistID;
                // A null rate on the newest row gives 0; it does not fall back to an older row.
                result = q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
            }
        }
        q.Close();
    }
    return result;
}

// Compares the latest purchase and the latest sale in the currency and returns the fiscal rate of
// the later one, or 0 when neither exists.
Currency GetLastFiscalRate(TIBSQL& q, int currencyID)
{
    const Variant apMax = SelectValue(q, QStringLiteral("Select max(InvoiceDate) InvDate from Apinv"));
    const Variant arMax = SelectValue(q, QStringLiteral("Select max(InvoiceDate) InvDate from Arinv"));
    Variant bound = apMax;
    // The bound becomes the later of the two dates. The null tests come first so that a date is
    // only read from a value that has one; with no dates at all the bound stays null, and the
    // comparison in the query then matches no row.
    if (VarIsNullOrEmpty(bound) || (!VarIsNullOrEmpty(arMax) && arMax.value<TDateTime>().Value() > bound.value<TDateTime>().Value()))
        bound = arMax;
    struct Latest {
        double Date = 0;
        Currency Rate;
        int GLHistID = 0;
    };
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // literals below, while the currency and the date are bound.
    auto latest = [&](const QString& table, const QString& partyColumn) {
        Latest row;
        ExecSQLValues(q,
                      QStringLiteral("select A.InvoiceDate, A.FiscalRate, A.GLHistID from %1 A inner join PersonData P "
                                     "on P.ID=A.%2 where P.CurrencyID=? and A.InvoiceDate<=? "
                                     "order by A.InvoiceDate Desc, A.GLHistID Desc")
                          .arg(table, partyColumn),
                      {currencyID, VarIsNullOrEmpty(bound) ? VarNull() : bound});
        if (!q.Eof()) {
            row.Date = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsDateTime().Value();
            row.Rate = q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
            row.GLHistID = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
        }
        q.Close();
        return row;
    };
    const Latest purchase = latest(QStringLiteral("APInv"), QStringLiteral("VendorID"));
    const Latest sale = latest(QStringLiteral("ARInv"), QStringLiteral("CustomerID"));
    Currency result = purchase.Rate;
    // On the same date the higher GLHistID decides: a sale with 52 is later than a purchase with
    // 48. A full tie stays with the purchase.
    const bool saleLater =
        sale.Date > purchase.Date || (sale.Date == purchase.Date && sale.GLHistID > purchase.GLHistID);
    // A later sale with a zero or null rate does not replace the purchase rate.
    if (saleLater && sale.Rate.Raw() != 0)
        result = sale.Rate;
    return result;
}

void CheckAccountHomeCurrency(TIBSQL& q, const QString& account)
{
    const AccountCurrency a = ReadAccountCurrency(q, AccountCurrencySQL, account);
    // An account that is not found, has another type or has no currency passes. The home currency
    // is looked up last, only when the other tests hold.
    if (a.Found && TypeIn(a.AccountType, {6, 10, 14, 15}) && a.HasCurrency && a.CurrencyID != HomeCurrencyID(q))
        throw Exception(Format(ProjectResourceString::MSG_ACCOUNTINCORRECTCURRENCY.Text(),
                               {account, QStringLiteral("Default")}));
}

// Accepts the home currency as well as the one asked for: with home 1 and currencyID 3, an account
// in 1 or 3 passes and one in 2 raises.
void CheckAccountCurrency(TIBSQL& q, const QString& account, int currencyID)
{
    const AccountCurrency a = ReadAccountCurrency(q, AccountCurrencySQL, account);
    if (a.Found && TypeIn(a.AccountType, {6, 10, 14, 15}) && a.CurrencyID != HomeCurrencyID(q)
        && a.CurrencyID != currencyID) {
        const QString name =
            SelectText(q, QStringLiteral("Select CurrencyName from CURRENCY where CurrencyID = ?"), {currencyID});
        throw Exception(Format(ProjectResourceString::MSG_ACCOUNTINCORRECTCURRENCY.Text(), {account, name}));
    }
}

// The inner join gives no row for an unknown item or one without a matching inventory account, and
// such an item passes. The list of types checked is wider than for the account checks above,
// adding 7, 8 and 13.
void CheckItemInventoryAccount(TIBSQL& q, const QString& itemNo)
{
    const AccountCurrency a = ReadAccountCurrency(
        q,
        QStringLiteral("select g.AccountType, g.CurrencyId from Item i inner join GLAccnt g on "
                       "i.InventoryGLAccnt = g.GLAccount where i.ItemNo = ?"),
        itemNo);
    if (a.Found && TypeIn(a.AccountType, {6, 7, 8, 10, 13, 14, 15}) && a.CurrencyID != HomeCurrencyID(q))
        throw Exception(Format(ProjectResourceString::MSG_ITEMACCOUNTINCORRECT.Text(),
                               {ProjectResourceString::STR_INVACC.Text(), itemNo, QStringLiteral("Default")}));
}
