// The freight a vendor bills on a purchase invoice's header: stored with the bill, owed with it
// (untaxed, outside the cash discount and the goods' cost) and booked on its own account, in the
// home currency and a foreign one; loaded again as stored; refused without an account, on an
// account that cannot take it and on a receipt of goods, storing nothing. And the printed form a
// bill (a receipt) is kept with.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"
#include "core/PurchaseText.h"
#include "purchase/PurchaseOrderText.h"

using namespace purchasetest;
using namespace ProjectResourceString;

TEST_F(PurchaseTest, FreightOnTheHeaderIsOwedWithTheBillAndBookedOnItsAccount)
{
    // Two of B at 1,000 with 10 % tax and a cash discount of 100; freight of 500.
    auto dm = Invoice({{"B", "2", "1000"}});
    dm->SetInvoiceNo(QStringLiteral("FR-1"));
    dm->SetCashDiscount(C("100"));
    dm->SetFreight(C("500"), QString::fromLatin1(Accounts::FreightExpense));
    // The tax is the goods' after the discount; the freight comes on top of it, whole.
    EXPECT_EQ(dm->Header().Tax1Amount, C("190"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("2590"));
    EXPECT_EQ(dm->Header().Owing, C("2590"));
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID, gl = dm->Header().GLHistID;
    EXPECT_EQ(Read(QStringLiteral("select FREIGHT from APINV where APINVOICEID = %1").arg(id)), C("500"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APINV where APINVOICEID = %1 and FREIGHTACCNT = '%2'")
                       .arg(id)
                       .arg(QLatin1String(Accounts::FreightExpense))),
              C("1"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id)), C("2590"));
    EXPECT_EQ(JournalAmount(gl, Accounts::FreightExpense), C("500"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("1900"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), C("190"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-2590"));
    // The goods cost what they cost without it.
    EXPECT_EQ(Read(QStringLiteral("select max(COST) from ITEMHIST where ITEMNO = 'B'")), C("950"));
    ExpectBooksBalance();

    // Opened again the bill holds its freight; saved again it posts the same; taken off, the
    // bill owes and books it no more.
    auto again = Module(id);
    EXPECT_EQ(again->Header().Freight, C("500"));
    EXPECT_EQ(again->Header().FreightAccount, QString::fromLatin1(Accounts::FreightExpense));
    EXPECT_EQ(again->Header().InvoiceAmount, C("2590"));
    again->SetDescription(QStringLiteral("again"));
    again->SaveAndCommit();
    EXPECT_EQ(JournalAmount(again->Header().GLHistID, Accounts::FreightExpense), C("500"));
    EXPECT_EQ(JournalAmount(again->Header().GLHistID, Accounts::Payable), C("-2590"));
    again->SetFreight(Currency(), QString());
    again->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select coalesce(FREIGHT, 0) from APINV where APINVOICEID = %1").arg(id)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APINV where APINVOICEID = %1 and FREIGHTACCNT is null").arg(id)), C("1"));
    EXPECT_EQ(JournalAmount(again->Header().GLHistID, Accounts::FreightExpense), Currency());
    EXPECT_EQ(JournalAmount(again->Header().GLHistID, Accounts::Payable), C("-2090"));
    ExpectBooksBalance();
}

// A dollar bill's freight is owed in dollars and booked at the bill's rate.
TEST_F(PurchaseTest, AForeignBillsFreightIsOwedInItsCurrencyAndBookedAtItsRate)
{
    auto dm = Invoice({{"B", "2", "10"}}, DollarVendor);
    dm->SetRate(C("14000"));
    dm->SetFiscalRate(C("14000"));
    dm->SetTaxes(0, 0);
    dm->SetFreight(C("2.5"), QString::fromLatin1(Accounts::FreightExpense));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("22.5"));
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID, gl = dm->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::FreightExpense), C("35000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("280000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable), C("-315000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable, true), C("-22.5"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id)), C("22.5"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

TEST_F(PurchaseTest, FreightWithoutAnAccountItCanTakeIsRefusedAndNothingIsStored)
{
    const int before = Rows(QStringLiteral("select count(*) from APINV"));
    // No account: the save is refused.
    {
        auto dm = Invoice({{"B", "1", "1000"}});
        dm->SetFreight(C("300"), QString());
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), MSG_PO_FREIGHT_ACCOUNT_EMPTY.Text());
    }
    // A cash account, an account that is not there: refused by the setter, the bill unchanged.
    for (const char* account : {Accounts::Cash, "9999-NONE"}) {
        auto dm = Invoice({{"B", "1", "1000"}});
        EXPECT_FALSE(MessageOf([&] { dm->SetFreight(C("300"), QString::fromLatin1(account)); }).isEmpty()) << account;
        EXPECT_EQ(dm->Header().Freight, Currency()) << account;
        EXPECT_EQ(dm->Header().InvoiceAmount, C("1100")) << account;
    }
    // A receipt of goods bills nothing.
    {
        auto dm = Invoice({{"B", "1", "1000"}}, Vendor, true);
        EXPECT_FALSE(MessageOf([&] { dm->SetFreight(C("300"), QString::fromLatin1(Accounts::FreightExpense)); }).isEmpty());
        EXPECT_EQ(dm->Header().Freight, Currency());
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), before);
}

TEST_F(PurchaseTest, ABillIsKeptWithThePrintedFormOfItsKindChosenForIt)
{
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (81, 'Faktur B', 4)"));
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (82, 'Penerimaan B', 5)"));
    Commit();
    auto dm = Invoice({{"B", "1", "1000"}});
    const int standard = dm->Header().TemplateID;
    // A receipt's form is not a bill's; the bill keeps its own.
    EXPECT_FALSE(MessageOf([&] { dm->SetTemplateID(82); }).isEmpty());
    EXPECT_EQ(dm->Header().TemplateID, standard);
    dm->SetTemplateID(81);
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID;
    EXPECT_EQ(Rows(QStringLiteral("select TEMPLATEID from APINV where APINVOICEID = %1").arg(id)), 81);
    EXPECT_EQ(Module(id)->Header().TemplateID, 81);
    // 0 gives the bill the company's form again.
    auto again = Module(id);
    again->SetTemplateID(0);
    again->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(TEMPLATEID, 0) from APINV where APINVOICEID = %1").arg(id)), standard);
    // A receipt takes a receipt's form.
    auto receipt = Invoice({{"B", "1", "1000"}}, Vendor, true);
    EXPECT_FALSE(MessageOf([&] { receipt->SetTemplateID(81); }).isEmpty());
    receipt->SetTemplateID(82);
    receipt->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select TEMPLATEID from APINV where APINVOICEID = %1").arg(receipt->Header().APInvoiceID)), 82);
}
