// Disposal through the asset module: 2 of 10 units sold, depreciated to the disposal date, the
// journal of the share of cost and accumulated depreciation with the gain, by hand-worked
// figures; the rest depreciated afterwards at its remaining cost; the undo giving the asset and
// the ledger back row for row; refusals of an early date and of more units than are left; an
// asset given in exchange for another is not taken back.
#include "AssetFixture.h"

#include "assets/FixedAssetDM.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "posting/DeprFAUnit.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>
#include <memory>

using namespace assettest;
using ledgertest::C;

class DisposalTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // Ten units for 10,000, straight line over 48 months, depreciated to 30 June: 1,250.
        AddDepreciatedAsset({1, "FA-1", 11, "10000", "0", 48, D(2024, 1, 5), 0, "10"}, "25", D(2024, 6, 30));
    }
    std::unique_ptr<TdmFixedAsset> Module()
    {
        auto m = std::make_unique<TdmFixedAsset>(nullptr, Db.get(), nullptr, 1, 1, 0);
        m->RunIBEvent = false;
        m->AttachDatabase();
        return m;
    }
    static TDetailDisposal Sale(TDateTime date, const char* quantity, const char* price, const char* outstanding)
    {
        TDetailDisposal d;
        d.DisposalDate = date;
        d.GainLossAcc = QString::fromLatin1(Accounts::GainLoss);
        d.IsSalesAsset = true;
        d.AssetPrice = C(price);
        d.Quantity = C(quantity);
        d.OutstandingQuantity = C(outstanding);
        d.BankAccount = QStringLiteral("1101");
        return d;
    }
    QStringList Asset() { return Rows(QStringLiteral("select * from FIXASSET where ASSETID = 1")); }
};

TEST_F(DisposalTest, TwoOfTenUnitsSoldTakeTheirShareAndTheUndoGivesEverythingBack)
{
    const QStringList asset = Asset();
    const QStringList ledger = Ledger();
    {
        auto m = Module();
        EXPECT_EQ(m->OutstandingQuantity(), C("10"));
        EXPECT_EQ(MessageOf([&] { m->DisposeAsset(Sale(D(2024, 12, 31), "2", "1800", "10")); }), QStringLiteral("<no error>"));
        EXPECT_EQ(m->OutstandingQuantity(), C("8"));
    }
    // July to December: another 1,250. A share of 2 / 10: cost 2,000 less depreciation 500 is a
    // book value of 1,500, sold for 1,800: a gain of 300.
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT, TRANSDATE from GLHIST where SOURCE = 'FA' and TRANSTYPE = 'DIS' order by SEQ")),
              (QStringList{"7301:1500:2024-12-31", "1802:500:2024-12-31", "1801:-2000:2024-12-31", "1101:1800:2024-12-31",
                           "7301:-1800:2024-12-31"}));
    EXPECT_EQ(Rows(QStringLiteral("select QUANTITYTOTAL, QUANTITY, ASSETTOTAL, ASSET, SELLINGPRICE, SELLINGACCOUNT, GAINLOSSACCOUNT from FADISPOSED")),
              QStringList{QStringLiteral("10:2:10000:2000:1800:1101:7301")});
    EXPECT_EQ(Rows(QStringLiteral("select CHANGECODE, CHANGEDATE, iif(DEPRJVID is null, 0, 1), iif(DISPOSEDID is null, 0, 1) from FACHANGES")),
              QStringList{QStringLiteral("18:2024-12-31:1:1")});
    EXPECT_EQ(Rows(QStringLiteral("select DISPOSED, LASTJOURNALDATE, iif(DISPOSEDHISTID is null, 0, 1) from FIXASSET")),
              QStringList{QStringLiteral("0:2024-12-31:1")});
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("2000"));
    EXPECT_EQ(AssetBalance(1, Accounts::Asset), C("2000"));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
    // The eight left: 8,000 / 48 a month.
    EXPECT_EQ(DeprFA::SumDisposedAssetValue(Q(), 1), C("2000"));
    DeprFA depr;
    EXPECT_EQ(depr.DepreciationAmount(Q(), 48, D(2024, 12, 31), D(2025, 1, 31), D(2024, 1, 5), TDeprExact::Of(C("8000")), TDeprExact(), 1,
                                      11, QStringLiteral("1802"), true, false, {})
                  .ToCurrency(),
              C("166.6667"));
    Q().Close();
    // Undone: the asset and the ledger as they were.
    {
        auto m = Module();
        EXPECT_EQ(MessageOf([&] { m->UndoDisposal(); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Asset(), asset);
    EXPECT_EQ(Ledger(), ledger);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FADISPOSED")), QStringList{QStringLiteral("0")});
}

TEST_F(DisposalTest, AnEarlyDateOrMoreUnitsThanAreLeftAreRefusedAndNothingIsWritten)
{
    const QStringList asset = Asset();
    const QStringList ledger = Ledger();
    auto m = Module();
    EXPECT_EQ(MessageOf([&] { m->DisposeAsset(Sale(D(2024, 6, 29), "2", "0", "10")); }),
              QStringLiteral("Date must be greater than or same as 30/06/2024"));
    EXPECT_EQ(MessageOf([&] { m->DisposeAsset(Sale(D(2024, 12, 31), "10.0001", "0", "10")); }),
              QStringLiteral("Quantity must be less than or same as Outstanding Quantity (10)"));
    EXPECT_EQ(MessageOf([&] { m->DisposeAsset(Sale(D(2024, 12, 31), "0", "0", "10")); }), QStringLiteral("Quantity must be bigger than zero"));
    // A journal that cannot be written (no such gain or loss account) takes back the whole disposal.
    TDetailDisposal bad = Sale(D(2024, 12, 31), "10", "0", "10");
    bad.GainLossAcc = QStringLiteral("9999");
    EXPECT_NE(MessageOf([&] { m->DisposeAsset(bad); }), QStringLiteral("<no error>"));
    m.reset();
    EXPECT_EQ(Asset(), asset);
    EXPECT_EQ(Ledger(), ledger);
    // Corrected, the whole asset goes once.
    auto again = Module();
    EXPECT_EQ(MessageOf([&] { again->DisposeAsset(Sale(D(2024, 12, 31), "10", "0", "10")); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select DISPOSED from FIXASSET")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FADISPOSED")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

TEST_F(DisposalTest, AnAssetGivenInExchangeIsNotTakenBack)
{
    {
        auto m = Module();
        ASSERT_EQ(MessageOf([&] { m->DisposeAsset(Sale(D(2024, 12, 31), "10", "0", "10")); }), QStringLiteral("<no error>"));
    }
    AddAsset({2, "FA-2", 11, "5000", "0", 48, D(2025, 1, 5)});
    Exec(QStringLiteral("update FASETDET set EXCASSETID = 1 where ASSETID = 2"));
    Commit();
    auto m = Module();
    EXPECT_EQ(MessageOf([&] { m->UndoDisposal(); }), QStringLiteral("Unable to delete Fixed Asset 'FA-1' ...\ris an exchange Asset"));
    EXPECT_EQ(Rows(QStringLiteral("select DISPOSED from FIXASSET where ASSETID = 1")), QStringList{QStringLiteral("1")});
}

// The disposal as the asset's latest change: undoing its date takes the disposal back with its
// journal, its record and its depreciation, as the undo of the disposal does, for part of the
// units and for all of them.
TEST_F(DisposalTest, UndoingTheDateOfADisposalTakesTheDisposalBack)
{
    const QStringList asset = Asset();
    const QStringList ledger = Ledger();
    for (const char* quantity : {"2", "10"}) {
        SCOPED_TRACE(quantity);
        {
            auto m = Module();
            ASSERT_EQ(MessageOf([&] { m->DisposeAsset(Sale(D(2024, 12, 31), quantity, "1800", "10")); }), QStringLiteral("<no error>"));
        }
        {
            auto m = Module();
            ASSERT_TRUE(m->CanDeleteLastChange());
            EXPECT_EQ(MessageOf([&] { m->DeleteLastChange(); }), QStringLiteral("<no error>"));
            EXPECT_EQ(m->OutstandingQuantity(), C("10"));
        }
        EXPECT_EQ(Asset(), asset);
        EXPECT_EQ(Ledger(), ledger);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from FADISPOSED")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from FACHANGES")), QStringList{QStringLiteral("0")});
        EXPECT_EQ(UnbalancedVouchers(), QStringList());
    }
}

// Two clerks on one asset: the second, whose card still shows the ten units, disposes of
// nothing until the card shows what the first one did; then the eight left go as a whole.
TEST_F(DisposalTest, ADisposalFromACardAnotherClerkOvertookIsShownAgainFirst)
{
    auto first = Module();
    auto second = Module();
    const Currency seen = second->OutstandingQuantity();
    ASSERT_EQ(MessageOf([&] { first->DisposeAsset(Sale(D(2024, 12, 31), "2", "1800", "10")); }), QStringLiteral("<no error>"));
    first.reset();
    const QStringList asset = Asset();
    const QStringList ledger = Ledger();
    TDetailDisposal stale = Sale(D(2024, 12, 31), "8", "6000", "10");
    stale.OutstandingQuantity = seen;
    EXPECT_NE(MessageOf([&] { second->DisposeAsset(stale); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Asset(), asset);
    EXPECT_EQ(Ledger(), ledger);
    // The card now shows the eight units left; disposed of, the asset is gone as a whole.
    EXPECT_EQ(second->OutstandingQuantity(), C("8"));
    EXPECT_EQ(MessageOf([&] { second->DisposeAsset(Sale(D(2024, 12, 31), "8", "6000", "8")); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select DISPOSED from FIXASSET")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select QUANTITYTOTAL, QUANTITY, ASSETTOTAL, ASSET from FADISPOSED order by DISPOSEDID")),
              (QStringList{"10:2:10000:2000", "8:8:8000:8000"}));
    // The whole cost is credited out and the accumulated depreciation taken back with it.
    EXPECT_EQ(AssetBalance(1, Accounts::Asset), C("10000"));
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("0"));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

// The disposal journal names the account it needs and lacks: the gain or loss account for a
// book value or a selling price, the accumulated depreciation account for depreciation taken
// back. A fully depreciated asset given away without a price needs no gain or loss account and
// posts no gain or loss line.
TEST_F(DisposalTest, AMissingAccountOfTheDisposalJournalIsNamed)
{
    struct Case {
        const char* Name;
        TDateTime Date;
        const char* GainLoss;
        const char* AccumDepr;
        const char* Price;
        const char* Message;
    };
    // Ten units, 10,000 over 48 months from 5 January 2024: fully depreciated by 2028.
    const Case cases[] = {
        {"book value left, no gain or loss account", D(2024, 12, 31), "", Accounts::AccumDepr, "0",
         "Gain or Loss Account has not been entered"},
        {"fully depreciated but sold, no gain or loss account", D(2028, 12, 31), "", Accounts::AccumDepr, "500",
         "Gain or Loss Account has not been entered"},
        {"depreciation taken back, no accumulated depreciation account", D(2024, 12, 31), Accounts::GainLoss, "", "0",
         "Accumulated Depr. Account has not been entered"},
        {"fully depreciated, given away", D(2028, 12, 31), "", Accounts::AccumDepr, "0", "<no error>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TFADisposal d;
        d.AssetID = 1;
        d.UserID = 1;
        d.AssetCode = QStringLiteral("FA-1");
        d.AssetAcc = QString::fromLatin1(Accounts::Asset);
        d.AcmDeprAcc = QString::fromLatin1(c.AccumDepr);
        d.DeprExpAcc = QString::fromLatin1(Accounts::DeprExpense);
        d.GainLossAcc = QString::fromLatin1(c.GainLoss);
        d.SellingAcc = QStringLiteral("1101");
        d.SellingPrice = C(c.Price);
        d.Method = 11;
        d.Life = 48;
        d.Cost = C("10000");
        d.AccumulatedBefore = C("1250");
        d.QuantityTotal = C("10");
        d.Quantity = C("10");
        d.UsageDate = D(2024, 1, 5);
        d.FromDate = D(2024, 6, 30);
        d.DisposalDate = c.Date;
        DeprFA depr;
        d.DisposedHistID = DeprFA::GetNewGLHistID(Q());
        EXPECT_EQ(MessageOf([&] { depr.DisposeAsset(Q(), d); }), QString::fromLatin1(c.Message));
        if (QString::fromLatin1(c.Message) == QStringLiteral("<no error>")) {
            Commit();
            EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where SOURCE = 'FA' and TRANSTYPE = 'DIS' order by SEQ")),
                      (QStringList{"1802:10000", "1801:-10000"}));
            EXPECT_EQ(UnbalancedVouchers(), QStringList());
        }
        Q().Close();
        Tr->Rollback();
        Tr->StartTransaction();
    }
}

// A new asset taken in exchange for the disposed one, with 500 paid in cash on top: the
// acquisition journal takes back the disposal journal, brings the old asset in at its book
// value (10,000 less the 2,500 depreciated), clears that depreciation and credits the old asset's
// account with its cost; the cash line is credited as any expenditure.
TEST_F(DisposalTest, AnAssetTakenInExchangeTakesBackTheDisposalAtTheBookValue)
{
    {
        auto m = Module();
        ASSERT_EQ(MessageOf([&] { m->DisposeAsset(Sale(D(2024, 12, 31), "10", "0", "10")); }), QStringLiteral("<no error>"));
    }
    ASSERT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where SOURCE = 'FA' and TRANSTYPE = 'DIS' order by SEQ")),
              (QStringList{"7301:7500", "1802:2500", "1801:-10000"}));
    AddAsset({2, "FA-2", 11, "8000", "0", 48, D(2025, 1, 5)});
    Exec(QStringLiteral("update FASETDET set EXCASSETID = 1, GLACCOUNT = '1801', GLAMOUNT = 7500 where ASSETID = 2"));
    Exec(QStringLiteral("insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, EXPDATE) values (2, 1, '1101', 500, '2025-01-05')"));
    // A line of another date is not part of the acquisition.
    Exec(QStringLiteral("insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, EXPDATE) values (2, 2, '1101', 300, '2025-02-05')"));
    Commit();
    const Currency vehicles = Balance(Accounts::Asset);
    const int histID = DeprFA::GetNewGLHistID(Q());
    EXPECT_EQ(MessageOf([&] {
                  DeprFA::PostAcquisition(Q(), 2, QVariant(), QStringLiteral("Fixed Asset FA-2"), QString::fromLatin1(Accounts::Asset),
                                          D(2025, 1, 5), histID, 1);
              }),
              QStringLiteral("<no error>"));
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT, FASSETID, TRANSDATE, TRANSDESCRIPTION from GLHIST where GLHISTID = %1 "
                                  "and SOURCE = 'FA' and TRANSTYPE = 'ACQ' order by SEQ")
                       .arg(histID)),
              (QStringList{"7301:-7500:2:2025-01-05:Fixed Asset FA-2", "1802:-2500:2:2025-01-05:Fixed Asset FA-2",
                           "1801:10000:2:2025-01-05:Fixed Asset FA-2", "1801:8000:2:2025-01-05:Fixed Asset FA-2",
                           "1802:2500:2:2025-01-05:Fixed Asset FA-2", "1801:-10000:2:2025-01-05:Fixed Asset FA-2",
                           "1101:-500:2:2025-01-05:Fixed Asset FA-2"}));
    // The books: the loss on the old asset is gone; the vehicles account gains the new asset at
    // 8,000, what the old one was worth and the cash paid.
    EXPECT_EQ(Balance(Accounts::GainLoss), C("0"));
    EXPECT_EQ(Balance(Accounts::Asset) - vehicles, C("8000"));
    EXPECT_EQ(Balance(Accounts::AccumDepr), C("0"));
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

// An asset without an expenditure line on its purchase date posts no acquisition journal; lines
// that do not balance are refused.
TEST_F(DisposalTest, AnAcquisitionWithoutLinesPostsNothingAndAnUnbalancedOneIsRefused)
{
    AddAsset({2, "FA-2", 11, "8000", "0", 48, D(2025, 1, 5)});
    Exec(QStringLiteral("update FASETDET set EXPDATE = '2025-02-05' where ASSETID = 2"));
    Commit();
    const int histID = DeprFA::GetNewGLHistID(Q());
    const auto post = [&] {
        DeprFA::PostAcquisition(Q(), 2, QVariant(), QStringLiteral("Fixed Asset FA-2"), QString::fromLatin1(Accounts::Asset), D(2025, 1, 5),
                                histID, 1);
    };
    EXPECT_EQ(MessageOf(post), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1").arg(histID)), QStringList{QStringLiteral("0")});
    // An exchange line whose amount is not the exchanged asset's book value does not balance.
    Exec(QStringLiteral("update FASETDET set EXPDATE = '2025-01-05', EXCASSETID = 1, GLACCOUNT = '1801', GLAMOUNT = 1 where ASSETID = 2"));
    EXPECT_EQ(MessageOf(post), QStringLiteral("Double Entry Error, try again! "));
}

// A disposal whose change row is gone (the history of its date taken back by hand): its undo
// takes the depreciation voucher of the date back with the disposal row, and the audit trail
// names both removals.
TEST_F(DisposalTest, ADisposalWhoseChangeRowIsGoneIsUndoneWithItsDepreciationAndItsRow)
{
    const QStringList ledger = Ledger();
    {
        auto m = Module();
        EXPECT_EQ(MessageOf([&] { m->DisposeAsset(Sale(D(2024, 12, 31), "10", "9000", "10")); }), QStringLiteral("<no error>"));
    }
    ExecCommit(QStringLiteral("delete from FACHANGES"));
    {
        auto m = Module();
        EXPECT_EQ(MessageOf([&] { m->UndoDisposal(); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where SOURCE = 'FA' and TRANSTYPE = 'DPR' and TRANSDATE = '2024-12-31'")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(Ledger(), ledger);
    EXPECT_EQ(Rows(QStringLiteral("select TRANSDESCRIPTION from AUDIT where STATUS = 3 order by AUDITID")),
              (QStringList{QStringLiteral("Delete Depreciation Fixed Asset"), QStringLiteral("Delete Dispose Fixed Asset")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FADISPOSED")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select DISPOSED, iif(DISPOSEDHISTID is null, 0, 1) from FIXASSET")), QStringList{QStringLiteral("0:0")});
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}
