// The tax-file rows of the returns, each kind's header and rows for hand-worked cases: other
// documents and their returns for the e-invoice application, the withholding credits and the
// fixed assets of the annual return (rows without quotes that keep their field count and every
// text whole whatever it holds), and the base's shared forms (tax numbers, addresses, periods, dates, the reported
// base of the small rates).
#include "core/ReturnTaxExport.h"
#include "rtl/DateTime.h"
#include "support/TaxFileFields.h"

#include <gtest/gtest.h>

using namespace TaxUnit;
using testsupport::TaxFileFields;

namespace {

Currency RowAmount(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }

// A concrete row kind for the base's own rules.
class TPlainRow : public TExportTax {
public:
    QString GetHeader() const override { return {}; }
};

} // namespace

TEST(TaxRows, TheBaseNormalisesNumbersAddressesAndPeriods)
{
    TPlainRow r;
    r.SetTaxID(QStringLiteral("01.234.567.8-901.234"));
    EXPECT_EQ(r.TaxID(), QStringLiteral("012345678901234"));
    r.SetTaxID(QStringLiteral("-"));
    EXPECT_EQ(r.TaxID(), QStringLiteral("000000000000000"));
    r.SetTaxNumber(QStringLiteral("010"), QStringLiteral("000-26.12345678"));
    EXPECT_EQ(r.TaxCode(), QStringLiteral("010"));
    EXPECT_EQ(r.TaxSerial(), QStringLiteral("0002612345678"));
    EXPECT_EQ(r.TransactionCode(), QStringLiteral("01"));
    EXPECT_EQ(r.IsReplacement(), 0);
    r.SetTaxNumber(QStringLiteral("011"), QStringLiteral("1"));
    EXPECT_EQ(r.IsReplacement(), 1);
    r.SetTaxNumber(QString(), QStringLiteral("030.000-26.1"));
    EXPECT_EQ(r.TaxCode(), QString());
    EXPECT_EQ(r.TaxSerial(), QStringLiteral("030000261"));
    EXPECT_EQ(r.TransactionCode(), QStringLiteral("01"));
    r.SetAddress(QString(), QStringLiteral("  Jl. Baru  "));
    EXPECT_EQ(r.Address(), QStringLiteral("Jl. Baru"));
    r.SetAddress(QStringLiteral("Jl. Lama"), QString());
    EXPECT_EQ(r.Address(), QStringLiteral("Jl. Lama"));
    r.SetPersonName(QStringLiteral("PT \"Maju\""));
    EXPECT_EQ(r.PersonName(), QStringLiteral("PT \\\"Maju\\\""));
    r.SetTaxDate(EncodeDate(2026, 11, 5));
    EXPECT_EQ(r.GetTaxPeriodText(), QStringLiteral("11"));
    EXPECT_EQ(r.GetTaxYearText(), QStringLiteral("2026"));
    EXPECT_EQ(r.GetTaxDateText(), QStringLiteral("05/11/2026"));
    r.SetTaxPeriod(3);
    r.SetTaxYear(2015);
    EXPECT_EQ(r.GetTaxPeriodText(), QStringLiteral("03"));
    EXPECT_EQ(r.GetTaxYearText(), QStringLiteral("2015"));
    r.SetTaxBase(RowAmount("1234567.89"), Currency());
    r.SetTaxRate(RowAmount("1.1"));
    EXPECT_EQ(r.GetReportedTaxBase(), Currency(123456));
    r.SetTaxRate(Currency(11));
    EXPECT_EQ(r.GetReportedTaxBase(), RowAmount("1234567.89"));
    r.SetTaxBase(Currency(), Currency(500));
    EXPECT_EQ(r.TaxBase(), Currency(500));
    r.SetIncludeLuxuryTax(false);
    r.SetTaxBase(Currency(), Currency(500));
    EXPECT_EQ(r.TaxBase(), Currency());
}

// Other documents of a vendor (input, "DM") and a customer (output, "DK"), and their returns; a
// counterpart of document kind 0 or 1 gives no row.
TEST(TaxRows, OtherDocumentsAndTheirReturns)
{
    TExportOtherDocument header;
    header.SetSeparator(QStringLiteral(","));
    EXPECT_EQ(header.GetHeader(),
              QStringLiteral("\"DK_DM\",\"JENIS_TRANSACTION\",\"JENIS_DOKUMEN\",\"KD_JNS_TRANSAKSI\",\"FG_PENGGANTI\","
                             "\"NOMOR_DOK_LAIN_GANTI\",\"NOMOR_DOK_LAIN\",\"TANGGAL_DOK_LAIN\",\"MASA_PAJAK\",\"TAHUN_PAJAK\","
                             "\"NPWP\",\"NAMA\",\"ALAMAT_LENGKAP\",\"JUMLAH_DPP\",\"JUMLAH_PPN\",\"JUMLAH_PPNBM\",\"KETERANGAN\","));
    TExportOtherDocumentReturn returnHeader;
    returnHeader.SetSeparator(QStringLiteral(","));
    EXPECT_EQ(returnHeader.GetHeader(),
              QStringLiteral("\"RDK_RDM\",\"JENIS_TRANSAKSI\",\"KD_JNS_TRANSAKSI\",\"NOMOR_DOK_RETUR\",\"TANGGAL_RETUR\","
                             "\"MASA_PAJAK\",\"TAHUN_PAJAK\",\"NOMOR_DOK_LAIN\",\"NPWP\",\"NAMA\",\"NILAI_RETUR_DPP\","
                             "\"NILAI_RETUR_PPN\",\"NILAI_RETUR_PPNBM\","));
    struct Case {
        const char* Name;
        bool Vendor;
        int TaxType;
        const char* Row;
        const char* ReturnRow;
    };
    const Case cases[] = {
        {"vendor of type 3 (import)", true, 3,
         "\"DM\",\"1\",\"2\",\"10\",\"0\",\"\",\"PIB0001\",\"15/03/2026\",\"03\",\"2026\",\"012345678901234\",\"PT Impor\","
         "\"Jl. Pelabuhan\",\"1000000\",\"100000\",\"0\",\"\",",
         "\"RDM\",\"1\",\"10\",\"RET01\",\"02/04/2026\",\"04\",\"2026\",\"PIB0001\",\"012345678901234\",\"PT Impor\","
         "\"1000000\",\"100000\",\"0\","},
        {"customer of type 10", false, 10,
         "\"DK\",\"4\",\"6\",\"13\",\"0\",\"\",\"PIB0001\",\"15/03/2026\",\"03\",\"2026\",\"012345678901234\",\"PT Impor\","
         "\"Jl. Pelabuhan\",\"1000000\",\"100000\",\"0\",\"\",",
         "\"RDK\",\"4\",\"13\",\"RET01\",\"02/04/2026\",\"04\",\"2026\",\"PIB0001\",\"012345678901234\",\"PT Impor\","
         "\"1000000\",\"100000\",\"0\","},
        {"customer of type 1: a tax invoice, no row", false, 1, "", ""},
        {"vendor of type 1: a tax invoice, no row", true, 1, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto fill = [&](TExportTax& r) {
            r.SetSeparator(QStringLiteral(","));
            r.SetTaxID(QStringLiteral("01.234.567.8-901.234"));
            r.SetPersonName(QStringLiteral("PT Impor"));
            r.SetAddress(QStringLiteral("Jl. Pelabuhan"), QString());
            if (c.Vendor)
                r.SetVendorTaxType(c.TaxType);
            else
                r.SetCustomerTaxType(c.TaxType);
            r.SetTaxNumber(QString(), QStringLiteral("PIB-0001"));
            r.SetTaxDate(EncodeDate(2026, 3, 15));
            r.SetReferenceNumber(QStringLiteral("RET/01"));
            r.SetReferenceDate(EncodeDate(2026, 4, 2));
            r.SetTaxBase(Currency(1000000), Currency());
            r.SetTaxRate(Currency(10));
            r.SetTaxAmount(Currency(100000));
            r.SetLuxuryTaxAmount(Currency());
        };
        TExportOtherDocument document;
        fill(document);
        EXPECT_EQ(document.GetRow(), QString::fromLatin1(c.Row));
        TExportOtherDocumentReturn returned;
        fill(returned);
        EXPECT_EQ(returned.GetRow(), QString::fromLatin1(c.ReturnRow));
    }
}

// The withholding credits of the annual return: the kind of income from its code or its name;
// a withholder's name and address holding the separator, a comma, quotes and line breaks are
// read back whole (a line break as a blank) from a row of fourteen fields, as many as its
// header's; a text without any of them stands as it is.
TEST(TaxRows, WithholdingCreditsOfTheAnnualReturn)
{
    TExportTax1771 r;
    r.SetSeparator(QStringLiteral(";"));
    EXPECT_EQ(r.GetHeader().split(u';').size(), 14);
    struct Kind {
        const char* Name;
        int Kind;
    };
    for (const Kind& k : {Kind{"Dividen", 1}, Kind{"  bunga koperasi  ", 5}, Kind{"Bunga", 2}, Kind{"Bunga Bank", 6},
                          Kind{"Royalti", 3}, Kind{"Hadiah undian", 4}, Kind{"Sewa gedung", 7}, Kind{"Jasa", 6}}) {
        r.SetIncomeName(QString::fromLatin1(k.Name));
        EXPECT_EQ(r.IncomeKind(), k.Kind) << k.Name;
    }
    for (const auto& [code, kind] : std::initializer_list<std::pair<int, int>>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 7}, {9, 6}}) {
        r.SetIncomeKind(code);
        EXPECT_EQ(r.IncomeKind(), kind) << code;
    }
    r.SetIncomeKind(2);
    r.SetTaxNumber(QString(), QStringLiteral("BP-7"));
    r.SetTaxBase(RowAmount("1000000.75"), Currency());
    r.SetTaxAmount(RowAmount("150000.11"));
    r.SetTaxDate(EncodeDate(2026, 3, 10));
    r.SetTaxID(QStringLiteral("02.000.111.2-333.000"));
    r.SetPersonName(QStringLiteral("Bank \"Maju; Jaya\", Tbk\r\nCabang"));
    r.SetAddress(QStringLiteral("Jl. A;B"), QStringLiteral("Jakarta"));
    bool closed = false;
    const QStringList f = TaxFileFields(r.GetRow(), QLatin1Char(';'), &closed);
    EXPECT_TRUE(closed) << r.GetRow().toStdString();
    ASSERT_EQ(f.size(), 14) << r.GetRow().toStdString();
    EXPECT_EQ(f.mid(0, 10), (QStringList{QStringLiteral("23"), QStringLiteral("2"), QStringLiteral("BP7"), QStringLiteral("2"),
                                         QStringLiteral("1000000"), QStringLiteral("150000"), QStringLiteral("10/03/2026"),
                                         QStringLiteral("020001112333000"), QStringLiteral("Bank \"Maju; Jaya\", Tbk Cabang"),
                                         QStringLiteral("Jl. A;B Jakarta")}));
    EXPECT_EQ(f.mid(10), (QStringList{QString(), QString(), QString(), QString()}));
    EXPECT_FALSE(r.GetRow().contains(u'\n'));
    // A plain name and address stand without quotes.
    r.SetPersonName(QStringLiteral("PT Maju Jaya"));
    r.SetAddress(QStringLiteral("Jl. Sudirman 1"), QStringLiteral("Jakarta"));
    EXPECT_EQ(r.GetRow(), QStringLiteral("23;2;BP7;2;1000000;150000;10/03/2026;020001112333000;PT Maju Jaya;Jl. Sudirman 1 Jakarta;;;;"));
}

// The fixed assets of the annual return: a note on one line, each run of line breaks one blank
// however they pair; a note with the separator or quotes read back whole.
TEST(TaxRows, FixedAssetsOfTheAnnualReturn)
{
    TExportAsset1771 r;
    r.SetSeparator(QStringLiteral(";"));
    EXPECT_EQ(r.GetHeader().split(u';').size(), 12);
    for (const auto& [method, kind] : std::initializer_list<std::pair<int, int>>{{10, 7}, {11, 1}, {12, 2}, {13, 3}, {99, 3}}) {
        r.SetDepreciationMethod(method);
        EXPECT_EQ(r.DepreciationKind(), kind) << method;
    }
    r.SetAssetNote(QStringLiteral(" \r\n "));
    EXPECT_EQ(r.AssetNote(), QStringLiteral("-"));
    r.SetTaxPeriod(12);
    r.SetTaxYear(2026);
    r.SetPersonName(QStringLiteral("Mobil boks"));
    r.SetAssetGroup(1);
    r.SetReferenceDate(EncodeDate(2022, 3, 10));
    r.SetDepreciationMethod(11);
    r.SetTaxBase(RowAmount("120000000.5"), Currency());
    r.SetTaxAmount(RowAmount("30000000.9"));
    r.SetResidualValue(RowAmount("45000000.99"));
    r.SetAssetNote(QStringLiteral("Mobil boks\r\nL 300"));
    EXPECT_EQ(r.GetRow(), QStringLiteral("1;11;111;1111;03;2022;1;0;120000000;45000000;30000000;Mobil boks L 300"));
    struct Note {
        const char* Typed;
        const char* Stored;
    };
    for (const Note& n : {Note{"Mobil\r\n\r\nboks", "Mobil boks"}, Note{"Mobil\n\rboks", "Mobil boks"},
                          Note{"Mobil\nboks", "Mobil boks"}, Note{"  Mobil boks \r\n", "Mobil boks"}}) {
        r.SetAssetNote(QString::fromLatin1(n.Typed));
        EXPECT_EQ(r.AssetNote(), QString::fromLatin1(n.Stored)) << n.Typed;
    }
    r.SetAssetNote(QStringLiteral("Mobil boks;\r\nL 300 \"baru\""));
    bool closed = false;
    const QStringList f = TaxFileFields(r.GetRow(), QLatin1Char(';'), &closed);
    EXPECT_TRUE(closed) << r.GetRow().toStdString();
    ASSERT_EQ(f.size(), 12) << r.GetRow().toStdString();
    EXPECT_EQ(f[11], QStringLiteral("Mobil boks; L 300 \"baru\""));
}
