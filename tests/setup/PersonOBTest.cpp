// Opening balances of customers and vendors as a clerk enters them on the cards: one amount in
// dollars, then several invoices through the opening-balance window, then nothing again. After
// each save the test reads what the company holds: the opening-balance invoices with their
// lines and link rows, the journal rows, and the person's balance after the balance rebuild.
// Removing the balance leaves the ledger exactly as it was before. Also: a save that fails
// half-way (an invoice held by another user) leaves nothing behind, a number another user has
// saved but not committed is passed over, and the keys of the shown window.

#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/IndonesianMessages.h"

#include "posting/UpdateThread.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "setup/PersonDM.h"
#include "setup/PersonForm.h"
#include "setup/SetupCardForms.h"
#include "setup/VendorInvoiceForm.h"
#include "rtl/FormatLocale.h"
#include <QtCore/QLocale>
#include "setup/VendorOB.h"
#include "ui/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "ui/ExchangeRateForm.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace testsupport;


namespace {

// One row per kind of person, so that a test body is written once and run for customers and
// vendors alike. The texts are used as they stand, as object names for finding controls and as
// table and column names pasted into SQL, so a wrong one shows up as a missing control or a
// failing query, not as a compile error.
struct ObCase {
    // Doubles as the PERSONTYPE value in SQL (0 customer, 1 vendor) and as an offset: tests that
    // insert their own people take ids such as 80 + personType, so the two passes of one test
    // never share a person.
    int personType;
    const char* page;
    const char* formName;
    const char* noEdit;
    const char* balanceEdit;
    const char* asOfEdit;
    const char* number;
    const char* name;
    const char* invoiceTable;   // the invoices with their amount, number and person
    const char* lineTable;
    const char* linkTable;
    // The column of the link table that holds the person's ID; Invoices filters on it.
    const char* linkPerson;
    // The invoice key column. The invoice table, the line table and the link table carry it under
    // the same name, which lets Invoices join all three with one placeholder.
    const char* key;
    const char* account;        // the dollar receivable or payable account
    // Multiplied into the expected receivable or payable amounts; the equity row opposite takes
    // the other sign. For 100 dollars at 15000 that gives 1500000 on 1202 for a customer and
    // -1500000 on 2102 for a vendor.
    int sign;                   // the sign of the receivable or payable row
};

// The order matters: tests that concern customers alone take element 0. The list is a function
// static built on first use, so the references that tests keep to its elements stay valid for the
// whole run.
const std::vector<ObCase>& ObCases()
{
    static const std::vector<ObCase> cases = {
        {0, "TShowPage_Customer", "frmCustomer", "editCustomerNo", "editCustomerBalance", "editAsOf", "C-OB",
         "PT Saldo Awal", "ARINV", "ARINVDET", "CUSTOMEROBLIST", "CUSTOMERID", "ARINVOICEID", "1202", 1},
        {1, "TShowPage_Vendor", "frmVendor", "editVendorNo", "editVendorBalance", "editAsOfVendor", "V-OB",
         "CV Saldo Awal", "APINV", "APITMDET", "VENDOROBLIST", "VENDORID", "APINVOICEID", "2102", -1},
    };
    return cases;
}

// Drives the real cards and windows with key and mouse events, then checks the result through SQL.
// Scalar and Rows open a connection of their own, so they see committed data and not what a card
// still holds. Modal windows are answered by timers queued before the step that opens them
// (AnswerRatePrompt, OnInvoiceWindow), because that step does not return until the window has
// closed.
class PersonOBTest : public ProgramCompanyTest {
protected:
    // Builds what the cards need before one can open: the user and his rights, a main window
    // handle, the registered forms, and a small company with two currencies and its default
    // accounts. The base set-up goes first because the statements below are run against its
    // company.
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        // The handle is kept because TearDown has to unregister the same window.
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterSetupCardForms();
        RegisterShowPageForms(CreateRegisterShowPage());
        // The rights are written to the user's row first, then the user is made current, then the
        // rights are loaded. Reload has to come last: a right changed in USERS afterwards counts
        // only after another Reload, as the credit limit test does when it takes ALLOWOVLIMIT
        // away.
        AddUser(41, QStringLiteral("RINA"), 2);
        ExecCommit(QStringLiteral("update USERS set CUSTOMERC=1, CUSTOMERE=1, CUSTOMERD=1, VENDORC=1, VENDORE=1, "
                                  "VENDORD=1, ALLOWOVLIMIT=1, SALESC=1, SALESE=1, CHANGESELLINGPRICE=1, PURCHASEC=1, PURCHASEE=1 "
                                  "where USERID=41"));
        SetCurrentUserID(41);
        GetUserPrivilage()->Reload();
        // Default account names begin with the currency id, so '2 Account Payable' is the dollar
        // payable. The dollar receivable account 1202 exists here, but no '2 Account Receivable'
        // default points to it; a test that saves a dollar balance for a customer calls
        // AddDollarReceivable first. The dollar's stored rate of 15000 is the base of most
        // expected amounts below.
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
                 "update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE) "
                 "values (0, 'PT Uji', 1, 2026, '2026-01-01') matching (COMPANYNO)",
                 "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (3, 'Retail')",
                 "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, COD) values (7, 'Net 30', 30, 0, 0)",
                 "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, COD) values (8, 'Net 60', 60, 0, 0)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1201', 'Receivable IDR', 8, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1202', 'Receivable USD', 8, 2)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2101', 'Payable IDR', 13, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2102', 'Payable USD', 13, 2)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('3101', 'Opening balance equity', 16, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4101', 'Sales', 17, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1301', 'Inventory', 9, 1)",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Receivable', '1201')",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('4301', 'Sales term discount', 17, 1)",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Sales Term Discount', '4301')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Sales Term Discount', '4301')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('1 Account Payable', '2101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Account Payable', '2102')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', '3101')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_INVENTORY', '1301')",
                 "insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '4101')",
             })
            ExecCommit(QString::fromLatin1(sql));
        // From here on a shown error lands in Errors instead of stopping the test in a message
        // box. Tests clear the list before a step and compare it afterwards, so an unexpected
        // message counts as a failure too.
        testsupport::RecordShownErrors(Errors, true);
    }

    // Undoes SetUp roughly backwards. The exception handler goes first, since a handler set by a
    // test can hold a pointer to this fixture. Cards left open by a test that stopped at a failed
    // ASSERT are deleted while the form registry, the main window handle and the rights still
    // exist.
    void TearDown() override
    {
        SetApplicationExceptionHandler({});
        testsupport::DeleteOpenForms(false);
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        ProgramCompanyTest::TearDown();
    }

    // The dollar receivable default account, which the customer case needs.
    void AddDollarReceivable()
    {
        // Not part of SetUp, so that one test can begin without the account and meet the refusal.
        // The leading 2 is the dollar's CURRENCYID.
        ExecCommit(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('2 Account Receivable', '1202')"));
    }

    // Opens a card through the page registry, as the program does. A key above 0 goes in as the ID
    // text and opens that person; with any other key, such as -1, the text is empty and the card
    // is a new one. Returns null after recording a failure when no card shows, so callers check
    // the result before using it.
    TfrmPerson* OpenCard(const ObCase& c, int key)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        // The registry is shared by all openings, so parameters left from the previous card are
        // cleared before the new ID is set.
        registry->ClearParams();
        registry->SetIDText(key > 0 ? QString::number(key) : QString());
        registry->ShowPage(QLatin1String(c.page));
        TfrmPerson* found = nullptr;
        // The registry does not hand the card back here, so it is looked up by class, object name
        // and visibility. The visibility check keeps out a saved card that is hidden but not yet
        // deleted, which matters when a test reopens the same person.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<TfrmPerson*>(w); f && f->objectName() == QLatin1String(c.formName) && f->isVisible())
                found = f;
        EXPECT_NE(found, nullptr) << c.formName;
        if (found) {
            found->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(found->window()));
        }
        return found;
    }

    // Finds a control at any depth by its object name. Many callers cast the result without a
    // check, so a name in ObCase must belong to a control of the kind they expect. A missing
    // control is recorded under its name and null is returned.
    static QWidget* Control(QWidget* form, const char* name)
    {
        auto* w = form->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // A control on a hidden page cannot take the focus, so the page that contains it is turned up
    // first and the events are run before the focus is set. The focus arrives as if by Tab; a test
    // about entering a field with the mouse must therefore not use this helper.
    static QWidget* FocusOnPage(TfrmPerson* form, const char* name)
    {
        QWidget* w = Control(form, name);
        for (int i = 0; i < form->PageControl1->count(); ++i)
            if (form->PageControl1->widget(i)->isAncestorOf(w))
                form->PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        w->setFocus(Qt::TabFocusReason);
        return w;
    }

    // A new person typed in: number, name, the dollar currency picked from its list.
    TfrmPerson* TypeNewPerson(const ObCase& c)
    {
        // Returns null when the card did not open; otherwise the card is left with the number,
        // name and dollar currency entered and nothing saved. It relies on the tab order: Tab from
        // the number has to land on the name, as the name is typed into whatever has the focus.
        TfrmPerson* card = OpenCard(c, -1);
        if (!card)
            return nullptr;
        QWidget* no = Control(card, c.noEdit);
        // Ctrl+A selects the number a new card may already show, so the typed one replaces it and
        // is not appended to it.
        QTest::keyClick(no, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(no, QLatin1String(c.number));
        QTest::keyClick(no, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* currency = static_cast<TDBLookupComboBox*>(FocusOnPage(card, "cboCurrency"));
        // The dollar is not the company's currency: its rate is asked, and kept as it stands.
        const int prompts = int(RatePrompts.size());
        // Queued before the key is typed: the prompt opens and is answered inside the keyClicks
        // call, so an answer arranged after it would come too late. The empty list means OK
        // without typing, which keeps the stored 15000.
        AnswerRatePrompt({});
        // One letter is enough, because USD is the one currency in the list that begins with U.
        // The field is checked at once, since a wrong pick here would turn up much later as a
        // wrong account.
        QTest::keyClicks(currency, QStringLiteral("U"));
        EXPECT_EQ(card->dmPerson()->DataSet()->FieldByName(QStringLiteral("CURRENCYID"))->AsInteger(), 2);
        EXPECT_EQ(int(RatePrompts.size()), prompts + 1);
        QTest::keyClick(currency, Qt::Key_Tab);
        return card;
    }

    // Answers the exchange-rate prompts as they show, one rate typed into each and OK (a null
    // rate: the shown one kept). What each prompt showed is recorded as "caption|sentence|rate".
    void AnswerRatePrompt(QStringList rates, int tries = 50)
    {
        // The first look comes as soon as events run, later ones every 10 ms. With tries counting
        // down from 50 to 0 the wait is about half a second before a missing prompt is reported as
        // a failure. The rates are captured by value because the timer fires after this call has
        // returned.
        QTimer::singleShot(tries == 50 ? 0 : 10, [this, rates, tries] {
            TfrmExRate* form = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrmExRate*>(w); f && f->isVisible())
                    form = f;
            if (!form) {
                // The next prompt may still be on its way.
                if (tries > 0)
                    AnswerRatePrompt(rates, tries - 1);
                else
                    ADD_FAILURE() << "no exchange-rate prompt";
                return;
            }
            QTest::qWaitForWindowExposed(form);
            // Taken before anything is typed, so the third field is the rate the prompt proposed
            // and not the one given as the answer.
            RatePrompts.push_back(form->windowTitle() + QLatin1Char('|') + form->lblCaption->text() + QLatin1Char('|') +
                                  form->editRate->text());
            QStringList rest = rates;
            const QString rate = rest.isEmpty() ? QString() : rest.takeFirst();
            // Null and empty differ here. An exhausted list gives a null text, and the proposed
            // rate is then left untouched.
            if (!rate.isNull()) {
                form->editRate->setFocus();
                form->editRate->selectAll();
                QTest::keyClicks(form->editRate, rate);
            }
            // The answer to the next prompt is queued before OK is clicked, so it is already
            // waiting if the click leads straight to another prompt. With the rates "0" and
            // "16000" the first OK is refused, and the queued timer types 16000 into the question
            // that follows.
            if (!rest.isEmpty())
                AnswerRatePrompt(rest);
            QTest::mouseClick(form->btnOK, Qt::LeftButton);
            // A prompt that OK did not close is cancelled, so its modal loop ends and the test
            // continues to its checks instead of hanging.
            if (form && form->isVisible())
                form->SetModalResult(mrCancel);
        });
    }

    // Saves with Ctrl+S and expects success: no message, and the card closed. The card is passed
    // as a QPointer because saving may delete the form, which a plain pointer would not show.
    // Tests of a refused save send Ctrl+S themselves and do not use this.
    void Save(QPointer<TfrmPerson>& card, QWidget* focused)
    {
        QTest::keyClick(focused, Qt::Key_S, Qt::ControlModifier);
        // Checked before the wait, so a refused save is reported with its message and not merely
        // as a card that stayed open.
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    }

    // Runs the action on the opening-balance window once it is shown (it is modal).
    void OnInvoiceWindow(std::function<void(TfrmVendorInv*)> action)
    {
        // Call this before clicking the split button: the click blocks in the modal window, and
        // the timer fires inside that window's loop. Actions may capture the test's locals by
        // reference, because the click returns to the test after the action has ended.
        QTimer::singleShot(0, [action] {
            TfrmVendorInv* window = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrmVendorInv*>(w); f && f->isVisible())
                    window = f;
            if (!window) {
                ADD_FAILURE() << "no opening-balance window";
                return;
            }
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            // Keys go to QApplication::focusWidget(), which belongs to the active window. If the
            // platform has not activated the window after the short wait, it is made active by
            // hand, as typing would otherwise go elsewhere.
            window->activateWindow();
            QTest::qWait(20);
            if (QApplication::activeWindow() != window)
                QApplication::setActiveWindow(window);
            EXPECT_EQ(QApplication::activeWindow(), window);
            action(window);
            // An action that leaves the window open has it cancelled here. This also covers an
            // ASSERT that fails inside an action: it leaves the action alone, and the window still
            // closes so that the test can go on.
            if (window->isVisible())
                window->SetModalResult(mrCancel);
        });
    }

    // Keys into the cell's editor: the first key opens it, the rest go to it.
    static void TypeInCell(TfrmVendorInv* w, int row, int column, const QString& text)
    {
        // In the grid column 0 is the invoice number, 2 the amount and 3 the terms. The text is
        // typed but not committed: the caller decides how to leave the cell, by Return, Down, Tab,
        // Esc or a click elsewhere, which is often the very thing under test.
        w->Grid1->setCurrentCell(row, column);
        w->Grid1->setFocus();
        QTest::keyClick(w->Grid1, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        // Without an open editor the keys would go to some other control and the test would fail
        // far from the cause, so the failure records the editing state, the cell and the active
        // window here.
        EXPECT_TRUE(editor && w->Grid1->viewport()->isAncestorOf(editor))
            << "no cell editor " << (editor ? editor->metaObject()->className() : "none") << " state "
            << int(w->Grid1->Editing()) << " row " << w->Grid1->currentRow() << " col " << w->Grid1->currentColumn()
            << " active " << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "none");
        // The old text is selected so that the new one replaces it: 800 typed over 1,000.5 has to
        // read 800.
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line)
            line->selectAll();
        QTest::keyClicks(editor, text);
    }

    // Gives the first column of the first row, or an empty text when there is no row; callers use
    // the empty result to detect a missing person. Each call opens a new connection and
    // transaction and so reads the committed state of that moment.
    QString Scalar(const QString& sql)
    {
        auto db = OpenCompany(Company.Path());
        TIBTransaction t;
        t.SetDefaultDatabase(db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db.get());
        q.SetTransaction(&t);
        q.SetSQLText(sql);
        q.ExecQuery();
        const QString value = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return value;
    }

    // Gives each row as one text with its fields joined by '|', so whole results can be compared
    // at once and single fields cut out with section(). Null is written as "null" to keep it apart
    // from an empty text. Rows come in the order of the query, so a query expected to give several
    // rows needs an ORDER BY.
    QStringList Rows(const QString& sql)
    {
        auto db = OpenCompany(Company.Path());
        TIBTransaction t;
        t.SetDefaultDatabase(db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db.get());
        q.SetTransaction(&t);
        q.SetSQLText(sql);
        q.ExecQuery();
        QStringList rows;
        for (; !q.Eof(); q.Next()) {
            QStringList row;
            for (int i = 0; i < q.FieldCount(); ++i)
                row << (q.Fields(i).IsNull() ? QStringLiteral("null") : q.Fields(i).AsString());
            rows << row.join(QLatin1Char('|'));
        }
        q.Close();
        t.Commit();
        return rows;
    }

    // The whole ledger, row by row.
    QStringList Ledger()
    {
        // The keys are part of the comparison: a journal deleted and posted again under a new
        // GLHISTID differs even when its amounts agree. Two equal ledgers therefore mean that the
        // rows were left alone, not just that the totals match.
        return Rows(QStringLiteral("select GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, PRIMEAMOUNT, PERSONID, TRANSDATE, "
                                   "SOURCE, TRANSTYPE from GLHIST order by GLHISTID, SEQ"));
    }

    // The opening-balance invoices of the person: number|amount|rate|account|line item|price.
    QStringList Invoices(const ObCase& c, const QString& personID)
    {
        const QString inv = QLatin1String(c.invoiceTable), key = QLatin1String(c.key);
        // What the window shows as the number is stored in INVOICENO for a customer, but in
        // SEQUENCENO for a vendor, whose bill keeps the vendor's own number in INVOICENO.
        const QString number = c.personType == 0 ? QStringLiteral("i.INVOICENO") : QStringLiteral("i.SEQUENCENO");
        const QString account = c.personType == 0 ? QStringLiteral("i.ARACCOUNT") : QStringLiteral("i.APACCOUNT");
        // A seventh field, the terms, follows the price and is number 6 for section(). Sorting by
        // falling amount lets a test name its invoices by size: with 800, 250 and 100, invoices[0]
        // is the one of 800. The joins give one row per invoice line, so the expected row count
        // also says that each invoice has a single line.
        return Rows(QStringLiteral("select %1, i.INVOICEAMOUNT, i.RATE, %2, d.ITEMNO, d.BRUTOUNITPRICE, i.TERMSID "
                                   "from %3 i join %4 l on l.%5 = i.%5 join %6 d on d.%5 = i.%5 where l.%7 = %8 "
                                   "order by i.INVOICEAMOUNT desc")
                        .arg(number, account, inv, QLatin1String(c.linkTable), key, QLatin1String(c.lineTable),
                             QLatin1String(c.linkPerson), personID));
    }

    // The balance rebuild folds the queued ledger rows into PersonBalance; the person's total.
    QString PersonBalance(const QString& personID)
    {
        // Runs the rebuild itself before reading, so calling it changes PERSONBALANCE. The result
        // is positive for a vendor as well, although the vendor's payable row in the ledger is
        // negative.
        auto db = OpenCompany(Company.Path());
        TIBTransaction t;
        t.SetDefaultDatabase(db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db.get());
        q.SetTransaction(&t);
        TItemHist_Update items;
        EXPECT_TRUE(items.TryLock(q));
        TGLHist_Update ledger;
        ledger.ApplyGLHistUpdates(q, nullptr);
        // Committed before the sum is read, since Scalar looks through another connection and
        // would not see the rebuilt rows otherwise.
        t.Commit();
        // The total is the opening column plus the twelve monthly ones, so a balance is found
        // whichever month its date falls in. The coalesce turns a person without rows into 0; a
        // test that needs to know that no row is left has to count the rows.
        QString sum = QStringLiteral("AMOUNTOPBAL");
        for (int i = 1; i <= 12; ++i)
            sum += QStringLiteral(" + AMOUNT%1").arg(i);
        return Scalar(QStringLiteral("select coalesce(sum(%1), 0) from PERSONBALANCE where PERSONID = %2").arg(sum, personID));
    }

    QWidget Main;
    HWND MainHandle = 0;
    // The texts of the errors shown so far, in order. Steps that expect a refusal compare the
    // whole list, which also catches a message shown twice.
    QStringList Errors;
    // One entry per prompt met, as "caption|sentence|rate". It grows over the whole test unless
    // the test clears it.
    std::vector<QString> RatePrompts;
};

// Turns an amount written in the test into the text form Currency gives it, so it can be placed in
// a row that is compared as text with what Rows returns.
QString Money(const char* text)
{
    return Currency::FromString(QLatin1String(text)).ToString();
}

// Each kind of person goes through one invoice, three invoices and none. The passes share one
// company, so the customer's pass has to end with empty invoice tables and its old ledger for the
// counts in the vendor's pass to hold.
TEST_F(PersonOBTest, CardsPostOneAndSeveralDollarInvoicesAndRemovingThemRestoresTheLedger)
{
    AddDollarReceivable();
    for (const ObCase& c : ObCases()) {
        SCOPED_TRACE(c.page);
        Errors.clear();
        ScriptedDialogs dialogs;
        const QStringList before = Ledger();

        // One amount in dollars; the date takes the company's start date.
        QPointer<TfrmPerson> card = TypeNewPerson(c);
        ASSERT_FALSE(card.isNull());
        QWidget* balance = FocusOnPage(card, c.balanceEdit);
        QTest::keyClicks(balance, QStringLiteral("1000.5"));
        QTest::keyClick(balance, Qt::Key_Tab);
        EXPECT_EQ(static_cast<QLineEdit*>(Control(card, c.asOfEdit))->text(), QStringLiteral("01/01/2026"));
        Save(card, QApplication::focusWidget());
        const QString id = Scalar(QStringLiteral("select ID from PERSONDATA where PERSONNO = '%1'").arg(QLatin1String(c.number)));
        ASSERT_FALSE(id.isEmpty());
        // The invoice takes the person's terms (cash on delivery, given to a person without terms).
        const QString terms = Scalar(QStringLiteral("select TERMSID from PERSONDATA where ID = ") + id);
        ASSERT_FALSE(terms.isEmpty());
        QStringList invoices = Invoices(c, id);
        ASSERT_EQ(invoices.size(), 1);
        const QString firstNumber = invoices[0].section(QLatin1Char('|'), 0, 0);
        // The amount stands in the row twice, as the invoice amount and as the unit price of its
        // single line, which is item '0'. For a customer the row reads 1000.5, 15000, 1202, 0,
        // 1000.5 and then the terms.
        EXPECT_EQ(invoices[0].section(QLatin1Char('|'), 1),
                  QStringLiteral("%1|15000|%2|0|%1|%3").arg(Money("1000.5"), QLatin1String(c.account), terms));
        EXPECT_EQ(Scalar(QStringLiteral("select DESCRIPTION from %1 where %2 = (select %2 from %3 where %4 = %5)")
                             .arg(QLatin1String(c.invoiceTable), QLatin1String(c.key), QLatin1String(c.linkTable),
                                  QLatin1String(c.linkPerson), id)),
                  QStringLiteral("%1 Opening Balance %2").arg(c.personType == 0 ? QStringLiteral("Customer") : QStringLiteral("Vendor"),
                                                              QLatin1String(c.number)));
        // Receivable (payable) at the dollar rate against the opening-balance equity.
        const QString base = Currency::FromString(QStringLiteral("15007500")).ToString();
        const QString minus = QStringLiteral("-");
        QStringList journal = Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT, PRIMEAMOUNT, PERSONID from GLHIST "
                                                  "where PERSONID = %1 order by GLACCOUNT").arg(id));
        // Sorted by account, the person's row (1202 or 2102) comes before 3101. It carries rupiah
        // as the base amount and dollars as the prime amount. The equity account is kept in
        // rupiah, so its row holds 15007500 in both columns, with the opposite sign.
        EXPECT_EQ(journal, QStringList({QStringLiteral("%1|%2%3|%2%4|%5")
                                            .arg(QLatin1String(c.account), c.sign > 0 ? QString() : minus, base,
                                                 Money("1000.5"), id),
                                        QStringLiteral("3101|%1%2|%1%2|%3")
                                            .arg(c.sign > 0 ? minus : QString(), base, id)}));
        EXPECT_EQ(Currency::FromString(PersonBalance(id)), Currency::FromString(QStringLiteral("1000.5")));

        // Reopened: the amount is split into three invoices in the window.
        card = OpenCard(c, id.toInt());
        ASSERT_FALSE(card.isNull());
        EXPECT_EQ(static_cast<QLineEdit*>(Control(card, c.balanceEdit))->text(), QStringLiteral("1,000.5"));
        std::vector<QString> shownNumbers;
        // The window opens on the stored invoice as its only row. That row is edited, not
        // replaced, which is why the save later has to keep firstNumber on the invoice of 800.
        OnInvoiceWindow([&](TfrmVendorInv* w) {
            EXPECT_EQ(w->Grid1->rowCount(), 1);
            EXPECT_EQ(w->CellText(0, 0), firstNumber);
            TypeInCell(w, 0, 2, QStringLiteral("800"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // Down on the last row adds a row with the next number of the window.
            w->Grid1->setCurrentCell(0, 2);
            QTest::keyClick(w->Grid1, Qt::Key_Down);
            EXPECT_EQ(w->Grid1->rowCount(), 2);
            TypeInCell(w, 1, 2, QStringLiteral("250"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            EXPECT_EQ(w->Grid1->rowCount(), 3);
            TypeInCell(w, 2, 2, QStringLiteral("100"));
            // Enter through the terms column appends a fresh row; Up drops it again.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(w->Grid1->rowCount(), 4);
            QTest::keyClick(w->Grid1, Qt::Key_Up);
            EXPECT_EQ(w->Grid1->rowCount(), 3);
            // Copied out while the window exists and compared after it has closed, where a failed
            // ASSERT ends the test itself and not just this action.
            for (int r = 0; r < 3; ++r)
                shownNumbers.push_back(w->CellText(r, 0));
            // 800 + 250 + 100; the fresh row that was dropped adds nothing.
            EXPECT_EQ(w->lblInvoiceTotal->text(), QStringLiteral("Total Invoice : 1,150"));
            QTest::mouseClick(w->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnSplit")), Qt::LeftButton);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        ASSERT_EQ(shownNumbers.size(), 3u);
        EXPECT_NE(shownNumbers[0], shownNumbers[1]);
        EXPECT_NE(shownNumbers[1], shownNumbers[2]);
        EXPECT_NE(shownNumbers[0], shownNumbers[2]);
        // Split: the amount and date give way to one button with the total.
        EXPECT_TRUE(Control(card, c.balanceEdit)->isHidden());
        EXPECT_EQ(static_cast<QPushButton*>(Control(card, "btnSplit"))->text(), QStringLiteral("1,150"));
        Save(card, Control(card, "btnSplit"));
        invoices = Invoices(c, id);
        ASSERT_EQ(invoices.size(), 3);
        EXPECT_EQ(invoices[0], QStringLiteral("%1|%2|15000|%3|0|%2|%4").arg(firstNumber, Money("800"), QLatin1String(c.account), terms));
        EXPECT_EQ(invoices[1].section(QLatin1Char('|'), 1), QStringLiteral("%1|15000|%2|0|%1|%3").arg(Money("250"), QLatin1String(c.account), terms));
        EXPECT_EQ(invoices[2].section(QLatin1Char('|'), 1), QStringLiteral("%1|15000|%2|0|%1|%3").arg(Money("100"), QLatin1String(c.account), terms));
        // Three invoices with two journal rows each; the two rows of the former single amount must
        // have been replaced, not added to.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLHIST where PERSONID = %1").arg(id)), QStringLiteral("6"));
        // 1150 dollars at 15000 are 17250000, positive on the receivable and negative on the
        // payable.
        EXPECT_EQ(Currency::FromString(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and PERSONID = %2")
                                                  .arg(QLatin1String(c.account), id))),
                  Currency::FromString(QStringLiteral("17250000")) * Currency(c.sign));
        EXPECT_EQ(Currency::FromString(PersonBalance(id)), Currency::FromString(QStringLiteral("1150")));

        // Every invoice deleted in the window: the ledger is as it was before the balance.
        card = OpenCard(c, id.toInt());
        ASSERT_FALSE(card.isNull());
        OnInvoiceWindow([&](TfrmVendorInv* w) {
            EXPECT_EQ(w->Grid1->rowCount(), 3);
            // Row 0 is deleted three times, because the rows below move up after each deletion.
            for (int i = 0; i < 3; ++i) {
                w->Grid1->setCurrentCell(0, 2);
                QTest::keyClick(w->Grid1, Qt::Key_Delete, Qt::ControlModifier);
            }
            EXPECT_EQ(w->WorkingList().LiveCount(), 0);
            EXPECT_EQ(w->lblInvoiceTotal->text(), QStringLiteral("Total Invoice : 0"));
            QTest::mouseClick(w->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnSplit")), Qt::LeftButton);
        EXPECT_FALSE(Control(card, c.balanceEdit)->isHidden());
        Save(card, Control(card, "btnSplit"));
        EXPECT_TRUE(Invoices(c, id).isEmpty());
        // Counts the whole table, not just this person's rows, so an invoice or a line that has
        // merely lost its link would be noticed too.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(c.invoiceTable))), QStringLiteral("0"));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(c.lineTable))), QStringLiteral("0"));
        EXPECT_EQ(Ledger(), before);
        EXPECT_EQ(Currency::FromString(PersonBalance(id)), Currency());
    }
}

// Follows the rate from the prompt to the posted journal and back: the typed rate belongs to the
// balance being entered and must neither reach the CURRENCY table nor be remembered by the card
// when it is opened again.
TEST_F(PersonOBTest, AForeignCurrencyAsksItsRateAndTheBalancePostsAtTheRateTyped)
{
    AddDollarReceivable();
    for (const ObCase& c : ObCases()) {
        SCOPED_TRACE(c.page);
        Errors.clear();
        RatePrompts.clear();
        ScriptedDialogs dialogs;
        QPointer<TfrmPerson> card = OpenCard(c, -1);
        ASSERT_FALSE(card.isNull());
        TdmPerson* dm = card->dmPerson();
        QWidget* no = Control(card, c.noEdit);
        QTest::keyClick(no, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(no, QLatin1String(c.number));
        QTest::keyClick(no, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.name));
        auto* currency = static_cast<TDBLookupComboBox*>(FocusOnPage(card, "cboCurrency"));

        // A zero rate is refused once and asked again; the rate typed next is taken.
        AnswerRatePrompt({QStringLiteral("0"), QStringLiteral("16000")});
        QTest::keyClicks(currency, QStringLiteral("U"));
        ASSERT_EQ(RatePrompts.size(), 2u);
        for (const QString& shown : RatePrompts)
            EXPECT_EQ(shown.section(QLatin1Char('|'), 0, 1), QStringLiteral("USD|Please setup the exchange rate for USD currency"));
        // The first prompt proposes the currency's stored rate, whose grouping commas are removed
        // before it is read. The second shows what was refused, which reads as zero.
        EXPECT_EQ(Currency::FromString(RatePrompts[0].section(QLatin1Char('|'), 2).remove(QLatin1Char(','))),
                  Currency(15000));
        EXPECT_EQ(Currency::FromString(RatePrompts[1].section(QLatin1Char('|'), 2)), Currency());
        EXPECT_EQ(Errors, QStringList{QStringLiteral("Rate cannot be Zero!")});
        // After the refusal and the second prompt the focus has to return to the currency field,
        // since the next letters are typed there.
        EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == currency; }));
        Errors.clear();
        EXPECT_EQ(dm->GetExchangeRate(), Currency(16000));

        // Back to the company's rupiah: nothing asked; the dollar again asks again.
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(currency, QStringLiteral("I"));
        EXPECT_EQ(dm->DataSet()->FieldByName(QStringLiteral("CURRENCYID"))->AsInteger(), 1);
        EXPECT_EQ(RatePrompts.size(), 2u);
        // The company's own currency has the rate 1; the 16000 typed for the dollar must not stay
        // behind.
        EXPECT_EQ(dm->GetExchangeRate(), Currency(1));
        AnswerRatePrompt({QStringLiteral("17000")});
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(currency, QStringLiteral("U"));
        EXPECT_EQ(RatePrompts.size(), 3u);
        EXPECT_EQ(dm->GetExchangeRate(), Currency(17000));
        QTest::keyClick(currency, Qt::Key_Tab);

        QWidget* balance = FocusOnPage(card, c.balanceEdit);
        QTest::keyClicks(balance, QStringLiteral("100"));
        QTest::keyClick(balance, Qt::Key_Tab);
        Save(card, QApplication::focusWidget());
        const QString id = Scalar(QStringLiteral("select ID from PERSONDATA where PERSONNO = '%1'").arg(QLatin1String(c.number)));
        ASSERT_FALSE(id.isEmpty());
        const QStringList invoices = Invoices(c, id);
        ASSERT_EQ(invoices.size(), 1);
        EXPECT_EQ(invoices[0].section(QLatin1Char('|'), 1, 3),
                  QStringLiteral("%1|17000|%2").arg(Money("100"), QLatin1String(c.account)));
        // 100 dollars at the typed 17000 are 1700000, not the 1500000 that the stored rate would
        // give.
        EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT, PRIMEAMOUNT from GLHIST where PERSONID = %1 order by "
                                      "GLACCOUNT").arg(id)),
                  QStringList({QStringLiteral("%1|%2%3|%2%4")
                                   .arg(QLatin1String(c.account), c.sign > 0 ? QString() : QStringLiteral("-"),
                                        Money("1700000"), Money("100")),
                               QStringLiteral("3101|%1%2|%1%2").arg(c.sign > 0 ? QStringLiteral("-") : QString(), Money("1700000"))}));
        // The rate was the person's opening balance's own: the currency keeps its stored rate.
        EXPECT_EQ(Currency::FromString(Scalar(QStringLiteral("select EXCHANGERATE from CURRENCY where CURRENCYID = 2"))),
                  Currency(15000));

        // Reopened, the card shows the stored rate again and asks nothing.
        card = OpenCard(c, id.toInt());
        ASSERT_FALSE(card.isNull());
        EXPECT_EQ(card->dmPerson()->GetExchangeRate(), Currency(15000));
        EXPECT_EQ(RatePrompts.size(), 3u);
        card->close();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    }
}

// The opening balance is typed in the marks of the settings; a grouping mark out of its
// place is refused with one message, never dropped ("1.5" is no fifteen).
TEST_F(PersonOBTest, TheOpeningBalanceIsReadInTheSettingsAndAStrayGroupingIsRefused)
{
    const ObCase& c = ObCases()[0];
    // The settings are global to the program; the copy is put back at the end so that later tests
    // read amounts as before.
    const TFormatSettings saved = FormatSettings();
    struct Case {
        const char* name;
        QLocale locale;
        const char* stray;   // refused
        const char* strays;  // refused
        const char* grouped; // 1,000.5
    };
    const Case cases[] = {
        {"id_ID", QLocale(QLocale::Indonesian, QLocale::Indonesia), "1.5", "1.2.3", "1.000,5"},
        {"en_US", QLocale(QLocale::English, QLocale::UnitedStates), "1,5", "1,2,3", "1,000.5"},
    };
    for (const Case& l : cases) {
        SCOPED_TRACE(l.name);
        FormatSettings() = LocaleFormatSettings(l.locale);
        ScriptedDialogs dialogs;
        QPointer<TfrmPerson> card = OpenCard(c, -1);
        ASSERT_FALSE(card.isNull());
        QWidget* name = Control(card, "editCustomerName");
        name->setFocus();
        QTest::keyClicks(name, QLatin1String(c.name));
        for (const char* typed : {l.stray, l.strays, l.grouped}) {
            SCOPED_TRACE(typed);
            Errors.clear();
            auto* balance = static_cast<QLineEdit*>(FocusOnPage(card, c.balanceEdit));
            balance->selectAll();
            QTest::keyClicks(balance, QString::fromLatin1(typed));
            QTest::keyClick(balance, Qt::Key_Tab);
            // Compares pointers, not texts: typed is one of the three pointers taken from l, so
            // this is true for the accepted text alone.
            if (typed == l.grouped) {
                EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(card->dmPerson()->GetOB(), Currency::FromString(QStringLiteral("1000.5")));
                EXPECT_EQ(balance->text(), QString::fromLatin1(l.grouped));
            } else {
                EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('|')).toStdString();
                // The accepted text comes last, so after each refusal the card must still hold no
                // balance at all.
                EXPECT_EQ(card->dmPerson()->GetOB(), Currency());
            }
        }
        // The card is deleted unsaved, so the next locale starts with a new one. The QPointer
        // becomes null by itself.
        delete card.data();
    }
    FormatSettings() = saved;
}

// The date is typed as day, month, year. 31 February has the right form but is no day, so it
// reaches the check of the date itself. The invoice finally has to carry the 15 January that was
// typed after the refusal, not the company's start date.
TEST_F(PersonOBTest, TheAsOfDateIsTypedOrPickedAndAWrongDateIsRefusedOnce)
{
    const ObCase& c = ObCases()[0];
    ScriptedDialogs dialogs;
    QPointer<TfrmPerson> card = OpenCard(c, -1);
    ASSERT_FALSE(card.isNull());
    QWidget* name = Control(card, "editCustomerName");
    name->setFocus();
    QTest::keyClicks(name, QLatin1String(c.name));
    QWidget* balance = FocusOnPage(card, c.balanceEdit);
    QTest::keyClicks(balance, QStringLiteral("10"));
    QTest::keyClick(balance, Qt::Key_Tab);
    TDateEdit* asOf = card->editAsOf;
    // Ctrl+Enter opens the calendar, Esc closes it; the card stays.
    asOf->setFocus();
    QTest::keyClick(asOf, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(asOf->PopupVisible());
    // With the calendar open the key belongs to whatever has the focus; the date field is the
    // fallback when nothing has it. If Esc went on to the card, it could close the card, which is
    // why the card is checked afterwards.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : asOf, Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return !asOf->PopupVisible(); }));
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());

    // No such day: one message, the focus stays; the day typed next is taken.
    asOf->setFocus();
    asOf->selectAll();
    QTest::keyClicks(asOf, QStringLiteral("31/02/2026"));
    QTest::keyClick(asOf, Qt::Key_Tab);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("'31/02/2026' is not a valid date")});
    EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == asOf; }));
    Errors.clear();
    asOf->selectAll();
    QTest::keyClicks(asOf, QStringLiteral("15/01/2026"));
    QTest::keyClick(asOf, Qt::Key_Tab);
    EXPECT_EQ(card->dmPerson()->GetAsOf(), EncodeDate(2026, 1, 15));
    Save(card, QApplication::focusWidget());
    // No number was typed on this card, so the customer is looked up under 1000, the number the
    // new card gave itself.
    const QString id = Scalar(QStringLiteral("select ID from PERSONDATA where PERSONNO = '1000' and PERSONTYPE = 0"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Scalar(QStringLiteral("select a.INVOICEDATE from ARINV a join CUSTOMEROBLIST l on l.ARINVOICEID = a.ARINVOICEID "
                                    "where l.CUSTOMERID = ") + id),
              QStringLiteral("2026-01-15"));
}

// Both amounts are changed so that there is already a first write to take back when the second
// invoice fails. The ledger and the invoices are compared with their state before the save, and
// the card has to stay open with the typed amounts so that the same save can be repeated.
TEST_F(PersonOBTest, ASaveFailingHalfWayLeavesNothingAndSucceedsOnceTheInvoiceIsFree)
{
    AddDollarReceivable();
    const ObCase& c = ObCases()[0];
    ScriptedDialogs dialogs;
    // A customer with two opening-balance invoices.
    QPointer<TfrmPerson> card = TypeNewPerson(c);
    ASSERT_FALSE(card.isNull());
    // For a person without invoices the window opens with one row to fill in, so row 0 can be
    // typed into at once. Down on it then adds row 1.
    OnInvoiceWindow([&](TfrmVendorInv* w) {
        TypeInCell(w, 0, 2, QStringLiteral("300"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        TypeInCell(w, 1, 2, QStringLiteral("200"));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnSplit")), Qt::LeftButton);
    Save(card, Control(card, "btnSplit"));
    const QString id = Scalar(QStringLiteral("select ID from PERSONDATA where PERSONNO = 'C-OB'"));
    ASSERT_EQ(Invoices(c, id).size(), 2);
    const QStringList ledger = Ledger();
    const QStringList invoices = Invoices(c, id);
    // The higher key is the invoice of 200, the one saved second, so holding it lets the first
    // write go through before the failure.
    const QString second = Scalar(QStringLiteral("select max(ARINVOICEID) from ARINV"));

    // Another user holds the second invoice: both amounts changed, the save fails at the second.
    card = OpenCard(c, id.toInt());
    ASSERT_FALSE(card.isNull());
    OnInvoiceWindow([&](TfrmVendorInv* w) {
        TypeInCell(w, 0, 2, QStringLiteral("310"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        TypeInCell(w, 1, 2, QStringLiteral("210"));
        QTest::mouseClick(w->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnSplit")), Qt::LeftButton);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    {
        // The uncommitted update keeps the row from being changed by anyone else for as long as
        // this object lives. The enclosing block ends that before the save is tried again.
        SecondUser other(Company.Path(), QStringLiteral("update ARINV set DESCRIPTION = 'held' where ARINVOICEID = ") + second);
        QTest::keyClick(Control(card, "btnSplit"), Qt::Key_S, Qt::ControlModifier);
        ASSERT_EQ(Errors.size(), 1);
        // The message has two parts separated by a carriage return, the general refusal and its
        // cause. Just the first is compared, since the second comes from the database.
        EXPECT_TRUE(Errors[0].startsWith(QStringLiteral("Cannot create Opening Balance.\r"))) << Errors[0].toStdString();
        ASSERT_FALSE(card.isNull());
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(Ledger(), ledger);
        EXPECT_EQ(Invoices(c, id), invoices);
    }
    // Free again: the same card saves what was typed.
    Errors.clear();
    Save(card, Control(card, "btnSplit"));
    const QStringList changed = Invoices(c, id);
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[0].section(QLatin1Char('|'), 1, 1), Money("310"));
    EXPECT_EQ(changed[1].section(QLatin1Char('|'), 1, 1), Money("210"));
    // The invoice keeps the number it had before the failed attempt; retrying takes no new one.
    EXPECT_EQ(changed[0].section(QLatin1Char('|'), 0, 0), invoices[0].section(QLatin1Char('|'), 0, 0));
    // 310 + 210 are 520 dollars, at 15000 they make 7800000.
    EXPECT_EQ(Currency::FromString(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '1202'"))),
              Currency::FromString(QStringLiteral("7800000")));
}

// Person and balance are saved as one unit. The person would be written first here, so a failure
// in the invoice must take the new person back as well, or a second attempt would meet its own
// number.
TEST_F(PersonOBTest, AFailingOpeningBalanceTakesThePersonBackAndTheCardKeepsTheTyping)
{
    AddDollarReceivable();
    const ObCase& c = ObCases()[0];
    ScriptedDialogs dialogs;
    // The opening-balance item has lost its account: the invoice cannot be posted.
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('0', 'Opening Balance', 1)"));
    QPointer<TfrmPerson> card = TypeNewPerson(c);
    ASSERT_FALSE(card.isNull());
    QWidget* balance = FocusOnPage(card, c.balanceEdit);
    QTest::keyClicks(balance, QStringLiteral("75"));
    // Ctrl+S comes while the amount is still in the field, without a Tab, so the save has to take
    // over the text being typed first.
    QTest::keyClick(balance, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], QStringLiteral("Cannot create Opening Balance.\rOpening Balance Equity Account does not "
                                        "exist,\rUse Quick Setup to define this account"));
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(static_cast<QLineEdit*>(Control(card, c.balanceEdit))->text(), QStringLiteral("75"));
    // The tables are otherwise empty in this company, so a count of 0 shows that nothing was kept,
    // including the queue for the balance rebuild.
    for (const char* table : {"PERSONDATA", "ARINV", "ARINVDET", "CUSTOMEROBLIST", "GLHIST", "GLHIST_UPDATE"})
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(table))), QStringLiteral("0")) << table;
    // The account set again, the same card saves.
    ExecCommit(QStringLiteral("update ITEM set SALESGLACCNT = '3101' where ITEMNO = '0'"));
    Errors.clear();
    Save(card, Control(card, c.balanceEdit));
    const QString id = Scalar(QStringLiteral("select ID from PERSONDATA where PERSONNO = 'C-OB'"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(Invoices(c, id).size(), 1);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLHIST")), QStringLiteral("2"));
}

// One card is refused twice for different reasons and then saved, so it must keep the typed 75
// through both refusals. The limit is compared in the person's currency: 75 dollars fail a limit
// of 50 and pass one of 80, while their rupiah value of 1125000 would exceed both.
TEST_F(PersonOBTest, ADollarBalanceNeedsTheDollarAccountsAndTheCreditLimitHolds)
{
    const ObCase& c = ObCases()[0];
    ScriptedDialogs dialogs;
    // No dollar receivable account: refused before anything is written.
    QPointer<TfrmPerson> card = TypeNewPerson(c);
    ASSERT_FALSE(card.isNull());
    QWidget* balance = FocusOnPage(card, c.balanceEdit);
    QTest::keyClicks(balance, QStringLiteral("75"));
    QTest::keyClick(balance, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].startsWith(QStringLiteral("Default "))) << Errors[0].toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA")), QStringLiteral("0"));
    // A credit limit below the balance, for a user without the right to pass it.
    AddDollarReceivable();
    ExecCommit(QStringLiteral("update USERS set ALLOWOVLIMIT = 0 where USERID = 41"));
    // The rights in use were loaded in SetUp; without reloading them the user would still be
    // allowed to pass the limit.
    GetUserPrivilage()->Reload();
    QWidget* limit = FocusOnPage(card, "editCreditLimit");
    QTest::keyClicks(limit, QStringLiteral("50"));
    Errors.clear();
    QTest::keyClick(limit, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors, QStringList({QStringLiteral("Cannot create Opening Balance.\rCustomer Credit Limit exceeded")}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA")), QStringLiteral("0"));
    // A limit that holds it.
    limit = FocusOnPage(card, "editCreditLimit");
    // The field now holds the refused 50, which has to be replaced; typing without the selection
    // would add to it.
    static_cast<QLineEdit*>(limit)->selectAll();
    QTest::keyClicks(limit, QStringLiteral("80"));
    Errors.clear();
    Save(card, limit);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CUSTOMEROBLIST")), QStringLiteral("1"));
}

// The other user's row is not visible to this save before it is committed, yet its number must not
// be used twice. The program finds 1000 taken and asks whether 1001 will do.
TEST_F(PersonOBTest, ANumberAnotherUserHoldsUncommittedIsPassedOver)
{
    AddDollarReceivable();
    const ObCase& c = ObCases()[0];
    ScriptedDialogs dialogs;
    QPointer<TfrmPerson> card = TypeNewPerson(c);
    ASSERT_FALSE(card.isNull());
    QWidget* balance = FocusOnPage(card, c.balanceEdit);
    QTest::keyClicks(balance, QStringLiteral("40"));
    QTest::keyClick(balance, Qt::Key_Tab);
    // The series' next number is saved by another user who has not committed yet.
    SecondUser other(Company.Path(), QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER) values "
                                                    "(9001, '1000', 0)"));
    // The answer is queued before the save, as the question comes up in the middle of it.
    dialogs.Answer(mrYes);
    Save(card, QApplication::focusWidget());
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].message.contains(QStringLiteral("1000")));
    EXPECT_TRUE(dialogs.Questions()[0].message.contains(QStringLiteral("1001")));
    // Committed after the save, so that the final count can see the other user's row: one invoice
    // with 1000 is his, and ours has 1001.
    other.Commit();
    const QString id = Scalar(QStringLiteral("select ID from PERSONDATA where PERSONNO = 'C-OB'"));
    const QStringList invoices = Invoices(c, id);
    ASSERT_EQ(invoices.size(), 1);
    EXPECT_EQ(invoices[0].section(QLatin1Char('|'), 0, 0), QStringLiteral("1001"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ARINV where INVOICENO = '1000'")), QStringLiteral("1"));
}

// Most entries go in through SetCellText, which raises a refusal as an exception. RunGuarded
// passes that on to Errors, where its text is compared. After each refusal the cell must still
// show the value it had before.
TEST_F(PersonOBTest, TheWindowAnswersEscEnterCtrlSAndRefusesBadEntries)
{
    AddDollarReceivable();
    for (const ObCase& c : ObCases()) {
        SCOPED_TRACE(c.page);
        Errors.clear();
        ScriptedDialogs dialogs;
        QPointer<TfrmPerson> card = TypeNewPerson(c);
        ASSERT_FALSE(card.isNull());
        // Esc: the list stays as it was.
        OnInvoiceWindow([&](TfrmVendorInv* w) {
            TypeInCell(w, 0, 2, QStringLiteral("500"));
            // The first Esc gives up the open editor, the second closes the window.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QTest::keyClick(w->Grid1, Qt::Key_Escape);
        });
        QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnSplit")), Qt::LeftButton);
        // The window works on a copy of the person's list, so a cancelled window leaves neither
        // the typed 500 nor an empty row behind.
        EXPECT_EQ(card->dmPerson()->Person()->OBList().LiveCount(), 0);
        EXPECT_EQ(card->dmPerson()->GetOB(), Currency());

        OnInvoiceWindow([&](TfrmVendorInv* w) {
            // Ctrl+S with the editor open stores nothing and keeps the window.
            TypeInCell(w, 0, 2, QStringLiteral("12.5"));
            QWidget* typing = QApplication::focusWidget();
            ASSERT_TRUE(typing && w->isAncestorOf(typing));
            QTest::keyClick(typing, Qt::Key_S, Qt::ControlModifier);
            EXPECT_TRUE(w->isVisible());
            // Counted by PERSONTYPE because in the vendor's pass the customer of the first pass is
            // already stored.
            EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = %1").arg(c.personType)),
                      QStringLiteral("0"));
            // Enter takes the amount and moves on to the terms; an unknown term is refused.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(w->Grid1->currentColumn(), 3);
            EXPECT_EQ(w->CellText(0, 2), QStringLiteral("12.5"));
            Errors.clear();
            RunGuarded([&] { w->SetCellText(0, 3, QStringLiteral("Net 90")); });
            EXPECT_EQ(Errors, QStringList({QStringLiteral("Terms not found")}));
            w->SetCellText(0, 3, QStringLiteral("Net 60"));
            EXPECT_EQ(w->CellText(0, 3), QStringLiteral("Net 60"));
            // Amounts: a text that is not a number, and one that overflows at the dollar rate.
            Errors.clear();
            RunGuarded([&] { w->SetCellText(0, 2, QStringLiteral("12x")); });
            // 900 trillion is below the limit of 922 trillion as a dollar amount, but at the rate
            // of 15000 its rupiah value is far above it. The check has to look at the converted
            // amount.
            RunGuarded([&] { w->SetCellText(0, 2, QStringLiteral("900000000000000")); });
            EXPECT_EQ(Errors, QStringList({QStringLiteral("12x is not a valid value!"),
                                           QStringLiteral("Opening Balance can't be more than 922 trillion!")}));
            EXPECT_EQ(w->CellText(0, 2), QStringLiteral("12.5"));
            // A number over 30 characters is refused; an empty one leaves the number.
            const QString number = w->CellText(0, 0);
            Errors.clear();
            // 31 digits, one more than the window allows. The two spaces in the next entry count
            // as an empty number and are passed over without a message, so Errors gets one text
            // and not two.
            RunGuarded([&] { w->SetCellText(0, 0, QString(31, QLatin1Char('9'))); });
            RunGuarded([&] { w->SetCellText(0, 0, QStringLiteral("  ")); });
            EXPECT_EQ(Errors, QStringList({QStringLiteral("Number is too big!\rEnter smaller number.")}));
            EXPECT_EQ(w->CellText(0, 0), number);
            // A second row with the same number: the vendor window refuses OK on the later row.
            QTest::keyClick(w->Grid1, Qt::Key_Down);
            w->SetCellText(1, 2, QStringLiteral("7"));
            w->SetCellText(1, 0, number);
            Errors.clear();
            // The cursor is moved away from the repeated number first. Finding it on row 1
            // afterwards shows that the refusal itself went to the offending row.
            w->Grid1->setCurrentCell(0, 1);
            QTest::mouseClick(w->btnOK, Qt::LeftButton);
            // The customer's window accepts the repeated number and closes at the first OK; the
            // repetition is sorted out at the save, with a question.
            if (c.personType == 1) {
                EXPECT_EQ(Errors, QStringList({QStringLiteral("Invoice No. already exist")}));
                EXPECT_TRUE(w->isVisible());
                EXPECT_EQ(w->Grid1->currentRow(), 1);
                w->SetCellText(1, 0, QStringLiteral("V-777"));
                QTest::mouseClick(w->btnOK, Qt::LeftButton);
            }
            EXPECT_FALSE(w->isVisible());
        });
        QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnSplit")), Qt::LeftButton);
        Errors.clear();
        // 12.5 + 7.
        EXPECT_EQ(card->dmPerson()->GetOB(), Currency::FromString(QStringLiteral("19.5")));
        // The customer's repeated number is taken by the first invoice: the second is asked about.
        if (c.personType == 0)
            dialogs.Answer(mrYes);
        Save(card, Control(card, "btnSplit"));
        const QString id = Scalar(QStringLiteral("select ID from PERSONDATA where PERSONNO = '%1'").arg(QLatin1String(c.number)));
        const QStringList invoices = Invoices(c, id);
        ASSERT_EQ(invoices.size(), 2);
        // The customer's repeated number is renumbered by the sales invoices' numbering.
        EXPECT_NE(invoices[0].section(QLatin1Char('|'), 0, 0), invoices[1].section(QLatin1Char('|'), 0, 0));
        // Field 6 holds the terms. The invoice of 12.5 sorts before the one of 7 and was given Net
        // 60, which is TERMID 8.
        EXPECT_EQ(invoices[0].section(QLatin1Char('|'), 6, 6), QStringLiteral("8"));
    }
}

// Once a payment refers to the invoice, its balance is closed to changes by every way a clerk has:
// a new amount in the window, a deletion in the window, and emptying the amount on the card. After
// the refusals a plain save must still succeed and leave the ledger alone.
TEST_F(PersonOBTest, AnInvoiceWithAReceiptCannotBeChangedDeletedOrCleared)
{
    AddDollarReceivable();
    const ObCase& c = ObCases()[0];
    ScriptedDialogs dialogs;
    QPointer<TfrmPerson> card = TypeNewPerson(c);
    ASSERT_FALSE(card.isNull());
    QWidget* balance = FocusOnPage(card, c.balanceEdit);
    QTest::keyClicks(balance, QStringLiteral("60"));
    Save(card, balance);
    const QString id = Scalar(QStringLiteral("select ID from PERSONDATA where PERSONNO = 'C-OB'"));
    const QString invoice = Scalar(QStringLiteral("select ARINVOICEID from CUSTOMEROBLIST where CUSTOMERID = ") + id);
    // The payment row is written directly, as its mere presence makes the invoice a used one; 10
    // of the 60 is enough.
    ExecCommit(QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT) values (1, 1, %1, 10)").arg(invoice));
    const QStringList ledger = Ledger();

    card = OpenCard(c, id.toInt());
    ASSERT_FALSE(card.isNull());
    // The action never presses OK, so OnInvoiceWindow cancels the window for it.
    OnInvoiceWindow([&](TfrmVendorInv* w) {
        Errors.clear();
        RunGuarded([&] { w->SetCellText(0, 2, QStringLiteral("70")); });
        w->Grid1->setCurrentCell(0, 2);
        QTest::keyClick(w->Grid1, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(Errors, QStringList({QStringLiteral("Cannot Edit This Invoice\rIt is used in transaction(s)"),
                                       QStringLiteral("Cannot delete Invoice\rIt is used in transaction(s)")}));
        EXPECT_EQ(w->CellText(0, 2), QStringLiteral("60"));
        EXPECT_EQ(w->WorkingList().LiveCount(), 1);
    });
    QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnSplit")), Qt::LeftButton);
    // Clearing the amount on the card is refused and the amount shown again.
    QApplication::setActiveWindow(card);
    balance = FocusOnPage(card, c.balanceEdit);
    Errors.clear();
    static_cast<QLineEdit*>(balance)->selectAll();
    QTest::keyClick(balance, Qt::Key_Delete);
    QTest::keyClick(balance, Qt::Key_Tab);
    EXPECT_EQ(Errors, QStringList({QStringLiteral("Cannot delete Opening Balance.\rOpening balance invoice is used in transaction(s)")}));
    EXPECT_EQ(static_cast<QLineEdit*>(Control(card, c.balanceEdit))->text(), QStringLiteral("60"));
    Errors.clear();
    Save(card, Control(card, c.balanceEdit));
    EXPECT_EQ(Ledger(), ledger);
}

// Here the data module is used without a card. The block around each module ends its life before
// the checks, so the second save works on what was stored and not on a list still in memory.
TEST_F(PersonOBTest, InvoicesAddedByProgramAreSavedAndAnUnchangedSaveTouchesNothing)
{
    // The warehouse a company is made with.
    ExecCommit(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (0, 'CENTRE')"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TERMSID) values "
                              "(70, 'V-70', 1, 'Pemasok', 2, 7)"));
    {
        TdmVendor dm(nullptr, Db.get(), nullptr, 70, 41);
        dm.OpenData();
        dm.DataSet()->Edit();
        dm.SetOB(Currency(900));
        dm.SetAsOf(EncodeDate(2026, 1, 1));
        // A typed balance and an added invoice: two invoices.
        dm.AddOBInvoice(QStringLiteral("SPLIT-2"), QVariant(8), EncodeDate(2026, 1, 5), Currency(100));
        EXPECT_EQ(dm.GetOB(), Currency());
        ASSERT_TRUE(dm.SaveAndCommit());
    }
    EXPECT_EQ(Rows(QStringLiteral("select i.INVOICENO, i.INVOICEAMOUNT, i.TERMSID, i.INVOICEDATE from APINV i join "
                                  "VENDOROBLIST l on l.APINVOICEID = i.APINVOICEID where l.VENDORID = 70 order by "
                                  "i.INVOICEAMOUNT")),
              QStringList({QStringLiteral("SPLIT-2|%1|8|2026-01-05").arg(Money("100")),
                           QStringLiteral("1000|%1|7|2026-01-01").arg(Money("900"))}));
    // Each bill keeps the company's first warehouse, which its printed form names.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from APINV i join VENDOROBLIST l on l.APINVOICEID = i.APINVOICEID "
                                    "join WAREHS w on w.WAREHOUSEID = i.WAREHOUSEID where l.VENDORID = 70 and "
                                    "w.WAREHOUSEID = (select min(WAREHOUSEID) from WAREHS)")),
              QStringLiteral("2"));
    const QStringList ledger = Ledger();
    // The first save has left rows waiting for the balance rebuild, so their number is remembered
    // instead of expecting none. A higher count later would mean that the journals had been posted
    // again.
    const QString queued = Scalar(QStringLiteral("select count(*) from GLHIST_UPDATE"));
    // Saved again without a change: the invoices and their journals are left alone.
    {
        TdmVendor dm(nullptr, Db.get(), nullptr, 70, 41);
        dm.OpenData();
        dm.DataSet()->Edit();
        // The name is changed so that the second save has something to write, while the opening
        // balance stays as it is.
        dm.DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Pemasok Baru"));
        ASSERT_TRUE(dm.SaveAndCommit());
    }
    EXPECT_EQ(Ledger(), ledger);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLHIST_UPDATE")), queued);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from VENDOROBLIST")), QStringLiteral("2"));
}

// The counterpart of the test in which the user is asked: with ConfirmUsedNumber off the save goes
// from the taken 1000 to 1001 by itself. The flag belongs to the list and has to be set before the
// save.
TEST_F(PersonOBTest, WithoutTheNumberQuestionAHeldNumberIsPassedOverSilently)
{
    AddDollarReceivable();
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, CUSTOMERTYPEID) values "
                              "(71, 'C-71', 0, 'Pelanggan', 2, 3)"));
    ScriptedDialogs dialogs; // no answers: any question fails the test
    SecondUser other(Company.Path(), QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER) values "
                                                    "(9002, '1000', 0)"));
    {
        TdmCustomer dm(nullptr, Db.get(), nullptr, 71, 41);
        dm.OpenData();
        dm.DataSet()->Edit();
        dm.Person()->OBList().ConfirmUsedNumber = false;
        dm.SetOB(Currency(40));
        dm.SetAsOf(EncodeDate(2026, 1, 1));
        ASSERT_TRUE(dm.SaveAndCommit());
    }
    other.Commit();
    EXPECT_TRUE(dialogs.Questions().empty());
    EXPECT_EQ(Scalar(QStringLiteral("select i.INVOICENO from ARINV i join CUSTOMEROBLIST l on l.ARINVOICEID = "
                                    "i.ARINVOICEID where l.CUSTOMERID = 71")),
              QStringLiteral("1001"));
}

// The third argument is the key of a stored invoice, or -1 for one that is not stored yet. A-2 has
// no key and simply leaves the list. A-1 has key 5, so it stays with amount zero and is no longer
// counted as live, which keeps the key at hand for deleting the stored invoice. Count is therefore
// 1 while LiveCount is 0.
TEST(PersonOBListTest2, RemovingTheOnlyStoredInvoiceMarksItAndNewRowsAreDropped)
{
    TVendorOB list;
    list.AddInvoice(QStringLiteral("A-1"), Variant(), 5, Currency(100), EncodeDate(2026, 1, 1));
    list.AddInvoice(QStringLiteral("A-2"), Variant(), -1, Currency(), EncodeDate(2026, 1, 1));
    list.RemoveLive(1);
    EXPECT_EQ(list.Count(), 1);
    list.RemoveLive(0);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.LiveCount(), 0);
    EXPECT_EQ(list.Items(0)->Amount, Currency());
}

// A new rate in the CURRENCY table must not revalue a stored balance by itself. A changed amount
// makes the two kinds differ: the customer's invoice is posted again at its own 15000, the
// vendor's at the current 16000.
TEST_F(PersonOBTest, ARateThatMovedLeavesAStoredBalanceUntilItsAmountChanges)
{
    AddDollarReceivable();
    for (const ObCase& c : ObCases()) {
        SCOPED_TRACE(c.page);
        const int id = 80 + c.personType;
        ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TERMSID, CUSTOMERTYPEID) "
                                  "values (%1, 'P-%1', %2, 'Orang', 2, 7, 3)").arg(id).arg(c.personType));
        // Gives a fresh data module each time, so every step begins from what is stored in the
        // company. Modules that are not saved are simply dropped at the end of their block.
        auto make = [&]() -> std::unique_ptr<TdmPerson> {
            if (c.personType == 0)
                return std::make_unique<TdmCustomer>(nullptr, Db.get(), nullptr, id, 41);
            return std::make_unique<TdmVendor>(nullptr, Db.get(), nullptr, id, 41);
        };
        {
            auto dm = make();
            dm->OpenData();
            dm->DataSet()->Edit();
            dm->SetOB(Currency(100));
            dm->SetAsOf(EncodeDate(2026, 1, 1));
            ASSERT_TRUE(dm->SaveAndCommit());
        }
        const QStringList ledger = Ledger();
        const QStringList invoices = Invoices(c, QString::number(id));
        ExecCommit(QStringLiteral("update CURRENCY set EXCHANGERATE = 16000 where CURRENCYID = 2"));
        {
            auto dm = make();
            dm->OpenData();
            dm->DataSet()->Edit();
            dm->DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Orang Baru"));
            ASSERT_TRUE(dm->SaveAndCommit());
        }
        EXPECT_EQ(Ledger(), ledger);
        EXPECT_EQ(Invoices(c, QString::number(id)), invoices);
        // The amount changed: the customer's invoice keeps its rate, the vendor's takes today's.
        {
            auto dm = make();
            dm->OpenData();
            dm->DataSet()->Edit();
            dm->SetOB(Currency::FromString(QStringLiteral("250.5")));
            ASSERT_TRUE(dm->SaveAndCommit());
        }
        // The currency of a person whose balance is posted cannot change.
        {
            auto dm = make();
            dm->OpenData();
            dm->DataSet()->Edit();
            QString message;
            try {
                // The refusal comes from setting the field, before any save, so it is caught here
                // as an exception.
                dm->DataSet()->FieldByName(QStringLiteral("CURRENCYID"))->SetAsInteger(1);
            } catch (const Exception& e) {
                message = e.Message();
            }
            EXPECT_EQ(message, QStringLiteral("Cannot change Currency, this %1 already has transaction(s).")
                                   .arg(c.personType == 0 ? QStringLiteral("Customer") : QStringLiteral("Vendor")));
        }
        // 250.5 dollars make 3757500 at 15000 for the customer and 4008000 at 16000 for the
        // vendor.
        const char* rate = c.personType == 0 ? "15000" : "16000";
        const Currency base = Currency::FromString(QStringLiteral("250.5")) * Currency::FromString(QLatin1String(rate));
        // Still one row with number 1000: the stored invoice was changed in place and no second
        // one was added.
        EXPECT_EQ(Invoices(c, QString::number(id)),
                  QStringList({QStringLiteral("1000|%1|%2|%3|0|%1|7").arg(Money("250.5"), Money(rate), QLatin1String(c.account))}));
        EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT, PRIMEAMOUNT from GLHIST where PERSONID = %1 order by GLACCOUNT").arg(id)),
                  QStringList({QStringLiteral("%1|%2|%3").arg(QLatin1String(c.account), (base * Currency(c.sign)).ToString(),
                                                             (Currency::FromString(QStringLiteral("250.5")) * Currency(c.sign)).ToString()),
                               QStringLiteral("3101|%1|%1").arg((base * Currency(-c.sign)).ToString())}));
        // Put back for the vendor's pass, which also has to begin with a balance saved at 15000.
        ExecCommit(QStringLiteral("update CURRENCY set EXCHANGERATE = 15000 where CURRENCYID = 2"));
    }
}

TEST_F(PersonOBTest, ABalanceInAnInverselyQuotedCurrencyIsDividedByTheRate)
{
    // EXCHANGERATETYPE 1 marks the rate as inverse; the currencies made in SetUp have 0. The new
    // currency needs its own default accounts under the prefix 3, just as the dollar has them
    // under 2.
    for (const char* sql : {
             "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (3, 'XAU', 4, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1203', 'Receivable X', 8, 3)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2103', 'Payable X', 13, 3)",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('3 Account Receivable', '1203')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('3 Sales Term Discount', '4301')",
             "insert into DEFACCNT (NAME, GLACCOUNT) values ('3 Account Payable', '2103')",
         })
        ExecCommit(QString::fromLatin1(sql));
    for (const ObCase& c : ObCases()) {
        SCOPED_TRACE(c.page);
        const int id = 90 + c.personType;
        ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TERMSID, CUSTOMERTYPEID) "
                                  "values (%1, 'X-%1', %2, 'Emas', 3, 7, 3)").arg(id).arg(c.personType));
        std::unique_ptr<TdmPerson> dm;
        if (c.personType == 0)
            dm = std::make_unique<TdmCustomer>(nullptr, Db.get(), nullptr, id, 41);
        else
            dm = std::make_unique<TdmVendor>(nullptr, Db.get(), nullptr, id, 41);
        dm->OpenData();
        dm->DataSet()->Edit();
        // No rate is set here, so the balance takes the currency's stored 4. Multiplying instead
        // of dividing would post 400.
        dm->SetOB(Currency(100));
        dm->SetAsOf(EncodeDate(2026, 1, 1));
        ASSERT_TRUE(dm->SaveAndCommit());
        // 100 at an inverse rate of 4: 25 in the home currency.
        EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT, PRIMEAMOUNT from GLHIST where PERSONID = %1 order by GLACCOUNT").arg(id)),
                  QStringList({QStringLiteral("%1|%2|%3").arg(c.personType == 0 ? QStringLiteral("1203") : QStringLiteral("2103"),
                                                             Money(c.personType == 0 ? "25" : "-25"), Money(c.personType == 0 ? "100" : "-100")),
                               QStringLiteral("3101|%1|%1").arg(Money(c.personType == 0 ? "-25" : "25"))}));
    }
}

// Two people for each kind: one whose opening balance is all there is, who can be deleted with
// everything belonging to him, and one with an order as well, who must be kept whole. In the
// second case the opening balance has to survive too, although on its own it would not prevent the
// deletion.
TEST_F(PersonOBTest, ADeletedPersonTakesItsOpeningBalanceAndItsPersonBalanceAlong)
{
    AddDollarReceivable();
    for (const ObCase& c : ObCases()) {
        SCOPED_TRACE(c.page);
        const int id = 60 + c.personType;
        ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TERMSID, CUSTOMERTYPEID) "
                                  "values (%1, 'D-%1', %2, 'Hapus', 2, 7, 3)").arg(id).arg(c.personType));
        auto make = [&]() -> std::unique_ptr<TdmPerson> {
            if (c.personType == 0)
                return std::make_unique<TdmCustomer>(nullptr, Db.get(), nullptr, id, 41);
            return std::make_unique<TdmVendor>(nullptr, Db.get(), nullptr, id, 41);
        };
        const QStringList before = Ledger();
        {
            auto dm = make();
            dm->OpenData();
            dm->DataSet()->Edit();
            dm->SetOB(Currency(100));
            dm->SetAsOf(EncodeDate(2026, 2, 1));
            ASSERT_TRUE(dm->SaveAndCommit());
        }
        // Reading the balance also runs the rebuild, so PERSONBALANCE has a row for the person
        // before the deletion. Without that the later check for leftover rows would prove nothing.
        EXPECT_EQ(Currency::FromString(PersonBalance(QString::number(id))), Currency(100));
        {
            auto dm = make();
            dm->OpenData();
            // Switches off the question before deleting, so that DeletePerson runs without a
            // dialog.
            dm->AskBeforeDelete = false;
            dm->DeletePerson();
        }
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where ID = %1").arg(id)), QStringLiteral("0"));
        EXPECT_EQ(Ledger(), before);
        EXPECT_EQ(Currency::FromString(PersonBalance(QString::number(id))), Currency());
        // The zero above would also come from rows that cancel out or are left at 0; this asks
        // that no row remains, even after the rebuild has run once more.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONBALANCE where PERSONID = %1").arg(id)), QStringLiteral("0"));

        // With an order besides the opening balance: refused, nothing deleted.
        const int other = id + 10;
        ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TERMSID, CUSTOMERTYPEID) "
                                  "values (%1, 'D-%1', %2, 'Pesan', 2, 7, 3)").arg(other).arg(c.personType));
        {
            std::unique_ptr<TdmPerson> dm;
            if (c.personType == 0)
                dm = std::make_unique<TdmCustomer>(nullptr, Db.get(), nullptr, other, 41);
            else
                dm = std::make_unique<TdmVendor>(nullptr, Db.get(), nullptr, other, 41);
            dm->OpenData();
            dm->DataSet()->Edit();
            dm->SetOB(Currency(70));
            dm->SetAsOf(EncodeDate(2026, 2, 1));
            ASSERT_TRUE(dm->SaveAndCommit());
        }
        // The order is written directly; one row that names the person is enough to make him used.
        ExecCommit(c.personType == 0
                       ? QStringLiteral("insert into SO (SOID, SONO, CUSTOMERID) values (%1, 'SO-%1', %1)").arg(other)
                       : QStringLiteral("insert into PO (POID, PONO, VENDORID) values (%1, 'PO-%1', %1)").arg(other));
        const QStringList kept = Ledger();
        {
            std::unique_ptr<TdmPerson> dm;
            if (c.personType == 0)
                dm = std::make_unique<TdmCustomer>(nullptr, Db.get(), nullptr, other, 41);
            else
                dm = std::make_unique<TdmVendor>(nullptr, Db.get(), nullptr, other, 41);
            dm->OpenData();
            dm->AskBeforeDelete = false;
            QString message;
            try {
                dm->DeletePerson();
            } catch (const Exception& e) {
                message = e.Message();
            }
            EXPECT_EQ(message, QStringLiteral("Cannot delete 'D-%1': 'Pesan'.\rIt is used in transaction(s).").arg(other));
        }
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where ID = %1").arg(other)), QStringLiteral("1"));
        EXPECT_EQ(Ledger(), kept);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from %1 where %2 = %3").arg(QLatin1String(c.linkTable), QLatin1String(c.linkPerson)).arg(other)),
                  QStringLiteral("1"));
    }
}

// Both vendors give their bill the number X-1. The first gets it without a question. For the
// second the series number is already taken, so a different SEQUENCENO is asked about while
// INVOICENO keeps X-1. Because the two then differ, a later save must not take that difference for
// a new clash and ask again.
TEST_F(PersonOBTest, AVendorNumberTakenInTheSeriesIsAskedAboutOnceAndTheVendorsNumberKept)
{
    AddDollarReceivable();
    ScriptedDialogs dialogs;
    for (int id : {72, 73})
        ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TERMSID) values "
                                  "(%1, 'V-%1', 1, 'Pemasok', 2, 7)").arg(id));
    for (int id : {72, 73}) {
        if (id == 73)
            dialogs.Answer(mrYes);
        TdmVendor dm(nullptr, Db.get(), nullptr, id, 41);
        dm.OpenData();
        dm.DataSet()->Edit();
        dm.AddOBInvoice(QStringLiteral("X-1"), QVariant(7), EncodeDate(2026, 1, 1), Currency(100));
        ASSERT_TRUE(dm.SaveAndCommit());
    }
    // The single answer was queued for vendor 73 and has been used up, so the question did come.
    EXPECT_EQ(dialogs.Remaining(), 0);
    const QStringList ledger = Ledger();
    const QStringList rows = Rows(QStringLiteral("select APINVOICEID, SEQUENCENO, INVOICENO from APINV order by APINVOICEID"));
    // The number of questions so far; the saves below must not add to it.
    const size_t asked = dialogs.Questions().size();
    {
        TdmVendor dm(nullptr, Db.get(), nullptr, 73, 41);
        dm.OpenData();
        dm.DataSet()->Edit();
        dm.DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Pemasok Baru"));
        ASSERT_TRUE(dm.SaveAndCommit());
    }
    EXPECT_EQ(dialogs.Questions().size(), asked);
    EXPECT_EQ(Ledger(), ledger);
    EXPECT_EQ(Rows(QStringLiteral("select APINVOICEID, SEQUENCENO, INVOICENO from APINV order by APINVOICEID")), rows);
    // Sorted by key, row 1 is the bill of vendor 73, and its third field is INVOICENO.
    EXPECT_EQ(rows.value(1).section(QLatin1Char('|'), 2), QStringLiteral("X-1"));
    // The vendor's number changed: it is stored as typed.
    {
        TdmVendor dm(nullptr, Db.get(), nullptr, 73, 41);
        dm.OpenData();
        dm.DataSet()->Edit();
        // The item is changed directly in the list, so ApplyOBList has to be called before the
        // save for the change to be taken up.
        dm.Person()->OBList().LiveItem(0)->SetInvoiceNo(QStringLiteral("X-9"));
        dm.ApplyOBList();
        ASSERT_TRUE(dm.SaveAndCommit());
    }
    EXPECT_EQ(dialogs.Questions().size(), asked);
    EXPECT_EQ(Scalar(QStringLiteral("select INVOICENO from APINV where VENDORID = 73")), QStringLiteral("X-9"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLHIST where PERSONID = 73")), QStringLiteral("2"));
}

// Shows that the save touches the changed invoice and no other: removing the one of 20 may not
// even repost the one of 30. It then reduces the list to a single invoice, for which the as-of
// date on the person can be moved.
TEST_F(PersonOBTest, RemovingOneOfThreeInvoicesLeavesTheOthersAndAMovedDateMovesTheJournal)
{
    AddDollarReceivable();
    for (const ObCase& c : ObCases()) {
        SCOPED_TRACE(c.page);
        const int id = 50 + c.personType;
        ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TERMSID, CUSTOMERTYPEID) "
                                  "values (%1, 'R-%1', %2, 'Tiga', 2, 7, 3)").arg(id).arg(c.personType));
        auto make = [&]() -> std::unique_ptr<TdmPerson> {
            if (c.personType == 0)
                return std::make_unique<TdmCustomer>(nullptr, Db.get(), nullptr, id, 41);
            return std::make_unique<TdmVendor>(nullptr, Db.get(), nullptr, id, 41);
        };
        {
            auto dm = make();
            dm->OpenData();
            dm->DataSet()->Edit();
            dm->AddOBInvoice(QString(), QVariant(7), EncodeDate(2026, 1, 1), Currency(10));
            dm->AddOBInvoice(QString(), QVariant(7), EncodeDate(2026, 1, 1), Currency(20));
            dm->AddOBInvoice(QString(), QVariant(7), EncodeDate(2026, 1, 1), Currency(30));
            ASSERT_TRUE(dm->SaveAndCommit());
        }
        const QString pid = QString::number(id);
        const QStringList all = Invoices(c, pid);
        ASSERT_EQ(all.size(), 3);
        // Finds the journal of the invoice of 30 by its dollar row, which is 30 for a customer and
        // -30 for a vendor. The equity rows cannot match, as they carry rupiah.
        const QString glOf30 = Scalar(QStringLiteral("select min(GLHISTID) from GLHIST where PERSONID = %1 and PRIMEAMOUNT in (30, -30)").arg(id));
        // All columns are compared here, more than Ledger covers.
        const QStringList rowsOf30 = Rows(QStringLiteral("select * from GLHIST where GLHISTID = ") + glOf30);
        {
            auto dm = make();
            dm->OpenData();
            dm->DataSet()->Edit();
            TOpeningBalance& list = dm->Person()->OBList();
            ASSERT_EQ(list.LiveCount(), 3);
            int k = 0;
            // The invoice of 20 is searched for by amount, so the test does not depend on the
            // order in which the list was loaded.
            for (; k < 3; ++k)
                if (list.LiveItem(k)->Amount == Currency(20))
                    break;
            list.RemoveLive(k);
            dm->ApplyOBList();
            ASSERT_TRUE(dm->SaveAndCommit());
        }
        // By falling amount the three were 30, 20 and 10, so elements 0 and 2 must remain exactly
        // as they were.
        EXPECT_EQ(Invoices(c, pid), QStringList({all[0], all[2]}));
        EXPECT_EQ(Rows(QStringLiteral("select * from GLHIST where GLHISTID = ") + glOf30), rowsOf30);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLHIST where PERSONID = %1").arg(id)), QStringLiteral("4"));
        EXPECT_EQ(Currency::FromString(PersonBalance(pid)), Currency(40));
        // Down to one invoice, then its date moved: the journal moves with it.
        {
            auto dm = make();
            dm->OpenData();
            dm->DataSet()->Edit();
            TOpeningBalance& list = dm->Person()->OBList();
            // Takes away the invoice of 10; the single amount left has to read 30.
            list.RemoveLive(0);
            dm->ApplyOBList();
            EXPECT_EQ(dm->GetOB(), Currency(30));
            ASSERT_TRUE(dm->SaveAndCommit());
        }
        {
            auto dm = make();
            dm->OpenData();
            dm->DataSet()->Edit();
            EXPECT_EQ(dm->GetOB(), Currency(30));
            dm->SetAsOf(EncodeDate(2026, 3, 15));
            ASSERT_TRUE(dm->SaveAndCommit());
        }
        // The distinct query gives one row only if both journal rows have moved to the new date,
        // and the ledger year and period with them.
        EXPECT_EQ(Rows(QStringLiteral("select distinct TRANSDATE, GLYEAR, GLPERIOD from GLHIST where PERSONID = %1").arg(id)),
                  QStringList({QStringLiteral("2026-03-15|2026|3")}));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLHIST where PERSONID = %1").arg(id)), QStringLiteral("2"));
        EXPECT_EQ(Currency::FromString(PersonBalance(pid)), Currency(30));
        EXPECT_EQ(Scalar(QStringLiteral("select sum(AMOUNT3) from PERSONBALANCE where PERSONID = %1").arg(id)).isEmpty(), false);
    }
}

// Leaving the cell with Return and with Tab take different ways to the same check, so both are
// tried. Each must give one message, keep the previous amount and leave the cursor on the cell,
// ready for typing again.
TEST_F(PersonOBTest, AWrongAmountTypedIntoTheOpenEditorShowsOneMessageAndTheCellCanBeRetyped)
{
    AddDollarReceivable();
    for (const ObCase& c : ObCases()) {
        SCOPED_TRACE(c.page);
        Errors.clear();
        QPointer<TfrmPerson> card = TypeNewPerson(c);
        ASSERT_FALSE(card.isNull());
        // Removes the handler that records into Errors, so the refusals reach the message box that
        // ScriptedDialogs answers. The two answers below are one for each wrong amount.
        SetApplicationExceptionHandler({});
        ScriptedDialogs dialogs;
        dialogs.SetShowWindow(true);
        dialogs.Answer(mrOk);
        dialogs.Answer(mrOk);
        // The results are carried out of the action and compared after the window has closed. The
        // starting values of -1 cannot be taken for a real row or column.
        int shownRow = -1, shownColumn = -1;
        QString amountAfter, amountRetyped, amountAfterTab;
        int tabRow = -1, tabColumn = -1;
        bool visibleAfter = false;
        OnInvoiceWindow([&](TfrmVendorInv* w) {
            TypeInCell(w, 0, 2, QStringLiteral("1-2"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            visibleAfter = w->isVisible();
            shownRow = w->Grid1->currentRow();
            shownColumn = w->Grid1->currentColumn();
            amountAfter = w->CellText(0, 2);
            // Tab away after the message: nothing more is asked.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            TypeInCell(w, 0, 2, QStringLiteral("5"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            amountRetyped = w->CellText(0, 2);
            // Tab commits through the grid itself: the message comes after, the cursor back on the cell.
            TypeInCell(w, 0, 2, QStringLiteral("3-"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // After Tab the message does not come within the key event but later, so the test
            // waits for it before reading the cell.
            WaitFor([&] { return dialogs.Messages().size() == 2; }, 2000);
            tabRow = w->Grid1->currentRow();
            tabColumn = w->Grid1->currentColumn();
            amountAfterTab = w->CellText(0, 2);
            QTest::mouseClick(w->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnSplit")), Qt::LeftButton);
        EXPECT_EQ(dialogs.Messages(), QStringList({QStringLiteral("1-2 is not a valid value!"),
                                                   QStringLiteral("3- is not a valid value!")}));
        EXPECT_EQ(tabRow, 0);
        EXPECT_EQ(tabColumn, 2);
        EXPECT_EQ(amountAfterTab, QStringLiteral("5"));
        EXPECT_TRUE(visibleAfter);
        EXPECT_EQ(shownRow, 0);
        EXPECT_EQ(shownColumn, 2);
        // The first wrong amount falls back to 0, as nothing had been entered yet; the second
        // falls back to the 5 taken in between.
        EXPECT_EQ(amountAfter, QStringLiteral("0"));
        EXPECT_EQ(amountRetyped, QStringLiteral("5"));
        EXPECT_EQ(card->dmPerson()->GetOB(), Currency(5));
        // Sets a recording handler again for the next pass. EAbort is left out because it ends an
        // operation silently and has no message for the user.
        SetApplicationExceptionHandler([this](const std::exception& e) {
            if (dynamic_cast<const EAbort*>(&e))
                return;
            if (const auto* general = dynamic_cast<const Exception*>(&e))
                Errors << general->Message();
        });
        delete card.data();
    }
}

// Down has appended a second row without an amount. Clicking OK takes the focus out of the grid,
// and the empty row must go with that, or the person would get an invoice of zero beside the one
// of 100.
TEST_F(PersonOBTest, AnEmptyTrailingRowIsDroppedWhenTheGridIsLeftForOK)
{
    AddDollarReceivable();
    for (const ObCase& c : ObCases()) {
        SCOPED_TRACE(c.page);
        Errors.clear();
        ScriptedDialogs dialogs;
        QPointer<TfrmPerson> card = TypeNewPerson(c);
        ASSERT_FALSE(card.isNull());
        int rowsBeforeOK = -1;
        OnInvoiceWindow([&](TfrmVendorInv* w) {
            TypeInCell(w, 0, 2, QStringLiteral("100"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            w->Grid1->setCurrentCell(0, 2);
            QTest::keyClick(w->Grid1, Qt::Key_Down);
            // Read before OK to show that the empty row really existed; otherwise the later count
            // of 1 would say nothing.
            rowsBeforeOK = w->Grid1->rowCount();
            QTest::mouseClick(w->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnSplit")), Qt::LeftButton);
        EXPECT_EQ(rowsBeforeOK, 2);
        EXPECT_EQ(card->dmPerson()->Person()->OBList().LiveCount(), 1);
        Save(card, Control(card, "btnSplit"));
        const QString id = Scalar(QStringLiteral("select ID from PERSONDATA where PERSONNO = '%1'").arg(QLatin1String(c.number)));
        EXPECT_EQ(Invoices(c, id).size(), 1);
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from %1").arg(QLatin1String(c.invoiceTable))), QStringLiteral("1"));
    }
}

// For a vendor just the series number is passed on: the bill is stored with SEQUENCENO 1001, while
// INVOICENO keeps the 1000 it was first given. As the two then differ, the test also saves again
// and expects neither a question nor a changed ledger.
TEST_F(PersonOBTest, AVendorSeriesNumberAnotherUserHoldsUncommittedIsPassedOver)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TERMSID) values "
                              "(74, 'V-74', 1, 'Pemasok', 2, 7)"));
    ScriptedDialogs dialogs;
    SecondUser other(Company.Path(), QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, VENDORID) "
                                                    "values (9003, '1000', 'Z', 1, 74)"));
    // One answer for the single question of the first save. The unchanged save has none waiting
    // and must not ask.
    dialogs.Answer(mrYes);
    {
        TdmVendor dm(nullptr, Db.get(), nullptr, 74, 41);
        dm.OpenData();
        dm.DataSet()->Edit();
        dm.SetOB(Currency(40));
        dm.SetAsOf(EncodeDate(2026, 1, 1));
        ASSERT_TRUE(dm.SaveAndCommit());
    }
    other.Commit();
    EXPECT_EQ(dialogs.Remaining(), 0);
    EXPECT_EQ(Rows(QStringLiteral("select i.SEQUENCENO, i.INVOICENO from APINV i join VENDOROBLIST l on l.APINVOICEID = "
                                  "i.APINVOICEID where l.VENDORID = 74")),
              QStringList({QStringLiteral("1001|1000")}));
    // Saved again unchanged: nothing asked, nothing rewritten.
    const QStringList ledger = Ledger();
    {
        TdmVendor dm(nullptr, Db.get(), nullptr, 74, 41);
        dm.OpenData();
        dm.DataSet()->Edit();
        dm.DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Pemasok Lagi"));
        ASSERT_TRUE(dm.SaveAndCommit());
    }
    EXPECT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(Ledger(), ledger);
}

// The rate question answered with a text that is no number (a negative rate is what is left of
// it), then with Esc after a rate was typed: neither is taken, the question comes again, and the
// card ends with the positive rate typed last.
TEST_F(PersonOBTest, TheRateQuestionTakesOnlyAPositiveRateWhateverIsTypedOrEscaped)
{
    // Three prompts are met in turn. The first is answered with "-5abc" and OK, the second with
    // 18000 and Esc, the third with 19000 and OK. The last is the one answer that may become the
    // rate.
    const ObCase& c = ObCases()[0];
    ScriptedDialogs dialogs;
    QPointer<TfrmPerson> card = OpenCard(c, -1);
    ASSERT_FALSE(card.isNull());
    TdmPerson* dm = card->dmPerson();
    QTest::keyClicks(Control(card, c.noEdit), QStringLiteral("X"));
    auto* currency = static_cast<TDBLookupComboBox*>(FocusOnPage(card, "cboCurrency"));
    QStringList seen;
    // Calls itself to wait for the prompt, looking every 20 ms for up to about four seconds. The
    // test's locals are captured by reference, but step by value, as each timer needs its own
    // count.
    std::function<void(int)> answer = [&](int step) {
        QTimer::singleShot(20, [&, step] {
            TfrmExRate* form = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrmExRate*>(w); f && f->isVisible())
                    form = f;
            if (!form) {
                if (step < 200)
                    answer(step + 1);
                return;
            }
            seen << form->editRate->text();
            form->editRate->setFocus();
            form->editRate->selectAll();
            // The number of prompts seen so far decides the answer, and the search for the next
            // prompt starts before this one is left, since leaving it brings the question back.
            if (seen.size() == 1) {
                QTest::keyClicks(form->editRate, QStringLiteral("-5abc"));
                answer(0);
                QTest::mouseClick(form->btnOK, Qt::LeftButton);
            } else if (seen.size() == 2) {
                QTest::keyClicks(form->editRate, QStringLiteral("18000"));
                answer(0);
                QTest::keyClick(form->editRate, Qt::Key_Escape);
            } else {
                QTest::keyClicks(form->editRate, QStringLiteral("19000"));
                QTest::mouseClick(form->btnOK, Qt::LeftButton);
            }
        });
    };
    answer(0);
    QTest::keyClicks(currency, QStringLiteral("U"));
    QApplication::processEvents();
    EXPECT_EQ(seen.size(), 3);
    ASSERT_FALSE(Errors.isEmpty());
    // "-5abc" is refused as typed (never read as -5), the empty or zero rate as no rate.
    for (const QString& e : Errors)
        EXPECT_TRUE(e == QStringLiteral("Rate cannot be Zero!") || e == QStringLiteral("'-5abc' is not a valid amount"))
            << e.toStdString();
    EXPECT_TRUE(Errors.contains(QStringLiteral("'-5abc' is not a valid amount"))) << Errors.join(u'|').toStdString();
    // Each refusal is told once.
    EXPECT_EQ(Errors.count(QStringLiteral("'-5abc' is not a valid amount")), 1) << Errors.join(u'|').toStdString();
    // Esc may or may not be followed by the message about a zero rate, so up to one is allowed;
    // the wrong text has to be reported exactly once.
    EXPECT_LE(Errors.count(QStringLiteral("Rate cannot be Zero!")), 1) << Errors.join(u'|').toStdString();
    EXPECT_EQ(dm->GetExchangeRate(), Currency(19000));
    Errors.clear();
    // Closing the card with something typed on it asks a question; No gives the entries up, so no
    // person may be stored.
    dialogs.Answer(mrNo);
    card->close();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA")), QStringLiteral("0"));
}

} // namespace

// In an Indonesian installation the opening balance's refusals read in Indonesian: an amount
// too large for the list's rate, and an opening balance whose invoice cannot be posted.
TEST_F(PersonOBTest, TheOpeningBalancesRefusalsReadInIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    {
        TCustomerOB list;
        list.Rate = Currency(2);
        TOBDetail* item = list.AddInvoice(QStringLiteral("A-1"), Variant(), -1, Currency(100), EncodeDate(2026, 1, 1));
        QString message;
        try {
            // 500 trillion is below the limit, but at the list's rate of 2 it becomes 1000
            // trillion. The refused amount must not be stored, so the item keeps its 100.
            item->SetAmount(Currency::FromString(QStringLiteral("500000000000000")));
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, QStringLiteral("Saldo Awal tidak boleh lebih dari 922 triliun!"));
        EXPECT_EQ(item->Amount, Currency(100));
    }

    AddDollarReceivable();
    const ObCase& c = ObCases()[0];
    ScriptedDialogs dialogs;
    // The opening-balance item has lost its account: the invoice cannot be posted.
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('0', 'Opening Balance', 1)"));
    QPointer<TfrmPerson> card = TypeNewPerson(c);
    ASSERT_FALSE(card.isNull());
    QWidget* balance = FocusOnPage(card, c.balanceEdit);
    QTest::keyClicks(balance, QStringLiteral("75"));
    QTest::keyClick(balance, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].startsWith(QStringLiteral("Tidak dapat membuat Saldo Awal.\r"))) << Errors[0].toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = %1").arg(c.personType)),
              QStringLiteral("0"));
    ASSERT_FALSE(card.isNull());
    // The refused card still holds the typed entries, and closing it asks about them; No lets it
    // go.
    dialogs.Answer(mrNo);
    card->close();
    QApplication::processEvents();
}

// The opening-balance amount as a clerk enters it with the mouse: the amount is selected so that
// typing replaces it, and a customer's 0 is emptied on entry; the customer's default discount
// takes only what a discount formula is made of.
TEST_F(PersonOBTest, EnteringTheBalanceSelectsItAndTheDiscountTakesOnlyAFormula)
{
    for (const ObCase& c : ObCases()) {
        SCOPED_TRACE(c.page);
        ScriptedDialogs dialogs;
        dialogs.Answer(mrNo);
        QPointer<TfrmPerson> card = OpenCard(c, -1);
        ASSERT_FALSE(card.isNull());
        auto* balance = static_cast<QLineEdit*>(Control(card, c.balanceEdit));
        // Turns up the page by hand instead of through FocusOnPage, because that would set the
        // focus itself and the click would no longer be what enters the field.
        for (int i = 0; i < card->PageControl1->count(); ++i)
            if (card->PageControl1->widget(i)->isAncestorOf(balance))
                card->PageControl1->setCurrentIndex(i);
        QApplication::setActiveWindow(card);
        QApplication::processEvents();
        ASSERT_TRUE(balance->isEnabled() && balance->isVisible());
        ASSERT_EQ(balance->text(), QStringLiteral("0"));
        // The click falls near the left edge. An ordinary click there would just place the cursor,
        // so a selected amount shows that entering the field selects it.
        QTest::mouseClick(balance, Qt::LeftButton, {}, QPoint(10, balance->height() / 2));
        QApplication::processEvents();
        ASSERT_TRUE(balance->hasFocus());
        if (c.personType == 0) {
            EXPECT_EQ(balance->text(), QString());
        } else {
            EXPECT_EQ(balance->text(), QStringLiteral("0"));
            EXPECT_EQ(balance->selectedText(), QStringLiteral("0"));
        }
        QTest::keyClicks(balance, QStringLiteral("25"));
        EXPECT_EQ(balance->text(), QStringLiteral("25"));
        // Left and entered again by mouse: the whole amount is selected.
        QTest::keyClick(balance, Qt::Key_Tab);
        QTest::mouseClick(balance, Qt::LeftButton, {}, QPoint(10, balance->height() / 2));
        QApplication::processEvents();
        EXPECT_EQ(balance->selectedText(), QStringLiteral("25"));

        if (c.personType == 0) {
            auto* disc = static_cast<QLineEdit*>(FocusOnPage(card, "editDefDisc"));
            // The letters a and x are dropped as they are typed, while digits, percent, plus,
            // comma and point stay, which leaves "10%+5,5.". The final point shows that the
            // characters alone are filtered here, not the form of the whole formula.
            QTest::keyClicks(disc, QStringLiteral("1a0%+5,5x."));
            EXPECT_EQ(disc->text(), QStringLiteral("10%+5,5."));
        }
        card->close();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    }
}
