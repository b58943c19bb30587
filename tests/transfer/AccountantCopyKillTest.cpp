// The accountant's copy whose making does not end: the program killed (SIGKILL) at random moments
// of a real run (backup, restore, preparation, rename), in a process of its own, many rounds. No
// file ever carries the copy's name unless it is the whole prepared copy; a working file left
// behind is refused by the company dialog as unfinished, or is that whole copy not yet renamed;
// no restore goes on writing after the program is gone; the company still opens.
#include "CutOffFixture.h"
#include "../dbadmin/TableDigest.h"
#include "core/CompanyServices.h"
#include "dbadmin/CreateAccountantCopyDM.h"
#include "dbadmin/IncompleteMark.h"
#include "support/FirebirdServer.h"
#include "support/KilledRun.h"
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QThread>

using namespace cutofftest;

namespace copykill {

const char* const KillCompanyVariable = "KESTROVA_KILL_COMPANY";
const QString CopyName = QStringLiteral("Salinan.GDB");

// Made new at every run: the accountant's password, the copy's ID (the time it was made) and the
// time in the rows the preparation changes.
const QStringList VolatileColumns{QStringLiteral("USERS.USERPASSWORD"), QStringLiteral("COMPANY.ACCOUNTANTCOPYID"),
                                  QStringLiteral("AUDIT.MODIDATE"), QStringLiteral("TRANSHISTORY.HISTORYDATE")};

QMap<QString, dbadmintest::TableDigest> DigestOf(const QString& path)
{
    auto db = testsupport::OpenCompany(path);
    return dbadmintest::DigestTables(*db, VolatileColumns);
}

QStringList FilesOf(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.GDB")}, QDir::Files, QDir::Name);
}

class AccountantCopyKillTest : public CutOffBooksTest {};


// The work of a child of the kill rounds: the copy of the company, divided at June 2026.
void MakeTheCopy(const QString& company, const TDBInfo& info)
{
    GetDBInfo() = info;
    auto db = testsupport::OpenCompany(company);
    TdmCreateAccountantCopy copy(nullptr, db.get());
    copy.FileName = CopyName;
    copy.DividedMonth = 6;
    copy.DividedYear = 2026;
    QString failure;
    copy.OnShowMessageDBResult = [&failure](QObject*, const QString& message) { failure = message; };
    // The restore and the preparation are parts of the run: the parent times kills from their start.
    copy.OnStep = [](const QString& step) {
        if (step == QLatin1String("restore") || step == QLatin1String("prepare"))
            testsupport::SayKillableWorkBegins(step);
    };
    testsupport::SayKillableWorkBegins();
    EXPECT_TRUE(copy.CreateCopy()) << failure.toStdString();
}

// The child of the kill rounds: the copy of the company the parent names, on this computer.
TEST(AccountantCopyKillChild, DISABLED_MakesTheCopy)
{
    const QString company = qEnvironmentVariable(KillCompanyVariable);
    if (company.isEmpty())
        GTEST_SKIP() << "run by AccountantCopyKillTest only";
    MakeTheCopy(company, LocalInfo(company));
}

// The same over a server: the parent names the company as "localhost/port:path".
TEST(AccountantCopyKillChild, DISABLED_MakesTheCopyOverAServer)
{
    const QString company = qEnvironmentVariable(KillCompanyVariable);
    if (company.isEmpty())
        GTEST_SKIP() << "run by AccountantCopyKillTest only";
    TDBInfo info = LocalInfo(company);
    info.IsLocal = false;
    info.ServerName = company.section(QLatin1Char(':'), 0, 0);
    info.ServerPassword = testsupport::StoredServerPassword(testsupport::TestFirebirdServer::SysdbaPassword());
    MakeTheCopy(company, info);
}

TEST_F(AccountantCopyKillTest, AKilledRunLeavesNoCopyUnderItsNameUnlessWholeAndNothingThatOpensHalfMade)
{
    Books();
    Exec(OldPath, {QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('HO', 'Pusat', 1)")});
    const QString seeded = Company.FileInFolder(QStringLiteral("seeded.fdb"));
    ASSERT_TRUE(QFile::copy(OldPath, seeded));
    int rounds = 0;
    const auto round = [&](qint64 killAt, QString& folder, const QString& stage) {
        folder = Company.FileInFolder(QStringLiteral("round%1").arg(++rounds));
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(QFile::copy(seeded, folder + QStringLiteral("/company.fdb")));
        return testsupport::RunChild(QStringLiteral("AccountantCopyKillChild.DISABLED_MakesTheCopy"),
                                     {{QString::fromLatin1(KillCompanyVariable), folder + QStringLiteral("/company.fdb")}}, killAt, stage);
    };

    // Two runs left to their end: how long a run takes, and how long from the preparation on.
    QString wholeFolder, preparedFolder;
    const testsupport::TChildRun whole = round(-1, wholeFolder, QString());
    ASSERT_TRUE(whole.Finished && whole.ExitCode == 0) << whole.Output.toStdString();
    const testsupport::TChildRun prepared = round(-1, preparedFolder, QStringLiteral("prepare"));
    ASSERT_TRUE(prepared.Began && prepared.Finished && prepared.ExitCode == 0) << prepared.Output.toStdString();
    ASSERT_EQ(FilesOf(wholeFolder), QStringList{CopyName});
    const auto wholeDigest = DigestOf(wholeFolder + QLatin1Char('/') + CopyName);
    const auto differs = [&](const QString& path) { return dbadmintest::DigestDifference(DigestOf(path), wholeDigest); };
    ASSERT_EQ(testsupport::JudgeLeftFile(wholeFolder + QLatin1Char('/') + CopyName, differs).Kind, QStringLiteral("whole"));

    const quint32 seed = QRandomGenerator::system()->generate();
    QList<std::pair<QString, qint64>> moments;
    for (const qint64 at : testsupport::KillMoments(5, whole.WorkMs, seed))
        moments.append({QString(), at});
    for (const qint64 at : testsupport::KillMoments(5, prepared.WorkMs, seed + 1).mid(1))
        moments.append({QStringLiteral("prepare"), at});
    QMap<QString, int> kinds;
    for (const auto& [stage, at] : moments) {
        SCOPED_TRACE(QStringLiteral("seed %1, killed %2 ms after the %3 of a run of %4 ms (%5 ms from its preparation)")
                         .arg(seed)
                         .arg(at)
                         .arg(stage.isEmpty() ? QStringLiteral("start") : stage)
                         .arg(whole.WorkMs)
                         .arg(prepared.WorkMs)
                         .toStdString());
        QString folder;
        const testsupport::TChildRun run = round(at, folder, stage);
        ASSERT_TRUE(run.Began) << run.Output.toStdString();
        // The backup tool ends with the program: nothing writes in the folder any more.
        QStringList holders;
        for (int i = 0; i < 50 && !(holders = testsupport::ProcessesHoldingFilesIn(folder)).isEmpty(); ++i)
            QThread::msleep(100);
        EXPECT_EQ(holders, QStringList());
        for (const QString& name : FilesOf(folder)) {
            if (name == QLatin1String("company.fdb"))
                continue;
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(name == CopyName || name.startsWith(QLatin1String("AC_WORK_")));
            const testsupport::TLeftFile left = testsupport::JudgeLeftFile(folder + QLatin1Char('/') + name, differs);
            EXPECT_EQ(left.Fault, QString());
            if (name == CopyName)
                EXPECT_EQ(left.Kind, QStringLiteral("whole"));
            ++kinds[(name == CopyName ? QStringLiteral("copy ") : QStringLiteral("working ")) + left.Kind];
        }
        // The company itself opens; at most it still says a copy was handed out, which cancelling
        // the accountant's copy takes away.
        EXPECT_TRUE(testsupport::OpenThroughProgram(folder + QStringLiteral("/company.fdb")).Opened);
    }
    RecordProperty("kinds", testsupport::Tally(kinds).toStdString());
}

// Over a server the restore runs inside the server under the copy's own name, and goes on to its
// end when the program is killed during it: nothing of the program is left to mark what it
// restores. Whatever stands under the copy's name afterwards is refused as unfinished or is the
// prepared copy; the company itself still opens.
TEST_F(AccountantCopyKillTest, OverAServerACopyKilledDuringItsRestoreLeavesNothingThatOpensUnprepared)
{
    Books();
    Exec(OldPath, {QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('HO', 'Pusat', 1)")});
    testsupport::TestFirebirdServer server;
    server.Start();
    const QString serverName = QStringLiteral("localhost/%1").arg(server.Port());
    const auto remote = [&](const QString& folder, const QString& file) -> QString {
        return serverName + QLatin1Char(':') + folder + QLatin1Char('/') + file;
    };
    int rounds = 0;
    const auto round = [&](qint64 killAt, QString& folder) {
        const QString name = QStringLiteral("round%1").arg(++rounds);
        folder = server.DataFolder() + QLatin1Char('/') + name;
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(QFile::copy(OldPath, folder + QStringLiteral("/company.fdb")));
        const testsupport::TChildRun run =
            testsupport::RunChild(QStringLiteral("AccountantCopyKillChild.DISABLED_MakesTheCopyOverAServer"),
                                  {{QString::fromLatin1(KillCompanyVariable), server.DatabaseName(name + QStringLiteral("/company.fdb"))}},
                                  killAt, QStringLiteral("restore"));
        // The server goes on with what the program started: its end is awaited. A restore lets
        // go of its file for a moment before it opens it again to bring it online; one that the
        // server broke off leaves it shut down for good.
        QElapsedTimer shut;
        for (;;) {
            EXPECT_EQ(server.WaitUntilNoFileInUse(folder), QStringList());
            if (!QFileInfo::exists(folder + QLatin1Char('/') + CopyName)
                || testsupport::AttachesAsDatabase(remote(folder, CopyName)))
                break;
            if (!shut.isValid())
                shut.start();
            else if (shut.elapsed() > 1500)
                break;
            QThread::msleep(100);
        }
        return run;
    };

    // A run left to its end: the prepared copy, and how long the run takes from its restore on.
    QString wholeFolder;
    const testsupport::TChildRun whole = round(-1, wholeFolder);
    ASSERT_TRUE(whole.Began && whole.Finished && whole.ExitCode == 0) << whole.Output.toStdString();
    const auto wholeDigest = DigestOf(remote(wholeFolder, CopyName));
    const auto differs = [&](const QString& path) { return dbadmintest::DigestDifference(DigestOf(path), wholeDigest); };
    ASSERT_EQ(testsupport::JudgeLeftFile(remote(wholeFolder, CopyName), differs).Kind, QStringLiteral("whole"));

    // The kills land in the restore, which is most of that time.
    const quint32 seed = QRandomGenerator::system()->generate();
    QRandomGenerator random(seed);
    QMap<QString, int> kinds;
    for (int i = 0; i < 4; ++i) {
        const qint64 at = whole.WorkMs * (10 + 20 * i + qint64(random.bounded(20))) / 100;
        SCOPED_TRACE(QStringLiteral("seed %1, killed %2 ms after the restore began, of %3 ms to the run's end").arg(seed).arg(at).arg(whole.WorkMs).toStdString());
        QString folder;
        const testsupport::TChildRun run = round(at, folder);
        ASSERT_TRUE(run.Began) << run.Output.toStdString();
        for (const QString& name : FilesOf(folder)) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(name, CopyName);
            const testsupport::TLeftFile left = testsupport::JudgeLeftFile(remote(folder, name), differs);
            EXPECT_EQ(left.Fault, QString());
            // Refused as unfinished (the restore went on to its end), by the engine (a restore the
            // server broke off leaves its file shut down), or the prepared copy.
            EXPECT_TRUE(left.Kind == QLatin1String("unfinished") || left.Kind == QLatin1String("no database")
                        || left.Kind == QLatin1String("whole"))
                << left.Kind.toStdString();
            ++kinds[left.Kind];
        }
        EXPECT_TRUE(testsupport::OpenThroughProgram(remote(folder, QStringLiteral("company.fdb"))).Opened);
    }
    RecordProperty("kinds", testsupport::Tally(kinds).toStdString());
}

// The same making followed step by step in this process: the working file is marked unfinished
// when its preparation begins (the company's users and numbers still in it) and no longer once the
// preparation is committed; the copy takes its name whole.
TEST_F(AccountantCopyKillTest, TheWorkingFileIsMarkedUnfinishedFromTheRestoresEndToThePreparationsCommit)
{
    Books();
    const TDBInfo before = GetDBInfo();
    GetDBInfo() = LocalInfo(OldPath);
    const QString folder = QFileInfo(OldPath).path();
    const QString mark = QStringLiteral("select count(*) from UPGRADE where OBJECTNAME = '%1' and STATUS <> 0")
                             .arg(QString::fromLatin1(MoveDataIncompleteMark));
    QStringList seen;
    {
        auto db = testsupport::OpenCompany(OldPath);
        TdmCreateAccountantCopy copy(nullptr, db.get());
        copy.FileName = CopyName;
        copy.DividedMonth = 6;
        copy.DividedYear = 2026;
        copy.OnStep = [&](const QString& step) {
            if (step != QLatin1String("prepare") && step != QLatin1String("rename"))
                return;
            const QStringList work = QDir(folder).entryList({QStringLiteral("AC_WORK_*.GDB")}, QDir::Files);
            seen << step + QLatin1Char('=') + (work.size() == 1 ? Scalar(folder + QLatin1Char('/') + work.first(), mark) : work.join(u','));
        };
        EXPECT_TRUE(copy.CreateCopy());
    }
    GetDBInfo() = before;
    EXPECT_EQ(seen, (QStringList{QStringLiteral("prepare=1"), QStringLiteral("rename=0")}));
    EXPECT_EQ(Scalar(folder + QLatin1Char('/') + CopyName, mark), QStringLiteral("0"));
    EXPECT_TRUE(testsupport::OpenThroughProgram(folder + QLatin1Char('/') + CopyName).Opened);
}

} // namespace copykill
