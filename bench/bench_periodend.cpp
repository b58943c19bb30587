// The period end beside a raw grouped read of the rows it reads, in one run: 1,000,000 ledger
// rows over 24 months (half on ten foreign-currency accounts of the revalued kinds, half on the
// home counter account), closed as of the last month's end by the period-end module (the
// revaluation of every foreign account into its voucher, the look for next month's documents,
// the asset check, the commit), beside one grouped select of the base and prime sums of the same
// accounts up to the same date through the program's statement layer. A repeated run of the
// same month replaces its vouchers, so every timed round does the same work.
// --rows=N ledger rows (default 1000000), --rounds=N timed rounds per side.

#include "BenchMain.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/PeriodEndDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "support/CompanyFixture.h"

#include <map>

namespace {

int BenchPeriodEndRows = 1000000;
int BenchPeriodEndRounds = 6;

constexpr int ForeignAccounts = 10;

void SeedLedger(TIBDatabase& db, int rows)
{
    testsupport::CompanySession s(db);
    const char* setup[] = {
        "insert into COMPANY (COMPANYNO, DEFAULTCURRENCYID, FISCALYEAR, STARTMONTH, STARTDATE) values (1, 1, 2023, 1, '2023-01-01')",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15500, 0)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('3100', 'Equity', 16, 1, 1, 2)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('7100', 'Realized', 21, 3, 4)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('7200', 'Unrealized', 21, 5, 6)",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Realize Gain or Loss', '7100')",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Unrealize Gain or Loss', '7200')",
    };
    for (const char* sql : setup)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    const int types[] = {7, 8, 13, 10, 14};
    for (int a = 0; a < ForeignAccounts; ++a)
        ExecSQLValues(s.Q, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) "
                                          "values (?, ?, ?, 2, ?, ?)"),
                      {QStringLiteral("1%1").arg(a, 3, 10, QLatin1Char('0')), QStringLiteral("Foreign %1").arg(a),
                       types[a % 5], 10 + 2 * a, 11 + 2 * a});
    RunStatementWithoutParams(s.Q, QStringLiteral(
                                       "execute block as declare i integer = 0; declare d date; declare p numeric(18,4); "
                                       "declare b numeric(18,4); declare acc varchar(30); "
                                       "begin while (i < %1) do begin "
                                       "d = dateadd(mod(i * 7, 731) day to date '2023-01-01'); "
                                       "p = (mod(i * 7919, 100000) - 30000) / 100.0; "
                                       "b = p * (15000 + mod(i, 900)); "
                                       "acc = '1' || lpad(mod(i, %2), 3, '0'); "
                                       "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, "
                                       "TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (:i + 1, 0, :acc, extract(year from :d), "
                                       "extract(month from :d), 'GL', 'JV', :d, :b, :p); "
                                       "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, "
                                       "TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (:i + 1, 1, '3100', extract(year from :d), "
                                       "extract(month from :d), 'GL', 'JV', :d, -:b, -:b); "
                                       "i = i + 1; end end")
                                       .arg(rows / 2)
                                       .arg(ForeignAccounts));
    ExecSQLValues(s.Q, QStringLiteral("delete from GLHIST_UPDATE"));
    RunStatementWithoutParams(s.Q, QStringLiteral("set generator GLHIST_GEN to %1").arg(rows / 2 + 1));
    ExecSQLValues(s.Q, QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, USERPASSWORD, JVC, JVE, JVD) "
                                      "values (1, 'CLERK', 2, '', 1, 1, 1)"));
    s.T.Commit();
}

void BM_PeriodEnd(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    SeedLedger(*db, BenchPeriodEndRows);
    const TDateTime date = EncodeDate(2024, 12, 31);
    std::map<QString, std::pair<Currency, Currency>> sums;
    // The reference: the base and prime sums of the revalued accounts up to the date, grouped
    // by the engine, read through the program's statement layer.
    const TBenchSide reference{"grouped_select_TIBSQL", [&] { sums.clear(); },
                               [&] {
                                   testsupport::CompanySession s(*db);
                                   QStringList marks;
                                   QVariantList values;
                                   for (int a = 0; a < ForeignAccounts; ++a) {
                                       marks << QStringLiteral("?");
                                       values << QStringLiteral("1%1").arg(a, 3, 10, QLatin1Char('0'));
                                   }
                                   values << QVariant::fromValue(date);
                                   ExecSQLValues(s.Q,
                                                 QStringLiteral("select h.GLACCOUNT, sum(h.BASEAMOUNT), sum(h.PRIMEAMOUNT) "
                                                                "from GLHIST h where h.GLACCOUNT in (%1) and h.TRANSDATE "
                                                                "<= ? group by h.GLACCOUNT")
                                                     .arg(marks.join(QStringLiteral(", "))),
                                                 values);
                                   for (; !s.Q.Eof(); s.Q.Next())
                                       sums[s.Q.Fields(0).AsString()] = {s.Q.Fields(1).AsCurrency(), s.Q.Fields(2).AsCurrency()};
                                   s.Q.Close();
                                   s.T.Commit();
                               }};
    int lines = 0;
    const TBenchSide measured{"period_end", nullptr, [&] {
                                  TdmPeriodEnd pe(nullptr, nullptr, 1, db.get());
                                  pe.AttachDatabase();
                                  pe.SetRatePeriod(12, 2024);
                                  pe.OnMsgContinuePE = [](QObject*, const QString&, bool& go) { go = true; };
                                  pe.ProcessPeriodEnd(nullptr, nullptr, date);
                                  testsupport::CompanySession s(*db);
                                  lines = SelectInteger(s.Q, QStringLiteral("select count(*) from JVDET d inner join JV j "
                                                                            "on j.JVID = d.JVID where j.SOURCE = 'PE'"));
                                  s.T.Commit();
                              }};
    RunAlternating(state, "period end of December 2024", reference, measured, BenchPeriodEndRounds);
    if (int(sums.size()) != ForeignAccounts || lines != 3 * ForeignAccounts)
        state.SkipWithError("the period end did not revalue every account the select read");
}

} // namespace

BENCHMARK(BM_PeriodEnd)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &BenchPeriodEndRows}, {"--rounds=", &BenchPeriodEndRounds}});
}
