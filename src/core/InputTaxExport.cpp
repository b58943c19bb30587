/*
 * Builds the header and data lines of two tax export files and writes finished lines to disk. Each
 * export class returns one header and, from the fields of the current document, one row; the two
 * must agree in number and order of columns, since nothing but position ties a value to its name.
 * The withholding export spreads a single slip over a wide row, where the income type decides
 * which column group receives the amounts. SaveTaxFile reports failure as a result with an error
 * text, and WriteTaxFile turns that result into an exception.
 */
#include "core/InputTaxExport.h"

#include "core/DocumentText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QSaveFile>

namespace TaxUnit {

// The 15 names stand in the same order as the values in GetRow; a column added to one has to be
// added to the other at the same place.
QString TExportTaxInReturn::GetHeader() const
{
    return Join({QStringLiteral("RM"), QStringLiteral("NPWP"), QStringLiteral("NAMA"), QStringLiteral("KD_JENIS_TRANSAKSI"),
                 QStringLiteral("FG_PENGGANTI"), QStringLiteral("NOMOR_FAKTUR"), QStringLiteral("TANGGAL_FAKTUR"),
                 QStringLiteral("IS_CREDITABLE"), QStringLiteral("NOMOR_DOKUMEN_RETUR"), QStringLiteral("TANGGAL_RETUR"),
                 QStringLiteral("MASA_PAJAK_RETUR"), QStringLiteral("TAHUN_PAJAK_RETUR"), QStringLiteral("NILAI_RETUR_DPP"),
                 QStringLiteral("NILAI_RETUR_PPN"), QStringLiteral("NILAI_RETUR_PPNBM")},
                true);
}

QString TExportTaxInReturn::GetRow() const
{
    // Any other kind of document yields an empty string instead of a row.
    if (FDocumentKind != 1)
        return {};
    return Join({QStringLiteral("RM"), FTaxID, FPersonName, FTransactionCode, QString::number(IsReplacement()), FTaxSerial,
                 GetTaxDateText(), QString::number(IsCreditable()), FReferenceNumber, GetReferenceDateText(),
                 GetReferencePeriodText(), GetReferenceYearText(), Amount(GetReportedTaxBase()), Amount(FTaxAmount),
                 Amount(FLuxuryTaxAmount)},
                true);
}

TExportPPh23::TExportPPh23()
{
    FQuoteText = false;
}

// The names add up to 77: 9 for the slip, 24 for the groups 1 to 8, 18 for 9 to 13, 24 for the six
// service groups and 2 totals. GetRow fills the same positions.
QString TExportPPh23::GetHeader() const
{
    QStringList names{QStringLiteral("Kode Form Bukti Potong"), QStringLiteral("Masa Pajak"), QStringLiteral("Tahun Pajak"),
                      QStringLiteral("Pembetulan"), QStringLiteral("NPWP WP yang Dipotong"),
                      QStringLiteral("Nama WP yang Dipotong"), QStringLiteral("Alamat WP yang Dipotong"),
                      QStringLiteral("Nomor Bukti Potong"), QStringLiteral("Tanggal Bukti Potong")};
    // The groups of the eight kinds of income; the sixth to eighth have two names each.
    static const char* const groupNames[] = {"1", "2", "3", "4", "5", "6a/", "6b/", "6c/"};
    // An empty entry marks a group with a single name; the other entries give the second name.
    static const char* const secondNames[] = {"", "", "", "", "", "6", "7", "8"};
    for (int k = 0; k < 8; ++k) {
        const QString first = QString::fromLatin1(groupNames[k]);
        const QString second = QString::fromLatin1(secondNames[k]);
        if (second.isEmpty()) {
            names << QStringLiteral("Nilai Bruto ") + first << QStringLiteral("Tarif ") + first
                  << QStringLiteral("PPh yang Dipotong ") + first;
        } else {
            // Each pair of names runs together into one column, such as "Nilai Bruto 6a/Nilai
            // Bruto 6", because + binds tighter than <<. The group therefore still adds three
            // columns, not six.
            names << QStringLiteral("Nilai Bruto ") + first + QStringLiteral("Nilai Bruto ") + second
                  << QStringLiteral("Tarif ") + first + QStringLiteral("Tarif ") + second
                  << QStringLiteral("PPh yang Dipotong ") + first + QStringLiteral("Nilai yang Dipotong ") + second;
        }
    }
    names << QStringLiteral("Nilai Bruto 9") << QStringLiteral("Tarif 9") << QStringLiteral("PPh yang Dipotong 9");
    for (int k = 10; k <= 12; ++k) {
        const QString n = QString::number(k);
        names << QStringLiteral("Nilai Bruto ") + n << QStringLiteral("Perkiraan Penghasilan Netto ") + n
              << QStringLiteral("Tarif ") + n << QStringLiteral("PPh yang Dipotong ") + n;
    }
    names << QStringLiteral("Nilai Bruto 13") << QStringLiteral("Tarif 13") << QStringLiteral("PPh yang Dipotong 13");
    for (int k = 1; k <= 6; ++k) {
        const QString n = QStringLiteral("6d") + QString::number(k);
        names << QStringLiteral("Kode Jasa ") + n + QStringLiteral(" PMK-244/PMK.03/2008") << QStringLiteral("Nilai Bruto ") + n
              << QStringLiteral("PPh ") + n << QStringLiteral("Nilai yang Dipotong ") + n;
    }
    names << QStringLiteral("Jumlah Nilai Bruto") << QStringLiteral("Jumlah PPh Yang Dipotong");
    return names.join(FSeparator);
}

// Columns 1 to 8 take the income type of the same number, and column 9 takes every type above 8.
// Type 3 fills column 3 only, type 40 fills column 9 only.
bool TExportPPh23::IsSlipColumn(int column) const
{
    return column == FIncomeType || (column > 8 && FIncomeType > 8);
}

qint64 TExportPPh23::GetGrossColumn(int column) const
{
    // The result is a whole number and the fraction is dropped, not rounded: a raw value of
    // 1234567 gives 123. Columns that do not belong to the slip show 0.
    return IsSlipColumn(column) ? FTaxBase.Raw() / 10000 : 0;
}

qint64 TExportPPh23::GetRateColumn(int column) const
{
    if (IsSlipColumn(column))
        return FRate.Raw() / 10000;
    // Columns 2 to 5 show 15 even when the slip is of another type; the remaining unused columns
    // show 0.
    return column >= 2 && column <= 5 ? 15 : 0;
}

qint64 TExportPPh23::GetWithheldColumn(int column) const
{
    return IsSlipColumn(column) ? FTaxAmount.Raw() / 10000 : 0;
}

QString TExportPPh23::GetServiceCode() const
{
    // The position in this table matters, not the code's own number: 24 stands after 31, for
    // instance. An entry inserted in the middle would shift the code of each income type behind
    // it.
    static const char* const codes[] = {"01",  "02", "03",  "03a", "03b", "03c", "04",  "05",  "07",  "08",  "09",
                                        "10",  "11", "12",  "13",  "14",  "15",  "16",  "17",  "17a", "18",  "18a",
                                        "18b", "18c", "19", "20",  "20a", "21",  "22",  "23",  "25",  "26",  "27",
                                        "27a", "27b", "28", "29",  "30",  "31",  "24",  "32",  "33",  "34",  "35",
                                        "36",  "37", "38",  "39",  "40",  "41",  "42",  "43",  "44",  "45",  "46",
                                        "47",  "48", "49",  "50",  "51",  "52",  "53"};
    constexpr int count = int(sizeof(codes) / sizeof(codes[0]));
    // Type 10 gives the first entry, 01, and type 40 the fourth, 03a. A type that is not a
    // multiple of 10, or lies past the end of the table, falls through to 00.
    if (FIncomeType >= 10 && FIncomeType % 10 == 0 && FIncomeType / 10 <= count)
        return QString::fromLatin1(codes[FIncomeType / 10 - 1]);
    return QStringLiteral("00");
}

QString TExportPPh23::GetRow() const
{
    // A name, an address or a slip number is written whole: one that holds the separator, a comma
    // or a quote is quoted the way the file's reader takes it, so the row keeps its 77 fields.
    QStringList f{QStringLiteral("F113306"), GetTaxPeriodText(), GetTaxYearText(), QStringLiteral("0"),
                  RowField(FTaxID, FSeparator), RowField(FPersonName, FSeparator), RowField(FAddress, FSeparator),
                  RowField(FSlipNumber, FSeparator), GetTaxDateText()};
    for (int k = 1; k <= 8; ++k)
        f << QString::number(GetGrossColumn(k)) << QString::number(GetRateColumn(k)) << QString::number(GetWithheldColumn(k));
    // Fields 34 to 51 belong to the groups 9 to 13 of the header. They stay empty but must be
    // present, or everything after them would move to the wrong column.
    for (int i = 34; i <= 51; ++i)
        f << QString();
    // The first service group, fields 52 to 55, carries the slip when its income type is above 8;
    // otherwise it holds 00 and zeros.
    f << GetServiceCode() << QString::number(GetGrossColumn(9)) << QString::number(GetRateColumn(9))
      << QString::number(GetWithheldColumn(9));
    // The other five service groups get fixed values, 20 fields up to number 75.
    for (int k = 2; k <= 6; ++k)
        f << QStringLiteral("00") << QStringLiteral("0") << QStringLiteral("2") << QStringLiteral("0");
    // A row holds one slip, so the totals are that slip's own amounts, cut to whole numbers like
    // the columns above.
    f << QString::number(FTaxBase.Raw() / 10000) << QString::number(FTaxAmount.Raw() / 10000);
    return f.join(FSeparator);
}

TTaxFileWrite SaveTaxFile(const QString& fileName, const QStringList& lines, QString& error, const QString& lineEnd)
{
    // Written under a name of its own and put in place once complete: a file that cannot be
    // written leaves neither a part of itself nor a changed earlier file behind. Unbuffered, so
    // that a write the disk takes only in part (full, or over the size the process may write) is
    // seen here: a buffered one is cut short at the commit without a word.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return TTaxFileWrite::CannotCreate;
    }
    // The last line gets a line end too. The text is encoded before writing because the check
    // below compares bytes, and a character may take more than one.
    const QByteArray text = (lines.join(lineEnd) + lineEnd).toUtf8();
    // The commit is tried only after the whole text was accepted. On a short write the function
    // returns without it, and QSaveFile then discards its temporary file.
    if (file.write(text) != text.size() || !file.commit()) {
        error = file.errorString();
        return TTaxFileWrite::CannotWrite;
    }
    return TTaxFileWrite::Written;
}

// For callers that cannot go on without the file: it returns only after a successful write, and
// both failures carry the file name and the system's error text.
void WriteTaxFile(const QString& fileName, const QStringList& lines, const QString& lineEnd)
{
    QString error;
    switch (SaveTaxFile(fileName, lines, error, lineEnd)) {
    case TTaxFileWrite::Written: return;
    case TTaxFileWrite::CannotCreate:
        throw EInOutError(Format(DocumentText::TAXFILE_CANNOT_CREATE.Text(), {fileName, error}));
    case TTaxFileWrite::CannotWrite:
        throw EInOutError(Format(DocumentText::TAXFILE_CANNOT_WRITE.Text(), {fileName, error}));
    }
}

} // namespace TaxUnit
