#pragma once
// Errors of the database layer. A server error carries Firebird's codes and the server's
// whole message, so that callers can recognise lock conflicts and key violations.

#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include <cstdint>
#include <vector>

// Any error of the database layer.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// An error reported by the Firebird client or server.
class EIBError : public EDatabaseError {
public:
    EIBError(QString message, int sqlCode, std::vector<int64_t> gdsCodes)
        : EDatabaseError(std::move(message)), FSQLCode(sqlCode), FGDSCodes(std::move(gdsCodes)) {}
    // The SQLCODE the status maps to (0 for client-side errors).
    int SQLCode() const noexcept { return FSQLCode; }
    // The first Firebird error code (isc_...), or 0.
    int64_t IBErrorCode() const noexcept { return FGDSCodes.empty() ? 0 : FGDSCodes.front(); }
    // Every Firebird error code of the status, in order.
    const std::vector<int64_t>& GDSCodes() const noexcept { return FGDSCodes; }
    bool HasGDSCode(int64_t code) const noexcept;
    // The transaction the server names as holding the row a statement needed ("concurrent
    // transaction number is N"), 0 when it names none.
    int64_t ConcurrentTransaction() const noexcept { return FConcurrentTransaction; }
    void SetConcurrentTransaction(int64_t number) noexcept { FConcurrentTransaction = number; }

private:
    int FSQLCode;
    std::vector<int64_t> FGDSCodes;
    int64_t FConcurrentTransaction = 0;
};

// An error raised by the server (syntax, constraint, lock conflict, lost connection).
class EIBInterBaseError : public EIBError {
public:
    using EIBError::EIBError;
};

// A misuse found by the client layer itself (no transaction, unknown field, ...).
class EIBClientError : public EIBError {
public:
    explicit EIBClientError(QString message) : EIBError(std::move(message), 0, {}) {}
};

// An update or delete that changed no row: another user deleted the row or changed its key
// since it was read. The user's edit stays for a retry.
class ERecordChangedError : public EDatabaseError {
public:
    using EDatabaseError::EDatabaseError;
};

namespace DBConsts {
// "The record was changed or deleted by another user." (key MSG_RECORDCHANGEDBYOTHERUSER)
extern TResString SRecordChangedByOtherUser;
}

// Firebird error codes the program tests for.
namespace IBErrorCodes {
constexpr int64_t LockConflict = 335544345;       // lock conflict on no wait transaction
constexpr int64_t Deadlock = 335544336;           // deadlock
constexpr int64_t UpdateConflict = 335544451;     // update conflicts with concurrent update
constexpr int64_t UniqueKeyViolation = 335544665; // violation of PRIMARY or UNIQUE KEY constraint
constexpr int64_t NoDup = 335544349;              // attempt to store duplicate value in unique index
constexpr int64_t ForeignKey = 335544466;         // violation of FOREIGN KEY constraint
constexpr int64_t CheckConstraint = 335544558;    // operation violates CHECK constraint
constexpr int64_t NotNull = 335544347;            // validation error for column
constexpr int64_t UserException = 335544517;      // exception raised by a procedure or trigger
constexpr int64_t NetworkError = 335544721;       // unable to complete network request
constexpr int64_t ConnectionShutdown = 335544856; // connection shutdown
constexpr int64_t ConversionError = 335544334;    // conversion error from string
constexpr int64_t Truncation = 335544914;         // string right truncation (arithmetic family)
constexpr int64_t RelationUnknown = 335544580;    // Table unknown
constexpr int64_t FieldUnknown = 335544578;       // Column unknown
constexpr int64_t ProcedureUnknown = 335544581;   // Procedure unknown
constexpr int64_t ForeignKeyTargetMissing = 335544838; // Foreign key reference target does not exist
constexpr int64_t ForeignKeyReferencesPresent = 335544839; // Foreign key references are present for the record
constexpr int64_t MultipleRowsInSingleton = 335544652; // multiple rows in singleton select
constexpr int64_t ConcurrentTransaction = 335544878; // concurrent transaction number is @1
}

// Whether the server refused a statement because a table, column or procedure it names does not
// exist: the company's structure is older than the program's. Anything else (a truncation, a lock,
// a lost connection) is not.
inline bool IsStructureError(const EIBError& e) noexcept
{
    return e.SQLCode() == -204 || e.SQLCode() == -206 || e.HasGDSCode(IBErrorCodes::RelationUnknown) ||
           e.HasGDSCode(IBErrorCodes::FieldUnknown) || e.HasGDSCode(IBErrorCodes::ProcedureUnknown);
}

// What kind of refusal an error is, told by Firebird's codes alone: never by the words of the
// server's message, which follow the server's language and release. The one classifier of the
// program; callers ask it instead of reading messages.
enum class TIBErrorKind {
    None,            // not an error of the server (a client-side misuse, or no database error)
    RowHeld,         // another transaction holds the row: lock conflict, deadlock, update conflict
    ReferenceHeld,   // a reference to (or from) a row another transaction holds: a foreign-key
                     // violation reported together with a lock or update conflict
    UniqueKey,       // a PRIMARY or UNIQUE KEY, or a unique index, refused a duplicate
    ForeignKey,      // a FOREIGN KEY refused: a missing parent, or children still present
    Validation,      // a CHECK constraint, NOT NULL or a domain's validation refused a value
    UserException,   // an exception raised by a procedure or trigger
    Structure,       // a table, column or procedure the statement names does not exist
    ConnectionLost,  // the network or the server ended the attachment
    Other,           // any other server error
};

TIBErrorKind ClassifyIBError(const EIBError& e) noexcept;
// The kind of any exception: None unless it is a database error carrying Firebird's codes.
TIBErrorKind ClassifyIBError(const std::exception& e) noexcept;

// Another transaction holds the row the statement needed (also when the row is a referenced
// parent): the user may try again once the other user is done.
bool IsRowHeldError(const std::exception& e) noexcept;
// A duplicate refused by a primary key, unique key or unique index.
bool IsUniqueKeyError(const std::exception& e) noexcept;
// A foreign key refused the statement, whether or not another transaction holds the rows.
bool IsForeignKeyViolation(const std::exception& e) noexcept;
