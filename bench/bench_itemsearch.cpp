// The item search answering a typed prefix beside a raw indexed select of the same rows, in one
// run: a company of 100,000 items; the dialog (created and opened once, as a clerk has it open)
// searches the number typed into its number box, its pause skipped, and locates the first row;
// the reference selects the same columns of the same rows (the dialog's own condition, the
// number found through its index by the prefix) with the program's statement layer, fetched
// whole into memory. Each timed run searches twenty prefixes, each round other ones. --rows=N items (default 100000),
// --rounds=N timed rounds per side.

#include "BenchMain.h"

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
#include <vector>

namespace {

int BenchItemRows = 100000;
int BenchItemRounds = 8;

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
};

// The prefix of a round: a hundred items each.
QString Prefix(int round)
{
    return QStringLiteral("BRG-%1").arg((round * 7919) % (BenchItemRows / 100), 4, 10, QLatin1Char('0'));
}

void BM_ItemSearchPrefix(benchmark::State& state)
{
    testsupport::TempCompany company;
    auto db = testsupport::OpenCompany(company.Path());
    SeedItems(*db, BenchItemRows);
    TfrmItemSearch dialog(nullptr);
    dialog.Bind(db.get());
    dialog.OpenItems();
    std::vector<RawRow> raw;
    int round = 0, shown = 0;
    bool same = true;
    QString typed;
    const QStringList lines = TfrmItemSearch::DefaultItemLines();
    TIBTransaction rawTr;
    rawTr.SetDefaultDatabase(db.get());
    rawTr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TIBSQL rawQ;
    rawQ.SetDatabase(db.get());
    rawQ.SetTransaction(&rawTr);
    // Each timed run types twenty prefixes, one after the other, as a clerk's searches come.
    constexpr int PerRun = 20;
    std::vector<int> rawCounts(PerRun), shownCounts(PerRun);
    const TBenchSide reference{"raw_indexed_select", [&] { ++round; },
                               [&] {
                                   for (int k = 0; k < PerRun; ++k) {
                                       raw.clear();
                                       if (!rawTr.InTransaction())
                                           rawTr.StartTransaction();
                                       rawQ.Close();
                                       rawQ.SetSQLText(lines[0] + QLatin1Char('\n') + lines[1] + QLatin1Char('\n') + lines[2] +
                                                       QStringLiteral("\nand i.ItemNo starting with ? order by i.ItemNo"));
                                       rawQ.Params(0).SetAsString(Prefix(round * PerRun + k));
                                       rawQ.ExecQuery();
                                       for (; !rawQ.Eof(); rawQ.Next())
                                           raw.push_back({rawQ.Fields(0).AsString(), rawQ.Fields(1).AsString(),
                                                          rawQ.Fields(5).AsString(), rawQ.Fields(6).AsString(),
                                                          rawQ.Fields(2).AsInteger(), rawQ.Fields(3).AsInteger(),
                                                          rawQ.Fields(4).AsInteger()});
                                       rawQ.Close();
                                       rawCounts[size_t(k)] = int(raw.size());
                                   }
                                   rawTr.Commit();
                               }};
    // The floor: the dialog's statement through the endings' index (its WHERE line, the order)
    // run raw, which the dialog needs only when a number holds the word without beginning with
    // it; here every number begins with it, so the dialog reads along the item key instead.
    TIBSQL floorQ;
    floorQ.SetDatabase(db.get());
    floorQ.SetTransaction(&rawTr);
    const TBenchSide floor{"dialog_select_raw", nullptr, [&] {
                               for (int k = 0; k < PerRun; ++k) {
                                   raw.clear();
                                   if (!rawTr.InTransaction())
                                       rawTr.StartTransaction();
                                   floorQ.Close();
                                   floorQ.SetSQLText(lines[0] + QLatin1Char('\n') + TfrmItemSearch::SuffixFromLine() +
                                                     QLatin1Char('\n') + lines[2] + QStringLiteral("\norder by i.ItemNo"));
                                   floorQ.ParamByName(QStringLiteral("SUFFIXWORD")).SetAsString(Prefix(round * PerRun + k));
                                   floorQ.ExecQuery();
                                   for (; !floorQ.Eof(); floorQ.Next())
                                       raw.push_back({floorQ.Fields(0).AsString(), floorQ.Fields(1).AsString(),
                                                      floorQ.Fields(5).AsString(), floorQ.Fields(6).AsString(),
                                                      floorQ.Fields(2).AsInteger(), floorQ.Fields(3).AsInteger(),
                                                      floorQ.Fields(4).AsInteger()});
                                   floorQ.Close();
                               }
                               rawTr.Commit();
                           }};
    const TBenchSide measured{"item_search", nullptr, [&] {
                                  for (int k = 0; k < PerRun; ++k) {
                                      typed = Prefix(round * PerRun + k);
                                      dialog.editFindItemNo->setText(typed);
                                      dialog.TimerChangeNoTimer();
                                      shownCounts[size_t(k)] = dialog.qryItem.RecordCount();
                                      same = same && dialog.GetSelectedItemNo() == typed + QStringLiteral("00");
                                  }
                                  same = same && shownCounts == rawCounts;
                                  shown = shownCounts[0];
                              }};
    RunAlternatingWithFloor(state, "item search of a typed prefix over 100,000 items", reference, floor, measured,
                            BenchItemRounds);
    if (!same || shown != 100)
        state.SkipWithError("the two sides read different rows");
}

} // namespace

BENCHMARK(BM_ItemSearchPrefix)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rows=", 7) == 0)
            BenchItemRows = std::max(1000, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--rounds=", 9) == 0)
            BenchItemRounds = std::max(1, std::atoi(argv[i] + 9));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
