/*
 * Builds the header and data lines for other tax documents, their returns, withheld income tax
 * slips and fixed assets, from fields that the setters here and in TExportTax have filled
 * beforehand. The two document classes go through Join, which puts every field between double
 * quotes; the two 1771 classes join bare fields and leave RowField to quote a text that needs it.
 * Each GetRow must list its fields in the order of its GetHeader, since position alone ties a
 * value to its column.
 */
#include "core/ReturnTaxExport.h"

#include <QtCore/QStringList>

namespace TaxUnit {

namespace {

// Decimals are cut, not rounded: 1500.75 is written as 1500.
QString Whole(Currency v)
{
    return QString::number(v.Trunc());
}

} // namespace

QString TExportOtherDocument::GetHeader() const
{
    return Join({QStringLiteral("DK_DM"), QStringLiteral("JENIS_TRANSACTION"), QStringLiteral("JENIS_DOKUMEN"),
                 QStringLiteral("KD_JNS_TRANSAKSI"), QStringLiteral("FG_PENGGANTI"), QStringLiteral("NOMOR_DOK_LAIN_GANTI"),
                 QStringLiteral("NOMOR_DOK_LAIN"), QStringLiteral("TANGGAL_DOK_LAIN"), QStringLiteral("MASA_PAJAK"),
                 QStringLiteral("TAHUN_PAJAK"), QStringLiteral("NPWP"), QStringLiteral("NAMA"), QStringLiteral("ALAMAT_LENGKAP"),
                 QStringLiteral("JUMLAH_DPP"), QStringLiteral("JUMLAH_PPN"), QStringLiteral("JUMLAH_PPNBM"),
                 QStringLiteral("KETERANGAN")},
                true);
}

QString TExportOtherDocument::GetRow() const
{
    // Kinds 0 and 1 give an empty string, which the caller has to skip. Kind 1 belongs to the tax
    // invoice rows, and kind 0 is what the tax type setters give a counterpart without a tax
    // number.
    if (FDocumentKind <= 1)
        return {};
    // The empty strings hold the place of columns that carry no value here; dropping one would
    // shift the fields after it.
    return Join({FIsInput ? QStringLiteral("DM") : QStringLiteral("DK"), QString::number(FTransactionKind),
                 QString::number(FDocumentKind), FTransactionCode, QStringLiteral("0"), QString(), FTaxSerial,
                 GetTaxDateText(), GetTaxPeriodText(), GetTaxYearText(), FTaxID, FPersonName, FAddress,
                 Amount(GetReportedTaxBase()), Amount(FTaxAmount), Amount(FLuxuryTaxAmount), QString()},
                true);
}

QString TExportOtherDocumentReturn::GetHeader() const
{
    return Join({QStringLiteral("RDK_RDM"), QStringLiteral("JENIS_TRANSAKSI"), QStringLiteral("KD_JNS_TRANSAKSI"),
                 QStringLiteral("NOMOR_DOK_RETUR"), QStringLiteral("TANGGAL_RETUR"), QStringLiteral("MASA_PAJAK"),
                 QStringLiteral("TAHUN_PAJAK"), QStringLiteral("NOMOR_DOK_LAIN"), QStringLiteral("NPWP"), QStringLiteral("NAMA"),
                 QStringLiteral("NILAI_RETUR_DPP"), QStringLiteral("NILAI_RETUR_PPN"), QStringLiteral("NILAI_RETUR_PPNBM")},
                true);
}

QString TExportOtherDocumentReturn::GetRow() const
{
    if (FDocumentKind <= 1)
        return {};
    // The period is the return document's, the year the tax side's.
    return Join({FIsInput ? QStringLiteral("RDM") : QStringLiteral("RDK"), QString::number(FTransactionKind),
                 FTransactionCode, FReferenceNumber, GetReferenceDateText(), GetReferencePeriodText(), GetTaxYearText(),
                 FTaxSerial, FTaxID, FPersonName, Amount(GetReportedTaxBase()), Amount(FTaxAmount), Amount(FLuxuryTaxAmount)},
                true);
}

QString TExportTax1771::GetHeader() const
{
    return QStringLiteral("Jenis PPh yang dipotong;Cara pembayaran;Nomor bukti potong/pungut;Jenis penghasilan;Objek "
                          "pemotongan/ pemungutan;PPh yang dipotong/ dipungut;Tgl bukti potong/pungut;NPWP pemotong/ "
                          "pemungut;Nama pemotong/ pemungut;Alamat pemotong/ pemungut;Kode MAP/ iuran pembayaran;NTPP;"
                          "Jumlah pembayaran;Tanggal setor");
}

// FTaxBase is the gross amount and FTaxAmount the tax withheld. The four empty fields at the end
// keep the row at the header's 14 columns. The header has its semicolons written in, so the two
// lines match only while FSeparator is a semicolon.
QString TExportTax1771::GetRow() const
{
    QStringList f{QStringLiteral("23"),    QStringLiteral("2"),  RowField(FTaxSerial), QString::number(FTransactionKind),
                  Whole(FTaxBase),         Whole(FTaxAmount),    GetTaxDateText(),     RowField(FTaxID),
                  RowField(FPersonName),   RowField(FAddress),   QString(),            QString(),
                  QString(),               QString()};
    return f.join(FSeparator);
}

// The kind shares FTransactionKind with the vendor and customer tax type setters, so this has to
// run after LoadPersonData, or the person's tax type replaces it.
void TExportTax1771::SetIncomeKind(int code)
{
    FTransactionKind = code >= 1 && code <= 4 ? code : code == 5 ? 7 : 6;
}

// The later of this call and SetIncomeKind decides the kind; only the name can lead to kind 5
// here.
void TExportTax1771::SetIncomeName(const QString& name)
{
    FIncomeName = name;
    // Dividend, interest and royalty must match the whole name, the others only a part of it.
    // "Bunga simpanan koperasi" gives 5 and " bunga " gives 2, but "Bunga deposito" falls through
    // to 6.
    const QString n = name.trimmed().toUpper();
    if (n == QLatin1String("DIVIDEN"))
        FTransactionKind = 1;
    else if (n.contains(QLatin1String("BUNGA")) && n.contains(QLatin1String("KOPERASI")))
        FTransactionKind = 5;
    else if (n == QLatin1String("BUNGA"))
        FTransactionKind = 2;
    else if (n == QLatin1String("ROYALTI"))
        FTransactionKind = 3;
    else if (n.contains(QLatin1String("HADIAH")))
        FTransactionKind = 4;
    else if (n.contains(QLatin1String("SEWA")))
        FTransactionKind = 7;
    else
        FTransactionKind = 6;
}

QString TExportAsset1771::GetHeader() const
{
    return QStringLiteral("Jenis Harta;kelompok Harta;Jenis Usaha;Nama Harta;Bln Perolehan;Thn Perolehan;Jenis Penyusutan "
                          "Komersial;Jenis Penyusutan Fiskal;Harga Perolehan;Nilai Sisa Buku;Penyusutan fiskal tahun ini;"
                          "Keterangan nama harta");
}

QString TExportAsset1771::GetRow() const
{
    // The four leading codes grow from the group number: group 2 gives 2, 21, 211 and 2111.
    const QString group = QString::number(FAssetGroup);
    QStringList f{group,
                  group + QLatin1Char('1'),
                  group + QStringLiteral("11"),
                  group + QStringLiteral("111"),
                  GetReferencePeriodText(),
                  GetReferenceYearText(),
                  QString::number(FDepreciationKind),
                  QString::number(FFiscalDepreciationKind),
                  Whole(FTaxBase),
                  Whole(FResidualValue),
                  Whole(FTaxAmount),
                  RowField(FAssetNote)};
    return f.join(FSeparator);
}

// An unlisted method keeps the earlier kind, so an object reused for the next asset would carry
// over the previous asset's kind.
void TExportAsset1771::SetDepreciationMethod(int method)
{
    switch (method) {
    case 10: FDepreciationKind = 7; break;
    case 11: FDepreciationKind = 1; break;
    case 12: FDepreciationKind = 2; break;
    case 13: FDepreciationKind = 3; break;
    default: break;
    }
}

void TExportAsset1771::SetAssetNote(const QString& note)
{
    // Line breaks become blanks before trimming, so a note made only of line breaks ends as "-".
    // Quoting waits until GetRow.
    const QString text = OneLine(note).trimmed();
    FAssetNote = text.isEmpty() ? QStringLiteral("-") : text;
}

} // namespace TaxUnit
