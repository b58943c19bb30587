#pragma once
// Messages and captions of the item master, its card and its list (their English defaults).

#include "rtl/ResString.h"

namespace ItemText {
extern TResString UNIT_SAME_AS_DEFAULT;
extern TResString UNIT_EXISTS;
extern TResString CANNOT_CONTAIN;
extern TResString NOT_VALID_PICTURE;
extern TResString PICTURE_NOT_READABLE;
extern TResString PICTURE_TOO_LARGE;
extern TResString ITEM_IN_USE;
extern TResString PARENT_OF;
extern TResString CHECK_OPENING_BALANCE;
extern TResString RESERVED_NUMBER;
extern TResString TYPE_INVENTORY;
extern TResString TYPE_NON_INVENTORY;
extern TResString TYPE_SERVICE;
extern TResString TYPE_GROUPING;
extern TResString ITEM_NO;
extern TResString DESCRIPTION;
extern TResString ITEM_TYPE;
extern TResString UNIT1;
extern TResString RATIO;
extern TResString QUANTITY;
extern TResString COST;
extern TResString PARENT_ITEM;
extern TResString ITEM;
extern TResString DEFAULT_STD_COST;
extern TResString MULTI_OB;
extern TResString ZERO_QUANTITY;
extern TResString ZERO_COST;
extern TResString PROP_ITEM_NO;
extern TResString PROP_DESCRIPTION;
extern TResString PROP_PART_TYPE;
extern TResString PROP_WAREHOUSE;
extern TResString PROP_CATEGORY;
extern TResString PROP_UNIT;
extern TResString PROP_WEIGHT;
extern TResString PROP_LEAD_TIME;
extern TResString NO_IMAGE;
extern TResString AS_OF_DATE;
extern TResString CHANGED_BY_OTHER;
extern TResString INVALID_AMOUNT;
extern TResString INVALID_DATE;
extern TResString CONFIRM_DELETE;
extern TResString CONFIRM_DEFAULT_ACCOUNTS;
extern TResString ACC_OB_EQUITY;
extern TResString ACC_PARENT;
extern TResString ACC_CHANGE_HISTORY;
extern TResString ACC_CANNOT_BE_USED;
extern TResString ACC_USUALLY;
extern TResString ACC_INVENTORY;
extern TResString ACC_EXPENSE;
extern TResString ACC_COGS;
extern TResString ACC_PURCHASE_RETURN;
extern TResString ACC_GOODS_IN_TRANSIT;
extern TResString ACC_SALES;
extern TResString ACC_SALES_RETURN;
extern TResString ACC_SALES_DISCOUNT;
extern TResString ACC_UNBILLED;
extern TResString ACC_GL_ACCOUNT;
extern TResString ACC_TYPE_REVENUE;
extern TResString ACC_TYPE_COGS;
extern TResString ACC_TYPE_INVENTORY;
extern TResString ACC_TYPE_EXPENSE;
extern TResString ACC_TYPE_OTHER_LIABILITY;
extern TResString ACC_CASH_BANK;
// The item types 0-3 as the item card shows them.
QString TypeName(int type);
} // namespace ItemText
