// The data upgrade on real companies: scheduled steps run once and are marked done; a step
// that fails leaves nothing of its work, raises its Status, logs a block in the day's file and
// runs again at the next run; a step that lets an exception through stops the run with the
// steps before it kept and the period bounds restored; a second attachment cannot take the
// company row while the run goes on, and a run does not start while another attachment holds
// it; the rights step and the tree rebuild do their work once; the progress window shows the
// run and tells its caller when it has gone.
#include "dbadmin/UpgradeUnit.h"
#include "dbadmin/UpgradeVer3DM.h"
#include "dbadmin/UpgradeVer3Form.h"
#include "dbadmin/AccessCompare.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "templates/TemplateStore.h"
#include "templates/TemplateUpgrade.h"
#include "templates/TemplatesDM.h"
#include "DbAdminFixture.h"
#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include "support/ScriptedDialogs.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "vcl/Messages.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <vector>

using namespace dbadmintest;

namespace dataupgradetest {

// Runs the statements in list order inside one transaction, so a later statement sees the work of
// an earlier one, and commits once at the end. A statement that raises leaves before the commit is
// reached. The tests prepare their data through this because the upgrade works in a transaction of
// its own and must find the rows committed.
void Exec(TIBDatabase& db, const QStringList& statements)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    for (const QString& s : statements) {
        q.Close();
        q.SetSQLText(s);
        q.ExecQuery();
        q.Close();
    }
    tr.Commit();
}

// A step of the list played by the test: gated on its row, with the work given.
class TScriptedStep : public TUpgrade_NoInitialize {
public:
    // Looks the name up in the driver's own step list and takes over the section name found there,
    // because a failing step's log block is headed by it: the tests look for [UpgradeSetting] and
    // [UpgradeCompany]. A name that is not in the list leaves FSectionName as the base class set
    // it, so the names used here must match the list exactly.
    TScriptedStep(const QString& name, std::function<void(TIBSQL&)> work, QProgressBar* bar, TIBTransaction* tr,
                  TIBDatabase* db)
        : TUpgrade_NoInitialize(bar, tr, db), FName(name), FWork(std::move(work))
    {
        for (const TUpgradeStepInfo& info : UpgradeStepList())
            if (QString::fromLatin1(info.ClassName) == name)
                FSectionName = QString::fromLatin1(info.SectionName);
    }
    // Answers with the name of the step being played, not with the name of this C++ class, so the
    // step stands for the row in Upgrade whose ObjectName the test inserted.
    QString ClassName() const override { return FName; }
    // The work runs inside the gate, so it is reached when the step's row is pending and skipped
    // when the row says done. A throw from FWork skips StepIt. The tests rely on two outcomes: an
    // Exception becomes a failed step and the run goes on, while another type such as
    // std::runtime_error passes through to the driver's caller.
    bool Execute() override
    {
        return RunGated([this] {
            FWork(*FExecQuery);
            StepIt();
        });
    }

private:
    QString FName;
    std::function<void(TIBSQL&)> FWork;
};

// Runs one statement on the caller's query and therefore in the caller's transaction. There is no
// commit here, unlike in Exec: what a scripted step writes has to stand or fall with the run, or
// the tests could not show that a failed step's rows are undone.
void RunOn(TIBSQL& q, const QString& sql)
{
    q.Close();
    q.SetSQLText(sql);
    q.ExecQuery();
    q.Close();
}

// Whether another attachment can take the company row now.
bool CompanyRowFree(TIBDatabase& other)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&other);
    // With nowait a row held elsewhere raises at once. The tests call this from OnStep, on the
    // same thread that runs the upgrade holding the row, so a waiting transaction would block the
    // very run that has to release the lock.
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&other);
    q.SetTransaction(&tr);
    bool free = true;
    try {
        // Setting the column to itself takes the row lock without changing any data. An update
        // that matches no row would succeed too and read as free, so the answer means something
        // because SetUp puts a row into Company.
        RunOn(q, QStringLiteral("update company set CompanyNo = companyNo"));
    } catch (const Exception&) {
        free = false;
    }
    // Rolling back in both cases gives up a lock the probe has just taken. Otherwise a probe that
    // found the row free would itself keep the next run from starting.
    tr.Rollback();
    return free;
}

// Gives each test its own company file, log folder and counters. The usual order in a test is Play
// for the steps whose work matters, Exec for the rows of Upgrade that make them pending, then
// RunUpgrade or ShowUpgradeVer3, and last the checks on Status, Runs, the tables and the log. The
// step registry lies outside the fixture, so what Play changes there has to be put back in
// TearDown.
class DataUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before a run can log anything, so the day's file is written to the test's temporary
        // folder and LogText reads the blocks of this test alone.
        TUpgrade_Data::SetLogFolder(Logs.path());
        Db = testsupport::OpenCompany(Company.Path());
        // The starting values are chosen for what a run does to them: the old version text shows
        // whether a run counted as successful, 2020 is a bound that must come back, 0 is a bound
        // that comes back as null, and the null fiscal year becomes 1990. Emptying Upgrade
        // afterwards means that only the rows a test inserts are pending.
        Exec(*Db, {QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved2, EPeriodFromYYYY, EPeriodToPP, "
                                  "FiscalYear) values (0, 'PT Lama', '5.0.11.1690', 2020, 0, null)"),
                   QStringLiteral("delete from Upgrade")});
    }
    void TearDown() override
    {
        // The scripted factories capture this fixture, so one left registered would be called by a
        // later test with a pointer to a destroyed object. Each replaced name gets back the
        // factory it had before the first Play.
        for (auto it = Replaced.begin(); it != Replaced.end(); ++it)
            RegisterUpgradeStep(it.key(), it.value());
        TUpgrade_Data::SetLogFolder(QString());
        Db->Close();
    }
    // Plays the step of the list with the given work, counting its runs.
    void Play(const QString& name, std::function<void(TIBSQL&)> work)
    {
        // Counts the times the driver makes the step, not the times its work runs. A step whose
        // row is already done is still made and then stopped by its gate, so Runs can be 2 while
        // the work was done once. The checks on Runs have to be read with that difference in mind.
        TUpgradeStepFactory previous =
            RegisterUpgradeStep(name, [this, name, work](QProgressBar* bar, TIBTransaction* tr, TIBDatabase* db) {
                ++Runs[name];
                return std::make_unique<TScriptedStep>(name, work, bar, tr, db);
            });
        // Keeps the first factory it saw for a name. When a test plays the same step twice, the
        // second registration returns the first scripted factory, and storing that one would make
        // TearDown put a test's own lambda back instead of the real step.
        if (!Replaced.contains(name))
            Replaced.insert(name, previous);
    }
    // One run of the driver in a transaction of its own; the driver's result.
    bool RunUpgrade(const std::function<void(TUpgradeVer4&)>& prepare = {}, QProgressBar* bar = nullptr)
    {
        // The transaction is declared before the driver that holds a pointer to it, so it is
        // destroyed after the driver. It is nowait, which makes a company row held by another
        // attachment raise at once instead of hanging the test.
        TIBTransaction tr;
        tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr.SetDefaultDatabase(Db.get());
        // The constructor already works out the maximum of the progress bar. That is why prepare
        // is called between construction and Execute: it can read the maximum before any step has
        // moved the bar, and it can set OnStep in time for the first step.
        TUpgradeVer4 upgrade(bar, &tr, Db.get());
        if (prepare)
            prepare(upgrade);
        return upgrade.Execute();
    }
    QString Status(const QString& name)
    {
        // The name goes into the SQL text as it is, which suits the fixed step names used here.
        // For a name that has no row the result is expected to be empty, and the tree test uses
        // this to show that a step keeps no row.
        return Scalar(*Db, QStringLiteral("select Status from Upgrade where ObjectName = '%1'").arg(name));
    }
    QString LogText()
    {
        // Asks for the file name at each call, since the log is kept per day. A file that cannot
        // be opened, for instance because nothing was logged yet, reads as an empty text, so an
        // empty LogText is how the tests check that no step wrote a block.
        QFile f(TUpgrade_Data::GetLogFileName());
        if (!f.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(f.readAll());
    }

    // The members are destroyed in reverse order, so Db goes before the company file and the log
    // folder it works with. Keep Db declared after Company.
    QTemporaryDir Logs;
    testsupport::TempCompany Company;
    std::unique_ptr<TIBDatabase> Db;
    QHash<QString, TUpgradeStepFactory> Replaced;
    QHash<QString, int> Runs;
};

} // namespace dataupgradetest

using namespace dataupgradetest;

TEST_F(DataUpgradeTest, ScheduledStepsRunOnceAreMarkedDoneAndTheRunWritesTheProgramVersion)
{
    // The two scripted steps make order and repetition visible in one number. Setting inserts the
    // value 1 and SI adds 1, which gives 2. Had SI run first, its update would have found no row
    // and the value would be 1; had SI worked twice, it would be 3.
    Play(QStringLiteral("TUpgrade_Data_Setting"), [](TIBSQL& q) {
        RunOn(q, QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (901, 1)"));
    });
    Play(QStringLiteral("TUpgrade_Data_SI"), [](TIBSQL& q) {
        RunOn(q, QStringLiteral("update LASTPERSON set LASTPERSONID = LASTPERSONID + 1 where MODULEID = 901"));
    });
    // The step rows carry different weights, 1, 3 and 1, so the expected maximum of 5 can come
    // from their Status values and not from a count of rows. The UPGRADING row also has Status 1
    // but is a marker, and counting it would give 6.
    Exec(*Db, {QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Setting', 1)"),
               QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_SI', 3)"),
               QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Grant_User', 1)"),
               QStringLiteral("insert into Upgrade (ObjectName, Status) values ('UPGRADING', 1)")});
    QProgressBar bar;
    std::vector<TUpgradeVer4::TStepResult> results;
    int maximum = -1;
    EXPECT_TRUE(RunUpgrade(
        [&](TUpgradeVer4& u) {
            maximum = bar.maximum();
            // The driver is a local of RunUpgrade and is gone when that returns, so its results
            // are copied out at each step. The last copy is the one compared with the length of
            // the step list.
            u.OnStep = [&](const QString&) { results = u.Results(); };
        },
        &bar));
    EXPECT_EQ(maximum, 1 + 3 + 1) << "the pending work of the rows";
    EXPECT_GT(bar.value(), 0);
    EXPECT_EQ(results.size(), UpgradeStepList().size()) << "every step of the list was reached";
    EXPECT_EQ(Runs.value(QStringLiteral("TUpgrade_Data_Setting")), 1);
    EXPECT_EQ(Runs.value(QStringLiteral("TUpgrade_Data_SI")), 1);
    EXPECT_EQ(Rows(*Db, QStringLiteral("select LASTPERSONID from LASTPERSON where MODULEID = 901")),
              QStringList{QStringLiteral("2")})
        << "the steps ran in the list's order, each once";
    for (const char* step : {"TUpgrade_Data_Setting", "TUpgrade_Data_SI", "TUpgrade_Grant_User"})
        EXPECT_EQ(Status(QString::fromLatin1(step)), QStringLiteral("0")) << step;
    EXPECT_EQ(Status(QStringLiteral("UPGRADING")), QStringLiteral("1")) << "the marker is the opening's to clear";
    // Rows gives one string for each row, with the columns joined by a bar and a null written as
    // <null>. This one comparison therefore checks the version, the three period bounds and the
    // fiscal year together.
    EXPECT_EQ(Rows(*Db, QStringLiteral("select Reserved2, EPeriodFromYYYY, EPeriodToPP, EPeriodToYYYY, FiscalYear from Company")),
              QStringList{ProgramVersionText() + QStringLiteral("|2020|<null>|<null>|1990")})
        << "bounds above 0 come back, the others stay null, a missing fiscal year becomes 1990";
    EXPECT_TRUE(LogText().isEmpty()) << LogText().toStdString();
    // A fresh attachment is opened for the probe. The temporary lives until the end of the full
    // expression, so it is still attached while CompanyRowFree uses it.
    EXPECT_TRUE(CompanyRowFree(*testsupport::OpenCompany(Company.Path()))) << "the run let the company row go";

    // A second run finds nothing pending: the gated steps do not work again.
    EXPECT_TRUE(RunUpgrade());
    // The value stays 2. A second working of the SI step would have made it 3.
    EXPECT_EQ(Rows(*Db, QStringLiteral("select LASTPERSONID from LASTPERSON where MODULEID = 901")),
              QStringList{QStringLiteral("2")});
}

TEST_F(DataUpgradeTest, AFailedStepLeavesNothingOfItsWorkAndRunsAgainAtTheNextRun)
{
    // The setting step meets a bad row half-way; the company step fails outright.
    Play(QStringLiteral("TUpgrade_Data_Setting"), [](TIBSQL& q) {
        // The first insert succeeds and the second collides with the row for module 902 that the
        // test puts in beforehand. The failure thus comes after some work has been done, which is
        // the case where undoing the step matters.
        RunOn(q, QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (901, 1)"));
        RunOn(q, QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (902, 1)"));
    });
    // Throws before touching the database, so the exact message is known and the log check can
    // compare the whole block body with it.
    Play(QStringLiteral("TUpgrade_Data_Company"), [](TIBSQL&) { throw Exception(QStringLiteral("Company row unreadable")); });
    // This step comes after the two failing ones. Its row for 903 shows that a failed step does
    // not stop the run, and that undoing the earlier step does not reach into later work.
    Play(QStringLiteral("TUpgrade_Data_Item"), [](TIBSQL& q) {
        RunOn(q, QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (903, 1)"));
    });
    Exec(*Db, {QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (902, 7)"),
               QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Setting', 1)"),
               QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Company', 1)"),
               QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Item', 1)")});

    EXPECT_FALSE(RunUpgrade());
    EXPECT_EQ(Runs.value(QStringLiteral("TUpgrade_Data_Setting")), 1);
    EXPECT_TRUE(Rows(*Db, QStringLiteral("select 1 from LASTPERSON where MODULEID = 901")).isEmpty())
        << "the failed step's first row is undone with it";
    // The result is sorted by the value, not by the module: the 1 belongs to module 903, written
    // by the item step, and the 7 to module 902, which was there before the run.
    EXPECT_EQ(Rows(*Db, QStringLiteral("select LASTPERSONID from LASTPERSON where MODULEID in (902, 903) order by 1")),
              (QStringList{QStringLiteral("1"), QStringLiteral("7")}))
        << "the bad row untouched, the later step done";
    // A failure raises the Status instead of resetting it, here from 1 to 2, so the row stays
    // above 0 and the step is pending for the next run. The run after that takes it from 2 to 3.
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Setting")), QStringLiteral("2")) << "1 + one log line";
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Company")), QStringLiteral("2"));
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Item")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select Reserved2 from Company")), QStringLiteral("5.0.11.1690"))
        << "a failed run leaves the version as it was";
    const QString log = LogText();
    // A block starts with the word At and a two-digit day, either at the very start of the file or
    // after a line break, hence the two alternatives in the pattern. Two failing steps must give
    // two such starts.
    EXPECT_EQ(log.count(QRegularExpression(QStringLiteral("(^|\n)At [0-9]{2}-"))), 2) << "each failing step writes its own block";
    EXPECT_TRUE(log.contains(QStringLiteral("\n[UpgradeSetting]\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("[UpgradeCompany]\nCompany row unreadable\n\n"))) << log.toStdString();
    EXPECT_TRUE(log.contains(Db->DatabaseName())) << log.toStdString();

    // The next run fails the same way and counts again; the bad row mended, it succeeds.
    EXPECT_FALSE(RunUpgrade());
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Setting")), QStringLiteral("3"));
    // The item step was made in both runs although its row was already 0 before the second. The
    // count of rows for 903 is what shows that its work was not repeated.
    EXPECT_EQ(Runs.value(QStringLiteral("TUpgrade_Data_Item")), 2);
    EXPECT_EQ(Rows(*Db, QStringLiteral("select count(*) from LASTPERSON where MODULEID = 903")), QStringList{QStringLiteral("1")})
        << "a step marked done does not work again";
    // Removing the row for 902 takes away the collision, so the setting step can now do both of
    // its inserts. The company step is played again with empty work, which lets it pass its gate
    // and be marked done.
    Exec(*Db, {QStringLiteral("delete from LASTPERSON where MODULEID = 902")});
    Play(QStringLiteral("TUpgrade_Data_Company"), [](TIBSQL&) {});
    EXPECT_TRUE(RunUpgrade());
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Setting")), QStringLiteral("0"));
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Company")), QStringLiteral("0"));
    // The three rows come from two runs: 903 was kept from the first one, although that run failed
    // as a whole, while 901 and 902 were written by the third.
    EXPECT_EQ(Rows(*Db, QStringLiteral("select MODULEID from LASTPERSON where MODULEID between 901 and 903 order by 1")),
              (QStringList{QStringLiteral("901"), QStringLiteral("902"), QStringLiteral("903")}));
    // The version text is written by the run in which no step failed. The two failed runs before
    // it left 5.0.11.1690 in place, so the company still counted as not upgraded.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select Reserved2 from Company")), ProgramVersionText());
}

TEST_F(DataUpgradeTest, AnExceptionThatPassesAStepStopsTheRunWithWhatWentBeforeKept)
{
    Play(QStringLiteral("TUpgrade_Data_Setting"), [](TIBSQL& q) {
        RunOn(q, QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (901, 1)"));
    });
    // The step writes its row before throwing, so the test can see that the row is undone.
    // std::runtime_error is not an Exception, so it is not treated as an ordinary step failure
    // that would be logged and passed over.
    Play(QStringLiteral("TUpgrade_Data_Item"), [](TIBSQL& q) {
        RunOn(q, QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (903, 1)"));
        throw std::runtime_error("out of memory");
    });
    Play(QStringLiteral("TUpgrade_Data_SI"), [](TIBSQL& q) {
        RunOn(q, QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (904, 1)"));
    });
    Exec(*Db, {QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Setting', 1)"),
               QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Item', 1)"),
               QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_SI', 1)")});
    EXPECT_THROW(RunUpgrade(), std::runtime_error);
    // 901 alone remains: 903 was undone with the step that threw, and 904 belongs to a step the
    // run did not come to.
    EXPECT_EQ(Rows(*Db, QStringLiteral("select MODULEID from LASTPERSON where MODULEID between 901 and 904")),
              QStringList{QStringLiteral("901")});
    // The finished step keeps its mark along with its work. The step that threw stays at 1, not 2,
    // because the exception left without the counting that an ordinary failure gets. It is
    // therefore pending again in the next run.
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Setting")), QStringLiteral("0"));
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Item")), QStringLiteral("1"));
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_SI")), QStringLiteral("1")) << "not reached";
    // The year 2020 is back although the run ended by an exception, so the period bounds are
    // restored on that way out too. The fiscal year is already 1990 while the version is still the
    // old one, which shows that the two are not written together.
    EXPECT_EQ(Rows(*Db, QStringLiteral("select Reserved2, EPeriodFromYYYY, FiscalYear from Company")),
              QStringList{QStringLiteral("5.0.11.1690|2020|1990")});
    EXPECT_TRUE(CompanyRowFree(*testsupport::OpenCompany(Company.Path())));
}

TEST_F(DataUpgradeTest, ASecondAttachmentIsKeptOutWhileTheRunGoesOnAndARunWaitsForAHeldCompanyRow)
{
    // Opened before the run and kept through it, so the probes made from OnStep measure the row
    // lock and not the opening of a new attachment.
    auto other = testsupport::OpenCompany(Company.Path());
    // The step changes the very row the run is holding. This works because the step uses the run's
    // own transaction; the same update from another attachment would be refused.
    Play(QStringLiteral("TUpgrade_Data_Setting"), [](TIBSQL& q) {
        RunOn(q, QStringLiteral("update Company set CompanyName = 'PT Baru'"));
    });
    Exec(*Db, {QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Setting', 1)")});
    int tries = 0, refused = 0;
    EXPECT_TRUE(RunUpgrade([&](TUpgradeVer4& u) {
        // Probes at three chosen steps instead of one, so that a lock given up between steps would
        // be noticed. tries is counted apart from refused so that the comparison cannot pass with
        // no probe made, as it would if a step were renamed.
        u.OnStep = [&](const QString& name) {
            if (name != QLatin1String("TUpgrade_ParentChild") && name != QLatin1String("TUpgrade_Data_SI")
                && name != QLatin1String("TUpgrade_TransactionId"))
                return;
            ++tries;
            refused += CompanyRowFree(*other) ? 0 : 1;
        };
    }));
    EXPECT_EQ(tries, 3);
    EXPECT_EQ(refused, tries) << "every try during the run found the company row held";
    EXPECT_TRUE(CompanyRowFree(*other));
    EXPECT_EQ(Scalar(*other, QStringLiteral("select CompanyName from Company")), QStringLiteral("PT Baru"));

    // Another user holding the company row keeps the run from starting: nothing runs.
    Exec(*Db, {QStringLiteral("update Upgrade set Status = 1 where ObjectName = 'TUpgrade_Data_Setting'")});
    // SecondUser keeps its update uncommitted until Commit, which leaves the company row locked.
    // The run then has to fail at its start, before a step is made: Runs stays at the 1 left by
    // the first run.
    testsupport::SecondUser holder(Company.Path(), QStringLiteral("update Company set CompanyName = 'PT Lain'"));
    EXPECT_THROW(RunUpgrade(), Exception);
    EXPECT_EQ(Runs.value(QStringLiteral("TUpgrade_Data_Setting")), 1);
    holder.Commit();
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Setting")), QStringLiteral("1")) << "still pending";
}

TEST_F(DataUpgradeTest, TheRightsStepFillsNullRightsAndGrantsGuestOnlyWhatItLacks)
{
    // The three users differ in level and in what is already filled in. ADMIN and CLERK have both
    // rights null, while VIEWER has ChangePrice set to 1, so the test can tell filling a null from
    // overwriting a value. BankBook is left out of the inserts altogether.
    Exec(*Db, {QStringLiteral("insert into Users (UserID, UserName, UserLevel, FullName, ChangePrice, CreateSerialNumber) "
                              "values (1, 'ADMIN', 0, 'Admin', null, null)"),
               QStringLiteral("insert into Users (UserID, UserName, UserLevel, FullName, ChangePrice, CreateSerialNumber) "
                              "values (2, 'CLERK', 1, 'Clerk', null, null)"),
               QStringLiteral("insert into Users (UserID, UserName, UserLevel, FullName, ChangePrice, CreateSerialNumber) "
                              "values (3, 'VIEWER', 2, 'Viewer', 1, null)")});
    // Counts the procedures and the relations for which GUEST has no privilege. The test for not
    // null inside the first subquery matters: in SQL a single null in a not in list makes the
    // condition unknown for names that are not found, and the procedures would silently drop out
    // of the count. Names containing a $ are left out, which excludes the system tables.
    const QString missingGuest = QStringLiteral(
        "select count(*) from (select RDB$Procedure_Name from RDB$Procedures where RDB$Procedure_Name not in "
        "(select RDB$Relation_Name from RDB$User_Privileges where RDB$User = 'GUEST' and RDB$Relation_Name is not null) "
        "union select distinct RDB$Relation_Name from RDB$Relation_Fields where (RDB$Relation_Name not containing '$') "
        "and RDB$Relation_Name not in (select RDB$Relation_Name from RDB$User_Privileges where RDB$User = 'GUEST'))");
    // Something has to be lacking at the start, or the later count of 0 would prove nothing about
    // the step.
    ASSERT_NE(Scalar(*Db, missingGuest), QStringLiteral("0"));
    EXPECT_TRUE(RunGrantUserUpgrade(Db.get()));
    // Null rights are filled by user level: level 0 gets 1 for all three, level 1 gets 0, 1 and 0,
    // and level 2 gets 0 for the two that were null. VIEWER keeps its ChangePrice of 1, so a right
    // that was set is not touched.
    EXPECT_EQ(Rows(*Db, QStringLiteral("select UserName, ChangePrice, CreateSerialNumber, BankBook from Users order by UserID")),
              (QStringList{QStringLiteral("ADMIN|1|1|1"), QStringLiteral("CLERK|0|1|0"), QStringLiteral("VIEWER|1|0|0")}));
    EXPECT_EQ(Scalar(*Db, missingGuest), QStringLiteral("0"));
    // Exactly one row for the select right on ITEM: the right is there and was not granted twice.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from RDB$User_Privileges where RDB$User = 'GUEST' and "
                                         "RDB$Relation_Name = 'ITEM' and RDB$Privilege = 'S'")),
              QStringLiteral("1"));
    const QString grants = Scalar(*Db, QStringLiteral("select count(*) from RDB$User_Privileges where RDB$User = 'GUEST'"));
    EXPECT_TRUE(RunGrantUserUpgrade(Db.get()));
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from RDB$User_Privileges where RDB$User = 'GUEST'")), grants)
        << "a second run grants nothing new";
}

namespace dataupgradetest {

// Every row's bounds inside its parent's, no bound twice, the root around all.
void ExpectNestedSet(TIBDatabase& db, const QString& table, const QString& key, const QString& parent)
{
    // A null parent is read as an empty text so that it can be told from a named parent. The
    // bounds are left as they are, so a row the rebuild passed over shows up as <null> and is
    // caught below.
    const QStringList rows = Rows(db, QStringLiteral("select %1, coalesce(%2, ''), LFT, RGT from %3").arg(key, parent, table));
    QHash<QString, std::pair<int, int>> bounds;
    QHash<QString, QString> parents;
    QSet<int> seen;
    for (const QString& row : rows) {
        const QStringList c = row.split(u'|');
        // The ASSERT macros return from this helper, not from the test that calls it. The test
        // goes on with its next check after such a failure.
        ASSERT_EQ(c.size(), 4);
        ASSERT_NE(c[2], QStringLiteral("<null>")) << row.toStdString();
        bounds.insert(c[0], {c[2].toInt(), c[3].toInt()});
        parents.insert(c[0], c[1]);
        EXPECT_FALSE(seen.contains(c[2].toInt())) << row.toStdString();
        EXPECT_FALSE(seen.contains(c[3].toInt())) << row.toStdString();
        seen << c[2].toInt() << c[3].toInt();
        EXPECT_LT(c[2].toInt(), c[3].toInt()) << row.toStdString();
    }
    // Each row takes two numbers, so with n rows the root must span 1 to 2n. Two items and the
    // root make three rows and a root of 1 to 6. If the root row is not there, the lookup gives 0
    // and 0 and both checks fail.
    const auto root = bounds.value(QStringLiteral("-170381"));
    EXPECT_EQ(root.first, 1);
    EXPECT_EQ(root.second, 2 * int(rows.size()));
    for (auto it = bounds.constBegin(); it != bounds.constEnd(); ++it) {
        // Rows with no parent, or with a parent that does not exist, have no named row to lie
        // inside, so just their own bounds were checked above. The last condition recognizes a
        // loop of exactly two, such as 3000 and 3100, and a row that names itself. Longer loops
        // are not recognized here; ExpectTreeOfTheLinks handles those.
        const QString p = parents.value(it.key());
        // A loop of two parents is broken where the walk met it first.
        if (p.isEmpty() || !bounds.contains(p) || it.key() == QLatin1String("-170381") || parents.value(p) == it.key())
            continue;
        EXPECT_LT(bounds[p].first, it.value().first) << it.key().toStdString();
        EXPECT_GT(bounds[p].second, it.value().second) << it.key().toStdString();
    }
}

} // namespace dataupgradetest

TEST_F(DataUpgradeTest, TheTreeRebuildGivesEveryRowItsPlaceUnderItsParentOnce)
{
    // A company from before the key on an account's parent, whose chart holds what it allowed.
    Exec(*Db, {QStringLiteral("ALTER TABLE GLACCNT DROP CONSTRAINT FKPARENTACCOUNT1")});
    // Clears both tables so that the row counts behind the expected bounds come from this test's
    // rows and the root alone. It also removes any root row, which the check before the run
    // confirms.
    Exec(*Db, {QStringLiteral("delete from GLACCNT"), QStringLiteral("delete from ITEM")});
    // Accounts: a branch given children before its parent in key order, a parent that does
    // not exist, and a loop of parents.
    Exec(*Db, {
                  QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, FIRSTPARENTACCOUNT, INDENTLEVEL) values ('1000', 'Aktiva', null, '1000', 0)"),
                  QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, FIRSTPARENTACCOUNT, INDENTLEVEL) values ('0900', 'Kas kecil', '1100', '1000', 2)"),
                  QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, FIRSTPARENTACCOUNT, INDENTLEVEL) values ('1100', 'Kas', '1000', '1000', 1)"),
                  QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, FIRSTPARENTACCOUNT, INDENTLEVEL) values ('1200', 'Bank', '1000', '1000', 1)"),
                  QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, FIRSTPARENTACCOUNT, INDENTLEVEL) values ('2000', 'Hutang', 'HILANG', '2000', 1)"),
                  QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, FIRSTPARENTACCOUNT, INDENTLEVEL) values ('3000', 'A', '3100', '3000', 1)"),
                  QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, FIRSTPARENTACCOUNT, INDENTLEVEL) values ('3100', 'B', '3000', '3000', 1)"),
                  QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, INDENTLEVEL, ITEMTYPE) values ('B-1', 'Baut', null, 'B-1', 0, 0)"),
                  QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, INDENTLEVEL, ITEMTYPE) values ('B-1.1', 'Baut kecil', 'B-1', 'B-1', 1, 3)"),
              });
    ASSERT_EQ(Scalar(*Db, QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '-170381'")), QStringLiteral("0"));
    EXPECT_TRUE(RunUpgrade());
    EXPECT_EQ(Rows(*Db, QStringLiteral("select ISROOT from GLACCNT where GLACCOUNT = '-170381'")), QStringList{QStringLiteral("1")})
        << "the missing root row is made";
    ExpectNestedSet(*Db, QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT"));
    ExpectNestedSet(*Db, QStringLiteral("ITEM"), QStringLiteral("ITEMNO"), QStringLiteral("PARENTITEM"));
    // Sorting by LFT puts the outer row of the loop first, whichever of the two accounts the
    // rebuild chose for that place. The checks below therefore do not depend on where the loop was
    // broken.
    const QStringList loop = Rows(*Db, QStringLiteral("select LFT, RGT from GLACCNT where GLACCOUNT in ('3000', '3100') order by LFT"));
    ASSERT_EQ(loop.size(), 2);
    EXPECT_LT(loop[0].section(u'|', 1).toInt(), Scalar(*Db, QStringLiteral("select RGT from GLACCNT where GLACCOUNT = '-170381'")).toInt())
        << "the loop hangs under the root";
    // The outer row has to close after the inner one. Since loop[0] starts first, a larger right
    // bound means that it encloses loop[1]; a smaller one would mean that the two stand side by
    // side.
    EXPECT_GT(loop[0].section(u'|', 1).toInt(), loop[1].section(u'|', 1).toInt()) << "one of the loop inside the other";
    // The order of the tree: the parent first, then its children as the sort key gives them.
    EXPECT_EQ(Rows(*Db, QStringLiteral("select GLACCOUNT from GLACCNT where GLACCOUNT between '0900' and '1200' order by LFT")),
              (QStringList{QStringLiteral("1000"), QStringLiteral("1100"), QStringLiteral("0900"), QStringLiteral("1200")}));
    // The procedure is expected to list the path from the topmost account down to the one asked
    // for, without the root. Account 0900 sorts before both of its ancestors, so the path can be
    // right only if it follows the tree and not the key order.
    EXPECT_EQ(Rows(*Db, QStringLiteral("select ACCOUNT_INDENT from GLACCOUNT_INDENTED_VER3('0900')")),
              QStringList{QStringLiteral("1000 1100 0900")});
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_ParentChild")), QString()) << "it keeps no row of its own";

    // Accounts placed already are left alone when only the items need the rebuild.
    const QStringList accounts = Rows(*Db, QStringLiteral("select GLACCOUNT, LFT, RGT from GLACCNT order by 1"));
    // The new item is inserted without bounds, which makes the item tree due for a rebuild while
    // the accounts are complete. The accounts were read beforehand, so any renumbering of them
    // would show in the comparison.
    Exec(*Db, {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, INDENTLEVEL, ITEMTYPE) "
                              "values ('B-2', 'Mur', null, 'B-2', 0, 0)")});
    EXPECT_TRUE(RunUpgrade());
    EXPECT_EQ(Rows(*Db, QStringLiteral("select GLACCOUNT, LFT, RGT from GLACCNT order by 1")), accounts);
    ExpectNestedSet(*Db, QStringLiteral("ITEM"), QStringLiteral("ITEMNO"), QStringLiteral("PARENTITEM"));
}

namespace dataupgradetest {

// A window that takes the caller's message.
struct NotifyTarget {
    NotifyTarget()
    {
        // The handler captures this object, so a NotifyTarget has to stay where it was constructed
        // for as long as it is registered. It keeps the message numbers in order of arrival, which
        // lets the tests check that the caller was told and also how often.
        Handle = RegisterWindow(&Object, [this](const TMessageEvent& m) { Received << int(m.Msg); });
    }
    // Unregisters while Object and Received still exist, since the members are destroyed after the
    // destructor's body. A message that arrives later can then no longer reach the handler.
    ~NotifyTarget() { UnregisterWindow(Handle); }
    QObject Object;
    HWND Handle = 0;
    QList<int> Received;
};

} // namespace dataupgradetest

TEST_F(DataUpgradeTest, TheProgressWindowShowsTheRunAndTellsTheCallerOnlyWhenItHasGone)
{
    // What the step sees while the window is up is stored here and checked after the run, because
    // ShowUpgradeVer3 does not return before the run is over. The defaults are values that make
    // the later checks fail, so a step that was not reached cannot pass for a good result.
    struct Seen {
        bool Visible = false;
        QString Text;
        int Maximum = -1;
        bool Animating = false;
        bool StillThere = false;
    } seen;
    Play(QStringLiteral("TUpgrade_Data_Setting"), [&seen](TIBSQL&) {
        TfrmUpgradeVer3* w = CurrentUpgradeWindow();
        // Inside the lambda this leaves the step, not the test. The fields of seen then keep their
        // defaults and the checks after the run fail as well.
        ASSERT_NE(w, nullptr);
        seen.Visible = w->isVisible();
        seen.Text = w->Label1->text();
        seen.Maximum = w->ProgBar->maximum();
        seen.Animating = w->RxGIFAnimator1->Running();
        // A clerk pressing Esc or trying to close the window meanwhile changes nothing.
        QTest::keyClick(w, Qt::Key_Escape);
        // The key is sent to the progress bar as well as to the window, because a key press goes
        // first to the control that has the focus and could reach the window by another way.
        QTest::keyClick(w->ProgBar, Qt::Key_Escape);
        w->Close();
        // A close may be carried out later through the event queue, so the queue is emptied before
        // the test looks whether the window is still the current one and visible.
        QCoreApplication::processEvents();
        seen.StillThere = CurrentUpgradeWindow() == w && w->isVisible();
    });
    Exec(*Db, {QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Setting', 4)")});
    NotifyTarget caller;
    // The result is 1 for a run that succeeded and -1 for one that raised. The window outlives the
    // call: the checks below still find it, and it needs the event loop to go away.
    EXPECT_EQ(ShowUpgradeVer3(Db.get(), nullptr, caller.Handle, 2108), 1);
    EXPECT_TRUE(seen.Visible);
    // The window's caption in the language of a new installation (Indonesian).
    EXPECT_EQ(seen.Text, QStringLiteral("Memutakhirkan data . . ."));
    EXPECT_EQ(seen.Maximum, 4);
    EXPECT_TRUE(seen.Animating);
    EXPECT_TRUE(seen.StillThere) << "the window stays while the run goes on";
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Setting")), QStringLiteral("0"));
    // The QPointer becomes null when the window is destroyed, so the wait below can tell a window
    // that is really gone from one that is merely hidden.
    QPointer<TfrmUpgradeVer3> window = CurrentUpgradeWindow();
    ASSERT_TRUE(window);
    EXPECT_TRUE(caller.Received.isEmpty()) << "nothing before the window has gone";
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(window->ProgBar->toolTip(), QStringLiteral("Upgrade progress"));
    // Waits for both events, the window destroyed and the message received. The check that nothing
    // has been received at this point fixes the order: the caller hears of the end after
    // ShowUpgradeVer3 has returned.
    ASSERT_TRUE(testsupport::WaitFor([&] { return !window && !caller.Received.isEmpty(); }));
    EXPECT_EQ(caller.Received, QList<int>{2108});

    // A run that raises: -1, the window still goes and the caller still hears of it; a caller
    // that gives no message hears nothing.
    Play(QStringLiteral("TUpgrade_Data_Setting"), [](TIBSQL&) { throw std::runtime_error("broken"); });
    Exec(*Db, {QStringLiteral("update Upgrade set Status = 1 where ObjectName = 'TUpgrade_Data_Setting'")});
    NotifyTarget second;
    EXPECT_EQ(ShowUpgradeVer3(Db.get(), nullptr, second.Handle, 2108), -1);
    window = CurrentUpgradeWindow();
    ASSERT_TRUE(testsupport::WaitFor([&] { return !window && !second.Received.isEmpty(); }));
    EXPECT_EQ(second.Received, QList<int>{2108});
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Setting")), QStringLiteral("1")) << "undone, still pending";

    // A message number of 0 stands for a caller that wants no message, even though it gives a
    // valid handle. The step still throws from the Play above, so the result is -1 again.
    NotifyTarget silent;
    EXPECT_EQ(ShowUpgradeVer3(Db.get(), nullptr, silent.Handle, 0), -1);
    window = CurrentUpgradeWindow();
    ASSERT_TRUE(testsupport::WaitFor([&] { return !window; }));
    // Gives a message that might still be queued the chance to arrive before the list is checked,
    // otherwise an empty list could just mean that it was read too early.
    QCoreApplication::processEvents();
    EXPECT_TRUE(silent.Received.isEmpty());
}

// Two programs opening one older file at once: the second finds the company row held by the
// first one's run, runs no step, tells its user why in Indonesian and lets the opening go on;
// once the first is done, the next opening finds the work done and runs it no second time.
TEST_F(DataUpgradeTest, AProgramFindingTheFileBeingUpgradedElsewhereIsToldWhyAndRunsNothing)
{
    // The step appends to the name instead of setting it, so each working would leave a trace: one
    // would give PT Lama Baru, a second would add the word again. The name still being PT Lama at
    // the end shows that the work was not done through this program at all.
    Play(QStringLiteral("TUpgrade_Data_Setting"), [](TIBSQL& q) {
        RunOn(q, QStringLiteral("update Company set CompanyName = CompanyName || ' Baru'"));
    });
    Exec(*Db, {QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Setting', 1)")});
    {
        // The first program's run, still going on: it holds the company row.
        testsupport::SecondUser first(Company.Path(), QStringLiteral("update Company set CompanyNo = CompanyNo"));
        // Both helpers are in place before the run, since the warning is shown while
        // ShowUpgradeVer3 is still working. The answer is queued first because a message box
        // without one would wait for a user.
        testsupport::ScopedIndonesianMessages indonesian;
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        NotifyTarget caller;
        EXPECT_EQ(ShowUpgradeVer3(Db.get(), nullptr, caller.Handle, 2108), -1);
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions().front().type, TMsgDlgType::mtWarning);
        EXPECT_TRUE(dialogs.Questions().front().message.contains(
            QStringLiteral("pemakai lain sedang mengubah data perusahaan")))
            << dialogs.Questions().front().message.toStdString();
        QPointer<TfrmUpgradeVer3> window = CurrentUpgradeWindow();
        ASSERT_TRUE(testsupport::WaitFor([&] { return !window && !caller.Received.isEmpty(); }));
        EXPECT_EQ(caller.Received, QList<int>{2108}) << "the opening goes on";
        // Because Runs counts a step when it is made, 0 here says more than that the work was
        // skipped: the run gave up before it came to its list.
        EXPECT_EQ(Runs.value(QStringLiteral("TUpgrade_Data_Setting")), 0) << "no step of the run was even made";
        first.Commit();
    }
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Setting")), QStringLiteral("1")) << "still pending";
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select CompanyName from Company")), QStringLiteral("PT Lama"));

    // The first program's run has done the step meanwhile: the next opening runs it no more.
    Exec(*Db, {QStringLiteral("update Upgrade set Status = 0 where ObjectName = 'TUpgrade_Data_Setting'")});
    EXPECT_TRUE(RunUpgrade());
    EXPECT_EQ(Runs.value(QStringLiteral("TUpgrade_Data_Setting")), 1) << "made, and gated shut";
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select CompanyName from Company")), QStringLiteral("PT Lama"));
}

TEST_F(DataUpgradeTest, WithOnlyMarkersTheProgressMaximumCountsTheTwoStartChecks)
{
    // Neither row names a step. The marker with Status 5 is there to show that it is left out as
    // long as no step row exists, and counted as soon as one does.
    Exec(*Db, {QStringLiteral("insert into Upgrade (ObjectName, Status) values ('UPGRADING', 1)"),
               QStringLiteral("insert into Upgrade (ObjectName, Status) values ('CUTOFFQRDP', 5)")});
    // Constructs the driver without executing it, since the constructor sets the maximum. A new
    // bar is used at each call, so no value is carried over from the one before; a fresh
    // QProgressBar has a maximum of 100, which none of the expected values equals.
    const auto maximum = [this] {
        TIBTransaction tr;
        tr.SetDefaultDatabase(Db.get());
        QProgressBar bar;
        TUpgradeVer4 upgrade(&bar, &tr, Db.get());
        return bar.maximum();
    };
    EXPECT_EQ(maximum(), 1) << "GUEST lacks its rights";
    // The item is inserted without its serial-number columns, which leaves them null and adds the
    // second check to the maximum: 1 for the rights and 1 for the item make 2.
    Exec(*Db, {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, LFT, RGT) values ('X-1', 'Baut', 0, 2, 3)")});
    EXPECT_EQ(maximum(), 2) << "and an item's serial-number switches are null";
    // Each of the two checks is now satisfied in turn, taking the maximum from 2 to 1 and then to
    // 0. This shows that they are counted independently of each other.
    ASSERT_TRUE(RunGrantUserUpgrade(Db.get()));
    EXPECT_EQ(maximum(), 1);
    Exec(*Db, {QStringLiteral("update ITEM set ForceSN = 0, SerialNumberType = 0, ManageExpired = 0, ManageSN = 0")});
    EXPECT_EQ(maximum(), 0);
    // A step row makes the sum of the rows the maximum, the cut-off marker counted.
    Exec(*Db, {QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_SI', 2)")});
    // The cut-off marker's 5 and the step's 2 make 7. The UPGRADING row with its 1 is still left
    // out, or the sum would be 8.
    EXPECT_EQ(maximum(), 7);
}

namespace dataupgradetest {

// The nested set the parent links call for, worked out apart from the rebuild: each row's
// parent is the row its link names (compared as the database compares keys, trailing blanks
// not counting), or the root when the link is empty, names no row, names the row itself or
// leads into a loop. Checks that the bounds are 1..2n once each, that the intervals nest, and
// that the interval closest around every row outside a loop is its parent's. Rows in a loop
// only need a place of their own inside the root.
void ExpectTreeOfTheLinks(TIBDatabase& db, const QString& table, const QString& key, const QString& parent)
{
    const QString root = QStringLiteral("-170381");
    const QStringList rows = Rows(db, QStringLiteral("select %1, coalesce(%2, ''), LFT, RGT from %3").arg(key, parent, table));
    QHash<QString, QString> linkOf;
    QHash<QString, std::pair<int, int>> bounds;
    // One counter for each bound from 1 to 2n. Index 0 stays unused so that a bound can serve as
    // its own index.
    std::vector<int> seen(2 * rows.size() + 1, 0);
    for (const QString& row : rows) {
        const QStringList c = row.split(u'|');
        ASSERT_EQ(c.size(), 4);
        ASSERT_NE(c[2], QStringLiteral("<null>")) << row.toStdString();
        ASSERT_NE(c[3], QStringLiteral("<null>")) << row.toStdString();
        const int l = c[2].toInt(), r = c[3].toInt();
        // The range is checked before the bounds are used as indexes into seen. A stale or wild
        // bound fails here with its row named, instead of writing outside the vector.
        ASSERT_TRUE(l >= 1 && r <= int(seen.size()) - 1 && l < r) << row.toStdString();
        ++seen[l];
        ++seen[r];
        // QHash compares keys exactly, while the database ignores trailing blanks. Without the
        // trimming, the link 'W ' of item W-1 would look like one that names no row, and the root
        // would be expected as its parent instead of W.
        QString k = c[0];
        while (k.endsWith(u' '))
            k.chop(1);
        QString p = c[1];
        while (p.endsWith(u' '))
            p.chop(1);
        linkOf.insert(k, p);
        bounds.insert(k, {l, r});
    }
    // With n rows and 2n bounds in range, each number must occur exactly once. A count of 0 is a
    // gap and a count of 2 is a bound given twice.
    for (std::size_t i = 1; i < seen.size(); ++i)
        ASSERT_EQ(seen[i], 1) << "bound " << i << " given " << seen[i] << " times";
    ASSERT_EQ(bounds.value(root), std::make_pair(1, int(2 * rows.size())));

    // The parent each row should hang under; a row whose chain of links comes back to itself
    // is in a loop (a row below a loop still has a proper parent).
    QHash<QString, QString> parentOf;
    QSet<QString> inLoop;
    for (auto it = linkOf.constBegin(); it != linkOf.constEnd(); ++it) {
        if (it.key() == root)
            continue;
        // Follows the links upward from one row until they lead nowhere, reach the root, come back
        // to the row itself or meet a row seen before. Coming back means the row is in a loop: L1
        // leads to L3, L2 and again L1. The set of walked rows ends the walk for a row below a
        // loop: L3-A leads to L3, L2, L1 and again L3 without meeting itself, so it is not marked.
        QSet<QString> walked;
        for (QString p = it.value(); linkOf.contains(p) && p != root && !walked.contains(p); p = linkOf.value(p)) {
            if (p == it.key()) {
                // A row that names itself is deliberately not treated as a loop. It has a definite
                // place, directly under the root, and keeping it out of inLoop means that the
                // place is checked.
                if (it.value() != it.key())
                    inLoop << it.key();
                break;
            }
            walked << p;
        }
        const QString link = it.value();
        // For a row inside a longer loop this stores its link as it stands, but the entry is not
        // used, because such rows are skipped when the parents are compared.
        parentOf.insert(it.key(), (link.isEmpty() || link == it.key() || !linkOf.contains(link)) ? root : link);
    }
    // The interval closest around each row.
    QVector<std::pair<int, QString>> byLeft;
    for (auto it = bounds.constBegin(); it != bounds.constEnd(); ++it)
        byLeft.append({it.value().first, it.key()});
    // Sorted by left bound, the intervals can be swept once with a stack of those still open. With
    // a root of 1 to 6, A at 2 to 3 and B at 4 to 5, A is open when B comes, but 3 is below 4, so
    // A is taken off and the root is what lies closest around B.
    std::sort(byLeft.begin(), byLeft.end());
    std::vector<QString> open;
    QHash<QString, QString> enclosing;
    for (const auto& [left, k] : byLeft) {
        while (!open.empty() && bounds.value(open.back()).second < left)
            open.pop_back();
        if (!open.empty()) {
            // The innermost open interval started earlier and has not ended, so this one has to
            // end before it does. A larger right bound would mean that the two cross, which no
            // tree can give. The root comes first, finds the stack empty and gets no entry in
            // enclosing.
            ASSERT_LT(bounds.value(k).second, bounds.value(open.back()).second)
                << k.toStdString() << " overlaps " << open.back().toStdString();
            enclosing.insert(k, open.back());
        }
        open.push_back(k);
    }
    int checked = 0;
    for (auto it = parentOf.constBegin(); it != parentOf.constEnd(); ++it) {
        if (inLoop.contains(it.key()))
            continue;
        EXPECT_EQ(enclosing.value(it.key()), it.value()) << table.toStdString() << " " << it.key().toStdString();
        ++checked;
    }
    // Guards against passing with nothing compared, as would happen if each row had been put down
    // as part of a loop.
    EXPECT_GT(checked, 0);
}

} // namespace dataupgradetest

TEST_F(DataUpgradeTest, TheTreeRebuildOfHostileTreesEqualsTheNestedSetOfTheParentLinks)
{
    // A company from before the key on an account's parent, whose chart holds what it allowed.
    Exec(*Db, {QStringLiteral("ALTER TABLE GLACCNT DROP CONSTRAINT FKPARENTACCOUNT1")});
    Exec(*Db, {QStringLiteral("delete from GLACCNT"), QStringLiteral("delete from ITEM")});
    // Items: a self-parent, an orphan, a loop of three with a branch below it, a parent link
    // with a trailing blank, a chain 300 deep (longer than the sort key), thousands of rows
    // under a few parents, some of type 3, and stale bounds on some rows.
    Exec(*Db, {QStringLiteral(
        "execute block as declare i integer = 0; begin "
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, ITEMTYPE, LFT, RGT) values ('SELF', 'x', 'SELF', 'SELF', 0, 5, 9); "
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, ITEMTYPE) values ('ORPHAN', 'x', 'NOPE', 'NOPE', 0); "
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, ITEMTYPE) values ('L1', 'x', 'L3', 'L1', 0); "
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, ITEMTYPE) values ('L2', 'x', 'L1', 'L1', 0); "
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, ITEMTYPE) values ('L3', 'x', 'L2', 'L1', 0); "
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, ITEMTYPE) values ('L3-A', 'x', 'L3', 'L1', 3); "
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, ITEMTYPE) values ('W', 'x', null, 'W', 0); "
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, ITEMTYPE) values ('W-1', 'x', 'W ', 'W', 0); "
        "insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, ITEMTYPE) values ('D000', 'x', null, 'D000', 0); "
        "i = 1; while (i < 300) do begin "
        "  insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, ITEMTYPE) values "
        "  ('D' || lpad(:i, 3, '0'), 'x', 'D' || lpad(:i - 1, 3, '0'), 'D000', mod(:i, 4)); i = i + 1; end "
        "i = 0; while (i < 20) do begin "
        "  insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, ITEMTYPE, LFT, RGT) values "
        "  ('G' || lpad(:i, 2, '0'), 'x', null, 'G' || lpad(:i, 2, '0'), 0, 2, 3); i = i + 1; end "
        "i = 0; while (i < 3000) do begin "
        "  insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, FIRSTPARENTITEM, ITEMTYPE) values "
        "  ('K' || lpad(:i, 4, '0'), 'x', 'G' || lpad(mod(:i * 7, 20), 2, '0'), 'G' || lpad(mod(:i * 7, 20), 2, '0'), mod(:i, 4)); "
        "  i = i + 1; end "
        "end")});
    // Accounts: the same shapes, fewer rows; the root row exists with wrong bounds.
    Exec(*Db, {QStringLiteral(
        "execute block as declare i integer = 0; begin "
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ISROOT, LFT, RGT) values ('-170381', 'root', 1, 7, 8); "
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, FIRSTPARENTACCOUNT) values ('SELF', 'x', 'SELF', 'SELF'); "
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, FIRSTPARENTACCOUNT) values ('A1', 'x', 'A2', 'A1'); "
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, FIRSTPARENTACCOUNT) values ('A2', 'x', 'A1', 'A1'); "
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, FIRSTPARENTACCOUNT) values ('1000', 'x', '-170381', '1000'); "
        "i = 1; while (i < 150) do begin "
        "  insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, FIRSTPARENTACCOUNT) values "
        "  ('1000.' || lpad(:i, 3, '0'), 'x', iif(:i = 1, '1000', '1000.' || lpad(:i - 1, 3, '0')), '1000'); i = i + 1; end "
        "i = 0; while (i < 500) do begin "
        "  insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, FIRSTPARENTACCOUNT) values "
        "  ('2' || lpad(:i, 4, '0'), 'x', iif(:i < 10, null, '2' || lpad(mod(:i, 10), 4, '0')), '2'); i = i + 1; end "
        "end")});
    // The items are built to strain the rebuild. Item number i of the 3000 hangs under group 7i
    // mod 20, so K0000 goes to G00, K0001 to G07 and K0002 to G14, and each group gets 150
    // children scattered over the key order. The accounts numbered from 10 up hang under one of
    // the first ten by their last digit, so 20010 goes under 20000.
    EXPECT_TRUE(RunUpgrade());
    // The 3328 items inserted above and the root make 3329 rows, so the root must span 1 to 6658.
    // The stale bounds 5 and 9 on SELF and 2 and 3 on the twenty groups would break the count of
    // each bound if the rebuild kept any of them.
    ExpectTreeOfTheLinks(*Db, QStringLiteral("ITEM"), QStringLiteral("ITEMNO"), QStringLiteral("PARENTITEM"));
    ExpectTreeOfTheLinks(*Db, QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT"));
    // The test inserted no root for the items, whereas the accounts had one with wrong bounds.
    // Both cases have to end with a single root, the first by making it and the second by
    // correcting it.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from ITEM where ITEMNO = '-170381' and ISROOT = 1")), QStringLiteral("1"));
    EXPECT_TRUE(LogText().isEmpty()) << LogText().toStdString();
}

TEST_F(DataUpgradeTest, RowsAnotherAttachmentHasPostedButNotCommittedFailOnlyTheStepThatNeedsThem)
{
    // The other user has changed a row the setting step and an item the tree rebuild need.
    Exec(*Db, {QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (901, 1)"),
               QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, LFT, RGT) values ('X-1', 'Baut', 0, 2, 3)"),
               QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('X-2', 'Mur', 0)"),
               QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Setting', 1)"),
               QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Company', 1)")});
    // The insert succeeds and the update then meets the row the other user holds, so the step
    // fails half-way through a lock and not through bad data. Its first row must go as well.
    Play(QStringLiteral("TUpgrade_Data_Setting"), [](TIBSQL& q) {
        RunOn(q, QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (902, 1)"));
        RunOn(q, QStringLiteral("update LASTPERSON set LASTPERSONID = 2 where MODULEID = 901"));
    });
    // Written as update or insert because this step works twice in the test: it is set back to
    // pending further down, and a plain insert of 903 would then collide with the row from the
    // first run.
    Play(QStringLiteral("TUpgrade_Data_Company"), [](TIBSQL& q) {
        RunOn(q, QStringLiteral("update or insert into LASTPERSON (MODULEID, LASTPERSONID) values (903, 1) matching (MODULEID)"));
    });
    {
        testsupport::SecondUser other(Company.Path(), QStringLiteral("update LASTPERSON set LASTPERSONID = 5 where MODULEID = 901"));
        EXPECT_FALSE(RunUpgrade());
        EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Setting")), QStringLiteral("2")) << "failed, counted, pending";
        EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Company")), QStringLiteral("0")) << "the next step was not held up";
        EXPECT_TRUE(Rows(*Db, QStringLiteral("select 1 from LASTPERSON where MODULEID = 902")).isEmpty())
            << "nothing of the failed step stays";
        other.Commit();
    }
    // The step's own update would have given 2. The 5 shows that the failed step neither overwrote
    // the other user's change nor left its own behind to be applied later.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select LASTPERSONID from LASTPERSON where MODULEID = 901")), QStringLiteral("5"))
        << "the other user's work stands";

    // The tree rebuild meets an item the other user holds: the rebuild lets the lock through
    // to the driver, which stops with the steps before it kept and nothing of the rebuild.
    ExpectTreeOfTheLinks(*Db, QStringLiteral("ITEM"), QStringLiteral("ITEMNO"), QStringLiteral("PARENTITEM"));
    // Clearing the bounds of X-2 makes the item tree due for a rebuild again, since the run before
    // had completed it. With the company step pending once more and the setting step still at 2,
    // two steps have work to do before the rebuild.
    Exec(*Db, {QStringLiteral("update ITEM set LFT = null, RGT = null where ITEMNO = 'X-2'"),
               QStringLiteral("update Upgrade set Status = 1 where ObjectName = 'TUpgrade_Data_Company'")});
    const QStringList items = Rows(*Db, QStringLiteral("select ITEMNO, LFT, RGT from ITEM order by 1"));
    {
        // The lock is now on X-1, an item whose bounds are in order, while X-2 is the one that
        // needs them. The rebuild has to write X-1 too, meets the lock and raises.
        testsupport::SecondUser other(Company.Path(), QStringLiteral("update ITEM set ITEMDESCRIPTION = 'Baut besar' where ITEMNO = 'X-1'"));
        EXPECT_THROW(RunUpgrade(), Exception);
        // The setting step goes through this time because the row for 901 was released by the
        // commit above. Its mark survives the exception, so the work done before the rebuild is
        // not repeated in the next run.
        EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Setting")), QStringLiteral("0")) << "the step before the rebuild done";
        EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Company")), QStringLiteral("0")) << "kept";
        // Compares with the list read before the run, in which X-2 has no bounds. A rebuild kept
        // in part would show as a number there or as a changed bound on another row.
        EXPECT_EQ(Rows(*Db, QStringLiteral("select ITEMNO, LFT, RGT from ITEM order by 1")), items) << "no bound changed";
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select Reserved2 from Company")), QStringLiteral("5.0.11.1690"));
        EXPECT_TRUE(CompanyRowFree(*testsupport::OpenCompany(Company.Path())));
        other.Commit();
    }
    // After the other user's commit the same run succeeds. The description Baut besar is still
    // there at the end, so the rebuild wrote the bounds without putting back an older copy of the
    // row.
    EXPECT_TRUE(RunUpgrade());
    ExpectTreeOfTheLinks(*Db, QStringLiteral("ITEM"), QStringLiteral("ITEMNO"), QStringLiteral("PARENTITEM"));
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = 'X-1'")), QStringLiteral("Baut besar"));
}

TEST_F(DataUpgradeTest, TheProgressWindowRefusesCloseEventsAndKeysWhileTheRunGoesOn)
{
    bool stillThere = false;
    bool boxAnswered = false;
    Play(QStringLiteral("TUpgrade_Data_Setting"), [&](TIBSQL&) {
        TfrmUpgradeVer3* w = CurrentUpgradeWindow();
        ASSERT_NE(w, nullptr);
        // The window system's close (Alt+F4, the close button), keys, and a message box of
        // another part of the program answered with Esc in between.
        w->close();
        QTest::keyClick(w, Qt::Key_F4, Qt::AltModifier);
        QTest::keyClick(w, Qt::Key_Escape);
        QTest::keyClick(w, Qt::Key_Return);
        // The timer is set before the message box opens, because information does not return until
        // the box is closed. The box runs an event loop of its own, in which the timer fires,
        // finds the box as the active modal widget and answers it.
        QTimer::singleShot(0, [&] {
            if (QWidget* box = QApplication::activeModalWidget()) {
                QTest::keyClick(box, Qt::Key_Escape);
                boxAnswered = true;
            }
        });
        QMessageBox::information(nullptr, QStringLiteral("Kestrova"), QStringLiteral("Another message"));
        // Sent again after the box has closed, when the window could have become active once more.
        // The Esc that answered the box and this one must both leave the window standing.
        QTest::keyClick(w, Qt::Key_Escape);
        QCoreApplication::processEvents();
        stillThere = CurrentUpgradeWindow() == w && w->isVisible();
    });
    Exec(*Db, {QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Setting', 1)")});
    NotifyTarget caller;
    EXPECT_EQ(ShowUpgradeVer3(Db.get(), nullptr, caller.Handle, 2108), 1);
    EXPECT_TRUE(stillThere);
    EXPECT_TRUE(boxAnswered);
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Setting")), QStringLiteral("0"));
    QPointer<TfrmUpgradeVer3> window = CurrentUpgradeWindow();
    ASSERT_TRUE(testsupport::WaitFor([&] { return !window && !caller.Received.isEmpty(); }));
    EXPECT_EQ(caller.Received, QList<int>{2108}) << "told once";
}

TEST_F(DataUpgradeTest, AProcessKilledMidRunLeavesNothingAndTheNextRunRepeatsCleanly)
{
    // The killed run is a child process working on this test's company.
    static const char* const companyVariable = "KESTROVA_KILLED_UPGRADE_COMPANY";
    // In the threadsafe style the child starts the test program again and runs this test from its
    // beginning. The variable, inherited from the parent, is how that second pass knows that it is
    // the child. The step is played in both processes because the child needs it in its own
    // registry.
    const bool child = !qEnvironmentVariableIsEmpty(companyVariable);
    Play(QStringLiteral("TUpgrade_Data_Setting"), [](TIBSQL& q) {
        RunOn(q, QStringLiteral("update LASTPERSON set LASTPERSONID = LASTPERSONID + 1 where MODULEID = 901"));
    });
    // Only the parent names its company in the variable and fills it. The child has a fixture
    // company of its own too, which it leaves alone, and works on the parent's file instead.
    if (!child) {
        qputenv(companyVariable, Company.Path().toLocal8Bit());
        Exec(*Db, {QStringLiteral("insert into LASTPERSON (MODULEID, LASTPERSONID) values (901, 1)"),
                   QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('X-1', 'Baut', 0)"),
                   QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Setting', 1)"),
                   QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Grant_User', 1)")});
    }
    const QStringList before = Rows(*Db, QStringLiteral("select ObjectName, Status from Upgrade order by 1"));
    // The embedded engine lets one process at a time have the file.
    Db->Close();
    // The threadsafe style runs the statement in a newly started process rather than in a bare
    // fork of this one, so the child does not carry over the half-copied state of threads the
    // parent may have running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto db = testsupport::OpenCompany(QString::fromLocal8Bit(qgetenv(companyVariable)));
            TIBTransaction tr;
            tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
            tr.SetDefaultDatabase(db.get());
            TUpgradeVer4 upgrade(nullptr, &tr, db.get());
            // The child's own fixture folders go with it; the run's attachment does not.
            const auto dropOwnFolders = [this] {
                // std::_Exit runs no destructors, so the temporary folders the child made for its
                // own fixture would stay on the disk if they were not removed by hand.
                QDir(QFileInfo(Company.Path()).absolutePath()).removeRecursively();
                QDir(Logs.path()).removeRecursively();
            };
            upgrade.OnStep = [dropOwnFolders](const QString& name) {
                // Stops at a step in the middle of the list, when earlier steps have done their
                // work but the run has not ended. Leaving through std::_Exit means no commit, no
                // rollback and no clean detach, as when a process is killed. The code 7 sets this
                // apart from a run that reached its end, which leaves with 0.
                if (name == QLatin1String("TUpgrade_Data_CR")) {
                    dropOwnFolders();
                    std::_Exit(7);
                }
            };
            upgrade.Execute();
            dropOwnFolders();
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(7), "");
    // Cleared so that a later death test or a repeat of this test in the same process does not
    // take itself for the child.
    qunsetenv(companyVariable);
    if (child)
        return;
    Db = testsupport::OpenCompany(Company.Path());
    // Nothing of the run stays: not the step's work, not its mark, not the rebuilt tree, not
    // the grants, not the cleared period bounds.
    EXPECT_EQ(Rows(*Db, QStringLiteral("select ObjectName, Status from Upgrade order by 1")), before);
    // The value is still the 1 the parent inserted. An update kept from the killed run would show
    // here as 2.
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select LASTPERSONID from LASTPERSON where MODULEID = 901")), QStringLiteral("1"));
    EXPECT_EQ(Rows(*Db, QStringLiteral("select ITEMNO, coalesce(LFT, 0) from ITEM order by 1")), QStringList{QStringLiteral("X-1|0")});
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from RDB$User_Privileges where RDB$User = 'GUEST'")), QStringLiteral("0"));
    EXPECT_EQ(Rows(*Db, QStringLiteral("select Reserved2, EPeriodFromYYYY, coalesce(FiscalYear, 0) from Company")),
              QStringList{QStringLiteral("5.0.11.1690|2020|0")});

    EXPECT_TRUE(RunUpgrade());
    // The parent's counter starts at 0 here, because the step the killed run made was counted in
    // the memory of the other process. The 1 belongs to the run just above.
    EXPECT_EQ(Runs.value(QStringLiteral("TUpgrade_Data_Setting")), 1);
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select LASTPERSONID from LASTPERSON where MODULEID = 901")), QStringLiteral("2"))
        << "the step's work done once";
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Setting")), QStringLiteral("0"));
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Grant_User")), QStringLiteral("0"));
    ExpectTreeOfTheLinks(*Db, QStringLiteral("ITEM"), QStringLiteral("ITEMNO"), QStringLiteral("PARENTITEM"));
    EXPECT_EQ(Scalar(*Db, QStringLiteral("select Reserved2 from Company")), ProgramVersionText());
}

// Names read from the system tables come padded with blanks; a quoted name may begin with a
// blank or hold double quotes. The grants name them exactly, and nothing of a name is read as
// SQL.
TEST(UpgradeQuotedNameTest, NamesOfTheSystemTablesBecomeExactQuotedIdentifiers)
{
    // Trailing blanks are the padding of the system tables and are cut, while a leading blank
    // belongs to the name and stays. A double quote inside the name is doubled, so the identifier
    // does not end there and the rest remains part of it. A single quote needs no change, and an
    // empty name gives just the two quotes.
    const struct {
        const char* name;
        const char* quoted;
    } cases[] = {
        {"ITEM                           ", "\"ITEM\""},
        {" LEAD   ", "\" LEAD\""},
        {"low case", "\"low case\""},
        {"evil\" to public; --  ", "\"evil\"\" to public; --\""},
        {"p'x", "\"p'x\""},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpgradeQuotedName(QString::fromUtf8(c.name)), QString::fromUtf8(c.quoted)) << c.name;
}

TEST_F(DataUpgradeTest, ATreeWithoutItsRootIsRebuiltSoTheOpeningStopsAskingForTheUpgrade)
{
    // Bounds on every row but no root row: the opening's check calls the tree broken (and the
    // upgrade due) for as long as the root is missing.
    Exec(*Db, {QStringLiteral("delete from GLACCNT"), QStringLiteral("delete from ITEM"),
               QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, ITEMTYPE, LFT, RGT) values ('B-1', 'Baut', null, 0, 2, 5)"),
               QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, PARENTITEM, ITEMTYPE, LFT, RGT) values ('B-1.1', 'Baut kecil', 'B-1', 0, 3, 4)"),
               QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, PARENTACCOUNT, LFT, RGT) values ('1000', 'Aktiva', null, 2, 3)"),
               QStringLiteral("insert into Upgrade (ObjectName, Status) values ('NOT NECESSARY', 0)")});
    // The bounds in the tables already form a proper tree and start at 2, which leaves 1 for the
    // root. No row has a null bound and no step is pending, so the absence of the root is the one
    // thing here that can tell the run to rebuild.
    EXPECT_TRUE(RunUpgrade());
    // The first letter of the table's name chooses the key column. The count is 1 only if a single
    // root row has both the left bound 1 and the root mark.
    for (const char* table : {"ITEM", "GLACCNT"})
        EXPECT_EQ(Scalar(*Db, QStringLiteral("select count(*) from %1 where %2 = '-170381' and LFT = 1 and IsRoot = 1")
                                  .arg(QLatin1String(table), QLatin1String(table[0] == 'I' ? "ITEMNO" : "GLACCOUNT"))),
                  QStringLiteral("1"))
            << table;
    ExpectTreeOfTheLinks(*Db, QStringLiteral("ITEM"), QStringLiteral("ITEMNO"), QStringLiteral("PARENTITEM"));
    ExpectTreeOfTheLinks(*Db, QStringLiteral("GLACCNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("PARENTACCOUNT"));
}

namespace dataupgradetest {

// The stored layout of the template, loaded.
void LoadStoredLayout(TIBDatabase& db, int id, TfrxReport& r)
{
    // Reads in a transaction of its own, so it sees just what has been committed. A test that
    // edits templates has to commit before loading them through this.
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    q.SetSQLText(QStringLiteral("select Layout from Template where TemplateID = %1").arg(id));
    q.ExecQuery();
    // The layout is read as bytes and decoded as UTF-8, which matches how the test below encodes
    // it before storing.
    r.LoadFromString(QString::fromUtf8(q.Fields(0).AsBytes()));
    q.Close();
    tr.Commit();
}

// Returns a fixed text for a variable that is not in the layout, so that a check can tell it from
// a variable that is there with an empty value.
QString VariableOf(TIBDatabase& db, int id, const QString& name)
{
    TfrxReport r;
    LoadStoredLayout(db, id, r);
    return r.Variables()->Contains(name) ? r.Variables()->Value(name).toString() : QStringLiteral("(missing)");
}

} // namespace dataupgradetest

// A company whose stored templates are of an older form: the sales invoice's lacks its project
// column and pays by an older formula, the foreign VAT invoice's tax-2 base is an older one, and
// the newer document kinds have no template. The run gives the sales invoice its project column
// and the paid amount, the foreign VAT invoice its tax-2 base (its step being pending), makes the
// missing default templates and marks both steps done; a second run changes nothing.
TEST_F(DataUpgradeTest, StoredTemplatesOfAnOlderFormLearnWhatTheNewerVersionsAdded)
{
    int invoice = 0;
    int vat = 0;
    int receipt = 0;
    {
        TIBTransaction tr;
        tr.SetDefaultDatabase(Db.get());
        tr.StartTransaction();
        {
            // The template module works in the given transaction and lives in a block of its own,
            // so it is gone before the same transaction is used for the edits and committed.
            TdmTemplate templates(nullptr, Db.get(), &tr, false);
            invoice = templates.CreateDefaultTemplate(0, QStringLiteral("Faktur Lama"), QString());
            vat = templates.CreateDefaultTemplate(17, QStringLiteral("Faktur Pajak Lama"), QString());
            receipt = templates.CreateDefaultTemplate(11, QStringLiteral("Penerimaan Lama"), QString());
        }
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&tr);
        RunOn(q, QStringLiteral("delete from TemplDet where TemplateID = %1 and FieldData starting with '[Project'").arg(invoice));
        // The templates have to be committed here because LoadStoredLayout reads them in a
        // separate transaction. From now on tr is started and committed anew for each layout that
        // is stored back.
        tr.Commit();
        for (const auto& [id, edit] : std::initializer_list<std::pair<int, std::function<void(TfrxReport&)>>>{
                 {invoice,
                  [](TfrxReport& r) {
                      // Takes the project variable out of the layout, to go with the detail rows
                      // deleted above. The payment variable is removed and added again under the
                      // same name, which replaces its formula with the older one.
                      r.Variables()->Delete(r.Variables()->IndexOf(QStringLiteral("Project")));
                      r.Variables()->Delete(r.Variables()->IndexOf(QStringLiteral("Payment")));
                      r.Variables()->Add(QStringLiteral("Payment"), QStringLiteral("[Paid]"));
                  }},
                 {vat,
                  [](TfrxReport& r) {
                      r.Variables()->Delete(r.Variables()->IndexOf(QStringLiteral("Total Tax2 Base")));
                      r.Variables()->Add(QStringLiteral("Total Tax2 Base"), QStringLiteral("[Tax2Amt]"));
                  }},
                 // A receipt layout of before: its lines print what the invoice owes today.
                 {receipt, [](TfrxReport& r) {
                      // Joins the lines of each query into one text before replacing, and ignores
                      // case, so the older call is put in however the default layout writes it.
                      for (TfrxIBXQuery* query : r.findChildren<TfrxIBXQuery*>())
                          query->SetSQLText(query->SQL().join(QLatin1Char('\n')).replace(
                              QStringLiteral("Get_Value_SI_AtPayment(a.ARInvoiceID, a.PaymentID)"),
                              QStringLiteral("Get_Value_SI(a.ARInvoiceID)"), Qt::CaseInsensitive));
                  }}}) {
            TfrxReport r;
            LoadStoredLayout(*Db, id, r);
            edit(r);
            tr.StartTransaction();
            TemplateStore::StoreLayout(q, id, r.SaveToString().toUtf8());
            q.Close();
            tr.Commit();
        }
    }
    // These checks confirm that the older forms really are in the database. If an edit had missed
    // its target, the template would already have the newer form and the run would seem to have
    // upgraded it.
    ASSERT_EQ(VariableOf(*Db, invoice, QStringLiteral("Payment")), QStringLiteral("[Paid]"));
    ASSERT_EQ(VariableOf(*Db, vat, QStringLiteral("Total Tax2 Base")), QStringLiteral("[Tax2Amt]"));
    const auto receiptLayout = [&] {
        return Rows(*Db, QStringLiteral("select cast(Layout as blob sub_type text) from Template where TemplateID = %1").arg(receipt))
            .join(u' ');
    };
    ASSERT_FALSE(receiptLayout().contains(QStringLiteral("AtPayment"), Qt::CaseInsensitive));
    // Gives a row to the VAT step alone. The template step has none, since SetUp emptied the
    // table, so finding it at Status 0 after the run shows that the run recorded it itself.
    Exec(*Db, {QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_TemplateVATForeign', 1)")});

    EXPECT_TRUE(RunUpgrade());
    EXPECT_EQ(Rows(*Db, QStringLiteral("select Seq || '|' || FieldData from TemplDet where TemplateID = %1 and Section = 2 "
                                       "and FieldData starting with '[Project'")
                            .arg(invoice)),
              QStringList{QStringLiteral("26|[Project]")});
    EXPECT_NE(VariableOf(*Db, invoice, QStringLiteral("Project")), QStringLiteral("(missing)"));
    EXPECT_EQ(VariableOf(*Db, invoice, QStringLiteral("Payment")), TTemplateUpgrade_From415::PaymentFormula());
    EXPECT_EQ(VariableOf(*Db, vat, QStringLiteral("Total Tax2 Base")), TTemplateUpgrade_From415::TotalTax2BaseFormula());
    EXPECT_TRUE(receiptLayout().contains(QStringLiteral("Get_Value_SI_AtPayment(a.ARInvoiceID, a.PaymentID)"), Qt::CaseInsensitive));
    // One template for each type from 27 to 31: the missing ones were made, and none was made
    // twice.
    EXPECT_EQ(Rows(*Db, QStringLiteral("select TemplateType, count(*) from Template where TemplateType between 27 and 31 "
                                       "group by TemplateType")),
              (QStringList{QStringLiteral("27|1"), QStringLiteral("28|1"), QStringLiteral("29|1"), QStringLiteral("30|1"),
                           QStringLiteral("31|1")}));
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_Data_Template")), QStringLiteral("0"));
    EXPECT_EQ(Status(QStringLiteral("TUpgrade_TemplateVATForeign")), QStringLiteral("0"));
    EXPECT_TRUE(LogText().isEmpty()) << LogText().toStdString();

    // Takes the state after the first run as the reference for the second. The layouts are
    // compared by their hash, which keeps the comparison short and still shows when a layout was
    // stored again with different content.
    const QString rowsOnce = Rows(*Db, QStringLiteral("select TemplateID, Section, Seq, FieldData from TemplDet order by 1, 2, 3"))
                                 .join(u',');
    const QString layoutsOnce = Rows(*Db, QStringLiteral("select TemplateID, hash(Layout) from Template order by 1")).join(u',');
    EXPECT_TRUE(RunUpgrade());
    EXPECT_EQ(Rows(*Db, QStringLiteral("select TemplateID, Section, Seq, FieldData from TemplDet order by 1, 2, 3")).join(u','),
              rowsOnce);
    EXPECT_EQ(Rows(*Db, QStringLiteral("select TemplateID, hash(Layout) from Template order by 1")).join(u','), layoutsOnce);
}
