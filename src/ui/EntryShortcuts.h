#pragma once
// Keys and the closing question shared by the entry windows with a line grid.

#include "core/ProjectResourceString.h"
#include "vcl/Dialogs.h"

#include <QtCore/QEvent>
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

// The grid's own pop-up menu from the keyboard, also while a cell's editor is open: the Menu key
// in a cell editor asks the grid (the editor keeps no text menu of its own: Undo, Cut, Copy are
// its keys), and Shift+F10, in the grid or in an editor, opens the grid's menu at the current
// cell. The grid shows its menu through customContextMenuRequested. Owned by the grid.
class TGridMenuKeys : public QObject {
public:
    explicit TGridMenuKeys(QTableWidget* grid) : QObject(grid), FGrid(grid)
    {
        grid->installEventFilter(this);
        grid->viewport()->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An editor is a child of the viewport; it is polished before it shows.
        if (watched == FGrid->viewport() && event->type() == QEvent::ChildPolished) {
            auto* child = static_cast<QChildEvent*>(event)->child();
            if (child->isWidgetType() && child->property("GridMenuKeys").isNull()) {
                auto* editor = static_cast<QWidget*>(child);
                editor->setProperty("GridMenuKeys", true);
                editor->setContextMenuPolicy(Qt::NoContextMenu);
                editor->installEventFilter(this);
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress || (watched != FGrid && watched->parent() != FGrid->viewport()))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier)
            return false;
        if (!key->isAutoRepeat() && FGrid->contextMenuPolicy() == Qt::CustomContextMenu) {
            const QRect cell = FGrid->visualRect(FGrid->currentIndex());
            Q_EMIT FGrid->customContextMenuRequested(cell.isValid() ? cell.center() : QPoint(0, 0));
        }
        return true;
    }

private:
    QTableWidget* FGrid;
};
