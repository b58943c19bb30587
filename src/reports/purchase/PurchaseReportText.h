#pragma once
// The texts of the purchase and payables reports: report titles and descriptions and the
// captions of their query objects, with their English defaults.
#include "rtl/ResString.h"

namespace PurchaseReportText {
extern TResString PI_LIST_TITLE; // "Purchases Invoices List"
extern TResString PI_LIST_DESC; // "Show Invoices"
extern TResString RI_LIST_TITLE; // "Received Item List"
extern TResString RI_LIST_DESC; // "Shows report of received item in summary"
extern TResString PR_LIST_TITLE; // "Purchases Returns List"
extern TResString PR_LIST_DESC; // "Show Purchases Returnss"
extern TResString REQ_LIST_TITLE; // "Purchase Requisition"
extern TResString REQ_LIST_DESC; // "Show the list of Puchase Requisition"
extern TResString VP_LIST_TITLE; // "Purchase Payment"
extern TResString VENDOR_LIST_TITLE; // "Vendor List"
extern TResString VENDOR_LIST_DESC; // "Shows non financial data of vendors, ..."
extern TResString CAP_DUE_DATE; // "Due Date"
extern TResString CAP_STATUS; // "Status"
extern TResString CAP_FORM_NO; // "Form No."
extern TResString CAP_ITEM_AMOUNT; // "Item Amount"
extern TResString CAP_LAST_PAYMENT; // "Last Payment"
extern TResString CAP_LAST_RETURN; // "Last Return"
extern TResString CAP_EXCL_TAX; // "Excl. Tax Amt."
extern TResString CAP_BASE_TAX; // "Base Tax Amt."
extern TResString CAP_RETURN_AMOUNT; // "Return Amount"
extern TResString CAP_CLOSED; // "Closed"
extern TResString CAP_ON_PROCESS; // "On Process"
extern TResString CAP_WAITING; // "Waiting"
extern TResString CAP_BALANCE_PRIME; // "Balance Prime"
extern TResString CAP_BALANCE_TAX; // "Balance Tax"
extern TResString CAP_CHEQUE_AMOUNT; // "Cheque Amount"
extern TResString CAP_DISCOUNT_AMOUNT; // "Discount Amount"
} // namespace PurchaseReportText
