#pragma once
// The master-record card: a data module that owns one company table (its dataset, key
// source, database events, transaction history code and audit record) and serves the card
// window, the list window, the XML exchange and the quick setup alike. Each record kind
// describes its table in a TMasterRecordDefinition and overrides the hooks where its rules differ.
//
// Saving and deleting run inside a savepoint of the working transaction: whatever fails
// half-way (a check, the post, the history entry, a per-record side effect) is undone to where
// the operation began, the dataset is put back as the user left it (insert or edit state with
// the typed values) and the error goes on. A row another user holds ("lock conflict") is
// reported as MSG_CANNOT_LOCKED.

#include "core/AnchestorDataModule.h"
#include "fb/IBError.h"
#include "vcl/Messages.h"
#include "data/DataSource.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

class TIBDataSet;
class TIBDatabase;
class TIBEvents;
class TIBSQL;
class TIBTransaction;
class TField;
class TPostAudit;

struct TMasterRecordDefinition {
    QString Table;           // "CURRENCY"
    QString KeyField;        // "CURRENCYID"
    QString NameField;       // the field shown as the record's name
    QString SelectLine;      // line 0 of the select
    QString OrderLine;       // line 1 in list mode
    QString KeyFilter;       // line 1 in one-record mode, with the key parameter
    QString KeyParam;        // the parameter of KeyFilter
    QString KeySQL;          // a select whose first column is the next key
    QStringList Events;      // the database events the module follows
    int HistoryCode = -1;    // transaction-history code; -1 for a table without TRANSACTIONID
    bool BranchColumns = false;
};

// Sender, the number of the field whose edit is to be focused.
using TFocusedEvent = std::function<void(QObject* sender, int ctrl)>;
// Sender, the confirmation text, set cancel to abandon.
using TConfirmDelEvent = std::function<void(QObject* sender, const QString& text, bool& cancel)>;

class TMasterRecordDM : public TAnchestorDataModule {
public:
    // List mode: the order line (line 1 of the select) that a list's grid wrote stays when the
    // list is read again, so the clerk's sort survives a refresh.
    bool KeepListOrder = false;
    // openMode 0 one record (card), 1 all records (list); recordID -1 a new record.
    TMasterRecordDM(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle,
                    int ownerMessage, int recordID, int openMode, int userID, TMasterRecordDefinition definition);
    ~TMasterRecordDM() override;

    // Binds database and transactions, starts the own transaction, registers the events
    // (unless IgnoreEvent) and opens the record(s).
    virtual void OpenData();
    // Stores the ID as RecordID and reopens the dataset.
    virtual void LoadRecord(int id);
    // Posts the open insert or edit with its side effects and commits the own transaction.
    // Nothing happens (false) in browse state.
    bool SaveRecord();
    // Deletes the current row after confirmation and the usage checks.
    void DeleteRecord(bool keepTransaction = false);
    // Reopens and returns to the row that was current.
    void RefreshKeepPosition();
    // A new record is posted inside the transaction, without its save work, so that rows
    // entered in another window may refer to it, and is put back into edit; the next
    // SaveRecord saves it as the new record it still is (history, numbering, audit, reply).
    void PostNewKeepOpen();
    // The record was posted by PostNewKeepOpen and not saved yet.
    bool PendingNew() const { return FPendingNew; }

    TIBDataSet* DataSet() const { return FDataSet.get(); }
    TIBSQL& SQL() const { return *FSQL; }
    TIBEvents* Events() const { return FEvents; }
    TIBDatabase* Database() const { return FDatabase; }
    TIBTransaction* ExternalTransaction() const { return FTransaction; }
    TIBTransaction* OwnTransaction() const { return FOwnTransaction; }
    // The transaction the dataset works in.
    TIBTransaction* WorkTransaction() const;
    const TMasterRecordDefinition& Definition() const { return FDefinition; }

    int RecordID() const { return FRecordID; }
    int OpenMode() const { return FOpenMode; }
    int UserID() const { return FUserID; }
    HWND OwnerHandle() const { return FOwnerHandle; }
    int OwnerMessage() const { return FOwnerMessage; }
    void SetOwnerHandle(HWND h, int message) { FOwnerHandle = h; FOwnerMessage = message; }
    // The open record's own database event the module follows (empty when none).
    QString RecordEventName() const { return FRecordEvent; }
    bool IgnoreEvent() const { return FIgnoreEvent; }
    void SetIgnoreEvent(bool v) { FIgnoreEvent = v; }
    bool IsQuickSetup() const { return FIsQuickSetup; }
    // In the quick setup the records are typed into grids: a row the grid leaves is saved the
    // way SaveRecord saves it (its checks, history, audit and after-save work).
    void SetIsQuickSetup(bool v);
    bool ListMode() const { return FOpenMode != 0; }
    bool Editing() const;
    // The key of the current row; 0 when none.
    int CurrentKey() const;

    TFocusedEvent OnFocusedCtrl;

    TConfirmDelEvent OnConfirmDel;
    TDMNotifyEvent OnAfterPost;
    // A database event of the table reopened the list.
    TDMNotifyEvent OnRefresh;

    // Raises OnFocusedCtrl, then "Field %s must have a value" with the caption.
    [[noreturn]] void RaiseRequired(int ctrl, const QString& caption);
    void DoFocusedCtrl(int ctrl);

protected:
    // ---- what a record kind defines
    // Creates the dataset's fields and sets the insert, modify, delete and refresh statements.
    virtual void DefineFields() = 0;
    // Checks of BeforePost, in the kind's order; after them the audit's new description is set.
    virtual void CheckBeforePost() {}
    // The signed-in user's right to save or delete a record of the kind, checked before every
    // save and delete (the window that opened the module may have checked nothing).
    virtual void CheckSaveRight() const {}
    // The right to delete, checked before the deletion is confirmed (by default the save right).
    virtual void CheckDeleteRight() const { CheckSaveRight(); }
    // The select of the list (line 0 the select, then its filter and order lines).
    virtual void BuildListSelect(QStringList& select);
    // Usage checks before a delete ("Unable to delete ...").
    virtual void CheckBeforeDelete() {}
    // Defaults of a new record (the key is already assigned).
    virtual void SetNewRecordDefaults() {}
    // Work after the post of an insert or edit, in the same savepoint.
    virtual void AfterPostWork(bool inserting) { (void)inserting; }
    // A save failed and its savepoint was rolled back: fields that the save's own work set to
    // rows it had written (gone now) are put back.
    virtual void SaveRolledBack() {}
    // Work after a delete, in the same savepoint.
    virtual void AfterDeleteWork() {}
    // Work when editing of a browsed row begins (a row lock, remembered values).
    virtual void BeforeEditWork() {}
    // The record's number for the audit record (none for kinds named only by their name).
    virtual QString AuditNumber() const { return {}; }
    // The record's number or name in the delete history.
    virtual QString DeleteHistoryText() const { return Name(); }
    // The message when the unique index refuses the record (another user saved the same).
    virtual QString DuplicateMessage() const;
    // The message in place of the error when a new record's key cannot be drawn (empty: the
    // error goes on as it is).
    virtual QString NewKeyErrorMessage() const { return {}; }
    // The message that replaces a database error of the delete (empty: the error goes on as
    // it is); asked while the refused row is still the current one.
    virtual QString DeleteErrorMessage(const EDatabaseError& error) const
    {
        (void)error;
        return {};
    }
    // The text handed to OnConfirmDel.
    virtual QString ConfirmDelText() const;
    // Whether a database event of that name reopens the dataset.
    virtual bool RefreshOnEvent(const QString& eventName) const;
    // The owner learns of an edited record too (else only of a new one).
    virtual bool NotifyOwnerAfterEdit() const { return false; }
    // The own transaction starts again after a save.
    virtual bool RestartAfterSave() const { return false; }
    // The dataset is reopened after a delete.
    virtual bool ReopenAfterDelete() const { return ListMode(); }
    // Raised after the key of a new record was saved (besides the owner message).
    virtual void KeySaved(int key) { (void)key; }
    // A save went through (committed, when the module commits its own transaction) and the
    // owner was told: the last step of every save, whoever started it.
    virtual void Saved(bool inserting) { (void)inserting; }
    // One-record mode: the select is filtered on the key.
    virtual bool OneRecordMode() const { return FOpenMode == 0 && !FIsQuickSetup; }
    // A new record is inserted when the dataset opens.
    virtual bool InsertOnOpen() const { return OneRecordMode() && FRecordID == -1; }
    // A reopen after the table's database event.
    virtual void EventRefresh();
    // What an event of the table does to the record being typed (nothing is reopened).
    virtual void EventWhileEditing() {}
    // Every database event of the kind's list as it arrives (also while a record is edited),
    // before the reopen rules: the kind's lookups follow other users' changes.
    virtual void EventReceived(const QString& eventName) { (void)eventName; }
    // Further events the module follows besides those of its definition (the tables its
    // lookups read); registered with them.
    void AddEvents(const QStringList& names);
    // Follows the open record's own event, prefix followed by key, on the module's one listener
    // in place of the one followed before (nothing while events are ignored).
    void FollowRecordEvent(const QString& prefix, int key);
    // The open record's own event arrived (also while it is edited).
    virtual void RecordEventReceived(const QString& eventName) { (void)eventName; }

    // The audit record's descriptions (each cut to 60 characters when written).
    void SetAuditOld(const QString& description, const QString& number = {});
    void SetAuditNew(const QString& description, const QString& number = {});
    // Writes the audit entry of the change when the audit trigger is active (0 new, 1 edit,
    // 2 delete); the writer's own errors never stop the save.
    void WriteAudit(int mode);
    // The audit record of the kind, made in the constructor of each kind's module.
    void SetAudit(std::unique_ptr<TPostAudit> audit);
    TPostAudit* Audit() const { return FAudit.get(); }

    // A one-value select on the module's statement: true when it returns a row.
    bool Exists(const QString& sql);
    // The same with values bound to the statement's "?" places in order.
    bool Exists(const QString& sql, const QVariantList& values);
    // Raises the message when the select returns a row (the usage checks before a delete).
    void RefuseWhen(const QString& sql, const QString& message);
    // "Unable to delete '<name>'...", a line break and the second line.
    QString UnableToDelete(const QString& name, const QString& secondLine) const;
    // Runs the statement text on the module's statement (left on its first row).
    void Exec(const QString& sql);
    // The first column of a one-value select as an integer; fallback when no row or null.
    int SelectInt(const QString& sql, int fallback = 0);
    // The current name as text.
    QString Name() const;
    TField* Field(const QString& name) const;

    // Helpers for DefineFields: insert/modify/delete/refresh statements over the given columns.
    void SetWriteStatements(const QStringList& insertColumns, const QStringList& modifyColumns);

    TMasterRecordDefinition FDefinition;

private:
    void ConnectEvents();
    void HandleEvent(const QString& eventName);
    void DataSetBeforeOpen();
    void DataSetAfterOpen();
    void DataSetNewRecord();
    void DataSetBeforeEdit();
    void DataSetBeforePost();
    void StartIfNeeded();
    void Reopen(int keepKey);
    [[noreturn]] void RaiseMapped(std::exception_ptr error);

    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    TIBTransaction* FOwnTransaction;
    std::unique_ptr<TIBDataSet> FDataSet;
    std::unique_ptr<TIBSQL> FSQL;
    TIBEvents* FEvents;
    HWND FOwnerHandle;
    int FOwnerMessage;
    int FRecordID;
    int FOpenMode;
    int FUserID;
    bool FIgnoreEvent = false;
    QString FRecordEvent;
    bool FIsQuickSetup = false;
    void ReinsertLostNew();
    bool FPendingNew = false;
    bool FPosting = false;
    std::unique_ptr<TDataSource> FRowSource;
    std::unique_ptr<TDataLink> FRowLink;
    std::unique_ptr<TPostAudit> FAudit;
    QString FAuditOldDesc, FAuditNewDesc, FAuditOldNo, FAuditNewNo;
};

