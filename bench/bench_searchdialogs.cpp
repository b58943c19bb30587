// The account search and the person search answering a typed prefix, beside the raw indexed
// select of the same prefix, in one run: a company of 100,000 accounts and 100,000 customers.
// The dialog (created and opened once, as a clerk has it open) narrows by the number typed into
// its number box and reads the rows it shows; the raw side runs "starting with" the prefix on the
// number's index through the client library's object API, prepared once, and reads the rows
// whole as text; the floor runs the dialog's own statement (its whole condition and its
// "contains" pattern, a bound parameter), prepared once, and reads the same rows. A search
// finds the text anywhere in the number, so no index can answer it: the floor is what the
// dialog's statement costs the server, the raw side what an index would. Before the clock
// starts the rows of the dialog and of the raw side are compared for a round's prefixes; in the
// timed rounds their counts per prefix. Each timed run searches twenty prefixes, each round
// other ones. --rows=N records (default 100000), --rounds=N timed rounds per side.

#include "BenchMain.h"
#include "BenchServer.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "support/CompanyFixture.h"
#include "ui/SearchForms.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <memory>
#include <vector>

namespace {

int BenchRows = 100000;
int BenchRounds = 8;

void Seed(TIBDatabase& db, int rows)
{
    testsupport::CompanySession s(db);
    RunStatementWithoutParams(s.Q, QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                                  "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED, ISROOT, "
                                                  "LFT, RGT) values ('A-' || lpad(:i, 6, '0'), 'Akun nomor ' || :i, 19, 0, 0, "
                                                  "100000 + 2 * :i, 100001 + 2 * :i); "
                                                  "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) "
                                                  "values (100000 + :i, 'C-' || lpad(:i, 6, '0'), 'Pelanggan ' || :i, 0, 1, 0); "
                                                  "i = i + 1; end end")
                                      .arg(rows));
    s.T.Commit();
}

// The prefix of a search: a hundred records each.
QString Prefix(const char* head, int k)
{
    return QString::fromLatin1(head) + QStringLiteral("%1").arg((k * 7919) % (BenchRows / 100), 4, 10, QLatin1Char('0'));
}

QStringList DialogRows(TNvSearchForm& dialog, const char* field)
{
    QStringList rows;
    TIBQuery& q = dialog.Query;
    for (q.First(); !q.Eof(); q.Next())
        rows << q.FieldByName(QString::fromLatin1(field))->AsString();
    return rows;
}

struct TSearchKind {
    const char* Name;
    const char* Head;     // the numbers' common beginning
    const char* Field;    // the number column the dialog shows
    const char* Indexed;  // the raw indexed select of a prefix
    const char* Dialog;   // the dialog's own statement with its number filter
    std::function<std::unique_ptr<TNvSearchForm>(TIBDatabase*)> Make;
};

void RunKind(benchmark::State& state, TIBDatabase& db, const TSearchKind& kind, const char* where)
{
    std::unique_ptr<TNvSearchForm> dialog = kind.Make(&db);
    TRawCounts counts;
    TRawTransaction rawT(db.Handle(), counts);
    TRawStatement indexed(db.Handle(), rawT.Handle(), kind.Indexed, counts);
    TRawStatement contains(db.Handle(), rawT.Handle(), kind.Dialog, counts);
    QStringList raw;
    const auto readIndexed = [&](const QString& prefix) {
        raw.clear();
        indexed.SetText(0, prefix.toUtf8());
        indexed.ForEachRow(rawT.Handle(), [&] { raw << QString::fromUtf8(indexed.TextColumn(0)); });
    };
    const auto search = [&](const QString& prefix) { dialog->editNo->setText(prefix); };
    for (int k = 0; k < 20; ++k) {
        const QString prefix = Prefix(kind.Head, k);
        search(prefix);
        readIndexed(prefix);
        // The person search's filter takes the place of its order: the rows are compared as sets.
        QStringList shown = DialogRows(*dialog, kind.Field);
        shown.sort();
        raw.sort();
        if (shown != raw || raw.size() != 100) {
            state.SkipWithError(("the dialog and the raw side read different rows for " + prefix.toStdString()).c_str());
            return;
        }
    }
    rawT.Commit();
    rawT.Start();
    std::printf("%s %s: the dialog and the raw side read the same rows\n", kind.Name, where);
    constexpr int PerRun = 20;
    int round = 0;
    bool same = true;
    std::vector<int> rawCounts(PerRun), shownCounts(PerRun), floorCounts(PerRun);
    const TBenchSide reference{"raw_indexed_prefix", [&] { ++round; },
                               [&] {
                                   for (int k = 0; k < PerRun; ++k) {
                                       readIndexed(Prefix(kind.Head, round * PerRun + k));
                                       rawCounts[size_t(k)] = int(raw.size());
                                   }
                                   rawT.Commit();
                                   rawT.Start();
                               }};
    const TBenchSide floor{"floor_dialog_statement", nullptr, [&] {
                               for (int k = 0; k < PerRun; ++k) {
                                   const QString pattern = QLatin1Char('%') + EscapeLikeText(Prefix(kind.Head, round * PerRun + k)) +
                                                           QLatin1Char('%');
                                   contains.SetText(0, pattern.toUtf8());
                                   floorCounts[size_t(k)] =
                                       int(contains.ForEachRow(rawT.Handle(), [&] { (void)contains.TextColumn(0); }));
                               }
                               rawT.Commit();
                               rawT.Start();
                           }};
    const TBenchSide measured{kind.Name, nullptr, [&] {
                                  for (int k = 0; k < PerRun; ++k) {
                                      const QString typed = Prefix(kind.Head, round * PerRun + k);
                                      search(typed);
                                      shownCounts[size_t(k)] = dialog->Query.RecordCount();
                                      same = same && dialog->Value(QString::fromLatin1(kind.Field)).startsWith(typed);
                                  }
                                  same = same && shownCounts == rawCounts && floorCounts == rawCounts;
                              }};
    const std::string what = std::string(kind.Name) + " of a typed prefix over 100,000 records, " + where;
    RunAlternatingWithFloor(state, what.c_str(), reference, floor, measured, BenchRounds);
    if (!same)
        state.SkipWithError("the sides read different rows");
}

const TSearchKind Accounts{
    "account_search", "A-", "GLACCOUNT",
    "select G.GLACCOUNT, G.ACCOUNTNAME from GLACCNT G where G.GLACCOUNT starting with ? order by G.GLACCOUNT",
    "select G.glaccount, G.accountname, (select count(ParentAccount) from GLAccnt where ParentAccount=G.GLAccount) ChildCount "
    "from glaccnt G Where (g.Suspended <> 1) and ((select count(ParentAccount) from GLAccnt where ParentAccount=G.GLAccount) = 0) "
    "and ((IsRoot = 0) or (IsRoot is Null)) and upper(G.GLAccount) like ? escape '\\' Order By G.GLAccount",
    [](TIBDatabase* db) {
        auto f = std::make_unique<TfrmGLAccountSearch>(nullptr);
        f->Bind(db);
        f->OpenQuery();
        return std::unique_ptr<TNvSearchForm>(std::move(f));
    }};

const TSearchKind Persons{
    "person_search", "C-", "PERSONNO",
    "select PERSONNO, ID, NAME from PERSONDATA where PERSONTYPE = 0 and SUSPENDED <> 1 and PERSONNO starting with ? "
    "order by PERSONNO",
    "select PersonNo, ID, Name from PersonData Where PersonType=0 and suspended<>1 and upper(PersonNo) like ? escape '\\'",
    [](TIBDatabase* db) {
        auto f = std::make_unique<TfrmSearchPerson>(nullptr);
        f->Bind(db);
        f->SelectKind(false);
        return std::unique_ptr<TNvSearchForm>(std::move(f));
    }};

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where, const TSearchKind& kind)
{
    auto db = testsupport::OpenCompany(databaseName);
    Seed(*db, BenchRows);
    RunKind(state, *db, kind, where);
}

void BM_AccountSearchPrefix(benchmark::State& state)
{
    RunBenchEmbedded(state, [](benchmark::State& s, const QString& name, const char* where) { RunConfiguration(s, name, where, Accounts); });
}
void BM_PersonSearchPrefix(benchmark::State& state)
{
    RunBenchEmbedded(state, [](benchmark::State& s, const QString& name, const char* where) { RunConfiguration(s, name, where, Persons); });
}

} // namespace

BENCHMARK(BM_AccountSearchPrefix)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonSearchPrefix)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchMain(argc, argv, {{"--rows=", &BenchRows, 1000}, {"--rounds=", &BenchRounds, 1}});
}
