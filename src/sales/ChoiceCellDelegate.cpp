/*
 * Edits grid cells with a drop-down where the owner's callback offers a list and with the ordinary
 * editor elsewhere. createEditor makes that choice; loading and storing then go by the kind of
 * widget they are handed, without asking the callback again.
 */
#include "sales/ChoiceCellDelegate.h"

#include "ui/AmountCells.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

#include <algorithm>

TChoiceCellDelegate::TChoiceCellDelegate(QTableWidget* grid, std::function<std::optional<QStringList>(int, int)> choices,
                                         std::function<void(QLineEdit*, int)> shape)
    : QStyledItemDelegate(grid), FChoices(std::move(choices)), FShape(std::move(shape))
{
}

QWidget* TChoiceCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // An empty list still gives a drop-down; only the absence of a list leads to the line editor.
    if (FChoices)
        if (const std::optional<QStringList> list = FChoices(index.row(), index.column())) {
            auto* combo = new QComboBox(parent);
            combo->setObjectName(QStringLiteral("cbCellPick"));
            combo->addItems(*list);
            return combo;
        }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The default factory can make other widgets, such as a spin box for a number, and those are
    // left unshaped.
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && FShape)
        FShape(line, index.column());
    return editor;
}

void TChoiceCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // findText ignores case here and gives -1 for a text not in the list, which max turns into
        // 0, the first choice.
        combo->setCurrentIndex(std::max(0, combo->findText(index.data().toString(), Qt::MatchFixedString)));
        return;
    }
    // An amount shown in a currency's format is edited as the bare number.
    if (SetAmountEditorData(editor, index))
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

void TChoiceCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->currentText() != index.data().toString())
            model->setData(index, combo->currentText());
        return;
    }
    // An untouched amount is not written, so the model sees no change.
    if (AmountEditorUnchanged(editor, index))
        return;
    QStyledItemDelegate::setModelData(editor, model, index);
}
