#pragma once
// A modal window a command brings up, answered as the clerk would: the work runs on the window
// of the class once it is the active modal window (the command that shows it is called right
// after); a window the work leaves open is closed a little later, so that the test goes on and
// fails on what it finds instead of waiting for ever.

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>

namespace testsupport {

template <class W>
void WhenModalShown(QObject* context, std::function<void(W*)> work)
{
    auto* timer = new QTimer(context);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, context, [timer, work] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w)
            return;
        timer->stop();
        timer->deleteLater();
        work(w);
        QTimer::singleShot(3000, [guard = QPointer<W>(w)] {
            if (guard && guard->isVisible())
                guard->close();
        });
    });
    timer->start();
}

} // namespace testsupport
