#pragma once
// A document number as the clerk types or pastes it: a single quote is never taken (numbers
// may not hold one) and the number keeps at most what its column holds. And an amount or a
// quantity as typed with the program's separators.

#include "rtl/Currency.h"

#include <QtGui/QValidator>

// Text as the clerk types or pastes it with some characters left out, and at most maxLength
// characters kept.
class TLeftOutCharsValidator : public QValidator {
public:
    TLeftOutCharsValidator(QObject* parent, const QString& leftOut, int maxLength)
        : QValidator(parent), FLeftOut(leftOut), FMaxLength(maxLength) {}
    State validate(QString& input, int& pos) const override;

private:
    QString FLeftOut;
    int FMaxLength;
};

class TDocumentNumberValidator : public TLeftOutCharsValidator {
public:
    explicit TDocumentNumberValidator(QObject* parent, int maxLength = 30)
        : TLeftOutCharsValidator(parent, QStringLiteral("'"), maxLength) {}
};

// The typed text as a number (thousand separators left out); empty is 0. False when the text
// is no number.
bool TryParseTypedNumber(const QString& text, Currency& value);
