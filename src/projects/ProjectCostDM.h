#pragma once
// Labour costs: the non-material costs of contractor work (table ProjectCost), each with its
// number, name, unit, direct or indirect kind, default price and cost and the ledger accounts its
// use is booked to. In single mode the module holds one item (a new one for ID -1) that the card
// edits and saves; in list mode it holds the items the filter passes, grouped under their expense
// account for the list window. An item in use by price analyses, jobs, budgets or material in use
// cannot be deleted; its adjustment lines go with it.

#include "projects/LabourCostSession.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <utility>
#include <vector>

class TIBDatabase;
class TIBSQL;
class TIBTransaction;

// The list's filter: status, kind and expense account.
class TFilterCost {
public:
    bool Suspended = false;
    bool Indirect = true;
    bool Direct = true;
    bool Active = true;
    QString ExpenseAccount;

    void SetSuspended(bool v) { Suspended = v; }
    void SetIndirectCost(bool v) { Indirect = v; }
    void SetDirectCost(bool v) { Direct = v; }
    void SetActive(bool v) { Active = v; }
    void SetExpenseAccount(const QString& v) { ExpenseAccount = v; }
    // The condition of the list's select ("1=1" when nothing restricts).
    QString GetWhereClause() const;
    // Something restricts the list.
    bool Restricts() const;
};

// One labour cost as the card edits it.
struct TProjectCostRecord {
    int ID = 0;
    QString ProjectCostNo;
    QString Description;
    int CostType = 0;   // 0 direct, 1 indirect
    int Suspended = 0;
    QString ExpenseAccount;
    QString PrepaidAccount;
    QString Unit;
    Currency DefaultPrice;
    Currency DefaultCost;
    QString ExpenseAccountName;
};

// One row of the list: an account heading (ID 0, Seq 0) or an item (Seq 1 under a heading, 0
// when it has no expense account).
struct TProjectCostListRow {
    int ID = 0;
    QString ProjectCostNo;
    QString Description;
    QString StrType;
    QString StrStatus;
    int Seq = 0;
    // The number as the list shows it: two blanks before an item under a heading.
    QString DisplayNo() const { return Seq == 1 ? QStringLiteral("  ") + ProjectCostNo : ProjectCostNo; }
};

class TdmProjectCost : public TLabourCostSession {
public:
    TdmProjectCost(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int costID, int userID,
                   bool listMode);
    ~TdmProjectCost() override;

    void ConnectDatabase();
    // Reopens: single mode the item (-1 a new one), list mode the filtered list.
    void OpenProjectCost(int id);
    // Saves the item being edited (nothing when it is not); commits when asked. A refused save or
    // commit leaves the item as it was typed, still to be saved. True when it saved.
    bool SaveProjectCost(bool commit);
    void SaveAndNew(bool commit);
    // Deletes the item of the list's current row (list mode) or the open item.
    void DeleteProjectCost(bool commit);
    // The item's accounts become the company's default accounts of new labour costs; in the
    // given transaction, else in one of its own committed at once.
    void SaveAsDefaultAccounts(TIBTransaction* transaction = nullptr);

    // ---- the card's edits: each begins the edit of a stored item (its right and row lock) and
    // refuses a wrong value with the message of its rule, the item unchanged.
    void SetProjectCostNo(const QString& v);
    void SetDescription(const QString& v);
    void SetUnit(const QString& v);
    void SetCostType(int v);
    void SetSuspended(bool v);
    void SetDefaultPrice(Currency v);
    void SetDefaultCost(Currency v);
    void SetExpenseAccount(const QString& v);
    void SetPrepaidAccount(const QString& v);
    // The edit of a stored item begins: the right to edit and the row lock (another user holding
    // it refuses at once).
    void BeginEdit();

    const TProjectCostRecord& Record() const { return FRecord; }
    bool Editing() const { return FLocked || FNew; }
    bool IsNew() const { return FNew; }
    bool Modified() const { return FModified; }
    bool ListMode() const { return FListMode; }

    // The accounts the two account fields offer (number, name).
    std::vector<std::pair<QString, QString>> GLAccounts;
    // List mode: the list and the expense accounts its filter offers.
    std::vector<TProjectCostListRow> List;
    std::vector<std::pair<QString, QString>> ExpenseAccounts;
    int ListIndex = -1;
    TFilterCost Filter;
    QString SortField = QStringLiteral("ProjectCostNo");

    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void()> OnCostNoSetFocus;
    // A question (text); true for Yes.
    std::function<bool(const QString&)> OnMessageUser;
    std::function<void()> OnPlaySound;
    // Asked inside the delete when labour-cost adjustments (their numbers) hold lines of the
    // item, which would go with it; false leaves everything as it was. Unset: they go.
    std::function<bool(const QStringList& adjustmentNos)> OnConfirmDeleteAdjustments;

    // The database announced an event of that name.
    void EventAlert(const QString& eventName);

private:
    void OpenList();
    void OpenSingle(int id);
    void NewRecord();
    void LoadAccounts();
    void CheckAccount(const QString& account);
    void CheckBeforePost();
    void WriteRecord(TIBSQL& q);
    void AskDefaultAccounts();
    void Caption();
    void ReadRights();

    bool FListMode;
    int FID;
    TProjectCostRecord FRecord;
    TProjectCostRecord FStored;   // as it was opened (the audit's old values)
    QString FProposedNo;
    bool FNew = false;
    bool FModified = false;
    bool FRightDelete = false;
};
