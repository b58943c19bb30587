#include "projects/ContractorProjectDM.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "projects/ProjectText.h"
#include "rtl/SysUtils.h"

TdmContractorProject::TdmContractorProject(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int projectID,
                                           int userID, int typeOfProject)
    : TdmProject(owner, database, transaction, projectID, userID, 0), FTypeOfProject(typeOfProject)
{
    OnDeleteOutofRangeBudget = [this](QObject*, const QString& question) {
        return OnGetToContinue && OnGetToContinue(this, question);
    };
    const TDataSetNotifyEvent baseAfterOpen = DataSet()->AfterOpen;
    DataSet()->AfterOpen = [this, baseAfterOpen](TDataSet* ds) {
        baseAfterOpen(ds);
        if (OnAfterOpenProject)
            OnAfterOpenProject(this);
        if (OnCheckedFinished)
            OnCheckedFinished(this);
        if (OnSetProjectNo)
            OnSetProjectNo(this);
        if (OnSetCaptionForm)
            OnSetCaptionForm(this, Caption());
    };
}

void TdmContractorProject::DefineFields()
{
    TdmProject::DefineFields();
    TField* finished = Field(QStringLiteral("FINISHED"));
    const auto baseChange = finished->OnChange;
    finished->OnChange = [this, baseChange](TField* f) {
        if (baseChange)
            baseChange(f);
        if (OnCheckedFinished)
            OnCheckedFinished(this);
    };
}

void TdmContractorProject::SetNewRecordDefaults()
{
    TdmProject::SetNewRecordDefaults();
    Field(QStringLiteral("TYPEOFPROJECT"))->SetAsInteger(FTypeOfProject);
    const TDateTime today = TDateTime::FromQDate(QDate::currentDate());
    Field(QStringLiteral("START_DATE"))->SetAsDateTime(today);
    Field(QStringLiteral("FINSHED_DATE"))->SetAsDateTime(today);
}

void TdmContractorProject::SetupDataSets()
{
    ConnectDatabase();
}

void TdmContractorProject::OpenProject(int id)
{
    LoadRecord(id);
}

QString TdmContractorProject::ProjectNo() const
{
    return DataSet()->Active() ? Field(QStringLiteral("PROJECTNO"))->AsString() : QString();
}

void TdmContractorProject::SetProjectNo(const QString& value)
{
    if (!DataSet()->Active() || value == ProjectNo())
        return;
    EnsureProjectEdit();
    Field(QStringLiteral("PROJECTNO"))->SetAsString(value);
}

bool TdmContractorProject::HasSubProjects()
{
    const int key = CurrentKey();
    return key > 0 && SelectExists(SQL(), QStringLiteral("select first 1 PROJECTID from PROJECT where SUBPROJECTID = ?"), {key});
}

bool TdmContractorProject::IsNew() const
{
    return DataSet()->State() == TDataSetState::dsInsert;
}

QString TdmContractorProject::Caption() const
{
    if (!DataSet()->Active() || IsNew())
        return ProjectText::NEW_PROJECT.Text();
    return ProjectText::CARD_CAPTION.Text() + QLatin1Char(' ') + ProjectNo();
}

void TdmContractorProject::SaveData(bool commit)
{
    (void)commit;
    SaveProject();
}

void TdmContractorProject::SaveAndNew(bool commit)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!(rights && rights->PROJC))
        throw Exception(ProjectResourceString::MSG_CANNOT_INSERT.Text());
    SaveData(commit);
    OpenProject(-1);
}

void TdmContractorProject::SaveAndNext(bool commit)
{
    const int key = CurrentKey();
    int next = SelectInteger(SQL(), QStringLiteral("select min(PROJECTID) from PROJECT where PROJECTID > ? and TYPEOFPROJECT = ?"),
                             {key, FTypeOfProject});
    if (next <= key) {
        const TUserPrivilage* rights = GetUserPrivilage();
        next = rights && rights->PROJC ? -1 : key;
    }
    SaveData(commit);
    OpenProject(next);
}

bool TdmContractorProject::Untouched() const
{
    return IsNew() && Field(QStringLiteral("PROJECTNAME"))->AsString().trimmed().isEmpty() &&
           Field(QStringLiteral("LINKEDCUSTOMER"))->IsNull();
}

void TdmContractorProject::SaveAndPrevious(bool commit)
{
    const int key = CurrentKey();
    // a new project goes back to the last one
    const QString sql = IsNew() ? QStringLiteral("select max(PROJECTID) from PROJECT where PROJECTID <> ? and TYPEOFPROJECT = ?")
                                : QStringLiteral("select max(PROJECTID) from PROJECT where PROJECTID < ? and TYPEOFPROJECT = ?");
    int previous = SelectInteger(SQL(), sql, {key, FTypeOfProject});
    if (previous <= 0)
        previous = IsNew() ? -1 : key;
    if (!Untouched())
        SaveData(commit);
    else if (IsNew())
        DataSet()->Cancel();
    OpenProject(previous);
}

void TdmContractorProject::SaveAndReload(bool commit)
{
    SaveData(commit);
    OpenProject(CurrentKey());
}
