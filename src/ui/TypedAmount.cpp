#include "ui/TypedAmount.h"

#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "shell/ShellText.h"

Currency ParseTypedAmount(const QString& text)
{
    const TFormatSettings& fs = FormatSettings();
    QString t = text.trimmed();
    t.remove(fs.ThousandSeparator);
    t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    if (t.isEmpty())
        return Currency();
    Currency v;
    if (!Currency::TryFromString(t, v))
        throw Exception(Format(ShellText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + text.trimmed() + QLatin1Char('\'')}));
    return v;
}
