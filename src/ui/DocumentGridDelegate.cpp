/*
 * Gives a line grid its restricted cell editors and steers the focus into, within and out of the
 * grid. The delegate picks an editor by column number, fills it from the model and writes it back
 * only when the value changed. The free functions below work on a plain QTableWidget: some act at
 * once, others queue their move on the event loop or listen to the application's focusChanged
 * signal for as long as the grid lives. Columns are compared by visual position, since the
 * header's sections can be moved.
 */
#include "ui/DocumentGridDelegate.h"

#include "ui/AmountCells.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

#include <algorithm>

TDocumentGridDelegate::TDocumentGridDelegate(QTableWidget* grid) : QStyledItemDelegate(grid) {}

QWidget* TDocumentGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                             const QModelIndex& index) const
{
    const int column = index.column();
    // Without a Choices function the choice column falls through to the standard editor.
    if (column == ChoiceColumn && Choices) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cbChoicePick"));
        combo->addItems(Choices(index.row()));
        if (KeyFilter)
            FilterListKeys(combo, KeyFilter);
        return combo;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return editor;
    if (column == TaxColumn) {
        // Escaped because the letters go into a character class: "PS" becomes [PS]*. With no
        // letters the pattern is empty, and the validator then accepts any text. The match ignores
        // case so that a lower-case letter gets past the validator and can be raised below.
        const QString letters = QRegularExpression::escape(TaxLetters);
        line->setValidator(new QRegularExpressionValidator(
            QRegularExpression(letters.isEmpty() ? QString() : QStringLiteral("[%1]*").arg(letters),
                               QRegularExpression::CaseInsensitiveOption),
            line));
        // textEdited comes from typing only, so the setText inside does not call this handler
        // again. setText moves the cursor to the end, hence the saved position: a letter typed in
        // the middle leaves the cursor right behind it.
        QObject::connect(line, &QLineEdit::textEdited, line, [line](const QString& text) {
            if (text != text.toUpper()) {
                const int pos = line->cursorPosition();
                line->setText(text.toUpper());
                line->setCursorPosition(pos);
            }
        });
    } else if (column == DiscountColumn) {
        line->setMaxLength(60);
        line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9#%+\\-.,]*")), line));
    }
    return editor;
}

void TDocumentGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // findText gives -1 for a text not in the list, and the first entry is then preselected.
        // Since it differs from the cell's text, setModelData stores it when the editor is
        // committed.
        combo->setCurrentIndex(std::max(0, combo->findText(index.data().toString())));
        return;
    }
    // An amount cell shown in a currency's format is edited as the bare number.
    if (SetAmountEditorData(editor, index))
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void TDocumentGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // Choosing the same entry again writes nothing, so the model reports no change. An empty
        // list leaves the cell's text as it was.
        if (!combo->currentText().isEmpty() && combo->currentText() != index.data().toString())
            model->setData(index, combo->currentText());
        return;
    }
    if (AmountEditorUnchanged(editor, index))
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}

QComboBox* ComboOfList(QObject* w)
{
    // The drop-down list and its viewport are descendants of the combo box, so walking up the
    // parents finds it from either.
    for (QObject* o = w; o; o = o->parent())
        if (auto* combo = qobject_cast<QComboBox*>(o))
            return combo;
    return nullptr;
}

QComboBox* TakeOpenList(QObject* w)
{
    QComboBox* combo = ComboOfList(w);
    if (!combo)
        return nullptr;
    QAbstractItemView* list = combo->view();
    if (list && list->isVisible()) {
        // Hiding the list does not take the highlighted entry by itself, so it is made current
        // first.
        const QModelIndex highlighted = list->currentIndex();
        if (highlighted.isValid())
            combo->setCurrentIndex(highlighted.row());
        combo->hidePopup();
    }
    return combo;
}

void FilterListKeys(QComboBox* combo, QObject* filter)
{
    // While the list is open its view gets the keys, not the combo box, so both need the filter.
    combo->installEventFilter(filter);
    if (combo->view())
        combo->view()->installEventFilter(filter);
}

void ReturnToRefusedCell(QTableWidget* grid, int row, int column)
{
    GoOnTypingInCell(grid, row, column);
}

void GoOnTypingInCell(QTableWidget* grid, int row, int column)
{
    // A window the message box left inactive gets its focus back on the grid when the desktop
    // activates it again, not on the first control of its tab order.
    if (!grid->window()->isActiveWindow())
        grid->setFocus(Qt::OtherFocusReason);
    // Twice round the event loop: after the moves the key that left the cell queued itself
    // (Enter's move to the next cell, say).
    QTimer::singleShot(0, grid, [grid, row, column] {
        QTimer::singleShot(0, grid, [grid, row, column] {
            // Checked only now, because rows or columns may have gone while the two timers waited.
            // With the grid as their context, the timers do nothing once it is destroyed.
            if (row < 0 || row >= grid->rowCount() || column < 0 || column >= grid->columnCount())
                return;
            grid->setCurrentCell(row, column);
            // The focus of the grid's window, whether the window is active now or made so later.
            grid->setFocus(Qt::OtherFocusReason);
        });
    });
}

bool LeaveGridForwards(QTableWidget* grid)
{
    QWidget* window = grid->window();
    QWidget* next = grid->nextInFocusChain();
    // Passes over the grid's own children (viewport, headers, an open editor) and controls that
    // are hidden, disabled or not reached by Tab. The focus chain is a ring, so arriving back at
    // the grid means there is no other control to go to.
    while (next && next != grid &&
           (grid->isAncestorOf(next) || !next->isVisibleTo(window) || !next->isEnabled() ||
            !(next->focusPolicy() & Qt::TabFocus)))
        next = next->nextInFocusChain();
    if (!next || next == grid)
        return false;
    next->setFocus(Qt::TabFocusReason);
    return true;
}

int FirstShownGridColumn(QTableWidget* grid)
{
    QHeaderView* h = grid->horizontalHeader();
    // Goes by visual position: if column 4 has been moved to the front and is shown, 4 is
    // returned, not 0.
    for (int visual = 0; visual < grid->columnCount(); ++visual)
        if (!grid->isColumnHidden(h->logicalIndex(visual)))
            return h->logicalIndex(visual);
    return -1;
}

bool IsFirstGridCell(QTableWidget* grid)
{
    if (!grid || grid->currentRow() > 0)
        return false;
    const int first = FirstShownGridColumn(grid);
    QHeaderView* h = grid->horizontalHeader();
    // A grid with no current line or no shown column counts as standing on its first cell, so that
    // Shift+Tab can still leave it. Otherwise the visual places are compared, as the first shown
    // column need not have the lowest number.
    return grid->currentRow() < 0 || first < 0 || h->visualIndex(grid->currentColumn()) <= h->visualIndex(first);
}

void ReturnGridToStartWhenLeft(QTableWidget* grid)
{
    const auto inside = [grid](QWidget* w) { return w && (w == grid || grid->isAncestorOf(w)); };
    // Only another control of the grid's own window counts: a drop-down list, a message box or
    // a search dialog is a window of its own, and a menu takes no focus.
    const auto elsewhereInWindow = [grid, inside](QWidget* w) {
        return w && !inside(w) && w->window() == grid->window();
    };
    QObject::connect(qApp, &QApplication::focusChanged, grid, [grid, inside, elsewhereInWindow](QWidget* old, QWidget* now) {
        if (!inside(old) || !elsewhereInWindow(now))
            return;
        // Once the cell the clerk was in has taken its text, and whatever that asked is answered.
        QTimer::singleShot(0, grid, [grid, elsewhereInWindow] {
            // Asked again, because the focus may have moved on since the timer was queued, back
            // into the grid or to a message box.
            if (!elsewhereInWindow(QApplication::focusWidget()) || grid->rowCount() == 0)
                return;
            const int column = FirstShownGridColumn(grid);
            if (column >= 0)
                grid->setCurrentCell(0, column);
        });
    });
}

bool LeaveGridBackwards(QTableWidget* grid)
{
    // False leaves the key to the caller, also when the search below finds no control to go back
    // to.
    if (!IsFirstGridCell(grid))
        return false;
    QWidget* window = grid->window();
    QWidget* previous = grid->previousInFocusChain();
    while (previous && previous != grid &&
           (grid->isAncestorOf(previous) || !previous->isVisibleTo(window) || !previous->isEnabled() ||
            !(previous->focusPolicy() & Qt::TabFocus)))
        previous = previous->previousInFocusChain();
    if (!previous || previous == grid)
        return false;
    previous->setFocus(Qt::BacktabFocusReason);
    return true;
}

void StartGridAtFirstColumnWhenEntered(QTableWidget* grid)
{
    QObject::connect(qApp, &QApplication::focusChanged, grid, [grid](QWidget* old, QWidget* now) {
        const auto inside = [grid](QWidget* w) { return w && (w == grid || grid->isAncestorOf(w)); };
        // old is null when no widget of the application had the focus before, for instance on
        // return from another program; the current cell then stays. It also stays when the focus
        // comes from the grid's own editor or from another window.
        if (now != grid || !old || inside(old) || old->window() != grid->window())
            return;
        const int column = FirstShownGridColumn(grid);
        if (column >= 0 && grid->rowCount() > 0)
            grid->setCurrentCell(std::max(0, grid->currentRow()), column);
    });
}
