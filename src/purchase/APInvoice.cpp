/*
 * Works out purchase taxes as exact fractions and reads what invoices, orders and returns say
 * about each other. CalcInvoiceTaxes builds two fractions that differ only in their base, so they
 * can be added or taken at a further rate before Rounded makes the one division. SplitLineTaxes
 * works on a single line and rounds at once. The look-ups run in the caller's statement object, so
 * a caller must not be halfway through rows of its own in it when it calls them.
 */
#include "purchase/APInvoice.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

namespace {

// A raw amount times a raw rate carries this factor twice, so one of the two has to be divided out
// again.
constexpr __int128 Unit = Currency::Scale;

// The orders the invoice's lines came from, earliest first.
const char* const APInvoiceOrdersSQL = "select p.%1 from PO p where p.POID in (select distinct a.POID from APITMDET a "
                                       "where a.APINVOICEID = ?) order by p.PODATE, p.POID";

} // namespace

// ---- TInvoiceTaxAmount

Currency TInvoiceTaxAmount::Rounded(TRounding rule) const
{
    // Nothing to tax skips the division. A cash discount as large as the items ends here too,
    // since it leaves FKept at 0.
    if (IsZero())
        return Currency();
    return RawRatio({FBase, FKept, FTimes}, {FOver, FItems}, rule);
}

// Adding the bases alone is exact only while the other four factors agree. They are compared as
// stored, not by the value they give, so both taxes must have gone through the same Times and Over
// steps before they are added.
TInvoiceTaxAmount TInvoiceTaxAmount::operator+(const TInvoiceTaxAmount& other) const
{
    // The zero cases come before the comparison of factors: a default-constructed tax has its
    // factors at 1 and would otherwise be refused. A running sum can therefore start from an empty
    // tax.
    if (other.IsZero())
        return *this;
    if (IsZero())
        return other;
    if (FKept != other.FKept || FItems != other.FItems || FTimes != other.FTimes || FOver != other.FOver)
        throw EAssertionFailed(QStringLiteral("Taxes of different invoices are not added"));
    TInvoiceTaxAmount r = *this;
    r.FBase += other.FBase;
    return r;
}

TInvoiceTaxAmount TInvoiceTaxAmount::Times(Currency rate) const
{
    const Currency f = CurrOrOne(rate);
    TInvoiceTaxAmount r = *this;
    // The rate is a raw value, so its scale goes below the line: a rate of 2.5 multiplies by 25000
    // / 10000.
    r.FTimes *= f.Raw();
    r.FOver *= Unit;
    return r;
}

TInvoiceTaxAmount TInvoiceTaxAmount::Over(Currency rate) const
{
    const Currency f = CurrOrOne(rate);
    TInvoiceTaxAmount r = *this;
    // The mirror of Times: dividing by 2.5 multiplies by 10000 / 25000.
    r.FTimes *= Unit;
    r.FOver *= f.Raw();
    return r;
}

// ---- TAPInvoice

void TAPInvoice::CalcInvoiceTaxes(int rateType, TInvoiceTaxAmount& tax1Amount, Currency taxableTotal1,
                                  Currency taxableTotal2, Currency tax1Rate, Currency tax2Rate, Currency fiscalRate,
                                  Currency cashDiscount, Currency itemAmount, TInvoiceTaxAmount& tax2Amount) const
{
    // (1 - D / I') T R / 100, times F or divided by it: in ten-thousandths
    // T R (I' - D) F / (10^10 I') or T R (I' - D) / (100 F I').
    const __int128 items = CurrOrOne(itemAmount).Raw();
    // An item amount of 0 has become 1 by now, which keeps the divisor from being 0. Without a
    // cash discount kept equals items and the share is exactly 1.
    const __int128 kept = items - cashDiscount.Raw();
    const Currency fiscal = CurrOrOne(fiscalRate);
    const __int128 times = rateType == 0 ? __int128(fiscal.Raw()) : __int128(1);
    const __int128 over = rateType == 0 ? RawPow10(10) : __int128(100) * fiscal.Raw();
    // Taxable 1000 at 10 %, discount 50 of items 1000, fiscal rate 1, rate type 0: the base is
    // 10^7 x 10^5 = 10^12, times 0.95 x 10^4 / 10^10 gives 950000 raw, a tax of 95.
    tax1Amount = TInvoiceTaxAmount(__int128(taxableTotal1.Raw()) * tax1Rate.Raw(), kept, items, times, over);
    tax2Amount = TInvoiceTaxAmount(__int128(taxableTotal2.Raw()) * tax2Rate.Raw(), kept, items, times, over);
}

// The discount lowers the gross and the bases but not the net unit price, which is worked from the
// price before discount. Quantity 2 at 110 with 10 off per unit and an included tax of 10 %: the
// gross is 200, the base 181.8182 and the unit price 100.
Currency TAPInvoice::SplitLineTaxes(const QString& taxCodes, const QString& tax1Code, const QString& tax2Code,
                                    const QString& discountText, int inclusiveTax, Currency tax1Rate, Currency tax2Rate,
                                    Currency quantity, Currency brutoUnitPrice, Currency& taxable1, Currency& taxable2,
                                    Currency* unitPrice)
{
    constexpr TRounding rule = RoundingPolicy::PurchaseLineSplit;
    // The discount per unit u / 10^s as its formula gives it; the gross
    // q (p - u / 10^s): raw = (p 10^s - u 10^4) q / 10^(s+4).
    const TExactDecimal d =
        discountText.trimmed().isEmpty() ? TExactDecimal() : CalcDiscountFormula(discountText, 8, brutoUnitPrice);
    // Price 100 less 12.5 (units 125, scale 1): 1000000 x 10 - 125 x 10000 = 8750000. Times
    // quantity 2 (raw 20000) over 10^5 this gives 1750000 raw, a gross of 175.
    const __int128 net = __int128(brutoUnitPrice.Raw()) * RawPow10(d.Scale) - d.Units * Unit;
    const Currency gross = RawRatio({net, quantity.Raw()}, {RawPow10(d.Scale + 4)}, rule);
    // A tax applies when its code occurs anywhere in the line's codes. An empty code is ruled out
    // first, because contains() finds an empty text in every string.
    const bool applies1 = !tax1Code.isEmpty() && taxCodes.contains(tax1Code);
    const bool applies2 = !tax2Code.isEmpty() && taxCodes.contains(tax2Code);
    Currency price = brutoUnitPrice;
    if (inclusiveTax != 1) {
        if (applies1)
            taxable1 = gross;
        if (applies2)
            taxable2 = gross;
    } else {
        // V = 100 + the rates that apply; what is left of an amount after the shares of its
        // taxes is amount x 100 / V.
        const Currency divisor = Currency(100) + (applies1 ? tax1Rate : Currency()) + (applies2 ? tax2Rate : Currency());
        if (applies1 || applies2) {
            // With two taxes of 10 % the divisor is 120, and a gross of 240 leaves the same base
            // of 200 for both. If the line names only one of them, the divisor is 110.
            const Currency base = RawRatio({gross.Raw(), 100 * Unit}, {divisor.Raw()}, rule);
            if (applies1)
                taxable1 = base;
            if (applies2)
                taxable2 = base;
            // Rounded separately from the base, so quantity times net price can differ from it in
            // the last decimal: 7 at 100 with 10 % included has a base of 636.3636, while 7 x
            // 90.9091 is 636.3637.
            price = RawRatio({brutoUnitPrice.Raw(), 100 * Unit}, {divisor.Raw()}, rule);
        }
    }
    if (unitPrice)
        *unitPrice = price;
    return gross;
}

// The result is not cut off at zero: 10 ordered and 12 invoiced give -2. An order line that is not
// found counts as nothing ordered.
Currency TAPInvoice::GetPOLineOpenQty(TIBSQL& q, int poID, int poSeq)
{
    ExecSQLValues(q, QStringLiteral("select coalesce(QUANTITY, 0), coalesce(UNITRATIO, 0) from PODET where POID = ? and SEQ = ?"),
                  {poID, poSeq});
    // Both fields are copied before the statement is closed, because the same object runs the next
    // two queries.
    const Currency ordered = q.Eof() ? Currency() : Currency::FromRaw(q.Fields(0).AsCurrency().Raw());
    Currency ratio = q.Eof() ? Currency() : Currency::FromRaw(q.Fields(1).AsCurrency().Raw());
    q.Close();
    // The ratio divides the returned quantity below, so a missing or zero one becomes 1.
    if (ratio.Raw() == 0)
        ratio = Currency(1);
    const Currency invoiced = SelectCurrency(q, QStringLiteral("select coalesce(sum(QUANTITY), 0) from APITMDET where POID = ? "
                                                               "and POSEQ = ? and RIID is null"),
                                             {poID, poSeq});
    // What returns gave back, in base units, exactly: the sum of quantity x ratio (raw x raw).
    ExecSQLValues(q, QStringLiteral("select coalesce(QUANTITY, 0), coalesce(UNITRATIO, 1) from APRETDET where POID = ? "
                                    "and POSEQ = ?"),
                  {poID, poSeq});
    // Summing the raw products leaves a single rounding for the end: 2 returned at ratio 12 add
    // 20000 x 120000, and dividing by an order ratio of 120000 gives 20000 raw, 2 in the order's
    // unit.
    __int128 returned = 0;
    for (; !q.Eof(); q.Next())
        returned += __int128(q.Fields(0).AsCurrency().Raw()) * q.Fields(1).AsCurrency().Raw();
    q.Close();
    // ... brought back to the order's unit: raw = sum / ratio_raw.
    const Currency back = returned == 0 ? Currency()
                                        : RawRatio({returned}, {ratio.Raw()}, RoundingPolicy::PurchaseInvoiceAmount);
    return ordered - invoiced + back;
}

QString TAPInvoice::GetTaxAPAccount(TIBSQL& q, int vendorCurrencyID, const QString& invoiceAPAccount, int homeCurrencyID)
{
    if (vendorCurrencyID == homeCurrencyID)
        return invoiceAPAccount;
    // The answer -1 is taken as no default currency and refused before the account is read.
    if (SelectInteger(q, QStringLiteral("select EXIST from IS_DEF_CURRENCY_EXIST")) == -1)
        throw Exception(MSG_ERR_DEF_CURRENCY.Text());
    // The home currency's payable, as the company's default currency names it.
    return SelectText(q, QStringLiteral("select AP from GET_AP_DEFAULT_CURRENCY")).trimmed();
}

QString TAPInvoice::GetPurchaseTaxAccount(TIBSQL& q, int taxID)
{
    return SelectText(q, QStringLiteral("select PTAXGLACCOUNT from TAX where TAXID = ?"), {taxID});
}

// The latest invoice is the one with the highest ID, whatever its date. Invoices without a number
// are passed over.
QString TAPInvoice::GetLastTaxInvoiceNo(TIBSQL& q, int vendorID)
{
    return SelectText(q, QStringLiteral("select first 1 INVTAXNO1 from APINV where VENDORID = ? and INVTAXNO1 is not null "
                                        "order by APINVOICEID desc"),
                      {vendorID});
}

int TAPInvoice::GetLineItemHistID(TIBSQL& q, int apInvoiceID, int seq)
{
    if (seq <= 0)
        return 0;
    return SelectInteger(q, QStringLiteral("select ITEMHISTID from APITMDET where APINVOICEID = ? and SEQ = ?"),
                         {apInvoiceID, seq});
}

int TAPInvoice::NewAPInvoiceID(TIBSQL& q)
{
    const int id = SelectInteger(q, QStringLiteral("select APINVID from GETAPINVID"));
    q.Close();
    return id;
}

// The payment's VOID flag is not looked at, so a row left by a voided payment also makes the
// invoice count as paid.
bool TAPInvoice::IsUnpaid(TIBSQL& q, int apInvoiceID)
{
    return !SelectExists(q, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {apInvoiceID});
}

// True for exactly one row in the list; none or several give false.
bool TAPInvoice::IsVendorOpeningBalance(int apInvoiceID, TIBSQL& q)
{
    return SelectInteger(q, QStringLiteral("select count(*) from VENDOROBLIST where APINVOICEID = ?"), {apInvoiceID}) == 1;
}

bool TAPInvoice::LineHasReturn(TIBSQL& q, const QString& itemNo, int apInvoiceID, int seq)
{
    return SelectExists(q, QStringLiteral("select 1 from APRETURN r inner join APRETDET d on d.APRETURNID = r.APRETURNID "
                                          "where r.APINVOICEID = ? and d.ITEMNO = ? and d.INVOICESEQ = ?"),
                        {apInvoiceID, itemNo, seq});
}

bool TAPInvoice::ReceiveItemLineBilled(TIBSQL& q, int riID, int riSeq)
{
    return SelectExists(q, QStringLiteral("select 1 from APITMDET where RIID = ? and RISEQ = ?"), {riID, riSeq});
}

// The vendor's currency as it stands on the card decides, not the invoice: for a home-currency
// vendor the rate stored on the invoice is not even read.
Currency TAPInvoice::GetInvoiceRate(TIBSQL& q, int apInvoiceID, int vendorID)
{
    const int currency = SelectInteger(q, QStringLiteral("select CURRENCYID from PERSONDATA where ID = ?"), {vendorID});
    if (IsHomeCurrency(q, currency))
        return Currency(1);
    return SelectCurrency(q, QStringLiteral("select RATE from APINV where APINVOICEID = ?"), {apInvoiceID});
}

QString TAPInvoice::GetCompanyReserved3(TIBSQL& q)
{
    return SelectText(q, QStringLiteral("select first 1 RESERVED3 from COMPANY"));
}

// Orders that say 0 or null do not give 0 but the caller's default: two orders at 0 with a default
// of 1 return 1.
int TAPInvoice::GetPOInclusiveTax(TIBSQL& q, int apInvoiceID, int defaultValue)
{
    ExecSQLValues(q, QString::fromLatin1(APInvoiceOrdersSQL).arg(QStringLiteral("INCLUSIVETAX")), {apInvoiceID});
    bool any = false;
    for (; !q.Eof(); q.Next())
        any = any || (!q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1);
    q.Close();
    return any ? 1 : defaultValue;
}

// Follows the same rule as GetPOInclusiveTax: one order at 1 is enough, and null counts as not
// taxable.
int TAPInvoice::GetPOVendorIsTaxable(TIBSQL& q, int apInvoiceID, int defaultValue)
{
    ExecSQLValues(q, QString::fromLatin1(APInvoiceOrdersSQL).arg(QStringLiteral("VENDORISTAXABLE")), {apInvoiceID});
    bool any = false;
    for (; !q.Eof(); q.Next())
        any = any || (!q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1);
    q.Close();
    return any ? 1 : defaultValue;
}

Currency TAPInvoice::GetPORate(TIBSQL& q, int apInvoiceID, Currency defaultValue)
{
    ExecSQLValues(q, QString::fromLatin1(APInvoiceOrdersSQL).arg(QStringLiteral("RATE")), {apInvoiceID});
    // Only the first row counts. If the earliest order has no rate, the default is returned even
    // when a later order has one; a stored rate of 0 is returned as it is.
    const Currency rate = q.Eof() || q.Fields(0).IsNull() ? defaultValue : Currency::FromRaw(q.Fields(0).AsCurrency().Raw());
    q.Close();
    return rate;
}

// A column name cannot be a statement parameter, so it is put into the text. An order is summed
// once however many invoice lines came from it: orders with 50 and 30 give 80.
QString TAPInvoice::BuildPOSumSQL(const QString& columnName, int apInvoiceID)
{
    return QStringLiteral("Select Sum(%1) from PO p where (not %1 is null) and p.POID in (Select distinct a.POID from "
                          "APItmDet a where a.APInvoiceID = %2)")
        .arg(columnName)
        .arg(apInvoiceID);
}

Currency TAPInvoice::GetPOCashDiscount(TIBSQL& q, int apInvoiceID)
{
    // An ID of 0 is refused before a statement runs, so that it is not mistaken for an invoice
    // whose orders gave no discount.
    if (apInvoiceID == 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("APInvoiceID")}));
    return SelectCurrency(q, BuildPOSumSQL(QStringLiteral("CashDiscount"), apInvoiceID));
}

// A rate of exactly 1 is what marks the home currency here. For 100 plus 10 with taxes 11 and 2,
// an exclusive home amount gives 123, an inclusive foreign one 97, and the two other cases 110.
Currency TAPInvoice::AdjustAmountForTaxes(bool inclusiveTax, Currency amount, Currency extra, Currency rate, Currency taxA,
                                          Currency taxB)
{
    const Currency r = amount + extra;
    if (rate == Currency(1) && !inclusiveTax)
        return r + taxA + taxB;
    if (rate != Currency(1) && inclusiveTax)
        return r - taxA - taxB;
    return r;
}
