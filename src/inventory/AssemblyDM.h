#pragma once
// A grouping: an item of type 3 that stands for a fixed set of member items with quantities,
// kept as its ITEM row and its GROUPDET members. Saving writes the row (with a transaction ID
// the first time), the members in their order, and commits.

#include "rtl/Currency.h"

#include <QtCore/QObject>
#include <QtCore/QString>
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
};

class TdmAssembly : public QObject {
public:
    // An empty group number (or "-1") opens a new group.
    TdmAssembly(QObject* owner, int userID, const QString& groupNo, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmAssembly() override;

    void ConnectDatabase();
    void OpenGroup(const QString& groupNo);
    void SaveGroup();
    void PreviousGroup();
    void NextGroup();
    void SetPrintMembers(bool v) { FPrintMembers = v; }

    // The member checks of the grid: the item exists and is no parent, is not the group
    // itself, and its own members do not name this group.
    void CheckMemberItem(const QString& itemNo);
    void CheckGroupCycle(const QString& itemNo, const QString& groupNo);
    // Appends a member after its checks (its unit and description from the item).
    void AddMember(const QString& itemNo, Currency quantity);
    void DeleteMember(int i);

    bool NewGroup() const { return FNewGroup; }
    QString ItemNo;
    QString Description;
    QString SalesAccount, SalesReturnAccount, SalesDiscountAccount;
    QString TaxCodes;
    Currency UnitPrice;
    std::vector<TGroupMember> Members;

    std::function<void(const QString&)> OnFocusField;
    // Asked when an account is not of the type a sales account usually is; false ends silently.
    std::function<bool(const QString&)> OnUserWarning;
    std::function<void(const QString&)> OnSetCaptionForm;

private:
    void Fail(const QString& field, const QString& message);
    void CheckSalesAccount(const QString& account, const QString& caption, const QString& field);

    int FUserID;
    QString FGroupNo;
    QString FCurrentGroupNo;
    bool FNewGroup = true;
    bool FLocked = false;
    bool FPrintMembers = false;
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBSQL> FQ;
};
