#pragma once
// The program's main window as its start brings it up on a company file that a test has made:
// the last company named in the workstation's settings, the user signed in without a dialog,
// the reminder of a new installation closed; and its menu items chosen by their captions, as
// a clerk reads them.
#include "shell/MainCommands.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"

#include "core/DatabaseDM.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "support/OpenForms.h"
#include "support/TestCompanyServices.h"
#include "ui/PageFormSet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

// Posted events and deferred deletes run, a few rounds.
inline void SettleEvents()
{
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

// A caption as shown, without its access key.
inline QString PlainCaption(QString caption)
{
    return caption.remove(QLatin1Char('&'));
}

// The menu item at the end of the path of captions (as shown, without their access keys), from
// the menu bar down, triggered as a click on it does; what stood in the way, else empty.
inline std::string ChooseMenuPath(TfrmMain* main, const QStringList& path)
{
    // A clerk's click comes when what ran before it (a window closed, its deletion) is done.
    SettleEvents();
    auto* bar = main ? main->findChild<QMenuBar*>() : nullptr;
    QList<QAction*> items = bar ? bar->actions() : QList<QAction*>{};
    QAction* found = nullptr;
    for (const QString& caption : path) {
        found = nullptr;
        QStringList seen;
        for (QAction* a : items) {
            seen << PlainCaption(a->text()) + (a->isVisible() ? QString() : QStringLiteral("(hidden)"));
            if (a->isVisible() && PlainCaption(a->text()) == caption)
                found = a;
        }
        if (!found)
            return "no " + caption.toStdString() + " among " + seen.join(u',').toStdString();
        if (!found->isEnabled())
            return caption.toStdString() + " is disabled";
        items = found->menu() ? found->menu()->actions() : QList<QAction*>{};
    }
    found->trigger();
    SettleEvents();
    return {};
}

// The program's main window on a company file, from its start to its end. Start installs what
// the program's main block installs (the page windows, the company modules), which Finish
// takes back, so that the tests after find the registries as they were.
class TMainWindowOnCompany {
public:
    ~TMainWindowOnCompany() { Finish(); }

    // The company at `path` named as the last company, opened at start by the user given.
    void Start(const QString& path, int userID, const QString& userName, const QRect& geometry = QRect(0, 0, 1200, 800))
    {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        reg.WriteString(QStringLiteral("Database"), QStringLiteral("Directory"), path);
        reg.WriteString(QStringLiteral("Database"), QStringLiteral("LastUser"), userName);
        reg.WriteBool(QStringLiteral("Database"), QStringLiteral("OpenLastCompany"), true);
        auto services = std::make_unique<TTestCompanyServices>();
        services->UserID = userID;
        services->UserName = userName;
        SetCompanyServices(std::move(services));
        SavedCommands = MainCommandServices();
        SavedPageForms = PageFormFactorySet();
        Installed = true;
        RegisterProgramWindows();
        ConnectCompanyModules();
        Main = CreateMainWindows();
        Main->setGeometry(geometry);
        Main->show();
        ASSERT_TRUE(WaitFor([this] { return Main->CompanyMenusEnabled(); })) << "the company did not open";
        SettleEvents();
        // The reminder a new installation shows at start-up is closed first.
        Main->CloseAllChildWindows();
        SettleEvents();
    }
    // The company closed without its questions, the window and the program's data module gone.
    void Finish()
    {
        if (Main) {
            if (IsDatabaseConnected())
                Main->CloseCompany(true);
            Main->close();
            FinishProcess(Main);
            Main = nullptr;
        }
        if (!Installed)
            return;
        Installed = false;
        DeleteOpenForms();
        if (TdmDatabase* dm = GetDatabaseDM()) {
            SetDatabaseDM(nullptr);
            delete dm;
        }
        RestorePageFormFactorySet(std::move(SavedPageForms));
        MainCommandServices() = SavedCommands;
        SetCompanyServices(nullptr);
    }
    std::string Choose(const QStringList& path) { return ChooseMenuPath(Main, path); }

    TfrmMain* Main = nullptr;

private:
    bool Installed = false;
    TMainCommandServices SavedCommands;
    QHash<QString, TPageFormFactory> SavedPageForms;
};

} // namespace testsupport
