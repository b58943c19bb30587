// The sales invoice header beyond its amounts: terms, salesman and bill-to lines taken from the
// customer, the purchase order number, ship date and cash-sale flag, what orders and delivery
// orders bring of them, the question asked when a company that uses salesmen saves without one,
// and the used part of down-payment lines the database keeps; the rate a foreign customer brings
// with its currency, taxes switched off and on again, the per-item rounding of taxable amounts in
// the tax currency, a line's sale value and the cash discount's shares rounded once, the limit of a
// line amount, the messages of lines without item or with a discount above 100%, and the number
// the transaction history keeps. Every saving test reads what the database holds.

#include "SalesModuleFixture.h"
#include "support/LedgerFixture.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/QuotationDM.h"
#include "sales/SalesHelpers.h"
#include "model/xml/SalesInvoiceSnapshot.h"
#include "sales/SalesOrderDM.h"

#include <functional>

using namespace ledgertest;
using namespace ProjectResourceString;

namespace invoiceheadertest {

const TDateTime HeaderDay = EncodeDate(2026, 5, 12);

const char* const HeaderSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (40, 'N40', 40)",
    "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (30, 'N30', 30)",
    "insert into SALESMAN (SALESMANID, LASTNAME, FIRSTNAME) values (5, 'Budi', 'Andi')",
    "insert into SALESMAN (SALESMANID, LASTNAME, FIRSTNAME) values (7, 'Sari', 'Dewi')",
    "insert into SALESMAN (SALESMANID, LASTNAME, FIRSTNAME, SUSPENDED) values (6, 'Lama', 'Tono', 1)",
    "update PERSONDATA set TAX1ID = 1, TERMSID = 40, SALESMANID = 5, NAME = 'PT Maju', ADDRESSLINE1 = 'Jl. Merdeka 1', "
    "ADDRESSLINE2 = 'Blok B', CITY = ' Bandung ', ZIPCODE = '40111', STATEPROV = 'Jawa Barat', COUNTRY = 'Indonesia', "
    "PHONE = '022-123' where ID = 10",
};

class InvoiceHeaderTest : public salestest::SalesModuleTest {
protected:
    void SetUp() override
    {
        SalesModuleTest::SetUp();
        SeedWithClerk(HeaderSeed, "SOC = 1, SOE = 1, QUOTATION_C = 1, QUOTATION_E = 1, SALESC = 1, "
            "SALESE = 1, DOC = 1, DOE = 1, CHANGESELLINGPRICE = 1");
        SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->LoadFromSQL(Q());
        Commit();
    }
    void TearDown() override
    {
        FreePreferenceData();
        SalesModuleTest::TearDown();
    }
    std::unique_ptr<TdmARInvoice> Invoice(int id = -1, bool deliveryOrder = false, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, deliveryOrder, 1, nullptr, db ? db : Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(id);
        if (id < 0) {
            dm->SetCustomerID(Customer);
            dm->SetInvoiceDate(HeaderDay);
        }
        return dm;
    }
    std::unique_ptr<TdmARInvoice> WithLine(const char* price = "1000")
    {
        auto dm = Invoice();
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLinePrice(i, C(price));
        return dm;
    }
    QString NoSalesmanQuestion() const
    {
        return Format(MSG_ERROR_EMPTY.Text(), {STR_SALESMAN.Text()}) + QStringLiteral(", ") + MSG_WARN_GLACCNT_2.Text();
    }
};

} // namespace invoiceheadertest

using namespace invoiceheadertest;

// The customer gives the terms, the salesman (when the company uses salesmen) and the five
// bill-to lines; what the clerk chooses instead is checked, stored and read back as it was.
TEST_F(InvoiceHeaderTest, HeaderFieldsComeFromTheCustomerAndRoundTrip)
{
    GetPreferenceData()->UseCategory = true;
    auto dm = WithLine();
    const TARInvoiceHeader& h = dm->Header();
    EXPECT_EQ(h.TermsID, 40);
    EXPECT_EQ(h.SalesmanID, 5);
    const QString billTo[5] = {QStringLiteral("PT Maju"), QStringLiteral("Jl. Merdeka 1"), QStringLiteral("Blok B"),
                               QStringLiteral("Bandung 40111"), QStringLiteral("Jawa Barat Indonesia 022-123")};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(h.BillTo[k], billTo[k]) << k;

    // Unknown or suspended choices are refused and change nothing.
    struct Refusal {
        const char* Name;
        std::function<void()> Action;
        QString Key;
    };
    const Refusal refusals[] = {
        {"unknown term", [&] { dm->SetTermsID(41); }, QStringLiteral("41")},
        {"suspended salesman", [&] { dm->SetSalesmanID(6); }, QStringLiteral("6")},
        {"unknown salesman", [&] { dm->SetSalesmanID(9); }, QStringLiteral("9")},
    };
    for (const Refusal& r : refusals)
        EXPECT_EQ(MessageOf(r.Action), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {r.Key})) << r.Name;
    EXPECT_EQ(h.TermsID, 40);
    EXPECT_EQ(h.SalesmanID, 5);
    EXPECT_EQ(MessageOf([&] { dm->SetBillTo(5, QStringLiteral("x")); }),
              Format(MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("Bill To")}));

    dm->SetTermsID(30);
    dm->SetSalesmanID(7);
    dm->SetBillTo(1, QStringLiteral("Jl. Asia Afrika 8"));
    dm->SetBillTo(3, QString(70, QLatin1Char('x')));   // longer than its column
    dm->SetPurchaseOrderNo(QStringLiteral("PO-778"));
    dm->SetShipDate(true, EncodeDate(2026, 5, 14));
    dm->SetCashSales(true);
    dm->SetDescription(QStringLiteral("header test"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();

    const QString where = QStringLiteral(" from ARINV where ARINVOICEID = %1").arg(id);
    EXPECT_EQ(Read(QStringLiteral("select TERMSID") + where), C("30"));
    EXPECT_EQ(Read(QStringLiteral("select SALESMANID") + where), C("7"));
    EXPECT_EQ(Read(QStringLiteral("select CASHSALES") + where), C("1"));
    EXPECT_EQ(Text(QStringLiteral("select BILLTO2") + where), QStringLiteral("Jl. Asia Afrika 8"));
    EXPECT_EQ(Text(QStringLiteral("select BILLTO4") + where), QString(61, QLatin1Char('x')));
    EXPECT_EQ(Text(QStringLiteral("select BILLTO5") + where), billTo[4]);
    EXPECT_EQ(Text(QStringLiteral("select PURCHASEORDERNO") + where), QStringLiteral("PO-778"));
    EXPECT_EQ(Text(QStringLiteral("select cast(SHIPDATE as varchar(10))") + where), QStringLiteral("2026-05-14"));

    auto again = Invoice(id);
    const TARInvoiceHeader& r = again->Header();
    EXPECT_EQ(r.TermsID, 30);
    EXPECT_EQ(r.SalesmanID, 7);
    EXPECT_EQ(r.BillTo[0], billTo[0]);
    EXPECT_EQ(r.BillTo[1], QStringLiteral("Jl. Asia Afrika 8"));
    EXPECT_EQ(r.PurchaseOrderNo, QStringLiteral("PO-778"));
    EXPECT_TRUE(r.HasShipDate);
    EXPECT_EQ(r.ShipDate, EncodeDate(2026, 5, 14));
    EXPECT_TRUE(r.CashSales);
    EXPECT_EQ(r.Description, QStringLiteral("header test"));
    // A change of another field writes them back as they were; the ship date can be taken away.
    again->SetShipDate(false, TDateTime());
    again->SetCashSales(false);
    again->SaveAndCommit();
    again.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*)") + where + QStringLiteral(" and SHIPDATE is null and TERMSID = 30 "
                                                                              "and SALESMANID = 7 and CASHSALES = 0")),
              C("1"));
    ExpectJournalsBalance();
}

// Without salesmen in use the customer's salesman is not taken; an invoice without terms takes the
// first term there is when it is saved; a customer cleared takes its terms and salesman away.
TEST_F(InvoiceHeaderTest, TermsDefaultAtSaveAndSalesmanOnlyWhenTheCompanyUsesSalesmen)
{
    GetPreferenceData()->UseCategory = false;
    Exec(QStringLiteral("update PERSONDATA set TERMSID = null where ID = 10"));
    Commit();
    auto dm = WithLine();
    EXPECT_EQ(dm->Header().TermsID, 0);
    EXPECT_EQ(dm->Header().SalesmanID, 0);
    EXPECT_EQ(dm->Header().BillTo[0], QStringLiteral("PT Maju"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    EXPECT_EQ(dm->Header().TermsID, 30);
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select TERMSID from ARINV where ARINVOICEID = %1").arg(id)), C("30"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1 and SALESMANID is null").arg(id)),
              C("1"));

    GetPreferenceData()->UseCategory = true;
    Exec(QStringLiteral("update PERSONDATA set TERMSID = 40 where ID = 10"));
    Commit();
    auto cleared = Invoice();
    EXPECT_EQ(cleared->Header().SalesmanID, 5);
    cleared->SetCustomerID(0);
    EXPECT_EQ(cleared->Header().CustomerID, 0);
    EXPECT_EQ(cleared->Header().TermsID, 0);
    EXPECT_EQ(cleared->Header().SalesmanID, 0);
    EXPECT_EQ(cleared->Header().Tax1ID, 0);
    // With lines the customer stays.
    auto withLines = WithLine();
    EXPECT_EQ(MessageOf([&] { withLines->SetCustomerID(0); }),
              Format(MSG_SO_CUSTOMER_HAS_LINES.Text(), {STR_CUSTOMER.Text()}));
    EXPECT_EQ(withLines->Header().CustomerID, Customer);
}

// The clerk may take a while to answer the salesman question: a credit limit another user sets
// meanwhile refuses the save the clerk goes on with, and one taken off lets it through.
TEST_F(InvoiceHeaderTest, ACreditLimitSetWhileTheSalesmanQuestionIsOpenCounts)
{
    GetPreferenceData()->UseCategory = true;
    const auto byAnotherUser = [&](const char* sql) {
        testsupport::SecondUser other(Company.Path(), QString::fromLatin1(sql));
        other.Commit();
    };
    auto dm = WithLine();
    dm->SetSalesmanID(0);
    int asked = 0;
    const char* meanwhile = "update PERSONDATA set CREDITLIMIT = 100 where ID = 10";
    dm->OnConfirmNoSalesman = [&](const QString& text) {
        EXPECT_EQ(text, NoSalesmanQuestion());
        ++asked;
        byAnotherUser(meanwhile);
        return true;
    };
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), Format(MSG_LIMIT_EXCEEDED.Text(), {SalesText::CUSTOMER_CREDIT.Text()}));
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("0"));
    meanwhile = "update PERSONDATA set CREDITLIMIT = null where ID = 10";
    dm->SaveAndCommit();
    EXPECT_EQ(asked, 2);
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where SALESMANID is null")), C("1"));
    ExpectJournalsBalance();
}

// A company that uses salesmen is asked before an invoice goes without one: "No" stores nothing
// and leaves the invoice with the clerk; "Yes" saves it without.
TEST_F(InvoiceHeaderTest, ACompanyUsingSalesmenIsAskedBeforeAnInvoiceGoesWithoutOne)
{
    GetPreferenceData()->UseCategory = true;
    QStringList asked;
    bool answer = false;
    auto dm = WithLine();
    dm->OnConfirmNoSalesman = [&](const QString& text) {
        asked << text;
        return answer;
    };
    dm->SetSalesmanID(0);
    EXPECT_EQ(MessageOf([&] { dm->SaveInvoice(); }), QStringLiteral("<abort>"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), NoSalesmanQuestion());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from GLHIST")), C("0"));
    EXPECT_TRUE(dm->IsNewDocument());
    EXPECT_EQ(dm->LineCount(), 1);
    answer = true;
    dm->SaveAndCommit();
    EXPECT_EQ(asked.size(), 2);
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1 and SALESMANID is null").arg(id)),
              C("1"));
    // With a salesman nothing is asked.
    auto with = WithLine();
    with->OnConfirmNoSalesman = [&](const QString& text) {
        asked << text;
        return false;
    };
    with->SaveAndCommit();
    EXPECT_EQ(asked.size(), 2);
    ExpectJournalsBalance();
}

// A save failing half-way (the number series held by another user) stores nothing of the header;
// the invoice stays on screen with its values and one save after stores them.
TEST_F(InvoiceHeaderTest, ASaveFailingHalfWayStoresNothingAndKeepsTheHeader)
{
    GetPreferenceData()->UseCategory = true;
    WithLine()->SaveAndCommit();   // the number series has its row from now on
    auto dm = WithLine();
    dm->SetTermsID(30);
    dm->SetPurchaseOrderNo(QStringLiteral("PO-9"));
    dm->SetCashSales(true);
    {
        testsupport::SecondUser other(
            Company.Path(), QStringLiteral("update NextInvoiceNumber set NextNumber = NextNumber where ModuleID = 4"));
        EXPECT_EQ(MessageOf([&] { dm->SaveInvoice(); }), MSG_NEXTNUMBER_BUSY.Text());
        EXPECT_TRUE(dm->IsNewDocument());
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(dm->WorkTransaction());
        EXPECT_EQ(SelectCurrency(q, QStringLiteral("select count(*) from ARINV where PURCHASEORDERNO = 'PO-9'")), C("0"));
        q.Close();
        EXPECT_EQ(dm->Header().TermsID, 30);
        EXPECT_EQ(dm->Header().SalesmanID, 5);
        EXPECT_EQ(dm->Header().PurchaseOrderNo, QStringLiteral("PO-9"));
        other.Commit();
    }
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1 and TERMSID = 30 and SALESMANID = 5 "
                                  "and PURCHASEORDERNO = 'PO-9' and CASHSALES = 1")
                       .arg(id)),
              C("1"));
    ExpectJournalsBalance();
}

// An order brings its salesman, terms, estimated ship date and purchase order number; a delivery
// order its salesman, terms, description and its date as the ship date.
TEST_F(InvoiceHeaderTest, OrdersAndDeliveryOrdersBringTheirSalesmanTermsAndShipDate)
{
    GetPreferenceData()->UseCategory = true;
    auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    order->ConnectDatabase();
    order->Open(-1);
    order->SetCustomerID(Customer);
    order->SetDate(HeaderDay);
    const int i = order->AppendLine(QStringLiteral("S"));
    order->SetLineQuantity(i, C("2"));
    order->SetLinePrice(i, C("1000"));
    order->SetSalesmanID(7);
    order->SetTerms(30);
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    Exec(QStringLiteral("update SO set ESTSHIPDATE = '2026-05-20', PONO = 'PO-SO' where SOID = %1").arg(soID));
    Commit();

    auto dm = Invoice();
    EXPECT_EQ(dm->Header().SalesmanID, 5);
    dm->CopySalesOrder(soID);
    EXPECT_EQ(dm->Header().SalesmanID, 7);
    EXPECT_EQ(dm->Header().TermsID, 30);
    EXPECT_TRUE(dm->Header().HasShipDate);
    EXPECT_EQ(dm->Header().ShipDate, EncodeDate(2026, 5, 20));
    EXPECT_EQ(dm->Header().PurchaseOrderNo, QStringLiteral("PO-SO"));
    dm.reset();
    Commit();

    auto delivery = Invoice(-1, true);
    const int d = delivery->AppendLine(QStringLiteral("S"));
    delivery->SetLineQuantity(d, C("1"));
    delivery->SetSalesmanID(7);
    delivery->SetTermsID(30);
    delivery->SetDescription(QStringLiteral("sent by truck"));
    delivery->SetInvoiceDate(EncodeDate(2026, 5, 10));
    delivery->SaveAndCommit();
    const int doID = delivery->Header().ARInvoiceID;
    delivery.reset();

    auto billed = Invoice();
    billed->CopyDeliveryOrder(doID);
    EXPECT_EQ(billed->Header().SalesmanID, 7);
    EXPECT_EQ(billed->Header().TermsID, 30);
    EXPECT_TRUE(billed->Header().HasShipDate);
    EXPECT_EQ(billed->Header().ShipDate, EncodeDate(2026, 5, 10));
    EXPECT_EQ(billed->Header().Description, QStringLiteral("sent by truck"));
    billed->SaveAndCommit();
    billed.reset();
    // A quotation brings its salesman.
    auto quote = std::make_unique<TdmQuotation>(nullptr, 1, nullptr, Db.get());
    quote->ConnectDatabase();
    quote->Open(-1);
    quote->SetCustomerID(Customer);
    quote->SetDate(HeaderDay);
    const int qi = quote->AppendLine(QStringLiteral("S"));
    quote->SetLineQuantity(qi, C("1"));
    quote->SetLinePrice(qi, C("800"));
    quote->SetSalesmanID(7);
    quote->SaveAndCommit();
    const int quoteID = quote->Header().ID;
    quote.reset();
    auto quoted = Invoice();
    EXPECT_EQ(quoted->Header().SalesmanID, 5);
    quoted->CopyQuotation(quoteID);
    EXPECT_EQ(quoted->LineCount(), 1);
    EXPECT_EQ(quoted->Header().SalesmanID, 7);
    quoted.reset();
    Commit();
    // The billed delivery order takes no other salesman; the window is told before the refusal.
    auto closed = Invoice(doID, true);
    bool emptied = false;
    closed->OnSalesmanDisplayEmpty = [&] { emptied = true; };
    EXPECT_EQ(MessageOf([&] { closed->SetSalesmanID(5); }), Format(MSG_DO_INVOICE_EXISTS.Text(), {closed->Header().InvoiceNo}));
    EXPECT_TRUE(emptied);
    EXPECT_EQ(closed->Header().SalesmanID, 7);
    bool shipViaEmptied = false;
    closed->OnShipViaDisplayEmpty = [&] { shipViaEmptied = true; };
    EXPECT_EQ(MessageOf([&] { closed->SetShipVia(1); }), Format(MSG_DO_INVOICE_EXISTS.Text(), {closed->Header().InvoiceNo}));
    EXPECT_TRUE(shipViaEmptied);
    closed.reset();
    // An open invoice takes no shipment method the company does not have.
    auto open = Invoice();
    EXPECT_EQ(MessageOf([&] { open->SetShipVia(77); }), Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("77")}));
    EXPECT_EQ(open->Header().ShipVia, 0);
    open.reset();
    ExpectJournalsBalance();
}

// The used part of a down-payment line stays equal to what the invoices using it take, through
// use, change and deletion by two attachments, and through a save of the down-payment invoice
// itself.
TEST_F(InvoiceHeaderTest, TheUsedPartOfADownPaymentLineFollowsItsUse)
{
    // An order of 1,000 and its down-payment invoice of 550.
    auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    order->ConnectDatabase();
    order->Open(-1);
    order->SetCustomerID(Customer);
    order->SetDate(HeaderDay);
    order->SetSalesmanID(5);
    const int i = order->AppendLine(QStringLiteral("S"));
    order->SetLineQuantity(i, C("1"));
    order->SetLinePrice(i, C("1000"));
    order->SetDPAccount(QString(Accounts::SalesAdvance));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    auto dp = Invoice();
    dp->CreateDPInvoiceFromOrder(soID);
    dp->SetLinePrice(0, C("550"));
    dp->SaveAndCommit();
    const int dpID = dp->Header().ARInvoiceID;
    const int dpSeq = dp->Line(0).Seq;
    dp.reset();
    const QString usedSql =
        QStringLiteral("select coalesce(DPUSED, -1) from ARINVDET where ARINVOICEID = %1 and SEQ = %2").arg(dpID).arg(dpSeq);
    const QString takenSql =
        QStringLiteral("select coalesce(sum(BRUTOUNITPRICE), 0) from ARDPDET where DPID = %1 and DPSEQ = %2").arg(dpID).arg(dpSeq);
    EXPECT_EQ(Read(usedSql), C("0"));

    auto second = testsupport::OpenCompany(Company.Path());
    // The first attachment uses 220.
    auto first = Invoice();
    first->UseDPInvoices({dpID});
    ASSERT_EQ(first->DPUseCount(), 1);
    first->SetDPUseAmount(0, C("220"));
    const int l1 = first->AppendLine(QStringLiteral("S"));
    first->SetLinePrice(l1, C("500"));
    first->SaveAndCommit();
    const int firstID = first->Header().ARInvoiceID;
    first.reset();
    EXPECT_EQ(Read(usedSql), C("220"));

    // The second attachment uses what is left, 330.
    auto other = Invoice(-1, false, second.get());
    other->UseDPInvoices({dpID});
    ASSERT_EQ(other->DPUseCount(), 1);
    EXPECT_EQ(other->DPUse(0).BrutoUnitPrice, C("330"));
    const int l2 = other->AppendLine(QStringLiteral("S"));
    other->SetLinePrice(l2, C("500"));
    other->SaveAndCommit();
    const int otherID = other->Header().ARInvoiceID;
    other.reset();
    EXPECT_EQ(Read(usedSql), C("550"));
    EXPECT_EQ(Read(usedSql), Read(takenSql));

    // The first invoice changes its use to 100.
    auto change = Invoice(firstID);
    ASSERT_EQ(change->DPUseCount(), 1);
    change->SetDPUseAmount(0, C("100"));
    change->SaveAndCommit();
    change.reset();
    EXPECT_EQ(Read(usedSql), C("430"));
    EXPECT_EQ(Read(usedSql), Read(takenSql));

    // The down-payment invoice saved again keeps what was used, whatever its lines are written with.
    auto again = Invoice(dpID);
    again->SetDescription(QStringLiteral("advance"));
    again->SaveAndCommit();
    again.reset();
    EXPECT_EQ(Read(usedSql), C("430"));
    Exec(QStringLiteral("update ARINVDET set DPUSED = 999 where ARINVOICEID = %1").arg(dpID));
    EXPECT_EQ(Read(usedSql), C("430"));

    // The second attachment deletes its invoice: its 330 comes back.
    {
        TdmARInvoices list(nullptr, false, 1, nullptr, second.get());
        list.ConnectDatabase();
        list.Refresh();
        ASSERT_TRUE(list.DeleteInvoice(otherID));
    }
    EXPECT_EQ(Read(usedSql), C("100"));
    EXPECT_EQ(Read(usedSql), Read(takenSql));
    ExpectJournalsBalance();
}

// A memorized invoice keeps its terms, salesman and ship-to lines: an invoice without them takes
// them, one with its own keeps its own, and a recurring row's invoice takes the kept ones over the
// customer's.
TEST_F(InvoiceHeaderTest, MemorizedAndRecurringInvoicesKeepTermsSalesmanAndShipTo)
{
    GetPreferenceData()->UseCategory = true;
    auto kept = WithLine("3000");
    kept->SetTermsID(30);
    kept->SetSalesmanID(7);
    kept->SaveAndCommit();
    const int keptID = kept->Header().ARInvoiceID;
    Exec(QStringLiteral("update ARINV set SHIPTO1 = 'Gudang Timur', SHIPTO3 = 'Cikarang', FOB = 'Gudang' where "
                        "ARINVOICEID = %1").arg(keptID));
    Commit();
    kept->MemorizeInvoice(QStringLiteral("BULANAN"), QStringLiteral("Tagihan bulanan"), true);
    kept->SaveAndCommit();
    kept.reset();

    // Without a customer: everything kept.
    auto empty = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    empty->ConnectDatabase();
    empty->OpenInvoice(-1);
    empty->SetInvoiceDate(HeaderDay);
    empty->CopyMemorizedDetail({QStringLiteral("BULANAN")});
    EXPECT_EQ(empty->Header().CustomerID, Customer);
    EXPECT_EQ(empty->Header().TermsID, 40);        // the customer came first, with its terms
    EXPECT_EQ(empty->Header().SalesmanID, 5);
    EXPECT_EQ(empty->Header().ShipTo[0], QStringLiteral("Gudang Timur"));
    EXPECT_EQ(empty->Header().ShipTo[2], QStringLiteral("Cikarang"));
    EXPECT_EQ(empty->Header().FOB, QStringLiteral("Gudang"));
    empty.reset();
    // Terms and salesman the customer does not give are taken from the kept invoice.
    Exec(QStringLiteral("update PERSONDATA set TERMSID = null, SALESMANID = null where ID = 10"));
    Commit();
    auto bare = WithLine();
    EXPECT_EQ(bare->Header().TermsID, 0);
    bare->CopyMemorizedDetail({QStringLiteral("BULANAN")});
    EXPECT_EQ(bare->Header().TermsID, 30);
    EXPECT_EQ(bare->Header().SalesmanID, 7);
    EXPECT_EQ(bare->LineCount(), 2);
    bare.reset();
    Exec(QStringLiteral("update PERSONDATA set TERMSID = 40, SALESMANID = 5 where ID = 10"));
    Commit();

    // A recurring row: the kept values over the customer's.
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    ExecSQLValues(q, QStringLiteral("insert into RECURRING (ID, RECURRINGNO, TRANSTYPE, PERSONID, RECURRINGDATA, STATUS) "
                                    "values (5, 'R-5', 65, 10, ?, 0)"),
                  {TSalesInvoiceSnapshot::Write(TSalesInvoiceSnapshot::Read(q, keptID))});
    ExecSQLValues(q, QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS) values (5, 1, "
                                    "'2026-06-12', 0)"));
    q.Close();
    Commit();
    auto recurring = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    recurring->ConnectDatabase();
    recurring->OpenInvoice(-1);
    recurring->FillFromRecurring(5, 1);
    EXPECT_EQ(recurring->Header().TermsID, 30);
    EXPECT_EQ(recurring->Header().SalesmanID, 7);
    EXPECT_EQ(recurring->Header().ShipTo[0], QStringLiteral("Gudang Timur"));
    recurring->SaveAndCommit();
    const int id = recurring->Header().ARInvoiceID;
    recurring.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1 and TERMSID = 30 and SALESMANID = 7")
                       .arg(id)),
              C("1"));
    ExpectJournalsBalance();
}

// The customer's default cash discount comes with it, works out on the lines, is stored, and a
// customer without one leaves the invoice without a discount formula.
TEST_F(InvoiceHeaderTest, TheCustomersDefaultCashDiscountComesWithIt)
{
    Exec(QStringLiteral("update PERSONDATA set DEFAULTDISC = ' 5 ' where ID = 10"));
    Commit();
    auto dm = WithLine();
    EXPECT_EQ(dm->Header().CashDiscPC, QStringLiteral("5"));
    EXPECT_EQ(dm->Header().CashDiscount, C("50"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    const QString where = QStringLiteral(" from ARINV where ARINVOICEID = %1").arg(id);
    EXPECT_EQ(Text(QStringLiteral("select CASHDISCPC") + where), QStringLiteral("5"));
    EXPECT_EQ(Read(QStringLiteral("select CASHDISCOUNT") + where), C("50"));

    // A formula the invoice cannot work out is not taken; no formula leaves none.
    for (const char* value : {"abc", ""}) {
        Exec(QStringLiteral("update PERSONDATA set DEFAULTDISC = '%1' where ID = 10").arg(QLatin1String(value)));
        Commit();
        auto other = Invoice();
        other->SetCashDiscPC(QStringLiteral("10"));
        other->SetCustomerID(Customer);
        EXPECT_TRUE(other->Header().CashDiscPC.isEmpty()) << value;
    }
}

// A new line is priced at the customer's price level: levels 2 to 5 their own price of the item,
// level 1, 6 or none the item's first price; a price the clerk types stands.
TEST_F(InvoiceHeaderTest, ALineTakesThePriceOfTheCustomersPriceLevel)
{
    Exec(QStringLiteral("update ITEM set UNITPRICE = 2500, UNITPRICE2 = 2400, UNITPRICE3 = 2300, UNITPRICE4 = 2200, "
                        "UNITPRICE5 = 2100 where ITEMNO = 'S'"));
    Commit();
    const struct {
        const char* level;
        const char* price;
    } cases[] = {{"null", "2500"}, {"1", "2500"}, {"2", "2400"}, {"3", "2300"}, {"4", "2200"}, {"5", "2100"}, {"6", "2500"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Exec(QStringLiteral("update PERSONDATA set PRICELEVEL = %1 where ID = %2").arg(QLatin1String(c.level)).arg(Customer));
        Commit();
        auto dm = Invoice();
        const int i = dm->AppendLine(QStringLiteral("S"));
        EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C(c.price));
        dm->SetLinePrice(i, C("1999"));
        EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("1999"));
        auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
        order->ConnectDatabase();
        order->Open(-1);
        order->SetCustomerID(Customer);
        order->SetDate(HeaderDay);
        EXPECT_EQ(order->Line(order->AppendLine(QStringLiteral("S"))).UnitPrice, C(c.price));
    }
}


// A dollar customer whose currency is kept inverted (16 dollars a rupiah, as it were) brings the
// currency's rate type with its rate: the tax in the tax currency is the taxable amount divided by
// the fiscal rate, on the new invoice and as it is stored.
TEST_F(InvoiceHeaderTest, AForeignCustomerBringsItsCurrencysRateType)
{
    Exec(QStringLiteral("update CURRENCY set EXCHANGERATE = 16, EXCHANGERATETYPE = 1 where CURRENCYID = 2"));
    Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = %1").arg(DollarCustomer));
    Commit();
    auto dm = Invoice();
    dm->SetCustomerID(DollarCustomer);
    dm->SetLinePrice(dm->AppendLine(QStringLiteral("S")), C("1000"));
    const TARInvoiceHeader& h = dm->Header();
    EXPECT_EQ(h.RateType, 1);
    EXPECT_EQ(h.Rate.Raw(), 160000);
    EXPECT_EQ(h.FiscalRate.Raw(), 160000);
    EXPECT_EQ(h.Tax1Amount.Raw(), 62500);        // 1000 / 16 x 10%
    // The company rounds taxes to whole rupiah: 6, which is 96 dollars.
    EXPECT_EQ(dm->Sales().Tax1Amount().Raw(), 960000);
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    const QString where = QStringLiteral(" from ARINV where ARINVOICEID = %1").arg(id);
    EXPECT_EQ(Read(QStringLiteral("select RATETYPE") + where), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT") + where), C("6.25"));
    EXPECT_TRUE(UnbalancedJournals().empty());
    // The next invoice in the currency takes the rates of this one.
    Exec(QStringLiteral("update CURRENCY set EXCHANGERATE = 17 where CURRENCYID = 2"));
    Commit();
    auto next = Invoice();
    next->SetCustomerID(DollarCustomer);
    EXPECT_EQ(next->Header().Rate.Raw(), 160000);
    EXPECT_EQ(next->Header().RateType, 1);
}

// Switching the customer's taxes off takes the tax codes away, prices the lines without tax
// and leaves the invoice without tax; switching them on brings the customer's taxes back.
TEST_F(InvoiceHeaderTest, TaxesOffTakeTheCodesAwayAndRepriceTheLines)
{
    auto dm = Invoice();
    dm->SetInclusiveTax(true);
    const int i = dm->AppendLine(QStringLiteral("S"));
    dm->SetLinePrice(i, C("1100"));
    EXPECT_EQ(dm->Line(i).UnitPrice, C("1000"));
    EXPECT_EQ(dm->Line(i).TaxableAmount1, C("1000"));
    EXPECT_TRUE(dm->InvoiceHasTax());

    dm->SetCustomerIsTaxable(false);
    const TARInvoiceHeader& h = dm->Header();
    EXPECT_TRUE(h.Tax1Code.isEmpty());
    EXPECT_FALSE(h.InclusiveTax);
    EXPECT_EQ(dm->Line(i).UnitPrice, C("1100"));
    EXPECT_EQ(dm->Line(i).TaxableAmount1.Raw(), 0);
    EXPECT_EQ(h.Tax1Amount.Raw(), 0);
    EXPECT_EQ(h.InvoiceAmount, C("1100"));
    EXPECT_FALSE(dm->InvoiceHasTax());

    dm->SetCustomerIsTaxable(true);
    EXPECT_EQ(h.Tax1Code, QStringLiteral("P"));
    EXPECT_EQ(dm->Line(i).TaxableAmount1, C("1100"));
    EXPECT_EQ(h.Tax1Amount, C("110"));
    EXPECT_EQ(h.InvoiceAmount, C("1210"));
    EXPECT_TRUE(dm->InvoiceHasTax());
    // A line without the tax's code and no tax worked out: no tax on the invoice, and saved
    // without a tax invoice.
    dm->SetTaxFormCode(QStringLiteral("010.000"));
    dm->SetTaxFormNumber(QStringLiteral("26.00000001"));
    dm->SetLineTaxCodes(i, QString());
    EXPECT_FALSE(dm->InvoiceHasTax());
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1 and TAXFORMNUMBER is null and "
                                  "TAXFORMCODE is null").arg(id)),
              C("1"));
}

// With the "for each item" switch the taxable amount of each line is rounded as the tax currency
// rounds (here to whole rupiah) and taken back into the invoice's currency.
TEST_F(InvoiceHeaderTest, TaxableAmountsRoundedInTheTaxCurrencyForEachItem)
{
    TPreferenceData* p = GetPreferenceData();
    p->RoundTaxPerInvoice = true;
    p->TaxRoundToInteger = false;
    p->TaxationNumber = 0;
    struct Case {
        const char* Name;
        bool PerItem;
        const char* Taxable;
    };
    const Case cases[] = {{"per item", true, "1001"}, {"per invoice only", false, "1000.5678"}};
    for (const Case& c : cases) {
        p->RoundTaxPerItem = c.PerItem;
        auto dm = Invoice();
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLinePrice(i, C("1000.5678"));
        EXPECT_EQ(dm->Line(i).TaxableAmount1, C(c.Taxable)) << c.Name;
        dm->Cancel();
    }
    // A dollar line at a fiscal rate of 2: 1.2345 dollars are 2.469 rupiah, 2 as rounded, which
    // is 1 dollar; the line follows a new fiscal rate of 4 (4.938, 5: 1.25 dollars).
    Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = %1").arg(DollarCustomer));
    Commit();
    p->RoundTaxPerItem = true;
    auto dm = Invoice();
    dm->SetCustomerID(DollarCustomer);
    dm->SetFiscalRate(C("2"));
    const int i = dm->AppendLine(QStringLiteral("S"));
    dm->SetLineTaxCodes(i, QStringLiteral("P"));
    dm->SetLinePrice(i, C("1.2345"));
    EXPECT_EQ(dm->Line(i).TaxableAmount1, C("1"));
    dm->SetFiscalRate(C("4"));
    EXPECT_EQ(dm->Line(i).TaxableAmount1, C("1.25"));
}

// A line's sale value (what a unit sells for) is worked from price x quantity less the discount
// and rounded once: 10.0003 x 0.5 less 10% is 4.500135, 4.5001, so a unit sells for 9.0002.
TEST_F(InvoiceHeaderTest, ALinesSaleValueIsRoundedOnce)
{
    auto dm = Invoice();
    const int i = dm->AppendLine(QStringLiteral("S"));
    dm->SetLinePrice(i, C("10.0003"));
    dm->SetLineQuantity(i, C("0.5"));
    dm->SetLineDiscount(i, QStringLiteral("10"));
    EXPECT_EQ(dm->Line(i).ExtAmount, C("4.5001"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select ITEMCOST from ARINVDET where ARINVOICEID = %1").arg(id)), C("9.0002"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Lines refused with the messages a clerk reads, the line kept as it was.
TEST_F(InvoiceHeaderTest, LineRefusalsSayWhatIsWrong)
{
    auto dm = Invoice();
    const int i = dm->AppendLine(QStringLiteral("S"));
    const QString limit = Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()});
    EXPECT_EQ(limit, QStringLiteral("15 digit Limit exceeded"));
    struct Case {
        const char* Name;
        std::function<void()> Action;
        QString Message;
    };
    const Case cases[] = {
        {"no item", [&] { dm->AppendLine(QStringLiteral(" ")); }, QStringLiteral("Item has not been entered")},
        {"amount over the limit", [&] { dm->SetLinePrice(i, C("922337203685477.0001")); }, limit},
        {"quantity over the limit", [&] { dm->SetLinePrice(i, C("922337203685477")); dm->SetLineQuantity(i, C("2")); }, limit},
        {"amount out of any range", [&] { dm->SetLinePrice(i, C("900000000000000")); dm->SetLineQuantity(i, C("100")); }, limit},
        {"negative amount over the limit", [&] { dm->SetLinePrice(i, C("-922337203685477")); dm->SetLineQuantity(i, C("1.5")); }, limit},
        {"taxes taking the total over", [&] { dm->SetLinePrice(i, C("900000000000000")); }, limit},
        {"discount above 100", [&] { dm->SetLineDiscount(i, QStringLiteral("101")); },
         QStringLiteral("Discount must be less than or same as 100%")},
        {"cash discount above 100", [&] { dm->SetCashDiscPC(QStringLiteral("50+101")); },
         QStringLiteral("Discount must be less than or same as 100%")},
    };
    for (const Case& c : cases) {
        dm->SetLinePrice(i, C("1000"));
        dm->SetLineQuantity(i, C("1"));
        EXPECT_EQ(MessageOf(c.Action), c.Message) << c.Name;
        EXPECT_EQ(dm->LineCount(), 1) << c.Name;
    }
    // The largest line amount there is passes (without tax on it).
    dm->SetLineTaxCodes(i, QString());
    dm->SetLinePrice(i, C("922337203685477"));
    EXPECT_EQ(dm->Line(i).ExtAmount, C("922337203685477"));
    dm->SetLinePrice(i, C("1000"));
    EXPECT_EQ(dm->Line(i).ExtAmount, C("1000"));
    EXPECT_TRUE(dm->Header().CashDiscPC.isEmpty());
}

// The saved invoice's row of the transaction history carries its number.
TEST_F(InvoiceHeaderTest, TheTransactionHistoryKeepsTheInvoiceNumber)
{
    auto dm = WithLine();
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    const QString number = dm->Header().InvoiceNo;
    dm.reset();
    EXPECT_FALSE(number.isEmpty());
    EXPECT_EQ(Text(QStringLiteral("select h.DOCUMENTNO from TRANSHISTORY h join ARINV a on a.TRANSACTIONID = "
                                  "h.TRANSACTIONID where a.ARINVOICEID = %1 and h.STATUS = 1").arg(id)),
              number);
}

// The cash discount is shared by the lines in the journal, each share worked from discount x
// line amount / subtotal and rounded once: 0.1234 over lines of 0.07 and 0.11 gives 0.0480
// (0.047989) to the first line and the rest, 0.0754, to the last.
TEST_F(InvoiceHeaderTest, TheCashDiscountSharesAreRoundedOnce)
{
    auto dm = Invoice();
    for (const char* price : {"0.07", "0.11"}) {
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineTaxCodes(i, QString());
        dm->SetLinePrice(i, C(price));
    }
    dm->SetLineDeptID(0, Dept);   // so that the two shares stay two journal lines
    dm->SetCashDiscount(C("0.1234"));
    dm->SaveAndCommit();
    const int glHistID = dm->Header().GLHistID;
    dm.reset();
    std::vector<GLRow> shares;
    for (const GLRow& r : Journal(glHistID))
        if (r.Account == QLatin1String(Accounts::TermDiscount))
            shares.push_back(r);
    EXPECT_EQ(shares, (std::vector<GLRow>{R(Accounts::TermDiscount, "0.048", nullptr, Dept),
                                          R(Accounts::TermDiscount, "0.0754")}));
    EXPECT_EQ(JournalAmount(glHistID, Accounts::TermDiscount, true),
              C("0.1234"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}


// A line that would take the document's totals past what an amount holds is refused as a line
// over the limit is, and the document stays as it was: an invoice's new line, an order's price
// and an order's new line.
TEST_F(InvoiceHeaderTest, ALineTakingTheTotalsPastTheLimitIsRefusedWhole)
{
    const QString limit = Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()});
    auto dm = Invoice();
    const int i = dm->AppendLine(QStringLiteral("S"));
    dm->SetLineTaxCodes(i, QString());
    dm->SetLinePrice(i, C("922337203685477"));
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("S")); }), limit);
    EXPECT_EQ(dm->LineCount(), 1);
    EXPECT_EQ(dm->Sales().SubTotal(), C("922337203685477"));
    dm->Cancel();

    auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    order->ConnectDatabase();
    order->Open(-1);
    order->SetCustomerID(Customer);
    order->SetDate(HeaderDay);
    const int first = order->AppendLine(QStringLiteral("S"));
    order->SetLineTaxCodes(first, QString());
    order->SetLinePrice(first, C("500000000000000"));
    const int second = order->AppendLine(QStringLiteral("S"));
    order->SetLineTaxCodes(second, QString());
    EXPECT_EQ(MessageOf([&] { order->SetLinePrice(second, C("500000000000000")); }), limit);
    EXPECT_EQ(order->Line(second).UnitPrice, C("2500"));
    EXPECT_EQ(order->Header().Subtotal, C("500000000002500"));
    order->DeleteLine(second);
    order->SetLinePrice(first, C("922337203685477"));
    EXPECT_EQ(MessageOf([&] { order->AppendLine(QStringLiteral("S")); }), limit);
    EXPECT_EQ(order->LineCount(), 1);
    EXPECT_EQ(order->Header().Subtotal, C("922337203685477"));
}

// Taxes switched on for a line near the largest amount would take the invoice's total past what
// an amount holds: refused with the 15-digit limit, the invoice staying without tax as it was.
TEST_F(InvoiceHeaderTest, TaxesTakingTheTotalPastTheLimitAreRefused)
{
    const QString limit = Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()});
    auto dm = Invoice();
    const int i = dm->AppendLine(QStringLiteral("S"));
    dm->SetCustomerIsTaxable(false);
    dm->SetLinePrice(i, C("900000000000000"));
    EXPECT_EQ(MessageOf([&] { dm->SetCustomerIsTaxable(true); }), limit);
    const TARInvoiceHeader& h = dm->Header();
    EXPECT_FALSE(h.CustomerIsTaxable);
    EXPECT_TRUE(h.Tax1Code.isEmpty());
    EXPECT_EQ(dm->Line(i).TaxableAmount1.Raw(), 0);
    EXPECT_EQ(h.InvoiceAmount, C("900000000000000"));
    EXPECT_EQ(MessageOf([&] { dm->SetTaxes(1, 0); }), QStringLiteral("<no error>"));
    EXPECT_EQ(h.InvoiceAmount, C("900000000000000"));
}

// An order of ten services at 100 (1,000) carries freight 100 and a cash discount 50. The first
// invoice bills it whole: all of both; changed afterwards, its lines keep what the copy brought.
// The second bills the four left: 400 of 1,000, so 40 and 20. A delivery order takes neither.
// Deleting the last line leaves the invoice without freight and discount.
TEST_F(InvoiceHeaderTest, FreightAndCashDiscountOfOrdersComeInTheShareTheInvoiceBills)
{
    auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    order->ConnectDatabase();
    order->Open(-1);
    order->SetCustomerID(Customer);
    order->SetDate(HeaderDay);
    const int i = order->AppendLine(QStringLiteral("S"));
    order->SetLineQuantity(i, C("10"));
    order->SetLinePrice(i, C("100"));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    Exec(QStringLiteral("update SO set FREIGHT = 100, CASHDISCOUNT = 50, FREIGHTACCNT = '4102' where SOID = %1").arg(soID));
    Commit();
    EXPECT_EQ(Read(QStringLiteral("select INVAMOUNT from SO where SOID = %1").arg(soID)), C("1000"));

    {
        auto delivery = Invoice(-1, true);
        delivery->CopySalesOrder(soID);
        ASSERT_EQ(delivery->LineCount(), 1);
        EXPECT_EQ(delivery->Header().Freight, Currency());
        EXPECT_EQ(delivery->Header().CashDiscount, Currency());
        delivery->Cancel();
    }
    auto first = Invoice();
    first->CopySalesOrder(soID);
    EXPECT_EQ(first->Header().Freight, C("100"));
    EXPECT_EQ(first->Header().FreightAccount, QStringLiteral("4102"));
    EXPECT_EQ(first->Header().CashDiscount, C("50"));
    first->SetLineQuantity(0, C("6"));
    EXPECT_EQ(first->Header().Freight, C("100"));
    EXPECT_EQ(MessageOf([&] { first->SaveAndCommit(); }), QStringLiteral("<no error>"));
    const int firstID = first->Header().ARInvoiceID;
    first.reset();
    EXPECT_EQ(Read(QStringLiteral("select FREIGHT from ARINV where ARINVOICEID = %1").arg(firstID)), C("100"));

    auto second = Invoice();
    second->CopySalesOrder(soID);
    ASSERT_EQ(second->LineCount(), 1);
    EXPECT_EQ(second->Line(0).Quantity, C("4"));
    EXPECT_EQ(second->Header().Freight, C("40"));
    EXPECT_EQ(second->Header().CashDiscount, C("20"));
    // The invoice amount counts them: 400 - 20, its PPN of 10% (38), and 40.
    EXPECT_EQ(second->Header().InvoiceAmount, C("458"));
    second->DeleteLine(0);
    EXPECT_EQ(second->Header().Freight, Currency());
    EXPECT_EQ(second->Header().CashDiscount, Currency());
    EXPECT_EQ(second->Header().InvoiceAmount, Currency());
    second->Cancel();
    second.reset();

    // Chosen from the list of the customer's orders: the same share.
    auto listed = Invoice();
    listed->CopySalesOrders({soID});
    ASSERT_EQ(listed->LineCount(), 1);
    EXPECT_EQ(listed->Header().Freight, C("40"));
    EXPECT_EQ(listed->Header().CashDiscount, C("20"));
    EXPECT_EQ(listed->Header().InvoiceAmount, C("458"));
    listed->Cancel();
}

// The order's freight and cash discount leave with the last line taken from it, also when
// lines of the invoice's own stay.
TEST_F(InvoiceHeaderTest, FreightAndCashDiscountOfAnOrderLeaveWithItsLastLine)
{
    auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    order->ConnectDatabase();
    order->Open(-1);
    order->SetCustomerID(Customer);
    order->SetDate(HeaderDay);
    const int i = order->AppendLine(QStringLiteral("S"));
    order->SetLineQuantity(i, C("10"));
    order->SetLinePrice(i, C("100"));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    Exec(QStringLiteral("update SO set FREIGHT = 100, CASHDISCOUNT = 50, FREIGHTACCNT = '4102' where SOID = %1").arg(soID));
    Commit();

    auto dm = Invoice();
    dm->CopySalesOrder(soID);
    ASSERT_EQ(dm->LineCount(), 1);
    const int own = dm->AppendLine(QStringLiteral("S"));
    dm->SetLinePrice(own, C("200"));
    EXPECT_EQ(dm->Header().Freight, C("100"));
    dm->DeleteLine(0);
    ASSERT_EQ(dm->LineCount(), 1);
    EXPECT_EQ(dm->Header().Freight, Currency());
    EXPECT_EQ(dm->Header().CashDiscount, Currency());
    // A freight typed afterwards is the clerk's: no order takes it away.
    dm->SetFreight(C("30"), QString());
    const int more = dm->AppendLine(QStringLiteral("S"));
    dm->SetLinePrice(more, C("10"));
    dm->DeleteLine(more);
    EXPECT_EQ(dm->Header().Freight, C("30"));
    dm->Cancel();
}

// An order line brings its own custom fields; an inventory line takes its item's warehouse
// where the company keeps one per item, the item's own warehouse 0 when that one is suspended.
TEST_F(InvoiceHeaderTest, OrderLinesBringTheirCustomFieldsAndTheItemsWarehouse)
{
    auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    order->ConnectDatabase();
    order->Open(-1);
    order->SetCustomerID(Customer);
    order->SetDate(HeaderDay);
    order->SetLineQuantity(order->AppendLine(QStringLiteral("A")), C("2"));
    order->SetLineQuantity(order->AppendLine(QStringLiteral("S")), C("1"));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    Exec(QStringLiteral("update SODET set ITEMRESERVED1 = 'merah', ITEMRESERVED10 = 'L' where SOID = %1 and SEQ = 1").arg(soID));
    Exec(QStringLiteral("update ITEM set WAREHOUSEID = 2 where ITEMNO = 'A'"));
    Commit();
    GetPreferenceData()->MultiWarehouse = true;
    GetPreferenceData()->WarehousePerItem = true;
    for (const bool suspended : {false, true}) {
        SCOPED_TRACE(suspended ? "the item's warehouse suspended" : "the item's warehouse in use");
        Exec(QStringLiteral("update WAREHS set SUSPENDED = %1 where WAREHOUSEID = 2").arg(suspended ? 1 : 0));
        Commit();
        auto dm = Invoice();
        dm->CopySalesOrder(soID);
        ASSERT_EQ(dm->LineCount(), 2);
        EXPECT_EQ(dm->Line(0).Reserved[0], QStringLiteral("merah"));
        EXPECT_EQ(dm->Line(0).Reserved[9], QStringLiteral("L"));
        EXPECT_EQ(dm->Line(1).Reserved[0], QString());
        EXPECT_EQ(dm->Line(0).WarehouseID, suspended ? 0 : 2);
        EXPECT_EQ(dm->Line(1).WarehouseID, -1);   // a service keeps the invoice's
        dm->Cancel();
    }
}

// A rate or tax rate of 0 is refused with its own message and the invoice keeps its rates.
TEST_F(InvoiceHeaderTest, AZeroRateIsRefused)
{
    auto dm = WithLine();
    const Currency rate = dm->Header().Rate, fiscal = dm->Header().FiscalRate;
    EXPECT_EQ(MessageOf([&] { dm->SetRate(Currency()); }), QStringLiteral("Zero rate is not allowed"));
    EXPECT_EQ(MessageOf([&] { dm->SetFiscalRate(Currency()); }), QStringLiteral("Zero rate is not allowed"));
    EXPECT_EQ(dm->Header().Rate, rate);
    EXPECT_EQ(dm->Header().FiscalRate, fiscal);
}

// A customer not on file, a suspended one and a person who is no customer are each refused with
// their own message; the invoice keeps the customer it had.
TEST_F(InvoiceHeaderTest, ACustomerNotOnFileSuspendedOrNoCustomerIsRefused)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, SUSPENDED) values (12, "
                        "'P12', 0, 'PT Lama', 1, 1)"));
    Commit();
    const struct {
        int id;
        const char* message;
    } cases[] = {
        {999, "Customer ID not found"},
        {12, "PT Lama has been suspended"},
        {Vendor, "Customer not found or it has been suspended"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        auto dm = Invoice();
        EXPECT_EQ(MessageOf([&] { dm->SetCustomerID(c.id); }), QString::fromLatin1(c.message));
        EXPECT_EQ(dm->Header().CustomerID, Customer);
        dm->Cancel();
    }
}

// A down-payment invoice carries neither a cash discount nor freight: each refuses the save
// with nothing stored.
TEST_F(InvoiceHeaderTest, ADownPaymentInvoiceTakesNoDiscountOrFreight)
{
    auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    order->ConnectDatabase();
    order->Open(-1);
    order->SetCustomerID(Customer);
    order->SetDate(HeaderDay);
    order->SetSalesmanID(5);
    order->SetLinePrice(order->AppendLine(QStringLiteral("S")), C("1000"));
    order->SetDPAccount(QString(Accounts::SalesAdvance));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    const struct {
        const char* name;
        std::function<void(TdmARInvoice&)> add;
        QString message;
    } cases[] = {
        {"discount", [](TdmARInvoice& dm) { dm.SetCashDiscount(C("10")); }, QStringLiteral("Discount Invoice is not required")},
        {"freight", [](TdmARInvoice& dm) { dm.SetFreight(C("10"), QStringLiteral("4102")); },
         QStringLiteral("Freight is not required")},
        {"neither", [](TdmARInvoice&) {}, QStringLiteral("<no error>")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Currency before = Read(QStringLiteral("select count(*) from ARINV"));
        auto dp = Invoice();
        dp->CreateDPInvoiceFromOrder(soID);
        dp->SetLinePrice(0, C("100"));
        c.add(*dp);
        EXPECT_EQ(MessageOf([&] { dp->SaveAndCommit(); }), c.message);
        dp.reset();
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")),
                  before + Currency(c.message == QLatin1String("<no error>") ? 1 : 0));
    }
}
