#include "purchase/PurchaseDocumentText.h"

namespace PurchaseDocumentText {
constinit TResString DP_LARGER_THAN_PO{"PD_DP_LARGER_THAN_PO", "%s is larger than %s"};
constinit TResString SUBCON_ITEM_MANUAL{"PD_SUBCON_ITEM_MANUAL", "Cannot manual insert Sub Con Item.\rPlease select from Project Job!"};
constinit TResString NO_PROJECT_WITHOUT_ITEM{"PD_NO_PROJECT_WITHOUT_ITEM", "%s is not required"};
constinit TResString CANNOT_CREATE{"PD_CANNOT_CREATE", "Cannot create %s"};
constinit TResString ASK_REQUISITION{"PD_ASK_REQUISITION", "Do You want to get Items from Purchase Requisition?"};
constinit TResString CHOOSE_REQUISITION{"PD_CHOOSE_REQUISITION", "Requisition"};
constinit TResString ITEM_FOR_BLANK_LINE{"PD_ITEM_FOR_BLANK_LINE", "Requisition line \"%s\" has no item: choose the item to order"};
constinit TResString EXPECTED_BEFORE_DATE{"PD_EXPECTED_BEFORE_DATE", "%s must be same or later then %s"};

const TResStringGroup PurchaseDocumentTexts{&DP_LARGER_THAN_PO, &SUBCON_ITEM_MANUAL, &NO_PROJECT_WITHOUT_ITEM, &CANNOT_CREATE, &ASK_REQUISITION,
                                            &CHOOSE_REQUISITION, &ITEM_FOR_BLANK_LINE, &EXPECTED_BEFORE_DATE};
} // namespace PurchaseDocumentText
