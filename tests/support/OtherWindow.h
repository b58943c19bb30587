#pragma once
// Another window coming to the front while a form is in use (a message box, a lookup window,
// another program through Alt+Tab): it is shown, activated and focused on a line edit, the
// action runs with it in front (typing into it, say), then it goes away and the window that was
// active before is activated again, as the window system does.

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QWidget>

#include <functional>

namespace testsupport {

// With activateBackLater the window system gives the activation back only on a later turn of
// the event loop, after what the program does once the other window is gone; laterMilliseconds
// more later still, as a window manager's answer over the display's connection comes.
inline void WithOtherWindowInFront(const std::function<void(QLineEdit* focused)>& action = {},
                                   bool activateBackLater = false, int laterMilliseconds = 0)
{
    QPointer<QWidget> previous = QApplication::activeWindow();
    QWidget other;
    other.setObjectName(QStringLiteral("OtherWindow"));
    auto* edit = new QLineEdit(&other);
    other.show();
    QApplication::setActiveWindow(&other);
    other.activateWindow();
    edit->setFocus(Qt::ActiveWindowFocusReason);
    QCoreApplication::processEvents();
    if (action)
        action(edit);
    other.hide();
    if (previous && activateBackLater) {
        QApplication::setActiveWindow(nullptr);
        QTimer::singleShot(laterMilliseconds, qApp, [previous] {
            if (previous && !QApplication::activeWindow())
                QApplication::setActiveWindow(previous);
        });
        return;
    }
    if (previous) {
        QApplication::setActiveWindow(previous);
        previous->activateWindow();
    }
    QCoreApplication::processEvents();
}

} // namespace testsupport
