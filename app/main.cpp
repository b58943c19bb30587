#include <QtWidgets/QApplication>
#include "IdleMark.h"
#include "rtl/Heap.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"
int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    PrepareProcessStart();
    QApplication app(argc, argv);
    PrepareApplication();
    // Only for a program driven from outside (the tests' walks): says when it is idle.
    InstallIdleMark();
    RegisterProgramWindows();
    // The company commands of the main window reach the modules that carry them out.
    ConnectCompanyModules();
    TfrmMain* mainWindow = CreateMainWindows();
    QuitOnTerminationSignals(mainWindow);
    mainWindow->showMaximized();
    const int result = app.exec();
    FinishProcess(mainWindow);
    FinishApplication();
    return result;
}
