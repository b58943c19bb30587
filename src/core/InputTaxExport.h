#pragma once
// The rows of the tax files the purchase side writes: the "RM" rows of purchase returns for the
// e-invoice application, and the withholding slips of income tax article 23 (form "F113306")
// for the withholding-return application. Both take their values from the base builder.

#include "core/TaxUnit.h"

#include <QtCore/QStringList>

namespace TaxUnit {

// The "RM" rows of purchase returns: the returned invoice's tax number and date, and the
// return's own number, date and amounts.
class TExportTaxInReturn : public TExportTaxIn {
public:
    QString GetHeader() const override;
    QString GetRow() const override;
};

// One withholding slip: the income's kind picks the column group its gross, rate and withheld
// amount go into; a service with a code (kind 10 and above) goes into the first coded group.
class TExportPPh23 : public TExportTax {
public:
    TExportPPh23();

    QString GetHeader() const override;
    QString GetRow() const override;

    void SetSlipNumber(const QString& number) { FSlipNumber = number; }
    void SetRate(Currency rate) { FRate = rate; }
    void SetIncomeType(int type) { FIncomeType = type; }

    qint64 GetGrossColumn(int column) const;
    qint64 GetRateColumn(int column) const;
    qint64 GetWithheldColumn(int column) const;
    QString GetServiceCode() const;

private:
    bool IsSlipColumn(int column) const;

    QString FSlipNumber;
    Currency FRate;
    int FIncomeType = 0;
};

// Writes the rows, each followed by lineEnd, into the file (made anew); a file that cannot be
// written raises, naming it.
void WriteTaxFile(const QString& fileName, const QStringList& lines, const QString& lineEnd = QStringLiteral("\n"));

// How SaveTaxFile ended.
enum class TTaxFileWrite { Written, CannotCreate, CannotWrite };
// WriteTaxFile for a caller with messages of its own: the reason of a failure in `error`.
TTaxFileWrite SaveTaxFile(const QString& fileName, const QStringList& lines, QString& error,
                          const QString& lineEnd = QStringLiteral("\n"));

} // namespace TaxUnit
