#pragma once
// A window shown and made active, as the clerk finds it before typing into it.

#include <QtCore/QStringList>
#include <QtTest/QTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <gtest/gtest.h>

#include <memory>

namespace purchasetest {

template <class F>
std::unique_ptr<F> Shown(std::unique_ptr<F> form)
{
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    return form;
}

// The titles of a grid's shown columns, left to right as the clerk reads them.
inline QStringList ShownTitles(const QTableWidget* grid)
{
    QStringList titles;
    const QHeaderView* h = grid->horizontalHeader();
    for (int v = 0; v < grid->columnCount(); ++v) {
        const int c = h->logicalIndex(v);
        if (!grid->isColumnHidden(c) && grid->horizontalHeaderItem(c))
            titles << grid->horizontalHeaderItem(c)->text();
    }
    return titles;
}

// The shown column under the title, -1 when no shown column or more than one has it.
inline int ColumnTitled(const QTableWidget* grid, const QString& title)
{
    int found = -1;
    for (int c = 0; c < grid->columnCount(); ++c)
        if (!grid->isColumnHidden(c) && grid->horizontalHeaderItem(c) && grid->horizontalHeaderItem(c)->text() == title) {
            if (found >= 0)
                return -1;
            found = c;
        }
    return found;
}

// The clerk clicks the cell of the row under the title (scrolled into view first); false when
// no single shown column has that title.
inline bool ClickUnderTitle(QTableWidget* grid, int row, const QString& title)
{
    const int column = ColumnTitled(grid, title);
    if (column < 0)
        return false;
    const QModelIndex cell = grid->model()->index(row, column);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, grid->visualRect(cell).center());
    return grid->currentRow() == row && grid->currentColumn() == column;
}

} // namespace purchasetest
