#pragma once
// What a bookkeeper sees of a shown grid: the titles of its visible columns that do not show
// whole (cut by their column, or by the window), empty when every title reads whole.

#include <QtCore/QStringList>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>

namespace testsupport {

inline QStringList CutTitles(const QTableWidget* grid)
{
    QStringList cut;
    const QHeaderView* header = grid->horizontalHeader();
    QFont font = header->font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c) || !grid->horizontalHeaderItem(c))
            continue;
        const QString title = grid->horizontalHeaderItem(c)->text();
        const int left = header->sectionViewportPosition(c);
        if (header->sectionSize(c) < metrics.horizontalAdvance(title) + 8 || left < 0 ||
            left + header->sectionSize(c) > grid->viewport()->width())
            cut << title;
    }
    return cut;
}

} // namespace testsupport
