// The bare Qt window the start-up bench measures the program against: an application, a main
// window with a menu bar, a tool bar and a status bar of three panels, shown maximized; once it is
// on the screen with its first paint through, it prints the time of its steps and its resident
// memory and ends. It also prints when its event loop makes its first pass, and the times of both
// from its launch (when the bench hands its clock). Linked with Qt alone, so that its start holds no library of the program.
#include "ResidentMemory.h"
#include <QtCore/QTimer>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolBar>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {


double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    auto start = std::chrono::steady_clock::now();
    QApplication app(argc, argv);
    std::printf("step application %.3f\n", Since(start));
    start = std::chrono::steady_clock::now();
    QMainWindow window;
    for (const char* menu : {"&File", "&Edit", "&View", "&Window", "&Help"}) {
        QMenu* m = window.menuBar()->addMenu(QString::fromLatin1(menu));
        for (int i = 0; i < 6; ++i)
            m->addAction(QStringLiteral("Item %1").arg(i));
    }
    QToolBar* tools = window.addToolBar(QStringLiteral("Tools"));
    for (int i = 0; i < 8; ++i)
        tools->addAction(QStringLiteral("Tool %1").arg(i));
    for (int i = 0; i < 3; ++i)
        window.statusBar()->addWidget(new QLabel(QStringLiteral("Panel %1").arg(i)), i == 1 ? 1 : 0);
    window.setCentralWidget(new QWidget);
    std::printf("step main_window %.3f\n", Since(start));
    start = std::chrono::steady_clock::now();
    window.showMaximized();
    QTimer timer;
    bool first = true;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (first) {
            // The event loop's first pass.
            first = false;
            std::printf("loop %.3f\n", MsSinceLaunch());
            std::fflush(stdout);
        }
        if (!window.windowHandle() || !window.windowHandle()->isExposed())
            return;
        std::printf("step shown_and_painted %.3f\npainted %.3f\nshown %ld\n", Since(start), MsSinceLaunch(), ResidentKb());
        std::fflush(stdout);
        std::_Exit(0);
    });
    timer.start(0);
    return app.exec();
}
