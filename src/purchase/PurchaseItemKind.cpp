/*
 * Refuses item types 2 and 3 with a two-line exception and lets other types pass; the parent test
 * is left to the posting unit, so both use one rule.
 */
#include "purchase/PurchaseItemKind.h"

#include "posting/ItemUpdateUnit.h"
#include "core/PurchaseText.h"
#include "rtl/SysUtils.h"

using namespace ProjectResourceString;

void CheckPurchasedItemType(int itemType)
{
    if (itemType == 2)
        throw Exception(MSG_PI_SERVICE_ITEM.Text() + QLatin1Char('\r') + MSG_PI_DIFFERENT_ITEM_NO.Text());
    if (itemType == 3)
        throw Exception(MSG_PI_GROUP_ITEM.Text() + QLatin1Char('\r') + MSG_PI_DIFFERENT_ITEM_NO.Text());
}

void CheckPurchasedItemNotParent(TIBSQL& q, const QString& itemNo)
{
    TPostItem::CheckItemNotParent(q, itemNo);
}
