#pragma once
// Lock conflicts on referenced records: all transactions run "nowait", so a statement that
// needs a parent row another user has changed or locked fails at once with a foreign-key
// violation naming the constraint. These routines recognise that error by its Firebird codes
// (through the classifier of fb/IBError.h) and replace the server's message by "<what> <which>
// is being edited by another user".

#include "fb/IBError.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <typeinfo>
#include <vector>

class TIBDatabase;
class TIBSQL;
class TIBTransaction;
class Exception;

// True for a foreign-key violation the server reports together with a lock or update conflict
// (a referenced row another transaction holds).
bool IsLockConflictError(const std::exception& e);
// True for a foreign-key violation whose parent row is missing ("reference target does not
// exist") or whose row still has children ("references are present"): codes, not words.
bool IsForeignKeyError(const std::exception& e);
// True when a statement failed on a row another user holds (changed, not yet committed): a
// lock conflict, or an update conflict under "deadlock".
bool IsRowLockConflict(const std::exception& e);
// How long a save waits for a row another user's save holds: that save lets it go when it
// commits, which takes well under this.
constexpr int RowHeldWaitMs = 5000;
// Runs the work, and again while it fails on a row another user holds (a lock conflict), for
// at most waitMs in all; true when it went through, false when the row was still held then.
// Any other error is raised. The work must leave nothing behind when it fails (one statement).
bool RetryWhileRowHeld(const std::function<void()>& work, int waitMs = RowHeldWaitMs);
// MSG_LOCKCONFLICT filled with the trimmed caption (accelerator marks removed) and the value.
QString FormatEditedByOtherMsg(const QString& caption, const QString& value);
// The same, naming who holds the record when known (MSG_LOCKCONFLICT_HOLDER): "<caption> <value>
// is being edited by another user (<holder>)"; without a holder as above.
QString FormatEditedByOtherMsg(const QString& caption, const QString& value, const QString& holder);
// Who holds the row a statement of the database failed on, as far as the server tells: who is
// on the attachment whose transaction the error names (AttachmentUserText). Empty when the error
// names no transaction, that transaction has ended meanwhile, or this user may not see other
// attachments.
QString RowHolderText(TIBDatabase* database, const std::exception& e);
// Every workstation signs in to the database server with the same login, which tells a clerk
// nothing; so each company connection carries the program user signed in over it, in this
// session variable (namespace USER_SESSION: kept by the connection across its transactions,
// gone with it).
inline constexpr const char* SessionUserVariable = "KESTROVA_USER";
// Marks the connection as the program user's (the name trimmed; an empty one takes the mark
// away). Never raises: a connection that cannot take the mark is named by its login.
void SetSessionUserName(TIBDatabase* database, const QString& userName);
// The columns of a select on MON$ATTACHMENTS (aliased `alias`) that AttachmentUserText reads:
// the login, the workstation's host name and address, the program user signed in over it.
QString AttachmentUserColumns(const QString& alias);
// Who is on an attachment, from the four columns of AttachmentUserColumns from column `first`
// on: the program user with the workstation ("ANI on KASIR-2", STR_USER_ON_WORKSTATION), the
// program user alone where the workstation is not told (a file opened on this computer);
// without a program user, the login with the workstation ("SYSDBA@KASIR-2", "SYSDBA").
QString AttachmentUserText(const TIBSQL& q, int first);
// Holds a serial number's row until the transaction ends: another clerk putting the number on
// a document meanwhile (buying, selling, returning or taking it off again) is refused at once
// with "Serial number <number> is being edited by another user", and after the commit finds
// the stock this one left.
void HoldSerialNumber(TIBSQL& q, int snID, const QString& number);
// Puts a new serial number of an item on file (SNID from GET_SNID) and returns its SNID. The
// number is held until the transaction ends, the item is not: another clerk creating the same
// number of the item meanwhile (or having just created it) is refused with "Serial number
// <number> is being edited by another user", one creating another number of it is not. The
// expiry date is stored when given.
int CreateSerialNumber(TIBSQL& q, const QString& itemNo, const QString& number, int kind,
                       const QVariant& expiry = QVariant());
// Takes off the item's numbers above lastSNID that a serial-number entry made in this
// transaction and left in no history: no one's. A number another clerk put on file meanwhile is
// his, history or not, and one another line still refers to stays.
void DropUnusedNewSerialNumbers(TIBSQL& q, const QString& itemNo, int lastSNID);
// The highest serial-number id on file: what a serial-number entry opened now may add lies above it.
int LastSerialNumberID(TIBSQL& q);

class TLockConflictError;
class EIBError;

// Firebird 3's code for "Foreign key reference target does not exist".
constexpr int64_t ForeignKeyTargetMissingCode = IBErrorCodes::ForeignKeyTargetMissing;
// Firebird 3 reports a reference to a parent row that another user's open transaction has
// deleted, re-keyed or not yet committed as a foreign-key violation whose target "does not
// exist", without the words "lock conflict"; true for such an error (codes, not text).
bool IsHeldReferenceError(const EIBError& e);

// The class of a describer, for TLockConflict::AddDescriber.
struct TLockConflictErrorClass {
    const std::type_info& Type;
    std::unique_ptr<TLockConflictError> (*Create)();
};

// One describer: the parent table it knows and the constraints that point to it.
class TLockConflictError {
public:
    TLockConflictError();
    virtual ~TLockConflictError();
    TLockConflictError(const TLockConflictError&) = delete;
    TLockConflictError& operator=(const TLockConflictError&) = delete;

    virtual void Attach(TIBSQL* statement);
    virtual QString GetRecordText() = 0;
    virtual QString GetCaption() = 0;
    virtual QString GetParamName() = 0;
    virtual void FillConstraints() = 0;

    // Describes the error of the attached statement: true when it is a lock conflict on one
    // of this describer's constraints (the message is rewritten when the record is known).
    bool DescribeError(Exception& e);

    TIBSQL* Statement() const { return FStatement; }
    const QStringList& Constraints() const { return FConstraints; }
    // True when the describer can tell that the parent row exists (and so recognise
    // Firebird 3's held-reference form by reading it).
    virtual bool ConfirmsHeldRow() const { return false; }
    // Whether the parent row is there for this user (asked only of describers that confirm it).
    virtual bool ParentRowExists() { return !GetRecordText().isEmpty(); }

protected:
    // Fills the constraint list; descendants' constructors call this.
    void Init() { FConstraints.clear(); FillConstraints(); }
    // A statement of the describer's own on the failed statement's connection and transaction:
    // the lookups never replace the failed statement's text or parameters, which the next
    // describer of a posting still reads.
    TIBSQL& Lookup();
    // The failed statement's value of the describer's parameter, as it was when attached.
    const QString& ParamText() const { return FParamText; }
    bool HasParam() const { return FHasParam; }
    QStringList FConstraints;

private:
    TIBSQL* FStatement = nullptr;
    std::unique_ptr<TIBSQL> FLookup;
    QString FParamText;
    bool FHasParam = false;
};

// A parent identified by an integer key, read from the statement's parameter.
class TIntegerLockConflict : public TLockConflictError {
public:
    void Attach(TIBSQL* statement) override;
    QString GetRecordText() override;
    bool ConfirmsHeldRow() const override { return true; }
    virtual QString GetNameField() = 0;
    virtual QString GetTableName() = 0;
    virtual QString GetIDField() = 0;
    int RecordKey() const { return FKey; }

protected:
    int FKey = -1;
};

// A parent identified by its code, which is shown as it is.
class TStringLockConflict : public TLockConflictError {
public:
    QString GetRecordText() override;
    bool ConfirmsHeldRow() const override { return true; }
    // Reads the parent row by its code.
    bool ParentRowExists() override;
    virtual QString GetTableName() = 0;
    virtual QString GetIDField() = 0;
};

#define KESTROVA_LOCKCONFLICT_CLASSINFO(Cls)                                                          \
public:                                                                                               \
    Cls() { Init(); }                                                                                 \
    static const TLockConflictErrorClass& ClassInfo()                                                 \
    {                                                                                                 \
        static const TLockConflictErrorClass info{typeid(Cls), [] () -> std::unique_ptr<TLockConflictError> { return std::make_unique<Cls>(); }}; \
        return info;                                                                                  \
    }

class TDeptLockConflict : public TIntegerLockConflict {
    KESTROVA_LOCKCONFLICT_CLASSINFO(TDeptLockConflict)
    QString GetCaption() override;
    QString GetParamName() override { return QStringLiteral("DeptID"); }
    void FillConstraints() override { FConstraints << QStringLiteral("FKDEPTID5") << QStringLiteral("FKDEPTID6"); }
    QString GetNameField() override { return QStringLiteral("DEPTNO"); }
    QString GetTableName() override { return QStringLiteral("DEPARTMENT"); }
    QString GetIDField() override { return QStringLiteral("DEPTID"); }
};

class TProjectLockConflict : public TIntegerLockConflict {
    KESTROVA_LOCKCONFLICT_CLASSINFO(TProjectLockConflict)
    QString GetCaption() override;
    QString GetParamName() override { return QStringLiteral("ProjectID"); }
    void FillConstraints() override { FConstraints << QStringLiteral("FKPROJECTID5") << QStringLiteral("FKPROJECTID6"); }
    QString GetNameField() override { return QStringLiteral("PROJECTNO"); }
    QString GetTableName() override { return QStringLiteral("PROJECT"); }
    QString GetIDField() override { return QStringLiteral("PROJECTID"); }
};

class TFixedAssetLockConflict : public TIntegerLockConflict {
    KESTROVA_LOCKCONFLICT_CLASSINFO(TFixedAssetLockConflict)
    QString GetCaption() override;
    QString GetParamName() override { return QStringLiteral("FASSETID"); }
    void FillConstraints() override { FConstraints << QStringLiteral("FKASSETID4") << QStringLiteral("FKASSETID3"); }
    QString GetNameField() override { return QStringLiteral("ASSETNAME"); }
    QString GetTableName() override { return QStringLiteral("FIXASSET"); }
    QString GetIDField() override { return QStringLiteral("ASSETID"); }
};

class TUserLockConflict : public TIntegerLockConflict {
    KESTROVA_LOCKCONFLICT_CLASSINFO(TUserLockConflict)
    QString GetCaption() override;
    QString GetParamName() override { return QStringLiteral("UserID"); }
    void FillConstraints() override { FConstraints << QStringLiteral("FKUSERID2") << QStringLiteral("FKUSERID1"); }
    QString GetNameField() override { return QStringLiteral("USERNAME"); }
    QString GetTableName() override { return QStringLiteral("USERS"); }
    QString GetIDField() override { return QStringLiteral("USERID"); }
};

class TPersonLockConflict : public TIntegerLockConflict {
    KESTROVA_LOCKCONFLICT_CLASSINFO(TPersonLockConflict)
    // "Customer" for person type 0, "Vendor" for 1, empty otherwise.
    QString GetCaption() override;
    QString GetParamName() override { return QStringLiteral("PersonID"); }
    void FillConstraints() override { FConstraints << QStringLiteral("FKPERSONID2"); }
    QString GetNameField() override { return QStringLiteral("NAME"); }
    QString GetTableName() override { return QStringLiteral("PERSONDATA"); }
    QString GetIDField() override { return QStringLiteral("ID"); }
};

class TWarehouseLockConflict : public TIntegerLockConflict {
    KESTROVA_LOCKCONFLICT_CLASSINFO(TWarehouseLockConflict)
    QString GetCaption() override;
    QString GetParamName() override { return QStringLiteral("NewWarehouse"); }
    void FillConstraints() override { FConstraints << QStringLiteral("FKNEWWAREHOUSE1"); }
    QString GetNameField() override { return QStringLiteral("NAME"); }
    QString GetTableName() override { return QStringLiteral("WAREHS"); }
    QString GetIDField() override { return QStringLiteral("WAREHOUSEID"); }
};

class TAccountLockConflict : public TStringLockConflict {
    KESTROVA_LOCKCONFLICT_CLASSINFO(TAccountLockConflict)
    QString GetCaption() override;
    QString GetParamName() override { return QStringLiteral("GLAccount"); }
    void FillConstraints() override { FConstraints << QStringLiteral("FKGLACCOUNT7") << QStringLiteral("FKGLACCOUNT8"); }
    QString GetTableName() override { return QStringLiteral("GLACCNT"); }
    QString GetIDField() override { return QStringLiteral("GLACCOUNT"); }
};

class TItemLockConflict : public TStringLockConflict {
    KESTROVA_LOCKCONFLICT_CLASSINFO(TItemLockConflict)
    QString GetCaption() override;
    QString GetParamName() override { return QStringLiteral("ItemNo"); }
    void FillConstraints() override { FConstraints << QStringLiteral("FKITEMNO7") << QStringLiteral("FK_ITEMHIST_RECALC"); }
    QString GetTableName() override { return QStringLiteral("ITEM"); }
    QString GetIDField() override { return QStringLiteral("ITEMNO"); }
};

#undef KESTROVA_LOCKCONFLICT_CLASSINFO

// The describers a posting object consults for every statement that fails.
class TLockConflict {
public:
    TLockConflict() = default;
    // Appends an instance of the class unless one is already listed or the class is none.
    void AddDescriber(const TLockConflictErrorClass* cls);
    template <class T> void AddDescriber() { AddDescriber(&T::ClassInfo()); }
    // Tries the describers in order; true when one recognised the error. The caller re-raises.
    bool Handle(TIBSQL* statement, Exception& e);
    int Count() const { return int(FList.size()); }
    TLockConflictError* Items(int i) const { return FList.at(size_t(i)).get(); }

private:
    std::vector<std::unique_ptr<TLockConflictError>> FList;
};

// Fetches the number of a referenced record by its key, on a private statement.
class TLookupError {
public:
    explicit TLookupError(TIBTransaction* transaction);
    ~TLookupError();
    QString GetReferenceNumber(const QString& numberField, const QString& tableName, int keyValue, const QString& keyField);

private:
    std::unique_ptr<TIBSQL> FSQL;
};
