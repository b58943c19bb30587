#include "ui/TypedAmount.h"

#include "core/ProjectResourceString.h"

#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"
#include <QtCore/QStringList>

namespace {

bool GroupedRightly(const QString& t, const TFormatSettings& fs)
{
    qsizetype end = t.indexOf(fs.DecimalSeparator);
    if (end < 0)
        end = t.size();
    if (t.indexOf(fs.ThousandSeparator, end) >= 0)
        return false;
    qsizetype i = 0;
    if (i < end && (t[i] == u'-' || t[i] == u'+'))
        ++i;
    const QStringList groups = t.mid(i, end - i).split(fs.ThousandSeparator);
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QString& digits = groups[g];
        if (digits.isEmpty() || (g == 0 ? digits.size() > 3 : digits.size() != 3))
            return false;
    }
    return true;
}

} // namespace

bool TryParseTypedAmount(const QString& text, Currency& out, bool& tooFine)
{
    const TFormatSettings& fs = FormatSettings();
    tooFine = false;
    QString t = text.trimmed();
    // Thousands are grouped only as the settings group them: one to three digits, then groups
    // of three up to the decimal mark ("1,2,3" or "12,34" is no amount, not 123 or 1234).
    if (!fs.ThousandSeparator.isNull() && t.contains(fs.ThousandSeparator) && !GroupedRightly(t, fs))
        return false;
    t.remove(fs.ThousandSeparator);
    t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    if (t.isEmpty()) {
        out = Currency();
        return true;
    }
    if (Currency::TryFromString(t, out))
        return true;
    // Digits after the point beyond the fourth: a number, but finer than an amount keeps.
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        Currency whole;
        const QString shortened = t.left(point + 5);
        const QString rest = t.mid(point + 5);
        bool digits = !rest.isEmpty(), zeros = true;
        for (const QChar c : rest) {
            digits = digits && c >= u'0' && c <= u'9';
            zeros = zeros && c == u'0';
        }
        if (digits && Currency::TryFromString(shortened, whole)) {
            // Zeros past the fourth decimal change nothing ("1,50000" is 1,5 exactly).
            if (zeros) {
                out = whole;
                return true;
            }
            tooFine = true;
        }
    }
    return false;
}

Currency ParseTypedAmount(const QString& text)
{
    Currency v;
    bool tooFine = false;
    if (TryParseTypedAmount(text, v, tooFine))
        return v;
    const QString typed = QLatin1Char('\'') + text.trimmed() + QLatin1Char('\'');
    if (tooFine)
        throw Exception(Format(ProjectResourceString::MSG_TOOMANYDECIMALS.Text(), {text.trimmed()}));
    throw Exception(Format(CommonText::MSG_NOTAVALIDVALUE.Text(), {typed}));
}
