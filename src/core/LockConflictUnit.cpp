/*
 * Turns Firebird errors about rows held by another user into messages naming the record, and takes
 * row locks on serial numbers with the same wording. Classifiers sort an exception by its codes,
 * and the formatters build the text. For a failed statement, TLockConflict::Handle attaches each
 * describer in turn. The describer compares the constraint names it knows with the server's
 * message and looks the parent record up in the failed statement's own transaction, so that
 * transaction must still be active. Session marking and holder lookup run in short transactions of
 * their own.
 */
#include "LockConflictUnit.h"
#include "ProjectResourceString.h"
#include "UtilityQuery.h"
#include "UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDebug>
#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>

bool IsLockConflictError(const std::exception& e)
{
    return ClassifyIBError(e) == TIBErrorKind::ReferenceHeld;
}

bool IsForeignKeyError(const std::exception& e)
{
    const auto* ib = dynamic_cast<const EIBError*>(&e);
    // The classification alone is not enough: the error must also carry one of the two specific
    // codes, so a foreign-key error with neither of them answers false.
    return ib && ClassifyIBError(*ib) == TIBErrorKind::ForeignKey &&
           (ib->HasGDSCode(IBErrorCodes::ForeignKeyTargetMissing) || ib->HasGDSCode(IBErrorCodes::ForeignKeyReferencesPresent));
}

bool IsRowLockConflict(const std::exception& e)
{
    // A row another user changed and has not committed fails a "nowait" statement with a lock
    // conflict or, under "deadlock", with an update conflict: the same to the user.
    return IsRowHeldError(e);
}

bool RetryWhileRowHeld(const std::function<void()>& work, int waitMs)
{
    // Short pauses: the other save usually commits within a few of them.
    constexpr unsigned long PauseMs = 20;
    QElapsedTimer waited;
    waited.start();
    // The work runs at least once, even with waitMs 0, and the limit is tested only after a
    // failure. With waitMs 50 and instant failures the tries start at about 0, 20, 40 and 60 ms:
    // at 40 the limit is not reached, so one more pause and try follow. Time spent inside the work
    // counts too.
    for (;;) {
        try {
            work();
            return true;
        } catch (const std::exception& e) {
            if (!IsRowLockConflict(e))
                throw;
        }
        if (waited.elapsed() >= waitMs)
            return false;
        // Blocks the calling thread for the pause.
        QThread::msleep(PauseMs);
    }
}

QString FormatEditedByOtherMsg(const QString& caption, const QString& value)
{
    QString c = caption.trimmed();
    c.remove(QLatin1Char('&'));
    // The blank is added only in front of a value: "&Item" with "A-1" gives "Item A-1", with an
    // empty value just "Item".
    const QString joined = value.isEmpty() ? QString(c + value) : QString(c + QLatin1Char(' ') + value);
    return Format(ProjectResourceString::MSG_LOCKCONFLICT.Text(), {joined});
}

QString FormatEditedByOtherMsg(const QString& caption, const QString& value, const QString& holder)
{
    if (holder.isEmpty())
        return FormatEditedByOtherMsg(caption, value);
    QString c = caption.trimmed();
    c.remove(QLatin1Char('&'));
    const QString joined = value.isEmpty() ? QString(c + value) : QString(c + QLatin1Char(' ') + value);
    return Format(ProjectResourceString::MSG_LOCKCONFLICT_HOLDER.Text(), {joined, holder});
}

QString AttachmentUserColumns(const QString& alias)
{
    const QString a = alias + QLatin1Char('.');
    // The column order is a contract with AttachmentUserText, which reads by position. Nulls
    // become empty texts, so the reader needs to test only for emptiness. The condition on a null
    // MON$TRANSACTION_ID picks variables of the session and leaves out those of a single
    // transaction.
    return QStringLiteral("trim(coalesce(%1MON$USER, '')), trim(coalesce(%1MON$REMOTE_HOST, '')), "
                          "trim(coalesce(%1MON$REMOTE_ADDRESS, '')), trim(coalesce((select first 1 kv.MON$VARIABLE_VALUE "
                          "from MON$CONTEXT_VARIABLES kv where kv.MON$ATTACHMENT_ID = %1MON$ATTACHMENT_ID and "
                          "kv.MON$TRANSACTION_ID is null and kv.MON$VARIABLE_NAME = '%2'), ''))")
        .arg(a, QLatin1String(SessionUserVariable));
}

QString AttachmentUserText(const TIBSQL& q, int first)
{
    const QString login = q.Fields(first).AsString();
    const QString host = q.Fields(first + 1).AsString();
    // The host name wins; the address stands in only when the server reports no host.
    const QString place = host.isEmpty() ? q.Fields(first + 2).AsString() : host;
    const QString user = q.Fields(first + 3).AsString();
    if (!user.isEmpty())
        return place.isEmpty() ? user : Format(ProjectResourceString::STR_USER_ON_WORKSTATION.Text(), {user, place});
    if (place.isEmpty())
        return login;
    return login.isEmpty() ? place : login + QLatin1Char('@') + place;
}

void SetSessionUserName(TIBDatabase* database, const QString& userName)
{
    if (!database || !database->Connected())
        return;
    const QString name = userName.trimmed();
    // Declared before the statement that uses it, so the statement is destroyed first.
    TIBTransaction tr;
    tr.SetDefaultDatabase(database);
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&tr);
    try {
        // RDB$DATABASE has exactly one row, so selecting the function from it calls it once.
        tr.StartTransaction();
        // The variable belongs to the connection, not to this transaction: it stays after the
        // commit, for every transaction the connection runs.
        q.SetSQLText(QStringLiteral("select rdb$set_context('USER_SESSION', '%1', ?) from RDB$DATABASE")
                         .arg(QLatin1String(SessionUserVariable)));
        // Setting a context variable to null removes it, which is how an empty name takes the mark
        // away.
        if (name.isEmpty())
            q.Params(0).SetIsNull(true);
        else
            q.Params(0).SetAsString(name.left(255));
        q.ExecQuery();
        q.Close();
        tr.Commit();
    } catch (const std::exception& e) {
        qWarning().noquote() << "The connection is not marked as user" << name << "-" << e.what();
        // Cleaning up can fail as well, for instance on a lost connection; that error is swallowed
        // so that none reaches the caller.
        try {
            q.Close();
            if (tr.InTransaction())
                tr.Rollback();
        } catch (...) {
        }
    }
}

QString RowHolderText(TIBDatabase* database, const std::exception& e)
{
    const auto* ib = dynamic_cast<const EIBError*>(&e);
    // Only an EIBError can name the other transaction; a number of 0 or less means that it names
    // none.
    if (!database || !ib || ib->ConcurrentTransaction() <= 0)
        return {};
    // A transaction of its own: the monitoring tables show the attachments as they are now.
    TIBTransaction look;
    look.SetDefaultDatabase(database);
    look.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("read"),
                    QStringLiteral("nowait")});
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&look);
    QString holder;
    try {
        look.StartTransaction();
        q.SetSQLText(QStringLiteral("select %1 from MON$TRANSACTIONS t join MON$ATTACHMENTS a on a.MON$ATTACHMENT_ID = "
                                    "t.MON$ATTACHMENT_ID where t.MON$TRANSACTION_ID = ?")
                         .arg(AttachmentUserColumns(QStringLiteral("a"))));
        // Transaction numbers can outgrow 32 bits, hence the 64-bit parameter. A transaction that
        // has ended has no row, and the holder stays empty.
        q.Params(0).SetAsInt64(ib->ConcurrentTransaction());
        q.ExecQuery();
        if (!q.Eof())
            holder = AttachmentUserText(q, 0);
        q.Close();
        look.Commit();
    } catch (const std::exception&) {
        // Who it is stays untold; the refusal itself is what counts.
        try {
            q.Close();
            if (look.InTransaction())
                look.Rollback();
        } catch (...) {
        }
        return {};
    }
    return holder;
}

namespace {
// Runs an update that sets a column to itself: the value stays, but the row is locked until the
// transaction ends. The statement is closed on success and failure alike, so the caller can use it
// again. Only a row conflict is reworded; other errors pass unchanged.
void HoldRow(TIBSQL& q, const QString& sql, const QVariant& key, const QString& caption, const QString& value)
{
    try {
        ExecSQLValues(q, sql, {key});
        q.Close();
    } catch (const std::exception& e) {
        q.Close();
        if (!IsRowLockConflict(e))
            throw;
        throw Exception(FormatEditedByOtherMsg(caption, value));
    }
}
} // namespace

void HoldSerialNumber(TIBSQL& q, int snID, const QString& number)
{
    // An SNID that is not on file matches no row, so nothing is held and nothing is raised.
    HoldRow(q, QStringLiteral("update SerialNumbers set SNID = SNID where SNID = ?"), snID,
            ProjectResourceString::STR_SERIALNUMBER.Text(), number);
}

int CreateSerialNumber(TIBSQL& q, const QString& itemNo, const QString& number, int kind, const QVariant& expiry)
{
    // The id is drawn before the insert because it is both the new row's key and the return value.
    const int snid = SelectInteger(q, QStringLiteral("select SNID from GET_SNID"));
    q.Close();
    try {
        // The item's numbers are unique: the server refuses the same number of the item while
        // another transaction has it on file uncommitted, and once it has committed it.
        ExecSQLValues(q, QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE, EXPIREDDATE) "
                                        "values (?, ?, ?, ?, ?)"),
                      {snid, number, itemNo, kind, expiry});
        q.Close();
    } catch (const std::exception& e) {
        q.Close();
        // A committed duplicate shows up as a unique-key error and an uncommitted one may show up
        // as a lock conflict; both get the same message.
        if (!IsUniqueKeyError(e) && !IsRowLockConflict(e))
            throw;
        throw Exception(FormatEditedByOtherMsg(ProjectResourceString::STR_SERIALNUMBER.Text(), number));
    }
    return snid;
}

void DropUnusedNewSerialNumbers(TIBSQL& q, const QString& itemNo, int lastSNID)
{
    try {
        // RDB$RECORD_VERSION is the transaction that last wrote the row. With lastSNID 120, a row
        // 121 written here without history goes, 122 with history stays, and so does 123 written
        // by another transaction. Row 118, locked by HoldSerialNumber, also carries this
        // transaction's number, and only the SNID limit keeps it. If one row is refused, the
        // server undoes the whole delete.
        ExecSQLValues(q, QStringLiteral("delete from SERIALNUMBERS s where s.ITEMNO = ? and s.SNID > ? and "
                                        "s.RDB$RECORD_VERSION = CURRENT_TRANSACTION and not exists "
                                        "(select 1 from SNHISTORY h where h.SNID = s.SNID)"),
                      {itemNo, lastSNID});
    } catch (const std::exception&) {
        // another line of this transaction refers to one of them: they stay
    }
    q.Close();
}

int LastSerialNumberID(TIBSQL& q)
{
    // An empty table gives 0, so every positive id then counts as new. Read this before the entry
    // adds numbers, or DropUnusedNewSerialNumbers will pass over them.
    return SelectInteger(q, QStringLiteral("select coalesce(max(SNID), 0) from SERIALNUMBERS"));
}

// ---- describers

TLockConflictError::TLockConflictError() = default;
// Defined here because the header only forward-declares TIBSQL, and destroying the unique_ptr
// needs the complete type.
TLockConflictError::~TLockConflictError() = default;

// Remembers the failed statement without owning it, so it must outlive the describing. The
// parameter is copied as text at once; a missing or null parameter leaves HasParam false.
void TLockConflictError::Attach(TIBSQL* statement)
{
    // This exception also leaves TLockConflict::Handle, which does not catch it: pass only
    // statements with a transaction and at least one parameter.
    if (!statement || !statement->Transaction() || statement->ParamCount() < 1)
        throw EAssertionFailed(QStringLiteral("Lock conflict describer attached to a statement without transaction or parameters"));
    FStatement = statement;
    const TIBSQLParam* p = statement->FindParam(GetParamName());
    FHasParam = p && !p->IsNull();
    FParamText = FHasParam ? p->AsVariant().toString() : QString();
}

// One statement, created on first use and shared by the describer's lookups. Each call closes the
// previous result and takes the connection and transaction from the statement now attached, so
// copy what you need before calling again.
TIBSQL& TLockConflictError::Lookup()
{
    if (!FLookup)
        FLookup = std::make_unique<TIBSQL>();
    FLookup->Close();
    FLookup->SetDatabase(FStatement->Database());
    FLookup->SetTransaction(FStatement->Transaction());
    return *FLookup;
}

bool IsHeldReferenceError(const EIBError& e)
{
    return e.HasGDSCode(IBErrorCodes::ForeignKey) && e.HasGDSCode(ForeignKeyTargetMissingCode);
}

bool TLockConflictError::DescribeError(Exception& e)
{
    const auto* ib = dynamic_cast<EIBError*>(&e);
    // The lookups run in the failed statement's transaction, so describe the error before rolling
    // back.
    if (!ib || !FStatement || !FStatement->Transaction() || !FStatement->Transaction()->InTransaction())
        return false;
    const bool lockText = IsLockConflictError(e);
    // The second form carries no lock code, so it is considered only for describers that can check
    // that the parent row exists.
    const bool held = !lockText && ConfirmsHeldRow() && IsHeldReferenceError(*ib);
    if (!lockText && !held)
        return false;
    const QString upper = e.Message().toUpper();
    for (const QString& name : FConstraints) {
        if (!upper.contains(name.toUpper())) continue;
        // Without the lock words the parent must be there for us: only another user's open
        // change can then have blocked the reference.
        if (held && !ParentRowExists()) return false;
        const QString record = GetRecordText();
        // A record that cannot be named keeps the server's message, yet the error still counts as
        // recognised.
        if (!record.isEmpty()) e.SetMessage(FormatEditedByOtherMsg(GetCaption(), record));
        return true;
    }
    return false;
}

void TIntegerLockConflict::Attach(TIBSQL* statement)
{
    TLockConflictError::Attach(statement);
    // Reset on each attach, so a key from an earlier statement cannot name the wrong record. A
    // null or non-numeric parameter leaves -1, which means no key.
    FKey = -1;
    if (HasParam()) {
        bool ok = false;
        const int key = ParamText().toInt(&ok);
        FKey = ok ? key : -1;
    }
}

QString TIntegerLockConflict::GetRecordText()
{
    if (FKey < 0) return {};
    TIBSQL& q = Lookup();
    // For TDeptLockConflict and key 7 this reads "Select DEPTNO from DEPARTMENT where DEPTID = 7".
    // No row or a null name gives an empty text, which the inherited ParentRowExists takes as no
    // parent.
    ExecSQLText(q, QStringLiteral("Select %1 from %2 where %3 = %4").arg(GetNameField(), GetTableName(), GetIDField(), QString::number(FKey)));
    const QString text = q.Eof() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString();
    q.Close();
    return text;
}

QString TStringLockConflict::GetRecordText()
{
    // The code comes straight from the parameter without a read, so it does not prove that the row
    // exists; hence the separate ParentRowExists.
    return HasParam() ? ParamText() : QString();
}

bool TStringLockConflict::ParentRowExists()
{
    if (!HasParam()) return false;
    TIBSQL& q = Lookup();
    q.SetSQLText(QStringLiteral("Select 1 from %1 where %2 = :CODE").arg(GetTableName(), GetIDField()));
    q.ParamByName(QStringLiteral("CODE")).SetAsString(ParamText());
    q.ExecQuery();
    const bool found = !q.Eof();
    q.Close();
    return found;
}

QString TDeptLockConflict::GetCaption() { return ProjectResourceString::STR_DEPARTMENT.Text(); }
QString TProjectLockConflict::GetCaption() { return ProjectResourceString::STR_PROJECT.Text(); }
QString TFixedAssetLockConflict::GetCaption() { return ProjectResourceString::STR_FIXED_ASSET.Text(); }
QString TUserLockConflict::GetCaption() { return ProjectResourceString::STR_USERNAME.Text(); }
QString TWarehouseLockConflict::GetCaption() { return ProjectResourceString::STR_WAREHOUSE.Text(); }
QString TAccountLockConflict::GetCaption() { return ProjectResourceString::STR_ACCOUNT.Text(); }
QString TItemLockConflict::GetCaption() { return ProjectResourceString::STR_ITEM.Text(); }

QString TPersonLockConflict::GetCaption()
{
    // Reuses the lookup statement, which is possible because DescribeError has already copied the
    // record text when it asks for the caption.
    TIBSQL& q = Lookup();
    ExecSQLText(q, QStringLiteral("Select PersonType from PersonData where ID = %1").arg(FKey));
    const int type = q.Eof() || q.Fields(0).IsNull() ? -1 : q.Fields(0).AsInteger();
    q.Close();
    switch (type) {
    case 0: return ProjectResourceString::STR_CUSTOMER.Text();
    case 1: return ProjectResourceString::STR_VENDOR.Text();
    default: return {};
    }
}

// ---- the collection

void TLockConflict::AddDescriber(const TLockConflictErrorClass* cls)
{
    if (!cls) return;
    for (const auto& d : FList)
        if (typeid(*d) == cls->Type) return;
    FList.push_back(cls->Create());
}

bool TLockConflict::Handle(TIBSQL* statement, Exception& e)
{
    // The first describer that recognises the error wins. When none does, the message is left as
    // it was.
    for (const auto& d : FList) {
        d->Attach(statement);
        if (d->DescribeError(e)) return true;
    }
    return false;
}

// ---- reference numbers

TLookupError::TLookupError(TIBTransaction* transaction)
{
    // Without a transaction or its database no statement is created, and GetReferenceNumber then
    // returns an empty text.
    if (transaction && transaction->DefaultDatabase()) {
        FSQL = std::make_unique<TIBSQL>();
        FSQL->SetDatabase(transaction->DefaultDatabase());
        FSQL->SetTransaction(transaction);
    }
}

TLookupError::~TLookupError() = default;

QString TLookupError::GetReferenceNumber(const QString& numberField, const QString& tableName, int keyValue,
                                         const QString& keyField)
{
    if (!FSQL) return {};
    // The alias gives the result one fixed name whatever column is asked for. Field and table
    // names go into the SQL as they stand, so they must be valid identifiers.
    ExecSQLText(*FSQL, QStringLiteral("Select %1 Nomor from %2 where %3 = %4").arg(numberField, tableName, keyField, QString::number(keyValue)));
    if (FSQL->Eof()) return {};
    const TIBSQLField& f = FSQL->FieldByName(QStringLiteral("Nomor"));
    return f.IsNull() ? QString() : f.AsString();
}
