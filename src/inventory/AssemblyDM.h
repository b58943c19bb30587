#pragma once
// A grouping: an item of type 3 that stands for a fixed set of member items with quantities,
// kept as its ITEM row, its GROUPDET members and the commission rules of ITEMCOMISSION. The
// group's own values (number, description, five selling prices, unit, sales accounts, tax
// codes, suspended, prices calculated from the members, members printed on invoices) are held
// here while the window edits them; saving writes the row (with a transaction ID the first
// time), the members in their order, the commissions and the audit trail, and commits, or
// writes nothing.

#include "core/DocumentSession.h"
#include "rtl/Currency.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBSQL;
class TIBTransaction;

struct TGroupMember {
    QString ItemNo;
    QString Description;
    QString ItemUnit;
    Currency Quantity;
    int Seq = -1;   // -1: a new member, numbered at save
};

struct TGroupCommission {
    int ComissionID = 0;
    QString Code;
    QString Description;
};

class TdmAssembly : public TDocumentSession {
public:
    // An empty group number (or "-1") opens a new group.
    TdmAssembly(QObject* owner, int userID, const QString& groupNo, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmAssembly() override;

    void ConnectDatabase();
    void OpenGroup(const QString& groupNo);
    void SaveGroup();
    // Save, then the grouping before or after this one by transaction ID (a new one when none).
    void PreviousGroup();
    void NextGroup();
    void SetPrintMembers(bool v) { FPrintMembers = v; }
    bool PrintMembers() const { return FPrintMembers; }
    void RefreshCommissions();

    // The member checks of the grid: the item exists, is not suspended and no parent, is not
    // the group itself, and its own members do not name this group.
    void CheckMemberItem(const QString& itemNo);
    void CheckGroupCycle(const QString& itemNo, const QString& groupNo);
    // Appends a member after its checks (its unit and description from the item).
    void AddMember(const QString& itemNo, Currency quantity);
    void DeleteMember(int i);
    // A member line typed in the grid: its item (unit and description follow), quantity, unit.
    void SetMemberItem(int i, const QString& itemNo);
    void SetMemberQuantity(int i, Currency quantity);
    void SetMemberUnit(int i, const QString& unit);
    QStringList ItemUnits(const QString& itemNo);

    // Commission rules: by their code (a rule reckoned from the item's own sales).
    void AddCommission(const QString& code);
    void SetCommissionCode(int i, const QString& code);
    void DeleteCommission(int i);
    QString CommissionCode(int comissionID);

    // The accounts a sales account may be (by name): (account, name, type).
    struct TAccount {
        QString Account;
        QString Name;
        int Type = 0;
    };
    std::vector<TAccount> Accounts();
    void SetAccount(const QString& field, const QString& account);
    bool UserHasRight(const QString& column);

    bool NewGroup() const { return FNewGroup; }
    // Whether the group differs from what was opened or last saved (whatever marked it changed).
    bool IsModified() const { return StateText() != FStateAtOpen; }
    void SetModified() { FModified = true; }
    QString CurrentGroupNo() const { return FCurrentGroupNo; }
    // The last save was refused because another clerk had changed the group: it was read again.
    bool Reloaded() const { return FReloaded; }
    int TransactionID() const { return FTransactionID; }

    QString ItemNo;
    QString Description;
    QString SalesAccount, SalesReturnAccount, SalesDiscountAccount;
    QString TaxCodes;
    Currency UnitPrice;
    // UNITPRICE2 .. UNITPRICE5.
    std::array<Currency, 4> OtherPrices{};
    QString Unit1;
    bool Suspended = false;
    // The group's price is reckoned from its members' prices (IMPORTDUTY_TYPE).
    bool AutoCalc = false;
    std::vector<TGroupMember> Members;
    std::vector<TGroupCommission> Commissions;
    bool InformRefreshToUser = false;

    std::function<void(const QString&)> OnFocusField;
    // Asked when an account is not of the type a sales account usually is; false ends silently.
    std::function<bool(const QString&)> OnUserWarning;
    std::function<void(const QString&)> OnSetCaptionForm;
    // Whether the company keeps several units; keep focus: the window restores its focus after.
    std::function<void(bool multiUnit, bool keepFocus)> OnSetMultiUnit;
    std::function<void()> OnPlaySound;
    // Another user changed the accounts: the window's account lists are read again.
    std::function<void()> OnAccountsChanged;
    // The group was read again for another user's change before the clerk's change: the window
    // shows it anew.
    std::function<void()> OnReloaded;
    bool IsRegisterEvent = true;
    class TIBEvents* Events() const { return FEvents; }
    // Another user changed the group's item, or a member's item (or renumbered an item), since
    // the group was read. Taken when the clerk's next change begins (CheckChanged, which every
    // change of the module runs and the window runs before a change of the group's own values);
    // a member's item changed while the group is being changed stops its save.
    bool GroupChangedByOther() const { return FGroupChanged; }
    bool MembersChangedByOther() const { return FMembersChanged; }
    void CheckChanged();

private:
    void Fail(const QString& field, const QString& message);
    void RollBackOwnTransaction();
    void CheckSalesAccount(const QString& account, const QString& caption, const QString& field);
    void CheckAccountUsable(const QString& account);
    void Caption();
    void LoadRights();
    void OpenByTransactionID(int transactionID);
    void SaveIfChanged();
    QString CommissionDescription(int comissionID);
    // Everything the save writes of the group, as one text.
    QString StateText() const;
    bool StoredGroupChanged();
    QString FStateAtOpen;

    QString FGroupNo;
    QString FCurrentGroupNo;
    QString FDescriptionAtOpen;
    int FTransactionID = 0;
    int FNextSeq = 0;
    bool FNewGroup = true;
    bool FLocked = false;
    bool FPrintMembers = false;
    bool FModified = false;
    bool FReloaded = false;
    void RegisterEvents();
    void RegisterGroupEvents();
    void EventAlert(const QString& eventName);
    class TIBEvents* FEvents = nullptr;
    bool FGroupChanged = false;
    bool FMembersChanged = false;
};
