/*
 * Drops unwanted characters from a document number as it is typed, and separately turns a typed
 * amount into an exact currency value.
 */
#include "sales/NumberValidator.h"

#include "rtl/Format.h"

#include <algorithm>

QValidator::State TLeftOutCharsValidator::validate(QString& input, int& pos) const
{
    int before = 0;
    QString kept;
    for (int i = 0; i < input.size(); ++i) {
        if (FLeftOut.contains(input.at(i))) {
            if (i < pos)
                ++before;
            continue;
        }
        kept += input.at(i);
    }
    input = kept;
    if (input.size() > FMaxLength)
        input.truncate(FMaxLength);
    // The cursor moves back by the characters dropped before it: AB'C with the cursor at 4 becomes
    // ABC with the cursor at 3.
    pos = std::clamp(pos - before, 0, int(input.size()));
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
