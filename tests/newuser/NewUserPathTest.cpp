// A new user's first day with the program, through its windows as the program starts them:
// File > New makes a company from the welcome window, the user signs in as its administrator
// (SUPERVISOR), types the company information with a new home currency, sets up accounts on
// the account card opened from the chart of accounts (one with an opening balance), enters and
// posts two journal vouchers in the voucher window, reads the account history window, and reads
// a trial balance from the balance table that the rebuild fills. After each step the test reads
// what the company file holds.
#include "core/DatabaseDM.h"
#include "core/MainDM.h"
#include "core/ProjectResourceString.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "data/DB.h"
#include "dbadmin/AccessCompare.h"
#include "dbadmin/DBComparerDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccountForm.h"
#include "ledger/GLAccountsForm.h"
#include "ledger/GLHistoryForm.h"
#include "posting/ItemUpdateUnit.h"
#include "ledger/JVDM.h"
#include "ledger/JVForm.h"
#include "ledger/LedgerForms.h"
#include "model/NvModelRegistration.h"
#include "settings/Registry.h"
#include "setup/CompanyForm.h"
#include "setup/CurrencyForm.h"
#include "setup/SetupCardForms.h"
#include "shell/MainCommands.h"
#include "shell/MainForm.h"
#include "shell/OpeningServices.h"
#include "shell/Startup.h"
#include "support/LayoutFaults.h"
#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/OpeningClerk.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "ui/AnchestorForm.h"

#include <QtGui/QColor>
#include <QtWidgets/QToolButton>
#include <QtGui/QImage>
#include <cstdlib>
#include "ui/NvDBGrid.h"
#include "ui/ThemedDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QTableView>
#include <gtest/gtest.h>

using namespace testsupport;

namespace {

class NewUserPathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new installation: the settings sandbox starts empty, the program writes its defaults.
        GetDBInfo() = TDBInfo{};
        // What the program's main block installs before its main window comes up.
        InstallThemedDBGridFactory();
        RegisterBusinessObjects();
        RegisterSetupCardForms();
        RegisterJournalVoucherForms();
        RegisterLedgerForms();
        RegisterItemHistoryRemover();
        ConnectCompanyModules();
    }
    void TearDown() override
    {
        if (Main) {
            if (IsDatabaseConnected())
                Main->CloseCompany(true);
            Main->close();
            FinishProcess(Main);
        }
        SetCompanyServices(nullptr);
        SetStructureValidator({});
        MainCommandServices().CloseDatabase = nullptr;
        SetApplicationExceptionHandler(nullptr);
        if (TdmDatabase* dm = GetDatabaseDM()) {
            SetDatabaseDM(nullptr);
            delete dm;
        }
    }

    // ---- the screen
    template <class T>
    T* WaitForWindow()
    {
        T* found = nullptr;
        WaitFor([&] {
            for (T* w : Main->findChildren<T*>())
                if (w->isVisible())
                    found = w;
            return found != nullptr;
        }, 10000);
        if (found) {
            found->activateWindow();
            QApplication::processEvents();
        }
        return found;
    }
    void Trigger(const char* action)
    {
        QAction* a = Main->Action(QString::fromLatin1(action));
        if (!a)
            a = Main->MenuItem(QString::fromLatin1(action));
        ASSERT_TRUE(a) << action;
        a->trigger();
        QApplication::processEvents();
    }
    // Into the control, everything selected, the text, then Tab.
    static void Type(QWidget* edit, const QString& text)
    {
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // A closed combo box takes an entry by the start of its text.
    static void Pick(QComboBox* combo, const QString& start)
    {
        combo->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(combo, start);
        QTest::keyClick(combo, Qt::Key_Tab);
    }
    static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget* target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        QTest::keyClick(target, Qt::Key(key), mods);
    }
    static void KeysToFocus(const QString& text)
    {
        for (QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            ASSERT_TRUE(target);
            QTest::keyClick(target, c.toLatin1());
        }
    }
    QString ShownErrors() const { return Errors.join(QLatin1Char('|')); }
    // The page strip in step with the pages: the current tab names the page on top, which is
    // shown and fills the area (maximized), and every tab names an open page.
    std::string TabsOutOfStep() const
    {
        QApplication::processEvents();
        QTabBar* bar = Main->MainTabBar();
        QMdiSubWindow* active = Main->MdiArea()->activeSubWindow();
        const auto* form = active ? qobject_cast<TAnchestorForm*>(active->widget()) : nullptr;
        std::string tabs;
        for (int i = 0; i < bar->count(); ++i)
            tabs += (i == bar->currentIndex() ? "[" : "") + bar->tabToolTip(i).toStdString() + (i == bar->currentIndex() ? "] " : " ");
        const std::string where = " tabs: " + tabs + " active: " + (active ? (active->widget() ? active->widget()->windowTitle().toStdString() : std::string("an empty sub-window")) : "-");
        if (active && !active->widget())
            return "an empty sub-window on top" + where;
        if (bar->count() == 0)
            return active ? "a page without a tab" + where : std::string();
        if (!form || FormTabTag(bar, bar->currentIndex()) != form->Handle())
            return "the current tab is not the page on top" + where;
        if (!active->isVisible() || !form->isVisible())
            return "the page of the current tab is hidden" + where;
        if (!active->isMaximized())
            return "the page of the current tab is no longer maximized" + where;
        for (int i = 0; i < bar->count(); ++i) {
            bool open = false;
            for (QMdiSubWindow* sub : Main->MdiArea()->subWindowList())
                if (auto* f = qobject_cast<TAnchestorForm*>(sub->widget()); f && f->Handle() == FormTabTag(bar, i))
                    open = true;
            if (!open)
                return "a tab without its page" + where;
        }
        return {};
    }
    // With KESTROVA_SCREENSHOTS naming a folder, the main window is saved there as a picture at
    // each step, for a reviewer to look at (KESTROVA_SCREEN gives the size, e.g. 1024x768).
    void Shot(const char* name)
    {
        const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
        if (folder.isEmpty() || !Main)
            return;
        QApplication::processEvents();
        const QString size = qEnvironmentVariable("KESTROVA_SCREEN", QStringLiteral("1200x800"));
        Main->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, size, QLatin1String(name)));
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->grab().save(QStringLiteral("%1/%2-%3-dialog.png").arg(folder, size, QLatin1String(name)));
    }
    // The same for a window of its own (the welcome window before the main window shows).
    static void ShotOf(QWidget* window, const char* name)
    {
        const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
        if (folder.isEmpty() || !window)
            return;
        QApplication::processEvents();
        const QString size = qEnvironmentVariable("KESTROVA_SCREEN", QStringLiteral("1200x800"));
        window->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, size, QLatin1String(name)));
    }
    static QSize ScreenSize()
    {
        const QStringList wh = qEnvironmentVariable("KESTROVA_SCREEN", QStringLiteral("1200x800")).split(u'x');
        return wh.size() == 2 ? QSize(wh[0].toInt(), wh[1].toInt()) : QSize(1200, 800);
    }

    // ---- the company file, read through a connection of its own
    QStringList Rows(const QString& sql)
    {
        return RowsOnFile(File, sql);
    }

    // A new account typed into the card that "New" of the chart of accounts opens; saved with
    // Ctrl+S while the last box is still being typed.
    void NewAccount(TfrmGLAccounts* list, const QString& type, const QString& number, const QString& name,
                    const QString& balance = {}, const QString& asOf = {})
    {
        list->btnNewClick();
        TfrmGLAccount* card = WaitForWindow<TfrmGLAccount>();
        ASSERT_NE(card, nullptr) << ShownErrors().toStdString();
        QPointer<TfrmGLAccount> guard(card);
        Pick(card->cbAccType, type);
        Type(card->edtGLAccount, number);
        Type(card->edtAccName, name);
        QWidget* last = card->edtAccName;
        if (!balance.isEmpty()) {
            ASSERT_TRUE(card->edtOpeningBalance->isVisible());
            Type(card->edtOpeningBalance, balance);
            card->edtAsOf->setFocus(Qt::TabFocusReason);
            QTest::keyClick(card->edtAsOf, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(card->edtAsOf, asOf);
            last = card->edtAsOf;
            Shot("account-card");
        }
        QTest::keyClick(last, Qt::Key_S, Qt::ControlModifier);
        EXPECT_TRUE(WaitFor([&] { return guard.isNull() || !guard->isVisible(); }, 5000))
            << number.toStdString() << ": " << ShownErrors().toStdString();
        QApplication::processEvents();
        EXPECT_EQ(TabsOutOfStep(), std::string()) << "the account card " << number.toStdString() << " closed over the chart";
        EXPECT_EQ(Main->MdiArea()->activeSubWindow() ? Main->MdiArea()->activeSubWindow()->widget() : nullptr,
                  static_cast<QWidget*>(list))
            << (Main->MdiArea()->activeSubWindow() ? Main->MdiArea()->activeSubWindow()->widget()->windowTitle().toStdString() : "")
            << TabsOutOfStep();
    }

    // A voucher typed into the voucher window the menu opens, with the workstation's settings as
    // a new installation has them (the search list pops up by itself): in the grid the account
    // number, Tab to Debit, the amount, Down for the next line, its account, Tab; Ctrl+S posts
    // with the second line taking the balance.
    void NewVoucher(const QString& description, const QString& debitAccount, const QString& amount,
                    const QString& creditAccount)
    {
        Trigger("actionJV");
        TfrmJV* form = WaitForWindow<TfrmJV>();
        ASSERT_NE(form, nullptr) << ShownErrors().toStdString();
        QPointer<TfrmJV> guard(form);
        // The captions the voucher's template gives ("K&eterangan") show their access keys
        // underlined, never a literal "&": each names the control it captions.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        for (QLabel* label : form->findChildren<QLabel*>())
            if (label->isVisibleTo(form) && QString(label->text()).remove(QStringLiteral("&&")).contains(u'&'))
                EXPECT_NE(label->buddy(), nullptr) << label->objectName().toStdString() << ": " << label->text().toStdString();
        if (auto* memo = form->findChild<QLabel*>(QStringLiteral("lblMemo")); memo && memo->text().contains(u'&'))
            EXPECT_EQ(memo->buddy(), form->editTransDescription);
        // The tool bar reads as one band under the skin: the space between the arrows and the
        // journal button shows the bar's own shading, not a pale box of its own.
        {
            const QImage bar = form->FormToolbar->grab().toImage();
            const QPoint gap = form->sep1->geometry().center();
            const QColor inGap = bar.pixelColor(gap);
            const QColor beside = bar.pixelColor(bar.width() - 3, gap.y());
            EXPECT_LE(std::abs(inGap.lightness() - beside.lightness()), 12)
                << "gap " << inGap.name().toStdString() << ", bar " << beside.name().toStdString();
        }
        try {
            Type(form->editTransDescription, description);
        } catch (const std::exception& e) {
            FAIL() << "typing the description raised: " << e.what();
        }
        ASSERT_TRUE(form->DBGrid1->hasFocus() || form->DBGrid1->isAncestorOf(QApplication::focusWidget()))
            << "Tab from the description goes on to the lines: "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("-"));
        const auto selected = [&] {
            TField* f = form->DBGrid1->SelectedField();
            return f ? f->FieldName() : QString();
        };
        const auto inGrid = [&] {
            QWidget* w = QApplication::focusWidget();
            return w && (w == form->DBGrid1 || form->DBGrid1->isAncestorOf(w));
        };
        ASSERT_EQ(selected(), QStringLiteral("GLACCOUNT"));
        // The account number: the first digit brings the search up, the rest goes into it, Tab
        // takes the account found and moves on to Debit.
        ASSERT_TRUE(ClerkKeyboard().Text(debitAccount).Key(Qt::Key_Tab).Type()) << ShownErrors().toStdString();
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_TRUE(inGrid()) << "after the search the keys go to the grid again: "
                              << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() + "/" +
                                                                    QApplication::focusWidget()->metaObject()->className() +
                                                                    "/" + QApplication::focusWidget()->window()->objectName().toStdString()
                                                              : std::string("none"))
                              << " account " << form->Module()->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().toStdString()
                              << " errors " << ShownErrors().toStdString();
        ASSERT_EQ(form->Module()->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), debitAccount)
            << ShownErrors().toStdString();
        ASSERT_EQ(selected(), QStringLiteral("DEBIT"));
        ASSERT_TRUE(ClerkKeyboard().Text(amount).Key(Qt::Key_Down).Type());
        Shot("voucher-lines");
        // The printed-form box names the voucher's form whole on this screen, under the skin.
        {
            QComboBox* box = form->cboTemplate;
            ASSERT_TRUE(box->isVisible());
            const int field = testsupport::ComboTextField(box);
            EXPECT_GE(field, box->fontMetrics().horizontalAdvance(box->currentText()) + 6)
                << box->currentText().toStdString() << " in " << field << " of " << box->width() << " pixels";
        }
        // Under the skin the preview button is painted to its right edge, its drop-down part
        // included: no black block.
        {
            const QImage preview = form->PriviewButton->grab().toImage();
            int dark = 0;
            for (int x = preview.width() - 4; x < preview.width() - 1; ++x)
                for (int y = 3; y < preview.height() - 3; ++y)
                    if (QColor(preview.pixel(x, y)).lightness() < 40)
                        ++dark;
            EXPECT_EQ(dark, 0) << "dark pixels at the right of the preview button, " << preview.width() << " wide";
        }
        ASSERT_TRUE(inGrid());
        ASSERT_EQ(selected(), QStringLiteral("GLACCOUNT"));
        ASSERT_TRUE(ClerkKeyboard().Text(creditAccount).Key(Qt::Key_Tab).Type());
        ASSERT_EQ(QApplication::activeModalWidget(), nullptr);
        ASSERT_TRUE(inGrid());
        ASSERT_EQ(form->Module()->tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), creditAccount);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type());
        EXPECT_TRUE(WaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return guard.isNull() || !guard->isVisible();
        }, 5000)) << description.toStdString() << ": " << ShownErrors().toStdString();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no search is left open";
        EXPECT_EQ(TabsOutOfStep(), std::string()) << "the voucher closed";
    }

    coretest::SettingsSandbox Sandbox;
    QTemporaryDir Dir;
    QString File;
    TfrmMain* Main = nullptr;
    QStringList Errors;
};

TEST_F(NewUserPathTest, NewCompanyAccountsVouchersHistoryAndTrialBalanceThroughTheWindows)
{
    ScriptedDialogs dialogs;
    const QString path = Dir.path() + QStringLiteral("/pt-sejahtera");
    File = path + QStringLiteral(".gdb");

    // ---- the program starts: the welcome window, File > New, the sign-in
    OpeningClerk clerk;
    clerk.AtWelcome = [](TfrmWelcome* w) {
        ShotOf(w, "welcome");
        w->ChooseCommand(0);
    };
    clerk.AtOpenCompany = [path](TfrmOpenCompany* f) {
        QTest::keyClicks(f->editDatabaseName(), path);
        QTest::keyClick(f->editDatabaseName(), Qt::Key_Return);
    };
    clerk.AtLogin = [](TfrmLogin* l) { TypeLogin(l, QStringLiteral("supervisor"), QString()); };
    // the administrator of a new company file on this computer is asked to set a password;
    // No keeps the empty one for now
    dialogs.Answer(mrNo);
    Main = CreateMainWindows();
    GetDBInfo().ServerUser = QStringLiteral("SYSDBA");
    RecordShownErrors(Errors, true);
    Main->resize(ScreenSize());
    Main->show();
    ASSERT_TRUE(WaitFor([this] { return Main->CompanyMenusEnabled(); }, 60000)) << clerk.Seen.join(u',').toStdString();
    ASSERT_TRUE(WaitFor([] { return GetMainDM() && GetMainDM()->RebuildCount() == 0; }, 30000));
    ASSERT_TRUE(Errors.isEmpty()) << ShownErrors().toStdString();
    EXPECT_EQ(Main->SignedInUser(), QStringLiteral("SUPERVISOR"));
    Shot("main-window");
    ASSERT_FALSE(dialogs.Questions().empty());
    EXPECT_EQ(dialogs.Questions().front().message, ProjectResourceString::MSG_SETADMINPASSWORDASK.Text());
    EXPECT_EQ(dialogs.Remaining(), 0);
    EXPECT_TRUE(Rows(QStringLiteral("select GLACCOUNT from GLACCNT where coalesce(ISROOT, 0) = 0")).isEmpty())
        << "a new company has no accounts yet";

    // ---- company information: the name, the fiscal year, the start date and a new home currency
    {
        Trigger("actionCompanyInfo");
        QPointer<TfrmCompany> company = WaitForWindow<TfrmCompany>();
        ASSERT_FALSE(company.isNull()) << ShownErrors().toStdString();
        Shot("company-info");
        Type(company->editCompanyName, QStringLiteral("PT Sejahtera"));
        // the currency list ends with "<Mata Uang Baru>" (a new currency), which opens the currency card
        company->cboCurrency->setFocus(Qt::MouseFocusReason);
        static_cast<QComboBox*>(company->cboCurrency)->showPopup();
        QApplication::processEvents();
        const int newEntry = company->cboCurrency->count() - 1;
        ASSERT_EQ(company->cboCurrency->itemText(newEntry), QStringLiteral("<Mata Uang Baru>"));
        company->cboCurrency->view()->setCurrentIndex(company->cboCurrency->view()->model()->index(newEntry, 0));
        QTest::keyClick(company->cboCurrency->view(), Qt::Key_Return);
        QApplication::processEvents();
        QPointer<TfrmCurrency> currency = WaitForWindow<TfrmCurrency>();
        ASSERT_FALSE(currency.isNull()) << ShownErrors().toStdString();
        Type(currency->editCurrencyName, QStringLiteral("IDR"));
        currency->editExchangeRate->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(currency->editExchangeRate, QStringLiteral("1"));
        // the first currency of the company is offered as its home currency
        dialogs.Answer(mrYes);
        QTest::keyClick(currency->editExchangeRate, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(WaitFor([&] { return currency.isNull() || !currency->isVisible(); })) << ShownErrors().toStdString();
        ASSERT_FALSE(company.isNull());
        EXPECT_EQ(TabsOutOfStep(), std::string()) << "the currency card closed over the company information";
        EXPECT_EQ(Main->MdiArea()->activeSubWindow() ? Main->MdiArea()->activeSubWindow()->widget() : nullptr, company.data());
        EXPECT_TRUE(WaitFor([&] { return company->cboCurrency->currentText() == QLatin1String("IDR"); }))
            << "the new currency becomes the home currency: " << company->cboCurrency->currentText().toStdString();
        company->PageControl1->setCurrentWidget(company->tsPeriod);
        Type(company->editFiscalYear, QStringLiteral("%1").arg(QDate::currentDate().year() % 100, 2, 10, QLatin1Char('0')));
        company->PageControl1->setCurrentWidget(company->tsGeneral);
        company->edtStartDate->setFocus(Qt::TabFocusReason);
        QTest::keyClick(company->edtStartDate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(company->edtStartDate, QStringLiteral("01/01/%1").arg(QDate::currentDate().year()));
        QTest::keyClick(company->edtStartDate, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(WaitFor([&] { return company.isNull() || !company->isVisible(); })) << ShownErrors().toStdString();
    }
    const int year = QDate::currentDate().year();
    ASSERT_EQ(Rows(QStringLiteral("select c.COMPANYNAME, c.FISCALYEAR, extract(year from c.STARTDATE), "
                                  "extract(month from c.STARTDATE), r.CURRENCYNAME, r.EXCHANGERATE from COMPANY c "
                                  "join CURRENCY r on r.CURRENCYID = c.DEFAULTCURRENCYID")),
              QStringList{QStringLiteral("PT Sejahtera|%1|%1|1|IDR|1").arg(year)})
        << ShownErrors().toStdString();

    // ---- accounts through the card that the chart of accounts opens
    Trigger("actionCOA");
    QPointer<TfrmGLAccounts> list = WaitForWindow<TfrmGLAccounts>();
    ASSERT_FALSE(list.isNull()) << ShownErrors().toStdString();
    Shot("chart-of-accounts");
    // The account types as the Indonesian card names them.
    NewAccount(list, QStringLiteral("Kas"), QStringLiteral("1100"), QStringLiteral("Kas Besar"), QStringLiteral("10000000"),
               QStringLiteral("01/01/%1").arg(year));
    NewAccount(list, QStringLiteral("Pendapatan"), QStringLiteral("4100"), QStringLiteral("Pendapatan Jasa"));
    NewAccount(list, QStringLiteral("Beban"), QStringLiteral("6100"), QStringLiteral("Beban Sewa"));
    ASSERT_TRUE(Errors.isEmpty()) << ShownErrors().toStdString();
    EXPECT_EQ(dialogs.Remaining(), 0);
    // the typed accounts; the currency brought its own default accounts along
    const QString accountSql = QStringLiteral(
        "select a.GLACCOUNT, a.ACCOUNTNAME, a.ACCOUNTTYPE, coalesce(r.CURRENCYNAME, '-'), a.ISFISCAL, a.INDENTLEVEL from "
        "GLACCNT a left join CURRENCY r on r.CURRENCYID = a.CURRENCYID where a.GLACCOUNT in (%1) order by a.GLACCOUNT");
    EXPECT_EQ(Rows(accountSql.arg(QStringLiteral("'1100', '4100', '6100'"))),
              (QStringList{QStringLiteral("1100|Kas Besar|7|IDR|1|0"), QStringLiteral("4100|Pendapatan Jasa|17|-|1|0"),
                           QStringLiteral("6100|Beban Sewa|19|-|1|0")}));
    // the opening balance's counter account, made by the program and named as the default
    const QString equity = Rows(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'OPENING BALANCE EQUITY'")).value(0);
    ASSERT_FALSE(equity.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = '%1'").arg(equity)),
              QStringList{QStringLiteral("16")});
    EXPECT_EQ(Rows(QStringLiteral("select count(distinct h.TRANSACTIONID) from TRANSHISTORY h join GLACCNT a on a.TRANSACTIONID = "
                                  "h.TRANSACTIONID and h.KINDCODE = 10 where a.GLACCOUNT in ('1100', '4100', '6100')")),
              QStringList{QStringLiteral("3")})
        << "each account recorded its creation";
    // the list shows what the card saved, without a refresh by hand
    EXPECT_TRUE(WaitFor([&] { return !list.isNull() && list->Locate(QStringLiteral("6100")); }));

    // ---- two journal vouchers typed into the voucher window
    NewVoucher(QStringLiteral("Sewa kantor"), QStringLiteral("6100"), QStringLiteral("2500000"), QStringLiteral("1100"));
    NewVoucher(QStringLiteral("Jasa konsultasi"), QStringLiteral("1100"), QStringLiteral("4000000"), QStringLiteral("4100"));
    ASSERT_TRUE(Errors.isEmpty()) << ShownErrors().toStdString();
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    EXPECT_EQ(Rows(QStringLiteral("select TRANSDESCRIPTION, TRANSTYPE, SOURCE from JV where JVID not in (select JVID from "
                                  "GLACCNTOBLIST) order by JVID")),
              (QStringList{QStringLiteral("Sewa kantor|JV|GL"), QStringLiteral("Jasa konsultasi|JV|GL")}));
    EXPECT_EQ(Rows(QStringLiteral("select GLACCOUNT, cast(BASEAMOUNT as numeric(18,2)), TRANSDATE from GLHIST order by "
                                  "GLHISTID, SEQ")),
              (QStringList{QStringLiteral("1100|10000000|%1-01-01").arg(year),
                           QStringLiteral("%1|-10000000|%2-01-01").arg(equity).arg(year),
                           QStringLiteral("6100|2500000|") + today, QStringLiteral("1100|-2500000|") + today,
                           QStringLiteral("1100|4000000|") + today, QStringLiteral("4100|-4000000|") + today}));

    // ---- the account history window of the cash account
    {
        Trigger("mnuTableHistory");
        QPointer<TfrmGLHistory> history = WaitForWindow<TfrmGLHistory>();
        ASSERT_FALSE(history.isNull()) << ShownErrors().toStdString();
        history->edtAccount->setFocus(Qt::TabFocusReason);
        QTest::keyClick(history->edtAccount, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(history->edtAccount, QStringLiteral("1100"));
        QTest::keyClick(history->edtAccount, Qt::Key_Return);
        ASSERT_TRUE(Errors.isEmpty()) << ShownErrors().toStdString();
        EXPECT_EQ(history->lblAccountName->text(), QStringLiteral("Kas Besar"));
        Shot("account-history");
        QAbstractItemModel* m = history->gridHistory->model();
        const auto shownRows = [m] {
            QStringList shown;
            for (int r = 0; r < m->rowCount(); ++r)
                shown << QStringList{m->index(r, 1).data().toString(), m->index(r, 5).data().toString(),
                                     m->index(r, 6).data().toString(), m->index(r, 7).data().toString()}
                             .join(u'|');
            return shown;
        };
        // it opens on this month: the opening balance above, this month's postings below
        if (QDate::currentDate().month() > 1) {
            EXPECT_EQ(history->lblOpening->text(), QStringLiteral("Saldo awal: 10,000,000"));
            EXPECT_EQ(shownRows(), (QStringList{QStringLiteral("1100||2,500,000|7,500,000"),
                                                QStringLiteral("1100|4,000,000||11,500,000")}));
        }
        // without the date range every posting, the running balance from the first one
        history->chkDateRange->setFocus(Qt::TabFocusReason);
        if (history->chkDateRange->isChecked())
            QTest::keyClick(history->chkDateRange, Qt::Key_Space);
        ASSERT_TRUE(Errors.isEmpty()) << ShownErrors().toStdString();
        EXPECT_EQ(shownRows(), (QStringList{QStringLiteral("1100|10,000,000||10,000,000"),
                                            QStringLiteral("1100||2,500,000|7,500,000"),
                                            QStringLiteral("1100|4,000,000||11,500,000")}));
        // the same postings per period: the opening month and this month
        QAbstractItemModel* p = history->gridPeriods->model();
        ASSERT_GE(p->rowCount(), 1);
        EXPECT_EQ(p->index(p->rowCount() - 1, 4).data().toString(), QStringLiteral("11,500,000"));
        history->close();
    }

    // ---- the trial balance from the balance table: the rebuild the postings announced has
    // folded their queue while the program runs, without a new sign-in
    ASSERT_TRUE(WaitFor([&] {
        return Rows(QStringLiteral("select count(*) from GLHIST_UPDATE")) == QStringList{QStringLiteral("0")} &&
               GetMainDM()->RebuildCount() == 0;
    }, 30000)) << "the queue of the balance table is folded: "
               << Rows(QStringLiteral("select count(*) from GLHIST_UPDATE")).join(u',').toStdString();
    QApplication::processEvents();
    ASSERT_TRUE(Errors.isEmpty()) << ShownErrors().toStdString();
    const QString sumActual = QStringLiteral(
        "coalesce(BASEAMOUNTOPBAL, 0) + coalesce(BASEAMOUNT1, 0) + coalesce(BASEAMOUNT2, 0) + coalesce(BASEAMOUNT3, 0) + "
        "coalesce(BASEAMOUNT4, 0) + coalesce(BASEAMOUNT5, 0) + coalesce(BASEAMOUNT6, 0) + coalesce(BASEAMOUNT7, 0) + "
        "coalesce(BASEAMOUNT8, 0) + coalesce(BASEAMOUNT9, 0) + coalesce(BASEAMOUNT10, 0) + coalesce(BASEAMOUNT11, 0) + "
        "coalesce(BASEAMOUNT12, 0)");
    const QStringList trial = Rows(QStringLiteral("select GLACCOUNT, cast(sum(%1) as numeric(18,2)) from GLACTUAL where "
                                                  "GLYEAR = %2 group by GLACCOUNT having sum(%1) <> 0 order by GLACCOUNT")
                                       .arg(sumActual)
                                       .arg(year));
    const QStringList ledger = Rows(QStringLiteral("select GLACCOUNT, cast(sum(BASEAMOUNT) as numeric(18,2)) from GLHIST "
                                                   "where extract(year from TRANSDATE) = %1 group by GLACCOUNT having "
                                                   "sum(BASEAMOUNT) <> 0 order by GLACCOUNT")
                                        .arg(year));
    EXPECT_EQ(trial, ledger);
    QStringList expected{QStringLiteral("1100|11500000"), QStringLiteral("4100|-4000000"),
                         QStringLiteral("6100|2500000"), equity + QStringLiteral("|-10000000")};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(trial, expected);
    EXPECT_EQ(Rows(QStringLiteral("select cast(sum(%1) as numeric(18,2)) from GLACTUAL where GLYEAR = %2").arg(sumActual).arg(year)),
              QStringList{QStringLiteral("0")})
        << "debits and credits agree";
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST_UPDATE")), QStringList{QStringLiteral("0")})
        << "the queue is folded in";
    EXPECT_TRUE(Errors.isEmpty()) << ShownErrors().toStdString();

    // ---- several pages open at once: a card that one of them opens, closed, leaves the strip
    // of tabs in step with the pages (the page that opened it on top, shown and maximized)
    Trigger("mnuTableHistory");
    ASSERT_NE(WaitForWindow<TfrmGLHistory>(), nullptr);
    Trigger("actionCompanyInfo");
    QPointer<TfrmCompany> company = WaitForWindow<TfrmCompany>();
    ASSERT_FALSE(company.isNull());
    Trigger("actionCOA");
    ASSERT_FALSE(list.isNull());
    ASSERT_EQ(WaitForWindow<TfrmGLAccounts>(), list.data());
    ASSERT_EQ(TabsOutOfStep(), std::string());
    // the chart, open already, is brought to the front by the menu
    ASSERT_EQ(Main->MdiArea()->activeSubWindow() ? Main->MdiArea()->activeSubWindow()->widget() : nullptr,
              static_cast<QWidget*>(list.data()));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        list->btnNewClick();
        QPointer<TfrmGLAccount> card = WaitForWindow<TfrmGLAccount>();
        ASSERT_FALSE(card.isNull());
        EXPECT_EQ(TabsOutOfStep(), std::string()) << "the card shown";
        card->edtGLAccount->setFocus(Qt::TabFocusReason);
        QTest::keyClick(card->edtGLAccount, Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); })) << ShownErrors().toStdString();
        EXPECT_EQ(TabsOutOfStep(), std::string()) << "the account card closed";
        EXPECT_EQ(Main->MdiArea()->activeSubWindow() ? Main->MdiArea()->activeSubWindow()->widget() : nullptr,
                  static_cast<QWidget*>(list.data()))
            << "the chart that opened the card is on top again";
        // the chart brought to the front again by its tab for the next round
        const int tab = FindFormTab(Main->MainTabBar(), list->Handle());
        ASSERT_GE(tab, 0);
        QTest::mouseClick(Main->MainTabBar(), Qt::LeftButton, {}, Main->MainTabBar()->tabRect(tab).center());
        ASSERT_EQ(TabsOutOfStep(), std::string());
    }
    // the company information brought to the front by its tab, its currency card closed
    {
        QTabBar* bar = Main->MainTabBar();
        const int tab = FindFormTab(bar, company->Handle());
        ASSERT_GE(tab, 0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(TabsOutOfStep(), std::string());
        company->cboCurrency->setFocus(Qt::MouseFocusReason);
        static_cast<QComboBox*>(company->cboCurrency)->showPopup();
        QApplication::processEvents();
        const int newEntry = company->cboCurrency->count() - 1;
        company->cboCurrency->view()->setCurrentIndex(company->cboCurrency->view()->model()->index(newEntry, 0));
        QTest::keyClick(company->cboCurrency->view(), Qt::Key_Return);
        QPointer<TfrmCurrency> currency = WaitForWindow<TfrmCurrency>();
        ASSERT_FALSE(currency.isNull());
        currency->editCurrencyName->setFocus(Qt::TabFocusReason);
        QTest::keyClick(currency->editCurrencyName, Qt::Key_Escape);
        ASSERT_TRUE(WaitFor([&] { return currency.isNull() || !currency->isVisible(); })) << ShownErrors().toStdString();
        EXPECT_EQ(TabsOutOfStep(), std::string()) << "the currency card closed";
        EXPECT_EQ(Main->MdiArea()->activeSubWindow() ? Main->MdiArea()->activeSubWindow()->widget() : nullptr,
                  static_cast<QWidget*>(company.data()));
        // the company information closed: should it ask, nothing is saved
        dialogs.Answer(mrNo);
        company->close();
        ASSERT_TRUE(WaitFor([&] { return company.isNull() || !company->isVisible(); }));
        EXPECT_EQ(TabsOutOfStep(), std::string()) << "the company information closed";
    }
    EXPECT_TRUE(Errors.isEmpty()) << ShownErrors().toStdString();
}

} // namespace
