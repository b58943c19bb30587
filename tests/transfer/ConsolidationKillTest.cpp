// The consolidation of another company's ledger killed part-way (SIGKILL, a real process at
// random moments of its run, many rounds). It builds no file: it writes into the open company in
// one transaction. So whatever moment the kill lands on, the open company opens, and once the
// ledger's update queue is folded (the balance rebuild does it) it is the company as it was
// before the run, or as a run that was not killed leaves it (but for the next person number,
// taken at once as a document's is); never a part of the import.
#include "transfer/CompanyConsol.h"
#include "../dbadmin/TableDigest.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "support/CompanyFixture.h"
#include "support/KilledRun.h"
#include "support/LedgerFixture.h"
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <gtest/gtest.h>

namespace consolkill {

const char* const KillOpenVariable = "KESTROVA_KILL_OPEN";
const char* const KillOtherVariable = "KESTROVA_KILL_OTHER";

const QStringList VolatileColumns{QStringLiteral("AUDIT.MODIDATE"), QStringLiteral("TRANSHISTORY.HISTORYDATE"),
                                  QStringLiteral("TRANSHISTORY.CREATEDTIME")};

void Seed(const QString& path, const QString& name)
{
    auto db = testsupport::OpenCompany(path);
    testsupport::CompanySession s(*db);
    ledgertest::LedgerTest::SeedCompany(s.Q);
    s.Q.SetSQLText(QStringLiteral("update COMPANY set COMPANYNAME = :N, FISCALYEAR = 2026, STARTMONTH = 1, STARTDATE = '2026-01-01'"));
    s.Q.ParamByName(QStringLiteral("N")).SetAsString(name);
    s.Q.ExecQuery();
    s.Q.Close();
    s.T.Commit();
}

// Journals straight into the ledger, one a day of 2026 from 2 January: cash against sales.
void Journals(const QString& path, int count)
{
    auto db = testsupport::OpenCompany(path);
    testsupport::CompanySession s(*db);
    for (int n = 0; n < count; ++n) {
        s.Q.SetSQLText(QStringLiteral("select GLHISTID from GETGLHISTID"));
        s.Q.ExecQuery();
        const int id = s.Q.Fields(0).AsInteger();
        s.Q.Close();
        const QDate date = QDate(2026, 1, 2).addDays(n % 360);
        for (int seq = 0; seq < 2; ++seq) {
            s.Q.SetSQLText(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                                          "BASEAMOUNT, PRIMEAMOUNT, TRANSDESCRIPTION) values (:ID, :SEQ, :ACC, :Y, :P, 'GL', 'JV', :D, "
                                          ":AMT, :AMT, 'Jurnal')"));
            s.Q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
            s.Q.ParamByName(QStringLiteral("SEQ")).SetAsInteger(seq);
            s.Q.ParamByName(QStringLiteral("ACC")).SetAsString(seq == 0 ? QStringLiteral("1101") : QStringLiteral("4101"));
            s.Q.ParamByName(QStringLiteral("Y")).SetAsInteger(date.year());
            s.Q.ParamByName(QStringLiteral("P")).SetAsInteger(date.month());
            s.Q.ParamByName(QStringLiteral("D")).SetAsDate(TDateTime::FromQDate(date));
            s.Q.ParamByName(QStringLiteral("AMT")).SetAsCurrency(ledgertest::C(seq == 0 ? "1000.5" : "-1000.5") * Currency(n + 1));
            s.Q.ExecQuery();
            s.Q.Close();
        }
    }
    s.T.Commit();
    FoldLedgerQueue(db.get());
}

// The company's tables once the ledger's update queue is folded, as the balance rebuild folds it.
// The next numbers are left out: the person number the import takes is taken at once for every
// user (as a document's number is) and stays when the import does not.
QMap<QString, dbadmintest::TableDigest> FoldedDigest(const QString& path)
{
    auto db = testsupport::OpenCompany(path);
    FoldLedgerQueue(db.get());
    auto digest = dbadmintest::DigestTables(*db, VolatileColumns);
    digest.remove(QStringLiteral("NEXTINVOICENUMBER"));
    return digest;
}


// The child of the kill rounds: the other company imported into the open one, signed in as the
// other company's administrator, its whole ledger.
TEST(ConsolidationKillChild, DISABLED_ImportsTheOtherCompany)
{
    const QString open = qEnvironmentVariable(KillOpenVariable), otherPath = qEnvironmentVariable(KillOtherVariable);
    if (open.isEmpty())
        GTEST_SKIP() << "run by ConsolidationKillTest only";
    auto db = testsupport::OpenCompany(open);
    auto other = testsupport::OpenCompany(otherPath);
    TCompanyConsol engine(other.get(), db.get(), 0);
    engine.OnAskLogin = [](QString& user, QString& password) {
        user = QStringLiteral("ADMIN");
        password = QStringLiteral("RAHASIA");
        return true;
    };
    engine.OnAskMerge = [](TMergeAccountList&, bool&, QDate&, QDate&) { return true; };
    testsupport::SayKillableWorkBegins();
    EXPECT_TRUE(engine.Execute());
}

TEST(ConsolidationKillTest, AKilledImportLeavesTheOpenCompanyAsItWasOrWhollyImported)
{
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/kestrova-consol-kill-XXXXXX"));
    const QString open = dir.path() + QStringLiteral("/induk.fdb"), other = dir.path() + QStringLiteral("/cabang.fdb");
    ASSERT_TRUE(QFile::copy(testsupport::TemplateCompanyPath(), open));
    ASSERT_TRUE(QFile::copy(testsupport::TemplateCompanyPath(), other));
    for (const QString& f : {open, other})
        QFile(f).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Seed(open, QStringLiteral("PT Induk Jakarta"));
    Seed(other, QStringLiteral("PT Cabang Surabaya"));
    testsupport::ExecOnFile(other, QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, USERPASSWORD) values (1, 'ADMIN', 0, '%1')")
                                       .arg(HashUserPassword(QStringLiteral("RAHASIA"))));
    Journals(open, 3);
    Journals(other, 1500);
    const auto before = FoldedDigest(open);

    int rounds = 0;
    const auto round = [&](qint64 killAt, QString& roundOpen) {
        const QString folder = dir.path() + QStringLiteral("/round%1").arg(++rounds);
        EXPECT_TRUE(QDir().mkpath(folder));
        roundOpen = folder + QStringLiteral("/induk.fdb");
        EXPECT_TRUE(QFile::copy(open, roundOpen));
        EXPECT_TRUE(QFile::copy(other, folder + QStringLiteral("/cabang.fdb")));
        return testsupport::RunChild(QStringLiteral("ConsolidationKillChild.DISABLED_ImportsTheOtherCompany"),
                                     {{QString::fromLatin1(KillOpenVariable), roundOpen},
                                      {QString::fromLatin1(KillOtherVariable), folder + QStringLiteral("/cabang.fdb")}},
                                     killAt);
    };
    QString wholeOpen;
    const testsupport::TChildRun whole = round(-1, wholeOpen);
    ASSERT_TRUE(whole.Finished && whole.ExitCode == 0) << whole.Output.toStdString();
    const auto imported = FoldedDigest(wholeOpen);
    ASSERT_NE(dbadmintest::DigestDifference(imported, before), QString());

    const quint32 seed = QRandomGenerator::system()->generate();
    QMap<QString, int> kinds;
    for (const qint64 at : testsupport::KillMoments(10, whole.WorkMs, seed)) {
        SCOPED_TRACE(QStringLiteral("seed %1, killed %2 ms into a run of %3 ms").arg(seed).arg(at).arg(whole.WorkMs).toStdString());
        QString roundOpen;
        const testsupport::TChildRun run = round(at, roundOpen);
        ASSERT_TRUE(run.Began) << run.Output.toStdString();
        const testsupport::TOpening opening = testsupport::OpenThroughProgram(roundOpen);
        EXPECT_TRUE(opening.Opened) << opening.Refusal.toStdString();
        const auto after = FoldedDigest(roundOpen);
        const QString fromBefore = dbadmintest::DigestDifference(after, before);
        const QString fromImported = dbadmintest::DigestDifference(after, imported);
        EXPECT_TRUE(fromBefore.isEmpty() || fromImported.isEmpty())
            << "differs from the company before the import in " << fromBefore.toStdString() << " and from the imported one in "
            << fromImported.toStdString();
        ++kinds[fromBefore.isEmpty() ? QStringLiteral("as before") : fromImported.isEmpty() ? QStringLiteral("imported") : QStringLiteral("fault")];
    }
    EXPECT_GT(kinds.value(QStringLiteral("as before")), 0) << testsupport::Tally(kinds).toStdString();
    RecordProperty("kinds", testsupport::Tally(kinds).toStdString());
}

} // namespace consolkill
