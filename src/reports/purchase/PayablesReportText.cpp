#include "reports/purchase/PayablesReportText.h"

namespace PayablesReportText {
constinit TResString VS_TITLE{"PAYRPT_VS_TITLE", "Vendor Statement"};
constinit TResString VS_DESC{"PAYRPT_VS_DESC", "Shows history vendor's transaction"};
constinit TResString VS_ONLY_WITH_TRANS{"PAYRPT_VS_ONLY_WITH_TRANS", "Just show %s which have transactions"};
constinit TResString VS_VENDOR{"PAYRPT_VS_VENDOR", "Vendor"};
constinit TResString OP_TITLE{"PAYRPT_OP_TITLE", "Outstanding Payable"};
constinit TResString OP_DESC{"PAYRPT_OP_DESC",
                             "Shows unpaid purchase invoices. This report consist of vendor name, invoice number, invoice date, "
                             "invoice amount, paid amount, debt balance and discount taken from correspondent payment"};
constinit TResString VPD_TITLE{"PAYRPT_VPD_TITLE", "Purchase Payment Detail"};
constinit TResString VPD_DESC{"PAYRPT_VPD_DESC", "Details of Cash Payment Report Summary. This report also consist of paid "
                                                 "invoices and  discount taken from paid amount"};
constinit TResString VPS_TITLE{"PAYRPT_VPS_TITLE", "Purchase Payments"};
constinit TResString VPS_DESC{"PAYRPT_VPS_DESC", "Shows list of payment made to your vendor. This report consist of cheque "
                                                 "number, cheque date, vendor name and invoice amount"};
constinit TResString APD_TITLE{"PAYRPT_APD_TITLE", "Aging Payable Details"};
constinit TResString APD_DESC{"PAYRPT_APD_DESC", "Details of Account Payable Aging (Summary). This report also consist of all "
                                                 "your purchase invoice you received from your vendor"};
constinit TResString APS_TITLE{"PAYRPT_APS_TITLE", "Aging Payable Summary"};
constinit TResString APS_DESC{"PAYRPT_APS_DESC", "Shows your debt to your vendor. This report consist of : vendor name, debt "
                                                 "amount and aging of payables"};
constinit TResString AGING_RANGE_BELOW_ONE{"PAYRPT_AGING_RANGE_BELOW_ONE", "The aging range must be at least one day."};

constinit TResString CAP_TYPE{"PAYRPT_CAP_TYPE", "Type"};
constinit TResString CAP_OPENING_BALANCE{"PAYRPT_CAP_OPENING_BALANCE", "Opening Balance"};
constinit TResString CAP_ENDING_BALANCE{"PAYRPT_CAP_ENDING_BALANCE", "Ending Balance"};
constinit TResString CAP_BASE{"PAYRPT_CAP_BASE", "Base"};
constinit TResString CAP_PRIME{"PAYRPT_CAP_PRIME", "Prime"};
constinit TResString CAP_SOURCE_NO{"PAYRPT_CAP_SOURCE_NO", "Source No."};
constinit TResString CAP_DESCRIPTION{"PAYRPT_CAP_DESCRIPTION", "Description"};
constinit TResString CAP_ACCOUNT{"PAYRPT_CAP_ACCOUNT", "Account"};
constinit TResString CAP_DATE{"PAYRPT_CAP_DATE", "Date"};
constinit TResString CAP_INCREASE{"PAYRPT_CAP_INCREASE", "Increase"};
constinit TResString CAP_DECREASE{"PAYRPT_CAP_DECREASE", "Decrease"};
constinit TResString CAP_INVOICE_NO{"PAYRPT_CAP_INVOICE_NO", "Invoice No."};
constinit TResString CAP_TRANS_TYPE{"PAYRPT_CAP_TRANS_TYPE", "Trans. Type"};
constinit TResString CAP_BALANCE{"PAYRPT_CAP_BALANCE", "Balance"};
constinit TResString CAP_NET_CHANGE{"PAYRPT_CAP_NET_CHANGE", "Net Change"};
constinit TResString CAP_TOTAL_INCREASE{"PAYRPT_CAP_TOTAL_INCREASE", "Total Increase"};
constinit TResString CAP_TOTAL_DECREASE{"PAYRPT_CAP_TOTAL_DECREASE", "Total Decrease"};
constinit TResString CAP_PRIME_CURRENCY{"PAYRPT_CAP_PRIME_CURRENCY", "Prime Currency (%s)"};
constinit TResString CAP_BASE_CURRENCY{"PAYRPT_CAP_BASE_CURRENCY", "Base Currency (%s)"};
constinit TResString CAP_TAX_BASE_CURRENCY{"PAYRPT_CAP_TAX_BASE_CURRENCY", "Tax Base Currency (%s)"};
constinit TResString CAP_PRIME_OWING{"PAYRPT_CAP_PRIME_OWING", "Prime Owing"};
constinit TResString CAP_TAX_OWING{"PAYRPT_CAP_TAX_OWING", "Tax Owing"};
constinit TResString CAP_INVOICE{"PAYRPT_CAP_INVOICE", "Invoice"};
constinit TResString CAP_INVOICE_DATE{"PAYRPT_CAP_INVOICE_DATE", "Invoice Date"};
constinit TResString CAP_TOTAL_PAID{"PAYRPT_CAP_TOTAL_PAID", "Total Paid"};
constinit TResString CAP_PAYMENT_AMOUNT{"PAYRPT_CAP_PAYMENT_AMOUNT", "Payment Amount"};
constinit TResString CAP_DISCOUNT{"PAYRPT_CAP_DISCOUNT", "Discount"};
constinit TResString CAP_TOTAL_DISC{"PAYRPT_CAP_TOTAL_DISC", "Total Disc."};
constinit TResString CAP_DISC_ACCOUNT{"PAYRPT_CAP_DISC_ACCOUNT", "Disc Account"};
constinit TResString CAP_DEPARTMENT{"PAYRPT_CAP_DEPARTMENT", "Department "};
constinit TResString CAP_PROJECT{"PAYRPT_CAP_PROJECT", "Project "};
constinit TResString CAP_PPH23_AMOUNT{"PAYRPT_CAP_PPH23_AMOUNT", "PPh.23 Amount"};
constinit TResString CAP_PPH23_RATE{"PAYRPT_CAP_PPH23_RATE", "PPh.23 Rate"};
constinit TResString CAP_PPH23_NUMBER{"PAYRPT_CAP_PPH23_NUMBER", "PPh.23 Number"};
constinit TResString CAP_DISC_DP_ACCOUNT{"PAYRPT_CAP_DISC_DP_ACCOUNT", "Disc. (DP) Accnt"};
constinit TResString CAP_DISC_DP_NAME{"PAYRPT_CAP_DISC_DP_NAME", "Disc. (DP) Name"};
constinit TResString CAP_TOTAL_PRIME_CURR{"PAYRPT_CAP_TOTAL_PRIME_CURR", "Total Prime Curr"};
constinit TResString CAP_TOTAL_TAX_CURR{"PAYRPT_CAP_TOTAL_TAX_CURR", "Total Tax Base Curr"};
constinit TResString CAP_NOT_YET{"PAYRPT_CAP_NOT_YET", "Not Yet"};
constinit TResString CAP_TAX_NOT_YET{"PAYRPT_CAP_TAX_NOT_YET", "Tax Not Yet"};
constinit TResString CAP_OWING_PRIME{"PAYRPT_CAP_OWING_PRIME", "Owing Prime"};
constinit TResString CAP_OWING_BASE_TAX{"PAYRPT_CAP_OWING_BASE_TAX", "Owing Base Tax"};
constinit TResString CAP_AGE_FR_INV{"PAYRPT_CAP_AGE_FR_INV", "Age fr Inv"};
constinit TResString CAP_AGE_FR_DUE{"PAYRPT_CAP_AGE_FR_DUE", "Age fr Due"};
constinit TResString CAP_VENDOR{"PAYRPT_CAP_VENDOR", "Vendor"};
constinit TResString CAP_TAX{"PAYRPT_CAP_TAX", "Tax"};
constinit TResString CAP_CURRENCY_NAME{"PAYRPT_CAP_CURRENCY_NAME", "Currency Name"};
constinit TResString CAP_TOTAL_OWINGDC{"PAYRPT_CAP_TOTAL_OWINGDC", "Total of OwingDC"};
constinit TResString CAP_TOTAL_TAXNOTYET{"PAYRPT_CAP_TOTAL_TAXNOTYET", "Total of TaxNotYet"};
constinit TResString CAP_TOTAL_TAXOWING{"PAYRPT_CAP_TOTAL_TAXOWING", "Total of TaxOwing%d"};
const TResStringGroup PayablesReportTexts{
    &VS_TITLE, &VS_DESC, &VS_ONLY_WITH_TRANS, &VS_VENDOR, &OP_TITLE, &OP_DESC, &VPD_TITLE, &VPD_DESC, &VPS_TITLE, &VPS_DESC,
    &APD_TITLE, &APD_DESC, &APS_TITLE, &APS_DESC, &AGING_RANGE_BELOW_ONE, &CAP_TYPE, &CAP_OPENING_BALANCE,
    &CAP_ENDING_BALANCE, &CAP_BASE, &CAP_PRIME, &CAP_SOURCE_NO, &CAP_DESCRIPTION, &CAP_ACCOUNT, &CAP_DATE, &CAP_INCREASE,
    &CAP_DECREASE, &CAP_INVOICE_NO, &CAP_TRANS_TYPE, &CAP_BALANCE, &CAP_NET_CHANGE, &CAP_TOTAL_INCREASE,
    &CAP_TOTAL_DECREASE, &CAP_PRIME_CURRENCY, &CAP_BASE_CURRENCY, &CAP_TAX_BASE_CURRENCY, &CAP_PRIME_OWING, &CAP_TAX_OWING,
    &CAP_INVOICE, &CAP_INVOICE_DATE, &CAP_TOTAL_PAID, &CAP_PAYMENT_AMOUNT, &CAP_DISCOUNT, &CAP_TOTAL_DISC, &CAP_DISC_ACCOUNT,
    &CAP_DEPARTMENT, &CAP_PROJECT, &CAP_PPH23_AMOUNT, &CAP_PPH23_RATE, &CAP_PPH23_NUMBER, &CAP_DISC_DP_ACCOUNT,
    &CAP_DISC_DP_NAME, &CAP_TOTAL_PRIME_CURR, &CAP_TOTAL_TAX_CURR, &CAP_NOT_YET, &CAP_TAX_NOT_YET, &CAP_OWING_PRIME,
    &CAP_OWING_BASE_TAX, &CAP_AGE_FR_INV, &CAP_AGE_FR_DUE, &CAP_VENDOR, &CAP_TAX, &CAP_CURRENCY_NAME, &CAP_TOTAL_OWINGDC,
    &CAP_TOTAL_TAXNOTYET, &CAP_TOTAL_TAXOWING};
} // namespace PayablesReportText
