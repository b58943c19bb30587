#pragma once
// Messages and captions of the item's own dialogs: the opening-balance lines and the extra units.

#include "rtl/ResString.h"

namespace ItemWindowText {
extern TResString OB_NUMBER_TOO_LONG;
extern TResString OB_INVOICE_NO;
extern TResString OB_WAREHOUSE;
extern TResString OB_QUANTITY;
extern TResString OB_COST;
extern TResString OB_CONTROL_QTY;
extern TResString UNIT2_NEEDED;
extern TResString RATIO;
extern TResString UNIT;
extern TResString TIP_ADD_UNIT;
extern TResString TIP_PRICES;
extern TResString TIP_SUSPENDED;
extern TResString ALL;
extern TResString TRANSFER;
extern TResString MAX_WAREHOUSES;
extern TResString QTY_QUANTITY;
extern TResString QTY_CONTROL;
extern TResString SELECT_ALL;
extern TResString DESELECT_ALL;
extern TResString FIND_ITEM_NO;
extern TResString FIND_DESCRIPTION;
} // namespace ItemWindowText
