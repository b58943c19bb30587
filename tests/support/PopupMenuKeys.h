#pragma once
// A window's pop-up menu worked from the keyboard: the Menu key as the window system hands it on
// (a keyboard context-menu request to the widget with the focus, at its cursor), and an entry of
// the menu then shown chosen with the arrow keys and Enter.

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QContextMenuEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

namespace testsupport {

inline void PressMenuKey()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return;
    const QPoint at = focus->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, at, focus->mapToGlobal(at));
    QApplication::sendEvent(focus, &request);
}

// The entry at index of the pop-up menu shown, reached with Down; Enter follows once the caller's
// key is handled, so that a dialog the entry opens does not hold the caller. The texts of the
// menu's entries, none when no menu is shown.
inline QStringList ChoosePopupEntry(int index)
{
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu)
        return {};
    QStringList entries;
    for (QAction* a : menu->actions())
        entries << a->text();
    for (int i = 0; i <= index; ++i)
        QTest::keyClick(menu, Qt::Key_Down);
    QTimer::singleShot(0, [menu] {
        if (menu)
            QTest::keyClick(menu, Qt::Key_Return);
    });
    return entries;
}

} // namespace testsupport
