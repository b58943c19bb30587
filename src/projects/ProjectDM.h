#pragma once
// Simple projects (cost centres): one row of PROJECT each, in a tree in which a project may be
// the sub-project of another. Documents pick leaf projects and the ledger history stays on
// leaves, so a parent that already carries postings is split first: a new header row takes its
// number and place, the old row moves one level down under a derived number and keeps its
// history. The module serves the editable project grid of the quick setup (mode 2, inside the
// setup's transaction) and the one-project import (mode 0). Creating needs the project-create
// right, editing the edit right and the row lock, deleting the delete right.

#include "core/MasterRecordDM.h"
#include "rtl/Variant.h"

class TActivityNumber_Project;
class TIndentUpdateProject;

class TdmProject : public TMasterRecordDM {
public:
    // mode 0 one project, 1 project list, 2 editable project grid; projectID -1 a new project.
    TdmProject(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int projectID, int userID, int mode);
    ~TdmProject() override;

    void ConnectDatabase() { OpenData(); }
    // Saves the row being typed (nothing in browse state); then OnSetHandleForm with the key.
    void SaveProject();
    // Deletes the current project with its opening balance, budget, billing terms and jobs.
    void DeleteProject(bool commit = false);
    // Puts the row into edit unless it is inserted or edited already (before a pick writes it).
    void EditProject();
    // The parent chosen in the project search; the customer chosen in the person search.
    void SetParent(int projectID);
    void SetLinkedCustomer(int personID);
    // Whether ConnectDatabase registers the project events (the import turns it off).
    void SetRegisterEvents(bool v) { SetIgnoreEvent(!v); }

    TDMNotifyEvent OnProjectNoSetFocus, OnProjectNameSetFocus, OnEdtSubProjectSetFocus, OnFinishedDateSetFocus,
        OnPercentCompleteSetFocus;
    // The project list must be reread (a saved parent, another user's change).
    TDMNotifyEvent OnRefreshData;
    // Sender, the question; true clears the budget months outside the project's dates.
    std::function<bool(QObject* sender, const QString& question)> OnDeleteOutofRangeBudget;
    std::function<void(QObject* sender, int key)> OnSetHandleForm;

protected:
    // The same module over more columns of the project row: extraColumns are added to the
    // select (columns of PROJECT P), which reaches the row by "left join PROJECT P".
    TdmProject(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int projectID, int userID, int mode,
               const QString& extraColumns);
    // The columns the module writes; a descendant adds its own.
    virtual QStringList WrittenColumns() const;
    // Checks of a descendant before the row is posted, after the common ones.
    virtual void CheckKindBeforePost() {}
    // Work of a descendant inside the save, after the row and its tree are written.
    virtual void AfterPostKindWork(bool inserting) { (void)inserting; }
    void DefineFields() override;
    void BuildListSelect(QStringList& select) override;
    void SetNewRecordDefaults() override;
    void BeforeEditWork() override;
    void CheckBeforePost() override;
    void AfterPostWork(bool inserting) override;
    void CheckBeforeDelete() override;
    QString ConfirmDelText() const override;
    QString AuditNumber() const override;
    bool RestartAfterSave() const override { return true; }
    bool InsertOnOpen() const override;
    void EventRefresh() override;
    void EventWhileEditing() override;
    bool RefreshOnEvent(const QString& eventName) const override;
    QString DuplicateMessage() const override;
    QString DeleteErrorMessage(const EDatabaseError& error) const override;
    void SaveRolledBack() override;
    // The project's own rows go before it (its opening balance, terms, budget, jobs, tree place);
    // what refuses or fails on the way reaches RefuseDelete, which raises it as it came.
    void DeleteOwnRows(int key);
    // The budget months outside the project's dates: asked, then set to 0 (before the totals of
    // the budget are written into the project).
    virtual void CheckBudgetPeriods();
    [[noreturn]] virtual void RefuseDelete(std::exception_ptr error) { std::rethrow_exception(error); }
    QString Number() const;

private:
    // A project with sub-projects is refused: "Cannot delete <no>.<no> is parent Project !".
    void CheckNotParent();
    bool HasLedgerHistory(int projectID);
    void ParentChanged();
    void ParentNumberChanged();
    void CustomerNameChanged();
    void SplitParent(int parentID);
    void WriteBudgetTotals();
    [[noreturn]] void Refuse(const TDMNotifyEvent& focus, const QString& message);

    std::unique_ptr<TIndentUpdateProject> FTree;
    std::unique_ptr<TActivityNumber_Project> FNumbering;
    int FOldParent = -1;
    int FOldLevel = 0;
    bool FTreeLocked = false;
    bool FParentGuard = false, FCustomerGuard = false, FPercentRule = false, FFinishedRule = false;
    // The parent fields as they were before a header was made for the parent in this save.
    bool FHeaderMade = false;
    // the save that is running split the parent (two more rows changed)
    bool FSplitSaved = false;
    Variant FParentBeforeHeader;
    // the number the module proposed for the new row
    QString FProposedNumber;
};
