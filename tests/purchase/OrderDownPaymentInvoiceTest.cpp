// Down-payment invoices of purchase orders: the down-payment line of an order, its use by the
// final invoice of the order with the taxes claimed once, the order's down payment and what was
// used of it, the refusals that keep a used down payment as it was used, two clerks using one
// down payment at once, and the company's tax rounding on a purchase invoice.

#include "PurchaseFixture.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "purchase/PurchaseDocumentText.h"
#include "core/PurchaseText.h"
#include "support/CompanyFixture.h"
#include "support/ScopedPreferences.h"
#include "core/DocumentText.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

namespace purchasetest {

namespace {

class OrderDownPaymentTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        // A taxed order of 10 A at 1,000 (10 % tax on top): 11,000.
        Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, VENDORISTAXABLE, TAX1ID, "
                            "TAX1CODE, TAX1RATE, TAX1AMOUNT, DPACCOUNT, DP, DPUSED, CLOSED, PROCEED) values (1, 'PO-1', "
                            "'2026-03-01', 20, 1, 11000, 1, 1, 'P', 10, 1000, '1501', 0, 0, 0, 0)"));
        Exec(QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, UNITPRICE, "
                            "TAXCODES, QTYRECV, CLOSED) values (1, 0, 'A', 10, 'PCS', 1, 1000, 1000, 'P', 0, 0)"));
        Commit();
    }

    QString Text(const QString& sql)
    {
        Commit();
        const QString text = SelectText(Q(), sql);
        Commit();
        return text;
    }
    QString DownPaymentNo(int id) { return Text(QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = %1").arg(id)); }
    QString BillNo(int id) { return Text(QStringLiteral("select INVOICENO from APINV where APINVOICEID = %1").arg(id)); }
    Currency OrderDP() { return Read(QStringLiteral("select DP from PO where POID = 1")); }
    Currency OrderDPUsed() { return Read(QStringLiteral("select DPUSED from PO where POID = 1")); }
    Currency LineDPUsed(int dpID)
    {
        return Read(QStringLiteral("select DPUSED from APITMDET where APINVOICEID = %1 and ITEMNO = '-1'").arg(dpID));
    }

    // The down-payment invoice of the order for an amount, its prices including their taxes or not.
    int SavedDownPayment(const char* amount, bool inclusive)
    {
        auto dp = Module();
        dp->PrepareDownPaymentFromPO(1);
        if (!inclusive)
            dp->SetInclusiveTax(false);
        dp->SetLinePrice(0, C(amount));
        dp->SaveAndCommit();
        return dp->Header().APInvoiceID;
    }
};

// The question asked before a down payment is used beyond what it has left.
const QString OverDPUsed = QStringLiteral("Over DP Used\rDo you want to continue ?");

} // namespace

// A down payment of half the order billed with its tax, once with the tax in the price and once
// on top of it: the down-payment invoice books the advance and claims its tax; the final invoice
// of the order takes the down payment without its tax, claims only the rest of its own tax, and
// owes the rest; the order shows what was paid down and what was used.
TEST_F(OrderDownPaymentTest, TheFinalInvoiceUsesTheOrdersDownPaymentAndClaimsItsTaxOnce)
{
    struct Case {
        bool inclusive;
        const char* amount;        // the down-payment line
        const char* orderDP;       // what the order counts as paid down
    };
    for (const Case& c : {Case{true, "5500", "5500"}, Case{false, "5000", "5500"}}) {
        SCOPED_TRACE(c.inclusive ? "inclusive" : "exclusive");
        auto dp = Module();
        dp->PrepareDownPaymentFromPO(1);
        ASSERT_EQ(dp->LineCount(), 1);
        EXPECT_EQ(dp->Line(0).ItemNo, QStringLiteral("-1"));
        EXPECT_EQ(dp->Line(0).POID, 1);
        EXPECT_EQ(dp->Line(0).TaxCodes, QStringLiteral("P"));
        EXPECT_EQ(dp->Line(0).BrutoUnitPrice, C("11000"));    // what the order has not had paid down
        EXPECT_TRUE(dp->Header().IsDownPayment);
        EXPECT_TRUE(dp->Header().InclusiveTax);
        if (!c.inclusive)
            dp->SetInclusiveTax(false);
        dp->SetLinePrice(0, C(c.amount));
        EXPECT_EQ(dp->Header().Tax1Amount, C("500"));
        EXPECT_EQ(dp->Header().InvoiceAmount, C("5500"));
        dp->SaveAndCommit();
        const int dpID = dp->Header().APInvoiceID, dpGL = dp->Header().GLHistID;
        EXPECT_EQ(JournalAmount(dpGL, Accounts::PurchaseAdvance), C("5000"));
        EXPECT_EQ(JournalAmount(dpGL, Accounts::VATIn), C("500"));
        EXPECT_EQ(JournalAmount(dpGL, Accounts::Payable), C("-5500"));
        EXPECT_EQ(Read(QStringLiteral("select ISDPPO from APINV where APINVOICEID = %1").arg(dpID)), C("1"));
        EXPECT_EQ(OrderDP(), C(c.orderDP));
        EXPECT_EQ(OrderDPUsed(), Currency());

        // The final invoice of the order: its lines and the down payment it has not used yet.
        auto final = Module();
        final->GetFromPOs({QStringLiteral("PO-1")});
        ASSERT_EQ(final->LineCount(), 1);
        ASSERT_EQ(final->DownPayments().size(), 1u);
        const TAPDownPaymentUse& use = final->DownPayments().front();
        EXPECT_EQ(use.DPID, dpID);
        EXPECT_EQ(use.Amount, C(c.amount));
        EXPECT_EQ(use.UnitPrice, C("5000"));
        EXPECT_EQ(final->Header().Tax1Amount, C("1000"));
        EXPECT_EQ(final->Header().Tax1AmountDP, C("500"));
        EXPECT_EQ(final->Header().DPPayment, C("5000"));
        EXPECT_EQ(final->Header().InvoiceAmount, C("11000"));
        EXPECT_EQ(final->Header().Owing, C("5500"));
        final->SaveAndCommit();
        const int id = final->Header().APInvoiceID, gl = final->Header().GLHistID;
        EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("10000"));
        EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), C("500"));
        EXPECT_EQ(JournalAmount(gl, Accounts::PurchaseAdvance), C("-5000"));
        EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-5500"));
        EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id)), C("5500"));
        EXPECT_EQ(Read(QStringLiteral("select PAYMENT from APINV where APINVOICEID = %1").arg(id)), C("5000"));
        EXPECT_EQ(LineDPUsed(dpID), C(c.amount));
        EXPECT_EQ(OrderDPUsed(), C(c.orderDP));
        EXPECT_EQ(Balance(Accounts::PurchaseAdvance), Currency());
        // Opened again it shows the same.
        auto again = Module(id);
        ASSERT_EQ(again->DownPayments().size(), 1u);
        EXPECT_EQ(again->DownPayments().front().DPSeq, dp->Line(0).Seq);
        EXPECT_EQ(again->Header().Owing, C("5500"));
        EXPECT_EQ(again->Header().Tax1AmountDP, C("500"));
        again.reset();
        final.reset();

        // The used down payment stays as it was used.
        auto changed = Module(dpID);
        EXPECT_EQ(MessageOf([&] { changed->SetLinePrice(0, C("100")); }),
                  Format(MSG_OVER_SOMETHING.Text(), {STR_DPUSED.Text()}));
        EXPECT_EQ(MessageOf([&] { changed->SetInvoiceIsTaxable(false); }),
                  Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_DPUSED.Text()}));
        EXPECT_EQ(MessageOf([&] { changed->DeleteLine(0); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_DPUSED.Text()}));
        changed->Cancel();
        changed.reset();
        TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
        list.ConnectDatabase();
        EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(dpID); }),
                  Format(MSG_DO_INVOICE_EXISTS.Text(),
                         {strDownPayment.Text() + QLatin1Char(' ') +
                          SelectText(Q(), QStringLiteral("select INVOICENO from APINV where APINVOICEID = %1").arg(dpID))}));
        // The final invoice deleted, the down payment is free again and the order counts nothing used.
        list.DeleteInvoice(id);
        EXPECT_EQ(LineDPUsed(dpID), Currency());
        EXPECT_EQ(OrderDPUsed(), Currency());
        EXPECT_EQ(OrderDP(), C(c.orderDP));
        list.DeleteInvoice(dpID);
        EXPECT_EQ(OrderDP(), Currency());
        ExpectBooksBalance();
    }
}

// What a down-payment line takes and what refuses it: the first line of a purchase invoice, one
// unit without discount, department or project, of an amount, never beyond what the order has
// not had paid down, and a down-payment invoice bills nothing else.
TEST_F(OrderDownPaymentTest, ADownPaymentLineBillsOneAmountWithinItsOrder)
{
    const QString notHere = Format(MSG_CANNOTUSED.Text(), {STR_ITEM.Text() + QStringLiteral(" -1")});
    auto receipt = Module(-1, true);
    EXPECT_EQ(MessageOf([&] { receipt->AppendLine(QStringLiteral("-1")); }), notHere);
    auto goods = Invoice({{"A", "1", "1000"}});
    EXPECT_EQ(MessageOf([&] { goods->AppendLine(QStringLiteral("-1")); }), notHere);
    EXPECT_EQ(MessageOf([&] { goods->AddDownPaymentLines({QStringLiteral("PO-1")}); }), notHere);

    auto dp = Module();
    const int line = dp->AppendLine(QStringLiteral("-1"));
    EXPECT_TRUE(dp->Header().IsDownPayment);
    EXPECT_EQ(dp->Line(line).DPAccount, QString(Accounts::PurchaseAdvance));   // the currency's advance account
    EXPECT_EQ(MessageOf([&] { dp->AppendLine(QStringLiteral("A")); }),
              Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ITEM.Text(), strDownPayment.Text()}));
    EXPECT_EQ(MessageOf([&] { dp->SetLineQuantity(line, C("2")); }),
              Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_QUANTITY.Text(), QStringLiteral("1")}));
    EXPECT_EQ(MessageOf([&] { dp->SetLineDiscount(line, QStringLiteral("10")); }),
              Format(MSG_NOT_REQUIRED.Text(), {QStringLiteral("Item Discount")}));
    EXPECT_EQ(MessageOf([&] { dp->SetLineDeptID(line, 1); }), Format(MSG_NOT_REQUIRED.Text(), {STR_DEPARTMENT.Text()}));
    EXPECT_EQ(MessageOf([&] { dp->SaveInvoice(); }), Format(MSG_ZERO_NOT_ALLOWED.Text(), {strDownPayment.Text()}));
    dp->SetLinePrice(line, C("1000"));
    dp->SetCashDiscount(C("10"));
    EXPECT_EQ(MessageOf([&] { dp->SaveInvoice(); }), Format(MSG_NOT_REQUIRED.Text(), {QStringLiteral("Discount Invoice")}));
    dp->SetCashDiscount(Currency());
    // The line deleted, the invoice is an ordinary one again and takes goods.
    dp->DeleteLine(line);
    EXPECT_FALSE(dp->Header().IsDownPayment);
    dp->AppendLine(QStringLiteral("A"));
    dp->Cancel();

    // Two down-payment invoices of the order never pay it down beyond its amount.
    const int first = SavedDownPayment("6000", true);
    EXPECT_EQ(OrderDP(), C("6000"));
    auto second = Module();
    second->PrepareDownPaymentFromPO(1);
    EXPECT_EQ(second->Line(0).BrutoUnitPrice, C("5000"));            // 11,000 less 6,000 paid down
    second->SetLinePrice(0, C("5000.0001"));
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }),
              Format(PurchaseDocumentText::DP_LARGER_THAN_PO.Text(),
                     {strDownPayment.Text(), MENU_ACTIVITIES_PURCHASE_PURCHASEORDER.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where ISDPPO = 1")), 1);
    second->SetLinePrice(0, C("5000"));
    second->SaveAndCommit();
    EXPECT_EQ(OrderDP(), C("11000"));
    // A third finds nothing left of the order to pay down.
    auto third = Module();
    third->PrepareDownPaymentFromPO(1);
    EXPECT_EQ(third->Line(0).BrutoUnitPrice, Currency());
    EXPECT_EQ(MessageOf([&] { third->SaveInvoice(); }), Format(MSG_ZERO_NOT_ALLOWED.Text(), {strDownPayment.Text()}));
    third->Cancel();
    // A closed order takes no down payment.
    Exec(QStringLiteral("update PO set CLOSED = 1 where POID = 1"));
    Commit();
    auto closed = Module();
    EXPECT_EQ(MessageOf([&] { closed->PrepareDownPaymentFromPO(1); }), STR_ORDER_ISALREADYCLOSED.Text());
    EXPECT_EQ(closed->LineCount(), 0);
    EXPECT_EQ(LineDPUsed(first), Currency());
    ExpectBooksBalance();
}

// The down-payment invoice of an order is billed on the order's shipment, terms and FOB.
TEST_F(OrderDownPaymentTest, TheDownPaymentInvoiceTakesTheOrdersShipmentTermsAndFOB)
{
    Exec(QStringLiteral("insert into SHIPMENT (SHIPID, NAME) values (1, 'Truk Kita')"));
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (3, 'Net 45', 45)"));
    Exec(QStringLiteral("update PO set SHIPVIA = 1, TERMID = 3, FOB = 'Gudang' where POID = 1"));
    Commit();
    auto dp = Module();
    dp->PrepareDownPaymentFromPO(1);
    EXPECT_EQ(dp->Header().ShipVia, 1);
    EXPECT_EQ(dp->Header().TermsID, 3);
    EXPECT_EQ(dp->Header().FOB, QStringLiteral("Gudang"));
    dp->SetLinePrice(0, C("1000"));
    dp->SaveAndCommit();
    EXPECT_EQ(Text(QStringLiteral("select SHIPVIA || '/' || TERMSID || '/' || FOB from APINV where APINVOICEID = %1")
                       .arg(dp->Header().APInvoiceID)),
              QStringLiteral("1/3/Gudang"));
}

// Two clerks billing the order at once: the second meets the down-payment invoice the first
// uses and not yet committed, is told so and takes nothing of it; once the first is committed,
// only what it left is there to use, and the order never counts more used than paid down.
TEST_F(OrderDownPaymentTest, TwoClerksNeverUseOneDownPaymentTwice)
{
    const int dpID = SavedDownPayment("5500", true);
    auto other = testsupport::OpenCompany(Company.Path());
    auto first = Module();
    first->GetFromPOs({QStringLiteral("PO-1")});
    first->SetLineQuantity(0, C("4"));
    first->SetDownPaymentRowAmount(0, C("3000"));
    first->SaveInvoice();   // stored, held, not committed

    // The order itself is held by the first clerk's bill.
    auto second = Module(-1, false, Vendor, other.get());
    EXPECT_EQ(MessageOf([&] { second->GetFromPOs({QStringLiteral("PO-1")}); }),
              Format(MSG_PI_ORDER_BEING_EDITED.Text(), {QStringLiteral("PO-1")}));
    EXPECT_EQ(second->LineCount(), 0);
    // Its down payment, too: the clerk is told and nothing is taken.
    QStringList told;
    second->OnDownPaymentRefused = [&](const QString& text) { told << text; };
    second->AddUnusedDownPaymentsOfPO(1, false);
    EXPECT_EQ(told, QStringList{Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {DownPaymentNo(dpID)})});
    EXPECT_TRUE(second->DownPayments().empty());
    // Asked for by its number, the refusal is raised and nothing is taken.
    auto third = Module(-1, false, Vendor, other.get());
    EXPECT_EQ(MessageOf([&] { third->AddDownPaymentsOfInvoices({BillNo(dpID)}); }),
              Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {DownPaymentNo(dpID)}));
    EXPECT_TRUE(third->DownPayments().empty());
    third.reset();
    first->SaveAndCommit();
    first.reset();
    EXPECT_EQ(LineDPUsed(dpID), C("3000"));
    EXPECT_EQ(OrderDPUsed(), C("3000"));

    // Committed: the second takes what is left and never more.
    second = Module(-1, false, Vendor, other.get());
    second->GetFromPOs({QStringLiteral("PO-1")});
    ASSERT_EQ(second->DownPayments().size(), 1u);
    EXPECT_EQ(second->DownPayments().front().Amount, C("2500"));
    // More is asked about: declined, the row keeps what it had; agreed, the order itself still
    // never counts more used than was paid down.
    QStringList asked;
    bool agree = false;
    second->OnGetContinueOverDP = [&](const QString& question) {
        asked << question;
        return agree;
    };
    EXPECT_THROW(second->SetDownPaymentRowAmount(0, C("2500.0001")), EAbort);
    EXPECT_EQ(asked, QStringList{OverDPUsed});
    EXPECT_EQ(second->DownPayments().front().Amount, C("2500"));
    agree = true;
    second->SetDownPaymentRowAmount(0, C("2500.0001"));
    EXPECT_EQ(second->DownPayments().front().Amount, C("2500.0001"));
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }), DocumentText::DP_USED_OVER_DP.Text());
    second->SetDownPaymentRowAmount(0, C("2500"));
    EXPECT_EQ(asked.size(), 2);
    second->SaveAndCommit();
    EXPECT_EQ(LineDPUsed(dpID), C("5500"));
    EXPECT_EQ(OrderDPUsed(), C("5500"));
    EXPECT_EQ(OrderDP(), C("5500"));
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), Currency());
    ExpectBooksBalance();
}

// A vendor's 100 USD down payment at 14,999.9999, billed on an expense line of the advance
// account and as an order's down-payment line, used by three invoices at another rate: a third,
// a third and the rest. Each part comes off the advance account as the converted total used
// after it less the converted total before it, so the account ends empty in both currencies
// (three separately converted thirds would leave 0.0001 on it) and every journal balances.
TEST_F(OrderDownPaymentTest, AForeignDownPaymentUsedInThreePartsClearsItsAccountExactly)
{
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, VENDORISTAXABLE, DPACCOUNT, DP, "
                        "DPUSED, CLOSED, PROCEED) values (2, 'PO-2', '2026-03-01', 21, 14999.9999, 100, 0, '1502', 0, 0, "
                        "0, 0)"));
    Commit();
    const QString advance = QStringLiteral("select coalesce(sum(%1), 0) from GLHIST where GLACCOUNT = '1502'");
    struct Case {
        const char* Name;
        std::function<void(TdmAPInvoice&)> Bill;
    };
    const Case cases[] = {
        {"an expense line",
         [](TdmAPInvoice& dp) {
             dp.SetIsDownPayment(true);
             dp.SetTaxes(0, 0);
             dp.AppendExpense(QString(Accounts::DollarPurchaseAdvance), C("100"));
         }},
        {"an order's down-payment line",
         [](TdmAPInvoice& dp) {
             dp.PrepareDownPaymentFromPO(2);
             dp.SetLinePrice(0, C("100"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dp = Module(-1, false, DollarVendor);
        c.Bill(*dp);
        dp->SetRate(C("14999.9999"));
        dp->SaveAndCommit();
        const int dpID = dp->Header().APInvoiceID;
        dp.reset();
        EXPECT_EQ(Read(advance.arg(QStringLiteral("BASEAMOUNT"))).Raw(), C("1499999.99").Raw());
        EXPECT_EQ(Read(advance.arg(QStringLiteral("PRIMEAMOUNT"))).Raw(), C("100").Raw());
        for (const char* part : {"33.3333", "33.3333", "33.3334"}) {
            SCOPED_TRACE(part);
            auto inv = Invoice({{"B", "1", "100"}}, DollarVendor);
            inv->SetRate(C("15000"));
            inv->SetDownPaymentUse(dpID, C(part));
            ASSERT_EQ(inv->DownPayments().size(), 1u);
            inv->SaveAndCommit();
        }
        EXPECT_EQ(Read(QStringLiteral("select sum(BRUTOUNITPRICE) from APDPDET where DPID = %1").arg(dpID)), C("100"));
        EXPECT_EQ(Read(advance.arg(QStringLiteral("BASEAMOUNT"))).Raw(), 0);
        EXPECT_EQ(Read(advance.arg(QStringLiteral("PRIMEAMOUNT"))).Raw(), 0);
        ExpectBooksBalance();
    }
}

// A bill of a receipt of goods from the order takes the order's down payments the receipt did
// not; a bill paid at once takes none.
TEST_F(OrderDownPaymentTest, ABillOfTheOrdersReceiptUsesItsDownPayment)
{
    SavedDownPayment("5500", true);
    auto receipt = Module(-1, true);
    receipt->GetFromPOs({QStringLiteral("PO-1")});
    receipt->SaveAndCommit();
    const int riID = receipt->Header().APInvoiceID;
    EXPECT_TRUE(receipt->DownPayments().empty());

    auto paid = Module();
    paid->SetPayment(QString(Accounts::Cash), C("100"), March5);
    paid->CopyReceiveItem(riID);
    EXPECT_TRUE(paid->DownPayments().empty());
    paid->Cancel();

    auto bill = Module();
    bill->CopyReceiveItem(riID);
    ASSERT_EQ(bill->LineCount(), 1);
    EXPECT_EQ(bill->Line(0).POID, 1);
    ASSERT_EQ(bill->DownPayments().size(), 1u);
    EXPECT_EQ(bill->Header().Owing, C("5500"));
    bill->SaveAndCommit();
    EXPECT_EQ(OrderDPUsed(), C("5500"));
    // The order counts the goods the receipt took in, not the bill again.
    EXPECT_EQ(Read(QStringLiteral("select QTYRECV from PODET where POID = 1")), C("10"));
    ExpectBooksBalance();
}

// Two down payments of the order, of 3,000 and 2,500, both left whole: the final invoice uses
// 3,500 of the first and 2,000 of the second. The first is beyond what it has left: the clerk is
// asked, and only his yes takes it. Agreed, it is not asked again when the invoice is saved, nor
// when it is opened and saved again; the order counts its 5,500 used, as paid down.
TEST_F(OrderDownPaymentTest, ADownPaymentUsedBeyondWhatIsLeftIsTakenOnlyWhenTheClerkAgrees)
{
    const int first = SavedDownPayment("3000", true), second = SavedDownPayment("2500", true);
    QStringList asked;
    bool agree = false;
    const auto ask = [&](const QString& question) {
        asked << question;
        return agree;
    };
    auto final = Module();
    final->OnGetContinueOverDP = ask;
    final->GetFromPOs({QStringLiteral("PO-1")});
    ASSERT_EQ(final->DownPayments().size(), 2u);
    ASSERT_EQ(final->DownPayments()[0].DPID, first);
    ASSERT_EQ(final->DownPayments()[1].DPID, second);
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_THROW(final->SetDownPaymentRowAmount(0, C("3500")), EAbort);
    EXPECT_EQ(asked, QStringList{OverDPUsed});
    EXPECT_EQ(final->DownPayments()[0].Amount, C("3000"));
    agree = true;
    final->SetDownPaymentRowAmount(0, C("3500"));
    final->SetDownPaymentRowAmount(1, C("2000"));   // within what it has left: not asked
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(final->DownPayments()[0].Amount, C("3500"));
    EXPECT_EQ(final->Header().DownPaymentUsed, C("5500"));
    final->SaveAndCommit();
    EXPECT_EQ(asked.size(), 2);
    const int id = final->Header().APInvoiceID;
    final.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(BRUTOUNITPRICE) from APDPDET where APINVOICEID = %1 and DPID = %2")
                       .arg(id)
                       .arg(first)),
              C("3500"));
    EXPECT_EQ(LineDPUsed(first), C("3500"));
    EXPECT_EQ(LineDPUsed(second), C("2000"));
    EXPECT_EQ(OrderDPUsed(), C("5500"));
    ExpectBooksBalance();

    auto again = Module(id);
    again->OnGetContinueOverDP = ask;
    ASSERT_EQ(again->DownPayments().size(), 2u);
    again->SetDescription(QStringLiteral("diperiksa"));
    again->SaveAndCommit();
    EXPECT_EQ(asked.size(), 2);

    // A later invoice asking for more of the second than it has left is not given it when the
    // clerk declines, and is on a yes (the order's own guard then refuses what it did not pay
    // down).
    agree = false;
    auto later = Invoice({{"B", "1", "1000"}});
    later->OnGetContinueOverDP = ask;
    EXPECT_EQ(MessageOf([&] { later->SetDownPaymentUse(second, C("600")); }), QStringLiteral("Operation aborted"));
    EXPECT_EQ(asked.size(), 3);
    EXPECT_EQ(asked.last(), OverDPUsed);
    EXPECT_TRUE(later->DownPayments().empty());
    agree = true;
    later->SetDownPaymentUse(second, C("600"));
    ASSERT_EQ(later->DownPayments().size(), 1u);
    EXPECT_EQ(later->DownPayments()[0].Amount, C("600"));
    EXPECT_EQ(MessageOf([&] { later->SaveInvoice(); }), DocumentText::DP_USED_OVER_DP.Text());
    later->Cancel();
    EXPECT_EQ(OrderDPUsed(), C("5500"));
}

// An invoice without tax asks for more of the order's taxed down payment than it has left: the
// clerk's no leaves the invoice as it was, untaxed and with its total; his yes takes the down
// payment with its tax, which makes the invoice taxed.
TEST_F(OrderDownPaymentTest, ANoToTheOverUseQuestionLeavesTheInvoiceAsItWas)
{
    const int dpID = SavedDownPayment("3000", false);
    auto inv = Invoice({{"B", "1", "1000"}});
    inv->SetInvoiceIsTaxable(false);
    const TAPInvoiceHeader before = inv->Header();
    ASSERT_FALSE(before.InvoiceIsTaxable);
    const TAPInvoiceLine line = inv->Line(0);
    QStringList asked;
    bool agree = false;
    inv->OnGetContinueOverDP = [&](const QString& question) {
        asked << question;
        return agree;
    };
    EXPECT_THROW(inv->SetDownPaymentUse(dpID, C("3500")), EAbort);
    EXPECT_EQ(asked, QStringList{OverDPUsed});
    EXPECT_TRUE(inv->DownPayments().empty());
    EXPECT_FALSE(inv->Header().InvoiceIsTaxable);
    EXPECT_EQ(inv->Header().Tax1ID, before.Tax1ID);
    EXPECT_EQ(inv->Header().Tax1Code, before.Tax1Code);
    EXPECT_EQ(inv->Header().Tax1Amount, before.Tax1Amount);
    EXPECT_EQ(inv->Header().InvoiceAmount, before.InvoiceAmount);
    EXPECT_EQ(inv->Line(0).UnitPrice, line.UnitPrice);
    EXPECT_EQ(inv->Line(0).TaxableAmount1, line.TaxableAmount1);
    agree = true;
    inv->SetDownPaymentUse(dpID, C("3500"));
    EXPECT_EQ(asked.size(), 2);
    ASSERT_EQ(inv->DownPayments().size(), 1u);
    EXPECT_EQ(inv->DownPayments()[0].Amount, C("3500"));
    EXPECT_TRUE(inv->Header().InvoiceIsTaxable);
    inv->Cancel();
}

// A receipt of goods and a down-payment invoice use no down payment: taking one, or taking one
// off, says so.
TEST_F(OrderDownPaymentTest, ADocumentThatUsesNoDownPaymentSaysItIsNotRequired)
{
    const int dpID = SavedDownPayment("3000", true);
    const QString notRequired = QStringLiteral("DP Used is not required");
    const QString number = BillNo(dpID);
    struct Case {
        const char* Name;
        std::function<void(TdmAPInvoice&)> Act;
    };
    const Case cases[] = {
        {"taken off", [&](TdmAPInvoice& m) { m.SetDownPaymentUse(dpID, Currency()); }},
        {"used", [&](TdmAPInvoice& m) { m.SetDownPaymentUse(dpID, C("100")); }},
        {"by its number", [&](TdmAPInvoice& m) { m.AddDownPaymentsOfInvoices({number}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto receipt = Module(-1, true);
        EXPECT_EQ(MessageOf([&] { c.Act(*receipt); }), notRequired);
        EXPECT_TRUE(receipt->DownPayments().empty());
        receipt->Cancel();
        auto downPayment = Module();
        downPayment->PrepareDownPaymentFromPO(1);
        EXPECT_EQ(MessageOf([&] { c.Act(*downPayment); }), notRequired);
        EXPECT_TRUE(downPayment->DownPayments().empty());
        downPayment->Cancel();
    }
    // An invoice that uses one cannot be made a down-payment invoice.
    auto using_ = Invoice({{"B", "1", "1000"}});
    using_->DeleteLine(0);
    using_->SetDownPaymentUse(dpID, C("100"));
    EXPECT_EQ(MessageOf([&] { using_->SetIsDownPayment(true); }), notRequired);
    using_->Cancel();
}

// With the company's tax rounding the invoice owes and claims the rounded tax: its total, its
// owing and its journal take it, and the computed tax is kept beside it.
TEST_F(PurchaseTest, TheCompanysTaxRoundingGivesTheInvoicesTaxAndTotal)
{
    const testsupport::ScopedPreferences preferences(Q());
    Commit();
    ASSERT_TRUE(GetPreferenceData()->RoundTaxPerInvoice);
    auto inv = Invoice({{"A", "3", "3333.33"}});
    EXPECT_EQ(inv->Header().Tax1Amount, C("999.999"));
    EXPECT_EQ(inv->Header().RoundedTax1Amount, C("999"));
    EXPECT_EQ(inv->Header().InvoiceAmount, C("10998.99"));
    inv->SaveAndCommit();
    const int id = inv->Header().APInvoiceID, gl = inv->Header().GLHistID;
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from APINV where APINVOICEID = %1").arg(id)), C("999.999"));
    EXPECT_EQ(Read(QStringLiteral("select ROUNDEDTAX1AMOUNT from APINV where APINVOICEID = %1").arg(id)), C("999"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id)), C("10998.99"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), C("999"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-10998.99"));
    // Paid in full, nothing is left owing.
    auto pay = Payment();
    pay->TogglePayment(id);
    EXPECT_EQ(pay->Header().ChequeAmount, C("10998.99"));
    pay->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id)), Currency());
    ExpectBooksBalance();
}

} // namespace purchasetest
