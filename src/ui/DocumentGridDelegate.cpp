#include "ui/DocumentGridDelegate.h"

#include <QtCore/QRegularExpression>
#include <QtGui/QRegularExpressionValidator>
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
    if (column == ChoiceColumn && Choices) {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(QStringLiteral("cbChoicePick"));
        combo->addItems(Choices(index.row()));
        if (KeyFilter)
            combo->installEventFilter(KeyFilter);
        return combo;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line)
        return editor;
    if (column == TaxColumn) {
        const QString letters = QRegularExpression::escape(TaxLetters);
        line->setValidator(new QRegularExpressionValidator(
            QRegularExpression(letters.isEmpty() ? QString() : QStringLiteral("[%1]*").arg(letters),
                               QRegularExpression::CaseInsensitiveOption),
            line));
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
        combo->setCurrentIndex(std::max(0, combo->findText(index.data().toString())));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void TDocumentGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (!combo->currentText().isEmpty() && combo->currentText() != index.data().toString())
            model->setData(index, combo->currentText());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool IsFirstGridCell(QTableWidget* grid)
{
    if (!grid || grid->currentRow() > 0)
        return false;
    QHeaderView* h = grid->horizontalHeader();
    int first = 0;
    while (first < grid->columnCount() && grid->isColumnHidden(h->logicalIndex(first)))
        ++first;
    return grid->currentRow() < 0 || h->visualIndex(grid->currentColumn()) <= first;
}

bool LeaveGridBackwards(QTableWidget* grid)
{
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
