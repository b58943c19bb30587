// The shared item routines against a real company: units, quantities in larger units, last
// and billed costs, the reserved items, and the stock check with its questions.

#include "support/CompanyFixture.h"

#include "core/PreferenceData.h"
#include "core/UtilityItem.h"
#include "core/UtilityQuery.h"
#include "rtl/SysUtils.h"

using namespace testsupport;

// Runs the item routines through one query, Q, against a fresh company whose rows are set up
// before each test. Item A has three units (a BOX is 12 PCS, a CAS is 144) and item B has one, so
// the tests can set found units against absent ones. The company row goes in before the
// preferences are loaded from it, and Q is bound last to the database and transaction of the base
// fixture. Tests then add stock, currencies or invoice lines and compare results, messages and
// raised exceptions. The preference data is program-wide, so it is released after each test.
class UtilityItemTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        ExecCommit(QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved1, Reserved3) values (0, 'PT Sinar', '0', 'AVERAGE')"));
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, Unit2, Ratio2, Unit3, Ratio3) values ('A', 0, 'PCS', 'BOX', 12, 'CAS', 144)"));
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1) values ('B', 0, 'PCS')"));
        ExecCommit(QStringLiteral("insert into WareHs (WarehouseID, Name) values (1, 'Pusat')"));
        LoadPreferences();
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());
    }
    void TearDown() override
    {
        // Q is a member and outlives this call, so it is closed while the base fixture's database
        // and transaction still exist.
        Q.Close();
        FreePreferenceData();
        CompanyTest::TearDown();
    }
    void LoadPreferences()
    {
        SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->LoadWith(Db.get(), Tr.get());
    }
    // Writes one history row that brings the quantity into warehouse 1, with the cost as both its
    // own and its average cost. The first arg call fills %1, the second fills %2 to %6 in its
    // argument order: item, quantity, date, type, cost. The statement names type (%5) before date
    // (%4), so keep the numbers matched to the arguments when changing either.
    void Stock(int histID, const char* item, const char* qty, const char* cost, const char* date, const char* type = "P")
    {
        ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                  "TransType, TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values "
                                  "(%1, '%2', %3, 0, 0, 2026, 1, '%5', '%4', %6, %6, 1, 1, 1)")
                       .arg(histID).arg(QLatin1String(item), QLatin1String(qty), QLatin1String(date), QLatin1String(type),
                            QLatin1String(cost)));
    }
    int SelectCount(const QString& sql) { return SelectInteger(Q, sql); }
    TIBSQL Q;
};

TEST_F(UtilityItemTest, QuantitiesReadInTheLargerUnits)
{
    ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType, Unit1, Unit2, Ratio2) values ('C', 0, 'PCS', 'BOX', 0)"));
    struct Case { const char* item; int index; const char* qty; const char* text; };
    // The larger unit is filled first and the rest is spelled out in smaller ones, leaving out
    // zero parts: 300 PCS by CAS is 2 x 144 with 12 left, which is 1 BOX. A quantity below one of
    // the asked unit gives an empty text, as do index 1, a ratio of 0 and an unknown item.
    const Case cases[] = {
        {"A", 2, "11", ""},          {"A", 2, "24", "2 BOX"},       {"A", 2, "25", "2 BOX, 1 PCS"},
        {"A", 2, "30", "2 BOX, 6 PCS"}, {"A", 3, "5", ""},          {"A", 3, "150", "1 CAS, 6 PCS"},
        {"A", 3, "300", "2 CAS, 1 BOX"}, {"A", 2, "24.5", "2 BOX, 0.5 PCS"}, {"A", 1, "500", ""},
        {"C", 2, "500", ""},         {"NOPE", 2, "24", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QLatin1String(c.item)).arg(c.index).arg(QLatin1String(c.qty)).toStdString());
        EXPECT_EQ(GetItemUnitByIndex(Q, QString::fromLatin1(c.item), c.index, Currency::FromString(QLatin1String(c.qty))),
                  QString::fromLatin1(c.text));
    }
    // An index beyond the three units is a programming error and raises an assertion, unlike an
    // unknown item, which just gives an empty text.
    EXPECT_THROW(GetItemUnitByIndex(Q, QStringLiteral("A"), 4, Currency(1)), EAssertionFailed);
    EXPECT_EQ(GetItemUnit2(Q, QStringLiteral("A"), Currency(24)), QStringLiteral("2 BOX"));
    EXPECT_EQ(GetItemUnit3(Q, QStringLiteral("A"), Currency(288)), QStringLiteral("2 CAS"));
}

TEST_F(UtilityItemTest, UnitsAndReservedItemsAreChecked)
{
    // The unit is stored as BOX, so the match must ignore case. An empty unit passes too, even for
    // an item with a single unit.
    EXPECT_NO_THROW(ValidateItemUnit(Q, QStringLiteral("box"), QStringLiteral("A")));
    EXPECT_NO_THROW(ValidateItemUnit(Q, QString(), QStringLiteral("B")));
    try {
        ValidateItemUnit(Q, QStringLiteral("BOX"), QStringLiteral("B"));
        ADD_FAILURE() << "a unit of another item was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unit BOX not found"));
    }
    // Quotes in the item number are data, not statement text.
    EXPECT_THROW(ValidateItemUnit(Q, QStringLiteral("PCS"), QStringLiteral("A' or '1'='1")), Exception);
    EXPECT_FALSE(ItemHasChildren(Q, QStringLiteral("' or ''='")));

    // The reserved number must match as a whole: -10 begins with -1 but is an ordinary item.
    EXPECT_NO_THROW(CheckNotDownPaymentItem(QStringLiteral("-10")));
    try {
        CheckNotDownPaymentItem(QStringLiteral("-1"));
        ADD_FAILURE() << "the down-payment item was accepted";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Item -1 can not be used"));
    }
}

TEST_F(UtilityItemTest, ReservedItemsAreCreatedOnceAndOnlyWithAnEquityAccount)
{
    // No default currency: nothing is created, the down-payment item is refused.
    EnsureOpeningBalanceItem(Q, true);
    try {
        EnsureDownPaymentItem(Q);
        ADD_FAILURE() << "no refusal without an equity account";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Opening Balance Equity Account does not exist,\rUse Quick Setup to define this account"));
    }
    EXPECT_EQ(SelectCount(QStringLiteral("select count(*) from Item where ItemNo in ('0', '-1')")), 0);

    ExecCommit(QStringLiteral("insert into Currency (CurrencyID, CurrencyName, ExchangeRate) values (1, 'Rupiah', 1)"));
    ExecCommit(QStringLiteral("update Company set DefaultCurrencyID = 1"));
    // Called twice on purpose: the count of exactly 1 below fails if the second call adds another
    // row. The accounts are part of the counted condition, so a row with wrong ones fails as well.
    EnsureOpeningBalanceItem(Q, true);
    EnsureOpeningBalanceItem(Q, true);
    EnsureDownPaymentItem(Q);
    EXPECT_EQ(SelectCount(QStringLiteral("select count(*) from Item where ItemNo = '0' and ItemType = 1 "
                                         "and ItemDescription = 'Opening Balance' and InventoryGLAccnt = '310001' "
                                         "and UnbilledAccount = '310001' and COGSGLAccnt is null")), 1);
    EXPECT_EQ(SelectCount(QStringLiteral("select count(*) from Item where ItemNo = '-1' and ItemDescription = 'Down Payment' "
                                         "and SalesGLAccnt = '310001'")), 1);
}

TEST_F(UtilityItemTest, LastAndBilledCosts)
{
    Stock(1, "A", "10", "1000", "2026-01-02");
    Stock(2, "A", "10", "1600", "2026-01-03");
    // Average: (10 x 1,000 + 10 x 1,600) / 20.
    EXPECT_EQ(GetItemLastCost(Q, QStringLiteral("A")), Currency(1300));
    // The preferences are not loaded again after this update, so the new costing method has to
    // take effect without that. The answer changes from the average, 1300, to the cost of the
    // latest receipt, 1600.
    ExecCommit(QStringLiteral("update Company set Reserved3 = 'FIFO'"));
    EXPECT_EQ(GetItemLastCost(Q, QStringLiteral("A")), Currency(1600));
    // An item without stock history costs zero and raises nothing.
    EXPECT_EQ(GetItemLastCost(Q, QStringLiteral("B")), Currency());

    // A receipt of 3 boxes at 12,000 in a currency at 15,000 (rate type 0 divides back).
    ExecCommit(QStringLiteral("insert into APINV (APInvoiceID, SequenceNo, Rate, RateType) values (50, 'RI-1', 2, 0)"));
    ExecCommit(QStringLiteral("insert into APItmDet (APInvoiceID, Seq, ItemNo, Quantity, UnitRatio, BrutoUnitPrice) "
                              "values (50, 1, 'A', 3, 12, 12000)"));
    // While no invoice line refers to the receipt line, its own unit price is returned.
    EXPECT_EQ(GetReceiveItemBilledCost(Q, 50, 1), Currency(12000));
    // Billed by two invoice lines: 20 pieces at 1,100 and 16 at 1,250 (home currency).
    ExecCommit(QStringLiteral("insert into APItmDet (APInvoiceID, Seq, ItemNo, Quantity, UnitRatio, ItemCostBase, RIID, RISeq) "
                              "values (51, 1, 'A', 20, 1, 1100, 50, 1)"));
    ExecCommit(QStringLiteral("insert into APItmDet (APInvoiceID, Seq, ItemNo, Quantity, UnitRatio, ItemCostBase, RIID, RISeq) "
                              "values (51, 2, 'A', 16, 1, 1250, 50, 1)"));
    // 12 x (22,000 + 20,000) / 36 / 2 = 7,000.
    EXPECT_EQ(GetReceiveItemBilledCost(Q, 50, 1), Currency(7000));
    EXPECT_EQ(GetReceiveItemBilledCost(Q, 99, 1), Currency());
}

TEST_F(UtilityItemTest, StockCheckAsksOrRefuses)
{
    Stock(1, "A", "0.5", "1000", "2026-01-02");
    // The balance comes back as a whole number, so half a piece counts as none.
    EXPECT_EQ(GetItemWarehouseBalance(Q, QStringLiteral("A"), 1), 0);
    // Asking for nothing passes even at a balance of 0; asking for 1 below raises.
    EXPECT_TRUE(CheckItemStock(Q, QStringLiteral("A"), 1, nullptr, Currency()));
    try {
        CheckItemStock(Q, QStringLiteral("A"), 1, nullptr, Currency(1));
        ADD_FAILURE() << "no shortage raised";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Item 'A' is not enough in Pusat warehouse"));
    }

    ExecCommit(QStringLiteral("update Company set Reserved1 = '0000000000100'"));
    // The preferences are loaded again so that they hold the changed Reserved1. With it a shortage
    // no longer raises by itself: without a dialog the check passes, and with one the user
    // decides.
    LoadPreferences();
    EXPECT_TRUE(CheckItemStock(Q, QStringLiteral("A"), 1, nullptr, Currency(1)));
    QString asked;
    TModalResult answer = mrYes;
    // The callback captures by reference, so setting answer to mrNo later changes the reply
    // without building a new dialog, and asked keeps the last message.
    const TItemDialogCallback dialog = [&](const QString& title, const QString& message, TMsgDlgType type, TMsgDlgButtons buttons) {
        EXPECT_TRUE(title.isEmpty());
        EXPECT_EQ(type, TMsgDlgType::mtConfirmation);
        EXPECT_EQ(buttons, mbYes | mbNo);
        asked = message;
        return answer;
    };
    EXPECT_TRUE(CheckItemStock(Q, QStringLiteral("A"), 1, dialog, Currency(1)));
    EXPECT_EQ(asked, QStringLiteral("Item 'A' is not enough in Pusat warehouse.\rDo you want to add/Change Item 'A' anyway ?"));
    answer = mrNo;
    // A refusal by the user ends in EAbort, not in the shortage message raised earlier.
    EXPECT_THROW(CheckItemStock(Q, QStringLiteral("A"), 1, dialog, Currency(1)), EAbort);

    // The quantity is rounded to two decimals and grouped, 1234.567 becoming 1,234.57, while zero
    // is shown as a bare 0. An empty warehouse name drops its quotes too, which leaves two spaces
    // in the text below.
    EXPECT_EQ(ConfirmStockShortage(QStringLiteral("A"), QStringLiteral("Pusat"), QStringLiteral("BOX"), Currency::FromString(QStringLiteral("1234.567"))),
              QStringLiteral("Item 'A' is not enough in 'Pusat' warehouse\rDo you want to continue?\r[Available Qty = 1,234.57 BOX]"));
    EXPECT_EQ(ConfirmStockShortage(QStringLiteral("A"), QString(), QStringLiteral("PCS"), Currency()),
              QStringLiteral("Item 'A' is not enough in  warehouse\rDo you want to continue?\r[Available Qty = 0 PCS]"));
}
