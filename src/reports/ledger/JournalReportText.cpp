#include "reports/ledger/JournalReportText.h"

namespace JournalReportText {
constinit TResString ACCLIST_TITLE{"GLJRPT_ACCLIST_TITLE", "Account List"};
constinit TResString ACCLIST_DESC{"GLJRPT_ACCLIST_DESC", "This report shows Chart of Account List"};
constinit TResString DEPTLIST_TITLE{"GLJRPT_DEPTLIST_TITLE", "Department List"};
constinit TResString DEPTLIST_DESC{"GLJRPT_DEPTLIST_DESC", "Shows list of departments"};
constinit TResString ALLJ_TITLE{"GLJRPT_ALLJ_TITLE", "All Journals"};
constinit TResString ALLJ_DESC{"GLJRPT_ALLJ_DESC", "Shows all General Journals"};
constinit TResString TRJ_TITLE{"GLJRPT_TRJ_TITLE", "Transaction Journal"};
constinit TResString GJV_TITLE{"GLJRPT_GJV_TITLE", "General Journal Voucher"};
constinit TResString GJV_DESC{"GLJRPT_GJV_DESC", "Show General Journal Voucher"};
constinit TResString JVSUM_TITLE{"GLJRPT_JVSUM_TITLE", "Journal Voucher Summary"};
constinit TResString JVSUM_DESC{"GLJRPT_JVSUM_DESC", "Shows summary all of general journals made for certain period. "};
constinit TResString UGL_TITLE{"GLJRPT_UGL_TITLE", "Unrealize Gain/Loss"};
constinit TResString UGL_DESC{"GLJRPT_UGL_DESC", "Show amount of unrealize gain/loss detail by Payable or Receivable accounts."};
constinit TResString RGL_TITLE{"GLJRPT_RGL_TITLE", "Realize Gain/Loss"};
constinit TResString RGL_DESC{"GLJRPT_RGL_DESC", "Show amount of realize gain/loss detail by cheque."};
constinit TResString TOTAL_OF{"GLJRPT_TOTAL_OF", "Total %s"};
constinit TResString CAP_DRCR{"GLJRPT_CAP_DRCR", "Dr/Cr"};
constinit TResString CAP_PARENT_DETAIL{"GLJRPT_CAP_PARENT_DETAIL", "Parent/Detail"};
constinit TResString CAP_COUNT_CHILD{"GLJRPT_CAP_COUNT_CHILD", "Count Child"};
constinit TResString CAP_BALANCE{"GLJRPT_CAP_BALANCE", "Balance"};
constinit TResString CAP_DEPT_INDENT{"GLJRPT_CAP_DEPT_INDENT", "Department No Indent"};
constinit TResString CAP_PARENT_DEPT{"GLJRPT_CAP_PARENT_DEPT", "Parent Department No"};
constinit TResString CAP_INVOICE_DATE{"GLJRPT_CAP_INVOICE_DATE", "Invoice Date"};
constinit TResString CAP_INVOICE_TYPE{"GLJRPT_CAP_INVOICE_TYPE", "Invoice Type"};
constinit TResString CAP_SOURCE_NO{"GLJRPT_CAP_SOURCE_NO", "Source No."};
constinit TResString CAP_SOURCE_TYPE{"GLJRPT_CAP_SOURCE_TYPE", "Source Type"};
constinit TResString CAP_DEPT_NO{"GLJRPT_CAP_DEPT_NO", "Department No"};
constinit TResString CAP_DEPT_NAME{"GLJRPT_CAP_DEPT_NAME", "Department Name"};
constinit TResString CAP_PROJECT_NO{"GLJRPT_CAP_PROJECT_NO", "Project No"};
constinit TResString CAP_PROJECT_NAME{"GLJRPT_CAP_PROJECT_NAME", "Project Name"};
constinit TResString CAP_CUSTOMER{"GLJRPT_CAP_CUSTOMER", "Customer"};
constinit TResString CAP_VENDOR{"GLJRPT_CAP_VENDOR", "Vendor"};
constinit TResString CAP_NAME{"GLJRPT_CAP_NAME", "Name"};
constinit TResString CAP_ACCOUNT_NAME{"GLJRPT_CAP_ACCOUNT_NAME", "Account Name"};
constinit TResString CAP_DESCRIPTION{"GLJRPT_CAP_DESCRIPTION", "Description"};
constinit TResString CAP_DEBIT{"GLJRPT_CAP_DEBIT", "Debit"};
constinit TResString CAP_CREDIT{"GLJRPT_CAP_CREDIT", "Credit"};
constinit TResString CAP_BASE{"GLJRPT_CAP_BASE", "Base"};
constinit TResString CAP_PRIME{"GLJRPT_CAP_PRIME", "Prime"};
constinit TResString CAP_INVOICE_NO{"GLJRPT_CAP_INVOICE_NO", "Invoice No."};
constinit TResString CAP_SEQ{"GLJRPT_CAP_SEQ", "Seq"};
constinit TResString CAP_ACCOUNT_NO{"GLJRPT_CAP_ACCOUNT_NO", "Account No."};
constinit TResString CAP_RATE{"GLJRPT_CAP_RATE", "Rate"};
constinit TResString CAP_CURRENCY{"GLJRPT_CAP_CURRENCY", "Currency"};
constinit TResString CAP_ACCOUNT{"GLJRPT_CAP_ACCOUNT", "Account"};
constinit TResString CAP_PRIME_AMOUNT{"GLJRPT_CAP_PRIME_AMOUNT", "Prime Amount "};
constinit TResString CAP_PERIOD_RATE{"GLJRPT_CAP_PERIOD_RATE", "Period Rate"};
constinit TResString CAP_BASE_PERIOD{"GLJRPT_CAP_BASE_PERIOD", "Base Amount (Period)"};
constinit TResString CAP_END_PERIOD_RATE{"GLJRPT_CAP_END_PERIOD_RATE", "End Period Rate"};
constinit TResString CAP_BASE_END_PERIOD{"GLJRPT_CAP_BASE_END_PERIOD", "Base Amount (End Period)"};
constinit TResString CAP_UNREALIZE{"GLJRPT_CAP_UNREALIZE", "Unrealize Gain or Loss"};
constinit TResString CAP_VOUCHER{"GLJRPT_CAP_VOUCHER", "Voucher"};
constinit TResString CAP_PERIOD{"GLJRPT_CAP_PERIOD", "Period"};
constinit TResString CAP_YEAR{"GLJRPT_CAP_YEAR", "Year"};
constinit TResString CAP_TYPE{"GLJRPT_CAP_TYPE", "Type"};
constinit TResString CAP_CHEQUE_NO{"GLJRPT_CAP_CHEQUE_NO", "Cheque No"};
constinit TResString CAP_FORM_NO{"GLJRPT_CAP_FORM_NO", "Form No."};
constinit TResString CAP_PAYMENT_DATE{"GLJRPT_CAP_PAYMENT_DATE", "Payment Date"};
constinit TResString CAP_INV_RATE{"GLJRPT_CAP_INV_RATE", "Inv. Rate"};
constinit TResString CAP_CHEQ_RATE{"GLJRPT_CAP_CHEQ_RATE", "Cheq. Rate"};
constinit TResString CAP_CHEQ_AMOUNT{"GLJRPT_CAP_CHEQ_AMOUNT", "Cheq. Amount"};
constinit TResString CAP_PAID{"GLJRPT_CAP_PAID", "Paid"};
constinit TResString CAP_PAREN_INV_RATE{"GLJRPT_CAP_PAREN_INV_RATE", "(Inv. Rate)"};
constinit TResString CAP_PAREN_CHEQ_RATE{"GLJRPT_CAP_PAREN_CHEQ_RATE", "(Cheq. Rate)"};
constinit TResString CAP_REALIZE{"GLJRPT_CAP_REALIZE", "Realize Gain or Loss"};
constinit TResString DT_SALES_RECEIPT{"GLJRPT_DT_SALES_RECEIPT", "Sales Receipt"};
constinit TResString DT_PURCHASE_PAYMENT{"GLJRPT_DT_PURCHASE_PAYMENT", "Purchase Payment"};
constinit TResString DT_SALES_INVOICE{"GLJRPT_DT_SALES_INVOICE", "Sales Invoice"};
constinit TResString DT_PURCHASE_INVOICE{"GLJRPT_DT_PURCHASE_INVOICE", "Purchase Invoice"};
constinit TResString DT_PERIOD_END{"GLJRPT_DT_PERIOD_END", "Period End"};
constinit TResString SRC_APINV{"GLJRPT_SRC_APINV", "Purchase Invoice"};
constinit TResString SRC_CHPUR{"GLJRPT_SRC_CHPUR", "Cash Purchase"};
constinit TResString SRC_APCHQ{"GLJRPT_SRC_APCHQ", "Purchase Payment"};
constinit TResString SRC_APRCV{"GLJRPT_SRC_APRCV", "Receive Items"};
constinit TResString SRC_APORD{"GLJRPT_SRC_APORD", "Purchase Order"};
constinit TResString SRC_APRTR{"GLJRPT_SRC_APRTR", "Purchase Return"};
constinit TResString SRC_ARINV{"GLJRPT_SRC_ARINV", "Sales Invoice"};
constinit TResString SRC_CHSLS{"GLJRPT_SRC_CHSLS", "Cash Sales"};
constinit TResString SRC_ARPMT{"GLJRPT_SRC_ARPMT", "Sales Receipt"};
constinit TResString SRC_ARDLV{"GLJRPT_SRC_ARDLV", "Delivery Order"};
constinit TResString SRC_ARORD{"GLJRPT_SRC_ARORD", "Sales Order"};
constinit TResString SRC_ARRTR{"GLJRPT_SRC_ARRTR", "Sales Return"};
constinit TResString SRC_GLPMT{"GLJRPT_SRC_GLPMT", "Payment"};
constinit TResString SRC_GLDPT{"GLJRPT_SRC_GLDPT", "Deposit"};
constinit TResString SRC_GLJV{"GLJRPT_SRC_GLJV", "Journal Voucher"};
constinit TResString SRC_GLRO{"GLJRPT_SRC_GLRO", "Roll Over Goods"};
constinit TResString SRC_GLPRJ{"GLJRPT_SRC_GLPRJ", "Project Expense Payment"};
constinit TResString SRC_FAACQ{"GLJRPT_SRC_FAACQ", "FA Acquisition"};
constinit TResString SRC_FADIS{"GLJRPT_SRC_FADIS", "FA Disposed"};
constinit TResString SRC_FADPR{"GLJRPT_SRC_FADPR", "Depreciation Asset"};
constinit TResString SRC_PEUGL{"GLJRPT_SRC_PEUGL", "Period End(Gain/Loss)"};
constinit TResString SRC_PEDPR{"GLJRPT_SRC_PEDPR", "Period End(Depreciation)"};
constinit TResString SRC_PRJOB{"GLJRPT_SRC_PRJOB", "Job Costing"};
constinit TResString SRC_ITADJ{"GLJRPT_SRC_ITADJ", "Inventory Adjustment"};
constinit TResString SRC_INUSE{"GLJRPT_SRC_INUSE", "Material In Used"};
constinit TResString SRC_PDMR{"GLJRPT_SRC_PDMR", "Material Release"};
constinit TResString SRC_PDRES{"GLJRPT_SRC_PDRES", "Product And Material Result"};
constinit TResString SRC_PEMFG{"GLJRPT_SRC_PEMFG", "Production Period End"};
constinit TResString CAP_DATE{"GLJRPT_CAP_DATE", "Date"};
constinit TResString CAP_SOURCE{"GLJRPT_CAP_SOURCE", "Source"};
constinit TResString CAP_VOUCHER_NO{"GLJRPT_CAP_VOUCHER_NO", "Voucher No."};
constinit TResString CAP_AMOUNT{"GLJRPT_CAP_AMOUNT", "Amount"};
constinit TResString CAP_CONTACT{"GLJRPT_CAP_CONTACT", "Contact Name"};
constinit TResString CAP_STATUS{"GLJRPT_CAP_STATUS", "Status"};
const TResStringGroup JournalReportTexts{
    &ACCLIST_TITLE, &ACCLIST_DESC, &DEPTLIST_TITLE, &DEPTLIST_DESC, &ALLJ_TITLE, &ALLJ_DESC, &TRJ_TITLE, &GJV_TITLE,
    &GJV_DESC, &JVSUM_TITLE, &JVSUM_DESC, &UGL_TITLE, &UGL_DESC, &RGL_TITLE, &RGL_DESC, &TOTAL_OF, &CAP_DRCR,
    &CAP_PARENT_DETAIL, &CAP_COUNT_CHILD, &CAP_BALANCE, &CAP_DEPT_INDENT, &CAP_PARENT_DEPT, &CAP_INVOICE_DATE,
    &CAP_INVOICE_TYPE, &CAP_SOURCE_NO, &CAP_SOURCE_TYPE, &CAP_DEPT_NO, &CAP_DEPT_NAME, &CAP_PROJECT_NO,
    &CAP_PROJECT_NAME, &CAP_CUSTOMER, &CAP_VENDOR, &CAP_NAME, &CAP_ACCOUNT_NAME, &CAP_DESCRIPTION, &CAP_DEBIT,
    &CAP_CREDIT, &CAP_BASE, &CAP_PRIME, &CAP_INVOICE_NO, &CAP_SEQ, &CAP_ACCOUNT_NO, &CAP_RATE, &CAP_CURRENCY,
    &CAP_ACCOUNT, &CAP_PRIME_AMOUNT, &CAP_PERIOD_RATE, &CAP_BASE_PERIOD, &CAP_END_PERIOD_RATE, &CAP_BASE_END_PERIOD,
    &CAP_UNREALIZE, &CAP_VOUCHER, &CAP_PERIOD, &CAP_YEAR, &CAP_TYPE, &CAP_CHEQUE_NO, &CAP_FORM_NO, &CAP_PAYMENT_DATE,
    &CAP_INV_RATE, &CAP_CHEQ_RATE, &CAP_CHEQ_AMOUNT, &CAP_PAID, &CAP_PAREN_INV_RATE, &CAP_PAREN_CHEQ_RATE, &CAP_REALIZE,
    &DT_SALES_RECEIPT, &DT_PURCHASE_PAYMENT, &DT_SALES_INVOICE, &DT_PURCHASE_INVOICE, &DT_PERIOD_END, &SRC_APINV,
    &SRC_CHPUR, &SRC_APCHQ, &SRC_APRCV, &SRC_APORD, &SRC_APRTR, &SRC_ARINV, &SRC_CHSLS, &SRC_ARPMT, &SRC_ARDLV,
    &SRC_ARORD, &SRC_ARRTR, &SRC_GLPMT, &SRC_GLDPT, &SRC_GLJV, &SRC_GLRO, &SRC_GLPRJ, &SRC_FAACQ, &SRC_FADIS,
    &SRC_FADPR, &SRC_PEUGL, &SRC_PEDPR, &SRC_PRJOB, &SRC_ITADJ, &SRC_INUSE, &SRC_PDMR, &SRC_PDRES, &SRC_PEMFG, &CAP_DATE, &CAP_SOURCE, &CAP_VOUCHER_NO, &CAP_AMOUNT, &CAP_CONTACT, &CAP_STATUS
};
} // namespace JournalReportText
