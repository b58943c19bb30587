/*
 * Keeps a project expense payment in memory and turns it into one voucher on save. ConnectDatabase
 * has to come first, since it opens the session and reads the right that NewPayment checks.
 * SetProject has to come before the lines, because CheckLineAccount compares them with the account
 * list it loads. Save validates, locks the project, posts through TdmJV, and on failure rolls back
 * and rethrows. Refusals are raised as exceptions, while optional callbacks report totals,
 * messages and the field concerned.
 */
#include "projects/ProjectExpensePaymentDM.h"

#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityLookup.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/JVDM.h"
#include "projects/MatInUsedText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;
namespace MT = MatInUsedText;

TdmProjectExpensePayment::TdmProjectExpensePayment(QObject* owner, TIBDatabase* database, TIBTransaction*, int userID)
    : TAdjustmentSession(owner, userID, nullptr, database)
{
}

TdmProjectExpensePayment::~TdmProjectExpensePayment() = default;

void TdmProjectExpensePayment::ConnectDatabase()
{
    ConnectSession();
    // The aggregate returns a row even for an unknown user, and coalesce turns its null into 0, so
    // a user without a USERS row ends up without the right.
    FRightPay = SelectInteger(*FSQL, QStringLiteral("select coalesce(max(PROJEXPENSEPAYMENT), 0) from USERS where USERID = ?"),
                              {FUserID}) == 1;
    FSQL->Close();
}

void TdmProjectExpensePayment::NewPayment()
{
    // Checked before anything is cleared, so a refused call leaves the payment in hand as it was.
    if (!FRightPay)
        throw Exception(MSG_CANNOT_INSERT.Text());
    StartTransaction();
    VoucherNo.clear();
    PaymentDate = Date();
    ProjectID = Subsidiary = PaidType = 0;
    ProjectName.clear();
    ProjectPDPAccount.clear();
    Paid.clear();
    ExchangeRate = Currency(1);
    PaidForeign = false;
    Lines.clear();
    FExpenseAccounts.clear();
    // The number the voucher series proposes.
    TdmJV jv(nullptr, 1, FUserID, -1, FTransaction, FDatabase);
    jv.IsRegisterEvent = false;
    jv.NumberByBankAccount = false;
    jv.GrantAllRights = true;
    // Set before OpenVoucher, so that a number reported while the voucher opens is caught; if none
    // arrives, it is read from the voucher below. This voucher is not posted, it serves to obtain
    // the proposed number.
    jv.OnSetJVNumber = [this](QObject*, const QString& number) { VoucherNo = number; };
    jv.AttachDatabase();
    jv.OpenVoucher(-1);
    if (VoucherNo.isEmpty())
        VoucherNo = jv.VoucherNo();
}

// Gives false only for a negative id. An id the query does not find, or a project without a
// PDPACCOUNT, raises an exception. The fields change after those checks, so such a refusal keeps
// the former project and its lines.
bool TdmProjectExpensePayment::SetProject(int projectID)
{
    if (projectID < 0)
        return false;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select PROJECTNAME, PDPACCOUNT from PROJECT where PROJECTID = ? and FINISHED = 0 and "
                                    "TYPEOFPROJECT = 1"),
                  {projectID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_INVALID.Text(), {STR_PROJ.Text()}));
    }
    const QString name = q.Fields(0).AsString();
    const QString pdp = q.Fields(1).AsString();
    q.Close();
    if (pdp.trimmed().isEmpty())
        throw Exception(MT::NO_PDP_PROJECT.Text());
    ProjectID = projectID;
    ProjectName = name;
    ProjectPDPAccount = pdp;
    // The lines were checked against the former project's accounts, so they go together with that
    // list.
    Lines.clear();
    FExpenseAccounts.clear();
    QStringList missing;
    // The type condition stands in the join, not in the where clause: a cost whose account is
    // unknown or of type 8 or 13 still comes back, with a null account, and can be named in the
    // message. Costs A and B both on account 5100 give one list entry; cost C on a type 8 account
    // puts "C" into missing.
    ExecSQLValues(q, QStringLiteral("select distinct c.PROJECTCOSTNO, g.GLACCOUNT from PROJECTBUDGETCOST b inner join PROJECTCOST c "
                                    "on c.ID = b.COSTID left join GLACCNT g on g.GLACCOUNT = c.EXPENSEACCOUNT and g.ACCOUNTTYPE not "
                                    "in (8, 13) where b.ID = ? order by 2, 1"),
                  {projectID});
    for (; !q.Eof(); q.Next()) {
        if (q.Fields(1).IsNull() || q.Fields(1).AsString().isEmpty())
            missing << QLatin1Char('"') + q.Fields(0).AsString() + QLatin1Char('"');
        else if (!FExpenseAccounts.contains(q.Fields(1).AsString()))
            FExpenseAccounts << q.Fields(1).AsString();
    }
    q.Close();
    if (!missing.isEmpty() && OnMessageUser)
        OnMessageUser(Format(MT::MISSING_EXPENSE_ACCOUNTS.Text(), {missing.join(QStringLiteral(", "))}));
    if (OnPrintTotal)
        OnPrintTotal(Total());
    return true;
}

// Accepts only account types 7, 13, 14 and 15; an account not found counts as type 0 and is
// refused too. A change of account reloads the rate and drops the subsidiary, so a typed rate and
// the subsidiary have to be set after this call.
void TdmProjectExpensePayment::SetPaid(const QString& account)
{
    TIBSQL& q = *FSQL;
    ValidateGLAccount(q, account);
    ExecSQLValues(q, QStringLiteral("select g.ACCOUNTTYPE, coalesce(c.EXCHANGERATE, 1), case when coalesce(g.CURRENCYID, 0) = "
                                    "coalesce((select first 1 DEFAULTCURRENCYID from COMPANY), 0) or g.CURRENCYID is null then 0 else 1 "
                                    "end from GLACCNT g left join CURRENCY c on c.CURRENCYID = g.CURRENCYID where g.GLACCOUNT = ?"),
                  {account});
    const int type = q.Eof() ? 0 : q.Fields(0).AsInteger();
    const Currency rate = q.Eof() || q.Fields(1).IsNull() ? Currency(1) : q.Fields(1).AsCurrency();
    const bool foreign = !q.Eof() && q.Fields(2).AsInteger() == 1;
    q.Close();
    if (type != 7 && type != 13 && type != 14 && type != 15)
        throw Exception(Format(MSG_ERROR_INVALID.Text(), {MT::PAID.Text()}));
    Paid = account;
    PaidType = type;
    PaidForeign = foreign;
    Subsidiary = 0;
    ExchangeRate = rate.Raw() == 0 ? Currency(1) : rate;
    // Called after Paid is stored, because the dialog's handler lists the subsidiaries by that
    // account.
    if (OnVisibleSubsidiary)
        OnVisibleSubsidiary(type == 13);
}

void TdmProjectExpensePayment::SetSubsidiary(int personID) { Subsidiary = personID; }

QString TdmProjectExpensePayment::CheckLineAccount(const QString& account)
{
    if (ProjectID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_PROJ.Text()}));
    if (ProjectPDPAccount.trimmed().isEmpty())
        throw Exception(MT::NO_PDP_PROJECT.Text());
    TIBSQL& q = *FSQL;
    ValidateGLAccount(q, account);
    q.Close();
    // The list from SetProject decides: an account that is valid in the ledger but belongs to no
    // budget cost of this project is refused.
    if (!FExpenseAccounts.contains(account))
        throw Exception(MT::NOT_EXPENSE_ACCOUNT.Text());
    const QString name = SelectText(q, QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = ?"), {account});
    q.Close();
    return name;
}

// The checks run before the line is added, so a refusal leaves Lines unchanged. A negative amount
// is accepted, zero is refused, and the memo is cut to 80 characters without notice. Returns the
// index of the new line, 0 for the first.
int TdmProjectExpensePayment::AppendLine(const QString& account, Currency amount, const QString& memo)
{
    TProjectExpenseLine l;
    l.AccountName = CheckLineAccount(account);
    if (amount.Raw() == 0)
        throw Exception(Format(MSG_ZERO_NOT_ALLOWED.Text(), {STR_AMOUNT.Text()}));
    l.GLAccount = account;
    l.Amount = amount;
    l.Memo = memo.left(80);
    Lines.push_back(l);
    if (OnPrintTotal)
        OnPrintTotal(Total());
    return int(Lines.size()) - 1;
}

void TdmProjectExpensePayment::SetLineAccount(int row, const QString& account)
{
    if (row < 0 || row >= int(Lines.size()))
        throw EAssertionFailed(QStringLiteral("No such expense line"));
    // Looked up before either field is written, so that a refused account leaves number and name
    // matching.
    const QString name = CheckLineAccount(account);
    Lines[size_t(row)].GLAccount = account;
    Lines[size_t(row)].AccountName = name;
}

void TdmProjectExpensePayment::SetLineMemo(int row, const QString& memo)
{
    if (row < 0 || row >= int(Lines.size()))
        throw EAssertionFailed(QStringLiteral("No such expense line"));
    Lines[size_t(row)].Memo = memo.left(80);
}

void TdmProjectExpensePayment::SetLineAmount(int row, Currency amount)
{
    if (row < 0 || row >= int(Lines.size()))
        throw EAssertionFailed(QStringLiteral("No such expense line"));
    if (amount.Raw() == 0)
        throw Exception(Format(MSG_ZERO_NOT_ALLOWED.Text(), {STR_AMOUNT.Text()}));
    Lines[size_t(row)].Amount = amount;
    if (OnPrintTotal)
        OnPrintTotal(Total());
}

void TdmProjectExpensePayment::DeleteLine(int row)
{
    if (row < 0 || row >= int(Lines.size()))
        return;
    Lines.erase(Lines.begin() + row);
    if (OnPrintTotal)
        OnPrintTotal(Total());
}

Currency TdmProjectExpensePayment::Total() const
{
    Currency sum;
    for (const TProjectExpenseLine& l : Lines)
        sum += l.Amount;
    return sum;
}

// Stops at the first failing check, in the order project, date, account paid from, subsidiary,
// lines. It changes none of the payment's data.
void TdmProjectExpensePayment::Validate()
{
    const auto focus = [this](TField field) {
        if (OnFieldFocus)
            OnFieldFocus(field);
    };
    if (ProjectID <= 0) {
        focus(fldProject);
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_PROJ.Text()}));
    }
    if (ProjectPDPAccount.trimmed().isEmpty()) {
        focus(fldProject);
        throw Exception(MT::NO_PDP_PROJECT.Text());
    }
    TIBSQL& q = *FSQL;
    try {
        CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, PaymentDate, false);
    } catch (...) {
        q.Close();
        focus(fldDate);
        throw;
    }
    q.Close();
    if (Paid.isEmpty()) {
        focus(fldPaid);
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {MT::PAID.Text()}));
    }
    try {
        ValidateGLAccount(q, Paid);
    } catch (...) {
        q.Close();
        focus(fldPaid);
        throw;
    }
    q.Close();
    if (PaidType == 13 && Subsidiary <= 0) {
        focus(fldSubsidiary);
        throw Exception(MT::SUBSIDIARY_REQUIRED.Text());
    }
    if (Lines.empty()) {
        focus(fldLines);
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {MT::EXPENSE.Text()}));
    }
}

bool TdmProjectExpensePayment::Save(bool commit)
{
    // Stands outside the try block, so a refusal here causes no rollback.
    Validate();
    StartTransaction();
    const Currency total = Total();
    try {
        // The project is held for the payment and must still be running: another user may have
        // ended it since it was chosen, or be ending it now.
        TIBSQL& q = *FSQL;
        try {
            LockRows(q, QStringLiteral("PROJECT"), QStringLiteral("PROJECTID"), {ProjectID});
        } catch (const std::exception& e) {
            q.Close();
            // A lock conflict is turned into the message naming the project; another error passes
            // on unchanged. Either way the outer handler rolls back.
            if (!IsRowLockConflict(e) && !IsLockConflictError(e))
                throw;
            throw Exception(Format(MSG_LOCKCONFLICT.Text(), {STR_PROJ.Text()}));
        }
        q.Close();
        if (!SelectExists(q, QStringLiteral("select 1 from PROJECT where PROJECTID = ? and coalesce(FINISHED, 0) = 0 and "
                                            "TYPEOFPROJECT = 1"),
                          {ProjectID}))
            throw Exception(Format(MSG_ERROR_INVALID.Text(), {STR_PROJ.Text()}));
        TdmJV jv(nullptr, 1, FUserID, -1, FTransaction, FDatabase);
        jv.IsRegisterEvent = false;
        jv.NumberByBankAccount = false;
        jv.GrantAllRights = true;
        jv.AttachDatabase();
        jv.OpenVoucher(-1);
        jv.SetVoucherNo(VoucherNo.trimmed());
        jv.tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(Format(MT::PAYMENT_DESCRIPTION.Text(), {ProjectName}).left(80));
        jv.tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(PaymentDate);
        jv.tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->SetAsString(QStringLiteral("PRJ"));
        // Adds one detail row, a debit when the amount is positive and a credit when it is
        // negative. Lines of 300 and 200 give 500 on the project's account, then -300, -200, 300
        // and 200 on the expense accounts, and -500 on the account paid from, which add up to 0.
        const auto line = [&](const QString& account, Currency amount, const QString& memo, Currency rate, int subsidiary) {
            jv.tblJVDet.Append();
            jv.tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(account);
            if (rate != Currency(1))
                jv.tblJVDet.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(rate);
            jv.tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(amount);
            jv.tblJVDet.FieldByName(QStringLiteral("PROJECTID"))->SetAsInteger(ProjectID);
            if (!memo.isEmpty())
                jv.tblJVDet.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(memo);
            if (subsidiary > 0)
                jv.tblJVDet.FieldByName(QStringLiteral("SUBSIDIARY"))->SetAsInteger(subsidiary);
            jv.tblJVDet.Post();
        };
        line(ProjectPDPAccount, total, QString(), Currency(1), 0);
        for (const TProjectExpenseLine& l : Lines)
            line(l.GLAccount, -l.Amount, l.Memo, Currency(1), 0);
        for (const TProjectExpenseLine& l : Lines)
            line(l.GLAccount, l.Amount, l.Memo, Currency(1), 0);
        line(Paid, -total, QString(), ExchangeRate, Subsidiary);
        jv.ValidateAndPost();
        FLastVoucher = jv.VoucherNo();
        FLastJVID = jv.JVID();
        if (commit) {
            // Runs inside the transaction, so an exception from the handler still undoes the
            // voucher.
            if (OnBeforeCommit)
                OnBeforeCommit();
            FTransaction->Commit();
        }
    } catch (...) {
        // Nothing of the voucher stays behind.
        CloseStatements();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        // A fresh transaction is opened before rethrowing, so that the dialog can go on reading;
        // the lines and header fields are kept for another attempt.
        StartTransaction();
        throw;
    }
    StartTransaction();
    if (OnPlaySound)
        OnPlaySound();
    return true;
}
