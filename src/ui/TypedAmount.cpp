#include "ui/TypedAmount.h"

#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ShellText.h"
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

Currency ParseTypedAmount(const QString& text)
{
    const TFormatSettings& fs = FormatSettings();
    QString t = text.trimmed();
    // Thousands are grouped only as the settings group them: one to three digits, then groups
    // of three up to the decimal mark ("1,2,3" or "12,34" is no amount, not 123 or 1234).
    if (!fs.ThousandSeparator.isNull() && t.contains(fs.ThousandSeparator) && !GroupedRightly(t, fs))
        throw Exception(Format(ShellText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + text.trimmed() + QLatin1Char('\'')}));
    t.remove(fs.ThousandSeparator);
    t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    if (t.isEmpty())
        return Currency();
    Currency v;
    if (!Currency::TryFromString(t, v))
        throw Exception(Format(ShellText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + text.trimmed() + QLatin1Char('\'')}));
    return v;
}
