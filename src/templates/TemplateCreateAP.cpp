/*
 * Builds the stored layout and the report dictionary of the purchase forms, from order to
 * requisition. InsertTemplateFields writes the template row, then the field rows and their
 * positions, band by band, through one query object. For the report, the SQL getters supply the
 * data and DefineVariables names the values. The two halves meet only through text: a placeholder
 * such as [Invoice Amount] must match a variable name, and that variable must read a column or
 * alias the class's query returns. The shared base methods branch on the kind of form, so a
 * condition changed in one half usually needs the same change in the other.
 */
#include "templates/TemplateCreateAP.h"

#include "core/UtilityText.h"
#include "report/Report.h"
#include "templates/TemplateFieldText.h"
#include "templates/TemplateStore.h"

using TemplateFieldText::TFlags;

namespace TemplateAPText {
// Captions of the purchase forms' rows, under the language table's keys (several are shared
// with the other forms' rows). The order's number and date of a bill's item line and of the
// order header keep keys of their own: the table's "No. Pesanan Pembelian" does not fit an item
// column 45 wide, and the order header says "Tanggal Pesanan Pembelian" in full.
constinit TResString TITLE{"S_TITLE", "Title"};
constinit TResString ITEM_NO{"strItemNo", "Item No."};
constinit TResString ITEM{"STR_ITEM", "Item"};
constinit TResString ITEM_DESCRIPN{"S_ITEMDESC", "Item Descrip'n"};
constinit TResString DESCRIPTION{"STR_DESCRIPTION", "Description"};
constinit TResString QUANTITY{"STR_QUANTITY", "Quantity"};
constinit TResString QTY{"S_QTY", "Qty"};
constinit TResString UNIT_PRICE{"STR_UNITPRICE", "Unit Price"};
constinit TResString ITEM_DISC{"S_ITEMDISC", "Item Discount"};
constinit TResString DISC{"S_DISC", "Disc %"};
constinit TResString TAX{"STax", "Tax"};
constinit TResString AMOUNT{"STR_AMOUNT", "Amount"};
constinit TResString SEQ_NO{"T_SEQNO", "Sequence No."};
constinit TResString ITEM_UNIT{"T_ITEMUNIT", "Item Unit"};
constinit TResString REQUIRED_DATE{"S_REQUIREDDATE", "Required Date"};
constinit TResString NOTES{"S_NOTES", "Notes"};
// The English text equals that of NOTES, but the key differs: this one heads the notes column of
// an invoice's expense lines, NOTES the notes column of a requisition, so the two can be
// translated apart.
constinit TResString EXPENSE_NOTES{"O_NOTES", "Notes"};
constinit TResString QTY_ORDERED{"S_QTY_ORDERED", "Qty Ordered"};
constinit TResString QTY_RECEIVED{"S_QTY_RECEIVED", "Qty Received"};
constinit TResString GROSS_ITM_AMT{"T_GROSSITMAMT", "Gross Itm Amt"};
constinit TResString DISC_ITM_AMT{"T_DISCITMAMT", "Disc.Itm.Amt"};
// Where two constants carry nearly the same words, one is the caption stored for the row and the
// other the label placed on the form. Here "Disc.Itm.Amt" is the caption and "Disc Itm Amt" the
// label, both passed to the same column in InsertDetailFields.
constinit TResString DISC_ITM_AMT_LABEL{"T_DISC_ITMAMT", "Disc Itm Amt"};
constinit TResString DEF_QTY{"T_DEFQTY", "Default Qty"};
constinit TResString DEF_QTY_LABEL{"T_DEF_QTY", "Def.Qty"};
constinit TResString DEF_UNIT{"T_DEFUNIT", "Default Unit"};
constinit TResString DEF_UNIT_LABEL{"T_DEF_UNIT", "Def.Unit"};
constinit TResString RECEIVED{"T_RECEIVED", "Received"};
constinit TResString PO_NO{"TEMPLATE_AP_PO_NO", "PO No."};
constinit TResString RI_NO{"T_RINO", "RI No."};
constinit TResString REQUEST_NO{"S_REQUISITIONNO", "Request No."};
constinit TResString REQUEST_DATE{"S_REQUISITIONDATE", "Request Date"};
constinit TResString DEPARTMENT{"STR_SEARCH_DEPT", "Department"};
constinit TResString PROJECT{"STR_SEARCH_PROJECT", "Project"};
// Used twice: for the line column in InsertDetailFields and for the header cell in
// InsertAdditionalHeaderFields. WarehousePerItem decides which of the two is printable.
constinit TResString WAREHOUSE{"STR_WAREHOUSE", "Warehouse"};
constinit TResString SERIAL_NUMBER{"STR_SERIALNUMBER", "Serial Number"};
constinit TResString CONTROL_QTY{"STR_QTYCONTROL", "Control Qty"};
constinit TResString PURCHASE_INV_NO{"S_PINO", "Purchase Inv.No."};
// The ampersand is part of the text, so this label is passed on as it stands instead of through
// InsertAccelerator. A translation has to bring its own ampersand. TERMS_LABEL and
// VEND_IS_TAXABLE_PO work the same way.
constinit TResString RECEIPT_INV_NO{"T_RECEIPTINVNO", "Receipt/&Inv.No."};
constinit TResString INV_DATE{"T_INVDATE", "Inv Date"};
constinit TResString RECEIPT_INV_DATE{"T_RECEIPTINVDATE", "Receipt/Inv Date"};
constinit TResString TERM{"STerm", "Term"};
constinit TResString TERMS_LABEL{"T_TERMS", "Ter&ms"};
constinit TResString SHIP_VIA{"STR_SHIPVIA", "Ship Via"};
constinit TResString SHIP_DATE{"S_SHIPDATE", "Ship Date"};
constinit TResString EXPECTED_DATE{"S_EXPECTDATE", "Expected Date"};
constinit TResString VEND_TAXABLE{"S_VEND_TAXABLE", "Vendor taxable"};
constinit TResString VEND_IS_TAXABLE{"T_VENDTAXABLE", "Vendor is Taxable"};
// The order form's label, with its own ampersand. The invoice and the return use VEND_IS_TAXABLE,
// which has none.
constinit TResString VEND_IS_TAXABLE_PO{"T_VEND_TAXABLE", "Vendor is Ta&xable"};
constinit TResString INC_TAX{"S_INC_TAX", "Inclusive Tax"};
constinit TResString FISCAL_RATE{"STR_FISCALRATE", "Fiscal Rate"};
constinit TResString RATE{"STR_RATE", "Rate"};
constinit TResString CURRENCY{"T_CURRENCY", "Currency"};
constinit TResString INV_TAX_NO{"T_INVTAXNO", "Inv. Tax No."};
constinit TResString VEND_SHIPMENT{"T_VENDSHIPMENT", "Vendor Shipment"};
constinit TResString SHIP_VIA_VENDOR{"T_VEND_SHIPMENT", "Ship Via Vendor"};
constinit TResString SUB_TOTAL{"S_SUBTOTAL", "Sub Total"};
constinit TResString DISCOUNT{"strDiscount", "Discount"};
constinit TResString ESTIMATED_FREIGHT{"T_ESTFREIGHT", "Estimated Freight"};
constinit TResString TOTAL_ORDER{"T_TOTALORDER", "Total Order"};
constinit TResString TOTAL_RETURN{"T_TOTALRETURN", "Total Return"};
constinit TResString SUB_TOT_DISC{"T_SUBTOTDISC", "Sub Tot Disc"};
constinit TResString SUB_TOT_AFTER_DISC{"T_SUBTOT_DISC", "Sub Tot After Disc"};
constinit TResString SUB_TOT_TAX{"T_SUBTOTTAX", "Sub Tot Tax"};
constinit TResString SUB_TOT_AFTER_TAX{"T_SUBTOT_TAX", "Sub Tot After Tax"};
constinit TResString SUB_TOT_FREIGHT{"T_SUBTOTFREIGHT", "Sub Tot Freight"};
constinit TResString SUB_TOT_AFTER_FREIGHT{"T_SUBTOT_FREIGHT", "Sub Tot After Freight"};
constinit TResString DOWN_PAYMENT{"strDownPayment", "Down Payment"};
constinit TResString BALANCE{"STR_BALANCE", "Balance"};
constinit TResString TOTAL_OWING{"S_TOTALOWING", "Total Owing"};
// Ends in a colon and a space, as TOTAL_PAYMENT does, so the payment footer uses the text
// unchanged. The footer rows of the other forms append " :" themselves.
constinit TResString TOTAL_DISCOUNT{"T_TOTAL_DISC", "Total Discount: "};
constinit TResString TOTAL_PAYMENT{"T_TOTAL_PAYMENT", "Total Payment: "};
constinit TResString SAY{"S_SAY", "Say"};
constinit TResString MEMO{"S_MEMO", "Memo"};
constinit TResString PREPARED_BY{"T_PREPAREDBY", "Prepared By"};
constinit TResString REVIEWED_BY{"T_REVIEWEDBY", "Reviewed By"};
constinit TResString APPROVED_BY{"T_APPROVEDBY", "Approved By"};
constinit TResString PAID_BY{"T_PAIDBY", "Paid By"};
constinit TResString RECEIVED_BY{"T_RECEIVEDBY", "Received By"};
constinit TResString TOT_ITM_AMT{"T_TOTITMAMT", "Tot Itm Amt"};
constinit TResString TOTAL_ITEM_AMOUNT{"T_TOT_ITMAMT", "Total Item Amount"};
constinit TResString TOT_EXPENSE{"T_TOTEXP", "Tot.Expense"};
constinit TResString TOTAL_EXPENSE{"T_TOTEXPENSE", "Total Expense"};
constinit TResString FREIGHT_ACCOUNT{"T_FREIGHTACCOUNT", "Freight Account"};
constinit TResString CHEQUE_NO{"STR_CHEQUENO", "Cheque No"};
constinit TResString CHEQUE_NO_DOT{"S_CHEQUENO", "Cheque No."};
constinit TResString CHEQUE_DATE{"STR_CHEQUEDATE", "Cheque Date"};
constinit TResString PAID_FROM{"STR_PAIDFROM", "Paid From"};
constinit TResString TOTAL_QUANTITY{"T_TOTQTY", "Total Quantity"};
constinit TResString VEND_PHONE{"T_VENDPHONE", "Vend. Phone"};
constinit TResString VENDOR_PHONE{"T_VEND_PHONE", "Vendor Phone"};
constinit TResString VENDOR_FAX{"T_VENDFAX", "Vendor Fax"};
constinit TResString VEND_CONTACT{"T_VENDCONTACT", "Vend. Contact"};
constinit TResString VENDOR_CONTACT{"T_VEND_CONTACT", "Vendor Contact"};
constinit TResString VENDOR_EMAIL{"T_VENDEMAIL", "Vendor Email"};
constinit TResString VEND_WEB_PAGE{"T_VENDWEBPAGE", "Vend. Web Page"};
constinit TResString VENDOR{"STR_VENDOR", "Vendor"};
constinit TResString VENDOR_NAME{"STR_VENDNAME", "Vendor Name"};
constinit TResString SHIP_TO{"S_SHIPTO", "Ship To"};
constinit TResString PO_DATE{"TEMPLATE_AP_PO_DATE", "PO Date"};
constinit TResString PO_NUMBER{"S_PONUM", "PO Number"};
constinit TResString VEND_ADDR{"S_VEND_ADDR", "Vendor Addr."};
constinit TResString INVOICE_NO{"strInvoiceNo", "Invoice No."};
constinit TResString RECEIPT_NO{"S_RECEIPTNO", "Receipt No."};
constinit TResString INVOICE_DATE{"S_INVDATE", "Invoice Date"};
constinit TResString RECEIVE_DATE{"S_RECEIPTDATE", "Receive Date"};
constinit TResString FORM_NO{"STR_FORMNO", "Form No."};
// Title put on the form for a purchase invoice. It comes through GetTitleCaption and is separate
// from the type name that GetTemplateName returns; TITLE_RI does the same for a received item.
constinit TResString TITLE_PI{"T_TITLEPI", "Purchase Inv"};
constinit TResString TITLE_RI{"T_TITLERI", "Recv.Item"};
constinit TResString ACCOUNT_NO{"STR_ACCOUNTNO", "Account No."};
constinit TResString ACCOUNT_NAME{"STR_ACCOUNTNAME", "Account Name"};
constinit TResString RETURN_NO{"S_RETURNNO", "Return No."};
constinit TResString RETURN_DATE{"S_RETDATE", "Return Date"};
constinit TResString DATE{"STR_DATE", "Date"};
constinit TResString VENDOR_PAYMENT{"T_VENDORPAYMENT", "Purchase Payment"};
constinit TResString PAYEE{"S_PAYEE", "Payee"};
constinit TResString PAYMENT_DATE{"STR_PAYMENTDATE", "Payment Date"};
constinit TResString CHEQUE_AMOUNT{"S_CHEQUEAMT", "Cheque Amount"};
// The trailing space belongs to the text: the payment header appends a bare ":" to it, which gives
// "Project :", while the captions without the space get " :" appended.
constinit TResString PROJECT_SPACE{"STR_PROJECT", "Project "};
constinit TResString BANK{"STR_BANK", "Bank"};
constinit TResString BANK_BALANCE{"T_BANKBAL", "Bank Balance"};
constinit TResString FISCAL_PAYMENT{"S_FISCALPMT", "Fiscal Payment"};
constinit TResString FISCAL_PAYMENT_LABEL{"T_FISCALPMT", "Fiscal Payment"};
constinit TResString VOID_CHEQUE{"S_VOIDCHEQUE", "Void Cheque"};
constinit TResString PAID{"STR_PAID", "Paid"};
constinit TResString DISCOUNT_DATE{"T_DISC_DATE", "Discount Date"};
constinit TResString DISC_DATE{"T_DISCDATE", "Disc.Date"};
constinit TResString DUE{"S_DUE", "Due"};
constinit TResString OWING{"S_OWING", "Owing"};
constinit TResString PAYMENT_AMOUNT{"S_PMTAMT", "Payment Amount"};
constinit TResString DISCOUNT_AMT{"T_DISCAMT", "Discount Amt"};
constinit TResString DISC_AMOUNT{"T_DISC_AMT", "Disc.Amount"};
constinit TResString DISC_ACCNT{"T_DISCACCNT", "Disc.Accnt."};
constinit TResString PPH23_AMOUNT{"STR_PPH23AMOUNT", "PPh.23 Amount"};
// YES and NO are also placed inside quoted literals of report expressions, so DefineVariables
// passes them through DoubledQuotes first.
constinit TResString YES{"SYES", "Yes"};
constinit TResString NO{"SNO", "No"};

// The message tables translate these texts.
const TResStringGroup TemplateCreateAPTexts{&TITLE, &ITEM_NO, &ITEM, &ITEM_DESCRIPN, &DESCRIPTION, &QUANTITY,
    &QTY, &UNIT_PRICE, &ITEM_DISC, &DISC, &TAX, &AMOUNT, &SEQ_NO, &ITEM_UNIT, &REQUIRED_DATE, &NOTES, &EXPENSE_NOTES,
    &QTY_ORDERED, &QTY_RECEIVED, &GROSS_ITM_AMT, &DISC_ITM_AMT, &DISC_ITM_AMT_LABEL, &DEF_QTY, &DEF_QTY_LABEL,
    &DEF_UNIT, &DEF_UNIT_LABEL, &RECEIVED, &PO_NO, &RI_NO, &REQUEST_NO, &REQUEST_DATE, &DEPARTMENT, &PROJECT,
    &WAREHOUSE, &SERIAL_NUMBER, &CONTROL_QTY, &PURCHASE_INV_NO, &RECEIPT_INV_NO, &INV_DATE, &RECEIPT_INV_DATE,
    &TERM, &TERMS_LABEL, &SHIP_VIA, &SHIP_DATE, &EXPECTED_DATE, &VEND_TAXABLE, &VEND_IS_TAXABLE,
    &VEND_IS_TAXABLE_PO, &INC_TAX, &FISCAL_RATE, &RATE, &CURRENCY, &INV_TAX_NO, &VEND_SHIPMENT,
    &SHIP_VIA_VENDOR, &SUB_TOTAL, &DISCOUNT, &ESTIMATED_FREIGHT, &TOTAL_ORDER, &TOTAL_RETURN, &SUB_TOT_DISC,
    &SUB_TOT_AFTER_DISC, &SUB_TOT_TAX, &SUB_TOT_AFTER_TAX, &SUB_TOT_FREIGHT, &SUB_TOT_AFTER_FREIGHT,
    &DOWN_PAYMENT, &BALANCE, &TOTAL_OWING, &TOTAL_DISCOUNT, &TOTAL_PAYMENT, &SAY, &MEMO, &PREPARED_BY,
    &REVIEWED_BY, &APPROVED_BY, &PAID_BY, &RECEIVED_BY, &TOT_ITM_AMT, &TOTAL_ITEM_AMOUNT, &TOT_EXPENSE,
    &TOTAL_EXPENSE, &FREIGHT_ACCOUNT, &CHEQUE_NO, &CHEQUE_NO_DOT, &CHEQUE_DATE, &PAID_FROM, &TOTAL_QUANTITY,
    &VEND_PHONE, &VENDOR_PHONE, &VENDOR_FAX, &VEND_CONTACT, &VENDOR_CONTACT, &VENDOR_EMAIL, &VEND_WEB_PAGE,
    &VENDOR, &VENDOR_NAME, &SHIP_TO, &PO_DATE, &PO_NUMBER, &VEND_ADDR, &INVOICE_NO, &RECEIPT_NO,
    &INVOICE_DATE, &RECEIVE_DATE, &FORM_NO, &TITLE_PI, &TITLE_RI, &ACCOUNT_NO, &ACCOUNT_NAME, &RETURN_NO,
    &RETURN_DATE, &DATE, &VENDOR_PAYMENT, &PAYEE, &PAYMENT_DATE, &CHEQUE_AMOUNT, &PROJECT_SPACE, &BANK,
    &BANK_BALANCE, &FISCAL_PAYMENT, &FISCAL_PAYMENT_LABEL, &VOID_CHEQUE, &PAID, &DISCOUNT_DATE, &DISC_DATE, &DUE, &OWING,
    &PAYMENT_AMOUNT, &DISCOUNT_AMT, &DISC_AMOUNT, &DISC_ACCNT, &PPH23_AMOUNT, &YES, &NO};
} // namespace TemplateAPText

namespace APT = TemplateAPText;

namespace {

// Frame value that the shared row writers pass for both the label and the field. The amount in
// words, the payment title and the return note's rows pass values of their own instead.
constexpr int Frame = 15;

// Prepares a text for use between single quotes in a report expression. A quote inside it is
// doubled so that it does not end the literal early: O'K becomes O''K, and '%1' then yields
// 'O''K'. A text without quotes comes back unchanged.
QString DoubledQuotes(const QString& text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return t;
}

} // namespace

// ---- family base ----

QString TCreateTemplateAP::ShipToBlock()
{
    // The \r parts the five lines of one field. The names have to match the variables "Ship to 1"
    // to "Ship to 5" that DefineVariables adds for orders, invoices and receipts, including the
    // small "to".
    return QStringLiteral("[Ship to 1]\r[Ship to 2]\r[Ship to 3]\r[Ship to 4]\r[Ship to 5]");
}

QString TCreateTemplateAP::VendorAddressBlock()
{
    // Five lines, with city and zip code sharing the third. The names are variables of the Vendor
    // category in DefineVariables. The header rows that use this block give it a height of 75,
    // which is five lines of 15.
    return QStringLiteral("[Address 1]\r[Address 2]\r[City] [Zip Code]\r[State/Province]\r[Country]");
}

// Lists the vendor's reserved columns under table alias a, for use inside a select list. With "v"
// it gives "v.CHRRESERVED1, ... v.CHRRESERVED10, v.CURRRESERVED1, ... v.DATERESERVED2", 15 columns
// in all. There is no comma at either end, so the surrounding SQL must supply the commas.
// DefineVariables reads the same columns back by their bare names, so the bounds of its loops have
// to agree with these.
QString TCreateTemplateAP::VendorReservedColumns(const QString& a)
{
    QStringList c;
    for (int i = 1; i <= 10; ++i)
        c << QStringLiteral("%1.CHRRESERVED%2").arg(a).arg(i);
    for (int i = 1; i <= 3; ++i)
        c << QStringLiteral("%1.CURRRESERVED%2").arg(a).arg(i);
    c << QStringLiteral("%1.DATERESERVED1").arg(a) << QStringLiteral("%1.DATERESERVED2").arg(a);
    return c.join(QStringLiteral(", "));
}

void TCreateTemplateAP::InsertTitle(TIBSQL& q, const QString& title)
{
    // The title takes sequence 0 of the header band, which is why the callers number their
    // HeaderRow calls from 1. Only the field row is written here; its position has to be set by a
    // separate call afterwards.
    InsertHeaderField(q, TemplateAPText::TITLE.Text(), title, 0, 1, 1, 1, 1, 1);
}

// Writes one header field and its position as a pair; the band (0) and seq tie the two together,
// so seq must be unique within the header. The field part is shown in each case, while showLabel
// can hide the label, as the vendor address block does.
void TCreateTemplateAP::HeaderRow(TIBSQL& q, int seq, const QString& caption, const QString& label, const QString& data,
                                  int type, int s, int es, int p, int dp, int ep, int showLabel, int labelX, int labelY,
                                  int labelW, int labelH, int fieldX, int fieldY, int fieldW, int fieldH)
{
    InsertHeaderField(q, caption, label, seq, s, es, p, dp, ep);
    // The order of the arguments changes here: this method takes x, y, width, height, but
    // SetFieldLayout wants x, width, y, height. A label given as 30, 82, 200, 15 is passed on as
    // 30, 200, 82, 15.
    SetFieldLayout(q, 0, seq, showLabel, 1, labelX, labelW, labelY, labelH, fieldX, fieldW, fieldY, fieldH, Frame, Frame,
                   data, type, 0);
}

// Writes the item columns of the kinds that share this grid; the payment has its own version. The
// placeholders need variables that DefineVariables adds for the same kind, so the conditions here
// mirror the ones there.
void TCreateTemplateAP::InsertDetailFields(TIBSQL& q)
{
    const int p = GetPriceFlag();
    const bool po = IsPurchaseOrder(), pi = IsPurchaseInvoice(), ri = IsReceiveItem(), pr = IsPurchaseReturn(),
               req = IsRequisition();
    int seq = 0;
    // Numbers the columns in the order of the calls, so a column left out for one kind leaves no
    // gap and moves the later ones up. Tax is column 5 on an order but 4 on a return, which has no
    // discount column. A negative fw means that the field is as wide as its label.
    auto col = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, int w,
                   int fw = -1) { GridColumn(q, 2, seq++, caption, label, f, data, type, w, fw < 0 ? w : fw, 225, 240); };
    // The values stand in the order S, ES, P, DP, EP. With a price flag of 0 the priced set
    // becomes {0, 1, 0, 0, 1}: ES and EP do not depend on the flag.
    const TFlags all{1, 1, 1, 1, 1}, printOnly{0, 0, 0, 0, 1}, priced{p, 1, p, p, 1};
    col(APT::ITEM_NO.Text(), APT::ITEM.Text(), all, QStringLiteral("[Item No]"), 1, 60);
    col(APT::ITEM_DESCRIPN.Text(), APT::DESCRIPTION.Text(), all, QStringLiteral("[Item Description]"), 1, PrintedColumns::DescriptionWidth);
    col(APT::QUANTITY.Text(), APT::QTY.Text(), all, QStringLiteral("[Quantity]"), 7, 40);
    // A requisition carries no prices. DefineVariables leaves out Unit Price, Tax Codes and Amount
    // for it as well, so these placeholders would have nothing to refer to.
    if (!req) {
        col(APT::UNIT_PRICE.Text(), APT::UNIT_PRICE.Text(), priced, QStringLiteral("[Unit Price]"), 7, 40);
        // A return shows no discount column, yet DefineVariables still gives it an Item Discount
        // of 0, because the amount formula reads that name.
        if (!pr)
            col(APT::ITEM_DISC.Text(), APT::DISC.Text(), priced, QStringLiteral("[Item Discount]"), 1, PrintedColumns::DiscountWidth);
        col(APT::TAX.Text(), APT::TAX.Text(), priced, QStringLiteral("[Tax Codes]"), 1, PrintedColumns::TaxWidth);
        col(APT::AMOUNT.Text(), APT::AMOUNT.Text(), priced, QStringLiteral("[Amount]"), 7, 45);
    }
    // The caption arrays count from 0 and the placeholders from 1: the first pass takes caption
    // [0] and writes [Reserved1], the last takes [9] and writes [Reserved10].
    for (int i = 0; i < 10; ++i)
        col(ItemCustomFieldCaption[size_t(i)], ItemCustomFieldShortCaption[size_t(i)], {0, 1, 0, 0, 1},
            QStringLiteral("[Reserved%1]").arg(i + 1), 1, 40);
    if (po)
        col(QStringLiteral("Cancel Qty"), QStringLiteral("Cancel Qty"), {0, 1, 0, 0, 1}, QStringLiteral("[Cancel Qty]"), 7, 40);
    col(APT::SEQ_NO.Text(), QStringLiteral("No."), printOnly, QStringLiteral("[No]"), 7, 20);
    col(APT::ITEM_UNIT.Text(), APT::ITEM_UNIT.Text(), printOnly, QStringLiteral("[Unit]"), 1, 45);
    // These columns exist for the requisition alone. The notes column reads [Reason], the variable
    // for the line's own notes.
    if (req) {
        col(APT::REQUIRED_DATE.Text(), APT::REQUIRED_DATE.Text(), all, QStringLiteral("[Required Date]"), 1, 45);
        col(APT::NOTES.Text(), APT::NOTES.Text(), all, QStringLiteral("[Reason]"), 1, 45);
        col(APT::QTY_ORDERED.Text(), APT::QTY_ORDERED.Text(), all, QStringLiteral("[Qty Ordered]"), 1, 40);
        col(APT::QTY_RECEIVED.Text(), APT::QTY_RECEIVED.Text(), all, QStringLiteral("[Qty Received]"), 1, 40);
    }
    // Returns and requisitions get no gross and discount columns. For a return both variables are
    // defined all the same, since its Amount is the difference between them.
    if (!pr && !req) {
        col(APT::GROSS_ITM_AMT.Text(), APT::GROSS_ITM_AMT.Text(), printOnly, QStringLiteral("[Gross Itm Amt]"), 7, 45);
        col(APT::DISC_ITM_AMT.Text(), APT::DISC_ITM_AMT_LABEL.Text(), printOnly, QStringLiteral("[Disc Itm Amt]"), 7, 45);
    }
    col(APT::DEF_QTY.Text(), APT::DEF_QTY_LABEL.Text(), printOnly, QStringLiteral("[Default Qty]"), 7, 45);
    col(APT::DEF_UNIT.Text(), APT::DEF_UNIT_LABEL.Text(), printOnly, QStringLiteral("[Default Unit]"), 1, 45);
    if (po)
        col(APT::RECEIVED.Text(), APT::RECEIVED.Text(), printOnly, QStringLiteral("[Received Qty]"), 1, 45);
    // Here pi means the invoice alone, so the receipt is tested separately. InsertFooterFields
    // folds both into its own pi, so a condition cannot be copied from one method to the other as
    // it stands.
    if (pi || ri)
        col(APT::PO_NO.Text(), APT::PO_NO.Text(), printOnly, QStringLiteral("[PO No]"), 1, 45);
    if (pi)
        col(APT::RI_NO.Text(), APT::RI_NO.Text(), printOnly, QStringLiteral("[RI No]"), 5, 45);
    if (po || ri || pi)
        col(APT::REQUEST_NO.Text(), APT::REQUEST_NO.Text(), printOnly, QStringLiteral("[Request No]"), 1, 45);
    col(APT::DEPARTMENT.Text(), APT::DEPARTMENT.Text(), {1, 0, 0, 0, 1}, QStringLiteral("[Department]"), 1, 45);
    col(APT::PROJECT.Text(), APT::PROJECT.Text(), {1, 0, 0, 0, 1}, QStringLiteral("[Project]"), 1, 45);
    // Orders and requisitions have no warehouse column. The other kinds get the row whatever the
    // company setting is; the setting only changes its printable flag.
    if (!po && !req) {
        // The line warehouse is printable only when the company keeps the warehouse per line.
        AddDetailColumn(q, seq, APT::WAREHOUSE.Text(), QStringLiteral("[WPIName]"), 1, 1, 0, 0, WarehousePerItem ? 1 : 0,
                        false, 2, 30, 45, 0);
        // AddDetailColumn is called directly, not through col, so the counter has to be moved on
        // by hand. Without this the serial number column would be written under the warehouse's
        // number.
        ++seq;
    }
    if (ri || pi || pr) {
        col(APT::SERIAL_NUMBER.Text(), APT::SERIAL_NUMBER.Text(), {1, 1, 0, 0, 1}, QStringLiteral("[SNLine]"), 1, 100);
        // The one column whose two widths differ: the label is 45 wide and the field 100.
        col(APT::CONTROL_QTY.Text(), APT::CONTROL_QTY.Text(), printOnly, QStringLiteral("[QtyControl]"), 7, 45, 100);
    }
}

// Writes the cells between the header and the item grid for orders, invoices, receipts and
// returns. The payment has its own version, and the requisition does not call this at all.
void TCreateTemplateAP::InsertAdditionalHeaderFields(TIBSQL& q)
{
    const int p = GetPriceFlag();
    const bool po = IsPurchaseOrder(), pi = IsPurchaseInvoice(), ri = IsReceiveItem(), pr = IsPurchaseReturn();
    // A return reads both of its rates from the invoice it was made against, as its master query
    // shows, and its rate cells get 0 for S and ES. The other kinds get 1.
    const int r = pr ? 0 : 1;
    int seq = 0;
    // Each cell is written at the same place, label at 30, 190 and field at 30, 205, so only the
    // sequence number tells the rows apart.
    auto cell = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type) {
        InsertAdditionalHeaderField(q, caption, label, seq, f.S, f.ES, f.P, f.DP, f.EP);
        SetFieldLayout(q, 1, seq, 1, 1, 30, 100, 190, 15, 30, 100, 205, 15, Frame, Frame, data, type, 0);
        ++seq;
    };
    const TFlags all{1, 1, 1, 1, 1}, printOnly{0, 0, 0, 0, 1}, priced{p, 1, p, p, 1};
    // A return starts with the number and date of the invoice it refers to, in place of the terms
    // and shipping cells of the other kinds.
    if (pr) {
        cell(APT::PURCHASE_INV_NO.Text(), APT::RECEIPT_INV_NO.Text(), {1, 0, 1, 1, 1}, QStringLiteral("[Purchase No]"), 1);
        cell(APT::INV_DATE.Text(), APT::RECEIPT_INV_DATE.Text(), printOnly, QStringLiteral("[Purchase Date]"), 9);
    } else {
        cell(APT::TERM.Text(), APT::TERMS_LABEL.Text(), priced, QStringLiteral("[Term]"), 1);
        if (pi || ri)
            cell(APT::AMOUNT.Text(), InsertAccelerator(APT::AMOUNT.Text(), 5), priced, QStringLiteral("[Invoice Amount]"), 7);
        cell(QStringLiteral("FOB"), QStringLiteral("FO&B"), all, QStringLiteral("[FOB]"), 1);
        cell(APT::SHIP_VIA.Text(), InsertAccelerator(APT::SHIP_VIA.Text(), 6), all, QStringLiteral("[Ship Via]"), 1);
        if (pi || ri)
            cell(APT::SHIP_DATE.Text(), APT::SHIP_DATE.Text(), all, QStringLiteral("[Ship Date]"), 9);
        // Only an order has an expected date. Invoices and receipts get the ship date instead, and
        // DefineVariables splits the two variables in the same way.
        if (po)
            cell(APT::EXPECTED_DATE.Text(), InsertAccelerator(APT::EXPECTED_DATE.Text(), 1), all, QStringLiteral("[Expected Date]"), 9);
    }
    if (pr)
        cell(APT::VEND_TAXABLE.Text(), APT::VEND_IS_TAXABLE.Text(), printOnly, QStringLiteral("[Invoice Taxable]"), 9);
    if (!ri)
        cell(APT::INC_TAX.Text(), APT::INC_TAX.Text(), printOnly, QStringLiteral("[Inclusive Tax]"), 5);
    if (!po) {
        // The header warehouse is printable only when the company keeps one warehouse per document.
        AddAdditionalHeaderField(q, seq, APT::WAREHOUSE.Text(), QStringLiteral("[Warehouse]"), 1, 0, 0, 0,
                                 WarehousePerItem ? 0 : 1);
        // As with the line warehouse, the field is added without the lambda, so seq must be
        // stepped here to keep the next cell from reusing the number.
        ++seq;
    }
    if (pi || pr)
        cell(APT::FISCAL_RATE.Text(), APT::FISCAL_RATE.Text(), {r, r, 0, 0, 1}, QStringLiteral("[Fiscal Rate]"), 7);
    // A receipt gets neither rate nor currency cell, although DefineVariables still defines both
    // variables for it.
    if (!ri) {
        cell(APT::RATE.Text(), InsertAccelerator(APT::RATE.Text(), 3), {r, r, 1, 1, 1}, QStringLiteral("[Rate]"), 7);
        cell(APT::CURRENCY.Text(), APT::CURRENCY.Text(), printOnly, QStringLiteral("[Currency]"), 1);
    }
    if (pi) {
        cell(APT::INV_TAX_NO.Text(), APT::INV_TAX_NO.Text(), printOnly, QStringLiteral("[InvTax No]"), 1);
        cell(APT::VEND_SHIPMENT.Text(), APT::SHIP_VIA_VENDOR.Text(), printOnly, QStringLiteral("[Ship Via Vendor]"), 1);
    }
}

// Writes totals, amount in words, description and signature boxes. Sequence numbers and vertical
// positions are independent of each other: on an order the total has sequence 5 but stands at 455,
// below "Sub Tot After Disc" with sequence 7 at 365. Moving a row on the page means changing its
// y, not the order of the calls.
void TCreateTemplateAP::InsertFooterFields(TIBSQL& q)
{
    // Added to each vertical position in this method, so the whole footer moves as one block.
    // InsertOtherFields adds the same offset to stay in line with it.
    const int o = GetFooterOffset();
    const int p = GetPriceFlag();
    // In this method pi covers the received item as well, so both get the same rows and the same
    // numbering.
    const bool po = IsPurchaseOrder(), pi = IsPurchaseInvoice() || IsReceiveItem(), pr = IsPurchaseReturn(),
               mp = IsVendorPayment(), req = IsRequisition();
    const QString colon = QStringLiteral(" :");
    // Places one amount row: label at 470 and field at 570, each 100 wide. The given positions run
    // from 320 to 485 in steps of 15, the row height, so rows touch without overlapping; a kind
    // that leaves a row out keeps an empty strip there.
    auto amount = [&](int seq, const QString& caption, const QString& label, TFlags f, const QString& data, int y) {
        InsertFooterField(q, caption, label, seq, f.S, f.ES, f.P, f.DP, f.EP);
        SetFieldLayout(q, 3, seq, 1, 1, 470, 100, y + o, 15, 570, 100, y + o, 15, Frame, Frame, data, 7, 0);
    };
    // Sequence numbers of the amount rows leave gaps that differ by kind.
    int seq = 0;
    if (!mp && !req) {
        const TFlags total{p, p, p, p, 1}, every{p, p, p, p, p}, printable{0, 0, 0, 0, p};
        // Without a discount row, the taxes of a return move up to 1 and 2; on the other kinds
        // they are 2 and 3.
        const int tax = pr ? 1 : 2;
        amount(0, APT::SUB_TOTAL.Text(), APT::SUB_TOTAL.Text() + colon, total, QStringLiteral("[Sub Total]"), 320);
        if (!pr)
            amount(1, APT::DISCOUNT.Text(), APT::DISCOUNT.Text() + colon, every, QStringLiteral("[Discount]"), 335);
        amount(tax, QStringLiteral("Tax 1"), QStringLiteral("[Tax 1 Name] :"), every, QStringLiteral("[Tax 1 Amount]"), 380);
        amount(tax + 1, QStringLiteral("Tax 2"), QStringLiteral("[Tax 2 Name] :"), every, QStringLiteral("[Tax 2 Amount]"), 395);
        // Holds the last number used so far: 3 for an invoice, 2 for a return. An order goes on to
        // 4 with its freight row.
        int last = tax + 1;
        if (po)
            amount(++last, QStringLiteral("Est.Freight"), InsertAccelerator(APT::ESTIMATED_FREIGHT.Text(), 11) + colon, every,
                   QStringLiteral("[Freight]"), 425);
        // Number of the total row. Order: 4 + 1 = 5. Invoice or receipt: 3 + 1 + 2 = 6, leaving 4
        // and 5 unused. Return: 2 + 1 + 1 = 4, leaving 3 unused.
        const int totalSeq = last + 1 + (pr ? 1 : 0) + (pi ? 2 : 0);
        const QString totalLabel = po ? APT::TOTAL_ORDER.Text() + colon
                                      : (pr ? APT::TOTAL_RETURN.Text() + colon : QStringLiteral("Total :"));
        amount(totalSeq, QStringLiteral("Total"), totalLabel, total, QStringLiteral("[Invoice Amount]"), 455);
        seq = totalSeq + 1;
        // The rows from here on follow the total in number but stand between the earlier rows on
        // the page: 350 and 365 lie between the discount at 335 and the first tax at 380.
        if (!pr) {
            amount(seq++, QStringLiteral("Disc Inv %"), QStringLiteral("Disc Inv % :"), printable,
                   QStringLiteral("[Disc Inv %]"), 350);
            amount(seq++, APT::SUB_TOT_DISC.Text(), APT::SUB_TOT_AFTER_DISC.Text() + colon, printable,
                   QStringLiteral("[Sub Tot After Disc]"), 365);
        }
        amount(seq++, APT::SUB_TOT_TAX.Text(), APT::SUB_TOT_AFTER_TAX.Text() + colon, printable,
               QStringLiteral("[Sub Tot After Tax]"), 410);
        if (po) {
            amount(seq++, APT::SUB_TOT_FREIGHT.Text(), APT::SUB_TOT_AFTER_FREIGHT.Text() + colon, printable,
                   QStringLiteral("[Sub Tot After Freight]"), 440);
            amount(seq++, APT::DOWN_PAYMENT.Text(), APT::DOWN_PAYMENT.Text() + colon, printable, QStringLiteral("[Down Payment]"), 470);
        }
        if (!pr) {
            // Leaves another gap on invoices and receipts: their rows after the total end at 9,
            // and the balance becomes 13 instead of 10. On an order it follows directly, as 11.
            if (pi)
                seq += 3;
            amount(seq++, APT::BALANCE.Text(), APT::BALANCE.Text() + QStringLiteral(":"), printable, QStringLiteral("[Balance]"), 485);
        }
    } else if (mp) {
        const TFlags all{1, 1, 1, 1, 1};
        // The payment's labels are used without an added colon, since two of the texts already end
        // in one.
        amount(0, APT::TOTAL_OWING.Text(), APT::TOTAL_OWING.Text(), all, QStringLiteral("[Total Owing]"), 320);
        amount(1, APT::TOTAL_DISCOUNT.Text(), APT::TOTAL_DISCOUNT.Text(), all, QStringLiteral("[Total Discount]"), 335);
        amount(2, APT::TOTAL_PAYMENT.Text(), APT::TOTAL_PAYMENT.Text(), all, QStringLiteral("[Total Payment]"), 350);
        amount(3, QStringLiteral("Total Settlement"), QStringLiteral("Total Settlement"), {0, 1, 1, 1, 1},
               QStringLiteral("[Total Settlement]"), 365);
        // The payment rows above used fixed numbers 0 to 3, so the shared rows below go on from 4.
        // For a requisition seq is still 0 at this point.
        seq = 4;
    }
    // A requisition has no amount to put into words, and DefineVariables gives it no Say variable.
    if (!req) {
        InsertFooterField(q, APT::SAY.Text(), APT::SAY.Text(), seq, 0, 0, p, p, 1);
        // The label gets frame 0 and only the field gets Frame. The row shares its height with the
        // first amount row at 320, on the other side of the footer.
        SetFieldLayout(q, 3, seq, 1, 1, AmountInWordsRow::LabelX, AmountInWordsRow::LabelWidth, 320 + o, 15,
                       AmountInWordsRow::FieldX, AmountInWordsRow::FieldWidth, 320 + o, 15, 0, Frame, QStringLiteral("[Say]"), 1,
                       0);
        ++seq;
    }
    const QString description = mp ? APT::MEMO.Text() : APT::DESCRIPTION.Text();
    InsertFooterField(q, description, description, seq, 1, 1, 1, 1, 1);
    // The text ends in \r and a space, which gives it a second, blank line; the field's height of
    // 30 has room for two lines of 15. A payment reads the same variable under the caption "Memo".
    SetFieldLayout(q, 3, seq, 1, 1, 30, 190, 340 + o, 15, 30, 190, 355 + o, 30, Frame, Frame,
                   QStringLiteral("[Invoice Description]\r "), 1, 0);
    ++seq;
    // The description, with sequence 0, is the whole footer of a requisition, so the signature
    // boxes are left out.
    if (req)
        return;
    // The label part is hidden and has no size. The caption reaches the page through the field's
    // text, which SignatureText builds from it.
    auto signature = [&](const QString& caption, int x) {
        InsertFooterField(q, caption, caption, seq, 0, 0, 1, 1, 1);
        SetFieldLayout(q, 3, seq, 0, 1, 0, 0, 0, 0, x, SignatureBox::Width, 440 + o, SignatureBox::Height, 0, 0,
                       SignatureText(caption), 1, SignatureBox::FontSize);
        ++seq;
    };
    signature(APT::PREPARED_BY.Text(), 30);
    // The boxes stand 90 apart: 30, 120, 210 and 300. Orders and returns skip the one at 120 and
    // leave that place empty, because the approval box stays at 210.
    if (pi || mp)
        signature(APT::REVIEWED_BY.Text(), 120);
    if (mp) {
        signature(APT::PAID_BY.Text(), 210);
        signature(APT::RECEIVED_BY.Text(), 300);
    } else {
        signature(APT::APPROVED_BY.Text(), 210);
    }
}

// Writes the optional rows under the footer band, with flags 0, 0, 0, 0, 1 throughout. A
// requisition does not call this method.
void TCreateTemplateAP::InsertOtherFields(TIBSQL& q)
{
    const int o = GetFooterOffset();
    int seq = 0;
    auto row = [&](const QString& caption, const QString& label, const QString& data, int type, int lx, int ly, int lw,
                   int fx, int fy, int fw, int showLabel, int showField) {
        InsertOtherField(q, caption, label, seq, 0, 0, 0, 0, 1);
        // A label width of 0 stands for "no label": its y and height are then set to 0 as well, so
        // the footer offset does not leak into an empty rectangle. [Phone] is such a row, and its
        // label becomes 0, 0, 0, 0.
        const bool noLabel = lw == 0;
        SetFieldLayout(q, 5, seq, showLabel, showField, lx, lw, noLabel ? 0 : ly + o, noLabel ? 0 : 13, fx, fw, fy + o, 13,
                       Frame, Frame, data, type, 0);
        ++seq;
    };
    // Only the invoice proper gets these rows, not the receipt, though DefineVariables defines the
    // variables behind them for both.
    if (IsPurchaseInvoice()) {
        row(APT::TOT_ITM_AMT.Text(), APT::TOTAL_ITEM_AMOUNT.Text(), QStringLiteral("[Total Item Amount]"), 7, 345, 457, 57, 402, 457, 57, 1, 1);
        row(APT::TOT_EXPENSE.Text(), APT::TOTAL_EXPENSE.Text(), QStringLiteral("[Total Expense]"), 7, 345, 470, 57, 402, 470, 57, 1, 1);
        row(APT::FREIGHT_ACCOUNT.Text(), APT::FREIGHT_ACCOUNT.Text(), QStringLiteral("[Freight Account]"), 1, 225, 340, 57, 282, 340, 57, 1, 1);
        row(APT::CHEQUE_NO.Text(), APT::CHEQUE_NO.Text(), QStringLiteral("[Cheque No]"), 1, 225, 353, 57, 282, 353, 57, 1, 1);
        row(APT::CHEQUE_DATE.Text(), APT::CHEQUE_DATE.Text(), QStringLiteral("[Cheque Date]"), 9, 225, 366, 57, 282, 366, 57, 1, 1);
        row(APT::PAID_FROM.Text(), APT::PAID_FROM.Text(), QStringLiteral("[Paid From]"), 1, 225, 379, 57, 282, 379, 57, 1, 1);
    }
    // TotalItem and TotalQuantity are not defined for a payment, so its rows begin with the
    // vendor's phone number.
    if (!IsVendorPayment()) {
        row(QStringLiteral("Total Item"), QStringLiteral("Total Item"), QStringLiteral("[TotalItem]"), 7, 225, 392, 57, 282, 392, 57, 1, 1);
        row(APT::TOTAL_QUANTITY.Text(), APT::TOTAL_QUANTITY.Text(), QStringLiteral("[TotalQuantity]"), 7, 225, 405, 57, 282, 405, 57, 1, 1);
    }
    row(APT::VEND_PHONE.Text(), APT::VENDOR_PHONE.Text(), QStringLiteral("[Phone]"), 1, 0, 0, 0, 225, 418, 114, 0, 1);
    row(APT::VENDOR_FAX.Text(), APT::VENDOR_FAX.Text(), QStringLiteral("[Fax]"), 1, 0, 0, 0, 345, 340, 114, 0, 1);
    row(APT::VEND_CONTACT.Text(), APT::VENDOR_CONTACT.Text(), QStringLiteral("[Contact Person]"), 1, 0, 0, 0, 345, 353, 114, 0, 1);
    row(APT::VENDOR_EMAIL.Text(), APT::VENDOR_EMAIL.Text(), QStringLiteral("[Email]"), 1, 0, 0, 0, 345, 366, 114, 0, 1);
    // Unlike the contact rows above, this one keeps a full label rectangle, exactly behind the
    // field, and hides it with the first of the two closing flags.
    row(APT::VEND_WEB_PAGE.Text(), APT::VEND_WEB_PAGE.Text(), QStringLiteral("[Web]"), 1, 345, 379, 114, 345, 379, 114, 0, 1);
    for (int i = 1; i <= 3; ++i) {
        const QString name = QStringLiteral("User Define %1").arg(i);
        // Continues the column in steps of 13, the row height: 392, 405 and 418.
        const int y = 392 + (i - 1) * 13;
        // Here the label is shown and the field hidden, with no data expression. The row prints
        // its own name and reads no variable.
        row(name, name, QString(), 1, 345, y, 114, 345, y, 114, 1, 0);
    }
}

// Fills the report's dictionary for the current kind. The values are mostly expression texts for
// the report to evaluate, and several name variables that are added further down. A name in
// brackets has to exist for that kind under exactly the same spelling. Requisitions extend this
// list in their own version.
void TCreateTemplateAP::DefineVariables(TfrxReport& report)
{
    const bool po = IsPurchaseOrder(), pi = IsPurchaseInvoice(), ri = IsReceiveItem(), pr = IsPurchaseReturn(),
               req = IsRequisition(), mp = IsVendorPayment(), rn = IsReturnNote();
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    // The three helpers name a column of the master, detail and other detail query. The column
    // must be returned, or aliased, by the matching SQL getter of the class, and nothing in this
    // method checks that.
    const auto m = [this](const char* column) { return MasterFieldExpr(QString::fromLatin1(column)); };
    const auto d = [this](const char* column) { return DetailFieldExpr(QString::fromLatin1(column)); };
    const auto o = [this](const char* column) { return OtherDetailFieldExpr(QString::fromLatin1(column)); };
    const auto add = [v](const char* name, const QVariant& value) { v->Add(QString::fromLatin1(name), value); };
    // The doubled form is needed because both words are placed between single quotes below, in
    // "Apply to items" and "Cancel Qty".
    const QString yes = DoubledQuotes(APT::YES.Text()), no = DoubledQuotes(APT::NO.Text());
    // Starting value only. The return note's footer expressions take the page number modulo
    // TOTPAGES, so the real number of pages has to be set before they are evaluated.
    if (rn)
        add("TOTPAGES", QStringLiteral("0"));
    v->AddCategory(QStringLiteral(" Invoice"));
    if (!mp) {
        // One name serves all kinds but the payment. The order and requisition queries alias their
        // own number and date to InvoiceNo and InvoiceDate, which is what makes this line work for
        // them.
        add("Invoice Number", m("InvoiceNo"));
        add("Invoice Date", m("InvoiceDate"));
        if (pr) {
            add("Purchase No", m("PurchaseNo"));
            add("Purchase Date", m("PurchaseDate"));
        } else if (!req) {
            // Also defined for invoices and receipts, whose query supplies ShipTo1 to ShipTo5 as
            // null columns for this purpose.
            for (int i = 1; i <= 5; ++i)
                v->Add(QStringLiteral("Ship to %1").arg(i), MasterFieldExpr(QStringLiteral("Shipto%1").arg(i)));
        }
        if (po) {
            add("Expected Date", ExprZeroToEmpty(m("Expected")));
            // The order query returns no FiscalRate, so its Rate stands in. The variable has to
            // exist because the tax expressions below test it.
            add("Fiscal Rate", m("Rate"));
        } else if (!req) {
            add("Warehouse", m("WarehouseName"));
            add("Fiscal Rate", m("FiscalRate"));
        }
    }
    if (!mp && !req) {
        // Two sums that start at 0: SubTot for the item lines and SubTot2 for the expense lines,
        // as the two invoice totals below show. "Sub Total" adds them, so it also holds for kinds
        // without expense lines, where SubTot2 stays 0.
        add("SubTot", QStringLiteral("0"));
        add("SubTot2", QStringLiteral("0"));
        add("Sub Total", QStringLiteral("[[SubTot]+[SubTot2]]"));
        if (pi || ri) {
            add("Ship Date", ExprZeroToEmpty(m("ShipDate")));
            // Joins the two parts of the tax invoice number with a blank between them.
            add("InvTax No", QStringLiteral("[%1]+' '+[%2]").arg(m("InvTaxNo1"), m("InvTaxNo2")));
            add("Tax Date", ExprZeroToEmpty(m("TaxDate")));
            // The invoice query returns null for this column and the next one; they are there so
            // that the dictionary can be the same for each kind that reads them.
            add("Apply to items", ExprYesNo(m("FreightToCost")));
            add("Charge to vendor", ExprYesNo(m("FreightToVendor")));
            add("Freight Account", m("FreightAccnt"));
            add("Paid From", m("PaidFrom"));
            add("Total Item Amount", QStringLiteral("SubTot"));
            add("Total Expense", QStringLiteral("SubTot2"));
            add("Ship Via Vendor", m("ShipVendor"));
        }
        add("Ship Via", m("ShipName"));
        add("FOB", m("FOB"));
        add("Term", m("TermName"));
        add("TermsDesc", m("TermMemo"));
        add("Inclusive Tax", ExprYesNo(m("InclusiveTax")));
        add("Invoice Taxable", ExprYesNo(m("InvoiceIsTaxable")));
        if (pr) {
            add("Tax No", m("TaxNo"));
            add("Tax Date", m("TaxDate"));
            add("Inv TaxNo1", m("InvTaxNo1"));
            add("Inv TaxNo2", m("InvTaxNo2"));
            add("Inv Tax Date", m("InvTaxDate"));
            // Fixed at 0 for a return, so "Sub Tot After Disc" below can subtract it on all priced
            // kinds without a special case.
            add("Discount", QStringLiteral("0"));
            // The stored amount excludes tax unless InclusiveTax is 1, and freight is added in
            // both cases. With an amount of 1000, taxes of 100 and 0 and freight of 50, the result
            // is 1150; with inclusive tax it is 1050. The four values go in through one arg call,
            // so a percent sign inside one of them is not taken for another marker.
            add("Invoice Amount", QStringLiteral("[if(%1=1,%2,%2+%3+%4) + [Freight]]")
                                      .arg(m("InclusiveTax"), m("InvoiceAmount"), QStringLiteral("[Tax 1 Amount]"),
                                           QStringLiteral("[Tax 2 Amount]")));
            // A return has no such setting of its own, so the answer is derived: no when the
            // freight is 0, otherwise yes.
            add("Apply to items", QStringLiteral("[if(%1=0,'%2','%3')]").arg(m("Freight"), no, yes));
        } else {
            add("Discount", m("CashDiscount"));
            add("Invoice Amount", m("InvoiceAmount"));
        }
        // Payment is the common name for the advance: the order query aliases its DP column to it,
        // and the return query its DPAmount, with null turned into 0.
        add("Down Payment", m("Payment"));
        if (pi)
            add("DP Tax", ExprNullToZero(m("DPTax")));
        if (po) {
            add("DP Used", ExprNullToZero(m("DPUsed")));
            // What is left of the order's down payment: 500 paid with 200 used leaves 200 less,
            // that is 300.
            add("Available DP", QStringLiteral("[[Down Payment] - [DP Used]]"));
        }
        add("Tax 1 Name", m("TaxName1"));
        add("Tax 2 Name", m("TaxName2"));
        // With a fiscal rate of 1 the rounded tax is printed, otherwise the unrounded one. The two
        // source variables are added just below, so the expression relies on being evaluated after
        // the dictionary is filled. The second tax works the same way.
        add("Tax 1 Amount", QStringLiteral("[IF([Fiscal Rate] = 1,[RoundedTax1Amt],[Tax1Amt])]"));
        add("RoundedTax1Amt", m("RoundedTax1Amount"));
        add("Tax1Amt", m("Tax1Amount"));
        add("Tax 2 Amount", QStringLiteral("[IF([Fiscal Rate] = 1,[RoundedTax2Amt],[Tax2Amt])]"));
        add("RoundedTax2Amt", m("RoundedTax2Amount"));
        add("Tax2Amt", m("Tax2Amount"));
        // Empty becomes 0, so the row shows a number even when no percentage was entered.
        add("Disc Inv %", ExprEmptyToZero(m("CashDiscPC")));
        add("Sub Tot After Disc", QStringLiteral("[[Sub Total] - [Discount]]"));
        // Taxes are added only when they are not already in the prices. A sub total of 1000 with a
        // discount of 100 and taxes of 90 gives 990, or 900 when InclusiveTax is 1.
        add("Sub Tot After Tax",
            QStringLiteral("[if(%1=1, [Sub Tot After Disc], [Sub Tot After Disc]+[Tax 1 Amount]+[Tax 2 Amount])]")
                .arg(m("InclusiveTax")));
        // Freight belongs to orders and returns only. The return's Invoice Amount above reads
        // [Freight], so this condition must go on covering returns.
        if (po || pr) {
            add("Sub Tot After Freight", QStringLiteral("[[Sub Tot After Tax] + [Freight]]"));
            add("Freight", m("Freight"));
        }
        add("Balance", QStringLiteral("[Invoice Amount]-[Down Payment]"));
        // Counters starting at 0. This block is skipped for requisitions, whose own
        // DefineVariables adds both names again.
        add("TotalItem", QStringLiteral("0"));
        add("TotalQuantity", QStringLiteral("0"));
    }
    if (pi || ri || mp) {
        add("Form No", m("SequenceNo"));
        add("Cheque No", m("ChequeNo"));
        add("Cheque Date", ExprZeroToEmpty(m("ChequeDate")));
    }
    if (mp) {
        // Currencies of the bank account, the company and the vendor, with the cheque's amount and
        // rate, all from the payment's master query. Comparing the three currencies decides
        // whether and in which direction the cheque amount is converted.
        const QString b = m("BankCurr"), c = m("ChequeAmount"), f = m("DefCurr"), r = m("Rate"), vc = m("VendCurr");
        // A vendor in a foreign currency paid from a home-currency account: times the rate; a
        // home-currency vendor paid from a foreign-currency account: divided by it.
        const QString x = QStringLiteral("if(%1=%2, %3*%4, %3)").arg(f, b, c, r);
        const QString y = QStringLiteral("if(%1<>%2, %3/%4, %3)").arg(f, b, c, r);
        add("Payment Date", ExprZeroToEmpty(m("PaymentDate")));
        // Takes x for a vendor in foreign currency and y for one in the home currency. With a
        // cheque of 200 and a rate of 10: foreign vendor, home bank gives 2000; home vendor,
        // foreign bank gives 20; with vendor and bank both home or both foreign it stays 200.
        add("Cheque Amount", QStringLiteral("[if(%1<>%2,%3,%4)]").arg(f, vc, x, y));
        add("Bank", m("BankAccnt"));
        add("Bank Name", m("BankName"));
        // Called by name when the report evaluates it, like TotalDiscount() and TotalSettlement()
        // below, so these functions have to be known to the report.
        add("Bank Balance", QStringLiteral("BankBalance()"));
        add("Fiscal Payment", ExprYesNo(m("FiscalPmt")));
        add("Void Cheque", ExprYesNo(m("Void")));
        add("Payee", m("Payee"));
        // A running sum: the total prints in the page footer of the last page and counts the
        // invoices of every page, not only of that page.
        add("Total Owing", QStringLiteral("[Sum([Invoice Owing], MasterData1, 2)]"));
        add("Total Discount", QStringLiteral("TotalDiscount()"));
        // The cheque amount as stored, without the currency conversion applied to "Cheque Amount".
        // The amount in words uses the converted value.
        add("Total Payment", m("ChequeAmount"));
        add("Total Settlement", QStringLiteral("TotalSettlement()"));
        add("Dept No", m("DeptNo"));
        add("Dept Name", m("DeptName"));
        add("Project No", m("ProjectNo"));
        add("Project Name", m("ProjectName"));
    }
    add("Invoice Description", m("Description"));
    // The variable bears the same name as the parameter in the where clauses of the queries. It
    // starts at -1 until a document's key is put in.
    v->Add(GetKeyField(), -1);
    if (!req) {
        add("Currency", m("CurrencyName"));
        add("Rate", m("Rate"));
        add("Say", mp ? QStringLiteral("SayIt( [Cheque Amount] )") : QStringLiteral("SayIt( [Invoice Amount] )"));
        if (rn) {
            add("SubTotBase", QStringLiteral("0"));
            // Adds SubTotBase_, RoundedTax1Amt_ and RoundedTax2Amt_, which the note's footer
            // prints. Each shows its amount only on a page whose number divides evenly by
            // TOTPAGES. With two pages, page 1 gives 1 and prints 0, page 2 gives 0 and prints the
            // amount.
            for (const char* name : {"SubTotBase", "RoundedTax1Amt", "RoundedTax2Amt"})
                v->Add(QString::fromLatin1(name) + QLatin1Char('_'),
                       QStringLiteral("[if((Page# mod TOTPAGES)=0,[%1],0)]").arg(QString::fromLatin1(name)));
        }
    }
    // Reads SNList, which the invoice and return queries take from a left joined view, so
    // documents without serial numbers still print.
    if (pi || ri || pr)
        add("Serial Numbers", m("SNList"));
    v->AddCategory(QStringLiteral(" Invoice Item"));
    // The dataset the item list prints from, by its name on the data page.
    v->Add(QStringLiteral("Dataset"), GetDetailTable());
    // The lines of a payment are invoices, not items, so they get a different set of names.
    // InsertDetailFields of the payment class refers to that set.
    if (mp) {
        DefinePaymentLineVariables(report, QStringLiteral("Discount"));
    } else {
        add("Item No", d("ItemNo"));
        // The return query aliases its ItemDescription column to ItemOvDesc so that this one
        // reading fits all item kinds.
        add("Item Description", d("ItemOvDesc"));
        if (!req) {
            // Most kinds start from BrutoUnitPrice and subtract the discount afterwards through
            // "Disc Itm Amt". The return note takes UnitPrice instead.
            add("Unit Price", rn ? d("UnitPrice") : d("BrutoUnitPrice"));
            // The 0 for returns keeps the discount formula valid: their detail query has no
            // ItemDiscPC column, and Amount still subtracts [Disc Itm Amt].
            add("Item Discount", pr ? QStringLiteral("0") : ExprEmptyToZero(d("ItemDiscPC")));
        }
        add("ItemType", d("ItemType"));
        add("Unit", d("ItemUnit"));
        add("Quantity", d("Quantity"));
        if (!req) {
            add("Tax Codes", d("TaxCodes"));
            // Line amount before document discount and tax. A quantity of 3 at 100 gives a gross
            // of 300; when the discount comes to 10 per unit, 30 is taken off and 270 remains.
            add("Amount", QStringLiteral("[[Gross Itm Amt]-[Disc Itm Amt]]"));
            // The line amount times the fiscal rate, for the note's last column, whose heading
            // asks for rupiah.
            if (rn)
                add("Base Amount", QStringLiteral("[Amount]*[Fiscal Rate]"));
        }
        add("Ratio 2", d("Ratio2"));
        add("Ratio 3", d("Ratio3"));
        add("Default Unit", d("Unit1"));
        add("Unit 2", d("Unit2"));
        add("Unit 3", d("Unit3"));
        if (!req) {
            // The product is multiplied and divided by 10000 only up to 92,000,000,000, so the
            // value in between does not go beyond 920,000,000,000,000. Larger products are used as
            // they are. The product is written out in each branch, so a change to one must be made
            // in all of them.
            add("Gross Itm Amt", QStringLiteral("[IF(([Quantity]*[Unit Price])>92000000000, ([Quantity]*[Unit Price]), "
                                                "([Quantity]*[Unit Price]) * 10000/10000)]"));
            // Same limit and same detour as the gross amount. CalcPercent works on the price of
            // one unit, and the result is then multiplied by the quantity.
            add("Disc Itm Amt",
                QStringLiteral("[IF(([CalcPercent([Item Discount],[Unit Price], 8)] * [Quantity])>92000000000, "
                               "[CalcPercent([Item Discount],[Unit Price], 8)] * [Quantity], ([CalcPercent([Item "
                               "Discount],[Unit Price], 8)] * [Quantity]) * 10000/10000)]"));
        }
        // Converts the line quantity to the item's first unit. A line of 3 in Unit 2 with a Ratio
        // 2 of 12 gives 36, Unit 3 uses Ratio 3, and a line in any other unit keeps its quantity.
        add("Default Qty", QStringLiteral("[if([Unit]=[Unit 2], [Quantity]*[Ratio 2], [if([Unit]=[Unit 3], "
                                          "[Quantity]*[Ratio 3], [Quantity])] )]"));
        add("Item Notes", d("Notes"));
        add("Department", d("DEPTNO"));
        add("DeptName", d("DeptName"));
        add("Project", d("PROJECTNO"));
        add("ProjectName", d("ProjectName"));
        // The order's detail query returns no WPIName. The requisition's does, as an empty column,
        // because it passes this test too.
        if (!po)
            add("WPIName", d("WPIName"));
        for (int i = 1; i <= 10; ++i)
            v->Add(QStringLiteral("Reserved%1").arg(i), DetailFieldExpr(QStringLiteral("ItemReserved%1").arg(i)));
        if (pi || ri || pr)
            add("SN Expired date", d("SNExpDate"));
        if (po) {
            add("Closed", ExprYesNo(d("Closed")));
            add("Received Qty", d("QtyRecv"));
            // What was ordered but will not come once the line is closed: 10 ordered and 6
            // received gives 4, and an open line gives 0. The test compares displayed words, so it
            // holds only while ExprYesNo yields this same text for a closed line.
            add("Cancel Qty", QStringLiteral("[IF([Closed]='%1',[Quantity] - [Received Qty],0)]").arg(yes));
            add("Request No", d("RequestNo"));
        }
        if (pi || ri) {
            add("PO No", d("PONO"));
            add("Request No", d("RequestNo"));
        }
        // PINO is the alias the invoice detail query gives to the INVOICENO column of its line
        // source.
        if (pi)
            add("RI No", d("PINO"));
        if (req) {
            add("Required Date", d("ReqDate"));
            // The requisition query keeps the line's own notes under Notes and returns the item's
            // as ItemNotes, so this reads what was entered on the line.
            add("Reason", d("Notes"));
            add("Qty Ordered", d("QTYORDERED"));
            add("Qty Received", d("QTYRECEIVED"));
        }
    }
    add("No", QStringLiteral("[LINE#]"));
    // Works out what a returned unit cost on the original invoice. At an invoice price of 100 with
    // 10 off, "Price PI" is 90. If that was per box with a unit ratio of 12 and the return counts
    // single pieces with a ratio of 1, "Price Tax PI" is 90 / 12 * 1 = 7.5, then times the fiscal
    // rate.
    if (rn) {
        add("Unit Ratio", ExprNullToZero(d("UnitRatio")));
        add("Unit Price PI", d("PIUnitPrice"));
        add("Unit Ratio PI", ExprNullToZero(d("PIUnitRatio")));
        add("Item Disc PI", ExprEmptyToZero(d("PIItemDiscPC")));
        add("Item Disc Amt PI", QStringLiteral("[CalcPercent([Item Disc PI],[Unit Price PI])]"));
        add("Price PI", QStringLiteral("[Unit Price PI]-[Item Disc Amt PI]"));
        add("Price Tax PI", QStringLiteral("[[[Price PI]/[Unit Ratio PI]]*[Unit Ratio]]*[Fiscal Rate]"));
    }
    if (pi) {
        v->AddCategory(QStringLiteral(" Expense"));
        // The second dataset of an invoice, with its expense lines. The payment uses the same
        // variable name for its order lines further down; the two blocks belong to different
        // kinds, so the names do not meet.
        v->Add(QStringLiteral("Dataset1"), GetOtherDetailTable());
        add("Account No", o("GLAccount"));
        add("Account Name", o("AccountName"));
        // Named "Amount2" because "Amount" is already the item line's variable in this same
        // dictionary. The expense column's placeholder has to use the name with the digit.
        add("Amount2", o("GLAmount"));
        add("Account Dept", o("DeptNo"));
        add("Account Project", o("ProjectNo"));
        add("Notes", o("Description"));
    }
    if (mp) {
        v->AddCategory(QStringLiteral(" PO"));
        v->Add(QStringLiteral("Dataset1"), GetOtherDetailTable());
        add("PO Number", o("PONo"));
        add("PO Date", o("PODate"));
        add("PO Due", o("PODue"));
        add("PO Owing", o("POOwing"));
        add("PO Amount", o("Amount"));
        add("PO Payment", o("PaymentAmount"));
        // Multiplied by the rate only when the payment is marked as fiscal: a payment of 100 at a
        // rate of 10 gives 1000, otherwise it stays 100.
        add("PO Equiv Amount", QStringLiteral("[if([%1]=1,[[PO Payment]*[Rate]],[PO Payment] )]").arg(m("FiscalPmt")));
        add("PO Description", o("Description"));
        // Prints account and name as one text with a hyphen between them. The explicit QString is
        // needed when Qt's string builder is switched on, as the sum is then a builder object that
        // does not convert to a QVariant.
        add("PO DP Account", QString(o("DPAccount") + QStringLiteral("+'-'+") + o("AccountName")));
    }
    // A requisition has no vendor, and its query reads none of these columns.
    if (!req) {
        v->AddCategory(QStringLiteral(" Vendor"));
        add("Vendor Name", m("Name"));
        add("Address 1", m("AddressLine1"));
        add("Address 2", m("AddressLine2"));
        add("City", m("City"));
        add("Zip Code", m("ZipCode"));
        add("Country", m("Country"));
        add("State/Province", m("StateProv"));
        add("Vendor Number", m("PersonNo"));
        add("Phone", m("Phone"));
        add("Contact Person", m("Contact"));
        add("Fax", m("Fax"));
        add("Email", m("Email"));
        add("Web", m("WebPage"));
        // Both columns come from GetVendorTaxColumns, so an override of that method must keep
        // returning them.
        if (pr) {
            add("Tax Address 1", m("TaxAddress1"));
            add("Tax Address 2", m("TaxAddress2"));
        }
        // Besides the invoice query, only the return note's version of GetVendorTaxColumns selects
        // these two columns. A plain return lacks them and so gets no variables for them.
        if (rn || pi) {
            add("Vendor Tax SN", m("TAX1EXEMPTIONNO"));
            add("Vendor PKP", m("TAX2EXEMPTIONNO"));
        }
        // Same counts as in VendorReservedColumns: ten text columns, then three numeric ones and
        // two dates.
        for (int i = 1; i <= 10; ++i)
            v->Add(QStringLiteral("Char Reserved%1").arg(i), MasterFieldExpr(QStringLiteral("CHRRESERVED%1").arg(i)));
        for (int i = 1; i <= 3; ++i)
            v->Add(QStringLiteral("Numeric Reserved%1").arg(i), MasterFieldExpr(QStringLiteral("CURRRESERVED%1").arg(i)));
        add("Date Reserved1", m("DATERESERVED1"));
        add("Date Reserved2", m("DATERESERVED2"));
    }
}

// ---- purchase order ----

QString TCreateTemplatePO::GetTemplateName() const
{
    // The number is the template type in TemplateStore. The name is also used as the form's title,
    // so renaming the type changes newly created templates.
    return TemplateStore::TypeName(6);
}

void TCreateTemplatePO::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    // Only this call is given the template's ID; the row writers after it get just the query, so
    // it has to stay first.
    InsertTemplateRow(q, templateID, name, groupName);
    InsertTitle(q, GetTemplateName());
    SetTitleLayout(q);
    // InsertAccelerator gets the translated text, so the position counts within the current
    // language's wording, not the English one.
    HeaderRow(q, 1, APT::VENDOR.Text(), InsertAccelerator(APT::VENDOR.Text(), 4), QStringLiteral("[Vendor Name]"), 1, 1, 0, 1, 1, 1,
              1, 30, 82, 200, 15, 30, 97, 200, 15);
    // The height of 75 holds the five lines of the block at 15 each.
    HeaderRow(q, 2, APT::SHIP_TO.Text(), InsertAccelerator(APT::SHIP_TO.Text(), 2), ShipToBlock(), 1, 1, 1, 1, 1, 1, 1, 240, 90, 200,
              15, 240, 105, 200, 75);
    HeaderRow(q, 3, APT::PO_DATE.Text(), InsertAccelerator(APT::PO_DATE.Text(), 1), QStringLiteral("[Invoice Date]"), 9, 1, 1, 1, 1,
              1, 1, 470, 80, 100, 15, 470, 95, 100, 15);
    HeaderRow(q, 4, APT::PO_NUMBER.Text(), InsertAccelerator(APT::PO_NUMBER.Text(), 2), QStringLiteral("[Invoice Number]"), 1, 1, 0,
              1, 1, 1, 1, 590, 80, 100, 15, 590, 95, 100, 15);
    // The address has a hidden label and starts at 112, exactly where the vendor name above it
    // ends (97 + 15), so the two read as one block.
    HeaderRow(q, 5, APT::VEND_ADDR.Text(), QString(), VendorAddressBlock(), 1, 1, 1, 1, 1, 1, 0, 30, 90, 200, 15, 30, 112, 200,
              75);
    HeaderRow(q, 6, APT::VEND_TAXABLE.Text(), APT::VEND_IS_TAXABLE_PO.Text(), QStringLiteral("[Invoice Taxable]"), 5, 1, 0, 1, 1, 1,
              1, 590, 120, 100, 15, 590, 135, 100, 15);
    InsertAdditionalHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
}

// Returns one row for the order, with its columns renamed to the names the shared DefineVariables
// reads: PONo as InvoiceNo, POAmount as InvoiceAmount, DP as Payment, VendorIsTaxable as
// InvoiceIsTaxable. Dropping an alias breaks the variable behind it. The vendor is joined with an
// inner join, so an order without one yields no row; terms, shipment and taxes may be missing. The
// currency is the vendor's.
QString TCreateTemplatePO::GetMasterSQL() const
{
    return QStringLiteral(
               "Select p.POID, p.PONo InvoiceNo, p.PODate InvoiceDate, p.Description, p.ShipTo1, p.ShipTo2, p.ShipTo3, "
               "p.ShipTo4, p.ShipTo5, p.RoundedTax1Amount, p.RoundedTax2Amount, p.Expected, p.POAmount InvoiceAmount, "
               "p.DP Payment, p.DPUsed, p.CashDiscount, p.Rate, p.InclusiveTax, p.FOB, p.VendorIsTaxable "
               "InvoiceIsTaxable, p.Tax1Amount, p.Tax2Amount, p.CashDiscPC, p.Freight,\r\n"
               "v.Name, v.AddressLine1, v.AddressLine2, v.City, v.StateProv, v.PersonNo, v.ZipCode, v.Country, "
               "v.Contact, v.Phone, v.Fax, v.email, v.Webpage,\r\n"
               "t.TermName, t.TermMemo, cu.CurrencyName, s.Name ShipName, x1.TaxName TaxName1, x2.TaxName TaxName2, "
               "%1\r\n"
               "from PO p\r\n"
               "inner join PersonData v on v.ID=p.VendorID\r\n"
               "left outer join Currency cu on cu.CurrencyID=v.CurrencyID\r\n"
               "left outer join TermOPmt t on t.TermID=p.TermID\r\n"
               "left outer join Shipment s on s.ShipID=p.ShipVia\r\n"
               "left outer join Tax x1 on x1.TaxCode=p.Tax1Code\r\n"
               "left outer join Tax x2 on x2.TaxCode=p.Tax2Code\r\n"
               "Where p.POID=:%2")
        .arg(VendorReservedColumns(QStringLiteral("v")), GetKeyField());
}

// One row per order line in entry order. The item must exist, as its join is an inner one;
// department, project and requisition are optional. The requisition's number comes back as
// RequestNo.
QString TCreateTemplatePO::GetDetailSQL() const
{
    return QStringLiteral(
               "Select a.ItemNo, a.ItemOvDesc, a.Quantity, a.UnitPrice, a.ItemUnit, a.ItemDiscPC, a.BrutoUnitPrice, "
               "a.TaxCodes, a.Closed, a.QtyRecv, a.ItemReserved1, a.ItemReserved2, a.ItemReserved3, a.ItemReserved4, "
               "a.ItemReserved5, a.ItemReserved6, a.ItemReserved7, a.ItemReserved8, a.ItemReserved9, a.ItemReserved10, "
               "D.DEPTNO, R.PROJECTNO, D.DeptName, R.ProjectName, I.Unit1, I.Unit2, I.Unit3, I.Ratio2, I.Ratio3, "
               "I.Notes, I.ItemType, P.ReqNo RequestNo\r\n"
               "from PODet a\r\n"
               "inner join Item I on I.ItemNo=a.ItemNo\r\n"
               "left outer join Department D on D.DeptID=a.DeptID\r\n"
               "left outer join Project R on R.ProjectID=a.ProjectID\r\n"
               "left outer join Requisition P on P.ReqID=a.ReqID\r\n"
               "Where a.POID=:%1\r\n"
               "ORDER BY a.Seq")
        .arg(GetKeyField());
}

// ---- purchase invoice and receive item ----

QString TCreateTemplatePI::GetTemplateName() const
{
    return TemplateStore::TypeName(4);
}

QString TCreateTemplatePI::GetTitleCaption() const
{
    return APT::TITLE_PI.Text();
}

QString TCreateTemplateRI::GetTemplateName() const
{
    return TemplateStore::TypeName(5);
}

// Replaces the invoice's caption in the shared InsertTemplateFields, which asks for the title
// through this method and not through the type name.
QString TCreateTemplateRI::GetTitleCaption() const
{
    return APT::TITLE_RI.Text();
}

// Lays out both the purchase invoice and the received item. The kind changes the title, the
// wording of number and date, and whether the expense grid is added; the header positions are the
// same for both.
void TCreateTemplatePI::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    const bool ri = IsReceiveItem();
    const int p = GetPriceFlag();
    InsertTemplateRow(q, templateID, name, groupName);
    InsertTitle(q, GetTitleCaption());
    SetTitleLayout(q);
    HeaderRow(q, 1, APT::VENDOR.Text(), InsertAccelerator(APT::VENDOR.Text(), 5), QStringLiteral("[Vendor Name]"), 1, 1, 0, 1, 1, 1,
              1, 30, 82, 200, 15, 30, 97, 200, 15);
    HeaderRow(q, 2, APT::VEND_ADDR.Text(), QString(), VendorAddressBlock(), 1, 1, 1, 1, 1, 1, 0, 30, 90, 200, 15, 30, 112, 200,
              75);
    const QString number = ri ? APT::RECEIPT_NO.Text() : APT::INVOICE_NO.Text();
    // The accelerator position goes with the caption chosen above, 5 for a receipt and 1 for an
    // invoice, so the two choices have to be changed together.
    HeaderRow(q, 3, number, InsertAccelerator(number, ri ? 5 : 1), QStringLiteral("[Invoice Number]"), 1, 1, 0, 1, 1, 1, 1,
              590, 80, 100, 15, 590, 95, 100, 15);
    const QString date = ri ? APT::RECEIVE_DATE.Text() : APT::INVOICE_DATE.Text();
    HeaderRow(q, 4, date, InsertAccelerator(date, 9), QStringLiteral("[Invoice Date]"), 9, 1, 1, 1, 1, 1, 1, 470, 80, 100,
              15, 470, 95, 100, 15);
    // The flags are 0 except the last, which follows the price flag.
    HeaderRow(q, 5, APT::VEND_TAXABLE.Text(), APT::VEND_IS_TAXABLE.Text(), QStringLiteral("[Invoice Taxable]"), 5, 0, 0, 0, 0, p, 1,
              590, 120, 100, 15, 590, 135, 100, 15);
    HeaderRow(q, 6, APT::FORM_NO.Text(), APT::FORM_NO.Text(), QStringLiteral("[Form No]"), 1, 1, 1, 1, 1, 1, 1, 470, 120, 100, 15,
              470, 135, 100, 15);
    InsertAdditionalHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
    // A receipt has no expense lines, and DefineVariables adds the Expense category only for the
    // invoice.
    if (IsPurchaseInvoice())
        InsertExpenseFields(q);
}

// Columns of the invoice's second grid, stored under band 6. Numbering starts again at 0, which
// does not clash with the item columns because those are stored under band 2.
void TCreateTemplatePI::InsertExpenseFields(TIBSQL& q)
{
    int seq = 0;
    // Works like the item grid's helper but takes both widths explicitly and sits 100 lower, at
    // 325 and 340 in place of 225 and 240.
    auto col = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, int w,
                   int fieldWidth) { GridColumn(q, 6, seq++, caption, label, f, data, type, w, fieldWidth, 325, 340); };
    col(APT::SEQ_NO.Text(), QStringLiteral("No."), {0, 0, 0, 0, 1}, QStringLiteral("[No]"), 7, 20, 20);
    col(APT::ACCOUNT_NO.Text(), APT::ACCOUNT_NO.Text(), {1, 0, 1, 1, 1}, QStringLiteral("[Account No]"), 1, 80, 80);
    col(APT::ACCOUNT_NAME.Text(), APT::ACCOUNT_NAME.Text(), {1, 1, 1, 1, 1}, QStringLiteral("[Account Name]"), 1, 80, 80);
    // Reads the expense line's own variable; [Amount] would print the item line's amount.
    col(APT::AMOUNT.Text(), APT::AMOUNT.Text(), {1, 0, 1, 1, 1}, QStringLiteral("[Amount2]"), 7, 80, 80);
    col(APT::EXPENSE_NOTES.Text(), APT::EXPENSE_NOTES.Text(), {1, 1, 1, 1, 1}, QStringLiteral("[Notes]"), 1, 100, 100);
    col(APT::DEPARTMENT.Text(), APT::DEPARTMENT.Text(), {1, 0, 0, 0, 1}, QStringLiteral("[Account Dept]"), 1, 100, 80);
    col(APT::PROJECT.Text(), APT::PROJECT.Text(), {1, 0, 0, 0, 1}, QStringLiteral("[Account Project]"), 1, 100, 100);
}

// Takes the invoice row whole through p.*, then adds the names that other tables supply and empty
// columns for those the dictionary expects but the invoice lacks. Vendor and warehouse are inner
// joins and must exist; the second PersonData join, sv, is the shipping vendor and may be missing.
// The serial numbers come from a procedure called with the invoice's ID and are left joined.
QString TCreateTemplatePI::GetMasterSQL() const
{
    return QStringLiteral(
               "Select p.*, sv.Name ShipVendor,\r\n"
               "v.Name, v.AddressLine1, v.AddressLine2, v.City, v.StateProv, v.PersonNo, v.ZipCode, v.Country, "
               "v.Contact, v.Phone, v.Fax, v.email, v.Webpage, v.Tax1ExemptionNo, v.Tax2ExemptionNo,\r\n"
               "t.TermName, t.TermMemo, cu.CurrencyName, s.Name ShipName, w.Name WarehouseName, x1.TaxName TaxName1, "
               "x2.TaxName TaxName2, sn.SNList, %1,\r\n"
               // An invoice keeps no ship-to address, freight allocation or cheque number of its own: the
               // dictionary's fields read empty columns.
               "cast(null as varchar(80)) ShipTo1, cast(null as varchar(80)) ShipTo2, cast(null as varchar(80)) ShipTo3, "
               "cast(null as varchar(80)) ShipTo4, cast(null as varchar(80)) ShipTo5, cast(null as smallint) FreightToCost, "
               "cast(null as smallint) FreightToVendor, cast(null as varchar(30)) ChequeNo\r\n"
               "from APInv p\r\n"
               "inner join PersonData v on v.ID=p.VendorID\r\n"
               "inner join WareHS w on w.WarehouseID=p.WarehouseID\r\n"
               "left outer join Currency cu on cu.CurrencyID=v.CurrencyID\r\n"
               "left outer join TermOPmt t on t.TermID=p.TermsID\r\n"
               "left outer join Shipment s on s.ShipID=p.ShipVia\r\n"
               "left outer join Tax x1 on x1.TaxCode=p.Tax1Code\r\n"
               "left outer join Tax x2 on x2.TaxCode=p.Tax2Code\r\n"
               "left outer join PersonData sv on sv.ID=p.ShipVendID\r\n"
               "left outer join View_SN_ByTrans(p.APInvoiceID, 'APINV') sn on sn.ID=p.APInvoiceID\r\n"
               "Where p.APInvoiceID=:%2")
        .arg(VendorReservedColumns(QStringLiteral("v")), GetKeyField());
}

// Reads the lines from a stored procedure that takes the document's key as its argument, so there
// is no key test in the where clause. It returns the items, departments, projects and warehouse
// already joined.
QString TCreateTemplatePI::GetDetailSQL() const
{
    QString sql = QStringLiteral(
        "Select a.APINVOICEID, a.SEQ, a.BILLID, a.INVOICENO PINO, a.ITEMNO, a.ITEMOVDESC, a.QUANTITY, a.ITEMDISCPC, "
        "a.BRUTOUNITPRICE, a.UNITPRICE, a.ITEMHISTID, a.ITEMCOST, a.ITEMCOSTBASE, a.ITEMUNIT, a.UNITRATIO, "
        "a.ITEMTYPE, a.UNIT1, a.UNIT2, a.UNIT3, a.RATIO2, a.RATIO3, a.NOTES, a.INVENTORYGLACCNT, a.COGSGLACCNT, "
        "a.SALESGLACCNT, a.UNBILLEDACCOUNT, a.TAXCODES, a.TAXABLEAMOUNT1, a.TAXABLEAMOUNT2, a.ITEMRESERVED1, "
        "a.ITEMRESERVED2, a.ITEMRESERVED3, a.ITEMRESERVED4, a.ITEMRESERVED5, a.ITEMRESERVED6, a.ITEMRESERVED7, "
        "a.ITEMRESERVED8, a.ITEMRESERVED9, a.ITEMRESERVED10, a.POID, a.POSEQ, a.PONO, a.DEPTID, a.DEPTNO, "
        "a.DEPTNAME, a.PROJECTID, a.PROJECTNO, a.PROJECTNAME, a.WAREHOUSEID, a.NAME WPIName, a.ReqNo RequestNo, "
        "a.SNLine, a.SNExpDate, a.QTYCONTROL\r\n");
    sql += QStringLiteral("From TEMPLATE_APITMDET(:%1) a \r\n").arg(GetKeyField());
    // The condition that is true for each row leaves a where clause to which further "and" lines
    // can be added. The order by stands on a line of its own at the end.
    sql += QStringLiteral("Where 1=1 \r\nOrder by A.APInvoiceID, a.SEQ");
    return sql;
}

// Expense lines of the invoice. The ledger account must exist; department and project are
// optional, so lines without them still print.
QString TCreateTemplatePI::GetOtherDetailSQL() const
{
    return QStringLiteral("Select a.*, g.AccountName,D.DEPTNO, R.PROJECTNO\r\n"
                          "from APInvDet a\r\n"
                          "inner join GLAccnt g on g.GLAccount=a.GLAccount\r\n"
                          "left outer join Department D on D.DeptID=a.DeptID\r\n"
                          "left outer join Project R on R.ProjectID=a.ProjectID\r\n"
                          "Where a.APInvoiceID=:%1\r\n"
                          "ORDER BY a.Seq")
        .arg(GetKeyField());
}

void TCreateTemplatePI::CreateDataSets(TfrxReport& report)
{
    CreateStandardDataSets(report);
}

// ---- purchase return ----

QString TCreateTemplatePR::GetTemplateName() const
{
    return TemplateStore::TypeName(7);
}

void TCreateTemplatePR::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    InsertTitle(q, GetTemplateName());
    SetTitleLayout(q);
    // Caption and label come from different texts here: the row is stored as "Vendor" and labelled
    // "Vendor Name". The date row below does the same with "Return Date" and "Date".
    HeaderRow(q, 1, APT::VENDOR.Text(), InsertAccelerator(APT::VENDOR_NAME.Text(), 6), QStringLiteral("[Vendor Name]"), 1, 1, 0, 1,
              1, 1, 1, 30, 82, 200, 15, 30, 97, 200, 15);
    HeaderRow(q, 2, APT::RETURN_NO.Text(), APT::RETURN_NO.Text(), QStringLiteral("[Invoice Number]"), 1, 1, 0, 1, 1, 1, 1, 590, 80,
              100, 15, 590, 95, 100, 15);
    HeaderRow(q, 3, APT::RETURN_DATE.Text(), InsertAccelerator(APT::DATE.Text(), 1), QStringLiteral("[Invoice Date]"), 9, 1, 1, 1, 1,
              1, 1, 470, 80, 100, 15, 470, 95, 100, 15);
    HeaderRow(q, 4, APT::VEND_ADDR.Text(), QString(), VendorAddressBlock(), 1, 1, 1, 1, 1, 1, 0, 30, 90, 200, 15, 30, 112, 200,
              75);
    InsertAdditionalHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
}

// The trailing comma is required: the master query goes on with the currency name straight after
// this text. An override must end in a comma too.
QString TCreateTemplatePR::GetVendorTaxColumns() const
{
    return QStringLiteral("v.TaxAddress1, v.TaxAddress2,");
}

// Joins the return to the invoice it refers to, which must exist, and takes from it the purchase
// number, both rates, the terms and the tax codes. The amounts, taxes, freight and warehouse are
// the return's own. GetVendorTaxColumns is the place where the return note widens the select list.
QString TCreateTemplatePR::GetMasterSQL() const
{
    // The serial numbers of a return are kept under the return's own transaction code.
    QStringList sql{
        QStringLiteral("Select p.InvoiceNo, p.InvoiceDate, p.Description, p.InvoiceAmount, p.InclusiveTax, "
                       "p.IsTaxable InvoiceIsTaxable, p.Tax1Amount, p.Tax2Amount, p.Freight, p.RoundedTax1Amount, "
                       "p.RoundedTax2Amount, "),
        QStringLiteral("i.InvoiceNo PurchaseNo, i.Rate, i.FiscalRate, i.InvoiceDate PurchaseDate, "),
        // The return's discount and down payment; its terms, FOB and shipment are those of the
        // invoice returned against.
        QStringLiteral("p.CashDiscPC, coalesce(p.DPAmount, 0) Payment, i.FOB, t.TermName, t.TermMemo, s.Name ShipName, "),
        QStringLiteral("v.Name, v.AddressLine1, v.AddressLine2, v.City, v.StateProv, v.PersonNo, "),
        QStringLiteral("v.ZipCode, v.Country, v.Contact, v.Phone, v.Fax, v.email, v.Webpage, %1")
            .arg(GetVendorTaxColumns()),
        QStringLiteral(" cu.CurrencyName, w.Name WarehouseName, x1.TaxName TaxName1, x2.TaxName TaxName2, "),
        QStringLiteral("p.TaxDate, p.TaxNo, i.InvTaxNo1, i.InvTaxNo2, i.TaxDate InvTaxDate, %1, sn.SNList")
            .arg(VendorReservedColumns(QStringLiteral("v"))),
        QStringLiteral("from APReturn p"),
        QStringLiteral("inner join PersonData v on v.ID=p.VendorID"),
        QStringLiteral("inner join APInv i on i.APInvoiceID=p.APInvoiceID"),
        QStringLiteral("inner join WareHS w on w.WarehouseID=p.WarehouseID"),
        QStringLiteral("left outer join Currency cu on cu.CurrencyID=v.CurrencyID"),
        QStringLiteral("left outer join TermOPmt t on t.TermID=i.TermsID"),
        QStringLiteral("left outer join Shipment s on s.ShipID=i.ShipVia"),
        QStringLiteral("left outer join Tax x1 on x1.TaxCode=i.Tax1Code"),
        QStringLiteral("left outer join Tax x2 on x2.TaxCode=i.Tax2Code"),
        QStringLiteral("left outer join View_SN_ByTrans(p.APReturnID, 'APRET') sn on sn.ID=p.APReturnID"),
        QStringLiteral("Where p.APReturnID=:%1").arg(GetKeyField())};
    return sql.join(QStringLiteral("\r\n"));
}

// Builds the query line by line with three insertion points for derived classes: more columns,
// joins straight after the main table, and joins after the item tables. The order is fixed by SQL,
// so a derived class can add to a part but not move it.
QString TCreateTemplatePR::GetDetailSQL() const
{
    QStringList sql{
        QStringLiteral("Select a.ItemNo, a.ItemDescription ItemOvDesc, a.Quantity, a.QtyControl, a.UnitPrice, "
                       "a.ItemUnit, a.BrutoUnitPrice, a.TaxCodes, a.ItemReserved1, a.ItemReserved2, a.ItemReserved3, "
                       "a.ItemReserved4, a.ItemReserved5, a.ItemReserved6, a.ItemReserved7, a.ItemReserved8, "
                       "a.ItemReserved9, a.ItemReserved10, D.DEPTNO, R.PROJECTNO, D.DeptName, R.ProjectName, "
                       "w.Name WPIName, I.Unit1, I.Unit2, I.Unit3, I.Ratio2, I.Ratio3, I.Notes, I.ItemType, "
                       "sn.SNLine, sn.ExpDateLine SNExpDate")};
    // The select list ends without a comma at this point, so columns added here must start with
    // one.
    AddDetailColumns(sql);
    sql << QStringLiteral("from APRetDet a ");
    AddReturnJoins(sql);
    sql << QStringLiteral("left outer join WareHS w on w.WareHouseID=a.WareHouseID")
        << QStringLiteral("inner join Item I on I.ItemNo=a.ItemNo")
        << QStringLiteral("left outer join Department D on D.DeptID=a.DeptID")
        << QStringLiteral("left outer join Project R on R.ProjectID=a.ProjectID")
        << QStringLiteral("left outer join View_Sn_ByItemHist(a.ItemHistId, 0) sn on sn.ItemHistId=a.ItemHistId");
    AddItemJoins(sql);
    // The order by has to remain the last entry: the return note's CreateDataSets takes off the
    // last line and puts its condition in front of it.
    sql << QStringLiteral("Where a.APReturnID=:%1").arg(GetKeyField()) << QStringLiteral("ORDER BY a.Seq");
    return sql.join(QStringLiteral("\r\n"));
}

// ---- VAT return note ----

QString TCreateTemplateNotaRetur::GetVendorTaxColumns() const
{
    // Repeats the two tax addresses of the plain return and adds the exemption numbers, which
    // print as the seller's tax number and registration number.
    return QStringLiteral("v.TAX1EXEMPTIONNO, v.TAX2EXEMPTIONNO, v.TaxAddress1, v.TaxAddress2, ");
}

void TCreateTemplateNotaRetur::AddDetailColumns(QStringList& sql) const
{
    // Starts with a comma because it continues the select list. The three pd columns are the
    // price, unit ratio and discount of the original invoice line, from the join in AddItemJoins.
    sql << QStringLiteral(", a.UnitRatio, pd.UnitPrice PIUnitPrice, pd.UnitRatio PIUnitRatio, pd.ItemDiscPC PIItemDiscPC ");
}

void TCreateTemplateNotaRetur::AddReturnJoins(QStringList& sql) const
{
    // Reaches the returned invoice as m, whose tax codes the condition added in CreateDataSets
    // tests. Removing this join would leave that condition without its table.
    sql << QStringLiteral("inner join APReturn mr on a.APReturnId = mr.APReturnId and a.APReturnId = :%1 inner join "
                          "APInv m on mr.APInvoiceId = m.APInvoiceId ")
               .arg(GetKeyField());
}

void TCreateTemplateNotaRetur::AddItemJoins(QStringList& sql) const
{
    // Finds the original invoice line by invoice ID and line sequence. As a left join it keeps
    // return lines without a match, with the price columns null.
    sql << QStringLiteral("left outer join APItmDet pd on a.INVRI = pd.APInvoiceId and a.INVOICESEQ = pd.Seq ");
}

void TCreateTemplateNotaRetur::CreateDataSets(TfrxReport& report)
{
    // Has to run first: the query that is looked up below is created there.
    TCreateTemplatePR::CreateDataSets(report);
    // Only lines carrying one of the returned invoice's tax codes are listed.
    auto* detail = qobject_cast<TfrxIBXQuery*>(report.FindObject(GetDetailTable()));
    // When no object has that name, or it is of another type, the report is left as it is and the
    // lines are not filtered.
    if (!detail)
        return;
    QStringList lines = detail->SQLText().split(QStringLiteral("\r\n"));
    // Splitting yields at least one element, so taking the last one is valid even for an empty
    // text. Here it is the order by, which must come after the new condition.
    const QString orderBy = lines.takeLast();
    // The condition starts with "and" because the line before it is the where clause. The operator
    // containing matches part of a string, so a line qualifies when its TaxCodes include either
    // code; a line without tax codes drops out.
    lines << QStringLiteral("and ((a.TaxCodes containing m.Tax1Code) or (a.TaxCodes containing m.Tax2Code))") << orderBy;
    detail->SetSQLText(lines.join(QStringLiteral("\r\n")));
}

// Lays out the form with fixed Indonesian wording instead of the language table, so the header
// does not change with the user's language. It does not call InsertTitle: the title is an ordinary
// label with sequence 0.
void TCreateTemplateNotaRetur::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID,
                                                    const QString& groupName)
{
    // The tax form prints the company in its own rows, not as the company block. It keeps the
    // theme it is created in, so that making a theme the default reaches it as well.
    TemplateStore::InsertTemplateRow(q, templateID, GetTemplateType(), name, groupName, 0, 0, 0);
    int seq = 0;
    // A text without data: the label is shown, the field is hidden and has no size. The caption
    // names the row, the text is what prints.
    auto label = [&](const QString& caption, const QString& text, int x, int y, int w, int h) {
        InsertHeaderField(q, caption, text, seq, 0, 0, 1, 1, 1);
        SetFieldLayout(q, 0, seq, 1, 0, x, w, y, h, 0, 0, 0, 0, 0, 0, QString(), 1, 0);
        ++seq;
    };
    // Label and field side by side, both without a frame. It shares the counter with label, so the
    // order of the mixed calls below gives the numbering.
    auto field = [&](const QString& caption, const QString& text, const QString& data, int type, int lx, int ly, int lw,
                     int lh, int fx, int fy, int fw, int fh) {
        InsertHeaderField(q, caption, text, seq, 0, 0, 1, 1, 1);
        SetFieldLayout(q, 0, seq, 1, 1, lx, lw, ly, lh, fx, fw, fy, fh, 0, 0, data, type, 0);
        ++seq;
    };
    label(QStringLiteral("Title"), QStringLiteral("N O T A   R E T U R"), 240, 40, 300, 25);
    field(QStringLiteral("Nomor"), QStringLiteral("Nomor        :"), QStringLiteral("[Tax No]"), 1, 155, 70, 103, 15, 260,
          70, 200, 15);
    // The brackets around the tax invoice's number and date are two separate labels, at 64 and 685
    // on the same line, and have to be moved together with the fields between them.
    label(QStringLiteral("("), QStringLiteral("("), 64, 90, 15, 15);
    field(QStringLiteral("No. Faktur Pajak"), QStringLiteral("Atas Faktur Pajak Nomor :"),
          QStringLiteral("[Inv TaxNo1] [Inv TaxNo2]"), 1, 79, 90, 179, 15, 260, 90, 240, 15);
    field(QStringLiteral("Tgl Pajak"), QStringLiteral("Tgl. :"), QStringLiteral("[Inv Tax Date]"), 9, 495, 90, 70, 15, 565,
          90, 120, 15);
    label(QStringLiteral(")"), QStringLiteral(")"), 685, 90, 15, 15);
    label(QStringLiteral("Pembeli"), QStringLiteral("P E M B E L I"), 50, 115, 200, 15);
    field(QStringLiteral("Nama"), QStringLiteral("Nama           :"), QStringLiteral("[Company Name]"), 1, 50, 135, 120, 15,
          175, 135, 200, 15);
    field(QStringLiteral("Alamat"), QStringLiteral("Alamat         :"), QStringLiteral("[Company Addr 1]\r[Company Addr 2]"),
          1, 50, 155, 120, 15, 175, 155, 200, 30);
    field(QStringLiteral("NPWP"), QStringLiteral("N P W P        :"), QStringLiteral("[NPWP]"), 1, 50, 190, 120, 15, 175,
          190, 200, 15);
    label(QStringLiteral("Penjual"), QStringLiteral("K E P A D A   P E N J U A L"), 50, 225, 200, 15);
    // The captions Nama, Alamat and NPWP occur twice, for buyer and seller. Only the sequence
    // number tells the rows apart, so they cannot be looked up by caption alone.
    field(QStringLiteral("Nama"), QStringLiteral("Nama           :"), QStringLiteral("[Vendor Name]"), 1, 50, 245, 120, 15,
          175, 245, 200, 15);
    field(QStringLiteral("Alamat"), QStringLiteral("Alamat         :"), QStringLiteral("[Address 1]\r[Address 2]"), 1, 50,
          265, 120, 15, 175, 265, 200, 30);
    field(QStringLiteral("NPWP"), QStringLiteral("N P W P        :"), QStringLiteral("[Vendor Tax SN]"), 1, 50, 300, 120, 15,
          175, 300, 200, 15);
    // The label has two lines and starts at 320; the field starts at 335, level with the second
    // line.
    field(QStringLiteral("No. Pengukuhan PKP"), QStringLiteral("No. Pengukuhan\rP K P          :"),
          QStringLiteral("[Vendor PKP]"), 1, 50, 320, 120, 30, 175, 335, 200, 15);
    InsertNoteDetailFields(q);
    InsertNoteFooterFields(q);
}

// Five fixed columns written directly instead of through GridColumn, since the note has its own
// heights, positions and frames. The headings hold up to four lines, parted by \r, so the label
// height from GetColumnLabelHeight must have room for them.
void TCreateTemplateNotaRetur::InsertNoteDetailFields(TIBSQL& q)
{
    int seq = 0;
    auto col = [&](const QString& caption, const QString& label, const QString& data, int type, int w) {
        // The sequence number is passed a second time as the last argument.
        InsertDetailField(q, caption, label, seq, 0, 0, 1, 1, 1, seq);
        SetFieldLayout(q, 2, seq, 1, 1, 40, w, 370, GetColumnLabelHeight(), 40, w, 400, GetColumnFieldHeight(), 15, 5,
                       data, type, 0);
        ++seq;
    };
    col(QStringLiteral("No. Urut"), QStringLiteral("No.\rUrut"), QStringLiteral("[No]"), 1, 70);
    col(APT::ITEM_DESCRIPN.Text(), QStringLiteral("Macam dan Jenis\rBarang Kena Pajak"), QStringLiteral("[Item Description]"), 1,
        300);
    col(APT::QUANTITY.Text(), QStringLiteral("Kuantum"), QStringLiteral("[Quantity]"), 7, 150);
    // The suffix keeps this caption apart from the plain unit price of the next column. The value
    // is the price on the original invoice, converted to the returned unit and multiplied by the
    // fiscal rate.
    col(APT::UNIT_PRICE.Text() + QStringLiteral(" (Faktur Pajak)"), QStringLiteral("Harga Satuan\rmenurut\rFaktur Pajak\r(Rp)"),
        QStringLiteral("[Price Tax PI]"), 7, 200);
    // Despite its caption, the column prints the line's amount times the fiscal rate, not a price
    // per unit.
    col(APT::UNIT_PRICE.Text(), QStringLiteral("Harga BKP yang\rdikembalikan\r\r(Rp)"), QStringLiteral("[Base Amount]"), 7, 250);
}

// Three total rows, then place and date, and the signature. The totals stack at 703, 723 and 743
// with a height of 20, and each field starts at 546, where its label ends (40 + 506).
void TCreateTemplateNotaRetur::InsertNoteFooterFields(TIBSQL& q)
{
    int seq = 0;
    auto row = [&](const QString& caption, const QString& label, const QString& data, int type, int showLabel,
                   int showField, int lx, int ly, int lw, int lh, int fx, int fy, int fw, int fh, int lf, int ff) {
        InsertFooterField(q, caption, label, seq, 0, 0, 1, 1, 1);
        SetFieldLayout(q, 3, seq, showLabel, showField, lx, lw, ly, lh, fx, fw, fy, fh, lf, ff, data, type, 0);
        ++seq;
    };
    // The names with the underscore print the amount on the last page of the note and 0 on the
    // pages before it; the plain names would show a value on each page.
    row(APT::SUB_TOTAL.Text(), QStringLiteral("Jumlah Harga BKP yang dikembalikan"), QStringLiteral("[SubTotBase_]"), 7, 1, 1,
        40, 703, 506, 20, 546, 703, 176, 20, 7, 7);
    row(QStringLiteral("PPN"), QStringLiteral("Pajak Pertambahan Nilai yang diminta kembali"),
        QStringLiteral("[RoundedTax1Amt_]"), 7, 1, 1, 40, 723, 506, 20, 546, 723, 176, 20, 5, 7);
    row(QStringLiteral("PPN BM"), QStringLiteral("Pajak Penjualan Atas Barang Mewah yang diminta kembali"),
        QStringLiteral("[RoundedTax2Amt_]"), 7, 1, 1, 40, 743, 506, 20, 546, 743, 176, 20, 7, 7);
    // Builds three expressions parted by blanks, for day, month name and year. The inner call
    // fills %1 and %2 first and then %3 with 1, which gives [GETSTRMONTH([MONTHOF([Invoice
    // Date])], 'mmmm', 1)].
    const QString date = QStringLiteral("%1 %2 %3").arg(
        QStringLiteral("[DAYOF([Invoice Date])]"),
        QStringLiteral("[GETSTRMONTH(%1, %2, %3)]").arg(QStringLiteral("[MONTHOF([Invoice Date])]"), QStringLiteral("'mmmm'")).arg(1),
        QStringLiteral("[YEAROF([Invoice Date])]"));
    row(QStringLiteral("Tempat & Tgl"), QStringLiteral("Jakarta,"), date, 1, 1, 1, 450, 775, 88, 15, 547, 775, 125, 15, 0, 0);
    row(QStringLiteral("Pembeli"), QStringLiteral("Pembeli"), QString(), 1, 1, 0, 500, 795, 100, 20, 0, 0, 0, 0, 0, 0);
    // The data is the printed line itself, with no variable in it, and leaves room for a
    // handwritten name. The label is hidden.
    row(QStringLiteral("Nama"), QStringLiteral("Nama"), QStringLiteral("( ______________________ )"), 1, 0, 1, 0, 0, 0, 0,
        470, 860, 190, 20, 0, 0);
}

// ---- vendor payment ----

QString TCreateTemplateMP::GetTemplateName() const
{
    return TemplateStore::TypeName(10);
}

// Lays out the vendor payment. The steps match the other forms, but the additional header and the
// grid come from this class's own versions, since the lines are invoices being paid and not items.
void TCreateTemplateMP::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    InsertTitle(q, APT::VENDOR_PAYMENT.Text());
    // Sets the place of the title row directly, at 455 and 255 wide, where the other forms call
    // SetTitleLayout. InsertTitle must come first, as it writes row 0.
    SetFieldLayout(q, 0, 0, 1, 0, 455, 255, 20, 36, 0, 0, 0, 0, 2, 15, QString(), 1, 0);
    const QString colon = QStringLiteral(" :");
    HeaderRow(q, 1, APT::VENDOR.Text(), InsertAccelerator(APT::VENDOR.Text(), 5) + colon, QStringLiteral("[Vendor Name]"), 1, 1, 0,
              1, 1, 1, 1, 30, 82, 200, 15, 30, 97, 200, 15);
    HeaderRow(q, 2, APT::FORM_NO.Text(), InsertAccelerator(APT::FORM_NO.Text(), 4), QStringLiteral("[Form No]"), 1, 1, 1, 1, 1, 1, 1,
              590, 80, 100, 15, 590, 95, 100, 15);
    // The payee is followed by four blank lines, five in all, which fills the height of 75 used by
    // the address block on the other forms.
    HeaderRow(q, 3, APT::PAYEE.Text(), APT::PAYEE.Text() + colon, QStringLiteral("[Payee]\r \r \r \r "), 1, 1, 1, 1, 1, 1, 0, 30, 90,
              200, 15, 30, 112, 200, 75);
    HeaderRow(q, 4, APT::PAYMENT_DATE.Text(), InsertAccelerator(APT::PAYMENT_DATE.Text(), 3) + colon,
              QStringLiteral("[Payment Date]"), 9, 1, 1, 1, 1, 1, 1, 470, 80, 100, 15, 470, 95, 100, 15);
    HeaderRow(q, 5, APT::CHEQUE_NO_DOT.Text(), InsertAccelerator(APT::CHEQUE_NO_DOT.Text(), 4) + colon, QStringLiteral("[Cheque No]"),
              1, 1, 1, 1, 1, 1, 1, 590, 120, 100, 15, 590, 135, 100, 15);
    HeaderRow(q, 6, APT::CHEQUE_DATE.Text(), InsertAccelerator(APT::CHEQUE_DATE.Text(), 8) + colon, QStringLiteral("[Cheque Date]"),
              9, 1, 1, 1, 1, 1, 1, 470, 120, 100, 15, 470, 135, 100, 15);
    // Prints the converted amount, so for a foreign currency it can differ from "Total Payment" in
    // the footer.
    HeaderRow(q, 7, APT::CHEQUE_AMOUNT.Text(), APT::CHEQUE_AMOUNT.Text() + colon, QStringLiteral("[Cheque Amount]"), 7, 1, 1, 1, 1, 1,
              1, 350, 120, 100, 15, 350, 135, 100, 15);
    // Number and name are two variables with a comma between them as fixed text, so the comma
    // prints even when the payment has no department. The project row is built the same way.
    HeaderRow(q, 8, QStringLiteral("Dept."), InsertAccelerator(QStringLiteral("Dept."), 3) + colon,
              QStringLiteral("[Dept No], [Dept Name]"), 1, 1, 0, 0, 0, 1, 1, 253, 160, 213, 15, 253, 175, 213, 15);
    HeaderRow(q, 9, APT::PROJECT_SPACE.Text(), InsertAccelerator(APT::PROJECT_SPACE.Text(), 4) + QStringLiteral(":"),
              QStringLiteral("[Project No], [Project Name]"), 1, 1, 0, 0, 0, 1, 1, 476, 160, 213, 15, 476, 175, 213, 15);
    InsertAdditionalHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
}

// Replaces the shared version: a payment has bank, rate and status cells and none of the shipping
// or tax ones. As there, each cell is written at one and the same position.
void TCreateTemplateMP::InsertAdditionalHeaderFields(TIBSQL& q)
{
    int seq = 0;
    auto cell = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type) {
        InsertAdditionalHeaderField(q, caption, label, seq, f.S, f.ES, f.P, f.DP, f.EP);
        SetFieldLayout(q, 1, seq, 1, 1, 30, 100, 190, 15, 30, 100, 205, 15, Frame, Frame, data, type, 0);
        ++seq;
    };
    // The ampersand goes in front of the whole caption, which makes the first letter the
    // accelerator in any language and needs no position.
    cell(APT::BANK.Text(), QStringLiteral("&") + APT::BANK.Text() + QStringLiteral(" :"), {1, 0, 1, 1, 1},
         QStringLiteral("[Bank] : [Bank Name]"), 1);
    cell(APT::RATE.Text(), InsertAccelerator(APT::RATE.Text(), 3), {1, 1, 1, 1, 1}, QStringLiteral("[Rate]"), 7);
    cell(APT::CURRENCY.Text(), APT::CURRENCY.Text(), {1, 1, 1, 1, 1}, QStringLiteral("[Currency]"), 1);
    cell(APT::BANK_BALANCE.Text(), APT::BANK_BALANCE.Text() + QStringLiteral(" :"), {1, 1, 0, 0, 1}, QStringLiteral("[Bank Balance]"), 7);
    cell(APT::FISCAL_PAYMENT.Text(), QStringLiteral("&") + APT::FISCAL_PAYMENT_LABEL.Text(), {1, 0, 0, 0, 1},
         QStringLiteral("[Fiscal Payment]"), 5);
    cell(APT::VOID_CHEQUE.Text(), InsertAccelerator(APT::VOID_CHEQUE.Text(), 3), {1, 0, 0, 0, 1}, QStringLiteral("[Void Cheque]"), 5);
}

// The grid lists the invoices settled by the cheque. Its placeholders are defined by
// DefinePaymentLineVariables, apart from [No], so a new column needs a variable there.
void TCreateTemplateMP::InsertDetailFields(TIBSQL& q)
{
    int seq = 0;
    auto col = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, int w) {
        GridColumn(q, 2, seq++, caption, label, f, data, type, w, w, 225, 240);
    };
    // Four fixed sets of flags, again in the order S, ES, P, DP, EP. The price flag plays no part
    // here, so a payment's amounts have the same flags for each user.
    const TFlags all{1, 1, 1, 1, 1}, fixed{1, 0, 1, 1, 1}, screenOnly{1, 0, 0, 0, 1}, hidden{0, 1, 0, 0, 1};
    col(APT::PAID.Text(), APT::PAID.Text(), screenOnly, QStringLiteral("[Pay]"), 5, 20);
    col(APT::INVOICE_NO.Text(), APT::INVOICE_NO.Text(), fixed, QStringLiteral("[Invoice No]"), 1, 100);
    col(APT::DATE.Text(), APT::DATE.Text(), all, QStringLiteral("[Invoice Date]"), 9, 100);
    col(APT::DISCOUNT_DATE.Text(), APT::DISC_DATE.Text(), hidden, QStringLiteral("[Discount Date]"), 9, 100);
    col(APT::DUE.Text(), APT::DUE.Text(), all, QStringLiteral("[Due Date]"), 9, 100);
    col(APT::AMOUNT.Text(), APT::AMOUNT.Text(), all, QStringLiteral("[Invoice Amount]"), 7, 100);
    col(APT::OWING.Text(), APT::OWING.Text(), all, QStringLiteral("[Invoice Owing]"), 7, 100);
    col(APT::PAYMENT_AMOUNT.Text(), APT::PAYMENT_AMOUNT.Text(), fixed, QStringLiteral("[Payment Amount]"), 7, 100);
    col(APT::DESCRIPTION.Text(), APT::DESCRIPTION.Text(), hidden, QStringLiteral("[Description]"), 1, 120);
    col(APT::DISCOUNT_AMT.Text(), APT::DISC_AMOUNT.Text(), all, QStringLiteral("[Discount Amount]"), 7, 100);
    col(APT::DISC_ACCNT.Text(), APT::DISC_ACCNT.Text(), hidden, QStringLiteral("[Discount Account]"), 1, 100);
    col(APT::PPH23_AMOUNT.Text(), APT::PPH23_AMOUNT.Text(), hidden, QStringLiteral("[PPH23 Amount]"), 1, 100);
    col(APT::SEQ_NO.Text(), QStringLiteral("No."), {0, 0, 0, 0, 1}, QStringLiteral("[No]"), 7, 20);
}

// Vendor, bank account, department and project are left joins, so a payment still prints when one
// is missing. The currency is that of the bank account, not of the vendor as on the other forms.
// BankCurr, VendCurr and DefCurr feed the cheque conversion in DefineVariables; min makes the
// subquery return a single value.
QString TCreateTemplateMP::GetMasterSQL() const
{
    return QStringLiteral(
               "Select p.*,d.*,j.*, v.Name, v.AddressLine1, v.AddressLine2, v.City, v.StateProv, v.PersonNo, "
               "v.ZipCode, v.Country, v.Contact, v.Phone, v.Fax, v.email, v.Webpage, cu.CurrencyName, "
               "g.AccountName BankName, g.CurrencyID BankCurr, v.CurrencyID VendCurr, "
               "(select min(defaultcurrencyid) from company) DefCurr, %1\r\n"
               "from APCheq p\r\n"
               "left outer join PersonData v on v.ID=p.VendorID\r\n"
               "left outer join GLAccnt g on g.GLAccount=p.BankAccnt\r\n"
               "left outer join Currency cu on cu.CurrencyID=g.CurrencyID\r\n"
               "left outer join Department d on d.DeptID=p.DeptID\r\n"
               "left outer join Project j on j.ProjectID=p.ProjectID\r\n"
               "Where p.ChequeID=:%2")
        .arg(VendorReservedColumns(QStringLiteral("v")), GetKeyField());
}

// One row per invoice on the cheque. An invoice can have several discount rows, and only the one
// with the lowest Seq is joined; joining all of them would repeat the invoice and count its
// amounts more than once. The open amount comes from a procedure called with the invoice's ID.
QString TCreateTemplateMP::GetDetailSQL() const
{
    return QStringLiteral(
               "Select ad.DiscAccount, a.*, i.InvoiceNo, i.InvoiceDate, i.InvoiceAmount, V.PrimeOwing Owing, "
               "V.BaseOwing OwingDC, i.Description, i.PurchaseOrderNo, t.DiscDays, t.NetDays, g.AccountName, "
               "gd.List_AccName\r\n"
               "from APInvChq a\r\n"
               "inner join APInv i on i.APInvoiceID=a.APInvoiceID\r\n"
               "left outer join TermOPmt t on t.TermID=i.TermsID\r\n"
               "left outer join Get_Value_PI(a.APInvoiceID) V on V.APInvoiceID=i.APInvoiceID\r\n"
               "left outer join APINVCHQ_DISC ad on ad.INVCHQID=a.INVCHQID and ad.Seq=(select min(x.Seq) from "
               "APINVCHQ_DISC x where x.INVCHQID=a.INVCHQID)\r\n"
               "left outer join GLAccnt g on g.GLAccount=ad.DiscAccount\r\n"
               "left outer join Get_DiscAcc_VP(a.INVCHQID) gd on gd.INVCHEQ_ID=a.INVCHQID\r\n"
               "Where a.ChequeID=:%1\r\n"
               "ORDER BY a.Seq")
        .arg(GetKeyField());
}

// Orders paid in advance with this cheque. The due date is the order date plus the term's net
// days: 1 March with 30 days gives 31 March. Without a term the sum is null, as the term is left
// joined.
QString TCreateTemplateMP::GetOtherDetailSQL() const
{
    return QStringLiteral("Select P.PONo, P.PODate, P.PODate+T.NetDays PODue, P.DPUsed-P.DP POOwing, P.POAmount Amount, "
                          "C.PaymentAmount, P.Description, P.DPAccount, g.AccountName\r\n"
                          "from APPOChq C\r\n"
                          "inner join PO P on P.POID=C.POID\r\n"
                          "left outer join TermOPmt T on T.TermID=P.TermID\r\n"
                          "left outer join GLAccnt g on g.GLAccount=P.DPAccount\r\n"
                          "where C.ChequeID=:%1\r\n"
                          "order by C.Seq")
        .arg(GetKeyField());
}

void TCreateTemplateMP::CreateDataSets(TfrxReport& report)
{
    CreateStandardDataSets(report);
}

// ---- purchase requisition ----

QString TCreateTemplateRequisition::GetTemplateName() const
{
    return TemplateStore::TypeName(28);
}

// The shortest of the forms: number and date, the item grid and a description. Additional header
// and other fields are left out because they hold prices, shipping and vendor data that a
// requisition lacks.
void TCreateTemplateRequisition::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID,
                                                      const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    InsertTitle(q, GetTemplateName());
    SetTitleLayout(q);
    // The number stands at the upper left, where the other forms have the vendor. It reads
    // [Invoice Number], since the query renames ReqNo to the shared name.
    HeaderRow(q, 1, APT::REQUEST_NO.Text(), InsertAccelerator(APT::REQUEST_NO.Text(), 1), QStringLiteral("[Invoice Number]"), 1, 1,
              1, 1, 1, 1, 1, 30, 82, 200, 15, 30, 97, 200, 15);
    HeaderRow(q, 2, APT::REQUEST_DATE.Text(), InsertAccelerator(APT::REQUEST_DATE.Text(), 9), QStringLiteral("[Invoice Date]"), 9, 1,
              1, 1, 1, 1, 1, 470, 80, 100, 15, 470, 95, 100, 15);
    InsertDetailFields(q);
    InsertFooterFields(q);
}

void TCreateTemplateRequisition::DefineVariables(TfrxReport& report)
{
    // The base runs first and defines the shared names. It adds the two counters below only for
    // the priced kinds, so a requisition has to supply them itself.
    TCreateTemplateAP::DefineVariables(report);
    report.Variables()->Add(QStringLiteral("TotalItem"), QStringLiteral("0"));
    report.Variables()->Add(QStringLiteral("TotalQuantity"), QStringLiteral("0"));
}

// A single table is enough, as there is no vendor, currency or tax. Number and date are renamed to
// InvoiceNo and InvoiceDate for the shared dictionary.
QString TCreateTemplateRequisition::GetMasterSQL() const
{
    return QStringLiteral("select ReqID, ReqNo InvoiceNo, ReqDate InvoiceDate, Description, TemplateID From "
                          "REQUISITION Where ReqID = :%1")
        .arg(GetKeyField());
}

// Item, department and project are left joins, so a line prints even if its item is not found,
// unlike on an order. WPIName is returned as an empty column because the shared dictionary reads
// it for every kind but the order. The item's notes are renamed so that Notes stays the line's
// own.
QString TCreateTemplateRequisition::GetDetailSQL() const
{
    return QStringLiteral(
               "select d.ReqID, d.Seq, d.ItemNo, d.ItemOvDesc, i.ItemType, d.Quantity, d.ItemUnit, d.UnitRatio, "
               "d.QtyOrdered, d.QtyReceived, d.ReqDate, d.Notes, d.ItemReserved1, d.ItemReserved2, d.ItemReserved3, "
               "d.ItemReserved4, d.ItemReserved5, d.ItemReserved6, d.ItemReserved7, d.ItemReserved8, d.ItemReserved9, "
               "d.ItemReserved10, I.Unit1, I.Unit2, I.Unit3, I.Ratio2, I.Ratio3, I.Notes ItemNotes, de.DeptNo, "
               "de.DeptName, R.ProjectNo, R.ProjectName, cast(null as varchar(20)) WPIName\r\n"
               "from RequisitionDet d\r\n"
               "left join Item i on i.ItemNo=d.ItemNo\r\n"
               "left join Department de on de.DeptID=d.DeptID\r\n"
               "left join Project R on R.ProjectID=d.ProjectID\r\n"
               "where d.ReqID = :%1\r\n"
               "order by d.Seq")
        .arg(GetKeyField());
}
