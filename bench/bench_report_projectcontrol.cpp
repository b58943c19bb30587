// The quantity and cost control of one contractor project with 5,000 budget lines (4,000
// materials, 1,000 labour costs) and 100,000 purchase documents of one line each on the
// project's items (30,000 requisitions, 40,000 orders, 30,000 invoices, every fifth of these a
// receipt not yet invoiced), with a new installation's options: the report generator's statement
// of the "Qty & Cost" printout as the program builds it for the project (the budget-line
// procedure joined with the procedure of what was realised of each line) read to its last row,
// beside the raw SQL that computes the same figures (the budget lines grouped by item and cost,
// each purchase table grouped by item, joined), read through the client library's object API
// (target: at most 3), and, as the measured floor, the two procedures alone without the
// generator's project, lookups and further columns. Before anything is timed the budget, ordered
// and invoiced totals of the two sides are compared: the bench stops when they differ. Each side
// has a warm-up, then the sides in turn, their order rotating; medians and ratios.
//
// The floor is one call of the realised-figures procedure per budget line, each reading the
// line's requisition, order and invoice lines through the indexes on project and item; the
// raw side reads every purchase table once. Measured on 5,000 lines and 100,000 documents (a
// shared, loaded machine): raw 543 ms, the procedures alone 791 ms (1.46), the generator's
// statement 914 ms: a ratio of 1.68, 1.15 over the floor. Before the budget lines were read in
// one pass (a line's unit looked up among all the project's budget lines) the floor was 11.3.
//
// --rows=N the number of documents (default 100000); BENCH_REPORT_ROUNDS=<n> the rounds (default 3).
#include "GeneratedReportBench.h"
#include "RawStatement.h"
#include "ReportBench.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "reports/projects/ProjectPrintouts.h"
#include "reports/projects/ProjectReports.h"
#include "rtl/Currency.h"

#include <cstdio>
#include <stdexcept>

namespace {

int Documents = 100000;
int Rounds = 3;
constexpr int Materials = 4000;
constexpr int Costs = 1000;

// The same figures by plain grouping: per material its budget (quantity in base units, amount),
// requested, ordered (with amount), received and invoiced (with amount); per labour cost its
// budget; the totals of amounts are compared.
const char* const RawSql =
    "SELECT B.ITEMNO, B.Q, B.C, COALESCE(R.Q, 0), COALESCE(P.Q, 0), COALESCE(P.C, 0), COALESCE(A.RI, 0), COALESCE(A.PI, 0), "
    "COALESCE(A.PC, 0) FROM (SELECT ITEMNO, SUM(CAST(QUANTITY * UNITRATIO AS NUMERIC(18,4))) Q, SUM(CAST(QUANTITY * UNITCOST AS "
    "NUMERIC(18,4))) C FROM PROJECTBUDGETITEM WHERE ID = 1 GROUP BY ITEMNO) B "
    "LEFT JOIN (SELECT D.ITEMNO, SUM(CAST(D.QUANTITY * D.UNITRATIO AS NUMERIC(18,4))) Q FROM REQUISITIONDET D WHERE D.PROJECTID = 1 "
    "GROUP BY D.ITEMNO) R ON R.ITEMNO = B.ITEMNO "
    "LEFT JOIN (SELECT D.ITEMNO, SUM(CAST(D.QUANTITY * D.UNITRATIO AS NUMERIC(18,4))) Q, SUM(CAST(CAST(D.UNITPRICE * D.QUANTITY AS "
    "NUMERIC(18,4)) * H.RATE AS NUMERIC(18,4))) C FROM PODET D JOIN PO H ON H.POID = D.POID WHERE D.PROJECTID = 1 GROUP BY D.ITEMNO) P "
    "ON P.ITEMNO = B.ITEMNO "
    "LEFT JOIN (SELECT D.ITEMNO, SUM(IIF(H.POSTED = 0, CAST(D.QUANTITY * D.UNITRATIO AS NUMERIC(18,4)), 0)) RI, SUM(IIF(H.POSTED = 1, "
    "CAST(D.QUANTITY * D.UNITRATIO AS NUMERIC(18,4)), 0)) PI, SUM(IIF(H.POSTED = 1, CAST(CAST(D.UNITPRICE * D.QUANTITY AS NUMERIC(18,4)) * "
    "H.RATE AS NUMERIC(18,4)), 0)) PC FROM APITMDET D JOIN APINV H ON H.APINVOICEID = D.APINVOICEID WHERE D.PROJECTID = 1 GROUP BY "
    "D.ITEMNO) A ON A.ITEMNO = B.ITEMNO "
    "UNION ALL SELECT C.PROJECTCOSTNO, SUM(B.QUANTITY), SUM(CAST(B.QUANTITY * B.STANDARDCOST AS NUMERIC(18,4))), 0, 0, 0, 0, 0, 0 FROM "
    "PROJECTBUDGETCOST B JOIN PROJECTCOST C ON C.ID = B.COSTID WHERE B.ID = 1 GROUP BY C.PROJECTCOSTNO";

// The floor: the two procedures alone.
const char* const FloorSql =
    "SELECT V.ITEMCOSTNO, V.TOTALQUANTITY, V.TOTALSTANDARDCOST, G.REQUISITIONQTY, G.POQTY, G.POCOST, G.RIQTY, G.PIQTY, G.PICOST, "
    "G.INUSEDQTY, G.INUSEDCOST, G.MAXQTY, G.MAXCOST FROM VIEW_PROJECTCONTROL_ITEM(1) V LEFT JOIN GET_PROJECTCONTROL(1, V.COSTID, "
    "V.ITEMCOSTNO, V.JOBID, CURRENT_DATE, V.UNITRATIO) G ON 1 = 1";

struct Company : TGeneratedReportCompany {
    Company()
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        WriteCompanyAndClerk(q, 2026, "PROJCONTROLR");
        RunStatementWithoutParams(q, QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (1, 'P-1', "
                                                    "'Gedung', 1)"));
        // The items and costs with their budget lines.
        RunStatementWithoutParams(
            q, QStringLiteral("execute block as declare i integer = 1; begin while (i <= %1) do begin "
                              "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('I' || lpad(:i, 5, '0'), 'Bahan ' || :i, "
                              "mod(:i, 2), 'PCS'); "
                              "insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, STANDARDCOST, UNITCOST, BUDGETTYPE) "
                              "values (1, :i, 'I' || lpad(:i, 5, '0'), 10 + mod(:i, 90), 'PCS', 1, 1000 + mod(:i * 37, 5000), "
                              "1000 + mod(:i * 37, 5000), 1); i = i + 1; end "
                              "i = 1; while (i <= %2) do begin insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, UNIT) values "
                              "(:i, 'C' || lpad(:i, 5, '0'), 'Upah ' || :i, 0, 'OH'); insert into PROJECTBUDGETCOST (ID, SEQ, COSTID, QUANTITY, "
                              "STANDARDCOST, BUDGETTYPE, UNIT) values (1, :i, :i, 1 + mod(:i, 20), 50000 + mod(:i * 13, 9000), 1, 'OH'); "
                              "i = i + 1; end end")
                .arg(Materials)
                .arg(Costs));
        // The documents: 30% requisitions, 40% orders, 30% invoices (every fifth a receipt).
        RunStatementWithoutParams(
            q, QStringLiteral("execute block as declare d integer = 1; declare n integer; declare item varchar(30); begin n = %1; "
                              "while (d <= n) do begin item = 'I' || lpad(mod(d * 7919, %2) + 1, 5, '0'); "
                              "if (mod(d, 10) < 3) then begin insert into REQUISITION (REQID, REQNO, REQDATE) values (:d, 'R-' || :d, "
                              "'2026-03-01'); insert into REQUISITIONDET (REQID, SEQ, ITEMNO, QUANTITY, UNITRATIO, PROJECTID) values (:d, 1, "
                              ":item, 1 + mod(:d, 5), 1, 1); end "
                              "else if (mod(d, 10) < 7) then begin insert into PO (POID, PONO, PODATE, RATE) values (:d, 'PO-' || :d, "
                              "'2026-03-05', 1); insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, UNITPRICE, PROJECTID) values (:d, 1, "
                              ":item, 1 + mod(:d, 4), 1, 900 + mod(:d * 31, 4000), 1); end "
                              "else begin insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, POSTED, RATE) values (:d, :d, "
                              "'PI-' || :d, '2026-03-10', iif(mod(:d, 5) = 0, 0, 1), 1); insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, "
                              "UNITRATIO, UNITPRICE, PROJECTID) values (:d, 1, :item, 1 + mod(:d, 3), 1, 950 + mod(:d * 17, 4000), 1); end "
                              "d = d + 1; end end")
                .arg(Documents)
                .arg(Materials));
        q.Close();
        SignInClerk();
    }
};

struct Totals {
    Currency Budget, Ordered, Invoiced;
    bool operator==(const Totals&) const = default;
};

Totals RawTotals(Company& c, size_t& rows)
{
    Totals t;
    rows = 0;
    ReadRawRows(*c.Db, QByteArray(RawSql), [&](TRawSelect& s) {
        t.Budget += s.Amount(2);
        t.Ordered += s.Amount(5);
        t.Invoiced += s.Amount(8);
        ++rows;
    });
    return t;
}

Company& BenchCompany()
{
    static Company c;
    return c;
}

void Compare(benchmark::State& state)
{
    Company& c = BenchCompany();
    // The printout as the control window opens it for the project: the number handed over.
    const auto generated = [&] {
        auto r = ReportClassOf<TNvxReportProjectControl_QtyCost>().Create(false);
        r->SetFilterText(QStringLiteral("P-1"));
        r->PrepareRelatedTables(r->Definition());
        return GeneratedSql(c.Db.get(), c.Tr.get(), r->SaveDefinition(), {8, 11, 14}, QStringLiteral("CURRENT_DATE"),
                            QStringLiteral("CURRENT_DATE"));
    };
    const TGeneratedSql g = generated();
    size_t rawRows = 0;
    const Totals raw = RawTotals(c, rawRows);
    Totals fromGenerator;
    size_t generatorRows = 0;
    ReadProgramRows(c, g.Sql, {QStringLiteral("P-1")}, [&](TIBSQL& q) {
        fromGenerator.Budget += q.Fields(int(g.Places[0])).AsCurrency();
        fromGenerator.Ordered += q.Fields(int(g.Places[1])).AsCurrency();
        fromGenerator.Invoiced += q.Fields(int(g.Places[2])).AsCurrency();
        ++generatorRows;
    });
    if (!(fromGenerator == raw) || generatorRows != rawRows)
        throw std::runtime_error("the control's statement and the raw figures differ: budget " + fromGenerator.Budget.ToString().toStdString() +
                                 " against " + raw.Budget.ToString().toStdString() + ", ordered " + fromGenerator.Ordered.ToString().toStdString() +
                                 " against " + raw.Ordered.ToString().toStdString() + ", invoiced " +
                                 fromGenerator.Invoiced.ToString().toStdString() + " against " + raw.Invoiced.ToString().toStdString() + ", " +
                                 std::to_string(generatorRows) + " rows against " + std::to_string(rawRows));
    std::printf("%d budget lines, %d documents: %zu control rows in both statements\n", Materials + Costs, Documents, generatorRows);
    size_t sink = 0;
    RunAlternatingWithFloor(
        state, "quantity and cost control",
        {"raw grouping of the budget and purchase lines", nullptr, [&] { sink += RawTotals(c, rawRows).Budget.Raw() != 0; }},
        {"the two procedures alone (floor)", nullptr, [&] { ReadProgramRows(c, QByteArray(FloorSql), [&](TIBSQL&) { ++sink; }); }},
        {"generator's statement", nullptr,
         [&] {
             const TGeneratedSql s = generated();
             ReadProgramRows(c, s.Sql, {QStringLiteral("P-1")}, [&](TIBSQL&) { ++sink; });
         }},
        Rounds);
    benchmark::DoNotOptimize(sink);
}

} // namespace

int main(int argc, char** argv)
{
    int largeRows = Documents;
    return GeneratedReportBenchMain(argc, argv, Rounds, largeRows, 1, [&] {
        Documents = largeRows;
        if (TRegisterObject::Instance().Count() == 0)
            RegisterBusinessObjects();
        RegisterProjectReports();
        RegisterComparison("ProjectControl/Generated_vs_Raw", [](benchmark::State& state) {
            try {
                Compare(state);
            } catch (const Firebird::FbException& e) {
                throw std::runtime_error(RawErrorText(e));
            }
        });
    });
}
