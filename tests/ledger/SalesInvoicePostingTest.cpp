// Sales invoices posted end to end and their journals compared row by row with amounts worked
// out by hand; deleting, re-posting, a posting cut off by a killed process, and two users.
#include "InvoicePosting.h"
#include "support/LedgerFixture.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

using namespace ledgertest;
using namespace testsupport;

namespace {

// A case passes only if its journal equals the expected rows in the same order, since the two are
// compared as whole vectors. Debits are positive and credits negative, so the base amounts of each
// list add up to zero.
struct SalesCase {
    const char* name;
    // Changes the invoice in place after the loop has given it an ID, a journal ID and a number,
    // so a case sets only what makes it different and may replace the number.
    std::function<void(SalesInvoice&)> build;
    std::vector<GLRow> expected;
};

// Works on a copy and returns it, so the ID, number and lines already on the invoice survive the
// assignment in the caller. Only customer, currency, receivable account, rate and rate type are
// replaced. At the default rate of 15000, type 0 multiplies and type 1 divides.
SalesInvoice Dollars(SalesInvoice inv, const char* rate = "15000", int rateType = 0)
{
    inv.CustomerID = DollarCustomer;
    inv.CurrencyID = Dollar;
    inv.ARAccount = QString(Accounts::DollarReceivable);
    inv.Rate = C(rate);
    inv.RateType = rateType;
    return inv;
}

// A case's position in this list decides its invoice ID and its journal: the first is posted as
// journal 101, the second as 102. A case inserted in the middle shifts the numbers of those after
// it.
std::vector<SalesCase> SalesCases()
{
    std::vector<SalesCase> cases;
    // The last argument of the line is the cost of the whole line, not of one unit: quantity 2 at
    // 50,000 gives 100,000 of revenue, while the 60,000 reaches cost of goods sold undoubled.
    cases.push_back({"home currency, one stock item",
                     [](SalesInvoice& inv) { inv.Items = {SalesLine("A", "2", "50000", "60000")}; },
                     {R(Accounts::Receivable, "100000"), R(Accounts::Sales, "-100000"), R(Accounts::COGS, "60000"),
                      R(Accounts::Inventory, "-60000")}});
    cases.push_back(
        {"item discount, unit of twelve, service, freight and cash discount; one revenue row per account and department",
         [](SalesInvoice& inv) {
             // The 3,000 discount is also for the whole line. Sales are credited gross, 30,000 +
             // 24,000 = 54,000, and the discount gets a debit row of its own. The unit ratio of 12
             // does not multiply B's cost: 18,000 + 10,000 = 28,000.
             inv.Items = {SalesLine("A", "3", "10000", "18000", "3000"), SalesLine("B", "1", "24000", "10000", "0", "12"),
                          SalesLine("S", "1", "5000", "0")};
             // A and B share a department and S has none, so revenue and cash discount must split
             // into rows with and without it, while inventory stays one row without a department.
             inv.Items[0].DeptID = Dept;
             inv.Items[1].DeptID = Dept;
             inv.Freight = C("2000");
             // A tenth of the subtotal of 56,000, shared by net line amount: 51,000 for the
             // department gives 5,100 and the service's 5,000 gives 500. Freight takes no share.
             // The receivable is 56,000 + 2,000 - 5,600 = 52,400.
             inv.CashDiscount = C("5600");
         },
         {R(Accounts::Receivable, "52400"), R(Accounts::FreightIncome, "-2000"),
          R(Accounts::TermDiscount, "5100", "5100", Dept), R(Accounts::TermDiscount, "500"),
          R(Accounts::SalesDiscount, "3000", "3000", Dept), R(Accounts::Sales, "-54000", "-54000", Dept),
          R(Accounts::COGS, "28000", "28000", Dept),
          R(Accounts::Inventory, "-28000"), R(Accounts::ServiceRevenue, "-5000")}});
    cases.push_back({"dollars at 15,000 (rate type 0)",
                     [](SalesInvoice& inv) {
                         inv = Dollars(inv);
                         inv.Items = {SalesLine("S", "1", "10", "0")};
                     },
                     {R(Accounts::DollarReceivable, "150000", "10"), R(Accounts::ServiceRevenue, "-150000", "-10")}});
    // 10 / 15,000 is 0.00067, which four decimals hold as 0.0007. The dollar amount of 10 is kept
    // beside it unrounded.
    cases.push_back({"dollars, rate type 1 divides",
                     [](SalesInvoice& inv) {
                         inv = Dollars(inv, "15000", 1);
                         inv.Items = {SalesLine("S", "1", "10", "0")};
                     },
                     {R(Accounts::DollarReceivable, "0.0007", "10"), R(Accounts::ServiceRevenue, "-0.0007", "-10")}});
    cases.push_back({"tax on top",
                     [](SalesInvoice& inv) {
                         inv.Items = {SalesLine("A", "1", "100000", "70000")};
                         inv.Tax1 = C("11000");
                     },
                     {R(Accounts::Receivable, "111000"), R(Accounts::VATOut, "-11000"), R(Accounts::Sales, "-100000"),
                      R(Accounts::COGS, "70000"),
                      R(Accounts::Inventory, "-70000")}});
    cases.push_back({"tax included: revenue net of each line's share",
                     [](SalesInvoice& inv) {
                         inv.Items = {SalesLine("A", "1", "111000", "70000"), SalesLine("B", "1", "55500", "30000")};
                         // The line amounts contain the tax, and these are the parts without it:
                         // 111,000 holds 11,000 of tax and 55,500 holds 5,500. Revenue is credited
                         // with 100,000 + 50,000, merged into one sales row, and the receivable
                         // remains the full 166,500.
                         inv.Items[0].TaxableAmount1 = C("100000");
                         inv.Items[1].TaxableAmount1 = C("50000");
                         inv.TaxableTotal1 = C("150000");
                         inv.Tax1 = C("16500");
                         inv.TaxInclusive = true;
                     },
                     {R(Accounts::Receivable, "166500"), R(Accounts::VATOut, "-16500"), R(Accounts::Sales, "-150000"),
                      R(Accounts::COGS, "100000"),
                      R(Accounts::Inventory, "-100000")}});
    cases.push_back({"tax included, two taxes and a cash discount that contains tax",
                     [](SalesInvoice& inv) {
                         inv.Items = {SalesLine("S", "1", "113000", "0")};
                         inv.Items[0].TaxableAmount1 = C("100000");
                         inv.Items[0].TaxableAmount2 = C("100000");
                         inv.TaxableTotal1 = C("100000");
                         inv.TaxableTotal2 = C("100000");
                         // Of the 11,300, 1,100 + 200 is tax, so only 10,000 goes to the discount
                         // account. The customer owes 113,000 - 11,300 = 101,700.
                         inv.CashDiscount = C("11300");
                         inv.DiscountTax1 = C("1100");
                         inv.DiscountTax2 = C("200");
                         // The tax totals are already net of the discount's tax: 11,000 - 1,100 =
                         // 9,900 and 2,000 - 200 = 1,800. Revenue still shows the undiscounted
                         // 100,000, because the discount has its own row.
                         inv.Tax1 = C("9900");
                         inv.Tax2 = C("1800");
                         inv.Tax2Account = QString(Accounts::VATIn);
                         inv.TaxInclusive = true;
                     },
                     {R(Accounts::Receivable, "101700"), R(Accounts::TermDiscount, "10000"),
                      R(Accounts::VATOut, "-9900"), R(Accounts::VATIn, "-1800"),
                      R(Accounts::ServiceRevenue, "-100000")}});
    cases.push_back({"converted revenue rows that miss the converted subtotal: the difference on the last revenue account",
                     [](SalesInvoice& inv) {
                         // One line converts to 3.3333 x 15,000.5 = 50,001.16665, a tie at the
                         // fifth decimal. Three such amounts add up to 150,003.4998 or
                         // 150,003.5001, depending on how the tie is rounded, whereas the total of
                         // 9.9999 converts to 150,003.5. The revenue row has to take up the gap.
                         inv = Dollars(inv, "15000.5");
                         inv.Items = {SalesLine("S", "1", "3.3333", "0"), SalesLine("S", "1", "3.3333", "0"),
                                      SalesLine("S", "1", "3.3333", "0")};
                     },
                     {R(Accounts::DollarReceivable, "150003.5", "9.9999"),
                      R(Accounts::ServiceRevenue, "-150003.5", "-9.9999")}});
    cases.push_back({"freight and revenue converted one by one miss the converted receivable by 0.0001: it comes off "
                     "the first line and the journal balances",
                     [](SalesInvoice& inv) {
                         // Divided by 3, the receivable of 2 gives 0.6667, but freight and revenue
                         // give 0.3333 each, 0.6666 together. The receivable is the first line, so
                         // it is the one lowered to 0.6666; its dollar amount stays 2.
                         inv = Dollars(inv, "3", 1);
                         inv.Freight = C("1");
                         inv.Items = {SalesLine("S", "1", "1", "0")};
                     },
                     {R(Accounts::DollarReceivable, "0.6666", "2"), R(Accounts::FreightIncome, "-0.3333", "-1"),
                      R(Accounts::ServiceRevenue, "-0.3333", "-1")}});
    cases.push_back({"half away from zero on the quantity times price",
                     [](SalesInvoice& inv) {
                         // 2.5 x 0.0001 = 0.00025 lies exactly between two values of four
                         // decimals: away from zero it becomes 0.0003, to even 0.0002. The second
                         // line gives the journal another revenue account on which a difference
                         // can show.
                         inv.Items = {SalesLine("S", "2.5", "0.0001", "0"), SalesLine("A", "1", "1", "0.5")};
                         inv.HalfAwayRounding = true;
                     },
                     // The module's subtotal halves to even: the difference goes to the last revenue account.
                     {R(Accounts::Receivable, "1.0002"), R(Accounts::ServiceRevenue, "-0.0003"),
                      R(Accounts::Sales, "-0.9999"), R(Accounts::COGS, "0.5"),
                      R(Accounts::Inventory, "-0.5")}});
    cases.push_back({"halves to even without it",
                     [](SalesInvoice& inv) {
                         // The same lines as in the case before. Here line and subtotal round the
                         // same way, 0.0002 + 1 = 1.0002, so sales keep their full 1.
                         inv.Items = {SalesLine("S", "2.5", "0.0001", "0"), SalesLine("A", "1", "1", "0.5")};
                     },
                     {R(Accounts::Receivable, "1.0002"), R(Accounts::ServiceRevenue, "-0.0002"),
                      R(Accounts::Sales, "-1"), R(Accounts::COGS, "0.5"), R(Accounts::Inventory, "-0.5")}});
    cases.push_back({"delivery order: cost to goods in transit only",
                     [](SalesInvoice& inv) {
                         inv.DeliveryOrder = true;
                         // The loop appends the ID to this number too, so the order is saved as
                         // DO-1-12.
                         inv.Number = QStringLiteral("DO-1");
                         // The price is set although no revenue or receivable row may come of it;
                         // only the cost of 60,000 moves.
                         inv.Items = {SalesLine("A", "2", "50000", "60000")};
                     },
                     {R(Accounts::GoodsInTransit, "60000"), R(Accounts::Inventory, "-60000")}});
    cases.push_back({"line drawn from an earlier delivery credits goods in transit",
                     [](SalesInvoice& inv) {
                         inv.Items = {SalesLine("A", "2", "50000", "60000")};
                         // Marks the line as drawn from a delivery. Those goods left inventory
                         // when they were delivered, so crediting inventory again would take them
                         // out twice; the credit clears goods in transit instead.
                         inv.Items[0].LinkKind = 1;
                     },
                     {R(Accounts::Receivable, "100000"), R(Accounts::Sales, "-100000"), R(Accounts::COGS, "60000"),
                      R(Accounts::GoodsInTransit, "-60000")}});
    cases.push_back({"cash paid into a dollar bank account with the invoice",
                     [](SalesInvoice& inv) {
                         inv = Dollars(inv);
                         inv.Items = {SalesLine("S", "1", "100", "0")};
                         inv.DepositTo = QString(Accounts::DollarBank);
                         inv.Payment = C("40");
                         // Says that the payment is in the bank's foreign currency: 40 dollars x
                         // 15,000 = 600,000. The payment's credit stays a receivable row apart
                         // from the invoice's debit of 100 and is not netted to 60.
                         inv.BankForeign = true;
                     },
                     {R(Accounts::DollarBank, "600000", "40"), R(Accounts::DollarReceivable, "-600000", "-40"),
                      R(Accounts::DollarReceivable, "1500000", "100"),
                      R(Accounts::ServiceRevenue, "-1500000", "-100")}});
    cases.push_back({"cash paid into a rupiah account by a dollar customer",
                     [](SalesInvoice& inv) {
                         inv = Dollars(inv);
                         inv.Items = {SalesLine("S", "1", "100", "0")};
                         inv.DepositTo = QString(Accounts::Cash);
                         // BankForeign is left unset, so this amount is rupiah. The receivable is
                         // in dollars and needs its dollar amount worked back: 600,000 / 15,000 =
                         // 40.
                         inv.Payment = C("600000");
                     },
                     {R(Accounts::Cash, "600000"), R(Accounts::DollarReceivable, "-600000", "-40"),
                      R(Accounts::DollarReceivable, "1500000", "100"),
                      R(Accounts::ServiceRevenue, "-1500000", "-100")}});
    cases.push_back({"down payment of an earlier month at its revalued rate, gain to the realized account",
                     [](SalesInvoice& inv) {
                         inv = Dollars(inv);
                         inv.Items = {SalesLine("S", "1", "100", "0")};
                         // Received at 14,000, but the voucher written in SetUp revalued the
                         // advance account to 14,500 at the end of April. The advance is therefore
                         // cleared at 30 x 14,500 = 435,000. The other 30 x 500 = 15,000, up to
                         // the invoice rate, goes to the realized account, and 70 x 15,000 stays
                         // receivable.
                         inv.DownPayments = {{C("30"), QString(), C("14000"), EncodeDate(2024, 3, 20)}};
                         inv.DownPaymentTotal = C("30");
                     },
                     {R(Accounts::DollarReceivable, "1050000", "70"), R(Accounts::DollarSalesAdvance, "435000", "30"),
                      R(Accounts::RealizedGainLoss, "15000"),
                      R(Accounts::ServiceRevenue, "-1500000", "-100")}});
    cases.push_back({"cash discount shares add up exactly",
                     [](SalesInvoice& inv) {
                         inv.Items = {SalesLine("S", "1", "10000", "0"), SalesLine("S", "1", "10000", "0"),
                                      SalesLine("S", "1", "10000", "0")};
                         // Puts one of three equal lines in a row of its own, so that its share of
                         // the discount can be seen.
                         inv.Items[0].DeptID = Dept;
                         // A third of 1,000 is 333.3333, and three of those make only 999.9999.
                         // The row without a department must carry 666.6667, or the journal would
                         // be 0.0001 out.
                         inv.CashDiscount = C("1000");
                     },
                     {R(Accounts::Receivable, "29000"), R(Accounts::TermDiscount, "333.3333", "333.3333", Dept),
                      R(Accounts::TermDiscount, "666.6667"),
                      R(Accounts::ServiceRevenue, "-10000", "-10000", Dept), R(Accounts::ServiceRevenue, "-20000")}});
    cases.push_back({"project and department on cost of goods sold, not on inventory",
                     [](SalesInvoice& inv) {
                         inv.Items = {SalesLine("A", "1", "1000", "700")};
                         inv.Items[0].DeptID = Dept;
                         inv.Items[0].ProjectID = Project;
                     },
                     {R(Accounts::Receivable, "1000"), R(Accounts::Sales, "-1000", "-1000", Dept, Project),
                      R(Accounts::COGS, "700", "700", Dept, Project), R(Accounts::Inventory, "-700")}});
    return cases;
}

class SalesInvoicePostingTest : public LedgerTest {
protected:
    // Adds the revaluation that the down payment case depends on: a voucher of 30 April with rate
    // 14,500 for account 2302. The base SetUp runs first, because the inserts need its database.
    void SetUp() override
    {
        LedgerTest::SetUp();
        Exec(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE) values (1, 'PE-4', 'PE', 'UGL', "
                            "'2024-04-30')"));
        Exec(QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, RATE) values (1, 0, '2302', 14500)"));
        // Without the commit, the rollback after a failed case would also remove the revaluation,
        // and the down payment case would then fail for a reason of its own.
        Commit();
    }
};

TEST_F(SalesInvoicePostingTest, JournalsMatchAmountsWorkedOutByHand)
{
    int id = 0;
    for (const SalesCase& c : SalesCases()) {
        ++id;
        SalesInvoice inv;
        inv.ID = id;
        inv.GLHistID = 100 + id;
        inv.Number = QStringLiteral("SI-%1").arg(id);
        c.build(inv);
        // Set again after build, so that the ID matches the journal number whatever the case did
        // to the invoice.
        inv.ID = id;
        // Appending the ID keeps numbers distinct even where a case sets its own: the first
        // invoice becomes SI-1-1.
        inv.Number = QStringLiteral("%1-%2").arg(inv.Number).arg(id);
        TPost_SI post;
        try {
            SaveSalesInvoice(Q(), inv, post);
        } catch (const Exception& e) {
            ADD_FAILURE() << c.name << ": " << e.Message().toStdString();
            // Drops what the failed posting had written and opens a new transaction, so that the
            // remaining cases still run and report their own results.
            Tr->Rollback();
            Tr->StartTransaction();
            continue;
        }
        Commit();
        EXPECT_EQ(Journal(inv.GLHistID), c.expected) << c.name;
    }
    // Looks at the whole ledger once more after the loop, so it also covers journals whose rows
    // differed from the expected ones.
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
    // The postings must leave no rows behind in this table.
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from GLBALANCETEMP")), 0);
}

// Calls the line builders one at a time with an account or a unit ratio missing, then removes
// default accounts from the database. The first part needs no saved invoice; one list is passed to
// all the calls, so a line added before a fault would show.
TEST_F(SalesInvoicePostingTest, BuilderFaultsAndMissingDefaults)
{
    TPost_SI post;
    TJurnalLineList lines;
    TSalesInvoicePosting inv;
    inv.Items = {SalesLine("A", "1", "10", "5", "1")};
    // The line has a discount of 1, so an account for it is required. With no discount there would
    // be nothing to post to it.
    inv.Items[0].SalesDiscountAccount.clear();
    try {
        post.AddItemDiscountLines(inv, lines);
        ADD_FAILURE();
    } catch (const EAssertionFailed& e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Item Sales Discount Account cannot be empty"))) << e.Message().toStdString();
    }
    TSalesInvoicePosting receivable;
    receivable.Subtotal = C("10");
    EXPECT_THROW(post.AddReceivableLine(receivable, lines), EAssertionFailed);
    // Subtotal 10 less discount 10 leaves nothing to receive. The account is still empty, so this
    // shows that it is checked only when there is an amount.
    receivable.CashDiscount = C("10");
    EXPECT_NO_THROW(post.AddReceivableLine(receivable, lines)) << "no line, no account needed";
    TSalesInvoicePosting freight;
    freight.Freight = C("1");
    EXPECT_THROW(post.AddFreightLine(freight, lines), EAssertionFailed);
    EXPECT_THROW(post.AddTaxLines(QString(Accounts::Receivable), QString(), C("1"), lines), EAssertionFailed);
    // Currency() is zero, so the line now has a unit ratio of zero.
    inv.Items[0].UnitRatio = Currency();
    inv.Subtotal = C("10");
    EXPECT_THROW(post.AddItemLines(Q(), inv, lines), EAssertionFailed);
    // Also proves that the faults above were raised before a line was added, not halfway through.
    EXPECT_TRUE(lines.empty());

    Exec(QStringLiteral("delete from DEFACCNT where NAME = '2 Advance Sales'"));
    try {
        TSalesInvoicePosting dp;
        dp.CurrencyID = Dollar;
        dp.CustomerForeign = true;
        dp.ARAccount = QString(Accounts::DollarReceivable);
        dp.Rate = C("15000");
        dp.DownPaymentTotal = C("1");
        // The empty string is the down payment's own account, so the default for the currency is
        // looked up, and that row has just been deleted.
        dp.DownPayments = {{C("1"), QString(), C("15000"), EncodeDate(2024, 5, 1)}};
        dp.InvoiceDate = EncodeDate(2024, 5, 2);
        post.AddDownPaymentLines(Q(), dp, lines);
        ADD_FAILURE();
    } catch (const Exception& e) {
        // The whole text is compared, including the carriage return between its two lines.
        EXPECT_EQ(e.Message(), QStringLiteral("Default Advance Sales Account for Currency is not yet defined....\r"
                                              "See \"Preferences\""));
    }
    Exec(QStringLiteral("delete from DEFACCNT where NAME = '1 Sales Term Discount'"));
    SalesInvoice discounted;
    discounted.Items = {SalesLine("S", "1", "100", "0")};
    discounted.CashDiscount = C("1");
    // Goes through the full save this time: the cash discount of 1 needs the default that was just
    // deleted.
    EXPECT_THROW(SaveSalesInvoice(Q(), discounted, post), Exception);
    // The test does not roll back before reading, so no journal rows may be visible even within
    // the failed save's transaction.
    EXPECT_TRUE(Journal(discounted.GLHistID).empty());
}

// A project billed by percentage of completion through item "S", with its four accounts.
static TDetailProject BilledProject(int projectID)
{
    TDetailProject project;
    project.ProjectID = projectID;
    project.BillType = 0;
    // The billed amount is credited here and the recognised revenue debited, so the balance shows
    // how far billing and work done are apart. The account in the next line takes the credit for
    // recognised cost.
    project.PDDAccount = QString(Accounts::GoodsInTransit);
    project.PDPAccount = QString(Accounts::Unbilled);
    project.SalesAccount = QString(Accounts::Sales);
    project.COGSAccount = QString(Accounts::COGS);
    // Must be the item on the invoice line, which BilledInvoice also sets to "S".
    project.ItemNo = QStringLiteral("S");
    return project;
}

// An invoice of one line of item "S" at the amount, billing the project.
static TSalesInvoicePosting BilledInvoice(const TDetailProject& project, const char* amount)
{
    TSalesInvoicePosting inv;
    inv.InvoiceDate = EncodeDate(2024, 5, 10);
    inv.Items = {SalesLine("S", "1", amount, "0")};
    // Set by hand, because no data module adds up the lines here. It has to equal the line amount,
    // since a difference would be put on the last revenue account.
    inv.Subtotal = C(amount);
    inv.IsProjectBilling = true;
    inv.ProjectBilling = project;
    return inv;
}

TEST_F(SalesInvoicePostingTest, ProjectBillingRecognisesRevenueAndCost)
{
    TDetailProject project = BilledProject(Project);
    project.ProjectAmount = C("1000000");
    project.JobPercentage = C("40");
    // Only the progress since the last billing is recognised: 40 - 10 = 30 percent.
    project.PrevJobPercentage = C("10");
    project.COGSAmount = C("200000");
    TSalesInvoicePosting inv = BilledInvoice(project, "300000");
    TPost_SI post;
    TJurnalLineList lines;
    post.AddItemLines(Q(), inv, lines);
    // Billed amount to the down-payment account; recognised revenue 30% of 1,000,000 moved to sales; cost.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].GLAccount, QString(Accounts::GoodsInTransit));
    // The merged row stays in the list even at zero, which is why four lines are expected and the
    // other rows keep their indexes.
    EXPECT_EQ(lines[0].BaseAmount, C("0")) << "billing -300,000 and recognition +300,000 merge";
    EXPECT_EQ(lines[1].GLAccount, QString(Accounts::Sales));
    EXPECT_EQ(lines[1].BaseAmount, C("-300000"));
    EXPECT_EQ(lines[2].GLAccount, QString(Accounts::COGS));
    EXPECT_EQ(lines[2].BaseAmount, C("200000"));
    EXPECT_EQ(lines[3].GLAccount, QString(Accounts::Unbilled));
    EXPECT_EQ(lines[3].BaseAmount, C("-200000"));
    // Unlike the inventory row of a stock sale, the balance sheet rows here carry the project as
    // well.
    for (const TJurnalLineRec& l : lines)
        EXPECT_EQ(l.ProjectID, Project);
}

// Percentages carry four decimals: a third of the work done recognises a third of the project
// to the rupiah, not the percentage cut to four decimals after dividing by a hundred.
TEST_F(SalesInvoicePostingTest, ProjectBillingRecognisesFractionalPercentagesExactly)
{
    TDetailProject project = BilledProject(Project);
    project.ProjectAmount = C("1000000");
    // 33.3333 / 100 cut to four decimals would be 0.3333 and give 333,300, which is 33 short.
    // Multiplying before dividing gives 333,333.
    project.JobPercentage = C("33.3333");
    project.PrevJobPercentage = C("0");
    TSalesInvoicePosting inv = BilledInvoice(project, "333333");
    TPost_SI post;
    TJurnalLineList lines;
    post.AddItemLines(Q(), inv, lines);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].GLAccount, QString(Accounts::GoodsInTransit));
    EXPECT_EQ(lines[0].BaseAmount, C("0")) << "billing and recognition are the same 333,333";
    EXPECT_EQ(lines[1].GLAccount, QString(Accounts::Sales));
    EXPECT_EQ(lines[1].BaseAmount, C("-333333"));

    // A changed project amount: 1,200,000 now, 10.5% done before, 20.25% now.
    project.ProjectAmount = C("1200000");
    project.PrevProjectAmount = C("1000000");
    // Turns on the catch-up for work already recognised at the old amount. Checked as totals:
    // 20.25% of 1,200,000 is 243,000, less the 105,000 recognised before (10.5% of 1,000,000),
    // leaves 138,000.
    project.AmountChanged = 1;
    project.PrevJobPercentage = C("10.5");
    project.JobPercentage = C("20.25");
    // The rows are read by index, so the second build must start from an empty list.
    lines.clear();
    // The invoice holds its own copy of the project; changes to the local one have no effect until
    // it is assigned again.
    inv.ProjectBilling = project;
    post.AddItemLines(Q(), inv, lines);
    // 9.75% of 1,200,000 = 117,000, plus 200,000 x 10.5% = 21,000.
    ASSERT_GE(lines.size(), 2u);
    // The first row is not compared: the billed amount is still 333,333 and no longer cancels the
    // recognition.
    EXPECT_EQ(lines[1].BaseAmount, C("-138000"));
}

} // namespace

namespace {

// The poster needs no invoice rows and no data module: the structure alone gives the journal.
TEST_F(SalesInvoicePostingTest, ThePosterPostsAnInvoiceGivenOnlyAsItsStructure)
{
    TSalesInvoicePosting inv;
    inv.InvoiceID = 0;
    inv.InvoiceNo = QStringLiteral("SI-77");
    inv.GLHistID = 177;
    inv.InvoiceDate = EncodeDate(2024, 5, 10);
    inv.CustomerID = Customer;
    inv.CurrencyID = Rupiah;
    inv.ARAccount = QString(Accounts::Receivable);
    inv.Items = {SalesLine("A", "2", "50000", "60000"), SalesLine("S", "1", "10000", "0")};
    // 2 x 50,000 + 10,000. With the tax of 11,000 this makes the receivable of 121,000.
    inv.Subtotal = C("110000");
    inv.Tax1 = C("11000");
    inv.Tax1Account = QString(Accounts::VATOut);
    TPost_SI poster;
    TJurnalLineList lines;
    poster.BuildJournal(Q(), inv, lines);
    // Checks the balance of the built lines before anything is written. Post is not handed this
    // list; it works from the invoice.
    EXPECT_EQ(SumJournalLines(lines), Currency());
    poster.Post(Q(), inv);
    Commit();
    EXPECT_EQ(Journal(177), (std::vector<GLRow>{R(Accounts::Receivable, "121000"), R(Accounts::VATOut, "-11000"),
                                                R(Accounts::Sales, "-100000"), R(Accounts::COGS, "60000"),
                                                R(Accounts::Inventory, "-60000"), R(Accounts::ServiceRevenue, "-10000")}));
    // Posting must write the journal only, not an invoice row.
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from ARINV")), 0);
    // The descriptive columns are read from the first row of the journal, the receivable.
    ExecSQLValues(Q(), QStringLiteral("select SOURCE, TRANSTYPE, TRANSDESCRIPTION, PERSONID from GLHIST where GLHISTID = 177 "
                                      "and SEQ = 0"));
    ASSERT_FALSE(Q().Eof());
    EXPECT_EQ(Q().Fields(0).AsString(), QStringLiteral("AR"));
    EXPECT_EQ(Q().Fields(1).AsString(), QStringLiteral("INV"));
    EXPECT_EQ(Q().Fields(2).AsString(), QStringLiteral("Sales Invoice : SI-77"));
    EXPECT_EQ(Q().Fields(3).AsInteger(), Customer);
    // The same query is handed to the next posting, so the open result is closed first.
    Q().Close();

    // A delivery order of the same lines posts its cost to goods in transit only.
    inv.DeliveryOrder = true;
    // A new journal ID keeps this posting from replacing journal 177.
    inv.GLHistID = 178;
    poster.Post(Q(), inv);
    EXPECT_EQ(Journal(178), (std::vector<GLRow>{R(Accounts::GoodsInTransit, "60000"),
                                                R(Accounts::Inventory, "-60000")}));
}

} // namespace
