#pragma once
// Items by warehouse: the inventory parts in item-tree order with one quantity column per chosen
// warehouse (at most 51), filtered by category and by a parent item (its subtree), with the
// quantity or the control quantity as of today. Parent items show quantities only when asked.

#include "rtl/Currency.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBSQL;
class TIBTransaction;

class TDMItemByWH {
public:
    static constexpr int MaxColumns = 51;

    struct TRow {
        QString ItemNo, Description;
        int IndentLevel = 0, ChildCount = 0;
        std::vector<std::optional<Currency>> Quantities;
        // Two blanks per indent level before the number and the description.
        QString ItemNoIndent() const { return QString(IndentLevel * 2, QLatin1Char(' ')) + ItemNo; }
        QString ItemDescIndent() const { return QString(IndentLevel * 2, QLatin1Char(' ')) + Description; }
    };
    struct TFilterItem {
        QString ItemNo, Description;
        int Lft = 0, Rgt = 0;
    };

    TDMItemByWH(TIBDatabase* database, int userID);
    ~TDMItemByWH();

    // Starts the transaction, reads the warehouses, resets the filter and follows other users'
    // postings through the database's events.
    void ConnectDatabase();
    // Told after an event: warehouses true when the warehouses changed (the list is read again
    // and the grid is to be built anew), false when postings changed the quantities (the rows
    // are read again already).
    std::function<void(bool warehouses)> OnDatabaseEvent;
    // The warehouses by name, with their IDs.
    const QList<QPair<int, QString>>& Warehouses() const { return FWarehouses; }
    void LoadWarehouseIDs();
    // The parent-item choices ("<All>" first) and the categories ("<All>" = -1 first).
    QList<TFilterItem> QueryItemFilters();
    QList<QPair<int, QString>> QueryCategories();

    // The filter: a category (-1 all) and a parent item ("" all), whose subtree is shown.
    void SetCategoryID(int id) { FCategoryID = id; }
    int CategoryID() const { return FCategoryID; }
    void SetFilterItemNo(const QString& itemNo);
    const QString& FilterItemNo() const { return FFilterItemNo; }
    const QString& FilterDescription() const { return FFilterDescription; }
    // The chosen parent item's bounds in the item tree (0 without one).
    int FilterLft() const { return FLft; }
    int FilterRgt() const { return FRgt; }
    void SetShowQtyOnParent(bool v) { FQtyOnParent = v; }
    // "QUANTITY" or "CONTROLQTY".
    void SetQuantityColumn(const QString& column) { FQtyColumn = column; }
    const QString& QuantityColumn() const { return FQtyColumn; }

    // The statement for the chosen warehouses (the first MaxColumns of them), and the rows it reads.
    QString BuildItemQuery(const QStringList& names, const QList<int>& ids);
    // Sorts by a column of the statement (1 the number, 2 the description, 7 and on the
    // warehouse columns), or (0) in item-tree order; the rows are read again. A rebuild keeps
    // the order.
    void SetSortColumn(int statementColumn, bool descending);
    int SortColumn() const { return FSortColumn; }
    bool SortDescending() const { return FSortDescending; }
    void RefreshItems();
    const std::vector<TRow>& Rows() const { return FRows; }
    const QStringList& ColumnNames() const { return FColumnNames; }
    const QList<int>& ColumnIDs() const { return FColumnIDs; }

private:
    QString OrderLine() const;

    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction = nullptr;
    TIBSQL* FSQL = nullptr;
    std::unique_ptr<TIBEvents> FEvents;
    int FUserID;
    QList<QPair<int, QString>> FWarehouses;
    int FCategoryID = -1;
    QString FFilterItemNo;
    QString FFilterDescription;
    int FLft = 0, FRgt = 0;
    bool FQtyOnParent = false;
    QString FQtyColumn = QStringLiteral("QUANTITY");
    QString FQuery;
    int FQueryOrderAt = 0;
    int FSortColumn = 0;
    bool FSortDescending = false;
    QStringList FColumnNames;
    QList<int> FColumnIDs;
    std::vector<TRow> FRows;
};

// The settings file of the warehouse ticks: the company file's name cut before its first ".GDB"
// (any case), followed by "ItByWH.ini"; plainly "ItByWH.ini" when the database name has no
// backslash or slash, or no ".GDB".
QString ItemByWHSettingsFileName(const QString& databaseName);
