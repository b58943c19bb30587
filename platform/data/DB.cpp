/*
 * Keeps a dataset's rows in memory and lets its fields read and write the record in view. The rows
 * lie in FRows, FVisible lists the indexes of those that pass the filter, and FCurrent is a
 * position in FVisible. An assigned value is coerced to the field's type and lands in FEditBuffer;
 * Post gives the record to InternalPost before it enters FRows. Moves call CheckBrowseMode first,
 * which posts or cancels a pending edit. Data sources hear of changes through DataEvent, which
 * DisableControls holds back.
 */
#include "DB.h"
#include "DataSource.h"
#include "rtl/Format.h"
#include "rtl/FormatLocale.h"
#include "rtl/ResString.h"
#include <QtCore/QDateTime>
#include <algorithm>
#include <cmath>

namespace dbtexts {
// The refused value takes the place of %s in these texts, through the ConvertFail overload with a
// TResString.
constinit TResString SInvalidInteger{"DB_INVALID_INTEGER", "'%s' is not a valid integer value"};
constinit TResString SInvalidFloat{"DB_INVALID_FLOAT", "'%s' is not a valid floating point value"};
constinit TResString SInvalidAmount{"DB_INVALID_AMOUNT", "'%s' is not a valid amount"};
constinit TResString SInvalidBoolean{"DB_INVALID_BOOLEAN", "'%s' is not a valid boolean value"};
// The message tables translate these texts.
const TResStringGroup ConvertTexts{&SInvalidInteger, &SInvalidFloat, &SInvalidAmount, &SInvalidBoolean};
} // namespace dbtexts

namespace dbdetail {

const Variant& NullVariant()
{
    // FieldData returns references, so a null answer needs an object that outlives the call.
    static const Variant v = VarNull();
    return v;
}

bool IsTextType(TFieldType t) { return t == TFieldType::ftString || t == TFieldType::ftMemo; }
bool IsIntType(TFieldType t)
{
    return t == TFieldType::ftSmallint || t == TFieldType::ftInteger || t == TFieldType::ftLargeint;
}
bool IsNumericType(TFieldType t)
{
    return IsIntType(t) || t == TFieldType::ftFloat || t == TFieldType::ftBCD || t == TFieldType::ftCurrency;
}
bool IsDateType(TFieldType t)
{
    return t == TFieldType::ftDate || t == TFieldType::ftTime || t == TFieldType::ftDateTime;
}

// Raises the same exception as the overload below, but with fixed wording instead of a
// translatable text.
[[noreturn]] void ConvertFail(const Variant& v, const char* what)
{
    throw EConvertError(QStringLiteral("'%1' is not a valid %2").arg(v.toString(), QLatin1String(what)));
}

using dbtexts::SInvalidAmount;
using dbtexts::SInvalidBoolean;
using dbtexts::SInvalidFloat;
using dbtexts::SInvalidInteger;

[[noreturn]] void ConvertFail(const Variant& v, const TResString& message)
{
    throw EConvertError(Format(message.Text(), {v.toString()}));
}

double ToDouble(const Variant& v)
{
    // Currency and TDateTime are unwrapped before the general conversion at the end. A date counts
    // as its day number with the time of day as the fraction.
    if (VarIsCurrency(v)) return v.value<Currency>().ToDouble();
    if (VarIsDateTime(v)) return v.value<TDateTime>().Value();
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const double d = v.toString().trimmed().toDouble(&ok);
        if (!ok) ConvertFail(v, SInvalidFloat);
        return d;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok) ConvertFail(v, SInvalidFloat);
    return d;
}

int64_t ToInt64(const Variant& v)
{
    // Int and LongLong are read straight from the variant's storage; the types further down need
    // rounding or parsing.
    if (v.typeId() == QMetaType::Int) return *static_cast<const int*>(v.constData());
    if (v.typeId() == QMetaType::LongLong) return *static_cast<const qlonglong*>(v.constData());
    if (VarIsCurrency(v)) {
        const Currency c = v.value<Currency>();
        // Half a unit is added away from zero before the division cuts off the fraction: 2.5
        // becomes 3 and -2.5 becomes -3. std::llround below rounds doubles the same way.
        return (c.Raw() >= 0 ? c.Raw() + Currency::Scale / 2 : c.Raw() - Currency::Scale / 2) / Currency::Scale;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool() ? 1 : 0;
    case QMetaType::Double:
    case QMetaType::Float: return int64_t(std::llround(v.toDouble()));
    case QMetaType::QString: {
        bool ok = false;
        // Text must be a whole number: "12" passes, while "12.5" is refused and not rounded.
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        if (!ok) ConvertFail(v, SInvalidInteger);
        return n;
    }
    default: {
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        if (!ok) ConvertFail(v, SInvalidInteger);
        return n;
    }
    }
}

Currency ToCurrency(const Variant& v)
{
    if (VarIsCurrency(v)) return v.value<Currency>();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
        // Whole numbers do not pass through a double, which could lose digits of very large
        // values.
        return Currency(int64_t(v.toLongLong()));
    case QMetaType::Double:
    case QMetaType::Float:
        return Currency::FromDouble(v.toDouble());
    case QMetaType::QString: {
        Currency c;
        if (!Currency::TryFromString(v.toString().trimmed(), c)) ConvertFail(v, SInvalidAmount);
        return c;
    }
    default:
        return Currency::FromDouble(ToDouble(v));
    }
}

TDateTime ToDateTime(const Variant& v)
{
    if (VarIsDateTime(v)) return v.value<TDateTime>();
    switch (v.typeId()) {
    case QMetaType::QDate: return TDateTime::FromQDate(v.toDate());
    case QMetaType::QDateTime: return TDateTime::FromQDateTime(v.toDateTime());
    case QMetaType::QString: {
        const QString s = v.toString().trimmed();
        // These patterns are fixed and do not follow the settings; in the slash forms the day
        // comes first, so "03/04/2026" is 3 April. SetText reads typed dates by the settings
        // before it comes here.
        for (const char* fmt : {"yyyy-MM-dd hh:mm:ss.zzz", "yyyy-MM-dd hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm",
                                "dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy"}) {
            const QDateTime dt = QDateTime::fromString(s, QLatin1String(fmt));
            if (dt.isValid()) return TDateTime::FromQDateTime(dt);
        }
        const QDate d = QDate::fromString(s, QStringLiteral("yyyy-MM-dd"));
        if (d.isValid()) return TDateTime::FromQDate(d);
        ConvertFail(v, "date and time");
    }
    default:
        // Any other value is taken as a count of days: 1.5 is noon of day 1.
        return TDateTime(ToDouble(v));
    }
}

bool ToBool(const Variant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        // Text must be one of true, false, 1 or 0, so "2" raises, whereas the number 2 counts as
        // true further down.
        if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s == QLatin1String("1")) return true;
        if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s == QLatin1String("0")) return false;
        ConvertFail(v, SInvalidBoolean);
    }
    return ToInt64(v) != 0;
}

// Orders two values of one field type (nulls first).
int CompareValues(TFieldType t, const Variant& a, const Variant& b, bool caseInsensitive)
{
    const bool an = VarIsNullOrEmpty(a), bn = VarIsNullOrEmpty(b);
    // Two nulls are equal and a null sorts before any value, so the conversions below have a value
    // on both sides.
    if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
    if (IsTextType(t))
        return a.toString().compare(b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (IsIntType(t) || t == TFieldType::ftBoolean) {
        const int64_t x = ToInt64(a), y = ToInt64(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (t == TFieldType::ftBCD || t == TFieldType::ftCurrency) {
        // Amounts are compared as Currency, so binary rounding of decimal fractions cannot make
        // equal amounts differ.
        const Currency x = ToCurrency(a), y = ToCurrency(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (t == TFieldType::ftBlob) return a.toByteArray() == b.toByteArray() ? 0 : (a.toByteArray() < b.toByteArray() ? -1 : 1);
    const double x = IsDateType(t) ? ToDateTime(a).Value() : ToDouble(a);
    const double y = IsDateType(t) ? ToDateTime(b).Value() : ToDouble(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// A date typed in the order and separator of the settings' short date format; a time of day
// may follow after a blank (hours and minutes, seconds optional, with the settings' time
// separator; a date field keeps only the day).
bool ReadTypedDate(const QString& text, const TFormatSettings& settings, TDateTime& out)
{
    const QString t = text.trimmed();
    // The first blank parts the day from the clock: "17/12/2026 8:05" splits into "17/12/2026" and
    // "8:05". Without a blank the whole text must be a date.
    const qsizetype blank = t.indexOf(u' ');
    if (blank < 0)
        return TryStrToDate(t, out, settings);
    TDateTime day;
    if (!TryStrToDate(t.left(blank), day, settings))
        return false;
    QString clock = t.mid(blank + 1).trimmed();
    if (!settings.TimeSeparator.isNull())
        clock.replace(settings.TimeSeparator, u':');
    // Seconds are tried first and are optional, so "8:05:30" and "8:05" both pass.
    QTime time = QTime::fromString(clock, QStringLiteral("H:m:s"));
    if (!time.isValid())
        time = QTime::fromString(clock, QStringLiteral("H:m"));
    if (!time.isValid())
        return false;
    // A TDateTime counts days, so the time is added as a fraction: 6:00 is 21600000 / 86400000 =
    // 0.25.
    out = TDateTime(day.Value() + time.msecsSinceStartOfDay() / 86400000.0);
    return true;
}

// A date written year first ("2026-12-17", as the program writes dates in its files).
bool IsYearFirstDate(const QString& text)
{
    const QString t = text.trimmed();
    // Position 4 must exist before it is read. Only the form is tested: "2026-99-99" passes here
    // and is refused by ToDateTime.
    if (t.size() < 5 || t.at(4) != u'-')
        return false;
    for (int i = 0; i < 4; ++i)
        if (!t.at(i).isDigit())
            return false;
    return true;
}

} // namespace dbdetail

using namespace dbdetail;

QStringList SplitFieldNames(const QString& names)
{
    QStringList out;
    // Empty pieces and the blanks around names are dropped, so "ID; ;NAME" gives ID and NAME.
    for (const QString& p : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString t = p.trimmed();
        if (!t.isEmpty()) out << t;
    }
    return out;
}

QString FormatDateTimeText(const QString& format, TDateTime dt)
{
    int y, m, d, h, n, s, z;
    DecodeDate(dt, y, m, d);
    DecodeTime(dt, h, n, s, z);
    const TFormatSettings& fs = FormatSettings();
    QString out;
    const QString f = format;
    int i = 0;
    // Length of the run of one letter from i on, in either case. The length picks the form: for
    // the fifth, "d" gives 5, "dd" gives 05 and "ddd" a short day name.
    auto count = [&](QChar c) { int k = 0; while (i + k < f.size() && f[i + k].toLower() == c) ++k; return k; };
    // An "m" run after hours means minutes, otherwise the month. The flag survives colons, quoted
    // text and other literals, because those branches leave by continue; the remaining parts clear
    // it at the end of the loop. So "hh:mm" gives 14:05, while "dd/mm" gives day and month.
    bool lastWasHour = false;
    while (i < f.size()) {
        const QChar c = f[i].toLower();
        if (f[i] == QLatin1Char('\'') || f[i] == QLatin1Char('"')) {
            const QChar q = f[i];
            int j = f.indexOf(q, i + 1);
            // Without a closing quote the literal runs to the end of the format.
            if (j < 0) j = f.size();
            out += f.mid(i + 1, j - i - 1);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('y')) {
            const int k = count(c);
            // For 2026, one or two letters give 26, and three or more give 2026.
            out += k <= 2 ? QStringLiteral("%1").arg(y % 100, 2, 10, QLatin1Char('0')) : QString::number(y);
            i += k;
        } else if (c == QLatin1Char('m')) {
            const int k = count(c);
            // Three letters or more are a month name even after an hour.
            if (lastWasHour && k <= 2) out += QStringLiteral("%1").arg(n, k, 10, QLatin1Char('0'));
            else if (k == 1) out += QString::number(m);
            else if (k == 2) out += QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
            else if (k == 3) out += fs.ShortMonthNames[size_t(m - 1)];
            else out += fs.LongMonthNames[size_t(m - 1)];
            i += k;
            lastWasHour = false;
            continue;
        } else if (c == QLatin1Char('d')) {
            const int k = count(c);
            // Qt numbers Monday 1 to Sunday 7; the remainder turns Sunday's 7 into index 0 of the
            // day names.
            const int dow = dt.ToQDate().dayOfWeek() % 7; // Sunday 0
            if (k == 1) out += QString::number(d);
            else if (k == 2) out += QStringLiteral("%1").arg(d, 2, 10, QLatin1Char('0'));
            else if (k == 3) out += fs.ShortDayNames[size_t(dow)];
            else out += fs.LongDayNames[size_t(dow)];
            i += k;
        } else if (c == QLatin1Char('h')) {
            const int k = count(c);
            out += k == 1 ? QString::number(h) : QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
            i += k;
            lastWasHour = true;
            continue;
        } else if (c == QLatin1Char('n')) {
            const int k = count(c);
            out += k == 1 ? QString::number(n) : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            i += k;
        } else if (c == QLatin1Char('s')) {
            const int k = count(c);
            out += k == 1 ? QString::number(s) : QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
            i += k;
        } else if (c == QLatin1Char('z')) {
            const int k = count(c);
            // A run of two or more pads to three digits: 7 becomes 007.
            out += k == 1 ? QString::number(z) : QStringLiteral("%1").arg(z, 3, 10, QLatin1Char('0'));
            i += k;
        } else if (c == QLatin1Char('/')) {
            out += fs.DateSeparator;
            ++i;
        } else if (c == QLatin1Char(':')) {
            out += fs.TimeSeparator;
            ++i;
            continue;
        } else {
            out += f[i];
            ++i;
            continue;
        }
        lastWasHour = false;
    }
    return out;
}

// ============================================================ TField

TField::TField(TDataSet* dataSet, const QString& fieldName, TFieldType type, int size, TFieldKind kind)
    : FDataSet(dataSet), FFieldName(fieldName), FDataType(type), FFieldKind(kind), FSize(size), FOrigin(fieldName)
{
}

// A field holds no value of its own. The dataset picks the record, so one field object serves
// browsing, editing, calculating and filtering.
Variant TField::Value() const { return FDataSet->FieldData(this); }
void TField::SetValue(const Variant& v) { FDataSet->SetFieldData(this, v); }
Variant TField::OldValue() const { return FDataSet->OldFieldData(this); }

Variant TField::Coerce(const Variant& v) const
{
    // Null stays null for all field types, so the conversions below start from a value.
    if (VarIsNullOrEmpty(v)) return VarNull();
    switch (FDataType) {
    case TFieldType::ftString:
    case TFieldType::ftMemo:
        if (v.typeId() == QMetaType::QString) return v;
        if (VarIsCurrency(v)) return v.value<Currency>().ToString();
        if (VarIsDateTime(v)) return FormatDateTimeText(FormatSettings().ShortDateFormat, v.value<TDateTime>());
        if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
        if (v.typeId() == QMetaType::Double) return FloatToStr(v.toDouble());
        return v.toString();
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger: {
        const int64_t n = ToInt64(v);
        // Checked before the cast to int below, which would otherwise cut a larger 64-bit number
        // without notice.
        if (n < INT32_MIN || n > INT32_MAX) ConvertFail(v, SInvalidInteger);
        // A small-integer column takes no more than 16 bits: a larger value is refused here,
        // where the typing is, not by the database when the record is written.
        if (FDataType == TFieldType::ftSmallint && (n < INT16_MIN || n > INT16_MAX))
            throw EConvertError(QStringLiteral("%1 is not a valid value for field '%2'. The allowed range is %3 to %4")
                                    .arg(n)
                                    .arg(DisplayName())
                                    .arg(INT16_MIN)
                                    .arg(INT16_MAX));
        return Variant(int(n));
    }
    case TFieldType::ftLargeint: return Variant(qint64(ToInt64(v)));
    case TFieldType::ftFloat: return Variant(ToDouble(v));
    case TFieldType::ftBCD:
    case TFieldType::ftCurrency: return Variant::fromValue(ToCurrency(v));
    // DateOf drops the time of day, so equal days compare equal in a date field.
    case TFieldType::ftDate: return Variant::fromValue(DateOf(ToDateTime(v)));
    case TFieldType::ftTime: {
        const TDateTime t = ToDateTime(v);
        // Takes away the day part: 45000.75 leaves 0.75, which is 18:00. Because of floor the
        // result is not negative for days before zero either.
        return Variant::fromValue(TDateTime(t.Value() - std::floor(t.Value())));
    }
    case TFieldType::ftDateTime: return Variant::fromValue(ToDateTime(v));
    case TFieldType::ftBoolean: return Variant(ToBool(v));
    case TFieldType::ftBlob:
        // Text enters a blob as UTF-8, the same encoding ValueToString uses to show it.
        if (v.typeId() == QMetaType::QString) return Variant(v.toString().toUtf8());
        return Variant(v.toByteArray());
    case TFieldType::ftUnknown: break;
    }
    return v;
}

QString TField::ValueToString(const Variant& v) const
{
    if (VarIsNullOrEmpty(v)) return QString();
    const TFormatSettings& fs = FormatSettings();
    switch (FDataType) {
    case TFieldType::ftFloat: return FloatToStr(ToDouble(v));
    case TFieldType::ftBCD:
    case TFieldType::ftCurrency: return ToCurrency(v).ToString();
    case TFieldType::ftDate: return FormatDateTimeText(fs.ShortDateFormat, ToDateTime(v));
    case TFieldType::ftTime: return FormatDateTimeText(fs.LongTimeFormat, ToDateTime(v));
    case TFieldType::ftDateTime: {
        const TDateTime dt = ToDateTime(v);
        // A time of exactly midnight is left out, so a pure day in a date-and-time field shows no
        // clock.
        if (dt.MSecsOfDay() == 0) return FormatDateTimeText(fs.ShortDateFormat, dt);
        return FormatDateTimeText(fs.ShortDateFormat, dt) + QLatin1Char(' ') + FormatDateTimeText(fs.LongTimeFormat, dt);
    }
    case TFieldType::ftBoolean: return ToBool(v) ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::ftBlob: return QString::fromUtf8(v.toByteArray());
    default: return v.toString();
    }
}

QString TField::FormatValue(const Variant& v, const QString& format) const
{
    if (VarIsNullOrEmpty(v)) return QString();
    if (format.isEmpty()) return ValueToString(v);
    // Amounts are formatted from their scaled integer, without the detour through double that the
    // other numeric types take.
    if (FDataType == TFieldType::ftBCD || FDataType == TFieldType::ftCurrency)
        return FormatCurrUnits(format, ToCurrency(v).Raw(), FormatSettings());
    if (IsNumericType(FDataType)) return FormatFloat(format, ToDouble(v));
    if (IsDateType(FDataType)) return FormatDateTimeText(format, ToDateTime(v));
    return ValueToString(v);
}

QString TField::GetText(bool displayText) const
{
    // A handler takes over completely: its text is returned even when empty, and no format is
    // applied.
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField*>(this), text, displayText);
        return text;
    }
    const Variant& v = FDataSet->FieldData(this);
    if (IsNumericType(FDataType)) {
        // A numeric field without an edit format is edited in its display format. Date fields do
        // not borrow it: with an empty edit format FormatValue falls back to ValueToString.
        const QString& format = displayText || FEditFormat.isEmpty() ? FDisplayFormat : FEditFormat;
        QString text = FormatValue(v, format);
        // Without a picture a fraction still shows the decimal mark of the settings.
        if (format.isEmpty() && !IsIntType(FDataType) && FormatSettings().DecimalSeparator != u'.')
            text.replace(u'.', FormatSettings().DecimalSeparator);
        return text;
    }
    if (IsDateType(FDataType))
        return FormatValue(v, displayText ? FDisplayFormat : FEditFormat);
    return ValueToString(v);
}

void TField::SetText(const QString& v)
{
    // With a handler nothing is stored here; the handler has to set the value itself.
    if (OnSetText) {
        OnSetText(this, v);
        return;
    }
    // What a clerk typed is read in the settings' form: numbers with the decimal and grouping
    // marks of the settings (a number they cannot read is refused, never guessed: "2.5" is no
    // number where the point groups thousands), dates in the order of the short date format
    // (the program's own date forms are still taken).
    if (!v.trimmed().isEmpty()) {
        if (IsNumericType(FDataType)) {
            QString plain;
            if (!TryLocalNumberText(v, plain))
                ConvertFail(Variant(v.trimmed()), IsIntType(FDataType)                 ? SInvalidInteger
                                                  : FDataType == TFieldType::ftFloat ? SInvalidFloat
                                                                                     : SInvalidAmount);
            // The number goes on as plain text so that Coerce still checks type and range: 70000
            // in a small-integer field is readable here and refused there.
            SetAsString(plain);
            return;
        }
        if (FDataType == TFieldType::ftTime) {
            // A time of day as hours and minutes (seconds optional), with the settings' time
            // separator or a colon; anything else, or an hour or minute out of range, is refused.
            const QChar separator = FormatSettings().TimeSeparator;
            QString text = v.trimmed();
            if (separator != u':')
                text.replace(separator, u':');
            const QTime time = QTime::fromString(text, QStringLiteral("H:m:s")).isValid()
                                   ? QTime::fromString(text, QStringLiteral("H:m:s"))
                                   : QTime::fromString(text, QStringLiteral("H:m"));
            if (!time.isValid())
                ConvertFail(Variant(v.trimmed()), "time");
            // Day 0 makes the value a pure time, the same form Coerce gives time fields.
            SetValue(Variant::fromValue(TDateTime::FromDayAndMSecs(0, time.msecsSinceStartOfDay())));
            return;
        }
        if (FDataType == TFieldType::ftDate || FDataType == TFieldType::ftDateTime) {
            TDateTime date;
            if (dbdetail::ReadTypedDate(v, FormatSettings(), date)) {
                SetValue(Variant::fromValue(date));
                return;
            }
            // Only the program's own year-first form is read besides; a day and a month in
            // the other order than the settings' are no date.
            if (!dbdetail::IsYearFirstDate(v))
                ConvertFail(Variant(v.trimmed()), "date");
        }
    }
    // Blank text, text fields and year-first dates, among others, arrive here; ToDateTime reads
    // such dates with its fixed patterns.
    SetAsString(v);
}

QString TField::AsString() const { return ValueToString(FDataSet->FieldData(this)); }

void TField::SetAsString(const QString& v)
{
    // Blank text clears a number, date or Boolean field. Text and blob fields pass the string on
    // as it is, blanks included.
    if (!IsTextType(FDataType) && FDataType != TFieldType::ftBlob && v.trimmed().isEmpty())
        SetValue(VarNull());
    else
        SetValue(Variant(v));
}

int TField::AsInteger() const
{
    const Variant& v = FDataSet->FieldData(this);
    // A null reads as 0, and the typed readers below likewise give zero, false or an empty value.
    // Code that must tell null from 0 has to look at Value.
    if (VarIsNullOrEmpty(v)) return 0;
    const int64_t n = ToInt64(v);
    // A large-integer field can hold more than 32 bits; such a value raises here instead of being
    // cut.
    if (n < INT32_MIN || n > INT32_MAX) ConvertFail(v, SInvalidInteger);
    return int(n);
}

int64_t TField::AsLargeInt() const
{
    const Variant& v = FDataSet->FieldData(this);
    return VarIsNullOrEmpty(v) ? 0 : ToInt64(v);
}

double TField::AsFloat() const
{
    const Variant& v = FDataSet->FieldData(this);
    return VarIsNullOrEmpty(v) ? 0.0 : ToDouble(v);
}

Currency TField::AsCurrency() const
{
    const Variant& v = FDataSet->FieldData(this);
    return VarIsNullOrEmpty(v) ? Currency() : ToCurrency(v);
}

TDateTime TField::AsDateTime() const
{
    const Variant& v = FDataSet->FieldData(this);
    return VarIsNullOrEmpty(v) ? TDateTime() : ToDateTime(v);
}

bool TField::AsBoolean() const
{
    const Variant& v = FDataSet->FieldData(this);
    return VarIsNullOrEmpty(v) ? false : ToBool(v);
}

QByteArray TField::AsBytes() const
{
    const Variant& v = FDataSet->FieldData(this);
    if (VarIsNullOrEmpty(v)) return {};
    if (v.typeId() == QMetaType::QString) return v.toString().toUtf8();
    return v.toByteArray();
}

// ============================================================ filter expressions

struct TDataSet::FilterNode {
    // And and Or use both branches, Not uses left alone, the comparisons use fieldName with
    // literal, and the two null tests need just the field name.
    enum class Op { And, Or, Not, Eq, Ne, Lt, Gt, Le, Ge, IsNull, NotNull } op;
    std::shared_ptr<FilterNode> left, right;
    QString fieldName;
    // Numbers are kept as text, because the parser does not look up the field's type;
    // RecordAccepted coerces them when it tests a row.
    Variant literal;
};

namespace dbdetail {

struct FilterToken {
    enum Kind { End, Ident, Str, Num, Sym } kind = End;
    QString text;
};

class FilterParser {
public:
    // The first token is read at once: the Parse methods expect FTok to hold the token they start
    // with, and leave it on the first one after their part.
    explicit FilterParser(const QString& text) : FText(text) { Advance(); }
    std::shared_ptr<TDataSet::FilterNode> Parse()
    {
        auto n = ParseOr();
        // A complete expression may have something left over behind it, as in "A = 1 B"; that is
        // refused here.
        if (FTok.kind != FilterToken::End) Fail();
        return n;
    }

private:
    using Node = TDataSet::FilterNode;
    [[noreturn]] void Fail() const
    {
        throw EDatabaseError(QStringLiteral("Filter expression incorrectly terminated: %1").arg(FText));
    }
    bool IsWord(const char* w) const
    {
        // Keywords are plain identifiers compared without regard to case. A quoted 'or' is a Str
        // token and does not match.
        return FTok.kind == FilterToken::Ident && FTok.text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    }
    void Advance()
    {
        while (FPos < FText.size() && FText[FPos].isSpace()) ++FPos;
        // The empty token has kind End, which is what remains when the text is used up.
        FTok = {};
        if (FPos >= FText.size()) return;
        const QChar c = FText[FPos];
        if (c == QLatin1Char('\'')) {
            QString s;
            ++FPos;
            while (true) {
                if (FPos >= FText.size()) Fail();
                if (FText[FPos] == QLatin1Char('\'')) {
                    // Two quotes in a row stand for one within the text: 'it''s' is read as it's.
                    if (FPos + 1 < FText.size() && FText[FPos + 1] == QLatin1Char('\'')) { s += QLatin1Char('\''); FPos += 2; continue; }
                    ++FPos;
                    break;
                }
                s += FText[FPos++];
            }
            FTok = {FilterToken::Str, s};
        } else if (c == QLatin1Char('[')) {
            // Brackets allow names with blanks or other signs, as in [ORDER NO].
            const int j = FText.indexOf(QLatin1Char(']'), FPos);
            if (j < 0) Fail();
            FTok = {FilterToken::Ident, FText.mid(FPos + 1, j - FPos - 1)};
            FPos = j + 1;
        } else if (c.isDigit() || ((c == QLatin1Char('-') || c == QLatin1Char('.')) && FPos + 1 < FText.size() && FText[FPos + 1].isDigit())) {
            // A minus or a point belongs to a number only directly before a digit, as in -5 or .5.
            // Further points are not refused here: "1.2.3" is one token and fails when it is
            // converted for a numeric field.
            int j = FPos + 1;
            while (j < FText.size() && (FText[j].isDigit() || FText[j] == QLatin1Char('.'))) ++j;
            FTok = {FilterToken::Num, FText.mid(FPos, j - FPos)};
            FPos = j;
        } else if (c.isLetter() || c == QLatin1Char('_')) {
            int j = FPos + 1;
            while (j < FText.size() && (FText[j].isLetterOrNumber() || FText[j] == QLatin1Char('_') || FText[j] == QLatin1Char('$'))) ++j;
            FTok = {FilterToken::Ident, FText.mid(FPos, j - FPos)};
            FPos = j;
        } else {
            // The two-character operators stand first, otherwise "<=" would be read as "<" with a
            // stray "=" after it.
            for (const char* op : {"<>", "<=", ">=", "=", "<", ">", "(", ")"}) {
                const QLatin1String o(op);
                if (QStringView(FText).mid(FPos).startsWith(o)) {
                    FTok = {FilterToken::Sym, QString(o)};
                    FPos += o.size();
                    return;
                }
            }
            Fail();
        }
    }
    std::shared_ptr<Node> ParseOr()
    {
        // Or binds loosest: "A = 1 or B = 2 and C = 3" becomes Or(A, And(B, C)). A further "or"
        // takes the tree built so far as its left side.
        auto l = ParseAnd();
        while (IsWord("or")) {
            Advance();
            auto n = std::make_shared<Node>();
            n->op = Node::Op::Or;
            n->left = l;
            n->right = ParseAnd();
            l = n;
        }
        return l;
    }
    std::shared_ptr<Node> ParseAnd()
    {
        auto l = ParseFactor();
        while (IsWord("and")) {
            Advance();
            auto n = std::make_shared<Node>();
            n->op = Node::Op::And;
            n->left = l;
            n->right = ParseFactor();
            l = n;
        }
        return l;
    }
    std::shared_ptr<Node> ParseFactor()
    {
        if (IsWord("not")) {
            Advance();
            auto n = std::make_shared<Node>();
            n->op = Node::Op::Not;
            // Not covers just the next factor: in "not A = 1 and B = 2" it negates the first
            // comparison alone, unless parentheses widen it.
            n->left = ParseFactor();
            return n;
        }
        if (FTok.kind == FilterToken::Sym && FTok.text == QLatin1String("(")) {
            Advance();
            auto n = ParseOr();
            if (!(FTok.kind == FilterToken::Sym && FTok.text == QLatin1String(")"))) Fail();
            Advance();
            return n;
        }
        if (FTok.kind != FilterToken::Ident) Fail();
        auto n = std::make_shared<Node>();
        n->fieldName = FTok.text;
        Advance();
        if (IsWord("is")) {
            Advance();
            n->op = Node::Op::IsNull;
            // "is not null" is one test of its own and builds no Not node.
            if (IsWord("not")) { n->op = Node::Op::NotNull; Advance(); }
            if (!IsWord("null")) Fail();
            Advance();
            return n;
        }
        if (FTok.kind != FilterToken::Sym) Fail();
        static const std::pair<const char*, Node::Op> ops[] = {{"=", Node::Op::Eq}, {"<>", Node::Op::Ne}, {"<", Node::Op::Lt},
                                                               {">", Node::Op::Gt}, {"<=", Node::Op::Le}, {">=", Node::Op::Ge}};
        bool found = false;
        for (const auto& [t, o] : ops)
            if (FTok.text == QLatin1String(t)) { n->op = o; found = true; }
        if (!found) Fail();
        Advance();
        // The right side must be a literal, so comparing two fields is refused. The word null is
        // the one identifier allowed here.
        if (FTok.kind == FilterToken::Str) n->literal = FTok.text;
        else if (FTok.kind == FilterToken::Num) n->literal = FTok.text;
        else if (IsWord("null")) n->literal = VarNull();
        else Fail();
        Advance();
        return n;
    }

    QString FText;
    // Index of the first character behind the current token.
    int FPos = 0;
    FilterToken FTok;
};

} // namespace dbdetail

// ============================================================ TDataSet

TDataSet::TDataSet() = default;

TDataSet::~TDataSet()
{
    // Loops over a copy, so a source that takes itself off the list during the call does not upset
    // the loop.
    for (TDataSource* ds : std::vector<TDataSource*>(FDataSources))
        ds->DataSetDestroyed();
}

void TDataSet::DatabaseError(const QString& message) const
{
    throw EDatabaseError(FName.isEmpty() ? message : FName + QStringLiteral(": ") + message);
}

void TDataSet::CheckActive() const
{
    if (!Active()) DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void TDataSet::CheckInactive() const
{
    if (Active()) DatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
}

void TDataSet::AdoptField(std::unique_ptr<TField> f)
{
    // Besides a closed dataset, the opening state is allowed, so that InternalOpen can add fields.
    // Later the rows are already sized to the number of fields.
    if (FState != TDataSetState::dsOpening) CheckInactive();
    const QString key = f->FieldName().toUpper();
    if (FFieldIndex.contains(key)) DatabaseError(QStringLiteral("Duplicate field name '%1'").arg(f->FieldName()));
    // The index is the field's place in FFields and also in the Values of a record, so the order
    // of adding fixes the record layout.
    f->FIndex = int(FFields.size());
    FFieldIndex.insert(key, f->FIndex);
    FFields.push_back(std::move(f));
}

TField* TDataSet::AddField(const QString& name, TFieldType type, int size, TFieldKind kind)
{
    std::unique_ptr<TField> f;
    // The size matters for string fields and fields of unknown type; the other classes are made
    // without it.
    switch (type) {
    case TFieldType::ftString: f = std::make_unique<TStringField>(this, name, size, kind); break;
    case TFieldType::ftSmallint: f = std::make_unique<TSmallintField>(this, name, kind); break;
    case TFieldType::ftInteger: f = std::make_unique<TIntegerField>(this, name, kind); break;
    case TFieldType::ftLargeint: f = std::make_unique<TLargeintField>(this, name, kind); break;
    case TFieldType::ftFloat: f = std::make_unique<TFloatField>(this, name, kind); break;
    case TFieldType::ftBCD: f = std::make_unique<TBCDField>(this, name, kind); break;
    case TFieldType::ftCurrency: f = std::make_unique<TCurrencyField>(this, name, kind); break;
    case TFieldType::ftDate: f = std::make_unique<TDateField>(this, name, kind); break;
    case TFieldType::ftTime: f = std::make_unique<TTimeField>(this, name, kind); break;
    case TFieldType::ftDateTime: f = std::make_unique<TDateTimeField>(this, name, kind); break;
    case TFieldType::ftBoolean: f = std::make_unique<TBooleanField>(this, name, kind); break;
    case TFieldType::ftBlob: f = std::make_unique<TBlobField>(this, name, kind); break;
    case TFieldType::ftMemo: f = std::make_unique<TMemoField>(this, name, kind); break;
    case TFieldType::ftUnknown: f = std::make_unique<TField>(this, name, type, size, kind); break;
    }
    // The dataset owns the field, so this pointer is good until ClearFields or the dataset's end.
    // For a duplicate name AdoptField raises and the new field is freed.
    TField* p = f.get();
    AdoptField(std::move(f));
    return p;
}

TField* TDataSet::FindField(const QString& name) const
{
    // Names are mostly spelt in capitals of plain ASCII already: those are looked up as they
    // stand, without making an upper-case copy first. Any other character goes the long way,
    // since upper-casing changes more than the lower-case letters.
    bool upper = true;
    for (const QChar c : name)
        if (c.unicode() >= 128 || (c >= u'a' && c <= u'z')) {
            upper = false;
            break;
        }
    // The index is keyed by upper-case names, so "Id" is found under "ID".
    const auto it = FFieldIndex.constFind(upper ? name : name.toUpper());
    return it == FFieldIndex.cend() ? nullptr : FFields[size_t(*it)].get();
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f) DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return f;
}

void TDataSet::ClearFields()
{
    // Field pointers handed out earlier dangle after this, and the rows of an open dataset would
    // no longer match the fields.
    CheckInactive();
    FFields.clear();
    FFieldIndex.clear();
}

std::vector<TField*> TDataSet::FieldList(const QString& names) const
{
    std::vector<TField*> out;
    // An unknown name raises, so the list contains no null pointers.
    for (const QString& n : SplitFieldNames(names)) out.push_back(FieldByName(n));
    return out;
}

// ---- record views

TRecordBuffer* TDataSet::CurrentRecord()
{
    // Two steps lead to the row: with FVisible {0, 2, 5} and FCurrent 1 it is FRows[2]. FCurrent
    // is -1 when there is no row, and the result is then null.
    return FCurrent >= 0 && FCurrent < int(FVisible.size()) ? &FRows[size_t(FVisible[size_t(FCurrent)])] : nullptr;
}

const TRecordBuffer* TDataSet::CurrentRecord() const
{
    return const_cast<TDataSet*>(this)->CurrentRecord();
}

TRecordBuffer* TDataSet::ViewRecord()
{
    // The order is a ranking: a row looked at for a moment goes before the record being
    // calculated, that before the edit buffer, and the current row comes last.
    if (FRowView) return const_cast<TRecordBuffer*>(FRowView);
    if (FCalcRecord) return FCalcRecord;
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) return &FEditBuffer;
    return CurrentRecord();
}

const TRecordBuffer* TDataSet::ViewRecord() const { return const_cast<TDataSet*>(this)->ViewRecord(); }

const Variant& TDataSet::FieldData(const TField* field) const
{
    // While OnValidate runs, the field reads as the value under test, although the record still
    // holds the old one.
    if (field->FValidating.isValid()) return field->FValidating;
    const TRecordBuffer* r = ViewRecord();
    // No record, or one without a slot for the field, reads as null, so fields can be read on an
    // empty dataset.
    if (!r || size_t(field->Index()) >= r->Values.size()) return NullVariant();
    return r->Values[size_t(field->Index())];
}

Variant TDataSet::OldFieldData(const TField* field) const
{
    // A new record has no old values. During an edit they come from the copy made when it began,
    // otherwise old and present value are the same.
    if (FState == TDataSetState::dsInsert) return VarNull();
    if (FState == TDataSetState::dsEdit) return FOldBuffer.Values[size_t(field->Index())];
    return FieldData(field);
}

const Variant& TDataSet::RowValue(int row, int fieldIndex) const
{
    // The row counts visible rows from 0. There is no range check, so the caller must stay below
    // RecordCount.
    return FRows[size_t(FVisible[size_t(row)])].Values[size_t(fieldIndex)];
}

void TDataSet::WithRowAsCurrent(int row, const std::function<void()>& func)
{
    // The previous view is put back also after an exception, so calls can be nested.
    const TRecordBuffer* saved = FRowView;
    FRowView = &FRows[size_t(FVisible[size_t(row)])];
    try {
        func();
    } catch (...) {
        FRowView = saved;
        throw;
    }
    FRowView = saved;
}

void TDataSet::SetFieldData(TField* field, const Variant& value)
{
    if (FState == TDataSetState::dsCalcFields) {
        // During calculation a write goes to the record being calculated. A write to a data field
        // is dropped there without an error.
        if (FCalcRecord && field->FieldKind() != TFieldKind::fkData)
            FCalcRecord->Values[size_t(field->Index())] = field->Coerce(value);
        return;
    }
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert)
        DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    if (field->ReadOnly() || field->FieldKind() == TFieldKind::fkCalculated)
        DatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->DisplayName()));
    // Converted before anything changes, so a value that does not fit raises with the record
    // untouched.
    const Variant coerced = field->Coerce(value);
    if (field->FieldKind() == TFieldKind::fkLookup) {
        // Choosing a shown value picks the row of the lookup dataset and takes its keys.
        TDataSet* lds = field->LookupDataSet();
        if (!lds) DatabaseError(QStringLiteral("Field '%1' has no lookup dataset").arg(field->DisplayName()));
        const std::vector<TField*> keys = FieldList(field->KeyFields());
        // The search runs backwards compared with CalculateFields: it looks for the shown value
        // and returns the keys.
        const Variant found = VarIsNull(coerced)
            ? VarNull()
            : lds->Lookup(field->LookupResultField(), QVariantList{coerced}, field->LookupKeyFields());
        for (size_t i = 0; i < keys.size(); ++i) {
            Variant kv = VarNull();
            // Lookup returns one key as a plain value and several as a list in the order of the
            // names. When no row shows the value, the keys are set to null.
            if (!VarIsNull(found)) kv = keys.size() == 1 ? found : found.toList().value(qsizetype(i));
            // Setting the keys through this function gives them their own validation, change
            // events and modified mark.
            SetFieldData(keys[i], kv);
        }
        // Written after the keys, because setting them may have recalculated this field.
        FEditBuffer.Values[size_t(field->Index())] = VarIsNull(found) ? VarNull() : coerced;
        DataEvent(TDataEvent::deFieldChange, reinterpret_cast<intptr_t>(field));
        return;
    }
    Variant& slot = FEditBuffer.Values[size_t(field->Index())];
    if (field->OnValidate) {
        field->FValidating = coerced;
        try {
            // An exception from the handler rejects the value: the slot has not been written yet.
            field->OnValidate(field);
        } catch (...) {
            field->FValidating = Variant();
            throw;
        }
        field->FValidating = Variant();
    }
    slot = coerced;
    FModified = true;
    // Runs with the new value stored. The handler may set further fields, which enters this
    // function again; the calculated fields follow afterwards.
    if (field->OnChange) field->OnChange(field);
    if (FAutoCalcFields) CalculateFields(FEditBuffer);
    DataEvent(TDataEvent::deFieldChange, reinterpret_cast<intptr_t>(field));
}

void TDataSet::CalculateFields(TRecordBuffer& record)
{
    bool any = false;
    for (const auto& f : FFields)
        if (f->FieldKind() != TFieldKind::fkData) { any = true; break; }
    // Without calculated or lookup fields there is nothing to do, and OnCalcFields is not called
    // either.
    if (!any) return;
    const TDataSetState saved = FState;
    TRecordBuffer* savedCalc = FCalcRecord;
    const TRecordBuffer* savedView = FRowView;
    FCalcRecord = &record;
    // ViewRecord prefers FRowView to FCalcRecord, so a view left standing would make the handler
    // read another row.
    FRowView = nullptr;
    FState = TDataSetState::dsCalcFields;
    // Calculation can start within an edit, a filter test or another calculation, so all three
    // values go back to what they were.
    auto restore = [&] { FState = saved; FCalcRecord = savedCalc; FRowView = savedView; };
    try {
        for (const auto& f : FFields) {
            if (f->FieldKind() == TFieldKind::fkCalculated) {
                // Cleared first, so a field the handler does not set ends up null and does not
                // keep an outdated value.
                record.Values[size_t(f->Index())] = VarNull();
            } else if (f->FieldKind() == TFieldKind::fkLookup) {
                Variant v = VarNull();
                if (TDataSet* lds = f->LookupDataSet(); lds && lds->Active()) {
                    QVariantList keys;
                    bool allNull = true;
                    for (TField* k : FieldList(f->KeyFields())) {
                        keys << record.Values[size_t(k->Index())];
                        if (!VarIsNullOrEmpty(keys.back())) allNull = false;
                    }
                    // Skipped when all keys are null, since MatchRow would pair them with a lookup
                    // row whose keys are null too.
                    if (!allNull) v = lds->Lookup(f->LookupKeyFields(), keys, f->LookupResultField());
                }
                record.Values[size_t(f->Index())] = VarIsNullOrEmpty(v) ? VarNull() : f->Coerce(v);
            }
        }
        // Runs after the loop, so the handler can read the lookup fields of this record.
        if (OnCalcFields) OnCalcFields(this);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// ---- state machine

void TDataSet::SetState(TDataSetState s)
{
    if (s == FState) return;
    FState = s;
    // Each change of state starts unmodified. Code that must keep the mark, or tell the sources
    // later, sets FState directly.
    FModified = false;
    DataEvent(TDataEvent::deUpdateState);
}

bool TDataSet::CanModify() const { return !FReadOnly && CanModifyData(); }

void TDataSet::CheckCanModify()
{
    if (!CanModify()) DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void TDataSet::SetActive(bool v)
{
    if (v == Active()) return;
    if (v) {
        Fire(BeforeOpen, this);
        FState = TDataSetState::dsOpening;
        try {
            FRows.clear();
            InternalOpen(FRows);
            for (TRecordBuffer& r : FRows) {
                r.Id = NewRowId();
                // InternalOpen may deliver shorter rows; the missing places, such as those of
                // calculated fields, are filled with null.
                r.Values.resize(FFields.size(), VarNull());
            }
            FState = TDataSetState::dsBrowse; // calculated fields read through the browse view
            for (TRecordBuffer& r : FRows) CalculateFields(r);
            RebuildVisible(InvalidBookmark);
        } catch (...) {
            FState = TDataSetState::dsInactive;
            FRows.clear();
            FVisible.clear();
            // A second error while closing is swallowed so that the caller gets the first one.
            try { InternalClose(); } catch (...) {}
            throw;
        }
        // Set back for a moment because SetState ignores an unchanged state; otherwise the sources
        // would not hear that the dataset is open.
        FState = TDataSetState::dsInactive;
        FCurrent = FVisible.empty() ? -1 : 0;
        FBof = true;
        FEof = FVisible.empty();
        SetState(TDataSetState::dsBrowse);
        DataEvent(TDataEvent::deDataSetChange);
        Fire(AfterOpen, this);
        if (!IsEmpty()) Fire(AfterScroll, this);
    } else {
        Fire(BeforeClose, this);
        // The sources learn of the closing while the rows still exist. A pending edit is not
        // posted by this function.
        SetState(TDataSetState::dsInactive);
        InternalClose();
        FRows.clear();
        FVisible.clear();
        FCurrent = -1;
        FBof = FEof = true;
        Fire(AfterClose, this);
    }
}

void TDataSet::CheckOperation(const std::function<void()>& operation, const TDataSetErrorEvent& handler)
{
    for (;;) {
        try {
            operation();
            return;
        } catch (EDatabaseError& e) {
            TDataAction action = TDataAction::daFail;
            if (handler) handler(this, e, action);
            if (action == TDataAction::daFail) throw;
            if (action == TDataAction::daAbort) Abort();
            // daRetry: run the operation again
        }
    }
}

void TDataSet::CheckBrowseMode()
{
    CheckActive();
    DataEvent(TDataEvent::deCheckBrowseMode);
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) {
        // Asks the controls to write their contents into the fields first, since that can set
        // FModified, which decides between Post and Cancel.
        DataEvent(TDataEvent::deUpdateRecord);
        if (FModified) Post();
        else Cancel();
    }
}

void TDataSet::BeginInsertAppend(bool append)
{
    CheckBrowseMode();
    CheckCanModify();
    Fire(BeforeInsert, this);
    Fire(BeforeScroll, this);
    // A position in FVisible: that of the current row for Insert, one past the end for Append or
    // an empty dataset. FCurrent itself stays, so Cancel finds the old row again.
    FInsertAt = append || FCurrent < 0 ? int(FVisible.size()) : FCurrent;
    FEditBuffer = TRecordBuffer{NewRowId(), std::vector<Variant>(FFields.size(), VarNull())};
    FOldBuffer = FEditBuffer;
    if (append) { FEof = true; FBof = false; }
    else FBof = FEof = false;
    SetState(TDataSetState::dsInsert);
    try {
        if (OnNewRecord) OnNewRecord(this);
        CalculateFields(FEditBuffer);
    } catch (...) {
        // A failing OnNewRecord or calculation leaves the dataset browsing, not in a half-made
        // insert.
        SetState(TDataSetState::dsBrowse);
        Resync();
        throw;
    }
    // Defaults set by OnNewRecord do not count as changes, so CheckBrowseMode cancels a new record
    // nobody has touched.
    FModified = false;
    DataEvent(TDataEvent::deDataSetChange);
    Fire(AfterInsert, this);
    Fire(AfterScroll, this);
}

void TDataSet::Insert() { BeginInsertAppend(false); }
void TDataSet::Append() { BeginInsertAppend(true); }

void TDataSet::Edit()
{
    if (FState == TDataSetState::dsEdit || FState == TDataSetState::dsInsert) return;
    CheckActive();
    // With no row to edit, editing starts a new record.
    if (IsEmpty()) {
        Insert();
        return;
    }
    CheckBrowseMode();
    CheckCanModify();
    Fire(BeforeEdit, this);
    CheckOperation([this] {
        // Copied within the operation, so a retry starts again from the stored row and not from
        // what a failed InternalEdit left.
        FEditBuffer = *CurrentRecord();
        FOldBuffer = FEditBuffer;
        InternalEdit(FEditBuffer);
    }, OnEditError);
    SetState(TDataSetState::dsEdit);
    DataEvent(TDataEvent::deRecordChange);
    Fire(AfterEdit, this);
}

void TDataSet::CheckRequiredFields(const TRecordBuffer& record)
{
    // Read-only, calculated and lookup fields are passed over, since a user could not fill them or
    // they are not stored as data.
    for (const auto& f : FFields)
        if (f->Required() && !f->ReadOnly() && f->FieldKind() == TFieldKind::fkData &&
            VarIsNullOrEmpty(record.Values[size_t(f->Index())]))
            DatabaseError(QStringLiteral("Field '%1' must have a value").arg(f->DisplayName()));
}

void TDataSet::Post()
{
    CheckActive();
    DataEvent(TDataEvent::deUpdateRecord);
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert) return;
    DataEvent(TDataEvent::deCheckBrowseMode, CheckBrowsePost);
    // a link may have saved the record its own way on that event: nothing is left to post
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert) return;
    Fire(BeforePost, this);
    const bool inserting = FState == TDataSetState::dsInsert;
    // The row keeps the id of the edit buffer, so it can be found again after the filter has been
    // applied.
    TBookmark keep = FEditBuffer.Id;
    size_t insertedAt = 0;
    CheckOperation([&] {
        CheckRequiredFields(FEditBuffer);
        // InternalPost works on a copy. If it fails, the edit buffer still holds the user's input
        // for a correction or a retry.
        TRecordBuffer record = FEditBuffer;
        InternalPost(record, inserting ? nullptr : &FOldBuffer, inserting);
        record.Values.resize(FFields.size(), VarNull());
        CalculateFields(record);
        if (inserting) {
            // Turns the visible position into an index of FRows: with FVisible {0, 2, 5} and
            // FInsertAt 1 the new row goes in before FRows[2]. Past the end it is appended.
            const size_t at = FInsertAt >= 0 && FInsertAt < int(FVisible.size()) ? size_t(FVisible[size_t(FInsertAt)]) : FRows.size();
            FRows.insert(FRows.begin() + ptrdiff_t(at), std::move(record));
            insertedAt = at;
        } else if (TRecordBuffer* cur = CurrentRecord()) {
            *cur = std::move(record);
        }
    }, OnPostError);
    FState = TDataSetState::dsBrowse; // leave the edit before the rows are re-filtered
    const bool filtering = FFiltered && (FFilterTree || OnFilterRecord);
    if (inserting && !filtering && FVisible.size() + 1 == FRows.size()) {
        // Unfiltered, every row is visible in order: the new row's position is its index.
        FVisible.push_back(int(FVisible.size()));
        // FVisible held 0 to n - 1 for n rows; with n added it fits the n + 1 rows again, without
        // a rebuild.
        FCurrent = int(insertedAt);
    } else if (inserting || FFiltered) {
        // The saved record may fail the filter now. It then disappears from view and the position
        // falls to a neighbouring row.
        RebuildVisible(keep);
    }
    FBof = FEof = false;
    FModified = false;
    // Sent by hand because FState was set directly; by now rows, position and state agree with
    // each other.
    DataEvent(TDataEvent::deUpdateState);
    Resync();
    Fire(AfterPost, this);
}

void TDataSet::Cancel()
{
    if (FState != TDataSetState::dsEdit && FState != TDataSetState::dsInsert) return;
    DataEvent(TDataEvent::deCheckBrowseMode, CheckBrowseCancel);
    Fire(BeforeCancel, this);
    const bool inserting = FState == TDataSetState::dsInsert;
    SetState(TDataSetState::dsBrowse);
    if (inserting) {
        // The insert did not move FCurrent, so the marks are worked out again from the old
        // position.
        FBof = FCurrent <= 0;
        FEof = FVisible.empty();
    }
    Resync();
    Fire(AfterCancel, this);
}

void TDataSet::Delete()
{
    CheckActive();
    // A record not yet posted has no row to remove, so deleting it means giving it up.
    if (FState == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty()) DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    CheckCanModify();
    DataEvent(TDataEvent::deCheckBrowseMode, CheckBrowseDelete);
    Fire(BeforeDelete, this);
    Fire(BeforeScroll, this);
    CheckOperation([this] {
        // The row leaves FRows only after this has succeeded; an error that is not retried leaves
        // the rows as they were.
        InternalDelete(*CurrentRecord());
    }, OnDeleteError);
    const size_t rowIndex = size_t(FVisible[size_t(FCurrent)]);
    const int pos = FCurrent;
    FRows.erase(FRows.begin() + ptrdiff_t(rowIndex));
    FState = TDataSetState::dsBrowse;
    // Erasing a row shifts the indexes of all rows behind it, so FVisible must be built anew.
    RebuildVisible(InvalidBookmark);
    FCurrent = FVisible.empty() ? -1 : std::min(pos, int(FVisible.size()) - 1);
    FBof = FCurrent <= 0;
    // The next row moves up into the old position. With five rows and the last one deleted, pos is
    // 4, FCurrent becomes 3 and FEof is set, so a loop that deletes until the end stops.
    FEof = FVisible.empty() || pos >= int(FVisible.size());
    FModified = false;
    DataEvent(TDataEvent::deUpdateState);
    Resync();
    Fire(AfterDelete, this);
    Fire(AfterScroll, this);
}

void TDataSet::Refresh()
{
    CheckBrowseMode();
    Fire(BeforeRefresh, this);
    std::vector<Variant> current;
    // The values are copied because the rows get new ids below, and the current row can then be
    // recognised only by its contents.
    if (const TRecordBuffer* r = CurrentRecord()) current = r->Values;
    const int pos = FCurrent;
    std::vector<TRecordBuffer> rows;
    // Read into a separate list, so a failure here leaves the old rows in place.
    InternalRefresh(rows);
    for (TRecordBuffer& r : rows) {
        r.Id = NewRowId();
        r.Values.resize(FFields.size(), VarNull());
        CalculateFields(r);
    }
    FRows = std::move(rows);
    TBookmark keep = InvalidBookmark;
    if (!current.empty()) {
        // Compares the data fields alone. Of several equal rows the first is taken, and a row
        // whose data has changed is not recognised.
        for (const TRecordBuffer& r : FRows) {
            bool same = true;
            for (const auto& f : FFields)
                if (f->FieldKind() == TFieldKind::fkData &&
                    CompareValues(f->DataType(), r.Values[size_t(f->Index())], current[size_t(f->Index())], false) != 0) {
                    same = false;
                    break;
                }
            if (same) { keep = r.Id; break; }
        }
    }
    RebuildVisible(keep);
    // Without a match the old position number is kept, limited to the rows now present.
    if (keep == InvalidBookmark)
        FCurrent = FVisible.empty() ? -1 : std::clamp(pos, 0, int(FVisible.size()) - 1);
    FBof = FCurrent <= 0;
    FEof = FVisible.empty();
    Resync();
    Fire(AfterRefresh, this);
}

void TDataSet::InternalRefresh(std::vector<TRecordBuffer>& rows)
{
    InternalOpen(rows);
}

TDataSetSnapshot TDataSet::TakeSnapshot() const
{
    TDataSetSnapshot snap;
    // For a closed dataset Valid is not set here, and RestoreSnapshot ignores a snapshot without
    // it.
    if (!Active())
        return snap;
    snap.Valid = true;
    snap.State = FState;
    snap.Rows = FRows;
    snap.Visible = FVisible;
    snap.Current = FCurrent;
    snap.Eof = FEof;
    snap.Bof = FBof;
    snap.Modified = FModified;
    snap.EditBuffer = FEditBuffer;
    snap.OldBuffer = FOldBuffer;
    snap.InsertAt = FInsertAt;
    return snap;
}

void TDataSet::RestoreSnapshot(const TDataSetSnapshot& snap)
{
    if (!snap.Valid || !Active())
        return;
    // Rows of another length come from another set of fields, and their indexes would not fit; the
    // snapshot is then ignored without an error.
    for (const TRecordBuffer& r : snap.Rows)
        if (r.Values.size() != FFields.size())
            return;
    FRows = snap.Rows;
    FVisible = snap.Visible;
    FCurrent = snap.Current;
    FEof = snap.Eof;
    FBof = snap.Bof;
    FEditBuffer = snap.EditBuffer;
    FOldBuffer = snap.OldBuffer;
    FInsertAt = snap.InsertAt;
    // Raised above all restored ids, so rows made later do not get an id that is already in use.
    for (const TRecordBuffer& r : FRows)
        FLastId = std::max(FLastId, r.Id);
    FLastId = std::max(FLastId, FEditBuffer.Id);
    // Set directly, since SetState would tell the sources before FModified is back.
    FState = snap.State;
    FModified = snap.Modified;
    DataEvent(TDataEvent::deUpdateState);
    Resync();
}

void TDataSet::Resync()
{
    DataEvent(TDataEvent::deDataSetChange);
}

// ---- navigation

int TDataSet::RecordCount() const { return Active() ? int(FVisible.size()) : 0; }

int TDataSet::RecNo() const
{
    // Numbers start at 1; 0 stands for closed, inserting or empty, the last because FCurrent is
    // then -1.
    if (!Active() || FState == TDataSetState::dsInsert) return 0;
    return FCurrent + 1;
}

void TDataSet::SetRecNo(int v)
{
    CheckBrowseMode();
    // A number out of range is ignored without an error, and the present one causes no scroll
    // events.
    if (v < 1 || v > RecordCount() || v == RecNo()) return;
    DoScrollEvents([&] { FCurrent = v - 1; FBof = FEof = false; });
}

void TDataSet::DoScrollEvents(const std::function<void()>& move)
{
    // The sources hear of the move before AfterScroll, so the handler finds them told of the new
    // row.
    Fire(BeforeScroll, this);
    move();
    DataEvent(TDataEvent::deDataSetChange);
    Fire(AfterScroll, this);
}

void TDataSet::First()
{
    CheckBrowseMode();
    DoScrollEvents([this] {
        FCurrent = FVisible.empty() ? -1 : 0;
        FBof = true;
        FEof = FVisible.empty();
    });
}

void TDataSet::Last()
{
    CheckBrowseMode();
    DoScrollEvents([this] {
        // On an empty dataset this gives -1, the value for no row.
        FCurrent = int(FVisible.size()) - 1;
        FEof = true;
        FBof = FVisible.empty();
    });
}

int TDataSet::MoveBy(int distance)
{
    CheckBrowseMode();
    // Fired even when the position cannot move; the events after the move are then left out.
    Fire(BeforeScroll, this);
    int moved = 0;
    if ((distance > 0 && !FEof) || (distance < 0 && !FBof)) {
        FBof = FEof = false;
        const int count = int(FVisible.size());
        // Example with ten rows and FCurrent 7: a distance of 5 aims at 12, is held at 9, sets
        // FEof and returns 2. Landing exactly on the last row leaves FEof false, so a loop until
        // the end still handles that row.
        int target = FCurrent + distance;
        if (target >= count) { target = count - 1; FEof = true; }
        if (target < 0) { target = 0; FBof = true; }
        moved = target - FCurrent;
        FCurrent = target;
        DataEvent(TDataEvent::deDataSetScroll, moved);
        Fire(AfterScroll, this);
    }
    return moved;
}

bool TDataSet::MatchRow(const TRecordBuffer& r, const std::vector<TField*>& fields, const QVariantList& values,
                        TLocateOptions options) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        const TField* f = fields[i];
        const Variant& have = r.Values[size_t(f->Index())];
        const Variant want = values.value(qsizetype(i));
        // A null search value matches a null field, and no other.
        if (VarIsNullOrEmpty(want)) {
            if (!VarIsNullOrEmpty(have)) return false;
            continue;
        }
        if (VarIsNullOrEmpty(have)) return false;
        if (IsTextType(f->DataType())) {
            const Qt::CaseSensitivity cs = options & loCaseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
            const QString h = have.toString(), w = want.toString();
            // With loPartialKey the field has only to begin with the wanted text: "Ber" finds
            // "Berlin". This applies to text fields alone.
            if (options & loPartialKey ? !h.startsWith(w, cs) : h.compare(w, cs) != 0) return false;
        } else {
            Variant wc;
            try {
                wc = f->Coerce(want);
            } catch (const EConvertError&) {
                // A value that cannot be converted to the field's type equals no row, so the
                // search finds nothing and does not raise.
                return false;
            }
            if (CompareValues(f->DataType(), have, wc, false) != 0) return false;
        }
    }
    return true;
}

bool TDataSet::Locate(const QString& keyFields, const Variant& keyValues, TLocateOptions options)
{
    // A list is taken as one value per field; a single value is wrapped, so both forms share one
    // search.
    if (keyValues.typeId() == QMetaType::QVariantList) return Locate(keyFields, keyValues.toList(), options);
    return Locate(keyFields, QVariantList{keyValues}, options);
}

bool TDataSet::Locate(const QString& keyFields, const QVariantList& keyValues, TLocateOptions options)
{
    CheckBrowseMode();
    const std::vector<TField*> fields = FieldList(keyFields);
    Fire(BeforeScroll, this);
    // Searches the visible rows from the top, whatever the current position. Without a match the
    // position stays, although BeforeScroll has been fired.
    for (int i = 0; i < int(FVisible.size()); ++i) {
        if (MatchRow(FRows[size_t(FVisible[size_t(i)])], fields, keyValues, options)) {
            FCurrent = i;
            FBof = FEof = false;
            DataEvent(TDataEvent::deDataSetChange);
            Fire(AfterScroll, this);
            return true;
        }
    }
    return false;
}

Variant TDataSet::Lookup(const QString& keyFields, const QVariantList& keyValues, const QString& resultFields)
{
    if (!Active()) return VarNull();
    const std::vector<TField*> fields = FieldList(keyFields);
    const std::vector<TField*> results = FieldList(resultFields);
    // Reads the rows without moving FCurrent or firing events, so it can run while another dataset
    // calculates. Rows hidden by the filter are not found.
    for (int idx : FVisible) {
        const TRecordBuffer& r = FRows[size_t(idx)];
        if (!MatchRow(r, fields, keyValues, 0)) continue;
        // One result field comes back as its plain value, several as a list in the order of their
        // names.
        if (results.size() == 1) return r.Values[size_t(results[0]->Index())];
        QVariantList out;
        for (TField* f : results) out << r.Values[size_t(f->Index())];
        return out;
    }
    return VarNull();
}

TBookmark TDataSet::Bookmark() const
{
    // This is the row under the cursor, not the edit buffer: during an insert it is the row that
    // was current before.
    const TRecordBuffer* r = CurrentRecord();
    return r ? r->Id : InvalidBookmark;
}

int TDataSet::FindRowIndex(TBookmark id) const
{
    // A plain search through the visible rows, so the bookmark of a row hidden by the filter
    // counts as not found.
    for (int i = 0; i < int(FVisible.size()); ++i)
        if (FRows[size_t(FVisible[size_t(i)])].Id == id) return i;
    return -1;
}

bool TDataSet::BookmarkValid(TBookmark b) const
{
    return Active() && b != InvalidBookmark && FindRowIndex(b) >= 0;
}

void TDataSet::GotoBookmark(TBookmark b)
{
    CheckBrowseMode();
    const int i = FindRowIndex(b);
    if (i < 0) DatabaseError(QStringLiteral("Record not found"));
    DoScrollEvents([&] { FCurrent = i; FBof = FEof = false; });
}

// ---- filters

void TDataSet::SetFilter(const QString& v)
{
    // Parsed before anything is replaced, so a faulty expression raises and the old filter stays.
    FFilterTree = v.trimmed().isEmpty() ? nullptr : dbdetail::FilterParser(v).Parse();
    FFilterText = v;
    if (FFiltered && Active()) {
        CheckBrowseMode();
        RebuildVisible(InvalidBookmark);
        First();
    }
}

void TDataSet::SetFiltered(bool v)
{
    FFiltered = v;
    if (Active()) {
        CheckBrowseMode();
        // Runs even when v is unchanged; SetFilterOptions relies on that to apply new options.
        RebuildVisible(InvalidBookmark);
        First();
    }
}

void TDataSet::SetFilterOptions(TLocateOptions v)
{
    FFilterOptions = v;
    if (FFiltered && Active()) SetFiltered(true);
}

bool TDataSet::RecordAccepted(TRecordBuffer& record)
{
    const TDataSetState saved = FState;
    const TRecordBuffer* savedView = FRowView;
    // Lets the fields read the row under test, so OnFilterRecord can use them without moving the
    // cursor.
    FRowView = &record;
    FState = TDataSetState::dsFilter;
    const bool ci = FFilterOptions & loCaseInsensitive;
    std::function<bool(const FilterNode&)> eval = [&](const FilterNode& n) -> bool {
        using Op = FilterNode::Op;
        switch (n.op) {
        case Op::And: return eval(*n.left) && eval(*n.right);
        case Op::Or: return eval(*n.left) || eval(*n.right);
        case Op::Not: return !eval(*n.left);
        default: break;
        }
        // The name is looked up when a row is tested, so an unknown field raises here and not in
        // SetFilter.
        const TField* f = FieldByName(n.fieldName);
        const Variant& have = record.Values[size_t(f->Index())];
        if (n.op == Op::IsNull) return VarIsNullOrEmpty(have);
        if (n.op == Op::NotNull) return !VarIsNullOrEmpty(have);
        // "= null" and "<> null" work like the two null tests; the other comparisons with null
        // accept no row.
        if (VarIsNull(n.literal)) return n.op == Op::Eq ? VarIsNullOrEmpty(have) : (n.op == Op::Ne && !VarIsNullOrEmpty(have));
        // A null field fails all comparisons with a value, "<>" too: COLOR <> 'red' leaves out
        // rows without a colour, while not COLOR = 'red' takes them in.
        if (VarIsNullOrEmpty(have)) return false;
        int c;
        if (IsTextType(f->DataType())) {
            QString lit = n.literal.toString();
            const Qt::CaseSensitivity cs = ci ? Qt::CaseInsensitive : Qt::CaseSensitive;
            // A star at the end asks for a beginning: = 'AB*' accepts "ABC". With the ordering
            // operators the star is an ordinary character.
            if (lit.endsWith(QLatin1Char('*')) && (n.op == Op::Eq || n.op == Op::Ne)) {
                lit.chop(1);
                const bool starts = have.toString().startsWith(lit, cs);
                return n.op == Op::Eq ? starts : !starts;
            }
            c = have.toString().compare(lit, cs);
        } else {
            // Unlike in MatchRow, a literal that does not fit the field's type raises here.
            c = CompareValues(f->DataType(), have, f->Coerce(n.literal), false);
        }
        switch (n.op) {
        case Op::Eq: return c == 0;
        case Op::Ne: return c != 0;
        case Op::Lt: return c < 0;
        case Op::Gt: return c > 0;
        case Op::Le: return c <= 0;
        case Op::Ge: return c >= 0;
        default: return false;
        }
    };
    bool accept = true;
    try {
        if (FFilterTree) accept = eval(*FFilterTree);
        // The handler is asked only about rows the expression accepts, and finds accept set to
        // true; it can turn rows away but not bring any back.
        if (accept && OnFilterRecord) OnFilterRecord(this, accept);
    } catch (...) {
        FState = saved;
        FRowView = savedView;
        throw;
    }
    FState = saved;
    FRowView = savedView;
    return accept;
}

void TDataSet::RebuildVisible(TBookmark keep)
{
    FVisible.clear();
    FVisible.reserve(FRows.size());
    const bool filtering = FFiltered && (FFilterTree || OnFilterRecord);
    // FVisible keeps the order of FRows. A filter text has no effect until FFiltered is set.
    for (int i = 0; i < int(FRows.size()); ++i)
        if (!filtering || RecordAccepted(FRows[size_t(i)])) FVisible.push_back(i);
    int pos = -1;
    if (keep != InvalidBookmark) pos = FindRowIndex(keep);
    // When the kept row is gone or none was named, the old position number is limited to the new
    // count; -1 means no row.
    if (pos < 0) pos = FVisible.empty() ? -1 : std::clamp(FCurrent, 0, int(FVisible.size()) - 1);
    FCurrent = pos;
}

// ---- controls

void TDataSet::AddDataSource(TDataSource* ds)
{
    // A source is listed once, however often it is added, so it does not get an event twice.
    if (std::find(FDataSources.begin(), FDataSources.end(), ds) == FDataSources.end()) FDataSources.push_back(ds);
}

void TDataSet::RemoveDataSource(TDataSource* ds)
{
    FDataSources.erase(std::remove(FDataSources.begin(), FDataSources.end(), ds), FDataSources.end());
}

void TDataSet::DataEvent(TDataEvent event, intptr_t info)
{
    if (FDisableCount > 0) {
        // Events held back are not queued; the flag just records that something happened. Requests
        // such as deUpdateRecord do not reach the sources meanwhile either.
        FPendingDataSetChange = true;
        return;
    }
    // A handler may add or remove sources, so the loop runs over a copy of the list.
    for (TDataSource* ds : std::vector<TDataSource*>(FDataSources)) ds->DataEvent(event, info);
}

void TDataSet::DisableControls()
{
    // Calls are counted: after two of them the events flow again only with the second
    // EnableControls.
    ++FDisableCount;
}

void TDataSet::EnableControls()
{
    // A surplus call is ignored, so the counter cannot go below zero.
    if (FDisableCount == 0) return;
    if (--FDisableCount == 0 && FPendingDataSetChange) {
        FPendingDataSetChange = false;
        // These two events stand in for everything held back: the sources take up the state and,
        // if the dataset is open, read the data anew.
        DataEvent(TDataEvent::deUpdateState);
        if (Active()) DataEvent(TDataEvent::deDataSetChange);
    }
}
