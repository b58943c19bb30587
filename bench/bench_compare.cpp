// The structure compare of a current company against Data.SQL (attach, read the script,
// extract the database's metadata through the system tables, build the upgrade script,
// detach) beside the server's own tool extracting the same file ("isql-fb -x", attach,
// extract, detach), on one embedded company file in one run; warm-up, alternating rounds,
// medians and the ratio printed. A current company needs no statement: any other count is a
// fault of the compare (or of Data.SQL's form), and the run ends with a non-zero exit.

#include "BenchMain.h"

#include "dbadmin/DBComparerDM.h"
#include "fb/IBDatabase.h"
#include "support/CompanyFixture.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>

namespace {

// The statements the compare found for the current company, -1 when it could not read its
// scripts; whether the comparison was skipped (no isql-fb on this computer).
int StatementsNeeded = -1;
bool Skipped = false;
bool Ran = false; // not when a filter or a listing left the benchmark out

void CompareBeside(benchmark::State& state)
{
    Ran = true;
    testsupport::TempCompany company;
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty()) {
        BenchNotRun(state, "isql-fb not found");
        Skipped = true;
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
    StatementsNeeded = statements;
    if (statements != 0)
        state.SkipWithError("the structure compare found statements for a company made from Data.SQL");
}

} // namespace

BENCHMARK(CompareBeside)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    ConfigureProcessHeap(); // as the program does
    BenchTakeCheckFlag(argc, argv);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const int failed = BenchRunSpecified();
    if (!Ran)
        return failed;
    if (!Skipped && StatementsNeeded < 0) {
        std::fprintf(stderr, "FAILED: the structure compare could not read Data.SQL or the company\n");
        return 1;
    }
    if (!Skipped && StatementsNeeded != 0) {
        std::fprintf(stderr, "FAILED: the structure compare of a current company needs %d statements, 0 expected\n", StatementsNeeded);
        return 1;
    }
    return failed;
}
