#include "inventory/WarehouseText.h"

namespace WarehouseText {
constinit TResString WAREHOUSE_NAME{"WH_WAREHOUSE_NAME", "Warehouse Name"};
constinit TResString CANNOT_SUSPEND{"WH_CANNOT_SUSPEND", "%s can not be suspended!"};
constinit TResString CANNOT_DELETE_DEFAULT{"WH_CANNOT_DELETE_DEFAULT", "Cannot delete Warehouse %s!"};
constinit TResString USED_IN_TRANSFER{"WH_USED_IN_TRANSFER", "Cannot Delete Warehouse, Stock Transfer(s) exists"};
constinit TResString USED_IN_WO_EXECUTION{"WH_USED_IN_WO_EXECUTION", "Cannot Delete Warehouse, Work Order Execution(s) exists"};
constinit TResString USED_IN_MATERIAL_ADJUSTMENT{"WH_USED_IN_MATERIAL_ADJUSTMENT",
                                                 "Cannot Delete Warehouse, Material Adjustment(s) exists"};
constinit TResString USED_IN_HISTORY{"WH_USED_IN_HISTORY", "Unable to delete warehouse:'%s'...\rTransaction(s) exists"};
constinit TResString USED_IN_ITEM{"WH_USED_IN_ITEM", "Cannot Delete Warehouse, It is used in Item"};
constinit TResString CATEGORY_EXISTS{"CAT_CATEGORY_EXISTS", "This Category Name already exist"};

const TResStringGroup WarehouseTexts{&WAREHOUSE_NAME, &CANNOT_SUSPEND, &CANNOT_DELETE_DEFAULT, &USED_IN_TRANSFER,
                                     &USED_IN_WO_EXECUTION, &USED_IN_MATERIAL_ADJUSTMENT, &USED_IN_HISTORY,
                                     &USED_IN_ITEM, &CATEGORY_EXISTS};
} // namespace WarehouseText
