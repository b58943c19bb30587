#pragma once
// The check of a tax-code text (one character per tax code) against the codes that exist,
// before it is stored: the first unknown character is named and its position kept.

#include <QtCore/QString>
#include <functional>

class TIBSQL;

class TCheckTax {
public:
    TCheckTax() = default;
    virtual ~TCheckTax() = default;

    // 1-based position of the first character the last check found invalid; 0 when none.
    int InvalidPos = 0;
    // Fired just before the error is raised.
    std::function<void(TCheckTax* sender)> OnInvalid;

    // Raises "'X' is invalid for tax code" for the first character that is no valid code.
    void Validate(TIBSQL& q, const QString& text);

protected:
    virtual QString GetValidCodes(TIBSQL& q) = 0;
};

// The valid codes are those of table TAX, in the order the rows come.
class TCheckTaxItem : public TCheckTax {
protected:
    QString GetValidCodes(TIBSQL& q) override;
};
