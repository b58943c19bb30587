#pragma once
// The clerk at the item search a grid opens (Ctrl+I with part of an item typed): while it lives it
// watches for the search window; once that shows, it notes what the search opened with, looks the
// item up by (part of) its description and takes it with Enter.

#include "inventory/ItemSearchForm.h"

#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

namespace testsupport {

class ItemSearchClerk {
public:
    // clearFirst: the description box is emptied before the description is typed.
    explicit ItemSearchClerk(const QString& description, bool clearFirst = false)
        : Description(description), ClearFirst(clearFirst)
    {
        QObject::connect(&Watcher, &QTimer::timeout, [this] { Look(); });
        Watcher.start(50);
    }
    void Stop() { Watcher.stop(); }

    bool Searched = false;
    QString Started;  // the description and number the search opened with

private:
    void Look()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TfrmItemSearch*>(w); s && s->isVisible() && !Searched) {
                Searched = true;
                Started = s->editFindItemDescription->text() + s->editFindItemNo->text();
                s->editFindItemDescription->setFocus();
                if (ClearFirst)
                    s->editFindItemDescription->clear();
                QTest::keyClicks(s->editFindItemDescription, Description);
                QTest::qWait(400);
                QTest::keyClick(s->editFindItemDescription, Qt::Key_Return);
            }
    }

    QString Description;
    bool ClearFirst;
    QTimer Watcher;
};

} // namespace testsupport
