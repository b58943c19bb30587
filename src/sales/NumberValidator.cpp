#include "sales/NumberValidator.h"

#include "rtl/Format.h"

#include <algorithm>

QValidator::State TDocumentNumberValidator::validate(QString& input, int& pos) const
{
    const int quotesBefore = int(input.left(pos).count(QLatin1Char('\'')));
    input.remove(QLatin1Char('\''));
    if (input.size() > FMaxLength)
        input.truncate(FMaxLength);
    pos = std::clamp(pos - quotesBefore, 0, int(input.size()));
    return Acceptable;
}

bool TryParseTypedNumber(const QString& text, Currency& value)
{
    const TFormatSettings& fs = FormatSettings();
    QString t = text.trimmed();
    t.remove(fs.ThousandSeparator);
    t.replace(fs.DecimalSeparator, QLatin1Char('.'));
    if (t.isEmpty()) {
        value = Currency();
        return true;
    }
    return Currency::TryFromString(t, value);
}
