// An asset already depreciated, changed through the asset module: the change date asked, the
// depreciation up to it with the values before the edit, one change row per field with its value
// before, a method change corrected against retained earnings, the computation restarting at the
// change; undoing the last change gives the asset and the ledger back row for row; a save whose
// commit is refused stores nothing and the save after it stores the change once.
#include "AssetFixture.h"

#include "assets/FixedAssetDM.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "posting/DeprFAUnit.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>
#include <memory>

using namespace assettest;
using ledgertest::C;

class ChangeHistoryTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // Depreciated up to 30 June: 1,200 x 6 / 24.
        AddDepreciatedAsset({1, "FA-1", 11, "1200", "0", 24, D(2024, 1, 5)}, "50", D(2024, 6, 30));
    }
    std::unique_ptr<TdmFixedAsset> Module(TDateTime changeDate)
    {
        auto m = std::make_unique<TdmFixedAsset>(nullptr, Db.get(), nullptr, 1, 1, 0);
        m->RunIBEvent = false;
        m->OnViewDateForm = [mp = m.get(), changeDate](QObject*, bool& goOn) {
            ++Asked;
            mp->SetdChangeFA(changeDate);
            goOn = true;
        };
        m->OnConfirmDelete = [](QObject*, const QString& text, bool& abandon) {
            Confirmed = text;
            abandon = false;
        };
        m->AttachDatabase();
        return m;
    }
    // The edit a clerk makes on the card: the fields set, then the save.
    QString Edit(TdmFixedAsset& m, const std::vector<std::pair<const char*, QVariant>>& fields)
    {
        return MessageOf([&] {
            m.tblFixAsset()->Edit();
            for (const auto& [name, value] : fields)
                m.tblFixAsset()->FieldByName(QLatin1String(name))->SetValue(Variant(value));
            m.SaveAsset();
        });
    }
    QStringList Asset() { return Rows(QStringLiteral("select * from FIXASSET where ASSETID = 1")); }
    QStringList Changes()
    {
        return Rows(QStringLiteral("select CHANGECODE, OLDVALUE, CHANGEDATE, trim(iif(DEPRJVID is null, '-', 'dpr')), trim(iif(JVID is null, '-', "
                                   "'jv')), GLACCOUNT from FACHANGES where ASSETID = 1 order by FACHANGEID"));
    }
    static inline int Asked = 0;
    static inline QString Confirmed;
};

TEST_F(ChangeHistoryTest, ALifeChangedOnADateDepreciatesUpToItAndRestartsWithTheRemainingLife)
{
    const QStringList asset = Asset();
    const QStringList ledger = Ledger();
    {
        auto m = Module(D(2024, 12, 31));
        EXPECT_EQ(Edit(*m, {{"ESTIMATEDLIFE", 36}}), QStringLiteral("<no error>"));
        EXPECT_EQ(Asked, 1);
    }
    // July to December with the old life: another 300.
    EXPECT_EQ(Rows(QStringLiteral("select d.GLACCOUNT, d.GLAMOUNT, d.TXDATE from JVDET d inner join JV j on j.JVID = d.JVID where "
                                  "j.TRANSDATE = '2024-12-31' order by d.SEQ")),
              (QStringList{"6301:300:2024-12-31", "1802:-300:2024-12-31"}));
    EXPECT_EQ(Changes(), QStringList{QStringLiteral("1:24:2024-12-31:dpr:-:null")});
    EXPECT_EQ(Rows(QStringLiteral("select ESTIMATEDLIFE, LASTJOURNALDATE, DEPRECIATIONRATE from FIXASSET")),
              QStringList{QStringLiteral("36:2024-12-31:33.3333")});
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("600"));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
    // 2025 restarts at the change: the 600 left over the 24 months left, a year of it 300.
    DeprFA depr;
    EXPECT_EQ(depr.DepreciationAmount(Q(), 36, D(2024, 12, 31), D(2025, 12, 31), D(2024, 1, 5), TDeprExact::Of(C("1200")), TDeprExact(),
                                      1, 11, QStringLiteral("1802"), true, false, {})
                  .ToCurrency(),
              C("300"));
    Q().Close();

    // Undone, the asset and the ledger are as they were, row for row.
    {
        auto m = Module(D(2024, 12, 31));
        ASSERT_TRUE(m->CanDeleteLastChange());
        EXPECT_EQ(MessageOf([&] { m->DeleteLastChange(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Confirmed, QStringLiteral("Edited Fixed Asset at 31 Dec 2024"));
    }
    EXPECT_EQ(Asset(), asset);
    EXPECT_EQ(Ledger(), ledger);
    EXPECT_EQ(Changes(), QStringList());
}

TEST_F(ChangeHistoryTest, AMethodChangeIsCorrectedAgainstRetainedEarnings)
{
    const QStringList asset = Asset();
    const QStringList ledger = Ledger();
    {
        auto m = Module(D(2024, 12, 31));
        EXPECT_EQ(Edit(*m, {{"DEPMETHOD", 12}}), QStringLiteral("<no error>"));
    }
    // Sum of the digits over 2 years would have taken 1,200 x 2 / 3 = 800 in the first year;
    // 600 was posted by straight line: 200 more, against retained earnings.
    EXPECT_EQ(Rows(QStringLiteral("select d.GLACCOUNT, d.GLAMOUNT from JVDET d inner join JV j on j.JVID = d.JVID where j.TRANSDATE = "
                                  "'2024-12-31' order by j.JVID, d.SEQ")),
              (QStringList{"6301:300", "1802:-300", "3201:200", "1802:-200"}));
    EXPECT_EQ(Changes(), QStringList{QStringLiteral("2:11:2024-12-31:dpr:jv:null")});
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("800"));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
    {
        auto m = Module(D(2024, 12, 31));
        m->DeleteLastChange();
    }
    EXPECT_EQ(Asset(), asset);
    EXPECT_EQ(Ledger(), ledger);
}

TEST_F(ChangeHistoryTest, TwoEditsOfOneDateKeepTheValueBeforeTheFirst)
{
    const QStringList asset = Asset();
    {
        auto m = Module(D(2024, 12, 31));
        EXPECT_EQ(Edit(*m, {{"RESIDU", QVariant::fromValue(C("100"))}}), QStringLiteral("<no error>"));
        EXPECT_EQ(Edit(*m, {{"RESIDU", QVariant::fromValue(C("150"))}, {"ASSETNAME", QStringLiteral("Truk Besar")}}),
                  QStringLiteral("<no error>"));
    }
    // The second edit of the date finds it depreciated already: its name row has no voucher.
    EXPECT_EQ(Changes(), (QStringList{"4:0:2024-12-31:dpr:-:null", "14:0:2024-12-31:-:-:null"}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where TRANSDATE = '2024-12-31'")), QStringList{QStringLiteral("1")});
    // An edit past the end of the new life is refused at the life, nothing written.
    const QStringList before = Ledger();
    {
        auto m = Module(D(2024, 12, 31));
        EXPECT_EQ(Edit(*m, {{"ESTIMATEDLIFE", 12}}),
                  QStringLiteral("Field Estimated life must be greater than \rlast Estimated life ( 1 years  )"));
    }
    EXPECT_EQ(Ledger(), before);
    {
        auto m = Module(D(2024, 12, 31));
        m->DeleteLastChange();
    }
    // The salvage value from before the first edit; a name is not taken back.
    EXPECT_EQ(Rows(QStringLiteral("select RESIDU, ASSETNAME, LASTJOURNALDATE from FIXASSET")), QStringList{QStringLiteral("0:Truk Besar:2024-06-30")});
    (void)asset;
}

TEST_F(ChangeHistoryTest, AMethodAndThenALifeChangedOnOneDateAreBothRecorded)
{
    {
        auto m = Module(D(2024, 12, 31));
        EXPECT_EQ(Edit(*m, {{"DEPMETHOD", 12}}), QStringLiteral("<no error>"));
        EXPECT_EQ(Edit(*m, {{"ESTIMATEDLIFE", 36}}), QStringLiteral("<no error>"));
    }
    // The life has a row of its own after the method's; the date was depreciated by the first edit.
    EXPECT_EQ(Changes(), (QStringList{"2:11:2024-12-31:dpr:jv:null", "1:24:2024-12-31:-:-:null"}));
    EXPECT_EQ(Rows(QStringLiteral("select DEPMETHOD, ESTIMATEDLIFE from FIXASSET")), QStringList{QStringLiteral("12:36")});
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

TEST_F(ChangeHistoryTest, ASaveRecordingNothingLeavesNoVoucherAndANameAloneKeepsIt)
{
    const QStringList ledger = Ledger();
    TFAChangeRequest r;
    r.Old.Life = 24;
    r.Old.Method = 11;
    r.Old.Cost = C("1200");
    r.Old.AssetAcc = QString::fromLatin1(Accounts::Asset);
    r.Old.DeprExpAcc = QString::fromLatin1(Accounts::DeprExpense);
    r.Old.AcmDeprAcc = QString::fromLatin1(Accounts::AccumDepr);
    r.Old.Code = QStringLiteral("FA-1");
    r.Old.Quantity = C("1");
    r.New = r.Old;
    r.AssetID = 1;
    r.UserID = 1;
    r.RetainedEarning = QString::fromLatin1(Accounts::RetainedEarning);
    r.UsageDate = D(2024, 1, 5);
    r.RunStart = D(2024, 6, 30);
    r.ChangeDate = D(2024, 12, 31);
    {
        DeprFA depr;
        EXPECT_EQ(depr.SaveFixedAsset(Q(), r), 0);
        Q().Close();
    }
    // The depreciation to the date was posted first and taken back, leaving nothing; the audit
    // trail's record of the removal carries the voucher's own text.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where TRANSDATE = '2024-12-31'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Changes(), QStringList());
    EXPECT_EQ(Ledger(), ledger);
    EXPECT_EQ(Rows(QStringLiteral("select TRANSDESCRIPTION from AUDIT where STATUS = 3")),
              QStringList{QStringLiteral("Depreciation 300624 - 311224")});
    // A new name alone is recorded and keeps the date's depreciation.
    {
        auto m = Module(D(2024, 12, 31));
        EXPECT_EQ(Edit(*m, {{"ASSETNAME", QStringLiteral("Truk Besar")}}), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Changes(), QStringList{QStringLiteral("14:0:2024-12-31:dpr:-:null")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where TRANSDATE = '2024-12-31'")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("600"));
}

TEST_F(ChangeHistoryTest, ASaveWhoseCommitIsRefusedStoresNothingAndTheNextSaveStoresItOnce)
{
    testsupport::CreateCommitRefusal(*Db);
    const QStringList asset = Asset();
    const QStringList ledger = Ledger();
    auto m = Module(D(2024, 12, 31));
    testsupport::MarkCommitRefused(*Db, *m->Transaction(), true);
    EXPECT_NE(Edit(*m, {{"ESTIMATEDLIFE", 36}}), QStringLiteral("<no error>"));
    // Nothing of the save stands for the other users, and the card keeps what was typed.
    EXPECT_EQ(Asset(), asset);
    EXPECT_EQ(Ledger(), ledger);
    EXPECT_EQ(Changes(), QStringList());
    EXPECT_EQ(m->tblFixAsset()->State(), TDataSetState::dsEdit);
    EXPECT_EQ(m->tblFixAsset()->FieldByName(QStringLiteral("ESTIMATEDLIFE"))->AsInteger(), 36);
    // Corrected, one save stores the change once, without asking for the date again.
    testsupport::MarkCommitRefused(*Db, *m->Transaction(), false);
    const int asked = Asked;
    EXPECT_EQ(MessageOf([&] { m->SaveAsset(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Asked, asked);
    EXPECT_EQ(Changes(), QStringList{QStringLiteral("1:24:2024-12-31:dpr:-:null")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where TRANSDATE = '2024-12-31'")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

// A cost changed on a date that also holds a revaluation's expenditure line: the cost-change
// journal posts the new ordinary line only; the revaluation's line has a journal of its own.
TEST_F(ChangeHistoryTest, ACostChangeOnARevaluationsDatePostsOnlyTheOrdinaryLines)
{
    Exec(QStringLiteral("insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, EXPDATE, REVID) values (1, 5, '7301', 300, '2024-06-30', 77)"));
    Exec(QStringLiteral("insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, EXPDATE) values (1, 6, '1101', 200, '2024-06-30')"));
    Commit();
    TFAChangeRequest r;
    r.AssetID = 1;
    r.UserID = 1;
    r.UsageDate = D(2024, 1, 5);
    r.RunStart = D(2024, 6, 30);
    r.ChangeDate = D(2024, 6, 30);
    r.CostChanged = true;
    r.RetainedEarning = QString::fromLatin1(Accounts::RetainedEarning);
    for (TFAValues* v : {&r.Old, &r.New}) {
        v->Life = 24;
        v->Method = 11;
        v->AssetAcc = QString::fromLatin1(Accounts::Asset);
        v->AcmDeprAcc = QString::fromLatin1(Accounts::AccumDepr);
        v->DeprExpAcc = QString::fromLatin1(Accounts::DeprExpense);
        v->Code = QStringLiteral("FA-1");
        v->Quantity = C("1");
    }
    r.Old.Cost = C("1200");
    r.New.Cost = C("1700");
    DeprFA depr;
    int result = -1;
    EXPECT_EQ(MessageOf([&] { result = depr.SaveFixedAsset(Q(), r); }), QStringLiteral("<no error>"));
    EXPECT_EQ(result, 0);
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("select g.GLACCOUNT, g.BASEAMOUNT, g.SOURCE, g.TRANSTYPE from GLHIST g inner join FACHANGES c on "
                                  "c.GLHISTID = g.GLHISTID where c.CHANGECODE = 3 order by g.SEQ")),
              (QStringList{"1801:200:FA:ACQ", "1101:-200:FA:ACQ"}));
    EXPECT_EQ(Changes(), (QStringList{"3:1200:2024-06-30:-:-:null"}));
    // The new line taken out again on the same date: the cost-change journal and its row go.
    Exec(QStringLiteral("delete from FASETDET where ASSETID = 1 and SEQ = 6"));
    r.Old.Cost = C("1700");
    r.New.Cost = C("1500");
    EXPECT_EQ(MessageOf([&] { result = depr.SaveFixedAsset(Q(), r); }), QStringLiteral("<no error>"));
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where SOURCE = 'FA' and TRANSTYPE = 'ACQ' and GLACCOUNT = '1101' and "
                                  "BASEAMOUNT = -200")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(Changes(), QStringList());
}

// An imported asset whose latest change is its opening depreciation of the undo date: the undo
// takes back every change after the purchase date with its expenditure lines, revaluations and
// vouchers; the purchase date's line stays and the cost is its sum again.
TEST_F(ChangeHistoryTest, UndoingAnImportedAssetsOpeningDepreciationTakesBackEverythingAfterThePurchase)
{
    const int voucher = Rows(QStringLiteral("select JVID from JV where SOURCE = 'FA' and TRANSTYPE = 'DPR'")).value(0).toInt();
    ASSERT_GT(voucher, 0);
    Exec(QStringLiteral("insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, EXPDATE) values (1, 3, '1101', 100, '2024-03-01')"));
    Exec(QStringLiteral("insert into FACHANGES (FACHANGEID, ASSETID, CHANGECODE, OLDVALUE, CHANGEDATE) values (1, 1, 3, 1200, '2024-03-01')"));
    Exec(QStringLiteral("insert into FACHANGES (FACHANGEID, ASSETID, CHANGECODE, OLDVALUE, CHANGEDATE) values (2, 1, 4, 50, '2024-03-01')"));
    Exec(QStringLiteral("insert into FACHANGES (FACHANGEID, ASSETID, CHANGECODE, OLDVALUE, CHANGEDATE) values (3, 1, 1, 36, '2024-04-01')"));
    Exec(QStringLiteral("insert into FACHANGES (FACHANGEID, ASSETID, CHANGECODE, OLDVALUE, CHANGEDATE, DEPRJVID) values (4, 1, 9, 0, "
                        "'2024-06-30', %1)")
             .arg(voucher));
    Exec(QStringLiteral("update FIXASSET set ASSETCOST = 1300, RESIDU = 0, ESTIMATEDLIFE = 24 where ASSETID = 1"));
    Commit();
    DeprFA depr;
    TIBSQL q2;
    q2.SetDatabase(Db.get());
    q2.SetTransaction(Tr.get());
    EXPECT_EQ(MessageOf([&] {
                  depr.UndoChanges(Q(), q2, -1, QVariant(), QString::fromLatin1(Accounts::Asset), D(2024, 6, 30), D(2024, 1, 5), 1, 1);
              }),
              QStringLiteral("<no error>"));
    EXPECT_TRUE(depr.UndoAll);
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FACHANGES")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, EXPDATE from FASETDET where ASSETID = 1")), QStringList{QStringLiteral("0:2024-01-05")});
    EXPECT_EQ(Rows(QStringLiteral("select ASSETCOST, RESIDU, ESTIMATEDLIFE, LASTJOURNALDATE from FIXASSET where ASSETID = 1")),
              QStringList{QStringLiteral("1200:50:36:null")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where JVID = %1").arg(voucher)), QStringList{QStringLiteral("0")});
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("0"));
}
