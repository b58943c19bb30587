// Down payments on purchase invoices. A down-payment invoice bills an advance: on the vendor's
// purchase orders, with one down-payment line (item "-1") per order on the order's down-payment
// account, or on an expense line of an advance account. A later invoice uses what is left of it
// through down-payment rows (APDPDET): a row per down-payment line, priced by the using
// invoice's taxes, or a row of the whole expense-line invoice with its own taxes in proportion.
// The rows pay the invoice without their taxes and their taxes come off the invoice's. What
// later invoices used of a line is kept by the database (DPUSED), and the orders' DP and DPUSED
// are worked out again with every save of an invoice that bills or uses their down payments.
// A down-payment invoice used is held until the transaction ends, so that two clerks never use
// the same down payment twice.

#include "APInvoiceDM.h"
#include "APInvoice.h"

#include "PurchaseDocumentText.h"
#include "core/PurchaseText.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/ARInvoiceAmounts.h"
#include "core/RecalculateDP.h"
#include "core/DocumentText.h"

#include <QtCore/QVariant>
#include <algorithm>
#include <map>

using namespace ProjectResourceString;
using namespace SalesAmounts;
using namespace DocumentFields;

namespace {

QVariant DpCur(Currency v) { return QVariant::fromValue(v); }
QVariant DpIdOrNull(int id) { return id > 0 ? QVariant(id) : QVariant(); }
QVariant DpTextOrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// rate% of an amount, at four decimals (halves to even).
Currency DpTaxPart(Currency rate, Currency amount)
{
    return RawRatio({rate.Raw(), amount.Raw()}, {__int128(100) * 10000}, TRounding::HalfEven);
}

} // namespace

// ---- the down-payment invoice

void TdmAPInvoice::SetIsDownPayment(bool downPayment)
{
    if (downPayment && !FLines.empty())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strDownPayment.Text()}));
    // Its down-payment lines make it one.
    if (!downPayment && HasDownPaymentLines())
        throw Exception(Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strDownPayment.Text()}));
    // A down-payment invoice uses no down payments.
    if (downPayment && !FDownPayments.empty())
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_DPUSED.Text()}));
    BeginEdit();
    FHeader.IsDownPayment = downPayment && FHeader.IsInvoice;
}

bool TdmAPInvoice::HasDownPaymentLines() const
{
    return std::any_of(FLines.begin(), FLines.end(), [this](const TAPInvoiceLine& l) { return IsDownPaymentLine(l); });
}

// The account a down payment of the order sits on: the order's down-payment account, else the
// advance account of the vendor's currency; empty when there is neither.
QString TdmAPInvoice::DownPaymentAccount(int poID, const QString& orderAccount)
{
    if (!orderAccount.isEmpty())
        return orderAccount;
    TIBSQL& q = Statement("down payment account");
    if (poID > 0) {
        const QString account = SelectText(q, QStringLiteral("select DPACCOUNT from PO where POID = ?"), {poID});
        if (!account.isEmpty())
            return account;
    }
    return GetDefAccntByNumberName(q, FHeader.CurrencyID, QStringLiteral("Advance Purchase"));
}

// A down-payment line goes on a purchase invoice that bills down payments only: the first line
// of an invoice without other lines, down payments used or cash paid.
void TdmAPInvoice::CheckDownPaymentLineAllowed()
{
    const TAPInvoiceHeader& h = FHeader;
    const QString refused = Format(MSG_CANNOTUSED.Text(), {STR_ITEM.Text() + QStringLiteral(" -1")});
    if (!h.IsInvoice || !FDownPayments.empty())
        throw Exception(refused);
    if (h.IsDownPayment ? !FExpenses.empty() && !HasDownPaymentLines() : !FLines.empty())
        throw Exception(refused);
    if (!h.PaidFrom.isEmpty() && h.Payment.Raw() != 0)
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_PAYMENT.Text()}));
}

// A down-payment line bills one down payment: quantity 1, no discount, department or project.
void TdmAPInvoice::CheckDownPaymentLineEdit(const TAPInvoiceLine& l, Currency quantity, const QString& discount,
                                            int deptID, int projectID)
{
    if (!IsDownPaymentLine(l))
        return;
    if (quantity != Currency(1))
        throw Exception(Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_QUANTITY.Text(), QStringLiteral("1")}));
    if (!discount.trimmed().isEmpty())
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {QStringLiteral("Item Discount")}));
    if (deptID > 0)
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_DEPARTMENT.Text()}));
    if (projectID > 0)
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_PROJECT.Text()}));
}

// What other invoices used of a stored down-payment line of this invoice.
Currency TdmAPInvoice::UsedByOthers(int seq)
{
    if (FNew || seq < 0)
        return Currency();
    return SelectCurrency(Statement("down payment used of line"),
                          QStringLiteral("select coalesce(sum(BRUTOUNITPRICE), 0) from APDPDET where DPID = ? and DPSEQ = ? "
                                         "and APINVOICEID <> ?"),
                          {FHeader.APInvoiceID, seq, FHeader.APInvoiceID});
}

// A down-payment line another invoice used stays.
void TdmAPInvoice::CheckStoredDownPaymentLineUsed(int seq)
{
    if (UsedByOthers(seq).Raw() != 0)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_DPUSED.Text()}));
}

// The taxes of a down-payment invoice others used are those their uses were taken with.
void TdmAPInvoice::CheckDownPaymentInvoiceTaxesKept()
{
    if (FNew || !FHeader.IsDownPayment)
        return;
    if (SelectExists(Statement("down payment used"),
                     QStringLiteral("select 1 from APDPDET where DPID = ? and APINVOICEID <> ?"),
                     {FHeader.APInvoiceID, FHeader.APInvoiceID}))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_DPUSED.Text()}));
}

void TdmAPInvoice::PrepareDownPaymentFromPO(int poID)
{
    TIBSQL& q = *FSQL;
    if (!FHeader.IsInvoice || !FLines.empty() || !FDownPayments.empty() || !FExpenses.empty())
        throw Exception(Format(MSG_CANNOTUSED.Text(), {strDownPayment.Text()}));
    ExecSQLValues(q, QStringLiteral("select p.PONO, p.VENDORID, coalesce(p.VENDORISTAXABLE, 0), p.TAX1ID, p.TAX2ID, "
                                    "coalesce(p.CLOSED, 0), coalesce(p.PROCEED, 0) from PO p where p.POID = ?"),
                  {poID});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    const QString number = q.Fields(0).AsString();
    const int vendor = IntOf(q, 1);
    const bool taxable = IntOf(q, 2) == 1;
    const int tax1 = IntOf(q, 3), tax2 = IntOf(q, 4);
    const bool closed = IntOf(q, 5) == 1 || IntOf(q, 6) == 1;
    q.Close();
    if (closed)
        throw Exception(STR_ORDER_ISALREADYCLOSED.Text());
    const TAPInvoiceHeader before = FHeader;
    try {
        if (vendor != FHeader.VendorID)
            SetVendorID(vendor);
        BeginEdit();
        TAPInvoiceHeader& h = FHeader;
        h.IsDownPayment = true;
        // A taxed order's down payment is billed with its taxes in it.
        h.InvoiceIsTaxable = taxable;
        h.InclusiveTax = taxable;
        h.Tax1ID = taxable ? tax1 : 0;
        h.Tax2ID = taxable ? tax2 : 0;
        LoadTax(h.Tax1ID, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
        LoadTax(h.Tax2ID, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
        h.CashDiscPC.clear();
        h.CashDiscount = Currency();
        AddDownPaymentLines({number});
    } catch (...) {
        FHeader = before;
        FLines.clear();
        Recompute();
        throw;
    }
}

void TdmAPInvoice::AddDownPaymentLines(const QStringList& poNumbers)
{
    TAPInvoiceHeader& h = FHeader;
    if (h.VendorID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    CheckDownPaymentLineAllowed();
    TIBSQL& q = *FSQL;
    EnsureDownPaymentItem(q);
    BeginEdit();
    const std::vector<TAPInvoiceLine> lines = FLines;
    const int nextSeq = FNextSeq;
    const bool wasDownPayment = h.IsDownPayment;
    const int shipViaBefore = h.ShipVia, termsBefore = h.TermsID;
    const QString fobBefore = h.FOB;
    try {
        for (const QString& raw : poNumbers) {
            const QString number = raw.trimmed();
            if (number.isEmpty())
                continue;
            ExecSQLValues(q, QStringLiteral("select s.POID, coalesce(s.POAMOUNT, 0), coalesce(s.DP, 0), s.DPACCOUNT, "
                                            "coalesce(s.TAX1AMOUNT, 0), coalesce(s.TAX2AMOUNT, 0), t1.TAXCODE, t2.TAXCODE, "
                                            "coalesce(s.CLOSED, 0), coalesce(s.PROCEED, 0), coalesce(s.SHIPVIA, 0), "
                                            "coalesce(s.TERMID, 0), s.FOB from PO s left join TAX t1 on "
                                            "t1.TAXID = s.TAX1ID left join TAX t2 on t2.TAXID = s.TAX2ID where s.PONO = ? "
                                            "and s.VENDORID = ?"),
                          {number, h.VendorID});
            if (q.Eof()) {
                q.Close();
                throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                                       {STR_PO.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
            }
            const int poID = IntOf(q, 0);
            const Currency amount = CurOf(q, 1), covered = CurOf(q, 2);
            const QString orderAccount = q.Fields(3).AsString();
            QString codes;
            if (CurOf(q, 4).Raw() != 0)
                codes += q.Fields(6).AsString().trimmed();
            if (CurOf(q, 5).Raw() != 0)
                codes += q.Fields(7).AsString().trimmed();
            const bool closed = IntOf(q, 8) == 1 || IntOf(q, 9) == 1;
            const int shipVia = IntOf(q, 10), terms = IntOf(q, 11);
            const QString fob = q.Fields(12).AsString().trimmed();
            q.Close();
            if (closed)
                throw Exception(STR_ORDER_ISALREADYCLOSED.Text());
            LockOrder(poID, number);
            // The down payment is billed on the order's shipment, terms and FOB.
            if (shipVia > 0)
                h.ShipVia = shipVia;
            if (terms > 0)
                h.TermsID = terms;
            if (!fob.isEmpty())
                h.FOB = fob.left(20);
            TAPInvoiceLine l;
            l.ItemNo = QStringLiteral("-1");
            LoadItem(l);
            l.DPAccount = DownPaymentAccount(poID, orderAccount);
            if (l.DPAccount.isEmpty())
                throw Exception(Format(MSG_DEFAULT_ACCNT_NOT_FOUND.Text(),
                                       {QStringLiteral("Advance Purchase Account"), STR_CURRENCY.Text()}));
            l.InventoryAccount = l.DPAccount;
            l.Seq = FNextSeq++;
            l.Quantity = Currency(1);
            l.UnitRatio = Currency(1);
            l.ItemDiscPC.clear();
            l.TaxCodes = codes;
            // What the order has not had in down payments yet.
            l.BrutoUnitPrice = amount > covered ? amount - covered : Currency();
            l.POID = poID;
            PriceLine(l);
            FLines.push_back(l);
            h.IsDownPayment = true;
        }
    } catch (...) {
        q.Close();
        FLines = lines;
        FNextSeq = nextSeq;
        h.IsDownPayment = wasDownPayment;
        h.ShipVia = shipViaBefore;
        h.TermsID = termsBefore;
        h.FOB = fobBefore;
        Recompute();
        throw;
    }
    Recompute();
}

// At save: every down-payment line bills an amount on an account, all the down-payment lines of
// an order together stay within the order, a line later invoices used stays above what they
// used, and a down-payment invoice takes no cash discount.
void TdmAPInvoice::CheckDownPaymentLines()
{
    const TAPInvoiceHeader& h = FHeader;
    if (!h.IsDownPayment)
        return;
    if (h.CashDiscount.Raw() != 0)
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {T_DISCINV.Text()}));
    std::map<int, Currency> perOrder;
    for (const TAPInvoiceLine& l : FLines) {
        if (!IsDownPaymentLine(l))
            continue;
        if (l.BrutoUnitPrice.Raw() == 0)
            throw Exception(Format(MSG_ZERO_NOT_ALLOWED.Text(), {strDownPayment.Text()}));
        if (l.DPAccount.isEmpty())
            throw Exception(Format(MSG_DEFAULT_ACCNT_NOT_FOUND.Text(),
                                   {QStringLiteral("Advance Purchase Account"), STR_CURRENCY.Text()}));
        if (l.BrutoUnitPrice < UsedByOthers(l.Seq))
            throw Exception(Format(MSG_OVER_SOMETHING.Text(), {STR_DPUSED.Text()}));
        if (l.POID > 0)
            perOrder[l.POID] += l.BrutoUnitPrice;
    }
    TIBSQL& q = Statement("down payments of order");
    for (const auto& [poID, mine] : perOrder) {
        const Currency others = SelectCurrency(q, QStringLiteral("select coalesce(sum(BRUTOUNITPRICE), 0) from APITMDET "
                                                                 "where ITEMNO = '-1' and POID = ? and APINVOICEID <> ?"),
                                               {poID, h.APInvoiceID});
        const Currency amount =
            SelectCurrency(q, QStringLiteral("select coalesce(POAMOUNT, 0) from PO where POID = ?"), {poID});
        if (others + mine > amount)
            throw Exception(Format(PurchaseDocumentText::DP_LARGER_THAN_PO.Text(),
                                   {strDownPayment.Text(), MENU_ACTIVITIES_PURCHASE_PURCHASEORDER.Text()}));
    }
}

// ---- down payments used

void TdmAPInvoice::LoadDownPayments(int id)
{
    TIBSQL& q = Statement("down payments");
    ExecSQLValues(q, QStringLiteral("select d.DPID, a.SEQUENCENO, d.BRUTOUNITPRICE, a.RATE, a.INVOICEDATE, (select first 1 "
                                    "e.GLACCOUNT from APINVDET e where e.APINVOICEID = d.DPID order by e.SEQ), l.SEQ, "
                                    "coalesce(l.POID, d.POID), o.DPACCOUNT, d.ITEMOVDESC, d.TAXCODES, coalesce(d.INCLUSIVETAX, "
                                    "a.INCLUSIVETAX, 0), coalesce(a.INVOICEISTAXABLE, 0), l.BRUTOUNITPRICE, d.QUANTITY, "
                                    "d.ITEMNO from APDPDET d join APINV a on a.APINVOICEID = d.DPID left join APITMDET l on "
                                    "l.APINVOICEID = d.DPID and l.SEQ = d.DPSEQ and l.ITEMNO = '-1' left join PO o on "
                                    "o.POID = coalesce(l.POID, d.POID) where d.APINVOICEID = ? order by d.SEQ, d.DPID, "
                                    "d.DPSEQ"),
                  {id});
    for (; !q.Eof(); q.Next()) {
        TAPDownPaymentUse d;
        d.DPID = q.Fields(0).AsInteger();
        d.InvoiceNo = q.Fields(1).AsString();
        d.Amount = CurOf(q, 2);
        d.Rate = RateOf(q, 3);
        d.InvoiceDate = q.Fields(4).AsDateTime();
        if (!q.Fields(6).IsNull()) {
            d.DPSeq = q.Fields(6).AsInteger();
            d.POID = IntOf(q, 7);
            d.DPAccount = q.Fields(8).AsString();
            d.Description = q.Fields(9).AsString();
            d.TaxCodes = q.Fields(10).AsString().trimmed();
            d.InclusiveTax = IntOf(q, 11) == 1;
            d.Taxable = IntOf(q, 12) == 1;
            d.LineAmount = CurOf(q, 13);
            d.Quantity = q.Fields(14).IsNull() ? Currency(1) : CurOf(q, 14);
            d.ItemNo = q.Fields(15).AsString();
        } else {
            d.DPAccount = q.Fields(5).AsString();
        }
        FDownPayments.push_back(d);
    }
    q.Close();
    for (TAPDownPaymentUse& d : FDownPayments) {
        if (d.DPSeq > 0)
            d.DPAccount = DownPaymentAccount(d.POID, d.DPAccount);
        else
            TaxDownPaymentUse(d);
        // Stored beyond what it has left: the clerk agreed when it was saved, and is asked
        // again only when the amount or what is left changes.
        const Currency left = DownPaymentRowLeft(d);
        if (d.Amount > left) {
            d.OverAgreed = true;
            d.AgreedAmount = d.Amount;
            d.AgreedLeft = left;
        }
    }
}

// A receipt of goods and a down-payment invoice use no down payments.
void TdmAPInvoice::CheckDownPaymentUseAllowed() const
{
    if (!FHeader.IsInvoice || FHeader.IsDownPayment)
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_DPUSED.Text()}));
}

Currency TdmAPInvoice::DownPaymentRowLeft(const TAPDownPaymentUse& d)
{
    return d.DPSeq > 0 ? DownPaymentLineLeft(d.DPID, d.DPSeq) : DownPaymentLeft(d.DPID);
}

void TdmAPInvoice::CheckDownPaymentOverUse(TAPDownPaymentUse& d, Currency amount, Currency left)
{
    if (amount <= left)
        return;
    if (d.OverAgreed && d.AgreedAmount == amount && left >= d.AgreedLeft)
        return;
    const QString question =
        Format(MSG_OVER_SOMETHING.Text(), {STR_DPUSED.Text()}) + QLatin1Char('\r') + MSG_WARN_GLACCNT_2.Text();
    if (OnGetContinueOverDP && !OnGetContinueOverDP(question))
        Abort();
    d.OverAgreed = true;
    d.AgreedAmount = amount;
    d.AgreedLeft = left;
}

// The taxes the down-payment invoice charged on the part of it used: its taxes in proportion
// of the amount used to its whole amount (halves away from zero), in the home currency and in
// the invoice's currency.
void TdmAPInvoice::TaxDownPaymentUse(TAPDownPaymentUse& d)
{
    TIBSQL& q = Statement("down payment tax");
    ExecSQLValues(q, QStringLiteral("select coalesce(INVOICEISTAXABLE, 0), coalesce(ROUNDEDTAX1AMOUNT, TAX1AMOUNT, 0), "
                                    "coalesce(ROUNDEDTAX2AMOUNT, TAX2AMOUNT, 0), coalesce(INVOICEAMOUNT, 0), FISCALRATE, "
                                    "coalesce(RATETYPE, 0), TAX1ID, TAX2ID from APINV where APINVOICEID = ?"),
                  {d.DPID});
    d.Tax1 = d.Tax2 = d.TaxInCurrency = Currency();
    d.Taxable = false;
    if (!q.Eof() && IntOf(q, 0) == 1) {
        const Currency tax1 = CurOf(q, 1), tax2 = CurOf(q, 2), whole = CurOf(q, 3);
        const Currency fiscal = RateOf(q, 4);
        const bool inverse = IntOf(q, 5) != 0;
        d.Taxable = true;
        d.Tax1ID = IntOf(q, 6);
        d.Tax2ID = IntOf(q, 7);
        if (whole.Raw() != 0) {
            d.Tax1 = RawRatio({tax1.Raw(), d.Amount.Raw()}, {whole.Raw()}, TRounding::HalfAway);
            d.Tax2 = RawRatio({tax2.Raw(), d.Amount.Raw()}, {whole.Raw()}, TRounding::HalfAway);
            d.TaxInCurrency = TaxInDocumentCurrency(d.Tax1, fiscal, inverse) + TaxInDocumentCurrency(d.Tax2, fiscal, inverse);
        }
    }
    q.Close();
}

// What of a down-payment invoice billed on an expense line other invoices have not used.
Currency TdmAPInvoice::DownPaymentLeft(int dpInvoiceID)
{
    return SelectCurrency(Statement("down payment left"),
                          QStringLiteral("select coalesce(a.INVOICEAMOUNT, 0) - (select coalesce(sum(d.BRUTOUNITPRICE), 0) "
                                         "from APDPDET d where d.DPID = a.APINVOICEID and d.APINVOICEID <> ?) from APINV a "
                                         "where a.APINVOICEID = ?"),
                          {FHeader.APInvoiceID, dpInvoiceID});
}

// What of a down-payment line other invoices have not used.
Currency TdmAPInvoice::DownPaymentLineLeft(int dpInvoiceID, int dpSeq)
{
    TIBSQL& q = Statement("down payment line left");
    const Currency line = SelectCurrency(q, QStringLiteral("select coalesce(BRUTOUNITPRICE, 0) from APITMDET where "
                                                           "APINVOICEID = ? and SEQ = ? and ITEMNO = '-1'"),
                                         {dpInvoiceID, dpSeq});
    const Currency used = SelectCurrency(q, QStringLiteral("select coalesce(sum(BRUTOUNITPRICE), 0) from APDPDET where "
                                                           "DPID = ? and DPSEQ = ? and APINVOICEID <> ?"),
                                         {dpInvoiceID, dpSeq, FHeader.APInvoiceID});
    return line - used;
}

void TdmAPInvoice::LockDownPayment(int dpInvoiceID, const QString& number)
{
    TIBSQL& q = Statement("down payment lock");
    if (!FPoster.LockRecord(q, dpInvoiceID, true))
        throw Exception(Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {number}));
    q.Close();
}

// The rows of one down-payment invoice billed by down-payment lines: each line (of the order,
// when one is given) not used by this invoice yet, for what it has left. quiet: a bill paid at
// once takes none without a word, and a down-payment invoice another clerk holds is reported
// through OnDownPaymentRefused (when assigned) and adds nothing.
void TdmAPInvoice::AddDownPaymentRows(int dpInvoiceID, int poID, bool quiet)
{
    TAPInvoiceHeader& h = FHeader;
    if (!h.PaidFrom.isEmpty() && h.Payment.Raw() != 0) {
        if (quiet)
            return;
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_DPUSED.Text()}));
    }
    CheckDownPaymentUseAllowed();
    if (dpInvoiceID == h.APInvoiceID)
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_DPUSED.Text()}));
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select SEQUENCENO, coalesce(INVOICEISTAXABLE, 0), coalesce(INCLUSIVETAX, 0), RATE, "
                                    "INVOICEDATE, VENDORID, TAX1ID, TAX2ID from APINV where APINVOICEID = ? and POSTED = 1 "
                                    "and ISDPPO = 1"),
                  {dpInvoiceID});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    TAPDownPaymentUse base;
    base.DPID = dpInvoiceID;
    base.InvoiceNo = q.Fields(0).AsString();
    base.Taxable = IntOf(q, 1) == 1;
    base.InclusiveTax = IntOf(q, 2) == 1;
    base.Rate = RateOf(q, 3);
    base.InvoiceDate = q.Fields(4).AsDateTime();
    const int vendor = IntOf(q, 5);
    base.Tax1ID = IntOf(q, 6);
    base.Tax2ID = IntOf(q, 7);
    q.Close();
    if (vendor != h.VendorID)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    BeginEdit();
    try {
        LockDownPayment(dpInvoiceID, base.InvoiceNo);
    } catch (const Exception& e) {
        if (!quiet || !OnDownPaymentRefused)
            throw;
        OnDownPaymentRefused(e.Message());
        return;
    }
    struct Source {
        int Seq, POID;
        QString ItemNo, Description, TaxCodes, OrderAccount;
        Currency Quantity, Bruto;
    };
    std::vector<Source> sources;
    TIBSQL& d = Statement("down-payment lines");
    ExecSQLValues(d, QStringLiteral("select l.SEQ, l.ITEMNO, l.ITEMOVDESC, l.QUANTITY, l.TAXCODES, l.BRUTOUNITPRICE, "
                                    "l.POID, o.DPACCOUNT from APITMDET l left join PO o on o.POID = l.POID where "
                                    "l.APINVOICEID = ? and l.ITEMNO = '-1' and (? = 0 or l.POID = ?) order by l.SEQ"),
                  {dpInvoiceID, poID, poID});
    for (; !d.Eof(); d.Next())
        sources.push_back({d.Fields(0).AsInteger(), IntOf(d, 6), d.Fields(1).AsString(), d.Fields(2).AsString(),
                           d.Fields(4).AsString().trimmed(), d.Fields(7).AsString(),
                           d.Fields(3).IsNull() ? Currency(1) : CurOf(d, 3), CurOf(d, 5)});
    d.Close();
    const std::vector<TAPDownPaymentUse> before = FDownPayments;
    const TAPInvoiceHeader headerBefore = h;
    try {
        for (const Source& s : sources) {
            const bool taken = std::any_of(FDownPayments.begin(), FDownPayments.end(), [&](const TAPDownPaymentUse& u) {
                return u.DPID == dpInvoiceID && u.DPSeq == s.Seq;
            });
            if (taken)
                continue;
            const Currency left = DownPaymentLineLeft(dpInvoiceID, s.Seq);
            if (left.Raw() <= 0)
                continue;
            TAPDownPaymentUse u = base;
            u.DPSeq = s.Seq;
            u.POID = s.POID;
            u.ItemNo = s.ItemNo;
            u.Description = s.Description;
            u.TaxCodes = s.TaxCodes;
            u.Quantity = s.Quantity;
            u.LineAmount = s.Bruto;
            u.Amount = left;
            u.DPAccount = DownPaymentAccount(s.POID, s.OrderAccount);
            FDownPayments.push_back(u);
            // A down payment billed with taxes makes this invoice taxed, by the same taxes when
            // it has none of its own.
            if (base.Taxable && !h.InvoiceIsTaxable) {
                h.InvoiceIsTaxable = true;
                if (h.Tax1ID <= 0 && h.Tax2ID <= 0) {
                    h.Tax1ID = base.Tax1ID;
                    h.Tax2ID = base.Tax2ID;
                    LoadTax(h.Tax1ID, h.Tax1Code, h.Tax1Rate, h.Tax1Account);
                    LoadTax(h.Tax2ID, h.Tax2Code, h.Tax2Rate, h.Tax2Account);
                }
            }
        }
    } catch (...) {
        FDownPayments = before;
        h = headerBefore;
        Recompute();
        throw;
    }
    if (h.InvoiceIsTaxable != headerBefore.InvoiceIsTaxable)
        for (TAPInvoiceLine& l : FLines)
            PriceLine(l);
    Recompute();
}

void TdmAPInvoice::AddDownPaymentsOfInvoices(const QStringList& invoiceNumbers)
{
    const TAPInvoiceHeader& h = FHeader;
    if (h.VendorID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    for (const QString& raw : invoiceNumbers) {
        const QString number = raw.trimmed();
        if (number.isEmpty())
            continue;
        TIBSQL& q = *FSQL;
        ExecSQLValues(q, QStringLiteral("select a.APINVOICEID, (select first 1 1 from APITMDET l where l.APINVOICEID = "
                                        "a.APINVOICEID and l.ITEMNO = '-1') from APINV a where a.VENDORID = ? and "
                                        "a.INVOICENO = ? and a.POSTED = 1 and a.ISDPPO = 1 and a.APINVOICEID <> ?"),
                      {h.VendorID, number, h.APInvoiceID});
        const int id = q.Eof() ? 0 : IntOf(q, 0);
        const bool byLines = !q.Eof() && !q.Fields(1).IsNull();
        q.Close();
        if (id <= 0)
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                                   {strInvoiceNo.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
        if (byLines) {
            AddDownPaymentRows(id, 0, false);
            continue;
        }
        if (std::any_of(FDownPayments.begin(), FDownPayments.end(), [&](const TAPDownPaymentUse& u) { return u.DPID == id; }))
            continue;
        const Currency left = DownPaymentLeft(id);
        if (left.Raw() > 0)
            SetDownPaymentUse(id, left);
    }
}

void TdmAPInvoice::AddUnusedDownPaymentsOfPO(int poID, bool skipIfPresent)
{
    const TAPInvoiceHeader& h = FHeader;
    if (poID <= 0 || !h.IsInvoice || h.IsDownPayment || h.VendorID <= 0)
        return;
    if (!h.PaidFrom.isEmpty() && h.Payment.Raw() != 0)
        return;
    if (skipIfPresent &&
        std::any_of(FDownPayments.begin(), FDownPayments.end(), [&](const TAPDownPaymentUse& u) { return u.POID == poID; }))
        return;
    std::vector<int> invoices;
    TIBSQL& q = Statement("down-payment invoices of order");
    ExecSQLValues(q, QStringLiteral("select distinct m.APINVOICEID from APINV m inner join APITMDET d on m.APINVOICEID = "
                                    "d.APINVOICEID and d.POID = ? and d.ITEMNO = '-1' and coalesce(d.DPUSED, 0) < "
                                    "d.BRUTOUNITPRICE where m.ISDPPO = 1 and m.POSTED = 1 and m.VENDORID = ? and "
                                    "m.APINVOICEID <> ? order by m.APINVOICEID"),
                  {poID, h.VendorID, h.APInvoiceID});
    for (; !q.Eof(); q.Next())
        invoices.push_back(q.Fields(0).AsInteger());
    q.Close();
    for (int id : invoices)
        AddDownPaymentRows(id, poID, true);
}

void TdmAPInvoice::SetDownPaymentRowAmount(int row, Currency amount)
{
    if (row < 0 || row >= int(FDownPayments.size()))
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_DPUSED.Text()}));
    if (amount.Raw() <= 0)
        throw Exception(Format(MSG_ZERO_NOT_ALLOWED.Text(), {STR_DPUSED.Text()}));
    BeginEdit();
    TAPDownPaymentUse& d = FDownPayments[size_t(row)];
    LockDownPayment(d.DPID, d.InvoiceNo);
    // Read now that it is held: what other invoices committed counts.
    CheckDownPaymentOverUse(d, amount, DownPaymentRowLeft(d));
    d.Amount = amount;
    if (d.DPSeq <= 0)
        TaxDownPaymentUse(d);
    Recompute();
}

void TdmAPInvoice::DeleteDownPaymentRow(int row)
{
    if (row < 0 || row >= int(FDownPayments.size()))
        return;
    BeginEdit();
    FDownPayments.erase(FDownPayments.begin() + row);
    Recompute();
}

void TdmAPInvoice::SetDownPaymentUse(int dpInvoiceID, Currency amount)
{
    if (amount.Raw() < 0)
        throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {strDownPayment.Text()}));
    if (FHeader.VendorID <= 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    CheckDownPaymentUseAllowed();
    if (dpInvoiceID == FHeader.APInvoiceID)
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_DPUSED.Text()}));
    // A bill paid at once out of a bank takes no down payments.
    if (amount.Raw() != 0 && !FHeader.PaidFrom.isEmpty() && FHeader.Payment.Raw() != 0)
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_DPUSED.Text()}));
    TIBSQL& q = *FSQL;
    // A down-payment invoice of orders is used line by line: the amount goes over its lines in
    // their order, each up to what it has left.
    if (SelectExists(q, QStringLiteral("select 1 from APITMDET where APINVOICEID = ? and ITEMNO = '-1'"), {dpInvoiceID})) {
        // Taking its lines may make this invoice taxed and price its lines again: a refusal or
        // a no to the question leaves all of it as it was.
        const std::vector<TAPDownPaymentUse> before = FDownPayments;
        const TAPInvoiceHeader headerBefore = FHeader;
        const std::vector<TAPInvoiceLine> linesBefore = FLines;
        try {
            FDownPayments.erase(std::remove_if(FDownPayments.begin(), FDownPayments.end(),
                                               [&](const TAPDownPaymentUse& u) { return u.DPID == dpInvoiceID; }),
                                FDownPayments.end());
            if (amount.Raw() == 0) {
                BeginEdit();
                Recompute();
                return;
            }
            AddDownPaymentRows(dpInvoiceID, 0, false);
            Currency rest = amount;
            for (auto it = FDownPayments.begin(); it != FDownPayments.end();) {
                if (it->DPID != dpInvoiceID) {
                    ++it;
                    continue;
                }
                if (rest.Raw() <= 0) {
                    it = FDownPayments.erase(it);
                    continue;
                }
                if (it->Amount > rest)
                    it->Amount = rest;
                rest -= it->Amount;
                ++it;
            }
            // More than its lines have left goes on the last of them, when the clerk agrees.
            if (rest.Raw() > 0) {
                const auto last = std::find_if(FDownPayments.rbegin(), FDownPayments.rend(),
                                               [&](const TAPDownPaymentUse& u) { return u.DPID == dpInvoiceID; });
                if (last == FDownPayments.rend())
                    throw Exception(Format(MSG_OVER_SOMETHING.Text(), {STR_DPUSED.Text()}));
                CheckDownPaymentOverUse(*last, last->Amount + rest, last->Amount);
                last->Amount += rest;
            }
        } catch (...) {
            FDownPayments = before;
            FHeader = headerBefore;
            FLines = linesBefore;
            Recompute();
            throw;
        }
        Recompute();
        return;
    }
    ExecSQLValues(q, QStringLiteral("select a.SEQUENCENO, a.RATE, a.INVOICEDATE, (select first 1 e.GLACCOUNT from APINVDET e "
                                    "where e.APINVOICEID = a.APINVOICEID order by e.SEQ) from APINV a where a.APINVOICEID = ? "
                                    "and a.VENDORID = ? and a.POSTED = 1 and a.ISDPPO = 1"),
                  {dpInvoiceID, FHeader.VendorID});
    if (q.Eof()) {
        q.Close();
        throw Exception(MSG_DATAHASDELETE.Text());
    }
    TAPDownPaymentUse d;
    d.DPID = dpInvoiceID;
    d.InvoiceNo = q.Fields(0).AsString();
    d.Rate = RateOf(q, 1);
    d.InvoiceDate = q.Fields(2).AsDateTime();
    d.DPAccount = q.Fields(3).AsString();
    d.Amount = amount;
    q.Close();
    TaxDownPaymentUse(d);
    BeginEdit();
    LockDownPayment(dpInvoiceID, d.InvoiceNo);
    // Read now that it is held: what other invoices committed counts.
    CheckDownPaymentOverUse(d, amount, DownPaymentLeft(dpInvoiceID));
    auto it = std::find_if(FDownPayments.begin(), FDownPayments.end(),
                           [&](const TAPDownPaymentUse& u) { return u.DPID == dpInvoiceID; });
    if (amount.Raw() == 0) {
        if (it != FDownPayments.end())
            FDownPayments.erase(it);
    } else if (it != FDownPayments.end()) {
        *it = d;
    } else {
        FDownPayments.push_back(d);
    }
    // A down payment taxed on its invoice makes this invoice taxed, by the same taxes when it
    // has none of its own.
    if (d.Taxable && !FHeader.InvoiceIsTaxable) {
        FHeader.InvoiceIsTaxable = true;
        if (FHeader.Tax1ID <= 0 && FHeader.Tax2ID <= 0) {
            FHeader.Tax1ID = d.Tax1ID;
            FHeader.Tax2ID = d.Tax2ID;
            LoadTax(FHeader.Tax1ID, FHeader.Tax1Code, FHeader.Tax1Rate, FHeader.Tax1Account);
            LoadTax(FHeader.Tax2ID, FHeader.Tax2Code, FHeader.Tax2Rate, FHeader.Tax2Account);
        }
        for (TAPInvoiceLine& l : FLines)
            PriceLine(l);
    }
    Recompute();
}

// ---- amounts of the down payments used

// The price without included taxes and the taxable bases of a down-payment line used, by this
// invoice's taxes; a down payment or an invoice without taxes has none.
void TdmAPInvoice::PriceDownPaymentRow(TAPDownPaymentUse& d) const
{
    const TAPInvoiceHeader& h = FHeader;
    if (d.Taxable && h.InvoiceIsTaxable) {
        // Split as an item line of the invoice is.
        Currency t1, t2;
        TAPInvoice::SplitLineTaxes(d.TaxCodes, h.Tax1Code, h.Tax2Code, QString(), d.InclusiveTax ? 1 : 0, h.Tax1Rate,
                                   h.Tax2Rate, d.Quantity, d.Amount, t1, t2, &d.UnitPrice);
        d.TaxableAmount1 = t1;
        d.TaxableAmount2 = t2;
    } else {
        d.UnitPrice = d.Amount;
        d.TaxableAmount1 = d.TaxableAmount2 = Currency();
    }
}

// What the down-payment lines used pay of the invoice without their taxes: the net prices of
// the rows whose prices exclude their taxes, and the rows whose prices include them less the
// taxes they hold.
Currency TdmAPInvoice::DownPaymentRowsPayment() const
{
    const TAPInvoiceHeader& h = FHeader;
    bool inclusive = false, exclusive = false;
    Currency bruto, unit, brutoIncl, taxable1Incl, taxable2Incl, unitExcl;
    for (const TAPDownPaymentUse& d : FDownPayments) {
        if (d.DPSeq <= 0)
            continue;
        bruto += d.Amount;
        unit += d.UnitPrice;
        if (d.InclusiveTax) {
            inclusive = true;
            brutoIncl += d.Amount;
            taxable1Incl += d.TaxableAmount1;
            taxable2Incl += d.TaxableAmount2;
        } else {
            exclusive = true;
            unitExcl += d.UnitPrice;
        }
    }
    if (!inclusive && !exclusive)
        return Currency();
    const Currency lineDoc1 = TaxInDocumentCurrency(FDPTax.RoundedTax1Amount(), h.FiscalRate, h.RateType != 0);
    const Currency lineDoc2 = TaxInDocumentCurrency(FDPTax.RoundedTax2Amount(), h.FiscalRate, h.RateType != 0);
    if (!exclusive)
        return bruto - lineDoc1 - lineDoc2;
    if (inclusive)
        return brutoIncl - DpTaxPart(h.Tax1Rate, taxable1Incl) - DpTaxPart(h.Tax2Rate, taxable2Incl) + unitExcl;
    return unit;
}

// The sums and taxes of the down payments used and what they pay of the invoice.
void TdmAPInvoice::RecomputeDownPayments()
{
    TAPInvoiceHeader& h = FHeader;
    h.DownPaymentUsed = h.DPPayment = Currency();
    h.Tax1AmountDP = h.Tax2AmountDP = h.RoundedTax1DP = h.RoundedTax2DP = h.Tax1DocDP = h.Tax2DocDP = Currency();
    const bool inverse = h.RateType != 0;
    Currency taxable1, taxable2, wholeTax1, wholeTax2, wholeDoc, wholePayment;
    for (TAPDownPaymentUse& d : FDownPayments) {
        h.DownPaymentUsed += d.Amount;
        if (d.DPSeq <= 0) {
            wholeTax1 += d.Tax1;
            wholeTax2 += d.Tax2;
            wholeDoc += d.TaxInCurrency;
            wholePayment += d.Amount - d.TaxInCurrency;
            continue;
        }
        PriceDownPaymentRow(d);
        taxable1 += d.TaxableAmount1;
        taxable2 += d.TaxableAmount2;
    }
    const bool tax1 = h.InvoiceIsTaxable && h.Tax1ID > 0;
    const bool tax2 = h.InvoiceIsTaxable && h.Tax2ID > 0;
    const Currency line1 = tax1 ? InvoiceTax(taxable1, h.FiscalRate, inverse, h.Tax1Rate, Currency(), Currency(1)) : Currency();
    const Currency line2 = tax2 ? InvoiceTax(taxable2, h.FiscalRate, inverse, h.Tax2Rate, Currency(), Currency(1)) : Currency();
    FDPTax.ApplyPreferences();
    FDPTax.SetLoading(false);
    FDPTax.SetRateType(inverse);
    FDPTax.SetFiscalRate(h.FiscalRate);
    FDPTax.SetTax1Amount(line1);
    FDPTax.SetTax2Amount(line2);
    ApplyCutOffTaxes(FDPTax, FTaxDPCutOff);
    Currency rounded1 = FDPTax.RoundedTax1Amount(), rounded2 = FDPTax.RoundedTax2Amount();
    // The rounded taxes a cut-off hands are those the stored invoice kept: of its whole uses too.
    if (FIsCutOff && FTaxCutOff && FTaxDPCutOff) {
        rounded1 -= wholeTax1;
        rounded2 -= wholeTax2;
    }
    h.Tax1AmountDP = line1 + wholeTax1;
    h.Tax2AmountDP = line2 + wholeTax2;
    h.RoundedTax1DP = rounded1 + wholeTax1;
    h.RoundedTax2DP = rounded2 + wholeTax2;
    h.Tax1DocDP = TaxInDocumentCurrency(rounded1, h.FiscalRate, inverse) + wholeDoc;
    h.Tax2DocDP = TaxInDocumentCurrency(rounded2, h.FiscalRate, inverse);
    h.DPPayment = DownPaymentRowsPayment() + wholePayment;
}

void TdmAPInvoice::WriteDownPayments()
{
    const TAPInvoiceHeader& h = FHeader;
    TIBSQL& q = Statement("down payment rows");
    ExecSQLValues(q, QStringLiteral("delete from APDPDET where APINVOICEID = ?"), {h.APInvoiceID});
    int seq = 0;
    for (const TAPDownPaymentUse& d : FDownPayments) {
        const bool line = d.DPSeq > 0;
        ExecSQLValues(q,
                      QStringLiteral("insert into APDPDET (APINVOICEID, SEQ, DPID, DPSEQ, ITEMNO, ITEMOVDESC, QUANTITY, "
                                     "BRUTOUNITPRICE, UNITPRICE, TAXCODES, TAXABLEAMOUNT1, TAXABLEAMOUNT2, INCLUSIVETAX, "
                                     "POID, INVOICENO, RATE, INVOICEDATE, INVOICEISTAXABLE, TRANSACTIONID, BRANCHCODEID) "
                                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {h.APInvoiceID, ++seq, d.DPID, line ? d.DPSeq : 1, DpTextOrNull(line ? d.ItemNo : QString()),
                       DpTextOrNull((line ? d.Description : d.InvoiceNo).left(240)), DpCur(line ? d.Quantity : Currency(1)),
                       DpCur(d.Amount), DpCur(line ? d.UnitPrice : d.Amount - d.TaxInCurrency),
                       DpTextOrNull(line ? d.TaxCodes : QString()), DpCur(line ? d.TaxableAmount1 : Currency()),
                       DpCur(line ? d.TaxableAmount2 : Currency()), d.InclusiveTax ? 1 : 0, DpIdOrNull(d.POID),
                       DpTextOrNull(d.InvoiceNo.left(30)), DpCur(d.Rate), QVariant::fromValue(d.InvoiceDate),
                       d.Taxable ? 1 : 0, DpIdOrNull(h.TransactionID), DpIdOrNull(h.BranchCodeID)});
    }
    q.Close();
}

// ---- the orders' down payments

// The orders whose down payments the invoice bills or uses, now or as stored.
QSet<int> TdmAPInvoice::DownPaymentOrders() const
{
    QSet<int> orders;
    for (const std::vector<TAPInvoiceLine>* lines : {&FLines, &FStoredLines})
        for (const TAPInvoiceLine& l : *lines)
            if (IsDownPaymentLine(l) && l.POID > 0)
                orders.insert(l.POID);
    for (const std::vector<TAPDownPaymentUse>* rows : {&FDownPayments, &FStoredDownPayments})
        for (const TAPDownPaymentUse& d : *rows)
            if (d.POID > 0)
                orders.insert(d.POID);
    return orders;
}

// The orders' DP and DPUSED from what is stored now, this save included. The order's own guard
// refuses down payments beyond the order and uses beyond its down payments.
void TdmAPInvoice::RecalculateOrderDownPayments(const QSet<int>& orders)
{
    if (orders.isEmpty())
        return;
    QList<int> sorted = orders.values();
    std::sort(sorted.begin(), sorted.end());
    TRecalculateDP recalc(FTransaction, FDatabase, true);
    for (int poID : sorted)
        recalc.AddOrder(poID);
    try {
        recalc.Execute();
    } catch (const Exception& e) {
        const QString text = e.Message().toUpper();
        if (text.contains(QLatin1String("DP_MORE_THAN_POAMOUNT")))
            throw Exception(Format(MSG_PO_TOTAL_DP_OVER.Text(), {STR_PO.Text()}));
        if (text.contains(QLatin1String("DPUSED_MORE_THAN_DP")))
            throw Exception(DocumentText::DP_USED_OVER_DP.Text());
        throw;
    }
}

QString TdmAPInvoice::DownPaymentInclusiveTaxText(int row) const
{
    if (row < 0 || row >= int(FDownPayments.size()))
        return QString();
    return (FDownPayments[size_t(row)].InclusiveTax ? SYES : SNO).Text();
}
