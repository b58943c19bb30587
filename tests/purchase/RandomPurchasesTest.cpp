// Random purchases, receipts, payments, changes and deletions by two clerks, the first of them
// often holding its work stored and not yet committed while the second works: whatever either
// is refused, every invoice owes what its payments leave, every item's history holds what the
// documents took in at the cost the ledger shows, every order line counts what was received on
// it, and every journal balances.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"
#include "core/PurchaseText.h"
#include "sales/ReceiptText.h"

#include <random>

using namespace ProjectResourceString;

namespace purchasetest {

namespace {

// The refusals two clerks may meet; anything else is a fault.
bool ExpectedRefusal(const QString& message)
{
    auto lead = [](const TResString& text) { return text.Text().section(QStringLiteral("%s"), 0, 0); };
    for (const TResString* r : {&MSG_CANNOT_LOCKED, &MSG_PI_INVOICE_BEING_EDITED, &MSG_PI_PAYMENT_EXCEEDS_DUE,
                                &MSG_INVOICE_PAYMENT_EXISTS, &MSG_PI_ORDER_BEING_EDITED, &MSG_QTYALLOWINWOE,
                                &MSG_PI_BILLS_EXIST, &MSG_TRANSACTIONHASCAHANGED, &MSG_DATAHASDELETE,
                                &MSG_PO_TOTAL_DP_OVER, &ReceiptText::LESS_THAN_USED,
                                &ReceiptText::SETTLEMENT_OVER_DP})
        if (!lead(*r).isEmpty() && message.startsWith(lead(*r)))
            return true;
    return false;
}

} // namespace

TEST_F(PurchaseTest, RandomPurchasesPaymentsChangesAndDeletionsByTwoClerksKeepTheBooks)
{
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, DPACCOUNT) values (1, 'PO-1', "
                        "'2026-03-01', 20, 1, 900000, '1501')"));
    Exec(QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, TAXCODES, "
                        "QTYRECV, CLOSED) values (1, 1, 'A', 40, 'PCS', 1, 3000, 'P', 0, 0)"));
    Commit();
    auto other = testsupport::OpenCompany(Company.Path());
    std::mt19937 random(20261218);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto money = [&](int low, int high) { return Currency(low + pick(high - low + 1)); };
    QStringList refusals;
    int saved = 0;

    // One clerk's piece of work on its attachment; it stores and leaves the commit to the caller.
    auto work = [&](TIBDatabase* db, std::function<void()>& commit) {
        commit = nullptr;
        const QList<int> invoices = [&] {
            QList<int> ids;
            TIBSQL& q = Q();
            ExecSQLValues(q, QStringLiteral("select APInvoiceID from APInv order by APInvoiceID"));
            for (; !q.Eof(); q.Next())
                ids << q.Fields(0).AsInteger();
            q.Close();
            Commit();
            return ids;
        }();
        const QList<int> payments = [&] {
            QList<int> ids;
            TIBSQL& q = Q();
            ExecSQLValues(q, QStringLiteral("select ChequeID from APCheq order by ChequeID"));
            for (; !q.Eof(); q.Next())
                ids << q.Fields(0).AsInteger();
            q.Close();
            Commit();
            return ids;
        }();
        const int action = pick(8);
        if (action <= 1 || invoices.isEmpty()) { // a new invoice or receipt of goods
            const bool receipt = action == 1;
            const bool dollars = !receipt && pick(3) == 0;
            auto dm = std::shared_ptr<TdmAPInvoice>(Module(-1, receipt, dollars ? DollarVendor : Vendor, db));
            if (dollars)
                dm->SetRate(Currency(13000 + pick(3000)) + Currency::FromRaw(pick(10000)));
            if (!dollars && pick(3) == 0) {
                dm->GetFromPOs({QStringLiteral("PO-1")});
                for (int i = 0; i < dm->LineCount(); ++i)
                    dm->SetLineQuantity(i, money(1, 6));
            }
            for (int n = pick(3); n >= 0; --n) {
                const int i = dm->AppendLine(pick(2) ? QStringLiteral("A") : QStringLiteral("B"));
                dm->SetLineQuantity(i, money(1, 9));
                dm->SetLinePrice(i, money(100, 5000));
            }
            if (!receipt && pick(3) == 0)
                dm->AppendExpense(QString(Accounts::FreightExpense), money(10, 900), pick(2) == 0);
            if (!receipt)
                dm->SetInvoiceIsTaxable(pick(2) == 0);
            dm->SaveInvoice();
            commit = [dm] { dm->SaveAndCommit(); };
        } else if (action == 2 && pick(2) == 0) { // a receipt billed
            QList<int> receipts;
            TIBSQL& q = Q();
            ExecSQLValues(q, QStringLiteral("select APInvoiceID from APInv where Posted = 0 order by APInvoiceID"));
            for (; !q.Eof(); q.Next())
                receipts << q.Fields(0).AsInteger();
            q.Close();
            Commit();
            if (receipts.isEmpty())
                return;
            auto dm = std::shared_ptr<TdmAPInvoice>(Module(-1, false, Vendor, db));
            dm->CopyReceiveItem(receipts.at(pick(int(receipts.size()))));
            if (dm->LineCount() == 0)
                return;
            dm->SetLinePrice(0, money(100, 5000));
            dm->SaveInvoice();
            commit = [dm] { dm->SaveAndCommit(); };
        } else if (action == 2) { // a line changed
            auto dm = std::shared_ptr<TdmAPInvoice>(Module(invoices.at(pick(int(invoices.size()))), false, Vendor, db));
            if (dm->LineCount() == 0)
                return;
            dm->SetLineQuantity(pick(dm->LineCount()), money(1, 9));
            dm->SaveInvoice();
            commit = [dm] { dm->SaveAndCommit(); };
        } else if (action == 3) { // a document deleted
            const int id = invoices.at(pick(int(invoices.size())));
            const bool receipt = Rows(QStringLiteral("select count(*) from APInv where APInvoiceID = %1 and Posted = 0").arg(id)) == 1;
            TdmAPInvoices list(nullptr, receipt, Clerk, nullptr, db);
            list.ConnectDatabase();
            list.DeleteInvoice(id);
        } else if (action <= 5) { // a payment of some invoices, in full or in part
            const bool dollars = pick(3) == 0;
            auto pay = std::shared_ptr<TdmAPCheque>(Payment(-1, dollars ? DollarVendor : Vendor, db));
            if (dollars)
                pay->SetRate(Currency(13000 + pick(3000)) + Currency::FromRaw(pick(10000)));
            for (const TAPOpenInvoice& o : pay->OpenInvoices())
                if (pick(2) == 0 && o.Owing.Raw() > 0) {
                    if (pick(2))
                        pay->TogglePayment(o.APInvoiceID);
                    else
                        pay->SetInvoicePayment(o.APInvoiceID, o.Owing / Currency(2));
                }
            if (!dollars && pick(3) == 0) {
                // A down payment for the order, or what earlier ones left settled against the bill.
                if (pick(2) == 0) {
                    pay->SetOrderDownPayment(1, money(1000, 90000));
                } else {
                    Currency open;
                    for (const TAPOrderDownPayment& d : pay->OrderDownPayments(1))
                        open += d.Owing;
                    if (open.Raw() > 0 && !pay->Allocations().empty())
                        pay->SettleOrderDownPayments(1, std::min(open, pay->Header().ChequeAmount));
                }
            }
            if (pay->Allocations().empty() && pay->Orders().empty())
                return;
            pay->SaveCheque();
            commit = [pay] { pay->SaveAndCommit(); };
        } else if (action == 6 && !payments.isEmpty()) { // a payment deleted
            auto pay = Payment(payments.at(pick(int(payments.size()))), Vendor, db);
            pay->DeleteCheque();
        } else if (!payments.isEmpty()) { // a payment's first allocation changed
            auto pay = std::shared_ptr<TdmAPCheque>(Payment(payments.at(pick(int(payments.size()))), Vendor, db));
            if (pay->Allocations().empty())
                return;
            const TAPChequeAllocation& a = pay->Allocations().front();
            pay->SetInvoicePayment(a.APInvoiceID, a.PaymentAmount / Currency(2));
            pay->SaveCheque();
            commit = [pay] { pay->SaveAndCommit(); };
        }
    };
    auto attempt = [&](const std::function<void()>& step) {
        try {
            step();
            ++saved;
        } catch (const Exception& e) {
            refusals << e.Message();
            EXPECT_TRUE(ExpectedRefusal(e.Message())) << qPrintable(e.Message());
        }
    };

    int round = 0;
    RunOverlappingRounds(80, Db.get(), other.get(), work, attempt, round);
    EXPECT_GT(saved, 30);
    // The run met every kind of work: bills of receipts, goods of the order, down payments on it.
    EXPECT_GT(Rows(QStringLiteral("select count(*) from APItmDet where RIID is not null")), 0);
    EXPECT_GT(Rows(QStringLiteral("select count(*) from APItmDet where POID is not null")), 0);
    EXPECT_GT(Rows(QStringLiteral("select count(*) from APPOChq")), 0);
    EXPECT_GT(refusals.size(), 0);
    EXPECT_GT(Rows(QStringLiteral("select count(*) from APInvChq c join APInv a on a.APInvoiceID = c.APInvoiceID where "
                                  "a.VendorID = %1")
                       .arg(DollarVendor)),
              0);

    ExpectBooksBalance();
    // The tax account holds the taxes the bills claim.
    EXPECT_GT(Rows(QStringLiteral("select count(*) from APInv where Posted = 1 and coalesce(Tax1Amount, 0) <> 0")), 0);
    EXPECT_EQ(Balance(Accounts::VATIn), Read(QStringLiteral("select coalesce(sum(Tax1Amount), 0) from APInv where Posted = 1")));
    // The dollar vendor's payable holds, in dollars, what its invoices still owe.
    EXPECT_EQ(-Balance(Accounts::DollarPayable, true),
              Read(QStringLiteral("select coalesce(sum(OWING), 0) from APInv where VendorID = %1 and Posted = 1")
                       .arg(DollarVendor)));
    // Every invoice owes its amount less its cash and down payments and what payments settled.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv a where a.Posted = 1 and coalesce(a.Owing, 0) <> "
                                  "coalesce(a.InvoiceAmount, 0) - coalesce(a.Payment, 0) - (select coalesce(sum("
                                  "c.PaymentAmount + coalesce(c.Discount, 0) + coalesce(c.PPh23Amount, 0)), 0) from "
                                  "APInvChq c join APCheq m on m.ChequeID = c.ChequeID where c.APInvoiceID = "
                                  "a.APInvoiceID and coalesce(m.Void, 0) = 0)")),
              0);
    // Every item's history holds what the documents took in.
    for (const char* item : {"A", "B"})
        EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = '%1'")
                           .arg(QLatin1String(item))),
                  Read(QStringLiteral("select coalesce(sum(Quantity * UnitRatio), 0) from APItmDet where ItemNo = '%1' "
                                      "and RIID is null")
                           .arg(QLatin1String(item))))
            << item;
    // The order line counts what came in on it (a bill of a receipt names the order line too, and
    // takes no goods in), never more than was ordered; the order's down payments are what the
    // payments paid on it.
    const Currency received = Read(QStringLiteral("select coalesce(QtyRecv, 0) from PODet where POID = 1"));
    EXPECT_EQ(received, Read(QStringLiteral("select coalesce(sum(Quantity * UnitRatio), 0) from APItmDet where POID = 1 "
                                            "and RIID is null")));
    EXPECT_LE(received, C("40"));
    // What the order has still to bring in is the item's quantity on order.
    EXPECT_EQ(Read(QStringLiteral("select coalesce(ONORDER, 0) from ITEM where ITEMNO = 'A'")), C("40") - received);
    EXPECT_EQ(Read(QStringLiteral("select coalesce(ONORDER, 0) from ITEM where ITEMNO = 'B'")), Currency());
    EXPECT_EQ(Read(QStringLiteral("select coalesce(DP, 0) from PO where POID = 1")),
              Read(QStringLiteral("select coalesce(sum(c.PaymentAmount), 0) from APPOChq c join APCheq m on m.ChequeID = "
                                  "c.ChequeID where c.POID = 1 and c.PaymentAmount > 0 and coalesce(m.Void, 0) = 0")));
    EXPECT_LE(Read(QStringLiteral("select coalesce(DP, 0) from PO where POID = 1")), C("900000"));
    // What payments settled of the down payments is the order's used part: each settling line
    // is the sum of its links, no down payment is settled beyond what it paid.
    const Currency used = Read(QStringLiteral("select coalesce(DPUSED, 0) from PO where POID = 1"));
    EXPECT_GT(Rows(QStringLiteral("select count(*) from APPOChq_Det")), 0);
    EXPECT_EQ(used, Read(QStringLiteral("select coalesce(sum(SetlmentAmount), 0) from APPOChq_Det")));
    EXPECT_EQ(used, -Read(QStringLiteral("select coalesce(sum(PaymentAmount), 0) from APPOChq where PaymentAmount < 0")));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APPOChq c where c.PaymentAmount < 0 and -c.PaymentAmount <> (select "
                                  "coalesce(sum(d.SetlmentAmount), 0) from APPOChq_Det d where d.POCheqID = c.POCheqID)")),
              0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APPOChq p where p.PaymentAmount > 0 and p.PaymentAmount < (select "
                                  "coalesce(sum(d.SetlmentAmount), 0) from APPOChq_Det d where d.ParentPOCheqID = "
                                  "p.POCheqID)")),
              0);
    EXPECT_LE(used, Read(QStringLiteral("select coalesce(DP, 0) from PO where POID = 1")));
    // The down payments not yet settled sit on their account, the payments came out of the bank.
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), Read(QStringLiteral("select coalesce(DP, 0) - coalesce(DPUSED, 0) from PO where POID = 1")));
}

// Goods whose cost does not divide into units of four decimals: the stock holds what the
// history says, the vendor is owed the bill, and the rounding left goes to the realized
// difference account (or to an expense line when the bill has one).
TEST_F(PurchaseTest, TheRoundingOfUnitCostsStaysOffTheStockAndThePayable)
{
    auto dm = Invoice({{"B", "3", "1000"}});
    dm->SetInvoiceIsTaxable(false);
    dm->AppendExpense(QString(Accounts::FreightExpense), C("100"), true);
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    EXPECT_EQ(Read(QStringLiteral("select Cost from ItemHist where ItemNo = 'B'")), C("1033.3333"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("3099.9999"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("-3100"));
    EXPECT_EQ(JournalAmount(gl, Accounts::RealizedGainLoss), C("0.0001"));
    auto second = Invoice({{"B", "3", "1000"}});
    second->SetInvoiceIsTaxable(false);
    second->AppendExpense(QString(Accounts::FreightExpense), C("100"), true);
    second->AppendExpense(QString(Accounts::OfficeExpense), C("7"));
    second->SaveAndCommit();
    EXPECT_EQ(JournalAmount(second->Header().GLHistID, Accounts::OfficeExpense), C("7.0001"));
    ExpectBooksBalance();
}

// A dollar bill whose goods carry a share of its expenses: one unit's home cost rounds to four
// decimals, and what that leaves never stays on the stock, which holds what its history says.
TEST_F(PurchaseTest, TheRoundingOfADollarBillsUnitCostsStaysOffTheStock)
{
    struct Case {
        const char* qty;
        const char* price;
        const char* rate;
        const char* expense;
    };
    const Case cases[] = {{"3", "1000", "14000", "100"}, {"7", "33.3333", "14123.4567", "1.11"}, {"3", "10", "0.3333", "0.01"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        auto dm = Invoice({{"B", c.qty, c.price}}, DollarVendor);
        dm->SetRate(C(c.rate));
        dm->SetInvoiceIsTaxable(false);
        dm->AppendExpense(QString(Accounts::FreightExpense), C(c.expense), true);
        dm->SaveAndCommit();
        const int gl = dm->Header().GLHistID, id = dm->Header().APInvoiceID;
        EXPECT_EQ(JournalAmount(gl, Accounts::Inventory),
                  Read(QStringLiteral("select cast(sum(Quantity * Cost) as numeric(18, 4)) from ItemHist where InvoiceID = %1").arg(id)));
        EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable), -(C(c.qty) * C(c.price) + C(c.expense)) * C(c.rate));
        ExpectBooksBalance();
    }
}

// What the rounding of unit costs leaves never lands on an account another document must clear
// to nothing: the charged expenses a carrier's bill clears, the down payment a final bill uses.
TEST_F(PurchaseTest, TheRoundingOfUnitCostsLeavesChargedExpensesAndDownPaymentsClear)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (23, 'P23', 1, "
                        "'CV Angkut', 1)"));
    Commit();
    auto bill = Invoice({{"B", "3", "1000"}});
    bill->SetInvoiceIsTaxable(false);
    bill->SetExpenseChargeToVendor(bill->AppendExpense(QString(Accounts::FreightExpense), C("100")), true);
    bill->SetChargedVendorID(23);
    bill->SaveAndCommit();
    EXPECT_EQ(JournalAmount(bill->Header().GLHistID, Accounts::FreightExpense), C("-100"));
    auto carrier = Module(-1, false, 23);
    carrier->SetInvoiceIsTaxable(false);
    carrier->AppendExpense(QString(Accounts::FreightExpense), C("100"));
    carrier->SetExpensesOfBill(bill->Header().InvoiceNo, QString(Accounts::OfficeExpense));
    carrier->SaveAndCommit();
    EXPECT_EQ(Balance(Accounts::FreightExpense), Currency());
    EXPECT_EQ(Balance(Accounts::OfficeExpense), Currency());

    auto dp = Module();
    dp->SetIsDownPayment(true);
    dp->SetInvoiceIsTaxable(false);
    dp->AppendExpense(QString(Accounts::PurchaseAdvance), C("3100"));
    dp->SaveAndCommit();
    auto final = Invoice({{"B", "3", "1000"}});
    final->SetInvoiceIsTaxable(false);
    final->AppendExpense(QString(Accounts::FreightExpense), C("100"), true);
    final->SetDownPaymentUse(dp->Header().APInvoiceID, C("3100"));
    final->SaveAndCommit();
    EXPECT_EQ(JournalAmount(final->Header().GLHistID, Accounts::PurchaseAdvance), C("-3100"));
    EXPECT_EQ(Balance(Accounts::PurchaseAdvance), Currency());

    // A taxed bill: its tax account holds the tax it claims.
    auto taxed = Invoice({{"B", "3", "1000"}});
    taxed->SetInvoiceIsTaxable(true);
    taxed->AppendExpense(QString(Accounts::FreightExpense), C("100"), true);
    const Currency tax = taxed->Header().Tax1Amount;
    ASSERT_NE(tax.Raw(), 0);
    taxed->SaveAndCommit();
    EXPECT_EQ(JournalAmount(taxed->Header().GLHistID, Accounts::VATIn), tax);
    EXPECT_EQ(JournalAmount(taxed->Header().GLHistID, Accounts::RealizedGainLoss), C("0.0001"));

    Commit();
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Balance(Accounts::Inventory), Read(QStringLiteral("select sum(cast(Quantity * Cost as numeric(18, 4))) from ItemHist")));
    EXPECT_EQ(-Balance(Accounts::Payable), Read(QStringLiteral("select sum(OWING) from APInv where Posted = 1")));
}

} // namespace purchasetest
