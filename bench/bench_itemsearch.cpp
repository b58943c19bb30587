// The item search answering a typed prefix beside the same select on the client library's object
// API, in one run: a company of 100,000 items; the dialog (created and opened once, as a clerk
// has it open) searches the number typed into its number box, its pause skipped, and locates the
// first row; the raw side runs the dialog's own statement (its condition, the number found
// through the item key by the prefix), prepared once, and reads the rows whole into memory as
// text and numbers; the floor runs the same statement, prepared once, and only fetches the rows
// (the least a search of these rows asks of the client). Before the clock starts the rows of the
// dialog and of the raw side are compared value by value for a round's prefixes; in the timed
// rounds their counts per prefix. Each timed run searches twenty prefixes, each round other ones.
// (The floor was once the dialog's statement through the endings' index, which reads more than
// the dialog does for a number that begins with the word, and the raw side a statement prepared
// again for every search: the dialog, which keeps its statement, beat both.)
// Embedded and through a private Firebird server on loopback (the fixture of the tests).
// --rows=N items (default 100000), --rounds=N timed rounds per side, --no-server skips the server.

#include "BenchMain.h"
#include "BenchServer.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/ItemSearchForm.h"
#include "support/CompanyFixture.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int BenchItemRows = 100000;
int BenchItemRounds = 8;
bool UseServer = true;

void SeedItems(TIBDatabase& db, int rows)
{
    testsupport::CompanySession s(db);
    RunStatementWithoutParams(s.Q, QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, SUSPENDED, ISROOT, "
                                 "INDENTLEVEL, LFT, RGT) values ('BRG-' || lpad(:i, 6, '0'), 'Barang nomor ' || :i, "
                                 "mod(:i, 3), 'PCS', mod(:i * 37, 100000) + 0.5, 0, 0, 0, 2 * :i + 2, 2 * :i + 3); "
                                 "i = i + 1; end end")
                                 .arg(rows));
    s.T.Commit();
}

struct RawRow {
    QString No, Description, Unit, UnitControl;
    int Suspended = 0, Type = 0, Group = 0;
    bool operator==(const RawRow&) const = default;
};

// The prefix of a round: a hundred items each.
QString Prefix(int round)
{
    return QStringLiteral("BRG-%1").arg((round * 7919) % (BenchItemRows / 100), 4, 10, QLatin1Char('0'));
}

// The rows the dialog shows, read from its dataset.
std::vector<RawRow> DialogRows(TfrmItemSearch& dialog)
{
    std::vector<RawRow> rows;
    TIBQuery& q = dialog.qryItem;
    for (q.First(); !q.Eof(); q.Next())
        rows.push_back({q.FieldByName(QStringLiteral("ITEMNO"))->AsString(), q.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->AsString(),
                        q.FieldByName(QStringLiteral("UNIT1"))->AsString(), q.FieldByName(QStringLiteral("UNITCONTROL"))->AsString(),
                        q.FieldByName(QStringLiteral("SUSPENDED"))->AsInteger(), q.FieldByName(QStringLiteral("ITEMTYPE"))->AsInteger(),
                        q.FieldByName(QStringLiteral("INVENTORYGROUP"))->AsInteger()});
    return rows;
}

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    auto db = testsupport::OpenCompany(databaseName);
    SeedItems(*db, BenchItemRows);
    TfrmItemSearch dialog(nullptr);
    dialog.Bind(db.get());
    dialog.OpenItems();
    std::vector<RawRow> raw;
    int round = 0, shown = 0;
    bool same = true;
    QString typed;
    const QStringList lines = TfrmItemSearch::DefaultItemLines();
    const QByteArray sql = (lines[0] + QLatin1Char('\n') + lines[1] + QLatin1Char('\n') + lines[2] +
                            QStringLiteral("\nand i.ItemNo starting with ? order by i.ItemNo"))
                               .toUtf8();
    TRawCounts counts;
    TRawTransaction rawT(db->Handle(), counts);
    TRawStatement select(db->Handle(), rawT.Handle(), sql.constData(), counts);
    const auto readRows = [&](const QString& prefix) {
        raw.clear();
        select.SetText(0, prefix.toUtf8());
        select.ForEachRow(rawT.Handle(), [&] {
            raw.push_back({QString::fromUtf8(select.TextColumn(0)), QString::fromUtf8(select.TextColumn(1)),
                           QString::fromUtf8(select.TextColumn(5)), QString::fromUtf8(select.TextColumn(6)),
                           int(select.Column(2)), int(select.Column(3)), int(select.Column(4))});
        });
    };
    const auto search = [&](const QString& prefix) {
        dialog.editFindItemNo->setText(prefix);
        dialog.TimerChangeNoTimer();
    };
    // Before the clock starts: the dialog's rows and the raw side's, value by value.
    for (int k = 0; k < 20; ++k) {
        const QString prefix = Prefix(k);
        search(prefix);
        readRows(prefix);
        if (DialogRows(dialog) != raw || raw.empty()) {
            state.SkipWithError(("the dialog and the raw side read different rows for " + prefix.toStdString()).c_str());
            return;
        }
    }
    rawT.Commit();
    rawT.Start();
    std::printf("%s: the dialog and the raw side read the same rows with the same values\n", where);
    // Each timed run types twenty prefixes, one after the other, as a clerk's searches come.
    constexpr int PerRun = 20;
    std::vector<int> rawCounts(PerRun), shownCounts(PerRun), floorCounts(PerRun);
    const TBenchSide reference{"raw_object_api", [&] { ++round; },
                               [&] {
                                   for (int k = 0; k < PerRun; ++k) {
                                       readRows(Prefix(round * PerRun + k));
                                       rawCounts[size_t(k)] = int(raw.size());
                                   }
                                   rawT.Commit();
                                   rawT.Start();
                               }};
    const TBenchSide floor{"floor_fetch_only", nullptr, [&] {
                               for (int k = 0; k < PerRun; ++k) {
                                   select.SetText(0, Prefix(round * PerRun + k).toUtf8());
                                   floorCounts[size_t(k)] = int(select.ForEachRow(rawT.Handle(), [] {}));
                               }
                               rawT.Commit();
                               rawT.Start();
                           }};
    const TBenchSide measured{"item_search", nullptr, [&] {
                                  for (int k = 0; k < PerRun; ++k) {
                                      typed = Prefix(round * PerRun + k);
                                      search(typed);
                                      shownCounts[size_t(k)] = dialog.qryItem.RecordCount();
                                      same = same && dialog.GetSelectedItemNo() == typed + QStringLiteral("00");
                                  }
                                  same = same && shownCounts == rawCounts && floorCounts == rawCounts;
                                  shown = shownCounts[0];
                              }};
    const std::string what = std::string("item search of a typed prefix over 100,000 items, ") + where;
    RunAlternatingWithFloor(state, what.c_str(), reference, floor, measured, BenchItemRounds);
    if (!same || shown != 100)
        state.SkipWithError("the sides read different rows");
}

void BM_ItemSearchPrefix(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }
void BM_ItemSearchPrefixServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunConfiguration, QStringLiteral("itemsearch.fdb"), UseServer);
}

} // namespace

BENCHMARK(BM_ItemSearchPrefix)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemSearchPrefixServer)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    BenchTakeCheckFlag(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            BenchItemRows = std::max(1000, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            BenchItemRounds = std::max(1, std::atoi(argv[i] + 9));
        else if (std::strcmp(argv[i], "--no-server") == 0)
            UseServer = false;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    return BenchRunSpecified();
}
