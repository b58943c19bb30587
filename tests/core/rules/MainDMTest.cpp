// The main data module on a real company: the global data objects on connect and disconnect
// (with the connection's tag at -1 and with the global data load skipped), database events
// committed by a second user, one balance rebuild for several requests (through a test double
// of the rebuild), the default statement lines, the accountant's-copy updates and the upgrade
// checks; then the event-name, lookup-repair and change-notice routines of the data modules
// with a second attachment that commits.

#include "RulesFixture.h"

#include "core/CompanyData.h"
#include "core/MainDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityEvents.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBEvents.h"
#include "rtl/Format.h"
#include "support/ScriptedDialogs.h"
#include "vcl/Controls.h"

#include <QtCore/QThread>
#include <gtest/gtest.h>
#include <thread>

using testsupport::WaitFor;

namespace rulestest {

namespace {

using namespace ProjectResourceString;

// A balance rebuild that only records its life; the test ends it.
class RecordedRebuild : public TBalanceRebuildThread {
public:
    struct Log {
        int Created = 0, Started = 0, Stopped = 0;
        std::function<void()> Done;
        std::function<void(const QString&)> Error;
    };
    explicit RecordedRebuild(Log& log, std::function<void()> done) : FLog(log) { FLog.Done = std::move(done); ++FLog.Created; }
    void Start() override { ++FLog.Started; }
    void Stop() override { ++FLog.Stopped; }
    void SetOnError(std::function<void(const QString&)> onError) override { FLog.Error = std::move(onError); }

private:
    Log& FLog;
};

class MainDMTest : public RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        AddCompanyAndCurrencies();
        // The fixture's own connection is the other user here: the module gets its own.
        SetDatabaseDM(nullptr);
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        Main = std::make_unique<TdmMain>();
        BindMainConnection(*Main, *Dm, 77);
        SetDatabaseDM(Dm.get());
        SetMainDM(Main.get());
        Main->dbMain()->SetDatabaseName(Company.Path());
        Main->dbMain()->Params() << QStringLiteral("user_name=SYSDBA") << QStringLiteral("password=masterkey");
        Main->OnAfterConnect = [this](QObject*) { ++AfterConnect; };
        Main->OnAfterDisconnect = [this](QObject*) { ++AfterDisconnect; };
        Main->OnCompanyChanged = [this] { ++CompanyChanged; };
        BalanceRebuildServices().CreateRebuild = [this](TIBDatabase*, QObject*, std::function<void()> done) {
            return std::make_unique<RecordedRebuild>(Rebuilds, std::move(done));
        };
    }

    void TearDown() override
    {
        BalanceRebuildServices() = TBalanceRebuildServices{};
        if (Main && Main->dbMain()->Connected())
            Main->dbMain()->Close();
        SetMainDM(nullptr);
        SetDatabaseDM(nullptr);
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        Main.reset();
        RulesTest::TearDown();
    }

    // Commits a statement of the fixture's connection: another user's committed change.
    void Commit(const QString& sql) { ExecCommit(sql); }

    void WaitListening(TIBEvents& events)
    {
        ASSERT_TRUE(events.Registered());
        ASSERT_TRUE(WaitFor([&] { return !events.AwaitingFirstAnswer(); }));
    }

    std::unique_ptr<TdmMain> Main;
    int AfterConnect = 0, AfterDisconnect = 0, CompanyChanged = 0;
    RecordedRebuild::Log Rebuilds;
};

// ------------------------------------------------------------------ connect and disconnect

TEST_F(MainDMTest, ConnectingCreatesTheGlobalDataAndDisconnectingFreesIt)
{
    Main->SetInternetConnection(true);
    SetTag(Main->dbMain(), -1);
    Main->dbMain()->Open();
    EXPECT_FALSE(Main->MainEvents()) << "no listener while the company is being opened";
    ASSERT_TRUE(GetUserPrivilage());
    ASSERT_TRUE(GetPreferenceData());
    ASSERT_TRUE(GetCompanyData());
    EXPECT_EQ(GetCompanyData()->CompanyName, QStringLiteral("PT Maju"));
    EXPECT_TRUE(GetPreferenceData()->ConnectedOverInternet);
    EXPECT_EQ(AfterConnect, 1);

    GetPreferenceData()->ConnectedOverInternet = false;
    Main->dbMain()->Close();
    EXPECT_FALSE(GetUserPrivilage());
    EXPECT_FALSE(GetPreferenceData());
    EXPECT_FALSE(GetCompanyData());
    EXPECT_FALSE(Main->InternetConnection()) << "the flag comes back from the preferences";
    EXPECT_EQ(AfterDisconnect, 1);

    SetTag(Main->dbMain(), 77);
    Main->dbMain()->Open();
    ASSERT_TRUE(Main->MainEvents());
    EXPECT_EQ(Main->MainEvents()->Events(), Main->eventMain().Events());
    // The connection listens at once: a posting's queued balance change starts the rebuild
    // while the program runs.
    EXPECT_TRUE(Main->MainEvents()->Registered());
    EXPECT_FALSE(Main->eventMain().Registered());
    Main->dbMain()->Close();
    EXPECT_FALSE(Main->MainEvents());
}

TEST_F(MainDMTest, SkippingTheGlobalDataLoadCreatesOnlyTheRights)
{
    Main->SetSkipGlobalDataLoad(true);
    Main->dbMain()->Open();
    EXPECT_TRUE(GetUserPrivilage());
    EXPECT_FALSE(GetPreferenceData());
    EXPECT_FALSE(GetCompanyData());
    EXPECT_EQ(AfterConnect, 0);
    Main->dbMain()->Close();
    Main->SetSkipGlobalDataLoad(false);
    Main->dbMain()->Open();
    EXPECT_TRUE(GetPreferenceData());
    EXPECT_TRUE(GetCompanyData());
    EXPECT_EQ(AfterConnect, 1);
}

// ------------------------------------------------------------------ events

TEST_F(MainDMTest, AnotherUsersCompanyChangeReachesTheModule)
{
    Main->dbMain()->Open();
    Main->RefreshCompany();
    Main->MainEvents()->RegisterEvents();
    WaitListening(*Main->MainEvents());
    Commit(QStringLiteral("update COMPANY set COMPANYNAME = 'PT Maju Jaya'"));
    ASSERT_TRUE(WaitFor([&] { return CompanyChanged > 0; }));
    EXPECT_EQ(Main->qryCompany().FieldByName(QStringLiteral("COMPANYNAME"))->AsString(), QStringLiteral("PT Maju Jaya"));
}

TEST_F(MainDMTest, ACompanyEventWhileDisconnectedChangesNothing)
{
    bool cancel = false;
    Main->eventMainEventAlert(nullptr, QStringLiteral("COMPANY"), 1, cancel);
    Main->eventMainEventAlert(nullptr, QStringLiteral("GLHIST_UPDATE"), 1, cancel);
    EXPECT_EQ(CompanyChanged, 0);
    EXPECT_EQ(Rebuilds.Created, 0);
    EXPECT_FALSE(Main->qryCompany().Active());
}

TEST_F(MainDMTest, RebuildRequestsWhileOneRunsStartNoSecond)
{
    Main->dbMain()->Open();
    Main->MainEvents()->RegisterEvents();
    WaitListening(*Main->MainEvents());
    Commit(QStringLiteral("execute block as begin post_event 'GLHIST_UPDATE'; end"));
    Commit(QStringLiteral("execute block as begin post_event 'ITEM_TRANSFER'; post_event 'GLHIST_UPDATE'; end"));
    ASSERT_TRUE(WaitFor([&] { return Rebuilds.Created > 0; }));
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(Rebuilds.Created, 1);
    EXPECT_EQ(Rebuilds.Started, 1);
    EXPECT_EQ(Main->RebuildCount(), 1);

    Main->StopBalanceRebuild();
    EXPECT_EQ(Rebuilds.Stopped, 1);
    // The rebuild ends on its own thread; the module hears it on the main thread.
    std::thread worker([done = Rebuilds.Done] { done(); });
    worker.join();
    ASSERT_TRUE(WaitFor([&] { return Main->RebuildCount() == 0; }));
    EXPECT_FALSE(Main->RebuildThread());
    // A second end report (a rebuild already ended and waited for) changes nothing.
    EXPECT_NO_THROW(Main->BalanceRebuildDone());
    EXPECT_EQ(Main->RebuildCount(), 0);
    EXPECT_FALSE(Main->RebuildThread());
    Main->StartBalanceRebuild();
    EXPECT_EQ(Rebuilds.Created, 2);
}

// The error that ends a rebuild on its own thread (the lock another workstation kept) reaches
// the module's handler on the main thread, where the workstation shows it.
TEST_F(MainDMTest, TheErrorThatEndsARebuildIsHandedToTheMainThread)
{
    Main->dbMain()->Open();
    QStringList told;
    Qt::HANDLE toldOn = nullptr;
    Main->OnRebuildError = [&](const QString& e) {
        told << e;
        toldOn = QThread::currentThreadId();
    };
    Main->StartBalanceRebuild();
    ASSERT_EQ(Rebuilds.Started, 1);
    ASSERT_TRUE(Rebuilds.Error);
    std::thread([error = Rebuilds.Error, done = Rebuilds.Done] {
        error(MSG_REBUILD_LOCK_HELD.Text());
        done();
    }).join();
    ASSERT_TRUE(WaitFor([&] { return Main->RebuildCount() == 0; }));
    EXPECT_EQ(told, QStringList{MSG_REBUILD_LOCK_HELD.Text()});
    EXPECT_EQ(toldOn, QThread::currentThreadId());
}

// A posting announced while a rebuild runs may come after that rebuild read its queue: one more
// rebuild runs when it ends, and only one, however many notices came meanwhile. Closing the
// company drops what was still asked for.
TEST_F(MainDMTest, AChangeAnnouncedWhileARebuildRunsIsFoldedByOneMoreRebuild)
{
    Main->dbMain()->Open();
    WaitListening(*Main->MainEvents());
    Commit(QStringLiteral("execute block as begin post_event 'GLHIST_UPDATE'; end"));
    ASSERT_TRUE(WaitFor([&] { return Rebuilds.Created == 1; }));
    Commit(QStringLiteral("execute block as begin post_event 'GLHIST_UPDATE'; end"));
    Commit(QStringLiteral("execute block as begin post_event 'ITEM_TRANSFER'; end"));
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(Rebuilds.Created, 1) << "never two at once";
    std::thread([done = Rebuilds.Done] { done(); }).join();
    ASSERT_TRUE(WaitFor([&] { return Rebuilds.Created == 2; })) << "the notices that came meanwhile start one more";
    EXPECT_EQ(Rebuilds.Started, 2);
    EXPECT_EQ(Main->RebuildCount(), 1);
    std::thread([done = Rebuilds.Done] { done(); }).join();
    ASSERT_TRUE(WaitFor([&] { return Main->RebuildCount() == 0; }));
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(Rebuilds.Created, 2) << "nothing was announced during the second";

    // The company is closed while a rebuild runs with a notice pending: it is asked to stop and
    // nothing starts after it.
    Commit(QStringLiteral("execute block as begin post_event 'GLHIST_UPDATE'; end"));
    ASSERT_TRUE(WaitFor([&] { return Rebuilds.Created == 3; }));
    Commit(QStringLiteral("execute block as begin post_event 'GLHIST_UPDATE'; end"));
    WaitFor([] { return false; }, 300);
    Main->StopBalanceRebuild();
    EXPECT_EQ(Rebuilds.Stopped, 1);
    Main->dbMain()->Close();
    std::thread([done = Rebuilds.Done] { done(); }).join();
    ASSERT_TRUE(WaitFor([&] { return Main->RebuildCount() == 0; }));
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(Rebuilds.Created, 3);
    EXPECT_FALSE(Main->RebuildThread());
}

// Opening and closing twice in a row acts once; notices another user posted just before the
// disconnect are dropped with the listener, and the next connection hears new ones.
TEST_F(MainDMTest, ANoticeQueuedAtTheDisconnectIsDroppedWithTheListener)
{
    Main->dbMain()->Open();
    EXPECT_NO_THROW(Main->dbMain()->Open());
    EXPECT_EQ(AfterConnect, 1);
    Main->MainEvents()->RegisterEvents();
    WaitListening(*Main->MainEvents());
    Commit(QStringLiteral("execute block as begin post_event 'COMPANY'; post_event 'GLHIST_UPDATE'; end"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Main->dbMain()->Close();
    EXPECT_NO_THROW(Main->dbMain()->Close());
    WaitFor([] { return false; }, 500);
    EXPECT_EQ(CompanyChanged, 0);
    EXPECT_EQ(Rebuilds.Created, 0);
    EXPECT_EQ(AfterDisconnect, 1);
    Main->dbMain()->Open();
    EXPECT_EQ(AfterConnect, 2);
    Main->MainEvents()->RegisterEvents();
    WaitListening(*Main->MainEvents());
    Commit(QStringLiteral("update COMPANY set COMPANYNAME = 'PT Maju Jaya'"));
    ASSERT_TRUE(WaitFor([&] { return CompanyChanged > 0; }));
}

TEST_F(MainDMTest, ADefaultAccountChangeRewritesTheDefaultStatementLines)
{
    Commit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME) values ('2110', 'Income Tax Payable')"));
    Commit(QStringLiteral("insert into FSTMT (STMTID, FORMATINDEX, ISDEFAULT) values (12, 1, 1)"));
    Commit(QStringLiteral("insert into FSTMT (STMTID, FORMATINDEX, ISDEFAULT) values (13, 1, 0)"));
    Commit(QStringLiteral("insert into FSTMTLIN (STMTLINID, STMTID, LINEHEADING) values (1, 12, 'Tax')"));
    Commit(QStringLiteral("insert into FSTMTLIN (STMTLINID, STMTID, LINEHEADING) values (2, 13, 'Tax')"));
    Commit(QStringLiteral("insert into FSTMTLAC (STMTLINID, ACCOUNTFROM) values (1, '2100')"));
    Commit(QStringLiteral("insert into FSTMTLAC (STMTLINID, ACCOUNTFROM) values (2, '2100')"));
    Main->dbMain()->Open();
    Main->MainEvents()->RegisterEvents();
    WaitListening(*Main->MainEvents());

    Commit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('INCOME_TAX', '2110')"));
    ASSERT_TRUE(WaitFor([&] { return Text(QStringLiteral("select ACCOUNTFROM from FSTMTLAC where STMTLINID = 1")) == QLatin1String("2110"); }));
    EXPECT_EQ(Text(QStringLiteral("select LINEHEADING from FSTMTLIN where STMTLINID = 1")), QStringLiteral("Income Tax Payable"));
    EXPECT_EQ(Text(QStringLiteral("select ACCOUNTFROM from FSTMTLAC where STMTLINID = 2")), QStringLiteral("2100"))
        << "only the default layout changes";

    Commit(QStringLiteral("delete from DEFACCNT where NAME = 'INCOME_TAX'"));
    ASSERT_TRUE(WaitFor([&] { return Value(QStringLiteral("select ACCOUNTFROM from FSTMTLAC where STMTLINID = 1")).isNull(); }));
    EXPECT_EQ(Text(QStringLiteral("select LINEHEADING from FSTMTLIN where STMTLINID = 1")), QString());
}

// ------------------------------------------------------------------ accountant's copy and users

TEST_F(MainDMTest, DividedPeriodAndAccountantCopy)
{
    Commit(QStringLiteral("update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2023, ACCOUNTANTCOPYID = 'AC-1'"));
    Main->dbMain()->Open();
    TIBTransaction t;
    t.SetDefaultDatabase(Main->dbMain());
    TIBSQL q;
    q.SetDatabase(Main->dbMain());
    q.SetTransaction(&t);
    struct Case {
        int month, year;
        QVariant expectMonth, expectYear;
    } cases[] = {
        {-1, 2024, 3, 2023}, {5, -1, 3, 2023}, {6, 2024, 6, 2024}, {-1, -1, QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        Main->SetDividedPeriod(q, c.month, c.year);
        EXPECT_TRUE(t.InTransaction());
        Main->OpenDividedPeriod(q);
        const QVariant m = q.Fields(0).IsNull() ? QVariant() : QVariant(q.Fields(0).AsInteger());
        const QVariant y = q.Fields(1).IsNull() ? QVariant() : QVariant(q.Fields(1).AsInteger());
        q.Close();
        EXPECT_EQ(m, c.expectMonth) << c.month << " " << c.year;
        EXPECT_EQ(y, c.expectYear) << c.month << " " << c.year;
    }
    Commit(QStringLiteral("update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2023"));
    Main->ClearAccountantCopy();
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_TRUE(Value(QStringLiteral("select ACCOUNTANTCOPYID from COMPANY")).isNull());
    EXPECT_TRUE(Value(QStringLiteral("select DIVIDEDMONTH from COMPANY")).isNull());
    EXPECT_TRUE(Value(QStringLiteral("select DIVIDEDYEAR from COMPANY")).isNull());
}

TEST_F(MainDMTest, TheAccountantUserIsRecognisedWhenTheUsersQueryOpens)
{
    Commit(QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL) values (5, 'AKUNTAN', 2)"));
    Commit(QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL) values (6, 'BUDI', 2)"));
    Main->dbMain()->Open();
    Main->qryUsers().ParamByName(QStringLiteral("UserName")).SetAsString(QStringLiteral("AKUNTAN"));
    Main->RefreshUsers();
    EXPECT_TRUE(Main->IsAccountant());
    Main->qryUsers().ParamByName(QStringLiteral("UserName")).SetAsString(QStringLiteral("BUDI"));
    Main->RefreshUsers();
    EXPECT_FALSE(Main->IsAccountant());
}

// ------------------------------------------------------------------ upgrade checks

class UpgradeCheckTest : public MainDMTest {
protected:
    // A company in today's form: every default template there and every object granted to GUEST.
    void MakeCurrent()
    {
        for (int type : {27, 28, 29, 30, 31})
            Commit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE) values (%1, %1)").arg(type));
        Commit(QStringLiteral("update CURRENCY set EXCHANGERATETYPE = 0"));
        Q->Close();
        Q->SetSQLText(QStringLiteral("select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$SYSTEM_FLAG = 0 "
                                     "and RDB$RELATION_NAME not containing '$'"));
        QStringList grants;
        for (Q->ExecQuery(); !Q->Eof(); Q->Next())
            grants << QStringLiteral("grant select on %1 to GUEST").arg(Q->Fields(0).AsString());
        Q->Close();
        Q->SetSQLText(QStringLiteral("select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        for (Q->ExecQuery(); !Q->Eof(); Q->Next())
            grants << QStringLiteral("grant execute on procedure %1 to GUEST").arg(Q->Fields(0).AsString());
        Q->Close();
        for (const QString& g : grants)
            Commit(g);
    }

    bool Check()
    {
        if (!Main->transUpdate()->InTransaction())
            Main->transUpdate()->StartTransaction();
        const bool result = Main->CheckUpgradeNeeded();
        EXPECT_TRUE(Main->transUpdate()->InTransaction());
        return result;
    }
};

TEST_F(UpgradeCheckTest, ACurrentCompanyNeedsNoUpgradeAndSaysSoOnce)
{
    MakeCurrent();
    Main->dbMain()->Open();
    EXPECT_FALSE(Check());
    EXPECT_EQ(Int(QStringLiteral("select STATUS from UPGRADE where OBJECTNAME = 'UPGRADING'")), 1);
    Main->transUpdate()->Commit();
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(Int(QStringLiteral("select STATUS from UPGRADE where OBJECTNAME = 'NOT NECESSARY'")), 0);
    // The next call goes straight to the pending steps: none are pending.
    Commit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATETYPE) values (9, 'Old', null)"));
    EXPECT_FALSE(Check()) << "the data checks do not run again";
    // A pending step makes it answer yes.
    Commit(QStringLiteral("insert into UPGRADE (OBJECTNAME, STATUS) values ('STEP 12', 1)"));
    EXPECT_TRUE(Check());
}

TEST_F(UpgradeCheckTest, DataInAnOlderFormNeedsAnUpgrade)
{
    MakeCurrent();
    struct Case {
        const char* setup;
        const char* undo;
    } cases[] = {
        {"insert into ITEM (ITEMNO, ITEMTYPE, FORCESN) values ('-170381', 0, null)", "delete from ITEM"},
        {"delete from TEMPLATE where TEMPLATETYPE = 31", "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE) values (31, 31)"},
        {"insert into GLACCNT (GLACCOUNT, ACCOUNTTYPE) values ('-170381', 14)", "delete from GLACCNT"},
        {"insert into SALESMAN (SALESMANID, LASTNAME, FIRSTNAME) values (1, 'Santoso', 'Budi')", "delete from SALESMAN"},
        {"revoke select on SALESMAN from GUEST", "grant select on SALESMAN to GUEST"},
    };
    Main->dbMain()->Open();
    for (const Case& c : cases) {
        Commit(QLatin1String(c.setup));
        EXPECT_TRUE(Check()) << c.setup;
        Main->transUpdate()->Rollback();
        Commit(QLatin1String(c.undo));
    }
    EXPECT_FALSE(Check());
}

TEST_F(UpgradeCheckTest, AMissingTreeRootOutweighsTheUpgradeTable)
{
    MakeCurrent();
    Commit(QStringLiteral("insert into UPGRADE (OBJECTNAME, STATUS) values ('UPGRADING', 1)"));
    Commit(QStringLiteral("insert into UPGRADE (OBJECTNAME, STATUS) values ('NOT NECESSARY', 0)"));
    Commit(QStringLiteral("insert into LOGIN (COMPUTER_NAME) values ('PC-1')"));
    Commit(QStringLiteral("insert into LOGIN (COMPUTER_NAME) values ('PC-2')"));
    Main->dbMain()->Open();
    // Two workstations and a healthy tree: not now, and the mark is left alone.
    EXPECT_FALSE(Check());
    Commit(QStringLiteral("update UPGRADE set STATUS = 7 where OBJECTNAME = 'UPGRADING'"));
    // Items without their hidden root: yes, whatever the table says.
    Commit(QStringLiteral("insert into ITEM (ITEMNO, ITEMTYPE, FORCESN, SERIALNUMBERTYPE, MANAGEEXPIRED, MANAGESN) "
                          "values ('BOLT', 0, 0, 0, 0, 0)"));
    EXPECT_TRUE(Check());
    EXPECT_EQ(Int(QStringLiteral("select STATUS from UPGRADE where OBJECTNAME = 'UPGRADING'")), 1);
}

// ------------------------------------------------------------------ event names and lookups of the data modules

class ModuleEventsTest : public RulesTest {};

TEST_F(ModuleEventsTest, EventNamesFollowTheRecordsShown)
{
    for (const char* no : {"A1", "A1", "B2"})
        Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO) values (gen_id(TRANSHISTORY_GEN, 1), '%1')").arg(QLatin1String(no)));
    TIBQuery lines;
    lines.SetDatabase(Db.get());
    lines.SetTransaction(Tr.get());
    lines.SetSQLText(QStringLiteral("select ITEMNO from ITEMHIST order by ITEMNO"));
    lines.Open();
    lines.Last();

    TIBEvents events;
    events.SetDatabase(Db.get());
    events.SetEvents({QStringLiteral("ITEM"), QStringLiteral("AR_INVOICE"), QStringLiteral("ITEM_TRANSFER5")});
    RegisterDataSetEvents(events, QStringLiteral("ITEM"), *lines.FieldByName(QStringLiteral("ITEMNO")));
    EXPECT_EQ(events.Events(), (QStringList{QStringLiteral("ITEM"), QStringLiteral("AR_INVOICE"), QStringLiteral("ITEM_TRANSFER5"),
                                            QStringLiteral("ITEMA1"), QStringLiteral("ITEMB2")}));
    // Twenty more records: the names go beyond one batch of the event layer.
    for (int i = 1; i <= 20; ++i)
        Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO) values (gen_id(TRANSHISTORY_GEN, 1), 'X%1')").arg(i, 2, 10, QLatin1Char('0')));
    lines.Close();
    lines.Open();
    RegisterDataSetEvents(events, QStringLiteral("ITEM"), *lines.FieldByName(QStringLiteral("ITEMNO")));
    ASSERT_EQ(events.Events().size(), 25);
    EXPECT_EQ(lines.FieldByName(QStringLiteral("ITEMNO"))->AsString(), QStringLiteral("A1")) << "back on the first record";
    RegisterRecordEvent(events, QStringLiteral("item"), *lines.FieldByName(QStringLiteral("ITEMNO")));
    EXPECT_EQ(events.Events().size(), 25) << "names compare without regard to case";

    // The names are registered: another user's committed post reaches the listener.
    QStringList heard;
    events.OnEventAlert = [&](TIBEvents*, const QString& name, int, bool&) { heard << name; };
    events.RegisterEvents();
    ASSERT_TRUE(WaitFor([&] { return !events.AwaitingFirstAnswer(); }));
    ExecOther(QStringLiteral("execute block as begin post_event 'ITEMB2'; post_event 'ITEMX18'; end"));
    ASSERT_TRUE(WaitFor([&] { return heard.contains(QStringLiteral("ITEMB2")) && heard.contains(QStringLiteral("ITEMX18")); }));

    UnregisterRecordEvents(&events, QStringLiteral("ITEM"));
    EXPECT_EQ(events.Events(), (QStringList{QStringLiteral("ITEM"), QStringLiteral("AR_INVOICE")}));
    UnregisterRecordEvents(nullptr, QStringLiteral("ITEM"));
}

// Lists of exactly one batch of the event layer, one name more, two batches and more: every
// name another user posts is heard. Reopening the records of a listener that has only
// per-record names empties its list; the names of the new records then replace the old ones.
TEST_F(ModuleEventsTest, EveryBatchIsHeardAndReopenedRecordsReplaceTheirNames)
{
    auto postAll = [&](const QStringList& names) {
        QString block = QStringLiteral("execute block as begin ");
        for (const QString& n : names)
            block += QStringLiteral("post_event '%1'; ").arg(n);
        ExecOther(block + QStringLiteral("end"));
    };
    auto sorted = [](QStringList l) { l.sort(); return l; };
    for (int count : {15, 16, 30, 31}) {
        SCOPED_TRACE(count);
        QStringList shown, reopened;
        for (int i = 1; i <= count; ++i) {
            shown << QStringLiteral("APPOCHQ%1").arg(i);
            reopened << QStringLiteral("APPOCHQ%1").arg(100 + i);
        }
        TIBEvents events;
        events.SetDatabase(Db.get());
        events.SetEvents(shown);
        QStringList heard;
        events.OnEventAlert = [&](TIBEvents*, const QString& name, int, bool&) { heard << name; };
        events.RegisterEvents();
        ASSERT_TRUE(WaitFor([&] { return !events.AwaitingFirstAnswer(); }));
        postAll(shown);
        ASSERT_TRUE(WaitFor([&] { return heard.size() >= count; }));
        EXPECT_EQ(sorted(heard), sorted(shown));

        heard.clear();
        ASSERT_NO_THROW(UnregisterRecordEvents(&events, QStringLiteral("APPOCHQ")));
        EXPECT_TRUE(events.Events().isEmpty());
        events.SetEvents(reopened);
        events.RegisterEvents();
        ASSERT_TRUE(WaitFor([&] { return !events.AwaitingFirstAnswer(); }));
        postAll(shown + reopened);
        ASSERT_TRUE(WaitFor([&] { return heard.size() >= count; }));
        WaitFor([] { return false; }, 200);
        EXPECT_EQ(sorted(heard), sorted(reopened));
        events.UnRegisterEvents();
    }
}

TEST_F(ModuleEventsTest, LookupsWhoseMasterAnotherUserDeletedAreCleared)
{
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, SUSPENDED) values (5, 'D-5', 0)"));
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, SUSPENDED) values (6, 'D-6', 1)"));
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, SUSPENDED) values (1, 'D-1', 0)"));
    Tr->Commit();
    Tr->StartTransaction();

    TMemTable line;
    line.AddField(QStringLiteral("DEPTID"), TFieldType::ftInteger);
    line.AddField(QStringLiteral("DEPTNO"), TFieldType::ftString, 30);
    line.Open();
    line.Append();
    TField& dept = *line.FieldByName(QStringLiteral("DEPTID"));
    TField& deptNo = *line.FieldByName(QStringLiteral("DEPTNO"));
    auto set = [&](int id, const char* no) {
        dept.SetAsInteger(id);
        deptNo.SetAsString(QLatin1String(no));
    };

    set(5, "D-5");
    ClearMissingLookupRow(*Q, line, dept, &deptNo, 0, QString(), QStringLiteral("DEPARTMENT"), QStringLiteral("DEPTID"));
    EXPECT_EQ(dept.AsInteger(), 5);
    ExecOther(QStringLiteral("delete from DEPARTMENT where DEPTID = 5"));
    ClearMissingLookupRow(*Q, line, dept, &deptNo, 0, QString(), QStringLiteral("DEPARTMENT"), QStringLiteral("DEPTID"));
    EXPECT_TRUE(dept.IsNull());
    EXPECT_TRUE(deptNo.IsNull());
    set(6, "D-6");
    ClearMissingLookupRow(*Q, line, dept, &deptNo, 1, QStringLiteral("Suspended = 0"), QStringLiteral("DEPARTMENT"),
                          QStringLiteral("DEPTID"));
    EXPECT_EQ(dept.AsInteger(), 1) << "a suspended department counts as missing; the default comes in";
    EXPECT_TRUE(deptNo.IsNull());

    // Against a lookup list read before the other user's delete and re-read after it.
    TIBQuery lookup;
    lookup.SetDatabase(Db.get());
    lookup.SetTransaction(Tr.get());
    lookup.SetSQLText(QStringLiteral("select DEPTID, DEPTNO from DEPARTMENT"));
    lookup.Open();
    set(6, "D-6");
    ClearMissingLookupID(lookup, line, dept, 0, QStringLiteral("DEPTID"));
    ClearMissingLookupCode(lookup, line, deptNo, QString(), QStringLiteral("DEPTNO"));
    EXPECT_EQ(dept.AsInteger(), 6);
    EXPECT_EQ(deptNo.AsString(), QStringLiteral("D-6"));
    ExecOther(QStringLiteral("delete from DEPARTMENT where DEPTID = 6"));
    lookup.Close();
    lookup.Open();
    ClearMissingLookupID(lookup, line, dept, 0, QStringLiteral("DEPTID"));
    EXPECT_TRUE(dept.IsNull()) << "default 0 leaves the field null";
    ClearMissingLookupCode(lookup, line, deptNo, QStringLiteral("D-1"), QStringLiteral("DEPTNO"));
    EXPECT_EQ(deptNo.AsString(), QStringLiteral("D-1"));
    deptNo.SetAsString(QStringLiteral("d-1"));
    ClearMissingLookupCode(lookup, line, deptNo, QString(), QStringLiteral("DEPTNO"));
    EXPECT_TRUE(deptNo.IsNull()) << "the match is exact";

    // In browse state nothing changes.
    set(6, "D-6");
    line.Post();
    ClearMissingLookupID(lookup, line, dept, 0, QStringLiteral("DEPTID"));
    ClearMissingLookupRow(*Q, line, dept, &deptNo, 0, QString(), QStringLiteral("DEPARTMENT"), QStringLiteral("DEPTID"));
    EXPECT_EQ(dept.AsInteger(), 6);
}

TEST_F(ModuleEventsTest, ChangeNoticesInTheirFixedWords)
{
    struct Case {
        int flag;
        bool raises;
    } cases[] = {{0, false}, {1, true}, {2, false}};
    for (const Case& c : cases) {
        QString item, account;
        try {
            RaiseItemChanged(c.flag);
        } catch (const Exception& e) {
            item = e.Message();
        }
        try {
            RaiseAccountChanged(c.flag);
        } catch (const Exception& e) {
            account = e.Message();
        }
        EXPECT_EQ(item, c.raises ? Format(MSG_ITEMACCTRANSHASCHANGED.Text(), {STR_ITEMS.Text()}) : QString()) << c.flag;
        EXPECT_EQ(account, c.raises ? Format(MSG_ITEMACCTRANSHASCHANGED.Text(), {STR_ACCOUNTS.Text()}) : QString()) << c.flag;
    }
    testsupport::ScriptedDialogs dialogs;
    for (int i = 0; i < 3; ++i)
        dialogs.Answer(mrOk);
    ShowItemChangedMsg(nullptr);
    ShowAccountChangedMsg(nullptr);
    ShowTransactionChangedMsg(nullptr);
    EXPECT_EQ(dialogs.Messages(), (QStringList{Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ITEMS.Text()}),
                                               Format(MSG_ITMACCTRANHASCHANGEDNREFRESH.Text(), {STR_ACCOUNTS.Text()}),
                                               MSG_TRANSACTIONHASCAHANGED.Text()}));
    EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(dialogs.Questions()[0].buttons, TMsgDlgButtons(mbOK));
}

} // namespace

} // namespace rulestest
