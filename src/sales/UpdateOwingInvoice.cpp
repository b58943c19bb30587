#include "UpdateOwingInvoice.h"

#include "ARInvoiceAmounts.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QVariant>
#include <algorithm>
#include <map>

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

namespace owing_recalc {

// What one invoice's row of the figures statement holds.
struct TRow {
    Currency Rate = Currency(1);
    int Customer = 0;
    Currency BeforeTax, BaseTax, Payment;
    bool PersonHasCurrency = false, AccountHasCurrency = false;
    int PersonCurrency = 0, AccountCurrency = 0;
    Currency TaxDP;
    QString DepositTo;
    TDateTime ChequeDate;
    int Home = 0;
    Currency Paid, Disc, PPh23, TaxPaid, TaxDisc;
    TDateTime LatestReceipt;
    Currency Returned, ReturnedTax;
    int GLHistID = 0;              // the journal of the cash taken with the invoice
    Currency BankRate;             // the rate of the currency of the account it went into
    int BankRateType = 0;
};

// The figures of the invoices of a list of n placeholders, one row each: the invoice, its
// before-tax and tax amounts, the cash taken with it, its ordinary receipts, receipts of the
// tax part, the latest receipt of its customer, and its returns; the invoice's ID last.
QString FiguresSql(int n)
{
    QString list;
    for (int i = 0; i < n; ++i)
        list += i ? QStringLiteral(", ?") : QStringLiteral("?");
    // Each sum a subquery of its own on the invoice's rows (by index), evaluated once per invoice.
    const QString receipts = QStringLiteral("(select %1 from ARINVPMT D inner join ARPMT M on D.PaymentID = M.PaymentID "
                                            "where D.ARInvoiceID = a.ARInvoiceID)");
    const QString returns = QStringLiteral("(select sum(rt.%1) from ARRefund f left outer join GetInvoiceTaxAmount_SR(f.ARRefundId) "
                                           "rt on f.ARRefundId = rt.ARRefundId where f.ARInvoiceId = a.ARInvoiceID)");
    return QStringLiteral(
               "select a.Rate, a.CustomerId, it.InvoiceBeforeTax, it.BaseTaxAmount, a.Payment, p.CurrencyId PersonCurrId, "
               "g.CurrencyId AccountCurrId, a.RoundedTax1DP, a.RoundedTax2DP, a.DepositTo, a.ChequeDate, (select Exist from "
               "IS_DEF_CURRENCY_EXIST), %2, %3, %4, %5, %6, %7, %8, %9, a.ARInvoiceID, a.GLHistID, c.ExchangeRate, c.ExchangeRateType from ARINV a inner join PersonData p "
               "on p.Id = a.CustomerId left outer join GLAccnt g on a.DepositTo = g.GLAccount left outer join "
               "GetInvoiceTaxAmount_AR(a.ARInvoiceId) it on a.ARInvoiceId = it.ARInvoiceId left outer join Currency c on "
               "c.CurrencyId = g.CurrencyId where a.ARInvoiceID in (%1)")
        .arg(list, receipts.arg(QStringLiteral("sum(iif(coalesce(M.FiscalPmt, 0) = 0, D.PaymentAmount, null))")),
             receipts.arg(QStringLiteral("sum(iif(coalesce(M.FiscalPmt, 0) = 0, D.DiscTakenAmount, null))")),
             receipts.arg(QStringLiteral("sum(iif(coalesce(M.FiscalPmt, 0) = 0, D.PPH23Amount, null))")),
             receipts.arg(QStringLiteral("sum(iif(M.FiscalPmt = 1, D.PaymentAmount, null))")),
             receipts.arg(QStringLiteral("sum(iif(M.FiscalPmt = 1, D.DiscTakenAmount, null))")),
             receipts.arg(QStringLiteral("max(iif(M.BillToID = a.CustomerId, M.ChequeDate, null))")),
             returns.arg(QStringLiteral("InvoiceBeforeTax")), returns.arg(QStringLiteral("BaseTaxAmount")));
}

TRow ReadRow(TIBSQL& q)
{
    TRow r;
    r.Rate = q.Fields(0).IsNull() || q.Fields(0).AsCurrency().Raw() == 0 ? Currency(1) : OwingCur(q, 0);
    r.Customer = OwingInt(q, 1);
    r.BeforeTax = OwingCur(q, 2);
    r.BaseTax = OwingCur(q, 3);
    r.Payment = OwingCur(q, 4);
    r.PersonHasCurrency = !q.Fields(5).IsNull();
    r.PersonCurrency = OwingInt(q, 5);
    r.AccountHasCurrency = !q.Fields(6).IsNull();
    r.AccountCurrency = OwingInt(q, 6);
    r.TaxDP = OwingCur(q, 7) + OwingCur(q, 8);
    r.DepositTo = q.Fields(9).AsString().trimmed();
    r.ChequeDate = OwingDate(q, 10);
    r.Home = OwingInt(q, 11);
    r.Paid = OwingCur(q, 12);
    r.Disc = OwingCur(q, 13);
    r.PPh23 = OwingCur(q, 14);
    r.TaxPaid = OwingCur(q, 15);
    r.TaxDisc = OwingCur(q, 16);
    r.LatestReceipt = OwingDate(q, 17);
    r.Returned = OwingCur(q, 18);
    r.ReturnedTax = OwingCur(q, 19);
    r.GLHistID = OwingInt(q, 21);
    r.BankRate = OwingCur(q, 22);
    r.BankRateType = OwingInt(q, 23);
    return r;
}

// The figures of the listed invoices, at most MaxBatch a statement; invoices that do not exist
// have no row.
constexpr int MaxBatch = 50;

std::map<int, TRow> ReadRows(TIBSQL& q, const std::vector<int>& ids)
{
    std::map<int, TRow> rows;
    const int n = int(ids.size());
    QVariantList values;
    for (int id : ids)
        values << id;
    // One invoice (a document's own save) has one row at most, read in one call.
    if (n == 1) {
        if (ReadOneRow(q, FiguresSql(n), values))
            rows[q.Fields(20).AsInteger()] = ReadRow(q);
        q.Close();
        return rows;
    }
    ExecSQLValues(q, FiguresSql(n), values);
    for (; !q.Eof(); q.Next())
        rows[q.Fields(20).AsInteger()] = ReadRow(q);
    q.Close();
    return rows;
}

} // namespace owing_recalc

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
        // The figures of a batch of invoices in one statement (a full batch always on the same
        // prepared statement, the last partial one on its own), then each invoice written.
        for (size_t first = 0; first < FInvoices.size(); first += owing_recalc::MaxBatch) {
            const size_t last = std::min(FInvoices.size(), first + owing_recalc::MaxBatch);
            const std::vector<int> ids(FInvoices.begin() + long(first), FInvoices.begin() + long(last));
            const auto rows = owing_recalc::ReadRows(Step(ids.size() == size_t(owing_recalc::MaxBatch) ? 1 : 3), ids);
            for (int id : ids) {
                auto it = rows.find(id);
                const TInvoiceOwing o = it == rows.end() ? TInvoiceOwing() : Compute(Step(2), id, it->second);
                Write(Step(8), id, o);
            }
        }
    } catch (...) {
        closeAll();
        throw;
    }
    closeAll();
}

TInvoiceOwing TRecalculateOwing::Calculate(TIBSQL& q, int id)
{
    const auto rows = owing_recalc::ReadRows(q, {id});
    auto it = rows.find(id);
    return it == rows.end() ? TInvoiceOwing() : Compute(q, id, it->second);
}

TInvoiceOwing TRecalculateOwing::Compute(TIBSQL& dp, int id, const owing_recalc::TRow& r)
{
    TInvoiceOwing o;
    const Currency rate = r.Rate;
    o.InvAmtBeforeTax = r.BeforeTax;
    o.BaseTaxInvAmt = r.BaseTax;
    Currency p = r.Payment;
    const Currency t = r.TaxDP;
    const bool homePerson = r.PersonHasCurrency && r.PersonCurrency == r.Home;

    // Cash taken with the invoice into an account of another currency is counted in the
    // customer's currency at the invoice's rate.
    if (p.Raw() != 0 && !r.DepositTo.isEmpty() && r.ChequeDate.Value() > 0) {
        o.MaxChequeDate = r.ChequeDate;
        if (homePerson && r.AccountHasCurrency && r.AccountCurrency != r.Home) {
            // Foreign cash for a home-currency invoice: what it was booked at in the bank, or,
            // before it is booked, at its currency's rate.
            ExecSQLValues(dp, QStringLiteral("select sum(BaseAmount) from GLHist where GLHistID = ? and GLAccount = ?"),
                          {r.GLHistID, r.DepositTo});
            const bool found = !dp.Eof() && !dp.Fields(0).IsNull();
            const Currency base = found ? dp.Fields(0).AsCurrency() : Currency();
            dp.Close();
            const Currency bankRate = r.BankRate.Raw() == 0 ? Currency(1) : r.BankRate;
            p = found ? base
                      : r.BankRateType != 0 ? RawRatio({p.Raw(), Currency::Scale}, {bankRate.Raw()}, TRounding::HalfEven)
                                            : RawRatio({p.Raw(), bankRate.Raw()}, {Currency::Scale}, TRounding::HalfEven);
        } else if (r.PersonHasCurrency != r.AccountHasCurrency || r.PersonCurrency != r.AccountCurrency) {
            p = homePerson ? RawRatio({p.Raw(), rate.Raw()}, {Currency::Scale}, TRounding::HalfEven)
                           : RawRatio({p.Raw(), Currency::Scale}, {rate.Raw()}, TRounding::HalfEven);
        }
    }
    // The latest receipt of the down-payment invoices this invoice uses.
    if (p.Raw() != 0 || t.Raw() != 0) {
        ExecSQLValues(dp, QStringLiteral("select max(M.ChequeDate) from ARPMT M inner join ARINVPMT D on M.PaymentID = "
                                         "D.PaymentID inner join ARDPDet S on S.DPID = D.ARInvoiceID where "
                                         "S.ARInvoiceID = ?"),
                      {id});
        if (!dp.Eof())
            owing_recalc::Later(o.MaxChequeDate, owing_recalc::OwingDate(dp, 0));
        dp.Close();
    }
    o.PaidAmount = r.Paid;
    o.DiscPayment = r.Disc;
    o.PPh23Amount = r.PPh23;
    o.TaxPaidAmount = r.TaxPaid;
    o.TaxDiscPayment = r.TaxDisc;
    const Currency returned = r.Returned, returnedTax = r.ReturnedTax;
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
    owing_recalc::Later(o.MaxChequeDate, r.LatestReceipt);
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
