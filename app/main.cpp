#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include "rtl/Heap.h"
#include "ui/ThemedDBGrid.h"
#include "model/NvModelRegistration.h"
int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KESTROVA Accounting Software"));
    // Plain data grids made anywhere in the program come out themed.
    InstallThemedDBGridFactory();
    // The business-object classes, found by name, XML element and transaction type.
    RegisterBusinessObjects();
    QMainWindow w;
    w.setWindowTitle(QApplication::applicationName());
    w.show();
    return app.exec();
}
