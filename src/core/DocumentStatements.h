#pragma once
// The plumbing a document data module keeps around its working transaction: the statements it
// prepares once and uses by purpose, starting the transaction when it is idle, and the commit
// that, when it fails, rolls the transaction back before the module forgets the save.

#include "rtl/Currency.h"

#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <memory>
#include <optional>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TIBSavepoint;
class TActivityNumber;
class TNextNumberWrite;

// Named statements on one transaction, each created on first use and closed before it is handed
// out again.
class TDocumentStatements {
public:
    TDocumentStatements();
    ~TDocumentStatements();
    TDocumentStatements(const TDocumentStatements&) = delete;
    TDocumentStatements& operator=(const TDocumentStatements&) = delete;

    // The statement kept for purpose, closed; a new one is bound to database and transaction.
    TIBSQL& Get(const char* purpose, TIBDatabase* database, TIBTransaction* transaction);
    // Moves every kept statement to transaction.
    void SetTransaction(TIBTransaction* transaction);
    void CloseAll();

private:
    // By purpose, found without making a string of it: a save asks for a dozen of them.
    std::map<std::string, std::unique_ptr<TIBSQL>, std::less<>> FStatements;
};

// The working transaction of a document module: read committed, newest versions, no waiting
// on a lock.
void SetReadCommitted(TIBTransaction& transaction);

// Starts transaction unless it is running already.
void StartTransactionIfIdle(TIBTransaction& transaction);

// Before numbering changes a number on its own it asks confirm, as the module holds it at that
// moment, with the old and the new number; with no confirm set the change goes ahead.
void AskBeforeRenumbering(TActivityNumber& numbering, const std::function<bool(const QString&, const QString&)>& confirm);

// The transaction a module works on: the one it was given or, when none, a new read committed
// one that the module owns and keeps in ownTransaction.
TIBTransaction* WorkingTransaction(TIBTransaction* given, std::unique_ptr<TIBTransaction>& ownTransaction);

// Binds the module's statement to database and its working transaction (a transaction the module
// owns takes database as its default) and starts the transaction unless it is running already.
void ConnectWorkingStatement(TIBSQL& sql, TIBDatabase* database, TIBTransaction& transaction,
                             TIBTransaction* ownTransaction);

// Commits a running transaction; beforeCommit (when given) runs first and counts as part of the
// commit. Should either throw, the transaction is rolled back, afterRollback (when given) runs
// and the error goes on to the caller.
void CommitOrRollBack(TIBTransaction& transaction, const std::function<void()>& beforeCommit,
                      const std::function<void()>& afterRollback);

// What a module held of its document before the first save that still waits for its commit
// (the stored lines, the number, the keys of its rows): should the commit fail, everything the
// saves wrote is rolled back and the module goes back there with the document as the clerk
// entered it, so that the next save stores it whole, once.
template <class TState>
class TUncommittedSave {
public:
    // Keeps state, taken just before a save, unless a save earlier in the same transaction kept
    // one: a rollback goes back to before the first.
    void Keep(const TState& state)
    {
        if (!FState)
            FState = state;
    }
    // Commits transaction as CommitOrRollBack does (beforeCommit first, part of the commit). When
    // it fails, restore is given the state kept (null when no save kept one) after the rollback,
    // and the error goes on. Either way the kept state is forgotten.
    void Commit(TIBTransaction& transaction, const std::function<void()>& beforeCommit,
                const std::function<void(const TState*)>& restore)
    {
        try {
            CommitOrRollBack(transaction, beforeCommit, [&] { RolledBack(restore); });
        } catch (...) {
            FState.reset();
            throw;
        }
        FState.reset();
    }
    // The saves were rolled back otherwise (a failure took the whole transaction): restore is
    // given the state kept (null when no save kept one), which is forgotten.
    void RolledBack(const std::function<void(const TState*)>& restore)
    {
        std::optional<TState> kept = std::move(FState);
        FState.reset();
        restore(kept ? &*kept : nullptr);
    }
    // The saves were undone otherwise (the module dropped the document or its transaction).
    void Forget() { FState.reset(); }
    // The state a save kept, null when none waits for its commit.
    const TState* Kept() const { return FState ? &*FState : nullptr; }

private:
    std::optional<TState> FState;
};

// Commits the save a module left in transaction as CommitOrRollBack does. Should the commit fail,
// a transaction the module owns is started again, restore (when given) puts the module's document
// back as it was before the save, and the error goes on to the caller.
void CommitSaveOrRestore(TIBTransaction& transaction, bool ownsTransaction, const std::function<void()>& restore);

// Commits a save made under save, a savepoint taken just before it (still armed) in a transaction
// that also holds the rows the module wrote as the clerk entered them; beforeCommit (when given)
// runs first and counts as part of the commit. Should either throw, only the save is undone while
// the transaction outlives the failure (a commit the server refuses leaves it running), so that the
// rows entered before the save stay for the next one; when it does not, the whole transaction is
// rolled back. restore (when given) is told which (true: the entered rows stay) and the error goes
// on to the caller. A commit that goes through lets the savepoint go.
void CommitOrUndoSave(TIBTransaction& transaction, TIBSavepoint& save, const std::function<void()>& beforeCommit,
                      const std::function<void(bool entryKept)>& restore);

// How a module that writes its document's rows to its transaction as the clerk enters them
// saves the document and commits at once (SaveAndCommitEntered).
struct TEnteredSave {
    TIBDatabase* Database = nullptr;
    TIBTransaction* Transaction = nullptr;
    // The series' next number the save notes: written on NumberStatement as the commit's first
    // step while NumberBeforeCommit, else apart by the save itself.
    TNextNumberWrite* NextNumber = nullptr;
    TActivityNumber* Numbering = nullptr;
    TIBSQL* NumberStatement = nullptr;
    bool NumberBeforeCommit = true;
    // Whether the transaction is committed also when the save found nothing to store.
    bool CommitUnsaved = false;
    // Runs right before the commit (a test's stand-in for a refused commit).
    std::function<void()> BeforeCommit;
};

// Starts the transaction when idle and runs save under a savepoint (save answers whether it stored
// anything). A save that fails undoes its own work and leaves what it wrote before the failure as
// it counts it: the savepoint is let go and the error goes on. Otherwise the transaction is
// committed as CommitOrUndoSave does, the next number noted by the save written first; should the
// commit fail, restore is told whether the entered rows stay (the save alone undone) and puts the
// module back as it was before the save. True when the save stored the document and it is
// committed.
bool SaveAndCommitEntered(const TEnteredSave& how, const std::function<bool()>& save,
                          const std::function<void(bool entryKept)>& restore);

// Writes a document's header by write. Should a new document's number be taken meanwhile, numbering
// picks the next free one (read on q; proposed is the number the clerk was offered) into number and
// the header is written again, up to the numbering's retries. writer is closed after every failed
// write; any other error goes on to the caller.
void WriteHeaderRenumbering(TActivityNumber& numbering, TIBSQL& q, TIBSQL& writer, bool isNew,
                            const QString& proposed, QString& number, const std::function<void()>& write);

// Runs remove, a deletion a list makes, on q in transaction. Should it fail, q is closed, a
// transaction the list owns is rolled back keeping its context, and the error goes on; when it
// succeeds, an owned transaction commits keeping its context (rolled back the same way when the
// commit fails).
void DeleteInListTransaction(TIBSQL& q, TIBTransaction& transaction, bool ownsTransaction,
                             const std::function<void()>& remove);

// A new document takes the company's own branch when it names none, and a transaction history
// entry of historyType (read and written on q) when it has none yet; a stored document keeps both.
void StampNewDocument(TIBSQL& q, bool isNew, int historyType, int userID, int& branchCodeID, int& transactionID);

// The document number the clerk typed, trimmed; an empty one is refused naming label, one with a
// quote or longer than the number column holds is refused as well.
QString CheckedTypedNumber(const QString& typed, const QString& label);

// The first row sql finds with its values, as committed now, a null column as "~", joined by the
// unit separator: a text that changes when any column does. Empty when it finds no row.
QString RowFingerprint(TIBSQL& q, const QString& sql, const QVariantList& values);

// Everything a save writes of document id, as committed now: the row headerSql reads on header,
// then the rows each of linesSqls reads on lines (all take id as their one parameter), a null
// column as "~", joined by the unit separator. Empty when headerSql finds no row.
QString DocumentFingerprint(TIBSQL& header, const QString& headerSql, TIBSQL& lines,
                            std::initializer_list<QString> linesSqls, int id);

// The number a new payment proposes: the next of bankAccount's own series (read on q, which is
// closed afterwards) while the account has one, else generalNumber. fromBank, bankNumber and
// proposed take the outcome; entered, the number shown to the clerk, follows it unless the clerk
// typed another one over the number shown before.
void ChooseBankNumberSeries(TActivityNumber& numbering, TIBSQL& q, const QString& bankAccount,
                            const QString& generalNumber, bool& fromBank, QString& bankNumber, QString& proposed,
                            QString& entered);

// The warehouse a document's line moves stock in: the line's own while the company keeps a
// warehouse per line and the line names one (any id from 0 up: warehouse 0 is the one a company
// is made with; -1 names none), else the document's.
int DocumentLineWarehouse(int lineWarehouseID, int documentWarehouseID);

// A warehouse id as a column takes it: null for none (below 0), warehouse 0 kept as 0.
QVariant WarehouseOrNull(int warehouseID);

// Whether the company has the warehouse (warehouse 0, the one a company is made with, included);
// read on q, which is closed afterwards.
bool DocumentWarehouseExists(TIBSQL& q, int warehouseID);

// What a module's destructor does with the transaction it owns: rolls back what is still open.
void RollBackOwnTransaction(TIBTransaction* ownTransaction) noexcept;

// A tax as a document takes it: code, rate and the ledger account of accountColumn (the sales
// or the purchase tax account); all empty when taxID is not above 0 or names no tax. Read on q,
// which is closed afterwards.
struct TDocumentTax {
    QString Code;
    Currency Rate;
    QString Account;
};
TDocumentTax ReadDocumentTax(TIBSQL& q, int taxID, const char* accountColumn);

// The customer (personType 0) or vendor (1) a payment is made with: refused when there is none
// ("caption" names it in the message) or it is suspended. Rate is 1 in the home currency,
// otherwise the currency's last rate (its card's rate when it has none yet).
struct TPaymentPerson {
    int CurrencyID = 0;
    int RateType = 0;
    Currency Rate;
};
TPaymentPerson ReadPaymentPerson(TIBSQL& q, int personID, int personType, const QString& caption, int homeCurrency);

// A department or project a payment may be booked to, as its window lists it.
struct TPaymentLookupRow {
    int ID = 0;
    QString Code;
    QString Name;
};
// Departments without sub-departments that are not suspended, and the payment's own (current),
// by number; read on q, which is closed afterwards.
std::vector<TPaymentLookupRow> PaymentDepartments(TIBSQL& q, int current);
// Projects that are not roots, not suspended, not finished and either without sub-projects or
// of type 1, and the payment's own (current), by number.
std::vector<TPaymentLookupRow> PaymentProjects(TIBSQL& q, int current);

// Reading a document's row: a column's integer or amount (0 when null), a rate (1 when null or
// 0), and the company's home currency.
namespace DocumentFields {
int IntOf(TIBSQL& q, int i);
// A warehouse column: -1 when null (no warehouse), else the id, 0 included.
int WarehouseOf(TIBSQL& q, int i);
Currency CurOf(TIBSQL& q, int i);
Currency RateOf(TIBSQL& q, int i);
int HomeCurrency(TIBSQL& q);
// Whether unit is one of an item's three units (an empty unit counts as known); on a match ratio
// takes that unit's ratio (1 where the item gives none above 0).
bool MatchItemUnit(const QString (&units)[3], const Currency (&ratios)[3], const QString& unit, Currency& ratio);
} // namespace DocumentFields
