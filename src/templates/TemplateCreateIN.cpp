/*
 * Builds the default printed forms of the inventory documents: it writes the rows that describe a
 * template's fields, supplies the queries that read the document and names the report variables
 * the fields print. A form's InsertTemplateFields writes the template row and the title section,
 * then calls shared section writers, which ask IsItemTransfer, IsItemAdjustment, IsJobCosting or
 * IsRMA what the form gets. Field rows hold texts such as [Item Date], DefineVariables ties those
 * names to query columns, and the SQL gives the columns their aliases. The three have to agree, so
 * a name changed in one place must be followed through the others.
 */
#include "templates/TemplateCreateIN.h"

#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBSQL.h"
#include "report/Report.h"

namespace InvTemplateText {
// Entries pair a lookup key with the English text. Some English texts stand under two keys, such
// as Department under DEPARTMENT and O_DEPARTMENT, or Project under PROJECT and PROJ. Folding such
// a pair into one changes which key is looked up, and so possibly the translated caption. A new
// entry also has to be added to TemplateCreateINTexts below.
constinit TResString ITEM{"STR_ITEM", "Item"};
constinit TResString ITEM_NO{"strItemNo", "Item No."};
constinit TResString DATE{"STR_DATE", "Date"};
constinit TResString ITEM_DESC{"STR_ITEMDESC", "Item Description"};
constinit TResString ITEM_DESCRIPN{"S_ITEMDESC", "Item Descrip'n"};
constinit TResString QUANTITY{"STR_QUANTITY", "Quantity"};
constinit TResString UNIT{"strUnit", "Unit"};
constinit TResString UNIT_PRICE{"STR_UNITPRICE", "Unit Price"};
constinit TResString COST{"T_COST", "Cost"};
constinit TResString CURRENT_QTY{"T_CURRENTQTY", "Current Qty"};
constinit TResString NEW_QTY{"T_NEWQTY", "New Qty"};
constinit TResString QTY_DIFF{"T_QTYDIFF", "Qty Diff."};
constinit TResString QTY_DIFFERENT{"T_QTYDIFFERENT", "Qty Different"};
constinit TResString CURRENT_VALUE{"T_CURRENTVALUE", "Current Value"};
constinit TResString NEW_VALUE{"T_NEWVALUE", "New Value"};
constinit TResString VAL_DIFF{"T_VALDIFF", "Value Diff."};
constinit TResString VAL_DIFFERENT{"T_VALDIFFERENT", "Value Different"};
constinit TResString SEQ_NO{"T_SEQNO", "Sequence No."};
constinit TResString DEF_COST_LABEL{"T_DEF_COST", "Def.Cost"};
constinit TResString DEF_COST{"T_DEFCOST", "Def Cost"};
constinit TResString DEF_QTY_LABEL{"T_DEF_QTY", "Def.Qty"};
constinit TResString DEFAULT_QTY{"T_DEFQTY", "Default Qty"};
constinit TResString DEF_UNIT_LABEL{"T_DEF_UNIT", "Def.Unit"};
constinit TResString DEFAULT_UNIT{"T_DEFUNIT", "Default Unit"};
constinit TResString DEPARTMENT{"STR_SEARCH_DEPT", "Department"};
constinit TResString O_DEPARTMENT{"O_Department", "Department"};
constinit TResString PROJECT{"STR_SEARCH_PROJECT", "Project"};
constinit TResString PROJ{"STR_PROJ", "Project"};
constinit TResString WAREHOUSE{"STR_WAREHOUSE", "Warehouse"};
constinit TResString SERIAL_NUMBER{"STR_SERIALNUMBER", "Serial Number"};
constinit TResString CONTROL_QTY{"STR_QTYCONTROL", "Control Qty"};
constinit TResString SAY{"S_SAY", "Say"};
constinit TResString TOTAL_JOBCOST{"T_TOTAL_JOBCOST", "Total Job Cost"};
constinit TResString DESCRIPTION{"STR_DESCRIPTION", "Description"};
constinit TResString TOTAL_ADJ_QTY{"T_TOT_ADJQTY", "Total Adj Qty"};
constinit TResString TOT_ADJ_QTY{"T_TOTADJQTY", "Tot Adj Qty"};
constinit TResString PREPARED_BY{"T_PREPAREDBY", "Prepared By"};
constinit TResString DATE_COLON{"T_DATE", "Date:"};
constinit TResString APPROVED_BY{"T_APPROVEDBY", "Approved By"};
constinit TResString TRANSFERRED_BY{"T_TRANSFERREDBY", "Transferred By"};
constinit TResString RECEIVED_BY{"T_RECEIVEDBY", "Received By"};
constinit TResString TOTAL_ITEM_AMOUNT{"T_TOT_ITMAMT", "Total Item Amount"};
constinit TResString TOT_ITM_AMT{"T_TOTITMAMT", "Tot Itm Amt"};
constinit TResString TOTAL_EXPENSE{"T_TOTEXPENSE", "Total Expense"};
constinit TResString TOTAL_ITEM{"T_TOTITM", "Total Item"};
constinit TResString TOTAL_QTY{"T_TOTQTY", "Total Quantity"};
constinit TResString VALUE_ADJ{"TYPE_VALUE_ADJ", "Value Adjustment"};
constinit TResString TITLE{"S_TITLE", "Title"};
constinit TResString TRANSFER_NO{"STR_TRANSNO", "Transfer No."};
constinit TResString TRANSFER_FROM{"S_TRANSFERFR", "Transfer From"};
constinit TResString TRANSFER_TO{"S_TRANSFERTO", "Transfer To"};
constinit TResString ADJ_NO_LABEL{"T_ADJNO", "Adj. No."};
constinit TResString ADJ_NO{"T_ADJ_NO", "Adjustment No."};
constinit TResString ADJ_DATE_LABEL{"T_ADJDATE", "Adj. Date"};
constinit TResString ADJ_DATE{"T_ADJ_DATE", "Adjustment Date"};
constinit TResString ADJ_ACCOUNT{"T_ADJ_ACCOUNT", "Adj. Account"};
constinit TResString ADJ_ACCOUNT_LABEL{"T_ADJACCOUNT", "Adj. Account"};
constinit TResString BATCH_NO{"STR_JOBNO", "Batch No."};
constinit TResString JOB_ACC{"STR_JOBACC", "Job Cost Account"};
constinit TResString ACCOUNT{"STR_ACCOUNT", "Account"};
constinit TResString FINISHED{"FSTR_FINISHED", "Finished"};
constinit TResString ACCOUNT_NO{"STR_ACCOUNTNO", "Account No."};
constinit TResString ACCOUNT_NAME{"STR_ACCOUNTNAME", "Account Name"};
constinit TResString NOTES{"O_NOTES", "Notes"};
constinit TResString AMOUNT{"STR_AMOUNT", "Amount"};
constinit TResString COST_NO{"STR_COSTNO", "Cost No"};
constinit TResString COST_DESC{"STR_COST_DESC", "Cost Description"};
constinit TResString HOUR{"STR_HOUR", "Hour"};
constinit TResString STANDARD_COST{"STR_STANDARDCOST", "Standard Cost"};
constinit TResString TOTAL_COST{"STR_TOTALCOST", "Total Cost"};
constinit TResString RESERVED{"S_RESERVED", "Reserved"};
constinit TResString BOM_NO{"str_BOMNO", "BOM No."};
constinit TResString PRODUCT_DESC{"Str_ProductBOM", "Product Description"};
constinit TResString BUILT_FOR{"StrBuiltFor", "Built For"};
constinit TResString MIN_QTY{"STR_MINIMUMQTY", "Minimum Qty."};
constinit TResString QTY_TAKEN{"StrQtyTaken", "Qty Taken"};
constinit TResString IMAGE{"STR_IMAGE", "Image"};
constinit TResString ITEM_IMAGE{"STR_IMAGEITEM", "Item Image"};
constinit TResString TOTAL_AMOUNT{"STotalAmount", "Total Amount"};
constinit TResString ESTIMATED_BY{"STR_ESTIMATEDBY", "Estimated By"};
constinit TResString TOTAL_MATERIAL_AMOUNT{"STR_TOTALMATERIALAMOUNT", "Total Material Amount"};
constinit TResString TOTAL_CONVERSION_AMOUNT{"STR_TOTALCONVERSIONAMOUNT", "Total Conversion Amount"};
constinit TResString TOTAL_MATERIAL_QTY{"STR_TOTALMATERIALQTY", "Total Material Qty"};
constinit TResString TOTAL_CONVERSION_HOUR{"STR_TOTALCONVERSIONQTY", "Total Conversion Hour"};
constinit TResString WO_NO{"STR_WONUMBER", "WO No."};
constinit TResString START_DATE{"STR_StartDate", "Start Date"};
constinit TResString EXPECTED_DATE{"STR_EXP_DATE", "Expected Date"};
constinit TResString EXPECT_DATE{"S_EXPECTDATE", "Expected Date"};
constinit TResString PIC{"STR_PERSONINCHARGE", "Person In Charge"};
constinit TResString CLOSED{"STR_CLOSED", "Closed"};
constinit TResString REVIEWED_BY{"T_REVIEWEDBY", "Reviewed By"};
constinit TResString YES{"SYES", "Yes"};
constinit TResString NO{"SNO", "No"};
constinit TResString WORK_ORDER_NO{"str_WONO", "Work Order No"};
constinit TResString JOB{"Str_ProjectJob", "Job"};
// The %d is the mark that ItemFieldCaption swaps for the field number when it is given a text like
// this as its format: for field 3 the result reads "Product Reserved 3". A translation that drops
// the mark would give the same caption for different field numbers.
constinit TResString PRODUCT_RESERVED{"STR_PRODUCTRESERVED", "Product Reserved %d"};
constinit TResString RELEASE_NO{"STR_RELEASENO", "Release No."};
constinit TResString RELEASE_DATE{"STR_RELEASEDATE", "Release Date"};
constinit TResString RELEASE_BY{"STR_RELEASEBY", "Release By"};
constinit TResString RESULT_NO{"STR_RESULTNO", "Result No"};
constinit TResString RESULT_DATE{"STR_RESULTDATE", "Result Date"};
constinit TResString RESULT_TIME{"Str_ResultTime", "Result Time"};
constinit TResString LINE_TYPE{"strLineType", "Type"};
constinit TResString UNIT_COST{"STR_UNITCOST", "Unit Cost"};
constinit TResString TOTAL_UNIT_COST{"STR_TOTALUNITCOST", "Total Unit Cost"};
// The picture of the product; the language files give its caption.
constinit TResString PRODUCT_ITEM{"TEMPLATE_IN_PRODUCTITEM", "Product Item"};
// The work order's sales-order column and its production department.
constinit TResString WO_SO_NO{"TEMPLATE_WO_SONO", "SO No"};
constinit TResString PROD_DEPARTMENT{"TEMPLATE_WO_PRODDEPARTMENT", "Prod Department"};

// The message tables translate these texts.
const TResStringGroup TemplateCreateINTexts{&ITEM, &ITEM_NO, &DATE, &ITEM_DESC, &ITEM_DESCRIPN, &QUANTITY,
    &UNIT, &UNIT_PRICE, &COST, &CURRENT_QTY, &NEW_QTY, &QTY_DIFF, &QTY_DIFFERENT, &CURRENT_VALUE, &NEW_VALUE,
    &VAL_DIFF, &VAL_DIFFERENT, &SEQ_NO, &DEF_COST_LABEL, &DEF_COST, &DEF_QTY_LABEL, &DEFAULT_QTY,
    &DEF_UNIT_LABEL, &DEFAULT_UNIT, &DEPARTMENT, &O_DEPARTMENT, &PROJECT, &PROJ, &WAREHOUSE, &SERIAL_NUMBER,
    &CONTROL_QTY, &SAY, &TOTAL_JOBCOST, &DESCRIPTION, &TOTAL_ADJ_QTY, &TOT_ADJ_QTY, &PREPARED_BY, &DATE_COLON,
    &APPROVED_BY, &TRANSFERRED_BY, &RECEIVED_BY, &TOTAL_ITEM_AMOUNT, &TOT_ITM_AMT, &TOTAL_EXPENSE,
    &TOTAL_ITEM, &TOTAL_QTY, &VALUE_ADJ, &TITLE, &TRANSFER_NO, &TRANSFER_FROM, &TRANSFER_TO, &ADJ_NO_LABEL,
    &ADJ_NO, &ADJ_DATE_LABEL, &ADJ_DATE, &ADJ_ACCOUNT, &ADJ_ACCOUNT_LABEL, &BATCH_NO, &JOB_ACC, &ACCOUNT,
    &FINISHED, &ACCOUNT_NO, &ACCOUNT_NAME, &NOTES, &AMOUNT, &COST_NO, &COST_DESC, &HOUR, &STANDARD_COST,
    &TOTAL_COST, &RESERVED, &BOM_NO, &PRODUCT_DESC, &BUILT_FOR, &MIN_QTY, &QTY_TAKEN, &IMAGE, &ITEM_IMAGE,
    &TOTAL_AMOUNT, &ESTIMATED_BY, &TOTAL_MATERIAL_AMOUNT, &TOTAL_CONVERSION_AMOUNT, &TOTAL_MATERIAL_QTY,
    &TOTAL_CONVERSION_HOUR, &WO_NO, &START_DATE, &EXPECTED_DATE, &EXPECT_DATE, &PIC, &CLOSED, &REVIEWED_BY,
    &YES, &NO, &WORK_ORDER_NO, &JOB, &PRODUCT_RESERVED, &RELEASE_NO, &RELEASE_DATE, &RELEASE_BY, &RESULT_NO,
    &RESULT_DATE, &RESULT_TIME, &LINE_TYPE, &UNIT_COST, &TOTAL_UNIT_COST, &PRODUCT_ITEM, &WO_SO_NO, &PROD_DEPARTMENT};
} // namespace InvTemplateText

namespace TX = InvTemplateText;
using TemplateFieldText::TFlags;
using TemplateFieldText::TRect;

namespace TemplateCreateINDetail {
// Switch sets: screen, screen editable, print, print default, print editable.
constexpr TFlags kAll{1, 1, 1, 1, 1};
constexpr TFlags kShownFixed{1, 0, 1, 1, 1};       // "1*", printed
constexpr TFlags kShownNotPrinted{1, 1, 0, 0, 1};  // "1", not printed
// Differs from kShownFixed only in the two print switches that are off. The print editable switch
// stays 1, as it does in the other sets here.
constexpr TFlags kShownFixedNotPrinted{1, 0, 0, 0, 1};
constexpr TFlags kHiddenFixed{0, 0, 0, 0, 1};      // "0*", not printed
// For fields that belong on paper but not on the entry screen, such as the amount in words and the
// signature boxes.
constexpr TFlags kHiddenFixedPrinted{0, 0, 1, 1, 1};
// Unlike kHiddenFixed, the screen editable switch is on here. Besides the reserved columns, the
// transfer's unit price uses this set.
constexpr TFlags kHidden{0, 1, 0, 0, 1};            // reserved columns
// Stands in for the label rectangle where a row shows no label.
constexpr TRect kNoBox{0, 0, 0, 0};
} // namespace TemplateCreateINDetail
using namespace TemplateCreateINDetail;

// ---- family base ----

void TCreateTemplateInv::WriteRow(TIBSQL& q, int section, int seq, const QString& caption, const QString& label,
                                  TFlags f, const QString& data, int type, TRect l, TRect v, int labelFrame,
                                  int fieldFrame, int showLabel, int showField, int fontSize)
{
    // Sections 2 and 6 are the column grids, for items and for expenses, so their rows take a
    // column order equal to their sequence number. Rows of other sections are placed by
    // coordinates alone and pass -1.
    const int order = section == 2 || section == 6 ? seq : -1;
    // The row is inserted before its layout is set, because the layout call finds the row again by
    // section and sequence number. Two rows with the same pair would therefore compete for one
    // layout, which is why the callers count seq up after each row.
    InsertTemplDet(q, caption, label, section, seq, f.S, f.ES, f.P, f.DP, f.EP, order, 0);
    // Mind the order of the numbers: a TRect is written as left, top, width, height, while
    // SetFieldLayout takes left, width, top, height. The box {30, 190, 100, 15} is thus passed on
    // as 30, 100, 190, 15.
    SetFieldLayout(q, section, seq, showLabel, showField, l.X, l.W, l.Y, l.H, v.X, v.W, v.Y, v.H, labelFrame, fieldFrame,
                   data, type, fontSize);
}

// Joins caption, blank lines, signing line and date label into one text, with carriage returns
// between the lines. One return is needed just to end the caption, hence emptyLines + 1. With 0
// empty lines and 10 underscores the line to sign on follows the caption directly; with 3 there
// are four returns, which leave three blank lines for the signature.
QString TCreateTemplateInv::SignatureBox(const QString& caption, int emptyLines, int underscores)
{
    return caption + QString(emptyLines + 1, QLatin1Char('\r')) + QString(underscores, QLatin1Char('_')) +
           QLatin1Char('\r') + TX::DATE_COLON.Text();
}

// Looks up the company's own caption for item field n and falls back to the given format if there
// is none. The number becomes part of the column name, so n = 3 reads ItemCField3, and n has to be
// one for which the company table has such a column. The query object is overwritten by this call,
// so a caller must be done with an earlier result in q.
QString TCreateTemplateInv::ItemFieldCaption(TIBSQL& q, int n, const QString& reservedFormat)
{
    ExecSQLValues(q, QStringLiteral("select ItemCField%1 Resv from company").arg(n));
    QString caption;
    if (!q.Eof() && !q.FieldByName(QStringLiteral("Resv")).IsNull())
        caption = q.FieldByName(QStringLiteral("Resv")).AsString();
    // Closed on both paths, with or without a row, so that the caller can go on using q.
    q.Close();
    // A missing row, a null and an empty text end up here alike, since caption is still empty in
    // the first two cases.
    if (caption.isEmpty()) {
        caption = reservedFormat;
        caption.replace(QLatin1String("%d"), QString::number(n));
    }
    return caption;
}

// Writes the ten reserved columns and moves the caller's seq on by ten, which is why seq is taken
// by reference. A form that had written columns 0 to 4 continues at 15.
void TCreateTemplateInv::InsertReservedFields(TIBSQL& q, int& seq)
{
    // The caption arrays count from 0 but the variables from 1: n = 0 writes [Reserved1] and n = 9
    // writes [Reserved10], the same names that DefineVariables adds.
    for (int n = 0; n < 10; ++n) {
        GridColumn(q, 2, seq, ItemCustomFieldCaption[size_t(n)], ItemCustomFieldShortCaption[size_t(n)], kHidden,
                   QStringLiteral("[Reserved%1]").arg(n + 1), 1, 40, 40, 225, 240);
        ++seq;
    }
}

// Writes the item grid, section 2, from left to right; the running seq is both the row's number
// and its column order. A condition changed near the top thus renumbers the columns behind it. For
// a transfer the reserved columns take 5 to 14, for a batch 6 to 15 and for an adjustment 9 to 18.
// A form that is none of these three gets just the item number, the description, the reserved
// columns and the line number.
void TCreateTemplateInv::InsertDetailFields(TIBSQL& q)
{
    const bool it = IsItemTransfer(), ia = IsItemAdjustment(), jc = IsJobCosting();
    int seq = 0;
    // Adds one column and advances the counter. The second width, fw, defaults to -1, which means
    // the same as w; the control quantity is the one column here that passes its own, 100 against
    // 45.
    auto col = [&](const QString& caption, const QString& label, TFlags f, const char* data, int type, int w,
                   int fw = -1) {
        GridColumn(q, 2, seq, caption, label, f, QString::fromLatin1(data), type, w, fw < 0 ? w : fw, 225, 240);
        ++seq;
    };
    col(TX::ITEM_NO.Text(), TX::ITEM.Text(), kShownFixed, "[Item No]", 1, 60);
    if (jc)
        col(TX::DATE.Text(), TX::DATE.Text(), kAll, "[Item Date]", 9, 100);
    col(TX::ITEM_DESCRIPN.Text(), TX::ITEM_DESC.Text(), kAll, "[Item Description]", 1, 100);
    if (it || jc)
        col(TX::QUANTITY.Text(), TX::QUANTITY.Text(), kAll, "[Quantity]", 7, 40);
    // An adjustment shows the unit on screen but leaves it off the paper by default, while a
    // transfer and a batch print it.
    if (it || ia || jc)
        col(TX::UNIT.Text(), TX::UNIT.Text(), ia ? kShownFixedNotPrinted : kShownFixed, "[Unit]", 1, 45);
    if (it)
        col(TX::UNIT_PRICE.Text(), TX::UNIT_PRICE.Text(), kHidden, "[Unit Price]", 7, 40);
    if (jc)
        col(TX::COST.Text(), TX::COST.Text(), kAll, "[Cost]", 7, 40);
    // On paper an adjustment shows by default only the two differences. Current and new quantity
    // and value are there for the screen, with printing switched off.
    if (ia) {
        col(TX::CURRENT_QTY.Text(), TX::CURRENT_QTY.Text(), kShownNotPrinted, "[Current Qty]", 7, 40);
        col(TX::NEW_QTY.Text(), TX::NEW_QTY.Text(), kShownNotPrinted, "[New Qty]", 7, 40);
        col(TX::QTY_DIFFERENT.Text(), TX::QTY_DIFF.Text(), kShownFixed, "[Qty Different]", 7, 40);
        col(TX::CURRENT_VALUE.Text(), TX::CURRENT_VALUE.Text(), kShownNotPrinted, "[Current Value]", 7, 40);
        col(TX::NEW_VALUE.Text(), TX::NEW_VALUE.Text(), kShownNotPrinted, "[New Value]", 7, 40);
        col(TX::VAL_DIFFERENT.Text(), TX::VAL_DIFF.Text(), kShownFixed, "[Value Different]", 7, 40);
    }
    // These come at the same point for all forms, after the visible columns of the form and before
    // the hidden ones.
    InsertReservedFields(q, seq);
    col(TX::SEQ_NO.Text(), QStringLiteral("No."), kHiddenFixed, "[No]", 7, 20);
    if (jc)
        col(TX::DEF_COST.Text(), TX::DEF_COST_LABEL.Text(), kHiddenFixed, "[Default Cost]", 7, 45);
    // An adjustment is left out, so its grid has no column for the quantity and unit converted to
    // the item's base unit, although DefineVariables defines both names for it too.
    if (it || jc) {
        col(TX::DEFAULT_QTY.Text(), TX::DEF_QTY_LABEL.Text(), kHiddenFixed, "[Default Qty]", 7, 45);
        col(TX::DEFAULT_UNIT.Text(), TX::DEF_UNIT_LABEL.Text(), kHiddenFixed, "[Default Unit]", 1, 45);
    }
    if (ia || jc) {
        col(TX::DEPARTMENT.Text(), TX::DEPARTMENT.Text(), kHiddenFixed, "[Department]", 1, 45);
        col(TX::PROJECT.Text(), TX::PROJECT.Text(), kHiddenFixed, "[Project]", 1, 45);
        // With a warehouse per item this column is switched on, and InsertHeaderFields switches
        // the header's warehouse off by the opposite test. Both tests have to change together, or
        // the warehouse appears twice or not at all.
        const int w = WarehousePerItem ? 1 : 0;
        // This column bypasses the col helper, so the counter is moved on by hand on the next
        // line. Without that the serial number would take the same sequence number.
        AddDetailColumn(q, seq, TX::WAREHOUSE.Text(), QStringLiteral("[WPIName]"), 1, 0, 0, w, w, false, 2, 30, 45, 0);
        ++seq;
        col(TX::SERIAL_NUMBER.Text(), TX::SERIAL_NUMBER.Text(), kShownNotPrinted, "[SNLine]", 1, 100);
    } else if (it) {
        // The counter passes the department group's place once more before the control quantity.
        ++seq;
    }
    if (it || ia || jc)
        col(TX::CONTROL_QTY.Text(), TX::CONTROL_QTY.Text(), kHiddenFixed, "[QtyControl]", 7, 45, 100);
    // A transfer has its serial numbers after the control quantity, whereas the adjustment and the
    // batch wrote theirs before it. Counting the skipped place 18, the transfer's control quantity
    // is column 19 and its serial number column 20.
    if (it)
        col(TX::SERIAL_NUMBER.Text(), TX::SERIAL_NUMBER.Text(), kShownNotPrinted, "[SNLine]", 1, 100);
}

// Writes section 1. In an adjustment the value check takes row 0 and the warehouse row 1; in a
// batch the warehouse is row 0. The transfer does not call this method: it prints its two
// warehouses in the title section, and its master query has no WarehouseName.
void TCreateTemplateInv::InsertHeaderFields(TIBSQL& q)
{
    int seq = 0;
    if (IsItemAdjustment()) {
        WriteRow(q, 1, seq++, TX::VALUE_ADJ.Text(), InsertAccelerator(TX::VALUE_ADJ.Text(), 1), kShownFixed,
                 QStringLiteral("[Value Adjustment]"), 5, {30, 190, 100, 15}, {30, 205, 100, 15}, 15, 15);
    }
    // Reverses the setting used for the warehouse column of the item grid: 0 if the warehouse is
    // kept per item, otherwise 1.
    const int p = WarehousePerItem ? 0 : 1;
    AddAdditionalHeaderField(q, seq, TX::WAREHOUSE.Text(), QStringLiteral("[Warehouse]"), 1, 0, 0, p, p);
}

// Writes the amount in words at the sequence number the caller hands over; the caller does the
// counting. Its variable [Say] is defined only for adjustments and batches, and those are the two
// forms that call this. A further form would need both Say and Invoice Amount in DefineVariables
// first.
void TCreateTemplateInv::InsertSayField(TIBSQL& q, int seq)
{
    const int off = FooterOffset();
    WriteRow(q, 3, seq, TX::SAY.Text(), TX::SAY.Text(), kHiddenFixedPrinted, QStringLiteral("[Say]"), 1,
             {AmountInWordsRow::LabelX, off + 320, AmountInWordsRow::LabelWidth, 15},
             {AmountInWordsRow::FieldX, off + 320, AmountInWordsRow::FieldWidth, 15}, 0, 15);
}

// Writes section 3: totals, description and signature boxes. The order differs by form, so a row's
// number has no fixed meaning. In a batch the total is row 0, the words row 1 and the description
// row 2; in an adjustment the description is row 0, followed by total, adjusted quantity and
// words. Tops are counted from FooterOffset, so the block moves as a whole.
void TCreateTemplateInv::InsertFooterFields(TIBSQL& q)
{
    const int off = FooterOffset();
    int seq = 0;
    if (IsJobCosting()) {
        WriteRow(q, 3, seq++, QStringLiteral("Total"), TX::TOTAL_JOBCOST.Text(), kAll, QStringLiteral("[Invoice Amount]"), 7,
                 {470, off + 320, 100, 15}, {570, off + 320, 100, 15}, 15, 15);
        InsertSayField(q, seq++);
    }
    if (!IsRMA())
        WriteRow(q, 3, seq++, TX::DESCRIPTION.Text(), InsertAccelerator(TX::DESCRIPTION.Text(), 8), kAll,
                 QStringLiteral("[Invoice Description]\r "), 1, {30, off + 340, 190, 15}, {30, off + 355, 190, 30}, 15,
                 15);
    // The adjusted quantity sits 15 units below the total, one row height, so the two boxes meet
    // without overlapping. It is hidden on screen and left off the paper until its print switch is
    // set.
    if (IsItemAdjustment()) {
        WriteRow(q, 3, seq++, QStringLiteral("Total"), QStringLiteral("Total"), kAll, QStringLiteral("[Invoice Amount]"),
                 7, {470, off + 320, 100, 15}, {570, off + 320, 100, 15}, 15, 15);
        WriteRow(q, 3, seq++, TX::TOT_ADJ_QTY.Text(), TX::TOTAL_ADJ_QTY.Text(), kHiddenFixed, QStringLiteral("[Total Adj Qty]"),
                 7, {470, off + 335, 100, 15}, {570, off + 335, 100, 15}, 15, 15);
        InsertSayField(q, seq++);
    }
    // A signature has no separate label: the caption is part of the field text, the label
    // rectangle is empty and showLabel is 0. Inside this lambda the plain name SignatureBox is the
    // class's method that composes the text; the sizes below come from the global ::SignatureBox.
    auto signature = [&](const QString& caption, int x, int y, int w, int h, int emptyLines, int underscores, int font) {
        WriteRow(q, 3, seq++, caption, caption, kHiddenFixedPrinted, SignatureBox(caption, emptyLines, underscores), 1,
                 kNoBox, {x, y, w, h}, 0, 0, 0, 1, font);
    };
    // The boxes of the transfer, the adjustment and the batch take the size of the other forms'
    // boxes, so that the caption ("Disiapkan Oleh") stays on one line and the date line whole;
    // the RMA's taller boxes keep theirs.
    const bool rma = IsRMA();
    // RMA boxes start 50 units higher than the others because nothing is written above them: an
    // RMA has neither a description nor totals in this section. A font size of 0 is passed for
    // them instead of the shared size.
    const int y = rma ? off + 390 : off + 440;
    const int w = rma ? 80 : ::SignatureBox::Width;
    const int h = rma ? 90 : ::SignatureBox::Height;
    const int font = rma ? 0 : ::SignatureBox::FontSize;
    // The three blank lines go with the RMA's box height of 90. The smaller font and box of the
    // other forms are used without blank lines, so the signing line follows the caption.
    const int lines = rma ? 3 : 0;
    signature(TX::PREPARED_BY.Text(), 30, y, w, h, lines, 10, font);
    signature(TX::APPROVED_BY.Text(), 120, y, w, h, lines, 10, font);
    if (IsItemTransfer()) {
        // "Dipindahkan Oleh" is the longest caption: its box is wider, the last one moves along.
        signature(TX::TRANSFERRED_BY.Text(), 210, off + 440, 102, ::SignatureBox::Height, 0, 12, ::SignatureBox::FontSize);
        // The box before this one starts at 210 and is 102 wide, so it ends at 312; starting at
        // 314 leaves a gap of 2. If that width changes, this left edge has to follow.
        signature(TX::RECEIVED_BY.Text(), 314, off + 440, ::SignatureBox::Width, ::SignatureBox::Height, 0, 10,
                  ::SignatureBox::FontSize);
    }
}

// Writes section 5, the extra fields that stay off the screen. The number of totals depends on the
// form, so User Define 1 is row 4 in a batch, row 2 in a transfer and row 0 in an adjustment.
void TCreateTemplateInv::InsertOtherFields(TIBSQL& q)
{
    const int off = FooterOffset();
    int seq = 0;
    // Label and value lie side by side: the label runs from 225 for 57 units, and the value starts
    // where it ends, at 282. The tops passed in rise by 13, the row height, so the totals stack
    // without gaps.
    auto total = [&](const QString& caption, const QString& label, const char* data, int y, TFlags f) {
        WriteRow(q, 5, seq++, caption, label, f, QString::fromLatin1(data), 7, {225, off + y, 57, 13},
                 {282, off + y, 57, 13}, 15, 15);
    };
    if (IsJobCosting()) {
        total(TX::TOT_ITM_AMT.Text(), TX::TOTAL_ITEM_AMOUNT.Text(), "[Total Item Amount]", 366, kHiddenFixedPrinted);
        total(TX::TOTAL_EXPENSE.Text(), TX::TOTAL_EXPENSE.Text(), "[Total Expense]", 379, kHiddenFixedPrinted);
    }
    if (IsItemTransfer() || IsJobCosting()) {
        total(TX::TOTAL_ITEM.Text(), TX::TOTAL_ITEM.Text(), "[TotalItem]", 392, kHiddenFixed);
        total(TX::TOTAL_QTY.Text(), TX::TOTAL_QTY.Text(), "[TotalQuantity]", 405, kHiddenFixed);
    }
    const int tops[] = {392, 405, 418};
    // These fields have no data expression, only a text to be replaced, so the label is shown and
    // the field is not; both get the same rectangle. The left edge of 345 clears the totals, which
    // end at 339, and the first two tops match the rows of Total Item and Total Quantity.
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("User Define %1").arg(i + 1);
        WriteRow(q, 5, seq++, name, name, kHiddenFixed, QString(), 1, {345, off + tops[i], 114, 13},
                 {345, off + tops[i], 114, 13}, 15, 15, 1, 0);
    }
}

// Defines the names that the field rows print. Document values come first, then a category for the
// item lines and, for a batch, one for the expense lines. Several variables are expressions over
// other variables in brackets, so renaming one means searching the strings here as well as in the
// Insert methods.
void TCreateTemplateInv::DefineVariables(TfrxReport& report)
{
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    // The three helpers turn a column name into an expression on the master, the item or the
    // expense dataset. A column has to be asked for through the helper of the dataset whose query
    // selects it.
    const auto m = [this](const char* c) { return MasterFieldExpr(QString::fromLatin1(c)); };
    const auto d = [this](const char* c) { return DetailFieldExpr(QString::fromLatin1(c)); };
    const auto o = [this](const char* c) { return OtherDetailFieldExpr(QString::fromLatin1(c)); };
    const auto add = [v](const char* name, const QString& value) { v->Add(QString::fromLatin1(name), value); };
    const bool it = IsItemTransfer(), ia = IsItemAdjustment(), jc = IsJobCosting();
    // The names are common to all forms because the master queries rename their own columns:
    // TransferNo, AdjNo and MfNo are all selected as InvoiceNo, and the dates likewise as
    // InvoiceDate.
    add("Invoice Number", m("InvoiceNo"));
    add("Invoice Date", m("InvoiceDate"));
    add("Invoice Description", m("Description"));
    // The variable bears the same name as the parameter in the Where clause of the queries, since
    // both come from GetKeyField.
    v->Add(GetKeyField(), -1);
    if (it) {
        // The three arrays are read by the same index: entry 0 gives From Name out of FName and To
        // Name out of TName, entry 6 gives From PIC and To PIC. An addition must go to the same
        // place in all three, with both loop limits raised and the columns added to the transfer's
        // master query.
        const char* names[] = {"Name", "Description", "Address 1", "Address 2", "Address 3", "WH Address", "PIC"};
        const char* from[] = {"FName", "FDescription", "FAddress1", "FAddress2", "FAddress3", "FromWHAddress", "FPIC"};
        const char* to[] = {"TName", "TDescription", "TAddress1", "TAddress2", "TAddress3", "ToWHAddress", "TPIC"};
        for (int i = 0; i < 7; ++i)
            v->Add(QStringLiteral("From ") + QString::fromLatin1(names[i]), m(from[i]));
        for (int i = 0; i < 7; ++i)
            v->Add(QStringLiteral("To ") + QString::fromLatin1(names[i]), m(to[i]));
    }
    if (ia) {
        add("Value Adjustment", ExprYesNo(m("AdjCheck")));
        add("Invoice Amount", m("TotalValue"));
        // Reuses the report's running quantity rather than a column of the master query. For an
        // adjustment Quantity is defined further down as the difference.
        add("Total Adj Qty", QStringLiteral("[TotalQuantity]"));
    }
    if (jc) {
        add("Finished", ExprYesNo(m("Finished")));
        // The amounts come from subselects and a stored total that may be null; null is turned
        // into 0 so that the total and its wording still have a number to work on.
        add("Invoice Amount", ExprNullToZero(m("AmountJC")));
        add("Total Item Amount", ExprNullToZero(m("AmountItem")));
        add("Total Expense", ExprNullToZero(m("AccountAmount")));
        add("Dept No", m("DeptNo"));
        add("Dept Name", m("DeptName"));
        add("Project No", m("ProjectNo"));
        add("Project Name", m("ProjectName"));
    }
    if (ia || jc) {
        add("Account", m("Account"));
        add("Account Name", m("AccountName"));
        add("Warehouse", m("WarehouseName"));
        // Builds on Invoice Amount, which both the adjustment and the batch define above. The
        // transfer has no such variable and therefore no amount in words.
        add("Say", QStringLiteral("SayIt( [Invoice Amount] )"));
    }
    if (it || ia || jc)
        add("Serial Numbers", m("SNList"));
    // Both counters are defined with a start of 0 for any form, so fields such as [TotalItem] find
    // a variable.
    add("TotalItem", QStringLiteral("0"));
    add("TotalQuantity", QStringLiteral("0"));
    // FastReport tells a category from a variable by the leading blank in its name, so the blank
    // must stay. Variables added after this line are listed under it.
    v->AddCategory(QStringLiteral(" Invoice Item"));
    // The dataset the item grid prints from, by its name on the data page.
    add("Dataset", GetDetailTable());
    add("Item No", d("ItemNo"));
    add("Item Description", d("ItemOvDesc"));
    if (jc) {
        add("Item Date", d("MfDate"));
        add("Cost", d("ItemCost"));
        // Divides the line's cost by the quantity in the base unit. For a line of 2 in a unit with
        // ratio 12, Default Qty is 24; a cost of 240 then gives a default cost of 10.
        add("Default Cost", QStringLiteral("[[Cost] / [Default Qty]]"));
    }
    add("ItemType", d("ItemType"));
    add("Unit Price", d("UnitPrice"));
    add("Unit", d("ItemUnit"));
    // An adjustment defines Quantity further down from its difference, so it is skipped here to
    // have the name added once.
    if (!ia)
        add("Quantity", d("Quantity"));
    add("Ratio 2", d("Ratio2"));
    add("Ratio 3", d("Ratio3"));
    add("Default Unit", d("Unit1"));
    add("Unit 2", d("Unit2"));
    add("Unit 3", d("Unit3"));
    // Converts the line's quantity to the item's first unit. With 3 in Unit 2 and a Ratio 2 of 12
    // the result is 36; with Unit 3 the third ratio is used; in any other unit the quantity is
    // kept as it is. The name Quantity is resolved as a variable, so for an adjustment this
    // converts the difference.
    add("Default Qty", QStringLiteral("[if([Unit]=[Unit 2], [Quantity]*[Ratio 2], [if([Unit]=[Unit 3], "
                                      "[Quantity]*[Ratio 3], [Quantity])] )]"));
    add("Item Notes", d("Notes"));
    if (ia) {
        // Used as a divisor in the next line, hence a null or zero ratio becomes 1 and leaves the
        // quantity unchanged.
        add("Unit Ratio", ExprNullOrZeroToOne(d("UnitRatio")));
        add("Current Qty", ExprNullToZero(d("CurrentQty")) + QStringLiteral("/[Unit Ratio]"));
        // Current Qty is already divided by the unit ratio, so the difference added here must be
        // in the line's unit too. A stock of 48 with a ratio of 12 gives a current quantity of 4;
        // a difference of -1 gives a new quantity of 3.
        add("New Qty", QStringLiteral("[Current Qty] + ") + d("QtyDifferentRatio"));
        add("Qty Different", d("QtyDifferentRatio"));
        add("Current Value", d("CurrentValue"));
        add("New Value", d("CurrentValue") + QStringLiteral(" + ") + d("ValueDifference"));
        // Two differences are kept apart: this one is the column stored in the line, while Value
        // Different, which the grid prints, is the figure that Get_ItAdjDetDiffValue returns as
        // ValueDetDiff. New Value is computed from the stored one.
        add("Value Different1", d("ValueDifference"));
        add("Value Different", d("ValueDetDiff"));
        add("Quantity", QStringLiteral("[Qty Different]"));
    }
    // Left out for a transfer, whose detail query does not join department, project or a warehouse
    // per line.
    if (ia || jc) {
        add("Department", d("DEPTNO"));
        add("Project", d("PROJECTNO"));
        add("WPIName", d("WPIName"));
    }
    if (it || ia || jc)
        add("SN Expired Date", d("ExpDateLine"));
    // Runs from 1 to 10 to match the names written by InsertReservedFields. The ItemReserved
    // columns reach the dataset through w.* in the detail queries.
    for (int n = 1; n <= 10; ++n)
        v->Add(QStringLiteral("Reserved%1").arg(n), DetailFieldExpr(QStringLiteral("ItemReserved%1").arg(n)));
    // LINE# is FastReport's own line counter, so the number printed follows the printed lines and
    // not the stored Seq.
    add("No", QStringLiteral("[LINE#]"));
    // The expense lines have a dataset of their own. Their names carry a prefix or a number, such
    // as Detail Account and Amount2, because Account and Account Name already stand for the
    // batch's own account.
    if (jc) {
        v->AddCategory(QStringLiteral(" Expense"));
        add("Dataset1", GetOtherDetailTable());
        add("Detail Account", o("GLAccount"));
        add("GL Date", o("GLDate"));
        add("Detail Account Name", o("AccountName"));
        add("Detail Notes", o("Notes"));
        add("Amount2", o("GLAmount"));
        add("Account Dept", o("DeptNo"));
        add("Account Project", o("ProjectNo"));
    }
}

// ---- item transfer ----

QString TCreateTemplateIT::GetTemplateName() const
{
    return TemplateStore::TypeName(8);
}

void TCreateTemplateIT::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    // The transfer's title is the type name, while the adjustment and the batch print the name
    // given to the new template.
    InsertHeaderField(q, TX::TITLE.Text(), GetTemplateName(), 0, 1, 1, 1, 1, 1);
    SetTitleLayout(q);
    WriteRow(q, 0, 1, TX::TRANSFER_NO.Text(), InsertAccelerator(TX::TRANSFER_NO.Text(), 9), kShownFixed,
             QStringLiteral("[Invoice Number]"), 1, {590, 80, 100, 15}, {590, 95, 100, 15}, 15, 15);
    WriteRow(q, 0, 2, TX::DATE.Text(), InsertAccelerator(TX::DATE.Text(), 1), kAll, QStringLiteral("[Invoice Date]"), 9,
             {470, 80, 100, 15}, {470, 95, 100, 15}, 15, 15);
    // The field prints four lines of 15 units, which makes its height of 60. It spans 30 to 230,
    // the box for the receiving warehouse 240 to 440, and the date starts at 470, so the three
    // stand next to each other.
    WriteRow(q, 0, 3, TX::TRANSFER_FROM.Text(), InsertAccelerator(TX::TRANSFER_FROM.Text(), 10), kShownFixed,
             QStringLiteral("[From Name]\r[From Description]\r[From WH Address]\r[From PIC]"), 1, {30, 90, 200, 15},
             {30, 105, 200, 60}, 15, 15);
    WriteRow(q, 0, 4, TX::TRANSFER_TO.Text(), InsertAccelerator(TX::TRANSFER_TO.Text(), 10), kShownFixed,
             QStringLiteral("[To Name]\r[To Description]\r[To WH Address]\r[To PIC]"), 1, {240, 90, 200, 15},
             {240, 105, 200, 60}, 15, 15);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
}

QString TCreateTemplateIT::MasterSQL() const
{
    // Joins the warehouse table twice, with an F or T before the column names to keep source and
    // destination apart. These are inner joins, so a transfer whose source or destination is not
    // found yields no row. Serial numbers come by a left join, and a transfer without them still
    // prints.
    return QStringList{
        QStringLiteral("Select m.TransferNo as InvoiceNo, m.TransferDate as InvoiceDate, m.Description, "
                       "m.FromWHAddress, m.ToWHAddress,"),
        QStringLiteral("fw.Name FName, fw.Description FDescription, fw.Address1 FAddress1, fw.Address2 FAddress2, "
                       "fw.Address3 FAddress3, fw.PIC FPIC,"),
        QStringLiteral("tw.Name TName, tw.Description TDescription, tw.Address1 TAddress1, tw.Address2 TAddress2, "
                       "tw.Address3 TAddress3, tw.PIC TPIC, sn.SNList"),
        QStringLiteral("From WTran m"),
        QStringLiteral("Inner Join WareHS fw on fw.WarehouseID=m.FromWHID"),
        QStringLiteral("Inner Join WareHS tw on tw.WarehouseID=m.ToWHID"),
        QStringLiteral("Left Join View_SN_ByTrans( m.TransferId, 'ITTR') sn on sn.ID=m.TransferId"),
        QStringLiteral("Where m.TransferID=:%1").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

QString TCreateTemplateIT::GetDetailSQL() const
{
    // Takes the description from the item table under the alias ItemOvDesc, the name
    // DefineVariables asks for. An item missing from the item table drops its line, because that
    // join is an inner one. Sorting by Seq keeps the printed lines in document order.
    return QStringList{QStringLiteral("Select w.*, I.ItemDescription as ItemOvDesc, I.Unit1, I.Unit2, I.Unit3, "
                                      "I.Ratio2, I.Ratio3, I.Notes, I.ItemType, sn.SNLine, sn.ExpDateLine"),
                       QStringLiteral("From WTranDet w"), QStringLiteral("INNER Join Item I On w.ItemNo=I.ItemNo"),
                       QStringLiteral("Left Outer Join View_SN_ByItemHist( w.ItemHistID, 0) sn on "
                                      "sn.ItemHistID=w.ItemHistID"),
                       QStringLiteral("WHERE w.TransferID=:%1").arg(GetKeyField()), QStringLiteral("ORDER BY w.Seq")}
        .join(QLatin1Char('\n'));
}

void TCreateTemplateIT::CreateDataSets(TfrxReport& report)
{
    // The page is put together by hand here, with the company, the transfer and its lines. The two
    // document queries are named after their tables, and DefineVariables stores the detail name as
    // Dataset, so the names have to keep coming from the same getters.
    TfrxDataPage* page = AddDialogPage(report);
    AddCompanyQuery(page);
    AddKeyQuery(page, GetMasterTable(), 40, MasterSQL());
    AddKeyQuery(page, GetDetailTable(), 70, GetDetailSQL());
}

// ---- inventory adjustment ----

QString TCreateTemplateIA::GetTemplateName() const
{
    return TemplateStore::TypeName(13);
}

void TCreateTemplateIA::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    InsertHeaderField(q, TX::TITLE.Text(), name, 0, 1, 1, 1, 1, 1);
    // The adjustment's title gets its own place instead of SetTitleLayout. In this call's order
    // the numbers mean left 405, width 305, top 20 and height 36; the label is shown and the
    // field, with an empty rectangle, is not.
    SetFieldLayout(q, 0, 0, 1, 0, 405, 305, 20, 36, 0, 0, 0, 0, 2, 15, QString(), 1, 0);
    WriteRow(q, 0, 1, TX::ADJ_NO.Text(), TX::ADJ_NO_LABEL.Text(), kShownFixed, QStringLiteral("[Invoice Number]"), 1,
             {30, 90, 100, 15}, {130, 90, 100, 15}, 15, 15);
    WriteRow(q, 0, 2, TX::ADJ_DATE.Text(), TX::ADJ_DATE_LABEL.Text(), kAll, QStringLiteral("[Invoice Date]"), 9,
             {30, 120, 100, 15}, {130, 120, 100, 15}, 15, 15);
    WriteRow(q, 0, 3, TX::ADJ_ACCOUNT.Text(), TX::ADJ_ACCOUNT_LABEL.Text(), kAll, QStringLiteral("[Account] : [Account Name]"),
             1, {30, 150, 100, 15}, {130, 150, 300, 15}, 15, 15);
    // The four writers fill sections 1, 2, 3 and 5 and start their own counters at 0, so none
    // depends on the numbers another has used. They do need the template row inserted at the start
    // of this method.
    InsertHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
}

QString TCreateTemplateIA::GetMasterSQL() const
{
    // The total value is fetched by a subselect, so the query still returns one row for the
    // adjustment if the procedure returns none; TotalValue is then null. Account and warehouse are
    // inner joins: both must be found or the form has no master row.
    return QStringList{
        QStringLiteral("Select m.AdjNo InvoiceNo, m.AdjDate InvoiceDate, m.Description, m.AdjAccount Account, "
                       "m.AdjCheck,"),
        QStringLiteral("(select TotalValue from Get_ItemAdjTotalValue(m.ItemAdjID)) TotalValue,"),
        QStringLiteral("g.AccountName, w.Name WarehouseName, sn.SNList"), QStringLiteral("From ItemAdj m"),
        QStringLiteral("Inner Join GLAccnt g on g.GLAccount=m.AdjAccount"),
        QStringLiteral("Inner Join WareHS w on w.WarehouseID=m.WarehouseID"),
        QStringLiteral("Left Join View_SN_ByTrans( m.ItemadjId, 'ITADJ') sn on sn.ID=m.ItemadjId"),
        QStringLiteral("Where m.ItemAdjID=:%1").arg(GetKeyField())}
        .join(QLatin1Char('\n'));
}

QString TCreateTemplateIA::GetDetailSQL() const
{
    // Department, project and warehouse are optional on a line and joined from the outside, so a
    // line without them still prints. The procedure Get_ItAdjDetDiffValue is given the line's own
    // key, Seq and stored difference, and its result becomes ValueDetDiff. The unit ratio and
    // current quantity come through w.*.
    return QStringList{
        QStringLiteral("Select w.*, I.ItemDescription ItemOvDesc, I.ItemType, I.Unit1, I.Unit2, I.Unit3, I.Ratio2, "
                       "I.Ratio3, I.Notes,"),
        QStringLiteral("d.DeptNo, p.ProjectNo, ws.Name WPIName, sn.SNLine, sn.ExpDateLine, id.valueDifference "
                       "ValueDetDiff,"),
        // An adjustment line has no price; the column keeps the dictionary's "Unit Price" printable.
        QStringLiteral("cast(null as numeric(18,4)) UnitPrice"),
        QStringLiteral("From ItAdjDet w"),
        QStringLiteral("left outer join WareHS ws on ws.WareHouseID = w.WareHouseID"),
        QStringLiteral("INNER Join Item I On w.ItemNo=I.ItemNo"),
        QStringLiteral("Left Outer Join Department d on d.DeptID=w.DeptID"),
        QStringLiteral("Left Outer Join Project p on p.ProjectID=w.ProjectID"),
        QStringLiteral("Left Outer Join View_SN_ByItemHist( w.ItemHistID, 0) sn on sn.ItemHistID=w.ItemHistID"),
        QStringLiteral("left outer join Get_ItAdjDetDiffValue( w.ItemAdjId, w.Seq, w.ValueDifference) id on "
                       "w.ItemAdjId = id.ItemAdjId"),
        QStringLiteral("WHERE w.ItemAdjID=:%1").arg(GetKeyField()), QStringLiteral("ORDER BY w.Seq")}
        .join(QLatin1Char('\n'));
}

void TCreateTemplateIA::CreateDataSets(TfrxReport& report)
{
    CreateStandardDataSets(report);
}

// ---- job costing ----

QString TCreateTemplateJC::GetTemplateName() const
{
    return TemplateStore::TypeName(12);
}

void TCreateTemplateJC::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    InsertHeaderField(q, TX::TITLE.Text(), name, 0, 1, 1, 1, 1, 1);
    SetTitleLayout(q);
    WriteRow(q, 0, 1, TX::BATCH_NO.Text(), InsertAccelerator(TX::BATCH_NO.Text(), 1), kShownFixed,
             QStringLiteral("[Invoice Number]"), 1, {30, 90, 100, 15}, {130, 90, 100, 15}, 15, 15);
    WriteRow(q, 0, 2, TX::DATE.Text(), InsertAccelerator(TX::DATE.Text(), 1), kAll, QStringLiteral("[Invoice Date]"), 9,
             {30, 110, 100, 15}, {130, 110, 100, 15}, 15, 15);
    WriteRow(q, 0, 3, TX::ACCOUNT.Text(), InsertAccelerator(TX::JOB_ACC.Text(), 1), kShownFixed,
             QStringLiteral("[Account] : [Account Name]"), 1, {30, 130, 100, 15}, {130, 130, 300, 15}, 15, 15);
    // Finished is printed but not shown on screen; the department and project below it are the
    // reverse, shown on screen and not printed by default.
    WriteRow(q, 0, 4, TX::FINISHED.Text(), TX::FINISHED.Text(), kHiddenFixedPrinted, QStringLiteral("[Finished]"), 5,
             {30, 150, 100, 15}, {130, 150, 200, 15}, 15, 15);
    WriteRow(q, 0, 5, QStringLiteral("Dept."), InsertAccelerator(QStringLiteral("Dept."), 3) + QStringLiteral(" :"),
             kShownFixedNotPrinted, QStringLiteral("[Dept No], [Dept Name]"), 1, {474, 115, 213, 15},
             {474, 130, 213, 15}, 15, 15);
    WriteRow(q, 0, 6, TX::PROJ.Text(), InsertAccelerator(TX::PROJ.Text(), 4) + QStringLiteral(" :"), kShownFixedNotPrinted,
             QStringLiteral("[Project No], [Project Name]"), 1, {474, 150, 213, 15}, {474, 165, 213, 15}, 15, 15);
    InsertHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
    // Comes in addition to the four shared writers, as a batch is the only one of these forms with
    // a second grid.
    InsertExpenseFields(q);
}

// Writes the expense grid as section 6, counted from 0 independently of the item grid. Its two
// vertical positions, 325 and 340, lie 100 below those of the item columns. The data names are the
// ones DefineVariables adds under the Expense category, except [No], which both grids use.
void TCreateTemplateJC::InsertExpenseFields(TIBSQL& q)
{
    int seq = 0;
    auto col = [&](const QString& caption, const QString& label, TFlags f, const char* data, int type, int w,
                   int fw = -1) {
        GridColumn(q, 6, seq++, caption, label, f, QString::fromLatin1(data), type, w, fw < 0 ? w : fw, 325, 340);
    };
    col(TX::SEQ_NO.Text(), QStringLiteral("No."), kHiddenFixed, "[No]", 7, 20);
    col(TX::ACCOUNT_NO.Text(), TX::ACCOUNT_NO.Text(), kShownFixed, "[Detail Account]", 1, 80);
    col(TX::DATE.Text(), TX::DATE.Text(), kAll, "[GL Date]", 9, 80);
    col(TX::ACCOUNT_NAME.Text(), TX::ACCOUNT_NAME.Text(), kAll, "[Detail Account Name]", 1, 120);
    col(TX::NOTES.Text(), TX::NOTES.Text(), kAll, "[Detail Notes]", 1, 120);
    col(TX::AMOUNT.Text(), TX::AMOUNT.Text(), kShownFixed, "[Amount2]", 7, 80);
    col(TX::DEPARTMENT.Text(), TX::DEPARTMENT.Text(), kHiddenFixed, "[Account Dept]", 1, 100, 80);
    col(TX::PROJECT.Text(), TX::PROJECT.Text(), kHiddenFixed, "[Account Project]", 1, 100);
}

QString TCreateTemplateJC::GetMasterSQL() const
{
    // The key's name goes into the statement three times, twice as the argument of
    // Get_AmountJobCost and once in the Where clause, so one parameter value serves all three.
    const QString key = GetKeyField();
    return QStringList{
        QStringLiteral("Select m.MfNo InvoiceNo, m.Description, m.SheetDate InvoiceDate, m.WIPAccount Account, "
                       "m.WIPAmount, m.Finished, m.ItemAmount, m.AccountAmount,"),
        QStringLiteral("g.AccountName, w.Name WarehouseName, d.*, p.*, sn.SNList,"),
        QStringLiteral("(select AmountItem from Get_AmountJobCost(:%1)) AmountItem,").arg(key),
        QStringLiteral("(select AmountJC from Get_AmountJobCost(:%1)) AmountJC").arg(key),
        QStringLiteral(" From MfSht m"), QStringLiteral(" inner join GLAccnt g on g.GLAccount=m.WIPAccount "),
        QStringLiteral(" left outer join WareHS w on w.WarehouseID=m.WarehouseID "),
        QStringLiteral(" left outer Join Department d on d.DeptID=m.DeptID"),
        QStringLiteral(" left outer Join Project p on p.ProjectID=m.ProjectID"),
        QStringLiteral(" left outer Join View_SN_byTrans(m.MFID, 'PRJOB') sn on sn.ID=m.MFID"),
        QStringLiteral("Where m.MFID=:%1").arg(key)}
        .join(QLatin1Char('\n'));
}

QString TCreateTemplateJC::GetDetailSQL() const
{
    // Adds the line's cost from Get_CostItemJC as ItemCost, which the grid prints as [Cost].
    // Unlike the other two detail queries this one selects no description from the item table, so
    // ItemOvDesc has to come with w.*, as do MfDate and Quantity.
    return QStringList{
        QStringLiteral("Select w.*, D.DEPTNO, P.PROJECTNO, I.ItemType, ws.Name WPIName, I.Unit1, I.Unit2, I.Unit3, "
                       "I.Ratio2, I.Ratio3, I.Notes,"),
        QStringLiteral("(select Cost from Get_CostItemJC (w.ItemHistID, 1)) ItemCost, sn.SNLine, sn.ExpDateLine,"),
        // A batch line has no price; the column keeps the dictionary's "Unit Price" printable.
        QStringLiteral("cast(null as numeric(18,4)) UnitPrice"),
        QStringLiteral("From MfShtDet w"),
        QStringLiteral("left outer join WareHS ws on ws.WareHouseID = w.WareHouseID"),
        QStringLiteral("INNER Join Item I On w.ItemNo=I.ItemNo"),
        QStringLiteral("Left Outer Join Department D on D.DeptID=w.DeptID"),
        QStringLiteral("Left Outer Join Project P on P.ProjectID=w.ProjectID"),
        QStringLiteral("Left Outer Join View_SN_ByItemHist(w.ItemHistID, 0) sn on sn.ItemHistID=w.ItemHistID"),
        QStringLiteral("WHERE w.MfID=:%1").arg(GetKeyField()), QStringLiteral("ORDER BY w.Seq")}
        .join(QLatin1Char('\n'));
}

QString TCreateTemplateJC::GetOtherDetailSQL() const
{
    // Feeds the second grid with the batch's expense lines. The account is an inner join, so a
    // line with an unknown account is dropped; department and project may be empty. DeptNo and
    // ProjectNo are needed here for Account Dept and Account Project.
    return QStringList{QStringLiteral("Select w.*, g.AccountName, D.DEPTNO, P.ProjectNo"), QStringLiteral("from MfShtGL w"),
                       QStringLiteral("  INNER Join GLAccnt g On g.GLAccount=w.GLAccount"),
                       QStringLiteral("  Left Outer Join Department D on D.DeptID=w.DeptID"),
                       QStringLiteral("  Left Outer Join Project P on P.ProjectID=w.ProjectID"),
                       QStringLiteral("WHERE w.MfID=:%1").arg(GetKeyField()), QStringLiteral("ORDER BY w.Seq")}
        .join(QLatin1Char('\n'));
}

void TCreateTemplateJC::CreateDataSets(TfrxReport& report)
{
    CreateStandardDataSets(report);
}
