#include "setup/ExportTaxCounterpart.h"

QString TExportLawanTransaction::Clean(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c == QLatin1Char(';') || c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return result.trimmed();
}

void TExportTax::SetAddress(const QString& part1, const QString& part2)
{
    const QString a = part1.trimmed(), b = part2.trimmed();
    FAddress = a.isEmpty() || b.isEmpty() ? QString(a + b) : QString(a + QLatin1Char(' ') + b);
}

QString TExportLawanTransaction::HeaderLine() const
{
    return QStringLiteral("NPWP Lawan Transaksi;Nama Lawan Transaksi;Alamat;Telepon;Kode Pos;NPWP/Paspor");
}

QString TExportLawanTransaction::RowLine() const
{
    const QString postal = Clean(FPostalCode);
    return QStringLiteral("%1;%2;%3;%4;%5;0")
        .arg(Clean(FTaxID), Clean(FName).left(50), Clean(FAddress).left(255), Clean(FPhone),
             postal.isEmpty() ? QStringLiteral("-") : postal);
}
