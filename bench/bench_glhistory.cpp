// The account history beside a plain ordered select through the program's statement layer
// (TIBSQL), in one run: an account with 50,000 postings
// (one voucher journal each, with a project or department now and then), opened by the account
// history module with every column the window shows, the source numbers, the running balances
// and the period sums (the document numbers of the first screen read too), beside one plain
// select of the same thirteen columns of the same rows in the same order, fetched whole into
// memory with the running balances added up. --rows=N postings (default 50000), --rounds=N timed rounds per side.

#include "BenchMain.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/GLHistoryDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "support/CompanyFixture.h"

#include <QtCore/QDate>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int BenchHistoryRows = 50000;
int BenchHistoryRounds = 6;

// The accounts, then one voucher per posting: the account's line and its counter line, dated
// across three years.
void SeedHistory(TIBDatabase& db, int rows)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, SUSPENDED, "
                                      "LFT, RGT) values ('1100', 'Bank', 7, 0, 0, 1, 2)"));
    ExecSQLValues(s.Q, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, SUSPENDED, "
                                      "LFT, RGT) values ('4000', 'Sales', 17, 0, 0, 3, 4)"));
    ExecSQLValues(s.Q, QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (1, 'D1', 'Sales')"));
    RunStatementWithoutParams(s.Q, QStringLiteral(
                             "execute block as declare i integer = 0; declare d date; declare v numeric(18,4); "
                             "begin while (i < %1) do begin "
                             "d = dateadd(mod(i * 7, 1095) day to date '2024-01-01'); "
                             "v = (mod(i * 7919, 1000000) - 300000) / 100.0; "
                             "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, JVAMOUNT, "
                             "POSTED, GLHISTID) values (:i + 1, 'JV-' || (:i + 1), 'GL', 'JV', :d, 'Voucher', abs(:v), 1, "
                             ":i + 1); "
                             "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                             "BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION, DEPTID) values (:i + 1, 0, '1100', extract(year "
                             "from :d), extract(month from :d), 'GL', 'JV', :d, :v, :v, 'Voucher line', "
                             "iif(mod(:i, 5) = 0, 1, null)); "
                             "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                             "BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION) values (:i + 1, 1, '4000', extract(year from :d), "
                             "extract(month from :d), 'GL', 'JV', :d, -:v, -:v, 'Voucher line'); "
                             "i = i + 1; end end")
                             .arg(rows));
    ExecSQLValues(s.Q, QStringLiteral("delete from GLHIST_UPDATE"));
    s.T.Commit();
}

// A row as the plain select reads it: the thirteen columns the module reads, and the running
// balances it keeps.
struct RawRow {
    int ID, Seq;
    QString Account;
    TDateTime Date;
    QString Description;
    Currency Base, Prime;
    int InvoiceID, PersonID;
    QString Source, Type;
    int DeptID, ProjectID;
    Currency BaseBalance, PrimeBalance;
};

void BM_AccountHistoryOpen(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    SeedHistory(*db, BenchHistoryRows);
    std::vector<RawRow> raw;
    size_t shown = 0;
    // The reference is the program's own statement layer (TIBSQL), not the client library
    // bare: one plain select of the module's thirteen columns in its order, the running balances
    // added up row by row.
    const TBenchSide reference{"plain_select_TIBSQL", [&] { raw.clear(); },
                               [&] {
                                   testsupport::CompanySession s(*db);
                                   ExecSQLValues(s.Q, QStringLiteral(
                                                          "select GLHISTID, SEQ, GLACCOUNT, TRANSDATE, TRANSDESCRIPTION, "
                                                          "BASEAMOUNT, PRIMEAMOUNT, INVOICEID, PERSONID, SOURCE, TRANSTYPE, "
                                                          "DEPTID, PROJECTID from GLHIST where GLACCOUNT = ? order by "
                                                          "TRANSDATE, GLHISTID, SEQ"),
                                                 {QStringLiteral("1100")});
                                   Currency base, prime;
                                   const auto integer = [&](int i) {
                                       return s.Q.Fields(i).IsNull() ? 0 : s.Q.Fields(i).AsInteger();
                                   };
                                   for (; !s.Q.Eof(); s.Q.Next()) {
                                       RawRow r{s.Q.Fields(0).AsInteger(), s.Q.Fields(1).AsInteger(),
                                                s.Q.Fields(2).AsString(),  s.Q.Fields(3).AsDateTime(),
                                                s.Q.Fields(4).AsString(),  s.Q.Fields(5).AsCurrency(),
                                                s.Q.Fields(6).AsCurrency(), integer(7),
                                                integer(8),                s.Q.Fields(9).AsString(),
                                                s.Q.Fields(10).AsString(), integer(11),
                                                integer(12),               {},
                                                {}};
                                       base += r.Base;
                                       prime += r.Prime;
                                       r.BaseBalance = base;
                                       r.PrimeBalance = prime;
                                       raw.push_back(std::move(r));
                                   }
                                   s.Q.Close();
                                   s.T.Commit();
                               }};
    const TBenchSide measured{"account_history", nullptr, [&] {
                                  TdmGLHistory dm(nullptr, QStringLiteral("1100"), -1, db.get());
                                  dm.ConnectDatabase();
                                  dm.UseDateRange = false;
                                  dm.ApplyFilter();
                                  shown = dm.Rows().size();
                                  if (shown > 0)
                                      dm.Row(0); // the first screen's document numbers
                              }};
    RunAlternating(state, "account history of 1100", reference, measured, BenchHistoryRounds);
    if (shown != raw.size() || int(shown) != BenchHistoryRows)
        state.SkipWithError("the two sides read different rows");
}

} // namespace

BENCHMARK(BM_AccountHistoryOpen)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &BenchHistoryRows}, {"--rounds=", &BenchHistoryRounds}});
}
