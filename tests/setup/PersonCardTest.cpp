// The customer and vendor cards as a clerk uses them: opened from the page registry by a
// signed-in user, typed into with the keyboard (address, terms, a custom field, a contact),
// saved with Ctrl+S while the last edit is still open, reopened and read back; a second person
// with the same number refused; a person with documents refused for deletion with nothing
// deleted, and deleted with its contacts once the documents are gone.

#include "support/IndonesianMessages.h"
#include "core/UtilitySettings.h"
#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/LayoutFaults.h"
#include "support/PageWindows.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "setup/PersonDM.h"
#include "setup/PersonForm.h"
#include "setup/SetupCardForms.h"
#include "setup/VContactForm.h"
#include "shell/ResourceStringUnit.h"
#include "ui/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "ui/AnchestorForm.h"
#include "ui/NvDBGrid.h"
#include "ui/SkinSettings.h"
#include "widgets/SkinEngine.h"

#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include "core/ProjectResourceString.h"
#include "rtl/Format.h"
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <tuple>

using namespace testsupport;

namespace {

// One piece of typing: the object name of a control on a card and the keys sent to it. The text
// goes in through QTest::keyClicks, so it is what a clerk types and may differ from what is
// stored, as with a post code that is saved in capitals.
struct PersonTyped {
    const char* control;
    const char* text;
};

// What differs between the customer run and the vendor run of the same script. The strings are
// plain pointers to literals, so rows can be copied or pointed to freely. A test that loops over
// the rows uses personType to branch where the two cards have different controls, and as the
// PERSONTYPE in its queries.
struct PersonCase {
    int personType;
    const char* page;
    const char* formName;
    const char* noEdit;
    const char* number;
    const char* name;
    // The order counts: the save check reads index 1 as the city and index 2 as the post code, so
    // a new entry belongs after these three.
    std::vector<PersonTyped> address;   // page 0, after the number and the name
    PersonTyped termsField;             // page 1
    const char* termsColumn;
    // Compared after trailing zero decimals have been cut from the column's text, so write 5000000
    // and not 5000000.00.
    const char* termsValue;             // as the database gives it back
    const char* newCaption;
    const char* duplicateMessage;
    // QString::arg puts the saved person's ID in place of %1 before the statement runs; the row it
    // inserts is what makes the delete refuse.
    const char* useSQL;                 // a document of the person ("%1" its ID)
    const char* inUseMessage;
};

// The table is a function-local static that is not changed after it is built, so the pointers that
// other tests take to its rows stay valid. Row 0 is the customer and row 1 the vendor, the same
// numbers as PERSONTYPE, and tests that pick a row by index rely on that.
const std::vector<PersonCase>& PersonCases()
{
    // The post codes are typed in small letters on purpose: abc12 has to come back as ABC12 from
    // the database, which shows that the card turns them into capitals. The expected refusals hold
    // a carriage return between their two sentences, and the comparison is exact.
    static const std::vector<PersonCase> cases = {
        {0, "TShowPage_Customer", "frmCustomer", "editCustomerNo", "C-001", "PT Maju Jaya",
         {{"editAddressLine1", "Jl. Sudirman 1"}, {"editCity", "Jakarta"}, {"editZipCode", "abc12"}},
         {"editCreditLimit", "5000000"}, "CREDITLIMIT", "5000000", "<New Customer> ",
         "Customer Number C-001 already exist",
         "insert into SO (SOID, SONO, CUSTOMERID) values (1, 'SO-1', %1)",
         "Cannot delete 'C-001': 'PT Maju Jaya'.\rIt is used in transaction(s)."},
        {1, "TShowPage_Vendor", "frmVendor", "editVendorNo", "V-001", "CV Sumber Rejeki",
         {{"editAddressLine1", "Jl. Gatot Subroto 9"}, {"editCity", "Bandung"}, {"editZipCode", "xy40"}},
         {"editDefaultInvDescription", "Bahan baku"}, "DEFAULTINVDESCRIPTION", "Bahan baku", "<New Vendor> ",
         "Vendor No. V-001 already exist",
         "insert into PO (POID, PONO, VENDORID) values (1, 'PO-1', %1)",
         "Cannot delete 'V-001': 'CV Sumber Rejeki'.\rIt is used in transaction(s)."},
    };
    return cases;
}

// Gives each test a company with one signed-in user, one currency, one customer type and one
// custom field caption for either person type, with the page registry ready to open cards. Errors
// gathers the messages the program would show, so a test can tell a silent success from a reported
// failure. Tests add their own persons, terms and documents on top of this.
class PersonCardTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        // The base comes first because it provides the company that the statements below write to.
        // TearDown runs the other way round and ends with the base.
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        // The handler ignores its messages: the cards need a main window handle to exist, but no
        // test looks at what is sent to it.
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterSetupCardForms();
        RegisterShowPageForms(CreateRegisterShowPage());
        // User 41 is the one signed in below, and the same number is handed to the data modules
        // that tests create without a card.
        AddUser(41, QStringLiteral("RINA"), 2);
        ExecCommit(QStringLiteral("update USERS set CUSTOMERC=1, CUSTOMERE=1, CUSTOMERD=1, VENDORC=1, VENDORE=1, "
                                  "VENDORD=1 where USERID=41"));
        SetCurrentUserID(41);
        // The rights are reloaded after the update above has been committed and the current user
        // has been set; in the other order they would be those of another user or of the row
        // before the update. A test that changes USERS later has to reload in the same way.
        GetUserPrivilage()->Reload();
        // Currency 1 is the one the company row below names as its default, and the one a new
        // person is expected to be saved with.
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (1, 'IDR', 1, 0)"));
        // Written as update or insert matching on COMPANYNO, so it works whether or not the
        // company already has its row 0.
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR) "
                                  "values (0, 'PT Uji', 1, 2026) matching (COMPANYNO)"));
        // The one customer type in the company. The customer run chooses no type itself and still
        // expects CUSTOMERTYPEID 3 on the saved row.
        ExecCommit(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (3, 'Retail')"));
        // Field 1 gets the caption Region for customers here and for vendors below, while field 2
        // gets none. The card is expected to show editReserved1 under that caption and to keep
        // editReserved2 hidden.
        ExecCommit(QStringLiteral("insert into PERSONCUSTOMFIELD (PERSONTYPE, PERSONCFIELD1) values (0, 'Region')"));
        ExecCommit(QStringLiteral("insert into PERSONCUSTOMFIELD (PERSONTYPE, PERSONCFIELD1) values (1, 'Region')"));
        // Recording starts after the setup statements, so Errors begins empty for the test body.
        testsupport::RecordShownErrors(Errors);
    }

    // The exception handler is taken away first, then the forms still open are deleted while the
    // registry, the main window handle and the rights they may use still exist. Only after that
    // are those three released, and the base closes the company last. Deleting the forms later
    // would leave them running against objects that are gone.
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

    // Opens the page as the menu does and returns the card it showed.
    TfrmPerson* OpenCard(const char* page, const char* formName, int key)
    {
        // Goes through the registry, so the page name, the ID text and the form behind it are
        // tested together. The shown card is then looked up by class, object name and visibility.
        // If none is found the failure is recorded and null is returned, without ending the test,
        // so callers assert on the result before they use it.
        TRegisterShowPage* registry = GetRegisterShowPage();
        // Clears what an earlier opening left behind, such as the caller handle and message that
        // some tests put into the parameters.
        registry->ClearParams();
        // A key above zero opens that person; with -1 the ID text is empty and the card starts a
        // new person.
        registry->SetIDText(key > 0 ? QString::number(key) : QString());
        registry->ShowPage(QLatin1String(page));
        TfrmPerson* found = nullptr;
        // Walks all widgets and not just the top-level ones, so a card placed inside another
        // window is found as well. The visibility test passes over a closed card of the same name
        // that has not been deleted yet.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<TfrmPerson*>(w); f && f->objectName() == QLatin1String(formName) && f->isVisible())
                found = f;
        EXPECT_NE(found, nullptr) << formName;
        if (found) {
            // Keys sent with QTest depend on focus, and several tests type into
            // QApplication::focusWidget(), so the card is made the active window and waited for
            // before it is handed out.
            found->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(found->window()));
        }
        return found;
    }

    // Finds a control by object name at any depth below the form. A missing one is recorded as a
    // failure naming the control, and null is returned.
    static QWidget* Control(QWidget* form, const char* name)
    {
        auto* w = form->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Reads what a line edit displays, formatting included, and not the value of its field. A
    // control that is not a QLineEdit gives an empty string.
    static QString Text(QWidget* form, const char* name)
    {
        auto* edit = qobject_cast<QLineEdit*>(Control(form, name));
        return edit ? edit->text() : QString();
    }

    // Shows the page of the control, as a click on its tab does, and focuses the control.
    static QWidget* FocusOnPage(TfrmPerson* form, const char* name)
    {
        // Finds the tab page that contains the control and makes it current, lets Qt show it, and
        // then sets the focus. A control outside the page control, such as the number on some
        // layouts, simply leaves the current page as it is.
        QWidget* w = Control(form, name);
        for (int i = 0; i < form->PageControl1->count(); ++i)
            if (form->PageControl1->widget(i)->isAncestorOf(w))
                form->PageControl1->setCurrentIndex(i);
        QApplication::processEvents();
        // The Tab reason matters: a QLineEdit entered that way selects its text, so typing
        // replaces what was there instead of adding to it.
        w->setFocus(Qt::TabFocusReason);
        return w;
    }

    // The contact card the card's "New" or "Edit" opened.
    static TfrmVContact* OpenContactCard()
    {
        // Polls the top-level windows because the contact card is a window of its own and need not
        // be up when the click returns. When the wait runs out the result is null with no failure
        // recorded here, so the caller has to assert on it.
        TfrmVContact* found = nullptr;
        WaitFor([&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrmVContact*>(w); f && f->isVisible())
                    found = f;
            return found != nullptr;
        });
        if (found) {
            found->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(found->window()));
            QApplication::processEvents();
        }
        return found;
    }

    // Opens its own connection and transaction for each query, so it sees committed data only.
    // That is what lets the tests tell a row posted inside a card's transaction from one that has
    // reached the company: the card's list may show a contact while the count read here is still
    // 0. Returns the first column of the first row as text, or an empty string when no row comes
    // back.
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
        // The value is copied out before the query is closed, and an empty result is caught first
        // so that no field of a missing row is read.
        const QString value = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return value;
    }

    // Stands in for the program's main window: its handle is registered in SetUp and released in
    // TearDown, and one test hangs the skin on it.
    QWidget Main;
    HWND MainHandle = 0;
    // Messages in the order they were shown. Tests clear the list before a new pass, since first,
    // back and the size are compared exactly.
    QStringList Errors;
};

// Takes one person through its whole life for either card: typed and saved, reopened, its number
// refused to a second person, its delete refused while a document uses it, and finally deleted.
// The steps build on one another, since the key read after the save is used by all that follows.
// At the end the person, its contact and its document are gone, so the vendor pass starts without
// the customer's rows.
TEST_F(PersonCardTest, APersonIsTypedSavedReadBackAndRefusedForDuplicatesAndDocuments)
{
    for (const PersonCase& c : PersonCases()) {
        SCOPED_TRACE(c.page);
        Errors.clear();
        ScriptedDialogs dialogs;
        // The tail of a query, starting with a space. The checks below put their own select list
        // in front of it, so they all speak of the same number and type.
        const QString where = QStringLiteral(" from PERSONDATA where PERSONNO = '%1' and PERSONTYPE = %2")
                                  .arg(QLatin1String(c.number))
                                  .arg(c.personType);

        // A new person: the card offers the next number, the clerk types over it.
        QPointer<TfrmPerson> card = OpenCard(c.page, c.formName, -1);
        ASSERT_FALSE(card.isNull());
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(card->windowTitle(), QLatin1String(c.newCaption));
        // With no person of this type in the company, the numbering starts at 1000.
        EXPECT_EQ(Text(card, c.noEdit), QStringLiteral("1000"));
        QWidget* no = Control(card, c.noEdit);
        EXPECT_EQ(QApplication::focusWidget(), no);
        // Selects the offered 1000 so that the typed number replaces it; without this the two
        // would run together.
        QTest::keyClick(no, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(no, QLatin1String(c.number));
        QTest::keyClick(no, Qt::Key_Tab);
        // The Tab before this is expected to lead from the number to the name, so the text goes to
        // whichever control has the focus. If the tab order changed, the name check after the save
        // would fail.
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (const PersonTyped& t : c.address) {
            QWidget* w = FocusOnPage(card, t.control);
            QTest::keyClicks(w, QLatin1String(t.text));
            // Leaving the control ends its edit, so the text is handed to the field before the
            // next control is entered.
            QTest::keyClick(w, Qt::Key_Tab);
        }
        // The title has moved from the new-person caption to the typed number, although nothing
        // has been saved yet.
        EXPECT_EQ(card->windowTitle(), QLatin1String(c.number));
        QWidget* terms = FocusOnPage(card, c.termsField.control);
        QTest::keyClicks(terms, QLatin1String(c.termsField.text));
        QTest::keyClick(terms, Qt::Key_Tab);

        // A contact entered in the contact card: the new person is posted in the card's
        // transaction for it, the card's list shows the contact once the contact card saved it.
        FocusOnPage(card, "DBGrid1");
        QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnNew")), Qt::LeftButton);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        QPointer<TfrmVContact> contact = OpenContactCard();
        ASSERT_FALSE(contact.isNull());
        EXPECT_EQ(contact->windowTitle(), QStringLiteral("New Contact at ") + QLatin1String(c.name));
        EXPECT_EQ(QApplication::focusWidget(), contact->edtFirstName);
        // Return on the empty first name moves on to the last name, and Return there to the job
        // title. The LASTNAME and JOBTITLE checks below confirm that the two texts landed in those
        // fields.
        QTest::keyClick(contact->edtFirstName, Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Santoso"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Manager"));
        QTest::mouseClick(contact->btnOK, Qt::LeftButton);
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        // The contact card is deleted after its OK, so the guarded pointer turning null is the
        // sign that it is done; the list in the person card may follow a moment later and is
        // waited for separately.
        EXPECT_TRUE(WaitFor([&] { return contact.isNull(); }));
        EXPECT_TRUE(WaitFor([&] { return card->dmPerson()->Contacts()->RecordCount() == 1; }));
        EXPECT_EQ(card->dmPerson()->Contacts()->FieldByName(QStringLiteral("LASTNAME"))->AsString(),
                  QStringLiteral("Santoso"));
        EXPECT_EQ(card->dmPerson()->Contacts()->FieldByName(QStringLiteral("JOBTITLE"))->AsString(),
                  QStringLiteral("Manager"));
        // Nothing reaches the company before the card is saved.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CONTACT")), QStringLiteral("0"));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*)") + where), QStringLiteral("0"));

        // The custom field shows under its caption; Ctrl+S while its edit still has the typing.
        QWidget* region = FocusOnPage(card, "editReserved1");
        EXPECT_TRUE(region->isVisible());
        EXPECT_EQ(static_cast<QLabel*>(Control(card, "lblReserved1"))->text(), QStringLiteral("Region"));
        EXPECT_FALSE(Control(card, "editReserved2")->isVisible());
        QTest::keyClicks(region, QStringLiteral("Barat"));
        // No Tab comes before the save, so the text Barat is still in the edit. The save has to
        // take it from there, and the CHRRESERVED1 check below fails if it does not.
        QTest::keyClick(region, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        // A saved card may be hidden first and deleted later, so either state counts as closed.
        // The null test has to come first, because the pointer is used in the second half.
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));

        // An empty key means that no row was committed. The assert stops here because the queries
        // below append the key to their text and would be malformed without it.
        const QString key = Scalar(QStringLiteral("select ID") + where);
        ASSERT_FALSE(key.isEmpty()) << "not saved";
        EXPECT_EQ(Scalar(QStringLiteral("select NAME") + where), QLatin1String(c.name));
        // In SQL a null operand makes the whole concatenation null, so one missing column is
        // enough to fail the comparison. For the customer the expected text is
        // Jakarta|ABC12|Barat, with the post code in capitals.
        EXPECT_EQ(Scalar(QStringLiteral("select CITY || '|' || ZIPCODE || '|' || CHRRESERVED1") + where),
                  QString::fromLatin1("%1|%2|Barat")
                      .arg(QLatin1String(c.address[1].text), QString::fromLatin1(c.address[2].text).toUpper()));
        // The column is a number for the customer and a text for the vendor, so it is cast to text
        // for both. A value such as 5000000.00 loses its zero decimals and becomes 5000000, while
        // Bahan baku passes unchanged.
        EXPECT_EQ(Scalar(QStringLiteral("select cast(%1 as varchar(40))").arg(QLatin1String(c.termsColumn)) + where)
                      .remove(QRegularExpression(QStringLiteral("\\.0+$"))),
                  QLatin1String(c.termsValue));
        // The company's currency, and the cash-on-delivery term made for a person without terms.
        EXPECT_EQ(Scalar(QStringLiteral("select CURRENCYID") + where), QStringLiteral("1"));
        EXPECT_EQ(Scalar(QStringLiteral("select t.TERMNAME from TERMOPMT t join PERSONDATA p on p.TERMSID = t.TERMID "
                                        "where p.ID = ") + key),
                  QStringLiteral("C.O.D"));
        // Asked for customers alone, since the type is a customer's field.
        if (c.personType == 0)
            EXPECT_EQ(Scalar(QStringLiteral("select CUSTOMERTYPEID") + where), QStringLiteral("3"));
        EXPECT_EQ(Scalar(QStringLiteral("select LASTNAME from CONTACT where ID = ") + key), QStringLiteral("Santoso"));
        EXPECT_FALSE(Scalar(QStringLiteral("select TRANSACTIONID") + where).isEmpty());

        // Reopened on the saved row, the card shows what was typed.
        card = OpenCard(c.page, c.formName, key.toInt());
        ASSERT_FALSE(card.isNull());
        EXPECT_EQ(card->windowTitle(), QLatin1String(c.number));
        EXPECT_EQ(Text(card, c.noEdit), QLatin1String(c.number));
        // The card may show the limit with thousands separators and decimals, so 5,000,000.00 is
        // brought back to the typed 5000000 before comparing.
        EXPECT_EQ(Text(card, c.termsField.control).remove(QLatin1Char(',')).remove(QRegularExpression(QStringLiteral("\\.0+$"))),
                  QLatin1String(c.termsField.text));
        EXPECT_EQ(Text(card, "editReserved1"), QStringLiteral("Barat"));
        EXPECT_EQ(card->dmPerson()->Contacts()->RecordCount(), 1);
        card->close();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        // Up to here no question has come up: neither the save nor the closing of a card that was
        // read but not changed asks anything.
        EXPECT_TRUE(dialogs.Questions().empty());

        // The same number again: refused, nothing saved; closing asks about the unsaved card (No).
        card = OpenCard(c.page, c.formName, -1);
        ASSERT_FALSE(card.isNull());
        no = Control(card, c.noEdit);
        QTest::keyClick(no, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(no, QLatin1String(c.number));
        QTest::keyClick(no, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Nama Lain"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        // Asserted before first() is read, since calling it on an empty list is not allowed.
        ASSERT_FALSE(Errors.isEmpty());
        EXPECT_EQ(Errors.first(), QLatin1String(c.duplicateMessage));
        ASSERT_FALSE(card.isNull());
        EXPECT_TRUE(card->isVisible());
        // The answer is set before close(), because the question about the unsaved card comes up
        // while the close is running.
        dialogs.Answer(mrNo);
        card->close();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        // Counts all persons of the type and not just this number, so a second row saved under any
        // other number would show as well.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = %1").arg(c.personType)),
                  QStringLiteral("1"));

        // A person with a document: the delete is refused with nothing deleted.
        ExecCommit(QString::fromLatin1(c.useSQL).arg(key));
        // The delete is tried on the data module without a card, once refused and once carried
        // out, on the same instance. The second attempt therefore also shows that a refusal leaves
        // the module usable.
        std::unique_ptr<TdmPerson> dm;
        if (c.personType == 0)
            dm = std::make_unique<TdmCustomer>(nullptr, Db.get(), nullptr, key.toInt(), 41);
        else
            dm = std::make_unique<TdmVendor>(nullptr, Db.get(), nullptr, key.toInt(), 41);
        dm->OpenData();
        try {
            dm->DeletePerson();
            // Reached when no exception came. It records the failure and lets the test go on to
            // the row counts, which then show what was deleted.
            ADD_FAILURE() << "deleted a person with documents";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QLatin1String(c.inUseMessage));
        }
        // The contact is counted together with the person: a refusal that came after the contacts
        // had been removed would leave the person at 1 and the contacts at 0.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*)") + where), QStringLiteral("1"));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CONTACT where ID = ") + key), QStringLiteral("1"));

        // Without it the delete asks, and removes the person with its contacts.
        ExecCommit(c.personType == 0 ? QStringLiteral("delete from SO") : QStringLiteral("delete from PO"));
        QString asked;
        // Takes the place of the question the card would ask. Setting cancel to false lets the
        // delete go ahead, and the kept text is compared below, for the customer with 'C-001: PT
        // Maju Jaya' in its quotes.
        dm->OnConfirmDel = [&](QObject*, const QString& text, bool& cancel) {
            asked = text;
            cancel = false;
        };
        dm->DeletePerson();
        EXPECT_EQ(asked, QStringLiteral("'%1: %2'").arg(QLatin1String(c.number), QLatin1String(c.name)));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*)") + where), QStringLiteral("0"));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CONTACT where ID = ") + key), QStringLiteral("0"));
    }
}

// Customers and vendors are numbered apart. The same new customer is then used for the rules on
// saving: a customer type is required unless the customer is for billing only, and a number may
// not contain a quote.
TEST_F(PersonCardTest, ANewPersonTakesTheFirstFreeNumberOfItsOwnType)
{
    // Customer 1000 and vendor 1001 are crossed on purpose. The new customer gets 1001 although a
    // vendor has it, and the new vendor gets 1000 although a customer has it. Numbering over both
    // types together would give 1002 to each.
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (901, '1000', 0, "
                              "'A', 1)"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (902, '1001', 1, "
                              "'B', 1)"));
    TdmCustomer customer(nullptr, Db.get(), nullptr, -1, 41);
    customer.OpenData();
    EXPECT_EQ(customer.DataSet()->FieldByName(QStringLiteral("PERSONNO"))->AsString(), QStringLiteral("1001"));
    TdmVendor vendor(nullptr, Db.get(), nullptr, -1, 41);
    vendor.OpenData();
    EXPECT_EQ(vendor.DataSet()->FieldByName(QStringLiteral("PERSONNO"))->AsString(), QStringLiteral("1000"));
    // A customer billed only, without a type, and a number with a quote refused.
    TDataSet* ds = customer.DataSet();
    ds->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Kantor Pusat"));
    // A new customer comes with a type already filled in, so it has to be emptied to reach the
    // refusal.
    ds->FieldByName(QStringLiteral("CUSTOMERTYPEID"))->Clear();
    try {
        customer.SaveAndCommit();
        ADD_FAILURE() << "saved without a customer type";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field Customer Type must have a value"));
    }
    // The refused save leaves the record in insert state with its values, so it can be corrected
    // and saved again below without being typed anew.
    EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
    // Billing only lifts the need for a customer type, and the save that was refused above now
    // goes through with the type still empty.
    ds->FieldByName(QStringLiteral("BILLTOONLY"))->SetAsInteger(1);
    // The quote is refused when the field is set and not at the save. The number offered before
    // stays in place, which is why the row is found under 1001 afterwards.
    EXPECT_THROW(ds->FieldByName(QStringLiteral("PERSONNO"))->SetAsString(QStringLiteral("X'1")), Exception);
    customer.SaveAndCommit();
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PERSONDATA where PERSONNO = '1001' and PERSONTYPE = 0")),
              QStringLiteral("Kantor Pusat"));
}

// When a customer's currency may change. The first part goes through the combinations of project
// and line type for a stored customer; the second part uses a new customer whose opening balance
// has been entered.
TEST_F(PersonCardTest, TheCurrencyOfACustomerInAContractorProjectOrWithABalanceStays)
{
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                              "values (2, 'USD', 15000, 0)"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, CUSTOMERTYPEID) "
                              "values (901, 'C-9', 0, 'Kontraktor', 1, 3)"));
    struct ProjectCase {
        int projectType, lineType;
        bool refused;
    };
    // Only a contractor project with a job line keeps the customer's currency.
    for (const ProjectCase& p : std::vector<ProjectCase>{{0, 1, false}, {1, 0, false}, {1, 1, true}}) {
        // Puts both values into one number for the trace: 1 for the first case, 10 for the second
        // and 11 for the refused one.
        SCOPED_TRACE(p.projectType * 10 + p.lineType);
        // The job line goes before its project, and both go before they are inserted again with
        // the fixed numbers 51 and 5, so each case sees one project with one line.
        ExecCommit(QStringLiteral("delete from PROJECTJOB"));
        ExecCommit(QStringLiteral("delete from PROJECT"));
        ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, TYPEOFPROJECT, LINKEDCUSTOMER) values "
                                  "(5, 'PRJ-5', %1, 901)").arg(p.projectType));
        ExecCommit(QStringLiteral("insert into PROJECTJOB (ID, PROJECTID, LINETYPE) values (51, 5, %1)").arg(p.lineType));
        // A fresh data module per case, made after the project rows have been committed, so
        // nothing read in an earlier case can decide this one.
        TdmCustomer dm(nullptr, Db.get(), nullptr, 901, 41);
        dm.OpenData();
        dm.DataSet()->Edit();
        TField* currency = dm.DataSet()->FieldByName(QStringLiteral("CURRENCYID"));
        if (p.refused) {
            try {
                currency->SetAsInteger(2);
                ADD_FAILURE() << "currency changed";
            } catch (const Exception& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("Cannot change Currency, Contractor Project exist...."));
            }
            // The refused assignment has to leave the old currency in the field and not the new
            // one beside an error message.
            EXPECT_EQ(currency->AsInteger(), 1);
        } else {
            currency->SetAsInteger(2);
            EXPECT_EQ(currency->AsInteger(), 2);
            // The rate follows the chosen currency at once, before anything is saved: 15000 is the
            // rate inserted for currency 2.
            EXPECT_EQ(dm.GetExchangeRate(), Currency(15000));
        }
        // Nothing is posted, so the customer is back in currency 1 for the next case.
        dm.DataSet()->Cancel();
    }

    // A typed opening balance needs its currency: clearing it is refused with the focus on it.
    TdmCustomer dm(nullptr, Db.get(), nullptr, -1, 41);
    dm.OpenData();
    int focused = 0;
    // Counts the requests to move the focus to the currency. The refused clearing must raise
    // exactly one.
    dm.OnFocusCurrency = [&](QObject*) { ++focused; };
    dm.SetOB(Currency(250));
    EXPECT_THROW(dm.DataSet()->FieldByName(QStringLiteral("CURRENCYID"))->Clear(), Exception);
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(dm.DataSet()->FieldByName(QStringLiteral("CURRENCYID"))->AsInteger(), 1);
    // With the balance back at zero the same clearing is allowed, which ties the refusal above to
    // the balance and not to the field.
    dm.SetOB(Currency());
    dm.DataSet()->FieldByName(QStringLiteral("CURRENCYID"))->Clear();
    EXPECT_TRUE(dm.DataSet()->FieldByName(QStringLiteral("CURRENCYID"))->IsNull());
}

// Deleting customer 901 must remove both of its EXIMPREFCUSTOMER rows and leave the row of
// customer 902. Both customers have a row with branch SBY, so a delete by branch instead of by
// customer would be noticed.
TEST_F(PersonCardTest, ADeletedCustomerTakesItsExchangeMappingsAlongAndAnotherCustomersStay)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, CUSTOMERTYPEID) "
                              "values (901, 'C-1', 0, 'Cabang Satu', 1, 3)"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, CUSTOMERTYPEID) "
                              "values (902, 'C-2', 0, 'Cabang Dua', 1, 3)"));
    ExecCommit(QStringLiteral("insert into EXIMPREFCUSTOMER (BRANCHCODE, CURRENCYNAME, CUSTOMERID) values ('SBY', 'IDR', 901)"));
    ExecCommit(QStringLiteral("insert into EXIMPREFCUSTOMER (BRANCHCODE, CURRENCYNAME, CUSTOMERID) values ('MDN', 'IDR', 901)"));
    ExecCommit(QStringLiteral("insert into EXIMPREFCUSTOMER (BRANCHCODE, CURRENCYNAME, CUSTOMERID) values ('SBY', 'USD', 902)"));
    // A quotation of the customer: refused, the mappings untouched.
    ExecCommit(QStringLiteral("insert into QUOTATION (QUOTEID, QUOTENO, CUSTOMERID) values (1, 'Q-1', 901)"));
    TdmCustomer dm(nullptr, Db.get(), nullptr, 901, 41);
    dm.OpenData();
    // Turns the question off, so the delete needs no OnConfirmDel handler here.
    dm.AskBeforeDelete = false;
    try {
        dm.DeletePerson();
        ADD_FAILURE() << "deleted a customer with a quotation";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot delete 'C-1': 'Cabang Satu'.\rIt is used in transaction(s)."));
    }
    // All three rows are still there: the refusal must come before any mapping is removed, or
    // their removal must be undone with it.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EXIMPREFCUSTOMER")), QStringLiteral("3"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where ID = 901")), QStringLiteral("1"));
    ExecCommit(QStringLiteral("delete from QUOTATION"));
    dm.DeletePerson();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where ID = 901")), QStringLiteral("0"));
    // Reads branch and customer together, so one comparison shows both how many rows are left and
    // whose they are.
    EXPECT_EQ(Scalar(QStringLiteral("select list(BRANCHCODE || ':' || CUSTOMERID) from EXIMPREFCUSTOMER")),
              QStringLiteral("SBY:902"));
}

// Three things on a new person's card: who may enter an opening balance, how terms and tax number
// change what the card shows and holds, and how the Next button carries on with another person in
// the same card.
TEST_F(PersonCardTest, NextSavesAndStartsAnotherAndTheCardFollowsRightsTermsAndTaxNumbers)
{
    ExecCommit(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, DISCPC, COD) values (7, 'Net 30', 30, "
                              "10, 2.5, 0)"));
    // One set of rights and whether it opens the balance on either card. The text is put into the
    // update statement as it stands, so it has to be a valid list of assignments.
    struct RightsCase {
        const char* rights;
        bool customerOB, vendorOB;
    };
    // The opening balance is entered as invoices: the invoice rights decide.
    const std::vector<RightsCase> rights = {
        {"SALESC=0, SALESE=0, CHANGESELLINGPRICE=0, PURCHASEC=0, PURCHASEE=0", false, false},
        {"SALESC=1, SALESE=1, CHANGESELLINGPRICE=0, PURCHASEC=1, PURCHASEE=0", false, false},
        {"SALESC=1, SALESE=1, CHANGESELLINGPRICE=1, PURCHASEC=1, PURCHASEE=1", true, true},
    };
    for (const RightsCase& r : rights) {
        SCOPED_TRACE(r.rights);
        ExecCommit(QStringLiteral("update USERS set %1 where USERID=41").arg(QLatin1String(r.rights)));
        // The rights are read again before the cards are opened, since the enabled state is
        // checked on freshly opened cards.
        GetUserPrivilage()->Reload();
        for (const PersonCase& c : PersonCases()) {
            ScriptedDialogs dialogs;
            QPointer<TfrmPerson> card = OpenCard(c.page, c.formName, -1);
            ASSERT_FALSE(card.isNull());
            const bool allowed = c.personType == 0 ? r.customerOB : r.vendorOB;
            EXPECT_EQ(card->editBalance->isEnabled(), allowed) << c.page;
            EXPECT_EQ(card->btnSplit->isEnabled(), allowed) << c.page;
            EXPECT_EQ(card->editAsOf->isEnabled(), allowed) << c.page;
            card->close();
            EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        }
    }

    for (const PersonCase& c : PersonCases()) {
        SCOPED_TRACE(c.page);
        Errors.clear();
        ScriptedDialogs dialogs;
        QPointer<TfrmPerson> card = OpenCard(c.page, c.formName, -1);
        ASSERT_FALSE(card.isNull());
        // Both pointers belong to the card and are used again after the Next button. That works
        // because Next keeps the same card and data set; the card is asserted to be alive before
        // they are read again.
        TdmPerson* dm = card->dmPerson();
        TDataSet* ds = dm->DataSet();
        // A new person: no terms detail yet, "Ne&xt" offered.
        EXPECT_FALSE(card->btnNext->isHidden());
        EXPECT_TRUE(card->dbTxtNetDays->isHidden());
        QWidget* name = Control(card, c.personType == 0 ? "editCustomerName" : "editVendorName");
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Pertama"));

        // Terms chosen: their days and discount show; Delete in the lookup clears them only.
        ds->FieldByName(QStringLiteral("TERMSID"))->SetAsInteger(7);
        EXPECT_FALSE(card->dbTxtNetDays->isHidden());
        EXPECT_EQ(card->dbTxtNetDays->text(), QStringLiteral("30"));
        EXPECT_EQ(card->dbTxtDiscDays->text(), QStringLiteral("10"));
        EXPECT_EQ(card->dbTxtDiscPC->text(), QStringLiteral("2.5"));
        QWidget* terms = FocusOnPage(card, "dblcbTerms");
        // The currency is checked too, because it is a lookup field on the same page that must not
        // be emptied along with the terms.
        QTest::keyClick(terms, Qt::Key_Delete);
        EXPECT_TRUE(ds->FieldByName(QStringLiteral("TERMSID"))->IsNull());
        EXPECT_EQ(ds->FieldByName(QStringLiteral("CURRENCYID"))->AsInteger(), 1);

        // A tax number makes a person of tax type 0 taxable at home: type 1 for a customer and a
        // vendor alike (for a vendor "Perolehan dalam negeri", never an import).
        ds->FieldByName(QStringLiteral("TAXTYPE"))->SetAsInteger(0);
        QWidget* taxNo = FocusOnPage(card, c.personType == 0 ? "editTax1ExemptionNo" : "editTaxNo");
        QTest::keyClicks(taxNo, QStringLiteral("012345678901000"));
        // The tax type changes when the tax number is left, so the Tab is needed before the field
        // is read.
        QTest::keyClick(taxNo, Qt::Key_Tab);
        EXPECT_EQ(ds->FieldByName(QStringLiteral("TAXTYPE"))->AsInteger(), 1);

        // "Ne&xt" saves and offers the next new person with the following number.
        QTest::mouseClick(card->btnNext, Qt::LeftButton);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        // The saved row has the typed name and tax type 1, so the value set by the tax number rule
        // was stored and not just shown.
        EXPECT_EQ(Scalar(QStringLiteral("select NAME || '|' || TAXTYPE from PERSONDATA where PERSONNO = '1000' and "
                                        "PERSONTYPE = %1").arg(c.personType)),
                  QStringLiteral("Pertama|1"));
        ASSERT_FALSE(card.isNull());
        // The card stays open with its data set already in insert state, the number has gone from
        // 1000 to 1001 and the title is that of a new person again.
        EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
        EXPECT_EQ(Text(card, c.noEdit), QStringLiteral("1001"));
        EXPECT_EQ(card->windowTitle(), QLatin1String(c.newCaption));
        // The typing below goes to whatever has the focus, so the test waits until it is back on
        // the number.
        EXPECT_TRUE(WaitFor([&] { return QApplication::focusWidget() == Control(card, c.noEdit); }));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Kedua"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        // The inner select puts the rows in number order before list() joins them, which gives
        // 1000:Pertama,1001:Kedua. A lost or doubled save would change the text.
        EXPECT_EQ(Scalar(QStringLiteral("select list(PERSONNO || ':' || NAME) from (select PERSONNO, NAME from PERSONDATA "
                                        "where PERSONTYPE = %1 order by PERSONNO)").arg(c.personType)),
                  QStringLiteral("1000:Pertama,1001:Kedua"));
    }
}

// Two separate rules lock fields on the card. BILLTOONLY takes away the taxes, the salesman and
// the customer type; a filled BILLTONO takes away the terms, the credit limit, the message and the
// statement option. Each of the two customers has one of them in force.
TEST_F(PersonCardTest, ACustomerBilledThroughAnotherHasTheOthersTermsAndTaxes)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, CUSTOMERTYPEID, BILLTOONLY) "
                              "values (901, 'C-1', 0, 'Kantor Pusat', 1, 3, 1)"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, CUSTOMERTYPEID, BILLTOONLY, "
                              "BILLTONO) values (902, 'C-2', 0, 'Cabang', 1, 3, 0, 'C-1')"));
    // What a stored customer should look like on opening. billedHimself is false when BILLTOONLY
    // is set, and noBillTo is true when BILLTONO is empty.
    struct BillCase {
        int id;
        bool billedHimself, noBillTo;
    };
    // Customer 901 is for billing only and names nobody: taxes locked, terms open. Customer 902 is
    // billed through C-1: taxes open, terms locked.
    for (const BillCase& b : std::vector<BillCase>{{901, false, true}, {902, true, false}}) {
        SCOPED_TRACE(b.id);
        QPointer<TfrmPerson> card = OpenCard("TShowPage_Customer", "frmCustomer", b.id);
        ASSERT_FALSE(card.isNull());
        for (QWidget* w : std::initializer_list<QWidget*>{card->cboTax1, card->cboTax2, card->editTaxNo, card->cboSalesman,
                                                          card->cboCustomerType})
            EXPECT_EQ(w->isEnabled(), b.billedHimself) << w->objectName().toStdString();
        EXPECT_EQ(card->lblBillToOnlyMessage->isHidden(), b.billedHimself);
        for (QWidget* w : std::initializer_list<QWidget*>{card->dblcbTerms, card->editCreditLimit, card->memoCustomerMessage,
                                                          card->chkPrintStatement})
            EXPECT_EQ(w->isEnabled(), b.noBillTo) << w->objectName().toStdString();
        // The rules follow the fields as they change.
        TDataSet* ds = card->dmPerson()->DataSet();
        // Both fields are now turned to the opposite and the controls have to follow without a
        // save. For 901, BILLTOONLY becomes 0 and cboTax1 opens, then BILLTONO becomes C-2 and the
        // terms lock; for 902 it goes the other way.
        ds->Edit();
        ds->FieldByName(QStringLiteral("BILLTOONLY"))->SetAsInteger(b.billedHimself ? 1 : 0);
        EXPECT_EQ(card->cboTax1->isEnabled(), !b.billedHimself);
        if (b.noBillTo)
            ds->FieldByName(QStringLiteral("BILLTONO"))->SetAsString(QStringLiteral("C-2"));
        else
            ds->FieldByName(QStringLiteral("BILLTONO"))->Clear();
        EXPECT_EQ(card->dblcbTerms->isEnabled(), !b.noBillTo);
        // The edit is cancelled and the card's transaction rolled back, so the flipped values
        // reach neither the database nor the next pass.
        ds->Cancel();
        RunGuarded([&] { card->dmPerson()->OwnTransaction()->Rollback(); });
        card->close();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// An open person has to follow lists that others change. While it is being edited, a chosen term
// or tax that has been deleted is emptied; once the edit is cancelled, a change to the list leaves
// the stored choice alone. Run on the data modules alone, for a customer and a vendor.
TEST_F(PersonCardTest, AnotherUsersDeletedTermOrTaxLeavesThePersonBeingEdited)
{
    // The terms and the tax are inserted before the two persons that refer to them.
    for (const char* sql : {"insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, COD) values (7, 'Net 30', 30, 0, 0)",
                            "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, COD) values (8, 'Net 60', 60, 0, 0)",
                            "insert into TAX (TAXID, TAXCODE, TAXNAME, RATE) values (4, 'P', 'PPN', 11)",
                            "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, CUSTOMERTYPEID, TERMSID, TAX1ID) "
                            "values (901, 'C-1', 0, 'Toko', 1, 3, 7, 4)",
                            "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TERMSID, TAX1ID) "
                            "values (902, 'V-1', 1, 'Pemasok', 1, 7, 4)"})
        ExecCommit(QString::fromLatin1(sql));
    for (const int id : {901, 902}) {
        SCOPED_TRACE(id);
        std::unique_ptr<TdmPerson> dm;
        if (id == 901)
            dm = std::make_unique<TdmCustomer>(nullptr, Db.get(), nullptr, id, 41);
        else
            dm = std::make_unique<TdmVendor>(nullptr, Db.get(), nullptr, id, 41);
        dm->OpenData();
        // The module learns of changes through database events, and the first answer gives the
        // counts to start from. A change committed before it has arrived could be taken as part of
        // that start and go unnoticed.
        ASSERT_TRUE(WaitFor([&] { return !dm->Events()->AwaitingFirstAnswer(); }));
        TDataSet* ds = dm->DataSet();
        ds->Edit();
        // Term 8 is chosen in the edit while the stored row still says 7. Deleting 8 then touches
        // the unsaved choice and no stored person.
        ds->FieldByName(QStringLiteral("TERMSID"))->SetAsInteger(8);
        // Another user removes the term now chosen and adds one: the list follows, the choice goes.
        ExecCommit(QStringLiteral("delete from TERMOPMT where TERMID = 8"));
        // The person's ID serves as the new term's ID, 901 and then 902, so the two passes do not
        // collide. Both places marked %1 are filled by the one arg call.
        ExecCommit(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, COD) values (%1, 'Net ' || %1, 90, 0, 0)")
                       .arg(id));
        // The arrival of the new term shows that the list has been read again, so the checks after
        // it look at the state after the refresh and not before.
        EXPECT_TRUE(WaitFor([&] { return dm->Terms()->Locate(QStringLiteral("TERMID"), Variant(id)); }));
        EXPECT_TRUE(ds->FieldByName(QStringLiteral("TERMSID"))->IsNull());
        // The tax was not touched yet and must survive the refresh of the terms.
        EXPECT_EQ(ds->FieldByName(QStringLiteral("TAX1ID"))->AsInteger(), 4);
        ExecCommit(QStringLiteral("delete from TAX where TAXID = 4"));
        EXPECT_TRUE(WaitFor([&] { return ds->FieldByName(QStringLiteral("TAX1ID"))->IsNull(); }));
        ds->Cancel();
        // The tax and term 8 are put back for the next pass. Term 8 also serves as the sign,
        // waited for below, that the list has been read once more while the person is no longer
        // being edited.
        ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXCODE, TAXNAME, RATE) values (4, 'P', 'PPN', 11)"));
        ExecCommit(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, COD) values (8, 'Net 60', 60, 0, 0)"));
        // A person only shown keeps what it holds.
        EXPECT_TRUE(WaitFor([&] { return dm->Terms()->Locate(QStringLiteral("TERMID"), Variant(8)); }));
        EXPECT_EQ(ds->FieldByName(QStringLiteral("TERMSID"))->AsInteger(), 7);
    }
}

// Small behaviours of an open card, checked without saving: the mail and web buttons, the
// customer's price level and the wrapping of the notes.
TEST_F(PersonCardTest, MailAndWebButtonsFollowTheAddressesAndTheNotesWrapOnRequest)
{
    for (const PersonCase& c : PersonCases()) {
        SCOPED_TRACE(c.page);
        ScriptedDialogs dialogs;
        // Scripted at the start for the one question expected at the end, when the changed card is
        // closed without saving.
        dialogs.Answer(mrNo);
        QPointer<TfrmPerson> card = OpenCard(c.page, c.formName, -1);
        ASSERT_FALSE(card.isNull());
        EXPECT_FALSE(card->btnEmail->isEnabled());
        EXPECT_FALSE(card->btnWebPage->isEnabled());
        // Typed and left: the address is the field's, and its button can be used.
        QWidget* mail = FocusOnPage(card, "editEMail");
        QTest::keyClicks(mail, QStringLiteral("info@contoh.co.id"));
        QTest::keyClick(mail, Qt::Key_Tab);
        EXPECT_TRUE(card->btnEmail->isEnabled());
        // Each button follows its own address, so a mail address must not open the web button.
        EXPECT_FALSE(card->btnWebPage->isEnabled());
        QWidget* web = FocusOnPage(card, "editWebPage");
        QTest::keyClicks(web, QStringLiteral("www.contoh.co.id"));
        QTest::keyClick(web, Qt::Key_Tab);
        EXPECT_TRUE(card->btnWebPage->isEnabled());
        // The buttons are no stop of the Tab key.
        EXPECT_NE(QApplication::focusWidget(), card->btnWebPage);

        if (c.personType == 0) {
            // The price level is picked from its list; the field takes the level.
            auto* level = static_cast<QComboBox*>(FocusOnPage(card, "cboPriceLevel"));
            EXPECT_EQ(level->currentIndex(), -1);
            // Typing a digit in a combo box picks the entry that starts with it, and the level has
            // to reach the field without leaving the control. The lines below go the other way,
            // from field to list.
            QTest::keyClick(level, Qt::Key_3);
            EXPECT_EQ(card->dmPerson()->DataSet()->FieldByName(QStringLiteral("PRICELEVEL"))->AsInteger(), 3);
            card->dmPerson()->DataSet()->FieldByName(QStringLiteral("PRICELEVEL"))->SetAsInteger(5);
            EXPECT_EQ(level->currentText(), QStringLiteral("5"));
        }

        EXPECT_TRUE(card->actWordWrap->isChecked());
        EXPECT_EQ(card->memoNotes->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        card->actWordWrap->trigger();
        EXPECT_EQ(card->memoNotes->lineWrapMode(), QPlainTextEdit::NoWrap);
        card->actWordWrap->trigger();
        EXPECT_EQ(card->memoNotes->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        card->close();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        // Exactly one question in the whole pass: the one about the unsaved card.
        EXPECT_EQ(dialogs.Questions().size(), 1u);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// A caller that opens a card may pass a window handle and a message number, and gets the person's
// key back in LParam after the save. A new person is reported for both types, a changed one for
// vendors but not for customers.
TEST_F(PersonCardTest, TheCallerLearnsTheKeyOfANewPersonAndOfEveryVendorSaved)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, CUSTOMERTYPEID) "
                              "values (901, 'C-1', 0, 'Toko', 1, 3)"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (902, 'V-1', 1, "
                              "'Pemasok', 1)"));
    QObject caller;
    QList<qint64> replies;
    // The number 2222 is the test's own choice; what matters is that the same number goes into
    // CallerMessage below. Any other message to this handle is ignored.
    const HWND handle = RegisterWindow(&caller, [&](const TMessageEvent& m) {
        if (m.Msg == 2222)
            replies << qint64(m.LParam);
    });
    struct ReplyCase {
        const PersonCase* person;
        int key;             // -1 a new person
        bool replied;
    };
    // The pointers lead into the static table behind PersonCases(), so they outlive this vector.
    const std::vector<ReplyCase> cases = {{&PersonCases()[0], -1, true}, {&PersonCases()[0], 901, false},
                                          {&PersonCases()[1], -1, true}, {&PersonCases()[1], 902, true}};
    for (const ReplyCase& r : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(r.person->page)).arg(r.key).toStdString());
        replies.clear();
        // Opened by hand and not through OpenCard, since that clears the parameters and has no way
        // to pass the caller.
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->Params().CallerHandle = handle;
        registry->Params().CallerMessage = 2222;
        registry->SetIDText(r.key > 0 ? QString::number(r.key) : QString());
        registry->ShowPage(QLatin1String(r.person->page));
        QPointer<TfrmPerson> card;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<TfrmPerson*>(w); f && f->objectName() == QLatin1String(r.person->formName) && f->isVisible())
                card = f;
        ASSERT_FALSE(card.isNull());
        card->activateWindow();
        // A city is typed in all four cases, so an existing person has a change to save as well.
        QWidget* city = FocusOnPage(card, "editCity");
        QTest::keyClicks(city, QStringLiteral("Solo"));
        // A new person also gets a name. Baru is how its row is found afterwards, as its key is
        // not known beforehand.
        if (r.key < 0) {
            QWidget* name = FocusOnPage(card, r.person->personType == 0 ? "editCustomerName" : "editVendorName");
            QTest::keyClicks(name, QStringLiteral("Baru"));
        }
        const int key = r.key > 0 ? r.key : 0;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        const QString saved = key > 0 ? QString::number(key)
                                      : Scalar(QStringLiteral("select ID from PERSONDATA where NAME = 'Baru' and PERSONTYPE = %1")
                                                   .arg(r.person->personType));
        EXPECT_EQ(Scalar(QStringLiteral("select CITY from PERSONDATA where ID = ") + saved), QStringLiteral("Solo"));
        if (r.replied)
            EXPECT_TRUE(WaitFor([&] { return replies == QList<qint64>{saved.toLongLong()}; }));
        else {
            // Nothing can be waited for when no message should come, so the event loop runs for 50
            // ms to give a stray one time to arrive.
            QTest::qWait(50);
            EXPECT_TRUE(replies.isEmpty());
        }
    }
    // The handler captures the local list by reference, so it is taken out before that list goes
    // out of scope.
    UnregisterWindow(handle);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// The first row of a lookup opens the card of a new entry. Once that card has been saved, the new
// record is chosen in the person's field and in the lookup. Tried with the customer type on the
// customer card and the terms on the vendor card.
TEST_F(PersonCardTest, ANewEntryOfALookupOpensItsCardAndTheSavedRecordIsChosen)
{
    // Customer types and terms are a supervisor's lists: a plain clerk is refused their cards.
    ExecCommit(QStringLiteral("update USERS set USERLEVEL = 1 where USERID = 41"));
    GetUserPrivilage()->Reload();
    // One lookup with the card behind its first row. keySelect finds the new record by the typed
    // value, so that value must not occur in the company already.
    struct NewEntryCase {
        const PersonCase* person;
        const char* lookup;
        const char* entryText;
        const char* cardName;
        std::vector<PersonTyped> typed;   // into the other card, the last one saved with Ctrl+S
        const char* field;
        const char* keySelect;
    };
    const std::vector<NewEntryCase> cases = {
        {&PersonCases()[0], "cboCustomerType", "<New Customer Type>", "frmCusType", {{"editTypeName", "Grosir"}},
         "CUSTOMERTYPEID", "select CUSTOMERTYPEID from CUSTTYPE where TYPENAME = 'Grosir'"},
        {&PersonCases()[1], "dblcbTerms", "<New Term>", "frmTerm", {{"editDiscPC", "0"}, {"editNetDays", "45"}}, "TERMSID",
         "select TERMID from TERMOPMT where NETDAYS = 45"},
    };
    for (const NewEntryCase& c : cases) {
        SCOPED_TRACE(c.lookup);
        Errors.clear();
        ScriptedDialogs dialogs;
        QPointer<TfrmPerson> card = OpenCard(c.person->page, c.person->formName, -1);
        ASSERT_FALSE(card.isNull());
        TDataSet* ds = card->dmPerson()->DataSet();
        const QString before = ds->FieldByName(QLatin1String(c.field))->AsString();
        // The cast is unchecked, so the lookup named in the table has to be a TDBLookupComboBox.
        auto* lookup = static_cast<TDBLookupComboBox*>(FocusOnPage(card, c.lookup));
        EXPECT_EQ(lookup->itemText(0), QLatin1String(c.entryText));
        lookup->SelectRow(0);
        // The field keeps its value until the new record is saved.
        EXPECT_EQ(ds->FieldByName(QLatin1String(c.field))->AsString(), before);
        // The entry's card is found by object name among the visible forms, and waited for because
        // it need not be open when SelectRow returns.
        QPointer<TAnchestorForm> other;
        ASSERT_TRUE(WaitFor([&] {
            for (QWidget* w : QApplication::allWidgets())
                if (auto* f = qobject_cast<TAnchestorForm*>(w); f && f->objectName() == QLatin1String(c.cardName) && f->isVisible())
                    other = f;
            return !other.isNull();
        }));
        other->activateWindow();
        if (QApplication::activeWindow() != other->window())
            QApplication::setActiveWindow(other->window());
        EXPECT_TRUE(QTest::qWaitForWindowActive(other->window()));
        // Tab follows each control except the last, which gets Ctrl+S while its text is still
        // being edited. With one control, as for the customer type, the first is also the last;
        // for the terms, 0 is followed by Tab and 45 by the save.
        for (size_t i = 0; i < c.typed.size(); ++i) {
            auto* edit = other->findChild<QLineEdit*>(QLatin1String(c.typed[i].control));
            ASSERT_NE(edit, nullptr) << c.typed[i].control;
            edit->setFocus();
            // Clears the way for the typed text: a default value such as a zero is replaced and
            // not added to.
            edit->selectAll();
            QTest::keyClicks(edit, QLatin1String(c.typed[i].text));
            QTest::keyClick(edit, i + 1 < c.typed.size() ? Qt::Key_Tab : Qt::Key_S,
                            i + 1 < c.typed.size() ? Qt::NoModifier : Qt::ControlModifier);
        }
        EXPECT_TRUE(WaitFor([&] { return other.isNull() || !other->isVisible(); })) << Errors.join(QLatin1Char('|')).toStdString();
        // Read over a separate connection, so a key found here belongs to a record that has been
        // committed.
        const QString key = Scalar(QLatin1String(c.keySelect));
        ASSERT_FALSE(key.isEmpty());
        EXPECT_TRUE(WaitFor([&] { return ds->FieldByName(QLatin1String(c.field))->AsString() == key; }));
        EXPECT_EQ(lookup->KeyValue().toString(), key);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        // The person itself has not been saved and now holds a changed field, so closing its card
        // may ask; No leaves it unsaved.
        dialogs.Answer(mrNo);
        card->close();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    }
}

} // namespace

namespace {

// A new person posted for its first contact is still a new person: closed without saving, the
// card leaves neither the person nor the contact behind; saved, it is saved as new (the next
// number taken, the caller told its key) with the contact.
TEST_F(PersonCardTest, ANewPersonPostedForItsContactIsSavedAsNewOrLeavesNothing)
{
    // Runs each card twice, first closed without saving and then saved. The unsaved pass leaves
    // nothing behind, so the saved one starts from the same company; the rows of the saved pass
    // are deleted at its end, because the checks count all contacts without a filter.
    QObject caller;
    QList<qint64> replies;
    const HWND handle = RegisterWindow(&caller, [&](const TMessageEvent& m) {
        if (m.Msg == 2222)
            replies << qint64(m.LParam);
    });
    for (const PersonCase& c : PersonCases()) {
        for (const bool save : {false, true}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(QLatin1String(c.page)).arg(save).toStdString());
            Errors.clear();
            replies.clear();
            ScriptedDialogs dialogs;
            TRegisterShowPage* registry = GetRegisterShowPage();
            registry->ClearParams();
            registry->Params().CallerHandle = handle;
            registry->Params().CallerMessage = 2222;
            registry->ShowPage(QLatin1String(c.page));
            QPointer<TfrmPerson> card;
            for (QWidget* w : QApplication::allWidgets())
                if (auto* f = qobject_cast<TfrmPerson*>(w); f && f->objectName() == QLatin1String(c.formName) && f->isVisible())
                    card = f;
            ASSERT_FALSE(card.isNull());
            card->activateWindow();
            // Kept to be compared after the save: posting the person early for its contact must
            // not use up a number or change the one offered.
            const QString number = Text(card, c.noEdit);
            QWidget* name = FocusOnPage(card, c.personType == 0 ? "editCustomerName" : "editVendorName");
            QTest::keyClicks(name, QStringLiteral("Orang Baru"));
            FocusOnPage(card, "DBGrid1");
            QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnNew")), Qt::LeftButton);
            ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
            QPointer<TfrmVContact> contact = OpenContactCard();
            ASSERT_FALSE(contact.isNull());
            QTest::keyClicks(contact->edtFirstName, QStringLiteral("Sari"));
            QTest::keyClick(contact->edtFirstName, Qt::Key_Return);
            QTest::mouseClick(contact->btnOK, Qt::LeftButton);
            EXPECT_TRUE(WaitFor([&] { return contact.isNull(); }));
            EXPECT_TRUE(WaitFor([&] { return card->dmPerson()->Contacts()->RecordCount() == 1; }));
            // Enter in the contacts opens the contact's card again; Esc leaves it unchanged.
            FocusOnPage(card, "DBGrid1");
            QTest::keyClick(Control(card, "DBGrid1"), Qt::Key_Return);
            contact = OpenContactCard();
            ASSERT_FALSE(contact.isNull());
            // The title names the contact and not a new one, so Return opened the stored record.
            EXPECT_EQ(contact->windowTitle(), QStringLiteral("Sari at Orang Baru"));
            QTest::keyClick(contact, Qt::Key_Escape);
            EXPECT_TRUE(WaitFor([&] { return contact.isNull(); }));
            card->activateWindow();
            // The popup's "E-Mail" waits for an address; its "Edit" opens the same card.
            EXPECT_FALSE(card->actContactEmail->isEnabled());
            auto* popEdit = card->findChild<QAction*>(QStringLiteral("popEdit"));
            ASSERT_NE(popEdit, nullptr);
            popEdit->trigger();
            contact = OpenContactCard();
            ASSERT_FALSE(contact.isNull());
            // The contact has been posted but not committed. Editing it a second time therefore
            // works inside the card's transaction, and both the first name and the address are
            // expected on the final row.
            contact->edtEmail->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(contact->edtEmail, QStringLiteral("sari@contoh.id"));
            QTest::mouseClick(contact->btnOK, Qt::LeftButton);
            EXPECT_TRUE(WaitFor([&] { return contact.isNull(); }));
            EXPECT_TRUE(WaitFor([&] { return card->actContactEmail->isEnabled(); }));
            card->activateWindow();
            if (save) {
                // After the contact card has gone there may be no focused widget; the key then
                // goes to the card itself.
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : card.data(), Qt::Key_S,
                                Qt::ControlModifier);
                EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
            } else {
                dialogs.Answer(mrNo);
                card->close();
            }
            EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
            QApplication::processEvents();
            const QString where = QStringLiteral(" from PERSONDATA where NAME = 'Orang Baru' and PERSONTYPE = %1").arg(c.personType);
            if (!save) {
                EXPECT_EQ(Scalar(QStringLiteral("select count(*)") + where), QStringLiteral("0"));
                EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CONTACT")), QStringLiteral("0"));
                // The early post must not tell the caller about a person that is then thrown away.
                EXPECT_TRUE(replies.isEmpty());
                continue;
            }
            const QString key = Scalar(QStringLiteral("select ID") + where);
            ASSERT_FALSE(key.isEmpty());
            EXPECT_EQ(Scalar(QStringLiteral("select PERSONNO") + where), number);
            EXPECT_FALSE(Scalar(QStringLiteral("select TRANSACTIONID") + where).isEmpty());
            EXPECT_EQ(Scalar(QStringLiteral("select FIRSTNAME || '|' || EMAIL from CONTACT where ID = ") + key),
                      QStringLiteral("Sari|sari@contoh.id"));
            // One message, although the person was posted once for the contact and saved later:
            // the caller hears of it at the save.
            EXPECT_EQ(replies, QList<qint64>{key.toLongLong()});
            // The numbering moved on: the next new person is offered the next number.
            QPointer<TfrmPerson> next = OpenCard(c.page, c.formName, -1);
            ASSERT_FALSE(next.isNull());
            EXPECT_EQ(Text(next, c.noEdit), QString::number(number.toInt() + 1));
            dialogs.Answer(mrNo);
            next->close();
            EXPECT_TRUE(WaitFor([&] { return next.isNull() || !next->isVisible(); }));
            // The contacts go first because they belong to the person, then the persons, so the
            // next card type starts with an empty table.
            ExecCommit(QStringLiteral("delete from CONTACT"));
            ExecCommit(QStringLiteral("delete from PERSONDATA"));
        }
    }
    UnregisterWindow(handle);
}

} // namespace

namespace {

// The contacts page shows the contacts as they stand when it is shown; a contact deleted from
// the card asks first (Cancel keeps it) and is gone only once the card is saved.
TEST_F(PersonCardTest, TheContactsPageShowsTheContactsOfNowAndADeleteWaitsForTheSave)
{
    // The card is opened with one contact in the company. A second is committed from outside after
    // that, and has to appear when the contacts page is shown.
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, CUSTOMERTYPEID) "
                              "values (901, 'C-1', 0, 'Toko', 1, 3)"));
    ExecCommit(QStringLiteral("insert into CONTACT (ID, CONTACTID, FIRSTNAME, LASTNAME) values (901, 1, 'Ani', 'Lestari')"));
    ScriptedDialogs dialogs;
    QPointer<TfrmPerson> card = OpenCard("TShowPage_Customer", "frmCustomer", 901);
    ASSERT_FALSE(card.isNull());
    // Another user enters a contact while the card is open.
    ExecCommit(QStringLiteral("insert into CONTACT (ID, CONTACTID, FIRSTNAME, LASTNAME) values (901, 2, 'Budi', 'Hartono')"));
    FocusOnPage(card, "DBGrid1");
    EXPECT_TRUE(WaitFor([&] { return card->dmPerson()->Contacts()->RecordCount() == 2; }));

    // The answer to the question about deleting, and the number of contacts the card's list should
    // then have.
    struct Case {
        TModalResult answer;
        int left;  // in the card
    };
    TIBDataSet* contacts = card->dmPerson()->Contacts();
    // Cancel comes first, so the same contact is still there for the second pass to delete: the
    // list stays at 2 and then goes to 1.
    for (const Case& c : {Case{mrCancel, 2}, Case{mrOk, 1}}) {
        ASSERT_TRUE(contacts->Locate(QStringLiteral("CONTACTID"), Variant(1)));
        dialogs.Answer(c.answer);
        QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnDelete")), Qt::LeftButton);
        EXPECT_EQ(contacts->RecordCount(), c.left);
        ASSERT_FALSE(dialogs.Questions().empty());
        EXPECT_EQ(dialogs.Questions().back().message, QStringLiteral("Do you wish to delete Ani Lestari ?"));
        // Cancel ends the delete silently (an abort, which the program never shows).
        EXPECT_EQ(Errors, c.answer == mrCancel ? QStringList{QStringLiteral("Operation aborted")} : QStringList());
        // Emptied so that the abort recorded in the Cancel pass does not count against the next
        // one.
        Errors.clear();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // The card's list is down to one while a separate connection still counts two: the delete
    // waits in the card's transaction until the Ctrl+S below.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CONTACT where ID = 901")), QStringLiteral("2"));
    QTest::keyClick(Control(card, "DBGrid1"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select list(FIRSTNAME) from CONTACT where ID = 901")), QStringLiteral("Budi"));
}

} // namespace

namespace {

// A contact card works in its person card's transaction: the person card closed (saved or
// not) while a contact card is still open takes that card along, and what was typed into it
// without OK reaches the database neither then nor later.
TEST_F(PersonCardTest, AContactCardStillOpenGoesWithItsPersonCard)
{
    // The unsaved pass comes first and leaves the phone number empty, so the saved pass starts
    // from the same row. In both the contact typed without OK must be missing, while the person's
    // own change is kept or dropped as the clerk decided.
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, CUSTOMERTYPEID) "
                              "values (901, 'C-1', 0, 'Toko', 1, 3)"));
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "not saved");
        Errors.clear();
        ScriptedDialogs dialogs;
        QPointer<TfrmPerson> card = OpenCard("TShowPage_Customer", "frmCustomer", 901);
        ASSERT_FALSE(card.isNull());
        // Gives the person card a change of its own, so the save has something to store and the
        // close has something to ask about.
        QWidget* phone = FocusOnPage(card, "editPhone");
        QTest::keyClicks(phone, QStringLiteral("021555"));
        FocusOnPage(card, "DBGrid1");
        QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnNew")), Qt::LeftButton);
        QPointer<TfrmVContact> contact = OpenContactCard();
        ASSERT_FALSE(contact.isNull());
        QTest::keyClicks(contact->edtFirstName, QStringLiteral("Sari"));
        // Back to the person card with the contact card still open behind it, which is the
        // situation under test.
        card->activateWindow();
        if (save) {
            QTest::keyClick(Control(card, "DBGrid1"), Qt::Key_S, Qt::ControlModifier);
        } else {
            dialogs.Answer(mrNo);
            card->close();
        }
        // Waits for both cards to be deleted and not merely hidden, since a hidden contact card
        // would still hold its typing and its link to the transaction.
        EXPECT_TRUE(WaitFor([&] { return card.isNull(); }));
        EXPECT_TRUE(WaitFor([&] { return contact.isNull(); }));
        // An OK the clerk might still reach would post into a transaction that is gone.
        if (!contact.isNull())
            QTest::mouseClick(contact->btnOK, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CONTACT")), QStringLiteral("0"));
        // coalesce turns a phone number that was never entered into an empty text, so both passes
        // compare plain strings.
        EXPECT_EQ(Scalar(QStringLiteral("select coalesce(PHONE, '') from PERSONDATA where ID = 901")),
                  save ? QStringLiteral("021555") : QString());
    }
}

} // namespace

namespace {

// Another user holds the person: the contact card does not open for a contact the card could
// never save (its work would go with the card's rollback, unasked); once the other user is done
// it opens and the contact is saved with the card.
TEST_F(PersonCardTest, AContactOfAPersonAnotherUserHoldsIsNotTakenToBeLost)
{
    // Goes through the same click twice, first while a second user has the person's row locked and
    // then after the lock has gone. The first must be refused with one message and no contact
    // card, the second must end with the contact in the company.
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, CUSTOMERTYPEID) "
                              "values (901, 'C-1', 0, 'Toko', 1, 3)"));
    ScriptedDialogs dialogs;
    QPointer<TfrmPerson> card = OpenCard("TShowPage_Customer", "frmCustomer", 901);
    ASSERT_FALSE(card.isNull());
    // Sets the name to itself: no value changes, but the open transaction holds the row until
    // Commit, so another transaction cannot write to it.
    auto other = std::make_unique<testsupport::SecondUser>(
        Company.Path(), QStringLiteral("update PERSONDATA set NAME = NAME where ID = 901"));
    FocusOnPage(card, "DBGrid1");
    Errors.clear();
    QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnNew")), Qt::LeftButton);
    EXPECT_EQ(Errors.size(), 1);
    QApplication::processEvents();
    bool shown = false;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TfrmVContact*>(w); f && f->isVisible())
            shown = true;
    EXPECT_FALSE(shown);
    // Entered when the card did open against expectation. It is then filled and closed, so that
    // the rest of the test does not run with a stray window in the way; the failure has already
    // been recorded.
    if (shown) {
        QPointer<TfrmVContact> contact = OpenContactCard();
        QTest::keyClicks(contact->edtFirstName, QStringLiteral("Sari"));
        QTest::mouseClick(contact->btnOK, Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return contact.isNull(); }));
    }
    // Committing releases the row. The recorded refusal is cleared next, so the final check covers
    // the second attempt alone.
    other->Commit();
    other.reset();
    Errors.clear();
    card->activateWindow();
    FocusOnPage(card, "DBGrid1");
    QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnNew")), Qt::LeftButton);
    QPointer<TfrmVContact> contact = OpenContactCard();
    ASSERT_FALSE(contact.isNull());
    QTest::keyClicks(contact->edtFirstName, QStringLiteral("Budi"));
    QTest::mouseClick(contact->btnOK, Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return contact.isNull(); }));
    card->activateWindow();
    // Yes to the question on closing saves the person and with it the contact, so this covers the
    // save by way of the close and not by Ctrl+S.
    dialogs.Answer(mrYes);
    card->close();
    EXPECT_TRUE(WaitFor([&] { return card.isNull(); }));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select list(FIRSTNAME) from CONTACT where ID = 901")), QStringLiteral("Budi"));
}

} // namespace

// The contact card opened by its page name without the card that calls it (no person, no
// transaction), as the tree menu or the recent links may: its creation fails, the error goes
// to the caller and no half-made window is left, shown or hidden.
TEST_F(PersonCardTest, AContactCardWhoseCreationFailsIsNeverShown)
{
    // With the parameters cleared, the contact card is created without a person or a transaction.
    // The exception has to come out of ShowPage itself, and afterwards no widget of that class may
    // be left.
    for (const char* page : {"TShowPage_CustomerContact", "TShowPage_VendorContact"}) {
        SCOPED_TRACE(page);
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        bool raised = false;
        try {
            registry->ShowPage(QLatin1String(page));
        } catch (const std::exception&) {
            raised = true;
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(raised);
        // Looks through all widgets without asking whether they are visible, since a window left
        // hidden would be just as wrong as one on the screen.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<TAnchestorForm*>(w))
                EXPECT_FALSE(f->metaObject()->className() == QLatin1String("TfrmVContact")) << f->objectName().toStdString();
    }
}

// A clerk tabs down a vendor's terms page: the taxes under the default description come before
// the opening balance at the foot of the page.
TEST_F(PersonCardTest, TabGoesDownAVendorsTermsPageThroughItsTaxesToItsOpeningBalance)
{
    // Without the purchase rights the opening balance controls are disabled, and Tab passes over a
    // disabled control, so the last three names would be missing from the order.
    ExecCommit(QStringLiteral("update USERS set PURCHASEC=1, PURCHASEE=1 where USERID=41"));
    GetUserPrivilage()->Reload();
    ScriptedDialogs dialogs;
    QPointer<TfrmPerson> card = OpenCard("TShowPage_Vendor", "frmVendor", -1);
    ASSERT_FALSE(card.isNull());
    QWidget* page = card->tabTerms;
    FocusOnPage(card, "dblcbTerms");
    // The control of the page that has the focus (a lookup's own editor stands for the lookup).
    const auto focused = [page]() -> QString {
        for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget())
            if (w->parentWidget() == page)
                return w->objectName();
        return QStringLiteral("(off the page)");
    };
    // Starts with the control that has the focus now, so eleven Tab presses give the twelve names
    // below. A control that is skipped, added or moved shifts the list and fails the comparison.
    QStringList order{focused()};
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << focused();
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("dblcbTerms"), QStringLiteral("cboCurrency"),
                                  QStringLiteral("editDefaultInvDescription"), QStringLiteral("cboTax1"),
                                  QStringLiteral("cboTax2"), QStringLiteral("editTaxNo"), QStringLiteral("edtPKPNo"),
                                  QStringLiteral("cboTaxType"), QStringLiteral("cbDefaultinclusiveTax"),
                                  QStringLiteral("editVendorBalance"), QStringLiteral("btnSplit"),
                                  QStringLiteral("editAsOfVendor")}));
    card->close();
}

// In an Indonesian installation a new contact's card is titled in Indonesian with the customer it
// belongs to.
TEST_F(PersonCardTest, TheContactCardIsTitledInIndonesian)
{
    // Covers the title, the labels and a refusal, so the three places where the contact card takes
    // text from the language are seen in one opening.
    ExecCommit(QStringLiteral("update USERS set SALESC=1, SALESE=1, PURCHASEC=1, PURCHASEE=1 where USERID=41"));
    GetUserPrivilage()->Reload();
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (901, '1000', 0, 'Toko Maju', 1)"));
    // In force before the card is opened and until the end of the test, so every caption and
    // message here is made in Indonesian.
    testsupport::ScopedIndonesianMessages indonesian;
    ScriptedDialogs dialogs;
    QPointer<TfrmPerson> card = OpenCard("TShowPage_Customer", "frmCustomer", 901);
    ASSERT_FALSE(card.isNull());
    FocusOnPage(card, "DBGrid1");
    QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnNew")), Qt::LeftButton);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    QPointer<TfrmVContact> contact = OpenContactCard();
    ASSERT_FALSE(contact.isNull());
    EXPECT_EQ(contact->windowTitle(), QStringLiteral("Kontak Baru pada Toko Maju"));
    // Its labels too, and a contact without a name is refused naming the field in Indonesian.
    const auto* first = contact->findChild<QLabel*>(QStringLiteral("lblFirstName"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->text(), QStringLiteral("&Nama Depan:"));
    EXPECT_EQ(contact->findChild<QLabel*>(QStringLiteral("lblEmail"))->text(), QStringLiteral("&Surel:"));
    EXPECT_EQ(contact->findChild<QGroupBox*>(QStringLiteral("grpName"))->title(), QStringLiteral("Nama"));
    // Nothing has been typed, so OK meets a contact without a name.
    QTest::mouseClick(contact->btnOK, Qt::LeftButton);
    ASSERT_FALSE(Errors.isEmpty());
    // The expected text is built from the program's own message with the Indonesian field name put
    // in, so a change of wording in the resource does not break the test but a wrong field name
    // does.
    EXPECT_EQ(Errors.back(), Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("Nama Kontak")}));
    dialogs.Answer(mrNo);
    contact->close();
    EXPECT_TRUE(WaitFor([&] { return contact.isNull() || !contact->isVisible(); }));
    dialogs.Answer(mrNo);
    card->close();
}

// The terms page of a customer's and a vendor's card in an Indonesian installation: the days
// and the discount of the chosen terms read whole beside their captions, none cut or covered.
TEST_F(PersonCardTest, TheTermsDetailsReadWholeInIndonesian)
{
    // One customer and one vendor are stored with terms 7, so their details show as soon as the
    // card opens. The texts are checked first, then that they have room on the page.
    ExecCommit(QStringLiteral("update USERS set SALESC=1, SALESE=1, PURCHASEC=1, PURCHASEE=1 where USERID=41"));
    GetUserPrivilage()->Reload();
    ExecCommit(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, DISCPC, COD) values (7, '2/10 n/30', 30, "
                              "10, 2.5, 0)"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TERMSID) values (901, '1000', 0, "
                              "'Toko Maju', 1, 7)"));
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TERMSID) values (902, '1001', 1, "
                              "'CV Pemasok Jaya', 1, 7)"));
    // The language is loaded before the cards are opened and put back after the loop.
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    ScriptedDialogs dialogs;
    for (const auto& [page, form, key] : {std::tuple{"TShowPage_Customer", "frmCustomer", 901}, std::tuple{"TShowPage_Vendor", "frmVendor", 902}}) {
        SCOPED_TRACE(form);
        QPointer<TfrmPerson> card = OpenCard(page, form, key);
        ASSERT_FALSE(card.isNull());
        // The terms page has to be in front, because a layout check on what is shown passes over
        // controls of a page behind it.
        card->PageControl1->setCurrentWidget(card->tabTerms);
        QCoreApplication::processEvents();
        const auto shown = [&](const char* name) {
            auto* label = qobject_cast<QLabel*>(Control(card, name));
            return label ? label->text() : QString();
        };
        EXPECT_EQ(shown("lblNetDays"), QStringLiteral("Hari Bersih"));
        EXPECT_EQ(shown("dbTxtNetDays"), QStringLiteral("30"));
        EXPECT_EQ(shown("dbTxtDiscDays"), QStringLiteral("10"));
        EXPECT_EQ(shown("dbTxtDiscPC"), QStringLiteral("2.5"));
        QStringList faults;
        // Keeps the faults that name the terms lookup or its details. The rest of the card is the
        // business of the test that goes through all its pages.
        for (const QString& f : ShownLayoutFaults(card))
            if (f.contains(QStringLiteral("NetDays")) || f.contains(QStringLiteral("DiscDays")) || f.contains(QStringLiteral("DiscPC")) ||
                f.contains(QStringLiteral("dblcbTerms")))
                faults << f;
        EXPECT_EQ(faults, QStringList());
        // geometry() is measured in the parent's coordinates, so the right edge can be set against
        // the width of the page. This catches a control that covers nothing but runs off the page.
        for (const char* name : {"lblNetDays", "dbTxtNetDays", "lblDiscDays", "dbTxtDiscDays", "lblDiscPC", "dbTxtDiscPC"})
            EXPECT_LE(Control(card, name)->geometry().right(), card->tabTerms->width()) << name << " beyond the page";
        card->close();
    }
    messages.RestoreLanguage();
}

// Every page of a customer's and a vendor's card in an Indonesian installation, in the skin a new
// installation shows, reads whole: no caption cut or touching the box beside it ("Kota/prov/kode
// pos" beside the city, province and post code), none lying over a box, no button text cut
// ("Selanjutnya" in the skin's padding); the cards are looked at on the small and a large screen.
TEST_F(PersonCardTest, EveryPageOfTheCardsReadsWholeInIndonesian)
{
    // Opens a new customer and a new vendor in Indonesian with the default skin active, then
    // measures each tab page as it is shown. The skin matters because its padding takes room from
    // the button texts, so a check in the plain style could pass where the skinned card does not.
    ExecCommit(QStringLiteral("update USERS set SALESC=1, SALESE=1, PURCHASEC=1, PURCHASEE=1 where USERID=41"));
    GetUserPrivilage()->Reload();
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    ScriptedDialogs dialogs;
    // The main window's skin, on as a new installation has it.
    auto* skin = new TSkinEngine(&Main);
    skin->setObjectName(QString::fromLatin1(SkinEngineName));
    ASSERT_TRUE(skin->LoadFromFile(BuildSkinFilePath(QString::fromLatin1(DefaultSkinName))));
    skin->SetActive(true);
    // What a clerk cannot read: a caption whose text reaches within a few pixels of the box to
    // its right on the same row, a button whose text is wider than the room its style leaves.
    const auto cramped = [](QWidget* form) {
        QStringList faults;
        for (QLabel* l : form->findChildren<QLabel*>()) {
            // A caption with word wrap is passed over, because the width it asks for is not that
            // of one line of text.
            if (!l->isVisible() || l->text().trimmed().isEmpty() || l->wordWrap())
                continue;
            // The width comes from the size hint and not from the label itself: a label made too
            // narrow cuts its text, and with its own width it would seem to end well before the
            // box.
            const QRect text(l->mapTo(form, QPoint(0, 0)), QSize(l->sizeHint().width(), l->height()));
            for (QWidget* box : l->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (box == l || !box->isVisible() || !(qobject_cast<QLineEdit*>(box) || qobject_cast<QComboBox*>(box)))
                    continue;
                const QRect b(box->mapTo(form, QPoint(0, 0)), box->size());
                // The box counts when it starts at or right of the caption's start, shares part of
                // its height and begins less than 6 pixels after the text ends. With a text ending
                // at x 99, a box at 104 is a fault and one at 105 is not.
                if (b.left() >= text.left() && b.top() < text.bottom() && b.bottom() > text.top() && b.left() - text.right() < 6)
                    faults << l->objectName() + QStringLiteral(" \"") + l->text() + QStringLiteral("\" reaches ") + box->objectName();
            }
        }
        for (QPushButton* b : form->findChildren<QPushButton*>()) {
            if (!b->isVisible() || b->text().trimmed().isEmpty())
                continue;
            QStyleOptionButton o;
            o.initFrom(b);
            o.text = b->text();
            // Asks the style for the part of the button left for its contents, so borders and
            // padding of the skin are already taken off.
            const int room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).width();
            // The ampersand marks the shortcut key and is not drawn as a letter, so it is removed
            // before measuring. An icon adds its width and 4 pixels for the gap beside it.
            const int text = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) +
                             (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
            if (text > room)
                faults << b->objectName() + QStringLiteral(" \"") + b->text() + QStringLiteral("\" is cut");
            // Nor does a button widened for its words lie over a box or another button.
            for (QWidget* o : b->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                if (o != b && o->isVisible() && (qobject_cast<QLineEdit*>(o) || qobject_cast<QComboBox*>(o) || qobject_cast<QPushButton*>(o)) &&
                    o->geometry().intersects(b->geometry()))
                    faults << b->objectName() + QStringLiteral(" lies over ") + o->objectName();
        }
        return faults;
    };
    for (const auto& [page, form] : {std::pair{"TShowPage_Customer", "frmCustomer"}, std::pair{"TShowPage_Vendor", "frmVendor"}}) {
        SCOPED_TRACE(form);
        QPointer<TfrmPerson> card = OpenCard(page, form, -1);
        ASSERT_FALSE(card.isNull());
        // Measured before the skin has been applied, the buttons would have other margins and the
        // result would mean nothing.
        ASSERT_TRUE(testsupport::WaitFor([&] { return card->SkinApplied(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(qobject_cast<QLabel*>(Control(card, "lblCity"))->text(), QStringLiteral("Kota/prov/kode pos"));
        QStringList faults = LayoutFaults(card);
        for (int i = 0; i < card->PageControl1->count(); ++i) {
            card->PageControl1->setCurrentIndex(i);
            QCoreApplication::processEvents();
            // Controls outside the tab pages are visible with each page and would be reported once
            // for each; a fault already in the list is left out.
            for (const QString& f : cramped(card))
                if (!faults.contains(f))
                    faults << f;
        }
        EXPECT_EQ(faults, QStringList());
        // Goes through the pages backwards, so the card is left on its first page. Each picture is
        // named after the form and the page's object name, joined by a dash.
        for (int i = card->PageControl1->count() - 1; i >= 0; --i) {
            card->PageControl1->setCurrentIndex(i);
            const QByteArray name = QByteArray(form) + '-' + card->PageControl1->widget(i)->objectName().toLatin1();
            testsupport::ShotsOnScreens(card, name.constData(), "1600x1000");
        }
        card->close();
    }
    delete skin;
    messages.RestoreLanguage();
}

// The address page's captions of each card, in either language: the vendor card writes its
// captions with a colon, the customer card without.
TEST_F(PersonCardTest, TheAddressPageCaptionsAreEachCardsOwn)
{
    // A label of the address page with its text on either card: customer and vendor in English,
    // pelanggan and pemasok the same two in Indonesian.
    struct Caption {
        const char* label;
        const char* customer;
        const char* vendor;
        const char* pelanggan;
        const char* pemasok;
    };
    const Caption captions[] = {
        {"lblNo", "Customer No.", "Vendor no.:", "No. Pelanggan", "No. Pemasok:"},
        {"lblName", "Customer Name", "Vendor Name:", "Nama Pelanggan", "Nama Pemasok:"},
        {"lblAddress", "Address", "Address:", "Alamat", "Alamat:"},
        {"lblTaxAddress", "Tax Address", "Tax Address:", "Alamat Pajak", "Alamat Pajak:"},
        {"lblPhone", "Phone", "Phone:", "Telepon", "Telepon:"},
        {"lblFax", "Fax:", "Fax:", "Faks:", "Faks:"},
        {"lblContact", "Contact Person", "Contact Person:", "Kontak", "Kontak:"},
        {"lblEMail", "E-Mail", "E-Mail:", "Email", "Email:"},
        {"lblWebPage", "Web Page", "Web Page:", "Situs Web", "Situs Web:"},
    };
    // The language is a stored setting that outlives the cards, so the value found here is written
    // back after the loops.
    const int languageBefore = ReadLanguageSetting();
    for (const int language : {1, 0}) {
        // Saved before the card is opened, since the captions are read from a newly opened card. 1
        // stands for Indonesian and 0 for English.
        SaveLanguageSetting(language);
        for (const PersonCase& c : PersonCases()) {
            SCOPED_TRACE(std::string(c.page) + (language == 0 ? " in English" : " in Indonesian"));
            QPointer<TfrmPerson> card = OpenCard(c.page, c.formName, -1);
            ASSERT_FALSE(card.isNull());
            for (const Caption& caption : captions) {
                auto* label = card->findChild<QLabel*>(QLatin1String(caption.label));
                ASSERT_NE(label, nullptr) << caption.label;
                // Picks by language first and by person type second: for lblNo, language 1 and a
                // vendor, that gives No. Pemasok: with its colon.
                const char* expected = language == 0 ? (c.personType == 0 ? caption.customer : caption.vendor)
                                                     : (c.personType == 0 ? caption.pelanggan : caption.pemasok);
                EXPECT_EQ(label->text(), QString::fromUtf8(expected)) << caption.label;
            }
            card->close();
            EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        }
    }
    SaveLanguageSetting(languageBefore);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}


// The vendor card's phone commands follow the phone numbers as the mail commands follow the
// addresses: the hidden phone button the vendor's phone, the contacts popup's "Phone" the
// current contact's business phone.
TEST_F(PersonCardTest, TheVendorsPhoneCommandsFollowThePhoneNumbers)
{
    // The vendor has no phone number, its first contact has one and its second has none, so each
    // command is seen both enabled and disabled.
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (903, 'V-3', 1, "
                              "'CV Telepon', 1)"));
    ExecCommit(QStringLiteral("insert into CONTACT (ID, CONTACTID, LASTNAME, FIRSTNAME, BUSINESSPHONE) values "
                              "(903, 1, 'Ani', 'Sri', '021-5550101')"));
    ExecCommit(QStringLiteral("insert into CONTACT (ID, CONTACTID, LASTNAME, FIRSTNAME) values (903, 2, 'Budi', 'Adi')"));
    ScriptedDialogs dialogs;
    dialogs.Answer(mrNo);
    QPointer<TfrmPerson> card = OpenCard("TShowPage_Vendor", "frmVendor", 903);
    ASSERT_FALSE(card.isNull());
    auto* button = card->findChild<QPushButton*>(QStringLiteral("btnPhone"));
    ASSERT_NE(button, nullptr);
    // The button stays hidden, so its enabled state is what can be checked. It is off now and goes
    // on once a number has been typed and the field left.
    EXPECT_FALSE(button->isVisible());
    EXPECT_FALSE(button->isEnabled());
    QWidget* phone = FocusOnPage(card, "editPhone");
    QTest::keyClicks(phone, QStringLiteral("021-5550100"));
    QTest::keyClick(phone, Qt::Key_Tab);
    EXPECT_TRUE(button->isEnabled());

    card->PageControl1->setCurrentWidget(card->tabContacts);
    QApplication::processEvents();
    QAction* popPhone = card->findChild<QAction*>(QStringLiteral("popPhone"));
    ASSERT_NE(popPhone, nullptr);
    TDataSet* contacts = card->dmPerson()->Contacts();
    // Moving the data set changes the current contact, and the popup command has to follow it: on
    // for contact 1, off for contact 2.
    ASSERT_TRUE(contacts->Locate(QStringLiteral("CONTACTID"), Variant(1)));
    EXPECT_TRUE(popPhone->isEnabled());
    ASSERT_TRUE(contacts->Locate(QStringLiteral("CONTACTID"), Variant(2)));
    EXPECT_FALSE(popPhone->isEnabled());
    card->close();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
}

// A clerk who types on into a memo of the card: the notes take what their column holds, the
// customer's message what the card allows, and the person is saved with what was taken instead
// of the save failing in the database.
TEST_F(PersonCardTest, TheMemosTakeNoMoreThanTheirColumnsHold)
{
    // Types past the limit of each memo, checks what the memo kept and then saves. The length in
    // the database is compared with the same figure, so the limit of the control and the stored
    // text are held together.
    for (const PersonCase& c : PersonCases()) {
        SCOPED_TRACE(c.page);
        Errors.clear();
        ScriptedDialogs dialogs;
        dialogs.Answer(mrNo);
        QPointer<TfrmPerson> card = OpenCard(c.page, c.formName, -1);
        ASSERT_FALSE(card.isNull());
        QWidget* no = Control(card, c.noEdit);
        QTest::keyClick(no, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(no, QLatin1String(c.number));
        QTest::keyClick(no, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // A memo, the column it is stored in and the number of characters it may take.
        struct Memo {
            const char* control;
            const char* column;
            int holds;
        };
        // Both cards have the notes with 255 characters; the customer card adds its message with
        // 240.
        std::vector<Memo> memos{{"memoNotes", "NOTES", 255}};
        if (c.personType == 0)
            memos.push_back({"memoCustomerMessage", "PERSONMESSAGE", 240});
        for (const Memo& m : memos) {
            auto* memo = static_cast<QPlainTextEdit*>(FocusOnPage(card, m.control));
            // Fills the memo to two below its limit, then types six more letters of which two fit.
            // For the notes that is 253 times x, then a and b, which makes 255 and an ending of
            // xab; the other four letters are dropped.
            QTest::keyClicks(memo, QString(m.holds - 2, QLatin1Char('x')));
            QTest::keyClicks(memo, QStringLiteral("abcdef"));
            EXPECT_EQ(memo->toPlainText().size(), m.holds) << m.control;
            EXPECT_TRUE(memo->toPlainText().endsWith(QStringLiteral("xab"))) << m.control;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        // char_length counts characters and not bytes, in the same unit as the limit in the memo.
        for (const Memo& m : memos)
            EXPECT_EQ(Scalar(QStringLiteral("select char_length(%1) from PERSONDATA where PERSONNO = '%2' and PERSONTYPE = %3")
                                 .arg(QLatin1String(m.column), QLatin1String(c.number))
                                 .arg(c.personType)),
                      QString::number(m.holds))
                << m.column;
        // After a successful save the card may already be gone; one that is still there is closed,
        // with No scripted for its question.
        if (card)
            card->close();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    }
}
