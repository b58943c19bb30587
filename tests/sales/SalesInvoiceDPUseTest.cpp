// Down payments used by later invoices: an order's down-payment invoice taken into the invoice
// that bills the order, with its taxes coming off the invoice's, the payment it makes, the
// journal from the advance account and the order's down payments worked out again; a second
// clerk and a use beyond what is left; the deletion that gives them back. Every test ends with
// the journals in balance.

#include "SalesModuleFixture.h"
#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/SalesOrderDM.h"

#include <functional>

using namespace ledgertest;
using namespace ProjectResourceString;

namespace dpusetest {

const TDateTime UseDay = EncodeDate(2026, 3, 9);

const char* const UseSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID = 10",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
};

class DPUseTest : public salestest::SalesModuleTest {
protected:
    void SetUp() override
    {
        SalesModuleTest::SetUp();
        SeedWithClerk(UseSeed, "SOC = 1, SOE = 1, SALESC = 1, SALESE = 1, DOC = 1, DOE = 1, CHANGESELLINGPRICE = 1");
    }
    std::unique_ptr<TdmARInvoice> Invoice(int id = -1)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(id);
        if (id < 0) {
            dm->SetCustomerID(Customer);
            dm->SetInvoiceDate(UseDay);
        }
        return dm;
    }
    // An order of one service line of 1,000 with its tax of 10%, its advance on 2301; and a
    // down-payment invoice of it for the amount given (tax included).
    void OrderWithDownPayment(const char* downPayment)
    {
        auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
        order->ConnectDatabase();
        order->Open(-1);
        order->SetCustomerID(Customer);
        order->SetDate(UseDay);
        const int i = order->AppendLine(QStringLiteral("S"));
        order->SetLineQuantity(i, C("1"));
        order->SetLinePrice(i, C("1000"));
        order->SetDPAccount(QString(Accounts::SalesAdvance));
        order->SaveAndCommit();
        SOID = order->Header().ID;
        order.reset();
        auto dp = Invoice();
        dp->CreateDPInvoiceFromOrder(SOID);
        dp->SetLinePrice(0, C(downPayment));
        dp->SaveAndCommit();
        DPID = dp->Header().ARInvoiceID;
        DPNo = dp->Header().InvoiceNo;
    }
    // A dollar customer's order of one service line of the amount given, its advance on 2302,
    // and a down-payment invoice of it for the amount given, both at the rate given.
    void DollarOrderWithDownPayment(const char* rate, const char* orderAmount, const char* downPayment)
    {
        auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
        order->ConnectDatabase();
        order->Open(-1);
        order->SetCustomerID(DollarCustomer);
        order->SetDate(UseDay);
        order->SetRate(C(rate));
        const int i = order->AppendLine(QStringLiteral("S"));
        order->SetLineQuantity(i, C("1"));
        order->SetLinePrice(i, C(orderAmount));
        order->SetDPAccount(QString(Accounts::DollarSalesAdvance));
        order->SaveAndCommit();
        SOID = order->Header().ID;
        order.reset();
        auto dp = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dp->ConnectDatabase();
        dp->OpenInvoice(-1);
        dp->SetCustomerID(DollarCustomer);
        dp->SetInvoiceDate(UseDay);
        dp->SetRate(C(rate));
        dp->CreateDPInvoiceFromOrder(SOID);
        dp->SetLinePrice(0, C(downPayment));
        dp->SaveAndCommit();
        DPID = dp->Header().ARInvoiceID;
        DPNo = dp->Header().InvoiceNo;
    }

    int SOID = 0;
    int DPID = 0;
    QString DPNo;
};

} // namespace dpusetest

using namespace dpusetest;

// The invoice billing the order uses the 330 paid in advance (300 and its tax of 30): it pays 300
// of the invoice, its tax comes off the invoice's 100, the advance account is cleared and the
// invoice owes 770. The order counts the 330 as used; deleting the invoice gives it back.
TEST_F(DPUseTest, AnOrdersDownPaymentPaysTheInvoiceBillingTheOrder)
{
    OrderWithDownPayment("330");
    auto dm = Invoice();
    dm->CopySalesOrder(SOID);
    dm->UseDPOfOrders({SOID}, true);
    ASSERT_EQ(dm->DPUseCount(), 1);
    const TARInvoiceDPUse& use = dm->DPUse(0);
    EXPECT_EQ(use.DPID, DPID);
    EXPECT_EQ(use.BrutoUnitPrice, C("330"));
    EXPECT_TRUE(use.InclusiveTax);
    EXPECT_EQ(use.UnitPrice, C("300"));
    EXPECT_EQ(use.TaxableAmount1, C("300"));
    EXPECT_EQ(use.DPAccount, QString(Accounts::SalesAdvance));
    // Using the order again adds nothing.
    dm->UseDPOfOrders({SOID}, true);
    EXPECT_EQ(dm->DPUseCount(), 1);
    EXPECT_EQ(dm->Header().InvoiceAmount, C("1100"));
    EXPECT_EQ(dm->Header().RoundedTax1DP, C("30"));
    EXPECT_EQ(dm->Header().DPPayment, C("300"));
    EXPECT_EQ(dm->Header().Owing, C("770"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const int gl = dm->Header().GLHistID;
    dm.reset();

    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARDPDET where ARINVOICEID = %1 and DPID = %2 and BRUTOUNITPRICE = 330")
                       .arg(id)
                       .arg(DPID)),
              C("1"));
    EXPECT_EQ(Read(QStringLiteral("select PAYMENT from ARINV where ARINVOICEID = %1").arg(id)), C("300"));
    EXPECT_EQ(Read(QStringLiteral("select ROUNDEDTAX1DP from ARINV where ARINVOICEID = %1").arg(id)), C("30"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(id)), C("770"));
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = %1").arg(SOID)), C("330"));
    // The journal: the advance back off 2301, 70 more of tax, 770 on the receivable.
    EXPECT_EQ(JournalAmount(gl, Accounts::SalesAdvance), C("300"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATOut), C("-70"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable), C("770"));
    EXPECT_EQ(Balance(Accounts::SalesAdvance), C("0"));
    ExpectJournalsBalance();

    // Reopened, the invoice shows what it uses.
    auto again = Invoice(id);
    ASSERT_EQ(again->DPUseCount(), 1);
    EXPECT_EQ(again->Header().Owing, C("770"));
    again.reset();

    // The down-payment invoice used cannot be deleted; the invoice using it can, and gives it back.
    {
        TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
        list.ConnectDatabase();
        EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(DPID); }),
                  Format(MSG_DO_INVOICE_EXISTS.Text(), {strDownPayment.Text() + QLatin1Char(' ') + DPNo}));
        EXPECT_TRUE(list.DeleteInvoice(id));
    }
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARDPDET")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = %1").arg(SOID)), C("0"));
    EXPECT_EQ(Balance(Accounts::SalesAdvance), C("-300"));
    ExpectJournalsBalance();
}

// A second down-payment invoice of an order proposes what the order amounts to less what the
// first billed, and takes the order's shipping, salesman, terms and customer's order number;
// refused on the way (another clerk holds the order), the invoice keeps its own.
TEST_F(DPUseTest, ADownPaymentInvoiceOfAnOrderProposesWhatIsLeftAndTakesTheOrdersShipping)
{
    OrderWithDownPayment("330");
    Exec(QStringLiteral("insert into SHIPMENT (SHIPID, NAME) values (3, 'Truk')"));
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (30, 'N30', 30)"));
    Exec(QStringLiteral("insert into SALESMAN (SALESMANID, LASTNAME, FIRSTNAME) values (5, 'Budi', 'Andi')"));
    Exec(QStringLiteral("update SO set SHIPTO1 = 'Gudang Timur', SHIPTO3 = 'Blok C', SHIPVIA = 3, FOB = 'Destination', "
                        "TERMS = 30, SALESMANID = 5, PONO = 'PO-77', ESTSHIPDATE = '2026-03-20' where SOID = %1")
             .arg(SOID));
    Commit();
    const Currency orderAmount = Read(QStringLiteral("select SOAMOUNT from GET_SOAMOUNT(%1)").arg(SOID));
    ASSERT_EQ(orderAmount, C("1100"));
    ASSERT_EQ(Read(QStringLiteral("select DP from SO where SOID = %1").arg(SOID)), C("330"));

    struct Case {
        const char* name;
        bool orderHeld;
    };
    for (const Case c : {Case{"another clerk holds the order", true}, Case{"the order is free", false}}) {
        SCOPED_TRACE(c.name);
        auto other = testsupport::OpenCompany(Company.Path());
        auto holder = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, other.get());
        if (c.orderHeld) {
            holder->ConnectDatabase();
            holder->Open(SOID);
            holder->SetDescription(QStringLiteral("held"));
        }
        auto dp = Invoice();
        dp->SetShipTo(1, QStringLiteral("mine"));
        const QString message = MessageOf([&] { dp->CreateDPInvoiceFromOrder(SOID); });
        if (c.orderHeld) {
            EXPECT_EQ(message, Format(MSG_PI_ORDER_BEING_EDITED.Text(), {holder->Header().Number}));
            EXPECT_EQ(dp->LineCount(), 0);
            EXPECT_EQ(dp->Header().ShipTo[0], QString());
            EXPECT_EQ(dp->Header().ShipTo[1], QStringLiteral("mine"));
            EXPECT_EQ(dp->Header().SalesmanID, 0);
            continue;
        }
        ASSERT_EQ(message, QStringLiteral("<no error>"));
        ASSERT_EQ(dp->LineCount(), 1);
        EXPECT_EQ(dp->Line(0).ItemNo, QStringLiteral("-1"));
        EXPECT_EQ(dp->Line(0).BrutoUnitPrice, C("770"));
        const TARInvoiceHeader& h = dp->Header();
        EXPECT_EQ(h.ShipTo[0], QStringLiteral("Gudang Timur"));
        EXPECT_EQ(h.ShipTo[1], QStringLiteral("mine"));
        EXPECT_EQ(h.ShipTo[2], QStringLiteral("Blok C"));
        EXPECT_EQ(h.ShipVia, 3);
        EXPECT_EQ(h.FOB, QStringLiteral("Destination"));
        EXPECT_EQ(h.TermsID, 30);
        EXPECT_EQ(h.SalesmanID, 5);
        EXPECT_EQ(h.PurchaseOrderNo, QStringLiteral("PO-77"));
        EXPECT_TRUE(h.HasShipDate);
        EXPECT_EQ(h.ShipDate, EncodeDate(2026, 3, 20));
        dp->SaveAndCommit();
        const int id = dp->Header().ARInvoiceID;
        dp.reset();
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1 and SHIPTO1 = 'Gudang Timur' and "
                                      "SHIPVIA = 3 and FOB = 'Destination' and TERMSID = 30 and SALESMANID = 5 and "
                                      "PURCHASEORDERNO = 'PO-77' and SHIPDATE = '2026-03-20'")
                           .arg(id)),
                  C("1"));
        EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = %1").arg(SOID)), C("1100"));
    }
    ExpectJournalsBalance();
}

// A taxed down payment taken into an invoice whose taxes were switched off switches them on
// again with the customer's taxes, so that it pays without its tax. A down-payment invoice
// another clerk holds is told of, where someone is told, and nothing of it is taken.
TEST_F(DPUseTest, ATaxedDownPaymentTaxesTheInvoiceAndAHeldOneIsToldOf)
{
    OrderWithDownPayment("330");
    auto dm = Invoice();
    dm->SetCustomerIsTaxable(false);
    ASSERT_EQ(dm->Header().Tax1Code, QString());
    const int i = dm->AppendLine(QStringLiteral("S"));
    dm->SetLinePrice(i, C("1000"));
    dm->UseDPOfOrders({SOID}, true);
    ASSERT_EQ(dm->DPUseCount(), 1);
    EXPECT_TRUE(dm->Header().CustomerIsTaxable);
    EXPECT_EQ(dm->Header().Tax1ID, 1);
    EXPECT_EQ(dm->Header().Tax1Code, QStringLiteral("P"));
    EXPECT_EQ(dm->Header().Tax1Rate, C("10"));
    EXPECT_EQ(dm->DPUse(0).UnitPrice, C("300"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("1100"));
    EXPECT_EQ(dm->Header().RoundedTax1DP, C("30"));
    EXPECT_EQ(dm->Header().DPPayment, C("300"));
    EXPECT_EQ(dm->Header().Owing, C("770"));
    ASSERT_TRUE(dm->SaveInvoice());

    // The first clerk holds the down-payment invoice until the commit.
    QStringList told;
    auto second = Invoice();
    second->OnInformUser = [&](const QString& text) { told << text; };
    EXPECT_EQ(MessageOf([&] { second->UseDPInvoices({DPID}); }), QStringLiteral("<no error>"));
    EXPECT_EQ(told, QStringList{Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {DPNo})});
    EXPECT_EQ(second->DPUseCount(), 0);
    second.reset();
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1 and CUSTOMERISTAXABLE = 1 and TAX1ID = 1 "
                                  "and PAYMENT = 300 and OWING = 770")
                       .arg(id)),
              C("1"));
    ExpectJournalsBalance();
}

// A second clerk cannot use a down payment another clerk is using; once the first has committed
// nothing is left for the second. A use beyond what the line has left is asked about.
TEST_F(DPUseTest, TwoClerksCannotUseOneDownPaymentTwice)
{
    OrderWithDownPayment("550");
    auto first = Invoice();
    first->CopySalesOrder(SOID);
    first->UseDPInvoices({DPID});
    ASSERT_EQ(first->DPUseCount(), 1);
    QStringList asked;
    bool answer = false;
    first->OnGetContinueOverDP = [&](const QString& text) {
        asked << text;
        return answer;
    };
    EXPECT_EQ(MessageOf([&] { first->SetDPUseAmount(0, C("550.0001")); }), QStringLiteral("<abort>"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), Format(MSG_OVER_SOMETHING.Text(), {STR_DPUSED.Text()}) + QLatin1Char('\r') +
                                 MSG_WARN_GLACCNT_2.Text());
    EXPECT_EQ(first->DPUse(0).BrutoUnitPrice, C("550"));
    first->SetDPUseAmount(0, C("220"));
    EXPECT_EQ(first->DPUse(0).BrutoUnitPrice, C("220"));
    ASSERT_TRUE(first->SaveInvoice());

    auto second = Invoice();
    second->SetDescription(QStringLiteral("second clerk"));
    EXPECT_EQ(MessageOf([&] { second->UseDPInvoices({DPID}); }),
              Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {DPNo}));
    EXPECT_EQ(second->DPUseCount(), 0);
    first->SaveAndCommit();
    first.reset();
    // 330 is left of the 550.
    second->UseDPInvoices({DPID});
    ASSERT_EQ(second->DPUseCount(), 1);
    EXPECT_EQ(second->DPUse(0).BrutoUnitPrice, C("330"));
    const int i = second->AppendLine(QStringLiteral("S"));
    second->SetLinePrice(i, C("500"));
    second->SaveAndCommit();
    second.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(BRUTOUNITPRICE) from ARDPDET where DPID = %1").arg(DPID)), C("550"));
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = %1").arg(SOID)), C("550"));
    // Nothing is left for a third invoice.
    auto third = Invoice();
    third->UseDPOfOrders({SOID}, false);
    EXPECT_EQ(third->DPUseCount(), 0);
    third.reset();
    EXPECT_EQ(Balance(Accounts::SalesAdvance), C("0"));
    ExpectJournalsBalance();
}

// Where down payments do not belong: a delivery order, a down-payment invoice, an invoice with
// cash taken into an account, and switching the taxes off while a used one carries them.
TEST_F(DPUseTest, DownPaymentsAreUsedOnlyWhereTheyBelong)
{
    OrderWithDownPayment("110");
    auto delivery = std::make_unique<TdmARInvoice>(nullptr, true, 1, nullptr, Db.get());
    delivery->ConnectDatabase();
    delivery->OpenInvoice(-1);
    delivery->SetCustomerID(Customer);
    EXPECT_EQ(MessageOf([&] { delivery->UseDPInvoices({DPID}); }),
              Format(MSG_NOT_REQUIRED.Text(), {STR_DPUSED.Text()}));
    delivery.reset();

    auto cash = Invoice();
    cash->AppendLine(QStringLiteral("S"));
    cash->SetPayment(QString(Accounts::Cash), C("100"), UseDay);
    cash->UseDPInvoices({DPID});
    EXPECT_EQ(cash->DPUseCount(), 0);
    cash.reset();

    auto taxed = Invoice();
    taxed->AppendLine(QStringLiteral("S"));
    taxed->UseDPInvoices({DPID});
    ASSERT_EQ(taxed->DPUseCount(), 1);
    EXPECT_EQ(MessageOf([&] { taxed->SetCustomerIsTaxable(false); }), MSG_USED_DP_TAXABLE.Text());
    EXPECT_TRUE(taxed->Header().CustomerIsTaxable);
    // Cash entered after the use: the save refuses the two together and stores nothing.
    taxed->SetPayment(QString(Accounts::Cash), C("100"), UseDay);
    EXPECT_EQ(MessageOf([&] { taxed->SaveInvoice(); }), Format(MSG_CANNOTUSED.Text(), {STR_DPUSED.Text()}));
    EXPECT_TRUE(taxed->IsNewDocument());
    taxed->SetPayment(QString(), Currency(), UseDay);
    taxed->DeleteDPUse(0);
    EXPECT_EQ(taxed->DPUseCount(), 0);
    taxed->SaveAndCommit();
    taxed.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARDPDET")), C("0"));
    ExpectJournalsBalance();
}

namespace dpusetest {

// A contractor project of the customer: contract 1,000,000, a down payment of 10% and three
// terms each billing 30%, the last at 100% of the work.
const char* const UseProjectSeed[] = {
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1401', 'Project in progress', 10, 1)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2401', 'Project billing', 14, 1)",
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, TAXCODES) values ('PRJ', 'Termin proyek', 2, 'LS', 'P')",
    "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, BILLTYPE, PROJECTAMOUNT, "
    "RABAMOUNT, ADDENDUMAMOUNT, ITEMNO, PDPACCOUNT, PDDACCOUNT, SALESACCOUNT, COGSACCOUNT) values (8, 'K-8', "
    "'Gudang', 1, 10, 0, 1000000, 600000, 100000, 'PRJ', '1401', '2401', '4101', '5101')",
    "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (8, 1, 0, 10)",
    "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (8, 2, 40, 30)",
    "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (8, 3, 70, 30)",
    "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (8, 4, 100, 30)",
};

} // namespace dpusetest

// The project's down payment of 100,000 comes back on the later terms: 30% of it on each term
// billing 30%, and on the last term what is left. Each term owes its billing and tax less the
// part of the down payment and its tax; the billing account ends where the terms put it.
TEST_F(DPUseTest, AProjectsDownPaymentIsUsedOnItsLaterTerms)
{
    for (const char* s : UseProjectSeed)
        Exec(QString::fromLatin1(s));
    Commit();
    auto dp = Invoice();
    dp->SetProjectAndNextTerm(8);
    ASSERT_EQ(dp->Header().ProjectPmtSeq, 1);
    EXPECT_EQ(dp->DPUseCount(), 0);
    dp->SaveAndCommit();
    const int dpID = dp->Header().ARInvoiceID;
    dp.reset();

    struct Term {
        int Seq;
        const char *Used, *Owing;
    };
    // Term 2: 300,000 + 30,000 tax - 30,000 - 3,000; term 3 the same; the last term bills
    // 1,000,000 - 600,000 and uses the 40,000 left.
    const Term terms[] = {{2, "30000", "297000"}, {3, "30000", "297000"}, {4, "40000", "396000"}};
    for (const Term& t : terms) {
        SCOPED_TRACE(t.Seq);
        auto dm = Invoice();
        dm->SetProjectAndNextTerm(8);
        ASSERT_EQ(dm->Header().ProjectPmtSeq, t.Seq);
        ASSERT_EQ(dm->DPUseCount(), 1);
        EXPECT_EQ(dm->DPUse(0).DPID, dpID);
        EXPECT_EQ(dm->DPUse(0).BrutoUnitPrice, C(t.Used));
        EXPECT_EQ(dm->Header().Owing, C(t.Owing));
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        dm.reset();
        EXPECT_EQ(Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(id)), C(t.Owing));
    }
    EXPECT_EQ(Read(QStringLiteral("select sum(BRUTOUNITPRICE) from ARDPDET where DPID = %1").arg(dpID)), C("100000"));
    // What the terms were paid by it: the down payment in full, without its tax.
    EXPECT_EQ(Read(QStringLiteral("select sum(PAYMENT) from ARINV where PROJECTID = 8 and PROJECTPMTSEQ > 1")),
              C("100000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(ROUNDEDTAX1DP) from ARINV where PROJECTID = 8 and PROJECTPMTSEQ > 1")),
              C("10000"));
    ExpectJournalsBalance();
}

// The invoice of a delivery order uses the down payments of the orders delivered, once however
// many of their deliveries it bills; a delivery order itself takes none.
TEST_F(DPUseTest, TheInvoiceOfADeliveryUsesTheDeliveredOrdersDownPayment)
{
    OrderWithDownPayment("330");
    auto delivery = std::make_unique<TdmARInvoice>(nullptr, true, 1, nullptr, Db.get());
    delivery->ConnectDatabase();
    delivery->OpenInvoice(-1);
    delivery->SetCustomerID(Customer);
    delivery->SetInvoiceDate(UseDay);
    delivery->CopySalesOrder(SOID);
    EXPECT_EQ(delivery->DPUseCount(), 0);
    delivery->SaveAndCommit();
    const int doID = delivery->Header().ARInvoiceID;
    delivery.reset();

    auto dm = Invoice();
    dm->CopyDeliveryOrder(doID);
    ASSERT_EQ(dm->DPUseCount(), 1);
    EXPECT_EQ(dm->DPUse(0).BrutoUnitPrice, C("330"));
    EXPECT_EQ(dm->DPUse(0).SOID, SOID);
    dm->UseDPOfOrders({SOID}, true);
    EXPECT_EQ(dm->DPUseCount(), 1);
    EXPECT_EQ(dm->Header().Owing, C("770"));
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = %1").arg(SOID)), C("330"));
    ExpectJournalsBalance();
}

// A save using a down payment that fails half-way (the number series held by another user)
// leaves no row of the use, no journal and the order's down payments as they were; the invoice
// keeps its use, and the next save stores it once.
TEST_F(DPUseTest, ASaveUsingADownPaymentFailingHalfWayStoresNothing)
{
    OrderWithDownPayment("330");
    auto dm = Invoice();
    dm->CopySalesOrder(SOID);
    ASSERT_EQ(dm->DPUseCount(), 1);
    auto readIn = [&](const QString& sql) {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(dm->WorkTransaction());
        const Currency v = SelectCurrency(q, sql);
        q.Close();
        return v;
    };
    {
        testsupport::SecondUser other(
            Company.Path(), QStringLiteral("update NextInvoiceNumber set NextNumber = NextNumber where ModuleID = 4"));
        EXPECT_EQ(MessageOf([&] { dm->SaveInvoice(); }), MSG_NEXTNUMBER_BUSY.Text());
        EXPECT_EQ(readIn(QStringLiteral("select count(*) from ARDPDET")), C("0"));
        EXPECT_EQ(readIn(QStringLiteral("select count(*) from ARINV")), C("1"));
        EXPECT_EQ(readIn(QStringLiteral("select DPUSED from SO where SOID = %1").arg(SOID)), C("0"));
        EXPECT_EQ(readIn(QStringLiteral("select coalesce(sum(BaseAmount), 0) from GLHist where GLAccount = '2301'")),
                  C("-300"));
        EXPECT_TRUE(dm->IsNewDocument());
        EXPECT_EQ(dm->DPUseCount(), 1);
        other.Commit();
    }
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARDPDET")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = %1").arg(SOID)), C("330"));
    EXPECT_EQ(Balance(Accounts::SalesAdvance), C("0"));
    ExpectJournalsBalance();
}

// A down-payment invoice another invoice used keeps its used line and its taxes; its amount
// brought below what was used is asked about.
TEST_F(DPUseTest, AUsedDownPaymentInvoiceKeepsWhatWasUsed)
{
    OrderWithDownPayment("550");
    auto user = Invoice();
    user->CopySalesOrder(SOID);
    ASSERT_EQ(user->DPUseCount(), 1);
    user->SetDPUseAmount(0, C("220"));
    user->SaveAndCommit();
    user.reset();

    auto dp = Invoice(DPID);
    const QString used = Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_DPUSED.Text()});
    EXPECT_EQ(MessageOf([&] { dp->DeleteLine(0); }), used);
    EXPECT_EQ(MessageOf([&] { dp->SetInclusiveTax(false); }), used);
    EXPECT_EQ(MessageOf([&] { dp->SetCustomerIsTaxable(false); }), used);
    EXPECT_EQ(dp->LineCount(), 1);
    QStringList asked;
    dp->OnGetContinueOverDP = [&](const QString& text) {
        asked << text;
        return false;
    };
    dp->SetLinePrice(0, C("219.9999"));
    EXPECT_EQ(MessageOf([&] { dp->SaveInvoice(); }), QStringLiteral("<abort>"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), Format(MSG_OVER_SOMETHING.Text(), {STR_DPUSED.Text()}) + QLatin1Char('\r') +
                                 MSG_WARN_GLACCNT_2.Text());
    dp->SetLinePrice(0, C("220"));
    dp->SaveAndCommit();
    EXPECT_EQ(asked.size(), 1);
    dp.reset();
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = %1").arg(SOID)), C("220"));
    ExpectJournalsBalance();
}

// A dollar customer's advance of 100 dollars taken at 15,000 and used on the invoice billing the
// order at 16,000: the advance account is cleared at the rate it was taken at, the receivable
// credited at the invoice's, the difference a realized loss; the invoice owes 900 dollars, and
// its dollar receivable holds as much.
TEST_F(DPUseTest, ADollarAdvanceUsedAtAnotherRateClearsItsAccountAndRealizesTheDifference)
{
    DollarOrderWithDownPayment("15000", "1000", "100");
    EXPECT_EQ(Balance(Accounts::DollarSalesAdvance), C("-1500000"));

    auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->OpenInvoice(-1);
    dm->SetCustomerID(DollarCustomer);
    dm->SetInvoiceDate(UseDay);
    dm->SetRate(C("16000"));
    dm->CopySalesOrder(SOID);
    ASSERT_EQ(dm->DPUseCount(), 1);
    EXPECT_EQ(dm->DPUse(0).BrutoUnitPrice, C("100"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const int gl = dm->Header().GLHistID;
    dm.reset();
    EXPECT_EQ(Balance(Accounts::DollarSalesAdvance), C("0"));
    EXPECT_EQ(Balance(Accounts::DollarSalesAdvance, true), C("0"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarReceivable), C("16000000") - C("1600000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::RealizedGainLoss), C("100000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(id)), C("900"));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(PrimeAmount), 0) from GLHist where GLHistID = %1 and GLAccount = "
                                  "'1202'")
                       .arg(gl)),
              C("900"));
    ExpectJournalsBalance();
}

// The server refuses the commit of the invoice billing the order with its down payment, then of
// its down-payment invoice's change: nothing of either is stored. Saved again, the invoice uses
// the 330 once, the order counts it once and ships its line once, the advance account is cleared.
TEST_F(DPUseTest, AnInvoiceUsingADownPaymentWhoseCommitIsRefusedUsesItOnceWhenSavedAgain)
{
    OrderWithDownPayment("330");
    auto dm = Invoice();
    dm->CopySalesOrder(SOID);
    ASSERT_EQ(dm->DPUseCount(), 1);
    dm->OnBeforeCommit = [] { throw Exception(QStringLiteral("refused")); };
    for (int refusal = 0; refusal < 2; ++refusal) {
        SCOPED_TRACE(refusal);
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("refused"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARDPDET")), C("0"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("1"));
        EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = %1").arg(SOID)), C("0"));
        EXPECT_EQ(Read(QStringLiteral("select coalesce(QTYSHIPPED, 0) from SODET where SOID = %1").arg(SOID)), C("0"));
        EXPECT_TRUE(dm->IsNewDocument());
        EXPECT_EQ(dm->DPUseCount(), 1);
    }
    dm->OnBeforeCommit = nullptr;
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARDPDET where ARINVOICEID = %1").arg(id)), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(id)), C("770"));
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = %1").arg(SOID)), C("330"));
    EXPECT_EQ(Read(QStringLiteral("select QTYSHIPPED from SODET where SOID = %1").arg(SOID)), C("1"));
    EXPECT_EQ(Balance(Accounts::SalesAdvance), C("0"));
    ExpectJournalsBalance();

    // The stored invoice without its down payment, refused: the use stays as stored; saved again,
    // it is given back once.
    auto change = Invoice(id);
    ASSERT_EQ(change->DPUseCount(), 1);
    change->DeleteDPUse(0);
    change->OnBeforeCommit = [] { throw Exception(QStringLiteral("refused")); };
    EXPECT_EQ(MessageOf([&] { change->SaveAndCommit(); }), QStringLiteral("refused"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARDPDET")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = %1").arg(SOID)), C("330"));
    change->OnBeforeCommit = nullptr;
    change->SaveAndCommit();
    change.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARDPDET")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = %1").arg(SOID)), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(id)), C("1100"));
    EXPECT_EQ(Balance(Accounts::SalesAdvance), C("-300"));
    ExpectJournalsBalance();
}

// A down-payment invoice that has nothing left for the invoice is not held: two clerks looking
// for the order's down payments after it was used up both find nothing and neither is told
// anything. One that still gives something is held by the clerk who takes it, and the other is
// told, as before.
TEST_F(DPUseTest, ADownPaymentWithNothingLeftIsNotHeld)
{
    OrderWithDownPayment("550");
    const int usedUp = DPID;
    {
        auto first = Invoice();
        first->CopySalesOrder(SOID);
        first->UseDPOfOrders({SOID}, true);
        ASSERT_EQ(first->DPUseCount(), 1);
        first->SaveAndCommit();
    }
    auto second = Invoice();
    auto third = Invoice();
    for (auto* dm : {second.get(), third.get()}) {
        EXPECT_EQ(MessageOf([&] { dm->UseDPOfOrders({SOID}, false); }), QStringLiteral("<no error>"));
        EXPECT_EQ(MessageOf([&] { dm->UseDPInvoices({usedUp}); }), QStringLiteral("<no error>"));
        EXPECT_EQ(dm->DPUseCount(), 0);
    }
    // A down payment with all of it left: the second clerk takes it and holds it.
    OrderWithDownPayment("330");
    second->UseDPInvoices({DPID});
    ASSERT_EQ(second->DPUseCount(), 1);
    EXPECT_EQ(MessageOf([&] { third->UseDPInvoices({DPID}); }), Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {DPNo}));
    EXPECT_EQ(third->DPUseCount(), 0);
    second.reset();
    third.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARDPDET where DPID = %1").arg(usedUp)), C("1"));
    ExpectJournalsBalance();
}

// A dollar down payment of 100 received at 14,999.9999 (1,499,999.99 on the advance account) and
// used in three parts of 33.3333, 33.3333 and 33.3334: each part clears its share of what was
// received, so that the advance account ends at exactly nothing, in rupiah as in dollars, with
// no 0.0001 left over from rounding the parts one by one.
TEST_F(DPUseTest, AForeignDownPaymentUsedInThreePartsClearsItsAccountExactly)
{
    DollarOrderWithDownPayment("14999.9999", "300", "100");
    const QString advance = QStringLiteral("select coalesce(sum(%1), 0) from GLHist where GLAccount = '2302'");
    EXPECT_EQ(Read(advance.arg(QStringLiteral("BaseAmount"))).Raw(), C("-1499999.99").Raw());
    for (const char* part : std::initializer_list<const char*>{"33.3333", "33.3333", nullptr}) {
        SCOPED_TRACE(part ? part : "the rest");
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(DollarCustomer);
        dm->SetInvoiceDate(UseDay);
        dm->SetRate(C("14999.9999"));
        const int line = dm->AppendLine(QStringLiteral("S"));
        dm->SetLinePrice(line, C("100"));
        dm->UseDPInvoices({DPID});
        ASSERT_EQ(dm->DPUseCount(), 1);
        if (part)
            dm->SetDPUseAmount(0, C(part));
        else
            EXPECT_EQ(dm->DPUse(0).BrutoUnitPrice, C("33.3334"));
        dm->SaveAndCommit();
    }
    EXPECT_EQ(Read(QStringLiteral("select sum(BRUTOUNITPRICE) from ARDPDET where DPID = %1").arg(DPID)), C("100"));
    EXPECT_EQ(Read(advance.arg(QStringLiteral("PrimeAmount"))).Raw(), 0);
    EXPECT_EQ(Read(advance.arg(QStringLiteral("BaseAmount"))).Raw(), 0);
    ExpectJournalsBalance();
}
