#include "ARInvoiceDownPayments.h"
#include "ARInvoiceDM.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"

#include <QtCore/QSet>
#include <QtCore/QVariant>
#include <algorithm>

namespace {

// Gross amounts of down-payment rows: the price, plus the taxes of the rates on the taxable
// amounts when the price does not include them; the sum kept at four decimals (halves to even)
// after each row.
Currency GrossDownPayments(TIBSQL& q, const QString& sql, int soID)
{
    ExecSQLValues(q, sql, {soID});
    auto raw = [&q](int i) { return q.Fields(i).IsNull() ? int64_t(0) : q.Fields(i).AsCurrency().Raw(); };
    __int128 sum = 0;   // ten-thousandths
    for (; !q.Eof(); q.Next()) {
        __int128 row = __int128(raw(0)) * 1000000;   // 10^-10
        if (q.Fields(1).IsNull() || q.Fields(1).AsInteger() == 0)
            row += __int128(raw(2)) * raw(4) + __int128(raw(3)) * raw(5);   // rate% x amount: 10^-8 / 100
        __int128 whole = row / 1000000, rest = row % 1000000;
        if (rest < 0) {
            rest += 1000000;
            whole -= 1;
        }
        if (rest > 500000 || (rest == 500000 && (whole & 1) != 0))
            whole += 1;
        sum += whole;
    }
    q.Close();
    return Currency::FromRaw(int64_t(sum));
}

} // namespace

TRecalculateDP::TRecalculateDP(TIBTransaction* transaction, TIBDatabase* database)
    : FTransaction(transaction), FDatabase(database)
{
}

void TRecalculateDP::AddOrder(int soID)
{
    if (soID > 0 && std::find(FOrders.begin(), FOrders.end(), soID) == FOrders.end())
        FOrders.push_back(soID);
}

void TRecalculateDP::Execute()
{
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    for (int id : FOrders) {
        const Currency dp = GrossDownPayments(
            q, QStringLiteral("select D.BRUTOUNITPRICE, A.INCLUSIVETAX, A.TAX1RATE, A.TAX2RATE, D.TAXABLEAMOUNT1, "
                              "D.TAXABLEAMOUNT2 from ARINV A inner join ARINVDET D on A.ARINVOICEID = D.ARINVOICEID and "
                              "D.SOID = ? where A.GETFROMOTHER = 2"),
            id);
        const Currency used = GrossDownPayments(
            q, QStringLiteral("select D.BRUTOUNITPRICE, D.INCLUSIVETAX, A.TAX1RATE, A.TAX2RATE, D.TAXABLEAMOUNT1, "
                              "D.TAXABLEAMOUNT2 from ARINV A inner join ARDPDET D on A.ARINVOICEID = D.ARINVOICEID and "
                              "D.SOID = ?"),
            id);
        ExecSQLValues(q, QStringLiteral("update SO set DP = ?, DPUSED = ? where SOID = ?"),
                      {QVariant::fromValue(dp), QVariant::fromValue(used), id});
        q.Close();
    }
}

// The orders an invoice's lines belong to, now and as stored, have their down payments worked
// out again with the save.
void TdmARInvoice::RecalculateOrderDownPayments()
{
    TRecalculateDP recalc(FTransaction, FDatabase);
    for (const TARInvoiceLine& l : FLines)
        recalc.AddOrder(l.SOID);
    for (const TARInvoiceLine& l : FStoredLines)
        recalc.AddOrder(l.SOID);
    recalc.Execute();
}
