#include "sales/RMAText.h"

namespace RMAText {
constinit TResString RMA_CAPTION{"RMA_CAPTION", "RMA"};
constinit TResString NEW_RMA{"RMA_NEW_RMA", "New RMA"};
constinit TResString ACTION_CAPTION{"RMA_ACTION_CAPTION", "RMA Action"};
constinit TResString NEW_ACTION{"RMA_NEW_ACTION", "New RMA Action"};
constinit TResString ITEM_USED_IN_ACTION{"RMA_ITEM_USED_IN_ACTION", "Cannot %s Item. It is used in \rRMA Action : %s"};
constinit TResString SN_USED_IN_ACTION{"RMA_SN_USED_IN_ACTION", "Cannot %s Serial Number. It is used in \rRMA Action : %s"};
constinit TResString EDIT_WORD{"RMA_EDIT_WORD", "Edit"};
constinit TResString SALES_INVOICE_PREFIX{"RMA_SALES_INVOICE_PREFIX", "Sales Invoice : "};
constinit TResString CHANGED_BY_OTHERS{"RMA_CHANGED_BY_OTHERS", "%s has been changed/deleted by other users.\rRecheck %s."};
constinit TResString SAME_WAREHOUSES{"RMA_SAME_WAREHOUSES", "Scrap warehouse cannot be same as stock warehouse!."};
constinit TResString ITEM_NO_TRAILING{"RMA_ITEM_NO_TRAILING", "Item No. "};
constinit TResString ACTION_TYPE{"RMA_ACTION_TYPE", "Action Type"};
constinit TResString ZERO_VALUE_REPLACEMENT{"RMA_ZERO_VALUE_REPLACEMENT",
                                            "Cannot Process RMA Action Replace using Item with Zero Value"};
constinit TResString COMPONENT_BILLED_EDIT{"RMA_COMPONENT_BILLED_EDIT", "Can not modify '%s',\rIt is used in Sales Invoice : %s"};
constinit TResString COMPONENT_BILLED_DELETE{"RMA_COMPONENT_BILLED_DELETE",
                                             "Can not delete Item '%s'!,\rIt is used in Sales Invoice : %s"};
constinit TResString REPLACEMENT_ITEM{"RMA_REPLACEMENT_ITEM", "Replacement Item"};
constinit TResString SCRAP_ITEM{"RMA_SCRAP_ITEM", "Scrap Item"};
constinit TResString RMA_ACTION{"RMA_RMA_ACTION", "RMA Action"};
constinit TResString CANCELED{"RMA_CANCELED", "Canceled"};
constinit TResString REPAIRED{"RMA_REPAIRED", "Repaired"};
constinit TResString REPLACED{"RMA_REPLACED", "Replaced"};
constinit TResString RECEIVED{"RMA_RECEIVED", "Received"};
constinit TResString RETURNED{"RMA_RETURNED", "Returned"};
constinit TResString CLAIM_HAS_ACTION{"RMA_CLAIM_HAS_ACTION",
                                      "Cannot Delete RMA No.%s,RMA RMA Action exist!.\rDelete RMA Action No : %s first!"};
constinit TResString RMA_LIST_CAPTION{"RMA_LIST_CAPTION", "RMAs"};
constinit TResString ACTION_LIST_CAPTION{"RMA_ACTION_LIST_CAPTION", "RMA Actions"};

const TResStringGroup RMATexts{&RMA_CAPTION,      &NEW_RMA,          &ACTION_CAPTION,        &NEW_ACTION,
                               &ITEM_USED_IN_ACTION, &SN_USED_IN_ACTION, &EDIT_WORD,          &SALES_INVOICE_PREFIX,
                               &CHANGED_BY_OTHERS, &SAME_WAREHOUSES,  &ITEM_NO_TRAILING,      &ACTION_TYPE,
                               &ZERO_VALUE_REPLACEMENT, &COMPONENT_BILLED_EDIT, &COMPONENT_BILLED_DELETE,
                               &REPLACEMENT_ITEM, &SCRAP_ITEM,       &RMA_ACTION,            &CANCELED,
                               &REPAIRED,         &REPLACED,         &RECEIVED,              &RETURNED,
                               &CLAIM_HAS_ACTION, &RMA_LIST_CAPTION,      &ACTION_LIST_CAPTION};
} // namespace RMAText
