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
#include <vector>

class TIBEvents;
class TIBSQL;
class TIBTransaction;
class TPostAudit;
class TPostGL;
class TUpdateWODet;

class TResString;

// What a list is over: its table and the names the list, the filter and the delete read. Each
// member names its own once; the statements take the record's key as their one parameter.
struct TManufactureListKind {
    // A kind of record whose rows keep the record: the delete is refused naming that kind.
    struct TUsedBy {
        const char* Sql;
        const TResString* Kind;
    };
    const char* ListName;               // the list data set's name
    const char* Table;                  // the record's table
    const char* KeyColumn = "ID";
    const char* NumberColumn;           // the number the messages and the history name it by
    const char* DescriptionColumn = ""; // for the audit row; empty: none
    const char* DateColumn = "";        // the date the period check and the date filter read; empty: none
    const char* LineTable = "";         // the document's lines; empty: none
    const char* RightColumn;            // the user's right that deletes
    int TransactionType = 0;            // the deleted-transaction history's type; 0: none written
    std::vector<const char*> Events;    // the events that have the list read again
    const char* Select;                 // the list statement, "%1" where the filter's condition goes
    std::unique_ptr<TPostGL> (*Poster)();    // the row lock (and the journal of a posted document)
    std::unique_ptr<TPostAudit> (*Audit)() = nullptr;
    std::vector<TUsedBy> UsedBy = {};   // checked first, in order
    std::vector<const char*> Children = {}; // removed next, in order
    const char* RemovalText = "";       // the description the taken-back journal goes under
    // The refusal of a row others still refer to (given the row's number); none: "Cannot delete
    // %s" with the number and "It is used in transaction(s)".
    QString (*InUseMessage)(const QString& number) = nullptr;
    // A delete of a row no longer there is refused with "No Record To Delete" (else: nothing done).
    bool RefuseMissing = false;
};

class TManufactureListDataModule : public TAnchestorDataModule {
public:
    TManufactureListDataModule(const TDMPrerequisite& prerequisite, const TManufactureListKind& kind);
    ~TManufactureListDataModule() override;

    virtual void Connect();
    void Refresh();
    // Deletes the document and commits; false when the list shows no such document.
    bool DeleteAndCommit(int id);
    // The same inside the caller's transaction, which the caller commits or rolls back: a
    // refusal undoes only what the delete itself wrote.
    bool DeleteInTransaction(int id);
    virtual void ResetFilter();
    void EventAlert(const QString& eventName);

    bool CanDelete = true;
    bool RegisterEvents = true;
    bool FilterByDate = true;
    TDateTime DateFrom, DateTo;
    int WOID = -1;
    int WODetID = -1;
    // > 0: the list shows that one document only, whatever the filters.
    int KeyFilter = -1;
    // The list's order as the grid asks it (output column names of the list, "desc" allowed);
    // empty: the list's own order.
    QString OrderBy;
    // For tests: runs last before the delete's commit; what it throws stands for a refused commit.
    std::function<void()> OnBeforeCommit;

    TIBDataSet tblList;
    TIBSQL& MiscSQL();
    TIBTransaction* WorkTransaction() const { return FTransaction; }

protected:
    const TManufactureListKind& Kind() const { return FKind; }
    QString Table() const { return QString::fromLatin1(FKind.Table); }
    // The conditions of the filter now (the rows' alias is "r"): by default the date range.
    virtual QStringList Conditions() const;
    // "r.column" within the range, as dates.
    static QString DateRange(const QString& column, TDateTime from, TDateTime to);
    // 0 the active rows only, 1 the suspended only, anything else no condition.
    static QStringList SuspendedCondition(int filter);
    // What the member removes or takes back before its row goes, and brings up to date after:
    // by default the kind's refusals, then its children.
    virtual void BeforeDeleteRow(TIBSQL& q, int id, const QString& number);
    virtual void AfterDeleteRow(TIBSQL&, int) {}
    std::unique_ptr<TPostGL> MakePoster() const;
    int UserID() const { return FUserID; }

private:
    // False when the list does not show the document (held meanwhile, let go by the caller).
    bool DeleteDocument(int id);
    bool Delete(int id, bool commit);

    const TManufactureListKind& FKind;
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBSQL> FMiscSQL;
    TIBEvents* FEvents = nullptr;
    int FUserID;
    // What the document being deleted is called in a refusal: its description, else its number.
    QString FDeletedName;
};

// Releases and results: posted documents of the jobs of a work order.
class TProductionDocumentList : public TManufactureListDataModule {
public:
    TProductionDocumentList(const TDMPrerequisite& prerequisite, const TManufactureListKind& kind);
    ~TProductionDocumentList() override;

protected:
    QStringList Conditions() const override;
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
    void RemoveItemHistory(TIBSQL& q, int id, TDateTime date, const QString& number) override;
};

class TdmProdMatResults : public TProductionDocumentList {
public:
    explicit TdmProdMatResults(const TDMPrerequisite& prerequisite);

protected:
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
    QStringList Conditions() const override;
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
    QStringList Conditions() const override;
};

class TdmConvertionCosts : public TManufactureListDataModule {
public:
    explicit TdmConvertionCosts(const TDMPrerequisite& prerequisite);
    void ResetFilter() override;

    // 0 active, 1 suspended, 2 both.
    int SuspendedFilter = 2;

protected:
    QStringList Conditions() const override { return SuspendedCondition(SuspendedFilter); }
};

// Production departments and persons in charge: all rows, no filter.
class TdmProdDepartments : public TManufactureListDataModule {
public:
    explicit TdmProdDepartments(const TDMPrerequisite& prerequisite);
};

class TdmPersonsInCharge : public TManufactureListDataModule {
public:
    explicit TdmPersonsInCharge(const TDMPrerequisite& prerequisite);
};

// Product categories: all rows, no filter.
class TdmBOMCategories : public TManufactureListDataModule {
public:
    explicit TdmBOMCategories(const TDMPrerequisite& prerequisite);
};

// Conversion standard-cost adjustments: by adjustment date and by effective date, each range
// when on (at first the effective dates of this month); a delete takes the adjustment's lines
// and currency rates along.
class TdmConvStandardCostList : public TManufactureListDataModule {
public:
    explicit TdmConvStandardCostList(const TDMPrerequisite& prerequisite);
    // A list of another adjustment table of the same shape, its adjustment date in dateColumn.
    TdmConvStandardCostList(const TDMPrerequisite& prerequisite, const TManufactureListKind& kind, const char* dateColumn);
    void ResetFilter() override;

    bool FilterByEffectiveDate = true;
    TDateTime EffectiveFrom, EffectiveTo;

protected:
    QStringList Conditions() const override;

private:
    const char* FDateColumn = "StdCostDate";
};

// Item standard-cost adjustments: the same two ranges, on the adjustment date and the effective
// date; a delete takes the adjustment's lines and currency rates along.
class TdmItemStandardCostList : public TdmConvStandardCostList {
public:
    explicit TdmItemStandardCostList(const TDMPrerequisite& prerequisite);
};
