/*
 * Runs SQL statements through the Firebird client API and converts values between the program's
 * types and the server's message layout. A text is first scanned for parameters and rewritten with
 * "?" places; preparation then gets a statement from the connection's store or from the server,
 * and execution packs the parameters into one input buffer and opens a cursor or executes
 * directly. Rows land in a single output buffer that the field objects read by offset, so a field
 * shows the current row and changes with the next fetch. Unpreparing hands the statement and what
 * was learnt about it back to the connection, so the connection must still be set at that moment.
 * Closing ends the cursor and the current row but keeps the statement prepared.
 */
#include "IBSQL.h"
#include <algorithm>

#include <QtCore/QHash>
#include "FbApi.h"
#include "IBDatabase.h"
#include <ibase.h>
#include <QtCore/QIODevice>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>

using namespace Firebird;

namespace {

// ISC_DATE counts days from 1858-11-17; TDateTime from 1899-12-30.
constexpr int IBDateOffset = 15018;
// ISC_TIME counts tenths of a millisecond, so 06:30, which is 23400000 ms, is stored as 234000000.
constexpr int IBTimeUnitsPerMSec = 10;

bool IBIsNameStart(QChar c) { return c.isLetter() || c == u'_'; }
// The dollar sign is accepted inside a name but not as its first character, so ":A$B" is one
// parameter while ":$B" is none.
bool IBIsNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Where a "--" comment that starts at i ends: the server ends it at a line feed or at a
// carriage return alone.
int IBLineCommentEnd(const QString& s, int i)
{
    const int n = s.size();
    while (i < n && s[i] != u'\n' && s[i] != u'\r') ++i;
    return i;
}

// Where an alternate-quoted literal (q'{...}', Q'!...!') that starts at i ends, past its
// closing quote; -1 when there is none there. The character after q' opens it and its mirror
// ("(" ")", "[" "]", "{" "}", "<" ">"; any other, itself) followed by a quote closes it. The
// server reads a q' that is never closed, or that follows a name, as a name and a plain
// literal, and so does this. unclosedFrom[c] is where a search of the text for c and a quote
// found none to its end, so that a text of many unclosed q's is read once per delimiter.
int IBAlternateLiteralEnd(const QString& s, int i, std::array<int, 128>& unclosedFrom)
{
    const int n = s.size();
    // A name character right before the q makes it the tail of a name: in FAQ'x' the quote opens a
    // plain literal instead.
    if (i + 2 >= n || (s[i] != u'q' && s[i] != u'Q') || s[i + 1] != u'\'' || (i > 0 && IBIsNameChar(s[i - 1])))
        return -1;
    // The server takes one byte for the delimiter: a character outside ASCII opens nothing.
    const QChar open = s[i + 2];
    // This also keeps the delimiter's code below 128, the size of the table indexed with it below.
    if (open.unicode() >= 0x80)
        return -1;
    const QChar close = open == u'(' ? QChar(u')') : open == u'[' ? QChar(u']') : open == u'{' ? QChar(u'}')
        : open == u'<' ? QChar(u'>') : open;
    int& unclosed = unclosedFrom[close.unicode()];
    // A search that failed from an earlier start also fails from any later one, so the rest of the
    // text need not be read again.
    if (i + 3 >= unclosed)
        return -1;
    // The search starts right after the opening delimiter, so the empty literal q'!!' closes at
    // once and the result is i + 5.
    for (int e = i + 3; e + 1 < n; ++e)
        if (s[e] == close && s[e + 1] == u'\'')
            return e + 2;
    unclosed = i + 3;
    return -1;
}

} // namespace

QString IBFirstWords(const QString& s, int count)
{
    QStringList words;
    int i = 0;
    const int n = s.size();
    while (i < n && words.size() < count) {
        if (s[i].isSpace()) { ++i; continue; }
        if (s[i] == u'-' && i + 1 < n && s[i + 1] == u'-') {
            i = IBLineCommentEnd(s, i);
            continue;
        }
        if (s[i] == u'/' && i + 1 < n && s[i + 1] == u'*') {
            // A comment that is not closed swallows the rest of the text, as it does in
            // ParseStatementText.
            const int e = s.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
            continue;
        }
        int j = i;
        while (j < n && IBIsNameChar(s[j])) ++j;
        if (j == i) break;
        words << s.mid(i, j - i).toUpper();
        i = j;
    }
    return words.join(QLatin1Char(' '));
}

namespace {

// The three listed ids take each byte as one character, which keeps arbitrary bytes intact; any
// other id is read as UTF-8, where malformed bytes turn into replacement characters. IBEncode must
// list the same ids, or text would not survive the way there and back.
QString IBDecode(const char* p, int len, int charSet)
{
    if (charSet == 1 || charSet == 21 || charSet == 53)
        return QString::fromLatin1(p, len);
    return QString::fromUtf8(p, len);
}

// For the single-byte ids, characters outside Latin-1 are lost in the conversion.
QByteArray IBEncode(const QString& s, int charSet)
{
    if (charSet == 1 || charSet == 21 || charSet == 53)
        return s.toLatin1();
    return s.toUtf8();
}

// Zero or a negative n gives 1. The largest power that fits is n = 18; 19 would overflow.
int64_t IBPow10(int n)
{
    int64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// Text of a scaled integer: 12345 with scale -2 is "123.45".
QString IBScaledToString(int64_t v, int scale)
{
    if (scale >= 0)
        return QString::number(v * IBPow10(scale));
    const bool neg = v < 0;
    // The sign is removed in unsigned arithmetic because the smallest 64-bit integer has no
    // positive counterpart in int64_t.
    const uint64_t a = neg ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    const uint64_t p = uint64_t(IBPow10(-scale));
    QString s = QString::number(a / p);
    uint64_t frac = a % p;
    if (frac) {
        // The remainder is padded on the left to the full scale before trailing zeros go: 1005
        // with scale -2 leaves 5, padded to "05", and gives "10.05", while 1250 gives "12.5". A
        // whole value such as 500 prints as "5", with no point.
        QString f = QString::number(frac).rightJustified(-scale, QLatin1Char('0'));
        while (f.endsWith(u'0')) f.chop(1);
        s += u'.' + f;
    }
    return neg ? u'-' + s : s;
}

// A code not listed becomes SQLUnknown, which Unprepare counts as a write because it is neither of
// the two select types.
TIBSQLTypes IBStatementType(unsigned t)
{
    switch (t) {
    case isc_info_sql_stmt_select: return TIBSQLTypes::SQLSelect;
    case isc_info_sql_stmt_insert: return TIBSQLTypes::SQLInsert;
    case isc_info_sql_stmt_update: return TIBSQLTypes::SQLUpdate;
    case isc_info_sql_stmt_delete: return TIBSQLTypes::SQLDelete;
    case isc_info_sql_stmt_ddl: return TIBSQLTypes::SQLDDL;
    case isc_info_sql_stmt_get_segment: return TIBSQLTypes::SQLGetSegment;
    case isc_info_sql_stmt_put_segment: return TIBSQLTypes::SQLPutSegment;
    case isc_info_sql_stmt_exec_procedure: return TIBSQLTypes::SQLExecProcedure;
    case isc_info_sql_stmt_start_trans: return TIBSQLTypes::SQLStartTransaction;
    case isc_info_sql_stmt_commit: return TIBSQLTypes::SQLCommit;
    case isc_info_sql_stmt_rollback: return TIBSQLTypes::SQLRollback;
    case isc_info_sql_stmt_select_for_upd: return TIBSQLTypes::SQLSelectForUpdate;
    case isc_info_sql_stmt_set_generator: return TIBSQLTypes::SQLSetGenerator;
    default: return TIBSQLTypes::SQLUnknown;
    }
}

} // namespace

TResString DBConsts::SRecordChangedByOtherUser{"MSG_RECORDCHANGEDBYOTHERUSER",
                                                "The record was changed or deleted by another user."};

// Call it after executing the statement. The type is tested first because RowsAffected may cost a
// round trip to the server; for other statement types this does nothing.
void CheckRowChanged(const TIBSQL& q)
{
    if ((q.SQLType() == TIBSQLTypes::SQLUpdate || q.SQLType() == TIBSQLTypes::SQLDelete) && q.RowsAffected() == 0)
        throw ERecordChangedError(DBConsts::SRecordChangedByOtherUser.Text());
}

// ---------------------------------------------------------------- parameters

void TIBSQLParam::Reset()
{
    // Also drops the name and the positions, so ParseParams can hand the object out again for a
    // different parameter. The owner stays, since spare parameters remain with the same statement.
    FName.clear();
    FKind = Kind::Null;
    FInt = 0;
    FScale = 0;
    FDouble = 0;
    FBytes.clear();
    FPositions.clear();
}

// The setters call this before they store their value, so bytes left from an earlier text or
// binary value do not outlive a change of kind.
void TIBSQLParam::SetKind(Kind k)
{
    FKind = k;
    FBytes.clear();
}

void TIBSQLParam::SetAsString(const QString& v)
{
    SetKind(Kind::Text);
    // The text is encoded when it is set, not when it is sent. With no database yet, id 4 makes
    // IBEncode use UTF-8.
    FBytes = IBEncode(v, FOwner && FOwner->FDatabase ? FOwner->FDatabase->CharSetId() : 4);
}

void TIBSQLParam::SetAsInt64(int64_t v)
{
    SetKind(Kind::Int64);
    FInt = v;
    FScale = 0;
}

void TIBSQLParam::SetAsDouble(double v)
{
    SetKind(Kind::Double);
    FDouble = v;
}

// Sent as a scaled integer so that no binary fraction is involved: 12.5 travels as 125000 with
// scale -4. AsVariant recognises a currency by that scale.
void TIBSQLParam::SetAsCurrency(Currency v)
{
    SetKind(Kind::Int64);
    FInt = v.Raw();
    FScale = -4;
}

void TIBSQLParam::SetAsDateTime(TDateTime v)
{
    SetKind(Kind::TimeStamp);
    // The date kinds share this field as days plus a fraction of a day; the kind decides in
    // FillInput whether the day, the time or both are written.
    FDouble = v.Value();
}

void TIBSQLParam::SetAsDate(TDateTime v)
{
    SetKind(Kind::Date);
    FDouble = v.Value();
}

void TIBSQLParam::SetAsTime(TDateTime v)
{
    SetKind(Kind::Time);
    FDouble = v.Value();
}

void TIBSQLParam::SetAsBoolean(bool v)
{
    SetKind(Kind::Boolean);
    FInt = v ? 1 : 0;
}

void TIBSQLParam::SetAsBytes(const QByteArray& v)
{
    SetKind(Kind::Bytes);
    FBytes = v;
}

void TIBSQLParam::LoadFromStream(QIODevice& stream)
{
    SetAsBytes(stream.readAll());
}

// Maps the type held by the variant to one of the setters. Null and empty variants become SQL
// null.
void TIBSQLParam::SetAsVariant(const Variant& v)
{
    if (VarIsNullOrEmpty(v))
        return Clear();
    // Currency and TDateTime are tested before the switch because they are not among the built-in
    // type ids it lists.
    if (VarIsCurrency(v))
        return SetAsCurrency(v.value<Currency>());
    if (VarIsDateTime(v))
        return SetAsDateTime(v.value<TDateTime>());
    switch (v.metaType().id()) {
    case QMetaType::Bool: return SetAsBoolean(v.toBool());
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::LongLong: case QMetaType::Long: case QMetaType::Char: case QMetaType::SChar: case QMetaType::UChar:
        return SetAsInt64(v.toLongLong());
    case QMetaType::ULongLong: case QMetaType::ULong:
        // The parameter is stored signed, so an unsigned value above INT64_MAX is refused here and
        // cannot turn negative.
        if (v.toULongLong() > uint64_t(INT64_MAX))
            throw EIBClientError(QStringLiteral("Parameter %1: value out of range").arg(FName));
        return SetAsInt64(v.toLongLong());
    case QMetaType::Double: case QMetaType::Float: return SetAsDouble(v.toDouble());
    case QMetaType::QDate: return SetAsDate(TDateTime::FromQDate(v.toDate()));
    case QMetaType::QDateTime: return SetAsDateTime(TDateTime::FromQDateTime(v.toDateTime()));
    // A time becomes a fraction of a day: 06:00 is 21600000 ms, and divided by 86400000 that is
    // 0.25.
    case QMetaType::QTime: return SetAsTime(TDateTime(double(v.toTime().msecsSinceStartOfDay()) / 86400000.0));
    case QMetaType::QByteArray: return SetAsBytes(v.toByteArray());
    case QMetaType::QString: return SetAsString(v.toString());
    default:
        // Other types are accepted as text when Qt can convert them to a string.
        if (v.canConvert<QString>())
            return SetAsString(v.toString());
        throw EIBClientError(QStringLiteral("Parameter %1: unsupported value type %2").arg(FName, QString::fromLatin1(v.typeName())));
    }
}

// Not an exact mirror of SetAsVariant: date, time and timestamp all come back as TDateTime, and
// setting that variant again makes a timestamp of it.
Variant TIBSQLParam::AsVariant() const
{
    switch (FKind) {
    case Kind::Null: return VarNull();
    case Kind::Int64: return FScale == -4 ? QVariant::fromValue(Currency::FromRaw(FInt)) : QVariant(qlonglong(FInt));
    case Kind::Double: return FDouble;
    case Kind::Text: return IBDecode(FBytes.constData(), int(FBytes.size()), FOwner && FOwner->FDatabase ? FOwner->FDatabase->CharSetId() : 4);
    case Kind::Date: case Kind::Time: case Kind::TimeStamp: return QVariant::fromValue(TDateTime(FDouble));
    case Kind::Boolean: return FInt != 0;
    case Kind::Bytes: return FBytes;
    }
    return {};
}

// ---------------------------------------------------------------- fields

const unsigned char* TIBSQLField::Data() const
{
    // Null has two meanings for callers: the column is SQL null, or there is no current row. The
    // AsXxx methods turn both into a zero, empty or null result.
    if (!FOwner->Open() || FOwner->FEof)
        return nullptr;
    const unsigned char* buf = FOwner->FOutBuffer.data();
    // The null indicator is a separate 16-bit value in the row; anything but zero means the
    // column's data bytes are not to be read.
    if (*reinterpret_cast<const int16_t*>(buf + FNullOffset))
        return nullptr;
    // The pointer leads into the shared row buffer, whose content the next fetch replaces and
    // which Unprepare and Prepare may rebuild.
    return buf + FOffset;
}

int TIBSQLField::CharLength() const
{
    if (FType != SQL_TEXT && FType != SQL_VARYING)
        return FLength;
    // FLength is in bytes: 40 bytes in a character set of 4 bytes per character are 10 characters.
    // The lower bound of 1 prevents a division by zero.
    return FLength / std::max(1, fbapi::CharSetBytesPerChar(FCharSet));
}

bool TIBSQLField::IsNull() const
{
    return Data() == nullptr;
}

void TIBSQLField::ConvertError(const char* target) const
{
    // Throws in every case; converters end their unsupported branches with this call and return no
    // value after it.
    throw EIBClientError(QStringLiteral("Field \"%1\": value cannot be converted to %2").arg(FName, QLatin1String(target)));
}

// The row holds just the 8-byte id of the blob. The content is fetched here on each call, so
// reading the same field twice reads the blob twice.
QByteArray TIBSQLField::ReadBlob() const
{
    const unsigned char* d = Data();
    if (!d)
        return {};
    // The blob is opened through the statement's transaction, so the content must be read before
    // that transaction ends, even though the row itself stays in the buffer.
    if (!FOwner->FTransaction || !FOwner->FTransaction->InTransaction())
        throw EIBClientError(QStringLiteral("Transaction not active"));
    ISC_QUAD id;
    std::memcpy(&id, d, sizeof(id));
    QByteArray out;
    fbapi::Status st;
    fbapi::Call([&] {
        IBlob* blob = FOwner->FDatabase->Handle()->openBlob(st.get(), FOwner->FTransaction->Handle(), &id, 0, nullptr);
        try {
            char chunk[32768];
            for (;;) {
                unsigned got = 0;
                const int r = blob->getSegment(st.get(), sizeof(chunk), chunk, &got);
                // RESULT_SEGMENT means the segment was longer than the chunk: the bytes received
                // are kept and the next call continues the same segment. Any other result ends the
                // loop.
                if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
                    out.append(chunk, int(got));
                else
                    break;
            }
            blob->close(st.get());
        } catch (...) {
            // A successful close gives up the interface; on an error that has not happened, so the
            // reference is dropped here.
            blob->release();
            throw;
        }
    });
    return out;
}

QByteArray TIBSQLField::AsBytes() const
{
    const unsigned char* d = Data();
    if (!d)
        return {};
    switch (FType) {
    case SQL_BLOB: return ReadBlob();
    // A fixed-length column gives its full byte length, padding included.
    case SQL_TEXT: return QByteArray(reinterpret_cast<const char*>(d), FLength);
    // Variable-length data starts with a 16-bit byte count, and the text follows at offset 2.
    case SQL_VARYING: return QByteArray(reinterpret_cast<const char*>(d + 2), *reinterpret_cast<const uint16_t*>(d));
    default: return AsString().toUtf8();
    }
}

QString TIBSQLField::AsString() const
{
    const unsigned char* d = Data();
    if (!d)
        return QString();
    switch (FType) {
    case SQL_TEXT: {
        QString s = IBDecode(reinterpret_cast<const char*>(d), FLength, FCharSet);
        if (FOwner->FTrimChar) {
            // Multi-byte character sets pad to the byte length; keep the declared characters only.
            const int chars = FLength / fbapi::CharSetBytesPerChar(FCharSet);
            // For a CHAR(10) holding "abc" at 4 bytes per character, the 40 bytes decode to 40
            // characters and are cut to 10, so "abc" keeps seven blanks. A character other than a
            // blank stops the cutting.
            while (s.size() > chars && s.endsWith(u' '))
                s.chop(1);
        }
        return s;
    }
    case SQL_VARYING:
        return IBDecode(reinterpret_cast<const char*>(d + 2), *reinterpret_cast<const uint16_t*>(d), FCharSet);
    case SQL_SHORT: case SQL_LONG: case SQL_INT64:
        return IBScaledToString(AsInt64Raw(d), FScale);
    case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT:
        return QString::number(AsDouble(), 'g', FType == SQL_FLOAT ? 7 : 15);
    case SQL_TYPE_DATE:
        return AsDateTime().ToQDate().toString(QStringLiteral("yyyy-MM-dd"));
    case SQL_TYPE_TIME:
        return AsDateTime().ToQTime().toString(QStringLiteral("HH:mm:ss.zzz"));
    case SQL_TIMESTAMP:
        return AsDateTime().ToQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    case SQL_BOOLEAN:
        return *d ? QStringLiteral("True") : QStringLiteral("False");
    case SQL_BLOB: {
        const QByteArray b = ReadBlob();
        // Only subtype 1 is decoded with the column's character set. Other blobs use id 1, giving
        // one character per byte.
        return IBDecode(b.constData(), int(b.size()), FSubType == 1 ? FCharSet : 1);
    }
    default:
        ConvertError("text");
    }
}

// The stored integer without its scale: 123.45 in a column of scale -2 gives 12345. The caller
// must have checked that d is not null.
int64_t TIBSQLField::AsInt64Raw(const unsigned char* d) const
{
    switch (FType) {
    case SQL_SHORT: return *reinterpret_cast<const int16_t*>(d);
    case SQL_LONG: return *reinterpret_cast<const int32_t*>(d);
    case SQL_INT64: return *reinterpret_cast<const int64_t*>(d);
    default: return 0;
    }
}

int64_t TIBSQLField::AsInt64() const
{
    const unsigned char* d = Data();
    if (!d)
        return 0;
    switch (FType) {
    case SQL_SHORT: case SQL_LONG: case SQL_INT64: {
        const int64_t v = AsInt64Raw(d);
        if (FScale == 0) return v;
        // A positive scale means trailing zeros were left out of the stored number: 12 with scale
        // 2 is 1200.
        if (FScale > 0) return v * IBPow10(FScale);
        // Scaled values round half away from zero to a whole number.
        const int64_t p = IBPow10(-FScale);
        // 1250 with scale -2 gives p = 100, q = 12, r = 50; twice r reaches p, so the result is
        // 13. For -1250 it is -13, and for 1249 it stays 12.
        const int64_t q = v / p, r = v % p;
        if (2 * (r < 0 ? -r : r) >= p) return q + (v < 0 ? -1 : 1);
        return q;
    }
    case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: {
        const double x = AsDouble();
        // llround has no defined result outside the 64-bit range, so infinities, NaN and values
        // beyond the bound are refused first.
        if (!std::isfinite(x) || std::fabs(x) > 9.2e18) ConvertError("an integer");
        return std::llround(x);
    }
    case SQL_BOOLEAN: return *d ? 1 : 0;
    case SQL_TEXT: case SQL_VARYING: case SQL_BLOB: {
        bool ok = false;
        // The whole trimmed text must be an integer: " 12 " gives 12, while "12.5" and an empty
        // text raise the conversion error.
        const int64_t v = AsString().trimmed().toLongLong(&ok);
        if (!ok) ConvertError("an integer");
        return v;
    }
    case SQL_TYPE_DATE: case SQL_TIMESTAMP:
        // Only the day number is returned and a time of day is dropped. A plain time column has no
        // integer form and falls to the error below.
        return AsDateTime().Days();
    default:
        ConvertError("an integer");
    }
}

int TIBSQLField::AsInteger() const
{
    // The range is checked on the 64-bit result, so 3000000000 raises an error and is not wrapped
    // to a negative number.
    const int64_t v = AsInt64();
    if (v > INT32_MAX || v < INT32_MIN)
        ConvertError("a 32-bit integer");
    return int(v);
}

double TIBSQLField::AsDouble() const
{
    const unsigned char* d = Data();
    if (!d)
        return 0;
    switch (FType) {
    case SQL_FLOAT: return *reinterpret_cast<const float*>(d);
    case SQL_DOUBLE: case SQL_D_FLOAT: return *reinterpret_cast<const double*>(d);
    case SQL_SHORT: case SQL_LONG: case SQL_INT64: {
        const double v = double(AsInt64Raw(d));
        // Dividing by the whole power of ten avoids multiplying by an inexact 0.01: 12345 with
        // scale -2 is computed as 12345 / 100.
        return FScale >= 0 ? v * double(IBPow10(FScale)) : v / double(IBPow10(-FScale));
    }
    case SQL_TYPE_DATE: case SQL_TYPE_TIME: case SQL_TIMESTAMP: return AsDateTime().Value();
    case SQL_BOOLEAN: return *d ? 1 : 0;
    case SQL_TEXT: case SQL_VARYING: case SQL_BLOB: {
        bool ok = false;
        const double v = AsString().trimmed().toDouble(&ok);
        if (!ok) ConvertError("a number");
        return v;
    }
    default:
        ConvertError("a number");
    }
}

Currency TIBSQLField::AsCurrency() const
{
    const unsigned char* d = Data();
    if (!d)
        return Currency();
    try {
        switch (FType) {
        // Currency takes the number of decimals, the negative of the server's scale: a column of
        // scale -2 passes 2. The integer goes over directly, without a detour through a double.
        case SQL_SHORT: case SQL_LONG: case SQL_INT64: return Currency::FromScaled(AsInt64Raw(d), -FScale);
        case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: return Currency::FromDouble(AsDouble());
        case SQL_TEXT: case SQL_VARYING: case SQL_BLOB: return Currency::FromString(AsString());
        case SQL_BOOLEAN: return Currency(*d ? 1 : 0);
        default: break;
        }
    } catch (const EConvertError&) {
    }
    ConvertError("a currency");
}

TDateTime TIBSQLField::AsDateTime() const
{
    const unsigned char* d = Data();
    if (!d)
        return TDateTime();
    switch (FType) {
    case SQL_TYPE_DATE:
        // Subtracting the offset moves the count to the other starting day: a stored 15019 becomes
        // day 1, which is 1899-12-31.
        return TDateTime(double(*reinterpret_cast<const ISC_DATE*>(d) - IBDateOffset));
    case SQL_TYPE_TIME:
        // Tenths of a millisecond are cut off, not rounded: 12349 units become 1234 ms.
        return TDateTime::FromDayAndMSecs(0, int(*reinterpret_cast<const ISC_TIME*>(d) / IBTimeUnitsPerMSec));
    case SQL_TIMESTAMP: {
        const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(d);
        return TDateTime::FromDayAndMSecs(int(ts->timestamp_date - IBDateOffset), int(ts->timestamp_time / IBTimeUnitsPerMSec));
    }
    case SQL_TEXT: case SQL_VARYING: {
        const QString s = AsString().trimmed();
        // Full date-and-time forms are tried before the date alone, so that a time of day in the
        // text is kept. The second form is the one AsString writes for a timestamp.
        QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
        if (!dt.isValid()) dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        if (dt.isValid()) return TDateTime::FromQDateTime(dt);
        const QDate date = QDate::fromString(s, Qt::ISODate);
        if (date.isValid()) return TDateTime::FromQDate(date);
        ConvertError("a date");
    }
    default:
        ConvertError("a date");
    }
}

bool TIBSQLField::AsBoolean() const
{
    const unsigned char* d = Data();
    if (!d)
        return false;
    if (FType == SQL_BOOLEAN)
        return *d != 0;
    // Other types go through AsInt64 and follow its rules: 0.40 in a column of scale -2 rounds to
    // 0 and is false, and a text must be a number, so "True" in a text column raises an error.
    return AsInt64() != 0;
}

// Chooses the narrowest type that holds the column's value exactly where there is one; integers
// with up to four decimals become Currency, finer scales a double.
Variant TIBSQLField::AsVariant() const
{
    const unsigned char* d = Data();
    if (!d)
        return VarNull();
    switch (FType) {
    case SQL_SHORT: case SQL_LONG:
        // A scaled 16- or 32-bit column goes on to the branch for 64-bit columns, where the scale
        // decides.
        if (FScale == 0) return int(AsInt64Raw(d));
        [[fallthrough]];
    case SQL_INT64:
        if (FScale == 0) return qlonglong(AsInt64Raw(d));
        if (FScale >= -4) return QVariant::fromValue(AsCurrency());
        return AsDouble();
    case SQL_FLOAT: case SQL_DOUBLE: case SQL_D_FLOAT: return AsDouble();
    case SQL_TYPE_DATE: case SQL_TYPE_TIME: case SQL_TIMESTAMP: return QVariant::fromValue(AsDateTime());
    case SQL_BOOLEAN: return *d != 0;
    case SQL_BLOB: if (FSubType != 1) return ReadBlob(); return AsString();
    default: return AsString();
    }
}

void TIBSQLField::SaveToStream(QIODevice& stream) const
{
    // A null field and an empty one both write nothing. A partial write counts as a failure.
    const QByteArray b = AsBytes();
    if (!b.isEmpty() && stream.write(b) != b.size())
        throw EInOutError(QStringLiteral("Cannot write field \"%1\" to the stream").arg(FName));
}

// ---------------------------------------------------------------- statement

struct TIBSQL::InputLayout {
    // One parameter place as described to the server. FillInput compares these items to decide
    // whether a layout can be used again, so whatever affects the message layout has to be part of
    // the item.
    struct Item { unsigned type, length, charSet, subType; int scale; bool operator==(const Item&) const = default; };
    std::vector<Item> signature;
    // The layout owns this reference and releases it in its destructor, also when building the
    // layout is broken off by an exception.
    IMessageMetadata* meta = nullptr;
    // Byte positions in the input message, one per parameter place: where the value goes and where
    // its null flag goes.
    std::vector<unsigned> offsets, nullOffsets;
    unsigned length = 0;
    ~InputLayout() { if (meta) meta->release(); }
};

TIBSQL::TIBSQL(QObject* owner) : QObject(owner) {}

TIBSQL::~TIBSQL()
{
    // Comes before the two removals because Unprepare still closes the cursor and passes the
    // statement to the database together with the transaction.
    FreeHandle();
    if (FTransaction)
        FTransaction->RemoveSQLObject(this);
    if (FDatabase)
        FDatabase->RemoveSQLObject(this);
}

void TIBSQL::SetDatabase(TIBDatabase* db)
{
    if (db == FDatabase)
        return;
    // The prepared statement belongs to the old connection and has to go back there before
    // FDatabase changes.
    FreeHandle();
    if (FDatabase)
        FDatabase->RemoveSQLObject(this);
    FDatabase = db;
    if (db)
        db->AddSQLObject(this);
    // Texts already given are encoded for the new connection's character set.
    for (auto& p : FParams)
        if (p->FKind == TIBSQLParam::Kind::Text)
            p->SetAsString(IBDecode(p->FBytes.constData(), int(p->FBytes.size()), 4));
}

void TIBSQL::SetTransaction(TIBTransaction* t)
{
    if (t == FTransaction)
        return;
    // A cursor lives in the transaction that opened it, so it is closed before the switch. The
    // statement stays prepared and can run in the new transaction.
    Close();
    if (FTransaction)
        FTransaction->RemoveSQLObject(this);
    FTransaction = t;
    if (t) {
        t->AddSQLObject(this);
        // A database set explicitly is kept. If it differs from the transaction's own, CheckReady
        // refuses to run the statement.
        if (!FDatabase && t->DefaultDatabase())
            SetDatabase(t->DefaultDatabase());
    }
}

const QStringList& TIBSQL::SQL() const
{
    if (!FSQLSplit) {
        // The list is split from the text at the first request and kept until the text changes;
        // most of the work here uses FSQLText alone.
        FSQL = FTextSet ? FSQLText.split(QLatin1Char('\n')) : QStringList();
        FSQLSplit = true;
    }
    return FSQL;
}

void TIBSQL::SetSQLText(const QString& text)
{
    // FTextSet separates an empty text that was set from no text at all, since both leave FSQLText
    // empty.
    if (text == FSQLText && FTextSet) {
        // The same text keeps the statement prepared, but a new use starts with every
        // parameter null: a value the caller does not set again is never the last call's.
        for (auto& p : FParams)
            p->Clear();
        return;
    }
    // Has to precede the parsing: Unprepare reads FBlock to tell whether the old statement may
    // write, and ParseParams overwrites it.
    FreeHandle();
    FSQLText = text;
    FTextSet = true;
    FSQL.clear();
    FSQLSplit = false;
    ParseParamsOrForgetText();
}

void TIBSQL::ParseParamsOrForgetText()
{
    try {
        ParseParams();
    } catch (...) {
        // A text that cannot be read is not kept: setting it again is refused again, and no
        // statement runs the text that stood before it.
        FSQLText.clear();
        // With the flag off, the comparison in SetSQLText fails even for an equal text, so a
        // refused text goes through the parser again.
        FTextSet = false;
        FSQL.clear();
        FSQLSplit = false;
        FProcessedSQL.clear();
        FProcessedUtf8.clear();
        FBlock = false;
        FParams.clear();
        FParamAtPosition.clear();
        FPositionCount = 0;
        throw;
    }
}

void TIBSQL::SetParamCheck(bool v)
{
    if (v == FParamCheck)
        return;
    // The same text may be rewritten differently under the other setting, so the prepared
    // statement no longer matches. The parameters are made anew and lose their values.
    FreeHandle();
    FParamCheck = v;
    ParseParamsOrForgetText();
}

namespace {

// Whether a statement's text is a block ("EXECUTE BLOCK", in any case, with any blanks or line
// breaks before and between the two words).
bool IsExecuteBlock(QStringView text)
{
    text = text.trimmed();
    if (!text.startsWith(QLatin1String("EXECUTE"), Qt::CaseInsensitive))
        return false;
    const QStringView rest = text.mid(7);
    const QStringView word = rest.trimmed();
    // The trimmed rest must be shorter than the rest, which proves a blank between the words and
    // rejects "EXECUTEBLOCK". The character after the five letters must not continue a name, so
    // "EXECUTE BLOCKS" is rejected too.
    return word.size() < rest.size() && word.startsWith(QLatin1String("BLOCK"), Qt::CaseInsensitive) &&
           (word.size() == 5 || !(word[5].isLetterOrNumber() || word[5] == QLatin1Char('_') || word[5] == QLatin1Char('$')));
}

// A statement's text as sent to the server (each parameter a "?"), the same in UTF-8 as it is
// prepared, the name of the parameter at each position (empty for a "?" of the text itself),
// and whether it is a block.
struct TParsedStatement {
    QString Processed;
    QByteArray Utf8;
    std::vector<QString> Names;
    bool Block = false;
};

// One pass over the text, copying runs unchanged and replacing each parameter: "a = :id and b = ?"
// becomes "a = ? and b = ?" with the names "ID" and "". With named false, a colon is ordinary text
// but a "?" still counts as a place.
TParsedStatement ParseStatementText(const QString& text, bool named)
{
    TParsedStatement parsed;
    QString& out = parsed.Processed;
    out.reserve(text.size());
    const int n = text.size();
    auto addParam = [&](const QString& name) {
        parsed.Names.push_back(name);
        out += u'?';
    };
    int i = 0;
    int plain = 0; // where the run of text copied as it stands began
    auto flush = [&](int end) {
        if (end > plain)
            out += QStringView(text).mid(plain, end - plain);
    };
    // The server stops reading a text at a null character between its words or in a quoted
    // name, and would run what stands before it alone.
    if (text.contains(QChar(0)))
        throw EIBClientError(QStringLiteral("Statement text contains a null character"));
    std::array<int, 128> unclosedFrom;
    // The largest int stands for "no failed search yet", so the first search for each delimiter is
    // carried out.
    unclosedFrom.fill(std::numeric_limits<int>::max());
    while (i < n) {
        const QChar c = text[i];
        // Tested before the plain quotes because the body may contain single quotes: in q'{it's
        // :x}' the plain rule would end the literal at "it" and take :x for a parameter.
        if (const int end = IBAlternateLiteralEnd(text, i, unclosedFrom); end > 0) {
            i = end;
        } else if (c == u'\'' || c == u'"') {
            ++i;
            while (i < n) {
                if (text[i] == c) {
                    // A doubled quote stands for one quote inside the literal and does not end it.
                    // A literal left open runs to the end of the text.
                    if (i + 1 < n && text[i + 1] == c) { i += 2; continue; }
                    ++i;
                    break;
                }
                ++i;
            }
        } else if (c == u'-' && i + 1 < n && text[i + 1] == u'-') {
            // Comments are skipped but stay in the copied run, so a "?" or ":name" inside one
            // creates no place and the server receives the comment as written.
            i = IBLineCommentEnd(text, i);
        } else if (c == u'/' && i + 1 < n && text[i + 1] == u'*') {
            const int e = text.indexOf(QLatin1String("*/"), i + 2);
            i = e < 0 ? n : e + 2;
        } else if (c == u'?') {
            // The run before the place must be appended first, or the "?" would land ahead of it.
            // The next run begins after the place.
            flush(i);
            addParam(QString());
            plain = ++i;
        } else if (named && c == u':' && i + 1 < n && (IBIsNameStart(text[i + 1]) || text[i + 1] == u'"')) {
            flush(i);
            ++i;
            QString name;
            if (text[i] == u'"') {
                const int e = text.indexOf(u'"', i + 1);
                if (e < 0)
                    throw EIBClientError(QStringLiteral("Unterminated parameter name in statement"));
                // A quoted name keeps its case and may hold any character but the quote, while a
                // bare name is put in upper case: :"Id" gives Id and :id gives ID.
                name = text.mid(i + 1, e - i - 1);
                i = e + 1;
            } else {
                const int start = i;
                while (i < n && IBIsNameChar(text[i])) ++i;
                name = text.mid(start, i - start).toUpper();
            }
            addParam(name);
            plain = i;
        } else {
            ++i;
        }
    }
    flush(n);
    return parsed;
}

// The texts parsed lately on this thread: a module sets the same few statements on its
// statement objects again and again, and each is parsed once.
const TParsedStatement& ParsedStatement(const QString& text, bool paramCheck)
{
    constexpr int Kept = 1024;
    // Two tables, because the same text can parse differently with and without named parameters.
    // Being per thread, they need no lock.
    thread_local QHash<QString, TParsedStatement> parsed[2];
    QHash<QString, TParsedStatement>& cache = parsed[paramCheck ? 1 : 0];
    const auto it = cache.constFind(text);
    if (it != cache.constEnd())
        return *it;
    // Statements that define procedures or triggers use ":name" for their own variables;
    // such statements take no parameters, so their text goes to the server unchanged.
    const QString head = IBFirstWords(text, 2);
    const bool named = paramCheck && !(head.startsWith(QLatin1String("CREATE")) || head.startsWith(QLatin1String("ALTER"))
        || head.startsWith(QLatin1String("RECREATE")) || head.startsWith(QLatin1String("DROP"))
        || head.startsWith(QLatin1String("DECLARE")) || head.startsWith(QLatin1String("COMMENT"))
        || head.startsWith(QLatin1String("GRANT")) || head.startsWith(QLatin1String("REVOKE"))
        || head == QLatin1String("EXECUTE BLOCK"));
    // A text that is refused throws here, before the insertion, so refusals are not cached.
    TParsedStatement fresh = ParseStatementText(text, named);
    fresh.Utf8 = fresh.Processed.toUtf8();
    fresh.Block = IsExecuteBlock(text);
    // A full table is emptied as a whole, which bounds its memory without tracking use.
    if (cache.size() >= Kept)
        cache.clear();
    // The reference points into the table, so it holds only until a later call on this thread
    // changes that table. ParseParams copies what it needs before it returns.
    return *cache.insert(text, std::move(fresh));
}

} // namespace

void TIBSQL::ParseParams()
{
    // The parameters of the text before are kept for the next one, emptied: a module that
    // switches its statement between a few texts makes none anew.
    for (auto& p : FParams)
        FSpareParams.push_back(std::move(p));
    FParams.clear();
    FParamAtPosition.clear();
    FPositionCount = 0;
    FProcessedSQL.clear();
    FProcessedUtf8.clear();
    FBlock = false;
    const TParsedStatement& parsed = ParsedStatement(FSQLText, FParamCheck);
    for (const QString& name : parsed.Names) {
        // Each plain "?" gets a parameter of its own, while a repeated name finds the one made
        // before.
        TIBSQLParam* p = name.isEmpty() ? nullptr : FindParam(name);
        if (!p) {
            std::unique_ptr<TIBSQLParam> np;
            if (FSpareParams.empty()) {
                np = std::make_unique<TIBSQLParam>();
                np->FOwner = this;
            } else {
                // A spare parameter was owned by this statement already, so only a newly made one
                // has its owner set.
                np = std::move(FSpareParams.back());
                FSpareParams.pop_back();
                np->Reset();
            }
            np->FName = name;
            p = np.get();
            FParams.push_back(std::move(np));
        }
        // Places and parameters are counted apart: "a = :x or b = :y or c = :x" has two parameters
        // and three places, X at 0 and 2, Y at 1.
        p->FPositions.push_back(FPositionCount++);
        // The plain pointer stays valid while FParams grows, because the vector moves the owning
        // pointers and not the parameters.
        FParamAtPosition.push_back(p);
    }
    FProcessedSQL = parsed.Processed;
    FProcessedUtf8 = parsed.Utf8;
    FBlock = parsed.Block;
}

// ParseParams looks names up here as well, so names that differ only in case share one parameter:
// :"Id" after :ID adds a place to ID. The second pass leaves out the unnamed "?" parameters.
TIBSQLParam* TIBSQL::FindParam(const QString& name)
{
    for (auto& p : FParams)
        if (p->FName == name)
            return p.get();
    for (auto& p : FParams)
        if (!p->FName.isEmpty() && p->FName.compare(name, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}

TIBSQLParam& TIBSQL::ParamByName(const QString& name)
{
    if (TIBSQLParam* p = FindParam(name))
        return *p;
    throw EIBClientError(QStringLiteral("Parameter \"%1\" not found").arg(name));
}

// The index counts distinct parameters in order of first appearance, not the "?" places in the
// text.
TIBSQLParam& TIBSQL::Params(int index)
{
    if (index < 0 || index >= int(FParams.size()))
        throw EIBClientError(QStringLiteral("Parameter index %1 out of range").arg(index));
    return *FParams[size_t(index)];
}

const TIBSQLField& TIBSQL::Fields(int index) const
{
    if (index < 0 || index >= int(FFields.size()))
        throw EIBClientError(QStringLiteral("Field index %1 out of range").arg(index));
    return FFields[size_t(index)];
}

// Returns the column's index or -1, trying three sources from cheapest to dearest: the recent
// hits, the table of known names, and a scan of the columns.
int TIBSQL::FieldIndex(const QString& name) const
{
    const QChar* data = name.constData();
    // Only addresses and sizes are compared. The stored QString shares the caller's buffer and
    // keeps it alive, so the same address cannot meanwhile belong to another text. A different
    // string with equal text misses here and is found in the table.
    for (const FieldHit& h : FFieldHits)
        if (h.index >= 0 && h.name.constData() == data && h.name.size() == name.size())
            return h.index;
    const auto it = FFieldLookup.constFind(name);
    if (it != FFieldLookup.constEnd()) {
        // A name the statement has no column of is remembered as well (-1): a dataset reading
        // back a row asks for each of its fields, most of them absent.
        const int found = it.value();
        // The eight slots are filled in turn, so the ninth hit replaces the first. Misses are left
        // out, since the loop above ignores negative indexes.
        if (found >= 0)
            FFieldHits[FFieldHitNext++ % 8] = FieldHit{name, found};
        return found;
    }
    for (size_t i = 0; i < FFields.size(); ++i) {
        // The scan runs from the left, so of several columns with the same name the first one is
        // found.
        if (FFields[i].FName.compare(name, Qt::CaseInsensitive) == 0) {
            FFieldLookup.insert(name, int(i));
            return int(i);
        }
    }
    // Misses are remembered up to a limit, so that callers asking for ever new names cannot grow
    // the table without end, and not at all while there are no columns.
    if (!FFields.empty() && FFieldLookup.size() < MaxRememberedFieldNames)
        FFieldLookup.insert(name, -1);
    return -1;
}

// The pointer leads into FFields and is void once the statement is unprepared or its fields are
// built again.
const TIBSQLField* TIBSQL::FindField(const QString& name) const
{
    const int i = FieldIndex(name);
    return i < 0 ? nullptr : &FFields[size_t(i)];
}

const TIBSQLField& TIBSQL::FieldByName(const QString& name) const
{
    if (const TIBSQLField* f = FindField(name))
        return *f;
    throw EIBClientError(QStringLiteral("Field \"%1\" not found").arg(name));
}

// Checks what every execution depends on and throws at the first thing missing. The database comes
// first because the later comparison with the transaction's database relies on it.
void TIBSQL::CheckReady()
{
    if (!FDatabase)
        throw EIBClientError(QStringLiteral("Statement has no database"));
    FDatabase->CheckActive();
    if (!FTransaction)
        throw EIBClientError(QStringLiteral("Statement has no transaction"));
    if (!FTransaction->InTransaction())
        throw EIBClientError(QStringLiteral("Transaction not active"));
    if (FTransaction->DefaultDatabase() != FDatabase)
        throw EIBClientError(QStringLiteral("Statement and transaction belong to different databases"));
    // Asked before every execution: the text is looked at up to its first character, not copied.
    if (std::all_of(FProcessedSQL.begin(), FProcessedSQL.end(), [](QChar c) { return c.isSpace(); }))
        throw EIBClientError(QStringLiteral("Empty statement"));
}

// What a statement kept by the connection learnt of itself when it was prepared: the
// metadata the client library built for it, the input layout last bound and the column names
// callers looked up. All of it holds as long as the prepared statement does (the connection
// drops both at a change of the metadata).
struct TPreparedShape {
    TIBSQLTypes type = TIBSQLTypes::SQLUnknown;
    // Both metadata references belong to the shape until Prepare takes them over and leaves null
    // behind; the destructor releases what was not taken.
    IMessageMetadata* inMeta = nullptr;
    IMessageMetadata* outMeta = nullptr;
    std::vector<TIBSQL::ServerInputItem> serverInput;
    std::vector<TIBSQLField> fields;
    QHash<QString, int> fieldLookup;
    std::unique_ptr<TIBSQL::InputLayout> input;
    // Only the size of the row buffer is kept. The next user gets a zeroed buffer of that size, so
    // no row data passes from one statement object to another.
    size_t outLength = 0;
    TPreparedShape() = default;
    // A copy would release the same metadata references a second time.
    TPreparedShape(const TPreparedShape&) = delete;
    TPreparedShape& operator=(const TPreparedShape&) = delete;
    ~TPreparedShape()
    {
        if (inMeta)
            inMeta->release();
        if (outMeta)
            outMeta->release();
    }
};

// Fills the statement, its metadata and its fields by one of three ways: a kept statement with its
// shape, a kept statement whose metadata is asked for again, or a fresh prepare. An already
// prepared statement returns at once.
void TIBSQL::Prepare()
{
    if (Prepared())
        return;
    CheckReady();
    const QByteArray& sql = FProcessedUtf8;
    // The key is the text, a null byte and the dialect. The parser refuses texts containing a null
    // character, so the separator cannot occur in the text and two different pairs cannot yield
    // one key.
    FStatementKey = sql + '\0' + char('0' + FDatabase->SQLDialect());
    std::shared_ptr<TPreparedShape> shape;
    fbapi::Status st;
    fbapi::Call([&] {
        // A statement of the same text prepared earlier on this connection is taken as it is,
        // with what it learnt of itself then.
        FStatement = FDatabase->TakePreparedStatement(FStatementKey, FTransaction, &shape);
        // A statement kept without its shape goes on past the prepare below and has its type and
        // metadata read again.
        if (FStatement && shape)
            return;
        if (!FStatement) {
            // Told before the call, as executions are, so that a bench timing the calls gives
            // the prepare its own time.
            FDatabase->NoteClientCall('P', FProcessedSQL);
            FStatement = FDatabase->Handle()->prepare(st.get(), FTransaction->Handle(), (unsigned)sql.size(),
                                                      sql.constData(), (unsigned)FDatabase->SQLDialect(),
                                                      IStatement::PREPARE_PREFETCH_METADATA);
        }
        FSQLType = IBStatementType(FStatement->getType(st.get()));
        FServerInMeta = FStatement->getInputMetadata(st.get());
        FOutMeta = FStatement->getOutputMetadata(st.get());
    });
    if (shape) {
        FSQLType = shape->type;
        // Ownership moves by exchanging with null; otherwise the shape's destructor would release
        // metadata this statement is using.
        FServerInMeta = std::exchange(shape->inMeta, nullptr);
        FOutMeta = std::exchange(shape->outMeta, nullptr);
        FServerInput = std::move(shape->serverInput);
        FFields = std::move(shape->fields);
        // The fields still point to the statement object that gave them up, so each must be turned
        // to this one before its data is read.
        for (TIBSQLField& f : FFields)
            f.FOwner = this;
        FFieldLookup = std::move(shape->fieldLookup);
        for (FieldHit& h : FFieldHits)
            h = FieldHit{};
        FInput = std::move(shape->input);
        FOutBuffer.assign(shape->outLength, 0);
        if (FServerInMeta && int(FServerInput.size()) != FPositionCount) {
            // The count is saved first because Unprepare empties FServerInput. FPreparedWhole is
            // still false here, so the statement goes back without a shape.
            const int count = int(FServerInput.size());
            Unprepare();
            throw EIBClientError(QStringLiteral("The statement has %1 parameter places, the server counts %2").arg(FPositionCount).arg(count));
        }
        FPreparedWhole = true;
        return;
    }
    if (FServerInMeta) {
        fbapi::Status st2;
        const unsigned count = fbapi::Call([&] { return FServerInMeta->getCount(st2.get()); });
        // FillInput reads one server description per place, so both counts must agree: with three
        // places parsed and two known to the server, it would index past the end.
        if (int(count) != FPositionCount) {
            Unprepare();
            throw EIBClientError(QStringLiteral("The statement has %1 parameter places, the server counts %2").arg(FPositionCount).arg(count));
        }
        fbapi::Call([&] {
            FServerInput.resize(count);
            for (unsigned i = 0; i < count; ++i)
                FServerInput[i] = ServerInputItem{FServerInMeta->getType(st2.get(), i), FServerInMeta->getLength(st2.get(), i),
                                                  FServerInMeta->getCharSet(st2.get(), i), FServerInMeta->getSubType(st2.get(), i),
                                                  FServerInMeta->getScale(st2.get(), i)};
        });
    }
    BuildFields();
    // Set last, after all that could fail: Unprepare passes a shape on only when this flag is set.
    FPreparedWhole = true;
}

void TIBSQL::BuildFields()
{
    FFields.clear();
    FFieldLookup.clear();
    for (FieldHit& h : FFieldHits)
        h = FieldHit{};
    FOutBuffer.clear();
    if (!FOutMeta)
        return;
    fbapi::Status st;
    fbapi::Call([&] {
        const unsigned count = FOutMeta->getCount(st.get());
        FFields.resize(count);
        for (unsigned i = 0; i < count; ++i) {
            TIBSQLField& f = FFields[i];
            f.FOwner = this;
            // The alias is the name callers use; the underlying column's name serves only where
            // the alias is empty.
            f.FName = QString::fromUtf8(FOutMeta->getAlias(st.get(), i));
            if (f.FName.isEmpty())
                f.FName = QString::fromUtf8(FOutMeta->getField(st.get(), i));
            f.FType = int(FOutMeta->getType(st.get(), i));
            f.FSubType = FOutMeta->getSubType(st.get(), i);
            f.FScale = FOutMeta->getScale(st.get(), i);
            f.FLength = int(FOutMeta->getLength(st.get(), i));
            f.FCharSet = int(FOutMeta->getCharSet(st.get(), i));
            // These offsets refer to the message described by FOutMeta. Executing and fetching
            // pass the same metadata along with FOutBuffer, which is why Data can address the
            // buffer directly.
            f.FOffset = FOutMeta->getOffset(st.get(), i);
            f.FNullOffset = FOutMeta->getNullOffset(st.get(), i);
        }
        FOutBuffer.assign(FOutMeta->getMessageLength(st.get()), 0);
    });
}


// Gives the statement up and returns to the unprepared state; the text and the parameters with
// their values remain.
void TIBSQL::Unprepare()
{
    // The cursor was opened from this statement, so it must be closed before another user can take
    // the statement over.
    Close();
    if (FStatement) {
        IStatement* s = FStatement;
        // Cleared before the calls that may throw, so an error does not leave a pointer to a
        // statement already given away.
        FStatement = nullptr;
        if (FDatabase && FDatabase->Connected() && FSQLType != TIBSQLTypes::SQLDDL) {
            // Left to the connection for the next statement of the same text, with what it
            // learnt of itself. A statement refused half-way through its preparation (its
            // parameters counted otherwise by the server) goes without it: the next one of the
            // text asks again, and is refused again.
            // A block counts as a write even when it returns rows as a select does: it may write.
            const bool write = (FSQLType != TIBSQLTypes::SQLSelect && FSQLType != TIBSQLTypes::SQLSelectForUpdate) || FBlock;
            std::shared_ptr<TPreparedShape> shape;
            if (FPreparedWhole) {
                shape = std::make_shared<TPreparedShape>();
                shape->type = FSQLType;
                // Moving and exchanging leave these members empty, so the clean-up further down
                // releases nothing that the shape now owns.
                shape->inMeta = std::exchange(FServerInMeta, nullptr);
                shape->outMeta = std::exchange(FOutMeta, nullptr);
                shape->serverInput = std::move(FServerInput);
                shape->fields = std::move(FFields);
                shape->fieldLookup = std::move(FFieldLookup);
                shape->input = std::move(FInput);
                shape->outLength = FOutBuffer.size();
            }
            FDatabase->KeepPreparedStatement(FStatementKey, s, FTransaction, write, std::move(shape));
        } else {
            try {
                fbapi::Status st;
                fbapi::Call([&] { s->free(st.get()); });
            } catch (...) {
                // When the server cannot free the statement, for instance because the connection
                // is lost, the client's reference is still dropped.
                s->release();
            }
        }
    }
    FInput.reset();
    if (FServerInMeta) { FServerInMeta->release(); FServerInMeta = nullptr; }
    if (FOutMeta) { FOutMeta->release(); FOutMeta = nullptr; }
    FPreparedWhole = false;
    FStatementKey.clear();
    FFields.clear();
    FFieldLookup.clear();
    for (FieldHit& h : FFieldHits)
        h = FieldHit{};
    FServerInput.clear();
    FSQLType = TIBSQLTypes::SQLUnknown;
}

// Swallows errors, because the destructor and the setters must go on even when the connection
// fails during clean-up.
void TIBSQL::FreeHandle()
{
    try {
        Unprepare();
    } catch (...) {
    }
}

void TIBSQL::DatabaseFreed(TIBDatabase* db)
{
    if (FDatabase != db)
        return;
    // Done while FDatabase is still set, since Unprepare asks it whether it is connected.
    FreeHandle();
    FDatabase = nullptr;
}

void TIBSQL::TransactionFreed(TIBTransaction* t)
{
    if (FTransaction != t)
        return;
    // Ends the cursor but keeps the statement prepared; CheckReady refuses to run it until another
    // transaction is set.
    Close();
    FTransaction = nullptr;
}

// Ends the current result and can be called at any time, also with nothing open. The prepared
// statement and the number of affected rows are left alone.
void TIBSQL::Close()
{
    // With this set, Data returns null, so fields cannot show a row of the closed result.
    FEof = true;
    FBof = true;
    FHasSingletonRow = false;
    FRecordCount = 0;
    if (FCursor) {
        IResultSet* c = FCursor;
        // The member is cleared first, so a failing close is not tried again on the same cursor;
        // the handler then drops the reference.
        FCursor = nullptr;
        try {
            fbapi::Status st;
            fbapi::Call([&] { c->close(st.get()); });
        } catch (...) {
            c->release();
        }
    }
}

// Works in two passes over the places: the first chooses the type each value is sent as and
// settles the layout, the second writes values and null flags at that layout's offsets. Needs a
// prepared statement and an active transaction, which its callers see to.
void TIBSQL::FillInput(std::vector<unsigned char>& buffer)
{
    using Item = InputLayout::Item;
    const int cs = FDatabase->CharSetId();
    // Kept per thread to save an allocation at each execution; the resize and the loop below set
    // every item anew.
    thread_local std::vector<Item> sig;
    sig.resize(static_cast<size_t>(FPositionCount));
    const std::vector<const TIBSQLParam*>& byPos = FParamAtPosition;
    fbapi::Status st;
    fbapi::Call([&] {
        for (int i = 0; i < FPositionCount; ++i) {
            const TIBSQLParam& p = *byPos[size_t(i)];
            const ServerInputItem& si = FServerInput[size_t(i)];
            const unsigned stype = si.type;
            const unsigned slen = si.length;
            const unsigned scs = si.charSet;
            const int ssub = si.subType;
            // Starts from the server's own description, which a null value keeps unchanged, so a
            // null always has a type the place accepts.
            Item it{stype, slen, scs, unsigned(ssub), si.scale};
            using K = TIBSQLParam::Kind;
            K kind = p.FKind;
            if (stype == SQL_BLOB && (kind == K::Text || kind == K::Bytes)) {
                // The message carries just the 8-byte blob id. The content goes into a blob
                // created in the second pass, so the length limit for text does not apply.
                it = Item{SQL_BLOB, 8, scs, unsigned(ssub), 0};
            } else {
                switch (kind) {
                case K::Null: break;
                // The value goes with the scale of the parameter, not of the column, and the
                // server converts it: a currency arrives as scale -4 even in a column of scale -2.
                case K::Int64: it = Item{SQL_INT64, 8, 0, 0, p.FScale}; break;
                case K::Double: it = Item{SQL_DOUBLE, 8, 0, 0, 0}; break;
                case K::Text: case K::Bytes: {
                    const unsigned need = unsigned(p.FBytes.size());
                    // The limit and the 2-byte length prefix together make 32767.
                    if (need > 32765)
                        throw EIBClientError(QStringLiteral("Parameter \"%1\": text too long").arg(p.FName));
                    unsigned len = (stype == SQL_TEXT || stype == SQL_VARYING) ? slen : 0;
                    // Longer values round up to a multiple of 256, so small changes in length keep
                    // the same layout: 300 bytes in a place of 100 give 512, and 256 stay 256. The
                    // value is not cut to the column's length here.
                    if (need > len) len = std::min(32765u, (need + 255u) & ~255u);
                    const bool textColumn = stype == SQL_TEXT || stype == SQL_VARYING;
                    // Bytes for a non-text place go as OCTETS; text as the connection's encoding.
                    const unsigned charSet = textColumn ? scs : (kind == K::Bytes ? 1u : unsigned(cs));
                    it = Item{SQL_VARYING, len, charSet, 0, 0};
                    break;
                }
                case K::Date: it = Item{SQL_TYPE_DATE, 4, 0, 0, 0}; break;
                case K::Time: it = Item{SQL_TYPE_TIME, 4, 0, 0, 0}; break;
                case K::TimeStamp: it = Item{SQL_TIMESTAMP, 8, 0, 0, 0}; break;
                case K::Boolean: it = Item{SQL_BOOLEAN, 1, 0, 0, 0}; break;
                }
            }
            sig[size_t(i)] = it;
        }
        // Compared as a whole: setting new values of the same kinds reuses the layout, while one
        // null turned into an integer may build a new one.
        if (!FInput || FInput->signature != sig) {
            auto layout = std::make_unique<InputLayout>();
            layout->signature = sig;
            IMetadataBuilder* b = FServerInMeta->getBuilder(st.get());
            try {
                for (unsigned i = 0; i < sig.size(); ++i) {
                    const Item& it = sig[i];
                    b->setType(st.get(), i, it.type);
                    b->setLength(st.get(), i, it.length);
                    b->setScale(st.get(), i, it.scale);
                    b->setCharSet(st.get(), i, it.charSet);
                    b->setSubType(st.get(), i, int(it.subType));
                }
                layout->meta = b->getMetadata(st.get());
            } catch (...) {
                b->release();
                throw;
            }
            // The builder is released on success and in the handler above; the metadata made from
            // it is a reference of its own, held by the layout.
            b->release();
            layout->length = layout->meta->getMessageLength(st.get());
            for (unsigned i = 0; i < sig.size(); ++i) {
                layout->offsets.push_back(layout->meta->getOffset(st.get(), i));
                layout->nullOffsets.push_back(layout->meta->getNullOffset(st.get(), i));
            }
            FInput = std::move(layout);
        }
        // The buffer is not cleared when its size fits. Old bytes are harmless because each place
        // gets either a new value or a null flag, and the flag is set to 0 first in case the last
        // call left -1.
        if (buffer.size() != FInput->length)
            buffer.assign(FInput->length, 0);
        for (int i = 0; i < FPositionCount; ++i) {
            const TIBSQLParam& p = *byPos[size_t(i)];
            unsigned char* d = buffer.data() + FInput->offsets[size_t(i)];
            auto* nullFlag = reinterpret_cast<int16_t*>(buffer.data() + FInput->nullOffsets[size_t(i)]);
            *nullFlag = 0;
            const InputLayout::Item& it = FInput->signature[size_t(i)];
            using K = TIBSQLParam::Kind;
            switch (p.FKind) {
            case K::Null: *nullFlag = -1; break;
            case K::Int64: *reinterpret_cast<int64_t*>(d) = p.FInt; break;
            case K::Double: *reinterpret_cast<double*>(d) = p.FDouble; break;
            case K::Boolean: *d = p.FInt ? 1 : 0; break;
            case K::Date: *reinterpret_cast<ISC_DATE*>(d) = ISC_DATE(TDateTime(p.FDouble).Days() + IBDateOffset); break;
            // Milliseconds are multiplied up to the server's unit, the reverse of the division in
            // AsDateTime: 1234 ms become 12340.
            case K::Time: *reinterpret_cast<ISC_TIME*>(d) = ISC_TIME(TDateTime(p.FDouble).MSecsOfDay()) * IBTimeUnitsPerMSec; break;
            case K::TimeStamp: {
                auto* ts = reinterpret_cast<ISC_TIMESTAMP*>(d);
                ts->timestamp_date = ISC_DATE(TDateTime(p.FDouble).Days() + IBDateOffset);
                ts->timestamp_time = ISC_TIME(TDateTime(p.FDouble).MSecsOfDay()) * IBTimeUnitsPerMSec;
                break;
            }
            case K::Text: case K::Bytes:
                if (it.type == SQL_BLOB) {
                    ISC_QUAD id{};
                    // A new blob is created for each execution, within the statement's
                    // transaction. An empty value skips the loop and still yields an empty blob,
                    // not a null.
                    IBlob* blob = FDatabase->Handle()->createBlob(st.get(), FTransaction->Handle(), &id, 0, nullptr);
                    try {
                        const char* src = p.FBytes.constData();
                        qsizetype left = p.FBytes.size();
                        while (left > 0) {
                            // The content goes in pieces: 70000 bytes are written as 32768, 32768
                            // and 4464.
                            const unsigned part = unsigned(std::min<qsizetype>(left, 32768));
                            blob->putSegment(st.get(), part, src);
                            src += part;
                            left -= part;
                        }
                        blob->close(st.get());
                    } catch (...) {
                        blob->release();
                        throw;
                    }
                    std::memcpy(d, &id, sizeof(id));
                } else {
                    *reinterpret_cast<uint16_t*>(d) = uint16_t(p.FBytes.size());
                    // The first pass chose a length of at least this size and at most 32765, so
                    // the bytes fit their place and the count fits its 16 bits.
                    std::memcpy(d + 2, p.FBytes.constData(), size_t(p.FBytes.size()));
                }
                break;
            }
        }
    });
}

// Runs the statement with the current parameter values. Afterwards the first row, if any, is
// already fetched, so callers read the fields while Eof is false and call Next after each row.
void TIBSQL::ExecQuery()
{
    CheckReady();
    if (!Prepared())
        Prepare();
    // Ends the result of the previous run, since FCursor holds a single cursor and the new rows go
    // into the same buffer.
    Close();
    FRowsAffected = 0;
    if (FPositionCount > 0)
        FillInput(FInBuffer);
    // A change of the metadata frees the statements the connection keeps first: none of
    // them may hold what the change alters.
    if (FSQLType == TIBSQLTypes::SQLDDL)
        FDatabase->FreeAllPreparedStatements();
    FDatabase->NoteClientCall('E', FProcessedSQL);
    IMessageMetadata* inMeta = FPositionCount > 0 ? FInput->meta : nullptr;
    unsigned char* inBuf = FPositionCount > 0 ? FInBuffer.data() : nullptr;
    fbapi::Status st;
    fbapi::Call([&] {
        ITransaction* tra = FTransaction->Handle();
        if (FSQLType == TIBSQLTypes::SQLSelect || FSQLType == TIBSQLTypes::SQLSelectForUpdate) {
            FCursor = FStatement->openCursor(st.get(), tra, inMeta, inBuf, FOutMeta, 0);
            FEof = false;
            FBof = true;
        } else {
            // Output without a cursor is a single row, as from a procedure or a RETURNING clause.
            // It arrives with the execution itself, straight into FOutBuffer.
            const bool hasOutput = !FFields.empty();
            FStatement->execute(st.get(), tra, inMeta, inBuf, hasOutput ? FOutMeta : nullptr, hasOutput ? FOutBuffer.data() : nullptr);
            if (hasOutput) {
                FHasSingletonRow = true;
                FEof = false;
                FRecordCount = 1;
            }
            FRowsAffected = -1; // asked of the server only when someone wants it
        }
    });
    // Outside the block above because Next makes its own guarded call. On an empty result it sets
    // Eof.
    if (FCursor)
        Next();
}

// Returns whether there is a row and leaves it readable without an open cursor. More than one row
// from a select is an error, after which no row is readable.
bool TIBSQL::ExecSingleton()
{
    CheckReady();
    if (!Prepared())
        Prepare();
    // Statements that do not return rows as a select does take the ordinary way, whose output is
    // at most one row.
    if ((FSQLType != TIBSQLTypes::SQLSelect && FSQLType != TIBSQLTypes::SQLSelectForUpdate) || FFields.empty()) {
        ExecQuery();
        return !Eof();
    }
    Close();
    FRowsAffected = 0;
    if (FPositionCount > 0)
        FillInput(FInBuffer);
    FDatabase->NoteClientCall('E', FProcessedSQL);
    IMessageMetadata* inMeta = FPositionCount > 0 ? FInput->meta : nullptr;
    unsigned char* inBuf = FPositionCount > 0 ? FInBuffer.data() : nullptr;
    fbapi::Status st;
    if (FSQLType == TIBSQLTypes::SQLSelectForUpdate || FDatabase->ThroughServer()) {
        // The server's one-row execution: it stops at a second row. Through a server a cursor's
        // first fetch would bring a whole batch of rows back, and run a selectable block on for
        // as many; and a locking read is fetched row by row there.
        try {
            // Called without fbapi::Call so that the end-of-stream status can be seen here and
            // turned into a plain false; other errors are translated below.
            FStatement->execute(st.get(), FTransaction->Handle(), inMeta, inBuf, FOutMeta, FOutBuffer.data());
        } catch (const Firebird::FbException& e) {
            // No row: the server reports the end of the stream.
            const ISC_STATUS* v = e.getStatus()->getErrors();
            if (v && v[0] == isc_arg_gds && v[1] == isc_stream_eof)
                return false;
            throw fbapi::ErrorFromStatus(e.getStatus());
        }
    } else {
        // With the embedded engine, the row through a cursor and a second fetch to make sure it
        // is the only one: the one-row execution raises and catches an exception inside the
        // engine for every row it hands back, which costs more than the whole cursor.
        thread_local std::vector<unsigned char> second;
        // The check for a second row fetches into a buffer of its own, or it would overwrite the
        // row just read into FOutBuffer.
        second.resize(FOutBuffer.size());
        const bool found = fbapi::Call([&] {
            IResultSet* cursor = FStatement->openCursor(st.get(), FTransaction->Handle(), inMeta, inBuf, FOutMeta, 0);
            int more = IStatus::RESULT_NO_DATA;
            int got = IStatus::RESULT_NO_DATA;
            try {
                got = cursor->fetchNext(st.get(), FOutBuffer.data());
                if (got == IStatus::RESULT_OK)
                    more = cursor->fetchNext(st.get(), second.data());
                cursor->close(st.get());
            } catch (...) {
                cursor->release();
                throw;
            }
            // Judged after the cursor is closed, so raising the error leaves nothing open.
            if (more == IStatus::RESULT_OK) {
                // As the server says it of a one-row execution.
                static const ISC_STATUS manyRows[] = {isc_arg_gds, isc_sing_select_err, isc_arg_end};
                Firebird::IStatus* status = fbapi::Master()->getStatus();
                status->setErrors(manyRows);
                EIBInterBaseError error = fbapi::ErrorFromStatus(status);
                status->dispose();
                throw error;
            }
            return got == IStatus::RESULT_OK;
        });
        // Close has already set the state of an empty result, so nothing is left to reset.
        if (!found)
            return false;
    }
    // FCursor stays null, so the next call of Next takes the branch for a single row and reports
    // the end.
    FHasSingletonRow = true;
    FEof = false;
    FBof = true;
    FRecordCount = 1;
    return true;
}

// A negative count marks an execution whose number has not been asked for. The first call asks and
// keeps the answer; statement types not listed give 0 without a request.
int64_t TIBSQL::RowsAffected() const
{
    if (FRowsAffected < 0) {
        // Set before the request, so if that fails the next call returns 0 and does not ask again.
        FRowsAffected = 0;
        // The number is read from the prepared statement, so it must be asked for before the
        // statement is unprepared; after that the result is 0.
        if (FStatement && (FSQLType == TIBSQLTypes::SQLInsert || FSQLType == TIBSQLTypes::SQLUpdate
                           || FSQLType == TIBSQLTypes::SQLDelete || FSQLType == TIBSQLTypes::SQLExecProcedure)) {
            fbapi::Status st;
            // An information request: one more round trip through a server.
            FDatabase->NoteClientCall('E', QStringLiteral("rows affected: ") + FProcessedSQL);
            FRowsAffected = fbapi::Call([&] { return int64_t(FStatement->getAffectedRecords(st.get())); });
        }
    }
    return FRowsAffected;
}

// Moves to the next row and returns whether there is one. The row overwrites FOutBuffer, so values
// needed later must be taken from the fields first.
bool TIBSQL::Next()
{
    if (FEof)
        return false;
    if (!FCursor) {
        // The one output row of a procedure call or RETURNING clause.
        FEof = true;
        FBof = false;
        return false;
    }
    fbapi::Status st;
    FDatabase->NoteClientCall('F', FProcessedSQL);
    const int r = fbapi::Call([&] { return FCursor->fetchNext(st.get(), FOutBuffer.data()); });
    if (r == IStatus::RESULT_OK) {
        // Counts the rows fetched so far, not the size of the result; the total is known only once
        // Next has returned false.
        ++FRecordCount;
        FBof = FRecordCount == 1;
        return true;
    }
    // The cursor stays open at the end of the rows until Close, which the next execution or
    // Unprepare also calls.
    FEof = true;
    FBof = false;
    return false;
}
