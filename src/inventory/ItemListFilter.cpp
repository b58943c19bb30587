/*
 * Builds the SQL text that selects and sorts the item list. The filter's fields feed two
 * renderings of the same rules, one for a query that aliases the item table as a, one for a report
 * query that names ITEM in full, so a changed rule has to be changed in both. The order object
 * remembers its last kind and text, which is how a repeated choice reverses the direction.
 */
#include "inventory/ItemListFilter.h"

#include <QtCore/QStringList>

namespace ItemListText {
// With constinit these texts are initialized at compile time, ready before any dynamic
// initialization runs.
constinit TResString NOT_SUSPENDED{"ITEM_LIST_NOT_SUSPENDED", "Not Suspended"};
constinit TResString HIDE_ZERO{"ITEM_LIST_HIDE_ZERO", "Do not show zero qty except parent item"};
constinit TResString QTY_ON_PARENT{"ITEM_LIST_QTY_ON_PARENT", "Show Quantity on Parent"};
constinit TResString EXPORT_EFAKTUR{"ITEM_LIST_EXPORT_EFAKTUR", "Export e-Faktur"};
constinit TResString IMPORT_FROM_FILE{"ITEM_LIST_IMPORT_FROM_FILE", "Import From File"};
constinit TResString EXPORT_FILTER{"ITEM_LIST_EXPORT_FILTER", "MS Excel csv File (*.csv)"};
constinit TResString EXPORT_DONE{"ITEM_LIST_EXPORT_DONE", "The items have been exported to %s"};
constinit TResString WRITE_FAILED{"ITEM_LIST_WRITE_FAILED", "Cannot write file \"%s\". %s"};
const TResStringGroup ItemListTexts{&NOT_SUSPENDED, &HIDE_ZERO, &QTY_ON_PARENT, &EXPORT_EFAKTUR,
                                    &IMPORT_FROM_FILE, &EXPORT_FILTER, &EXPORT_DONE, &WRITE_FAILED};
} // namespace ItemListText

void TItemListFilter::Reset(bool largeFile)
{
    *this = TItemListFilter();
    HideZero = !largeFile;
}

bool TItemListFilter::IsFiltered() const
{
    bool allTypes = true, allParts = true;
    for (bool t : Types)
        allTypes = allTypes && t;
    for (bool t : PartTypes)
        allParts = allParts && t;
    // Hiding zero quantities counts as filtering, so the state after Reset(false) already reports
    // true.
    return !(Suspended == AnySuspended && CategoryID < 0 && Lft == 0 && Rgt == 0 && allTypes && allParts && !HideZero &&
             ShowQtyOnParent);
}

QString TItemListFilter::Condition(const QString& quantity) const
{
    QStringList parts{QStringLiteral("((a.IsRoot = 0) or (a.IsRoot is NULL))")};
    if (CategoryID >= 0)
        parts << QStringLiteral("a.CategoryID=%1").arg(CategoryID);
    // Bounds 10 and 15 keep the item with those bounds and everything nested inside it. When both
    // are -1 the caller must bind FILTERITEMNO, as the text then holds that parameter.
    if (Lft > 0 && Rgt > 0)
        parts << QStringLiteral("a.LFT>=%1 and a.RGT<=%2").arg(Lft).arg(Rgt);
    else if (Lft == -1 && Rgt == -1)
        parts << QStringLiteral("a.ITEMNO=:FILTERITEMNO");
    QString text = parts.join(QStringLiteral(" and "));
    if (Suspended != AnySuspended)
        text += QStringLiteral(" and a.Suspended = %1").arg(Suspended);
    QStringList types;
    for (int t = 0; t < 4; ++t)
        if (Types[t])
            types << QString::number(t);
    // Types 0 and 2 give "in (0,2)". All four add no condition, so a null type passes too; none
    // puts in a number outside 0 to 3, because an empty list is not valid SQL.
    if (types.size() < 4)
        text += QStringLiteral(" and a.ItemType in (%1) ").arg(types.isEmpty() ? QStringLiteral("70") : types.join(QLatin1Char(',')));
    // Only type 0 items can be dropped here, and only without children. A null quantity makes the
    // comparison unknown, so it hides the item just as zero does.
    if (HideZero)
        text += QStringLiteral(" and ( ((a.ItemType<>0) or (%1 <> 0)) or exists (select 1 from ITEM c where c.PARENTITEM = a.ITEMNO) )")
                    .arg(quantity);
    QStringList groups;
    for (int t = 0; t < 5; ++t)
        if (PartTypes[t])
            groups << QString::number(t);
    // Items without a group pass whatever part types are chosen.
    if (groups.size() < 5)
        text += QStringLiteral(" and ( (a.InventoryGroup in (%1)) or (a.InventoryGroup is Null) ) ")
                    .arg(groups.isEmpty() ? QStringLiteral("173") : groups.join(QLatin1Char(',')));
    return text;
}

QString TItemListFilter::ReportCondition() const
{
    QStringList parts{QStringLiteral("((ITEM.ISROOT = 0) or (ITEM.ISROOT is NULL))")};
    if (CategoryID >= 0)
        parts << QStringLiteral("ITEM.CATEGORYID = %1").arg(CategoryID);
    if (Lft > 0 && Rgt > 0)
        parts << QStringLiteral("ITEM.LFT >= %1 and ITEM.RGT <= %2").arg(Lft).arg(Rgt);
    else if (Lft == -1 && Rgt == -1)
        parts << QStringLiteral("ITEM.ITEMNO = '%1'").arg(QString(SingleItemNo).replace(QLatin1Char('\''), QStringLiteral("''")));
    if (Suspended != AnySuspended)
        parts << QStringLiteral("ITEM.SUSPENDED = %1").arg(Suspended);
    QStringList types;
    for (int t = 0; t < 4; ++t)
        if (Types[t])
            types << QString::number(t);
    if (types.size() < 4)
        parts << QStringLiteral("ITEM.ITEMTYPE in (%1)").arg(types.isEmpty() ? QStringLiteral("70") : types.join(QLatin1Char(',')));
    // The report query has to supply GETITEMQUANTITY and ISCHILD itself.
    if (HideZero)
        parts << QStringLiteral("((ITEM.ITEMTYPE <> 0) or (GETITEMQUANTITY.QUANTITY <> 0) or (ISCHILD.CHILDCOUNT > 0))");
    QStringList groups;
    for (int t = 0; t < 5; ++t)
        if (PartTypes[t])
            groups << QString::number(t);
    if (groups.size() < 5)
        parts << QStringLiteral("((ITEM.INVENTORYGROUP in (%1)) or (ITEM.INVENTORYGROUP is NULL))")
                     .arg(groups.isEmpty() ? QStringLiteral("173") : groups.join(QLatin1Char(',')));
    return QLatin1Char('(') + parts.join(QStringLiteral(") and (")) + QLatin1Char(')');
}

QString TItemListOrder::TreeText()
{
    // Each top item with its branch, in the order of the tree's bounds (a parent before its
    // children), whatever the size of the file.
    return QStringLiteral("order by a.FirstParentItem, a.LFT");
}

void TItemListOrder::Set(int kind)
{
    QString text;
    switch (kind) {
    case ByNumber:
        text = QStringLiteral("ORDER BY a.ITEMNO");
        break;
    case ByDescription:
        text = QStringLiteral("ORDER BY a.ItemDescription");
        break;
    case ByQuantity:
        text = QStringLiteral("order by QTY");
        break;
    case ByTree:
        text = TreeText();
        break;
    case ByType:
        text = QStringLiteral("ORDER BY a.ItemType");
        break;
    default:
        return;
    }
    // Choosing ByNumber twice adds DESC; a third time the stored text no longer equals the plain
    // one, so the order is ascending again.
    if (kind == FKind && FText == text)
        text += QStringLiteral(" DESC");
    FKind = kind;
    FText = text;
}

void TItemListOrder::ToggleTree()
{
    const QString tree = TreeText();
    // DESC applies to a single column, so each one carries its own. Coming from any other order,
    // the tree starts ascending.
    if (FKind == ByTree && FText == tree)
        FText = QStringLiteral("order by a.FirstParentItem Desc, a.LFT Desc, a.ItemNo Desc");
    else
        FText = tree;
    FKind = ByTree;
}
