#pragma once
// Keys and the closing question shared by the entry windows with a line grid.

#include "core/ProjectResourceString.h"
#include "vcl/Dialogs.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QTableWidget>

// Ctrl with one key and no other modifier (Ctrl+Del, Ctrl+I, ...).
inline bool IsCtrlKey(const QKeyEvent* event, int key)
{
    return event->key() == key && event->modifiers() == Qt::ControlModifier;
}

// Enter or Return with no modifier but the keypad's.
inline bool IsPlainEnter(const QKeyEvent* event)
{
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
           (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Runs a shortcut's action once a press (the repeats of a held key do nothing); the key is dealt with.
template <class Action>
bool RunOncePerPress(const QKeyEvent* event, Action&& action)
{
    if (!event->isAutoRepeat())
        action();
    return true;
}

// What was typed is not left silently: asked whether to save it, the clerk saves it, drops it, or
// stays in the window. save() answers whether the window may close after it. True when the window
// may close; false when it stays.
template <class SaveChanges, class DropChanges>
bool ConfirmCloseWithChanges(bool modified, SaveChanges&& save, DropChanges&& drop)
{
    if (!modified)
        return true;
    switch (MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(), TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case mrYes: return save();
    case mrNo: drop(); return true;
    default: return false;
    }
}

// Enter in a line grid moves one column right up to lastStepColumn; from there on it goes to
// firstColumn of the next line, which ensureEmptyRow adds at the end.
template <class EnsureEmptyRow>
void MoveOnEnter(QTableWidget* grid, int lastStepColumn, int firstColumn, EnsureEmptyRow&& ensureEmptyRow)
{
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    if (row < 0)
        return;
    if (column < lastStepColumn) {
        grid->setCurrentCell(row, column + 1);
        return;
    }
    ensureEmptyRow();
    if (row + 1 < grid->rowCount())
        grid->setCurrentCell(row + 1, firstColumn);
}
