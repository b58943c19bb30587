// "Purchases By Item" over a year of 1,000,000 purchase-invoice lines on 2,000 items (100,000
// posted invoices of ten lines; --rows=N for another line count), made by the report generator
// from the report class's own definition, beside the raw SQL that computes the same figures
// through the client library's object API:
//   the statement: the generator's statement read into every item's purchased quantity and
//   amount, beside one raw statement that sums the lines per item       (target: at most 3)
// Before anything is timed both sides' figures are compared item by item. Each comparison runs a
// warm-up of every side, then the sides in turn, their order rotating; medians, the ratio.
//
// BENCH_REPORT_ROUNDS=<n> sets the rounds (default 3).
#include "GeneratedReportBench.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "reports/purchase/PurchaseAnalysisReports.h"
#include "reports/purchase/PurchaseListReports.h"

#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

int Rows = 1000000;
constexpr int Items = 2000;
constexpr int LinesPerInvoice = 10;
int Rounds = 3;

const QString From = QStringLiteral("DATE '2024-01-01'");
const QString To = QStringLiteral("DATE '2024-12-31'");

// 2,000 items; posted invoices of one vendor over 2024, ten lines each on items spread over all
// of them, whole quantities at prices of two decimals. The line triggers (outstanding receipts,
// bills, down payments) have nothing to do for these lines and are off while they are written.
struct Company : TGeneratedReportCompany {
    Company()
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        WithTriggersOff(q, {"APITMDET_AIUD_OUTSTANDINGRI", "APITMDET_BIU_BILLID", "APITMDET_AIUD_BILLID", "APITMDET_BIU_DPUSED"}, [&] {
            RunStatementWithoutParams(q, QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                "INSERT INTO ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED, ISROOT, INDENTLEVEL, LFT, RGT) VALUES "
                "('I' || LPAD(:I, 5, '0'), 'Barang ' || LPAD(:I, 5, '0'), 0, 'PCS', 0, 0, 0, 2 * :I + 2, 2 * :I + 3); I = I + 1; END END")
                                             .arg(Items));
            RunStatementWithoutParams(q, QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE L INTEGER; BEGIN WHILE (I < %1) DO BEGIN "
                "INSERT INTO APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, INVOICEDATE, RATE, RATETYPE, VENDORID) VALUES "
                "(:I + 1, 'S' || :I, 'INV-' || :I, 1, DATEADD(MOD(:I, 366) DAY TO DATE '2024-01-01'), 1, 0, 20); L = 0; "
                "WHILE (L < %2) DO BEGIN INSERT INTO APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, BRUTOUNITPRICE) "
                "VALUES (:I + 1, :L, 'I' || LPAD(MOD(:I * 7 + :L * 211, %3), 5, '0'), MOD(:I + :L, 9) + 1, 1, "
                "MOD(:I * 31 + :L, 5000) * 10 + 0.25, MOD(:I * 31 + :L, 5000) * 10 + 0.25); L = L + 1; END "
                "I = I + 1; END END")
                                             .arg(Rows / LinesPerInvoice)
                                             .arg(LinesPerInvoice)
                                             .arg(Items));
            RunStatementWithoutParams(q, QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, PURCHASER) values (1, 'BENCH', 2, 1)"));
        });
        RunStatementWithoutParams(q, QStringLiteral("SET STATISTICS INDEX XAPITMDETITEM"));
        RunStatementWithoutParams(q, QStringLiteral("SET STATISTICS INDEX XAPINVDATE"));
        SignInClerk();
    }
};

Company& TheCompany()
{
    static Company c;
    return c;
}

QByteArray Definition()
{
    TheCompany();
    return ReportClassDefinition<TNvxReportPurchaseByItem>(EncodeDate(2024, 1, 1), EncodeDate(2024, 12, 31));
}

using TFigures = std::map<QByteArray, std::array<Currency, 2>>;

TFigures StatementFigures(Company& c, const TGeneratedSql& g)
{
    TFigures figures;
    ReadRawRows(*c.Db, g.Sql,
                [&](TRawSelect& s) { figures[s.Text(g.Places[0]).toByteArray()] = {s.Amount(g.Places[1]), s.Amount(g.Places[3])}; });
    return figures;
}

// One pass over the year's posted lines, summed per item.
const QByteArray RawSql = QStringLiteral(
    "SELECT I.ITEMDESCRIPTION, SUM(D.QUANTITY * D.UNITRATIO), SUM(D.QUANTITY * D.UNITPRICE) FROM APITMDET D "
    "JOIN APINV A ON A.APINVOICEID = D.APINVOICEID JOIN ITEM I ON I.ITEMNO = D.ITEMNO WHERE A.POSTED = 1 AND "
    "A.INVOICEDATE BETWEEN %1 AND %2 GROUP BY I.ITEMDESCRIPTION").arg(From, To).toUtf8();

TFigures RawFigures(Company& c)
{
    TFigures figures;
    ReadRawRows(*c.Db, RawSql, [&](TRawSelect& s) {
        if (s.Amount(1) != Currency())
            figures[s.Text(0).toByteArray()] = {s.Amount(1), s.Amount(2)};
    });
    return figures;
}

void BM_Statement(benchmark::State& state)
{
    Company& c = TheCompany();
    const TGeneratedSql g = GeneratedSql(c.Db.get(), c.Tr.get(), Definition(), 4, From, To);
    const TFigures generated = StatementFigures(c, g), raw = RawFigures(c);
    std::printf("purchases by item over %d lines: the generator's statement %zu items, the raw statement %zu, %s\n", Rows,
                generated.size(), raw.size(), generated == raw ? "every figure equal" : "FIGURES DIFFER");
    if (generated != raw)
        throw std::runtime_error("the sides do not compute the same purchases");
    TimeBothSides(state, "purchases-by-item statement", "raw statement", [&] { return RawFigures(c).size(); },
                  [&] { return StatementFigures(c, g).size(); }, Rounds);
}

} // namespace

int main(int argc, char** argv)
{
    int small = 10000;
    return GeneratedReportBenchMain(argc, argv, Rounds, Rows, small, [] {
        RegisterBusinessObjects();
        RegisterPurchaseListReports();
        RegisterComparison("PurchasesByItem/Statement", &BM_Statement);
    });
}
