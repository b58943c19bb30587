// The program's main window over a real company file: the start-up chain, pages opened from the
// tree menu and the page tabs, the two layouts, skins and colours, the tree menu kept per user,
// and screenshots of both layouts in the build folder.
#include "shell/ShellText.h"
#include "core/CompanyServices.h"
#include "ShellTestServices.h"
#include "shell/MainForm.h"
#include "ui/ShowPage.h"
#include "shell/Startup.h"
#include "shell/TreeViewMenu.h"
#include "shell/WelcomeForm.h"
#include "setup/PreferenceForm.h"

#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "core/UtilityPeriod.h"
#include "core/TextConstants.h"
#include "core/ProjectResourceString.h"
#include "rtl/Format.h"
#include "settings/Registry.h"
#include "support/CompanyFixture.h"
#include "support/ScriptedDialogs.h"
#include "ui/SkinSettings.h"
#include "browser/BrowserView.h"
#include "vcl/Consts.h"
#include "vcl/Controls.h"
#include "vcl/Messages.h"
#include "vcl/Dialogs.h"
#include "widgets/SkinEngine.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>
#include <gtest/gtest.h>

namespace shelltest {

// A page form: a child window with one edit box.
class TTestPageForm : public TAnchestorForm {
public:
    explicit TTestPageForm(QWidget* owner) : TAnchestorForm(owner)
    {
        SetDefaultCloseAction(caFree);
        auto* layout = new QVBoxLayout(this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QStringLiteral("edtNote"));
        layout->addWidget(edit);
    }
};

// A page form holding typed text that is not saved: closing asks, and Cancel keeps it open.
class TUnsavedPageForm : public TTestPageForm {
public:
    using TTestPageForm::TTestPageForm;
    static inline int Asked = 0;

protected:
    void FormCloseQuery(QObject* sender, bool& canClose) override
    {
        TTestPageForm::FormCloseQuery(sender, canClose);
        ++Asked;
        canClose = Dialogs().MessageDlg(QStringLiteral("Unsaved"), QStringLiteral("Save the changes?"), TMsgDlgType::mtConfirmation,
                                        mbYesNoCancel) != mrCancel;
    }
};

// A page form wider and taller than a small screen, as a document window with all its columns is.
class TWidePageForm : public TTestPageForm {
public:
    explicit TWidePageForm(QWidget* owner) : TTestPageForm(owner)
    {
        auto* wide = new QLineEdit(this);
        wide->setObjectName(QStringLiteral("edtWide"));
        wide->setMinimumSize(1400, 900);
        layout()->addWidget(wide);
    }
};

template <const char* Name, const char* Title, int Image, class PageForm = TTestPageForm>
class TTestPage : public TShowPage {
public:
    static constexpr const char* PageClassName = Name;
    TTestPage() { SetCaption(QString::fromLatin1(Title)); }
    void Show() override
    {
        auto* form = new PageForm(GetMainWindow());
        form->setObjectName(QStringLiteral("frm%1_%2").arg(QString::fromLatin1(Name)).arg(++Made));
        form->SetCaption(QString::fromLatin1(Title) + (RecordID() >= 0 ? QStringLiteral(" #%1").arg(RecordID()) : QString()));
        form->SetTabImageIndex(Image);
        form->SetRelationID(RecordIDText());
        SetForm(form);
        TShowPage::Show();
    }
    static inline int Made = 0;
};

constexpr char LedgerName[] = "TShowPage_GeneralLedger";
constexpr char LedgerTitle[] = "General Ledger Account List";
constexpr char InvoiceName[] = "TShowPage_SalesInvoice";
constexpr char InvoiceTitle[] = "Sales Invoice";
using LedgerPage = TTestPage<LedgerName, LedgerTitle, 15>;
using InvoicePage = TTestPage<InvoiceName, InvoiceTitle, 20>;
constexpr char JournalName[] = "TShowPage_JournalVoucher";
constexpr char JournalTitle[] = "Journal Voucher";
using UnsavedPage = TTestPage<JournalName, JournalTitle, 9, TUnsavedPageForm>;
constexpr char WideName[] = "TShowPage_SalesOrder";
constexpr char WideTitle[] = "Sales Order";
using WidePage = TTestPage<WideName, WideTitle, 21, TWidePageForm>;

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Errors.clear();
        TDBInfo& info = GetDBInfo();
        info = TDBInfo{};
        auto db = testsupport::OpenCompany(Company.Path());
        Exec(*db, "delete from COMPANY");
        Exec(*db, "insert into COMPANY (COMPANYNO, COMPANYNAME, STARTDAY, STARTMONTH) values (1, 'PT Sinar Abadi', 1, 1)");
        Exec(*db, "insert into USERS (USERID, USERNAME, USERLEVEL) values (801, 'ANI', 0)");
        Exec(*db, "insert into USERS (USERID, USERNAME, USERLEVEL) values (802, 'BUDI', 2)");
        db->Close();

        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("SkinActive"), true);
        reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("SkinName"), QStringLiteral("KESTROVA Default"));
        // The reminder window at start-up is a test of its own; the others start without it.
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Reminder_at_startup"), false);
        reg.WriteString(QStringLiteral("Database"), QStringLiteral("Directory"), Company.Path());
        reg.WriteBool(QStringLiteral("Database"), QStringLiteral("OpenLastCompany"), true);

        auto services = std::make_unique<TTestCompanyServices>();
        Services = services.get();
        Services->UserID = 801;
        Services->UserName = QStringLiteral("ANI");
        SetCompanyServices(std::move(services));
        Scripted = std::make_unique<testsupport::ScriptedDialogs>();
    }
    void TearDown() override
    {
        if (Main) {
            // The test ends the program: the company goes without the questions of File > Exit.
            if (IsDatabaseConnected())
                Main->CloseCompany(true);
            Main->close();
            FinishProcess(Main);
        }
        SetCompanyServices(nullptr);
        Scripted.reset();
        SetApplicationExceptionHandler(nullptr);
        if (TdmDatabase* dm = GetDatabaseDM()) {
            SetDatabaseDM(nullptr);
            delete dm;
        }
    }
    // The program's start as main() runs it, with the test's page classes registered.
    void Start()
    {
        // The test's pages first: the program's pages of the same names then stay out.
        CreateRegisterShowPage().RegisterClasses({ShowPageClass<LedgerPage>(), ShowPageClass<InvoicePage>(), ShowPageClass<UnsavedPage>(),
                                                  ShowPageClass<WidePage>()});
        Main = CreateMainWindows();
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
        Main->resize(1024, 700);
        Main->show();
        ASSERT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }));
        QCoreApplication::processEvents();
    }
    QTreeWidgetItem* TopFolder(const QString& name) const
    {
        QTreeWidget* tree = Main->TreeViewMenu()->MainTreeMenu();
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == name)
                return tree->topLevelItem(i);
        return nullptr;
    }
    QStringList TabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < Main->MainTabBar()->count(); ++i)
            texts << Main->MainTabBar()->tabText(i);
        return texts;
    }
    void SaveScreenshot(const QString& name)
    {
        QCoreApplication::processEvents();
        const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/") + name;
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_TRUE(Main->grab().save(file));
    }

    coretest::SettingsSandbox Sandbox;
    testsupport::TempCompany Company;
    TTestCompanyServices* Services = nullptr;
    std::unique_ptr<testsupport::ScriptedDialogs> Scripted;
    TfrmMain* Main = nullptr;
    QStringList Errors;
};

TEST_F(MainWindowTest, OpensTheLastCompanyAndShowsItInCaptionStatusBarAndNavigation)
{
    Start();
    EXPECT_EQ(Services->Opens, 1);
    EXPECT_TRUE(Main->windowTitle().startsWith(QStringLiteral("KESTROVA 5  - PT Sinar Abadi   [")));
    EXPECT_TRUE(Main->windowTitle().endsWith(Company.Path() + QLatin1Char(']')));
    EXPECT_EQ(Main->StatusText(2), ShellText::STR_LOGINAS.Text() + QStringLiteral(" ANI"));
    EXPECT_TRUE(Main->StatusText(1).startsWith(QString(ShellText::STR_PERIOD.Text() + QStringLiteral(" %1/%2 - ") + ShellText::STR_FROM.Text() + QStringLiteral(" 01 "))
                                                   .arg(QDate::currentDate().month())
                                                   .arg(QDate::currentDate().year())));
    EXPECT_TRUE(PrintingEnabled());
    EXPECT_TRUE(Main->NavigationOpen());
    EXPECT_GT(Main->findChild<QWidget*>(QStringLiteral("treeViewPanel"))->width(), 100);
    // The default tree menu: the buffer hidden, four folders visible.
    EXPECT_EQ(Main->TreeViewMenu()->MainTreeMenu()->topLevelItemCount(), 4);
    EXPECT_EQ(Main->TreeViewMenu()->TreeBufferFrequently()->topLevelItemCount(), 1);
    EXPECT_EQ(Main->TreeViewMenu()->ListLink()->count(), 3);
    EXPECT_TRUE(Main->SkinEngine()->Active());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// The month and day names of the dates the program shows are those of the language the main
// window loaded, not the built-in English ones: here the status bar's period.
TEST_F(MainWindowTest, DatesShowTheMonthNamesOfTheLanguageLoaded)
{
    using namespace ProjectResourceString;
    TResString* const months[12] = {&STR_MONTHJAN, &STR_MONTHFEB, &STR_MONTHMAR, &STR_MONTHAPR, &STR_MONTHMAY, &STR_MONTHJUN,
                                    &STR_MONTHJUL, &STR_MONTHAUG, &STR_MONTHSEP, &STR_MONTHOCT, &STR_MONTHNOV, &STR_MONTHDEC};
    const QDate today = QDate::currentDate();
    TResString& current = *months[today.month() - 1];
    // A name of the language in force (the language file may translate it again).
    current.Assign(QStringLiteral("Bulan%1").arg(today.month()));
    Start();
    const QString name = current.Text();
    EXPECT_NE(name, current.Default());
    EXPECT_EQ(FormatSettings().LongMonthNames[size_t(today.month() - 1)], name);
    EXPECT_TRUE(Main->StatusText(1).contains(QStringLiteral("01 %1 %2").arg(name).arg(today.year())))
        << Main->StatusText(1).toStdString();
    current.Restore();
    SetEnglishDateNames();
}

// With nothing stored the language is Indonesian, and the shipped file names the months.
TEST_F(MainWindowTest, UnderTheDefaultLanguageTheStatusBarShowsIndonesianMonthNames)
{
    const char* const names[12] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                                   "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};
    const QDate today = QDate::currentDate();
    Start();
    const QString name = QString::fromLatin1(names[today.month() - 1]);
    EXPECT_EQ(FormatSettings().LongMonthNames[size_t(today.month() - 1)], name);
    EXPECT_TRUE(Main->StatusText(1).contains(QStringLiteral("01 %1 %2").arg(name).arg(today.year())))
        << Main->StatusText(1).toStdString();
    // The period as an Indonesian bookkeeper writes a date range: "Dari ... s/d ...".
    int month = 0, year = 0;
    GetFiscalMonthYear(1, 1, today, month, year);
    const QDate last = QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
    EXPECT_EQ(Main->StatusText(1), QStringLiteral("Periode %1/%2 - Dari 01 %3 %4 s/d %5 %3 %4")
                                       .arg(month)
                                       .arg(year)
                                       .arg(name)
                                       .arg(today.year())
                                       .arg(last.day(), 2, 10, QLatin1Char('0')));
}

TEST_F(MainWindowTest, TheReminderOpensWithTheCompanyWhenThePreferenceAsksForIt)
{
    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Reminder_at_startup"), true);
    Start();
    // The reminder's module is not part of this build: its page opens the notice in its place,
    // as a child window with its own tab, named as the message texts name the reminder.
    ASSERT_TRUE(testsupport::WaitFor([this] { return Main->MdiArea()->subWindowList().size() == 1; }));
    EXPECT_EQ(Main->MdiArea()->subWindowList().first()->widget()->objectName(), QStringLiteral("frmReminder"));
    EXPECT_EQ(TabTexts(), QStringList{QStringLiteral("Pengingat")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// In a page of the area, Alt and the letter of one of its own tabs shows that tab, though a menu
// of the menu bar has the same letter ("&Penjualan" under "&Persiapan"); a letter only the menu
// bar has still opens its menu.
TEST_F(MainWindowTest, APagesOwnAccessKeyWinsOverTheMenuBarsMenuOfTheSameLetter)
{
    Start();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(LedgerName));
    ASSERT_FALSE(Main->ChildForms().isEmpty());
    TAnchestorForm* page = Main->ChildForms().last();
    auto* tabs = new QTabWidget(page);
    // each page with a field of its own, which takes the keyboard when its tab is shown
    QList<QLineEdit*> fields;
    for (const char* caption : {"&Alamat", "S&yarat", "&Penjualan"}) {
        auto* tab = new QWidget(tabs);
        fields << new QLineEdit(tab);
        tabs->addTab(tab, QString::fromLatin1(caption));
    }
    page->layout()->addWidget(tabs);
    tabs->show();
    auto* edit = page->findChild<QLineEdit*>(QStringLiteral("edtNote"));
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    for (const auto& [key, index] : {std::pair{Qt::Key_P, 2}, std::pair{Qt::Key_A, 0}, std::pair{Qt::Key_Y, 1}}) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        EXPECT_TRUE(testsupport::WaitFor([&, index = index] { return tabs->currentIndex() == index; })) << index;
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << index;
        EXPECT_EQ(QApplication::focusWidget(), fields[index]) << index;
    }
    EXPECT_EQ(edit->text() + fields[0]->text() + fields[1]->text() + fields[2]->text(), QString()) << "the access keys are not typed";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(testsupport::WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    EXPECT_EQ(QApplication::activePopupWidget()->objectName(), QStringLiteral("mnuFile"));
    QApplication::activePopupWidget()->close();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
}

// In a page of the area, Ctrl+PageDown and Ctrl+PageUp go to the next and the previous tab of
// the page's tabs (round, over a disabled one) with the keyboard, from a field outside them or in
// them: pages whose titles have no access key of their own are reached without the mouse.
TEST_F(MainWindowTest, CtrlPageDownAndUpGoThroughAPagesTabs)
{
    Start();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(LedgerName));
    ASSERT_FALSE(Main->ChildForms().isEmpty());
    TAnchestorForm* page = Main->ChildForms().last();
    auto* tabs = new QTabWidget(page);
    QList<QLineEdit*> fields;
    for (const char* caption : {"Perusahaan", "Pajak Keluaran", "Pajak Masukan", "Ekspor"}) {
        auto* tab = new QWidget(tabs);
        fields << new QLineEdit(tab);
        tabs->addTab(tab, QString::fromLatin1(caption));
    }
    tabs->setTabEnabled(2, false);
    page->layout()->addWidget(tabs);
    tabs->show();
    auto* edit = page->findChild<QLineEdit*>(QStringLiteral("edtNote"));
    edit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), edit);
    const std::pair<Qt::Key, int> steps[] = {{Qt::Key_PageDown, 1}, {Qt::Key_PageDown, 3}, {Qt::Key_PageDown, 0},
                                             {Qt::Key_PageUp, 3}, {Qt::Key_PageUp, 1}};
    for (const auto& [key, index] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::ControlModifier);
        EXPECT_TRUE(testsupport::WaitFor([&, index = index] { return tabs->currentIndex() == index; })) << index;
        EXPECT_EQ(QApplication::focusWidget(), fields[index]) << index;
    }
    EXPECT_EQ(Main->ChildForms().last(), page) << "the area keeps its page on top";
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
}

// A button with a list of kinds beside its arrow (the VAT return's "Ekspor e-Faktur": Barang,
// Lawan Transaksi, Pajak Keluaran, ...) drops its list down by Alt+Down with the keyboard on it,
// and Down and Enter in the list run the kind chosen; the button's own kind is not run. Without
// this the list was reached by the mouse only.
TEST_F(MainWindowTest, AltDownDropsTheListOfAButtonWithKindsAndTheKeysChooseOne)
{
    Start();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(LedgerName));
    ASSERT_FALSE(Main->ChildForms().isEmpty());
    TAnchestorForm* page = Main->ChildForms().last();
    auto* button = new QToolButton(page);
    button->setText(QStringLiteral("Ekspor e-Faktur"));
    button->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(button);
    QStringList run;
    for (const char* kind : {"Barang", "Lawan Transaksi", "Pajak Keluaran"})
        QObject::connect(menu->addAction(QString::fromLatin1(kind)), &QAction::triggered, button,
                         [&run, kind] { run << QString::fromLatin1(kind); });
    button->setMenu(menu);
    QObject::connect(button, &QToolButton::clicked, button, [&run] { run << QStringLiteral("button"); });
    page->layout()->addWidget(button);
    button->show();
    // the page takes the keyboard to its first field once it is shown; then the clerk's Tab
    ASSERT_TRUE(testsupport::WaitFor([&] {
        if (QApplication::focusWidget() != button)
            button->setFocus(Qt::TabFocusReason);
        return QApplication::focusWidget() == button;
    }));
    // The list is shown modally: its keys are sent once it is up.
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, menu, [&] {
        if (shown || !menu->isVisible())
            return;
        shown = true;
        for (Qt::Key key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Return})
            QTest::keyClick(menu, key);
    });
    watch.start(20);
    QTest::keyClick(button, Qt::Key_Down, Qt::AltModifier);
    EXPECT_TRUE(testsupport::WaitFor([&] { return !run.isEmpty(); })) << "the list never came up";
    EXPECT_TRUE(shown);
    EXPECT_EQ(run, QStringList{QStringLiteral("Pajak Keluaran")});
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
}

TEST_F(MainWindowTest, PagesOpenFromTheTreeMenuAndTheTabsSwitchAndCloseThem)
{
    Start();
    TfrmTreeViewMenu* menu = Main->TreeViewMenu();
    // The side pane starts on the explorer's sections; "Bookmark" shows the tree menu.
    EXPECT_TRUE(menu->findChild<QWidget*>(QStringLiteral("pnlExplorer"))->isVisible());
    Main->findChild<QAction*>(QStringLiteral("Bookmark1"))->trigger();
    EXPECT_FALSE(menu->findChild<QWidget*>(QStringLiteral("pnlExplorer"))->isVisible());
    // A shortcut in the user's group, double-clicked as a clerk would.
    QTreeWidgetItem* group = TopFolder(ShellText::STR_ACTIVITIESSHORTCUT.Text());
    ASSERT_TRUE(group);
    auto* shortcut = new QTreeWidgetItem(group, {QStringLiteral("Ledger")});
    TfrmTreeViewMenu::SetNodeProperty(shortcut, {QString::fromLatin1(LedgerName), QString(), ftGroup, 15});
    group->setExpanded(true);
    QTreeWidget* tree = menu->MainTreeMenu();
    QCoreApplication::processEvents();
    const QRect r = tree->visualItemRect(shortcut);
    QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    ASSERT_TRUE(testsupport::WaitFor([this] { return Main->MdiArea()->subWindowList().size() == 1; }));

    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->SetIDText(QStringLiteral("42"));
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(InvoiceName));
    ASSERT_EQ(Main->MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(TabTexts(), (QStringList{QString::fromLatin1(LedgerTitle), QStringLiteral("Sales Invoice #42")}));
    EXPECT_EQ(Main->MainTabBar()->tabToolTip(0), QString::fromLatin1(LedgerTitle));
    EXPECT_TRUE(Main->MdiArea()->activeSubWindow()->isMaximized());

    // A click on the first tab brings its page to the front.
    QTest::mouseClick(Main->MainTabBar(), Qt::LeftButton, {}, Main->MainTabBar()->tabRect(0).center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(Main->MdiArea()->activeSubWindow());
    EXPECT_TRUE(Main->MdiArea()->activeSubWindow()->widget()->windowTitle().startsWith(QStringLiteral("General Ledger")));

    // Typing into the page on screen.
    auto* edit = Main->MdiArea()->activeSubWindow()->widget()->findChild<QLineEdit*>(QStringLiteral("edtNote"));
    ASSERT_TRUE(edit);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("cash"));
    EXPECT_EQ(edit->text(), QStringLiteral("cash"));

    // The invoice tab's close button closes the invoice form; the tree menu records it among
    // the recently opened forms.
    const int invoiceTab = TabTexts().indexOf(QStringLiteral("Sales Invoice #42"));
    Main->MainTabBar()->tabCloseRequested(invoiceTab);
    ASSERT_TRUE(testsupport::WaitFor([this] { return Main->MdiArea()->subWindowList().size() == 1; }));
    EXPECT_EQ(TabTexts(), QStringList{QString::fromLatin1(LedgerTitle)});
    QTreeWidgetItem* recent = TopFolder(ShellText::STR_RECENTLYOPENED.Text());
    ASSERT_EQ(recent->childCount(), 1);
    EXPECT_EQ(recent->child(0)->text(0), QStringLiteral("Sales Invoice #42"));
    TTreeNodeProperty p;
    ASSERT_TRUE(TfrmTreeViewMenu::NodeProperty(recent->child(0), p));
    EXPECT_EQ(p.RelationID, QStringLiteral("42"));

    // The tab menu's "Close All Pages".
    Main->findChild<QAction*>(QStringLiteral("mnCloseAllPage"))->trigger();
    ASSERT_TRUE(testsupport::WaitFor([this] { return Main->MdiArea()->subWindowList().isEmpty(); }));
    EXPECT_EQ(Main->MainTabBar()->count(), 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowTest, EveryWayOfClosingAnUnsavedPageAsksAndCancelKeepsIt)
{
    Start();
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(LedgerName));
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(JournalName));
    ASSERT_EQ(Main->MdiArea()->subWindowList().size(), 2);
    QTabBar* bar = Main->MainTabBar();
    const auto journalTab = [this] { return TabTexts().indexOf(QString::fromLatin1(JournalTitle)); };
    struct Way {
        const char* Name;
        std::function<void()> Close;
    };
    const Way ways[] = {
        {"tab close button", [&] { bar->tabCloseRequested(journalTab()); }},
        {"Close Page", [&] {
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(journalTab()).center());
             Main->findChild<QAction*>(QStringLiteral("mnClosePage"))->trigger();
         }},
        {"Close All Other Pages", [&] {
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1 - journalTab()).center());
             Main->findChild<QAction*>(QStringLiteral("mnCloseAllOthPage"))->trigger();
         }},
        {"Close All Pages", [&] { Main->findChild<QAction*>(QStringLiteral("mnCloseAllPage"))->trigger(); }},
        {"closing the main window", [&] { Main->close(); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        TUnsavedPageForm::Asked = 0;
        // Closing the program closes the company as File > Close does: "Close Data?" comes first.
        if (QLatin1String(way.Name) == QLatin1String("closing the main window"))
            Scripted->Answer(mrYes);
        Scripted->Answer(mrCancel);
        way.Close();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(TUnsavedPageForm::Asked, 1) << way.Name;
        EXPECT_GE(journalTab(), 0) << way.Name;
        EXPECT_TRUE(Main->isVisible()) << way.Name;
        EXPECT_TRUE(Main->CompanyMenusEnabled()) << way.Name;
        bool journalOpen = false;
        for (TAnchestorForm* f : Main->ChildForms())
            journalOpen = journalOpen || dynamic_cast<TUnsavedPageForm*>(f);
        EXPECT_TRUE(journalOpen) << way.Name;
    }
    // Answered No, the tab's close button closes it.
    SCOPED_TRACE("answered No");
    Scripted->Answer(mrNo);
    bar->tabCloseRequested(journalTab());
    ASSERT_TRUE(testsupport::WaitFor([&] { return journalTab() < 0; }));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// A page closed for good is gone at once for the main window, also while its window object
// waits for the event loop to delete it: closing the company then asks nothing of it again.
TEST_F(MainWindowTest, APageClosedForGoodIsNeitherCountedNorAskedAgainBeforeItIsDeleted)
{
    Start();
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(LedgerName));
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(JournalName));
    ASSERT_EQ(Main->ChildForms().size(), 2);
    TUnsavedPageForm::Asked = 0;
    Scripted->Answer(mrNo);
    Main->MainTabBar()->tabCloseRequested(TabTexts().indexOf(QString::fromLatin1(JournalTitle)));
    // One pass of the event loop: the close request is handled, the deletion is still due.
    QCoreApplication::processEvents();
    EXPECT_EQ(TUnsavedPageForm::Asked, 1);
    EXPECT_EQ(Main->ChildForms().size(), 1);
    EXPECT_EQ(TabTexts(), QStringList{QString::fromLatin1(LedgerTitle)});
    Main->CloseCompany();
    EXPECT_FALSE(Main->CompanyMenusEnabled());
    EXPECT_EQ(TUnsavedPageForm::Asked, 1);
    EXPECT_EQ(Scripted->Remaining(), 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowTest, ThirdUseMakesAPageFrequentAndTheMenuIsStoredForTheUser)
{
    Start();
    for (int i = 0; i < 3; ++i) {
        GetRegisterShowPage()->ClearParams();
        GetRegisterShowPage()->ShowPage(QString::fromLatin1(LedgerName));
        ASSERT_EQ(Main->MdiArea()->subWindowList().size(), 1);
        Main->findChild<QAction*>(QStringLiteral("mnClosePage"))->trigger();
        ASSERT_TRUE(testsupport::WaitFor([this] { return Main->MdiArea()->subWindowList().isEmpty(); }));
    }
    QTreeWidgetItem* frequent = TopFolder(ShellText::STR_FREQUENTLYOPENED.Text());
    ASSERT_EQ(frequent->childCount(), 1);
    EXPECT_EQ(frequent->child(0)->text(0), QString::fromLatin1(LedgerTitle));
    EXPECT_EQ(Main->TreeViewMenu()->TreeBufferFrequently()->topLevelItem(0)->childCount(), 0);
    // A new group, renamed, then the company closes: the menu goes to ANI's row only.
    Main->TreeViewMenu()->Group1Click();
    Main->TreeViewMenu()->Group1Click();
    EXPECT_TRUE(TopFolder(ShellText::STR_NEWGROUP.Text()));
    EXPECT_TRUE(TopFolder(ShellText::STR_NEWGROUP.Text() + QStringLiteral(" (2)")));
    EXPECT_THROW(Main->TreeViewMenu()->RenameNode(TopFolder(ShellText::STR_NEWGROUP.Text() + QStringLiteral(" (2)")), ShellText::STR_NEWGROUP.Text().toLower()), Exception);
    Main->TreeViewMenu()->RenameNode(TopFolder(ShellText::STR_NEWGROUP.Text() + QStringLiteral(" (2)")), QStringLiteral("Payroll"));
    Main->CloseCompany();
    EXPECT_EQ(Main->TreeViewMenu()->MainTreeMenu()->topLevelItemCount(), 0);
    EXPECT_FALSE(Main->CompanyMenusEnabled());

    auto db = testsupport::OpenCompany(Company.Path());
    const TTreeMenu ani = TreeMenuFromStoredText(LoadTreeMenuStructure(db.get(), 801));
    ASSERT_EQ(ani.size(), 7u);
    EXPECT_EQ(ani[0].FolderType, ftBufferFrequently);
    EXPECT_EQ(ani[2].TreeFolder.size(), 1u);
    EXPECT_EQ(ani[6].Name, QStringLiteral("Payroll"));
    EXPECT_TRUE(LoadTreeMenuStructure(db.get(), 802).isEmpty());
}

TEST_F(MainWindowTest, AShortcutToADeletedRecordIsRemovedAndNamed)
{
    Start();
    {
        auto db = testsupport::OpenCompany(Company.Path());
        Exec(*db, "insert into DELETED_TRANSACTIONS (PAGENAME, RELATIONID) values ('AD_ARINV_SI', '42')");
    }
    QTreeWidgetItem* recent = TopFolder(ShellText::STR_RECENTLYOPENED.Text());
    auto* dead = new QTreeWidgetItem(recent, {QStringLiteral("Sales Invoice #42")});
    TfrmTreeViewMenu::SetNodeProperty(dead, {QString::fromLatin1(InvoiceName), QStringLiteral("42"), ftRecentlyOpened, 20});
    auto* alive = new QTreeWidgetItem(recent, {QStringLiteral("Sales Invoice #43")});
    TfrmTreeViewMenu::SetNodeProperty(alive, {QString::fromLatin1(InvoiceName), QStringLiteral("43"), ftRecentlyOpened, 20});
    try {
        Main->TreeViewMenu()->OpenShortcut(dead);
        ADD_FAILURE() << "a deleted record opened";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ShellText::MSG_CANNOTFINDDATA.Text().replace(QStringLiteral("%s"), QStringLiteral("Sales Invoice #42")));
    }
    ASSERT_EQ(recent->childCount(), 1);
    Main->TreeViewMenu()->OpenShortcut(recent->child(0));
    ASSERT_EQ(Main->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(Main->MdiArea()->subWindowList().front()->widget()->windowTitle(), QStringLiteral("Sales Invoice #43"));
}

TEST_F(MainWindowTest, LinksAndRecordMessagesOpenTheirPages)
{
    Start();
    // A link carries its page, value and picture to the registry.
    Main->TreeViewMenu()->AddLink(QStringLiteral("Invoice help"), 20, QStringLiteral("[PROGRAMPATH]invoice.html"), QString::fromLatin1(InvoiceName));
    QListWidget* links = Main->TreeViewMenu()->ListLink();
    QListWidgetItem* link = links->item(links->count() - 1);
    links->scrollToItem(link);
    QTest::mouseClick(links->viewport(), Qt::LeftButton, {}, links->visualItemRect(link).center());
    ASSERT_EQ(Main->MdiArea()->subWindowList().size(), 1);
    // Without a local web server the marker is replaced by nothing.
    EXPECT_EQ(GetRegisterShowPage()->Params().Text1, QStringLiteral("invoice.html"));
    EXPECT_EQ(GetRegisterShowPage()->Params().Int1, 20);

    // 2309: a page for a record, refused when the record was deleted.
    {
        auto db = testsupport::OpenCompany(Company.Path());
        Exec(*db, "insert into DELETED_TRANSACTIONS (PAGENAME, RELATIONID) values ('AD_ARINV_SI', '9')");
    }
    const QStringList deleted{QString::fromLatin1(InvoiceName), QStringLiteral("9")};
    const QStringList alive{QString::fromLatin1(InvoiceName), QStringLiteral("10")};
    PostMessage(Main->Handle(), WM_NV_OPENPAGERECORD, reinterpret_cast<WPARAM>(&deleted), 0);
    PostMessage(Main->Handle(), WM_NV_OPENPAGERECORD, reinterpret_cast<WPARAM>(&alive), 0);
    ASSERT_TRUE(testsupport::WaitFor([this] { return Main->MdiArea()->subWindowList().size() == 2; }));
    EXPECT_EQ(Errors, QStringList{QStringLiteral("Delete")});
    EXPECT_EQ(Main->MdiArea()->subWindowList().back()->widget()->windowTitle(), QStringLiteral("Sales Invoice #10"));
}

TEST_F(MainWindowTest, AMalformedStoredMenuGivesTheDefaultAndTheWindowStaysUsable)
{
    {
        auto db = testsupport::OpenCompany(Company.Path());
        ASSERT_TRUE(SaveTreeMenuStructure(db.get(), 801, "<TreeMenu><Folder><Name>broken"));
    }
    Start();
    EXPECT_EQ(Main->TreeViewMenu()->MainTreeMenu()->topLevelItemCount(), 4);
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(LedgerName));
    EXPECT_EQ(Main->MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(Errors.isEmpty());
}

TEST_F(MainWindowTest, LayoutsSkinsAndColoursSwitchAndScreenshotsAreSaved)
{
    Start();
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(LedgerName));
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->SetIDText(QStringLiteral("7"));
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(InvoiceName));
    SaveScreenshot(QStringLiteral("mainwindow-tabbed.png"));

    // To the classic layout: no tab bar, Tile and Cascade offered, windows no longer maximized,
    // the navigation stays open inside pnlTabbar.
    Main->findChild<QAction*>(QStringLiteral("ShowHideTab1"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(Main->TabbedLayout());
    EXPECT_FALSE(Main->MainTabBar()->isVisible());
    EXPECT_TRUE(Main->findChild<QAction*>(QStringLiteral("mnuWindowsTile"))->isVisible());
    EXPECT_EQ(Main->findChild<QWidget*>(QStringLiteral("treeViewPanel"))->parentWidget()->objectName(), QStringLiteral("pnlTabbar"));
    for (QMdiSubWindow* sub : Main->MdiArea()->subWindowList())
        EXPECT_FALSE(sub->isMaximized());
    Main->mnuWindowsTileClick();
    SaveScreenshot(QStringLiteral("mainwindow-classic.png"));
    Main->mnuWindowsCascadeClick();

    // F4 closes the navigation; back in the tabbed layout it stays closed.
    Main->NavigationMenuClick();
    EXPECT_FALSE(Main->NavigationOpen());
    Main->findChild<QAction*>(QStringLiteral("ShowHideTab1"))->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(Main->TabbedLayout());
    EXPECT_TRUE(Main->MainTabBar()->isVisible());
    EXPECT_FALSE(Main->NavigationOpen());
    EXPECT_EQ(Main->findChild<QWidget*>(QStringLiteral("treeViewPanel"))->width(), 0);
    ASSERT_TRUE(Main->MdiArea()->activeSubWindow());
    EXPECT_TRUE(Main->MdiArea()->activeSubWindow()->isMaximized());
    Main->NavigationMenuClick();
    EXPECT_TRUE(Main->NavigationOpen());

    // Another skin, then a missing one (message, skin off), then the colour scheme from one
    // base colour, kept in the registry.
    const QString classic = BuildSkinFilePath(QStringLiteral("KESTROVA Classic"));
    EXPECT_TRUE(Main->ApplySkin(classic));
    EXPECT_EQ(Main->SkinEngine()->SkinFile(), classic);
    EXPECT_EQ(Main->BaseColor(), Main->SkinEngine()->Colors(13));
    EXPECT_FALSE(Main->ApplySkin(QStringLiteral("/nowhere/Missing.ssk")));
    EXPECT_FALSE(Main->SkinEngine()->Active());
    ASSERT_FALSE(Scripted->Messages().isEmpty());
    EXPECT_EQ(Scripted->Messages().back(), ShellText::STR_SKIN.Text() + QStringLiteral("/nowhere/Missing.ssk") + ShellText::STR_NOTFOUND.Text());
    Main->RefreshColor(0x00336699);
    EXPECT_EQ(Main->BackgroundColor(), ColorLabel(0x00336699));
    EXPECT_EQ(Main->MdiArea()->background().color(), TSkinEngine::ToQColor(ColorLabel(0x00336699)));
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    EXPECT_EQ(reg.ReadString(QStringLiteral("PREFERENCES"), QStringLiteral("ExplorerColor"), QString()), ColorToString(0x00336699));
    SaveScreenshot(QStringLiteral("mainwindow-unskinned.png"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(MainWindowTest, TypedTextAndPagesSurviveRepeatedLayoutAndSkinSwitches)
{
    Start();
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(LedgerName));
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(InvoiceName));
    auto* edit = Main->MdiArea()->activeSubWindow()->widget()->findChild<QLineEdit*>(QStringLiteral("edtNote"));
    ASSERT_TRUE(edit);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("draft"));
    const QString skins[] = {BuildSkinFilePath(QStringLiteral("KESTROVA Classic")), BuildSkinFilePath(QStringLiteral("KESTROVA Default"))};
    for (int round = 0; round < 6; ++round) {
        Main->findChild<QAction*>(QStringLiteral("ShowHideTab1"))->trigger();
        EXPECT_TRUE(Main->ApplySkin(skins[round % 2]));
        QCoreApplication::processEvents();
        QTest::keyClicks(edit, QString::number(round));
        EXPECT_EQ(Main->TabbedLayout(), round % 2 == 1) << round;
        EXPECT_EQ(Main->MdiArea()->subWindowList().size(), 2) << round;
        // Overlapping windows all show; with the tabs only the current tab's page does, the
        // other one hidden behind its tab.
        for (QMdiSubWindow* sub : Main->MdiArea()->subWindowList())
            EXPECT_EQ(sub->isVisible(), !Main->TabbedLayout() || sub == Main->MdiArea()->activeSubWindow()) << round;
        EXPECT_EQ(Main->MainTabBar()->count(), 2) << round;
        EXPECT_EQ(Main->SkinEngine()->SkinFile(), skins[round % 2]) << round;
    }
    EXPECT_EQ(edit->text(), QStringLiteral("draft012345"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// A language switch at run time: the main window's menus, the messages, the month names and the
// program's folders follow; a page open with typed text keeps it, and a folder the user named
// keeps its name in both directions.
TEST_F(MainWindowTest, ALanguageSwitchAtRunTimeKeepsTypedTextAndTheUsersFolderNames)
{
    // The built-in texts to switch back to (a window closed by an earlier test may have put back
    // a text it had found in place).
    RestoreAllTextConstants();
    Start();
    const auto menuTitle = [this] { return Main->findChild<QMenuBar*>(QStringLiteral("mnuMain"))->actions().first()->text(); };
    ASSERT_EQ(menuTitle(), QStringLiteral("&Berkas"));
    TfrmTreeViewMenu* tree = Main->TreeViewMenu();
    QTreeWidgetItem* renamed = TopFolder(ShellText::STR_ACTIVITIESSHORTCUT.Text());
    ASSERT_TRUE(renamed);
    tree->RenameNode(renamed, QStringLiteral("Penjualan Harian"));
    ASSERT_TRUE(TopFolder(QStringLiteral("Penjualan Harian")));
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(InvoiceName));
    auto* edit = Main->MdiArea()->activeSubWindow()->widget()->findChild<QLineEdit*>(QStringLiteral("edtNote"));
    ASSERT_TRUE(edit);
    edit->setFocus();
    QTest::keyClicks(edit, QStringLiteral("draft"));
    const QDate today = QDate::currentDate();

    const struct {
        int Setting;
        int Direction;
        const char* File;
        const char* Reports;
        QString Month;
    } rounds[] = {
        {0, 1, "&File", "Reports Shortcut", QLocale(QLocale::English).monthName(today.month())},
        {1, 2, "&Berkas", nullptr, QLocale(QLocale::Indonesian).monthName(today.month())},
    };
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.File);
        SaveLanguageSetting(r.Setting);
        PostMessage(Main->Handle(), WM_NV_LANGUAGE, 0, r.Direction);
        ASSERT_TRUE(testsupport::WaitFor([&] { return menuTitle() == QString::fromLatin1(r.File); })) << menuTitle().toStdString();
        QCoreApplication::processEvents();
        QTest::keyClicks(edit, QString::number(r.Setting));
        EXPECT_TRUE(TopFolder(QStringLiteral("Penjualan Harian"))) << "the user's folder keeps its name";
        EXPECT_TRUE(TopFolder(ShellText::STR_REPORTSSHORTCUT.Text()));
        if (r.Reports)
            EXPECT_EQ(ShellText::STR_REPORTSSHORTCUT.Text(), QString::fromLatin1(r.Reports));
        else
            EXPECT_NE(ShellText::STR_REPORTSSHORTCUT.Text(), ShellText::STR_REPORTSSHORTCUT.Default());
        EXPECT_TRUE(Main->StatusText(1).contains(QStringLiteral("01 %1 %2").arg(r.Month).arg(today.year())))
            << Main->StatusText(1).toStdString();
    }
    EXPECT_EQ(edit->text(), QStringLiteral("draft01"));
    EXPECT_EQ(Main->MdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// Every text of the shown main window (menus and their commands, the explorer, the tabs, the
// labels, the status bar, the tree menu's folders) after a language switch at run time: switched
// to English no Indonesian text is left, and switched back every text reads as it did at first.
TEST_F(MainWindowTest, EveryTextOfTheMainWindowFollowsALanguageSwitchBothWays)
{
    RestoreAllTextConstants();
    Start();
    const auto read = [this] {
        QMap<QString, QString> texts;
        const auto key = [](const void* object, const char* kind, int i = 0) {
            return QStringLiteral("%1 %2 %3").arg(QLatin1String(kind)).arg(quintptr(object)).arg(i);
        };
        // The commands a menu or tool bar shows (a command reached by its shortcut alone has no
        // caption to read).
        for (QAction* a : Main->findChildren<QAction*>()) {
            bool shown = false;
            for (QObject* o : a->associatedObjects())
                shown = shown || qobject_cast<QMenu*>(o) || qobject_cast<QToolBar*>(o);
            if (shown && !a->isSeparator() && !a->text().isEmpty())
                texts.insert(key(a, "command"), a->text());
        }
        for (QLabel* l : Main->findChildren<QLabel*>())
            if (l->isVisible())
                texts.insert(key(l, "label"), l->text());
        for (QAbstractButton* b : Main->findChildren<QAbstractButton*>())
            if (b->isVisible())
                texts.insert(key(b, "button"), b->text());
        for (QTabBar* t : Main->findChildren<QTabBar*>())
            for (int i = 0; i < t->count(); ++i)
                texts.insert(key(t, "tab", i), t->tabText(i));
        for (QTreeWidget* t : Main->findChildren<QTreeWidget*>())
            for (int i = 0; i < t->topLevelItemCount(); ++i)
                texts.insert(key(t->topLevelItem(i), "folder"), t->topLevelItem(i)->text(0));
        for (int i = 0; i < 4; ++i)
            texts.insert(key(Main, "status", i), Main->StatusText(i));
        return texts;
    };
    // Names and marks that read the same in either language (the names of the Indonesian tax
    // returns among them).
    const auto same = [](QString text) {
        text.remove(QLatin1Char('&'));
        text = text.trimmed();
        static const QStringList kept{QStringLiteral("OK"), QStringLiteral("RMA"), QStringLiteral("e-Faktur"),
                                      QStringLiteral("Forum"), QStringLiteral("KESTROVA 5"), QStringLiteral("Email"),
                                      QStringLiteral("Audit"), QStringLiteral("SPT Tahunan"),
                                      QStringLiteral("PPN/PPN BM (e-Spt, e-Faktur)")};
        bool letters = false;
        for (const QChar c : text)
            letters = letters || c.isLetter();
        return !letters || kept.contains(text, Qt::CaseInsensitive);
    };
    const auto switchTo = [this](int setting, int direction) {
        SaveLanguageSetting(setting);
        PostMessage(Main->Handle(), WM_NV_LANGUAGE, 0, direction);
        const QString file = setting == 0 ? QStringLiteral("&File") : QStringLiteral("&Berkas");
        EXPECT_TRUE(testsupport::WaitFor([&] {
            return Main->findChild<QMenuBar*>(QStringLiteral("mnuMain"))->actions().first()->text() == file;
        }));
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    const QMap<QString, QString> indonesian = read();
    ASSERT_GT(indonesian.size(), 30);
    switchTo(0, 1);
    const QMap<QString, QString> english = read();
    QStringList left;
    for (auto it = english.begin(); it != english.end(); ++it)
        if (indonesian.value(it.key(), QStringLiteral("\x01")) == it.value() && !same(it.value()))
            left << it.key().section(QLatin1Char(' '), 0, 0) + QStringLiteral(" \"") + it.value() + QLatin1Char('"');
    EXPECT_TRUE(left.isEmpty()) << "Indonesian left in English: " << left.join(QStringLiteral(", ")).toStdString();
    switchTo(1, 2);
    const QMap<QString, QString> again = read();
    QStringList changed;
    for (auto it = indonesian.begin(); it != indonesian.end(); ++it)
        if (again.contains(it.key()) && again.value(it.key()) != it.value())
            changed << QStringLiteral("\"") + it.value() + QStringLiteral("\" now \"") + again.value(it.key()) + QLatin1Char('"');
    EXPECT_TRUE(changed.isEmpty()) << "Not as at first: " << changed.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// The welcome web page with the browser engine's library missing: the clerk is told once, in
// the words of the message tables, the company stays open, and the next company opened in the
// same run does not say it again.
TEST_F(MainWindowTest, TheWelcomeWebPageWithoutTheBrowserEngineSaysSoOnceAndTheProgramGoesOn)
{
    QTemporaryDir libs;
    SetBrowserEngineLibraryFiles({libs.path() + QStringLiteral("/libkestrova_browser.so")});
    struct TBack {
        ~TBack() { SetBrowserEngineLibraryFiles({}); }
    } back;
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("WelcomePageURL"), QStringLiteral("local:/welcome.html"));
    Start();
    ASSERT_TRUE(testsupport::WaitFor([this] { return !Errors.isEmpty(); })) << "nothing said";
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    ASSERT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(Errors.first().startsWith(vclconsts::SBrowserEngineNotLoaded.Text().section(QLatin1Char('\r'), 0, 0)))
        << Errors.first().toStdString();
    EXPECT_TRUE(Errors.first().contains(QStringLiteral("libkestrova_browser.so"))) << Errors.first().toStdString();
    EXPECT_FALSE(BrowserEngineLoaded());
    EXPECT_TRUE(Main->isVisible());
    EXPECT_TRUE(Main->CompanyMenusEnabled());
    EXPECT_TRUE(IsDatabaseConnected());
    // The page is considered once a run.
    PostMessage(Main->Handle(), WM_NV_WELCOMEWEBPAGE);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(Errors.size(), 1);
}

TEST_F(MainWindowTest, AFileThatCannotBeOpenedLeadsToTheWelcomeWindow)
{
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    reg.WriteString(QStringLiteral("Database"), QStringLiteral("Directory"), Company.FileInFolder(QStringLiteral("gone.fdb")));
    Scripted->Answer(mrOk);
    int welcomes = 0;
    int command = -2;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* welcome = qobject_cast<TfrmWelcome*>(QApplication::activeModalWidget())) {
            ++welcomes;
            // Escape: the close command, OK without anything to open.
            QTest::keyClick(welcome, Qt::Key_Escape);
            command = welcome->Command();
        }
    });
    closer.start();
    Main = CreateMainWindows();
    Main->show();
    ASSERT_TRUE(testsupport::WaitFor([&] { return welcomes == 1; }));
    closer.stop();
    ASSERT_EQ(Scripted->Messages().size(), 1);
    EXPECT_TRUE(Scripted->Messages().front().startsWith(ShellText::MSG_CANNOTOPENDB.Text().section(QStringLiteral("%s"), 0, 0)));
    EXPECT_EQ(command, 4);
    EXPECT_TRUE(Main->CurrentCompany().isEmpty());
    EXPECT_FALSE(Main->CompanyMenusEnabled());
    EXPECT_FALSE(Main->NavigationOpen());
    EXPECT_EQ(Main->windowTitle().trimmed(), QStringLiteral("KESTROVA 5"));
}

// Setup > Preferences from the menu of the shown main window, under the skin the program applies
// at start-up: the window comes up once, shown, with the skin page on the skin in use, and the
// program goes on answering.
TEST_F(MainWindowTest, PreferencesOpenFromTheMenuUnderTheStartUpSkin)
{
    RegisterPreferenceForms();
    Start();
    ASSERT_TRUE(Main->SkinEngine()->Active());
    QAction* item = Main->MenuItem(QStringLiteral("mnuEditPreferences"));
    ASSERT_TRUE(item);
    ASSERT_TRUE(item->isEnabled());
    item->trigger();
    QCoreApplication::processEvents();
    QWidget* prefs = nullptr;
    ASSERT_TRUE(testsupport::WaitFor([&] {
        prefs = Main->findChild<TfrmPreference*>(QStringLiteral("frmPreference"));
        return prefs && prefs->isVisible();
    }));
    for (int i = 0; i < 20; ++i) {
        QTest::qWait(10);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(Main->findChildren<TfrmPreference*>().size(), 1);
    EXPECT_TRUE(prefs->isVisible());
    EXPECT_TRUE(Main->SkinEngine()->Active());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    prefs->close();
    QCoreApplication::processEvents();
}

// Setup > Preferences, as a clerk changes the language there: the save tells the main window,
// which switches at once: its menus, the side pane (the links' header and the links the program
// offers) and the status bar follow, from Indonesian to English and back, without a restart.
TEST_F(MainWindowTest, ChangingTheLanguageInThePreferencesSwitchesTheShownMainWindow)
{
    RestoreAllTextConstants();
    RegisterPreferenceForms();
    Start();
    const auto menuTitle = [this] { return Main->findChild<QMenuBar*>(QStringLiteral("mnuMain"))->actions().first()->text(); };
    const auto linksHeader = [this] {
        auto* l = Main->TreeViewMenu()->findChild<QLabel*>(QStringLiteral("HeaderNavLinkCaption"));
        return l ? l->text() : QString();
    };
    const auto firstLink = [this] {
        return Main->TreeViewMenu()->ListLink()->count() ? Main->TreeViewMenu()->ListLink()->item(0)->text() : QString();
    };
    ASSERT_EQ(menuTitle(), QStringLiteral("&Berkas"));
    EXPECT_EQ(linksHeader(), QStringLiteral("Tautan"));
    EXPECT_EQ(firstLink(), QStringLiteral("Pusat Solusi"));
    const struct {
        const char* Radio;
        int Setting;
        const char* File;
        const char* Links;
        const char* FirstLink;
        const char* Period;
    } rounds[] = {
        {"rbEnglish", 0, "&File", "Links", "Solution Center", "Period %1/%2 - From 01 "},
        {"rbIndonesia", 1, "&Berkas", "Tautan", "Pusat Solusi", "Periode %1/%2 - Dari 01 "},
    };
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.Radio);
        QAction* item = Main->MenuItem(QStringLiteral("mnuEditPreferences"));
        ASSERT_TRUE(item);
        item->trigger();
        QPointer<TfrmPreference> prefs;
        ASSERT_TRUE(testsupport::WaitFor([&] {
            prefs = Main->findChild<TfrmPreference*>(QStringLiteral("frmPreference"));
            return prefs && prefs->isVisible();
        }));
        // The page that holds the language choice, as the clerk finds it in the list.
        auto* radio = prefs->findChild<QRadioButton*>(QString::fromLatin1(r.Radio));
        ASSERT_TRUE(radio);
        for (int i = 0; i < prefs->lstSelection->count() && !radio->isVisible(); ++i) {
            const QRect rect = prefs->lstSelection->visualItemRect(prefs->lstSelection->item(i));
            QTest::mouseClick(prefs->lstSelection->viewport(), Qt::LeftButton, {}, rect.center());
            QCoreApplication::processEvents();
        }
        ASSERT_TRUE(radio->isVisible());
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(6, radio->height() / 2));
        ASSERT_TRUE(radio->isChecked());
        QTest::mouseClick(prefs->btnOK, Qt::LeftButton);
        ASSERT_TRUE(testsupport::WaitFor([&] { return menuTitle() == QString::fromLatin1(r.File); }))
            << menuTitle().toStdString() << " setting " << ReadLanguageSetting() << " prefs open "
            << (!prefs.isNull() && prefs->isVisible()) << " " << Errors.join(QLatin1Char('|')).toStdString() << " "
            << Scripted->Messages().join(QLatin1Char('|')).toStdString();
        ASSERT_TRUE(testsupport::WaitFor([&] { return linksHeader() == QString::fromLatin1(r.Links); }))
            << linksHeader().toStdString();
        EXPECT_TRUE(prefs.isNull() || !prefs->isVisible()) << "the preferences closed with OK";
        EXPECT_EQ(ReadLanguageSetting(), r.Setting);
        EXPECT_EQ(firstLink(), QString::fromLatin1(r.FirstLink));
        const QDate today = QDate::currentDate();
        EXPECT_TRUE(Main->StatusText(1).startsWith(QString::fromLatin1(r.Period).arg(today.month()).arg(today.year())))
            << Main->StatusText(1).toStdString();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// The language switched while a page is open, and again while a message box waits for its
// answer: the main window follows each time, the box answers as it asked, and the open page
// still takes what the clerk types and closes as it should.
TEST_F(MainWindowTest, TheLanguageSwitchesWithAPageOpenAndWhileAMessageBoxWaits)
{
    RestoreAllTextConstants();
    Start();
    const auto menuTitle = [this] { return Main->findChild<QMenuBar*>(QStringLiteral("mnuMain"))->actions().first()->text(); };
    const auto switchTo = [&](int setting) {
        SaveLanguageSetting(setting);
        PostMessage(MainWindowHandle(), 2055, 0, setting == 0 ? 1 : 2);
    };
    ASSERT_EQ(menuTitle(), QStringLiteral("&Berkas"));
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(JournalName));
    ASSERT_EQ(Main->ChildForms().size(), 1);
    QPointer<QWidget> page = Main->ChildForms().first();
    for (const int setting : {0, 1, 0, 1}) {
        switchTo(setting);
        ASSERT_TRUE(testsupport::WaitFor([&] { return menuTitle() == (setting == 0 ? QLatin1String("&File") : QLatin1String("&Berkas")); }))
            << setting;
    }
    ASSERT_FALSE(page.isNull());
    auto* note = page->findChild<QLineEdit*>(QStringLiteral("edtNote"));
    ASSERT_TRUE(note);
    note->setFocus();
    QTest::keyClicks(note, QStringLiteral("kas kecil"));
    EXPECT_EQ(note->text(), QStringLiteral("kas kecil"));

    // A real message box: the switch arrives while it waits.
    Scripted.reset();
    switchTo(0);
    QStringList buttons;
    bool switchedMeanwhile = false;
    QTimer::singleShot(0, [&] {
        switchedMeanwhile = testsupport::WaitFor([&] { return menuTitle() == QLatin1String("&File"); });
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons())
            buttons << b->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(), TMsgDlgType::mtConfirmation, mbYesNoCancel), mrNo);
    EXPECT_TRUE(switchedMeanwhile);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Tidak"), QStringLiteral("&Ya"), QStringLiteral("Batal")}))
        << "the box keeps the buttons it was shown with";
    switchTo(1);
    ASSERT_TRUE(testsupport::WaitFor([&] { return menuTitle() == QLatin1String("&Berkas"); }));

    // The page still closes as it does: it asks, and No lets it go.
    Scripted = std::make_unique<testsupport::ScriptedDialogs>();
    Scripted->Answer(mrNo);
    TUnsavedPageForm::Asked = 0;
    Main->MainTabBar()->tabCloseRequested(0);
    EXPECT_TRUE(testsupport::WaitFor([&] { return page.isNull() || Main->ChildForms().isEmpty(); }));
    EXPECT_EQ(TUnsavedPageForm::Asked, 1);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// On a 1024x768 screen with a page open: the navigation closed with its close button, or
// dragged shut at the splitter, comes back with F4 at its width.
TEST_F(MainWindowTest, TheNavigationClosedOnASmallScreenComesBack)
{
    Start();
    Main->resize(1024, 768);
    QCoreApplication::processEvents();
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(LedgerName));
    QCoreApplication::processEvents();
    QWidget* tree = Main->findChild<QWidget*>(QStringLiteral("treeViewPanel"));
    auto* splitter = qobject_cast<QSplitter*>(tree->parentWidget());
    ASSERT_TRUE(splitter);
    for (const bool drag : {false, true}) {
        if (drag) {
            QWidget* handle = splitter->handle(1);
            const QPoint from = handle->rect().center();
            QTest::mousePress(handle, Qt::LeftButton, {}, from);
            QMouseEvent move(QEvent::MouseMove, QPointF(from.x() - tree->width() - 20, from.y()),
                             handle->mapToGlobal(QPointF(from.x() - tree->width() - 20, from.y())), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(handle, &move);
            QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(from.x() - tree->width() - 20, from.y()));
        } else {
            auto* close = Main->findChild<QToolButton*>(QStringLiteral("btnNavClose"));
            ASSERT_TRUE(close && close->isVisible());
            QTest::mouseClick(close, Qt::LeftButton);
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(Main->NavigationOpen()) << drag;
        EXPECT_EQ(splitter->sizes().value(0), 0) << drag;
        // F4, the shortcut of Activities > Navigation.
        QAction* navigation = Main->findChild<QAction*>(QStringLiteral("NavigationMenu"));
        ASSERT_TRUE(navigation);
        EXPECT_EQ(navigation->shortcut(), QKeySequence(Qt::Key_F4));
        navigation->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(Main->NavigationOpen()) << drag;
        EXPECT_TRUE(tree->isVisible()) << drag;
        EXPECT_GT(tree->width(), 100) << drag;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// A page larger than the screen of 1024 by 768 scrolls inside the main window; the main window
// does not grow past the screen to make room for it, in either layout.
TEST_F(MainWindowTest, APageLargerThanASmallScreenScrollsAndTheMainWindowKeepsItsSize)
{
    Start();
    Main->resize(1024, 738);
    QCoreApplication::processEvents();
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QString::fromLatin1(WideName));
    ASSERT_TRUE(testsupport::WaitFor([this] { return Main->MdiArea()->subWindowList().size() == 1; }));
    for (const bool tabbed : {true, false}) {
        if (!tabbed)
            Main->ShowHideTab1Click();
        QCoreApplication::processEvents();
        EXPECT_LE(Main->minimumSizeHint().width(), 1024) << tabbed;
        EXPECT_LE(Main->minimumSizeHint().height(), 738) << tabbed;
        EXPECT_LE(Main->width(), 1024) << tabbed;
        EXPECT_LE(Main->height(), 738) << tabbed;
        QMdiArea* area = Main->MdiArea();
        QMdiSubWindow* sub = area->subWindowList().value(0);
        ASSERT_TRUE(sub);
        // The page keeps its size, and the area's scroll bars reach its far corner.
        EXPECT_GE(sub->widget()->width(), 1400) << tabbed;
        ASSERT_TRUE(area->horizontalScrollBar()->isVisible()) << tabbed;
        ASSERT_TRUE(area->verticalScrollBar()->isVisible()) << tabbed;
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        auto* wide = sub->widget()->findChild<QLineEdit*>(QStringLiteral("edtWide"));
        const QRect shown = QRect(wide->mapTo(area->viewport(), QPoint(0, 0)), wide->size());
        EXPECT_LE(shown.right(), area->viewport()->width() + 20) << tabbed;
        EXPECT_LE(shown.bottom(), area->viewport()->height() + 20) << tabbed;
        EXPECT_GE(shown.right(), area->viewport()->width() - 20) << tabbed;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// Pages and cards closed in every order keep the strip of tabs in step with the pages: the tab
// current names the page on top, shown and filling the area. A card closed gives the place back
// to the page that was on top when it opened (named as its caller or not), also when another page
// had been raised above that page meanwhile; a card whose opener was closed meanwhile leaves some
// page current; the same card opened and closed twice at once and the last page closed break
// nothing.
TEST_F(MainWindowTest, ClosedCardsAndPagesKeepTheTabsInStepWithThePages)
{
    Start();
    QMdiArea* area = Main->MdiArea();
    QTabBar* bar = Main->MainTabBar();
    const auto open = [&](const char* name, int id, HWND caller) -> TAnchestorForm* {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        registry->SetIDText(QString::number(id));
        registry->Params().CallerHandle = caller;
        registry->ShowPage(QString::fromLatin1(name));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return area->activeSubWindow() ? qobject_cast<TAnchestorForm*>(area->activeSubWindow()->widget()) : nullptr;
    };
    const auto settle = [] {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    };
    const auto onTop = [&]() -> TAnchestorForm* {
        return area->activeSubWindow() ? qobject_cast<TAnchestorForm*>(area->activeSubWindow()->widget()) : nullptr;
    };
    const auto inStep = [&]() -> std::string {
        settle();
        TAnchestorForm* top = onTop();
        if (bar->count() == 0)
            return top ? "a page on top without a tab" : "";
        if (!top)
            return "no page on top";
        if (FormTabTag(bar, bar->currentIndex()) != top->Handle())
            return "the current tab " + bar->tabToolTip(bar->currentIndex()).toStdString() + " is not the page on top " +
                   top->windowTitle().toStdString();
        if (!top->isVisible() || !area->activeSubWindow()->isMaximized())
            return "the page on top is hidden or not maximized";
        return "";
    };
    const auto clickTab = [&](TAnchestorForm* form) {
        const int tab = FindFormTab(bar, form->Handle());
        ASSERT_GE(tab, 0);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        settle();
    };
    QPointer<TAnchestorForm> history = open(LedgerName, 1, 0);
    QPointer<TAnchestorForm> company = open(InvoiceName, 2, 0);
    QPointer<TAnchestorForm> chart = open(LedgerName, 3, 0);
    ASSERT_TRUE(history && company && chart);
    ASSERT_EQ(onTop(), chart.data());
    ASSERT_EQ(inStep(), "");

    // The company raised and the chart again, then a card of the chart (no caller named) closed.
    for (TAnchestorForm* raised : {company.data(), history.data(), company.data()}) {
        clickTab(raised);
        // brought back by its tab, or opened again from the menu (the open window is reused)
        if (raised == history.data())
            clickTab(chart);
        else
            ShowPageForm(chart);
        settle();
        ASSERT_EQ(onTop(), chart.data());
        ASSERT_EQ(inStep(), "");
        QPointer<TAnchestorForm> card = open(InvoiceName, 10, 0);
        ASSERT_TRUE(card);
        ASSERT_EQ(inStep(), "");
        card->close();
        EXPECT_EQ(inStep(), "") << raised->windowTitle().toStdString();
        EXPECT_EQ(onTop(), chart.data()) << "raised before: " << raised->windowTitle().toStdString() << ", on top: "
                                         << (onTop() ? onTop()->windowTitle().toStdString() : std::string("-"));
    }

    // A card of the company (named as its caller), the chart raised meanwhile, the card closed.
    clickTab(company);
    QPointer<TAnchestorForm> currency = open(InvoiceName, 11, company->Handle());
    ASSERT_TRUE(currency);
    clickTab(chart);
    clickTab(currency);
    currency->close();
    EXPECT_EQ(inStep(), "");
    EXPECT_EQ(onTop(), company.data());

    // A card whose opener is closed meanwhile.
    clickTab(company);
    QPointer<TAnchestorForm> orphan = open(InvoiceName, 12, company->Handle());
    ASSERT_TRUE(orphan);
    Main->MainTabBar()->tabCloseRequested(FindFormTab(bar, company->Handle()));
    ASSERT_TRUE(testsupport::WaitFor([&] { return company.isNull() || !company->isVisible(); }));
    EXPECT_EQ(inStep(), "");
    orphan->close();
    EXPECT_EQ(inStep(), "");

    // The same card opened and closed twice without a pause.
    for (int round = 0; round < 2; ++round) {
        QPointer<TAnchestorForm> card = open(InvoiceName, 13, chart ? chart->Handle() : 0);
        ASSERT_TRUE(card);
        card->close();
    }
    EXPECT_EQ(inStep(), "");

    // Every page closed, the last one too.
    while (bar->count() > 0) {
        const int before = bar->count();
        Main->MainTabBar()->tabCloseRequested(bar->currentIndex());
        ASSERT_TRUE(testsupport::WaitFor([&] { return bar->count() < before; }));
        EXPECT_EQ(inStep(), "");
    }
    settle();
    EXPECT_EQ(area->subWindowList().size(), 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace shelltest
