#include <QtWidgets/QApplication>
#include "IdleMark.h"
#include "rtl/Heap.h"
#include "shell/MainForm.h"
#include "shell/Startup.h"
#include "vcl/Dialogs.h"

// The program's application: a command whose handler raised shows its message and the program
// goes on, as the desktop's message loop does.
class TKestrovaApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override
    {
        return DeliverShowingEscapes([&] { return QApplication::notify(receiver, event); });
    }
};

int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    PrepareProcessStart();
    TKestrovaApplication app(argc, argv);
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
