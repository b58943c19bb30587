/*
 * Gives a manufacturing document editor its common behaviour: one header dataset and up to three
 * line datasets edited and saved in one transaction. HookDataSetEvents puts the module's handlers
 * behind those already set, and from then on the datasets drive the flow. Touching a line puts the
 * header into edit, which checks rights, locks the document and reads it again if another user
 * changed it. SaveData runs the inherited save, and the header's post handlers add the transaction
 * history, number and audit trail. The helpers share one SQL statement, closed at each request, so
 * a result must be read before another helper is called.
 */
#include "manufacturing/ManufactureActivityDM.h"

#include "core/CompanyData.h"
#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityEvents.h"
#include "core/UtilitySerialNumber.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "data/IBCustomDataSet.h"
#include "model/xml/StoredDocumentFields.h"
#include "rtl/Format.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/SysUtils.h"
#include "vcl/Messages.h"

#include <algorithm>

namespace PRS = ProjectResourceString;

// The second and third line datasets as they stood when a save began. SaveData creates and drops
// it, so it exists only while a save runs, and RestoreAfterFailedPost takes its absence to mean
// that there are no lines to put back.
struct TManufactureDM::TLineSnapshots {
    TDataSetSnapshot Detail2, Detail3;
};

TManufactureDM::TManufactureDM(const TDMPrerequisite& prerequisite) : TAnchestorActivityDataModule(prerequisite) {}

TManufactureDM::~TManufactureDM() { DataModuleDestroy(); }

// Can run more than once: the statement is tested before it is closed and each pointer is emptied,
// so the destructor's call after an earlier one finds nothing left to do.
void TManufactureDM::DataModuleDestroy()
{
    if (FMiscSQL)
        FMiscSQL->Close();
    FMiscSQL.reset();
    FNumbering.reset();
    FAudit.reset();
    FPoster.reset();
}

// ---- owned objects

TActivityNumber* TManufactureDM::GetNumbering()
{
    // Built on first use. Without a factory the result stays null, which callers take as "this
    // document has no numbering".
    if (!FNumbering && FMakeNumbering) {
        FNumbering = FMakeNumbering();
        FNumbering->OnFocusNumber = [this](void*) {
            if (OnNumberFocus)
                OnNumberFocus(nullptr);
        };
    }
    return FNumbering.get();
}

TPostAudit* TManufactureDM::GetAudit()
{
    if (!FAudit && FMakeAudit) {
        FAudit = FMakeAudit();
        // The user is set only here, at creation, and not again on later calls.
        FAudit->SetUserID(UserID());
    }
    return FAudit.get();
}

TPostGL* TManufactureDM::GetPoster()
{
    if (!FPoster && FMakePoster)
        FPoster = FMakePoster();
    return FPoster.get();
}

TIBSQL& TManufactureDM::GetMiscSQL()
{
    if (!MasterDataSet)
        throw EAssertionFailed(QStringLiteral("The manufacturing module names no header dataset"));
    if (!FMiscSQL) {
        FMiscSQL = std::make_unique<TIBSQL>();
        FMiscSQL->SetDatabase(Database());
    }
    // The active transaction may differ from that of the last call, so the statement is closed and
    // bound again each time. Every caller gets the same object: a second request closes the first
    // caller's result.
    FMiscSQL->Close();
    FMiscSQL->SetTransaction(ActiveTransaction());
    return *FMiscSQL;
}

void TManufactureDM::ReadRights(const QString& createColumn, const QString& editColumn)
{
    // Column names cannot be query parameters, so they go into the text itself; only the user's
    // key is bound.
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select %1, %2 from USERS where USERID = :USERID").arg(createColumn, editColumn));
    q.ParamByName(QStringLiteral("USERID")).SetAsInteger(UserID());
    q.ExecQuery();
    // A user without a row, or with a value other than 1, does not get the right.
    CanCreate = !q.Eof() && q.Fields(0).AsInteger() == 1;
    CanEdit = !q.Eof() && q.Fields(1).AsInteger() == 1;
    q.Close();
}

void TManufactureDM::BindTransaction() { SetupTransaction(); }

// ---- transaction

void TManufactureDM::CommitDocument()
{
    // Ends the active transaction and starts another, so that the datasets have a running one
    // afterwards whether the commit worked or not.
    TIBTransaction* tr = ActiveTransaction();
    if (tr->InTransaction()) {
        try {
            tr->Commit();
        } catch (...) {
            // A failed commit can leave the transaction active with its work pending. It is rolled
            // back and a fresh one started before the error goes on to the caller.
            if (tr->InTransaction())
                tr->Rollback();
            StartTransactionIfNeeded();
            throw;
        }
        DoPlaySound();
    }
    StartTransactionIfNeeded();
}

void TManufactureDM::RollbackDocument()
{
    // A caller's transaction holds the caller's work too: only the caller ends it.
    if (OutsideTransaction())
        return;
    if (OwnTransaction()->InTransaction())
        OwnTransaction()->Rollback();
}

void TManufactureDM::DiscardChanges()
{
    if (OutsideTransaction())
        return;
    // Undoes the work but keeps the transaction active, unlike RollbackDocument, so the key
    // queries that follow in SaveAndNext and SaveAndPrevious can go on in it.
    if (OwnTransaction()->InTransaction())
        OwnTransaction()->RollbackRetaining();
}

namespace {
// Ignores a null dataset and one merely being browsed, so the Post methods can be called whichever
// line datasets the document has.
void PostIfEditing(TDataSet* ds)
{
    if (ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert))
        ds->Post();
}
} // namespace

void TManufactureDM::PostMaster() { PostIfEditing(MasterDataSet); }
void TManufactureDM::PostDetail1() { PostIfEditing(DetailDataSet1); }
void TManufactureDM::PostDetail2() { PostIfEditing(DetailDataSet2); }
void TManufactureDM::PostDetail3() { PostIfEditing(DetailDataSet3); }

void TManufactureDM::EditMaster()
{
    // Edit fires the header's BeforeEdit, with its rights check, lock and reload. A header already
    // in edit or insert is left alone, so none of that runs twice.
    if (MasterDataSet && MasterDataSet->State() != TDataSetState::dsEdit &&
        MasterDataSet->State() != TDataSetState::dsInsert)
        MasterDataSet->Edit();
}

bool TManufactureDM::IsEditing() const
{
    return MasterDataSet && (MasterDataSet->State() == TDataSetState::dsEdit ||
                             MasterDataSet->State() == TDataSetState::dsInsert);
}

// Unlike IsEditing, leaves out a header in insert state. SaveAndPrevious therefore discards a
// header still in insert, where SaveAndNext saves it.
bool TManufactureDM::IsModified() const { return MasterDataSet && MasterDataSet->State() == TDataSetState::dsEdit; }

QString TManufactureDM::GetKeyFieldName() const { return IDField ? IDField->FieldName() : QString(); }

// Gives -1 when no document is current, the same value that OpenDocument takes for a new one.
int TManufactureDM::CurrentDocumentKey() const
{
    if (!IDField || !MasterDataSet || !MasterDataSet->Active() || IDField->IsNull())
        return -1;
    return IDField->AsInteger();
}

// ---- saving

bool TManufactureDM::PostPendingEdits()
{
    // A module driven without a window that leaves the placeholder in place saves the proposed number.
    if (IsEditing() && NumberField && (OnNumberChanged || NumberField->AsString().startsWith(QStringLiteral("$#"))))
        NumberField->SetAsString(NumberText);
    return true;
}

void TManufactureDM::SaveData(bool commit)
{
    // The header's post handlers write history, number and audit trail only while this is set; a
    // post outside a save skips them.
    FIsSaving = true;
    FNextNumber.Begin(commit);
    // Taken before the save posts anything, so a failure can bring back the lines as the user left
    // them.
    FLineSnapshots = std::make_unique<TLineSnapshots>();
    if (DetailDataSet2)
        FLineSnapshots->Detail2 = DetailDataSet2->TakeSnapshot();
    if (DetailDataSet3)
        FLineSnapshots->Detail3 = DetailDataSet3->TakeSnapshot();
    const bool wasNew = FIsNew;
    try {
        StandardSaveData(commit);
    } catch (...) {
        // The number is put back first, while it is still remembered, and only then forgotten.
        // After that the new-document flag returns to its value before the save, so another
        // attempt is treated like the first.
        if (TActivityNumber* numbering = GetNumbering())
            FNextNumber.PutBack(*numbering, &GetMiscSQL());
        FNextNumber.Forget();
        FNextNumber.SaveUndone();
        FIsNew = wasNew;
        FLineSnapshots.reset();
        throw;
    }
    FNextNumber.Saved();
    FNextNumber.Forget();
    // Dropped so that a post failing later, outside a save, does not bring these old lines back.
    FLineSnapshots.reset();
    // Stored now: a further change of it is an edit of a stored document.
    if (!IsEditing())
        FIsNew = false;
    // The number may have changed during the save, so the shown and the old number are both taken
    // from the stored field.
    if (NumberField && MasterDataSet->Active() && !MasterDataSet->IsEmpty()) {
        NumberText = NumberField->AsString();
        OldNumber = NumberText;
    }
}

void TManufactureDM::WriteBeforeCommit()
{
    if (TActivityNumber* numbering = GetNumbering())
        FNextNumber.WriteBeforeCommit(*numbering, &GetMiscSQL());
    if (OnBeforeCommit)
        OnBeforeCommit();
    // The header row this save writes: its notice, when it comes back, is this window's own.
    FOwnSavedID = CurrentDocumentKey();
    // Read after OnBeforeCommit, so a header change made by that handler is included, and still
    // inside the writing transaction, which the own-only test needs. When this transaction did not
    // write the header the result is -1, and no later notice is taken as this window's own.
    FOwnSavedVersion = FOwnSavedID > 0 ? HeaderRowVersion(true) : -1;
}

// Firebird's record version is the number of the transaction that wrote the row, so it tells whose
// change the row holds. With ownOnly it counts only if the current transaction wrote it: for a row
// written by 500 and read in 512 the result is -1, without ownOnly 500. No key, no row or a null
// version also gives -1.
int64_t TManufactureDM::HeaderRowVersion(bool ownOnly)
{
    const QString key = GetKeyFieldName();
    const int id = CurrentDocumentKey();
    if (key.isEmpty() || id <= 0)
        return -1;
    TIBSQL& q = GetMiscSQL();
    q.Close();
    q.SetSQLText(QStringLiteral("select RDB$RECORD_VERSION, CURRENT_TRANSACTION from %1 where %2 = :ID").arg(GetTableName(), key));
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    q.ExecQuery();
    int64_t version = -1;
    if (!q.Eof() && !q.Fields(0).IsNull() && (!ownOnly || q.Fields(0).AsInt64() == q.Fields(1).AsInt64()))
        version = q.Fields(0).AsInt64();
    q.Close();
    return version;
}

void TManufactureDM::MarkChangedByOthers()
{
    // Tells this window's own save from another user's. After a save in transaction 512, a notice
    // that finds the row still at 512 is ignored; one that finds 530 marks the header. While the
    // header is being edited the row is not read and the mark is set at once. The reload itself
    // waits for ReloadIfChangedByOthers.
    if (FOwnSavedVersion >= 0 && FOwnSavedID == CurrentDocumentKey() && !IsEditing()) {
        try {
            if (HeaderRowVersion(false) == FOwnSavedVersion)
                return;
        } catch (const std::exception&) {
            // unreadable now: taken as another user's change
        }
    }
    FMasterChanged = true;
}

void TManufactureDM::RestoreAfterFailedPost()
{
    // The inherited part is restored first; the snapshots then cover the second and third line
    // datasets, and outside a save there are none.
    TAnchestorActivityDataModule::RestoreAfterFailedPost();
    if (!FLineSnapshots)
        return;
    if (DetailDataSet2)
        DetailDataSet2->RestoreSnapshot(FLineSnapshots->Detail2);
    if (DetailDataSet3)
        DetailDataSet3->RestoreSnapshot(FLineSnapshots->Detail3);
}

void TManufactureDM::SaveAndNew(bool commit)
{
    SaveData(commit);
    OpenDocument(-1);
    RefreshLookups();
}

void TManufactureDM::SaveAndNext(bool commit)
{
    // Read before the save or discard, so the search starts from the document that was shown.
    const int id = CurrentDocumentKey();
    if (IsEditing())
        SaveData(commit);
    else
        DiscardChanges();
    QString sql = QStringLiteral("Select min(%1) ID from %2").arg(GetKeyFieldName(), GetTableName());
    // With keys 3, 7 and 9, going on from 7 finds 9. Without a current key the condition is left
    // out and the lowest key of the table is taken. When no key is found, -1 opens a new document.
    if (id > 0)
        sql += QStringLiteral(" where %1 > %2").arg(GetKeyFieldName()).arg(id);
    const std::optional<int> next = SelectKey(sql);
    RefreshLookups();
    OpenDocument(next ? *next : -1);
}

void TManufactureDM::SaveAndPrevious(bool commit)
{
    const int id = CurrentDocumentKey();
    if (IsModified())
        SaveData(commit);
    else
        DiscardChanges();
    QString sql = QStringLiteral("Select max(%1) ID from %2").arg(GetKeyFieldName(), GetTableName());
    if (id > 0)
        sql += QStringLiteral(" where %1 < %2").arg(GetKeyFieldName()).arg(id);
    std::optional<int> target = SelectKey(sql);
    // Nothing lies before this document. If its own row still exists it is shown again; if not, as
    // for a new document just discarded, a new one is opened.
    if (!target) {
        const std::optional<int> still = SelectKey(QStringLiteral("select %1 from %2 where %1 = %3")
                                                       .arg(GetKeyFieldName(), GetTableName())
                                                       .arg(id));
        target = still ? id : -1;
    }
    RefreshLookups();
    OpenDocument(*target);
}

void TManufactureDM::SaveAndReload(bool commit)
{
    const int id = CurrentDocumentKey();
    SaveData(commit);
    OpenDocument(id);
}

// ---- locking and reloading

void TManufactureDM::LockDocument(int id)
{
    // Without a poster there is no lock, and the edit goes on.
    if (TPostGL* poster = GetPoster())
        poster->LockForEdit(GetMiscSQL(), id, true);
}

void TManufactureDM::ReloadIfChangedByOthers()
{
    if (!FMasterChanged && !FDetailChanged)
        return;
    if (ShowChangeMessages) {
        // Only one message is shown, and a changed header takes precedence over changed lines.
        if (FMasterChanged)
            ShowTransactionChangedMsg(this);
        else
            ShowItemChangedMsg(this);
    }
    // The rows are read again: each line dataset goes back to the position it stood on.
    TDataSet* details[] = {DetailDataSet1, DetailDataSet2, DetailDataSet3};
    int positions[3] = {};
    for (int i = 0; i < 3; ++i)
        if (details[i] && details[i]->Active())
            positions[i] = details[i]->RecNo();
    OpenDocument(CurrentDocumentKey());
    // The list may have become shorter: a dataset that stood on row 5 and now has 3 rows goes to
    // row 3. Empty datasets and those without an earlier position are left alone.
    for (int i = 0; i < 3; ++i)
        if (details[i] && details[i]->Active() && !details[i]->IsEmpty() && positions[i] > 0)
            details[i]->SetRecNo(std::min(positions[i], details[i]->RecordCount()));
    FMasterChanged = false;
    FDetailChanged = false;
    // Must come after OpenDocument, because the header's AfterOpen hook clears this flag.
    // DetailBeforeEdit reads it to learn that its row was replaced.
    FReloaded = true;
}

// ---- serial numbers

void TManufactureDM::RefreshSerialNumbers()
{
    if (!SerialNumberDataSet || !DetailDataSet1)
        return;
    // Closed first, because new parameter values only take effect when the query is opened again.
    SerialNumberDataSet->Close();
    SetSerialNumberParams();
    SerialNumberDataSet->Open();
}

void TManufactureDM::CheckSerialNumbersDeletable()
{
    RefreshSerialNumbers();
    if (!SerialNumberDataSet)
        return;
    TIBSQL& q = GetMiscSQL();
    for (SerialNumberDataSet->First(); !SerialNumberDataSet->Eof(); SerialNumberDataSet->Next()) {
        // The sign gives the quantity its direction: sign -1 with quantity 5 is checked as -5.
        const Currency quantity = SerialNumberDataSet->FieldByName(QStringLiteral("SNSign"))->AsCurrency() *
                                  SerialNumberDataSet->FieldByName(QStringLiteral("Quantity"))->AsCurrency();
        // Nothing is returned to test here, so only an exception stops the deletion.
        // DetailBeforeDelete checks the whole list before the first number is deleted.
        CheckSNDeletable(q, SerialNumberDataSet->FieldByName(QStringLiteral("SNID"))->AsInteger(),
                         SerialNumberDataSet->FieldByName(QStringLiteral("SerialNumber"))->AsString(), quantity);
    }
}

void TManufactureDM::DeleteSerialNumbers(bool refreshed)
{
    // The caller passes true when the list has just been read, as CheckSerialNumbersDeletable
    // does.
    if (!refreshed)
        RefreshSerialNumbers();
    if (!SerialNumberDataSet)
        return;
    TIBSQL& q = GetMiscSQL();
    SerialNumberDataSet->First();
    while (!SerialNumberDataSet->IsEmpty()) {
        // The key is read before Delete, which moves the dataset off this row. The loop ends when
        // the list is empty, so it never steps forward itself.
        const int snid = SerialNumberDataSet->FieldByName(QStringLiteral("SNID"))->AsInteger();
        SerialNumberDataSet->Delete();
        DeleteSerialNumber(q, snid);
    }
}

int TManufactureDM::GetDefaultTemplateID()
{
    TPostGL* poster = GetPoster();
    return poster ? poster->GetDefaultTemplateID(GetMiscSQL()) : -1;
}

namespace {
int OneInteger(TIBSQL& q, const QString& sql)
{
    q.SetSQLText(sql);
    q.ExecQuery();
    // A query without a row gives 0.
    const int value = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    return value;
}
} // namespace

int TManufactureDM::GetNewGLHistID() { return OneInteger(GetMiscSQL(), QStringLiteral("Select GLHistID from GetGLHistID")); }
int TManufactureDM::GetNewItemHistID()
{
    return OneInteger(GetMiscSQL(), QStringLiteral("Select ItemHistID from GetItemHistID"));
}

// ---- the dataset handlers

void TManufactureDM::Chain(TDataSetNotifyEvent& event, std::function<void(TDataSet*)> own)
{
    // The handler set earlier is moved into the new one and runs first. If it throws, the module's
    // own part does not run.
    TDataSetNotifyEvent kept = std::move(event);
    event = [kept = std::move(kept), own = std::move(own)](TDataSet* ds) {
        if (kept)
            kept(ds);
        own(ds);
    };
}

// Call it once, after the header and line datasets are named and their own handlers are set. A
// handler assigned later replaces the module's, and a second call would wrap the wrappers and run
// each step twice.
void TManufactureDM::HookDataSetEvents()
{
    if (!MasterDataSet)
        throw EAssertionFailed(QStringLiteral("The manufacturing module names no header dataset"));
    TDataSet& m = *MasterDataSet;
    {
        TDataSetNotifyEvent kept = std::move(m.AfterOpen);
        m.AfterOpen = [this, kept = std::move(kept)](TDataSet* ds) {
            // The flags are cleared before any handler runs, because the rows just read already
            // hold the others' changes.
            FReloaded = false;
            FMasterChanged = false;
            if (kept)
                kept(ds);
            MasterAfterOpen(ds);
        };
    }
    {
        TDataSetNotifyEvent kept = std::move(m.OnNewRecord);
        m.OnNewRecord = [this, kept = std::move(kept)](TDataSet* ds) {
            if (!CanCreate)
                throw Exception(PRS::MSG_CANNOT_INSERT.Text());
            if (kept)
                kept(ds);
            MasterNewRecord(ds);
        };
    }
    {
        TDataSetNotifyEvent kept = std::move(m.BeforeEdit);
        m.BeforeEdit = [this, kept = std::move(kept)](TDataSet* ds) {
            // A new document needs no lock or reload, even after EarlyHeaderPost has posted it.
            // The earlier handler and the old audit values are skipped as well.
            if (FIsNew)
                return;
            if (!CanEdit)
                throw Exception(PRS::MSG_CANNOT_EDIT.Text());
            // The lock comes before the reload, so the rows read again are those the edit then
            // works on. The audit's old values are recorded last, from the fresh row.
            LockDocument(CurrentDocumentKey());
            ReloadIfChangedByOthers();
            if (kept)
                kept(ds);
            MasterBeforeEdit(ds);
        };
    }
    Chain(m.BeforePost, [this](TDataSet* ds) { MasterBeforePost(ds); });
    Chain(m.AfterPost, [this](TDataSet* ds) { MasterAfterPost(ds); });
    {
        TDataSetErrorEvent kept = std::move(m.OnPostError);
        m.OnPostError = [this, kept = std::move(kept)](TDataSet* ds, EDatabaseError& e, TDataAction& action) {
            if (kept)
                kept(ds, e, action);
            MasterPostError(ds, e, action);
        };
    }
    for (TDataSet* d : {DetailDataSet1, DetailDataSet2, DetailDataSet3}) {
        if (!d)
            continue;
        Chain(d->BeforeInsert, [this](TDataSet* ds) { DetailBeforeInsert(ds); });
        Chain(d->BeforeEdit, [this](TDataSet* ds) { DetailBeforeEdit(ds); });
        Chain(d->BeforeDelete, [this](TDataSet* ds) { DetailBeforeDelete(ds); });
        Chain(d->AfterDelete, [this](TDataSet* ds) { DetailAfterDelete(ds); });
    }
}

void TManufactureDM::FireNumberChanged()
{
    if (OnNumberChanged)
        OnNumberChanged(this, NumberText);
}

void TManufactureDM::MasterAfterOpen(TDataSet*)
{
    // Opening counts as showing a stored document. For a new one ShowDocument inserts afterwards,
    // and OnNewRecord sets the flag to true.
    FIsNew = false;
    if (NumberField) {
        NumberText = NumberField->AsString();
        OldNumber = NumberText;
        FireNumberChanged();
    }
}

void TManufactureDM::MasterNewRecord(TDataSet*)
{
    FIsNew = true;
    if (TActivityNumber* numbering = GetNumbering(); NumberField && numbering) {
        numbering->ResetRenumbering();
        NumberText = numbering->GetNextNumber(&GetMiscSQL());
        OldNumber = NumberText;
        FireNumberChanged();
        // The field gets a placeholder made from the key, "$#42" for key 42, while the proposed
        // number is kept in NumberText. PostPendingEdits swaps it in before the save. The key must
        // already be set by the earlier handler, which runs first.
        NumberField->SetAsString(QStringLiteral("$#") + (IDField ? IDField->AsString() : QStringLiteral("123")));
    }
}

// Called with true before an edit and with false before a post, so the audit object holds both
// sides of the change. The old number is kept here as well, for MasterPostError.
void TManufactureDM::RecordAuditValues(bool oldValues)
{
    TPostAudit* audit = GetAudit();
    if (!audit)
        return;
    if (NumberField) {
        const QString number = NumberField->AsString();
        if (oldValues) {
            audit->SetOldNumber(number);
            OldNumber = number;
        } else {
            audit->SetNewNumber(number);
        }
    }
    if (TransDescriptionField)
        oldValues ? audit->SetOldName(TransDescriptionField->AsString())
                  : audit->SetNewName(TransDescriptionField->AsString());
    if (DescriptionField)
        oldValues ? audit->SetOldDescription(DescriptionField->AsString())
                  : audit->SetNewDescription(DescriptionField->AsString());
}

void TManufactureDM::MasterBeforeEdit(TDataSet*) { RecordAuditValues(true); }

void TManufactureDM::MasterBeforePost(TDataSet*)
{
    RecordAuditValues(false);
    // What follows belongs to the first save of a new document only; a stored one keeps its branch
    // and its history entry.
    if (!FIsSaving || !FIsNew)
        return;
    int branch = 0;
    if (BranchCodeField) {
        // An empty branch takes the company's own if that is positive; otherwise the history entry
        // gets branch 0.
        if (BranchCodeField->IsNull() && GetCompanyData() && GetCompanyData()->NativeBranchCodeID > 0)
            BranchCodeField->SetAsInteger(GetCompanyData()->NativeBranchCodeID);
        branch = BranchCodeField->IsNull() ? 0 : BranchCodeField->AsInteger();
    }
    // Only an empty field gets an entry, so a header posted again does not add a second one. A
    // negative history type turns this off.
    if (TransactionIDField && TransactionIDField->IsNull() && TransactionHistoryType >= 0)
        TransactionIDField->SetAsInteger(AddTransactionHistory(GetMiscSQL(), TransactionHistoryType, branch, UserID()));
}

void TManufactureDM::MasterAfterPost(TDataSet*)
{
    if (!FIsSaving)
        return;
    if (FIsNew) {
        // Taken from the field after the post succeeded, since a renumbering on a failed post can
        // have changed it.
        if (TActivityNumber* numbering = GetNumbering(); numbering && NumberField)
            FNextNumber.Store(*numbering, &GetMiscSQL(), NumberField->AsString());
    }
    if (TPostAudit* audit = GetAudit()) {
        TIBSQL& q = GetMiscSQL();
        if (IsAuditTriggerActive(q)) {
            // The history key goes along only for a new document; an edit passes -1.
            const int tid = FIsNew && TransactionIDField && !TransactionIDField->IsNull() ? TransactionIDField->AsInteger() : -1;
            WriteAuditTrail(*audit, q, FIsNew ? TPostAudit::amNew : TPostAudit::amEdit, tid);
        }
    }
    if (NotifyWindow > 0 && NotifyMessage > 0)
        PostMessage(NotifyWindow, unsigned(NotifyMessage), 0, LPARAM(CurrentDocumentKey()));
}

void TManufactureDM::MasterPostError(TDataSet* ds, EDatabaseError& e, TDataAction& action)
{
    TActivityNumber* numbering = GetNumbering();
    if (!numbering || !NumberField)
        return;
    // Renumbering is offered only for a new document and when AllowRenumber permits it, so a
    // stored document keeps its number.
    numbering->HandlePostError(&GetMiscSQL(), OldNumber, ds, action, e, FIsNew && AllowRenumber, false, false, false,
                               QString());
    // A retry posts the field as the handler left it, so the shown number follows it.
    if (action == TDataAction::daRetry)
        NumberText = NumberField->AsString();
}

// Stores a new header before its first line is inserted, so the row already exists in the
// transaction. It is not a save: BeforePost is detached and FIsSaving cleared, so no history,
// number or audit trail is written.
void TManufactureDM::EarlyHeaderPost()
{
    TDataSet& m = *MasterDataSet;
    if (m.State() != TDataSetState::dsInsert || !FIsNew)
        return;
    TDataSetNotifyEvent detached = std::move(m.BeforePost);
    m.BeforePost = nullptr;
    FIsSaving = false;
    try {
        m.Post();
    } catch (...) {
        // Put back on failure too; otherwise later saves would skip the audit values and the
        // history entry.
        m.BeforePost = std::move(detached);
        throw;
    }
    m.BeforePost = std::move(detached);
    // Returns to edit. FIsNew is still true, so BeforeEdit leaves at once without rights check or
    // lock.
    m.Edit();
}

void TManufactureDM::DetailBeforeInsert(TDataSet*)
{
    EarlyHeaderPost();
    if (MasterDataSet->State() == TDataSetState::dsBrowse)
        MasterDataSet->Edit();
}

void TManufactureDM::DetailBeforeEdit(TDataSet*)
{
    // Cleared first, so that afterwards it tells whether this very Edit read the document again.
    // If so, the line the user chose has been replaced, and Abort ends the edit silently.
    FReloaded = false;
    if (MasterDataSet->State() == TDataSetState::dsBrowse)
        MasterDataSet->Edit();
    if (FReloaded)
        Abort();
}

void TManufactureDM::DetailBeforeDelete(TDataSet* ds)
{
    if (MasterDataSet->State() == TDataSetState::dsBrowse)
        MasterDataSet->Edit();
    // Read now, because the row is gone when DetailAfterDelete renumbers the rest.
    if (TField* seq = ds->FindField(QStringLiteral("SEQ")))
        FDeletedSeq = seq->AsInteger();
    if (ds == DetailDataSet1) {
        TField* hist = ds->FindField(QStringLiteral("ITEMHISTID"));
        if (hist && !hist->IsNull()) {
            // All serial numbers are checked before one is deleted, and the list just read is used
            // again.
            CheckSerialNumbersDeletable();
            DeleteSerialNumbers(true);
        }
    }
}

void TManufactureDM::DetailAfterDelete(TDataSet* ds)
{
    // Only the first line dataset decides, for all three: a work order (no SEQ there) and a posted
    // document (ITEMHISTID there) keep their gaps, a bill closes them in every line dataset.
    if (!DetailDataSet1 || !DetailDataSet1->FindField(QStringLiteral("SEQ")) ||
        DetailDataSet1->FindField(QStringLiteral("ITEMHISTID")))
        return;
    if (ds->FindField(QStringLiteral("SEQ")))
        Renumber(ds);
}

void TManufactureDM::Renumber(TDataSet* ds)
{
    if (ds->IsEmpty())
        return;
    ds->DisableControls();
    const TBookmark here = ds->Bookmark();
    try {
        if (ds->Locate(QStringLiteral("SEQ"), Variant(FDeletedSeq + 1))) {
            while (!ds->Eof()) {
                TField* seq = ds->FieldByName(QStringLiteral("SEQ"));
                // Fires DetailBeforeEdit for each row. DetailBeforeDelete has already put the
                // header into edit, so no reload breaks the loop.
                ds->Edit();
                seq->SetAsInteger(seq->AsInteger() - 1);
                ds->Post();
                ds->Next();
            }
        }
    } catch (...) {
        ds->EnableControls();
        throw;
    }
    if (ds->BookmarkValid(here))
        ds->GotoBookmark(here);
    ds->EnableControls();
}

void TManufactureDM::FollowEventNames(TIBEvents*& events, const QStringList& names, std::function<void(const QString&)> alert)
{
    // The alert is taken only when the object is created; later calls can change the names but not
    // the alert.
    if (!events) {
        events = new TIBEvents(this);
        events->SetDatabase(Database());
        events->OnEventAlert = [alert = std::move(alert)](TIBEvents*, const QString& name, int, bool&) {
            try {
                alert(name);
            } catch (const std::exception&) {
                // What cannot be read again now is read when the document is next opened.
            }
        };
    }
    // Asking for the names already registered costs nothing, so this can be called at each opening
    // of a document.
    if (events->Registered() && events->Events() == names)
        return;
    if (events->Registered())
        events->UnRegisterEvents();
    events->SetEvents(names);
    events->RegisterEvents();
}

void TManufactureDM::BindDataSets(std::initializer_list<TIBCustomDataSet*> dataSets)
{
    for (TIBCustomDataSet* d : dataSets) {
        d->SetDatabase(Database());
        d->SetTransaction(ActiveTransaction());
    }
}

void TManufactureDM::NameHeader(TDataSet& header, const QString& keyField, const QString& numberField, int historyType)
{
    // Must run before HookDataSetEvents, which refuses to work without a header. All four columns
    // are looked up with FieldByName, so the header has to have them.
    MasterDataSet = &header;
    IDField = header.FieldByName(keyField);
    NumberField = header.FieldByName(numberField);
    BranchCodeField = header.FieldByName(QStringLiteral("BRANCHCODEID"));
    TransactionIDField = header.FieldByName(QStringLiteral("TRANSACTIONID"));
    TransactionHistoryType = historyType;
}

void TManufactureDM::NewHeaderKey(TDataSet& header, const QString& keyField)
{
    header.FieldByName(keyField)->SetAsInteger(GetNewID());
    const int templateID = GetDefaultTemplateID();
    // Without a positive default the template field is left as it is.
    if (templateID > 0)
        header.FieldByName(QStringLiteral("TEMPLATEID"))->SetAsInteger(templateID);
}

void TManufactureDM::OpenFor(TIBDataSet& ds, const QString& param, int id)
{
    ds.ParamByName(param).SetAsInteger(id);
    ds.Open();
}

void TManufactureDM::ShowDocument(TDataSet& header, int id, const QString& newCaption, const QString& caption,
                                  const QString& numberField)
{
    if (id == -1) {
        // Insert fires OnNewRecord, so a user who may not create documents is stopped here, before
        // the caption changes.
        header.Insert();
        DoSetCaptionForm(newCaption);
    } else {
        DoSetCaptionForm(Format(QStringLiteral("%s %s"), {caption, header.FieldByName(numberField)->AsString()}));
    }
}

int TManufactureDM::MemorizeDocument(int kind, const QString& memorizeNo, const QString& description, bool isAdministrator,
                                     const std::function<QByteArray()>& document)
{
    // Only a stored document without pending edits can be memorized.
    if (IsNew() || IsEditing())
        throw Exception(ProjectResourceString::MSG_DATAHASDELETE.Text());
    const int id = StoredDocumentFields::Memorize(GetMiscSQL(), document, kind, memorizeNo, description, UserID(), isAdministrator);
    // In the module's own transaction the copy is committed at once; in a caller's it stays
    // pending until the caller commits.
    if (!OutsideTransaction())
        CommitDocument();
    return id;
}

void TManufactureDM::RollbackQuietly()
{
    // An error from the rollback is dropped, so a call made while handling another error does not
    // replace that one.
    try {
        RollbackDocument();
    } catch (...) {
    }
}
