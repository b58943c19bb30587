#include "sales/NumberValidator.h"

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
