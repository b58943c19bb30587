/*
 * Turns one saved sales invoice into delimited rows for a tax file: an FK row of totals, an OF row
 * per item line and, on request, an LT row for the buyer. BuildInvoiceRows wraps BuildRows, which
 * reads the invoice, works its lines into the tax currency through ReadLines, rounds the totals
 * and formats the rows. One statement object serves all the reads, so each result is copied out
 * and closed before the next query. The FK row goes out through the argument, the others stay in
 * members, and a result other than Written leaves them all empty.
 */
#include "core/OutputTaxExport.h"

#include "core/ExactAmount.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"

#include <vector>

namespace TaxUnit {

namespace {

// Shared by the RawRatio calls here; document totals are rounded separately, by the tax
// calculator.
constexpr TRounding Figure = RoundingPolicy::TaxFileFigure;

// Null reads as zero, so a missing rate, price or discount needs no test of its own in the sums.
Currency Cur(const TIBSQL& q, const char* name)
{
    const TIBSQLField& f = q.FieldByName(QString::fromLatin1(name));
    return f.IsNull() ? Currency() : f.AsCurrency();
}

QString Text(const TIBSQL& q, const char* name)
{
    return q.FieldByName(QString::fromLatin1(name)).AsString();
}

int Int(const TIBSQL& q, const char* name)
{
    const TIBSQLField& f = q.FieldByName(QString::fromLatin1(name));
    return f.IsNull() ? 0 : f.AsInteger();
}

// The rates whose tax base is reported as one tenth, and the rates that take the ten-times rule.
bool TenthRate(Currency rate)
{
    return rate == Currency(1) || rate == Currency::FromString(QStringLiteral("1.1")) ||
           rate == Currency::FromString(QStringLiteral("1.2"));
}

bool TenTimesRate(Currency rate)
{
    return rate == Currency(10) || TenthRate(rate);
}

// Works on the raw scaled value, so the scale carries through: 1,000,000 gives 100,000.
Currency Tenth(Currency v)
{
    return RawRatio({v.Raw()}, {10}, Figure);
}

// Drops the fraction after the division, so 12,345 gives 1,234. The FK totals use this; the OF
// rows keep the fraction through Tenth.
Currency TenthWhole(Currency v)
{
    return Currency(Tenth(v).Trunc());
}

// Both factors carry the currency scale, so one scale is divided out along with the 100: 1,000,000
// at a rate of 11 gives 110,000.
Currency Percent(Currency amount, Currency rate)
{
    return RawRatio({amount.Raw(), rate.Raw()}, {100 * __int128(Currency::Scale)}, Figure);
}

} // namespace

// ---- LT -------------------------------------------------------------------------------------

QString TExportCustomer::GetHeader() const
{
    // These 14 names stand in the order of the values in GetRow; change both together.
    return Join({QStringLiteral("LT"), QStringLiteral("NPWP"), QStringLiteral("NAMA"), QStringLiteral("JALAN"),
                 QStringLiteral("BLOK"), QStringLiteral("NOMOR"), QStringLiteral("RT"), QStringLiteral("RW"),
                 QStringLiteral("KECAMATAN"), QStringLiteral("KELURAHAN"), QStringLiteral("KABUPATEN"),
                 QStringLiteral("PROPINSI"), QStringLiteral("KODE_POS"), QStringLiteral("NOMOR_TELEPON")},
                true);
}

// Blank parts are filled with placeholders, so the row keeps its 14 columns. Block, number, RT, RW
// and the two district columns are constant, since no loaded column supplies them.
QString TExportCustomer::GetRow() const
{
    const auto orElse = [](const QString& v, const char* placeholder) {
        return v.trimmed().isEmpty() ? QString::fromLatin1(placeholder) : v;
    };
    // Unlike orElse, which tests the trimmed text but returns the value with its spaces, this one
    // returns it trimmed.
    const auto trimmedOr = [](const QString& v, const char* placeholder) {
        return v.trimmed().isEmpty() ? QString::fromLatin1(placeholder) : v.trimmed();
    };
    const auto field = [this](const QString& v) { return FQuoteText ? QuotedText(v) : OneLine(v); };
    return Join({QStringLiteral("LT"), FTaxID, FPersonName, orElse(FAddress, "<JALAN>"), QStringLiteral("<BLOK>"),
                 QStringLiteral("<NOMOR>"), QStringLiteral("000"), QStringLiteral("000"), QStringLiteral("<KECAMATAN>"),
                 QStringLiteral("<KELURAHAN>"), field(orElse(FCity, "<KABUPATEN>")),
                 field(orElse(FStateProv, "<PROPINSI>")), field(trimmedOr(FZipCode, "0000")),
                 field(trimmedOr(FPhone, "0000"))},
                true);
}

// Kept apart from LoadCustomer so that a caller running its own query, as BuildRows does, selects
// the very columns that are read there by name.
QString TExportCustomer::LoadCustomerColumns()
{
    return QStringLiteral("TAX1EXEMPTIONNO, NAME, PHONE, ZIPCODE, CITY, STATEPROV, TAXADDRESS1, TAXADDRESS2, ADDRESSLINE1, "
                          "ADDRESSLINE2");
}

// With runQuery false, q must already stand on a row with these columns, and closing it is left to
// the caller. When there is no row the fields keep their former values.
void TExportCustomer::LoadCustomer(TIBSQL& q, int personID, bool runQuery)
{
    if (runQuery)
        ExecSQLValues(q, QStringLiteral("select %1 from PERSONDATA where ID = ?").arg(LoadCustomerColumns()), {personID});
    if (q.Eof()) {
        if (runQuery)
            q.Close();
        return;
    }
    SetTaxID(Text(q, "TAX1EXEMPTIONNO"));
    SetPersonName(Text(q, "NAME"));
    SetPhone(Text(q, "PHONE"));
    SetZipCode(Text(q, "ZIPCODE"));
    SetCity(Text(q, "CITY"));
    SetStateProv(Text(q, "STATEPROV"));
    const QString tax1 = Text(q, "TAXADDRESS1"), tax2 = Text(q, "TAXADDRESS2");
    // The address is taken as a pair and never mixed: one filled tax line is enough for both tax
    // lines to be used, even if the other is blank.
    if (tax1.trimmed().isEmpty() && tax2.trimmed().isEmpty())
        SetAddress(Text(q, "ADDRESSLINE1"), Text(q, "ADDRESSLINE2"));
    else
        SetAddress(tax1, tax2);
    if (runQuery)
        q.Close();
}

// ---- FK / OF --------------------------------------------------------------------------------

// The document whose lines become OF rows: the invoice itself, or the order a down payment was
// drawn from.
struct TExportTaxOut::TSource {
    // Multiplies a document amount into the tax currency.
    Currency Rate;
    bool Inclusive = false;
    QString Tax1Code, Tax2Code;
    // In percent, as Percent expects.
    Currency Tax1Rate, Tax2Rate;
    Currency CashDiscount;   // in the tax currency
    Currency Subtotal;       // what the cash discount is shared by, in the tax currency
};

// One line worked into the tax currency.
struct TExportTaxOut::TObjectLine {
    QString ItemNo, Description;
    int Seq = 0;
    // The order an invoice line came from, or 0 for none; lines read from an order carry 0.
    int SOID = 0;
    // Quantity times unit ratio, so 3 units of ratio 12 make 36.
    Currency BaseQuantity;
    // Net is Gross less Discount, and the taxes are worked from it. BuildRows later adds the
    // rounding differences to one row, where these relations may then be off by that difference.
    Currency Gross, Discount, Net, PPN, PPnBM;
    // Set by a non-zero taxable amount on the line, not by its tax codes.
    bool Taxable1 = false, Taxable2 = false;
};

// Amounts reach the calculator already converted, so its fiscal rate is 1. The rate and rate type
// are set after the preferences, so that these values stand.
TExportTaxOut::TExportTaxOut()
{
    FTaxCalculator.ApplyPreferences();
    FTaxCalculator.SetFiscalRate(Currency(1));
    FTaxCalculator.SetRateType(false);
}

QString TExportTaxOut::GetHeader() const
{
    // These 20 names match, in order, the values joined at the end of BuildRows.
    return Join({QStringLiteral("FK"), QStringLiteral("KD_JENIS_TRANSAKSI"), QStringLiteral("FG_PENGGANTI"),
                 QStringLiteral("NOMOR_FAKTUR"), QStringLiteral("MASA_PAJAK"), QStringLiteral("TAHUN_PAJAK"),
                 QStringLiteral("TANGGAL_FAKTUR"), QStringLiteral("NPWP"), QStringLiteral("NAMA"),
                 QStringLiteral("ALAMAT_LENGKAP"), QStringLiteral("JUMLAH_DPP"), QStringLiteral("JUMLAH_PPN"),
                 QStringLiteral("JUMLAH_PPNBM"), QStringLiteral("ID_KETERANGAN_TAMBAHAN"), QStringLiteral("FG_UANG_MUKA"),
                 QStringLiteral("UANG_MUKA_DPP"), QStringLiteral("UANG_MUKA_PPN"), QStringLiteral("UANG_MUKA_PPNBM"),
                 QStringLiteral("REFERENSI"), QStringLiteral("KODE_DOKUMEN_PENDUKUNG")},
                true);
}

QString TExportTaxOut::GetObjectHeader() const
{
    // These 11 names match the OF rows that BuildRows adds.
    return Join({QStringLiteral("OF"), QStringLiteral("KODE_OBJEK"), QStringLiteral("NAMA"), QStringLiteral("HARGA_SATUAN"),
                 QStringLiteral("JUMLAH_BARANG"), QStringLiteral("HARGA_TOTAL"), QStringLiteral("DISKON"),
                 QStringLiteral("DPP"), QStringLiteral("PPN"), QStringLiteral("TARIF_PPNBM"), QStringLiteral("PPNBM")},
                true);
}

QString TExportTaxOut::GetCounterpartHeader() const
{
    // A throwaway customer gives the LT names with this export's separator, so the names are
    // written in one place.
    TExportCustomer header;
    header.SetSeparator(FSeparator);
    return header.GetHeader();
}

// The lines of the invoice (or of the order) with a tax code, worked into the tax currency: the
// gross (quantity x price), the line's discount from its formula and its share of the cash
// discount, both net of the taxes the prices include when the document's prices include them.
bool TExportTaxOut::ReadLines(TIBSQL& q, const TSource& s, int keyID, bool order, std::vector<TObjectLine>& lines) const
{
    // Both statements give their columns the same names (PRICE, DISC, SOID), so one loop reads
    // either. The order by SEQ also settles which row is last and so takes the rounding
    // differences.
    const QString sql =
        order ? QStringLiteral("select SEQ, ITEMNO, ITEMOVDESC, QUANTITY, UNITRATIO, UNITPRICE PRICE, DISCPC DISC, "
                               "TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2, cast(null as integer) SOID from SODET "
                               "where SOID = ? and coalesce(TAXCODES, '') <> '' order by SEQ")
              : QStringLiteral("select SEQ, ITEMNO, ITEMOVDESC, QUANTITY, UNITRATIO, BRUTOUNITPRICE PRICE, ITEMDISCPC DISC, "
                               "TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2, SOID from ARINVDET "
                               "where ARINVOICEID = ? and coalesce(TAXCODES, '') <> '' order by SEQ");
    // An empty code must be ruled out first, because contains is true for an empty string.
    const auto hasCode = [](const QString& codes, const QString& code) { return !code.isEmpty() && codes.contains(code); };
    ExecSQLValues(q, sql, {keyID});
    const __int128 S = Currency::Scale;
    for (; !q.Eof(); q.Next()) {
        const QString codes = Text(q, "TAXCODES");
        // An invoice line must carry one of the document's two codes; for an order, any tax code
        // is enough.
        if (!order && !hasCode(codes, s.Tax1Code) && !hasCode(codes, s.Tax2Code))
            continue;
        TObjectLine l;
        l.Seq = Int(q, "SEQ");
        l.SOID = Int(q, "SOID");
        l.ItemNo = Text(q, "ITEMNO");
        l.Description = Text(q, "ITEMOVDESC");
        const Currency quantity = Cur(q, "QUANTITY"), price = Cur(q, "PRICE");
        Currency ratio = Cur(q, "UNITRATIO");
        // A null or zero ratio counts as 1, otherwise the base quantity would become zero.
        if (ratio.Raw() == 0)
            ratio = Currency(1);
        l.BaseQuantity = RawRatio({quantity.Raw(), ratio.Raw()}, {S}, Figure);
        l.Taxable1 = Cur(q, "TAXABLEAMOUNT1").Raw() != 0;
        l.Taxable2 = Cur(q, "TAXABLEAMOUNT2").Raw() != 0;
        const QString disc = Text(q, "DISC");
        // Three scaled factors need two scales divided out. A quantity of 3 at 1,000 and a rate of
        // 15,000 gives 45,000,000.
        const Currency gross = RawRatio({quantity.Raw(), price.Raw(), s.Rate.Raw()}, {S, S}, Figure);
        Currency itemDiscount;
        if (!disc.trimmed().isEmpty()) {
            // The formula yields a discount per unit as an exact decimal, Units over a power of
            // ten. Quantity and rate are multiplied in before the single division, so no rounded
            // unit discount is multiplied up.
            const TExactDecimal unit = CalcDiscountFormula(disc, 8, price);
            itemDiscount = RawRatio({quantity.Raw(), unit.Units, s.Rate.Raw()}, {S, RawPow10(unit.Scale)}, Figure);
        }
        Currency discount = itemDiscount;
        // The line takes the cash discount in proportion to its amount after its own discount: 600
        // of a subtotal of 1,000 takes 30 of a discount of 50. BuildRows refuses a zero subtotal
        // before calling, which keeps this division valid.
        if (s.CashDiscount.Raw() != 0)
            discount += RawRatio({(gross - itemDiscount).Raw(), s.CashDiscount.Raw()}, {s.Subtotal.Raw()}, Figure);
        l.Gross = gross;
        const Currency divisor =
            InclusiveTaxDivisor(s.Tax1Code, s.Tax2Code, codes, s.Inclusive, s.Tax1Rate, s.Tax2Rate);
        // The cash discount was shared on tax-inclusive amounts, as the subtotal is, so the tax
        // comes out only now. With a divisor of 111, 1,110 becomes 1,000. Gross is worked again
        // from quantity and price instead of from its rounded value.
        if (s.Inclusive) {
            l.Gross = RawRatio({quantity.Raw(), price.Raw(), s.Rate.Raw(), 100 * S}, {S, S, divisor.Raw()}, Figure);
            discount = RawRatio({discount.Raw(), 100 * S}, {divisor.Raw()}, Figure);
        }
        l.Discount = discount;
        l.Net = l.Gross - l.Discount;
        l.PPN = l.Taxable1 ? Percent(l.Net, s.Tax1Rate) : Currency();
        l.PPnBM = l.Taxable2 ? Percent(l.Net, s.Tax2Rate) : Currency();
        lines.push_back(l);
    }
    q.Close();
    return true;
}

// The date and number are checked only after the rows were built, so a reason found by BuildRows
// is reported first, and a missing date before a missing number.
TOutputTaxBuild TExportTaxOut::BuildInvoiceRows(TIBSQL& q, int arInvoiceID, QString& row)
{
    TOutputTaxBuild built = BuildRows(q, arInvoiceID, row);
    if (built != TOutputTaxBuild::Written)
        return built;
    if (!HasTaxDate())
        built = TOutputTaxBuild::NoTaxDate;
    else if (!HasTaxInvoiceNumber())
        built = TOutputTaxBuild::NotTaxNumber;
    else
        return built;
    // The rows are complete by now and must go, or a refused invoice would still leave output
    // behind.
    row.clear();
    FObjectRows.clear();
    FCounterpartRow.clear();
    return built;
}

TOutputTaxBuild TExportTaxOut::BuildRows(TIBSQL& q, int arInvoiceID, QString& row)
{
    // Cleared before the first return, and filled only after the last early one, so an invoice
    // that is turned down leaves no rows of the one before.
    row.clear();
    FObjectRows.clear();
    FCounterpartRow.clear();
    if (FDocumentKind != 1)
        return TOutputTaxBuild::NotExported;

    ExecSQLValues(q, QStringLiteral("select coalesce(INCLUSIVETAX, 0) * coalesce(CUSTOMERISTAXABLE, 0) ISINCLUSIVETAX, "
                                    "GETFROMOTHER, TAX1CODE, TAX2CODE, TAX1RATE, TAX2RATE, CASHDISCOUNT, ROUNDEDTAX1DP, "
                                    "ROUNDEDTAX2DP, CUSTOMERID, SHIPTO2, SHIPTO3, SHIPTO4, SHIPTO5 from ARINV where "
                                    "ARINVOICEID = ?"),
                  {arInvoiceID});
    if (q.Eof()) {
        q.Close();
        return TOutputTaxBuild::NotExported;
    }
    TSource invoice;
    // A rate of zero means none was set; 1 leaves the amounts as they are.
    invoice.Rate = FFiscalRate.Raw() == 0 ? Currency(1) : FFiscalRate;
    // The query multiplies the two flags, so prices count as tax-inclusive only when the customer
    // is taxable as well.
    invoice.Inclusive = Int(q, "ISINCLUSIVETAX") == 1;
    const bool fromOrderDP = Int(q, "GETFROMOTHER") == 2;
    invoice.Tax1Code = Text(q, "TAX1CODE");
    invoice.Tax2Code = Text(q, "TAX2CODE");
    invoice.Tax1Rate = Cur(q, "TAX1RATE");
    invoice.Tax2Rate = Cur(q, "TAX2RATE");
    const __int128 S = Currency::Scale;
    // Captures the invoice by reference and so needs Rate set first. The order's amounts and the
    // settled down payments go through it too, at the invoice's rate.
    const auto convert = [&](Currency v) { return RawRatio({v.Raw(), invoice.Rate.Raw()}, {S}, Figure); };
    invoice.CashDiscount = convert(Cur(q, "CASHDISCOUNT"));
    Currency dpTax1 = Cur(q, "ROUNDEDTAX1DP"), dpTax2 = Cur(q, "ROUNDEDTAX2DP");
    const int customerID = Int(q, "CUSTOMERID");
    QStringList shipTo;
    for (const char* c : {"SHIPTO2", "SHIPTO3", "SHIPTO4", "SHIPTO5"})
        if (const QString t = Text(q, c); !t.isEmpty())
            shipTo << t;
    q.Close();

    // The buyer's row, read once: the LT row is built from it.
    if (FIncludeCounterpartRow) {
        ExecSQLValues(q, QStringLiteral("select %1 from PERSONDATA where ID = ?").arg(TExportCustomer::LoadCustomerColumns()),
                      {customerID});
        // Starts from an empty builder, because LoadCustomer changes nothing when the buyer is not
        // found and the previous buyer would remain. The separator is lost with the reset and is
        // set again.
        FCounterpartBuilder = TExportCustomer();
        FCounterpartBuilder.SetSeparator(FSeparator);
        FCounterpartBuilder.LoadCustomer(q, customerID, false);
        q.Close();
    }
    const int extraInfo = FPersonTaxType == 2 || FPersonTaxType == 6 ? 1 : 0;
    // The ship-to lines only stand in for an address that was not given.
    if (FAddress.isEmpty() && !shipTo.isEmpty())
        SetAddress(shipTo.join(QLatin1Char(' ')), QString());

    // The items' subtotal the cash discount is shared by: every line's gross less its discount.
    if (invoice.CashDiscount.Raw() != 0) {
        // Lines without a tax code are counted too, although they get no OF row: they bear their
        // share of the cash discount, which must not fall on the taxed lines.
        ExecSQLValues(q, QStringLiteral("select QUANTITY, BRUTOUNITPRICE, ITEMDISCPC from ARINVDET where ARINVOICEID = ?"),
                      {arInvoiceID});
        for (; !q.Eof(); q.Next()) {
            const Currency quantity = Cur(q, "QUANTITY"), price = Cur(q, "BRUTOUNITPRICE");
            invoice.Subtotal += RawRatio({quantity.Raw(), price.Raw(), invoice.Rate.Raw()}, {S, S}, Figure);
            if (const QString disc = Text(q, "ITEMDISCPC"); !disc.trimmed().isEmpty()) {
                const TExactDecimal unit = CalcDiscountFormula(disc, 8, price);
                invoice.Subtotal -=
                    RawRatio({quantity.Raw(), unit.Units, invoice.Rate.Raw()}, {S, RawPow10(unit.Scale)}, Figure);
            }
        }
        q.Close();
        // Stops here because ReadLines would divide by this subtotal.
        if (invoice.Subtotal.Raw() == 0)
            return TOutputTaxBuild::NoSubtotal;
    }

    // The down payments the invoice settles, summed exactly.
    ExecSQLValues(q, QStringLiteral("select coalesce(sum(TAXABLEAMOUNT1), 0), coalesce(sum(TAXABLEAMOUNT2), 0) from "
                                    "ARDPDET where ARINVOICEID = ?"),
                  {arInvoiceID});
    // A sum without grouping always returns one row, and coalesce makes it zero when nothing
    // matches, so no end test is needed.
    const Currency payment1 = q.Fields(0).AsCurrency(), payment2 = q.Fields(1).AsCurrency();
    q.Close();
    // The base of the first tax is used, and that of the second only when the first is zero.
    Currency dpBase = convert(payment1.Raw() != 0 ? payment1 : payment2);

    std::vector<TObjectLine> invoiceLines;
    ReadLines(q, invoice, arInvoiceID, false, invoiceLines);
    // The rows: the invoice's lines, or for a down payment drawn from an order the order's lines.
    std::vector<TObjectLine> rows;
    for (const TObjectLine& line : invoiceLines) {
        // The invoice line is replaced by the lines of its order, worked with the order's own tax
        // codes, rates and cash discount.
        if (fromOrderDP && line.SOID != 0) {
            ExecSQLValues(q, QStringLiteral("select coalesce(TAXINCLUSIVE, 0) * coalesce(CUSTOMERISTAXABLE, 0) INCL, "
                                            "TAX1CODE, TAX2CODE, TAX1RATE, TAX2RATE, CASHDISCOUNT, INVAMOUNT from SO "
                                            "where SOID = ?"),
                          {line.SOID});
            if (!q.Eof()) {
                TSource order;
                order.Rate = invoice.Rate;
                order.Inclusive = Int(q, "INCL") == 1;
                order.Tax1Code = Text(q, "TAX1CODE");
                order.Tax2Code = Text(q, "TAX2CODE");
                order.Tax1Rate = Cur(q, "TAX1RATE");
                order.Tax2Rate = Cur(q, "TAX2RATE");
                order.CashDiscount = convert(Cur(q, "CASHDISCOUNT"));
                order.Subtotal = convert(Cur(q, "INVAMOUNT"));
                q.Close();
                // The same guard as for the invoice, needed before ReadLines shares the order's
                // cash discount.
                if (order.CashDiscount.Raw() != 0 && order.Subtotal.Raw() == 0)
                    return TOutputTaxBuild::NoSubtotal;
                ReadLines(q, order, line.SOID, true, rows);
            } else {
                q.Close();
            }
        } else {
            rows.push_back(line);
        }
        if (fromOrderDP) {
            // The invoice's own lines are the down payment here, while the rows may come from the
            // order. An order of 10,000,000 with an invoice line of 3,000,000 reports the first as
            // the total and the second as the down payment.
            dpBase += line.Net;
            if (line.Taxable1)
                dpTax1 += Percent(line.Net, invoice.Tax1Rate);
            if (line.Taxable2)
                dpTax2 += Percent(line.Net, invoice.Tax2Rate);
        }
    }
    if (rows.empty())
        return TOutputTaxBuild::NotExported;

    // The totals rounded by the company's tax rounding, the base held to at least ten times the
    // tax; the last taxed row takes the differences, so that the rows add up to the totals.
    Currency dpp, ppn, ppnbm;
    for (const TObjectLine& l : rows) {
        dpp += l.Net;
        ppn += l.PPN;
        ppnbm += l.PPnBM;
    }
    const auto taxRound = [this](Currency v) { return FTaxCalculator.RoundTaxAmount(true, v); };
    Currency roundedDpp = taxRound(dpp), roundedPpn = taxRound(ppn), roundedPpnbm = taxRound(ppnbm);
    // Separate rounding can leave the base short of ten times the tax: with a base of 1,004 and a
    // tax of 101 the base is raised to 1,010.
    if (TenTimesRate(invoice.Tax1Rate) && roundedDpp < RawRatio({roundedPpn.Raw(), 10}, {1}, Figure))
        roundedDpp = RawRatio({roundedPpn.Raw(), 10}, {1}, Figure);
    // The last row serves when none is taxed. The loop tests before it decrements, so the unsigned
    // index reaches 0 and stops there.
    std::size_t last = rows.size() - 1;
    for (std::size_t i = rows.size(); i-- > 0;)
        if (rows[i].Taxable1) {
            last = i;
            break;
        }
    // Must come before the rows are formatted. If the taxes add up to 100.6 and round to 101, this
    // row's PPN grows by 0.4.
    rows[last].Net += roundedDpp - dpp;
    rows[last].PPN += roundedPpn - ppn;
    rows[last].PPnBM += roundedPpnbm - ppnbm;

    const bool tenth = TenthRate(invoice.Tax1Rate);
    for (const TObjectLine& l : rows) {
        // Price per base unit, before discount: a gross of 45,000,000 over 36 gives 1,250,000. A
        // zero quantity gives zero instead of a division by zero.
        const Currency unitPrice =
            l.BaseQuantity.Raw() == 0 ? Currency() : RawRatio({l.Gross.Raw(), S}, {l.BaseQuantity.Raw()}, Figure);
        // Only the DPP column is cut to a tenth; gross, discount and PPN stay whole. The invoice's
        // first rate decides this, for rows taken from an order as well.
        FObjectRows << Join({QStringLiteral("OF"), QuotedText(l.ItemNo), QuotedText(l.Description),
                             Amount(unitPrice), Amount(l.BaseQuantity), Amount(l.Gross), Amount(l.Discount),
                             Amount(tenth ? Tenth(l.Net) : l.Net), Amount(l.PPN),
                             Amount(l.Taxable2 ? invoice.Tax2Rate : Currency()), Amount(l.PPnBM)},
                            true);
    }

    // Down payments: a down-payment invoice of an order says so (1); an invoice that settles down
    // payments (2) gives what is left of its totals after them.
    dpBase = taxRound(dpBase);
    dpTax1 = taxRound(dpTax1);
    dpTax2 = taxRound(FIncludeLuxuryTax ? dpTax2 : Currency());
    int dpFlag = fromOrderDP ? 1 : 0;
    // Both sides are already rounded, so the remainder agrees with the printed totals: 10,000,000
    // less 4,000,000 paid down reports 6,000,000. A down-payment invoice keeps flag 1 and reports
    // the down payment itself.
    if (dpFlag == 0 && dpBase.Raw() != 0) {
        dpFlag = 2;
        dpBase = roundedDpp - dpBase;
        dpTax1 = roundedPpn - dpTax1;
        dpTax2 = roundedPpnbm - dpTax2;
    }

    if (FIncludeCounterpartRow)
        FCounterpartRow = FCounterpartBuilder.GetRow();
    // For the tenth rates both bases are cut to whole tenths, 10,000,005 becoming 1,000,000, while
    // the taxes stay as worked out on the full base. The reference is left empty for a down
    // payment drawn from an order, and the last column is always empty.
    row = Join({QStringLiteral("FK"), FTransactionCode, QString::number(IsReplacement()), FTaxSerial, GetTaxPeriodText(),
                GetTaxYearText(), GetTaxDateText(), FTaxID, FPersonName, FAddress,
                Amount(tenth ? TenthWhole(roundedDpp) : roundedDpp), Amount(roundedPpn), Amount(roundedPpnbm),
                QString::number(extraInfo), QString::number(dpFlag), Amount(tenth ? TenthWhole(dpBase) : dpBase),
                Amount(dpTax1), Amount(dpTax2),
                fromOrderDP ? QString() : QStringLiteral("No Invoice : ") + QuotedText(FInvoiceNo), QString()},
               true);
    return TOutputTaxBuild::Written;
}

} // namespace TaxUnit
