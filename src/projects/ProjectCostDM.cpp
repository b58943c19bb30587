/*
 * Lists, edits, saves and deletes labour costs, working either as a list or on one record, as
 * FListMode decides at construction. OpenProjectCost starts a transaction, resets the state flags
 * and fills List or FRecord. Each setter compares, checks and then calls BeginEdit, which holds a
 * stored record before its first change; SaveProjectCost writes FRecord if it is new or held.
 * FStored keeps the values last read or saved for the audit trail, and FProposedNo the number the
 * program itself suggested, which decides how a duplicate is handled. Deleting reopens the list or
 * starts a new record.
 */
#include "projects/ProjectCostDM.h"

#include "core/ActivityNumber.h"
#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "projects/LabourCostText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace {

QVariant CostAmountValue(Currency v) { return QVariant::fromValue(v); }
// Empty text is stored as null, so an account or unit left blank is no value rather than an empty
// string.
QVariant CostTextOrNull(const QString& v) { return v.isEmpty() ? QVariant() : QVariant(v); }

// Zero is direct and any other value indirect, the same reading the list and the filter's 0 and 1
// rely on.
QString CostTypeText(int costType) { return costType != 0 ? LabourCostText::INDIRECT_COST.Text() : Str_DirectCost.Text(); }

// The tables whose lines use a labour cost, with the name the refusal gives them.
struct TCostUse {
    // The name is held as a pointer to the resource, so its text is fetched when a refusal is
    // built and not when this table is initialized.
    const char* Table;
    const TResString* Name;
};
// DeleteProjectCost goes through this table in order and the first table with a matching line
// names the refusal. A table added here needs a CostId column.
const TCostUse LabourCostUses[] = {{"PPACOST", &LabourCostText::WORK_PRICE_ANALYSIS},
                             {"PROJECTJOBCOST", &STR_PROJ},
                             {"PROJECTBUDGETCOST", &STR_PROJ},
                             {"MATINUSEDCOST", &StrMatInUsed}};

} // namespace

// ------------------------------------------------------------------ TFilterCost

QString TFilterCost::GetWhereClause() const
{
    // Builds the condition from two pairs of ticks and an account. Both ticks of a pair set means
    // no restriction, one set selects its value, and none set must give an empty list, hence the
    // comparison with -1, which the setters never store. Active and Direct alone give "p.Suspended
    // = 0 and p.CostType = 0".
    QStringList parts;
    if (Suspended != Active)
        parts << (Suspended ? QStringLiteral("p.Suspended = 1") : QStringLiteral("p.Suspended = 0"));
    else if (!Suspended)
        parts << QStringLiteral("p.Suspended = -1");
    if (Direct != Indirect)
        parts << (Direct ? QStringLiteral("p.CostType = 0") : QStringLiteral("p.CostType = 1"));
    else if (!Direct)
        parts << QStringLiteral("p.CostType = -1");
    // The account goes into the statement as text, not as a parameter, so it has to be quoted
    // here.
    if (!ExpenseAccount.isEmpty())
        parts << QStringLiteral("p.ExpenseAccount = ") + QuotedSQLStr(ExpenseAccount);
    // The caller puts this straight after "where", so an unrestricted filter still has to give a
    // condition.
    return parts.isEmpty() ? QStringLiteral("1=1") : parts.join(QStringLiteral(" and "));
}

// Tells whether the caption should say the list is filtered. It must agree with GetWhereClause:
// all four ticks set and no account is the one unrestricted state.
bool TFilterCost::Restricts() const { return !(Active && Suspended && Direct && Indirect && ExpenseAccount.isEmpty()); }

// ------------------------------------------------------------------ TdmProjectCost

TdmProjectCost::TdmProjectCost(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int costID,
                               int userID, bool listMode)
    : TLabourCostSession(owner, userID, transaction, database), FListMode(listMode), FID(costID)
{
}

TdmProjectCost::~TdmProjectCost() = default;

// The rights are read before the record opens because editing and deleting depend on them, and
// events are followed last, once there is something loaded to refresh.
void TdmProjectCost::ConnectDatabase()
{
    ConnectSession();
    ReadRights();
    OpenProjectCost(FID);
    FollowEvents({QStringLiteral("GL_ACCOUNT"), QStringLiteral("PROJECT_COST")}, QString(), 0,
                 [this](const QString& name) { RunGuarded([&] { EventAlert(name); }); });
}

void TdmProjectCost::ReadRights()
{
    ReadDocumentRights(QStringLiteral("select PROJECTCOSTC, PROJECTCOSTE, PROJECTCOSTD from USERS where USERID = ?"),
                       {&FRightDelete});
}

// In list mode the id is ignored, which is why callers there pass 0; otherwise -1 asks for a new
// record. The caption comes last since it depends on FNew and the number just loaded.
void TdmProjectCost::OpenProjectCost(int id)
{
    StartTransaction();
    FNew = FLocked = FModified = false;
    if (FListMode)
        OpenList();
    else
        OpenSingle(id);
    Caption();
}

// Reads the filtered items with a heading row before each group, then the expense accounts in use,
// which do not follow the filter.
void TdmProjectCost::OpenList()
{
    TIBSQL& q = *FSQL;
    // The sort field is one of the list's column names, never outside text.
    static const QStringList sortable{QStringLiteral("ProjectCostNo"), QStringLiteral("ProjectCostNo desc"),
                                      QStringLiteral("Description"), QStringLiteral("Description desc")};
    // SortField is joined to the statement as text, so a value outside the fixed list falls back
    // to the number. The expense account name stays the first sort key, since the headings below
    // need the items of an account next to each other.
    const QString sort = sortable.contains(SortField, Qt::CaseInsensitive) ? SortField : QStringLiteral("ProjectCostNo");
    ExecSQLValues(q, QStringLiteral("select p.ID, p.PROJECTCOSTNO, p.DESCRIPTION, p.COSTTYPE, p.SUSPENDED, g.AccountName "
                                    "from ProjectCost p left join glaccnt g on g.glaccount = p.expenseaccount where ") +
                         Filter.GetWhereClause() + QStringLiteral(" Order By g.AccountName, p.") + sort);
    List.clear();
    QString heading;
    for (; !q.Eof(); q.Next()) {
        const QString account = q.Fields(5).AsString();
        // A new account name starts a group. The heading carries the name in ProjectCostNo and
        // gets no ID, and DeleteProjectCost ignores rows whose ID is 0. Accounts with the same
        // name share a heading.
        if (account != heading) {
            TProjectCostListRow h;
            h.ProjectCostNo = account;
            List.push_back(h);
            heading = account;
        }
        TProjectCostListRow r;
        r.ID = q.Fields(0).AsInteger();
        r.ProjectCostNo = q.Fields(1).AsString();
        r.Description = q.Fields(2).AsString();
        r.StrType = CostTypeText(q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger());
        r.StrStatus = !q.Fields(4).IsNull() && q.Fields(4).AsInteger() != 0 ? STR_Suspended.Text() : STR_Active.Text();
        r.Seq = account.isEmpty() ? 0 : 1;
        List.push_back(r);
    }
    q.Close();
    ExpenseAccounts.clear();
    ExecSQLValues(q, QStringLiteral("select distinct g.GLAccount, g.AccountName from ProjectCost p inner join GLAccnt g "
                                    "on g.GLAccount = p.ExpenseAccount order by 2"));
    for (; !q.Eof(); q.Next())
        ExpenseAccounts.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsString());
    q.Close();
    // Keeps the selected row inside a list that got shorter: index 4 with 4 rows left becomes 3,
    // and an empty list gives -1, which DeleteProjectCost takes as no selection.
    if (ListIndex >= int(List.size()))
        ListIndex = int(List.size()) - 1;
}

void TdmProjectCost::OpenSingle(int id)
{
    // The accounts are loaded for new and stored records alike, because SetExpenseAccount looks up
    // the account's name in them.
    LoadAccounts();
    if (id == -1) {
        NewRecord();
        return;
    }
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select p.ID, p.PROJECTCOSTNO, p.DESCRIPTION, p.COSTTYPE, p.SUSPENDED, "
                                    "p.EXPENSEACCOUNT, p.PREPAIDACCOUNT, p.UNIT, p.DEFAULTPRICE, p.DEFAULTCOST, "
                                    "g.AccountName from ProjectCost p left join glaccnt g on g.glaccount = "
                                    "p.expenseaccount where p.Id = ?"),
                  {id});
    // The record may have been deleted by another user since it was listed.
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    const auto cur = [&](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
    // The row is gathered in a local record and taken over once it is complete, so an exception
    // while reading leaves the members of the previous record in place.
    TProjectCostRecord r;
    r.ID = q.Fields(0).AsInteger();
    r.ProjectCostNo = q.Fields(1).AsString();
    r.Description = q.Fields(2).AsString();
    r.CostType = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
    r.Suspended = q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger();
    r.ExpenseAccount = q.Fields(5).AsString();
    r.PrepaidAccount = q.Fields(6).AsString();
    r.Unit = q.Fields(7).AsString();
    r.DefaultPrice = cur(8);
    r.DefaultCost = cur(9);
    r.ExpenseAccountName = q.Fields(10).AsString();
    q.Close();
    FID = id;
    // Both copies start equal; edits change FRecord, while FStored goes to the audit trail as the
    // old state.
    FRecord = FStored = r;
    FProposedNo = r.ProjectCostNo;
}

// Prepares a record in memory with its ID, a free number and the default accounts. The ProjectCost
// row itself is first written by SaveProjectCost.
void TdmProjectCost::NewRecord()
{
    TIBSQL& q = *FSQL;
    TProjectCostRecord r;
    r.ID = SelectInteger(q, QStringLiteral("select ProjectCostId from GetProjectCostId"));
    // The first free number of the series; a taken one moves the series on.
    TActivityNumber_ProjectCost numbering;
    QString number = numbering.GetNextNumber(&q);
    while (SelectExists(q, QStringLiteral("select 1 from ProjectCost where ProjectCostNo = ?"), {number})) {
        numbering.SaveNextNumber(&q, number, true);
        number = numbering.GetNextNumber(&q);
    }
    r.ProjectCostNo = number;
    ExecSQLValues(q, QStringLiteral("select Expense, Prepaid from GET_PROJECT_DEF_ACCOUNT(1)"));
    const QString expense = q.Eof() ? QString() : q.Fields(0).AsString();
    const QString prepaid = q.Eof() ? QString() : q.Fields(1).AsString();
    q.Close();
    FID = r.ID;
    FRecord = r;
    // A new record has no earlier state, so the audit trail gets blank old values.
    FStored = TProjectCostRecord{};
    // Remembering the suggestion lets SaveProjectCost tell it from a number the user typed.
    FProposedNo = number;
    FNew = true;
    // A default account that no longer passes the account rules is left out silently.
    for (const auto& [account, field] :
         {std::pair{expense, &TProjectCostRecord::ExpenseAccount}, std::pair{prepaid, &TProjectCostRecord::PrepaidAccount}}) {
        // The accounts are put in the field directly, not through the setters, so filling in
        // defaults does not count as an edit.
        if (account.isEmpty())
            continue;
        try {
            CheckAccount(account);
            FRecord.*field = account;
        } catch (const Exception&) {
        }
    }
    FModified = false;
}

// Offers accounts that have no sub-accounts, are not roots, have one of the four types
// CheckAccount accepts and are in the company's currency or in none. Suspended accounts are listed
// too, and CheckAccount refuses them when chosen.
void TdmProjectCost::LoadAccounts()
{
    TIBSQL& q = *FSQL;
    GLAccounts.clear();
    ExecSQLValues(q, QStringLiteral("select a.GLACCOUNT, a.ACCOUNTNAME from GLAccnt a where not exists (select 1 from "
                                    "GLAccnt c where c.ParentAccount = a.GLAccount) and a.AccountType in (?, ?, ?, ?) "
                                    "and (a.CurrencyID is null or a.CurrencyID = (select DefaultCurrencyID from Company)) "
                                    "and coalesce(a.IsRoot, 0) <> 1 order by a.AccountName"),
                  {19, 20, 18, 10});
    for (; !q.Eof(); q.Next())
        GLAccounts.emplace_back(q.Fields(0).AsString(), q.Fields(1).AsString());
    q.Close();
}

void TdmProjectCost::Caption()
{
    if (!OnSetCaptionForm)
        return;
    if (FListMode)
        OnSetCaptionForm(Str_LabourCost.Text() + (Filter.Restricts() ? QLatin1Char(' ') + STR_SFiltered.Text() : QString()));
    else if (FNew)
        OnSetCaptionForm(Str_NewLabourCost.Text());
    else
        OnSetCaptionForm(QStringLiteral("%1 '%2'").arg(Str_LabourCost.Text(), FRecord.ProjectCostNo));
}

// Runs before a field is changed, so when the record cannot be held the exception leaves the old
// value standing. A new record has no stored row to hold, and one already held is not held twice.
void TdmProjectCost::BeginEdit()
{
    if (FListMode)
        throw EAssertionFailed(QStringLiteral("The list does not edit a labour cost"));
    if (!FNew && !FLocked) {
        TPost_ProjectCost locker;
        HoldRecord(locker, FID, FRightEdit);
    }
    FModified = true;
}

// An unchanged value returns at once, so merely leaving the field neither holds the record nor
// marks it modified. The characters are checked before that as well, and a longer number is cut to
// 30.
void TdmProjectCost::SetProjectCostNo(const QString& v)
{
    if (v == FRecord.ProjectCostNo)
        return;
    CheckRejectedChars(v, STR_COSTNO.Text());
    BeginEdit();
    FRecord.ProjectCostNo = v.left(30);
}

void TdmProjectCost::SetDescription(const QString& v)
{
    if (v == FRecord.Description)
        return;
    CheckRejectedChars(v, STR_DESCRIPTION.Text());
    BeginEdit();
    FRecord.Description = v.left(125);
}

void TdmProjectCost::SetUnit(const QString& v)
{
    if (v == FRecord.Unit)
        return;
    BeginEdit();
    FRecord.Unit = v.left(3);
}

void TdmProjectCost::SetCostType(int v)
{
    if (v == FRecord.CostType)
        return;
    BeginEdit();
    // Any value other than 1 is stored as 0, so the column holds one of the two values the filter
    // looks for.
    FRecord.CostType = v == 1 ? 1 : 0;
}

void TdmProjectCost::SetSuspended(bool v)
{
    if (int(v) == FRecord.Suspended)
        return;
    BeginEdit();
    FRecord.Suspended = v ? 1 : 0;
}

namespace {
// The amounts a labour cost holds: at most the largest an amount of the original program held.
void CheckCostAmountLimit(Currency v)
{
    // The limit itself is allowed in both directions; 922337203685478 is refused.
    static const Currency limit = Currency::FromString(QStringLiteral("922337203685477"));
    if (v > limit || v < -limit)
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
}
} // namespace

void TdmProjectCost::SetDefaultPrice(Currency v)
{
    if (v == FRecord.DefaultPrice)
        return;
    // The amount is checked before BeginEdit, so a refused value does not hold the record or mark
    // it modified.
    CheckCostAmountLimit(v);
    BeginEdit();
    FRecord.DefaultPrice = v;
}

void TdmProjectCost::SetDefaultCost(Currency v)
{
    if (v == FRecord.DefaultCost)
        return;
    CheckCostAmountLimit(v);
    BeginEdit();
    FRecord.DefaultCost = v;
}

// Throws when the account may not be used on a labour cost and returns quietly otherwise. The
// tests run in a fixed order, so an account that fails several gets the message of the first:
// missing, suspended, has sub-accounts, wrong currency, wrong type. The setters, NewRecord and
// CheckBeforePost share it.
void TdmProjectCost::CheckAccount(const QString& account)
{
    TIBSQL& q = *FSQL;
    const QString subject = STR_ACCNTNO.Text() + account;
    ExecSQLValues(q, QStringLiteral("select a.CurrencyId, a.Suspended, a.AccountType, (select first 1 1 from GLAccnt c "
                                    "where c.ParentAccount = a.GLAccount), (select DefaultCurrencyID from Company) "
                                    "from GLAccnt a where a.GLAccount = ?"),
                  {account});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {subject}));
    }
    const bool suspended = !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1;
    // The subquery gives 1 when some account names this one as its parent and null when none does.
    const bool parent = !q.Fields(3).IsNull();
    // An account without a currency passes. One with a currency must match the company's: currency
    // 2 against a default of 1 is refused, and so is any currency when the company has no default.
    const bool otherCurrency = !q.Fields(0).IsNull() && (q.Fields(4).IsNull() || q.Fields(0).AsInteger() != q.Fields(4).AsInteger());
    const int type = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    // Everything needed has been copied by now, so the query is closed before any of the
    // exceptions below can leave the method.
    q.Close();
    if (suspended)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_6.Text(), {subject}));
    if (parent)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {subject}));
    if (otherCurrency)
        throw Exception(Format(MSG_CANNOTUSED.Text(), {subject}));
    // Accepts type 10 and 18 to 20, the same four types LoadAccounts offers; a change to one list
    // needs the same change in the other.
    if (type != 10 && (type < 18 || type > 20))
        throw Exception(Format(LabourCostText::ACCOUNT_TYPE_MUST_BE.Text(),
                               {QStringList{ACCOUNTNAME_EXPENSE.Text(), ACCOUNTNAME_OTR_EXPENSE.Text(),
                                            ACCOUNTNAME_COGS.Text(), ACCOUNTNAME_OTR_CURR_ASSET.Text()}
                                    .join(QLatin1Char('/'))}));
}

void TdmProjectCost::SetExpenseAccount(const QString& v)
{
    if (v == FRecord.ExpenseAccount)
        return;
    // An empty number clears the account and needs no check.
    if (!v.isEmpty())
        CheckAccount(v);
    BeginEdit();
    FRecord.ExpenseAccount = v;
    // The name is cleared first, so an emptied account, or one not in GLAccounts, does not keep
    // the name of the account before it.
    FRecord.ExpenseAccountName.clear();
    for (const auto& [number, name] : GLAccounts)
        if (number == v)
            FRecord.ExpenseAccountName = name;
}

void TdmProjectCost::SetPrepaidAccount(const QString& v)
{
    if (v == FRecord.PrepaidAccount)
        return;
    if (!v.isEmpty())
        CheckAccount(v);
    BeginEdit();
    FRecord.PrepaidAccount = v;
}

// Gathers the refusals that must come before anything is written. The number field gets the focus
// before its exception is thrown, so the user is already there when the message shows.
void TdmProjectCost::CheckBeforePost()
{
    if (FNew && !FRightCreate)
        CheckCreateRight(false);
    if (FRecord.ProjectCostNo.trimmed().isEmpty()) {
        if (OnCostNoSetFocus)
            OnCostNoSetFocus();
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_COSTNO.Text()}));
    }
    if (FRecord.Description.trimmed().isEmpty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_DESCRIPTION.Text()}));
    CheckRejectedChars(FRecord.ProjectCostNo, STR_COSTNO.Text());
    CheckRejectedChars(FRecord.Description, STR_DESCRIPTION.Text());
    // The accounts are checked again although the setters did so, because another user may have
    // suspended one or given it a sub-account since.
    for (const QString& account : {FRecord.ExpenseAccount, FRecord.PrepaidAccount})
        if (!account.isEmpty())
            CheckAccount(account);
}

void TdmProjectCost::WriteRecord(TIBSQL& q)
{
    const TProjectCostRecord& r = FRecord;
    // One list of values serves both statements because ID comes last in each: as the final column
    // of the insert and as the condition of the update. A column added to one must be added at the
    // same place in the other and here.
    const QVariantList values{r.ProjectCostNo.trimmed(), r.Description, r.CostType, r.Suspended, CostTextOrNull(r.ExpenseAccount),
                              CostTextOrNull(r.PrepaidAccount), CostTextOrNull(r.Unit), CostAmountValue(r.DefaultPrice), CostAmountValue(r.DefaultCost), r.ID};
    if (FNew)
        ExecSQLValues(q, QStringLiteral("insert into ProjectCost (PROJECTCOSTNO, DESCRIPTION, COSTTYPE, SUSPENDED, "
                                        "EXPENSEACCOUNT, PREPAIDACCOUNT, UNIT, DEFAULTPRICE, DEFAULTCOST, ID) values "
                                        "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      values);
    else
        ExecSQLValues(q, QStringLiteral("update ProjectCost set PROJECTCOSTNO = ?, DESCRIPTION = ?, COSTTYPE = ?, "
                                        "SUSPENDED = ?, EXPENSEACCOUNT = ?, PREPAIDACCOUNT = ?, UNIT = ?, DEFAULTPRICE = ?, "
                                        "DEFAULTCOST = ? where ID = ?"),
                      values);
    q.Close();
}

// Gives false when there is nothing to save: in the list, or when the record is neither new nor
// held. Otherwise it checks, writes, moves the number series on, audits and, if asked, commits.
// Failures leave as exceptions.
bool TdmProjectCost::SaveProjectCost(bool commit)
{
    if (FListMode || !(FNew || FLocked))
        return false;
    CheckBeforePost();
    TIBSQL& q = *FSQL;
    StartTransaction();
    FRecord.ProjectCostNo = FRecord.ProjectCostNo.trimmed();
    {
        // The savepoint allows a failed write to be undone alone, so the transaction goes on and
        // the number can be tried again.
        TIBSavepoint step(FDatabase, FTransaction);
        TActivityNumber_ProjectCost numbering;
        try {
            WriteRecord(q);
        } catch (const std::exception& e) {
            q.Close();
            const QString message = QString::fromUtf8(e.what()).toUpper();
            // A duplicate number is recognized by the name of the constraint or by the numbering's
            // own test on the message, in capitals; any other error goes on unchanged.
            if (!message.contains(QLatin1String("UNQPROJECTCOSTNO")) && !numbering.IsUniqueKeyError(message))
                throw;
            // The failed write must be undone before the search for a free number uses the same
            // transaction.
            step.Rollback();
            // Another clerk took the number meanwhile: the proposal moves on to the next free
            // one when the clerk agrees; a number the clerk typed is refused.
            if (OnCostNoSetFocus)
                OnCostNoSetFocus();
            const QString quoted = QStringLiteral("'%1'").arg(FRecord.ProjectCostNo);
            // If the program suggested C-007 and the user left it, the next free number is
            // offered. A typed number, or a stored record renamed to one in use, is refused
            // instead.
            if (!FNew || FRecord.ProjectCostNo != FProposedNo)
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Number.Text() + QLatin1Char(' ') + quoted}));
            const QString next = numbering.FindFreeNumber(&q, FRecord.ProjectCostNo, FRecord.ID);
            q.Close();
            // Without a handler nobody can agree to the change, so the save is given up just as if
            // the user had said no.
            if (!OnMessageUser ||
                !OnMessageUser(Format(MSG_CONFIRM_NUMBERCHANGE.Text(),
                                      {Str_Number.Text() + QLatin1Char(' ') + quoted, QStringLiteral("'%1'").arg(next)})))
                throw EAbort();
            // The proposal moves along with the number, so if the new one is taken as well, the
            // repeated save offers another instead of refusing it as typed.
            FRecord.ProjectCostNo = FProposedNo = next;
            return SaveProjectCost(commit);
        }
        // The series moves on after the insert has succeeded and inside the same savepoint, so a
        // failed insert does not use up the number.
        if (FNew)
            numbering.SaveNextNumber(&q, FRecord.ProjectCostNo, true);
        if (IsAuditTriggerActive(q)) {
            TPostAudit_ProjectCost audit;
            audit.SetUserID(FUserID);
            audit.SetOldNumber(FStored.ProjectCostNo);
            audit.SetOldDescription(FStored.Description.left(60));
            audit.SetNewNumber(FRecord.ProjectCostNo);
            audit.SetNewDescription(FRecord.Description.left(60));
            WriteAuditTrail(audit, q, FNew ? TPostAudit::amNew : TPostAudit::amEdit, -1);
        }
        q.Close();
        step.Release();
    }
    // Asked before the commit, so the default accounts are written in the same transaction as the
    // record.
    AskDefaultAccounts();
    // A refused commit is told; the item stays as typed, to be saved again.
    if (commit)
        CommitKeepingRecord([this] { BeginEdit(); });
    // The state changes after the commit has gone through. Were it changed sooner, a failed commit
    // would leave a new record marked as stored, and the next save would update a row that does
    // not exist.
    FNew = false;
    FModified = false;
    // The saved values become the old state for the audit of the next change.
    FStored = FRecord;
    FProposedNo = FRecord.ProjectCostNo;
    Caption();
    if (OnPlaySound)
        OnPlaySound();
    return true;
}

// Asks whether the record's accounts should become the defaults when a default is missing that the
// record could supply. With no default prepaid account and a record that has one the question
// comes; with both defaults set it does not. Without a handler nothing is written.
void TdmProjectCost::AskDefaultAccounts()
{
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select Expense, Prepaid from GET_PROJECT_DEF_ACCOUNT(1)"));
    const bool noExpense = q.Eof() || q.Fields(0).AsString().isEmpty();
    const bool noPrepaid = q.Eof() || q.Fields(1).AsString().isEmpty();
    q.Close();
    const bool due = (noExpense && !FRecord.ExpenseAccount.isEmpty()) || (noPrepaid && !FRecord.PrepaidAccount.isEmpty());
    if (due && OnMessageUser && OnMessageUser(Format(LabourCostText::ASK_DEFAULT_ACCOUNTS.Text(), {Str_LabourCost.Text()})))
        SaveAsDefaultAccounts(FTransaction);
}

// Writes each account the record has as a default, including one that already had a default. A
// transaction that is passed in stays the caller's to commit or roll back; with null, the method
// starts its own and ends it either way.
void TdmProjectCost::SaveAsDefaultAccounts(TIBTransaction* transaction)
{
    std::unique_ptr<TIBTransaction> own;
    if (!transaction) {
        own = std::make_unique<TIBTransaction>();
        own->SetDefaultDatabase(FDatabase);
        // With nowait, a row held by another user gives an error at once instead of blocking the
        // window.
        own->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        own->StartTransaction();
        transaction = own.get();
    }
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(transaction);
    try {
        if (!FRecord.ExpenseAccount.isEmpty())
            SetDefaultAccount(q, FRecord.ExpenseAccount, QStringLiteral("PROJECT_EXPENSE"));
        if (!FRecord.PrepaidAccount.isEmpty())
            SetDefaultAccount(q, FRecord.PrepaidAccount, QStringLiteral("PROJECT_PREPAID"));
        q.Close();
        if (own)
            own->Commit();
    } catch (...) {
        q.Close();
        // Just the transaction started here is rolled back; the exception then goes on so the
        // caller can deal with its own.
        if (own && own->InTransaction())
            own->Rollback();
        throw;
    }
}

// An exception from the save skips the second step, so what was typed stays on screen.
void TdmProjectCost::SaveAndNew(bool commit)
{
    SaveProjectCost(commit);
    OpenProjectCost(-1);
}

// Deletes the open record, or in list mode the selected row. A heading, no selection or a record
// not yet saved ends the call without a message.
void TdmProjectCost::DeleteProjectCost(bool commit)
{
    if (!FRightDelete)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    TIBSQL& q = *FSQL;
    StartTransaction();
    int id = FID;
    if (FListMode) {
        if (ListIndex < 0 || ListIndex >= int(List.size()) || List[size_t(ListIndex)].ID == 0)
            return;
        id = List[size_t(ListIndex)].ID;
    } else if (FNew) {
        return;
    }
    // Number and description are read from the database beforehand, since the refusal and the
    // audit entry need them and the row is gone by the time the audit is written.
    ExecSQLValues(q, QStringLiteral("select PROJECTCOSTNO, DESCRIPTION from ProjectCost where Id = ?"), {id});
    if (q.Eof()) {
        q.Close();
        throw Exception(LabourCostText::RECORD_DELETED.Text());
    }
    const QString number = q.Fields(0).AsString();
    const QString description = q.Fields(1).AsString();
    q.Close();
    TPost_ProjectCost locker;
    // The third argument tells whether the record to delete is the one this window already holds.
    // The function passed in does the checks and deletes within DeleteWhole.
    DeleteWhole(locker, id, FLocked && id == FID, commit, [&](TIBSQL& q) {
        // Lines of analyses, jobs, budgets and material in use keep the item; its adjustment
        // lines go with it.
        for (const TCostUse& use : LabourCostUses) {
            // RDB$RELATIONS is the Firebird catalogue of tables. A table this database does not
            // have is skipped, because selecting from it would raise an error and block the
            // deletion.
            if (!SelectExists(q, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?"),
                              {QString::fromLatin1(use.Table)}))
                continue;
            // A table name cannot be a parameter, so it is placed in the text; it comes from the
            // constant array above, while the id is bound.
            if (SelectExists(q, QStringLiteral("select first 1 1 from %1 where CostId = ?").arg(QLatin1String(use.Table)), {id}))
                throw Exception(Format(MSG_CANNOT_DELETE.Text(), {STR_COST.Text() + QLatin1Char(' ') + number}) +
                                QStringLiteral(".\r") + Format(LabourCostText::ALREADY_EXISTS.Text(), {use.Name->Text()}));
        }
        // The user is shown the numbers of the adjustments that would lose lines and can stop the
        // deletion. Without a handler the lines are removed unasked.
        if (OnConfirmDeleteAdjustments) {
            QStringList adjustments;
            ExecSQLValues(q, QStringLiteral("select distinct h.STANDARDNO from PROJECTSTANDARDCOSTDET d inner join PROJECTSTANDARDCOST h "
                                            "on h.ID = d.ID where d.CostId = ? order by 1"),
                          {id});
            for (; !q.Eof(); q.Next())
                adjustments << q.Fields(0).AsString();
            q.Close();
            if (!adjustments.isEmpty() && !OnConfirmDeleteAdjustments(adjustments))
                throw EAbort(QString());
        }
        // The detail lines go before the item, so none of them refers to a row already deleted.
        ExecSQLValues(q, QStringLiteral("delete from PROJECTSTANDARDCOSTDET where CostId = ?"), {id});
        ExecSQLValues(q, QStringLiteral("delete from ProjectCost where Id = ?"), {id});
        if (IsAuditTriggerActive(q)) {
            TPostAudit_ProjectCost audit;
            audit.SetUserID(FUserID);
            audit.SetOldNumber(number);
            audit.SetOldDescription(description.left(60));
            WriteAuditTrail(audit, q, TPostAudit::amDelete, -1);
        }
    });
    // The deleted record cannot stay open: the list is read again, while the single window goes on
    // with a new record.
    if (FListMode)
        OpenProjectCost(0);
    else
        OpenProjectCost(-1);
}

// With no transaction running there is nothing open to refresh. The list is reloaded when labour
// costs change; the single window refreshes just its choice of accounts, so what the user has
// typed is not overwritten.
void TdmProjectCost::EventAlert(const QString& eventName)
{
    if (!FTransaction->InTransaction())
        return;
    if (FListMode && eventName.compare(QLatin1String("PROJECT_COST"), Qt::CaseInsensitive) == 0)
        OpenProjectCost(0);
    else if (!FListMode && eventName.compare(QLatin1String("GL_ACCOUNT"), Qt::CaseInsensitive) == 0)
        LoadAccounts();
}
