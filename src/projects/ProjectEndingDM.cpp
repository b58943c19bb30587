/*
 * Opens, edits, saves and deletes the ending of a contractor project, or fills the list of endings
 * in list mode. Rights are read first, then OpenEnding loads the fields; a setter calls BeginEdit
 * before it assigns, so that the ending and its project are held before anything changes. Choosing
 * a project also computes the two warning amounts announced through OnEndingWarning. SaveData
 * writes the row and moves the project's FINISHED mark in one step, comparing the project on
 * screen with FStoredProject, the one last read or saved. DeleteEnding takes the mark away again.
 * All the work shares the session's one query, so a result is closed before the next statement
 * needs it.
 */
#include "projects/ProjectEndingDM.h"

#include "core/ExactAmount.h"
#include "core/LockConflictUnit.h"
#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "projects/MatInUsedText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;
namespace MT = MatInUsedText;

namespace {

// Binds the day without its time of day, so that comparisons with ENDINGDATE go by whole days.
QVariant EndingDay(TDateTime d) { return QVariant::fromValue(d.ToQDate()); }
// A null amount counts as zero, which lets the raw products further down go on without a null
// check of their own.
Currency EndingCurrency(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }

// Drops white space at the end only; leading blanks stay part of the number. A text of blanks
// alone becomes empty, which SetProjectNo takes as no project.
QString EndingTrimRight(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

} // namespace

// The period starts as the current month up to today: on 17 March it runs from 1 March to 17
// March.
TFilterProjectEnding::TFilterProjectEnding()
{
    int y, m, d;
    DecodeDate(Date(), y, m, d);
    StartDate = EncodeDate(y, m, 1);
    EndDate = Date();
}

// Returns the condition with placeholders and appends their values in the same order, so the
// caller must pass both to one statement. Without a date filter "1=1" keeps the "where" of that
// statement valid. Both end days are included.
QString TFilterProjectEnding::GetWhereClause(QVariantList& values) const
{
    if (!UseDate)
        return QStringLiteral("1=1");
    values << EndingDay(StartDate) << EndingDay(EndDate);
    return QStringLiteral("e.ENDINGDATE between ? and ?");
}

TdmProjectEnding::TdmProjectEnding(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int id, int projectID,
                                   int userID, bool listMode)
    : TProjectDocumentSession(owner, database, transaction, id, projectID, userID, listMode)
{
}

TdmProjectEnding::~TdmProjectEnding() = default;

// The rights must be known before the ending is opened, since edits, saves and deletes are decided
// by them.
void TdmProjectEnding::ConnectDatabase()
{
    ConnectSession();
    ReadDocumentRights(QStringLiteral("select PROJENDINGC, PROJENDINGE, PROJENDINGD from USERS where USERID = ?"), {&FRightDelete});
    OpenEnding(FId);
}

void TdmProjectEnding::Caption()
{
    if (!OnSetCaptionForm)
        return;
    if (FListMode)
        OnSetCaptionForm(MT::ENDING_LIST.Text() + (Filter.UseDate ? QLatin1Char(' ') + STR_SFiltered.Text() : QString()));
    else if (FIsNew)
        OnSetCaptionForm(MT::NEW_ENDING.Text());
    else
        OnSetCaptionForm(MT::ENDING.Text() + QLatin1Char(' ') + ProjectNo);
}

// For a single document, id -1 starts a new ending, above 0 reads a stored one and anything else
// leaves none open; list mode ignores id. Whatever was typed and not saved is replaced.
void TdmProjectEnding::OpenEnding(int id)
{
    StartTransaction();
    FIsNew = FModified = FLocked = FProjectLocked = false;
    FChangedByOther = false;
    TIBSQL& q = *FSQL;
    if (FListMode) {
        ListRows.clear();
        QVariantList values;
        const QString where = Filter.GetWhereClause(values);
        ExecSQLValues(q, QStringLiteral("select e.ID, p.PROJECTNO, p.PROJECTNAME, e.ENDINGDATE, e.DESCRIPTION from PROJECTENDING e "
                                        "left outer join PROJECT p on e.PROJECTID = p.PROJECTID where ") +
                             where + QStringLiteral(" order by e.ENDINGDATE"),
                      values);
        for (; !q.Eof(); q.Next())
            ListRows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsDateTime(),
                                q.Fields(4).AsString()});
        q.Close();
        FollowEvents({QStringLiteral("PROJECT_ENDING"), QStringLiteral("PROJECTDATA")}, QString(), 0, [this](const QString&) {
            // The list is reread only while a transaction is running; the 0 passed here has no
            // meaning in list mode.
            if (FTransaction->InTransaction())
                RunGuarded([this] { OpenEnding(0); });
        });
        Caption();
        return;
    }
    ProjectID = GLHistID = 0;
    ProjectNo.clear();
    ProjectName.clear();
    PDPAccount.clear();
    COGSAccount.clear();
    Description.clear();
    Warnings = {};
    // -1 means that no project is stored with this ending yet, so the first save marks the chosen
    // project and has none to reopen.
    FStoredProject = -1;
    if (id == -1) {
        FIsNew = true;
        // The key is drawn at opening, not at saving, because BeginEdit refuses an ending whose
        // FId is not above 0 and the duplicate check in ChooseProject compares with it.
        FId = SelectInteger(q, QStringLiteral("select ENDINGID from GETPROJECTENDINGID"));
        EndingDate = Date();
        if (FPresetProject > 0) {
            const int preset = FPresetProject;
            // Cleared before use, so that a later new ending in the same session does not take the
            // preset project again.
            FPresetProject = 0;
            try {
                // A project that is refused here does not stop the opening: the new ending simply
                // starts without one.
                SetProjectID(preset);
            } catch (...) {
                ProjectID = 0;
                ProjectNo.clear();
            }
            // SetProjectID went through BeginEdit, which counts as a change; the preset was not
            // typed by the clerk, so the mark is taken back.
            FModified = false;
        }
    } else if (id > 0) {
        ExecSQLValues(q, QStringLiteral("select e.ENDINGDATE, e.DESCRIPTION, e.GLHISTID, e.PROJECTID, p.PROJECTNO, p.PROJECTNAME, "
                                        "p.PDPACCOUNT, p.COGSACCOUNT from PROJECTENDING e left outer join PROJECT p on e.PROJECTID = "
                                        "p.PROJECTID where e.ID = ?"),
                      {id});
        if (q.Eof()) {
            q.Close();
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        FId = id;
        EndingDate = q.Fields(0).AsDateTime();
        Description = q.Fields(1).AsString();
        // 0 stands for no ledger entry, and DeleteEnding then posts nothing.
        GLHistID = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
        ProjectID = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        ProjectNo = q.Fields(4).AsString();
        ProjectName = q.Fields(5).AsString();
        PDPAccount = q.Fields(6).AsString();
        COGSAccount = q.Fields(7).AsString();
        q.Close();
        // Remembered apart from ProjectID, which follows the screen: the save needs the former
        // project to reopen it.
        FStoredProject = ProjectID;
    } else {
        // With FId 0 BeginEdit raises, while saving and deleting return without doing anything.
        FId = 0;
    }
    // Kept as the old values of the audit record, since the fields themselves change as the clerk
    // types.
    FNumberAtOpen = ProjectNo;
    FDescriptionAtOpen = Description;
    // The ending's own event marks it changed by another clerk; a project added, ended or
    // changed renews the list of projects an ending may take.
    FollowEvents({QStringLiteral("PROJECT_ENDING"), QStringLiteral("PROJECTDATA")}, QStringLiteral("PROJECT_ENDING"), FIsNew ? 0 : FId,
                 [this](const QString& name) {
                     // The general PROJECT_ENDING event, raised for endings at large, is ignored
                     // here. A name that is neither of the two marks this ending as changed, and
                     // the first edit then reads it again before holding it.
                     if (name == QLatin1String("PROJECTDATA")) {
                         if (OnProjectsChanged)
                             OnProjectsChanged();
                     } else if (name != QLatin1String("PROJECT_ENDING"))
                         FChangedByOther = true;
                 });
    Caption();
}

// Setters call this before assigning, because the reread inside replaces the fields and would wipe
// out a value assigned earlier. For a new ending, or one already held, it only marks the document
// as changed.
void TdmProjectEnding::BeginEdit()
{
    if (FListMode || FId <= 0)
        throw EAssertionFailed(QStringLiteral("No ending is open"));
    HoldForEdit<TPost_ProjectEnding>([this] { OpenEnding(FId); });
}

QString TdmProjectEnding::ProjectHeldMessage() const { return MSG_CANNOT_LOCKED.Text(); }

// Finds the project by number or by key; typed also serves as the text of the not-found message.
// The fields are assigned only after the checks and the lock have passed, so a refused choice
// leaves the former project on screen.
void TdmProjectEnding::ChooseProject(int projectID, const QString& typed, bool byNumber)
{
    TIBSQL& q = *FSQL;
    if (byNumber)
        ExecSQLValues(q, QStringLiteral("select PROJECTID, PROJECTNO, TYPEOFPROJECT, PROJECTNAME, PDPACCOUNT, COGSACCOUNT, "
                                        "VARIANCEACCOUNT from PROJECT where PROJECTNO = ?"),
                      {typed});
    else
        ExecSQLValues(q, QStringLiteral("select PROJECTID, PROJECTNO, TYPEOFPROJECT, PROJECTNAME, PDPACCOUNT, COGSACCOUNT, "
                                        "VARIANCEACCOUNT from PROJECT where PROJECTID = ?"),
                      {projectID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_PROJ.Text() + QLatin1Char(' ') + typed}));
    }
    const int id = q.Fields(0).AsInteger();
    const QString number = q.Fields(1).AsString();
    const int kind = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    const QString name = q.Fields(3).AsString();
    const QString pdp = q.Fields(4).AsString();
    const QString cogs = q.Fields(5).AsString();
    const QString variance = q.Fields(6).AsString();
    q.Close();
    // A null type was read as 0 and is refused like the other types.
    if (kind != 1)
        throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_PROJECT.Text(), Str_ContractorProject.Text()}));
    // A project takes one ending. The project already stored with this ending is exempt, so the
    // clerk can switch away and back before saving.
    if (id != FStoredProject &&
        SelectExists(q, QStringLiteral("select 1 from PROJECTENDING where PROJECTID = ? and ID <> ?"), {id, FId}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {MT::ENDING.Text()}));
    // Must come before ProjectID is assigned: LockProject skips a project equal to ProjectID once
    // one is held, so assigning first would leave the newly chosen project without a lock.
    LockProject(id);
    ProjectID = id;
    ProjectNo = number;
    ProjectName = name;
    PDPAccount = pdp;
    // Picked by its key the project's variance account stands for its COGS account; typed by
    // number its COGS account is taken as it is.
    COGSAccount = !byNumber && !variance.trimmed().isEmpty() ? variance : cogs;
    // The listener is called even when both amounts are zero, so that it can drop the figures of
    // the project chosen before.
    Warnings = ComputeWarnings(q, ProjectID, PDPAccount);
    if (OnEndingWarning)
        OnEndingWarning(Warnings.Outstanding, Warnings.PDPAmount);
}

// Trailing blanks are cut before the comparison, so "P1 " typed over P1 changes nothing and holds
// nothing. An empty number takes the project off the ending, and SaveData refuses until another
// one is chosen.
void TdmProjectEnding::SetProjectNo(const QString& projectNo)
{
    const QString typed = EndingTrimRight(projectNo);
    if (typed == ProjectNo)
        return;
    BeginEdit();
    if (typed.isEmpty()) {
        ProjectID = 0;
        ProjectNo.clear();
        PDPAccount.clear();
        COGSAccount.clear();
        Warnings = {};
        if (OnEndingWarning)
            OnEndingWarning(Currency(), Currency());
        return;
    }
    ChooseProject(0, typed, true);
}

// The key, written as text, stands in for the typed number in the message for a project not found.
void TdmProjectEnding::SetProjectID(int projectID)
{
    if (projectID == ProjectID)
        return;
    BeginEdit();
    ChooseProject(projectID, QString::number(projectID), false);
}

void TdmProjectEnding::SetEndingDate(TDateTime d)
{
    if (d == EndingDate)
        return;
    BeginEdit();
    EndingDate = d;
}

void TdmProjectEnding::SetDescription(const QString& text)
{
    if (text == Description)
        return;
    BeginEdit();
    // Only the first 240 characters are kept.
    Description = text.left(240);
}

// Outstanding is the contract amount less what was billed, never below zero: 1000 less 1200 gives
// 0. PDPAmount is the balance left for the project on the given account: sales 500, material used
// 120, expenses 80, purchases 60 and returns 10 give 500 - 120 - 80 - 60 + 10 = 250. It may be
// negative.
TProjectEndingWarnings TdmProjectEnding::ComputeWarnings(TIBSQL& q, int projectID, const QString& pdpAccount)
{
    TProjectEndingWarnings w;
    if (projectID <= 0)
        return w;
    const Currency contract = SelectCurrency(q, QStringLiteral("select coalesce(PROJECTAMOUNT, 0) from PROJECT where PROJECTID = ?"),
                                             {projectID});
    // Counts only invoices that belong to a payment term with a percentage above 0, and of those
    // only the lines carrying the project's own item.
    const Currency billed = SelectCurrency(
        q, QStringLiteral("select coalesce(sum(d.BRUTOUNITPRICE), 0) from ARINV m inner join PROJECT p on m.PROJECTID = p.PROJECTID "
                          "inner join PROJECTPAYMENT pp on pp.ID = m.PROJECTID and m.PROJECTPMTSEQ = pp.SEQ and pp.JOBPERCENTAGE > 0 "
                          "inner join ARINVDET d on m.ARINVOICEID = d.ARINVOICEID and d.ITEMNO = p.ITEMNO where m.PROJECTID = ?"),
        {projectID});
    w.Outstanding = contract - billed;
    if (w.Outstanding.Raw() < 0)
        w.Outstanding = Currency();
    // The ledger amounts are summed with their sign turned, so that negative postings on the
    // account count as positive sales.
    const Currency sales = SelectCurrency(
        q, QStringLiteral("select coalesce(sum(-h.BASEAMOUNT), 0) from GLHIST h inner join ARINV m on m.GLHISTID = h.GLHISTID where "
                          "m.PROJECTID = ? and h.GLACCOUNT = ?"),
        {projectID, pdpAccount});
    const Currency used = SelectCurrency(
        q, QStringLiteral("select coalesce(sum(h.BASEAMOUNT), 0) from GLHIST h inner join MATINUSED m on m.GLHISTID = h.GLHISTID "
                          "where m.PROJECTID = ? and h.GLACCOUNT = ?"),
        {projectID, pdpAccount});
    const Currency expensePaid = SelectCurrency(
        q, QStringLiteral("select coalesce(sum(d.GLAMOUNT), 0) from JVDET d inner join JV j on j.JVID = d.JVID where j.TRANSTYPE = "
                          "'PRJ' and d.GLACCOUNT = ? and d.PROJECTID = ?"),
        {pdpAccount, projectID});
    // Each line's cost worked exactly and rounded to four decimals.
    Currency purchased;
    // The ledger is tested with "exists" instead of a join, because an invoice with several
    // postings on the account would otherwise count its lines several times.
    ExecSQLValues(q, QStringLiteral("select d.ITEMCOSTBASE, d.QUANTITY from APITMDET d inner join ITEM i on i.ITEMNO = d.ITEMNO and "
                                    "i.ITEMTYPE = 1 inner join APINV m on m.APINVOICEID = d.APINVOICEID where d.PROJECTID = ? and "
                                    "d.RIID is null and exists (select 1 from GLHIST h where h.GLHISTID = m.GLHISTID and "
                                    "h.GLACCOUNT = ?)"),
                  {projectID, pdpAccount});
    // Both factors are scaled, so one scale is divided out: cost 12.5 by quantity 3 is 125000 *
    // 30000 / 10000 = 375000, that is 37.5.
    for (; !q.Eof(); q.Next())
        purchased += RawRatio({EndingCurrency(q, 0).Raw(), EndingCurrency(q, 1).Raw()}, {Currency::Scale}, TRounding::HalfAway);
    q.Close();
    Currency returned;
    ExecSQLValues(q, QStringLiteral("select d.QUANTITY, d.UNITPRICE, pm.RATE, coalesce(c.EXCHANGERATETYPE, 0) from APRETDET d inner "
                                    "join ITEM i on i.ITEMNO = d.ITEMNO and i.ITEMTYPE = 1 inner join APRETURN r on r.APRETURNID = "
                                    "d.APRETURNID left join APINV pm on pm.APINVOICEID = r.APINVOICEID left join PERSONDATA v on "
                                    "v.ID = r.VENDORID left join CURRENCY c on c.CURRENCYID = v.CURRENCYID where d.PROJECTID = ? "
                                    "and exists (select 1 from GLHIST h where h.GLHISTID = r.GLHISTID and h.GLACCOUNT = ?)"),
                  {projectID, pdpAccount});
    for (; !q.Eof(); q.Next()) {
        // A missing or zero rate counts as 1, as for a return without its purchase invoice; this
        // also keeps the division below from dividing by zero.
        const Currency rate = q.Fields(2).IsNull() || EndingCurrency(q, 2).Raw() == 0 ? Currency(1) : EndingCurrency(q, 2);
        const __int128 quantity = EndingCurrency(q, 0).Raw(), price = EndingCurrency(q, 1).Raw();
        // A nonzero rate type divides by the rate, otherwise the price is multiplied by it.
        // Quantity 2 at price 50 and rate 4 gives 25 when divided and 400 when multiplied. In the
        // division the scale of the rate cancels one of the other two; the product of three needs
        // two scales taken out.
        returned += q.Fields(3).AsInteger() != 0
                        ? RawRatio({quantity, price}, {rate.Raw()}, TRounding::HalfAway)
                        : RawRatio({quantity, price, rate.Raw()}, {Currency::Scale, Currency::Scale}, TRounding::HalfAway);
    }
    q.Close();
    w.PDPAmount = sales - used - expensePaid - purchased + returned;
    return w;
}

// Moves the FINISHED mark from one project to another. An id of 0 or below is skipped, so -1 as
// newID only reopens the old project.
void TdmProjectEnding::FinishProject(TIBSQL& q, int oldID, int newID)
{
    if (oldID == newID)
        return;
    if (oldID > 0)
        ExecSQLValues(q, QStringLiteral("update PROJECT set FINISHED = 0 where PROJECTID = ?"), {oldID});
    if (newID > 0)
        ExecSQLValues(q, QStringLiteral("update PROJECT set FINISHED = 1 where PROJECTID = ?"), {newID});
}

// Returns false when there is nothing to save and raises when the save is refused. The checks and
// the question to the clerk come before the first write.
bool TdmProjectEnding::SaveData(bool commit)
{
    // A new ending is saved even untouched: opened from its project, it holds all it needs.
    if (FListMode || FId <= 0 || (!FModified && !FIsNew))
        return false;
    if (FIsNew)
        CheckCreateRight(FRightCreate);
    if (ProjectID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_PROJ.Text()}));
    if (PDPAccount.trimmed().isEmpty() || COGSAccount.trimmed().isEmpty())
        throw Exception(Format(MSG_DEFAULT_NOT_DEFINED.Text(), {STR_ACCOUNT.Text(), STR_PROJ.Text()}));
    TIBSQL& q = *FSQL;
    StartTransaction();
    // Asked when at least one payment term of the project has no invoice. Without a listener
    // neither the query nor the question runs and the save goes on; the answer no aborts it.
    if (OnMessageConfirm &&
        SelectExists(q, QStringLiteral("select p.ID from PROJECTPAYMENT p where p.ID = ? and not exists (select ARINVOICEID from ARINV "
                                       "where PROJECTID = p.ID and PROJECTPMTSEQ = p.SEQ)"),
                     {ProjectID}) &&
        !OnMessageConfirm(MT::INVOICE_MISSING.Text() + QLatin1Char('\r') + MT::CONTINUE_ASK.Text()))
        Abort();
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, EndingDate, false);
    q.Close();
    {
        // The row, the project marks and the audit record belong together: the savepoint is
        // released only once all of them are written.
        TIBSavepoint step(FDatabase, FTransaction);
        try {
            // The key comes last because the update needs it in its "where"; the insert names ID
            // last to share the same list.
            const QVariantList row{EndingDay(EndingDate), Description, ProjectID, FId};
            // The table decides between update and insert, since a new ending has its key before
            // it has a row.
            if (SelectExists(q, QStringLiteral("select 1 from PROJECTENDING where ID = ?"), {FId}))
                ExecSQLValues(q, QStringLiteral("update PROJECTENDING set ENDINGDATE = ?, DESCRIPTION = ?, PROJECTID = ? where ID = ?"), row);
            else
                ExecSQLValues(q, QStringLiteral("insert into PROJECTENDING (ENDINGDATE, DESCRIPTION, PROJECTID, ID) values (?, ?, ?, ?)"),
                              row);
            // FStoredProject still holds the former project here: stored 5 and chosen 8 reopens 5
            // and finishes 8. It may be renewed only after this call.
            FinishProject(q, FStoredProject, ProjectID);
            if (IsAuditTriggerActive(q)) {
                TPostAudit_ProjectEnding audit;
                audit.SetUserID(FUserID);
                audit.SetOldNumber(FNumberAtOpen);
                audit.SetOldDescription(FDescriptionAtOpen.left(60));
                audit.SetNewNumber(ProjectNo);
                audit.SetNewDescription(Description.left(60));
                WriteAuditTrail(audit, q, FIsNew ? TPostAudit::amNew : TPostAudit::amEdit, -1);
            }
            q.Close();
            step.Release();
        } catch (const std::exception& e) {
            q.Close();
            // The unique index catches a project that got another ending after ChooseProject
            // checked it; the clerk sees the same message as there.
            if (QString::fromUtf8(e.what()).toUpper().contains(QLatin1String("UNQPROJECTENDINGPROJECT")))
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {MT::ENDING.Text()}));
            throw;
        }
    }
    // A refused commit raises here, so the lines below do not run and the document still counts as
    // unsaved. Without commit the changes stay in the open transaction.
    if (commit)
        CommitHoldingProject();
    FIsNew = false;
    FModified = false;
    // What was just saved becomes the starting point of the next save, both for moving the mark
    // and for the old values of the audit.
    FStoredProject = ProjectID;
    FNumberAtOpen = ProjectNo;
    FDescriptionAtOpen = Description;
    Caption();
    if (OnPlaySound)
        OnPlaySound();
    return true;
}

// A refused save raises before the reload, so the typed values stay. With nothing to save the
// ending is still read again, and in list mode the list is.
void TdmProjectEnding::SaveAndReload(bool commit)
{
    SaveData(commit);
    if (!FIsNew)
        OpenEnding(FId);
}

void TdmProjectEnding::DeleteEnding(bool commit)
{
    if (FIsNew || FId <= 0)
        return;
    if (!FRightDelete)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    TIBSQL& q = *FSQL;
    StartTransaction();
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, EndingDate, false);
    q.Close();
    // The delete also updates the project's row, so that row must be held even if the ending was
    // never edited.
    if (!FProjectLocked)
        LockProject(ProjectID);
    TPost_ProjectEnding locker;
    // The project stored with the ending is the one to reopen, not one merely chosen on screen
    // since.
    const int project = FStoredProject;
    DeleteWhole(locker, FId, FLocked, commit, [&](TIBSQL& s) {
        ExecSQLValues(s, QStringLiteral("delete from PROJECTENDING where ID = ?"), {FId});
        if (GLHistID != 0) {
            TPost_ProjectEnding poster;
            poster.InsertBalanceTemp(s, FUserID, GLHistID, MT::DELETE_ENTRY.Text());
        }
        FinishProject(s, project, -1);
        if (IsAuditTriggerActive(s)) {
            TPostAudit_ProjectEnding audit;
            audit.SetUserID(FUserID);
            audit.SetOldNumber(ProjectNo);
            audit.SetOldDescription(Description.left(60));
            WriteAuditTrail(audit, s, TPostAudit::amDelete, -1);
        }
    });
    FProjectLocked = false;
    // Leaves no ending open, with the fields cleared and the hold marks reset.
    OpenEnding(0);
}
