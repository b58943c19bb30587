// Checks a sales invoice makes while it is saved: the cash taken with it against what it amounts
// to, in the currency the invoice is kept in, and its tax-invoice number against the numbers
// other taxable invoices carry.

#include "ARInvoiceDM.h"

#include "core/ActivityNumber.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/PreferenceData.h"
#include "sales/TaxNumberRange.h"

using namespace ProjectResourceString;

namespace ARInvoiceText {
constinit TResString BELOW_SETTLED{
    "ARINV_BELOW_SETTLED",
    "The invoice amount cannot be less than what has been received or returned against it (%s)."};
constinit TResString DISCOUNT_OVER{"ARINV_DISCOUNT_OVER", "Discount must be less than or same as 100%"};
constinit TResString ZERO_RATE{"ARINV_ZERO_RATE", "Zero rate is not allowed"};
constinit TResString NOT_FOUND_OR_SUSPENDED{"ARINV_NOT_FOUND_OR_SUSPENDED", "%s not found or it has been suspended"};
constinit TResString ONLY_RECEIVABLE_SUSPENDED{
    "ARINV_ONLY_RECEIVABLE_SUSPENDED",
    "%s has been suspended and there is no\rother account receivable, Please check your accounts receivable first !"};
constinit TResString WAREHOUSE_OF_STOCK_ONLY{"ARINV_WAREHOUSE_OF_STOCK_ONLY", "Only Item inventory part which is has warehouse"};
constinit TResString QTY_CONTROL_LOCKED{"ARINV_QTY_CONTROL_LOCKED", "Cannot edit control quantity !."};
constinit TResString ASK_SALES_ORDERS{"ARINV_ASK_SALES_ORDERS", "This Customer has Sales Order, \rDo You want to get those Items?"};
constinit TResString ASK_QUOTATIONS{"ARINV_ASK_QUOTATIONS", "This Customer has Quotation, \rDo You want to get those Items?"};
} // namespace ARInvoiceText

namespace {
// The message tables translate these texts.
const TResStringGroup ARInvoiceCheckTexts{&ARInvoiceText::BELOW_SETTLED, &ARInvoiceText::DISCOUNT_OVER,
                                          &ARInvoiceText::ZERO_RATE, &ARInvoiceText::NOT_FOUND_OR_SUSPENDED,
                                          &ARInvoiceText::ONLY_RECEIVABLE_SUSPENDED, &ARInvoiceText::WAREHOUSE_OF_STOCK_ONLY,
                                          &ARInvoiceText::QTY_CONTROL_LOCKED, &ARInvoiceText::ASK_SALES_ORDERS,
                                          &ARInvoiceText::ASK_QUOTATIONS};

// How far an owing has gone past zero against what settles it: nothing while the settlement
// stays within the amount.
Currency BeyondZero(Currency owing, Currency settled)
{
    if (settled.Raw() > 0 && owing.Raw() < 0)
        return -owing;
    if (settled.Raw() < 0 && owing.Raw() > 0)
        return owing;
    return Currency();
}
} // namespace

// The cash taken with the invoice in the invoice's terms. The cash is in the currency of the
// account it went into: taken into an account of another currency than the customer's, it is
// brought into the invoice's currency at the rate of that account's currency for a rupiah
// invoice, at the invoice's own rate for a foreign one.
Currency TdmARInvoice::PaymentInInvoiceTerms()
{
    const TARInvoiceHeader& h = FHeader;
    if (h.DepositTo.isEmpty() || h.Payment.Raw() == 0)
        return Currency();
    TIBSQL& q = Statement("payment currency");
    ExecSQLValues(q, QStringLiteral("select coalesce(a.CURRENCYID, 0), coalesce(c.EXCHANGERATE, 0), "
                                    "coalesce(c.EXCHANGERATETYPE, 0) from GLACCNT a left join CURRENCY c on "
                                    "c.CURRENCYID = a.CURRENCYID where a.GLACCOUNT = ?"),
                  {h.DepositTo});
    const int bankCurrency = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    Currency bankRate = q.Eof() || q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
    const int bankRateType = q.Eof() || q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    q.Close();
    if (bankRate.Raw() == 0)
        bankRate = Currency(1);
    const bool foreignInvoice = h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency;
    const bool otherCurrency = bankCurrency > 0 && h.CurrencyID > 0 && bankCurrency != h.CurrencyID;
    if (!otherCurrency)
        return h.Payment;
    return foreignInvoice ? ConvertAmountBack(h.Payment, h.Rate.Raw() == 0 ? Currency(1) : h.Rate, h.RateType)
                          : ConvertAmount(h.Payment, bankRate, bankRateType);
}

// The cash is taken into an account in use, with no sub-accounts, of the banks the customer may
// pay into; the account the invoice already holds stays.
void TdmARInvoice::CheckPaymentAccount(const QString& account)
{
    if (account.isEmpty() || account == FHeader.DepositTo)
        return;
    TIBSQL& q = Statement("payment account");
    FPoster.CheckSuspendedAccount(q, account);
    FPoster.CheckAccountNotParent(q, account);
    if (!SelectExists(q, QStringLiteral("select 1 from QUERYBANK(?) where GLACCOUNT = ?"), {FHeader.CustomerID, account}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + account + QLatin1Char('\'')}));
}

// The currency the cash taken is counted in, as the window names it beside the amount: the
// account's, once an amount is taken into one; otherwise none.
QString TdmARInvoice::PaymentCurrencyName()
{
    const TARInvoiceHeader& h = FHeader;
    if (h.DepositTo.isEmpty() || h.Payment.Raw() == 0)
        return QString();
    return SelectText(Statement("payment currency"), QStringLiteral("select c.CURRENCYNAME from GLACCNT a join CURRENCY c on "
                                                                     "c.CURRENCYID = coalesce(a.CURRENCYID, ?) where "
                                                                     "a.GLACCOUNT = ?"),
                      {FHomeCurrency, h.DepositTo});
}

// The cash taken may not pass what the invoice amounts to. A foreign invoice's taxes are paid
// apart, so the cash is held against the invoice less them.
void TdmARInvoice::CheckPaymentAmount()
{
    const TARInvoiceHeader& h = FHeader;
    if (FDeliveryOrder || h.DepositTo.isEmpty())
        return;
    // Cash paid out against an invoice that is owed to us is no cash taken.
    if (h.Payment.Raw() < 0 && h.InvoiceAmount.Raw() >= 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_PAYMENT.Text()}));
    if (h.Payment.Raw() <= 0)
        return;
    const bool foreignInvoice = h.CurrencyID > 0 && h.CurrencyID != FHomeCurrency;
    const Currency payment = PaymentInInvoiceTerms();
    const Currency limit = foreignInvoice ? h.InvoiceAmount - FSales.Tax1Amount() - FSales.Tax2Amount() : h.InvoiceAmount;
    if (payment > limit)
        throw Exception(Format(MSG_PAYMENT_MORE_THAN_INVOICE.Text(), {STR_PAYMENT.Text()}));
}

// Other clerks saving taxable invoices at the same moment are held off while the number is
// checked, so that two invoices saved at once cannot both take a number neither saw the other
// take: the active range of tax numbers is held until the transaction ends; a company keeping no
// ranges has its company row held instead (a lock, not a write: no one is told the company
// changed). A clerk who finds it held is told so and saves again once the other has finished.
void TdmARInvoice::HoldTaxNumbers()
{
    // A number the numbering offered is drawn under the hold, also when none was left to offer;
    // the invoice's own number standing for a customer without a tax registration number takes
    // nothing of the ranges.
    const bool drawn = FTaxNumberOffered && TaxNumberIsProposed();
    if (!drawn && TaxNumberIsProposed())
        return;
    if (FDeliveryOrder || !FHeader.CustomerIsTaxable || (FHeader.TaxFormNumber.isEmpty() && !drawn) ||
        (!OnGetContinueTaxNoIsSame && !drawn))
        return;
    TIBSQL& q = *FSQL;
    try {
        ExecSQLValues(q, QStringLiteral("update TAXNUMBER set ACTIVENUMBER = ACTIVENUMBER where ACTIVENUMBER = 1"));
        q.Close();
        if (!SelectExists(q, QStringLiteral("select 1 from TAXNUMBER where ACTIVENUMBER = 1"), {})) {
            ExecSQLValues(q, QStringLiteral("select COMPANYNO from COMPANY with lock"));
            for (; !q.Eof(); q.Next()) {
            }
            q.Close();
        }
    } catch (const std::exception& e) {
        q.Close();
        if (!IsRowLockConflict(e))
            throw;
        throw Exception(MSG_CANNOT_LOCKED.Text());
    }
}

// Whether the customer has a tax registration number (one of zeros alone is none).
bool TdmARInvoice::CustomerHasTaxID(TIBSQL& q, int customerID)
{
    const QString taxID =
        DigitsOnly(SelectText(q, QStringLiteral("select TAX1EXEMPTIONNO from PERSONDATA where ID = ?"), {customerID}));
    return !taxID.isEmpty() && taxID.count(QLatin1Char('0')) != taxID.size();
}

// The code before the tax invoice's serial number. With the company's preference the number
// carries the transaction code: "0", the code of the customer's type of output tax ("1" when
// it has none), the status digit "0" and a point, then the company's branch code (the sixth
// piece of its tax identity); otherwise the company's own form serial number, its first piece.
QString TdmARInvoice::TaxFormCodeFor(TIBSQL& q, int customerID)
{
    const QStringList pieces =
        SelectText(q, QStringLiteral("select first 1 MEMO from COMPANY")).split(QLatin1Char('|'));
    const TPreferenceData* preferences = GetPreferenceData();
    if (preferences && preferences->CodeInTaxInvoiceNo) {
        QString type = SelectText(q, QStringLiteral("select TAXCODE from TAXTYPE_OUT where ID = (select TAXTYPE from "
                                                    "PERSONDATA where ID = ?)"),
                                  {customerID})
                           .trimmed();
        if (type.isEmpty())
            type = QStringLiteral("1");
        const QString branch = pieces.size() > 5 ? pieces[5] : QString();
        return QString(QLatin1Char('0') + type + QStringLiteral("0.") + branch).trimmed().left(20);
    }
    return pieces.value(0).trimmed().left(20);
}

// The tax invoice of a taxable invoice once its customer is known (or taxes are switched on):
// a customer without a tax registration number gets no code and the invoice's own number; any
// other the company's code, and a new invoice the next number of the ranges of tax numbers, or
// its invoice number when the numbering gives none. A stored invoice keeps its number, and so
// does a new one whose number the clerk typed.
void TdmARInvoice::ProposeTaxNumber(TIBSQL& q, int customerID)
{
    if (FDeliveryOrder)
        return;
    const bool typed = !FHeader.TaxFormNumber.isEmpty() && !TaxNumberIsProposed();
    if (!FHeader.CustomerIsTaxable || customerID <= 0) {
        if (FNew && !typed)
            FHeader.TaxFormNumber.clear();
        FTaxNumberOffered = FTaxNoFollowsInvoiceNo = false;
        FProposedTaxNo.clear();
        return;
    }
    const QString invoiceNo = FNew ? EnteredInvoiceNo.trimmed() : FHeader.InvoiceNo;
    if (!CustomerHasTaxID(q, customerID)) {
        FHeader.TaxFormCode.clear();
        FTaxNumberOffered = false;
        FProposedTaxNo.clear();
        FTaxNoFollowsInvoiceNo = false;
        if (!FNew || !typed) {
            FHeader.TaxFormNumber = invoiceNo.left(30);
            FProposedTaxNo = FHeader.TaxFormNumber;
            FTaxNoFollowsInvoiceNo = FNew;
        }
        return;
    }
    FHeader.TaxFormCode = TaxFormCodeFor(q, customerID);
    if (!FNew || typed)
        return;
    const TTaxNumberOffer offer = OfferTaxInvoiceNumber(q);
    FTaxNumberOffered = true;
    FTaxNoFollowsInvoiceNo = offer.Number.isEmpty() && !offer.UsedUp;
    FProposedTaxNo = FTaxNoFollowsInvoiceNo ? invoiceNo.left(30) : offer.Number;
    FHeader.TaxFormNumber = FProposedTaxNo;
}

// The number shown is the one offered, not one the clerk typed (an empty one when the ranges
// were used up counts as offered: the save says no number is left).
bool TdmARInvoice::TaxNumberIsProposed() const
{
    return FNew && !FDeliveryOrder && (FTaxNumberOffered || FTaxNoFollowsInvoiceNo) &&
           FHeader.TaxFormNumber == FProposedTaxNo;
}

QString TdmARInvoice::ShownTaxFormNumber() const
{
    if (FTaxNoFollowsInvoiceNo && TaxNumberIsProposed())
        return EnteredInvoiceNo.trimmed().left(30);
    return FHeader.TaxFormNumber;
}

// The offered number is drawn again while the numbers are held (HoldTaxNumbers): what another
// clerk took since it was offered counts, a number some invoice already carries (typed there by
// hand) is passed over, a used-up range hands over to the next one, and no number beyond the last
// range is ever given. A number that stood for the invoice's own follows the number the invoice
// is saved under.
void TdmARInvoice::DrawTaxNumber()
{
    FTaxNumberDrawn = false;
    FTaxNoIsInvoiceNo = false;
    if (!InvoiceHasTax())
        return;
    if (!TaxNumberIsProposed()) {
        // A customer without a tax registration number has the invoice's number at least.
        if (FHeader.TaxFormNumber.isEmpty() && !CustomerHasTaxID(*FSQL, FHeader.CustomerID)) {
            FHeader.TaxFormNumber = FHeader.InvoiceNo.left(30);
            FTaxNoIsInvoiceNo = true;
        }
        return;
    }
    QString number = FTaxNumberOffered ? DrawTaxInvoiceNumber(*FSQL, FHeader.ARInvoiceID) : QString();
    if (number.isEmpty()) {
        FHeader.TaxFormNumber = FHeader.InvoiceNo.left(30);
        FTaxNoIsInvoiceNo = true;
        return;
    }
    FHeader.TaxFormNumber = number;
    FTaxNumberDrawn = true;
}

// A tax number another taxable invoice carries is kept only when the clerk says so; otherwise the
// number gets the focus and the save ends without a word, to be corrected. Without anyone to ask
// the number is taken as it is.
void TdmARInvoice::CheckTaxNumberNotUsed()
{
    const TARInvoiceHeader& h = FHeader;
    // The invoice's own number, standing for the tax invoice's, is the invoice's alone.
    if (FDeliveryOrder || !h.CustomerIsTaxable || h.TaxFormNumber.isEmpty() || !OnGetContinueTaxNoIsSame ||
        FTaxNoIsInvoiceNo)
        return;
    if (!SelectExists(*FSQL, QStringLiteral("select 1 from ARINV where TAXFORMNUMBER = ? and ARINVOICEID <> ? and "
                                            "DELIVERYORDER = 0 and CUSTOMERISTAXABLE = 1"),
                      {h.TaxFormNumber, h.ARInvoiceID}))
        return;
    const QString question = Format(MSG_ERROR_KEY_VIOLATE_1.Text(),
                                    {O_TAXNUMBER.Text() + QStringLiteral(" '") + h.TaxFormNumber + QLatin1Char('\'')}) +
                             QLatin1Char('\r') + MSG_WARN_GLACCNT_2.Text();
    if (OnGetContinueTaxNoIsSame(question))
        return;
    if (OnFocusTaxInvNo)
        OnFocusTaxInvNo();
    Abort();
}

// Receipts and returns committed against the invoice settle part of it (a receipt another clerk
// commits while the invoice is open counts: the row is read as it stands now). The figures are
// those the invoice's row holds: before the save what was stored, after the owing was worked
// out again what the changed invoice leaves.
TdmARInvoice::TSettledBeyond TdmARInvoice::SettledBeyondAmount()
{
    TSettledBeyond r;
    TIBSQL& q = Statement("settled beyond amount");
    ExecSQLValues(q, QStringLiteral("select coalesce(OWING, 0), coalesce(OWINGDC, 0), coalesce(PAIDAMOUNT, 0) + "
                                    "coalesce(DISCPAYMENT, 0) + coalesce(PPH23AMOUNT, 0) + coalesce(RETURNAMOUNT, 0), "
                                    "coalesce(TAXPAIDAMOUNT, 0) + coalesce(TAXDISCPAYMENT, 0) + "
                                    "coalesce(TAXRETURNAMOUNT, 0), coalesce(DPAMOUNT, 0), coalesce(DPTAX, 0) from ARINV "
                                    "where ARINVOICEID = ?"),
                  {FHeader.ARInvoiceID});
    if (q.Eof()) {
        q.Close();
        return r;
    }
    Currency owing = q.Fields(0).AsCurrency(), owingTax = q.Fields(1).AsCurrency();
    Currency settled = q.Fields(2).AsCurrency(), settledTax = q.Fields(3).AsCurrency();
    // The cash taken with the invoice and the down payments it uses cover it too.
    r.Settled = settled + q.Fields(4).AsCurrency();
    r.SettledTax = settledTax + q.Fields(5).AsCurrency();
    q.Close();
    // An invoice in the company's currency owes one amount, its tax part included.
    if (FHeader.CurrencyID <= 0 || FHeader.CurrencyID == FHomeCurrency) {
        owing += owingTax;
        owingTax = Currency();
        settled += settledTax;
        settledTax = Currency();
        r.Settled += r.SettledTax;
        r.SettledTax = Currency();
    }
    // Only what receipts and returns settle makes a change refused here; the cash and down
    // payments alone are held to the invoice where they are entered.
    r.Beyond = BeyondZero(owing, settled);
    r.BeyondTax = BeyondZero(owingTax, settledTax);
    return r;
}

// A change may not take the invoice below what its receipts and returns settle: its owing
// would turn negative and the receivable would hold money nobody owes. An invoice stored that
// way by an older version may still be changed, as long as the change does not make it worse.
void TdmARInvoice::CheckSettledWithinAmount(const TSettledBeyond& before)
{
    if (FDeliveryOrder)
        return;
    const TSettledBeyond after = SettledBeyondAmount();
    const bool part = after.Beyond > before.Beyond;
    if (!part && after.BeyondTax <= before.BeyondTax)
        return;
    const Currency settled = part ? after.Settled : after.SettledTax;
    throw Exception(Format(ARInvoiceText::BELOW_SETTLED.Text(),
                           {FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), settled.Raw(), FormatSettings())}));
}
