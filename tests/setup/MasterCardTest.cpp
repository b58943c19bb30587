// The master-record cards as a clerk uses them: each list opened by the page its menu item runs
// for a signed-in clerk, each card opened on a new record by the list's New button through the
// page registry, typed into with the keyboard, saved with Ctrl+S while the last edit
// is still open, reopened and read back, refused for a duplicate and for deleting a record in
// use; then what the database holds. The two-user cases run once for the pattern.

#include "support/CompanyFixture.h"
#include "support/PlayedSounds.h"
#include "support/IndonesianMessages.h"
#include <QtCore/QFileInfo>
#include <QtCore/QFile>
#include <QtCore/QDir>
#include "ui/NvActivitiesForm.h"
#include <QtWidgets/QLabel>
#include "support/OpenForms.h"
#include "support/PageWindows.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "core/TextConstants.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "setup/ComissionDM.h"
#include "setup/CustomerCustomField.h"
#include "setup/CurrencyDM.h"
#include "core/MasterRecordDM.h"
#include "ui/MasterRecordForm.h"
#include "ui/MasterRecordList.h"
#include "ledger/GLBudgetForm.h"
#include "ledger/JVsForm.h"
#include "ui/NvLanguage.h"
#include "shell/ResourceStringUnit.h"
#include "setup/DepartmentDM.h"
#include "setup/DepartmentForm.h"
#include "ui/SearchForms.h"
#include "setup/OBDeptProjectForm.h"
#include "setup/ProjectBudgetForm.h"
#include "ui/NvComboCheckBox.h"
#include "ui/NvDBGrid.h"
#include "widgets/CheckListBox.h"
#include "rtl/DateTime.h"
#include "setup/SetupCardForms.h"
#include "assets/FixedAssetTypeForms.h"
#include "inventory/InventoryPages.h"
#include "projects/LabourCostForms.h"
#include "projects/ProjectForm.h"
#include "tax/TaxNumberForm.h"
#include "ui/SkinSettings.h"
#include "widgets/SkinEngine.h"
#include "setup/SqlQuickSetupUnit.h"
#include "setup/CurrencyForm.h"
#include "setup/shipment.h"
#include "setup/shipmentDM.h"
#include "setup/TaxDM.h"
#include "ui/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "vcl/Messages.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QPointer>
#include <QtCore/QThread>
#include <QtCore/QTimer>
#include <QtWidgets/QDialog>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QCheckBox>
#include <QtGui/QClipboard>

using namespace testsupport;

namespace {

// What one card is typed with and what it must hold afterwards.
struct TypedField {
    // Object name that Control() looks up with findChild, so it must match the widget's objectName
    // letter for letter, capitals included: the tax card has both "TaxGLAccount" and
    // "PTAXGLACCOUNT".
    const char* control;
    // Sent key by key when the field is typed and compared with the shown text when it is read
    // back. The two can differ for one control: the commission card is typed with "1000000" and
    // read back as "1,000,000".
    const char* text;
};
// One row of the table the card tests loop over. The first members say how to open the list and
// the card, the middle ones how to find the saved row and what it must hold, and the last ones how
// a second save and a delete have to be refused.
struct CardCase {
    // Name the card's factory is registered under; OpenForm() finds the card by it. Some tests
    // also compare it to pick out one card or to treat one differently, so a changed name has to
    // be changed there too.
    const char* formClass;
    // Without its leading T it is the object name of the list window: "TfrmTaxes" gives
    // "frmTaxes", the name ShowPage() waits for.
    const char* listClass;
    const char* listPage;               // the page the menu item opens
    const char* cardName;               // the card window's name
    const char* table;
    // Integer key of the saved row. It is read back as text, put into useSQL, and turned into an
    // int for Locate() on the list's data set.
    const char* keyColumn;
    const char* nameColumn;
    // Put between single quotes in the SQL built from it, so it must not contain a quote itself.
    // For terms nobody types it: the card makes "2/10 n/30" out of discount 2, discount days 10
    // and net days 30.
    const char* savedName;              // the name the saved row carries
    // Put straight after "select", so it has to be a single SQL expression. Concatenating a null
    // gives null in SQL, so a column left null spoils the whole text and the comparison fails; the
    // transaction number, whose value is not known beforehand, goes through iif for this reason.
    const char* stored;                 // an expression over the saved row
    const char* storedValue;            // and what it gives
    // The last entry is the one whose editor is still open when Ctrl+S comes. The order must also
    // be the Tab order of the card, because the Tab test expects to meet these controls in this
    // sequence.
    std::vector<TypedField> typed;      // typed in this order; Tab between, Ctrl+S after the last
    // Need not name each typed field: the tax rate and the exchange rate are missing here and are
    // checked through the stored expression instead.
    std::vector<TypedField> readBack;   // control texts when the card is opened on the saved row
    const char* duplicateMessage;       // typing the same record again
    // QString::arg() puts the key into each "%1", which the department's statement relies on: the
    // new sub-department needs the key both as its direct parent and as the top of its branch.
    const char* useSQL;                 // makes the saved row used ("%1" its key)
    const char* inUseMessage;
};

// Shared by the round-trip, plain-user, caller-reply and Tab tests, so a card added here has to
// pass all four. The table is built on the first call and stays for the whole run, which lets a
// test keep a pointer to one of its rows.
const std::vector<CardCase>& Cards()
{
    // Typed and stored values differ in places, and both are checked: the tax code typed as "p" is
    // stored and read back as "P", the rate 10 is stored as 10.0000, and the commission card's
    // "Amount" and "Invoice" are stored as 1 and 0. Where the text ends in "history", the saved
    // row must carry a TRANSACTIONID.
    static const std::vector<CardCase> cards = {
        {"TfrmShipment", "TfrmShipments", "TShowPage_ListShipment", "frmShipment", "SHIPMENT", "SHIPID", "NAME", "Air Freight", "NAME", "Air Freight",
         {{"editTypeName", "Air Freight"}},
         {{"editTypeName", "Air Freight"}},
         "This Shipment Name already exist",
         "insert into PO (POID, PONO, SHIPVIA) values (1, 'PO-1', %1)",
         "Unable to delete 'Air Freight'...\rPurchase Order(s) exist for this Ship"},
        {"TfrmCusType", "TfrmCusTypes", "TShowPage_ListCustomerType", "frmCusType", "CUSTTYPE", "CUSTOMERTYPEID", "TYPENAME", "Retail",
         "TYPENAME || '/' || iif(TRANSACTIONID is null, '-', 'history')", "Retail/history",
         {{"editTypeName", "Retail"}},
         {{"editTypeName", "Retail"}},
         "Retail already exist",
         "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, CUSTOMERTYPEID) values (11, 'C-11', 0, %1)",
         "Unable to delete 'Retail'...\rPersonData(s) exist for this CusType"},
        {"TfrmTerm", "TfrmTerms", "TShowPage_ListTerm", "frmTerm", "TERMOPMT", "TERMID", "TERMNAME", "2/10 n/30",
         "NETDAYS || '/' || DISCDAYS || '/' || DISCPC || '/' || COD", "30/10/2/0",
         {{"editNetDays", "30"}, {"editDiscDays", "10"}, {"editDiscPC", "2"}},
         {{"editNetDays", "30"}, {"editDiscDays", "10"}, {"editDiscPC", "2"}},
         "Term 2/10 n/30 already exist",
         "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, TERMSID) values (12, 'V-12', 1, %1)",
         "Unable to delete terms '2/10 n/30'...\rVendor(s) or Customer(s) exist for this terms"},
        {"TfrmTax", "TfrmTaxes", "TShowPage_ListTax", "frmTax", "TAX", "TAXID", "TAXNAME", "VAT",
         "TAXCODE || '/' || RATE || '/' || TAXDESCRIPTION || '/' || TAXGLACCOUNT || '/' || PTAXGLACCOUNT || '/' || "
         "iif(TRANSACTIONID is null, '-', 'history')",
         "P/10.0000/PPN/210301/110501/history",
         {{"TaxName", "VAT"}, {"Rate", "10"}, {"TaxCode", "p"}, {"TaxDescription", "PPN"},
          {"TaxGLAccount", "210301"}, {"PTAXGLACCOUNT", "110501"}},
         {{"TaxName", "VAT"}, {"TaxCode", "P"}, {"TaxDescription", "PPN"}, {"TaxGLAccount", "210301"},
          {"PTAXGLACCOUNT", "110501"}},
         "Tax code 'P' already exist",
         "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, TAX1ID) values (13, 'C-13', 0, %1)",
         "Unable to delete tax 'VAT' ...\rCustomer(s) exist for this tax"},
        {"TfrmCurrency", "TfrmCurrencies", "TShowPage_ListCurrency", "frmCurrency", "CURRENCY", "CURRENCYID", "CURRENCYNAME", "USD",
         "EXCHANGERATE || '/' || COUNTRYNAME || '/' || CURRENCYSYMBOL || '/' || EXCHANGERATETYPE || '/' || "
         "iif(TRANSACTIONID is null, '-', 'history')",
         "15000.0000/United States/$/0/history",
         {{"editCurrencyName", "USD"}, {"editExchangeRate", "15000"}, {"editCountryName", "United States"},
          {"editCurrencySymbol", "$"}},
         {{"editCurrencyName", "USD"}, {"editCountryName", "United States"}, {"editCurrencySymbol", "$"}},
         "USD already exist",
         "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, CURRENCYID) values (14, 'V-14', 1, %1)",
         "Unable to delete 'USD'...\rVendor(s) or Customer(s) exist for this currency"},
        {"TfrmDept", "TfrmDepartments", "TShowPage_ListDepartment", "frmDept", "DEPARTMENT", "DEPTID", "DEPTNAME", "Sales",
         "DEPTNO || '/' || CONTACT_NAME || '/' || INDENTLEVEL || '/' || iif(PARENTDEPTID = DEPTID, 'top', 'sub')",
         "D-100/Ani/0/top",
         {{"editDeptNo", "D-100"}, {"editDeptName", "Sales"}, {"editContactName", "Ani"}},
         {{"editDeptNo", "D-100"}, {"editDeptName", "Sales"}, {"editContactName", "Ani"}},
         "Dept. No D-100 already exist",
         "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUBDEPTID, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID) "
         "values (900, 'D-100.A', 'Sales North', %1, 1, 1, %1)",
         "Cannot delete D-100 D-100 is parent Department !"},
        {"TfrmComission", "TfrmCommisionRange", "TShowPage_ListComissionRange", "frmComission", "COMISSIONRANGE",
         "COMISSIONID", "CODE", "K1",
         "CALCULATEFROM || '/' || CALCULATEFROMOF || '/' || SELECTRANGE || '/' || FROMAMOUNT || '/' || TOAMOUNT || '/' || "
         "COMTYPE || '/' || COMMISSION || '/' || CALCULATEPER || '/' || iif(TRANSACTIONID is null, '-', 'history')",
         "1/0/0/0.0000/1000000.0000/1/5.0000/1/history",
         {{"editCode", "K1"}, {"cboCalcFrom", "Amount"}, {"cboCalcFromOf", "Invoice"}, {"cboSelect", "in range"},
          {"editFromAmount", "0"}, {"editToAmount", "1000000"}, {"cboComType", "Percentage"}, {"editCommission", "5"},
          {"cboGetPer", "Period"}},
         {{"editCode", "K1"}, {"editToAmount", "1,000,000"}, {"editCommission", "5"}, {"cboCalcFrom", "Amount"},
          {"cboComType", "Percentage"}, {"cboGetPer", "Period"}},
         "Code 'K1' already exist",
         "insert into ITEMCOMISSION (ITEMNO, COMISSIONID) values ('A-1', %1)",
         "Unable to delete 'K1'...\rItem exists for this commission code"},
    };
    return cards;
}

// Brings the program's globals (database module, signed-in user with rights, main window handle,
// page registry) into the state the forms expect, and takes them down again after each test.
// Errors gathers the messages shown to the clerk, while Scalar() reads the database from outside;
// most checks compare one of these two before and after an action.
class MasterCardTest : public CompanyTest {
protected:
    void SetUp() override
    {
        // Comes first because it opens the company database: Db and Company, used from here on,
        // belong to the base class.
        CompanyTest::SetUp();
        Dm = std::make_unique<TdmDatabase>();
        // The data module works on the connection the fixture already has and does not own it.
        // TearDown() therefore has to detach it again before the module is destroyed.
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        // A supervisor signed in with the rights of the department, budget and commission pages
        // (currencies, taxes, terms, shipments and customer types are a supervisor's lists).
        AddUser(1, QStringLiteral("BUDI"), 1);
        // The rights are columns of USERS and take effect with the Reload() below. A test that
        // changes one later has to call Reload() again, as the tax account test does after setting
        // COAC.
        ExecCommit(QStringLiteral("update USERS set DEPTC = 1, DEPTE = 1, DEPTD = 1, PROJE = 1, BUDGETE = 1, COMMISSION = 1 where USERID = 1"));
        // The user is chosen before the rights are loaded. The plain-user test keeps the same
        // order when it changes to user 2.
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
        // Main can receive window messages under this handle but does nothing with them; the
        // handle is then made known as that of the main window.
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterShowPageForms(CreateRegisterShowPage());
        ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) "
                                  "values (1, 'IDR', 1, 0)"));
        // The default currency above has key 1. Moving the generator to 10 keeps the keys drawn
        // later clear of it, so a currency saved by a test cannot collide with it.
        ExecCommit(QStringLiteral("set generator CURRENCY_GEN to 10"));
        // Works whether or not the company row exists already: matching on COMPANYNO updates row 0
        // or inserts it. Afterwards currency 1 is the default, which the currency delete test
        // relies on.
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR) "
                                  "values (0, 'PT Uji', 1, 2026) matching (COMPANYNO)"));
        // The accounts typed into the tax card. Each leaf has a LFT and RGT pair of its own, here
        // 1-2 and 3-4; accounts added by later tests take free numbers above these, so the ranges
        // never overlap.
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, SUSPENDED) "
                                  "values ('210301', 'VAT Out', 13, 1, 2, 0)"));
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, SUSPENDED) "
                                  "values ('110501', 'VAT In', 8, 3, 4, 0)"));
        RegisterSetupCardForms();
        // From here on a shown error is appended to Errors. The recording refers to a member of
        // this object, so TearDown() removes the handler before anything else.
        testsupport::RecordShownErrors(Errors);
    }

    // Goes back in an order set by who uses whom: the forms go first, while the registry, the
    // rights and the database module still exist, and the base class, which owns the connection,
    // runs last.
    void TearDown() override
    {
        SetApplicationExceptionHandler({});
        // Open forms hold data sets on the shared connection, so they have to be gone before it is
        // detached below.
        testsupport::DeleteOpenForms();
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        // Hands the connection back to Db. The module is destroyed two lines further on and must
        // not take the fixture's database with it.
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        SetDatabaseDM(nullptr);
        Dm.reset();
        CompanyTest::TearDown();
    }

    // Opens a form through its registered factory, as the page does, and shows it.
    TAnchestorForm* OpenForm(const QString& formClass, int recordID)
    {
        const TPageFormFactory factory = FindPageForm(formClass);
        EXPECT_TRUE(bool(factory)) << formClass.toStdString();
        TShowPage page;
        // Decides what the form shows: the tests pass -1 for a new record, a key for an existing
        // row and 0 for a list.
        page.SetRecordID(recordID);
        TAnchestorForm* form = factory(page, 0);
        form->show();
        form->activateWindow();
        // Typing starts right after this helper returns, so it waits until the window is really on
        // screen; key events sent earlier may not reach the intended control.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        return form;
    }

    // Runs a page as a menu item or a list's button does and returns the window it showed.
    TAnchestorForm* ShowPage(const QString& page, const QString& idText, const QString& windowName)
    {
        // Windows of this name that are already open are noted down, so that NewWindow() can tell
        // the one this page opens from an older one that is still visible.
        QList<QWidget*> before;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == windowName && w->isVisible())
                before << w;
        TRegisterShowPage* registry = GetRegisterShowPage();
        // The registry keeps its parameters between calls, so whatever the previous page was given
        // is dropped before this one is run.
        registry->ClearParams();
        registry->SetIDText(idText);
        // RunGuarded() turns an exception into an entry in Errors and a false result. A page that
        // fails is therefore reported here with its message and does not end the test with an
        // exception.
        const bool shown = RunGuarded([&] { registry->ShowPage(page); });
        EXPECT_TRUE(shown) << page.toStdString() << ": " << Errors.join(QLatin1Char('|')).toStdString();
        return NewWindow(windowName, before);
    }

    // The window of that name that became visible since the list was taken.
    static TAnchestorForm* NewWindow(const QString& windowName, const QList<QWidget*>& before)
    {
        TAnchestorForm* found = nullptr;
        // The window may appear a little after the call that opens it, so the widgets are searched
        // again and again until one fits. A widget of the right name that is no TAnchestorForm
        // leaves found null and the waiting goes on.
        EXPECT_TRUE(WaitFor([&] {
            for (QWidget* w : QApplication::allWidgets())
                if (w->objectName() == windowName && w->isVisible() && !before.contains(w))
                    found = qobject_cast<TAnchestorForm*>(w);
            return found != nullptr;
        })) << windowName.toStdString();
        // After a timeout found is still null and null is returned. The failure is recorded by
        // then, and callers check the pointer before they use the form.
        if (found) {
            found->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(found));
        }
        return found;
    }

    // Runs a list's button that opens a card and returns the card.
    static TAnchestorForm* CardFromList(const CardCase& c, const std::function<void()>& click)
    {
        // Same bookkeeping as in ShowPage(), but for an arbitrary click: a list's New or Edit
        // button, or a page call that a test has prepared with parameters of its own.
        QList<QWidget*> before;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(c.cardName) && w->isVisible())
                before << w;
        // The result is not needed: an error raised by the click lands in Errors, and a card that
        // does not appear fails in NewWindow().
        RunGuarded(click);
        return NewWindow(QLatin1String(c.cardName), before);
    }

    // Searches the whole tree below the form, so it makes no difference on which page or panel a
    // control stands. A missing control is reported by name here, which saves each caller a check
    // of its own.
    static QWidget* Control(QWidget* form, const char* name)
    {
        auto* w = form->findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Reads what the clerk sees and not what the record holds: the current text of a combo box or
    // the text of a line edit. Any other kind of control gives an empty string, so comparing it
    // with a non-empty text fails.
    static QString Text(QWidget* form, const char* name)
    {
        QWidget* control = Control(form, name);
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return combo->currentText();
        auto* edit = qobject_cast<QLineEdit*>(control);
        return edit ? edit->text() : QString();
    }

    // Types every field as a clerk does: into the focused edit, Tab to the next one; the last
    // one is saved with Ctrl+S while its edit still has the typing.
    static void TypeAndSave(QWidget* form, const std::vector<TypedField>& typed)
    {
        for (size_t i = 0; i < typed.size(); ++i) {
            QWidget* w = Control(form, typed[i].control);
            // Focus comes with the Tab reason, as when a clerk tabs into the box. A QLineEdit
            // selects its content when focus arrives this way, so the typed keys replace a value
            // that was there before.
            w->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(w, QLatin1String(typed[i].text));
            // The last field gets neither Tab nor Enter. Ctrl+S goes to the widget that still
            // holds the typing, so the save itself has to take the text out of the open editor; a
            // save that reads the record alone would miss it.
            if (i + 1 < typed.size())
                QTest::keyClick(w, Qt::Key_Tab);
            else
                QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        }
        // Handles whatever the save left in the event queue, so the caller looks at the card after
        // those events and not in the middle of them.
        QApplication::processEvents();
    }

    // Opens a connection and a transaction of its own for each call, so it sees committed rows and
    // nothing that a card or module still holds open. This is what gives the checks for "nothing
    // was written" their meaning.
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
        // First column of the first row. No row at all gives an empty string, which the tests take
        // as "not saved".
        const QString value = q.Eof() ? QString() : q.Fields(0).AsString();
        q.Close();
        t.Commit();
        return value;
    }

    std::unique_ptr<TdmDatabase> Dm;
    // Left hidden by all tests but the one that measures whether a dialog is centred on it; it
    // still has to exist as the window behind MainHandle.
    QWidget Main;
    HWND MainHandle = 0;
    // Messages in the order they were shown, since the last clear(). Checks of the size or of the
    // first entry make sense only if the test has cleared the list before the step it looks at.
    QStringList Errors;
};

// Takes one record of each card through its whole life. The rows of one pass stay in the database
// for the next, so the rows that put a record in use must not share keys: the persons are 11 to 14
// and the sub-department is 900.
TEST_F(MasterCardTest, EachCardIsTypedSavedReadBackAndRefusedForDuplicatesAndUse)
{
    for (const CardCase& c : Cards()) {
        SCOPED_TRACE(c.formClass);
        // The recorder covers the whole test, so it is emptied for each card; otherwise a refusal
        // expected for the previous card would fail the checks of this one.
        Errors.clear();
        // Created anew in each pass, so the questions asked and the answers left over are counted
        // per card.
        ScriptedDialogs dialogs;
        // Begins with a space so that different select lists can be put in front of it: the key, a
        // count, or the stored expression.
        const QString nameWhere =
            QStringLiteral(" from %1 where %2 = '%3'").arg(QLatin1String(c.table), QLatin1String(c.nameColumn), QLatin1String(c.savedName));

        // The menu item's page opens the list; its New button opens the card on a new record.
        QPointer<TAnchestorForm> list = ShowPage(QLatin1String(c.listPage), QString(), QString::fromLatin1(c.listClass).mid(1));
        auto* l = qobject_cast<TfrmMasterRecordList*>(list.data());
        ASSERT_NE(l, nullptr);
        // Firebird answers a new event registration once with the counts as they stand. A save
        // made before that answer could not be told apart from it, so the test waits until the
        // list is really listening.
        ASSERT_TRUE(WaitFor([&] { return !l->Module()->Events()->AwaitingFirstAnswer(); }));

        // A new record typed and saved with the editor still open: the card closes.
        QPointer<TAnchestorForm> card = CardFromList(c, [&] { l->btnNewClick(); });
        ASSERT_FALSE(card.isNull());
        TypeAndSave(card, c.typed);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        // A card may be deleted or just hidden when it closes. The QPointer turns null in the
        // first case, so both count as closed.
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        const QString key = Scalar(QStringLiteral("select %1").arg(QLatin1String(c.keyColumn)) + nameWhere);
        ASSERT_FALSE(key.isEmpty()) << "not saved";
        // Exactly one row: a save that was carried out twice, once by the key and once by the
        // closing card for example, would show here.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*)") + nameWhere), QStringLiteral("1"));
        EXPECT_EQ(Scalar(QStringLiteral("select ") + QLatin1String(c.stored) + nameWhere), QLatin1String(c.storedValue));

        // The list the card was opened from shows the saved row by itself, through the table's
        // event, without the "needs to be refreshed" caption (the clerk's own save is no other
        // user's change); its Edit button reopens the row, which shows what was typed; Esc closes
        // it without a question.
        const QString listCaption = l->Caption();
        ASSERT_TRUE(WaitFor([&] { return l->Module()->DataSet()->Locate(QLatin1String(c.keyColumn), Variant(key.toInt())); }))
            << "the list shows the saved row only after Refresh";
        // A late event of the same save would mark the list stale after the checks below had
        // already passed, so it is given time to arrive first.
        QTest::qWait(200);
        // The list runs this timer while it is marked as out of date. Timer and caption are
        // checked together, since both belong to that mark.
        EXPECT_FALSE(l->Timer1->isActive()) << "the list went stale on the clerk's own save";
        EXPECT_EQ(l->Caption(), listCaption);
        card = CardFromList(c, [&] { l->btnEditClick(); });
        ASSERT_FALSE(card.isNull());
        for (const TypedField& f : c.readBack)
            EXPECT_EQ(Text(card, f.control), QLatin1String(f.text)) << f.control;
        // Goes to the control that has the focus, as a real key would, so it has to find its way
        // from there to the card. The card receives it directly if nothing has the focus.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : card.data(), Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        // Covers the pass up to here: neither the save, nor the reopening, nor Esc on an unchanged
        // card may have asked anything.
        EXPECT_TRUE(dialogs.Questions().empty());

        // The same record again: refused with the card's message; the card stays open with the
        // typing, and closing it asks about the unsaved data (No).
        card = CardFromList(c, [&] { l->btnNewClick(); });
        ASSERT_FALSE(card.isNull());
        TypeAndSave(card, c.typed);
        ASSERT_FALSE(Errors.isEmpty());
        // The last message is compared, because the refusal by the duplicate check has to be what
        // the clerk is left with, even if something else was shown before it.
        EXPECT_EQ(Errors.last(), QLatin1String(c.duplicateMessage));
        ASSERT_FALSE(card.isNull());
        EXPECT_TRUE(card->isVisible());
        // The last field is the one that was still in its editor when the save was refused, so its
        // text is the one most easily lost.
        EXPECT_EQ(Text(card, c.typed.back().control), QLatin1String(c.typed.back().text));
        // Answers are queued before the action that asks. The question is put and answered inside
        // close(), so there is no moment afterwards to give one.
        dialogs.Answer(mrNo);
        card->close();
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].message, QStringLiteral("Data has not been saved yet, do you wish to save your data?"));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*)") + nameWhere), QStringLiteral("1"));

        // In use: the list refuses the delete with the card's message and keeps the row.
        ExecCommit(QString::fromLatin1(c.useSQL).arg(key));
        // Reads the rows again before the delete. Since this may move the cursor, the record is
        // located once more below: the delete works on the row the list stands on.
        l->popRefreshClick();
        ASSERT_TRUE(l->Module()->DataSet()->Locate(QLatin1String(c.keyColumn), Variant(key.toInt())));
        // Confirms the delete, so the refusal that follows comes from the check for use and not
        // from a question that was answered with no.
        dialogs.Answer(mrOk);
        Errors.clear();
        RunGuarded([&] { l->btnDeleteClick(); });
        ASSERT_EQ(Errors.size(), 1);
        EXPECT_EQ(Errors[0], QLatin1String(c.inUseMessage));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*)") + nameWhere), QStringLiteral("1"));
        EXPECT_TRUE(l->Module()->DataSet()->Locate(QLatin1String(c.keyColumn), Variant(key.toInt())));
        // The prepared answer must have been used up. A list that refused without asking would
        // leave it in the queue.
        EXPECT_EQ(dialogs.Remaining(), 0);
        list->close();
        EXPECT_TRUE(WaitFor([&] { return list.isNull() || !list->isVisible(); }));
    }
}

// Drives the currency module without a window and follows its accounts by number. Rows in DEFACCNT
// are found by the currency's key at the start of their name, accounts in GLACCNT by the
// currency's name at the end of theirs.
TEST_F(MasterCardTest, NewCurrencyGetsItsSevenDefaultAccountsAndLosesTheUnusedOnesWithItsDelete)
{
    ScriptedDialogs dialogs;
    TdmCurrency dm(nullptr, Db.get(), nullptr, 0, 0, -1, 1, 1);
    dm.OpenData();
    dm.DataSet()->Insert();
    dm.DataSet()->FieldByName(QStringLiteral("CURRENCYNAME"))->SetAsString(QStringLiteral("SGD"));
    dm.DataSet()->FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsString(QStringLiteral("11000"));
    dm.SaveCurrency();
    const QString key = Scalar(QStringLiteral("select CURRENCYID from CURRENCY where CURRENCYNAME = 'SGD'"));
    // The space after the key belongs to the pattern: without it key 1 would also count the rows
    // of keys 10, 11 and so on.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEFACCNT where NAME starting with '%1 '").arg(key)),
              QStringLiteral("7"));
    // The inner query sorts the numbers before list() joins them, so the expected text does not
    // depend on the order in which the accounts were made.
    EXPECT_EQ(Scalar(QStringLiteral("select list(GLACCOUNT, ',') from (select GLACCOUNT from GLACCNT where "
                                    "ACCOUNTNAME like '%SGD' order by GLACCOUNT)")),
              QStringLiteral("110301,110401,210101,210201,410103,910001,910002"));
    // While its payable account has a journal line the delete is refused half-way, after the
    // receivable account has gone in the delete's own work: all of it comes back.
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT) values (1, 0, '210101', 10)"));
    // Puts the module on the new currency's row. DeleteCurrency() is not told a key, so the
    // current row decides what is deleted.
    ASSERT_TRUE(dm.DataSet()->Locate(QStringLiteral("CURRENCYID"), Variant(key.toInt())));
    try {
        dm.DeleteCurrency(false);
        // Reached if nothing was thrown; the test is then marked as failed but goes on, and the
        // counts below show how far the delete went.
        ADD_FAILURE() << "deleted a currency whose account has journal lines";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to delete 'SGD'...\rGL Account(s) exist for this currency"));
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CURRENCY where CURRENCYNAME = 'SGD'")), QStringLiteral("1"));
    // Together with the counts before and after it, this compares the three tables the delete
    // works on. One currency and seven rows in each of the others is the state before the attempt,
    // so a partly undone delete fails at least one of them.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEFACCNT where NAME starting with '%1 '").arg(key)),
              QStringLiteral("7"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where ACCOUNTNAME like '%SGD'")), QStringLiteral("7"));
    // Frees the payable account again, so the next attempt differs from the refused one in nothing
    // but this journal line.
    ExecCommit(QStringLiteral("delete from GLHIST"));

    // Deleting it removes the four accounts bound to it and keeps the three others.
    ASSERT_TRUE(dm.DataSet()->Locate(QStringLiteral("CURRENCYID"), Variant(key.toInt())));
    dm.DeleteCurrency(false);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CURRENCY where CURRENCYNAME = 'SGD'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEFACCNT where NAME starting with '%1 '").arg(key)),
              QStringLiteral("0"));
    // Of the seven accounts, 110301, 110401, 210101 and 210201 have gone, which leaves 7 - 4 = 3.
    // These are looked up in the chart itself, because their DEFACCNT rows are gone as well.
    EXPECT_EQ(Scalar(QStringLiteral("select list(GLACCOUNT, ',') from (select GLACCOUNT from GLACCNT where "
                                    "ACCOUNTNAME like '%SGD' order by GLACCOUNT)")),
              QStringLiteral("410103,910001,910002"));
    // The default currency is refused in the list.
    ASSERT_TRUE(dm.DataSet()->Locate(QStringLiteral("CURRENCYID"), Variant(1)));
    // Currency 1 is the company's default from SetUp(). It has no accounts of its own here, so the
    // company is what must stop the delete.
    try {
        dm.DeleteCurrency(false);
        ADD_FAILURE() << "deleted the default currency";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to delete 'IDR'...\rCompany(s) exist for this currency"));
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CURRENCY where CURRENCYID = 1")), QStringLiteral("1"));
}

// A currency name holding "%1" goes to the duplicate check as a bound value: the
// check still finds the duplicate and nothing breaks the statement.
TEST_F(MasterCardTest, ACurrencyNameWithPlaceholdersOrQuotesIsCheckedForDuplicatesAsItStands)
{
    ScriptedDialogs dialogs;
    TdmCurrency dm(nullptr, Db.get(), nullptr, 0, 0, -1, 1, 1);
    dm.OpenData();
    // One complete entry through the module. If the save is refused, the data set stays in its
    // insert state, which is why the loop below cancels before it takes the next name.
    const auto add = [&](const QString& name) {
        dm.DataSet()->Insert();
        dm.DataSet()->FieldByName(QStringLiteral("CURRENCYNAME"))->SetAsString(name);
        dm.DataSet()->FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsString(QStringLiteral("2"));
        dm.SaveCurrency();
    };
    // These names would come out changed if the statement were put together with arg() after the
    // name had gone in, since their "%1" and "%2" would then be taken for places to fill. The
    // third name has them in reverse order.
    for (const QString& name : {QStringLiteral("A%1"), QStringLiteral("B%1%2"), QStringLiteral("%2 Rp %1")}) {
        try {
            add(name);
        } catch (const Exception& e) {
            FAIL() << name.toStdString() << ": " << e.Message().toStdString();
        }
        // The second save of the same name must be refused as a duplicate, and the message must
        // show the name with its percent signs unchanged.
        try {
            add(name);
            ADD_FAILURE() << "saved twice: " << name.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), name + QStringLiteral(" already exist")) << e.Message().toStdString();
        }
        dm.DataSet()->Cancel();
        // The name is the argument of arg() and the result is not passed through arg() again, so a
        // "%1" inside it stays as it is. A quote would be doubled to keep the SQL literal whole.
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CURRENCY where CURRENCYNAME = '%1'").arg(QString(name).replace(QLatin1Char('\''), QStringLiteral("''")))),
                  QStringLiteral("1")) << name.toStdString();
    }
}

// The currency, tax, term, shipment and customer-type modules check the signed-in user's
// right themselves before a save or a delete, whatever window opened them: a plain user
// saves nothing there.
TEST_F(MasterCardTest, TheAdministrativeCardsRefuseAPlainUsersSaveAndDelete)
{
    ScriptedDialogs dialogs;
    AddUser(2, QStringLiteral("ANI"), 2);
    // This user may save departments and commission ranges, so those two cards are left out of the
    // loop below. On the others the refusal has to come from the check for a supervisor.
    ExecCommit(QStringLiteral("update USERS set DEPTC = 1, DEPTE = 1, DEPTD = 1, COMMISSION = 1 where USERID = 2"));
    SetCurrentUserID(2);
    // Loads the rights of the user just chosen; those loaded in SetUp() were the supervisor's.
    GetUserPrivilage()->Reload();
    TdmCurrency dm(nullptr, Db.get(), nullptr, 0, 0, -1, 1, 2);
    dm.OpenData();
    dm.DataSet()->Insert();
    dm.DataSet()->FieldByName(QStringLiteral("CURRENCYNAME"))->SetAsString(QStringLiteral("USD"));
    dm.DataSet()->FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsString(QStringLiteral("15000"));
    try {
        dm.SaveCurrency();
        ADD_FAILURE() << "a plain user saved a currency";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("You do not have the right to access this menu\rAsk your supervisor"));
    }
    // Drops the refused new row, so the data set is out of its insert state when Locate() moves to
    // currency 1.
    dm.DataSet()->Cancel();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CURRENCY where CURRENCYNAME = 'USD'")), QStringLiteral("0"));
    ASSERT_TRUE(dm.DataSet()->Locate(QStringLiteral("CURRENCYID"), Variant(1)));
    EXPECT_THROW(dm.DeleteCurrency(false), Exception);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CURRENCY where CURRENCYID = 1")), QStringLiteral("1"));
    // A card opened by any path refuses the save the same way, shows why and keeps the typing.
    for (const CardCase& c : Cards()) {
        const QString form = QString::fromLatin1(c.formClass);
        if (form == QLatin1String("TfrmDept") || form == QLatin1String("TfrmComission"))
            continue;
        SCOPED_TRACE(c.formClass);
        Errors.clear();
        // Counts the whole table and compares it before and after, so rows that are there already,
        // such as the default currency, do not disturb the check.
        const QString count = QStringLiteral("select count(*) from %1").arg(QLatin1String(c.table));
        const QString before = Scalar(count);
        QPointer<TAnchestorForm> card = OpenForm(form, -1);
        ASSERT_TRUE(card);
        TypeAndSave(card, c.typed);
        // Looks for the refusal among the messages and does not insist on being the only one; what
        // must not happen is that the save goes through or fails without saying why.
        EXPECT_TRUE(Errors.contains(QStringLiteral("You do not have the right to access this menu\rAsk your supervisor")))
            << Errors.join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(Scalar(count), before);
        ASSERT_FALSE(card.isNull());
        EXPECT_EQ(Text(card, c.typed.front().control), QString::fromLatin1(c.typed.front().text));
        // The card still has unsaved typing, and close() would ask about it. Deleting it ends the
        // pass without a question.
        delete card.data();
    }
}

// Follows the record while its fields are set one after another. Each assignment takes effect at
// once on the other fields and on the lookup lists, without a post between them, so the order of
// the steps is part of what is tested.
TEST_F(MasterCardTest, CommissionChoicesNarrowEachOtherAndUsedRangesStay)
{
    TdmComission dm(nullptr, Db.get(), 0, 0, -1, nullptr, false, 1);
    dm.OpenData();
    TDataSet* ds = dm.DataSet();
    // With these arguments the module starts a new record as soon as it is opened. The module
    // further down gets true in the seventh place and stands on the saved rows instead.
    ASSERT_EQ(ds->State(), TDataSetState::dsInsert);
    ds->FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("K1"));
    ds->FieldByName(QStringLiteral("CALCULATEFROM"))->SetAsInteger(0);
    // Quantity: only per item, and steps are offered.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("CALCULATEFROMOF"))->AsInteger(), 1);
    // The lookup lists shrink with the choice: one entry is left for what the commission is
    // counted on, and two for the selection.
    EXPECT_EQ(dm.lsCalcFromOf()->RecordCount(), 1);
    EXPECT_EQ(dm.lsSelect()->RecordCount(), 2);
    // Sets a percentage first, so that choosing a step afterwards has something to change: the
    // type must go back from 1 to 0 by itself.
    ds->FieldByName(QStringLiteral("COMTYPE"))->SetAsInteger(1);
    ds->FieldByName(QStringLiteral("SELECTRANGE"))->SetAsInteger(1);
    // A step is a fixed commission.
    EXPECT_EQ(ds->FieldByName(QStringLiteral("COMTYPE"))->AsInteger(), 0);
    EXPECT_EQ(dm.lsComType()->RecordCount(), 1);
    // Amount: invoices come back, steps go and the selection is a range again.
    ds->FieldByName(QStringLiteral("CALCULATEFROM"))->SetAsInteger(1);
    // The record comes to this point with SELECTRANGE 1, a step, which an amount does not offer.
    // The list grows and shrinks accordingly, and the field itself is put back to 0, so no value
    // outside its list is left in the record.
    EXPECT_EQ(dm.lsCalcFromOf()->RecordCount(), 2);
    EXPECT_EQ(dm.lsSelect()->RecordCount(), 1);
    EXPECT_EQ(ds->FieldByName(QStringLiteral("SELECTRANGE"))->AsInteger(), 0);
    EXPECT_EQ(dm.lsComType()->RecordCount(), 2);
    ds->FieldByName(QStringLiteral("COMMISSION"))->SetAsString(QStringLiteral("5"));
    ds->FieldByName(QStringLiteral("CALCULATEPER"))->SetAsInteger(0);
    dm.SaveAndCommit();
    const QString key = Scalar(QStringLiteral("select COMISSIONID from COMISSIONRANGE where CODE = 'K1'"));
    ASSERT_FALSE(key.isEmpty());

    // A second range with the same code is refused by its code.
    TdmComission second(nullptr, Db.get(), 0, 0, -1, nullptr, false, 1);
    // A module of its own, as a second card would have. The first one has committed, so the
    // duplicate is found in the database and not among rows in memory.
    second.OpenData();
    second.DataSet()->FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("K1"));
    try {
        second.SaveAndCommit();
        ADD_FAILURE() << "duplicate code saved";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Code 'K1' already exist"));
    }
    // Still inserting: the refusal costs the clerk nothing, and the record could be saved under
    // another code.
    EXPECT_EQ(second.DataSet()->State(), TDataSetState::dsInsert);

    // Used by an item: no switch to invoices, no delete.
    ExecCommit(QStringLiteral("insert into ITEMCOMISSION (ITEMNO, COMISSIONID) values ('A-1', %1)").arg(key));
    TdmComission list(nullptr, Db.get(), 0, 0, -1, nullptr, true, 1);
    list.OpenData();
    ASSERT_TRUE(list.DataSet()->Locate(QStringLiteral("COMISSIONID"), Variant(key.toInt())));
    list.DataSet()->Edit();
    // Set to 1 first, so the next line is a real change to 0. That change is refused at the
    // assignment already, before any save is tried.
    list.DataSet()->FieldByName(QStringLiteral("CALCULATEFROMOF"))->SetAsInteger(1);
    EXPECT_THROW(list.DataSet()->FieldByName(QStringLiteral("CALCULATEFROMOF"))->SetAsInteger(0), Exception);
    list.DataSet()->Cancel();
    try {
        list.DeleteComission();
        ADD_FAILURE() << "deleted a used range";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Unable to delete 'K1'...\rItem exists for this commission code"));
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from COMISSIONRANGE where CODE = 'K1'")), QStringLiteral("1"));
}

// Uses two connections. The list on the first learns of the save on the second through the
// database's event, and unlike after the clerk's own save it does not reload by itself.
TEST_F(MasterCardTest, ACardSavedByOneUserShowsInTheOtherUsersOpenList)
{
    QPointer<TAnchestorForm> list = OpenForm(QStringLiteral("TfrmShipments"), 0);
    auto* l = qobject_cast<TfrmMasterRecordList*>(list.data());
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !l->Module()->Events()->AwaitingFirstAnswer(); }));
    // Starts from an empty list, so the one name looked for below can have come from the other
    // user alone.
    EXPECT_TRUE(l->Module()->DataSet()->IsEmpty());

    // The other user types a new ship-via method into a card on its own connection.
    auto other = OpenCompany(Company.Path());
    QPointer<TfrmShipment> card = CreateForm<TfrmShipment>(nullptr, other.get(), 0, 0, -1, 2);
    card->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(card));
    TypeAndSave(card, {{"editTypeName", "Sea Freight"}});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();

    // The list is marked stale; it shows the new method only after Refresh.
    EXPECT_TRUE(WaitFor([&] { return l->Timer1->isActive(); }));
    // The mark alone must not bring the row in: rows that change under a clerk who is reading or
    // choosing would be worse than rows that are a little old.
    EXPECT_FALSE(l->Module()->DataSet()->Locate(QStringLiteral("NAME"), Variant(QStringLiteral("Sea Freight"))));
    l->btnRefresh->click();
    EXPECT_TRUE(l->Module()->DataSet()->Locate(QStringLiteral("NAME"), Variant(QStringLiteral("Sea Freight"))));
    // This card works on the connection in other, which ends with this function. TearDown()
    // deletes open forms too, but by then the connection would be gone.
    delete card;
}

// Two ways of locking are looked at: the shipment card meets the other user's lock when it saves,
// while the currency card takes its own lock with the first key and so turns the second user away
// early.
TEST_F(MasterCardTest, ARecordEditedByTwoUsersGivesTheLockMessageAndKeepsTheLosersTyping)
{
    ExecCommit(QStringLiteral("insert into SHIPMENT (SHIPID, NAME) values (5, 'Courier')"));
    // Another user holds the row (an edit posted in its open transaction).
    auto holder = std::make_unique<SecondUser>(Company.Path(),
                                               QStringLiteral("update SHIPMENT set NAME = 'Held' where SHIPID = 5"));
    QPointer<TAnchestorForm> card = OpenForm(QStringLiteral("TfrmShipment"), 5);
    // The text starts with a space because it is added to what is there: "Courier" becomes
    // "Courier Express".
    TypeAndSave(card, {{"editTypeName", " Express"}});
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(Text(card, "editTypeName"), QStringLiteral("Courier Express"));
    auto* s = qobject_cast<TfrmShipment*>(card.data());
    // The record is still being edited, so the next Ctrl+S can save the same typing without a key
    // being pressed first.
    EXPECT_EQ(s->Module()->DataSet()->State(), TDataSetState::dsEdit);
    // Reads the last committed name. Neither "Held", which the other user has not committed, nor
    // the refused typing may show here.
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from SHIPMENT where SHIPID = 5")), QStringLiteral("Courier"));

    // Once the other user is done the same typing saves.
    holder->Commit();
    Errors.clear();
    // Nothing is typed again; the save has to find the earlier text in the control and in the
    // record that is still open.
    QTest::keyClick(Control(card, "editTypeName"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from SHIPMENT where SHIPID = 5")), QStringLiteral("Courier Express"));

    // The currency card holds its row from the first key typed: a second user's card on the
    // same currency is refused at once and the first one's typing saves.
    QPointer<TAnchestorForm> first = OpenForm(QStringLiteral("TfrmCurrency"), 1);
    // The first of these keys puts the record into edit and takes the lock on the row. Nothing is
    // saved yet, so the second card below still opens normally and fails when it wants to change
    // something.
    QTest::keyClicks(Control(first, "editCountryName"), QStringLiteral("Indonesia"));
    auto other = OpenCompany(Company.Path());
    Errors.clear();
    QPointer<TfrmCurrency> second = CreateForm<TfrmCurrency>(nullptr, other.get(), 0, 0, 1, 2, nullptr);
    second->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    QTest::keyClicks(Control(second, "editCountryName"), QStringLiteral("X"));
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_EQ(Errors[0], QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
    // Removed before the first card saves, so a message from it cannot get into the list that is
    // checked next. It also has to go before its connection does.
    delete second;
    Errors.clear();
    QTest::keyClick(Control(first, "editCountryName"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select COUNTRYNAME from CURRENCY where CURRENCYID = 1")), QStringLiteral("Indonesia"));
}

// The separator is a setting of the whole program, and the card changes it while it is the active
// window. The test switches between two cards and reads the setting after each change of window.
TEST_F(MasterCardTest, TheTermsCardTakesThePointAsDecimalSeparatorWhileItIsActive)
{
    ScriptedDialogs dialogs;
    // Kept so that it can be put back at the end; other tests in the same process use the same
    // setting.
    const QChar programSeparator = FormatSettings().DecimalSeparator;
    // With a comma as the program's own separator the change becomes visible. If it were a point
    // already, the checks would pass without the card doing anything.
    FormatSettings().DecimalSeparator = QLatin1Char(',');
    QPointer<TAnchestorForm> card = OpenForm(QStringLiteral("TfrmTerm"), -1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char('.'));

    // A discount with the comma is refused by the number conversion; with the point it saves.
    TypeAndSave(card, {{"editNetDays", "30"}, {"editDiscDays", "10"}, {"editDiscPC", "2,5"}});
    // One message and no row: the comma stops the conversion of the discount, so nothing of the
    // other two numbers is stored either.
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], QStringLiteral("'2,5' is not a valid floating point value"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TERMOPMT")), QStringLiteral("0"));

    // Another window taking over gives the program its separator back; coming back takes the point.
    QPointer<TAnchestorForm> other = OpenForm(QStringLiteral("TfrmShipment"), -1);
    ASSERT_TRUE(QTest::qWaitForWindowActive(other));
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
    card->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(card));
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char('.'));

    Errors.clear();
    auto* discount = qobject_cast<QLineEdit*>(Control(card, "editDiscPC"));
    discount->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(discount, QStringLiteral("2.5"));
    QTest::keyClick(discount, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    // The term's name is made from the numbers, so it shows that the discount went in as two and a
    // half: "2.5/10 n/30".
    EXPECT_EQ(Scalar(QStringLiteral("select TERMNAME from TERMOPMT")), QStringLiteral("2.5/10 n/30"));
    // The terms card has closed after its save. Once this one is gone too, the program's own comma
    // must be in force.
    delete other;
    QApplication::processEvents();
    EXPECT_EQ(FormatSettings().DecimalSeparator, QLatin1Char(','));
    FormatSettings().DecimalSeparator = programSeparator;
}

TEST_F(MasterCardTest, TheCallerLearnsTheNewKeyOrThatNothingWasSaved)
{
    // A caller (the quick-setup wizard, another card) opens each card on a new record with its
    // window and reply message: Cancel tells it -1 (the ship-via and commission cards tell
    // nothing), a save
    // tells it the new key.
    ScriptedDialogs dialogs;
    // Takes the part of the calling window: any QObject can be registered for window messages, and
    // the card's answer arrives as the LParam of the message it was told to use.
    QObject caller;
    QList<qint64> replies;
    const HWND handle = RegisterWindow(&caller, [&](const TMessageEvent& m) {
        // Other messages may reach this handle as well; they are passed over, so the list holds
        // the answers and nothing else.
        if (m.Msg == 1029)
            replies << qint64(m.LParam);
    });
    for (const CardCase& c : Cards()) {
        SCOPED_TRACE(c.formClass);
        // The page of the card is named like the page of its list without "List":
        // "TShowPage_ListTax" becomes "TShowPage_Tax".
        const QString cardPage = QString::fromLatin1(c.listPage).replace(QLatin1String("_List"), QLatin1String("_"));
        const auto open = [&] {
            // Has to come before the two lines that follow, because it would wipe the handle and
            // the message they set.
            GetRegisterShowPage()->ClearParams();
            GetRegisterShowPage()->Params().CallerHandle = handle;
            GetRegisterShowPage()->Params().CallerMessage = 1029;
            // The ID text "-1" asks for a new record. The page runs inside CardFromList(), so the
            // card is picked up by its window name as after a click.
            return CardFromList(c, [&] { GetRegisterShowPage()->SetIDText(QStringLiteral("-1")); GetRegisterShowPage()->ShowPage(cardPage); });
        };
        replies.clear();
        QPointer<TAnchestorForm> card = open();
        ASSERT_FALSE(card.isNull());
        QTest::mouseClick(card->findChild<QPushButton*>(QStringLiteral("btnCancel")), Qt::LeftButton);
        EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
        // These two cards are the exception on Cancel. After a save they answer with the new key
        // like the others, so the second half of the loop makes no difference between them.
        const bool tellsNothing =
            c.formClass == QLatin1String("TfrmShipment") || c.formClass == QLatin1String("TfrmComission");
        if (!tellsNothing)
            EXPECT_TRUE(WaitFor([&] { return !replies.isEmpty(); }));
        // Waits a moment longer, so that a second answer, or one from a card that should be
        // silent, would be in the list when it is compared.
        QTest::qWait(20);
        EXPECT_EQ(replies, tellsNothing ? QList<qint64>{} : QList<qint64>{-1});

        replies.clear();
        card = open();
        ASSERT_FALSE(card.isNull());
        TypeAndSave(card, c.typed);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        const QString key = Scalar(QStringLiteral("select %1 from %2 where %3 = '%4'")
                                       .arg(QLatin1String(c.keyColumn), QLatin1String(c.table), QLatin1String(c.nameColumn),
                                            QLatin1String(c.savedName)));
        ASSERT_FALSE(key.isEmpty());
        EXPECT_TRUE(WaitFor([&] { return !replies.isEmpty(); }));
        QTest::qWait(20);
        // The complete list is compared: one answer with the key of the saved row, and no -1 from
        // the card closing after it.
        EXPECT_EQ(replies, QList<qint64>{key.toLongLong()});
    }
    // The handler writes into the local list of replies, so it must be unregistered before this
    // function ends.
    UnregisterWindow(handle);
}

// Each case types a number its column cannot hold as the last field, so the refusal comes while
// that editor is still open. The card has to keep the text for the clerk to correct.
TEST_F(MasterCardTest, NumbersBeyondTheirColumnsAreRefusedWhereTheyAreTyped)
{
    struct HostileCase {
        const char* formClass;
        std::vector<TypedField> typed;   // the last one is out of range, saved with Ctrl+S
        const char* table;
        const char* message;
    };
    // The day columns take 16-bit numbers: 70000 lies above 32767 and -40000 below -32768. The
    // exchange rate has twenty digits, more than a 64-bit integer can hold, so it is refused
    // before the column's range matters.
    const HostileCase cases[] = {
        {"TfrmTerm", {{"editDiscDays", "0"}, {"editDiscPC", "0"}, {"editNetDays", "70000"}}, "TERMOPMT",
         "70000 is not a valid value for field 'NETDAYS'. The allowed range is -32768 to 32767"},
        {"TfrmTerm", {{"editNetDays", "30"}, {"editDiscPC", "2"}, {"editDiscDays", "-40000"}}, "TERMOPMT",
         "-40000 is not a valid value for field 'DISCDAYS'. The allowed range is -32768 to 32767"},
        {"TfrmCurrency", {{"editCurrencyName", "ZZZ"}, {"editExchangeRate", "99999999999999999999"}}, "CURRENCY",
         "'99999999999999999999' is not a valid amount"},
    };
    ScriptedDialogs dialogs;
    // Two counts joined as text, for example "0" and "1" to "01". They are compared for equality
    // and not read as a number, so this is enough to see a new row in either table.
    const QString before = Scalar(QStringLiteral("select count(*) from TERMOPMT")) + Scalar(QStringLiteral("select count(*) from CURRENCY"));
    for (const HostileCase& c : cases) {
        SCOPED_TRACE(c.message);
        Errors.clear();
        QPointer<TAnchestorForm> card = OpenForm(QLatin1String(c.formClass), -1);
        TypeAndSave(card, c.typed);
        ASSERT_FALSE(Errors.isEmpty());
        EXPECT_EQ(Errors[0], QLatin1String(c.message));
        ASSERT_FALSE(card.isNull());
        EXPECT_TRUE(card->isVisible());
        EXPECT_EQ(Text(card, c.typed.back().control), QLatin1String(c.typed.back().text));
        delete card.data();
    }
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TERMOPMT")) + Scalar(QStringLiteral("select count(*) from CURRENCY")), before);
}

// Walks each card with Tab alone and writes down where the focus has been. That shows both whether
// the way ends at OK and whether the boxes come in a sensible order.
TEST_F(MasterCardTest, TabGoesThroughEveryBoxOfACardToItsButtons)
{
    ScriptedDialogs dialogs;
    for (const CardCase& c : Cards()) {
        SCOPED_TRACE(c.formClass);
        QPointer<TAnchestorForm> card = OpenForm(QLatin1String(c.formClass), -1);
        Control(card, c.typed.front().control)->setFocus(Qt::TabFocusReason);
        QStringList visited;
        // Twenty steps are the limit, so a Tab order that goes round in a circle without reaching
        // OK fails the check after the loop and does not run on for ever. A lost focus ends the
        // loop as well.
        for (int i = 0; i < 20 && QApplication::focusWidget() && QApplication::focusWidget()->objectName() != QLatin1String("btnOK"); ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("btnOK")) << visited.join(QLatin1Char(' ')).toStdString();
        // The boxes a clerk types come in the order they stand on the card.
        int at = -1;
        for (const TypedField& f : c.typed) {
            // A box that was not visited gives -1, which is not greater than at, so a box left out
            // fails here just like one that comes too early.
            const int next = visited.indexOf(QLatin1String(f.control));
            EXPECT_GT(next, at) << f.control << " in " << visited.join(QLatin1Char(' ')).toStdString();
            at = next;
        }
        // A memo that keeps Tab for its own text would hold a tab character now and would have
        // caught the focus.
        for (QPlainTextEdit* memo : card->findChildren<QPlainTextEdit*>())
            EXPECT_FALSE(memo->toPlainText().contains(QLatin1Char('\t'))) << memo->objectName().toStdString();
        delete card.data();
    }
}

TEST_F(MasterCardTest, ADepartmentThatJournalLinesCarryStays)
{
    ScriptedDialogs dialogs;
    // A department at the top of its tree carries its own key as PARENTDEPTID. That holds for each
    // top-level department inserted in these tests.
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) "
                              "values (900, 'D-9', 'Nine', 0, 0, 900, 0)"));
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, DEPTID) values (1, 0, '210301', 10, 900)"));
    QPointer<TAnchestorForm> list = OpenForm(QStringLiteral("TfrmDepartments"), 0);
    auto* l = qobject_cast<TfrmMasterRecordList*>(list.data());
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->Module()->DataSet()->Locate(QStringLiteral("DEPTID"), Variant(900)));
    // Confirms the question, so the delete is really tried and has to be stopped by the journal
    // line that carries the department.
    dialogs.Answer(mrOk);
    RunGuarded([&] { l->btnDeleteClick(); });
    // Compares the whole list, so a second message beside the refusal would fail too.
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Cannot delete D-9 It is used in transaction(s)")});
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEPARTMENT where DEPTID = 900")), QStringLiteral("1"));
    EXPECT_TRUE(l->Module()->DataSet()->Locate(QStringLiteral("DEPTID"), Variant(900)));
}

// The parent is there when its number is typed and gone when the card saves, so the check made
// while typing is not enough: the save has to look it up again.
TEST_F(MasterCardTest, ADepartmentIsNotSavedUnderAParentAnotherUserDeletedMeanwhile)
{
    ScriptedDialogs dialogs;
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) "
                              "values (900, 'P', 'Parent', 0, 0, 900, 0)"));
    QPointer<TAnchestorForm> card = OpenForm(QStringLiteral("TfrmDept"), -1);
    // Ticked first, because the number of the parent is asked for only after this box says that
    // there is one.
    qobject_cast<QAbstractButton*>(Control(card, "cbSubDept"))->click();
    const std::vector<TypedField> typed = {{"editDeptNo", "C2"}, {"editDeptName", "Child"}, {"editSubDeptNo", "P"}};
    for (const TypedField& f : typed) {
        QWidget* w = Control(card, f.control);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w, QLatin1String(f.text));
        // Each field is left with Tab, the last one too. The number of the parent has therefore
        // been looked up and accepted before the parent disappears, and Errors must still be
        // empty.
        QTest::keyClick(w, Qt::Key_Tab);
    }
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // Another user deletes the parent; then the clerk saves.
    ExecCommit(QStringLiteral("delete from DEPARTMENT where DEPTID = 900"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Department P not found.\rPress Esc or enter a different value")});
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(Text(card, "editDeptName"), QStringLiteral("Child"));
    // No department at all is left: the parent was deleted, and the child must not have been
    // written without it.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEPARTMENT")), QStringLiteral("0"));
}

// A department saved from its card is greeted with the success sound beside the program, once
// a save; a refused save plays nothing.
TEST_F(MasterCardTest, ASavedDepartmentPlaysTheSuccessSound)
{
    ScriptedDialogs dialogs;
    // Records the sounds the program plays while this object lives; it has to be ready before the
    // card is opened.
    testsupport::TPlayedSounds sounds;
    ASSERT_TRUE(sounds.Ready());
    // Both names are references into the recorder, so played shows sounds that are added later
    // without being asked for again.
    const QString& wav = sounds.Wav;
    const QStringList& played = sounds.Played;

    QPointer<TAnchestorForm> card = OpenForm(QStringLiteral("TfrmDept"), -1);
    ASSERT_FALSE(card.isNull());
    QWidget* name = Control(card, "editDeptName");
    name->setFocus(Qt::TabFocusReason);
    // Saves with the name still empty. This is the refused save that must stay silent, and it
    // comes first so that a sound played then would be seen in the list.
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors.size(), 1) << "a department without a name is refused";
    EXPECT_TRUE(played.isEmpty());
    Errors.clear();
    QTest::keyClicks(name, QStringLiteral("Gudang"));
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // One entry, and exactly the file beside the program: neither no sound nor two of them for one
    // save.
    EXPECT_EQ(played, QStringList{wav});
    EXPECT_EQ(Scalar(QStringLiteral("select list(DEPTNAME) from DEPARTMENT")), QStringLiteral("Gudang"));
}

TEST_F(MasterCardTest, AQuestionInTheMiddleOfASaveDecidesTheDefaultCurrency)
{
    // A company without default currency: saving a currency of rate 1 asks whether it becomes
    // the default, with a real window standing over the card while the save waits.
    ScriptedDialogs dialogs;
    dialogs.SetShowWindow(true);
    // Takes back the default that SetUp() gave the company; with one in place the question would
    // not come.
    ExecCommit(QStringLiteral("update COMPANY set DEFAULTCURRENCYID = null"));
    QPointer<TAnchestorForm> card = OpenForm(QStringLiteral("TfrmCurrency"), -1);
    // With No the company stays without a default currency, and the save cannot go on without one.
    // It ends in an error, and the currency is not kept.
    dialogs.Answer(mrNo);
    TypeAndSave(card, {{"editCurrencyName", "SGD"}, {"editExchangeRate", "1"}, {"editCountryName", "Singapore"}});
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_EQ(dialogs.Questions()[0].message, QStringLiteral("Do you wish to make this currency the\rDefault Currency for your company?"));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Default Currency does not exist,\rCheck your Company Info")});
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(Text(card, "editCountryName"), QStringLiteral("Singapore"));
    // The save was already under way when the question was answered, so the currency row must have
    // been taken back.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CURRENCY where CURRENCYNAME = 'SGD'")), QStringLiteral("0"));

    Errors.clear();
    dialogs.Answer(mrYes);
    // The same card with the same typing is saved again, this time with Yes waiting as the answer.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // The count runs over the whole test: one question for the refused attempt and one for this
    // one.
    EXPECT_EQ(dialogs.Questions().size(), 2u);
    const QString key = Scalar(QStringLiteral("select CURRENCYID from CURRENCY where CURRENCYNAME = 'SGD'"));
    ASSERT_FALSE(key.isEmpty());
    // The company now names the new currency, so a single save has written both tables.
    EXPECT_EQ(Scalar(QStringLiteral("select DEFAULTCURRENCYID from COMPANY")), key);
    EXPECT_EQ(Scalar(QStringLiteral("select COUNTRYNAME from CURRENCY where CURRENCYID = ") + key), QStringLiteral("Singapore"));
}

TEST_F(MasterCardTest, ASubDepartmentRefusedAfterItsParentBecameAHeaderSavesUnderThatParentOnceCorrected)
{
    // The chosen parent carries a journal line, so the save makes a header for it; the new
    // department's number is taken, so the save fails after that work and all of it is undone.
    ScriptedDialogs dialogs;
    // P is the parent to be chosen. The second department, X, has the number the new one is first
    // given, which is what makes the save fail after P has been changed.
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) "
                              "values (900, 'P', 'Parent', 0, 0, 900, 0)"));
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) "
                              "values (901, 'X', 'Other', 0, 0, 901, 0)"));
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, DEPTID) values (1, 0, '210301', 10, 900)"));
    // A picture of the department tree in one line: number, number of the direct parent or "-",
    // and level, in the order of the numbers. A department P at the top reads "P:-:0".
    const QString tree = QStringLiteral("select list(DEPTNO || ':' || coalesce((select P.DEPTNO from DEPARTMENT P where "
                                        "P.DEPTID = D.SUBDEPTID), '-') || ':' || INDENTLEVEL, ' ; ') from "
                                        "(select * from DEPARTMENT order by DEPTNO) D");
    const QString before = Scalar(tree);
    QPointer<TAnchestorForm> card = OpenForm(QStringLiteral("TfrmDept"), -1);
    qobject_cast<QAbstractButton*>(Control(card, "cbSubDept"))->click();
    for (const TypedField& f : std::vector<TypedField>{{"editDeptNo", "X"}, {"editDeptName", "Child"}, {"editSubDeptNo", "P"}}) {
        QWidget* w = Control(card, f.control);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w, QLatin1String(f.text));
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // Agrees to the header for the parent. The question comes before the duplicate number is
    // noticed, so this answer is used up by a save that fails.
    dialogs.Answer(mrYes);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Dept. No X already exist")});
    // Comparing the whole tree shows a header, a new number or a changed level that the failed
    // save might have left.
    EXPECT_EQ(Scalar(tree), before);

    // The number corrected, the same choice saves: P becomes P.1 under a new header P.
    Errors.clear();
    // Asked again, since undoing the first attempt also undid the header; the earlier answer does
    // not carry over.
    dialogs.Answer(mrYes);
    QWidget* number = Control(card, "editDeptNo");
    number->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(number, QStringLiteral("C1"));
    QTest::keyClick(number, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_EQ(Scalar(tree), QStringLiteral("C1:P:1 ; P:-:0 ; P.1:P:1 ; X:-:0"));
}

// Opens a module on a transaction that belongs to the test. The module may post its rows there but
// may neither commit nor roll back, and the counts read from outside show when the rows really
// become visible.
TEST_F(MasterCardTest, AModuleInTheCallersTransactionNeverCommitsIt)
{
    // The quick setup keeps a ship-via module in card mode on its own transaction: all rows,
    // no new row on opening, and what it saves waits for the caller's commit.
    ExecCommit(QStringLiteral("insert into SHIPMENT (SHIPID, NAME) values (5, 'Courier')"));
    TIBTransaction wizard;
    wizard.SetDefaultDatabase(Db.get());
    // With nowait a conflict with another transaction is reported at once and does not block the
    // test. With read_committed and rec_version each statement reads the last committed rows.
    wizard.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    wizard.StartTransaction();
    TdmShipment dm(nullptr, Db.get(), &wizard, 0, 0, 0, 0, 1);
    // Has to be set before OpenData(), because it changes what opening does: the module shows the
    // existing rows and adds no new one.
    dm.SetIsQuickSetup(true);
    dm.OpenData();
    EXPECT_EQ(dm.DataSet()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(dm.DataSet()->RecordCount(), 1);
    dm.DataSet()->Append();
    dm.DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Pickup"));
    EXPECT_TRUE(dm.SaveRecord());
    EXPECT_TRUE(wizard.InTransaction());
    // Saved in the wizard's transaction, yet absent for a reader outside it: the module has not
    // committed.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from SHIPMENT where NAME = 'Pickup'")), QStringLiteral("0"));
    // A refused record leaves the caller's transaction open and its earlier work in it.
    dm.DataSet()->Append();
    // The duplicate is refused at the assignment and again by the save that follows. Two refusals
    // in a row make sure that neither of them rolls the wizard's work back.
    EXPECT_THROW(dm.DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Courier")), Exception);
    EXPECT_THROW(dm.SaveRecord(), Exception);
    dm.DataSet()->Cancel();
    EXPECT_TRUE(wizard.InTransaction());
    wizard.Commit();
    // The row saved before the refusals is still there after the commit, so they have undone
    // nothing but themselves.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from SHIPMENT where NAME = 'Pickup'")), QStringLiteral("1"));
}

// Two modules saving in one caller's transaction, one inside the other's save (its after-post
// work saves a second record, then fails): the failed save takes back everything it did, the
// inner module's row with it, and nothing of the caller's earlier work; the caller's
// transaction stays open and commits what is left.
TEST_F(MasterCardTest, ASaveInsideAnotherSaveOfTheCallersTransactionIsTakenBackWithIt)
{
    TIBTransaction wizard;
    wizard.SetDefaultDatabase(Db.get());
    wizard.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    wizard.StartTransaction();
    // Both modules work on one connection and one transaction, so a commit or a full rollback by
    // either would also hit the work of the other.
    TdmShipment outer(nullptr, Db.get(), &wizard, 0, 0, 0, 0, 1);
    TdmShipment inner(nullptr, Db.get(), &wizard, 0, 0, 0, 0, 1);
    for (TdmShipment* dm : {&outer, &inner}) {
        dm->SetIsQuickSetup(true);
        dm->OpenData();
    }
    // This row is the caller's earlier work. It is saved before the handler is set, so it lies
    // outside the save that fails and has to survive it.
    outer.DataSet()->Append();
    outer.DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Pickup"));
    ASSERT_TRUE(outer.SaveRecord());
    // Runs inside outer's second save, after its row is posted and before that save is finished.
    // The inner save therefore succeeds within one that does not.
    outer.OnAfterPost = [&](QObject*) {
        inner.DataSet()->Append();
        inner.DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Inner"));
        ASSERT_TRUE(inner.SaveRecord());
        throw Exception(QStringLiteral("refused after the inner save"));
    };
    outer.DataSet()->Append();
    outer.DataSet()->FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Outer"));
    EXPECT_THROW(outer.SaveRecord(), Exception);
    // Taken off again, so nothing that happens to outer from here on can start the failing
    // handler.
    outer.OnAfterPost = nullptr;
    outer.DataSet()->Cancel();
    ASSERT_TRUE(wizard.InTransaction());
    wizard.Commit();
    // One name is left. "Outer" was taken back by its own failure and "Inner" along with it,
    // although the inner save had reported success.
    EXPECT_EQ(Scalar(QStringLiteral("select list(NAME, ',') from (select NAME from SHIPMENT order by NAME)")),
              QStringLiteral("Pickup"));
}

// The custom-field dialog is a tool window with the system menu alone (no minimise or maximise
// button), centred on the main window.
TEST_F(MasterCardTest, CustomFieldDialogIsAToolWindowCentredOnTheMainWindow)
{
    // A definite size, away from the corner of the screen, so a dialog that simply opens at a
    // default place does not count as centred.
    Main.setGeometry(40, 30, 1000, 760);
    Main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Main));
    auto* d = new TfrmCustomerCustomField(nullptr);
    QPointer<TfrmCustomerCustomField> guard(d);
    // The type of person is set before the module is bound and opened, since it decides which row
    // of captions belongs to the dialog. A null database stands for the program's own, the one set
    // in SetUp().
    d->SetPersonType(0);
    d->Module()->BindData(nullptr);
    d->Module()->Reopen();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    const Qt::WindowFlags flags = d->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::Tool));
    EXPECT_TRUE(flags.testFlag(Qt::WindowSystemMenuHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Compares the centres with the window frames included. Halving an odd width or height can
    // shift a centre by a pixel, so a total distance of 2 in both directions together is accepted.
    const QPoint offset = d->frameGeometry().center() - Main.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 2) << offset.x() << "," << offset.y();
    delete guard.data();
    Main.hide();
}

// Customer captions have type 0 and vendor captions type 1. The customer row made here has to come
// through the vendor steps unchanged, since both live in the same table.
TEST_F(MasterCardTest, CustomFieldCaptionsKeepOneRowPerPersonType)
{
    ScriptedDialogs dialogs;
    ExecCommit(QStringLiteral("insert into PERSONCUSTOMFIELD (PERSONTYPE, PERSONCFIELD1) values (0, 'Region')"));
    // Opens the dialog for one type of person on a given connection; null means the program's own.
    // The tests use the other connection to act as a second clerk.
    const auto open = [](TIBDatabase* db, int personType) {
        auto* d = new TfrmCustomerCustomField(nullptr);
        d->SetPersonType(personType);
        d->Module()->BindData(db);
        d->Module()->Reopen();
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        return QPointer<TfrmCustomerCustomField>(d);
    };
    // Number of vendor rows, then the first two captions with "-" for one that is null: "0:" for
    // no row, "1:Buyer/-" for one row with the first caption alone.
    const QString vendorRows = QStringLiteral(
        "select count(*) || ':' || coalesce(list(coalesce(PERSONCFIELD1, '-') || '/' || coalesce(PERSONCFIELD2, '-')), '') "
        "from PERSONCUSTOMFIELD where PERSONTYPE = 1");

    // Cancel on a company without vendor captions leaves none.
    QPointer<TfrmCustomerCustomField> d = open(nullptr, 1);
    QTest::keyClicks(d->Boxes[0], QStringLiteral("Buyer"));
    QTest::mouseClick(d->btnCancel, Qt::LeftButton);
    // The dialog is still there after Cancel and gives its result, so the test has to delete it
    // before it opens the next one.
    EXPECT_EQ(d->ModalResult(), mrCancel);
    delete d;
    EXPECT_EQ(Scalar(vendorRows), QStringLiteral("0:"));

    // Two users type the first vendor captions at once: the first OK makes the row; the
    // second is refused, its dialog stays open with the typing, and the row stays one.
    auto other = OpenCompany(Company.Path());
    QPointer<TfrmCustomerCustomField> first = open(nullptr, 1);
    // Both dialogs are open before either of them saves, so each starts from a table without a
    // vendor row and would create one.
    QPointer<TfrmCustomerCustomField> second = open(other.get(), 1);
    QTest::keyClicks(first->Boxes[0], QStringLiteral("Buyer"));
    // The second clerk fills a different box. The stored text then shows whether the captions were
    // mixed, replaced or left as the first clerk saved them.
    QTest::keyClicks(second->Boxes[1], QStringLiteral("Account Mgr"));
    QTest::mouseClick(first->btnOK, Qt::LeftButton);
    EXPECT_EQ(first->ModalResult(), mrOk);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    QTest::mouseClick(second->btnOK, Qt::LeftButton);
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_NE(second->ModalResult(), mrOk);
    EXPECT_EQ(second->Boxes[1]->text(), QStringLiteral("Account Mgr"));
    EXPECT_EQ(Scalar(vendorRows), QStringLiteral("1:Buyer/-"));
    delete first;
    delete second;

    // Reopened, the vendor row is edited in place; the customer row is its own.
    d = open(nullptr, 1);
    EXPECT_EQ(d->Boxes[0]->text(), QStringLiteral("Buyer"));
    // The second box is filled while the first keeps its caption, so the result must hold both. A
    // dialog that inserted a new row would raise the count to 2.
    d->Boxes[1]->setFocus();
    QTest::keyClicks(d->Boxes[1], QStringLiteral("Account Mgr"));
    QTest::mouseClick(d->btnOK, Qt::LeftButton);
    EXPECT_EQ(d->ModalResult(), mrOk);
    delete d;
    EXPECT_EQ(Scalar(vendorRows), QStringLiteral("1:Buyer/Account Mgr"));
    // The customer row still counts as one and keeps its caption after all that happened to the
    // vendor row.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) || ':' || max(PERSONCFIELD1) from PERSONCUSTOMFIELD where PERSONTYPE = 0")),
              QStringLiteral("1:Region"));
}

// In the Indonesian program the dialog's captions read Indonesian, the field numbers of each
// group among them.
TEST_F(MasterCardTest, CustomFieldDialogReadsIndonesian)
{
    // The messages are switched before the dialog is created and go back when this object leaves
    // the scope, also if the test ends early.
    testsupport::ScopedIndonesianMessages indonesian;
    ScriptedDialogs dialogs;
    std::unique_ptr<TfrmCustomerCustomField> d(new TfrmCustomerCustomField(nullptr));
    d->SetPersonType(0);
    d->Module()->BindData(nullptr);
    d->Module()->Reopen();
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    QStringList fields;
    // Labels that are hidden are left out, because the comparison is about what a clerk can read.
    for (QLabel* l : d->findChildren<QLabel*>())
        if (l->isVisible())
            fields << l->text();
    // Sorted as text, like the expected list below, so "Isian 10" comes before "Isian 2" in both.
    // The order of the labels on the dialog plays no part.
    fields.sort();
    QStringList expected;
    // The numbers of three groups taken together, with ten, three and two fields: 1 and 2 occur
    // three times, 3 twice, and 4 to 10 once, fifteen labels in all.
    for (int n : {1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9, 10})
        expected << QStringLiteral("Isian %1").arg(n);
    expected.sort();
    EXPECT_EQ(fields, expected);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Pilih Isian Khusus"));
}

// Compares the text of the statements and needs no database. A single space too many or too few
// counts as a difference; the terms statement ends in one.
TEST(SqlQuickSetup, LookupStatements)
{
    TSqlCurrency currency;
    // Basic mode gives the short statement without the row for a new currency. That row is
    // expected in the fixture test below, which leaves the mode alone.
    currency.SetBasicMode(true);
    EXPECT_EQ(currency.GetSQL(), QStringLiteral("select CURRENCYID, CURRENCYNAME, EXCHANGERATE from CURRENCY"));
    TSqlTerm term;
    EXPECT_EQ(term.GetSQL(), QStringLiteral("select TERMID, DISCPC, DISCDAYS, NETDAYS, TERMNAME, COD from TERMOPMT "));
    // Adds a row with the key -1 and the name "<New Term>", so a lookup list can offer it like any
    // other. The key -1 is also what the cards take for a new record.
    term.SetWithNewRow(true);
    EXPECT_TRUE(term.GetSQL().startsWith(QStringLiteral("select cast(-1 as Integer)TERMID")));
    EXPECT_TRUE(term.GetSQL().contains(QStringLiteral("cast('<New Term>' as VARCHAR(20)) TERMNAME")));
}

// Runs the lookup statements on a company database without the user, the forms and the registry
// that the card fixture sets up, and so without the rows it inserts.
class QuickSetupLookupTest : public CompanyTest {};

TEST_F(QuickSetupLookupTest, PseudoRowsComeWithTheRealRows)
{
    // Runs a statement and returns the first two columns of each row as "key=name". The result is
    // sorted here as text, so the checks do not depend on the order the database returns.
    const auto rows = [this](const QString& sql) {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(sql);
        q.ExecQuery();
        QStringList out;
        while (!q.Eof()) {
            out << q.Fields(0).AsString() + QLatin1Char('=') + q.Fields(1).AsString();
            q.Next();
        }
        q.Close();
        out.sort();
        return out;
    };
    // A warehouse lookup has two rows that are no warehouses: -1 for a split and -2 for a new one.
    // The other lookups use -1 for their new entry, so this key has to be read together with its
    // list.
    EXPECT_EQ(rows(TSqlWarehouse().GetSQL()), (QStringList{QStringLiteral("-1=SPLIT"), QStringLiteral("-2=<New Warehouse>")}));
    ExecCommit(QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (3, 'Grosir')"));
    EXPECT_EQ(rows(TSqlCustType().GetSQL()), (QStringList{QStringLiteral("-1=<New Customer Type>"), QStringLiteral("3=Grosir")}));
    // No tax is stored, so a single row means that the one for a new tax came alone.
    EXPECT_EQ(rows(TSqlTax().GetSQL()).size(), 1);
    // The default currency of the card tests is missing here, because it is inserted by a fixture
    // this test does not use.
    EXPECT_EQ(rows(TSqlCurrency().GetSQL()), (QStringList{QStringLiteral("-1=<New Currency>")}));
}


TEST_F(MasterCardTest, ASaveThatFailsHalfWayLeavesNothingBehindAndKeepsTheTypingOnScreen)
{
    // The fifth default account of a new currency is refused by the database while a switch
    // (a generator) is 0: the currency row, its first accounts and its history entry are
    // already written in the save's transaction by then.
    ScriptedDialogs dialogs;
    // The exception, the generator and the trigger are each committed before the next statement,
    // since the trigger refers to the two others.
    ExecCommit(QStringLiteral("create exception TEST_REFUSED 'refused for the test'"));
    ExecCommit(QStringLiteral("create generator TEST_REFUSING"));
    // gen_id() with a step of 0 reads a generator without moving it. Generators stand outside
    // transactions, so the trigger sees the current value even within a save, and the test can
    // turn the refusal off later without touching any data.
    ExecCommit(QStringLiteral("create trigger TEST_REFUSE_ACCOUNT for GLACCNT before insert as begin "
                              "if (new.ACCOUNTNAME starting with 'Advance Sales' and gen_id(TEST_REFUSING, 0) = 0) "
                              "then exception TEST_REFUSED; end"));
    // Counted beforehand, as other entries may be in the history already; what matters is that the
    // failed save adds none.
    const QString history = Scalar(QStringLiteral("select count(*) from TRANSHISTORY"));
    QPointer<TAnchestorForm> card = OpenForm(QStringLiteral("TfrmCurrency"), -1);
    // The rate is still in its editor when Ctrl+S saves.
    TypeAndSave(card, {{"editCurrencyName", "USD"}, {"editExchangeRate", "15000"}});
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QLatin1String("TEST_REFUSED"))) << Errors[0].toStdString();
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(card->isVisible());
    EXPECT_EQ(Text(card, "editCurrencyName"), QStringLiteral("USD"));
    EXPECT_EQ(Text(card, "editExchangeRate"), QStringLiteral("15000"));
    // The record is still a new one. If it had become an existing one, the next save would try to
    // update a row that was taken back.
    EXPECT_EQ(qobject_cast<TfrmCurrency*>(card.data())->Module()->DataSet()->State(), TDataSetState::dsInsert);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CURRENCY where CURRENCYNAME = 'USD'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where ACCOUNTNAME like '%USD'")), QStringLiteral("0"));
    // The pattern looks for names that begin with digits and a space, which is how the default
    // accounts of a currency are named. The company's other default accounts are not counted.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEFACCNT where NAME similar to '[0-9]+ %'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TRANSHISTORY")), history);

    // The refusal lifted, the same typing saves once, whole.
    ExecCommit(QStringLiteral("set generator TEST_REFUSING to 1"));
    Errors.clear();
    // The trigger lets the account pass now. The save has to write everything from the beginning,
    // including the rows that had already gone in the first time.
    QTest::keyClick(Control(card, "editExchangeRate"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); }));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) || '/' || max(EXCHANGERATE) from CURRENCY where CURRENCYNAME = 'USD'")),
              QStringLiteral("1/15000.0000"));
    // Seven accounts and one currency: nothing was left over from the first attempt and nothing
    // written twice.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where ACCOUNTNAME like '%USD'")), QStringLiteral("7"));
}

// The card reacts to a change in the database while it is being filled in. The reaction may clear
// the field that has lost its department, but nothing else the clerk has typed.
TEST_F(MasterCardTest, AParentAnotherUserDeletesIsTakenOffTheOpenCardByTheDatabaseEvent)
{
    ScriptedDialogs dialogs;
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) "
                              "values (900, 'P', 'Parent', 0, 0, 900, 0)"));
    QPointer<TAnchestorForm> card = OpenForm(QStringLiteral("TfrmDept"), -1);
    auto* dept = qobject_cast<TfrmDept*>(card.data());
    ASSERT_NE(dept, nullptr);
    // Waits until the card is registered for events; a delete before that would not be reported to
    // it.
    ASSERT_TRUE(WaitFor([&] { return !dept->dmDepartment()->Events()->AwaitingFirstAnswer(); }));
    qobject_cast<QAbstractButton*>(Control(card, "cbSubDept"))->click();
    for (const TypedField& f : std::vector<TypedField>{{"editDeptName", "Child"}, {"editSubDeptNo", "P"}}) {
        QWidget* w = Control(card, f.control);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w, QLatin1String(f.text));
        QTest::keyClick(w, Qt::Key_Tab);
    }
    TIBDataSet* ds = dept->dmDepartment()->DataSet();
    // Makes sure that the parent was really taken over from the typed number. Without this the
    // later check for null could pass although no parent had ever been set.
    ASSERT_EQ(ds->FieldByName(QStringLiteral("SUBDEPTID"))->AsInteger(), 900);
    // The other user deletes the parent on its own connection; its event reaches the card.
    auto other = OpenCompany(Company.Path());
    TIBTransaction t;
    t.SetDefaultDatabase(other.get());
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(other.get());
    q.SetTransaction(&t);
    q.SetSQLText(QStringLiteral("delete from DEPARTMENT where DEPTID = 900"));
    q.ExecQuery();
    // Firebird sends events at commit, so until here the card cannot know of the delete.
    t.Commit();
    // No key is pressed and no refresh is asked for: the field has to become null by the event
    // alone, within the time WaitFor() allows.
    EXPECT_TRUE(WaitFor([&] { return ds->FieldByName(QStringLiteral("SUBDEPTID"))->IsNull(); }));
    EXPECT_EQ(Text(card, "editSubDeptNo"), QString());
    EXPECT_EQ(Text(card, "editDeptName"), QStringLiteral("Child"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

TEST_F(MasterCardTest, TheParentIsChosenInTheSearchAmongDepartmentsOutsideTheOwnSubtree)
{
    ScriptedDialogs dialogs;
    // A small tree around the department being edited: A itself, A.1 below it, B beside it, and C,
    // which is suspended. B is the one that can become the parent of A without a loop in the tree.
    for (const char* sql :
         {"insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values (900, 'A', 'A', 0, 0, 900, 0)",
          "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, SUBDEPTID, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values (901, 'A.1', 'A1', 1, 900, 1, 900, 0)",
          "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values (902, 'B', 'B', 0, 0, 902, 0)",
          "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values (903, 'C', 'C', 0, 0, 903, 1)"})
        ExecCommit(QString::fromLatin1(sql));
    QPointer<TAnchestorForm> card = OpenForm(QStringLiteral("TfrmDept"), 900);
    auto* dept = qobject_cast<TfrmDept*>(card.data());
    ASSERT_NE(dept, nullptr);
    // The search button belongs to the box that makes this a sub-department, so it appears only
    // once that is ticked.
    EXPECT_FALSE(dept->btnSubDept->isVisible());
    qobject_cast<QAbstractButton*>(Control(card, "cbSubDept"))->click();
    EXPECT_TRUE(dept->btnSubDept->isVisible());
    QStringList offered;
    // Runs in place of the modal search window. It gets the search form, reads what is offered,
    // chooses by typing as a clerk would, and returns mrOk to have the choice taken over.
    dept->OnRunSearch = [&](TfrmDepartment& search) {
        TIBQuery& q = search.Query;
        // The walk leaves the query at its end. Typing the number afterwards brings it to B, so
        // the row taken over is the typed one and not the last one read.
        for (q.First(); !q.Eof(); q.Next())
            offered << q.FieldByName(QStringLiteral("DEPTNO"))->AsString();
        search.editNo->setFocus();
        QTest::keyClicks(search.editNo, QStringLiteral("B"));
        return mrOk;
    };
    dept->btnSubDept->click();
    // Itself, its sub-department and the suspended one are not offered.
    EXPECT_EQ(offered, QStringList{QStringLiteral("B")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Text(card, "editSubDeptNo"), QStringLiteral("B"));
    QTest::keyClick(Control(card, "editDeptName"), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // Direct parent 902, level 1, top of the branch 902: A now stands one step below B.
    EXPECT_EQ(Scalar(QStringLiteral("select SUBDEPTID || ':' || INDENTLEVEL || ':' || PARENTDEPTID from DEPARTMENT where DEPTID = 900")),
              QStringLiteral("902:1:902"));
    // A.1 moves along with its parent: its level goes from 1 to 2, and the top of its branch from
    // 900 to 902, although nobody has opened it.
    EXPECT_EQ(Scalar(QStringLiteral("select INDENTLEVEL || ':' || PARENTDEPTID from DEPARTMENT where DEPTID = 901")),
              QStringLiteral("2:902"));
}

// Income-statement accounts for the department's opening balance and budget: a leaf of each
// group, a suspended one and a parent with its sub-account; a leaf department D-9 and a parent
// P-1 with its sub-department; a clerk who may enter journal vouchers; the company's start.
class DepartmentLedgerTest : public MasterCardTest {
protected:
    void SetUp() override
    {
        MasterCardTest::SetUp();
        // Account 7000 spans 19 to 22 and so encloses 7001 with 20 to 21, which makes it a parent.
        // The leaves have neighbouring numbers such as 11 and 12. In the same way P-1.1 names 910
        // as both its direct parent and the top of its branch.
        for (const char* sql : {
                 "update USERS set JVC = 1, JVE = 1, JVD = 1 where USERID = 1",
                 "update COMPANY set STARTDATE = '2026-01-01'",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, SUSPENDED) values ('4101', 'Sales', 17, 11, 12, 0)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, SUSPENDED) values ('5101', 'Cost of sales', 18, 13, 14, 0)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, SUSPENDED) values ('6201', 'Office expense', 19, 15, 16, 0)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, SUSPENDED) values ('6299', 'Old expense', 19, 17, 18, 1)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, SUSPENDED) values ('7000', 'Other income', 21, 19, 22, 0)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, SUSPENDED, PARENTACCOUNT) values ('7001', 'Interest', 21, 20, 21, 0, '7000')",
                 "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values (900, 'D-9', 'Nine', 0, 0, 900, 0)",
                 "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values (910, 'P-1', 'Parent', 0, 0, 910, 0)",
                 "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, SUBDEPTID, INDENTLEVEL, PARENTDEPTID, SUSPENDED) values (911, 'P-1.1', 'Child', 1, 910, 1, 910, 0)",
             })
            ExecCommit(QString::fromLatin1(sql));
        // The rights for journal vouchers were changed after the base class had loaded the user's
        // rights, so they are read once more.
        GetUserPrivilage()->Reload();
    }

    // The department card's button opens its window through the page; the window it showed.
    TAnchestorForm* FromCard(int deptID, const char* button, const char* windowName)
    {
        QPointer<TAnchestorForm> card = OpenForm(QStringLiteral("TfrmDept"), deptID);
        QList<QWidget*> before;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(windowName) && w->isVisible())
                before << w;
        // Goes through the button of the card, so the card itself passes on which department is
        // meant; the windows are not opened directly here.
        qobject_cast<QPushButton*>(Control(card, button))->click();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        // Keeps the card within reach after the window has closed. The budget test reads the
        // months the window gave back to it, and others delete it before they delete the
        // department.
        Card = card;
        return NewWindow(QLatin1String(windowName), before);
    }

    // Types an amount into the opening-balance cell of the account as a clerk does: the first
    // key opens the editor, Enter takes the text.
    static void TypeAmount(TfrmOBDP* form, const QString& account, const QString& text)
    {
        // The account is looked up in the first column, so a test need not know in which row the
        // grid shows it.
        int row = -1;
        for (int r = 0; r < form->Grid1->rowCount(); ++r)
            if (form->Grid1->item(r, 0)->text() == account)
                row = r;
        // A failed ASSERT in a helper leaves the helper and not the test. The test goes on, but
        // the failure is recorded with the number of the account.
        ASSERT_GE(row, 0) << account.toStdString();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        form->Grid1->setFocus();
        form->Grid1->setCurrentCell(row, 2);
        // Opens the editor of the amount column. It takes the focus from the grid, and that is how
        // it is found on the next line.
        QTest::keyClick(form->Grid1, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != form->Grid1);
        // Selects what the editor starts with, so the keys replace the old amount. An empty text
        // stands for taking the amount away, which needs the Delete key because there is nothing
        // to type.
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    // The rows in grid order as "account=amount", with the amount as displayed: thousands with a
    // comma, negative amounts in brackets, such as "6201=(400)".
    static QStringList Shown(TfrmOBDP* form)
    {
        QStringList rows;
        for (int r = 0; r < form->Grid1->rowCount(); ++r)
            rows << form->Grid1->item(r, 0)->text() + QLatin1Char('=') + form->Grid1->item(r, 2)->text();
        return rows;
    }

    // The lines of the department's opening-balance voucher: account, amount, department.
    QString VoucherLines()
    {
        // Amounts are cast without decimals, and a line without a department shows 0. A revenue of
        // 1000 reads "4101:1000:0" and "4101:-1000:900": the line of the department carries the
        // balance, the other one takes it back. It reads through Scalar(), so a voucher not yet
        // committed is not seen.
        return Scalar(QStringLiteral(
            "select list(L, '|') from (select d.GLACCOUNT || ':' || cast(d.GLAMOUNT as numeric(18,0)) || ':' || "
            "coalesce(d.DEPTID, 0) L from JVDET d inner join DEPTPROJECTOB o on o.JVID = d.JVID where o.DEPTID = 900 "
            "order by d.SEQ)"));
    }

    // Set by FromCard() to the card of the latest call. It turns null by itself when that card is
    // deleted.
    QPointer<TAnchestorForm> Card;
};

// Goes through the whole round: refuse an empty entry, save, read back, change, save again. The
// voucher is compared line by line each time, because the window's total alone would not show a
// wrong sign or a missing counter line.
TEST_F(DepartmentLedgerTest, TheOpeningBalanceIsTypedSavedAsAPostedVoucherReadBackAndRewritten)
{
    ScriptedDialogs dialogs;
    QPointer<TAnchestorForm> window = FromCard(900, "btnOB", "frmOBDP");
    auto* ob = qobject_cast<TfrmOBDP*>(window.data());
    ASSERT_NE(ob, nullptr);
    EXPECT_EQ(ob->windowTitle(), QStringLiteral("Department D-9 - Opening Balance"));
    EXPECT_TRUE(ob->lcNumber->text().startsWith(QLatin1String("D-9")));
    // Leaf accounts of the income statement, not suspended, in number order.
    EXPECT_EQ(Shown(ob), (QStringList{QStringLiteral("4101=0"), QStringLiteral("5101=0"), QStringLiteral("6201=0"),
                                      QStringLiteral("7001=0")}));
    // Nothing entered: nothing is written.
    RunGuarded([&] { ob->SaveAndClose(); });
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Balances of account has not entered yet !")});
    Errors.clear();
    TypeAmount(ob, QStringLiteral("4101"), QStringLiteral("1000"));
    TypeAmount(ob, QStringLiteral("6201"), QStringLiteral("400"));
    // Both amounts are typed without a sign. The expense counts against the revenue, so the total
    // is 1000 - 400 = 600.
    EXPECT_EQ(ob->lblTotal->text(), QStringLiteral("600"));
    EXPECT_EQ(Shown(ob), (QStringList{QStringLiteral("4101=1,000"), QStringLiteral("5101=0"), QStringLiteral("6201=(400)"),
                                      QStringLiteral("7001=0")}));
    ob->btnSaveClose->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return window.isNull() || !window->isVisible(); }));
    // One posted voucher, the tagged lines carrying the balance, the others taking it back.
    // Amounts going up first, then those going down, each in account order.
    EXPECT_EQ(VoucherLines(), QStringLiteral("4101:1000:0|6201:400:900|4101:-1000:900|6201:-400:0"));
    // ISDEPT is 0 for a department; the project's opening balance further down has 1. The date is
    // the company's start, set in this fixture.
    EXPECT_EQ(Scalar(QStringLiteral("select o.ISDEPT || ':' || o.OBDATE || ':' || j.TRANSDESCRIPTION from DEPTPROJECTOB o "
                                    "inner join JV j on j.JVID = o.JVID where o.DEPTID = 900")),
              QStringLiteral("0:2026-01-01:Opening Balance Department D-9"));
    // Four ledger rows for four voucher lines, and together zero: 1000 + 400 - 1000 - 400. The
    // opening balance moves amounts between departments and leaves the ledger's totals as they
    // are.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) || ':' || sum(h.BASEAMOUNT) from GLHIST h inner join JV j on j.GLHISTID = "
                                    "h.GLHISTID inner join DEPTPROJECTOB o on o.JVID = j.JVID")),
              QStringLiteral("4:0.0000"));

    // Opened again from the card it shows what was saved; the expense set to nothing rewrites
    // the voucher with the revenue's two lines only.
    window = FromCard(900, "btnOB", "frmOBDP");
    ob = qobject_cast<TfrmOBDP*>(window.data());
    ASSERT_NE(ob, nullptr);
    EXPECT_EQ(Shown(ob), (QStringList{QStringLiteral("4101=1,000"), QStringLiteral("5101=0"), QStringLiteral("6201=(400)"),
                                      QStringLiteral("7001=0")}));
    EXPECT_EQ(ob->lblTotal->text(), QStringLiteral("600"));
    // The editor starts with the working amount; Enter on it as it stands changes nothing.
    ob->Grid1->setFocus();
    // Row 2 is account 6201 and column 2 the amount, as the list checked above shows.
    ob->Grid1->setCurrentCell(2, 2);
    QTest::keyClick(ob->Grid1, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // The editor offers "-400" where the cell shows "(400)". Taking this text back with Enter must
    // not turn the sign round a second time.
    EXPECT_EQ(editor->text(), QStringLiteral("-400"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(ob->Grid1->item(2, 2)->text(), QStringLiteral("(400)"));
    TypeAmount(ob, QStringLiteral("6201"), QString());
    ob->btnSaveClose->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(VoucherLines(), QStringLiteral("4101:1000:0|4101:-1000:900"));
    // The voucher was rewritten and not joined by a second one, and the link row was kept too.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from JV")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEPTPROJECTOB")), QStringLiteral("1"));
}

// Looks at what the amount cell lets in and at the two ways out of an unsaved window. After each
// refusal the earlier amount must still stand.
TEST_F(DepartmentLedgerTest, TheOpeningBalanceWindowRefusesWhatIsNoNumberAndAsksBeforeLosingTyping)
{
    ScriptedDialogs dialogs;
    QPointer<TAnchestorForm> window = FromCard(900, "btnOB", "frmOBDP");
    auto* ob = qobject_cast<TfrmOBDP*>(window.data());
    ASSERT_NE(ob, nullptr);
    // Letters never reach the cell; a text the number rules refuse leaves the amount as it was.
    TypeAmount(ob, QStringLiteral("5101"), QStringLiteral("12abc"));
    // Row 1 is 5101, a cost account. An amount typed there without a sign counts against the
    // result, so 12 is held as -12.
    EXPECT_EQ(ob->Amount(1), Currency(-12));
    // Handed in directly, so it is the number conversion that has to refuse it. The characters are
    // all ones that occur in numbers, but their order makes none.
    RunGuarded([&] { ob->EnterAmount(1, QStringLiteral("1-2")); });
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(ob->Amount(1), Currency(-12));
    Errors.clear();
    // More than the ledger holds.
    RunGuarded([&] { ob->EnterAmount(0, QStringLiteral("922000000000001")); });
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Net Balance is too big for KESTROVA,\rEnter smaller amount !")});
    // Nothing had been entered for 4101, so its amount must still be zero after the refusal.
    EXPECT_EQ(ob->Amount(0), Currency());
    Errors.clear();
    // Closing with typing asks; Cancel stays, No leaves nothing written.
    dialogs.Answer(mrCancel);
    // The first close() meets Cancel and the window stays; the second one below meets No and goes.
    // Each asks its own question, two in all.
    ob->close();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    dialogs.Answer(mrNo);
    ob->close();
    EXPECT_TRUE(WaitFor([&] { return window.isNull() || !window->isVisible(); }));
    EXPECT_EQ(dialogs.Questions().size(), 2u);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from JV")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEPTPROJECTOB")), QStringLiteral("0"));
}

// Ctrl+S saves the opening balance as the other entry windows save, the amount still in its cell
// editor taken first; the window stays open and closes afterwards without asking.
TEST_F(DepartmentLedgerTest, CtrlSSavesTheOpeningBalanceWithTheAmountStillBeingTyped)
{
    ScriptedDialogs dialogs;
    QPointer<TAnchestorForm> window = FromCard(900, "btnOB", "frmOBDP");
    auto* ob = qobject_cast<TfrmOBDP*>(window.data());
    ASSERT_NE(ob, nullptr);
    TypeAmount(ob, QStringLiteral("4101"), QStringLiteral("1000"));
    // The second amount is typed by hand and not through TypeAmount(), because that helper ends
    // with Enter and would close the editor.
    ob->Grid1->setCurrentCell(2, 2);
    QTest::keyClick(ob->Grid1, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("400"));
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // The line of 6201 proves that the unfinished 400 went into the voucher; without it two lines
    // of 4101 would be all.
    EXPECT_EQ(VoucherLines(), QStringLiteral("4101:1000:0|6201:400:900|4101:-1000:900|6201:-400:0"));
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(ob->lblTotal->text(), QStringLiteral("600"));
    ob->close();
    EXPECT_TRUE(WaitFor([&] { return window.isNull() || !window->isVisible(); }));
    EXPECT_TRUE(dialogs.Questions().empty());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from JV")), QStringLiteral("1"));
}

// Deletes the same department twice: once while a sales order line uses it, once afterwards.
// Between the two attempts everything that hangs on the department has to be complete.
TEST_F(DepartmentLedgerTest, ADeletedDepartmentTakesItsOpeningBalanceAndBudgetAlongButOneInUseKeepsEverything)
{
    ScriptedDialogs dialogs;
    // An opening balance and a budget row for D-9.
    QPointer<TAnchestorForm> window = FromCard(900, "btnOB", "frmOBDP");
    auto* ob = qobject_cast<TfrmOBDP*>(window.data());
    ASSERT_NE(ob, nullptr);
    TypeAmount(ob, QStringLiteral("4101"), QStringLiteral("250"));
    ob->btnSaveClose->click();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // Removes the department's own card, so the list is the only window that deals with this
    // department when it deletes it.
    delete Card.data();
    ExecCommit(QStringLiteral("insert into DEPARTMENTBUDGET (GLACCOUNT, DEPTID, GLYEAR, PERIOD1) values ('4101', 900, 2026, 5)"));
    ExecCommit(QStringLiteral("insert into EXIMPREFDEPARTMENT (BRANCHCODE, DEPTID) values ('B1', 900)"));
    // Remembered now, because the row that links voucher and department goes with the delete and
    // the voucher could not be found through it afterwards.
    const QString voucher = Scalar(QStringLiteral("select JVID from DEPTPROJECTOB where DEPTID = 900"));

    // In use by a sales order line: refused, and nothing of it goes.
    ExecCommit(QStringLiteral("insert into SODET (SOID, SEQ, DEPTID) values (1, 1, 900)"));
    QPointer<TAnchestorForm> list = OpenForm(QStringLiteral("TfrmDepartments"), 0);
    auto* l = qobject_cast<TfrmMasterRecordList*>(list.data());
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->Module()->DataSet()->Locate(QStringLiteral("DEPTID"), Variant(900)));
    dialogs.Answer(mrOk);
    RunGuarded([&] { l->btnDeleteClick(); });
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].startsWith(QLatin1String("Cannot delete D-9"))) << Errors[0].toStdString();
    // One figure per table, joined to one text; RDB$DATABASE has exactly one row and serves to
    // select from nothing else.
    const QString everything = QStringLiteral(
        "select (select count(*) from DEPARTMENT where DEPTID = 900) || (select count(*) from DEPTPROJECTOB) || "
        "(select count(*) from JV) || (select count(*) from JVDET) || (select count(*) from DEPARTMENTBUDGET) || "
        "(select count(*) from EXIMPREFDEPARTMENT) from RDB$DATABASE");
    // One department, one opening balance, one voucher with two lines, one budget row and one
    // branch mapping.
    EXPECT_EQ(Scalar(everything), QStringLiteral("111211"));

    // A parent is refused before anything is looked at.
    Errors.clear();
    ASSERT_TRUE(l->Module()->DataSet()->Locate(QStringLiteral("DEPTID"), Variant(910)));
    dialogs.Answer(mrOk);
    RunGuarded([&] { l->btnDeleteClick(); });
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Cannot delete P-1 P-1 is parent Department !")});

    // No longer in use: the department goes with its opening-balance voucher, its postings,
    // its budget and its branch mapping.
    ExecCommit(QStringLiteral("delete from SODET"));
    Errors.clear();
    ASSERT_TRUE(l->Module()->DataSet()->Locate(QStringLiteral("DEPTID"), Variant(900)));
    dialogs.Answer(mrOk);
    RunGuarded([&] { l->btnDeleteClick(); });
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(everything), QStringLiteral("000000"));
    // The postings are looked for by department and the voucher by its remembered key, so rows
    // that have lost their link are found as well.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLHIST where DEPTID = 900")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from JV where JVID = ") + voucher), QStringLiteral("0"));
}

// Months are chosen, cleared, saved and handed back to the card here. Two sets of totals are
// compared: one over the whole budget, one over the chosen months.
TEST_F(DepartmentLedgerTest, TheBudgetKeepsOneRowPerAccountWithAMonthAndGivesItsMonthsBackToTheCard)
{
    ScriptedDialogs dialogs;
    QPointer<TAnchestorForm> window = FromCard(900, "btnBudget", "frmProjectBudget");
    auto* budget = qobject_cast<TfrmProjectBudget*>(window.data());
    ASSERT_NE(budget, nullptr);
    EXPECT_EQ(budget->windowTitle(), QStringLiteral("Department Budget D-9"));
    EXPECT_EQ(budget->lblProject->text(), QStringLiteral("Dept."));
    EXPECT_FALSE(budget->lblStartDate->isVisible());
    TdmProjectBudget* dm = budget->Module();
    int y, m, d;
    // The budget opens on the current year, so the expected year is taken from the clock and
    // filled into the texts below.
    DecodeDate(Date(), y, m, d);
    EXPECT_EQ(dm->GLYear(), y);
    EXPECT_EQ(budget->seYear->value(), y);
    EXPECT_EQ(dm->Months().size(), 12);
    // Leaf, not suspended accounts of each group.
    const auto accounts = [](TIBDataSet& ds) {
        // Collects the account numbers in the order of the data set and goes back to the first
        // row, so the data set is left as a clerk would find it.
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
        ds.First();
        return out;
    };
    EXPECT_EQ(accounts(dm->tblBudgetRevenue), (QStringList{QStringLiteral("4101"), QStringLiteral("7001")}));
    EXPECT_EQ(accounts(dm->tblBudgetItem), QStringList{QStringLiteral("5101")});
    EXPECT_EQ(accounts(dm->tblBudgetExpense), QStringList{QStringLiteral("6201")});
    // Rows come neither in nor out through the grids.
    EXPECT_FALSE(RunGuarded([&] { dm->tblBudgetRevenue.Append(); }));
    EXPECT_EQ(dm->tblBudgetRevenue.RecordCount(), 2);
    Errors.clear();
    // Writes a month straight into the data set, without the grid. Post() ends the change, and the
    // totals compared below follow from it.
    const auto type = [&](TIBDataSet& ds, const char* account, int month, const char* amount) {
        ASSERT_TRUE(ds.Locate(QStringLiteral("GLACCOUNT"), Variant(QString::fromLatin1(account))));
        ds.Edit();
        ds.FieldByName(QStringLiteral("PERIOD%1").arg(month))->SetAsCurrency(Currency::FromString(QString::fromLatin1(amount)));
        ds.Post();
    };
    type(dm->tblBudgetRevenue, "4101", 1, "1000");
    type(dm->tblBudgetRevenue, "4101", 3, "500");
    type(dm->tblBudgetItem, "5101", 3, "300");
    type(dm->tblBudgetExpense, "6201", 4, "100");
    // Revenue is 1000 + 500 = 1500. Cost 300 and expense 100 go off it, which gives the result of
    // 1,100 checked next.
    EXPECT_EQ(budget->lblRevenueByPeriod->text(), QStringLiteral("1,500"));
    EXPECT_EQ(budget->lblProfitLossByPeriod->text(), QStringLiteral("1,100"));
    // Only March and April chosen: the other month columns hide and the totals follow.
    TRxCheckListBox* months = budget->cbMonth->CheckList();
    // The check list has two entries before the months, so January is entry 2, and March and April
    // are 4 and 5. The loop leaves the first two entries as they are.
    for (int i = 2; i < months->Count(); ++i)
        months->SetChecked(i, i == 4 || i == 5);
    budget->ApplySelection();
    // March and April hold 500 of the revenue, the whole cost of 300 and the whole expense of 100:
    // 500 - 300 - 100 = 100. January's 1000 no longer counts.
    EXPECT_EQ(budget->lblTotRevenue->text(), QStringLiteral("500"));
    EXPECT_EQ(budget->lblProfitLoss->text(), QStringLiteral("100"));
    // In the grid, too, the months begin at column 2: January is hidden, and March in column 4
    // stays visible.
    EXPECT_FALSE(budget->DBGridRevenue->Columns().Items(2)->Visible());
    EXPECT_TRUE(budget->DBGridRevenue->Columns().Items(4)->Visible());
    // Cleared months are zero on every row of the year; the rows stay.
    budget->ClearBudget();
    EXPECT_EQ(dm->Months().size(), 12);
    // Nothing is stored before the save.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEPARTMENTBUDGET")), QStringLiteral("0"));
    budget->btnSaveClose->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return window.isNull() || !window->isVisible(); }));
    // The value -1 marks a column that is null. The revenue keeps its January of 1000, which was
    // not among the chosen months; March and April are 0 on all three rows; January was never
    // filled in for cost and expense.
    EXPECT_EQ(Scalar(QStringLiteral("select list(GLACCOUNT || ':' || DEPTID || ':' || GLYEAR || ':' || coalesce(OPENINGBALANCE, -1) "
                                    "|| ':' || coalesce(cast(PERIOD1 as integer), -1) || ':' || coalesce(cast(PERIOD3 as integer), -1) || ':' || "
                                    "coalesce(cast(PERIOD4 as integer), -1), '|') from (select * from DEPARTMENTBUDGET order by GLACCOUNT)")),
              QStringLiteral("4101:900:%1:-1.0000:1000:0:0|5101:900:%1:-1.0000:-1:0:0|6201:900:%1:-1.0000:-1:0:0").arg(y));
    // The card keeps the months and year for the next call: March and April cleared all
    // months back to the whole year.
    QApplication::processEvents();
    auto* card = qobject_cast<TfrmDept*>(Card.data());
    ASSERT_NE(card, nullptr);
    // One letter per month, A for January to L for December, then the year. All twelve letters are
    // there because clearing brought back the whole year.
    EXPECT_EQ(card->BudgetPeriod, QStringLiteral("ABCDEFGHIJKL;%1").arg(y));

    // Opened again on January and the year before: the state comes in; a zero January removes
    // the revenue row; closing unsaved asks and No keeps the stored budget.
    card->BudgetPeriod = QStringLiteral("AL;%1").arg(y);
    // Can stay empty: the earlier budget window has closed, so no visible window of this name is
    // left to be confused with the new one.
    QList<QWidget*> before;
    card->btnBudget->click();
    window = NewWindow(QStringLiteral("frmProjectBudget"), before);
    budget = qobject_cast<TfrmProjectBudget*>(window.data());
    ASSERT_NE(budget, nullptr);
    dm = budget->Module();
    // The letters A and L come in as months 1 and 12, so the state stored in the card really
    // decides what is shown.
    EXPECT_EQ(dm->Months(), (QStringList{QStringLiteral("1"), QStringLiteral("12")}));
    EXPECT_EQ(budget->lblTotRevenue->text(), QStringLiteral("1,000"));
    // Sets the only amount of the chosen months to zero, which the total follows at once although
    // nothing is saved.
    type(dm->tblBudgetRevenue, "4101", 1, "0");
    EXPECT_EQ(budget->lblTotRevenue->text(), QStringLiteral("0"));
    dialogs.Answer(mrNo);
    budget->close();
    EXPECT_TRUE(WaitFor([&] { return window.isNull() || !window->isVisible(); }));
    // The row is still stored. The zero was given up with the No, so neither the amount nor the
    // row was touched.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEPARTMENTBUDGET where GLACCOUNT = '4101'")), QStringLiteral("1"));
    QApplication::processEvents();
    EXPECT_EQ(card->BudgetPeriod, QStringLiteral("AL;%1").arg(y));
}

// Types into the grid itself. Enter has to take the cell, walk through the months and, at the end
// of a group, change to the next tab; the budget then has to hold exactly what was typed.
TEST_F(DepartmentLedgerTest, AClerkTypesTheBudgetIntoTheGridAndEnterWalksThroughTheMonthsAndGroups)
{
    ScriptedDialogs dialogs;
    QPointer<TAnchestorForm> window = FromCard(900, "btnBudget", "frmProjectBudget");
    auto* budget = qobject_cast<TfrmProjectBudget*>(window.data());
    ASSERT_NE(budget, nullptr);
    TdmProjectBudget* dm = budget->Module();
    budget->PageControl1->setCurrentWidget(budget->DBGridRevenue);
    TNvDBGrid* grid = budget->DBGridRevenue;
    grid->setFocus();
    // 7001 is the last revenue account, so the walk ends the group after this row and needs no
    // further ones.
    dm->tblBudgetRevenue.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("7001")));
    // Column 2 is January. Enter after the first amount therefore has to lead to column 3,
    // February.
    grid->SetSelectedIndex(2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("750"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid->SelectedIndex(), 3);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("250"));
    // Enter through the remaining months reaches the end of the revenue group: the cost tab.
    for (int i = 0; i < 11 && budget->PageControl1->currentWidget() == grid; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // February to December are columns 3 to 13, so eleven times Enter is enough to leave the row;
    // the loop stops earlier if the tab changes before that.
    EXPECT_EQ(budget->PageControl1->currentWidget(), budget->DBGridItem);
    // The grid left stands on its first row and column again.
    EXPECT_EQ(dm->tblBudgetRevenue.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("4101"));
    EXPECT_EQ(grid->SelectedIndex(), 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // 750 for January and 250 for February. The second amount was taken by the first Enter of the
    // walk.
    EXPECT_EQ(budget->lblRevenueByPeriod->text(), QStringLiteral("1,000"));
    // Ctrl+R on the row clears its months; saving leaves no row for it.
    dm->tblBudgetRevenue.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("7001")));
    budget->ClearThisRecord(grid);
    EXPECT_EQ(budget->lblRevenueByPeriod->text(), QStringLiteral("0"));
    dm->tblBudgetRevenue.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("4101")));
    budget->PageControl1->setCurrentWidget(grid);
    grid->setFocus();
    // Column 13 is December, the last month of the row, so the PERIOD12 column must receive this
    // amount.
    grid->SetSelectedIndex(13);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("90"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    budget->btnSaveClose->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // One row is left: 7001 had its months cleared before the save, and a row without amounts is
    // not kept.
    EXPECT_EQ(Scalar(QStringLiteral("select list(GLACCOUNT || ':' || cast(PERIOD12 as integer)) from DEPARTMENTBUDGET")),
              QStringLiteral("4101:90"));
}

// Neither clerk sees the other's entry while typing. The save has to notice it, and the second
// voucher must not be left behind without an opening balance to belong to.
TEST_F(DepartmentLedgerTest, TwoClerksEnteringTheSameDepartmentsOpeningBalanceLeaveOneVoucher)
{
    ScriptedDialogs dialogs;
    QPointer<TAnchestorForm> first = FromCard(900, "btnOB", "frmOBDP");
    // The second clerk works on a connection of its own.
    auto other = OpenCompany(Company.Path());
    // Opened with -1 where the later tests pass the key of a voucher: when this window opens, the
    // department has none yet.
    QPointer<TfrmOBDP> second = CreateForm<TfrmOBDP>(nullptr, other.get(), 900, -1, 1, 0);
    second->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    auto* one = qobject_cast<TfrmOBDP*>(first.data());
    ASSERT_NE(one, nullptr);
    TypeAmount(one, QStringLiteral("4101"), QStringLiteral("100"));
    TypeAmount(second, QStringLiteral("4101"), QStringLiteral("200"));
    one->btnSaveClose->click();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    second->btnSaveClose->click();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Cannot be Changed!, because Department D-9 has Opening Balance.")});
    // The loser's typing stays on screen; one voucher, the first clerk's.
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    // The amount typed by the second clerk is still in the window, although the save was refused.
    EXPECT_EQ(second->Amount(0), Currency(200));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from JV")), QStringLiteral("1"));
    EXPECT_EQ(VoucherLines(), QStringLiteral("4101:100:0|4101:-100:900"));
    dialogs.Answer(mrNo);
    // This window uses the connection in other and must be gone before that ends. An answer is
    // waiting in case it asks about its typing.
    delete second.data();
}

// The project runs from March 2024 to October 2025. Both years are therefore cut short, one at the
// beginning and one at the end, and each limit is tried from both sides.
TEST_F(DepartmentLedgerTest, AProjectsBudgetKeepsToTheMonthsAndYearsTheProjectRuns)
{
    ScriptedDialogs dialogs;
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, START_DATE, FINSHED_DATE) "
                              "values (70, 'PRJ-7', 'Bridge', '2024-03-15', '2025-10-20')"));
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    // This page takes the key of the project as its ID text; the opening-balance page further down
    // takes it as a number parameter.
    registry->SetIDText(QStringLiteral("70"));
    registry->Params().Int1 = 1;
    QList<QWidget*> before;
    ASSERT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_BudgetDeptProject")); }));
    QPointer<TAnchestorForm> window = NewWindow(QStringLiteral("frmProjectBudget"), before);
    auto* budget = qobject_cast<TfrmProjectBudget*>(window.data());
    ASSERT_NE(budget, nullptr);
    TdmProjectBudget* dm = budget->Module();
    EXPECT_EQ(budget->windowTitle(), QStringLiteral("Project Budget PRJ-7"));
    EXPECT_TRUE(budget->lblStartDate->isVisible());
    // The start year, March to December.
    EXPECT_EQ(dm->GLYear(), 2024);
    // March to December are ten months, and the check list has its two leading entries in
    // addition.
    EXPECT_EQ(dm->Months().first(), QStringLiteral("3"));
    EXPECT_EQ(dm->Months().size(), 10);
    EXPECT_EQ(budget->cbMonth->CheckList()->Count(), 2 + 10);
    // The columns of months before the start are hidden, which does not stop an amount from being
    // set through the data set, as the next steps do.
    EXPECT_FALSE(budget->DBGridItem->Columns().Items(3)->Visible());  // February
    TIBDataSet& cost = dm->tblBudgetItem;
    // Sets one month of the first cost account and returns false if that is refused. The record
    // then stays in edit, so the test cancels it before it goes on.
    const auto enter = [&](int month, const char* amount) {
        return RunGuarded([&] {
            cost.First();
            cost.Edit();
            cost.FieldByName(QStringLiteral("PERIOD%1").arg(month))->SetAsCurrency(Currency::FromString(QString::fromLatin1(amount)));
            cost.Post();
        });
    };
    // Before the start month a positive amount is refused; a negative one passes.
    EXPECT_FALSE(enter(2, "10"));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Budget Period can't less than Period3")});
    cost.Cancel();
    Errors.clear();
    // A correction below zero is let through in the same month in which 10 was refused, so the
    // amount's sign is part of the rule.
    EXPECT_TRUE(enter(2, "-10"));
    EXPECT_TRUE(enter(3, "110"));
    // Years outside the project are refused and the box steps back toward them.
    budget->seYear->setValue(2023);
    // Changing the value of the box is enough to have the year checked. It goes back to 2024, and
    // no second message may come from that step back.
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Year must be greater than 2023")});
    EXPECT_EQ(budget->seYear->value(), 2024);
    Errors.clear();
    budget->seYear->setValue(2025);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(dm->GLYear(), 2025);
    // 2025 is cut at the other end: it begins with month 1 and stops at the month of the finish
    // date.
    EXPECT_EQ(dm->Months().size(), 10);  // January to October
    EXPECT_EQ(dm->Months().last(), QStringLiteral("10"));
    budget->seYear->setValue(2026);
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Year must be less than 2026")});
    EXPECT_EQ(budget->seYear->value(), 2025);
    // The refused 2026 changed neither the box for good nor the year the module works on.
    EXPECT_EQ(dm->GLYear(), 2025);
    Errors.clear();
    EXPECT_FALSE(enter(11, "5"));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Budget Period can't greater than Period10")});
    cost.Cancel();
    Errors.clear();
    EXPECT_TRUE(enter(1, "50"));
    // A project's totals take every year of its budget; the header keeps them when saved.
    EXPECT_EQ(budget->lblItemByPeriod->text(), QStringLiteral("150"));
    // The total read before saving is -10 + 110 from 2024 and 50 from 2025, together 150. The
    // saved project header must show the same amount.
    budget->btnSaveClose->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select cast(BUDGETITEM as integer) || ':' || cast(BUDGETREVENUE as integer) from PROJECT "
                                    "where PROJECTID = 70")),
              QStringLiteral("150:0"));
    // One row for each year in which the account has an amount.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PROJECTBUDGET where PROJECTID = 70")), QStringLiteral("2"));
}

// The same window as for a department, but here the tagged line carries PROJECTID, and no
// department is set.
TEST_F(DepartmentLedgerTest, AProjectsOpeningBalanceCarriesTheProjectOnItsTaggedLines)
{
    ScriptedDialogs dialogs;
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME) values (70, 'PRJ-7', 'Bridge')"));
    TRegisterShowPage* registry = GetRegisterShowPage();
    registry->ClearParams();
    // The key of the project goes into a number parameter; the ID text is left empty.
    registry->Params().Int1 = 70;
    registry->Params().Int2 = 1;
    QList<QWidget*> before;
    ASSERT_TRUE(RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_OBDeptProject")); }));
    QPointer<TAnchestorForm> window = NewWindow(QStringLiteral("frmOBDP"), before);
    auto* ob = qobject_cast<TfrmOBDP*>(window.data());
    ASSERT_NE(ob, nullptr);
    EXPECT_EQ(ob->windowTitle(), QStringLiteral("Project PRJ-7 - Opening Balance"));
    TypeAmount(ob, QStringLiteral("5101"), QStringLiteral("75"));
    // A cost of 75 stands alone, so the total is negative and shown in brackets.
    EXPECT_EQ(ob->lblTotal->text(), QStringLiteral("(75)"));
    ob->btnSaveClose->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select o.ISDEPT || ':' || o.PROJECTID || ':' || coalesce(o.DEPTID, 0) || ':' || "
                                    "j.TRANSDESCRIPTION from DEPTPROJECTOB o inner join JV j on j.JVID = o.JVID")),
              QStringLiteral("1:70:0:Opening Balance Project PRJ-7"));
    // The line with the project carries 75 and the one without takes it back. No filter is needed,
    // since the database holds a single voucher.
    EXPECT_EQ(Scalar(QStringLiteral("select list(d.GLACCOUNT || ':' || cast(d.GLAMOUNT as integer) || ':' || "
                                    "coalesce(d.PROJECTID, 0), '|') from JVDET d")),
              QStringLiteral("5101:75:70|5101:-75:0"));
}

// Two rules of the module without its window: it does not commit a transaction it was given, and a
// row cannot be moved to a department that already has an opening balance.
TEST_F(DepartmentLedgerTest, TheOpeningBalanceModuleInACallersTransactionLeavesTheCommitToItAndKeepsOnePerDepartment)
{
    // As the cut-off uses it: the caller's transaction, a department set before the row is made.
    TIBTransaction outside;
    outside.SetDefaultDatabase(Db.get());
    outside.StartTransaction();
    TdmOBDP first(nullptr, Db.get(), -1, 0, 0, 1, &outside);
    // The database is attached first, the department set next, and the row opened last, so that
    // the new row can take over the department.
    first.AttachDatabase();
    first.DeptProjectID = 900;
    first.OpenOB(-1);
    first.TblOBDP.FieldByName(QStringLiteral("OBDATE"))->SetAsDateTime(EncodeDate(2026, 1, 1));
    // Two lines per account. The last value tells them apart: 1 is the line that gets the
    // department, -1 the one that balances it. With -30 on the first, the voucher reads
    // "4101:30:0|4101:-30:900".
    first.SaveOB({{QStringLiteral("4101"), Currency(-30), Currency(-30), QStringLiteral("Sales"), 1},
                  {QStringLiteral("4101"), Currency(30), Currency(30), QStringLiteral("Sales"), -1}});
    // The key of the voucher is known right after the save, although the transaction is still
    // open.
    EXPECT_GT(first.JVID(), 0);
    EXPECT_TRUE(outside.InTransaction());
    // Nothing is visible from outside until the caller commits.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEPTPROJECTOB")), QStringLiteral("0"));
    outside.Commit();
    EXPECT_EQ(VoucherLines(), QStringLiteral("4101:30:0|4101:-30:900"));

    // Another row moved onto a department that has one gets its own department back, with the
    // reason naming the department that has it.
    TdmOBDP second(nullptr, Db.get(), 911, -1, 0, 1, nullptr);
    QStringList raised;
    // Takes the reason as text. The assignment below does not throw; it ends with the old
    // department back in the field.
    second.Onraise = [&](QObject*, const QString& text) { raised << text; };
    second.AttachDatabase();
    second.OpenOB(-1);
    second.TblOBDP.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(900);
    EXPECT_EQ(raised, QStringList{QStringLiteral("Cannot be Changed!, because Nine has Opening Balance.")});
    // The field holds 911 again, the department this module was opened for, so the refused 900
    // cannot be saved by mistake.
    EXPECT_EQ(second.TblOBDP.FieldByName(QStringLiteral("DEPTID"))->AsInteger(), 911);
}

// Department 910 has a sub-department, which makes it a parent. The refusal comes when the row is
// put into edit, so not a single amount can be typed.
TEST_F(DepartmentLedgerTest, AParentDepartmentCarriesNoBudget)
{
    ScriptedDialogs dialogs;
    QPointer<TAnchestorForm> window = FromCard(910, "btnBudget", "frmProjectBudget");
    auto* budget = qobject_cast<TfrmProjectBudget*>(window.data());
    ASSERT_NE(budget, nullptr);
    TIBDataSet& revenue = budget->Module()->tblBudgetRevenue;
    EXPECT_FALSE(RunGuarded([&] { revenue.Edit(); }));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("P-1 is parent Department !")});
    // The data set was left as it was, and the module has nothing to save. Closing the window
    // would have no reason to ask.
    EXPECT_EQ(revenue.State(), TDataSetState::dsBrowse);
    EXPECT_FALSE(budget->Module()->Modified());
}

} // namespace

// The voucher is written and posted, then the opening-balance row is refused because another
// clerk's opening balance of the department, posted but not committed, holds its place.
TEST_F(DepartmentLedgerTest, AnOpeningBalanceSaveRefusedHalfWayLeavesNothingAndSavesOnceTheOtherClerkGivesUp)
{
    ScriptedDialogs dialogs;
    QPointer<TAnchestorForm> window = FromCard(900, "btnOB", "frmOBDP");
    auto* ob = qobject_cast<TfrmOBDP*>(window.data());
    ASSERT_NE(ob, nullptr);
    TypeAmount(ob, QStringLiteral("4101"), QStringLiteral("250"));
    // Another clerk has posted an opening balance for the same department, not yet committed.
    auto other = OpenCompany(Company.Path());
    // Belongs to the other clerk and stays open while this window saves, so its uncommitted row
    // keeps the place of the department occupied.
    TIBTransaction outside;
    outside.SetDefaultDatabase(other.get());
    outside.StartTransaction();
    {
        // Lives just for this block. Its rows stay in the transaction outside, which is the test's
        // own and is still open afterwards.
        TdmOBDP pending(nullptr, other.get(), 900, -1, 0, 1, &outside);
        pending.AttachDatabase();
        pending.OpenOB(-1);
        pending.SaveOB({{QStringLiteral("5101"), Currency(7), Currency(7), QStringLiteral("Cost"), 1},
                        {QStringLiteral("5101"), Currency(-7), Currency(-7), QStringLiteral("Cost"), -1}});
    }
    // The ledger may hold rows from before, so it is compared with this number; the other tables
    // must be empty.
    const QString glBefore = Scalar(QStringLiteral("select count(*) from GLHIST"));
    ob->btnSaveClose->click();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Cannot be Changed!, because Department D-9 has Opening Balance.")});
    Errors.clear();
    ASSERT_FALSE(window.isNull());
    EXPECT_TRUE(ob->isVisible());
    EXPECT_EQ(ob->Amount(0), Currency(250));
    // With the other clerk's rows withdrawn, any voucher or link row counted below would be one
    // that the failed save of this window had left.
    outside.Rollback();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from JV")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from JVDET")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEPTPROJECTOB")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLHIST")), glBefore);
    // The other clerk gave up: the same window saves now.
    ob->btnSaveClose->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return window.isNull() || !window->isVisible(); }));
    EXPECT_EQ(VoucherLines(), QStringLiteral("4101:250:0|4101:-250:900"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from JV")), QStringLiteral("1"));
}

// In a caller's transaction a save refused half-way (the voucher written and posted, the
// opening-balance row refused) takes back its own rows only: the caller's earlier work and its
// transaction stay, and the same module saves in it once the other clerk gives up.
TEST_F(DepartmentLedgerTest, AnOpeningBalanceRefusedHalfWayInACallersTransactionTakesBackOnlyItsOwnRows)
{
    auto other = OpenCompany(Company.Path());
    TIBTransaction held;
    held.SetDefaultDatabase(other.get());
    held.StartTransaction();
    {
        // Holds the place of the department in a transaction on another connection; the rows stay
        // there when the module itself goes.
        TdmOBDP pending(nullptr, other.get(), 900, -1, 0, 1, &held);
        pending.AttachDatabase();
        pending.OpenOB(-1);
        pending.SaveOB({{QStringLiteral("5101"), Currency(7), Currency(7), QStringLiteral("Cost"), 1},
                        {QStringLiteral("5101"), Currency(-7), Currency(-7), QStringLiteral("Cost"), -1}});
    }
    TIBTransaction outside;
    outside.SetDefaultDatabase(Db.get());
    // With nowait the conflict with the held row comes back at once as an error. Waiting for the
    // other transaction would block the test, since the same thread would have to end it.
    outside.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    outside.StartTransaction();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(&outside);
    // Reads within the caller's own transaction. Rows left by a half-finished save would be
    // visible here, while Scalar(), which has a connection of its own, could not see them before
    // the commit.
    const auto inOutside = [&](const QString& sql) {
        q.Close();
        q.SetSQLText(sql);
        q.ExecQuery();
        const QString value = q.Eof() || q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString();
        q.Close();
        return value;
    };
    // Stands for the work the caller has done before. If the refused save rolled back the whole
    // transaction, this project would disappear with it.
    q.SetSQLText(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO) values (77, 'P-77')"));
    q.ExecQuery();
    q.Close();
    const QString glBefore = inOutside(QStringLiteral("select count(*) from GLBALANCETEMP"));
    const QString histBefore = inOutside(QStringLiteral("select count(*) from GLHIST"));
    // The same lines are used for both attempts, so the second can succeed for one reason alone:
    // the place has become free.
    const std::vector<TOBJournalLine> lines{{QStringLiteral("4101"), Currency(-250), Currency(-250), QStringLiteral("Sales"), 1},
                                            {QStringLiteral("4101"), Currency(250), Currency(250), QStringLiteral("Sales"), -1}};
    TdmOBDP mine(nullptr, Db.get(), 900, -1, 0, 1, &outside);
    mine.AttachDatabase();
    mine.OpenOB(-1);
    try {
        mine.SaveOB(lines);
        ADD_FAILURE() << "a save into a place another clerk holds went through";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot be Changed!, because Department D-9 has Opening Balance."));
    }
    ASSERT_TRUE(outside.InTransaction());
    EXPECT_EQ(inOutside(QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = 77")), QStringLiteral("P-77"));
    // The voucher and its lines were written before the refusal. They must be gone inside the
    // transaction too, or the caller's commit would keep them.
    EXPECT_EQ(inOutside(QStringLiteral("select count(*) from JV")), QStringLiteral("0"));
    EXPECT_EQ(inOutside(QStringLiteral("select count(*) from JVDET")), QStringLiteral("0"));
    EXPECT_EQ(inOutside(QStringLiteral("select count(*) from DEPTPROJECTOB")), QStringLiteral("0"));
    EXPECT_EQ(inOutside(QStringLiteral("select count(*) from GLBALANCETEMP")), glBefore);
    EXPECT_EQ(inOutside(QStringLiteral("select count(*) from GLHIST")), histBefore);
    held.Rollback();
    // Called again on the same module without opening it anew, so the refusal must have left it
    // able to save.
    mine.SaveOB(lines);
    outside.Commit();
    EXPECT_EQ(VoucherLines(), QStringLiteral("4101:250:0|4101:-250:900"));
    EXPECT_EQ(Scalar(QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = 77")), QStringLiteral("P-77"));
}

// Two windows on two connections change different months of one account. The first half saves one
// after the other, the second half lets the two changes overlap.
TEST_F(DepartmentLedgerTest, TwoClerksBudgetingTheSameAccountKeepEachOthersMonths)
{
    ScriptedDialogs dialogs;
    auto other = OpenCompany(Company.Path());
    // Both windows read the budget while it is empty. What the first one saves is therefore not
    // yet known to the second.
    QPointer<TfrmProjectBudget> a = CreateForm<TfrmProjectBudget>(nullptr, Db.get(), 900, 1, HWND(), 0, 0, nullptr, QString());
    QPointer<TfrmProjectBudget> b = CreateForm<TfrmProjectBudget>(nullptr, other.get(), 900, 1, HWND(), 0, 0, nullptr, QString());
    for (TfrmProjectBudget* f : {a.data(), b.data()}) {
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    }
    // Types into the month column of the Sales row, takes it with Enter and goes down a row,
    // which posts it.
    const auto type = [](TfrmProjectBudget* f, int column, const QString& text) {
        // Two windows take turns in this test, and the keys go to whichever widget has the focus
        // in the active one, so the window has to be brought forward each time.
        f->activateWindow();
        QTest::qWaitForWindowActive(f);
        f->PageControl1->setCurrentWidget(f->DBGridRevenue);
        f->DBGridRevenue->setFocus();
        f->Module()->tblBudgetRevenue.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("4101")));
        f->DBGridRevenue->SetSelectedIndex(column);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    };
    // Three months of each stored row, with -1 for a month that was never filled in:
    // "4101:100:50:-1" has January and February but no March.
    const auto stored = [this] {
        return Scalar(QStringLiteral("select list(GLACCOUNT || ':' || coalesce(cast(PERIOD1 as integer), -1) || ':' || "
                                     "coalesce(cast(PERIOD2 as integer), -1) || ':' || coalesce(cast(PERIOD3 as integer), -1)) "
                                     "from DEPARTMENTBUDGET"));
    };
    // The first clerk's January is saved while the second still shows the row empty: the
    // second clerk's February keeps it.
    type(a, 2, QStringLiteral("100"));
    a->btnSaveClose->click();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // Column 3 is February. The row still looks empty here, so it has to be read again when it is
    // changed, or the save would lose January.
    type(b, 3, QStringLiteral("50"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // 100 from the first clerk and 50 of its own: the window already counts the other's January
    // before it saves.
    EXPECT_EQ(b->lblRevenueByPeriod->text(), QStringLiteral("150"));
    b->btnSaveClose->click();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(stored(), QStringLiteral("4101:100:50:-1"));

    // Posted by one clerk, not yet saved: the other's row is refused with the lock conflict,
    // keeps its typing and is taken once the first clerk has saved.
    a = CreateForm<TfrmProjectBudget>(nullptr, Db.get(), 900, 1, HWND(), 0, 0, nullptr, QString());
    // Saving has closed the first pair of windows, so both are opened again; they now start from
    // the same stored row.
    b = CreateForm<TfrmProjectBudget>(nullptr, other.get(), 900, 1, HWND(), 0, 0, nullptr, QString());
    for (TfrmProjectBudget* f : {a.data(), b.data()}) {
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    }
    // The row is posted in this window's transaction but not committed, which is what holds it
    // against the other window.
    type(a, 2, QStringLiteral("120"));
    type(b, 4, QStringLiteral("30"));
    ASSERT_EQ(Errors.size(), 1);
    // The wording is Firebird's own for a row changed by a transaction that is still open, so a
    // part of the message is compared and not the whole.
    EXPECT_TRUE(Errors.first().contains(QLatin1String("update conflicts with concurrent update")))
        << Errors.first().toStdString();
    Errors.clear();
    EXPECT_EQ(b->Module()->tblBudgetRevenue.FieldByName(QStringLiteral("PERIOD3"))->AsCurrency(), Currency(30));
    // The order counts: the first save ends the lock, and the second can then post its row with
    // the amount that was refused before.
    a->btnSaveClose->click();
    b->btnSaveClose->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // January comes from the first clerk's change, February from the first half of the test, and
    // March from the row that had to wait.
    EXPECT_EQ(stored(), QStringLiteral("4101:120:50:30"));
    dialogs.Answer(mrNo);
    // Uses the connection in other, which ends with this function, so the window is deleted here
    // and not left to TearDown().
    delete b.data();
    delete a.data();
}

// Keys that act on the window while the grid has the focus, in one case with the editor open. Each
// of them has to reach the window without ending up as text in the cell.
TEST_F(DepartmentLedgerTest, BudgetKeysCtrlRClearsTheRowAndAltASavesTheCellStillBeingTyped)
{
    ScriptedDialogs dialogs;
    QPointer<TAnchestorForm> window = FromCard(900, "btnBudget", "frmProjectBudget");
    auto* budget = qobject_cast<TfrmProjectBudget*>(window.data());
    ASSERT_NE(budget, nullptr);
    TdmProjectBudget* dm = budget->Module();
    budget->activateWindow();
    QTest::qWaitForWindowActive(budget);
    budget->PageControl1->setCurrentWidget(budget->DBGridRevenue);
    TNvDBGrid* grid = budget->DBGridRevenue;
    grid->setFocus();
    dm->tblBudgetRevenue.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("7001")));
    grid->SetSelectedIndex(2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30"));
    // Enter takes the 30 into the row but does not post it yet; the totals are checked after the
    // row has been left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Down posts the row, Up comes back to it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(budget->lblRevenueByPeriod->text(), QStringLiteral("30"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(dm->tblBudgetRevenue.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("7001"));
    // Ctrl+R on the row clears its months.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::ControlModifier);
    EXPECT_EQ(budget->lblRevenueByPeriod->text(), QStringLiteral("0"));
    dm->tblBudgetRevenue.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("4101")));
    // Column 4 is March, so the 77 has to be found in PERIOD3.
    grid->SetSelectedIndex(4);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("77"));
    // "S&ave && Close" by its key while the cell's editor is still open: the typed month goes in.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(WaitFor([&] { return window.isNull() || !window->isVisible(); }));
    // One row: the 30 of account 7001 was cleared with Ctrl+R, so no row is stored for it, and the
    // unfinished 77 was taken along by the save.
    EXPECT_EQ(Scalar(QStringLiteral("select list(GLACCOUNT || ':' || coalesce(cast(PERIOD3 as integer), -1)) from DEPARTMENTBUDGET")),
              QStringLiteral("4101:77"));
}

// The clerk leaves the amount's cell editor open: closing the window, or saving by the button's
// key, takes what is typed there; a text refused there keeps the window open.
TEST_F(DepartmentLedgerTest, AnAmountStillBeingTypedIsTakenWhenTheWindowClosesOrSaves)
{
    ScriptedDialogs dialogs;
    {
        QPointer<TAnchestorForm> window = FromCard(900, "btnOB", "frmOBDP");
        auto* ob = qobject_cast<TfrmOBDP*>(window.data());
        ASSERT_NE(ob, nullptr);
        ob->activateWindow();
        QTest::qWaitForWindowActive(ob);
        ob->Grid1->setFocus();
        ob->Grid1->setCurrentCell(0, 2);
        // A digit pressed on the grid opens the editor with that digit in it. The two zeros typed
        // next make 500 of the 5.
        QTest::keyClick(ob->Grid1, Qt::Key_5);
        ASSERT_NE(QApplication::focusWidget(), ob->Grid1);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00"));
        dialogs.Answer(mrYes);
        ob->close();
        QApplication::processEvents();
        EXPECT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        // The answer Yes saves on closing, and the amount was never confirmed with Enter, so the
        // close has to take it from the editor before it saves.
        EXPECT_EQ(VoucherLines(), QStringLiteral("4101:500:0|4101:-500:900"));
        EXPECT_TRUE(WaitFor([&] { return window.isNull() || !window->isVisible(); }));
    }
    {
        QPointer<TAnchestorForm> window = FromCard(900, "btnOB", "frmOBDP");
        auto* ob = qobject_cast<TfrmOBDP*>(window.data());
        ASSERT_NE(ob, nullptr);
        ob->activateWindow();
        QTest::qWaitForWindowActive(ob);
        ob->Grid1->setFocus();
        ob->Grid1->setCurrentCell(0, 2);
        QTest::keyClick(ob->Grid1, Qt::Key_5);
        // Makes "5-5", which consists of permitted characters but is no number. The save has to
        // stop at it and must not fall back on the stored amount without a word.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("-5"));
        ob->btnSaveClose->click();
        EXPECT_EQ(Errors.size(), 1);
        Errors.clear();
        ASSERT_FALSE(window.isNull());
        EXPECT_TRUE(ob->isVisible());
        // Still the voucher of the first block, so the refused save has written nothing.
        EXPECT_EQ(VoucherLines(), QStringLiteral("4101:500:0|4101:-500:900"));
        ob->Grid1->setFocus();
        ob->Grid1->setCurrentCell(0, 2);
        // Starts a new entry in the same cell: the 6 replaces what was there, and with the zeros
        // the amount becomes 600.
        QTest::keyClick(ob->Grid1, Qt::Key_6);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00"));
        ob->btnSaveClose->click();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(WaitFor([&] { return window.isNull() || !window->isVisible(); }));
        EXPECT_EQ(VoucherLines(), QStringLiteral("4101:600:0|4101:-600:900"));
    }
    {
        QPointer<TAnchestorForm> window = FromCard(900, "btnBudget", "frmProjectBudget");
        auto* budget = qobject_cast<TfrmProjectBudget*>(window.data());
        ASSERT_NE(budget, nullptr);
        budget->activateWindow();
        QTest::qWaitForWindowActive(budget);
        budget->PageControl1->setCurrentWidget(budget->DBGridRevenue);
        budget->DBGridRevenue->setFocus();
        // Column 2 of the first revenue row, which is January of account 4101.
        budget->DBGridRevenue->SetSelectedIndex(2);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("44"));
        dialogs.Answer(mrYes);
        budget->close();
        QApplication::processEvents();
        // Two over the whole test: one in the first block and this one. The middle block asked
        // nothing, since it reported an error and then saved by the button.
        EXPECT_EQ(dialogs.Questions().size(), 2u);
        EXPECT_TRUE(WaitFor([&] { return window.isNull() || !window->isVisible(); }));
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("select list(GLACCOUNT || ':' || cast(PERIOD1 as integer)) from DEPARTMENTBUDGET")),
                  QStringLiteral("4101:44"));
    }
}

// Two clerks change the same saved opening balance at once: the one who starts second is
// refused at the first amount, and keeps nothing of it; the first one's save is whole, and the
// second goes on from it, never from the voucher as it was before.
TEST_F(DepartmentLedgerTest, TwoClerksChangingOneSavedOpeningBalanceAtOnceLockEachOtherOut)
{
    ScriptedDialogs dialogs;
    {
        QPointer<TAnchestorForm> window = FromCard(900, "btnOB", "frmOBDP");
        auto* ob = qobject_cast<TfrmOBDP*>(window.data());
        ASSERT_NE(ob, nullptr);
        TypeAmount(ob, QStringLiteral("4101"), QStringLiteral("100"));
        ob->btnSaveClose->click();
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    }
    // The second window is opened on this voucher, as a clerk's window is when the department
    // already has an opening balance.
    const int jv = Scalar(QStringLiteral("select JVID from DEPTPROJECTOB where DEPTID = 900")).toInt();
    QPointer<TAnchestorForm> first = FromCard(900, "btnOB", "frmOBDP");
    auto* one = qobject_cast<TfrmOBDP*>(first.data());
    ASSERT_NE(one, nullptr);
    auto other = OpenCompany(Company.Path());
    QPointer<TfrmOBDP> second = CreateForm<TfrmOBDP>(nullptr, other.get(), 900, jv, 1, 0);
    second->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second));
    // The first change of an amount takes the lock on the saved voucher; opening the window has
    // not done so.
    TypeAmount(one, QStringLiteral("4101"), QStringLiteral("150"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    TypeAmount(second, QStringLiteral("5101"), QStringLiteral("40"));
    EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_CANNOT_LOCKED.Text()});
    Errors.clear();
    // The refused amount is not kept in the grid: the row is back at zero and the total at the 100
    // that was loaded.
    EXPECT_EQ(second->Amount(1), Currency());
    EXPECT_EQ(second->lblTotal->text(), QStringLiteral("100"));
    // The date starts a change the same way.
    RunGuarded([&] { second->Module()->TblOBDP.Edit(); });
    // Editing the date's row is refused with the same message, so no way into a change goes round
    // the lock.
    EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_CANNOT_LOCKED.Text()});
    Errors.clear();
    one->btnSaveClose->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(VoucherLines(), QStringLiteral("4101:150:0|4101:-150:900"));
    // The refused window still shows the voucher as it was opened: the next change there
    // brings what the first clerk saved, and the clerk goes on from it.
    RunGuarded([&] { second->Module()->TblOBDP.Edit(); });
    // The lock is free now, but the voucher is no longer the one this window has loaded. The
    // change is refused with another message, so the clerk learns that the figures are new.
    EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text()});
    Errors.clear();
    EXPECT_FALSE(second->Module()->Editing());
    // The amount typed here is refused once more, with the same message. The total of 150 below is
    // the first clerk's, without the 40.
    TypeAmount(second, QStringLiteral("5101"), QStringLiteral("40"));
    EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text()});
    Errors.clear();
    EXPECT_EQ(second->lblTotal->text(), QStringLiteral("150"));
    // Typed once more on the figures now loaded, the amount is taken: 150 - 40 = 110.
    TypeAmount(second, QStringLiteral("5101"), QStringLiteral("40"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(second->lblTotal->text(), QStringLiteral("110"));
    second->btnSaveClose->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // Both clerks' amounts are in the voucher. Saving the second window from its old state would
    // have brought back the 100.
    EXPECT_EQ(VoucherLines(), QStringLiteral("4101:150:0|5101:40:900|4101:-150:900|5101:-40:0"));
    EXPECT_TRUE(dialogs.Questions().empty());
    // Saving normally closes the window; it is deleted here if it is still there, because its
    // connection ends with this function.
    if (!second.isNull())
        delete second.data();
}

// The department's card being edited by another clerk holds the department's row; its budget
// is saved all the same.
TEST_F(DepartmentLedgerTest, ADepartmentsBudgetIsSavedWhileAnotherClerkEditsItsCard)
{
    ScriptedDialogs dialogs;
    QPointer<TfrmProjectBudget> budget = CreateForm<TfrmProjectBudget>(nullptr, Db.get(), 900, 1, HWND(), 0, 0, nullptr, QString());
    budget->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(budget));
    budget->activateWindow();
    QTest::qWaitForWindowActive(budget);
    budget->PageControl1->setCurrentWidget(budget->DBGridRevenue);
    budget->DBGridRevenue->setFocus();
    budget->DBGridRevenue->SetSelectedIndex(2);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("10"));
    // Takes the amount into the row. From here on the window has something to save while the
    // card's row is being held.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Another clerk is editing the department's card: its row is held.
    auto other = OpenCompany(Company.Path());
    TIBTransaction card;
    card.SetDefaultDatabase(other.get());
    card.StartTransaction();
    TIBSQL q;
    q.SetDatabase(other.get());
    q.SetTransaction(&card);
    // Sets the key to its own value: nothing changes, but the row counts as changed by this
    // transaction and is locked until it ends.
    q.SetSQLText(QStringLiteral("update DEPARTMENT set DEPTID = DEPTID where DEPTID = 900"));
    q.ExecQuery();
    q.Close();
    // The save may read the department but must not need to change its row, or it would run into
    // the other clerk's lock.
    budget->btnSaveClose->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    card.Rollback();
    EXPECT_EQ(Scalar(QStringLiteral("select list(GLACCOUNT || ':' || cast(PERIOD1 as integer)) from DEPARTMENTBUDGET")),
              QStringLiteral("4101:10"));
    dialogs.Answer(mrNo);
    if (!budget.isNull())
        delete budget.data();
}

// A department whose opening balance another clerk is changing is not deleted: the voucher is
// held, and nothing of the department goes until that clerk is done.
TEST_F(DepartmentLedgerTest, ADepartmentWhoseOpeningBalanceAnotherClerkChangesIsKeptWhole)
{
    ScriptedDialogs dialogs;
    {
        QPointer<TAnchestorForm> window = FromCard(900, "btnOB", "frmOBDP");
        auto* ob = qobject_cast<TfrmOBDP*>(window.data());
        ASSERT_NE(ob, nullptr);
        TypeAmount(ob, QStringLiteral("4101"), QStringLiteral("250"));
        ob->btnSaveClose->click();
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        // The window that made the opening balance has closed after its save; with the card gone
        // too, no lock of this clerk's own can be the reason for the refusal below.
        delete Card.data();
    }
    const int jv = Scalar(QStringLiteral("select JVID from DEPTPROJECTOB where DEPTID = 900")).toInt();
    auto other = OpenCompany(Company.Path());
    QPointer<TfrmOBDP> changing = CreateForm<TfrmOBDP>(nullptr, other.get(), 900, jv, 1, 0);
    changing->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(changing));
    // Starts the change and with it the lock on the voucher. The window stays open with the amount
    // unsaved while the list tries to delete.
    TypeAmount(changing, QStringLiteral("5101"), QStringLiteral("10"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();

    QPointer<TAnchestorForm> list = OpenForm(QStringLiteral("TfrmDepartments"), 0);
    auto* l = qobject_cast<TfrmMasterRecordList*>(list.data());
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(l->Module()->DataSet()->Locate(QStringLiteral("DEPTID"), Variant(900)));
    dialogs.Answer(mrOk);
    dialogs.Answer(mrOk); // the box that says the voucher is held
    RunGuarded([&] { l->btnDeleteClick(); });
    // The refusal may reach the clerk as an error or as a box with a button. Both are gathered in
    // one list, so the test asks whether it was said and not in which form.
    QStringList said = Errors;
    for (const auto& asked : dialogs.Questions())
        said << asked.message;
    EXPECT_TRUE(said.join(QLatin1Char('|')).contains(ProjectResourceString::MSG_CANNOT_LOCKED.Text()))
        << said.join(QLatin1Char('|')).toStdString();
    Errors.clear();
    const QString everything = QStringLiteral(
        "select (select count(*) from DEPARTMENT where DEPTID = 900) || (select count(*) from DEPTPROJECTOB) || "
        "(select count(*) from JV) || (select count(*) from JVDET) from RDB$DATABASE");
    // One department, one opening balance, one voucher and two lines: the delete has left each of
    // the four tables as it was.
    EXPECT_EQ(Scalar(everything), QStringLiteral("1112"));

    // The other clerk gives up: the department goes with its opening balance.
    dialogs.Answer(mrNo);
    changing->close();
    QApplication::processEvents();
    ASSERT_TRUE(l->Module()->DataSet()->Locate(QStringLiteral("DEPTID"), Variant(900)));
    dialogs.Answer(mrOk);
    // The same delete as before, now with the voucher free.
    RunGuarded([&] { l->btnDeleteClick(); });
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(everything), QStringLiteral("0000"));
    if (!changing.isNull())
        delete changing.data();
}

// An account suspended after the opening balance was entered still shows its amount there: a
// change on another account never drops it unseen. The ledger takes no posting on it, so the
// clerk takes it out on purpose before the save goes through.
TEST_F(DepartmentLedgerTest, AnOpeningBalanceKeepsTheAmountOfAnAccountSuspendedSince)
{
    ScriptedDialogs dialogs;
    {
        QPointer<TAnchestorForm> window = FromCard(900, "btnOB", "frmOBDP");
        auto* ob = qobject_cast<TfrmOBDP*>(window.data());
        ASSERT_NE(ob, nullptr);
        TypeAmount(ob, QStringLiteral("4101"), QStringLiteral("1000"));
        TypeAmount(ob, QStringLiteral("6201"), QStringLiteral("400"));
        ob->btnSaveClose->click();
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        delete Card.data();
    }
    // Suspended after the opening balance was saved. A window opened from here on would not offer
    // the account if it had no amount.
    ExecCommit(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '6201'"));
    QPointer<TAnchestorForm> window = FromCard(900, "btnOB", "frmOBDP");
    auto* ob = qobject_cast<TfrmOBDP*>(window.data());
    ASSERT_NE(ob, nullptr);
    // 1000 - 400: the amount of the suspended account is still part of the total.
    EXPECT_EQ(ob->lblTotal->text(), QStringLiteral("600"));
    TypeAmount(ob, QStringLiteral("4101"), QStringLiteral("1200"));
    // 1200 - 400. A window that had quietly dropped the expense would show 1,200 here.
    EXPECT_EQ(ob->lblTotal->text(), QStringLiteral("800"));
    ob->btnSaveClose->click();
    EXPECT_EQ(Errors, QStringList{QStringLiteral("6201 has been suspended")});
    Errors.clear();
    // The voucher is still the old one in full, although the change to 4101 by itself would have
    // been accepted.
    EXPECT_EQ(VoucherLines(), QStringLiteral("4101:1000:0|6201:400:900|4101:-1000:900|6201:-400:0"));
    ASSERT_FALSE(window.isNull());
    TypeAmount(ob, QStringLiteral("6201"), QString());
    EXPECT_EQ(ob->lblTotal->text(), QStringLiteral("1,200"));
    ob->btnSaveClose->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // With the 400 taken out by the clerk, two lines are left and the new revenue is stored.
    EXPECT_EQ(VoucherLines(), QStringLiteral("4101:1200:0|4101:-1200:900"));
}

// The tax card's account lists offer "<New GL Account>" while dropped down, also when a list is
// closed and dropped down again at once (a second click on the box); a closed list loses it.
TEST_F(MasterCardTest, TheTaxCardsNewAccountEntryStaysInTheListDroppedDownAgain)
{
    ExecCommit(QStringLiteral("update USERS set COAC = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    ScriptedDialogs dialogs;
    QPointer<TAnchestorForm> card = ShowPage(QStringLiteral("TShowPage_Tax"), QStringLiteral("-1"), QStringLiteral("frmTax"));
    ASSERT_FALSE(card.isNull()) << Errors.join(QLatin1Char('|')).toStdString();
    auto* box = card->findChild<QComboBox*>(QStringLiteral("cboTaxGLAccount"));
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::MouseFocusReason);
    const QString entry = QStringLiteral("<New GL Account>");
    // Lets waiting events run before it looks. If the closing of the list takes the entry out a
    // little later, that would happen here and be noticed.
    const auto expectOffered = [&](const char* when) {
        SCOPED_TRACE(when);
        QApplication::processEvents();
        ASSERT_TRUE(box->view()->isVisible());
        EXPECT_GE(box->findText(entry), 0);
    };
    box->showPopup();
    expectOffered("dropped down");
    box->hidePopup();
    // Follows the closing with no events handled in between, so whatever the closing has put off
    // is still waiting when the list is open again.
    box->showPopup();
    expectOffered("dropped down again at once");
    // Handles those events with the list dropped down, which is the moment in which a late
    // clean-up could remove the entry from an open list.
    QApplication::processEvents();
    expectOffered("once the closing had been handled");
    box->hidePopup();
    QApplication::processEvents();
    // In the closed box the entry would count as an account that can be chosen, for instance by
    // typing or with the arrow keys.
    EXPECT_EQ(box->findText(entry), -1) << "taken out of the closed list";
    card->close();
    QApplication::processEvents();
}

// Every list's find boxes, as a clerk uses them in an Indonesian installation: the number box
// and the name box move to the first row whose number or name starts with what is typed, a
// text no row starts with is refused key by key and the row stays, a list without a number
// (or a name) shows only the other box, and each tip names the list's own kind of record.
TEST_F(MasterCardTest, EveryListsFindBoxesFindTheRowByNumberOrNameAsTheClerkTypes)
{
    // Two or more rows per list with different beginnings, so that a search which always stays on
    // the same row cannot pass both a find by number and a find by name.
    for (const char* sql : {
             "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
             "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (3, 'SGD', 11000, 0)",
             "insert into SHIPMENT (SHIPID, NAME) values (1, 'JNE Reguler')",
             "insert into SHIPMENT (SHIPID, NAME) values (2, 'Kapal Laut')",
             "insert into TAX (TAXID, TAXNAME, RATE, TAXCODE) values (1, 'PPN', 11, 'P')",
             "insert into TAX (TAXID, TAXNAME, RATE, TAXCODE) values (2, 'PPh 23', 2, 'H')",
             "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, DISCPC) values (1, 'Net 30', 30, 0, '0')",
             "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, DISCPC) values (2, 'COD', 0, 0, '0')",
             "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (1, 'Grosir')",
             "insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (2, 'Eceran')",
             "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID) "
             "values (1, 'D-100', 'Penjualan', 0, 0, 1)",
             "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID) "
             "values (2, 'D-200', 'Gudang', 0, 0, 2)",
             "insert into COMISSIONRANGE (COMISSIONID, CODE) values (1, 'K1')",
             "insert into COMISSIONRANGE (COMISSIONID, CODE) values (2, 'B2')",
             "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, JVAMOUNT) "
             "values (1, 'JV-001', 'GL', 'JV', '2026-01-05', 'Sewa kantor', 100)",
             "insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION, JVAMOUNT) "
             "values (2, 'JV-002', 'GL', 'JV', '2026-01-06', 'Gaji karyawan', 200)"})
        ExecCommit(QString::fromLatin1(sql));
    // The budget list shows the accounts budgeted for this year.
    for (const char* account : {"210301", "110501"})
        ExecCommit(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BUDGETAMOUNT1) values ('%1', %2, 'B', 1000)")
                       .arg(QLatin1String(account))
                       .arg(QDate::currentDate().year()));

    // Returns a function that opens the list, so building the table of cases opens nothing. Each
    // list appears when its turn comes and closes before the next one.
    const auto page = [this](const char* name, const char* window) {
        return [this, name, window]() -> TfrmList* {
            return qobject_cast<TfrmList*>(ShowPage(QLatin1String(name), QString(), QLatin1String(window)));
        };
    };
    // For lists that are created directly and not through a page: shows them and waits until keys
    // can reach them.
    const auto shown = [](TfrmList* list) {
        list->show();
        list->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
        return list;
    };
    // A null field name means that the list has no such box, and the box must then be hidden. The
    // other three texts of that half are null as well and are not looked at.
    struct FindCase {
        const char* list;
        std::function<TfrmList*()> open;
        // The number box: its column, what is typed, the number found, its tip (none: no box).
        const char* codeField;
        const char* codeTyped;
        const char* codeFound;
        const char* codeTip;
        // The name box likewise.
        const char* descField;
        const char* descTyped;
        const char* descFound;
        const char* descTip;
    };
    // The texts are typed in small letters where the stored ones have capitals, such as "kap" for
    // "Kapal Laut", so the search has to ignore case. The box itself must keep the letters as
    // typed.
    const FindCase cases[] = {
        // The currency list has no find box.
        {"currencies", page("TShowPage_ListCurrency", "frmCurrencies"), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
         nullptr, nullptr},
        {"shipments", page("TShowPage_ListShipment", "frmShipments"), nullptr, nullptr, nullptr, nullptr, "NAME",
         "kap", "Kapal Laut", "Cari menurut cara pengiriman"},
        {"taxes", page("TShowPage_ListTax", "frmTaxes"), "TAXCODE", "h", "H", "Cari menurut kode pajak", "TAXNAME",
         "pph", "PPh 23", "Cari menurut nama pajak"},
        {"terms", page("TShowPage_ListTerm", "frmTerms"), nullptr, nullptr, nullptr, nullptr, "TERMNAME", "ne",
         "Net 30", "Cari menurut nama syarat pembayaran"},
        {"customer types", page("TShowPage_ListCustomerType", "frmCusTypes"), nullptr, nullptr, nullptr, nullptr,
         "TYPENAME", "gr", "Grosir", "Cari menurut tipe pelanggan"},
        {"departments", page("TShowPage_ListDepartment", "frmDepartments"), "DEPTNO", "d-2", "D-200",
         "Cari menurut no. departemen", "DEPTNAME", "pen", "Penjualan", "Cari menurut nama departemen"},
        {"commission ranges", page("TShowPage_ListComissionRange", "frmCommisionRange"), "CODE", "b", "B2",
         "Cari menurut kode komisi", nullptr, nullptr, nullptr, nullptr},
        {"journal vouchers",
         [&] {
             auto* vouchers = CreateForm<TfrmJVs>(nullptr, 1, 1, GetIBDatabase());
             vouchers->chkDate->setChecked(false);
             return shown(vouchers);
         },
         "JVNUMBER",
         "jv-002", "JV-002", "Cari menurut no. bukti", "TRANSDESCRIPTION", "sewa", "Sewa kantor",
         "Cari menurut keterangan"},
        {"budgets", [&] { return shown(CreateForm<TfrmGLBudget>(nullptr)); }, "GLACCOUNT", "21", "210301",
         "Cari anggaran menurut no. akun", "ACCOUNTNAME", "vat i", "VAT In", "Cari anggaran menurut nama akun"},
    };

    // Has to be undone by RestoreLanguage() at the end, because the messages belong to the whole
    // program.
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    for (const FindCase& c : cases) {
        SCOPED_TRACE(c.list);
        Errors.clear();
        QPointer<TfrmList> list = c.open();
        ASSERT_FALSE(list.isNull());
        TDataSet* ds = list->DBGrid->DataSet();
        ASSERT_NE(ds, nullptr);
        // The list may still be loading when its window appears; typing before the rows are there
        // would be refused like a text that fits nothing.
        ASSERT_TRUE(WaitFor([&] { return ds->Active() && ds->RecordCount() > 0; }));
        // Types into a box, then a key no row goes on with: it is refused and the row stays.
        const auto find = [&](QLineEdit* box, const char* field, const char* typed, const char* found, const char* tip) {
            SCOPED_TRACE(field ? field : "no box");
            if (!field) {
                EXPECT_FALSE(box->isVisible());
                return;
            }
            ASSERT_TRUE(box->isVisible());
            // The tip is read as UTF-8 and compared whole, which also shows that the box was given
            // the tip of this list and not that of another.
            EXPECT_EQ(box->toolTip(), QString::fromUtf8(tip));
            box->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(box, QLatin1String(typed));
            EXPECT_EQ(box->text(), QLatin1String(typed));
            // Trimmed, since a column of fixed length returns its value padded with spaces.
            EXPECT_EQ(ds->FieldByName(QLatin1String(field))->AsString().trimmed(), QLatin1String(found));
            // No number or name goes on with this character, so the box has to drop it. The text
            // and the row are compared again afterwards.
            QTest::keyClicks(box, QStringLiteral("#"));
            EXPECT_EQ(box->text(), QLatin1String(typed));
            EXPECT_EQ(ds->FieldByName(QLatin1String(field))->AsString().trimmed(), QLatin1String(found));
        };
        find(list->edtFindCode, c.codeField, c.codeTyped, c.codeFound, c.codeTip);
        find(list->edtFindDesc, c.descField, c.descTyped, c.descFound, c.descTip);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        list->close();
        QApplication::processEvents();
        // Removes the closed list completely, so the next case cannot find its window or receive
        // its events.
        testsupport::DeleteOpenForms();
    }
    messages.RestoreLanguage();
}

// The tax list in an Indonesian installation: the column of the rate reads "Tarif %", as the tax
// card's field does, not the exchange rate's word.
TEST_F(MasterCardTest, TheTaxListTitlesTheRateAsTheTaxCardDoes)
{
    ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXNAME, RATE, TAXCODE) values (1, 'PPN', 11, 'P')"));
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    QPointer<TfrmList> list = qobject_cast<TfrmList*>(ShowPage(QStringLiteral("TShowPage_ListTax"), QString(), QStringLiteral("frmTaxes")));
    ASSERT_FALSE(list.isNull());
    TDataSet* ds = list->DBGrid->DataSet();
    ASSERT_NE(ds, nullptr);
    ASSERT_TRUE(WaitFor([&] { return ds->Active() && ds->RecordCount() > 0; }));
    const QHeaderView* header = list->DBGrid->horizontalHeader();
    QStringList titles;
    // Goes through the columns as they stand on the screen and leaves out hidden ones, so the
    // titles are compared in the order a clerk reads them.
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        if (!header->isSectionHidden(c))
            titles << header->model()->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Nama Pajak"), QStringLiteral("Kode Pajak"), QStringLiteral("Keterangan Pajak"),
                                   QStringLiteral("Tarif %")}));
    list->close();
    messages.RestoreLanguage();
}

// The tax list the clerk saves new taxes from shows each one, however late the database's event
// of the save comes (a busy machine, a server across the network): the list reloads once the card
// is gone. It keeps the row the clerk moved to meanwhile, and the late event does not mark it
// stale.
TEST_F(MasterCardTest, ATaxSavedFromItsListShowsThereHoweverLateItsEventComes)
{
    ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXNAME, TAXCODE, RATE) values (71, 'Alpha', 'A', 1)"));
    ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXNAME, TAXCODE, RATE) values (72, 'Beta', 'B', 2)"));
    // Points into the table behind Cards(), which stays in memory for the whole run, so the
    // pointer can be used until the test ends.
    const CardCase* tax = nullptr;
    for (const CardCase& c : Cards())
        if (QLatin1String(c.formClass) == QLatin1String("TfrmTax"))
            tax = &c;
    ASSERT_NE(tax, nullptr);
    ScriptedDialogs dialogs;
    auto* l = qobject_cast<TfrmMasterRecordList*>(ShowPage(QLatin1String(tax->listPage), QString(), QStringLiteral("frmTaxes")));
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !l->Module()->Events()->AwaitingFirstAnswer(); }));
    TIBDataSet* rows = l->Module()->DataSet();
    const QString caption = l->Caption();
    // Answers whether a tax is among the loaded rows and goes back to the row it came from.
    // Without that the check would move the list itself, and the later comparison with row 72
    // would mean nothing.
    const auto shown = [&](const char* name) {
        const Variant at(rows->FieldByName(QStringLiteral("TAXID"))->AsInteger());
        const bool found = rows->Locate(QStringLiteral("TAXNAME"), Variant(QLatin1String(name)));
        rows->Locate(QStringLiteral("TAXID"), at);
        return found;
    };
    // Two ways to save: with the key while the last edit is open, and with the OK button. The list
    // has to show the new tax after either.
    const struct {
        const char* name;
        const char* code;
        bool withButton; // OK clicked, else Ctrl+S in the last edit still open
    } saves[] = {{"VAT", "p", false}, {"Luxury", "l", true}};
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        QPointer<TAnchestorForm> card = CardFromList(*tax, [&] { l->btnNewClick(); });
        ASSERT_FALSE(card.isNull());
        const std::vector<TypedField> typed{{"TaxName", save.name}, {"Rate", "10"}, {"TaxCode", save.code},
                                            {"TaxDescription", save.name}, {"TaxGLAccount", "210301"}, {"PTAXGLACCOUNT", "110501"}};
        // Types like TypeAndSave(), but the last step depends on the case: when the button is to
        // save, the last edit is left as it is, without Tab.
        for (size_t i = 0; i < typed.size(); ++i) {
            QWidget* w = Control(card, typed[i].control);
            w->setFocus(Qt::TabFocusReason);
            QTest::keyClicks(w, QLatin1String(typed[i].text));
            if (i + 1 < typed.size())
                QTest::keyClick(w, Qt::Key_Tab);
            else if (!save.withButton)
                QTest::keyClick(w, Qt::Key_S, Qt::ControlModifier);
        }
        if (save.withButton)
            QTest::mouseClick(qobject_cast<QPushButton*>(Control(card, "btnOK")), Qt::LeftButton);
        // The machine is busy while the database's event of the save comes.
        QThread::msleep(2500);
        // The pause before this handles no events, so both the list's own reload and the
        // database's event are still waiting. They are let through by the waiting further down,
        // after the clerk has moved to another row.
        ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(card.isNull() || !card->isVisible());
        // Back in the list the clerk goes to the row of Beta.
        ASSERT_TRUE(rows->Locate(QStringLiteral("TAXID"), Variant(72)));
        // Now the events run. The list may reload and has to come back to the row of Beta,
        // although the new tax was saved after it was loaded.
        QTest::qWait(500);
        EXPECT_TRUE(shown(save.name)) << "the tax saved from the list is not shown";
        EXPECT_EQ(rows->FieldByName(QStringLiteral("TAXID"))->AsInteger(), 72) << "the list left the row the clerk stood on";
        // Waits a second time for an event that comes after the reload; it would report a change
        // the list already shows.
        QTest::qWait(500);
        EXPECT_FALSE(l->Timer1->isActive()) << "the clerk's own save marked the list stale";
        EXPECT_EQ(l->Caption(), caption);
    }
    // Two taxes from the start and two saved: none is missing and none shown twice.
    EXPECT_EQ(rows->RecordCount(), 4);
}

// A card from the list saved and closed while a question stands (a message box of another
// command): the list is not reloaded under the question; once it is answered the list shows the
// card's tax, and is not marked stale by that save.
TEST_F(MasterCardTest, ACardSavedUnderAQuestionShowsInItsListOnceTheQuestionIsAnswered)
{
    const CardCase* tax = nullptr;
    for (const CardCase& c : Cards())
        if (QLatin1String(c.formClass) == QLatin1String("TfrmTax"))
            tax = &c;
    ASSERT_NE(tax, nullptr);
    ScriptedDialogs dialogs;
    auto* l = qobject_cast<TfrmMasterRecordList*>(ShowPage(QLatin1String(tax->listPage), QString(), QStringLiteral("frmTaxes")));
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !l->Module()->Events()->AwaitingFirstAnswer(); }));
    TIBDataSet* rows = l->Module()->DataSet();
    // The number of rows before the save, against which the list is compared both under the
    // question and after it.
    const int before = rows->RecordCount();
    const QString caption = l->Caption();
    QPointer<TAnchestorForm> card = CardFromList(*tax, [&] { l->btnNewClick(); });
    ASSERT_FALSE(card.isNull());
    const std::vector<TypedField> typed{{"TaxName", "VAT"}, {"Rate", "10"}, {"TaxCode", "p"},
                                        {"TaxDescription", "VAT"}, {"TaxGLAccount", "210301"}, {"PTAXGLACCOUNT", "110501"}};
    // The last field is left with Tab as well, so nothing is waiting in an editor when OK is
    // clicked from code.
    for (const TypedField& f : typed) {
        QWidget* w = Control(card, f.control);
        w->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(w, QLatin1String(f.text));
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // Holds -1 until the timer has run, so a step that never took place cannot be taken for an
    // unchanged list.
    int shownUnderQuestion = -1;
    QDialog box;
    box.setModal(true);
    // Fires inside the event loop of exec() below, which is how something can be done while the
    // question stands.
    QTimer::singleShot(50, &box, [&] {
        // Clicked from code, because the modal box keeps real mouse clicks away from the card.
        qobject_cast<QPushButton*>(Control(card, "btnOK"))->click();
        // Long enough for the event of the save to arrive and for a reload to happen, if the list
        // did not hold it back.
        QTest::qWait(1500);
        shownUnderQuestion = rows->RecordCount();
        box.accept();
    });
    // Does not return until the timer's function has accepted the box, so everything in there has
    // happened before the next line.
    box.exec();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(card.isNull() || !card->isVisible());
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TAX where TAXNAME = 'VAT'")), QStringLiteral("1"));
    EXPECT_EQ(shownUnderQuestion, before) << "the list was reloaded under the question";
    // The list has kept in mind that it has to reload and does so without a click once the box is
    // gone.
    EXPECT_TRUE(WaitFor([&] { return rows->RecordCount() == before + 1; })) << "the saved tax is not shown";
    QTest::qWait(500);
    EXPECT_FALSE(l->Timer1->isActive()) << "the clerk's own save marked the list stale";
    EXPECT_EQ(l->Caption(), caption);
}

// A delete the clerk is confirming with a card from the list still open: the database event of
// another user's change that comes while the question stands does not reload the list under the
// question, so the delete goes on with the row asked about and never with another one.
TEST_F(MasterCardTest, AListIsNotReloadedUnderTheDeleteQuestionItAsks)
{
    ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXNAME, TAXCODE, RATE) values (71, 'Alpha', 'A', 1)"));
    ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXNAME, TAXCODE, RATE) values (72, 'Beta', 'B', 2)"));
    ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXNAME, TAXCODE, RATE) values (73, 'Gamma', 'G', 3)"));
    const CardCase* tax = nullptr;
    for (const CardCase& c : Cards())
        if (QLatin1String(c.formClass) == QLatin1String("TfrmTax"))
            tax = &c;
    ASSERT_NE(tax, nullptr);
    ScriptedDialogs dialogs;
    auto* l = qobject_cast<TfrmMasterRecordList*>(ShowPage(QLatin1String(tax->listPage), QString(), QStringLiteral("frmTaxes")));
    ASSERT_NE(l, nullptr);
    ASSERT_TRUE(WaitFor([&] { return !l->Module()->Events()->AwaitingFirstAnswer(); }));
    // A card opened from the list and still open is part of the situation: with it the list would
    // reload by itself on an event and not just mark itself.
    QPointer<TAnchestorForm> card = CardFromList(*tax, [&] { l->btnNewClick(); });
    ASSERT_FALSE(card.isNull());
    l->activateWindow();
    // Beta stands between the two others. Whichever way the list slipped after losing this row, it
    // would land on a tax that is counted at the end.
    ASSERT_TRUE(l->Module()->DataSet()->Locate(QStringLiteral("TAXID"), Variant(72)));
    std::unique_ptr<TIBDatabase> other = OpenCompany(Company.Path());
    QString asked;
    // The question is a real modal box; while it stands the other user deletes that same tax.
    l->Module()->OnConfirmDel = [&](QObject*, const QString& text, bool& cancel) {
        // Keeps the text of the question, which names the tax. It is compared later to show that
        // the clerk was asked about Beta.
        asked = text;
        QDialog box;
        box.setModal(true);
        QTimer::singleShot(50, &box, [&] {
            TIBTransaction t;
            t.SetDefaultDatabase(other.get());
            t.StartTransaction();
            TIBSQL q;
            q.SetDatabase(other.get());
            q.SetTransaction(&t);
            q.SetSQLText(QStringLiteral("delete from TAX where TAXID = 72"));
            q.ExecQuery();
            t.Commit();
            // Gives the event of the delete time to reach the list while the box is still open.
            QTest::qWait(1000);
            box.accept();
        });
        box.exec();
        // The clerk agrees. The delete now goes on, and what it deletes depends on the row the
        // list stands on at this moment.
        cancel = false;
    };
    RunGuarded([&] { l->btnDeleteClick(); });
    EXPECT_EQ(asked, QStringLiteral("Tax Beta"));
    // Beta was removed by the other user, so the question is whether the two others have survived.
    // If one of them is missing, the confirmed delete has hit the wrong row.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TAX where TAXID in (71, 73)")), QStringLiteral("2"))
        << "a tax the clerk did not confirm was deleted";
    delete card;
}

// Every master-record card as a clerk sees it in an Indonesian installation, in the skin a new
// installation shows, on the small screen: the card fits the screen, every control it shows lies
// within the page or panel it stands on ("per" of the commission card's last line among them),
// and no button is cut or lies over a box or another button.
TEST_F(MasterCardTest, EveryCardShowsAllItsControlsWithinItsWindowInIndonesian)
{
    // SetUp() registers the setup cards; this test also opens cards of other areas, whose
    // factories have to be registered before OpenForm() can find them.
    RegisterTaxForms();
    RegisterProjectForms();
    RegisterLabourCostForms();
    RegisterFixedAssetForms();
    RegisterInventoryPageForms();
    ExecCommit(QStringLiteral("update USERS set FAC = 1, FAE = 1, PROJC = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    ScriptedDialogs dialogs;
    // The skin changes fonts and margins and with them the room a text needs, so it has to be
    // active before the cards are measured.
    auto* skin = new TSkinEngine(&Main);
    skin->setObjectName(QString::fromLatin1(SkinEngineName));
    ASSERT_TRUE(skin->LoadFromFile(BuildSkinFilePath(QString::fromLatin1(DefaultSkinName))));
    skin->SetActive(true);
    for (const char* formClass : {"TfrmShipment", "TfrmCusType", "TfrmTerm", "TfrmTax", "TfrmCurrency", "TfrmDept", "TfrmComission",
                                  "TfrmProject", "TfrmWpaCategory", "TfrmFAType", "TfrmFisFAType", "TfrmTaxNumber", "TfrmWarehouse",
                                  "TfrmItemCategory"}) {
        SCOPED_TRACE(formClass);
        QPointer<TAnchestorForm> card = OpenForm(QLatin1String(formClass), -1);
        ASSERT_FALSE(card.isNull());
        // The card is laid out again when the skin reaches it; measuring earlier would look at
        // sizes the clerk does not see.
        ASSERT_TRUE(WaitFor([&] { return card->SkinApplied(); }));
        QStringList faults;
        if (card->width() > 1024 || card->height() > 768)
            faults << QStringLiteral("the card is larger than the screen");
        auto* pages = card->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
        ASSERT_NE(pages, nullptr);
        // The controls of a page in the background count as invisible, so each page is brought
        // forward once and the card searched again.
        for (int p = 0; p < pages->count(); ++p) {
            pages->setCurrentIndex(p);
            QCoreApplication::processEvents();
            for (QWidget* w : card->findChildren<QWidget*>()) {
                QWidget* parent = w->parentWidget();
                // Windows of their own are not bound to a parent's area, and the content of a
                // scroll area may be larger than the part that shows. Both are left out, as are
                // hidden controls.
                if (!w->isVisible() || w->isWindow() || !parent || parent->objectName() == QLatin1String("qt_scrollarea_viewport"))
                    continue;
                // QRect::right() is x + width - 1, so a control that just fills its parent ends at
                // width - 1. Reaching the width itself means that it is one pixel too far.
                if (w->geometry().right() >= parent->width() || w->geometry().bottom() >= parent->height())
                    faults << w->objectName() + QStringLiteral(" reaches beyond ") + parent->objectName();
                auto* b = qobject_cast<QPushButton*>(w);
                if (!b || b->text().trimmed().isEmpty())
                    continue;
                QStyleOptionButton o;
                o.initFrom(b);
                o.text = b->text();
                // The ampersand marks the shortcut letter and is not drawn, so it is taken out
                // before measuring. The text is compared with the room the style leaves inside the
                // button, without its frame.
                if (b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&'))) >
                    b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b).width())
                    faults << b->objectName() + QStringLiteral(" is cut");
                // Compares the button with the widgets on the same parent, whose positions are
                // measured from the same corner. Labels and frames are passed over; only edits,
                // combo boxes and other buttons count as covered.
                for (QWidget* other : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
                    if (other != b && other->isVisible() && other->geometry().intersects(b->geometry()) &&
                        (qobject_cast<QLineEdit*>(other) || qobject_cast<QComboBox*>(other) || qobject_cast<QPushButton*>(other)))
                        faults << b->objectName() + QStringLiteral(" lies over ") + other->objectName();
            }
            // The name of the picture is made of the form class and the number of the page, such
            // as "TfrmTax-0", so the pages of one card do not overwrite each other.
            const QByteArray shot = QByteArray(formClass) + '-' + QByteArray::number(p);
            ShotsOnScreens(card, shot.constData(), "1600x1000");
        }
        // A control outside the pages is found again on each of them and would be listed once per
        // page.
        faults.removeDuplicates();
        EXPECT_EQ(faults, QStringList());
        delete card.data();
    }
    // Its parent Main is a member of the fixture and lives longer than this test body, so the skin
    // is removed here and not left to it.
    delete skin;
    messages.RestoreLanguage();
}

// The tax card's account lists follow the chart while a tax is typed: an account another user
// makes meanwhile is offered in both account boxes without the typing being lost. In the quick
// setup's tax grid a new account reopens only the account list, never the taxes being entered.
TEST_F(MasterCardTest, ANewAccountReachesTheTaxAccountListsWhileATaxIsTyped)
{
    ScriptedDialogs dialogs;
    QPointer<TAnchestorForm> card = ShowPage(QStringLiteral("TShowPage_Tax"), QStringLiteral("-1"), QStringLiteral("frmTax"));
    ASSERT_FALSE(card.isNull()) << Errors.join(QLatin1Char('|')).toStdString();
    // The casts are not checked at run time; they hold because the page opened is the tax card,
    // whose module is a TdmTax.
    auto* module = static_cast<TdmTax*>(static_cast<TfrmMasterRecord*>(card.data())->Module());
    ASSERT_TRUE(WaitFor([&] { return !module->Events()->AwaitingFirstAnswer(); }));
    auto* name = card->findChild<QLineEdit*>(QStringLiteral("TaxName"));
    ASSERT_NE(name, nullptr);
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(name, QStringLiteral("VAT 11"));
    QTest::keyClick(name, Qt::Key_Tab);
    // The typed name has started a change of the record. This is the state a careless reload of
    // the data would destroy.
    ASSERT_TRUE(module->Editing());

    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, SUSPENDED) "
                              "values ('210302', 'VAT Out Branch', 13, 5, 6, 0)"));
    auto* sales = card->findChild<QComboBox*>(QStringLiteral("cboTaxGLAccount"));
    auto* purchase = card->findChild<QComboBox*>(QStringLiteral("cboPTaxGLAccount"));
    ASSERT_NE(sales, nullptr);
    ASSERT_NE(purchase, nullptr);
    // Looks for the new account in the loaded list again and again until the event has made the
    // module read it anew.
    EXPECT_TRUE(WaitFor([&] {
        return module->tblGLAccnt()->Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("210302")));
    })) << "the account list was not read again";
    EXPECT_GE(sales->findText(QStringLiteral("VAT Out Branch")), 0);
    EXPECT_GE(purchase->findText(QStringLiteral("VAT Out Branch")), 0);
    // Still being edited, and with the typed name in the record: the account list was read again
    // without touching the taxes.
    EXPECT_TRUE(module->Editing());
    EXPECT_EQ(module->DataSet()->FieldByName(QStringLiteral("TAXNAME"))->AsString(), QStringLiteral("VAT 11"));
    dialogs.Answer(mrNo);
    card->close();
    QApplication::processEvents();
    EXPECT_TRUE(card.isNull());

    // The wizard's tax grid: all taxes in the wizard's transaction.
    ExecCommit(QStringLiteral("insert into TAX (TAXID, TAXNAME, TAXCODE, TAXDESCRIPTION, RATE, TAXGLACCOUNT, PTAXGLACCOUNT) "
                              "values (1, 'PPN', 'P', 'PPN', 11, '210301', '110501')"));
    // From here on the same behaviour is checked for the quick setup, where the module shows all
    // taxes and works in a transaction of the caller's.
    TIBTransaction wizard;
    wizard.SetDefaultDatabase(Db.get());
    wizard.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    wizard.StartTransaction();
    TdmTax grid(nullptr, Db.get(), &wizard, 0, 1, 1);
    // Set before OpenData(), as with the other modules: it makes the module keep to the caller's
    // transaction and open on the existing rows.
    grid.SetIsQuickSetup(true);
    grid.OpenData();
    ASSERT_TRUE(WaitFor([&] { return !grid.Events()->AwaitingFirstAnswer(); }));
    int reopened = 0;
    // Counts how often the module tells its window that the taxes were opened again. For a new
    // account this must not happen even once.
    grid.OnRefresh = [&](QObject*) { ++reopened; };
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, SUSPENDED) "
                              "values ('110502', 'VAT In Branch', 8, 7, 8, 0)"));
    EXPECT_TRUE(WaitFor([&] {
        return grid.tblGLAccnt()->Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("110502")));
    }));
    // A reopening that comes later than the new account would otherwise be missed.
    QTest::qWait(200);
    EXPECT_EQ(reopened, 0) << "a new account reopened the wizard's taxes";
    wizard.Rollback();
}

// The terms card's description takes 240 characters, typed or pasted.
TEST_F(MasterCardTest, TheTermsDescriptionTakesTwoHundredFortyCharacters)
{
    ScriptedDialogs dialogs;
    // Waiting for the question on closing, as the card will have unsaved text by then.
    dialogs.Answer(mrNo);
    QPointer<TAnchestorForm> card = ShowPage(QStringLiteral("TShowPage_Term"), QStringLiteral("-1"), QStringLiteral("frmTerm"));
    ASSERT_FALSE(card.isNull()) << Errors.join(QLatin1Char('|')).toStdString();
    auto* memo = card->findChild<QPlainTextEdit*>(QStringLiteral("memoTermMemo"));
    ASSERT_NE(memo, nullptr);
    memo->setFocus(Qt::TabFocusReason);
    // Leaves room for two characters. Of the six typed next, "ab" fits and "cdef" is dropped: 238
    // + 2 = 240.
    QTest::keyClicks(memo, QString(238, QLatin1Char('x')));
    QTest::keyClicks(memo, QStringLiteral("abcdef"));
    EXPECT_EQ(memo->toPlainText(), QString(238, QLatin1Char('x')) + QStringLiteral("ab"));
    // The pasted text replaces the selection, so the whole limit is available again. Of its 300
    // characters the first 240 stay; the paste is shortened and not refused.
    memo->selectAll();
    QApplication::clipboard()->setText(QString(300, QLatin1Char('y')));
    memo->paste();
    EXPECT_EQ(memo->toPlainText(), QString(240, QLatin1Char('y')));
    card->close();
    QApplication::processEvents();
}

// Enter on the department card walks on from a check box as from an edit; a push button keeps
// Enter for itself.
TEST_F(MasterCardTest, EnterOnTheDepartmentCardsCheckBoxesMovesToTheNextControl)
{
    ScriptedDialogs dialogs;
    QPointer<TAnchestorForm> card = OpenForm(QStringLiteral("TfrmDept"), -1);
    ASSERT_FALSE(card.isNull());
    // Gives an empty string when nothing has the focus, so a lost focus shows up as a wrong name
    // in the comparison.
    const auto focusedName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    QWidget* suspended = Control(card, "chkSuspended");
    suspended->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focusedName(), QStringLiteral("chkSuspended"));
    QTest::keyClick(suspended, Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("cbSubDept"));
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(suspended)->isChecked()) << "Enter ticks nothing";
    // Space ticks the sub-department box; Enter then goes on to the parent's number it shows.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    ASSERT_TRUE(qobject_cast<QAbstractButton*>(Control(card, "cbSubDept"))->isChecked());
    // The key of the number pad, while the other steps use the one of the main block. Qt reports
    // them as two different keys, so both have to be handled.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
    EXPECT_EQ(focusedName(), QStringLiteral("editSubDeptNo"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("btnSubDept"));
    // On the "..." button Enter stays where it is.
    dialogs.Answer(mrCancel);
    // The answer waiting is for the search that the button may open on Enter. Cancel closes it
    // without a choice, and the focus has to be on the button again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusedName(), QStringLiteral("btnSubDept"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
}

// In an Indonesian installation the department card's refusals name its fields as its captions
// read there, and so does the list's delete question.
TEST_F(MasterCardTest, TheDepartmentCardsRefusalsNameItsFieldsInIndonesian)
{
    testsupport::ScopedIndonesianMessages indonesian;
    ScriptedDialogs dialogs;
    QPointer<TAnchestorForm> card = OpenForm(QStringLiteral("TfrmDept"), -1);
    ASSERT_FALSE(card.isNull());
    auto* no = qobject_cast<QLineEdit*>(Control(card, "editDeptNo"));
    auto* name = qobject_cast<QLineEdit*>(Control(card, "editDeptName"));
    ASSERT_TRUE(no && name);
    // The steps from here on cause four refusals, one after another, and are checked together at
    // the end. Errors is not cleared in between, so their order is compared as well.
    no->setFocus(Qt::TabFocusReason);
    no->selectAll();
    QTest::keyClick(no, Qt::Key_Delete);
    // First refusal: the number was emptied and must be filled in.
    QTest::keyClick(no, Qt::Key_S, Qt::ControlModifier);
    name->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(name, QStringLiteral("Gudang"));
    no->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(no, QStringLiteral("D-7"));
    QTest::keyClick(no, Qt::Key_Tab);
    name->setFocus(Qt::TabFocusReason);
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    // Second refusal: by now the number is there, but the name has been taken out again.
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("Gu'dang"));
    // Third refusal, and it comes on leaving the field and not on saving: the apostrophe is a
    // character the name must not contain.
    QTest::keyClick(name, Qt::Key_Tab);
    qobject_cast<QAbstractButton*>(Control(card, "cbSubDept"))->click();
    name->setFocus(Qt::TabFocusReason);
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Gudang"));
    // Fourth refusal: the box says that this is a sub-department, but no parent was given. The
    // name is in order again, so nothing else stands in the way.
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(Errors, QStringList({QStringLiteral("Field No. Dept. harus diisi"), QStringLiteral("Field Nama Dept. harus diisi"),
                                   QStringLiteral("Nama Dept. Tidak boleh mengandung \rkarakter berikut: '"),
                                   QStringLiteral("Field No. Sub Dept. harus diisi")}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEPARTMENT")), QStringLiteral("0"));
    Errors.clear();
    // Takes the tick away, which removes the last obstacle; the same card then saves.
    qobject_cast<QAbstractButton*>(Control(card, "cbSubDept"))->click();
    QTest::keyClick(name, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select DEPTNO || '/' || DEPTNAME from DEPARTMENT")), QStringLiteral("D-7/Gudang"));

    QPointer<TAnchestorForm> list = OpenForm(QStringLiteral("TfrmDepartments"), 0);
    auto* l = qobject_cast<TfrmMasterRecordList*>(list.data());
    ASSERT_NE(l, nullptr);
    // The question is wanted here for its text. Cancel keeps the department, as the count at the
    // end confirms.
    dialogs.Answer(mrCancel);
    RunGuarded([&] { l->btnDeleteClick(); });
    ASSERT_EQ(dialogs.Questions().size(), 1u);
    EXPECT_TRUE(dialogs.Questions()[0].message.contains(QStringLiteral("No. Dept. D-7"))) << dialogs.Questions()[0].message.toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from DEPARTMENT")), QStringLiteral("1"));
}

// The quick setup's department list, typed into as its grid does (a row is saved when the clerk
// leaves it): a new department under a parent that journal lines carry makes a header for the
// parent, and the list shows the tree as that left it, so that changing the renumbered parent's
// row afterwards keeps it where it now stands.
TEST_F(MasterCardTest, TheQuickSetupsDepartmentListShowsTheHeaderASaveMadeForTheParent)
{
    ScriptedDialogs dialogs;
    ExecCommit(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, ISSUBDEPT, INDENTLEVEL, PARENTDEPTID, SUSPENDED) "
                              "values (900, 'P', 'Parent', 0, 0, 900, 0)"));
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, DEPTID) values (1, 0, '210301', 10, 900)"));
    TIBTransaction wizard;
    wizard.SetDefaultDatabase(Db.get());
    wizard.StartTransaction();
    // Works in the wizard's transaction, so the department and the new header can be seen there
    // but not from outside until it commits.
    TdmDepartment m(nullptr, Db.get(), &wizard, 0, 1, 2);
    m.SetIsQuickSetup(true);
    m.ConnectDatabase();
    int refreshed = 0;
    // Counts how often the module reports that its rows were read again. A save that changes other
    // rows than its own needs this once.
    m.OnRefresh = [&refreshed](QObject*) { ++refreshed; };
    TDataSet* ds = m.DataSet();
    // One line per row of the list: number, name, level, whether it is a header, and the number of
    // the parent. It reads the loaded rows, so a list that was not read again would show the old
    // tree.
    const auto shown = [ds] {
        QStringList rows;
        for (ds->First(); !ds->Eof(); ds->Next())
            rows << QStringList{ds->FieldByName(QStringLiteral("DEPTNO"))->AsString(), ds->FieldByName(QStringLiteral("DEPTNAME"))->AsString(),
                                ds->FieldByName(QStringLiteral("INDENTLEVEL"))->AsString(), ds->FieldByName(QStringLiteral("bHeader"))->AsString(),
                                ds->FieldByName(QStringLiteral("SUBDEPTNO"))->AsString()}
                        .join(QLatin1Char('/'));
        return rows;
    };
    ds->Append();
    ds->FieldByName(QStringLiteral("DEPTNO"))->SetAsString(QStringLiteral("C"));
    ds->FieldByName(QStringLiteral("DEPTNAME"))->SetAsString(QStringLiteral("Child"));
    ds->FieldByName(QStringLiteral("SUBDEPTNO"))->SetAsString(QStringLiteral("P"));
    // Leaving the new row is what saves it, as in the grid. The move to the first row posts it,
    // and that post makes the header for the parent.
    RunGuarded([&] { ds->First(); });
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(refreshed, 1);
    const QString tree = QStringLiteral("select list(DEPTNO || '/' || DEPTNAME || '/' || INDENTLEVEL || '/' || coalesce((select p.DEPTNO from "
                                        "DEPARTMENT p where p.DEPTID = d.SUBDEPTID), '-'), ' ') from (select * from DEPARTMENT order by "
                                        "DEPTNO) d");
    // Reads inside the wizard's transaction; nothing has been committed, so Scalar() would still
    // find the old tree.
    const auto inWizard = [&](const QString& sql) {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&wizard);
        q.SetSQLText(sql);
        q.ExecQuery();
        const QString value = q.Fields(0).AsString();
        q.Close();
        return value;
    };
    // The old department is now P.1 at level 1 below a new header P, and the new department C
    // stands beside it.
    EXPECT_EQ(inWizard(tree), QStringLiteral("C/Child/1/P P/Parent/0/- P.1/Parent/1/P"));
    QStringList rows = shown();
    // Sorted as text, where a point comes before a slash: "P.1/..." therefore stands before
    // "P/...", unlike in the tree above, which is sorted by the number alone.
    rows.sort();
    EXPECT_EQ(rows, QStringList({QStringLiteral("C/Child/1/N/P"), QStringLiteral("P.1/Parent/1/N/P"), QStringLiteral("P/Parent/0/Y/")}));

    // The clerk renames the renumbered parent in its row.
    ASSERT_TRUE(ds->Locate(QStringLiteral("DEPTNO"), Variant(QStringLiteral("P.1"))));
    ds->Edit();
    ds->FieldByName(QStringLiteral("DEPTNAME"))->SetAsString(QStringLiteral("Parent Old"));
    // Saves the row as the list holds it. If the list still had the parent's old number and level,
    // this would write them back and pull P.1 out from under its header.
    RunGuarded([&] { ds->Post(); });
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('|')).toStdString();
    // The name has changed and nothing else: P.1 keeps its number, its level and its place below
    // P.
    EXPECT_EQ(inWizard(tree), QStringLiteral("C/Child/1/P P/Parent/0/- P.1/Parent Old/1/P"));
    wizard.Rollback();
}
