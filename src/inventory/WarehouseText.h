#pragma once
// Messages of the warehouse and item-category cards (their English defaults).

#include "rtl/ResString.h"

namespace WarehouseText {
extern TResString WAREHOUSE_NAME;
extern TResString CANNOT_SUSPEND;
extern TResString CANNOT_DELETE_DEFAULT;
extern TResString USED_IN_TRANSFER;
extern TResString USED_IN_WO_EXECUTION;
extern TResString USED_IN_MATERIAL_ADJUSTMENT;
extern TResString USED_IN_HISTORY;
extern TResString USED_IN_ITEM;
extern TResString CATEGORY_EXISTS;
} // namespace WarehouseText
