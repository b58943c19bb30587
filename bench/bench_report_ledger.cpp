// The trial balance and one month of the general ledger detail, made by the report generator
// from the report classes' own definitions, over 1,000,000 ledger rows and 2,000 accounts (40
// parents of 49 detail accounts; --rows=N for another row count), each beside the raw SQL that
// computes the same figures through the client library's object API:
//   the statement: the generator's statement read into the figures of every account (trial
//   balance: opening, movement and ending, debit and credit; detail: each account's lines and
//   their debits and credits), beside the raw statements read into the same figures
//                                                             (target: at most 3)
//   the whole preparation (definition, statement, scripts, pages) beside the raw reading, with
//   the floor of the raw reading that also makes the printed text of every figure
//                                                             (target: at most 15)
//   the same report prepared a second time in the session, kept built: its pages made again
//   from its statement read anew, its definition, statement and scripts reused, beside the same
//   raw reading and floor (target: at most 3); the whole preparation above, in its rounds after
//   the warm-up, is the report built again as the preview's refresh builds it. Before timing,
//   the pages made again and those of a report built anew are held to the first pages.
// Before anything is timed both sides' figures are compared account by account. Each comparison
// runs a warm-up of every side, then the sides in turn, their order rotating; medians, the ratio
// beside the floor.
//
// BENCH_REPORT_ROUNDS=<n> sets the rounds (default 3).
#include "GeneratedReportBench.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "model/NvModelRegistration.h"
#include "model/NvObject.h"
#include "report/Report.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/ledger/LedgerReports.h"
#include "rtl/Format.h"

#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <array>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

namespace {

int Rows = 1000000;
constexpr int Parents = 40;
constexpr int Children = 49;
int Rounds = 3;

const QString From = QStringLiteral("DATE '2024-03-01'");
const QString To = QStringLiteral("DATE '2024-03-31'");
const QString AmountFormat = QStringLiteral("#,##0.00;-#,##0.00");

// A chart of 40 parents with 49 detail accounts each, its tree bounds kept; the postings fall on
// the detail accounts only, over 2024.
struct Company : TGeneratedReportCompany {
    Company()
    {
        WriteLedgerChartAndPostings(Rows, Parents, Children);
    }
};

Company& TheCompany()
{
    static Company c;
    return c;
}

// The report of the class with March 2024 as its dates, its definition as the program builds it.
template <class T>
QByteArray Definition()
{
    TheCompany();
    return ReportClassDefinition<T>(EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
}

struct Built {
    TfrxReport Report;
    TNvReportGenerator Generator;
};

void Build(Company& c, Built& b, const QByteArray& definition)
{
    b.Generator.DefinitionDoc.LoadFromXml(definition);
    b.Generator.Report = &b.Report;
    b.Generator.Database = c.Db.get();
    b.Generator.Transaction = c.Tr.get();
    b.Generator.BuildReport();
}

int Prepare(Company& c, const QByteArray& definition)
{
    Built b;
    Build(c, b, definition);
    b.Report.PrepareReport();
    return b.Report.PreparedPages().Count();
}

// The texts of a report's prepared pages, page by page, but for the time of printing (a minute
// may turn between two preparations).
QStringList PageTexts(TfrxReport& report)
{
    static const QRegularExpression time(QStringLiteral("\\b\\d{1,2}:\\d{2}\\b"));
    QStringList texts;
    for (int p = 0; p < report.PreparedPages().Count(); ++p) {
        QString page;
        for (const TfrxPreparedItem& item : report.PreparedPages().Page(p).Items)
            if (!time.match(item.Text).hasMatch())
                page += item.Text + QLatin1Char('|');
        texts << page;
    }
    return texts;
}

// A report prepared once and kept built: prepared again, it reads its statement anew and reuses
// its definition, statement and scripts. Before timing, the pages made again and those of a
// report built anew from the same definition are held to the first pages.
struct TKeptReport {
    Built B;
    QStringList First;
    TKeptReport(Company& c, const QByteArray& definition)
    {
        Build(c, B, definition);
        B.Generator.ShowReport();
        First = PageTexts(B.Report);
        B.Generator.RefreshReport();
        Built anew;
        Build(c, anew, definition);
        anew.Report.PrepareReport();
        const bool again = PageTexts(B.Report) == First, rebuilt = PageTexts(anew.Report) == First;
        std::printf("prepared a second time: %lld pages, %s, %s\n", static_cast<long long>(First.size()),
                    again ? "the kept report's pages equal" : "THE KEPT REPORT'S PAGES DIFFER",
                    rebuilt ? "a report built anew equal" : "A REPORT BUILT ANEW DIFFERS");
        std::fflush(stdout);
        if (!again || !rebuilt || First.isEmpty())
            throw std::runtime_error("a report prepared a second time does not give the same pages");
    }
    int Again()
    {
        B.Generator.RefreshReport();
        return B.Report.PreparedPages().Count();
    }
};

void TimeSecondPreparation(benchmark::State& state, const char* what, Company& c, const QByteArray& definition,
                           const TBenchSide& raw, const TBenchSide& floor, qsizetype& sink)
{
    TKeptReport kept(c, definition);
    RunAlternatingWithFloor(state, what, raw, floor, {"prepared again", nullptr, [&] { sink += kept.Again(); }}, Rounds);
}

// ---------------------------------------------------------------- trial balance

using TTrialFigures = std::map<QByteArray, std::array<Currency, 6>>;

// The generator's statement read into each account's six figures.
TTrialFigures StatementTrial(Company& c, const TGeneratedSql& g)
{
    TTrialFigures figures;
    ReadRawRows(*c.Db, g.Sql, [&](TRawSelect& s) {
        auto& f = figures[s.Text(g.Places[0]).toByteArray()];
        for (int i = 0; i < 6; ++i)
            f[size_t(i)] = s.Amount(g.Places[size_t(2 + i)]);
    });
    return figures;
}

// The same figures from one pass over the ledger joined to the tree: each account's lines and
// those of its sub-accounts up to the end date, summed by kind.
const QByteArray RawTrialSql = QStringLiteral(
    "SELECT P.GLACCOUNT, SUM(IIF(H.TRANSDATE < %1, H.BASEAMOUNT, 0)), "
    "SUM(IIF(H.TRANSDATE >= %1 AND H.BASEAMOUNT > 0, H.BASEAMOUNT, 0)), "
    "SUM(IIF(H.TRANSDATE >= %1 AND H.BASEAMOUNT < 0, -H.BASEAMOUNT, 0)) "
    "FROM GLACCNT P JOIN GLACCNT C ON C.LFT >= P.LFT AND C.RGT <= P.RGT JOIN GLHIST H ON H.GLACCOUNT = C.GLACCOUNT "
    "WHERE H.TRANSDATE <= %2 AND P.ACCOUNTNAME IS NOT NULL GROUP BY P.GLACCOUNT").arg(From, To).toUtf8();

TTrialFigures RawTrial(Company& c)
{
    TTrialFigures figures;
    const auto pos = [](Currency v) { return v > Currency() ? v : Currency(); };
    ReadRawRows(*c.Db, RawTrialSql, [&](TRawSelect& s) {
        const Currency open = s.Amount(1), debit = s.Amount(2), credit = s.Amount(3);
        const Currency end = open + debit - credit;
        const std::array<Currency, 6> f{pos(open), pos(-open), debit, credit, pos(end), pos(-end)};
        if (std::any_of(f.begin(), f.end(), [](Currency x) { return x != Currency(); }))
            figures[s.Text(0).toByteArray()] = f;
    });
    return figures;
}

qsizetype RawTrialPrinted(Company& c)
{
    qsizetype chars = 0;
    const TFormatSettings& fs = FormatSettings();
    for (const auto& [account, f] : RawTrial(c)) {
        chars += account.size();
        for (const Currency& v : f)
            chars += FormatCurrUnits(AmountFormat, v.Raw(), fs).size();
    }
    return chars;
}

// ---------------------------------------------------------------- ledger detail

struct TDetailFigures {
    int64_t Lines = 0;
    Currency Debit, Credit;
    bool operator==(const TDetailFigures&) const = default;
};
using TDetail = std::map<QByteArray, TDetailFigures>;

TDetail StatementDetail(Company& c, const TGeneratedSql& g)
{
    TDetail detail;
    ReadRawRows(*c.Db, g.Sql, [&](TRawSelect& s) {
        auto& d = detail[s.Text(g.Places[9]).toByteArray()];
        ++d.Lines;
        d.Debit += s.Amount(g.Places[4]);
        d.Credit += s.Amount(g.Places[5]);
    });
    return detail;
}

// The lines of the month of every detail account in date order, and each account's balance
// before the month.
const QByteArray RawLinesSql = QStringLiteral(
    "SELECT H.GLACCOUNT, H.TRANSDATE, H.BASEAMOUNT FROM GLHIST H JOIN GLACCNT A ON A.GLACCOUNT = H.GLACCOUNT "
    "WHERE A.RGT - A.LFT = 1 AND A.ACCOUNTNAME IS NOT NULL AND H.TRANSDATE BETWEEN %1 AND %2 "
    "ORDER BY H.GLACCOUNT, H.TRANSDATE").arg(From, To).toUtf8();
const QByteArray RawOpeningSql = QStringLiteral(
    "SELECT H.GLACCOUNT, SUM(H.BASEAMOUNT) FROM GLHIST H JOIN GLACCNT A ON A.GLACCOUNT = H.GLACCOUNT "
    "WHERE A.RGT - A.LFT = 1 AND H.TRANSDATE < %1 GROUP BY H.GLACCOUNT").arg(From).toUtf8();

TDetail RawDetail(Company& c, qsizetype* printed = nullptr)
{
    TRawReadRun run(c.Db->Handle());
    std::map<QByteArray, Currency> balance;
    {
        TRawSelect s(c.Db->Handle(), run.Tr.Handle(), RawOpeningSql);
        s.Open(run.Tr.Handle());
        while (s.Next())
            balance[s.Text(0).toByteArray()] = s.Amount(1);
        s.Close();
    }
    TRawSelect s(c.Db->Handle(), run.Tr.Handle(), RawLinesSql);
    s.Open(run.Tr.Handle());
    TDetail detail;
    const TFormatSettings& fs = FormatSettings();
    while (s.Next()) {
        const QByteArray account = s.Text(0).toByteArray();
        const Currency amount = s.Amount(2);
        auto& d = detail[account];
        ++d.Lines;
        (amount >= Currency() ? d.Debit : d.Credit) += amount >= Currency() ? amount : -amount;
        if (printed) {
            // The running balance as the page prints it.
            Currency& b = balance[account];
            b += amount;
            *printed += FormatCurrUnits(AmountFormat, amount.Raw(), fs).size() + FormatCurrUnits(AmountFormat, b.Raw(), fs).size()
                      + FormatDateTime(QStringLiteral("dd mmm yyyy"), s.Date(1)).size();
        }
    }
    s.Close();
    run.Tr.Commit();
    return detail;
}

// ---------------------------------------------------------------- the comparisons

void CheckTrial(Company& c, const TGeneratedSql& g)
{
    const TTrialFigures generated = StatementTrial(c, g), raw = RawTrial(c);
    std::printf("trial balance over %d ledger rows: the generator's statement %zu accounts, the raw statement %zu, %s\n", Rows,
                generated.size(), raw.size(), generated == raw ? "every figure equal" : "FIGURES DIFFER");
    if (generated != raw)
        throw std::runtime_error("the sides do not compute the same trial balance");
}

void CheckDetail(Company& c, const TGeneratedSql& g)
{
    const TDetail generated = StatementDetail(c, g), raw = RawDetail(c);
    int64_t lines = 0;
    for (const auto& [a, d] : raw)
        lines += d.Lines;
    std::printf("ledger detail of March over %d ledger rows: %lld lines on %zu accounts, %s\n", Rows, static_cast<long long>(lines),
                raw.size(), generated == raw ? "every account's lines and totals equal" : "FIGURES DIFFER");
    if (generated != raw)
        throw std::runtime_error("the sides do not compute the same ledger detail");
}

void BM_TrialStatement(benchmark::State& state)
{
    Company& c = TheCompany();
    const TGeneratedSql g = GeneratedSql(c.Db.get(), c.Tr.get(), Definition<TNvxReportTrialBalance>(), 8, From, To);
    CheckTrial(c, g);
    TimeBothSides(state, "trial-balance statement", "raw statement", [&] { return RawTrial(c).size(); },
                  [&] { return StatementTrial(c, g).size(); }, Rounds);
}

void BM_TrialPreparation(benchmark::State& state)
{
    Company& c = TheCompany();
    const QByteArray definition = Definition<TNvxReportTrialBalance>();
    qsizetype sink = 0;
    RunAlternatingWithFloor(state, "trial balance prepared", {"raw statement", nullptr, [&] { sink += RawTrial(c).size(); }},
                            {"raw statement with printed texts", nullptr, [&] { sink += RawTrialPrinted(c); }},
                            {"generator build and prepare", nullptr, [&] { sink += Prepare(c, definition); }}, Rounds);
    benchmark::DoNotOptimize(sink);
}

void BM_TrialSecondPreparation(benchmark::State& state)
{
    Company& c = TheCompany();
    qsizetype sink = 0;
    TimeSecondPreparation(state, "trial balance prepared a second time", c, Definition<TNvxReportTrialBalance>(),
                          {"raw statement", nullptr, [&] { sink += RawTrial(c).size(); }},
                          {"raw statement with printed texts", nullptr, [&] { sink += RawTrialPrinted(c); }}, sink);
    benchmark::DoNotOptimize(sink);
}

void BM_DetailStatement(benchmark::State& state)
{
    Company& c = TheCompany();
    const TGeneratedSql g = GeneratedSql(c.Db.get(), c.Tr.get(), Definition<TNvxReportGLDetail>(), 10, From, To);
    CheckDetail(c, g);
    TimeBothSides(state, "ledger-detail statement", "raw statements", [&] { return RawDetail(c).size(); },
                  [&] { return StatementDetail(c, g).size(); }, Rounds);
}

void BM_DetailPreparation(benchmark::State& state)
{
    Company& c = TheCompany();
    const QByteArray definition = Definition<TNvxReportGLDetail>();
    qsizetype sink = 0;
    RunAlternatingWithFloor(state, "ledger detail prepared", {"raw statements", nullptr, [&] { sink += RawDetail(c).size(); }},
                            {"raw statements with printed texts", nullptr, [&] { RawDetail(c, &sink); }},
                            {"generator build and prepare", nullptr, [&] { sink += Prepare(c, definition); }}, Rounds);
    benchmark::DoNotOptimize(sink);
}

void BM_DetailSecondPreparation(benchmark::State& state)
{
    Company& c = TheCompany();
    qsizetype sink = 0;
    TimeSecondPreparation(state, "ledger detail prepared a second time", c, Definition<TNvxReportGLDetail>(),
                          {"raw statements", nullptr, [&] { sink += RawDetail(c).size(); }},
                          {"raw statements with printed texts", nullptr, [&] { RawDetail(c, &sink); }}, sink);
    benchmark::DoNotOptimize(sink);
}

} // namespace

int main(int argc, char** argv)
{
    int small = 1000;
    return GeneratedReportBenchMain(argc, argv, Rounds, Rows, small, [] {
        RegisterBusinessObjects();
        RegisterLedgerReports();
        for (const auto& [name, fn] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>>{
                 {"TrialBalance/Statement", &BM_TrialStatement},
                 {"TrialBalance/Preparation", &BM_TrialPreparation},
                 {"TrialBalance/SecondPreparation", &BM_TrialSecondPreparation},
                 {"LedgerDetail/Statement", &BM_DetailStatement},
                 {"LedgerDetail/Preparation", &BM_DetailPreparation},
                 {"LedgerDetail/SecondPreparation", &BM_DetailSecondPreparation}})
            RegisterComparison(name, fn);
    });
}
