#pragma once
// A document number as the clerk types or pastes it: a single quote is never taken (numbers
// may not hold one) and the number keeps at most what its column holds. And an amount or a
// quantity as typed with the program's separators.

#include "rtl/Currency.h"

#include <QtGui/QValidator>

class TDocumentNumberValidator : public QValidator {
public:
    explicit TDocumentNumberValidator(QObject* parent, int maxLength = 30) : QValidator(parent), FMaxLength(maxLength) {}
    State validate(QString& input, int& pos) const override;

private:
    int FMaxLength;
};

// The typed text as a number (thousand separators left out); empty is 0. False when the text
// is no number.
bool TryParseTypedNumber(const QString& text, Currency& value);
