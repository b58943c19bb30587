#pragma once
// The project data module of the project card: one project of the table PROJECT of its kind
// (0 a general project, 1 a contractor project), opened by key (-1 a new one), saved, walked
// to the next or previous project of its kind and deleted with every row that belongs to it.
// It shares the save, delete, numbering and tree path of the simple-project module: the
// parent rules, the header split of a parent that carries postings, the subtree locks and the
// nested-set bounds, the budget months outside the project's dates and the budget totals.
//
// A save whose commit fails is rolled back, reported, and the row stays as it was typed.

#include "projects/ProjectDM.h"
#include "projects/ProjectFilter.h"
#include "rtl/Currency.h"

#include <QtCore/QList>
#include <memory>

class TProjectRab;
struct TRabProject;

// One billing term of a contractor project: at which progress of the work (job percentage)
// which share of the contract value (bill percentage) may be invoiced. Seq 0: not stored yet.
struct TProjectTerm {
    int Seq = 0;
    Currency JobPercentage;
    Currency BillPercentage;
    int LineNo = 0;
    // false while the stored term names no progress at all (neither a down payment nor a stage)
    bool ProgressEntered = true;
};

class TdmContractorProject : public TdmProject {
public:
    // typeOfProject: the kind of project created and offered as parent (0 general, 1 contractor).
    TdmContractorProject(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int projectID, int userID,
                         int typeOfProject);
    ~TdmContractorProject() override;

    // Binds and opens the project the module was created for.
    void SetupDataSets();
    // Opens another project (-1 a new one).
    void OpenProject(int id);

    // The number the project is saved under (the row's number).
    QString ProjectNo() const;
    // Puts the row into edit when the value differs, then stores it.
    void SetProjectNo(const QString& value);
    // The row into edit unless it is inserted or edited already.
    void EnsureProjectEdit() { EditProject(); }
    bool HasSubProjects();
    // The open project is a new one.
    bool IsNew() const;
    int TypeOfProject() const { return FTypeOfProject; }

    // The saves of the card; commit matters only in a caller's transaction (the module's own
    // transaction is committed by every save).
    void SaveData(bool commit);
    // Needs the create right.
    void SaveAndNew(bool commit);
    // The next, respectively the previous contractor project by key (whatever kind the module
    // was made for); past the last one a new project when the user may create one.
    void SaveAndNext(bool commit);
    void SaveAndPrevious(bool commit);
    void SaveAndReload(bool commit);

    // After each opening of the project.
    TDMNotifyEvent OnAfterOpenProject;
    // The finished flag changed (the percent complete or the flag itself).
    TDMNotifyEvent OnCheckedFinished;
    // After an opening: the number to show.
    TDMNotifyEvent OnSetProjectNo;
    // The caption of the card.
    TSetCaptionForm OnSetCaptionForm;
    // A yes/no question; true goes on.
    std::function<bool(QObject* sender, const QString& question)> OnGetToContinue;

    // The caption: "New Project", or "Project " and a blank before the number.
    QString Caption() const;

    // ---- the contractor header (kind 1)
    // PROJECTAMOUNT: the RAB, service, other, rounded and addendum amounts added up.
    void CalcProjectAmount();
    // The rounded amount that brings the RAB and service amounts to the total typed.
    void ApplyRoundedTotal(Currency total);
    // The four project accounts as the company's defaults (in a transaction of their own).
    void SaveAsDefaultAccounts();
    TDMNotifyEvent OnCustomerSetFocus, OnItemBillSetFocus, OnItemVendorSetFocus;
    // A foreign currency's rate was looked up for the owner: the window may ask the clerk for it.
    TDMNotifyEvent OnGetRate;
    // The owner's currency (-1: the company's own) and its name.
    int CurrencyID() const { return FCurrencyID; }
    QString CurrencyName();

    // Refuses an account the project may not use: kind 0 in process, 1 advance revenue,
    // 2 sales, 3 cost of goods sold, 4 variance.
    void ValidateProjectAccount(int kind, const QString& account);
    // Refuses an item that cannot be a project's bill or sub-contract item.
    void CheckBillItem(const QString& itemNo);
    // Refuses the fixed-RAB mark taking the value.
    void CheckFixedRABChange(bool fixed);
    // The filter the project list reads its condition from.
    TFilterProject& Filter() { return FFilter; }

    // The contract before its other amounts (RAB plus service), and the owner's first tax on the
    // project amount (0 when the owner has none); both follow the row as it is typed (the
    // calculated fields TOTAL and PPNAMOUNT show them).
    Currency Total() const;
    Currency PPNAmount() const;
    // The owner has a first tax (the tax is shown then).
    bool OwnerTaxed() const { return FHasTax; }

    // ---- pick lists of the header, as the fields offer them: a value already chosen stays in
    // its list even when it no longer qualifies.
    struct TPick {
        QString Code; // the key: project ID, customer ID, account or item number
        QString Number;
        QString Name;
    };
    // Projects of the module's kind that may be the master: not suspended, not the project.
    QList<TPick> MasterProjects();
    // Active customers (Number the customer number).
    QList<TPick> Owners();
    // The accounts a project account may take: kind 0 in process, 1 advance revenue, 2 sales,
    // 3 cost of goods sold (leaf, active accounts of the kind's types and currency).
    QList<TPick> ProjectAccounts(int kind);
    // Active non-inventory items without sub-items, the reserved items left out.
    QList<TPick> BillItems();
    // Another clerk changed what the pick lists offer (an item, a customer, an account or a
    // project): the lists are to be read again. A new contractor project lets go of a bill item
    // or project account that left its list meanwhile (suspended, made a parent, of another
    // type); a saved project keeps its own.
    TDMNotifyEvent OnRefreshLookups;

    // ---- the RAB and the budget (kind 1), kept with the project and written by its save
    TProjectRab& Rab() { return *FRab; }
    const TProjectRab& Rab() const { return *FRab; }

    // ---- memorized projects (type 25): the RAB and the header's items and accounts
    // Stores the saved project as a memorized transaction; its ID.
    int Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator);
    QByteArray MemorizedDocument() const;
    // Appends the RAB of each memorized project and takes its bill and sub-contract items and
    // accounts where the project has none; every line passes the rules of a typed one. A copy
    // refused on its way stops there: what it copied before the refusal stays in the open
    // project, unsaved. Job lines with a negative quantity are passed over and told once
    // through OnMinusQty (also when the copy was refused later).
    void CopyFromMemorized(const QStringList& memorizeNos);
    TDMNotifyEvent OnMinusQty;

    // ---- another user's save of the open project: the database's event of the project marks
    // it, and the next edit reads it again first (told through OnReloaded when the notice is on).
    bool ChangedByOthers() const { return FChangedByOthers; }
    void SetShowReloadNotice(bool on) { FShowReloadNotice = on; }
    TDMNotifyEvent OnReloaded;

    // ---- the billing terms (kind 1), kept with the project and written by its save
    const QList<TProjectTerm>& Terms() const { return FTerms; }
    // A new term after the others, with the checks of a term; the project goes into edit.
    void AddTerm(Currency jobPercentage, Currency billPercentage);
    // A term changed or deleted: refused while an invoice of the owner bills it.
    // progressEntered false: the progress cell was left empty, and the term is stored without one
    void ChangeTerm(int index, Currency jobPercentage, Currency billPercentage, bool progressEntered = true);
    void DeleteTerm(int index);
    // The bill percentage a new term at 100% progress gets: what the stored terms with
    // progress leave of 100 (0 when they reach it).
    Currency DefaultBillPercentage();
    // The checks of all terms together, run by the save.
    void CheckBillingTotals() const;
    // The invoice of the owner that bills the term; 0 when none.
    int GetTermInvoiceID(int index);

protected:
    void DefineFields() override;
    void SetNewRecordDefaults() override;
    void BeforeEditWork() override;
    QStringList WrittenColumns() const override;
    void CheckKindBeforePost() override;
    void AfterPostKindWork(bool inserting) override;
    void EventReceived(const QString& eventName) override;
    // The tables of the pick lists reopen nothing: only the project's own events do.
    bool RefreshOnEvent(const QString& eventName) const override;
    // A delete refused on its way (a document or voucher that uses the project, a row of another
    // table that names it): "Cannot delete Project No <number>" and "It is used in transaction(s)"
    // on two lines; a row another user holds with the lock message. Nothing stays deleted.
    [[noreturn]] void RefuseDelete(std::exception_ptr error) override;
    // A general project's budget rows of years before its start or after its finish, and the
    // amounts of its first and last years outside its months: asked once (yes when nobody is
    // there to ask), then the rows deleted and the months set to 0.
    void CheckBudgetPeriods() override;
    QString DeleteErrorMessage(const EDatabaseError& error) const override;

private:
    QString UsedInTransactions() const;
    // A new project left as it was opened.
    bool Untouched() const;
    // The version of the project row as it was read or saved here.
    void NoteRowVersion();
    qint64 FRowVersion = -1;
    bool Contractor() const { return FTypeOfProject == 1; }
    void LoadTerms();
    // The term's checks against its neighbours (index -1: a new term after the others).
    void CheckTerm(int index, Currency jobPercentage, Currency billPercentage) const;
    // Refuses while a sales invoice refers to the project (seq > 0: to that term; byCustomer:
    // an invoice of the owner).
    void CheckSalesInvoiceExists(int seq, bool byCustomer, const QString& what);
    void SetProjectCurrency(int currencyID);
    // The currency of an owner's currency ID (-1: the company's own).
    int OwnerCurrency(int currencyID);
    // Clears an advance-revenue account the owner's currency no longer allows.
    void RecheckPddAccount();
    int FTypeOfProject;
    QList<TProjectTerm> FTerms;
    // A sales invoice of the owner refers to the project (noted when editing begins).
    void CheckNotInvoiced(const QString& what) const;
    bool FInvoiced = false;
    TFilterProject FFilter;
    bool FAmountGuard = false;
    // while the owner's change writes its number (not typed by the clerk)
    bool FOwnerNumberGuard = false;
    int FCurrencyID = -1;
    // The owner's first tax rate (0 without one), read with the owner.
    void ReadOwnerTax();
    Currency FTaxRate;
    bool FHasTax = false;
    int FPriceLevel = 0;
    // The rate the RAB's prices stand in: the project's rate as last read or changed.
    Currency FRabRate = Currency(1);
    std::unique_ptr<TProjectRab> FRab;
    TRabProject RabProject() const;
    // The RAB, addendum and budget amounts into the project's columns.
    void RabAmountsChanged();
    // The open project's own event ("PROJECTDATA" and its key, 0 for a new one), followed on
    // the module's listener.
    void FollowOpenProject();
    void RecordEventReceived(const QString& eventName) override;
    bool FChangedByOthers = false;
    bool FShowReloadNotice = false;
    QList<TPick> Picks(const QString& sql, const QVariantList& values);
    // The lists as they qualify, with or without the value chosen already.
    QList<TPick> AccountPicks(int kind, bool withChosen);
    QList<TPick> BillItemPicks(bool withChosen);
    // Clears the column (the row into edit first) when its value is none of offered.
    void ClearGone(const QString& column, const QList<TPick>& offered);
};
