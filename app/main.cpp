#include <QtWidgets/QApplication>
#include <QtWidgets/QMainWindow>
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KESTROVA Accounting Software"));
    QMainWindow w;
    w.setWindowTitle(QApplication::applicationName());
    w.show();
    return app.exec();
}
