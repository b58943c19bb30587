/*
 * Builds the text lines of two master-data exports: counterparts as bare columns split by
 * semicolons, and items as quoted fields. In both, the caller fills the object's fields first,
 * then takes GetHeader once and GetRow per record. Cleaning comes before assembly, so the
 * separators in a line come from the code here and not from a name or address.
 */
#include "core/MasterTaxExport.h"

namespace TaxUnit {

namespace {

const QString ListSeparator = QStringLiteral(";");

// One field of an OB row: quoted, a backslash and a double quote escaped, on one line.
QString ItemField(const QString& text)
{
    return QLatin1Char('"') + TExportTax::QuotedText(text) + QLatin1Char('"');
}

} // namespace

// ---- counterpart list -----------------------------------------------------------------------

QString TExportLawanTransaction::GetHeader() const
{
    return QStringLiteral("NPWP Lawan Transaksi;Nama Lawan Transaksi;Alamat;Telepon;Kode Pos;NPWP/Paspor");
}

QString TExportLawanTransaction::Cut(const QString& text, int width)
{
    if (text.size() <= width)
        return text;
    // Width counts UTF-16 units and must be at least 1. With width 50 and a high surrogate at
    // index 49, 49 units are kept, so the pair is dropped whole.
    return text.left(text.at(width - 1).isHighSurrogate() ? width - 1 : width);
}

QString TExportLawanTransaction::GetRow() const
{
    const auto column = [](const QString& text) { return PlainText(text, ListSeparator); };
    const auto orDash = [&column](const QString& text) {
        // The dash is chosen after cleaning, so a text that PlainText reduces to nothing also
        // becomes "-".
        const QString v = column(text);
        return v.isEmpty() ? QStringLiteral("-") : v;
    };
    return QStringLiteral("%1;%2;%3;%4;%5;0")
        .arg(FTaxID, Cut(column(FPersonName), 50), Cut(column(FAddress), 255), orDash(FPhone), orDash(FZipCode));
}

// ---- OB -------------------------------------------------------------------------------------

QString TExportItem::GetHeader() const
{
    return Join({QStringLiteral("OB"), QStringLiteral("KODE_OBJEK"), QStringLiteral("NAMA"), QStringLiteral("HARGA_SATUAN")},
                true);
}

QString TExportItem::GetRow() const
{
    return ItemField(QStringLiteral("OB")) + FSeparator + ItemField(FItemCode) + FSeparator + ItemField(FPersonName) +
           FSeparator + ItemField(Amount(FUnitPrice)) + FSeparator;
}

} // namespace TaxUnit
