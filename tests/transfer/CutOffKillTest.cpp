// A cut-off that does not end: the program killed (SIGKILL) at random moments of a real run, in a
// process of its own, many rounds. Whatever moment the kill lands on, the new file it leaves is
// either not there, refused by the company dialog as a file whose making did not finish (or no
// company at all), or the whole new company a run that was not killed makes; never a part of
// one that opens. The old company opens as before. Beside it, a run followed stage by stage: the
// new file carries the mark from its first stage to the run's last step, and a run that ends
// with documents it could not carry keeps it.
#include "CutOffFixture.h"
#include "../dbadmin/TableDigest.h"
#include "dbadmin/IncompleteMark.h"
#include "support/KilledRun.h"
#include "transfer/CutOffUnit.h"
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRandomGenerator>
#include <QtCore/QDir>

using namespace cutofftest;

namespace cutoffkill {

const QDate CutOffDate(2026, 6, 30);
const char* const KillOldVariable = "KESTROVA_KILL_OLD";

// Columns a run writes with the time it runs at.
const QStringList VolatileColumns{QStringLiteral("TRANSHISTORY.HISTORYDATE"), QStringLiteral("TRANSHISTORY.CREATEDTIME"),
                                  QStringLiteral("AUDIT.MODIDATE")};

QString MarkOf(const QString& path)
{
    return Scalar(path, QStringLiteral("select count(*) from UPGRADE where OBJECTNAME = '%1' and STATUS <> 0")
                            .arg(QString::fromLatin1(MoveDataIncompleteMark)));
}

QMap<QString, dbadmintest::TableDigest> DigestOf(const QString& path)
{
    auto db = testsupport::OpenCompany(path);
    return dbadmintest::DigestTables(*db, VolatileColumns);
}

class CutOffKillTest : public CutOffBooksTest {
protected:
    std::unique_ptr<TCutOff> Driver(const QString& old)
    {
        auto driver = std::make_unique<TCutOff>(old, nullptr, 1, LocalInfo(old));
        driver->GetErrorLog().SetFolder(QFileInfo(old).path() + QLatin1Char('/'));
        driver->SetCutOffDate(CutOffDate);
        driver->LoadCostingMethod();
        driver->SetNewDatabaseName(driver->NewDatabaseNameFor(QStringLiteral("company1.fdb")));
        return driver;
    }
};


// The child of the kill rounds: the whole run on the company the parent names, as the wizard runs it.
TEST(CutOffKillChild, DISABLED_RunsTheCutOff)
{
    const QString old = qEnvironmentVariable(KillOldVariable);
    if (old.isEmpty())
        GTEST_SKIP() << "run by CutOffKillTest only";
    TCutOff driver(old, nullptr, 1, LocalInfo(old));
    driver.GetErrorLog().SetFolder(QFileInfo(old).path() + QLatin1Char('/'));
    driver.SetCutOffDate(CutOffDate);
    driver.LoadCostingMethod();
    driver.SetNewDatabaseName(driver.NewDatabaseNameFor(QStringLiteral("company1.fdb")));
    testsupport::SayKillableWorkBegins();
    ASSERT_TRUE(driver.Run(nullptr));
    EXPECT_TRUE(driver.Succeeded()) << driver.GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(CutOffKillTest, ARunKilledAnywhereLeavesNoNewFileThatOpensUnlessItIsWhole)
{
    Books();
    Stock();
    SalesBooks();
    // Every round cuts a copy of the company as it stands now.
    const QString seeded = Company.FileInFolder(QStringLiteral("seeded.fdb"));
    ASSERT_TRUE(QFile::copy(OldPath, seeded));
    // Each round in a folder of its own, all kept to the end (no file of a round takes the place
    // of one a killed run had open).
    int rounds = 0;
    const auto round = [&](qint64 killAt, QString& folder) {
        folder = Company.FileInFolder(QStringLiteral("round%1").arg(++rounds));
        EXPECT_TRUE(QDir().mkpath(folder));
        const QString old = folder + QStringLiteral("/company.fdb");
        EXPECT_TRUE(QFile::copy(seeded, old));
        return testsupport::RunChild(QStringLiteral("CutOffKillChild.DISABLED_RunsTheCutOff"),
                                     {{QString::fromLatin1(KillOldVariable), old}}, killAt);
    };

    // A run left to its end: the whole new company, and how long a run takes.
    QString wholeFolder;
    const testsupport::TChildRun whole = round(-1, wholeFolder);
    ASSERT_TRUE(whole.Finished && whole.ExitCode == 0) << whole.Output.toStdString();
    const QString wholeFile = wholeFolder + QStringLiteral("/company1.fdb");
    ASSERT_EQ(MarkOf(wholeFile), QStringLiteral("0"));
    const auto wholeDigest = DigestOf(wholeFile);
    const QStringList balances = Balances(seeded, CutOffDate);
    ASSERT_EQ(Balances(wholeFolder + QStringLiteral("/company.fdb"), CutOffDate), balances);

    const quint32 seed = QRandomGenerator::system()->generate();
    QMap<QString, int> kinds;
    for (const qint64 at : testsupport::KillMoments(9, whole.WorkMs, seed)) {
        SCOPED_TRACE(QStringLiteral("seed %1, killed %2 ms into a run of %3 ms").arg(seed).arg(at).arg(whole.WorkMs).toStdString());
        QString folder;
        const testsupport::TChildRun run = round(at, folder);
        ASSERT_TRUE(run.Began) << run.Output.toStdString();
        const testsupport::TLeftFile left = testsupport::JudgeLeftFile(folder + QStringLiteral("/company1.fdb"), [&](const QString& path) {
            return dbadmintest::DigestDifference(DigestOf(path), wholeDigest);
        });
        EXPECT_EQ(left.Fault, QString());
        ++kinds[left.Kind.isEmpty() ? QStringLiteral("fault") : left.Kind];
        // The old company opens as it did, whatever the run did to it before the kill.
        const testsupport::TOpening old = testsupport::OpenThroughProgram(folder + QStringLiteral("/company.fdb"));
        EXPECT_TRUE(old.Opened) << old.Refusal.toStdString();
        EXPECT_EQ(Balances(folder + QStringLiteral("/company.fdb"), CutOffDate), balances);
    }
    // The rounds landed in the making, not only before or after it.
    EXPECT_GT(kinds.value(QStringLiteral("unfinished")), 0) << testsupport::Tally(kinds).toStdString();
    RecordProperty("kinds", testsupport::Tally(kinds).toStdString());
}

// The same run followed stage by stage in this process: the new file carries the mark from the
// first stage after its creation up to the run's last step, and not after it.
TEST_F(CutOffKillTest, TheNewFileIsMarkedUnfinishedFromItsCreationToTheRunsLastStep)
{
    Books();
    auto driver = Driver(OldPath);
    QStringList unmarked;
    int stages = 0;
    driver->BeforeStage = [&](const QString& stage) {
        ++stages;
        if (MarkOf(NewPath) != QLatin1String("1"))
            unmarked << stage;
    };
    ASSERT_TRUE(driver->Run(nullptr));
    ASSERT_TRUE(driver->Succeeded()) << driver->GetErrorLog().Errors.join(QLatin1Char('\n')).toStdString();
    driver.reset();
    EXPECT_GT(stages, 40);
    EXPECT_EQ(unmarked, QStringList());
    EXPECT_EQ(MarkOf(NewPath), QStringLiteral("0"));
    EXPECT_TRUE(testsupport::OpenThroughProgram(NewPath).Opened);
}

// A run that ends with a document it could not carry (a customer whose card is refused) keeps the
// mark without the wizard asking: the file is no whole company until the clerk decides on it.
TEST_F(CutOffKillTest, ARunEndingWithErrorsLeavesItsFileMarkedUnfinished)
{
    Books();
    // The card refuses a customer without a type: the customer's balance is not carried.
    Exec(OldPath, {QStringLiteral("update PERSONDATA set CUSTOMERTYPEID = null where ID = %1").arg(ledgertest::Customer),
                   QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, GLYEAR, GLPERIOD, BASEAMOUNT, "
                                  "PRIMEAMOUNT, PERSONID) values (9001, 0, '%1', '2026-02-01', 2026, 2, 500, 500, %2)")
                       .arg(QLatin1String(ledgertest::Accounts::Receivable))
                       .arg(ledgertest::Customer),
                   QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, GLYEAR, GLPERIOD, BASEAMOUNT, "
                                  "PRIMEAMOUNT) values (9001, 1, '%1', '2026-02-01', 2026, 2, -500, -500)")
                       .arg(QLatin1String(ledgertest::Accounts::Sales))});
    auto driver = Driver(OldPath);
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_FALSE(driver->Succeeded());
    driver.reset();
    EXPECT_EQ(MarkOf(NewPath), QStringLiteral("1"));
    EXPECT_EQ(testsupport::OpenThroughProgram(NewPath).Refusal, IncompleteFileText());
}

} // namespace cutoffkill
