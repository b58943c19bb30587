#pragma once
// The rows the tax returns write besides the tax invoices: other documents that stand as tax
// invoices ("DK" of a customer, "DM" of a vendor) and their returns ("RDK", "RDM") for the
// e-invoice application, and two attachments of the annual corporate return: the income tax
// others withheld (a credit of the return) and the fixed assets with their fiscal depreciation.
// The attachments' fields stand without quotes, but for a text holding the separator, a comma or
// a double quote: that one is written whole between double quotes (each double quote inside
// doubled), as the return application reads it, and every text keeps to the row's line, so that
// each row keeps its field count.

#include "core/TaxUnit.h"

namespace TaxUnit {

// "DK_DM": an other document of a counterpart whose document kind is above 1.
class TExportOtherDocument : public TExportTax {
public:
    QString GetHeader() const override;
    QString GetRow() const override;
};

// "RDK_RDM": the return of such a document.
class TExportOtherDocumentReturn : public TExportTax {
public:
    QString GetHeader() const override;
    QString GetRow() const override;
};

// A slip of income tax withheld by another: kind of income (from its code or its name), slip
// number, gross and withheld amount in whole units, date and the withholder.
class TExportTax1771 : public TExportTax {
public:
    TExportTax1771() { FQuoteText = false; }
    QString GetHeader() const override;
    QString GetRow() const override;
    // Codes 1 to 4 are their own kinds, 5 is kind 7 (rent), any other kind 6.
    void SetIncomeKind(int code);
    void SetIncomeName(const QString& name);
    const QString& IncomeName() const { return FIncomeName; }
    int IncomeKind() const { return FTransactionKind; }

private:
    QString FIncomeName;
};

// A fiscal fixed asset: its group, acquisition month and year (the reference date), commercial
// and fiscal depreciation kinds, cost, fiscal book value and the year's fiscal depreciation.
class TExportAsset1771 : public TExportTax {
public:
    TExportAsset1771() { FQuoteText = false; }
    QString GetHeader() const override;
    QString GetRow() const override;
    void SetAssetGroup(int group) { FAssetGroup = group; }
    void SetResidualValue(Currency v) { FResidualValue = v; }
    // Method 10 (not depreciated) gives 7, 11 gives 1, 12 gives 2, 13 gives 3; any
    // other method leaves the kind as it was.
    void SetDepreciationMethod(int method);
    // On one line (each run of line breaks one blank, however they pair), trimmed; "-" when
    // nothing is left.
    void SetAssetNote(const QString& note);
    int DepreciationKind() const { return FDepreciationKind; }
    const QString& AssetNote() const { return FAssetNote; }

private:
    int FAssetGroup = 0;
    int FFiscalDepreciationKind = 0;
    int FDepreciationKind = 0;
    Currency FResidualValue;
    QString FAssetNote;
};

} // namespace TaxUnit
