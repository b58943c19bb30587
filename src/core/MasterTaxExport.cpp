#include "core/MasterTaxExport.h"

namespace TaxUnit {

namespace {

const QString ListSeparator = QStringLiteral(";");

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
    return text.left(text.at(width - 1).isHighSurrogate() ? width - 1 : width);
}

QString TExportLawanTransaction::GetRow() const
{
    const auto column = [](const QString& text) { return PlainText(text, ListSeparator); };
    const auto orDash = [&column](const QString& text) {
        const QString v = column(text);
        return v.isEmpty() ? QStringLiteral("-") : v;
    };
    return QStringLiteral("%1;%2;%3;%4;%5;0")
        .arg(FTaxID, Cut(column(FPersonName), 50), Cut(column(FAddress), 255), orDash(FPhone), orDash(FZipCode));
}

} // namespace TaxUnit
