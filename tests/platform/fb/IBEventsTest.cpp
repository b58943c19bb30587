// Database events between two attachments: delivered on the main thread after commit,
// in batches of fifteen names, queued again after every alert, the first answer skipped.
#include "support/CompanyFixture.h"
#include "fb/IBEvents.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QThread>
#include <new>

using namespace testsupport;

namespace {

class IBEventsTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Db2 = OpenCompany(Company.Path());
        Tr2 = std::make_unique<TIBTransaction>();
        Tr2->SetDefaultDatabase(Db2.get());
        Tr2->StartTransaction();
    }
    void TearDown() override
    {
        Tr2.reset();
        Db2.reset();
        CompanyTest::TearDown();
    }
    // The other user posts the events and, when asked, commits.
    void Post(const QStringList& names, bool commit = true)
    {
        QString block = QStringLiteral("execute block as begin ");
        for (const QString& n : names)
            block += QStringLiteral("post_event '%1'; ").arg(n);
        block += QStringLiteral("end");
        TIBSQL q;
        q.SetDatabase(Db2.get());
        q.SetTransaction(Tr2.get());
        q.SetSQLText(block);
        q.ExecQuery();
        if (commit) {
            Tr2->Commit();
            Tr2->StartTransaction();
        }
    }
    std::unique_ptr<TIBDatabase> Db2;
    std::unique_ptr<TIBTransaction> Tr2;
};

TEST_F(IBEventsTest, AlertsArriveAfterCommitOnTheMainThread)
{
    QStringList names;
    for (int i = 1; i <= 20; ++i)
        names << QStringLiteral("EV_%1").arg(i);
    TIBEvents ev;
    QStringList got;
    bool onMainThread = true;
    ev.OnEventAlert = [&](TIBEvents*, const QString& name, int count, bool&) {
        onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        got << QStringLiteral("%1x%2").arg(name).arg(count);
    };
    ev.SetDatabase(Db.get());
    ev.SetEvents(names);
    ev.RegisterEvents();
    EXPECT_TRUE(ev.Registered());
    // The server's first answer (the counts at registration) is no alert.
    ASSERT_TRUE(WaitFor([&] { return !ev.AwaitingFirstAnswer(); }));
    EXPECT_TRUE(got.isEmpty()) << got.join(QLatin1Char(',')).toStdString();

    Post({QStringLiteral("EV_2"), QStringLiteral("EV_17")}, false);
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(got.isEmpty()) << "nothing before the commit";
    Tr2->Commit();
    Tr2->StartTransaction();
    ASSERT_TRUE(WaitFor([&] { return got.size() >= 2; }));
    got.sort();
    EXPECT_EQ(got, (QStringList{QStringLiteral("EV_17x1"), QStringLiteral("EV_2x1")}));
    EXPECT_TRUE(onMainThread);

    // Queued again after the alert: a second round arrives too, with counts.
    got.clear();
    Post({QStringLiteral("EV_20"), QStringLiteral("EV_20"), QStringLiteral("EV_1")});
    ASSERT_TRUE(WaitFor([&] { return got.size() >= 2; }));
    got.sort();
    EXPECT_EQ(got, (QStringList{QStringLiteral("EV_1x1"), QStringLiteral("EV_20x2")}));

    // Unregistered: nothing more.
    ev.UnRegisterEvents();
    got.clear();
    Post({QStringLiteral("EV_1")});
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(got.isEmpty());
}

TEST_F(IBEventsTest, CancelFlagStopsAlerts)
{
    TIBEvents ev;
    int alerts = 0;
    ev.OnEventAlert = [&](TIBEvents*, const QString&, int, bool& cancel) {
        ++alerts;
        cancel = true;
    };
    ev.SetDatabase(Db.get());
    ev.SetEvents({QStringLiteral("COMPANY")});
    ev.RegisterEvents();
    ASSERT_TRUE(WaitFor([&] { return !ev.AwaitingFirstAnswer(); }));
    Post({QStringLiteral("COMPANY")});
    ASSERT_TRUE(WaitFor([&] { return alerts == 1; }));
    EXPECT_FALSE(ev.Registered());
    Post({QStringLiteral("COMPANY")});
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(alerts, 1);
}

// The engine may still be inside a request's callback when the listener gives the request up
// (a window closed while its registration is answered, or another user's commit delivered):
// the callback must outlive that call. The engine is held inside each call for a while, and
// the listener goes while it is in there.
TEST_F(IBEventsTest, ACallbackTheEngineIsStillInsideOutlivesItsListener)
{
    const int freedBefore = IBEventsTesting::CallbacksFreedWhileRunning();
    struct Delay {
        Delay() { IBEventsTesting::SetCallbackDelay(400); }
        ~Delay() { IBEventsTesting::SetCallbackDelay(0); }
    } delay;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto ev = std::make_unique<TIBEvents>();
        int alerts = 0;
        ev->OnEventAlert = [&](TIBEvents*, const QString&, int, bool&) { ++alerts; };
        ev->SetDatabase(Db.get());
        ev->SetEvents({QStringLiteral("JOURNAL_VOUCHER"), QStringLiteral("GL_ACCOUNT")});
        ev->RegisterEvents();
        if (round == 0) {
            // Gone while the engine is still answering the registration.
            QThread::msleep(100);
        } else {
            ASSERT_TRUE(WaitFor([&] { return !ev->AwaitingFirstAnswer(); }, 5000));
            // Another user's commit: the engine calls back and is held there.
            Post({QStringLiteral("JOURNAL_VOUCHER")});
            QThread::msleep(100);
        }
        ev.reset();
        // Let the held call finish, then more events for nobody.
        QThread::msleep(600);
        Post({QStringLiteral("JOURNAL_VOUCHER"), QStringLiteral("GL_ACCOUNT")});
        WaitFor([] { return false; }, 200);
        EXPECT_EQ(alerts, 0);
    }
    EXPECT_EQ(IBEventsTesting::CallbacksFreedWhileRunning(), freedBefore);
}

// However long the engine is held inside a callback the listener gave up, the callback is not
// freed under it: here it is held past the while a given-up callback is kept, and other
// listeners give theirs up meanwhile (which is when the kept ones are freed).
TEST_F(IBEventsTest, ACallbackHeldLongerThanItsKeepingIsStillNotFreedUnderTheEngine)
{
    const int freedBefore = IBEventsTesting::CallbacksFreedWhileRunning();
    struct Timing {
        Timing()
        {
            IBEventsTesting::SetCallbackDelay(900);
            IBEventsTesting::SetRetiredCallbackGrace(100);
        }
        ~Timing()
        {
            IBEventsTesting::SetCallbackDelay(0);
            IBEventsTesting::SetRetiredCallbackGrace(-1);
        }
    } timing;
    auto held = std::make_unique<TIBEvents>();
    int alerts = 0;
    held->OnEventAlert = [&](TIBEvents*, const QString&, int, bool&) { ++alerts; };
    held->SetDatabase(Db.get());
    held->SetEvents({QStringLiteral("JOURNAL_VOUCHER")});
    held->RegisterEvents();
    ASSERT_TRUE(WaitFor([&] { return !held->AwaitingFirstAnswer(); }, 5000));
    // Another user's commit: the engine calls back and is held there; the listener goes.
    Post({QStringLiteral("JOURNAL_VOUCHER")});
    QThread::msleep(100);
    held.reset();
    // Past the keeping while, still inside: another listener comes and goes.
    QThread::msleep(300);
    {
        TIBEvents other;
        other.SetDatabase(Db.get());
        other.SetEvents({QStringLiteral("GL_ACCOUNT")});
        other.RegisterEvents();
    }
    EXPECT_EQ(IBEventsTesting::CallbacksFreedWhileRunning(), freedBefore);
    // The held call finishes; the next listener that goes frees what is due.
    QThread::msleep(900);
    {
        TIBEvents other;
        other.SetDatabase(Db.get());
        other.SetEvents({QStringLiteral("GL_ACCOUNT")});
        other.RegisterEvents();
    }
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(alerts, 0);
    EXPECT_EQ(IBEventsTesting::CallbacksFreedWhileRunning(), freedBefore);
}

// Giving a registered listener the names it already has makes no new requests: no new first
// answer is awaited and alerts keep coming.
TEST_F(IBEventsTest, TheSameNamesAgainKeepTheRegistration)
{
    TIBEvents ev;
    int alerts = 0;
    ev.OnEventAlert = [&](TIBEvents*, const QString&, int, bool&) { ++alerts; };
    ev.SetDatabase(Db.get());
    ev.SetEvents({QStringLiteral("COMPANY"), QStringLiteral("TEMPLATE")});
    ev.RegisterEvents();
    ASSERT_TRUE(WaitFor([&] { return !ev.AwaitingFirstAnswer(); }));
    ev.SetEvents({QStringLiteral("COMPANY"), QStringLiteral("TEMPLATE")});
    EXPECT_FALSE(ev.AwaitingFirstAnswer());
    EXPECT_TRUE(ev.Registered());
    Post({QStringLiteral("TEMPLATE")});
    ASSERT_TRUE(WaitFor([&] { return alerts == 1; }));
    // Other names: registered anew.
    ev.SetEvents({QStringLiteral("COMPANY")});
    EXPECT_TRUE(ev.Registered());
    ASSERT_TRUE(WaitFor([&] { return !ev.AwaitingFirstAnswer(); }));
    Post({QStringLiteral("TEMPLATE"), QStringLiteral("COMPANY")});
    ASSERT_TRUE(WaitFor([&] { return alerts == 2; }));
    WaitFor([] { return false; }, 200);
    EXPECT_EQ(alerts, 2);
}

TEST_F(IBEventsTest, ListenerSurvivesItsConnectionClosing)
{
    TIBEvents ev;
    ev.SetDatabase(Db.get());
    ev.SetEvents({QStringLiteral("A")});
    ev.RegisterEvents();
    Tr.reset();
    Db->Close();
    EXPECT_FALSE(ev.Registered());
    Db.reset();
    EXPECT_EQ(ev.Database(), nullptr);
    EXPECT_THROW(ev.RegisterEvents(), EIBClientError);
}

} // namespace

// A listener made where a gone one lived (the same address) while the engine is still inside
// the gone one's callback: that late call carries the old request's counts, which the new
// listener must not take for its own (it would then report a change nobody made after it
// registered).
TEST_F(IBEventsTest, ALateCallOfAGoneListenerIsNotTakenByANewOneAtItsAddress)
{
    alignas(TIBEvents) unsigned char storage[sizeof(TIBEvents)];
    // Whatever listener lives in the storage goes with the test, also when it stops early.
    struct Occupant {
        TIBEvents* Listener = nullptr;
        ~Occupant()
        {
            if (Listener)
                Listener->~TIBEvents();
        }
    } occupant;
    auto* gone = occupant.Listener = new (storage) TIBEvents();
    gone->SetDatabase(Db.get());
    gone->SetEvents({QStringLiteral("JOURNAL_VOUCHER")});
    gone->RegisterEvents();
    ASSERT_TRUE(WaitFor([&] { return !gone->AwaitingFirstAnswer(); }, 5000));
    struct Delay {
        Delay() { IBEventsTesting::SetCallbackDelay(400); }
        ~Delay() { IBEventsTesting::SetCallbackDelay(0); }
    } delay;
    // Another user's commit: the engine calls back and is held there; the listener goes, and
    // another commit raises the count once more.
    Post({QStringLiteral("JOURNAL_VOUCHER")});
    QThread::msleep(100);
    gone->~TIBEvents();
    occupant.Listener = nullptr;
    Post({QStringLiteral("JOURNAL_VOUCHER")});
    auto* fresh = occupant.Listener = new (storage) TIBEvents();
    int alerts = 0;
    fresh->OnEventAlert = [&](TIBEvents*, const QString&, int, bool&) { ++alerts; };
    fresh->SetDatabase(Db.get());
    fresh->SetEvents({QStringLiteral("JOURNAL_VOUCHER")});
    fresh->RegisterEvents();
    // Nothing is posted after the new listener registered: no alert may come.
    WaitFor([] { return false; }, 2000);
    EXPECT_EQ(alerts, 0);
    fresh->~TIBEvents();
    occupant.Listener = nullptr;
    QThread::msleep(500);
    WaitFor([] { return false; }, 100);
}

namespace {

// The other user's accounts written as bulk work or row by row; the listener's alerts sorted.
class BulkEventsTest : public IBEventsTest {
protected:
    void InsertAccounts(int first, int count)
    {
        TIBSQL q;
        q.SetDatabase(Db2.get());
        q.SetTransaction(Tr2.get());
        q.SetSQLText(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values (?, 'Bulk', 19)"));
        for (int i = first; i < first + count; ++i) {
            q.Params(0).SetAsString(QString::number(i));
            q.ExecQuery();
        }
    }
    int SuspendedInTransaction()
    {
        TIBSQL q;
        q.SetDatabase(Db2.get());
        q.SetTransaction(Tr2.get());
        q.SetSQLText(QStringLiteral("select count(*) from RDB$DATABASE where "
                                    "rdb$get_context('USER_TRANSACTION', 'SUSPEND_ROW_EVENTS') is not null"));
        q.ExecQuery();
        return q.Fields(0).AsInteger();
    }
};

} // namespace

// Bulk work suspends the row events of its transaction and posts REFRESH_ALL once instead: a
// listener still hears each of its names (the per-record ones too) when the work commits, and
// nothing before; row by row work is heard name by name as before; the suspension ends with
// its guard and belongs to the transaction that set it.
TEST_F(BulkEventsTest, BulkWorkIsHeardByEveryListenerAsAllOfItsEvents)
{
    TIBEvents ev;
    QStringList got;
    ev.OnEventAlert = [&](TIBEvents*, const QString& name, int, bool&) { got << name; };
    ev.SetDatabase(Db.get());
    ev.SetEvents({QStringLiteral("GL_ACCOUNT"), QStringLiteral("GL_ACCOUNT7001"), QStringLiteral("TAX")});
    ev.RegisterEvents();
    ASSERT_TRUE(WaitFor([&] { return !ev.AwaitingFirstAnswer(); }));

    {
        TRowEventsSuspension quiet(*Tr2);
        EXPECT_EQ(SuspendedInTransaction(), 1);
        InsertAccounts(7001, 50);
    }
    EXPECT_EQ(SuspendedInTransaction(), 0) << "the guard ended the suspension";
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(got.isEmpty()) << "nothing before the commit";
    Tr2->Commit();
    Tr2->StartTransaction();
    ASSERT_TRUE(WaitFor([&] { return got.size() >= 3; }));
    WaitFor([] { return false; }, 200);
    got.sort();
    EXPECT_EQ(got, (QStringList{QStringLiteral("GL_ACCOUNT"), QStringLiteral("GL_ACCOUNT7001"), QStringLiteral("TAX")}));

    // Row by row again: only the names the rows post.
    got.clear();
    InsertAccounts(7101, 2);
    Tr2->Commit();
    Tr2->StartTransaction();
    ASSERT_TRUE(WaitFor([&] { return !got.isEmpty(); }));
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(got, QStringList{QStringLiteral("GL_ACCOUNT")});

    // Set on the transaction itself: every transaction started (or retained) meanwhile is
    // quiet and announces itself; a rolled back one announces nothing.
    got.clear();
    Tr2->Rollback();
    Tr2->SetRowEventsSuspended(true);
    Tr2->StartTransaction();
    EXPECT_EQ(SuspendedInTransaction(), 1);
    InsertAccounts(7201, 3);
    Tr2->Rollback();
    WaitFor([] { return false; }, 300);
    EXPECT_TRUE(got.isEmpty());
    Tr2->StartTransaction();
    InsertAccounts(7301, 3);
    Tr2->CommitRetaining();
    EXPECT_EQ(SuspendedInTransaction(), 1);
    ASSERT_TRUE(WaitFor([&] { return got.size() >= 3; }));
    Tr2->SetRowEventsSuspended(false);
    EXPECT_EQ(SuspendedInTransaction(), 0);
    Tr2->Commit();
    Tr2->StartTransaction();
}
