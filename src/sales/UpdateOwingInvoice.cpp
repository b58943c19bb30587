#include "UpdateOwingInvoice.h"

#include "core/ARInvoiceAmounts.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QVariant>
#include <algorithm>
#include <map>
#include <optional>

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
    bool HasReturns = false;
    TInvoiceOwing Stored;          // what the invoice's row holds now
    bool StoredIncomplete = false; // one of its figures is empty
};

// A list of n placeholders.
QString Placeholders(int n)
{
    QString list;
    for (int i = 0; i < n; ++i)
        list += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return list;
}

// The figures of the invoices of a list of n placeholders, one row each: the invoice, its
// before-tax and tax amounts, the cash taken with it, whether it has returns (column 16), the
// figures its row holds now (columns 17 to 32) and what the receipts settle of it (columns 33 to
// 38: ordinary receipts' payment, discount and withholding, receipts of the tax part's payment
// and discount, the latest cheque date of the customer's own receipts); the invoice's ID at
// column 12, column 11 the company's currency for one invoice (a save's own recalculation reads it
// in the same call), 0 for a list (read once apart for all its batches). With storedAmounts the
// before-tax and tax amounts are the invoice's stored ones (worked out again only where it has
// none).
//
// One pass over the invoices joined to their receipt rows, grouped per invoice (the invoice's own
// columns taken once from its group). The outer join keeps the invoices the driving side
// whatever the index statistics say (with a list this long the server would rather read every
// receipt row), and the group is the ID plus 0: grouped by the plain ID the server walks the whole
// invoice index in its order instead of looking up the listed invoices.
QString FiguresSql(int n, bool storedAmounts)
{
    const QString amounts =
        storedAmounts ? QStringLiteral("max(coalesce(a.INVAMTBEFORETAX, (select t.InvoiceBeforeTax from "
                                       "GetInvoiceTaxAmount_AR(a.ARInvoiceId) t))), max(coalesce(a.BASETAXINVAMT, (select "
                                       "t.BaseTaxAmount from GetInvoiceTaxAmount_AR(a.ARInvoiceId) t)))")
                      : QStringLiteral("max(it.InvoiceBeforeTax), max(it.BaseTaxAmount)");
    const QString taxJoin = storedAmounts ? QString()
                                          : QStringLiteral("left outer join GetInvoiceTaxAmount_AR(a.ARInvoiceId) it on "
                                                           "a.ARInvoiceId = it.ARInvoiceId ");
    return QStringLiteral(
               "select max(a.Rate), max(a.CustomerId), %2, max(a.Payment), max(p.CurrencyId), max(g.CurrencyId), "
               "max(a.RoundedTax1DP), max(a.RoundedTax2DP), max(a.DepositTo), max(a.ChequeDate), %4, "
               "a.ARInvoiceID + 0, max(a.GLHistID), max(c.ExchangeRate), max(c.ExchangeRateType), max(iif(exists(select 1 "
               "from ARRefund f where f.ARInvoiceId = a.ARInvoiceID), 1, 0)), max(a.OWING), max(a.OWINGDC), "
               "max(a.INVAMTBEFORETAX), max(a.BASETAXINVAMT), max(a.PAIDAMOUNT), max(a.TAXPAIDAMOUNT), max(a.DISCPAYMENT), "
               "max(a.TAXDISCPAYMENT), max(a.RETURNAMOUNT), max(a.TAXRETURNAMOUNT), max(a.RETURNNOTAX), "
               "max(a.ISOUTSTANDING), max(a.MAXCHEQUEDATE), max(a.PPH23AMOUNT), max(a.DPAMOUNT), max(a.DPTAX), "
               "sum(iif(coalesce(M.FiscalPmt, 0) = 0, D.PaymentAmount, null)), sum(iif(coalesce(M.FiscalPmt, 0) = 0, "
               "D.DiscTakenAmount, null)), sum(iif(coalesce(M.FiscalPmt, 0) = 0, D.PPH23Amount, null)), sum(iif(M.FiscalPmt "
               "= 1, D.PaymentAmount, null)), sum(iif(M.FiscalPmt = 1, D.DiscTakenAmount, null)), max(iif(M.BillToID = "
               "a.CustomerId, M.ChequeDate, null)) from ARINV a inner join PersonData p on p.Id = a.CustomerId left outer "
               "join GLAccnt g on a.DepositTo = g.GLAccount %3left outer join Currency c on c.CurrencyId = g.CurrencyId "
               "left join (ARINVPMT D inner join ARPMT M on M.PaymentID = D.PaymentID) on D.ARInvoiceID = a.ARInvoiceID "
               "where a.ARInvoiceID in (%1) group by 13")
        .arg(Placeholders(n), amounts, taxJoin,
             n == 1 ? QStringLiteral("max((select first 1 h.EXIST from IS_DEF_CURRENCY_EXIST h))") : QStringLiteral("0"));
}

// What was returned of the same invoices, before tax and in tax, one row per invoice with
// returns.
QString ReturnsSql(int n)
{
    return QStringLiteral("select a.ARInvoiceID + 0, sum(rt.InvoiceBeforeTax), sum(rt.BaseTaxAmount) from ARINV a left "
                          "join (ARRefund f left join GetInvoiceTaxAmount_SR(f.ARRefundId) rt on f.ARRefundId = "
                          "rt.ARRefundId) on f.ARInvoiceId = a.ARInvoiceID where a.ARInvoiceID in (%1) group by 1")
        .arg(Placeholders(n));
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
    r.GLHistID = OwingInt(q, 13);
    r.BankRate = OwingCur(q, 14);
    r.BankRateType = OwingInt(q, 15);
    r.HasReturns = OwingInt(q, 16) == 1;
    TInvoiceOwing& o = r.Stored;
    o.PrimeOwing = OwingCur(q, 17);
    o.BaseOwing = OwingCur(q, 18);
    o.InvAmtBeforeTax = OwingCur(q, 19);
    o.BaseTaxInvAmt = OwingCur(q, 20);
    o.PaidAmount = OwingCur(q, 21);
    o.TaxPaidAmount = OwingCur(q, 22);
    o.DiscPayment = OwingCur(q, 23);
    o.TaxDiscPayment = OwingCur(q, 24);
    o.ReturnAmount = OwingCur(q, 25);
    o.TaxReturnAmount = OwingCur(q, 26);
    o.ReturnAmountNoTax = OwingCur(q, 27);
    o.IsOutstanding = OwingInt(q, 28) != 0;
    o.MaxChequeDate = OwingDate(q, 29);
    o.PPh23Amount = OwingCur(q, 30);
    o.DPAmount = OwingCur(q, 31);
    o.DPTax = OwingCur(q, 32);
    // A figure the database leaves empty is written once, even when it stands for 0 (the latest
    // cheque date is empty for none).
    for (int i = 17; i <= 32; ++i)
        if (i != 29 && q.Fields(i).IsNull())
            r.StoredIncomplete = true;
    r.Paid = OwingCur(q, 33);
    r.Disc = OwingCur(q, 34);
    r.PPh23 = OwingCur(q, 35);
    r.TaxPaid = OwingCur(q, 36);
    r.TaxDisc = OwingCur(q, 37);
    r.LatestReceipt = OwingDate(q, 38);
    return r;
}

// The figures of the listed invoices, at most MaxBatch a statement; invoices that do not exist
// have no row.
constexpr int MaxBatch = 50;

// The statements of one batch: invoices with their receipts, returns; what they read with.
struct TFigureStatements {
    TIBSQL& Invoices;
    TIBSQL& Returns;
    TIBSQL& HomeRead;              // where the company's currency is read for a list
    std::optional<int>& Home;      // the company's currency, once read
    bool StoredAmounts;
};

// The company's currency, read once per recalculation.
int HomeCurrencyOf(TIBSQL& q)
{
    ExecSQLValues(q, QStringLiteral("select Exist from IS_DEF_CURRENCY_EXIST"));
    const int home = q.Eof() ? -1 : OwingInt(q, 0);
    q.Close();
    return home;
}

std::map<int, TRow> ReadRows(const TFigureStatements& st, const std::vector<int>& ids)
{
    std::map<int, TRow> rows;
    const int n = int(ids.size());
    QVariantList values;
    for (int id : ids)
        values << id;
    // A list's rows stand for the company's currency with 0: it is read once for all of them.
    if (n > 1 && !st.Home)
        st.Home = HomeCurrencyOf(st.HomeRead);
    TIBSQL& q = st.Invoices;
    const auto take = [&] {
        TRow& row = rows[q.Fields(12).AsInteger()];
        row = ReadRow(q);
        if (n > 1)
            row.Home = *st.Home;
    };
    // One invoice (a document's own save) has one row at most, read in one call.
    if (n == 1) {
        if (ReadOneRow(q, FiguresSql(n, st.StoredAmounts), values))
            take();
    } else {
        ExecSQLValues(q, FiguresSql(n, st.StoredAmounts), values);
        for (; !q.Eof(); q.Next())
            take();
    }
    q.Close();
    // Returns are rare: read only for a batch that has any.
    if (std::none_of(rows.begin(), rows.end(), [](const auto& row) { return row.second.HasReturns; }))
        return rows;
    TIBSQL& t = st.Returns;
    ExecSQLValues(t, ReturnsSql(n), values);
    for (; !t.Eof(); t.Next()) {
        auto it = rows.find(t.Fields(0).AsInteger());
        if (it == rows.end())
            continue;
        it->second.Returned = OwingCur(t, 1);
        it->second.ReturnedTax = OwingCur(t, 2);
    }
    t.Close();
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
        std::optional<int> home;
        // The figures of a batch of invoices (the invoices with their receipts in one statement,
        // their returns in another when they have any), then each invoice written whose figures
        // changed.
        for (size_t first = 0; first < FInvoices.size(); first += owing_recalc::MaxBatch) {
            const size_t last = std::min(FInvoices.size(), first + owing_recalc::MaxBatch);
            const std::vector<int> ids(FInvoices.begin() + long(first), FInvoices.begin() + long(last));
            // A full batch always on the same prepared statements, the last partial one on its own.
            const bool full = ids.size() == size_t(owing_recalc::MaxBatch);
            const auto rows = owing_recalc::ReadRows(
                {Step(full ? 1 : 3), Step(full ? 6 : 7), Step(9), home, InvoiceAmountsUnchanged}, ids);
            for (int id : ids) {
                auto it = rows.find(id);
                // An invoice that does not exist has nothing to write; one whose stored figures are
                // what they come to is left as it stands (no new record version, no lock taken).
                if (it == rows.end())
                    continue;
                const TInvoiceOwing o = Compute(Step(2), id, it->second);
                if (it->second.StoredIncomplete || it->second.Stored != o)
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
    std::optional<int> home;
    const auto rows = owing_recalc::ReadRows({q, q, q, home, false}, {id});
    auto it = rows.find(id);
    return it == rows.end() ? TInvoiceOwing() : Compute(q, id, it->second);
}

std::optional<TInvoiceOwing> TRecalculateOwing::NewInvoiceFigures(const TNewInvoiceOwingFacts& f)
{
    if (f.CashTaken || f.DownPaymentsUsed || (f.FiscalRate.Raw() != 0 && f.FiscalRate != Currency(1)))
        return std::nullopt;
    owing_recalc::TRow r;
    r.Rate = f.Rate.Raw() == 0 ? Currency(1) : f.Rate;
    // At a fiscal rate of 1 the taxes in the invoice's currency are the taxes as written
    // (GETINVOICETAXAMOUNT_AR).
    r.BaseTax = f.RoundedTax1 + f.RoundedTax2;
    r.BeforeTax = f.InvoiceAmount - r.BaseTax;
    r.PersonHasCurrency = f.CustomerCurrency > 0;
    r.PersonCurrency = f.CustomerCurrency;
    r.Home = f.HomeCurrency;
    // Without cash or down payments the figures need no read.
    TIBSQL unused;
    return Compute(unused, 0, r);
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
    // Prepared once for the statement (the same text keeps it prepared); each figure bound as
    // what it is.
    q.Close();
    q.SetSQLText(QStringLiteral("update ARINV set OWING = ?, OWINGDC = ?, INVAMTBEFORETAX = ?, BASETAXINVAMT = ?, "
                                "PAIDAMOUNT = ?, TAXPAIDAMOUNT = ?, DISCPAYMENT = ?, TAXDISCPAYMENT = ?, "
                                "RETURNAMOUNT = ?, TAXRETURNAMOUNT = ?, RETURNNOTAX = ?, ISOUTSTANDING = ?, "
                                "MAXCHEQUEDATE = ?, PPH23AMOUNT = ?, DPAMOUNT = ?, DPTAX = ? where ARINVOICEID = ?"));
    const Currency figures[] = {o.PrimeOwing,   o.BaseOwing,     o.InvAmtBeforeTax, o.BaseTaxInvAmt,
                                o.PaidAmount,   o.TaxPaidAmount, o.DiscPayment,     o.TaxDiscPayment,
                                o.ReturnAmount, o.TaxReturnAmount, o.ReturnAmountNoTax};
    int i = 0;
    for (Currency v : figures)
        q.Params(i++).SetAsCurrency(v);
    q.Params(i++).SetAsInteger(o.IsOutstanding ? 1 : 0);
    if (o.MaxChequeDate.Value() > 0)
        q.Params(i++).SetAsDate(o.MaxChequeDate);
    else
        q.Params(i++).Clear();
    q.Params(i++).SetAsCurrency(o.PPh23Amount);
    q.Params(i++).SetAsCurrency(o.DPAmount);
    q.Params(i++).SetAsCurrency(o.DPTax);
    q.Params(i).SetAsInteger(id);
    q.ExecQuery();
    q.Close();
}
