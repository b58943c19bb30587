#pragma once
// What the item list shows and in which order: the choices of the list's filter panel, the
// condition made of them, whether the list counts as filtered, and the sort orders (number,
// description, quantity, tree, type; asking again for the current one reverses it).

#include "rtl/ResString.h"

#include <QtCore/QString>

// A company with more items than this keeps its list light: zero quantities are not hidden by
// default.
inline constexpr int LargeItemFile = 50000;

struct TItemListFilter {
    enum { NotSuspended = 0, SuspendedOnly = 1, AnySuspended = 2 };
    int Suspended = NotSuspended;
    bool Types[4] = {true, true, true, true};             // inventory, non-inventory, service, grouping
    bool HideZero = true;                                 // except parent items
    bool PartTypes[5] = {true, true, true, true, true};   // the inventory groups 0-4
    int CategoryID = -1;                                  // -1 every category
    int Lft = 0, Rgt = 0;                                 // a branch of the tree; -1 and -1 one item
    QString SingleItemNo;                                 // the item when it has no tree bounds
    bool ShowQtyOnParent = false;

    void Reset(bool largeFile);
    // True unless everything is shown: all suspensions, categories, types and part types, the
    // whole tree, zero quantities and the quantities of parent items.
    bool IsFiltered() const;
    // The condition on the items (alias a), quantity being the list's quantity expression; a
    // single item is the parameter FILTERITEMNO.
    QString Condition(const QString& quantity) const;
    // The same condition over the item list report's tables (ITEM, its quantity at the report's
    // date GETITEMQUANTITY.QUANTITY and its child count ISCHILD.CHILDCOUNT), the single item
    // written as a text literal: the filter line the list hands to its printout.
    QString ReportCondition() const;
};

class TItemListOrder {
public:
    enum Kind { ByNumber = 1, ByDescription = 2, ByQuantity = 3, ByTree = 4, ByType = 5 };

    // Another kind sets its order; the current kind again toggles between ascending and " DESC".
    void Set(int kind);
    // The tree order, or, when the list already is in it, the tree order reversed.
    void ToggleTree();
    int Kind() const { return FKind; }
    const QString& Text() const { return FText; }
    static QString TreeText();

private:
    int FKind = ByTree;
    QString FText = TreeText();
};

// The captions of the item list's filter panel and the texts of its e-invoice export.
namespace ItemListText {
extern TResString NOT_SUSPENDED;
extern TResString HIDE_ZERO;
extern TResString QTY_ON_PARENT;
extern TResString EXPORT_EFAKTUR;
extern TResString IMPORT_FROM_FILE;
extern TResString EXPORT_FILTER;
extern TResString EXPORT_DONE;
extern TResString WRITE_FAILED;
} // namespace ItemListText
