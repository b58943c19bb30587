// The checks a sales invoice makes as it is saved: the cash taken with it held against the
// invoice in the currency the invoice is kept in, its tax-invoice number against the numbers of
// other taxable invoices (two clerks at once included), the deletion of a delivery order that
// was billed, the taxes of a sales return brought back one by one as an invoice's are, and the
// stock an item transfer moved between warehouses as the invoice's stock check counts it.

#include "SalesModuleFixture.h"
#include "support/LedgerFixture.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"

#include "core/AnchestorDataModule.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/SalesOrderText.h"
#include "core/UserPrivilage.h"
#include "core/UtilityItem.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "core/UtilityQuery.h"
#include "inventory/StockTransDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/SalesFormText.h"
#include "sales/SalesHelpers.h"
#include "tax/TaxNumberDM.h"

#include <functional>

using namespace ledgertest;
using namespace ProjectResourceString;

namespace {

const TDateTime ChecksDate = EncodeDate(2026, 4, 7);

const char* const ChecksSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID = 10",
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
};

class InvoiceChecksTest : public salestest::SalesModuleTest {
protected:
    void SetUp() override
    {
        SalesModuleTest::SetUp();
        SeedWithClerk(ChecksSeed, "SALESC = 1, SALESE = 1, DOC = 1, DOE = 1");
    }

    std::unique_ptr<TdmARInvoice> Invoice(int customer, const char* item, const char* price, bool delivery = false)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, delivery, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(customer);
        dm->SetInvoiceDate(ChecksDate);
        const int i = dm->AppendLine(QString::fromLatin1(item));
        dm->SetLinePrice(i, C(price));
        return dm;
    }
    int Rows(const QString& sql) { return int(Read(sql).ToDouble()); }
};

} // namespace

// Cash taken with a dollar invoice into the rupiah cash is rupiah: it is brought into dollars at
// the invoice's rate before it is held against the invoice; into the dollar bank it is held as
// it stands. A rupiah invoice paid into the dollar bank counts the dollars at their currency's
// rate. One ten-thousandth over is refused, exactly the invoice is taken.
TEST_F(InvoiceChecksTest, CashTakenIsHeldAgainstTheInvoiceInTheInvoicesCurrency)
{
    const QString refused = Format(MSG_PAYMENT_MORE_THAN_INVOICE.Text(), {STR_PAYMENT.Text()});
    struct Case {
        const char* Name;
        int Customer;
        const char *Price, *Account, *Payment;
        bool Refused;
        bool Save;
    };
    const Case cases[] = {
        {"dollar invoice, rupiah cash, exactly", DollarCustomer, "100", Accounts::Cash, "1500000", false, true},
        {"dollar invoice, rupiah cash, a rupiah more", DollarCustomer, "100", Accounts::Cash, "1500002", true, false},
        {"dollar invoice, rupiah cash, a part", DollarCustomer, "100", Accounts::Cash, "750000", false, true},
        {"dollar invoice, dollar bank, exactly", DollarCustomer, "100", Accounts::DollarBank, "100", false, true},
        {"dollar invoice, dollar bank, over", DollarCustomer, "100", Accounts::DollarBank, "100.0001", true, false},
        // 1,000,000 and its tax of 100,000
        {"rupiah invoice, dollar bank, over", Customer, "1000000", Accounts::DollarBank, "73.3334", true, false},
        {"rupiah invoice, rupiah cash, over", Customer, "1000000", Accounts::Cash, "1100001", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto dm = Invoice(c.Customer, "S", c.Price);
        if (c.Customer == DollarCustomer)
            dm->SetRate(C("15000"));
        dm->SetPayment(QString::fromLatin1(c.Account), C(c.Payment), ChecksDate);
        if (c.Refused) {
            EXPECT_EQ(MessageOf([&] { dm->SaveInvoice(); }), refused);
            EXPECT_TRUE(dm->IsNewDocument());
            dm->Cancel();
            continue;
        }
        if (c.Save) {
            dm->SaveAndCommit();
            const int id = dm->Header().ARInvoiceID;
            dm.reset();
            EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID = %1").arg(id)), 1);
        }
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 3);
    ExpectJournalsBalance();
}

// A rupiah invoice paid in dollars into the dollar bank: the bank takes the dollars at their
// currency's rate, the receivable is lowered by the rupiah they are worth, and what the invoice
// still owes is the rest. Changing the invoice later re-posts the same.
TEST_F(InvoiceChecksTest, DollarsTakenForARupiahInvoiceAreBookedAtTheDollarsRate)
{
    auto dm = Invoice(Customer, "S", "1000000");   // 1,100,000 with its tax
    dm->SetPayment(QString(Accounts::DollarBank), C("40"), ChecksDate);
    EXPECT_EQ(dm->Header().Owing, C("500000"));
    dm->SaveAndCommit();
    EXPECT_EQ(dm->Header().Owing, C("500000"));
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    auto check = [&] {
        const int gl = JournalOf(Posted::SalesInvoice, id);
        EXPECT_EQ(JournalAmount(gl, Accounts::DollarBank), C("600000"));
        EXPECT_EQ(JournalAmount(gl, Accounts::DollarBank, true), C("40"));
        EXPECT_EQ(JournalAmount(gl, Accounts::Receivable), C("500000"));
        EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(id)), C("500000"));
        ExpectJournalsBalance();
    };
    check();
    auto again = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    again->ConnectDatabase();
    again->OpenInvoice(id);
    again->SetDescription(QStringLiteral("changed"));
    again->SaveAndCommit();
    again.reset();
    check();
}

// The credit limit counts the cash taken at what it is worth in the invoice's currency: 40
// dollars pay 600,000 of a 1,100,000 rupiah invoice, leaving 500,000 against a limit of 500,000;
// a ten-thousandth of a dollar less is over it.
TEST_F(InvoiceChecksTest, TheCreditLimitCountsDollarsTakenAtTheirWorth)
{
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMIT = 500000 where ID = %1").arg(Customer));
    Commit();
    const QString over = Format(MSG_LIMIT_EXCEEDED.Text(), {SalesText::CUSTOMER_CREDIT.Text()});
    auto dm = Invoice(Customer, "S", "1000000");
    dm->SetPayment(QString(Accounts::DollarBank), C("39.9999"), ChecksDate);
    EXPECT_EQ(MessageOf([&] { dm->SaveInvoice(); }), over);
    EXPECT_TRUE(dm->IsNewDocument());
    dm->SetPayment(QString(Accounts::DollarBank), C("40"), ChecksDate);
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 1);
    ExpectJournalsBalance();
}

// Cash is taken only into a bank in use, without sub-accounts, that the customer may pay into;
// a refused account leaves the invoice with the one it had. The window names the currency the
// cash is counted in while an amount is taken into an account.
TEST_F(InvoiceChecksTest, CashIsTakenOnlyIntoABankTheCustomerMayPayInto)
{
    const QString account = STR_ACCOUNT.Text();
    struct Case {
        const char* Name;
        const char* Account;
        QString Refusal;
    };
    const Case cases[] = {
        {"suspended", "1199", Format(MSG_ERROR_SUSPENDED.Text(), {account + QStringLiteral(" '1199'")})},
        {"a parent", "1100", Format(MSG_ERROR_KEY_VIOLATE_7.Text(), {account + QStringLiteral(" '1100'")})},
        {"no bank", "4101", Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {account + QStringLiteral(" '4101'")})},
        {"unknown", "9999", Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {account + QStringLiteral(" '9999'")})},
        {"the dollar bank", Accounts::DollarBank, QString()},
    };
    auto dm = Invoice(Customer, "S", "1000");
    dm->SetPayment(QString(Accounts::Cash), C("100"), ChecksDate);
    EXPECT_EQ(dm->PaymentCurrencyName(), QStringLiteral("IDR"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString message = MessageOf([&] { dm->SetPayment(QString::fromLatin1(c.Account), C("7"), ChecksDate); });
        EXPECT_EQ(message, c.Refusal.isEmpty() ? QStringLiteral("<no error>") : c.Refusal);
        if (!c.Refusal.isEmpty()) {
            EXPECT_EQ(dm->Header().DepositTo, QString(Accounts::Cash));
            EXPECT_EQ(dm->Header().Payment, C("100"));
        }
    }
    EXPECT_EQ(dm->PaymentCurrencyName(), QStringLiteral("USD"));
    // No amount: no currency named.
    dm->SetPayment(QString(Accounts::DollarBank), Currency(), ChecksDate);
    EXPECT_EQ(dm->PaymentCurrencyName(), QString());
    dm->SetPayment(QString(Accounts::DollarBank), C("0.05"), ChecksDate);
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV where ARINVOICEID = %1 and DEPOSITTO = '1102'").arg(id)), 1);
    ExpectJournalsBalance();
}

// Cash given out against an invoice the customer owes is refused, nothing stored; the same
// invoice saves once the cash is put right.
TEST_F(InvoiceChecksTest, NegativeCashAgainstAnInvoiceOwedIsRefused)
{
    auto dm = Invoice(Customer, "S", "1000");
    dm->SetPayment(QString(Accounts::Cash), C("-100"), ChecksDate);
    EXPECT_EQ(MessageOf([&] { dm->SaveInvoice(); }), Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_PAYMENT.Text()}));
    EXPECT_TRUE(dm->IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 0);
    dm->SetPayment(QString(Accounts::Cash), C("100"), ChecksDate);
    dm->SaveAndCommit();
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARInv")), C("1000"));
    ExpectJournalsBalance();
}

// A tax number another taxable invoice carries is asked about with the whole question; "no"
// leaves the clerk at the number with nothing stored, "yes" keeps it. Without anyone to ask
// (an import) the number is taken as it is.
TEST_F(InvoiceChecksTest, ATaxNumberAnotherInvoiceCarriesIsAskedAbout)
{
    const QString number = QStringLiteral("010.000-26.00000150");
    auto first = Invoice(Customer, "S", "1000");
    first->SetTaxFormNumber(number);
    first->SaveAndCommit();
    first.reset();

    QStringList asked;
    int focused = 0;
    bool answer = false;
    auto second = Invoice(Customer, "S", "2000");
    second->SetTaxFormNumber(number);
    second->OnGetContinueTaxNoIsSame = [&](const QString& question) {
        asked << question;
        return answer;
    };
    second->OnFocusTaxInvNo = [&] { ++focused; };
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }), QStringLiteral("<abort>"));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first(), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {O_TAXNUMBER.Text() + QStringLiteral(" '") + number +
                                                                         QLatin1Char('\'')}) +
                                 QLatin1Char('\r') + MSG_WARN_GLACCNT_2.Text());
    EXPECT_EQ(focused, 1);
    EXPECT_TRUE(second->IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 1);
    // Another number goes through without a question.
    second->SetTaxFormNumber(QStringLiteral("010.000-26.00000151"));
    second->SaveAndCommit();
    EXPECT_EQ(asked.size(), 1);
    // Taken back to the same number and kept on purpose.
    answer = true;
    second->SetTaxFormNumber(number);
    second->SaveAndCommit();
    EXPECT_EQ(asked.size(), 2);
    second.reset();
    // With no one to ask (an import) the number is kept as it is.
    auto third = Invoice(Customer, "S", "3000");
    third->SetTaxFormNumber(number);
    third->SaveAndCommit();
    third.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where TaxFormNumber = '%1'").arg(number)), 3);
    ExpectJournalsBalance();
}

// Two clerks type the same tax number and save at the same moment: the second is told the numbers
// are held and stores nothing; once the first has committed, the second is asked about the
// number the first took, and saves with another.
TEST_F(InvoiceChecksTest, TwoClerksSavingTheSameTaxNumberAtOnceCannotBothTakeIt)
{
    Exec(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values (1, 1, "
                        "'010.000-26.00000101', '010.000-26.00000200', '010.000-26.', 1)"));
    Commit();
    const QString number = QStringLiteral("010.000-26.00000120");
    QStringList asked;
    auto refuse = [&](const QString& question) {
        asked << question;
        return false;
    };
    auto first = Invoice(Customer, "S", "1000");
    first->OnGetContinueTaxNoIsSame = refuse;
    first->SetTaxFormNumber(number);
    auto second = Invoice(Customer, "S", "2000");
    second->OnGetContinueTaxNoIsSame = refuse;
    second->SetTaxFormNumber(number);
    ASSERT_TRUE(first->SaveInvoice());
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }), MSG_CANNOT_LOCKED.Text());
    EXPECT_TRUE(second->IsNewDocument());
    first->SaveAndCommit();
    first.reset();
    EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }), QStringLiteral("<abort>"));
    EXPECT_EQ(asked.size(), 1);
    second->SetTaxFormNumber(QStringLiteral("010.000-26.00000121"));
    second->SaveAndCommit();
    second.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where TaxFormNumber = '%1'").arg(number)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv")), 2);
    ExpectJournalsBalance();
}

// Two clerks, each on a connection of his own, save new invoices to a customer with a tax
// registration number at the same moment, each with the number the window offered him (the same
// one): the second is told the numbers are held and saves again once the first has committed;
// no number is given twice, a number typed by hand on another invoice is passed over, and the
// range's last number hands the numbering to the next range exactly once.
TEST_F(InvoiceChecksTest, TwoClerksDrawingTaxNumbersAtOnceNeverShareOne)
{
    Exec(QStringLiteral("update PERSONDATA set TAX1EXEMPTIONNO = '01.234.567.8-901.000' where ID = %1").arg(Customer));
    Exec(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values (1, 1, "
                        "'010.000-26.00000101', '010.000-26.00000103', '010.000-26.', 1)"));
    Exec(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values (2, 2, "
                        "'010.000-26.00000201', '010.000-26.00000205', '010.000-26.', 0)"));
    Commit();
    // A number of the range typed by hand on an earlier invoice.
    auto typed = Invoice(Customer, "S", "500");
    typed->SetTaxFormNumber(QStringLiteral("010.000-26.00000102"));
    typed->SaveAndCommit();
    typed.reset();

    auto otherDb = testsupport::OpenCompany(Company.Path());
    const auto clerk = [&](TIBDatabase* db, const char* price) {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, db);
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(Customer);
        dm->SetInvoiceDate(ChecksDate);
        dm->SetLinePrice(dm->AppendLine(QStringLiteral("S")), C(price));
        return dm;
    };
    QStringList taken;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        auto first = clerk(Db.get(), "1000");
        auto second = clerk(otherDb.get(), "2000");
        // Both are offered the same next number.
        EXPECT_EQ(first->Header().TaxFormNumber, second->Header().TaxFormNumber);
        EXPECT_FALSE(first->Header().TaxFormNumber.isEmpty());
        ASSERT_TRUE(first->SaveInvoice());
        EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }), MSG_CANNOT_LOCKED.Text());
        EXPECT_TRUE(second->IsNewDocument());
        first->SaveAndCommit();
        EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), QStringLiteral("<no error>"));
        taken << first->Header().TaxFormNumber << second->Header().TaxFormNumber;
    }
    EXPECT_EQ(taken, (QStringList{"010.000-26.00000101", "010.000-26.00000103", "010.000-26.00000201",
                                  "010.000-26.00000202", "010.000-26.00000203", "010.000-26.00000204"}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TAXNUMBER where ACTIVENUMBER = 1")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TAXNUMBER where ACTIVENUMBER = 1 and ID = 2")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct TAXFORMNUMBER) from ARINV where DELIVERYORDER = 0")), 7);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV where DELIVERYORDER = 0")), 7);
    otherDb.reset();
    ExpectJournalsBalance();
}

// The code before the tax invoice's number: the company's form serial number, or with the
// company's preference the transaction code of the customer's type of output tax ("1" when it has
// none), the status digit and the company's branch code. A customer without a tax registration
// number has no code and the invoice's own number, which follows the number the invoice is saved
// under; so does a new company's first taxable invoice, whose numbering gives no number yet.
TEST_F(InvoiceChecksTest, TheTaxInvoiceTakesItsCodeAndFallsBackToTheInvoiceNumber)
{
    Exec(QStringLiteral("update COMPANY set MEMO = '010.001|01.111.222.3-444.000|PKP-1|||002|'"));
    Exec(QStringLiteral("insert into TAXTYPE_OUT (ID, TAXCODE, TAXNAME) values (1, '7', 'Penyerahan tidak dipungut')"));
    Commit();
    testsupport::ScopedPreferences preferences;
    struct Case {
        const char* Name;
        bool CodeInNumber;
        const char* TaxID;
        const char* TaxType;
        QString Code;
    };
    const Case cases[] = {
        {"form serial number", false, "01.234.567.8-901.000", "null", QStringLiteral("010.001")},
        {"transaction code of the type", true, "01.234.567.8-901.000", "1", QStringLiteral("070.002")},
        {"no type", true, "01.234.567.8-901.000", "null", QStringLiteral("010.002")},
        {"no registration number", true, "00.000.000.0-000.000", "1", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GetPreferenceData()->CodeInTaxInvoiceNo = c.CodeInNumber;
        Exec(QStringLiteral("update PERSONDATA set TAX1EXEMPTIONNO = '%1', TAXTYPE = %2 where ID = %3")
                 .arg(QLatin1String(c.TaxID), QLatin1String(c.TaxType))
                 .arg(Customer));
        Commit();
        auto dm = Invoice(Customer, "S", "1000");
        EXPECT_EQ(dm->Header().TaxFormCode, c.Code);
        // Nothing in the numbering yet: the invoice's number stands for the tax invoice's.
        const QString shown = dm->EnteredInvoiceNo;
        EXPECT_EQ(dm->Header().TaxFormNumber, shown);
        dm->EnteredInvoiceNo = QStringLiteral("TX-%1").arg(int(&c - cases));
        dm->SaveAndCommit();
        const int id = dm->Header().ARInvoiceID;
        dm.reset();
        Commit();
        EXPECT_EQ(SelectText(Q(), QStringLiteral("select coalesce(TAXFORMCODE, '') || '|' || TAXFORMNUMBER from ARINV "
                                                 "where ARINVOICEID = ?"),
                             {id}),
                  c.Code + QStringLiteral("|TX-%1").arg(int(&c - cases)));
        Exec(QStringLiteral("update ARINV set TAXFORMNUMBER = null where ARINVOICEID = %1").arg(id));
        Commit();
    }
    // With a range kept, a customer with a registration number is offered the range's number.
    Exec(QStringLiteral("update PERSONDATA set TAX1EXEMPTIONNO = '01.234.567.8-901.000', TAXTYPE = null where ID = %1")
             .arg(Customer));
    Exec(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values (1, 1, "
                        "'26.00000101', '26.00000109', '26.', 1)"));
    Commit();
    auto dm = Invoice(Customer, "S", "1000");
    EXPECT_EQ(dm->Header().TaxFormCode, QStringLiteral("010.002"));
    EXPECT_EQ(dm->Header().TaxFormNumber, QStringLiteral("26.00000101"));
    // Taxes switched off and on again: the number is offered again.
    dm->SetCustomerIsTaxable(false);
    EXPECT_TRUE(dm->Header().TaxFormNumber.isEmpty());
    dm->SetCustomerIsTaxable(true);
    EXPECT_EQ(dm->Header().TaxFormNumber, QStringLiteral("26.00000101"));
    dm->SaveAndCommit();
    ExpectJournalsBalance();
}

// A range of a single number saved active gives that number and no other: the next invoice is
// told that no number is left (and nothing is saved) until the next range is entered, which then
// takes over exactly once. No number beyond a range is ever given.
TEST_F(InvoiceChecksTest, ARangeOfOneNumberGivesItThenHandsOverOrSaysNoneIsLeft)
{
    Exec(QStringLiteral("update PERSONDATA set TAX1EXEMPTIONNO = '01.234.567.8-901.000' where ID = %1").arg(Customer));
    Commit();
    const auto saveRange = [&](const char* from, const char* to, bool active) {
        TdmTaxNumber range(nullptr, false, -1, nullptr, Db.get());
        range.OpenData();
        TDataSet* ds = range.DataSet();
        ds->FieldByName(QStringLiteral("FROMNUMBER"))->SetAsString(QLatin1String(from));
        ds->FieldByName(QStringLiteral("TONUMBER"))->SetAsString(QLatin1String(to));
        ds->FieldByName(QStringLiteral("FIXEDNUMBER"))->SetAsString(QStringLiteral("010.000-26."));
        ds->FieldByName(QStringLiteral("ACTIVENUMBER"))->SetAsInteger(active ? 1 : 0);
        range.SaveRange();
    };
    saveRange("010.000-26.00000500", "010.000-26.00000500", true);
    auto first = Invoice(Customer, "S", "1000");
    EXPECT_EQ(first->Header().TaxFormNumber, QStringLiteral("010.000-26.00000500"));
    first->SaveAndCommit();
    EXPECT_EQ(first->Header().TaxFormNumber, QStringLiteral("010.000-26.00000500"));
    first.reset();

    auto second = Invoice(Customer, "S", "2000");
    EXPECT_TRUE(second->Header().TaxFormNumber.isEmpty());
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), SalesFormText::TAX_NUMBER_NONE_LEFT.Text());
    EXPECT_TRUE(second->IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV")), 1);
    // The next range entered (not active): the waiting invoice draws its first number.
    saveRange("010.000-26.00000601", "010.000-26.00000602", false);
    EXPECT_EQ(MessageOf([&] { second->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(second->Header().TaxFormNumber, QStringLiteral("010.000-26.00000601"));
    second.reset();
    QStringList taken;
    for (int i = 0; i < 2; ++i) {
        auto dm = Invoice(Customer, "S", "3000");
        const QString message = MessageOf([&] { dm->SaveAndCommit(); });
        taken << (message == QStringLiteral("<no error>") ? dm->Header().TaxFormNumber : message);
    }
    EXPECT_EQ(taken, (QStringList{QStringLiteral("010.000-26.00000602"), SalesFormText::TAX_NUMBER_NONE_LEFT.Text()}));
    EXPECT_EQ(Text(QStringLiteral("select list(TAXFORMNUMBER, ' ') from (select TAXFORMNUMBER from ARINV order by "
                                  "TAXFORMNUMBER)")),
              QStringLiteral("010.000-26.00000500 010.000-26.00000601 010.000-26.00000602"));
    EXPECT_EQ(Text(QStringLiteral("select list(LINE || ':' || ACTIVENUMBER, ' ') from (select * from TAXNUMBER order by "
                                  "LINE)")),
              QStringLiteral("1:0 2:1"));
    ExpectJournalsBalance();
}

// The same with no ranges of tax numbers kept at all, for new invoices and for a stored one whose
// number is changed: the second clerk is never left holding a number the first took unasked.
TEST_F(InvoiceChecksTest, TwoClerksTakingTheSameTaxNumberWithNoRangesAreHeldApart)
{
    const QString number = QStringLiteral("010.000-26.00000130");
    auto stored = Invoice(Customer, "S", "500");
    stored->SetTaxFormNumber(QStringLiteral("010.000-26.00000131"));
    stored->SaveAndCommit();
    const int storedID = stored->Header().ARInvoiceID;
    stored.reset();
    for (const bool changeStored : {false, true}) {
        SCOPED_TRACE(changeStored ? "a stored invoice's number changed" : "two new invoices");
        const QString taken = changeStored ? QStringLiteral("010.000-26.00000132") : number;
        QStringList asked;
        auto refuse = [&](const QString& question) {
            asked << question;
            return false;
        };
        auto first = Invoice(Customer, "S", "1000");
        first->OnGetContinueTaxNoIsSame = refuse;
        first->SetTaxFormNumber(taken);
        std::unique_ptr<TdmARInvoice> second;
        if (changeStored) {
            second = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
            second->ConnectDatabase();
            second->OpenInvoice(storedID);
        } else
            second = Invoice(Customer, "S", "2000");
        second->OnGetContinueTaxNoIsSame = refuse;
        second->SetTaxFormNumber(taken);
        ASSERT_TRUE(first->SaveInvoice());
        const QString message = MessageOf([&] { second->SaveInvoice(); });
        EXPECT_EQ(message, MSG_CANNOT_LOCKED.Text());
        first->SaveAndCommit();
        first.reset();
        if (message != QStringLiteral("<no error>")) {
            EXPECT_EQ(MessageOf([&] { second->SaveInvoice(); }), QStringLiteral("<abort>"));
            EXPECT_EQ(asked.size(), 1);
        }
        second->Cancel();
        second.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where TaxFormNumber = '%1'").arg(taken)), 1);
    }
    ExpectJournalsBalance();
}

// A clerk who answered no and sits at the tax number holds no one else up: another clerk saves a
// taxable invoice of his own meanwhile.
TEST_F(InvoiceChecksTest, AClerkToldOfAUsedTaxNumberHoldsNoOneElse)
{
    for (const bool ranges : {false, true}) {
        SCOPED_TRACE(ranges ? "with a range" : "without ranges");
        if (ranges) {
            Exec(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values "
                                "(1, 1, '010.000-26.00000101', '010.000-26.00000200', '010.000-26.', 1)"));
            Commit();
        }
        const QString taken = ranges ? QStringLiteral("010.000-26.00000140") : QStringLiteral("010.000-26.00000150");
        auto refuse = [](const QString&) { return false; };
        auto first = Invoice(Customer, "S", "1000");
        first->SetTaxFormNumber(taken);
        first->SaveAndCommit();
        first.reset();
        auto waiting = Invoice(Customer, "S", "2000");
        waiting->OnGetContinueTaxNoIsSame = refuse;
        waiting->SetTaxFormNumber(taken);
        EXPECT_EQ(MessageOf([&] { waiting->SaveInvoice(); }), QStringLiteral("<abort>"));
        auto other = Invoice(Customer, "S", "3000");
        other->OnGetContinueTaxNoIsSame = refuse;
        other->SetTaxFormNumber(ranges ? QStringLiteral("010.000-26.00000141") : QStringLiteral("010.000-26.00000151"));
        EXPECT_EQ(MessageOf([&] { other->SaveAndCommit(); }), QStringLiteral("<no error>"));
        other.reset();
        waiting->Cancel();
        waiting.reset();
    }
    ExpectJournalsBalance();
}

// A delivery order an invoice billed is refused deletion with the delivery's own message.
TEST_F(InvoiceChecksTest, ABilledDeliveryOrderIsRefusedDeletionNamingTheInvoices)
{
    auto delivery = Invoice(Customer, "A", "5000", true);
    delivery->SaveAndCommit();
    const int doID = delivery->Header().ARInvoiceID;
    const QString doNo = delivery->Header().InvoiceNo;
    delivery.reset();
    auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
    dm->ConnectDatabase();
    dm->OpenInvoice(-1);
    dm->SetCustomerID(Customer);
    dm->SetInvoiceDate(ChecksDate);
    dm->CopyDeliveryOrder(doID);
    dm->SaveAndCommit();
    dm.reset();
    TdmARInvoices orders(nullptr, true, 1, nullptr, Db.get());
    orders.ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { orders.DeleteInvoice(doID); }),
              Format(MSG_DO_SALESINVOICE_EXISTS.Text(), {strDeliveryNo.Text() + doNo}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARInv where ARInvoiceID = %1").arg(doID)), 1);
    ExpectJournalsBalance();
}

// The taxes of a sales return come back into its currency one by one, each rounded, as those of
// an invoice do: a return and an invoice with the same figures agree to the last digit.
TEST_F(InvoiceChecksTest, AReturnsTaxesComeBackOneByOneAsAnInvoicesDo)
{
    struct Case {
        const char *Name, *Amount, *Tax1, *Tax2, *Rounded1, *Rounded2, *Fiscal, *Rate;
        int RateType;
        const char *BeforeTax, *BaseTax;
    };
    const Case cases[] = {
        {"two taxes at a third", "1000", "100", "100", "null", "null", "3", "3", 0, "933.3334", "200"},
        {"rounded taxes at a fiscal rate of their own", "1000", "100.4", "50.2", "100", "50", "3", "2", 0, "950",
         "150"},
        {"inverse rate", "1000", "0.33333", "0.33333", "null", "null", "3", "3", 1, "998.0002", "0.6666"},
        {"rupiah", "1000", "90", "10", "null", "null", "null", "1", 0, "900", "100"},
    };
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ++id;
        Exec(QStringLiteral("insert into ARREFUND (ARREFUNDID, INVOICENO, INVOICEAMOUNT, TAX1AMOUNT, TAX2AMOUNT, "
                            "ROUNDEDTAX1AMOUNT, ROUNDEDTAX2AMOUNT, FISCALRATE, RATE, RATETYPE) values (%1, 'R-%1', %2, "
                            "%3, %4, %5, %6, %7, %8, %9)")
                 .arg(id)
                 .arg(QString::fromLatin1(c.Amount), QString::fromLatin1(c.Tax1), QString::fromLatin1(c.Tax2),
                      QString::fromLatin1(c.Rounded1), QString::fromLatin1(c.Rounded2), QString::fromLatin1(c.Fiscal),
                      QString::fromLatin1(c.Rate))
                 .arg(c.RateType));
        Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEAMOUNT, TAX1AMOUNT, "
                            "TAX2AMOUNT, ROUNDEDTAX1AMOUNT, ROUNDEDTAX2AMOUNT, FISCALRATE, RATE, RATETYPE) values (%1, "
                            "'I-%1', 11, %2, %3, %4, %5, %6, %7, %8, %9)")
                 .arg(id)
                 .arg(QString::fromLatin1(c.Amount), QString::fromLatin1(c.Tax1), QString::fromLatin1(c.Tax2),
                      QString::fromLatin1(c.Rounded1), QString::fromLatin1(c.Rounded2), QString::fromLatin1(c.Fiscal),
                      QString::fromLatin1(c.Rate))
                 .arg(c.RateType));
        const Currency returned = Read(QStringLiteral("select INVOICEBEFORETAX from GETINVOICETAXAMOUNT_SR(%1)").arg(id));
        EXPECT_EQ(returned, C(c.BeforeTax));
        EXPECT_EQ(Read(QStringLiteral("select BASETAXAMOUNT from GETINVOICETAXAMOUNT_SR(%1)").arg(id)), C(c.BaseTax));
        EXPECT_EQ(returned, Read(QStringLiteral("select INVOICEBEFORETAX from GETINVOICETAXAMOUNT_AR(%1)").arg(id)));
    }
}

// The warehouse a company is made with is warehouse 0: the goods of an invoice leave it like any
// other.
TEST_F(InvoiceChecksTest, GoodsLeaveTheWarehouseTheCompanyWasMadeWith)
{
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (0, 'CENTRE')"));
    Exec(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                        "TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-6, 'A', 10, 0, 0, 2026, 1, "
                        "'P', '2026-01-05', 3000, 3000, 0, 0, 98)"));
    Commit();
    for (const bool delivery : {true, false}) {
        SCOPED_TRACE(delivery ? "delivery order" : "invoice");
        auto dm = Invoice(10, "A", "5000", delivery);
        dm->SetWarehouseID(0);
        dm->SetLineQuantity(0, C("4"));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Read(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A' and WarehouseID = 0")), C("2"));
    ExpectJournalsBalance();
}

// A transfer writes no item-history rows: the stock it moves counts in the warehouses all the
// same. Each case has an item of its own, 100 of it in warehouse 1 ('Pusat'), and moves some or
// all of it into warehouse 2 ('Cabang') through the transfer module; the invoice sells out of one
// of the two, the line taking the invoice's warehouse. What came is there to sell in the
// warehouse it came to, only what stayed in the one it left: more is refused with the shortage
// and leaves no invoice line and no history row.
TEST_F(InvoiceChecksTest, StockMovedByATransferIsSoldWhereItWentTo)
{
    // A company of several warehouses: the shortage names the one the goods were to leave.
    const testsupport::ScopedPreferences preferences(Q());
    Commit();
    GetPreferenceData()->MultiWarehouse = true;
    GetPreferenceData()->WarehouseQtyCanBeNegative = false;
    Exec(QStringLiteral("update USERS set ITEMTRANSFERC = 1, ITEMTRANSFERE = 1 where USERID = 1"));
    Commit();
    const struct {
        const char* name;
        int moved;
        int warehouse;
        const char* sold;
        bool refused;
        const char* leftIn1;
        const char* leftIn2;
    } cases[] = {
        {"all moved, out of the warehouse it came to", 100, 2, "100", false, "0", "0"},
        {"all moved, out of the warehouse it left", 100, 1, "1", true, "0", "100"},
        {"some moved, out of the warehouse it came to, within what came", 60, 2, "50", false, "40", "10"},
        {"some moved, out of the warehouse it came to, beyond what came", 60, 2, "61", true, "40", "60"},
        {"some moved, out of the warehouse it left, what stayed", 60, 1, "40", false, "0", "60"},
        {"some moved, out of the warehouse it left, beyond what stayed", 60, 1, "41", true, "40", "60"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString item = QStringLiteral("T%1").arg(++n);
        Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, COSTMETHOD, UNIT1, UNITPRICE) values "
                            "('%1', 'Pindahan', 0, 'AVERAGE', 'PCS', 5000)").arg(item));
        Exec(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                            "TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (%1, '%2', 100, 0, 0, "
                            "2026, 1, 'P', '2026-01-05', 3000, 3000, 1, 1, 97)").arg(-10 - n).arg(item));
        Commit();
        {
            TdmStockTrans transfer(nullptr, 1, -1, nullptr, Db.get());
            transfer.ConnectDatabase();
            transfer.SetTransferDate(EncodeDate(2026, 3, 1));
            transfer.SetFromWHID(1);
            transfer.SetToWHID(2);
            transfer.SetDescription(QStringLiteral("Pindah gudang"));
            const int i = transfer.AppendLine();
            transfer.SetLineItemNo(i, item);
            transfer.SetLineQuantity(i, Currency(c.moved));
            transfer.PostLine(i);
            transfer.SaveAndCommit();
        }
        auto dm = Invoice(10, item.toLatin1().constData(), "5000");
        dm->SetWarehouseID(c.warehouse);
        dm->SetLineQuantity(0, C(c.sold));
        const QString name = c.warehouse == 1 ? QStringLiteral("'Pusat'") : QStringLiteral("'Cabang'");
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }),
                  c.refused ? Format(MSG_ONHAND_NOT_ENOUGH.Text() + QStringLiteral("\r[Available Qty = %s PCS]"),
                                     {QStringLiteral("'%1'").arg(item), name,
                                      QString::fromLatin1(c.warehouse == 1 ? c.leftIn1 : c.leftIn2)})
                            : QStringLiteral("<no error>"));
        dm.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINVDET where ITEMNO = '%1'").arg(item)), c.refused ? 0 : 1);
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMHIST where ITEMNO = '%1'").arg(item)), c.refused ? 1 : 2);
        EXPECT_EQ(Read(QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('2099-01-01', '%1', 1)").arg(item)), C(c.leftIn1));
        EXPECT_EQ(Read(QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('2099-01-01', '%1', 2)").arg(item)), C(c.leftIn2));
    }
    ExpectJournalsBalance();
}

// 100 pieces of A lie in 'Pusat'; the invoice sells 101. Where stock may not go below zero the
// save is refused with what the warehouse holds (the warehouse named only when the company keeps
// more than one); where it may, a clerk without the right to sell beyond stock is refused, one
// with it is asked, and no leaves no invoice.
TEST_F(InvoiceChecksTest, AShortageIsToldWithWhatTheWarehouseHoldsOrAskedAbout)
{
    const testsupport::ScopedPreferences preferences(Q());
    Commit();
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    struct Case {
        const char* name;
        bool multiWarehouse;
        bool negativeAllowed;
        bool right;
        bool answer;
        QString message;
    };
    const QString tail = QStringLiteral("\r[Available Qty = 100 PCS]");
    const Case cases[] = {
        {"one warehouse", false, false, true, true, QStringLiteral("Item 'A' is not enough in  warehouse") + tail},
        {"several warehouses", true, false, true, true, QStringLiteral("Item 'A' is not enough in 'Pusat' warehouse") + tail},
        {"no right to sell beyond stock", true, true, false, true,
         QStringLiteral("You do not have the right to sell item 'A' \rmore than quantity in 'Pusat' warehouse\r"
                        "[Available Qty = 100 ]")},
        {"asked, no", true, true, true, false, QStringLiteral("<abort>")},
        {"asked, yes", true, true, true, true, QStringLiteral("<no error>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetPreferenceData()->MultiWarehouse = c.multiWarehouse;
        GetPreferenceData()->WarehouseQtyCanBeNegative = c.negativeAllowed;
        GetUserPrivilage()->ALLOWOVQTY = c.right;
        const int before = Rows(QStringLiteral("select count(*) from ARINV"));
        auto dm = Invoice(10, "A", "5000");
        dm->SetWarehouseID(1);
        dm->SetLineQuantity(0, C("101"));
        QStringList asked;
        dm->OnConfirmStockShortage = [&](const QString& text) {
            asked << text;
            return c.answer;
        };
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), c.message);
        const bool wasAsked = c.negativeAllowed && c.right;
        EXPECT_EQ(asked, wasAsked ? QStringList{ConfirmStockShortage(QStringLiteral("A"), QStringLiteral("Pusat"),
                                                                     QStringLiteral("PCS"), C("100"))}
                                  : QStringList());
        dm.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV")), before + (c.message == QLatin1String("<no error>")));
    }
    FreeUserPrivilage();
}

// A costs 3,000 a piece (100 bought at 3,000), the grouping item G two of them a set. Under the
// company's error switch a line sold below what it costs refuses the save; under the warning the
// clerk is asked, no keeps the invoice unsaved, and the box ticked switches the warning off for
// the workstation.
TEST_F(InvoiceChecksTest, ALineSoldBelowItsCostIsRefusedOrAskedAbout)
{
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE) values ('G', 'Set', 3, "
                        "'SET', 9000)"));
    Exec(QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 1, 'A', 2, 'PCS')"));
    const testsupport::ScopedPreferences preferences(Q());
    Commit();
    GetPreferenceData()->CompanyErrorUnderCOGS = true;
    GetPreferenceData()->CompanyWarningUnderCOGS = false;
    const struct {
        const char* item;
        const char* quantity;
        const char* price;
        const char* discount;
        bool under;
    } cases[] = {
        {"A", "10", "3000", "", false},       // exactly its cost
        {"A", "10", "2999.9999", "", true},
        {"A", "2", "3300", "10", true},       // 2,970 after its discount
        {"G", "3", "6000", "", false},        // two pieces of A a set
        {"G", "3", "5999", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " " + c.price);
        auto dm = Invoice(10, c.item, c.price);
        dm->SetLineQuantity(0, C(c.quantity));
        if (*c.discount)
            dm->SetLineDiscount(0, QString::fromLatin1(c.discount));
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }),
                  c.under ? Format(MSG_SO_UNDER_COST.Text(), {QString::fromLatin1(c.item)}) : QStringLiteral("<no error>"));
    }
    // A delivery order is no sale: it is not held against the cost.
    {
        auto dm = Invoice(10, "A", "1", true);
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    }

    GetPreferenceData()->CompanyErrorUnderCOGS = false;
    GetPreferenceData()->CompanyWarningUnderCOGS = true;
    const int before = Rows(QStringLiteral("select count(*) from ARINV"));
    auto dm = Invoice(10, "A", "100");
    QStringList asked;
    bool answer = false, tick = false;
    dm->OnConfirmUnderCost = [&](const QString& text, bool& dontAskAgain) {
        asked << text;
        dontAskAgain = tick;
        return answer;
    };
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<abort>"));
    EXPECT_EQ(asked, QStringList{Format(MSG_SO_UNDER_COST_WARNING.Text(), {QStringLiteral("A")})});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV")), before);
    // Ticked, the workstation's warning goes off, and the sale goes on.
    GetPreferenceData()->CompanyWarningUnderCOGS = false;
    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("WarningUnderCOGS"), true);
    answer = tick = true;
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_FALSE(TRegIniFile(QString::fromLatin1(KestrovaRegistryKey))
                     .ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("WarningUnderCOGS"), true));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV")), before + 1);
}

// The service S sells to account 4102. An account in a currency of its own is posted to only by
// an invoice in that currency or in the company's; any other is refused naming the account and
// the item, and leaves no invoice.
TEST_F(InvoiceChecksTest, AnItemsAccountsAreInTheCustomersCurrencyOrTheCompanys)
{
    Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (3, 'SGD', 11000)"));
    Commit();
    const QString refused =
        QStringLiteral("Sales Account currency of Item 'S' is different with Customer currency.");
    const struct {
        const char* name;
        int customer;
        const char* accountCurrency;
        bool refused;
    } cases[] = {
        {"no currency of its own", 10, "null", false},
        {"rupiah invoice, rupiah account", 10, "1", false},
        {"rupiah invoice, dollar account", 10, "2", true},
        {"dollar invoice, dollar account", DollarCustomer, "2", false},
        {"dollar invoice, rupiah account", DollarCustomer, "1", false},
        {"dollar invoice, Singapore account", DollarCustomer, "3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("update GLACCNT set CURRENCYID = %1 where GLACCOUNT = '4102'").arg(QLatin1String(c.accountCurrency)));
        Commit();
        const int before = Rows(QStringLiteral("select count(*) from ARINV"));
        auto dm = Invoice(c.customer, "S", "100");
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), c.refused ? refused : QStringLiteral("<no error>"));
        dm.reset();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV")), before + (c.refused ? 0 : 1));
    }
}

// The grouping item G holds A and the suspended X. Entered by the clerk it names what is
// suspended and asks: no gives the line up, yes brings G with A alone.
TEST_F(InvoiceChecksTest, AGroupWithSuspendedMembersIsAskedAbout)
{
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, SUSPENDED) values ('X', 'Lama', 0, "
                        "'PCS', 1)"));
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE) values ('G', 'Set', 3, "
                        "'SET', 9000)"));
    Exec(QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 1, 'A', 2, 'PCS')"));
    Exec(QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 2, 'X', 1, 'PCS')"));
    Commit();
    auto dm = Invoice(10, "S", "100");
    QStringList asked;
    bool answer = false;
    dm->OnConfirmSuspendedMembers = [&](const QString& text) {
        asked << text;
        return answer;
    };
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("G")); }), QStringLiteral("<abort>"));
    EXPECT_EQ(asked, QStringList{QStringLiteral("Item X on Item G has been suspended\rDo you want to continue?")});
    EXPECT_EQ(dm->LineCount(), 1);
    answer = true;
    EXPECT_EQ(MessageOf([&] { dm->AppendLine(QStringLiteral("G")); }), QStringLiteral("<no error>"));
    ASSERT_EQ(dm->LineCount(), 3);
    EXPECT_EQ(dm->Line(2).ItemNo, QStringLiteral("A"));
    // A group without suspended members is not asked about.
    Exec(QStringLiteral("update ITEM set SUSPENDED = 0 where ITEMNO = 'X'"));
    Commit();
    asked.clear();
    dm->AppendLine(QStringLiteral("G"));
    EXPECT_TRUE(asked.isEmpty());
}

// Where departments are in use and the workstation warns of lines without one, the save asks
// once; no stops it with nothing stored, the box ticked switches the warning off.
TEST_F(InvoiceChecksTest, LinesWithoutADepartmentAreAskedAboutOnce)
{
    const testsupport::ScopedPreferences preferences(Q());
    Commit();
    GetPreferenceData()->MultiDepartment = true;
    SetWarnDepartmentNotFilled(true);
    const int before = Rows(QStringLiteral("select count(*) from ARINV"));
    auto dm = Invoice(10, "S", "100");
    dm->AppendLine(QStringLiteral("S"));
    QStringList asked;
    int answer = 7;
    bool tick = false;
    dm->OnMessageConfirmWithCheckBox = [&](QObject*, const QString& text, bool& condition, int& result) {
        asked << text;
        condition = tick;
        result = answer;
    };
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<abort>"));
    EXPECT_EQ(asked, QStringList{STR_MESSAGEWARNINGDEPTNOTFILLED.Text()});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV")), before);
    answer = 6;
    tick = true;
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("<no error>"));
    EXPECT_EQ(asked.size(), 2);
    EXPECT_FALSE(GetWarnDepartmentNotFilled());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV")), before + 1);
}

// A customer's opening balance is an invoice listed for the customer card: opened in the
// window, its lines can be neither added, changed nor deleted; the module the card's entry
// drives (no window) changes them.
TEST_F(InvoiceChecksTest, AnOpeningBalanceInvoiceKeepsItsLinesInTheWindow)
{
    int id = 0;
    {
        auto dm = Invoice(10, "S", "100");
        dm->SaveAndCommit();
        id = dm->Header().ARInvoiceID;
    }
    Exec(QStringLiteral("insert into CUSTOMEROBLIST (CUSTOMERID, ARINVOICEID) values (10, %1)").arg(id));
    Commit();
    const QString refused = QStringLiteral("Cannot edit invoice, it is Customer opening balance.");
    const struct {
        const char* name;
        std::function<void(TdmARInvoice&)> change;
    } cases[] = {
        {"a line added", [](TdmARInvoice& dm) { dm.AppendLine(QStringLiteral("S")); }},
        {"a quantity changed", [](TdmARInvoice& dm) { dm.SetLineQuantity(0, C("2")); }},
        {"a price changed", [](TdmARInvoice& dm) { dm.SetLinePrice(0, C("200")); }},
        {"a line deleted", [](TdmARInvoice& dm) { dm.DeleteLine(0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool window : {true, false}) {
            TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
            dm.ConnectDatabase();
            int focused = 0;
            if (window)
                dm.OnFocusInvoiceNo = [&] { ++focused; };
            dm.OpenInvoice(id);
            EXPECT_EQ(MessageOf([&] { c.change(dm); }), window ? refused : QStringLiteral("<no error>"));
            EXPECT_EQ(focused, window ? 1 : 0);
            dm.Cancel();
        }
    }
}
