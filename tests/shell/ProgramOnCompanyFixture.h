/*
 * Seeds a temporary company file and sandboxed settings, then drives the real main window through
 * sign-in so that tests can query its menus, sections and child windows. SetUp writes the rows,
 * rights and settings and installs the page windows, but starts nothing. A test calls Start
 * itself, and TearDown closes whatever was opened and puts the process-wide registrations back.
 * Messages the program shows gather in one list, which the tests read to prove that nothing went
 * wrong.
 */
#pragma once
// The program's main window on a company it opens as it opens one: its own sign-in typed into,
// its main data module, the preferences it loads and the database events they follow; the page
// windows and company modules installed as the program's main block installs them.

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/PreferenceData.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "dbadmin/AccessCompare.h"
#include "reports/framework/NvIndexReport.h"
#include "reports/framework/ReportConst.h"
#include "reports/generator/ReportPriview.h"
#include "settings/Registry.h"
#include "setup/PreferenceForm.h"
#include "shell/MainCommands.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"
#include "shell/TreeViewMenu.h"
#include "support/CompanyFixture.h"
#include "support/MainWindowStart.h"
#include "support/OpenForms.h"
#include "support/OpeningClerk.h"
#include "support/ProductFeaturesSetting.h"
#include "support/ReportIndexClerk.h"
#include "support/UserRights.h"
#include "ui/AnchestorForm.h"
#include "ui/PageFormSet.h"
#include "vcl/Controls.h"
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <functional>

namespace shelltest {

// The company's switches in COMPANY.RESERVED1: several warehouses, the manufacturing module,
// departments and projects.
inline const QString AllSwitchesOn = QStringLiteral("1000000111");

// Because Start is left to the test body, a test can still change settings between SetUp and the
// program reading them, as the tests do with their product features object.
class ProgramOnCompanyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GetDBInfo() = TDBInfo{};
        // Read here and not in a constructor, so a derived fixture can replace the flags in its
        // own constructor, as the one-warehouse tests do with "1".
        const QString flags = CompanyFlags;
        // The currency goes in first because the company row names it as its default. The user's
        // stored hash has to come from the same password that Start types, and its id 801 is the
        // one granted rights below.
        for (const QString& sql :
             {QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, CURRENCYSYMBOL) values (1, 'IDR', 1, 'Rp')"),
              QStringLiteral("insert into COMPANY (COMPANYNO, COMPANYNAME, STARTDAY, STARTMONTH, RESERVED1, RESERVED2, DEFAULTCURRENCYID) "
                             "values (1, 'PT Karya Mandiri', 1, 1, '%1', '%2', 1)")
                  .arg(flags, ProgramVersionText()),
              QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL, FULLNAME, USERPASSWORD) values (801, 'ANI', 0, 'Ani', '%1')")
                  .arg(HashUserPassword(QStringLiteral("rahasia")))})
            testsupport::ExecOnFile(Company.Path(), sql);
        {
            auto db = testsupport::OpenCompany(Company.Path());
            testsupport::GrantEveryRight(*db, 801);
        }
        // A new installation's settings, with the last company to open named.
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Reminder_at_startup"), false);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("ConfirmBeforeExit"), false);
        reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("BackupOnClose"), false);
        reg.WriteString(QStringLiteral("Database"), QStringLiteral("Directory"), Company.Path());
        reg.WriteBool(QStringLiteral("Database"), QStringLiteral("OpenLastCompany"), true);
        // Both sets are process-wide, so they are copied before the two calls below change them;
        // TearDown hands the copies back.
        SavedPageForms = PageFormFactorySet();
        SavedCommands = MainCommandServices();
        RegisterProgramWindows();
        ConnectCompanyModules();
    }
    void TearDown() override
    {
        // Main stays null when a test never reached Start or failed early in it, and the remaining
        // cleanup must still run.
        if (Main) {
            if (IsDatabaseConnected())
                Main->CloseCompany(true);
            Main->close();
            FinishProcess(Main);
        }
        testsupport::DeleteOpenForms();
        RestorePageFormFactorySet(std::move(SavedPageForms));
        MainCommandServices() = SavedCommands;
        SetCompanyServices(nullptr);
        SetStructureValidator({});
        SetApplicationExceptionHandler(nullptr);
        if (TdmDatabase* dm = GetDatabaseDM()) {
            // The global pointer is cleared before the delete, so nothing can reach the data
            // module through it while it is being destroyed.
            SetDatabaseDM(nullptr);
            delete dm;
        }
    }

    // The program started, the company opened by its sign-in, the reminder closed.
    void Start()
    {
        // Set before the windows exist, so the sign-in finds its answer whenever it appears.
        Clerk.AtLogin = [](TfrmLogin* l) { testsupport::TypeLogin(l, QStringLiteral("ANI"), QStringLiteral("rahasia")); };
        Main = CreateMainWindows();
        GetDBInfo().ServerUser = QStringLiteral("SYSDBA");
        testsupport::RecordShownErrors(Errors, true);
        Main->setGeometry(0, 0, 1200, 800);
        Main->show();
        // Opening the company runs from the event loop, so this waits up to 60 seconds for the
        // menus and reports the messages shown if they never come.
        ASSERT_TRUE(testsupport::WaitFor([this] { return Main->CompanyMenusEnabled(); }, 60000)) << Shown().toStdString();
        testsupport::SettleEvents();
        Main->CloseAllChildWindows();
        testsupport::SettleEvents();
        ASSERT_NE(GetPreferenceData(), nullptr);
    }

    QAction* Item(const char* name) const
    {
        // An unknown name fails the test here, so a mistyped entry cannot pass as merely hidden or
        // disabled.
        QAction* item = Main->MenuItem(QString::fromLatin1(name));
        EXPECT_TRUE(item) << name;
        return item;
    }
    bool Shown(const char* name) const { return Item(name) && Item(name)->isVisible(); }
    bool Enabled(const char* name) const { return Item(name) && Item(name)->isEnabled(); }
    bool SectionShown(const char* button) const
    {
        auto* b = Main->TreeViewMenu() ? Main->TreeViewMenu()->findChild<QWidget*>(QString::fromLatin1(button)) : nullptr;
        EXPECT_TRUE(b) << button;
        // isHidden looks at the button's own state, so a section still counts as shown while a
        // parent panel is not on screen.
        return b && !b->isHidden();
    }
    // The page on top of the child windows.
    TAnchestorForm* OnTop() const
    {
        QMdiSubWindow* sub = Main->MdiArea()->activeSubWindow();
        return sub ? qobject_cast<TAnchestorForm*>(sub->widget()) : nullptr;
    }
    // Joins the recorded messages for failure output: "A" and "B" read as "A|B", and no messages
    // give an empty text.
    QString Shown() const { return Errors.join(u'|'); }

    QString CompanyFlags = AllSwitchesOn;
    coretest::SettingsSandbox Sandbox;
    testsupport::TempCompany Company;
    testsupport::OpeningClerk Clerk;
    TfrmMain* Main = nullptr;
    QStringList Errors;
    QHash<QString, TPageFormFactory> SavedPageForms;
    TMainCommandServices SavedCommands;
};

} // namespace shelltest
