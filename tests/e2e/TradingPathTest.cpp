// A new company's trading path end to end, through the shown windows as its bookkeeper types:
// the quick-setup wizard makes the company with its items in stock, then the purchases, the
// sales, the returns and the stock work follow window by window; at the end the stock, the
// costs, what customers and vendors owe, the ledger and the trial balance are checked against
// plain computations over what the company file holds, and the printed sales invoice is read.

#include "TradingPathWalk.h"

using namespace tradingpath;

namespace {

TEST_P(TradingPath, ANewCompanyWalksTheTradingPathThroughItsWindows)
{
    ASSERT_NO_FATAL_FAILURE(WalkToPeriodEnd());
    ASSERT_NO_FATAL_FAILURE(ReadTheBooks());
    ASSERT_NO_FATAL_FAILURE(PrintedInvoice());
    // The one item without a description is the hidden root of the item tree, never listed.
    EXPECT_EQ(Committed(QStringLiteral("select ITEMNO, coalesce(ISROOT, 0), LFT from ITEM where coalesce(ITEMDESCRIPTION, '') = '' "
                                       "or ITEMNO starting '-'")),
              QStringList{QStringLiteral("-170381|1|1")});
}

// A company that keeps one warehouse (the preferences as a new company has them): the stock the
// wizard brought in and the stock count's difference lie in that one warehouse.
TEST_P(TradingPath, AOneWarehouseCompanyCountsItsStockInItsWarehouse)
{
    ASSERT_NO_FATAL_FAILURE(QuickSetup());
    ReadCompanySettings();
    ASSERT_FALSE(GetPreferenceData()->MultiWarehouse);
    const QStringList warehouses = Committed(QStringLiteral("select WAREHOUSEID from WAREHS"));
    ASSERT_EQ(warehouses.size(), 1);
    auto* count = Show(std::make_unique<TfrmStockOpname>(nullptr, Db.get(), 1, -1));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Text(QStringLiteral("Budi")).Key(Qt::Key_Tab).Type(5000));
    EXPECT_FALSE(count->cboDefWarehouse->isVisible());
    count->NvDBGrid1->setFocus();
    count->NvDBGrid1->setCurrentCell(count->NvDBGrid1->rowCount() - 1, TfrmStockOpname::ColItemNo);
    ASSERT_TRUE(ClerkKeyboard().Text(Coffee).Key(Qt::Key_Tab).Text(QStringLiteral("12")).Key(Qt::Key_Return).Type(5000)) << Said();
    ASSERT_TRUE(Save(count->NvDBGrid1)) << Said();
    ASSERT_FALSE(count->Module().IsNew()) << Said();
    EXPECT_EQ(Committed(QStringLiteral("select WAREHOUSEID, cast(sum(QUANTITY) as integer) from ITEMHIST where ITEMNO = '%1' "
                                       "group by 1").arg(Coffee)),
              QStringList{warehouses[0] + QStringLiteral("|12")});
    EXPECT_EQ(Amount(QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('2099-12-31', '%1', %2)").arg(Coffee, warehouses[0])),
              Currency(12));
}

INSTANTIATE_TEST_SUITE_P(Costing, TradingPath, ::testing::Values("FIFO", "AVERAGE"));

} // namespace
