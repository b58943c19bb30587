// The account search and the person search answering a typed prefix, beside the raw indexed
// select of the same prefix, in one run: a company of 100,000 accounts and 100,000 customers.
//
// Two comparisons a kind. The first: the dialog (created and opened once, as a clerk has it open)
// narrows by the number typed into its number box and reads the rows it shows; the raw side runs
// "starting with" the prefix on the number's index through the client library's object API,
// prepared once, and reads the rows whole as text; the floor runs the dialog's own statement (its
// whole condition and its "contains" pattern, a bound parameter), prepared once, and reads the same
// rows. A search finds the text anywhere in the number, so no index can answer it: the floor is
// what the dialog's statement costs the server, the raw side what an index would. The dialog holds
// its list in memory and narrows it there. Before the clock starts the rows of the dialog and of
// the raw side are compared for a round's prefixes; in the timed rounds their counts per prefix.
// Each timed run searches twenty prefixes, each round other ones.
//
// The second: the clerk at the shown dialog, key by key. The number box is emptied (Ctrl+A and
// Backspace: the whole list again) and a prefix typed a character at a time ("A", "A-", ...,
// "A-0123"); each key is timed from its press to the list painted with the first rows it matches
// (the grid's viewport repainted). The floor reads the first page of the same text by the number's
// index ("first 20 ... starting with", raw, prepared once), what an index costs to show the first
// rows. Before the clock starts the first twenty rows the dialog shows after each key are compared
// with that page. Printed besides: the time the dialog takes to open (its whole list read into
// memory) beside the raw read of its whole statement, and each key's time (median, slowest, and
// how many took more than 100 ms). --rows=N records (default 100000), --rounds=N timed rounds per side.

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

#include "ui/NvDBGrid.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <algorithm>
#include <chrono>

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
    const char* FirstPage; // the raw indexed select of the first rows of a prefix
    const char* Whole;    // the dialog's whole list (no find box's condition), raw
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

// The rows the grid shows first: the number column of the dataset's first rows.
QStringList FirstRows(TNvSearchForm& dialog, const char* field, int count)
{
    QStringList rows;
    TIBQuery& q = dialog.Query;
    TField* f = q.FieldByName(QString::fromLatin1(field));
    for (int r = 0; r < count && r < q.RecordCount(); ++r)
        rows << q.RowValue(r, f->Index()).toString();
    return rows;
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The texts a clerk's keys leave in the box for one prefix: emptied, then a character at a time.
QStringList TypedTexts(const QString& prefix)
{
    QStringList texts{QString()};
    for (int i = 1; i <= prefix.size(); ++i)
        texts << prefix.left(i);
    return texts;
}

void RunKeystrokes(benchmark::State& state, TIBDatabase& db, const TSearchKind& kind, const char* where)
{
    TRawCounts counts;
    TRawTransaction rawT(db.Handle(), counts);
    // What opening the dialog costs (its whole list read into memory), beside the raw read of the
    // same whole statement.
    const auto opening = std::chrono::steady_clock::now();
    std::unique_ptr<TNvSearchForm> dialog = kind.Make(&db);
    const double openMs = Since(opening);
    double wholeMs = 0;
    {
        TRawStatement whole(db.Handle(), rawT.Handle(), kind.Whole, counts);
        const auto start = std::chrono::steady_clock::now();
        const int64_t n = whole.ForEachRow(rawT.Handle(), [&] { (void)whole.TextColumn(0); });
        wholeMs = Since(start);
        if (n != dialog->Query.RecordCount()) {
            state.SkipWithError("the dialog's whole list and the raw read of its statement differ");
            return;
        }
    }
    std::printf("%s %s: the dialog opens in %.1f ms (its whole list of %d rows read into memory: %s); the raw read of "
                "its whole statement %.1f ms\n",
                kind.Name, where, openMs, dialog->Query.RecordCount(), dialog->ListInMemory() ? "held" : "not held",
                wholeMs);
    dialog->show();
    dialog->editNo->setFocus();
    QApplication::setActiveWindow(dialog.get());
    QCoreApplication::processEvents();
    QLineEdit* box = dialog->editNo;
    TRawStatement firstPage(db.Handle(), rawT.Handle(), kind.FirstPage, counts);
    QStringList raw;
    const auto readFirstPage = [&](const QString& text) {
        raw.clear();
        firstPage.SetText(0, text.toUtf8());
        firstPage.ForEachRow(rawT.Handle(), [&] { raw << QString::fromUtf8(firstPage.TextColumn(0)); });
    };
    // One key: the box emptied (Ctrl+A, Backspace) or the next character typed, then the list
    // painted.
    const auto press = [&](const QString& before, const QString& after) {
        if (after.isEmpty()) {
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(box, after.mid(before.size()));
        }
        dialog->DBGrid1->viewport()->repaint();
    };
    const auto typeCheck = [&](const QString& prefix) -> std::string {
        const QStringList texts = TypedTexts(prefix);
        for (int i = 0; i < texts.size(); ++i) {
            press(i == 0 ? box->text() : texts.at(i - 1), texts.at(i));
            if (box->text() != texts.at(i))
                return "the box holds " + box->text().toStdString() + " instead of " + texts.at(i).toStdString();
            readFirstPage(texts.at(i));
            if (FirstRows(*dialog, kind.Field, 20) != raw)
                return "the dialog shows other first rows than the index's first page for \"" + texts.at(i).toStdString() +
                       "\"";
        }
        return {};
    };
    for (int k = 0; k < 3; ++k) {
        const std::string wrong = typeCheck(Prefix(kind.Head, 1000 + k));
        if (!wrong.empty()) {
            state.SkipWithError(wrong.c_str());
            return;
        }
    }
    rawT.Commit();
    rawT.Start();
    std::printf("%s %s: the first rows shown after each key and the index's first page are the same\n", kind.Name, where);
    constexpr int PerRun = 4;
    int round = 0;
    std::vector<double> keys, smallKeys, wholeKeys;
    bool same = true;
    const TBenchSide floor{"floor_index_first_page", [&] { ++round; },
                           [&] {
                               for (int k = 0; k < PerRun; ++k)
                                   for (const QString& text : TypedTexts(Prefix(kind.Head, 2000 + round * PerRun + k)))
                                       readFirstPage(text);
                               rawT.Commit();
                               rawT.Start();
                           }};
    const TBenchSide measured{std::string(kind.Name) + "_keys", nullptr, [&] {
                                  for (int k = 0; k < PerRun; ++k) {
                                      const QStringList texts = TypedTexts(Prefix(kind.Head, 2000 + round * PerRun + k));
                                      for (int i = 0; i < texts.size(); ++i) {
                                          const auto start = std::chrono::steady_clock::now();
                                          press(i == 0 ? box->text() : texts.at(i - 1), texts.at(i));
                                          const double ms = Since(start);
                                          keys.push_back(ms);
                                          // The keys that leave a part of the list, and those that leave it whole.
                                          (dialog->Query.RecordCount() * 10 < BenchRows ? smallKeys : wholeKeys).push_back(ms);
                                          same = same && box->text() == texts.at(i) &&
                                                 FirstRows(*dialog, kind.Field, 1).value(0).startsWith(texts.at(i));
                                      }
                                  }
                              }};
    const std::string what = std::string(kind.Name) + " keys typed over " + std::to_string(BenchRows) + " records (" +
                             std::to_string(PerRun * 7) + " keys a run), " + where;
    RunAlternating(state, what.c_str(), floor, measured, BenchRounds);
    if (!same)
        state.SkipWithError("a key did not leave the rows it should");
    std::sort(keys.begin(), keys.end());
    const long slow = long(std::count_if(keys.begin(), keys.end(), [](double ms) { return ms > 100; }));
    std::printf("  one key to the list painted: median %.1f ms, 90th percentile %.1f ms, slowest %.1f ms; %ld of %zu keys "
                "over 100 ms\n",
                BenchMedian(keys), keys.empty() ? 0.0 : keys[size_t(double(keys.size() - 1) * 0.9)],
                keys.empty() ? 0.0 : keys.back(), slow, keys.size());
    std::printf("  the keys that leave under a tenth of the list: median %.1f ms (%zu keys); those that leave more: "
                "median %.1f ms (%zu keys)\n",
                BenchMedian(smallKeys), smallKeys.size(), BenchMedian(wholeKeys), wholeKeys.size());
    state.counters["key_median_ms"] = BenchMedian(keys);
    state.counters["key_slowest_ms"] = keys.empty() ? 0.0 : keys.back();
    std::fflush(stdout);
}

const TSearchKind Accounts{
    "account_search", "A-", "GLACCOUNT",
    "select G.GLACCOUNT, G.ACCOUNTNAME from GLACCNT G where G.GLACCOUNT starting with ? order by G.GLACCOUNT",
    "select G.glaccount, G.accountname, (select count(ParentAccount) from GLAccnt where ParentAccount=G.GLAccount) ChildCount "
    "from glaccnt G Where (g.Suspended <> 1) and ((select count(ParentAccount) from GLAccnt where ParentAccount=G.GLAccount) = 0) "
    "and ((IsRoot = 0) or (IsRoot is Null)) and upper(G.GLAccount) like ? escape '\\' Order By G.GLAccount",
    "select first 20 G.GLACCOUNT from GLACCNT G where G.Suspended <> 1 and not exists (select 1 from GLACCNT C where "
    "C.PARENTACCOUNT = G.GLACCOUNT) and coalesce(G.IsRoot, 0) = 0 and G.GLACCOUNT starting with ? order by G.GLACCOUNT",
    "select G.glaccount, G.accountname, (select count(ParentAccount) from GLAccnt where ParentAccount=G.GLAccount) ChildCount "
    "from glaccnt G Where (g.Suspended <> 1) and ((select count(ParentAccount) from GLAccnt where ParentAccount=G.GLAccount) = 0) "
    "and ((IsRoot = 0) or (IsRoot is Null)) Order By G.GLAccount",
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
    "select first 20 PERSONNO from PERSONDATA where PERSONTYPE = 0 and SUSPENDED <> 1 and PERSONNO starting with ? "
    "order by PERSONNO",
    "select ID, PersonNo, Name from PersonData Where PersonType=0 and suspended<>1 ORDER BY PERSONNO",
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

void RunKeystrokeConfiguration(benchmark::State& state, const QString& databaseName, const char* where, const TSearchKind& kind)
{
    auto db = testsupport::OpenCompany(databaseName);
    Seed(*db, BenchRows);
    RunKeystrokes(state, *db, kind, where);
}

void BM_AccountSearchKeys(benchmark::State& state)
{
    RunBenchEmbedded(state, [](benchmark::State& s, const QString& name, const char* where) {
        RunKeystrokeConfiguration(s, name, where, Accounts);
    });
}
void BM_PersonSearchKeys(benchmark::State& state)
{
    RunBenchEmbedded(state, [](benchmark::State& s, const QString& name, const char* where) {
        RunKeystrokeConfiguration(s, name, where, Persons);
    });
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
BENCHMARK(BM_AccountSearchKeys)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PersonSearchKeys)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return BenchMain(argc, argv, {{"--rows=", &BenchRows, 1000}, {"--rounds=", &BenchRounds, 1}});
}
