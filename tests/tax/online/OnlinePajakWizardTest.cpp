// The online tax wizard on the shown windows against the stand-in service, on a company with a
// March VAT return of sales and purchase invoices: registration through the browser window, a
// known e-mail linking without it, an upload of which the service rejects one invoice (the
// finish page's counts and failure line, the records of the accepted invoices), the request
// bodies against the return's rows and the invoices by plain SQL, a second upload after an
// interruption sending only what was not accepted, an invoice that would divide by zero named
// and kept back, a new installation sending nothing, and the window in Indonesian.

#include "support/LedgerFixture.h"
#include "support/OnlinePajakStandIn.h"
#include "support/IndonesianMessages.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/UserRights.h"
#include "support/WindowTexts.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBSQL.h"
#include "purchase/APInvoiceDM.h"
#include "rtl/Format.h"
#include "sales/ARInvoiceDM.h"
#include "shell/Startup.h"
#include "tax/InvoiceListOP.h"
#include "tax/OnlinePajakBrowser.h"
#include "tax/OnlinePajakForm.h"
#include "tax/PPN1106DM.h"
#include "tax/PPN1106ExportPage.h"
#include "tax/TaxText.h"
#include "browser/BrowserView.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <map>
#include <set>

using namespace ledgertest;

namespace onlinepajakwizard {

// The engine's scheme must be registered before the application object exists, as the
// program's main() does.
const bool BrowserPrepared = [] {
    // The lambda runs while the program's global objects are initialised, which comes before the
    // test runner's main() gets to create the application.
    PrepareProcessStart();
    // Only gives the constant something to be initialised with; the call above is what counts.
    return true;
}();

using testsupport::TOnlinePajakStandIn;
using testsupport::TStandInReply;

// Lets the event loop run until the condition holds or the time is up; whether it holds.
bool WaitFor(const std::function<bool()>& condition, int milliseconds)
{
    // The condition is tested before the clock, so one that already holds returns at once, without
    // any event being processed.
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Besides pausing, qWait delivers deferred deletions, which processEvents leaves alone; a
        // condition that waits for a window to be freed depends on this.
        QTest::qWait(5);
    }
    return true;
}

// A company name that a pasted query would cut.
const QString CompanyName = QStringLiteral("PT Maju & Jaya #1 Tbk");

// Run in this order by SetUp. The bar-separated MEMO supplies the company's taxpayer number, the
// tax of 10 percent is what the vatRate checks expect, and person 12 has quotes and an ampersand
// in the name and no tax address, so JSON escaping and empty address parts are exercised as well.
const char* const Seed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1, COMPANYNAME = 'PT Maju Jaya', "
    "MEMO = 'SN-1|01.111.222.3-444.000|01.111.222.3-444.000|x|y|001'",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '02.000.111.2-333.000', TAXTYPE = 1, TAXADDRESS1 = 'Jl. A', "
    "TAXADDRESS2 = 'Blok B', CITY = 'Bandung' where ID = 10",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID, TAXTYPE, TAX1EXEMPTIONNO) values "
    "(12, 'P12', 0, 'Toko \"Dua\" & Co', 1, 1, 1, '04.000.333.5-666.000')",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '03.000.222.4-555.000', TAXTYPE = 1 where ID = 20",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000, TAXCODES = 'P', PURCHASERETGLACCNT = '1301' where ITEMNO = 'A'",
};

// Each test starts from a freshly seeded company and usually runs MakeReturn, then Link if the
// company is to be linked already, then Show. The helpers drive the window by real clicks and
// keys, and the results are read back by plain SQL.
class OnlinePajakWizardTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : Seed)
            Exec(QString::fromLatin1(s));
        // Passed as a parameter, so its special characters need no quoting. It differs from
        // COMPANYNAME, which lets the registration test tell which of the two names is sent.
        ExecSQLValues(Q(), QStringLiteral("update COMPANY set TAXCOMPANYNAME = ?"), {CompanyName});
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        testsupport::GrantEveryRight(*Db, 1);
        Preferences = std::make_unique<testsupport::ScopedPreferences>(Q());
        // The rights are held in a global object, not in the fixture, so they are set anew for
        // each test and freed in TearDown.
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->TAXE = true;
        GetUserPrivilage()->TAXC = true;
        // The export page asks for this right before it opens the wizard; one test takes it away
        // again.
        GetUserPrivilage()->TAXR = true;
        Commit();
    }
    // Taken down in the reverse order of use: the wizard works on the module and the module on the
    // database, so the wizard goes first and the database, in the base class, last.
    void TearDown() override
    {
        // The pointer is empty if the window has already been freed after closing, in which case
        // there is nothing to delete.
        if (Wizard)
            delete Wizard.data();
        Module.reset();
        FreeUserPrivilage();
        Preferences.reset();
        LedgerTest::TearDown();
    }

    // Enters the invoice through the program's own data module, so the stored taxes are the ones
    // the program works out. It returns the new invoice's ID.
    int SalesInvoice(int customer, TDateTime date, const char* qty, const char* price, const QString& taxNumber)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(customer);
        dm->SetInvoiceDate(date);
        dm->SetTaxDate(true, date);
        dm->SetTaxFormCode(QStringLiteral("010"));
        int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, Currency::FromString(QString::fromLatin1(qty)));
        dm->SetLinePrice(i, Currency::FromString(QString::fromLatin1(price)));
        // The second line of 333.33 gives each sales invoice two lines, so its tax base has to be
        // shared out. The invoice of 4 March comes to 3 * 1000.55 + 333.33 = 3334.98.
        i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, Currency::FromString(QStringLiteral("1")));
        dm->SetLinePrice(i, Currency::FromString(QStringLiteral("333.33")));
        dm->SetTaxFormNumber(taxNumber);
        dm->SaveAndCommit();
        // The ID is read before the data module goes out of scope and takes its header with it.
        return dm->Header().ARInvoiceID;
    }
    // The purchase counterpart of SalesInvoice, with a single line. Here the tax invoice number is
    // stored in two fields, the code 010 and the rest.
    int PurchaseInvoice(TDateTime date, const char* qty, const char* price, const QString& taxNumber)
    {
        auto dm = std::make_unique<TdmAPInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetVendorID(Vendor);
        dm->SetInvoiceDate(date);
        // The vendor's number is built from the invoice's own ID, so two purchase invoices never
        // share one; the tests look invoices up by INVOICENO.
        dm->SetInvoiceNo(QStringLiteral("BILL-%1").arg(dm->Header().APInvoiceID));
        const int i = dm->AppendLine(QStringLiteral("A"));
        dm->SetLineQuantity(i, Currency::FromString(QString::fromLatin1(qty)));
        dm->SetLinePrice(i, Currency::FromString(QString::fromLatin1(price)));
        dm->SetTaxDate(date);
        dm->SetInvTaxNo1(QStringLiteral("010"));
        dm->SetInvTaxNo2(taxNumber);
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    }
    // March: two sales invoices and a purchase invoice; April: a sales invoice. The March
    // return, saved.
    void MakeReturn()
    {
        // The IDs are kept under the day of March, because the tests name single invoices by them:
        // Sale20 is the one the service rejects, Sale4 the one whose line is spoiled.
        Sale4 = SalesInvoice(Customer, EncodeDate(2026, 3, 4), "3", "1000.55", QStringLiteral("26.00000001"));
        Sale20 = SalesInvoice(12, EncodeDate(2026, 3, 20), "2", "2500", QStringLiteral("26.00000002"));
        Buy10 = PurchaseInvoice(EncodeDate(2026, 3, 10), "20", "3000.33", QStringLiteral("26.10000001"));
        // Its ID is not kept: the invoice is there only to show that the March return leaves it
        // out.
        SalesInvoice(Customer, EncodeDate(2026, 4, 6), "4", "1250", QStringLiteral("26.00000003"));
        Commit();
        // The first -1 stands where another test passes a stored return's ID to open that return;
        // here a new one is made.
        Module = std::make_unique<TdmPPN1106>(nullptr, Db.get(), nullptr, 1, -1, -1);
        Module->Connect();
        Module->SetHeaderValue(QStringLiteral("PPNYEAR"), 2026);
        Module->SetHeaderValue(QStringLiteral("TOPERIOD"), 3);
        Module->SetHeaderValue(QStringLiteral("FROMPERIOD"), 3);
        Module->SaveAndReload(true);
        // A failed ASSERT leaves only this method, not the test that called it; the test goes on
        // and reports further failures after this one.
        ASSERT_GT(Module->RecordID(), 0);
    }
    // Writes the link straight into the company row. It adds nothing to ONLINE_PAJAK, so the
    // address is linked but not among the known ones.
    void Link(const QString& email, const QString& user)
    {
        ExecSQLValues(Q(), QStringLiteral("update COMPANY set ONLINEPAJAKEMAIL = ?, ONLINEPAJAKUSERID = ?"), {email, user});
        Commit();
    }
    TOnlinePajakSettings Settings(const TOnlinePajakStandIn& service)
    {
        TOnlinePajakSettings s;
        // Registration and upload both go to the local test service, on whatever address it was
        // given.
        s.ApiAddress = s.RegisterAddress = service.BaseAddress();
        // The key holds characters that have a meaning in a web address. The tests expect it back
        // whole, both in the registration path and in the upload query.
        s.ApiKey = QStringLiteral("KEY&x=1 #40");
        s.HomePage = QStringLiteral("https://home.example/");
        s.TermsPage = QStringLiteral("https://home.example/terms");
        s.WebApplication = QStringLiteral("https://app.example/");
        s.IntegrationGuide = QStringLiteral("https://home.example/guide");
        s.TimeoutMs = 3000;
        return s;
    }
    // Replaces the pointer to the wizard shown before without freeing that window, so a test that
    // shows a second one closes or deletes the first beforehand.
    TfrmOnlinePajak* Show(const TOnlinePajakSettings& settings)
    {
        Wizard = CreateForm<TfrmOnlinePajak>(nullptr, Db.get(), *Module, settings);
        // Links are collected in a list instead of being opened, so no test starts a browser
        // outside the program.
        Wizard->OnOpenLink = [this](const QString& a) { Links << a; };
        Wizard->show();
        // EXPECT and not ASSERT, since ASSERT can be used only in functions that return nothing.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Wizard.data()));
        QApplication::processEvents();
        return Wizard.data();
    }
    // A click on a hidden or disabled button would do nothing and the test would fail later for no
    // visible reason, so that is checked first. The call returns only when everything the click
    // started has run, message boxes and modal windows included.
    static void Click(QPushButton* b)
    {
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Start, then the progress page until the finish page comes.
    void StartUpload(TfrmOnlinePajak* w)
    {
        // Ticks the box only if it is not ticked yet, as a second click would clear it. The click
        // goes near the left edge, onto the box itself, because the middle of a wide check box can
        // lie beyond its text.
        if (!w->cbToS->isChecked())
            QTest::mouseClick(w->cbToS, Qt::LeftButton, {}, QPoint(6, w->cbToS->height() / 2));
        ASSERT_TRUE(w->btnNext->isEnabled());
        Click(w->btnNext);
    }
    void WaitForFinish(TfrmOnlinePajak* w)
    {
        // The lambda reads the page anew on each round; ten seconds is a limit, not a fixed wait.
        ASSERT_TRUE(WaitFor([&] { return w->PageControl->currentWidget() == w->tsFinish; }, 10000));
    }
    int Count(const QString& sql)
    {
        // Ends the fixture's transaction first, so the query starts a new one and does not answer
        // from a state older than what the wizard stored.
        Commit();
        return ReadOneInteger(Q(), sql);
    }
    QString Text(const QString& sql, const QVariantList& values = {})
    {
        Commit();
        return ReadOneText(Q(), sql, values);
    }

    std::unique_ptr<testsupport::ScopedPreferences> Preferences;
    std::unique_ptr<TdmPPN1106> Module;
    // A guarded pointer, because the window can be freed on closing without the fixture taking
    // part; it turns null then.
    QPointer<TfrmOnlinePajak> Wizard;
    QStringList Links;
    int Sale4 = 0, Sale20 = 0, Buy10 = 0;
};

// The whole path of a first registration: the address typed on the first page travels in the
// registration request, the service sends the browser to the callback address, and the user ID
// found there is stored with the company and among the known addresses.
TEST_F(OnlinePajakWizardTest, RegistrationThroughTheBrowserWindowLinksTheCompany)
{
    MakeReturn();
    TOnlinePajakStandIn service;
    TfrmOnlinePajak* w = Show(Settings(service));
    EXPECT_FALSE(w->lblNotSetUp->isVisible());
    EXPECT_TRUE(w->editEmail->isVisible());
    EXPECT_TRUE(w->btnRegister->isVisible());
    EXPECT_FALSE(w->btnEditEmail->isVisible());
    testsupport::ShotOfWindow(w, "online-pajak-welcome");

    // Next before the company is linked: the message, still the first page.
    {
        testsupport::ScriptedDialogs dialogs;
        // Answers are queued before the click, since the message box opens and closes inside it.
        dialogs.Answer(mrOk);
        Click(w->btnNext);
        EXPECT_EQ(dialogs.Messages().value(0), Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {TaxText::OP_EMAIL_NEXT.Text()}));
        w->editEmail->setFocus();
        // The address has capitals and a plus sign: the plus must survive the web address, and the
        // capitals show below which table keeps them.
        QTest::keyClicks(w->editEmail, QStringLiteral("Boss+Tax@Example.co.id"));
        dialogs.Answer(mrOk);
        Click(w->btnNext);
        EXPECT_EQ(dialogs.Messages().value(1), TaxText::OP_NOT_LINKED.Text());
        EXPECT_EQ(w->PageControl->currentWidget(), w->tsWelcome);
    }

    QPointer<TfrmBrowser> browser;
    w->OnBrowserCreated = [&](TfrmBrowser* b) {
        // The window is noted as soon as it is created; Click returns only after it has closed,
        // and by then it may be gone.
        browser = b;
        // Never left waiting: the window closes by itself if the page never comes.
        QTimer::singleShot(60000, b, [b] { b->Close(); });
    };
    Click(w->btnRegister);
    ASSERT_FALSE(browser.isNull() && service.Registrations.isEmpty()) << "the browser window was shown";
    ASSERT_EQ(service.Registrations.size(), 1);
    const testsupport::TStandInRequest& r = service.Registrations[0];
    // The path is compared decoded, so the key must have been escaped when the address was built:
    // a bare # would have cut it off at "KEY&x=1 ".
    EXPECT_EQ(r.Path, QStringLiteral("/marketplace/register/KEY&x=1 #40"));
    EXPECT_EQ(r.Query.value(QStringLiteral("ne")), CompanyName) << r.RawQuery.constData();
    EXPECT_EQ(r.Query.value(QStringLiteral("np")), QStringLiteral("01.111.222.3-444.000"));
    EXPECT_EQ(r.Query.value(QStringLiteral("el")), QStringLiteral("Boss+Tax@Example.co.id"));
    EXPECT_EQ(r.Query.value(QStringLiteral("callback")), QStringLiteral("http://localhost"));
    // Four parameters and no more: an ampersand let through unescaped from the company name would
    // have made a fifth.
    EXPECT_EQ(r.Query.size(), 4);
    ASSERT_TRUE(WaitFor([&] { return browser.isNull() || !browser->isVisible(); }, 5000));

    EXPECT_EQ(w->ServiceUserId(), QStringLiteral("OP-USER-7"));
    EXPECT_EQ(Text(QStringLiteral("select ONLINEPAJAKEMAIL from COMPANY")), QStringLiteral("Boss+Tax@Example.co.id"));
    EXPECT_EQ(Text(QStringLiteral("select ONLINEPAJAKUSERID from COMPANY")), QStringLiteral("OP-USER-7"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ONLINE_PAJAK")), 1);
    // The known addresses are stored in small letters, while the company row above keeps what was
    // typed.
    EXPECT_EQ(Text(QStringLiteral("select USERID from ONLINE_PAJAK where EMAIL = ?"), {QStringLiteral("boss+tax@example.co.id")}),
              QStringLiteral("OP-USER-7"));
    EXPECT_TRUE(w->btnEditEmail->isVisible());
    EXPECT_FALSE(w->editEmail->isVisible());
    EXPECT_FALSE(w->btnRegister->isVisible());

    // Linked: Next goes on to the confirmation.
    Click(w->btnNext);
    EXPECT_EQ(w->PageControl->currentWidget(), w->tsConfirmation);
    EXPECT_TRUE(service.Uploads.isEmpty());
}

// A registration page whose certificate the browser does not trust is not shown: nothing is
// caught, nothing stored; the clerk closes the window with Esc.
TEST_F(OnlinePajakWizardTest, ARegistrationPageWithAnUntrustedCertificateIsNotShown)
{
    MakeReturn();
    QTemporaryDir dir;
    QSslCertificate cert;
    QSslKey key;
    // The certificate does name both forms of the local address, so the missing trust is what is
    // left to stop the page.
    ASSERT_TRUE(testsupport::MakeTestCertificate(dir.path(), {QStringLiteral("localhost"), QStringLiteral("127.0.0.1")}, cert, key));
    TOnlinePajakStandIn service(cert, key);
    TfrmOnlinePajak* w = Show(Settings(service));
    bool failed = false, closedByEsc = false;
    w->OnBrowserCreated = [&](TfrmBrowser* b) {
        // The references to the local flags stay good because Click below does not return until
        // the browser window has closed.
        QObject::connect(qobject_cast<QWebEngineView*>(b->Chromium()->Widget()), &QWebEngineView::loadFinished, b, [&, b](bool ok) {
            if (ok)
                return;
            failed = true;
            // Esc is sent from the event loop, not from inside the signal, so the window is not
            // closed while its view is still reporting the failed load.
            QTimer::singleShot(0, b, [&, b] {
                QTest::keyClick(b, Qt::Key_Escape);
                closedByEsc = !b->isVisible();
            });
        });
        // Closes the window if the load neither succeeds nor fails, since the modal loop would
        // otherwise keep the test waiting.
        QTimer::singleShot(30000, b, [b] { b->Close(); });
    };
    w->editEmail->setFocus();
    QTest::keyClicks(w->editEmail, QStringLiteral("new@example.id"));
    Click(w->btnRegister);
    EXPECT_TRUE(failed) << "the page did not load";
    EXPECT_TRUE(closedByEsc);
    EXPECT_TRUE(service.Registrations.isEmpty()) << "no request reaches a server the browser does not trust";
    EXPECT_TRUE(w->ServiceUserId().isEmpty());
    // coalesce turns a column that was never filled into empty text, so NULL and empty both count
    // as no link.
    EXPECT_TRUE(Text(QStringLiteral("select coalesce(ONLINEPAJAKUSERID, '') from COMPANY")).isEmpty());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ONLINE_PAJAK")), 0);
    EXPECT_TRUE(w->btnRegister->isVisible());
}

TEST_F(OnlinePajakWizardTest, AKnownAddressLinksWithoutTheBrowser)
{
    MakeReturn();
    Exec(QStringLiteral("insert into ONLINE_PAJAK (ID, EMAIL, USERID) values (5, 'known@example.id', 'OP-KNOWN')"));
    Commit();
    TOnlinePajakStandIn service;
    TfrmOnlinePajak* w = Show(Settings(service));
    bool browserShown = false;
    w->OnBrowserCreated = [&](TfrmBrowser* b) {
        browserShown = true;
        // If the window did come up, it is closed at once, so the test fails on the flag instead
        // of hanging in the window.
        b->Close();
    };
    w->editEmail->setFocus();
    QTest::keyClicks(w->editEmail, QStringLiteral("Known@Example.ID"));
    Click(w->btnRegister);
    EXPECT_FALSE(browserShown);
    EXPECT_TRUE(service.Registrations.isEmpty());
    EXPECT_EQ(Text(QStringLiteral("select ONLINEPAJAKUSERID from COMPANY")), QStringLiteral("OP-KNOWN"));
    EXPECT_EQ(Text(QStringLiteral("select ONLINEPAJAKEMAIL from COMPANY")), QStringLiteral("Known@Example.ID"));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ONLINE_PAJAK")), 1) << "a known address is not stored twice";
    // Pressing Register again with the same address does nothing.
    EXPECT_FALSE(w->btnRegister->isVisible());
    // Brings the address box and Register back, as they are hidden once the company is linked; the
    // linked address is still in the box.
    w->btnEditEmailClick();
    Click(w->btnRegister);
    EXPECT_FALSE(browserShown);
}

// Another user holds the company row: the link cannot be saved, the error is shown, nothing of
// it is stored.
TEST_F(OnlinePajakWizardTest, SavingTheLinkWhileAnotherUserHoldsTheCompanyRowStoresNothing)
{
    MakeReturn();
    Exec(QStringLiteral("insert into ONLINE_PAJAK (ID, EMAIL, USERID) values (5, 'known@example.id', 'OP-KNOWN')"));
    Commit();
    TOnlinePajakStandIn service;
    TfrmOnlinePajak* w = Show(Settings(service));
    // The second connection changes the company row to its own value and does not commit, which is
    // enough to lock it against the wizard's update.
    testsupport::SecondUser other(Company.Path(), QStringLiteral("update COMPANY set COMPANYNAME = COMPANYNAME"));
    w->editEmail->setFocus();
    QTest::keyClicks(w->editEmail, QStringLiteral("known@example.id"));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        Click(w->btnRegister);
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_EQ(dialogs.Questions()[0].type, TMsgDlgType::mtError);
        EXPECT_TRUE(dialogs.Messages().value(0).contains(QStringLiteral("lock"), Qt::CaseInsensitive))
            << dialogs.Messages().value(0).toStdString();
    }
    // Releases the row before the tables are read, so the reads below see the settled state.
    other.Commit();
    EXPECT_TRUE(Text(QStringLiteral("select coalesce(ONLINEPAJAKEMAIL, '') from COMPANY")).isEmpty());
    EXPECT_TRUE(Text(QStringLiteral("select coalesce(ONLINEPAJAKUSERID, '') from COMPANY")).isEmpty());
    // Only the row inserted at the start: the failed attempt added none.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ONLINE_PAJAK")), 1);
}

// The return's rows against the request bodies, member by member, and the finish page of an
// upload of which the service rejects the second sales invoice.
TEST_F(OnlinePajakWizardTest, AnUploadWithOneRejectedInvoice)
{
    MakeReturn();
    Link(QStringLiteral("boss@example.id"), QStringLiteral("OP-1"));
    TOnlinePajakStandIn service;
    const QString rejected = Text(QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(Sale20));
    service.OnUpload = [&](const testsupport::TStandInRequest& r) {
        // The body is parsed to find which invoice is being sent, so the rejection hits Sale20
        // whatever the order of upload.
        return QJsonDocument::fromJson(r.Body).object().value(QStringLiteral("invoiceNumber")).toString() == rejected
                   ? TStandInReply::Reject(422, QStringLiteral("NPWP tidak dikenal"))
                   : TStandInReply::Accept();
    };
    TOnlinePajakSettings settings = Settings(service);
    settings.TestMode = true;
    // A log left by an earlier run would add its records to the three counted further down.
    QFile::remove(TOnlinePajakSvrConn::LogFileName());
    TfrmOnlinePajak* w = Show(settings);
    EXPECT_TRUE(w->btnEditEmail->isVisible());
    EXPECT_FALSE(w->editEmail->isVisible());
    Click(w->btnNext);
    ASSERT_EQ(w->PageControl->currentWidget(), w->tsConfirmation);
    EXPECT_EQ(w->InvoiceCount(), 3) << "the April invoice is not in the March return";
    EXPECT_EQ(w->lblConfirmInvoiceCount->text(), QStringLiteral("3 ") + TaxText::OP_INVOICE_WORD.Text());
    EXPECT_EQ(w->lblConfirmAPIToken->text(), QStringLiteral("boss@example.id"));
    testsupport::ShotOfWindow(w, "online-pajak-confirmation");
    EXPECT_EQ(w->lblConfirmTotalSales->text(),
              FormatCurrUnits(QStringLiteral("#,##0.##"), w->InvoiceList().SalesTotal().Raw(), FormatSettings()));
    EXPECT_FALSE(w->btnNext->isEnabled()) << "Start waits for the terms";
    testsupport::ShotOfWindow(w, "online-pajak-confirmation");

    // Each record against its invoice: the base behind each invoice's tax adds up over its
    // lines, at the invoice's own rate.
    for (int i = 0; i < w->InvoiceList().Count(); ++i) {
        const TInvoiceOP& inv = *w->InvoiceList().Items(i);
        const QString table = inv.IsSales() ? QStringLiteral("ARINV") : QStringLiteral("APINV");
        const QString key = inv.IsSales() ? QStringLiteral("ARINVOICEID") : QStringLiteral("APINVOICEID");
        Commit();
        // The table and key column are put into the text, as they cannot be parameters; the ID is
        // passed as one.
        ASSERT_TRUE(ReadOneRow(Q(), QStringLiteral("select TAX1AMOUNT, TAX1RATE from %1 where %2 = ?").arg(table, key),
                               {inv.InvoiceId}));
        const Currency tax = Q().Fields(0).AsCurrency(), rate = Q().Fields(1).AsCurrency();
        Q().Close();
        Currency base;
        for (int l = 0; l < inv.invoiceItems.Count(); ++l)
            base += inv.invoiceItems.Items(l)->totalAmount;
        // The base behind the invoice's exact tax, to a tenth of a unit of its tax.
        const Currency expected = tax * Currency::FromString(QStringLiteral("100")) / rate;
        // The distance is taken in raw currency units. The expected base is tax * 100 / rate: a
        // tax of 333.498 at 10 percent stands for 3334.98.
        const int64_t off = (base - expected).Raw() < 0 ? -(base - expected).Raw() : (base - expected).Raw();
        // The leeway is one whole currency unit, plus one raw step for each line whose share was
        // rounded.
        EXPECT_LE(off, Currency::Scale + inv.invoiceItems.Count()) << inv.invoiceNumber.toStdString();
        // Rules out an empty record, whose base of 0 would match an expected 0.
        EXPECT_GT(base, Currency());
    }

    StartUpload(w);
    WaitForFinish(w);
    testsupport::ShotOfWindow(w, "online-pajak-finish");
    EXPECT_EQ(w->lblSuccessCount->text(), Format(TaxText::OP_SUCCESS_COUNT.Text(), {2}));
    EXPECT_TRUE(w->lblFailCount->isVisible());
    EXPECT_EQ(w->lblFailCount->text(), Format(TaxText::OP_FAIL_COUNT.Text(), {1}));
    EXPECT_TRUE(w->ErrorList->isVisible());
    // The whole text is compared, so the rejected invoice is the only line in the list.
    EXPECT_EQ(w->ErrorList->toPlainText(), QStringLiteral("No Faktur Penjualan %1 : NPWP tidak dikenal").arg(rejected));
    EXPECT_TRUE(w->btnAppOnlinePajak->isVisible());
    EXPECT_FALSE(w->btnCancel->isVisible());
    EXPECT_FALSE(w->lblStopped->isVisible());

    // The requests: one per invoice, the short form, every member against the database.
    ASSERT_EQ(service.Uploads.size(), 3);
    // Repeated numbers collapse in a set, so its size of 3 at the end shows that the three
    // requests were for three different invoices.
    std::set<QString> numbers;
    for (const testsupport::TStandInRequest& r : service.Uploads) {
        EXPECT_EQ(r.Query.value(QStringLiteral("api_key")), QStringLiteral("KEY&x=1 #40"));
        EXPECT_EQ(r.Query.value(QStringLiteral("user_id")), QStringLiteral("OP-1"));
        const QJsonObject o = QJsonDocument::fromJson(r.Body).object();
        ASSERT_FALSE(o.isEmpty()) << r.Body.constData();
        const QString number = o.value(QStringLiteral("invoiceNumber")).toString();
        numbers.insert(number);
        const bool sales = o.value(QStringLiteral("invoiceType")).toString() == QLatin1String("A");
        const QString table = sales ? QStringLiteral("ARINV") : QStringLiteral("APINV");
        const QString key = sales ? QStringLiteral("ARINVOICEID") : QStringLiteral("APINVOICEID");
        const QString person = sales ? QStringLiteral("CUSTOMERID") : QStringLiteral("VENDORID");
        Commit();
        // The same query serves both kinds of invoice; table, key, person column and tax number
        // column are filled in by position.
        ASSERT_TRUE(ReadOneRow(Q(),
                               QStringLiteral("select a.%2, a.TAXDATE, a.%4, p.TAX1EXEMPTIONNO, p.NAME, p.TAXADDRESS1, "
                                              "p.TAXADDRESS2, p.CITY from %1 a join PERSONDATA p on p.ID = a.%3 where a.INVOICENO = ?")
                                   .arg(table, key, person, sales ? QStringLiteral("TAXFORMNUMBER") : QStringLiteral("INVTAXNO2")),
                               {number}))
            << number.toStdString();
        // The values are copied out first because the fixture's single query object is closed and
        // used again for the lines.
        const int id = Q().Fields(0).AsInteger();
        const TDateTime taxDate = Q().Fields(1).AsDateTime();
        const QString taxForm = Q().Fields(2).AsString();
        const QString npwp = Q().Fields(3).AsString();
        const QString name = Q().Fields(4).AsString();
        // The separator is a backslash and the letter n as two characters, the form the address
        // has in the request after parsing.
        const QString address = Q().Fields(5).AsString() + QStringLiteral("\\n") + Q().Fields(6).AsString();
        const QString city = Q().Fields(7).AsString();
        Q().Close();
        // The request's invoiceDate is the invoice's tax date, not the date the invoice was
        // written.
        EXPECT_EQ(o.value(QStringLiteral("invoiceDate")).toString(), TJsonText::Date(taxDate));
        EXPECT_EQ(o.value(QStringLiteral("masaPajak")).toString(), QStringLiteral("03"));
        EXPECT_EQ(o.value(QStringLiteral("tahunPajak")).toString(), QStringLiteral("2026"));
        EXPECT_EQ(o.value(QStringLiteral("vatRate")).toString(), QStringLiteral("10"));
        EXPECT_EQ(o.value(QStringLiteral("revision")).toString(), QStringLiteral("0"));
        EXPECT_EQ(o.value(QStringLiteral("transactionType")).toString(), sales ? QStringLiteral("5") : QStringLiteral("2"));
        EXPECT_EQ(o.value(QStringLiteral("transactionDetail")).toString(), QStringLiteral("1"));
        EXPECT_EQ(o.value(QStringLiteral("documentType")).toString(), QStringLiteral("1"));
        EXPECT_EQ(o.value(QStringLiteral("npwp")).toString(), FormatNPWP(npwp));
        EXPECT_EQ(o.value(QStringLiteral("vendor")).toString(), name);
        EXPECT_EQ(o.value(QStringLiteral("vendorAddress")).toString(), address);
        EXPECT_EQ(o.value(QStringLiteral("vendorCity")).toString(), city);
        const QString docDigits = DigitsOnly(o.value(QStringLiteral("documentNumber")).toString());
        EXPECT_TRUE(docDigits.startsWith(QStringLiteral("010"))) << docDigits.toStdString();
        // The last eight digits are compared without punctuation: 26.00000001 must end in 00000001
        // after the 010 in front.
        EXPECT_TRUE(docDigits.endsWith(DigitsOnly(taxForm).right(8))) << docDigits.toStdString() << " " << taxForm.toStdString();
        for (const char* full : {"tax1Amount", "invoiceSubTotal", "serialNumber", "taxAddress1", "isTaxable"})
            EXPECT_FALSE(o.contains(QString::fromLatin1(full))) << full;
        // The lines: those carrying the first tax, in their order, quantity in the base unit.
        const QString lines = sales ? QStringLiteral("ARINVDET") : QStringLiteral("APITMDET");
        Commit();
        // TAXABLEAMOUNT1 <> 0 picks the lines that carry the tax; the quantity is multiplied by
        // the unit ratio because the request counts in the base unit.
        ExecSQLValues(Q(),
                      QStringLiteral("select ITEMOVDESC, QUANTITY * coalesce(UNITRATIO, 0) from %1 where %2 = ? and "
                                     "TAXABLEAMOUNT1 <> 0 order by SEQ")
                          .arg(lines, key),
                      {id});
        const QJsonArray items = o.value(QStringLiteral("invoiceItems")).toArray();
        int n = 0;
        for (; !Q().Eof(); Q().Next(), ++n) {
            // Stops before reading past the end of the array if the request has fewer lines than
            // the database; the comparison after the loop catches the opposite case.
            ASSERT_LT(n, items.size());
            const QJsonObject line = items.at(n).toObject();
            EXPECT_EQ(line.keys().size(), 3);
            EXPECT_EQ(line.value(QStringLiteral("description")).toString(), Q().Fields(0).AsString());
            // The double is written out to four decimals and read back as Currency, so the
            // comparison is exact and not one of binary fractions.
            EXPECT_EQ(Currency::FromString(QString::number(line.value(QStringLiteral("quantity")).toDouble(), 'f', 4)),
                      Q().Fields(1).AsCurrency());
        }
        Q().Close();
        EXPECT_EQ(n, items.size());
        EXPECT_GT(n, 0);
    }
    EXPECT_EQ(numbers.size(), 3u);

    // The accepted invoices are recorded for the return, the rejected one is not.
    Commit();
    // The order by columns 1 and 2 puts the "A" of the sale before the "B" of the purchase, as in
    // the list compared below.
    ExecSQLValues(Q(), QStringLiteral("select INVOICETYPE, INVOICEID from ONLINE_PAJAK_UPLOADED where PPNID = ? order by 1, 2"),
                  {Module->RecordID()});
    std::vector<std::pair<QString, int>> stored;
    for (; !Q().Eof(); Q().Next())
        stored.emplace_back(Q().Fields(0).AsString(), Q().Fields(1).AsInteger());
    Q().Close();
    EXPECT_EQ(stored, (std::vector<std::pair<QString, int>>{{QStringLiteral("A"), Sale4}, {QStringLiteral("B"), Buy10}}));

    // The test-mode log: the full form of each invoice once, against the invoice and its partner.
    QFile log(TOnlinePajakSvrConn::LogFileName());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList logLines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    std::vector<QJsonObject> fulls;
    for (int i = 0; i < logLines.size(); ++i) {
        // A record in the log starts on a line ending in ": {"; other lines are passed over.
        if (!logLines[i].endsWith(QStringLiteral(": {")))
            continue;
        QString block = QStringLiteral("{");
        // The inner loop moves the outer counter along, so the search goes on after the block.
        // Only a brace alone at the start of a line ends the record; those of the invoice's lines
        // are indented and do not.
        for (++i; i < logLines.size() && logLines[i] != QLatin1String("}"); ++i)
            block += logLines[i] + QLatin1Char('\n');
        fulls.push_back(QJsonDocument::fromJson((block + QLatin1Char('}')).toUtf8()).object());
    }
    ASSERT_EQ(fulls.size(), 3u);
    for (const QJsonObject& f : fulls) {
        const bool sales = f.value(QStringLiteral("invoiceType")).toString() == QLatin1String("A");
        const QString number = f.value(QStringLiteral("invoiceNumber")).toString();
        Commit();
        // The subtotal is summed from the lines in the database, so invoiceSubTotal is checked
        // against an independent calculation and not against a stored figure.
        const QString sql = sales ? QStringLiteral("select a.ARINVOICEID, a.TAX1AMOUNT, a.ROUNDEDTAX1AMOUNT, a.INVOICEAMOUNT, "
                                                   "p.TAXADDRESS1, p.TAXADDRESS2, (select sum(d.QUANTITY * d.BRUTOUNITPRICE) "
                                                   "from ARINVDET d where d.ARINVOICEID = a.ARINVOICEID) from ARINV a join "
                                                   "PERSONDATA p on p.ID = a.CUSTOMERID where a.INVOICENO = ?")
                                  : QStringLiteral("select a.APINVOICEID, a.TAX1AMOUNT, a.ROUNDEDTAX1AMOUNT, a.INVOICEAMOUNT, "
                                                   "p.TAXADDRESS1, p.TAXADDRESS2, (select sum(d.QUANTITY * d.BRUTOUNITPRICE) "
                                                   "from APITMDET d where d.APINVOICEID = a.APINVOICEID) from APINV a join "
                                                   "PERSONDATA p on p.ID = a.VENDORID where a.INVOICENO = ?");
        ASSERT_TRUE(ReadOneRow(Q(), sql, {number})) << number.toStdString();
        // Takes a JSON number to Currency by way of four decimals, for the same reason as the
        // quantities above.
        const auto money = [](const QJsonValue& v) { return Currency::FromString(QString::number(v.toDouble(), 'f', 4)); };
        EXPECT_EQ(money(f.value(QStringLiteral("tax1Amount"))), Q().Fields(1).AsCurrency()) << number.toStdString();
        EXPECT_EQ(money(f.value(QStringLiteral("roundedTax1Amount"))), Q().Fields(2).AsCurrency());
        EXPECT_EQ(money(f.value(QStringLiteral("invoiceAmount"))), Q().Fields(3).AsCurrency());
        EXPECT_EQ(f.value(QStringLiteral("taxAddress1")).toString(), Q().Fields(4).AsString());
        EXPECT_EQ(f.value(QStringLiteral("taxAddress2")).toString(), Q().Fields(5).AsString());
        EXPECT_EQ(money(f.value(QStringLiteral("invoiceSubTotal"))), Q().Fields(6).AsCurrency()) << "no discounts, rate 1";
        EXPECT_EQ(f.value(QStringLiteral("fiscalRate")).toDouble(), 1.0);
        EXPECT_TRUE(f.value(QStringLiteral("isTaxable")).toBool());
        Q().Close();
    }
    // The file is closed before it is removed, as an open file cannot be deleted on every
    // platform.
    log.close();
    QFile::remove(TOnlinePajakSvrConn::LogFileName());

    // Esc closes the finish page as Finish does.
    QTest::keyClick(w, Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return Wizard.isNull() || !Wizard->isVisible(); }, 3000));
}

// The connection breaks after the first invoice: the wizard says so and stays on the
// confirmation page; a new wizard sends only the invoices not yet accepted and says so.
TEST_F(OnlinePajakWizardTest, ASecondUploadAfterAnInterruptionSendsOnlyWhatWasNotAccepted)
{
    MakeReturn();
    Link(QStringLiteral("boss@example.id"), QStringLiteral("OP-1"));
    TOnlinePajakStandIn service;
    service.OnUpload = [&](const testsupport::TStandInRequest&) {
        // The service counts a request before it asks for the reply, so the size is 1 during the
        // first one: that is accepted, and later ones get their connection closed without an
        // answer.
        return service.Uploads.size() == 1 ? TStandInReply::Accept() : TStandInReply::Closed();
    };
    TfrmOnlinePajak* w = Show(Settings(service));
    Click(w->btnNext);
    ASSERT_EQ(w->PageControl->currentWidget(), w->tsConfirmation);
    // Copied now, because the wizard that holds the list is gone when the number is compared at
    // the end.
    const QString first = w->InvoiceList().Items(0)->invoiceNumber;
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        StartUpload(w);
        ASSERT_EQ(dialogs.Messages().size(), 1);
        // Formatting the message with an empty detail gives its fixed beginning; the network
        // error's own wording, which varies, is left out of the comparison.
        EXPECT_TRUE(dialogs.Messages().value(0).startsWith(Format(TaxText::OP_CONNECTION_FAILED.Text(), {QString()})))
            << dialogs.Messages().value(0).toStdString();
    }
    EXPECT_EQ(w->PageControl->currentWidget(), w->tsConfirmation);
    EXPECT_FALSE(w->btnNext->isEnabled()) << "a connection uploads once";
    EXPECT_EQ(w->Connection().SuccessCount, 1);
    // The first invoice was recorded when it was accepted, not at the end of the upload, so the
    // break does not lose it.
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ONLINE_PAJAK_UPLOADED")), 1);
    Click(w->btnCancel);
    ASSERT_TRUE(WaitFor([&] { return Wizard.isNull() || !Wizard->isVisible(); }, 3000));
    // A window that is closed but not yet freed is deleted here, before Show points the fixture at
    // the next one.
    if (Wizard)
        delete Wizard.data();

    // Without a handler the service accepts what it gets.
    service.OnUpload = nullptr;
    // Notes how many requests came from the broken upload, so the loop below looks only at those
    // of the second wizard.
    const int before = int(service.Uploads.size());
    TfrmOnlinePajak* again = Show(Settings(service));
    Click(again->btnNext);
    ASSERT_EQ(again->PageControl->currentWidget(), again->tsConfirmation);
    EXPECT_EQ(again->InvoiceCount(), 2);
    EXPECT_EQ(again->SkippedCount(), 1);
    EXPECT_TRUE(again->lblConfirmNotes->isVisible());
    EXPECT_EQ(again->lblConfirmNotes->text(), Format(TaxText::OP_SKIPPED.Text(), {1}));
    StartUpload(again);
    WaitForFinish(again);
    EXPECT_EQ(again->Connection().SuccessCount, 2);
    std::set<QString> sent;
    for (int i = before; i < service.Uploads.size(); ++i)
        sent.insert(QJsonDocument::fromJson(service.Uploads[i].Body).object().value(QStringLiteral("invoiceNumber")).toString());
    EXPECT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent.count(first), 0u) << "the invoice accepted before is not sent again";
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ONLINE_PAJAK_UPLOADED")), 3);
}

// Two users upload the same return at once: the second starts while the first waits for the
// service's answer to its first invoice. Every invoice reaches the service once, each is recorded
// once, and each finish page says how many the other user's upload had taken.
TEST_F(OnlinePajakWizardTest, TwoUsersUploadingTheSameReturnAtOnceSendEachInvoiceOnce)
{
    MakeReturn();
    Link(QStringLiteral("boss@example.id"), QStringLiteral("OP-1"));
    TOnlinePajakStandIn service;
    // A connection of its own, so that the second wizard's reads and locks are those of another
    // user.
    const std::unique_ptr<TIBDatabase> otherDb = testsupport::OpenCompany(Company.Path());
    // Opens the return saved by MakeReturn by its ID; both wizards then work on the same three
    // invoices.
    TdmPPN1106 otherModule(nullptr, otherDb.get(), nullptr, 1, Module->RecordID(), -1);
    otherModule.Connect();
    QPointer<TfrmOnlinePajak> other =
        CreateForm<TfrmOnlinePajak>(nullptr, otherDb.get(), otherModule, Settings(service));
    // Frees the second wizard at the end of the test, also when an ASSERT leaves it early. It is
    // declared after the module and the connection, so it is destroyed before them.
    struct TFree {
        QPointer<TfrmOnlinePajak>& W;
        ~TFree()
        {
            if (W)
                delete W.data();
        }
    } freeOther{other};
    other->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.data()));
    Click(other->btnNext);
    ASSERT_EQ(other->PageControl->currentWidget(), other->tsConfirmation);
    // Both windows have read their list before either starts, so neither could have left out the
    // other's invoices at that point; the sharing has to happen during the upload.
    ASSERT_EQ(other->InvoiceCount(), 3);

    TfrmOnlinePajak* w = Show(Settings(service));
    Click(w->btnNext);
    ASSERT_EQ(w->PageControl->currentWidget(), w->tsConfirmation);
    ASSERT_EQ(w->InvoiceCount(), 3);
    bool otherRan = false;
    service.OnUpload = [&](const testsupport::TStandInRequest&) {
        // Only the first request starts the other upload. The flag is set before the timer, as the
        // handler is entered again for the other user's requests.
        if (!otherRan) {
            otherRan = true;
            // The other user presses Start while this upload's first answer is on its way.
            QTimer::singleShot(0, other.data(), [&] { StartUpload(other.data()); });
        }
        return TStandInReply::Accept();
    };
    StartUpload(w);
    WaitForFinish(w);
    ASSERT_TRUE(otherRan);
    WaitForFinish(other.data());

    // Counts requests per invoice number; a set would hide an invoice sent twice.
    std::map<QString, int> sent;
    for (const testsupport::TStandInRequest& r : service.Uploads)
        ++sent[QJsonDocument::fromJson(r.Body).object().value(QStringLiteral("invoiceNumber")).toString()];
    EXPECT_EQ(sent.size(), 3u);
    for (const auto& [number, times] : sent)
        EXPECT_EQ(times, 1) << number.toStdString() << " reached the service more than once";
    EXPECT_EQ(w->Connection().SuccessCount + other->Connection().SuccessCount, 3);
    // An invoice accepted in one window is counted as taken in the other. If one sends 1 and the
    // other 2, the taken counts are 2 and 1, again 3 together.
    EXPECT_EQ(w->TakenCount() + other->TakenCount(), 3);
    EXPECT_EQ(w->TakenCount(), 3 - w->Connection().SuccessCount);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ONLINE_PAJAK_UPLOADED where PPNID = %1").arg(Module->RecordID())),
              3);
    testsupport::ShotOfWindow(w, "online-pajak-finish-taken");
    for (TfrmOnlinePajak* f : {w, other.data()}) {
        EXPECT_TRUE(f->lblStopped->isVisible());
        EXPECT_EQ(f->lblStopped->text(), Format(TaxText::OP_TAKEN.Text(), {f->TakenCount()}));
        // The bar reaches the end although part of the invoices was not sent from this window:
        // those taken count as dealt with.
        EXPECT_EQ(f->ProgressBar->value(), 100);
    }
}

// A rejected invoice leaves no record behind: the next upload sends it again; an invoice whose
// answer never came is not recorded either.
TEST_F(OnlinePajakWizardTest, ARejectedInvoiceOrOneWithoutAnswerIsNotRecorded)
{
    MakeReturn();
    Link(QStringLiteral("boss@example.id"), QStringLiteral("OP-1"));
    TOnlinePajakStandIn service;
    // The replies are used up in order, one per request, so the three invoices are rejected,
    // accepted and left without an answer.
    service.Script = {TStandInReply::Reject(400, QStringLiteral("NPWP salah")), TStandInReply::Accept(),
                      TStandInReply::Closed()};
    TfrmOnlinePajak* w = Show(Settings(service));
    Click(w->btnNext);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        StartUpload(w);
        // Only the broken connection brings a message box; the rejection is counted and the upload
        // goes on.
        EXPECT_EQ(dialogs.Messages().size(), 1);
    }
    EXPECT_EQ(w->Connection().SuccessCount, 1);
    EXPECT_EQ(w->Connection().FailCount, 1);
    EXPECT_EQ(service.Uploads.size(), 3);
    // The second request is the one that was accepted, whichever invoice it carried.
    const QString accepted =
        QJsonDocument::fromJson(service.Uploads[1].Body).object().value(QStringLiteral("invoiceNumber")).toString();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ONLINE_PAJAK_UPLOADED")), 1);
    EXPECT_EQ(Text(QStringLiteral("select INVOICENO from ONLINE_PAJAK_UPLOADED")), accepted);
}

// The page's date windows as the clerk set them are the wizard's: only the invoices inside them
// are offered, also when no file was written before.
TEST_F(OnlinePajakWizardTest, TheWizardTakesThePagesDateWindows)
{
    MakeReturn();
    Link(QStringLiteral("boss@example.id"), QStringLiteral("OP-1"));
    TOnlinePajakStandIn service;
    TPPN1106ExportPage page(nullptr, *Module, Db.get());
    // When the module asks for the export settings, the page hands over its windows, so the module
    // filters by what is on the screen.
    Module->OnSetFromToExport = [&](QObject*) { page.SetFromToExport(); };
    page.SetFromToExport();
    // -1 is a value the wizard cannot report, so a wizard that never opened is told from one that
    // offered nothing.
    int offered = -1;
    // Puts a wizard of the test's own in place of the installed one: it goes to the confirmation
    // page, notes the number of invoices offered and frees itself, all inside the click on the
    // page's button.
    SetOnlinePajakWizard([&](QWidget*, TdmPPN1106& module, TIBDatabase* database) {
        QPointer<TfrmOnlinePajak> f = CreateForm<TfrmOnlinePajak>(nullptr, database, module, Settings(service));
        f->show();
        QApplication::processEvents();
        Click(f->btnNext);
        if (f->PageControl->currentWidget() == f->tsConfirmation)
            offered = f->InvoiceCount();
        delete f.data();
    });
    // The installed function refers to local variables of this test, so it is removed when the
    // test ends, by an early return too.
    struct TUninstall {
        ~TUninstall() { SetOnlinePajakWizard(nullptr); }
    } uninstall;
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.chkTaxDate->setFocus();
    QTest::keyClick(page.chkTaxDate, Qt::Key_Space);
    ASSERT_TRUE(page.pnlTaxDate->isVisible());
    // The window from 4 to 10 March takes in the first sale and the purchase, both on its very
    // ends, and leaves out the sale of 20 March.
    page.edtFromTax->SetDate(EncodeDate(2026, 3, 4));
    page.edtToTax->SetDate(EncodeDate(2026, 3, 10));
    QTest::mouseClick(page.OnlinePajakButton, Qt::LeftButton, {}, QPoint(10, page.OnlinePajakButton->height() / 2));
    EXPECT_EQ(offered, 2) << "the invoices of 4 and 10 March, both ends of the window";
    EXPECT_EQ(page.edtFromTax->Date(), EncodeDate(2026, 3, 4)) << "the window kept through the reload";
    EXPECT_EQ(page.edtToTax->Date(), EncodeDate(2026, 3, 10));

    QTest::keyClick(page.chkTaxDate, Qt::Key_Space);
    ASSERT_FALSE(page.pnlTaxDate->isVisible());
    // Reset, so that the count of the first run cannot pass for the second.
    offered = -1;
    QTest::mouseClick(page.OnlinePajakButton, Qt::LeftButton, {}, QPoint(10, page.OnlinePajakButton->height() / 2));
    EXPECT_EQ(offered, 3) << "without the window: every March invoice";
}

// The wizard by the keyboard alone: Enter with the e-mail emptied gives the message and keeps the
// page; a new address typed in place of the linked one is not taken for it (Register first);
// back to the linked address, Enter goes on, Space ticks the terms, Enter starts, Enter on the
// finish page closes the window.
TEST_F(OnlinePajakWizardTest, AClerkWalksTheWizardByTheKeyboard)
{
    MakeReturn();
    Link(QStringLiteral("boss@example.id"), QStringLiteral("OP-1"));
    TOnlinePajakStandIn service;
    TfrmOnlinePajak* w = Show(Settings(service));
    ASSERT_TRUE(w->btnEditEmail->isVisible());
    // The linked address is shown without a box to type in; this opens the box and gives it the
    // focus.
    w->btnEditEmailClick();
    ASSERT_TRUE(w->editEmail->hasFocus());
    w->editEmail->selectAll();
    QTest::keyClick(w->editEmail, Qt::Key_Delete);
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        // The key goes to the address box, not to a button: Enter there has to act as Next.
        QTest::keyClick(w->editEmail, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.Messages().size(), 1);
        EXPECT_EQ(w->PageControl->currentWidget(), w->tsWelcome);
        EXPECT_TRUE(w->editEmail->hasFocus());
    }
    QTest::keyClicks(w->editEmail, QStringLiteral("other@example.id"));
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        QTest::keyClick(w->editEmail, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(dialogs.Messages().value(0), TaxText::OP_NOT_LINKED.Text())
            << "the address shown is not the account the invoices would go to";
        EXPECT_EQ(w->PageControl->currentWidget(), w->tsWelcome);
    }
    w->editEmail->selectAll();
    // Capitals and a trailing space do not make it another address: it still counts as the linked
    // one, and the confirmation page shows the stored form.
    QTest::keyClicks(w->editEmail, QStringLiteral("Boss@Example.id "));
    QTest::keyClick(w->editEmail, Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(w->PageControl->currentWidget(), w->tsConfirmation);
    EXPECT_EQ(w->lblConfirmAPIToken->text(), QStringLiteral("boss@example.id"));
    testsupport::ShotOfWindow(w, "online-pajak-confirmation");
    EXPECT_FALSE(w->btnNext->isEnabled());
    w->cbToS->setFocus();
    QTest::keyClick(w->cbToS, Qt::Key_Space);
    ASSERT_TRUE(w->cbToS->isChecked());
    ASSERT_TRUE(w->btnNext->isEnabled());
    // Enter is pressed while the check box has the focus; it starts the upload and leaves the tick
    // alone.
    QTest::keyClick(w->cbToS, Qt::Key_Return);
    WaitForFinish(w);
    EXPECT_EQ(w->Connection().SuccessCount, 3);
    // After all the typing, the invoices still go to the account that was linked from the start.
    for (const testsupport::TStandInRequest& r : service.Uploads)
        EXPECT_EQ(r.Query.value(QStringLiteral("user_id")), QStringLiteral("OP-1"));
    QTest::keyClick(w, Qt::Key_Return);
    ASSERT_TRUE(WaitFor([&] { return Wizard.isNull() || !Wizard->isVisible(); }, 3000));
}

// Cancel (Esc) on the progress page stops after the invoice being sent; the finish page says how
// many were not sent.
TEST_F(OnlinePajakWizardTest, CancelDuringTheUploadStopsAfterTheCurrentInvoice)
{
    MakeReturn();
    Link(QStringLiteral("boss@example.id"), QStringLiteral("OP-1"));
    TOnlinePajakStandIn service;
    TfrmOnlinePajak* w = Show(Settings(service));
    // The first answer comes late; Cancel is pressed while the window waits for it.
    service.OnUpload = [&](const testsupport::TStandInRequest&) {
        // The size is 1 during the first request only, so Esc is pressed once. The timer fires
        // from the event loop the window runs while it waits for the answer.
        if (service.Uploads.size() == 1)
            QTimer::singleShot(0, w, [w] {
                EXPECT_EQ(w->PageControl->currentWidget(), w->tsProgress);
                EXPECT_TRUE(w->btnCancel->isVisible());
                QTest::keyClick(w, Qt::Key_Escape);  // as Cancel
            });
        return TStandInReply::Accept();
    };
    Click(w->btnNext);
    StartUpload(w);
    WaitForFinish(w);
    EXPECT_EQ(service.Uploads.size(), 1);
    EXPECT_EQ(w->Connection().SuccessCount, 1);
    EXPECT_TRUE(w->lblStopped->isVisible());
    // Three invoices less the one that was being sent leaves two; that one is completed and
    // recorded, not dropped.
    EXPECT_EQ(w->lblStopped->text(), Format(TaxText::OP_CANCELLED.Text(), {2}));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ONLINE_PAJAK_UPLOADED")), 1);
}

// Closing the window (its close box) while the upload runs: the question, then the upload stops
// after the invoice being sent and the window closes; what was accepted is recorded.
TEST_F(OnlinePajakWizardTest, ClosingDuringTheUploadAsksThenStopsAfterTheCurrentInvoice)
{
    MakeReturn();
    Link(QStringLiteral("boss@example.id"), QStringLiteral("OP-1"));
    TOnlinePajakStandIn service;
    TfrmOnlinePajak* w = Show(Settings(service));
    testsupport::ScriptedDialogs dialogs;
    // Both answers are queued before the upload starts: the first close is refused with Cancel,
    // the second confirmed with Yes.
    dialogs.Answer(mrCancel);
    dialogs.Answer(mrYes);
    service.OnUpload = [&](const testsupport::TStandInRequest&) {
        if (service.Uploads.size() == 1)
            QTimer::singleShot(0, w, [w] {
                // Two closes in a row show that the answer Cancel leaves the window ready to ask
                // again.
                w->close();  // the window's close box; answered Cancel: the window stays
                w->close();  // answered Yes
            });
        return TStandInReply::Accept();
    };
    Click(w->btnNext);
    StartUpload(w);
    ASSERT_TRUE(WaitFor([&] { return Wizard.isNull() || !Wizard->isVisible(); }, 5000));
    // Two questions for two closes: the window does not ask a further time when it closes by
    // itself at the end.
    ASSERT_EQ(dialogs.Messages().size(), 2);
    EXPECT_EQ(dialogs.Messages().value(0), TaxText::OP_CLOSE_UPLOADING.Text());
    EXPECT_EQ(service.Uploads.size(), 1) << "the invoice being sent when Yes was given is answered, no further one is sent";
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ONLINE_PAJAK_UPLOADED")), 1);
}

// A line of quantity 0: its invoice is named on the confirmation page and never sent.
TEST_F(OnlinePajakWizardTest, AnInvoiceThatWouldDivideByZeroIsNamedAndKeptBack)
{
    MakeReturn();
    // The ratio of the invoice's first line is set to 0 directly in the table, after the return
    // was saved. A single arg() fills both places marked %1.
    Exec(QStringLiteral("update ARINVDET set UNITRATIO = 0 where ARINVOICEID = %1 and SEQ = (select min(SEQ) from ARINVDET where "
                        "ARINVOICEID = %1)")
             .arg(Sale4));
    Commit();
    Link(QStringLiteral("boss@example.id"), QStringLiteral("OP-1"));
    TOnlinePajakStandIn service;
    TfrmOnlinePajak* w = Show(Settings(service));
    Click(w->btnNext);
    ASSERT_EQ(w->PageControl->currentWidget(), w->tsConfirmation);
    const QString number = Text(QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(Sale4));
    // Two of the three March invoices remain; one bad line keeps its whole invoice back, not just
    // the line.
    EXPECT_EQ(w->InvoiceCount(), 2);
    ASSERT_EQ(w->RefusedLines().size(), 1);
    EXPECT_TRUE(w->RefusedLines().value(0).contains(number)) << w->RefusedLines().value(0).toStdString();
    EXPECT_TRUE(w->lblConfirmNotes->text().contains(number));
    StartUpload(w);
    WaitForFinish(w);
    for (const testsupport::TStandInRequest& r : service.Uploads)
        EXPECT_NE(QJsonDocument::fromJson(r.Body).object().value(QStringLiteral("invoiceNumber")).toString(), number);
    // The other two are sent as usual: a refused invoice does not stop the upload.
    EXPECT_EQ(service.Uploads.size(), 2);
}

// What the welcome page refuses before anything is read or sent: a user ID without its e-mail
// address counts as no link, a company without its taxpayer number cannot upload (the window
// closes), a return whose rows all lie outside the date windows has nothing to upload.
TEST_F(OnlinePajakWizardTest, TheWelcomePageRefusesWhatCannotBeUploaded)
{
    MakeReturn();
    TOnlinePajakStandIn service;
    {
        // A user ID alone is stored, without an address.
        Link(QString(), QStringLiteral("OP-ORPHAN"));
        TfrmOnlinePajak* w = Show(Settings(service));
        EXPECT_TRUE(w->ServiceUserId().isEmpty());
        EXPECT_TRUE(w->btnRegister->isVisible());
        EXPECT_TRUE(w->editEmail->isVisible());
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        w->editEmail->setFocus();
        QTest::keyClicks(w->editEmail, QStringLiteral("x@example.id"));
        Click(w->btnNext);
        EXPECT_EQ(dialogs.Messages().value(0), TaxText::OP_NOT_LINKED.Text());
        EXPECT_TRUE(w->isVisible());
        // Deleted by hand because this window stays open after its message, unlike those in the
        // two blocks that follow.
        delete Wizard.data();
    }
    Link(QStringLiteral("boss@example.id"), QStringLiteral("OP-1"));
    {
        // The window is set on the module itself, as no export page is involved here. January 2025
        // holds none of the invoices, all of which are from 2026.
        Module->TaxDateFilter = true;
        Module->FromTaxDate = EncodeDate(2025, 1, 1);
        Module->ToTaxDate = EncodeDate(2025, 1, 31);
        TfrmOnlinePajak* w = Show(Settings(service));
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        Click(w->btnNext);
        EXPECT_EQ(dialogs.Messages().value(0), TaxText::OP_NOTHING_TO_UPLOAD.Text());
        ASSERT_TRUE(WaitFor([&] { return Wizard.isNull() || !Wizard->isVisible(); }, 3000));
        // Taken off again, so the next block is refused for its own reason and not for an empty
        // list.
        Module->TaxDateFilter = false;
        if (Wizard)
            delete Wizard.data();
    }
    {
        // Cuts the field off after its first part, so the taxpayer number is missing while the
        // link is still in place.
        Exec(QStringLiteral("update COMPANY set MEMO = 'SN-1|'"));
        Commit();
        TfrmOnlinePajak* w = Show(Settings(service));
        EXPECT_TRUE(w->CompanyNPWP().isEmpty());
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        Click(w->btnNext);
        EXPECT_EQ(dialogs.Messages().value(0), TaxText::OP_NPWP_MISSING.Text());
        ASSERT_TRUE(WaitFor([&] { return Wizard.isNull() || !Wizard->isVisible(); }, 3000));
        if (Wizard)
            delete Wizard.data();
        // Without the link as well, the page would normally offer Register; the missing number has
        // to keep it hidden.
        Link(QString(), QString());
        TfrmOnlinePajak* unlinked = Show(Settings(service));
        EXPECT_FALSE(unlinked->btnRegister->isVisible()) << "no registration without the taxpayer number";
    }
    EXPECT_TRUE(service.Uploads.isEmpty());
    EXPECT_TRUE(service.Registrations.isEmpty());
}

// A new installation: the wizard says the service is not set up and sends nothing; the links go
// through the opener; Esc closes the window; without the view right the entry refuses.
TEST_F(OnlinePajakWizardTest, ANewInstallationSendsNothingAndTheWindowClosesWithEsc)
{
    MakeReturn();
    Link(QStringLiteral("boss@example.id"), QStringLiteral("OP-1"));
    TOnlinePajakStandIn service;
    // Uses the settings as the program reads them for itself instead of those of the test service.
    TfrmOnlinePajak* w = Show(TOnlinePajakSettings::Read());
    EXPECT_TRUE(w->lblNotSetUp->isVisible());
    {
        testsupport::ScriptedDialogs dialogs;
        dialogs.Answer(mrOk);
        Click(w->btnNext);
        EXPECT_EQ(dialogs.Messages().value(0), TaxText::OP_NOT_SET_UP.Text());
        dialogs.Answer(mrOk);
        // An address that is not set up gives a message, and nothing is handed to the link opener,
        // as the empty list below shows.
        Click(w->btnShowDocumentation);
        EXPECT_EQ(dialogs.Messages().value(1), TaxText::OP_LINK_NOT_SET.Text());
    }
    EXPECT_EQ(w->PageControl->currentWidget(), w->tsWelcome);
    EXPECT_TRUE(Links.isEmpty());
    QTest::keyClick(w, Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return Wizard.isNull() || !Wizard->isVisible(); }, 3000));
    EXPECT_TRUE(service.Uploads.isEmpty());

    TfrmOnlinePajak* linked = Show(Settings(service));
    Click(linked->btnShowDocumentation);
    Click(linked->lblTitleLink);
    // The list keeps the order of the clicks: the guide first, then the home page behind the
    // title.
    EXPECT_EQ(Links, (QStringList{QStringLiteral("https://home.example/guide"), QStringLiteral("https://home.example/")}));
    Click(linked->btnNext);
    // Esc closes the window from the confirmation page as well, as long as no upload is running.
    QTest::keyClick(linked, Qt::Key_Escape);
    ASSERT_TRUE(WaitFor([&] { return Wizard.isNull() || !Wizard->isVisible(); }, 3000));

}

// The return window's page: "Export Online Pajak" checks the right, saves the return and shows
// the installed wizard modally over the window; the wizard closes with Esc.
TEST_F(OnlinePajakWizardTest, TheExportPageShowsTheWizardOverTheReturn)
{
    MakeReturn();
    Link(QStringLiteral("boss@example.id"), QStringLiteral("OP-1"));
    // Installs the program's own wizard, not one made by the test; the guard below removes it
    // again, since the installation outlasts the test.
    RegisterOnlinePajakWizard();
    struct TUninstall {
        ~TUninstall() { SetOnlinePajakWizard(nullptr); }
    } uninstall;
    TPPN1106ExportPage page(nullptr, *Module, Db.get());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    ASSERT_TRUE(page.OnlinePajakButton->isVisible());
    bool closed = false;
    page.OnOnlinePajakClosed = [&] { closed = true; };
    QPointer<TfrmOnlinePajak> shown;
    // The timer is started before the click, because the click does not return until the modal
    // wizard has closed; the timer is what closes it.
    QTimer::singleShot(200, &page, [&] {
        shown = qobject_cast<TfrmOnlinePajak*>(QApplication::activeModalWidget());
        if (shown) {
            EXPECT_TRUE(shown->isVisible());
            EXPECT_EQ(shown->PageControl->currentWidget(), shown->tsWelcome);
            QTest::keyClick(shown.data(), Qt::Key_Escape);
        }
    });
    QTest::mouseClick(page.OnlinePajakButton, Qt::LeftButton, {}, QPoint(10, page.OnlinePajakButton->height() / 2));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(shown.isNull()) << "the wizard is freed once closed";
    EXPECT_GT(Module->RecordID(), 0);

    // Without the view right: the message, no wizard.
    GetUserPrivilage()->TAXR = false;
    testsupport::ScriptedDialogs dialogs;
    dialogs.Answer(mrOk);
    bool opened = false;
    // Looks for a modal window after the refusal. If a wizard did open, it is closed here, so that
    // the test fails instead of waiting for good.
    QTimer::singleShot(200, &page, [&] {
        if (QApplication::activeModalWidget()) {
            opened = true;
            QApplication::activeModalWidget()->close();
        }
    });
    QTest::mouseClick(page.OnlinePajakButton, Qt::LeftButton, {}, QPoint(10, page.OnlinePajakButton->height() / 2));
    EXPECT_EQ(dialogs.Messages().value(0), QString(ProjectResourceString::strMsg));
    // Longer than the timer's 200 ms, so the check for an opened window has run before its result
    // is read.
    QTest::qWait(300);
    EXPECT_FALSE(opened);
}

// Only the window's own main frame counts: a sub-frame sent to the callback address does nothing,
// and the window opens no pop-up of its own.
TEST(OnlinePajakBrowser, OnlyTheMainFrameCatchesTheCallback)
{
    QPointer<TfrmBrowser> b = new TfrmBrowser(nullptr, QStringLiteral("http://localhost"), QStringLiteral("about:blank"));
    // The window is made with new and not through CreateForm, so this step is called by hand.
    b->AfterConstruction();
    QStringList called;
    EXPECT_FALSE(b->AddressChanged(QUrl(QStringLiteral("http://localhost/?user_id=U1")), true)) << "no callback set: ignored";
    b->OnUserId = [&](const QString& a) { called << a; };
    // The second argument says whether the address belongs to the main frame; the same address in
    // a sub-frame is passed over.
    EXPECT_FALSE(b->AddressChanged(QUrl(QStringLiteral("http://localhost/?user_id=U1")), false));
    EXPECT_TRUE(called.isEmpty());
    // The callback address stands in the query of the registration page itself, so loading that
    // page must not count as having reached it.
    EXPECT_FALSE(b->AddressChanged(QUrl(QStringLiteral("http://127.0.0.1:1/marketplace/register/k?callback=http://localhost")), true));
    EXPECT_TRUE(called.isEmpty());
    EXPECT_TRUE(b->AddressChanged(QUrl(QStringLiteral("http://localhost/?userId=%42x")), true));
    EXPECT_EQ(called.size(), 1);
    // The ID is kept decoded: %42x is read as Bx.
    EXPECT_EQ(b->UserId(), QStringLiteral("Bx"));
    EXPECT_EQ(b->Caption(), QStringLiteral("Pajak Online"));
    b->TitleChanged(QStringLiteral("Daftar"));
    // The page's own title replaces the caption the window starts with.
    EXPECT_EQ(b->Caption(), QStringLiteral("Daftar"));
    delete b.data();
}

// The window in Indonesian: no English caption left, access keys unique on each page.
TEST_F(OnlinePajakWizardTest, TheWindowInIndonesian)
{
    MakeReturn();
    Link(QStringLiteral("boss@example.id"), QStringLiteral("OP-1"));
    // Switched before the window is made, so its captions are already set from the Indonesian
    // texts.
    testsupport::ScopedIndonesianMessages indonesian;
    TOnlinePajakStandIn service;
    TfrmOnlinePajak* w = Show(Settings(service));
    // Opens the address box, so that its label and the Register button are among the texts checked
    // on the first page.
    w->btnEditEmailClick();
    const QStringList english = {QStringLiteral("Previous"), QStringLiteral("Next"),   QStringLiteral("Cancel"),
                                 QStringLiteral("Start"),    QStringLiteral("Finish"), QStringLiteral("Welcome"),
                                 QStringLiteral("Confirmation"), QStringLiteral("Progress"), QStringLiteral("Invoice")};
    // Runs over the texts readable on the current page. The title link is left out, no English
    // word may remain, and each access key may occur once.
    const auto check = [&](const char* page) {
        const QMap<QString, QString> texts = testsupport::ReadableTexts(w, {QStringLiteral("lblTitleLink")}, false);
        QMap<QChar, QString> keys;
        for (auto it = texts.begin(); it != texts.end(); ++it) {
            for (const QString& word : english)
                EXPECT_FALSE(it.value().contains(word)) << page << " " << it.key().toStdString() << ": " << it.value().toStdString();
            const int amp = int(it.value().indexOf(QLatin1Char('&')));
            // A doubled ampersand stands for the character itself, and one at the very end marks
            // no letter; neither is an access key.
            if (amp >= 0 && amp + 1 < it.value().size() && it.value().at(amp + 1) != QLatin1Char('&')) {
                // Access keys work without regard to case, so they are compared in small letters:
                // "&Lanjut" takes the l for the whole page.
                const QChar k = it.value().at(amp + 1).toLower();
                EXPECT_FALSE(keys.contains(k)) << page << ": " << it.value().toStdString() << " and " << keys.value(k).toStdString();
                keys.insert(k, it.value());
            }
        }
    };
    check("welcome");
    EXPECT_EQ(w->btnNext->text(), QStringLiteral("&Lanjut"));
    EXPECT_EQ(w->btnCancel->text(), QStringLiteral("Batal"));
    testsupport::ShotOfWindow(w, "online-pajak-welcome-id");
    // Puts the first page back by hand to how a linked company sees it: the edit button shown, the
    // address box, its label and Register hidden.
    w->btnEditEmail->show();
    w->editEmail->hide();
    w->labelEmail->hide();
    w->btnRegister->hide();
    Click(w->btnNext);
    ASSERT_EQ(w->PageControl->currentWidget(), w->tsConfirmation);
    check("confirmation");
    // The same button carries a different caption on each page, so its text is checked again after
    // each change of page.
    EXPECT_EQ(w->btnNext->text(), QStringLiteral("&Mulai"));
    EXPECT_TRUE(w->lblConfirmInvoiceCount->text().endsWith(QStringLiteral(" Faktur")));
    testsupport::ShotOfWindow(w, "online-pajak-confirmation-id");
    StartUpload(w);
    WaitForFinish(w);
    // The progress page is passed inside StartUpload and is gone by now, so the pages checked are
    // the first, the confirmation and the finish page.
    check("finish");
    EXPECT_EQ(w->btnNext->text(), QStringLiteral("&Selesai"));
    testsupport::ShotOfWindow(w, "online-pajak-finish-id");
}

} // namespace onlinepajakwizard
