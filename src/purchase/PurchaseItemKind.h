#pragma once
// What a purchase document (order, requisition, invoice, receipt of goods) may not buy: a
// service, a group, or an item that is the parent of other items.

#include <QtCore/QString>

class TIBSQL;

// Raises "Can not enter a Service..." or "Can not enter a group..." (each followed by "Press Esc
// or enter a different item no" on a line of its own) for the item types 2 and 3.
void CheckPurchasedItemType(int itemType);
// Raises "%s is a parent, ..." when other items have this one as their parent. The statement is
// free for the look-up.
void CheckPurchasedItemNotParent(TIBSQL& q, const QString& itemNo);
