/*
 * Keeps one table's records open for editing and turns a save or delete into one step that either
 * completes or is undone. OpenData binds the connection and loads, and the dataset's own handlers
 * then choose the select, draw keys for new rows and run the checks before a post. The checks,
 * history and audit share one statement object, so each query has to finish before the next
 * begins. The module commits only when it was given no transaction; otherwise the work stays
 * pending in the caller's. Database events arrive through HandleEvent, which reopens the data only
 * while nothing is being typed.
 */
#include "core/MasterRecordDM.h"

#include "core/UtilityEvents.h"
#include "core/UtilityQuery.h"

#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySQL.h"
#include "core/UtilityTransHistory.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSavepoint.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "core/PostAudit.h"

#include <algorithm>

// The database and outer transaction are borrowed pointers: nothing here deletes them, so they
// must stay valid while the module uses them. The constructor runs no query; the dataset gets its
// database and transaction in OpenData.
TMasterRecordDM::TMasterRecordDM(QObject* owner, TIBDatabase* database, TIBTransaction* transaction,
                                 HWND ownerHandle, int ownerMessage, int recordID, int openMode, int userID,
                                 TMasterRecordDefinition definition)
    : TAnchestorDataModule(owner), FDefinition(std::move(definition)), FDatabase(database), FTransaction(transaction),
      FOwnTransaction(new TIBTransaction(this)), FDataSet(std::make_unique<TIBDataSet>()),
      FSQL(std::make_unique<TIBSQL>()), FEvents(new TIBEvents(this)), FOwnerHandle(ownerHandle),
      FOwnerMessage(ownerMessage), FRecordID(recordID), FOpenMode(openMode), FUserID(userID)
{
    DataModuleCreate(this);
    // rec_version lets reads take the last committed version of a row that someone else is
    // changing, and nowait makes a lock conflict fail at once instead of blocking the window.
    // RaiseMapped turns that failure into a readable message.
    FOwnTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                QStringLiteral("nowait")});
    FOwnTransaction->SetDefaultAction(TTransactionAction::TARollback);
    FDataSet->SetName(QStringLiteral("tbl") + FDefinition.Table);
    FDataSet->SelectSQL() = QStringList{FDefinition.SelectLine, FDefinition.OrderLine};
    FDataSet->BeforeOpen = [this](TDataSet*) { DataSetBeforeOpen(); };
    FDataSet->AfterOpen = [this](TDataSet*) { DataSetAfterOpen(); };
    FDataSet->OnNewRecord = [this](TDataSet*) { DataSetNewRecord(); };
    FDataSet->BeforeEdit = [this](TDataSet*) { DataSetBeforeEdit(); };
    FDataSet->BeforePost = [this](TDataSet*) { DataSetBeforePost(); };
    FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { HandleEvent(name); };
}

TMasterRecordDM::~TMasterRecordDM()
{
    // The link goes before the dataset is closed, so that closing cannot call SaveRecord while the
    // derived part of the object is already destroyed.
    FRowLink.reset();
    FRowSource.reset();
    if (FEvents->Registered())
        FEvents->UnRegisterEvents();
    FDataSet->Close();
    FSQL->Close();
    // Only the own transaction is ended here. The exception has to be caught because one leaving a
    // destructor would end the program.
    if (FOwnTransaction->InTransaction()) {
        try {
            FOwnTransaction->Rollback();
        } catch (const std::exception&) {
            // the connection has gone: nothing left to undo
        }
    }
}

void TMasterRecordDM::SetIsQuickSetup(bool v)
{
    FIsQuickSetup = v;
    if (!v) {
        FRowLink.reset();
        FRowSource.reset();
        return;
    }
    // Switching the mode on twice keeps the existing link, so a row is not saved through two of
    // them.
    if (FRowLink)
        return;
    FRowSource = std::make_unique<TDataSource>(FDataSet.get());
    FRowLink = std::make_unique<TDataLink>();
    FRowLink->SetDataSource(FRowSource.get());
    FRowLink->OnCheckBrowseMode = [this](intptr_t reason) {
        // Other reasons for leaving browse mode do not save. FPosting stops a check raised by
        // SaveRecord's own Post from entering SaveRecord again, and an untouched row is left
        // without a save.
        const bool saving = reason == TDataSet::CheckBrowseLeave || reason == TDataSet::CheckBrowsePost;
        if (saving && !FPosting && Editing() && FDataSet->Modified())
            SaveRecord();
    };
}

TIBTransaction* TMasterRecordDM::WorkTransaction() const
{
    return FTransaction ? FTransaction : FOwnTransaction;
}

bool TMasterRecordDM::Editing() const
{
    const TDataSetState s = FDataSet->State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert;
}

// A closed dataset, a missing key field and a null key all give 0, which Reopen takes to mean that
// there is no row to return to.
int TMasterRecordDM::CurrentKey() const
{
    if (!FDataSet->Active())
        return 0;
    TField* f = FDataSet->FindField(FDefinition.KeyField);
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

TField* TMasterRecordDM::Field(const QString& name) const
{
    return FDataSet->FieldByName(name);
}

QString TMasterRecordDM::Name() const
{
    return FDataSet->Active() ? Field(FDefinition.NameField)->AsString() : QString();
}

// For table T with key K and columns A and B this gives "insert into T (A, B) values (:A, :B)" and
// "update T set A = :A, B = :B where K = :OLD_K". The OLD_ parameter carries the key as it was
// before the edit, so the row is still found if the key itself was changed.
void TMasterRecordDM::SetWriteStatements(const QStringList& insertColumns, const QStringList& modifyColumns)
{
    QStringList params, sets;
    for (const QString& c : insertColumns)
        params << QLatin1Char(':') + c;
    for (const QString& c : modifyColumns)
        sets << c + QStringLiteral(" = :") + c;
    const QString key = FDefinition.KeyField;
    FDataSet->SetInsertSQL(QStringLiteral("insert into %1 (%2) values (%3)")
                               .arg(FDefinition.Table, insertColumns.join(QStringLiteral(", ")),
                                    params.join(QStringLiteral(", "))));
    FDataSet->SetModifySQL(QStringLiteral("update %1 set %2 where %3 = :OLD_%3")
                               .arg(FDefinition.Table, sets.join(QStringLiteral(", ")), key));
    FDataSet->SetDeleteSQL(QStringLiteral("delete from %1 where %2 = :OLD_%2").arg(FDefinition.Table, key));
    // A refresh statement the record kind has already set is kept.
    if (FDataSet->RefreshSQL().isEmpty())
        FDataSet->SetRefreshSQL(FDefinition.SelectLine + QStringLiteral(" where %1 = :%1").arg(key));
}

void TMasterRecordDM::StartIfNeeded()
{
    // The own transaction is started even when an outer one does the work. In that case no save or
    // delete commits it, and the destructor rolls it back.
    if (!FOwnTransaction->InTransaction())
        FOwnTransaction->StartTransaction();
    if (FTransaction && !FTransaction->InTransaction())
        FTransaction->StartTransaction();
}

// The order matters: the dataset is closed before its transaction is set, everything is bound
// before the transactions start, and events are registered before the load so that a change made
// during loading is still announced.
void TMasterRecordDM::OpenData()
{
    FOwnTransaction->SetDefaultDatabase(FDatabase);
    FDataSet->Close();
    // Fields are created on the first open only; a second OpenData reuses them.
    if (FDataSet->FieldCount() == 0)
        DefineFields();
    FDataSet->SetDatabase(FDatabase);
    FDataSet->SetTransaction(WorkTransaction());
    FSQL->SetDatabase(FDatabase);
    FSQL->SetTransaction(WorkTransaction());
    FEvents->SetDatabase(FDatabase);
    StartIfNeeded();
    ConnectEvents();
    LoadRecord(FRecordID);
}

void TMasterRecordDM::ConnectEvents()
{
    // FIgnoreEvent is read here, so it has to be set before OpenData to keep the events
    // unregistered.
    if (FIgnoreEvent || FEvents->Registered() || FDefinition.Events.isEmpty())
        return;
    FEvents->SetEvents(FDefinition.Events);
    FEvents->RegisterEvents();
}

// Names are compared without regard to case. Before registration only the list grows, and
// ConnectEvents registers it later; afterwards the listener is registered anew, but only if a name
// was really added.
void TMasterRecordDM::AddEvents(const QStringList& names)
{
    bool added = false;
    for (const QString& name : names)
        if (!FDefinition.Events.contains(name, Qt::CaseInsensitive)) {
            FDefinition.Events << name;
            added = true;
        }
    if (added && FEvents->Registered()) {
        FEvents->UnRegisterEvents();
        FEvents->SetEvents(FDefinition.Events);
        FEvents->RegisterEvents();
    }
}

void TMasterRecordDM::FollowRecordEvent(const QString& prefix, int key)
{
    if (FIgnoreEvent || !FDatabase)
        return;
    const QString name = prefix + QString::number(key);
    // The same name alone is not enough to skip the work: AddEvents replaces the listener's list
    // with the definition's events, so the name must also still be in that list.
    if (name == FRecordEvent && FEvents->Registered() && FEvents->Events().contains(name))
        return;
    FRecordEvent = name;
    FEvents->SetDatabase(FDatabase);
    ReplaceRecordEvents(FEvents, {prefix}, {name}, FDefinition.Events);
}

void TMasterRecordDM::LoadRecord(int id)
{
    // The ID is stored before the open because DataSetBeforeOpen binds it to the key parameter and
    // InsertOnOpen compares it with -1.
    FRecordID = id;
    FDataSet->Close();
    FDataSet->Open();
}

void TMasterRecordDM::DataSetBeforeOpen()
{
    // Padding to two lines keeps select[1] valid whatever was written into the select before.
    QStringList& select = FDataSet->SelectSQL();
    while (select.size() < 2)
        select << QString();
    if (OneRecordMode()) {
        // The filter goes in before the parameter is looked up, because the parameter exists only
        // in the filter's text.
        select[1] = FDefinition.KeyFilter;
        FDataSet->ParamByName(FDefinition.KeyParam).SetAsInteger(FRecordID);
    } else {
        BuildListSelect(select);
    }
}

void TMasterRecordDM::BuildListSelect(QStringList& select)
{
    select[0] = FDefinition.SelectLine;
    if (!KeepListOrder || select[1].trimmed().isEmpty())
        select[1] = FDefinition.OrderLine;
}

void TMasterRecordDM::DataSetAfterOpen()
{
    // Inserting first lets CurrentKey below return the key just drawn by DataSetNewRecord, so a
    // new record's relation ID is its own key.
    if (InsertOnOpen())
        FDataSet->Insert();
    SetRelationID(QString::number(CurrentKey()));
}

void TMasterRecordDM::DataSetNewRecord()
{
    int key = 0;
    try {
        key = SelectInt(FDefinition.KeySQL);
    } catch (const std::exception&) {
        // SelectInt threw before reaching its own Close, so the shared statement is closed here
        // for the next query.
        FSQL->Close();
        const QString message = NewKeyErrorMessage();
        if (message.isEmpty())
            throw;
        throw Exception(message);
    }
    Field(FDefinition.KeyField)->SetAsInteger(key);
    SetNewRecordDefaults();
}

void TMasterRecordDM::DataSetBeforeEdit()
{
    // This work comes first, so a kind that refuses the edit by throwing leaves the old audit
    // values untouched. The name is taken before any typing.
    BeforeEditWork();
    SetAuditOld(Name(), AuditNumber());
}

void TMasterRecordDM::DataSetBeforePost()
{
    // A check refuses the post by throwing. The new audit values are read afterwards and so
    // include anything the checks changed in the fields.
    CheckBeforePost();
    SetAuditNew(Name(), AuditNumber());
}

void TMasterRecordDM::DoFocusedCtrl(int ctrl)
{
    if (OnFocusedCtrl)
        OnFocusedCtrl(this, ctrl);
}

void TMasterRecordDM::RaiseRequired(int ctrl, const QString& caption)
{
    DoFocusedCtrl(ctrl);
    throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {caption}));
}

void TMasterRecordDM::SetAuditOld(const QString& description, const QString& number)
{
    FAuditOldDesc = description.left(60);
    FAuditOldNo = number.left(30);
}

void TMasterRecordDM::SetAuditNew(const QString& description, const QString& number)
{
    FAuditNewDesc = description.left(60);
    FAuditNewNo = number.left(30);
}

void TMasterRecordDM::SetAudit(std::unique_ptr<TPostAudit> audit)
{
    // The audit may be null, in which case WriteAudit does nothing. The user is set once here, not
    // at each write.
    FAudit = std::move(audit);
    if (FAudit)
        FAudit->SetUserID(FUserID);
}

void TMasterRecordDM::WriteAudit(int mode)
{
    if (!FAudit)
        return;
    bool active = false;
    try {
        active = IsAuditTriggerActive(*FSQL);
    } catch (const std::exception&) {
        // a company without the trail's trigger keeps no trail
    }
    if (!active)
        return;
    FAudit->SetOldDescription(FAuditOldDesc);
    FAudit->SetNewDescription(FAuditNewDesc);
    FAudit->SetOldName(FAuditOldDesc);
    FAudit->SetNewName(FAuditNewDesc);
    FAudit->SetOldNumber(FAuditOldNo);
    FAudit->SetNewNumber(FAuditNewNo);
    WriteAuditTrail(*FAudit, *FSQL, mode, -1);
}

void TMasterRecordDM::Exec(const QString& sql)
{
    ExecSQLText(*FSQL, sql);
}

bool TMasterRecordDM::Exists(const QString& sql, const QVariantList& values)
{
    // Not being at the end right after execution means at least one row came back; closing then
    // frees the statement for the next query.
    ExecSQLValues(*FSQL, sql, values);
    const bool found = !FSQL->Eof();
    FSQL->Close();
    return found;
}

bool TMasterRecordDM::Exists(const QString& sql)
{
    Exec(sql);
    const bool found = !FSQL->Eof();
    FSQL->Close();
    return found;
}

void TMasterRecordDM::RefuseWhen(const QString& sql, const QString& message)
{
    if (Exists(sql))
        throw Exception(message);
}

QString TMasterRecordDM::UnableToDelete(const QString& name, const QString& secondLine) const
{
    return Format(ProjectResourceString::MSG_ERRDEL.Text(), {name}) + QLatin1Char('\r') + secondLine;
}

int TMasterRecordDM::SelectInt(const QString& sql, int fallback)
{
    Exec(sql);
    int value = fallback;
    if (!FSQL->Eof() && !FSQL->Fields(0).IsNull())
        value = FSQL->Fields(0).AsInteger();
    FSQL->Close();
    return value;
}

// Only database errors of the two known kinds are reworded; everything else passes unchanged.
// DuplicateMessage reads the name from the dataset, so callers put the dataset back before coming
// here.
void TMasterRecordDM::RaiseMapped(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EIBError& e) {
        // A name or code that another user has just saved (or is saving) under the same value.
        if (IsUniqueKeyError(e))
            throw Exception(DuplicateMessage());
        if (IsRowHeldError(e))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        throw;
    }
}

bool TMasterRecordDM::SaveRecord()
{
    if (!FDataSet->Active() || !Editing())
        return false;
    // What is still in an open editor goes into its field first, so that the record put back
    // after a failure holds everything the user typed.
    FDataSet->DataEvent(TDataEvent::deUpdateRecord);
    // Flushing the editor can run handlers that end the edit, so the state is tested again.
    if (!Editing())
        return false;
    // A record posted by PostNewKeepOpen is in edit state but still counts as new, so it gets its
    // history entry, audit mode 0 and KeySaved.
    const bool inserting = FDataSet->State() == TDataSetState::dsInsert || FPendingNew;
    // The module checks the user's right itself, whatever window opened it.
    CheckSaveRight();
    // Taken before the branch and TRANSACTIONID are filled in, so a restored record does not refer
    // to a history entry that was rolled back.
    const TDataSetSnapshot snapshot = FDataSet->TakeSnapshot();
    // The savepoint below needs a running transaction, and a card's previous save may have
    // committed without starting another.
    StartIfNeeded();
    // A savepoint of its own name: a save run inside another module's save in the same
    // transaction never takes over the outer one's savepoint.
    TIBSavepoint step(FDatabase, WorkTransaction());
    int key = 0;
    try {
        if (inserting && FDefinition.HistoryCode >= 0) {
            if (FDefinition.BranchColumns) {
                TField* branch = Field(QStringLiteral("BRANCHCODEID"));
                if (branch->IsNull() && GetCompanyData() && GetCompanyData()->NativeBranchCodeID > 0)
                    branch->SetAsInteger(GetCompanyData()->NativeBranchCodeID);
            }
            // FindField is used because a table without BranchColumns may lack this field; a
            // missing or null branch is passed as 0.
            TField* branch = FDataSet->FindField(QStringLiteral("BRANCHCODEID"));
            const int branchID = branch && !branch->IsNull() ? branch->AsInteger() : 0;
            Field(QStringLiteral("TRANSACTIONID"))
                ->SetAsInteger(AddTransactionHistory(*FSQL, FDefinition.HistoryCode, branchID, FUserID));
        }
        FPosting = true;
        FDataSet->Post();
        FPosting = false;
        // Read straight after the post, before the hooks below can move the dataset to another
        // row.
        key = CurrentKey();
        SetRelationID(QString::number(key));
        // Audit, hooks and OnAfterPost run before the release, so an exception from one of them
        // undoes the post as well.
        WriteAudit(inserting ? 0 : 1);
        AfterPostWork(inserting);
        if (OnAfterPost)
            OnAfterPost(this);
        step.Release();
    } catch (...) {
        // A throwing Post skips the reset above; left set, the flag would stop rows from being
        // saved when the grid leaves them.
        FPosting = false;
        // The first error is kept before the rollback, whose own failure is dropped, so the user
        // sees the real cause.
        const std::exception_ptr error = std::current_exception();
        try {
            step.Rollback();
        } catch (const std::exception&) {
            // the transaction itself has gone; its owner ends it
        }
        SaveRolledBack();
        // A post refused by a check leaves the record as it was, the typing in the controls;
        // one that went through and failed afterwards is put back into its edit.
        if (FDataSet->State() != snapshot.State)
            FDataSet->RestoreSnapshot(snapshot);
        RaiseMapped(error);
    }
    if (!FTransaction) {
        try {
            FOwnTransaction->Commit();
        } catch (...) {
            // The savepoint is already released, so the whole transaction has to go. A new one is
            // started before the record is put back, so that the user can correct it and save
            // again.
            const std::exception_ptr error = std::current_exception();
            try {
                FOwnTransaction->Rollback();
            } catch (const std::exception&) {
            }
            FOwnTransaction->StartTransaction();
            FDataSet->RestoreSnapshot(snapshot);
            if (FPendingNew)
                ReinsertLostNew();
            RaiseMapped(error);
        }
        // A list goes on reading after the save and needs a live transaction; a card waits for
        // StartIfNeeded.
        if (RestartAfterSave() || ListMode())
            FOwnTransaction->StartTransaction();
    }
    // Cleared only now, so after a failed post or side effect a pending record is still treated as
    // new.
    FPendingNew = false;
    if (inserting)
        KeySaved(key);
    // The message is queued only after the commit above, so with the module's own transaction the
    // owner can already read the row it is told about.
    if (FOwnerHandle > 0 && FOwnerMessage > 0 && (inserting || NotifyOwnerAfterEdit()))
        PostMessage(FOwnerHandle, unsigned(FOwnerMessage), 0, key);
    Saved(inserting);
    return true;
}

QString TMasterRecordDM::DuplicateMessage() const
{
    return Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {Name()});
}

QString TMasterRecordDM::ConfirmDelText() const
{
    return Name();
}

void TMasterRecordDM::DeleteRecord(bool keepTransaction)
{
    (void)keepTransaction;
    if (!FDataSet->Active() || FDataSet->IsEmpty() || FDataSet->State() == TDataSetState::dsInsert)
        throw Exception(ProjectResourceString::MSG_NO_RECORD_DELETE.Text());
    CheckDeleteRight();
    // The question is asked before the savepoint exists. Without a handler the delete goes ahead
    // unasked, and a cancel leaves through Abort.
    if (OnConfirmDel) {
        bool cancel = false;
        OnConfirmDel(this, ConfirmDelText(), cancel);
        if (cancel)
            Abort();
    }
    const int position = FDataSet->RecNo();
    StartIfNeeded();
    TIBSavepoint step(FDatabase, WorkTransaction());
    try {
        CheckBeforeDelete();
        // Audit and history read the row's fields, so both are written before Delete removes the
        // row.
        SetAuditOld(Name(), AuditNumber());
        WriteAudit(2);
        if (FDefinition.HistoryCode >= 0) {
            TField* branch = FDataSet->FindField(QStringLiteral("BRANCHCODEID"));
            AddDeleteHistory(*FSQL, FDefinition.HistoryCode, branch && !branch->IsNull() ? branch->AsInteger() : 0,
                             DeleteHistoryText(), FUserID, Field(QStringLiteral("TRANSACTIONID"))->AsInteger());
        }
        FDataSet->Delete();
        AfterDeleteWork();
        step.Release();
    } catch (...) {
        std::exception_ptr error = std::current_exception();
        try {
            // Rethrowing is the way to learn the error's type. A replacement message becomes a
            // plain Exception, which RaiseMapped passes on as it is.
            std::rethrow_exception(error);
        } catch (const EDatabaseError& e) {
            if (const QString message = DeleteErrorMessage(e); !message.isEmpty())
                error = std::make_exception_ptr(Exception(message));
        } catch (...) {
        }
        try {
            step.Rollback();
        } catch (const std::exception&) {
        }
        // The reopen replaces the rows held in memory with those left after the rollback, then
        // returns to the remembered position.
        if (ReopenAfterDelete()) {
            Reopen(0);
            FDataSet->SetRecNo(std::min(position, FDataSet->RecordCount()));
        }
        RaiseMapped(error);
    }
    if (!FTransaction) {
        try {
            FOwnTransaction->Commit();
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            try {
                FOwnTransaction->Rollback();
            } catch (const std::exception&) {
            }
            // The rollback ended the transaction the rows were read in, so a new one is started
            // and the data is read again even in a card.
            StartIfNeeded();
            Reopen(0);
            RaiseMapped(error);
        }
    }
    if (ReopenAfterDelete()) {
        StartIfNeeded();
        Reopen(0);
        // Deleting row 5 of 5 leaves 4 rows, so the cursor lands on row 4; deleting row 2 of 5
        // lands on the row that moved up to 2. The lower bound of 1 keeps the cursor on a row when
        // the remembered position was 0.
        if (!FDataSet->IsEmpty())
            FDataSet->SetRecNo(std::max(1, std::min(position, FDataSet->RecordCount())));
    }
}

void TMasterRecordDM::Reopen(int keepKey)
{
    StartIfNeeded();
    FDataSet->Close();
    FDataSet->Open();
    if (keepKey != 0)
        FDataSet->Locate(FDefinition.KeyField, Variant(keepKey));
}

void TMasterRecordDM::PostNewKeepOpen()
{
    if (!FDataSet->Active() || FDataSet->State() != TDataSetState::dsInsert)
        return;
    FDataSet->DataEvent(TDataEvent::deUpdateRecord);
    CheckSaveRight();
    StartIfNeeded();
    // The post still runs the checks of DataSetBeforePost, but no history, audit or AfterPostWork.
    // If it throws, the flag below stays false and the record is simply still being inserted.
    FDataSet->Post();
    FPendingNew = true;
    FDataSet->Edit();
}

void TMasterRecordDM::ReinsertLostNew()
{
    // The rollback took the row posted for the detail windows with it: the record is a new
    // one again, with what was typed, so that the next save inserts it instead of changing a
    // row that is no longer there.
    std::vector<std::pair<TField*, Variant>> values;
    // Values are copied before Cancel discards them. Calculated and lookup fields are skipped, as
    // they take their values from other fields.
    for (int i = 0; i < FDataSet->FieldCount(); ++i)
        if (TField* f = FDataSet->Fields(i); f->FieldKind() == TFieldKind::fkData)
            values.emplace_back(f, f->Value());
    FDataSet->Cancel();
    FPendingNew = false;
    // Insert draws a fresh key and sets the defaults; the loop below then writes the earlier
    // values over them, the former key included.
    FDataSet->Insert();
    for (const auto& [field, value] : values) {
        try {
            field->SetValue(value);
        } catch (const std::exception&) {
            // a value its field refuses now stays as the new record has it
        }
    }
}

void TMasterRecordDM::RefreshKeepPosition()
{
    // The key is read as the argument, before Reopen closes the dataset. With no current row it is
    // 0 and the cursor is not moved.
    Reopen(CurrentKey());
}

bool TMasterRecordDM::RefreshOnEvent(const QString& eventName) const
{
    (void)eventName;
    // A single open card is not reopened by an event. The transaction test matters because Reopen
    // would otherwise start one merely to answer an event.
    return (ListMode() || FIsQuickSetup) && WorkTransaction()->InTransaction();
}

void TMasterRecordDM::EventRefresh()
{
    RefreshKeepPosition();
    if (OnRefresh)
        OnRefresh(this);
}

void TMasterRecordDM::HandleEvent(const QString& eventName)
{
    // The record's own event is handled first and ends here, so it does not reopen the dataset
    // even if the general list holds the same name.
    if (!FRecordEvent.isEmpty() && eventName.compare(FRecordEvent, Qt::CaseInsensitive) == 0) {
        RecordEventReceived(eventName);
        return;
    }
    if (!FDefinition.Events.contains(eventName, Qt::CaseInsensitive) || !FDataSet->Active())
        return;
    // The kind hears of the event before the reopen rules, so its lookups can follow even when the
    // rows stay as they are.
    EventReceived(eventName);
    if (!RefreshOnEvent(eventName))
        return;
    // A reopen would drop what is being typed into the list: the next event or refresh brings it.
    if (Editing()) {
        EventWhileEditing();
        return;
    }
    EventRefresh();
}
