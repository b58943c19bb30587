// Random purchases, receipts, returns (against bills, receipts and without invoice), changes and
// deletions of returns, and payments, by two clerks, the first of them often holding its work
// stored and not yet committed while the second works: whatever either is refused, no line goes
// back beyond what it bought less what other returns took, every item's history holds what the
// documents took in less what went back, the inventory account holds what that history is worth,
// the payable holds what the bills still owe, and every journal balances.

#include "ReturnFixture.h"
#include "support/SignInRebuild.h"

#include "core/ProjectResourceString.h"
#include "purchase/DebitMemoText.h"
#include "purchase/DebitMemosDM.h"
#include "core/PurchaseText.h"

#include <random>

using namespace ProjectResourceString;

namespace purchasetest {

namespace {

// The refusals two clerks may meet; anything else is a fault.
bool ExpectedReturnRefusal(const QString& message)
{
    auto lead = [](const TResString& text) { return text.Text().section(QStringLiteral("%s"), 0, 0); };
    for (const TResString* r : {&MSG_CANNOT_LOCKED, &MSG_PI_INVOICE_BEING_EDITED, &MSG_PI_PAYMENT_EXCEEDS_DUE,
                                &MSG_INVOICE_PAYMENT_EXISTS, &MSG_PI_RETURN_EXISTS, &MSG_PI_BILLS_EXIST,
                                &MSG_TRANSACTIONHASCAHANGED, &MSG_DATAHASDELETE, &DebitMemoText::RETURN_OVER_PURCHASE,
                                &DebitMemoText::PAYMENT_EXISTS})
        if (!lead(*r).isEmpty() && message.startsWith(lead(*r)))
            return true;
    // Goods another clerk sent back first are no longer in stock.
    return message.startsWith(QStringLiteral("Item ")) && message.contains(QStringLiteral(" is not enough in "));
}

class RandomReturnTest : public ReturnTest {
protected:
    void Run(const char* costing, unsigned seed);
    // What the stock and the books hold once the run is over: the history of every item holds
    // what the documents took in less what went back, its value is on the inventory account,
    // the payable and the tax account hold what the bills and returns say, every journal
    // balances.
    void ExpectStockAndBooksAgree();
};

} // namespace

TEST_F(RandomReturnTest, RandomPurchasesAndReturnsByTwoClerksKeepTheStockTheCostsAndTheBooks)
{
    Run("AVERAGE", 20261219);
}

// The same under first in, first out: the goods go back at the oldest cost still on hand.
TEST_F(RandomReturnTest, RandomPurchasesAndReturnsAtFirstInFirstOutCostKeepTheStockTheCostsAndTheBooks)
{
    Run("FIFO", 20261229);
}

void RandomReturnTest::Run(const char* costing, unsigned seed)
{
    Exec(QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QLatin1String(costing)));
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    // The accounts the item window gives a new item.
    Exec(QStringLiteral("update ITEM set INVENTORYGLACCNT = '1301', COGSGLACCNT = '5101' where ITEMTYPE = 0"));
    Commit();
    // Returns may go beyond their invoices and be entered without one.
    AllowReturnsBeyondInvoices();
    auto other = testsupport::OpenCompany(Company.Path());
    std::mt19937 random(seed);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    auto money = [&](int low, int high) { return Currency(low + pick(high - low + 1)); };
    QStringList refusals;
    int saved = 0;
    const auto ids = [&](const QString& sql) {
        QList<int> found;
        TIBSQL& q = Q();
        ExecSQLValues(q, sql);
        for (; !q.Eof(); q.Next())
            found << q.Fields(0).AsInteger();
        q.Close();
        Commit();
        return found;
    };

    // One clerk's piece of work on its attachment; it stores and leaves the commit to the caller.
    auto work = [&](TIBDatabase* db, std::function<void()>& commit) {
        commit = nullptr;
        const QList<int> documents = ids(QStringLiteral("select APInvoiceID from APInv where VendorID = 20 and "
                                                        "coalesce(InvFromPR, 0) = 0 order by APInvoiceID"));
        const QList<int> returns = ids(QStringLiteral("select APReturnID from APReturn order by APReturnID"));
        const int action = pick(12);
        if (action <= 2 || documents.isEmpty()) { // a purchase or a receipt of goods
            const bool receipt = action == 2;
            auto dm = std::shared_ptr<TdmAPInvoice>(Module(-1, receipt, Vendor, db));
            for (int n = pick(2); n >= 0; --n) {
                const int i = dm->AppendLine(pick(2) ? QStringLiteral("A") : QStringLiteral("B"));
                dm->SetLineQuantity(i, money(2, 12));
                // Prices with cents: the taxes of the bills and returns round.
                dm->SetLinePrice(i, money(100, 5000) + Currency::FromRaw(100 * pick(100)));
            }
            if (!receipt && pick(3) == 0)
                dm->AppendExpense(QString(Accounts::FreightExpense), money(10, 900), true);
            if (!receipt) {
                dm->SetInvoiceIsTaxable(pick(2) == 0);
                dm->SetInclusiveTax(dm->Header().InvoiceIsTaxable && pick(3) == 0);
            }
            dm->SaveInvoice();
            commit = [dm] { dm->SaveAndCommit(); };
        } else if (action <= 7) { // a return against a bill or a receipt, or without invoice
            auto dm = std::shared_ptr<TdmDebitMemo>(Return(-1, Vendor, db));
            if (pick(6) == 0) {
                dm->SetWithoutInvoice(true);
                const int i = dm->AppendLine(pick(2) ? QStringLiteral("A") : QStringLiteral("B"));
                dm->SetLineQuantity(i, money(1, 2));
                dm->SetLinePrice(i, money(100, 3000));
            } else {
                dm->SetInvoiceID(documents.at(pick(int(documents.size()))));
                for (const TDebitMemoSourceLine& s : dm->SourceLines()) {
                    if (s.Remaining.Raw() <= 0 || pick(2) == 0)
                        continue;
                    const int i = dm->AddSourceLine(s.Seq);
                    // Now and then one more than is left: refused, or beyond the bill.
                    const Currency qty = pick(5) == 0 ? s.Remaining + Currency(1) : money(1, std::max(1, int(s.Remaining.ToDouble())));
                    try {
                        dm->SetLineQuantity(i, std::min(qty, s.Remaining + Currency(1)));
                    } catch (const Exception& e) {
                        refusals << e.Message();
                        EXPECT_TRUE(ExpectedReturnRefusal(e.Message())) << qPrintable(e.Message());
                    }
                }
            }
            if (dm->LineCount() == 0)
                return;
            dm->SaveReturn();
            commit = [dm] { dm->SaveAndCommit(); };
        } else if (action == 8 && !returns.isEmpty()) { // a return changed
            auto dm = std::shared_ptr<TdmDebitMemo>(Return(returns.at(pick(int(returns.size()))), Vendor, db));
            if (dm->LineCount() == 0)
                return;
            const int i = pick(dm->LineCount());
            if (pick(3) == 0 && dm->LineCount() > 1)
                dm->DeleteLine(i);
            else
                dm->SetLineQuantity(i, money(1, 4));
            dm->SaveReturn();
            commit = [dm] { dm->SaveAndCommit(); };
        } else if (action == 9 && !returns.isEmpty()) { // a return deleted
            TdmDebitMemos list(nullptr, db, nullptr, Clerk);
            list.IsRegisterEvent = false;
            list.FilterByDate = false;
            list.ConnectDatabase();
            list.DeleteReturn(returns.at(pick(int(returns.size()))));
        } else { // a payment of some bills
            auto pay = std::shared_ptr<TdmAPCheque>(Payment(-1, Vendor, db));
            for (const TAPOpenInvoice& o : pay->OpenInvoices())
                if (pick(3) == 0 && o.Owing.Raw() > 0)
                    pay->SetInvoicePayment(o.APInvoiceID, o.Owing / Currency(2));
            if (pay->Allocations().empty())
                return;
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
            EXPECT_TRUE(ExpectedReturnRefusal(e.Message())) << qPrintable(e.Message());
        }
    };

    int round = 0;
    RunOverlappingRounds(90, Db.get(), other.get(), work, attempt, round);
    EXPECT_GT(saved, 30);
    // The run met taxes that the company's rounding rounds, and tax-inclusive returns.
    EXPECT_GT(Rows(QStringLiteral("select count(*) from APReturn where Tax1Amount <> RoundedTax1Amount")), 0);
    EXPECT_GT(Rows(QStringLiteral("select count(*) from APReturn where InclusiveTax = 1")), 0);
    // The run met every kind of return.
    EXPECT_GT(Rows(QStringLiteral("select count(*) from APReturn r join APInv i on i.APInvoiceID = r.APInvoiceID where "
                                  "i.Posted = 1 and coalesce(r.WithoutPI, 0) = 0")),
              0);
    EXPECT_GT(Rows(QStringLiteral("select count(*) from APReturn r join APInv i on i.APInvoiceID = r.APInvoiceID where "
                                  "i.Posted = 0")),
              0);
    EXPECT_GT(Rows(QStringLiteral("select count(*) from APReturn where WithoutPI = 1")), 0);
    EXPECT_GT(refusals.size(), 0);

    Commit();
    ExpectStockAndBooksAgree();

    // The balance rebuild a workstation runs when it opens the company: the item balances take
    // what the history holds, and the costs worked out again from the history move nothing
    // apart.
    other.reset();
    Commit();
    const QString error = testsupport::SignInRebuildError(Company.Path());
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    Commit();
    for (const char* item : {"A", "B"})
        EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(coalesce(Amount1, 0) + coalesce(Amount2, 0) + coalesce(Amount3, 0) + "
                                      "coalesce(Amount4, 0) + coalesce(Amount5, 0) + coalesce(Amount6, 0) + coalesce(Amount7, 0) + "
                                      "coalesce(Amount8, 0) + coalesce(Amount9, 0) + coalesce(Amount10, 0) + coalesce(Amount11, 0) + "
                                      "coalesce(Amount12, 0) + coalesce(AmountOpBal, 0)), 0) from ItemBalance where ItemNo = '%1'")
                           .arg(QLatin1String(item))),
                  Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = '%1'").arg(QLatin1String(item))))
            << item;
    ExpectStockAndBooksAgree();
}

void RandomReturnTest::ExpectStockAndBooksAgree()
{
    EXPECT_TRUE(UnbalancedJournals().empty());
    // No line of a document went back beyond what it took in less what bills took of it.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APItmDet d where cast(d.Quantity * d.UnitRatio as numeric(18, 4)) < "
                                  "(select coalesce(sum(cast(r.Quantity * r.UnitRatio as numeric(18, 4))), 0) from APRetDet r "
                                  "where r.InvRI = d.APInvoiceID and r.InvoiceSeq = d.Seq) + (select "
                                  "coalesce(sum(cast(b.Quantity * b.UnitRatio as numeric(18, 4))), 0) from APItmDet b where "
                                  "b.RIID = d.APInvoiceID and b.RISeq = d.Seq)")),
              0);
    // Every item's history holds what came in less what went back.
    for (const char* item : {"A", "B"})
        EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = '%1'")
                           .arg(QLatin1String(item))),
                  Read(QStringLiteral("select coalesce(sum(Quantity * UnitRatio), 0) from APItmDet where ItemNo = '%1' "
                                      "and RIID is null")
                           .arg(QLatin1String(item))) -
                      Read(QStringLiteral("select coalesce(sum(Quantity * UnitRatio), 0) from APRetDet where ItemNo = '%1'")
                               .arg(QLatin1String(item))))
            << item;
    // The inventory account holds what that history is worth, at the costs it holds.
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    // The payable holds what the bills still owe, returns deducted.
    EXPECT_EQ(-Balance(Accounts::Payable), Read(QStringLiteral("select coalesce(sum(OWING), 0) from APInv where VendorID = 20 and "
                                               "Posted = 1")));
    // The tax account holds the taxes the bills claim (after the company's tax rounding, less what
    // their down payments claimed) less what the returns give back.
    EXPECT_EQ(Balance(Accounts::VATIn), Read(QStringLiteral("select coalesce(sum(RoundedTax1Amount - coalesce(RoundedTax1DP, 0)), 0) "
                                              "from APInv where Posted = 1")) -
                              Read(QStringLiteral("select coalesce(sum(RoundedTax1Amount), 0) from APReturn")));
}

} // namespace purchasetest
