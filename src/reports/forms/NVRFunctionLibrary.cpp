/*
 * Evaluates the program's own functions inside printed form expressions. The report engine passes
 * a function number and the unevaluated argument texts; each branch evaluates the arguments it
 * needs, converts them with the current format settings and returns one value. Cost questions go
 * to the company database in a short transaction of their own, while the others work on their
 * arguments alone. A single shared library object is held here between registration and removal,
 * so repeated calls of either are harmless.
 */
#include "reports/forms/NVRFunctionLibrary.h"

#include "core/BOMUtilities.h"
#include "core/ExactAmount.h"
#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/UtilityAmount.h"
#include "core/UtilityText.h"
#include "report/script/FsValue.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"

#include <cmath>

namespace {

// The option flags of the tax rounding, by position from 1.
constexpr int nvrRoundWholeUnits = 16;
constexpr int nvrRoundUp = 17;
constexpr int nvrRoundOn = 19;

// A text too short to reach the position counts as "off": with 18 characters, flag 19 is not set
// and no rounding takes place.
bool nvrFlagOn(const QString& options, int position)
{
    return position <= options.size() && options.at(position - 1) == u'1';
}

// The value of a discount as a number: an amount when it fits four decimals, else a float.
QVariant nvrExactValue(const TExactDecimal& value)
{
    if (value.Scale <= 4)
        return QVariant::fromValue(ExactToCurrency(value));
    // Units is the number without its decimal point, so it is divided by ten once per decimal:
    // Units 12345678 with Scale 5 gives 123.45678. An amount holds four decimals and would lose
    // the fifth.
    long double v = (long double)value.Units;
    for (int i = 0; i < value.Scale; ++i)
        v /= 10;
    return double(v);
}

// Runs a standard-cost question in a transaction of its own on the company database, with a
// cost object of its own; both are freed whatever happens.
template <typename Ask>
Currency nvrStandardCost(Ask&& ask)
{
    TNvDatabase* db = GetNvDatabase();
    if (!db)
        throw Exception(CommonText::MSG_OPENDATABASEFIRST.Text());
    TNvTransaction tr;
    tr.SetDatabase(db);
    if (!tr.InTransaction())
        tr.StartTransaction();
    try {
        // The cost object lives inside the try block, so on an exception it is gone before the
        // handler rolls back the transaction it was using.
        TBOMUtilities bom(db, &tr);
        const Currency result = ask(bom, Date());
        // Asked again because the question may already have ended the transaction itself.
        if (tr.InTransaction())
            tr.Commit();
        return result;
    } catch (...) {
        if (tr.InTransaction())
            tr.Rollback();
        // The caller still gets the error; a failed question never turns into a cost of zero.
        throw;
    }
}

// Returns a reference, so registering and removing can fill and empty the one shared pointer. It
// is created empty at the first call.
std::shared_ptr<TNVRFunctionLibrary>& nvrRegistered()
{
    static std::shared_ptr<TNVRFunctionLibrary> library;
    return library;
}

} // namespace

TNVRFunctionLibrary::TNVRFunctionLibrary()
    : FFuncLib(std::make_unique<TNvFuncLib>())
{
    // The order must match TFunction, since CallFunction switches on the position in this list. A
    // new name and its enum value go in at the same place.
    FList << QStringLiteral("SAYIT") << QStringLiteral("GETTOKEN") << QStringLiteral("CALCPERCENT")
          << QStringLiteral("GETITEMSTANDARDCOST") << QStringLiteral("GETCONVSTANDARDCOST")
          << QStringLiteral("PEMBULATANTAX") << QStringLiteral("GETSTRMONTH") << QStringLiteral("GETALPHANUMERIC");
}

TNVRFunctionLibrary::~TNVRFunctionLibrary() = default;

QVariant TNVRFunctionLibrary::CallFunction(int index, const QStringList& p, const TEvaluator& evaluate)
{
    const TFormatSettings& fs = FormatSettings();
    const auto empty = [&p](int n) { return IsEmptyArgument(p, n); };
    // An argument's text, evaluated; a missing one is Null (and fails where a value is needed).
    const auto value = [&](int n) -> QVariant { return n < p.size() ? evaluate(p.at(n)) : QVariant::fromValue(nullptr); };
    const auto asInt = [&](int n) { return fsscript::ToInt32(value(n), fs); };
    const auto asMoney = [&](int n) { return fsscript::ToCurrency(value(n), fs); };
    const auto asText = [&](int n) { return fsscript::ToStr(value(n), fs); };
    QVariant result = 0;
    switch (index) {
    case fnSayIt: {
        // A form whose document row is missing has no amount: it says nothing and the rest of
        // the form prints.
        const QVariant amount = value(0);
        if (fsscript::KindOf(amount) == fsscript::TValueKind::Null) {
            result = QString();
            break;
        }
        // A language of -1 is passed when the form leaves the argument out.
        const int language = empty(1) ? -1 : asInt(1);
        result = FFuncLib->AmountToWordsByLanguage(language, fsscript::ToCurrency(amount, fs));
        break;
    }
    case fnGetToken:
        result = GetDelimitedToken(asText(0), QStringLiteral("|"), asInt(1));
        break;
    case fnCalcPercent: {
        // Four decimals apply when the argument is missing, zero or negative; a 2 is taken as it
        // stands.
        int decimals = 4;
        if (!empty(2)) {
            const int d = asInt(2);
            decimals = d > 0 ? d : 4;
        }
        const QString formula = asText(0);
        result = nvrExactValue(CalcDiscountFormula(formula, decimals, asMoney(1)));
        break;
    }
    case fnGetItemStandardCost: {
        // All three arguments are evaluated before the transaction starts, so an expression that
        // fails opens nothing.
        const QString itemNo = asText(0);
        const Currency quantity = asMoney(1);
        const int bomID = asInt(2);
        result = QVariant::fromValue(nvrStandardCost([&](TBOMUtilities& bom, TDateTime today) {
            // Exact: the cost of the quantity rounded once.
            if (bomID != -1)
                return bom.GetBOMStandardCost(bomID, today, quantity);
            // Both raw values carry four decimals, so their product is divided by 10000 once: cost
            // 2.5 and quantity 3 are 25000 and 30000, which gives 75000, or 7.5.
            return RawRatio({bom.GetItemStandardCost(itemNo, today).Raw(), quantity.Raw()}, {10000},
                            RoundingPolicy::BOMStandardCost);
        }));
        break;
    }
    case fnGetConvStandardCost: {
        const int conversionID = asInt(0);
        result = QVariant::fromValue(nvrStandardCost([&](TBOMUtilities& bom, TDateTime today) {
            return bom.GetConversionRatePerHour(conversionID, today);
        }));
        break;
    }
    case fnPembulatanTax: {
        const Currency amount = asMoney(0);
        const int places = asInt(1);
        const QString options = asText(2);
        // Without the "on" flag the amount comes back unchanged and the other two flags have no
        // effect.
        result = QVariant::fromValue(nvrFlagOn(options, nvrRoundOn)
                                         ? RoundAmount(places, nvrFlagOn(options, nvrRoundWholeUnits),
                                                       nvrFlagOn(options, nvrRoundUp), amount)
                                         : amount);
        break;
    }
    case fnGetStrMonth: {
        const int language = empty(2) ? -1 : asInt(2);
        const int month = asInt(0);
        // Only the lower-case "m" of the format count.
        const QString pattern(asText(1).count(u'm'), u'm');
        // From "dd mmmm yyyy" only "mmmm" is left; a text without a lower-case "m" gives an empty
        // pattern.
        result = FFuncLib->FormatMonthByPattern(month, pattern, language);
        break;
    }
    case fnGetAlphaNumeric:
        result = GetAlphaNumeric(asText(0));
        break;
    default: break;
    }
    return result;
}

// Plain ranges are compared instead of asking whether a character is a letter, so accented letters
// drop out too: "INV-07/É3" becomes "INV073".
QString GetAlphaNumeric(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (QChar c : text)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            result.append(c);
    return result;
}

void RegisterPrintedFormFunctions()
{
    std::shared_ptr<TNVRFunctionLibrary>& library = nvrRegistered();
    // A second call leaves the first library in place, so the engine does not get the functions
    // twice.
    if (library)
        return;
    library = std::make_shared<TNVRFunctionLibrary>();
    frxAddFunctionLibrary(library);
}

void UnregisterPrintedFormFunctions()
{
    std::shared_ptr<TNVRFunctionLibrary>& library = nvrRegistered();
    if (!library)
        return;
    // The engine is told first, while the pointer is still valid; only then is the reference here
    // given up. Registering afterwards creates a new library.
    frxRemoveFunctionLibrary(library.get());
    library.reset();
}
