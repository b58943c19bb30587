#pragma once
// The rows of output VAT in the e-invoice import file: one "FK" row per sales invoice (its tax
// invoice), optionally the "LT" row of its buyer, and one "OF" row per taxed line. Every
// amount is carried into the tax currency at the invoice's fiscal rate and worked exactly; the
// totals are rounded by the company's tax rounding and the last taxed line takes the rounding
// difference, so that the OF rows add up to the FK row.

#include "core/TaxData.h"
#include "core/TaxUnit.h"

#include <QtCore/QStringList>

namespace TaxUnit {

// The "LT" rows: the counterpart of a tax invoice with its address parts.
class TExportCustomer : public TExportTax {
public:
    QString GetHeader() const override;
    QString GetRow() const override;

    void SetPhone(const QString& v) { FPhone = v; }
    void SetZipCode(const QString& v) { FZipCode = v; }
    void SetCity(const QString& v) { FCity = v; }
    void SetStateProv(const QString& v) { FStateProv = v; }
    // Tax number, name, telephone, postal code, city, province and the tax address (the
    // ordinary address when both tax address lines are blank) of the person. With runQuery the
    // person is read by its ID; without, from the row `q` stands on (a person's row the caller
    // has just read, with the columns of LoadCustomerColumns()), and `q` is left open.
    void LoadCustomer(TIBSQL& q, int personID, bool runQuery = true);
    static QString LoadCustomerColumns();

protected:
    QString FPhone, FZipCode, FCity, FStateProv;
};

// How BuildInvoiceRows ended.
enum class TOutputTaxBuild {
    Written,      // the FK row and its OF rows
    NotExported,  // a buyer the file does not take, or no taxed line
    NoSubtotal,   // a cash discount over items (or an order) that add up to 0: nothing to share it by
    NoTaxDate,    // an invoice the file would take, but without a tax invoice date
    NotTaxNumber, // an invoice the file would take, but its number is not a tax invoice number
};

class TExportTaxOut : public TExportTax {
public:
    TExportTaxOut();

    QString GetHeader() const override;
    QString GetObjectHeader() const;
    QString GetCounterpartHeader() const;

    void SetInvoiceNo(const QString& v) { FInvoiceNo = v; }
    void SetIncludeCounterpartRow(bool v) { FIncludeCounterpartRow = v; }
    // The company's tax rounding the totals follow (set from the preferences at construction).
    TTaxData& TaxCalculator() { return FTaxCalculator; }

    // Reads the invoice, its lines, its down payments and, for a down payment drawn from a sales
    // order, the order's lines; gives the FK row in `row` (empty unless Written), the LT row in
    // CounterpartRow() and the OF rows in ObjectRows(). An invoice the file would take is given
    // no rows when its tax date is empty or its number is not a tax invoice number: the tax
    // office's application would read the one as 30/12/1899 and refuse the other.
    TOutputTaxBuild BuildInvoiceRows(TIBSQL& q, int arInvoiceID, QString& row);

    const QStringList& ObjectRows() const { return FObjectRows; }
    const QString& CounterpartRow() const { return FCounterpartRow; }

private:
    struct TObjectLine;
    struct TSource;
    TOutputTaxBuild BuildRows(TIBSQL& q, int arInvoiceID, QString& row);
    bool ReadLines(TIBSQL& q, const TSource& source, int keyID, bool order, std::vector<TObjectLine>& lines) const;

    QStringList FObjectRows;
    QString FCounterpartRow;
    bool FIncludeCounterpartRow = false;
    TExportCustomer FCounterpartBuilder;
    QString FInvoiceNo;
    TTaxData FTaxCalculator;
};

} // namespace TaxUnit
