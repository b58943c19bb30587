/*
 * Loads accounts and their opening balances into memory and turns each change of a row into a
 * change of the matching account record in TdmGLAccount. Fill builds the list; Edit or Insert
 * opens one row, SetField and the two current-value setters change it, and Post or Cancel closes
 * it, so at most one row is open. In basic mode the totals leave out the open row: Edit takes its
 * amount out, and Post or Cancel puts it back.
 */
#include "ledger/GLAccDummyDM.h"

#include "core/ProjectResourceString.h"
#include "reports/framework/ReportConst.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccountDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDate>

namespace {
// SetField refuses a non-zero balance for these types. Filter 50 in Fill names the same five codes
// in its SQL, so a change to one list belongs in the other too.
bool GLAccDummyNoBalanceType(int type)
{
    return type == 8 || type == 9 || type == 11 || type == 12 || type == 13;
}
} // namespace

TdmGLAccDummy::TdmGLAccDummy(TdmGLAccount* accounts) : FAccounts(accounts) {}

Currency TdmGLAccDummy::LedgerSum(const QString& account, TDateTime upTo)
{
    return SelectCurrency(FAccounts->Statement(), QStringLiteral("select coalesce(sum(PrimeAmount), 0) from GLHist where "
                                                                 "GLAccount = ? and TransDate <= ?"),
                          {account, QVariant(upTo.ToQDate())});
}

// Fill and Post take only a result above 0 as a voucher.
int TdmGLAccDummy::OpeningVoucher(const QString& account)
{
    return SelectInteger(FAccounts->Statement(), QStringLiteral("select JVID from GLAccntOBList where GLAccount = ?"),
                         {account});
}

// A positive sign adds, any other subtracts. Calls must pair up: when a row of 100 moves from
// currency 1 to 2, Edit lowers total 1 by 100 and Post raises total 2 by 100.
void TdmGLAccDummy::AddToTotals(const TGLAccDummyRow& row, int sign)
{
    if (!BasicMode)
        return;
    FTotals[row.CurrencyID] += sign > 0 ? row.CurrentBalance : -row.CurrentBalance;
}

void TdmGLAccDummy::Fill()
{
    // Stays false if a query below throws; SetField then ignores typed values.
    FFilled = false;
    FRows.clear();
    FTotals.clear();
    TIBSQL& q = FAccounts->Statement();
    QString where;
    QVariantList values;
    // A restricted type wins over the filter. It is also the one case with a placeholder, so
    // values stays empty in the other two.
    if (RestrictAccountType != -1) {
        where = QStringLiteral("AccountType = ?");
        values << RestrictAccountType;
    } else if (AccountTypeFilter == 50)
        where = QStringLiteral("not AccountType in (8, 9, 11, 12, 13)");
    else
        where = QStringLiteral("1 = 1");
    // The left join on CURRENCY keeps accounts that have no currency. The ChildCount condition
    // falls away only when filter and restriction are both -1.
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME, g.ACCOUNTTYPE, g.CURRENCYID, c.CURRENCYNAME, "
                                    "s.ChildCount from GLACCNT g left join CURRENCY c on c.CURRENCYID = g.CURRENCYID "
                                    "left join ISCHILD(g.GLACCOUNT, 2) s on s.ItemNo = g.GLACCOUNT where "
                                    "coalesce(g.IsRoot, 0) = 0 and ") +
                         (AccountTypeFilter == -1 && RestrictAccountType == -1 ? QString()
                                                                               : QStringLiteral("s.ChildCount = 0 and ")) +
                         where + QStringLiteral(" order by g.GLACCOUNT"),
                  values);
    for (; !q.Eof(); q.Next()) {
        TGLAccDummyRow r;
        r.GLAccount = q.Fields(0).AsString();
        r.AccountName = q.Fields(1).AsString().left(40);
        r.AccountType = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
        r.AccTypeName = TdmGLAccount::AccountTypeCaption(r.AccountType);
        r.CurrencyID = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        r.CurrName = q.Fields(4).IsNull() ? QString() : q.Fields(4).AsString();
        r.CountChild = q.Fields(5).IsNull() ? 0 : q.Fields(5).AsInteger();
        FRows.push_back(r);
    }
    // The rows are complete before this point because the queries for each row below run on q
    // again.
    q.Close();
    const TDateTime start = GetCompanyStartDate(q);
    for (TGLAccDummyRow& r : FRows) {
        const int jv = OpeningVoucher(r.GLAccount);
        // Without an opening voucher the row keeps a zero balance dated at the company's start.
        r.AsOf = start;
        bool voucherDated = false;
        if (jv > 0) {
            const Currency prime = SelectCurrency(q, QStringLiteral("select coalesce(sum(PrimeAmount), 0) from JVDet where "
                                                                    "JVID = ? and GLAccount = ?"),
                                                  {jv, r.GLAccount});
            // An account with a negative sign shows its amount turned round: -500 in the voucher
            // reads as 500 in the grid.
            r.Balance = TdmGLAccount::AccountSign(r.AccountType) < 0 ? -prime : prime;
            ExecSQLValues(q, QStringLiteral("select TransDate from JV where JVID = ?"), {jv});
            if (!q.Eof() && !q.Fields(0).IsNull()) {
                r.AsOf = q.Fields(0).AsDateTime();
                voucherDated = true;
            }
            q.Close();
        }
        r.CurrentDate = BasicMode ? Date() : r.AsOf;
        // A cash or bank account with an opening balance shows its balance at that balance's
        // date: a later save of the row keeps the balance where it was entered.
        if (r.AccountType == 7 && voucherDated)
            r.CurrentDate = r.AsOf;
        // Other types keep a current balance of 0 and so add nothing to the totals.
        if (r.AccountType == 7)
            r.CurrentBalance = LedgerSum(r.GLAccount, r.CurrentDate);
        AddToTotals(r, 1);
    }
    FCurrent = FRows.empty() ? -1 : 0;
    FEditing = FInserting = false;
    FFilled = true;
}

// Does nothing while a row is open, so the caller must post or cancel first, as the form's
// EnsureEditing does. An index outside the list throws before anything changes.
void TdmGLAccDummy::Edit(int row)
{
    if (FEditing)
        return;
    TGLAccDummyRow& r = FRows.at(size_t(row));
    // These calls come before the row state changes: if one throws, FEditing is still false and
    // the totals are untouched.
    FAccounts->SetCurrentAccount(r.GLAccount);
    FAccounts->RefreshAccounts();
    FAccounts->EditAccount();
    FAccounts->OpeningBalance = r.Balance;
    FAccounts->OpeningBalanceDate = r.AsOf;
    FCurrent = row;
    FSaved = r;
    FSavedCurrentBalance = r.CurrentBalance;
    AddToTotals(r, -1);
    FEditing = true;
    FInserting = false;
}

// The new row goes to the end of the list, which Cancel relies on. It enters the totals only when
// Post succeeds.
void TdmGLAccDummy::Insert()
{
    if (FEditing)
        return;
    FAccounts->NewAccount();
    TGLAccDummyRow r;
    r.GLAccount = FAccounts->tblGLAccnt().FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    r.AsOf = GetCompanyStartDate(FAccounts->Statement());
    r.CurrentDate = BasicMode ? Date() : r.AsOf;
    // The type is written to the record before the currency is read, so the row picks up a
    // currency that came with the type.
    if (BasicMode && NewRowAccountType != -1) {
        r.AccountType = NewRowAccountType;
        r.AccTypeName = TdmGLAccount::AccountTypeCaption(r.AccountType);
        FAccounts->tblGLAccnt().FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(NewRowAccountType);
        const QVariant currency = FAccounts->tblGLAccnt().FieldByName(QStringLiteral("CURRENCYID"))->Value();
        r.CurrencyID = currency.isNull() ? 0 : currency.toInt();
    }
    FRows.push_back(r);
    FCurrent = int(FRows.size()) - 1;
    FSaved = r;
    FSavedCurrentBalance = Currency();
    FEditing = FInserting = true;
}

[[noreturn]] void TdmGLAccDummy::RefuseBalanceType()
{
    throw Exception(GLAccountText::BALANCE_NOT_HERE.Text());
}

// Keeps the row and the account record in step by writing to both. The refusals thrown here come
// before either is changed, so the old value stands.
void TdmGLAccDummy::SetField(int tag, const QVariant& value)
{
    if (!FFilled || !FEditing || FCurrent < 0)
        return;
    TGLAccDummyRow& r = FRows[size_t(FCurrent)];
    TDataSet& ds = FAccounts->tblGLAccnt();
    switch (tag) {
    case TagNumber:
        ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(value.toString());
        r.GLAccount = ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
        break;
    case TagName:
        ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(value.toString().left(40));
        r.AccountName = ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->AsString();
        break;
    case TagType: {
        const int type = value.toInt();
        if (r.Balance != Currency() && GLAccDummyNoBalanceType(type))
            RefuseBalanceType();
        ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(type);
        r.AccountType = type;
        r.AccTypeName = TdmGLAccount::AccountTypeCaption(type);
        const QVariant currency = ds.FieldByName(QStringLiteral("CURRENCYID"))->Value();
        r.CurrencyID = currency.isNull() ? 0 : currency.toInt();
        // the currency the type gave (or took away) shows by name
        r.CurrName = r.CurrencyID > 0 ? SelectText(FAccounts->Statement(),
                                                   QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = ?"),
                                                   {r.CurrencyID})
                                      : QString();
        break;
    }
    case TagTypeName: {
        // An existing account of one of these types keeps its type once it has postings; a row
        // being inserted skips the test.
        if ((r.AccountType == 7 || r.AccountType == 8 || r.AccountType == 9 || r.AccountType == 13) && !FInserting &&
            SelectExists(FAccounts->Statement(), QStringLiteral("select first 1 1 from GLHist where GLAccount = ?"),
                         {r.GLAccount}))
            throw Exception(GLAccountText::TYPE_HAS_HISTORY.Text());
        // A caption that matches no type leaves 0. Going on through TagType applies the balance
        // rule and the currency update as well.
        int code = 0;
        for (int t : TdmGLAccount::AccountTypeOrder())
            if (TdmGLAccount::AccountTypeCaption(t) == value.toString())
                code = t;
        SetField(TagType, code);
        break;
    }
    case TagCurrency: {
        const int id = value.toInt();
        // -1 asks for a new currency. The row stays as it is, and the id arrives later in another
        // TagCurrency call.
        if (id == -1) {
            if (OnNewCurrency)
                OnNewCurrency();
            return;
        }
        if (id != r.CurrencyID) {
            ds.FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(id);
            r.CurrencyID = id;
            r.CurrName = SelectText(FAccounts->Statement(),
                                    QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = ?"), {id});
        }
        break;
    }
    case TagBalance: {
        const Currency amount = value.value<Currency>();
        // an account with sub-accounts has theirs
        if (amount != Currency() && (GLAccDummyNoBalanceType(r.AccountType) || r.CountChild > 0))
            RefuseBalanceType();
        r.Balance = amount;
        FAccounts->OpeningBalance = amount;
        break;
    }
    case TagAsOf: {
        // An empty value clears the date, which is accepted only while the balance is zero.
        const TDateTime date = value.isNull() ? TDateTime() : value.value<TDateTime>();
        if (r.Balance != Currency() && date == TDateTime())
            throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ReportConst::STR_ASOF.Text()}));
        if (date != TDateTime() && date < GetCompanyStartDate(FAccounts->Statement()))
            throw Exception(Format(ProjectResourceString::MSG_ERROR_DATA_RANGE_2.Text(), {ReportConst::STR_ASOF.Text()}));
        r.AsOf = date;
        FAccounts->OpeningBalanceDate = date;
        break;
    }
    case TagCurrName:
    case TagChild:
        break;
    default:
        throw Exception(QStringLiteral("Assertion failed (Source\\bank\\GLAccDummyDM)"));
    }
}

// Changes the row alone; for type 7 in basic mode, Post derives the opening balance from it.
void TdmGLAccDummy::SetCurrentBalance(Currency value)
{
    if (FEditing && FCurrent >= 0)
        FRows[size_t(FCurrent)].CurrentBalance = value;
}

void TdmGLAccDummy::SetCurrentDate(TDateTime value)
{
    if (FEditing && FCurrent >= 0)
        FRows[size_t(FCurrent)].CurrentDate = value;
}

// For type 7 in basic mode the opening balance is worked out first: with 1,000 typed and other
// postings of 300 up to the balance date, it becomes 700. If the save throws, the row stays open
// and out of the totals.
void TdmGLAccDummy::Post()
{
    if (!FEditing || FCurrent < 0)
        return;
    TGLAccDummyRow& r = FRows[size_t(FCurrent)];
    const Currency typedBalance = r.Balance;
    if (BasicMode && r.AccountType == 7) {
        const int jv = FInserting ? 0 : OpeningVoucher(r.GLAccount);
        // A balance date before the opening date is accepted only if the account has no postings
        // besides its opening voucher.
        if (r.AsOf > r.CurrentDate && !FInserting) {
            QString sql = QStringLiteral("select first 1 GLAccount from GLHist where GLAccount = ?");
            QVariantList values{r.GLAccount};
            if (jv > 0) {
                sql += QStringLiteral(" and GLHistID <> (select GLHistID from JV where JVID = ?)");
                values << jv;
            }
            if (SelectExists(FAccounts->Statement(), sql, values))
                throw Exception(Format(GLAccountText::BALANCE_DATE.Text(), {DateToStr(r.AsOf)}));
        }
        // The opening balance is what, with the account's other postings up to the balance date,
        // makes the balance typed; its own voucher is not one of them, wherever its date lies.
        Currency others;
        if (!FInserting) {
            QString sql = QStringLiteral("select coalesce(sum(PrimeAmount), 0) from GLHist where GLAccount = ? and "
                                         "TransDate <= ?");
            QVariantList values{r.GLAccount, QVariant(r.CurrentDate.ToQDate())};
            if (jv > 0) {
                // This comparison also holds when the voucher has no GLHistID; all the account's
                // postings up to the date then count.
                sql += QStringLiteral(" and GLHistID is distinct from (select GLHistID from JV where JVID = ?)");
                values << jv;
            }
            others = SelectCurrency(FAccounts->Statement(), sql, values);
        }
        r.Balance = r.CurrentBalance - others;
    }
    // Basic mode dates the opening balance at the balance date. Otherwise the current date is
    // moved up, so it does not lie before the opening date.
    if (BasicMode)
        r.AsOf = r.CurrentDate;
    else if (r.AsOf > r.CurrentDate)
        r.CurrentDate = r.AsOf;
    FAccounts->OpeningBalance = r.Balance;
    FAccounts->OpeningBalanceDate = r.AsOf;
    try {
        FAccounts->SaveAccount();
    } catch (...) {
        // Drops the derived balance, so the open row shows the earlier one again.
        if (BasicMode && r.AccountType == 7)
            r.Balance = typedBalance;
        throw;
    }
    r.GLAccount = FAccounts->tblGLAccnt().FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    FEditing = FInserting = false;
    AddToTotals(r, 1);
    if (OnAfterPost)
        OnAfterPost();
}

void TdmGLAccDummy::Cancel()
{
    if (!FEditing)
        return;
    if (FInserting) {
        // The open new row is the last one, as Insert does nothing while a row is open and Delete
        // cancels first.
        FRows.pop_back();
        FCurrent = FRows.empty() ? -1 : 0;
    } else {
        FRows[size_t(FCurrent)] = FSaved;
        FRows[size_t(FCurrent)].CurrentBalance = FSavedCurrentBalance;
        AddToTotals(FRows[size_t(FCurrent)], 1);
    }
    FAccounts->CancelAccount();
    FEditing = FInserting = false;
}

// Cancelling an open new row shortens the list, so an index that pointed at it would throw; the
// form's DeleteRow returns before that.
void TdmGLAccDummy::Delete(int row)
{
    if (FEditing)
        Cancel();
    const TGLAccDummyRow r = FRows.at(size_t(row));
    FAccounts->SetCurrentAccount(r.GLAccount);
    FAccounts->RefreshAccounts();
    FAccounts->DeleteAccount();
    // Totals and list change only after DeleteAccount returns, so an exception there leaves both
    // as they were.
    AddToTotals(r, -1);
    FRows.erase(FRows.begin() + row);
    // Keeps the index or falls back to the last row: deleting index 2 of three rows gives 1.
    FCurrent = FRows.empty() ? -1 : std::min(row, int(FRows.size()) - 1);
    if (OnAfterDelete)
        OnAfterDelete();
}
