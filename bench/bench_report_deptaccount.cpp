// The department account history over 1,000,000 ledger lines that carry departments of a tree of
// 200 departments (8 top departments, each with 3 sub-departments of 7 leaves), on 12 income and
// expense accounts over 2025 and 2026, for the year 2026 with a new installation's options (no
// parents, no zero balances): the report generator's statement as the program builds it (the
// ledger lines joined line by line with the account-history procedure: the line's account,
// department with its place in the tree, project, document number and the account's opening
// value) read to its last row, beside the raw SQL that computes the same figures, the same lines
// with their account, department, tree path (the department's parents joined), project, voucher
// number, then the accounts' opening values (a GROUP BY), read through the client library's
// object API   (target: at most 3)
// and, as the measured floor, the ledger lines joined with the procedure alone, without the
// generator's further joins and columns. Before anything is timed the two sides' debit and
// credit totals and the opening value are compared: the bench stops when they differ. Each side
// has a warm-up, then the sides in turn, their order rotating; medians and ratios.
//
// Measured on 1,000,000 lines (499,977 of them in 2026; a shared, loaded machine): raw lines 5.0 s,
// the lines with the procedure alone 10.8 s (2.14), the generator's statement 14.7 s: a ratio of
// 2.92, 1.37 over the floor. The floor is the procedure's call for every line; the account's
// opening value and the department's place in the tree are worked out once per statement.
// A second row runs the report with parents shown: every account's opening and closing rows of
// each parent with lines in its subtree come besides the lines, the raw side counting them with
// a GROUP BY; the period's first line of an account in each subtree is worked out once per
// statement and account. Measured in one run on 1,000,000 lines: without parents raw 5.4 s,
// floor 9.3 s, generator 13.5 s (2.49); with parents raw 6.4 s, floor 14.8 s (2.32), generator
// 18.0 s (2.83, 1.22 over the floor).
//
// --rows=N (default 1000000); BENCH_REPORT_ROUNDS=<n> sets the rounds (default 3).
#include "GeneratedReportBench.h"
#include "RawStatement.h"
#include "ReportBench.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "reports/other/DepartmentReports.h"
#include "reports/other/OtherReports.h"
#include "rtl/Currency.h"

#include <QtCore/QSet>

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace {

int Rows = 1000000;
int Rounds = 3;

const QString From = QStringLiteral("'2026-01-01'");
const QString To = QStringLiteral("'2026-12-31'");

// The raw side: every line of the year with a department and an amount, its account name, its
// department with the department's parents (the tree path), its project and voucher number, and
// the account's opening value in the departments.
const char* const RawSql =
    "SELECT G.GLHISTID, G.SEQ, G.GLACCOUNT, A.ACCOUNTNAME, D.DEPTNO, D.DEPTNAME, "
    "COALESCE(D2.DEPTNO || ' ', '') || COALESCE(D1.DEPTNO || ' ', '') || D.DEPTNO, COALESCE(D2.DEPTNO, D1.DEPTNO, D.DEPTNO), "
    "P.PROJECTNO, J.JVNUMBER, G.TRANSDATE, G.TRANSDESCRIPTION, IIF(G.BASEAMOUNT > 0, G.BASEAMOUNT, 0), IIF(G.BASEAMOUNT < 0, -G.BASEAMOUNT, 0) "
    "FROM GLHIST G JOIN GLACCNT A ON A.GLACCOUNT = G.GLACCOUNT JOIN DEPARTMENT D ON D.DEPTID = G.DEPTID "
    "LEFT JOIN DEPARTMENT D1 ON D1.DEPTID = IIF(D.ISSUBDEPT = 1, D.SUBDEPTID, NULL) "
    "LEFT JOIN DEPARTMENT D2 ON D2.DEPTID = IIF(D1.ISSUBDEPT = 1, D1.SUBDEPTID, NULL) "
    "LEFT JOIN PROJECT P ON P.PROJECTID = G.PROJECTID LEFT JOIN JV J ON J.GLHISTID = G.GLHISTID "
    "WHERE G.DEPTID IS NOT NULL AND G.TRANSDATE BETWEEN '2026-01-01' AND '2026-12-31' AND G.BASEAMOUNT <> 0";

// The accounts' opening values in the departments, read after the lines (a derived table of
// them joined to every line is evaluated again for each line).
const char* const RawOpeningSql = "SELECT H.GLACCOUNT, SUM(H.BASEAMOUNT) FROM GLHIST H WHERE H.DEPTID IS NOT NULL AND H.TRANSDATE < "
                                  "'2026-01-01' GROUP BY H.GLACCOUNT";

// With parents shown: every account and department with sub-departments that has lines of the
// account in its subtree in the year (the department itself, its parent and its parent's parent:
// the bench's tree has three levels), each giving an opening and a closing row.
const char* const RawParentsSql =
    "SELECT COUNT(*) FROM (SELECT DISTINCT X.GLACCOUNT, P.DEPTID FROM (SELECT G.GLACCOUNT, G.DEPTID FROM GLHIST G WHERE G.DEPTID IS NOT "
    "NULL AND G.TRANSDATE BETWEEN '2026-01-01' AND '2026-12-31' GROUP BY G.GLACCOUNT, G.DEPTID) X JOIN DEPARTMENT D ON D.DEPTID = "
    "X.DEPTID LEFT JOIN DEPARTMENT D1 ON D1.DEPTID = IIF(D.ISSUBDEPT = 1, D.SUBDEPTID, NULL) JOIN DEPARTMENT P ON P.DEPTID = D1.DEPTID "
    "OR P.DEPTID = IIF(D1.ISSUBDEPT = 1, D1.SUBDEPTID, NULL) OR (P.DEPTID = D.DEPTID AND EXISTS (SELECT 1 FROM DEPARTMENT C WHERE "
    "C.ISSUBDEPT = 1 AND C.SUBDEPTID = D.DEPTID)))";

// The floor: the ledger lines of the year joined with the procedure, nothing else.
const char* const FloorSql = "SELECT V.DEBIT, V.CREDIT, V.ACCOBVALUE, V.DEPTNO_INDENT FROM GLHIST G LEFT OUTER JOIN "
                             "VIEW_HISTACCDEPT(G.GLHISTID, G.SEQ, '2026-01-01', '2026-12-31', 0) V ON V.GLHISTID = G.GLHISTID AND "
                             "V.SEQ = G.SEQ WHERE G.DEPTID IS NOT NULL AND G.TRANSDATE BETWEEN '2026-01-01' AND '2026-12-31' AND "
                             "V.NTYPE IN (0,2) AND (V.DEBIT <> 0 OR V.CREDIT <> 0)";
const char* const FloorParentsSql =
    "SELECT V.DEBIT, V.CREDIT, V.ACCOBVALUE, V.DEPTNO_INDENT FROM GLHIST G LEFT OUTER JOIN "
    "VIEW_HISTACCDEPT(G.GLHISTID, G.SEQ, '2026-01-01', '2026-12-31', 1) V ON V.GLHISTID = G.GLHISTID AND "
    "V.SEQ = G.SEQ WHERE G.DEPTID IS NOT NULL AND G.TRANSDATE BETWEEN '2026-01-01' AND '2026-12-31' AND "
    "V.NTYPE IN (0,2,1) AND (V.DEBIT <> 0 OR V.CREDIT <> 0 OR V.COUNTCHILD > 0)";

struct Company : TGeneratedReportCompany {
    Company()
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        WriteCompanyAndClerk(q, 2025, "DEPTR");
        // Twelve accounts of the income statement and cash.
        RunStatementWithoutParams(
            q, QStringLiteral("execute block as declare a integer = 0; begin "
                              "update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1101', 'Cash', 7) matching (GLACCOUNT); "
                              "while (a < 12) do begin update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values "
                              "('A' || (4100 + :a * 100), 'Account ' || :a, 17 + mod(:a, 3)) matching (GLACCOUNT); a = a + 1; end end"));
        // The tree: 8 top departments, 3 sub-departments each, 7 leaves under each of those.
        RunStatementWithoutParams(
            q, QStringLiteral("execute block as declare t integer = 0; declare s integer; declare l integer; declare id integer; begin "
                              "while (t < 8) do begin id = 1000 + t * 100; insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, "
                              "INDENTLEVEL, PARENTDEPTID, SUSPENDED) values (:id, 'T' || :t, 'Top ' || :t, 0, 0, :id, 0); s = 0; "
                              "while (s < 3) do begin insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, SUBDEPTID, INDENTLEVEL, "
                              "PARENTDEPTID, SUSPENDED) values (:id + 10 * (:s + 1), 'T' || :t || '-' || :s, 'Sub', 1, :id, 1, :id, 0); l = 0; "
                              "while (l < 7) do begin insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, SUBDEPTID, INDENTLEVEL, "
                              "PARENTDEPTID, SUSPENDED) values (:id + 10 * (:s + 1) + :l + 1, 'T' || :t || '-' || :s || '-' || :l, 'Leaf', 1, "
                              ":id + 10 * (:s + 1), 2, :id, 0); l = l + 1; end s = s + 1; end t = t + 1; end end"));
        // The ledger: vouchers of ten lines each (nine on leaves and a sub-department, one on
        // cash without a department), dated over both years.
        RunStatementWithoutParams(
            q, QStringLiteral(
                   "execute block as declare v integer = 1; declare k integer; declare d date; declare amt numeric(18,4); "
                   "declare total numeric(18,4); declare dept integer; declare n integer; begin n = %1 / 9; "
                   "while (v <= n) do begin d = dateadd(mod(v * 37, 730) day to date '2025-01-01'); total = 0; "
                   "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, GLYEAR, GLPERIOD, TRANSDESCRIPTION, JVAMOUNT, POSTED, "
                   "GLHISTID) values (:v, 'JV-' || :v, 'GL', 'JV', :d, extract(year from :d), extract(month from :d), 'Voucher', 0, 1, :v); "
                   "k = 0; while (k < 9) do begin amt = 1000 + mod(v * 7919 + k * 104729, 900000); "
                   "dept = 1000 + mod(v + k, 8) * 100 + 10 * (mod(v * 3 + k, 3) + 1) + iif(mod(v + k, 11) = 0, 0, mod(v * 5 + k, 7) + 1); "
                   "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                   "TRANSDESCRIPTION, DEPTID) values (:v, :k, 'A' || (4100 + mod(:v + :k * 5, 12) * 100), extract(year from :d), "
                   "extract(month from :d), 'GL', 'JV', :d, iif(mod(:k, 2) = 0, :amt, -:amt), iif(mod(:k, 2) = 0, :amt, -:amt), 'Line', :dept); "
                   "total = total + iif(mod(k, 2) = 0, amt, -amt); k = k + 1; end "
                   "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                   "TRANSDESCRIPTION) values (:v, 9, '1101', extract(year from :d), extract(month from :d), 'GL', 'JV', :d, -:total, -:total, "
                   "'Cash'); v = v + 1; end end")
                   .arg(Rows));
        q.Close();
        SignInClerk();
    }
};

struct Totals {
    Currency Debit, Credit, Opening;
    bool operator==(const Totals&) const = default;
};


// The raw figures; with parents, the rows count two for every account and parent with lines.
Totals RawTotals(Company& c, size_t& rows, bool parents)
{
    Totals t;
    rows = 0;
    ReadRawRows(*c.Db, QByteArray(RawSql), [&](TRawSelect& s) {
        t.Debit += s.Amount(12);
        t.Credit += s.Amount(13);
        ++rows;
    });
    ReadRawRows(*c.Db, QByteArray(RawOpeningSql), [&](TRawSelect& s) { t.Opening += s.Amount(1); });
    if (parents)
        ReadRawRows(*c.Db, QByteArray(RawParentsSql), [&](TRawSelect& s) { rows += 2 * size_t(s.Integer(0)); });
    return t;
}

Company& BenchCompany()
{
    static Company c;
    return c;
}

void Compare(benchmark::State& state, bool parents)
{
    Company& c = BenchCompany();
    const QByteArray definition = ReportClassDefinition<TNvxReportDepartAccountHist>(
        EncodeDate(2026, 1, 1), EncodeDate(2026, 12, 31), [&](const TRptNode& root) { root.SetFlag("SHOWPARENT", parents); });
    // The generator's preparation gives the statement its options' filter and join.
    const auto generated = [&] {
        auto r = ReportClassOf<TNvxReportDepartAccountHist>().Create(false);
        r->LoadDefinition(definition);
        r->BindDefinition();
        r->PrepareRelatedTables(r->Definition());
        return GeneratedSql(c.Db.get(), c.Tr.get(), r->SaveDefinition(), {7, 8, 11}, From, To);
    };
    const TGeneratedSql g = generated();
    size_t rawRows = 0;
    const Totals raw = RawTotals(c, rawRows, parents);
    Totals fromGenerator;
    size_t generatorRows = 0;
    // Every row carries its account's opening value: the accounts' distinct values are added.
    QSet<qint64> openings;
    ReadProgramRows(c, g.Sql, [&](TIBSQL& q) {
        fromGenerator.Debit += q.Fields(int(g.Places[0])).AsCurrency();
        fromGenerator.Credit += q.Fields(int(g.Places[1])).AsCurrency();
        openings.insert(q.Fields(int(g.Places[2])).AsCurrency().Raw());
        ++generatorRows;
    });
    for (const qint64 o : openings)
        fromGenerator.Opening += Currency::FromRaw(o);
    if (!(fromGenerator == raw) || generatorRows != rawRows)
        throw std::runtime_error("the generator's account history and the raw lines differ: debit " +
                                 fromGenerator.Debit.ToString().toStdString() + " against " + raw.Debit.ToString().toStdString() + ", opening " +
                                 fromGenerator.Opening.ToString().toStdString() + " against " + raw.Opening.ToString().toStdString() + ", " +
                                 std::to_string(generatorRows) + " rows against " + std::to_string(rawRows));
    std::printf("%d ledger lines with departments%s: %zu rows of the year in both statements\n", Rows, parents ? ", parents shown" : "",
                generatorRows);
    size_t sink = 0;
    RunAlternatingWithFloor(
        state, parents ? "department account history, parents shown" : "department account history",
        {"raw lines with their joins", nullptr, [&] { sink += RawTotals(c, rawRows, parents).Debit.Raw() != 0; }},
        {"ledger lines with the procedure alone (floor)", nullptr,
         [&] { ReadProgramRows(c, QByteArray(parents ? FloorParentsSql : FloorSql), [&](TIBSQL&) { ++sink; }); }},
        {"generator's statement", nullptr,
         [&] {
             const TGeneratedSql s = generated();
             ReadProgramRows(c, s.Sql, [&](TIBSQL&) { ++sink; });
         }},
        Rounds);
    benchmark::DoNotOptimize(sink);
}

} // namespace

int main(int argc, char** argv)
{
    int largeRows = Rows;
    const int result = GeneratedReportBenchMain(argc, argv, Rounds, largeRows, 1, [&] {
        Rows = largeRows;
        if (TRegisterObject::Instance().Count() == 0)
            RegisterBusinessObjects();
        RegisterOtherReports();
        for (const bool parents : {false, true})
            RegisterComparison(parents ? "DepartmentAccountHistory/ShowParents_Generated_vs_Raw" : "DepartmentAccountHistory/Generated_vs_Raw",
                               [parents](benchmark::State& state) {
                                   try {
                                       Compare(state, parents);
                                   } catch (const Firebird::FbException& e) {
                                       throw std::runtime_error(RawErrorText(e));
                                   }
                               });
    });
    return result;
}
