#include "reports/purchase/PurchaseReportText.h"

namespace PurchaseReportText {
constinit TResString PI_LIST_TITLE{"PURCHRPT_PI_LIST_TITLE", "Purchases Invoices List"};
constinit TResString PI_LIST_DESC{"PURCHRPT_PI_LIST_DESC", "Show Invoices"};
constinit TResString RI_LIST_TITLE{"PURCHRPT_RI_LIST_TITLE", "Received Item List"};
constinit TResString RI_LIST_DESC{"PURCHRPT_RI_LIST_DESC", "Shows report of received item in summary"};
constinit TResString PR_LIST_TITLE{"PURCHRPT_PR_LIST_TITLE", "Purchases Returns List"};
constinit TResString PR_LIST_DESC{"PURCHRPT_PR_LIST_DESC", "Show Purchases Returnss"};
constinit TResString REQ_LIST_TITLE{"PURCHRPT_REQ_LIST_TITLE", "Purchase Requisition"};
constinit TResString REQ_LIST_DESC{"PURCHRPT_REQ_LIST_DESC", "Show the list of Puchase Requisition"};
constinit TResString VP_LIST_TITLE{"PURCHRPT_VP_LIST_TITLE", "Purchase Payment"};
constinit TResString VENDOR_LIST_TITLE{"PURCHRPT_VENDOR_LIST_TITLE", "Vendor List"};
constinit TResString VENDOR_LIST_DESC{"PURCHRPT_VENDOR_LIST_DESC",
                                      "Shows non financial data of vendors, e.g. vendor name,address, phone, contact person "
                                      "and email address"};
constinit TResString CAP_DUE_DATE{"PURCHRPT_CAP_DUE_DATE", "Due Date"};
constinit TResString CAP_STATUS{"PURCHRPT_CAP_STATUS", "Status"};
constinit TResString CAP_FORM_NO{"PURCHRPT_CAP_FORM_NO", "Form No."};
constinit TResString CAP_ITEM_AMOUNT{"PURCHRPT_CAP_ITEM_AMOUNT", "Item Amount"};
constinit TResString CAP_LAST_PAYMENT{"PURCHRPT_CAP_LAST_PAYMENT", "Last Payment"};
constinit TResString CAP_LAST_RETURN{"PURCHRPT_CAP_LAST_RETURN", "Last Return"};
constinit TResString CAP_EXCL_TAX{"PURCHRPT_CAP_EXCL_TAX", "Excl. Tax Amt."};
constinit TResString CAP_BASE_TAX{"PURCHRPT_CAP_BASE_TAX", "Base Tax Amt."};
constinit TResString CAP_RETURN_AMOUNT{"PURCHRPT_CAP_RETURN_AMOUNT", "Return Amount"};
constinit TResString CAP_CLOSED{"PURCHRPT_CAP_CLOSED", "Closed"};
constinit TResString CAP_ON_PROCESS{"PURCHRPT_CAP_ON_PROCESS", "On Process"};
constinit TResString CAP_WAITING{"PURCHRPT_CAP_WAITING", "Waiting"};
constinit TResString CAP_BALANCE_PRIME{"PURCHRPT_CAP_BALANCE_PRIME", "Balance Prime"};
constinit TResString CAP_BALANCE_TAX{"PURCHRPT_CAP_BALANCE_TAX", "Balance Tax"};
constinit TResString CAP_CHEQUE_AMOUNT{"PURCHRPT_CAP_CHEQUE_AMOUNT", "Cheque Amount"};
constinit TResString CAP_DISCOUNT_AMOUNT{"PURCHRPT_CAP_DISCOUNT_AMOUNT", "Discount Amount"};
const TResStringGroup PurchaseReportTexts{
    &PI_LIST_TITLE, &PI_LIST_DESC, &RI_LIST_TITLE, &RI_LIST_DESC, &PR_LIST_TITLE, &PR_LIST_DESC, &REQ_LIST_TITLE,
    &REQ_LIST_DESC, &VP_LIST_TITLE, &VENDOR_LIST_TITLE, &VENDOR_LIST_DESC, &CAP_DUE_DATE, &CAP_STATUS, &CAP_FORM_NO,
    &CAP_ITEM_AMOUNT, &CAP_LAST_PAYMENT, &CAP_LAST_RETURN, &CAP_EXCL_TAX, &CAP_BASE_TAX, &CAP_RETURN_AMOUNT,
    &CAP_CLOSED, &CAP_ON_PROCESS, &CAP_WAITING, &CAP_BALANCE_PRIME, &CAP_BALANCE_TAX, &CAP_CHEQUE_AMOUNT,
    &CAP_DISCOUNT_AMOUNT};
} // namespace PurchaseReportText
