// The purchase documents against each other: a bill paid and returned in either order, a payment
// changed or deleted after a return, two clerks paying, returning and deleting one bill at once,
// a dollar bill paid at another rate and returned at its own, a bill that used a down payment
// returned whole, a return moved to another bill, a bill changed after it was paid and returned,
// a receipt of goods returned in part, the paid stamp of the bill's window, and random work of
// two clerks. After each, what the bill owes, what it counts as paid and returned, the vendor's
// payable, the stock and its history, and every journal are read back.

#include "ReturnFixture.h"

#include "core/ProjectResourceString.h"
#include "ledger/PeriodEndDM.h"
#include "purchase/APChequesDM.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/APInvoicesForm.h"
#include "ShownWindow.h"
#include "purchase/DebitMemosDM.h"
#include "core/PurchaseText.h"
#include "support/CompanyFixture.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QTableWidget>

#include <random>

using namespace ProjectResourceString;

// Amounts compared as their texts, so that a failure shows them.
#define EXPECT_AMOUNT(actual, expected) EXPECT_EQ(AmountText(actual), AmountText(expected))

namespace purchasetest {

namespace {

QString AmountText(Currency amount) { return amount.ToString(); }
QString AmountText(const char* amount) { return C(amount).ToString(); }

class CrossDocumentTest : public ReturnTest {
protected:
    // The texts of a row of a shown list as the clerk reads them.
    static QStringList ListRow(const TfrmAPInvoices& list, int row)
    {
        QStringList texts;
        for (int c = 0; c < list.DBGrid->columnCount(); ++c)
            texts << (list.DBGrid->item(row, c) ? list.DBGrid->item(row, c)->text() : QString());
        return texts;
    }
    Currency Column(int bill, const char* column)
    {
        return Read(QStringLiteral("select coalesce(%1, 0) from APINV where APINVOICEID = %2")
                        .arg(QLatin1String(column))
                        .arg(bill));
    }
    Currency Owing(int bill) { return Column(bill, "OWING"); }
    // What an account holds in its own currency.
    // A payment of the rupiah vendor paying each bill the amount, committed; its ID.
    int SavedPayment(std::initializer_list<std::pair<int, const char*>> paid, int vendor = Vendor)
    {
        auto pay = Payment(-1, vendor);
        for (const auto& [bill, amount] : paid)
            pay->SetInvoicePayment(bill, C(amount));
        pay->SaveAndCommit();
        return pay->Header().ChequeID;
    }
    void DeleteReturn(int id)
    {
        TdmDebitMemos list(nullptr, Db.get(), nullptr, Clerk);
        list.IsRegisterEvent = false;
        list.FilterByDate = false;
        list.ConnectDatabase();
        list.OnMsgConfirmDelete = [](const QString&) { return true; };
        ASSERT_TRUE(list.DeleteReturn(id));
    }
    // Every journal balances; the stock account holds what the item history says is in stock;
    // the rupiah vendor's payable holds what its bills owe.
    void ExpectBooksWhole()
    {
        EXPECT_TRUE(UnbalancedJournals().empty());
        EXPECT_AMOUNT(Balance(Accounts::Inventory), HistoryValue());
        EXPECT_AMOUNT(-Balance(Accounts::Payable), Read(QStringLiteral("select coalesce(sum(OWING), 0) from APInv where VendorID = 20 and "
                                                     "Posted = 1")));
    }
};

} // namespace

// Ten of A at 3,000 with 10 % tax (33,000) paid in full, then four of them go back (13,200): the
// bill owes the vendor's credit, counts what was paid and what was returned apart, and the
// payable, the tax, the stock and the bank hold the same; the credit pays part of the next bill.
// The other way round the payment pays only what is left after the return.
TEST_F(CrossDocumentTest, ABillPaidThenReturnedAndReturnedThenPaid)
{
    const int paidFirst = SavedInvoice("A", "10", "3000");
    SavedPayment({{paidFirst, "33000"}});
    const int ret = SavedReturn(paidFirst, 1, "4");
    EXPECT_AMOUNT(Owing(paidFirst), "-13200");
    EXPECT_AMOUNT(Column(paidFirst, "PAIDAMOUNT"), "33000");
    EXPECT_AMOUNT(Column(paidFirst, "RETURNAMOUNT"), "13200");
    EXPECT_AMOUNT(Column(paidFirst, "ISOUTSTANDING"), "1");
    EXPECT_AMOUNT(Balance(Accounts::Payable), "13200");
    EXPECT_AMOUNT(Balance(Accounts::VATIn), "1800");
    EXPECT_AMOUNT(Balance(Accounts::Cash), "-33000");
    EXPECT_AMOUNT(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), "6");
    EXPECT_AMOUNT(Balance(Accounts::Inventory), HistoryValue());
    ExpectBooksWhole();

    // The credit is offered to the next payment and settles part of another bill.
    const int next = SavedInvoice("B", "10", "2000"); // 22,000
    {
        auto pay = Payment();
        EXPECT_AMOUNT(pay->GetInvoiceOwing(paidFirst), "-13200");
        EXPECT_FALSE(MessageOf([&] { pay->SetInvoicePayment(paidFirst, C("-13200.0001")); }) == QStringLiteral("<no error>"));
        pay->SetInvoicePayment(paidFirst, C("-13200"));
        pay->SetInvoicePayment(next, C("22000"));
        EXPECT_AMOUNT(pay->Header().ChequeAmount, "8800");
        pay->SaveAndCommit();
    }
    EXPECT_AMOUNT(Owing(paidFirst), "0");
    EXPECT_AMOUNT(Owing(next), "0");
    EXPECT_AMOUNT(Balance(Accounts::Payable), "0");
    EXPECT_AMOUNT(Balance(Accounts::Cash), "-41800");
    ExpectBooksWhole();

    // Returned first, the payment pays what is left.
    const int returnedFirst = SavedInvoice("A", "10", "3000");
    SavedReturn(returnedFirst, 1, "4");
    EXPECT_AMOUNT(Owing(returnedFirst), "19800");
    EXPECT_AMOUNT(Column(returnedFirst, "RETURNAMOUNT"), "13200");
    {
        auto pay = Payment();
        pay->TogglePayment(returnedFirst);
        EXPECT_AMOUNT(pay->Header().ChequeAmount, "19800");
        EXPECT_EQ(MessageOf([&] { pay->SetInvoicePayment(returnedFirst, C("19800.0001")); }),
                  MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
        pay->SaveAndCommit();
    }
    EXPECT_AMOUNT(Owing(returnedFirst), "0");
    EXPECT_AMOUNT(Column(returnedFirst, "PAIDAMOUNT"), "19800");
    EXPECT_AMOUNT(Column(returnedFirst, "ISOUTSTANDING"), "0");
    ExpectBooksWhole();

    // The first return deleted: the first bill owes what its return had taken off again.
    DeleteReturn(ret);
    EXPECT_AMOUNT(Owing(paidFirst), "13200");
    EXPECT_AMOUNT(Column(paidFirst, "RETURNAMOUNT"), "0");
    EXPECT_AMOUNT(Balance(Accounts::Inventory), HistoryValue());
    ExpectBooksWhole();
}

// A payment of the whole bill changed after a return: it may pay no more than the bill owes now,
// counting what it paid itself, and paying exactly that leaves nothing owed; deleted, the bill
// owes its amount less the return. A return deleted after the payment restores the owing
// exactly.
TEST_F(CrossDocumentTest, APaymentChangedOrDeletedAfterAReturnLeavesTheOwingExact)
{
    const int bill = SavedInvoice("A", "10", "3000");
    const int cheque = SavedPayment({{bill, "33000"}});
    SavedReturn(bill, 1, "4");
    {
        auto pay = Payment(cheque);
        EXPECT_AMOUNT(pay->GetInvoiceOwing(bill), "19800");
        EXPECT_EQ(MessageOf([&] { pay->SetInvoicePayment(bill, C("19800.0001")); }), MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
        pay->SetInvoicePayment(bill, C("19800"));
        pay->SaveAndCommit();
    }
    EXPECT_AMOUNT(Owing(bill), "0");
    EXPECT_AMOUNT(Column(bill, "PAIDAMOUNT"), "19800");
    EXPECT_AMOUNT(Balance(Accounts::Cash), "-19800");
    ExpectBooksWhole();
    {
        auto pay = Payment(cheque);
        pay->DeleteCheque();
    }
    EXPECT_AMOUNT(Owing(bill), "19800");
    EXPECT_AMOUNT(Column(bill, "PAIDAMOUNT"), "0");
    EXPECT_AMOUNT(Balance(Accounts::Cash), "0");
    ExpectBooksWhole();

    // A partly paid bill returned, the return deleted: back to what the payment left; the
    // payment deleted from the list of payments, back to the bill less nothing.
    const int second = SavedInvoice("B", "10", "1000"); // 11,000
    const int part = SavedPayment({{second, "5000"}});
    const int ret = SavedReturn(second, 1, "2");       // 2,200
    EXPECT_AMOUNT(Owing(second), "3800");
    DeleteReturn(ret);
    EXPECT_AMOUNT(Owing(second), "6000");
    EXPECT_AMOUNT(Column(second, "PAIDAMOUNT"), "5000");
    SavedReturn(second, 1, "3");                        // 3,300
    const int journal = Rows(QStringLiteral("select GLHISTID from APCHEQ where CHEQUEID = %1").arg(part));
    ASSERT_GT(journal, 0);
    {
        TdmAPCheques list(nullptr, Db.get(), Clerk, nullptr);
        list.IsRegisterEvent = false;
        list.UsePaymentDate = false;
        list.ConnectDatabase();
        EXPECT_TRUE(list.DeleteCheque(part));
    }
    // The journal's deletion marker names what was deleted (the audit's deletion row).
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from AUDIT where GLHISTID = %1 and STATUS = 3 and "
                                  "TRANSDESCRIPTION = 'Delete Purchase Payment'").arg(journal)), 1);
    EXPECT_AMOUNT(Owing(second), "7700");
    EXPECT_AMOUNT(Column(second, "PAIDAMOUNT"), "0");
    EXPECT_AMOUNT(Column(second, "RETURNAMOUNT"), "3300");
    EXPECT_AMOUNT(Balance(Accounts::Inventory), HistoryValue());
    ExpectBooksWhole();
}

// Each listed payment carries its journal, period, posting and rate as stored, and the vendor's
// telephone.
TEST_F(CrossDocumentTest, TheListCarriesThePaymentsJournalFacts)
{
    const int bill = SavedInvoice("A", "1", "1000");
    const int cheque = SavedPayment({{bill, "500"}});
    Exec(QStringLiteral("update PERSONDATA set PHONE = '021-555 0101' where ID = %1").arg(Vendor));
    Exec(QStringLiteral("update APCHEQ set IMPORTEDTRANSACTIONID = 77 where CHEQUEID = %1").arg(cheque));
    Commit();
    TdmAPCheques list(nullptr, Db.get(), Clerk, nullptr);
    list.IsRegisterEvent = false;
    list.UsePaymentDate = false;
    list.ConnectDatabase();
    ASSERT_EQ(list.Rows().size(), 1u);
    const TdmAPCheques::Row& r = list.Rows()[0];
    const QString one = QStringLiteral("select %2 from APCHEQ where CHEQUEID = %1").arg(cheque);
    EXPECT_EQ(r.Phone, QStringLiteral("021-555 0101"));
    EXPECT_EQ(r.GLHistID, Rows(one.arg(QStringLiteral("GLHISTID"))));
    EXPECT_GT(r.GLHistID, 0);
    EXPECT_EQ(r.GLYear, Rows(one.arg(QStringLiteral("GLYEAR"))));
    EXPECT_EQ(r.GLPeriod, Rows(one.arg(QStringLiteral("GLPERIOD"))));
    EXPECT_EQ(r.Posted, Rows(one.arg(QStringLiteral("coalesce(POSTED, 0)"))) == 1);
    EXPECT_EQ(r.Rate, Read(one.arg(QStringLiteral("RATE"))));
    EXPECT_EQ(r.ImportedTransactionID, 77);
}

// The list of payments refuses to delete a payment dated outside the fiscal periods, naming
// its date, and leaves it whole.
TEST_F(CrossDocumentTest, TheListKeepsAPaymentDatedBeforeTheFiscalYear)
{
    const int bill = SavedInvoice("A", "1", "1000");
    const int cheque = SavedPayment({{bill, "500"}});
    const int year = Rows(QStringLiteral("select extract(year from CHEQUEDATE) from APCHEQ where CHEQUEID = %1").arg(cheque));
    Exec(QStringLiteral("update COMPANY set FISCALYEAR = %1").arg(year + 1));
    Commit();
    TdmAPCheques list(nullptr, Db.get(), Clerk, nullptr);
    list.IsRegisterEvent = false;
    list.UsePaymentDate = false;
    list.ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { list.DeleteCheque(cheque); }), Format(MSG_ERROR_DATA_RANGE_2.Text(), {STR_DATE.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where CHEQUEID = %1").arg(cheque)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINVCHQ where CHEQUEID = %1").arg(cheque)), 1);
}

// The paid and returned figures the bill's footer and the list read: payments apart from their
// discounts and withholding, returns with their tax.
TEST_F(CrossDocumentTest, TheBillCountsPaymentsDiscountsAndReturnsApart)
{
    const int bill = SavedInvoice("A", "10", "3000"); // 33,000
    {
        auto pay = Payment();
        pay->SetInvoiceDiscounts(bill, {{QString(Accounts::OfficeExpense), C("500"), 0, 0}});
        pay->SetInvoicePayment(bill, C("10000"));
        pay->SaveAndCommit();
    }
    SavedReturn(bill, 1, "2"); // 6,600
    EXPECT_AMOUNT(Column(bill, "PAIDAMOUNT"), "10000");
    EXPECT_AMOUNT(Column(bill, "DISCPAYMENT"), "500");
    EXPECT_AMOUNT(Column(bill, "RETURNAMOUNT"), "6600");
    EXPECT_AMOUNT(Owing(bill), "15900");
    ExpectBooksWhole();
    // The list shows them in their columns.
    auto list = Shown(std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), Clerk, true));
    list->chkDate->setChecked(false);
    list->cbOutstand->setChecked(false);
    ASSERT_EQ(list->Rows().size(), 1u);
    EXPECT_EQ(list->DBGrid->columnCount(), int(TfrmAPInvoices::ColCount));
    const QStringList shown = ListRow(*list, 0);
    EXPECT_EQ(shown.mid(TfrmAPInvoices::ColAmount, 6),
              (QStringList{"33,000", "10,000", "6,600", "500", "15,900", "0"}))
        << shown.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(list->DBGrid->horizontalHeaderItem(TfrmAPInvoices::ColReturned)->text(), QStringLiteral("Retur"));
}

// Two clerks on one bill, the first one's work posted and not committed: the second is told the
// bill is being edited and stores nothing, whichever of paying and returning comes first; once
// the first commits, the second's work counts what the first did.
TEST_F(CrossDocumentTest, TwoClerksPayingAndReturningOneBillAtOnce)
{
    auto other = testsupport::OpenCompany(Company.Path());
    const QString held = MSG_PI_INVOICE_BEING_EDITED.Text().section(QStringLiteral("%s"), 0, 0);

    // Paid in full in one attachment while the other returns goods against it.
    const int paidFirst = SavedInvoice("A", "10", "3000");
    auto pay = Payment();
    pay->TogglePayment(paidFirst);
    pay->SaveCheque();
    {
        auto ret = Return(-1, Vendor, other.get());
        EXPECT_TRUE(MessageOf([&] { ret->SetInvoiceID(paidFirst); }).startsWith(held));
        ret->Cancel();
    }
    pay->SaveAndCommit();
    pay.reset();
    {
        auto ret = Return(-1, Vendor, other.get());
        ret->SetInvoiceID(paidFirst);
        ret->SetLineQuantity(ret->AddSourceLine(1), C("4"));
        ret->SaveAndCommit();
    }
    EXPECT_AMOUNT(Owing(paidFirst), "-13200");
    EXPECT_AMOUNT(Column(paidFirst, "PAIDAMOUNT"), "33000");

    // Returned in one attachment while the other pays it.
    const int returnedFirst = SavedInvoice("A", "10", "3000");
    auto ret = Return(-1, Vendor, other.get());
    ret->SetInvoiceID(returnedFirst);
    ret->SetLineQuantity(ret->AddSourceLine(1), C("4"));
    ret->SaveReturn();
    {
        auto second = Payment();
        EXPECT_TRUE(MessageOf([&] { second->TogglePayment(returnedFirst); }).startsWith(held));
        EXPECT_TRUE(second->Allocations().empty());
    }
    ret->SaveAndCommit();
    ret.reset();
    {
        auto second = Payment();
        second->TogglePayment(returnedFirst);
        EXPECT_AMOUNT(second->Header().ChequeAmount, "19800");
        second->SaveAndCommit();
    }
    EXPECT_AMOUNT(Owing(returnedFirst), "0");
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), 2);
    ExpectBooksWhole();
}

// A bill deleted in one attachment while the other pays it or returns goods against it: whoever
// holds the bill first wins, the other is refused and stores nothing; a committed payment or
// return keeps the bill.
TEST_F(CrossDocumentTest, ABillIsNeverDeletedUnderAPaymentOrAReturn)
{
    auto other = testsupport::OpenCompany(Company.Path());
    auto deleteIn = [&](TIBDatabase* db, int bill) {
        TdmAPInvoices list(nullptr, false, Clerk, nullptr, db);
        list.ConnectDatabase();
        return MessageOf([&] { list.DeleteInvoice(bill); });
    };

    // The payment first, posted and not committed; then committed.
    const int paid = SavedInvoice("A", "10", "3000");
    auto pay = Payment();
    pay->TogglePayment(paid);
    pay->SaveCheque();
    EXPECT_NE(deleteIn(other.get(), paid), QStringLiteral("<no error>"));
    pay->SaveAndCommit();
    pay.reset();
    EXPECT_NE(deleteIn(other.get(), paid), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(paid)), 1);

    // The return first, posted and not committed; then committed.
    const int returned = SavedInvoice("A", "10", "3000");
    auto ret = Return();
    ret->SetInvoiceID(returned);
    ret->SetLineQuantity(ret->AddSourceLine(1), C("4"));
    ret->SaveReturn();
    EXPECT_NE(deleteIn(other.get(), returned), QStringLiteral("<no error>"));
    ret->SaveAndCommit();
    ret.reset();
    EXPECT_NE(deleteIn(other.get(), returned), QStringLiteral("<no error>"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(returned)), 1);

    // The deletion first, not committed: neither a payment nor a return takes the bill; once it
    // is committed the bill is gone for both.
    const int deleted = SavedInvoice("A", "10", "3000");
    {
        testsupport::CompanySession session(*other);
        TdmAPInvoices list(nullptr, false, Clerk, &session.T, other.get());
        list.ConnectDatabase();
        list.DeleteInvoice(deleted);
        auto late = Payment();
        EXPECT_NE(MessageOf([&] { late->TogglePayment(deleted); }), QStringLiteral("<no error>"));
        EXPECT_TRUE(late->Allocations().empty());
        late.reset();
        auto lateReturn = Return();
        EXPECT_NE(MessageOf([&] { lateReturn->SetInvoiceID(deleted); }), QStringLiteral("<no error>"));
        lateReturn.reset();
        session.T.Commit();
    }
    {
        auto late = Payment();
        EXPECT_NE(MessageOf([&] { late->TogglePayment(deleted); }), QStringLiteral("<no error>"));
        auto lateReturn = Return();
        EXPECT_NE(MessageOf([&] { lateReturn->SetInvoiceID(deleted); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(deleted)), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINVCHQ")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN")), 1);
    ExpectBooksWhole();
}

// A dollar bill of 100 dollars at 14,000 with 10 dollars of tax owed in rupiah (140,000) on the
// rupiah payable, paid at 15,000 and its tax paid apart, then four tenths of it returned at the
// bill's own rate: the return takes 40 dollars (560,000) off the dollar payable and 56,000 of tax
// off the rupiah one, the bill owes the vendor's credit in both parts, on the payables where the
// bill owed them, and the rate difference realized is the payment's alone. The dollar credit then
// pays part of a bill of 50 dollars at 15,000 in a payment at 16,000: each bill's part leaves the
// payable at its own rate, the difference is realized, and the dollar payable holds nothing while
// the rupiah one holds the tax credit, to the rupiah. The dollar payable never holds rupiah.
TEST_F(CrossDocumentTest, ADollarBillPaidAtAnotherRateAndReturnedAtItsOwn)
{
    auto first = Invoice({{"B", "10", "10"}}, DollarVendor);
    first->SetRate(C("14000"));
    first->SetFiscalRate(C("14000"));
    first->SetTaxes(1, 0);
    first->SetInvoiceIsTaxable(true);
    first->SaveAndCommit();
    const int bill = first->Header().APInvoiceID;
    first.reset();
    EXPECT_AMOUNT(Owing(bill), "100");
    EXPECT_AMOUNT(Column(bill, "OWINGDC"), "140000");
    EXPECT_AMOUNT(Balance(Accounts::DollarPayable), "-1400000");
    EXPECT_AMOUNT(Balance(Accounts::DollarPayable, true), "-100");
    EXPECT_AMOUNT(Balance(Accounts::Payable), "-140000");
    {
        auto pay = Payment(-1, DollarVendor);
        pay->SetRate(C("15000"));
        pay->TogglePayment(bill);
        pay->SaveAndCommit();
        auto fiscal = Payment(-1, DollarVendor);
        fiscal->SetFiscalPayment(true);
        fiscal->SetBankAccount(QString(Accounts::Cash));
        fiscal->TogglePayment(bill);
        EXPECT_AMOUNT(fiscal->Header().ChequeAmount, "140000");
        fiscal->SaveAndCommit();
    }
    EXPECT_AMOUNT(Owing(bill), "0");
    EXPECT_AMOUNT(Column(bill, "OWINGDC"), "0");
    EXPECT_AMOUNT(Column(bill, "PAIDAMOUNT"), "100");
    EXPECT_AMOUNT(Column(bill, "TAXPAIDAMOUNT"), "140000");
    EXPECT_AMOUNT(Balance(Accounts::DollarPayable), "0");
    EXPECT_AMOUNT(Balance(Accounts::DollarPayable, true), "0");
    EXPECT_AMOUNT(Balance(Accounts::Payable), "0");
    EXPECT_AMOUNT(Balance(Accounts::RealizedGainLoss), "100000");

    auto ret = Return(-1, DollarVendor);
    ret->SetInvoiceID(bill);
    EXPECT_AMOUNT(ret->Rate(), "14000");
    ret->SetLineQuantity(ret->AddSourceLine(1), C("4"));
    EXPECT_AMOUNT(ret->Header().InvoiceAmount, "40");
    ret->SaveAndCommit();
    const int gl = ret->Header().GLHistID;
    ret.reset();
    EXPECT_AMOUNT(JournalAmount(gl, Accounts::Inventory), "-560000");
    EXPECT_AMOUNT(JournalAmount(gl, Accounts::VATIn), "-56000");
    EXPECT_AMOUNT(JournalAmount(gl, Accounts::DollarPayable), "560000");
    EXPECT_AMOUNT(JournalAmount(gl, Accounts::DollarPayable, true), "40");
    EXPECT_AMOUNT(JournalAmount(gl, Accounts::Payable), "56000");
    EXPECT_AMOUNT(JournalAmount(gl, Accounts::RealizedGainLoss), "0");
    EXPECT_AMOUNT(Owing(bill), "-40");
    EXPECT_AMOUNT(Column(bill, "OWINGDC"), "-56000");
    EXPECT_AMOUNT(Column(bill, "RETURNAMOUNT"), "40");
    EXPECT_AMOUNT(Column(bill, "TAXRETURNAMOUNT"), "56000");
    {
        // The dollar bill's row shows each figure with its tax part in rupiah.
        auto list = Shown(std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), Clerk, true));
        list->chkDate->setChecked(false);
        list->cbOutstand->setChecked(false);
        ASSERT_EQ(list->Rows().size(), 1u);
        const QStringList shown = ListRow(*list, 0);
        EXPECT_EQ(shown.mid(TfrmAPInvoices::ColPaid, 5),
                  (QStringList{"100+140,000", "40+56,000", "0+0", "-40+-56,000", "0+0"}))
            << shown.join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_AMOUNT(Balance(Accounts::DollarPayable), "560000");
    EXPECT_AMOUNT(Balance(Accounts::DollarPayable, true), "40");
    EXPECT_AMOUNT(Balance(Accounts::Payable), "56000");
    EXPECT_AMOUNT(Balance(Accounts::RealizedGainLoss), "100000");
    EXPECT_AMOUNT(Balance(Accounts::Inventory), HistoryValue());

    auto second = Invoice({{"B", "5", "10"}}, DollarVendor);
    second->SetRate(C("15000"));
    second->SetFiscalRate(C("15000"));
    second->SetTaxes(0, 0);
    second->SaveAndCommit();
    const int next = second->Header().APInvoiceID;
    second.reset();
    {
        auto pay = Payment(-1, DollarVendor);
        pay->SetRate(C("16000"));
        pay->SetInvoicePayment(bill, C("-40"));
        pay->SetInvoicePayment(next, C("50"));
        EXPECT_AMOUNT(pay->Header().ChequeAmount, "10");
        pay->SaveAndCommit();
        const int paid = pay->Header().GLHistID;
        EXPECT_AMOUNT(JournalAmount(paid, Accounts::DollarPayable), "190000");
        EXPECT_AMOUNT(JournalAmount(paid, Accounts::DollarPayable, true), "10");
        EXPECT_AMOUNT(JournalAmount(paid, Accounts::DollarBank), "-160000");
        EXPECT_AMOUNT(JournalAmount(paid, Accounts::RealizedGainLoss), "-30000");
    }
    EXPECT_AMOUNT(Owing(bill), "0");
    EXPECT_AMOUNT(Owing(next), "0");
    EXPECT_AMOUNT(Column(bill, "OWINGDC"), "-56000");
    EXPECT_AMOUNT(Balance(Accounts::DollarPayable), "0");
    EXPECT_AMOUNT(Balance(Accounts::DollarPayable, true), "0");
    EXPECT_AMOUNT(Balance(Accounts::Payable), "56000");
    EXPECT_AMOUNT(Balance(Accounts::RealizedGainLoss), "70000");
    EXPECT_AMOUNT(Balance(Accounts::DollarBank), "-1660000");
    EXPECT_AMOUNT(Balance(Accounts::Inventory), HistoryValue());

    // The tax credit pays part of the tax of a third bill (75,000) in a payment of the tax part.
    auto third = Invoice({{"B", "5", "10"}}, DollarVendor);
    third->SetRate(C("15000"));
    third->SetFiscalRate(C("15000"));
    third->SetTaxes(1, 0);
    third->SetInvoiceIsTaxable(true);
    third->SaveAndCommit();
    const int last = third->Header().APInvoiceID;
    third.reset();
    EXPECT_AMOUNT(Column(last, "OWINGDC"), "75000");
    {
        auto fiscal = Payment(-1, DollarVendor);
        fiscal->SetFiscalPayment(true);
        fiscal->SetBankAccount(QString(Accounts::Cash));
        fiscal->SetInvoicePayment(bill, C("-56000"));
        fiscal->SetInvoicePayment(last, C("75000"));
        EXPECT_AMOUNT(fiscal->Header().ChequeAmount, "19000");
        fiscal->SaveAndCommit();
        EXPECT_AMOUNT(JournalAmount(fiscal->Header().GLHistID, Accounts::Payable), "19000");
        EXPECT_AMOUNT(JournalAmount(fiscal->Header().GLHistID, Accounts::DollarPayable), "0");
        auto pay = Payment(-1, DollarVendor);
        pay->SetRate(C("15000"));
        pay->TogglePayment(last);
        pay->SaveAndCommit();
    }
    EXPECT_AMOUNT(Column(bill, "OWINGDC"), "0");
    EXPECT_AMOUNT(Column(last, "OWINGDC"), "0");
    EXPECT_AMOUNT(Owing(last), "0");
    EXPECT_AMOUNT(Column(bill, "TAXPAIDAMOUNT"), "84000");
    EXPECT_AMOUNT(Balance(Accounts::DollarPayable), "0");
    EXPECT_AMOUNT(Balance(Accounts::DollarPayable, true), "0");
    EXPECT_AMOUNT(Balance(Accounts::Payable), "0");
    EXPECT_AMOUNT(Balance(Accounts::VATIn), "159000");
    EXPECT_AMOUNT(Balance(Accounts::RealizedGainLoss), "70000");
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A dollar bill's tax lives on the rupiah payable through every document that touches it: the
// bill (and a change of its fiscal rate), the payment of its tax part, the payment of the rest, a
// return and a change of it; each deleted in turn gives the books back exactly what they held
// before it, and the dollar payable never holds a rupiah, so that a revaluation of it at the
// month's rate revalues dollars only.
TEST_F(CrossDocumentTest, ADollarBillsTaxStaysOnTheRupiahPayableThroughEveryChange)
{
    struct Books {
        const char* dollarBase;
        const char* dollarPrime;
        const char* rupiah;
        const char* owing;
        const char* owingDC;
    };
    int bill = 0;
    auto expectBooks = [&](const Books& b, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_AMOUNT(Balance(Accounts::DollarPayable), b.dollarBase);
        EXPECT_AMOUNT(Balance(Accounts::DollarPayable, true), b.dollarPrime);
        EXPECT_AMOUNT(Balance(Accounts::Payable), b.rupiah);
        EXPECT_AMOUNT(Balance(Accounts::Payable, true), b.rupiah);
        if (bill > 0) {
            EXPECT_AMOUNT(Owing(bill), b.owing);
            EXPECT_AMOUNT(Column(bill, "OWINGDC"), b.owingDC);
        }
        EXPECT_AMOUNT(Balance(Accounts::Inventory), HistoryValue());
        EXPECT_TRUE(UnbalancedJournals().empty());
    };
    {
        auto dm = Invoice({{"B", "10", "10"}}, DollarVendor);
        dm->SetRate(C("14000"));
        dm->SetFiscalRate(C("14000"));
        dm->SetTaxes(1, 0);
        dm->SetInvoiceIsTaxable(true);
        dm->SaveAndCommit();
        bill = dm->Header().APInvoiceID;
        EXPECT_AMOUNT(JournalAmount(dm->Header().GLHistID, Accounts::Payable), "-140000");
        EXPECT_AMOUNT(JournalAmount(dm->Header().GLHistID, Accounts::VATIn), "140000");
    }
    const Books billed{"-1400000", "-100", "-140000", "100", "140000"};
    expectBooks(billed, "billed");
    {
        auto dm = Module(bill, false, DollarVendor);
        dm->SetFiscalRate(C("15000"));
        dm->SaveAndCommit();
        expectBooks({"-1400000", "-100", "-150000", "100", "150000"}, "at another fiscal rate");
        dm->SetFiscalRate(C("14000"));
        dm->SaveAndCommit();
    }
    expectBooks(billed, "back at its own fiscal rate");

    int fiscalID = 0, payID = 0;
    {
        auto fiscal = Payment(-1, DollarVendor);
        fiscal->SetFiscalPayment(true);
        fiscal->SetBankAccount(QString(Accounts::Cash));
        fiscal->TogglePayment(bill);
        fiscal->SaveAndCommit();
        fiscalID = fiscal->Header().ChequeID;
    }
    const Books taxPaid{"-1400000", "-100", "0", "100", "0"};
    expectBooks(taxPaid, "its tax paid");
    {
        auto pay = Payment(-1, DollarVendor);
        pay->SetRate(C("15000"));
        pay->TogglePayment(bill);
        pay->SaveAndCommit();
        payID = pay->Header().ChequeID;
    }
    const Books paid{"0", "0", "0", "0", "0"};
    expectBooks(paid, "paid");
    EXPECT_AMOUNT(Balance(Accounts::RealizedGainLoss), "100000");

    int returnID = 0;
    {
        auto ret = Return(-1, DollarVendor);
        ret->SetInvoiceID(bill);
        ret->SetLineQuantity(ret->AddSourceLine(1), C("4"));
        ret->SaveAndCommit();
        returnID = ret->Header().APReturnID;
    }
    expectBooks({"560000", "40", "56000", "-40", "-56000"}, "four returned");
    {
        auto ret = Return(returnID, DollarVendor);
        ASSERT_EQ(ret->LineCount(), 1);
        ret->SetLineQuantity(0, C("5"));
        ret->SaveAndCommit();
    }
    expectBooks({"700000", "50", "70000", "-50", "-70000"}, "five returned");
    EXPECT_AMOUNT(Balance(Accounts::RealizedGainLoss), "100000");

    DeleteReturn(returnID);
    expectBooks(paid, "the return deleted");
    {
        auto fiscal = Payment(fiscalID, DollarVendor);
        fiscal->DeleteCheque();
    }
    expectBooks({"0", "0", "-140000", "0", "140000"}, "the tax payment deleted");
    EXPECT_AMOUNT(Balance(Accounts::Cash), "0");
    {
        auto pay = Payment(payID, DollarVendor);
        pay->DeleteCheque();
    }
    expectBooks(billed, "the payment deleted");
    EXPECT_AMOUNT(Balance(Accounts::RealizedGainLoss), "0");
    {
        TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
        list.ConnectDatabase();
        list.DeleteInvoice(bill);
    }
    bill = 0;
    expectBooks({"0", "0", "0", "0", "0"}, "the bill deleted");
    EXPECT_AMOUNT(Balance(Accounts::VATIn), "0");
}

// The month's end revalues the dollar payable of a taxed dollar bill of 100 dollars at 14,000 at
// the month's rate of 15,000: 100 dollars, nothing of the 140,000 of tax, which the rupiah payable
// keeps as it is.
TEST_F(CrossDocumentTest, TheMonthsRevaluationOfTheDollarPayableLeavesTheTaxAlone)
{
    auto dm = Invoice({{"B", "10", "10"}}, DollarVendor);
    dm->SetRate(C("14000"));
    dm->SetFiscalRate(C("14000"));
    dm->SetTaxes(1, 0);
    dm->SetInvoiceIsTaxable(true);
    dm->SetInvoiceDate(EncodeDate(2026, 12, 5));
    dm->SaveAndCommit();
    dm.reset();
    ExecCommit(QStringLiteral("update USERS set JVC = 1, JVE = 1, JVD = 1 where USERID = %1").arg(Clerk));
    // The books start before the month closed (a company without a start date starts today).
    ExecCommit(QStringLiteral("update COMPANY set STARTDATE = '2026-01-01'"));
    {
        TdmPeriodEnd pe(nullptr, nullptr, Clerk, Db.get());
        pe.AttachDatabase();
        pe.SetRatePeriod(12, 2026);
        ASSERT_TRUE(pe.tblCurrency.Locate(QStringLiteral("CURRENCYID"), Variant(Dollar)));
        pe.tblCurrency.Edit();
        pe.tblCurrency.FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsCurrency(C("15000"));
        pe.tblCurrency.Post();
        pe.OnMsgContinuePE = [](QObject*, const QString&, bool& go) { go = true; };
        ASSERT_EQ(MessageOf([&] { pe.ProcessPeriodEnd(nullptr, nullptr, EncodeDate(2026, 12, 31)); }),
                  QStringLiteral("<no error>"));
    }
    EXPECT_AMOUNT(Read(QStringLiteral("select coalesce(sum(d.BASEAMOUNT), 0) from JV j inner join GLHIST d on "
                                      "d.GLHISTID = j.GLHISTID where j.SOURCE = 'PE' and j.TRANSTYPE = 'UGL' and "
                                      "d.GLACCOUNT = '2102'")),
                  "-100000");
    EXPECT_AMOUNT(Balance(Accounts::DollarPayable), "-1500000");
    EXPECT_AMOUNT(Balance(Accounts::DollarPayable, true), "-100");
    EXPECT_AMOUNT(Balance(Accounts::Payable), "-140000");
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// An order of 10 A at 1,000 with 10 % tax (11,000) paid down by half (5,500 with its tax) and
// billed whole, the bill using the down payment: the bill owes 5,500. All its goods go back
// (11,000): the bill owes the vendor the down payment, the return keeps the bill, and taking the
// down payment off the returned bill frees it for the order again and leaves the bill owing
// nothing; the return and the bill deleted, the order has its down payment unused and the books
// hold only the down payment.
TEST_F(CrossDocumentTest, ABillThatUsedADownPaymentReturnedWhole)
{
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, VENDORISTAXABLE, TAX1ID, TAX1CODE, "
                        "TAX1RATE, TAX1AMOUNT, DPACCOUNT, DP, DPUSED, CLOSED, PROCEED) values (1, 'PO-1', '2026-03-01', 20, "
                        "1, 11000, 1, 1, 'P', 10, 1000, '1501', 0, 0, 0, 0)"));
    Exec(QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, UNITPRICE, "
                        "TAXCODES, QTYRECV, CLOSED) values (1, 0, 'A', 10, 'PCS', 1, 1000, 1000, 'P', 0, 0)"));
    Commit();
    auto dp = Module();
    dp->PrepareDownPaymentFromPO(1);
    dp->SetLinePrice(0, C("5500"));
    dp->SaveAndCommit();
    const int dpID = dp->Header().APInvoiceID;
    dp.reset();
    SavedPayment({{dpID, "5500"}});
    auto final = Module();
    final->GetFromPOs({QStringLiteral("PO-1")});
    ASSERT_EQ(final->DownPayments().size(), 1u);
    final->SaveAndCommit();
    const int bill = final->Header().APInvoiceID;
    final.reset();
    EXPECT_AMOUNT(Owing(bill), "5500");
    const QString dpUsed = QStringLiteral("select DPUSED from PO where POID = 1");
    EXPECT_AMOUNT(Read(dpUsed), "5500");

    const int ret = SavedReturn(bill, 1, "10");
    EXPECT_AMOUNT(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), "0");
    EXPECT_AMOUNT(Owing(bill), "-5500");
    EXPECT_AMOUNT(Column(bill, "RETURNAMOUNT"), "11000");
    EXPECT_AMOUNT(Balance(Accounts::Inventory), "0");
    EXPECT_AMOUNT(Balance(Accounts::PurchaseAdvance), "0");
    EXPECT_AMOUNT(Balance(Accounts::VATIn), "0");
    EXPECT_AMOUNT(Balance(Accounts::Cash), "-5500");
    ExpectBooksWhole();
    {
        TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
        list.ConnectDatabase();
        EXPECT_NE(MessageOf([&] { list.DeleteInvoice(bill); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(bill)), 1);

    // The down payment taken off the returned bill: the advance is back on its account with its
    // tax claimed by the down-payment invoice, the bill claims its own tax whole.
    {
        auto changed = Module(bill);
        changed->DeleteDownPaymentRow(0);
        changed->SaveAndCommit();
    }
    EXPECT_AMOUNT(Owing(bill), "0");
    EXPECT_AMOUNT(Read(dpUsed), "0");
    EXPECT_AMOUNT(Balance(Accounts::PurchaseAdvance), "5000");
    EXPECT_AMOUNT(Balance(Accounts::VATIn), "500");
    EXPECT_AMOUNT(Balance(Accounts::Inventory), HistoryValue());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN where APINVOICEID = %1").arg(bill)), 1);
    ExpectBooksWhole();

    // The return deleted, the goods are back in stock and the bill owes them again; the bill
    // deleted, only the paid down payment is left.
    DeleteReturn(ret);
    EXPECT_AMOUNT(Owing(bill), "11000");
    EXPECT_AMOUNT(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), "10");
    ExpectBooksWhole();
    {
        TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
        list.ConnectDatabase();
        list.DeleteInvoice(bill);
    }
    EXPECT_AMOUNT(Read(dpUsed), "0");
    EXPECT_AMOUNT(Read(QStringLiteral("select DP from PO where POID = 1")), "5500");
    EXPECT_AMOUNT(Balance(Accounts::PurchaseAdvance), "5000");
    EXPECT_AMOUNT(Balance(Accounts::Inventory), "0");
    EXPECT_AMOUNT(Balance(Accounts::Payable), "0");
    EXPECT_AMOUNT(Owing(dpID), "0");
    ExpectBooksWhole();
}

// A return moved from one bill to another: both bills owe exactly what their payments and returns
// leave. A bill changed after it was paid and partly returned owes what it grew by, its return
// saved again as it was.
TEST_F(CrossDocumentTest, AReturnMovedToAnotherBillAndABillChangedAfterItsReturn)
{
    const int first = SavedInvoice("A", "10", "3000");  // 33,000
    const int second = SavedInvoice("A", "5", "3000");  // 16,500
    SavedPayment({{first, "33000"}});
    const int ret = SavedReturn(first, 1, "4");         // 13,200
    EXPECT_AMOUNT(Owing(first), "-13200");
    {
        auto moved = Return(ret);
        moved->DeleteLine(0);
        moved->SetInvoiceID(second);
        moved->SetLineQuantity(moved->AddSourceLine(1), C("2"));
        moved->SaveAndCommit();
    }
    EXPECT_AMOUNT(Owing(first), "0");
    EXPECT_AMOUNT(Column(first, "RETURNAMOUNT"), "0");
    EXPECT_AMOUNT(Owing(second), "9900");
    EXPECT_AMOUNT(Column(second, "RETURNAMOUNT"), "6600");
    EXPECT_AMOUNT(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), "13");
    ExpectBooksWhole();

    // The second bill, paid in part and returned, takes a new line.
    SavedPayment({{second, "5000"}});
    {
        auto changed = Module(second);
        const int line = changed->AppendLine(QStringLiteral("B"));
        changed->SetLineQuantity(line, C("1"));
        changed->SetLinePrice(line, C("1000"));
        changed->SaveAndCommit();
    }
    EXPECT_AMOUNT(Owing(second), "6000");
    EXPECT_AMOUNT(Column(second, "PAIDAMOUNT"), "5000");
    EXPECT_AMOUNT(Column(second, "RETURNAMOUNT"), "6600");
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETDET where APRETURNID = %1 and QUANTITY = 2").arg(ret)), 1);
    EXPECT_AMOUNT(Balance(Accounts::Inventory), HistoryValue());
    ExpectBooksWhole();
}

// The credit a return without invoice leaves on the invoice it made pays part of a bill; the
// return can then no longer be deleted, so the payment never pays an invoice that is gone.
TEST_F(CrossDocumentTest, ACreditOfAReturnWithoutInvoiceUsedByAPaymentKeepsTheReturn)
{
    const int bill = SavedInvoice("A", "10", "3000"); // 33,000
    AllowReturnsBeyondInvoices();
    auto dm = Return();
    dm->SetWithoutInvoice(true);
    const int i = dm->AppendLine(QStringLiteral("A"));
    dm->SetLineQuantity(i, C("2"));
    dm->SetLinePrice(i, C("3000"));
    dm->SaveAndCommit();
    const int made = dm->Header().APInvoiceID;
    const int ret = dm->Header().APReturnID;
    dm.reset();
    EXPECT_AMOUNT(Owing(made), "-6600");
    SavedPayment({{made, "-6600"}, {bill, "33000"}});
    EXPECT_AMOUNT(Owing(made), "0");
    EXPECT_AMOUNT(Balance(Accounts::Cash), "-26400");
    {
        TdmDebitMemos list(nullptr, Db.get(), nullptr, Clerk);
        list.IsRegisterEvent = false;
        list.FilterByDate = false;
        list.ConnectDatabase();
        list.OnMsgConfirmDelete = [](const QString&) { return true; };
        EXPECT_NE(MessageOf([&] { list.DeleteReturn(ret); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN where APRETURNID = %1").arg(ret)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(made)), 1);
    ExpectBooksWhole();
}

// A bill paid in full and then partly returned owes the vendor's credit; it is still changed as
// any bill is: its description, a new line. Only a change that would leave its payments beyond it
// by more than before is refused, and then nothing is stored.
TEST_F(CrossDocumentTest, ABillPaidAndReturnedIsStillChanged)
{
    auto made = Invoice({{"A", "10", "3000"}, {"B", "5", "2000"}}); // 33,000 + 11,000
    made->SaveAndCommit();
    const int bill = made->Header().APInvoiceID;
    made.reset();
    SavedPayment({{bill, "44000"}});
    SavedReturn(bill, 1, "4");
    EXPECT_AMOUNT(Owing(bill), "-13200");
    {
        auto changed = Module(bill);
        changed->SetDescription(QStringLiteral("Semen dan pasir"));
        EXPECT_EQ(MessageOf([&] { changed->SaveAndCommit(); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1 and DESCRIPTION = 'Semen dan pasir'")
                       .arg(bill)),
              1);
    {
        auto grown = Module(bill);
        const int line = grown->AppendLine(QStringLiteral("B"));
        grown->SetLineQuantity(line, C("1"));
        grown->SetLinePrice(line, C("2000"));
        EXPECT_EQ(MessageOf([&] { grown->SaveAndCommit(); }), QStringLiteral("<no error>"));
    }
    EXPECT_AMOUNT(Owing(bill), "-11000");
    {
        auto shrunk = Module(bill);
        shrunk->DeleteLine(1);
        EXPECT_EQ(MessageOf([&] { shrunk->SaveAndCommit(); }), MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    }
    EXPECT_AMOUNT(Owing(bill), "-11000");
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1").arg(bill)), 3);
    ExpectBooksWhole();
}

// The paid stamp of the bill's window: shown once payments settled what the bill owes, not for a
// bill whose goods all went back unpaid, nor for one that owes the vendor's credit.
TEST_F(CrossDocumentTest, ThePaidStampFollowsPaymentsNotReturns)
{
    const int returned = SavedInvoice("A", "10", "3000");
    SavedReturn(returned, 1, "10");
    const int paid = SavedInvoice("A", "10", "3000");
    SavedPayment({{paid, "33000"}});
    const int credit = SavedInvoice("A", "10", "3000");
    SavedPayment({{credit, "33000"}});
    SavedReturn(credit, 1, "4");
    struct Case {
        int Bill;
        bool Stamp;
    };
    for (const Case& c : {Case{returned, false}, Case{paid, true}, Case{credit, false}}) {
        TfrmAPInvoice window(nullptr, Db.get(), Clerk, c.Bill, false);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_EQ(window.ImagePaid->isVisible(), c.Stamp) << c.Bill;
    }
}

// Bills with prices in cents, their taxes in the price or on top, paid in full and then partly
// returned: each owes exactly minus what its return gave back, the return's amount as its list
// shows it, and the books stay whole.
TEST_F(CrossDocumentTest, PaidBillsWithRoundedTaxesReturnedInPartOweExactlyTheReturn)
{
    struct Case {
        bool Inclusive;
        const char* Qty;
        const char* Price;
        const char* Back;
    };
    const Case cases[] = {{false, "3", "1234.57", "1"}, {true, "3", "1234.57", "1"}, {true, "7", "999.99", "3"},
                          {false, "7", "0.33", "5"}, {true, "9", "10.01", "4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Price) + (c.Inclusive ? " inclusive" : " on top"));
        auto made = Invoice({{"B", c.Qty, c.Price}});
        made->SetInclusiveTax(c.Inclusive);
        made->SaveAndCommit();
        const int bill = made->Header().APInvoiceID;
        const Currency amount = made->Header().InvoiceAmount;
        made.reset();
        SavedPayment({{bill, amount.ToString().toLatin1().constData()}});
        EXPECT_AMOUNT(Owing(bill), "0");
        const int ret = SavedReturn(bill, 1, c.Back);
        const Currency back = Read(QStringLiteral("select RETURNAMOUNT from View_PR(%1, null)").arg(ret));
        EXPECT_GT(back.Raw(), 0);
        EXPECT_AMOUNT(Owing(bill), -back);
        EXPECT_AMOUNT(Column(bill, "RETURNAMOUNT"), back);
        EXPECT_AMOUNT(Column(bill, "PAIDAMOUNT"), amount);
        ExpectBooksWhole();
    }
}

// A receipt of goods owes nothing (its bill does): goods sent back from it leave it owing nothing
// either, and the bill of the rest owes what it bills.
TEST_F(CrossDocumentTest, AReceiptReturnedInPartOwesNothingAndItsBillOwesTheRest)
{
    auto receipt = Invoice({{"A", "10", "3000"}}, Vendor, true);
    receipt->SaveAndCommit();
    const int ri = receipt->Header().APInvoiceID;
    receipt.reset();
    const int ret = SavedReturn(ri, 1, "3");
    EXPECT_AMOUNT(Owing(ri), "0");
    EXPECT_AMOUNT(Column(ri, "OWINGDC"), "0");
    EXPECT_AMOUNT(Column(ri, "ISOUTSTANDING"), "0");
    auto bill = Module();
    bill->CopyReceiveItem(ri);
    bill->SaveAndCommit();
    const int billID = bill->Header().APInvoiceID;
    bill.reset();
    EXPECT_AMOUNT(Owing(billID), "23100");
    DeleteReturn(ret);
    EXPECT_AMOUNT(Owing(ri), "0");
    EXPECT_AMOUNT(Column(ri, "ISOUTSTANDING"), "0");
    EXPECT_AMOUNT(Owing(billID), "23100");
    EXPECT_AMOUNT(Balance(Accounts::Inventory), HistoryValue());
    ExpectBooksWhole();
}

// Random bills, payments in full, in part and of credits, payments changed and deleted, returns
// and their deletion, by two clerks, the first often holding its work stored and not committed
// while the second works. Whatever is refused, every bill's stored figures are what its payments
// and returns make of it, the payable holds what the bills owe, the stock account what the item
// history is worth, and every journal balances.
TEST_F(CrossDocumentTest, RandomBillsPaymentsAndReturnsOfTwoClerksKeepEveryBillExact)
{
    auto other = testsupport::OpenCompany(Company.Path());
    std::mt19937 random(20261229);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const auto ids = [&](const QString& sql) {
        QList<int> found;
        Commit();
        ExecSQLValues(Q(), sql);
        for (; !Q().Eof(); Q().Next())
            found << Q().Fields(0).AsInteger();
        Q().Close();
        Commit();
        return found;
    };
    auto expected = [](const QString& message) {
        for (const TResString* r : {&MSG_CANNOT_LOCKED, &MSG_PI_INVOICE_BEING_EDITED, &MSG_PI_PAYMENT_EXCEEDS_DUE,
                                    &MSG_INVOICE_PAYMENT_EXISTS, &MSG_PI_RETURN_EXISTS, &MSG_TRANSACTIONHASCAHANGED,
                                    &MSG_DATAHASDELETE, &MSG_MUST_BIGGER_THAN_ZERO})
            if (message.startsWith(r->Text().section(QStringLiteral("%s"), 0, 0)))
                return true;
        return message.startsWith(QStringLiteral("Item ")) && message.contains(QStringLiteral(" is not enough in "));
    };
    int saved = 0, refused = 0, round = 0;
    auto work = [&](TIBDatabase* db, std::function<void()>& commit) {
        commit = nullptr;
        const QList<int> bills = ids(QStringLiteral("select APInvoiceID from APInv where Posted = 1 order by 1"));
        const QList<int> cheques = ids(QStringLiteral("select ChequeID from APCheq order by 1"));
        const QList<int> returns = ids(QStringLiteral("select APReturnID from APReturn order by 1"));
        const int action = bills.isEmpty() ? 0 : pick(10);
        if (action <= 1) {
            auto dm = std::shared_ptr<TdmAPInvoice>(Module(-1, false, Vendor, db));
            for (int n = pick(2); n >= 0; --n) {
                const int i = dm->AppendLine(pick(2) ? QStringLiteral("A") : QStringLiteral("B"));
                dm->SetLineQuantity(i, Currency(2 + pick(9)));
                dm->SetLinePrice(i, Currency(100 + pick(4000)) + Currency::FromRaw(100 * pick(100)));
            }
            dm->SetInvoiceIsTaxable(pick(3) != 0);
            dm->SaveInvoice();
            commit = [dm] { dm->SaveAndCommit(); };
        } else if (action <= 4) { // a payment: bills in full or in part, credits used
            auto pay = std::shared_ptr<TdmAPCheque>(Payment(-1, Vendor, db));
            for (const TAPOpenInvoice& o : pay->OpenInvoices()) {
                if (pick(2) == 0 || o.Owing.Raw() == 0)
                    continue;
                pay->SetInvoicePayment(o.APInvoiceID, o.Owing.Raw() < 0 || pick(2) ? o.Owing : o.Owing / Currency(3));
            }
            if (pay->Allocations().empty())
                return;
            pay->SaveCheque();
            commit = [pay] { pay->SaveAndCommit(); };
        } else if (action == 5 && !cheques.isEmpty()) { // a payment changed or deleted
            auto pay = std::shared_ptr<TdmAPCheque>(Payment(cheques.at(pick(int(cheques.size()))), Vendor, db));
            if (pick(3) == 0 || pay->Allocations().empty()) {
                pay->DeleteCheque();
                return;
            }
            const TAPChequeAllocation a = pay->Allocations().at(size_t(pick(int(pay->Allocations().size()))));
            const Currency owing = pay->GetInvoiceOwing(a.APInvoiceID);
            pay->SetInvoicePayment(a.APInvoiceID, pick(2) ? owing : owing / Currency(2));
            pay->SaveCheque();
            commit = [pay] { pay->SaveAndCommit(); };
        } else if (action <= 8) { // a return of part of a bill
            auto dm = std::shared_ptr<TdmDebitMemo>(Return(-1, Vendor, db));
            dm->SetInvoiceID(bills.at(pick(int(bills.size()))));
            for (const TDebitMemoSourceLine& l : dm->SourceLines())
                if (l.Remaining.Raw() > 0 && pick(2))
                    dm->SetLineQuantity(dm->AddSourceLine(l.Seq), Currency(1 + pick(std::max(1, int(l.Remaining.ToDouble())))));
            if (dm->LineCount() == 0)
                return;
            dm->SaveReturn();
            commit = [dm] { dm->SaveAndCommit(); };
        } else if (!returns.isEmpty()) {
            TdmDebitMemos list(nullptr, db, nullptr, Clerk);
            list.IsRegisterEvent = false;
            list.FilterByDate = false;
            list.ConnectDatabase();
            list.DeleteReturn(returns.at(pick(int(returns.size()))));
        }
    };
    auto attempt = [&](const std::function<void()>& step) {
        try {
            step();
            ++saved;
        } catch (const Exception& e) {
            ++refused;
            EXPECT_TRUE(expected(e.Message())) << qPrintable(e.Message());
        } catch (const std::exception& e) {
            ADD_FAILURE() << "round " << round << ": " << e.what();
        }
    };
    RunOverlappingRounds(70, Db.get(), other.get(), work, attempt, round);
    EXPECT_GT(saved, 40);
    EXPECT_GT(refused, 0);
    // The run met bills owing the vendor's credit and payments using one.
    EXPECT_GT(Rows(QStringLiteral("select count(*) from APInvChq where PaymentAmount < 0")), 0);

    // Every bill's stored figures are what its documents make of it now.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv a where Posted = 1 and (coalesce(a.OWING, 0) <> (select "
                                  "v.PRIMEOWING from GET_VALUE_PI(a.APInvoiceID) v) or coalesce(a.PAIDAMOUNT, 0) <> (select "
                                  "coalesce(sum(c.PaymentAmount), 0) from APInvChq c where c.APInvoiceID = a.APInvoiceID) or "
                                  "coalesce(a.RETURNAMOUNT, 0) <> (select coalesce(sum(r.ReturnAmount), 0) from View_PR(null, 20) r "
                                  "where r.APReturnID in (select d.APReturnID from APReturn d where d.APInvoiceID = "
                                  "a.APInvoiceID)) or coalesce(a.OWING, 0) <> a.InvoiceAmount - coalesce(a.PAIDAMOUNT, 0) - "
                                  "coalesce(a.DISCPAYMENT, 0) - coalesce(a.RETURNAMOUNT, 0))")),
              0);
    for (const char* item : {"A", "B"})
        EXPECT_AMOUNT(Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = '%1'")
                               .arg(QLatin1String(item))),
                      Read(QStringLiteral("select coalesce(sum(Quantity * UnitRatio), 0) from APItmDet where ItemNo = '%1'")
                               .arg(QLatin1String(item))) -
                          Read(QStringLiteral("select coalesce(sum(Quantity * UnitRatio), 0) from APRetDet where ItemNo = "
                                              "'%1'")
                                   .arg(QLatin1String(item))));
    EXPECT_AMOUNT(-Balance(Accounts::Cash), Read(QStringLiteral("select coalesce(sum(ChequeAmount), 0) from APCheq")));
    ExpectBooksWhole();
}

} // namespace purchasetest
