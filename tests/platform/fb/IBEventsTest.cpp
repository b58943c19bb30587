// Database events between two attachments: delivered on the main thread after commit,
// in batches of fifteen names, queued again after every alert, the first answer skipped.
#include "support/CompanyFixture.h"
#include "fb/IBEvents.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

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
