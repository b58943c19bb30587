// Purchase invoices, receipts of goods and purchase returns: journals built by the line
// builders, posted and compared row by row with amounts worked out by hand.
#include "support/LedgerFixture.h"

#include "core/UtilityQuery.h"
#include "posting/ItemUpdateUnit.h"
#include "posting/PurchasePoster.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

using namespace ledgertest;
using namespace testsupport;

namespace {

// Builds an item line with its value per unit, not for the whole quantity: 10 at "5000" is
// expected to post 50,000. Item "S" gets item type 2 and every other number type 0, so the item
// number alone decides whether a case exercises a service or a stock line. Quantity and value go
// in as new amounts; links to history, receipts or warehouses are left for the case to set.
TItemRecord PurchaseLine(const char* itemNo, const char* qty, const char* value, int seq = 1)
{
    TItemRecord r;
    r.LineSeq = seq;
    r.ItemNo = QString::fromLatin1(itemNo);
    r.NewQty = C(qty);
    r.NewValue = C(value);
    r.ItemType = r.ItemNo == QLatin1String("S") ? 2 : 0;
    // The three accounts are filled so that a case chooses between them through the kind of
    // document and its links, not by leaving one empty. Service lines in the return cases
    // overwrite the inventory account with an expense account.
    r.InventoryAccount = QString(Accounts::Inventory);
    r.TransitAccount = QString(Accounts::Unbilled);
    r.CogsAccount = QString(Accounts::COGS);
    return r;
}

TJurnalLineRec Expense(const char* account, const char* amount, const char* description, int dept = 0)
{
    // The same figure goes in as base and prime amount. It is in the invoice's currency, and
    // AddExpenseLines converts the base side: "10" on an invoice at 15,000 ends up as 150,000 base
    // and 10 prime.
    TJurnalLineRec l = JournalLine(QString::fromLatin1(account), C(amount), C(amount), 0, dept);
    l.Description = QString::fromLatin1(description);
    return l;
}

// An invoice on the payable account, in rupiah or (foreign) in the vendor's currency at the rate.
TPurchaseInvoicePosting Invoice(const char* apAccount, bool foreign = false, Currency rate = Currency(1),
                                int rateType = 0)
{
    TPurchaseInvoicePosting inv;
    inv.APAccount = QString::fromLatin1(apAccount);
    inv.VendorForeign = foreign;
    inv.CurrencyID = foreign ? Dollar : Rupiah;
    // Without arguments the rate is 1, so base and prime amounts of a rupiah invoice are equal and
    // GLRow expectations need only one figure.
    inv.Rate = rate;
    // The rate type decides how the rate is applied. With 0 the amount is multiplied, 20 × 15,000
    // = 300,000; with 1 it is divided, 15 / 0.0001 = 150,000.
    inv.RateType = rateType;
    // The date matters to down payments: one taken in March is revalued by the April period end
    // before this May date, while one taken on 2 May keeps its own rate.
    inv.InvoiceDate = EncodeDate(2024, 5, 10);
    return inv;
}

// A payable of the total (less the deduction, with the rounding adjustment).
TPurchaseInvoicePosting Payable(TPurchaseInvoicePosting inv, const char* total, Currency deduction = {},
                                Currency adjustment = {})
{
    // The payable credited is the total less the deduction and the adjustment: 20 less a deduction
    // of 5 posts 15, and 20,000.4 less an adjustment of 0.4 posts 20,000. Total must therefore be
    // the figure before both.
    inv.Total = C(total);
    inv.Deduction = deduction;
    inv.Adjustment = adjustment;
    return inv;
}

// Each helper of this family takes the posting by value and returns it, so the calls nest without
// touching a shared original. Setting receipt turns IsInvoice off, which moves the item lines from
// a payable purchase to inventory against unbilled goods. A receipt case passes invoiceID 50 to
// point at the receipt stored by SetUp.
TPurchaseInvoicePosting WithItems(TPurchaseInvoicePosting inv, TItemList items, bool receipt = false, int invoiceID = 0)
{
    inv.Items = std::move(items);
    inv.IsInvoice = !receipt;
    inv.InvoiceID = invoiceID;
    return inv;
}

// The expense list replaces what was there; it does not append to it. Line order is kept, which
// matters because journals are compared row by row and merged lines stay at the place of the first
// one.
TPurchaseInvoicePosting WithExpenses(TPurchaseInvoicePosting inv, TJurnalLineList expenses)
{
    inv.ExpenseLines = std::move(expenses);
    return inv;
}

// Cash paid from the bank account with the invoice.
TPurchaseInvoicePosting Paid(TPurchaseInvoicePosting inv, const char* bank, const char* payment, bool bankForeign,
                             int bankRateType = 0)
{
    inv.PaidFrom = QString::fromLatin1(bank);
    // The payment is in the currency of the bank account, not of the vendor. "5" from the dollar
    // bank posts 75,000 base and 5 prime at 15,000, whereas "150000" from the rupiah cash account
    // settles 15 dollars at a rate of 0.0001 with rate type 1.
    inv.Payment = C(payment);
    inv.ChequeDate = EncodeDate(2024, 5, 10);
    inv.BankForeign = bankForeign;
    inv.BankRateType = bankRateType;
    return inv;
}

// A return from the invoice at the rate.
TPurchaseReturnPosting Return(int apInvoiceID, const char* subtotal, Currency adjustment, TItemList items,
                              Currency rate = Currency(1), int rateType = 0)
{
    TPurchaseReturnPosting ret;
    // The invoice returned from decides which account is debited: returns from 51, which is
    // billed, reduce the payable, and returns from 50, a receipt without a bill, reduce unbilled
    // goods.
    ret.APInvoiceID = apInvoiceID;
    // The subtotal excludes the adjustment, and for a billed return it has to equal the value of
    // the lines. ReturnedLines gives 2 × 4,000 + 1 × 2,000 = 10,000; a subtotal of 9,000 for the
    // same lines is refused when posted.
    ret.Subtotal = C(subtotal);
    ret.Adjustment = adjustment;
    ret.Items = std::move(items);
    ret.Rate = rate;
    ret.RateType = rateType;
    return ret;
}

// Fixture whose stored receipt, invoice and history rows are the reference data of the cases. Item
// lines reach them by number: ItemHistID 900 and 901 for the cost of returned stock, 50 and 51 for
// the document returned from.
class PurchasePostingTest : public LedgerTest {
protected:
    void SetUp() override
    {
        // The base fixture is set up first, because the rows below are added to the database it
        // works on.
        LedgerTest::SetUp();
        // Several figures differ on purpose from those on the item lines, so that an expected
        // amount shows its source. The stored receipt line of S costs 1,500 while the returned
        // line says 1,600, and A's average cost is 3,900 against a price of 4,000.
        const char* rows[] = {
            // A receipt of goods not billed yet, a billed invoice, and their item lines and history.
            "insert into APINV (APINVOICEID, SEQUENCENO, POSTED, APACCOUNT, VENDORID) values (50, 'RI-50', 0, '2101', 20)",
            "insert into APINV (APINVOICEID, SEQUENCENO, POSTED, APACCOUNT, VENDORID) values (51, 'PI-51', 1, '2101', 20)",
            "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, ITEMCOST, ITEMCOSTBASE) values "
            "(50, 1, 'A', 5, 1, 4000, 0.2667)",
            "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, ITEMCOST) values (50, 2, 'S', 3, 1, 1500)",
            "insert into ITEMHIST (ITEMHISTID, ITEMNO, QUANTITY, COST) values (800, 'A', 5, 4000)",
            // The return's own rows as the item poster writes them: average cost per unit in
            // COSTAVR (COST holds the whole quantity's), FIFO cost of the whole quantity in COST.
            "insert into ITEMHIST (ITEMHISTID, ITEMNO, QUANTITY, COST, COSTAVR) values (900, 'A', -2, 7800, 3900)",
            "insert into ITEMHIST (ITEMHISTID, ITEMNO, QUANTITY, COST) values (901, 'B', -1, 2000)",
            // The period-end revaluation of the dollar advance account in April.
            "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE) values (1, 'PE-4', 'PE', 'UGL', '2024-04-30')",
            "insert into JVDET (JVID, SEQ, GLACCOUNT, RATE) values (1, 0, '1502', 14500)",
        };
        for (const char* r : rows)
            Exec(QString::fromLatin1(r));
        // The rows are committed so that a rollback after a failed case, or between costing
        // methods, undoes only that case's work and leaves the reference data in place.
        Commit();
    }

    // The two stock lines of a return from invoice 51: A at 4,000 (average cost 3,900), B at 2,000 (FIFO 2,000).
    static TItemList ReturnedLines()
    {
        TItemList items{PurchaseLine("A", "2", "4000"), PurchaseLine("B", "1", "2000", 2)};
        // The history numbers link each line to its cost. A gives 2 × 3,900 = 7,800 and B gives
        // 2,000, so inventory is credited 9,800 against a returned value of 10,000, and the
        // difference of 200 goes to cost of goods sold.
        items[0].ItemHistID = 900;
        items[1].ItemHistID = 901;
        return items;
    }
};

// One journal to build and the rows it must leave in the ledger. The order of the expected rows
// counts, so it has to follow the order of the builder calls inside build.
struct PurchaseCase {
    const char* name;
    std::function<void(TIBSQL&, TJurnalLineList&)> build;
    std::vector<GLRow> expected;
};

TEST_F(PurchasePostingTest, JournalsMatchAmountsWorkedOutByHand)
{
    const std::vector<PurchaseCase> cases = {
        {"invoice in rupiah: stock, expense and tax",
         [](TIBSQL& q, TJurnalLineList& lines) {
             // The payable of 51,000 covers 10 × 5,000 of stock and 1,000 of expense. The tax of
             // 5,500 is not part of it: AddTaxLines writes its own pair, and on this path its
             // payable credit stays a separate row.
             TPost_PI p;
             const TPurchaseInvoicePosting inv = WithExpenses(
                 WithItems(Payable(Invoice(Accounts::Payable), "51000"), {PurchaseLine("A", "10", "5000")}),
                 {Expense(Accounts::OfficeExpense, "1000", "Ongkos kirim")});
             p.AddPayableLine(inv, lines);
             p.AddInventoryLines(q, inv, lines);
             p.AddExpenseLines(inv, lines);
             p.AddTaxLines(QString(Accounts::Payable), C("5500"), QString(Accounts::VATIn), lines);
         },
         {R(Accounts::Payable, "-51000"), R(Accounts::Inventory, "50000"), R(Accounts::OfficeExpense, "1000"),
          R(Accounts::VATIn, "5500"), R(Accounts::Payable, "-5500")}},
        {"invoice in dollars at 15,000 with cash paid from the dollar bank",
         [](TIBSQL& q, TJurnalLineList& lines) {
             // The item value is in rupiah even though the invoice is in dollars. 2 × 150,000 =
             // 300,000 base is divided by the rate for the prime amount of 20, which matches the
             // payable of 20 × 15,000.
             TPost_PI p;
             const TPurchaseInvoicePosting inv =
                 Paid(WithItems(Payable(Invoice(Accounts::DollarPayable, true, C("15000")), "20"),
                                {PurchaseLine("A", "2", "150000")}),
                      Accounts::DollarBank, "5", true);
             p.AddPayableLine(inv, lines);
             p.AddInventoryLines(q, inv, lines);
             p.AddPaymentLines(inv, lines);
         },
         {R(Accounts::DollarPayable, "-300000", "-20"), R(Accounts::Inventory, "300000", "20"),
          R(Accounts::DollarPayable, "75000", "5"), R(Accounts::DollarBank, "-75000", "-5")}},
        {"dollar invoice, rate type 1, paid from a rupiah account",
         [](TIBSQL&, TJurnalLineList& lines) {
             // Both sides are divided by the rate: 20 less the deduction of 5 is 15, and 15 /
             // 0.0001 = 150,000. The cash row shows 150,000 as base and prime because the account
             // paying is in rupiah.
             TPost_PI p;
             const TPurchaseInvoicePosting inv = Paid(
                 WithExpenses(Payable(Invoice(Accounts::DollarPayable, true, C("0.0001"), 1), "20", C("5")),
                              {Expense(Accounts::OfficeExpense, "15", "jasa")}),
                 Accounts::Cash, "150000", false);
             p.AddPayableLine(inv, lines);
             p.AddExpenseLines(inv, lines);
             p.AddPaymentLines(inv, lines);
         },
         {R(Accounts::DollarPayable, "-150000", "-15"), R(Accounts::OfficeExpense, "150000", "15"),
          R(Accounts::DollarPayable, "150000", "15"),
          R(Accounts::Cash, "-150000", "-150000")}},
        {"receipt of goods: what its item history is worth to inventory against unbilled goods, whatever its "
         "stored line says",
         [](TIBSQL& q, TJurnalLineList& lines) {
             // No payable line is added, since a receipt balances by itself. The item line's 999
             // gives 5 × 999 = 4,995 on both rows, although the stored line of receipt 50 carries
             // a cost of 4,000.
             TPost_PI p;
             p.AddInventoryLines(q, WithItems(Invoice(Accounts::Payable), {PurchaseLine("A", "5", "999")}, true, 50),
                                 lines);
         },
         {R(Accounts::Inventory, "4995"), R(Accounts::Unbilled, "-4995")}},
        {"invoice billing a received line debits unbilled goods; the rounding adjustment on the first row",
         [](TIBSQL& q, TJurnalLineList& lines) {
             TPost_PI p;
             TItemRecord billed = PurchaseLine("A", "5", "4000");
             // The link kind marks a line drawn from a receipt, whose stock is already in
             // inventory. The debit therefore goes to unbilled goods and clears what the receipt
             // credited there.
             billed.LinkKind = 1;
             const TPurchaseInvoicePosting inv = WithItems(Payable(Invoice(Accounts::Payable), "20000.4", {},
                                                                   C("0.4")), {billed});
             p.AddPayableLine(inv, lines);
             p.AddInventoryLines(q, inv, lines);
         },
         {R(Accounts::Payable, "-20000"), R(Accounts::Unbilled, "20000")}},
        {"expense lines merge only with equal descriptions",
         [](TIBSQL&, TJurnalLineList& lines) {
             // Account and department are equal on all three lines, so the description alone keeps
             // them apart. The two "a" lines merge to 100 + 300 = 400 at the first one's place,
             // and "b" keeps its 200.
             TPost_PI p;
             const TPurchaseInvoicePosting inv =
                 WithExpenses(Payable(Invoice(Accounts::Payable), "600"),
                              {Expense(Accounts::OfficeExpense, "100", "a", Dept),
                                                                Expense(Accounts::OfficeExpense, "200", "b", Dept),
                                                                Expense(Accounts::OfficeExpense, "300", "a", Dept)});
             p.AddPayableLine(inv, lines);
             p.AddExpenseLines(inv, lines);
         },
         {R(Accounts::Payable, "-600"), R(Accounts::OfficeExpense, "400", "400", Dept),
          R(Accounts::OfficeExpense, "200", "200", Dept)}},
        {"down payment in dollars from an earlier month at the revalued rate",
         [](TIBSQL& q, TJurnalLineList& lines) {
             TPost_PI p;
             TPurchaseInvoicePosting inv =
                 WithExpenses(Payable(Invoice(Accounts::DollarPayable, true, C("15000")), "100"),
                              {Expense(Accounts::OfficeExpense, "100", "jasa")});
             // The advance was taken at 14,000 in March, but the April revaluation of its account
             // set 14,500, so it is credited 30 × 14,500 = 435,000. The payable is left with (100
             // - 30) × 15,000 = 1,050,000. Against the expense of 1,500,000 this leaves 15,000 for
             // realized gain and loss, which is 30 × (15,000 - 14,500).
             inv.DownPayments = {{C("30"), QString(), C("14000"), EncodeDate(2024, 3, 20)}};
             // The total repeats the sum of the down payment list. Keep the two equal when
             // changing either.
             inv.DownPaymentTotal = C("30");
             p.AddPayableLine(inv, lines);
             p.AddExpenseLines(inv, lines);
             p.AddDownPaymentLines(q, inv, lines);
         },
         {R(Accounts::DollarPayable, "-1050000", "-70"), R(Accounts::OfficeExpense, "1500000", "100"),
          R(Accounts::DollarPurchaseAdvance, "-435000", "-30"),
          R(Accounts::RealizedGainLoss, "-15000")}},
        {"billed return: adjustment of 1.50 on the first line",
         [](TIBSQL& q, TJurnalLineList& lines) {
             TPost_DM p;
             // The adjustment raises the payable to 10,001.5 and, as inventory is credited at
             // cost, ends in cost of goods sold: 10,001.5 - 9,800 = 201.5.
             p.AddReturnLines(q, Return(51, "10000", C("1.5"), ReturnedLines()), lines);
             // The argument order differs from TPost_PI::AddTaxLines: here both accounts come
             // before the amount. The 1,100 is debited to the payable and merges with the 10,001.5
             // already there, giving 11,101.5.
             p.AddTaxLines(QString(Accounts::Payable), QString(Accounts::VATIn), C("1100"), lines);
         },
         {R(Accounts::Payable, "11101.5"), R(Accounts::COGS, "-201.5"), R(Accounts::Inventory, "-9800"),
          R(Accounts::VATIn, "-1100")}},
        {"billed return: adjustment of 3.00 spread over the lines",
         [](TIBSQL& q, TJurnalLineList& lines) {
             TPost_DM p;
             // Both lines' shares land on the same cost of goods sold account and merge to 200 + 3
             // = 203. This row proves the total of the spread, not the split between the lines.
             p.AddReturnLines(q, Return(51, "10000", C("3"), ReturnedLines()), lines);
         },
         {R(Accounts::Payable, "10003"), R(Accounts::COGS, "-203"), R(Accounts::Inventory, "-9800")}},
        {"return of received goods not billed yet",
         [](TIBSQL& q, TJurnalLineList& lines) {
             TPost_DM p;
             TItemList items{PurchaseLine("A", "2", "4000")};
             items[0].ItemHistID = 900;
             // The order number is that of history row 800, the receipt of A at 4,000. Unbilled
             // goods are debited 2 × 4,000 = 8,000 while inventory gives up 7,800 at average cost,
             // leaving 200 for cost of goods sold.
             items[0].OrderID = 800;
             TItemRecord service = PurchaseLine("S", "1", "1600", 2);
             // Together with link kind 2 this ties the service to the stored line of receipt 50.
             // Both its rows use that line's 1,500 and not the 1,600 given here, so unbilled goods
             // are cleared by what the receipt put there.
             service.OrderID = 50;
             service.LinkKind = 2;
             service.InventoryAccount = QString(Accounts::OfficeExpense);
             // The department keeps the service's debit to unbilled goods from merging with the
             // 8,000 of the stock line.
             service.DeptID = Dept;
             items.push_back(service);
             p.AddReturnLines(q, Return(50, "9600", {}, items), lines);
         },
         {R(Accounts::Unbilled, "8000"), R(Accounts::COGS, "-200"), R(Accounts::Inventory, "-7800"),
          R(Accounts::Unbilled, "1500", "1500", Dept),
          R(Accounts::OfficeExpense, "-1500", "-1500", Dept)}},
    };
    // One number serves as journal key, document number and invoice number of the case. It moves
    // on after a failure too, so a case never reads the rows of another.
    int id = 300;
    for (const PurchaseCase& c : cases) {
        TJurnalLineList lines;
        try {
            c.build(Q(), lines);
            // Checked on the built lines before posting, so a builder error is reported apart from
            // what the posting engine does with the journal.
            CheckDoubleEntry(lines);
            TJurnalRec header(id, QString(), QString(), QString(), EncodeDate(2024, 5, 10), QVariant(Vendor), id, 1);
            // The return cases are posted through TPost_PI as well. What is tested here is the
            // lines their builders produce; posting through TPost_DM itself is covered by the
            // tests further down.
            TPost_PI().Post(Q(), header, QStringLiteral("PI-%1").arg(id), 1, lines);
        } catch (const Exception& e) {
            ADD_FAILURE() << c.name << ": " << e.Message().toStdString();
            // A failed case is undone and a new transaction started, so the next cases run on the
            // committed reference data and not on half a journal.
            Tr->Rollback();
            Tr->StartTransaction();
            ++id;
            continue;
        }
        Commit();
        EXPECT_EQ(Journal(id), c.expected) << c.name;
        ++id;
    }
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

// No journal reaches the ledger unless it balances to the last unit: an adjustment spread over
// the lines leaves its remainder on the last one, a foreign vendor is owed the invoice's own
// amount, and what converting lines one by one leaves comes off the first line under the
// document's rounding line (never beyond it).
TEST_F(PurchasePostingTest, ConvertedAndSpreadAmountsBalanceToTheLastUnit)
{
    // Unlike the cases above, each one names its balance policy, because whether a leftover of
    // 0.0001 is accepted depends on it.
    struct Case {
        const char* name;
        std::function<void(TIBSQL&, TJurnalLineList&)> build;
        TBalancePolicy policy;
        std::vector<GLRow> expected;
    };
    // Three lines of 1,000 on the same account. They merge into one row, so the case holds only if
    // the three shares add up to exactly 10: 3.3333 + 3.3333 + 3.3334.
    const auto threeServices = [] {
        TItemList items;
        for (int i = 1; i <= 3; ++i) {
            TItemRecord r = PurchaseLine("S", "1", "1000", i);
            r.InventoryAccount = QString(Accounts::OfficeExpense);
            items.push_back(r);
        }
        return items;
    };
    const std::vector<Case> cases = {
        {"billed return: 10.00 spread over three equal lines, the last takes 3.3334",
         [&](TIBSQL& q, TJurnalLineList& lines) {
             TPost_DM p;
             p.AddReturnLines(q, Return(51, "3000", C("10"), threeServices()), lines);
             // Inside a lambda a failed ASSERT leaves only the lambda, so the case would still go
             // on to be posted and compared.
             ASSERT_EQ(lines.size(), 2u);
         },
         JournalBalance::Exact, {R(Accounts::Payable, "3010"), R(Accounts::OfficeExpense, "-3010")}},
        {"dollar vendor at 0.0667 (rate type 0): the payable keeps 1.0001",
         [](TIBSQL&, TJurnalLineList& lines) {
             // 1.0001 × 0.0667 = 0.06670667, kept to four decimals as 0.0667. One expense line of
             // the same amount rounds the same way, so Exact is enough, and the prime amount must
             // stay 1.0001 instead of being worked back from the rounded base.
             TPost_PI p;
             const TPurchaseInvoicePosting inv =
                 WithExpenses(Payable(Invoice(Accounts::DollarPayable, true, C("0.0667")), "1.0001"),
                              {Expense(Accounts::OfficeExpense, "1.0001", "jasa")});
             p.AddPayableLine(inv, lines);
             p.AddExpenseLines(inv, lines);
         },
         JournalBalance::Exact, {R(Accounts::DollarPayable, "-0.0667", "-1.0001"),
                                 R(Accounts::OfficeExpense, "0.0667", "1.0001")}},
        {"two expense lines converted one by one: 0.0001 off the first line",
         [](TIBSQL&, TJurnalLineList& lines) {
             // 0.5 × 0.0667 = 0.03335 and 0.5001 × 0.0667 = 0.03335667 both round to 0.0334,
             // together 0.0668, while the payable converts to 0.0667. The missing 0.0001 is put on
             // the first line's base amount only; its prime amount remains 1.0001.
             TPost_PI p;
             const TPurchaseInvoicePosting inv =
                 WithExpenses(Payable(Invoice(Accounts::DollarPayable, true, C("0.0667")), "1.0001"),
                              {Expense(Accounts::OfficeExpense, "0.5", "a"),
                               Expense(Accounts::OfficeExpense, "0.5001", "b")});
             p.AddPayableLine(inv, lines);
             p.AddExpenseLines(inv, lines);
         },
         JournalBalance::DocumentRounding,
         {R(Accounts::DollarPayable, "-0.0668", "-1.0001"), R(Accounts::OfficeExpense, "0.0334", "0.5"),
          R(Accounts::OfficeExpense, "0.0334", "0.5001")}},
    };
    int id = 400;
    for (const Case& c : cases) {
        TJurnalLineList lines;
        c.build(Q(), lines);
        TJurnalRec header(id, QString(), QString(), QString(), EncodeDate(2024, 5, 10), QVariant(Vendor), id, 1);
        try {
            TPost_PI().Post(Q(), header, QStringLiteral("PI-%1").arg(id), 1, lines, c.policy);
        } catch (const Exception& e) {
            ADD_FAILURE() << c.name << ": " << e.Message().toStdString();
        }
        EXPECT_EQ(Journal(id), c.expected) << c.name;
        ++id;
    }
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());

    // Without the rounding line the same journal is refused.
    TJurnalLineList lines;
    // Picks the split expense case by position, so reordering the list changes what is tested
    // here. The number has moved past the posted cases by now, which is what makes the empty
    // journal below meaningful.
    cases[2].build(Q(), lines);
    TJurnalRec header(id, QString(), QString(), QString(), EncodeDate(2024, 5, 10), QVariant(Vendor), id, 1);
    EXPECT_THROW(TPost_PI().Post(Q(), header, QStringLiteral("PI-%1").arg(id), 1, lines), Exception);
    EXPECT_TRUE(Journal(id).empty());
}

// A billed return in a foreign currency: the payable line is converted once, the returned
// lines one by one; the last line takes what the converted total leaves, so that the journal
// balances exactly without a rounding line, whatever the rate type and the kind of line.
TEST_F(PurchasePostingTest, AForeignReturnBalancesToTheLastUnitWithoutARoundingLine)
{
    // Holds the parts of a return instead of a builder, because the cases differ only in lines,
    // subtotal and rate and all go through the same call.
    struct Case {
        const char* name;
        TItemList items;
        const char* subtotal;
        const char* rate;
        int rateType;
        std::vector<GLRow> expected; // empty: balanced is enough
    };
    // Each service gets its own account. On a shared account the lines would merge and the
    // remainder taken by the last one could not be seen.
    const auto service = [](const char* value, const char* account, int seq) {
        TItemRecord r = PurchaseLine("S", "1", value, seq);
        r.InventoryAccount = QString::fromLatin1(account);
        return r;
    };
    // The subtotal converts once: 1.0001 × 0.0667 gives 0.0667, of which the first line takes
    // 0.0334 and the last is left with 0.0333 rather than its own 0.0334. With 3 / 3 = 1 the last
    // line is raised instead, from 0.3333 to 0.3334.
    const std::vector<Case> cases = {
        {"two services at 0.0667: 0.0334 and what is left, 0.0333",
         {service("0.5", Accounts::OfficeExpense, 1),
          service("0.5001", Accounts::FreightExpense, 2)}, "1.0001", "0.0667", 0,
         {R(Accounts::Payable, "0.0667", "1.0001"), R(Accounts::OfficeExpense, "-0.0334", "-0.5"),
          R(Accounts::FreightExpense, "-0.0333", "-0.5001")}},
        {"three services divided by 3: 0.3333, 0.3333 and 0.3334",
         {service("1", Accounts::OfficeExpense, 1), service("1", Accounts::FreightExpense, 2),
          service("1", Accounts::VATIn, 3)}, "3", "3", 1,
         {R(Accounts::Payable, "1", "3"), R(Accounts::OfficeExpense, "-0.3333", "-1"),
          R(Accounts::FreightExpense, "-0.3333", "-1"), R(Accounts::VATIn, "-0.3334", "-1")}},
        {"stock lines divided by 3: the cost of goods sold takes the difference", ReturnedLines(), "10000", "3", 1, {}},
    };
    int id = 420;
    for (const Case& c : cases) {
        TPost_DM p;
        TJurnalLineList lines;
        p.AddReturnLines(Q(), Return(51, c.subtotal, {}, c.items, C(c.rate), c.rateType), lines);
        TJurnalRec header(id, QString(), QString(), QString(), EncodeDate(2024, 5, 10), QVariant(Vendor), id, 1);
        try {
            // No policy is passed, so the journal has to balance exactly; a leftover from the
            // conversion would make this throw.
            p.Post(Q(), header, QStringLiteral("PR-%1").arg(id), lines);
        } catch (const Exception& e) {
            ADD_FAILURE() << c.name << ": " << e.Message().toStdString();
        }
        // A case without expected rows still has to leave a journal. A missing one would not show
        // up among the unbalanced journals checked after the loop.
        if (!c.expected.empty())
            EXPECT_EQ(Journal(id), c.expected) << c.name;
        else
            EXPECT_FALSE(Journal(id).empty()) << c.name;
        ++id;
    }
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());
}

TEST_F(PurchasePostingTest, AssertionsOfMissingAccounts)
{
    TPost_PI p;
    TJurnalLineList lines;
    // Returns the text of a failed assertion, or an empty string when nothing is thrown, which
    // then fails the startsWith check. Exceptions of other kinds pass through and fail the test.
    const auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const EAssertionFailed& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_TRUE(message([&] { p.AddPayableLine(Payable(Invoice(""), "1"), lines); })
                    .startsWith(QStringLiteral("AP Account belum diisi")));
    TItemRecord noInventory = PurchaseLine("A", "1", "1");
    noInventory.InventoryAccount.clear();
    EXPECT_TRUE(message([&] { p.AddInventoryLines(Q(), WithItems(Invoice(Accounts::Payable), {noInventory}), lines); })
                    .startsWith(QStringLiteral("Inventory Account does not exist")));
    // The unbilled goods account is needed here because the lines are posted as a receipt; the
    // inventory account is filled, so the message can only come from the transit side.
    TItemRecord noTransit = PurchaseLine("A", "1", "1");
    noTransit.TransitAccount.clear();
    EXPECT_TRUE(message([&] { p.AddInventoryLines(Q(), WithItems(Invoice(Accounts::Payable), {noTransit}, true),
                                                  lines); })
                    .startsWith(QStringLiteral("Unbilled Goods Account does not exist")));
    EXPECT_TRUE(message([&] { p.AddTaxLines(QString(Accounts::Payable), C("1"), QString(), lines); })
                    .startsWith(QStringLiteral("Tax Account is empty")));
    // Starts from an empty list, so that lines left by the calls above cannot be mistaken for
    // lines written by the next two.
    lines.clear();
    // A payment without a bank account writes nothing even though its amount is 5. A zero tax is
    // likewise skipped before its accounts are looked at, whereas the tax of 1 above raises the
    // assertion.
    p.AddPaymentLines(Paid(Invoice(""), "", "5", false), lines);
    p.AddTaxLines(QString(), Currency(), QString(), lines);
    EXPECT_TRUE(lines.empty()) << "nothing to write, nothing checked";
}

TEST_F(PurchasePostingTest, DeletingAnInvoiceUnbillsItsReceiptsAndTakesBackItsJournal)
{
    // GLHISTID 520 is the key of the journal posted below, and RECURRINGID 8 leads to the
    // recurring row. These links are how the deletion can be seen to reach both.
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, APACCOUNT, VENDORID, GLHISTID, "
                        "RECURRINGID, INVOICEDATE, WAREHOUSEID) values (52, 'PI-52', 'F-52', 1, '2101', 20, 520, 8, "
                        "'2024-05-10', 1)"));
    Exec(QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, RIID, RISEQ) values "
                        "(52, 1, 'A', 5, 1, 50, 1)"));
    // A line bought directly, in a warehouse other than the header's 1, so the check below tells
    // which of the two is taken. Its 2 units at a ratio of 12 come back as 24 in the base unit,
    // with the ratio kept beside it.
    Exec(QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, UNITRATIO, WAREHOUSEID, ITEMHISTID, "
                        "POID) values (52, 2, 'B', 2, 12, 2, 950, 4)"));
    // Marks the receipt line as billed by invoice 52; deleting the invoice has to clear this again
    // or the goods could not be told from billed ones.
    Exec(QStringLiteral("update APITMDET set BILLID = 52 where APINVOICEID = 50 and SEQ = 1"));
    Exec(QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, INVOICEID, STATUS) values (8, 1, 52, 1)"));
    TPost_PI p;
    TJurnalLineList lines{JournalLine(QString(Accounts::Unbilled), C("20000"), C("20000")),
                          JournalLine(QString(Accounts::Payable), C("-20000"), C("-20000"))};
    TJurnalRec header(520, QString(), QString(), QString(), EncodeDate(2024, 5, 10), QVariant(Vendor), 52, 1);
    p.Post(Q(), header, QStringLiteral("PI-52"), 1, lines);
    Commit();
    // Confirms that the journal exists before the deletion, without which finding it empty
    // afterwards would prove nothing.
    ASSERT_EQ(Journal(520).size(), 2u);

    TItemList items;
    // The list is filled by the call with the stock lines to be reversed. Their quantity arrives
    // as OldQty, the amount to take back.
    p.DeleteInvoice(Q(), 52, 1, items);
    Commit();
    // Stops the test here when the list is empty, since the checks below read its first element.
    ASSERT_EQ(items.size(), 1u) << "the line drawn from the receipt moved no stock here";
    EXPECT_EQ(items[0].ItemNo, QStringLiteral("B"));
    EXPECT_EQ(items[0].OldQty, C("24"));
    EXPECT_EQ(items[0].UnitRatio, C("12"));
    EXPECT_EQ(items[0].NewWarehouseID, SecondWarehouse);
    EXPECT_EQ(items[0].ItemHistID, 950);
    EXPECT_EQ(items[0].OldOrderID, 4);
    EXPECT_TRUE(Journal(520).empty());
    // Counts over the whole table: the receipt line was the only one marked as billed, so zero
    // means that it was released.
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from APITMDET where BILLID is not null")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from APINV where APINVOICEID = 52")), 0);
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from APITMDET where APINVOICEID = 52")), 0);
    // The recurring row is kept but freed, with no invoice and its status back from 1 to 0.
    EXPECT_EQ(RowCount(QStringLiteral("select count(*) from RECURRINGDETAIL where INVOICEID is null and STATUS = 0")), 1);
}

// A return saved as its module saves it: the item poster writes the return's own history row
// first, then the journal reads the cost of the returned stock from it. Two of A at an average
// of 3,900 leave inventory at 7,800, whatever the costing method.
TEST_F(PurchasePostingTest, ReturnPostedThroughTheItemPosterCreditsTheCostOfTheReturnedUnits)
{
    for (const char* method : {"AVERAGE", "FIFO"}) {
        SCOPED_TRACE(method);
        // The method is stored on the item and on the company, and is also passed to PostReturn.
        // All three are kept equal so that the run tests one method.
        Exec(QStringLiteral("update ITEM set COSTMETHOD = '%1' where ITEMNO = 'A'").arg(QLatin1String(method)));
        Exec(QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QLatin1String(method)));
        // Ten of A are bought in April, ahead of the May return, so there is stock to return. Cost
        // and average cost are both 3,900, which makes 2 × 3,900 = 7,800 the expected credit under
        // either method.
        Exec(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                            "TransType, TransDate, Description, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) "
                            "values (700, 'A', 10, 0, 0, 2024, 4, 'P', '2024-04-02', 'Bought', 3900, 3900, 1, 1, 51)"));
        TItemList items{PurchaseLine("A", "2", "4000")};
        // The number ties the two steps together: the history row of the return goes under it, and
        // AddReturnLines looks the cost up by it. PostReturn must therefore run before the journal
        // lines are built.
        items[0].ItemHistID = 960;
        items[0].NewWarehouseID = MainWarehouse;
        TPostItem_DM poster;
        poster.PostReturn(Q(), 61, EncodeDate(2024, 5, 10), MainWarehouse, Currency(1), items, QLatin1String(method));
        TPost_DM p;
        TJurnalLineList lines;
        p.AddReturnLines(Q(), Return(51, "8000", {}, items), lines);
        // The built lines are compared directly, without posting, so no journal header is needed.
        std::vector<GLRow> got;
        for (const TJurnalLineRec& l : lines)
            got.push_back({l.GLAccount, l.BaseAmount, l.PrimeAmount, l.DeptID, l.ProjectID});
        EXPECT_EQ(got, (std::vector<GLRow>{R(Accounts::Payable, "8000"), R(Accounts::COGS, "-200"),
                                           R(Accounts::Inventory, "-7800")}));
        // Undoes the purchase, the return and the change of method, so that FIFO starts from the
        // same stock as AVERAGE and history numbers 700 and 960 can be used again.
        Tr->Rollback();
        Tr->StartTransaction();
    }
}

// The posters build each document's whole journal in their own order from the structure its
// module fills, and post it. A dollar invoice at 15,000: two of A (300,000), an expense of $10,
// a tax of 45,000, a down payment of $5 taken at 14,000 (the payable debit merges into the
// tax's payable credit) and $8 paid from the dollar bank. A receipt of goods posts its stock
// only; a return posts its lines and its taxes.
TEST_F(PurchasePostingTest, PostersBuildAndPostTheWholeJournalInTheirOrder)
{
    // The total of $30 is 300,000 / 15,000 = 20 of stock plus 10 of expense. Tax, down payment and
    // cash paid are not included in it; they bring their own rows.
    TPurchaseInvoicePosting invoice =
        Paid(WithExpenses(WithItems(Payable(Invoice(Accounts::DollarPayable, true, C("15000")), "30"),
                                    {PurchaseLine("A", "2", "150000")}),
                          {Expense(Accounts::OfficeExpense, "10", "jasa")}),
             Accounts::DollarBank, "8", true);
    invoice.Tax1 = C("45000");
    invoice.Tax1Account = QString(Accounts::VATIn);
    // Taken in the invoice's own month, so no revaluation applies and it is credited at 14,000:
    // 70,000. Its payable debit of 75,000 and $5 merges into the tax's credit of 45,000, giving
    // 30,000 base and 5 - 45,000 = -44,995 prime, and the 5,000 between the rates goes to realized
    // gain and loss.
    invoice.DownPayments = {{C("5"), QString(), C("14000"), EncodeDate(2024, 5, 2)}};
    invoice.DownPaymentTotal = C("5");

    // The total of 99,999 and the tax of 1,000 are there to be ignored: if the poster wrote either
    // for a receipt, an extra row would appear.
    TPurchaseInvoicePosting receipt =
        WithItems(Payable(Invoice(Accounts::Payable), "99999"), {PurchaseLine("A", "5", "999")}, true, 50);
    receipt.Tax1 = C("1000");
    receipt.Tax1Account = QString(Accounts::VATIn);

    TPurchaseReturnPosting billedReturn = Return(51, "10000", C("1.5"), ReturnedLines());
    billedReturn.TaxAPAccount = QString(Accounts::Payable);
    billedReturn.Tax1 = C("1100");
    billedReturn.Tax1Account = QString(Accounts::VATIn);

    struct Case {
        const char* name;
        // The number is handed in at posting time because the documents above are shared by
        // reference and carry no numbers of their own.
        std::function<void(TIBSQL&, int)> post;
        std::vector<GLRow> expected;
    };
    const std::vector<Case> cases = {
        {"dollar invoice with items, expense, tax, down payment and payment",
         [&](TIBSQL& q, int id) {
             // Works on a copy, as the same invoice is built once more after the loop.
             TPurchaseInvoicePosting inv = invoice;
             inv.InvoiceID = inv.GLHistID = id;
             inv.InvoiceNo = QStringLiteral("PI-%1").arg(id);
             inv.VendorID = Vendor;
             inv.UserID = 1;
             TPost_PI post;
             TPurchaseInvoicePoster(post).Post(q, inv);
         },
         {R(Accounts::Inventory, "300000", "20"), R(Accounts::OfficeExpense, "150000", "10"),
          R(Accounts::VATIn, "45000"), R(Accounts::DollarPayable, "30000", "-44995"),
          R(Accounts::DollarPurchaseAdvance, "-70000", "-5"), R(Accounts::RealizedGainLoss, "-5000"),
          R(Accounts::DollarPayable, "-450000", "-30"), R(Accounts::DollarPayable, "120000", "8"),
          R(Accounts::DollarBank, "-120000", "-8")}},
        {"receipt of goods: stock against unbilled goods, nothing else",
         [&](TIBSQL& q, int id) {
             TPurchaseInvoicePosting inv = receipt;
             // Only the journal key is set. InvoiceID stays 50, because the poster has to find the
             // stored receipt by it.
             inv.GLHistID = id;
             inv.InvoiceNo = QStringLiteral("RI-%1").arg(id);
             inv.VendorID = Vendor;
             TPost_PI post;
             TPurchaseInvoicePoster(post).Post(q, inv);
         },
         {R(Accounts::Inventory, "4995"), R(Accounts::Unbilled, "-4995")}},
        {"billed return with its tax",
         [&](TIBSQL& q, int id) {
             TPurchaseReturnPosting ret = billedReturn;
             ret.ReturnID = ret.GLHistID = id;
             ret.ReturnNo = QStringLiteral("PR-%1").arg(id);
             ret.ReturnDate = EncodeDate(2024, 5, 10);
             ret.VendorID = Vendor;
             TPost_DM post;
             TPurchaseReturnPoster(post).Post(q, ret);
         },
         {R(Accounts::Payable, "11101.5"), R(Accounts::COGS, "-201.5"), R(Accounts::Inventory, "-9800"),
          R(Accounts::VATIn, "-1100")}},
    };
    int id = 440;
    for (const Case& c : cases) {
        try {
            c.post(Q(), id);
            Commit();
        } catch (const Exception& e) {
            ADD_FAILURE() << c.name << ": " << e.Message().toStdString();
            Tr->Rollback();
            Tr->StartTransaction();
        }
        EXPECT_EQ(Journal(id), c.expected) << c.name;
        ++id;
    }
    EXPECT_EQ(UnbalancedJournals(), std::vector<int>());

    // The journal the poster builds is the one it posts.
    TJurnalLineList lines;
    TPost_PI post;
    // Builds without posting. The invoice has no numbers here, which building the lines does not
    // need, and the result must have as many rows as the posted case and add up to zero.
    TPurchaseInvoicePoster(post).BuildJournal(Q(), invoice, lines);
    EXPECT_EQ(lines.size(), cases[0].expected.size());
    EXPECT_EQ(SumJournalLines(lines), Currency());
}

// A document that does not add up is refused by the posting engine, whichever poster hands it
// over, and leaves nothing in the ledger.
TEST_F(PurchasePostingTest, PostersOfUnbalancedDocumentsAreRefusedAtTheEngine)
{
    struct Case {
        const char* name;
        std::function<void(TIBSQL&, int)> post;
    };
    const std::vector<Case> cases = {
        {"invoice whose payable is 15,000 more than its lines",
         [](TIBSQL& q, int id) {
             // $31 at 15,000 is 465,000, against 300,000 of stock and 150,000 of expense.
             TPurchaseInvoicePosting inv = WithExpenses(
                 WithItems(Payable(Invoice(Accounts::DollarPayable, true, C("15000")), "31"),
                           {PurchaseLine("A", "2", "150000")}),
                 {Expense(Accounts::OfficeExpense, "10", "jasa")});
             inv.InvoiceID = inv.GLHistID = id;
             inv.InvoiceNo = QStringLiteral("PI-%1").arg(id);
             inv.VendorID = Vendor;
             TPost_PI post;
             TPurchaseInvoicePoster(post).Post(q, inv);
         }},
        {"invoice off by 0.01, beyond what the rounding line takes",
         [](TIBSQL& q, int id) {
             // The payable is 50,000.01 against 10 × 5,000 = 50,000. A difference of 0.0001 is
             // absorbed in the rounding test above; 0.01 has to be refused.
             TPurchaseInvoicePosting inv =
                 WithItems(Payable(Invoice(Accounts::Payable), "50000.01"), {PurchaseLine("A", "10", "5000")});
             inv.InvoiceID = inv.GLHistID = id;
             inv.InvoiceNo = QStringLiteral("PI-%1").arg(id);
             inv.VendorID = Vendor;
             TPost_PI post;
             TPurchaseInvoicePoster(post).Post(q, inv);
         }},
        {"return whose subtotal is 1,000 short of its lines",
         [](TIBSQL& q, int id) {
             // The payable would be debited 9,000 while the lines credit 10,000. The last line
             // must not swallow a gap of this size as if it were a conversion remainder.
             TPurchaseReturnPosting ret = Return(51, "9000", {}, ReturnedLines());
             ret.ReturnID = ret.GLHistID = id;
             ret.ReturnNo = QStringLiteral("PR-%1").arg(id);
             ret.ReturnDate = EncodeDate(2024, 5, 10);
             ret.VendorID = Vendor;
             TPost_DM post;
             TPurchaseReturnPoster(post).Post(q, ret);
         }},
    };
    int id = 460;
    for (const Case& c : cases) {
        EXPECT_THROW(c.post(Q(), id), Exception) << c.name;
        // Committed rather than rolled back after the refusal, so that rows written before the
        // exception would stay and be caught by the next check.
        Commit();
        EXPECT_TRUE(Journal(id).empty()) << c.name;
        ++id;
    }
}

} // namespace
