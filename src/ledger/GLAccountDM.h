#pragma once
// The chart-of-accounts data module: creates, changes, lists and deletes the accounts of
// GLACCNT. One account at a time in tblGLAccnt (card mode and the program's own accounts), the
// whole chart with balances in the list dataset. It keeps the account tree, ties account types
// to currencies, protects accounts in use or named as default accounts, keeps the opening
// balance of an account in a journal voucher of its own (GLAccntOBList) and writes the
// transaction history (kind 10). Everything a save does runs in one savepoint of the working
// transaction: a failure anywhere leaves nothing behind and the record as the clerk typed it.
// The module talks to its owner only through the events below; it never shows a dialog.

#include "core/ActivityNumber.h"
#include "core/TreeRecordModule.h"
#include "ledger/AccountIndentUpdate.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include "rtl/ResString.h"

#include <functional>
#include <memory>

class TIBDataSet;
class TIBEvents;
class TPostAudit;

// The account windows' messages (English defaults; the message tables translate them).
namespace GLAccountText {
extern TResString PARENT_GONE;      // "%s has been changed/deleted by other users.\n\rAny changes will be ..."
extern TResString USED_IN_DEFAULT;  // "%s used in Default Account"
extern TResString USED_IN_TAX;      // "%s used in Tax"
extern TResString SUSPENDED_HINT;   // the hint of the card's suspension box
extern TResString INVALID_TYPE;     // "%s is invalid for account type !"
extern TResString DELETE_SURE;      // "Are you sure you want to delete %s ?"
extern TResString TYPE_HAS_HISTORY; // "Cannot change account type, this account already has transaction(s)"
extern TResString BALANCE_NOT_HERE; // "Balance for this Account type cannot be filled here !"
extern TResString BALANCE_DATE;     // "At date current balance cannot less than %s."
extern TResString CANNOT_EDIT_BALANCE; // "Cannot Edit Balance 'Cause This Account Used Another Transaction"
// The text after a warning that asks whether to go on (on a line of its own).
QString ContinueAsk();
}

class TdmGLAccount : public TTreeRecordModule {
public:
    // mode 0: the account card; 1: the list of the whole chart; 16: accounts made by the
    // program (opening balance, retained earnings).
    TdmGLAccount(QObject* owner, int mode, int userID, const QString& accountNo, TIBTransaction* transaction,
                 TIBDatabase* database);
    ~TdmGLAccount() override;

    void AttachDatabase(bool attach);
    // Posts the account being edited or inserted with its checks, tree place and opening
    // balance, and commits the own transaction. Nothing in browse state.
    void SaveAccount();
    void RefreshAccounts();
    void SetCurrentAccount(const QString& account) { SetCurrentKey(account); }
    int Mode() const { return FMode; }
    TDataSet& tblGLAccnt() { return Records(); }
    // The module's statement, on its working transaction (started when idle).
    TIBSQL& Statement();
    TIndentUpdateAccount& IndentUpdate() { return FIndentUpdate; }

    // ---- the card's operations
    // A new account with the suggested number (or AccountNo when OpenAsInsert): needs COAC.
    void NewAccount();
    // Starts the edit of the loaded account: COAE, the row lock, the remembered values.
    void EditAccount();
    // Deletes the loaded account after the checks and commits the own transaction.
    void DeleteAccount();
    // Rolls back what the own transaction holds and reopens the account.
    void CancelAccount();
    bool Editing() const;
    // The opening balance can be handled: an account is open (a new one, or a stored one that
    // is still there). Off before an account has been opened and once another user deleted it.
    bool OpeningBalanceHandling();
    // The company's start date (today when it has none): the date of an amount typed without one.
    TDateTime CompanyStartDate();

    // ---- rules the card asks
    bool CanChangeAccountType(int messageID);
    bool IsParentAccount();
    bool IsDefaultAccount();
    // Some sub-account of the account is not suspended.
    bool HasActiveSubAccount();
    // The stored account (not a new one) has rows in the ledger history.
    bool HasLedgerHistory();
    // The parent candidates: accounts of the type outside the account's own subtree.
    QList<QPair<QString, QString>> ParentCandidates();
    // The currencies (ID, name).
    QList<QPair<int, QString>> Currencies();
    int DefaultCurrencyID();

    // ---- the whole chart (list mode), in tree order with the balance up to today
    TIBDataSet& tblList() { return *FList; }
    void OpenList();
    // Reads the list again and returns to the account it stood on (list mode).
    void RefreshAndKeepPosition();
    int AccountTypeFilter = 0; // 0 every type, else that type only
    int SuspendedFilter = 2;   // 0 active, 1 suspended, 2 all

    // ---- static facts of the account types
    // The sixteen types in the order of the type list.
    static const QList<int>& AccountTypeOrder();
    static QString AccountTypeCaption(int type);
    static bool IsCurrencyType(int type);
    // +1 for a debit-side type, -1 for a credit-side one.
    static int AccountSign(int type);
    // The card offers an opening balance for the type.
    static bool OpeningBalanceAllowed(int type);
    // The type's name in the audit trail of a type change ("COGS" for cost of goods sold).
    static QString AuditTypeName(int type);
    // The records that name an account by its number, besides the ledger and the vouchers
    // (which follow by their own keys): each table with its account columns.
    struct TAccountHolder {
        const char* Table;
        const char* Columns;
    };
    static const QList<TAccountHolder>& AccountHolders();
    // An account's number changed from `from` to `to`: every record that names it follows.
    static void CarryAccountReferences(TIBSQL& q, const QString& from, const QString& to);
    // Records besides the ledger that keep an account in use: default accounts, taxes, labour
    // costs, asset accounts, item accounts and budgets.
    static bool IsNamedByMasterRecords(TIBSQL& q, const QString& account);

    // ---- state
    bool OpenAsInsert = false;
    bool CheckRights = false; // the card asks the user's rights; the program's own accounts do not
    // The checks of a save and the opening balance (the card, the list, imports). The shared
    // routines that move accounts in the tree or make the program's own accounts save the
    // record and its tree place alone.
    bool ApplyRules = false;
    bool AskDeleteConfirmation = true;
    // The card and the list follow other users' changes through the database's events; the
    // program's own accounts and the imports do not listen.
    bool IsRegisterEvent = true;
    Currency OpeningBalance;
    TDateTime OpeningBalanceDate;
    Currency OldOpeningBalance;
    TDateTime OldOpeningBalanceDate;
    QString OldAccountNo() const { return FOldAccountNo; }
    // The voucher that holds the account's opening balance; -1 when none.
    int OpeningBalanceJVID() const { return FOBJVID; }

    // ---- events (each is skipped when not assigned)
    std::function<void(int field)> OnFocusField; // a FieldXxx value, just before a message about it
    std::function<void(const QString& message, int& code)> OnGetWarningRangeDate; // continue on 1
    std::function<void(const QString& text, bool& cancel)> OnConfirmDel;
    std::function<void(const QString& text, bool& cancel)> OnConfirmUseInDefAcc;
    std::function<void(const QString& text, bool& cancel)> OnConfirmUseInTax;
    std::function<void(const QString& text, bool& doContinue)> OnConfirmChangeCurrency;
    std::function<void(int type)> OnTypeChanged; // after a type change, with the new type
    std::function<void(const QString& number)> OnSetHandleForm; // a new account was committed
    std::function<void(const QString& oldNo, const QString& newNo)> OnChangeDefAcc;
    // Card mode: another user changed the open account (or the currencies), and the card, not
    // being edited, has read it again.
    std::function<void()> OnAccountRefreshed;

    enum { FieldNumber = 1, FieldName, FieldType, FieldParent, FieldCurrency, FieldAsOf, FieldOpeningBalance };

protected:
    void BeforePostWork(TIBSQL& q, bool inserting) override;
    void AfterPostWork(TIBSQL& q, bool inserting) override;
    void SaveRolledBack() override;

private:
    void HookFields();
    void LoadOpeningBalance();
    void SaveOpeningBalance(TIBSQL& q, const QString& account);
    void RemoveOpeningBalance(TIBSQL& q, const QString& account);
    void Focus(int field);
    bool Warn(const QString& message);
    bool HasHistory(TIBSQL& q, const QString& account);
    // Lets go of the account where a record may, refuses the delete where one keeps it.
    void RefuseWhileNamed(TIBSQL& q, const QString& account);
    Currency BaseOfOpeningBalance(TIBSQL& q, Currency& rate, int& rateType);
    void RunDelete(TIBSQL& q, const QString& account);
    // A changed type is written to the audit trail at once, and the default accounts follow it.
    void RecordTypeChange(TIBSQL& q, const QString& account, int oldType, int newType);
    // The account's row of the audit trail (mode of TPostAudit), while the trail is switched on.
    void WriteAudit(TIBSQL& q, int mode);
    void RegisterEventAlerts();
    void EventAlert(const QString& eventName);

    int FMode;
    TIndentUpdateAccount FIndentUpdate;
    TActivityNumber_Account FNumbering;
    std::unique_ptr<TIBDataSet> FList;
    QString FOldAccountNo;
    int FOldAccountType = 7;
    int FOBJVID = -1;
    int FOBJVIDBeforeSave = -1;
    QString FOldAccountNoBeforeSave;
    int FOldAccountTypeBeforeSave = 7;
    bool FInTypeChange = false;
    // The account the save is giving a sub-account (empty when none), and whether its postings
    // were moved under it by this save; asked again once the row is written.
    QString FBecomingParent;
    bool FBecomingParentConverted = false;
    std::unique_ptr<TPostAudit> FAudit;
    QString FAuditOldNo, FAuditOldName;
    TIBEvents* FEvents = nullptr;
    // A save or delete under way (a question of it may be on the screen): other users' notices
    // wait, they must not commit or reread the work half done.
    int FBusy = 0;
};
