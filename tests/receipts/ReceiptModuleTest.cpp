// Customer receipts saved through their data module against a real company: the journal of a
// receipt in one currency and across rates, discounts and PPh 23, order down payments received
// and used, the cheque amount and overpayment across currencies, refusals and a save failing
// half-way that store nothing, change and deletion exact, and two clerks who never allocate one
// invoice's owing twice. The last test runs random receipts, changes and deletions through two
// attachments and compares every invoice's owing and the ledger with what the receipts hold.

#include "support/LedgerFixture.h"
#include "support/QStringPrint.h"
#include "support/SaveDuringCommit.h"
#include "support/DepartmentWarning.h"
#include "support/ScriptedDialogs.h"
#include "core/AnchestorDataModule.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBSQL.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/ARPaymentsDM.h"
#include "sales/ReceiptText.h"
#include "sales/SalesOrderDM.h"
#include "sales/UpdateOwingInvoice.h"
#include "core/DocumentStatements.h"
#include "core/DocumentText.h"
#include "fb/IBDatabase.h"
#include "settings/Registry.h"

#include <QtCore/QThread>
#include <QtTest/QTest>

#include <functional>
#include <random>
#include <thread>

using namespace ledgertest;
using namespace ProjectResourceString;

namespace {

const TDateTime March5 = EncodeDate(2026, 3, 5);
const TDateTime March9 = EncodeDate(2026, 3, 9);
constexpr int Clerk = 1;
constexpr int PPh23 = 3;
constexpr int Order = 700;

const char* const ReceiptSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID in (10, 11)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1701', 'Prepaid PPh 23', 10, 1)",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '1701', '1701', 'PPh 23')",
    "update ITEM set UNITPRICE = 1000, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    // A currency quoted inversely: its amount divided by the rate is the home amount.
    "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (3, 'GLD', 100, 1)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1103', 'Gold account', 7, 3)",
    "insert into DEFACCNT (NAME, GLACCOUNT) values ('3 Realize Gain or Loss', '7101')",
    // An order of 5,000 whose down payments go to the advance account.
    "insert into SO (SOID, SONO, SODATE, CUSTOMERID, INVAMOUNT, RATE, RATETYPE, TAX1AMOUNT, TAX2AMOUNT, TAXINCLUSIVE, "
    "CASHDISCOUNT, FREIGHT, DP, DPUSED, DPACCOUNT) values (700, 'SO-700', '2026-03-01', 10, 5000, 1, 0, 0, 0, 0, 0, 0, 0, 0, "
    "'2301')",
};

class ReceiptTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : ReceiptSeed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(Clerk, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1, SALESD = 1, CASHRECEIVEC = 1, CASHRECEIVEE = 1, "
                            "CASHRECEIVED = 1 where USERID = 1"));
        Commit();
    }

    // A saved sales invoice of the service item: price x qty plus 10% tax; its ID.
    int SavedInvoice(const char* qty, const char* price, int customer = Customer, const char* rate = nullptr,
                     TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, Clerk, nullptr, db ? db : Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(customer);
        dm->SetInvoiceDate(March5);
        if (rate)
            dm->SetRate(C(rate));
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C(price));
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
    std::unique_ptr<TdmARPayment> Receipt(int id = -1, int customer = Customer, TIBDatabase* db = nullptr)
    {
        auto dm = std::make_unique<TdmARPayment>(nullptr, db ? db : Db.get(), nullptr, id, Clerk);
        dm->OpenData();
        if (id < 0) {
            dm->SetCustomerID(customer);
            dm->SetChequeDate(March9);
            dm->SetPaymentDate(March9);
        }
        return dm;
    }
    Currency Read(const QString& sql)
    {
        Commit();
        return Amount(sql);
    }
    int Rows(const QString& sql) { return int(Read(sql).ToDouble()); }
    Currency Owing(int invoice) { return Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(invoice)); }
    // Every journal balances; each invoice owes its amount less what the receipts settle on
    // it; the rupiah receivable holds what the rupiah invoices owe less the overpayments the
    // receipts keep for the customer on it.
    void ExpectBooksBalance()
    {
        Commit();
        EXPECT_TRUE(UnbalancedJournals().empty());
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv a where a.OWING <> a.INVOICEAMOUNT - (select "
                                      "coalesce(sum(d.PAYMENTAMOUNT + d.DISCTAKENAMOUNT + d.PPH23AMOUNT), 0) from ARInvPmt d "
                                      "where d.ARInvoiceID = a.ARInvoiceID) and a.CustomerID = 10")),
                  0);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where OWING < 0")), 0);
        // (A dollar invoice's tax is owed in rupiah on the same receivable.)
        EXPECT_EQ(Balance(Accounts::Receivable), Read(QStringLiteral("select coalesce(sum(iif(a.CustomerID = 10, a.OWING, a.OWINGDC)), 0) from "
                                                  "ARInv a")) -
                                  Read(QStringLiteral("select coalesce(sum(OVERPAY - coalesce(OVERPAYUSED, 0)), 0) from ARPmt where "
                                                       "AROVERPAY = '1201'")));
        // The order's down payments are what the receipts received and used of it.
        EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 700")),
                  Read(QStringLiteral("select coalesce(sum(PAYMENTAMOUNT), 0) from ARSOPmt where SOID = 700 and PAYMENTAMOUNT > 0")));
        EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = 700")),
                  -Read(QStringLiteral("select coalesce(sum(PAYMENTAMOUNT), 0) from ARSOPmt where SOID = 700 and PAYMENTAMOUNT < 0")));
        EXPECT_EQ(-Balance(Accounts::SalesAdvance), Read(QStringLiteral("select DP - DPUSED from SO where SOID = 700")));
    }
};

TEST_F(ReceiptTest, AReceiptSettlesTheInvoiceAndAnOverpaymentStaysWithTheCustomer)
{
    const int invoice = SavedInvoice("1", "1000"); // 1,000 and 100 tax
    EXPECT_EQ(Owing(invoice), C("1100"));
    auto r = Receipt();
    EXPECT_EQ(r->Header().BankAccount, QString(Accounts::Cash));
    ASSERT_EQ(r->OpenInvoices().size(), 1u);
    r->TogglePayment(invoice);
    EXPECT_EQ(r->ChequeAmountNeeded(), C("1100"));
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    const int gl = r->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("1100"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable), C("-1100"));
    EXPECT_EQ(Owing(invoice), Currency());
    EXPECT_EQ(Read(QStringLiteral("select OVERPAY from ARPmt")), Currency());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt where AROVERPAY is null")), 1);
    EXPECT_TRUE(Receipt()->OpenInvoices().empty());

    // 1,300 for an invoice of 1,100: 200 stays on the customer's receivable as overpayment.
    const int second = SavedInvoice("1", "1000");
    auto more = Receipt();
    more->TogglePayment(second);
    more->SetChequeAmount(C("1300"));
    EXPECT_EQ(more->OverPay(), C("200"));
    more->SaveAndCommit();
    const int gl2 = more->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl2, Accounts::Cash), C("1300"));
    EXPECT_EQ(JournalAmount(gl2, Accounts::Receivable), C("-1300"));
    EXPECT_EQ(Read(QStringLiteral("select OVERPAY from ARPmt where PAYMENTID = %1").arg(more->Header().PaymentID)), C("200"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt where AROVERPAY = '1201'")), 1);
    ExpectBooksBalance();
}

// An invoice of 1,000 before tax and 1,100 owed, paid in full with PPh 23 at 2% and a discount
// of 50: the bank receives 1,030, the receivable is credited 1,100.
TEST_F(ReceiptTest, DiscountAndPPh23AreTakenFromWhatTheBankReceives)
{
    const int invoice = SavedInvoice("1", "1000");
    auto r = Receipt();
    r->SetInvoicePayment(invoice, C("1100"));
    r->SetInvoicePPh23(invoice, PPh23, QStringLiteral("BP-1"));
    ASSERT_EQ(r->Allocations().size(), 1u);
    EXPECT_EQ(r->Allocations()[0].PaymentAmount, C("1080"));
    EXPECT_EQ(r->Allocations()[0].PPh23Amount, C("20"));
    r->SetInvoiceDiscounts(invoice, {{QString(Accounts::SalesDiscount), C("50"), Dept, Project}});
    EXPECT_EQ(r->Allocations()[0].PaymentAmount, C("1030"));
    EXPECT_EQ(r->Allocations()[0].Settled(), C("1100"));
    r->SetChequeAmountToTotal();
    EXPECT_EQ(r->Header().ChequeAmount, C("1030"));
    r->SaveAndCommit();
    const int gl = r->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("1030"));
    EXPECT_EQ(JournalAmount(gl, Accounts::SalesDiscount), C("50"));
    EXPECT_EQ(JournalAmount(gl, Accounts::PPh23Prepaid), C("20"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable), C("-1100"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHist where GLHistID = %1 and GLAccount = '4201' and DeptID = %2 "
                                  "and ProjectID = %3").arg(gl).arg(Dept).arg(Project)),
              1);
    EXPECT_EQ(Owing(invoice), Currency());
    EXPECT_EQ(Read(QStringLiteral("select DISCOUNTAMOUNT from ARPmt")), C("50"));
    EXPECT_EQ(Read(QStringLiteral("select PPH23AMOUNT from ARInv where ARInvoiceID = %1").arg(invoice)), C("20"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvPmt_Disc")), 1);
    // The withholding of an invoice stands on one receipt only.
    const int other = SavedInvoice("2", "1000");
    auto a = Receipt();
    a->SetInvoicePayment(other, C("1000"));
    a->SetInvoicePPh23(other, PPh23);
    a->SetChequeAmountToTotal();
    a->SaveAndCommit();
    auto b = Receipt();
    b->SetInvoicePayment(other, C("500"));
    const QString otherNo =
        SelectText(Q(), QStringLiteral("select INVOICENO from ARInv where ARInvoiceID = %1").arg(other));
    EXPECT_EQ(MessageOf([&] { b->SetInvoicePPh23(other, PPh23); }),
              Format(MSG_PI_PPH23_EXISTS.Text(), {otherNo, a->Header().SequenceNo}));
    EXPECT_EQ(b->Allocations().front().PPh23Amount, Currency());
    // Nor by an amount of withholding typed for it.
    EXPECT_EQ(MessageOf([&] { b->SetInvoicePPh23Amount(other, C("20")); }),
              QStringLiteral("Pph.23 for invoice %1 is already exist on Cheque form No. %2.\rCannot insert more Pph.23 "
                             "amount for this invoice!")
                  .arg(otherNo, a->Header().SequenceNo));
    EXPECT_EQ(b->Allocations().front().PPh23Amount, Currency());
    EXPECT_EQ(b->Allocations().front().PaymentAmount, C("500"));
    ExpectBooksBalance();
}

// The amount typed for an invoice is its payment before withholding: the withholding its row
// holds is inside it, so only the typed amount and the row's discount are held against what
// the invoice owes this receipt. An invoice of 1,000 before tax owing 1,090 (10 received
// before), paid 1,090 and withheld 20 (1,070 paid), takes 1,090 typed again and refuses a cent
// more; with a discount of 50 the most it takes is 1,040. Another invoice owing 1,070 refuses
// 1,080. The receipt stored and opened again takes the full 1,090 once more.
TEST_F(ReceiptTest, APaymentTypedHoldsItsWithholdingAndIsCheckedWithTheDiscount)
{
    const int invoice = SavedInvoice("1", "1000");
    const int less = SavedInvoice("1", "1000");
    auto before = Receipt();
    before->SetInvoicePayment(invoice, C("10"));
    before->SetInvoicePayment(less, C("30"));
    before->SetChequeAmountToTotal();
    before->SaveAndCommit();
    ASSERT_EQ(Owing(invoice), C("1090"));
    ASSERT_EQ(Owing(less), C("1070"));
    const auto row = [](const TdmARPayment& dm, int id) -> const TARInvoicePayment* {
        for (const TARInvoicePayment& a : dm.Allocations())
            if (a.ARInvoiceID == id)
                return &a;
        return nullptr;
    };
    auto r = Receipt();
    for (const int id : {invoice, less}) {
        r->TogglePayment(id);
        r->SetInvoicePPh23(id, PPh23);
    }
    ASSERT_EQ(row(*r, invoice)->PaymentAmount, C("1070"));
    ASSERT_EQ(row(*r, invoice)->PPh23Amount, C("20"));
    ASSERT_EQ(row(*r, less)->PaymentAmount, C("1050"));
    struct Case {
        int Invoice;
        const char* Discount;   // the row's discount before the typing
        const char* Typed;
        bool Taken;
        const char* Payment;    // what the row holds afterwards
    };
    const Case cases[] = {
        {invoice, nullptr, "1090", true, "1070"},
        {invoice, nullptr, "1090.0001", false, "1070"},
        {invoice, nullptr, "1100", false, "1070"},
        {invoice, nullptr, "1080", true, "1060"},
        {invoice, nullptr, "1090", true, "1070"},
        {invoice, "50", "1090", false, "1020"},
        {invoice, nullptr, "1040.0001", false, "1020"},
        {invoice, nullptr, "1040", true, "1020"},
        {invoice, nullptr, "1000", true, "980"},
        {less, nullptr, "1080", false, "1050"},
        {less, nullptr, "1070.0001", false, "1050"},
        {less, nullptr, "1070", true, "1050"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + (c.Invoice == invoice ? " on the invoice owing 1,090" : " on the one owing 1,070"));
        if (c.Discount)
            r->SetInvoiceDiscounts(c.Invoice, {{QString(Accounts::SalesDiscount), C(c.Discount)}});
        EXPECT_EQ(MessageOf([&] { r->SetInvoicePayment(c.Invoice, C(c.Typed)); }),
                  c.Taken ? QStringLiteral("<no error>") : QStringLiteral("Payment exceeds amount due"));
        ASSERT_NE(row(*r, c.Invoice), nullptr);
        EXPECT_EQ(row(*r, c.Invoice)->PaymentAmount, C(c.Payment));
        EXPECT_EQ(row(*r, c.Invoice)->PPh23Amount, C("20"));
    }
    r->SetInvoiceDiscounts(invoice, {});
    r->SetInvoicePayment(invoice, C("1090"));
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    EXPECT_EQ(Owing(invoice), Currency());
    EXPECT_EQ(Owing(less), Currency());
    // Opened again: what it stored counts as owed to it, the withholding included.
    auto again = Receipt(r->Header().PaymentID);
    EXPECT_EQ(MessageOf([&] { again->SetInvoicePayment(invoice, C("1090.0001")); }), QStringLiteral("Payment exceeds amount due"));
    EXPECT_EQ(MessageOf([&] { again->SetInvoicePayment(invoice, C("1090")); }), QStringLiteral("<no error>"));
    EXPECT_EQ(row(*again, invoice)->PaymentAmount, C("1070"));
    EXPECT_EQ(row(*again, invoice)->PPh23Amount, C("20"));
    again->SaveAndCommit();
    EXPECT_EQ(Owing(invoice), Currency());
    ExpectBooksBalance();
}

// A dollar invoice booked at 15,000 and received at 15,200 into the dollar account: the
// receivable at the invoice's rate, the bank at the receipt's, the difference realized.
TEST_F(ReceiptTest, AForeignReceiptRealizesTheDifferenceOfTheRates)
{
    const int invoice = SavedInvoice("1", "100", DollarCustomer, "15000"); // 100 dollars, the tax apart
    auto r = Receipt(-1, DollarCustomer);
    EXPECT_EQ(r->Header().BankAccount, QString(Accounts::DollarBank));
    r->SetRate(C("15200"));
    r->TogglePayment(invoice);
    r->SetChequeAmountToTotal();
    EXPECT_EQ(r->Header().ChequeAmount, C("100"));
    r->SaveAndCommit();
    const int gl = r->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarReceivable), C("-1500000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarReceivable, true), C("-100"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarBank), C("1520000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarBank, true), C("100"));
    EXPECT_EQ(JournalAmount(gl, Accounts::RealizedGainLoss), C("-20000"));
    EXPECT_EQ(Owing(invoice), Currency());
    // Into the rupiah account: the cheque needed is the dollars at the rate, rounded up.
    const int second = SavedInvoice("1", "100", DollarCustomer, "15000");
    auto home = Receipt(-1, DollarCustomer);
    home->SetBankAccount(QString(Accounts::Cash));
    home->SetRate(C("15200"));
    home->TogglePayment(second);
    EXPECT_EQ(home->ChequeAmountNeeded(), C("1520000"));
    home->SetChequeAmountToTotal();
    EXPECT_EQ(home->EquivalentAmount(), C("100"));
    home->SaveAndCommit();
    EXPECT_EQ(JournalAmount(home->Header().GLHistID, Accounts::Cash), C("1520000"));
    EXPECT_EQ(JournalAmount(home->Header().GLHistID, Accounts::DollarReceivable), C("-1500000"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A home-currency customer paying into an account whose currency is quoted inversely: the
// cheque is divided by the rate to become rupiah, and so is what it pays beyond the invoice.
TEST_F(ReceiptTest, AnInverselyQuotedBankDividesTheChequeAndItsOverpayment)
{
    const int invoice = SavedInvoice("1", "1000"); // 1,100
    auto r = Receipt();
    r->SetBankAccount(QStringLiteral("1103"));
    EXPECT_EQ(r->Header().Rate, C("100"));
    r->TogglePayment(invoice);
    EXPECT_EQ(r->ChequeAmountNeeded(), C("110000"));
    r->SetChequeAmount(C("150000"));
    EXPECT_EQ(r->EquivalentAmount(), C("1500"));
    EXPECT_EQ(r->OverPay(), C("400"));
    r->SaveAndCommit();
    const int gl = r->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, "1103"), C("1500"));
    EXPECT_EQ(JournalAmount(gl, "1103", true), C("150000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable), C("-1500"));
    EXPECT_EQ(Read(QStringLiteral("select OVERPAY from ARPmt")), C("400"));
    ExpectBooksBalance();
}

// Down payments on the order: received by one receipt, used by another to pay an invoice;
// the order's totals follow; more than is left, or taking back what is used, is refused; and
// when the down payment used exceeds what the invoices take, the cheque needed stays at 0 in
// any currency and the rest is the customer's overpayment.
TEST_F(ReceiptTest, OrderDownPaymentsAreReceivedUsedAndNeverNeedANegativeCheque)
{
    auto dp = Receipt();
    dp->SetOrderPayment(Order, C("500"));
    dp->SetChequeAmountToTotal();
    EXPECT_EQ(dp->Header().ChequeAmount, C("500"));
    dp->SaveAndCommit();
    EXPECT_EQ(JournalAmount(dp->Header().GLHistID, Accounts::SalesAdvance), C("-500"));
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 700")), C("500"));

    const int invoice = SavedInvoice("1", "200"); // 220
    auto use = Receipt();
    const auto open = use->OpenDownPayments(Order);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].Left, C("500"));
    EXPECT_EQ(MessageOf([&] { use->SetOrderSettlements(Order, {{open[0].SOPmtID, C("500.0001")}}); }),
              ReceiptText::SETTLEMENT_OVER_DP.Text());
    use->SetOrderSettlements(Order, {{open[0].SOPmtID, C("300")}});
    use->TogglePayment(invoice);
    EXPECT_EQ(use->TotalAllocated(), C("-80"));
    EXPECT_EQ(use->ChequeAmountNeeded(), Currency());
    use->SetBankAccount(QString(Accounts::DollarBank)); // another currency: still nothing needed
    EXPECT_EQ(use->ChequeAmountNeeded(), Currency());
    use->SetBankAccount(QString(Accounts::Cash));
    use->SetChequeAmountToTotal();
    EXPECT_EQ(use->Header().ChequeAmount, Currency());
    EXPECT_EQ(use->OverPay(), C("80"));
    use->SaveAndCommit();
    const int gl = use->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::SalesAdvance), C("300"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable), C("-300"));
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = 700")), C("300"));
    EXPECT_EQ(Owing(invoice), Currency());

    // What another receipt uses of the down payment can neither be taken back nor deleted.
    auto first = Receipt(dp->Header().PaymentID);
    EXPECT_EQ(MessageOf([&] { first->SetOrderPayment(Order, C("299")); }),
              Format(ReceiptText::LESS_THAN_USED.Text(), {QStringLiteral("300")}));
    first->Cancel();
    EXPECT_EQ(MessageOf([&] { first->DeletePayment(); }), Format(ReceiptText::DP_IN_USE.Text(), {dp->Header().SequenceNo}));
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 700")), C("500"));
    // Deleting the receipt that used it gives the order and the invoice back.
    auto again = Receipt(use->Header().PaymentID);
    again->DeletePayment();
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = 700")), Currency());
    EXPECT_EQ(Owing(invoice), C("220"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARSOPmt_Det")), 0);
    ExpectBooksBalance();
}

// An invoice that copies an order whose down payment a receipt took keeps the order's down
// payment and what a later receipt used of it: the invoice's save works the order's totals out
// again with what the receipts took, not from down-payment invoices alone.
TEST_F(ReceiptTest, AnInvoiceCopyingAnOrderKeepsTheDownPaymentAReceiptTook)
{
    Exec(QStringLiteral("update USERS set SOC = 1, SOE = 1 where USERID = 1"));
    Commit();
    auto order = std::make_unique<TdmSalesOrder>(nullptr, Clerk, nullptr, Db.get());
    order->ConnectDatabase();
    order->Open(-1);
    order->SetCustomerID(Customer);
    order->SetDate(March5);
    const int line = order->AppendLine(QStringLiteral("S"));
    order->SetLineQuantity(line, C("2"));
    order->SetLinePrice(line, C("1000"));
    order->SetDPAccount(QString(Accounts::SalesAdvance));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    auto dp = Receipt();
    dp->SetOrderPayment(soID, C("500"));
    dp->SetChequeAmountToTotal();
    dp->SaveAndCommit();
    // a later receipt pays an earlier invoice with 200 of it
    const int earlier = SavedInvoice("1", "200"); // 220
    auto use = Receipt();
    const auto open = use->OpenDownPayments(soID);
    ASSERT_EQ(open.size(), 1u);
    use->SetOrderSettlements(soID, {{open[0].SOPmtID, C("200")}});
    use->SetInvoicePayment(earlier, C("200"));
    use->SetChequeAmountToTotal();
    use->SaveAndCommit();
    const QString dpOf = QStringLiteral("select DP from SO where SOID = %1").arg(soID);
    const QString usedOf = QStringLiteral("select DPUSED from SO where SOID = %1").arg(soID);
    EXPECT_EQ(Read(dpOf), C("500"));
    EXPECT_EQ(Read(usedOf), C("200"));

    auto invoice = std::make_unique<TdmARInvoice>(nullptr, false, Clerk, nullptr, Db.get());
    invoice->ConnectDatabase();
    invoice->OpenInvoice(-1);
    invoice->SetCustomerID(Customer);
    invoice->SetInvoiceDate(March9);
    invoice->CopySalesOrder(soID);
    ASSERT_EQ(invoice->LineCount(), 1);
    invoice->SaveAndCommit();
    EXPECT_EQ(Read(dpOf), C("500"));
    EXPECT_EQ(Read(usedOf), C("200"));
    auto reread = std::make_unique<TdmSalesOrder>(nullptr, Clerk, nullptr, Db.get());
    reread->ConnectDatabase();
    reread->Open(soID);
    EXPECT_EQ(reread->DP(), C("500"));
    reread.reset();
    // (The fixture's book check follows order 700; this order's advance is checked here.)
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(-Balance(Accounts::SalesAdvance), Read(QStringLiteral("select DP - DPUSED from SO where SOID = %1").arg(soID)));
}

TEST_F(ReceiptTest, RefusedAllocationsAndAFailedSaveStoreNothing)
{
    const int invoice = SavedInvoice("1", "1000"); // 1,100
    auto r = Receipt();
    EXPECT_EQ(MessageOf([&] { r->SetInvoicePayment(invoice, C("1100.0001")); }), MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    EXPECT_TRUE(r->Allocations().empty());
    EXPECT_EQ(MessageOf([&] { r->SaveAndCommit(); }), Format(MSG_ERROR_EMPTY.Text(), {STR_INVOICE.Text()}));
    r->SetInvoicePayment(invoice, C("600"));
    EXPECT_EQ(MessageOf([&] { r->SetInvoiceDiscounts(invoice, {{QString(Accounts::SalesDiscount), C("601")}}); }),
              MSG_PI_DISCOUNT_OVER_OWING.Text());
    // A cheque smaller than what is allocated.
    r->SetChequeAmount(C("500"));
    EXPECT_EQ(MessageOf([&] { r->SaveAndCommit(); }), ReceiptText::TOTAL_OVER_DISTRIBUTE.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 0);
    // A save failing after the rows are written and before the journal is posted.
    r->SetChequeAmountToTotal();
    r->SetOrderPayment(Order, C("100"));
    r->SetChequeAmountToTotal();
    r->OnBeforePostJournal = [] { throw Exception(QStringLiteral("disk full")); };
    EXPECT_EQ(MessageOf([&] { r->SaveAndCommit(); }), QStringLiteral("disk full"));
    // Within the receipt's own transaction, too, nothing of the failed save is left ...
    auto inWork = [&](const QString& sql) {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(r->WorkTransaction());
        const Currency v = SelectCurrency(q, sql);
        q.Close();
        return v;
    };
    EXPECT_EQ(inWork(QStringLiteral("select count(*) from ARPmt")), Currency());
    EXPECT_EQ(inWork(QStringLiteral("select count(*) from ARInvPmt")), Currency());
    EXPECT_EQ(inWork(QStringLiteral("select count(*) from ARSOPmt")), Currency());
    EXPECT_EQ(inWork(QStringLiteral("select DP from SO where SOID = 700")), Currency());
    EXPECT_EQ(inWork(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(invoice)), C("1100"));
    // ... and saved again it is stored once, whole.
    r->OnBeforePostJournal = nullptr;
    r->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 1);
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 700")), C("100"));
    EXPECT_EQ(Owing(invoice), C("500"));
    auto gone = Receipt(r->Header().PaymentID);
    gone->DeletePayment();
    EXPECT_EQ(Owing(invoice), C("1100"));
    // A commit the server refuses leaves nothing either, and the receipt saves whole after.
    auto c = Receipt();
    c->SetInvoicePayment(invoice, C("600"));
    c->SetChequeAmountToTotal();
    c->OnBeforeCommit = [] { throw Exception(QStringLiteral("connection lost")); };
    EXPECT_EQ(MessageOf([&] { c->SaveAndCommit(); }), QStringLiteral("connection lost"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 0);
    EXPECT_EQ(Owing(invoice), C("1100"));
    c->OnBeforeCommit = nullptr;
    c->SaveAndCommit();
    EXPECT_EQ(Owing(invoice), C("500"));
    ExpectBooksBalance();
}

// Two clerks allocate the same invoice: while the first one's receipt is posted and not
// committed the second is refused at once; once it is committed the second sees what is left.
TEST_F(ReceiptTest, TwoClerksNeverAllocateOneOwingTwice)
{
    const int invoice = SavedInvoice("1", "1000");
    auto other = testsupport::OpenCompany(Company.Path());
    auto first = Receipt();
    first->TogglePayment(invoice);
    first->SetChequeAmountToTotal();
    ASSERT_TRUE(first->SavePayment()); // posted, not committed
    auto second = Receipt(-1, Customer, other.get());
    const QString number =
        SelectText(Q(), QStringLiteral("select INVOICENO from ARInv where ARInvoiceID = %1").arg(invoice));
    EXPECT_EQ(MessageOf([&] { second->TogglePayment(invoice); }), Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {number}));
    EXPECT_TRUE(second->Allocations().empty());
    // Nor can a second clerk take down payments of an order the first holds.
    first->SetOrderPayment(Order, C("100"));
    first->SetChequeAmountToTotal();
    ASSERT_TRUE(first->SavePayment());
    EXPECT_EQ(MessageOf([&] { second->SetOrderPayment(Order, C("100")); }),
              Format(ReceiptText::ORDER_BEING_EDITED.Text(), {QStringLiteral("SO-700")}));
    first->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { second->SetInvoicePayment(invoice, C("1")); }), MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    EXPECT_EQ(Owing(invoice), Currency());
    second.reset(); // its refused allocation held the invoice until its transaction ended
    // A receipt held open by one clerk is not changed by another.
    auto edit = Receipt(first->Header().PaymentID);
    edit->SetDescription(QStringLiteral("checked"));
    auto clash = Receipt(first->Header().PaymentID, Customer, other.get());
    EXPECT_EQ(MessageOf([&] { clash->DeletePayment(); }), MSG_CANNOT_LOCKED.Text());
    edit->SaveAndCommit();
    clash.reset();
    other.reset();
    ExpectBooksBalance();
}

// Changing a receipt posts again exactly what it holds now; deleting it takes back all of it.
TEST_F(ReceiptTest, ChangeAndDeletionTakeBackExactlyWhatWasPosted)
{
    const int one = SavedInvoice("1", "1000"), two = SavedInvoice("2", "1000"); // 1,100 and 2,200
    auto r = Receipt();
    r->TogglePayment(one);
    r->SetInvoicePayment(two, C("1000"));
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    const int id = r->Header().PaymentID, gl = r->Header().GLHistID;
    EXPECT_EQ(Owing(two), C("1200"));
    auto edit = Receipt(id);
    ASSERT_EQ(edit->Allocations().size(), 2u);
    EXPECT_EQ(edit->GetMaxPayable(two), C("2200"));
    edit->TogglePayment(one);
    edit->SetInvoicePayment(two, C("2200"));
    edit->SetChequeAmountToTotal();
    edit->SaveAndCommit();
    EXPECT_EQ(Owing(one), C("1100"));
    EXPECT_EQ(Owing(two), Currency());
    EXPECT_EQ(edit->Header().GLHistID, gl);
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("2200"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable), C("-2200"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvPmt")), 1);
    auto gone = Receipt(id);
    gone->DeletePayment();
    EXPECT_EQ(Owing(one), C("1100"));
    EXPECT_EQ(Owing(two), C("2200"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHist where GLHistID = %1").arg(gl)), 0);
    ExpectBooksBalance();
}

// The list: filters by dates, customer, currency and void state; reconciliation marked and
// unmarked; a receipt deleted through it with everything it paid, or refused whole.
TEST_F(ReceiptTest, TheListFiltersMarksAndDeletesReceiptsWhole)
{
    const int one = SavedInvoice("1", "1000"), two = SavedInvoice("2", "1000");
    auto r = Receipt();
    r->TogglePayment(one);
    r->SetInvoicePayment(two, C("1000"));
    r->SetOrderPayment(Order, C("400"));
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    const int id = r->Header().PaymentID;
    const int dollarInvoice = SavedInvoice("1", "100", DollarCustomer, "15000");
    auto d = Receipt(-1, DollarCustomer);
    d->TogglePayment(dollarInvoice);
    d->SetChequeAmountToTotal();
    d->SaveAndCommit();

    TdmARPayments list(nullptr, Db.get(), Clerk);
    list.ConnectDatabase();
    EXPECT_TRUE(list.Rows().empty()); // this month's only, and the receipts are of March
    list.PaymentDateFrom = EncodeDate(2026, 3, 1);
    list.PaymentDateTo = EncodeDate(2026, 3, 31);
    list.RefreshList();
    ASSERT_EQ(list.Rows().size(), 2u);
    list.CustomerID = Customer;
    list.RefreshList();
    ASSERT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(list.Rows()[0].ChequeAmount, C("2500"));
    // Each row carries the receipt's branch, transaction and customer's e-mail as stored.
    for (const char* column : {"BRANCHCODEID", "TRANSACTIONID", "EMAIL"})
        EXPECT_NE(list.tblARPayments.FindField(QLatin1String(column)), nullptr) << column;
    EXPECT_EQ(list.tblARPayments.FieldByName(QStringLiteral("BRANCHCODEID"))->AsInteger(),
              int(Read(QStringLiteral("select coalesce(BRANCHCODEID, 0) from ARPmt where PAYMENTID = %1").arg(id)).ToDouble()));
    list.CustomerID = -1;
    list.CurrencyID = Dollar;
    list.RefreshList();
    ASSERT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(list.Rows()[0].BillToID, DollarCustomer);
    list.CurrencyID = -1;
    list.VoidedOnly = true;
    list.RefreshList();
    EXPECT_TRUE(list.Rows().empty());
    list.VoidedOnly = false;
    // Reconciled receipts leave the default list; shown all, it is there, and back again.
    list.ToggleReconciled(id);
    EXPECT_EQ(list.Rows().size(), 1u);
    list.SetShowAll(true);
    EXPECT_EQ(list.Rows().size(), 2u);
    list.ToggleReconciled(id);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt where Posted = 1")), 0);

    // Held by another clerk: refused, nothing gone.
    auto other = testsupport::OpenCompany(Company.Path());
    auto held = Receipt(id, Customer, other.get());
    held->SetDescription(QStringLiteral("looking"));
    EXPECT_EQ(MessageOf([&] { list.DeletePayment(id); }), MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 2);
    held->Cancel();
    held.reset();
    other.reset();
    // Deleted: the invoices owe as if it had never been, the order's down payment is gone.
    list.DeletePayment(id);
    EXPECT_EQ(list.Rows().size(), 1u);
    EXPECT_EQ(Owing(one), C("1100"));
    EXPECT_EQ(Owing(two), C("2200"));
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 700")), Currency());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvPmt where PaymentID = %1").arg(id)), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARSOPmt where PaymentID = %1").arg(id)), 0);
    ExpectBooksBalance();
}

// A fiscal receipt pays the tax part a dollar invoice owes in rupiah; voiding a stored receipt
// gives the invoices back what it paid and leaves one empty line on the bank.
TEST_F(ReceiptTest, AFiscalReceiptPaysTheTaxPartAndAVoidedReceiptTakesBackWhatItPaid)
{
    const int dollarInvoice = SavedInvoice("1", "100", DollarCustomer, "15000");
    const Currency taxOwed = Read(QStringLiteral("select OWINGDC from ARInv where ARInvoiceID = %1").arg(dollarInvoice));
    ASSERT_GT(taxOwed, Currency());
    auto f = Receipt(-1, DollarCustomer);
    f->SetBankAccount(QString(Accounts::Cash));
    f->SetFiscalPayment(true);
    EXPECT_EQ(f->Header().Rate, C("1"));
    f->TogglePayment(dollarInvoice);
    EXPECT_EQ(f->Allocations().front().PaymentAmount, taxOwed);
    f->SetChequeAmountToTotal();
    EXPECT_EQ(f->Header().ChequeAmount, taxOwed);
    EXPECT_EQ(MessageOf([&] { f->SetOrderPayment(Order, C("1")); }),
              Format(ReceiptText::FISCAL_ONLY_SETTLEMENT.Text(), {ReceiptText::SALES_ORDER.Text()}));
    f->SaveAndCommit();
    EXPECT_EQ(JournalAmount(f->Header().GLHistID, Accounts::Cash), taxOwed);
    EXPECT_EQ(JournalAmount(f->Header().GLHistID, Accounts::Receivable), -taxOwed);
    EXPECT_EQ(Read(QStringLiteral("select OWINGDC from ARInv where ARInvoiceID = %1").arg(dollarInvoice)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(dollarInvoice)), C("100"));

    const int invoice = SavedInvoice("1", "1000");
    auto r = Receipt();
    r->TogglePayment(invoice);
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    EXPECT_EQ(Owing(invoice), Currency());
    auto v = Receipt(r->Header().PaymentID);
    int asked = 0;
    v->OnConfirmVoid = [&](const QString&) { ++asked; return true; };
    v->SetVoid(true);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(v->Allocations().empty());
    EXPECT_TRUE(v->Header().Description.contains(QStringLiteral("Paid Invoice No.")));
    v->SaveAndCommit();
    EXPECT_EQ(Owing(invoice), C("1100"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvPmt where PaymentID = %1").arg(r->Header().PaymentID)), 0);
    EXPECT_EQ(JournalAmount(r->Header().GLHistID, Accounts::Cash), Currency());
    EXPECT_EQ(JournalAmount(r->Header().GLHistID, Accounts::Receivable), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// An overpayment kept for the customer pays a later invoice: the cheque needed is what the
// credit does not cover (never below 0); the earlier receipt's overpayment is taken off the
// account that carries it; it can then neither be deleted nor lowered below what is used, until
// the later receipt lets go of it.
TEST_F(ReceiptTest, EarlierOverpaymentsPayLaterInvoicesAndStayCoveredWhileUsed)
{
    const int first = SavedInvoice("1", "1000"); // 1,100
    auto a = Receipt();
    a->TogglePayment(first);
    a->SetChequeAmount(C("1300"));
    a->SaveAndCommit();
    EXPECT_EQ(a->Header().OverPay, C("200"));
    const int second = SavedInvoice("3", "100"); // 330
    auto b = Receipt();
    EXPECT_EQ(b->AvailableCredit(), C("200"));
    b->TogglePayment(second);
    EXPECT_EQ(b->ChequeAmountNeeded(), C("330"));
    b->SetApplyFromCredit(true);
    EXPECT_EQ(b->ChequeAmountNeeded(), C("130"));
    b->SetBankAccount(QString(Accounts::DollarBank)); // another currency: what the credit leaves, at the rate
    EXPECT_GT(b->ChequeAmountNeeded(), Currency());
    b->SetBankAccount(QString(Accounts::Cash));
    b->SetChequeAmountToTotal();
    EXPECT_EQ(b->AmountToDistribute(), C("330"));
    b->SaveAndCommit();
    const int gl = b->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("130"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Receivable), C("-130")); // 200 used, 330 settled
    EXPECT_EQ(Read(QStringLiteral("select OVERPAYUSED from ARPmt where PAYMENTID = %1").arg(a->Header().PaymentID)), C("200"));
    EXPECT_EQ(Read(QStringLiteral("select AMOUNT from ARPmt_UseCredit")), C("200"));
    EXPECT_EQ(Owing(second), Currency());
    ExpectBooksBalance();
    // The credit used up, a receipt applying credit needs its whole cheque.
    const int third = SavedInvoice("1", "50"); // 55
    auto c = Receipt();
    c->TogglePayment(third);
    c->SetApplyFromCredit(true);
    EXPECT_EQ(c->ChequeAmountNeeded(), C("55"));
    c->Cancel();

    auto keep = Receipt(a->Header().PaymentID);
    EXPECT_EQ(MessageOf([&] { keep->DeletePayment(); }), Format(ReceiptText::CREDIT_IN_USE.Text(), {a->Header().SequenceNo}));
    keep->SetChequeAmount(C("1200"));
    EXPECT_EQ(MessageOf([&] { keep->SaveAndCommit(); }), ReceiptText::OVERPAY_LESS_THAN_USED.Text());
    keep->Cancel();
    // Once the later receipt is gone, the credit is free again and the earlier receipt can go.
    auto later = Receipt(b->Header().PaymentID);
    later->DeletePayment();
    EXPECT_EQ(Read(QStringLiteral("select OVERPAYUSED from ARPmt where PAYMENTID = %1").arg(a->Header().PaymentID)), Currency());
    EXPECT_EQ(Owing(second), C("330"));
    auto gone = Receipt(a->Header().PaymentID);
    gone->DeletePayment();
    EXPECT_EQ(Owing(first), C("1100"));
    ExpectBooksBalance();
}

// Random receipts, changes and deletions by two attachments over invoices of the customer and
// the order's down payments; afterwards every invoice owes its amount less what the receipts
// allocate, the order holds what its receipts received and used, and the ledger agrees.
TEST_F(ReceiptTest, RandomWorkOfTwoAttachmentsKeepsOwingAndLedgerEqual)
{
    auto other = testsupport::OpenCompany(Company.Path());
    TIBDatabase* dbs[2] = {Db.get(), other.get()};
    std::mt19937 rnd(20261218);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    auto ids = [&](const QString& sql) {
        std::vector<int> v;
        Commit();
        ExecSQLValues(Q(), sql);
        for (; !Q().Eof(); Q().Next())
            v.push_back(Q().Fields(0).AsInteger());
        Q().Close();
        return v;
    };
    for (int i = 0; i < 4; ++i)
        SavedInvoice("1", QByteArray::number(100 * (1 + pick(30))).constData());
    int refused = 0, saved = 0;
    // A receipt kept open by the other attachment: posted and not committed while the steps run.
    std::unique_ptr<TdmARPayment> pending;
    for (int step = 0; step < 60; ++step) {
        TIBDatabase* db = dbs[pick(2)];
        const std::vector<int> receipts = ids(QStringLiteral("select PaymentID from ARPmt order by 1"));
        const int action = pick(6);
        try {
            if (action == 0) {
                SavedInvoice("1", QByteArray::number(100 * (1 + pick(30))).constData(), Customer, nullptr, db);
            } else if (action == 1 || action == 2) {
                auto r = Receipt(-1, Customer, db);
                const auto open = r->OpenInvoices();
                for (int k = 0, n = open.empty() ? 0 : 1 + pick(2); k < n; ++k) {
                    const TAROpenInvoice& inv = open[size_t(pick(int(open.size())))];
                    const Currency max = r->GetMaxPayable(inv.ARInvoiceID);
                    if (max.Raw() <= 0)
                        continue;
                    r->SetInvoicePayment(inv.ARInvoiceID, pick(2) ? max : Currency::FromRaw(max.Raw() / 2 / 100 * 100));
                    if (pick(3) == 0)
                        r->SetInvoicePPh23(inv.ARInvoiceID, PPh23);
                }
                if (pick(3) == 0)
                    r->SetOrderPayment(Order, Currency(10 * (1 + pick(20))));
                if (pick(3) == 0)
                    r->SetApplyFromCredit(true);
                r->SetChequeAmountToTotal();
                if (pick(4) == 0)
                    r->SetChequeAmount(r->Header().ChequeAmount + Currency(50));
                if (action == 2 && !pending) {
                    r->SavePayment();
                    pending = std::move(r);
                } else {
                    r->SaveAndCommit();
                    ++saved;
                }
            } else if (action == 3 && pending) {
                if (pick(2))
                    pending->SaveAndCommit();
                else
                    pending->Cancel();
                pending.reset();
            } else if (action == 4 && !receipts.empty()) {
                auto r = Receipt(receipts[size_t(pick(int(receipts.size())))], Customer, db);
                if (!r->Allocations().empty()) {
                    const int invoice = r->Allocations().front().ARInvoiceID;
                    r->SetInvoicePayment(invoice, Currency::FromRaw(r->GetMaxPayable(invoice).Raw() / 3 / 100 * 100));
                }
                r->SetChequeAmountToTotal();
                r->SaveAndCommit();
            } else if (action == 5 && !receipts.empty()) {
                auto r = Receipt(receipts[size_t(pick(int(receipts.size())))], Customer, db);
                r->DeletePayment();
            }
        } catch (const Exception& e) {
            // Only what another attachment holds, or a down payment in use, may stop a step.
            ++refused;
            const QString m = e.Message();
            const bool expected = m == MSG_CANNOT_LOCKED.Text() || m.startsWith(ReceiptText::DP_IN_USE.Text().left(10)) ||
                                  m.contains(QStringLiteral("SO-700")) || m == MSG_PI_PAYMENT_EXCEEDS_DUE.Text() ||
                                  m.startsWith(MSG_PI_INVOICE_BEING_EDITED.Text().left(10)) ||
                                  m == MSG_TRANSACTIONHASCAHANGED.Text() ||
                                  m.startsWith(MSG_PI_PPH23_EXISTS.Text().left(10)) ||
                                  m.startsWith(ReceiptText::CREDIT_IN_USE.Text().left(10)) ||
                                  m == ReceiptText::OVERPAY_LESS_THAN_USED.Text();
            EXPECT_TRUE(expected) << "step " << step << " action " << action << ": " << m.toStdString();
        }
    }
    if (pending)
        pending->SaveAndCommit();
    pending.reset();
    other.reset();
    EXPECT_GE(saved, 8);
    EXPECT_LT(refused, 30);
    ExpectBooksBalance();
}


// A new receipt whose save is rolled back, or which is given up after an uncommitted save, never
// stores its number: the next receipt is proposed that same number, so no number is skipped.
// Two clerks who were both proposed one number never store it twice.
TEST_F(ReceiptTest, ARolledBackReceiptLeavesNoGapAndTwoClerksNeverShareANumber)
{
    const int a = SavedInvoice("1", "1000"), b = SavedInvoice("1", "1000");
    auto r = Receipt();
    r->SetBankAccount(QString(Accounts::Cash));
    const QString number = r->Header().SequenceNo;
    ASSERT_FALSE(number.isEmpty());
    r->SetInvoicePayment(a, C("100"));
    r->SetChequeAmountToTotal();
    r->OnBeforeCommit = [] { throw Exception(QStringLiteral("connection lost")); };
    EXPECT_EQ(MessageOf([&] { r->SaveAndCommit(); }), QStringLiteral("connection lost"));
    r.reset();
    EXPECT_EQ(Receipt()->Header().SequenceNo, number);
    // Saved, not committed, then given up.
    auto c = Receipt();
    c->SetBankAccount(QString(Accounts::Cash));
    c->SetInvoicePayment(a, C("100"));
    c->SetChequeAmountToTotal();
    ASSERT_TRUE(c->SavePayment());
    c->Cancel();
    EXPECT_EQ(c->Header().SequenceNo, number);
    c.reset();
    EXPECT_EQ(Receipt()->Header().SequenceNo, number);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 0);

    // Two clerks, both proposed the same number, into the same bank.
    auto other = testsupport::OpenCompany(Company.Path());
    auto x = Receipt();
    auto y = Receipt(-1, Customer, other.get());
    ASSERT_EQ(x->Header().SequenceNo, y->Header().SequenceNo);
    x->SetBankAccount(QString(Accounts::Cash));
    y->SetBankAccount(QString(Accounts::Cash));
    x->SetInvoicePayment(a, C("100"));
    x->SetChequeAmountToTotal();
    y->SetInvoicePayment(b, C("100"));
    y->SetChequeAmountToTotal();
    ASSERT_TRUE(x->SavePayment()); // posted, not committed
    // The second takes the next free number at once, the first's being held.
    EXPECT_EQ(MessageOf([&] { y->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_NE(y->Header().SequenceNo, number);
    x->SaveAndCommit();
    EXPECT_EQ(x->Header().SequenceNo, number);
    y.reset();
    other.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct SequenceNo) from ARPmt")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt where SequenceNo = '%1'").arg(number)), 1);
    ExpectBooksBalance();
}

// Two clerks saving receipts into a bank account with its own number series at the same time,
// both proposed its next number: while the first's save holds the series the second is told to
// save again and stores nothing; saved again it takes the next number, each number used once.
TEST_F(ReceiptTest, TwoClerksSavingIntoABankWithItsOwnSeriesNeverShareANumber)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, NEXTINVOICENO) values "
                              "('1105', 'Bank Mandiri', 7, 1, 'BM-0100')"));
    const int a = SavedInvoice("1", "1000"), b = SavedInvoice("1", "1000");
    auto other = testsupport::OpenCompany(Company.Path());
    auto x = Receipt();
    auto y = Receipt(-1, Customer, other.get());
    x->SetBankAccount(QStringLiteral("1105"));
    y->SetBankAccount(QStringLiteral("1105"));
    ASSERT_EQ(x->EnteredSequenceNo, QStringLiteral("BM-0100"));
    ASSERT_EQ(y->EnteredSequenceNo, QStringLiteral("BM-0100"));
    x->SetInvoicePayment(a, C("100"));
    x->SetChequeAmountToTotal();
    y->SetInvoicePayment(b, C("100"));
    y->SetChequeAmountToTotal();
    ASSERT_TRUE(x->SavePayment()); // posted, not committed
    // The account's series is held by the first: the second is told to save again and stores
    // nothing meanwhile.
    const QString held = MessageOf([&] { y->SaveAndCommit(); });
    EXPECT_NE(held, QStringLiteral("<no error>"));
    EXPECT_TRUE(y->IsNewReceipt());
    EXPECT_EQ(MessageOf([&] { x->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(x->Header().SequenceNo, QStringLiteral("BM-0100"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 1);
    // Saved again, it takes the account's next number.
    EXPECT_EQ(MessageOf([&] { y->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(y->Header().SequenceNo, QStringLiteral("BM-0101"));
    y.reset();
    other.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt where BankAccount = '1105'")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct SequenceNo) from ARPmt")), 2);
    auto z = Receipt();
    z->SetBankAccount(QStringLiteral("1105"));
    EXPECT_EQ(z->EnteredSequenceNo, QStringLiteral("BM-0102"));
    z.reset();
    ExpectBooksBalance();
}

// The owing recalculation, run over many invoices at once (more than one batch, with unknown
// invoices between them), stores for each invoice what a plain sum of its own receipts, returns
// and cash taken with it gives, for rupiah and dollar invoices alike.
TEST_F(ReceiptTest, OwingRecalculatedInBatchesEqualsAPlainSumPerInvoice)
{
    std::mt19937 rnd(48);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    std::vector<int> invoices, dollars;
    for (int i = 0; i < 64; ++i) {
        const bool dollar = i % 3 == 0;
        const QByteArray price = QByteArray::number(dollar ? 10 + pick(90) : 100 * (1 + pick(30)));
        const int id = dollar ? SavedInvoice("1", price.constData(), DollarCustomer, "15000") : SavedInvoice("1", price.constData());
        invoices.push_back(id);
        if (dollar)
            dollars.push_back(id);
    }
    // Receipts on a third of them, fiscal ones on some dollar invoices' tax part.
    for (int i = 0; i < 20; ++i) {
        const int id = invoices[size_t(pick(int(invoices.size())))];
        const bool dollar = std::count(dollars.begin(), dollars.end(), id) > 0;
        auto r = Receipt(-1, dollar ? DollarCustomer : Customer);
        r->SetChequeDate(EncodeDate(2026, 3, 9 + pick(10)));
        r->SetBankAccount(QString(Accounts::Cash));
        if (dollar && pick(2))
            r->SetFiscalPayment(true);
        const Currency max = r->GetMaxPayable(id);
        if (max.Raw() <= 0)
            continue;
        r->SetInvoicePayment(id, Currency::FromRaw(max.Raw() / 2 / 10000 * 10000));
        if (!dollar && pick(2))
            r->SetInvoiceDiscounts(id, {{QString(Accounts::SalesDiscount), C("10")}});
        if (!dollar && pick(3) == 0)
            r->SetInvoicePPh23(id, PPh23);
        r->SetChequeAmountToTotal();
        r->SaveAndCommit();
    }
    // Returns, and cash taken with the invoice, written as those documents leave them.
    for (int i = 0; i < 12; ++i) {
        const int id = invoices[size_t(pick(int(invoices.size())))];
        Exec(QStringLiteral("insert into ARRefund (ARRefundID, InvoiceNo, ARInvoiceID, InvoiceAmount, Tax1Amount, Rate, "
                            "RateType) values (%1, 'R%1', %2, %3, %4, %5, 0)")
                 .arg(9000 + i)
                 .arg(id)
                 .arg(11 + pick(20))
                 .arg(1)
                 .arg(std::count(dollars.begin(), dollars.end(), id) ? 15000 : 1));
    }
    for (int i = 0; i < 6; ++i) {
        const int id = invoices[size_t(pick(int(invoices.size())))];
        if (std::count(dollars.begin(), dollars.end(), id))
            continue;
        Exec(QStringLiteral("update ARInv set Payment = %1, RoundedTax1DP = %2, DepositTo = '1101', ChequeDate = '2026-03-%3' "
                            "where ARInvoiceID = %4")
                 .arg(5 + pick(50))
                 .arg(pick(3))
                 .arg(10 + pick(15))
                 .arg(id));
    }
    Commit();
    // Every kind of document is there to be summed.
    ASSERT_GT(Rows(QStringLiteral("select count(*) from ARPmt where FiscalPmt = 1")), 0);
    ASSERT_GT(Rows(QStringLiteral("select count(*) from ARPmt where coalesce(FiscalPmt, 0) = 0")), 0);
    ASSERT_GT(Rows(QStringLiteral("select count(*) from ARInvPmt where DiscTakenAmount <> 0")), 0);
    ASSERT_GT(Rows(QStringLiteral("select count(*) from ARRefund")), 0);
    ASSERT_GT(Rows(QStringLiteral("select count(*) from ARInv where coalesce(Payment, 0) <> 0")), 0);
    // Recalculated all at once (with unknown invoices among them), then exactly one batch, then
    // one invoice; each time the stored owing is wiped first, so that only the recalculation can
    // put it back.
    for (const size_t count : {invoices.size(), size_t(50), size_t(1)}) {
        SCOPED_TRACE(count);
        Exec(QStringLiteral("update ARInv set Owing = -1, OwingDC = -1, PaidAmount = -1, MaxChequeDate = null"));
        Commit();
        {
            TRecalculateOwing owing(Tr.get(), Db.get());
            for (size_t i = 0; i < count; ++i) {
                owing.AddInvoice(invoices[i]);
                if (i % 17 == 0 && count > 50)
                    owing.AddInvoice(900000 + int(i));
            }
            owing.Execute();
        }
        Commit();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where PaidAmount = -1")), int(invoices.size() - count));
        for (int id : std::vector<int>(invoices.begin(), invoices.begin() + long(count))) {
            const bool dollar = std::count(dollars.begin(), dollars.end(), id) > 0;
            auto one = [&](const QString& sql) { return Amount(sql.arg(id)); };
            const Currency beforeTax = one(QStringLiteral("select coalesce(sum(InvoiceBeforeTax), 0) from GetInvoiceTaxAmount_AR(%1)"));
            const Currency baseTax = one(QStringLiteral("select coalesce(sum(BaseTaxAmount), 0) from GetInvoiceTaxAmount_AR(%1)"));
            auto receipts = [&](const char* column, bool fiscal) {
                return Amount(QStringLiteral("select coalesce(sum(d.%2), 0) from ARInvPmt d join ARPmt m on m.PaymentID = d.PaymentID "
                                          "where d.ARInvoiceID = %1 and coalesce(m.FiscalPmt, 0) = %3")
                               .arg(QString::number(id), QString::fromLatin1(column), fiscal ? QStringLiteral("1") : QStringLiteral("0")));
            };
            const Currency paid = receipts("PaymentAmount", false), disc = receipts("DiscTakenAmount", false),
                           pph = receipts("PPh23Amount", false), taxPaid = receipts("PaymentAmount", true),
                           taxDisc = receipts("DiscTakenAmount", true);
            Currency returned, returnedTax;
            for (int refund = 9000; refund < 9012; ++refund) {
                if (RowCount(QStringLiteral("select count(*) from ARRefund where ARRefundID = %1 and ARInvoiceID = %2").arg(refund).arg(id)) == 0)
                    continue;
                returned += Amount(QStringLiteral("select InvoiceBeforeTax from GetInvoiceTaxAmount_SR(%1)").arg(refund));
                returnedTax += Amount(QStringLiteral("select BaseTaxAmount from GetInvoiceTaxAmount_SR(%1)").arg(refund));
            }
            const Currency cash = one(QStringLiteral("select coalesce(Payment, 0) from ARInv where ARInvoiceID = %1"));
            const Currency cashTax = one(QStringLiteral("select coalesce(RoundedTax1DP, 0) + coalesce(RoundedTax2DP, 0) from ARInv "
                                                        "where ARInvoiceID = %1"));
            SCOPED_TRACE(id);
            EXPECT_EQ(one(QStringLiteral("select InvAmtBeforeTax from ARInv where ARInvoiceID = %1")), beforeTax);
            EXPECT_EQ(one(QStringLiteral("select BaseTaxInvAmt from ARInv where ARInvoiceID = %1")), baseTax);
            EXPECT_EQ(one(QStringLiteral("select PaidAmount from ARInv where ARInvoiceID = %1")), paid);
            EXPECT_EQ(one(QStringLiteral("select DiscPayment from ARInv where ARInvoiceID = %1")), disc);
            EXPECT_EQ(one(QStringLiteral("select PPh23Amount from ARInv where ARInvoiceID = %1")), pph);
            EXPECT_EQ(one(QStringLiteral("select TaxPaidAmount from ARInv where ARInvoiceID = %1")), taxPaid);
            EXPECT_EQ(one(QStringLiteral("select TaxDiscPayment from ARInv where ARInvoiceID = %1")), taxDisc);
            EXPECT_EQ(one(QStringLiteral("select ReturnNoTax from ARInv where ARInvoiceID = %1")), returned);
            if (dollar) {
                EXPECT_EQ(one(QStringLiteral("select Owing from ARInv where ARInvoiceID = %1")), beforeTax - paid - disc - pph - returned);
                EXPECT_EQ(one(QStringLiteral("select OwingDC from ARInv where ARInvoiceID = %1")),
                          baseTax - taxPaid - taxDisc - returnedTax);
            } else {
                EXPECT_EQ(one(QStringLiteral("select Owing from ARInv where ARInvoiceID = %1")),
                          beforeTax + baseTax - paid - disc - pph - taxPaid - taxDisc - returned - returnedTax - cash - cashTax);
                EXPECT_EQ(one(QStringLiteral("select OwingDC from ARInv where ARInvoiceID = %1")), Currency());
            }
            // The latest receipt of the invoice's customer, or the cash taken with it when later.
            const Currency latest = one(QStringLiteral(
                "select coalesce(datediff(day from date '2026-01-01' to maxvalue(coalesce((select max(m.ChequeDate) from ARPmt m "
                "join ARInvPmt d on d.PaymentID = m.PaymentID where d.ARInvoiceID = a.ARInvoiceID and m.BillToID = "
                "a.CustomerID), date '2000-01-01'), iif(coalesce(a.Payment, 0) <> 0, a.ChequeDate, date '2000-01-01'))), 0) "
                "from ARInv a where a.ARInvoiceID = %1"));
            const Currency stored =
                one(QStringLiteral("select coalesce(datediff(day from date '2026-01-01' to coalesce(MaxChequeDate, date "
                                   "'2000-01-01')), 0) from ARInv where ARInvoiceID = %1"));
            EXPECT_EQ(stored, latest);
        }
    }
}


// What a clerk types into the header is checked: numbers may not hold the rejected character,
// the form number may not be left empty, a rate may not be zero; nothing refused is stored.
TEST_F(ReceiptTest, TypedNumbersAndRatesAreCheckedBeforeAnythingIsStored)
{
    const int invoice = SavedInvoice("1", "1000");
    auto r = Receipt();
    r->TogglePayment(invoice);
    r->SetChequeAmountToTotal();
    const QString rejected = MessageOf([] { CheckRejectedChars(QStringLiteral("'"), Str_Number.Text()); });
    ASSERT_NE(rejected, QStringLiteral("<no error>"));
    EXPECT_EQ(MessageOf([&] { r->SetChequeNo(QStringLiteral("BG'01")); }), rejected);
    EXPECT_TRUE(r->Header().ChequeNo.isEmpty());
    const QString formNo = MessageOf([] { CheckRejectedChars(QStringLiteral("'"), STR_FORMNO.Text()); });
    const struct {
        const char* typed;
        QString message;
    } refused[] = {
        {"CR'01", formNo},
        {"", Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_FORMNO.Text()})},
        {"   ", Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_FORMNO.Text()})},
        {"CR-0123456789012345678901234567", MessageOf([] { CheckNumberLength(QString(31, QLatin1Char('9'))); })},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.typed);
        r->EnteredSequenceNo = QString::fromLatin1(c.typed);
        EXPECT_EQ(MessageOf([&] { r->SaveAndCommit(); }), c.message);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 0);
        EXPECT_EQ(Owing(invoice), C("1100"));
    }
    EXPECT_EQ(MessageOf([&] { r->SetRate(Currency()); }), ERR_RATE_ZERO.Text());
    r->EnteredSequenceNo = QStringLiteral("CR-01");
    r->SetChequeNo(QStringLiteral("BG-01"));
    r->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt where SequenceNo = 'CR-01' and ChequeNo = 'BG-01'")), 1);
    EXPECT_EQ(Owing(invoice), Currency());
}


// A voided receipt keeps in its description what it paid: each invoice's number and amount in
// the customer's currency, the amount with thousands grouped and no trailing zeros.
TEST_F(ReceiptTest, AVoidedReceiptWritesWhatItPaidWithItsAmountsFormatted)
{
    const int big = SavedInvoice("2", "1000"), small = SavedInvoice("1", "50"); // 2,200 and 55
    auto r = Receipt();
    r->SetInvoicePayment(big, C("1234.5"));
    r->TogglePayment(small);
    r->SetOrderPayment(Order, C("300"));
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    auto v = Receipt(r->Header().PaymentID);
    v->SetVoid(true);
    const QString currency = SelectText(Q(), QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = 1"));
    const QString number = [&](int id) {
        return SelectText(Q(), QStringLiteral("select INVOICENO from ARInv where ARInvoiceID = %1").arg(id));
    }(small);
    const QString bigNumber = SelectText(Q(), QStringLiteral("select INVOICENO from ARInv where ARInvoiceID = %1").arg(big));
    const TFormatSettings& f = FormatSettings();
    const QString expected = QStringLiteral(",Paid Invoice No.\"") + number + QStringLiteral("\"=") + currency +
                             QStringLiteral(" 55,\"") + bigNumber + QStringLiteral("\"=") + currency + QStringLiteral(" 1") +
                             f.ThousandSeparator + QStringLiteral("234") + f.DecimalSeparator + QStringLiteral("5") +
                             QStringLiteral(",Payment PO No.\"SO-700\"=") + currency + QStringLiteral(" 300,Cheque Amount=") +
                             currency + QStringLiteral(" 1") + f.ThousandSeparator + QStringLiteral("589") +
                             f.DecimalSeparator + QStringLiteral("5");
    EXPECT_TRUE(v->Header().Description.endsWith(expected)) << v->Header().Description.toStdString();
    EXPECT_EQ(v->Header().ChequeAmount, Currency());
    v->SaveAndCommit();
    EXPECT_EQ(Owing(big), C("2200"));
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 700")), Currency());
    // A receipt without a cheque states a cheque of 0 in the customer's currency.
    auto empty = Receipt();
    empty->TogglePayment(small);
    empty->SetChequeAmountToTotal();
    empty->SaveAndCommit();
    auto w = Receipt(empty->Header().PaymentID);
    w->SetChequeAmount(Currency());
    w->SetVoid(true);
    EXPECT_TRUE(w->Header().Description.endsWith(QStringLiteral("55,Cheque Amount=") + currency + QStringLiteral(" 0")))
        << w->Header().Description.toStdString();
    w->Cancel();

    // A receipt paying credit back asks before it is voided, though it pays no invoice.
    const int paid = SavedInvoice("1", "1000"); // 1,100
    auto over = Receipt();
    over->TogglePayment(paid);
    over->SetChequeAmount(C("1300"));
    over->SaveAndCommit();
    auto back = Receipt();
    back->SetApplyFromCredit(true);
    back->SetReturnCredit(true);
    back->SaveAndCommit();
    auto asked = Receipt(back->Header().PaymentID);
    ASSERT_TRUE(asked->Header().ReturnCredit);
    QStringList questions;
    asked->OnConfirmVoid = [&](const QString& text) {
        questions << text;
        return false;
    };
    EXPECT_THROW(asked->SetVoid(true), EAbort) << "stopped silently";
    EXPECT_EQ(questions, QStringList{Format(DocumentText::CONFIRM_VOID.Text(), {STR_CUSTOMER.Text()})});
    EXPECT_FALSE(asked->Header().Void);
    asked->Cancel();
}


// The bank account is one the bank list offers: a cash or bank account, not suspended, with no
// accounts filed under it. One that stops being so before the save is refused at the save.
TEST_F(ReceiptTest, OnlyABankAccountTheListOffersReceivesTheMoney)
{
    const int invoice = SavedInvoice("1", "1000");
    auto r = Receipt();
    const auto notFound = [](const char* account) {
        return Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_BANK.Text() + QStringLiteral("'%1'").arg(QLatin1String(account))});
    };
    for (const char* account : {Accounts::CashAndBank, Accounts::SuspendedCash, Accounts::Receivable, "9999"}) {
        SCOPED_TRACE(account);
        EXPECT_EQ(MessageOf([&] { r->SetBankAccount(QString::fromLatin1(account)); }), notFound(account));
        EXPECT_NE(r->Header().BankAccount, QString::fromLatin1(account));
    }
    r->SetBankAccount(QString(Accounts::Cash));
    r->TogglePayment(invoice);
    r->SetChequeAmountToTotal();
    // Another account is filed under the chosen one meanwhile.
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT) values "
                        "('1101.1', 'Petty cash', 7, 1, '1101')"));
    Commit();
    EXPECT_EQ(MessageOf([&] { r->SaveAndCommit(); }), Format(MSG_PI_NO_LONGER_EXISTS.Text(), {STR_BANK.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 0);
    EXPECT_EQ(Balance(Accounts::Cash), Currency());
    r->SetBankAccount(QStringLiteral("1101.1"));
    r->SaveAndCommit();
    EXPECT_EQ(Balance("1101.1"), C("1100"));
    EXPECT_EQ(Owing(invoice), Currency());
    ExpectBooksBalance();
}


// Credit above what the invoices take needs no cheque, in the customer's currency or another:
// the amount needed stays at 0, and the receipt uses only as much credit as it settles.
TEST_F(ReceiptTest, CreditAboveTheAllocationsNeedsNoChequeInAnyCurrency)
{
    const int first = SavedInvoice("1", "1000"); // 1,100
    auto a = Receipt();
    a->TogglePayment(first);
    a->SetChequeAmount(C("1300"));
    a->SaveAndCommit();
    const int later = SavedInvoice("1", "50"); // 55
    for (const char* bank : {Accounts::Cash, Accounts::DollarBank, "1103"}) {
        SCOPED_TRACE(bank);
        auto c = Receipt();
        c->SetBankAccount(QString::fromLatin1(bank));
        c->TogglePayment(later);
        c->SetApplyFromCredit(true);
        EXPECT_EQ(c->AvailableCredit(), C("200"));
        EXPECT_EQ(c->ChequeAmountNeeded(), Currency());
        c->SetChequeAmountToTotal();
        EXPECT_EQ(c->Header().ChequeAmount, Currency());
        EXPECT_EQ(c->OverPay(), Currency());
        c->Cancel();
    }
    auto c = Receipt();
    c->SetBankAccount(QString(Accounts::DollarBank));
    c->TogglePayment(later);
    c->SetApplyFromCredit(true);
    c->SetChequeAmountToTotal();
    c->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select AMOUNT from ARPmt_UseCredit")), C("55"));
    EXPECT_EQ(Read(QStringLiteral("select OVERPAYUSED from ARPmt where PAYMENTID = %1").arg(a->Header().PaymentID)), C("55"));
    EXPECT_EQ(JournalAmount(c->Header().GLHistID, Accounts::DollarBank), Currency());
    EXPECT_EQ(Owing(later), Currency());
    ExpectBooksBalance();
}


// A rupiah customer paying 1,100 into the dollar account at 15,123.4567: the cheque that covers
// it is 1,100 / 15,123.4567 rounded up to 0.0728 dollar (1,100.9876 rupiah). That cheque
// overpays nothing; what its rounding gives beyond the invoice is a difference of the rates.
// A cent more is an overpayment kept for the customer.
TEST_F(ReceiptTest, TheChequeThatCoversTheAllocationsOverpaysNothingInAnyCurrency)
{
    const int invoice = SavedInvoice("1", "1000"); // 1,100
    auto r = Receipt();
    r->SetBankAccount(QString(Accounts::DollarBank));
    r->SetRate(C("15123.4567"));
    r->TogglePayment(invoice);
    r->SetChequeAmountToTotal();
    EXPECT_EQ(r->Header().ChequeAmount, C("0.0728"));
    EXPECT_EQ(r->OverPay(), Currency());
    r->SetChequeAmount(C("0.0729"));
    EXPECT_GT(r->OverPay(), Currency());
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select OVERPAY from ARPmt")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPmt where AROVERPAY is not null and AROVERPAY <> ''")), Currency());
    EXPECT_EQ(JournalAmount(r->Header().GLHistID, Accounts::DollarBank), C("1100.9876"));
    EXPECT_EQ(Owing(invoice), Currency());
    auto later = Receipt();
    EXPECT_EQ(later->AvailableCredit(), Currency());
    later->Cancel();
    ExpectBooksBalance();
}

// What a save refuses before anything is stored, each with its message: no bank account, no
// customer, nothing paid, no payment date, no cheque date.
TEST_F(ReceiptTest, TheSaveNamesTheFieldThatIsMissing)
{
    const int invoice = SavedInvoice("1", "1000");
    const auto field = [](const TResString& caption) { return Format(MSG_ERROR_UPDATEDATA_1.Text(), {caption.Text()}); };
    const struct {
        const char* Case;
        std::function<void(TdmARPayment&)> Change;
        QString Message;
    } cases[] = {
        {"no bank", [](TdmARPayment& r) { r.SetBankAccount(QString()); }, field(STR_BANK)},
        {"nothing paid", [&](TdmARPayment& r) { r.TogglePayment(invoice); }, Format(MSG_ERROR_EMPTY.Text(), {STR_INVOICE.Text()})},
        {"no payment date", [](TdmARPayment& r) { r.SetPaymentDate(TDateTime()); }, field(STR_PAYMENTDATE)},
        {"no cheque date", [](TdmARPayment& r) { r.SetChequeDate(TDateTime()); }, field(STR_CHEQUEDATE)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        auto r = Receipt();
        r->TogglePayment(invoice);
        c.Change(*r);
        r->SetChequeAmountToTotal();
        EXPECT_EQ(MessageOf([&] { r->SaveAndCommit(); }), c.Message);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 0);
        r->Cancel();
    }
    auto none = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
    none->OpenData();
    none->SetBankAccount(QString(Accounts::Cash));
    EXPECT_EQ(MessageOf([&] { none->SaveAndCommit(); }), field(STR_CUSTOMER));
    EXPECT_EQ(Owing(invoice), C("1100"));
}

// A change to a stored receipt whose commit the server refuses stays as the clerk entered it:
// saved again, the change is stored whole, not the receipt as it was before.
TEST_F(ReceiptTest, AChangeWhoseCommitFailedIsStoredAsEnteredWhenSavedAgain)
{
    const int invoice = SavedInvoice("1", "1000"); // 1,100
    auto r = Receipt();
    r->SetInvoicePayment(invoice, C("600"));
    r->SetChequeAmount(C("1100"));
    r->SaveAndCommit();
    EXPECT_EQ(Owing(invoice), C("500"));
    auto e = Receipt(r->Header().PaymentID);
    e->SetInvoicePayment(invoice, C("1000"));
    e->SetDescription(QStringLiteral("settled"));
    e->OnBeforeCommit = [] { throw Exception(QStringLiteral("connection lost")); };
    EXPECT_EQ(MessageOf([&] { e->SaveAndCommit(); }), QStringLiteral("connection lost"));
    EXPECT_EQ(Owing(invoice), C("500"));
    ASSERT_EQ(e->Allocations().size(), 1u);
    EXPECT_EQ(e->Allocations().front().PaymentAmount, C("1000"));
    e->OnBeforeCommit = nullptr;
    EXPECT_EQ(MessageOf([&] { e->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(Owing(invoice), C("100"));
    EXPECT_EQ(Read(QStringLiteral("select PAYMENTAMOUNT from ARInvPmt")), C("1000"));
    EXPECT_EQ(Read(QStringLiteral("select OVERPAY from ARPmt")), C("100"));
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select DESCRIPTION from ARPmt")), QStringLiteral("settled"));
    ExpectBooksBalance();
}


// Two clerks who both apply the customer's one earlier overpayment never use it twice: while the
// first one's receipt is posted and not committed the second is refused; afterwards the second
// finds the credit used up.
TEST_F(ReceiptTest, TwoClerksNeverUseOneOverpaymentTwice)
{
    const int first = SavedInvoice("1", "1000"); // 1,100
    auto p = Receipt();
    p->TogglePayment(first);
    p->SetChequeAmount(C("1300"));
    p->SaveAndCommit();
    const int x = SavedInvoice("1", "100"), y = SavedInvoice("1", "100"); // 110 each
    auto other = testsupport::OpenCompany(Company.Path());
    auto a = Receipt();
    auto b = Receipt(-1, Customer, other.get());
    a->TogglePayment(x);
    a->SetApplyFromCredit(true);
    a->SetChequeAmountToTotal();
    b->TogglePayment(y);
    b->SetApplyFromCredit(true);
    b->SetChequeAmountToTotal();
    EXPECT_EQ(b->Header().ChequeAmount, Currency());
    ASSERT_TRUE(a->SavePayment()); // posted, not committed
    const QString refused = MessageOf([&] { b->SaveAndCommit(); });
    EXPECT_EQ(refused, MSG_CANNOT_LOCKED.Text());
    a->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select OVERPAYUSED from ARPmt where PAYMENTID = %1").arg(p->Header().PaymentID)), C("110"));
    // The second clerk now finds what is left of the credit.
    b->Cancel();
    b->SetCustomerID(Customer);
    b->SetChequeDate(March9);
    b->SetPaymentDate(March9);
    b->TogglePayment(y);
    b->SetApplyFromCredit(true);
    EXPECT_EQ(b->AvailableCredit(), C("90"));
    b->SetChequeAmountToTotal();
    EXPECT_EQ(b->Header().ChequeAmount, C("20"));
    b->SaveAndCommit();
    b.reset();
    other.reset();
    EXPECT_EQ(Read(QStringLiteral("select OVERPAYUSED from ARPmt where PAYMENTID = %1").arg(p->Header().PaymentID)), C("200"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt where OVERPAYUSED > OVERPAY")), 0);
    ExpectBooksBalance();
}


// A dollar invoice paid with a discount and PPh 23 at a rate above the invoice's: the discount
// at the receipt's rate, the withholding at its fiscal rate, the receivable at the invoice's,
// the difference realized, the journal balanced and nothing left owing in dollars.
TEST_F(ReceiptTest, AForeignReceiptWithDiscountAndPPh23Balances)
{
    const int invoice = SavedInvoice("1", "100", DollarCustomer, "15000"); // 100 dollars, the tax apart
    auto r = Receipt(-1, DollarCustomer);
    r->SetRate(C("15200"));
    r->TogglePayment(invoice);
    r->SetInvoiceDiscounts(invoice, {{QString(Accounts::SalesDiscount), C("5")}});
    r->SetInvoicePPh23(invoice, PPh23);
    const TARInvoicePayment a = r->Allocations().front();
    EXPECT_EQ(a.PPh23Amount, C("2"));
    EXPECT_EQ(a.PaymentAmount, C("93"));
    r->SetChequeAmountToTotal();
    EXPECT_EQ(r->Header().ChequeAmount, C("93"));
    r->SaveAndCommit();
    const int gl = r->Header().GLHistID;
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarReceivable, true), C("-100"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarReceivable), C("-1500000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarBank), C("1413600"));
    EXPECT_EQ(JournalAmount(gl, Accounts::SalesDiscount), C("76000"));
    EXPECT_EQ(Owing(invoice), Currency());
}

// An order whose down payment an older version kept on the order itself (its DP, the journal
// and the account it went into) becomes a receipt: the order row, the bank and the amount come
// from the order, the journal is posted under the order's journal key, and the order's totals
// stay as they were, since they count that down payment already. Converted once, the order is
// offered no more, and a later change of the receipt moves the order's totals as any receipt's.
TEST_F(ReceiptTest, AnOlderVersionsOrderDownPaymentIsConvertedIntoAReceipt)
{
    Exec(QStringLiteral("insert into SO (SOID, SONO, SODATE, CUSTOMERID, INVAMOUNT, RATE, RATETYPE, TAX1AMOUNT, TAX2AMOUNT, "
                        "TAXINCLUSIVE, CASHDISCOUNT, FREIGHT, DP, DPUSED, DPACCOUNT, GLHIST, DEPOSITTO) values (710, "
                        "'SO-710', '2026-03-02', 10, 3000, 1, 0, 0, 0, 0, 0, 0, 800, 0, '2301', 9710, '1101')"));
    Commit();
    auto r = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
    r->OpenData();
    // SO-700 took no down payment: only SO-710 waits for its conversion.
    const std::vector<TAROpenOrder> waiting = r->OrdersToConvert(Customer);
    ASSERT_EQ(waiting.size(), 1u);
    EXPECT_EQ(waiting[0].SONo, QStringLiteral("SO-710"));
    r->OpenPending(-4, 710, Customer);
    EXPECT_TRUE(r->IsConversion());
    EXPECT_EQ(r->Header().ChequeAmount, C("800"));
    EXPECT_EQ(r->Header().BankAccount, QString(Accounts::Cash));
    EXPECT_EQ(r->Header().GLHistID, 9710);
    EXPECT_EQ(r->Header().ChequeDate, EncodeDate(2026, 3, 2));
    ASSERT_EQ(r->OrderPayments().size(), 1u);
    EXPECT_EQ(r->OrderPayments()[0].PaymentAmount, C("800"));
    ASSERT_EQ(r->OpenOrders().size(), 1u) << "a conversion offers the orders waiting for theirs";
    r->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 710")), C("800"));
    EXPECT_EQ(Read(QStringLiteral("select PAYMENTAMOUNT from ARSOPMT where SOID = 710")), C("800"));
    EXPECT_EQ(JournalAmount(9710, Accounts::Cash), C("800"));
    EXPECT_EQ(JournalAmount(9710, Accounts::SalesAdvance), C("-800"));
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_TRUE(r->OrdersToConvert(Customer).empty());
    auto again = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
    again->OpenData();
    EXPECT_EQ(MessageOf([&] { again->OpenPending(-4, 710, Customer); }), MSG_DATAHASDELETE.Text());
    again.reset();
    auto edit = Receipt(r->Header().PaymentID);
    edit->SetOrderPayment(710, C("600"));
    edit->SetChequeAmountToTotal();
    edit->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 710")), C("600"));
    EXPECT_EQ(JournalAmount(9710, Accounts::SalesAdvance), C("-600"));
}

// A receipt window's new receipt takes the customer of the last receipt saved when the
// workstation remembers it: asked no rate and counted as no typed work. A module without a
// window, or a workstation that does not remember, starts without a customer.
TEST_F(ReceiptTest, ANewReceiptOfAWindowTakesTheLastCustomerWhenTheWorkstationRemembers)
{
    const int invoice = SavedInvoice("1", "100", DollarCustomer, "15000");
    auto paid = Receipt(-1, DollarCustomer);
    paid->TogglePayment(invoice);
    paid->SetChequeAmountToTotal();
    paid->SaveAndCommit();
    TRegIniFile settings(QStringLiteral("Software\\NVR\\KestrovaVer5"));
    settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Remember_Customer"), true);
    const auto opened = [&](bool window) {
        auto dm = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
        dm->RememberCustomer = window;
        QStringList asked;
        dm->OnSetExRate = [&](const QString& currency) { asked << currency; };
        dm->OpenData();
        EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char(',')).toStdString();
        EXPECT_FALSE(dm->IsModified());
        return dm->Header().CustomerID;
    };
    EXPECT_EQ(opened(true), DollarCustomer);
    EXPECT_EQ(opened(false), 0);
    settings.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Remember_Customer"), false);
    EXPECT_EQ(opened(true), 0);
}

// The rate question: a customer in a foreign currency asks for its currency's rate; a
// home-currency customer paying into a foreign account for the account's; an order's own
// receipt, dated and rated as the order, asks nothing.
TEST_F(ReceiptTest, TheClerkIsAskedTheRateOfTheCurrencyTheReceiptTakes)
{
    auto dm = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
    QStringList asked;
    dm->OnSetExRate = [&](const QString& currency) { asked << currency; };
    dm->OpenData();
    dm->SetCustomerID(DollarCustomer);
    EXPECT_EQ(asked, QStringList{QStringLiteral("USD")});
    dm->OpenPayment(-1);
    asked.clear();
    dm->SetCustomerID(Customer);
    EXPECT_TRUE(asked.isEmpty());
    dm->SetBankAccount(QString(Accounts::DollarBank));
    EXPECT_EQ(asked, QStringList{QStringLiteral("USD")});
    EXPECT_EQ(dm->Header().Rate, C("15000"));
    // Into the same currency again: nothing more to ask.
    dm->SetBankAccount(QString(Accounts::DollarBank));
    EXPECT_EQ(asked.size(), 1);
    Exec(QStringLiteral("insert into SO (SOID, SONO, SODATE, CUSTOMERID, INVAMOUNT, RATE, RATETYPE, TAX1AMOUNT, TAX2AMOUNT, "
                        "TAXINCLUSIVE, CASHDISCOUNT, FREIGHT, DP, DPUSED, DPACCOUNT) values (720, 'SO-720', '2026-03-03', 11, "
                        "100, 15100, 0, 0, 0, 0, 0, 0, 0, 0, '2302')"));
    Commit();
    asked.clear();
    dm->OpenPending(-3, 720, DollarCustomer);
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(dm->Header().Rate, C("15100"));
}

// An order row's down-payment account: the accounts of the down-payment kind in the customer's
// currency and the order's own are offered; once another receipt holds a row of the order the
// account stays; an account cleared while the row has an amount is refused; an order the
// receipt does not pay takes the account in the receipt's work and gives it back when the
// receipt is given up.
// An order that an invoice took whole has nothing left to receive: a new receipt no longer
// offers it, and a receipt that received a down payment on it, opened again, lists its row with
// nothing left to take; an order still open offers its amount less what was received on it.
TEST_F(ReceiptTest, AnOrderWhollyInvoicedOffersNoRemainder)
{
    Exec(QStringLiteral("insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, TAXCODES, "
                        "QTYSHIPPED, CLOSED) values (700, 0, 'S', 5, 'PCS', 1, 1000, '', 0, 0)"));
    Commit();
    using OrderRows = std::vector<std::pair<int, Currency>>;
    const auto offered = [this](int paymentID = -1) {
        auto r = Receipt(paymentID);
        OrderRows rows;
        for (const TAROpenOrder& o : r->OpenOrders())
            if (o.SOID == Order)
                rows.push_back({o.SOID, o.Owing});
        return rows;
    };
    EXPECT_EQ(offered(), (OrderRows{{Order, C("5000")}}));
    auto dp = Receipt();
    dp->SetOrderPayment(Order, C("500"));
    dp->SetChequeAmountToTotal();
    dp->SaveAndCommit();
    EXPECT_EQ(offered(), (OrderRows{{Order, C("4500")}}));

    auto inv = std::make_unique<TdmARInvoice>(nullptr, false, Clerk, nullptr, Db.get());
    inv->ConnectDatabase();
    inv->OpenInvoice(-1);
    inv->SetCustomerID(Customer);
    inv->SetInvoiceDate(March5);
    inv->CopySalesOrder(Order);
    inv->SaveAndCommit();
    inv.reset();
    EXPECT_EQ(Rows(QStringLiteral("select PROCEED from SO where SOID = 700")), 1);
    // nothing left to receive; the order stays offered for the 500 of its down payment still to
    // be settled
    EXPECT_EQ(offered(), (OrderRows{{Order, Currency()}}));
    EXPECT_EQ(offered(dp->Header().PaymentID), (OrderRows{{Order, Currency()}}));
}

TEST_F(ReceiptTest, AnOrderRowsDownPaymentAccountIsCheckedAgainstOtherReceipts)
{
    auto dm = Receipt();
    std::vector<QString> offered;
    for (const auto& [account, name] : dm->DPAccounts(Order))
        offered.push_back(account);
    EXPECT_NE(std::find(offered.begin(), offered.end(), QString(Accounts::Payable)), offered.end());
    EXPECT_NE(std::find(offered.begin(), offered.end(), QString(Accounts::SalesAdvance)),
              offered.end()) << "the order's own";
    EXPECT_EQ(std::find(offered.begin(), offered.end(), QString(Accounts::DollarPayable)),
              offered.end()) << "another currency";
    // Given to an order the receipt does not pay: written in the receipt's work only.
    dm->SetOrderDPAccount(Order, QString(Accounts::Payable));
    Commit();
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select DPACCOUNT from SO where SOID = 700")),
              QString(Accounts::SalesAdvance))
        << "not committed";
    Q().Close();
    dm->Cancel();
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select DPACCOUNT from SO where SOID = 700")),
              QString(Accounts::SalesAdvance));
    Q().Close();
    dm.reset();
    auto first = Receipt();
    first->SetOrderPayment(Order, C("100"));
    EXPECT_EQ(MessageOf([&] { first->SetOrderDPAccount(Order, QString()); }), ERR_DPACCOUNT_EMPTY.Text());
    first->SetOrderDPAccount(Order, QString(Accounts::Payable)); // no other receipt yet
    first->SetChequeAmountToTotal();
    first->SaveAndCommit();
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select DPACCOUNT from SO where SOID = 700")), QString(Accounts::Payable));
    Q().Close();
    auto second = Receipt();
    EXPECT_EQ(MessageOf([&] { second->SetOrderDPAccount(Order, QString(Accounts::SalesAdvance)); }),
              ReceiptText::DP_ACCOUNT_IN_USE.Text());
    EXPECT_EQ(MessageOf([&] { second->SetOrderPayment(Order, C("50"), QString(Accounts::SalesAdvance)); }),
              ReceiptText::DP_ACCOUNT_IN_USE.Text());
    EXPECT_TRUE(second->OrderPayments().empty());
    second->SetOrderPayment(Order, C("50"));
    EXPECT_EQ(second->OrderPayments().front().DPAccount, QString(Accounts::Payable));
    // An account that does not exist, or one other accounts are filed under, is refused in the
    // words of an entry that may be given again.
    const QString parent = SelectText(Q(), QStringLiteral("select first 1 PARENTACCOUNT from GLACCNT where PARENTACCOUNT is not "
                                                          "null and PARENTACCOUNT <> '' order by GLACCOUNT"));
    Q().Close();
    ASSERT_FALSE(parent.isEmpty());
    const struct {
        QString Account;
        const TResString& Message;
    } refused[] = {{QStringLiteral("9999"), MSG_ERROR_KEY_VIOLATE_5}, {parent, MSG_ERROR_KEY_VIOLATE_7}};
    for (const auto& r : refused) {
        SCOPED_TRACE(r.Account.toStdString());
        EXPECT_EQ(MessageOf([&] { second->SetOrderDPAccount(Order, r.Account); }),
                  Format(r.Message.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + r.Account + QLatin1Char('\'')}));
        EXPECT_EQ(second->OrderPayments().front().DPAccount, QString(Accounts::Payable));
    }
    second->Cancel();
    // An order deleted by another user once the receipt listed it.
    Exec(QStringLiteral("insert into SO (SOID, SONO, SODATE, CUSTOMERID, INVAMOUNT, RATE, RATETYPE, TAX1AMOUNT, TAX2AMOUNT, "
                        "TAXINCLUSIVE, CASHDISCOUNT, FREIGHT, DP, DPUSED, DPACCOUNT) values (730, 'SO-730', '2026-03-04', 10, "
                        "900, 1, 0, 0, 0, 0, 0, 0, 0, 0, '2301')"));
    Commit();
    auto third = Receipt();
    const std::vector<TAROpenOrder> listed = third->OpenOrders();
    ASSERT_TRUE(std::any_of(listed.begin(), listed.end(), [](const TAROpenOrder& o) { return o.SOID == 730; }));
    Exec(QStringLiteral("delete from SO where SOID = 730"));
    Commit();
    EXPECT_EQ(MessageOf([&] { third->SetOrderPayment(730, C("100")); }), QStringLiteral("This record had been deleted by another user!"));
    EXPECT_TRUE(third->OrderPayments().empty());
}

// Auto Apply spreads the amount to distribute, the credit used included, and gives an invoice
// this receipt had paid its stored payment back rather than all it owes. An empty new receipt
// left for the previous one is given up, not saved.
TEST_F(ReceiptTest, AutoApplyDistributesTheCreditAndGivesBackStoredPayments)
{
    const int one = SavedInvoice("1", "1000"), two = SavedInvoice("2", "1000"); // 1,100 and 2,200
    auto over = Receipt();
    over->TogglePayment(one);
    over->SetChequeAmount(C("1300")); // 200 beyond the invoice
    over->SaveAndCommit();
    auto credit = Receipt();
    credit->SetApplyFromCredit(true);
    EXPECT_EQ(credit->AmountToDistribute(), C("200"));
    credit->AutoApply();
    ASSERT_EQ(credit->Allocations().size(), 1u);
    EXPECT_EQ(credit->Allocations()[0].ARInvoiceID, two);
    EXPECT_EQ(credit->Allocations()[0].PaymentAmount, C("200"));
    credit->SaveAndCommit();
    EXPECT_EQ(Owing(two), C("2000"));
    auto part = Receipt();
    part->SetInvoicePayment(two, C("500"));
    part->SetChequeAmount(C("2000"));
    part->SaveAndCommit();
    auto edit = Receipt(part->Header().PaymentID);
    edit->ClearAllocations();
    edit->AutoApply();
    ASSERT_EQ(edit->Allocations().size(), 1u);
    EXPECT_EQ(edit->Allocations()[0].PaymentAmount, C("500")) << "the stored payment, not the 2,000 it could take";
    edit->Cancel();
    const Currency receipts = Read(QStringLiteral("select count(*) from ARPMT"));
    auto empty = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
    empty->OpenData();
    empty->SetChequeNo(QStringLiteral("CHQ-9"));
    empty->PriorPayment();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), receipts);
    EXPECT_EQ(empty->Header().PaymentID, part->Header().PaymentID) << "the last receipt opened";
    ExpectBooksBalance();
}

// The kind of income and the fiscal rate of a withholding are kept with the invoice row; a
// fiscal rate of 0 is refused. A dollar invoice's withholding goes to the ledger at its fiscal
// rate, and the certificate's row reads the kind.
TEST_F(ReceiptTest, AWithholdingKeepsItsKindOfIncomeAndFiscalRate)
{
    const int invoice = SavedInvoice("1", "100", DollarCustomer, "15000");
    auto r = Receipt(-1, DollarCustomer);
    r->SetRate(C("15200"));
    r->TogglePayment(invoice);
    r->SetInvoicePPh23(invoice, PPh23, QStringLiteral("BP-9"));
    EXPECT_EQ(MessageOf([&] { r->SetInvoicePPh23Info(invoice, 6, Currency()); }),
              Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_FISCALRATE.Text()}));
    r->SetInvoicePPh23Info(invoice, 6, C("14000"));
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select PPH23TYPE from ARINVPMT")), C("6"));
    EXPECT_EQ(Read(QStringLiteral("select PPH23FISCALRATE from ARINVPMT")), C("14000"));
    EXPECT_EQ(JournalAmount(r->Header().GLHistID, Accounts::PPh23Prepaid), C("28000"));
    EXPECT_TRUE(UnbalancedJournals().empty());
    auto again = Receipt(r->Header().PaymentID);
    ASSERT_EQ(again->Allocations().size(), 1u);
    EXPECT_EQ(again->Allocations()[0].PPh23Type, 6);
    EXPECT_EQ(again->Allocations()[0].FiscalRate, C("14000"));
}

// The receipt list follows other users: a receipt saved through another attachment makes it
// read itself again.
TEST_F(ReceiptTest, TheListReadsItselfAgainWhenAnotherUserSavesAReceipt)
{
    const int invoice = SavedInvoice("1", "1000");
    TdmARPayments list(nullptr, Db.get(), Clerk);
    list.PaymentDateFilter = false;
    int refreshed = 0;
    list.OnRefreshed = [&] {
        ++refreshed;
        list.RefreshList();
    };
    list.ConnectDatabase();
    EXPECT_TRUE(list.Rows().empty());
    QTest::qWait(200); // the event's first answer
    auto other = testsupport::OpenCompany(Company.Path());
    auto r = Receipt(-1, Customer, other.get());
    r->TogglePayment(invoice);
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    r.reset();
    EXPECT_TRUE(QTest::qWaitFor([&] { return refreshed > 0; }, 5000));
    EXPECT_EQ(list.Rows().size(), 1u);
}

// The owing of an invoice whose figures are what its documents give is not written again: an
// invoice another user holds is left alone by a recalculation that changes nothing of it; one
// whose stored figures differ from its documents is written, and meets the other user's hold.
TEST_F(ReceiptTest, OwingLeftAsItStandsIsNotWrittenAgain)
{
    const int invoice = SavedInvoice("1", "1000");
    auto other = testsupport::OpenCompany(Company.Path());
    const auto held = [&](const std::function<void(TIBTransaction&)>& work) {
        TIBTransaction hold;
        hold.SetDefaultDatabase(other.get());
        SetReadCommitted(hold);
        hold.StartTransaction();
        TIBSQL h;
        h.SetDatabase(other.get());
        h.SetTransaction(&hold);
        ExecSQLValues(h, QStringLiteral("select OWING from ARINV where ARINVOICEID = ? with lock"), {invoice});
        h.Close();
        TIBTransaction mine;
        mine.SetDefaultDatabase(Db.get());
        SetReadCommitted(mine);
        mine.StartTransaction();
        work(mine);
        if (mine.InTransaction())
            mine.Rollback();
        hold.Rollback();
    };
    held([&](TIBTransaction& mine) {
        TRecalculateOwing owing(&mine, Db.get());
        owing.AddInvoice(invoice);
        EXPECT_NO_THROW(owing.Execute());
    });
    Exec(QStringLiteral("update ARINV set OWING = 1 where ARINVOICEID = %1").arg(invoice));
    Commit();
    held([&](TIBTransaction& mine) {
        TRecalculateOwing owing(&mine, Db.get());
        owing.AddInvoice(invoice);
        EXPECT_ANY_THROW(owing.Execute()) << "the stale owing is written, and the hold refuses it";
    });
    TRecalculateOwing owing(Tr.get(), Db.get());
    owing.AddInvoice(invoice);
    owing.Execute();
    Commit();
    EXPECT_EQ(Owing(invoice), C("1100"));
}

} // namespace

namespace {

// The procedures and the database's own rules that receipts stand on, each against what the
// receipt module itself reads: the banks a customer may pay into, what an invoice owes, the
// invoices a receipt lists with its own rows joined in, an order's down payments, the default
// accounts; what later receipts use of an overpayment kept by the database, and an order's
// down payments never above its amount.
TEST_F(ReceiptTest, TheSchemasProceduresGiveWhatTheReceiptReads)
{
    const int first = SavedInvoice("1", "1000");  // 1,100
    const int second = SavedInvoice("2", "1000"); // 2,200
    // Banks: a rupiah customer may pay into any leaf cash or bank account, a dollar customer only
    // into rupiah and dollar ones; suspended ones are listed and marked.
    const auto banks = [&](int customer) {
        QStringList list;
        Commit();
        ExecSQLValues(Q(), QStringLiteral("select GLACCOUNT, SUSPENDED from QUERYBANK(?)"), {customer});
        for (; !Q().Eof(); Q().Next())
            list << Q().Fields(0).AsString() + (Q().Fields(1).AsInteger() ? QStringLiteral("*") : QString());
        Q().Close();
        list.sort();
        return list;
    };
    EXPECT_EQ(banks(Customer), (QStringList{Accounts::Cash, Accounts::DollarBank, "1103", "1199*"}));
    EXPECT_EQ(banks(DollarCustomer), (QStringList{Accounts::Cash, Accounts::DollarBank, "1199*"}));
    auto dollar = Receipt(-1, DollarCustomer);
    EXPECT_EQ(dollar->Header().BankAccount, QString(Accounts::DollarBank)) << "the first account in the customer's currency";
    EXPECT_EQ(MessageOf([&] { dollar->SetBankAccount(QStringLiteral("1103")); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_BANK.Text() + QStringLiteral("'1103'")}));
    dollar->Cancel();

    // A stored receipt paying the first invoice in part; the second open.
    auto r = Receipt();
    r->SetInvoicePayment(first, C("400"));
    r->SetInvoicePPh23(first, PPh23);
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    const int id = r->Header().PaymentID;
    Commit();
    ExecSQLValues(Q(), QStringLiteral("select BASEOWING, PRIMEOWING, OWING, OWINGDC from GET_OWING_SI(?)"), {first});
    EXPECT_EQ(Q().Fields(1).AsCurrency(), C("700"));
    EXPECT_EQ(Q().Fields(2).AsCurrency(), C("700"));
    EXPECT_EQ(Q().Fields(0).AsCurrency(), Currency());
    Q().Close();
    EXPECT_EQ(r->GetMaxPayable(second), C("2200"));
    // VIEW_ARPMT lists what the module lists, in the same order, with the receipt's row joined in.
    const auto listed = r->OpenInvoices();
    Commit();
    ExecSQLValues(Q(), QStringLiteral("select ARINVOICEIDFROMINV, ARINVOICEID, PAYMENTAMOUNT, PPH23AMOUNT, PAY, OWING, "
                                      "TAXPPH23GLACCOUNT, DEFCURR from VIEW_ARPMT(?, ?, 0, -1)"),
                  {id, Customer});
    size_t n = 0;
    for (; !Q().Eof(); Q().Next(), ++n) {
        ASSERT_LT(n, listed.size());
        EXPECT_EQ(Q().Fields(0).AsInteger(), listed[n].ARInvoiceID);
        EXPECT_EQ(Q().Fields(5).AsCurrency(), listed[n].Owing);
        EXPECT_EQ(Q().Fields(7).AsString(), QStringLiteral("IDR"));
        const bool paid = listed[n].ARInvoiceID == first;
        EXPECT_EQ(Q().Fields(1).IsNull(), !paid);
        EXPECT_EQ(Q().Fields(2).AsCurrency(), paid ? C("380") : Currency());
        EXPECT_EQ(Q().Fields(3).AsCurrency(), paid ? C("20") : Currency());
        EXPECT_EQ(Q().Fields(4).AsString(), paid ? QStringLiteral("1") : QStringLiteral(" "));
        EXPECT_EQ(Q().Fields(6).AsString(), paid ? QString(Accounts::PPh23Prepaid) : QString());
    }
    Q().Close();
    EXPECT_EQ(n, listed.size());
    EXPECT_EQ(n, 2u);

    // The default accounts of the currencies.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GET_CURRENCY_DEFAULT_ACC('USD') where AR = '1202' and REALIZE = "
                                  "'7101'")),
              1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GET_AR_DEFAULT_CURRENCY where AR = '1201'")), 1);

    // An order's down payments: what receipts received and used of it.
    auto dp = Receipt();
    dp->SetOrderPayment(Order, C("900"));
    dp->SetChequeAmountToTotal();
    dp->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GET_SODP(700) where DP = 900 and DPUSED = 0")), 1);
    // More than the order's amount is refused at the save, nothing of it stored.
    auto over = Receipt();
    over->SetOrderPayment(Order, C("4100.01"));
    over->SetChequeAmountToTotal();
    EXPECT_EQ(MessageOf([&] { over->SaveAndCommit(); }), Format(ReceiptText::DP_OVER_ORDER.Text(), {ReceiptText::SALES_ORDER.Text()}));
    over->Cancel();
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 700")), C("900"));
    // The database refuses it too, whoever writes it.
    const auto refused = [&](const QString& sql) {
        EXPECT_ANY_THROW(Exec(sql)) << sql.toStdString();
        FQ->Close();
        Tr->Rollback();
        Tr->StartTransaction();
    };
    refused(QStringLiteral("update SO set DP = 5000.01 where SOID = 700"));
    refused(QStringLiteral("update SO set DPUSED = 900.01 where SOID = 700"));

    // What later receipts use of an overpayment is kept on the earlier receipt by the database,
    // and the earlier one's overpayment never falls below it.
    auto rich = Receipt();
    rich->TogglePayment(second);
    rich->SetChequeAmount(C("2500"));
    rich->SaveAndCommit();
    const int third = SavedInvoice("1", "100"); // 110
    auto use = Receipt();
    use->TogglePayment(third);
    use->SetApplyFromCredit(true);
    use->SaveAndCommit();
    const int richID = rich->Header().PaymentID;
    EXPECT_EQ(Read(QStringLiteral("select OVERPAYUSED from ARPMT where PAYMENTID = %1").arg(richID)), C("110"));
    refused(QStringLiteral("update ARPMT set OVERPAY = 100 where PAYMENTID = %1").arg(richID));
    auto lower = Receipt(richID);
    lower->SetChequeAmount(C("2250"));
    EXPECT_EQ(MessageOf([&] { lower->SaveAndCommit(); }), ReceiptText::OVERPAY_LESS_THAN_USED.Text());
    lower->Cancel();
    auto gone = Receipt(use->Header().PaymentID);
    gone->DeletePayment();
    EXPECT_EQ(Read(QStringLiteral("select coalesce(OVERPAYUSED, 0) from ARPMT where PAYMENTID = %1").arg(richID)), Currency());
    ExpectBooksBalance();
}

// The module opens what it was given at creation or by SetPaymentID, once; after every open the
// window is told to hide the department and the project.
TEST_F(ReceiptTest, OpenDataOpensTheReceiptGivenAndTheWindowHidesDepartmentAndProject)
{
    const int invoice = SavedInvoice("1", "1000");
    auto r = Receipt();
    r->TogglePayment(invoice);
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    const int id = r->Header().PaymentID;
    const int receipts = Rows(QStringLiteral("select count(*) from ARPMT"));
    auto dm = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
    dm->SetIsRegisterEvent(false);
    std::vector<std::pair<char, bool>> shown;
    dm->OnShowDept = [&](bool s) { shown.push_back({'D', s}); };
    dm->OnShowProject = [&](bool s) { shown.push_back({'P', s}); };
    dm->SetPaymentID(id);
    dm->OpenData();
    EXPECT_FALSE(dm->IsNewReceipt());
    EXPECT_EQ(dm->Header().PaymentID, id);
    EXPECT_EQ(dm->RelationID(), QString::number(id));
    EXPECT_EQ(dm->Allocations().size(), 1u);
    const std::vector<std::pair<char, bool>> hidden{{'D', false}, {'P', false}};
    EXPECT_EQ(shown, hidden);
    dm->OpenPayment(-1);
    EXPECT_EQ(shown.size(), 4u);
    dm->Cancel();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPMT")), receipts) << "nothing inserted";
}

// With departments in use and the warning on, a save asks about the department the receipt does
// not name: "no" stops the save with nothing stored, "yes" with the box ticked saves and switches
// the warning off for this workstation.
TEST_F(ReceiptTest, TheDepartmentWarningOfASaveMayStopIt)
{
    const int invoice = SavedInvoice("1", "1000");
    testsupport::ScopedDepartmentWarning warning;
    auto r = Receipt();
    r->TogglePayment(invoice);
    r->SetChequeAmountToTotal();
    r->OnMessageConfirmWithCheckBox = warning.Confirm();
    r->OnSetFocusComponent = warning.Focus();
    EXPECT_THROW(r->SaveAndCommit(), EAbort) << "a silent stop";
    ASSERT_EQ(warning.Asked.size(), 1);
    EXPECT_EQ(warning.Asked[0], STR_MESSAGEWARNINGDEPTNOTFILLED.Text());
    EXPECT_EQ(warning.Focused, QStringList{QStringLiteral("lcDept")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPMT")), 0);
    EXPECT_TRUE(r->IsNewReceipt());
    warning.Answer = 6;
    warning.Tick = true;
    r->SaveAndCommit();
    EXPECT_EQ(warning.Asked.size(), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPMT")), 1);
    EXPECT_FALSE(GetWarnDepartmentNotFilled());
    EXPECT_EQ(Owing(invoice), Currency());
}

// A receipt another user changed is read again at the first change: the window's module tells
// the user and stops the change, a module without a window is refused with the message; the
// module's own save is no change of another user. A look-up another user changes lets go of a
// value no longer offered while the receipt is being changed.
TEST_F(ReceiptTest, AnotherUsersChangesAreFollowedThroughTheirEvents)
{
    const int invoice = SavedInvoice("1", "1000");
    testsupport::ScriptedDialogs Dialogs;
    auto mine = Receipt();
    mine->InformRefreshToUser = true;
    mine->TogglePayment(invoice);
    mine->SetChequeAmountToTotal();
    mine->SaveAndCommit();
    const int id = mine->Header().PaymentID;
    QTest::qWait(300);
    // Its own save changed nothing another user did.
    mine->SetDescription(QStringLiteral("own"));
    mine->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where DESCRIPTION = 'own'")), C("1"));

    auto other = testsupport::OpenCompany(Company.Path());
    QTest::qWait(300); // the events' first answer
    auto theirs = Receipt(id, Customer, other.get());
    theirs->SetDescription(QStringLiteral("theirs"));
    theirs->SaveAndCommit();
    theirs.reset();
    ASSERT_TRUE(testsupport::WaitFor([&] { return mine->ChangedByAnotherUser(); }));
    Dialogs.Answer(mrOk);
    EXPECT_THROW(mine->SetChequeNo(QStringLiteral("C-1")), EAbort) << "stopped silently";
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(mine->Header().Description, QStringLiteral("theirs")) << "read again";
    EXPECT_FALSE(mine->ChangedByAnotherUser());
    mine->SetChequeNo(QStringLiteral("C-1"));
    mine->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where CHEQUENO = 'C-1' and DESCRIPTION = 'theirs'")), C("1"));

    // A module without a window is refused with the message.
    auto plain = Receipt(id);
    auto again = Receipt(id, Customer, other.get());
    again->SetDescription(QStringLiteral("again"));
    again->SaveAndCommit();
    again.reset();
    EXPECT_EQ(MessageOf([&] { plain->SetChequeNo(QStringLiteral("C-2")); }), MSG_TRANSACTIONHASCAHANGED.Text());
    plain->Cancel();

    // Look-ups: a template deleted while a new receipt is being made gives way to the default;
    // a bank account filed under another one is let go of.
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (9900, 'Receipt', 11)"));
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (9901, 'Spare receipt', 11)"));
    Commit();
    auto fresh = Receipt();
    const int defaultTemplate = fresh->Header().TemplateID;
    ASSERT_EQ(defaultTemplate, 9900) << "the lowest of the receipt templates";
    QStringList changed;
    fresh->OnLookupChanged = [&](const QString& table) { changed << table; };
    fresh->SetTemplateID(9901);
    fresh->SetBankAccount(QString(Accounts::DollarBank));
    QTest::qWait(500);
    changed.clear();
    {
        testsupport::CompanySession s(*other);
        ExecSQLValues(s.Q, QStringLiteral("delete from TEMPLATE where TEMPLATEID = 9901"));
        ExecSQLValues(s.Q, QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, "
                                          "PARENTACCOUNT) values ('1102.1', 'Bank USD sub', 7, 2, '1102')"));
        s.Q.Close();
        s.T.Commit();
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return changed.contains(QStringLiteral("TEMPLATE")) &&
                                                  changed.contains(QStringLiteral("GL_ACCOUNT")); }));
    EXPECT_EQ(fresh->Header().TemplateID, defaultTemplate);
    EXPECT_EQ(fresh->Header().BankAccount, QString());
    const auto banks = fresh->Banks();
    EXPECT_TRUE(std::none_of(banks.begin(), banks.end(),
                             [](const TReceiptBank& b) { return b.Account == Accounts::DollarBank; }));
    EXPECT_TRUE(std::any_of(banks.begin(), banks.end(), [](const TReceiptBank& b) { return b.Account == "1102.1"; }));
    fresh->Cancel();
}

} // namespace

namespace {
// Every row a query gives, each field as text, one line a row.
QString RowsAsText(TIBSQL& q, const QString& sql)
{
    ExecSQLValues(q, sql);
    QString text;
    for (; !q.Eof(); q.Next()) {
        for (int i = 0; i < q.FieldCount(); ++i)
            text += q.Fields(i).AsString() + QLatin1Char('|');
        text += QLatin1Char('\n');
    }
    q.Close();
    return text;
}
} // namespace

// A dollar receipt with odd decimals, a discount and PPh 23, changed to another rate and other
// amounts and then deleted: the invoice and the ledger are exactly as before the receipt.
TEST_F(ReceiptTest, AForeignReceiptChangedAtAnotherRateAndDeletedLeavesNothingBehind)
{
    const int invoice = SavedInvoice("3", "33.3333", DollarCustomer, "15123.45");
    Commit();
    const QString invoiceSql = QStringLiteral("select * from ARInv where ARInvoiceID = %1").arg(invoice);
    const QString ledgerSql = QStringLiteral(
        "select GLAccount, sum(BaseAmount), sum(PrimeAmount) from GLHist group by GLAccount having sum(BaseAmount) <> 0 "
        "or sum(PrimeAmount) <> 0 order by 1");
    const QString invoiceBefore = RowsAsText(Q(), invoiceSql), ledgerBefore = RowsAsText(Q(), ledgerSql);
    auto r = Receipt(-1, DollarCustomer);
    r->SetRate(C("15200.5"));
    r->SetInvoicePayment(invoice, C("50.1234"));
    r->SetInvoiceDiscounts(invoice, {{QString(Accounts::SalesDiscount), C("1.2345")}});
    r->SetInvoicePPh23(invoice, PPh23);
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    EXPECT_TRUE(UnbalancedJournals().empty());
    const int id = r->Header().PaymentID;
    r.reset();
    auto edit = Receipt(id);
    ASSERT_EQ(edit->Allocations().size(), 1u);
    edit->SetRate(C("14900.75"));
    edit->SetInvoicePayment(invoice, C("60.0001"));
    edit->SetInvoiceDiscounts(invoice, {{QString(Accounts::SalesDiscount), C("0.0001")}});
    edit->SetChequeAmountToTotal();
    edit->SaveAndCommit();
    EXPECT_TRUE(UnbalancedJournals().empty());
    const TARInvoicePayment a = edit->Allocations().front();
    EXPECT_EQ(Owing(invoice), C("99.9999") - a.Settled());
    edit.reset();
    auto gone = Receipt(id);
    gone->DeletePayment();
    Commit();
    EXPECT_EQ(RowsAsText(Q(), invoiceSql), invoiceBefore);
    EXPECT_EQ(RowsAsText(Q(), ledgerSql), ledgerBefore);
}

// The first clerk's receipt of part of an invoice is posted and not committed, then rolled back:
// the second clerk, refused while it was held, may then allocate the whole owing.
TEST_F(ReceiptTest, AnInvoiceHeldByAReceiptRolledBackIsFreeForTheOtherClerk)
{
    const int invoice = SavedInvoice("1", "1000"); // 1,100
    auto other = testsupport::OpenCompany(Company.Path());
    auto first = Receipt();
    first->SetInvoicePayment(invoice, C("600"));
    first->SetChequeAmountToTotal();
    ASSERT_TRUE(first->SavePayment());
    auto second = Receipt(-1, Customer, other.get());
    EXPECT_NE(MessageOf([&] { second->SetInvoicePayment(invoice, C("500")); }), QStringLiteral("<no error>"));
    first->Cancel();
    first.reset();
    second.reset();
    auto third = Receipt(-1, Customer, other.get());
    EXPECT_EQ(third->GetMaxPayable(invoice), C("1100"));
    third->SetInvoicePayment(invoice, C("1100"));
    third->SetChequeAmountToTotal();
    third->SaveAndCommit();
    third.reset();
    other.reset();
    EXPECT_EQ(Owing(invoice), Currency());
    ExpectBooksBalance();
}

// Two clerks receive payments of different invoices into the same bank account at the same
// time: the first one's receipt posted and not committed does not stop the second one's save.
TEST_F(ReceiptTest, TwoClerksReceiveIntoOneBankAtTheSameTime)
{
    const int one = SavedInvoice("1", "1000"), two = SavedInvoice("2", "1000");
    auto other = testsupport::OpenCompany(Company.Path());
    auto first = Receipt();
    first->TogglePayment(one);
    first->SetChequeAmountToTotal();
    ASSERT_TRUE(first->SavePayment());
    auto second = Receipt(-1, Customer, other.get());
    second->TogglePayment(two);
    second->SetChequeAmountToTotal();
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), QStringLiteral("<no error>"));
    first->SaveAndCommit();
    EXPECT_NE(first->Header().SequenceNo, second->Header().SequenceNo);
    first.reset();
    second.reset();
    other.reset();
    EXPECT_EQ(Owing(one), Currency());
    EXPECT_EQ(Owing(two), Currency());
    ExpectBooksBalance();
}

// A receipt whose order row another clerk holds cannot be deleted; the refusal leaves it whole,
// and once the other clerk is done it is deleted with all it paid.
TEST_F(ReceiptTest, ADeletionRefusedHalfWayLeavesTheReceiptWhole)
{
    const int invoice = SavedInvoice("1", "1000");
    auto r = Receipt();
    r->TogglePayment(invoice);
    r->SetOrderPayment(Order, C("100"));
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    const int id = r->Header().PaymentID;
    r.reset();
    Commit();
    const QString ledgerSql = QStringLiteral("select GLAccount, sum(BaseAmount) from GLHist group by GLAccount order by 1");
    const QString ledger = RowsAsText(Q(), ledgerSql);
    auto other = testsupport::OpenCompany(Company.Path());
    TIBTransaction hold(nullptr);
    hold.SetDefaultDatabase(other.get());
    hold.StartTransaction();
    TIBSQL h;
    h.SetDatabase(other.get());
    h.SetTransaction(&hold);
    ExecSQLValues(h, QStringLiteral("update SO set DP = DP where SOID = 700"));
    auto gone = Receipt(id);
    EXPECT_NE(MessageOf([&] { gone->DeletePayment(); }), QStringLiteral("<no error>"));
    gone.reset();
    Commit();
    EXPECT_EQ(Owing(invoice), Currency());
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 700")), C("100"));
    EXPECT_EQ(RowsAsText(Q(), ledgerSql), ledger);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 1);
    hold.Rollback();
    auto again = Receipt(id);
    again->DeletePayment();
    again.reset();
    h.Close();
    other.reset();
    EXPECT_EQ(Owing(invoice), C("1100"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 0);
    ExpectBooksBalance();
}

// A receipt that does not exist (deleted by another user) is refused at the open, and the module
// keeps nothing of the receipt it held before: what is typed next saves as a new receipt, whole.
TEST_F(ReceiptTest, AReceiptThatDoesNotExistIsRefusedAndNothingIsSavedInItsPlace)
{
    const int invoice = SavedInvoice("1", "1000");
    auto r = Receipt();
    EXPECT_EQ(MessageOf([&] { r->OpenPayment(987654); }), MSG_DATAHASDELETE.Text());
    const QString afterRefusal = MessageOf([&] {
        r->SetCustomerID(Customer);
        r->TogglePayment(invoice);
        r->SetChequeAmountToTotal();
        r->SaveAndCommit();
    });
    // Either refused, or stored as a receipt: never reported saved with nothing stored.
    if (afterRefusal == QStringLiteral("<no error>")) {
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 1);
        EXPECT_EQ(Owing(invoice), Currency());
    } else {
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 0);
        EXPECT_EQ(Owing(invoice), C("1100"));
    }
    r.reset();
    ExpectBooksBalance();
}

// The withholding is the rate of the invoice's amount before tax, to four decimals; a payment
// smaller than the withholding leaves no negative payment to the bank.
TEST_F(ReceiptTest, AWithholdingRoundsToFourDecimalsAndNeverMakesThePaymentNegative)
{
    const int invoice = SavedInvoice("1", "333.3333");
    auto r = Receipt();
    const Currency owing = Owing(invoice);
    r->SetInvoicePayment(invoice, owing);
    r->SetInvoicePPh23(invoice, PPh23);
    ASSERT_EQ(r->Allocations().size(), 1u);
    EXPECT_EQ(r->Allocations()[0].PPh23Amount, C("6.6667"));
    EXPECT_EQ(r->Allocations()[0].PaymentAmount, owing - C("6.6667"));
    const QString small = MessageOf([&] { r->SetInvoicePayment(invoice, C("5")); });
    EXPECT_EQ(small, MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    EXPECT_EQ(r->Allocations()[0].PaymentAmount, owing - C("6.6667"));
    EXPECT_GE(r->Allocations()[0].PaymentAmount, Currency());
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    EXPECT_EQ(r->Header().ChequeAmount, owing - C("6.6667"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINVPMT where PAYMENTAMOUNT < 0")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPMT where CHEQUEAMOUNT < 0")), 0);
    r.reset();
    ExpectBooksBalance();
}

// A receipt paying an invoice is posted and not committed while another clerk lowers the
// invoice: one of the two is refused, and the invoice never owes less than nothing.
TEST_F(ReceiptTest, AnInvoiceLoweredWhileAReceiptPaysItIsRefused)
{
    const int invoice = SavedInvoice("2", "1000"); // 2,200
    auto other = testsupport::OpenCompany(Company.Path());
    auto r = Receipt();
    r->TogglePayment(invoice);
    r->SetChequeAmountToTotal();
    ASSERT_TRUE(r->SavePayment());
    auto inv = std::make_unique<TdmARInvoice>(nullptr, false, Clerk, nullptr, other.get());
    inv->ConnectDatabase();
    const QString lowered = MessageOf([&] {
        inv->OpenInvoice(invoice);
        inv->SetLineQuantity(0, C("1"));
        inv->SaveAndCommit();
    });
    EXPECT_EQ(lowered, MSG_CANNOT_LOCKED.Text());
    inv.reset();
    EXPECT_EQ(MessageOf([&] { r->SaveAndCommit(); }), QStringLiteral("<no error>"));
    r.reset();
    other.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where OWING < 0")), 0);
    ExpectBooksBalance();
}

// A change of a stored receipt failing before its journal is posted, then given up: the receipt,
// its rows, the invoices and the ledger are as they were before the change.
TEST_F(ReceiptTest, AChangeFailingHalfWayLeavesTheStoredReceiptAsItWas)
{
    const int one = SavedInvoice("1", "1000"), two = SavedInvoice("2", "1000");
    auto r = Receipt();
    r->SetInvoicePayment(one, C("1100"));
    r->SetInvoicePPh23(one, PPh23);
    r->SetInvoiceDiscounts(one, {{QString(Accounts::SalesDiscount), C("30")}});
    r->SetOrderPayment(Order, C("250"));
    r->SetChequeAmountToTotal();
    r->SaveAndCommit();
    const int id = r->Header().PaymentID;
    r.reset();
    Commit();
    const QString state = QStringLiteral(
        "select 'I', ARInvoiceID, OWING, PPH23AMOUNT from ARInv union all select 'P', PAYMENTID, CHEQUEAMOUNT, OVERPAY from "
        "ARPmt union all select 'D', ARINVOICEID, PAYMENTAMOUNT, PPH23AMOUNT + DISCTAKENAMOUNT from ARInvPmt union all "
        "select 'S', SOID, DP, DPUSED from SO union all select 'O', SOID, PAYMENTAMOUNT, 0 from ARSOPmt union all "
        "select 'G', GLHistID, sum(BaseAmount), count(*) from GLHist group by GLHistID order by 1, 2");
    const QString before = RowsAsText(Q(), state);
    auto edit = Receipt(id);
    edit->SetInvoicePayment(one, C("500"));
    edit->SetInvoicePayment(two, C("2200"));
    edit->SetOrderPayment(Order, C("400"));
    edit->SetChequeAmountToTotal();
    edit->OnBeforePostJournal = [] { throw Exception(QStringLiteral("disk full")); };
    EXPECT_EQ(MessageOf([&] { edit->SaveAndCommit(); }), QStringLiteral("disk full"));
    edit->Cancel();
    edit.reset();
    Commit();
    EXPECT_EQ(RowsAsText(Q(), state), before);
    ExpectBooksBalance();
}

// The server refuses the commit of a new receipt, twice: nothing of it is stored, its series and
// its bank's series still propose its number, the module holds it as new with what the clerk
// entered, and the save after that stores it once, with its rows and journal, and moves both
// series on. Numbered from the series or from a bank with a series of its own alike. A stored
// receipt changed and refused the same way keeps what is stored; saved again the change is
// stored once.
TEST_F(ReceiptTest, AReceiptWhoseCommitIsRefusedIsStoredOnceWhenSavedAgain)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, NEXTINVOICENO) values "
                              "('1105', 'Bank Mandiri', 7, 1, 'BM-0100')"));
    testsupport::CreateCommitRefusal(*Db);
    const QString seriesNext = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 19");
    const QString bankNext = QStringLiteral("select NextInvoiceNo from GLAccnt where GLAccount = '1105'");
    const struct {
        const char* bank;
        bool fromBank;
    } cases[] = {{Accounts::Cash, false}, {"1105", true}};
    int stored = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bank);
        const int invoice = SavedInvoice("1", "1000"); // 1,100
        const QString seriesBefore = SelectText(Q(), seriesNext), bankBefore = SelectText(Q(), bankNext);
        auto r = Receipt();
        r->SetBankAccount(QString::fromLatin1(c.bank));
        const QString number = r->EnteredSequenceNo;
        ASSERT_EQ(number == QStringLiteral("BM-0100"), c.fromBank);
        r->SetInvoicePayment(invoice, C("600"));
        r->SetOrderPayment(Order, C("100"));
        r->SetChequeAmountToTotal();
        r->SetDescription(QStringLiteral("refused"));
        for (int refusal = 0; refusal < 2; ++refusal) {
            SCOPED_TRACE(refusal);
            testsupport::MarkCommitRefused(*Db, *r->WorkTransaction(), true);
            EXPECT_NE(MessageOf([&] { r->SaveAndCommit(); }), QStringLiteral("<no error>"));
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), stored);
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvPmt where ARInvoiceID = %1").arg(invoice)), 0);
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARSOPmt")), stored);
            EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist h where not exists (select 1 from "
                                          "ARInv a where a.GLHistID = h.GLHistID)")),
                      stored);
            EXPECT_EQ(Owing(invoice), C("1100"));
            EXPECT_EQ(SelectText(Q(), seriesNext), seriesBefore);
            EXPECT_EQ(SelectText(Q(), bankNext), bankBefore);
            EXPECT_TRUE(r->IsNewReceipt());
            EXPECT_TRUE(r->IsModified());
            ASSERT_EQ(r->Allocations().size(), 1u);
            EXPECT_EQ(r->Allocations().front().PaymentAmount, C("600"));
            EXPECT_EQ(r->EnteredSequenceNo, number);
            auto another = Receipt();
            another->SetBankAccount(QString::fromLatin1(c.bank));
            EXPECT_EQ(another->EnteredSequenceNo, number);
        }
        EXPECT_EQ(MessageOf([&] { r->SaveAndCommit(); }), QStringLiteral("<no error>"));
        ++stored;
        const int id = r->Header().PaymentID;
        EXPECT_FALSE(r->IsNewReceipt());
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), stored);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt where PaymentID = %1 and SequenceNo = '%2' and "
                                      "Description = 'refused'")
                           .arg(id)
                           .arg(number)),
                  1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvPmt where PaymentID = %1").arg(id)), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARSOPmt where PaymentID = %1").arg(id)), 1);
        EXPECT_GT(Rows(QStringLiteral("select count(*) from GLHist where GLHistID = (select GLHistID from ARPmt where "
                                      "PaymentID = %1)")
                           .arg(id)),
                  0);
        EXPECT_EQ(Rows(QStringLiteral("select count(distinct h.GLHistID) from GLHist h join ARPmt p on p.GLHistID = "
                                      "h.GLHistID")),
                  stored);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from TransHistory where TransactionID = (select TransactionID from "
                                      "ARPmt where PaymentID = %1)")
                           .arg(id)),
                  1);
        EXPECT_EQ(Owing(invoice), C("500"));
        EXPECT_EQ(SelectText(Q(), seriesNext), NextDocumentNumber(number));
        EXPECT_EQ(SelectText(Q(), bankNext), c.fromBank ? NextDocumentNumber(number) : bankBefore);
        ExpectBooksBalance();
        r.reset();

        auto change = Receipt(id);
        change->SetInvoicePayment(invoice, C("900"));
        change->SetChequeAmountToTotal();
        testsupport::MarkCommitRefused(*Db, *change->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { change->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Owing(invoice), C("500"));
        EXPECT_FALSE(change->IsNewReceipt());
        EXPECT_TRUE(change->IsModified());
        EXPECT_EQ(change->Allocations().front().PaymentAmount, C("900"));
        EXPECT_EQ(MessageOf([&] { change->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(Owing(invoice), C("200"));
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvPmt where PaymentID = %1").arg(id)), 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), stored);
        EXPECT_EQ(SelectText(Q(), seriesNext), NextDocumentNumber(number));
        ExpectBooksBalance();
    }
}

// A new receipt saved in the module's own transaction writes its series' next number, and then
// its bank's, as the last writes before the commit: another attachment sees neither until the
// receipt is committed, and within the receipt's transaction the bank's next number follows the
// series'. Saved without its commit, the number is written apart at once, as before.
TEST_F(ReceiptTest, ANewReceiptWritesItsNextNumbersJustBeforeItsCommit)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, NEXTINVOICENO) values "
                              "('1105', 'Bank Mandiri', 7, 1, 'BM-0100')"));
    const int invoice = SavedInvoice("2", "1000");
    const QString seriesNext = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 19");
    const QString bankNext = QStringLiteral("select NextInvoiceNo from GLAccnt where GLAccount = '1105'");
    const QString seriesBefore = SelectText(Q(), seriesNext);
    auto r = Receipt();
    r->SetBankAccount(QStringLiteral("1105"));
    r->SetInvoicePayment(invoice, C("100"));
    r->SetChequeAmountToTotal();
    QStringList seen;
    r->OnBeforeCommit = [&] {
        seen << testsupport::RowsOnFile(Company.Path(), seriesNext).join(QLatin1Char(','))
             << testsupport::RowsOnFile(Company.Path(), bankNext).join(QLatin1Char(','));
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(r->WorkTransaction());
        seen << SelectText(q, seriesNext) << SelectText(q, bankNext);
        q.Close();
    };
    r->SaveAndCommit();
    EXPECT_EQ(seen, (QStringList{seriesBefore, QStringLiteral("BM-0100"), QStringLiteral("BM-0101"),
                                 QStringLiteral("BM-0101")}));
    EXPECT_EQ(SelectText(Q(), seriesNext), QStringLiteral("BM-0101"));
    EXPECT_EQ(SelectText(Q(), bankNext), QStringLiteral("BM-0101"));
    r.reset();

    // Saved and left uncommitted: the series' next number is there for every clerk at once.
    auto open = Receipt();
    open->SetBankAccount(QString(Accounts::Cash));
    open->SetInvoicePayment(invoice, C("100"));
    open->SetChequeAmountToTotal();
    ASSERT_TRUE(open->SavePayment());
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), seriesNext), QStringList{NextDocumentNumber(open->Header().SequenceNo)});
    open->Cancel();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), seriesNext), QStringList{QStringLiteral("BM-0101")});
}

// Two clerks save new receipts at the same moment, each on an attachment of its own: the second
// saves while the first has written its next number and not yet committed. Each receipt is stored
// once under a number of its own and the series proposes the one after the last. A save failing
// half-way leaves the next number as it was.
TEST_F(ReceiptTest, TwoClerksSavingAtTheSameMomentTakeNumbersOfTheirOwn)
{
    const int one = SavedInvoice("1", "1000"), two = SavedInvoice("1", "1000");
    const QString seriesNext = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 19");
    auto failing = Receipt();
    failing->SetInvoicePayment(one, C("100"));
    failing->SetChequeAmountToTotal();
    const QString before = SelectText(Q(), seriesNext);
    failing->OnBeforePostJournal = [] { throw Exception(QStringLiteral("disk full")); };
    EXPECT_EQ(MessageOf([&] { failing->SaveAndCommit(); }), QStringLiteral("disk full"));
    EXPECT_EQ(SelectText(Q(), seriesNext), before);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 0);
    failing.reset();

    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto first = Receipt();
    auto second = Receipt(-1, Customer, otherDb.get());
    EXPECT_EQ(first->EnteredSequenceNo, second->EnteredSequenceNo);
    first->SetInvoicePayment(one, C("100"));
    first->SetChequeAmountToTotal();
    second->SetInvoicePayment(two, C("200"));
    second->SetChequeAmountToTotal();
    const QString secondOutcome = testsupport::SaveDuringCommit(
        *first, [&] { first->SaveAndCommit(); }, [&] { return MessageOf([&] { second->SaveAndCommit(); }); });
    EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
    const QString a = first->Header().SequenceNo, b = second->Header().SequenceNo;
    EXPECT_NE(a, b);
    first.reset();
    second.reset();
    otherDb.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 2);
    for (const QString& number : {a, b})
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt where SequenceNo = '%1'").arg(number)), 1) << number.toStdString();
    EXPECT_EQ(SelectText(Q(), seriesNext), NextDocumentNumber(std::max(a, b)));
    EXPECT_EQ(Receipt()->EnteredSequenceNo, NextDocumentNumber(std::max(a, b)));
    EXPECT_EQ(Owing(one), C("1000"));
    EXPECT_EQ(Owing(two), C("900"));
    ExpectBooksBalance();
}

// A receipt's proposed number is taken by another clerk, so its save chooses the next free one,
// and the server refuses its commit: the number the save chose is what the receipt proposes then,
// and a third clerk, offered it by the series too, takes it. Saved again, the receipt is
// renumbered to the next free number as its proposal was, not refused as if the clerk had typed
// the number; the series goes on after it. Numbered from the receipts' series and from its bank's.
TEST_F(ReceiptTest, ARefusedReceiptWhoseChosenNumberIsTakenSinceIsRenumberedWhenSavedAgain)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, NEXTINVOICENO) values "
                              "('1105', 'Bank Mandiri', 7, 1, 'BM-0100')"));
    testsupport::CreateCommitRefusal(*Db);
    const QString seriesNext = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 19");
    const QString bankNext = QStringLiteral("select NextInvoiceNo from GLAccnt where GLAccount = '1105'");
    for (const char* bank : {Accounts::Cash, "1105"}) {
        SCOPED_TRACE(bank);
        const auto make = [&] {
            const int invoice = SavedInvoice("1", "1000");
            auto r = Receipt();
            r->SetBankAccount(QString::fromLatin1(bank));
            r->SetInvoicePayment(invoice, C("100"));
            r->SetChequeAmountToTotal();
            return r;
        };
        auto r = make();
        const QString proposed = r->EnteredSequenceNo, chosen = NextDocumentNumber(proposed),
                      next = NextDocumentNumber(chosen);
        {
            auto other = make();
            ASSERT_EQ(other->EnteredSequenceNo, proposed);
            other->SaveAndCommit();
        }
        testsupport::MarkCommitRefused(*Db, *r->WorkTransaction(), true);
        EXPECT_NE(MessageOf([&] { r->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(r->EnteredSequenceNo, chosen);
        {
            auto third = make();
            EXPECT_EQ(third->EnteredSequenceNo, chosen);
            third->SaveAndCommit();
            EXPECT_EQ(third->Header().SequenceNo, chosen);
        }
        EXPECT_EQ(MessageOf([&] { r->SaveAndCommit(); }), QStringLiteral("<no error>"));
        EXPECT_EQ(r->Header().SequenceNo, next);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt where SequenceNo = '%1'").arg(next)), 1);
        EXPECT_EQ(SelectText(Q(), QString::fromLatin1(bank) == QStringLiteral("1105") ? bankNext : seriesNext),
                  NextDocumentNumber(next));
        EXPECT_EQ(make()->EnteredSequenceNo, NextDocumentNumber(next));
    }
    ExpectBooksBalance();
}

// Two clerks save new receipts into one bank numbered from its own series, at the same
// moment: the second saves while the first has written its numbers and not yet committed. Then
// the same with the first's commit refused, saved again after the second committed. Each receipt
// is stored once under a number of its own; the bank's series and the receipts' series go on
// after the last number stored.
TEST_F(ReceiptTest, TwoClerksOnOneBankSeriesTakeNumbersOfTheirOwn)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, NEXTINVOICENO) values "
                              "('1105', 'Bank Mandiri', 7, 1, 'BM-0100')"));
    const QString seriesNext = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 19");
    const QString bankNext = QStringLiteral("select NextInvoiceNo from GLAccnt where GLAccount = '1105'");
    auto otherDb = testsupport::OpenCompany(Company.Path());
    QStringList all;
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "first refused" : "first committed");
        const int one = SavedInvoice("1", "1000"), two = SavedInvoice("1", "1000");
        auto first = Receipt();
        auto second = Receipt(-1, Customer, otherDb.get());
        first->SetBankAccount(QStringLiteral("1105"));
        second->SetBankAccount(QStringLiteral("1105"));
        const QString offered = first->EnteredSequenceNo;
        EXPECT_EQ(second->EnteredSequenceNo, offered);
        first->SetInvoicePayment(one, C("100"));
        first->SetChequeAmountToTotal();
        second->SetInvoicePayment(two, C("200"));
        second->SetChequeAmountToTotal();
        QString firstOutcome;
        const QString secondOutcome = testsupport::SaveDuringCommit(
            *first, [&] { firstOutcome = MessageOf([&] { first->SaveAndCommit(); }); },
            [&] { return MessageOf([&] { second->SaveAndCommit(); }); },
            [&] {
                QThread::msleep(200);
                if (refused)
                    throw Exception(QStringLiteral("refused"));
            });
        EXPECT_EQ(firstOutcome, refused ? QStringLiteral("refused") : QStringLiteral("<no error>"));
        EXPECT_EQ(secondOutcome, QStringLiteral("<no error>"));
        if (refused)
            EXPECT_EQ(MessageOf([&] { first->SaveAndCommit(); }), QStringLiteral("<no error>"));
        const QString a = first->Header().SequenceNo, b = second->Header().SequenceNo;
        EXPECT_NE(a, b);
        all << a << b;
        first.reset();
        second.reset();
        for (const QString& number : {a, b})
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt where SequenceNo = '%1'").arg(number)), 1) << number.toStdString();
        const QString last = std::max(a, b);
        EXPECT_EQ(SelectText(Q(), bankNext), NextDocumentNumber(last));
        EXPECT_EQ(SelectText(Q(), seriesNext), NextDocumentNumber(last));
        auto next = Receipt();
        next->SetBankAccount(QStringLiteral("1105"));
        EXPECT_EQ(next->EnteredSequenceNo, NextDocumentNumber(last));
    }
    otherDb.reset();
    EXPECT_EQ(all, (QStringList{QStringLiteral("BM-0100"), QStringLiteral("BM-0101"), QStringLiteral("BM-0102"),
                                QStringLiteral("BM-0103")}));
    ExpectBooksBalance();
}

// A new receipt numbered from its bank's series whose save fails half-way, then whose
// commit is refused, then saved: stored once with its rows and one journal, both series moved on
// once past it.
TEST_F(ReceiptTest, AReceiptFailingHalfWayThenRefusedIsStoredOnce)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, NEXTINVOICENO) values "
                              "('1105', 'Bank Mandiri', 7, 1, 'BM-0100')"));
    testsupport::CreateCommitRefusal(*Db);
    const QString seriesNext = QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = 19");
    const QString bankNext = QStringLiteral("select NextInvoiceNo from GLAccnt where GLAccount = '1105'");
    const int invoice = SavedInvoice("1", "1000");
    const QString seriesBefore = SelectText(Q(), seriesNext);
    auto r = Receipt();
    r->SetBankAccount(QStringLiteral("1105"));
    const QString number = r->EnteredSequenceNo;
    ASSERT_EQ(number, QStringLiteral("BM-0100"));
    r->SetInvoicePayment(invoice, C("600"));
    r->SetChequeAmountToTotal();
    int fail = 1;
    r->OnBeforePostJournal = [&] {
        if (fail-- > 0)
            throw Exception(QStringLiteral("disk full"));
    };
    EXPECT_EQ(MessageOf([&] { r->SaveAndCommit(); }), QStringLiteral("disk full"));
    EXPECT_TRUE(r->IsNewReceipt());
    testsupport::MarkCommitRefused(*Db, *r->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { r->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_TRUE(r->IsNewReceipt());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 0);
    EXPECT_EQ(SelectText(Q(), seriesNext), seriesBefore);
    EXPECT_EQ(SelectText(Q(), bankNext), QStringLiteral("BM-0100"));
    EXPECT_EQ(MessageOf([&] { r->SaveAndCommit(); }), QStringLiteral("<no error>"));
    const int id = r->Header().PaymentID;
    r.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPmt where SequenceNo = '%1'").arg(number)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInvPmt where PaymentID = %1").arg(id)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct h.GLHistID) from GLHist h join ARPmt p on p.GLHistID = h.GLHistID")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist h where not exists (select 1 from ARInv a "
                                  "where a.GLHistID = h.GLHistID) and not exists (select 1 from ARPmt p where p.GLHistID = "
                                  "h.GLHistID)")), 0);
    EXPECT_EQ(Owing(invoice), C("500"));
    EXPECT_EQ(SelectText(Q(), seriesNext), QStringLiteral("BM-0101"));
    EXPECT_EQ(SelectText(Q(), bankNext), QStringLiteral("BM-0101"));
    ExpectBooksBalance();
}

// Clearing the bank account of a receipt brings back the customer's rate: a dollar customer's
// fiscal receipt into a rupiah account was at 1, a rupiah customer paying into a dollar account
// was at the dollar's rate; a dollar rate the clerk stated stays.
TEST_F(ReceiptTest, ClearingTheBankAccountFallsBackToTheCustomersRate)
{
    struct TCase {
        int customer;
        const char* bank;
        bool fiscal;
        const char* typedRate;
        const char* rateWithBank;
        const char* rateWithoutBank;
    };
    const TCase cases[] = {
        {DollarCustomer, Accounts::Cash, true, nullptr, "1", "15000"},
        {Customer, Accounts::DollarBank, false, nullptr, "15000", "1"},
        {DollarCustomer, Accounts::DollarBank, false, "15200", "15200", "15200"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.bank);
        auto r = Receipt(-1, c.customer);
        r->SetBankAccount(QString::fromLatin1(c.bank));
        if (c.fiscal)
            r->SetFiscalPayment(true);
        if (c.typedRate)
            r->SetRate(C(c.typedRate));
        EXPECT_EQ(r->Header().Rate, C(c.rateWithBank));
        r->SetBankAccount(QString());
        EXPECT_EQ(r->Header().BankAccount, QString());
        EXPECT_EQ(r->Header().Rate, C(c.rateWithoutBank));
    }
}

// A receipt another clerk changed after this clerk opened it is not deleted unseen: the
// window's clerk is told so and sees it as it stands now, a module without a window is refused
// with the message; the receipt stays, and the next deletion, on what is stored, goes through.
TEST_F(ReceiptTest, AReceiptChangedByAnotherClerkIsNotDeletedUnseen)
{
    const int invoice = SavedInvoice("1", "1000");
    testsupport::ScriptedDialogs Dialogs;
    auto saved = Receipt();
    saved->TogglePayment(invoice);
    saved->SetChequeAmountToTotal();
    saved->SaveAndCommit();
    const int id = saved->Header().PaymentID;
    saved.reset();
    auto other = testsupport::OpenCompany(Company.Path());
    for (const bool window : {true, false}) {
        SCOPED_TRACE(window);
        auto mine = Receipt(id);
        mine->InformRefreshToUser = window;
        const QString text = window ? QStringLiteral("theirs") : QStringLiteral("theirs again");
        auto theirs = Receipt(id, Customer, other.get());
        theirs->SetDescription(text);
        theirs->SaveAndCommit();
        theirs.reset();
        if (window) {
            Dialogs.Answer(mrOk);
            EXPECT_THROW(mine->DeletePayment(), EAbort) << "stopped silently";
            ASSERT_EQ(Dialogs.Messages().size(), 1);
            EXPECT_EQ(Dialogs.Messages()[0], MSG_TRANSACTIONHASCAHANGED.Text());
        } else {
            EXPECT_EQ(MessageOf([&] { mine->DeletePayment(); }), MSG_TRANSACTIONHASCAHANGED.Text());
        }
        EXPECT_EQ(mine->Header().Description, text) << "shown as it stands now";
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where PAYMENTID = %1").arg(id)), C("1"));
        EXPECT_EQ(Owing(invoice), Currency());
        if (!window) {
            mine->DeletePayment();
            EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where PAYMENTID = %1").arg(id)), C("0"));
            EXPECT_EQ(Owing(invoice), C("1100"));
        }
    }
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    ExpectBooksBalance();
}

// A new receipt numbered from its bank account's own series goes back to the receipts' series
// when the clerk clears the account; a number the clerk typed stays.
TEST_F(ReceiptTest, ClearingTheBankAccountTakesTheReceiptsSeriesAgain)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, NEXTINVOICENO) values "
                              "('1105', 'Bank Mandiri', 7, 1, 'BM-0100')"));
    auto r = Receipt();
    r->SetBankAccount(QString(Accounts::Cash));
    const QString general = r->EnteredSequenceNo;
    ASSERT_FALSE(r->NumberFromBankSeries());
    ASSERT_NE(general, QStringLiteral("BM-0100"));
    r->SetBankAccount(QStringLiteral("1105"));
    ASSERT_EQ(r->EnteredSequenceNo, QStringLiteral("BM-0100"));
    r->SetBankAccount(QString());
    EXPECT_EQ(r->EnteredSequenceNo, general);
    EXPECT_FALSE(r->NumberFromBankSeries());

    r->SetBankAccount(QStringLiteral("1105"));
    r->EnteredSequenceNo = QStringLiteral("MINE-1");
    r->SetBankAccount(QString());
    EXPECT_EQ(r->EnteredSequenceNo, QStringLiteral("MINE-1"));
}
