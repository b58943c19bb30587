#pragma once
// The opening-balance grid of the quick-setup wizard: the accounts without sub-accounts (of the
// kinds that take an opening balance here) in memory, each with its opening balance and date
// and, for cash/bank accounts, its ledger balance at a date. Every grid edit is an edit of the
// account record of the chart-of-accounts module that owns the grid, so every rule of an
// account applies; saving, deleting and the opening-balance voucher are the account module's.
// In basic mode the clerk types a cash/bank account's balance at a current date, and the
// opening balance becomes what, with the other postings up to that date, gives that balance;
// the grid then keeps totals per currency. The grid never commits: the wizard owns the
// transaction.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <map>
#include <vector>

class TdmGLAccount;

struct TGLAccDummyRow {
    QString GLAccount;
    QString AccountName; // 40 characters of the account's 60
    int AccountType = 0;
    QString AccTypeName;
    int CurrencyID = 0;
    QString CurrName;
    Currency Balance;
    TDateTime AsOf;
    int CountChild = 0;
    Currency CurrentBalance;
    TDateTime CurrentDate;
};

class TdmGLAccDummy {
public:
    // The tags of the grid's fields.
    enum { TagNumber = 1, TagName, TagType, TagTypeName, TagCurrency, TagCurrName, TagBalance, TagAsOf, TagChild };

    explicit TdmGLAccDummy(TdmGLAccount* accounts);

    bool BasicMode = false;
    int NewRowAccountType = -1;
    // 50: every type but 8, 9, 11, 12 and 13; a type code other than -1 in RestrictAccountType:
    // that type only. Leaf accounts only in both cases. -1 (with no restriction): the whole
    // chart, the accounts with sub-accounts too (they take no balance of their own).
    int AccountTypeFilter = 50;
    int RestrictAccountType = -1;

    // Reads the rows (and, in basic mode, the totals) again.
    void Fill();
    const std::vector<TGLAccDummyRow>& Rows() const { return FRows; }
    int Current() const { return FCurrent; }
    bool Editing() const { return FEditing; }
    bool Inserting() const { return FInserting; }
    // Starts the edit of a row (the account record is edited with it), or a new row.
    void Edit(int row);
    void Insert();
    // A typed value of a field of the row being edited, by tag.
    void SetField(int tag, const QVariant& value);
    void SetCurrentBalance(Currency value);
    void SetCurrentDate(TDateTime value);
    // Saves the row through the account module.
    void Post();
    void Cancel();
    // Deletes the row's account (after the account module's confirmation).
    void Delete(int row);

    // Basic mode: the sum of the current balances per currency.
    const std::map<int, Currency>& Totals() const { return FTotals; }

    std::function<void()> OnNewCurrency;
    std::function<void()> OnAfterPost, OnAfterDelete;

private:
    Currency LedgerSum(const QString& account, TDateTime upTo);
    int OpeningVoucher(const QString& account);
    void AddToTotals(const TGLAccDummyRow& row, int sign);
    [[noreturn]] void RefuseBalanceType();

    TdmGLAccount* FAccounts;
    std::vector<TGLAccDummyRow> FRows;
    std::map<int, Currency> FTotals;
    int FCurrent = -1;
    bool FEditing = false;
    bool FInserting = false;
    bool FFilled = false;
    TGLAccDummyRow FSaved;
    Currency FSavedCurrentBalance;
};
