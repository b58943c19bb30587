#pragma once
// The clerk at a code search list (departments, projects, customers...) a cell or box opens by
// typing: while it lives it watches for the list of the given object name; once that shows, it
// notes what the list opened with and takes the first row with Enter.

#include "ui/SearchForms.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace testsupport {

class CodeSearchClerk {
public:
    explicit CodeSearchClerk(const char* name) : Name(QString::fromLatin1(name))
    {
        QObject::connect(&Watcher, &QTimer::timeout, [this] { Look(); });
        Watcher.start(50);
    }
    bool Searched = false;
    QString Started;  // the number and name the list opened with

private:
    void Look()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TNvSearchForm*>(w); s && s->isVisible() && s->objectName() == Name && !Searched) {
                Searched = true;
                Started = (s->editNo ? s->editNo->text() : QString()) + (s->editName ? s->editName->text() : QString());
                QTest::qWait(200);
                QTest::keyClick(s->editNo ? s->editNo : s->editName, Qt::Key_Return);
            }
    }
    QString Name;
    QTimer Watcher;
};

} // namespace testsupport
