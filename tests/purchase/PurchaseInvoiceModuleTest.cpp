// Purchase invoices and receipts of goods saved through their data module against a real
// company: the amounts, journal, item history and owing of a save, the cost of a line bought in
// another unit, the cash discount taken on items and expenses, a foreign vendor, serial numbers,
// a change that posts exactly what a new invoice of the final content posts, deletion, the
// refusals that store nothing, a save failing half-way, and the module inside a caller's
// transaction.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"
#include "purchase/PurchaseAmounts.h"
#include "core/PurchaseText.h"
#include "rtl/SysUtils.h"

#include <vector>

using namespace purchasetest;
using namespace ProjectResourceString;

namespace {

// Two boxes of A (ten pieces each) at 50,000 less 10% and four of B at 1,000; freight of 3,760
// carried into the cost of the goods and an office expense of 1,000; 10% tax on the goods.
std::unique_ptr<TdmAPInvoice> TwoLineBill(PurchaseTest& t, std::function<std::unique_ptr<TdmAPInvoice>(
                                                             std::initializer_list<std::tuple<const char*, const char*, const char*>>)>
                                                             make)
{
    (void)t;
    auto dm = make({{"A", "2", "50000"}, {"B", "4", "1000"}});
    dm->SetLineUnit(0, QStringLiteral("BOX"));
    dm->SetLinePrice(0, C("50000"));
    dm->SetLineDiscount(0, QStringLiteral("10"));
    dm->AppendExpense(QString(Accounts::FreightExpense), C("3760"), true);
    dm->AppendExpense(QString(Accounts::OfficeExpense), C("1000"), false);
    return dm;
}

} // namespace

TEST_F(PurchaseTest, ANewInvoicePostsItsJournalItemHistoryAndOwing)
{
    auto dm = TwoLineBill(*this, [this](auto lines) { return Invoice(lines); });
    dm->SetInvoiceNo(QStringLiteral("INV-77"));
    EXPECT_EQ(dm->Header().ItemAmount, C("94000"));
    EXPECT_EQ(dm->Header().ExpenseAmount, C("4760"));
    EXPECT_EQ(dm->Header().Tax1Amount, C("9400"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("108160"));
    ASSERT_TRUE(dm->SaveInvoice());
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID;
    const int gl = dm->Header().GLHistID;

    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), C("108160"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from APInv where APInvoiceID = %1").arg(id)), C("108160"));
    EXPECT_EQ(Read(QStringLiteral("select TRANSACTIONID from APInv where APInvoiceID = %1").arg(id)).Raw() > 0, true);
    // The goods carry their share of the freight: A 90,000 + 3,600 for twenty pieces, B 4,000 + 160.
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("97760"));
    EXPECT_EQ(JournalAmount(gl, Accounts::FreightExpense), Currency());
    EXPECT_EQ(JournalAmount(gl, Accounts::OfficeExpense), C("1000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), C("9400"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-108160"));
    // The stock in the item's own unit, at the cost of one piece.
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("20"));
    EXPECT_EQ(Read(QStringLiteral("select max(Cost) from ItemHist where ItemNo = 'A'")), C("4680"));
    EXPECT_EQ(Read(QStringLiteral("select max(Cost) from ItemHist where ItemNo = 'B'")), C("1040"));
    // The line keeps its cost per box in both currencies.
    EXPECT_EQ(Read(QStringLiteral("select ItemCost from APItmDet where APInvoiceID = %1 and ItemNo = 'A'").arg(id)), C("46800"));
    EXPECT_EQ(Read(QStringLiteral("select ItemCostBase from APItmDet where APInvoiceID = %1 and ItemNo = 'A'").arg(id)),
              C("46800"));
    ExpectBooksBalance();
}

// The price of a line bought by the box reaches the item history once per piece: 50,000 a box
// of ten is 5,000 a piece, not 500.
TEST_F(PurchaseTest, TheLinePriceOfAnotherUnitIsDividedByItsRatioOnce)
{
    auto dm = Invoice({{"A", "3", "50000"}});
    dm->SetLineUnit(0, QStringLiteral("BOX"));
    dm->SetLinePrice(0, C("50000"));
    dm->SetTaxes(0, 0);
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select Quantity from ItemHist where ItemNo = 'A'")), C("30"));
    EXPECT_EQ(Read(QStringLiteral("select SellingPrice from ItemHist where ItemNo = 'A'")), C("5000"));
    EXPECT_EQ(Read(QStringLiteral("select Cost from ItemHist where ItemNo = 'A'")), C("5000"));
    EXPECT_EQ(Balance(Accounts::Inventory), C("150000"));
    ExpectBooksBalance();
}

// A cash discount taken on items plus expenses shrinks the tax by the part of the discount that
// falls on the goods: with goods of 100, expenses of 500 and a discount of 300 the tax keeps
// half of its 10, where (1 - discount / goods) would have made it -20.
TEST_F(PurchaseTest, ACashDiscountAboveTheGoodsLeavesAPositiveTax)
{
    auto dm = Invoice({{"B", "1", "100"}});
    dm->AppendExpense(QString(Accounts::OfficeExpense), C("500"));
    dm->SetCashDiscount(C("300"));
    EXPECT_EQ(dm->Header().Tax1Amount, C("5"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("305"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    // The discount is shared by amount: 50 off the goods, 250 off the expense.
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("50"));
    EXPECT_EQ(JournalAmount(gl, Accounts::OfficeExpense), C("250"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), C("5"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-305"));
    EXPECT_EQ(Read(QStringLiteral("select Cost from ItemHist where ItemNo = 'B'")), C("50"));
    ExpectBooksBalance();

    // More discount than goods and expenses together is refused and changes nothing.
    auto again = Invoice({{"B", "1", "100"}});
    again->AppendExpense(QString(Accounts::OfficeExpense), C("500"));
    EXPECT_EQ(MessageOf([&] { again->SetCashDiscount(C("600.0001")); }), MSG_PI_DISCOUNT_OVER_ITEMS.Text());
    EXPECT_EQ(again->Header().CashDiscount, Currency());
}

TEST(PurchaseAmountsTest, TaxesAndSharesAreExact)
{
    using namespace PurchaseAmounts;
    struct Case {
        const char* taxable; const char* discount; const char* items; const char* expenses; const char* tax;
    };
    const Case cases[] = {
        {"100", "0", "100", "0", "10"},
        {"100", "300", "100", "500", "5"},      // discount above the goods: still positive
        {"100", "600", "100", "500", "0"},      // everything discounted
        {"1000", "33.3333", "1000", "0", "96.6667"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.discount);
        EXPECT_EQ(InvoiceTax(C(c.taxable), C("1"), false, C("10"), C(c.discount), C(c.items), C(c.expenses)), C(c.tax));
        EXPECT_GE(InvoiceTax(C(c.taxable), C("1"), false, C("10"), C(c.discount), C(c.items), C(c.expenses)).Raw(), 0);
    }
    const std::vector<Currency> s = Shares(C("100"), {C("1"), C("1"), C("1")});
    EXPECT_EQ(s[0], C("33.3333"));
    EXPECT_EQ(s[1], C("33.3333"));
    EXPECT_EQ(s[2], C("33.3334"));
    EXPECT_EQ(Shares(C("5"), {Currency(), Currency()})[1], Currency());
    EXPECT_EQ(ToHome(C("1.0001"), C("15000"), 0), C("15001.5"));
    EXPECT_EQ(ToHome(C("15000"), C("15000"), 1), C("1"));
    EXPECT_EQ(PerUnit(C("10"), C("3")), C("3.3333"));
}

// A vendor in dollars: the goods at the invoice's rate, the tax at the fiscal rate, the owing
// before tax in dollars and the tax in rupiah, each on the payable of its currency.
TEST_F(PurchaseTest, AForeignVendorsInvoicePostsAtItsRates)
{
    auto dm = Invoice({{"B", "2", "10"}}, DollarVendor);
    dm->SetRate(C("14000"));
    dm->SetFiscalRate(C("15000"));
    dm->SetTaxes(1, 0);
    dm->SetInvoiceIsTaxable(true);
    EXPECT_EQ(dm->Header().Tax1Amount, C("30000"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("22"));
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID, gl = dm->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("280000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), C("30000"));
    // The goods owed in dollars on the dollar payable, the tax in rupiah on the rupiah one.
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable), C("-280000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable, true), C("-20"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-30000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable, true), C("-30000"));
    EXPECT_EQ(Read(QStringLiteral("select Cost from ItemHist where ItemNo = 'B'")), C("140000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), C("20"));
    EXPECT_EQ(Read(QStringLiteral("select OWINGDC from APInv where APInvoiceID = %1").arg(id)), C("30000"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A receipt of goods puts the goods in stock against unbilled goods and owes nothing yet.
TEST_F(PurchaseTest, AReceiptOfGoodsPostsStockAgainstUnbilledGoods)
{
    auto dm = Invoice({{"A", "5", "1000"}}, Vendor, true);
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID, gl = dm->Header().GLHistID;
    EXPECT_EQ(Read(QStringLiteral("select Posted from APInv where APInvoiceID = %1").arg(id)), Currency());
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("5000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Unbilled), C("-5000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("5"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// FIFO takes the oldest layers first; the average method the mean of what came in.
TEST_F(PurchaseTest, TheItemHistoryCostsFollowFifoAndAverage)
{
    SavedInvoice("B", "2", "1000");
    auto later = Invoice({{"B", "2", "1600"}});
    later->SetInvoiceDate(EncodeDate(2026, 3, 6));
    later->SaveAndCommit();
    Exec(QStringLiteral("update COMPANY set RESERVED3 = 'FIFO'"));
    Commit();
    EXPECT_EQ(Read(QStringLiteral("select COST from GET_ITEMCOST('B', '2026-03-31', 3, -1)")), C("3600"));
    Exec(QStringLiteral("update COMPANY set RESERVED3 = 'AVERAGE'"));
    Commit();
    EXPECT_EQ(Read(QStringLiteral("select COST from GET_ITEMCOST('B', '2026-03-31', 3, -1)")), C("3900"));
}

// Serial numbers come in with their line: all of them for an item that forces them, each once.
TEST_F(PurchaseTest, SerialNumbersAreReceivedWithTheirLine)
{
    auto dm = Invoice({{"N", "2", "700"}});
    dm->SetLineSerialNumbers(0, {QStringLiteral("G-1")});
    EXPECT_EQ(MessageOf([&] { dm->SaveInvoice(); }), Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("N")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 0);
    dm->SetLineSerialNumbers(0, {QStringLiteral("G-1"), QStringLiteral("G-2")});
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHistory where SNSign = 1")), 2);

    auto twice = Invoice({{"N", "1", "700"}});
    twice->SetLineSerialNumbers(0, {QStringLiteral("G-2")});
    EXPECT_EQ(MessageOf([&] { twice->SaveInvoice(); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("G-2")}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 1);
}

// A stored invoice changed posts exactly what a new invoice of the final content posts.
TEST_F(PurchaseTest, AChangedInvoicePostsWhatANewOneOfTheSameContentPosts)
{
    auto dm = TwoLineBill(*this, [this](auto lines) { return Invoice(lines); });
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID;
    dm.reset();

    auto edit = Module(id);
    edit->SetLineQuantity(1, C("6"));
    edit->DeleteExpense(1);
    edit->SetCashDiscount(C("1000"));
    edit->SaveAndCommit();
    const int gl = edit->Header().GLHistID;
    edit.reset();

    auto fresh = TwoLineBill(*this, [this](auto lines) { return Invoice(lines); });
    fresh->SetLineQuantity(1, C("6"));
    fresh->DeleteExpense(1);
    fresh->SetCashDiscount(C("1000"));
    fresh->SaveAndCommit();
    const int gl2 = fresh->Header().GLHistID;
    for (const char* account : {Accounts::Inventory, Accounts::FreightExpense, Accounts::OfficeExpense,
                                Accounts::VATIn, Accounts::Payable})
        EXPECT_EQ(JournalAmount(gl, account), JournalAmount(gl2, account)) << account;
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)),
              Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(fresh->Header().APInvoiceID)));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), C("12"));
    ExpectBooksBalance();
}

TEST_F(PurchaseTest, DeletingAnInvoiceTakesBackItsJournalAndStock)
{
    const int id = SavedInvoice("B", "5", "1000");
    TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
    list.ConnectDatabase();
    list.DeleteInvoice(id);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APItmDet")), 0);
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist")), Currency());
    EXPECT_EQ(Balance(Accounts::Payable), Currency());
    EXPECT_EQ(Balance(Accounts::Inventory), Currency());
    ExpectBooksBalance();
}

// A line another clerk holds (a change of it not committed yet) stops the deletion as held, with
// nothing taken away; once that clerk is done, the invoice goes.
TEST_F(PurchaseTest, ADeletionMeetingALineAnotherClerkHoldsIsRefusedAsHeld)
{
    const int id = SavedInvoice("B", "5", "1000");
    TIBTransaction other;
    other.SetDefaultDatabase(Db.get());
    other.StartTransaction();
    TIBSQL held;
    held.SetDatabase(Db.get());
    held.SetTransaction(&other);
    ExecSQLValues(held, QStringLiteral("update APITMDET set ITEMOVDESC = ITEMOVDESC where APINVOICEID = ?"), {id});
    held.Close();
    TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
    list.ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(id); }), MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(id)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1").arg(id)), 1);
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), C("5"));
    other.Commit();
    list.DeleteInvoice(id);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(id)), 0);
    EXPECT_EQ(Balance(Accounts::Payable), Currency());
    ExpectBooksBalance();
}

// Every refusal names its cause and stores nothing.
TEST_F(PurchaseTest, RefusedInvoicesStoreNothing)
{
    struct Case {
        const char* name;
        std::function<void(TdmAPInvoice&)> prepare;
        QString message;
    };
    const Case cases[] = {
        {"no lines", [](TdmAPInvoice&) {}, Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()})},
        {"no bill number",
         [](TdmAPInvoice& dm) {
             dm.AppendLine(QStringLiteral("A"));
             dm.SetInvoiceNo(QStringLiteral("   "));
         },
         Format(MSG_ERROR_UPDATEDATA_1.Text(), {strInvoiceNo.Text()})},
        {"no warehouse",
         [](TdmAPInvoice& dm) {
             dm.AppendLine(QStringLiteral("A"));
             dm.SetWarehouseID(0);
         },
         MSG_PI_ITEM_NEEDS_WAREHOUSE.Text()},
        {"closed period",
         [](TdmAPInvoice& dm) {
             dm.AppendLine(QStringLiteral("A"));
             dm.SetInvoiceDate(EncodeDate(1999, 12, 31));
         },
         QString()},
        {"cost applied without stock",
         [](TdmAPInvoice& dm) { dm.AppendExpense(QString(Accounts::FreightExpense), C("10"), true); },
         MSG_PI_EXPENSE_AS_COST.Text()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dm = Module();
        c.prepare(*dm);
        const QString message = MessageOf([&] { dm->SaveAndCommit(); });
        if (c.message.isEmpty())
            EXPECT_NE(message, QStringLiteral("<no error>"));
        else
            EXPECT_EQ(message, c.message);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 0);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHist")), 0);
    }
    // A vendor's bill number once among its purchase invoices; a receipt of goods may carry it.
    auto billed = Invoice({{"B", "1", "100"}});
    billed->SetInvoiceNo(QStringLiteral("BILL-9"));
    billed->SaveAndCommit();
    auto twice = Invoice({{"B", "1", "100"}});
    twice->SetInvoiceNo(QStringLiteral("BILL-9"));
    EXPECT_EQ(MessageOf([&] { twice->SaveAndCommit(); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {strInvoiceNo.Text()}));
    auto receipt = Invoice({{"B", "1", "100"}}, Vendor, true);
    receipt->SetInvoiceNo(QStringLiteral("BILL-9"));
    receipt->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 2);
    // ...but once among its receipts; another vendor may use the same number.
    auto secondReceipt = Invoice({{"B", "1", "100"}}, Vendor, true);
    secondReceipt->SetInvoiceNo(QStringLiteral("BILL-9"));
    EXPECT_EQ(MessageOf([&] { secondReceipt->SaveAndCommit(); }),
              Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {strInvoiceNo.Text()}));
    auto otherVendor = Invoice({{"B", "1", "100"}}, DollarVendor);
    otherVendor->SetInvoiceNo(QStringLiteral("BILL-9"));
    otherVendor->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where InvoiceNo = 'BILL-9'")), 3);
    // Lines the document cannot take are refused as they are entered.
    auto dm = Module();
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("S")); }),
              MSG_PI_SERVICE_ITEM.Text() + QLatin1Char('\r') + MSG_PI_DIFFERENT_ITEM_NO.Text());
    EXPECT_EQ(MessageOf([&] { dm->SetRate(Currency()); }), ERR_RATE_ZERO.Text());
    EXPECT_EQ(dm->LineCount(), 0);
    // A vendor of another currency cannot take over lines priced in the first one's.
    dm->AppendLine(QStringLiteral("A"));
    EXPECT_EQ(MessageOf([&] { dm->SetVendorID(DollarVendor); }),
              Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_VENDOR.Text()}));
}

// The item history refuses the line's warehouse after the header and lines are written: the
// save stores nothing, and the invoice stays in the module to be corrected and saved.
TEST_F(PurchaseTest, ASaveFailingHalfWayStoresNothing)
{
    auto dm = Invoice({{"A", "2", "1000"}, {"B", "1", "500"}});
    dm->AppendExpense(QString(Accounts::OfficeExpense), C("100"));
    dm->SetWarehouseID(99);
    EXPECT_NE(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    for (const char* table : {"APInv", "APItmDet", "APInvDet", "GLHist", "ItemHist"})
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))), 0) << table;
    EXPECT_EQ(dm->LineCount(), 2);
    EXPECT_EQ(dm->ExpenseCount(), 1);
    dm->SetWarehouseID(MainWarehouse);
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 1);
    ExpectBooksBalance();
}

// A stored invoice held by another clerk is refused at the first change.
TEST_F(PurchaseTest, AnInvoiceHeldByAnotherClerkIsNotChanged)
{
    const int id = SavedInvoice("B", "5", "1000");
    auto first = Module(id);
    first->SetLineQuantity(0, C("4"));
    auto second = Module(id);
    EXPECT_EQ(MessageOf([&] { second->SetLineQuantity(0, C("3")); }), MSG_CANNOT_LOCKED.Text());
    first->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist")), C("4"));
}

// The vendor card's opening balances: no right to edit purchase invoices is needed, and the
// caller's rollback takes the invoice away with the rest of its work.
TEST_F(PurchaseTest, TheModuleInsideACallersTransactionCommitsNothingItself)
{
    AddUser(2, QStringLiteral("NORIGHTS"), 2);
    TIBTransaction tr;
    tr.SetDefaultDatabase(Db.get());
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.StartTransaction();
    {
        TdmPIinVendor dm(nullptr, Db.get(), 2, -1, &tr);
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetVendorID(Vendor);
        dm.SetInvoiceDate(March5);
        dm.SetInvoiceNo(QStringLiteral("OB-1"));
        dm.AppendExpense(QString(Accounts::OpeningEquity), C("2500"));
        ASSERT_TRUE(dm.SaveInvoice());
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 0); // not committed
    tr.Rollback();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHist")), 0);
    tr.StartTransaction();
    {
        TdmPIinVendor dm(nullptr, Db.get(), 2, -1, &tr);
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetVendorID(Vendor);
        dm.SetInvoiceDate(March5);
        dm.SetInvoiceNo(QStringLiteral("OB-1"));
        dm.AppendExpense(QString(Accounts::OpeningEquity), C("2500"));
        ASSERT_TRUE(dm.SaveInvoice());
    }
    tr.Commit();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv")), C("2500"));
    // The same user cannot do this through the ordinary module.
    auto plain = std::make_unique<TdmAPInvoice>(nullptr, false, 2, nullptr, Db.get());
    plain->ConnectDatabase();
    plain->OpenInvoice(-1);
    plain->SetVendorID(Vendor);
    plain->AppendExpense(QString(Accounts::OpeningEquity), C("1"));
    EXPECT_EQ(MessageOf([&] { plain->SaveInvoice(); }), MSG_CANNOT_INSERT.Text());
}

// The vendor card changes its stored opening balance through the module it creates with the
// invoice's ID: connected, the module holds that invoice; a clerk without the right to edit
// purchase invoices changes it, and the card's rollback takes the change back.
TEST_F(PurchaseTest, TheModuleInsideACallersTransactionOpensAndChangesItsStoredInvoice)
{
    AddUser(2, QStringLiteral("NORIGHTS"), 2);
    const auto callers = [&] {
        auto tr = std::make_unique<TIBTransaction>();
        tr->SetDefaultDatabase(Db.get());
        tr->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr->StartTransaction();
        return tr;
    };
    int id = -1;
    {
        auto tr = callers();
        TdmPIinVendor dm(nullptr, Db.get(), 2, -1, tr.get());
        dm.ConnectDatabase();
        EXPECT_TRUE(dm.IsNewDocument());
        dm.SetVendorID(Vendor);
        dm.SetInvoiceDate(March5);
        dm.SetInvoiceNo(QStringLiteral("OB-1"));
        dm.AppendExpense(QString(Accounts::OpeningEquity), C("2500"));
        ASSERT_TRUE(dm.SaveInvoice());
        id = dm.Header().APInvoiceID;
        tr->Commit();
    }
    for (bool commit : {false, true}) {
        auto tr = callers();
        TdmPIinVendor dm(nullptr, Db.get(), 2, id, tr.get());
        dm.ConnectDatabase();
        ASSERT_EQ(dm.Header().APInvoiceID, id) << commit;
        ASSERT_EQ(dm.ExpenseCount(), 1) << commit;
        EXPECT_EQ(dm.Header().InvoiceNo, QStringLiteral("OB-1"));
        dm.SetExpenseAmount(0, C("3000"));
        ASSERT_TRUE(dm.SaveInvoice());
        if (commit)
            tr->Commit();
        else
            tr->Rollback();
        EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APINVOICEID = %1").arg(id)),
                  commit ? C("3000") : C("2500"))
            << commit;
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 1);
}

// A down payment billed on its own invoice and paid; the final invoice uses it: the payable is
// settled by the advance, the invoice owes the rest, and no second invoice can use what the
// first one took.
TEST_F(PurchaseTest, ADownPaymentIsUsedOnceByTheFinalInvoice)
{
    auto dp = Module();
    dp->SetIsDownPayment(true);
    dp->SetTaxes(0, 0);
    dp->AppendExpense(QString(Accounts::PurchaseAdvance), C("4000"));
    EXPECT_EQ(MessageOf([&] { dp->AppendLine(QStringLiteral("A")); }),
              Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strDownPayment.Text()}));
    dp->SaveAndCommit();
    const int dpID = dp->Header().APInvoiceID;
    EXPECT_EQ(Read(QStringLiteral("select ISDPPO from APInv where APInvoiceID = %1").arg(dpID)), C("1"));
    auto pay = Payment();
    pay->TogglePayment(dpID);
    pay->SaveAndCommit();

    auto final = Invoice({{"B", "10", "1000"}}); // 10,000 and 1,000 tax
    final->SetDownPaymentUse(dpID, C("3000"));
    EXPECT_EQ(final->Header().Owing, C("8000"));
    auto other = Invoice({{"B", "1", "1000"}});
    // Held by the first invoice until it is committed.
    EXPECT_NE(MessageOf([&] { other->SetDownPaymentUse(dpID, C("1000")); }), QStringLiteral("<no error>"));
    final->SaveAndCommit();
    const int id = final->Header().APInvoiceID, gl = final->Header().GLHistID;
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), C("8000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::PurchaseAdvance), C("-3000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-8000"));
    // Only 1,000 is left of it now: more is asked about, and declined it is not taken.
    QStringList asked;
    other->OnGetContinueOverDP = [&](const QString& question) {
        asked << question;
        return false;
    };
    EXPECT_THROW(other->SetDownPaymentUse(dpID, C("1000.0001")), EAbort);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Over DP Used\rDo you want to continue ?")});
    EXPECT_TRUE(other->DownPayments().empty());
    other->SetDownPaymentUse(dpID, C("1000"));
    EXPECT_EQ(asked.size(), 1);
    other->SaveAndCommit();
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), Currency());
    // The final invoice opened again shows what it used.
    auto again = Module(id);
    ASSERT_EQ(again->DownPayments().size(), 1u);
    EXPECT_EQ(again->Header().Owing, C("8000"));
    // A used down payment is not deleted.
    TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
    list.ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(dpID); }), Format(MSG_INVOICE_PAYMENT_EXISTS.Text(), {dp->Header().InvoiceNo}));
    ExpectBooksBalance();
}

// Two clerks offered the same form number: the one saving while the other's save is posted and
// not committed takes the next free number; so do payments.
TEST_F(PurchaseTest, OverlappingDocumentsNeverShareANumber)
{
    auto first = Invoice({{"B", "1", "100"}});
    auto second = Invoice({{"B", "2", "100"}});
    EXPECT_EQ(first->EnteredSequenceNo, second->EnteredSequenceNo);
    const QString offered = first->EnteredSequenceNo;
    ASSERT_TRUE(first->SaveInvoice());
    ASSERT_TRUE(second->SaveInvoice());
    EXPECT_EQ(first->Header().SequenceNo, offered);
    EXPECT_NE(second->Header().SequenceNo, offered);
    first->SaveAndCommit();
    second->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct SequenceNo) from APInv")), 2);

    auto one = Payment();
    auto two = Payment();
    EXPECT_EQ(one->EnteredSequenceNo, two->EnteredSequenceNo);
    one->SetInvoicePayment(first->Header().APInvoiceID, C("10"));
    two->SetInvoicePayment(second->Header().APInvoiceID, C("10"));
    ASSERT_TRUE(one->SaveCheque());
    ASSERT_TRUE(two->SaveCheque());
    EXPECT_NE(one->Header().SequenceNo, two->Header().SequenceNo);
    one->SaveAndCommit();
    two->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct SequenceNo) from APCheq")), 2);
    first.reset();
    second.reset();
    ExpectBooksBalance();
}

// Prices that include the tax: the goods cost what is left without it, and the vendor is owed
// the prices as they stand.
TEST_F(PurchaseTest, PricesIncludingTheTaxCostTheirNetAmount)
{
    auto dm = Invoice({{"B", "2", "1100"}, {"A", "1", "550"}});
    dm->SetInclusiveTax(true);
    EXPECT_EQ(dm->Header().Tax1Amount, C("250"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("2750"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("2500"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), C("250"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-2750"));
    EXPECT_EQ(Read(QStringLiteral("select Cost from ItemHist where ItemNo = 'B'")), C("1000"));
    EXPECT_EQ(Read(QStringLiteral("select Cost from ItemHist where ItemNo = 'A'")), C("500"));
    ExpectBooksBalance();
}

// Cash paid with the invoice from the cash account: the payable is settled by it at once and
// the invoice owes the rest; more than the invoice is refused.
TEST_F(PurchaseTest, CashPaidWithTheInvoiceSettlesItsPart)
{
    auto dm = Invoice({{"B", "10", "1000"}}); // 10,000 and 1,000 tax
    dm->SetPayment(QString(Accounts::Cash), C("11000.0001"), March5);
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), Format(MSG_PAYMENT_MORE_THAN_INVOICE.Text(), {STR_PAYMENT.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 0);
    dm->SetPayment(QString(Accounts::Cash), C("5000"), March5);
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID, gl = dm->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("-5000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-6000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), C("6000"));
    ExpectBooksBalance();
}

// A bill of a receipt of goods: the goods stay in stock at the received cost; the bill takes
// them off unbilled goods at that cost and puts what its price differs on the difference
// account. What a receipt line received is billed once; a billed receipt is neither changed nor
// deleted.
TEST_F(PurchaseTest, ABillOfAReceiptClearsUnbilledGoodsAndPostsTheDifference)
{
    auto ri = Invoice({{"A", "10", "1000"}}, Vendor, true);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();

    auto bill = Module();
    bill->CopyReceiveItem(riID);
    ASSERT_EQ(bill->LineCount(), 1);
    EXPECT_EQ(bill->Line(0).Quantity, C("10"));
    bill->SetLinePrice(0, C("1100"));
    // Without a difference account the bill is refused and nothing is stored.
    EXPECT_EQ(MessageOf([&] { bill->SaveInvoice(); }), MSG_PI_DIFF_UNBILLED.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where Posted = 1")), 0);
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    Commit();
    bill->SetLineQuantity(0, C("11"));
    EXPECT_NE(MessageOf([&] { bill->SaveInvoice(); }), QStringLiteral("<no error>"));
    bill->SetLineQuantity(0, C("10"));
    bill->SaveAndCommit();
    const int gl = bill->Header().GLHistID, id = bill->Header().APInvoiceID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Unbilled), C("10000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::COGS), C("1000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), C("1100"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-12100"));
    EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select max(Cost) from ItemHist where ItemNo = 'A'")), C("1000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), C("12100"));
    ExpectBooksBalance();

    // Billed in full: a second bill finds nothing left.
    auto again = Module();
    again->CopyReceiveItem(riID);
    EXPECT_EQ(again->LineCount(), 0);
    again.reset();
    Commit();
    const QString number = SelectText(Q(), QStringLiteral("select SEQUENCENO from APInv where APInvoiceID = %1").arg(riID));
    auto edit = Module(riID, true);
    EXPECT_EQ(MessageOf([&] { edit->SetLineQuantity(0, C("9")); }), Format(MSG_PI_BILLS_EXIST.Text(), {number}));
    edit.reset();
    TdmAPInvoices list(nullptr, true, Clerk, nullptr, Db.get());
    list.ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(riID); }),
              Format(MSG_PI_BILLS_EXIST.Text(),
                     {SelectText(Q(), QStringLiteral("select INVOICENO from APInv where APInvoiceID = %1").arg(riID))}));
    // Deleting the bill leaves the goods unbilled again.
    TdmAPInvoices bills(nullptr, false, Clerk, nullptr, Db.get());
    bills.ConnectDatabase();
    bills.DeleteInvoice(id);
    EXPECT_EQ(Balance(Accounts::Unbilled), C("-10000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("10"));
    ExpectBooksBalance();
}

// The server refuses the commit of a posted invoice: nothing of it is stored, the module still
// holds it as not saved, and saving it again stores it once. The same for a stored invoice
// changed: the change is stored when saved again.
TEST_F(PurchaseTest, AnInvoiceWhoseCommitFailsIsStoredOnceWhenSavedAgain)
{
    bool refuse = true;
    auto refuser = [&] {
        if (refuse)
            throw Exception(QStringLiteral("commit refused"));
    };
    auto dm = Invoice({{"A", "2", "1000"}, {"B", "1", "500"}});
    dm->AppendExpense(QString(Accounts::OfficeExpense), C("100"));
    dm->OnBeforeCommit = refuser;
    ASSERT_TRUE(dm->SaveInvoice()); // posted, not committed
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("commit refused"));
    for (const char* table : {"APInv", "APItmDet", "APInvDet", "GLHist", "ItemHist"})
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(table))), 0) << table;
    EXPECT_TRUE(dm->IsNewDocument());
    EXPECT_EQ(dm->LineCount(), 2);
    // Refused a second time, then committed: one invoice, posted once.
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("commit refused"));
    refuse = false;
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID;
    EXPECT_FALSE(dm->IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APItmDet where APInvoiceID = %1").arg(id)), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), 1);
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), dm->Header().InvoiceAmount);
    ExpectBooksBalance();

    auto change = Module(id);
    change->OnBeforeCommit = refuser;
    change->SetLineQuantity(0, C("5"));
    refuse = true;
    EXPECT_EQ(MessageOf([&] { change->SaveAndCommit(); }), QStringLiteral("commit refused"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("2"));
    EXPECT_FALSE(change->IsNewDocument());
    refuse = false;
    change->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 1);
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("5"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)),
              change->Header().InvoiceAmount);
    ExpectBooksBalance();
}

// Two clerks enter one vendor's bill number at the same moment: the one saving while the
// other's invoice is posted and not committed is refused, and so is a third clerk after the
// commit; the number is stored once. Receipts of goods keep their own numbers.
TEST_F(PurchaseTest, TwoClerksNeverStoreOneBillNumberTwice)
{
    auto other = testsupport::OpenCompany(Company.Path());
    for (const bool receipt : {false, true}) {
        SCOPED_TRACE(receipt ? "receipt of goods" : "purchase invoice");
        const QString number = receipt ? QStringLiteral("RCV-7") : QStringLiteral("BILL-7");
        auto first = Invoice({{"B", "1", "100"}}, Vendor, receipt);
        auto second = Invoice({{"B", "2", "100"}}, Vendor, receipt, other.get());
        first->SetInvoiceNo(number);
        second->SetInvoiceNo(number);
        ASSERT_TRUE(first->SaveInvoice()); // posted, not committed
        EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }),
                  Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {strInvoiceNo.Text()}));
        first->SaveAndCommit();
        EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }),
                  Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {strInvoiceNo.Text()}));
        // The refused clerk gives another number and saves.
        second->SetInvoiceNo(number + QStringLiteral("A"));
        second->SaveAndCommit();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where InvoiceNo = '%1'").arg(number)), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where InvoiceNo = '%1A'").arg(number)), 1);
    }
    other.reset();
    ExpectBooksBalance();
}

// A bill paid at once out of a bank takes no down payments, and a bill that uses one is not paid
// at once as well: each refused with its message, the bill left as it was, nothing stored.
TEST_F(PurchaseTest, ACashPaidBillTakesNoDownPaymentsNorTheOtherWayRound)
{
    auto dp = Module();
    dp->SetIsDownPayment(true);
    dp->SetTaxes(0, 0);
    dp->AppendExpense(QString(Accounts::PurchaseAdvance), C("4000"));
    dp->SaveAndCommit();
    const int dpID = dp->Header().APInvoiceID;
    dp.reset();

    auto paid = Invoice({{"B", "10", "1000"}});
    paid->SetPayment(QString(Accounts::Cash), C("5000"), March5);
    EXPECT_EQ(MessageOf([&] { paid->SetDownPaymentUse(dpID, C("1000")); }),
              Format(MSG_NOT_REQUIRED.Text(), {STR_DPUSED.Text()}));
    EXPECT_TRUE(paid->DownPayments().empty());
    paid.reset();

    auto using_ = Invoice({{"B", "10", "1000"}});
    using_->SetDownPaymentUse(dpID, C("1000"));
    EXPECT_EQ(MessageOf([&] { using_->SetPayment(QString(Accounts::Cash), C("5000"), March5); }),
              Format(MSG_NOT_REQUIRED.Text(), {STR_PAYMENT.Text()}));
    EXPECT_TRUE(using_->Header().PaidFrom.isEmpty());
    EXPECT_EQ(using_->Header().Owing, C("10000"));
    using_->SaveAndCommit();
    const int id = using_->Header().APInvoiceID;
    using_.reset();
    // Without cash the payment column holds the down payment used.
    EXPECT_EQ(Read(QStringLiteral("select coalesce(PAYMENT, 0) from APInv where APInvoiceID = %1 and PAIDFROM is null").arg(id)),
              C("1000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), C("10000"));
}

// The warehouse a company is made with is warehouse 0: bought goods come into it like into any
// other.
TEST_F(PurchaseTest, GoodsComeIntoTheWarehouseTheCompanyWasMadeWith)
{
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (0, 'CENTRE')"));
    Commit();
    auto dm = Invoice({{"A", "10", "3000"}});
    dm->SetWarehouseID(0);
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A' and WarehouseID = 0")), C("10"));
    ExpectBooksBalance();
}

// A clerk's open window saves one bill after another through one module: from the third bill
// on (the first makes the numbering row, the second meets the reads the first skipped) a save
// prepares no statement, its reads and writes staying prepared across the module's commits, and
// every bill posts whole: 2 of A at 1,000 and 4 of B at 500 with 10% tax owe 4,400.
TEST_F(PurchaseTest, TheNextBillOfAnOpenModulePreparesNoStatementAgain)
{
    auto dm = std::make_unique<TdmAPInvoice>(nullptr, false, Clerk, nullptr, Db.get());
    dm->ConnectDatabase();
    std::vector<int64_t> prepares;
    std::vector<int> ids;
    for (int doc = 0; doc < 4; ++doc) {
        const int64_t before = Db->CallCounts().Prepares;
        dm->OpenInvoice(-1);
        dm->SetVendorID(Vendor);
        dm->SetInvoiceDate(March5);
        dm->SetInvoiceNo(QStringLiteral("BILL-%1").arg(dm->Header().APInvoiceID));
        for (const auto& [item, qty, price] : {std::tuple{"A", "2", "1000"}, std::tuple{"B", "4", "500"}}) {
            const int i = dm->AppendLine(QString::fromLatin1(item));
            dm->SetLineQuantity(i, C(qty));
            dm->SetLinePrice(i, C(price));
        }
        dm->SaveAndCommit();
        prepares.push_back(Db->CallCounts().Prepares - before);
        ids.push_back(dm->Header().APInvoiceID);
    }
    EXPECT_GT(prepares[0], 0);
    EXPECT_EQ(prepares[2], 0) << "the third bill prepared again";
    EXPECT_EQ(prepares[3], 0) << "the fourth bill prepared again";
    dm.reset();
    for (const int id : ids) {
        EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), C("4400")) << id;
        const int gl = int(Read(QStringLiteral("select GLHISTID from APInv where APInvoiceID = %1").arg(id)).ToDouble());
        EXPECT_EQ(JournalAmount(gl, "1301"), C("4000")) << id;
        EXPECT_EQ(JournalAmount(gl, "1601"), C("400")) << id;
        EXPECT_EQ(JournalAmount(gl, "2101"), C("-4400")) << id;
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist h inner join APItmDet d on d.ItemHistID = h.ItemHistID "
                                      "where d.APInvoiceID = %1")
                           .arg(id)),
                  2)
            << id;
    }
    ExpectBooksBalance();
}

// A clerk refused a change of a bill of a closed period does not hold it: another clerk's
// payment of the current period pays it meanwhile.
TEST_F(PurchaseTest, ABillOfAClosedPeriodRefusedToOneClerkIsPaidByAnother)
{
    const int id = SavedInvoice("B", "10", "1000");
    ExecCommit(QStringLiteral("update COMPANY set DIVIDEDMONTH = 3, DIVIDEDYEAR = 2026"));
    auto dm = Module(id);
    EXPECT_NE(MessageOf([&] { dm->SetDescription(QStringLiteral("late")); }), QStringLiteral("<no error>"));
    auto other = testsupport::OpenCompany(Company.Path());
    EXPECT_EQ(MessageOf([&] {
                  auto pay = Payment(-1, Vendor, other.get());
                  pay->SetChequeDate(EncodeDate(2026, 4, 2));
                  pay->SetPaymentDate(EncodeDate(2026, 4, 2));
                  pay->SetInvoicePayment(id, C("1000"));
                  pay->SaveAndCommit();
              }),
              QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINVCHQ where APINVOICEID = %1").arg(id)), 1);
    dm.reset();
    other.reset();
}

// A bill's latest payment date and the down payments it carries follow the cash paid with it, the
// payments of the down-payment bills it uses and its vendor's own payments of it: each case
// against the bill's row after its owing is worked out again.
TEST_F(PurchaseTest, TheBillKeepsItsLatestPaymentDateAndItsDownPayments)
{
    struct Case {
        const char* Name;
        const char* Cash;              // paid with the bill on March 5, or nullptr
        const char* PaymentDate;       // a payment of the vendor on this date, or nullptr
        const char* TaxDP;             // the taxes of the down payments it uses
        const char* MaxChequeDate;     // nullptr: none
        const char *DPAmount, *DPTax;
        int Vendor = purchasetest::Vendor;
    };
    const Case cases[] = {
        {"nothing paid", nullptr, nullptr, "0", nullptr, "0", "0"},
        {"cash paid with the bill", "5000", nullptr, "0", "2026-03-05", "5000", "0"},
        {"a later payment of the vendor", "5000", "2026-04-20", "0", "2026-04-20", "5000", "0"},
        {"an earlier payment of the vendor", "5000", "2026-03-01", "0", "2026-03-05", "5000", "0"},
        {"a payment only", nullptr, "2026-04-20", "0", "2026-04-20", "0", "0"},
        {"the taxes of down payments used", nullptr, nullptr, "150", nullptr, "150", "0"},
        {"a foreign vendor keeps the taxes apart", nullptr, nullptr, "150", nullptr, "0", "150", DollarVendor},
    };
    int cheque = 900;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = Invoice({{"B", "10", "1000"}}, c.Vendor);
        if (c.Cash)
            dm->SetPayment(QString(Accounts::Cash), C(c.Cash), March5);
        dm->SaveAndCommit();
        const int id = dm->Header().APInvoiceID;
        if (c.PaymentDate) {
            ++cheque;
            Exec(QStringLiteral("insert into APCHEQ (CHEQUEID, SEQUENCENO, VENDORID, FISCALPMT, CHEQUEDATE) values (%1, "
                                "'P-%1', %2, 0, '%3')")
                     .arg(cheque)
                     .arg(c.Vendor)
                     .arg(QString::fromLatin1(c.PaymentDate)));
            Exec(QStringLiteral("insert into APINVCHQ (CHEQUEID, SEQ, APINVOICEID, PAYMENTAMOUNT) values (%1, 1, %2, 1000)")
                     .arg(cheque)
                     .arg(id));
        }
        Exec(QStringLiteral("update APINV set ROUNDEDTAX1DP = %1 where APINVOICEID = %2").arg(QString::fromLatin1(c.TaxDP)).arg(id));
        Commit();
        RecalculateAPInvoiceOwing(Q(), id);
        Commit();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1 and MAXCHEQUEDATE is not null")
                           .arg(id)),
                  c.MaxChequeDate ? 1 : 0);
        if (c.MaxChequeDate)
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1 and MAXCHEQUEDATE = '%2'")
                               .arg(id)
                               .arg(QString::fromLatin1(c.MaxChequeDate))),
                      1);
        EXPECT_EQ(Read(QStringLiteral("select coalesce(DPAMOUNT, -1) from APINV where APINVOICEID = %1").arg(id)),
                  C(c.DPAmount));
        EXPECT_EQ(Read(QStringLiteral("select coalesce(DPTAX, -1) from APINV where APINVOICEID = %1").arg(id)), C(c.DPTax));
    }
}
