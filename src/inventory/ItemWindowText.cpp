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

const TResStringGroup ItemWindowTexts{&OB_NUMBER_TOO_LONG, &OB_INVOICE_NO, &OB_WAREHOUSE, &OB_QUANTITY,
                                      &OB_COST, &OB_CONTROL_QTY, &UNIT2_NEEDED, &RATIO, &UNIT};
} // namespace ItemWindowText
