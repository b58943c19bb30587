// Loading a message file: the message component parses a file of N entries into its sorted key
// lists (TLanguage::LoadLanguage with sorted keys), beside the least that work needs by its
// nature: the same lines split into their fields and the keys sorted by std::sort in plain
// vectors. Run at 20,000 and at 200,000 lines: when loading grows in proportion to the file (as
// sorting does, n log n), the ratio to the floor stays about the same at both sizes; an entry-by-entry
// insertion into a sorted list would make the ratio grow tenfold with the file.

#include "BenchMain.h"

#include "ui/NvLanguage.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <algorithm>
#include <random>
#include <vector>

namespace {

// A message component whose file lines are given, and whose parse can be run alone.
class TBenchMessages : public TLanguageResource {
public:
    void Parse() { TLanguage::LoadLanguage(); }
    int Count() const { return int(Keys().size()); }
};

// N entry lines in a shuffled order, with some keys twice, the way a hand-kept file is.
QStringList MakeLines(int n)
{
    QStringList lines;
    lines.reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString key = QStringLiteral("MSG_KEY_%1").arg(i % (n - n / 20), 7, 10, QLatin1Char('0'));
        lines.append(QStringLiteral("!%1;\"English text %2#13second line\";\"Teks Indonesia %2\"").arg(key).arg(i));
    }
    std::mt19937 random(4242);
    std::shuffle(lines.begin(), lines.end(), random);
    return lines;
}

void LoadBeside(benchmark::State& state)
{
    const int n = int(state.range(0));
    const QStringList lines = MakeLines(n);
    TBenchMessages messages;
    std::vector<QString> floorKeys;
    const TBenchSide floor{"split_and_sort",
                           [&] { floorKeys.clear(); },
                           [&] {
                               floorKeys.reserve(std::size_t(lines.size()));
                               for (const QString& line : lines) {
                                   const qsizetype cut = line.indexOf(QLatin1String(";\""));
                                   floorKeys.push_back(line.mid(1, cut - 1));
                                   benchmark::DoNotOptimize(line.mid(cut + 1));
                               }
                               std::sort(floorKeys.begin(), floorKeys.end(), [](const QString& a, const QString& b) {
                                   return a.compare(b, Qt::CaseInsensitive) < 0;
                               });
                           }};
    const TBenchSide load{"message_file_load", [&] { messages.SetLines(lines); }, [&] { messages.Parse(); }};
    const QByteArray what = QStringLiteral("message file of %1 lines").arg(n).toUtf8();
    RunAlternating(state, what.constData(), floor, load, 4);
    if (messages.Count() != n)
        state.SkipWithError("the load lost entries");
}

} // namespace

BENCHMARK(LoadBeside)->Arg(20000)->Arg(200000)->Iterations(1)->Unit(benchmark::kMillisecond);

KESTROVA_BENCHMARK_MAIN();
