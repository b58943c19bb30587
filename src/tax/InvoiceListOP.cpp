/*
 * Fills tax-invoice records from the database and writes them as JSON. FillSalesInvoiceOP and
 * FillPurchaseInvoiceOP share one routine that reads header, lines and partner, turns tax types
 * into codes and finishes with ComputeLineValues, which spreads the tax over the lines or sets
 * RefusalReason. Writing is a separate step: list, invoice and line each build their own text and
 * pass the style and a nesting depth down. The full flag adds the working figures behind the
 * result to the plain members.
 */
#include "tax/InvoiceListOP.h"

#include "core/PreferenceData.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/Variant.h"
#include "tax/TaxText.h"
#include "tax/PPN1106DM.h"

#include <QtCore/QStringList>

// ---- JSON writing

namespace InvoiceListOPDetail {

// The members of one object as they are written: name and the value's JSON text.
struct TMembers {
    // Kept in the order added, which is the order in the output. Names are held as bare pointers
    // and written without escaping, so they have to be plain string literals.
    std::vector<std::pair<const char*, QByteArray>> List;
    void Add(const char* name, QByteArray value) { List.emplace_back(name, std::move(value)); }
    // The indent is the depth of the object itself, two blanks a level: at depth 1 the members get
    // 4 blanks and the closing brace 2. The opening brace gets none, since the caller has already
    // placed it. Nested values are inserted as they are and must have been written for depth
    // indent + 1.
    QByteArray Write(TJsonText::Style style, int indent) const
    {
        const bool pretty = style == TJsonText::Style::IndentedAscii;
        if (List.empty())
            return QByteArrayLiteral("{}");
        const QByteArray inner(pretty ? (indent + 1) * 2 : 0, ' ');
        const QByteArray outer(pretty ? indent * 2 : 0, ' ');
        QByteArray out = pretty ? QByteArrayLiteral("{\n") : QByteArrayLiteral("{");
        for (std::size_t i = 0; i < List.size(); ++i) {
            if (i)
                out += pretty ? ",\n" : ",";
            out += inner;
            out += '"';
            out += List[i].first;
            out += pretty ? "\": " : "\":";
            out += List[i].second;
        }
        out += pretty ? "\n" + outer + "}" : QByteArrayLiteral("}");
        return out;
    }
};

// A text member left out when it is empty or "NULL".
bool LeftOut(const QString& text)
{
    // The word is matched in any case, so "null" is left out too; a text of blanks is not empty
    // and stays.
    return text.isEmpty() || text.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0;
}

// Lays out finished items by the same depth rule as an object. Each item must already be written
// for depth indent + 1, because only its first line is indented here.
QByteArray Array(const std::vector<QByteArray>& items, TJsonText::Style style, int indent)
{
    const bool pretty = style == TJsonText::Style::IndentedAscii;
    if (items.empty())
        return QByteArrayLiteral("[]");
    const QByteArray inner(pretty ? (indent + 1) * 2 : 0, ' ');
    const QByteArray outer(pretty ? indent * 2 : 0, ' ');
    QByteArray out = pretty ? QByteArrayLiteral("[\n") : QByteArrayLiteral("[");
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += pretty ? ",\n" : ",";
        out += inner + items[i];
    }
    out += pretty ? "\n" + outer + "]" : QByteArrayLiteral("]");
    return out;
}

} // namespace InvoiceListOPDetail

// Returns the text with its quotes, ready to be used as a JSON value. Quote, backslash and control
// characters are escaped in both modes, as JSON demands; asciiOnly also escapes what lies above
// the tilde.
QByteArray TJsonText::String(const QString& text, bool asciiOnly)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        default:
            if (u < 0x20 || (asciiOnly && u > 0x7E))
                out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0')).toLatin1();
            else if (u < 0x80)
                out += char(u);
            else
                out += QString(c).toUtf8();
        }
    }
    // Characters outside the basic plane come as surrogate pairs: written whole above when not
    // escaped, since a lone half would not convert.
    out += '"';
    return out;
}

QString TJsonText::Date(TDateTime date)
{
    // Zero stands for no date and gives an empty text. The invoice writer tests its optional dates
    // itself and leaves them out, but invoiceDate is always written and would appear as "".
    if (date.Value() <= 0)
        return {};
    int y = 0, m = 0, d = 0;
    DecodeDate(date, y, m, d);
    return QStringLiteral("%1-%2-%3").arg(y, 4, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0')).arg(d, 2, 10, QLatin1Char('0'));
}

// ---- lines

QByteArray TInvoiceItemOP::ToJSON(bool full, TJsonText::Style style, int indent) const
{
    // Only the indented style is limited to ASCII; the compact one writes other characters
    // directly.
    const bool ascii = style == TJsonText::Style::IndentedAscii;
    InvoiceListOPDetail::TMembers m;
    m.Add("description", TJsonText::String(description, ascii));
    m.Add("quantity", TJsonText::Number(quantity));
    m.Add("unitPrice", TJsonText::Number(unitPrice));
    // The inputs of ComputeLineValues and its intermediate values, for tracing how quantity and
    // unitPrice came about.
    if (full) {
        m.Add("totalAmount", TJsonText::Number(totalAmount));
        m.Add("invoiceQuantity", TJsonText::Number(invoiceQuantity));
        m.Add("invoiceUnitPrice", TJsonText::Number(invoiceUnitPrice));
        m.Add("invoiceUnitRatio", TJsonText::Number(invoiceUnitRatio));
        m.Add("itemDiscPC", TJsonText::String(itemDiscPC, ascii));
        m.Add("taxableAmount1", TJsonText::Number(taxableAmount1));
        m.Add("taxableAmount2", TJsonText::Number(taxableAmount2));
        m.Add("taxCodes", TJsonText::String(taxCodes, ascii));
        m.Add("proportionalValue", TJsonText::Number(proportionalValue));
    }
    return m.Write(style, indent);
}

// The list owns the line. Each one is allocated separately, so the returned pointer stays valid
// when later lines make the vector grow.
TInvoiceItemOP* TInvoiceItemListOP::AddItem()
{
    FItems.push_back(std::make_unique<TInvoiceItemOP>());
    return FItems.back().get();
}

QByteArray TInvoiceItemListOP::ToJSON(bool full, TJsonText::Style style, int indent) const
{
    std::vector<QByteArray> items;
    items.reserve(FItems.size());
    for (const auto& item : FItems)
        items.push_back(item->ToJSON(full, style, indent + 1));
    return InvoiceListOPDetail::Array(items, style, indent);
}

// ---- invoices

TInvoiceOP::TInvoiceOP(TInvoiceListOP* list)
    : invoiceItems(this), FList(list), FFiscalRate(Currency::FromRaw(Currency::Scale))
{
}

// Adds up quantity times unit price, not the stored totalAmount. The unit price is a rounded
// quotient, so the sum can differ slightly from the total of the lines.
Currency TInvoiceOP::ItemsTotal() const
{
    Currency total;
    for (int i = 0; i < invoiceItems.Count(); ++i) {
        const TInvoiceItemOP* line = invoiceItems.Items(i);
        total += line->quantity * line->unitPrice;
    }
    return total;
}

QString TInvoiceOP::vendorAddress() const
{
    // The separator is the two characters backslash and n, not a line break. TJsonText::String
    // doubles the backslash, so whoever parses the JSON gets those two characters back.
    return taxAddress1 + QStringLiteral("\\n") + taxAddress2;
}

QByteArray TInvoiceOP::ToJSON(bool full, TJsonText::Style style, int indent) const
{
    const bool ascii = style == TJsonText::Style::IndentedAscii;
    const auto text = [ascii](const QString& s) { return TJsonText::String(s, ascii); };
    InvoiceListOPDetail::TMembers m;
    m.Add("invoiceNumber", text(invoiceNumber));
    m.Add("invoiceDate", text(TJsonText::Date(invoiceDate)));
    // The three optional dates are left out as members when not set, instead of being written
    // empty.
    if (dueDate.Value() > 0)
        m.Add("dueDate", text(TJsonText::Date(dueDate)));
    if (paymentDate.Value() > 0)
        m.Add("paymentDate", text(TJsonText::Date(paymentDate)));
    if (sspDate.Value() > 0)
        m.Add("sspDate", text(TJsonText::Date(sspDate)));
    m.Add("invoiceType", text(invoiceType));
    m.Add("transactionType", text(transactionType));
    m.Add("transactionDetail", text(transactionDetail));
    m.Add("documentType", text(documentType));
    if (!InvoiceListOPDetail::LeftOut(serialNumber))
        m.Add("serialNumber", text(serialNumber));
    m.Add("documentNumber", text(documentNumber));
    if (!InvoiceListOPDetail::LeftOut(additionalDocument))
        m.Add("additionalDocument", text(additionalDocument));
    m.Add("npwp", text(npwp));
    m.Add("vendor", text(vendor));
    m.Add("vendorAddress", text(vendorAddress()));
    m.Add("vendorCity", text(vendorCity));
    m.Add("vendorStateProv", text(vendorStateProv));
    m.Add("vendorPostCode", text(vendorPostCode));
    m.Add("vendorPhone", text(vendorPhone));
    m.Add("masaPajak", text(masaPajak));
    m.Add("vatRate", text(vatRate));
    m.Add("tahunPajak", text(tahunPajak));
    m.Add("revision", text(revision));
    // Header figures as read, most of them inputs of the line calculation; they come before the
    // lines, which stay the last member in both forms.
    if (full) {
        m.Add("taxAddress1", text(taxAddress1));
        m.Add("taxAddress2", text(taxAddress2));
        m.Add("isTaxable", TJsonText::Bool(isTaxable));
        m.Add("inclusiveTax", TJsonText::Bool(inclusiveTax));
        m.Add("tax1Code", text(tax1Code));
        m.Add("tax2Code", text(tax2Code));
        m.Add("tax1Rate", TJsonText::Number(tax1Rate));
        m.Add("tax2Rate", TJsonText::Number(tax2Rate));
        m.Add("cashDiscount", TJsonText::Number(cashDiscount));
        m.Add("fiscalRate", TJsonText::Number(FFiscalRate));
        m.Add("tax1Amount", TJsonText::Number(tax1Amount));
        m.Add("tax2Amount", TJsonText::Number(tax2Amount));
        m.Add("roundedTax1Amount", TJsonText::Number(roundedTax1Amount));
        m.Add("roundedTax2Amount", TJsonText::Number(roundedTax2Amount));
        m.Add("dpAmount", TJsonText::Number(dpAmount));
        m.Add("tax1AmountDP", TJsonText::Number(tax1AmountDP));
        m.Add("tax2AmountDP", TJsonText::Number(tax2AmountDP));
        m.Add("roundedTax1DP", TJsonText::Number(roundedTax1DP));
        m.Add("roundedTax2DP", TJsonText::Number(roundedTax2DP));
        m.Add("invoiceSubTotal", TJsonText::Number(invoiceSubTotal));
        m.Add("invoiceAmount", TJsonText::Number(invoiceAmount));
    }
    m.Add("invoiceItems", invoiceItems.ToJSON(full, style, indent + 1));
    return m.Write(style, indent);
}

namespace InvoiceListOPDetail {

// The tax left of an amount once its rounding is put back at a tenth: rounded +
// R(10 x (exact - rounded)) / 10.
Currency NetTax(Currency exact, Currency rounded, int precision, bool wholeUnits, bool roundUp)
{
    // With nothing rounded away there is nothing to put back. Otherwise, for exact 100.26 and
    // rounded 100, the difference 0.26 is taken as 2.6; if RoundAmount makes that 3, the result is
    // 100 + 3 / 10 = 100.3.
    if (exact == rounded)
        return rounded;
    const Currency ten = Currency::FromRaw(10 * Currency::Scale);
    return rounded + RoundAmount(precision, wholeUnits, roundUp, ten * (exact - rounded)) / ten;
}

} // namespace InvoiceListOPDetail

// Works in three stages: the discounted value of each line, the checks on every divisor, then the
// shares. The checks cover all lines before the first share is written, so a refused invoice never
// has some lines calculated and others not. On refusal RefusalReason is set and totalAmount,
// quantity and unitPrice keep their former values; proportionalValue has changed by then.
void TInvoiceOP::ComputeLineValues(int precision, bool wholeUnits, bool roundUp)
{
    RefusalReason.clear();
    Currency total;
    for (int i = 0; i < invoiceItems.Count(); ++i) {
        TInvoiceItemOP* line = invoiceItems.Items(i);
        Currency a = line->invoiceUnitPrice * line->invoiceQuantity;
        if (!line->itemDiscPC.trimmed().isEmpty()) {
            // The formula is applied to the unit price, so d is the discount on one unit and is
            // multiplied by the quantity next. Price 100, quantity 3 and a discount of 10 give 300
            // - 30 = 270.
            const Currency d = ExactToCurrency(CalcDiscountFormula(line->itemDiscPC, 8, line->invoiceUnitPrice));
            a = a - d * line->invoiceQuantity;
        }
        line->proportionalValue = a;
        total += a;
    }
    // An invoice without lines is not a refusal: it returns with RefusalReason empty.
    if (invoiceItems.Count() == 0)
        return;
    const Currency thousand = Currency::FromRaw(1000 * Currency::Scale);
    // Scales lines and total alike, which keeps the products of the share calculation smaller and
    // the ratios the same apart from rounding. Lines of 1,500,000,000 and 500,000,000 become
    // 1,500,000 and 500,000 of 2,000,000, still three quarters and one quarter. The full JSON then
    // shows the scaled proportionalValue.
    if (total > Currency::FromRaw(int64_t(1000000000) * Currency::Scale)) {
        for (int i = 0; i < invoiceItems.Count(); ++i)
            invoiceItems.Items(i)->proportionalValue = invoiceItems.Items(i)->proportionalValue / thousand;
        total = total / thousand;
    }
    // Nothing is divided by zero: such an invoice is refused before anything is sent.
    if (total == Currency()) {
        RefusalReason = TaxText::OP_ZERO_TOTAL.Text();
        return;
    }
    for (int i = 0; i < invoiceItems.Count(); ++i) {
        const TInvoiceItemOP* line = invoiceItems.Items(i);
        // This product becomes the line's quantity, the divisor of its unit price. The message
        // counts lines from 1.
        if (line->invoiceQuantity * line->invoiceUnitRatio == Currency()) {
            RefusalReason = Format(TaxText::OP_ZERO_QUANTITY.Text(), {i + 1, line->description});
            return;
        }
    }
    // The rate is a divisor below; a negative one is refused together with zero.
    if (tax1Rate <= Currency()) {
        RefusalReason = TaxText::OP_ZERO_RATE.Text();
        return;
    }
    // First tax of the whole invoice, and below it the part that belongs to the down payment. Both
    // go through the same rounding, so that their difference is consistent.
    const Currency t = InvoiceListOPDetail::NetTax(tax1Amount, roundedTax1Amount, precision, wholeUnits, roundUp);
    const Currency p = InvoiceListOPDetail::NetTax(tax1AmountDP, roundedTax1DP, precision, wholeUnits, roundUp);
    const Currency hundred = Currency::FromRaw(100 * Currency::Scale);
    // Example: 100 of tax left, a line worth 500 of 1000 and a rate of 10 give 100 x 500 / 1000 =
    // 50 of tax, and 50 x 100 / 10 = 500 as the line's base.
    for (int i = 0; i < invoiceItems.Count(); ++i) {
        TInvoiceItemOP* line = invoiceItems.Items(i);
        // The line's share of the tax left after the down payment, grossed up to its base at the
        // invoice's own rate.
        line->totalAmount = (t - p) * line->proportionalValue / total * hundred / tax1Rate;
        // The quantity is set before the unit price, which divides by it: 5 invoiced at a ratio of
        // 2 are 10, and a base of 500 gives a price of 50.
        line->quantity = line->invoiceQuantity * line->invoiceUnitRatio;
        line->unitPrice = line->totalAmount / line->quantity;
    }
}

// ---- the list

TInvoiceOP* TInvoiceListOP::AddInvoice()
{
    // The invoice is handed its list and stays owned by it. As with the lines, the pointer
    // returned survives later additions.
    FInvoices.push_back(std::make_unique<TInvoiceOP>(this));
    return FInvoices.back().get();
}

// The array sits at depth 0, so the invoices are written for depth 1.
QByteArray TInvoiceListOP::ToJSON(bool full, TJsonText::Style style) const
{
    std::vector<QByteArray> items;
    items.reserve(FInvoices.size());
    for (const auto& invoice : FInvoices)
        items.push_back(invoice->ToJSON(full, style, 1));
    return InvoiceListOPDetail::Array(items, style, 0);
}

// Sums the lines' tax bases, not the taxes, for the sales invoices; PurchaseTotal does the same
// for purchases.
Currency TInvoiceListOP::SalesTotal() const
{
    Currency total;
    for (const auto& invoice : FInvoices)
        if (invoice->IsSales())
            total += invoice->ItemsTotal();
    return total;
}

Currency TInvoiceListOP::PurchaseTotal() const
{
    Currency total;
    for (const auto& invoice : FInvoices)
        if (invoice->IsPurchase())
            total += invoice->ItemsTotal();
    return total;
}

// ---- formats and codes

QString FormatNPWP(const QString& text)
{
    // Keeps only the digits 0 to 9, so any punctuation in the input is accepted.
    QString digits;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits += c;
    while (digits.size() < 15)
        digits += QLatin1Char('0');
    return QStringLiteral("%1.%2.%3.%4-%5.%6")
        .arg(digits.mid(0, 2), digits.mid(2, 3), digits.mid(5, 3), digits.mid(8, 1), digits.mid(9, 3), digits.mid(12, 3));
}

void SalesTransactionCodes(int taxType, QString& transactionType, QString& transactionDetail)
{
    // Indexed by tax type minus 1: type 2 gives detail "7". Types 4 and 9 share "4", so the detail
    // cannot be turned back into the type.
    static const char* const details[] = {"1", "7", "3", "4", "6", "8", "9", "2", "4"};
    if (taxType >= 1 && taxType <= 9) {
        transactionType = QStringLiteral("5");
        transactionDetail = QString::fromLatin1(details[taxType - 1]);
    } else if (taxType >= 10 && taxType <= 12) {
        transactionType = QStringLiteral("4");
        // For 10 to 12 the tax type itself is the detail.
        transactionDetail = QString::number(taxType);
    } else {
        // Both texts are emptied for an unknown type, so values from an earlier call never remain.
        transactionType.clear();
        transactionDetail.clear();
    }
}

void PurchaseTransactionCodes(int taxType, QString& transactionType, QString& transactionDetail)
{
    struct TCode {
        const char* Type;
        const char* Detail;
    };
    // Indexed by tax type minus 1, so the order of the pairs matters: type 7 gives "2" and "3".
    // The empty fifth pair holds the place of type 5, which gets no codes, and keeps the later
    // types in position.
    static const TCode codes[] = {{"2", "1"},  {"3", "1"}, {"1", "10"}, {"1", "12"}, {"", ""},   {"1", "11"},
                                  {"2", "3"},  {"2", "4"}, {"2", "6"},  {"2", "9"},  {"3", "2"}, {"3", "3"},
                                  {"3", "4"},  {"3", "6"}, {"3", "7"},  {"3", "8"},  {"3", "9"}};
    if (taxType >= 1 && taxType <= 17) {
        transactionType = QString::fromLatin1(codes[taxType - 1].Type);
        transactionDetail = QString::fromLatin1(codes[taxType - 1].Detail);
    } else {
        transactionType.clear();
        transactionDetail.clear();
    }
}

QString SalesDocumentTypeCode(int documentType)
{
    switch (documentType) {
    case 3: return QStringLiteral("3");
    case 7: return QStringLiteral("6");
    // Covers unknown types and also the 0 that Fill passes when the row has no document type.
    default: return QStringLiteral("1");
    }
}

QString PurchaseDocumentTypeCode(int documentType)
{
    switch (documentType) {
    case 2: return QStringLiteral("5");
    case 4: return QStringLiteral("2");
    case 5: return QStringLiteral("3");
    case 6: return QStringLiteral("8");
    default: return QStringLiteral("1");
    }
}

// Puts a three-digit prefix before the tax number and sets the whole in the standard pattern when
// it has exactly 16 digits. Sales type 2 has detail "7" and so prefix "070."; with
// "000-11.12345678" the result is "070.000-11.12345678".
QString BuildTaxInvoiceNumber(bool purchase, int taxType, const QString& addNoPajak, const QString& taxNo)
{
    QString type, detail;
    if (purchase)
        PurchaseTransactionCodes(taxType, type, detail);
    else
        SalesTransactionCodes(taxType, type, detail);
    // The excluded types are those with two-digit details, such as purchase type 3 with "10"; they
    // would make a prefix of four digits. They take the prefix stored with the invoice.
    const bool coded = purchase ? (taxType != 3 && taxType != 4 && taxType != 6) : (taxType >= 1 && taxType <= 9);
    QString prefix = coded ? QStringLiteral("0") + detail + QStringLiteral("0") : addNoPajak;
    if (!prefix.isEmpty())
        prefix += QLatin1Char('.');
    const QString s = prefix + taxNo;
    QString kept;
    bool digitsOnly = true;
    for (const QChar c : s)
        if (c.isLetterOrNumber()) {
            kept += c;
            if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
                digitsOnly = false;
        }
    // Any other length, or a letter among the characters, returns the joined text with its
    // punctuation untouched.
    if (kept.size() == 16 && digitsOnly)
        return QStringLiteral("%1.%2-%3.%4").arg(kept.mid(0, 3), kept.mid(3, 3), kept.mid(6, 2), kept.mid(8, 8));
    return s;
}

// ---- filling from the return

namespace InvoiceListOPDetail {

// Names that differ between sales and purchases, so that one Fill serves both. They are put into
// the SQL text itself and must stay constants of this code; values travel as parameters.
struct TTables {
    const char* OtherData;      // the procedure of the due date
    const char* DueColumn;
    const char* Header;         // the invoice table
    const char* Key;
    const char* PartnerColumn;
    const char* TaxableColumn;
    // The lines table is searched by the same Key column as the header.
    const char* Lines;
};

const TTables SalesTables{"Get_OtherARInvData", "DUEDATE", "ARInv", "ARInvoiceID", "CustomerID", "CustomerIsTaxable",
                          "ARInvDet"};
const TTables PurchaseTables{"Get_OtherAPInvData", "DueDate", "APInv", "APInvoiceID", "VendorID", "InvoiceIsTaxable",
                             "APItmDet"};

// One query object serves every statement in turn and is closed after each. The order counts: the
// header supplies the partner's ID for the address and the fiscal rate for the sub-total, and the
// line calculation needs both header and lines.
void Fill(TInvoiceOP& r, const TPPNListRow& row, int ppnYear, TIBSQL& q, const TTables& t, bool purchase)
{
    const int id = row.InvoiceId;
    r.InvoiceId = id;
    r.invoiceNumber = row.InvoiceNo;
    r.invoiceDate = row.TglPajak;
    if (ReadOneRow(q, QStringLiteral("SELECT * FROM %1(?)").arg(QLatin1String(t.OtherData)), {id})) {
        const TIBSQLField& f = q.FieldByName(QLatin1String(t.DueColumn));
        // A null due date becomes the zero date, which the JSON leaves out; the payment date below
        // is treated the same way.
        r.dueDate = f.IsNull() ? TDateTime() : f.AsDateTime();
    }
    q.Close();
    if (ReadOneRow(q, QStringLiteral("SELECT MaxChequeDate FROM %1 WHERE %2 = ?").arg(QLatin1String(t.Header), QLatin1String(t.Key)),
                   {id}))
        r.paymentDate = q.Fields(0).IsNull() ? TDateTime() : q.Fields(0).AsDateTime();
    q.Close();
    // Only purchases of tax type 3 and above carry this date; for the rest it is reset.
    r.sspDate = purchase && row.TaxType >= 3 ? row.TglSSP : TDateTime();
    r.invoiceType = purchase ? QStringLiteral("B") : QStringLiteral("A");
    const int documentType = VarIsNullOrEmpty(row.DocumentType) ? 0 : row.DocumentType.toInt();
    if (purchase) {
        PurchaseTransactionCodes(row.TaxType, r.transactionType, r.transactionDetail);
        r.documentType = PurchaseDocumentTypeCode(documentType);
    } else {
        SalesTransactionCodes(row.TaxType, r.transactionType, r.transactionDetail);
        r.documentType = SalesDocumentTypeCode(documentType);
    }
    r.serialNumber.clear();
    r.documentNumber = BuildTaxInvoiceNumber(purchase, row.TaxType, row.AddNoPajak, row.TaxNo);
    r.additionalDocument.clear();
    r.npwp = FormatNPWP(row.NPWP);
    r.vendor = row.PersonName;
    int y = 0, m = 0, d = 0;
    // The period is the month of the tax date, in two digits, while the year below is that of the
    // return: a December date in a return for 2011 gives "12" and 2011.
    DecodeDate(row.TglPajak, y, m, d);
    r.masaPajak = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    r.vatRate = QStringLiteral("10");
    r.tahunPajak = QString::number(ppnYear);
    r.revision = QStringLiteral("0");

    // The fields are read by position below, from 0 for the partner to 18 for InvoiceAmount. A
    // column added anywhere but at the end shifts every index after it.
    const QString header = QStringLiteral(
                               "SELECT %1, %2, InclusiveTax, Tax1Code, Tax2Code, Tax1Rate, Tax2Rate, CashDiscount, "
                               "FiscalRate, Tax1Amount, Tax2Amount, RoundedTax1Amount, RoundedTax2Amount, DpAmount, "
                               "Tax1AmountDP, Tax2AmountDP, RoundedTax1DP, RoundedTax2DP, InvoiceAmount FROM %3 WHERE %4 = ?")
                               .arg(QLatin1String(t.PartnerColumn), QLatin1String(t.TaxableColumn),
                                    QLatin1String(t.Header), QLatin1String(t.Key));
    if (ReadOneRow(q, header, {id})) {
        // A null amount counts as zero.
        const auto cur = [&q](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
        r.PartnerID = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
        r.isTaxable = !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1;
        r.inclusiveTax = !q.Fields(2).IsNull() && q.Fields(2).AsInteger() == 1;
        r.tax1Code = q.Fields(3).AsString();
        r.tax2Code = q.Fields(4).AsString();
        r.tax1Rate = cur(5);
        r.tax2Rate = cur(6);
        r.cashDiscount = cur(7);
        r.SetFiscalRate(cur(8));
        r.tax1Amount = cur(9);
        r.tax2Amount = cur(10);
        r.roundedTax1Amount = cur(11);
        r.roundedTax2Amount = cur(12);
        r.dpAmount = cur(13);
        r.tax1AmountDP = cur(14);
        r.tax2AmountDP = cur(15);
        r.roundedTax1DP = cur(16);
        r.roundedTax2DP = cur(17);
        r.invoiceAmount = cur(18);
    }
    q.Close();

    // The sub-total over every line and the lines that carry the first tax, in one reading.
    ExecSQLValues(q, QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY SEQ").arg(QLatin1String(t.Lines), QLatin1String(t.Key)),
                  {id});
    // Taken from the record, so the header has to be read first. If no header row was found, a new
    // record still has the rate 1 from its constructor.
    const Currency rate = r.fiscalRate();
    Currency subTotal;
    while (!q.Eof()) {
        // Looks fields up by name, because the statement selects all columns and their positions
        // are not fixed here.
        const auto cur = [&q](const char* name) {
            const TIBSQLField& f = q.FieldByName(QLatin1String(name));
            return f.IsNull() ? Currency() : f.AsCurrency();
        };
        const Currency quantity = cur("QUANTITY");
        const Currency price = cur("BRUTOUNITPRICE");
        const QString disc = q.FieldByName(QStringLiteral("ITEMDISCPC")).AsString();
        // Every line counts here, taxed or not, converted at the fiscal rate. Quantity 2, price
        // 100, a unit discount of 10 and rate 1 give 200 - 20 = 180.
        subTotal += quantity * price * rate;
        if (!disc.trimmed().isEmpty())
            subTotal -= quantity * ExactToCurrency(CalcDiscountFormula(disc, 8, price)) * rate;
        const Currency taxable1 = cur("TAXABLEAMOUNT1");
        // A line without first tax stays in the sub-total but does not become an item. If no line
        // is taxed, the item list gets nothing and ComputeLineValues returns without a refusal.
        if (taxable1 != Currency()) {
            TInvoiceItemOP* line = r.invoiceItems.AddItem();
            line->description = q.FieldByName(QStringLiteral("ITEMOVDESC")).AsString();
            line->invoiceQuantity = quantity;
            line->invoiceUnitPrice = price;
            line->invoiceUnitRatio = cur("UNITRATIO");
            line->itemDiscPC = disc;
            line->taxableAmount1 = taxable1;
            line->taxableAmount2 = cur("TAXABLEAMOUNT2");
            line->taxCodes = q.FieldByName(QStringLiteral("TAXCODES")).AsString();
        }
        q.Next();
    }
    q.Close();
    r.invoiceSubTotal = subTotal;

    if (ReadOneRow(q, QStringLiteral("SELECT TaxAddress1, TaxAddress2, City, StateProv, ZipCode, Phone FROM PersonData WHERE ID = ?"),
                   {r.PartnerID})) {
        r.taxAddress1 = q.Fields(0).AsString();
        r.taxAddress2 = q.Fields(1).AsString();
        r.vendorCity = q.Fields(2).AsString();
        r.vendorStateProv = q.Fields(3).AsString();
        r.vendorPostCode = q.Fields(4).AsString();
        r.vendorPhone = q.Fields(5).AsString();
    }
    q.Close();

    // Comes last, once taxes and lines are in the record. Without preferences the precision is 4,
    // with neither whole units nor rounding up.
    const TPreferenceData* prefs = GetPreferenceData();
    r.ComputeLineValues(prefs ? prefs->TaxationNumber : 4, prefs && prefs->TaxRoundToInteger, prefs && prefs->TaxRoundUp);
}

} // namespace InvoiceListOPDetail

// The table set and the flag belong together: the tables choose what is read, the flag chooses the
// codes, the invoice type and the number's prefix. A mixed pair would read one kind of invoice and
// label it as the other.
void FillSalesInvoiceOP(TInvoiceOP& record, const TPPNListRow& row, int ppnYear, TIBSQL& sql)
{
    InvoiceListOPDetail::Fill(record, row, ppnYear, sql, InvoiceListOPDetail::SalesTables, false);
}

void FillPurchaseInvoiceOP(TInvoiceOP& record, const TPPNListRow& row, int ppnYear, TIBSQL& sql)
{
    InvoiceListOPDetail::Fill(record, row, ppnYear, sql, InvoiceListOPDetail::PurchaseTables, true);
}
