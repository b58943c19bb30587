#include "inventory/ItemWindowText.h"

namespace ItemWindowText {
constinit TResString OB_NUMBER_TOO_LONG{"ITEMWIN_OB_NUMBER_TOO_LONG", "Invoice Number can only contain %d character"};
constinit TResString OB_INVOICE_NO{"ITEMWIN_OB_INVOICE_NO", "Invoice No."};
constinit TResString OB_WAREHOUSE{"ITEMWIN_OB_WAREHOUSE", "Warehouse"};
constinit TResString OB_QUANTITY{"ITEMWIN_OB_QUANTITY", "Quantity"};
constinit TResString OB_COST{"ITEMWIN_OB_COST", "Cost"};
constinit TResString OB_CONTROL_QTY{"ITEMWIN_OB_CONTROL_QTY", "Control Qty"};
constinit TResString UNIT2_NEEDED{"ITEMWIN_UNIT2_NEEDED", "Cannot empty unit 2. Unit 3 exists."};
constinit TResString RATIO{"ITEMWIN_RATIO", "Ratio"};
constinit TResString UNIT{"ITEMWIN_UNIT", "Unit"};
constinit TResString TIP_ADD_UNIT{"ITEMWIN_TIP_ADD_UNIT", "Additional Unit"};
constinit TResString TIP_PRICES{"ITEMWIN_TIP_PRICES", "Set default sales price"};
constinit TResString ALL{"ITEMWIN_ALL", "<All>"};
constinit TResString TRANSFER{"ITEMWIN_TRANSFER", "Item Transfer"};
constinit TResString MAX_WAREHOUSES{"ITEMWIN_MAX_WAREHOUSES", "KESTROVA show maximum %d of warehouses"};
constinit TResString QTY_QUANTITY{"ITEMWIN_QTY_QUANTITY", "Quantity"};
constinit TResString QTY_CONTROL{"ITEMWIN_QTY_CONTROL", "Control Qty"};
constinit TResString SELECT_ALL{"ITEMWIN_SELECT_ALL", "&Select All"};
constinit TResString DESELECT_ALL{"ITEMWIN_DESELECT_ALL", "&Deselect All"};
constinit TResString FIND_ITEM_NO{"ITEMWIN_FIND_ITEM_NO", "<Item No>"};
constinit TResString FIND_DESCRIPTION{"ITEMWIN_FIND_DESCRIPTION", "<Item Description>"};
constinit TResString TIP_SUSPENDED{"ITEMWIN_TIP_SUSPENDED", "Check here to prevent further transactions from being entered"};

const TResStringGroup ItemWindowTexts{&OB_NUMBER_TOO_LONG, &OB_INVOICE_NO, &OB_WAREHOUSE, &OB_QUANTITY,
                                      &OB_COST, &OB_CONTROL_QTY, &UNIT2_NEEDED, &RATIO, &UNIT, &TIP_ADD_UNIT, &TIP_PRICES, &TIP_SUSPENDED, &ALL, &TRANSFER, &MAX_WAREHOUSES,
                                      &QTY_QUANTITY, &QTY_CONTROL, &SELECT_ALL, &DESELECT_ALL, &FIND_ITEM_NO, &FIND_DESCRIPTION};
} // namespace ItemWindowText
