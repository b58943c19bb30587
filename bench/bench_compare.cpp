// The structure compare of a current company against Data.SQL (attach, read the script,
// extract the database's metadata through the system tables, build the upgrade script,
// detach) beside the server's own tool extracting the same file ("isql-fb -x", attach,
// extract, detach), on one embedded company file in one run; warm-up, alternating rounds,
// medians and the ratio printed.

#include "BenchMain.h"

#include "dbadmin/DBComparerDM.h"
#include "fb/IBDatabase.h"
#include "support/CompanyFixture.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace {

void CompareBeside(benchmark::State& state)
{
    testsupport::TempCompany company;
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty()) {
        state.SkipWithError("isql-fb not found");
        return;
    }
    int statements = -1;
    qint64 extracted = 0;
    const TBenchSide tool{"isql_x", {}, [&] {
                              QProcess p;
                              p.start(isql, {QStringLiteral("-x"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), company.Path()});
                              p.waitForFinished(-1);
                              extracted = p.readAllStandardOutput().size();
                          }};
    const TBenchSide compare{"compare", {}, [&] {
                                 auto db = testsupport::OpenCompany(company.Path());
                                 TdmComparer comparer(nullptr, db.get());
                                 comparer.SetScriptFile(QStringLiteral(KESTROVA_DATA_SQL));
                                 if (comparer.LoadScripts())
                                     statements = int(comparer.BuildUpgradeScript().size());
                                 db->Close();
                             }};
    RunAlternating(state, "Structure compare of a current company", tool, compare);
    std::printf("  statements needed: %d (0 expected), isql-fb -x wrote %lld bytes\n", statements, static_cast<long long>(extracted));
}

} // namespace

BENCHMARK(CompareBeside)->Iterations(1)->Unit(benchmark::kMillisecond);

KESTROVA_BENCHMARK_MAIN();
