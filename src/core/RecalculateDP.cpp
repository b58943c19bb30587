/*
 * Rebuilds the DP and DPUSED totals of the queued orders from the invoice rows instead of
 * adjusting the stored figures. AddOrder gathers distinct IDs; Execute then takes them one by one
 * on a single shared query, sums the billed rows, sums the used rows, and writes both with the
 * figures of GET_PODP or GET_SODP added inside the update. The transaction is held by pointer, not
 * owned, and must still exist when Execute runs.
 */
#include "core/RecalculateDP.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"

#include <QtCore/QVariant>
#include <algorithm>

namespace RecalculateDPDetail {

// Gross amounts of down-payment rows: the price, plus the taxes of the rates on the taxable
// amounts when the price does not include them; the sum kept at four decimals (halves to even)
// after each row.
Currency GrossDownPayments(TIBSQL& q, const QString& sql, int soID)
{
    // The columns are read by position, so each select must give them in this order: price,
    // inclusive flag, two rates, two taxable amounts.
    ExecSQLValues(q, sql, {soID});
    auto raw = [&q](int i) { return q.Fields(i).IsNull() ? int64_t(0) : q.Fields(i).AsCurrency().Raw(); };
    __int128 sum = 0;   // ten-thousandths
    for (; !q.Eof(); q.Next()) {
        // In 64 bits this product would overflow for a price above about 922 million, hence the
        // 128-bit row.
        __int128 row = __int128(raw(0)) * 1000000;   // 10^-10
        // A null flag counts as not inclusive. Price 100 with 10% on 100 gives 10^12 + 10^11,
        // which divided by 1000000 is 1100000 ten-thousandths, or 110.
        if (q.Fields(1).IsNull() || q.Fields(1).AsInteger() == 0)
            row += __int128(raw(2)) * raw(4) + __int128(raw(3)) * raw(5);   // rate% x amount: 10^-8 / 100
        __int128 whole = row / 1000000, rest = row % 1000000;
        // Division truncates towards zero, so a negative row is moved to the floor with a positive
        // remainder: -1500000 becomes whole -2, rest 500000. The tie test below then works for
        // both signs.
        if (rest < 0) {
            rest += 1000000;
            whole -= 1;
        }
        // On a tie only an odd whole moves up: 2500000 stays at 2, 3500000 goes to 4.
        if (rest > 500000 || (rest == 500000 && (whole & 1) != 0))
            whole += 1;
        sum += whole;
    }
    q.Close();
    return Currency::FromRaw(int64_t(sum));
}

} // namespace RecalculateDPDetail

TRecalculateDP::TRecalculateDP(TIBTransaction* transaction, TIBDatabase* database, bool purchase)
    : FTransaction(transaction), FDatabase(database ? database : transaction->DefaultDatabase()), FPurchase(purchase)
{
}

void TRecalculateDP::AddOrder(int soID)
{
    if (soID > 0 && std::find(FOrders.begin(), FOrders.end(), soID) == FOrders.end())
        FOrders.push_back(soID);
}

void TRecalculateDP::Execute()
{
    // A caller whose transaction is idle has it started here; it commits or rolls back itself.
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    if (FPurchase) {
        for (int id : FOrders) {
            const Currency dp = RecalculateDPDetail::GrossDownPayments(
                q, QStringLiteral("select D.BRUTOUNITPRICE, A.INCLUSIVETAX, A.TAX1RATE, A.TAX2RATE, D.TAXABLEAMOUNT1, "
                                  "D.TAXABLEAMOUNT2 from APINV A inner join APITMDET D on A.APINVOICEID = D.APINVOICEID and "
                                  "D.POID = ? and D.ITEMNO = '-1' where A.ISDPPO = 1"),
                id);
            // Here the inclusive flag is the APDPDET row's own, not the invoice header's as in the
            // billed rows above; the rates still come from the invoice.
            const Currency used = RecalculateDPDetail::GrossDownPayments(
                q, QStringLiteral("select D.BRUTOUNITPRICE, D.INCLUSIVETAX, A.TAX1RATE, A.TAX2RATE, D.TAXABLEAMOUNT1, "
                                  "D.TAXABLEAMOUNT2 from APINV A inner join APDPDET D on A.APINVOICEID = D.APINVOICEID and "
                                  "D.POID = ?"),
                id);
            // With what vendor payments paid for the order and settled of it.
            ExecSQLValues(q, QStringLiteral("update PO p set p.DP = ? + coalesce((select d.DP from GET_PODP(p.POID) d), 0), "
                                            "p.DPUSED = ? + coalesce((select d.DPUSED from GET_PODP(p.POID) d), 0) where "
                                            "p.POID = ?"),
                          {QVariant::fromValue(dp), QVariant::fromValue(used), id});
            q.Close();
        }
        return;
    }
    for (int id : FOrders) {
        const Currency dp = RecalculateDPDetail::GrossDownPayments(
            q, QStringLiteral("select D.BRUTOUNITPRICE, A.INCLUSIVETAX, A.TAX1RATE, A.TAX2RATE, D.TAXABLEAMOUNT1, "
                              "D.TAXABLEAMOUNT2 from ARINV A inner join ARINVDET D on A.ARINVOICEID = D.ARINVOICEID and "
                              "D.SOID = ? where A.GETFROMOTHER = 2"),
            id);
        const Currency used = RecalculateDPDetail::GrossDownPayments(
            q, QStringLiteral("select D.BRUTOUNITPRICE, D.INCLUSIVETAX, A.TAX1RATE, A.TAX2RATE, D.TAXABLEAMOUNT1, "
                              "D.TAXABLEAMOUNT2 from ARINV A inner join ARDPDET D on A.ARINVOICEID = D.ARINVOICEID and "
                              "D.SOID = ?"),
            id);
        // With what receipts took for the order and settled of it.
        ExecSQLValues(q, QStringLiteral("update SO s set s.DP = ? + coalesce((select d.DP from GET_SODP(s.SOID) d), 0), "
                                        "s.DPUSED = ? + coalesce((select d.DPUSED from GET_SODP(s.SOID) d), 0) where "
                                        "s.SOID = ?"),
                      {QVariant::fromValue(dp), QVariant::fromValue(used), id});
        q.Close();
    }
}

