// Expenses of a bill charged on to another vendor: they go into the cost of the goods, the bill
// owes its vendor without them, and the other vendor's bill of them clears the expense account,
// what it bills more or less going to the difference account.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"
#include "core/PurchaseText.h"

using namespace ProjectResourceString;

namespace purchasetest {

namespace {

constexpr int Carrier = 23;

} // namespace

TEST_F(PurchaseTest, ExpensesChargedToAnotherVendorAreClearedByThatVendorsBill)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (23, 'P23', 1, "
                        "'CV Angkut', 1)"));
    Commit();
    auto bill = Invoice({{"B", "10", "1000"}});
    bill->SetInvoiceIsTaxable(false);
    const int freight = bill->AppendExpense(QString(Accounts::FreightExpense), C("500"));
    bill->SetExpenseChargeToVendor(freight, true);
    EXPECT_TRUE(bill->Expense(freight).AllocToItemCost);
    EXPECT_EQ(bill->Header().InvoiceAmount, C("10000"));
    EXPECT_EQ(MessageOf([&] { bill->SaveAndCommit(); }), MSG_PI_CHARGED_VENDOR_EMPTY.Text());
    EXPECT_EQ(MessageOf([&] { bill->SetChargedVendorID(Vendor); }),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_VENDOR.Text()}));
    bill->SetChargedVendorID(Carrier);
    bill->SaveAndCommit();
    const int billID = bill->Header().APInvoiceID;
    const int billGL = bill->Header().GLHistID;
    const QString billNo = bill->Header().InvoiceNo;
    // The goods cost what the vendor bills and the freight; the vendor is owed its goods.
    EXPECT_EQ(JournalAmount(billGL, Accounts::Inventory), C("10500"));
    EXPECT_EQ(JournalAmount(billGL, Accounts::Payable), C("-10000"));
    EXPECT_EQ(JournalAmount(billGL, Accounts::FreightExpense), C("-500"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(billID)), C("10000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity * Cost) from ItemHist where ItemNo = 'B'")), C("10500"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where APInvoiceID = %1 and ShipVendID = 23").arg(billID)), 1);

    // The carrier bills 600 for what was charged as 500.
    auto carrier = Module(-1, false, Carrier);
    carrier->AppendExpense(QString(Accounts::FreightExpense), C("600"));
    EXPECT_EQ(MessageOf([&] { carrier->SetExpensesOfBill(QStringLiteral("NOPE"), QString(Accounts::OfficeExpense)); }),
              Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {strInvoiceNo.Text() + QStringLiteral(" 'NOPE'")}));
    carrier->SetExpensesOfBill(billNo, QString());
    EXPECT_EQ(MessageOf([&] { carrier->SaveAndCommit(); }),
              Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_PI_DIFF_EXPENSE_ACCOUNT.Text()}));
    carrier->SetExpensesOfBill(billNo, QString(Accounts::OfficeExpense));
    carrier->SaveAndCommit();
    const int carrierGL = carrier->Header().GLHistID;
    const QString carrierNo = carrier->Header().InvoiceNo;
    EXPECT_EQ(JournalAmount(carrierGL, Accounts::Payable), C("-600"));
    EXPECT_EQ(JournalAmount(carrierGL, Accounts::FreightExpense), C("500"));
    EXPECT_EQ(JournalAmount(carrierGL, Accounts::OfficeExpense), C("100"));
    EXPECT_EQ(Balance(Accounts::FreightExpense), Currency());
    EXPECT_EQ(Balance(Accounts::Inventory), C("10500"));
    EXPECT_EQ(-Balance(Accounts::Payable), Read(QStringLiteral("select sum(OWING) from APInv where Posted = 1")));
    EXPECT_TRUE(UnbalancedJournals().empty());

    // Billed: the charged bill stays as it is, and no other bill of the carrier names it again.
    auto edit = Module(billID);
    EXPECT_EQ(MessageOf([&] { edit->SetDescription(QStringLiteral("changed")); }),
              Format(MSG_PI_EXPENSES_BILLED.Text(), {carrierNo}));
    TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
    list.ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(billID); }),
              Format(MSG_PI_EXPENSES_USED_IN.Text(), {billNo, carrierNo}));
    auto twice = Module(-1, false, Carrier);
    twice->AppendExpense(QString(Accounts::FreightExpense), C("1"));
    EXPECT_EQ(MessageOf([&] { twice->SetExpensesOfBill(billNo, QString(Accounts::OfficeExpense)); }),
              Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {strInvoiceNo.Text() + QStringLiteral(" '") + billNo + QLatin1Char('\'')}));
    // Posted again as it is (the period end), the charged bill is not held back.
    auto repost = Module(billID);
    repost->IsReposting = true;
    repost->SetDescription(QStringLiteral("posted again"));
    repost->SaveAndCommit();
    EXPECT_EQ(JournalAmount(billGL, Accounts::FreightExpense), C("-500"));
    EXPECT_EQ(Balance(Accounts::FreightExpense), Currency());
    // The carrier's bill deleted, the charged bill may change again.
    list.DeleteInvoice(carrier->Header().APInvoiceID);
    auto again = Module(billID);
    again->SetDescription(QStringLiteral("changed"));
    again->SaveAndCommit();
    EXPECT_EQ(Balance(Accounts::FreightExpense), C("-500"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Two carriers' clerks name one charged bill at the same moment: the first holds it until its
// transaction ends, and once committed the bill is named; the difference is dated as the
// charged bill unless the bill asks for its own date.
TEST_F(PurchaseTest, OneChargedBillIsNamedByOneBillOfItsExpensesTwoClerksIncluded)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (23, 'P23', 1, "
                        "'CV Angkut', 1)"));
    Commit();
    auto bill = Invoice({{"B", "2", "1000"}});
    bill->SetInvoiceIsTaxable(false);
    bill->SetExpenseChargeToVendor(bill->AppendExpense(QString(Accounts::FreightExpense), C("50")), true);
    bill->SetChargedVendorID(Carrier);
    bill->SaveAndCommit();
    const QString billNo = bill->Header().InvoiceNo;
    const QString billSeq = bill->Header().SequenceNo;

    auto other = testsupport::OpenCompany(Company.Path());
    auto one = Module(-1, false, Carrier);
    one->AppendExpense(QString(Accounts::FreightExpense), C("40"));
    one->SetExpensesOfBill(billNo, QString(Accounts::OfficeExpense));
    one->SetInvoiceDate(EncodeDate(2026, 3, 9));
    one->SetExpensesJournalDateType(1);
    auto two = Module(-1, false, Carrier, other.get());
    two->AppendExpense(QString(Accounts::FreightExpense), C("45"));
    EXPECT_EQ(MessageOf([&] { two->SetExpensesOfBill(billNo, QString(Accounts::OfficeExpense)); }),
              Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {billSeq}));
    one->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { two->SetExpensesOfBill(billNo, QString(Accounts::OfficeExpense)); }),
              Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {strInvoiceNo.Text() + QStringLiteral(" '") + billNo + QLatin1Char('\'')}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where ExpensesOfBillID is not null")), 1);
    // 10 less than charged, dated as the carrier's bill.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHist where GLHistID = %1 and GLAccount = '6201' and "
                                  "BaseAmount = -10 and TransDate = '2026-03-09'")
                       .arg(one->Header().GLHistID)),
              1);
    EXPECT_EQ(Balance(Accounts::FreightExpense), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

} // namespace purchasetest
