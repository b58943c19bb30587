// The project account history and the project ledger history over 1,000,000 ledger lines that
// carry projects of a tree of 200 projects (8 top projects, each with 3 sub-projects of 7 leaves),
// on 12 income and expense accounts over 2025 and 2026, for the year 2026.
//
// Account history: the definition the account history's report class writes (the ledger lines
// of the year with a project, joined line by line with VIEW_HIST_ACCOUNTPROJECT, the lines of
// projects without sub-projects with a debit or a credit; the project's number, date, source,
// document number, description, debit, credit, the account's opening value and its balance
// columns, ordered by account, top project, tree key and date) turned into its statement by the
// report generator and read to its last row, beside the raw SQL that computes the same figures
// (the same lines with their project and its place in the tree, the voucher number, then the
// accounts' opening values over the lines of leaf projects, a GROUP BY), read through the client
// library's object API   (target: at most 3)
// and, as the measured floor, the ledger lines joined with the procedure and with the framework's
// two one-row procedures that every generated statement joins.
//
// Ledger history: the definition its report class writes, the projects with their tree rows
// (PARENT_PROJECT, a parent's closing row) joined with HIST_TXPROJECT for the year (each project's
// lines with a debit or a credit, its account, document number and opening value, ordered by
// project and date) through the generator, beside the raw lines with their project, account,
// department and voucher number and the projects' opening values (a GROUP BY); the floor is the
// projects joined with the procedure and the framework's two tables.
//
// Measured in one run on 1,000,000 lines (454,524 of them listed in 2026; a shared, loaded
// machine): account history raw 10.4 s, floor 19.1 s (1.83), the generator's statement 25.4 s:
// a ratio of 2.43, 1.33 over the floor; ledger history raw 9.2 s, floor 15.4 s (1.67), generator
// 19.5 s: 2.11, 1.27 over the floor. The floor is the procedure's call for every line (the
// account's opening value and the project's place in the tree are worked out once per statement)
// and, for the ledger history, the projects' opening values summed one project at a time; above
// it the generator's statement sorts its rows into the report's groups. The procedures give the
// line's description as wide as the ledger keeps it (80 characters): declared 2000 wide, the
// sort of the same rows took the ratios to 3.19 and 3.11.
//
// Before anything is timed the sides' debit and credit totals and the opening values are
// compared: the bench stops when they differ. Each side has a warm-up, then the sides in turn,
// their order rotating; medians and ratios.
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
#include "reports/framework/ReportDefinition.h"
#include "reports/projects/ProjectLedgerReports.h"
#include "reports/projects/ProjectSourceObjects.h"
#include "rtl/DateTime.h"
#include "rtl/Currency.h"

#include <QtCore/QSet>

#include <cstdio>
#include <stdexcept>

namespace {

int Rows = 1000000;
int Rounds = 3;

const QString From = QStringLiteral("'2026-01-01'");
const QString To = QStringLiteral("'2026-12-31'");

// A project without sub-projects.
#define LEAF_OF(alias) "NOT EXISTS (SELECT 1 FROM PROJECT C WHERE C.SUBPROJECTID = " alias ".PROJECTID)"

// The raw account history: every line of the year of a leaf project with an amount, its project
// with the project's parents (the tree path), the voucher number; then the accounts' opening
// values over the lines of leaf projects.
const char* const RawAccountSql =
    "SELECT G.GLHISTID, G.SEQ, G.GLACCOUNT, A.ACCOUNTNAME, P.PROJECTNO, COALESCE(P2.PROJECTNO || ' ', '') || COALESCE(P1.PROJECTNO || ' ', "
    "'') || P.PROJECTNO, COALESCE(P2.PROJECTNO, P1.PROJECTNO, P.PROJECTNO), J.JVNUMBER, G.TRANSDATE, G.SOURCE || G.TRANSTYPE, "
    "G.TRANSDESCRIPTION, IIF(G.BASEAMOUNT > 0, G.BASEAMOUNT, 0), IIF(G.BASEAMOUNT < 0, -G.BASEAMOUNT, 0) "
    "FROM GLHIST G JOIN GLACCNT A ON A.GLACCOUNT = G.GLACCOUNT JOIN PROJECT P ON P.PROJECTID = G.PROJECTID "
    "LEFT JOIN PROJECT P1 ON P1.PROJECTID = P.SUBPROJECTID LEFT JOIN PROJECT P2 ON P2.PROJECTID = P1.SUBPROJECTID "
    "LEFT JOIN JV J ON J.GLHISTID = G.GLHISTID "
    "WHERE G.PROJECTID IS NOT NULL AND G.TRANSDATE BETWEEN '2026-01-01' AND '2026-12-31' AND G.BASEAMOUNT <> 0 AND " LEAF_OF("P");
const char* const RawAccountOpeningSql = "SELECT G.GLACCOUNT, SUM(G.BASEAMOUNT) FROM GLHIST G WHERE G.PROJECTID IS NOT NULL AND "
                                         "G.TRANSDATE < '2026-01-01' AND " LEAF_OF("G") " GROUP BY G.GLACCOUNT";
// The floors join what every generated statement joins: the report framework's two one-row
// procedures (the computed columns' source and the row count), ON 1=1, which the engine runs for
// every row.
#define FRAMEWORK_TABLES "LEFT OUTER JOIN GET_REPORTCUSTOMFIELD ON 1=1 LEFT OUTER JOIN DATA_COUNT ON 1=1 "
const char* const FloorAccountSql =
    "SELECT V.DRAMOUNT, V.CRAMOUNT, V.ACCOBVALUE, V.PROJECT_INDENT FROM GLHIST G LEFT OUTER JOIN "
    "VIEW_HIST_ACCOUNTPROJECT(G.GLHISTID, G.SEQ, '2026-01-01', '2026-12-31', 0) V ON V.GLHISTID = G.GLHISTID AND V.SEQ = G.SEQ "
    FRAMEWORK_TABLES
    "WHERE G.PROJECTID IS NOT NULL AND G.TRANSDATE BETWEEN '2026-01-01' AND '2026-12-31' AND V.NTYPE IN (0,2) AND "
    "(V.DRAMOUNT <> 0 OR V.CRAMOUNT <> 0) AND V.COUNTCHILD = 0";

// The raw ledger history: every line of the year with a project and an amount, its account,
// department and voucher number; then the projects' opening values.
const char* const RawLedgerSql =
    "SELECT P.PROJECTNO, P.PROJECTNAME, G.GLACCOUNT, A.ACCOUNTNAME, D.DEPTNO, J.JVNUMBER, G.TRANSDATE, G.SOURCE || G.TRANSTYPE, "
    "G.TRANSDESCRIPTION, IIF(G.BASEAMOUNT > 0, G.BASEAMOUNT, 0), IIF(G.BASEAMOUNT < 0, -G.BASEAMOUNT, 0) "
    "FROM GLHIST G JOIN PROJECT P ON P.PROJECTID = G.PROJECTID JOIN GLACCNT A ON A.GLACCOUNT = G.GLACCOUNT "
    "LEFT JOIN DEPARTMENT D ON D.DEPTID = G.DEPTID LEFT JOIN JV J ON J.GLHISTID = G.GLHISTID "
    "WHERE G.TRANSDATE BETWEEN '2026-01-01' AND '2026-12-31' AND G.BASEAMOUNT <> 0";
const char* const RawLedgerOpeningSql = "SELECT G.PROJECTID, SUM(G.BASEAMOUNT) FROM GLHIST G WHERE G.PROJECTID IS NOT NULL AND "
                                        "G.TRANSDATE < '2026-01-01' GROUP BY G.PROJECTID";
const char* const FloorLedgerSql = "SELECT H.DRAMOUNT, H.CRAMOUNT, H.OBVALUE FROM PROJECT P LEFT OUTER JOIN HIST_TXPROJECT(P.PROJECTNO, "
                                   "'2026-01-01', '2026-12-31') H ON H.PROJECTNO = P.PROJECTNO " FRAMEWORK_TABLES
                                   "WHERE (H.CRAMOUNT <> 0 OR H.DRAMOUNT <> 0)";

struct Company : TGeneratedReportCompany {
    Company()
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        WriteCompanyAndClerk(q, 2025, "PROJR");
        RunStatementWithoutParams(
            q, QStringLiteral("execute block as declare a integer = 0; begin "
                              "update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1101', 'Cash', 7) matching (GLACCOUNT); "
                              "while (a < 12) do begin update or insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values "
                              "('A' || (4100 + :a * 100), 'Account ' || :a, 17 + mod(:a, 3)) matching (GLACCOUNT); a = a + 1; end end"));
        // The tree: 8 top projects, 3 sub-projects each, 7 leaves under each of those.
        RunStatementWithoutParams(
            q, QStringLiteral("execute block as declare t integer = 0; declare s integer; declare l integer; declare id integer; begin "
                              "while (t < 8) do begin id = 1000 + t * 100; insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, "
                              "TYPEOFPROJECT, INDENTLEVEL, PARENTPROJECTID, SUSPENDED) values (:id, 'T' || :t, 'Top ' || :t, 0, 0, :id, 0); "
                              "s = 0; while (s < 3) do begin insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, "
                              "SUBPROJECTID, INDENTLEVEL, PARENTPROJECTID, SUSPENDED) values (:id + 10 * (:s + 1), 'T' || :t || '-' || :s, "
                              "'Sub', 0, :id, 1, :id, 0); l = 0; while (l < 7) do begin insert into PROJECT (PROJECTID, PROJECTNO, "
                              "PROJECTNAME, TYPEOFPROJECT, SUBPROJECTID, INDENTLEVEL, PARENTPROJECTID, SUSPENDED) values "
                              "(:id + 10 * (:s + 1) + :l + 1, 'T' || :t || '-' || :s || '-' || :l, 'Leaf', 0, :id + 10 * (:s + 1), 2, "
                              ":id, 0); l = l + 1; end s = s + 1; end t = t + 1; end end"));
        // Vouchers of ten lines each (nine on leaves and now and then a sub-project, one on cash
        // without a project), dated over both years.
        RunStatementWithoutParams(
            q, QStringLiteral(
                   "execute block as declare v integer = 1; declare k integer; declare d date; declare amt numeric(18,4); "
                   "declare total numeric(18,4); declare proj integer; declare n integer; begin n = %1 / 9; "
                   "while (v <= n) do begin d = dateadd(mod(v * 37, 730) day to date '2025-01-01'); total = 0; "
                   "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, GLYEAR, GLPERIOD, TRANSDESCRIPTION, JVAMOUNT, POSTED, "
                   "GLHISTID) values (:v, 'JV-' || :v, 'GL', 'JV', :d, extract(year from :d), extract(month from :d), 'Voucher', 0, 1, :v); "
                   "k = 0; while (k < 9) do begin amt = 1000 + mod(v * 7919 + k * 104729, 900000); "
                   "proj = 1000 + mod(v + k, 8) * 100 + 10 * (mod(v * 3 + k, 3) + 1) + iif(mod(v + k, 11) = 0, 0, mod(v * 5 + k, 7) + 1); "
                   "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                   "TRANSDESCRIPTION, PROJECTID) values (:v, :k, 'A' || (4100 + mod(:v + :k * 5, 12) * 100), extract(year from :d), "
                   "extract(month from :d), 'GL', 'JV', :d, iif(mod(:k, 2) = 0, :amt, -:amt), iif(mod(:k, 2) = 0, :amt, -:amt), 'Line', :proj); "
                   "total = total + iif(mod(k, 2) = 0, amt, -amt); k = k + 1; end "
                   "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
                   "TRANSDESCRIPTION) values (:v, 9, '1101', extract(year from :d), extract(month from :d), 'GL', 'JV', :d, -:total, -:total, "
                   "'Cash'); v = v + 1; end end")
                   .arg(Rows));
        q.Close();
        SignInClerk();
    }
};

Company& BenchCompany()
{
    static Company c;
    return c;
}

// The definition the report class writes for 2026, as the report index builds it (the view right
// aside): debit, credit and opening value are its columns 6 to 8, the account (the project) the
// first group's column 13.
template <class T>
QByteArray ClassDefinition()
{
    auto r = ReportClassOf<T>().Create(true);
    r->Definition().SetDate("PARAMDATE1", EncodeDate(2026, 1, 1));
    r->Definition().SetDate("PARAMDATE2", EncodeDate(2026, 12, 31));
    return r->SaveDefinition();
}

struct Totals {
    Currency Debit, Credit, Opening;
    bool operator==(const Totals&) const = default;
};

Totals RawTotals(Company& c, const char* lines, const char* openings, int debit, size_t& rows)
{
    Totals t;
    rows = 0;
    ReadRawRows(*c.Db, QByteArray(lines), [&](TRawSelect& s) {
        t.Debit += s.Amount(unsigned(debit));
        t.Credit += s.Amount(unsigned(debit + 1));
        ++rows;
    });
    ReadRawRows(*c.Db, QByteArray(openings), [&](TRawSelect& s) { t.Opening += s.Amount(1); });
    return t;
}

// keyColumn: the generated column whose distinct values carry one opening value each.
void Compare(benchmark::State& state, bool ledger)
{
    Company& c = BenchCompany();
    const QByteArray definition = ledger ? ClassDefinition<TNvxReportProjectLedgerHistory>() : ClassDefinition<TNvxReportProjectAccountHistory>();
    const char* lines = ledger ? RawLedgerSql : RawAccountSql;
    const char* openings = ledger ? RawLedgerOpeningSql : RawAccountOpeningSql;
    const int debit = ledger ? 9 : 11;
    const auto generated = [&] { return GeneratedSql(c.Db.get(), c.Tr.get(), definition, {6, 7, 8, 13}, From, To); };
    const TGeneratedSql g = generated();
    size_t rawRows = 0;
    const Totals raw = RawTotals(c, lines, openings, debit, rawRows);
    Totals fromGenerator;
    size_t generatorRows = 0;
    // Every row carries its account's (project's) opening value: each key's value is added once.
    QSet<QString> keys;
    ReadProgramRows(c, g.Sql, [&](TIBSQL& q) {
        fromGenerator.Debit += q.Fields(int(g.Places[0])).AsCurrency();
        fromGenerator.Credit += q.Fields(int(g.Places[1])).AsCurrency();
        const QString key = q.Fields(int(g.Places[3])).AsString();
        if (!keys.contains(key)) {
            keys.insert(key);
            fromGenerator.Opening += q.Fields(int(g.Places[2])).AsCurrency();
        }
        ++generatorRows;
    });
    if (!ledger) {
        // Accounts whose lines all lie outside the year are not listed; their opening value counts
        // on the raw side only when a line of the year carries it.
        Totals listed = raw;
        listed.Opening = Currency();
        ReadRawRows(*c.Db,
                    QByteArray("SELECT O.GLACCOUNT, O.S FROM (") + RawAccountOpeningSql +
                        ") O(GLACCOUNT, S) WHERE EXISTS (SELECT 1 FROM GLHIST G JOIN PROJECT P ON P.PROJECTID = G.PROJECTID WHERE "
                        "G.GLACCOUNT = O.GLACCOUNT AND G.TRANSDATE BETWEEN '2026-01-01' AND '2026-12-31' AND G.BASEAMOUNT <> 0 AND " LEAF_OF("P") ")",
                    [&](TRawSelect& s) { listed.Opening += s.Amount(1); });
        if (!(fromGenerator == listed) || generatorRows != rawRows)
            throw std::runtime_error("the generator's account history and the raw lines differ: debit " +
                                     fromGenerator.Debit.ToString().toStdString() + " against " + listed.Debit.ToString().toStdString() +
                                     ", opening " + fromGenerator.Opening.ToString().toStdString() + " against " +
                                     listed.Opening.ToString().toStdString() + ", " + std::to_string(generatorRows) + " rows against " +
                                     std::to_string(rawRows));
    } else {
        // Projects with no line of the year are not listed: only the others' opening values count.
        Totals listed = raw;
        listed.Opening = Currency();
        ReadRawRows(*c.Db,
                    QByteArray("SELECT O.PROJECTID, O.S FROM (") + RawLedgerOpeningSql +
                        ") O(PROJECTID, S) WHERE EXISTS (SELECT 1 FROM GLHIST G WHERE G.PROJECTID = O.PROJECTID AND G.TRANSDATE BETWEEN "
                        "'2026-01-01' AND '2026-12-31' AND G.BASEAMOUNT <> 0)",
                    [&](TRawSelect& s) { listed.Opening += s.Amount(1); });
        if (!(fromGenerator == listed) || generatorRows != rawRows)
            throw std::runtime_error("the generator's ledger history and the raw lines differ: debit " +
                                     fromGenerator.Debit.ToString().toStdString() + " against " + listed.Debit.ToString().toStdString() +
                                     ", opening " + fromGenerator.Opening.ToString().toStdString() + " against " +
                                     listed.Opening.ToString().toStdString() + ", " + std::to_string(generatorRows) + " rows against " +
                                     std::to_string(rawRows));
    }
    std::printf("%d ledger lines with projects: %zu rows of the year in both statements (%s)\n", Rows, generatorRows,
                ledger ? "ledger history" : "account history");
    size_t sink = 0;
    RunAlternatingWithFloor(
        state, ledger ? "project ledger history" : "project account history",
        {"raw lines with their joins", nullptr, [&] { sink += RawTotals(c, lines, openings, debit, rawRows).Debit.Raw() != 0; }},
        {"lines with the procedure and the framework's tables (floor)", nullptr,
         [&] { ReadProgramRows(c, QByteArray(ledger ? FloorLedgerSql : FloorAccountSql), [&](TIBSQL&) { ++sink; }); }},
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
        RegisterProjectQueryObjects();
        for (const bool ledger : {false, true})
            RegisterComparison(ledger ? "ProjectLedgerHistory/Generated_vs_Raw" : "ProjectAccountHistory/Generated_vs_Raw",
                               [ledger](benchmark::State& state) {
                                   try {
                                       Compare(state, ledger);
                                   } catch (const Firebird::FbException& e) {
                                       throw std::runtime_error(RawErrorText(e));
                                   }
                               });
    });
    return result;
}
