#pragma once
// The warehouse and item-category windows the pages open: each card, and each list over the
// kind's module in list mode (New and Edit open the card, Delete is refused while the record is
// in use).

#include "ui/MasterRecordList.h"

TMasterListKind WarehouseListKind();
TMasterListKind ItemCategoryListKind();
void RegisterInventoryPageForms();
