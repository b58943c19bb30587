#pragma once
// The sorting and the pop-up menu of the project document lists (materials in use, surveys,
// endings). A click on a column title sorts the list by that column, a second click the other
// way round, the title showing the direction; the grid's pop-up menu holds New, Edit and Delete
// and a Sort sub-menu whose ticked item is the column the list is sorted by.

#include "rtl/DateTime.h"

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTableWidget>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <vector>

class TProjectListSort {
public:
    struct TItem {
        const char* Name;  // the menu item's control name
        QString Text;      // its caption
        int Column;        // the grid column it sorts by
    };
    struct TCommand {
        const char* Name;
        QString Text;
        std::function<void()> Run;
    };

    int Column = 0;
    bool Descending = false;
    QMenu* Popup = nullptr;
    QMenu* SortMenu = nullptr;
    std::vector<QAction*> SortActions;

    // The report's sort items for the column the list is sorted by: the report columns given for
    // each grid column (null: the report has none; several apart by commas), each with " Desc"
    // when sorted downwards; empty when the report has no such column.
    QString ReportOrder(std::initializer_list<const char*> reportColumns) const
    {
        if (Column < 0 || Column >= int(reportColumns.size()))
            return {};
        const char* alias = reportColumns.begin()[Column];
        if (!alias)
            return {};
        QStringList items = QString::fromLatin1(alias).split(QLatin1Char(','));
        if (Descending)
            for (QString& item : items)
                item += QStringLiteral(" Desc");
        return items.join(QLatin1Char(','));
    }

    // The key a date sorts by.
    static QString DateKey(TDateTime date) { return date.ToQDate().toString(QStringLiteral("yyyyMMdd")); }

    // Hooks the titles and the pop-up menu of grid; resort reorders and shows the rows.
    void Install(QTableWidget* grid, const std::vector<TCommand>& commands, const QString& sortCaption,
                 const std::vector<TItem>& items, std::function<void()> resort)
    {
        FGrid = grid;
        FResort = std::move(resort);
        FItems = items;
        grid->horizontalHeader()->setSectionsClickable(true);
        grid->horizontalHeader()->setSortIndicatorShown(true);
        grid->horizontalHeader()->setSortIndicator(Column, Qt::AscendingOrder);
        QObject::connect(grid->horizontalHeader(), &QHeaderView::sectionClicked, grid, [this](int section) { SortBy(section); });
        Popup = new QMenu(grid);
        Popup->setObjectName(QStringLiteral("popList"));
        for (const TCommand& c : commands) {
            QAction* a = Popup->addAction(c.Text);
            a->setObjectName(QString::fromLatin1(c.Name));
            QObject::connect(a, &QAction::triggered, grid, c.Run);
        }
        Popup->addSeparator();
        SortMenu = Popup->addMenu(sortCaption);
        SortMenu->setObjectName(QStringLiteral("popSort"));
        auto* group = new QActionGroup(SortMenu);
        for (const TItem& item : items) {
            QAction* a = SortMenu->addAction(item.Text);
            a->setObjectName(QString::fromLatin1(item.Name));
            a->setCheckable(true);
            a->setChecked(item.Column == Column);
            group->addAction(a);
            const int column = item.Column;
            // The menu picks the column, ascending.
            QObject::connect(a, &QAction::triggered, grid, [this, column] {
                Column = column;
                Descending = false;
                ShowSort();
            });
            SortActions.push_back(a);
        }
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(grid, &QWidget::customContextMenuRequested, grid,
                         [this](const QPoint& at) { Popup->popup(FGrid->viewport()->mapToGlobal(at)); });
    }

    // Sorts by the column: the same column again turns the direction round.
    void SortBy(int column)
    {
        if (column == Column)
            Descending = !Descending;
        else {
            Column = column;
            Descending = false;
        }
        ShowSort();
    }

    // The title's arrow and the ticked menu item follow the sort; the rows are reordered.
    void ShowSort()
    {
        FGrid->horizontalHeader()->setSortIndicator(Column, Descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        for (size_t i = 0; i < FItems.size() && i < SortActions.size(); ++i)
            SortActions[i]->setChecked(FItems[i].Column == Column);
        if (FResort)
            FResort();
    }

    // Orders rows by the key of the sorted column (any case), ties kept in their order.
    template <class Row>
    void Apply(std::vector<Row>& rows, const std::function<QString(const Row&, int column)>& key) const
    {
        const int column = Column;
        const bool descending = Descending;
        std::stable_sort(rows.begin(), rows.end(), [&](const Row& a, const Row& b) {
            const int c = QString::compare(key(a, column), key(b, column), Qt::CaseInsensitive);
            return descending ? c > 0 : c < 0;
        });
    }

private:
    QTableWidget* FGrid = nullptr;
    std::function<void()> FResort;
    std::vector<TItem> FItems;
};
