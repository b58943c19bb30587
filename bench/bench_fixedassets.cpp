// The period end's depreciation beside raw statements on the client library's object API writing
// the same voucher, in one run: 10,000 assets (straight line and declining), each with a change
// of its life in the middle of the year and the accumulated depreciation posted up to it, closed
// as of November by the period-end module (the voucher, every asset's amount from its change on,
// its lines and ledger rows, its last journal date, the number, the commit). Before each round
// the month is taken back (untimed) so every round does the same work. The raw side writes the
// voucher header, the same lines and ledger rows and the same last journal dates with bare
// prepared statements in one transaction, from amounts worked out beforehand: it computes
// nothing. Before the clock starts the two sides' lines are compared value by value: the bench
// stops when they do not write alike. --assets=N (default 10000), --rounds=N timed rounds.
// --calls prints where the period end's client calls and their time go, statement by statement,
// over one more run of it.

#include "BenchMain.h"
#include "BenchServer.h"
#include "CallTally.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/PeriodEndDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "support/CompanyFixture.h"

#include <vector>

namespace {

int BenchAssets = 10000;
int BenchRounds = 4;
bool BenchCalls = false;

const TDateTime PeriodDate = EncodeDate(2024, 11, 30);

void SeedAssets(TIBDatabase& db, int assets)
{
    testsupport::CompanySession s(db);
    const char* setup[] = {
        "insert into COMPANY (COMPANYNO, DEFAULTCURRENCYID, FISCALYEAR, STARTMONTH, STARTDATE) values (1, 1, 2023, 1, '2023-01-01')",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1801', 'Assets', 11, 1, 2)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1802', 'Accumulated', 12, 3, 4)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('6301', 'Depreciation', 19, 5, 6)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('3101', 'Opening equity', 16, 7, 8)",
        "insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', '3101')",
        "insert into USERS (USERID, USERNAME, USERLEVEL, USERPASSWORD, JVC, JVE, JVD) values (1, 'CLERK', 2, '', 1, 1, 1)",
    };
    for (const char* sql : setup)
        ExecSQLValues(s.Q, QString::fromLatin1(sql));
    // Every asset in use from 5 January 2023 for 48 months, its life made 60 on 30 June 2024 with
    // what was posted up to then on its accumulated depreciation; every fifth declining.
    RunStatementWithoutParams(
        s.Q, QStringLiteral("execute block as declare i integer = 1; declare c numeric(18,4); declare m integer; "
                            "declare a numeric(18,4); begin while (i <= %1) do begin "
                            "c = 12000 + mod(i * 7919, 50000) + mod(i, 7) / 3.0; m = iif(mod(i, 5) = 0, 13, 11); "
                            "a = iif(m = 11, c * 18 / 48, c / 2 + c / 4 * 6 / 12); "
                            "insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, PURCHASEDATE, USAGEDATE, DEPMETHOD, ASSETCOST, "
                            "RESIDU, ESTIMATEDLIFE, ASSETACC, ACMDEPRACC, DEPREXPACC, DISPOSED, QUANTITY, WITHFIRSTYEAR, "
                            "LASTJOURNALDATE) values (:i, 'FA-' || :i, 'Asset', '2023-01-05', '2023-01-05', :m, :c, 0, 60, "
                            "'1801', '1802', '6301', 0, 1, 0, '2024-10-31'); "
                            "insert into FACHANGES (FACHANGEID, ASSETID, CHANGECODE, OLDVALUE, CHANGEDATE) values (:i, :i, 1, "
                            "48, '2024-06-30'); "
                            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                            "BASEAMOUNT, PRIMEAMOUNT, FASSETID, INVOICEID) values (:i, 0, '6301', 2024, 6, 'GL', 'JV', "
                            "'2024-06-30', :a, :a, :i, -1); "
                            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                            "BASEAMOUNT, PRIMEAMOUNT, FASSETID, INVOICEID) values (:i, 1, '1802', 2024, 6, 'GL', 'JV', "
                            "'2024-06-30', -:a, -:a, :i, -1); "
                            "i = i + 1; end end")
                 .arg(assets));
    ExecSQLValues(s.Q, QStringLiteral("delete from GLHIST_UPDATE"));
    RunStatementWithoutParams(s.Q, QStringLiteral("set generator GLHIST_GEN to %1").arg(assets + 1));
    RunStatementWithoutParams(s.Q, QStringLiteral("set generator FACHANGE_GEN to %1").arg(assets + 1));
    s.T.Commit();
}

// Takes the month back: its depreciation voucher, lines and ledger rows, the assets' dates.
void TakeBackMonth(TIBDatabase& db)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("delete from GLHIST where GLHISTID in (select GLHISTID from JV where TRANSDATE = ? and "
                                      "TRANSTYPE = 'DPR')"),
                  {QVariant::fromValue(PeriodDate)});
    ExecSQLValues(s.Q, QStringLiteral("delete from JV where TRANSDATE = ? and TRANSTYPE = 'DPR'"), {QVariant::fromValue(PeriodDate)});
    ExecSQLValues(s.Q, QStringLiteral("update FIXASSET set LASTJOURNALDATE = '2024-10-31'"));
    ExecSQLValues(s.Q, QStringLiteral("delete from GLHIST_UPDATE"));
    s.T.Commit();
}

void RunModule(TIBDatabase& db)
{
    TdmPeriodEnd pe(nullptr, nullptr, 1, &db);
    pe.AttachDatabase();
    pe.OnMsgContinuePE = [](QObject*, const QString&, bool& go) { go = true; };
    pe.ProcessPeriodEnd(nullptr, nullptr, PeriodDate);
}

struct TLine {
    QByteArray Account, Text;
    Currency Amount;
    int Asset;
};

// The voucher's lines as the module wrote them, and what they are as text.
std::vector<TLine> ModuleLines(TIBDatabase& db, QStringList* text)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("select d.GLACCOUNT, d.GLAMOUNT, d.FIXASSETID, d.DESCRIPTION, d.TXDATE from JVDET d inner join "
                                      "JV j on j.JVID = d.JVID where j.TRANSDATE = ? and j.TRANSTYPE = 'DPR' order by d.SEQ"),
                  {QVariant::fromValue(PeriodDate)});
    std::vector<TLine> lines;
    for (; !s.Q.Eof(); s.Q.Next()) {
        lines.push_back({s.Q.Fields(0).AsString().toUtf8(), s.Q.Fields(3).AsString().toUtf8(), s.Q.Fields(1).AsCurrency(),
                         s.Q.Fields(2).AsInteger()});
        if (text)
            *text << QStringLiteral("%1|%2|%3|%4|%5")
                         .arg(s.Q.Fields(0).AsString(), s.Q.Fields(1).AsString(), s.Q.Fields(2).AsString(),
                              s.Q.Fields(3).AsString(), s.Q.Fields(4).AsString());
    }
    s.Q.Close();
    s.T.Commit();
    return lines;
}

// The same voucher with bare prepared statements, one transaction.
struct RawSide {
    RawSide(TIBDatabase& db, std::vector<TLine> lines)
        : Att(db.Handle()), T(Att, Counts), Lines(std::move(lines)),
          Keys(Att, T.Handle(), "select (select JVID from GETJVID), (select GLHISTID from GETGLHISTID) from RDB$DATABASE", Counts),
          Header(Att, T.Handle(),
                 "insert into JV (JVID, JVNUMBER, TRANSDATE, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDESCRIPTION, JVAMOUNT, "
                 "POSTED, GLHISTID) values (?, ?, ?, 2024, 11, 'PE', 'DPR', 'Period End Process for Nov 2024', ?, 0, ?)",
                 Counts),
          Line(Att, T.Handle(),
               "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, DESCRIPTION, RATE, PRIMEAMOUNT, TXDATE, FIXASSETID) values (?, "
               "?, ?, ?, ?, 1, ?, ?, ?)",
               Counts),
          Ledger(Att, T.Handle(),
                 "insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, OLDBASEAMOUNT, "
                 "NEWPRIMEAMOUNT, OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, INVOICEID, USERID, FASSETID) "
                 "values (?, ?, ?, 2024, 11, ?, 0, ?, 0, 'GL', 'JV', ?, ?, ?, 1, ?)",
                 Counts),
          Asset(Att, T.Handle(), "update FIXASSET set LASTJOURNALDATE = ? where ASSETID = ?", Counts)
    {
    }
    void RunOnce(int number)
    {
        int64_t jv = 0, gl = 0;
        Keys.ForEachRow(T.Handle(), [&] {
            jv = Keys.Column(0);
            gl = Keys.Column(1);
        });
        Currency debit;
        for (const TLine& l : Lines)
            if (l.Amount > Currency())
                debit += l.Amount;
        Header.SetInt(0, jv);
        Header.SetText(1, QByteArray("R-") + QByteArray::number(number));
        Header.SetDate(2, PeriodDate);
        Header.SetAmount(3, debit);
        Header.SetInt(4, gl);
        Header.Execute(T.Handle());
        int lastAsset = 0;
        for (size_t i = 0; i < Lines.size(); ++i) {
            const TLine& l = Lines[i];
            Line.SetInt(0, jv);
            Line.SetInt(1, int64_t(i));
            Line.SetText(2, l.Account);
            Line.SetAmount(3, l.Amount);
            Line.SetText(4, l.Text);
            Line.SetAmount(5, l.Amount);
            Line.SetDate(6, PeriodDate);
            Line.SetInt(7, l.Asset);
            Line.Execute(T.Handle());
            Ledger.SetInt(0, gl);
            Ledger.SetInt(1, int64_t(i));
            Ledger.SetText(2, l.Account);
            Ledger.SetAmount(3, l.Amount);
            Ledger.SetAmount(4, l.Amount);
            Ledger.SetText(5, l.Text);
            Ledger.SetDate(6, PeriodDate);
            Ledger.SetInt(7, jv);
            Ledger.SetInt(8, l.Asset);
            Ledger.Execute(T.Handle());
            if (l.Asset != lastAsset) {
                Asset.SetDate(0, PeriodDate);
                Asset.SetInt(1, l.Asset);
                Asset.Execute(T.Handle());
                lastAsset = l.Asset;
            }
        }
        T.Commit();
        T.Start();
    }
    Firebird::IAttachment* Att;
    TRawCounts Counts;
    TRawTransaction T;
    std::vector<TLine> Lines;
    TRawStatement Keys, Header, Line, Ledger, Asset;
};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    auto db = testsupport::OpenCompany(databaseName);
    SeedAssets(*db, BenchAssets);
    RunModule(*db);
    QStringList moduleText;
    std::vector<TLine> lines = ModuleLines(*db, &moduleText);
    if (int(lines.size()) != 2 * BenchAssets) {
        state.SkipWithError("the period end did not depreciate every asset");
        return;
    }
    TakeBackMonth(*db);
    RawSide raw(*db, lines);
    int number = 0;
    raw.RunOnce(++number);
    QStringList rawText;
    ModuleLines(*db, &rawText);
    if (rawText != moduleText) {
        state.SkipWithError("the two sides do not write the same lines");
        return;
    }
    std::printf("%s: both sides write the same %d lines and ledger rows for %d assets\n", where, int(lines.size()), BenchAssets);
    std::fflush(stdout);
    const TBenchSide reference{"raw_object_api", [&] { TakeBackMonth(*db); }, [&] { raw.RunOnce(++number); }};
    const TBenchSide measured{"period_end_depreciation", [&] { TakeBackMonth(*db); }, [&] { RunModule(*db); }};
    const std::string what = std::string("depreciation of November 2024, ") + where;
    RunAlternating(state, what.c_str(), reference, measured, BenchRounds);
    // The last round was the module's or the raw side's: either way the month holds every line.
    if (int(ModuleLines(*db, nullptr).size()) != 2 * BenchAssets)
        state.SkipWithError("a timed round did not depreciate every asset");
    if (BenchCalls) {
        TakeBackMonth(*db);
        TCallTally tally;
        tally.Start(*db);
        RunModule(*db);
        tally.Stop();
        tally.Print("period end's depreciation (a document: an asset)", BenchAssets);
    }
}

void BM_FixedAssetPeriodEndEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }

} // namespace

BENCHMARK(BM_FixedAssetPeriodEndEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--assets=", &BenchAssets, 10}, {"--rounds=", &BenchRounds, 2}},
                     {{"--calls", &BenchCalls, true}});
}
