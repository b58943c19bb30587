/*
 * Sorts QVariants into the script's value kinds and converts, compares and combines them by those
 * kinds. KindOf is the base of it all: the To... converters switch on it, and Compare, Arith and
 * Logical first pick a rule from the two kinds and then call the converters. BinaryOp is the entry
 * for two operands and Negate and NotOp for one, while CoerceTo fits a value to a declared kind.
 * Empty (an invalid QVariant) mostly acts as zero or '', whereas Null spreads through operators
 * and is refused by the number and date converters. Failures are raised as EConvertError without a
 * place in the script, and number and date formats come in through the fs argument.
 */
#include "FsValue.h"

#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QStringList>
#include <QtCore/QTime>
#include <cmath>
#include <limits>

namespace fsscript {

// Takes 64 bits so that a caller can add two lengths and have the sum checked before any text is
// built.
void CheckScriptTextLength(std::int64_t length)
{
    if (length > MaxScriptTextLength)
        throw EConvertError(QStringLiteral("Text too long: a script text may hold at most %1 characters").arg(MaxScriptTextLength));
}

namespace valuedetail {

// A type from outside Qt gets its metatype id at run time, so it cannot be a case label; KindOf
// compares it after its switch. The static keeps the id after the first call.
int CurrencyTypeId()
{
    static const int id = qMetaTypeId<Currency>();
    return id;
}
int DateTimeTypeId()
{
    static const int id = qMetaTypeId<TDateTime>();
    return id;
}
// Null is a valid QVariant that holds a nullptr_t, which keeps it apart from Empty, the invalid
// QVariant.
int NullTypeId()
{
    static const int id = QMetaType::fromType<std::nullptr_t>().id();
    return id;
}
int ObjectTypeId()
{
    static const int id = QMetaType::fromType<QObject*>().id();
    return id;
}

// Being noreturn, it can end a switch branch in a function that must return a value.
[[noreturn]] void CannotConvert(const QVariant& v, const char* target)
{
    throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (%2)")
                            .arg(KindName(v), QLatin1String(target)));
}

// Round to the nearest integer, halves to the even neighbour (the variants' integer conversion).
double RoundHalfEven(double x)
{
    // std::round takes halves away from zero, so exact halves are done again at half size: 2.5
    // gives 2 * round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
    double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
    return r;
}

std::int64_t DoubleToInt(double d, const QVariant& source)
{
    // The range is tested before the cast, since casting a double that does not fit is undefined.
    // The upper bound is 2^63 itself and is refused, while -2^63 fits and is accepted. Doubles
    // near these bounds are whole, so rounding cannot push a value out afterwards. The source
    // value serves only the error message.
    if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18) CannotConvert(source, "Integer");
    return static_cast<std::int64_t>(RoundHalfEven(d));
}

bool TryTextToNumber(const QString& text, long double& out, const TFormatSettings& fs)
{
    if (TryStrToFloat(text, out, fs)) return true;
    // A second try with the dot lets a script under a comma setting read "1.5" as well as "1,5".
    if (fs.DecimalSeparator != u'.') {
        TFormatSettings dot = fs;
        dot.DecimalSeparator = u'.';
        return TryStrToFloat(text, out, dot);
    }
    return false;
}

// Keeps the order of a and appends what is new from b: [1, 2] and [2, 3] give [1, 2, 3]. The test
// runs against r, so duplicates inside b are dropped too, but those already in a stay.
QVariant SetUnion(const QVariantList& a, const QVariantList& b)
{
    QVariantList r = a;
    for (const QVariant& x : b)
        if (!r.contains(x)) r.append(x);
    return r;
}

// A list becomes the OR of its elements and an integer stands for its own bits, both by way of
// ToInt.
std::int64_t SetMask(const QVariant& v, const TFormatSettings& fs) { return ToInt(v, fs); }

int Sign(long double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

// Bool is left out on purpose of the callers' rules: Compare treats it in a branch of its own and
// Arith refuses it.
bool IsNumericKind(TValueKind k)
{
    return k == TValueKind::Int || k == TValueKind::Float || k == TValueKind::Currency || k == TValueKind::Date;
}

[[noreturn]] void Incompatible(const QVariant& a, const QVariant& b)
{
    throw EConvertError(QStringLiteral("Incompatible types: '%1' and '%2'").arg(KindName(a), KindName(b)));
}

} // namespace valuedetail

using namespace valuedetail;

// Classifies without converting, so a QDate and a TDateTime are both Date. Code that needs the
// stored form has to call Normalize or check the type id as well.
TValueKind KindOf(const QVariant& v)
{
    if (!v.isValid()) return TValueKind::Empty;
    const int id = v.typeId();
    switch (id) {
    case QMetaType::Bool: return TValueKind::Bool;
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
    case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Char:
        return TValueKind::Int;
    case QMetaType::Double: case QMetaType::Float: return TValueKind::Float;
    case QMetaType::QString: case QMetaType::QChar: case QMetaType::QByteArray: return TValueKind::String;
    case QMetaType::QVariantList: case QMetaType::QStringList: return TValueKind::List;
    case QMetaType::QDate: case QMetaType::QDateTime: case QMetaType::QTime: return TValueKind::Date;
    default: break;
    }
    if (id == CurrencyTypeId()) return TValueKind::Currency;
    if (id == DateTimeTypeId()) return TValueKind::Date;
    if (id == NullTypeId()) return TValueKind::Null;
    const QMetaType mt = v.metaType();
    // The flag covers pointers to QObject subclasses too, each of which has its own type id. A
    // null pointer is still an Object.
    if (mt.flags() & QMetaType::PointerToQObject) return TValueKind::Object;
    if (mt.flags() & QMetaType::IsEnumeration) return TValueKind::Int;
    return TValueKind::Other;
}

// Picks the narrowest of two forms, so equal integers are stored alike: 5 is an int, 3000000000 a
// qlonglong.
QVariant MakeInt(std::int64_t v)
{
    if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return QVariant(int(v));
    return QVariant(qlonglong(v));
}

// Gives nullptr both for a null object pointer and for a value that is no object; callers that
// must tell them apart check KindOf first.
QObject* ObjectOf(const QVariant& v)
{
    if (v.typeId() == ObjectTypeId()) return v.value<QObject*>();
    // The stored pointer is read as it is, with no adjustment, so the QObject base must lie at the
    // start of the object. Qt's moc asks for QObject to come first among the bases.
    if (v.metaType().flags() & QMetaType::PointerToQObject) return *static_cast<QObject* const*>(v.constData());
    return nullptr;
}

// Reduces the many Qt types of a kind to one stored form. Types already in that form, such as int,
// bool, double and QString, fall through to the end. A QVariantList is returned as it is, with its
// elements not normalized.
QVariant Normalize(const QVariant& v)
{
    if (!v.isValid()) return v;
    switch (v.typeId()) {
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        // An invalid date becomes Null, so the result of a Date is not always a Date; ToInt and
        // ToDateTime check for this.
        return d.isValid() ? QVariant::fromValue(TDateTime::FromQDate(d)) : VarNull();
    }
    case QMetaType::QDateTime: {
        const QDateTime d = v.toDateTime();
        return d.isValid() ? QVariant::fromValue(TDateTime::FromQDateTime(d)) : VarNull();
    }
    case QMetaType::QTime: {
        const QTime t = v.toTime();
        // A time of day is day 0 plus its milliseconds. An invalid time becomes midnight, not
        // Null.
        return QVariant::fromValue(TDateTime::FromDayAndMSecs(0, t.isValid() ? t.msecsSinceStartOfDay() : 0));
    }
    case QMetaType::Float: return QVariant(double(v.toFloat()));
    case QMetaType::QChar: return QVariant(QString(v.toChar()));
    case QMetaType::QByteArray: return QVariant(QString::fromUtf8(v.toByteArray()));
    case QMetaType::QStringList: {
        QVariantList l;
        for (const QString& s : v.toStringList()) l.append(s);
        return l;
    }
    case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::SChar: case QMetaType::UChar: case QMetaType::Char:
        return MakeInt(v.toLongLong());
    // Kept unsigned, because values above the signed 64-bit range would change in MakeInt. ToInt,
    // ToFloat and ToStr look for this type themselves.
    case QMetaType::ULongLong: return v;
    default: break;
    }
    const QMetaType mt = v.metaType();
    // A subclass pointer is wrapped again as QObject*, so later code finds one type id for
    // objects.
    if (v.typeId() != ObjectTypeId() && (mt.flags() & QMetaType::PointerToQObject))
        return MakeObject(*static_cast<QObject* const*>(v.constData()));
    if (mt.flags() & QMetaType::IsEnumeration) return MakeInt(v.toLongLong());
    return v;
}

QString KindName(const QVariant& v)
{
    switch (KindOf(v)) {
    case TValueKind::Empty: return QStringLiteral("Empty");
    case TValueKind::Null: return QStringLiteral("Null");
    case TValueKind::Bool: return QStringLiteral("Boolean");
    case TValueKind::Int: return QStringLiteral("Integer");
    case TValueKind::Float: return QStringLiteral("Double");
    case TValueKind::Currency: return QStringLiteral("Currency");
    case TValueKind::Date: return QStringLiteral("Date");
    case TValueKind::String: return QStringLiteral("String");
    case TValueKind::List: return QStringLiteral("Array");
    case TValueKind::Object: {
        // The name comes from the object's meta-object, so an error names its actual class and not
        // the pointer type it was stored as.
        QObject* o = ObjectOf(v);
        return o ? QString::fromLatin1(o->metaObject()->className()) : QStringLiteral("nil");
    }
    case TValueKind::Other: return QString::fromLatin1(v.typeName());
    }
    return QString();
}

// The central integer conversion: fractions round half to even, text is parsed and a list is
// folded to a mask. Empty gives 0, but Null, objects and other types raise.
std::int64_t ToInt(const QVariant& v, const TFormatSettings& fs)
{
    switch (KindOf(v)) {
    case TValueKind::Empty: return 0;
    case TValueKind::Bool: return v.toBool() ? 1 : 0;
    case TValueKind::Int:
        if (v.typeId() == QMetaType::ULongLong) {
            const qulonglong u = v.toULongLong();
            // Refused rather than wrapped into a negative number.
            if (u > qulonglong(std::numeric_limits<std::int64_t>::max())) CannotConvert(v, "Integer");
            return std::int64_t(u);
        }
        return v.toLongLong();
    case TValueKind::Float: return DoubleToInt(v.toDouble(), v);
    case TValueKind::Currency: {
        const Currency c = v.value<Currency>();
        // Rounds half to even on the scaled integer, with no floating step. Division truncates
        // toward zero, so whole and frac share the sign: 2.5 has an even whole part and stays 2,
        // 3.5 becomes 4, and -3.5 has whole -3 and becomes -4.
        const std::int64_t whole = c.Raw() / Currency::Scale;
        const std::int64_t frac = c.Raw() % Currency::Scale;
        std::int64_t r = whole;
        const std::int64_t half = Currency::Scale / 2;
        if (frac > half || (frac == half && (whole % 2) != 0)) ++r;
        else if (frac < -half || (frac == -half && (whole % 2) != 0)) --r;
        return r;
    }
    case TValueKind::Date: {
        const QVariant n = Normalize(v);
        // An invalid QDate or QDateTime has turned into Null here, and reading it as a TDateTime
        // would yield a false day 0.
        if (KindOf(n) != TValueKind::Date || n.typeId() != DateTimeTypeId()) CannotConvert(v, "Integer");
        // The time of day takes part in the rounding: day 45000.75 gives 45001.
        return DoubleToInt(n.value<TDateTime>().Value(), v);
    }
    case TValueKind::String: {
        const QString s = v.toString();
        std::int64_t i = 0;
        // The integer parse goes first because a double cannot hold every 64-bit integer. Only
        // text such as "2.5" takes the second way and is rounded, here to 2.
        if (TryStrToInt64(s, i)) return i;
        long double d = 0;
        if (TryTextToNumber(s, d, fs)) return DoubleToInt(double(d), v);
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    }
    case TValueKind::List: {
        // [1, 4] gives 5 and an empty list 0. Nested lists are folded by the recursion, and one
        // element that is no number makes the whole conversion raise.
        std::int64_t mask = 0;
        for (const QVariant& e : v.toList()) mask |= ToInt(e, fs);
        return mask;
    }
    default: CannotConvert(v, "Integer");
    }
}

// For callers that need a plain int: a value such as 3000000000 raises instead of losing its upper
// bits.
int ToInt32(const QVariant& v, const TFormatSettings& fs)
{
    const std::int64_t i = ToInt(v, fs);
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
        throw EConvertError(QStringLiteral("Overflow while converting variant of type (%1) into type (Integer)").arg(KindName(v)));
    return int(i);
}

double ToFloat(const QVariant& v, const TFormatSettings& fs)
{
    switch (KindOf(v)) {
    case TValueKind::Empty: return 0;
    case TValueKind::Bool: return v.toBool() ? 1 : 0;
    case TValueKind::Int:
        // Read as unsigned when stored so, otherwise values from 2^63 up would come out negative.
        return v.typeId() == QMetaType::ULongLong ? double(v.toULongLong()) : double(v.toLongLong());
    case TValueKind::Float: return v.toDouble();
    case TValueKind::Currency: return v.value<Currency>().ToDouble();
    case TValueKind::Date: return ToDateTime(v, fs).Value();
    case TValueKind::String: {
        long double d = 0;
        if (TryTextToNumber(v.toString(), d, fs)) return double(d);
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    }
    default: CannotConvert(v, "Double");
    }
}

// Integers and Currency values get here without passing through double, which is what keeps sums
// of the two exact. Null, lists and objects raise.
Currency ToCurrency(const QVariant& v, const TFormatSettings& fs)
{
    switch (KindOf(v)) {
    case TValueKind::Empty: return Currency();
    case TValueKind::Bool: return Currency(v.toBool() ? 1 : 0);
    case TValueKind::Int: return Currency(std::int64_t(ToInt(v, fs)));
    case TValueKind::Float: return Currency::FromDouble(v.toDouble());
    case TValueKind::Currency: return v.value<Currency>();
    case TValueKind::Date: return Currency::FromDouble(ToDateTime(v, fs).Value());
    case TValueKind::String: {
        long double d = 0;
        // Text keeps the long double it was parsed to, so no digits are lost in a step through
        // double.
        if (TryTextToNumber(v.toString(), d, fs)) return Currency::FromExtended(d);
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(v.toString()));
    }
    default: CannotConvert(v, "Currency");
    }
}

namespace valuedetail {

// Reads "h:m" or "h:m:s" with an optional AM or PM mark into milliseconds since midnight. msecs is
// written only on success.
bool ReadTimePart(const QString& text, int& msecs, const TFormatSettings& fs)
{
    QString t = text.trimmed();
    bool pm = false, am = false;
    auto stripSuffix = [&t](const QString& suffix) {
        // Every text ends with an empty suffix, so without this test a setting that has no mark
        // would turn each time into PM.
        if (!suffix.isEmpty() && t.endsWith(suffix, Qt::CaseInsensitive)) {
            t.chop(suffix.size());
            t = t.trimmed();
            return true;
        }
        return false;
    };
    // The marks of the settings are tried first and the English ones as a fallback. PM is tested
    // before AM, and at most one of them is removed.
    if (stripSuffix(fs.TimePMString) || stripSuffix(QStringLiteral("PM"))) pm = true;
    else if (stripSuffix(fs.TimeAMString) || stripSuffix(QStringLiteral("AM"))) am = true;
    const QStringList parts = t.split(fs.TimeSeparator);
    // At least hours and minutes are required, so a bare "12" is no time.
    if (parts.size() < 2 || parts.size() > 3) return false;
    int values[3] = {0, 0, 0};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || values[i] < 0) return false;
    }
    int h = values[0];
    if (pm || am) {
        // With a mark the hour counts from 1 to 12: 1 PM becomes 13, 12 PM stays 12 and 12 AM
        // becomes 0, while 13 PM is refused.
        if (h < 1 || h > 12) return false;
        if (pm && h < 12) h += 12;
        if (am && h == 12) h = 0;
    }
    if (h > 23 || values[1] > 59 || values[2] > 59) return false;
    // "1:30 PM" has h = 13, which makes 810 minutes, 48600 seconds and 48600000 milliseconds.
    msecs = ((h * 60 + values[1]) * 60 + values[2]) * 1000;
    return true;
}

} // namespace valuedetail

bool TryTextToTime(const QString& text, TDateTime& out, const TFormatSettings& fs)
{
    int ms = 0;
    if (!ReadTimePart(text, ms, fs)) return false;
    out = TDateTime::FromDayAndMSecs(0, ms);
    return true;
}

bool TryTextToDateTime(const QString& text, TDateTime& out, const TFormatSettings& fs)
{
    const QString t = text.trimmed();
    const int blank = t.indexOf(u' ');
    // Without a blank the text is a date alone or a time alone. With one, the part before the
    // first blank must be a date and all the rest a time, so a blank before PM stays within the
    // time.
    if (blank < 0) {
        if (TryStrToDate(t, out, fs)) return true;
        return TryTextToTime(t, out, fs);
    }
    TDateTime d;
    if (!TryStrToDate(t.left(blank), d, fs)) return false;
    int ms = 0;
    if (!ReadTimePart(t.mid(blank + 1), ms, fs)) return false;
    out = TDateTime::FromDayAndMSecs(d.Days(), ms);
    return true;
}

// Numbers count as days, with the fraction as the time of day, and Empty is the default TDateTime.
// Bool, Null, lists and objects raise.
TDateTime ToDateTime(const QVariant& v, const TFormatSettings& fs)
{
    switch (KindOf(v)) {
    case TValueKind::Empty: return TDateTime();
    case TValueKind::Date: {
        if (v.typeId() == DateTimeTypeId()) return v.value<TDateTime>();
        const QVariant n = Normalize(v);
        // Fails for an invalid QDate or QDateTime, which Normalize has made Null.
        if (n.typeId() == DateTimeTypeId()) return n.value<TDateTime>();
        CannotConvert(v, "Date");
    }
    case TValueKind::Int: return TDateTime(double(ToInt(v, fs)));
    case TValueKind::Float: return TDateTime(v.toDouble());
    case TValueKind::Currency: return TDateTime(v.value<Currency>().ToDouble());
    case TValueKind::String: {
        TDateTime d;
        if (TryTextToDateTime(v.toString(), d, fs)) return d;
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(v.toString()));
    }
    default: CannotConvert(v, "Date");
    }
}

// Used for concatenation and for comparing texts, so Null and Empty both read as ''. A list
// raises.
QString ToStr(const QVariant& v, const TFormatSettings& fs)
{
    switch (KindOf(v)) {
    case TValueKind::Empty: case TValueKind::Null: return QString();
    case TValueKind::Bool: return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TValueKind::Int:
        // ToInt would refuse unsigned values above the signed range, so these are printed
        // directly.
        return v.typeId() == QMetaType::ULongLong ? QString::number(v.toULongLong()) : QString::number(ToInt(v, fs));
    case TValueKind::Float: return FloatToStr(v.toDouble(), fs);
    case TValueKind::Currency: {
        QString s = v.value<Currency>().ToString();
        // Only the decimal point is swapped for the one of the settings; Currency values do not go
        // through FloatToStr and keep their exact digits.
        if (fs.DecimalSeparator != u'.') s.replace(u'.', fs.DecimalSeparator);
        return s;
    }
    case TValueKind::Date: return FormatDateTime(QStringLiteral("c"), ToDateTime(v, fs), fs);
    // Normalize decodes a QByteArray as UTF-8 and widens a QChar, in the same way as elsewhere.
    case TValueKind::String: return Normalize(v).toString();
    case TValueKind::Object: {
        QObject* o = ObjectOf(v);
        // nil reads as '', but an existing object has no text form and raises.
        if (!o) return QString();
        CannotConvert(v, "String");
    }
    default: CannotConvert(v, "String");
    }
}

// A number is true when it is not zero. Null and dates raise, so a condition that came out as Null
// is an error here and not false.
bool ToBool(const QVariant& v, const TFormatSettings& fs)
{
    switch (KindOf(v)) {
    case TValueKind::Empty: return false;
    case TValueKind::Bool: return v.toBool();
    case TValueKind::Int: return ToInt(v, fs) != 0;
    case TValueKind::Float: return v.toDouble() != 0;
    case TValueKind::Currency: return v.value<Currency>().Raw() != 0;
    case TValueKind::String: {
        const QString s = v.toString().trimmed();
        // The words are tried before numbers, in any case of letters; then "0" is false and "2" is
        // true. A text that is neither raises.
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return false;
        long double d = 0;
        if (TryTextToNumber(s, d, fs)) return d != 0;
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(v.toString()));
    }
    default: CannotConvert(v, "Boolean");
    }
}

// A single value becomes a list of one. Empty gives an empty list, but Null is a valid QVariant
// and gives a list that holds Null.
QVariantList ToList(const QVariant& v)
{
    if (KindOf(v) == TValueKind::List) return Normalize(v).toList();
    if (!v.isValid()) return {};
    return QVariantList{v};
}

// Returns -1, 0 or 1. When comparable comes back false, 0 still means equal, but the sign is an
// order only if Null takes part. The branches run from special kinds to general ones, and each
// relies on the earlier ones having taken their cases, so their sequence matters. Kinds with no
// common rule raise.
int Compare(const QVariant& a, const QVariant& b, const TFormatSettings& fs, bool& comparable)
{
    comparable = true;
    TValueKind ka = KindOf(a), kb = KindOf(b);
    // A nil object equals Null. This must stand before the general Null rule, which would call the
    // two different.
    if (ka == TValueKind::Object && kb == TValueKind::Null) { comparable = false; return ObjectOf(a) ? 1 : 0; }
    if (kb == TValueKind::Object && ka == TValueKind::Null) { comparable = false; return ObjectOf(b) ? -1 : 0; }
    if (ka == TValueKind::Null || kb == TValueKind::Null) {
        comparable = false;
        // Null equals only Null here and is below the rest, Empty included.
        return (ka == kb) ? 0 : (ka == TValueKind::Null ? -1 : 1);
    }
    if (ka == TValueKind::Empty && kb == TValueKind::Empty) return 0;
    // Swaps the operands and turns the sign, so that the branch below has to handle Empty only on
    // the right.
    if (ka == TValueKind::Empty) return -Compare(b, a, fs, comparable);
    if (kb == TValueKind::Empty) {
        // Empty equals the blank value of the other kind: '', False, nil, an empty list or 0.
        switch (ka) {
        case TValueKind::String: return a.toString().isEmpty() ? 0 : 1;
        case TValueKind::Bool: return a.toBool() ? 1 : 0;
        case TValueKind::Object: return ObjectOf(a) ? 1 : 0;
        case TValueKind::List: return a.toList().isEmpty() ? 0 : 1;
        default: return Sign((long double)ToFloat(a, fs));
        }
    }
    if (ka == TValueKind::String && kb == TValueKind::String) {
        // Compares by character code, so 'B' comes before 'a'. QString::compare may return any
        // distance, which the next line cuts to -1, 0 or 1.
        const int c = Normalize(a).toString().compare(Normalize(b).toString(), Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // Stands before the text and number rules, so one Bool makes both sides Bool: 5 = True holds,
    // and so does 'true' = True. False sorts below True.
    if (ka == TValueKind::Bool || kb == TValueKind::Bool) {
        const int x = ToBool(a, fs) ? 1 : 0, y = ToBool(b, fs) ? 1 : 0;
        return x - y;
    }
    if (ka == TValueKind::String || kb == TValueKind::String) {
        // The kinds are sorted into text s and number n, and the returns below turn the sign back
        // to the order of a and b.
        const QVariant& s = ka == TValueKind::String ? a : b;
        const QVariant& n = ka == TValueKind::String ? b : a;
        const TValueKind kn = KindOf(n);
        long double d = 0;
        if (IsNumericKind(kn)) {
            if (kn == TValueKind::Date) {
                TDateTime dt;
                if (TryTextToDateTime(s.toString(), dt, fs)) {
                    const long double sv = dt.Value(), nv = ToDateTime(n, fs).Value();
                    // For a = '10' and b = 9 the same scheme gives Sign(10 - 9) = 1; with the
                    // operands swapped it gives Sign(9 - 10) = -1.
                    return ka == TValueKind::String ? Sign(sv - nv) : Sign(nv - sv);
                }
            } else if (TryTextToNumber(s.toString(), d, fs)) {
                // Currency goes to long double directly, since a step through double could make
                // equal amounts differ.
                const long double nv = kn == TValueKind::Currency ? n.value<Currency>().ToExtended() : (long double)ToFloat(n, fs);
                return ka == TValueKind::String ? Sign(d - nv) : Sign(nv - d);
            }
            // A text that cannot be read as the other side's kind does not raise; both sides are
            // then compared as texts.
            const int c = ToStr(a, fs).compare(ToStr(b, fs), Qt::CaseSensitive);
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        Incompatible(a, b);
    }
    if (ka == TValueKind::Int && kb == TValueKind::Int) {
        const std::int64_t x = ToInt(a, fs), y = ToInt(b, fs);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Two integers were handled above, so a Currency is involved here. Comparing as Currency
    // avoids floating error.
    if ((ka == TValueKind::Currency || ka == TValueKind::Int) && (kb == TValueKind::Currency || kb == TValueKind::Int)) {
        const Currency x = ToCurrency(a, fs), y = ToCurrency(b, fs);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // What is left has a Float or a Date in it, so both sides become floating values and a date
    // counts as its day number.
    if (IsNumericKind(ka) && IsNumericKind(kb)) {
        const long double x = ka == TValueKind::Currency ? a.value<Currency>().ToExtended() : (long double)ToFloat(a, fs);
        const long double y = kb == TValueKind::Currency ? b.value<Currency>().ToExtended() : (long double)ToFloat(b, fs);
        return Sign(x - y);
    }
    // Objects are equal only when they are the same object; their contents do not matter.
    if (ka == TValueKind::Object && kb == TValueKind::Object) {
        comparable = false;
        return ObjectOf(a) == ObjectOf(b) ? 0 : 1;
    }
    if (ka == TValueKind::List && kb == TValueKind::List) {
        comparable = false;
        const QVariantList x = a.toList(), y = b.toList();
        // Equality goes position by position, so [1, 2] and [2, 1] differ although they give the
        // same mask. Elements of incompatible kinds raise from within ValuesEqual.
        if (x.size() != y.size()) return 1;
        for (int i = 0; i < x.size(); ++i)
            if (!ValuesEqual(x[i], y[i], fs)) return 1;
        return 0;
    }
    if (ka == TValueKind::List || kb == TValueKind::List) {
        // A list against a single value is compared by its mask: [1, 4] = 5 holds.
        const std::int64_t x = ToInt(a, fs), y = ToInt(b, fs);
        comparable = false;
        return x == y ? 0 : 1;
    }
    Incompatible(a, b);
}

// Ignores comparable, as equality has a meaning for objects and lists too. Kinds that do not fit
// together raise rather than give false.
bool ValuesEqual(const QVariant& a, const QVariant& b, const TFormatSettings& fs)
{
    bool comparable = true;
    return Compare(a, b, fs, comparable) == 0;
}

namespace valuedetail {

// Serves + - * and /. Null, text concatenation and lists are settled first, then the kinds are
// matched and the most exact arithmetic that suits both is chosen: integer, Currency or double.
QVariant Arith(TBinOp op, const QVariant& a, const QVariant& b, const TFormatSettings& fs)
{
    TValueKind ka = KindOf(a), kb = KindOf(b);
    // Comes before concatenation, so Null + 'a' is Null and not 'a'.
    if (ka == TValueKind::Null || kb == TValueKind::Null) return VarNull();
    // One text is enough to make + a concatenation: '1' + 2 gives '12'. The other operators read a
    // text as a number further down, so '3' * 2 gives 6.
    if (op == TBinOp::Add && (ka == TValueKind::String || kb == TValueKind::String)) {
        if ((ka == TValueKind::String || ka == TValueKind::Empty || ka == TValueKind::Int || ka == TValueKind::Float
             || ka == TValueKind::Currency || ka == TValueKind::Date || ka == TValueKind::Bool)
            && (kb == TValueKind::String || kb == TValueKind::Empty || kb == TValueKind::Int || kb == TValueKind::Float
                || kb == TValueKind::Currency || kb == TValueKind::Date || kb == TValueKind::Bool))
        {
            const QString x = ToStr(a, fs), y = ToStr(b, fs);
            // Checked before the joined text is allocated, with the sum taken in 64 bits.
            CheckScriptTextLength(std::int64_t(x.size()) + y.size());
            return QString(x + y);
        }
        Incompatible(a, b);
    }
    if (ka == TValueKind::List || kb == TValueKind::List) {
        if (ka == TValueKind::List && kb == TValueKind::List) {
            const QVariantList x = a.toList(), y = b.toList();
            if (op == TBinOp::Add) return SetUnion(x, y);
            QVariantList r;
            // Difference and intersection share this loop and keep the order of x: [1, 2, 3] - [2]
            // gives [1, 3], and times [2] gives [2]. Division leaves r empty and raises below.
            for (const QVariant& e : x) {
                const bool inY = y.contains(e);
                if ((op == TBinOp::Sub && !inY) || (op == TBinOp::Mul && inY)) r.append(e);
            }
            if (op == TBinOp::Sub || op == TBinOp::Mul) return r;
            Incompatible(a, b);
        }
        // A list with a single value works on bits: 4 + [1, 2] gives 7, and 6 - [2] gives 4.
        const std::int64_t x = SetMask(a, fs), y = SetMask(b, fs);
        switch (op) {
        case TBinOp::Add: return MakeInt(x | y);
        case TBinOp::Sub: return MakeInt(x & ~y);
        case TBinOp::Mul: return MakeInt(x & y);
        default: Incompatible(a, b);
        }
    }
    // Only the kinds that steer the choice below are changed; a and b stay as they are, and
    // ToFloat parses the text later. Text gets here only with - * and /. Empty counts as the
    // integer 0.
    if (ka == TValueKind::String) ka = TValueKind::Float;
    if (kb == TValueKind::String) kb = TValueKind::Float;
    if (ka == TValueKind::Empty) ka = TValueKind::Int;
    if (kb == TValueKind::Empty) kb = TValueKind::Int;
    auto numeric = [](TValueKind k) { return IsNumericKind(k) || k == TValueKind::Bool; };
    // Bool passes the first test but is refused by the second, so True + 1 raises, as do objects
    // and other types.
    if (!numeric(ka) || !numeric(kb) || ka == TValueKind::Bool || kb == TValueKind::Bool) Incompatible(a, b);

    // Stands before the Currency and integer rules, so that one date operand decides the kind of
    // the result.
    if (ka == TValueKind::Date || kb == TValueKind::Date) {
        const double x = ToFloat(a, fs), y = ToFloat(b, fs);
        switch (op) {
        case TBinOp::Add: return QVariant::fromValue(TDateTime(x + y));
        case TBinOp::Sub:
            // Two dates give a plain number of days: 45000.5 - 45000 is 0.5. Only a date minus a
            // number is a date again.
            if (ka == TValueKind::Date && kb == TValueKind::Date) return x - y;
            if (ka == TValueKind::Date) return QVariant::fromValue(TDateTime(x - y));
            return x - y;
        case TBinOp::Mul: return x * y;
        case TBinOp::Div:
            if (y == 0) throw EConvertError(QStringLiteral("Division by zero"));
            return x / y;
        default: break;
        }
    }
    // "/" is kept out of the integer rule so that 7 / 2 reaches the double division and gives 3.5.
    if (ka == TValueKind::Int && kb == TValueKind::Int && op != TBinOp::Div) {
        const std::int64_t x = ToInt(a, fs), y = ToInt(b, fs);
        std::int64_t r = 0;
        bool overflow = false;
        switch (op) {
        // Signed overflow is undefined in C++, so the builtins detect it instead of a test
        // afterwards.
        case TBinOp::Add: overflow = __builtin_add_overflow(x, y, &r); break;
        case TBinOp::Sub: overflow = __builtin_sub_overflow(x, y, &r); break;
        case TBinOp::Mul: overflow = __builtin_mul_overflow(x, y, &r); break;
        default: break;
        }
        if (!overflow) return MakeInt(r);
        // A result beyond 64 bits becomes a Float instead of an error: 4611686018427387904 * 2
        // gives 9223372036854775808 as a double.
        const double dx = double(x), dy = double(y);
        return op == TBinOp::Add ? dx + dy : (op == TBinOp::Sub ? dx - dy : dx * dy);
    }
    // Currency stays exact with an integer, Empty or another Currency. With a Float or a text,
    // which counts as Float, the calculation goes on in double.
    if ((ka == TValueKind::Currency || kb == TValueKind::Currency) && ka != TValueKind::Float && kb != TValueKind::Float) {
        const Currency x = ToCurrency(a, fs), y = ToCurrency(b, fs);
        switch (op) {
        case TBinOp::Add: return QVariant::fromValue(x + y);
        case TBinOp::Sub: return QVariant::fromValue(x - y);
        case TBinOp::Mul: return QVariant::fromValue(x * y);
        case TBinOp::Div:
            if (y.Raw() == 0) throw EConvertError(QStringLiteral("Division by zero"));
            return QVariant::fromValue(x / y);
        default: break;
        }
    }
    const double x = ToFloat(a, fs), y = ToFloat(b, fs);
    switch (op) {
    case TBinOp::Add: return x + y;
    case TBinOp::Sub: return x - y;
    case TBinOp::Mul: return x * y;
    case TBinOp::Div:
        // Checked so that the script gets an error instead of an infinity that would travel on
        // through the report.
        if (y == 0) throw EConvertError(QStringLiteral("Division by zero"));
        return x / y;
    default: break;
    }
    Incompatible(a, b);
}

// Both operands have already been evaluated. Null on either side gives Null, even for False and
// Null.
QVariant Logical(TBinOp op, const QVariant& a, const QVariant& b, const TFormatSettings& fs)
{
    const TValueKind ka = KindOf(a), kb = KindOf(b);
    if (ka == TValueKind::Null || kb == TValueKind::Null) return VarNull();
    // One Bool makes the operation logical: True and 2 gives True. Without a Bool it works on
    // bits, so 6 and 3 gives 2.
    if (ka == TValueKind::Bool || kb == TValueKind::Bool) {
        const bool x = ToBool(a, fs), y = ToBool(b, fs);
        switch (op) {
        case TBinOp::And: return x && y;
        case TBinOp::Or: return x || y;
        // For two bools, being different is exclusive or.
        default: return x != y;
        }
    }
    const std::int64_t x = ToInt(a, fs), y = ToInt(b, fs);
    switch (op) {
    case TBinOp::And: return MakeInt(x & y);
    case TBinOp::Or: return MakeInt(x | y);
    default: return MakeInt(x ^ y);
    }
}

} // namespace valuedetail

QVariant BinaryOp(TBinOp op, const QVariant& a, const QVariant& b, const TFormatSettings& fs)
{
    switch (op) {
    case TBinOp::Add: case TBinOp::Sub: case TBinOp::Mul: case TBinOp::Div:
        return Arith(op, a, b, fs);
    case TBinOp::IntDiv: case TBinOp::Mod: case TBinOp::Shl: case TBinOp::Shr: {
        if (KindOf(a) == TValueKind::Null || KindOf(b) == TValueKind::Null) return VarNull();
        // Both operands are rounded to integers first, so 7.5 div 2 is 8 div 2 and gives 4.
        const std::int64_t x = ToInt(a, fs), y = ToInt(b, fs);
        // C++ leaves shifts by a negative count or by 64 and more undefined, so they give 0 here.
        // The unsigned type makes shr fill with zeros: -1 shr 60 gives 15.
        if (op == TBinOp::Shl) return MakeInt(y >= 64 || y < 0 ? 0 : std::int64_t(std::uint64_t(x) << y));
        if (op == TBinOp::Shr) return MakeInt(y >= 64 || y < 0 ? 0 : std::int64_t(std::uint64_t(x) >> y));
        if (y == 0) throw EConvertError(QStringLiteral("Division by zero"));
        // The quotient 2^63 does not fit in 64 signed bits and the division itself would be
        // undefined, so div answers with a Float and mod with 0.
        if (x == std::numeric_limits<std::int64_t>::min() && y == -1) return op == TBinOp::Mod ? MakeInt(0) : QVariant(-double(x));
        // The quotient is cut toward zero and the remainder takes the sign of x: -7 div 2 gives -3
        // and -7 mod 2 gives -1.
        return MakeInt(op == TBinOp::IntDiv ? x / y : x % y);
    }
    case TBinOp::And: case TBinOp::Or: case TBinOp::Xor:
        return Logical(op, a, b, fs);
    case TBinOp::Eq: case TBinOp::Ne: {
        bool comparable = true;
        // comparable is not looked at, since objects and lists may be tested for equality.
        const bool eq = Compare(a, b, fs, comparable) == 0;
        return op == TBinOp::Eq ? eq : !eq;
    }
    case TBinOp::Lt: case TBinOp::Le: case TBinOp::Gt: case TBinOp::Ge: {
        bool comparable = true;
        const int c = Compare(a, b, fs, comparable);
        // Objects and lists have no order, so < and its kin raise for them. With Null on one side
        // the result of Compare is used as it is.
        if (!comparable) {
            const TValueKind ka = KindOf(a), kb = KindOf(b);
            if (ka != TValueKind::Null && kb != TValueKind::Null) Incompatible(a, b);
            // Null sorts below every value.
        }
        switch (op) {
        case TBinOp::Lt: return c < 0;
        case TBinOp::Le: return c <= 0;
        case TBinOp::Gt: return c > 0;
        default: return c >= 0;
        }
    }
    }
    // An operator without a case above yields Empty.
    return QVariant();
}

// Null stays Null and Empty becomes 0. A date or a text becomes a plain Float, so minus '5' is -5.
// Bool, lists and objects raise.
QVariant Negate(const QVariant& a, const TFormatSettings& fs)
{
    switch (KindOf(a)) {
    case TValueKind::Null: return a;
    case TValueKind::Empty: return MakeInt(0);
    case TValueKind::Int: {
        const std::int64_t x = ToInt(a, fs);
        // The smallest 64-bit integer has no positive counterpart in that type, so the result
        // moves to double.
        if (x == std::numeric_limits<std::int64_t>::min()) return -double(x);
        return MakeInt(-x);
    }
    case TValueKind::Float: return -a.toDouble();
    case TValueKind::Currency: return QVariant::fromValue(-a.value<Currency>());
    case TValueKind::Date: return -ToFloat(a, fs);
    case TValueKind::String: return -ToFloat(a, fs);
    default: throw EConvertError(QStringLiteral("Invalid operand for unary minus: '%1'").arg(KindName(a)));
    }
}

// Logical for Bool and text but bitwise for integers: not 0 gives -1 and not 5 gives -6. Empty
// reads as False and so gives True, while a Float raises.
QVariant NotOp(const QVariant& a, const TFormatSettings& fs)
{
    switch (KindOf(a)) {
    case TValueKind::Null: return a;
    case TValueKind::Empty: return true;
    case TValueKind::Bool: return !a.toBool();
    case TValueKind::Int: return MakeInt(~ToInt(a, fs));
    case TValueKind::String: return !ToBool(a, fs);
    default: throw EConvertError(QStringLiteral("Invalid operand for 'not': '%1'").arg(KindName(a)));
    }
}

// Each blank value has the type of its kind, so KindOf gives that kind again before anything is
// assigned. Kinds without a blank value of their own start as Empty.
QVariant DefaultOf(TValueKind kind)
{
    switch (kind) {
    case TValueKind::Bool: return false;
    case TValueKind::Int: return 0;
    case TValueKind::Float: return 0.0;
    case TValueKind::Currency: return QVariant::fromValue(Currency());
    case TValueKind::Date: return QVariant::fromValue(TDateTime());
    case TValueKind::String: return QString();
    case TValueKind::Object: return MakeObject(nullptr);
    case TValueKind::List: return QVariantList();
    default: return QVariant();
    }
}

// Fits a value to a declared kind, with the rules and errors of the converters above. Null thus
// becomes '' for String and nil for Object, but raises for numbers, dates and Bool.
QVariant CoerceTo(TValueKind kind, const QVariant& v, const TFormatSettings& fs)
{
    switch (kind) {
    case TValueKind::Bool: return ToBool(v, fs);
    case TValueKind::Int: return MakeInt(ToInt(v, fs));
    case TValueKind::Float: return ToFloat(v, fs);
    case TValueKind::Currency: return QVariant::fromValue(ToCurrency(v, fs));
    case TValueKind::Date: return QVariant::fromValue(ToDateTime(v, fs));
    case TValueKind::String: return ToStr(v, fs);
    case TValueKind::Object: {
        const TValueKind k = KindOf(v);
        if (k == TValueKind::Object) return v;
        if (k == TValueKind::Null || k == TValueKind::Empty) return MakeObject(nullptr);
        CannotConvert(v, "TObject");
    }
    case TValueKind::List: return ToList(v);
    // The kind Empty, as host variables have it, sets no type: the value keeps its own kind and is
    // only normalized.
    default: return Normalize(v);
    }
}

} // namespace fsscript
