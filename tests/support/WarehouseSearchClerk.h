#pragma once
// A clerk taking a warehouse from the warehouse search a window opens: the search runs its own
// loop, so a timer inside it finds the warehouse and takes it with Enter (and closes a search that
// will not take it, so that the test ends).

#include "ui/SearchForms.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <functional>

namespace testsupport {

struct WarehousePick {
    bool Closed = false; // a search came up and was gone again within five seconds
    bool Taken = false;  // it took the warehouse (rather than being closed after it would not)
};

// Runs open in the context's event loop; it is to bring up the warehouse search.
inline WarehousePick PickWarehouseFromSearch(QObject* context, const std::function<void()>& open, const QString& warehouse)
{
    bool opened = false;
    int tries = 0;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* s = qobject_cast<TfrmWarehouseSearch*>(QApplication::activeModalWidget());
        if (!s)
            return;
        opened = true;
        if (++tries > 100) {
            s->close();
            return;
        }
        s->FindWarehouse(warehouse);
        if (s->GetWarehouseName() == warehouse)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : s, Qt::Key_Return);
    });
    poll.start();
    QTimer::singleShot(0, context, open);
    WarehousePick pick;
    pick.Closed = QTest::qWaitFor([&] { return opened && !QApplication::activeModalWidget(); }, 5000);
    poll.stop();
    pick.Taken = tries <= 100;
    return pick;
}

} // namespace testsupport
