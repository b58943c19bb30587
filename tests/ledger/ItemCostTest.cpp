// Costs of item postings: document amounts spread over the lines, costs written back to the
// purchase lines, the net unit value of sales lines, and the costs of returned goods.

#include "support/CompanyFixture.h"
#include "support/SignInRebuild.h"

#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/MemTable.h"
#include "posting/ItemUpdateUnit.h"

using namespace testsupport;

// Checks how the item posters turn document amounts into unit costs, and how stock is valued under
// FIFO and average costing. A test fills Detail and Header, in-memory tables for a document's
// lines and head, builds a matching TItemList with Record, and lets a poster bring the two
// together through UpdateFromDetail. Stock rows enter the history through ItemBalTemp, and the
// posters, GET_ITEMCOST and the rebuild then work from that history. Q runs in the fixture's
// transaction Tr, while ExecCommit commits its statement at once.
class ItemCostTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first: the inserts, the preference data and Q below all depend on
        // its Db and Tr.
        CompanyTest::SetUp();
        ExecCommit(QStringLiteral("insert into Company (CompanyNo, CompanyName, Reserved1, Reserved3) values (0, 'PT Sinar', '0', 'FIFO')"));
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType) values ('A', 0)"));
        ExecCommit(QStringLiteral("insert into Item (ItemNo, ItemType) values ('B', 0)"));
        ExecCommit(QStringLiteral("insert into WareHs (WarehouseID, Name) values (1, 'Pusat')"));
        // Loaded once the Company row is committed, because the preference data is read from the
        // database and must find this company's settings there.
        SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->LoadWith(Db.get(), Tr.get());
        Q.SetDatabase(Db.get());
        Q.SetTransaction(Tr.get());

        for (const char* name : {"Seq", "ItemType"})
            Detail.AddField(QString::fromLatin1(name), TFieldType::ftInteger);
        for (const char* name : {"ItemNo", "ItemDiscPC", "TaxCodes"})
            Detail.AddField(QString::fromLatin1(name), TFieldType::ftString, 30);
        for (const char* name : {"UnitPrice", "Quantity", "BrutoUnitPrice"})
            Detail.AddField(QString::fromLatin1(name), TFieldType::ftCurrency);
        Detail.Open();
        for (const char* name : {"InclusiveTax"})
            Header.AddField(QString::fromLatin1(name), TFieldType::ftInteger);
        for (const char* name : {"Tax1Code", "Tax2Code"})
            Header.AddField(QString::fromLatin1(name), TFieldType::ftString, 3);
        for (const char* name : {"Tax1Rate", "Tax2Rate"})
            Header.AddField(QString::fromLatin1(name), TFieldType::ftCurrency);
        Header.Open();
        // One header row serves the tests: prices without tax, and a first tax T of 10 per cent.
        // The second tax stays unset, and a test that needs inclusive prices edits this row.
        Header.Append();
        Header.FieldByName(QStringLiteral("InclusiveTax"))->SetAsInteger(0);
        Header.FieldByName(QStringLiteral("Tax1Code"))->SetAsString(QStringLiteral("T"));
        Header.FieldByName(QStringLiteral("Tax1Rate"))->SetAsCurrency(Currency(10));
        Header.Post();
    }
    void TearDown() override
    {
        // Q is a member and outlives TearDown, so it is closed while its database and transaction
        // still exist.
        Q.Close();
        FreePreferenceData();
        CompanyTest::TearDown();
    }
    // Mind the order of the prices: gross goes to BrutoUnitPrice, unit to UnitPrice. disc is text
    // because it holds either a percentage such as 10 or, with a leading #, a fixed amount per
    // unit such as #100.
    void Row(int seq, const char* item, const char* qty, const char* gross, const char* unit, const char* disc,
             const char* taxes = "")
    {
        Detail.Append();
        Detail.FieldByName(QStringLiteral("Seq"))->SetAsInteger(seq);
        Detail.FieldByName(QStringLiteral("ItemType"))->SetAsInteger(0);
        Detail.FieldByName(QStringLiteral("ItemNo"))->SetAsString(QString::fromLatin1(item));
        Detail.FieldByName(QStringLiteral("ItemDiscPC"))->SetAsString(QString::fromLatin1(disc));
        Detail.FieldByName(QStringLiteral("TaxCodes"))->SetAsString(QString::fromLatin1(taxes));
        Detail.FieldByName(QStringLiteral("Quantity"))->SetAsCurrency(Currency::FromString(QLatin1String(qty)));
        Detail.FieldByName(QStringLiteral("BrutoUnitPrice"))->SetAsCurrency(Currency::FromString(QLatin1String(gross)));
        Detail.FieldByName(QStringLiteral("UnitPrice"))->SetAsCurrency(Currency::FromString(QLatin1String(unit)));
        Detail.Post();
    }
    // Sets the new quantity and value of line seq. Other members keep their defaults, so a test
    // that needs a link fills in LinkKind and OrderID itself.
    static TItemRecord Record(int seq, const char* item, const char* qty, const char* value)
    {
        TItemRecord r;
        r.LineSeq = seq;
        r.ItemNo = QString::fromLatin1(item);
        r.NewQty = Currency::FromString(QLatin1String(qty));
        r.NewValue = Currency::FromString(QLatin1String(value));
        return r;
    }
    TIBSQL Q;
    TMemTable Detail;
    TMemTable Header;
};

namespace {
// Parsing from text keeps an expected 1.3636 exact, so EXPECT_EQ can compare amounts without a
// tolerance.
Currency Cost(const char* text) { return Currency::FromString(QString::fromLatin1(text)); }
}

// Follows the purchase path in its order: UpdateFromDetail sets NewValue and AllocatedAmount in
// the list, WriteBackItemCost turns them into the stored ItemCost and ItemCostBase, and
// LoadBaseCost reads the base cost back into the list.
TEST_F(ItemCostTest, PurchaseAmountsAreSpreadOverTheLinesAndWrittenBack)
{
    // 2 of A at 1,000 less 10% (1,800) and 3 of B at 500 (1,500).
    Row(1, "A", "2", "1000", "900", "10");
    Row(2, "B", "3", "500", "500", "");
    ExecCommit(QStringLiteral("insert into APItmDet (APInvoiceID, Seq, ItemNo, Quantity, UnitRatio) values (60, 1, 'A', 2, 1)"));
    ExecCommit(QStringLiteral("insert into APItmDet (APInvoiceID, Seq, ItemNo, Quantity, UnitRatio) values (60, 2, 'B', 3, 1)"));

    // Per line, a case expects the value after discount, the share of the expense, the unit cost
    // in document currency (costP) and the unit cost in base currency (costB).
    struct Case {
        const char* name;
        const char* cashDiscount;
        const char* share;
        bool foreign, inverse;
        const char* fiscalRate;
        const char* rate;
        const char* value1; const char* allocated1; const char* value2; const char* allocated2;
        const char* costP1; const char* costB1; const char* costP2; const char* costB2;
    };
    // Case one, line A: 1,800 of 3,300 bears 180 of the discount, leaving 1,620; with 1.3636 of
    // expense over 2 units that is 810.6818. Direct rate: 1,636.3636 / 15,000 rounds to 0.1091,
    // (1,800 + 0.1091) / 2 is 900.0546, and times 15,000 gives 13,500,819. Inverse rate: the
    // expense is multiplied by 2 and the base cost divided by 4, so (1,800 + 3,272.7272) / 2 is
    // 2,536.3636 and the base cost 634.0909.
    const Case cases[] = {
        // Cash discount 330 by line value; an expense of 2.50 spread by value (1.3636 + 1.1364).
        {"home currency", "330", "2.5", false, false, "1", "1", "1620", "1.3636", "1350", "1.1364",
         "810.6818", "810.6818", "450.3788", "450.3788"},
        // An expense of at most 2.00 lands whole on the first line.
        {"small expense", "0", "1.5", false, false, "1", "1", "1800", "1.5", "1500", "0",
         "900.75", "900.75", "500", "500"},
        // Foreign currency at 15,000 a unit with the expense in home currency (fiscal rate 15,000).
        {"foreign, direct rate", "0", "3000", true, false, "15000", "15000", "1800", "1636.3636", "1500", "1363.6364",
         "900.0546", "13500819", "500.0303", "7500454.5"},
        {"foreign, inverse rate", "0", "3000", true, true, "2", "4", "1800", "1636.3636", "1500", "1363.6364",
         "2536.3636", "634.0909", "1409.0909", "352.2727"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, since the calls below overwrite NewValue, first with the
        // discounted amount and later with the base cost.
        TItemList list;
        AddItemRecord(list, Record(1, "A", "2", "1800"));
        AddItemRecord(list, Record(2, "B", "3", "1500"));
        TPostItem_PI pi;
        pi.UpdateFromDetail(list, false, false, Cost(c.cashDiscount), Currency(), Currency(), Currency(3300), Currency(),
                            Cost(c.share), &Detail, 0, 0, true, true, &Header);
        EXPECT_EQ(list[0].NewValue, Cost(c.value1));
        EXPECT_EQ(list[0].AllocatedAmount, Cost(c.allocated1));
        EXPECT_EQ(list[1].NewValue, Cost(c.value2));
        EXPECT_EQ(list[1].AllocatedAmount, Cost(c.allocated2));
        // The allocated expense is in home currency. For a foreign document the fiscal rate
        // converts it before it joins the line value, and the other rate then turns the unit cost
        // into base currency.
        pi.WriteBackItemCost(Q, list, c.inverse, Cost(c.fiscalRate), Cost(c.rate), QStringLiteral("APItmDet"),
                             QStringLiteral("APInvoiceID"), 60, c.foreign);
        EXPECT_EQ(SelectCurrency(Q, QStringLiteral("select ItemCost from APItmDet where APInvoiceID = 60 and Seq = 1")), Cost(c.costP1));
        EXPECT_EQ(SelectCurrency(Q, QStringLiteral("select ItemCostBase from APItmDet where APInvoiceID = 60 and Seq = 1")), Cost(c.costB1));
        EXPECT_EQ(SelectCurrency(Q, QStringLiteral("select ItemCost from APItmDet where APInvoiceID = 60 and Seq = 2")), Cost(c.costP2));
        EXPECT_EQ(SelectCurrency(Q, QStringLiteral("select ItemCostBase from APItmDet where APInvoiceID = 60 and Seq = 2")), Cost(c.costB2));
        // The base cost per base unit comes back for posting.
        pi.LoadBaseCost(Q, list, 60);
        // NewValue has changed its meaning here: it is the base cost of one unit, 810.6818 in the
        // first case, and no longer the line amount of 1,620.
        EXPECT_EQ(list[0].NewValue, Cost(c.costB1));
        EXPECT_EQ(list[0].UnitRatio, Currency(1));
    }
}

// NewValue comes out as the net price of one unit, unlike the purchase poster's result, which is
// the amount of the whole line.
TEST_F(ItemCostTest, SalesLinesCarryTheirNetUnitValue)
{
    // Inclusive prices with a fixed discount of 100 a unit: 2 x 1,100 - 200 = 2,000, less the
    // 10% tax included (181.8182), a unit value of 909.0909.
    Row(1, "A", "2", "1100", "1000", "#100", "T");
    // Not inclusive: 2 x 1,000 less 10%, 900 a unit.
    Row(2, "B", "2", "1100", "1000", "10", "T");
    // The flag sits on the header and so holds for both lines. B reaches 900 from either price:
    // 1,100 less 10% is 990, or 900 without the tax, and 1,000 less 10% is 900 as well.
    Header.Edit();
    Header.FieldByName(QStringLiteral("InclusiveTax"))->SetAsInteger(1);
    Header.Post();
    TItemList list;
    AddItemRecord(list, Record(1, "A", "2", "0"));
    AddItemRecord(list, Record(2, "B", "2", "0"));
    AddItemRecord(list, Record(3, "A", "1", "77")); // no detail row: left as it is
    TPostItem_SI si;
    si.UpdateFromDetail(list, false, false, Currency(), Currency(), Currency(), Currency(), Currency(), Currency(),
                        &Detail, 0, 0, false, false, &Header);
    EXPECT_EQ(list[0].NewValue, Cost("909.0909"));
    EXPECT_EQ(list[1].NewValue, Cost("900"));
    EXPECT_EQ(list[2].NewValue, Cost("77"));

    // A detail dataset without one of the configured fields is a programming fault.
    TMemTable bare;
    // The table has no rows and no price, quantity or discount field, so the exception comes from
    // its layout and not from its data.
    bare.AddField(QStringLiteral("Seq"), TFieldType::ftInteger);
    bare.Open();
    EXPECT_THROW(si.UpdateFromDetail(list, false, false, Currency(), Currency(), Currency(), Currency(), Currency(),
                                     Currency(), &bare, 0, 0, false, false, &Header),
                 EAssertionFailed);
}

TEST_F(ItemCostTest, ReturnedGoodsAreValuedAtTheirLastOrInvoicedCost)
{
    // CostAvr is stored as 0, so the expected costs below stem from Cost. The four-argument arg
    // fills %2 to %5 in one pass and the last call fills %6, which is why the cost comes last.
    const auto stock = [this](int id, const char* item, const char* qty, const char* cost, const char* date, const char* type) {
        ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                  "TransType, TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values "
                                  "(%1, '%2', %3, 0, 0, 2026, 1, '%5', '%4', %6, 0, 1, 1, 1)")
                       .arg(id).arg(QLatin1String(item), QLatin1String(qty), QLatin1String(date), QLatin1String(type))
                       .arg(QLatin1String(cost)));
    };
    stock(1, "A", "10", "1000", "2026-01-10", "P");
    stock(2, "A", "5", "1200", "2026-01-20", "P");
    // 4,400 is the cost of all 4 units sold, not of one. GetLastCost passes over this sale: a
    // lookup in March still finds the 1,200 of the second purchase.
    stock(3, "A", "-4", "4400", "2026-01-25", "S");
    TPostItem_CM cm;
    // Before any positive cost: the first one after the date.
    EXPECT_EQ(cm.GetLastCost(Q, QStringLiteral("A"), 0, EncodeDate(2026, 1, 5)), Currency(1000));
    EXPECT_EQ(cm.GetLastCost(Q, QStringLiteral("A"), 0, EncodeDate(2026, 1, 22)), Currency(1200));
    // A given ItemHistID outranks the date: row 1 answers with its own 1,000 although row 2 is
    // later.
    EXPECT_EQ(cm.GetLastCost(Q, QStringLiteral("A"), 1, EncodeDate(2026, 3, 1)), Currency(1000)) << "the row's own cost";
    EXPECT_EQ(cm.GetLastCost(Q, QStringLiteral("B"), 0, EncodeDate(2026, 3, 1)), Currency()) << "no cost at all";

    // Returning 1 of the 4 invoiced: a quarter of the invoice row's cost.
    ExecCommit(QStringLiteral("insert into ARInvDet (ARInvoiceID, Seq, ItemNo, Quantity, UnitRatio, ItemHistID) values (70, 1, 'A', 4, 1, 3)"));
    ExecCommit(QStringLiteral("insert into ARRefDet (ARRefundID, Seq, ItemNo, INVDO, InvoiceSeq, ItemHistID) values (80, 1, 'A', 70, 1, 0)"));
    EXPECT_EQ(cm.GetInvoiceCost(Q, QStringLiteral("A"), Currency(1), 1, 80), Currency(1100));
    EXPECT_EQ(cm.GetInvoiceCost(Q, QStringLiteral("A"), Currency(4), 1, 80), Currency(4400));
    EXPECT_EQ(cm.GetInvoiceCost(Q, QStringLiteral("B"), Currency(1), 1, 80), Currency()) << "another item";

    TItemList list;
    TItemRecord r = Record(1, "A", "1", "1500");
    // The link to invoice 70 gives the line an invoiced cost, 1,100 in SourceCost, beside the last
    // cost of 1,200 in LineCost.
    r.LinkKind = 1;
    r.OrderID = 70;
    AddItemRecord(list, r);
    // Without a quantity there is nothing to value, so LineCost stays zero although A has a last
    // cost.
    AddItemRecord(list, Record(2, "A", "0", "1500"));
    cm.PrepareCosts(Q, list, 80, EncodeDate(2026, 3, 1));
    EXPECT_EQ(list[0].LineCost, Currency(1200));
    EXPECT_EQ(list[0].SourceCost, Currency(1100));
    EXPECT_EQ(list[1].LineCost, Currency());
}

// No privilege data is set at first, which counts as not having the right. The sales poster then
// returns false and passes its text to OnStockMessage.
TEST_F(ItemCostTest, SellingMoreThanTheStockNeedsTheRight)
{
    ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                              "TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (1, 'A', 3, 0, 0, 2026, 1, "
                              "'P', '2026-01-10', 1, 1, 1, 1, 1)"));
    const QString wf = QStringLiteral("WarehouseID"), kf = QStringLiteral("ARInvoiceID"), tf = QStringLiteral("ARInvDet");
    TPostItem_SI si;
    QString message;
    si.OnStockMessage = [&message](TPostItem*, const QString& m) { message = m; };
    // Invoice 7 has no stored line, so just the 3 on hand are available: selling exactly 3 passes
    // and 4.5 is refused.
    EXPECT_TRUE(si.CheckOverQuantityRight(Q, QStringLiteral("A"), 1, 1, 7, Currency(3), wf, kf, tf));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_FALSE(si.CheckOverQuantityRight(Q, QStringLiteral("A"), 1, 1, 7, Cost("4.5"), wf, kf, tf));
    EXPECT_EQ(message, QStringLiteral("You do not have the right to sell item 'A' \rmore than quantity in 'Pusat' warehouse\r"
                                      "[Available Qty = 3 ]"));

    // The privilege object is global and is freed at the end, so that the granted right does not
    // carry over into later tests of the same process.
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->ALLOWOVQTY = true;
    message.clear();
    EXPECT_TRUE(si.CheckOverQuantityRight(Q, QStringLiteral("A"), 1, 1, 7, Cost("4.5"), wf, kf, tf));
    EXPECT_TRUE(message.isEmpty());
    FreeUserPrivilage();
}

// Under FIFO an adjustment keeps its whole value in the history's cost (a purchase keeps its
// unit cost): a sale taking from an opening stock counts the stock at its unit cost, layer
// after layer, the last unit cost for what is sold beyond the stock.
TEST_F(ItemCostTest, AFifoSaleTakesAnAdjustedStockAtItsUnitCost)
{
    const auto stock = [this](int id, const char* qty, const char* cost, const char* date, const char* type) {
        ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                  "TransType, TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values "
                                  "(%1, 'A', %2, 0, 0, 2026, 1, '%4', '%3', %5, 0, 1, 1, 1)")
                       .arg(id).arg(QLatin1String(qty), QLatin1String(date), QLatin1String(type), QLatin1String(cost)));
    };
    stock(1, "10", "150000", "2026-01-01", "A");   // 10 at 15,000
    stock(2, "20", "16000", "2026-01-10", "P");    // 20 at 16,000
    // 15 takes the whole first layer and 5 of the second: 150,000 + 5 x 16,000 = 230,000. 35
    // exceeds the stock of 30, so the last 5 are added at 16,000: 470,000 + 80,000 = 550,000.
    const struct {
        const char* qty;
        const char* cost;
    } cases[] = {{"8", "120000"}, {"10", "150000"}, {"15", "230000"}, {"30", "470000"}, {"35", "550000"}};
    for (const auto& c : cases)
        EXPECT_EQ(SelectCurrency(Q, QStringLiteral("select COST from GET_ITEMCOST('A', '2026-01-31', %1, -1)").arg(QLatin1String(c.qty))),
                  Cost(c.cost))
            << c.qty;
    // What an earlier sale took is not taken again.
    stock(3, "-8", "120000", "2026-01-15", "S");
    // 8 of the first 10 are gone, which leaves 2 at 15,000, followed by 2 at 16,000: 30,000 +
    // 32,000 = 62,000.
    EXPECT_EQ(SelectCurrency(Q, QStringLiteral("select COST from GET_ITEMCOST('A', '2026-01-31', 4, -1)")), Cost("62000"));
}

// The rebuild run at sign-in recalculates item costs from their history: a stock brought in by
// an adjustment (an opening balance) keeps its own value, under FIFO as a layer the sales take
// from, under average costing in the running average.
TEST_F(ItemCostTest, TheRebuildKeepsTheValueOfAStockBroughtInByAnAdjustment)
{
    // Average: (10 x 15,000 + 20 x 16,000) / 30 = 15,666.6667, expected as CostAvr of the
    // purchase. FIFO: the 8 sold come from the opening layer, 8 x 15,000 = 120,000, and the
    // purchase keeps 16,000.
    const struct {
        const char* method;
        const char* openingCost;   // what the posting keeps: the whole value under FIFO, the unit cost otherwise
        const char* saleCost;
        const char* purchaseAverage;
    } cases[] = {{"FIFO", "150000", "120000", "16000"}, {"AVERAGE", "15000", "15666.6667", "15666.6667"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // Both passes use ItemHistID 1 to 3 in the same company, so the history and recalculation
        // rows of the first must be gone before the second starts.
        for (const char* sql : {"delete from ItemHist", "delete from ItemHist_Recalc", "delete from ItemHist_Update"})
            ExecCommit(QString::fromLatin1(sql));
        ExecCommit(QStringLiteral("update Company set Reserved3 = '%1'").arg(QLatin1String(c.method)));
        // %5 appears twice, so Cost and CostAvr start out equal. Under AVERAGE the purchase goes
        // in with 16,000 and must show 15,666.6667 afterwards.
        const auto stock = [this](int id, const char* qty, const char* cost, const char* date, const char* type) {
            ExecCommit(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                                      "TransType, TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values "
                                      "(%1, 'A', %2, 0, 0, 2026, 1, '%4', '%3', %5, %5, 1, 1, 1)")
                           .arg(id).arg(QLatin1String(qty), QLatin1String(date), QLatin1String(type), QLatin1String(cost)));
        };
        stock(1, "10", c.openingCost, "2026-01-01", "A");
        stock(2, "20", "16000", "2026-01-10", "P");
        stock(3, "-8", c.saleCost, "2026-01-15", "S");
        // The rebuild is given just the company's path, so it works from what ExecCommit has
        // committed. An empty text means it ran without an error.
        const QString error = SignInRebuildError(Company.Path());
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        // Ends the transaction begun before the rebuild, so that the selects below read in one
        // started after it.
        Tr->Commit();
        Tr->StartTransaction();
        EXPECT_EQ(SelectCurrency(Q, QStringLiteral("select Cost from ItemHist where ItemHistID = 1")), Cost(c.openingCost));
        EXPECT_EQ(SelectCurrency(Q, QStringLiteral("select CostAvr from ItemHist where ItemHistID = 2")), Cost(c.purchaseAverage));
        if (QLatin1String(c.method) == QLatin1String("FIFO"))
            EXPECT_EQ(SelectCurrency(Q, QStringLiteral("select Cost from ItemHist where ItemHistID = 3")), Cost(c.saleCost));
    }
}
