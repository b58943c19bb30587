// The journal voucher module: its lines (account, person, department, project, amounts in the
// account's currency and in the home currency) and the totals they keep.

#include "ledger/JVDM.h"
#include "ledger/JVDMInternal.h"

#include "core/LockConflictUnit.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "ledger/JVText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <iterator>
#include <utility>

namespace {

// Account types that may be kept in a currency of their own.
bool jvdmForeignCapableType(int type)
{
    // Callers join this with the account's own currency: a type outside the list is held to the
    // home rate even when its account names another currency.
    return type == 6 || type == 7 || type == 8 || type == 10 || type == 13 || type == 14 || type == 15;
}

} // namespace

// ---- lines

void TdmJV::LineBeforeChange()
{
    // Under FOpening the change comes from loading or restoring values, not from the clerk, so it
    // neither runs the check nor opens the header.
    if (FOpening)
        return;
    if (!FMarks.IsNewVoucher)
        CheckSpecialVoucher();
    // LineAfterPost writes JVAMOUNT into the header without testing its state, so the header has
    // to be in edit or insert before the line changes.
    EnsureHeaderEditing();
}

// Takes down what the stored line holds before it is typed over. LineBeforePost and LineAfterPost
// take these amounts out of the totals before adding the new ones, and LineBeforeDelete uses them
// for a line deleted in the middle of an edit.
void TdmJV::LineBeforeEdit()
{
    const QString account = tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    // FCheckHomeRate is one flag for the whole module and still speaks of the line edited last, so
    // it is worked out again for this one.
    ReadLineCurrency(account);
    FMarks.OldBase = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT")));
    FMarks.OldPrime = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT")));
    // Says that OldBase and OldPrime count. It stays false for an inserted line, which then only
    // adds to the totals; a post, a delete or a cancel clears it.
    FMarks.LineWasPosted = true;
}

// Keeps the facts of one account, the last one read; an account that was not found is kept too,
// with Found false. The reference returned points into that single slot: the next call that reads
// replaces it, and LineAfterPost and LineAfterCancel empty it. A caller that goes on to run other
// rules takes a copy, as AccountChange and AccountValidate do.
const TdmJV::TLineAccount& TdmJV::LineAccount(const QString& account, bool fresh)
{
    // The text must match exactly. AccountValidate trims the value and AccountChange trims the
    // field, so the second finds what the first has just read.
    if (!fresh && FLineAccount && FLineAccount->Account == account)
        return *FLineAccount;
    TLineAccount a;
    a.Account = account;
    TIBSQL& q = Q(sqlAccount);
    // The columns are taken below by position, so this list and the indexes 0 to 9 must change
    // together. The outer join keeps an account without a currency, whose currency name and rate
    // then come back null. A row with IsRoot set counts as not found.
    ReadOneRow(q, QStringLiteral("select g.Suspended, g.AccountType, g.AccountName, g.CurrencyID, c.CurrencyName, "
                                    "c.ExchangeRate, c.ExchangeRateType, "
                                    "(select count(*) from DefAccnt d where d.GLAccount = g.GLAccount and "
                                    "d.Name = 'WIP_INVENTORY'), "
                                    "(select count(*) from DefAccnt d where d.GLAccount = g.GLAccount and "
                                    "d.Name = 'PO_VARIANT'), "
                                    "iif(exists(select 1 from GLAccnt p where p.ParentAccount = g.GLAccount), 1, 0) "
                                    "from GLAccnt g left outer join Currency c on c.CurrencyID = g.CurrencyID "
                                    "where g.GLAccount = ? and coalesce(g.IsRoot, 0) = 0"),
                  {account});
    if (!q.Eof()) {
        // Null stays null instead of turning into an empty text or 0: the line's fields are then
        // set to null as well, and AccountValidate treats a null Suspended as a missing account.
        const auto text = [&q](int i) { return q.Fields(i).IsNull() ? VarNull() : Variant(q.Fields(i).AsString()); };
        const auto integer = [&q](int i) { return q.Fields(i).IsNull() ? VarNull() : Variant(q.Fields(i).AsInteger()); };
        a.Found = true;
        a.Suspended = integer(0);
        a.Type = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
        a.Name = text(2);
        a.CurrencyID = integer(3);
        a.CurrencyName = text(4);
        // A missing rate becomes zero here; AccountChange turns zero into 1.
        a.ExchangeRate = q.Fields(5).IsNull() ? Currency() : q.Fields(5).AsCurrency();
        a.ExchangeRateType = integer(6);
        a.WipInventory = q.Fields(7).AsInteger() > 0;
        a.Variance = q.Fields(8).AsInteger() > 0;
        a.Parent = q.Fields(9).AsInteger() != 0;
    }
    q.Close();
    // The slot is replaced only after the whole row has been read, so a read that fails leaves the
    // earlier facts in place.
    FLineAccount = std::move(a);
    return *FLineAccount;
}

// Sets FCheckHomeRate for a line being opened for edit, from the account's currency read afresh
// and the type stored in the line. AccountChange does the same for a newly chosen account.
void TdmJV::ReadLineCurrency(const QString& account)
{
    const Variant currency = LineAccount(account, true).CurrencyID;
    const int type = tblJVDet.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    const bool foreign = !VarIsNullOrEmpty(currency) && currency.toInt() != FHomeCurrencyID;
    // With home currency 1, an account of type 7 in currency 2 gives false, and its line may carry
    // another rate. Type 7 in currency 1, or a type outside the list in currency 2, gives true,
    // and LineBeforePost then insists on rate 1.
    FCheckHomeRate = !(jvdmForeignCapableType(type) && foreign);
}

// Fills the line from its new account: name, type, currency, person type and rate, then an amount
// that would balance the voucher if the line has none yet.
void TdmJV::AccountChange()
{
    if (FOpening)
        return;
    TDataSet& d = tblJVDet;
    // The person belonged to the previous account, so it is dropped first, even when the new
    // account turns out empty or unknown.
    d.FieldByName(QStringLiteral("SUBSIDIARY"))->Clear();
    TField* accountField = d.FieldByName(QStringLiteral("GLACCOUNT"));
    TrimFieldValue(*accountField);
    const QString account = accountField->AsString();
    if (account.isEmpty())
        return;
    // Read when the account was validated, or now when it is set without validation.
    const TLineAccount facts = LineAccount(account);
    // An unknown account leaves the line's other fields as they were; refusing it is the work of
    // AccountValidate.
    if (!facts.Found)
        return;
    d.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetValue(facts.Name);
    const int type = facts.Type;
    d.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(type);
    const Variant currencyID = facts.CurrencyID;
    d.FieldByName(QStringLiteral("CURRENCYID"))->SetValue(currencyID);
    d.FieldByName(QStringLiteral("CURRENCYNAME"))->SetValue(facts.CurrencyName);
    const Currency exchangeRate = facts.ExchangeRate;
    d.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->SetValue(facts.ExchangeRateType);
    // Person numbers are looked up together with this type, 0 for customers and 1 for vendors.
    // Other account types leave it as it is.
    if (type == 8)
        d.FieldByName(QStringLiteral("PERSONTYPE"))->SetAsInteger(0);
    else if (type == 13)
        d.FieldByName(QStringLiteral("PERSONTYPE"))->SetAsInteger(1);
    // Zero means that no rate is known, and the conversions would multiply or divide by it, so 1
    // stands in.
    Currency rate = exchangeRate == Currency() ? Currency(1) : exchangeRate;
    // Outside a journal voucher, a line in the header's currency follows the rate of the voucher.
    // If both are in currency 2, the currency table says 15000 and FRate is 15200, the line gets
    // 15200; a line in another currency keeps the table's rate.
    if (FKind != JVKind::JournalVoucher && !VarIsNullOrEmpty(currencyID) &&
        tblJV.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger() == currencyID.toInt())
        rate = FRate;
    // The rate goes in before the amount proposed below, since the amount rules convert with the
    // RATE the line holds at that moment.
    d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(rate);
    if (rate != Currency(1)) {
        if (OnSetMultiCurrChecked)
            OnSetMultiCurrChecked(this, true);
        // The columns are only ever switched on here: another line may still need them when this
        // account does not.
        SetColumnVisible("PRIMEAMOUNT", true);
        if (FKind == JVKind::JournalVoucher)
            SetColumnVisible("RATE", true);
    }
    const bool foreign = !VarIsNullOrEmpty(currencyID) && currencyID.toInt() != FHomeCurrencyID;
    FCheckHomeRate = !(jvdmForeignCapableType(type) && foreign);
    if (type == 8 || type == 13)
        SetColumnVisible("PERSONNO", true);
    TField* amount = d.FieldByName(QStringLiteral("GLAMOUNT"));
    // An amount already entered is never replaced by the proposal.
    if (jvdmCurr(amount) == Currency()) {
        // TotalDebit is held positive and TotalCredit negative. Debits of 100 and credits of -130
        // give a balance of 30, proposed as a debit; debits of 100 and credits of -30 give -70,
        // proposed as a credit of 70. A balanced voucher gets a debit of 0.
        const Currency balance = -(FMarks.TotalDebit + FMarks.TotalCredit);
        if (FKind == JVKind::JournalVoucher) {
            if (balance >= Currency())
                d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(balance);
            else
                d.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-balance);
        } else if (balance > Currency()) {
            // The other kinds get a proposal only for a positive balance. It goes into the account
            // currency's amount when the line shares the header's currency, otherwise into the
            // home currency's amount.
            if (!VarIsNullOrEmpty(currencyID) && tblJV.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger() == currencyID.toInt())
                d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(balance);
            else
                amount->SetAsCurrency(balance);
        }
    }
}

// Checks the account being entered and refuses it by exception. The account is read afresh, and
// AccountChange and LineBeforePost then work from that same read as long as no other account
// replaces it.
void TdmJV::AccountValidate()
{
    TField* f = tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"));
    if (OnGetIsSelectedDetGLAccount) {
        // Starts as true, so a handler that leaves it alone keeps the checks on; only an explicit
        // false skips them all.
        bool selected = true;
        OnGetIsSelectedDetGLAccount(this, selected);
        if (!selected)
            return;
    }
    const QString account = f->ValidatingValue().toString().trimmed();
    // An emptied account passes here, so that the clerk can clear the cell; LineBeforePost refuses
    // a line that still has none.
    if (account.isEmpty()) {
        tblJVDet.FieldByName(QStringLiteral("ACCOUNTNAME"))->Clear();
        return;
    }
    TIBSQL& q = Q();
    // Everything the checks below and the account's fields need, in one read.
    const TLineAccount facts = LineAccount(account, true);
    // An account that does not exist opens the owner form's account search, while the clerk
    // types; a save refuses it below.
    if (!facts.Found && !FSaving) {
        // The reset below is reached only when the call returns. If it ends by an exception the
        // flag stays true, which records that the search was asked for; a JvdmGuard here would
        // wipe that out.
        FAccountSearchAskedByCheck = true;
        PostAccountSearchIfNotFound(q, account, parent(), f->Tag(), parent() != nullptr);
        FAccountSearchAskedByCheck = false;  // no search asked for (switched off, or no window)
    }
    if (!SkipChecks) {
        // The question can be put only in a journal voucher with a handler attached.
        // RefuseSpecialAccount is told whether it will be, so both decisions about a variance
        // account rest on the same condition.
        const bool askVariance = FKind == JVKind::JournalVoucher && static_cast<bool>(OnGetToContinue);
        RefuseSpecialAccount(account, facts.WipInventory, facts.Variance, askVariance);
        if (askVariance && facts.Variance) {
            // Starts as false: a handler that gives no answer counts as a no, and the edit ends
            // without a message.
            bool go = false;
            OnGetToContinue(this,
                            Format(JVText::VARIANCE_ACCOUNT_ASK.Text(),
                                   {JVText::ACCOUNT_NO_LABEL.Text() + QLatin1Char(' ') + account, JVText::VARIANCE_ACCOUNT.Text()}),
                            go);
            if (!go)
                Abort();
        }
    }
    // This stands outside SkipChecks, as do the checks after it: an importer that switches off the
    // optional checks is still refused an unknown, suspended or parent account.
    if (!facts.Found || VarIsNullOrEmpty(facts.Suspended))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {account}));
    const int suspended = facts.Suspended.toInt();
    const int type = facts.Type;
    if (suspended == 1)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {account}));
    const QString source = tblJV.FieldByName(QStringLiteral("SOURCE"))->AsString();
    const QString transType = tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
    // A voucher of source GL and type RO takes no bank, receivable or payable account (types 7, 8
    // and 13), and its accounts go through the home currency check as well.
    if (source == QLatin1String("GL") && transType == QLatin1String("RO")) {
        if (type == 7 || type == 8 || type == 13)
            throw Exception(JVText::ROLLOVER_NO_AR_AP_BANK.Text());
        CheckAccountHomeCurrency(q, account);
    }
    if (facts.Parent)
        TPostGL::RefuseParentAccount(account);
    if (FKind != JVKind::JournalVoucher && tblJVDet.FieldByName(QStringLiteral("SEQ"))->AsInteger() != 0) {
        if (type == 7 || type == 8 || type == 13)
            throw Exception(JVText::NO_AR_AP_BANK.Text());
        CheckAccountCurrency(q, account, tblJV.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger());
    }
}

// Turns the typed number into the person's ID in SUBSIDIARY; SubsidiaryChange then brings the
// name.
void TdmJV::PersonNoChange()
{
    if (FOpening)
        return;
    // Tells SubsidiaryChange that the ID comes from a number. It then skips its checks by ID and
    // does not write PERSONNO back, which would start this rule again.
    JvdmGuard guard(FInPersonNo);
    const QString number = tblJVDet.FieldByName(QStringLiteral("PERSONNO"))->AsString();
    TField* subsidiary = tblJVDet.FieldByName(QStringLiteral("SUBSIDIARY"));
    if (number.isEmpty()) {
        subsidiary->Clear();
        return;
    }
    // The number alone does not settle the person: a customer and a vendor may share one, so the
    // type that AccountChange set is part of the search.
    const Variant id = SelectValue(Q(), QStringLiteral("select ID from PersonData where PersonNo = ? and PersonType = ?"),
                                   {number, tblJVDet.FieldByName(QStringLiteral("PERSONTYPE"))->AsInteger()});
    if (!VarIsNullOrEmpty(id))
        subsidiary->SetAsInteger(id.toInt());
}

// Refuses a person who does not exist for the line's person type, whose currency differs from the
// line's, or who is suspended, in that order.
void TdmJV::PersonNoValidate()
{
    const QString number = tblJVDet.FieldByName(QStringLiteral("PERSONNO"))->ValidatingValue().toString();
    if (number.isEmpty())
        return;
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select CurrencyID, suspended, PersonNo, Name from PersonData where PersonNo = ? and "
                                    "PersonType = ?"),
                  {number, tblJVDet.FieldByName(QStringLiteral("PERSONTYPE"))->AsInteger()});
    if (q.Eof()) {
        // Closed before the handler runs, since the query is shared and the handler may lead to
        // other reads.
        q.Close();
        if (OnShowSubsidiary)
            OnShowSubsidiary(this);
        throw Exception(Format(JVText::NOT_FOUND.Text(), {number}));
    }
    // All values are copied out first, so the shared query is closed before one of the checks
    // below can throw. Null counts as 0, so a person without the suspended mark is in use.
    const int currency = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    const int suspended = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
    const QString text = q.Fields(2).AsString() + QStringLiteral(" - ") + q.Fields(3).AsString();
    q.Close();
    if (currency != tblJVDet.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger())
        throw Exception(JVText::CURRENCY_MISMATCH.Text());
    if (suspended == 1)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {text}));
}

// Serves two ways in. From PersonNoChange the person has a number already and only the name is
// fetched; set directly, the ID is checked and the number and person type are filled from it.
void TdmJV::SubsidiaryChange()
{
    if (FOpening)
        return;
    TField* subsidiary = tblJVDet.FieldByName(QStringLiteral("SUBSIDIARY"));
    if (subsidiary->IsNull()) {
        if (!FInPersonNo)
            tblJVDet.FieldByName(QStringLiteral("NAME"))->Clear();
        return;
    }
    TIBSQL& q = Q();
    if (!FInPersonNo) {
        // Set directly (importers): the same checks by ID.
        ExecSQLValues(q, QStringLiteral("select PersonNo, Name, Suspended, CurrencyID, PersonType from PersonData where ID = ?"),
                      {subsidiary->AsInteger()});
        if (q.Eof()) {
            q.Close();
            throw Exception(Format(JVText::NOT_FOUND.Text(), {subsidiary->AsString()}));
        }
        const QString number = q.Fields(0).AsString();
        const QString name = q.Fields(1).AsString();
        const int suspended = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
        const int currency = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        const int personType = q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger();
        q.Close();
        // The line's currency comes from its account, so code that fills a line sets GLACCOUNT
        // before SUBSIDIARY. The other way round the comparison has the wrong currency, and
        // AccountChange would clear the person again.
        if (currency != tblJVDet.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger())
            throw Exception(JVText::CURRENCY_MISMATCH.Text());
        if (suspended == 1)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {number + QStringLiteral(" - ") + name}));
        JvdmGuard guard(FInPersonNo);
        // The type goes in before the number, because the rules for PERSONNO look the number up
        // under the type the line holds.
        tblJVDet.FieldByName(QStringLiteral("PERSONTYPE"))->SetAsInteger(personType);
        tblJVDet.FieldByName(QStringLiteral("PERSONNO"))->SetAsString(number);
    }
    // With IsRefreshSubsidiary off, the line keeps the name it already has, even if the person's
    // record now says otherwise.
    if (IsRefreshSubsidiary)
        tblJVDet.FieldByName(QStringLiteral("NAME"))->SetAsString(
            SelectText(q, QStringLiteral("Select Name from PersonData where ID = ?"), {subsidiary->AsInteger()}));
}

void TdmJV::DeptNoChange()
{
    if (FOpening)
        return;
    const QString number = tblJVDet.FieldByName(QStringLiteral("DEPTNO"))->AsString();
    TField* id = tblJVDet.FieldByName(QStringLiteral("DEPTID"));
    if (number.isEmpty()) {
        id->Clear();
        return;
    }
    // Only departments in Available_Departments give an ID. A number not found there leaves DEPTID
    // untouched; DeptNoValidate is the one that refuses.
    const Variant found = SelectValue(Q(), QStringLiteral("select DeptID from Available_Departments where DeptNo = ?"), {number});
    if (!VarIsNullOrEmpty(found))
        id->SetAsInteger(found.toInt());
}

void TdmJV::DeptNoValidate()
{
    const QString number = tblJVDet.FieldByName(QStringLiteral("DEPTNO"))->ValidatingValue().toString();
    if (number.isEmpty())
        return;
    // True when the department is not in use.
    if (FPost->CheckDepartment(Q(), number))
        SearchOrRefuse(tblJVDet.FieldByName(QStringLiteral("DEPTNO"))->Tag(), number);
}

void TdmJV::ProjectNoChange()
{
    if (FOpening)
        return;
    const QString number = tblJVDet.FieldByName(QStringLiteral("PROJECTNO"))->AsString();
    TField* id = tblJVDet.FieldByName(QStringLiteral("PROJECTID"));
    if (number.isEmpty()) {
        id->Clear();
        return;
    }
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select ProjectID, Suspended, FINISHED from Project where ProjectNo = ?"), {number});
    // Null counts as 0 in both marks. The ID is taken only for a project neither suspended nor
    // finished; for others PROJECTID stays as it was, and ProjectNoValidate does the refusing.
    if (!q.Eof() && (q.Fields(1).IsNull() || q.Fields(1).AsInteger() == 0) &&
        (q.Fields(2).IsNull() || q.Fields(2).AsInteger() == 0))
        id->SetAsInteger(q.Fields(0).AsInteger());
    q.Close();
}

void TdmJV::ProjectNoValidate()
{
    const QString number = tblJVDet.FieldByName(QStringLiteral("PROJECTNO"))->ValidatingValue().toString();
    if (number.isEmpty())
        return;
    // 0 for a project that may be used; missing, suspended, finished or a parent project not.
    if (FPost->CheckProject(Q(), number, -1) != 0)
        SearchOrRefuse(tblJVDet.FieldByName(QStringLiteral("PROJECTNO"))->Tag(), number);
}

// Reads the account afresh, so one deleted or given sub-accounts since it was typed is caught.
// Empty text passes, and the read replaces the facts kept by LineAccount.
void TdmJV::RefuseUnresolvedAccount(const QString& account)
{
    const QString typed = account.trimmed();
    if (typed.isEmpty())
        return;
    const TLineAccount facts = LineAccount(typed, true);
    if (!facts.Found)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {typed}));
    if (facts.Parent)
        TPostGL::RefuseParentAccount(typed);
}

// Never returns: it ends in Abort or in an exception with a message, so a caller needs no refusal
// of its own after it.
void TdmJV::SearchOrRefuse(int columnTag, const QString& value)
{
    // With a window to ask, the form opens the column's search list and the edit ends silently;
    // a save is refused with the message instead.
    if (QObject* owner = parent(); owner && !FSaving) {
        HWND handle = WindowHandleOf(owner);
        if (handle) {
            // A column without a tag is sent as 1: tag 0 becomes 1, while tag 5 stays 5.
            const int tag = columnTag < 1 ? 1 : columnTag;
            // The message is queued, not handled here, so the form opens its search after Abort
            // has unwound the edit.
            PostMessage(handle, WM_SHOWSEARCHFORM, WPARAM(tag), LPARAM(tag));
            Abort();
        }
    }
    throw Exception(Format(JVText::NOT_FOUND.Text(), {value}));
}

int TdmJV::LineRateType() const
{
    return tblJVDet.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->AsInteger();
}

// With rate type 0 and rate 15000, a prime amount of 2 gives a base of 30000, and toPrime turns
// 30000 back into 2. With another type and rate 0.5, a prime amount of 10 gives a base of 20.
Currency TdmJV::LineRateConvert(Currency amount, bool toPrime) const
{
    const Currency rate = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("RATE")));
    // Rate type 0: base = prime x rate; otherwise base = prime / rate.
    return toPrime ? ConvertAmountBack(amount, rate, LineRateType()) : ConvertAmount(amount, rate, LineRateType());
}

void TdmJV::GLAmountChange()
{
    // UpdateChange switched off lets a caller set both amounts itself without one overwriting the
    // other.
    if (FOpening || FInAmountRule || !UpdateChange)
        return;
    // Without this, PRIMEAMOUNT would convert straight back into GLAMOUNT and could alter what was
    // typed: at rate 3, type 0 and four decimals, 100 gives 33.3333, which gives back 99.9999.
    JvdmGuard guard(FInAmountRule);
    const Currency base = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT")));
    tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(LineRateConvert(base, true));
}

void TdmJV::PrimeAmountChange()
{
    if (FOpening || FInAmountRule || !UpdateChange)
        return;
    JvdmGuard guard(FInAmountRule);
    const Currency prime = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT")));
    tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(LineRateConvert(prime, false));
}

// A new rate keeps the home currency amount and works out the other one again. With type 0, a base
// of 300 going from rate 2 to rate 3 changes the prime amount from 150 to 100. Unlike the two
// amount rules, this one does not look at UpdateChange.
void TdmJV::RateChange()
{
    if (FOpening || FInAmountRule)
        return;
    JvdmGuard guard(FInAmountRule);
    const Currency base = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT")));
    // A zero rate cannot be converted with, so the two amounts are made equal.
    if (jvdmCurr(tblJVDet.FieldByName(QStringLiteral("RATE"))) == Currency())
        tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(base);
    else
        tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(LineRateConvert(base, true));
}

void TdmJV::DebitChange()
{
    if (FOpening || FInDebitCredit)
        return;
    // Setting CREDIT to zero would otherwise run CreditChange, which would wipe the debit just
    // typed.
    JvdmGuard guard(FInDebitCredit);
    const Currency debit = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("DEBIT")));
    tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(Currency());
    // GLAMOUNT carries the sign for both columns: a debit of 50 is stored as 50, a credit of 50 as
    // -50. FInAmountRule is not held here, so GLAmountChange can still fill PRIMEAMOUNT.
    tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(debit);
}

void TdmJV::CreditChange()
{
    if (FOpening || FInDebitCredit)
        return;
    JvdmGuard guard(FInDebitCredit);
    const Currency credit = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("CREDIT")));
    tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(Currency());
    tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(-credit);
}

// Brings the line into the state it is stored in, or refuses it by exception. The totals are only
// tried here; LineAfterPost changes them once the line has gone through.
void TdmJV::LineBeforePost()
{
    TDataSet& d = tblJVDet;
    // 1. Lines always have a stored header.
    if (tblJV.State() == TDataSetState::dsInsert) {
        // The cash/bank account of a payment or deposit lives in its bank line, written at
        // save: the header keeps what was chosen across its first post.
        const char* const bankFields[] = {"GLACCOUNT", "CURRENCYID", "EXCHANGERATETYPE"};
        Variant kept[3];
        for (int i = 0; i < 3; ++i)
            kept[i] = tblJV.FieldByName(QString::fromLatin1(bankFields[i]))->Value();
        tblJV.Post();
        // Back to edit at once: the kept values are put back below, and LineAfterPost will write
        // JVAMOUNT.
        tblJV.Edit();
        JvdmGuard opening(FOpening);
        for (int i = 0; i < 3; ++i)
            tblJV.FieldByName(QString::fromLatin1(bankFields[i]))->SetValue(kept[i]);
    }
    // 2.
    const QString account = d.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    // The grid is brought to the account column before the exception, so the clerk is already in
    // the cell to fill when the message closes.
    if (account.isEmpty()) {
        if (OnDBGridSetFocus)
            OnDBGridSetFocus(this);
        if (OnSetDBGridSelectedIndex)
            OnSetDBGridSelectedIndex(this, d.FieldByName(QStringLiteral("GLACCOUNT")));
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_GLACCOUNT.Text()}));
    }
    // 3. The account as read for this line (the save checks it again); the line shows it as
    // read (its insert does not read it again).
    const TLineAccount& facts = LineAccount(account);
    // An account that is not found is not refused here. The foreign key stops such a line when it
    // is written, and LinePostError words the refusal.
    if (facts.Found) {
        d.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetValue(facts.Name);
        d.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(facts.Type);
        d.FieldByName(QStringLiteral("CURRENCYID"))->SetValue(facts.CurrencyID);
        d.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->SetValue(facts.ExchangeRateType);
        d.FieldByName(QStringLiteral("CURRENCYNAME"))->SetValue(facts.CurrencyName);
    }
    // Checked even with SkipChecks on, unlike the suspended mark and the missing person below.
    if (facts.Parent)
        TPostGL::RefuseParentAccount(account);
    if (!SkipChecks) {
        if (!VarIsNullOrEmpty(facts.Suspended) && facts.Suspended.toInt() == 1)
            TPostGL::RefuseSuspendedAccount(account);
        const int type = d.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
        if ((type == 8 || type == 13) && d.FieldByName(QStringLiteral("SUBSIDIARY"))->IsNull())
            throw Exception(JVText::SUBSIDIARY_MUST_HAVE_VALUE.Text());
    }
    // 4.
    if (FCheckHomeRate && jvdmCurr(d.FieldByName(QStringLiteral("RATE"))) != Currency(1)) {
        // The rate is put right before the refusal: a home currency line with rate 2 is refused
        // once, shows rate 1, and can be posted on the next try.
        d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(Currency(1));
        throw Exception(JVText::HOME_RATE_MUST_BE_ONE.Text());
    }
    // 5.
    if (d.FieldByName(QStringLiteral("SEQ"))->IsNull())
        d.FieldByName(QStringLiteral("SEQ"))->SetAsInteger(FMarks.NextSeq++);
    d.FieldByName(QStringLiteral("JVID"))->SetAsInteger(FJVID);
    // 6.
    if (FKind == JVKind::JournalVoucher || d.FieldByName(QStringLiteral("SEQ"))->AsInteger() != 0)
        CheckDepartmentFilled(QStringLiteral("DBGrid1"), d.FieldByName(QStringLiteral("DEPTNO")));
    // 7.
    if (DefaultRateIsOne && jvdmCurr(d.FieldByName(QStringLiteral("RATE"))) == Currency())
        d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(Currency(1));
    // Nulls become numbers before the totals are tried and the line is stored. A missing prime
    // amount takes the base amount as it is, without conversion.
    if (d.FieldByName(QStringLiteral("GLAMOUNT"))->IsNull())
        d.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(Currency());
    if (d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->IsNull())
        d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(jvdmCurr(d.FieldByName(QStringLiteral("GLAMOUNT"))));
    // 8. The totals must stay within the range of the amounts.
    try {
        // Worked on copies, so a refused line leaves the real totals alone. With debits of 500, a
        // line changed from 100 to 250 is tried as 500 - 100 + 250 = 650.
        Currency debit = FMarks.TotalDebit, credit = FMarks.TotalCredit;
        const Currency oldBase = FMarks.LineWasPosted ? FMarks.OldBase : Currency();
        if (oldBase > Currency())
            debit -= oldBase;
        else
            credit -= oldBase;
        const Currency base = jvdmCurr(d.FieldByName(QStringLiteral("GLAMOUNT")));
        if (base > Currency())
            debit += base;
        else
            credit += base;
        const Currency oldPrime = FMarks.LineWasPosted ? FMarks.OldPrime : Currency();
        // Worked out only so that an amount out of range raises its error here; the result is not
        // kept.
        const Currency prime = FMarks.TotalPrime - oldPrime + jvdmCurr(d.FieldByName(QStringLiteral("PRIMEAMOUNT")));
        (void)prime;
    } catch (const EConvertError&) {
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    }
    // 9. Cleared lines keep their reconciliation while their account stays.
    const int seq = d.FieldByName(QStringLiteral("SEQ"))->AsInteger();
    for (const TReconciledLine& r : FReconcileSnapshot) {
        if (r.Seq != seq || !r.Cleared)
            continue;
        // The snapshot is matched by SEQ, so an edited line finds its own entry. A line moved to
        // another account loses the mark, since the reconciliation was made for the former one.
        if (r.Account == account) {
            d.FieldByName(QStringLiteral("POSTED"))->SetAsInteger(1);
            d.FieldByName(QStringLiteral("RECONCILEID"))->SetAsInteger(r.ReconcileID);
        } else {
            d.FieldByName(QStringLiteral("POSTED"))->SetAsInteger(0);
            d.FieldByName(QStringLiteral("RECONCILEID"))->Clear();
        }
    }
}

// Adds a line to the totals with sign 1 or takes it out with sign -1; an edited line goes through
// both, old amounts out and new ones in.
void TdmJV::AddToTotals(Currency base, Currency prime, int seq, int sign)
{
    const Currency b = sign > 0 ? base : -base;
    // The side is chosen by the line's own amount, not by the signed one. Taking out a debit of
    // 100 makes b -100, which must come off TotalDebit; judged by b it would land in TotalCredit.
    if (base > Currency())
        FMarks.TotalDebit += b;
    else
        FMarks.TotalCredit += b;
    if (FKind != JVKind::JournalVoucher && seq > 0)
        FMarks.TotalPrime += sign > 0 ? prime : -prime;
}

void TdmJV::LineAfterPost()
{
    // The next line reads its account again instead of relying on facts from this one.
    FLineAccount.reset();
    const int seq = tblJVDet.FieldByName(QStringLiteral("SEQ"))->AsInteger();
    if (FMarks.LineWasPosted)
        AddToTotals(FMarks.OldBase, FMarks.OldPrime, seq, -1);
    AddToTotals(jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))),
                jvdmCurr(tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))), seq, 1);
    // Cleared so that a line inserted next is not taken for an edited one, which would subtract
    // these amounts a second time.
    FMarks.LineWasPosted = false;
    FMarks.OldBase = FMarks.OldPrime = Currency();
    // A journal voucher's amount is its debit side; the other kinds show the sum of their lines in
    // the account currency.
    tblJV.FieldByName(QStringLiteral("JVAMOUNT"))->SetAsCurrency(FKind == JVKind::JournalVoucher ? FMarks.TotalDebit : FMarks.TotalPrime);
    ReportTotals();
}

// Notes the line's number and amounts while the row is still there; LineAfterDelete can no longer
// read them from the dataset.
void TdmJV::LineBeforeDelete()
{
    FDeletedSeq = tblJVDet.FieldByName(QStringLiteral("SEQ"))->AsInteger();
    if (tblJVDet.State() == TDataSetState::dsEdit && FMarks.LineWasPosted) {
        // A line deleted in the middle of an edit leaves the totals with what it held when
        // stored, not with what was being typed into it.
        FDeletedBase = FMarks.OldBase;
        FDeletedPrime = FMarks.OldPrime;
    } else {
        FDeletedBase = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT")));
        FDeletedPrime = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT")));
    }
}

void TdmJV::LineAfterDelete()
{
    AddToTotals(FDeletedBase, FDeletedPrime, FDeletedSeq, -1);
    FDeletedSeq = -1;
    FMarks.LineWasPosted = false;
    FMarks.OldBase = FMarks.OldPrime = Currency();
    // The totals are corrected whatever the header's state, but its field can be set only while it
    // is being edited.
    if (jvdmEditing(tblJV))
        tblJV.FieldByName(QStringLiteral("JVAMOUNT"))->SetAsCurrency(FKind == JVKind::JournalVoucher ? FMarks.TotalDebit : FMarks.TotalPrime);
    ReportTotals();
}

// The totals need no correction: what was typed into the dropped line had not been added to them.
void TdmJV::LineAfterCancel()
{
    FLineAccount.reset();
    FMarks.LineWasPosted = false;
    FMarks.OldBase = FMarks.OldPrime = Currency();
    // A receivable or payable account typed into the dropped line showed the subsidiary column:
    // it stays only while a stored line of the voucher names a subsidiary.
    if (FOpening || FDestroying || !tblJV.Active() || !ActiveTransaction() || !ActiveTransaction()->InTransaction())
        return;
    // Asks the database, not the grid, which is why an open transaction is required above.
    SetColumnVisible("PERSONNO",
                     SelectExists(Q(), QStringLiteral("select 1 from JVDET where JVID = ? and SUBSIDIARY is not null"), {FJVID}));
}

// Puts a database error on a line into the clerk's words, going by the name of the constraint in
// its text. An error it does not recognise passes on with action unchanged.
void TdmJV::LinePostError(EDatabaseError& e, TDataAction& action)
{
    const QString text = e.Message();
    TDataSet& d = tblJVDet;
    const auto select = [this, &d](const char* field) {
        if (OnSetDBGridSelectedIndex)
            OnSetDBGridSelectedIndex(this, d.FieldByName(QString::fromLatin1(field)));
    };
    // Here a row the line refers to is held by another user. The constraint tells which one, and
    // so which value to name and which column to select.
    if (IsLockConflictError(e)) {
        QString message;
        if (text.contains(QLatin1String("FKGLACCOUNT9"))) {
            message = FormatEditedByOtherMsg(STR_ACCOUNT.Text(), d.FieldByName(QStringLiteral("GLACCOUNT"))->AsString());
            select("GLACCOUNT");
        } else if (text.contains(QLatin1String("FKDEPTID2"))) {
            message = FormatEditedByOtherMsg(STR_DEPARTMENT.Text(), d.FieldByName(QStringLiteral("DEPTNO"))->AsString());
            select("DEPTNO");
        } else if (text.contains(QLatin1String("FKPROJECTID8"))) {
            message = FormatEditedByOtherMsg(STR_PROJECT.Text(), d.FieldByName(QStringLiteral("PROJECTNO"))->AsString());
            select("PROJECTNO");
        } else if (text.contains(QLatin1String("FKSUBSIDIARY1"))) {
            message = FormatEditedByOtherMsg(d.FieldByName(QStringLiteral("PERSONTYPE"))->AsInteger() == 1
                                                 ? STR_VENDOR.Text()
                                                 : STR_CUSTOMER.Text(),
                                             d.FieldByName(QStringLiteral("NAME"))->AsString());
            select("PERSONNO");
        }
        if (!message.isEmpty()) {
            // Set before the exception, so that the dataset gives up the post and the message
            // below takes the place of the database's.
            action = TDataAction::daAbort;
            throw Exception(message);
        }
        return;
    }
    // Without a lock conflict, the same constraint means that the account does not exist.
    if (text.contains(QLatin1String("FKGLACCOUNT9"))) {
        action = TDataAction::daAbort;
        throw Exception(Format(JVText::NOT_FOUND.Text(),
                               {STR_ACCOUNT.Text() + QLatin1Char(' ') + d.FieldByName(QStringLiteral("GLACCOUNT"))->AsString()}));
    }
}
