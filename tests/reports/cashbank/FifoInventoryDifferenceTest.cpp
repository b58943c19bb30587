// The inventory difference of a company that costs its goods first in, first out: an adjustment
// bringing goods in with a value, then a sale taking from both layers. The items' value is the
// item history as the costing keeps it (a purchase's or a valued adjustment's row its unit cost,
// an outgoing row the whole cost it took, an adjustment of quantity bringing goods in its whole
// value), and the difference is the inventory account's balance less that value: the voucher
// posted to the account, and no sale.
#include "CashBankFixture.h"

#include "inventory/AdjustItemDM.h"
#include "reports/other/AuditReports.h"
#include "sales/ARInvoiceDM.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace cashbanktest;

class FifoInventoryDifferenceTest : public CashBankTest {
protected:
    const char* ClerkRights() const override
    {
        static const std::string rights = std::string(CashBankTest::ClerkRights()) + ", INVADJUSTMENTC = 1, INVADJUSTMENTE = 1";
        return rights.c_str();
    }
    std::span<const char* const> CompanySeed() const override
    {
        static const std::vector<const char*> seed = [this] {
            const std::span<const char* const> base = CashBankTest::CompanySeed();
            std::vector<const char*> s(base.begin(), base.end());
            s.push_back("update COMPANY set RESERVED3 = 'FIFO'");
            return s;
        }();
        return seed;
    }
    void SetUp() override
    {
        CashBankTest::SetUp();
        using namespace testsupport::reportcompany;
        // Five sacks of A come in worth 300,000 (60,000 each) beside the six left of the ten
        // bought at 50,000; then eight are sold: six at 50,000 and two at 60,000.
        auto dm = std::make_unique<TdmAdjustItem>(nullptr, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenAdjustment(-1);
        dm->SetAdjDate(D(2026, 1, 27));
        dm->SetAdjAccount(QStringLiteral("5101"));
        dm->SetWarehouseID(1);
        dm->SetAdjustValue(true);
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QStringLiteral("A"));
        dm->SetLineQtyDifference(i, Currency(5));
        dm->SetLineValueDifference(i, Amount("300000"));
        dm->PostLine(i);
        dm->SaveAndCommit();
        Adjustment = dm->Header().ItemAdjID;
        dm.reset();
        SecondSale = SaveSalesInvoice(HomeCustomer, D(2026, 1, 29), "SI-0129", [](TdmARInvoice& inv) {
            const int l = inv.AppendLine(QStringLiteral("A"));
            inv.SetLineQuantity(l, Currency(8));
            inv.SetLinePrice(l, Amount("90000"));
            inv.SetLineTaxCodes(l, QString());
        });
    }
    int Adjustment = 0, SecondSale = 0;
};

TEST_F(FifoInventoryDifferenceTest, TheDifferenceIsTheAccountLessTheItemsAsTheCostingKeepsThem)
{
    ASSERT_EQ(Rows(QStringLiteral("select RESERVED3 from COMPANY")), QStringList{QStringLiteral("FIFO")});
    const QString history = Rows(QStringLiteral("select ITEMNO, TXTYPE, QUANTITY, COST from ITEMHIST order by ITEMHISTID")).join(u'\n');
    // The goods left: of A 10 + 5 - 4 - 8 = 3 at 60,000; of B the 3 bought.
    const Currency balance = Sum(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1301' and TRANSDATE <= '2026-01-31'"));
    const Currency items = Sum(QStringLiteral(
        "select sum(iif(QUANTITY < 0 and TXTYPE in ('S', 'SD', 'J', 'A', 'D', 'DPI', 'MR', 'IU', 'M3'), -COST, iif(QUANTITY = 0 or TXTYPE = "
        "'A', COST, cast(QUANTITY * COST as numeric(18,4))))) from ITEMHIST where TXDATE <= '2026-01-31' and ITEMNO in ('A', 'B')"));
    const Currency goodsB = Sum(QStringLiteral("select sum(cast(QUANTITY * COST as numeric(18,4))) from ITEMHIST where ITEMNO = 'B'"));
    EXPECT_EQ(items, Amount("180000") + goodsB) << history.toStdString();
    EXPECT_EQ(balance - items, Amount("75000")) << history.toStdString();
    const QStringList blocks = Rows(QStringLiteral("select BLOCKEXPLAINATION, BLOCKTYPE, TRANSACTIONTYPE, DETAILNO, AMOUNT from "
                                                   "INVBSTOVALUATION_RPT('2026-01-31') order by 1, 2, 4"));
    EXPECT_EQ(blocks, (QStringList{QStringLiteral("0:00:null:1301:%1").arg(balance.ToString()),
                                   QStringLiteral("0:01:null:null:%1").arg((-items).ToString()),
                                   QStringLiteral("1:10:1010:JV-INV:75000")}))
        << history.toStdString();
    const QString printed = Joined(Printed(*Report<TNvxReportItemValueToInvBalance>(D(2026, 1, 31), D(2026, 1, 31))));
    for (const Currency c : {balance, -items, Amount("75000")})
        EXPECT_TRUE(printed.contains(Money(c))) << Money(c).toStdString() << "\n" << printed.toStdString();
}
