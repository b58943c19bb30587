#pragma once
// The list modules of the production documents and masters: work orders, bills of materials,
// conversion costs, material releases, product results, production departments and persons in
// charge. Each shows the rows its filters ask for, is read again when the database announces a
// change of its table, and deletes one whole document: the right checked, the row held, what
// still uses it refused by name, its children removed (for releases and results: its work order
// held, its item history and journal taken back, its jobs' standing and their results' costs
// brought up to date), the audit row and the deleted-transaction history written, and the commit;
// a failure anywhere leaves all of the document as it was.

#include "core/AnchestorDataModule.h"
#include "data/IBCustomDataSet.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

class TIBEvents;
class TIBSQL;
class TIBTransaction;
class TPostAudit;
class TPostGL;
class TUpdateWODet;

class TManufactureListDataModule : public TAnchestorDataModule {
public:
    explicit TManufactureListDataModule(const TDMPrerequisite& prerequisite);
    ~TManufactureListDataModule() override;

    virtual void Connect();
    void Refresh();
    // Deletes the document and commits; false when there was none.
    bool DeleteAndCommit(int id);
    virtual void ResetFilter();
    void EventAlert(const QString& eventName);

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
    // What a member names: its table, key, number, description and date columns, its line table,
    // the transaction-history type (0: none), the right that deletes, the events it follows.
    QString Table, KeyColumn = QStringLiteral("ID"), NumberColumn, DescriptionColumn, DateColumn, LineTable, RightColumn;
    int TransactionType = 0;
    QStringList EventNames;
    // The list statement with "%1" where the filter's condition goes.
    virtual QString ListSelect() const = 0;
    // The conditions of the filter now (the rows' alias is "r").
    virtual QStringList Conditions() const;
    // The row lock (and, for posted documents, the journal deletion) of the document kind.
    virtual std::unique_ptr<TPostGL> MakePoster() const = 0;
    virtual std::unique_ptr<TPostAudit> MakeAudit() const { return nullptr; }
    // What the member removes or takes back before its row goes, and brings up to date after.
    virtual void BeforeDeleteRow(TIBSQL& q, int id, const QString& number) = 0;
    virtual void AfterDeleteRow(TIBSQL&, int) {}
    // Refuses the delete, naming the kind of document, when a row of it uses the record.
    void RefuseWhenUsed(TIBSQL& q, const QString& sql, int id, const QString& number, const QString& kind);
    int UserID() const { return FUserID; }

private:
    void DeleteDocument(int id);

    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBSQL> FMiscSQL;
    TIBEvents* FEvents = nullptr;
    int FUserID;
};

// Releases and results: posted documents of the jobs of a work order.
class TProductionDocumentList : public TManufactureListDataModule {
public:
    explicit TProductionDocumentList(const TDMPrerequisite& prerequisite);
    ~TProductionDocumentList() override;

protected:
    // Takes the document's item history back (its lines withdrawn).
    virtual void RemoveItemHistory(TIBSQL& q, int id, TDateTime date, const QString& number) = 0;
    void BeforeDeleteRow(TIBSQL& q, int id, const QString& number) override;
    void AfterDeleteRow(TIBSQL& q, int id) override;

private:
    std::unique_ptr<TUpdateWODet> FJobs;
};

class TdmMaterialReleases : public TProductionDocumentList {
public:
    explicit TdmMaterialReleases(const TDMPrerequisite& prerequisite);

protected:
    QString ListSelect() const override;
    std::unique_ptr<TPostGL> MakePoster() const override;
    void RemoveItemHistory(TIBSQL& q, int id, TDateTime date, const QString& number) override;
};

class TdmProdMatResults : public TProductionDocumentList {
public:
    explicit TdmProdMatResults(const TDMPrerequisite& prerequisite);

protected:
    QString ListSelect() const override;
    std::unique_ptr<TPostGL> MakePoster() const override;
    void RemoveItemHistory(TIBSQL& q, int id, TDateTime date, const QString& number) override;
};

class TdmWOList : public TManufactureListDataModule {
public:
    explicit TdmWOList(const TDMPrerequisite& prerequisite);
    void ResetFilter() override;

    int PersonInChargeID = -1;
    int ProdDepartmentID = -1;
    bool FilterByWODate = true;
    TDateTime WODateFrom, WODateTo;
    bool FilterByExpectedDate = false;
    TDateTime ExpectedDateFrom, ExpectedDateTo;
    bool ShowOnProcess = true;
    bool ShowClosed = false;

protected:
    QString ListSelect() const override;
    QStringList Conditions() const override;
    std::unique_ptr<TPostGL> MakePoster() const override;
    std::unique_ptr<TPostAudit> MakeAudit() const override;
    void BeforeDeleteRow(TIBSQL& q, int id, const QString& number) override;
};

class TdmBOMList : public TManufactureListDataModule {
public:
    explicit TdmBOMList(const TDMPrerequisite& prerequisite);
    void ResetFilter() override;

    int CategoryID = -1;
    QString ItemNoFilter;
    // 0 active bills only, 1 suspended only, anything else all.
    int SuspendedFilter = 0;

protected:
    QString ListSelect() const override;
    QStringList Conditions() const override;
    std::unique_ptr<TPostGL> MakePoster() const override;
    std::unique_ptr<TPostAudit> MakeAudit() const override;
    void BeforeDeleteRow(TIBSQL& q, int id, const QString& number) override;
};

class TdmConvertionCosts : public TManufactureListDataModule {
public:
    explicit TdmConvertionCosts(const TDMPrerequisite& prerequisite);
    void ResetFilter() override;

    // 0 active, 1 suspended, 2 both.
    int SuspendedFilter = 2;

protected:
    QString ListSelect() const override;
    QStringList Conditions() const override;
    std::unique_ptr<TPostGL> MakePoster() const override;
    std::unique_ptr<TPostAudit> MakeAudit() const override;
    void BeforeDeleteRow(TIBSQL& q, int id, const QString& number) override;
};

class TdmProdDepartments : public TManufactureListDataModule {
public:
    explicit TdmProdDepartments(const TDMPrerequisite& prerequisite);

protected:
    QString ListSelect() const override;
    QStringList Conditions() const override { return {}; }
    std::unique_ptr<TPostGL> MakePoster() const override;
    std::unique_ptr<TPostAudit> MakeAudit() const override;
    void BeforeDeleteRow(TIBSQL& q, int id, const QString& number) override;
};

class TdmPersonsInCharge : public TManufactureListDataModule {
public:
    explicit TdmPersonsInCharge(const TDMPrerequisite& prerequisite);

protected:
    QString ListSelect() const override;
    QStringList Conditions() const override { return {}; }
    std::unique_ptr<TPostGL> MakePoster() const override;
    std::unique_ptr<TPostAudit> MakeAudit() const override;
    void BeforeDeleteRow(TIBSQL& q, int id, const QString& number) override;
};
