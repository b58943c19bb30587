/*
 * Keeps one account's budget for one year in memory, from the first read to the commit. OpenBudget
 * fills it, SetAccount and SetYear change the key, SetAmount changes a figure and SaveBudget
 * writes all thirteen figures at once. When a key change leaves both parts filled, it passes
 * through CheckExisting, which either takes over the stored budget or prepares an empty one. All
 * statements share one query object and one transaction, so a result is closed before the next
 * statement runs. Refusals are exceptions, and the callbacks let a window move the focus, lock the
 * key fields or ask the user.
 */
#include "GLBudgetAccDM.h"
#include "core/ProjectResourceString.h"

#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QStringList>

namespace GLBudgetAccText {
constinit TResString YEAR_INVALID{"GLBUDGET_YEAR_INVALID", "Year invalid...\rEnter year as 2 digits"};
// The window's title: the budget, or the budget of a year.
constinit TResString CAPTION{"GLBUDGET_CAPTION", "Budget"};
constinit TResString YEAR_CAPTION{"GLBUDGET_YEAR_CAPTION", "%s Budget"};

// The message tables translate these texts.
const TResStringGroup GLBudgetAccDMTexts{&YEAR_INVALID, &CAPTION, &YEAR_CAPTION};
} // namespace GLBudgetAccText

namespace {
QString BudgetMustHaveValue() { return ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(); }

// The right is passed as a pointer to member, so a caller names the field itself, as in
// BudgetRight(&TUserPrivilageValues::BUDGETE).
bool BudgetRight(bool TUserPrivilageValues::*right)
{
    const TUserPrivilage* p = GetUserPrivilage();
    return !p || p->*right;
}
} // namespace

TdmGLBudgetAcc::TdmGLBudgetAcc(QObject* owner, TIBDatabase* database, const QString& account, int year, int userID)
    : TAnchestorDataModule(owner), FDatabase(database), FUserID(userID), FTrans(std::make_unique<TIBTransaction>()),
      FSQL(std::make_unique<TIBSQL>())
{
    // The marker becomes an empty account here, so the rest of the class needs only isEmpty() to
    // tell that no account is chosen.
    BudgetAccount = account == QLatin1String("ID_INSERT") ? QString() : account;
    BudgetYear = year;
    // With rec_version a read gets the last committed row even while another user is changing it;
    // with nowait a lock conflict fails at once instead of hanging the window.
    FTrans->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
}

// The query is closed before its transaction ends. Changes not committed by SaveBudget are
// dropped.
TdmGLBudgetAcc::~TdmGLBudgetAcc()
{
    FSQL->Close();
    if (FTrans->InTransaction())
        FTrans->Rollback();
}

void TdmGLBudgetAcc::StartIfIdle()
{
    if (!FTrans->InTransaction())
        FTrans->StartTransaction();
}

// The callbacks should be set before this call, because OpenBudget already reports the enabled
// state and the caption through them.
void TdmGLBudgetAcc::AttachDatabase()
{
    FTrans->SetDefaultDatabase(FDatabase);
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(FTrans.get());
    OpenBudget();
}

// Year 2025 with an account named Cash gives "2025 Budget: Cash"; without a year it is "Budget:
// Cash".
QString TdmGLBudgetAcc::Caption() const
{
    QString caption = BudgetYear > 0 ? Format(GLBudgetAccText::YEAR_CAPTION.Text(), {QString::number(BudgetYear)})
                                     : GLBudgetAccText::CAPTION.Text();
    if (!AccountName.isEmpty())
        caption += QStringLiteral(": ") + AccountName;
    return caption;
}

void TdmGLBudgetAcc::Changed()
{
    if (OnSetCaption)
        OnSetCaption(Caption());
}

// Both arrays are cleared first, so an incomplete key or a missing row leaves zeros and not the
// figures of the previous account. FExists follows the "B" row alone; an account with only actual
// amounts still counts as having no budget.
void TdmGLBudgetAcc::ReadRow()
{
    TIBSQL& q = *FSQL;
    Amounts.fill(Currency());
    Actual.fill(Currency());
    FExists = false;
    if (BudgetAccount.isEmpty() || BudgetYear <= 0)
        return;
    // The column order fixes the array index: 0 is the opening balance and i is period i.
    // SaveBudget builds the same list in the same order, and the two must stay alike.
    QStringList cols{QStringLiteral("BUDGETAMOUNTOPBAL")};
    for (int i = 1; i <= 12; ++i)
        cols << QStringLiteral("BUDGETAMOUNT%1").arg(i);
    ExecSQLValues(q, QStringLiteral("select ") + cols.join(QStringLiteral(", ")) +
                         QStringLiteral(" from GLACTUAL where GLACCOUNT = ? and GLYEAR = ? and ACTUALBUDGET = 'B'"),
                  {BudgetAccount, BudgetYear});
    if (!q.Eof()) {
        FExists = true;
        for (int i = 0; i < 13; ++i)
            Amounts[size_t(i)] = q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency();
    }
    q.Close();
    QStringList actual{QStringLiteral("BASEAMOUNTOPBAL")};
    for (int i = 1; i <= 12; ++i)
        actual << QStringLiteral("BASEAMOUNT%1").arg(i);
    ExecSQLValues(q, QStringLiteral("select ") + actual.join(QStringLiteral(", ")) +
                         QStringLiteral(" from GLACTUAL where GLACCOUNT = ? and GLYEAR = ? and ACTUALBUDGET = 'A'"),
                  {BudgetAccount, BudgetYear});
    if (!q.Eof())
        for (int i = 0; i < 13; ++i)
            Actual[size_t(i)] = q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency();
    q.Close();
}

void TdmGLBudgetAcc::OpenBudget()
{
    StartIfIdle();
    AccountName = BudgetAccount.isEmpty()
                      ? QString()
                      : SelectText(*FSQL, QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = ?"),
                                   {BudgetAccount});
    ReadRow();
    // A budget without a row counts as being edited from the start, so SaveBudget will insert it
    // even if no amount was changed. An existing one starts unedited and with its key locked.
    FEditing = !FExists;
    FKeyEnabled = !FExists;
    if (OnSetEnabled)
        OnSetEnabled(FKeyEnabled);
    Changed();
}

// The checks run before BudgetAccount is assigned, so an unknown, suspended or parent account
// leaves the previous one in place. A null SUSPENDED counts as active and a null IsRoot as an
// ordinary account.
void TdmGLBudgetAcc::SetAccount(const QString& value)
{
    const QString account = value.trimmed();
    StartIfIdle();
    TIBSQL& q = *FSQL;
    if (!account.isEmpty()) {
        ExecSQLValues(q, QStringLiteral("select ACCOUNTNAME, coalesce(SUSPENDED, 0) from GLACCNT where GLACCOUNT = ? "
                                        "and coalesce(IsRoot, 0) = 0"),
                      {account});
        const bool found = !q.Eof();
        const QString name = found ? q.Fields(0).AsString() : QString();
        const bool suspended = found && q.Fields(1).AsInteger() == 1;
        // The fields are copied out before this close because the query is used again for the
        // sub-account check.
        q.Close();
        if (!found)
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_5.Text(), {account}));
        if (suspended)
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_6.Text(), {account}));
        if (SelectExists(q, QStringLiteral("Select first 1 GLAccount from GLAccnt Where ParentAccount = ?"), {account}))
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_7.Text(), {account}));
        AccountName = name;
    } else
        AccountName.clear();
    BudgetAccount = account;
    FEditing = true;
    Changed();
    // The stored budget can be looked up only when both parts of the key are known.
    if (BudgetYear != 0 && !BudgetAccount.isEmpty())
        CheckExisting();
}

void TdmGLBudgetAcc::SetYearText(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        BudgetYear = 0;
        Changed();
        return;
    }
    bool ok = false;
    const int value = t.toInt(&ok);
    // The length test refuses "2025", and the sign test is needed because "-1" also fits in two
    // characters. "7" and "07" both give 2007.
    if (!ok || t.size() > 2 || value < 0 || value > 99)
        throw Exception(GLBudgetAccText::YEAR_INVALID.Text());
    SetYear(value >= 50 ? 1900 + value : 2000 + value);
}

void TdmGLBudgetAcc::SetYear(int year)
{
    // The account has to come first: without one the year is refused and the focus goes to the
    // account.
    if (BudgetAccount.isEmpty()) {
        if (OnFocusGLAcc)
            OnFocusGLAcc();
        throw Exception(Format(BudgetMustHaveValue(), {ProjectResourceString::STR_ACCOUNT.Text()}));
    }
    BudgetYear = year;
    FEditing = true;
    Changed();
    if (BudgetYear != 0)
        CheckExisting();
}

// Decides whether the new key means editing or creating. A stored budget needs the user's consent
// and the right BUDGETE, a new one the right BUDGETC.
void TdmGLBudgetAcc::CheckExisting()
{
    TIBSQL& q = *FSQL;
    const bool budgetRow = SelectExists(q, QStringLiteral("select first 1 1 from GLActual where GLAccount = ? and "
                                                          "GLYear = ? and ActualBudget = 'B'"),
                                        {BudgetAccount, BudgetYear});
    if (budgetRow) {
        bool cancel = false;
        if (OnConfirm)
            OnConfirm(cancel);
        if (cancel) {
            // Declining empties the key, so the stored budget cannot be overwritten by a later
            // save. Abort then leaves by an exception, so the caller's remaining steps do not run.
            BudgetAccount.clear();
            BudgetYear = 0;
            AccountName.clear();
            Amounts.fill(Currency());
            if (OnFocusGLAcc)
                OnFocusGLAcc();
            Changed();
            Abort();
        }
        if (!BudgetRight(&TUserPrivilageValues::BUDGETE))
            throw Exception(ProjectResourceString::MSG_CANNOT_EDIT.Text());
        // The stored budget is read in a fresh transaction, and from here on the key is locked to
        // that row.
        FTrans->Rollback();
        StartIfIdle();
        ReadRow();
        FKeyEnabled = false;
        if (OnSetEnabled)
            OnSetEnabled(false);
        FEditing = true;
        Changed();
        return;
    }
    if (!BudgetRight(&TUserPrivilageValues::BUDGETC))
        throw Exception(ProjectResourceString::MSG_CANNOT_INSERT.Text());
    ReadRow(); // the actual amounts of the year, when any
}

void TdmGLBudgetAcc::CheckKeyEntered()
{
    const bool noAccount = BudgetAccount.isEmpty();
    const bool noYear = BudgetYear <= 0;
    if (!noAccount && !noYear)
        return;
    // With both parts missing the focus goes to the account, while the message names both.
    if (noAccount) {
        if (OnFocusGLAcc)
            OnFocusGLAcc();
    } else if (OnFocusYear)
        OnFocusYear();
    // each part named in the language of the messages
    const QString what = noAccount && noYear ? ProjectResourceString::STR_ACCOUNT.Text() + QStringLiteral(", ") +
                                                   ProjectResourceString::STR_YEAR.Text()
                         : noAccount        ? ProjectResourceString::STR_ACCOUNT.Text()
                                            : ProjectResourceString::STR_YEAR.Text();
    throw Exception(Format(BudgetMustHaveValue(), {what}));
}

void TdmGLBudgetAcc::SetAmount(int index, Currency amount)
{
    if (index < 0 || index > 12)
        return;
    CheckKeyEntered();
    // BUDGETE is checked at the first change of a stored budget. That change sets FEditing, so the
    // following amounts pass without a new check.
    if (FExists && !FEditing && !BudgetRight(&TUserPrivilageValues::BUDGETE))
        throw Exception(ProjectResourceString::MSG_CANNOT_EDIT.Text());
    Amounts[size_t(index)] = amount;
    FEditing = true;
}

// Does nothing when there is nothing to save. On failure FEditing stays set, so the user can
// correct the cause and save again.
void TdmGLBudgetAcc::SaveBudget()
{
    if (!FEditing)
        return;
    CheckKeyEntered();
    StartIfIdle();
    TIBSQL& q = *FSQL;
    QVariantList values;
    QStringList cols{QStringLiteral("BUDGETAMOUNTOPBAL")};
    for (int i = 1; i <= 12; ++i)
        cols << QStringLiteral("BUDGETAMOUNT%1").arg(i);
    for (const Currency& c : Amounts)
        values << QVariant::fromValue(c);
    try {
        // The row is looked up again instead of relying on FExists, since another user may have
        // committed one after the last read.
        const bool exists = SelectExists(q, QStringLiteral("select first 1 1 from GLACTUAL where GLACCOUNT = ? and "
                                                           "GLYEAR = ? and ACTUALBUDGET = 'B'"),
                                         {BudgetAccount, BudgetYear});
        if (exists) {
            QStringList sets;
            for (const QString& c : cols)
                sets << c + QStringLiteral(" = ?");
            // The parameters are positional: here the thirteen amounts come first and the two key
            // values last, while the insert below takes the key first.
            ExecSQLValues(q, QStringLiteral("update GLACTUAL set ") + sets.join(QStringLiteral(", ")) +
                                 QStringLiteral(" where GLACCOUNT = ? and GLYEAR = ? and ACTUALBUDGET = 'B'"),
                          values + QVariantList{BudgetAccount, BudgetYear});
        } else {
            QStringList marks;
            for (int i = 0; i < cols.size(); ++i)
                marks << QStringLiteral("?");
            ExecSQLValues(q, QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, ") +
                                 cols.join(QStringLiteral(", ")) + QStringLiteral(") values (?, ?, 'B', ") +
                                 marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
                          QVariantList{BudgetAccount, BudgetYear} + values);
        }
        q.Close();
        FTrans->Commit();
    } catch (...) {
        // The rollback frees the transaction for the next attempt, and the rethrow lets the caller
        // report the error.
        q.Close();
        if (FTrans->InTransaction())
            FTrans->Rollback();
        throw;
    }
    FEditing = false;
    FExists = true;
    FKeyEnabled = false;
    // The commit ended the transaction, so a new one is started before the saved figures are read
    // back.
    StartIfIdle();
    ReadRow();
}

// Drops the pending work and the edit mark; the figures in memory stay until the next read.
void TdmGLBudgetAcc::Cancel()
{
    if (FTrans->InTransaction())
        FTrans->Rollback();
    FEditing = false;
}
