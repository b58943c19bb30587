// The account history beside a plain ordered select on the client library's object API
// (bench/RawStatement.h), in one run: an account with 100,000 postings (one voucher journal
// each, with a department now and then), read by the account history module with every column
// the window shows, the source numbers, the running balances and the period sums (the document
// numbers of the first screen read too) as the open window asks for the whole history, beside
// one plain select of the same thirteen columns of the same rows in the same order, fetched
// whole into memory with the running balances added up. A second comparison makes and opens the
// module first (its first look is this month: the balance before it and its rows), beside the
// raw reads of that balance and that month before the whole select.
// Both sides' rows are compared before the clock starts. Embedded and through a private Firebird
// server on loopback (the fixture of the tests). --rows=N postings (default 100000), --rounds=N
// timed rounds per side, --no-server skips the server.

#include "BenchMain.h"
#include "BenchServer.h"
#include "RawStatement.h"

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

int BenchHistoryRows = 100000;
int BenchHistoryRounds = 6;
bool UseServer = true;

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
    int64_t ID, Seq;
    QString Account;
    TDateTime Date;
    QString Description;
    Currency Base, Prime;
    int64_t InvoiceID, PersonID;
    QString Source, Type;
    int64_t DeptID, ProjectID;
    Currency BaseBalance, PrimeBalance;
};

// The select of the module's thirteen columns in its order by the object API, every row kept
// with the running balances added up row by row.
struct RawSide {
    explicit RawSide(TIBDatabase& db)
        : T(db.Handle(), Counts),
          List(db.Handle(), T.Handle(),
               "select A.GLHISTID, A.SEQ, A.GLACCOUNT, A.TRANSDATE, A.TRANSDESCRIPTION, A.BASEAMOUNT, A.PRIMEAMOUNT, "
               "A.INVOICEID, A.PERSONID, A.SOURCE, A.TRANSTYPE, A.DEPTID, A.PROJECTID from GLHIST A where A.GLACCOUNT = ? "
               "order by A.TRANSDATE, A.GLHISTID, A.SEQ",
               Counts),
          Opening(db.Handle(), T.Handle(),
                  "select coalesce(sum(A.BASEAMOUNT), 0), coalesce(sum(A.PRIMEAMOUNT), 0) from GLHIST A where "
                  "A.GLACCOUNT = ? and A.TRANSDATE < ?",
                  Counts),
          Month(db.Handle(), T.Handle(),
                "select A.GLHISTID, A.SEQ, A.GLACCOUNT, A.TRANSDATE, A.TRANSDESCRIPTION, A.BASEAMOUNT, A.PRIMEAMOUNT, "
                "A.INVOICEID, A.PERSONID, A.SOURCE, A.TRANSTYPE, A.DEPTID, A.PROJECTID from GLHIST A where A.GLACCOUNT = ? "
                "and A.TRANSDATE between ? and ? order by A.TRANSDATE, A.GLHISTID, A.SEQ",
                Counts)
    {
    }
    // What the window's first look reads: the balance before this month and this month's rows
    // (none: the postings end before it).
    void OpenMonth()
    {
        const QDate today = QDate::currentDate();
        const TDateTime first = TDateTime::FromQDate(QDate(today.year(), today.month(), 1));
        Opening.SetText(0, QByteArrayLiteral("1100"));
        Opening.SetDate(1, first);
        benchmark::DoNotOptimize(Opening.SelectInt(T.Handle()));
        Month.SetText(0, QByteArrayLiteral("1100"));
        Month.SetDate(1, first);
        Month.SetDate(2, TDateTime::FromQDate(today));
        if (Month.ForEachRow(T.Handle(), [] {}) != 0)
            throw std::runtime_error("postings in this month");
    }
    void Run()
    {
        Rows.clear();
        List.SetText(0, QByteArrayLiteral("1100"));
        Currency base, prime;
        const auto text = [this](unsigned c) { return QString::fromUtf8(List.TextColumn(c)); };
        List.ForEachRow(T.Handle(), [&] {
            RawRow r{List.Column(0),          List.Column(1),          text(2),         List.DateColumn(3),
                     text(4),                 Currency::FromRaw(List.Column(5)), Currency::FromRaw(List.Column(6)),
                     List.Column(7),          List.Column(8),          text(9),         text(10),
                     List.Column(11),         List.Column(12),         {},              {}};
            base += r.Base;
            prime += r.Prime;
            r.BaseBalance = base;
            r.PrimeBalance = prime;
            Rows.push_back(std::move(r));
        });
        T.Commit();
        T.Start();
    }
    TRawCounts Counts;
    TRawTransaction T;
    TRawStatement List, Opening, Month;
    std::vector<RawRow> Rows;
};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    SeedHistory(*db, BenchHistoryRows);
    RawSide raw(*db);
    // The window's module, opened (untimed: its first look is the current month, in which the
    // account has no postings), then the whole history asked for, as the window's grid is filled.
    std::unique_ptr<TdmGLHistory> dm;
    const auto opened = [&] {
        dm.reset();
        dm = std::make_unique<TdmGLHistory>(nullptr, QStringLiteral("1100"), -1, db.get());
        dm->ConnectDatabase();
    };
    const auto fill = [&] {
        dm->UseDateRange = false;
        dm->ApplyFilter();
        if (!dm->Rows().empty())
            dm->Row(0); // the first screen's document numbers
    };
    // The same rows with the same values on both sides, in the same order.
    raw.Run();
    opened();
    fill();
    if (dm->Rows().size() != raw.Rows.size() || int(raw.Rows.size()) != BenchHistoryRows) {
        state.SkipWithError(QStringLiteral("the module lists %1 rows, the raw select %2")
                                .arg(dm->Rows().size())
                                .arg(raw.Rows.size())
                                .toStdString()
                                .c_str());
        return;
    }
    for (size_t i = 0; i < raw.Rows.size(); ++i) {
        const RawRow& r = raw.Rows[i];
        const TGLHistoryRow& m = dm->Rows()[i];
        if (m.GLHistID != r.ID || m.Seq != r.Seq || m.GLAccount != r.Account || m.TransDate != r.Date ||
            m.TransDescription != r.Description || m.BaseAmount != r.Base || m.PrimeAmount != r.Prime ||
            m.Source != r.Source || m.TransType != r.Type || m.Balance != r.BaseBalance ||
            m.PrimeBalance != r.PrimeBalance) {
            state.SkipWithError(QStringLiteral("row %1 differs").arg(i).toStdString().c_str());
            return;
        }
    }
    std::printf("%s: both sides read the same %zu rows with the same values\n", where, raw.Rows.size());
    const std::string what = QStringLiteral("account history of 1100 (%1 rows), %2").arg(BenchHistoryRows).arg(QLatin1String(where)).toStdString();
    if (state.range(0) == 0) {
        RunAlternating(state, what.c_str(), {"raw_object_api", nullptr, [&] { raw.Run(); }},
                       {"account_history", opened, fill}, BenchHistoryRounds);
        return;
    }
    // The window opened and then asked for the whole history, beside the raw reads of both.
    const std::string whole = what + ", the window's module made and opened first";
    RunAlternating(state, whole.c_str(),
                   {"raw_object_api_month_then_all", nullptr,
                    [&] {
                        raw.OpenMonth();
                        raw.Run();
                    }},
                   {"account_history_opened", [&] { dm.reset(); },
                    [&] {
                        opened();
                        fill();
                    }},
                   BenchHistoryRounds);
}

void BM_AccountHistoryEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }
void BM_AccountHistoryServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunConfiguration, QStringLiteral("glhistory.fdb"), UseServer);
}

} // namespace

// Argument 0: the open window's refill; 1: the module made and opened first.
BENCHMARK(BM_AccountHistoryEmbedded)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AccountHistoryServer)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &BenchHistoryRows}, {"--rounds=", &BenchHistoryRounds}},
                     {{"--no-server", &UseServer, false}});
}
