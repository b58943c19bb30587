// The whole purchase chain through the data modules: a requisition, the order that takes it in,
// a down payment of the order, two receipts of goods that receive the order in parts (never
// beyond it), the bills of both receipts and the final one using the down payment. Every
// quantity and amount is exact to the last of its four decimals: the requisition and the order
// count what was ordered and received, the bills owe what the order priced, the item history and
// the ledger hold what was bought and nothing is left on the accounts between receipt and bill or
// of the down payment. What later documents use refuses to be deleted; a bill whose save fails
// half-way stores nothing and leaves the down payment and the order as they were.

#include "PurchaseOrderFixture.h"

#include "core/ProjectResourceString.h"
#include "purchase/PurchaseOrderText.h"
#include "support/CompanyFixture.h"

using namespace ProjectResourceString;
using namespace purchasetest;

namespace {

class PurchaseChainTest : public PurchaseOrderTest {
protected:
    void SetUp() override
    {
        PurchaseOrderTest::SetUp();
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1503', "
                                  "'Uang muka pembelian', 8, 1)"));
    }
    // The receipt of goods of the order with the quantities given per item; its ID.
    int SavedReceipt(const QString& poNo, std::initializer_list<std::pair<const char*, const char*>> quantities)
    {
        auto ri = Module(-1, true);
        ri->GetFromPOs({poNo});
        for (const auto& [item, qty] : quantities)
            for (int i = 0; i < ri->LineCount(); ++i)
                if (ri->Line(i).ItemNo == QLatin1String(item))
                    ri->SetLineQuantity(i, C(qty));
        ri->SaveAndCommit();
        return ri->Header().APInvoiceID;
    }
    Currency OrderLine(const char* column, const char* item, int poID)
    {
        return Read(QStringLiteral("select %1 from PODET where POID = %2 and ITEMNO = '%3'")
                        .arg(QLatin1String(column))
                        .arg(poID)
                        .arg(QLatin1String(item)));
    }
    Currency OnOrder(const char* item)
    {
        return Read(QStringLiteral("select coalesce(ONORDER, 0) from ITEM where ITEMNO = '%1'").arg(QLatin1String(item)));
    }
    Currency RequisitionLine(const char* column, const char* item)
    {
        return Read(QStringLiteral("select %1 from REQUISITIONDET where ITEMNO = '%2'").arg(QLatin1String(column), QLatin1String(item)));
    }
};

TEST_F(PurchaseChainTest, RequisitionOrderReceiptsAndBillsKeepEveryQuantityAndAmountExact)
{
    // 10 of A and 3 of B asked for.
    {
        auto req = Requisition();
        req->SetLineQuantity(req->AppendLine(QStringLiteral("A")), C("10"));
        req->SetLineQuantity(req->AppendLine(QStringLiteral("B")), C("3"));
        req->SaveAndCommit();
    }
    const QString reqNo = Text(QStringLiteral("select REQNO from REQUISITION"));

    // Ordered whole at prices of four decimals, with the 10 % tax.
    int poID = 0;
    QString poNo;
    {
        auto po = Order();
        po->ImportRequisitionLines({reqNo});
        ASSERT_EQ(po->LineCount(), 2);
        po->SetLinePrice(0, C("1250.1255"));
        po->SetLinePrice(1, C("99.9999"));
        po->SetDPAccount(QStringLiteral("1503"));
        po->SaveAndCommit();
        poID = po->Header().POID;
        poNo = po->Header().PONo;
        // 12,501.255 + 299.9997 = 12,801.2547 and its tax 1,280.12547 (rounded to 1,280.1255).
        EXPECT_EQ(po->Header().SubTotal, C("12801.2547"));
        EXPECT_EQ(po->Header().POAmount, C("14081.3802"));
    }
    EXPECT_EQ(RequisitionLine("QTYORDERED", "A"), C("10"));
    EXPECT_EQ(RequisitionLine("QTYORDERED", "B"), C("3"));
    EXPECT_EQ(OnOrder("A"), C("10"));
    EXPECT_EQ(OnOrder("B"), C("3"));

    // A down payment of 2,200 with its tax.
    int dpID = 0;
    {
        auto dp = Module();
        dp->PrepareDownPaymentFromPO(poID);
        dp->SetLinePrice(0, C("2200"));
        dp->SaveAndCommit();
        dpID = dp->Header().APInvoiceID;
    }
    EXPECT_EQ(Read(QStringLiteral("select DP from PO where POID = %1").arg(poID)), C("2200"));

    // Six of A and all of B come in first, the other four of A later; a fifth more is refused.
    const int first = SavedReceipt(poNo, {{"A", "6"}, {"B", "3"}});
    {
        auto over = Module(-1, true);
        over->GetFromPOs({poNo});
        ASSERT_EQ(over->LineCount(), 1);
        EXPECT_EQ(over->Line(0).Quantity, C("4"));
        over->SetLineQuantity(0, C("5"));
        EXPECT_NE(MessageOf([&] { over->SaveAndCommit(); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(OrderLine("QTYRECV", "A", poID), C("6"));
    // What came in is no longer on order; the refused receipt moved nothing.
    EXPECT_EQ(OnOrder("A"), C("4"));
    EXPECT_EQ(OnOrder("B"), Currency());
    const int second = SavedReceipt(poNo, {{"A", "4"}});
    EXPECT_EQ(OnOrder("A"), Currency());
    EXPECT_EQ(OrderLine("QTYRECV", "A", poID), C("10"));
    EXPECT_EQ(OrderLine("QTYRECV", "B", poID), C("3"));
    EXPECT_EQ(Read(QStringLiteral("select PROCEED from PO where POID = %1").arg(poID)), C("1"));
    EXPECT_EQ(RequisitionLine("QTYRECEIVED", "A"), C("10"));
    EXPECT_EQ(RequisitionLine("QTYRECEIVED", "B"), C("3"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("10"));
    // Received, not billed yet: the goods wait on the unbilled account at the order's prices.
    EXPECT_EQ(Balance(Accounts::Unbilled), C("-12801.2547"));

    // The order is used: it is not deleted, nor is a receipt a bill uses.
    {
        TdmPurchaseOrders orders(nullptr, nullptr, Clerk, Db.get());
        orders.ConnectDatabase();
        orders.ApplyFilter();
        orders.OnConfirmDel = [](const QString&, bool& yes) { yes = true; };
        EXPECT_NE(MessageOf([&] { orders.DeleteOrder(poID); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), 1);

    // The bill of the first receipt takes the order's down payment; its save failing half-way
    // stores nothing of it. Then the bill of the second receipt.
    {
        auto bill = Module();
        bill->CopyReceiveItem(first);
        ASSERT_EQ(bill->DownPayments().size(), 1u);
        EXPECT_EQ(bill->DownPayments().front().DPID, dpID);
        // Another attachment holds the order while the bill is written: the save fails when it
        // comes to the order's down payments, after the bill's rows are written.
        auto other = testsupport::OpenCompany(Company.Path());
        TIBTransaction holding;
        holding.SetDefaultDatabase(other.get());
        holding.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        holding.StartTransaction();
        TIBSQL hold;
        hold.SetDatabase(other.get());
        hold.SetTransaction(&holding);
        ExecSQLValues(hold, QStringLiteral("update PO set DESCRIPTION = 'held' where POID = ?"), {poID});
        EXPECT_NE(MessageOf([&] { bill->SaveAndCommit(); }), QStringLiteral("<no error>"));
        holding.Rollback();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where POSTED = 1 and coalesce(ISDPPO, 0) = 0")), 0);
        EXPECT_EQ(Read(QStringLiteral("select DPUSED from PO where POID = %1").arg(poID)), Currency());
        EXPECT_EQ(Read(QStringLiteral("select coalesce(DPUSED, 0) from APITMDET where APINVOICEID = %1").arg(dpID)),
                  Currency());
        EXPECT_EQ(Balance(Accounts::Unbilled), C("-12801.2547"));
        bill->SaveAndCommit();
        // 7,500.753 + 299.9997 = 7,800.7527 and its tax 780.0753, less the 2,200 paid down.
        EXPECT_EQ(bill->Header().InvoiceAmount, C("8580.828"));
        EXPECT_EQ(bill->Header().Owing, C("6380.828"));
    }
    {
        auto final = Module();
        final->CopyReceiveItem(second);
        EXPECT_TRUE(final->DownPayments().empty());   // used up by the first bill
        final->SaveAndCommit();
        // 5,000.502 and its tax 500.0502.
        EXPECT_EQ(final->Header().InvoiceAmount, C("5500.5522"));
        EXPECT_EQ(final->Header().Owing, C("5500.5522"));
    }
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from PO where POID = %1").arg(poID)), C("2200"));
    // The bills owe what the order priced, less its down payment; nothing waits unbilled.
    EXPECT_EQ(Read(QStringLiteral("select sum(INVOICEAMOUNT) from APINV where POSTED = 1 and coalesce(ISDPPO, 0) = 0")),
              C("14081.3802"));
    EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
    EXPECT_EQ(Balance("1503"), Currency());
    EXPECT_EQ(Balance(Accounts::Payable), C("-14081.3802"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY * COST) from ITEMHIST where ITEMNO = 'B'")), C("299.9997"));
    ExpectBooksBalance();

    // Billed, the receipt is deleted no more; the order is not either.
    {
        TdmAPInvoices receipts(nullptr, true, Clerk, nullptr, Db.get());
        receipts.ConnectDatabase();
        EXPECT_NE(MessageOf([&] { receipts.DeleteInvoice(second); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(OrderLine("QTYRECV", "A", poID), C("10"));
}

} // namespace
