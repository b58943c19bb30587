#include "AnchestorDataModule.h"

#include "DocumentStatements.h"

#include "ProjectResourceString.h"
#include "UtilitySettings.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"


namespace AnchestorDataModuleDetail {

const QString PreferencesSection = QStringLiteral("PREFERENCES");
const QString WarnDepartmentName = QStringLiteral("WarnDepartmentNotFilled");

TRegIniFile UserSettings()
{
    return TRegIniFile(QString::fromLatin1(KestrovaRegistryKey));
}

} // namespace AnchestorDataModuleDetail

TDataModuleServices& DataModuleServices()
{
    static TDataModuleServices services;
    return services;
}

bool GetWarnDepartmentNotFilled()
{
    using namespace AnchestorDataModuleDetail;
    return UserSettings().ReadBool(PreferencesSection, WarnDepartmentName, false);
}

void SetWarnDepartmentNotFilled(bool value)
{
    using namespace AnchestorDataModuleDetail;
    UserSettings().WriteBool(PreferencesSection, WarnDepartmentName, value);
}

// ------------------------------------------------------------------ TAnchestorDataModule

void KeepModuleStatements(TIBTransaction& transaction)
{
    transaction.SetKeepsStatements(true);
    transaction.SetKeepsWrites(true);
}

TAnchestorDataModule::TAnchestorDataModule(QObject* owner) : QObject(owner)
{
    DataModuleCreate(this);
}

TAnchestorDataModule::~TAnchestorDataModule() = default;

void TAnchestorDataModule::DataModuleCreate(QObject* sender)
{
    (void)sender;
    FRelationID.clear();
    OnSetCaptionForm = nullptr;
    OnDoLayoutTemplate = nullptr;
    OnSetFocusComponent = nullptr;
    OnMessageConfirmWithCheckBox = nullptr;
}

void TAnchestorDataModule::CheckDepartmentFilled(const QString& componentName, TField* field)
{
    WarnDepartmentNotFilled(componentName, field, field && !field->IsNull() && !field->Text().isEmpty());
}

void TAnchestorDataModule::CheckDepartmentFilled(const QString& componentName, bool filled)
{
    WarnDepartmentNotFilled(componentName, nullptr, filled);
}

void TAnchestorDataModule::WarnDepartmentNotFilled(const QString& componentName, TField* field, bool filled)
{
    CheckDocumentDepartmentFilled(this, componentName, field, filled, OnMessageConfirmWithCheckBox, OnSetFocusComponent);
}

void CheckDocumentDepartmentFilled(QObject* sender, const QString& componentName, TField* field, bool filled,
                                   const TOnMessageConfirmWithCheckBox& confirm, const TSetFocusComponent& focus)
{
    const auto& inUse = DataModuleServices().DepartmentsInUse;
    if (!inUse || !inUse())
        return;
    if (!GetWarnDepartmentNotFilled())
        return;
    if (filled)
        return;

    bool condition = false;
    int dialogResult = 6;
    if (confirm)
        confirm(sender, ProjectResourceString::STR_MESSAGEWARNINGDEPTNOTFILLED.Text(), condition, dialogResult);
    if (dialogResult == 7) {
        if (focus)
            focus(sender, componentName, field);
        Abort();
    }
    if (condition)
        SetWarnDepartmentNotFilled(false);
}

void TAnchestorDataModule::DoSetCaptionForm(const QString& caption)
{
    if (OnSetCaptionForm)
        OnSetCaptionForm(this, caption);
}

void TAnchestorDataModule::DoSetFocusComponent(const QString& componentName, TField* field)
{
    if (OnSetFocusComponent)
        OnSetFocusComponent(this, componentName, field);
}

void TAnchestorDataModule::DoLayoutTemplate()
{
    if (OnDoLayoutTemplate)
        OnDoLayoutTemplate(this);
}

void TAnchestorDataModule::DoPlaySound()
{
    if (OnPlaySound)
        OnPlaySound(this);
}

// ------------------------------------------------------------------ TAnchestorActivityDataModule

TAnchestorActivityDataModule::TAnchestorActivityDataModule(const TDMPrerequisite& prerequisite)
    : TAnchestorDataModule(prerequisite.Owner),
      FDatabase(prerequisite.Database),
      FOutsideTransaction(prerequisite.Transaction),
      FUserID(prerequisite.UserID),
      FID(prerequisite.ID)
{
    FOwnTransaction = new TIBTransaction(this);
    FOwnTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    KeepModuleStatements(*FOwnTransaction);
}

struct TAnchestorActivityDataModule::TSaveSnapshot {
    TDataSet* Master = nullptr;
    TDataSet* Detail = nullptr;
    TDataSetSnapshot MasterState, DetailState;
};

TAnchestorActivityDataModule::~TAnchestorActivityDataModule() = default;

void TAnchestorActivityDataModule::TakeSaveSnapshot()
{
    auto snap = std::make_unique<TSaveSnapshot>();
    snap->Master = GetMasterDataSet();
    snap->Detail = GetDetailDataSet();
    if (snap->Master)
        snap->MasterState = snap->Master->TakeSnapshot();
    if (snap->Detail && snap->Detail != snap->Master)
        snap->DetailState = snap->Detail->TakeSnapshot();
    FSaveSnapshot = std::move(snap);
}

int TAnchestorActivityDataModule::GetNewID() { return -1; }
QString TAnchestorActivityDataModule::GetNextNumber() { return {}; }
bool TAnchestorActivityDataModule::PostDocument() { return true; }
TDataSet* TAnchestorActivityDataModule::GetMasterDataSet() { return nullptr; }
TDataSet* TAnchestorActivityDataModule::GetDetailDataSet() { return nullptr; }
void TAnchestorActivityDataModule::SetupDataSets() {}
void TAnchestorActivityDataModule::SaveData(bool) {}
void TAnchestorActivityDataModule::SaveAndNew(bool) {}
void TAnchestorActivityDataModule::SaveAndNext(bool) {}
void TAnchestorActivityDataModule::SaveAndPrevious(bool) {}
void TAnchestorActivityDataModule::SaveAndReload(bool) {}
void TAnchestorActivityDataModule::RefreshLookups() {}
void TAnchestorActivityDataModule::OpenDocument(int id) { FID = id; }
int TAnchestorActivityDataModule::CurrentDocumentKey() const { return FID; }
void TAnchestorActivityDataModule::RestoreAfterFailedPost()
{
    if (!FSaveSnapshot)
        return;
    const std::unique_ptr<TSaveSnapshot> snap = std::move(FSaveSnapshot);
    // The datasets may have been replaced meanwhile: only the ones the save began with.
    if (snap->Master && snap->Master == GetMasterDataSet())
        snap->Master->RestoreSnapshot(snap->MasterState);
    if (snap->Detail && snap->Detail == GetDetailDataSet())
        snap->Detail->RestoreSnapshot(snap->DetailState);
}

TIBTransaction* TAnchestorActivityDataModule::ActiveTransaction() const
{
    return FOutsideTransaction ? FOutsideTransaction : FOwnTransaction;
}

void TAnchestorActivityDataModule::SetupTransaction()
{
    if (FOwnTransaction->DefaultDatabase() != FDatabase)
        FOwnTransaction->SetDefaultDatabase(FDatabase);
    StartTransactionIfNeeded();
}

void TAnchestorActivityDataModule::StartTransactionIfNeeded()
{
    TIBTransaction* tr = ActiveTransaction();
    if (tr && !tr->InTransaction())
        tr->StartTransaction();
}

std::optional<int> TAnchestorActivityDataModule::SelectKey(const QString& sql)
{
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(ActiveTransaction());
    q.SetSQLText(sql);
    q.ExecQuery();
    std::optional<int> result;
    if (!q.Eof() && !q.Fields(0).IsNull())
        result = q.Fields(0).AsInteger();
    q.Close();
    return result;
}

void TAnchestorActivityDataModule::StandardSaveData(bool commit)
{
    // The undo of a failed post puts the datasets back as the save found them; a module that
    // names none would be left showing a document that looks posted and is not, and its next
    // save would store nothing. Such a module is a programming fault, refused before anything
    // is written.
    if (!GetMasterDataSet())
        throw EAssertionFailed(QStringLiteral("The document module names no master dataset: a failed save could not be undone"));
    StartTransactionIfNeeded();
    TIBTransaction* tr = ActiveTransaction();

    // Whatever the post writes before it fails is undone, so that the next save posts the
    // document once and not on top of a half-posted copy. The savepoint stays until the commit
    // is through: a commit the database refuses leaves the transaction as it was, and undoing
    // the save alone keeps what the clerk wrote before it (the header and lines, written as
    // they were typed) for the next save. A rollback of the whole transaction would take them
    // too, and the next save would post a journal under no document.
    TakeSaveSnapshot();
    bool posted = false;
    TIBSavepoint post(FDatabase, tr);
    try {
        posted = PostDocument();
        if (posted && commit)
            WriteBeforeCommit();
    } catch (...) {
        post.Rollback();
        RestoreAfterFailedPost();
        throw;
    }
    // A transaction that went with a failed commit (the connection was lost) took what it held
    // on the server; the window shows the document as it was typed.
    if (posted && commit && tr->InTransaction())
        CommitOrUndoSave(*tr, post, nullptr, [this](bool) { RestoreAfterFailedPost(); });
    else
        post.Release();
    if (posted)
        DoPlaySound();
    FSaveSnapshot.reset();
    StartTransactionIfNeeded();
}

void TAnchestorActivityDataModule::StandardSaveAndNew()
{
    StandardSaveData(true);
    OpenDocument(-1);
}

void TAnchestorActivityDataModule::StandardSaveAndNext(const QString& nextKeySQL)
{
    const int key = CurrentDocumentKey();
    StandardSaveData(true);
    const std::optional<int> next = SelectKey(QString(nextKeySQL).replace(QStringLiteral("%d"), QString::number(key)));
    OpenDocument(next ? *next : -1);
}

void TAnchestorActivityDataModule::StandardSaveAndPrevious(bool newAndEmpty, const QString& lastKeySQL,
                                                           const QString& previousKeySQL)
{
    if (newAndEmpty) {
        if (const std::optional<int> last = SelectKey(lastKeySQL))
            OpenDocument(*last);
        return;
    }
    const int key = CurrentDocumentKey();
    StandardSaveData(true);
    const std::optional<int> previous =
        SelectKey(QString(previousKeySQL).replace(QStringLiteral("%d"), QString::number(key)));
    OpenDocument(previous ? *previous : key);
}

void TAnchestorActivityDataModule::StandardSaveAndReload(bool commit)
{
    const int key = CurrentDocumentKey();
    StandardSaveData(commit);
    RefreshLookups();
    OpenDocument(key);
}
