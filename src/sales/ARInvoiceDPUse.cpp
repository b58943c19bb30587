// The down payments an ordinary sales invoice uses: parts of the down-payment lines of earlier
// down-payment invoices (ARDPDET rows), taken from the orders the invoice bills, from chosen
// down-payment invoices, or from a project's down-payment term on its later terms. They pay the
// invoice without their taxes, their taxes come off the invoice's, and the journal moves them
// from the advance accounts to the receivable. A down-payment invoice used is held until the
// transaction ends, so that two clerks cannot use the same advance at once.

#include "ARInvoiceDM.h"

#include "core/ARInvoiceAmounts.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/PurchaseText.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>
#include <algorithm>

using namespace ProjectResourceString;
using namespace SalesAmounts;

namespace {

int IntAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }
Currency CurAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }
Currency RateAt(TIBSQL& q, int i)
{
    const Currency r = CurAt(q, i);
    return r.Raw() == 0 ? Currency(1) : r;
}

// rate% of an amount, at four decimals (halves to even).
Currency DPTaxPart(Currency rate, Currency amount)
{
    return RawRatio({rate.Raw(), amount.Raw()}, {__int128(100) * 10000}, TRounding::HalfEven);
}

} // namespace

void TdmARInvoice::LoadDPUses(int id)
{
    FDPUses.clear();
    if (id < 0)
        return;
    TIBSQL& q = Statement("down payments used");
    ExecSQLValues(q, QStringLiteral("select d.SEQ, d.ITEMNO, d.ITEMOVDESC, d.QUANTITY, d.BRUTOUNITPRICE, d.UNITPRICE, "
                                    "d.TAXCODES, d.INCLUSIVETAX, d.SOID, d.DPID, d.DPSEQ, d.TAXABLEAMOUNT1, "
                                    "d.TAXABLEAMOUNT2, m.INVOICENO, m.RATE, m.FISCALRATE, m.CUSTOMERISTAXABLE, "
                                    "m.INVOICEDATE, coalesce(l.DPACCOUNT, s.DPACCOUNT), l.BRUTOUNITPRICE from ARDPDET d "
                                    "left join ARINV m on m.ARINVOICEID = d.DPID left join ARINVDET l on l.ARINVOICEID = "
                                    "d.DPID and l.SEQ = d.DPSEQ left join SO s on s.SOID = d.SOID where d.ARINVOICEID = ? "
                                    "order by d.SEQ"),
                  {id});
    for (; !q.Eof(); q.Next()) {
        TARInvoiceDPUse d;
        d.Seq = IntAt(q, 0);
        d.ItemNo = q.Fields(1).AsString();
        d.Description = q.Fields(2).AsString();
        d.Quantity = q.Fields(3).IsNull() ? Currency(1) : q.Fields(3).AsCurrency();
        d.BrutoUnitPrice = CurAt(q, 4);
        d.UnitPrice = CurAt(q, 5);
        d.TaxCodes = q.Fields(6).AsString();
        d.InclusiveTax = IntAt(q, 7) == 1;
        d.SOID = IntAt(q, 8);
        d.DPID = IntAt(q, 9);
        d.DPSeq = IntAt(q, 10);
        d.TaxableAmount1 = CurAt(q, 11);
        d.TaxableAmount2 = CurAt(q, 12);
        d.InvoiceNo = q.Fields(13).AsString();
        d.Rate = RateAt(q, 14);
        d.FiscalRate = RateAt(q, 15);
        d.CustomerIsTaxable = IntAt(q, 16) == 1;
        d.InvoiceDate = q.Fields(17).IsNull() ? TDateTime() : q.Fields(17).AsDateTime();
        d.DPAccount = q.Fields(18).AsString();
        d.LineAmount = CurAt(q, 19);
        FDPUses.push_back(d);
    }
    q.Close();
    FStoredDPUses = FDPUses;
}

// A delivery order and a down-payment invoice use no down payments.
void TdmARInvoice::CheckDPUseAllowed()
{
    if (FDeliveryOrder || FHeader.GetFromOther == 2)
        throw Exception(Format(MSG_NOT_REQUIRED.Text(), {STR_DPUSED.Text()}));
}

void TdmARInvoice::LockDPInvoice(int dpInvoiceID, const QString& number)
{
    if (!FPoster.LockRecord(*FSQL, dpInvoiceID, true))
        throw Exception(Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {number}));
}

// What a down-payment line has left for this invoice: its amount less what other invoices used.
Currency TdmARInvoice::DPLeft(int dpID, int dpSeq)
{
    TIBSQL& q = Statement("down payment left");
    const Currency line = SelectCurrency(q, QStringLiteral("select coalesce(BRUTOUNITPRICE, 0) from ARINVDET where "
                                                           "ARINVOICEID = ? and SEQ = ?"),
                                         {dpID, dpSeq});
    const Currency used = SelectCurrency(q, QStringLiteral("select coalesce(sum(BRUTOUNITPRICE), 0) from ARDPDET where "
                                                           "DPID = ? and DPSEQ = ? and ARINVOICEID <> ?"),
                                         {dpID, dpSeq, FHeader.ARInvoiceID});
    return line - used;
}

// The price without included taxes and the taxable amounts of a used down payment, by the
// invoice's taxes; a down payment or an invoice without taxes has none.
void TdmARInvoice::PriceDPUse(TARInvoiceDPUse& d) const
{
    const TARInvoiceHeader& h = FHeader;
    if (d.CustomerIsTaxable && h.CustomerIsTaxable && !FDeliveryOrder) {
        d.UnitPrice =
            NetUnitPrice(h.Tax1Code, h.Tax2Code, d.InclusiveTax, d.TaxCodes, d.BrutoUnitPrice, h.Tax2Rate, h.Tax1Rate);
        const Currency amount = RawRatio({d.Quantity.Raw(), d.BrutoUnitPrice.Raw()}, {10000}, TRounding::HalfAway);
        const TTaxable t = TaxableAmounts(d.InclusiveTax, d.TaxCodes, h.Tax2Code, h.Tax1Code, amount, h.Tax2Rate, h.Tax1Rate);
        d.TaxableAmount1 = t.Amount1;
        d.TaxableAmount2 = t.Amount2;
    } else {
        d.UnitPrice = d.BrutoUnitPrice;
        d.TaxableAmount1 = d.TaxableAmount2 = Currency();
    }
}

// The rows of one down-payment invoice: each down-payment line (of the order, when one is given)
// in full of what it has left, or at a percentage of its amount; on a project's last term the
// whole rest.
void TdmARInvoice::AddDPRowsFromDPInvoice(int dpInvoiceID, int soID, Currency percentage, int paymentSeq,
                                          bool holdNow)
{
    TARInvoiceHeader& h = FHeader;
    if (!h.DepositTo.isEmpty())
        return;
    CheckDPUseAllowed();
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select INVOICENO, coalesce(CUSTOMERISTAXABLE, 0), coalesce(INCLUSIVETAX, 0), RATE, "
                                    "FISCALRATE, INVOICEDATE, CUSTOMERID from ARINV where ARINVOICEID = ?"),
                  {dpInvoiceID});
    if (q.Eof()) {
        q.Close();
        return;
    }
    TARInvoiceDPUse base;
    base.DPID = dpInvoiceID;
    base.InvoiceNo = q.Fields(0).AsString();
    base.CustomerIsTaxable = q.Fields(1).AsInteger() == 1;
    base.InclusiveTax = q.Fields(2).AsInteger() == 1;
    base.Rate = RateAt(q, 3);
    base.FiscalRate = RateAt(q, 4);
    base.InvoiceDate = q.Fields(5).IsNull() ? TDateTime() : q.Fields(5).AsDateTime();
    const int customer = IntAt(q, 6);
    q.Close();
    if (customer != h.CustomerID)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMER.Text()}));
    BeginEdit();

    struct Source {
        int Seq;
        QString ItemNo, Description, TaxCodes, DPAccount;
        Currency Quantity, Bruto;
        int SOID;
    };
    std::vector<Source> lines;
    TIBSQL& d = Statement("down-payment lines");
    ExecSQLValues(d, QStringLiteral("select l.SEQ, l.ITEMNO, l.ITEMOVDESC, l.QUANTITY, l.TAXCODES, l.BRUTOUNITPRICE, "
                                    "l.SOID, coalesce(l.DPACCOUNT, s.DPACCOUNT) from ARINVDET l left join SO s on s.SOID "
                                    "= l.SOID where l.ARINVOICEID = ? and l.ITEMNO = '-1' and (? = 0 or l.SOID = ?) "
                                    "order by l.SEQ"),
                  {dpInvoiceID, soID, soID});
    for (; !d.Eof(); d.Next())
        lines.push_back({IntAt(d, 0), d.Fields(1).AsString(), d.Fields(2).AsString(), d.Fields(4).AsString(),
                         d.Fields(7).AsString(), d.Fields(3).IsNull() ? Currency(1) : d.Fields(3).AsCurrency(),
                         CurAt(d, 5), IntAt(d, 6)});
    d.Close();

    const std::vector<TARInvoiceDPUse> before = FDPUses;
    const std::vector<TARInvoiceLine> linesBefore = FLines;
    const TARInvoiceHeader headerBefore = h;
    try {
        // The lines that have something left for this invoice; the down-payment invoice is held
        // (and another clerk's hold on it told) only when it gives this invoice something.
        std::vector<std::pair<const Source*, Currency>> taking;
        for (const Source& s : lines) {
            const bool taken = std::any_of(FDPUses.begin(), FDPUses.end(), [&](const TARInvoiceDPUse& u) {
                return u.DPID == dpInvoiceID && u.DPSeq == s.Seq;
            });
            if (taken)
                continue;
            const Currency left = DPLeft(dpInvoiceID, s.Seq);
            const bool wholeRest = percentage.Raw() == 0 || (percentage.Raw() > 0 && paymentSeq == h.ProjectPmtSeq);
            const Currency amount =
                wholeRest ? left : RawRatio({s.Bruto.Raw(), percentage.Raw()}, {__int128(100) * 10000}, TRounding::HalfAway);
            if (amount.Raw() > 0)
                taking.emplace_back(&s, amount);
        }
        if (!taking.empty() && holdNow && !FPoster.LockRecord(*FSQL, dpInvoiceID, true)) {
            // Told, where someone is told, the others chosen are still taken; else refused.
            const QString text = Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {base.InvoiceNo});
            if (!OnInformUser)
                throw Exception(text);
            OnInformUser(text);
            return;
        }
        // A taxed down payment makes an untaxed invoice taxed, with the customer's taxes.
        if (!taking.empty() && base.CustomerIsTaxable && !h.CustomerIsTaxable)
            SetCustomerIsTaxable(true);
        for (const auto& [source, amount] : taking) {
            const Source& s = *source;
            TARInvoiceDPUse u = base;
            u.Seq = 1;
            for (const TARInvoiceDPUse& o : FDPUses)
                u.Seq = std::max(u.Seq, o.Seq + 1);
            u.ItemNo = s.ItemNo;
            u.Description = s.Description;
            u.Quantity = s.Quantity;
            u.TaxCodes = s.TaxCodes;
            u.BrutoUnitPrice = amount;
            u.SOID = s.SOID;
            u.DPSeq = s.Seq;
            u.DPAccount = s.DPAccount;
            u.LineAmount = s.Bruto;
            FDPUses.push_back(u);
        }
    } catch (...) {
        FDPUses = before;
        FLines = linesBefore;
        FHeader = headerBefore;
        Recompute();
        throw;
    }
    Recompute();
}

void TdmARInvoice::UseDPOfOrders(const std::vector<int>& soIDs, bool skipUsed)
{
    if (!FHeader.DepositTo.isEmpty())
        return;
    CheckDPUseAllowed();
    for (int soID : soIDs) {
        if (soID <= 0)
            continue;
        if (skipUsed && std::any_of(FDPUses.begin(), FDPUses.end(), [&](const TARInvoiceDPUse& u) { return u.SOID == soID; }))
            continue;
        std::vector<int> invoices;
        TIBSQL& q = Statement("down-payment invoices of order");
        ExecSQLValues(q, QStringLiteral("select distinct m.ARINVOICEID from ARINV m inner join ARINVDET d on "
                                        "m.ARINVOICEID = d.ARINVOICEID and d.SOID = ? and d.ITEMNO = '-1' where "
                                        "m.GETFROMOTHER = 2 and m.ARINVOICEID <> ? order by m.ARINVOICEID"),
                      {soID, FHeader.ARInvoiceID});
        for (; !q.Eof(); q.Next())
            invoices.push_back(q.Fields(0).AsInteger());
        q.Close();
        for (int id : invoices)
            AddDPRowsFromDPInvoice(id, soID, Currency(), 0);
    }
}

void TdmARInvoice::UseDPInvoices(const std::vector<int>& dpInvoiceIDs)
{
    if (!FHeader.DepositTo.isEmpty())
        return;
    CheckDPUseAllowed();
    for (int id : dpInvoiceIDs)
        if (id != FHeader.ARInvoiceID &&
            SelectExists(*FSQL, QStringLiteral("select 1 from ARINV where ARINVOICEID = ? and GETFROMOTHER = 2"), {id}))
            AddDPRowsFromDPInvoice(id, 0, Currency(), 0);
}

void TdmARInvoice::SetDPUseAmount(int i, Currency amount)
{
    TARInvoiceDPUse& d = FDPUses.at(size_t(i));
    if (amount.Raw() <= 0)
        throw Exception(Format(MSG_ZERO_NOT_ALLOWED.Text(), {STR_DPUSED.Text()}));
    BeginEdit();
    if (amount > DPLeft(d.DPID, d.DPSeq)) {
        const QString text = Format(MSG_OVER_SOMETHING.Text(), {STR_DPUSED.Text()}) + QLatin1Char('\r') + MSG_WARN_GLACCNT_2.Text();
        if (OnGetContinueOverDP && !OnGetContinueOverDP(text))
            Abort();
    }
    d.BrutoUnitPrice = amount;
    Recompute();
}

void TdmARInvoice::DeleteDPUse(int i)
{
    if (i < 0 || i >= int(FDPUses.size()))
        return;
    BeginEdit();
    FDPUses.erase(FDPUses.begin() + i);
    Recompute();
}

// What the used down payments pay: their amounts without their taxes.
Currency TdmARInvoice::DPPaymentAmount() const
{
    const TARInvoiceHeader& h = FHeader;
    bool inclusive = false, exclusive = false;
    Currency bruto, unit, brutoIncl, taxable1Incl, taxable2Incl, unitExcl;
    for (const TARInvoiceDPUse& d : FDPUses) {
        bruto += d.BrutoUnitPrice;
        unit += d.UnitPrice;
        if (d.InclusiveTax) {
            inclusive = true;
            brutoIncl += d.BrutoUnitPrice;
            taxable1Incl += d.TaxableAmount1;
            taxable2Incl += d.TaxableAmount2;
        } else {
            exclusive = true;
            unitExcl += d.UnitPrice;
        }
    }
    if (FDPUses.empty())
        return Currency();
    if (!exclusive)
        return bruto - FSales.DPTax1Amount() - FSales.DPTax2Amount();
    if (inclusive)
        return brutoIncl - DPTaxPart(h.Tax1Rate, taxable1Incl) - DPTaxPart(h.Tax2Rate, taxable2Incl) + unitExcl;
    return unit;
}

// The sums and taxes of the used down payments, and what they leave the invoice owing.
void TdmARInvoice::RecomputeDownPayments()
{
    TARInvoiceHeader& h = FHeader;
    TMasterSales& s = FSales;
    s.SetDPTotal(Currency());
    s.SetDPTaxableAmount1(Currency());
    s.SetDPTaxableAmount2(Currency());
    s.SetDPTax1Amount(Currency());
    s.SetDPTax2Amount(Currency());
    h.Tax1AmountDP = h.Tax2AmountDP = h.RoundedTax1DP = h.RoundedTax2DP = Currency();
    h.DPPayment = Currency();
    if (FDeliveryOrder || FDPUses.empty())
        return;
    Currency total, taxable1, taxable2;
    for (TARInvoiceDPUse& d : FDPUses) {
        PriceDPUse(d);
        total += d.BrutoUnitPrice;
        taxable1 += d.TaxableAmount1;
        taxable2 += d.TaxableAmount2;
    }
    s.SetDPTotal(total);
    s.SetDPTaxableAmount1(taxable1);
    s.SetDPTaxableAmount2(taxable2);
    const bool inverse = h.RateType != 0;
    const bool tax1 = h.CustomerIsTaxable && h.Tax1ID > 0;
    const bool tax2 = h.CustomerIsTaxable && h.Tax2ID > 0;
    h.Tax1AmountDP = tax1 ? InvoiceTax(taxable1, h.FiscalRate, inverse, h.Tax1Rate, Currency(), Currency(1)) : Currency();
    h.Tax2AmountDP = tax2 ? InvoiceTax(taxable2, h.FiscalRate, inverse, h.Tax2Rate, Currency(), Currency(1)) : Currency();
    FDPTax.SetRateType(inverse);
    FDPTax.SetFiscalRate(h.FiscalRate);
    FDPTax.SetTax1Amount(h.Tax1AmountDP);
    FDPTax.SetTax2Amount(h.Tax2AmountDP);
    ApplyCutOffTaxes(FDPTax, FTaxDPCutOff);
    h.RoundedTax1DP = FDPTax.RoundedTax1Amount();
    h.RoundedTax2DP = FDPTax.RoundedTax2Amount();
    s.SetDPTax1Amount(FDPTax.DocumentTax1Amount());
    s.SetDPTax2Amount(FDPTax.DocumentTax2Amount());
    if (!h.DepositTo.isEmpty())
        return;
    h.DPPayment = DPPaymentAmount();
    h.Owing -= h.DPPayment + s.DPTax1Amount() + s.DPTax2Amount();
}

// A later term of a project uses the project's down payment: at the term's bill percentage, and
// on the last term all that is left of it.
void TdmARInvoice::UseProjectDownPayment()
{
    TARInvoiceHeader& h = FHeader;
    FDPUses.clear();
    if (FDeliveryOrder || h.ProjectID <= 0 || h.ProjectPmtSeq <= 0 || !FProjectBilling.Loaded() ||
        !h.DepositTo.isEmpty())
    {
        Recompute();
        return;
    }
    const TProjectBilling& b = FProjectBilling;
    if (b.Detail.BillPercentage.Raw() <= 0 || b.Detail.JobPercentage.Raw() <= 0) {
        Recompute();
        return;
    }
    TIBSQL& q = Statement("project down payment");
    ExecSQLValues(q, QStringLiteral("select first 1 SEQ, coalesce(BILLPERCENTAGE, 0) from PROJECTPAYMENT where ID = ? "
                                    "and JOBPERCENTAGE = 0 order by SEQ"),
                  {h.ProjectID});
    const int dpTerm = q.Eof() ? 0 : IntAt(q, 0);
    const Currency dpPercentage = q.Eof() ? Currency() : CurAt(q, 1);
    q.Close();
    int dpInvoice = 0;
    if (dpTerm > 0 && dpPercentage.Raw() > 0) {
        ExecSQLValues(q, QStringLiteral("select first 1 a.ARINVOICEID from ARINV a where a.PROJECTID = ? and "
                                        "a.PROJECTPMTSEQ = ? and a.CUSTOMERID = ? and a.ARINVOICEID <> ? and exists "
                                        "(select 1 from ARINVDET d where d.ARINVOICEID = a.ARINVOICEID and d.ITEMNO = "
                                        "'-1') order by a.ARINVOICEID"),
                      {h.ProjectID, dpTerm, h.CustomerID, h.ARInvoiceID});
        dpInvoice = q.Eof() ? 0 : IntAt(q, 0);
        q.Close();
    }
    // Held with the project when the term is saved: choosing the term holds nothing yet.
    if (dpInvoice > 0)
        AddDPRowsFromDPInvoice(dpInvoice, 0, b.Detail.BillPercentage, b.Detail.LastSeq, false);
    else
        Recompute();
}

// At save: the down-payment invoices are held again and no line is used beyond what it has
// left (other clerks' committed uses counted) unless the clerk says so; the rows are written and
// the header keeps their taxes and, without cash taken, what they pay.
void TdmARInvoice::WriteDPUses()
{
    TARInvoiceHeader& h = FHeader;
    TIBSQL& q = *FSQL;
    if (!FDPUses.empty()) {
        CheckDPUseAllowed();
        if (!h.DepositTo.isEmpty())
            throw Exception(Format(MSG_CANNOTUSED.Text(), {STR_DPUSED.Text()}));
        if (!h.CustomerIsTaxable &&
            std::any_of(FDPUses.begin(), FDPUses.end(), [](const TARInvoiceDPUse& d) { return d.CustomerIsTaxable; }))
            throw Exception(MSG_USED_DP_TAXABLE.Text());
    }
    for (const TARInvoiceDPUse& d : FDPUses) {
        LockDPInvoice(d.DPID, d.InvoiceNo);
        CheckDPUseAmount(d);
    }
    if (!FStoredDPUses.empty() || !FDPUses.empty()) {
        ExecSQLValues(q, QStringLiteral("delete from ARDPDET where ARINVOICEID = ?"), {h.ARInvoiceID});
        q.Close();
    }
    TIBSQL& ins = Statement("insert down payment used");
    for (const TARInvoiceDPUse& d : FDPUses) {
        ExecSQLValues(ins, QStringLiteral("insert into ARDPDET (ARINVOICEID, SEQ, ITEMNO, ITEMOVDESC, QUANTITY, "
                                          "BRUTOUNITPRICE, UNITPRICE, TAXCODES, INCLUSIVETAX, SOID, DPID, DPSEQ, "
                                          "TAXABLEAMOUNT1, TAXABLEAMOUNT2, TRANSACTIONID, BRANCHCODEID) values (?, ?, ?, ?, "
                                          "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {h.ARInvoiceID, d.Seq, d.ItemNo, d.Description.left(240), QVariant::fromValue(d.Quantity),
                       QVariant::fromValue(d.BrutoUnitPrice), QVariant::fromValue(d.UnitPrice),
                       d.TaxCodes.isEmpty() ? QVariant() : QVariant(d.TaxCodes), d.InclusiveTax ? 1 : 0,
                       d.SOID > 0 ? QVariant(d.SOID) : QVariant(), d.DPID, d.DPSeq, QVariant::fromValue(d.TaxableAmount1),
                       QVariant::fromValue(d.TaxableAmount2), h.TransactionID > 0 ? QVariant(h.TransactionID) : QVariant(),
                       h.BranchCodeID > 0 ? QVariant(h.BranchCodeID) : QVariant()});
        ins.Close();
    }
    // Nothing used now or before: the header's down-payment columns stay as written.
    if (FDeliveryOrder || (FDPUses.empty() && FStoredDPUses.empty()))
        return;
    QVariantList values{QVariant::fromValue(h.Tax1AmountDP), QVariant::fromValue(h.Tax2AmountDP),
                        QVariant::fromValue(h.RoundedTax1DP), QVariant::fromValue(h.RoundedTax2DP)};
    QString sql = QStringLiteral("update ARINV set TAX1AMOUNTDP = ?, TAX2AMOUNTDP = ?, ROUNDEDTAX1DP = ?, ROUNDEDTAX2DP = ?");
    if (h.DepositTo.isEmpty()) {
        sql += QStringLiteral(", PAYMENT = ?");
        values << QVariant::fromValue(h.DPPayment);
    }
    values << h.ARInvoiceID;
    ExecSQLValues(q, sql + QStringLiteral(" where ARINVOICEID = ?"), values);
    q.Close();
}

void TdmARInvoice::CheckDPUseAmount(const TARInvoiceDPUse& d)
{
    if (d.BrutoUnitPrice <= DPLeft(d.DPID, d.DPSeq))
        return;
    const QString text = Format(MSG_OVER_SOMETHING.Text(), {STR_DPUSED.Text()}) + QLatin1Char('\r') + MSG_WARN_GLACCNT_2.Text();
    if (OnGetContinueOverDP && !OnGetContinueOverDP(text))
        Abort();
}

// The journal moves the down payments used from their advance accounts to the receivable, each
// at its own rate; the taxes they carried were posted with them and come off the invoice's.
void TdmARInvoice::AddDPUsesToPosting()
{
    const TARInvoiceHeader& h = FHeader;
    if (FDeliveryOrder || FDPUses.empty() || !h.DepositTo.isEmpty())
        return;
    TSalesInvoicePosting& p = FPosting;
    // What other invoices used of each down-payment line before, net of included taxes (their
    // committed uses; the line is held for this save).
    TIBSQL& q = Statement("down payment used before");
    for (const TARInvoiceDPUse& d : FDPUses) {
        const Currency before = SelectCurrency(q, QStringLiteral("select coalesce(sum(UNITPRICE), 0) from ARDPDET where "
                                                                 "DPID = ? and DPSEQ = ? and ARINVOICEID <> ?"),
                                               {d.DPID, d.DPSeq, h.ARInvoiceID});
        p.DownPayments.push_back({d.UnitPrice, d.DPAccount, d.Rate, d.InvoiceDate, before});
    }
    q.Close();
    p.DownPaymentTotal = h.DPPayment;
    p.Tax1 = p.Tax1 - h.RoundedTax1DP;
    p.Tax2 = p.Tax2 - h.RoundedTax2DP;
}

void TdmARInvoice::UseDPOfDeliveredOrders(int doID)
{
    if (FDeliveryOrder || !FHeader.DepositTo.isEmpty())
        return;
    std::vector<int> orders;
    TIBSQL& q = Statement("orders delivered");
    ExecSQLValues(q, QStringLiteral("select distinct SOID from ARINVDET where ARINVOICEID = ? and SOID is not null"), {doID});
    for (; !q.Eof(); q.Next())
        orders.push_back(q.Fields(0).AsInteger());
    q.Close();
    UseDPOfOrders(orders, true);
}

// ---- a down-payment invoice that later invoices used

bool TdmARInvoice::DPInvoiceUsed(int seq)
{
    if (FNew || FHeader.GetFromOther != 2)
        return false;
    return SelectExists(*FSQL, QStringLiteral("select 1 from ARDPDET where DPID = ? and (? < 0 or DPSEQ = ?) and "
                                              "ARINVOICEID <> ?"),
                        {FHeader.ARInvoiceID, seq, seq, FHeader.ARInvoiceID});
}

// A down-payment line another invoice used stays.
void TdmARInvoice::CheckDPLineNotUsed(const TARInvoiceLine& l)
{
    if (l.ItemNo == QLatin1String("-1") && l.Seq > 0 && DPInvoiceUsed(l.Seq))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_DPUSED.Text()}));
}

// The taxes of a down-payment invoice others used are those their uses were taken with.
void TdmARInvoice::CheckDPInvoiceTaxesKept(bool changing)
{
    if (changing && DPInvoiceUsed(-1))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_DPUSED.Text()}));
}

// A stored down-payment line brought below what later invoices used of it is asked about.
void TdmARInvoice::CheckDPLinesCoverTheirUse()
{
    if (FNew || FHeader.GetFromOther != 2)
        return;
    TIBSQL& q = Statement("down payment used of line");
    for (const TARInvoiceLine& l : FLines) {
        if (l.ItemNo != QLatin1String("-1") || l.Seq <= 0)
            continue;
        const Currency used = SelectCurrency(q, QStringLiteral("select coalesce(sum(BRUTOUNITPRICE), 0) from ARDPDET where "
                                                               "DPID = ? and DPSEQ = ? and ARINVOICEID <> ?"),
                                             {FHeader.ARInvoiceID, l.Seq, FHeader.ARInvoiceID});
        if (used <= l.BrutoUnitPrice)
            continue;
        const QString text = Format(MSG_OVER_SOMETHING.Text(), {STR_DPUSED.Text()}) + QLatin1Char('\r') + MSG_WARN_GLACCNT_2.Text();
        if (OnGetContinueOverDP && !OnGetContinueOverDP(text))
            Abort();
    }
}
