#pragma once
// The bases of the program's data modules. A data module holds a form's datasets, statements,
// transactions and event listeners and never touches a control: whatever needs the window
// (caption, focus, a confirmation with a check box, the grid layout, the success sound) goes
// through the hooks below, which the owning form fills. Document modules descend from
// TAnchestorActivityDataModule, whose virtual operations let entry forms and the XML document
// modules drive any document without knowing its class.

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <optional>

class TField;
class TDataSet;
class TIBDatabase;
class TIBTransaction;

using TDMNotifyEvent = std::function<void(QObject* sender)>;
// The module asks its form to change the window caption.
using TSetCaptionForm = std::function<void(QObject* sender, const QString& caption)>;
// The module asks its form to focus the control bound to the field or named so.
using TSetFocusComponent = std::function<void(QObject* sender, const QString& componentName, TField* field)>;
// The form shows the message with a "do not ask again" check box; it writes the check box
// state into condition and the button pressed into dialogResult (6 yes, 7 no).
using TOnMessageConfirmWithCheckBox =
    std::function<void(QObject* sender, const QString& message, bool& condition, int& dialogResult)>;

// A module tells its window why a record cannot be deleted.
using TRaiseExceptionEvent = std::function<void(QObject* sender, const QString& message)>;

// What data modules ask of the company preferences. The preference data fills it when a company
// is opened and clears it when the company closes; while empty, departments count as not in use.
struct TDataModuleServices {
    std::function<bool()> DepartmentsInUse;
};
TDataModuleServices& DataModuleServices();

// The workstation switch PREFERENCES\WarnDepartmentNotFilled of the current user; False when absent.
bool GetWarnDepartmentNotFilled();
void SetWarnDepartmentNotFilled(bool value);

// The department check of document entry for any module with the two hooks: when departments
// are in use, the warning is on and no department is named, the form is asked (with a check box
// that switches the warning off for this workstation); "no" focuses the control named and
// aborts silently. Unassigned hooks are skipped (the save goes on).
void CheckDocumentDepartmentFilled(QObject* sender, const QString& componentName, TField* field, bool filled,
                                   const TOnMessageConfirmWithCheckBox& confirm, const TSetFocusComponent& focus);

// A module's own transaction keeps what its saves prepare for the module's life, not once per
// save, its writes included. A company's structure changes only in the structure compare, which
// runs with no other user connected; the audit trail's switch, the one change made while others
// work, is read by the ledger's audit trigger as each row is posted, so no prepared statement
// carries it.
void KeepModuleStatements(TIBTransaction& transaction);

class TAnchestorDataModule : public QObject {
public:
    explicit TAnchestorDataModule(QObject* owner = nullptr);
    ~TAnchestorDataModule() override;

    // The key of the record the module stands on, as text.
    const QString& RelationID() const { return FRelationID; }
    void SetRelationID(const QString& value) { FRelationID = value; }

    TSetCaptionForm OnSetCaptionForm;
    // The printed-form template changed: the form lays its grid columns out again.
    TDMNotifyEvent OnDoLayoutTemplate;
    TSetFocusComponent OnSetFocusComponent;
    TOnMessageConfirmWithCheckBox OnMessageConfirmWithCheckBox;
    // A document was saved.
    TDMNotifyEvent OnPlaySound;

    // Clears RelationID and the caption, layout, focus and confirmation hooks.
    void DataModuleCreate(QObject* sender);

    // The department check of document entry: warns when the department field is empty and
    // departments are in use; "no" focuses the field and aborts silently, a ticked check box
    // switches the warning off for this workstation.
    void CheckDepartmentFilled(const QString& componentName, TField* field);
    // The same for a module that keeps the department itself: filled tells whether one is named.
    void CheckDepartmentFilled(const QString& componentName, bool filled);

protected:
    // Each hook is skipped when not assigned.
    void DoSetCaptionForm(const QString& caption);
    void DoSetFocusComponent(const QString& componentName, TField* field);
    void DoLayoutTemplate();
    void DoPlaySound();

private:
    void WarnDepartmentNotFilled(const QString& componentName, TField* field, bool filled);
    QString FRelationID;
};

// The record a document module is created with.
struct TDMPrerequisite {
    QObject* Owner = nullptr;                 // the entry form; none when another module drives it
    TIBDatabase* Database = nullptr;
    TIBTransaction* Transaction = nullptr;    // an outside transaction to work in, or none
    int UserID = 0;
    int ID = -1;                              // the document to open; -1 a new one
};

class TAnchestorActivityDataModule : public TAnchestorDataModule {
public:
    // Copies Database, Transaction, UserID and ID, and takes Owner as the owner.
    explicit TAnchestorActivityDataModule(const TDMPrerequisite& prerequisite);
    ~TAnchestorActivityDataModule() override;

    // ---- the operations every document module offers
    virtual int GetNewID();
    virtual QString GetNextNumber();
    // Checks and posts the document; False when nothing was being inserted or edited.
    virtual bool PostDocument();
    virtual TDataSet* GetMasterDataSet();
    virtual TDataSet* GetDetailDataSet();
    virtual void SetupDataSets();
    virtual void SaveData(bool commit);
    virtual void SaveAndNew(bool commit);
    virtual void SaveAndNext(bool commit);
    virtual void SaveAndPrevious(bool commit);
    virtual void SaveAndReload(bool commit);
    virtual void RefreshLookups();

    // ---- what the standard forms of the operations need from a document module
    // Opens the document with the key, or a new, empty one for -1.
    virtual void OpenDocument(int id);
    // The key of the open document (a new document's key once it has one).
    virtual int CurrentDocumentKey() const;
    // After a post that failed part-way was undone in the database: put the datasets back in the
    // state they had before the post, so that the next save posts the document once. The base
    // puts the master and detail datasets back (rows, position, state, the values being edited)
    // as they were when the save began.
    virtual void RestoreAfterFailedPost();
    // The last writes of a save that commits its transaction, made after the post and just
    // before the commit: a row they take is held only for the commit (a failed commit rolls the
    // whole transaction back). A failure here is a failed post: it is undone with the post, and
    // a failed statement holds nothing. The base writes nothing.
    virtual void WriteBeforeCommit() {}

    TIBDatabase* Database() const { return FDatabase; }
    // The outside transaction given at creation, or none.
    TIBTransaction* OutsideTransaction() const { return FOutsideTransaction; }
    // The transaction the module works in: the outside one, else its own.
    TIBTransaction* ActiveTransaction() const;
    TIBTransaction* OwnTransaction() const { return FOwnTransaction; }
    int UserID() const { return FUserID; }
    int ID() const { return FID; }

protected:
    void SetID(int id) { FID = id; }
    // Binds the module's own transaction to the connection and starts the working transaction
    // when it is not active.
    void SetupTransaction();
    void StartTransactionIfNeeded();

    // The standard forms of the save operations.
    // Posts in a savepoint: a post that fails part-way is undone to where it began, the
    // transaction stays active and the error goes on. Then commits (flag True) and plays the sound.
    // The module must name its master dataset (GetMasterDataSet): a module that names none is
    // refused before anything is written.
    void StandardSaveData(bool commit);
    void StandardSaveAndNew();
    // nextKeySQL: a select of one integer with "%d" for the current key ("select min(K) from T where K > %d").
    void StandardSaveAndNext(const QString& nextKeySQL);
    // On a new document whose party is still empty: opens the document of lastKeySQL. Otherwise
    // saves and opens the document of previousKeySQL ("%d" for the current key), or stays.
    void StandardSaveAndPrevious(bool newAndEmpty, const QString& lastKeySQL, const QString& previousKeySQL);
    void StandardSaveAndReload(bool commit);
    // The integer of a one-value select in the working transaction; none when null or no row.
    std::optional<int> SelectKey(const QString& sql);

private:
    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FOutsideTransaction = nullptr;
    TIBTransaction* FOwnTransaction = nullptr;
    int FUserID = 0;
    int FID = -1;
    // The master and detail datasets as the save found them.
    struct TSaveSnapshot;
    std::unique_ptr<TSaveSnapshot> FSaveSnapshot;
    void TakeSaveSnapshot();
};
