#include "shell/Startup.h"

#include "shell/MainForm.h"
#include "shell/ShowPage.h"
#include "shell/TreeViewMenu.h"

#include "rtl/Format.h"

#include <QtWidgets/QApplication>

void PrepareProcessStart()
{
    FormatSettings().TwoDigitYearCenturyWindow = 50;
}

TfrmMain* CreateMainWindows()
{
    QApplication::setApplicationName(QStringLiteral("KESTROVA Accounting Software"));
    CreateRegisterShowPage();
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
