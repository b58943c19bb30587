// The period end's depreciation: every asset that depreciates into the month's one voucher, by
// hand-worked figures; the cost less what was disposed; nothing for a non-depreciable or disposed
// asset; a repeated month adds nothing; deleting the month's voucher gives every asset and the
// ledger back exactly as they were; a failure inside the run leaves nothing; an asset another
// clerk holds stops the run, named in the clerk's language, with nothing written.
#include "AssetFixture.h"

#include "assets/FixedAssetDM.h"
#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "fb/IBSQL.h"
#include "ledger/JVsFormDM.h"
#include "ledger/PeriodEndDM.h"
#include "posting/DeprFAUnit.h"
#include "rtl/SysUtils.h"
#include "shell/ResourceStringUnit.h"
#include "support/PageWindows.h"
#include "support/QStringPrint.h"

#include <QtCore/QThread>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace assettest;
using ledgertest::C;

class PeriodEndDepreciationTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        AddAsset({1, "FA-1", 11, "1200", "0", 12, D(2024, 1, 5)});
        AddAsset({2, "FA-2", 13, "10000", "0", 48, D(2023, 1, 5), 0, "2"});
        AddAsset({3, "FA-10", 10, "500", "0", 12, D(2023, 1, 5)});
        AddAsset({4, "FA-SOLD", 11, "900", "0", 12, D(2023, 1, 5)});
        // Half of asset 2 was disposed of (its cost share 5,000); asset 4 entirely.
        Exec(QStringLiteral("insert into FADISPOSED (DISPOSEDID, ASSETID, DISPOSEDDATE, QUANTITYTOTAL, QUANTITY, ASSETTOTAL, ASSET) "
                            "values (1, 2, '2023-01-05', 2, 1, 10000, 5000)"));
        Exec(QStringLiteral("update FIXASSET set DISPOSED = 1 where ASSETID = 4"));
        Exec(QStringLiteral("update COMPANY set STARTDATE = '2023-01-01', FISCALYEAR = 2023, STARTMONTH = 1"));
        Commit();
        // The clerk who closes the month may keep journal vouchers.
        AddUser(1, QStringLiteral("CLERK"), 2);
        ExecCommit(QStringLiteral("update USERS set JVC = 1, JVE = 1, JVD = 1 where USERID = 1"));
    }
    QString Run(TDateTime date)
    {
        return MessageOf([&] {
            TdmPeriodEnd m(nullptr, nullptr, 1, Db.get());
            m.AttachDatabase();
            m.ProcessPeriodEnd(nullptr, nullptr, date);
        });
    }
    int VoucherOf(const char* date)
    {
        return Rows(QStringLiteral("select JVID from JV where SOURCE = 'PE' and TRANSTYPE = 'DPR' and TRANSDATE = '%1'")
                        .arg(QString::fromLatin1(date)))
            .value(0)
            .toInt();
    }
    QStringList Assets() { return Rows(QStringLiteral("select * from FIXASSET order by ASSETID")); }
    void ExpectBooksAgreeWithTheLedger()
    {
        for (int asset = 1; asset <= 4; ++asset)
            for (const char* account : {Accounts::AccumDepr, Accounts::DeprExpense}) {
                SCOPED_TRACE(asset);
                const Currency plain = AssetBalance(asset, account);
                EXPECT_EQ(DeprFA::GetAssetAccountBalance(Q(), asset, QString::fromLatin1(account), D(1900, 1, 1), D(2100, 1, 1), true,
                                                         {}),
                          plain);
                Q().Close();
            }
        EXPECT_EQ(UnbalancedVouchers(), QStringList());
    }
};

TEST_F(PeriodEndDepreciationTest, EveryAssetOwedIsDepreciatedIntoTheMonthsOneVoucher)
{
    ASSERT_EQ(Run(D(2024, 1, 31)), QStringLiteral("<no error>"));
    const int jvid = VoucherOf("2024-01-31");
    ASSERT_GT(jvid, 0);
    // Asset 1: one month of 1,200 / 12. Asset 2 at half its cost, declining at 2 / 4 years: 2023
    // takes 2,500; January 2024 a twelfth of year two's 1,250 = 104.1667.
    EXPECT_EQ(Rows(QStringLiteral("select SEQ, GLACCOUNT, GLAMOUNT, TXDATE, FIXASSETID, DESCRIPTION from JVDET where JVID = %1 order by SEQ")
                       .arg(jvid)),
              (QStringList{"0:6301:100:2024-01-31:1:Depr 050124-310124 FA FA-1", "1:1802:-100:2024-01-31:1:Depr 050124-310124 FA FA-1",
                           "2:6301:2500:2023-12-31:2:Depr 050123-311223 FA FA-2", "3:1802:-2500:2023-12-31:2:Depr 050123-311223 FA FA-2",
                           "4:6301:104.1667:2024-01-31:2:Depr 010124-310124 FA FA-2",
                           "5:1802:-104.1667:2024-01-31:2:Depr 010124-310124 FA FA-2"}));
    EXPECT_EQ(Rows(QStringLiteral("select JVAMOUNT, TRANSDESCRIPTION from JV where JVID = %1").arg(jvid)),
              QStringList{QStringLiteral("2704.1667:Period End Process for Jan 2024")});
    // Its number is its own.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV a inner join JV b on b.JVNUMBER = a.JVNUMBER where a.JVID = %1").arg(jvid)),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select ASSETID, LASTJOURNALDATE from FIXASSET order by ASSETID")),
              (QStringList{"1:2024-01-31", "2:2024-01-31", "3:null", "4:null"}));
    ExpectBooksAgreeWithTheLedger();

    // February: one month each.
    ASSERT_EQ(Run(D(2024, 2, 29)), QStringLiteral("<no error>"));
    const int february = VoucherOf("2024-02-29");
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, GLAMOUNT, FIXASSETID from JVDET where JVID = %1 order by SEQ").arg(february)),
              (QStringList{"6301:100:1", "1802:-100:1", "6301:104.1667:2", "1802:-104.1667:2"}));
    ExpectBooksAgreeWithTheLedger();

    // The month again: nothing more is owed, the voucher and the ledger stay as they are.
    const QStringList after = Ledger();
    ASSERT_EQ(Run(D(2024, 2, 29)), QStringLiteral("<no error>"));
    EXPECT_EQ(Ledger(), after);
}

TEST_F(PeriodEndDepreciationTest, DeletingTheMonthsVoucherGivesEveryAssetAndTheLedgerBackExactly)
{
    ASSERT_EQ(Run(D(2024, 1, 31)), QStringLiteral("<no error>"));
    const QStringList assets = Assets();
    const QStringList ledger = Ledger();
    ASSERT_EQ(Run(D(2024, 2, 29)), QStringLiteral("<no error>"));
    ASSERT_NE(Assets(), assets);
    {
        TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
        list.IsRegisterEvent = false;
        list.AttachDatabase();
        ASSERT_TRUE(list.DeleteVoucher(VoucherOf("2024-02-29")));
        EXPECT_EQ(Assets(), assets);
        // The month's revaluation voucher goes too: the books are as before the month.
        const int revaluation =
            Rows(QStringLiteral("select JVID from JV where SOURCE = 'PE' and TRANSTYPE = 'UGL' and TRANSDATE = '2024-02-29'"))
                .value(0)
                .toInt();
        ASSERT_TRUE(list.DeleteVoucher(revaluation));
    }
    EXPECT_EQ(Assets(), assets);
    EXPECT_EQ(Ledger(), ledger);
    // The month closes again with the same figures.
    ASSERT_EQ(Run(D(2024, 2, 29)), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select sum(GLAMOUNT) from JVDET where JVID = %1 and GLAMOUNT > 0").arg(VoucherOf("2024-02-29"))),
              QStringList{QStringLiteral("204.1667")});
}

TEST_F(PeriodEndDepreciationTest, ARunThatFailsHalfWayLeavesNothing)
{
    const QStringList assets = Assets();
    const QStringList ledger = Ledger();
    // The second asset's expense account cannot take postings: the run stops there.
    Exec(QStringLiteral("update FIXASSET set DEPREXPACC = 'NOPE' where ASSETID = 2"));
    Commit();
    const QStringList before = Assets();
    EXPECT_NE(Run(D(2024, 1, 31)), QStringLiteral("<no error>"));
    EXPECT_EQ(Assets(), before);
    EXPECT_EQ(Ledger(), ledger);
    Exec(QStringLiteral("update FIXASSET set DEPREXPACC = '6301' where ASSETID = 2"));
    Commit();
    EXPECT_EQ(Assets(), assets);
    // Once corrected, the run stores everything once.
    ASSERT_EQ(Run(D(2024, 1, 31)), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JVDET where JVID = %1").arg(VoucherOf("2024-01-31"))),
              QStringList{QStringLiteral("6")});
    ExpectBooksAgreeWithTheLedger();
}

// An asset window saves a depreciation voucher while the period end runs: the period end waits
// for its commit at the numbering and takes the next number.
TEST_F(PeriodEndDepreciationTest, AnAssetWindowAndAPeriodEndAtOnceNeverShareAVoucherNumber)
{
    auto otherDb = testsupport::OpenCompany(Company.Path());
    testsupport::CompanySession window(*otherDb);
    DeprFA depr;
    ASSERT_GT(depr.CreateDepreciationVoucher(window.Q, QStringLiteral("6301"), {}, QVariant(), -1, 1, 4, 11, 12, Currency(), C("900"),
                                             QStringLiteral("1802"), D(2023, 6, 30), D(2023, 1, 5), D(2023, 1, 5)),
              0);
    std::thread commit([&window] {
        QThread::msleep(300);
        window.T.Commit();
    });
    const QString error = Run(D(2024, 1, 31));
    commit.join();
    EXPECT_EQ(error, QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select JVNUMBER, count(*) from JV group by JVNUMBER having count(*) > 1")), QStringList());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where TRANSTYPE = 'DPR'")), QStringList{QStringLiteral("2")});
    ExpectBooksAgreeWithTheLedger();
}

// Another clerk holds an owed asset's row (its card in edit, or its disposal or revaluation
// opened, which hold it the same way): the run stops naming the asset and the clerk, in English
// and in Indonesian, and writes nothing: no voucher, no line, no last journal date. The clerk is
// the user he signed in to the company as; a connection nobody signed in over is named by its
// server login. Once the clerk closes the card unsaved, the month closes.
TEST_F(PeriodEndDepreciationTest, AnAssetAnotherClerkHoldsStopsTheRunNamingItWithNothingWritten)
{
    AddUser(2, QStringLiteral("ANI"), 2, HashUserPassword(QStringLiteral("kopi-susu")));
    const QStringList assets = Assets();
    const QStringList ledger = Ledger();
    const struct {
        const char* Name;
        std::function<void(TdmFixedAsset&)> Hold;
        const char* SignedInAs; // none: nobody signed in over the clerk's connection
        const char* Holder;
    } cases[] = {
        {"its card in edit", [](TdmFixedAsset& m) { m.tblFixAsset()->Edit(); }, "ani", "ANI"},
        {"its disposal or revaluation opened", [](TdmFixedAsset& m) { m.CheckCanChange(); }, "ani", "ANI"},
        {"by a connection nobody signed in over", [](TdmFixedAsset& m) { m.tblFixAsset()->Edit(); }, nullptr, "SYSDBA"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto otherDb = testsupport::OpenCompany(Company.Path());
        if (c.SignedInAs) {
            // The clerk's program signs him in over his connection.
            std::unique_ptr<TdmDatabase> program;
            testsupport::AttachProgramDatabase(program, otherDb.get());
            ASSERT_TRUE(SignInUser(QString::fromLatin1(c.SignedInAs), QStringLiteral("kopi-susu")));
            testsupport::DetachProgramDatabase(program);
        }
        auto card = std::make_unique<TdmFixedAsset>(nullptr, otherDb.get(), nullptr, 1, 2, 0);
        card->RunIBEvent = false;
        card->OnConfirmEdit = [](QObject*, bool& abandon) { abandon = false; };
        card->AttachDatabase();
        c.Hold(*card);
        const QString holder = QString::fromLatin1(c.Holder);
        EXPECT_EQ(Run(D(2024, 1, 31)), QStringLiteral("Fixed Asset FA-2 Truck is being edited by another user (%1)").arg(holder));
        {
            TLanguageResourceMsg messages;
            messages.LoadLanguage();
            EXPECT_EQ(Run(D(2024, 1, 31)), QStringLiteral("Aktiva Tetap FA-2 Truck sedang diubah oleh pemakai lain (%1)").arg(holder));
            messages.RestoreLanguage();
        }
        EXPECT_EQ(Assets(), assets);
        EXPECT_EQ(Ledger(), ledger);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where SOURCE = 'PE'")), QStringList{QStringLiteral("0")});
        // The clerk's card is as he left it, still his.
        EXPECT_EQ(MessageOf([&] { card->CheckCanChange(); }), QStringLiteral("<no error>"));
        card.reset();
        otherDb.reset();
    }
    ASSERT_EQ(Run(D(2024, 1, 31)), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JVDET where JVID = %1").arg(VoucherOf("2024-01-31"))),
              QStringList{QStringLiteral("6")});
    ExpectBooksAgreeWithTheLedger();
}

// A month's depreciation voucher stays while something of its assets came after it: a later
// change, a later journal of the same date, a disposal; without them it goes.
TEST_F(PeriodEndDepreciationTest, AMonthsVoucherStaysWhileItsAssetsMovedOn)
{
    ASSERT_EQ(Run(D(2024, 1, 31)), QStringLiteral("<no error>"));
    const int jvid = VoucherOf("2024-01-31");
    ASSERT_GT(jvid, 0);
    struct Case {
        const char* Name;
        const char* Make;
        const char* Undo;
    };
    const Case cases[] = {
        {"a later change of an asset",
         "insert into FACHANGES (FACHANGEID, ASSETID, CHANGECODE, OLDVALUE, CHANGEDATE) values (90, 1, 4, 0, '2024-02-10')",
         "delete from FACHANGES where FACHANGEID = 90"},
        {"a later journal of an asset on the same date",
         "insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, NEWPRIMEAMOUNT, OLDBASEAMOUNT, "
         "OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, FASSETID, USERID) values (999999, 0, '1801', 2024, 1, 0, 0, 0, "
         "0, 'FA', 'ACQ', 'Later', '2024-01-31', 2, 1)",
         "insert into GLBALANCETEMP (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, NEWBASEAMOUNT, NEWPRIMEAMOUNT, OLDBASEAMOUNT, "
         "OLDPRIMEAMOUNT, SOURCE, TRANSTYPE, TRANSDESCRIPTION, TRANSDATE, FASSETID, USERID) values (999999, 0, '1801', 2024, 1, 0, 0, 1, "
         "1, 'FA', 'ACQ', 'Later', '2024-01-31', 2, 1)"},
        {"an asset disposed of", "update FIXASSET set DISPOSED = 1 where ASSETID = 1", "update FIXASSET set DISPOSED = 0 where ASSETID = 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExecCommit(QString::fromLatin1(c.Make));
        {
            TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
            list.IsRegisterEvent = false;
            list.AttachDatabase();
            EXPECT_EQ(MessageOf([&] { list.DeleteVoucher(jvid); }), QStringLiteral("Cannot delete Fixed Asset Depreciation "));
        }
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where JVID = %1").arg(jvid)), QStringList{QStringLiteral("1")});
        ExecCommit(QString::fromLatin1(c.Undo));
    }
    TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
    list.IsRegisterEvent = false;
    list.AttachDatabase();
    EXPECT_EQ(MessageOf([&] { EXPECT_TRUE(list.DeleteVoucher(jvid)); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where JVID = %1").arg(jvid)), QStringList{QStringLiteral("0")});
}

// A month's depreciation voucher stays while a later month's exists: the later one goes first.
TEST_F(PeriodEndDepreciationTest, AMonthsVoucherStaysWhileALaterMonthsVoucherExists)
{
    ASSERT_EQ(Run(D(2024, 1, 31)), QStringLiteral("<no error>"));
    ASSERT_EQ(Run(D(2024, 2, 29)), QStringLiteral("<no error>"));
    const int january = VoucherOf("2024-01-31");
    const int february = VoucherOf("2024-02-29");
    ASSERT_GT(january, 0);
    ASSERT_GT(february, 0);
    TdmJVs list(nullptr, nullptr, 1, 1, Db.get());
    list.IsRegisterEvent = false;
    list.AttachDatabase();
    EXPECT_EQ(MessageOf([&] { list.DeleteVoucher(january); }), QStringLiteral("Cannot delete Fixed Asset Depreciation "));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where JVID = %1").arg(january)), QStringList{QStringLiteral("1")});
    EXPECT_EQ(MessageOf([&] { EXPECT_TRUE(list.DeleteVoucher(february)); }), QStringLiteral("<no error>"));
    EXPECT_EQ(MessageOf([&] { EXPECT_TRUE(list.DeleteVoucher(january)); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where SOURCE = 'PE' and TRANSTYPE = 'DPR'")), QStringList{QStringLiteral("0")});
    ExpectBooksAgreeWithTheLedger();
}
