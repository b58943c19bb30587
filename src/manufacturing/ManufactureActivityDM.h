#pragma once
// The one base of the manufacturing entry modules (conversion costs, persons in charge,
// production departments, bills of materials, work orders, material releases, product results).
// A module names its header dataset and up to three line datasets, its key, number, description,
// branch and transaction-history fields, and its numbering, audit and row-lock classes; the base
// puts its own handlers behind the module's dataset handlers and gives the whole family:
//
// - a new document holds "$#" and its key in its number column until the save writes the number
//   the clerk sees (NumberText), taken from the series and stored as used when the save commits;
// - the first edit of a stored document checks the edit right, takes its row lock (another
//   user's hold is told and the edit refused), reloads it when another user changed it, and
//   remembers the audit's old values; the save writes the audit record, and for a new document
//   the branch and the transaction-history entry;
// - a line typed into a new document posts the header early (no checks, numbering, branch or
//   history yet) so that the lines can refer to it;
// - deleting a line closes the gap in the SEQ numbers of its dataset (when the first line
//   dataset has SEQ and is not posted to item history), and a posted line's serial numbers go
//   with it;
// - Save & New, Next, Previous and Reload.
//
// A save runs in a savepoint of the working transaction: a failure anywhere, the commit
// included, undoes the save and puts the datasets back as the clerk left them. Without a form
// (document exchange, import, upgrade) the module runs with RegisterEvents off in the caller's
// transaction and commits it only when asked to.

#include "core/ActivityNumber.h"
#include "core/AnchestorDataModule.h"
#include "data/DB.h"
#include "vcl/Messages.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <initializer_list>
#include <memory>

class TIBDatabase;
class TIBEvents;
class TIBCustomDataSet;
class TIBDataSet;
class TIBSQL;
class TIBTransaction;
class TPostAudit;
class TPostGL;

class TManufactureDM : public TAnchestorActivityDataModule {
public:
    explicit TManufactureDM(const TDMPrerequisite& prerequisite);
    ~TManufactureDM() override;

    // ---- the document operations
    // Writes the number as typed into the number field; the module posts its lines and header.
    // True when something was being edited.
    virtual bool PostPendingEdits();
    bool PostDocument() override { return PostPendingEdits(); }
    TDataSet* GetMasterDataSet() override { return MasterDataSet; }
    TDataSet* GetDetailDataSet() override { return DetailDataSet1; }
    // Posts what is being edited in a savepoint and commits when asked; nothing half-saved.
    void SaveData(bool commit) override;
    void SaveAndNew(bool commit) override;
    // Saves when the header is being edited (else drops the changes) and opens the next document
    // by key, a new one after the last.
    void SaveAndNext(bool commit) override;
    // Saves when modified (else drops the changes) and opens the previous document; stays on the
    // first, and opens a new one when the current one no longer exists.
    void SaveAndPrevious(bool commit) override;
    void SaveAndReload(bool commit) override;
    int CurrentDocumentKey() const override;
    void RestoreAfterFailedPost() override;
    void WriteBeforeCommit() override;

    // The table the documents are kept in ("PRODBOM").
    virtual QString GetTableName() const = 0;
    QString GetKeyFieldName() const;
    // Takes the row lock of the stored document through the poster; another user's hold is told
    // and the edit refused (silently).
    virtual void LockDocument(int id);
    // Reloads the document when another user changed it (or the items it uses), telling so unless
    // ShowChangeMessages is off.
    void ReloadIfChangedByOthers();
    virtual void SetSerialNumberParams() {}
    bool IsEditing() const;
    virtual bool IsModified() const;

    // ---- the owned objects, made on first use
    TActivityNumber* GetNumbering();
    TPostAudit* GetAudit();
    TPostGL* GetPoster();
    TIBSQL& GetMiscSQL();

    void CommitDocument();
    // Rolls the module's own transaction back (a form closing without saving).
    void RollbackDocument();
    void DiscardChanges();
    void PostMaster();
    void PostDetail1();
    void PostDetail2();
    void PostDetail3();
    void EditMaster();
    void RefreshSerialNumbers();
    // Each serial number of the line may lose the row's quantity; refuses otherwise.
    void CheckSerialNumbersDeletable();
    void DeleteSerialNumbers(bool refreshed);
    int GetDefaultTemplateID();
    int GetNewGLHistID();
    int GetNewItemHistID();

    // Another user's change arrived (the module's database events): the next edit reloads. The
    // notice this module's own save brings back (the header row still as that save wrote it) is
    // not another user's change and marks nothing.
    void MarkChangedByOthers();
    // Whether another user's change of the document is waiting to be read again.
    bool ChangedByOthers() const { return FMasterChanged; }
    void MarkItemsChangedByOthers() { FDetailChanged = true; }

    // ---- state
    QString NumberText;
    QString OldNumber;
    bool IsNew() const { return FIsNew; }
    bool IsSaving() const { return FIsSaving; }
    bool Reloaded() const { return FReloaded; }
    int DeletedSeq() const { return FDeletedSeq; }
    bool ShowChangeMessages = true;
    bool RegisterEvents = true;
    bool AllowRenumber = true;
    HWND NotifyWindow = 0;
    int NotifyMessage = 0;
    std::function<void(QObject* sender, const QString& number)> OnNumberChanged;
    TNotifyEvent OnNumberFocus;
    // For tests: runs last before the save's commit; what it throws stands for a refused commit.
    std::function<void()> OnBeforeCommit;

    TIBTransaction* WorkTransaction() const { return ActiveTransaction(); }

protected:
    // ---- what a module names in SetupDataSets
    TDataSet* MasterDataSet = nullptr;
    TDataSet* DetailDataSet1 = nullptr;
    TDataSet* DetailDataSet2 = nullptr;
    TDataSet* DetailDataSet3 = nullptr;
    TDataSet* SerialNumberDataSet = nullptr;
    TField* IDField = nullptr;
    TField* NumberField = nullptr;
    TField* TransDescriptionField = nullptr;
    TField* DescriptionField = nullptr;
    TField* BranchCodeField = nullptr;
    TField* TransactionIDField = nullptr;
    // The transaction-history kind of a new document (139 conversion cost, 140 bill of materials, ...).
    int TransactionHistoryType = -1;
    bool CanCreate = true;
    bool CanEdit = true;

    template <class T> void SetNumberingClass() { FMakeNumbering = [] { return std::make_unique<T>(); }; }
    template <class T> void SetAuditClass() { FMakeAudit = [] { return std::make_unique<T>(); }; }
    template <class T> void SetPosterClass() { FMakePoster = [] { return std::make_unique<T>(); }; }
    // CanCreate and CanEdit from the two columns of the user's row of USERS ("STDCOSTC, STDCOSTE").
    void ReadRights(const QString& createColumn, const QString& editColumn);
    // Binds the own transaction to the database and starts the working one.
    void BindTransaction();
    // Puts the base's handlers behind the datasets' own; called last in SetupDataSets.
    void HookDataSetEvents();
    // The module's destroy step: the owned objects go.
    void DataModuleDestroy();
    // Follows the events named (made on the first call, owned by the module; registered again only
    // when the names change); each arriving event goes to alert, and what alert cannot read again
    // now is read when the document is next opened.
    // ---- what the document modules share around their header
    // Tells the owner (when it listens).
    void Notify(const TDMNotifyEvent& event)
    {
        if (event)
            event(this);
    }
    // The document's numbering, audit and posting classes and the user's rights of the kind.
    template <class Numbering, class Audit, class Poster> void SetDocumentClasses(const QString& createRight, const QString& editRight)
    {
        SetNumberingClass<Numbering>();
        SetAuditClass<Audit>();
        SetPosterClass<Poster>();
        ReadRights(createRight, editRight);
    }
    // The datasets on the module's database and working transaction.
    void BindDataSets(std::initializer_list<TIBCustomDataSet*> dataSets);
    // The header as the master with its key, number, branch and transaction-history fields, and
    // the history kind of a new document.
    void NameHeader(TDataSet& header, const QString& keyField, const QString& numberField, int historyType);
    // A new header's key and default template.
    void NewHeaderKey(TDataSet& header, const QString& keyField);
    // The dataset opened on the document's key.
    static void OpenFor(TIBDataSet& ds, const QString& param, int id);
    // A new document's header inserted with its caption, else the stored one's caption and number.
    void ShowDocument(TDataSet& header, int id, const QString& newCaption, const QString& caption, const QString& numberField);
    // Stores the saved document as a memorized transaction of the kind under the number, committed
    // at once in the module's own transaction (a caller's transaction is the caller's to commit);
    // its ID. A new or unsaved document is refused.
    int MemorizeDocument(int kind, const QString& memorizeNo, const QString& description, bool isAdministrator,
                         const std::function<QByteArray()>& document);
    // The working transaction rolled back, failures let go (a module being freed).
    void RollbackQuietly();
    void FollowEventNames(TIBEvents*& events, const QStringList& names, std::function<void(const QString&)> alert);

private:
    void MasterAfterOpen(TDataSet* ds);
    void MasterNewRecord(TDataSet* ds);
    void MasterBeforeEdit(TDataSet* ds);
    void MasterBeforePost(TDataSet* ds);
    void MasterAfterPost(TDataSet* ds);
    void MasterPostError(TDataSet* ds, EDatabaseError& e, TDataAction& action);
    void DetailBeforeInsert(TDataSet* ds);
    void DetailBeforeEdit(TDataSet* ds);
    void DetailBeforeDelete(TDataSet* ds);
    void DetailAfterDelete(TDataSet* ds);
    void EarlyHeaderPost();
    void Renumber(TDataSet* ds);
    void RecordAuditValues(bool oldValues);
    void FireNumberChanged();
    static void Chain(TDataSetNotifyEvent& event, std::function<void(TDataSet*)> own);

    std::function<std::unique_ptr<TActivityNumber>()> FMakeNumbering;
    std::function<std::unique_ptr<TPostAudit>()> FMakeAudit;
    std::function<std::unique_ptr<TPostGL>()> FMakePoster;
    std::unique_ptr<TActivityNumber> FNumbering;
    std::unique_ptr<TPostAudit> FAudit;
    std::unique_ptr<TPostGL> FPoster;
    std::unique_ptr<TIBSQL> FMiscSQL;
    TNextNumberWrite FNextNumber;
    bool FIsNew = false;
    bool FIsSaving = false;
    bool FReloaded = false;
    bool FMasterChanged = false;
    bool FDetailChanged = false;
    // The document and the record version of its header row as this module's last save wrote it.
    int FOwnSavedID = -1;
    int64_t FOwnSavedVersion = -1;
    // The record version of the header row of the document as stored now (-1 when there is none).
    int64_t HeaderRowVersion(bool ownOnly);
    bool FEarlyPosting = false;
    int FDeletedSeq = 0;
    struct TLineSnapshots;
    std::unique_ptr<TLineSnapshots> FLineSnapshots;
};
