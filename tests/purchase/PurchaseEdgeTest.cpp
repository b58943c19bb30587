// Purchase documents at their edges: amounts that do not divide evenly (a receipt billed at an
// odd cost, prices of four decimals that include the tax with a cash discount), costs after a
// purchase is changed or deleted, clerks overlapping (a payment and a change of its invoice, two
// payments given one cheque number), a payment save failing half-way, payments voided and
// deleted, and the refusals that keep a paid invoice's vendor and a cash payment's account sound.

#include "PurchaseFixture.h"
#include "ReturnFixture.h"

#include "core/ProjectResourceString.h"
#include "core/PurchaseText.h"

using namespace purchasetest;
using namespace ProjectResourceString;

// Goods received at an odd cost and billed at the same price leave nothing on unbilled goods.
TEST_F(PurchaseTest, ABilledReceiptAtAnOddCostLeavesNothingUnbilled)
{
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    Commit();
    auto ri = Invoice({{"A", "1", "1000.0003"}}, Vendor, true);
    ri->SetLineUnit(0, QStringLiteral("BOX"));
    ri->SetLinePrice(0, C("1000.0003"));
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    auto bill = Module();
    bill->CopyReceiveItem(riID);
    ASSERT_EQ(bill->LineCount(), 1);
    bill->SaveAndCommit();
    const int billID = bill->Header().APInvoiceID;
    bill.reset();
    EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
    EXPECT_EQ(Balance(Accounts::COGS), Currency());
    // Opened again and saved unchanged, the bill posts the same.
    auto again = Module(billID);
    again->SetDescription(QStringLiteral("again"));
    again->SaveAndCommit();
    again.reset();
    EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
    EXPECT_EQ(Balance(Accounts::COGS), Currency());
    // The bill deleted, the goods are unbilled again at what the receipt stocked them at (ten
    // pieces at their cost of four decimals); the receipt deleted, nothing is left.
    TdmAPInvoices bills(nullptr, false, Clerk, nullptr, Db.get());
    bills.ConnectDatabase();
    bills.DeleteInvoice(billID);
    EXPECT_EQ(Balance(Accounts::Unbilled), -Read(QStringLiteral("select cast(sum(QUANTITY * COST) as numeric(18, 4)) from ITEMHIST where "
                                               "INVOICEID = %1").arg(riID)));
    EXPECT_EQ(Balance(Accounts::Unbilled), C("-1000"));
    TdmAPInvoices receipts(nullptr, true, Clerk, nullptr, Db.get());
    receipts.ConnectDatabase();
    receipts.DeleteInvoice(riID);
    EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
    EXPECT_EQ(Balance(Accounts::Inventory), Currency());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist")), 0);
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A receipt of one and a half boxes at a box price that does not divide into pieces of four
// decimals: the stock and unbilled goods hold what the item history is worth, in rupiah and in
// dollars. Billed in one bill, or piece by piece in two at the same price, unbilled goods are
// cleared to nothing and the stock still holds its history; the rounding of the pieces' cost is
// the bills' (on the realized difference), not a price difference of the receipt.
TEST_F(PurchaseTest, AReceiptAtAnOddBoxPriceStocksWhatItsHistoryIsWorth)
{
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    Commit();
    struct Case {
        int vendor;
        const char* price;
        const char* rate;
        std::vector<const char*> bills; // pieces per bill; none: the receipt billed whole
    };
    const Case cases[] = {{Vendor, "33333.3333", "1", {}},
                          {DollarVendor, "3.3333", "14000", {}},
                          {Vendor, "33333.3333", "1", {"1", "14"}},
                          {Vendor, "1000.0003", "1", {"7", "3", "5"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        auto ri = Invoice({{"A", "1.5", c.price}}, c.vendor, true);
        if (c.vendor == DollarVendor)
            ri->SetRate(C(c.rate));
        ri->SetLineUnit(0, QStringLiteral("BOX"));
        ri->SetLinePrice(0, C(c.price));
        ri->SaveAndCommit();
        const int riID = ri->Header().APInvoiceID, gl = ri->Header().GLHistID;
        ri.reset();
        const Currency history = Read(QStringLiteral("select cast(sum(QUANTITY * COST) as numeric(18, 4)) from ITEMHIST "
                                                     "where INVOICEID = %1").arg(riID));
        EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), history);
        EXPECT_EQ(JournalAmount(gl, Accounts::Unbilled), -history);
        ExpectBooksBalance();

        const auto bill = [&](const char* pieces) {
            auto b = Module(-1, false, c.vendor);
            if (c.vendor == DollarVendor)
                b->SetRate(C(c.rate));
            b->CopyReceiveItem(riID);
            ASSERT_EQ(b->LineCount(), 1);
            if (pieces) {
                // The box price in pieces: the tenth of it, as the clerk types it.
                const Currency piece = C(c.price) / Currency(10);
                b->SetLineUnit(0, QStringLiteral("PCS"));
                b->SetLineQuantity(0, C(pieces));
                b->SetLinePrice(0, piece);
            }
            b->SaveAndCommit();
        };
        if (c.bills.empty())
            bill(nullptr);
        for (const char* pieces : c.bills)
            bill(pieces);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where RIID = %1").arg(riID)), std::max<int>(1, int(c.bills.size())));
        EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
        if (c.bills.empty())
            EXPECT_EQ(Balance(Accounts::COGS), Currency());
        ExpectBooksBalance();
    }
}

// The same odd receipt sent back to the vendor, in part and then the rest: unbilled goods and the
// stock are cleared to nothing with the goods.
TEST_F(ReturnTest, AReceiptAtAnOddBoxPriceReturnedLeavesNothingUnbilled)
{
    auto ri = Invoice({{"A", "1.5", "33333.3333"}}, Vendor, true);
    ri->SetLineUnit(0, QStringLiteral("BOX"));
    ri->SetLinePrice(0, C("33333.3333"));
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    SavedReturn(riID, 1, "0.5");
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_EQ(Balance(Accounts::Unbilled), -HistoryValue());
    SavedReturn(riID, 1, "1");
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), Currency());
    EXPECT_EQ(Balance(Accounts::Inventory), Currency());
    EXPECT_EQ(Balance(Accounts::Unbilled), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The average cost after a purchase is changed and another deleted is what the remaining
// purchases say, in both methods.
TEST_F(PurchaseTest, CostsAfterAChangeAndADeletionAreThoseOfWhatRemains)
{
    const int first = SavedInvoice("B", "2", "1000");
    auto later = Invoice({{"B", "2", "1600"}});
    later->SetInvoiceDate(EncodeDate(2026, 3, 6));
    later->SaveAndCommit();
    const int second = later->Header().APInvoiceID;
    later.reset();
    auto edit = Module(first);
    edit->SetLinePrice(0, C("1300"));
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(Read(QStringLiteral("select COST from GET_ITEMCOST('B', '2026-03-31', 3, -1)")), C("4350"));
    Exec(QStringLiteral("update COMPANY set RESERVED3 = 'FIFO'"));
    Commit();
    EXPECT_EQ(Read(QStringLiteral("select COST from GET_ITEMCOST('B', '2026-03-31', 3, -1)")), C("4200"));
    TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
    list.ConnectDatabase();
    list.DeleteInvoice(second);
    EXPECT_EQ(Read(QStringLiteral("select COST from GET_ITEMCOST('B', '2026-03-31', 2, -1)")), C("2600"));
    Exec(QStringLiteral("update COMPANY set RESERVED3 = 'AVERAGE'"));
    Commit();
    EXPECT_EQ(Read(QStringLiteral("select COST from GET_ITEMCOST('B', '2026-03-31', 2, -1)")), C("2600"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist")), 1);
    ExpectBooksBalance();
}

// A clerk changing an invoice holds it: a payment cannot take it meanwhile; once the change is
// committed the payment pays the changed owing, and the invoice cannot drop below what it paid.
TEST_F(PurchaseTest, APaymentWaitsForTheChangeOfItsInvoice)
{
    const int invoice = SavedInvoice("B", "10", "1000");
    auto other = testsupport::OpenCompany(Company.Path());
    auto edit = Module(invoice, false, Vendor, other.get());
    edit->SetLineQuantity(0, C("5"));
    ASSERT_TRUE(edit->SaveInvoice()); // posted, not committed
    auto pay = Payment();
    Commit();
    const QString number =
        SelectText(Q(), QStringLiteral("select SEQUENCENO from APInv where APInvoiceID = %1").arg(invoice));
    EXPECT_EQ(MessageOf([&] { pay->TogglePayment(invoice); }), Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {number}));
    EXPECT_TRUE(pay->Allocations().empty());
    edit->SaveAndCommit();
    edit.reset();
    pay->TogglePayment(invoice);
    EXPECT_EQ(pay->Header().ChequeAmount, C("5500"));
    pay->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), Currency());
    auto shrink = Module(invoice, false, Vendor, other.get());
    shrink->SetLineQuantity(0, C("4"));
    EXPECT_EQ(MessageOf([&] { shrink->SaveAndCommit(); }), MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    shrink.reset();
    other.reset();
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from APInv where APInvoiceID = %1").arg(invoice)), C("5500"));
    ExpectBooksBalance();
}

// The journal of a payment cannot be posted (no account for the realized difference): nothing
// of it is stored, the invoice owes what it owed, and the payment saves once the account is set.
TEST_F(PurchaseTest, APaymentSaveFailingHalfWayStoresNothing)
{
    auto inv = Invoice({{"B", "10", "10"}}, DollarVendor);
    inv->SetRate(C("14000"));
    inv->SaveAndCommit();
    const int invoice = inv->Header().APInvoiceID;
    inv.reset();
    Exec(QStringLiteral("delete from DEFACCNT where NAME like '%Realize Gain or Loss'"));
    Commit();
    auto pay = Payment(-1, DollarVendor);
    pay->SetRate(C("15000"));
    pay->TogglePayment(invoice);
    EXPECT_NE(MessageOf([&] { pay->SaveCheque(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(pay->Allocations().size(), 1u);
    EXPECT_TRUE(pay->IsNewPayment());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APCheq")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APInvChq")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from GLHist where GLHistID = %1").arg(pay->Header().GLHistID)),
              Currency());
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), C("100"));
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Realize Gain or Loss', '7101')"));
    Commit();
    pay->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A dollar invoice partly paid twice; deleting one payment gives back exactly what it settled,
// in dollars and in rupiah.
TEST_F(PurchaseTest, DeletingAPaymentOfADollarInvoiceRestoresBothOwings)
{
    auto inv = Invoice({{"B", "3", "33.3333"}}, DollarVendor);
    inv->SetRate(C("14123.4567"));
    inv->SaveAndCommit();
    const int invoice = inv->Header().APInvoiceID;
    inv.reset();
    const Currency owing = Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice));
    const Currency owingDC = Read(QStringLiteral("select OWINGDC from APInv where APInvoiceID = %1").arg(invoice));
    const Currency payable = Balance(Accounts::DollarPayable), realized = Balance(Accounts::RealizedGainLoss);
    auto one = Payment(-1, DollarVendor);
    one->SetRate(C("15000.1234"));
    one->SetInvoicePayment(invoice, C("40.0001"));
    one->SaveAndCommit();
    auto two = Payment(-1, DollarVendor);
    two->SetRate(C("13999.9999"));
    two->SetInvoicePayment(invoice, C("20.3333"));
    two->SaveAndCommit();
    const Currency owing2 = Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice));
    EXPECT_EQ(owing2, owing - C("60.3334"));
    auto del = Payment(two->Header().ChequeID, DollarVendor);
    del->DeleteCheque();
    del.reset();
    auto del1 = Payment(one->Header().ChequeID, DollarVendor);
    del1->DeleteCheque();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), owing);
    EXPECT_EQ(Read(QStringLiteral("select OWINGDC from APInv where APInvoiceID = %1").arg(invoice)), owingDC);
    EXPECT_EQ(Balance(Accounts::DollarPayable), payable);
    EXPECT_EQ(Balance(Accounts::DollarBank), Currency());
    EXPECT_EQ(Balance(Accounts::RealizedGainLoss), realized);
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Two clerks give their payments to one vendor from one bank the same cheque number at the same
// moment: while the first is saved and not committed the second waits (refused, nothing stored);
// once the first is committed the second is refused for its number.
TEST_F(PurchaseTest, TwoClerksNeverGiveOneChequeNumberTwice)
{
    const int first = SavedInvoice("B", "1", "1000");
    const int second = SavedInvoice("B", "2", "1000");
    auto other = testsupport::OpenCompany(Company.Path());
    auto one = Payment();
    one->TogglePayment(first);
    one->SetChequeNo(QStringLiteral("CH-9"));
    ASSERT_TRUE(one->SaveCheque()); // posted, not committed
    auto two = Payment(-1, Vendor, other.get());
    two->TogglePayment(second);
    two->SetChequeNo(QStringLiteral("CH-9"));
    EXPECT_EQ(MessageOf([&] { two->SaveAndCommit(); }), MSG_CANNOT_LOCKED.Text());
    EXPECT_TRUE(two->IsNewPayment());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 0);
    one->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { two->SaveAndCommit(); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {T_CHEQUENO.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq where ChequeNo = 'CH-9'")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 1);
    // Another number saves.
    two->SetChequeNo(QStringLiteral("CH-10"));
    two->SaveAndCommit();
    two.reset();
    other.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 2);
    ExpectBooksBalance();
}

// An invoice a payment has paid stays with its vendor: moved to another vendor, the payment of
// the first would settle the second's debt. Lines are asked about first: an invoice with item
// lines keeps its vendor whatever it was paid; a bill of expenses only is refused for its payment.
TEST_F(PurchaseTest, APaidInvoiceKeepsItsVendor)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (22, 'P22', 1, "
                        "'CV Lain', 1)"));
    Commit();
    const auto expensesOnly = [&] {
        auto dm = Module();
        dm->AppendExpense(QString(Accounts::OfficeExpense), C("1000"));
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    };
    const int invoice = SavedInvoice("B", "10", "1000");
    const int expenses = expensesOnly();
    auto pay = Payment();
    pay->SetInvoicePayment(invoice, C("1000"));
    pay->SetInvoicePayment(expenses, C("1000"));
    pay->SaveAndCommit();
    pay.reset();
    auto edit = Module(invoice);
    EXPECT_EQ(MessageOf([&] { edit->SetVendorID(22); }), Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_VENDOR.Text()}));
    EXPECT_EQ(edit->Header().VendorID, Vendor);
    EXPECT_FALSE(edit->SaveInvoice());
    edit = Module(expenses);
    EXPECT_EQ(MessageOf([&] { edit->SetVendorID(22); }),
              Format(MSG_PI_CHANGE_HAS.Text(), {STR_VENDOR.Text(), QStringLiteral("CV Pemasok"), STR_PAYMENT.Text()}));
    EXPECT_EQ(edit->Header().VendorID, Vendor);
    EXPECT_FALSE(edit->SaveInvoice());
    edit.reset();
    EXPECT_EQ(Read(QStringLiteral("select VENDORID from APInv where APInvoiceID = %1").arg(invoice)), C("20"));
    EXPECT_EQ(Read(QStringLiteral("select VENDORID from APInv where APInvoiceID = %1").arg(expenses)), C("20"));
    // Unpaid, it may move.
    const int other = expensesOnly();
    auto move = Module(other);
    move->SetVendorID(22);
    move->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select VENDORID from APInv where APInvoiceID = %1").arg(other)), C("22"));
}

// A taxed dollar invoice: its tax paid by a fiscal payment in rupiah, the rest at another rate
// with a discount; the payable is cleared and the difference of the rates realized.
TEST_F(PurchaseTest, ATaxedDollarInvoicePaidInFullClearsItsPayable)
{
    auto inv = Invoice({{"B", "10", "10"}}, DollarVendor);
    inv->SetRate(C("14000"));
    inv->SetFiscalRate(C("14000"));
    inv->SetInvoiceIsTaxable(true);
    inv->SetTaxes(1, 0);
    EXPECT_EQ(inv->Header().Tax1Amount, C("140000"));
    inv->SaveAndCommit();
    const int invoice = inv->Header().APInvoiceID;
    inv.reset();
    auto fiscal = Payment(-1, DollarVendor);
    fiscal->SetFiscalPayment(true);
    fiscal->SetBankAccount(QString(Accounts::Cash));
    fiscal->TogglePayment(invoice);
    fiscal->SaveAndCommit();
    auto pay = Payment(-1, DollarVendor);
    pay->SetRate(C("15000"));
    pay->SetInvoiceDiscounts(invoice, {{QString(Accounts::OfficeExpense), C("10"), 0, 0}});
    pay->SetInvoicePayment(invoice, C("90"));
    pay->SaveAndCommit();
    const int gl = pay->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable), C("1400000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarBank), C("-1350000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::OfficeExpense), C("-150000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::RealizedGainLoss), C("100000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select OWINGDC from APInv where APInvoiceID = %1").arg(invoice)), Currency());
    EXPECT_EQ(Balance(Accounts::DollarPayable), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
    // Deleted, the payment gives the invoice back what it settled.
    pay->DeleteCheque();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), C("100"));
    EXPECT_EQ(Balance(Accounts::DollarPayable), C("-1400000"));
    EXPECT_EQ(Balance(Accounts::RealizedGainLoss), Currency());
}

// A stored invoice loses a line and buys the other by the box: its history holds the box line
// alone, in pieces at the cost of one piece, and the books agree.
TEST_F(PurchaseTest, AStoredLineDeletedOrBoughtByTheBoxLeavesTheHistoryOfWhatRemains)
{
    auto dm = Invoice({{"A", "2", "5000"}, {"B", "3", "1000"}});
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID;
    dm.reset();
    auto edit = Module(id);
    ASSERT_EQ(edit->LineCount(), 2);
    edit->DeleteLine(1);
    edit->SetLineUnit(0, QStringLiteral("BOX"));
    edit->SetLinePrice(0, C("45000"));
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ItemHist")), 1);
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = 'B'")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select Quantity from ItemHist where ItemNo = 'A'")), C("20"));
    EXPECT_EQ(Read(QStringLiteral("select Cost from ItemHist where ItemNo = 'A'")), C("4500"));
    EXPECT_EQ(Balance(Accounts::Inventory), C("90000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), C("99000"));
    ExpectBooksBalance();
    auto again = Module(id);
    EXPECT_EQ(again->Line(0).ItemUnit, QStringLiteral("BOX"));
    EXPECT_EQ(again->Line(0).Quantity, C("2"));
    EXPECT_FALSE(again->SaveInvoice());
}

// A stored payment voided gives its invoices back what it paid and leaves nothing on the books.
TEST_F(PurchaseTest, AStoredPaymentVoidedGivesItsInvoicesBackWhatItPaid)
{
    const int invoice = SavedInvoice("B", "10", "1000");
    auto pay = Payment();
    pay->SetInvoiceDiscounts(invoice, {{QString(Accounts::OfficeExpense), C("500"), 0, 0}});
    pay->SetInvoicePayment(invoice, C("4500"));
    pay->SaveAndCommit();
    const int id = pay->Header().ChequeID;
    pay.reset();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), C("6000"));
    auto edit = Payment(id);
    edit->SetVoid(true);
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), C("11000"));
    EXPECT_EQ(Read(QStringLiteral("select VOID from APCheq where ChequeID = %1").arg(id)), C("1"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInvChq")), 0);
    EXPECT_EQ(Balance(Accounts::Cash), Currency());
    EXPECT_EQ(Balance(Accounts::OfficeExpense), Currency());
    ExpectBooksBalance();
}

// Prices of four decimals including the tax, odd quantities, a discount formula and an expense
// carried as cost: the journal balances, the payable is what the invoice owes, and the costs of
// the lines and the expense left add up to the amount before tax.
TEST_F(PurchaseTest, OddInclusiveAmountsPostAnExactJournal)
{
    auto dm = Module();
    dm->SetInclusiveTax(true);
    const char* prices[] = {"1234.5678", "0.0003", "99999.9999", "17.0101", "3333.3333", "1.1111", "250.5051"};
    for (int i = 0; i < 7; ++i) {
        const int l = dm->AppendLine(i % 2 ? QStringLiteral("A") : QStringLiteral("B"));
        dm->SetLineQuantity(l, C(i % 3 ? "3.3333" : "7"));
        dm->SetLinePrice(l, C(prices[i]));
    }
    dm->AppendExpense(QString(Accounts::FreightExpense), C("777.7777"), true);
    dm->AppendExpense(QString(Accounts::OfficeExpense), C("123.4567"));
    dm->SetCashDiscPC(QStringLiteral("3.3%"));
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID, gl = dm->Header().GLHistID;
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), -Read(QStringLiteral("select INVOICEAMOUNT from APInv where APInvoiceID = %1").arg(id)));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)),
              Read(QStringLiteral("select INVOICEAMOUNT from APInv where APInvoiceID = %1").arg(id)));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory) + JournalAmount(gl, Accounts::OfficeExpense) + JournalAmount(gl, Accounts::FreightExpense) + JournalAmount(gl, Accounts::VATIn),
              -JournalAmount(gl, Accounts::Payable));
    EXPECT_EQ(JournalAmount(gl, Accounts::FreightExpense), Currency());
    // Opened again and saved unchanged it posts nothing new.
    dm.reset();
    auto again = Module(id);
    EXPECT_FALSE(again->SaveInvoice());
}

// Prices that included the tax of an invoice turned untaxed are whole costs: nothing is owed as
// tax, so nothing of the price is taken out as tax.
TEST_F(PurchaseTest, AnInvoiceTurnedUntaxedCostsItsWholePrices)
{
    auto dm = Invoice({{"B", "3", "1100"}});
    dm->SetInclusiveTax(true);
    EXPECT_EQ(dm->Line(0).TaxableAmount1, C("3000"));
    dm->SetInvoiceIsTaxable(false);
    EXPECT_FALSE(dm->Header().InclusiveTax);
    EXPECT_EQ(dm->Header().InvoiceAmount, C("3300"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("3300"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), Currency());
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-3300"));
    EXPECT_EQ(Read(QStringLiteral("select Cost from ItemHist where ItemNo = 'B'")), C("1100"));
    ExpectBooksBalance();
}

// Cash paid with the invoice comes out of a bank or cash account in use, and is never negative;
// a refused payment leaves the invoice as it was.
TEST_F(PurchaseTest, CashPaidWithTheInvoiceComesOutOfABankAccount)
{
    auto dm = Invoice({{"B", "1", "1000"}});
    const auto bank = [](const char* account) {
        return Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_BANK.Text() + QStringLiteral(" '") +
                                                           QString::fromLatin1(account) + QLatin1Char('\'')});
    };
    EXPECT_EQ(MessageOf([&] { dm->SetPayment(QString(Accounts::Inventory), C("500"), March5); }),
              bank(Accounts::Inventory));
    EXPECT_EQ(MessageOf([&] { dm->SetPayment(QString(Accounts::SuspendedCash), C("500"), March5); }),
              bank(Accounts::SuspendedCash));
    EXPECT_NE(MessageOf([&] { dm->SetPayment(QString(Accounts::CashAndBank), C("500"), March5); }),
              QStringLiteral("<no error>"));
    EXPECT_EQ(MessageOf([&] { dm->SetPayment(QString(Accounts::Cash), C("-500"), March5); }),
              Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_PAYMENT.Text()}));
    EXPECT_TRUE(dm->Header().PaidFrom.isEmpty());
    EXPECT_EQ(dm->Header().Owing, C("1100"));
    dm->SetPayment(QString(Accounts::Cash), C("500"), March5);
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(dm->Header().APInvoiceID)),
              C("600"));
    EXPECT_EQ(Balance(Accounts::Cash), C("-500"));
    EXPECT_EQ(Balance(Accounts::Inventory), C("1000"));
    ExpectBooksBalance();
}

// A rupiah bill paid at once with dollars out of the dollar bank: the bank gives the dollars at
// their currency's rate, the payable comes down by the rupiah they are worth, and the bill owes
// the rest. Saved again, it posts the same; dollars worth more than the bill are refused.
TEST_F(PurchaseTest, DollarsPaidForARupiahBillAreBookedAtTheDollarsRate)
{
    auto dm = Invoice({{"B", "1", "1000000"}});   // 1,100,000 with its tax
    dm->SetPayment(QString(Accounts::DollarBank), C("40"), March5);
    EXPECT_EQ(dm->Header().Owing, C("500000"));
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID;
    const int gl = dm->Header().GLHistID;
    dm.reset();
    const auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(JournalAmount(gl, Accounts::DollarBank), C("-600000"));
        EXPECT_EQ(JournalAmount(gl, Accounts::DollarBank, true), C("-40"));
        EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-500000"));
        EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), C("500000"));
        ExpectBooksBalance();
    };
    check("saved");
    auto again = Module(id);
    again->SetDescription(QStringLiteral("changed"));
    again->SaveAndCommit();
    again.reset();
    check("saved again");

    auto over = Invoice({{"B", "1", "1000000"}});
    over->SetPayment(QString(Accounts::DollarBank), C("73.3334"), March5);   // 1,100,001
    EXPECT_EQ(MessageOf([&] { over->SaveAndCommit(); }),
              Format(MSG_PAYMENT_MORE_THAN_INVOICE.Text(), {STR_PAYMENT.Text()}));
}

// The same rupiah bill paid at once with dollars, then paid off by a vendor payment: the payment
// sees what the bill still owes in rupiah (the dollars counted at what the bank booked them at),
// takes exactly that and no rupiah more; the bill then owes nothing, also as the schema reads it.
TEST_F(PurchaseTest, AVendorPaymentSeesTheRupiahOwingLeftByDollarsPaidWithTheBill)
{
    auto dm = Invoice({{"B", "1", "1000000"}});   // 1,100,000 with its tax
    dm->SetPayment(QString(Accounts::DollarBank), C("40"), March5);
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select PRIMEOWING from GET_VALUE_PI(%1)").arg(id)), C("500000"));

    auto over = Payment();
    EXPECT_EQ(over->GetInvoiceOwing(id), C("500000"));
    EXPECT_EQ(MessageOf([&] { over->SetInvoicePayment(id, C("500001")); }), MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    over.reset();

    auto pay = Payment();
    pay->SetInvoicePayment(id, C("500000"));
    pay->SaveAndCommit();
    const int cheque = pay->Header().ChequeID;
    pay.reset();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select PRIMEOWING from GET_VALUE_PI(%1)").arg(id)), Currency());
    auto again = Payment(cheque);
    EXPECT_EQ(again->GetInvoiceOwing(id), C("500000"));
    again.reset();
    ExpectBooksBalance();
}

// A rupiah bill paid at once with dollars, its cash changed by one clerk while another pays the
// rest by a vendor payment, each way round: the second to come is refused while the first is
// posted and not committed, and afterwards works from the owing the first left.
TEST_F(PurchaseTest, ABillsCashAndAVendorPaymentOverlapOverTheOwing)
{
    const auto bill = [&] {
        auto dm = Invoice({{"B", "1", "1000000"}});   // 1,100,000 with its tax
        dm->SetPayment(QString(Accounts::DollarBank), C("40"), March5);   // 600,000
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    };
    const auto owing = [&](int id) {
        const Currency kept = Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id));
        EXPECT_EQ(Read(QStringLiteral("select PRIMEOWING from GET_VALUE_PI(%1)").arg(id)), kept);
        return kept;
    };
    auto other = testsupport::OpenCompany(Company.Path());

    // The payment first: the cash cannot change under it, nor afterwards beyond what is left.
    const int first = bill();
    auto pay = Payment(-1, Vendor, other.get());
    pay->SetInvoicePayment(first, C("500000"));
    ASSERT_TRUE(pay->SaveCheque()); // posted, not committed
    auto edit = Module(first);
    EXPECT_FALSE(MessageOf([&] { edit->SetPayment(QString(Accounts::DollarBank), C("50"), March5); }).isEmpty());
    edit.reset();
    pay->SaveAndCommit();
    pay.reset();
    EXPECT_EQ(owing(first), Currency());
    auto more = Module(first);
    more->SetPayment(QString(Accounts::DollarBank), C("50"), March5);
    EXPECT_EQ(MessageOf([&] { more->SaveAndCommit(); }), MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    more.reset();
    EXPECT_EQ(owing(first), Currency());

    // The cash first: the payment waits for it, then pays no more than the 350,000 it left.
    const int second = bill();
    auto change = Module(second);
    change->SetPayment(QString(Accounts::DollarBank), C("50"), March5);
    ASSERT_TRUE(change->SaveInvoice()); // posted, not committed
    auto late = Payment(-1, Vendor, other.get());
    const QString number =
        SelectText(Q(), QStringLiteral("select SEQUENCENO from APInv where APInvoiceID = %1").arg(second));
    EXPECT_EQ(MessageOf([&] { late->SetInvoicePayment(second, C("500000")); }),
              Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {number}));
    change->SaveAndCommit();
    change.reset();
    EXPECT_EQ(late->GetInvoiceOwing(second), C("350000"));
    EXPECT_EQ(MessageOf([&] { late->SetInvoicePayment(second, C("500000")); }), MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    late->SetInvoicePayment(second, C("350000"));
    late->SaveAndCommit();
    late.reset();
    EXPECT_EQ(owing(second), Currency());
    other.reset();
    ExpectBooksBalance();
}

// What a bill owes, as its row keeps it, as the schema reads it and as a vendor payment sees it,
// against the bill's own figures: rupiah and dollar bills, without cash, with cash out of a bank
// of either currency, partly paid by a vendor payment.
TEST_F(PurchaseTest, EveryReaderOfABillsOwingAgreesWithItsFigures)
{
    struct Case {
        const char* Name;
        int Vendor;
        const char* Bank;    // paid at once out of it, or none
        const char* Cash;
        const char* Paid;    // by a vendor payment
        const char* Owing;   // in the bill's currency, its tax of a dollar bill apart
    };
    const Case cases[] = {
        {"rupiah, no cash", Vendor, nullptr, nullptr, "300000", "800000"},
        {"rupiah, rupiah cash", Vendor, Accounts::Cash, "100000", "250000", "750000"},
        {"rupiah, dollar cash", Vendor, Accounts::DollarBank, "40", "200000", "300000"},        // 40 dollars at 15,000
        {"rupiah, odd dollar cash", Vendor, Accounts::DollarBank, "33.3333", "0", "600000.5"},  // 499,999.5 booked
        {"dollars, no cash", DollarVendor, nullptr, nullptr, "25", "75"},
        {"dollars, dollar cash", DollarVendor, Accounts::DollarBank, "30", "20", "50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto bill = c.Vendor == Vendor ? Invoice({{"B", "1", "1000000"}}) : Invoice({{"B", "1", "100"}}, DollarVendor);
        if (c.Vendor == DollarVendor)
            bill->SetRate(C("14000"));
        if (c.Bank)
            bill->SetPayment(QString::fromLatin1(c.Bank), C(c.Cash), March5);
        bill->SaveAndCommit();
        const int id = bill->Header().APInvoiceID;
        bill.reset();
        int cheque = -1;
        if (C(c.Paid).Raw() != 0) {
            auto pay = Payment(-1, c.Vendor);
            if (c.Vendor == DollarVendor)
                pay->SetRate(C("14000"));
            pay->SetInvoicePayment(id, C(c.Paid));
            pay->SaveAndCommit();
            cheque = pay->Header().ChequeID;
        }
        EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(id)), C(c.Owing));
        EXPECT_EQ(Read(QStringLiteral("select PRIMEOWING from GET_VALUE_PI(%1)").arg(id)), C(c.Owing));
        auto fresh = Payment(-1, c.Vendor);
        EXPECT_EQ(fresh->GetInvoiceOwing(id), C(c.Owing));
        fresh.reset();
        if (cheque > 0) {
            auto again = Payment(cheque, c.Vendor);
            EXPECT_EQ(again->GetInvoiceOwing(id), C(c.Owing) + C(c.Paid));
        }
    }
    ExpectBooksBalance();
}
