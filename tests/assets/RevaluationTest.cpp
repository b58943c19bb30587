// Revaluation through its module on the asset module's transaction, by hand-worked figures: a
// new value above the net cost (the depreciation to the date, the whole accumulated depreciation
// as a gain, the rest raising the cost), one equal to the book value (nothing posted, the five
// change rows still written), one below it (a loss), a non-depreciable asset taking the whole
// difference on its cost, a saved revaluation saved again re-posting in place; the undo of the
// date giving the asset and the ledger back row for row; the refusals on their fields; a save
// failing half-way and a refused commit storing nothing.
#include "AssetFixture.h"

#include "assets/FixedAssetDM.h"
#include "assets/RevaluationDM.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBSQL.h"
#include "posting/DeprFAUnit.h"
#include "rtl/SysUtils.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>
#include <memory>

using namespace assettest;
using ledgertest::C;

namespace {

struct TRevaluationTyped {
    TDateTime Date;
    const char* Amount;
    int RemainingLife;
    const char* Account = Accounts::GainLoss;
    // The salvage value from the revaluation on (the asset's own when none is given).
    const char* Residue = nullptr;
};

} // namespace

class RevaluationTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // 4,800 straight line over 48 months from 5 January 2024, depreciated to 30 June: 600.
        AddDepreciatedAsset({1, "FA-1", 11, "4800", "0", 48, D(2024, 1, 5), 0, "1"}, "25", D(2024, 6, 30));
    }
    std::unique_ptr<TdmFixedAsset> Card()
    {
        auto m = std::make_unique<TdmFixedAsset>(nullptr, Db.get(), nullptr, 1, 1, 0);
        m->RunIBEvent = false;
        m->AttachDatabase();
        m->OnConfirmDelete = [](QObject*, const QString&, bool& abandon) { abandon = false; };
        return m;
    }
    std::unique_ptr<TdmRevaluation> Revaluation(TdmFixedAsset& card, int id = -1)
    {
        auto r = std::make_unique<TdmRevaluation>(nullptr, Db.get(), card.Transaction(), id, 1, 1);
        r->OpenRevaluation();
        return r;
    }
    static void Type(TdmRevaluation& r, const TRevaluationTyped& t)
    {
        TDataSet* d = r.tblRevaluation();
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        d->FieldByName(QStringLiteral("REVDATE"))->SetAsDateTime(t.Date);
        d->FieldByName(QStringLiteral("AMOUNT"))->SetAsCurrency(C(t.Amount));
        d->FieldByName(QStringLiteral("GAINORLOSSACNT"))->SetAsString(QString::fromLatin1(t.Account));
        d->FieldByName(QStringLiteral("ESTLIFE"))->SetAsInteger(t.RemainingLife);
        if (t.Residue)
            d->FieldByName(QStringLiteral("RESIDU"))->SetAsCurrency(C(t.Residue));
    }
    // Saves the revaluation typed and commits it through the asset module.
    QString Revalue(const TRevaluationTyped& t, int id = -1)
    {
        auto card = Card();
        auto r = Revaluation(*card, id);
        Type(*r, t);
        bool told = false;
        r->OnRefreshFA = [&](QObject*) { told = true; };
        const QString message = MessageOf([&] { r->SaveRevaluation(); });
        if (message != QStringLiteral("<no error>"))
            return message;
        EXPECT_TRUE(told);
        return MessageOf([&] { card->CommitRevaluation(); });
    }
    QStringList Asset() { return Rows(QStringLiteral("select * from FIXASSET where ASSETID = 1")); }
    QStringList Values()
    {
        return Rows(QStringLiteral("select ASSETCOST, LASTJOURNALDATE, ESTIMATEDLIFE, DEPMETHOD, RESIDU, DEPRECIATIONRATE from FIXASSET"));
    }
    QStringList Changes()
    {
        return Rows(QStringLiteral("select CHANGECODE, OLDVALUE, CHANGEDATE, iif(REVID is null, 0, 1), iif(JVID is null, 0, 1), "
                                   "iif(DEPRJVID is null, 0, 1), iif(GLHISTID is null, 0, 1) from FACHANGES order by FACHANGEID"));
    }
    // The rows of the date's postings: depreciation and gain or loss vouchers, the cost journal.
    QStringList Postings(TDateTime date)
    {
        return Rows(QStringLiteral("select j.SOURCE, j.TRANSTYPE, d.GLACCOUNT, d.GLAMOUNT from JV j join JVDET d on d.JVID = j.JVID "
                                   "where j.TRANSDATE = '%1' order by j.JVID, d.SEQ")
                        .arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), date)))
               << Rows(QStringLiteral("select SOURCE, TRANSTYPE, GLACCOUNT, BASEAMOUNT from GLHIST where SOURCE = 'FA' and TRANSTYPE = "
                                      "'ACQ' order by SEQ"));
    }
    // The asset's depreciation accounts as the module reads them equal the plain sums of their rows.
    void ExpectLedgerAgrees()
    {
        for (const char* account : {Accounts::AccumDepr, Accounts::DeprExpense})
            EXPECT_EQ(DeprFA::GetAssetAccountBalance(Q(), 1, QString::fromLatin1(account), D(1900, 1, 1), D(2100, 1, 1), true, {}),
                      AssetBalance(1, account))
                << account;
        EXPECT_EQ(UnbalancedVouchers(), QStringList());
    }
};

TEST_F(RevaluationTest, ANewValueAboveTheNetCostTakesTheDepreciationAsGainAndRaisesTheCostAndTheUndoGivesAllBack)
{
    const QStringList asset = Asset();
    const QStringList ledger = Ledger();
    {
        auto card = Card();
        auto r = Revaluation(*card);
        TDataSet* d = r->tblRevaluation();
        // The defaults: from the last journal date at the book value, the life left.
        EXPECT_EQ(d->State(), TDataSetState::dsInsert);
        EXPECT_EQ(d->FieldByName(QStringLiteral("REVDATE"))->AsDateTime(), D(2024, 6, 30));
        EXPECT_EQ(d->FieldByName(QStringLiteral("LASTBOOKVALUE"))->AsCurrency(), C("4200"));
        EXPECT_EQ(d->FieldByName(QStringLiteral("AMOUNT"))->AsCurrency(), C("4200"));
        EXPECT_EQ(d->FieldByName(QStringLiteral("ESTLIFE"))->AsInteger(), 42);
        EXPECT_EQ(d->FieldByName(QStringLiteral("DEPRECIATIONRATE"))->AsCurrency(), C("28.5714"));
    }
    // On 31 December, to 6,000 with two years left: July to December depreciated (600), the
    // whole 1,200 accumulated taken back as a gain, the 1,200 above the cost of 4,800 added.
    ASSERT_EQ(Revalue({D(2024, 12, 31), "6000", 24}), QStringLiteral("<no error>"));
    EXPECT_EQ(Postings(D(2024, 12, 31)),
              (QStringList{"FA:DPR:6301:600", "FA:DPR:1802:-600", "FA:DPR:1802:1200", "FA:DPR:7301:-1200", "FA:ACQ:1801:1200",
                           "FA:ACQ:7301:-1200"}));
    // The life is the twelve months used and the two years left; the rate follows it.
    EXPECT_EQ(Values(), QStringList{QStringLiteral("6000:2024-12-31:36:11:0:33.3333")});
    EXPECT_EQ(Changes(), (QStringList{"1:48:2024-12-31:1:1:1:1", "2:11:2024-12-31:1:1:1:1", "3:4800:2024-12-31:1:1:1:1",
                                      "4:0:2024-12-31:1:1:1:1", "11:1200:2024-12-31:1:1:1:1"}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, GLAMOUNT, DESCRIPTION, EXPDATE from FASETDET where REVID is not null")),
              QStringList{QStringLiteral("7301:1200:Gain or loss on assets:2024-12-31")});
    EXPECT_EQ(Rows(QStringLiteral("select REVDATE, AMOUNT, ESTLIFE, GAINORLOSSAMOUNT, LASTJOURNALDATE, DEPRECIATIONRATE, LASTBOOKVALUE "
                                  "from FAREVALUATION")),
              QStringList{QStringLiteral("2024-12-31:6000:24:1200:2024-06-30:50:4200")});
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("0"));
    EXPECT_EQ(AssetBalance(1, Accounts::Asset), C("-1200"));
    ExpectLedgerAgrees();
    {
        auto card = Card();
        EXPECT_GT(card->GetEditableRevaluationID(), 0);
        ASSERT_TRUE(card->CanDeleteLastChange());
        EXPECT_EQ(MessageOf([&] { card->DeleteLastChange(); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Asset(), asset);
    EXPECT_EQ(Ledger(), ledger);
    EXPECT_EQ(Changes(), QStringList());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FAREVALUATION")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FASETDET")), QStringList{QStringLiteral("1")});
}

TEST_F(RevaluationTest, TheBookValueOrLessOnTheLastJournalDatePostsNoDepreciation)
{
    struct Case {
        const char* Amount;
        QStringList Postings;
        const char* Gain;
        const char* Accumulated;
    };
    const Case cases[] = {
        // 4,200 is the book value: nothing to post, the change rows still written.
        {"4200", {}, "0", "600"},
        // 3,000: a loss of 1,200 added to the accumulated depreciation.
        {"3000", {"FA:DPR:7301:1200", "FA:DPR:1802:-1200"}, "-1200", "1800"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Amount);
        const QStringList ledger = Ledger();
        ASSERT_EQ(Revalue({D(2024, 6, 30), c.Amount, 30}), QStringLiteral("<no error>"));
        EXPECT_EQ(Postings(D(2024, 6, 30)).mid(2), c.Postings);
        EXPECT_EQ(Rows(QStringLiteral("select OLDVALUE from FACHANGES where CHANGECODE = 11")), QStringList{QString::fromLatin1(c.Gain)});
        EXPECT_EQ(Rows(QStringLiteral("select count(*), count(DEPRJVID) from FACHANGES")), QStringList{QStringLiteral("5:0")});
        // Six months used and thirty left.
        EXPECT_EQ(Values(), QStringList{QStringLiteral("4800:2024-06-30:36:11:0:33.3333")});
        EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C(c.Accumulated));
        ExpectLedgerAgrees();
        auto card = Card();
        card->DeleteLastChange();
        EXPECT_EQ(Ledger(), ledger);
    }
}

TEST_F(RevaluationTest, ASavedRevaluationSavedAgainRepostsInPlaceAndMovesTheCostByTheChange)
{
    ASSERT_EQ(Revalue({D(2024, 12, 31), "6000", 24}), QStringLiteral("<no error>"));
    const QStringList keys = Rows(QStringLiteral("select FAREVID, JVID, DEPRJVID, GLHISTID from FAREVALUATION"));
    const int id = Rows(QStringLiteral("select FAREVID from FAREVALUATION")).value(0).toInt();
    {
        auto card = Card();
        EXPECT_EQ(card->GetEditableRevaluationID(), id);
    }
    // 6,500: the gain stays the accumulated 1,200, the increase becomes 1,700 (was 1,200).
    ASSERT_EQ(Revalue({D(2024, 12, 31), "6500", 24}, id), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select FAREVID, JVID, DEPRJVID, GLHISTID from FAREVALUATION")), keys);
    EXPECT_EQ(Postings(D(2024, 12, 31)),
              (QStringList{"FA:DPR:6301:600", "FA:DPR:1802:-600", "FA:DPR:1802:1200", "FA:DPR:7301:-1200", "FA:ACQ:1801:1700",
                           "FA:ACQ:7301:-1700"}));
    EXPECT_EQ(Rows(QStringLiteral("select ASSETCOST from FIXASSET")), QStringList{QStringLiteral("6500")});
    EXPECT_EQ(Rows(QStringLiteral("select GLAMOUNT from FASETDET where REVID is not null")), QStringList{QStringLiteral("1700")});
    EXPECT_EQ(Rows(QStringLiteral("select CHANGECODE, OLDVALUE from FACHANGES where CHANGECODE in (3, 11)")),
              (QStringList{"3:4800", "11:1200"}));
    ExpectLedgerAgrees();
}

// A salvage value with four decimals is kept exactly on the revaluation and on the asset, saved
// first and again, and its change row keeps the value before it.
TEST_F(RevaluationTest, ASalvageValueWithDecimalsIsKeptExactly)
{
    ASSERT_EQ(Revalue({D(2024, 12, 31), "6000", 24, Accounts::GainLoss, "1234.5678"}), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select RESIDU from FAREVALUATION")), QStringList{QStringLiteral("1234.5678")});
    EXPECT_EQ(Rows(QStringLiteral("select RESIDU from FIXASSET")), QStringList{QStringLiteral("1234.5678")});
    EXPECT_EQ(Rows(QStringLiteral("select OLDVALUE from FACHANGES where CHANGECODE = 4")), QStringList{QStringLiteral("0")});
    const int id = Rows(QStringLiteral("select FAREVID from FAREVALUATION")).value(0).toInt();
    {
        auto card = Card();
        auto r = Revaluation(*card, id);
        EXPECT_EQ(r->tblRevaluation()->FieldByName(QStringLiteral("RESIDU"))->AsCurrency(), C("1234.5678"));
    }
    ASSERT_EQ(Revalue({D(2024, 12, 31), "6000", 24, Accounts::GainLoss, "1234.0001"}, id), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select RESIDU from FAREVALUATION")), QStringList{QStringLiteral("1234.0001")});
    EXPECT_EQ(Rows(QStringLiteral("select RESIDU from FIXASSET")), QStringList{QStringLiteral("1234.0001")});
    ExpectLedgerAgrees();
}

TEST_F(RevaluationTest, ANonDepreciableAssetTakesTheWholeDifferenceOnItsCost)
{
    AddAsset({2, "FA-2", 10, "4800", "0", 0, D(2024, 1, 5)});
    auto card = std::make_unique<TdmFixedAsset>(nullptr, Db.get(), nullptr, 1, 2, 0);
    card->RunIBEvent = false;
    card->AttachDatabase();
    auto r = std::make_unique<TdmRevaluation>(nullptr, Db.get(), card->Transaction(), -1, 2, 1);
    r->OpenRevaluation();
    Type(*r, {D(2024, 12, 31), "4000", 0});
    EXPECT_EQ(r->tblRevaluation()->FieldByName(QStringLiteral("DEPRECIATIONRATE"))->AsCurrency(), C("0"));
    ASSERT_EQ(MessageOf([&] { r->SaveRevaluation(); }), QStringLiteral("<no error>"));
    ASSERT_EQ(MessageOf([&] { card->CommitRevaluation(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from JV where TRANSDATE = '2024-12-31'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT from GLHIST where FASSETID = 2 order by SEQ")),
              (QStringList{"1801:-800", "7301:800"}));
    EXPECT_EQ(Rows(QStringLiteral("select ASSETCOST from FIXASSET where ASSETID = 2")), QStringList{QStringLiteral("4000")});
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

TEST_F(RevaluationTest, TheRatesAndTheRefusalsOfTheRecord)
{
    auto card = Card();
    auto r = Revaluation(*card);
    TDataSet* d = r->tblRevaluation();
    const struct {
        int Method, Life;
        const char* Rate;
    } rates[] = {{11, 48, "25"}, {13, 48, "50"}, {12, 48, "0"}, {11, 0, "0"}};
    for (const auto& c : rates) {
        d->FieldByName(QStringLiteral("DEPTMETHOD"))->SetAsInteger(c.Method);
        d->FieldByName(QStringLiteral("ESTLIFE"))->SetAsInteger(c.Life);
        EXPECT_EQ(d->FieldByName(QStringLiteral("DEPRECIATIONRATE"))->AsCurrency(), C(c.Rate)) << c.Method << " " << c.Life;
    }
    EXPECT_EQ(MessageOf([&] { d->FieldByName(QStringLiteral("DEPTMETHOD"))->SetAsInteger(10); }),
              QStringLiteral("Depreciation Method must be Straight Line Method / Sum of Year Digit Method / Declining Method"));
    d->FieldByName(QStringLiteral("DEPTMETHOD"))->SetAsInteger(13);
    QString focused;
    r->OnFocusGOrLAccount = [&](QObject*) { focused = QStringLiteral("account"); };
    r->OnFocusAmount = [&](QObject*) { focused = QStringLiteral("amount"); };
    r->OnFocusRevDate = [&](QObject*) { focused = QStringLiteral("date"); };
    r->OnFocusResidu = [&](QObject*) { focused = QStringLiteral("salvage"); };
    const struct {
        TRevaluationTyped Typed;
        const char* Residue;
        const char* Message;
        const char* Focus;
    } refusals[] = {
        {{D(2024, 12, 31), "5000", 30, ""}, "0", "Field Gain or Loss Account must have a value", "account"},
        {{D(2024, 12, 31), "0", 30}, "0", "Revaluation can not be Zero !", "amount"},
        {{D(2024, 12, 31), "-5", 30}, "0", "Revaluation Amount must be bigger than zero", "amount"},
        {{D(2024, 5, 31), "5000", 30}, "0", "Revaluation Date must be greater than 30 Jun 2024", "date"},
        {{D(2024, 12, 31), "5000", 30}, "5001", "Field Salvage Value must be less than Field Revaluation Amount", "salvage"},
        // Declining: twenty months used (to 31 August 2025) and three left are too few.
        {{D(2025, 8, 31), "5000", 3}, "0", "Estimated Life must be greater than 0 years  5 months", ""},
        // Twelve months used to the end of 2024: a hundred years and one month in all is no life.
        {{D(2024, 12, 31), "5000", 1189}, "0", "Estimated Life may not be more than 100 years", ""},
        {{D(2024, 12, 31), "5000", 99999}, "0", "Estimated Life may not be more than 100 years", ""},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.Message);
        focused.clear();
        Type(*r, c.Typed);
        d->FieldByName(QStringLiteral("RESIDU"))->SetAsCurrency(C(c.Residue));
        EXPECT_EQ(MessageOf([&] { r->SaveRevaluation(); }), QString::fromLatin1(c.Message));
        EXPECT_EQ(focused, QString::fromLatin1(c.Focus));
        EXPECT_EQ(d->State(), TDataSetState::dsInsert);
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FAREVALUATION")), QStringList{QStringLiteral("0")});
}

// The life after a revaluation at its edge: the twelve months used and the rest of a hundred
// years are taken, and the card shows the hundred years.
TEST_F(RevaluationTest, AHundredYearsInAllIsTheLongestLifeARevaluationGives)
{
    EXPECT_EQ(Revalue({D(2024, 12, 31), "5000", 1188}), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select ESTIMATEDLIFE from FIXASSET")), QStringList{QStringLiteral("1200")});
    EXPECT_EQ(UnbalancedVouchers(), QStringList());
}

TEST_F(RevaluationTest, ASaveFailingHalfWayAndARefusedCommitStoreNothing)
{
    const QStringList asset = Asset();
    const QStringList ledger = Ledger();
    auto card = Card();
    auto r = Revaluation(*card);
    // An account the ledger does not know fails the gain voucher after the depreciation.
    Type(*r, {D(2024, 12, 31), "6000", 24, "9999"});
    EXPECT_NE(MessageOf([&] { r->SaveRevaluation(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(r->tblRevaluation()->State(), TDataSetState::dsInsert);
    EXPECT_TRUE(r->tblRevaluation()->FieldByName(QStringLiteral("DEPRJVID"))->IsNull());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FAREVALUATION")), QStringList{QStringLiteral("0")});
    // Corrected, it saves; the server then refuses the commit: nothing is stored.
    r->tblRevaluation()->FieldByName(QStringLiteral("GAINORLOSSACNT"))->SetAsString(QString::fromLatin1(Accounts::GainLoss));
    ASSERT_EQ(MessageOf([&] { r->SaveRevaluation(); }), QStringLiteral("<no error>"));
    card->OnBeforeCommit = [] { throw Exception(QStringLiteral("the server refused the commit")); };
    EXPECT_EQ(MessageOf([&] { card->CommitRevaluation(); }), QStringLiteral("the server refused the commit"));
    EXPECT_EQ(Asset(), asset);
    EXPECT_EQ(Ledger(), ledger);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from FAREVALUATION")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Changes(), QStringList());
}

// The refusals the table above leaves: an asset whose life ended before the revaluation date
// keeps its salvage value and takes no remaining life (its life stays as it was); a
// non-depreciable asset keeps its method; the purchase variance account is no gain or loss
// account.
TEST_F(RevaluationTest, ALifeEndedAMethodKeptAndTheVarianceAccountAreRefused)
{
    {
        auto card = Card();
        auto r = Revaluation(*card);
        // Forty-eight months from 5 January 2024 ended in January 2028.
        Type(*r, {D(2028, 6, 30), "500", 5, Accounts::GainLoss, "10"});
        EXPECT_EQ(MessageOf([&] { r->SaveRevaluation(); }), QStringLiteral("Salvage Value must be 0"));
        r->tblRevaluation()->FieldByName(QStringLiteral("RESIDU"))->SetAsCurrency(C("0"));
        EXPECT_EQ(MessageOf([&] { r->SaveRevaluation(); }), QStringLiteral("Estimated Life must be 0"));
    }
    EXPECT_EQ(Revalue({D(2028, 6, 30), "500", 0}), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select ESTIMATEDLIFE, LASTJOURNALDATE from FIXASSET")), QStringList{QStringLiteral("48:2028-06-30")});

    ExecCommit(QStringLiteral("update or insert into DEFACCNT (NAME, GLACCOUNT) values ('PO_VARIANT', '7301') matching (NAME)"));
    ExecCommit(QStringLiteral("update FIXASSET set DEPMETHOD = 10 where ASSETID = 1"));
    auto card = Card();
    auto r = Revaluation(*card);
    TDataSet* d = r->tblRevaluation();
    EXPECT_EQ(MessageOf([&] { d->FieldByName(QStringLiteral("DEPTMETHOD"))->SetAsInteger(11); }),
              QStringLiteral("Depreciation Method cannot be changed... "));
    EXPECT_EQ(MessageOf([&] { d->FieldByName(QStringLiteral("GAINORLOSSACNT"))->SetAsString(QStringLiteral("7301")); }),
              QStringLiteral("Account No. 7301 is invalid, It is Variance Account..\rChoose another one from option box."));
}
