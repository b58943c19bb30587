#include "shell/Startup.h"

#include "shell/MainForm.h"
#include "shell/NewUser.h"
#include "shell/ShowPage.h"
#include "shell/ShowPageForms.h"
#include "shell/TreeViewMenu.h"
#include "shell/WebBrowserForm.h"

#include "browser/WebEngine.h"
#include "core/UtilitySettings.h"

#include "rtl/Format.h"

#include <QtCore/QDir>
#include <QtWidgets/QApplication>

void PrepareProcessStart()
{
    PrepareBrowserEngine();
    SetBrowserCacheFolder(QDir::tempPath() + QStringLiteral("/kst5_cache"));
    FormatSettings().TwoDigitYearCenturyWindow = 50;
}

TfrmMain* CreateMainWindows()
{
    QApplication::setApplicationName(QStringLiteral("KESTROVA Accounting Software"));
    RegisterWebBrowserPageForm();
    RegisterShowPageForms(CreateRegisterShowPage());
    RegisterUserEditorPageForm();
    auto* main = CreateForm<TfrmMain>();
    auto* tree = CreateForm<TfrmTreeViewMenu>();
    main->SetTreeViewMenu(tree);
    return main;
}

void FinishProcess(TfrmMain* mainWindow)
{
    delete mainWindow;
    FreeRegisterShowPage();
}
