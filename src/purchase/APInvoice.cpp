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

long double APInvoiceLong(Currency v) { return static_cast<long double>(v.Raw()) / 10000.0L; }

Currency APInvoiceFromLong(long double v) { return Currency::FromRaw(RoundHalfAway(v * 10000.0L)); }

// The orders the invoice's lines came from, earliest first.
const char* const APInvoiceOrdersSQL = "select p.%1 from PO p where p.POID in (select distinct a.POID from APITMDET a "
                                       "where a.APINVOICEID = ?) order by p.PODATE, p.POID";

} // namespace

void TAPInvoice::CalcInvoiceTaxes(int rateType, long double& tax1Amount, Currency taxableTotal1, Currency taxableTotal2,
                                  Currency tax1Rate, Currency tax2Rate, Currency fiscalRate, Currency cashDiscount,
                                  Currency itemAmount, long double& tax2Amount) const
{
    const long double share = APInvoiceLong(cashDiscount) / APInvoiceLong(CurrOrOne(itemAmount));
    const long double fiscal = APInvoiceLong(fiscalRate);
    const auto tax = [&](Currency taxable, Currency rate) {
        const long double t = (1.0L - share) * APInvoiceLong(taxable) * APInvoiceLong(rate) / 100.0L;
        return rateType == 0 ? t * fiscal : t / fiscal;
    };
    tax1Amount = tax(taxableTotal1, tax1Rate);
    tax2Amount = tax(taxableTotal2, tax2Rate);
}

void TAPInvoice::SplitLineTaxes(const QString& taxCodes, const QString& tax1Code, const QString& tax2Code,
                                const QString& discountText, int inclusiveTax, Currency tax1Rate, Currency tax2Rate,
                                Currency quantity, Currency brutoUnitPrice, Currency& taxable1, Currency& taxable2,
                                Currency* unitPrice)
{
    const long double discount =
        discountText.trimmed().isEmpty()
            ? 0.0L
            : APInvoiceLong(ExactToCurrency(CalcDiscountFormula(discountText, 8, brutoUnitPrice)));
    const long double bruto = APInvoiceLong(brutoUnitPrice);
    const Currency gross = APInvoiceFromLong(APInvoiceLong(quantity) * (bruto - discount));
    const bool applies1 = !tax1Code.isEmpty() && taxCodes.contains(tax1Code);
    const bool applies2 = !tax2Code.isEmpty() && taxCodes.contains(tax2Code);
    long double net = bruto;
    if (inclusiveTax != 1) {
        if (applies1)
            taxable1 = gross;
        if (applies2)
            taxable2 = gross;
    } else {
        const long double divisor =
            100.0L + (applies1 ? APInvoiceLong(tax1Rate) : 0.0L) + (applies2 ? APInvoiceLong(tax2Rate) : 0.0L);
        const long double g = APInvoiceLong(gross);
        const long double share1 = applies1 ? g * APInvoiceLong(tax1Rate) / divisor : 0.0L;
        const long double share2 = applies2 ? g * APInvoiceLong(tax2Rate) / divisor : 0.0L;
        const Currency base = APInvoiceFromLong(g - share1 - share2);
        if (applies1) {
            taxable1 = base;
            net -= bruto * APInvoiceLong(tax1Rate) / divisor;
        }
        if (applies2) {
            taxable2 = base;
            net -= bruto * APInvoiceLong(tax2Rate) / divisor;
        }
    }
    if (unitPrice)
        *unitPrice = APInvoiceFromLong(net);
}

Currency TAPInvoice::GetPOLineOpenQty(TIBSQL& q, int poID, int poSeq)
{
    ExecSQLValues(q, QStringLiteral("select coalesce(QUANTITY, 0), coalesce(UNITRATIO, 0) from PODET where POID = ? and SEQ = ?"),
                  {poID, poSeq});
    const Currency ordered = q.Eof() ? Currency() : Currency::FromRaw(q.Fields(0).AsCurrency().Raw());
    Currency ratio = q.Eof() ? Currency() : Currency::FromRaw(q.Fields(1).AsCurrency().Raw());
    q.Close();
    if (ratio.Raw() == 0)
        ratio = Currency(1);
    const Currency invoiced = SelectCurrency(q, QStringLiteral("select coalesce(sum(QUANTITY), 0) from APITMDET where POID = ? "
                                                               "and POSEQ = ? and RIID is null"),
                                             {poID, poSeq});
    ExecSQLValues(q, QStringLiteral("select coalesce(sum(cast(QUANTITY as double precision) * coalesce(UNITRATIO, 1)), 0) "
                                    "from APRETDET where POID = ? and POSEQ = ?"),
                  {poID, poSeq});
    const long double returned = q.Eof() ? 0.0L : static_cast<long double>(q.Fields(0).AsDouble());
    q.Close();
    return APInvoiceFromLong(APInvoiceLong(ordered) - APInvoiceLong(invoiced) + returned / APInvoiceLong(ratio));
}

QString TAPInvoice::GetTaxAPAccount(TIBSQL& q, int vendorCurrencyID, const QString& invoiceAPAccount, int homeCurrencyID)
{
    if (vendorCurrencyID == homeCurrencyID)
        return invoiceAPAccount;
    if (SelectInteger(q, QStringLiteral("select EXIST from IS_DEF_CURRENCY_EXIST")) == -1)
        throw Exception(MSG_ERR_DEF_CURRENCY.Text());
    // The home currency's payable, as the company's default currency names it.
    return SelectText(q, QStringLiteral("select AP from GET_AP_DEFAULT_CURRENCY")).trimmed();
}

QString TAPInvoice::GetPurchaseTaxAccount(TIBSQL& q, int taxID)
{
    return SelectText(q, QStringLiteral("select PTAXGLACCOUNT from TAX where TAXID = ?"), {taxID});
}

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

bool TAPInvoice::IsUnpaid(TIBSQL& q, int apInvoiceID)
{
    return !SelectExists(q, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {apInvoiceID});
}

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

int TAPInvoice::GetPOInclusiveTax(TIBSQL& q, int apInvoiceID, int defaultValue)
{
    ExecSQLValues(q, QString::fromLatin1(APInvoiceOrdersSQL).arg(QStringLiteral("INCLUSIVETAX")), {apInvoiceID});
    bool any = false;
    for (; !q.Eof(); q.Next())
        any = any || (!q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1);
    q.Close();
    return any ? 1 : defaultValue;
}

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
    const Currency rate = q.Eof() || q.Fields(0).IsNull() ? defaultValue : Currency::FromRaw(q.Fields(0).AsCurrency().Raw());
    q.Close();
    return rate;
}

QString TAPInvoice::BuildPOSumSQL(const QString& columnName, int apInvoiceID)
{
    return QStringLiteral("Select Sum(%1) from PO p where (not %1 is null) and p.POID in (Select distinct a.POID from "
                          "APItmDet a where a.APInvoiceID = %2)")
        .arg(columnName)
        .arg(apInvoiceID);
}

Currency TAPInvoice::GetPOCashDiscount(TIBSQL& q, int apInvoiceID)
{
    if (apInvoiceID == 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("APInvoiceID")}));
    return SelectCurrency(q, BuildPOSumSQL(QStringLiteral("CashDiscount"), apInvoiceID));
}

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
