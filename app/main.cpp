#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
#include "rtl/Heap.h"
int main(int argc, char** argv)
{
    ConfigureProcessHeap();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KESTROVA Accounting Software"));
    QMainWindow w;
    w.setWindowTitle(QApplication::applicationName());
    w.show();
    return app.exec();
}
