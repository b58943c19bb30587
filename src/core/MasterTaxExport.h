#pragma once
// The tax files of master data: the plain list of counterparts (customers and vendors) the
// e-invoice application takes as its address book, and the "OB" rows of the items it offers on
// an invoice.

#include "core/OutputTaxExport.h"

#include <QtCore/QStringList>

namespace TaxUnit {

// The counterpart list: one line per person, six columns separated by ";" whatever the
// separator, no quotes. Each text is made fit for an unquoted column: on one line, without ";"
// and without double quotes (single ones in their place), so no name or address can split or
// shift the columns of its line.
class TExportLawanTransaction : public TExportCustomer {
public:
    TExportLawanTransaction() { FQuoteText = false; }

    QString GetHeader() const override;
    // Tax number; name (50 characters); address (255); telephone and postal code ("-" when
    // empty); 0.
    QString GetRow() const override;
    // The text cut to a column's width; a character of two halves is never cut in two.
    static QString Cut(const QString& text, int width);
};

// The "OB" rows: an item's code, name and unit price. The code and the name are written with
// each double quote and each backslash escaped by a backslash (a name ending in a backslash
// would otherwise escape its closing quote) and on one line, so every row keeps its four fields.
class TExportItem : public TExportTax {
public:
    TExportItem() { FQuoteText = false; }

    QString GetHeader() const override;
    QString GetRow() const override;

    void SetItemCode(const QString& v) { FItemCode = v; }
    void SetUnitPrice(Currency v) { FUnitPrice = v; }

private:
    QString FItemCode;
    Currency FUnitPrice;
};

} // namespace TaxUnit
