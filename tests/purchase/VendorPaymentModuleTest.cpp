// Vendor payments saved through their data module: allocation over open invoices with
// discount rows, the journal in one currency and across rates, the refusals that store nothing,
// change and deletion exact, and two clerks who never pay one invoice's owing twice. The last
// test runs random purchases, payments, changes and deletions through two attachments and
// compares every invoice's owing and every item's stock and cost with the history, and the
// ledger with both.

#include "PurchaseFixture.h"

#include "support/DepartmentWarning.h"
#include "core/ProjectResourceString.h"
#include "core/PurchaseText.h"
#include "core/UtilityText.h"

#include <random>

using namespace purchasetest;
using namespace ProjectResourceString;

TEST_F(PurchaseTest, APaymentWithADiscountSettlesTheInvoice)
{
    const int invoice = SavedInvoice("B", "10", "1000"); // 10,000 and 1,000 tax
    auto pay = Payment();
    EXPECT_EQ(pay->Header().BankAccount, QString(Accounts::Cash));
    ASSERT_EQ(pay->OpenInvoices().size(), 1u);
    EXPECT_EQ(pay->GetInvoiceOwing(invoice), C("11000"));
    pay->SetInvoiceDiscounts(invoice, {{QString(Accounts::OfficeExpense), C("500"), 0, 0}});
    pay->SetInvoicePayment(invoice, C("10500"));
    EXPECT_EQ(pay->Header().ChequeAmount, C("10500"));
    pay->SaveAndCommit();
    const int gl = pay->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("11000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::OfficeExpense), C("-500"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("-10500"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select CHEQUEAMOUNT from APCheq")), C("10500"));
    EXPECT_EQ(Read(QStringLiteral("select DISCOUNT from APInvChq")), C("500"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInvChq_Disc")), 1);
    ExpectBooksBalance();
    // Paid now: it is no longer offered.
    auto next = Payment();
    EXPECT_TRUE(next->OpenInvoices().empty());
}

// A payment moved to another bank account leaves the bank reconciliation it was matched in (and
// its journal leaves the first account); a payment changed otherwise stays reconciled.
TEST_F(PurchaseTest, APaymentMovedToAnotherBankLeavesItsReconciliation)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT) values "
                              "('1103', 'Bank BCA', 7, 1, '1100')"));
    const int invoice = SavedInvoice("B", "1", "1000"); // 1,000 and 100 tax
    auto pay = Payment();
    pay->SetBankAccount(QString(Accounts::Cash));
    pay->TogglePayment(invoice);
    pay->SaveAndCommit();
    const int id = pay->Header().ChequeID;
    const int gl = pay->Header().GLHistID;
    pay.reset();
    ExecCommit(QStringLiteral("update APCHEQ set RECONCILED = 1, RECONCILEID = 7 where CHEQUEID = %1").arg(id));
    const QString reconciliation =
        QStringLiteral("select count(*) from APCHEQ where CHEQUEID = %1 and RECONCILED = 1 and RECONCILEID = 7").arg(id);
    {
        auto same = Payment(id);
        same->SetDescription(QStringLiteral("checked"));
        same->SaveAndCommit();
    }
    EXPECT_EQ(Rows(reconciliation), 1);
    {
        auto moved = Payment(id);
        EXPECT_TRUE(moved->Header().Reconciled);
        moved->SetBankAccount(QStringLiteral("1103"));
        moved->SaveAndCommit();
        EXPECT_FALSE(moved->Header().Reconciled);
    }
    EXPECT_EQ(Rows(reconciliation), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where CHEQUEID = %1 and RECONCILED = 0 and RECONCILEID is "
                                  "null and BANKACCNT = '1103'")
                       .arg(id)),
              1);
    EXPECT_EQ(JournalAmount(gl, "1103"), C("-1100"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), Currency());
    ExpectBooksBalance();
}

// With departments in use and the warning on, a save asks about the department the payment does
// not name: "no" stops the save silently with nothing stored and the department focused, "yes"
// with the box ticked saves it and switches the warning off for this workstation.
TEST_F(PurchaseTest, TheDepartmentWarningOfAPaymentsSaveMayStopIt)
{
    const int invoice = SavedInvoice("B", "1", "1000");
    testsupport::ScopedDepartmentWarning warning;
    auto pay = Payment();
    pay->TogglePayment(invoice);
    pay->OnMessageConfirmWithCheckBox = warning.Confirm();
    pay->OnSetFocusComponent = warning.Focus();
    EXPECT_THROW(pay->SaveAndCommit(), EAbort) << "a silent stop";
    ASSERT_EQ(warning.Asked.size(), 1);
    EXPECT_EQ(warning.Asked[0], STR_MESSAGEWARNINGDEPTNOTFILLED.Text());
    EXPECT_EQ(warning.Focused, QStringList{QStringLiteral("lcDept")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 0);
    EXPECT_TRUE(pay->IsNewPayment());
    warning.Answer = 6;
    warning.Tick = true;
    pay->SaveAndCommit();
    EXPECT_EQ(warning.Asked.size(), 2);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 1);
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), Currency());
    EXPECT_FALSE(GetWarnDepartmentNotFilled());
}

// A dollar invoice booked at 14,000 and paid at 15,000 from the dollar account: the payable at
// the invoice's rate, the bank at the payment's, the difference realized.
TEST_F(PurchaseTest, AForeignPaymentRealizesTheDifferenceOfTheRates)
{
    auto inv = Invoice({{"B", "10", "10"}}, DollarVendor);
    inv->SetRate(C("14000"));
    inv->SaveAndCommit();
    const int invoice = inv->Header().APInvoiceID;
    auto pay = Payment(-1, DollarVendor);
    EXPECT_EQ(pay->Header().BankAccount, QString(Accounts::DollarBank));
    pay->SetRate(C("15000"));
    pay->TogglePayment(invoice);
    EXPECT_EQ(pay->Header().ChequeAmount, C("100"));
    pay->SaveAndCommit();
    const int gl = pay->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable), C("1400000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable, true), C("100"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarBank), C("-1500000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarBank, true), C("-100"));
    EXPECT_EQ(JournalAmount(gl, Accounts::RealizedGainLoss), C("100000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

TEST_F(PurchaseTest, RefusedPaymentsStoreNothing)
{
    const int invoice = SavedInvoice("B", "10", "1000");
    auto pay = Payment();
    EXPECT_EQ(MessageOf([&] { pay->SetInvoicePayment(invoice, C("11000.0001")); }), MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    EXPECT_TRUE(pay->Allocations().empty());
    EXPECT_EQ(MessageOf([&] { pay->SetInvoiceDiscounts(invoice,
                                                       {{QString(Accounts::OfficeExpense), C("11001"), 0, 0}}); }),
              MSG_PI_DISCOUNT_OVER_OWING.Text());
    EXPECT_EQ(MessageOf([&] { pay->SetInvoiceDiscounts(invoice, {{QString(), C("1"), 0, 0}}); }),
              MSG_PI_EMPTY_DISCOUNT.Text());
    EXPECT_EQ(MessageOf([&] { pay->SaveAndCommit(); }), Format(MSG_ERROR_EMPTY.Text(), {STR_INVOICE_AND_PO.Text()}));
    pay->SetInvoicePayment(invoice, C("100"));
    // A payment without its cheque date is refused by name.
    pay->SetChequeDate(TDateTime());
    EXPECT_EQ(MessageOf([&] { pay->SaveAndCommit(); }), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CHEQUEDATE.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 0);
    pay->SetChequeDate(March5);
    EXPECT_EQ(MessageOf([&] { pay->SetVendorID(DollarVendor); }),
              Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {STR_VENDOR.Text()}));
    // A cheque number with a quote is refused as every number is.
    EXPECT_EQ(MessageOf([&] { pay->SetChequeNo(QStringLiteral("CH'1")); }),
              MessageOf([] { CheckRejectedChars(QStringLiteral("'"), Str_Number.Text()); }));
    // One cheque number once per vendor and bank account.
    pay->SetChequeNo(QStringLiteral("CH-1"));
    pay->SaveAndCommit();
    auto again = Payment();
    again->SetInvoicePayment(invoice, C("100"));
    again->SetChequeNo(QStringLiteral("CH-1"));
    EXPECT_EQ(MessageOf([&] { again->SaveAndCommit(); }), Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {T_CHEQUENO.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 1);
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv")), C("10900"));
    // A void payment pays nothing.
    again->SetVoid(true);
    EXPECT_TRUE(again->Allocations().empty());
    again->SetChequeNo(QString());
    again->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select VOID from APCheq where CHEQUEID = %1").arg(again->Header().ChequeID)), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv")), C("10900"));
    ExpectBooksBalance();
}

// A payment changed gives back what it no longer pays; deleted, the invoice owes it all again.
TEST_F(PurchaseTest, APaymentChangedAndDeletedLeavesTheOwingExact)
{
    const int first = SavedInvoice("B", "10", "1000");
    const int second = SavedInvoice("A", "1", "5000");
    auto pay = Payment();
    pay->TogglePayment(first);
    pay->SetInvoicePayment(second, C("2000"));
    pay->SaveAndCommit();
    const int id = pay->Header().ChequeID;
    pay.reset();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(first)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(second)), C("3500"));

    auto edit = Payment(id);
    EXPECT_EQ(edit->GetInvoiceOwing(first), C("11000"));
    edit->SetInvoicePayment(first, C("4000"));
    edit->TogglePayment(second);
    edit->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(first)), C("7000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(second)), C("5500"));
    EXPECT_EQ(JournalAmount(edit->Header().GLHistID, Accounts::Cash), C("-4000"));
    ExpectBooksBalance();

    // An invoice with a payment is not deleted.
    TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
    list.ConnectDatabase();
    Commit();
    const QString number =
        SelectText(Q(), QStringLiteral("select INVOICENO from APInv where APInvoiceID = %1").arg(first));
    EXPECT_EQ(MessageOf([&] { list.DeleteInvoice(first); }), Format(MSG_INVOICE_PAYMENT_EXISTS.Text(), {number}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 2);

    edit->DeleteCheque();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 0);
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(first)), C("11000"));
    ExpectBooksBalance();
    list.DeleteInvoice(first);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv")), 1);
    ExpectBooksBalance();
}

// Two clerks pay the same invoice: while the first one's payment is posted and not committed the
// second is refused at once; once it is committed the second sees what is left.
TEST_F(PurchaseTest, TwoClerksNeverPayOneOwingTwice)
{
    const int invoice = SavedInvoice("B", "10", "1000");
    auto other = testsupport::OpenCompany(Company.Path());
    auto first = Payment();
    first->TogglePayment(invoice);
    ASSERT_TRUE(first->SaveCheque()); // posted, not committed
    auto second = Payment(-1, Vendor, other.get());
    Commit();
    const QString number =
        SelectText(Q(), QStringLiteral("select SEQUENCENO from APInv where APInvoiceID = %1").arg(invoice));
    EXPECT_EQ(MessageOf([&] { second->TogglePayment(invoice); }), Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {number}));
    EXPECT_TRUE(second->Allocations().empty());
    first->SaveAndCommit();
    EXPECT_EQ(MessageOf([&] { second->SetInvoicePayment(invoice, C("1")); }), MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), Currency());
    // Nor can the invoice be changed under a payment being saved.
    auto third = Payment();
    const int more = SavedInvoice("B", "1", "1000");
    third->TogglePayment(more);
    auto edit = Module(more, false, Vendor, other.get());
    EXPECT_EQ(MessageOf([&] { edit->SetLineQuantity(0, C("2")); }), MSG_CANNOT_LOCKED.Text());
    third->SaveAndCommit();
    second.reset();
    edit.reset();
    other.reset();
    ExpectBooksBalance();
}

// Random purchases, payments, changes and deletions by two attachments; afterwards every
// invoice owes what its amount less its payments says, every item holds what its lines brought
// at the cost of their line, and the ledger agrees with both.
TEST_F(PurchaseTest, RandomWorkOfTwoAttachmentsKeepsOwingStockAndLedgerEqual)
{
    auto other = testsupport::OpenCompany(Company.Path());
    TIBDatabase* dbs[2] = {Db.get(), other.get()};
    std::mt19937 rnd(20261218);
    auto pick = [&](int n) { return int(rnd() % unsigned(n)); };
    std::vector<int> invoices, payments;
    auto ids = [&](const QString& sql) {
        std::vector<int> v;
        Commit();
        ExecSQLValues(Q(), sql);
        for (; !Q().Eof(); Q().Next())
            v.push_back(Q().Fields(0).AsInteger());
        Q().Close();
        return v;
    };
    int refused = 0;
    for (int step = 0; step < 40; ++step) {
        TIBDatabase* db = dbs[pick(2)];
        invoices = ids(QStringLiteral("select APInvoiceID from APInv order by 1"));
        payments = ids(QStringLiteral("select ChequeID from APCheq order by 1"));
        const int action = invoices.empty() ? 0 : pick(5);
        try {
            if (action == 0) {
                auto dm = Module(-1, false, Vendor, db);
                const int lines = 1 + pick(3);
                for (int i = 0; i < lines; ++i) {
                    const int l = dm->AppendLine(pick(2) ? QStringLiteral("A") : QStringLiteral("B"));
                    dm->SetLineQuantity(l, Currency(1 + pick(5)));
                    dm->SetLinePrice(l, Currency(10 * (1 + pick(300))));
                    if (dm->Line(l).ItemNo == QLatin1String("A") && pick(2))
                        dm->SetLineUnit(l, QStringLiteral("BOX"));
                }
                if (pick(3) == 0)
                    dm->AppendExpense(QString(Accounts::OfficeExpense), Currency(100 * (1 + pick(10))));
                dm->SaveAndCommit();
            } else if (action == 1) {
                auto dm = Module(invoices[size_t(pick(int(invoices.size())))], false, Vendor, db);
                dm->SetLineQuantity(0, Currency(1 + pick(6)));
                dm->SaveAndCommit();
            } else if (action == 2) {
                auto pay = Payment(-1, Vendor, db);
                const auto open = pay->OpenInvoices();
                if (open.empty())
                    continue;
                const TAPOpenInvoice& inv = open[size_t(pick(int(open.size())))];
                const Currency owing = pay->GetInvoiceOwing(inv.APInvoiceID);
                if (owing.Raw() <= 0)
                    continue;
                pay->SetInvoicePayment(inv.APInvoiceID, pick(2) ? owing : Currency::FromRaw(owing.Raw() / 2));
                pay->SaveAndCommit();
            } else if (action == 3 && !payments.empty()) {
                auto pay = Payment(payments[size_t(pick(int(payments.size())))], Vendor, db);
                if (pick(2))
                    pay->DeleteCheque();
                else if (!pay->Allocations().empty()) {
                    const int invoice = pay->Allocations().front().APInvoiceID;
                    pay->SetInvoicePayment(invoice, Currency::FromRaw(pay->GetInvoiceOwing(invoice).Raw() / 3));
                    pay->SaveAndCommit();
                }
            } else {
                TdmAPInvoices list(nullptr, false, Clerk, nullptr, db);
                list.ConnectDatabase();
                list.DeleteInvoice(invoices[size_t(pick(int(invoices.size())))]);
            }
        } catch (const Exception& e) {
            // Only the refusal of deleting a paid invoice, or a payment above what is owed by a
            // changed invoice, may stop a step; nothing of it is stored.
            ++refused;
            EXPECT_TRUE(e.Message().contains(QStringLiteral("Payment")) || e.Message().contains(QStringLiteral("Pembayaran")) ||
                        e.Message().contains(QStringLiteral("pembayaran")))
                << e.Message().toStdString();
        }
    }
    Commit();
    // Each invoice owes its amount less what the payments settled on it.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv a where a.OWING <> a.INVOICEAMOUNT - (select "
                                  "coalesce(sum(c.PAYMENTAMOUNT + c.DISCOUNT), 0) from APInvChq c where c.APInvoiceID = "
                                  "a.APInvoiceID)")),
              0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInv where OWING < 0")), 0);
    // Each item holds what the lines brought, each history row at the cost of its line.
    for (const char* item : {"A", "B"}) {
        SCOPED_TRACE(item);
        EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = '%1'")
                           .arg(QString::fromLatin1(item))),
                  Read(QStringLiteral("select coalesce(sum(Quantity * UnitRatio), 0) from APItmDet where RIID is null and ItemNo = '%1'")
                           .arg(QString::fromLatin1(item))));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APItmDet d join ItemHist h on h.ItemHistID = d.ItemHistID where "
                                  "h.Quantity <> d.Quantity * d.UnitRatio or h.Cost <> cast(d.ItemCostBase / d.UnitRatio "
                                  "as numeric(18, 4))")),
              0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APItmDet d where not exists (select 1 from ItemHist h where "
                                  "h.ItemHistID = d.ItemHistID)")),
              0);
    ExpectBooksBalance();
    EXPECT_LT(refused, 40);
    other.reset();
}

// An invoice of 1,000 before tax with a discount row of 50 and PPh 23 of 2% withheld: the
// vendor receives 930, the payable is settled by 1,000, the tax office is owed 20 on the tax's
// purchase account (its sales account is what customers withheld from us).
TEST_F(PurchaseTest, PPh23IsWithheldFromTheVendorAndOwedToTheTaxOffice)
{
    Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (3, 'W', 2, "
                        "'1105', '2201', 'PPh 23')"));
    Commit();
    auto inv = Invoice({{"B", "1", "1000"}});
    inv->SetTaxes(0, 0);
    inv->SaveAndCommit();
    const int invoice = inv->Header().APInvoiceID;
    auto pay = Payment();
    pay->TogglePayment(invoice);
    // Paid in full, no room is left for a discount.
    EXPECT_EQ(MessageOf([&] { pay->SetInvoiceDiscounts(invoice,
                                                       {{QString(Accounts::OfficeExpense), C("50"), 0, 0}}); }),
              MSG_PI_DISCOUNT_OVER_OWING.Text());
    pay->SetInvoicePayment(invoice, C("900"));
    pay->SetInvoiceDiscounts(invoice, {{QString(Accounts::OfficeExpense), C("50"), 0, 0}});
    EXPECT_EQ(MessageOf([&] { pay->SetInvoicePayment(invoice, C("1000")); }), MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    pay->SetInvoicePayment(invoice, C("950"));
    pay->SetInvoicePPh23(invoice, 3, QStringLiteral("BP-1"));
    ASSERT_EQ(pay->Allocations().size(), 1u);
    EXPECT_EQ(pay->Allocations()[0].PPh23Amount, C("20"));
    EXPECT_EQ(pay->Header().ChequeAmount, C("930"));
    pay->SaveAndCommit();
    const int gl = pay->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("1000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::OfficeExpense), C("-50"));
    EXPECT_EQ(JournalAmount(gl, Accounts::VATOut), C("-20"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("-930"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select PPH23AMOUNT from APInvChq")), C("20"));
    ExpectBooksBalance();

    // Paid in part: a second payment cannot withhold the invoice's PPh 23 again; the refusal names
    // the bill by the vendor's number and the payment by its form number.
    auto part = Invoice({{"B", "1", "1000"}});
    part->SetTaxes(0, 0);
    part->SaveAndCommit();
    const int second = part->Header().APInvoiceID;
    auto one = Payment();
    one->SetInvoicePayment(second, C("500"));
    one->SetInvoicePPh23(second, 3);
    one->SaveAndCommit();
    auto two = Payment();
    two->SetInvoicePayment(second, C("100"));
    EXPECT_EQ(MessageOf([&] { two->SetInvoicePPh23(second, 3); }),
              Format(MSG_PI_PPH23_EXISTS.Text(), {part->Header().InvoiceNo, one->Header().SequenceNo}));
}

// A dollar invoice owes 20 dollars before tax and 30,000 rupiah of tax: a fiscal payment from the
// rupiah account pays the tax, an ordinary one from the dollar account the rest.
TEST_F(PurchaseTest, AFiscalPaymentPaysTheTaxOwedInTheHomeCurrency)
{
    auto inv = Invoice({{"B", "2", "10"}}, DollarVendor);
    inv->SetRate(C("14000"));
    inv->SetFiscalRate(C("15000"));
    inv->SetTaxes(1, 0);
    inv->SetInvoiceIsTaxable(true);
    inv->SaveAndCommit();
    const int invoice = inv->Header().APInvoiceID;

    auto fiscal = Payment(-1, DollarVendor);
    fiscal->SetFiscalPayment(true);
    fiscal->SetBankAccount(QString(Accounts::Cash));
    EXPECT_EQ(fiscal->Header().Rate, C("1"));
    EXPECT_EQ(fiscal->GetInvoiceOwing(invoice), C("30000"));
    fiscal->TogglePayment(invoice);
    EXPECT_EQ(MessageOf([&] { fiscal->SetFiscalPayment(false); }),
              Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {STR_PI_FISCAL_PAYMENT.Text()}));
    fiscal->SaveAndCommit();
    const int gl = fiscal->Header().GLHistID;
    // The tax is owed on the rupiah payable: it leaves there, at rate 1.
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("30000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable, true), C("30000"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable), Currency());
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("-30000"));
    EXPECT_EQ(Balance(Accounts::Payable), Currency());
    EXPECT_EQ(Read(QStringLiteral("select OWINGDC from APInv where APInvoiceID = %1").arg(invoice)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), C("20"));

    auto rest = Payment(-1, DollarVendor);
    rest->SetRate(C("14000"));
    rest->TogglePayment(invoice);
    EXPECT_EQ(rest->Header().ChequeAmount, C("20"));
    rest->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice)), Currency());
    // Everything the invoice put on either payable is paid off.
    EXPECT_EQ(Balance(Accounts::DollarPayable), Currency());
    EXPECT_EQ(Balance(Accounts::Payable), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The server refuses the commit of a posted payment: nothing of it is stored, the invoice owes
// what it owed, and saving the payment again stores it once.
TEST_F(PurchaseTest, APaymentWhoseCommitFailsIsStoredOnceWhenSavedAgain)
{
    const int invoice = SavedInvoice("B", "10", "1000");
    const QString owingOf = QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice);
    const Currency owing = Read(owingOf);
    bool refuse = true;
    auto pay = Payment();
    pay->OnBeforeCommit = [&] {
        if (refuse)
            throw Exception(QStringLiteral("commit refused"));
    };
    pay->SetInvoicePayment(invoice, C("4000"));
    ASSERT_TRUE(pay->SaveCheque()); // posted, not committed
    EXPECT_EQ(MessageOf([&] { pay->SaveAndCommit(); }), QStringLiteral("commit refused"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInvChq")), 0);
    EXPECT_EQ(Read(owingOf), owing);
    EXPECT_TRUE(pay->IsNewPayment());
    refuse = false;
    pay->SaveAndCommit();
    EXPECT_FALSE(pay->IsNewPayment());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APInvChq")), 1);
    EXPECT_EQ(Read(owingOf), owing - C("4000"));
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct GLHistID) from GLHist")), 2);
    pay.reset();
    ExpectBooksBalance();

    // The stored payment changed and its commit refused: the change is stored when saved again.
    auto change = Payment(Rows(QStringLiteral("select max(ChequeID) from APCheq")));
    change->OnBeforeCommit = [&] {
        if (refuse)
            throw Exception(QStringLiteral("commit refused"));
    };
    change->SetInvoicePayment(invoice, C("6000"));
    refuse = true;
    EXPECT_EQ(MessageOf([&] { change->SaveAndCommit(); }), QStringLiteral("commit refused"));
    EXPECT_EQ(Read(owingOf), owing - C("4000"));
    EXPECT_EQ(change->Allocations().size(), 1u);
    refuse = false;
    change->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 1);
    EXPECT_EQ(Read(owingOf), owing - C("6000"));
    change.reset();
    ExpectBooksBalance();
}

// A stored payment raised to what the bill owes, its commit refused; meanwhile another clerk pays
// the rest of the same bill. Saved again (or refused), the first payment never pays the bill
// beyond what it owes: what the payments hold of it and what it still owes add up.
TEST_F(PurchaseTest, ARefusedPaymentSavedAgainNeverPaysMoreThanTheBillOwes)
{
    testsupport::CreateCommitRefusal(*Db);
    const int invoice = SavedInvoice("B", "10", "1000");
    const QString owingOf = QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(invoice);
    const Currency owing = Read(owingOf);
    int id = 0;
    {
        auto p = Payment();
        p->SetInvoicePayment(invoice, C("1000"));
        p->SaveAndCommit();
        id = p->Header().ChequeID;
    }
    auto raised = Payment(id);
    raised->SetInvoicePayment(invoice, owing - C("1000"));
    testsupport::MarkCommitRefused(*Db, *raised->WorkTransaction(), true);
    EXPECT_NE(MessageOf([&] { raised->SaveAndCommit(); }), QStringLiteral("<no error>"));
    auto otherDb = testsupport::OpenCompany(Company.Path());
    {
        // Refused while the first clerk holds the bill again, or stored: either way within what
        // the bill owes.
        auto other = Payment(-1, Vendor, otherDb.get());
        MessageOf([&] {
            other->SetInvoicePayment(invoice, owing - C("1000"));
            other->SaveAndCommit();
        });
    }
    MessageOf([&] { raised->SaveAndCommit(); });
    raised.reset();
    otherDb.reset();
    EXPECT_GE(Read(owingOf), Currency());
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(PAYMENTAMOUNT), 0) from APInvChq where APInvoiceID = %1").arg(invoice)),
              owing - Read(owingOf));
    ExpectBooksBalance();
}
// Another clerk changes a stored payment the first clerk has open: its description and how it
// splits the same amount over the bills. The first clerk's next change is refused with the notice
// that the payment is read again, and goes on over what the other clerk stored.
TEST_F(PurchaseTest, APaymentAnotherClerkChangedIsReadAgainBeforeItsChange)
{
    const int first = SavedInvoice("B", "10", "1000");
    const int second = SavedInvoice("A", "1", "5000");
    auto pay = Payment();
    pay->SetInvoicePayment(first, C("3000"));
    pay->SetInvoicePayment(second, C("2000"));
    pay->SaveAndCommit();
    const int id = pay->Header().ChequeID;
    pay.reset();

    auto other = testsupport::OpenCompany(Company.Path());
    auto stale = Payment(id);
    {
        auto changed = Payment(id, Vendor, other.get());
        changed->SetInvoicePayment(first, C("2000"));
        changed->SetInvoicePayment(second, C("3000"));
        changed->SetDescription(QStringLiteral("Pembayaran diubah"));
        changed->SaveAndCommit();
    }
    EXPECT_EQ(MessageOf([&] { stale->SetDescription(QStringLiteral("Pembayaran saya")); }),
              MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(stale->Header().Description, QStringLiteral("Pembayaran diubah"));
    const auto paid = [&](int invoice) {
        for (const TAPChequeAllocation& a : stale->Allocations())
            if (a.APInvoiceID == invoice)
                return a.PaymentAmount;
        return Currency(-1);
    };
    EXPECT_EQ(paid(first), C("2000"));
    EXPECT_EQ(paid(second), C("3000"));
    stale->SetDescription(QStringLiteral("Pembayaran saya"));
    stale->SaveAndCommit();
    // Nor is a payment deleted that another clerk changed since it was shown.
    auto shown = Payment(id);
    {
        auto changed = Payment(id, Vendor, other.get());
        changed->SetInvoicePayment(first, C("2500"));
        changed->SetInvoicePayment(second, C("2500"));
        changed->SaveAndCommit();
    }
    EXPECT_EQ(MessageOf([&] { shown->DeleteCheque(); }), MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCheq")), 1);
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(first)), C("8500"));
    shown.reset();
    auto again = Payment(id);
    again->SetInvoicePayment(first, C("2000"));
    again->SetInvoicePayment(second, C("3000"));
    again->SaveAndCommit();
    again.reset();
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select DESCRIPTION from APCheq where CHEQUEID = %1").arg(id)),
              QStringLiteral("Pembayaran saya"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(first)), C("9000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APInv where APInvoiceID = %1").arg(second)), C("2500"));
    stale.reset();
    other.reset();
    ExpectBooksBalance();
}

// What the clerk types for a bill is what it settles before withholding; a discount then lowers
// the money paid and the bill still settles what was typed. An invoice of 1,000 before tax with
// PPh 23 at 2 %: 500 typed withholds 20 and pays 480; a discount of 30 pays 450. The stored
// allocation, the payment's amount and the invoice's owing agree with plain sums of the rows.
TEST_F(PurchaseTest, TheTypedAmountSettlesTheBillAndADiscountLowersThePayment)
{
    Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '2201', '2201', 'PPh 23')"));
    Commit();
    auto inv = Invoice({{"B", "1", "1000"}});
    inv->SetTaxes(0, 0);
    inv->SaveAndCommit();
    const int invoice = inv->Header().APInvoiceID;
    auto pay = Payment();
    const TAPChequeDiscount discount{QString(Accounts::OfficeExpense), C("30"), 0, 0};
    // A discount with nothing paid has no payment to lower.
    EXPECT_EQ(MessageOf([&] { pay->EnterInvoiceDiscounts(invoice, {discount}); }), MSG_PI_DISCOUNT_OVER_OWING.Text());
    EXPECT_TRUE(pay->Allocations().empty());
    pay->EnterInvoicePayment(invoice, C("500"));
    pay->SetInvoicePPh23(invoice, 3, QStringLiteral("BP-7"));
    const struct {
        const char* step;
        std::function<void()> enter;
        const char *paid, *discount, *withheld;
    } steps[] = {
        {"PPh 23 chosen", [] {}, "480", "0", "20"},
        {"typed again", [&] { pay->EnterInvoicePayment(invoice, C("500")); }, "480", "0", "20"},
        {"discount", [&] { pay->EnterInvoiceDiscounts(invoice, {discount}); }, "450", "30", "20"},
        {"discount changed", [&] { pay->EnterInvoiceDiscounts(invoice, {{discount.Account, C("40"), 0, 0}}); }, "440", "40", "20"},
        {"discount back", [&] { pay->EnterInvoiceDiscounts(invoice, {discount}); }, "450", "30", "20"},
        // Typed with its discount the bill settles more; the withholding stays on the whole bill.
        {"typed with the discount", [&] { pay->EnterInvoicePayment(invoice, C("470")); }, "450", "30", "20"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.enter();
        ASSERT_EQ(pay->Allocations().size(), 1u);
        const TAPChequeAllocation& a = pay->Allocations()[0];
        EXPECT_EQ(a.PaymentAmount, C(s.paid));
        EXPECT_EQ(a.Discount(), C(s.discount));
        EXPECT_EQ(a.PPh23Amount, C(s.withheld));
        EXPECT_EQ(pay->Header().ChequeAmount, C(s.paid));
    }
    // The typed amount and the discount together may reach the owing, not pass it; a discount
    // larger than the payment left is refused and changes nothing.
    EXPECT_EQ(MessageOf([&] { pay->EnterInvoicePayment(invoice, C("970.0001")); }), MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    EXPECT_EQ(MessageOf([&] { pay->EnterInvoiceDiscounts(invoice, {{discount.Account, C("480.0001"), 0, 0}}); }),
              MSG_PI_DISCOUNT_OVER_OWING.Text());
    EXPECT_EQ(pay->Allocations()[0].PaymentAmount, C("450"));
    pay->EnterInvoicePayment(invoice, C("470"));
    pay->SaveAndCommit();
    const Currency settled = Read(QStringLiteral("select sum(PAYMENTAMOUNT + DISCOUNT + PPH23AMOUNT) from APINVCHQ"));
    EXPECT_EQ(settled, C("500"));
    EXPECT_EQ(Read(QStringLiteral("select sum(PAYMENTAMOUNT) from APINVCHQ")), Read(QStringLiteral("select CHEQUEAMOUNT from APCHEQ")));
    EXPECT_EQ(Read(QStringLiteral("select CHEQUEAMOUNT from APCHEQ")), C("450"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT - OWING from APINV where APINVOICEID = %1").arg(invoice)), settled);
    const int gl = pay->Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), settled);
    EXPECT_EQ(JournalAmount(gl, Accounts::OfficeExpense), C("-30"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("-450"));
    ExpectBooksBalance();
}

// A voided payment keeps in its description whom it paid and what: the vendor's number and name,
// then from the later invoice to the earlier each invoice's number with its currency and amount,
// and the whole in the bank's currency; its invoices are cleared.
TEST_F(PurchaseTest, AVoidedPaymentWritesWhomAndWhatItPaid)
{
    const int earlier = SavedInvoice("B", "1", "100"), later = SavedInvoice("B", "1", "50");
    auto pay = Payment();
    pay->SetInvoicePayment(earlier, C("100"));
    pay->SetInvoicePayment(later, C("50"));
    pay->SaveAndCommit();
    auto v = Payment(pay->Header().ChequeID);
    v->SetVoid(true);
    const QString currency = SelectText(Q(), QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = 1"));
    const auto number = [&](int id) {
        return SelectText(Q(), QStringLiteral("select INVOICENO from APINV where APINVOICEID = %1").arg(id));
    };
    const QString vendor = SelectText(Q(), QStringLiteral("select PERSONNO || ' - ' || NAME from PERSONDATA where ID = %1").arg(Vendor));
    const QString expected = QStringLiteral("Vendor No.") + vendor + QStringLiteral(",Paid Invoice No.\"") + number(later) +
                             QStringLiteral("\"=") + currency + QStringLiteral(" 50,\"") + number(earlier) + QStringLiteral("\"=") +
                             currency + QStringLiteral(" 100,Cheque Amount=") + currency + QStringLiteral(" 150");
    EXPECT_EQ(v->Header().Description, expected);
    EXPECT_TRUE(v->Allocations().empty());
    v->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where VOID = 1 and CHEQUEAMOUNT is null")), 1);
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(earlier)),
              Read(QStringLiteral("select INVOICEAMOUNT from APINV where APINVOICEID = %1").arg(earlier)));
}

// A payment of a down-payment bill is a payment of the bills that use it: their latest payment
// date follows at the save, and leaves them when the payment is deleted.
TEST_F(PurchaseTest, PayingADownPaymentBillDatesTheBillsThatUseIt)
{
    auto dp = Module();
    dp->SetIsDownPayment(true);
    dp->AppendExpense(QString(Accounts::PurchaseAdvance), C("4000"));
    dp->SaveAndCommit();
    const int dpID = dp->Header().APInvoiceID;
    auto final = Invoice({{"B", "10", "1000"}});
    final->SetInvoiceIsTaxable(false);
    final->SetDownPaymentUse(dpID, C("2200"));
    final->SaveAndCommit();
    const int id = final->Header().APInvoiceID;
    const QString dated = QStringLiteral("select count(*) from APINV a where a.APINVOICEID = %1 and a.MAXCHEQUEDATE = "
                                         "(select max(CHEQUEDATE) from APCHEQ)")
                              .arg(id);
    EXPECT_EQ(Rows(dated), 0);
    auto pay = Payment();
    pay->TogglePayment(dpID);
    pay->SaveAndCommit();
    EXPECT_EQ(Rows(dated), 1);
    auto gone = Payment(pay->Header().ChequeID);
    gone->DeleteCheque();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1 and MAXCHEQUEDATE is null").arg(id)), 1);
}

// The vendor chosen writes the payee of the cheque: its name, address lines and city, each that
// has text on a line of its own.
TEST_F(PurchaseTest, TheVendorChosenWritesThePayee)
{
    ExecCommit(QStringLiteral("update PERSONDATA set ADDRESSLINE1 = 'Jl. Merdeka 1', ADDRESSLINE2 = null, CITY = 'Bandung' "
                              "where ID = %1").arg(Vendor));
    const int invoice = SavedInvoice("B", "1", "1000");
    auto pay = Payment();
    EXPECT_EQ(pay->Header().Payee, QStringLiteral("CV Pemasok\r\nJl. Merdeka 1\r\nBandung\r\n"));
    pay->TogglePayment(invoice);
    pay->SaveAndCommit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where PAYEE = 'CV Pemasok' || ascii_char(13) || ascii_char(10) || "
                                  "'Jl. Merdeka 1' || ascii_char(13) || ascii_char(10) || 'Bandung' || ascii_char(13) || "
                                  "ascii_char(10)")),
              1);
}

// A suspended vendor is refused by name, the window told first to put the focus back on the
// vendor; the payment keeps the vendor it had. A vendor in good standing tells the window nothing.
TEST_F(PurchaseTest, ASuspendedVendorIsRefusedWithTheFocusBackOnTheVendor)
{
    ExecCommit(QStringLiteral("update PERSONDATA set SUSPENDED = 1 where ID = %1").arg(DollarVendor));
    const QString name = SelectText(Q(), QStringLiteral("select NAME from PERSONDATA where ID = %1").arg(DollarVendor));
    auto pay = Payment();
    int focused = 0;
    pay->OnFocusVendor = [&] { ++focused; };
    EXPECT_EQ(MessageOf([&] { pay->SetVendorID(DollarVendor); }),
              Format(MSG_ERROR_SUSPENDED.Text(), {STR_VENDOR.Text() + QLatin1Char(' ') + name}));
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(pay->Header().VendorID, Vendor);
    ExecCommit(QStringLiteral("update PERSONDATA set SUSPENDED = 0 where ID = %1").arg(DollarVendor));
    pay->SetVendorID(DollarVendor);
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(pay->Header().VendorID, DollarVendor);
}

// The vendor's address on one line: line 1, then each non-empty part after ", ".
TEST_F(PurchaseTest, TheVendorsAddressReadsOnOneLine)
{
    const struct {
        const char* Set;
        const char* Address;
    } cases[] = {
        {"ADDRESSLINE1 = 'Jl. Merdeka 1', ADDRESSLINE2 = 'Blok B', CITY = 'Bandung', STATEPROV = 'Jawa Barat', "
         "ZIPCODE = '40111', COUNTRY = 'Indonesia'",
         "Jl. Merdeka 1, Blok B, Bandung, Jawa Barat, 40111, Indonesia"},
        {"ADDRESSLINE1 = 'Jl. Merdeka 1', ADDRESSLINE2 = '', CITY = 'Bandung', STATEPROV = null, ZIPCODE = null, "
         "COUNTRY = null",
         "Jl. Merdeka 1, Bandung"},
        {"ADDRESSLINE1 = null, ADDRESSLINE2 = null, CITY = 'Bandung', STATEPROV = null, ZIPCODE = '40111', COUNTRY = null",
         "Bandung, 40111"},
    };
    for (const auto& c : cases) {
        ExecCommit(QStringLiteral("update PERSONDATA set %1 where ID = %2").arg(QLatin1String(c.Set)).arg(Vendor));
        auto pay = Payment();
        EXPECT_EQ(pay->VendorAddress(), QLatin1String(c.Address)) << c.Set;
    }
}

// A clerk who may not make payments is refused a new one with the menu's words; one who may not
// change them is refused the change of a stored one, which stays as it was.
TEST_F(PurchaseTest, TheClerksRightsGuardNewAndChangedPayments)
{
    const int invoice = SavedInvoice("B", "1", "1000");
    int id = 0;
    {
        auto pay = Payment();
        pay->TogglePayment(invoice);
        pay->SaveAndCommit();
        id = pay->Header().ChequeID;
    }
    ExecCommit(QStringLiteral("update USERS set MAKEPAYMENTC = 0, MAKEPAYMENTE = 0 where USERID = %1").arg(Clerk));
    EXPECT_EQ(MessageOf([&] { Payment(); }), strMsg.Text());
    auto stored = Payment(id);
    EXPECT_EQ(MessageOf([&] { stored->SetDescription(QStringLiteral("changed")); }), MSG_CANNOT_EDIT.Text());
    stored->Cancel();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where DESCRIPTION is null or DESCRIPTION <> 'changed'")), 1);
}

// A rupiah vendor paid from the dollar account pays at the account's rate; moved back to a
// rupiah account the payment is at rate 1 again, and is stored so.
TEST_F(PurchaseTest, ARupiahVendorsPaymentLeavesTheDollarRateWithTheDollarAccount)
{
    const int invoice = SavedInvoice("B", "1", "1000");
    auto pay = Payment();
    pay->SetBankAccount(QString(Accounts::DollarBank));
    EXPECT_EQ(pay->Header().Rate, C("15000"));
    pay->SetBankAccount(QString(Accounts::Cash));
    EXPECT_EQ(pay->Header().Rate, C("1"));
    pay->TogglePayment(invoice);
    pay->SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select RATE from APCHEQ")), C("1"));
    EXPECT_EQ(JournalAmount(pay->Header().GLHistID, Accounts::Cash), C("-1100"));
    ExpectBooksBalance();
}
