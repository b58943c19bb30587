#include "purchase/PurchaseDocumentText.h"

namespace PurchaseDocumentText {
constinit TResString DP_LARGER_THAN_PO{"PD_DP_LARGER_THAN_PO", "%s is larger than %s"};

const TResStringGroup PurchaseDocumentTexts{&DP_LARGER_THAN_PO};
} // namespace PurchaseDocumentText
