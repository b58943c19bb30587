#include "UpdateOwingInvoice.h"

#include "ARInvoiceAmounts.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QVariant>
#include <algorithm>

using SalesAmounts::RawRatio;
using SalesAmounts::TRounding;

namespace owing_recalc {

Currency OwingCur(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }
int OwingInt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }
// An empty date counts as none.
TDateTime OwingDate(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? TDateTime() : q.Fields(i).AsDateTime(); }

void Later(TDateTime& latest, TDateTime candidate)
{
    if (candidate.Value() > 0 && candidate.Value() > latest.Value())
        latest = candidate;
}

} // namespace owing_recalc


TRecalculateOwing::TRecalculateOwing(TIBTransaction* transaction, TIBDatabase* database)
    : FDatabase(database), FTransaction(transaction), FSQL(std::make_unique<TIBSQL>())
{
    FSQL->SetDatabase(database);
    FSQL->SetTransaction(transaction);
}

TRecalculateOwing::~TRecalculateOwing()
{
    FSQL->Close();
    for (auto& q : FSteps)
        if (q)
            q->Close();
}

TIBSQL& TRecalculateOwing::Step(int step)
{
    if (int(FSteps.size()) <= step)
        FSteps.resize(size_t(step) + 1);
    std::unique_ptr<TIBSQL>& q = FSteps[size_t(step)];
    if (!q) {
        q = std::make_unique<TIBSQL>();
        q->SetDatabase(FDatabase);
        q->SetTransaction(FTransaction);
    }
    return *q;
}

void TRecalculateOwing::AddInvoice(int arInvoiceID)
{
    if (std::find(FInvoices.begin(), FInvoices.end(), arInvoiceID) == FInvoices.end())
        FInvoices.push_back(arInvoiceID);
}

void TRecalculateOwing::Execute()
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    auto closeAll = [this] {
        for (auto& q : FSteps)
            if (q)
                q->Close();
    };
    try {
        for (int id : FInvoices)
            Write(Step(8), id, CalculateWith([this](int step) -> TIBSQL& { return Step(step); }, id));
    } catch (...) {
        closeAll();
        throw;
    }
    closeAll();
}

TInvoiceOwing TRecalculateOwing::Calculate(TIBSQL& q, int id)
{
    return CalculateWith([&q](int) -> TIBSQL& { return q; }, id);
}

TInvoiceOwing TRecalculateOwing::CalculateWith(const std::function<TIBSQL&(int step)>& statement, int id)
{
    TInvoiceOwing o;
    TIBSQL& header = statement(1);
    ExecSQLValues(header, QStringLiteral("select a.Rate, a.CustomerId, it.InvoiceBeforeTax, it.BaseTaxAmount, a.Payment, "
                                    "p.CurrencyId PersonCurrId, g.CurrencyId AccountCurrId, a.RoundedTax1DP, "
                                    "a.RoundedTax2DP, a.DepositTo, a.ChequeDate, (select Exist from "
                                    "IS_DEF_CURRENCY_EXIST), r.Paid, r.Disc, r.PPh23, r.TaxPaid, r.TaxDisc, r.Latest, "
                                    "t.Returned, t.ReturnedTax from ARINV a inner join PersonData p on "
                                    "p.Id = a.CustomerId left outer join GLAccnt g on a.DepositTo = g.GLAccount left "
                                    "outer join GetInvoiceTaxAmount_AR(?) it on a.ARInvoiceId = it.ARInvoiceId "
                                    // Ordinary receipts, receipts of the tax part, the latest receipt of the
                                    // invoice's customer, and the returns of the invoice.
                                    "cross join (select sum(iif(coalesce(M.FiscalPmt, 0) = 0, A.PaymentAmount, null)) "
                                    "Paid, sum(iif(coalesce(M.FiscalPmt, 0) = 0, A.DiscTakenAmount, null)) Disc, "
                                    "sum(iif(coalesce(M.FiscalPmt, 0) = 0, A.PPH23Amount, null)) PPh23, "
                                    "sum(iif(M.FiscalPmt = 1, A.PaymentAmount, null)) TaxPaid, sum(iif(M.FiscalPmt = 1, "
                                    "A.DiscTakenAmount, null)) TaxDisc, max(iif(M.BillToID = (select i.CustomerId from "
                                    "ARINV i where i.ARInvoiceID = A.ARInvoiceID), M.ChequeDate, null)) Latest from "
                                    "ARINVPMT A inner join ARPMT M on A.PaymentID = M.PaymentID where A.ARInvoiceID = ?) r "
                                    "cross join (select sum(rt.InvoiceBeforeTax) Returned, sum(rt.BaseTaxAmount) "
                                    "ReturnedTax from ARRefund f left outer join GetInvoiceTaxAmount_SR(f.ARRefundId) rt on "
                                    "f.ARRefundId = rt.ARRefundId where f.ARInvoiceId = ?) t where a.ARInvoiceID = ?"),
                  {id, id, id, id});
    if (header.Eof()) {
        header.Close();
        return o;
    }
    const Currency rate = header.Fields(0).IsNull() || header.Fields(0).AsCurrency().Raw() == 0 ? Currency(1) : owing_recalc::OwingCur(header, 0);
    const int customer = owing_recalc::OwingInt(header, 1);
    o.InvAmtBeforeTax = owing_recalc::OwingCur(header, 2);
    o.BaseTaxInvAmt = owing_recalc::OwingCur(header, 3);
    Currency p = owing_recalc::OwingCur(header, 4);
    const bool personHasCurrency = !header.Fields(5).IsNull();
    const int personCurrency = owing_recalc::OwingInt(header, 5);
    const bool accountHasCurrency = !header.Fields(6).IsNull();
    const int accountCurrency = owing_recalc::OwingInt(header, 6);
    const Currency t = owing_recalc::OwingCur(header, 7) + owing_recalc::OwingCur(header, 8);
    const QString depositTo = header.Fields(9).AsString().trimmed();
    const TDateTime chequeDate = owing_recalc::OwingDate(header, 10);
    const int home = owing_recalc::OwingInt(header, 11);
    o.PaidAmount = owing_recalc::OwingCur(header, 12);
    o.DiscPayment = owing_recalc::OwingCur(header, 13);
    o.PPh23Amount = owing_recalc::OwingCur(header, 14);
    o.TaxPaidAmount = owing_recalc::OwingCur(header, 15);
    o.TaxDiscPayment = owing_recalc::OwingCur(header, 16);
    const TDateTime latestReceipt = owing_recalc::OwingDate(header, 17);
    const Currency returned = owing_recalc::OwingCur(header, 18), returnedTax = owing_recalc::OwingCur(header, 19);
    header.Close();
    const bool homePerson = personHasCurrency && personCurrency == home;

    // Cash taken with the invoice into an account of another currency is counted in the
    // customer's currency at the invoice's rate.
    if (p.Raw() != 0 && !depositTo.isEmpty() && chequeDate.Value() > 0) {
        o.MaxChequeDate = chequeDate;
        if (personHasCurrency != accountHasCurrency || personCurrency != accountCurrency) {
            p = homePerson ? RawRatio({p.Raw(), rate.Raw()}, {Currency::Scale}, TRounding::HalfEven)
                           : RawRatio({p.Raw(), Currency::Scale}, {rate.Raw()}, TRounding::HalfEven);
        }
    }
    // The latest receipt of the down-payment invoices this invoice uses.
    if (p.Raw() != 0 || t.Raw() != 0) {
        TIBSQL& dp = statement(2);
        ExecSQLValues(dp, QStringLiteral("select max(M.ChequeDate) from ARPMT M inner join ARINVPMT D on M.PaymentID = "
                                        "D.PaymentID inner join ARDPDet S on S.DPID = D.ARInvoiceID where "
                                        "S.ARInvoiceID = ?"),
                      {id});
        if (!dp.Eof())
            owing_recalc::Later(o.MaxChequeDate, owing_recalc::OwingDate(dp, 0));
        dp.Close();
    }
    o.ReturnAmountNoTax = returned;
    if (homePerson) {
        o.ReturnAmount = returned + returnedTax;
        o.TaxReturnAmount = Currency();
        o.DPAmount = p + t;
        o.DPTax = Currency();
    } else {
        o.ReturnAmount = returned;
        o.TaxReturnAmount = returnedTax;
        o.DPAmount = p;
        o.DPTax = t;
    }
    o.PrimeOwing = o.InvAmtBeforeTax - o.PaidAmount - o.DiscPayment - o.ReturnAmount - o.PPh23Amount - p;
    o.BaseOwing = o.BaseTaxInvAmt - o.TaxPaidAmount - o.TaxDiscPayment - o.TaxReturnAmount - t;
    // An invoice in the home currency owes one amount; a foreign one keeps its tax part apart.
    if (homePerson) {
        o.PrimeOwing += o.BaseOwing;
        o.BaseOwing = Currency();
    }
    owing_recalc::Later(o.MaxChequeDate, latestReceipt);
    o.IsOutstanding = o.PrimeOwing.Raw() != 0 || o.BaseOwing.Raw() != 0;
    return o;
}

void TRecalculateOwing::Write(TIBSQL& q, int id, const TInvoiceOwing& o)
{
    auto cur = [](Currency v) { return QVariant::fromValue(v); };
    ExecSQLValues(q, QStringLiteral("update ARINV set OWING = ?, OWINGDC = ?, INVAMTBEFORETAX = ?, BASETAXINVAMT = ?, "
                                    "PAIDAMOUNT = ?, TAXPAIDAMOUNT = ?, DISCPAYMENT = ?, TAXDISCPAYMENT = ?, "
                                    "RETURNAMOUNT = ?, TAXRETURNAMOUNT = ?, RETURNNOTAX = ?, ISOUTSTANDING = ?, "
                                    "MAXCHEQUEDATE = ?, PPH23AMOUNT = ?, DPAMOUNT = ?, DPTAX = ? where ARINVOICEID = ?"),
                  {cur(o.PrimeOwing), cur(o.BaseOwing), cur(o.InvAmtBeforeTax), cur(o.BaseTaxInvAmt),
                   cur(o.PaidAmount), cur(o.TaxPaidAmount), cur(o.DiscPayment), cur(o.TaxDiscPayment),
                   cur(o.ReturnAmount), cur(o.TaxReturnAmount), cur(o.ReturnAmountNoTax), o.IsOutstanding ? 1 : 0,
                   o.MaxChequeDate.Value() > 0 ? QVariant::fromValue(o.MaxChequeDate) : QVariant(),
                   cur(o.PPh23Amount), cur(o.DPAmount), cur(o.DPTax), id});
    q.Close();
}
