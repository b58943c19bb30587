/*
 * Converts variants to whole numbers, money, dates and text, and uses those conversions to give
 * typed properties their value, null state and XML form. The nvprop functions raise EConvertError
 * for what does not convert; a property's SetValue deals with null first, then converts and
 * usually stores through a typed setter that clears the null state. XML takes its own path:
 * SetXMLValue calls a handler or SetXMLText and then marks the value read, and GetXMLText gives
 * null until that mark is set. Number properties add a step, in which SetText looks the number up,
 * validates it and hands the found id to a separate id property that must be set beforehand.
 */
#include "model/property/NvObjectProperty.h"
#include "model/property/NvLookupProperty.h"
#include "rtl/Format.h"
#include <QtCore/QBuffer>
#include <QtCore/QRegularExpression>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace nvmodel_detail {
// Tells table objects from other owners: their properties start null in Initialize, and number
// properties look a typed number up only for them.
const TNvClassInfo& TableObjectClassInfo();
}

// ------------------------------------------------------------------ conversions

namespace nvprop {

namespace {

QString NvPropVariantTypeName(const Variant& v)
{
    // Text, money and dates get readable names for error messages; other types show the name the
    // type system gives them.
    if (v.metaType() == QMetaType::fromType<QString>())
        return QStringLiteral("String");
    if (VarIsCurrency(v))
        return QStringLiteral("Currency");
    if (VarIsDateTime(v))
        return QStringLiteral("Date");
    return QString::fromLatin1(v.typeName());
}

// Being noreturn, it may end a branch of a function that returns a value, without a dummy return
// after it.
[[noreturn]] void NvPropCannotConvert(const Variant& v, const char* to)
{
    throw EConvertError(Format(QStringLiteral("Could not convert variant of type (%s) into type (%s)"),
                               {NvPropVariantTypeName(v), QString::fromLatin1(to)}));
}

// Rounds a count of ten-thousandths to whole units, ties to even.
int64_t NvPropRoundRawHalfEven(int64_t raw)
{
    // Division truncates toward zero, so the remainder has the sign of raw and both directions
    // need a test. 25000 gives 2 with remainder 5000 and stays at the even 2; 35000 gives 3 with
    // the same remainder and goes to 4; -35000 goes to -4.
    int64_t q = raw / Currency::Scale;
    int64_t r = raw % Currency::Scale;
    const int64_t half = Currency::Scale / 2;
    if (r > half || (r == half && (q & 1)))
        ++q;
    else if (r < -half || (r == -half && (q & 1)))
        --q;
    return q;
}

int64_t NvPropDoubleToInt64(double d, const Variant& v, const char* to)
{
    // The bound lies a little below 2^63, so the cast below cannot overflow. NaN needs the
    // isfinite test, as it would pass both comparisons.
    if (!std::isfinite(d) || d > 9.2e18 || d < -9.2e18)
        NvPropCannotConvert(v, to);
    return int64_t(std::nearbyint(d)); // the default rounding mode: ties to even
}

} // namespace

// Works on the digits as text and never through a double, so no binary rounding gets into the
// amount. The result is written only on success; on false the caller's value is unchanged.
bool TryParseCurrencyText(const QString& input, Currency& out)
{
    const QString text = input.trimmed();
    int i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    QString whole, frac;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps to 0-9.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        whole += text[i++];
    if (i < text.size() && text[i] == u'.') {
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
            frac += text[i++];
    }
    // One side of the point may be missing, so ".5" and "5." are read, but a lone sign or point is
    // refused.
    if (whole.isEmpty() && frac.isEmpty())
        return false;
    if (i < text.size()) {
        // An exponent moves the decimal point of the digits; the plain form then rounds exactly.
        if (text[i] != u'e' && text[i] != u'E')
            return false;
        int exponent = 0;
        // The comparison with the trimmed text refuses a blank between the "e" and its exponent,
        // as in "1e 5".
        if (!TryDecimalStrToInt(text.mid(i + 1), exponent) || text.mid(i + 1).trimmed() != text.mid(i + 1))
            return false;
        QString digits = whole + frac;
        // Leading zeros go first, so that the point position below counts from the first digit
        // that matters.
        while (!digits.isEmpty() && digits[0] == u'0')
            digits.remove(0, 1);
        // The point's place within the remaining digits: the whole digits less the zeros removed,
        // moved by the exponent. "12.5e2" has digits 125 and point 4, giving 1250; "0.05e1" has
        // digit 5 and point 1 - 2 + 1 = 0, giving 0.5.
        const qsizetype point = whole.size() - (whole.size() + frac.size() - digits.size()) + qsizetype(exponent);
        // The lower bound also keeps the padding with zeros below to at most eight, however large
        // the negative exponent is.
        if (digits.isEmpty() || point < -8) {
            out = Currency();  // nothing from the fifth decimal on: zero
            return true;
        }
        // The same limit of 15 whole digits as for plain text; it also keeps a huge exponent from
        // building a huge string.
        if (point > 15)
            return false;
        QString plain;
        if (point <= 0)
            plain = QStringLiteral("0.") + QString(-point, u'0') + digits;
        else if (point >= digits.size())
            plain = digits + QString(point - digits.size(), u'0');
        else
            plain = digits.left(point) + u'.' + digits.mid(point);
        // The plain form has no exponent, so this calls itself once at most. The sign was taken
        // off at the start and has to be put back here.
        return TryParseCurrencyText((negative ? QStringLiteral("-") : QString()) + plain, out);
    }
    // Leading zeros must not count toward the 15 digits; one zero is left so that "000" still has
    // a digit.
    while (whole.size() > 1 && whole[0] == u'0')
        whole.remove(0, 1);
    // With 15 digits the largest count is just under 10^19, which fits the unsigned 64 bits used
    // below, so the multiplication cannot wrap.
    if (whole.size() > 15)
        return false;
    // Counted without sign in a wider range than the money's, so a figure just beyond the range
    // is refused below instead of wrapping round to the other end.
    const uint64_t units = whole.isEmpty() ? 0 : whole.toULongLong();
    // Padded on the right to ten-thousandths: "5" becomes 5000, not 5.
    QString first4 = frac.left(4);
    while (first4.size() < 4)
        first4 += QLatin1Char('0');
    uint64_t raw = units * uint64_t(Currency::Scale) + first4.toULongLong();
    const QString rest = frac.mid(4);
    // The fifth decimal decides, and later digits matter only when it is exactly 5. "1.00005"
    // stays at 10000 because that is even, "1.00015" goes from 10001 to 10002, and "1.000050001"
    // is past the tie and goes to 10001.
    if (!rest.isEmpty()) {
        const int d = rest[0].digitValue();
        bool beyond = false;
        for (int k = 1; k < rest.size(); ++k)
            if (rest[k] != u'0')
                beyond = true;
        if (d > 5 || (d == 5 && (beyond || (raw & 1))))
            ++raw;
    }
    // The negative range reaches one further than the positive one.
    const uint64_t limit = uint64_t(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
    if (raw > limit)
        return false;
    // The lowest value is named directly, because its positive counterpart does not fit int64_t
    // and could not be negated.
    out = Currency::FromRaw(!negative ? int64_t(raw) : raw == limit ? std::numeric_limits<int64_t>::min() : -int64_t(raw));
    return true;
}

bool TryParseXMLDate(const QString& input, TDateTime& out)
{
    // Compiled once and kept. Seconds and their fraction are optional; a zone is accepted but not
    // captured, so the time is taken as written and is not shifted.
    static const QRegularExpression re(QStringLiteral(
        "^(\\d{4})-(\\d{2})-(\\d{2})(?:T(\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.(\\d{1,3})\\d*)?)?)?"
        "(?:Z|[+-]\\d{2}:\\d{2})?$"));
    const auto m = re.match(input.trimmed());
    if (!m.hasMatch())
        return false;
    // The pattern checks digits only; QDate refuses days that do not exist, such as 2023-02-30.
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!d.isValid())
        return false;
    TDateTime result = TDateTime::FromQDate(d);
    if (!m.captured(4).isEmpty()) {
        // Absent seconds are an empty capture and read as 0. The fraction is padded to
        // milliseconds, so ".5" is 500, and digits after the third are dropped.
        const QTime t(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
                      m.captured(7).isEmpty() ? 0 : m.captured(7).leftJustified(3, u'0').toInt());
        if (!t.isValid())
            return false;
        result = TDateTime::FromDayAndMSecs(result.Days(), t.msecsSinceStartOfDay());
    }
    out = result;
    return true;
}

bool TryParseDMYDate(const QString& text, TDateTime& out, const TFormatSettings& settings)
{
    // Works on a copy, so the caller's settings keep their own date format while this text is read
    // day first.
    TFormatSettings fs = settings;
    fs.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    fs.DateSeparator = u'/';
    return TryStrToDate(text.trimmed(), out, fs);
}

// Null, fractions in text and values out of range are refused. The type name given is used only in
// the error message.
int64_t VariantToInt64(const Variant& v, const char* typeName)
{
    // The whole numbers a row gives, taken as they are held (no conversion through the type
    // system for every value read).
    switch (v.typeId()) {
    // Reading through the pointer is valid only because each case matches the exact type held.
    case QMetaType::Int:
        return *static_cast<const int*>(v.constData());
    case QMetaType::LongLong:
        return *static_cast<const qlonglong*>(v.constData());
    case QMetaType::Short:
        return *static_cast<const short*>(v.constData());
    default:
        break;
    }
    if (VarIsNullOrEmpty(v))
        NvPropCannotConvert(v, typeName);
    // Money and dates are tested before the switch, which handles built-in types only. Money of
    // 2.5000 gives 2 and 3.5000 gives 4.
    if (VarIsCurrency(v))
        return NvPropRoundRawHalfEven(v.value<Currency>().Raw());
    // The time of day is a fraction of the day number and takes part in the rounding: 45000.75
    // gives 45001.
    if (VarIsDateTime(v))
        return NvPropDoubleToInt64(v.value<TDateTime>().Value(), v, typeName);
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        // True is -1, not 1. TNvBooleanProperty tests for non-zero and so still reads it as true.
        return v.toBool() ? -1 : 0;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
        return v.toLongLong();
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::UChar: {
        const qulonglong u = v.toULongLong();
        // Beyond this limit the cast would turn a large unsigned number into a negative one.
        if (u > qulonglong(std::numeric_limits<int64_t>::max()))
            NvPropCannotConvert(v, typeName);
        return int64_t(u);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return NvPropDoubleToInt64(v.toDouble(), v, typeName);
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        // Plain decimal integers only: a fraction, an exponent or a hexadecimal form is refused,
        // never rounded or read in another base.
        int64_t i = 0;
        if (TryDecimalStrToInt64(v.toString(), i))
            return i;
        NvPropCannotConvert(v, typeName);
    }
    default:
        NvPropCannotConvert(v, typeName);
    }
}

bool TryParseDMYDate(const QString& text, TDateTime& out)
{
    return TryParseDMYDate(text, out, FormatSettings());
}

Currency VariantToCurrency(const Variant& v, const TFormatSettings& settings)
{
    if (VarIsNullOrEmpty(v))
        NvPropCannotConvert(v, "Currency");
    if (VarIsCurrency(v))
        return v.value<Currency>();
    switch (v.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return Currency::FromDouble(v.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        QString s = v.toString().trimmed();
        const QChar sep = settings.DecimalSeparator;
        // The separator is exchanged only in a text without a point. With a comma as separator
        // "1,5" becomes 1.5, "1.5" is read as it stands, and "1.234,5" keeps its comma and is
        // refused, so grouped figures are not accepted.
        if (sep != u'.' && !s.contains(u'.'))
            s.replace(sep, u'.');
        Currency c;
        if (TryParseCurrencyText(s, c))
            return c;
        NvPropCannotConvert(v, "Currency");
    }
    default:
        if (VarIsDateTime(v))
            return Currency::FromDouble(v.value<TDateTime>().Value());
        return Currency::FromRaw(VariantToInt64(v, "Currency") * Currency::Scale);
    }
}

Currency VariantToCurrency(const Variant& v)
{
    return VariantToCurrency(v, FormatSettings());
}

TDateTime VariantToDate(const Variant& v, const TFormatSettings& settings)
{
    if (VarIsNullOrEmpty(v))
        NvPropCannotConvert(v, "Date");
    if (VarIsDateTime(v))
        return v.value<TDateTime>();
    // The amount is taken as a day number, its decimals as part of the day.
    if (VarIsCurrency(v))
        return TDateTime(v.value<Currency>().ToDouble());
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return TDateTime::FromQDate(v.toDate());
    case QMetaType::QDateTime:
        return TDateTime::FromQDateTime(v.toDateTime());
    case QMetaType::Double:
    case QMetaType::Float:
        return TDateTime(v.toDouble());
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        const QString s = v.toString();
        TDateTime d;
        // The settings' own date format comes first; the XML form is tried only when that fails.
        if (TryStrToDate(s.trimmed(), d, settings) || TryParseXMLDate(s, d))
            return d;
        throw EConvertError(Format(QStringLiteral("'%s' is not a valid date"), {s}));
    }
    default:
        // Whole numbers are day numbers: 1 is 1899-12-31.
        return TDateTime(double(VariantToInt64(v, "Date")));
    }
}

TDateTime VariantToDate(const Variant& v)
{
    return VariantToDate(v, FormatSettings());
}

QString VariantToText(const Variant& v, const TFormatSettings& settings)
{
    // A text is returned unchanged, neither trimmed nor reformatted.
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    if (VarIsNullOrEmpty(v))
        return QString();
    if (VarIsCurrency(v)) {
        QString s = v.value<Currency>().ToString();
        const QChar sep = settings.DecimalSeparator;
        // ToString writes a point, so only that character is exchanged; no grouping is added.
        if (sep != u'.')
            s.replace(u'.', sep);
        return s;
    }
    if (VarIsDateTime(v)) {
        const TDateTime d = v.value<TDateTime>();
        // At exactly midnight the text shows the date alone; otherwise date and time both appear.
        return d.MSecsOfDay() == 0 ? DateToStr(d, settings) : FormatDateTime(QStringLiteral("c"), d, settings);
    }
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        return FloatToStr(v.toDouble(), settings);
    case QMetaType::QByteArray:
        // One character per byte, which TNvStreamProperty::SetValue turns back into the same
        // bytes.
        return QString::fromLatin1(v.toByteArray());
    case QMetaType::QUuid:
        return v.toUuid().toString(QUuid::WithBraces).toUpper();
    default:
        if (v.canConvert<QString>())
            return v.toString();
        NvPropCannotConvert(v, "String");
    }
}

QString VariantToText(const Variant& v)
{
    return VariantToText(v, FormatSettings());
}

} // namespace nvprop

// ------------------------------------------------------------------ XML mapping

void TNvXMLProperty::Assign(const TNvXMLProperty& source)
{
    FTagName = source.FTagName;
    FKeyMode = source.FKeyMode;
    FIsRead = source.FIsRead;
}

void TNvXMLProperty::SetTagName(const QString& name)
{
    if (name == FTagName)
        return;
    // A key mode needs a tag, so removing the tag removes the key mode as well.
    if (name.isEmpty() && FKeyMode != 0)
        FKeyMode = 0;
    FTagName = name;
}

void TNvXMLProperty::SetKeyMode(uint8_t mode)
{
    if (mode == FKeyMode)
        return;
    // The tag therefore has to be set before the key mode. Mode 0 is accepted without one.
    if (mode != 0 && FTagName.isEmpty())
        throw EUndefinedTag();
    FKeyMode = mode;
}

// ------------------------------------------------------------------ base property

TNvObjectProperty::TNvObjectProperty(TNvObject* owner, const char* name) : FOwner(owner)
{
    // A property may stand alone without an owner; it is then not registered anywhere.
    if (owner)
        owner->RegisterProperty(this, name);
}

TNvObjectProperty::~TNvObjectProperty() = default;

void TNvObjectProperty::Initialize(TNvObject* owner)
{
    FOwner = owner;
    FSelected = false;
    // Only the null state changes here, not the stored value. Properties of table objects start
    // null, those of other owners start with their default as a real value. Field name, caption
    // and XML mapping are kept.
    FIsNull = owner && owner->InheritsFrom(nvmodel_detail::TableObjectClassInfo());
    FDisplayWidth = 80;
    FVisible = true;
    FListValues.clear();
    FListCaptions.clear();
    FDrillDownScript.clear();
    FDisplayScript.clear();
    FHasValueList = false;
    FGroupExpression.clear();
    FSuppressErrors = false;
}

void TNvObjectProperty::SetFieldName(const QString& name)
{
    FFieldName = name;
    // This overwrites an exchange name set earlier, so a differing one must be set after this
    // call.
    FDataFieldName = name;
}

TNvXMLProperty& TNvObjectProperty::GetXMLProperty()
{
    // Created on first request, so a mere call makes HasXMLProperty true from then on.
    if (!FXMLProperty)
        FXMLProperty = std::make_unique<TNvXMLProperty>();
    return *FXMLProperty;
}

void TNvObjectProperty::AssertSameClass(const TNvObjectProperty& source) const
{
    // The classes must match exactly; a derived class is refused too.
    NvAssert(typeid(source) == typeid(*this));
}

void TNvObjectProperty::Assign(const TNvObjectProperty& source)
{
    AssertSameClass(source);
    SetFieldName(source.FFieldName);
    FCaption = source.FCaption;
    FSelected = source.FSelected;
    FIsNull = source.FIsNull;
    // The null state is asked first because a null stream returns empty bytes from GetValue, not
    // null. SetValue is virtual: in a number property it leads to SetText and, for a table object
    // that is not busy, to a lookup.
    if (source.FIsNull)
        SetValue(VarNull());
    else
        SetValue(source.GetValue());
    if (source.FXMLProperty)
        GetXMLProperty().Assign(*source.FXMLProperty);
    else if (FXMLProperty)
        FXMLProperty->Assign(TNvXMLProperty());
}

bool TNvObjectProperty::IsEqual(const TNvPersistent* other) const
{
    if (!TNvPersistent::IsEqual(other))
        return false;
    const auto* o = static_cast<const TNvObjectProperty*>(other);
    // Two nulls are equal, and null differs from every value, including 0 and an empty text.
    if (FIsNull || o->FIsNull)
        return FIsNull == o->FIsNull;
    return GetValue() == o->GetValue();
}

void TNvObjectProperty::Clear()
{
    SetValue(VarNull());
    // Without the mark GetXMLText returns null, so a cleared property writes nothing.
    if (FXMLProperty)
        FXMLProperty->ClearRead();
}

Variant TNvObjectProperty::GetXMLValue() const
{
    if (FIsNull)
        return VarNull();
    // This follows the program-wide separators and formats; classes whose XML form must not depend
    // on them override it.
    return nvprop::VariantToText(GetValue());
}

void TNvObjectProperty::SetXMLText(const Variant& value) { SetValue(value); }

void TNvObjectProperty::SetImplicit(bool flag)
{
    // The value has to be set before this call. Passing false does not take an earlier true back.
    NvAssert(!FIsNull, QStringLiteral("Developer Assertion"));
    if (flag) {
        FImplicit = true;
        GetXMLProperty().MarkRead();
    }
}

void TNvObjectProperty::SetXMLValue(const Variant& value)
{
    try {
        if (OnSetXMLValue)
            OnSetXMLValue(*this, value);
        else
            SetXMLText(value);
    } catch (const Exception& e) {
        // Conversion errors, including those from a handler, are raised again with the tag name,
        // so the message tells which element was wrong.
        throw EConvertError(Format(QStringLiteral("Invalid XML value for %s : %s"),
                                   {GetXMLProperty().TagName(), e.Message()}));
    }
    // Reached only on success; a refused value does not count as read.
    GetXMLProperty().MarkRead();
}

Variant TNvObjectProperty::GetXMLText()
{
    // Setting a value in code is not enough for it to be written; the read mark is needed as well.
    if (!FXMLProperty || !FXMLProperty->IsRead())
        return VarNull();
    // The handler is asked before the null test, so it can supply a text for a null property.
    if (OnGetXMLValue) {
        Variant v;
        OnGetXMLValue(*this, v);
        return v;
    }
    if (!FIsNull)
        return GetXMLValue();
    return VarNull();
}

// ------------------------------------------------------------------ numbers

Variant TNvIntegerProperty::GetValue() const { return IsNull() ? VarNull() : Variant(FValue); }

void TNvIntegerProperty::SetValue(const Variant& value)
{
    if (VarIsNullOrEmpty(value)) {
        // The number is reset along with the null state, so GetInteger returns 0 for null and not
        // the previous value.
        FValue = 0;
        SetIsNull(true);
        return;
    }
    const int64_t v = nvprop::VariantToInt64(value, "Integer");
    // Converted in 64 bits first, so a number too large is refused here instead of being cut to
    // its low bits.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw EConvertError(Format(QStringLiteral("Could not convert variant of type (%s) into type (Integer)"),
                                   {QString::fromLatin1(value.typeName())}));
    SetInteger(int32_t(v));
}

Variant TNvSmallintProperty::GetValue() const { return IsNull() ? VarNull() : Variant(int(FValue)); }

void TNvSmallintProperty::SetValue(const Variant& value)
{
    if (VarIsNullOrEmpty(value)) {
        FValue = 0;
        SetIsNull(true);
        return;
    }
    const int64_t v = nvprop::VariantToInt64(value, "Smallint");
    // For example 40000 is refused, the limit being 32767.
    if (v < std::numeric_limits<int16_t>::min() || v > std::numeric_limits<int16_t>::max())
        throw EConvertError(Format(QStringLiteral("Could not convert variant of type (%s) into type (Smallint)"),
                                   {QString::fromLatin1(value.typeName())}));
    SetSmallint(int16_t(v));
}

// ------------------------------------------------------------------ currency

Variant TNvCurrencyProperty::GetValue() const { return IsNull() ? VarNull() : QVariant::fromValue(FValue); }

void TNvCurrencyProperty::SetValue(const Variant& value)
{
    if (VarIsNullOrEmpty(value)) {
        FValue = Currency();
        SetIsNull(true);
        return;
    }
    SetCurrency(nvprop::VariantToCurrency(value));
}

Variant TNvCurrencyProperty::GetXMLValue() const
{
    if (IsNull())
        return VarNull();
    return FValue.ToString(); // "." and no grouping, whatever the settings
}

void TNvCurrencyProperty::SetXMLText(const Variant& value)
{
    // From XML a null becomes the amount zero, whereas SetValue makes the property null.
    if (VarIsNullOrEmpty(value)) {
        SetCurrency(Currency());
        return;
    }
    if (value.metaType() == QMetaType::fromType<QString>()) {
        Currency c;
        // Read with a point whatever the settings are, to match what GetXMLValue writes; "1,5" is
        // an error.
        if (!nvprop::TryParseCurrencyText(value.toString(), c))
            throw EConvertError(Format(QStringLiteral("'%s' is not a valid floating point value"), {value.toString()}));
        SetCurrency(c);
        return;
    }
    SetCurrency(nvprop::VariantToCurrency(value));
}

// ------------------------------------------------------------------ date

Variant TNvDateProperty::GetValue() const { return IsNull() ? VarNull() : QVariant::fromValue(FValue); }

void TNvDateProperty::SetValue(const Variant& value)
{
    if (VarIsNullOrEmpty(value)) {
        FValue = TDateTime();
        SetIsNull(true);
        return;
    }
    SetDate(nvprop::VariantToDate(value));
}

namespace {
// The time of day of a value: what stands after its day.
TDateTime TimeOfDay(TDateTime v)
{
    // Day 0 for every time, so equal times compare equal whatever date they came with.
    return TDateTime::FromDayAndMSecs(0, v.MSecsOfDay());
}
} // namespace

void TNvTimeProperty::SetValue(const Variant& value)
{
    if (VarIsNullOrEmpty(value)) {
        // The base method is named explicitly; a plain SetValue would call this one again without
        // end.
        TNvDateProperty::SetValue(value);
        return;
    }
    // Texts share the XML reading, which knows the bare time forms and takes a blank text as null.
    if (value.metaType() == QMetaType::fromType<QString>()) {
        SetXMLText(value);
        return;
    }
    SetDate(TimeOfDay(nvprop::VariantToDate(value)));
}

Variant TNvTimeProperty::GetXMLValue() const
{
    if (IsNull())
        return VarNull();
    // Milliseconds are stored when they are read but are not written.
    return GetDate().ToQTime().toString(QStringLiteral("HH:mm:ss"));
}

void TNvTimeProperty::SetXMLText(const Variant& value)
{
    // An empty element is a result without a time.
    if (VarIsNullOrEmpty(value)) {
        TNvDateProperty::SetValue(VarNull());
        return;
    }
    if (value.metaType() == QMetaType::fromType<QString>()) {
        const QString s = value.toString().trimmed();
        if (s.isEmpty()) {
            TNvDateProperty::SetValue(VarNull());
            return;
        }
        // Single digits are accepted, and a form must match the whole text: "8:05" fails the first
        // and fits the second, giving 08:05:00.
        for (const char* form : {"H:m:s", "H:m", "H:m:s.z"}) {
            const QTime t = QTime::fromString(s, QLatin1String(form));
            if (t.isValid()) {
                SetDate(TDateTime::FromDayAndMSecs(0, t.msecsSinceStartOfDay()));
                return;
            }
        }
        TDateTime d;
        // A date with a time keeps the time part: "2024-03-05T08:30" is stored as 08:30.
        if (nvprop::TryParseXMLDate(s, d) || nvprop::TryParseDMYDate(s, d)) {
            SetDate(TimeOfDay(d));
            return;
        }
        throw EConvertError(Format(QStringLiteral("'%s' is not a valid time"), {s}));
    }
    SetDate(TimeOfDay(nvprop::VariantToDate(value)));
}

Variant TNvDateProperty::GetXMLValue() const
{
    if (IsNull())
        return VarNull();
    // Day 0 gives an empty text and null gives none, so the two remain distinct in XML.
    if (FValue.Value() == 0)
        return QString();
    return FValue.ToQDate().toString(QStringLiteral("yyyy-MM-dd"));
}

void TNvDateProperty::SetXMLText(const Variant& value)
{
    // Unlike a time, a date missing in XML is day 0 and not null.
    if (VarIsNullOrEmpty(value)) {
        SetDate(TDateTime());
        return;
    }
    if (VarIsDateTime(value)) {
        SetDate(value.value<TDateTime>());
        return;
    }
    if (value.metaType() == QMetaType::fromType<QString>()) {
        const QString s = value.toString();
        // An empty element is what the writer makes of day 0.
        if (s.trimmed().isEmpty()) {
            SetDate(TDateTime());
            return;
        }
        TDateTime d;
        // The two forms cannot be confused, as one uses hyphens and the other slashes.
        // "05/03/2024" is 5 March whatever the date format in the settings.
        if (nvprop::TryParseXMLDate(s, d) || nvprop::TryParseDMYDate(s, d)) {
            SetDate(d);
            return;
        }
        throw EConvertError(Format(QStringLiteral("'%s' is not a valid date"), {s}));
    }
    SetDate(nvprop::VariantToDate(value));
}

// ------------------------------------------------------------------ GUID

Variant TNvGUIDProperty::GetValue() const { return IsNull() ? VarNull() : Variant(GetGUIDText()); }

void TNvGUIDProperty::SetValue(const Variant& value)
{
    if (VarIsNullOrEmpty(value)) {
        FValue = QUuid();
        SetIsNull(true);
        return;
    }
    // Stored directly, without a detour through text and its checks.
    if (value.metaType() == QMetaType::fromType<QUuid>()) {
        SetGUID(value.toUuid());
        return;
    }
    SetGUIDText(nvprop::VariantToText(value));
}

Variant TNvGUIDProperty::GetXMLValue() const
{
    if (IsNull())
        return VarNull();
    return GetGUIDText();
}

QString TNvGUIDProperty::GetGUIDText() const
{
    return TNvUtility::GUIDToCompact(FValue.toString(QUuid::WithBraces));
}

void TNvGUIDProperty::SetGUIDText(const QString& text)
{
    const QString braced = TNvUtility::CompactToGUID(text.trimmed());
    // Checked by hand because QUuid::fromString returns a null id for a malformed text instead of
    // failing. The braces stand at 0 and 37, and the hyphens at 9, 14, 19 and 24 follow groups of
    // 8, 4, 4 and 4 digits.
    bool ok = braced.size() == 38 && braced[0] == u'{' && braced[37] == u'}';
    for (int i = 1; ok && i < 37; ++i) {
        const QChar c = braced[i];
        if (i == 9 || i == 14 || i == 19 || i == 24)
            ok = c == u'-';
        else
            ok = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    }
    if (!ok)
        throw EConvertError(Format(QStringLiteral("'%s' is not a valid GUID value"), {text}));
    SetGUID(QUuid::fromString(braced));
}

// ------------------------------------------------------------------ stream

TNvStreamProperty::TNvStreamProperty(TNvObject* owner, const char* name) : TNvObjectProperty(owner, name) {}

// Defined here because the header only declares QBuffer, and deleting the owned buffer needs the
// complete type.
TNvStreamProperty::~TNvStreamProperty() = default;

QBuffer& TNvStreamProperty::GetStream()
{
    // Created on first use and left open; Bytes and GetSize do without it and treat a missing
    // stream as empty.
    if (!FStream) {
        FStream = std::make_unique<QBuffer>();
        FStream->open(QIODevice::ReadWrite);
    }
    return *FStream;
}

QByteArray TNvStreamProperty::Bytes() const { return FStream ? FStream->data() : QByteArray(); }

// The number of bytes held, where string properties return their maximum length.
int TNvStreamProperty::GetSize() const { return int(Bytes().size()); }

void TNvStreamProperty::StoreBytes(const QByteArray& bytes)
{
    QBuffer& s = GetStream();
    // QBuffer ignores setData while it is open, so it is closed first and reopened, standing at
    // the start. The null state is left to the caller.
    s.close();
    s.setData(bytes);
    s.open(QIODevice::ReadWrite);
    s.seek(0);
}

Variant TNvStreamProperty::GetValue() const { return IsNull() ? QByteArray() : Bytes(); }

void TNvStreamProperty::SetValue(const Variant& value)
{
    if (VarIsNullOrEmpty(value)) {
        StoreBytes(QByteArray());
        SetIsNull(true);
        return;
    }
    QByteArray bytes;
    if (value.metaType() == QMetaType::fromType<QByteArray>()) {
        bytes = value.toByteArray();
    } else {
        const QString s = nvprop::VariantToText(value);
        // Text whose characters all fit one byte becomes one byte each; a single character above
        // 255 switches the whole text to UTF-8. "é" alone is one byte, but in "é€" it takes two.
        bool latin1 = true;
        for (QChar c : s)
            if (c.unicode() > 255)
                latin1 = false;
        bytes = latin1 ? s.toLatin1() : s.toUtf8();
    }
    StoreBytes(bytes);
    // No bytes count as null here.
    SetIsNull(bytes.isEmpty());
}

void TNvStreamProperty::SetStream(QIODevice& source)
{
    if (!source.isOpen())
        source.open(QIODevice::ReadOnly);
    // Copies from the beginning wherever the source stood. A source opened here is left open.
    source.seek(0);
    StoreBytes(source.readAll());
    // Even an empty source leaves the property not null, in contrast to SetValue and SetBytesText.
    SetIsNull(false);
}

QString TNvStreamProperty::StreamToHex(const QByteArray& bytes) { return QString::fromLatin1(bytes.toHex().toUpper()); }

QByteArray TNvStreamProperty::HexToStream(const QString& text)
{
    QByteArray out;
    // An odd last digit is dropped: "4A4" gives the single byte 4A.
    for (int i = 0; i + 1 < text.size(); i += 2) {
        auto digit = [](QChar c) -> int {
            if (c >= u'0' && c <= u'9') return c.unicode() - '0';
            if (c >= u'a' && c <= u'f') return c.unicode() - 'a' + 10;
            if (c >= u'A' && c <= u'F') return c.unicode() - 'A' + 10;
            return -1;
        };
        const int a = digit(text[i]), b = digit(text[i + 1]);
        // Decoding stops without an error and keeps what came before: "4A0Fxx10" gives 4A and 0F.
        if (a < 0 || b < 0)
            break;
        out.append(char(a * 16 + b));
    }
    return out;
}

void TNvStreamProperty::SetBytesText(const QString& text)
{
    const QByteArray bytes = HexToStream(text);
    StoreBytes(bytes);
    SetIsNull(bytes.isEmpty());
}

Variant TNvStreamProperty::GetXMLValue() const
{
    if (IsNull())
        return VarNull();
    return StreamToHex(Bytes());
}

void TNvStreamProperty::SetXMLText(const Variant& value)
{
    if (value.metaType() == QMetaType::fromType<QString>()) {
        SetBytesText(value.toString());
        return;
    }
    // Values other than text, null among them, clear the stream.
    StoreBytes(QByteArray());
    SetIsNull(true);
}

// ------------------------------------------------------------------ strings

Variant TNvCustomStringProperty::GetValue() const { return IsNull() ? VarNull() : Variant(GetText()); }

void TNvCustomStringProperty::SetValue(const Variant& value)
{
    if (VarIsNullOrEmpty(value)) {
        FValue.clear();
        SetIsNull(true);
        return;
    }
    // SetText is virtual, so derived classes apply their own handling to values set this way.
    SetText(nvprop::VariantToText(value));
}

void TNvCustomStringProperty::SetText(const QString& text)
{
    const int size = GetSize();
    // Longer text is cut without an error, "ABCDEFG" at size 5 to "ABCDE"; size 0 means no limit.
    // An empty text is a value, not null.
    FValue = size > 0 && text.size() > size ? text.left(size) : text;
    SetIsNull(false);
}

// ------------------------------------------------------------------ number validation

void TNvNumberValidationProperty::AssertIDProperty() const
{
    // Number properties cannot be read or written until SetIDProperty has been called.
    NvAssert(FIDProperty != nullptr, QStringLiteral("Develop Error : FieldID harus ada"));
}

Variant TNvNumberValidationProperty::GetValue() const
{
    const QString t = GetText();
    // Nullness follows from the number found, not from the stored null state.
    return t.isEmpty() ? VarNull() : Variant(t);
}

QString TNvNumberValidationProperty::GetText() const
{
    AssertIDProperty();
    return GetNumberFromLookup();
}

void TNvNumberValidationProperty::SetText(const QString& text)
{
    AssertIDProperty();
    TNvObject* owner = Owner();
    // With another owner, or while the owner is busy, the text is stored without a lookup and the
    // id stays as it is.
    if (owner && owner->InheritsFrom(nvmodel_detail::TableObjectClassInfo()) && !owner->Busy()) {
        FSuspended = false;
        FFound = true;
        FIsParent = false;
        // Cleared before the lookup, so when Validate throws the id is null and the stored text is
        // still the previous one. An empty number ends here with a null id.
        FIDProperty->SetNull();
        if (!text.isEmpty()) {
            FNumber = text;
            // The flags were reset above, but FFoundID was not; LookupNumber has to set it for a
            // number that passes.
            LookupNumber();
            Validate();
            FIDProperty->SetID(FFoundID);
        }
    }
    // Calls the base by name to store the text, which is cut to the property's size, while FNumber
    // keeps the full number.
    TNvStringProperty::SetText(text);
}

void TNvNumberValidationProperty::Validate()
{
    // Must come first, because the messages below begin with the caption it sets.
    SetKindCaption();
    const QString subject = FKindCaption + QStringLiteral(" '") + FNumber + QLatin1Char('\'');
    // Tested first, since the suspended and parent states mean something only for a record that
    // exists.
    if (!FFound)
        throw Exception(Format(QStringLiteral("%s not found.\rPress Esc or enter a different value"), {subject}));
    if (FSuspended)
        throw Exception(Format(QStringLiteral("%s has been suspended"), {subject}));
    if (FIsParent)
        throw Exception(Format(
            QStringLiteral("%s is a parent,\rIt cannot be used for transaction.\rPress Esc or enter a different value"),
            {subject}));
}
