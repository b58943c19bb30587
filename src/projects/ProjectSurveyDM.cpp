/*
 * Keeps one project survey in memory, the progress measured on each job of a project, and stores
 * it as a PROJECTSURVEY header with its PROJECTSURVEYDET rows, or holds the filtered list of
 * surveys in list mode. OpenSurvey fills the state, and the setters first take the survey for
 * editing through BeginEdit and then change it. A change of project reloads the job lines, and a
 * change of date reads the progress of the other surveys again. SaveData checks everything before
 * it writes, works inside a savepoint, and updates the session's own state only after the write
 * has succeeded.
 */
#include "projects/ProjectSurveyDM.h"

#include "core/ActivityNumber.h"
#include "core/ExactAmount.h"
#include "core/LockConflictUnit.h"
#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "posting/GLAccntUpdateUnit.h"
#include "projects/MatInUsedText.h"
#include "projects/TakenNumberWrite.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtCore/QVariant>

using namespace ProjectResourceString;
namespace MT = MatInUsedText;

namespace {

// Only the day is bound as the parameter, and the time of day is dropped.
QVariant SurveyDay(TDateTime d) { return QVariant::fromValue(d.ToQDate()); }
// A NULL amount counts as zero.
Currency SurveyCurrency(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }
Currency SurveyHundred() { return Currency(100); }

QString SurveyTrimRight(const QString& text)
{
    // Only blanks at the end are dropped, so a leading blank stays part of the project number that
    // is looked up.
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

// "%s cannot be greater than 100%": a percent sign that ends the text is shown as it stands.
QString PercentLimitMessage()
{
    QString text = MSG_CANNOT_MORE100.Text();
    // A lone percent sign at the end would be an unfinished format code, so it is taken off before
    // Format and added again afterwards. The text above thus becomes "% cannot be greater than
    // 100%". A doubled sign is left for Format to handle.
    const bool trailing = text.endsWith(QLatin1Char('%')) && !text.endsWith(QStringLiteral("%%"));
    if (trailing)
        text.chop(1);
    return Format(text, {QStringLiteral("%")}) + (trailing ? QStringLiteral("%") : QString());
}

} // namespace

// A progress entered in this survey wins. Zero counts as not entered, and the line then shows what
// the other surveys recorded.
Currency TSurveyJobLine::EffectiveProgress() const { return Progress.Raw() != 0 ? Progress : OtherProgress; }

Currency TSurveyJobLine::ProgressPc() const
{
    if (LineType == 0)
        return Currency();
    // A quantity of zero is replaced by 1 to keep the division defined. With quantity 8 and
    // progress 2 the result is 2 * 100 / 8 = 25, and anything above 100 is shown as 100.
    const Currency q = Quantity.Raw() == 0 ? Currency(1) : Quantity;
    const Currency pc = RawRatio({EffectiveProgress().Raw(), SurveyHundred().Raw()}, {q.Raw()}, TRounding::HalfEven);
    return pc > SurveyHundred() ? SurveyHundred() : pc;
}

Currency TSurveyJobLine::ProgressValue() const
{
    // UnitPrice is treated as the amount of the whole line, not of one unit: quantity 8, price
    // 1000 and progress 2 give 2 * 1000 / 8 = 250. A line that is complete, or has no quantity
    // above zero, yields the full price, so progress beyond the quantity never adds value. Lines
    // of another type than 1 contribute nothing.
    if (LineType != 1)
        return Currency();
    const Currency effective = EffectiveProgress();
    if (Quantity.Raw() <= 0 || effective >= Quantity)
        return UnitPrice;
    return RawRatio({effective.Raw(), UnitPrice.Raw()}, {Quantity.Raw()}, TRounding::HalfEven);
}

TFilterSurvey::TFilterSurvey()
{
    int y, m, d;
    DecodeDate(Date(), y, m, d);
    // The default range runs from the first day of the current month up to today.
    StartDate = EncodeDate(y, m, 1);
    EndDate = Date();
}

// Appends its values in the order of the question marks, so a caller must put the clause where no
// later placeholder comes before it. Date and project together give three values: start, end and
// project.
QString TFilterSurvey::GetWhereClause(QVariantList& values) const
{
    QStringList parts;
    if (UseDate) {
        parts << QStringLiteral("s.SURVEYDATE between ? and ?");
        values << SurveyDay(StartDate) << SurveyDay(EndDate);
    }
    if (ProjectId > 0) {
        parts << QStringLiteral("s.PROJECTID = ?");
        values << ProjectId;
    }
    // Without a condition the text is still a valid one, because the caller always writes "where"
    // in front of it.
    return parts.isEmpty() ? QStringLiteral("1=1") : parts.join(QStringLiteral(" and "));
}

TdmProjectSurvey::TdmProjectSurvey(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int id, int projectID,
                                   int userID, bool listMode)
    : TProjectDocumentSession(owner, database, transaction, id, projectID, userID, listMode)
{
}

TdmProjectSurvey::~TdmProjectSurvey() = default;

void TdmProjectSurvey::ConnectDatabase()
{
    ConnectSession();
    ReadDocumentRights(QStringLiteral("select PROJSURVEYC, PROJSURVEYE, PROJSURVEYD from USERS where USERID = ?"), {&FRightDelete});
    OpenSurvey(FId);
}

void TdmProjectSurvey::Caption()
{
    if (!OnSetCaptionForm)
        return;
    if (FListMode)
        OnSetCaptionForm(MT::SURVEY_LIST.Text() +
                         (Filter.UseDate || Filter.ProjectId > 0 ? QLatin1Char(' ') + STR_SFiltered.Text() : QString()));
    else if (FIsNew)
        OnSetCaptionForm(Str_NewProjectSurvey.Text());
    else
        OnSetCaptionForm(STR_PROJECTSURVEY.Text() + QLatin1Char(' ') + FSurveyNo);
}

// Opens by the kind of id: -1 starts a new survey, a positive id reads a stored one, and any other
// leaves the session empty with FId 0. List mode ignores the id and reads the list again. The
// flags are reset first, so locks and checks of the previous survey do not carry over.
void TdmProjectSurvey::OpenSurvey(int id)
{
    StartTransaction();
    FIsNew = FModified = FLocked = FProjectLocked = FHasStoredDetail = FDateChecked = false;
    FChangedByOther = false;
    Lines.clear();
    TIBSQL& q = *FSQL;
    if (FListMode) {
        ListRows.clear();
        QVariantList values;
        const QString where = Filter.GetWhereClause(values);
        ExecSQLValues(q, QStringLiteral("select s.ID, s.SURVEYNO, s.SURVEYDATE, s.SURVEYOR, p.PROJECTNO, s.DESCRIPTION from "
                                        "PROJECTSURVEY s left outer join PROJECT p on p.PROJECTID = s.PROJECTID where ") +
                             where + QStringLiteral(" order by s.SURVEYNO"),
                      values);
        for (; !q.Eof(); q.Next())
            ListRows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsDateTime(), q.Fields(3).AsString(),
                                q.Fields(4).AsString(), q.Fields(5).AsString()});
        q.Close();
        FollowEvents({QStringLiteral("PROJECT_SURVEY"), QStringLiteral("PROJECTDATA")}, QString(), 0, [this](const QString& name) {
            if (name == QLatin1String("PROJECTDATA")) {
                if (OnProjectsChanged)
                    OnProjectsChanged();
            } else if (FTransaction->InTransaction())
                RunGuarded([this] { OpenSurvey(0); });
        });
        Caption();
        return;
    }
    ProjectID = 0;
    ProjectNo.clear();
    Surveyor.clear();
    Description.clear();
    ContractAmount = Currency();
    if (id == -1) {
        FIsNew = true;
        FId = SelectInteger(q, QStringLiteral("select SURVEYID from GETPROJECTSURVEYID"));
        TActivityNumber_ProjectSurvey numbering;
        NumberText = FProposedNo = numbering.GetNextNumber(&q);
        // Until it is saved, a new survey carries this internal number made from its ID, such as
        // $#57. The number offered to the clerk is in NumberText, and FProposedNo keeps it for the
        // save.
        FSurveyNo = QStringLiteral("$#") + QString::number(FId);
        SurveyDate = Date();
        if (FPresetProject > 0) {
            const int preset = FPresetProject;
            // The preset is cleared before it is used, so it serves only one new survey. If the
            // project is refused, the survey still opens, just without a project.
            FPresetProject = 0;
            try {
                SetProjectID(preset);
            } catch (...) {
                ProjectID = 0;
                ProjectNo.clear();
            }
        }
    } else if (id > 0) {
        ExecSQLValues(q, QStringLiteral("select s.SURVEYNO, s.SURVEYDATE, s.SURVEYOR, s.DESCRIPTION, s.PROJECTID, p.PROJECTNO from "
                                        "PROJECTSURVEY s left outer join PROJECT p on p.PROJECTID = s.PROJECTID where s.ID = ?"),
                      {id});
        // The row may have been deleted since its id was read from a list, which is told as an
        // error before any of the fields are replaced from it.
        if (q.Eof()) {
            q.Close();
            throw Exception(MSG_DATAHASDELETE.Text());
        }
        FId = id;
        FSurveyNo = q.Fields(0).AsString();
        SurveyDate = q.Fields(1).AsDateTime();
        Surveyor = q.Fields(2).AsString();
        Description = q.Fields(3).AsString();
        ProjectID = q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger();
        ProjectNo = q.Fields(5).AsString();
        q.Close();
        NumberText = FSurveyNo;
        FHasStoredDetail = SelectExists(q, QStringLiteral("select 1 from PROJECTSURVEYDET where ID = ?"), {FId});
    } else {
        FId = 0;
        FSurveyNo.clear();
        NumberText.clear();
    }
    // The number and the description as opened are kept for the audit entry, which records the old
    // values beside the new. A new survey has no old number.
    FNumberAtOpen = FIsNew ? QString() : FSurveyNo;
    FDescriptionAtOpen = Description;
    LoadProjectData();
    FollowSurveyEvents();
    // Cleared once more at the end, because taking the preset project goes through BeginEdit and
    // must not leave an untouched new survey marked as changed.
    FModified = false;
    if (OnSetSurveyNo)
        OnSetSurveyNo();
    Caption();
}

// Has to run again when a new survey is first stored, since until then 0 is passed in place of its
// ID.
void TdmProjectSurvey::FollowSurveyEvents()
{
    // The survey's own event marks it changed by another clerk; a project added, ended or
    // changed renews the list of projects a survey may take.
    FollowEvents({QStringLiteral("PROJECT_SURVEY"), QStringLiteral("PROJECTDATA")}, QStringLiteral("PROJECT_SURVEY"), FIsNew ? 0 : FId,
                 [this](const QString& name) {
                     if (name == QLatin1String("PROJECTDATA")) {
                         if (OnProjectsChanged)
                             OnProjectsChanged();
                     } else if (name != QLatin1String("PROJECT_SURVEY"))
                         FChangedByOther = true;
                 });
}

void TdmProjectSurvey::LoadProjectData()
{
    // The lines go even when no project is set, and the progress is still reported, so the window
    // does not keep showing the percentage of the former project.
    Lines.clear();
    ContractAmount = Currency();
    if (ProjectID <= 0) {
        NotifyProgress();
        return;
    }
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select coalesce(RABAMOUNT, 0) + coalesce(ADDENDUMAMOUNT, 0) from PROJECT where PROJECTID = ?"),
                  {ProjectID});
    if (!q.Eof())
        ContractAmount = SurveyCurrency(q, 0);
    q.Close();
    // The survey is matched in the join condition, not in the where clause, so jobs without
    // progress in this survey still appear, with PROGRESS as NULL.
    ExecSQLValues(q, QStringLiteral("select j.ID, j.LINENO, j.JOBNO, j.DESCRIPTION, j.QUANTITY, j.JOBUNIT, j.LINETYPE, j.UNITPRICE, "
                                    "d.PROGRESS from PROJECTJOB j left join PROJECTSURVEYDET d on d.JOBID = j.ID and d.ID = ? "
                                    "where j.PROJECTID = ? order by j.LINENO"),
                  {FId, ProjectID});
    for (; !q.Eof(); q.Next()) {
        TSurveyJobLine l;
        l.ProjectJobId = q.Fields(0).AsInteger();
        l.LineNo = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
        l.JobNo = q.Fields(2).AsString();
        l.Description = q.Fields(3).AsString();
        l.LineType = q.Fields(6).IsNull() ? 0 : q.Fields(6).AsInteger();
        // A line of type 0 is a heading: it takes no quantity, unit or progress. For the others a
        // negative quantity is turned positive, so -8 is measured against 8.
        if (l.LineType != 0) {
            const Currency quantity = SurveyCurrency(q, 4);
            l.Quantity = quantity.Raw() < 0 ? -quantity : quantity;
            l.JobUnit = q.Fields(5).AsString();
            l.Progress = SurveyCurrency(q, 8);
        }
        l.UnitPrice = SurveyCurrency(q, 7);
        Lines.push_back(l);
    }
    q.Close();
    LoadLastProgress();
}

void TdmProjectSurvey::LoadLastProgress()
{
    TIBSQL& q = *FSQL;
    // Asks once for each line of type 1, passing the job, this survey and its date. The answer
    // depends on the date, so SetSurveyDate calls this again.
    for (TSurveyJobLine& l : Lines)
        if (l.LineType == 1)
            l.OtherProgress = SelectCurrency(q, QStringLiteral("select LASTPROGRESS from GETOTHERPROGRESSSURVEY(?, ?, ?)"),
                                             {l.ProjectJobId, FId, SurveyDay(SurveyDate)});
    NotifyProgress();
}

Currency TdmProjectSurvey::ProgressValue() const
{
    Currency sum;
    for (const TSurveyJobLine& l : Lines)
        sum += l.ProgressValue();
    return sum;
}

Currency TdmProjectSurvey::ProjectProgressPercent() const
{
    // The value done is set against the contract amount plus its addendum: 250 done of 1000 gives
    // 25. A contract amount of zero is replaced by 1 to keep the division defined, and an empty
    // survey then gives 0.
    const Currency contract = ContractAmount.Raw() == 0 ? Currency(1) : ContractAmount;
    return RawRatio({ProgressValue().Raw(), SurveyHundred().Raw()}, {contract.Raw()}, TRounding::HalfEven);
}

void TdmProjectSurvey::NotifyProgress()
{
    if (OnSetProgress)
        OnSetProgress(ProjectProgressPercent());
}

// A setter calls this before it stores its value. The function handed over reads the survey again
// and refills the fields, so a value stored earlier would be lost.
void TdmProjectSurvey::BeginEdit()
{
    if (FListMode || FId <= 0)
        throw EAssertionFailed(QStringLiteral("No survey is open"));
    HoldForEdit<TPost_ProjectSurvey>([this] { OpenSurvey(FId); });
}

QString TdmProjectSurvey::ProjectHeldMessage() const { return Format(MSG_LOCKCONFLICT.Text(), {STR_PROJ.Text()}); }

void TdmProjectSurvey::CheckNoStoredDetail()
{
    // Progress belongs to the jobs of one project, so the project stays fixed while any is stored
    // or entered. FHasStoredDetail remains true even after the progress has been set to zero on
    // screen, until a save or a new opening renews it.
    bool entered = FHasStoredDetail;
    for (const TSurveyJobLine& l : Lines)
        entered = entered || l.Progress.Raw() != 0;
    if (entered)
        throw Exception(MT::DELETE_DETAIL_FIRST.Text());
}

// Looks the project up by number or by ID. It must exist, be of kind 1 and not be finished. With
// an ID, typed serves only for the error message.
void TdmProjectSurvey::CheckProject(int projectID, const QString& typed, bool byNumber)
{
    CheckNoStoredDetail();
    TIBSQL& q = *FSQL;
    if (byNumber)
        ExecSQLValues(q, QStringLiteral("select PROJECTID, PROJECTNO, FINISHED, TYPEOFPROJECT from PROJECT where PROJECTNO = ?"),
                      {typed});
    else
        ExecSQLValues(q, QStringLiteral("select PROJECTID, PROJECTNO, FINISHED, TYPEOFPROJECT from PROJECT where PROJECTID = ?"),
                      {projectID});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {MT::PROJECT_NO.Text() + QLatin1Char(' ') + typed}));
    }
    const int id = q.Fields(0).AsInteger();
    const QString number = q.Fields(1).AsString();
    const bool finished = !q.Fields(2).IsNull() && q.Fields(2).AsInteger() == 1;
    const int kind = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
    q.Close();
    if (kind != 1)
        throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_PROJECT.Text(), Str_ContractorProject.Text()}));
    if (finished)
        throw Exception(Format(MSG_HAS_BEEN_STOPPED.Text(), {STR_PROJ.Text()}));
    // The lock comes before the fields are set, so when it is refused by an exception the survey
    // keeps its former project and lines.
    LockProject(id);
    ProjectID = id;
    ProjectNo = number;
    LoadProjectData();
}

void TdmProjectSurvey::SetProjectNo(const QString& projectNo)
{
    const QString typed = SurveyTrimRight(projectNo);
    if (typed == ProjectNo)
        return;
    BeginEdit();
    // An emptied number takes the project off the survey, under the same condition as a change to
    // another one.
    if (typed.isEmpty()) {
        CheckNoStoredDetail();
        ProjectID = 0;
        ProjectNo.clear();
        LoadProjectData();
        return;
    }
    CheckProject(0, typed, true);
}

void TdmProjectSurvey::SetProjectID(int projectID)
{
    if (projectID == ProjectID)
        return;
    BeginEdit();
    CheckProject(projectID, QString::number(projectID), false);
}

void TdmProjectSurvey::SetSurveyNo(const QString& text)
{
    if (text == NumberText)
        return;
    // Rejected characters are refused before BeginEdit, so such a number does not start an edit. A
    // longer one is cut to 30 characters.
    CheckRejectedChars(text, MT::SURVEY_NO.Text());
    BeginEdit();
    NumberText = text.left(30);
}

void TdmProjectSurvey::SetSurveyDate(TDateTime d)
{
    if (d == SurveyDate)
        return;
    BeginEdit();
    SurveyDate = d;
    // What other surveys recorded is asked for by date, so the lines need it anew when the date
    // moves.
    LoadLastProgress();
}

void TdmProjectSurvey::SetSurveyor(const QString& text)
{
    if (text == Surveyor)
        return;
    BeginEdit();
    Surveyor = text.left(100);
}

void TdmProjectSurvey::SetDescription(const QString& text)
{
    if (text == Description)
        return;
    BeginEdit();
    Description = text.left(240);
}

// Gives the line for editing. A row outside the list is a programming error, while a heading is
// refused with a message for the clerk.
TSurveyJobLine& TdmProjectSurvey::JobLine(int row)
{
    if (row < 0 || row >= int(Lines.size()))
        throw EAssertionFailed(QStringLiteral("No such job line"));
    TSurveyJobLine& l = Lines[size_t(row)];
    if (l.LineType == 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_3.Text(), {Str_Header.Text()}));
    return l;
}

void TdmProjectSurvey::SetLineProgress(int row, Currency progress)
{
    TSurveyJobLine& l = JobLine(row);
    // A negative or unchanged value ends here, before BeginEdit, and so does not begin a change.
    if (progress.Raw() < 0)
        throw Exception(Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {MT::PROGRESS_OF_JOB.Text()}));
    if (progress == l.Progress)
        return;
    BeginEdit();
    // The first job line a new survey takes checks the survey's date against the open periods,
    // so that a clerk learns of a closed period before surveying every job.
    if (FIsNew && !FDateChecked) {
        TIBSQL& q = *FSQL;
        StartTransaction();
        try {
            CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, SurveyDate, false);
        } catch (...) {
            q.Close();
            throw;
        }
        q.Close();
        // Set only when the check has passed, so after a refusal the next entry checks again.
        // SaveData checks the date in any case.
        FDateChecked = true;
    }
    l.Progress = progress;
    NotifyProgress();
}

void TdmProjectSurvey::SetLineProgressPc(int row, Currency percent)
{
    TSurveyJobLine& l = JobLine(row);
    if (percent > SurveyHundred())
        throw Exception(PercentLimitMessage());
    if (percent.Raw() < 0)
        throw Exception(Format(MSG_ERROR_LESS_THAN_ZERO.Text(), {MT::PROGRESS_OF_JOB.Text()}));
    // Turns the percentage into a quantity, which is what is stored: 25 percent of 8 is 2. The
    // result is rounded half to even in the last decimal.
    SetLineProgress(row, RawRatio({percent.Raw(), l.Quantity.Raw()}, {SurveyHundred().Raw()}, TRounding::HalfEven));
}

void TdmProjectSurvey::ToggleComplete(int row)
{
    // The first call completes the job, the next goes back to what the other surveys recorded.
    // With quantity 8, progress 3 and 2 from the others, it sets 8 and then 2. When the others
    // have already reached the quantity there is nothing to go back to and the line stays.
    TSurveyJobLine& l = JobLine(row);
    if (l.Quantity > l.Progress)
        SetLineProgress(row, l.Quantity);
    else if (l.OtherProgress < l.Progress && l.OtherProgress < l.Quantity)
        SetLineProgress(row, l.OtherProgress);
}

bool TdmProjectSurvey::SaveData(bool commit)
{
    // An unchanged survey is not written, and false tells the caller so. Refusals are thrown as
    // exceptions instead.
    if (FListMode || FId <= 0 || !FModified)
        return false;
    if (FIsNew)
        CheckCreateRight(FRightCreate);
    // Only progress beyond what the other surveys recorded is kept; a survey keeping none is
    // refused before its header is looked at.
    std::vector<const TSurveyJobLine*> kept;
    // With 5 recorded by the others, an entry of 5 is left out and 7 is kept. The pointers refer
    // into Lines, which therefore must not be refilled before the detail rows are written.
    for (const TSurveyJobLine& l : Lines)
        if (l.LineType == 1 && l.Progress.Raw() != 0 && l.OtherProgress < l.Progress)
            kept.push_back(&l);
    if (kept.empty())
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()}));
    if (ProjectID <= 0)
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_PROJ.Text()}));
    QString number = NumberText.trimmed();
    if (number.isEmpty()) {
        if (OnSetFocusSurveyNo)
            OnSetFocusSurveyNo();
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {MT::SURVEY_NO.Text()}));
    }
    CheckRejectedChars(number, MT::SURVEY_NO.Text());
    TIBSQL& q = *FSQL;
    StartTransaction();
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, SurveyDate, false);
    q.Close();
    {
        TIBSavepoint step(FDatabase, FTransaction);
        try {
            // Whether to insert or update is decided by what the table holds, not by FIsNew.
            // Another number may be offered only when the survey is new by both tests.
            const bool stored = SelectExists(q, QStringLiteral("select 1 from PROJECTSURVEY where ID = ?"), {FId});
            TActivityNumber_ProjectSurvey numbering;
            TTakenNumberWrite w;
            w.UniqueIndex = QStringLiteral("UNQPROJECTSURVEYNO");
            w.Caption = Str_Number.Text();
            w.MayOffer = FIsNew && !stored;
            w.Proposed = FProposedNo;
            w.OnFocusNumber = OnSetFocusSurveyNo;
            w.OnConfirmChange = OnConfirmNumberChange;
            w.OnNumberChanged = [this](const QString& n) {
                NumberText = n;
                if (OnSetSurveyNo)
                    OnSetSurveyNo();
            };
            // The statement takes its number from the argument, so the writer decides which number
            // goes into the header. One list of values serves both statements because ID comes
            // last in each.
            w.Write(q, numbering, number, [&](const QString& n) {
                const QVariantList header{n, SurveyDay(SurveyDate), Surveyor, Description, ProjectID, FId};
                if (stored)
                    ExecSQLValues(q, QStringLiteral("update PROJECTSURVEY set SURVEYNO = ?, SURVEYDATE = ?, SURVEYOR = ?, "
                                                    "DESCRIPTION = ?, PROJECTID = ? where ID = ?"),
                                  header);
                else
                    ExecSQLValues(q, QStringLiteral("insert into PROJECTSURVEY (SURVEYNO, SURVEYDATE, SURVEYOR, DESCRIPTION, "
                                                    "PROJECTID, ID) values (?, ?, ?, ?, ?, ?)"),
                                  header);
            });
            // The detail rows are replaced as a whole and numbered again from 1, so a line that is
            // no longer kept leaves no row behind.
            ExecSQLValues(q, QStringLiteral("delete from PROJECTSURVEYDET where ID = ?"), {FId});
            int seq = 0;
            for (const TSurveyJobLine* l : kept)
                ExecSQLValues(q, QStringLiteral("insert into PROJECTSURVEYDET (ID, SEQ, JOBID, PROGRESS) values (?, ?, ?, ?)"),
                              {FId, ++seq, l->ProjectJobId, QVariant::fromValue(l->Progress)});
            // The numbering moves on only for a new survey, within the same savepoint as the
            // survey's rows.
            if (FIsNew) {
                numbering.StoreNextNumber(&q, numbering.IncrementNumber(&q, number));
            }
            if (IsAuditTriggerActive(q)) {
                TPostAudit_ProjectSurvey audit;
                audit.SetUserID(FUserID);
                audit.SetOldNumber(FNumberAtOpen);
                audit.SetOldDescription(FDescriptionAtOpen.left(60));
                audit.SetNewNumber(number);
                audit.SetNewDescription(Description.left(60));
                WriteAuditTrail(audit, q, FIsNew ? TPostAudit::amNew : TPostAudit::amEdit, -1);
            }
            // The last step before the savepoint is released: an exception thrown by the callback
            // takes the same path as a failed statement, and the save does not go through.
            if (OnBeforeKeep)
                OnBeforeKeep();
            q.Close();
            step.Release();
        } catch (...) {
            q.Close();
            throw;
        }
    }
    // Without commit the rows stay pending in the transaction, yet the session below already
    // counts the survey as saved.
    if (commit)
        CommitHoldingProject();
    // Reached only after the write and the commit have gone through. An exception before this
    // leaves the survey marked as new and changed, so it can be saved again.
    FIsNew = false;
    FModified = false;
    FHasStoredDetail = true;
    FSurveyNo = NumberText = number;
    FNumberAtOpen = number;
    FDescriptionAtOpen = Description;
    // The survey is no longer new here, so its ID is now passed and its own event can be followed.
    FollowSurveyEvents();
    if (OnSetSurveyNo)
        OnSetSurveyNo();
    Caption();
    if (OnPlaySound)
        OnPlaySound();
    return true;
}

void TdmProjectSurvey::SaveAndNew(bool commit)
{
    // The right is checked before saving, so a clerk who may not create surveys gets the refusal
    // before anything is written.
    CheckCreateRight(FRightCreate);
    SaveData(commit);
    OpenSurvey(-1);
}

void TdmProjectSurvey::SaveAndNext(bool commit)
{
    const Variant next = SelectValue(*FSQL, QStringLiteral("select min(ID) from PROJECTSURVEY where ID > ?"), {FId});
    // After the last survey comes a new one if the clerk may create surveys, otherwise the same
    // survey stays open.
    const int target = next.isNull() ? (FRightCreate ? -1 : FId) : next.toInt();
    SaveData(commit);
    // A new survey that was not changed is not saved and has no stored row to open, so a new one
    // is started in its place.
    OpenSurvey(target == FId && FIsNew ? -1 : target);
}

void TdmProjectSurvey::SaveAndPrevious(bool commit)
{
    const Variant prev = SelectValue(*FSQL, QStringLiteral("select max(ID) from PROJECTSURVEY where ID < ?"), {FId});
    // An untouched new survey is left without saving. When no earlier survey exists it simply
    // stays open.
    if (FIsNew && !FModified) {
        if (!prev.isNull())
            OpenSurvey(prev.toInt());
        return;
    }
    SaveData(commit);
    OpenSurvey(prev.isNull() ? FId : prev.toInt());
}

void TdmProjectSurvey::SaveAndReload(bool commit)
{
    SaveData(commit);
    // Still new at this point means that nothing was saved, so there is no stored row to read.
    if (!FIsNew)
        OpenSurvey(FId);
}

void TdmProjectSurvey::DeleteSurvey(bool commit)
{
    if (FIsNew || FId <= 0)
        return;
    if (!FRightDelete)
        throw Exception(MSG_NOTALLOW_DELETE.Text());
    TIBSQL& q = *FSQL;
    StartTransaction();
    // A survey in a closed period or of a finished project is refused before its lock is asked
    // for.
    CheckTransactionPeriod(q, STR_DATE.Text(), nullptr, SurveyDate, false);
    ExecSQLValues(q, QStringLiteral("select FINISHED, PROJECTNO from PROJECT where PROJECTID = ?"), {ProjectID});
    const bool finished = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
    const QString projectNo = q.Eof() ? ProjectNo : q.Fields(1).AsString();
    q.Close();
    if (finished)
        throw Exception(Format(MSG_CANNOT_DELETE.Text(), {FSurveyNo}) + QLatin1Char('\r') +
                        Format(MSG_HAS_BEEN_STOPPED.Text(), {STR_PROJECT.Text() + QLatin1Char(' ') + projectNo}));
    TPost_ProjectSurvey locker;
    // The detail rows go before their header, and the audit entry is written in the same step with
    // the survey's last stored number.
    DeleteWhole(locker, FId, FLocked, commit, [&](TIBSQL& s) {
        ExecSQLValues(s, QStringLiteral("delete from PROJECTSURVEYDET where ID = ?"), {FId});
        ExecSQLValues(s, QStringLiteral("delete from PROJECTSURVEY where ID = ?"), {FId});
        if (IsAuditTriggerActive(s)) {
            TPostAudit_ProjectSurvey audit;
            audit.SetUserID(FUserID);
            audit.SetOldNumber(FSurveyNo);
            audit.SetOldDescription(Description.left(60));
            WriteAuditTrail(audit, s, TPostAudit::amDelete, -1);
        }
    });
    FProjectLocked = false;
    // Leaves the session empty with FId 0, and BeginEdit refuses any edit until another survey is
    // opened.
    OpenSurvey(0);
}
