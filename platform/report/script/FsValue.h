#pragma once
// Values of the report script: QVariants holding integers, floating numbers, Currency,
// TDateTime, texts, booleans, null (std::nullptr_t), unassigned (invalid), QObject pointers
// and lists (set and array values). The conversions and operators follow the rules of the
// script language's variants; failures raise EConvertError with a readable text.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>
#include <cstdint>

namespace fsscript {

enum class TValueKind { Empty, Null, Bool, Int, Float, Currency, Date, String, Object, List, Other };

TValueKind KindOf(const QVariant& v);
// Host values brought to the script's own kinds: QObject-derived pointers to QObject*,
// QDate/QDateTime/QTime to TDateTime, enumerations to integers, QStringList to a list.
QVariant Normalize(const QVariant& v);

QVariant MakeInt(std::int64_t v);
inline QVariant MakeObject(QObject* o) { return QVariant::fromValue<QObject*>(o); }
QObject* ObjectOf(const QVariant& v);
// The name of a value's kind in messages ("String", "Integer", ...).
QString KindName(const QVariant& v);

std::int64_t ToInt(const QVariant& v, const TFormatSettings& fs);
// The same for a parameter declared Integer (32 bits): a value outside its range raises
// EConvertError instead of wrapping round.
int ToInt32(const QVariant& v, const TFormatSettings& fs);
double ToFloat(const QVariant& v, const TFormatSettings& fs);
Currency ToCurrency(const QVariant& v, const TFormatSettings& fs);
TDateTime ToDateTime(const QVariant& v, const TFormatSettings& fs);
QString ToStr(const QVariant& v, const TFormatSettings& fs);
// The longest text a script may make (by joining, inserting or replacing): a text doubled in a
// loop would otherwise take all memory. A longer one raises EConvertError ("Text too long").
constexpr qsizetype MaxScriptTextLength = 10'000'000;
// Raises the error when a text of `length` characters would be longer than allowed.
void CheckScriptTextLength(std::int64_t length);
bool ToBool(const QVariant& v, const TFormatSettings& fs);
QVariantList ToList(const QVariant& v);

// Date and time texts: the settings' short date, optionally followed by a time "h:n[:s]" with AM/PM.
bool TryTextToDateTime(const QString& text, TDateTime& out, const TFormatSettings& fs);
bool TryTextToTime(const QString& text, TDateTime& out, const TFormatSettings& fs);

enum class TBinOp { Add, Sub, Mul, Div, IntDiv, Mod, Shl, Shr, And, Or, Xor, Eq, Ne, Lt, Le, Gt, Ge };

QVariant BinaryOp(TBinOp op, const QVariant& a, const QVariant& b, const TFormatSettings& fs);
QVariant Negate(const QVariant& a, const TFormatSettings& fs);
QVariant NotOp(const QVariant& a, const TFormatSettings& fs);
// Three-way comparison; `comparable` false when one side is null (only = and <> then answer).
int Compare(const QVariant& a, const QVariant& b, const TFormatSettings& fs, bool& comparable);
bool ValuesEqual(const QVariant& a, const QVariant& b, const TFormatSettings& fs);

// The value converted for a variable or property of the given kind (Empty means any value).
QVariant CoerceTo(TValueKind kind, const QVariant& v, const TFormatSettings& fs);
QVariant DefaultOf(TValueKind kind);

} // namespace fsscript
