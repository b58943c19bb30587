// The posters of customer receipts, sales returns and vendor payments, given only their
// structures: each journal compared line by line with amounts worked out by hand, balanced, and
// posted as built.
#include "support/LedgerFixture.h"

#include "posting/CustomerReceiptPoster.h"
#include "posting/SalesReturnPoster.h"
#include "posting/VendorPaymentPoster.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

using namespace ledgertest;

namespace {

// These two numbers have to match the rows that SetUp inserts into GLACCNT, since the journals
// below are posted to them.
constexpr const char* PPh23Payable = "2401";
constexpr const char* PurchaseDiscount = "7301";

// Reduces built lines to the fields that Journal reads back, so that one expected list serves both
// the built and the posted journal. The order of the lines is kept and is therefore part of the
// comparison.
std::vector<GLRow> Rows(const TJurnalLineList& lines)
{
    std::vector<GLRow> rows;
    for (const TJurnalLineRec& l : lines)
        rows.push_back(GLRow{l.GLAccount, l.BaseAmount, l.PrimeAmount, l.DeptID, l.ProjectID});
    return rows;
}

class DocumentPosterTest : public LedgerTest {
protected:
    void SetUp() override
    {
        // The base setup comes first, because the inserts below need the connection and chart of
        // accounts that it prepares.
        LedgerTest::SetUp();
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1701', "
                            "'PPh 23 prepaid', 10, 1)"));
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2401', "
                            "'PPh 23 payable', 14, 1)"));
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('7301', "
                            "'Purchase discount', 21)"));
        // Committed so that the rollback in Expect after a failed posting does not take these
        // accounts away from the cases that follow.
        Commit();
    }

    // The built journal is the expected one, balances exactly, and is what the ledger holds
    // once posted (post is given the lines and the journal's number).
    void Expect(const char* name, const TJurnalLineList& lines, const std::vector<GLRow>& expected,
                const std::function<void(TJurnalLineList&, int)>& post)
    {
        // The built lines are compared before posting, so a wrong journal shows up here even when
        // posting itself succeeds. The sum must be exactly zero, with no tolerance for rounding.
        EXPECT_EQ(Rows(lines), expected) << name;
        EXPECT_EQ(SumJournalLines(lines), Currency()) << name;
        // The number is taken before posting and is used up even if posting fails. The first case
        // of a test is therefore journal 901, which the header queries after the loops rely on.
        const int id = ++FNextJournal;
        // Posting takes its lines by non-const reference, so it gets a copy and the caller's built
        // journal stays as it was compared.
        TJurnalLineList posted = lines;
        try {
            post(posted, id);
            Commit();
        } catch (const Exception& e) {
            // Records the failure without ending the test. The rollback drops a half-written
            // journal and the new transaction lets the next case run.
            ADD_FAILURE() << name << ": " << e.Message().toStdString();
            Tr->Rollback();
            Tr->StartTransaction();
        }
        EXPECT_EQ(Journal(id), expected) << name;
    }

    // GoogleTest makes a new fixture object for each test, so numbering starts again at 901 in
    // each one.
    int FNextJournal = 900;
};

// ---- customer receipts

TCustomerReceiptPosting Receipt()
{
    // A plain home-currency receipt that is complete except for its amounts. Each case fills in
    // what it is about. The department and project set here show up on the realized gain line; a
    // discount carries its own instead.
    TCustomerReceiptPosting r;
    r.PaymentNo = QStringLiteral("CR-1");
    r.ChequeDate = EncodeDate(2024, 5, 10);
    r.CustomerID = Customer;
    r.Description = QStringLiteral("Receipt");
    r.CustomerCurrencyID = Rupiah;
    r.BankCurrencyID = Rupiah;
    r.HomeCurrencyID = Rupiah;
    r.BankAccount = QString(Accounts::Cash);
    r.DeptID = Dept;
    r.ProjectID = Project;
    // The realize flag is tested first, so a realized gain goes to one account whatever the
    // currency. Otherwise the currency picks its receivable, which the overpayment and fiscal
    // cases depend on.
    r.DefaultAccount = [](int currencyID, bool realize) {
        return realize ? QString(Accounts::RealizedGainLoss) : currencyID == Dollar ? QString(Accounts::DollarReceivable) : QString(Accounts::Receivable);
    };
    r.NoDiscountAccountText = QStringLiteral("no discount account");
    return r;
}

// A dollar customer's receipt into the dollar bank at 15,500 (rate type 0).
TCustomerReceiptPosting DollarReceipt()
{
    // The currency numbers and the two foreign flags are set separately and have to agree. The
    // home currency stays rupiah. With rate type 0 the home amount is the dollars times the rate:
    // 100 at 15,500 is 1,550,000.
    TCustomerReceiptPosting r = Receipt();
    r.CustomerID = DollarCustomer;
    r.CustomerCurrencyID = Dollar;
    r.BankCurrencyID = Dollar;
    r.CustomerForeign = true;
    r.BankForeign = true;
    r.BankAccount = QString(Accounts::DollarBank);
    r.Rate = C("15500");
    return r;
}

// The settled amount is the whole sum that comes off the receivable, with discount and withheld
// tax already in it: 104,000 for a cheque of 100,000, a discount of 2,000 and PPh 23 of 2,000. The
// rate is the one the invoice was booked at, not the receipt's.
TCustomerReceiptPosting::TInvoice PaidInvoice(const char* no, const char* settled,
                                              const char* account = Accounts::Receivable,
                                              const char* rate = "1")
{
    TCustomerReceiptPosting::TInvoice i;
    i.InvoiceNo = QString::fromLatin1(no);
    i.Settled = C(settled);
    i.ARAccount = QString::fromLatin1(account);
    i.InvoiceRate = C(rate);
    i.InvoiceDate = EncodeDate(2024, 5, 2);
    return i;
}

TEST_F(DocumentPosterTest, CustomerReceiptJournalsMatchAmountsWorkedOutByHand)
{
    // The build function receives a fresh Receipt and may replace it entirely, as the dollar cases
    // do. The account left out of an initializer is an empty string, which is what BuildJournal
    // must return when nothing was overpaid.
    struct Case {
        const char* name;
        std::function<void(TCustomerReceiptPosting&)> build;
        std::vector<GLRow> expected;
        QString overPayAccount;
    };
    const std::vector<Case> cases = {
        {"home currency: discount with its department and project, PPh 23 withheld",
         [](TCustomerReceiptPosting& r) {
             // 100,000 + 2,000 + 2,000 makes the 104,000 settled. Department and project appear on
             // the discount line because the discount names them; the cash, tax and receivable
             // lines carry none although the receipt has both.
             r.ChequeAmount = C("100000");
             TCustomerReceiptPosting::TInvoice i = PaidInvoice("SI-1", "104000");
             i.Discounts = {{QString(Accounts::TermDiscount), C("2000"), Dept, Project}};
             i.PPh23Amount = C("2000");
             i.PPh23Account = QString::fromLatin1(Accounts::PPh23Prepaid);
             r.Invoices = {i};
         },
         {R(Accounts::Cash, "100000"), R(Accounts::TermDiscount, "2000", "2000", Dept, Project),
          R(Accounts::PPh23Prepaid, "2000"), R(Accounts::Receivable, "-104000")}},
        {"invoices taken by their numbers; their receivable lines merge",
         [](TCustomerReceiptPosting& r) {
             // SI-2 is listed first on purpose. The journal still starts with the discount of
             // SI-1, and the merged receivable of 101,000 + 51,000 = 152,000 stands where SI-1 put
             // it, ahead of the discount of SI-2.
             r.ChequeAmount = C("150000");
             TCustomerReceiptPosting::TInvoice second = PaidInvoice("SI-2", "51000");
             second.Discounts = {{QString(Accounts::TermDiscount), C("1000")}};
             TCustomerReceiptPosting::TInvoice first = PaidInvoice("SI-1", "101000");
             // The zero discount must leave no line. If it did, the term discount would already
             // appear before the receivable instead of after it.
             first.Discounts = {{QString(Accounts::SalesDiscount), C("1000")},
                                {QString(Accounts::TermDiscount), C("0")}};
             r.Invoices = {second, first};
         },
         {R(Accounts::Cash, "150000"), R(Accounts::SalesDiscount, "1000"), R(Accounts::Receivable, "-152000"),
          R(Accounts::TermDiscount, "1000")}},
        {"dollars received at 15,500 for an invoice booked at 15,000: the gain to the realized account",
         [](TCustomerReceiptPosting& r) {
             // The bank takes 100 x 15,500 = 1,550,000 and the receivable gives up 100 x 15,000 =
             // 1,500,000. The 50,000 between them is credited with the receipt's department and
             // project, and its prime amount is in rupiah because no dollars remain.
             r = DollarReceipt();
             r.ChequeAmount = C("100");
             r.Invoices = {PaidInvoice("SI-9", "100", Accounts::DollarReceivable, "15000")};
         },
         {R(Accounts::DollarBank, "1550000", "100"), R(Accounts::DollarReceivable, "-1500000", "-100"),
          R(Accounts::RealizedGainLoss, "-50000", "-50000", Dept, Project)}},
        {"dollars: discount at today's rate, PPh 23 at its fiscal rate of 14,800",
         [](TCustomerReceiptPosting& r) {
             // The dollars agree first: 97 + 1 + 2 = 100. Three rates then meet in one journal:
             // 15,500 for the bank and the discount, 14,800 for the tax, and 15,000 for the
             // receivable.
             r = DollarReceipt();
             r.ChequeAmount = C("97");
             TCustomerReceiptPosting::TInvoice i = PaidInvoice("SI-9", "100", Accounts::DollarReceivable, "15000");
             i.Discounts = {{QString(Accounts::DollarTermDiscount), C("1")}};
             i.PPh23Amount = C("2");
             i.PPh23Account = QString::fromLatin1(Accounts::PPh23Prepaid);
             i.FiscalRate = C("14800");
             r.Invoices = {i};
         },
         // 1,503,500 + 15,500 + 29,600 - 1,500,000 = 48,600 gained.
         {R(Accounts::DollarBank, "1503500", "97"), R(Accounts::DollarTermDiscount, "15500", "1"),
          R(Accounts::PPh23Prepaid, "29600", "2"), R(Accounts::DollarReceivable, "-1500000", "-100"),
          R(Accounts::RealizedGainLoss, "-48600", "-48600", Dept, Project)}},
        {"received beyond the invoice: owed to the customer on the currency's receivable",
         [](TCustomerReceiptPosting& r) {
             // The 20,000 left over keeps a line of its own although it falls on the same account
             // as the invoice, unlike the receivable lines of two invoices. BuildJournal also
             // returns the account that holds it.
             r.ChequeAmount = C("120000");
             r.Invoices = {PaidInvoice("SI-1", "100000")};
             r.OverPay = C("20000");
         },
         {R(Accounts::Cash, "120000"), R(Accounts::Receivable, "-100000"), R(Accounts::Receivable, "-20000")},
         QString(Accounts::Receivable)},
        {"a down payment received for a sales order",
         [](TCustomerReceiptPosting& r) {
             // An order holds an amount, its advance account and a list of earlier down payments.
             // A positive amount is money coming in and credits the advance; the list stays empty
             // because nothing is used up.
             r.ChequeAmount = C("50000");
             r.Orders = {{C("50000"), QString(Accounts::SalesAdvance), {}}};
         },
         {R(Accounts::Cash, "50000"), R(Accounts::SalesAdvance, "-50000")}},
        {"dollar down payments used at the rates they came in at, 15,000 and 15,200",
         [](TCustomerReceiptPosting& r) {
             // A negative amount uses down payments already received. They leave at their own
             // rates, 6 x 15,000 + 4 x 15,200 = 150,800, while the invoice goes at 10 x 15,000 =
             // 150,000, so 800 is gained. No cheque amount is set and no bank line appears.
             r = DollarReceipt();
             r.Invoices = {PaidInvoice("SI-9", "10", Accounts::DollarReceivable, "15000")};
             r.Orders = {{C("-10"), QString(Accounts::DollarSalesAdvance),
                          {{C("6"), C("15000")}, {C("4"), C("15200")}}}};
         },
         {R(Accounts::DollarReceivable, "-150000", "-10"), R(Accounts::DollarSalesAdvance, "150800", "10"),
          R(Accounts::RealizedGainLoss, "-800", "-800", Dept, Project)}},
        {"an earlier overpayment used and paid back out of the bank",
         [](TCustomerReceiptPosting& r) {
             // A credit used holds its account, amount and rate. With ReturnCredit set, the 30,000
             // goes out of the bank without any cheque amount, so the cash line is negative on a
             // receipt.
             r.CreditsUsed = {{QString(Accounts::Receivable), C("30000"), C("1")}};
             r.ReturnCredit = true;
         },
         {R(Accounts::Receivable, "30000"), R(Accounts::Cash, "-30000")}},
        {"a dollar customer's earlier overpayment, received at 15,000, used for a dollar invoice",
         [](TCustomerReceiptPosting& r) {
             // The credit is on the same receivable as the invoice and merges with it: 600,000 -
             // 1,500,000 = -900,000, and 40 - 100 = -60 dollars. The gain comes from the 60 new
             // dollars alone, at 500 each.
             r = DollarReceipt();
             r.ChequeAmount = C("60");
             r.CreditsUsed = {{QString(Accounts::DollarReceivable), C("40"), C("15000")}};
             r.Invoices = {PaidInvoice("SI-9", "100", Accounts::DollarReceivable, "15000")};
         },
         // The bank 930,000, the credit 600,000, the receivable 1,500,000: 30,000 gained.
         {R(Accounts::DollarBank, "930000", "60"), R(Accounts::DollarReceivable, "-900000", "-60"),
          R(Accounts::RealizedGainLoss, "-30000", "-30000", Dept, Project)}},
        {"fiscal: a dollar customer pays in rupiah onto the home currency's receivable",
         [](TCustomerReceiptPosting& r) {
             // The bank currency stays rupiah, and the amounts are already in rupiah, so the rate
             // of 15,000 must not be applied to them. The invoice names the dollar receivable, yet
             // the line goes to the home currency's.
             r.CustomerID = DollarCustomer;
             r.CustomerCurrencyID = Dollar;
             r.CustomerForeign = true;
             r.Fiscal = true;
             r.Rate = C("15000");
             r.ChequeAmount = C("165000");
             r.Invoices = {PaidInvoice("SI-9", "165000", Accounts::DollarReceivable, "15000")};
         },
         {R(Accounts::Cash, "165000"), R(Accounts::Receivable, "-165000")}},
    };
    // Each case gets its own posting, poster and line list, so nothing carries over from one
    // journal to the next except what is in the ledger.
    for (const Case& c : cases) {
        TCustomerReceiptPosting receipt = Receipt();
        c.build(receipt);
        TCustomerReceiptPoster poster;
        TJurnalLineList lines;
        EXPECT_EQ(poster.BuildJournal(Q(), receipt, lines), c.overPayAccount) << c.name;
        Expect(c.name, lines, c.expected, [&](TJurnalLineList& posted, int id) {
            // The journal and the payment share one number, taken from Expect, so that Journal can
            // find what was just posted.
            receipt.GLHistID = receipt.PaymentID = id;
            poster.Post(Q(), receipt, posted);
        });
    }
    // Journal 901 is the first case, the plain home-currency receipt. Its first line is enough to
    // check the header fields that GLRow does not hold.
    ExecSQLValues(Q(), QStringLiteral("select SOURCE, TRANSTYPE, TRANSDESCRIPTION, PERSONID from GLHIST where GLHISTID = "
                                      "901 and SEQ = 0"));
    // An ASSERT and not an EXPECT: without a row there is nothing for the field reads below to
    // return, so the test stops here.
    ASSERT_FALSE(Q().Eof());
    EXPECT_EQ(Q().Fields(0).AsString(), QStringLiteral("AR"));
    EXPECT_EQ(Q().Fields(1).AsString(), QStringLiteral("PMT"));
    EXPECT_EQ(Q().Fields(2).AsString(), QStringLiteral("Receipt"));
    EXPECT_EQ(Q().Fields(3).AsInteger(), Customer);
    Q().Close();
    // Looks at the ledger as a whole and not at one journal, as a last check that none of the
    // postings above left a journal out of balance.
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

TEST_F(DocumentPosterTest, CustomerReceiptRefusals)
{
    TCustomerReceiptPoster poster;
    TJurnalLineList lines;
    TCustomerReceiptPosting r = Receipt();
    r.ChequeAmount = C("100000");
    TCustomerReceiptPosting::TInvoice i = PaidInvoice("SI-1", "101000");
    // A discount with an amount but no account must be refused with the text supplied in the
    // posting. The amounts themselves agree, 100,000 + 1,000 = 101,000, so the empty account is
    // the one thing wrong.
    i.Discounts = {{QString(), C("1000")}};
    r.Invoices = {i};
    EXPECT_EQ(MessageOf([&] { poster.BuildJournal(Q(), r, lines); }), QStringLiteral("no discount account"));

    // Invoice and down payment add up to the cheque of 100,000, which leaves the order's empty
    // account as the only reason to refuse.
    r.Invoices = {PaidInvoice("SI-1", "50000")};
    r.Orders = {{C("50000"), QString(), {}}};
    EXPECT_EQ(MessageOf([&] { poster.BuildJournal(Q(), r, lines); }), ProjectResourceString::ERR_DPACCOUNT_EMPTY.Text());

    // The realized account is asked for only when the rates leave something.
    r = DollarReceipt();
    r.ChequeAmount = C("100");
    // The invoice rate equals the receipt rate, so both sides are 1,550,000 and nothing is left
    // over. The lookup that throws is therefore not called, and MessageOf reports that no error
    // occurred.
    r.Invoices = {PaidInvoice("SI-9", "100", Accounts::DollarReceivable, "15500")};
    r.DefaultAccount = [](int, bool) -> QString { throw Exception(QStringLiteral("no realized account")); };
    EXPECT_EQ(MessageOf([&] { poster.BuildJournal(Q(), r, lines); }), QStringLiteral("<no error>"));
    // At 15,000 a difference of 50,000 remains, the account is looked up, and the lookup's own
    // exception must come out of BuildJournal unchanged.
    r.Invoices = {PaidInvoice("SI-9", "100", Accounts::DollarReceivable, "15000")};
    EXPECT_EQ(MessageOf([&] { poster.BuildJournal(Q(), r, lines); }), QStringLiteral("no realized account"));

    // A voided receipt: one empty line on the bank.
    r.Void = true;
    // The posting still has its cheque, its invoice at another rate and the lookup that throws.
    // That no exception comes shows a void skips them, and the single line shows that the list
    // holds nothing from the earlier calls.
    poster.BuildJournal(Q(), r, lines);
    EXPECT_EQ(Rows(lines), (std::vector<GLRow>{GLRow{QString(Accounts::DollarBank), Currency(), Currency()}}));
}

// ---- vendor payments

TVendorPaymentPosting Payment()
{
    // Unlike a receipt, a payment is given no lookup for default accounts. The realized gain or
    // loss account comes from DEFACCNT, which the refusal test shows by deleting its row.
    TVendorPaymentPosting p;
    p.ChequeNo = QStringLiteral("VP-1");
    p.ChequeDate = EncodeDate(2024, 5, 10);
    p.VendorID = Vendor;
    p.Description = QStringLiteral("Payment");
    p.VendorCurrencyID = Rupiah;
    p.BankCurrencyID = Rupiah;
    p.BankAccount = QString(Accounts::Cash);
    p.DeptID = Dept;
    p.ProjectID = Project;
    p.NoDiscountAccountText = QStringLiteral("no discount account");
    return p;
}

// A dollar vendor paid from the dollar bank at 15,500 (rate type 0).
TVendorPaymentPosting DollarPayment()
{
    // As for the dollar receipt, the currencies and the foreign flags are set separately and must
    // agree. Payment at 15,500 against bills booked at 15,000 is what gives the loss in the cases
    // below.
    TVendorPaymentPosting p = Payment();
    p.VendorID = DollarVendor;
    p.VendorCurrencyID = Dollar;
    p.BankCurrencyID = Dollar;
    p.VendorForeign = true;
    p.BankForeign = true;
    p.BankAccount = QString(Accounts::DollarBank);
    p.Rate = C("15500");
    return p;
}

// The amount is what is paid for the bill, not what it settles. Discount and withheld tax are
// added on top by the poster, the reverse of PaidInvoice, where the settled amount already
// contains them.
TVendorPaymentPosting::TInvoice PaidBill(const char* paid, const char* account = Accounts::Payable,
                                         const char* rate = "1")
{
    TVendorPaymentPosting::TInvoice i;
    i.PaymentAmount = C(paid);
    i.APAccount = QString::fromLatin1(account);
    i.InvoiceRate = C(rate);
    i.InvoiceDate = EncodeDate(2024, 5, 2);
    return i;
}

TEST_F(DocumentPosterTest, VendorPaymentJournalsMatchAmountsWorkedOutByHand)
{
    struct Case {
        const char* name;
        std::function<void(TVendorPaymentPosting&)> build;
        std::vector<GLRow> expected;
    };
    const std::vector<Case> cases = {
        {"home currency: discount with its department and project, PPh 23 withheld",
         [](TVendorPaymentPosting& p) {
             // The payable is cleared by 98,000 + 1,000 + 1,000 = 100,000. Here the payable line
             // comes first and the bank line after the deductions, whereas a receipt starts with
             // the bank.
             p.ChequeAmount = C("98000");
             TVendorPaymentPosting::TInvoice i = PaidBill("98000");
             i.Discounts = {{QString::fromLatin1(PurchaseDiscount), C("1000"), Dept, Project}};
             i.PPh23Amount = C("1000");
             i.PPh23Account = QString::fromLatin1(PPh23Payable);
             p.Invoices = {i};
         },
         {R(Accounts::Payable, "100000"), R(PurchaseDiscount, "-1000", "-1000", Dept, Project),
          R(PPh23Payable, "-1000"), R(Accounts::Cash, "-98000")}},
        {"two bills on one payable: their lines merge",
         [](TVendorPaymentPosting& p) {
             p.ChequeAmount = C("75000");
             p.Invoices = {PaidBill("50000"), PaidBill("25000")};
         },
         {R(Accounts::Payable, "75000"), R(Accounts::Cash, "-75000")}},
        {"dollars paid at 15,500 for a bill booked at 15,000: the loss to the realized account",
         [](TVendorPaymentPosting& p) {
             // The debt goes off at 100 x 15,000 = 1,500,000 but costs 100 x 15,500 = 1,550,000.
             // The missing 50,000 is a debit, so the same rise in the rate that gains on a receipt
             // loses on a payment.
             p = DollarPayment();
             p.ChequeAmount = C("100");
             p.Invoices = {PaidBill("100", Accounts::DollarPayable, "15000")};
         },
         {R(Accounts::DollarPayable, "1500000", "100"), R(Accounts::DollarBank, "-1550000", "-100"),
          R(Accounts::RealizedGainLoss, "50000", "50000", Dept, Project)}},
        {"dollars: discount at the payment's rate, PPh 23 at its fiscal rate of 14,800",
         [](TVendorPaymentPosting& p) {
             // The bill is cleared for 97 + 1 + 2 = 100 dollars at its own 15,000. The discount
             // takes the payment's rate and the tax takes 2 x 14,800 = 29,600, and the difference
             // goes to the realized account after the bank line.
             p = DollarPayment();
             p.ChequeAmount = C("97");
             TVendorPaymentPosting::TInvoice i = PaidBill("97", Accounts::DollarPayable, "15000");
             i.Discounts = {{QString::fromLatin1(PurchaseDiscount), C("1")}};
             i.PPh23Amount = C("2");
             i.PPh23Account = QString::fromLatin1(PPh23Payable);
             i.FiscalRate = C("14800");
             p.Invoices = {i};
         },
         // 1,500,000 - 15,500 - 29,600 - 1,503,500 = 48,600 lost.
         {R(Accounts::DollarPayable, "1500000", "100"), R(PurchaseDiscount, "-15500", "-1"),
          R(PPh23Payable, "-29600", "-2"), R(Accounts::DollarBank, "-1503500", "-97"),
          R(Accounts::RealizedGainLoss, "48600", "48600", Dept, Project)}},
        {"a rupiah bill paid from the dollar bank: the bank's dollars at the rate",
         [](TVendorPaymentPosting& p) {
             // The cheque amount is in the vendor's rupiah, not in the bank's currency. With rate
             // type 0 the bank's dollars are found by dividing: 1,550,000 / 15,500 = 100.
             // VendorForeign stays false, and no gain or loss arises.
             p.BankCurrencyID = Dollar;
             p.BankForeign = true;
             p.BankAccount = QString(Accounts::DollarBank);
             p.Rate = C("15500");
             p.ChequeAmount = C("1550000");
             p.Invoices = {PaidBill("1550000")};
         },
         {R(Accounts::Payable, "1550000"), R(Accounts::DollarBank, "-1550000", "-100")}},
        {"the same with the bank's rate type 1: its dollars are the amount times the rate",
         [](TVendorPaymentPosting& p) {
             p.BankCurrencyID = Dollar;
             p.BankForeign = true;
             // Rate type 1 turns the conversion round: 1,000,000 x 0.0001 = 100 dollars. Dividing
             // by that rate, as for type 0, would give an absurd amount.
             p.BankRateType = 1;
             p.BankAccount = QString(Accounts::DollarBank);
             p.Rate = C("0.0001");
             p.ChequeAmount = C("1000000");
             p.Invoices = {PaidBill("1000000")};
         },
         {R(Accounts::Payable, "1000000"), R(Accounts::DollarBank, "-1000000", "-100")}},
        {"a down payment paid for a purchase order",
         [](TVendorPaymentPosting& p) {
             // A positive order amount is an advance paid out, so it debits the advance account
             // where a customer's down payment credits it.
             p.ChequeAmount = C("500000");
             p.Orders = {{C("500000"), QString(Accounts::PurchaseAdvance), {}}};
         },
         {R(Accounts::PurchaseAdvance, "500000"), R(Accounts::Cash, "-500000")}},
        {"dollar down payments settled at the home amounts they leave the account at",
         [](TVendorPaymentPosting& p) {
             // The second number of each pair is a home amount here, not a rate as on a receipt:
             // 90,000 + 60,800 = 150,800 leaves the advance account. The bill is cleared at 10 x
             // 15,000 = 150,000, which leaves a loss of 800.
             p = DollarPayment();
             p.Invoices = {PaidBill("10", Accounts::DollarPayable, "15000")};
             p.Orders = {{C("-10"), QString(Accounts::DollarPurchaseAdvance),
                          {{C("6"), C("90000")}, {C("4"), C("60800")}}}};
         },
         {R(Accounts::DollarPayable, "150000", "10"), R(Accounts::DollarPurchaseAdvance, "-150800", "-10"),
          R(Accounts::RealizedGainLoss, "800", "800", Dept, Project)}},
        {"fiscal: a dollar bill's taxes paid in rupiah off the home currency's payable",
         [](TVendorPaymentPosting& p) {
             // TaxPayable names the account to clear and takes the place of the bill's dollar
             // payable. The amounts are rupiah already, so 165,000 is posted as it stands in spite
             // of the rate of 15,000.
             p.VendorID = DollarVendor;
             p.VendorCurrencyID = Dollar;
             p.VendorForeign = true;
             p.Fiscal = true;
             p.Rate = C("15000");
             p.TaxPayable = QString(Accounts::Payable);
             p.ChequeAmount = C("165000");
             p.Invoices = {PaidBill("165000", Accounts::DollarPayable, "15000")};
         },
         {R(Accounts::Payable, "165000"), R(Accounts::Cash, "-165000")}},
    };
    for (const Case& c : cases) {
        TVendorPaymentPosting payment = Payment();
        c.build(payment);
        TVendorPaymentPoster poster;
        TJurnalLineList lines;
        poster.BuildJournal(Q(), payment, lines);
        Expect(c.name, lines, c.expected, [&](TJurnalLineList& posted, int id) {
            // Set before Post because the poster takes the journal number from the payment. The
            // cheque shares the number.
            payment.GLHistID = payment.ChequeID = id;
            poster.Post(Q(), payment, posted);
        });
    }
    // Journal 901 is again the first case, since numbering restarts for each test. This time the
    // source and type must be those of a vendor payment.
    ExecSQLValues(Q(), QStringLiteral("select SOURCE, TRANSTYPE, TRANSDESCRIPTION, PERSONID from GLHIST where GLHISTID = "
                                      "901 and SEQ = 0"));
    ASSERT_FALSE(Q().Eof());
    EXPECT_EQ(Q().Fields(0).AsString(), QStringLiteral("AP"));
    EXPECT_EQ(Q().Fields(1).AsString(), QStringLiteral("CHQ"));
    EXPECT_EQ(Q().Fields(2).AsString(), QStringLiteral("Payment"));
    EXPECT_EQ(Q().Fields(3).AsInteger(), Vendor);
    Q().Close();
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

TEST_F(DocumentPosterTest, VendorPaymentRefusals)
{
    TVendorPaymentPoster poster;
    TJurnalLineList lines;
    TVendorPaymentPosting p = Payment();
    p.ChequeAmount = C("99000");
    TVendorPaymentPosting::TInvoice i = PaidBill("99000");
    // The discount has an amount but no account, which the poster needs for its credit line, so
    // the posting's own text is thrown.
    i.Discounts = {{QString(), C("1000")}};
    p.Invoices = {i};
    EXPECT_EQ(MessageOf([&] { poster.BuildJournal(Q(), p, lines); }), QStringLiteral("no discount account"));

    // The bill with the empty discount account is removed first; otherwise its refusal could hide
    // the one for the order's empty account.
    p.Invoices = {};
    p.ChequeAmount = C("50000");
    p.Orders = {{C("50000"), QString(), {}}};
    EXPECT_EQ(MessageOf([&] { poster.BuildJournal(Q(), p, lines); }), ProjectResourceString::ERR_DPACCOUNT_EMPTY.Text());

    // A currency without a realized account is named when the rates leave something.
    Exec(QStringLiteral("delete from DEFACCNT where NAME = '2 Realize Gain or Loss'"));
    // The 500 rupiah between the two rates leaves 50,000 on 100 dollars, which needs the account
    // whose row was just deleted. The message names the currency by its quoted code, not by its
    // number.
    p = DollarPayment();
    p.ChequeAmount = C("100");
    p.Invoices = {PaidBill("100", Accounts::DollarPayable, "15000")};
    EXPECT_EQ(MessageOf([&] { poster.BuildJournal(Q(), p, lines); }),
              Format(ProjectResourceString::MSG_DEFAULT_ACCNT_NOT_FOUND.Text(),
                     {ProjectResourceString::STR_ACCOUNT.Text(), QStringLiteral("'USD'")}));

    p.Void = true;
    // The realized account is still missing and the rates still differ, yet voiding succeeds: it
    // writes one zero line on the bank and asks for no default account.
    poster.BuildJournal(Q(), p, lines);
    EXPECT_EQ(Rows(lines), (std::vector<GLRow>{GLRow{QString(Accounts::DollarBank), Currency(), Currency()}}));
}

// ---- sales returns

TSalesReturnPosting Return()
{
    // The four refusal texts differ from each other, so a test can tell which check stopped the
    // posting. The subtotal and the lines are left to the cases, and they have to agree for the
    // journal to balance.
    TSalesReturnPosting r;
    r.ReturnNo = QStringLiteral("SR-1");
    r.ReturnDate = EncodeDate(2024, 5, 10);
    r.CustomerID = Customer;
    r.Description = QStringLiteral("Return");
    r.CurrencyID = Rupiah;
    r.HomeCurrencyID = Rupiah;
    r.ARAccount = QString(Accounts::Receivable);
    r.Tax1Account = QString(Accounts::VATOut);
    r.NoReturnAccountText = QStringLiteral("no return account");
    r.NoDiscountAccountText = QStringLiteral("no discount account");
    r.NoTermDiscountAccountText = QStringLiteral("no term discount account");
    r.UnbalancedText = QStringLiteral("unbalanced");
    return r;
}

// A dollar customer's return at 15,000 (rate type 0) against its dollar receivable.
TSalesReturnPosting DollarReturn()
{
    // The tax account and the home currency stay as in Return, because taxes on a dollar return
    // are still booked in rupiah.
    TSalesReturnPosting r = Return();
    r.CustomerID = DollarCustomer;
    r.CurrencyID = Dollar;
    r.Foreign = true;
    r.Rate = C("15000");
    r.ARAccount = QString(Accounts::DollarReceivable);
    return r;
}

// One returned line (sequence seq) of quantity qty, amount after discount, unit cost (0: a
// service).
void AddReturnLine(TSalesReturnPosting& r, int seq, const char* qty, const char* amount, const char* unitCost,
                   const char* salesAccount = Accounts::Sales)
{
    // Adds to Lines and Items together, tied by the sequence number, so the same index reaches
    // both halves of a line in the cases below. The amount is for the whole line, while the cost
    // is per unit.
    TSalesReturnPosting::TLine l;
    l.Seq = seq;
    l.Amount = C(amount);
    r.Lines.push_back(l);
    TItemRecord item;
    item.LineSeq = seq;
    item.ItemNo = QStringLiteral("A");
    item.NewQty = C(qty);
    item.LineCost = C(unitCost);
    // A unit cost of zero marks the item as type 2, and such lines produce no inventory or cost of
    // goods entries. Cases about discounts and taxes use this to keep their journals short.
    item.ItemType = C(unitCost) == Currency() ? 2 : 0;
    item.SalesAccount = QString::fromLatin1(salesAccount);
    item.SalesDiscountAccount = QString(Accounts::SalesDiscount);
    item.InventoryAccount = QString(Accounts::Inventory);
    item.CogsAccount = QString(Accounts::COGS);
    item.TransitAccount = QString(Accounts::GoodsInTransit);
    r.Items.push_back(item);
}

TEST_F(DocumentPosterTest, SalesReturnJournalsMatchAmountsWorkedOutByHand)
{
    struct Case {
        const char* name;
        std::function<void(TSalesReturnPosting&)> build;
        std::vector<GLRow> expected;
    };
    const std::vector<Case> cases = {
        {"one stock line: project and department on the accounts of profit and loss only",
         [](TSalesReturnPosting& r) {
             // The goods come back at 2 x 30,000 = 60,000, while the sale is reversed for 100,000
             // and not twice that. Department and project stay off the receivable and inventory
             // lines although the item carries both.
             AddReturnLine(r, 1, "2", "100000", "30000");
             r.Items[0].ProjectID = Project;
             r.Items[0].DeptID = Dept;
             r.Subtotal = C("100000");
         },
         {R(Accounts::Sales, "100000", "100000", Dept, Project), R(Accounts::Receivable, "-100000"),
          R(Accounts::Inventory, "60000"),
          R(Accounts::COGS, "-60000", "-60000", Dept, Project)}},
        {"line discount, cash discount and tax on top",
         [](TSalesReturnPosting& r) {
             // The sale is reversed at its gross of 90,000 + 10,000 = 100,000, with the line
             // discount shown apart. The customer is owed 90,000 - 9,000 + 8,100 = 89,100.
             AddReturnLine(r, 1, "1", "90000", "0");
             r.Lines[0].DiscountValue = C("10000");
             r.Subtotal = C("90000");
             r.CashDiscount = C("9000");
             r.RoundedTax1Amount = C("8100");
         },
         {R(Accounts::Sales, "100000"), R(Accounts::SalesDiscount, "-10000"), R(Accounts::TermDiscount, "-9000"),
          R(Accounts::Receivable, "-89100"), R(Accounts::VATOut, "8100")}},
        {"cash discount shared over two lines by their amounts, the last taking the rest",
         [](TSalesReturnPosting& r) {
             // The last line gets 1,000 less what was already shared out, so rounding to four
             // decimals cannot lose anything. The department on the second item keeps the two
             // discount lines from merging into one of 1,000.
             AddReturnLine(r, 1, "1", "10000", "0");
             AddReturnLine(r, 2, "1", "20000", "0", Accounts::ServiceRevenue);
             r.Subtotal = C("30000");
             r.CashDiscount = C("1000");
             r.Items[1].DeptID = Dept;
         },
         // 10,000 x 1,000 / 30,000 = 333.3333; the last line 666.6667.
         {R(Accounts::Sales, "10000"), R(Accounts::ServiceRevenue, "20000", "20000", Dept),
          R(Accounts::TermDiscount, "-333.3333"),
          R(Accounts::TermDiscount, "-666.6667", "-666.6667", Dept), R(Accounts::Receivable, "-29000")}},
        {"tax included: each line's share by its taxable amount, the last taking what is left",
         [](TSalesReturnPosting& r) {
             // The first line's tax is 16,500 x 100,000 / 150,000 = 11,000, leaving 100,000 of its
             // 111,000 as sales. The last line takes the remaining 5,500 and leaves 50,000. The
             // subtotal already contains the tax, so the receivable is 166,500 and not more.
             AddReturnLine(r, 1, "1", "111000", "0");
             AddReturnLine(r, 2, "1", "55500", "0", Accounts::ServiceRevenue);
             r.Lines[0].TaxableAmount1 = C("100000");
             r.Lines[1].TaxableAmount1 = C("50000");
             r.InclusiveTax = true;
             r.TaxableTotal1 = C("150000");
             r.Tax1DocAmount = C("16500");
             r.RoundedTax1Amount = C("16500");
             r.Subtotal = C("166500");
         },
         {R(Accounts::Sales, "100000"), R(Accounts::ServiceRevenue, "50000"), R(Accounts::Receivable, "-166500"),
          R(Accounts::VATOut, "16500")}},
        {"dollars at 15,000: taxes on the home currency's receivable, the goods back at their home cost",
         [](TSalesReturnPosting& r) {
             // The tax of 16,500 is in rupiah and is not multiplied by the rate; it gets its own
             // receivable line in the home currency. The cost is in rupiah as well, so its dollar
             // amount is found backwards: 100,000 / 15,000 = 6.6667.
             r = DollarReturn();
             AddReturnLine(r, 1, "1", "10", "100000");
             r.Subtotal = C("10");
             r.RoundedTax1Amount = C("16500");
         },
         {R(Accounts::Sales, "150000", "10"), R(Accounts::DollarReceivable, "-150000", "-10"),
          R(Accounts::VATOut, "16500"), R(Accounts::Receivable, "-16500"),
          R(Accounts::Inventory, "100000", "6.6667"), R(Accounts::COGS, "-100000", "-6.6667")}},
        {"dollars at 15,000 with a cash discount: the home currency's term discount in rupiah on both sides",
         [](TSalesReturnPosting& r) {
             // The receivable falls by 9 dollars, 135,000 in rupiah. The discount line shows
             // 15,000 as its prime amount too, not 1, because its account is the home currency's.
             // The base amounts alone have to balance.
             r = DollarReturn();
             AddReturnLine(r, 1, "1", "10", "0");
             r.Subtotal = C("10");
             r.CashDiscount = C("1");
         },
         {R(Accounts::Sales, "150000", "10"), R(Accounts::TermDiscount, "-15000", "-15000"),
          R(Accounts::DollarReceivable, "-135000", "-9")}},
        {"no receivable account of the invoice: the currency's",
         [](TSalesReturnPosting& r) {
             // With no account from the invoice, the poster falls back on the default receivable
             // of the return's currency instead of refusing.
             r.ARAccount.clear();
             AddReturnLine(r, 1, "1", "5000", "0");
             r.Subtotal = C("5000");
         },
         {R(Accounts::Sales, "5000"), R(Accounts::Receivable, "-5000")}},
        {"from a delivery order: the returned third of what the delivery took out leaves goods in transit",
         [](TSalesReturnPosting& r) {
             // One of three units leaves transit at 90,000 / 3 = 30,000, while the stock takes it
             // back at 31,000. The odd 1,000 goes to cost of goods. The amount is zero, so there
             // are no sales or receivable lines.
             AddReturnLine(r, 1, "1", "0", "31000");
             r.Items[0].TxType = QStringLiteral("CD");
             r.Lines[0].TransitCost = C("90000");
             r.Lines[0].TransitQuantity = C("3");
         },
         {R(Accounts::Inventory, "31000"), R(Accounts::GoodsInTransit, "-30000"), R(Accounts::COGS, "-1000")}},
        {"what the conversions leave comes off the first line",
         [](TSalesReturnPosting& r) {
             // With rate type 1 the home amount is the dollars divided by the rate. Two lines of 1
             // / 3 round to 0.3333 each, 0.6666 together, against 2 / 3 = 0.6667 on the
             // receivable. The 0.0001 is put on the first line, and the merged sales line shows
             // 0.6667.
             r.CurrencyID = Dollar;
             r.Foreign = true;
             r.Rate = C("3");
             r.RateType = 1;
             r.ARAccount = QString(Accounts::DollarReceivable);
             AddReturnLine(r, 1, "1", "1", "0");
             AddReturnLine(r, 2, "1", "1", "0");
             r.Subtotal = C("2");
         },
         // 0.3333 twice against 0.6667.
         {R(Accounts::Sales, "0.6667", "2"), R(Accounts::DollarReceivable, "-0.6667", "-2")}},
    };
    for (const Case& c : cases) {
        TSalesReturnPosting ret = Return();
        c.build(ret);
        TSalesReturnPoster poster;
        TJurnalLineList lines;
        poster.BuildJournal(Q(), ret, lines);
        Expect(c.name, lines, c.expected, [&](TJurnalLineList& posted, int id) {
            // The return and its journal share the number handed out by Expect, and both have to
            // be set before Post reads the structure.
            ret.GLHistID = ret.ReturnID = id;
            poster.Post(Q(), ret, posted);
        });
    }
    // Reads the header of the first case. A return shares the source AR with receipts, so the type
    // RTR is what tells them apart in the ledger.
    ExecSQLValues(Q(), QStringLiteral("select SOURCE, TRANSTYPE, TRANSDESCRIPTION, PERSONID from GLHIST where GLHISTID = "
                                      "901 and SEQ = 0"));
    ASSERT_FALSE(Q().Eof());
    EXPECT_EQ(Q().Fields(0).AsString(), QStringLiteral("AR"));
    EXPECT_EQ(Q().Fields(1).AsString(), QStringLiteral("RTR"));
    EXPECT_EQ(Q().Fields(2).AsString(), QStringLiteral("Return"));
    EXPECT_EQ(Q().Fields(3).AsInteger(), Customer);
    Q().Close();
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

TEST_F(DocumentPosterTest, SalesReturnRefusals)
{
    TSalesReturnPoster poster;
    TJurnalLineList lines;
    // Starts each refusal from a new Return, so a fault put in by one builder does not reach the
    // next. The poster and the line list are shared on purpose, since a refused build must not
    // disturb a later one.
    const auto refusal = [&](const std::function<void(TSalesReturnPosting&)>& build) {
        TSalesReturnPosting r = Return();
        build(r);
        return MessageOf([&] { poster.BuildJournal(Q(), r, lines); });
    };
    EXPECT_EQ(refusal([](TSalesReturnPosting& r) {
                  // The subtotal is not filled in, yet the expected text is about the account: an
                  // empty sales account is reported ahead of any imbalance.
                  AddReturnLine(r, 1, "1", "5000", "0");
                  r.Items[0].SalesAccount.clear();
              }),
              QStringLiteral("no return account"));
    EXPECT_EQ(refusal([](TSalesReturnPosting& r) {
                  AddReturnLine(r, 1, "1", "5000", "0");
                  // The discount of 500 is what calls for the discount account; the sales account
                  // is filled, so that earlier refusal cannot answer first.
                  r.Lines[0].DiscountValue = C("500");
                  r.Items[0].SalesDiscountAccount.clear();
              }),
              QStringLiteral("no discount account"));
    EXPECT_EQ(refusal([&](TSalesReturnPosting& r) {
                  // The deletion is not rolled back and stays in force for the rest of this test.
                  // The cases after it have no cash discount and so do not need the account; a
                  // later case that has one would be refused here too.
                  Exec(QStringLiteral("delete from DEFACCNT where NAME = '1 Sales Term Discount'"));
                  AddReturnLine(r, 1, "1", "5000", "0");
                  r.Subtotal = C("5000");
                  r.CashDiscount = C("100");
              }),
              QStringLiteral("no term discount account"));
    // Three hundred lines of one dollar at a third leave 0.01: more than the first line takes.
    EXPECT_EQ(refusal([](TSalesReturnPosting& r) {
                  // Each line is 1 / 3 = 0.3333, so 300 of them make 99.99 against 300 / 3 = 100
                  // on the receivable. The difference of exactly 0.01 is already refused.
                  r.CurrencyID = Dollar;
                  r.Foreign = true;
                  r.Rate = C("3");
                  r.RateType = 1;
                  r.ARAccount = QString(Accounts::DollarReceivable);
                  for (int seq = 1; seq <= 300; ++seq)
                      AddReturnLine(r, seq, "1", "1", "0");
                  r.Subtotal = C("300");
              }),
              QStringLiteral("unbalanced"));
    // Two hundred and seventy leave 0.009: taken off the first line.
    TSalesReturnPosting r = Return();
    // The other side of the limit: 270 x 0.3333 = 89.991 against 90. The difference stays below
    // 0.01, so the build goes through, and the merged sales line comes out at exactly 90 for 270
    // dollars.
    r.CurrencyID = Dollar;
    r.Foreign = true;
    r.Rate = C("3");
    r.RateType = 1;
    r.ARAccount = QString(Accounts::DollarReceivable);
    for (int seq = 1; seq <= 270; ++seq)
        AddReturnLine(r, seq, "1", "1", "0");
    r.Subtotal = C("270");
    poster.BuildJournal(Q(), r, lines);
    EXPECT_EQ(Rows(lines), (std::vector<GLRow>{R(Accounts::Sales, "90", "270"),
                                               R(Accounts::DollarReceivable, "-90", "-270")}));
}

} // namespace
