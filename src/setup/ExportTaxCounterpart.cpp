#include "setup/ExportTaxCounterpart.h"

QString TExportLawanTransaction::Clean(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        const QChar::Category category = c.category();
        // Every control character (the line feeds, tabs, form feeds and NUL among them) and the
        // Unicode line and paragraph separators would break the line for some reader.
        if (c == QLatin1Char(';') || category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
        // A column that starts with a double quote is read as a quoted one up to the next quote,
        // separators and line ends included: the file holds single quotes only.
        else if (c == QLatin1Char('"'))
            c = QLatin1Char('\'');
    }
    return result.trimmed();
}

QString TExportLawanTransaction::Cut(const QString& text, int width)
{
    if (text.size() <= width)
        return text;
    // A character of two halves is never cut in two.
    return text.left(text.at(width - 1).isHighSurrogate() ? width - 1 : width);
}

void TCounterpartTaxPart::SetAddress(const QString& part1, const QString& part2)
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
        .arg(Clean(FTaxID), Cut(Clean(FName), 50), Cut(Clean(FAddress), 255), Clean(FPhone),
             postal.isEmpty() ? QStringLiteral("-") : postal);
}
