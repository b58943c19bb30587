/*
 * Holds the fields of one tax document, cleans them as they are set, and turns them into the rows
 * of the tax export. LoadPersonData fills in the counterpart; its tax type then decides the
 * transaction code, transaction kind and document kind, and the document kind decides which export
 * class yields a row. Order matters, because several setters write the same fields and the last
 * one wins: the tax number must be known before the tax type is applied, and SetTaxNumber and
 * SetDocumentType can then override what the type chose. The free functions at the end of the
 * chain tell the user why a document was left out.
 */
#include "core/TaxUnit.h"

#include "core/DocumentText.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QStringList>
#include <cstdlib>

namespace TaxUnit {

namespace {
// Stands for a counterpart without a tax number. SetTaxID stores it, and the tax type setters
// compare FTaxID with it as plain text.
const QString NoTaxID = QStringLiteral("000000000000000");
} // namespace

// Only ASCII letters and digits pass, so "010.000-23.12345678" becomes "0100002312345678".
QString TExportTax::LettersDigits(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            out += c;
    return out;
}

// Backslashes stay as they are, so a text that may hold some has to go through QuotedText.
QString TExportTax::QuoteEscape(const QString& text)
{
    QString out = text;
    out.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return out;
}

QString TExportTax::QuotedText(const QString& text)
{
    QString out = OneLine(text);
    // Backslashes are doubled before the quotes are escaped. The other way round, the backslash
    // put before a quote would itself be doubled and the quote would end the field early.
    out.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    return QuoteEscape(out);
}

QString TExportTax::Amount(Currency v)
{
    // Exact: the four decimals of the amount without trailing zeros, "." between.
    const qint64 raw = v.Raw();
    const qint64 whole = raw / 10000;
    qint64 fraction = std::llabs(raw % 10000);
    // The sign comes from the raw value, since the whole part of -0.5 is 0 and would lose it.
    QString text = QString::number(std::llabs(whole));
    if (raw < 0)
        text.prepend(QLatin1Char('-'));
    if (fraction != 0) {
        // Padding to four digits keeps the zeros after the point: 1.05 has the fraction 500, which
        // becomes "0500" and then "05". The loop below stops because a fraction other than 0 has a
        // digit that is not zero.
        QString f = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        text += QLatin1Char('.') + f;
    }
    return text;
}

// Punctuation is dropped and the length is not checked. The document kind is not worked out again,
// so this has to come before SetVendorTaxType or SetCustomerTaxType.
void TExportTax::SetTaxID(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    FTaxID = digits.isEmpty() ? NoTaxID : digits;
}

// A text of one field: a line break or another control character (a name or an address typed
// over several lines) would end the row in the middle, so each run of them stands as one blank.
QString TExportTax::OneLine(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool control = false;
    for (const QChar c : text) {
        // The control characters (line feeds, tabs and NUL among them, and the C1 ones such as
        // "next line") and the Unicode line and paragraph separators end a line for some reader.
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Separator_Line ||
            category == QChar::Separator_Paragraph) {
            // Only the first character of a run writes the blank, so a carriage return with its
            // line feed gives one. Ordinary blanks beside it are kept, and callers trim the ends
            // where that matters.
            if (!control)
                out += QLatin1Char(' ');
            control = true;
            continue;
        }
        control = false;
        out += c;
    }
    return out;
}

// Replaces what would disturb a row instead of quoting it, so the original text can't be
// recovered. With ";" as separator, each semicolon turns into a blank and each double quote into
// an apostrophe.
QString TExportTax::PlainText(const QString& text, const QString& separator)
{
    QString out = OneLine(text);
    for (QChar& c : out)
        if (separator.contains(c))
            c = QLatin1Char(' ');
        else if (c == QLatin1Char('"'))
            c = QLatin1Char('\'');
    return out.trimmed();
}

QString TExportTax::RowField(const QString& text, const QString& separator)
{
    const QString line = OneLine(text);
    // Comma, semicolon and double quote call for quoting whichever separator is passed. The text
    // Toko "A", B is written as "Toko ""A"", B".
    bool quote = line.contains(QLatin1Char('"')) || line.contains(QLatin1Char(',')) || line.contains(QLatin1Char(';'));
    for (const QChar c : separator)
        quote = quote || line.contains(c);
    if (!quote)
        return line;
    QString inner = line;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

// The escaping is settled when the name is set, so FQuoteText must have its value before this
// call. With it off, the name stays bare and RowField quotes it when the row is built.
void TExportTax::SetPersonName(const QString& text)
{
    FPersonName = FQuoteText ? QuotedText(text) : OneLine(text);
}

void TExportTax::SetAddress(const QString& first, const QString& second)
{
    QString a = first;
    if (!first.isEmpty())
        a += QLatin1Char(' ');
    // Trimming removes the blank left behind when the second part is empty, and it comes before
    // escaping so that it works on the address itself.
    a = OneLine(QString(a + second)).trimmed();
    FAddress = FQuoteText ? QuotedText(a) : a;
}

// With both parts given, the first two digits of the code become the transaction code: "010" gives
// "01". A code that doesn't start with two digits leaves the transaction code set by the tax type.
void TExportTax::SetTaxNumber(const QString& code, const QString& serial)
{
    if (!code.isEmpty() && !serial.isEmpty()) {
        FTaxCode = LettersDigits(code);
        FTaxSerial = LettersDigits(serial);
        if (FTaxCode.size() >= 2 && FTaxCode.at(0).isDigit() && FTaxCode.at(1).isDigit())
            FTransactionCode = FTaxCode.left(2);
        return;
    }
    // With one part missing, the whole number is kept as the serial. The empty FTaxCode makes
    // IsReplacement return 0, and the transaction code stays as it was.
    FTaxCode.clear();
    FTaxSerial = LettersDigits(code + serial);
}

// The second amount counts only when the first is zero and FIncludeLuxuryTax is on; otherwise a
// zero first amount gives a zero base.
void TExportTax::SetTaxBase(Currency first, Currency second)
{
    FTaxBase = first;
    if (first.Raw() == 0)
        FTaxBase = FIncludeLuxuryTax ? second : Currency();
}

// Replaces the document kind chosen by the tax type, so it has to run after LoadPersonData. Type 8
// gives kind 0, for which none of the rows is written; an unknown type changes nothing.
void TExportTax::SetDocumentType(int type)
{
    switch (type) {
    case 1: FDocumentKind = 1; break;
    case 2: FDocumentKind = 5; break;
    case 3:
    case 5: FDocumentKind = 3; break;
    case 4: FDocumentKind = 2; break;
    case 6: FDocumentKind = 8; break;
    case 7: FDocumentKind = 6; break;
    case 8: FDocumentKind = 0; break;
    default: break;
    }
}

void TExportTax::SetVendorTaxType(int type)
{
    FPersonTaxType = type;
    FIsInput = true;
    // FTaxID must already be set, because the document kind below depends on it.
    const bool noNumber = FTaxID == NoTaxID;
    struct Row {
        int Type;
        const char* Code;
        int Kind;
        int Document;   // -1: 1, or 0 without tax number; -5: 5, or 0 without
    };
    // A negative Document applies only to a vendor with a tax number: type 7 gives kind 5 with one
    // and 0 without. A positive one holds either way, as kind 2 does for type 3.
    static const Row rows[] = {{1, "01", 2, -1},  {2, "01", 3, -1},  {3, "10", 1, 2},   {4, "12", 1, 2},   {6, "11", 1, 2},
                               {7, "03", 2, -5},  {8, "04", 2, -1},  {9, "06", 2, -1},  {10, "09", 2, -1}, {11, "02", 3, -1},
                               {12, "03", 3, -5}, {13, "04", 3, -1}, {14, "06", 3, -1}, {15, "07", 3, -1}, {16, "08", 3, -1},
                               {17, "09", 3, -1}};
    for (const Row& r : rows)
        if (r.Type == type) {
            FTransactionCode = QString::fromLatin1(r.Code);
            FTransactionKind = r.Kind;
            FDocumentKind = r.Document >= 0 ? r.Document : (noNumber ? 0 : -r.Document);
            return;
        }
    // Types outside the table, such as 0 and 5, keep whatever transaction code was there before.
    FTransactionKind = 3;
    FDocumentKind = noNumber ? 0 : 1;
}

void TExportTax::SetCustomerTaxType(int type)
{
    FPersonTaxType = type;
    FIsInput = false;
    const bool noNumber = FTaxID == NoTaxID;
    const char* code = nullptr;
    switch (type) {
    case 0:
    case 1: code = "01"; break;
    case 2: code = "07"; break;
    case 3: code = "03"; break;
    case 4:
    case 9: code = "04"; break;
    case 5: code = "06"; break;
    case 6: code = "08"; break;
    case 7: code = "09"; break;
    case 8: code = "02"; break;
    case 10: code = "13"; break;
    case 11: code = "14"; break;
    case 12: code = "15"; break;
    default: break;
    }
    // A type without a code of its own leaves the earlier transaction code in place.
    if (code)
        FTransactionCode = QString::fromLatin1(code);
    // Types 0 to 9 give an ordinary tax invoice, or kind 0 without a tax number. Any other type
    // becomes kind 6, with or without a number, and so goes to the other documents.
    if (type >= 0 && type <= 9) {
        FTransactionKind = 5;
        FDocumentKind = noNumber ? 0 : 1;
    } else {
        FTransactionKind = 4;
        FDocumentKind = 6;
    }
}

void TExportTax::LoadPersonData(TIBSQL& q, int personID)
{
    ExecSQLValues(q, QStringLiteral("select p.TAX1EXEMPTIONNO, p.NAME, p.PERSONTYPE, p.NIK, p.TAXADDRESS1, p.TAXADDRESS2, "
                                    "p.TAXTYPE from PERSONDATA p where p.ID = ?"),
                  {personID});
    // An unknown person changes nothing, so a reused object would still hold the previous
    // counterpart.
    if (q.Eof()) {
        q.Close();
        return;
    }
    const QString taxNo = q.Fields(0).AsString();
    const QString name = q.Fields(1).AsString();
    // Null counts as 0, and person type 0 is a customer while any other value is a vendor.
    const int personType = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    const QString nik = q.Fields(3).AsString();
    const QString address1 = q.Fields(4).AsString(), address2 = q.Fields(5).AsString();
    const int taxType = q.Fields(6).IsNull() ? 0 : q.Fields(6).AsInteger();
    q.Close();
    // The values were copied before the query closed. The tax number goes first because the tax
    // type setter at the end reads it.
    SetTaxID(taxNo);
    SetPersonName(name);
    // A customer without a tax number is identified by the NIK inside the name field: NIK 123 and
    // name Budi give "123#NIK#NAMA#Budi". This second call replaces the plain name set above.
    if (personType == 0 && (taxNo.trimmed().isEmpty() || taxNo.trimmed() == NoTaxID))
        SetPersonName(nik + QStringLiteral("#NIK#NAMA#") + name);
    SetAddress(address1, address2);
    if (personType != 0)
        SetVendorTaxType(taxType);
    else
        SetCustomerTaxType(taxType);
}

QString TExportTax::GetTaxPeriodText() const
{
    // A period below 1 means none was given, so the month of the tax date is used; period 3 is
    // written "03". The year falls back separately, so a given period can stand beside a year
    // taken from the date.
    if (FTaxPeriod < 1)
        return FormatDateTime(QStringLiteral("mm"), FTaxDate);
    return QStringLiteral("%1").arg(FTaxPeriod, 2, 10, QLatin1Char('0'));
}

QString TExportTax::GetTaxYearText() const
{
    return FTaxYear < 1 ? FormatDateTime(QStringLiteral("yyyy"), FTaxDate) : QString::number(FTaxYear);
}

QString TExportTax::GetReferencePeriodText() const
{
    if (FReferencePeriod < 1)
        return FormatDateTime(QStringLiteral("mm"), FReferenceDate);
    return QStringLiteral("%1").arg(FReferencePeriod, 2, 10, QLatin1Char('0'));
}

QString TExportTax::GetReferenceYearText() const
{
    return FReferenceYear < 1 ? FormatDateTime(QStringLiteral("yyyy"), FReferenceDate) : QString::number(FReferenceYear);
}

// The tax office's form of a date, written by hand so that the session's date separator plays
// no part.
static QString DayMonthYear(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return QStringLiteral("%1/%2/%3").arg(d, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(y, 4, 10,
                                                                                                          QLatin1Char('0'));
}

QString TExportTax::GetTaxDateText() const
{
    return DayMonthYear(FTaxDate);
}

QString TExportTax::GetReferenceDateText() const
{
    return DayMonthYear(FReferenceDate);
}

// Only the day part counts, so a value of 0 or a bare time of day is no date.
bool TExportTax::IsDate(TDateTime date)
{
    return DateOf(date).Value() > 0;
}

// Takes 10 to 16 ASCII digits. LettersDigits lets letters through, so a serial holding one is
// turned down here.
bool TExportTax::IsTaxInvoiceSerial(const QString& serial)
{
    if (serial.size() < 10 || serial.size() > 16)
        return false;
    for (const QChar c : serial)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Returns the first reason that applies, with the date checked before the number; an empty text
// means that neither check keeps the invoice out.
QString InvoiceLeftOutReason(const TExportTax& row, const QString& invoiceNo, const QString& shownNumber)
{
    if (!row.HasTaxDate())
        return Format(DocumentText::EFAKTUR_NO_TAX_DATE.Text(), {invoiceNo});
    if (!row.HasTaxInvoiceNumber())
        return Format(DocumentText::EFAKTUR_NOT_TAX_NUMBER.Text(), {invoiceNo, shownNumber});
    return {};
}

// Checks the return's own date first, then the returned invoice's date, then the number, and
// reports only the first one that fails.
QString ReturnLeftOutReason(const TExportTax& row, const QString& returnNo, const QString& returnedInvoiceNo,
                            const QString& shownNumber)
{
    if (!row.HasReferenceDate())
        return Format(DocumentText::EFAKTUR_RETURN_NO_TAX_DATE.Text(), {returnNo});
    if (!row.HasTaxDate())
        return Format(DocumentText::EFAKTUR_RETURNED_NO_TAX_DATE.Text(), {returnNo, returnedInvoiceNo});
    if (!row.HasTaxInvoiceNumber())
        return Format(DocumentText::EFAKTUR_RETURN_NOT_TAX_NUMBER.Text(), {returnNo, shownNumber});
    return {};
}

QString TaxNumberText(const QString& code, const QString& serial)
{
    const QString c = code.trimmed(), s = serial.trimmed();
    // The dot appears only between two parts that are both filled: "010" and "123" give "010.123",
    // while a serial alone stays without a dot.
    return c.isEmpty() ? s : s.isEmpty() ? c : c + QLatin1Char('.') + s;
}

// The third character of the code is the replacement mark: "011" gives 1 and "010" gives 0. A
// shorter or empty code gives 0.
int TExportTax::IsReplacement() const
{
    return FTaxCode.size() >= 3 && FTaxCode.at(2) == QLatin1Char('1') ? 1 : 0;
}

Currency TExportTax::GetReportedTaxBase() const
{
    if (FTaxRate == Currency(1) || FTaxRate == Currency::FromString(QStringLiteral("1.1")) ||
        FTaxRate == Currency::FromString(QStringLiteral("1.2"))) {
        // One tenth, to four decimals ties to even, then whole units towards zero.
        const qint64 raw = FTaxBase.Raw();
        // Rounding to four decimals before the cut can change the result: 9.9995 has the raw value
        // 99995, its tenth rounds from 9999 to 10000, and the base reported is 1 instead of 0.
        qint64 tenth = raw / 10;
        const qint64 rest = raw % 10;
        if (std::llabs(rest) > 5 || (std::llabs(rest) == 5 && (tenth % 2 != 0)))
            tenth += raw < 0 ? -1 : 1;
        return Currency::FromRaw(tenth / 10000 * 10000);
    }
    return FTaxBase;
}

// Adds the surrounding quotes but escapes nothing, so free texts must arrive already escaped. With
// the trailing separator, A and B under ";" become "A";"B"; in the row.
QString TExportTax::Join(const QStringList& fields, bool trailingSeparator) const
{
    QStringList quoted;
    for (const QString& f : fields)
        quoted << QLatin1Char('"') + f + QLatin1Char('"');
    QString row = quoted.join(FSeparator);
    if (trailingSeparator)
        row += FSeparator;
    return row;
}

QString TExportTaxIn::GetHeader() const
{
    return Join({QStringLiteral("FM"), QStringLiteral("KD_JENIS_TRANSAKSI"), QStringLiteral("FG_PENGGANTI"),
                 QStringLiteral("NOMOR_FAKTUR"), QStringLiteral("MASA_PAJAK"), QStringLiteral("TAHUN_PAJAK"),
                 QStringLiteral("TANGGAL_FAKTUR"), QStringLiteral("NPWP"), QStringLiteral("NAMA"),
                 QStringLiteral("ALAMAT_LENGKAP"), QStringLiteral("JUMLAH_DPP"), QStringLiteral("JUMLAH_PPN"),
                 QStringLiteral("JUMLAH_PPNBM"), QStringLiteral("IS_CREDITABLE")},
                true);
}

// Reads the tax type kept by SetVendorTaxType: 1 and 3 to 10 are creditable, while 2 and anything
// above 10 are not.
int TExportTaxIn::IsCreditable() const
{
    return FPersonTaxType == 1 || (FPersonTaxType >= 3 && FPersonTaxType <= 10) ? 1 : 0;
}

QString TExportTaxIn::GetRow() const
{
    // Only document kind 1 is a tax invoice row; the other kinds return an empty string for the
    // caller to skip.
    if (FDocumentKind != 1)
        return {};
    return Join({QStringLiteral("FM"), FTransactionCode, QString::number(IsReplacement()), FTaxSerial, GetTaxPeriodText(),
                 GetTaxYearText(), GetTaxDateText(), FTaxID, FPersonName, FAddress, Amount(GetReportedTaxBase()),
                 Amount(FTaxAmount), Amount(FLuxuryTaxAmount), QString::number(IsCreditable())},
                true);
}

QString TExportTaxOutReturn::GetHeader() const
{
    return Join({QStringLiteral("RK"), QStringLiteral("NPWP"), QStringLiteral("NAMA"), QStringLiteral("KD_JENIS_TRANSAKSI"),
                 QStringLiteral("FG_PENGGANTI"), QStringLiteral("NOMOR_FAKTUR"), QStringLiteral("TANGGAL_FAKTUR"),
                 QStringLiteral("NOMOR_DOKUMEN_RETUR"), QStringLiteral("TANGGAL_RETUR"), QStringLiteral("MASA_PAJAK_RETUR"),
                 QStringLiteral("TAHUN_PAJAK_RETUR"), QStringLiteral("NILAI_RETUR_DPP"), QStringLiteral("NILAI_RETUR_PPN"),
                 QStringLiteral("NILAI_RETUR_PPNBM")},
                true);
}

QString TExportTaxOutReturn::GetRow() const
{
    if (FDocumentKind != 1)
        return {};
    // The tax fields describe the returned invoice and the reference fields the return itself, so
    // the row carries two dates, while the period and year are the return's.
    return Join({QStringLiteral("RK"), FTaxID, FPersonName, FTransactionCode, QString::number(IsReplacement()), FTaxSerial,
                 GetTaxDateText(), FReferenceNumber, GetReferenceDateText(), GetReferencePeriodText(),
                 GetReferenceYearText(), Amount(GetReportedTaxBase()), Amount(FTaxAmount), Amount(FLuxuryTaxAmount)},
                true);
}

} // namespace TaxUnit
