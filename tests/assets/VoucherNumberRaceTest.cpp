// Journal vouchers and depreciation vouchers share one number series, and a depreciation run
// claims its number at once while its voucher stays uncommitted with the rest of its work. A
// journal voucher saved by another user meanwhile never takes the same number, in either order:
// the automatic number moves on to the next free one with the notice, a typed one is refused with
// nothing stored, and a depreciation run claiming while a voucher's save holds the series waits
// for it and takes the next number.
#include "AssetFixture.h"

#include "assets/FixedAssetPeriodEnd.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/JVDM.h"
#include "posting/DeprFAUnit.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"

#include <QtCore/QThread>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <thread>

using namespace assettest;
using ledgertest::C;

// A journal-voucher module whose save lets a second user act while it holds the series, just
// before its commit.
class TdmJVPausingBeforeCommit : public TdmJV {
public:
    using TdmJV::TdmJV;
    std::function<void()> WhileHeld;
    void WriteBeforeCommit() override
    {
        TdmJV::WriteBeforeCommit();
        if (WhileHeld)
            WhileHeld();
    }
};

class VoucherNumberRaceTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        AddAsset({1, "FA-1", 11, "1200", "0", 12, D(2024, 1, 5)});
        Exec(QStringLiteral("update COMPANY set STARTDATE = '2023-01-01', FISCALYEAR = 2023, STARTMONTH = 1"));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        ExecCommit(QStringLiteral("update USERS set JVC = 1, JVE = 1, JVD = 1 where USERID = 1"));
        Other = testsupport::OpenCompany(Company.Path());
        Second = std::make_unique<testsupport::CompanySession>(*Other);
    }
    void TearDown() override
    {
        Second.reset();
        Other.reset();
        AssetTest::TearDown();
    }
    template <class Module = TdmJV> std::unique_ptr<Module> NewVoucher()
    {
        auto m = std::make_unique<Module>(nullptr, 1, 1, -1, nullptr, Db.get());
        m->AttachDatabase();
        m->OpenVoucher(-1);
        AddLine(*m, "6201", C("250"));
        AddLine(*m, "1101", C("-250"));
        return m;
    }
    static void AddLine(TdmJV& m, const char* account, Currency amount)
    {
        m.tblJVDet.Append();
        m.tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(account));
        m.tblJVDet.FieldByName(amount >= Currency() ? QStringLiteral("DEBIT") : QStringLiteral("CREDIT"))
            ->SetAsCurrency(amount >= Currency() ? amount : -amount);
        m.tblJVDet.Post();
    }
    // The second user's depreciation of asset 1 to the end of June 2024, in the second user's
    // open transaction: through the asset's own run or the period end's.
    void DepreciateOnTheSecondAttachment(bool periodEnd)
    {
        if (periodEnd) {
            DepreciateAssetsAtPeriodEnd(Other.get(), &Second->T, 1, D(2024, 6, 30), nullptr);
            return;
        }
        DeprFA depr;
        ASSERT_GT(depr.CreateDepreciationVoucher(Second->Q, QString::fromLatin1(Accounts::DeprExpense), {}, QVariant(), -1, 1, 1, 11, 12,
                                                 Currency(), C("1200"), QString::fromLatin1(Accounts::AccumDepr), D(2024, 6, 30),
                                                 D(2024, 1, 5), D(2024, 1, 5)),
                  0);
    }
    void ProposalClaimedMeanwhile(bool periodEnd)
    {
        auto window = NewVoucher();
        EXPECT_EQ(window->VoucherNo(), QStringLiteral("1000"));
        DepreciateOnTheSecondAttachment(periodEnd);
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrYes);
        EXPECT_EQ(MessageOf([&] { window->Save(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(window->VoucherNo(), QStringLiteral("1001"));
        EXPECT_EQ(window->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString(), QStringLiteral("1001"));
        Second->T.Commit();
        const QString source = periodEnd ? QStringLiteral("PE") : QStringLiteral("FA");
        EXPECT_EQ(Numbers(), (QStringList{source + QStringLiteral(":DPR:1000"), QStringLiteral("GL:JV:1001")}));
        EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 7")), QStringList{QStringLiteral("1002")});
        EXPECT_EQ(UnbalancedVouchers(), QStringList());
    }
    void ClaimWhileAVoucherSaves(bool periodEnd)
    {
        auto window = NewVoucher<TdmJVPausingBeforeCommit>();
        std::thread depreciation;
        QString error = QStringLiteral("<not run>");
        window->WhileHeld = [&] {
            depreciation = std::thread([&] { error = MessageOf([&] { DepreciateOnTheSecondAttachment(periodEnd); }); });
            QThread::msleep(300);
        };
        EXPECT_EQ(MessageOf([&] { window->Save(); }), QStringLiteral("<no error>"));
        depreciation.join();
        EXPECT_EQ(error, QStringLiteral("<no error>"));
        Second->T.Commit();
        const QString source = periodEnd ? QStringLiteral("PE") : QStringLiteral("FA");
        EXPECT_EQ(Numbers(), (QStringList{QStringLiteral("GL:JV:1000"), source + QStringLiteral(":DPR:1001")}));
        EXPECT_EQ(UnbalancedVouchers(), QStringList());
    }
    QStringList Numbers() { return Rows(QStringLiteral("select SOURCE, TRANSTYPE, JVNUMBER from JV order by JVNUMBER, SOURCE")); }
    std::unique_ptr<TIBDatabase> Other;
    std::unique_ptr<testsupport::CompanySession> Second;
};

// The depreciation run claimed 1000 first and is still open; the window, opened afterwards,
// proposes 1001, and the clerk types 1000: refused, nothing stored, the voucher still on screen;
// with the proposal it is stored once.
TEST_F(VoucherNumberRaceTest, ANumberTheDepreciationClaimedFirstIsRefusedWhenTyped)
{
    DepreciateOnTheSecondAttachment(false);
    auto window = NewVoucher();
    EXPECT_EQ(window->VoucherNo(), QStringLiteral("1001"));
    window->SetVoucherNo(QStringLiteral("1000"));
    EXPECT_EQ(MessageOf([&] { window->Save(); }), QStringLiteral("Number '1000' already exist"));
    EXPECT_EQ(window->tblJVDet.RecordCount(), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST")), QStringList{QStringLiteral("0")});
    Second->T.Commit();
    window->SetVoucherNo(QStringLiteral("1001"));
    EXPECT_EQ(MessageOf([&] { window->Save(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Numbers(), (QStringList{"FA:DPR:1000", "GL:JV:1001"}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST g inner join JV j on j.GLHISTID = g.GLHISTID where j.JVNUMBER = '1001'")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

// The window proposed 1000 before the depreciation run claimed it; the run's voucher is not
// committed when the window saves: the window takes 1001 with the notice.
TEST_F(VoucherNumberRaceTest, AProposalAnAssetsDepreciationClaimedMeanwhileMovesOnAtTheSave)
{
    ProposalClaimedMeanwhile(false);
}

TEST_F(VoucherNumberRaceTest, AProposalThePeriodEndClaimedMeanwhileMovesOnAtTheSave)
{
    ProposalClaimedMeanwhile(true);
}

// The window's save holds the series when the depreciation run claims: the run waits for the
// window's commit and takes the next number.
TEST_F(VoucherNumberRaceTest, AnAssetsDepreciationClaimingWhileAVoucherSavesWaitsAndTakesTheNext)
{
    ClaimWhileAVoucherSaves(false);
}

TEST_F(VoucherNumberRaceTest, ThePeriodEndClaimingWhileAVoucherSavesWaitsAndTakesTheNext)
{
    ClaimWhileAVoucherSaves(true);
}

// A voucher saved in its caller's transaction (as the period end saves its own) checks its number
// in a write of its own: the depreciation run's voucher still being written keeps 1000.
TEST_F(VoucherNumberRaceTest, AVoucherSavedInItsCallersTransactionChecksTheSeriesToo)
{
    TIBTransaction caller;
    caller.SetDefaultDatabase(Db.get());
    caller.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    caller.StartTransaction();
    auto window = std::make_unique<TdmJV>(nullptr, 1, 1, -1, &caller, Db.get());
    window->AttachDatabase();
    window->OpenVoucher(-1);
    AddLine(*window, "6201", C("250"));
    AddLine(*window, "1101", C("-250"));
    EXPECT_EQ(window->VoucherNo(), QStringLiteral("1000"));
    DepreciateOnTheSecondAttachment(false);
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrYes);
    EXPECT_EQ(MessageOf([&] { window->SaveData(false); }), QStringLiteral("<no error>"));
    EXPECT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(window->VoucherNo(), QStringLiteral("1001"));
    caller.Commit();
    Second->T.Commit();
    EXPECT_EQ(Numbers(), (QStringList{"FA:DPR:1000", "GL:JV:1001"}));
    EXPECT_EQ(Rows(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 7")), QStringList{QStringLiteral("1002")});
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}
