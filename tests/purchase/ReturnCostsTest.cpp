// What a purchase return takes out of stock and the books: the goods leave at the cost the item
// history holds for them (average and first in, first out, after later purchases at another
// cost, partly returned), the inventory account loses exactly that, and a change or a deletion
// of the return puts the stock, the item history and the ledger back exactly. A dollar bill's
// taxes and rates are taken to the last rupiah.

#include "ReturnFixture.h"

#include "core/ProjectResourceString.h"
#include "purchase/DebitMemoText.h"
#include "purchase/DebitMemosDM.h"
#include "purchase/PurchaseOrderDM.h"
#include "posting/GLAccntUpdateUnit.h"

#include <string>

using namespace purchasetest;
using namespace ProjectResourceString;

namespace {

class ReturnCostTest : public ReturnTest {
protected:
    void UseCosting(const char* method)
    {
        Exec(QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QLatin1String(method)));
        Commit();
        ReloadPreferences();
    }
    int Bill(const char* item, const char* qty, const char* price, bool taxed = false)
    {
        auto dm = Invoice({{item, qty, price}});
        if (!taxed) {
            dm->SetTaxes(0, 0);
            dm->SetInvoiceIsTaxable(false);
        }
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    }
    void DeleteReturn(int id)
    {
        TdmDebitMemos list(nullptr, Db.get(), nullptr, Clerk);
        list.IsRegisterEvent = false;
        list.FilterByDate = false;
        list.ConnectDatabase();
        ASSERT_TRUE(list.DeleteReturn(id));
    }
    Currency StockOf(const char* item)
    {
        return Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = '%1'").arg(QLatin1String(item)));
    }
    // The cost the return's history row says its goods left at.
    Currency ReturnedCost(int returnID)
    {
        return Read(QStringLiteral("select coalesce(sum(h.Cost), 0) from ItemHist h join APRetDet d on d.ItemHistID = "
                                   "h.ItemHistID where d.APReturnID = %1")
                        .arg(returnID));
    }
};

} // namespace

// Average costing: ten at 3,000 and ten at 4,000 make 3,500 a piece; four going back against the
// first bill leave at 3,500, the bill takes back its 3,000 and the cost of goods sold the rest.
// Changed to six, then deleted, the stock, history and books come back exactly.
TEST_F(ReturnCostTest, AverageCostLeavesAtTheAverageAndComesBackExactly)
{
    const int first = Bill("A", "10", "3000");
    Bill("A", "10", "4000");
    const Currency before = Balance(Accounts::Inventory);
    auto dm = Return();
    dm->SetInvoiceID(first);
    const int i = dm->AddSourceLine(1);
    EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("3000"));
    dm->SetLineQuantity(i, C("4"));
    dm->SaveAndCommit();
    const int id = dm->Header().APReturnID;
    const int gl = dm->Header().GLHistID;
    EXPECT_EQ(ReturnedCost(id), C("14000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("-14000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("12000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::COGS), C("2000"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_EQ(Balance(Accounts::Inventory), before - C("14000"));
    dm.reset();

    auto edit = Return(id);
    edit->SetLineQuantity(0, C("6"));
    edit->SaveAndCommit();
    EXPECT_EQ(ReturnedCost(id), C("21000"));
    EXPECT_EQ(StockOf("A"), C("14"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_EQ(Balance(Accounts::Inventory), before - C("21000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(first)), C("12000"));
    edit.reset();

    DeleteReturn(id);
    EXPECT_EQ(StockOf("A"), C("20"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ItemHist where TxType = 'D'")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from GLHist where GLHistID = %1").arg(gl)), Currency());
    EXPECT_EQ(Balance(Accounts::Inventory), before);
    EXPECT_EQ(Balance(Accounts::COGS), Currency());
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(first)), C("30000"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// First in, first out: the goods leave at the oldest cost still on hand, whichever bill they go
// back against, and the inventory account loses what the history row holds, for an item of
// either cost method of its own.
TEST_F(ReturnCostTest, FifoCostLeavesAtTheOldestLayerAndTheBooksFollowTheHistory)
{
    UseCosting("FIFO");
    for (const char* item : {"A", "B"}) {
        Bill(item, "5", "2000");
        const int later = Bill(item, "5", "3000");
        auto dm = Return();
        dm->SetInvoiceID(later);
        const int i = dm->AddSourceLine(1);
        EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("3000")) << item;
        dm->SetLineQuantity(i, C("3"));
        dm->SaveAndCommit();
        // Three of the first layer at 2,000; the bill takes back its 3,000 a piece.
        EXPECT_EQ(ReturnedCost(dm->Header().APReturnID), C("6000")) << item;
        EXPECT_EQ(JournalAmount(dm->Header().GLHistID, Accounts::Inventory), C("-6000")) << item;
        EXPECT_EQ(JournalAmount(dm->Header().GLHistID, Accounts::Payable), C("9000")) << item;
        EXPECT_EQ(JournalAmount(dm->Header().GLHistID, Accounts::COGS), C("-3000")) << item;
        EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue()) << item;
        EXPECT_TRUE(UnbalancedJournals().empty()) << item;
    }
}

// An item whose own cost method was never set (taken over from an older file) still leaves the
// inventory account at the cost its history holds.
TEST_F(ReturnCostTest, AnItemWithoutACostMethodOfItsOwnLeavesAtItsHistoryCost)
{
    Exec(QStringLiteral("update ITEM set COSTMETHOD = null where ITEMNO = 'A'"));
    Commit();
    const int bill = Bill("A", "10", "3000");
    const int id = SavedReturn(bill, 1, "4");
    EXPECT_EQ(ReturnedCost(id), C("12000"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A dollar bill with its tax at rates of four decimals, tax-exclusive and tax-inclusive, returned
// in two parts: the return takes the bill's rates and tax, its journal balances to the last
// rupiah, and the tax comes back off the payable the bill booked it on, the rupiah one, so that
// the dollar payable holds what the bills still owe before tax, in dollars, and the rupiah
// payable their tax, both to the last decimal.
TEST_F(ReturnCostTest, ADollarBillsTaxesAndRatesAreReturnedToTheLastRupiah)
{
    for (const bool inclusive : {false, true}) {
        auto bill = Invoice({{"A", "3", "12.3457"}, {"B", "7", "3.1111"}}, DollarVendor);
        bill->SetTaxes(1, 0);
        bill->SetInvoiceIsTaxable(true);
        bill->SetInclusiveTax(inclusive);
        bill->SetRate(C("15123.4567"));
        bill->SetFiscalRate(C("15234.5678"));
        bill->SaveAndCommit();
        const int pi = bill->Header().APInvoiceID;
        bill.reset();
        for (const auto& [ofA, ofB] : {std::pair{"1", "3"}, std::pair{"2", "4"}}) {
            auto dm = Return(-1, DollarVendor);
            dm->SetInvoiceID(pi);
            EXPECT_EQ(dm->Rate(), C("15123.4567"));
            EXPECT_EQ(dm->FiscalRate(), C("15234.5678"));
            EXPECT_EQ(dm->Header().InclusiveTax, inclusive);
            dm->SetLineQuantity(dm->AddSourceLine(1), C(ofA));
            dm->SetLineQuantity(dm->AddSourceLine(2), C(ofB));
            dm->SaveAndCommit();
            const int gl = dm->Header().GLHistID;
            if (!inclusive && std::string(ofA) == "1") {
                // 21.679 dollars taxed at 10% at the fiscal rate, rounded as the company rounds
                // its taxes; the dollar amount of it at that rate.
                EXPECT_EQ(dm->Header().Tax1Amount, C("33027.0195"));
                EXPECT_EQ(dm->Header().RoundedTax1Amount, C("33027"));
                EXPECT_EQ(dm->ReturnTotal(), C("23.8469"));
                EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable, true), C("21.679"));
                EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("-327861.4177"));
            }
            EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), -dm->Header().RoundedTax1Amount);
            // The tax comes back off the payable the bill booked it on.
            EXPECT_EQ(JournalAmount(gl, Accounts::Payable), dm->Header().RoundedTax1Amount);
            EXPECT_EQ(JournalAmount(gl, Accounts::Payable, true), dm->Header().RoundedTax1Amount);
        }
        EXPECT_TRUE(UnbalancedJournals().empty());
        // Returned whole, a tax-exclusive bill owes nothing more; an inclusive one keeps what the
        // returns' own tax rounding left of its tax.
        if (!inclusive) {
            EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(pi)), Currency());
            EXPECT_EQ(Read(QStringLiteral("select OWINGDC from APInv where APInvoiceID = %1").arg(pi)), Currency());
        }
        EXPECT_EQ(-Balance(Accounts::DollarPayable, true),
                  Read(QStringLiteral("select sum(OWING) from APInv where VendorID = %1").arg(DollarVendor)));
        EXPECT_EQ(-Balance(Accounts::Payable),
                  Read(QStringLiteral("select sum(OWINGDC) from APInv where VendorID = %1").arg(DollarVendor)));
        EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
        EXPECT_EQ(Balance(Accounts::VATIn), Read(QStringLiteral("select coalesce(sum(RoundedTax1Amount), 0) from APInv where Posted = 1")) -
                                  Read(QStringLiteral("select coalesce(sum(RoundedTax1Amount), 0) from APReturn")));
    }
}

// A save that fails in its journal, after the goods have left the item history in the working
// transaction (the cost of goods sold takes the difference and has no account), stores nothing:
// no return, no history, no journal, the bill's owing as it was.
TEST_F(ReturnCostTest, ASaveFailingInItsJournalAfterTheStockLeftStoresNothing)
{
    const int first = Bill("A", "10", "3000");
    Bill("A", "10", "4000");
    Exec(QStringLiteral("update ITEM set COGSGLACCNT = null where ITEMNO = 'A'"));
    Exec(QStringLiteral("delete from DEFACCNT where NAME = 'ITEM_COGS'"));
    Commit();
    const Currency stock = Balance(Accounts::Inventory);
    auto dm = Return();
    dm->SetInvoiceID(first);
    dm->SetLineQuantity(dm->AddSourceLine(1), C("4"));
    const QString refused = MessageOf([&] { dm->SaveAndCommit(); });
    EXPECT_TRUE(refused.startsWith(CannotBeEmptyText(STR_COGSACC.Text()))) << qPrintable(refused);
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(dm->Line(0).Quantity, C("4"));
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRetDet")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist where TxType = 'D'")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHist where Source = 'AP' and TransType = 'RTR'")), 0);
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(first)), C("30000"));
    EXPECT_EQ(Balance(Accounts::Inventory), stock);
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("20"));
}

// A stored return moved to another bill of the vendor: its goods come back from the first bill
// and go against the second, and both bills owe what is left of them.
TEST_F(ReturnCostTest, AReturnMovedToAnotherBillReworksTheOwingOfBoth)
{
    const int first = Bill("A", "10", "3000");
    const int second = Bill("A", "10", "3000");
    const int id = SavedReturn(first, 1, "4");
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(first)), C("18000"));
    auto edit = Return(id);
    edit->DeleteLine(0);
    edit->SetInvoiceID(second);
    edit->SetLineQuantity(edit->AddSourceLine(1), C("3"));
    edit->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(first)), C("30000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(second)), C("21000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("17"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRetDet where InvRI = %1").arg(first)), 0);
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_EQ(-Balance(Accounts::Payable), Read(QStringLiteral("select sum(OWING) from APInv where VendorID = 20 and Posted = 1")));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A receipt of goods that one clerk is returning (saved, not committed) cannot be billed by
// another meanwhile, nor returned by a third; once the return is committed the bill takes only
// what is left.
TEST_F(ReturnCostTest, AReceiptBeingReturnedIsNeitherBilledNorReturnedAgainMeanwhile)
{
    auto receipt = Invoice({{"A", "10", "3000"}}, Vendor, true);
    receipt->SaveAndCommit();
    const int ri = receipt->Header().APInvoiceID;
    receipt.reset();
    auto other = testsupport::OpenCompany(Company.Path());
    auto dm = Return();
    dm->SetInvoiceID(ri);
    dm->SetLineQuantity(dm->AddSourceLine(1), C("6"));
    ASSERT_TRUE(dm->SaveReturn());
    {
        auto bill = Module(-1, false, Vendor, other.get());
        EXPECT_NE(MessageOf([&] { bill->CopyReceiveItem(ri); }), QStringLiteral("<no error>"));
        EXPECT_EQ(bill->LineCount(), 0);
        auto again = Return(-1, Vendor, other.get());
        EXPECT_NE(MessageOf([&] { again->SetInvoiceID(ri); }), QStringLiteral("<no error>"));
    }
    dm->SaveAndCommit();
    auto bill = Module(-1, false, Vendor, other.get());
    bill->CopyReceiveItem(ri);
    ASSERT_EQ(bill->LineCount(), 1);
    EXPECT_EQ(bill->Line(0).Quantity, C("4"));
    bill->SaveAndCommit();
    bill.reset();
    other.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("4"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A part without stock bought on a dollar bill goes back at its dollar price, on the bill's
// payable at the bill's rate.
TEST_F(ReturnCostTest, APartWithoutStockOfADollarBillGoesBackAtItsDollarPrice)
{
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, PURCHASERETGLACCNT) values ('X', "
                        "'Suku cadang', 1, 'PCS', '6201')"));
    Commit();
    auto bill = Invoice({{"X", "3", "12.5"}}, DollarVendor);
    bill->SetTaxes(0, 0);
    bill->SetInvoiceIsTaxable(false);
    bill->SetRate(C("15000"));
    bill->SetFiscalRate(C("15000"));
    bill->SaveAndCommit();
    const int pi = bill->Header().APInvoiceID;
    bill.reset();
    auto dm = Return(-1, DollarVendor);
    dm->SetInvoiceID(pi);
    const int i = dm->AddSourceLine(1);
    EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("12.5"));
    dm->SetLineQuantity(i, C("2"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable, true), C("25"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable), C("375000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::OfficeExpense), C("-375000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(pi)), C("12.5"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A bill of a purchase order returned beyond its line (where the company allows it) reopens the
// order for nothing: the goods beyond the line go back against neither the bill's line nor the
// order's. Back within the line, they reopen the order for what goes back.
TEST_F(ReturnCostTest, GoodsReturnedBeyondTheBillNeverReopenTheOrderBeyondWhatWasOrdered)
{
    Exec(QStringLiteral("update USERS set POC = 1, POE = 1, POD = 1 where USERID = 1"));
    Commit();
    QString poNo;
    int poID = 0;
    {
        auto po = std::make_unique<TdmPurchaseOrder>(nullptr, Clerk, nullptr, Db.get());
        po->ConnectDatabase();
        po->OpenOrder(-1);
        po->SetVendorID(Vendor);
        po->SetPODate(March5);
        const int i = po->AppendLine(QStringLiteral("A"));
        po->SetLineQuantity(i, C("10"));
        po->SetLinePrice(i, C("3000"));
        po->SaveAndCommit();
        poNo = po->Header().PONo;
        poID = po->Header().POID;
    }
    auto bill = Module();
    bill->GetFromPOs({poNo});
    ASSERT_EQ(bill->LineCount(), 1);
    bill->SaveAndCommit();
    const int pi = bill->Header().APInvoiceID;
    bill.reset();
    Bill("A", "10", "3000"); // stock beyond the order
    AllowReturnsBeyondInvoices();
    const int poSeq = Rows(QStringLiteral("select POSEQ from APItmDet where APInvoiceID = %1").arg(pi));
    const auto open = [&] {
        Commit();
        const Currency left = TAPInvoice::GetPOLineOpenQty(Q(), poID, poSeq);
        Commit();
        return left;
    };
    EXPECT_EQ(open(), Currency());

    auto dm = Return();
    dm->SetInvoiceID(pi);
    const int i = dm->AddSourceLine(1);
    dm->SetLineQuantity(i, C("12"));
    ASSERT_EQ(dm->Line(i).InvoiceSeq, 0);
    dm->SaveAndCommit();
    const int id = dm->Header().APReturnID;
    dm.reset();
    EXPECT_EQ(open(), Currency());

    auto edit = Return(id);
    edit->SetLineQuantity(0, C("4"));
    ASSERT_EQ(edit->Line(0).InvoiceSeq, 1);
    edit->SaveAndCommit();
    EXPECT_EQ(open(), C("4"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRetDet where POID = %1 and POSEQ = %2").arg(poID).arg(poSeq)), 1);
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
}

// A return without invoice whose save fails after the invoice it makes was written leaves
// neither: no return, no invoice, no journal of either; saved
// again, it makes its invoice once.
TEST_F(ReturnCostTest, AFailedSaveOfAReturnWithoutInvoiceLeavesNoInvoiceEither)
{
    Bill("A", "10", "3000");
    AllowReturnsBeyondInvoices();
    const int bills = Rows(QStringLiteral("select count(*) from APInv"));
    const int journals = Rows(QStringLiteral("select count(distinct GLHistID) from GLHist"));
    auto dm = Return();
    dm->SetWithoutInvoice(true);
    dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("2"));
    dm->SetLinePrice(0, C("2500"));
    dm->OnAfterWrite = [] { throw Exception(QStringLiteral("disk full")); };
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("disk full"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), bills);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), journals);
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(dm->Header().APInvoiceID, 0);
    dm->OnAfterWrite = nullptr;
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where InvFromPR = 1")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), bills + 1);
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Two clerks enter returns without invoice for one vendor at the same moment, the first saved
// and not yet committed: both are saved, each with its own number and its own invoice.
TEST_F(ReturnCostTest, TwoClerksReturnWithoutInvoiceAtOnce)
{
    Bill("A", "10", "3000");
    AllowReturnsBeyondInvoices();
    auto other = testsupport::OpenCompany(Company.Path());
    const auto entered = [&](TIBDatabase* db) {
        auto dm = Return(-1, Vendor, db);
        dm->SetWithoutInvoice(true);
        dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("1"));
        dm->SetLinePrice(0, C("2500"));
        return dm;
    };
    // An earlier one made the opening-balance item the invoices of such returns carry.
    entered(Db.get())->SaveAndCommit();
    auto first = entered(Db.get());
    auto second = entered(other.get());
    ASSERT_TRUE(first->SaveReturn());
    second->SaveAndCommit();
    first->SaveAndCommit();
    EXPECT_NE(first->Header().InvoiceNo, second->Header().InvoiceNo);
    EXPECT_NE(first->Header().APInvoiceID, second->Header().APInvoiceID);
    first.reset();
    second.reset();
    other.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn")), 3);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where InvFromPR = 1")), 3);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct r.APInvoiceID) from APReturn r")), 3);
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("7"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A receipt partly returned, then billed at another price (the receipt following its bill): the
// return of its goods is posted again at the cost they now hold, so the inventory account keeps
// what the item history says the stock is worth and nothing is left on unbilled goods.
TEST_F(ReturnCostTest, AReturnOfAReceiptThatFollowsItsBillIsPostedAgainAtTheBilledCost)
{
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    Commit();
    auto ri = Invoice({{"A", "10", "1000"}}, Vendor, true);
    ri->SetUpdateByBillType(0);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    const int returnID = SavedReturn(riID, 1, "2");
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    auto bill = Module();
    bill->SetInvoiceIsTaxable(false);
    bill->CopyReceiveItem(riID);
    ASSERT_EQ(bill->LineCount(), 1);
    bill->SetLinePrice(0, C("1100"));
    bill->SaveAndCommit();
    Commit();
    EXPECT_EQ(Read(QStringLiteral("select BrutoUnitPrice from APItmDet where APInvoiceID = %1").arg(riID)), C("1100"));
    EXPECT_EQ(ReturnedCost(returnID), C("2200"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_EQ(Balance(Accounts::Inventory), C("8800"));
    // Unbilled goods: what was received, less what went back, less what was billed.
    EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The same bill refused at its commit leaves the receipt, its return and the books as they were;
// saved again, the receipt and its return follow the bill once.
TEST_F(ReturnCostTest, ABillRefusedAtItsCommitLeavesTheReceiptsReturnAsItWas)
{
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    Commit();
    auto ri = Invoice({{"A", "10", "1000"}}, Vendor, true);
    ri->SetUpdateByBillType(0);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    const int returnID = SavedReturn(riID, 1, "2");
    const Currency inventory = Balance(Accounts::Inventory);
    auto bill = Module();
    bill->SetInvoiceIsTaxable(false);
    bill->CopyReceiveItem(riID);
    bill->SetLinePrice(0, C("1100"));
    bill->OnBeforeCommit = [] { throw Exception(QStringLiteral("the server refused the commit")); };
    EXPECT_EQ(MessageOf([&] { bill->SaveAndCommit(); }), QStringLiteral("the server refused the commit"));
    Commit();
    EXPECT_EQ(Read(QStringLiteral("select BrutoUnitPrice from APItmDet where APInvoiceID = %1").arg(riID)), C("1000"));
    EXPECT_EQ(ReturnedCost(returnID), C("2000"));
    EXPECT_EQ(Balance(Accounts::Inventory), inventory);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where POSTED = 1")), 0);
    bill->OnBeforeCommit = nullptr;
    bill->SaveAndCommit();
    Commit();
    EXPECT_EQ(ReturnedCost(returnID), C("2200"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where POSTED = 1")), 1);
    EXPECT_TRUE(UnbalancedJournals().empty());
}
