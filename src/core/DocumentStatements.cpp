/*
 * Holds the steps that document modules share while they work in one transaction: binding
 * statements, saving, committing or undoing, numbering, and reading tax, person, currency and
 * warehouse data. Control runs from starting the working transaction through the writes of a save
 * to a commit; when that commit is refused, the transaction is undone first and the caller's
 * callback then puts its own state back. Errors are rethrown after the clean-up, so a caller still
 * sees the original failure. The readers work on a statement passed in by the caller and copy the
 * values out before they close it.
 */
#include "DocumentStatements.h"

#include "core/ActivityNumber.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "core/CompanyData.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QStringList>

TDocumentStatements::TDocumentStatements() = default;

TDocumentStatements::~TDocumentStatements() = default;

// Creates the statement at the first request for a purpose and returns the same object afterwards,
// closed. For a purpose already known, database and transaction are ignored: the statement stays
// bound as it was until SetTransaction moves it. Asking again for a purpose whose rows are still
// being read ends that reading, so two readings that overlap need two purposes.
TIBSQL& TDocumentStatements::Get(const char* purpose, TIBDatabase* database, TIBTransaction* transaction)
{
    auto found = FStatements.find(std::string_view(purpose));
    if (found == FStatements.end())
        found = FStatements.emplace(purpose, nullptr).first;
    std::unique_ptr<TIBSQL>& q = found->second;
    if (!q) {
        q = std::make_unique<TIBSQL>();
        q->SetDatabase(database);
        q->SetTransaction(transaction);
    }
    q->Close();
    return *q;
}

void TDocumentStatements::SetTransaction(TIBTransaction* transaction)
{
    for (auto& entry : FStatements)
        entry.second->SetTransaction(transaction);
}

void TDocumentStatements::CloseAll()
{
    for (auto& entry : FStatements)
        entry.second->Close();
}

// With nowait, a row locked by another transaction raises an error at once instead of blocking the
// user; rec_version lets a read take the last committed version of a row that someone else is
// changing.
void SetReadCommitted(TIBTransaction& transaction)
{
    transaction.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
}

void StartTransactionIfIdle(TIBTransaction& transaction)
{
    if (!transaction.InTransaction())
        transaction.StartTransaction();
}

void AskBeforeRenumbering(TActivityNumber& numbering, const std::function<bool(const QString&, const QString&)>& confirm)
{
    // confirm is captured by reference, so the function passed in must live as long as numbering
    // may call this handler. An empty confirm accepts the new number.
    numbering.OnConfirmChange = [&confirm](void*, const QString& oldNumber, const QString& newNumber) {
        return confirm ? confirm(oldNumber, newNumber) : true;
    };
}

// ownTransaction stays untouched when a transaction is given, so a null there later tells that the
// caller decides about commit and rollback. Otherwise it owns the result, and the returned pointer
// is valid only as long as it does.
TIBTransaction* WorkingTransaction(TIBTransaction* given, std::unique_ptr<TIBTransaction>& ownTransaction)
{
    if (given)
        return given;
    ownTransaction = std::make_unique<TIBTransaction>();
    SetReadCommitted(*ownTransaction);
    return ownTransaction.get();
}

void ConnectWorkingStatement(TIBSQL& sql, TIBDatabase* database, TIBTransaction& transaction,
                             TIBTransaction* ownTransaction)
{
    // Only the module's own transaction is given a database here, and before it is started; a
    // caller's transaction keeps its settings and, when already active, simply goes on.
    if (ownTransaction)
        ownTransaction->SetDefaultDatabase(database);
    sql.SetDatabase(database);
    sql.SetTransaction(&transaction);
    StartTransactionIfIdle(transaction);
}

// Without an active transaction nothing runs, beforeCommit included. An error from beforeCommit
// counts as a refused commit: both lead to the rollback, then afterRollback, then the same error.
void CommitOrRollBack(TIBTransaction& transaction, const std::function<void()>& beforeCommit,
                      const std::function<void()>& afterRollback)
{
    if (!transaction.InTransaction())
        return;
    try {
        if (beforeCommit)
            beforeCommit();
        transaction.Commit();
    } catch (...) {
        if (transaction.InTransaction())
            transaction.Rollback();
        if (afterRollback)
            afterRollback();
        throw;
    }
}

// By the time restore runs, the rollback is done and the module's own transaction is active again,
// so restore may already read or lock rows in it. A caller's transaction is left ended.
void CommitSaveOrRestore(TIBTransaction& transaction, bool ownsTransaction, const std::function<void()>& restore)
{
    try {
        CommitOrRollBack(transaction, nullptr, [&] {
            if (ownsTransaction)
                StartTransactionIfIdle(transaction);
        });
    } catch (...) {
        if (restore)
            restore();
        throw;
    }
}

void CommitOrUndoSave(TIBTransaction& transaction, TIBSavepoint& save, const std::function<void()>& beforeCommit,
                      const std::function<void(bool entryKept)>& restore)
{
    try {
        if (beforeCommit)
            beforeCommit();
        if (transaction.InTransaction())
            transaction.Commit();
    } catch (...) {
        // The entry is kept only if the transaction survived the refusal, the savepoint could be
        // rolled back and the transaction is still active after that. Failing any of these,
        // whatever is still active is rolled back whole and restore is told false.
        const bool kept = transaction.InTransaction() && save.Rollback() && transaction.InTransaction();
        if (!kept && transaction.InTransaction())
            transaction.Rollback();
        if (restore)
            restore(kept);
        throw;
    }
    save.Release();
}

// The transaction must be active before the savepoint is set, and the savepoint must precede save,
// so that a refused commit can undo the save alone and keep the rows entered earlier.
bool SaveAndCommitEntered(const TEnteredSave& how, const std::function<bool()>& save,
                          const std::function<void(bool entryKept)>& restore)
{
    TIBTransaction& transaction = *how.Transaction;
    TNextNumberWrite& next = *how.NextNumber;
    StartTransactionIfIdle(transaction);
    next.Begin(how.NumberBeforeCommit);
    TIBSavepoint guard(how.Database, &transaction);
    bool saved = false;
    try {
        saved = save();
    } catch (...) {
        guard.Release();
        next.Forget();
        next.SaveUndone();
        throw;
    }
    // Nothing was stored and no commit is asked for: the transaction stays active with the rows
    // entered so far, and the noted number is dropped.
    if (!saved && !how.CommitUnsaved) {
        guard.Release();
        next.Forget();
        return false;
    }
    CommitOrUndoSave(
        transaction, guard,
        [&] {
            // Runs inside the guarded part of CommitOrUndoSave, so a failure to write the series'
            // number undoes the save just as a refused commit does.
            next.WriteBeforeCommit(*how.Numbering, how.NumberStatement);
            if (how.BeforeCommit)
                how.BeforeCommit();
        },
        [&](bool entryKept) {
            next.Forget();
            next.SaveUndone();
            if (restore)
                restore(entryKept);
        });
    next.Forget();
    // Tells whether the save stored something, not whether a commit took place: with
    // CommitUnsaved, a save that stored nothing is committed and still gives false.
    return saved;
}

// Repeats write until the number is accepted. write has to read number afresh at each call, since
// it changes between attempts. Only a new document's unique key error is retried; any other error
// goes on at once, and so does the conflict after MaxRenumberTries retries, which makes at most
// MaxRenumberTries + 1 writes.
void WriteHeaderRenumbering(TActivityNumber& numbering, TIBSQL& q, TIBSQL& writer, bool isNew,
                            const QString& proposed, QString& number, const std::function<void()>& write)
{
    // The number the system gave last: a number it chose that is taken in turn (by a save not yet
    // committed when it was chosen) is replaced again, as the proposed one was; only a number the
    // clerk typed is refused.
    QString remembered = proposed;
    for (int tries = 0;; ++tries) {
        try {
            write();
            return;
        } catch (const Exception& e) {
            writer.Close();
            if (!isNew || !numbering.IsUniqueKeyError(e.Message()) || tries >= TActivityNumber::MaxRenumberTries)
                throw;
            // Worked out in a copy, so that number keeps its value when ResolveNumberConflict
            // throws.
            QString next = number;
            numbering.ResolveNumberConflict(&q, remembered, next, e.Message(), true, false);
            number = next;
        }
    }
}

// The retaining forms end the work but keep the transaction active, so the list can go on reading
// in it. In a caller's transaction, a failure only closes q and goes on; undoing is left to the
// caller.
void DeleteInListTransaction(TIBSQL& q, TIBTransaction& transaction, bool ownsTransaction,
                             const std::function<void()>& remove)
{
    try {
        remove();
    } catch (...) {
        q.Close();
        if (ownsTransaction && transaction.InTransaction())
            transaction.RollbackRetaining();
        throw;
    }
    if (ownsTransaction) {
        try {
            transaction.CommitRetaining();
        } catch (...) {
            if (transaction.InTransaction())
                transaction.RollbackRetaining();
            throw;
        }
    }
}

// The branch is settled first because the history entry is written with it. Keys already above
// zero are kept, so saving again with the same transactionID adds no second entry.
void StampNewDocument(TIBSQL& q, bool isNew, int historyType, int userID, int& branchCodeID, int& transactionID)
{
    if (isNew && branchCodeID <= 0)
        if (const TCompanyData* company = GetCompanyData())
            branchCodeID = company->NativeBranchCodeID;
    if (isNew && transactionID <= 0)
        transactionID = AddTransactionHistory(q, historyType, branchCodeID, userID);
}

// Returns the trimmed text, and the length is measured after trimming: 30 characters pass, 31 are
// refused.
QString CheckedTypedNumber(const QString& typed, const QString& label)
{
    using namespace ProjectResourceString;
    const QString entered = typed.trimmed();
    if (entered.isEmpty())
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {label}));
    if (entered.contains(QLatin1Char('\'')))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {Str_Number.Text()}));
    if (entered.length() > 30)
        throw Exception(MSG_ERROR_INVOICENO.Text());
    return entered;
}

void RollBackOwnTransaction(TIBTransaction* ownTransaction) noexcept
{
    if (ownTransaction && ownTransaction->InTransaction())
        ownTransaction->Rollback();
}

// accountColumn becomes part of the SQL text, as a column name cannot be a parameter; pass only a
// fixed column name of TAX. A taxID of zero or less and an id not found both give the default tax,
// without an error.
TDocumentTax ReadDocumentTax(TIBSQL& q, int taxID, const char* accountColumn)
{
    TDocumentTax tax;
    if (taxID <= 0)
        return tax;
    ReadOneRow(q, QStringLiteral("select TAXCODE, RATE, %1 from TAX where TAXID = ?").arg(QLatin1String(accountColumn)),
                  {taxID});
    if (!q.Eof()) {
        tax.Code = q.Fields(0).AsString().trimmed();
        tax.Rate = q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
        tax.Account = q.Fields(2).IsNull() ? QString() : q.Fields(2).AsString();
    }
    q.Close();
    return tax;
}

TPaymentPerson ReadPaymentPerson(TIBSQL& q, int personID, int personType, const QString& caption, int homeCurrency)
{
    using namespace ProjectResourceString;
    ExecSQLValues(q, QStringLiteral("select coalesce(p.SUSPENDED, 0), p.NAME, p.CURRENCYID, coalesce(c.EXCHANGERATE, 1), "
                                    "coalesce(c.EXCHANGERATETYPE, 0) from PERSONDATA p left join CURRENCY c on "
                                    "c.CURRENCYID = p.CURRENCYID where p.ID = ? and p.PERSONTYPE = ?"),
                  {personID, personType});
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {caption}));
    }
    const bool suspended = DocumentFields::IntOf(q, 0) > 0;
    const QString name = q.Fields(1).AsString();
    TPaymentPerson person;
    person.CurrencyID = DocumentFields::IntOf(q, 2);
    person.Rate = DocumentFields::RateOf(q, 3);
    person.RateType = DocumentFields::IntOf(q, 4);
    // q is closed before the checks because GetLastCurrencyRate uses it again, and the error for a
    // suspended person must not leave it open.
    q.Close();
    if (suspended)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {caption + QLatin1Char(' ') + name}));
    if (person.CurrencyID == homeCurrency || person.CurrencyID <= 0) {
        person.Rate = Currency(1);
    } else {
        // The last recorded rate wins over the one in CURRENCY: with 15000 there and a last rate
        // of 15200 the person gets 15200, with a last rate of 0 it stays 15000.
        const Currency last = GetLastCurrencyRate(q, person.CurrencyID);
        if (last.Raw() != 0)
            person.Rate = last;
    }
    return person;
}

namespace DocumentFields {

int IntOf(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }

// Null becomes -1 and not 0, because 0 counts as a valid warehouse id in the checks below.
int WarehouseOf(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? -1 : q.Fields(i).AsInteger(); }

Currency CurOf(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }

// Null and zero both become 1, so an amount can be multiplied or divided by the result.
Currency RateOf(TIBSQL& q, int i)
{
    const Currency r = CurOf(q, i);
    return r.Raw() == 0 ? Currency(1) : r;
}

// Asks the database only when the loaded company data has no currency; 0 means none is set there
// either.
int HomeCurrency(TIBSQL& q)
{
    if (const TCompanyData* company = GetCompanyData(); company && company->DefaultCurrencyID > 0)
        return company->DefaultCurrencyID;
    return SelectInteger(q, QStringLiteral("select coalesce(max(DefaultCurrencyID), 0) from Company"));
}

// With units PCS, BOX and an empty third, and ratios 1, 12 and 0, "BOX" sets ratio to 12. An empty
// unit is accepted and an unknown one refused, both leaving ratio as it was. A matching unit whose
// ratio is not above zero counts as 1, and of two equal units the later one decides.
bool MatchItemUnit(const QString (&units)[3], const Currency (&ratios)[3], const QString& unit, Currency& ratio)
{
    bool known = unit.isEmpty();
    for (int i = 0; i < 3; ++i)
        if (!units[i].isEmpty() && units[i] == unit) {
            ratio = ratios[i].Raw() > 0 ? ratios[i] : Currency(1);
            known = true;
        }
    return known;
}

} // namespace DocumentFields

void ChooseBankNumberSeries(TActivityNumber& numbering, TIBSQL& q, const QString& bankAccount,
                            const QString& generalNumber, bool& fromBank, QString& bankNumber, QString& proposed,
                            QString& entered)
{
    // Must be taken before fromBank and bankNumber change, as it is what the field showed until
    // now. If it showed G7 and entered is still G7, a bank series at B3 turns entered into B3; a
    // typed X1 stays, while proposed becomes B3.
    const QString shown = fromBank ? bankNumber : generalNumber;
    const bool typed = entered.trimmed() != shown;
    const QString bank = bankAccount.isEmpty() ? QString() : numbering.GetBankNextNumber(&q, bankAccount);
    q.Close();
    fromBank = !bank.isEmpty();
    bankNumber = bank;
    proposed = fromBank ? bank : generalNumber;
    if (!typed)
        entered = proposed;
}

int DocumentLineWarehouse(int lineWarehouseID, int documentWarehouseID)
{
    const TPreferenceData* prefs = GetPreferenceData();
    const bool perLine = prefs && prefs->WarehousePerItem;
    return perLine && lineWarehouseID >= 0 ? lineWarehouseID : documentWarehouseID;
}

QVariant WarehouseOrNull(int warehouseID) { return warehouseID >= 0 ? QVariant(warehouseID) : QVariant(); }

bool DocumentWarehouseExists(TIBSQL& q, int warehouseID)
{
    // One row by its nature (the key's count), read in one call.
    return warehouseID >= 0 &&
           ReadOneInteger(q, QStringLiteral("select count(*) from WAREHS where WAREHOUSEID = ?"), {warehouseID}) > 0;
}

namespace {
// Appends every column of q's current row to parts, a null column as "~".
void AppendRow(TIBSQL& q, QStringList& parts)
{
    for (int i = 0; i < q.FieldCount(); ++i)
        parts << (q.Fields(i).IsNull() ? QStringLiteral("~") : q.Fields(i).AsString());
}
} // namespace

QString RowFingerprint(TIBSQL& q, const QString& sql, const QVariantList& values)
{
    QStringList parts;
    ExecSQLValues(q, sql, values);
    if (!q.Eof())
        AppendRow(q, parts);
    q.Close();
    // The separator keeps neighbouring columns apart: "ab", "c" and "a", "bc" would otherwise give
    // the same text. No row gives an empty string.
    return parts.join(QChar(0x1f));
}

// Rows are joined in the order they are read, so each lines query needs a fixed order; otherwise
// an unchanged document could give a different text. A missing header gives an empty string and
// the lines are not read.
QString DocumentFingerprint(TIBSQL& header, const QString& headerSql, TIBSQL& lines,
                            std::initializer_list<QString> linesSqls, int id)
{
    QStringList parts;
    ExecSQLValues(header, headerSql, {id});
    if (header.Eof()) {
        header.Close();
        return QString();
    }
    AppendRow(header, parts);
    header.Close();
    for (const QString& sql : linesSqls) {
        ExecSQLValues(lines, sql, {id});
        for (; !lines.Eof(); lines.Next())
            AppendRow(lines, parts);
        lines.Close();
    }
    return parts.join(QChar(0x1f));
}

// Expects id, number and name as the first three columns, and one parameter that takes current.
static std::vector<TPaymentLookupRow> PaymentLookupRows(TIBSQL& q, const QString& sql, int current)
{
    std::vector<TPaymentLookupRow> rows;
    ExecSQLValues(q, sql, {current});
    for (; !q.Eof(); q.Next())
        rows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsString()});
    q.Close();
    return rows;
}

// Lists departments that are neither suspended nor parents of others; the current one is added
// regardless, so an older document still shows its choice.
std::vector<TPaymentLookupRow> PaymentDepartments(TIBSQL& q, int current)
{
    return PaymentLookupRows(q,
                             QStringLiteral("select d.DEPTID, d.DEPTNO, d.DEPTNAME from DEPARTMENT d where (coalesce(d.SUSPENDED, "
                                            "0) = 0 and not exists (select 1 from DEPARTMENT c where c.SUBDEPTID = d.DEPTID)) or "
                                            "d.DEPTID = ? order by d.DEPTNO"),
                             current);
}

// A project with subprojects is left out unless its TYPEOFPROJECT is 1; the current project is
// listed even when it is finished or suspended.
std::vector<TPaymentLookupRow> PaymentProjects(TIBSQL& q, int current)
{
    return PaymentLookupRows(q,
                             QStringLiteral("select p.PROJECTID, p.PROJECTNO, p.PROJECTNAME from PROJECT p where "
                                            "(coalesce(p.ISROOT, 0) = 0 and coalesce(p.SUSPENDED, 0) = 0 and "
                                            "coalesce(p.FINISHED, 0) = 0 and (p.TYPEOFPROJECT = 1 or not exists (select 1 "
                                            "from PROJECT c where c.SUBPROJECTID = p.PROJECTID))) or p.PROJECTID = ? order by "
                                            "p.PROJECTNO"),
                             current);
}
