/*
 * Fills a script engine with its built-in library: the replace flags, the lazily evaluated IIF,
 * and functions for texts, numbers, conversions and dates. RegisterLibraryFunctions hands each
 * function to the engine as a callable over the list of argument values, and the helpers before it
 * hold the rules that depend on a value's kind. Functions return their result as a QVariant, while
 * procedure-like entries change the argument list and name the changed slots in a bit mask.
 * Formats and separators come from the engine's Settings, read on each call. Several operations
 * throw EConvertError when given input they cannot handle.
 */
#include "FsFunctions.h"

#include "FsEngine.h"
#include "rtl/Format.h"
#include "rtl/Variant.h"

#include <cmath>
#include <limits>

namespace fsscript {

namespace functionsdetail {

// The two flags are separate bits, so a script can combine them: 1 + 2 = 3 replaces every match
// and ignores case. They are published to scripts under their rf names, and StringReplace tests
// the same constants, so both sides stay in step.
constexpr int ReplaceAllFlag = 1;
constexpr int IgnoreCaseFlag = 2;

// Drops every leading code unit up to 32, which takes in tabs, line breaks and other control
// characters as well as the space. A no-break space (160) stays, unlike with QString::trimmed. A
// text of blanks only gives an empty text.
QString DelphiTrimLeft(const QString& s)
{
    int i = 0;
    while (i < s.size() && s[i].unicode() <= 32) ++i;
    return s.mid(i);
}

// Mirror of DelphiTrimLeft with the same cut-off of 32; Trim applies both, one after the other.
QString DelphiTrimRight(const QString& s)
{
    int n = int(s.size());
    while (n > 0 && s[n - 1].unicode() <= 32) --n;
    return s.left(n);
}

// Rounds halves to the even neighbour, whereas std::round moves them away from zero.
double RoundEven(double x)
{
    double r = std::round(x);
    // Only an exact half needs correcting. For 2.5, round(1.25) is 1 and the result is 2; for 3.5,
    // round(1.75) is 2 and the result is 4. Negative halves work the same way: -2.5 gives -2.
    if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
    return r;
}

// Turns the script's argument list into the records Format expects, choosing the record by each
// value's kind. A date travels as its floating-point number, and kinds without a case of their
// own, such as Boolean, travel as text, so the format string has to use a matching specifier.
std::vector<TVarRec> FormatArguments(const QVariant& v, const TFormatSettings& fs)
{
    std::vector<TVarRec> out;
    for (const QVariant& e : ToList(v)) {
        switch (KindOf(e)) {
        case TValueKind::Int: out.emplace_back((long long)ToInt(e, fs)); break;
        case TValueKind::Float: case TValueKind::Date: out.emplace_back(ToFloat(e, fs)); break;
        // The raw scaled integer is passed on, so the amount does not go through a double.
        case TValueKind::Currency: out.push_back(TVarRec::FromCurrency(e.value<Currency>().Raw())); break;
        default: out.emplace_back(ToStr(e, fs)); break;
        }
    }
    return out;
}

// Keeps the kind of integers and currency amounts and hands Null back unchanged. Any other kind
// goes through ToFloat and comes back as a double.
QVariant AbsValue(const QVariant& v, const TFormatSettings& fs)
{
    switch (KindOf(v)) {
    case TValueKind::Int: {
        const std::int64_t x = ToInt(v, fs);
        // The smallest 64-bit integer has no positive counterpart, and negating it would be
        // undefined behaviour, so this one value is answered as a double.
        if (x == std::numeric_limits<std::int64_t>::min()) return std::fabs(double(x));
        return MakeInt(x < 0 ? -x : x);
    }
    case TValueKind::Currency: {
        const Currency c = v.value<Currency>();
        return QVariant::fromValue(c < Currency() ? -c : c);
    }
    case TValueKind::Null: return v;
    default: return std::fabs(ToFloat(v, fs));
    }
}

// Cuts off the fraction but keeps the kind: an integer stays an integer and an amount stays a
// currency amount. TruncValue differs in that it always yields an integer.
QVariant IntPart(const QVariant& v, const TFormatSettings& fs)
{
    switch (KindOf(v)) {
    case TValueKind::Int: return MakeInt(ToInt(v, fs));
    case TValueKind::Currency: return QVariant::fromValue(Currency(std::int64_t(v.value<Currency>().Trunc())));
    default: return std::trunc(ToFloat(v, fs));
    }
}

// Counterpart of IntPart: the value minus its whole part, with the sign kept, so -1.25 gives
// -0.25. An integer has no fraction and gives integer 0.
QVariant FracPart(const QVariant& v, const TFormatSettings& fs)
{
    switch (KindOf(v)) {
    case TValueKind::Int: return MakeInt(0);
    case TValueKind::Currency: {
        const Currency c = v.value<Currency>();
        return QVariant::fromValue(c - Currency(std::int64_t(c.Trunc())));
    }
    default: {
        const double x = ToFloat(v, fs);
        return x - std::trunc(x);
    }
    }
}

// Integers and currency amounts are answered without passing through a double, which could not
// hold every 64-bit value exactly.
std::int64_t TruncValue(const QVariant& v, const TFormatSettings& fs)
{
    if (KindOf(v) == TValueKind::Int) return ToInt(v, fs);
    if (KindOf(v) == TValueKind::Currency) return v.value<Currency>().Trunc();
    const double x = std::trunc(ToFloat(v, fs));
    // Converting a double that does not fit into int64_t is undefined, so NaN, infinities and
    // large values must be refused before the cast. The limit of 9.2e18 sits slightly below the
    // true maximum of about 9.223e18.
    if (!std::isfinite(x) || std::fabs(x) >= 9.2e18) throw EConvertError(QStringLiteral("Invalid floating point operation"));
    return std::int64_t(x);
}

// Only values that are neither integers nor currency amounts reach RoundEven; for an amount the
// rounding is whatever ToInt applies. The range test comes after rounding because the rounded
// number is the one being cast.
std::int64_t RoundValue(const QVariant& v, const TFormatSettings& fs)
{
    if (KindOf(v) == TValueKind::Int || KindOf(v) == TValueKind::Currency) return ToInt(v, fs);
    const double x = RoundEven(ToFloat(v, fs));
    if (!std::isfinite(x) || std::fabs(x) >= 9.2e18) throw EConvertError(QStringLiteral("Invalid floating point operation"));
    return std::int64_t(x);
}

// Formats amounts and moderately sized integers through the scaled-integer formatter, so their
// digits do not depend on a double. The remaining values go through FormatFloat.
QString FormatNumber(const QString& fmt, const QVariant& v, const TFormatSettings& fs)
{
    switch (KindOf(v)) {
    case TValueKind::Currency: return FormatCurrUnits(fmt, v.value<Currency>().Raw(), fs);
    case TValueKind::Int: {
        const std::int64_t x = ToInt(v, fs);
        // The bound keeps the multiplication by Currency::Scale from overflowing: 9e14 times a
        // scale of 10000 is 9e18, still under the 64-bit limit of about 9.22e18. Raising the scale
        // means lowering this bound.
        if (x > -900000000000000LL && x < 900000000000000LL) return FormatCurrUnits(fmt, x * Currency::Scale, fs);
        return FormatFloat(fmt, double(x), fs);
    }
    default: return FormatFloat(fmt, ToFloat(v, fs), fs);
    }
}

// Turns an infinite or undefined result into a script error instead of letting it spread through
// later calculations. Exp(1000) overflows to infinity and Power(-8, 0.5) is NaN; both end here.
double CheckedFloat(double x)
{
    if (!std::isfinite(x)) throw EConvertError(QStringLiteral("Invalid floating point operation"));
    return x;
}

} // namespace functionsdetail

using namespace functionsdetail;

void RegisterLibraryFunctions(TScriptEngine& en)
{
    TScriptEngine* e = &en;
    // Returns the engine's live settings by reference, so a later change of format or separator
    // reaches functions already registered. It captures the pointer by value because the
    // registered functions keep copies of this lambda after registration has returned; the engine
    // must therefore outlive them.
    auto fs = [e]() -> const TFormatSettings& { return e->Settings; };
    // Shorthand for AddLibrary. Bit n of varMask marks argument n, counted from 0, as written back
    // to the caller's variable. The argument limits matter to the bodies: they index the list
    // without checking, and test a.size() only for optional arguments.
    auto lib = [&en](const char* name, int minArgs, int maxArgs, std::function<QVariant(QVariantList&)> fn, unsigned varMask = 0) {
        en.AddLibrary(QString::fromLatin1(name), minArgs, maxArgs, varMask, std::move(fn));
    };
    auto constant = [&en](const char* name, const QVariant& v) {
        TGlobalEntry& g = en.HostEntry(QString::fromLatin1(name));
        g.Value = v;
        g.IsConst = true;
    };
    constant("rfReplaceAll", ReplaceAllFlag);
    constant("rfIgnoreCase", IgnoreCaseFlag);

    // ---- conditional value: only the chosen branch is evaluated.
    en.AddLazy(QStringLiteral("IIF"), 3, 3, [](TEvalCtx& ctx, const TCallExpr& call) -> QVariant {
        // IIF receives the call tree rather than values, so it evaluates the condition itself and
        // then exactly one branch. A guard such as IIF(n = 0, 0, x / n) therefore never performs
        // the division for n = 0.
        const QVariant c = call.Args[0]->Eval(ctx);
        bool cond = false;
        // A Null condition skips ToBool and counts as false, which selects the third argument.
        if (KindOf(c) != TValueKind::Null) cond = ToBool(c, ctx.Engine.Settings);
        return call.Args[cond ? 1 : 2]->Eval(ctx);
    });

    // ---- texts
    lib("Pos", 2, 2, [fs](QVariantList& a) -> QVariant {
        const QString sub = ToStr(a[0], fs()), s = ToStr(a[1], fs());
        if (sub.isEmpty()) return 0;
        // Positions count from 1. indexOf gives -1 when nothing matches, so adding 1 yields 0 for
        // "not found", the same answer as for an empty search text.
        return int(s.indexOf(sub) + 1);
    });
    lib("Copy", 2, 3, [fs](QVariantList& a) -> QVariant {
        const QString s = ToStr(a[0], fs());
        std::int64_t index = ToInt(a[1], fs());
        std::int64_t count = a.size() > 2 ? ToInt(a[2], fs()) : std::numeric_limits<int>::max();
        // A start before the text is moved to 1 without shortening the count, so Copy('abc', -1,
        // 2) gives 'ab'. A start past the end gives an empty text.
        if (index < 1) index = 1;
        if (count <= 0 || index > s.size()) return QString();
        return s.mid(qsizetype(index - 1), qsizetype(std::min<std::int64_t>(count, s.size())));
    });
    // Counts the items of a list and the UTF-16 units of anything else as text. Null and Empty are
    // answered with 0 before any text conversion.
    lib("Length", 1, 1, [fs](QVariantList& a) -> QVariant {
        switch (KindOf(a[0])) {
        case TValueKind::List: return int(ToList(a[0]).size());
        case TValueKind::Null: case TValueKind::Empty: return 0;
        default: return int(ToStr(a[0], fs()).size());
        }
    });
    // The plain and the Ansi names share one Unicode conversion, so UpperCase and LowerCase also
    // change accented and non-Latin letters.
    lib("UpperCase", 1, 1, [fs](QVariantList& a) -> QVariant { return ToStr(a[0], fs()).toUpper(); });
    lib("LowerCase", 1, 1, [fs](QVariantList& a) -> QVariant { return ToStr(a[0], fs()).toLower(); });
    lib("AnsiUpperCase", 1, 1, [fs](QVariantList& a) -> QVariant { return ToStr(a[0], fs()).toUpper(); });
    lib("AnsiLowerCase", 1, 1, [fs](QVariantList& a) -> QVariant { return ToStr(a[0], fs()).toLower(); });
    lib("Trim", 1, 1, [fs](QVariantList& a) -> QVariant { return DelphiTrimRight(DelphiTrimLeft(ToStr(a[0], fs()))); });
    lib("TrimLeft", 1, 1, [fs](QVariantList& a) -> QVariant { return DelphiTrimLeft(ToStr(a[0], fs())); });
    lib("TrimRight", 1, 1, [fs](QVariantList& a) -> QVariant { return DelphiTrimRight(ToStr(a[0], fs())); });
    lib("Delete", 3, 3, [fs](QVariantList& a) -> QVariant {
        QString s = ToStr(a[0], fs());
        const std::int64_t index = ToInt(a[1], fs()), count = ToInt(a[2], fs());
        // Delete('abcdef', 2, 3) removes from offset 1 and leaves 'aef'. An index outside the text
        // changes nothing, yet the argument is still written back, as text.
        if (index >= 1 && index <= s.size() && count > 0) s.remove(qsizetype(index - 1), qsizetype(std::min<std::int64_t>(count, s.size())));
        a[0] = s;
        return QVariant();
    }, 1u);
    lib("Insert", 3, 3, [fs](QVariantList& a) -> QVariant {
        const QString sub = ToStr(a[0], fs());
        QString s = ToStr(a[1], fs());
        std::int64_t index = ToInt(a[2], fs());
        if (index < 1) index = 1;
        // Clamping to one past the end makes a large index append: Insert('X', 'abc', 10) gives
        // 'abcX'. Without it QString::insert would first pad the text up to that position.
        if (index > s.size()) index = s.size() + 1;
        // The resulting length is checked before the insertion, so an oversized text is never
        // built.
        CheckScriptTextLength(std::int64_t(s.size()) + sub.size());
        s.insert(qsizetype(index - 1), sub);
        a[1] = s;
        // The mask is 2, bit 1, because the changed text is the second argument; Delete changes
        // the first and uses 1.
        return QVariant();
    }, 2u);
    lib("Chr", 1, 1, [fs](QVariantList& a) -> QVariant {
        const std::int64_t c = ToInt(a[0], fs());
        // The range must be tested before the cast, which would silently wrap a larger code. The
        // result is a single UTF-16 unit, so a character beyond 0xFFFF takes two calls.
        if (c < 0 || c > 0xFFFF) throw EConvertError(QStringLiteral("Character code out of range: %1").arg(c));
        return QString(QChar(char16_t(c)));
    });
    lib("Ord", 1, 1, [fs](QVariantList& a) -> QVariant {
        switch (KindOf(a[0])) {
        case TValueKind::Bool: return a[0].toBool() ? 1 : 0;
        case TValueKind::Int: return MakeInt(ToInt(a[0], fs()));
        case TValueKind::String: {
            const QString s = ToStr(a[0], fs());
            // Exactly one UTF-16 unit is accepted; an empty or longer text is an error rather than
            // being reduced to its first character.
            if (s.size() != 1) throw EConvertError(QStringLiteral("Ord needs one character, got '%1'").arg(s));
            return int(s[0].unicode());
        }
        default: throw EConvertError(QStringLiteral("Ordinal value expected, found %1").arg(KindName(a[0])));
        }
    });
    lib("StringReplace", 3, 4, [fs](QVariantList& a) -> QVariant {
        QString s = ToStr(a[0], fs());
        const QString from = ToStr(a[1], fs()), to = ToStr(a[2], fs());
        // Without the fourth argument the flags are 0: only the first match is replaced, and case
        // matters.
        const std::int64_t flags = a.size() > 3 ? ToInt(a[3], fs()) : 0;
        // An empty search text would match at every position, so the text is returned as it is.
        if (from.isEmpty()) return s;
        const Qt::CaseSensitivity cs = (flags & IgnoreCaseFlag) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        if (flags & ReplaceAllFlag) {
            // Only a longer replacement can make the text grow, so counting the matches is skipped
            // otherwise. With 3 matches of 2 characters replaced by 5, the text may grow by 9.
            // QString::count includes overlapping matches, so the figure is an upper bound.
            if (to.size() > from.size())
                CheckScriptTextLength(std::int64_t(s.size()) + std::int64_t(s.count(from, cs)) * (to.size() - from.size()));
            return s.replace(from, to, cs);
        }
        const qsizetype at = s.indexOf(from, 0, cs);
        if (at >= 0) {
            CheckScriptTextLength(std::int64_t(s.size()) - from.size() + to.size());
            s.replace(at, from.size(), to);
        }
        return s;
    });
    lib("CompareText", 2, 2, [fs](QVariantList& a) -> QVariant {
        // Only the sign of the result carries meaning: negative, zero or positive. The same holds
        // for CompareStr.
        return QString::compare(ToStr(a[0], fs()), ToStr(a[1], fs()), Qt::CaseInsensitive);
    });
    lib("CompareStr", 2, 2, [fs](QVariantList& a) -> QVariant {
        return QString::compare(ToStr(a[0], fs()), ToStr(a[1], fs()), Qt::CaseSensitive);
    });
    lib("SameText", 2, 2, [fs](QVariantList& a) -> QVariant {
        return QString::compare(ToStr(a[0], fs()), ToStr(a[1], fs()), Qt::CaseInsensitive) == 0;
    });
    lib("QuotedStr", 1, 1, [fs](QVariantList& a) -> QVariant {
        QString s = ToStr(a[0], fs());
        // Inner quotes are doubled before the outer ones are added, so it's becomes 'it''s'.
        // Adding the outer quotes first would double them as well.
        return QString(QLatin1Char('\'') + s.replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\''));
    });
    // Lower-cases the whole text, then raises each letter that follows a non-letter or opens the
    // text. Apostrophes and digits start a new word too: "o'neil 2nd" becomes "O'Neil 2Nd".
    lib("NameCase", 1, 1, [fs](QVariantList& a) -> QVariant {
        QString s = ToStr(a[0], fs()).toLower();
        bool start = true;
        for (QChar& c : s) {
            if (c.isLetter()) {
                if (start) c = c.toUpper();
                start = false;
            } else {
                start = true;
            }
        }
        return s;
    });
    lib("StringOfChar", 2, 2, [fs](QVariantList& a) -> QVariant {
        const QString c = ToStr(a[0], fs());
        const std::int64_t n = ToInt(a[1], fs());
        if (n <= 0 || c.isEmpty()) return QString();
        if (n > 1000000) throw EConvertError(QStringLiteral("Text too long"));
        // Only the first character of the given text is repeated; DupeString repeats the whole
        // text.
        return QString(qsizetype(n), c[0]);
    });
    lib("DupeString", 2, 2, [fs](QVariantList& a) -> QVariant {
        const QString s = ToStr(a[0], fs());
        const std::int64_t n = ToInt(a[1], fs());
        if (n <= 0) return QString();
        // The limit applies to the total length: 500000 copies of 'abc' would make 1500000
        // characters and are refused. Counting an empty text as length 1 keeps the number of
        // copies limited there too.
        if (n * std::max<qsizetype>(s.size(), 1) > 1000000) throw EConvertError(QStringLiteral("Text too long"));
        return s.repeated(qsizetype(n));
    });

    // ---- numbers and conversions
    lib("IntToStr", 1, 1, [fs](QVariantList& a) -> QVariant { return QString::number(ToInt(a[0], fs())); });
    lib("StrToInt", 1, 1, [fs](QVariantList& a) -> QVariant { return MakeInt(StrToInt64(ToStr(a[0], fs()))); });
    lib("StrToIntDef", 2, 2, [fs](QVariantList& a) -> QVariant {
        std::int64_t v = 0;
        if (TryStrToInt64(ToStr(a[0], fs()), v)) return MakeInt(v);
        // The default is converted only when parsing fails, so an unusable default raises no error
        // as long as the text is a valid number. StrToFloatDef works the same way.
        return MakeInt(ToInt(a[1], fs()));
    });
    lib("IntToHex", 2, 2, [fs](QVariantList& a) -> QVariant { return IntToHex(ToInt(a[0], fs()), int(ToInt(a[1], fs()))); });
    lib("FloatToStr", 1, 1, [fs](QVariantList& a) -> QVariant {
        // An amount is written in its own text form instead of being turned into a double first.
        if (KindOf(a[0]) == TValueKind::Currency) return ToStr(a[0], fs());
        return FloatToStr(ToFloat(a[0], fs()), fs());
    });
    lib("CurrToStr", 1, 1, [fs](QVariantList& a) -> QVariant { return ToStr(QVariant::fromValue(ToCurrency(a[0], fs())), fs()); });
    lib("StrToFloat", 1, 1, [fs](QVariantList& a) -> QVariant { return double(StrToFloat(ToStr(a[0], fs()), fs())); });
    lib("StrToFloatDef", 2, 2, [fs](QVariantList& a) -> QVariant {
        long double v = 0;
        if (TryStrToFloat(ToStr(a[0], fs()), v, fs())) return double(v);
        return ToFloat(a[1], fs());
    });
    lib("StrToCurr", 1, 1, [fs](QVariantList& a) -> QVariant {
        // The parsed number goes straight to Currency, without the narrowing to double that
        // StrToFloat applies.
        return QVariant::fromValue(Currency::FromExtended(StrToFloat(ToStr(a[0], fs()), fs())));
    });
    lib("FormatFloat", 2, 2, [fs](QVariantList& a) -> QVariant { return FormatNumber(ToStr(a[0], fs()), a[1], fs()); });
    lib("Format", 1, 2, [fs](QVariantList& a) -> QVariant {
        const std::vector<TVarRec> args = a.size() > 1 ? FormatArguments(a[1], fs()) : std::vector<TVarRec>();
        return Format(ToStr(a[0], fs()), args, fs());
    });
    lib("VarToStr", 1, 1, [fs](QVariantList& a) -> QVariant { return ToStr(a[0], fs()); });
    lib("VarIsNull", 1, 1, [](QVariantList& a) -> QVariant { return VarIsNull(a[0]); });
    lib("VarIsEmpty", 1, 1, [](QVariantList& a) -> QVariant { return VarIsEmpty(a[0]); });
    lib("Assigned", 1, 1, [](QVariantList& a) -> QVariant {
        // For an object value the pointer itself decides, so a value of object kind that holds no
        // object counts as unassigned.
        if (KindOf(a[0]) == TValueKind::Object) return ObjectOf(a[0]) != nullptr;
        return !VarIsNullOrEmpty(a[0]);
    });
    lib("ValidInt", 1, 1, [fs](QVariantList& a) -> QVariant {
        std::int64_t v = 0;
        return TryStrToInt64(ToStr(a[0], fs()), v);
    });
    lib("ValidFloat", 1, 1, [fs](QVariantList& a) -> QVariant {
        long double v = 0;
        return TryStrToFloat(ToStr(a[0], fs()), v, fs());
    });
    lib("ValidDate", 1, 1, [fs](QVariantList& a) -> QVariant {
        TDateTime d;
        // Uses the same parser as StrToDateTime, so a text passes here exactly when that function
        // accepts it under the same settings.
        return TryTextToDateTime(ToStr(a[0], fs()), d, fs());
    });
    // These functions carry type names, which lets a script write a conversion as Integer(x) or
    // Currency(x). Double, Extended and Real all yield an ordinary double, and Variant returns its
    // argument untouched.
    lib("Integer", 1, 1, [fs](QVariantList& a) -> QVariant { return MakeInt(ToInt(a[0], fs())); });
    lib("Boolean", 1, 1, [fs](QVariantList& a) -> QVariant { return ToBool(a[0], fs()); });
    lib("Double", 1, 1, [fs](QVariantList& a) -> QVariant { return ToFloat(a[0], fs()); });
    lib("Extended", 1, 1, [fs](QVariantList& a) -> QVariant { return ToFloat(a[0], fs()); });
    lib("Real", 1, 1, [fs](QVariantList& a) -> QVariant { return ToFloat(a[0], fs()); });
    lib("TDateTime", 1, 1, [fs](QVariantList& a) -> QVariant { return QVariant::fromValue(ToDateTime(a[0], fs())); });
    lib("Currency", 1, 1, [fs](QVariantList& a) -> QVariant { return QVariant::fromValue(ToCurrency(a[0], fs())); });
    lib("String", 1, 1, [fs](QVariantList& a) -> QVariant { return ToStr(a[0], fs()); });
    lib("Variant", 1, 1, [](QVariantList& a) -> QVariant { return a[0]; });

    lib("Round", 1, 1, [fs](QVariantList& a) -> QVariant { return MakeInt(RoundValue(a[0], fs())); });
    lib("Trunc", 1, 1, [fs](QVariantList& a) -> QVariant { return MakeInt(TruncValue(a[0], fs())); });
    lib("Int", 1, 1, [fs](QVariantList& a) -> QVariant { return IntPart(a[0], fs()); });
    lib("Frac", 1, 1, [fs](QVariantList& a) -> QVariant { return FracPart(a[0], fs()); });
    lib("Abs", 1, 1, [fs](QVariantList& a) -> QVariant { return AbsValue(a[0], fs()); });
    lib("Sqrt", 1, 1, [fs](QVariantList& a) -> QVariant {
        const double x = ToFloat(a[0], fs());
        if (x < 0) throw EConvertError(QStringLiteral("Invalid floating point operation"));
        return std::sqrt(x);
    });
    // Multiplies by the script's own operator, so the kind of the result follows the rules for x *
    // x instead of always being a double.
    lib("Sqr", 1, 1, [fs](QVariantList& a) -> QVariant { return BinaryOp(TBinOp::Mul, a[0], a[0], fs()); });
    lib("Sin", 1, 1, [fs](QVariantList& a) -> QVariant { return std::sin(ToFloat(a[0], fs())); });
    lib("Cos", 1, 1, [fs](QVariantList& a) -> QVariant { return std::cos(ToFloat(a[0], fs())); });
    lib("ArcTan", 1, 1, [fs](QVariantList& a) -> QVariant { return std::atan(ToFloat(a[0], fs())); });
    lib("Exp", 1, 1, [fs](QVariantList& a) -> QVariant { return CheckedFloat(std::exp(ToFloat(a[0], fs()))); });
    lib("Ln", 1, 1, [fs](QVariantList& a) -> QVariant {
        const double x = ToFloat(a[0], fs());
        // Zero is refused as well, since its logarithm is minus infinity.
        if (x <= 0) throw EConvertError(QStringLiteral("Invalid floating point operation"));
        return std::log(x);
    });
    lib("Power", 2, 2, [fs](QVariantList& a) -> QVariant {
        return CheckedFloat(std::pow(ToFloat(a[0], fs()), ToFloat(a[1], fs())));
    });
    lib("Pi", 0, 0, [](QVariantList&) -> QVariant { return 3.14159265358979323846; });
    lib("Min", 2, 2, [fs](QVariantList& a) -> QVariant {
        bool comparable = true;
        // The chosen argument is returned as it came in, so it keeps its kind. On a tie both Min
        // and Max return the first one.
        return Compare(a[0], a[1], fs(), comparable) <= 0 ? a[0] : a[1];
    });
    lib("Max", 2, 2, [fs](QVariantList& a) -> QVariant {
        bool comparable = true;
        return Compare(a[0], a[1], fs(), comparable) >= 0 ? a[0] : a[1];
    });
    lib("Inc", 1, 2, [fs](QVariantList& a) -> QVariant {
        // Uses the script's addition with a step of 1 unless a second argument is given. The new
        // value replaces the first argument through mask 1, and the call itself yields an empty
        // value.
        a[0] = BinaryOp(TBinOp::Add, a[0], a.size() > 1 ? a[1] : QVariant(1), fs());
        return QVariant();
    }, 1u);
    lib("Dec", 1, 2, [fs](QVariantList& a) -> QVariant {
        a[0] = BinaryOp(TBinOp::Sub, a[0], a.size() > 1 ? a[1] : QVariant(1), fs());
        return QVariant();
    }, 1u);

    // ---- dates
    lib("Date", 0, 0, [](QVariantList&) -> QVariant { return QVariant::fromValue(::Date()); });
    lib("Now", 0, 0, [](QVariantList&) -> QVariant { return QVariant::fromValue(::Now()); });
    lib("Time", 0, 0, [](QVariantList&) -> QVariant {
        // Puts the current time of day on day 0, so the value holds a time without today's date.
        return QVariant::fromValue(TDateTime::FromDayAndMSecs(0, ::Now().MSecsOfDay()));
    });
    lib("FormatDateTime", 2, 2, [fs](QVariantList& a) -> QVariant {
        return FormatDateTime(ToStr(a[0], fs()), ToDateTime(a[1], fs()), fs());
    });
    lib("DateToStr", 1, 1, [fs](QVariantList& a) -> QVariant { return DateToStr(ToDateTime(a[0], fs()), fs()); });
    lib("TimeToStr", 1, 1, [fs](QVariantList& a) -> QVariant {
        return FormatDateTime(fs().LongTimeFormat, ToDateTime(a[0], fs()), fs());
    });
    lib("DateTimeToStr", 1, 1, [fs](QVariantList& a) -> QVariant {
        return FormatDateTime(QStringLiteral("c"), ToDateTime(a[0], fs()), fs());
    });
    lib("StrToDate", 1, 1, [fs](QVariantList& a) -> QVariant { return QVariant::fromValue(StrToDate(ToStr(a[0], fs()), fs())); });
    lib("StrToTime", 1, 1, [fs](QVariantList& a) -> QVariant {
        TDateTime t;
        const QString s = ToStr(a[0], fs());
        // The parser only reports failure, so the error is raised here, where the offending text
        // can be named.
        if (!TryTextToTime(s, t, fs())) throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(s));
        return QVariant::fromValue(t);
    });
    lib("StrToDateTime", 1, 1, [fs](QVariantList& a) -> QVariant {
        TDateTime t;
        const QString s = ToStr(a[0], fs());
        if (!TryTextToDateTime(s, t, fs())) throw EConvertError(QStringLiteral("'%1' is not a valid date and time").arg(s));
        return QVariant::fromValue(t);
    });
    lib("EncodeDate", 3, 3, [fs](QVariantList& a) -> QVariant {
        return QVariant::fromValue(::EncodeDate(int(ToInt(a[0], fs())), int(ToInt(a[1], fs())), int(ToInt(a[2], fs()))));
    });
    lib("EncodeTime", 4, 4, [fs](QVariantList& a) -> QVariant {
        return QVariant::fromValue(::EncodeTime(int(ToInt(a[0], fs())), int(ToInt(a[1], fs())), int(ToInt(a[2], fs())), int(ToInt(a[3], fs()))));
    });
    lib("DecodeDate", 4, 4, [fs](QVariantList& a) -> QVariant {
        int y = 0, m = 0, d = 0;
        ::DecodeDate(ToDateTime(a[0], fs()), y, m, d);
        // The parts go into arguments 1 to 3, matching bits 1 to 3 of the mask 0b1110. Bit 0 stays
        // clear because the date itself is only read. DecodeTime follows the same pattern with
        // four parts and 0b11110.
        a[1] = y;
        a[2] = m;
        a[3] = d;
        return QVariant();
    }, 0b1110u);
    lib("DecodeTime", 5, 5, [fs](QVariantList& a) -> QVariant {
        int h = 0, n = 0, s = 0, ms = 0;
        ::DecodeTime(ToDateTime(a[0], fs()), h, n, s, ms);
        a[1] = h;
        a[2] = n;
        a[3] = s;
        a[4] = ms;
        return QVariant();
    }, 0b11110u);
    lib("DayOfWeek", 1, 1, [fs](QVariantList& a) -> QVariant { return ::DayOfWeek(ToDateTime(a[0], fs())); });
    lib("IncMonth", 1, 2, [fs](QVariantList& a) -> QVariant {
        return QVariant::fromValue(::IncMonth(ToDateTime(a[0], fs()), a.size() > 1 ? int(ToInt(a[1], fs())) : 1));
    });
    lib("IsLeapYear", 1, 1, [fs](QVariantList& a) -> QVariant { return ::IsLeapYear(int(ToInt(a[0], fs()))); });
    // Takes a date and finds the year and month itself, so any day in February 2024 gives 29.
    // DaysInAMonth takes the year and month as two numbers.
    lib("DaysInMonth", 1, 1, [fs](QVariantList& a) -> QVariant {
        int y = 0, m = 0, d = 0;
        ::DecodeDate(ToDateTime(a[0], fs()), y, m, d);
        return ::DaysInAMonth(y, m);
    });
    lib("DaysInAMonth", 2, 2, [fs](QVariantList& a) -> QVariant {
        return ::DaysInAMonth(int(ToInt(a[0], fs())), int(ToInt(a[1], fs())));
    });
    // Parts of a date; an empty date has no parts and gives an empty value.
    const auto datePart = [fs](int part) {
        // Builds a separate callable for each part, with 0 for the day, 1 for the month and
        // anything else for the year. The part number is captured by value because it has to
        // survive the return of this factory.
        return [fs, part](QVariantList& a) -> QVariant {
            // A text holding only blanks is tested separately, since a QVariant with an empty
            // string is not null in Qt 6. Both cases must leave before ToDateTime, which would
            // otherwise be asked to convert a missing date.
            if (a[0].isNull() || (a[0].typeId() == QMetaType::QString && a[0].toString().trimmed().isEmpty()))
                return QVariant();
            int y = 0, m = 0, d = 0;
            ::DecodeDate(ToDateTime(a[0], fs()), y, m, d);
            return part == 0 ? d : (part == 1 ? m : y);
        };
    };
    lib("DayOf", 1, 1, datePart(0));
    lib("MonthOf", 1, 1, datePart(1));
    lib("YearOf", 1, 1, datePart(2));
}

} // namespace fsscript
