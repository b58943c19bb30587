// One asset through the changes a bookkeeper makes over its months, each on its own date: three
// month ends, its life changed in the middle of the fourth month, a revaluation at that month's
// end, two of its ten units sold; then the last change undone, again and again. After each step
// every voucher balances, the module reads the asset's accounts as the plain sums of their
// ledger rows, and each undo gives back the asset and the ledger exactly as they were before the
// change it takes back; the month end after the undo depreciates what is owed once.
#include "AssetFixture.h"

#include "assets/FixedAssetDM.h"
#include "assets/FixedAssetPeriodEnd.h"
#include "assets/RevaluationDM.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/PeriodEndDM.h"
#include "posting/DeprFAUnit.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>
#include <memory>

using namespace assettest;
using ledgertest::C;

namespace {

class ChangeChainTest : public AssetTest {
protected:
    void SetUp() override
    {
        AssetTest::SetUp();
        // Ten units for 12,000 from 5 January 2024, straight line over 48 months.
        AddDepreciatedAsset({1, "FA-1", 11, "12000", "0", 48, D(2024, 1, 5), 0, "10"}, "25", D(2024, 1, 31));
        Exec(QStringLiteral("update COMPANY set STARTDATE = '2023-01-01', FISCALYEAR = 2023, STARTMONTH = 1"));
        Commit();
        // The clerk who closes the month may keep journal vouchers.
        AddUser(1, QStringLiteral("CLERK"), 2);
        ExecCommit(QStringLiteral("update USERS set JVC = 1, JVE = 1, JVD = 1 where USERID = 1"));
    }
    std::unique_ptr<TdmFixedAsset> Card(TDateTime changeDate = TDateTime())
    {
        auto m = std::make_unique<TdmFixedAsset>(nullptr, Db.get(), nullptr, 1, 1, 0);
        m->RunIBEvent = false;
        m->OnViewDateForm = [mp = m.get(), changeDate](QObject*, bool& goOn) {
            mp->SetdChangeFA(changeDate);
            goOn = true;
        };
        m->OnConfirmDelete = [](QObject*, const QString&, bool& abandon) { abandon = false; };
        m->AttachDatabase();
        return m;
    }
    // The period end of the month, as the clerk runs it.
    void MonthEnd(TDateTime last)
    {
        EXPECT_EQ(MessageOf([&] {
                      TdmPeriodEnd m(nullptr, nullptr, 1, Db.get());
                      m.AttachDatabase();
                      m.ProcessPeriodEnd(nullptr, nullptr, last);
                  }),
                  QStringLiteral("<no error>"));
    }
    QString Undo()
    {
        auto m = Card();
        if (!m->CanDeleteLastChange())
            return QStringLiteral("nothing to undo");
        return MessageOf([&] { m->DeleteLastChange(); });
    }
    QStringList Asset()
    {
        return Rows(QStringLiteral("select ASSETCOST, ESTIMATEDLIFE, DEPRECIATIONRATE, LASTJOURNALDATE, QUANTITY, RESIDU, DISPOSED from "
                                   "FIXASSET where ASSETID = 1"));
    }
    // What the module reads of the asset's accounts equals the plain sums of its ledger rows;
    // every voucher balances.
    void ExpectBooksAgree(const char* step)
    {
        SCOPED_TRACE(step);
        for (const char* account : {Accounts::AccumDepr, Accounts::DeprExpense})
            EXPECT_EQ(DeprFA::GetAssetAccountBalance(Q(), 1, QString::fromLatin1(account), D(1900, 1, 1), D(2100, 1, 1), true, {}),
                      AssetBalance(1, account))
                << account;
        Q().Close();
        EXPECT_EQ(UnbalancedVouchers(), QStringList());
    }
    // Cost less accumulated depreciation: the 12,000 it was bought for (the seeded asset's purchase
    // is not in the ledger) and its ledger rows since.
    Currency BookValue() { return C("12000") - (AssetBalance(1, Accounts::Asset) + AssetBalance(1, Accounts::AccumDepr)); }
    struct TState {
        QStringList Asset, Ledger, Changes;
    };
    TState State()
    {
        return {Asset(), Ledger(), Rows(QStringLiteral("select FACHANGEID, CHANGECODE, OLDVALUE, CHANGEDATE from FACHANGES order by 1"))};
    }
    void ExpectState(const TState& s, const char* step)
    {
        SCOPED_TRACE(step);
        EXPECT_EQ(Asset(), s.Asset);
        EXPECT_EQ(Ledger(), s.Ledger);
        EXPECT_EQ(Rows(QStringLiteral("select FACHANGEID, CHANGECODE, OLDVALUE, CHANGEDATE from FACHANGES order by 1")), s.Changes);
    }
};

} // namespace

TEST_F(ChangeChainTest, EachUndoGivesBackTheAssetAsItWasBeforeTheChangeItTakesBack)
{
    // February and March at 250 a month: 750 with January's.
    MonthEnd(D(2024, 2, 29));
    MonthEnd(D(2024, 3, 31));
    ASSERT_EQ(AssetBalance(1, Accounts::AccumDepr), C("750"));
    ExpectBooksAgree("month ends");
    const TState bought = State();

    // The life five years from 15 April: the half month before it at the old life.
    {
        auto m = Card(D(2024, 4, 15));
        ASSERT_EQ(MessageOf([&] {
                      m->tblFixAsset()->Edit();
                      m->tblFixAsset()->FieldByName(QStringLiteral("ESTIMATEDLIFE"))->SetAsInteger(60);
                      m->SaveAsset();
                  }),
                  QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Rows(QStringLiteral("select ESTIMATEDLIFE, LASTJOURNALDATE from FIXASSET")), QStringList{QStringLiteral("60:2024-04-15")});
    ExpectBooksAgree("life");
    const TState lifeChanged = State();

    // Revalued at the end of April at 10,000, four years left: the book value is the new value.
    {
        auto card = Card();
        auto r = std::make_unique<TdmRevaluation>(nullptr, Db.get(), card->Transaction(), -1, 1, 1);
        r->OpenRevaluation();
        TDataSet* d = r->tblRevaluation();
        if (d->State() == TDataSetState::dsBrowse)
            d->Edit();
        d->FieldByName(QStringLiteral("REVDATE"))->SetAsDateTime(D(2024, 4, 30));
        d->FieldByName(QStringLiteral("AMOUNT"))->SetAsCurrency(C("10000"));
        d->FieldByName(QStringLiteral("GAINORLOSSACNT"))->SetAsString(QString::fromLatin1(Accounts::GainLoss));
        d->FieldByName(QStringLiteral("ESTLIFE"))->SetAsInteger(48);
        ASSERT_EQ(MessageOf([&] { r->SaveRevaluation(); }), QStringLiteral("<no error>"));
        ASSERT_EQ(MessageOf([&] { card->CommitRevaluation(); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(BookValue(), C("10000"));
    ExpectBooksAgree("revaluation");
    const TState revalued = State();

    // Two of the ten units sold on 31 May for 1,800 into the bank.
    {
        auto m = Card();
        TDetailDisposal sale;
        sale.DisposalDate = D(2024, 5, 31);
        sale.GainLossAcc = QString::fromLatin1(Accounts::GainLoss);
        sale.IsSalesAsset = true;
        sale.AssetPrice = C("1800");
        sale.Quantity = C("2");
        sale.OutstandingQuantity = m->OutstandingQuantity();
        sale.BankAccount = QStringLiteral("1101");
        ASSERT_EQ(MessageOf([&] { m->DisposeAsset(sale); }), QStringLiteral("<no error>"));
    }
    ExpectBooksAgree("sale");

    // The sale undone: as revalued.
    ASSERT_EQ(Undo(), QStringLiteral("<no error>"));
    ExpectState(revalued, "sale undone");
    ExpectBooksAgree("sale undone");
    // The revaluation undone: as after the change of life.
    ASSERT_EQ(Undo(), QStringLiteral("<no error>"));
    ExpectState(lifeChanged, "revaluation undone");
    ExpectBooksAgree("revaluation undone");
    // The change of life undone: as after the month ends.
    ASSERT_EQ(Undo(), QStringLiteral("<no error>"));
    ExpectState(bought, "life undone");
    ExpectBooksAgree("life undone");

    // April's month end: the 250 owed, once, even run twice.
    MonthEnd(D(2024, 4, 30));
    MonthEnd(D(2024, 4, 30));
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("1000"));
    ExpectBooksAgree("April");
}

// Month ends run out of order: March's before February's. March's takes both months; February's,
// run after, finds nothing owed; the asset is never depreciated twice.
TEST_F(ChangeChainTest, MonthEndsOutOfOrderDepreciateEachMonthOnce)
{
    MonthEnd(D(2024, 3, 31));
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("750"));
    MonthEnd(D(2024, 2, 29));
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("750"));
    EXPECT_EQ(Rows(QStringLiteral("select LASTJOURNALDATE from FIXASSET")), QStringList{QStringLiteral("2024-03-31")});
    MonthEnd(D(2024, 4, 30));
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("1000"));
    ExpectBooksAgree("out of order");
}

// A clerk has the asset's card open while the month end of February runs elsewhere (its notice
// not come in yet); his first key shows the asset again as the month end left it, he changes its
// name and saves, and March is closed. The asset is depreciated once a month: 750 to the end of
// March, never February again from what the card had read before.
TEST_F(ChangeChainTest, ACardOpenWhileTheMonthEndRunsNeverDepreciatesAMonthTwice)
{
    auto other = testsupport::OpenCompany(Company.Path());
    auto card = std::make_unique<TdmFixedAsset>(nullptr, other.get(), nullptr, 1, 1, 0);
    card->RunIBEvent = false;
    card->OnViewDateForm = [mp = card.get()](QObject*, bool& goOn) {
        mp->SetdChangeFA(D(2024, 2, 29));
        goOn = true;
    };
    card->AttachDatabase();
    ASSERT_EQ(card->tblFixAsset()->FieldByName(QStringLiteral("ASSETNAME"))->AsString(), QStringLiteral("Truck"));

    MonthEnd(D(2024, 2, 29));
    ASSERT_EQ(AssetBalance(1, Accounts::AccumDepr), C("500"));

    // The first key shows the asset as the month end left it; the clerk types his change again.
    EXPECT_NE(MessageOf([&] { card->tblFixAsset()->Edit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(card->tblFixAsset()->FieldByName(QStringLiteral("LASTJOURNALDATE"))->AsDateTime(), D(2024, 2, 29));
    EXPECT_EQ(MessageOf([&] {
                  card->tblFixAsset()->Edit();
                  card->tblFixAsset()->FieldByName(QStringLiteral("ASSETNAME"))->SetAsString(QStringLiteral("Truk Besar"));
                  card->SaveAsset();
              }),
              QStringLiteral("<no error>"));
    card.reset();
    other.reset();
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("500"));
    EXPECT_EQ(Rows(QStringLiteral("select ASSETNAME, LASTJOURNALDATE from FIXASSET")), QStringList{QStringLiteral("Truk Besar:2024-02-29")});
    MonthEnd(D(2024, 3, 31));
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("750"));
    ExpectBooksAgree("card and month end");
}

// The clerk asks to undo the change of life of 15 April; while his question is on the screen,
// another user closes April. The row is already held by the undo, so the month end is refused
// with nothing of it kept; the undo takes back the change it named, and April's month end run
// after it depreciates the old life's 250, once.
TEST_F(ChangeChainTest, AMonthEndWhileTheUndoAsksWaitsForTheUndo)
{
    MonthEnd(D(2024, 2, 29));
    MonthEnd(D(2024, 3, 31));
    const TState bought = State();
    {
        auto m = Card(D(2024, 4, 15));
        ASSERT_EQ(MessageOf([&] {
                      m->tblFixAsset()->Edit();
                      m->tblFixAsset()->FieldByName(QStringLiteral("ESTIMATEDLIFE"))->SetAsInteger(60);
                      m->SaveAsset();
                  }),
                  QStringLiteral("<no error>"));
    }
    auto other = testsupport::OpenCompany(Company.Path());
    QString otherMonthEnd = QStringLiteral("<not run>");
    QString asked;
    {
        auto card = Card();
        ASSERT_TRUE(card->CanDeleteLastChange());
        card->OnConfirmDelete = [&](QObject*, const QString& text, bool& abandon) {
            asked = text;
            testsupport::CompanySession second(*other);
            otherMonthEnd = MessageOf([&] { DepreciateAssetsAtPeriodEnd(other.get(), &second.T, 1, D(2024, 4, 30), nullptr); });
            if (otherMonthEnd == QStringLiteral("<no error>"))
                second.T.Commit();
            else
                second.T.Rollback();
            abandon = false;
        };
        EXPECT_EQ(MessageOf([&] { card->DeleteLastChange(); }), QStringLiteral("<no error>"));
    }
    other.reset();
    EXPECT_EQ(asked, QStringLiteral("Edited Fixed Asset at 15 Apr 2024"));
    EXPECT_NE(otherMonthEnd, QStringLiteral("<no error>"));
    ExpectState(bought, "undone while the month end waited");
    ExpectBooksAgree("undone while the month end waited");
    MonthEnd(D(2024, 4, 30));
    EXPECT_EQ(AssetBalance(1, Accounts::AccumDepr), C("1000"));
    ExpectBooksAgree("April after the undo");
}

// The card read the asset before another user closed April after its change of life: the undo
// the card still offers finds the asset moved on, takes nothing back and shows it again, with
// no change left to undo on its last date.
TEST_F(ChangeChainTest, AnUndoFromACardReadBeforeAMonthEndTakesNothingBack)
{
    MonthEnd(D(2024, 2, 29));
    MonthEnd(D(2024, 3, 31));
    {
        auto m = Card(D(2024, 4, 15));
        ASSERT_EQ(MessageOf([&] {
                      m->tblFixAsset()->Edit();
                      m->tblFixAsset()->FieldByName(QStringLiteral("ESTIMATEDLIFE"))->SetAsInteger(60);
                      m->SaveAsset();
                  }),
                  QStringLiteral("<no error>"));
    }
    auto card = Card();
    ASSERT_EQ(card->tblFixAsset()->FieldByName(QStringLiteral("LASTJOURNALDATE"))->AsDateTime(), D(2024, 4, 15));
    MonthEnd(D(2024, 4, 30));
    const TState closed = State();
    bool asked = false;
    card->OnConfirmDelete = [&](QObject*, const QString&, bool& abandon) {
        asked = true;
        abandon = false;
    };
    EXPECT_EQ(MessageOf([&] { card->DeleteLastChange(); }), QStringLiteral("Unable to delete 'Edited'\rTry Refresh The Table"));
    EXPECT_FALSE(asked);
    EXPECT_EQ(card->tblFixAsset()->FieldByName(QStringLiteral("LASTJOURNALDATE"))->AsDateTime(), D(2024, 4, 30));
    EXPECT_FALSE(card->CanDeleteLastChange());
    card.reset();
    ExpectState(closed, "nothing taken back");
    ExpectBooksAgree("nothing taken back");
}
