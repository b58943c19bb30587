// The customer and vendor cards as a clerk uses them: opened from the page registry by a
// signed-in user, typed into with the keyboard (address, terms, a custom field, a contact),
// saved with Ctrl+S while the last edit is still open, reopened and read back; a second person
// with the same number refused; a person with documents refused for deletion with nothing
// deleted, and deleted with its contacts once the documents are gone.

#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "setup/PersonDM.h"
#include "setup/PersonForm.h"
#include "setup/SetupCardForms.h"
#include "shell/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

using namespace testsupport;

namespace {

struct PersonTyped {
    const char* control;
    const char* text;
};

struct PersonCase {
    int personType;
    const char* page;
    const char* formName;
    const char* noEdit;
    const char* number;
    const char* name;
    std::vector<PersonTyped> address;   // page 0, after the number and the name
    PersonTyped termsField;             // page 1
    const char* termsColumn;
    const char* termsValue;             // as the database gives it back
    const char* newCaption;
    const char* duplicateMessage;
    const char* useSQL;                 // a document of the person ("%1" its ID)
    const char* inUseMessage;
};

const std::vector<PersonCase>& PersonCases()
{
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

class PersonCardTest : public ProgramCompanyTest {
protected:
    void SetUp() override
    {
        ProgramCompanyTest::SetUp();
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterSetupCardForms();
        RegisterShowPageForms(CreateRegisterShowPage());
        AddUser(41, QStringLiteral("RINA"), 2);
        ExecCommit(QStringLiteral("update USERS set CUSTOMERC=1, CUSTOMERE=1, CUSTOMERD=1, VENDORC=1, VENDORE=1, "
                                  "VENDORD=1 where USERID=41"));
        SetCurrentUserID(41);
        GetUserPrivilage()->Reload();
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (1, 'IDR', 1, 0)"));
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR) "
                                  "values (0, 'PT Uji', 1, 2026) matching (COMPANYNO)"));
        ExecCommit(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (3, 'Retail')"));
        ExecCommit(QStringLiteral("insert into PERSONCUSTOMFIELD (PERSONTYPE, PERSONCFIELD1) values (0, 'Region')"));
        ExecCommit(QStringLiteral("insert into PERSONCUSTOMFIELD (PERSONTYPE, PERSONCFIELD1) values (1, 'Region')"));
        testsupport::RecordShownErrors(Errors);
    }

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
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(key > 0 ? QString::number(key) : QString());
        registry->ShowPage(QLatin1String(page));
        TfrmPerson* found = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<TfrmPerson*>(w); f && f->objectName() == QLatin1String(formName) && f->isVisible())
                found = f;
        EXPECT_NE(found, nullptr) << formName;
        if (found) {
            found->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(found->window()));
        }
        return found;
    }

    static QWidget* Control(QWidget* form, const char* name)
    {
        auto* w = form->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    static QString Text(QWidget* form, const char* name)
    {
        auto* edit = qobject_cast<QLineEdit*>(Control(form, name));
        return edit ? edit->text() : QString();
    }

    // Shows the page of the control, as a click on its tab does, and focuses the control.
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

    QWidget Main;
    HWND MainHandle = 0;
    QStringList Errors;
};

TEST_F(PersonCardTest, APersonIsTypedSavedReadBackAndRefusedForDuplicatesAndDocuments)
{
    for (const PersonCase& c : PersonCases()) {
        SCOPED_TRACE(c.page);
        Errors.clear();
        ScriptedDialogs dialogs;
        const QString where = QStringLiteral(" from PERSONDATA where PERSONNO = '%1' and PERSONTYPE = %2")
                                  .arg(QLatin1String(c.number))
                                  .arg(c.personType);

        // A new person: the card offers the next number, the clerk types over it.
        QPointer<TfrmPerson> card = OpenCard(c.page, c.formName, -1);
        ASSERT_FALSE(card.isNull());
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(card->windowTitle(), QLatin1String(c.newCaption));
        EXPECT_EQ(Text(card, c.noEdit), QStringLiteral("1000"));
        QWidget* no = Control(card, c.noEdit);
        EXPECT_EQ(QApplication::focusWidget(), no);
        QTest::keyClick(no, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(no, QLatin1String(c.number));
        QTest::keyClick(no, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), QLatin1String(c.name));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (const PersonTyped& t : c.address) {
            QWidget* w = FocusOnPage(card, t.control);
            QTest::keyClicks(w, QLatin1String(t.text));
            QTest::keyClick(w, Qt::Key_Tab);
        }
        EXPECT_EQ(card->windowTitle(), QLatin1String(c.number));
        QWidget* terms = FocusOnPage(card, c.termsField.control);
        QTest::keyClicks(terms, QLatin1String(c.termsField.text));
        QTest::keyClick(terms, Qt::Key_Tab);

        // A contact typed into the contacts grid.
        FocusOnPage(card, "DBGrid1");
        QTest::mouseClick(static_cast<QPushButton*>(Control(card, "btnNew")), Qt::LeftButton);
        auto* grid = static_cast<TNvDBGrid*>(Control(card, "DBGrid1"));
        // The first key opens the grid's editor, which takes the rest.
        for (const QChar ch : QStringLiteral("Santoso"))
            QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : grid, QString(ch));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : grid, Qt::Key_Return);
        EXPECT_EQ(card->dmPerson()->Contacts()->FieldByName(QStringLiteral("LASTNAME"))->AsString(),
                  QStringLiteral("Santoso"));

        // The custom field shows under its caption; Ctrl+S while its edit still has the typing.
        QWidget* region = FocusOnPage(card, "editReserved1");
        EXPECT_TRUE(region->isVisible());
        EXPECT_EQ(static_cast<QLabel*>(Control(card, "lblReserved1"))->text(), QStringLiteral("Region"));
        EXPECT_FALSE(Control(card, "editReserved2")->isVisible());
        QTest::keyClicks(region, QStringLiteral("Barat"));
        QTest::keyClick(region, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));

        const QString key = Scalar(QStringLiteral("select ID") + where);
        ASSERT_FALSE(key.isEmpty()) << "not saved";
        EXPECT_EQ(Scalar(QStringLiteral("select NAME") + where), QLatin1String(c.name));
        EXPECT_EQ(Scalar(QStringLiteral("select CITY || '|' || ZIPCODE || '|' || CHRRESERVED1") + where),
                  QString::fromLatin1("%1|%2|Barat")
                      .arg(QLatin1String(c.address[1].text), QString::fromLatin1(c.address[2].text).toUpper()));
        EXPECT_EQ(Scalar(QStringLiteral("select cast(%1 as varchar(40))").arg(QLatin1String(c.termsColumn)) + where)
                      .remove(QRegularExpression(QStringLiteral("\\.0+$"))),
                  QLatin1String(c.termsValue));
        // The company's currency, and the cash-on-delivery term made for a person without terms.
        EXPECT_EQ(Scalar(QStringLiteral("select CURRENCYID") + where), QStringLiteral("1"));
        EXPECT_EQ(Scalar(QStringLiteral("select t.TERMNAME from TERMOPMT t join PERSONDATA p on p.TERMSID = t.TERMID "
                                        "where p.ID = ") + key),
                  QStringLiteral("C.O.D"));
        if (c.personType == 0)
            EXPECT_EQ(Scalar(QStringLiteral("select CUSTOMERTYPEID") + where), QStringLiteral("3"));
        EXPECT_EQ(Scalar(QStringLiteral("select LASTNAME from CONTACT where ID = ") + key), QStringLiteral("Santoso"));
        EXPECT_FALSE(Scalar(QStringLiteral("select TRANSACTIONID") + where).isEmpty());

        // Reopened on the saved row, the card shows what was typed.
        card = OpenCard(c.page, c.formName, key.toInt());
        ASSERT_FALSE(card.isNull());
        EXPECT_EQ(card->windowTitle(), QLatin1String(c.number));
        EXPECT_EQ(Text(card, c.noEdit), QLatin1String(c.number));
        EXPECT_EQ(Text(card, c.termsField.control).remove(QLatin1Char(',')).remove(QRegularExpression(QStringLiteral("\\.0+$"))),
                  QLatin1String(c.termsField.text));
        EXPECT_EQ(Text(card, "editReserved1"), QStringLiteral("Barat"));
        EXPECT_EQ(card->dmPerson()->Contacts()->RecordCount(), 1);
        card->close();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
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
        ASSERT_FALSE(Errors.isEmpty());
        EXPECT_EQ(Errors.first(), QLatin1String(c.duplicateMessage));
        ASSERT_FALSE(card.isNull());
        EXPECT_TRUE(card->isVisible());
        dialogs.Answer(mrNo);
        card->close();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = %1").arg(c.personType)),
                  QStringLiteral("1"));

        // A person with a document: the delete is refused with nothing deleted.
        ExecCommit(QString::fromLatin1(c.useSQL).arg(key));
        std::unique_ptr<TdmPerson> dm;
        if (c.personType == 0)
            dm = std::make_unique<TdmCustomer>(nullptr, Db.get(), nullptr, key.toInt(), 41);
        else
            dm = std::make_unique<TdmVendor>(nullptr, Db.get(), nullptr, key.toInt(), 41);
        dm->OpenData();
        try {
            dm->DeletePerson();
            ADD_FAILURE() << "deleted a person with documents";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QLatin1String(c.inUseMessage));
        }
        EXPECT_EQ(Scalar(QStringLiteral("select count(*)") + where), QStringLiteral("1"));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CONTACT where ID = ") + key), QStringLiteral("1"));

        // Without it the delete asks, and removes the person with its contacts.
        ExecCommit(c.personType == 0 ? QStringLiteral("delete from SO") : QStringLiteral("delete from PO"));
        QString asked;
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

TEST_F(PersonCardTest, ANewPersonTakesTheFirstFreeNumberOfItsOwnType)
{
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
    ds->FieldByName(QStringLiteral("CUSTOMERTYPEID"))->Clear();
    try {
        customer.SaveAndCommit();
        ADD_FAILURE() << "saved without a customer type";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field Customer Type must have a value"));
    }
    EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
    ds->FieldByName(QStringLiteral("BILLTOONLY"))->SetAsInteger(1);
    EXPECT_THROW(ds->FieldByName(QStringLiteral("PERSONNO"))->SetAsString(QStringLiteral("X'1")), Exception);
    customer.SaveAndCommit();
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PERSONDATA where PERSONNO = '1001' and PERSONTYPE = 0")),
              QStringLiteral("Kantor Pusat"));
}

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
        SCOPED_TRACE(p.projectType * 10 + p.lineType);
        ExecCommit(QStringLiteral("delete from PROJECTJOB"));
        ExecCommit(QStringLiteral("delete from PROJECT"));
        ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, TYPEOFPROJECT, LINKEDCUSTOMER) values "
                                  "(5, 'PRJ-5', %1, 901)").arg(p.projectType));
        ExecCommit(QStringLiteral("insert into PROJECTJOB (ID, PROJECTID, LINETYPE) values (51, 5, %1)").arg(p.lineType));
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
            EXPECT_EQ(currency->AsInteger(), 1);
        } else {
            currency->SetAsInteger(2);
            EXPECT_EQ(currency->AsInteger(), 2);
            EXPECT_EQ(dm.GetExchangeRate(), Currency(15000));
        }
        dm.DataSet()->Cancel();
    }

    // A typed opening balance needs its currency: clearing it is refused with the focus on it.
    TdmCustomer dm(nullptr, Db.get(), nullptr, -1, 41);
    dm.OpenData();
    int focused = 0;
    dm.OnFocusCurrency = [&](QObject*) { ++focused; };
    dm.SetOB(Currency(250));
    EXPECT_THROW(dm.DataSet()->FieldByName(QStringLiteral("CURRENCYID"))->Clear(), Exception);
    EXPECT_EQ(focused, 1);
    EXPECT_EQ(dm.DataSet()->FieldByName(QStringLiteral("CURRENCYID"))->AsInteger(), 1);
    dm.SetOB(Currency());
    dm.DataSet()->FieldByName(QStringLiteral("CURRENCYID"))->Clear();
    EXPECT_TRUE(dm.DataSet()->FieldByName(QStringLiteral("CURRENCYID"))->IsNull());
}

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
    dm.AskBeforeDelete = false;
    try {
        dm.DeletePerson();
        ADD_FAILURE() << "deleted a customer with a quotation";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot delete 'C-1': 'Cabang Satu'.\rIt is used in transaction(s)."));
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from EXIMPREFCUSTOMER")), QStringLiteral("3"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where ID = 901")), QStringLiteral("1"));
    ExecCommit(QStringLiteral("delete from QUOTATION"));
    dm.DeletePerson();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where ID = 901")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select list(BRANCHCODE || ':' || CUSTOMERID) from EXIMPREFCUSTOMER")),
              QStringLiteral("SBY:902"));
}

} // namespace
