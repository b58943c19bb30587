#pragma once
// Lookups of entered codes (items, accounts, commission codes, project costs, production
// expenses), the checks that refuse a code which may not be used, the account types with
// their names, a few shared account checks and the list of tax codes.
// Every routine runs on the caller's statement, in the caller's transaction, and never ends
// that transaction. A lookup replaces the statement's text: the caller must not keep another
// open result on the same statement.

#include <QtCore/QString>

class TIBSQL;
class TResString;

// Account type codes (GLAccnt.AccountType).
enum TAccountType : int {
    atOtherAsset = 6,
    atCashBank = 7,
    atAccountReceivable = 8,
    atInventory = 9,
    atOtherCurrentAsset = 10,
    atFixedAsset = 11,
    atAccumulatedDepreciation = 12,
    atAccountPayable = 13,
    atOtherCurrentLiability = 14,
    atLongTermLiability = 15,
    atEquity = 16,
    atRevenue = 17,
    atCostOfGoodsSold = 18,
    atExpense = 19,
    atOtherExpense = 20,
    atOtherIncome = 21,
};

// Which items ValidateItemNo accepts.
enum TItemNoKind : int {
    inkRawSubsidiaryWIP = 0, // inventory parts of the raw, subsidiary and work-in-process groups
    inkInventoryPart = 1,    // any inventory part
    inkInventoryPart2 = 2,   // any inventory part
    inkFinishedWIP = 3,      // inventory parts of the work-in-process and finished-goods groups
    inkAnyItem = 4,          // any item
};

// The lookups. Each leaves the row (if any) on the statement and returns whether there is one;
// the statement's RecordCount tells the same.

// ItemNo, ItemDescription, ItemType, InventoryGroup, Suspended of a non-root item.
bool SelectItemByNo(TIBSQL& q, const QString& itemNo);
// Suspended, AccountType, GLAccount, AccountName and RGTLFT (Rgt - Lft) of a non-root account.
// These two are the lookups of a number a clerk typed: the hidden root row that encloses the
// item tree or the chart of accounts is found by neither.
bool SelectGLAccount(TIBSQL& q, const QString& account);
// The found row's Suspended is 1.
bool LookupSuspended(const TIBSQL& q);
// Code of the commission range.
bool SelectCommissionCode(TIBSQL& q, const QString& code);
// ProjectCostNo, DESCRIPTION of the project cost.
bool SelectProjectCostNo(TIBSQL& q, const QString& projectCostNo);
// ExpenseNo of the production expense.
bool SelectProdExpenseNo(TIBSQL& q, const QString& expenseNo);

// The checks: each raises the program's general exception with its message when the code may
// not be used; an empty code passes.

// Not found (root items included), suspended, not an inventory part where the kind asks for
// one, or outside the material groups of the kind.
void ValidateItemNo(TIBSQL& q, const QString& itemNo, int kind);
// Not found (the root included), suspended, or a parent account.
void ValidateGLAccount(TIBSQL& q, const QString& account);
// Not found.
void ValidateCommissionCode(TIBSQL& q, const QString& code);

// The account exists with Suspended 1.
bool IsGLAccountSuspended(TIBSQL& q, const QString& account);
// The account exists.
bool GLAccountExists(TIBSQL& q, const QString& account);
// No item uses the account as its inventory, COGS, purchase return, sales, sales return,
// sales discount or goods-in-transit account. True for an empty account.
bool IsAccountUnusedByItems(TIBSQL& q, const QString& account);

// The name constant of an account type; nullptr for a code outside 6 to 21.
const TResString* AccountTypeNameConstant(int accountType);
// The current text of an account type's name; empty for a code outside 6 to 21.
QString AccountTypeName(int accountType);
// The type code whose current name equals the text exactly (letter case counts); 0 for none.
int AccountTypeFromName(const QString& typeName);

// The distinct tax codes in code order, joined without a separator.
QString GetAllTaxCodes(TIBSQL& q);
