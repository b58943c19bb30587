#pragma once
// The cell editors of an entry window's line grid: a cell that is chosen from a list (a unit, a
// warehouse) gets a drop-down of its choices and takes nothing typed; any other cell gets the
// usual line editor, which the window may shape (its length, what it takes).

#include <QtCore/QStringList>
#include <QtWidgets/QStyledItemDelegate>
#include <functional>
#include <optional>

class QLineEdit;
class QTableWidget;

class TChoiceCellDelegate : public QStyledItemDelegate {
public:
    // choices(row, column): the list of a chosen cell, none for a typed one. shape(editor,
    // column) sets up a typed cell's editor.
    TChoiceCellDelegate(QTableWidget* grid, std::function<std::optional<QStringList>(int row, int column)> choices,
                        std::function<void(QLineEdit* editor, int column)> shape = {});

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    std::function<std::optional<QStringList>(int, int)> FChoices;
    std::function<void(QLineEdit*, int)> FShape;
};
