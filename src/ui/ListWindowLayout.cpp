#include "ui/ListWindowLayout.h"

#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

QTableWidget* NewListGrid(QWidget* window, int columns)
{
    auto* grid = new QTableWidget(0, columns, window);
    grid->setObjectName(QStringLiteral("DBGrid"));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

TListWindowButtons LayOutListWindow(QWidget* window, QLayout* filter, QTableWidget* grid)
{
    TListWindowButtons b;
    b.New = new QPushButton(QStringLiteral("&New"), window);
    b.New->setObjectName(QStringLiteral("btnNew"));
    b.Edit = new QPushButton(QStringLiteral("&Edit"), window);
    b.Edit->setObjectName(QStringLiteral("btnEdit"));
    b.Delete = new QPushButton(QStringLiteral("&Delete"), window);
    b.Delete->setObjectName(QStringLiteral("btnDelete"));
    b.Refresh = new QPushButton(QStringLiteral("Refres&h"), window);
    b.Refresh->setObjectName(QStringLiteral("btnRefresh"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {b.New, b.Edit, b.Delete, b.Refresh}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    auto* main = new QVBoxLayout(window);
    main->addLayout(buttons);
    main->addLayout(filter);
    main->addWidget(grid, 1);
    return b;
}
