/*
 * Gives the database layer its access to the Firebird client and translates the client's errors.
 * The shared interfaces are fetched on first use and then reused. A failed call's status vector
 * becomes one exception holding text, SQL code and GDS codes, and the classifier later sorts the
 * exception by those codes, with the predicates at the end built on its answer.
 */
#include "FbApi.h"
#include <ibase.h>
#include <QtCore/QByteArray>
#include <QtCore/QStringList>

namespace fbapi {

using Firebird::ThrowStatusWrapper;

Firebird::IMaster* Master()
{
    static Firebird::IMaster* master = Firebird::fb_get_master_interface();
    return master;
}

Firebird::IUtil* Util()
{
    static Firebird::IUtil* util = Master()->getUtilInterface();
    return util;
}

// One object per thread keeps simultaneous calls from overwriting each other's errors.
ThrowStatusWrapper* ThreadStatus()
{
    // Kept for the thread's life; not disposed at exit, when the client library may be gone.
    thread_local Firebird::ThrowStatusWrapper* wrapper = new Firebird::ThrowStatusWrapper(Master()->getStatus());
    return wrapper;
}

EIBInterBaseError ErrorFromStatus(Firebird::IStatus* status)
{
    const ISC_STATUS* vector = status->getErrors();
    std::vector<int64_t> codes;
    int64_t concurrent = 0;
    bool numberIsConcurrent = false;
    // Entries are pairs of kind and value, except isc_arg_cstring, which fills three slots. The
    // step at the loop's end keeps the reading aligned, or a pointer would be taken for the next
    // kind.
    for (const ISC_STATUS* p = vector; p && *p != isc_arg_end;) {
        const ISC_STATUS kind = *p++;
        const ISC_STATUS value = *p++;
        if (kind == isc_arg_gds && value != 0)
            codes.push_back(value);
        // The argument of "concurrent transaction number is @1": a number, or the 64-bit number
        // written out as text.
        if (numberIsConcurrent && concurrent == 0) {
            if (kind == isc_arg_number) {
                concurrent = int64_t(value);
            } else if (kind == isc_arg_string || kind == isc_arg_cstring) {
                const char* text = reinterpret_cast<const char*>(kind == isc_arg_cstring ? *p : value);
                const qsizetype length = kind == isc_arg_cstring ? qsizetype(value) : qsizetype(text ? qstrlen(text) : 0);
                if (text)
                    concurrent = QByteArray(text, length).trimmed().toLongLong();
            }
        }
        // Set after the value has been examined, so it covers the arguments that follow this code,
        // up to the next GDS code. The sequence gds, isc_concurrent_transaction, number, 1234
        // yields 1234.
        if (kind == isc_arg_gds)
            numberIsConcurrent = value == isc_concurrent_transaction;
        if (kind == isc_arg_cstring) // length, then pointer
            ++p;
    }
    const int sqlCode = int(isc_sqlcode(vector));
    QStringList lines;
    char buf[1024];
    // fb_interpret advances the pointer it is given with each message, so it gets a copy.
    const ISC_STATUS* pv = vector;
    while (fb_interpret(buf, sizeof(buf), &pv) > 0)
        lines << QString::fromUtf8(buf);
    QString message = lines.join(QLatin1Char('\n'));
    if (message.isEmpty())
        message = QStringLiteral("Unknown database error");
    EIBInterBaseError error(message, sqlCode, std::move(codes));
    error.SetConcurrentTransaction(concurrent);
    return error;
}

int CharSetId(const QString& name)
{
    static const struct { const char* name; int id; int bytes; } sets[] = {
        {"NONE", 0, 1}, {"OCTETS", 1, 1}, {"BINARY", 1, 1}, {"ASCII", 2, 1}, {"UNICODE_FSS", 3, 3},
        {"UTF8", 4, 4}, {"UTF-8", 4, 4}, {"ISO8859_1", 21, 1}, {"WIN1250", 51, 1}, {"WIN1251", 52, 1},
        {"WIN1252", 53, 1},
    };
    for (const auto& s : sets)
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0)
            return s.id;
    return -1;
}

int CharSetBytesPerChar(int id)
{
    // Ids not listed count as one byte per character, and so does the -1 of an unknown name.
    switch (id) {
    case 3: return 3;
    case 4: return 4;
    default: return 1;
    }
}

} // namespace fbapi

bool EIBError::HasGDSCode(int64_t code) const noexcept
{
    for (int64_t c : FGDSCodes)
        if (c == code)
            return true;
    return false;
}

TIBErrorKind ClassifyIBError(const EIBError& e) noexcept
{
    using namespace IBErrorCodes;
    if (e.GDSCodes().empty())
        return TIBErrorKind::None;
    const bool held = e.HasGDSCode(LockConflict) || e.HasGDSCode(Deadlock) || e.HasGDSCode(UpdateConflict);
    // Must come before the plain lock test: a foreign key code together with a lock code means
    // that another transaction holds the related row. ForeignKey with LockConflict gives
    // ReferenceHeld, for which both IsRowHeldError and IsForeignKeyViolation answer true.
    if (e.HasGDSCode(ForeignKey))
        return held ? TIBErrorKind::ReferenceHeld : TIBErrorKind::ForeignKey;
    if (held)
        return TIBErrorKind::RowHeld;
    if (e.HasGDSCode(UniqueKeyViolation) || e.HasGDSCode(NoDup))
        return TIBErrorKind::UniqueKey;
    if (e.HasGDSCode(CheckConstraint) || e.HasGDSCode(NotNull))
        return TIBErrorKind::Validation;
    if (e.HasGDSCode(UserException))
        return TIBErrorKind::UserException;
    if (IsStructureError(e))
        return TIBErrorKind::Structure;
    if (e.HasGDSCode(NetworkError) || e.HasGDSCode(ConnectionShutdown))
        return TIBErrorKind::ConnectionLost;
    return TIBErrorKind::Other;
}

TIBErrorKind ClassifyIBError(const std::exception& e) noexcept
{
    // Exceptions from outside the database layer give None, so the predicates below can be asked
    // about whatever was caught.
    const auto* ib = dynamic_cast<const EIBError*>(&e);
    return ib ? ClassifyIBError(*ib) : TIBErrorKind::None;
}

bool IsRowHeldError(const std::exception& e) noexcept
{
    const TIBErrorKind kind = ClassifyIBError(e);
    return kind == TIBErrorKind::RowHeld || kind == TIBErrorKind::ReferenceHeld;
}

bool IsUniqueKeyError(const std::exception& e) noexcept
{
    return ClassifyIBError(e) == TIBErrorKind::UniqueKey;
}

bool IsForeignKeyViolation(const std::exception& e) noexcept
{
    const TIBErrorKind kind = ClassifyIBError(e);
    return kind == TIBErrorKind::ForeignKey || kind == TIBErrorKind::ReferenceHeld;
}
