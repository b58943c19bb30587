#pragma once
// A document number as the clerk types or pastes it: a single quote is never taken (numbers
// may not hold one) and the number keeps at most what its column holds.

#include <QtGui/QValidator>

class TDocumentNumberValidator : public QValidator {
public:
    explicit TDocumentNumberValidator(QObject* parent, int maxLength = 30) : QValidator(parent), FMaxLength(maxLength) {}
    State validate(QString& input, int& pos) const override;

private:
    int FMaxLength;
};
