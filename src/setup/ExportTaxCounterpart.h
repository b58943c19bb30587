#pragma once
// The counterpart list of the tax office's e-invoice import: one line per customer or vendor
// with its tax registration number, name, tax address, telephone and postal code, separated by
// semicolons. Every text is cleaned of the separator, of control characters and line breaks and
// of double quotes, so that a name or an address can never split or shift the columns of its
// line.

#include <QtCore/QString>

// What a person contributes to a line of the counterpart list: the telephone and the postal
// code. (The tax files' own row builders are TaxUnit::TExportTax and its kinds.)
class TCounterpartContact {
public:
    virtual ~TCounterpartContact() = default;
    void SetPhone(const QString& value) { FPhone = value; }
    void SetPostalCode(const QString& value) { FPostalCode = value; }
    virtual QString HeaderLine() const = 0;
    virtual QString RowLine() const = 0;

protected:
    QString FPhone, FPostalCode;
};

// The tax part of the line: the registration number, the name and the two address parts.
class TCounterpartTaxPart : public TCounterpartContact {
public:
    void SetTaxID(const QString& value) { FTaxID = value; }
    void SetPersonName(const QString& value) { FName = value; }
    void SetAddress(const QString& part1, const QString& part2);

protected:
    QString FTaxID, FName, FAddress;
};

class TExportLawanTransaction : public TCounterpartTaxPart {
public:
    QString HeaderLine() const override;
    // Tax ID; name (50 characters); address (255); telephone; postal code ("-" when empty); 0.
    QString RowLine() const override;
    // A text as it may stand in one column of the file.
    static QString Clean(const QString& text);
    // The text cut to a column's width.
    static QString Cut(const QString& text, int width);
};
