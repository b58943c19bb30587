#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include "rtl/Heap.h"
#include "ui/ThemedDBGrid.h"
int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KESTROVA Accounting Software"));
    // Plain data grids made anywhere in the program come out themed.
    InstallThemedDBGridFactory();
    QMainWindow w;
    w.setWindowTitle(QApplication::applicationName());
    w.show();
    return app.exec();
}
