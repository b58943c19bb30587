#pragma once
// The common part of the item and account data modules as far as the shared routines use
// them: one record of a tree-shaped master list at a time in a dataset, saved with its
// transaction history entry and its place in the tree. The module works in the caller's
// transaction when one is given (and then never commits), else in its own
// ("read_committed", "rec_version", "nowait").

#include "AnchestorDataModule.h"
#include "IndentUpdate.h"

#include <QtCore/QString>
#include <memory>
#include <vector>

class TIBDataSet;
class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TDataSet;

class TTreeRecordModule : public TAnchestorDataModule {
public:
    ~TTreeRecordModule() override;

    // Binds the dataset and statements to the database and the working transaction, starts
    // that transaction when idle and opens the current record.
    void Attach();
    // Posts the inserted or edited record: a new one first gets its transaction ID, then the
    // tree is kept in order. A duplicate key raises MSG_ERROR_KEY_VIOLATE_1 with the key, a
    // row held by another user MSG_LOCKCONFLICT. Commits only its own transaction; a failure
    // undoes everything the save wrote and leaves the record in its insert or edit with the
    // values typed, so that saving again writes it.
    void Save();
    // Reopens the current record; "No data found" when it has gone.
    void Refresh();

    const QString& CurrentKey() const { return FCurrentKey; }
    void SetCurrentKey(const QString& key) { FCurrentKey = key; }
    TDataSet& Records();
    TIBTransaction* WorkTransaction() const;
    // The last failed save was refused because another record already has the key (the
    // record's own post, not work that followed it).
    bool KeyTakenAtPost() const { return FKeyTakenAtPost; }

protected:
    // Work of a kind inside the save's savepoint: checks (and changes) before the post, and the
    // work that follows it. A failure in either undoes the whole save.
    virtual void BeforePostWork(TIBSQL& q, bool inserting) { (void)q; (void)inserting; }
    virtual void AfterPostWork(TIBSQL& q, bool inserting) { (void)q; (void)inserting; }
    // The savepoint of a failed save was rolled back: state the kind kept of rows the save had
    // written (gone now) is put back.
    virtual void SaveRolledBack() {}
    TIBSQL& SQL() { return *FSQL; }
    TIBTransaction* OwnTransaction() const { return FOwnTransaction.get(); }
    TIBDatabase* Database() const { return FDatabase; }
    int UserID() const { return FUserID; }

    TTreeRecordModule(QObject* owner, const TTreeColumns& columns, int historyKind, const QString& selectList,
                      int userID, const QString& key, TIBTransaction* transaction, TIBDatabase* database,
                      TIndentUpdateStr& tree);

private:
    void ResumeAfterFailedSave(bool inserting, const std::vector<Variant>& typed);

    TTreeColumns FColumns;
    int FHistoryKind;
    int FUserID;
    QString FCurrentKey;
    TIBDatabase* FDatabase;
    TIBTransaction* FOutsideTransaction;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBDataSet> FRecords;
    std::unique_ptr<TIBSQL> FSQL;
    TIndentUpdateStr& FTree;
    QVariant FOldParent;
    int FOldIndent = 0;
    bool FKeyTakenAtPost = false;
};
