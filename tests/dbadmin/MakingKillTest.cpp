// A company file made in stages whose making does not end: the program killed (SIGKILL) at random
// moments of a real run, in a process of its own, many rounds. The data move into a new file (the
// repair's last resort, a branch's first stage) and the making of a new company: the file a kill
// leaves is not there, is refused by the company dialog as unfinished (or is no company at all,
// or no database), or is the whole file a run that was not killed makes; never a part of one
// that opens.
#include "DbAdminFixture.h"
#include "TableDigest.h"
#include "dbadmin/DbCreate.h"
#include "dbadmin/MoveDataDM.h"
#include "support/CompanyFixture.h"
#include "support/KilledRun.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

using namespace dbadmintest;

namespace makingkill {

const char* const KillSourceVariable = "KESTROVA_KILL_SOURCE";
const char* const KillTargetVariable = "KESTROVA_KILL_TARGET";

// A new company's own: its branch code and the supervisor's salted hash are new at every making,
// and its dates are the day's.
const QStringList VolatileColumns{QStringLiteral("BRANCHCODES.BRANCHCODE"), QStringLiteral("USERS.USERPASSWORD"),
                                  QStringLiteral("COMPANY.TAXDATE"), QStringLiteral("AUDIT.MODIDATE"),
                                  QStringLiteral("TRANSHISTORY.HISTORYDATE"), QStringLiteral("TRANSHISTORY.CREATEDTIME")};

QMap<QString, TableDigest> DigestOf(const QString& path)
{
    auto db = testsupport::OpenCompany(path);
    return DigestTables(*db, VolatileColumns);
}

// Rounds of a child killed at random moments of the run a first round (not killed) times; each
// round's file judged against that first round's.
class MakingKillTest : public ::testing::Test {
protected:
    QString Folder(int round) const { return FDir.path() + QStringLiteral("/round%1").arg(round); }
    // prepare: what a round's folder needs before the child runs; target: the file made.
    void KillRounds(const QString& child, const QString& targetName, int rounds, const std::function<void(const QString& folder)>& prepare)
    {
        int n = 0;
        const auto round = [&](qint64 killAt) {
            const QString folder = Folder(++n);
            EXPECT_TRUE(QDir().mkpath(folder));
            if (prepare)
                prepare(folder);
            return testsupport::RunChild(child,
                                         {{QString::fromLatin1(KillSourceVariable), folder + QStringLiteral("/source.gdb")},
                                          {QString::fromLatin1(KillTargetVariable), folder + QLatin1Char('/') + targetName}},
                                         killAt);
        };
        const testsupport::TChildRun whole = round(-1);
        ASSERT_TRUE(whole.Finished && whole.ExitCode == 0) << whole.Output.toStdString();
        const auto wholeDigest = DigestOf(Folder(1) + QLatin1Char('/') + targetName);
        const auto differs = [&](const QString& path) { return DigestDifference(DigestOf(path), wholeDigest); };
        ASSERT_EQ(testsupport::JudgeLeftFile(Folder(1) + QLatin1Char('/') + targetName, differs).Kind, QStringLiteral("whole"));

        const quint32 seed = QRandomGenerator::system()->generate();
        for (const qint64 at : testsupport::KillMoments(rounds, whole.WorkMs, seed)) {
            SCOPED_TRACE(QStringLiteral("seed %1, killed %2 ms into a run of %3 ms").arg(seed).arg(at).arg(whole.WorkMs).toStdString());
            const testsupport::TChildRun run = round(at);
            ASSERT_TRUE(run.Began) << run.Output.toStdString();
            const testsupport::TLeftFile left = testsupport::JudgeLeftFile(Folder(n) + QLatin1Char('/') + targetName, differs);
            EXPECT_EQ(left.Fault, QString());
            ++Kinds[left.Kind];
        }
        RecordProperty("kinds", testsupport::Tally(Kinds).toStdString());
    }
    QTemporaryDir FDir;
    QMap<QString, int> Kinds;
};


// The children of the kill rounds.
TEST(MakingKillChild, DISABLED_MovesIntoANewFile)
{
    const QString source = qEnvironmentVariable(KillSourceVariable), target = qEnvironmentVariable(KillTargetVariable);
    if (source.isEmpty())
        GTEST_SKIP() << "run by MakingKillTest only";
    TMoveDataUnit unit;
    unit.TargetPath = target;
    unit.ConnectionData = LocalInfo();
    unit.SourceName = source;
    const QString log = QFileInfo(target).path() + QStringLiteral("/Import.err");
    struct TLogBeside : TdmMoveData {
        QString Log;
        QString GetErrorLogName() override { return Log; }
    };
    unit.MakeMover = [log] {
        auto m = std::make_unique<TLogBeside>();
        m->Log = log;
        return m;
    };
    testsupport::SayKillableWorkBegins();
    EXPECT_TRUE(unit.Execute());
}

TEST(MakingKillChild, DISABLED_MakesANewCompany)
{
    const QString target = qEnvironmentVariable(KillTargetVariable);
    if (target.isEmpty())
        GTEST_SKIP() << "run by MakingKillTest only";
    TIBDatabase db;
    TdbCreate creator;
    testsupport::SayKillableWorkBegins();
    EXPECT_TRUE(creator.CreateDatabase(&db, target, false, LocalInfo()));
    db.Close();
}

TEST_F(MakingKillTest, AMoveIntoANewFileKilledAnywhereLeavesNoFileThatOpensUnlessItIsWhole)
{
    // A company with rows in the tables the move takes in several steps.
    const QString source = FDir.path() + QStringLiteral("/source.gdb");
    {
        TIBDatabase db;
        TdbCreate creator;
        ASSERT_TRUE(creator.CreateDatabase(&db, source, false, LocalInfo()));
        QStringList rows;
        for (int i = 1; i <= 400; ++i)
            rows << QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, FIRSTPARENTACCOUNT) values "
                                   "('%1', 'Akun %1', 7, 0, '%1')")
                        .arg(100000 + i);
        for (int i = 1; i <= 400; ++i)
            rows << QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('B%1', 'Barang %1', 0)").arg(i);
        ExecOn(db, rows);
        db.Close();
    }
    KillRounds(QStringLiteral("MakingKillChild.DISABLED_MovesIntoANewFile"), QStringLiteral("moved.gdb"), 10,
               [&](const QString& folder) { EXPECT_TRUE(QFile::copy(source, folder + QStringLiteral("/source.gdb"))); });
    EXPECT_GT(Kinds.value(QStringLiteral("unfinished")), 0) << testsupport::Tally(Kinds).toStdString();
}

TEST_F(MakingKillTest, ANewCompanyKilledWhileItIsMadeLeavesNoFileThatOpensUnlessItIsWhole)
{
    KillRounds(QStringLiteral("MakingKillChild.DISABLED_MakesANewCompany"), QStringLiteral("baru.gdb"), 10, {});
    EXPECT_GT(Kinds.value(QStringLiteral("unfinished")), 0) << testsupport::Tally(Kinds).toStdString();
}

} // namespace makingkill
