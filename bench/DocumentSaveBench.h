#pragma once
// What the benches that save one document after another share: the rows each side adds to the
// document's tables, the check that the module, the raw side and the floor write as many rows,
// the client calls of one document of a side, and the three sides timed in turn document by
// document.
#include "BenchMain.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "support/CompanyFixture.h"

#include <QtCore/QStringList>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

// The rows of each table.
inline std::map<QString, int> TableRowCounts(TIBDatabase& db, std::initializer_list<const char*> tables)
{
    std::map<QString, int> counts;
    testsupport::CompanySession s(db);
    for (const char* table : tables)
        counts[QString::fromLatin1(table)] = SelectInteger(s.Q, QStringLiteral("select count(*) from %1").arg(QLatin1String(table)));
    s.Q.Close();
    s.T.Commit();
    return counts;
}

// The rows each table gained while one ran.
inline std::map<QString, int> TableRowsAdded(TIBDatabase& db, std::initializer_list<const char*> tables, const std::function<void()>& one)
{
    const std::map<QString, int> before = TableRowCounts(db, tables);
    one();
    std::map<QString, int> after = TableRowCounts(db, tables);
    for (auto& [table, n] : after)
        n -= before.at(table);
    return after;
}

// The module's rows per table printed ("one <noun> of each side writes ..."); false, and the
// bench skipped with an error, when the raw side or the floor wrote other counts.
inline bool SidesWriteAlike(benchmark::State& state, const char* where, const char* noun, const std::map<QString, int>& moduleRows,
                            const std::map<QString, int>& rawRows, const std::map<QString, int>& floorRows)
{
    QStringList counts;
    for (const auto& [table, n] : moduleRows)
        counts << QStringLiteral("%1 %2").arg(table).arg(n);
    std::printf("%s: one %s of each side writes %s\n", where, noun, qPrintable(counts.join(QStringLiteral(", "))));
    if (moduleRows != rawRows || moduleRows != floorRows) {
        std::printf("the sides do not write as many rows\n");
        std::fflush(stdout);
        state.SkipWithError("the sides write different rows");
        return false;
    }
    return true;
}

// The client calls of one document of a side, printed; with prepared given and
// KESTROVA_BENCH_CALLS set, the statements prepared are counted there by their text.
inline void PrintClientCalls(TIBDatabase& db, const char* noun, const char* name, const std::function<void()>& one,
                             std::map<QString, int>* prepared = nullptr)
{
    if (prepared && qEnvironmentVariableIsSet("KESTROVA_BENCH_CALLS"))
        db.OnClientCall = [prepared](char kind, const QString& what) {
            if (kind == 'P')
                ++(*prepared)[what.left(90)];
        };
    const TIBDatabase::TCallCounts c0 = db.CallCounts();
    one();
    const TIBDatabase::TCallCounts c1 = db.CallCounts();
    db.OnClientCall = nullptr;
    std::printf("  client calls of one %s, %s: prepares %lld, executions %lld, fetches %lld\n", noun, name,
                (long long)(c1.Prepares - c0.Prepares), (long long)(c1.Executes - c0.Executes), (long long)(c1.Fetches - c0.Fetches));
}

// The raw side, the floor and the module (named moduleName) timed in turn document by document,
// docs of each side per sample.
inline void RunSavesInTurn(benchmark::State& state, const std::string& what, const char* moduleName, const std::function<void()>& raw,
                           const std::function<void()>& floor, const std::function<void()>& module, int rounds, int docs)
{
    TBenchSide rawSide{"raw_inserts", nullptr, nullptr, raw};
    TBenchSide floorSide{"raw_with_rule_reads", nullptr, nullptr, floor};
    TBenchSide moduleSide{moduleName, nullptr, nullptr, module};
    RunAlternatingWithFloor(state, what.c_str(), rawSide, floorSide, moduleSide, rounds, nullptr, nullptr, docs);
}
