// The period end beside raw statements on the client library's object API doing its reads and
// writes, in one run: 1,000,000 ledger rows over 24 months (half on ten foreign-currency accounts
// of the revalued kinds, half on the home counter account), closed as of the last month's end by
// the period-end module (the revaluation of every foreign account into its voucher, the look for
// next month's documents, the asset check, the commit). A repeated run of the same month
// replaces its voucher's lines and journal, so every timed round does the same work; the raw
// side does that replacement (bench/RawStatement.h). Before the clock starts one run of each
// side is made and the rows each inserts and deletes per table, as the engine counts them, are
// compared (the updates are printed beside: each side's own way of holding and changing a row),
// and on a ledger of 2,000 rows the rows both write are compared value by value: the bench stops
// when the sides do not write alike. Embedded and through a private Firebird server on loopback.
// --rows=N ledger rows (default 1000000), --rounds=N timed rounds per side, --no-server.

#include "BenchMain.h"
#include "BenchServer.h"
#include "CompanyRows.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/PeriodEndDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "support/CompanyFixture.h"

#include <map>
#include <vector>

namespace {

int BenchPeriodEndRows = 1000000;
int BenchPeriodEndRounds = 6;
bool UseServer = true;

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

const TDateTime PeriodDate = EncodeDate(2024, 12, 31);

// The period end's run of the month again, as the module makes it: the month's voucher kept,
// its lines and journal replaced by those worked out from the balances.
void RunModule(TIBDatabase& db)
{
    TdmPeriodEnd pe(nullptr, nullptr, 1, &db);
    pe.AttachDatabase();
    pe.SetRatePeriod(12, 2024);
    pe.OnMsgContinuePE = [](QObject*, const QString&, bool& go) { go = true; };
    pe.ProcessPeriodEnd(nullptr, nullptr, PeriodDate);
}

// The same run again on the object API, every value bound, one transaction: the month's voucher
// and its journal's key in one read, the voucher held, the currency's rate and its gain-or-loss
// accounts in one read, every revalued account with its balance up to the date (the database's
// own balance procedure) and what the voucher has posted to it in one read, the voucher's lines
// replaced (one delete, three inserts an account: the account at the month's rate, the account
// at its average rate taken back, the gain or loss), its amount written, the journal's balance
// rows (their trigger replaces the journal, the first row taking the old one away); one commit.
struct RawSide {
    explicit RawSide(TIBDatabase& db)
        : Att(db.Handle()), T(Att, Counts),
          Voucher(Att, T.Handle(),
                  "select JVID, GLHISTID, TRANSDESCRIPTION from JV where SOURCE = 'PE' and TRANSTYPE = 'UGL' and "
                  "TRANSDATE = ? order by JVID",
                  Counts),
          Hold(Att, T.Handle(), "update JV set JVID = JVID where JVID = ?", Counts),
          Rate(Att, T.Handle(),
               "select c.EXCHANGERATE, c.EXCHANGERATETYPE, a.REALIZE, a.UNREAL from CURRENCY c left join "
               "GET_CURRENCY_DEFAULT_ACC(c.CURRENCYNAME) a on 1 = 1 where c.CURRENCYID = 2",
               Counts),
          Balances(Att, T.Handle(),
                   "select g.GLACCOUNT, g.ACCOUNTTYPE, s.BASEAMOUNT, s.PRIMEAMOUNT, (select sum(d.BASEAMOUNT) from "
                   "GLHIST d where d.GLHISTID = ? and d.GLACCOUNT = g.GLACCOUNT) from GLACCNT g left join "
                   "GET_SALDOACCOUNT(g.GLACCOUNT, ?, ?) s on 1 = 1 where g.ACCOUNTTYPE in (7, 8, 10, 13, 14) and "
                   "g.CURRENCYID <> 1 and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) "
                   "order by g.ACCOUNTTYPE, g.GLACCOUNT",
                   Counts),
          DropLines(Att, T.Handle(), "delete from JVDET where JVID = ?", Counts),
          Line(Att, T.Handle(),
               "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) values (?, ?, ?, ?, ?, ?, 0)",
               Counts),
          Amount(Att, T.Handle(), "update JV set JVAMOUNT = ? where JVID = ?", Counts),
          Ledger(Att, T.Handle(),
                 "insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, OLDBASEAMOUNT, "
                 "NEWPRIMEAMOUNT, OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, INVOICEID, USERID) "
                 "values (?, ?, ?, 2024, 12, ?, 0, ?, 0, 'GL', 'JV', ?, ?, ?, 1)",
                 Counts)
    {
    }
    // The lines of one run: account, rate, base amount, prime amount.
    struct TLine {
        QByteArray Account;
        Currency LineRate, Base, Prime;
    };
    void RunOnce()
    {
        Voucher.SetDate(0, PeriodDate);
        int64_t jv = 0, gl = 0;
        QByteArray description;
        Voucher.ForEachRow(T.Handle(), [&] {
            if (jv == 0) {
                jv = Voucher.Column(0);
                gl = Voucher.Column(1);
                description = Voucher.TextColumn(2);
            }
        });
        if (jv == 0)
            throw std::runtime_error("raw side: the month has no voucher to replace");
        Hold.SetInt(0, jv);
        Hold.Execute(T.Handle());
        Currency rate;
        bool inverse = false;
        QByteArray realized, unrealized;
        Rate.ForEachRow(T.Handle(), [&] {
            rate = Rate.AmountColumn(0);
            inverse = Rate.Column(1) != 0;
            realized = Rate.TextColumn(2);
            unrealized = Rate.TextColumn(3);
        });
        if (rate == Currency())
            rate = Currency(1);
        Lines.clear();
        Balances.SetInt(0, gl);
        Balances.SetDate(1, PeriodDate);
        Balances.SetDate(2, EncodeDate(2024, 12, 1));
        Balances.ForEachRow(T.Handle(), [&] {
            const QByteArray account = Balances.TextColumn(0);
            const Currency oldBase = Balances.AmountColumn(2) - Balances.AmountColumn(4);
            const Currency prime = Balances.AmountColumn(3);
            Currency average;
            if (!inverse)
                average = prime == Currency() ? Currency() : oldBase / prime;
            else
                average = oldBase == Currency() ? Currency() : prime / oldBase;
            if (average < Currency())
                average = -average;
            const Currency newBase = inverse ? prime / rate : prime * rate;
            Lines.push_back({account, rate, newBase, prime});
            Lines.push_back({account, average, -oldBase, -prime});
            const Currency difference = newBase - oldBase;
            Lines.push_back({Balances.Column(1) == 7 ? realized : unrealized, Currency(1), -difference, -difference});
        });
        DropLines.SetInt(0, jv);
        DropLines.Execute(T.Handle());
        Currency debit;
        for (size_t i = 0; i < Lines.size(); ++i) {
            const TLine& l = Lines[i];
            Line.SetInt(0, jv);
            Line.SetInt(1, int64_t(i));
            Line.SetText(2, l.Account);
            Line.SetAmount(3, l.Base);
            Line.SetAmount(4, l.LineRate);
            Line.SetAmount(5, l.Prime);
            Line.Execute(T.Handle());
            if (l.Base > Currency())
                debit += l.Base;
        }
        Amount.SetAmount(0, debit);
        Amount.SetInt(1, jv);
        Amount.Execute(T.Handle());
        for (size_t i = 0; i < Lines.size(); ++i) {
            const TLine& l = Lines[i];
            Ledger.SetInt(0, gl);
            Ledger.SetInt(1, int64_t(i));
            Ledger.SetText(2, l.Account);
            Ledger.SetAmount(3, l.Base);
            Ledger.SetAmount(4, l.Prime);
            Ledger.SetText(5, description);
            Ledger.SetDate(6, PeriodDate);
            Ledger.SetInt(7, jv);
            Ledger.Execute(T.Handle());
        }
        T.Commit();
        T.Start();
    }
    Firebird::IAttachment* Att;
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement Voucher, Hold, Rate, Balances, DropLines, Line, Amount, Ledger;
    std::vector<TLine> Lines;
};

// What two sides cannot write alike: the keys from generators, the moments of entry and of the
// voucher's hold.
const QStringList PeriodEndMasked = {QStringLiteral("AUDITID"), QStringLiteral("MODIDATE"), QStringLiteral("LOCKED_TIME"),
                                     QStringLiteral("CHANGEDID"), QStringLiteral("COUPLEID"),
                                     QStringLiteral("GLHIST_UPDATE.SEQ")};

// The inserts and deletes of every table of one run (the updates apart: they are the side's
// own way of holding and changing a row).
QString InsertsAndDeletes(const TTableWrites& before, const TTableWrites& after)
{
    TTableWrites a = after, b = before;
    for (auto* m : {&a, &b})
        for (auto& [t, n] : *m)
            n[1] = 0;
    return CompanyWritesDelta(b, a);
}

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    auto db = testsupport::OpenCompany(databaseName);
    SeedLedger(*db, BenchPeriodEndRows);
    // The month's first run makes its voucher; every run after replaces its lines and journal.
    RunModule(*db);
    RawSide raw(*db);
    // The rows each side writes per table, as the engine counts them, and, on a small ledger of
    // the same accounts first, the rows themselves value by value.
    const auto writesOf = [&db](const std::function<void()>& run) {
        const TTableWrites w0 = CompanyTableWrites(*db);
        run();
        return std::pair{InsertsAndDeletes(w0, CompanyTableWrites(*db)), CompanyWritesDelta(w0, CompanyTableWrites(*db))};
    };
    const auto [moduleRows, moduleAll] = writesOf([&] { RunModule(*db); });
    const auto [rawRows, rawAll] = writesOf([&] { raw.RunOnce(); });
    std::printf("%s: one run of the module writes %s\n  the raw side writes %s\n", where, qPrintable(moduleAll), qPrintable(rawAll));
    if (moduleRows != rawRows) {
        state.SkipWithError("the two sides do not insert and delete the same rows");
        return;
    }
    {
        testsupport::TempCompany small;
        auto smallDb = testsupport::OpenCompany(small.Path());
        SeedLedger(*smallDb, 2000);
        RunModule(*smallDb);
        RawSide smallRaw(*smallDb);
        const QString differ = CompanySidesDiffer(*smallDb, PeriodEndMasked,
                                                  {{"module", [&] { RunModule(*smallDb); }}, {"raw side", [&] { smallRaw.RunOnce(); }}});
        if (!BenchSidesWriteAlike(state, differ))
            return;
    }
    std::printf("  both insert and delete the same rows per table, and write the same values (on a ledger of 2,000 rows)\n");
    std::fflush(stdout);
    int lines = 0;
    const TBenchSide reference{"raw_object_api", nullptr, [&] { raw.RunOnce(); }};
    const TBenchSide measured{"period_end", nullptr, [&] {
                                  RunModule(*db);
                                  testsupport::CompanySession s(*db);
                                  lines = SelectInteger(s.Q, QStringLiteral("select count(*) from JVDET d inner join JV j "
                                                                            "on j.JVID = d.JVID where j.SOURCE = 'PE'"));
                                  s.T.Commit();
                              }};
    const std::string what = std::string("period end of December 2024 run again, ") + where;
    RunAlternating(state, what.c_str(), reference, measured, BenchPeriodEndRounds);
    if (lines != 3 * ForeignAccounts)
        state.SkipWithError("the period end did not revalue every account");
}

void BM_PeriodEndEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }
void BM_PeriodEndServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunConfiguration, QStringLiteral("periodend.fdb"), UseServer);
}

} // namespace

BENCHMARK(BM_PeriodEndEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeriodEndServer)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &BenchPeriodEndRows}, {"--rounds=", &BenchPeriodEndRounds}},
                     {{"--no-server", &UseServer, false}});
}
