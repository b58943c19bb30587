#pragma once
// The list modules of material releases and product results: the documents of a date range, a
// work order or one of its jobs, read again when their table changes, and the delete of one whole
// document. A delete checks the right, holds the document and its work order, takes its item
// history and its journal back, removes its lines and header, brings its jobs' standing up to
// date, writes the deleted-transaction history and commits; a failure anywhere leaves all of the
// document as it was.

#include "core/AnchestorDataModule.h"
#include "data/IBCustomDataSet.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>

#include <functional>
#include <memory>

class TIBSQL;
class TIBTransaction;
class TPostGL;

class TManufactureListDataModule : public TAnchestorDataModule {
public:
    explicit TManufactureListDataModule(const TDMPrerequisite& prerequisite);
    ~TManufactureListDataModule() override;

    virtual void Connect();
    void Refresh();
    // Deletes the document and commits; false when there was none.
    bool DeleteAndCommit(int id);
    void ResetFilter();

    bool CanDelete = true;
    bool RegisterEvents = true;
    bool FilterByDate = true;
    TDateTime DateFrom, DateTo;
    int WOID = -1;
    int WODetID = -1;
    // For tests: runs last before the delete's commit; what it throws stands for a refused commit.
    std::function<void()> OnBeforeCommit;

    TIBDataSet tblList;
    TIBSQL& MiscSQL();
    TIBTransaction* WorkTransaction() const { return FTransaction; }

protected:
    // What a member names: its table, key, number and date columns, its line table, the
    // transaction-history type, the right that deletes, the item-history kind.
    QString Table, NumberColumn, DateColumn, LineTable, RightColumn, LockTable;
    int TransactionType = 0;
    virtual QString ListSelect() const = 0;
    // The row lock and journal deletion of the document kind.
    virtual std::unique_ptr<TPostGL> MakePoster() const = 0;
    // Takes the document's item history back (its lines withdrawn).
    virtual void RemoveItemHistory(TIBSQL& q, int id, TDateTime date, const QString& number) = 0;

private:
    void DeleteDocument(int id);

    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBSQL> FMiscSQL;
    int FUserID;
};

class TdmMaterialReleases : public TManufactureListDataModule {
public:
    explicit TdmMaterialReleases(const TDMPrerequisite& prerequisite);

protected:
    QString ListSelect() const override;
    std::unique_ptr<TPostGL> MakePoster() const override;
    void RemoveItemHistory(TIBSQL& q, int id, TDateTime date, const QString& number) override;
};

class TdmProdMatResults : public TManufactureListDataModule {
public:
    explicit TdmProdMatResults(const TDMPrerequisite& prerequisite);

protected:
    QString ListSelect() const override;
    std::unique_ptr<TPostGL> MakePoster() const override;
    void RemoveItemHistory(TIBSQL& q, int id, TDateTime date, const QString& number) override;
};
