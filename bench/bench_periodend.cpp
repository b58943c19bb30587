// The period end beside raw statements on the client library's object API doing its reads and
// writes, in one run, over ledgers of 10,000, 100,000 and 1,000,000 rows, every row recorded by
// the audit trail (half on ten foreign-currency accounts of the revalued kinds, half on the home
// counter account, over 24 months), closed as of the last month's end by the period-end module
// (the revaluation of every foreign account into its voucher, the look for next month's
// documents, the depreciation step, the commit). A repeated run of the same month takes its
// voucher's journal out of the ledger and posts it again, so every timed round does the same
// work; the raw side does that replacement (bench/RawStatement.h). Beside them a floor: the raw
// side's reads and writes with its journal posted as a new one (a voucher and journal of their
// own, dated the next month) instead of replacing the month's, so that what taking a posted
// journal out and posting it again costs beyond a new posting shows at every size, the audit
// trail's share of it included. Printed per size: the medians, the ratios, and the pages each
// side fetches per run (the engine's count, which the load of the machine does not move).
// Before the clock starts one run of each side is made and the rows each inserts and deletes per
// table, as the engine counts them, are compared (the updates are printed beside: each side's
// own way of holding and changing a row), and on a ledger of 2,000 rows the rows both write are
// compared value by value: the bench stops when the sides do not write alike. Embedded, and
// through a private Firebird server on loopback at the largest size.
// --sizes=N,N,... ledger rows (default 10000,100000,1000000; the million takes a minute or two to
// set up), --rows=N one size, --rounds=N timed rounds per side, --no-server.

#include "BenchMain.h"
#include "BenchServer.h"
#include "CompanyRows.h"
#include "PageTally.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/PeriodEndDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "support/CompanyFixture.h"

#include <QtCore/QStringList>
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

std::vector<int> BenchSizes = {10000, 100000, 1000000};
int BenchPeriodEndRows = 0;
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
// The floor's new postings: the next month, outside the balances the period end reads.
const TDateTime NewPostingDate = EncodeDate(2025, 1, 15);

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
// rows (their trigger replaces the journal, the first row taking the old one away), the trail's
// new record of the journal named by the voucher's number; the depreciation step: the month's
// depreciation voucher looked for, one made (its keys and template in one read), the assets
// read, the voucher without lines taken away; one commit.
// As a new posting (the floor), the same reads, and the lines and journal written under a
// voucher and journal of their own dated the next month: nothing is held or taken out.
struct RawSide {
    explicit RawSide(TIBDatabase& db)
        : Att(db.Handle()), T(Att, Counts),
          Voucher(Att, T.Handle(),
                  "select JVID, GLHISTID, TRANSDESCRIPTION, JVNUMBER from JV where SOURCE = 'PE' and TRANSTYPE = 'UGL' and "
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
                 "values (?, ?, ?, ?, ?, ?, 0, ?, 0, 'GL', 'JV', ?, ?, ?, 1)",
                 Counts),
          NameAudit(Att, T.Handle(),
                    "update AUDIT set INVOICENO = ? where AUDITID = (select max(AUDITID) from AUDIT where GLHISTID = ?) "
                    "and INVOICENO is null",
                    Counts),
          DprVoucher(Att, T.Handle(),
                     "select JVID, JVNUMBER, GLHISTID from JV where TRANSDATE = ? and SOURCE = 'PE' and TRANSTYPE = 'DPR'",
                     Counts),
          NewKeys(Att, T.Handle(),
                  "select (select JVID from GETJVID), (select GLHISTID from GETGLHISTID), (select min(TEMPLATEID) from "
                  "TEMPLATE where TEMPLATETYPE = 14) from RDB$DATABASE",
                  Counts),
          DprHeader(Att, T.Handle(),
                    "insert into JV (JVID, JVNUMBER, TRANSDATE, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDESCRIPTION, "
                    "JVAMOUNT, POSTED, GLHISTID, TEMPLATEID) values (?, ?, ?, 2024, 12, 'PE', 'DPR', ?, 0, 0, ?, ?)",
                    Counts),
          Assets(Att, T.Handle(), "select count(*) from FIXASSET where DISPOSED = 0 and DEPMETHOD <> 10", Counts),
          DropDpr(Att, T.Handle(), "delete from JV where JVID = ? and not exists (select 1 from JVDET where JVID = ?)",
                  Counts),
          NewVoucher(Att, T.Handle(),
                     "insert into JV (JVID, JVNUMBER, TRANSDATE, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDESCRIPTION, "
                     "JVAMOUNT, POSTED, GLHISTID) values (?, ?, ?, 2025, 1, 'GL', 'JV', ?, 0, 0, ?)",
                     Counts),
          DprDescription(TdmPeriodEnd::Description(PeriodDate).left(80).toUtf8())
    {
    }
    // The lines of one run: account, rate, base amount, prime amount.
    struct TLine {
        QByteArray Account;
        Currency LineRate, Base, Prime;
    };
    void RunOnce() { Run(false); }
    void RunAsNew() { Run(true); }
    void Run(bool asNew)
    {
        Voucher.SetDate(0, PeriodDate);
        int64_t jv = 0, gl = 0;
        QByteArray description, number;
        Voucher.ForEachRow(T.Handle(), [&] {
            if (jv == 0) {
                jv = Voucher.Column(0);
                gl = Voucher.Column(1);
                description = Voucher.TextColumn(2);
                number = Voucher.TextColumn(3);
            }
        });
        if (jv == 0)
            throw std::runtime_error("raw side: the month has no voucher to replace");
        if (!asNew) {
            Hold.SetInt(0, jv);
            Hold.Execute(T.Handle());
        }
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
        if (asNew) {
            NewKeys.ForEachRow(T.Handle(), [&] {
                jv = NewKeys.Column(0);
                gl = NewKeys.Column(1);
            });
            number = "NEW-" + QByteArray::number(qlonglong(jv));
        }
        const TDateTime postedOn = asNew ? NewPostingDate : PeriodDate;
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
        if (asNew) {
            NewVoucher.SetInt(0, jv);
            NewVoucher.SetText(1, number);
            NewVoucher.SetDate(2, postedOn);
            NewVoucher.SetText(3, description);
            NewVoucher.SetInt(4, gl);
            NewVoucher.Execute(T.Handle());
        } else {
            DropLines.SetInt(0, jv);
            DropLines.Execute(T.Handle());
        }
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
            Ledger.SetInt(3, asNew ? 2025 : 2024);
            Ledger.SetInt(4, asNew ? 1 : 12);
            Ledger.SetAmount(5, l.Base);
            Ledger.SetAmount(6, l.Prime);
            Ledger.SetText(7, description);
            Ledger.SetDate(8, postedOn);
            Ledger.SetInt(9, jv);
            Ledger.Execute(T.Handle());
        }
        NameAudit.SetText(0, number);
        NameAudit.SetInt(1, gl);
        NameAudit.Execute(T.Handle());
        Depreciate();
        T.Commit();
        T.Start();
    }
    // The month has no assets: its depreciation voucher is made and, without lines, taken away.
    void Depreciate()
    {
        DprVoucher.SetDate(0, PeriodDate);
        int64_t found = 0;
        DprVoucher.ForEachRow(T.Handle(), [&] { found = DprVoucher.Column(0); });
        if (found != 0)
            throw std::runtime_error("raw side: the month's depreciation voucher was kept");
        int64_t jv = 0, gl = 0, templateID = 0;
        bool hasTemplate = false;
        NewKeys.ForEachRow(T.Handle(), [&] {
            jv = NewKeys.Column(0);
            gl = NewKeys.Column(1);
            hasTemplate = !NewKeys.IsNullColumn(2);
            if (hasTemplate)
                templateID = NewKeys.Column(2);
        });
        DprHeader.SetInt(0, jv);
        DprHeader.SetText(1, "*" + QByteArray::number(qlonglong(jv)));
        DprHeader.SetDate(2, PeriodDate);
        DprHeader.SetText(3, DprDescription);
        DprHeader.SetInt(4, gl);
        if (hasTemplate)
            DprHeader.SetInt(5, templateID);
        else
            DprHeader.SetNull(5);
        DprHeader.Execute(T.Handle());
        if (Assets.SelectInt(T.Handle()) != 0)
            throw std::runtime_error("raw side: the company holds assets to depreciate");
        DropDpr.SetInt(0, jv);
        DropDpr.SetInt(1, jv);
        DropDpr.Execute(T.Handle());
    }
    Firebird::IAttachment* Att;
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement Voucher, Hold, Rate, Balances, DropLines, Line, Amount, Ledger, NameAudit, DprVoucher, NewKeys, DprHeader,
        Assets, DropDpr, NewVoucher;
    const QByteArray DprDescription;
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

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where, int rows)
{
    auto db = testsupport::OpenCompany(databaseName);
    SeedLedger(*db, rows);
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
    const auto [newRows, newAll] = writesOf([&] { raw.RunAsNew(); });
    std::printf("%s, %d ledger rows: one run of the module writes %s\n  the raw side writes %s\n  the floor (the same "
                "journal posted as a new one) writes %s\n",
                where, rows, qPrintable(moduleAll), qPrintable(rawAll), qPrintable(newAll));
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
    const auto module = [&] {
        RunModule(*db);
        testsupport::CompanySession s(*db);
        lines = SelectInteger(s.Q, QStringLiteral("select count(*) from JVDET d inner join JV j on j.JVID = d.JVID where "
                                                  "j.SOURCE = 'PE'"));
        s.T.Commit();
    };
    // The pages each side fetches, marks and writes per run, the sides in turn.
    const std::vector<TPageCounts> pages =
        PagesPerDocumentInTurn(*db, {[&] { raw.RunOnce(); }, [&] { raw.RunAsNew(); }, [&] { RunModule(*db); }},
                               BenchCheckMode() ? 1 : 3);
    PrintPageCounts("raw side (the journal taken out and posted again)", pages[0]);
    PrintPageCounts("floor (the journal posted as a new one)", pages[1]);
    PrintPageCounts("period end", pages[2]);
    state.counters["raw_fetches"] = double(pages[0].Fetches);
    state.counters["floor_fetches"] = double(pages[1].Fetches);
    state.counters["period_end_fetches"] = double(pages[2].Fetches);
    const TBenchSide reference{"raw_object_api", nullptr, [&] { raw.RunOnce(); }};
    const TBenchSide floor{"raw_new_posting", nullptr, [&] { raw.RunAsNew(); }};
    const TBenchSide measured{"period_end", nullptr, module};
    const std::string what =
        QStringLiteral("period end of December 2024 run again over %1 ledger rows, ").arg(rows).toStdString() + where;
    RunAlternatingWithFloor(state, what.c_str(), reference, floor, measured, BenchPeriodEndRounds);
    if (lines != 3 * ForeignAccounts)
        state.SkipWithError("the period end did not revalue every account");
}

// The sizes to run: --rows alone, else --sizes; the check's smallest ledger.
std::vector<int> Sizes()
{
    if (BenchCheckMode())
        return {2000};
    if (BenchPeriodEndRows > 0)
        return {BenchPeriodEndRows};
    return BenchSizes;
}

void RegisterSizes()
{
    const std::vector<int> sizes = Sizes();
    for (const int rows : sizes)
        benchmark::RegisterBenchmark(QStringLiteral("BM_PeriodEndEmbedded/rows:%1").arg(rows).toStdString().c_str(),
                                     [rows](benchmark::State& state) {
                                         RunBenchEmbedded(state, [rows](benchmark::State& st, const QString& name,
                                                                        const char* where) { RunConfiguration(st, name, where, rows); });
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    const int largest = sizes.back();
    benchmark::RegisterBenchmark(QStringLiteral("BM_PeriodEndServer/rows:%1").arg(largest).toStdString().c_str(),
                                 [largest](benchmark::State& state) {
                                     RunBenchOnServer(
                                         state,
                                         [largest](benchmark::State& st, const QString& name, const char* where) {
                                             RunConfiguration(st, name, where, largest);
                                         },
                                         QStringLiteral("periodend.fdb"), UseServer);
                                 })
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    // --sizes=N,N,...: taken out before the options of one number.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--sizes=", 8) == 0) {
            BenchSizes.clear();
            for (const QString& n : QString::fromLatin1(argv[i] + 8).split(QLatin1Char(','), Qt::SkipEmptyParts))
                BenchSizes.push_back(std::max(2000, n.toInt()));
            if (BenchSizes.empty())
                BenchSizes = {10000};
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return BenchMain(argc, argv, {{"--rows=", &BenchPeriodEndRows, 2000}, {"--rounds=", &BenchPeriodEndRounds, 1}},
                     {{"--no-server", &UseServer, false}}, RegisterSizes);
}
