// The purchase invoice's header beyond the vendor and the bill: the terms, the shipment, FOB and
// ship date, the vendor's tax invoice (its numbers and date) and the payable account. What the
// vendor brings (its terms, description and the tax number of its latest bill), what the clerk
// types, what is refused, what the database keeps and what a reopened invoice shows; then the
// same typed into the shown window.

#include "PurchaseFixture.h"

#include "core/ProjectResourceString.h"
#include <QtWidgets/QMenu>
#include "core/UtilitySettings.h"
#include "purchase/APChequeForm.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/PurchaseOrderText.h"
#include "rtl/Format.h"
#include "core/PurchaseText.h"
#include "support/ScopedPreferences.h"
#include "support/ClerkKeyboard.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "templates/TemplatesDM.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableWidget>

using namespace ProjectResourceString;
using namespace purchasetest;
using namespace testsupport;

namespace {

const TDateTime March4 = EncodeDate(2026, 3, 4);
const TDateTime March7 = EncodeDate(2026, 3, 7);
const TDateTime March9 = EncodeDate(2026, 3, 9);

class PurchaseInvoiceHeaderTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (1, 'Net 30', 30)"));
        Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, COD) values (2, 'COD', 0, 1)"));
        Exec(QStringLiteral("insert into SHIPMENT (SHIPID, NAME) values (1, 'Truk Kita')"));
        Exec(QStringLiteral("update PERSONDATA set TERMSID = 1, DEFAULTINVDESCRIPTION = 'Pembelian rutin' where ID = %1")
                 .arg(Vendor));
        // A second payable account of the home currency, and one suspended.
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2103', "
                            "'Payable import', 13, 1)"));
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, SUSPENDED) values "
                            "('2109', 'Payable old', 13, 1, 1)"));
        Commit();
    }
    // One column of a stored invoice as committed, "<null>" for none.
    QString Column(int id, const char* column)
    {
        Commit();
        ExecSQLValues(Q(), QStringLiteral("select %1 from APINV where APINVOICEID = ?").arg(QLatin1String(column)), {id});
        const QString v = Q().Eof() || Q().Fields(0).IsNull() ? QStringLiteral("<null>") : Q().Fields(0).AsString();
        Q().Close();
        return v;
    }
    // What both the module test and the window test type: COD terms, the truck, FOB
    // destination, shipped March 4, tax invoice 010 / 123-45.67890123 of March 7.
    void ExpectTheTypedHeaderStored(int id)
    {
        EXPECT_EQ(Column(id, "TERMSID"), QStringLiteral("2"));
        EXPECT_EQ(Column(id, "SHIPVIA"), QStringLiteral("1"));
        EXPECT_EQ(Column(id, "FOB"), QStringLiteral("Destination"));
        EXPECT_EQ(DateColumn(id, "SHIPDATE"), March4);
        EXPECT_EQ(Column(id, "INVTAXNO1"), QStringLiteral("010"));
        EXPECT_EQ(Column(id, "INVTAXNO2"), QStringLiteral("123-45.67890123"));
        EXPECT_EQ(DateColumn(id, "TAXDATE"), March7);
    }
    TDateTime DateColumn(int id, const char* column)
    {
        Commit();
        ExecSQLValues(Q(), QStringLiteral("select %1 from APINV where APINVOICEID = ?").arg(QLatin1String(column)), {id});
        const TDateTime v = Q().Eof() || Q().Fields(0).IsNull() ? TDateTime() : Q().Fields(0).AsDateTime();
        Q().Close();
        return v;
    }
};

} // namespace

// A new invoice takes the vendor's terms and description and offers the bill number as the tax
// number; what the clerk types instead is stored and read back when the invoice is reopened.
// The next bill of the vendor takes the tax number's code of this one.
TEST_F(PurchaseInvoiceHeaderTest, TheHeaderKeepsTermsShipmentAndTheVendorsTaxInvoice)
{
    auto dm = Invoice({{"B", "10", "1000"}});
    const TAPInvoiceHeader& h = dm->Header();
    EXPECT_EQ(h.TermsID, 1);
    EXPECT_EQ(h.Description, QStringLiteral("Pembelian rutin"));
    EXPECT_EQ(h.InvTaxNo2, h.InvoiceNo);
    EXPECT_EQ(h.TaxDate, March5); // it followed the invoice date
    dm->SetTermsID(2);
    dm->SetShipVia(1);
    dm->SetFOB(QStringLiteral("Destination"));
    dm->SetShipDate(March4);
    dm->SetInvTaxNo1(QStringLiteral(" 010 "));
    dm->SetInvTaxNo2(QStringLiteral("123-45.67890123"));
    dm->SetTaxDate(March7);
    dm->SetInvoiceDate(March9); // a typed tax date no longer follows
    EXPECT_EQ(h.TaxDate, March7);
    dm->SetAPAccount(QStringLiteral("2103"));
    dm->SaveAndCommit();
    const int id = h.APInvoiceID;

    ExpectTheTypedHeaderStored(id);
    EXPECT_EQ(DateColumn(id, "SSPDATE"), March7);
    EXPECT_EQ(DateColumn(id, "INVOICEDATE"), March9);
    EXPECT_EQ(Column(id, "APACCOUNT"), QStringLiteral("2103"));
    EXPECT_EQ(Column(id, "CHEQUEDATE"), QStringLiteral("<null>")); // nothing paid with it
    // The payable is owed on the account chosen.
    EXPECT_EQ(JournalAmount(h.GLHistID, "2103"), C("-11000"));
    EXPECT_EQ(JournalAmount(h.GLHistID, Accounts::Payable), Currency());

    auto again = Module(id);
    const TAPInvoiceHeader& r = again->Header();
    EXPECT_EQ(r.TermsID, 2);
    EXPECT_EQ(r.ShipVia, 1);
    EXPECT_EQ(r.FOB, QStringLiteral("Destination"));
    EXPECT_EQ(r.ShipDate, March4);
    EXPECT_EQ(r.InvTaxNo1, QStringLiteral("010"));
    EXPECT_EQ(r.InvTaxNo2, QStringLiteral("123-45.67890123"));
    EXPECT_EQ(r.TaxDate, March7);
    EXPECT_EQ(r.APAccount, QStringLiteral("2103"));
    EXPECT_FALSE(r.TaxDateFollows);
    again->SetShipDate(TDateTime()); // emptied
    again->SaveAndCommit();
    EXPECT_EQ(Column(id, "SHIPDATE"), QStringLiteral("<null>"));
    again.reset();

    auto next = Module();
    EXPECT_EQ(next->Header().InvTaxNo1, QStringLiteral("010"));
    // A receive item carries no tax invoice.
    auto received = Module(-1, true);
    EXPECT_TRUE(received->Header().InvTaxNo1.isEmpty());
    EXPECT_TRUE(received->Header().InvTaxNo2.isEmpty());
}

// The tax date follows the invoice date on a new invoice and on a stored one whose dates agree;
// not once the clerk typed another, nor once a tax of the invoice was reported.
TEST_F(PurchaseInvoiceHeaderTest, TheTaxDateFollowsTheInvoiceDateUntilTypedOrReported)
{
    const int agreeing = SavedInvoice("B", "1", "1000");
    {
        auto dm = Module(agreeing);
        dm->SetInvoiceDate(March9);
        EXPECT_EQ(dm->Header().TaxDate, March9);
        dm->SaveAndCommit();
    }
    EXPECT_EQ(DateColumn(agreeing, "TAXDATE"), March9);
    Exec(QStringLiteral("update APINV set REPORTEDTAX1 = 1 where APINVOICEID = %1").arg(agreeing));
    Commit();
    {
        auto dm = Module(agreeing);
        dm->SetInvoiceDate(March7);
        EXPECT_EQ(dm->Header().TaxDate, March9);
        dm->SaveAndCommit();
    }
    EXPECT_EQ(DateColumn(agreeing, "TAXDATE"), March9);
    EXPECT_EQ(DateColumn(agreeing, "INVOICEDATE"), March7);
}

// What the header refuses, each with its message, leaving the header as it was.
TEST_F(PurchaseInvoiceHeaderTest, WhatTheHeaderRefuses)
{
    auto dm = Invoice({{"B", "1", "1000"}});
    const TAPInvoiceHeader before = dm->Header();
    const QString payable = STR_APACCOUNT.Text();
    const struct {
        const char* Name;
        std::function<void()> Action;
        QString Message;
    } cases[] = {
        {"unknown terms", [&] { dm->SetTermsID(99); }, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {S_TERMS.Text()})},
        {"unknown shipment", [&] { dm->SetShipVia(99); }, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_SHIPVIA.Text()})},
        {"apostrophe in the tax code", [&] { dm->SetInvTaxNo1(QStringLiteral("01'0")); }, QString()},
        {"apostrophe in the tax number", [&] { dm->SetInvTaxNo2(QStringLiteral("1' or '1'='1")); }, QString()},
        {"tax number too long", [&] { dm->SetInvTaxNo2(QString(31, QLatin1Char('9'))); }, MSG_ERROR_INVOICENO.Text()},
        {"no tax date", [&] { dm->SetTaxDate(TDateTime()); }, QString()},
        {"payable of another currency", [&] { dm->SetAPAccount(QString(Accounts::DollarPayable)); },
         Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {payable + QStringLiteral(" '2102'")})},
        {"not a payable", [&] { dm->SetAPAccount(QString(Accounts::Cash)); },
         Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {payable + QStringLiteral(" '1101'")})},
        {"a parent account", [&] { dm->SetAPAccount(QString(Accounts::CashAndBank)); },
         Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {payable + QStringLiteral(" '1100'")})},
        {"suspended payable", [&] { dm->SetAPAccount(QStringLiteral("2109")); },
         Format(MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("'Payable old'")})},
        {"no payable", [&] { dm->SetAPAccount(QString()); }, Format(MSG_ERROR_UPDATEDATA_1.Text(), {payable})},
    };
    for (const auto& c : cases) {
        const QString message = MessageOf(c.Action);
        EXPECT_NE(message, QStringLiteral("<no error>")) << c.Name;
        if (!c.Message.isEmpty())
            EXPECT_EQ(message, c.Message) << c.Name;
        const TAPInvoiceHeader& h = dm->Header();
        EXPECT_EQ(h.TermsID, before.TermsID) << c.Name;
        EXPECT_EQ(h.ShipVia, before.ShipVia) << c.Name;
        EXPECT_EQ(h.InvTaxNo1, before.InvTaxNo1) << c.Name;
        EXPECT_EQ(h.InvTaxNo2, before.InvTaxNo2) << c.Name;
        EXPECT_EQ(h.TaxDate, before.TaxDate) << c.Name;
        EXPECT_EQ(h.APAccount, before.APAccount) << c.Name;
    }
    dm->SaveAndCommit();

    // Paid, the invoice keeps the account the payment settled.
    auto pay = Payment();
    pay->SetInvoicePayment(dm->Header().APInvoiceID, C("1100"));
    pay->SaveAndCommit();
    auto paid = Module(dm->Header().APInvoiceID);
    EXPECT_EQ(MessageOf([&] { paid->SetAPAccount(QStringLiteral("2103")); }),
              Format(MSG_PI_CHANGE_HAS.Text(), {payable, paid->Header().SequenceNo, STR_PAYMENT.Text()}));
    EXPECT_EQ(paid->Header().APAccount, QString(Accounts::Payable));
    EXPECT_FALSE(paid->IsModified());
}

// A bill of a vendor whose currency has no payable account is refused at the save, naming the
// payable account; nothing is stored.
TEST_F(PurchaseInvoiceHeaderTest, ABillWithoutAPayableAccountIsRefusedNamingIt)
{
    Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (3, 'SGD', 11000)"));
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (23, 'P23', 1, "
                        "'Toko Singapura', 3)"));
    Commit();
    auto dm = Invoice({{"B", "1", "1000"}}, 23);
    ASSERT_TRUE(dm->Header().APAccount.isEmpty());
    EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_APACCOUNT.Text()}));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), 0);
}

// The vendor and the bill number refuse what does not fit, each in its own words, and leave
// the header as it was; a taxed vendor whose card says its prices include the taxes gives the
// invoice inclusive prices.
TEST_F(PurchaseInvoiceHeaderTest, TheVendorAndTheBillNumberRefuseInTheirOwnWords)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, SUSPENDED) values (23, "
                        "'P23', 1, 'UD Tutup', 1, 1)"));
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (24, 'P24', 1, "
                        "'UD Lain', 1)"));
    Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (3, 'SGD', 11000)"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT) values "
                        "('1103', 'Bank SGD', 7, 3, '1100')"));
    Commit();
    auto bare = Module();
    auto dm = Module();
    dm->SetPayment(QString(Accounts::Cash), C("100"), March5);
    auto dollars = Module(-1, false, DollarVendor);
    const struct {
        const char* Name;
        std::function<void()> Action;
        QString Message;
    } cases[] = {
        {"unknown vendor", [&] { bare->SetVendorID(999); },
         Format(MSG_PI_NOT_FOUND_OR_SUSPENDED.Text(), {STR_VENDOR.Text()})},
        {"suspended vendor", [&] { bare->SetVendorID(23); },
         Format(MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("'Vendor P23: UD Tutup'")})},
        // The cash is refused before the vendor is looked at.
        {"unknown vendor with cash entered", [&] { dm->SetVendorID(999); },
         Format(MSG_PI_CHANGE_UNLESS_PAYMENT.Text(), {STR_VENDOR.Text()})},
        {"another vendor with cash entered", [&] { dm->SetVendorID(24); },
         Format(MSG_PI_CHANGE_UNLESS_PAYMENT.Text(), {STR_VENDOR.Text()})},
        {"apostrophe in the bill number", [&] { dm->SetInvoiceNo(QStringLiteral("B'1")); },
         Format(SValidateField.Text(), {Str_Number.Text(), QStringLiteral("'")})},
        {"a dollar bill paid from a third currency", [&] { dollars->SetPayment(QStringLiteral("1103"), C("10"), March5); },
         Format(MSG_PI_BANK_CURRENCY_NOT_HOME.Text(), {STR_VENDOR.Text()})},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageOf(c.Action), c.Message) << c.Name;
    EXPECT_EQ(bare->Header().VendorID, Vendor);
    EXPECT_EQ(dm->Header().VendorID, Vendor);
    EXPECT_EQ(dm->Header().Payment, C("100"));
    EXPECT_TRUE(dollars->Header().PaidFrom.isEmpty());
    // Paid from the home currency's cash, the dollar bill is taken.
    dollars->SetPayment(QString(Accounts::Cash), C("10"), March5);
    EXPECT_EQ(dollars->Header().PaidFrom, QString(Accounts::Cash));

    Exec(QStringLiteral("update PERSONDATA set DEFAULTINCLUSIVETAX = 1 where ID = %1").arg(Vendor));
    Exec(QStringLiteral("update PERSONDATA set DEFAULTINCLUSIVETAX = 1 where ID = 24"));
    Commit();
    auto inclusive = Invoice({{"B", "1", "1100"}});
    EXPECT_TRUE(inclusive->Header().InvoiceIsTaxable);
    EXPECT_TRUE(inclusive->Header().InclusiveTax);
    inclusive->SaveAndCommit();
    EXPECT_EQ(Column(inclusive->Header().APInvoiceID, "INCLUSIVETAX"), QStringLiteral("1"));
    auto untaxed = Module(-1, false, 24);
    EXPECT_FALSE(untaxed->Header().InclusiveTax);

    // The vendor taken off a document without lines takes its terms, payable and taxes with it.
    auto emptied = Module();
    ASSERT_EQ(emptied->Header().TermsID, 1);
    emptied->SetVendorID(0);
    EXPECT_EQ(emptied->Header().TermsID, 0);
    EXPECT_TRUE(emptied->Header().APAccount.isEmpty());
    EXPECT_EQ(emptied->Header().Tax1ID, 0);
}

// Cash paid with the invoice keeps its own date apart from the tax invoice's.
TEST_F(PurchaseInvoiceHeaderTest, TheCashPaymentKeepsItsDateApartFromTheTaxDate)
{
    auto dm = Invoice({{"B", "10", "1000"}});
    dm->SetPayment(QString(Accounts::Cash), C("11000"), March5);
    dm->SetTaxDate(March7);
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID;
    EXPECT_EQ(DateColumn(id, "CHEQUEDATE"), March5);
    EXPECT_EQ(DateColumn(id, "TAXDATE"), March7);
    auto again = Module(id);
    EXPECT_EQ(again->Header().ChequeDate, March5);
    EXPECT_EQ(again->Header().TaxDate, March7);
    again->SetDescription(QStringLiteral("diubah"));
    again->SaveAndCommit();
    EXPECT_EQ(DateColumn(id, "CHEQUEDATE"), March5);
    // Paid on the invoice's date, the cash follows the invoice to another date, journal and all.
    again->SetInvoiceDate(March9);
    EXPECT_EQ(again->Header().ChequeDate, March9);
    EXPECT_EQ(again->Header().TaxDate, March7); // typed apart, it stays
    again->SaveAndCommit();
    EXPECT_EQ(DateColumn(id, "CHEQUEDATE"), March9);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1 and TRANSDATE <> '2026-03-09'")
                       .arg(again->Header().GLHistID)),
              Currency());
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id)), Currency());
    ExpectBooksBalance();
}

namespace {

class PurchaseInvoiceHeaderWindowTest : public PurchaseInvoiceHeaderTest {
protected:
    void SetUp() override
    {
        PurchaseInvoiceHeaderTest::SetUp();
        Exec(QStringLiteral("update ITEM set PTAXCODES = 'P' where ITEMNO = 'B'"));
        Commit();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        PI.reset();
        Messages.RestoreLanguage();
        PurchaseInvoiceHeaderTest::TearDown();
    }
    void Open(int id = -1)
    {
        PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, id, false);
        PI->show();
        PI->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(PI.get()));
    }
    // The text a date box of the window shows for a date.
    QString DateText(TDateTime d)
    {
        TDateEdit box;
        box.SetDate(d);
        return box.text();
    }
    // The box emptied and the text typed, then Tab.
    bool Typed(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        return ClerkKeyboard().Key(Qt::Key_Backspace).Text(text).Key(Qt::Key_Tab).Type(3000);
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<TfrmAPInvoice> PI;
};

} // namespace

TEST_F(PurchaseInvoiceHeaderWindowTest, TheClerkTypesTheTermsShipmentTaxInvoiceAndPayableAccount)
{
    Open();
    PI->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Type(3000));
    ASSERT_EQ(PI->Module().Header().VendorID, Vendor);
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV-77")).Key(Qt::Key_Tab).Type(3000));
    // The vendor's terms; the bill number offered as the tax number; two payable accounts to
    // choose from; the tax invoice shown with the vendor's tax.
    EXPECT_EQ(PI->cboTerms->currentText(), QStringLiteral("Net 30"));
    EXPECT_EQ(PI->editInvTax2->text(), QStringLiteral("INV-77"));
    EXPECT_EQ(PI->edtTaxDate->text(), PI->editInvoiceDate->text());
    EXPECT_TRUE(PI->cboAPAccount->isVisible());
    EXPECT_EQ(PI->cboAPAccount->count(), 2);
    EXPECT_TRUE(PI->editInvTax1->isVisible());

    // Del empties the terms; a letter picks other terms.
    PI->cboTerms->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_EQ(PI->Module().Header().TermsID, 0);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("C")).Type(3000));
    EXPECT_EQ(PI->Module().Header().TermsID, 2);
    PI->cboShipVia->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("T")).Type(3000));
    EXPECT_EQ(PI->Module().Header().ShipVia, 1);
    PI->cboFOB->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Key(Qt::Key_Down).Type(3000));
    EXPECT_EQ(PI->Module().Header().FOB, QStringLiteral("Destination"));
    ASSERT_TRUE(Typed(PI->editShipDate, DateText(March4)));
    // The apostrophe is not taken into the tax numbers.
    ASSERT_TRUE(Typed(PI->editInvTax1, QStringLiteral("0'10")));
    ASSERT_TRUE(Typed(PI->editInvTax2, QStringLiteral("123-45.67890123")));
    ASSERT_TRUE(Typed(PI->edtTaxDate, DateText(March7)));
    PI->cboAPAccount->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    EXPECT_EQ(PI->Module().Header().APAccount, QStringLiteral("2103"));
    ShotOfWindow(PI.get(), "purchase-invoice-header");

    // A line, and Ctrl+S with an unreadable ship date typed: refused, nothing saved; mended, saved.
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    PI->editShipDate->setFocus();
    PI->editShipDate->selectAll();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("99/99")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1u);
    EXPECT_TRUE(PI->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), 0);
    ASSERT_TRUE(Typed(PI->editShipDate, DateText(March4)));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = PI->Module().Header().APInvoiceID;

    ExpectTheTypedHeaderStored(id);
    EXPECT_EQ(Column(id, "APACCOUNT"), QStringLiteral("2103"));
    EXPECT_EQ(JournalAmount(PI->Module().Header().GLHistID, "2103"), C("-4400"));

    // Reopened, the window shows what was stored.
    PI.reset();
    Open(id);
    EXPECT_EQ(PI->cboTerms->currentText(), QStringLiteral("COD"));
    EXPECT_EQ(PI->cboShipVia->currentText(), QStringLiteral("Truk Kita"));
    EXPECT_EQ(PI->cboFOB->currentData().toString(), QStringLiteral("Destination"));
    EXPECT_EQ(PI->editShipDate->text(), DateText(March4));
    EXPECT_EQ(PI->editInvTax1->text(), QStringLiteral("010"));
    EXPECT_EQ(PI->editInvTax2->text(), QStringLiteral("123-45.67890123"));
    EXPECT_EQ(PI->edtTaxDate->text(), DateText(March7));
    EXPECT_EQ(PI->cboAPAccount->currentData().toString(), QStringLiteral("2103"));
    EXPECT_FALSE(PI->Module().IsModified());
}

// With one payable account of the vendor's currency there is nothing to choose: the combo stays
// hidden; a receive item shows neither the account nor the tax invoice.
// Each tax invoice box keeps its own number: the bill number is offered only to an empty second
// box, and a number the clerk typed there, before or after the bill number, stays through every
// later change of the bill number, saved and reopened.
TEST_F(PurchaseInvoiceHeaderWindowTest, EachTaxInvoiceBoxKeepsItsOwnNumber)
{
    Open();
    PI->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Type(3000));
    ASSERT_TRUE(PI->editInvTax2->isVisible());
    const QString code = PI->editInvTax1->text();
    ASSERT_TRUE(Typed(PI->editInvTax2, QStringLiteral("26.00000001")));
    ASSERT_TRUE(Typed(PI->editInvoiceNo, QStringLiteral("INV-81")));
    EXPECT_EQ(PI->editInvTax1->text(), code);
    EXPECT_EQ(PI->editInvTax2->text(), QStringLiteral("26.00000001"));
    ASSERT_TRUE(Typed(PI->editInvoiceNo, QStringLiteral("INV-82")));
    EXPECT_EQ(PI->editInvTax2->text(), QStringLiteral("26.00000001"));
    ASSERT_TRUE(Typed(PI->editInvTax1, QStringLiteral("010")));
    EXPECT_EQ(PI->editInvoiceNo->text(), QStringLiteral("INV-82"));
    EXPECT_EQ(PI->editInvTax2->text(), QStringLiteral("26.00000001"));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    const int id = PI->Module().Header().APInvoiceID;
    ASSERT_GT(id, 0);
    EXPECT_EQ(Column(id, "INVOICENO"), QStringLiteral("INV-82"));
    EXPECT_EQ(Column(id, "INVTAXNO1"), QStringLiteral("010"));
    EXPECT_EQ(Column(id, "INVTAXNO2"), QStringLiteral("26.00000001"));
    PI.reset();
    Open(id);
    EXPECT_EQ(PI->editInvTax1->text(), QStringLiteral("010"));
    EXPECT_EQ(PI->editInvTax2->text(), QStringLiteral("26.00000001"));
    ASSERT_TRUE(Typed(PI->editInvoiceNo, QStringLiteral("INV-83")));
    EXPECT_EQ(PI->editInvTax1->text(), QStringLiteral("010"));
    EXPECT_EQ(PI->editInvTax2->text(), QStringLiteral("26.00000001"));
}

TEST_F(PurchaseInvoiceHeaderWindowTest, NothingToChooseShowsNoPayableAccount)
{
    Exec(QStringLiteral("delete from GLACCNT where GLACCOUNT in ('2103', '2109')"));
    Commit();
    Open();
    PI->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Type(3000));
    EXPECT_FALSE(PI->cboAPAccount->isVisible());
    EXPECT_EQ(PI->Module().Header().APAccount, QString(Accounts::Payable));
    PI.reset();
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2103', "
                        "'Payable import', 13, 1)"));
    Commit();
    PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, -1, true);
    PI->show();
    PI->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(PI.get()));
    PI->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Type(3000));
    ASSERT_EQ(PI->Module().Header().VendorID, Vendor);
    EXPECT_FALSE(PI->cboAPAccount->isVisible());
    EXPECT_FALSE(PI->editInvTax1->isVisible());
    EXPECT_FALSE(PI->edtTaxDate->isVisible());
    // Nor freight: the vendor bills it.
    EXPECT_FALSE(PI->edtFreight->isVisible());
    EXPECT_FALSE(PI->cboFreightAccount->isVisible());
}

// A click on the payable account's caption brings the main window to the front.
TEST_F(PurchaseInvoiceHeaderWindowTest, ThePayableAccountsCaptionBringsTheMainWindowForward)
{
    QWidget main;
    main.setObjectName(QStringLiteral("frmMain"));
    const HWND handle = RegisterWindow(&main, [](const TMessageEvent&) {});
    SetMainWindowHandle(handle);
    main.show();
    Open();
    PI->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Type(3000));
    ASSERT_TRUE(PI->lblAPAccount->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(PI.get()));
    QTest::mouseClick(PI->lblAPAccount, Qt::LeftButton);
    const bool forward = QTest::qWaitForWindowActive(&main, 3000);
    SetMainWindowHandle(0);
    UnregisterWindow(handle);
    EXPECT_TRUE(forward);
}

// The freight the vendor bills, typed under the taxes: the total follows each key, the account
// box comes with it and is needed to save; saved with Ctrl+S still in the box, the bill owes and
// books it; reopened, it shows it.
TEST_F(PurchaseInvoiceHeaderWindowTest, TheClerkTypesTheFreightAndItsAccount)
{
    const auto shown = [](const char* amount) { return FormatFloat(QStringLiteral("#,##0.####"), C(amount).ToDouble()); };
    Open();
    PI->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Type(3000));
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("FRT-1")).Key(Qt::Key_Tab).Type(3000));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    // Two of B at 2,000 with 10 % tax.
    ASSERT_EQ(PI->lblTotInvoice->text(), shown("4400"));
    EXPECT_TRUE(PI->edtFreight->isVisible());
    EXPECT_FALSE(PI->cboFreightAccount->isVisible());

    // The total follows the keys; no sign is taken; what cannot be read waits for the field to be
    // left, saying nothing while the clerk types.
    PI->edtFreight->setFocus();
    PI->edtFreight->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("x")).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
    EXPECT_EQ(PI->lblTotInvoice->text(), shown("4400"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backspace).Text(QStringLiteral("-7")).Type(3000));
    EXPECT_EQ(PI->lblTotInvoice->text(), shown("4407"));
    EXPECT_TRUE(PI->cboFreightAccount->isVisible());
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("50")).Type(3000));
    EXPECT_EQ(PI->lblTotInvoice->text(), shown("5150"));
    EXPECT_EQ(PI->editInvoiceAmount->text(), shown("5150"));

    // Saved without an account: refused, nothing stored.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 1u);
    EXPECT_EQ(Dialogs.Messages().at(0), MSG_PO_FREIGHT_ACCOUNT_EMPTY.Text());
    EXPECT_TRUE(PI->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), 0);

    // The account picked by its number; the amount typed again and saved with the box open.
    PI->cboFreightAccount->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QString::fromLatin1(Accounts::FreightExpense)).Type(3000));
    ASSERT_EQ(PI->Module().Header().FreightAccount, QString::fromLatin1(Accounts::FreightExpense));
    PI->edtFreight->setFocus();
    PI->edtFreight->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("600")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = PI->Module().Header().APInvoiceID, gl = PI->Module().Header().GLHistID;

    EXPECT_EQ(Column(id, "FREIGHTACCNT"), QString::fromLatin1(Accounts::FreightExpense));
    EXPECT_EQ(Read(QStringLiteral("select FREIGHT from APINV where APINVOICEID = %1").arg(id)), C("600"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from APINV where APINVOICEID = %1").arg(id)), C("5000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id)), C("5000"));
    // The ledger: the freight on its account, the goods and tax without it, the payable with it.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1 and GLACCOUNT = '%2' and BASEAMOUNT = 600")
                       .arg(gl)
                       .arg(QLatin1String(Accounts::FreightExpense))),
              1);
    EXPECT_EQ(Rows(QStringLiteral("select cast(sum(BASEAMOUNT) as integer) from GLHIST where GLHISTID = %1 and GLACCOUNT = '%2'")
                       .arg(gl)
                       .arg(QLatin1String(Accounts::Payable))),
              -5000);
    EXPECT_EQ(Rows(QStringLiteral("select cast(sum(BASEAMOUNT) as integer) from GLHIST where GLHISTID = %1").arg(gl)), 0);
    ShotOfWindow(PI.get(), "purchase-invoice-freight");

    // Reopened, the window shows it.
    PI.reset();
    Open(id);
    EXPECT_EQ(PI->edtFreight->text(), shown("600"));
    EXPECT_TRUE(PI->cboFreightAccount->isVisible());
    EXPECT_EQ(PI->cboFreightAccount->currentData().toString(), QString::fromLatin1(Accounts::FreightExpense));
    EXPECT_EQ(PI->lblTotInvoice->text(), shown("5000"));
    EXPECT_FALSE(PI->Module().IsModified());
}

// The invoice's terms give the vendor payment the day the invoice is due and, paid by the last
// day of the early-payment discount, the discount they offer less what earlier payments took;
// the payment window shows both.
TEST_F(PurchaseInvoiceHeaderWindowTest, TheTermsGiveThePaymentItsDueDayAndEarlyDiscount)
{
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (3, '2/10 n 30', '2', 10, 30)"));
    Commit();
    int invoice = 0;
    {
        auto dm = Invoice({{"B", "10", "1000"}}); // 10,000 and 1,000 tax
        dm->SetTermsID(3);
        dm->SetDescription(QStringLiteral("Semen Maret"));
        dm->SaveAndCommit();
        invoice = dm->Header().APInvoiceID;
    }
    const auto row = [&](TdmAPCheque& pay) {
        for (const TAPOpenInvoice& o : pay.OpenInvoices())
            if (o.APInvoiceID == invoice)
                return o;
        ADD_FAILURE() << "the invoice is not open";
        return TAPOpenInvoice();
    };
    {
        auto pay = Payment(); // dated March 5
        const TAPOpenInvoice o = row(*pay);
        EXPECT_EQ(o.DiscDate, EncodeDate(2026, 3, 15));
        EXPECT_EQ(o.DueDate, EncodeDate(2026, 4, 4));
        EXPECT_EQ(o.Description, QStringLiteral("Semen Maret"));
        EXPECT_EQ(o.SuggestedDiscount, C("220"));
        pay->SetChequeDate(EncodeDate(2026, 3, 15)); // the last day still
        EXPECT_EQ(row(*pay).SuggestedDiscount, C("220"));
        pay->SetChequeDate(EncodeDate(2026, 3, 16));
        EXPECT_EQ(row(*pay).SuggestedDiscount, Currency());
        // A part paid with part of the discount: the next payment is offered the rest.
        pay->SetChequeDate(March7);
        pay->SetInvoiceDiscounts(invoice, {{QString(Accounts::OfficeExpense), C("100"), 0, 0}});
        pay->SetInvoicePayment(invoice, C("5000"));
        pay->SaveAndCommit();
    }
    {
        auto next = Payment();
        EXPECT_EQ(row(*next).SuggestedDiscount, C("120"));
    }

    auto window = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -1, 0, 0, Clerk);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->editVendorNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(window->DBGrid1->rowCount(), 1);
    window->DBGrid1->setFocus();
    window->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    EXPECT_EQ(window->DBGrid1->item(0, TfrmAPCheque::ColDiscDate)->text(), DateToStr(EncodeDate(2026, 3, 15)));
    EXPECT_EQ(window->DBGrid1->item(0, TfrmAPCheque::ColDueDate)->text(), DateToStr(EncodeDate(2026, 4, 4)));
    EXPECT_EQ(window->DBGrid1->item(0, TfrmAPCheque::ColDescription)->text(), QStringLiteral("Semen Maret"));
    // A cheque past the discount's last day is offered nothing; one before it the rest.
    ASSERT_TRUE(Typed(window->editChequeDate, DateText(EncodeDate(2026, 3, 20))));
    ASSERT_EQ(window->Module().Header().ChequeDate, EncodeDate(2026, 3, 20));
    window->DBGrid1->setFocus();
    window->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    EXPECT_FALSE(window->lblDiscSuggestion->isVisible());
    ASSERT_TRUE(Typed(window->editChequeDate, DateText(March7)));
    ASSERT_EQ(window->Module().Header().ChequeDate, March7);
    window->DBGrid1->setFocus();
    window->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    EXPECT_TRUE(window->lblDiscSuggestion->isVisible());
    EXPECT_TRUE(window->lblDiscSuggestion->text().contains(FormatFloat(QStringLiteral("#,##0.####"), 120)))
        << window->lblDiscSuggestion->text().toStdString();
    ShotOfWindow(window.get(), "vendor-payment-terms");
    window->Module().Cancel();
}

// The document's template lays out the header and footer on the screen too: an entry it hides
// hides its label and control, one it renames carries its label; what it shows stays.
TEST_F(PurchaseInvoiceHeaderWindowTest, TheTemplateShowsHidesAndNamesTheHeaderEntries)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    Open();
    const int templateID = PI->Module().Header().TemplateID;
    ASSERT_GT(templateID, 0);
    EXPECT_TRUE(PI->editShipDate->isVisible());
    EXPECT_TRUE(PI->cboTerms->isVisible());
    PI.reset();
    Exec(QStringLiteral("update TEMPLDET set SCREEN = 0 where TEMPLATEID = %1 and SECTION = 1 and SEQ = 4").arg(templateID));
    Exec(QStringLiteral("update TEMPLDET set DEFAULTCAPTION = 'Syarat Bayar', SCREEN = 1 where TEMPLATEID = %1 and "
                        "SECTION = 1 and SEQ = 0")
             .arg(templateID));
    Exec(QStringLiteral("update TEMPLDET set SCREEN = 0 where TEMPLATEID = %1 and SECTION = 3 and SEQ = 15").arg(templateID));
    Commit();
    Open();
    auto* shipDateLabel = PI->findChild<QLabel*>(QStringLiteral("lblShipDate"));
    ASSERT_NE(shipDateLabel, nullptr);
    EXPECT_FALSE(PI->editShipDate->isVisible());
    EXPECT_FALSE(shipDateLabel->isVisible());
    EXPECT_FALSE(PI->editDescription->isVisible());
    EXPECT_TRUE(PI->cboTerms->isVisible());
    EXPECT_EQ(PI->findChild<QLabel*>(QStringLiteral("lblTerms"))->text(), QStringLiteral("Syarat Bayar"));
    EXPECT_TRUE(PI->cboShipVia->isVisible());
    EXPECT_TRUE(PI->editInvoiceNo->isVisible());
}

// The item menu of a receive item offers "Purchase Invoices", the invoices made from the line
// under the cursor, read anew each time it opens; a line no invoice took, and a purchase
// invoice, show no such item.
TEST_F(PurchaseInvoiceHeaderWindowTest, AReceivedLinesMenuListsThePurchaseInvoicesMadeFromIt)
{
    auto ri = Invoice({{"A", "10", "1000"}, {"B", "5", "2000"}}, Vendor, true);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    const auto bill = [&](const char* number, const char* qtyOfA) {
        auto dm = Module();
        dm->CopyReceiveItem(riID);
        dm->SetInvoiceNo(QString::fromLatin1(number));
        dm->SetLineQuantity(0, C(qtyOfA));
        dm->DeleteLine(1);
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    };
    const QString caption = ProjectResourceString::SPurchaseInv.Text();
    // The drill-down item as the menu shows it: its entries, or nothing when it is not shown.
    const auto drillDown = [&](int row) {
        PI->DBGrid2->setCurrentCell(row, TfrmAPInvoice::ColItem);
        Q_EMIT PI->popItem->aboutToShow();
        QStringList shown;
        for (QAction* a : PI->popItem->actions())
            if (a->isVisible() && a->menu() && a->text() == caption)
                for (QAction* e : a->menu()->actions())
                    shown << e->text();
        return shown;
    };
    PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, riID, true);
    PI->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(PI.get()));
    EXPECT_TRUE(drillDown(0).isEmpty());
    const int first = bill("BILL-1", "4");
    EXPECT_EQ(drillDown(0), QStringList{QStringLiteral("BILL-1")});
    bill("BILL-2", "6");
    EXPECT_EQ(drillDown(0), (QStringList{QStringLiteral("BILL-1"), QStringLiteral("BILL-2")}));
    EXPECT_TRUE(drillDown(1).isEmpty()) << "line B was billed by neither";
    PI.reset();
    Open(first);
    EXPECT_TRUE(drillDown(0).isEmpty()) << "a purchase invoice has no such item";
}

// A receive item's line billed later shows "Show Bill" in the item menu: one bill opens at once,
// several are listed by their numbers; a line not billed, and a purchase invoice, show none. The
// price history and the separator before it are a purchase invoice's only.
TEST_F(PurchaseInvoiceHeaderWindowTest, AReceivedLineShowsTheBillsThatTookIt)
{
    auto ri = Invoice({{"A", "10", "1000"}, {"B", "5", "2000"}}, Vendor, true);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    // Two bills of part of A each.
    const auto bill = [&](const char* qtyOfA) {
        auto dm = Module();
        dm->CopyReceiveItem(riID);
        dm->SetLineQuantity(0, C(qtyOfA));
        dm->DeleteLine(1);
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    };
    const int first = bill("4"), second = bill("6");

    PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, riID, true);
    PI->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(PI.get()));
    std::vector<int> opened;
    PI->OpenPage = [&](const QString& page, const QString& idText, const TParamData&) {
        EXPECT_EQ(page, QStringLiteral("TShowPage_PurchaseInvoice"));
        opened.push_back(idText.toInt());
    };
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    Q_EMIT PI->popItem->aboutToShow();
    EXPECT_TRUE(PI->ShowBill1->isVisible());
    EXPECT_FALSE(PI->PurchasePriceHistory1->isVisible());
    EXPECT_FALSE(PI->PriceHistorySeparator->isVisible());
    ASSERT_NE(PI->ShowBill1->menu(), nullptr);
    const QList<QAction*> bills = PI->ShowBill1->menu()->actions();
    ASSERT_EQ(bills.size(), 2);
    bills[1]->trigger();
    EXPECT_EQ(opened, std::vector<int>{second});
    // Line B was billed by neither.
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColItem);
    Q_EMIT PI->popItem->aboutToShow();
    EXPECT_FALSE(PI->ShowBill1->isVisible());
    // Billed once: the menu entry opens that bill. What is left of the receipt is B only.
    int third = 0;
    {
        auto dm = Module();
        dm->CopyReceiveItem(riID);
        ASSERT_EQ(dm->LineCount(), 1);
        ASSERT_EQ(dm->Line(0).ItemNo, QStringLiteral("B"));
        dm->SaveAndCommit();
        third = dm->Header().APInvoiceID;
    }
    PI.reset();
    PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, riID, true);
    PI->OpenPage = [&](const QString& page, const QString& idText, const TParamData&) {
        EXPECT_EQ(page, QStringLiteral("TShowPage_PurchaseInvoice"));
        opened.push_back(idText.toInt());
    };
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColItem);
    Q_EMIT PI->popItem->aboutToShow();
    ASSERT_TRUE(PI->ShowBill1->isVisible());
    EXPECT_EQ(PI->ShowBill1->menu(), nullptr);
    PI->ShowBill1->trigger();
    EXPECT_EQ(opened, (std::vector<int>{second, third}));

    PI.reset();
    Open(first);
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    Q_EMIT PI->popItem->aboutToShow();
    EXPECT_FALSE(PI->ShowBill1->isVisible());
    EXPECT_TRUE(PI->PurchasePriceHistory1->isVisible());
    EXPECT_TRUE(PI->PriceHistorySeparator->isVisible());
}

// A page asking for a purchase invoice of an order gets a new invoice with the order's open lines
// and its terms, shipment and FOB; an order of another vendor is refused and nothing is copied.
TEST_F(PurchaseInvoiceHeaderWindowTest, AnInvoiceStartedFromAnOrderTakesItsLinesAndTerms)
{
    // The number is typed, as a new installation lets its clerks do.
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, TERMID, SHIPVIA, FOB) values "
                        "(1, 'PO-7', '2026-03-01', 20, 1, 20000, 2, 1, 'Shipping Point')"));
    Exec(QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, TAXCODES, "
                        "QTYRECV, CLOSED) values (1, 1, 'B', 10, 'M3', 1, 2000, 'P', 0, 0)"));
    Commit();
    Open();
    PI->StartFromPurchaseOrder(Vendor, QStringLiteral(" PO-7 "));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    EXPECT_EQ(PI->Module().Line(0).Quantity, C("10"));
    EXPECT_EQ(PI->Module().Header().TermsID, 2); // the order's, not the vendor's
    EXPECT_EQ(PI->Module().Header().ShipVia, 1);
    EXPECT_EQ(PI->cboFOB->currentData().toString(), QStringLiteral("Shipping Point"));
    EXPECT_EQ(PI->cboTerms->currentText(), QStringLiteral("COD"));
    EXPECT_EQ(QApplication::focusWidget(), PI->editInvoiceNo);
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV-PO7")).Key(Qt::Key_Tab).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = PI->Module().Header().APInvoiceID;
    EXPECT_EQ(Column(id, "TERMSID"), QStringLiteral("2"));
    EXPECT_EQ(Column(id, "PURCHASEORDERNO"), QStringLiteral("PO-7"));
    EXPECT_EQ(Read(QStringLiteral("select QTYRECV from PODET where POID = 1 and SEQ = 1")), C("10"));

    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (23, 'P23', 1, "
                        "'CV Lain', 1)"));
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT) values (2, 'PO-8', '2026-03-01', 23, "
                        "1, 1000)"));
    Commit();
    PI.reset();
    Open();
    Dialogs.Answer(mrOk);
    PI->StartFromPurchaseOrder(Vendor, QStringLiteral("PO-8"));
    ASSERT_EQ(Dialogs.Messages().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Dialogs.Messages().front().contains(QStringLiteral("PO-8"))) << Dialogs.Messages().front().toStdString();
    EXPECT_EQ(PI->Module().LineCount(), 0);
}

// The window opens in the vendor's number: typed, it picks the vendor and shows its currency; an
// unknown number is refused with its message, the vendor stays and nothing is saved with it.
TEST_F(PurchaseInvoiceHeaderWindowTest, TheVendorIsTypedByItsNumber)
{
    Open();
    EXPECT_EQ(QApplication::focusWidget(), PI->edtVendNo);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("p20")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(PI->Module().Header().VendorID, Vendor);
    EXPECT_EQ(PI->edtVendNo->text(), QStringLiteral("P20"));
    EXPECT_EQ(PI->cboVendor->currentData().toInt(), Vendor);
    EXPECT_TRUE(PI->lblVendorCurr->isVisible());
    EXPECT_FALSE(PI->lblVendorCurr->text().isEmpty());
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(Typed(PI->edtVendNo, QStringLiteral("P99")));
    ASSERT_EQ(Dialogs.Messages().size(), 1u);
    EXPECT_EQ(Dialogs.Messages().front(),
              Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_VENDNO.Text() + QStringLiteral(" 'P99'")}));
    EXPECT_EQ(PI->Module().Header().VendorID, Vendor);
    EXPECT_EQ(PI->edtVendNo->text(), QStringLiteral("P20"));
    // Esc gives the number back; typed and saved at once, the unknown number stops the save.
    PI->edtVendNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("9")).Key(Qt::Key_Escape).Type(3000));
    EXPECT_EQ(PI->edtVendNo->text(), QStringLiteral("P20"));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV-9")).Key(Qt::Key_Tab).Type(3000));
    PI->edtVendNo->setFocus();
    PI->edtVendNo->selectAll();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P98")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 2u);
    EXPECT_TRUE(PI->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), 0);
}

// A click on a title of the payment's bills orders them by that column, a second turns the
// order round; what the clerk ticks afterwards pays the bill in that row.
TEST_F(PurchaseInvoiceHeaderWindowTest, ThePaymentsBillsAreOrderedByTheTitleClicked)
{
    const auto saved = [&](int terms, TDateTime date) {
        auto dm = Invoice({{"B", "1", "1000"}});
        dm->SetInvoiceDate(date);
        dm->SetTermsID(terms);
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    };
    const int net30 = saved(1, March5), cod = saved(2, March9); // due April 4 and March 9
    auto window = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -1, 0, 0, Clerk);
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->editVendorNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(window->DBGrid1->rowCount(), 2);
    const auto firstDue = [&] { return window->DBGrid1->item(0, TfrmAPCheque::ColDueDate)->text(); };
    EXPECT_EQ(firstDue(), DateToStr(EncodeDate(2026, 4, 4))); // by date as read
    QHeaderView* titles = window->DBGrid1->horizontalHeader();
    const auto click = [&](int column) {
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
    };
    click(TfrmAPCheque::ColDueDate);
    EXPECT_EQ(firstDue(), DateToStr(March9));
    click(TfrmAPCheque::ColDueDate);
    EXPECT_EQ(firstDue(), DateToStr(EncodeDate(2026, 4, 4)));
    click(TfrmAPCheque::ColDueDate);
    ASSERT_EQ(firstDue(), DateToStr(March9));
    window->DBGrid1->setFocus();
    window->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_EQ(window->Module().Allocations().size(), 1u);
    EXPECT_EQ(window->Module().Allocations().front().APInvoiceID, cod);
    // The order holds when the grid is shown again; the tick stays on its bill.
    click(TfrmAPCheque::ColInvoiceAmount);
    EXPECT_EQ(window->Module().Allocations().front().APInvoiceID, cod);
    EXPECT_NE(net30, cod);
    window->Module().Cancel();
}

// The clerk enters a line and then types another vendor's number: refused with its message,
// the vendor and its number stay; terms emptied with Del are saved as the first terms.
TEST_F(PurchaseInvoiceHeaderWindowTest, TheVendorStaysWithLinesAndEmptyTermsTakeTheFirst)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (22, 'P22', 1, "
                        "'UD Kedua', 1)"));
    Exec(QStringLiteral("update PERSONDATA set TERMSID = 2 where ID = %1").arg(Vendor));
    Commit();
    Open();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(PI->Module().Header().VendorID, Vendor);
    EXPECT_EQ(PI->cboTerms->currentText(), QStringLiteral("COD"));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(Typed(PI->edtVendNo, QStringLiteral("P22")));
    ASSERT_EQ(Dialogs.Messages().size(), 1u);
    EXPECT_EQ(Dialogs.Messages().front(), Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_VENDOR.Text()}));
    EXPECT_EQ(PI->Module().Header().VendorID, Vendor);
    EXPECT_EQ(PI->edtVendNo->text(), QStringLiteral("P20"));
    EXPECT_EQ(PI->cboVendor->currentData().toInt(), Vendor);

    PI->cboTerms->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_EQ(PI->Module().Header().TermsID, 0);
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV-5")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Column(PI->Module().Header().APInvoiceID, "TERMSID"), QStringLiteral("1"));
    EXPECT_EQ(Column(PI->Module().Header().APInvoiceID, "VENDORID"), QString::number(Vendor));
}
