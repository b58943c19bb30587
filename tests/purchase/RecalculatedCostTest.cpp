// Costs worked out again after a back-dated purchase, for an item that names no accounts of its
// own: its documents posted on the company's item default accounts, and the recalculation moves
// the differences between those same lines. Under both costing methods the sale's cost of sales
// and the inventory account end at what the item history says, every journal balances, and a
// recalculation stopped half-way by another attachment leaves costs and journals together.

#include "ReturnFixture.h"
#include "support/SignInRebuild.h"

#include "sales/ARInvoiceDM.h"

namespace purchasetest {

namespace {

class RecalculatedCostTest : public ReturnTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ReturnTest::SetUp();
        Exec(QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QLatin1String(GetParam())));
        Exec(QStringLiteral("update ITEM set COSTMETHOD = '%1' where ITEMNO = 'B'").arg(QLatin1String(GetParam())));
        // B names no account at all: every document takes the company's item defaults, the
        // returned goods leaving the inventory account.
        Exec(QStringLiteral("update ITEM set INVENTORYGLACCNT = null, COGSGLACCNT = null, PURCHASERETGLACCNT = null, "
                            "GOODSTRANSITACCNT = null, UNBILLEDACCOUNT = null where ITEMNO = 'B'"));
        Exec(QStringLiteral("update DEFACCNT set GLACCOUNT = '1301' where NAME = 'ITEM_PURCHASERET'"));
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1 where USERID = 1"));
        Commit();
        ReloadPreferences();
    }
    bool Fifo() const { return QLatin1String(GetParam()) == QLatin1String("FIFO"); }
    int Purchase(TDateTime date, const char* qty, const char* price)
    {
        auto dm = Invoice({{"B", qty, price}});
        dm->SetInvoiceDate(date);
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    }
    // A sale of B on 5 March; its journal.
    int Sale(const char* qty)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, Clerk, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(Customer);
        dm->SetInvoiceDate(March5);
        const int i = dm->AppendLine(QStringLiteral("B"));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C("100"));
        dm->SaveAndCommit();
        return JournalOf(Posted::SalesInvoice, dm->Header().ARInvoiceID);
    }
    void Rebuild()
    {
        Commit();
        const QString error = testsupport::SignInRebuildError(Company.Path());
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        Commit();
    }
    // What the history says the stock of B is worth: what came in at its unit cost, less what
    // left at the cost its row holds (a whole amount under first in, first out, the unit
    // average under average costing).
    Currency StockValue()
    {
        return Read(QStringLiteral("select coalesce(sum(cast(iif(Quantity > 0, Quantity * Cost, %1) as numeric(18, 4))), 0) "
                                   "from ItemHist where ItemNo = 'B'")
                        .arg(Fifo() ? QStringLiteral("-Cost") : QStringLiteral("Quantity * CostAvr")));
    }
    Currency SaleCost()
    {
        return Read(QStringLiteral("select coalesce(sum(cast(%1 as numeric(18, 4))), 0) from ItemHist where ItemNo = 'B' "
                                   "and TxType = 'S'")
                        .arg(Fifo() ? QStringLiteral("Cost") : QStringLiteral("-Quantity * CostAvr")));
    }
    void ExpectBooksFollowTheHistory(int saleJournal)
    {
        EXPECT_TRUE(UnbalancedJournals().empty());
        EXPECT_EQ(Balance(Accounts::Inventory), StockValue());
        EXPECT_EQ(JournalAmount(saleJournal, Accounts::COGS), SaleCost());
        EXPECT_EQ(JournalAmount(saleJournal, Accounts::Inventory), -SaleCost());
        // No line of any journal lost its account.
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHist where GLAccount is null or GLAccount = ''")), 0);
    }
};

} // namespace

TEST_P(RecalculatedCostTest, ABackDatedPurchaseRecostsTheSaleAndReturnOnTheDefaultAccounts)
{
    // 10 bought at 30 on 1 March, 6 sold on 5 March, 2 sent back on 10 March.
    const int bill = Purchase(EncodeDate(2026, 3, 1), "10", "30");
    const int saleJournal = Sale("6");
    SavedReturn(bill, 1, "2");
    Rebuild();
    ASSERT_EQ(SaleCost(), C("180"));
    ExpectBooksFollowTheHistory(saleJournal);

    // 10 at 20 dated 1 February: the sale now costs 6 × 20 first in first out, 6 × 25 on
    // average, and the return goes back at 20 or 25 a unit.
    Purchase(EncodeDate(2026, 2, 1), "10", "20");
    Rebuild();
    EXPECT_EQ(SaleCost(), Fifo() ? C("120") : C("150"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist_Recalc")), 0);
    ExpectBooksFollowTheHistory(saleJournal);
}

// Another attachment holds the return's journal changed and not committed: the recalculation
// meets it half-way and stops. Whatever it had done is either whole or not there, the queue
// keeps the point, and the next rebuild after that attachment is gone finishes the work.
TEST_P(RecalculatedCostTest, ARecalculationStoppedHalfWayLeavesCostsAndJournalsTogether)
{
    const int bill = Purchase(EncodeDate(2026, 3, 1), "10", "30");
    const int saleJournal = Sale("6");
    const int ret = SavedReturn(bill, 1, "2");
    Rebuild();
    const int retJournal = JournalOf(Posted::PurchaseReturn, ret);
    Purchase(EncodeDate(2026, 2, 1), "10", "20");
    Commit();

    auto other = testsupport::OpenCompany(Company.Path());
    TIBTransaction holder;
    holder.SetDefaultDatabase(other.get());
    holder.StartTransaction();
    TIBSQL hold;
    hold.SetDatabase(other.get());
    hold.SetTransaction(&holder);
    ExecSQLValues(hold, QStringLiteral("update GLHIST set TRANSDESCRIPTION = TRANSDESCRIPTION where GLHISTID = ?"), {retJournal});
    hold.Close();

    EXPECT_FALSE(testsupport::SignInRebuildError(Company.Path()).isEmpty());
    Commit();
    EXPECT_GT(Rows(QStringLiteral("select count(*) from ItemHist_Recalc where ItemNo = 'B'")), 0);
    ExpectBooksFollowTheHistory(saleJournal);

    holder.Rollback();
    other->Close();
    Rebuild();
    EXPECT_EQ(SaleCost(), Fifo() ? C("120") : C("150"));
    ExpectBooksFollowTheHistory(saleJournal);
}

INSTANTIATE_TEST_SUITE_P(Costing, RecalculatedCostTest, ::testing::Values("FIFO", "AVERAGE"));

} // namespace purchasetest
