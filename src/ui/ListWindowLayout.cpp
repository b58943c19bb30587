#include "ui/ListWindowLayout.h"
#include "ui/AnchestorForm.h"
#include "vcl/DBCtrls.h"

#include <algorithm>

#include <QtGui/QFontMetrics>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHeaderView>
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

void FitColumnsToTitles(QTableWidget* grid, const QStringList& titles, int stretchColumn)
{
    QFont titleFont = grid->horizontalHeader()->font();
    titleFont.setBold(true);
    const QFontMetrics metrics(titleFont);
    for (int c = 0; c < int(titles.size()); ++c)
        if (c != stretchColumn)
            grid->setColumnWidth(c, std::max(grid->columnWidth(c), metrics.horizontalAdvance(titles[c]) + 24));
}

void ListWindowKeyDown(int& key, Qt::KeyboardModifiers shift, QTableWidget* grid, QPushButton* edit,
                       const std::function<void()>& deleteRow)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && QApplication::focusWidget() == grid) {
        key = 0;
        edit->click();
    } else if (key == Qt::Key_Delete && shift == Qt::ControlModifier) {
        key = 0;
        deleteRow();
    } else if (key == Qt::Key_Escape && shift == Qt::NoModifier) {
        for (QWidget* w = grid; w; w = w->parentWidget())
            if (auto* form = qobject_cast<TAnchestorForm*>(w)) {
                key = 0;
                form->close();
                return;
            }
    }
}

void ConnectDateRangeFilter(QWidget* window, QCheckBox* use, const QList<QWidget*>& range, TDateEdit* start, TDateEdit* end,
                            const std::function<bool()>& rangeChanged, const std::function<void()>& reload)
{
    for (QWidget* w : range)
        w->setVisible(use->isChecked());
    QObject::connect(use, &QCheckBox::toggled, window, [range, reload](bool on) {
        for (QWidget* w : range)
            w->setVisible(on);
        reload();
    });
    for (TDateEdit* edit : {start, end})
        QObject::connect(edit, &QLineEdit::editingFinished, window, [rangeChanged, reload] {
            if (rangeChanged())
                reload();
        });
}
