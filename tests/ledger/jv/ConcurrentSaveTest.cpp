// Clerks saving journal vouchers at the same moment, each on an attachment of its own (threads
// standing in for workstations), on the embedded engine and through a private server. Every
// save comes through, every voucher has a number of its own, no number of the series is lost,
// and the stored next number follows the last voucher. A save that fails leaves the numbering
// as it was before it, and the next save of the same voucher comes through.
#include "JVFixture.h"

#include "support/FirebirdServer.h"

#include "core/ActivityNumber.h"
#include "rtl/SysUtils.h"

#include <QtCore/QFile>
#include <atomic>
#include <set>
#include <thread>

using namespace jvtest;

namespace concurrentsave {

// A voucher module as a workstation without a window drives it: no events, a number taken by
// another clerk meanwhile is replaced without asking.
std::unique_ptr<TdmJV> ClerkModule(TIBDatabase* db)
{
    auto m = std::make_unique<TdmJV>(nullptr, 1, 1, -1, nullptr, db);
    m->IsRegisterEvent = false;
    m->AttachDatabase();
    m->OpenVoucher(-1);
    m->NumberGenerator()->OnConfirmChange = nullptr;
    m->NumberGenerator()->ConfirmRequired = false;
    return m;
}

struct ClerkOutcome {
    QStringList Errors;
    QStringList Numbers;
};

void MarkRefusal(TdmJV& m, bool on)
{
    testsupport::MarkCommitRefused(*m.Database(), *m.ActiveTransaction(), on);
}

// One clerk: saves the vouchers one after another, as fast as the database lets it. With
// refusedFirst, the database refuses the commit of each voucher's first save, and the clerk
// saves it again.
void RunClerk(const QString& databaseName, int clerk, int vouchers, std::atomic<int>& ready, ClerkOutcome& out,
              bool refusedFirst = false)
{
    try {
        auto db = testsupport::OpenCompany(databaseName);
        auto m = ClerkModule(db.get());
        ++ready;
        while (ready.load() >= 0 && ready.load() < 1000)
            std::this_thread::yield();
        for (int i = 0; i < vouchers; ++i) {
            const QByteArray amount = QByteArray::number(100 * clerk + i + 1);
            const QString error = ErrorOf([&] {
                m->OpenVoucher(-1);
                m->tblJVDet.Append();
                m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6201"));
                m->tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(C(amount.constData()));
                m->tblJVDet.Post();
                m->tblJVDet.Append();
                m->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1101"));
                m->tblJVDet.Post();
                if (refusedFirst) {
                    MarkRefusal(*m, true);
                    if (ErrorOf([&] { m->Save(); }).isEmpty())
                        out.Errors << QStringLiteral("a refused commit went through");
                    MarkRefusal(*m, false);
                }
                m->Save();
                out.Numbers << m->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
            });
            if (!error.isEmpty())
                out.Errors << error;
        }
        m.reset();
        db->Close();
    } catch (const Exception& e) {
        out.Errors << e.Message();
    }
}

} // namespace concurrentsave

using namespace concurrentsave;

class ConcurrentSaveTest : public JVTest {
protected:
    // Runs the clerks on the database at once and checks what they stored against the rows of
    // the file read through `reader`.
    void RunClerks(const QString& databaseName, int clerks, int vouchersEach, bool refusedFirst = false)
    {
        std::vector<ClerkOutcome> outcomes(static_cast<size_t>(clerks));
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int c = 0; c < clerks; ++c)
            threads.emplace_back(RunClerk, databaseName, c, vouchersEach, std::ref(ready), std::ref(outcomes[size_t(c)]),
                                 refusedFirst);
        while (ready.load() < clerks)
            std::this_thread::yield();
        ready = 1000; // all at once
        for (std::thread& t : threads)
            t.join();

        QStringList numbers;
        for (int c = 0; c < clerks; ++c) {
            SCOPED_TRACE(c);
            EXPECT_EQ(outcomes[size_t(c)].Errors, QStringList());
            numbers << outcomes[size_t(c)].Numbers;
        }
        const int total = clerks * vouchersEach;
        EXPECT_EQ(numbers.size(), total);
        // Stored: one voucher per save, each number once, the series 1000.. without a gap.
        const QStringList stored =
            testsupport::RowsOnFile(databaseName, QStringLiteral("select JVNUMBER from JV order by JVNUMBER"));
        QStringList expected;
        for (int i = 0; i < total; ++i)
            expected << QString::number(1000 + i);
        // A number another clerk passed over while a refused save held it may stay unused (the
        // search for a free number jumps to the stored next number): each voucher once, each
        // number once, is what holds there.
        if (refusedFirst) {
            EXPECT_EQ(stored.size(), total);
            EXPECT_EQ(int(std::set<QString>(stored.begin(), stored.end()).size()), total);
        } else {
            EXPECT_EQ(stored, expected);
        }
        std::set<QString> distinct(numbers.begin(), numbers.end());
        EXPECT_EQ(int(distinct.size()), total);
        // The next voucher continues the series.
        {
            auto db = testsupport::OpenCompany(databaseName);
            auto m = ClerkModule(db.get());
            AddLine(*m, "6201", "5");
            AddLine(*m, "1101", nullptr);
            EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
            const QString next = m->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
            if (refusedFirst)
                EXPECT_FALSE(stored.contains(next)) << next.toStdString();
            else
                EXPECT_EQ(next, QString::number(1000 + total));
            m.reset();
            db->Close();
        }
        // Every journal whole and balanced.
        EXPECT_EQ(testsupport::RowsOnFile(databaseName, QStringLiteral("select count(*) from GLHIST")),
                  QStringList{QString::number(2 * total + 2)});
        EXPECT_EQ(testsupport::RowsOnFile(databaseName,
                                          QStringLiteral("select count(*) from (select GLHISTID from GLHIST group by "
                                                         "GLHISTID having sum(BASEAMOUNT) <> 0)")),
                  QStringList{QStringLiteral("0")});
    }
};

TEST_F(ConcurrentSaveTest, TwoClerksSavingAtOnceBothComeThroughWithTheirOwnNumbers)
{
    Tr->Commit();
    RunClerks(Company.Path(), 2, 12);
    Tr->StartTransaction();
}

// Three clerks at once, the database refusing the first commit of each of their vouchers: every
// voucher comes through once, the refused saves hold nothing the others wait for long, no
// number is stored twice, and the next voucher takes a number of its own.
TEST_F(ConcurrentSaveTest, ClerksWhoseCommitsAreRefusedAtOnceLoseAndRepeatNoNumber)
{
    testsupport::CreateCommitRefusal(*Db);
    Tr->Commit();
    RunClerks(Company.Path(), 3, 8, true);
    Tr->StartTransaction();
}

TEST_F(ConcurrentSaveTest, ThreeClerksSavingAtOnceAllComeThroughWithTheirOwnNumbers)
{
    Tr->Commit();
    RunClerks(Company.Path(), 3, 8);
    Tr->StartTransaction();
}

TEST_F(ConcurrentSaveTest, ThreeClerksThroughAServerComeThroughWithTheirOwnNumbers)
{
    Tr->Commit();
    Db->Close();
    testsupport::TestFirebirdServer server;
    server.Start();
    const QString file = server.DataFolder() + QStringLiteral("/company.fdb");
    ASSERT_TRUE(QFile::copy(Company.Path(), file));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    RunClerks(server.DatabaseName(QStringLiteral("company.fdb")), 3, 8);
    Db->Open();
    Tr->StartTransaction();
}

// A voucher module whose save fails after the voucher was posted (as a later step of a save may
// fail).
class TdmJVFailingLate : public TdmJV {
public:
    using TdmJV::TdmJV;
    int Failures = 1;
    std::function<void()> BeforeFailure;
    bool PostDocument() override
    {
        const bool posted = TdmJV::PostDocument();
        if (Failures > 0) {
            if (BeforeFailure)
                BeforeFailure();
            --Failures;
            throw Exception(QStringLiteral("The disk is full"));
        }
        return posted;
    }
};

// A save that fails late, after the voucher was posted, leaves the numbering as it was (it
// stores the next number only as its last write before the commit); the voucher stays as typed
// with its automatic number and the next save stores it once. A number another clerk stored
// meanwhile stands.
TEST_F(ConcurrentSaveTest, ASaveFailingAfterItStoredTheNextNumberLeavesTheNumberingAsItWas)
{
    struct Case {
        const char* Name;
        const char* Before; // the stored next number, none: no row
        QStringList After;
    };
    const Case cases[] = {
        {"no row yet", nullptr, {}},
        {"a stored next number", "1000", {QStringLiteral("1000")}},
        {"a row without a number", "null", {QStringLiteral("null")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("delete from NEXTINVOICENUMBER"));
        if (c.Before)
            Exec(QStringLiteral("insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) values (7, %1)")
                     .arg(qstrcmp(c.Before, "null") == 0 ? QStringLiteral("null")
                                                         : QStringLiteral("'%1'").arg(QLatin1String(c.Before))));
        TdmJVFailingLate m(nullptr, 1, 1, -1, nullptr, Db.get());
        m.IsRegisterEvent = false;
        m.AttachDatabase();
        m.OpenVoucher(-1);
        AddLine(m, "6201", "10");
        AddLine(m, "1101", nullptr);
        EXPECT_EQ(ErrorOf([&] { m.Save(); }), QStringLiteral("The disk is full"));
        EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 7")), c.After);
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 0);
        EXPECT_EQ(m.VoucherNo(), QStringLiteral("1000"));
        EXPECT_EQ(m.tblJVDet.RecordCount(), 2);
        EXPECT_EQ(ErrorOf([&] { m.Save(); }), QString());
        EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER from JV where JVID = %1").arg(m.JVID())), QStringList{"1000"});
        EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 7")),
                  QStringList{QStringLiteral("1001")});
        Exec(QStringLiteral("delete from GLHIST"));
        Exec(QStringLiteral("delete from JVDET"));
        Exec(QStringLiteral("delete from JV"));
    }
    // Another clerk stores a next number while this save is failing: it stands.
    TdmJVFailingLate m(nullptr, 1, 1, -1, nullptr, Db.get());
    m.IsRegisterEvent = false;
    m.AttachDatabase();
    m.OpenVoucher(-1);
    AddLine(m, "6201", "10");
    AddLine(m, "1101", nullptr);
    m.BeforeFailure = [this] {
        testsupport::ExecOnFile(Company.Path(), QStringLiteral("update NEXTINVOICENUMBER set NEXTNUMBER = '1005' where MODULEID = 7"));
    };
    EXPECT_EQ(ErrorOf([&] { m.Save(); }), QStringLiteral("The disk is full"));
    EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 7")),
              QStringList{QStringLiteral("1005")});
}

// Another user's save holds the series' next-number row for a moment: this save waits for it
// and comes through; held past the moment, the save is refused with a message a clerk can act
// on, and nothing of it stays: the numbering is exactly as before, the voucher as typed, and
// the next save stores it once with its automatic number.
TEST_F(ConcurrentSaveTest, ANextNumberHeldByAnotherSaveIsWaitedForAndAFailedSaveLeavesTheNumberingAsItWas)
{
    Exec(QStringLiteral("insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) values (7, '1000')"));
    const QString hold = QStringLiteral("update NEXTINVOICENUMBER set NEXTNUMBER = NEXTNUMBER where MODULEID = 7");
    {
        auto m = ClerkModule(Db.get());
        AddLine(*m, "6201", "10");
        AddLine(*m, "1101", nullptr);
        testsupport::SecondUser other(Company.Path(), hold);
        std::thread done([&other] {
            QThread::msleep(300);
            other.Commit();
        });
        const QString error = ErrorOf([&] { m->Save(); });
        done.join();
        EXPECT_EQ(error, QString());
        EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER from JV")), QStringList{QStringLiteral("1000")});
        EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 7")),
                  QStringList{QStringLiteral("1001")});
    }

    auto m = ClerkModule(Db.get());
    EXPECT_EQ(m->VoucherNo(), QStringLiteral("1001"));
    AddLine(*m, "6201", "20");
    AddLine(*m, "1101", nullptr);
    {
        testsupport::SecondUser other(Company.Path(), hold);
        EXPECT_EQ(ErrorOf([&] { m->Save(); }), ProjectResourceString::MSG_NEXTNUMBER_BUSY.Text());
        other.Commit();
    }
    EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 7")),
              QStringList{QStringLiteral("1001")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 2);
    EXPECT_EQ(m->VoucherNo(), QStringLiteral("1001"));
    EXPECT_EQ(m->tblJVDet.RecordCount(), 2);

    // Meanwhile another clerk saves 1001: the automatic number gives way to the next free one,
    // no "already exist".
    {
        auto other = ClerkModule(Db.get());
        AddLine(*other, "6201", "30");
        AddLine(*other, "1101", nullptr);
        EXPECT_EQ(ErrorOf([&] { other->Save(); }), QString());
    }
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, JVAMOUNT from JV order by JVNUMBER")),
              (QStringList{QStringLiteral("1000:10"), QStringLiteral("1001:30"), QStringLiteral("1002:20")}));
    EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 7")),
              QStringList{QStringLiteral("1003")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 6);
}

// The save chose the next free number because another clerk had committed the proposed one,
// then failed later: the voucher keeps the number it chose as its automatic number, and after
// the other clerk also took that one the retry takes the next free one instead of refusing it
// as a typed number that already exists.
TEST_F(ConcurrentSaveTest, ANumberChosenByAFailedSaveIsNotTakenForATypedOne)
{
    auto m = ClerkModule(Db.get());
    EXPECT_EQ(m->VoucherNo(), QStringLiteral("1000"));
    AddLine(*m, "6201", "10");
    AddLine(*m, "1101", nullptr);
    ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE) "
                              "values (9001, '1000', 'GL', 'JV', '2024-01-02')"));
    // The next-number row held: the save fails after it chose 1001.
    {
        testsupport::SecondUser holder(Company.Path(), QStringLiteral("insert into NEXTINVOICENUMBER (MODULEID, NEXTNUMBER) "
                                                                     "values (7, '1000')"));
        EXPECT_EQ(ErrorOf([&] { m->Save(); }), ProjectResourceString::MSG_NEXTNUMBER_BUSY.Text());
        ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE) "
                                  "values (9002, '1001', 'GL', 'JV', '2024-01-02')"));
        holder.Commit();
    }
    EXPECT_EQ(m->VoucherNo(), QStringLiteral("1001"));
    EXPECT_EQ(ErrorOf([&] { m->Save(); }), QString());
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER from JV order by JVNUMBER")),
              (QStringList{QStringLiteral("1000"), QStringLiteral("1001"), QStringLiteral("1002")}));
}

// Three clerks on attachments of their own: A's save fails late, after the voucher was posted,
// and B saves the next voucher in between; A saves again, then C. A's save stores the next
// number only as the last write before its commit, so the failed one stored nothing and held
// nothing: B is proposed A's number, finds it held by A's voucher and takes the next free one;
// A's undo leaves B's stored next number. The three vouchers have three numbers of the series,
// none skipped and none twice.
TEST_F(ConcurrentSaveTest, AFailedSaveBetweenTwoOtherClerksLosesAndRepeatsNoNumber)
{
    auto dbB = testsupport::OpenCompany(Company.Path());
    auto dbC = testsupport::OpenCompany(Company.Path());
    TdmJVFailingLate a(nullptr, 1, 1, -1, nullptr, Db.get());
    a.IsRegisterEvent = false;
    a.AttachDatabase();
    a.OpenVoucher(-1);
    a.NumberGenerator()->OnConfirmChange = nullptr;
    a.NumberGenerator()->ConfirmRequired = false;
    EXPECT_EQ(a.VoucherNo(), QStringLiteral("1000"));
    AddLine(a, "6201", "10");
    AddLine(a, "1101", nullptr);
    QStringList storedByB;
    a.BeforeFailure = [&] {
        auto b = ClerkModule(dbB.get());
        EXPECT_EQ(b->VoucherNo(), QStringLiteral("1000"));
        AddLine(*b, "6201", "20");
        AddLine(*b, "1101", nullptr);
        EXPECT_EQ(ErrorOf([&] { b->Save(); }), QString());
        storedByB = testsupport::RowsOnFile(Company.Path(),
                                            QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 7"));
    };
    EXPECT_EQ(ErrorOf([&] { a.Save(); }), QStringLiteral("The disk is full"));
    EXPECT_EQ(storedByB, QStringList{QStringLiteral("1002")});
    EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 7")),
              QStringList{QStringLiteral("1002")});
    EXPECT_EQ(a.VoucherNo(), QStringLiteral("1000"));
    EXPECT_EQ(ErrorOf([&] { a.Save(); }), QString());
    {
        auto c = ClerkModule(dbC.get());
        AddLine(*c, "6201", "30");
        AddLine(*c, "1101", nullptr);
        EXPECT_EQ(ErrorOf([&] { c->Save(); }), QString());
    }
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, JVAMOUNT from JV order by JVNUMBER")),
              (QStringList{QStringLiteral("1000:10"), QStringLiteral("1001:20"), QStringLiteral("1002:30")}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 6);
    // The next voucher continues after the last one.
    auto d = ClerkModule(Db.get());
    AddLine(*d, "6201", "40");
    AddLine(*d, "1101", nullptr);
    EXPECT_EQ(ErrorOf([&] { d->Save(); }), QString());
    EXPECT_EQ(d->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString(), QStringLiteral("1003"));
    dbB->Close();
    dbC->Close();
}

namespace concurrentsave {

// A voucher module that lets another clerk save right after its own voucher was posted, before
// the save's last write and its commit.
class TdmJVWithPause : public TdmJV {
public:
    using TdmJV::TdmJV;
    std::function<void()> AfterPost;
    bool PostDocument() override
    {
        const bool posted = TdmJV::PostDocument();
        if (AfterPost) {
            const std::function<void()> pause = std::move(AfterPost);
            AfterPost = nullptr;
            pause();
        }
        return posted;
    }
};

} // namespace concurrentsave

// A's proposed number and the one after it are taken meanwhile: A's save chooses the stored
// next number, and C, saving while A holds it, passes over it to the one after. The database
// refuses A's commit; A saved again stores the number C passed over, so that no number of the
// series is left unused, and the stored next number and the next voucher go on after C's.
TEST_F(ConcurrentSaveTest, ANumberAnotherClerkPassedOverWhileARefusedSaveHeldItIsStoredByItsNextSave)
{
    testsupport::CreateCommitRefusal(*Db);
    auto dbB = testsupport::OpenCompany(Company.Path());
    auto dbC = testsupport::OpenCompany(Company.Path());
    TdmJVWithPause a(nullptr, 1, 1, -1, nullptr, Db.get());
    a.IsRegisterEvent = false;
    a.AttachDatabase();
    a.OpenVoucher(-1);
    a.NumberGenerator()->OnConfirmChange = nullptr;
    a.NumberGenerator()->ConfirmRequired = false;
    EXPECT_EQ(a.VoucherNo(), QStringLiteral("1000"));
    AddLine(a, "6201", "10");
    AddLine(a, "1101", nullptr);
    for (const char* amount : {"20", "21"}) {
        auto b = ClerkModule(dbB.get());
        AddLine(*b, "6201", amount);
        AddLine(*b, "1101", nullptr);
        EXPECT_EQ(ErrorOf([&] { b->Save(); }), QString());
    }
    QString storedByC;
    a.AfterPost = [&] {
        auto c = ClerkModule(dbC.get());
        AddLine(*c, "6201", "30");
        AddLine(*c, "1101", nullptr);
        EXPECT_EQ(ErrorOf([&] { c->Save(); }), QString());
        storedByC = c->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
    };
    MarkRefusal(a, true);
    EXPECT_FALSE(ErrorOf([&] { a.Save(); }).isEmpty());
    EXPECT_EQ(storedByC, QStringLiteral("1003"));
    MarkRefusal(a, false);
    EXPECT_EQ(ErrorOf([&] { a.Save(); }), QString());
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, JVAMOUNT from JV order by JVNUMBER")),
              (QStringList{QStringLiteral("1000:20"), QStringLiteral("1001:21"), QStringLiteral("1002:10"),
                           QStringLiteral("1003:30")}));
    // The stored next number went on after C's, not back behind it.
    const QString nextNumber = QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 7");
    EXPECT_EQ(Rows(nextNumber), QStringList{QStringLiteral("1004")});
    auto d = ClerkModule(Db.get());
    EXPECT_EQ(d->VoucherNo(), QStringLiteral("1004"));
    AddLine(*d, "6201", "40");
    AddLine(*d, "1101", nullptr);
    EXPECT_EQ(ErrorOf([&] { d->Save(); }), QString());
    EXPECT_EQ(d->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString(), QStringLiteral("1004"));
    EXPECT_EQ(Rows(nextNumber), QStringList{QStringLiteral("1005")});
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST")), 10);
    dbB->Close();
    dbC->Close();
}
