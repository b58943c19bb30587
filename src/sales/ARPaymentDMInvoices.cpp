// The customer receipt module: the invoices it pays, with their discounts and withholding, and
// the receipt applied to them by itself.

#include "ARPaymentDM.h"
#include "ARPaymentDMInternal.h"

#include "core/ARInvoiceAmounts.h"

#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "settings/Registry.h"

#include <algorithm>

using namespace ProjectResourceString;
using namespace DocumentFields;

// ---- invoice rows

std::vector<TAROpenInvoice> TdmARPayment::OpenInvoices()
{
    std::vector<TAROpenInvoice> rows;
    if (FHeader.CustomerID <= 0)
        return rows;
    TIBSQL& q = Statement(FilterByInvoiceNo ? "invoice of number" : "open invoices");
    if (FilterByInvoiceNo)
        // The customer's invoice of that number, whatever it owes, as the invoice itself has it:
        // a fiscal receipt takes it while its tax part is owed, another while it owes anything.
        ExecSQLValues(q, QStringLiteral("select a.ARINVOICEID, a.INVOICENO, a.INVOICEDATE, a.INVOICEAMOUNT, o.OWING, o.OWINGDC, "
                                        "iif(coalesce(t.DISCPC, '') not in ('', '0'), dateadd(coalesce(t.DISCDAYS, 0) day to "
                                        "a.INVOICEDATE), null), dateadd(coalesce(t.NETDAYS, 0) day to a.INVOICEDATE), "
                                        "a.DESCRIPTION from ARINV a left join TERMOPMT t on t.TERMID = a.TERMSID left join "
                                        "GET_OWING_SI(a.ARINVOICEID) o on 1 = 1 where a.CUSTOMERID = ? and a.INVOICENO = ? and "
                                        "coalesce(a.DELIVERYORDER, 0) = 0 and (o.OWINGDC <> 0 or (? = 0 and o.OWING <> 0))"),
                      {FHeader.CustomerID, InvoiceNoFilter, FHeader.FiscalPayment ? 1 : 0});
    else
        // The invoices VIEW_ARPMT lists (the customer's open invoices and those the receipt pays),
        // read straight from the invoices: the module keeps the receipt's own rows itself, and the
        // procedure's rows cost about twice a select's with ten thousand open invoices.
        ExecSQLValues(q, QStringLiteral("select a.ARINVOICEID, a.INVOICENO, a.INVOICEDATE, a.INVOICEAMOUNT, a.OWING, a.OWINGDC, "
                                        "iif(coalesce(t.DISCPC, '') not in ('', '0'), dateadd(coalesce(t.DISCDAYS, 0) day to "
                                        "a.INVOICEDATE), null), dateadd(coalesce(t.NETDAYS, 0) day to a.INVOICEDATE), "
                                        "a.DESCRIPTION from ARINV a left join TERMOPMT t on t.TERMID = a.TERMSID where "
                                        "a.CUSTOMERID = ? and coalesce(a.DELIVERYORDER, 0) = 0 and (iif(? = 1, a.OWINGDC <> 0, "
                                        "a.OWING <> 0 or a.OWINGDC <> 0) or exists (select 1 from ARINVPMT d where "
                                        "d.PAYMENTID = ? and d.ARINVOICEID = a.ARINVOICEID)) order by a.INVOICENO"),
                      {FHeader.CustomerID, FHeader.FiscalPayment ? 1 : 0, FHeader.PaymentID});
    for (; !q.Eof(); q.Next())
        rows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsDateTime(), CurOf(q, 3),
                        CurOf(q, 4), CurOf(q, 5), q.Fields(6).IsNull() ? TDateTime() : q.Fields(6).AsDateTime(),
                        q.Fields(7).IsNull() ? TDateTime() : q.Fields(7).AsDateTime(), q.Fields(8).AsString()});
    q.Close();
    for (TAROpenInvoice& o : rows) {
        o.OwingBefore = o.Owing;
        o.OwingDCBefore = o.OwingDC;
        const auto stored = FStoredSettled.find(o.ARInvoiceID);
        if (stored == FStoredSettled.end() || FStoredFiscal != FHeader.FiscalPayment)
            continue;
        (FHeader.FiscalPayment ? o.OwingDCBefore : o.OwingBefore) += stored->second;
    }
    return rows;
}

Currency TdmARPayment::GetMaxPayable(int arInvoiceID)
{
    auto it = FMaxPayable.find(arInvoiceID);
    if (it != FMaxPayable.end() &&
        std::find(FHeldInvoices.begin(), FHeldInvoices.end(), arInvoiceID) != FHeldInvoices.end())
        return it->second;
    // Not held yet: what the invoice owes as the documents saved so far left it, this
    // transaction's own included.
    TIBSQL& q = Statement("owing");
    ExecSQLValues(q, QStringLiteral("select BASEOWING, PRIMEOWING from GET_OWING_SI(?)"), {arInvoiceID});
    Currency owing = q.Eof() ? Currency() : CurOf(q, FHeader.FiscalPayment ? 0 : 1);
    q.Close();
    if (FStoredFiscal == FHeader.FiscalPayment) {
        auto stored = FStoredSettled.find(arInvoiceID);
        if (stored != FStoredSettled.end())
            owing += stored->second;
    }
    return owing;
}

TARInvoicePayment* TdmARPayment::FindAllocation(int arInvoiceID)
{
    return FindPaymentAllocation(FAllocations, AllocationKeys, arInvoiceID);
}

TARInvoicePayment& TdmARPayment::TakeAllocation(int arInvoiceID)
{
    CheckPaymentMayTakeInvoices(FHeader, FHeader.CustomerID, STR_CUSTOMER.Text());
    BeginEdit();
    // Paying invoices and paying credit back exclude each other.
    FHeader.ReturnCredit = false;
    if (TARInvoicePayment* a = FindAllocation(arInvoiceID)) {
        LockInvoice(arInvoiceID);
        return *a;
    }
    TARInvoicePayment a;
    a.ARInvoiceID = arInvoiceID;
    if (std::find(FHeldInvoices.begin(), FHeldInvoices.end(), arInvoiceID) == FHeldInvoices.end()) {
        LockInvoice(arInvoiceID, &a);
    } else {
        if (!ReadAllocationInvoice(Statement("invoice"), Side(), arInvoiceID, FHeader.CustomerID, a, a.ARAccount))
            throw Exception(MSG_DATAHASDELETE.Text());
    }
    FAllocations.push_back(a);
    CrAddOnce(FTouchedInvoices, arInvoiceID);
    return FAllocations.back();
}

void TdmARPayment::DropIfEmpty(int arInvoiceID)
{
    for (auto it = FAllocations.begin(); it != FAllocations.end(); ++it)
        if (it->ARInvoiceID == arInvoiceID) {
            if (it->PaymentAmount.Raw() == 0 && it->Discounts.empty() && it->PPh23Amount.Raw() == 0)
                FAllocations.erase(it);
            return;
        }
}

void TdmARPayment::SetInvoicePayment(int arInvoiceID, Currency amount)
{
    TARInvoicePayment& a = TakeAllocation(arInvoiceID);
    // Read now that the invoice is held: what other clerks committed counts, and no one else
    // can pay it until this receipt is committed or given up.
    const Currency max = GetMaxPayable(arInvoiceID);
    // The amount typed is the payment before withholding; the withholding is recomputed on it.
    const Currency withheld =
        a.TaxPPh23 > 0 ? SalesAmounts::RawRatio({a.AmountBeforeTax.Raw(), a.PPh23Rate.Raw()}, {100 * Currency::Scale},
                                                SalesAmounts::TRounding::HalfAway)
                       : Currency();
    // The withholding is inside the amount typed: with the discount it may not pass the owing.
    const Currency settled = amount + a.Discount();
    const bool refused = max.Raw() >= 0 ? settled > max || amount.Raw() < 0 : settled < max || amount.Raw() > 0;
    if (refused || (amount.Raw() != 0 && amount - withheld < Currency() && max.Raw() >= 0)) {
        DropIfEmpty(arInvoiceID);
        throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    }
    if (amount.Raw() == 0 && a.Discounts.empty()) {
        a.PaymentAmount = Currency();
        a.PPh23Amount = Currency();
        a.TaxPPh23 = 0;
    } else {
        a.PPh23Amount = withheld;
        a.PaymentAmount = amount - withheld;
    }
    DropIfEmpty(arInvoiceID);
}

void TdmARPayment::TogglePayment(int arInvoiceID)
{
    BeginEdit();
    if (TARInvoicePayment* a = FindAllocation(arInvoiceID)) {
        FAllocations.erase(FAllocations.begin() + (a - FAllocations.data()));
        return;
    }
    TARInvoicePayment& a = TakeAllocation(arInvoiceID);
    const Currency max = GetMaxPayable(arInvoiceID);
    if (max.Raw() == 0) {
        DropIfEmpty(arInvoiceID);
        return;
    }
    a.PaymentAmount = max;
}

void TdmARPayment::SetInvoiceDiscounts(int arInvoiceID, const std::vector<TARPaymentDiscount>& discounts)
{
    const Currency total = CheckPaymentDiscounts(*FSQL, discounts, FHomeCurrency, FHeader.CustomerCurrencyID,
                                                 [this](TIBSQL& q, const QString& a) { FPoster.CheckAccountNotParent(q, a); });
    TARInvoicePayment& a = TakeAllocation(arInvoiceID);
    // What the allocation settles stays; the discounts are taken from the payment.
    const Currency gross = a.Settled();
    const Currency payment = gross - a.PPh23Amount - total;
    if (payment.Raw() < 0 && total.Raw() > 0) {
        const Currency max = GetMaxPayable(arInvoiceID);
        // An allocation with no payment yet may take the discount alone, up to the owing.
        if (gross.Raw() != 0 || total + a.PPh23Amount > max) {
            DropIfEmpty(arInvoiceID);
            throw Exception(MSG_PI_DISCOUNT_OVER_OWING.Text());
        }
        a.Discounts = TrimmedDiscounts(discounts);
        a.PaymentAmount = Currency();
        DropIfEmpty(arInvoiceID);
        return;
    }
    a.Discounts = TrimmedDiscounts(discounts);
    a.PaymentAmount = payment;
    DropIfEmpty(arInvoiceID);
}

// The invoice as the discount dialog shows it, with the early-payment discount its terms give
// when the cheque is dated within them: the terms' formula on the invoice amount (before its
// cash discount), less what other receipts already discounted.
TARDiscountInfo TdmARPayment::DiscountInfo(int arInvoiceID)
{
    TARDiscountInfo info;
    TIBSQL& q = Statement("discount info");
    ExecSQLValues(q, QStringLiteral("select a.INVOICENO, coalesce(a.INVOICEAMOUNT, 0), coalesce(a.CASHDISCOUNT, 0), "
                                    "a.INVOICEDATE, a.TERMSID, t.TERMNAME, t.DISCPC, coalesce(t.DISCDAYS, 0), "
                                    "coalesce((select sum(d.DISCTAKENAMOUNT) from ARINVPMT d where d.ARINVOICEID = "
                                    "a.ARINVOICEID and d.PAYMENTID <> ?), 0) from ARINV a left join TERMOPMT t on t.TERMID "
                                    "= a.TERMSID where a.ARINVOICEID = ? and a.CUSTOMERID = ?"),
                  {FHeader.PaymentID, arInvoiceID, FHeader.CustomerID});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    info.InvoiceNo = q.Fields(0).AsString();
    info.Amount = CurOf(q, 1);
    const Currency cash = CurOf(q, 2);
    const TDateTime invoiceDate = q.Fields(3).AsDateTime();
    const bool terms = !q.Fields(4).IsNull();
    info.TermName = q.Fields(5).AsString();
    const QString formula = q.Fields(6).AsString().trimmed();
    const int days = IntOf(q, 7);
    const Currency taken = CurOf(q, 8);
    q.Close();
    info.Owing = GetMaxPayable(arInvoiceID);
    if (terms && !formula.isEmpty() && formula != QLatin1String("0") &&
        FHeader.ChequeDate.Value() <= invoiceDate.Value() + days) {
        Currency suggested;
        try {
            suggested = ExactToCurrency(CalcDiscountFormula(formula, 4, info.Amount + cash)) - taken;
        } catch (const std::exception&) {
            // Terms whose formula cannot be worked out suggest nothing.
            suggested = Currency();
        }
        if (suggested.Raw() > 0)
            info.Suggested = suggested;
    }
    return info;
}

std::vector<std::pair<QString, QString>> TdmARPayment::DiscountAccounts()
{
    // Leaf accounts of every kind but cash and bank, receivables, payables and the current and
    // long-term assets and liabilities; of those kinds only the ones in the receipt's currency
    // (receivables and payables) or in it or the company's (the rest).
    std::vector<std::pair<QString, QString>> accounts;
    TIBSQL& q = Statement("discount accounts");
    ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where coalesce(g.SUSPENDED, 0) = 0 "
                                    "and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) and "
                                    "(g.ACCOUNTTYPE not in (6, 7, 8, 10, 13, 14, 15) or (g.ACCOUNTTYPE = 13 and "
                                    "g.CURRENCYID = ?) or (g.ACCOUNTTYPE in (6, 10, 14, 15) and g.CURRENCYID in (?, ?))) "
                                    "order by g.ACCOUNTNAME"),
                  {ReceiptCurrency(), ReceiptCurrency(), FHomeCurrency});
    for (; !q.Eof(); q.Next())
        accounts.push_back({q.Fields(0).AsString(), q.Fields(1).AsString()});
    q.Close();
    return accounts;
}

void TdmARPayment::SetInvoicePPh23(int arInvoiceID, int taxID, const QString& certificateNo)
{
    const TPPh23Withholding tax = ReadPPh23Tax(*FSQL, TPaymentSide::Sales(), taxID);
    TARInvoicePayment& a = TakeAllocation(arInvoiceID);
    if (taxID > 0) {
        const QString other = OtherPPh23Payment(*FSQL, Side(), arInvoiceID, FHeader.PaymentID);
        if (!other.isEmpty()) {
            const QString number = a.InvoiceNo;
            DropIfEmpty(arInvoiceID);
            throw Exception(Format(MSG_PI_PPH23_EXISTS.Text(), {number, other}));
        }
    }
    const Currency withheld = taxID > 0 ? PPh23Withheld(a, tax) : Currency();
    const Currency net = a.Settled() - withheld - a.Discount();
    if (net.Raw() < 0) {
        DropIfEmpty(arInvoiceID);
        throw Exception(MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    }
    ApplyPPh23(a, taxID, tax, withheld, certificateNo, net);
    DropIfEmpty(arInvoiceID);
}

void TdmARPayment::ClearAllocations()
{
    BeginEdit();
    FAllocations.clear();
}

void TdmARPayment::AutoApply()
{
    // What is allocated already is taken off first, wherever its invoice stands in the list:
    // the walk never allocates more than there is to distribute.
    Currency left = AmountToDistribute();
    for (const TARInvoicePayment& a : FAllocations)
        left -= a.PaymentAmount;
    for (const TAROpenInvoice& row : OpenInvoices()) {
        if (left.Raw() <= 0)
            break;
        if (FindAllocation(row.ARInvoiceID))
            continue;
        TARInvoicePayment& a = TakeAllocation(row.ARInvoiceID);
        const Currency max = GetMaxPayable(row.ARInvoiceID);
        if (max.Raw() <= 0) {
            DropIfEmpty(row.ARInvoiceID);
            continue;
        }
        // An invoice this receipt had paid gets its stored payment (and discount) back.
        Currency pay = max;
        if (FStoredFiscal == FHeader.FiscalPayment)
            if (auto stored = FStoredPaid.find(row.ARInvoiceID); stored != FStoredPaid.end() && stored->second.Raw() > 0)
                pay = std::min(stored->second, max);
        a.PaymentAmount = std::min(pay, left);
        left -= a.PaymentAmount;
    }
}
