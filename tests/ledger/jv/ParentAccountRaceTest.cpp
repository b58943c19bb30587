// A voucher posted on an account while another user gives that account its first sub-account,
// the two saves overlapping: whichever comes second waits for the first and is refused while it
// is still open, and once the first is committed it meets it as committed work. The ledger never
// ends with postings on a parent account, and two clerks posting on one account at once still
// both come through.
#include "JVFixture.h"

#include "ledger/GLAccountDM.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <thread>

using namespace jvtest;

namespace {

const QString RaceHeldMessage = QStringLiteral("Can not edit/delete, it is being edited/used by another user");
// Ledger rows on an account that has sub-accounts.
const QString RacePostingsOnParents = QStringLiteral(
    "select count(*) from GLHIST h where exists(select 1 from GLACCNT c where c.PARENTACCOUNT = h.GLACCOUNT)");

// The chart's module of a second workstation, on a transaction of its own when one is given
// (the save then stays uncommitted until the test commits it).
std::unique_ptr<TdmGLAccount> RaceChartModule(TIBDatabase* db, TIBTransaction* tr = nullptr)
{
    auto m = std::make_unique<TdmGLAccount>(nullptr, 0, 1, QString(), tr, db);
    m->ApplyRules = true;
    m->OnGetWarningRangeDate = [](const QString&, int& code) { code = 1; };
    m->AttachDatabase(true);
    return m;
}

// A workstation's own transaction, as a module's: read committed, nowait, started.
void StartWorkstationTransaction(TIBTransaction& tr, TIBDatabase* db)
{
    tr.SetDefaultDatabase(db);
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.StartTransaction();
}

void RaceTypeSubAccount(TdmGLAccount& m, const QString& no, const QString& parent)
{
    m.NewAccount();
    TDataSet& ds = m.tblGLAccnt();
    ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(no);
    ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(QStringLiteral("Sub ") + no);
    ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(19);
    ds.FieldByName(QStringLiteral("SUBACCOUNT"))->SetAsInteger(1);
    ds.FieldByName(QStringLiteral("PARENTACCOUNT"))->SetAsString(parent);
}

} // namespace

class ParentAccountRaceTest : public JVTest {};

// The voucher is posted first and left uncommitted; the sub-account's save waits for it and is
// refused while it is open, with nothing of the sub-account stored. Once the voucher is
// committed the sub-account's save meets its postings as committed and moves them to the
// account's derived number, as for any account in use.
TEST_F(ParentAccountRaceTest, ASubAccountUnderAnAccountWithAnUncommittedPostingWaitsAndIsRefused)
{
    auto db2 = testsupport::OpenCompany(Company.Path());
    TIBTransaction voucherTr;
    StartWorkstationTransaction(voucherTr, Db.get());
    auto voucher = std::make_unique<TdmJV>(nullptr, 1, 1, -1, &voucherTr, Db.get());
    voucher->AttachDatabase();
    voucher->OpenVoucher(-1);
    AddLine(*voucher, "6201", "75");
    AddLine(*voucher, "1101", nullptr);
    ASSERT_TRUE(voucher->ValidateAndPost());

    auto chart = RaceChartModule(db2.get());
    RaceTypeSubAccount(*chart, QStringLiteral("6202"), QStringLiteral("6201"));
    EXPECT_EQ(ErrorOf([&] { chart->SaveAccount(); }), RaceHeldMessage);
    EXPECT_EQ(chart->tblGLAccnt().State(), TDataSetState::dsInsert);
    voucherTr.Commit();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '6202' or PARENTACCOUNT = '6201'")), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '6201'")), 1);

    // Saved again after the voucher's commit: the account becomes a header, its posting moved.
    EXPECT_EQ(ErrorOf([&] { chart->SaveAccount(); }), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where PARENTACCOUNT = '6201'")), 2);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '6201'")), 0);
    EXPECT_EQ(Count(RacePostingsOnParents), 0);
    EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST")), 0);
}

// The sub-account is saved first and left uncommitted; the voucher's save waits for it and is
// refused while it is open, storing nothing. Once the sub-account is committed the voucher is
// refused as posting on a parent account; on the sub-account it saves.
TEST_F(ParentAccountRaceTest, AVoucherOnAnAccountGettingAnUncommittedSubAccountWaitsAndIsRefused)
{
    auto db2 = testsupport::OpenCompany(Company.Path());
    TIBTransaction chartTr;
    StartWorkstationTransaction(chartTr, db2.get());
    auto chart = RaceChartModule(db2.get(), &chartTr);
    RaceTypeSubAccount(*chart, QStringLiteral("6202"), QStringLiteral("6201"));
    ASSERT_EQ(ErrorOf([&] { chart->SaveAccount(); }), QString());
    const QStringList before = Ledger();
    const int vouchers = Count(QStringLiteral("select count(*) from JV"));

    auto voucher = NewModule();
    AddLine(*voucher, "6201", "75");
    AddLine(*voucher, "1101", nullptr);
    EXPECT_EQ(ErrorOf([&] { voucher->Save(); }), RaceHeldMessage);
    EXPECT_EQ(voucher->tblJVDet.RecordCount(), 2);
    EXPECT_EQ(Ledger(), before);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), vouchers);
    chartTr.Commit();

    const QString refused = ErrorOf([&] { voucher->Save(); });
    EXPECT_TRUE(refused.contains(QStringLiteral("'6201'")) && refused.contains(QStringLiteral("is a parent")))
        << refused.toStdString();
    EXPECT_EQ(Ledger(), before);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), vouchers);
    EXPECT_EQ(Count(RacePostingsOnParents), 0);

    TDataSet& d = voucher->tblJVDet;
    d.First();
    d.Edit();
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6202"));
    d.Post();
    EXPECT_EQ(ErrorOf([&] { voucher->Save(); }), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '6202'")), 1);
    EXPECT_EQ(Count(RacePostingsOnParents), 0);
}

// Two clerks post on one detail account at once, neither committed while the other saves: both
// come through, since a posting holds no account row another posting waits for.
TEST_F(ParentAccountRaceTest, TwoVouchersOnOneAccountAtOnceBothComeThrough)
{
    auto db2 = testsupport::OpenCompany(Company.Path());
    TIBTransaction firstTr;
    StartWorkstationTransaction(firstTr, Db.get());
    auto first = std::make_unique<TdmJV>(nullptr, 1, 1, -1, &firstTr, Db.get());
    first->AttachDatabase();
    first->OpenVoucher(-1);
    AddLine(*first, "6201", "11");
    AddLine(*first, "1101", nullptr);
    ASSERT_TRUE(first->ValidateAndPost());

    auto second = NewModule(1, db2.get());
    AddLine(*second, "6201", "22");
    AddLine(*second, "1101", nullptr);
    second->SetVoucherNo(QStringLiteral("B-1"));
    // Refused had it waited for the first clerk's commit, which comes only after it.
    EXPECT_EQ(ErrorOf([&] { second->Save(); }), QString());
    firstTr.Commit();
    EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '6201'")), 33);
    EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST")), 0);
}

// Another clerk's work on the chart that makes no account of the voucher a parent holds the
// voucher up for nothing: the card of the voucher's account open for a change (its row held
// until the card is saved or cancelled), and an unrelated account added and not yet committed
// (the tree's bounds of most accounts moved). The voucher saves at once, in both cases.
TEST_F(ParentAccountRaceTest, AnotherClerksUnrelatedChartWorkDoesNotHoldUpAVoucher)
{
    struct Case {
        const char* name;
        std::function<void(TdmGLAccount&)> start;
    };
    const Case cases[] = {
        {"card of the account open for a change",
         [](TdmGLAccount& m) {
             m.SetCurrentAccount(QStringLiteral("6201"));
             m.RefreshAccounts();
             m.EditAccount();
             m.tblGLAccnt().FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(QStringLiteral("Office costs"));
         }},
        {"unrelated account added, not committed",
         [](TdmGLAccount& m) {
             m.NewAccount();
             TDataSet& ds = m.tblGLAccnt();
             ds.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("1001"));
             ds.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(QStringLiteral("Petty cash"));
             ds.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(19);
             m.SaveAccount();
         }},
    };
    auto db2 = testsupport::OpenCompany(Company.Path());
    int posted = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIBTransaction chartTr;
        StartWorkstationTransaction(chartTr, db2.get());
        auto chart = RaceChartModule(db2.get(), &chartTr);
        ASSERT_EQ(ErrorOf([&] { c.start(*chart); }), QString());

        auto voucher = NewModule();
        AddLine(*voucher, "6201", "10");
        AddLine(*voucher, "1101", nullptr);
        voucher->SetVoucherNo(QStringLiteral("U-%1").arg(++posted));
        EXPECT_EQ(ErrorOf([&] { voucher->Save(); }), QString());
        EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '6201'")), posted);
        chartTr.Rollback();
    }
}

// The voucher comes between the sub-account's read of its parent's postings and the write of
// its row (held up here by a third user's uncommitted account of the same number): it meets no
// sub-account yet and commits. The sub-account's save, going on once the third user gives up,
// meets that posting after writing its row and is refused, leaving no posting on a parent.
TEST_F(ParentAccountRaceTest, AVoucherCommittedWhileTheSubAccountIsBeingWrittenRefusesTheSubAccount)
{
    auto db2 = testsupport::OpenCompany(Company.Path());
    auto db3 = testsupport::OpenCompany(Company.Path());
    TIBTransaction thirdTr;
    StartWorkstationTransaction(thirdTr, db3.get());
    TIBSQL third;
    third.SetDatabase(db3.get());
    third.SetTransaction(&thirdTr);
    third.SetSQLText(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6202', 'Held', 19)"));
    third.ExecQuery();
    third.Close();

    TIBTransaction chartTr;
    chartTr.SetDefaultDatabase(db2.get());
    chartTr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("wait"),
                       QStringLiteral("lock_timeout=30")});
    chartTr.StartTransaction();
    auto chart = RaceChartModule(db2.get(), &chartTr);
    chart->IsRegisterEvent = false;
    RaceTypeSubAccount(*chart, QStringLiteral("6202"), QStringLiteral("6201"));
    QString chartError = QStringLiteral("(not run)");
    std::thread saving([&] { chartError = ErrorOf([&] { chart->SaveAccount(); }); });

    // Until the sub-account's write waits for the third user.
    QElapsedTimer waited;
    waited.start();
    while (Count(QStringLiteral("select count(*) from MON$STATEMENTS where MON$STATE = 1 and "
                                "MON$ATTACHMENT_ID <> CURRENT_CONNECTION and MON$SQL_TEXT containing 'GLACCNT'")) == 0 &&
           waited.elapsed() < 20000)
        QThread::msleep(20);

    auto voucher = NewModule();
    AddLine(*voucher, "6201", "75");
    AddLine(*voucher, "1101", nullptr);
    EXPECT_EQ(ErrorOf([&] { voucher->Save(); }), QString());
    thirdTr.Rollback();
    saving.join();
    EXPECT_EQ(chartError, RaceHeldMessage);
    if (chartTr.InTransaction())
        chartTr.Commit();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '6201'")), 1);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from GLACCNT where PARENTACCOUNT = '6201'")), 0);
    EXPECT_EQ(Count(RacePostingsOnParents), 0);
}

// The parent check's waiting read stays open from save to save of a window: after a saved
// voucher, the next one meets a sub-account another clerk is making meanwhile (uncommitted:
// waited for and refused; committed: refused as a parent), and saves on the sub-account.
TEST_F(ParentAccountRaceTest, AWindowsNextVoucherMeetsASubAccountMadeSinceItsLastSave)
{
    auto db2 = testsupport::OpenCompany(Company.Path());
    auto voucher = NewModule();
    AddLine(*voucher, "4101", "-75");
    AddLine(*voucher, "1101", nullptr);
    ASSERT_EQ(ErrorOf([&] { voucher->Save(); }), QString());
    voucher->OpenVoucher(-1);

    TIBTransaction chartTr;
    StartWorkstationTransaction(chartTr, db2.get());
    auto chart = RaceChartModule(db2.get(), &chartTr);
    RaceTypeSubAccount(*chart, QStringLiteral("6202"), QStringLiteral("6201"));
    ASSERT_EQ(ErrorOf([&] { chart->SaveAccount(); }), QString());
    AddLine(*voucher, "6201", "40");
    AddLine(*voucher, "1101", nullptr);
    EXPECT_EQ(ErrorOf([&] { voucher->Save(); }), RaceHeldMessage);
    chartTr.Commit();
    const QString refused = ErrorOf([&] { voucher->Save(); });
    EXPECT_TRUE(refused.contains(QStringLiteral("'6201'")) && refused.contains(QStringLiteral("is a parent")))
        << refused.toStdString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 1);
    TDataSet& d = voucher->tblJVDet;
    d.First();
    d.Edit();
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("6202"));
    d.Post();
    EXPECT_EQ(ErrorOf([&] { voucher->Save(); }), QString());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from JV")), 2);
    EXPECT_EQ(Count(RacePostingsOnParents), 0);
    EXPECT_EQ(Count(QStringLiteral("select sum(BASEAMOUNT) from GLHIST")), 0);
}
