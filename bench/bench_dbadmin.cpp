// Company files as a whole. (1) A new company: the program's creation (file, structure from
// Data.SQL, the rows a new company starts with, its default printed-form templates, the
// snapshot) beside isql-fb running Data.SQL on an empty file, once committing where the program
// commits (every 200 statements) and once as isql runs a script (every statement). (2) A company of many ledger rows backed up through the services manager and
// restored by the program's restore, beside gbak run by hand (backup, then restore) on the same
// file; afterwards both restored files are read and must hold the ledger that was backed up.
// Both on this computer (embedded engine). The ledger row count is the option
// --rows=N (default 1,000,000); CI-sized runs pass fewer.

#include "BenchMain.h"

#include "dbadmin/BackupUnit.h"
#include "core/UtilitySQL.h"
#include "dbadmin/DbCreate.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "core/CompanyServices.h"
#include "support/CompanyFixture.h"
#include "templates/TemplatesDM.h"
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <cstring>

namespace {

int LedgerRows = 1000000;

QTemporaryDir& BenchDir()
{
    static QTemporaryDir dir;
    return dir;
}

QString BenchPath(const QString& name)
{
    return BenchDir().path() + QLatin1Char('/') + name;
}

void RunTool(const QString& program, const QStringList& args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), p.readAll().constData());
}

TDBInfo BenchInfo()
{
    TDBInfo info;
    info.ServerUser = QStringLiteral("SYSDBA");
    info.Port = 0;
    return info;
}

void BM_NewCompany(benchmark::State& state)
{
    // As in the program: the new company gets the default printed-form templates.
    SetDefaultTemplatesCreator(&CreateCompanyDefaultTemplates);
    const QString script = QStringLiteral(KESTROVA_DATA_SQL);
    TBenchSide isqlSide{"isql_Data.SQL",
                        [] {
                            QFile::remove(BenchPath(QStringLiteral("isql.fdb")));
                            TIBDatabase db;
                            db.SetDatabaseName(BenchPath(QStringLiteral("isql.fdb")));
                            db.Params() << QStringLiteral("user_name=SYSDBA");
                            db.CreateDatabase(8192, QStringLiteral("UTF8"));
                            db.Close();
                        },
                        [&] {
                            RunTool(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                                                QStringLiteral("-i"), script, BenchPath(QStringLiteral("isql.fdb"))});
                        }};
    // isql as above commits every statement (its AUTODDL); the program commits every 200. The
    // same script cut as the program cuts it, with isql committing where the program commits, is
    // the like-for-like reference; the plain run is printed beside it.
    {
        QStringList lines, statements;
        LoadTextFileLines(lines, script);
        SplitSQLScript(lines, statements);
        QFile out(BenchPath(QStringLiteral("grouped.sql")));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the grouped script");
        QByteArray text = "SET AUTODDL OFF;\nSET TERM ^ ;\n";
        for (int i = 0; i < statements.size(); ++i) {
            const QString upper = statements.at(i).toUpper();
            if (upper.contains(QLatin1String("COMMIT")) || upper.contains(QLatin1String("AUTODDL")))
                continue;
            text += statements.at(i).toUtf8() + "^\n";
            if (i % 200 == 0)
                text += "COMMIT^\n";
        }
        text += "COMMIT^\nSET TERM ; ^\n";
        out.write(text);
    }
    TBenchSide isqlGrouped{"isql_commit_per_200", isqlSide.Setup, [&] {
                               RunTool(QStringLiteral("isql-fb"),
                                       {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-i"),
                                        BenchPath(QStringLiteral("grouped.sql")), BenchPath(QStringLiteral("isql.fdb"))});
                           }};
    TBenchSide programSide{"program",
                           [] { QFile::remove(BenchPath(QStringLiteral("program.gdb"))); },
                           [] {
                               TIBDatabase db;
                               TdbCreate creator;
                               creator.CreateDatabase(&db, BenchPath(QStringLiteral("program.gdb")), false, BenchInfo());
                               db.Close();
                           }};
    // Run 0: isql committing where the program commits; run 1: isql as it runs a script.
    if (state.range(0) == 0)
        RunAlternating(state, "new company from Data.SQL, isql committing where the program commits", isqlGrouped,
                       programSide, 4);
    else
        RunAlternating(state, "new company from Data.SQL, isql as it runs a script (a commit per statement)", isqlSide,
                       programSide, 4);
}

void BM_BackupRestore(benchmark::State& state)
{
    // The company of many ledger rows, made once.
    const QString company = BenchPath(QStringLiteral("ledger.gdb"));
    QFile::remove(company);
    QFile::copy(testsupport::TemplateCompanyPath(), company);
    QFile::setPermissions(company, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        auto db = testsupport::OpenCompany(company);
        TIBTransaction tr;
        tr.SetDefaultDatabase(db.get());
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db.get());
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT) values ('1000', 'Cash', 1, 0)"));
        q.ExecQuery();
        // The block's own variables carry colons: no client-side parameters here.
        q.SetParamCheck(false);
        q.SetSQLText(QStringLiteral(
            "execute block as declare i integer = 0; begin while (i < %1) do begin "
            "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
            "PRIMEAMOUNT, TRANSDESCRIPTION) values (:i / 4, mod(:i, 4), '1000', 2026, mod(:i, 12) + 1, 'JV', 'JV', "
            "dateadd(mod(:i, 365) day to date '2026-01-01'), (mod(:i, 2) * 2 - 1) * 12500.5, 12500.5, "
            "'Ledger row ' || :i); i = i + 1; end end").arg(LedgerRows));
        q.ExecQuery();
        tr.Commit();
    }
    const QString handGbk = BenchPath(QStringLiteral("hand.gbk")), handDb = BenchPath(QStringLiteral("hand.gdb"));
    const QString progGbk = BenchPath(QStringLiteral("program.gbk")), progDb = BenchPath(QStringLiteral("restored.gdb"));
    TBenchSide gbakSide{"gbak_by_hand",
                        [&] {
                            QFile::remove(handGbk);
                            QFile::remove(handDb);
                        },
                        [&] {
                            RunTool(QStringLiteral("gbak"), {QStringLiteral("-b"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), company, handGbk});
                            RunTool(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"), QStringLiteral("SYSDBA"),
                                                             QStringLiteral("-page_size"), QStringLiteral("8192"), handGbk, handDb});
                        }};
    TBenchSide programSide{"program",
                           [&] {
                               QFile::remove(progGbk);
                               QFile::remove(progDb);
                           },
                           [&] {
                               QString error;
                               TdbBackup backup;
                               if (!backup.BackupDatabase(QString(), company, progGbk, QStringLiteral("SYSDBA"), QString(), nullptr, error))
                                   qFatal("backup failed: %s", qPrintable(error));
                               TdbRestore restore;
                               restore.RestoreDatabase(QString(), progDb, progGbk, QStringLiteral("SYSDBA"), QString(), 8192, true, nullptr);
                           }};
    RunAlternating(state, qPrintable(QStringLiteral("backup and restore of %1 ledger rows").arg(LedgerRows)), gbakSide, programSide, 4);
    // Both restored files of the last round hold the ledger as it was backed up.
    const auto ledgerOf = [](const QString& path) {
        auto db = testsupport::OpenCompany(path);
        TIBTransaction tr;
        tr.SetDefaultDatabase(db.get());
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db.get());
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("select count(*), sum(BASEAMOUNT), sum(PRIMEAMOUNT), count(distinct TRANSDESCRIPTION) from GLHIST"));
        q.ExecQuery();
        const QString result = QStringLiteral("%1 rows, totals %2 and %3, %4 descriptions")
                                   .arg(q.Fields(0).AsInteger())
                                   .arg(q.Fields(1).AsString(), q.Fields(2).AsString())
                                   .arg(q.Fields(3).AsInteger());
        q.Close();
        tr.Commit();
        return result;
    };
    const QString original = ledgerOf(company), byHand = ledgerOf(handDb), byProgram = ledgerOf(progDb);
    std::printf("restored ledgers: original %s; gbak %s; program %s\n", qPrintable(original), qPrintable(byHand),
                qPrintable(byProgram));
    std::fflush(stdout);
    if (byProgram != original || byHand != original)
        state.SkipWithError("a restored file does not hold the ledger that was backed up");
}

BENCHMARK(BM_NewCompany)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BackupRestore)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &LedgerRows, 1}});
}
