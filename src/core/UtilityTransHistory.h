#pragma once
// The transaction history of created and deleted records, the accountant user's rule of
// deleting only its own transactions, the check that the record behind a stored link still
// exists, the transaction types of printed-form templates, and three small lookups.
// The routines that take a statement run in the statement's transaction and never end it.

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>

class TIBSQL;
class TIBDatabase;

// What these routines ask of the signed-in session. Sign-in fills it; while a part is empty,
// nobody counts as the accountant user and no company connection is known.
struct TTransHistoryServices {
    // The signed-in user is the accountant user (user name exactly "AKUNTAN").
    std::function<bool()> SignedInAsAccountant;
    std::function<int()> CurrentUserID;
    // The company connection.
    std::function<TIBDatabase*()> CompanyDatabase;
};
TTransHistoryServices& TransHistoryServices();

// The user name of the accountant's copy.
inline constexpr const char* AccountantUserName = "AKUNTAN";

// The kind of a job's roll-over: the voucher or adjustment it makes is registered under it (not
// as a voucher or an adjustment of its own), so that the roll-over travels whole and its
// deletion with it.
inline constexpr int RollOverHistoryKind = 116;

// Registers a new record of the kind and returns the transaction ID to store in it.
int AddTransactionHistory(TIBSQL& q, int kindCode, int branchCodeID, int userID);
// Registers the deletion of a record with its document number and transaction ID.
void AddDeleteHistory(TIBSQL& q, int kindCode, int branchCodeID, const QString& documentNo, int userID, int transactionID);
// The user's name is exactly "AKUNTAN".
bool IsAccountantUser(TIBSQL& q, int userID);
// Raises MSG_ACCOUNTANTCANNOTDELUSERTRANSACT when the signed-in accountant user is about to
// delete a transaction another user created.
void CheckOwnTransaction(TIBSQL& q, int transactionID);
// False when the record behind a link of the page class is recorded as deleted; true for a
// page class without deletion records. Reads in a short transaction of its own.
bool IsTransactionDeleted(const QString& pageClassName, const QString& relationID);
// The page name under which deletions of the page class's records are kept; empty when none.
QString DeletedTransactionPageName(const QString& pageClassName);
// Grants a memorized transaction to a user.
void AddUserMemorizedTrans(TIBSQL& q, int memorizeID, int userID);
// The 34 transaction types of printed-form templates; the position is the type code.
void FillTransactionTypeList(QStringList& list);
// The number of the RMA action that produced the stock movement (its stock reduction or its
// scrap addition); empty when none.
QString GetActionActivityNo(TIBSQL& q, int stockMovementID);
// A sales invoice (not a delivery order) has the number.
bool SalesInvoiceNoExists(TIBSQL& q, const QString& invoiceNo);
