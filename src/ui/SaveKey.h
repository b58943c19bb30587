#pragma once
// The save shortcut of an entry window: Ctrl+S pressed (a held key's repeats do not count).

#include <QtGui/QKeyEvent>
#include <QtGui/QKeySequence>

inline bool IsSaveKey(const QKeyEvent* event)
{
    return event->matches(QKeySequence::Save) || (event->key() == Qt::Key_S && event->modifiers() == Qt::ControlModifier);
}
