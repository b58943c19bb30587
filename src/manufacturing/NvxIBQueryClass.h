#pragma once
// The read-only lookups behind the drop-down lists of the manufacturing entry windows: items
// and products, an item's units, item categories, printed-form templates, persons in charge,
// production departments, work orders and their lines, and warehouses. Each builds its select
// and its fields when made; the module binds it to its database and transaction and opens it.

#include "data/IBCustomDataSet.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TNvxIBQuery : public TIBQuery {
public:
    // A field of the query; a BCD field holds four decimals.
    TField* AddField(const QString& name, TFieldType type, int size = 0);
    // The row already chosen on the document is offered whatever its state.
    void SetSelectedID(int id);
    int SelectedID() const { return FSelectedID; }

private:
    int FSelectedID = -1;
};

class TIBItemQuery : public TNvxIBQuery {
public:
    TIBItemQuery();
    // Extra lines of the where clause; none for all items.
    virtual void AddFilter() {}

protected:
    void Build();
};

// Items that may be products: work in process and finished goods.
class TIBItemProductQuery : public TIBItemQuery {
public:
    TIBItemProductQuery();
    void AddFilter() override;
};

class TIBItemUnitQuery : public TNvxIBQuery {
public:
    TIBItemUnitQuery();
    void OpenForItem(const QString& itemNo);
    void GetUnits(QStringList& units);
};

class TIBItemCategoryQuery : public TNvxIBQuery {
public:
    TIBItemCategoryQuery();
};

class TIBTemplateQuery : public TNvxIBQuery {
public:
    TIBTemplateQuery();
    void SetTemplateType(int type);
};

class TIBPICQuery : public TNvxIBQuery {
public:
    TIBPICQuery();
};

class TIBProdDepartmentQuery : public TNvxIBQuery {
public:
    TIBProdDepartmentQuery();
};

// Work orders; without the right to release items freely (MRRELFRITEMS) only the unfinished ones
// and the one already chosen.
class TIBWOQuery : public TNvxIBQuery {
public:
    explicit TIBWOQuery(bool releaseFreeItems);
};

// Work-order lines; without the right only the open ones and the one already chosen.
class TIBWODetQuery : public TNvxIBQuery {
public:
    explicit TIBWODetQuery(bool releaseFreeItems);
    void GetJobDescriptions(QStringList& list);
    // The lines of one work order (all work orders for 0 or less).
    void SetWorkOrderFilter(int workOrderID);

private:
    bool FReleaseFreeItems;
};

class TIBWareHsQuery : public TNvxIBQuery {
public:
    TIBWareHsQuery();
};
