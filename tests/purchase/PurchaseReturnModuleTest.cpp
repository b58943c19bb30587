// Purchase returns saved through their data module against a real company: a return of part of
// a bill priced at what the goods cost on it, with the bill's tax; never more than was bought
// less earlier returns, two clerks at once included; the goods leave at the item's cost and the
// difference to the return's price goes to the cost of goods sold; a receipt of goods returned
// before its bill; a dollar bill at its own rates; a tax-inclusive bill; a return without
// invoice that makes one; a change and a deletion of lines; a save failing half-way and a commit
// the server refuses, both storing nothing.

#include "ReturnFixture.h"

#include "core/LockConflictUnit.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "support/DepartmentWarning.h"
#include "core/ProjectResourceString.h"
#include "purchase/DebitMemoText.h"
#include "purchase/DebitMemosDM.h"
#include "core/PurchaseText.h"
#include "sales/ARInvoiceDM.h"

#include <algorithm>

using namespace purchasetest;
using namespace ProjectResourceString;

namespace {

QString Lead(const TResString& text) { return text.Text().section(QStringLiteral("%s"), 0, 0); }

} // namespace

// Ten of A bought at 3,000 with 10% tax; four go back: the price is the bill's cost, the tax
// the bill's rate of what goes back, the payable and the tax come back out of the bill's owing,
// and the stock leaves at its cost.
TEST_F(ReturnTest, APartOfABillGoesBackAtItsCostWithItsTax)
{
    const int bill = SavedInvoice("A", "10", "3000");
    auto dm = Return();
    dm->SetInvoiceID(bill);
    EXPECT_TRUE(dm->Header().IsTaxable);
    const int i = dm->AppendLine(QStringLiteral("A"));
    // The whole line is offered back first.
    EXPECT_EQ(dm->Line(i).Quantity, C("10"));
    EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("3000"));
    EXPECT_EQ(dm->Line(i).InvoiceSeq, 1);
    dm->SetLineQuantity(i, C("4"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("12000"));
    EXPECT_EQ(dm->Header().Tax1Amount, C("1200"));
    EXPECT_EQ(dm->ReturnTotal(), C("13200"));
    dm->SaveAndCommit();
    const int id = dm->Header().APReturnID;
    const int gl = dm->Header().GLHistID;

    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from APReturn where APReturnID = %1").arg(id)), C("12000"));
    EXPECT_EQ(Read(QStringLiteral("select ROUNDEDTAX1AMOUNT from APReturn where APReturnID = %1").arg(id)), C("1200"));
    EXPECT_EQ(Read(QStringLiteral("select TRANSACTIONID from APReturn where APReturnID = %1").arg(id)).Raw() > 0, true);
    EXPECT_EQ(Read(QStringLiteral("select RETURNAMOUNT from View_PR(%1, null)").arg(id)), C("13200"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("13200"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("-12000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), C("-1200"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(bill)), C("19800"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("6"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ItemHist where ItemNo = 'A' and TxType = 'D'")), C("1"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
    EXPECT_EQ(Read(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 2")).Raw() != 0, true);
}

// What goes back of a line is what it bought less what earlier returns took: exactly the rest is
// taken, one more is refused; editing a stored line does not count the line against itself.
TEST_F(ReturnTest, NeverMoreThanWasBoughtLessEarlierReturns)
{
    const int bill = SavedInvoice("A", "10", "3000");
    const int first = SavedReturn(bill, 1, "4");
    auto dm = Return();
    dm->SetInvoiceID(bill);
    const int i = dm->AddSourceLine(1);
    EXPECT_EQ(dm->Line(i).Quantity, C("6"));
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(i, C("7")); }), DebitMemoText::RETURN_OVER_PURCHASE.Text());
    EXPECT_EQ(dm->Line(i).Quantity, C("6"));
    dm->SetLineQuantity(i, C("6"));
    dm->SaveAndCommit();
    // The line of a third return has nothing left to take.
    auto third = Return();
    third->SetInvoiceID(bill);
    EXPECT_EQ(MessageOf([&] { third->AddSourceLine(1); }), DebitMemoText::RETURN_OVER_PURCHASE.Text());
    third.reset();

    // The first return grows by what the second took back less: 4 + 1 would be 11 of 10.
    auto edit = Return(first);
    EXPECT_EQ(MessageOf([&] { edit->SetLineQuantity(0, C("5")); }), DebitMemoText::RETURN_OVER_PURCHASE.Text());
    edit->SetLineQuantity(0, C("3"));
    edit->SetLineQuantity(0, C("4"));
    edit->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from APRetDet where InvRI = %1").arg(bill)), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(bill)), C("0"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
}

// Two clerks return against one bill at once: the first holds the bill from the moment she
// chooses it, so the second is refused at once; once the first is committed the second sees
// only what is left.
TEST_F(ReturnTest, TwoClerksNeverReturnTheSameGoodsTwice)
{
    const int bill = SavedInvoice("A", "10", "3000");
    auto other = testsupport::OpenCompany(Company.Path());
    auto first = Return();
    first->SetInvoiceID(bill);
    first->SetLineQuantity(first->AddSourceLine(1), C("8"));
    auto second = Return(-1, Vendor, other.get());
    EXPECT_TRUE(MessageOf([&] { second->SetInvoiceID(bill); }).startsWith(Lead(MSG_PI_INVOICE_BEING_EDITED)));
    // Saved, not yet committed: still held.
    ASSERT_TRUE(first->SaveReturn());
    EXPECT_TRUE(MessageOf([&] { second->SetInvoiceID(bill); }).startsWith(Lead(MSG_PI_INVOICE_BEING_EDITED)));
    first->SaveAndCommit();
    second->Cancel();
    second->SetVendorID(Vendor);
    second->SetInvoiceDate(March10);
    second->SetInvoiceID(bill);
    const int i = second->AddSourceLine(1);
    EXPECT_EQ(second->Line(i).Quantity, C("2"));
    EXPECT_EQ(MessageOf([&] { second->SetLineQuantity(i, C("3")); }), DebitMemoText::RETURN_OVER_PURCHASE.Text());
    second->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from APRetDet where InvRI = %1").arg(bill)), C("10"));
}

// With freight carried into the goods' cost, the return's price is the bill's price (the
// freight stays with the bill), the stock leaves at its cost with the freight, and the cost of
// goods sold takes the difference.
TEST_F(ReturnTest, TheFreightStaysWithTheBillAndTheCostDifferenceGoesToTheCostOfGoodsSold)
{
    auto bill = Invoice({{"A", "10", "3000"}});
    bill->SetTaxes(0, 0);
    bill->SetInvoiceIsTaxable(false);
    bill->AppendExpense(QString(Accounts::FreightExpense), C("1000"), true);
    bill->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select max(Cost) from ItemHist where ItemNo = 'A'")), C("3100"));
    auto dm = Return();
    dm->SetInvoiceID(bill->Header().APInvoiceID);
    const int i = dm->AppendLine(QStringLiteral("A"));
    EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("3000"));
    dm->SetLineQuantity(i, C("2"));
    EXPECT_FALSE(dm->Header().IsTaxable);
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("6000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("-6200"));
    EXPECT_EQ(JournalAmount(gl, Accounts::COGS), C("200"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(bill->Header().APInvoiceID)),
              C("25000"));
}

// A dollar bill: the return takes the bill's rate; its price is the goods' rupiah cost at that
// rate, and the journal converts at it.
TEST_F(ReturnTest, ADollarBillIsReturnedAtItsOwnRate)
{
    auto bill = Invoice({{"A", "4", "10"}}, DollarVendor);
    bill->SetTaxes(0, 0);
    bill->SetRate(C("15000"));
    bill->SetFiscalRate(C("15000"));
    bill->SaveAndCommit();
    auto dm = Return(-1, DollarVendor);
    dm->SetInvoiceID(bill->Header().APInvoiceID);
    EXPECT_EQ(dm->Rate(), C("15000"));
    const int i = dm->AppendLine(QStringLiteral("A"));
    EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("10"));
    dm->SetLineQuantity(i, C("1"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable), C("150000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable, true), C("10"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("-150000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(bill->Header().APInvoiceID)),
              C("30"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A taxed dollar bill given back in part: the dollars before tax go back onto the dollar
// payable, the tax in rupiah onto the rupiah one and off the input tax, where the bill put them;
// the bill's owing, its owing at a date and the vendor's balances agree with the payables.
TEST_F(ReturnTest, ATaxedDollarBillGivesBackItsDollarsAndItsRupiahTaxWhereTheBillBookedThem)
{
    Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = %1").arg(DollarVendor));
    Commit();
    auto bill = Invoice({{"A", "4", "10"}}, DollarVendor);
    bill->SetRate(C("15000"));
    bill->SetFiscalRate(C("15000"));
    bill->SaveAndCommit();
    const int billID = bill->Header().APInvoiceID;
    auto dm = Return(-1, DollarVendor);
    dm->SetInvoiceID(billID);
    dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("1"));
    dm->SaveAndCommit();
    EXPECT_EQ(dm->Header().Tax1Amount, C("15000"));
    const int gl = dm->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable), C("150000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable, true), C("10"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("15000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), C("-15000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("-150000"));
    const auto both = [&](const QString& from, const char* prime, const char* tax) {
        EXPECT_EQ(Read(QStringLiteral("select %1 from %2").arg(QLatin1String(prime), from)), C("30")) << qPrintable(from);
        EXPECT_EQ(Read(QStringLiteral("select %1 from %2").arg(QLatin1String(tax), from)), C("45000")) << qPrintable(from);
    };
    both(QStringLiteral("APInv where APInvoiceID = %1").arg(billID), "OWING", "OWINGDC");
    both(QStringLiteral("OWING_PI('2026-12-31', %1)").arg(billID), "OWING", "OWINGDC");
    both(QStringLiteral("GET_PERSONBALANCE(%1, '2026-12-31', '2026-12-01')").arg(DollarVendor), "AMOUNT", "OTHERAMOUNT");
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A tax-inclusive bill: the return's price holds the tax again, its net price does not; the
// payable gets back the gross.
TEST_F(ReturnTest, ATaxInclusiveBillIsReturnedWithItsTaxInThePrice)
{
    auto bill = Invoice({{"A", "2", "11000"}});
    bill->SetInclusiveTax(true);
    bill->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select max(Cost) from ItemHist where ItemNo = 'A'")), C("10000"));
    auto dm = Return();
    dm->SetInvoiceID(bill->Header().APInvoiceID);
    EXPECT_TRUE(dm->Header().InclusiveTax);
    const int i = dm->AppendLine(QStringLiteral("A"));
    EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("11000"));
    dm->SetLineQuantity(i, C("1"));
    EXPECT_EQ(dm->Line(i).UnitPrice, C("10000"));
    EXPECT_EQ(dm->Header().Tax1Amount, C("1000"));
    EXPECT_EQ(dm->ReturnTotal(), C("11000"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("11000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("-10000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), C("-1000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(bill->Header().APInvoiceID)),
              C("11000"));
}

// Goods of a receipt not billed yet go back before the bill: only its items, at no price, what
// a bill billed of it since is not returned again, and the journal moves the received cost out
// of the unbilled goods.
TEST_F(ReturnTest, AReceiptOfGoodsIsReturnedAtItsOwnCost)
{
    auto receipt = Invoice({{"A", "10", "3000"}}, Vendor, true);
    receipt->SaveAndCommit();
    const int ri = receipt->Header().APInvoiceID;
    {
        auto bill = Module();
        bill->CopyReceiveItem(ri);
        bill->SetLineQuantity(0, C("4"));
        bill->SaveAndCommit();
    }
    auto dm = Return();
    dm->SetInvoiceID(ri);
    EXPECT_TRUE(dm->IsFromItemReceipt());
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("B")); }), DebitMemoText::ONLY_RECEIPT_ITEMS.Text());
    const int i = dm->AppendLine(QStringLiteral("A"));
    EXPECT_EQ(dm->Line(i).Quantity, C("6"));
    EXPECT_EQ(dm->Line(i).BrutoUnitPrice, Currency());
    EXPECT_EQ(MessageOf([&] { dm->SetLinePrice(i, C("100")); }), DebitMemoText::RECEIPT_PRICE_LOCKED.Text());
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(i, C("7")); }), DebitMemoText::RETURN_OVER_PURCHASE.Text());
    dm->SetLineQuantity(i, C("5"));
    dm->SaveAndCommit();
    const int gl = dm->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Unbilled), C("15000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("-15000"));
    EXPECT_EQ(Read(QStringLiteral("select OUTSTANDINGRI from APInv where APInvoiceID = %1").arg(ri)), C("1"));
    SavedReturn(ri, 1, "1");
    // Nothing of the receipt is left: it is no longer offered to returns.
    EXPECT_EQ(Read(QStringLiteral("select OUTSTANDINGRI from APInv where APInvoiceID = %1").arg(ri)), C("0"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
}

// Without an invoice (where the company lets returns go beyond invoices) the return makes a
// purchase invoice of its own, "Returned Invoice", of one line of item "0" and nothing to pay,
// and is posted against it; the vendor then owes the return back on it.
TEST_F(ReturnTest, AReturnWithoutInvoiceMakesItsOwnInvoice)
{
    SavedInvoice("A", "10", "3000");
    AllowReturnsBeyondInvoices();
    auto dm = Return();
    dm->SetWithoutInvoice(true);
    EXPECT_EQ(dm->APAccount(), QString(Accounts::Payable));
    const int i = dm->AppendLine(QStringLiteral("A"));
    EXPECT_EQ(dm->Line(i).InvoiceSeq, 0);
    dm->SetLineQuantity(i, C("2"));
    dm->SetLinePrice(i, C("2500"));
    QString notice;
    dm->OnConfirmCreatePI = [&](const QString& text) {
        notice = text;
        return false;
    };
    dm->SaveAndCommit();
    const int pi = dm->Header().APInvoiceID;
    ASSERT_GT(pi, 0);
    EXPECT_FALSE(notice.isEmpty());
    EXPECT_EQ(Read(QStringLiteral("select INVFROMPR from APInv where APInvoiceID = %1").arg(pi)), C("1"));
    // No tax invoice of the vendor stands behind the invoice the return made.
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APInv where APInvoiceID = %1 and (INVTAXNO1 is not null or "
                                  "INVTAXNO2 is not null)")
                       .arg(pi)),
              Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APItmDet where APInvoiceID = %1 and ItemNo = '0'").arg(pi)), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select WITHOUTPI from APReturn where APReturnID = %1").arg(dm->Header().APReturnID)),
              C("1"));
    const int gl = dm->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("5500"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Inventory), C("-6000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::COGS), C("1000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATIn), C("-500"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(pi)), C("-5500"));
    // Reopened, it stays a return without invoice: its invoice cannot be exchanged.
    auto again = Return(dm->Header().APReturnID);
    EXPECT_TRUE(again->Header().WithoutPI);
    EXPECT_EQ(MessageOf([&] { again->DeleteLine(0); again->SetInvoiceID(0); }),
              Format(DebitMemoText::CANNOT_BE_CHANGED.Text(), {strInvoiceNo.Text()}));
    again.reset();
    // The invoice is the return's: the purchase invoice window's module changes nothing of it.
    auto invoice = Module(pi);
    EXPECT_EQ(MessageOf([&] { invoice->SetDescription(QStringLiteral("changed")); }), MSG_RETURNED_INVOICE_NO_EDIT.Text());
    EXPECT_EQ(MessageOf([&] { invoice->SetLineQuantity(0, C("2")); }), MSG_RETURNED_INVOICE_NO_EDIT.Text());
    EXPECT_FALSE(invoice->IsModified());
}

// The notices of a return without invoice, with a new installation's settings: the cost notice
// and the invoice made for it ("Purchase Invoice No. <its number> has been created") come with
// every such save until the clerk asks not to see them again, which the workstation keeps.
TEST_F(ReturnTest, TheNoticesOfAReturnWithoutInvoiceComeUntilTheClerkSwitchesThemOff)
{
    TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
    const auto forget = [&] {
        for (const char* name : {"Show_DM_Cost_Info", "Show_DM_CreatePI"})
            settings.DeleteKey(QStringLiteral("Preferences"), QString::fromLatin1(name));
    };
    forget();
    struct Restore {
        std::function<void()> Run;
        ~Restore() { Run(); }
    } restore{forget};
    SavedInvoice("A", "10", "3000");
    AllowReturnsBeyondInvoices();
    // Each save: the notices asked, answered "do not show again" from the second save on.
    QStringList asked;
    for (int save = 1; save <= 3; ++save) {
        SCOPED_TRACE(save);
        auto dm = Return();
        dm->SetWithoutInvoice(true);
        dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("1"));
        dm->SetLinePrice(0, C("2500"));
        asked.clear();
        dm->OnInformCost = [&](const QString& text) {
            asked << text;
            return save >= 2;
        };
        dm->OnConfirmCreatePI = [&](const QString& text) {
            asked << text;
            return save >= 2;
        };
        dm->SaveAndCommit();
        const int pi = dm->Header().APInvoiceID;
        ASSERT_GT(pi, 0);
        const QString number = SelectText(Q(), QStringLiteral("select INVOICENO from APINV where APINVOICEID = ?"), {pi});
        Q().Close();
        const QStringList expected =
            save <= 2 ? QStringList{DebitMemoText::COST_NOTICE.Text(),
                                    Format(DebitMemoText::INVOICE_CREATED.Text(), {DebitMemoText::PURCHASE_INVOICE.Text(), number})}
                      : QStringList{};
        EXPECT_EQ(asked, expected);
    }
    EXPECT_EQ(DebitMemoText::INVOICE_CREATED.Text(), QStringLiteral("%s No. %s has been created"));
    EXPECT_FALSE(settings.ReadBool(QStringLiteral("Preferences"), QStringLiteral("Show_DM_CreatePI"), true));
    EXPECT_FALSE(settings.ReadBool(QStringLiteral("Preferences"), QStringLiteral("Show_DM_Cost_Info"), true));
}

// A return without invoice whose number another clerk's bill, saved and not yet committed, has
// as its form number: the invoice the return makes takes the next number of its series instead,
// and the return is saved.
TEST_F(ReturnTest, AReturnWithoutInvoiceSavesWhileAnotherClerksBillHoldsItsNumber)
{
    SavedInvoice("A", "10", "3000");
    AllowReturnsBeyondInvoices();
    auto other = testsupport::OpenCompany(Company.Path());
    auto dm = Return(-1, Vendor, other.get());
    dm->SetWithoutInvoice(true);
    dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("1"));
    dm->SetLinePrice(0, C("3000"));
    const QString number = QStringLiteral("R-77");
    dm->EnteredNo = number;
    auto bill = Invoice({{"A", "1", "3000"}});
    bill->EnteredSequenceNo = number;
    ASSERT_TRUE(bill->SaveInvoice());
    dm->SaveAndCommit();
    const int pi = dm->Header().APInvoiceID;
    ASSERT_GT(pi, 0);
    bill->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where SequenceNo = '%1'").arg(number)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where APInvoiceID = %1 and SequenceNo <> '%2' and "
                                  "InvFromPR = 1")
                       .arg(pi)
                       .arg(number)),
              1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn where APReturnID = %1 and INVOICENO = '%2'")
                       .arg(dm->Header().APReturnID)
                       .arg(number)),
              1);
    dm.reset();
    other.reset();
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Where returns may go beyond their invoice, a line taking back more than its bill's line had is
// unlinked from it; brought back within what is left, it goes against that line again, and is
// counted there.
TEST_F(ReturnTest, ALineBeyondItsBillIsLinkedAgainOnceItFits)
{
    const int bill = SavedInvoice("A", "10", "3000");
    // Stock enough for more than the bill had.
    SavedInvoice("A", "10", "3000");
    AllowReturnsBeyondInvoices();
    SavedReturn(bill, 1, "3");
    auto dm = Return();
    dm->SetInvoiceID(bill);
    const int i = dm->AddSourceLine(1);
    EXPECT_EQ(dm->Line(i).Quantity, C("7"));
    dm->SetLineQuantity(i, C("9"));
    EXPECT_EQ(dm->Line(i).InvoiceSeq, 0);
    EXPECT_EQ(dm->Line(i).InvRI, 0);
    // Still more than the seven left: free.
    dm->SetLineQuantity(i, C("8"));
    EXPECT_EQ(dm->Line(i).InvoiceSeq, 0);
    dm->SetLineQuantity(i, C("7"));
    EXPECT_EQ(dm->Line(i).InvoiceSeq, 1);
    EXPECT_EQ(dm->Line(i).InvRI, bill);
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from APRetDet where InvRI = %1 and InvoiceSeq = 1").arg(bill)),
              C("10"));
    // Nothing is left of the bill's line for another return: its line starts empty and, given a
    // quantity, goes free of the bill's line without a word.
    auto third = Return();
    third->SetInvoiceID(bill);
    const int k = third->AddSourceLine(1);
    EXPECT_EQ(third->Line(k).Quantity, Currency());
    EXPECT_EQ(third->Line(k).InvoiceSeq, 1);
    third->SetLineQuantity(k, C("2"));
    EXPECT_EQ(third->Line(k).InvoiceSeq, 0);
    EXPECT_EQ(third->Line(k).InvRI, 0);
    EXPECT_EQ(third->Line(k).BrutoUnitPrice, C("3000"));
    third->SaveAndCommit();
    const int id = third->Header().APReturnID;
    third.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from APRetDet where InvRI = %1 and InvoiceSeq = 1").arg(bill)),
              C("10"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APRetDet where APReturnID = %1 and coalesce(InvoiceSeq, 0) = 0 "
                                  "and InvRI is null")
                       .arg(id)),
              C("2"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from APReturn where APReturnID = %1").arg(id)), C("6000"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A line's price is refused only when it is left empty: whatever amount is typed, a negative one
// too, is the line's price, and the return's amount follows it.
TEST_F(ReturnTest, AReturnPriceIsRefusedOnlyWhenLeftEmpty)
{
    const int bill = SavedInvoice("A", "10", "3000");
    auto dm = Return();
    dm->SetInvoiceID(bill);
    const int i = dm->AddSourceLine(1);
    dm->SetLineQuantity(i, C("2"));
    EXPECT_EQ(MessageOf([&] { dm->SetLinePrice(i, std::nullopt); }),
              Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_UNITPRICE.Text()}));
    EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("3000"));
    dm->SetLinePrice(i, C("-100.5"));
    EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("-100.5"));
    EXPECT_EQ(dm->Header().InvoiceAmount, C("-201"));
    dm->SetLinePrice(i, C("0"));
    EXPECT_EQ(dm->Header().InvoiceAmount, Currency());
}

// The return's figures at their ties (a fifth decimal of exactly 5), worked by hand: a line's
// amount (price x quantity) goes to the even last digit; the price a line takes from its bill
// (the cost the history holds at the bill's rate, times the unit ratio) goes half away from zero.
TEST_F(ReturnTest, TheReturnsFiguresRoundTheirTiesAsEachFigureSays)
{
    struct Case {
        const char* Name;
        int Vendor;
        const char* Cost;       // the history's cost of the bill's line, home currency; nullptr: as bought
        const char* Quantity;
        const char* Price;      // typed; nullptr: the bill's
        const char* LinePrice;
        const char* Amount;
    };
    const Case cases[] = {
        // 10.0001 x 2.5 = 25.00025
        {"line amount to even", Vendor, nullptr, "2.5", "10.0001", "10.0001", "25.0002"},
        // 10.0003 x 2.5 = 25.00075
        {"line amount to even, upwards", Vendor, nullptr, "2.5", "10.0003", "10.0003", "25.0008"},
        // 150,000.75 / 15,000 = 10.00005 dollars
        {"price at the bill's rate away from zero", DollarVendor, "150000.75", "1", nullptr, "10.0001", "10.0001"},
        // 0.75 / 15,000 = 0.00005 dollars
        {"smallest price away from zero", DollarVendor, "0.75", "1", nullptr, "0.0001", "0.0001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto bill = Invoice({{"A", "3", "10"}}, c.Vendor);
        if (c.Vendor == DollarVendor)
            bill->SetRate(C("15000"));
        bill->SaveAndCommit();
        const int pi = bill->Header().APInvoiceID;
        bill.reset();
        if (c.Cost)
            ExecCommit(QStringLiteral("update ITEMHIST set COST = %1 where ITEMHISTID = (select ITEMHISTID from APITMDET "
                                      "where APINVOICEID = %2 and SEQ = 1)")
                           .arg(QLatin1String(c.Cost))
                           .arg(pi));
        auto dm = Return(-1, c.Vendor);
        dm->SetInvoiceID(pi);
        const int i = dm->AddSourceLine(1);
        dm->SetLineQuantity(i, C(c.Quantity));
        if (c.Price)
            dm->SetLinePrice(i, C(c.Price));
        EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C(c.LinePrice));
        EXPECT_EQ(dm->Line(i).ExtAmount(), C(c.Amount));
        EXPECT_EQ(dm->Header().InvoiceAmount, C(c.Amount));
    }
}

// A changed return posts what its final lines say: a line deleted gives its goods back to
// stock, a new line takes its own; what it took is worked out again on the bill.
TEST_F(ReturnTest, AChangedReturnPostsItsFinalLines)
{
    auto bill = Invoice({{"A", "10", "3000"}, {"B", "5", "2000"}});
    bill->SaveAndCommit();
    const int pi = bill->Header().APInvoiceID;
    auto dm = Return();
    dm->SetInvoiceID(pi);
    dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("3"));
    dm->SaveAndCommit();
    const int id = dm->Header().APReturnID;
    dm.reset();
    auto edit = Return(id);
    edit->DeleteLine(0);
    edit->SetLineQuantity(edit->AppendLine(QStringLiteral("B")), C("2"));
    edit->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), C("3"));
    EXPECT_EQ(JournalAmount(edit->Header().GLHistID, Accounts::Payable), C("4400"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(pi)), C("39600"));
    EXPECT_EQ(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A save that fails after its rows are written, and a commit the server refuses, leave nothing
// of the return in the company and the return as entered in the module, to be saved again.
// The module stands on the return it holds (its RelationID), from its opening and after its
// save. A return whose lines were all taken away is refused at the grid's item column, and
// nothing of it changes.
TEST_F(ReturnTest, TheModuleStandsOnItsReturnAndAReturnWithoutLinesIsRefusedAtTheGrid)
{
    const int bill = SavedInvoice("A", "10", "3000");
    const int id = SavedReturn(bill, 1, "2");
    EXPECT_EQ(Return(id)->RelationID(), QString::number(id));
    auto dm = Return();
    EXPECT_EQ(dm->RelationID(), QString::number(dm->Header().APReturnID));
    dm->SetInvoiceID(bill);
    dm->SetLineQuantity(dm->AddSourceLine(1), C("1"));
    dm->SaveAndCommit();
    const int second = dm->Header().APReturnID;
    EXPECT_NE(second, id);
    EXPECT_EQ(dm->RelationID(), QString::number(second));

    dm->DeleteLine(0);
    std::vector<std::pair<int, QString>> focused;
    dm->OnGridSetFocus = [&](int line, const QString& field) { focused.emplace_back(line, field); };
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), Format(MSG_ERROR_EMPTY.Text(), {DebitMemoText::DETAIL.Text()}));
    EXPECT_EQ(focused, (std::vector<std::pair<int, QString>>{{0, QStringLiteral("ITEMNO")}}));
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from APRETDET where APRETURNID = %1").arg(second)), C("1"));
}

TEST_F(ReturnTest, ASaveFailingHalfWayOrARefusedCommitStoresNothing)
{
    const int bill = SavedInvoice("A", "10", "3000");
    const auto nothing = [&] {
        EXPECT_EQ(Read(QStringLiteral("select count(*) from APReturn")), Currency());
        EXPECT_EQ(Read(QStringLiteral("select count(*) from APRetDet")), Currency());
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ItemHist where TxType = 'D'")), Currency());
        EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(bill)), C("33000"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from GLHist where Source = 'AP' and TransType = 'RTR'")), Currency());
    };
    auto dm = Return();
    dm->SetInvoiceID(bill);
    dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("2"));
    dm->OnAfterWrite = [] { throw Exception(QStringLiteral("disk full")); };
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("disk full"));
    nothing();
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(dm->Line(0).Quantity, C("2"));
    dm->OnAfterWrite = nullptr;
    bool refuse = true;
    dm->OnBeforeCommit = [&] {
        if (refuse)
            throw Exception(QStringLiteral("connection lost"));
    };
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("connection lost"));
    nothing();
    EXPECT_TRUE(dm->IsNew());
    EXPECT_EQ(dm->LineCount(), 1);
    refuse = false;
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APReturn")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), C("8"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(bill)), C("26400"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The refusals of the header and the lines, each leaving the return as it was.
TEST_F(ReturnTest, RefusalsOfTheHeaderAndLinesChangeNothing)
{
    const int bill = SavedInvoice("A", "10", "3000");
    auto dm = Return();
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("A")); }), DebitMemoText::INVOICE_NOT_EXIST.Text());
    EXPECT_EQ(MessageOf([&] { dm->SetInvoiceID(bill + 1000); }), DebitMemoText::INVOICE_NOT_EXIST.Text());
    dm->SetInvoiceID(bill);
    EXPECT_TRUE(MessageOf([&] { dm->AppendLine(QStringLiteral("S")); }).startsWith(Lead(DebitMemoText::SERVICE_NOT_ALLOWED)));
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("ZZ")); }),
              Format(DebitMemoText::NOT_FOUND_PRESS_ESC.Text(), {QStringLiteral("Item \"ZZ\"")}));
    // B is not on the bill, and the company does not let returns go beyond the invoice.
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("B")); }), DebitMemoText::LINE_NOT_IN_INVOICE.Text());
    const int i = dm->AppendLine(QStringLiteral("A"));
    EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(i, Currency()); }), MSG_GROUP_ZERO_QTY.Text());
    EXPECT_EQ(MessageOf([&] { dm->SetLineUnit(i, QStringLiteral("KG")); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("Unit KG")}));
    EXPECT_EQ(MessageOf([&] { dm->SetInvoiceID(0); }), Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strInvoiceNo.Text()}));
    EXPECT_EQ(MessageOf([&] { dm->SetVendorID(DollarVendor); }),
              Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {DebitMemoText::VENDORS.Text()}));
    EXPECT_EQ(dm->Line(i).Quantity, C("10"));
    // The pick of a line the bill does not have.
    EXPECT_EQ(MessageOf([&] { dm->PickSourceLine(QStringLiteral("3;x")); }),
              Format(DebitMemoText::PICK_OUT_OF_LIST.Text(), {QStringLiteral("3")}));
    // The same line of the bill twice.
    dm->SetLineQuantity(0, C("1"));
    const int again = dm->PickSourceLine(QStringLiteral("1;Semen"));
    EXPECT_EQ(dm->Line(again).Quantity, C("9"));
    EXPECT_EQ(MessageOf([&] { dm->SaveReturn(); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {STR_ITEM.Text()}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APReturn")), Currency());
}

// A return dated before its bill goes on only when the clerk agrees.
TEST_F(ReturnTest, AReturnBeforeItsBillAsksFirst)
{
    const int bill = SavedInvoice("A", "10", "3000");
    auto dm = Return();
    dm->SetInvoiceDate(EncodeDate(2026, 3, 1));
    dm->SetInvoiceID(bill);
    dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("1"));
    QString asked;
    dm->OnGetStatusDateEarlier = [&](const QString& text) {
        asked = text;
        return false;
    };
    try {
        dm->SaveAndCommit();
        ADD_FAILURE() << "saved";
    } catch (const EAbort&) {
    }
    EXPECT_EQ(asked, DebitMemoText::DATE_EARLIER.Text());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APReturn")), Currency());
    dm->OnGetStatusDateEarlier = [](const QString&) { return true; };
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APReturn")), C("1"));
}

// Two clerks return the same serial number against two bills of the item at once: the first
// holds the number from her save until her commit, so the second is refused it and stores
// nothing; the number goes out once and the other bill's number stays in stock.
TEST_F(ReturnTest, TwoClerksNeverReturnOneSerialNumberTwice)
{
    auto one = Invoice({{"N", "1", "3000"}});
    one->SetLineSerialNumbers(0, {QStringLiteral("SN-1")});
    one->SaveAndCommit();
    auto two = Invoice({{"N", "1", "3000"}});
    two->SetLineSerialNumbers(0, {QStringLiteral("SN-2")});
    two->SaveAndCommit();
    const int billOne = one->Header().APInvoiceID;
    const int billTwo = two->Header().APInvoiceID;
    one.reset();
    two.reset();

    auto other = testsupport::OpenCompany(Company.Path());
    auto first = Return();
    first->SetInvoiceID(billOne);
    const int i = first->AddSourceLine(1);
    first->SetLineSerialNumbers(i, {QStringLiteral("SN-1")});
    ASSERT_TRUE(first->SaveReturn());
    auto second = Return(-1, Vendor, other.get());
    second->SetInvoiceID(billTwo);
    const int k = second->AddSourceLine(1);
    second->SetLineSerialNumbers(k, {QStringLiteral("SN-1")});
    bool stored = false;
    const QString refused = MessageOf([&] {
        second->SaveAndCommit();
        stored = true;
    });
    EXPECT_FALSE(stored);
    EXPECT_EQ(refused, FormatEditedByOtherMsg(STR_SERIALNUMBER.Text(), QStringLiteral("SN-1")));
    first->SaveAndCommit();
    second.reset();
    other.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APReturn")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select sum(H.QUANTITY * H.SNSIGN) from SNHISTORY H join SERIALNUMBERS S on S.SNID = "
                                  "H.SNID where S.SERIALNUMBER = 'SN-1'")),
              C("0"));
    EXPECT_EQ(Read(QStringLiteral("select sum(H.QUANTITY * H.SNSIGN) from SNHISTORY H join SERIALNUMBERS S on S.SNID = "
                                  "H.SNID where S.SERIALNUMBER = 'SN-2'")),
              C("1"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'N'")), C("1"));
}

// A serial number that came in again after it went back cannot come back twice: deleting the
// return that sent it back is refused while the number is in stock, and nothing changes.
TEST_F(ReturnTest, DeletingAReturnNeverPutsASerialNumberInStockTwice)
{
    auto one = Invoice({{"N", "1", "3000"}});
    one->SetLineSerialNumbers(0, {QStringLiteral("SN-1")});
    one->SaveAndCommit();
    const int bill = one->Header().APInvoiceID;
    one.reset();
    auto dm = Return();
    dm->SetInvoiceID(bill);
    dm->SetLineSerialNumbers(dm->AddSourceLine(1), {QStringLiteral("SN-1")});
    dm->SaveAndCommit();
    const int id = dm->Header().APReturnID;
    dm.reset();
    auto again = Invoice({{"N", "1", "3000"}});
    again->SetLineSerialNumbers(0, {QStringLiteral("SN-1")});
    again->SaveAndCommit();
    again.reset();

    TdmDebitMemos list(nullptr, Db.get(), nullptr, Clerk);
    list.IsRegisterEvent = false;
    list.FilterByDate = false;
    list.ConnectDatabase();
    bool deleted = false;
    const QString refused = MessageOf([&] { deleted = list.DeleteReturn(id); });
    EXPECT_FALSE(deleted);
    EXPECT_EQ(refused, Format(STR_CANNOTDELETESNDETAIL.Text(), {QStringLiteral("SN-1")}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APReturn where APReturnID = %1").arg(id)), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select sum(H.QUANTITY * H.SNSIGN) from SNHISTORY H join SERIALNUMBERS S on S.SNID = "
                                  "H.SNID where S.SERIALNUMBER = 'SN-1'")),
              C("1"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'N'")), C("1"));
}

namespace {

QString StockOfNumberSql(const char* number)
{
    return QStringLiteral("select coalesce(sum(H.QUANTITY * H.SNSIGN), 0) from SNHISTORY H join SERIALNUMBERS S on "
                          "S.SNID = H.SNID where S.SERIALNUMBER = '%1'")
        .arg(QLatin1String(number));
}

} // namespace

// Two clerks receive one serial number on two bills at the same moment, a new number and one
// that came in before and went back: the one saving while the other's bill is posted and not
// committed is refused and stores nothing; the number is in stock once.
TEST_F(ReturnTest, TwoClerksNeverReceiveOneSerialNumberTwice)
{
    // SN-OLD came in and went back: its record stays, out of stock.
    auto old = Invoice({{"N", "1", "3000"}});
    old->SetLineSerialNumbers(0, {QStringLiteral("SN-OLD")});
    old->SaveAndCommit();
    const int oldBill = old->Header().APInvoiceID;
    old.reset();
    auto back = Return();
    back->SetInvoiceID(oldBill);
    back->SetLineSerialNumbers(back->AddSourceLine(1), {QStringLiteral("SN-OLD")});
    back->SaveAndCommit();
    back.reset();

    auto other = testsupport::OpenCompany(Company.Path());
    struct Case {
        const char* number;
        QString refused;
    };
    const Case cases[] = {
        {"SN-NEW", FormatEditedByOtherMsg(STR_SERIALNUMBER.Text(), QStringLiteral("SN-NEW"))},
        {"SN-OLD", FormatEditedByOtherMsg(STR_SERIALNUMBER.Text(), QStringLiteral("SN-OLD"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const int bills = Rows(QStringLiteral("select count(*) from APInv"));
        auto first = Invoice({{"N", "1", "3000"}});
        first->SetLineSerialNumbers(0, {QString::fromLatin1(c.number)});
        ASSERT_TRUE(first->SaveInvoice()); // posted, not committed
        auto second = Invoice({{"N", "1", "3000"}}, Vendor, false, other.get());
        second->SetLineSerialNumbers(0, {QString::fromLatin1(c.number)});
        bool stored = false;
        EXPECT_EQ(MessageOf([&] {
                      second->SaveAndCommit();
                      stored = true;
                  }),
                  c.refused);
        EXPECT_FALSE(stored);
        first->SaveAndCommit();
        second.reset();
        first.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), bills + 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from SERIALNUMBERS where SERIALNUMBER = '%1'")
                           .arg(QLatin1String(c.number))),
                  1);
        EXPECT_EQ(Read(StockOfNumberSql(c.number)), C("1"));
    }
    other.reset();
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'N'")), C("2"));
}

// A bill never takes off a serial number that has gone out again: while another clerk's return
// of it is posted and not committed, the bill's delete or change is refused as edited by another
// user; after the commit, as used in another transaction. Nothing changes, the number is never
// left below nothing. The other way round, a bill changed and not committed holds the numbers
// it takes off, so a return of one meanwhile is refused.
TEST_F(ReturnTest, ABillNeverTakesOffASerialNumberThatWentOutAgain)
{
    auto one = Invoice({{"N", "1", "3000"}});
    one->SetLineSerialNumbers(0, {QStringLiteral("SN-1")});
    one->SaveAndCommit();
    const int billOne = one->Header().APInvoiceID;
    one.reset();
    auto two = Invoice({{"N", "1", "3000"}});
    two->SetLineSerialNumbers(0, {QStringLiteral("SN-2")});
    two->SaveAndCommit();
    const int billTwo = two->Header().APInvoiceID;
    two.reset();
    auto other = testsupport::OpenCompany(Company.Path());

    // The bill changed (SN-1 for SN-3) and not committed: SN-1 cannot go back meanwhile.
    auto edit = Module(billOne);
    edit->SetLineSerialNumbers(0, {QStringLiteral("SN-3")});
    ASSERT_TRUE(edit->SaveInvoice());
    auto early = Return(-1, Vendor, other.get());
    early->SetInvoiceID(billTwo);
    early->SetLineSerialNumbers(early->AddSourceLine(1), {QStringLiteral("SN-1")});
    bool stored = false;
    EXPECT_EQ(MessageOf([&] {
                  early->SaveAndCommit();
                  stored = true;
              }),
              FormatEditedByOtherMsg(STR_SERIALNUMBER.Text(), QStringLiteral("SN-1")));
    EXPECT_FALSE(stored);
    early.reset();
    edit->Cancel();
    edit.reset();
    EXPECT_EQ(Read(StockOfNumberSql("SN-1")), C("1"));
    EXPECT_EQ(Read(StockOfNumberSql("SN-3")), C("0"));

    // SN-1 goes back against the other bill, posted and not committed.
    auto ret = Return(-1, Vendor, other.get());
    ret->SetInvoiceID(billTwo);
    ret->SetLineSerialNumbers(ret->AddSourceLine(1), {QStringLiteral("SN-1")});
    ASSERT_TRUE(ret->SaveReturn());
    TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
    list.ConnectDatabase();
    const QString held = FormatEditedByOtherMsg(STR_SERIALNUMBER.Text(), QStringLiteral("SN-1"));
    EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(billOne); }), held);
    auto change = Module(billOne);
    change->SetLineSerialNumbers(0, {QStringLiteral("SN-3")});
    EXPECT_EQ(MessageOf([&] { change->SaveAndCommit(); }), held);
    change.reset();
    ret->SaveAndCommit();
    ret.reset();

    // Committed: SN-1 is used by the return.
    const QString used = Format(STR_CANNOTDELETESNDETAIL.Text(), {QStringLiteral("SN-1")});
    EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(billOne); }), used);
    auto later = Module(billOne);
    later->SetLineSerialNumbers(0, {QStringLiteral("SN-3")});
    EXPECT_EQ(MessageOf([&] { later->SaveAndCommit(); }), used);
    later.reset();
    other.reset();

    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where APInvoiceID = %1").arg(billOne)), 1);
    EXPECT_EQ(Read(StockOfNumberSql("SN-1")), C("0"));
    EXPECT_EQ(Read(StockOfNumberSql("SN-2")), C("1"));
    EXPECT_EQ(Read(StockOfNumberSql("SN-3")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'N'")), C("1"));
}

// A bill never takes off a serial number another clerk is selling: while the sale is posted and
// not committed the bill's delete is refused, and after the commit as used in another
// transaction; the bill stays and the number is never left below nothing.
TEST_F(ReturnTest, ABillNeverTakesOffASerialNumberBeingSold)
{
    Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1 where USERID = %1").arg(Clerk));
    Commit();
    auto bill = Invoice({{"N", "1", "3000"}});
    bill->SetLineSerialNumbers(0, {QStringLiteral("SN-1")});
    bill->SaveAndCommit();
    const int billID = bill->Header().APInvoiceID;
    bill.reset();

    auto other = testsupport::OpenCompany(Company.Path());
    auto sale = std::make_unique<TdmARInvoice>(nullptr, false, Clerk, nullptr, other.get());
    sale->ConnectDatabase();
    sale->OpenInvoice(-1);
    sale->SetCustomerID(Customer);
    sale->SetInvoiceDate(March10);
    const int i = sale->AppendLine(QStringLiteral("N"));
    sale->SetLineQuantity(i, C("1"));
    sale->SetLinePrice(i, C("5000"));
    sale->SetLineSerialNumbers(i, {TARInvoiceSerial{0, QStringLiteral("SN-1"), Currency(1)}});
    ASSERT_TRUE(sale->SaveInvoice()); // posted, not committed

    TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
    list.ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(billID); }),
              FormatEditedByOtherMsg(STR_SERIALNUMBER.Text(), QStringLiteral("SN-1")));
    sale->SaveAndCommit();
    sale.reset();
    EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(billID); }),
              Format(STR_CANNOTDELETESNDETAIL.Text(), {QStringLiteral("SN-1")}));
    other.reset();

    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where APInvoiceID = %1").arg(billID)), 1);
    EXPECT_EQ(Read(StockOfNumberSql("SN-1")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'N'")), C("0"));
}

// The serial numbers of a stored return's line follow what the clerk keeps: a cancelled change
// leaves the numbers stored as they were, and a line given another item drops its numbers, which
// are in stock again, and takes a history row of its own.
TEST_F(ReturnTest, AReturnLinesSerialNumbersFollowItsCancelAndItsItem)
{
    AllowReturnsBeyondInvoices();
    auto bill = Invoice({{"N", "2", "3000"}, {"B", "5", "1000"}});
    bill->SetLineSerialNumbers(0, {QStringLiteral("SN-1"), QStringLiteral("SN-2")});
    bill->SaveAndCommit();
    const int billID = bill->Header().APInvoiceID;
    bill.reset();
    auto dm = Return();
    dm->SetInvoiceID(billID);
    const int line = dm->AddSourceLine(1);
    dm->SetLineQuantity(line, C("1"));
    dm->SetLineSerialNumbers(line, {QStringLiteral("SN-1")});
    dm->SaveAndCommit();
    const int id = dm->Header().APReturnID;
    const int hist = dm->Line(0).ItemHistID;
    dm.reset();
    ASSERT_GT(hist, 0);

    // Another number keyed, then the change cancelled: SN-1 stays gone, SN-2 in stock.
    auto edit = Return(id);
    ASSERT_EQ(edit->Line(0).Serials, QStringList{QStringLiteral("SN-1")});
    edit->SetLineSerialNumbers(0, {QStringLiteral("SN-2")});
    edit->Cancel();
    EXPECT_EQ(edit->Line(0).Serials, QStringList{QStringLiteral("SN-1")});
    edit->SaveAndCommit();
    edit.reset();
    EXPECT_EQ(Read(StockOfNumberSql("SN-1")), C("0"));
    EXPECT_EQ(Read(StockOfNumberSql("SN-2")), C("1"));

    // The line given another item: its number comes back, the new item goes out instead.
    auto change = Return(id);
    change->SetLineItem(0, QStringLiteral("B"));
    EXPECT_TRUE(change->Line(0).Serials.isEmpty());
    change->SetLineQuantity(0, C("1"));
    change->SetLinePrice(0, C("1000"));
    change->SaveAndCommit();
    const int newHist = change->Line(0).ItemHistID;
    change.reset();
    EXPECT_NE(newHist, hist);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHISTORY where ITEMHISTID in (%1, %2)").arg(hist).arg(newHist)), 0);
    EXPECT_EQ(Read(StockOfNumberSql("SN-1")), C("1"));
    EXPECT_EQ(Read(StockOfNumberSql("SN-2")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'N'")), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'B'")), C("4"));
}

// A return number with a single quote in it is refused at the save with the message that names
// the character, and nothing is stored.
TEST_F(ReturnTest, AReturnNumberWithAQuoteIsRefusedNamingTheCharacter)
{
    const int bill = SavedInvoice("A", "10", "3000");
    auto dm = Return();
    dm->SetInvoiceID(bill);
    dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("1"));
    dm->EnteredNo = QStringLiteral("R'1");
    EXPECT_EQ(MessageOf([&] { dm->SaveReturn(); }), Format(SValidateField.Text(), {Str_Number.Text(), QStringLiteral("'")}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APReturn")), Currency());
    dm->EnteredNo = QStringLiteral("R-1");
    dm->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APReturn where INVOICENO = 'R-1'")), 1);
}

// The documents offered to return against are the ones a return can be made against: the
// vendor's bills and its receipts of goods still to be billed, never the invoice a return
// without invoice made for itself; each one offered can be chosen.
TEST_F(ReturnTest, EveryDocumentOfferedCanBeReturnedAgainst)
{
    const int bill = SavedInvoice("A", "10", "3000");
    AllowReturnsBeyondInvoices();
    auto without = Return();
    without->SetWithoutInvoice(true);
    const int i = without->AppendLine(QStringLiteral("A"));
    without->SetLineQuantity(i, C("1"));
    without->SetLinePrice(i, C("3000"));
    without->SaveAndCommit();
    const int made = without->Header().APInvoiceID;
    ASSERT_GT(made, 0);
    without.reset();

    auto dm = Return();
    const auto choices = dm->InvoiceChoices();
    std::vector<int> offered;
    for (const auto& c : choices)
        offered.push_back(c.APInvoiceID);
    EXPECT_NE(std::find(offered.begin(), offered.end(), bill), offered.end());
    EXPECT_EQ(std::find(offered.begin(), offered.end(), made), offered.end());
    for (const int id : offered) {
        SCOPED_TRACE(id);
        EXPECT_EQ(MessageOf([&] { dm->SetInvoiceID(id); }), QStringLiteral("<no error>"));
        dm->SetInvoiceID(0);
    }
}

// A company using departments, with the workstation's warning on: saving a return with a line
// that names no department asks first; no stops the save at the lines with nothing stored, yes
// stores it.
TEST_F(ReturnTest, ALineWithoutADepartmentIsWarnedOfAtTheSave)
{
    const int bill = SavedInvoice("A", "10", "3000");
    testsupport::ScopedDepartmentWarning warning;
    auto dm = Return();
    dm->OnMessageConfirmWithCheckBox = warning.Confirm();
    dm->OnSetFocusComponent = warning.Focus();
    dm->SetInvoiceID(bill);
    dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("1"));
    warning.Answer = 7;
    bool aborted = false;
    try {
        dm->SaveAndCommit();
    } catch (const EAbort&) {
        aborted = true;
    }
    EXPECT_TRUE(aborted);
    EXPECT_EQ(warning.Asked, QStringList{STR_MESSAGEWARNINGDEPTNOTFILLED.Text()});
    EXPECT_EQ(warning.Focused, QStringList{QStringLiteral("DBGrid1")});
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APReturn")), Currency());
    warning.Answer = 6;
    dm->SaveAndCommit();
    EXPECT_EQ(warning.Asked.size(), 2);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APReturn")), C("1"));
}

// A line's unit changed back and forth gives the price of the unit back as it was priced: A
// comes ten to the box, and 3.3333 a box is 0.3333 a piece, but a box again is 3.3333, not
// 3.333. A price typed after that is the one the next change of unit works from.
TEST_F(ReturnTest, AUnitChangedBackAndForthGivesBackThePriceItWasPricedIn)
{
    const int bill = SavedInvoice("A", "10", "3000");
    auto dm = Return();
    dm->SetInvoiceID(bill);
    const int i = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineQuantity(i, C("1"));
    dm->SetLineUnit(i, QStringLiteral("BOX"));
    dm->SetLinePrice(i, C("3.3333"));
    const struct {
        const char* Unit;
        const char* Price;
    } steps[] = {{"PCS", "0.3333"}, {"BOX", "3.3333"}, {"PCS", "0.3333"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Unit);
        dm->SetLineUnit(i, QString::fromLatin1(s.Unit));
        EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C(s.Price));
    }
    dm->SetLinePrice(i, C("0.5"));
    dm->SetLineUnit(i, QStringLiteral("BOX"));
    EXPECT_EQ(dm->Line(i).BrutoUnitPrice, C("5"));
}

// A line taken from a bill's line of a project's job goes back against that project and job.
TEST_F(ReturnTest, ALineFromABillLineOfAJobTakesItsProjectAndJob)
{
    for (const char* s : {"insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT, "
                          "INDENTLEVEL, ITEMVENDOR, PDPACCOUNT) values (71, 'K-71', 'Gedung', 1, 0, 0, 0, 0, 'A', '1301')",
                          "insert into PROJECTJOB (ID, PROJECTID, LINENO, JOBNO, DESCRIPTION, ISTOVENDOR) values "
                          "(11, 71, 1, 'J-1', 'Pondasi', 1)"})
        Exec(QString::fromLatin1(s));
    const int bill = SavedInvoice("A", "10", "3000");
    Exec(QStringLiteral("update APITMDET set PROJECTID = 71, JOBID = 11 where APINVOICEID = %1").arg(bill));
    Commit();
    auto dm = Return();
    dm->SetInvoiceID(bill);
    const int i = dm->AppendLine(QStringLiteral("A"));
    EXPECT_EQ(dm->Line(i).ProjectID, 71);
    EXPECT_EQ(dm->Line(i).JobID, 11);
    dm->SetLineQuantity(i, C("1"));
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select JOBID from APRETDET where APRETURNID = %1").arg(dm->Header().APReturnID)),
              C("11"));
}

// A serial number that came in again after a return sent it back cannot come back twice by
// taking the return's line away either: the save is refused naming the number, and the number
// is in stock once.
TEST_F(ReturnTest, TakingALineAwayNeverPutsASerialNumberInStockTwice)
{
    auto one = Invoice({{"N", "1", "3000"}, {"A", "1", "3000"}});
    one->SetLineSerialNumbers(0, {QStringLiteral("SN-1")});
    one->SaveAndCommit();
    const int bill = one->Header().APInvoiceID;
    one.reset();
    auto dm = Return();
    dm->SetInvoiceID(bill);
    dm->SetLineSerialNumbers(dm->AddSourceLine(1), {QStringLiteral("SN-1")});
    dm->AddSourceLine(2);
    dm->SaveAndCommit();
    const int id = dm->Header().APReturnID;
    dm.reset();
    auto again = Invoice({{"N", "1", "3000"}});
    again->SetLineSerialNumbers(0, {QStringLiteral("SN-1")});
    again->SaveAndCommit();
    again.reset();

    const QString stock = QStringLiteral("select sum(H.QUANTITY * H.SNSIGN) from SNHISTORY H join SERIALNUMBERS S on "
                                         "S.SNID = H.SNID where S.SERIALNUMBER = 'SN-1'");
    auto edited = Return(id);
    edited->DeleteLine(0);
    EXPECT_EQ(MessageOf([&] { edited->SaveAndCommit(); }), Format(STR_CANNOTDELETESNDETAIL.Text(), {QStringLiteral("SN-1")}));
    edited.reset();
    EXPECT_EQ(Read(stock), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APRETDET where APRETURNID = %1").arg(id)), C("2"));
}

// A return without invoice of a currency that names no default payable account takes the first
// payable account of the currency, and the invoice it makes owes to that account.
TEST_F(ReturnTest, AReturnWithoutInvoiceTakesTheFirstPayableAccountWhereNoneIsTheDefault)
{
    SavedInvoice("A", "10", "3000");
    AllowReturnsBeyondInvoices();
    Exec(QStringLiteral("update DEFACCNT set GLACCOUNT = null where NAME like '%Account Payable%'"));
    Commit();
    auto dm = Return();
    dm->SetWithoutInvoice(true);
    EXPECT_EQ(dm->APAccount(), QString(Accounts::Payable));
    dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("1"));
    dm->SetLinePrice(0, C("3000"));
    dm->OnConfirmCreatePI = [](const QString&) { return false; };
    dm->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APINV where APINVOICEID = %1 and APACCOUNT = '%2'")
                       .arg(dm->Header().APInvoiceID)
                       .arg(QString(Accounts::Payable))),
              C("1"));
    EXPECT_EQ(JournalAmount(dm->Header().GLHistID, Accounts::Payable), C("3300"));
}

// A non-inventory line on a contractor's project goes back against the project's own account;
// a project that names none refuses the save with the project account's message.
TEST_F(ReturnTest, ANonInventoryLineOfAContractorProjectGoesBackToTheProjectsAccount)
{
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, INVENTORYGLACCNT, PURCHASERETGLACCNT) "
                        "values ('X', 'Bekisting', 1, 'LS', '%1', '%1')")
             .arg(QString(Accounts::COGS)));
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT, "
                        "INDENTLEVEL, PDPACCOUNT) values (72, 'K-72', 'Jembatan', 1, 0, 0, 0, 0, '%1')")
             .arg(QString(Accounts::GoodsInTransit)));
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED, ISROOT, "
                        "INDENTLEVEL) values (73, 'K-73', 'Jalan', 1, 0, 0, 0, 0)"));
    Commit();
    auto bill = Invoice({{"X", "4", "1000"}});
    bill->SaveAndCommit();
    const int billID = bill->Header().APInvoiceID;
    bill.reset();
    struct Case {
        int Project;
        bool Refused;
    };
    for (const Case c : {Case{73, true}, Case{72, false}}) {
        SCOPED_TRACE(c.Project);
        auto dm = Return();
        dm->SetInvoiceID(billID);
        const int i = dm->AddSourceLine(1);
        dm->SetLineQuantity(i, C("1"));
        dm->SetLineProjectID(i, c.Project);
        if (c.Refused) {
            EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }),
                      Format(DebitMemoText::NO_PROJECT_ACCOUNT.Text(), {STR_ACCOUNT.Text(), STR_PROJ.Text()}));
            dm->Cancel();
            continue;
        }
        dm->SaveAndCommit();
        const int gl = dm->Header().GLHistID;
        EXPECT_EQ(JournalAmount(gl, Accounts::GoodsInTransit), -C("1000"));
        EXPECT_EQ(JournalAmount(gl, Accounts::COGS), Currency());
    }
}
