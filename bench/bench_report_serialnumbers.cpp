// "Serial/Batch Number Stock" over 100,000 serial numbers with 300,000 movements (1,000 items of
// 100 numbers; --rows=N for another count of numbers), made by the report generator from the
// report class's own definition, beside the raw SQL that computes the same stock through the
// client library's object API:
//   the statement: the generator's statement read into every number's quantity in stock at the
//   as-of date, beside one raw statement that sums the serial-number history per number
//                                                                          (target: at most 3)
// Every number is bought, sold and taken back on a return; the returns of the odd numbers fall
// after the as-of date, so half the numbers are in stock. Before anything is timed both sides'
// figures are compared number by number. Each comparison runs a warm-up of every side, then the
// sides in turn, their order rotating; medians, the ratio.
//
// BENCH_REPORT_ROUNDS=<n> sets the rounds (default 3).
#include "GeneratedReportBench.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "reports/inventory/SerialNumberReports.h"

#include <cstdio>
#include <map>
#include <stdexcept>

namespace {

int Numbers = 100000;
constexpr int PerItem = 100;
int Rounds = 3;

const QString AsOf = QStringLiteral("DATE '2024-12-31'");

// Items kept by serial number; per item one purchase line, one sales line and two return lines
// (item-history rows), each carrying its numbers in the serial-number history. The item-history
// triggers keep balances and cost layers that this report does not read; they are off while the
// rows are written.
struct Company : TGeneratedReportCompany {
    Company()
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        WithTriggersOff(q, {"ITEMHIST_AIUD", "ITEMHIST_AIUD_STATE", "ITEMHIST_BIU_LAYER"}, [&] {
            const int items = Numbers / PerItem;
            RunStatementWithoutParams(q, QStringLiteral(
                "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE N INTEGER; DECLARE S INTEGER; BEGIN WHILE (I < %1) DO BEGIN "
                "INSERT INTO ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED, ISROOT, INDENTLEVEL, LFT, RGT, MANAGESN, "
                "SERIALNUMBERTYPE) VALUES ('I' || LPAD(:I, 5, '0'), 'Barang ' || LPAD(:I, 5, '0'), 0, 'PCS', 0, 0, 0, 2 * :I + 2, "
                "2 * :I + 3, 1, 1); "
                "INSERT INTO ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, TXTYPE, WAREHOUSEID) VALUES "
                "(4 * :I + 1, 'I' || LPAD(:I, 5, '0'), DATEADD(MOD(:I, 100) DAY TO DATE '2024-01-01'), %2, 'P', 1); "
                "INSERT INTO ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, TXTYPE, WAREHOUSEID) VALUES "
                "(4 * :I + 2, 'I' || LPAD(:I, 5, '0'), DATEADD(MOD(:I, 100) DAY TO DATE '2024-06-01'), -%2, 'S', 1); "
                "INSERT INTO ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, TXTYPE, WAREHOUSEID) VALUES "
                "(4 * :I + 3, 'I' || LPAD(:I, 5, '0'), DATE '2024-11-01', %3, 'C', 1); "
                "INSERT INTO ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, TXTYPE, WAREHOUSEID) VALUES "
                "(4 * :I + 4, 'I' || LPAD(:I, 5, '0'), DATE '2025-02-01', %3, 'C', 1); "
                "N = 0; WHILE (N < %2) DO BEGIN S = :I * %2 + :N + 1; "
                "INSERT INTO SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) VALUES (:S, 'SN' || LPAD(:S, 7, '0'), "
                "'I' || LPAD(:I, 5, '0'), 1); "
                "INSERT INTO SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) VALUES (4 * :I + 1, :S, 1, 1); "
                "INSERT INTO SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) VALUES (4 * :I + 2, :S, 1, -1); "
                "INSERT INTO SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) VALUES (4 * :I + 3 + MOD(:S, 2), :S, 1, 1); "
                "N = N + 1; END I = I + 1; END END")
                                             .arg(items)
                                             .arg(PerItem)
                                             .arg(PerItem / 2));
            RunStatementWithoutParams(q, QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, CREATESERIALNUMBER) values "
                                                        "(1, 'BENCH', 2, 1)"));
        });
        for (const char* index : {"XSERIALNUMBERITEM", "FK_SNHISTORY_SN", "PK_SNHISTORY", "PK_ITEMHIST"})
            RunStatementWithoutParams(q, QStringLiteral("SET STATISTICS INDEX %1").arg(QLatin1String(index)));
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
    return ReportClassDefinition<TNvxReportSerialNumberItem_InStock>(EncodeDate(2024, 12, 31), EncodeDate(2024, 12, 31));
}

using TFigures = std::map<QByteArray, Currency>;

TFigures StatementFigures(Company& c, const TGeneratedSql& g)
{
    TFigures figures;
    ReadRawRows(*c.Db, g.Sql, [&](TRawSelect& s) { figures[s.Text(g.Places[0]).toByteArray()] = s.Amount(g.Places[1]); });
    return figures;
}

// One pass over the serial-number history up to the as-of date, summed per number.
const QByteArray RawSql = QStringLiteral(
    "SELECT S.SERIALNUMBER, SUM(H.QUANTITY * H.SNSIGN) FROM SNHISTORY H JOIN SERIALNUMBERS S ON S.SNID = H.SNID "
    "JOIN ITEMHIST I ON I.ITEMHISTID = H.ITEMHISTID WHERE I.TXDATE <= %1 GROUP BY S.SERIALNUMBER "
    "HAVING SUM(H.QUANTITY * H.SNSIGN) > 0").arg(AsOf).toUtf8();

TFigures RawFigures(Company& c)
{
    TFigures figures;
    ReadRawRows(*c.Db, RawSql, [&](TRawSelect& s) { figures[s.Text(0).toByteArray()] = s.Amount(1); });
    return figures;
}

void BM_Statement(benchmark::State& state)
{
    Company& c = TheCompany();
    const TGeneratedSql g = GeneratedSql(c.Db.get(), c.Tr.get(), Definition(), 2, AsOf, AsOf);
    const TFigures generated = StatementFigures(c, g), raw = RawFigures(c);
    std::printf("serial numbers in stock over %d numbers and %d movements: the generator's statement %zu numbers, the raw statement "
                "%zu, %s\n",
                Numbers, 3 * Numbers, generated.size(), raw.size(), generated == raw ? "every figure equal" : "FIGURES DIFFER");
    if (generated != raw || raw.size() != size_t(Numbers / 2))
        throw std::runtime_error("the sides do not compute the same stock");
    TimeBothSides(state, "serial-number stock statement", "raw statement", [&] { return RawFigures(c).size(); },
                  [&] { return StatementFigures(c, g).size(); }, Rounds);
}

} // namespace

int main(int argc, char** argv)
{
    int small = 1000;
    return GeneratedReportBenchMain(argc, argv, Rounds, Numbers, small, [] {
        RegisterBusinessObjects();
        RegisterSerialNumberReports();
        RegisterComparison("SerialNumberStock/Statement", &BM_Statement);
    });
}
