// A branch's file whose making does not end: the program killed (SIGKILL) at random moments of a
// real run, in a process of its own, many rounds. No file ever carries the branch's name unless
// it is the whole branch a run that was not killed makes; the working file a kill leaves behind
// is refused by the company dialog as unfinished (or is no company at all), or is that whole
// branch not yet renamed.
#include "CutOffFixture.h"
#include "../dbadmin/TableDigest.h"
#include "core/CompanyServices.h"
#include "support/KilledRun.h"
#include "transfer/NewBranch.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>

using namespace cutofftest;

namespace branchkill {

const char* const KillCompanyVariable = "KESTROVA_KILL_COMPANY";
const QString BranchName = QStringLiteral("Cabang.GDB");

// The branch code is a new one at every run; the audit rows carry the time of the run.
const QStringList VolatileColumns{QStringLiteral("BRANCHCODES.BRANCHCODE"), QStringLiteral("AUDIT.MODIDATE")};

QMap<QString, dbadmintest::TableDigest> DigestOf(const QString& path)
{
    auto db = testsupport::OpenCompany(path);
    return dbadmintest::DigestTables(*db, VolatileColumns);
}

QStringList FilesOf(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.GDB")}, QDir::Files, QDir::Name);
}

class NewBranchKillTest : public CutOffBooksTest {};


// The child of the kill rounds: the branch made from the company the parent names, customers and
// vendors ticked.
TEST(NewBranchKillChild, DISABLED_MakesTheBranch)
{
    const QString company = qEnvironmentVariable(KillCompanyVariable);
    if (company.isEmpty())
        GTEST_SKIP() << "run by NewBranchKillTest only";
    GetDBInfo() = LocalInfo(company);
    auto db = testsupport::OpenCompany(company);
    TNewBranchFile file(db.get(), LocalInfo(company));
    file.ImportCustomers = true;
    file.ImportVendors = true;
    testsupport::SayKillableWorkBegins();
    EXPECT_EQ(file.Create(BranchName), QFileInfo(company).path() + QLatin1Char('/') + BranchName);
}

TEST_F(NewBranchKillTest, AKilledRunLeavesNoBranchUnderItsNameUnlessWholeAndItsWorkingFileIsRefused)
{
    Books();
    Stock();
    Exec(OldPath, {QStringLiteral("insert into BRANCHCODES (BRANCHCODEID, BRANCHCODE, BRANCHNAME, ISNATIVE) values (7, 'HO', 'Pusat', 1)")});
    const QString seeded = Company.FileInFolder(QStringLiteral("seeded.fdb"));
    ASSERT_TRUE(QFile::copy(OldPath, seeded));
    // Each round in a folder of its own, all kept to the end.
    int rounds = 0;
    const auto round = [&](qint64 killAt, QString& folder) {
        folder = Company.FileInFolder(QStringLiteral("round%1").arg(++rounds));
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(QFile::copy(seeded, folder + QStringLiteral("/company.fdb")));
        return testsupport::RunChild(QStringLiteral("NewBranchKillChild.DISABLED_MakesTheBranch"),
                                     {{QString::fromLatin1(KillCompanyVariable), folder + QStringLiteral("/company.fdb")}}, killAt);
    };

    QString wholeFolder;
    const testsupport::TChildRun whole = round(-1, wholeFolder);
    ASSERT_TRUE(whole.Finished && whole.ExitCode == 0) << whole.Output.toStdString();
    ASSERT_EQ(FilesOf(wholeFolder), QStringList{BranchName});
    const auto wholeDigest = DigestOf(wholeFolder + QLatin1Char('/') + BranchName);
    const auto differs = [&](const QString& path) { return dbadmintest::DigestDifference(DigestOf(path), wholeDigest); };
    ASSERT_EQ(testsupport::JudgeLeftFile(wholeFolder + QLatin1Char('/') + BranchName, differs).Kind, QStringLiteral("whole"));

    const quint32 seed = QRandomGenerator::system()->generate();
    QMap<QString, int> kinds;
    for (const qint64 at : testsupport::KillMoments(8, whole.WorkMs, seed)) {
        SCOPED_TRACE(QStringLiteral("seed %1, killed %2 ms into a run of %3 ms").arg(seed).arg(at).arg(whole.WorkMs).toStdString());
        QString folder;
        const testsupport::TChildRun run = round(at, folder);
        ASSERT_TRUE(run.Began) << run.Output.toStdString();
        // The branch's name, and the working file a kill left.
        for (const QString& name : FilesOf(folder)) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_TRUE(name == BranchName || name.startsWith(QLatin1String("NB_WORK_")));
            const testsupport::TLeftFile left = testsupport::JudgeLeftFile(folder + QLatin1Char('/') + name, differs);
            EXPECT_EQ(left.Fault, QString());
            if (name == BranchName)
                EXPECT_EQ(left.Kind, QStringLiteral("whole"));
            ++kinds[(name == BranchName ? QStringLiteral("branch ") : QStringLiteral("working ")) + left.Kind];
        }
        EXPECT_TRUE(testsupport::OpenThroughProgram(folder + QStringLiteral("/company.fdb")).Opened);
    }
    EXPECT_GT(kinds.value(QStringLiteral("working unfinished")), 0) << testsupport::Tally(kinds).toStdString();
    RecordProperty("kinds", testsupport::Tally(kinds).toStdString());
}

} // namespace branchkill
