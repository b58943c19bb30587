/*
 * Builds the default print templates of the sales documents, the queries behind them and the
 * variables they print. The field writers store a row and then its position, tied together by
 * section and sequence number, so the two must stay in step. The kind predicates and the price
 * flag decide which rows a form gets and how they are flagged. CreateDataSets puts the company,
 * master and detail queries on a dialog page, and DefineVariables gives meaning to bracketed names
 * such as [Invoice Amount], either as a dataset column or as an expression over other variables.
 * Renaming a variable therefore also means changing the layouts that mention it.
 */
#include "templates/TemplateCreateAR.h"

#include "core/UtilityText.h"
#include "report/Report.h"
#include "templates/TemplateFieldText.h"

using namespace TemplateFieldText;

QString TCreateTemplateSI::GetTemplateName() const
{
    return TemplateStore::TypeName(0);
}

// Writes the template row first, then section-0 rows 0 to 4, and only then calls SetTitleLayout,
// which finds those rows by number. The date sits at 3 and the number at 4, the order
// SetTitleLayout uses when NumberFirst is false. The additional-header, item, footer and other
// sections each restart their numbering at 0.
void TCreateTemplateSI::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    InsertHeaderField(q, TITLE.Text(), GetTemplateName(), 0, 1, 1, 1, 1, 1);
    InsertHeaderField(q, BILL_TO.Text(), BILL_TO.Text(), 1, 1, 1, 1, 1, 1);
    InsertHeaderField(q, SHIP_TO.Text(), SHIP_TO.Text(), 2, 1, 1, 1, 1, 1);
    InsertHeaderField(q, INVOICE_DATE.Text(), InsertAccelerator(INVOICE_DATE.Text(), 10), 3, 1, 1, 1, 1, 1);
    InsertHeaderField(q, INVOICE_NO.Text(), InsertAccelerator(INVOICE_NO.Text(), 3), 4, 1, 0, 1, 1, 1);
    SetTitleLayout(q);
    InsertAdditionalHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
}

// Runs the shared title layout first, then places the customer block, the ship-to block, the date
// and the number. A sales return has no ship-to row, so its date and number rows are 2 and 3
// instead of 3 and 4. The rows must have been inserted in that same order.
void TCreateTempAR::SetTitleLayout(TIBSQL& q)
{
    TCreateTemplate::SetTitleLayout(q);
    // The rectangle arguments run x, width, y, height, for the label and then for the field. The
    // label takes y 90 to 105 and the field starts right below it; its height of 75 holds the five
    // lines of the address at 15 each.
    SetFieldLayout(q, 0, 1, 1, 1, 30, 200, 90, 15, 30, 200, 105, 75, 15, 15,
                   QStringLiteral("[Customer Name]\r[Address 1]\r[Address 2]\r[City] [Zip Code]\r[State/Province] [Country]"),
                   1, 0);
    int seq = 2;
    if (!IsSalesReturn()) {
        SetFieldLayout(q, 0, seq, 1, 1, 240, 200, 90, 15, 240, 200, 105, 75, 15, 15,
                       QStringLiteral("[Ship to 1]\r[Ship to 2]\r[Ship to 3]\r[Ship to 4]\r[Ship to 5]"), 1, 0);
        ++seq;
    }
    const QString date = QStringLiteral("[Invoice Date]");
    const QString number = QStringLiteral("[Invoice Number]");
    // The data and its type have to swap together: the number is type 1 and the date type 9.
    // NumberFirst only changes what the two positions print, so the form's own header rows must be
    // inserted in the matching order or a label would stand over the wrong value.
    SetFieldLayout(q, 0, seq, 1, 1, 470, 100, 80, 15, 470, 100, 95, 15, 15, 15, NumberFirst ? number : date,
                   NumberFirst ? 1 : 9, 0);
    SetFieldLayout(q, 0, seq + 1, 1, 1, 590, 100, 80, 15, 590, 100, 95, 15, 15, 15, NumberFirst ? date : number,
                   NumberFirst ? 9 : 1, 0);
}

// Fills section 1. Cells written through the helper share one default rectangle, label at y 190
// and field at y 205, and differ by sequence number, caption, flags and data.
void TCreateTempAR::InsertAdditionalHeaderFields(TIBSQL& q)
{
    const int p = GetPriceFlag();
    const bool si = IsSalesInvoice(), so = IsSalesOrder(), qt = IsQuotation();
    int seq = 0;
    // Captures the counter by reference and advances it after both calls, so skipped rows leave no
    // gaps. The customer-taxable cell, for example, is row 5 on a sales invoice, after terms, FOB,
    // ship via, ship date and PO number, but row 0 on a quotation. Nothing may rely on a fixed
    // number for a cell here.
    auto cell = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type) {
        InsertAdditionalHeaderField(q, caption, label, seq, f.S, f.ES, f.P, f.DP, f.EP);
        SetFieldLayout(q, 1, seq, 1, 1, 30, 100, 190, 15, 30, 100, 205, 15, 15, 15, data, type, 0);
        ++seq;
    };
    // The flags stand in the order S, ES, P, DP, EP. With a price flag of 0 the terms and FOB
    // cells lose S, P and DP but keep ES and EP.
    const TFlags priced{p, 1, p, p, 1};
    if (!qt) {
        cell(TERMS.Text(), TERMS_LABEL.Text(), priced, QStringLiteral("[Terms]"), 1);
        cell(QStringLiteral("FOB"), QStringLiteral("FO&B"), priced, QStringLiteral("[FOB]"), 1);
        cell(SHIP_VIA.Text(), InsertAccelerator(SHIP_VIA.Text(), 2), All, QStringLiteral("[Ship Via]"), 1);
    }
    if (si || so)
        cell(SHIP_DATE.Text(), InsertAccelerator(SHIP_DATE.Text(), 1), All, QStringLiteral("[Ship Date]"), 9);
    if (!qt)
        cell(PO_NO.Text(), PO_NO.Text(), All, QStringLiteral("[PO Number]"), 1);
    if (si || so || qt) {
        cell(CUST_TAXABLE.Text(), CUST_IS_TAXABLE.Text(), PrintOnlyEditable, QStringLiteral("[Invoice Taxable]"), 5);
        cell(INC_TAX.Text(), INCLUSIVE_TAX.Text(), PrintOnlyEditable, QStringLiteral("[Inclusive Tax]"), 5);
    }
    if (si || qt)
        cell(SALESMAN.Text(), SALESMAN.Text(), PrintOnlyEditable, QStringLiteral("[Salesman]"), 1);
    if (!so && !qt) {
        // The header warehouse is printable only when the company keeps one warehouse per document.
        AddAdditionalHeaderField(q, seq, WAREHOUSE.Text(), QStringLiteral("[Warehouse]"), 1, 0, 0, 0,
                                 WarehousePerItem ? 0 : 1);
        // This row does not go through the cell helper, so the counter is moved by hand. Without
        // this the next cell would take the same sequence number.
        ++seq;
    }
    if (si || so || qt)
        cell(RATE.Text(), RATE.Text(), PrintOnlyEditable, QStringLiteral("[Rate]"), 7);
    if (si || qt)
        cell(FISCAL_RATE.Text(), FISCAL_RATE.Text(), PrintOnlyEditable, QStringLiteral("[Fiscal Rate]"), 7);
    if (si || so || qt)
        cell(CURRENCY.Text(), CURRENCY.Text(), PrintOnlyEditable, QStringLiteral("[Currency]"), 1);
    if (si)
        cell(INV_TAX_NO.Text(), INV_TAX_NO.Text(), PrintOnlyEditable, QStringLiteral("[Inv Tax No]"), 1);
}

// Fills section 2, the item grid. The columns common to all forms come first, so item number
// through default unit hold sequences 0 to 22 everywhere; the conditional ones follow, and their
// numbers depend on the form. Inserting a new column among the common ones shifts everything after
// it.
void TCreateTempAR::InsertDetailFields(TIBSQL& q)
{
    const int p = GetPriceFlag();
    const bool si = IsSalesInvoice(), so = IsSalesOrder(), qt = IsQuotation(), dlv = IsDeliveryOrder(),
               sr = IsSalesReturn();
    int seq = 0;
    // The last argument is an optional second width, and a negative value means use the first
    // width for both. Control quantity is the one column that sets it, with 45 and 100.
    auto col = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, int w,
                   int fw = -1) { GridColumn(q, 2, seq++, caption, label, f, data, type, w, fw < 0 ? w : fw, 225, 240); };
    const TFlags priced{p, 1, p, p, 1};
    col(ITEM_NO.Text(), ITEM.Text(), All, QStringLiteral("[Item No]"), 1, 60);
    col(ITEM_DESCRIPN.Text(), ITEM_DESCRIPTION.Text(), All, QStringLiteral("[Item Description]"), 1, PrintedColumns::DescriptionWidth);
    col(QUANTITY.Text(), QTY.Text(), All, QStringLiteral("[Quantity]"), 7, 40);
    col(UNIT_PRICE.Text(), UNIT_PRICE.Text(), priced, QStringLiteral("[Unit Price]"), 7, 40);
    col(ITEM_DISCOUNT.Text(), DISC_PC.Text(), priced, QStringLiteral("[Item Discount]"), 1, PrintedColumns::DiscountWidth);
    col(TAX.Text(), TAX.Text(), priced, QStringLiteral("[Tax Codes]"), 1, PrintedColumns::TaxWidth);
    col(AMOUNT.Text(), AMOUNT.Text(), priced, QStringLiteral("[Amount]"), 7, 45);
    // The caption arrays are indexed from 0 and the variables from 1, so index 0 prints
    // [Reserved1] and index 9 prints [Reserved10]. DefineVariables creates the same ten names from
    // the ItemReserved columns.
    for (int i = 0; i < 10; ++i)
        col(ItemCustomFieldCaption[size_t(i)], ItemCustomFieldShortCaption[size_t(i)], {0, 1, 0, 0, 1},
            QStringLiteral("[Reserved%1]").arg(i + 1), 1, 40);
    col(SEQUENCE_NO.Text(), QStringLiteral("No."), PrintOnlyEditable, QStringLiteral("[No]"), 7, 20);
    col(ITEM_UNIT.Text(), ITEM_UNIT.Text(), PrintOnlyEditable, QStringLiteral("[Unit]"), 1, 45);
    col(GROSS_ITM_AMT.Text(), GROSS_ITM_AMT.Text(), PrintOnlyEditable, QStringLiteral("[Gross Itm Amt]"), 7, 45);
    col(DISC_ITM_AMT_NAME.Text(), DISC_ITM_AMT.Text(), PrintOnlyEditable, QStringLiteral("[Disc Itm Amt]"), 7, 45);
    col(DEFAULT_QTY.Text(), DEF_QTY.Text(), PrintOnlyEditable, QStringLiteral("[Default Qty]"), 7, 45);
    col(DEFAULT_UNIT.Text(), DEF_UNIT.Text(), PrintOnlyEditable, QStringLiteral("[Default Unit]"), 1, 45);
    if (si || dlv)
        col(SO_NO.Text(), SO_NO.Text(), PrintOnlyEditable, QStringLiteral("[SONo]"), 1, 45);
    if (si)
        col(DO_NO.Text(), DO_NO.Text(), PrintOnlyEditable, QStringLiteral("[DO No]"), 1, 45);
    col(DEPARTMENT.Text(), DEPARTMENT.Text(), PrintOnlyEditable, QStringLiteral("[Department]"), 1, 45);
    col(PROJECT.Text(), PROJECT.Text(), PrintOnlyEditable, QStringLiteral("[Project]"), 1, 45);
    if (so || qt)
        col(SHIPPED.Text(), SHIPPED.Text(), PrintOnlyEditable, QStringLiteral("[QtyShipped]"), 7, 30);
    if (!so && !qt) {
        // The line warehouse is printable only when the company keeps the warehouse per line.
        AddDetailColumn(q, seq, WAREHOUSE.Text(), QStringLiteral("[WPIName]"), 1, 0, 0, 0, WarehousePerItem ? 1 : 0,
                        false, 2, 30, 45, 0);
        // Mirrors the header warehouse cell: with WarehousePerItem set, the header cell gets 0 and
        // this column gets 1, and the reverse otherwise, so just one of the two is printable. The
        // counter is advanced by hand because the column bypasses the helper.
        ++seq;
    }
    if (si || so || dlv)
        col(QUOTE_NO.Text(), QUOTE_NO.Text(), PrintOnlyEditable, QStringLiteral("[QuoteNo]"), 1, 45);
    if (si || dlv || sr) {
        col(SERIAL_NUMBER.Text(), SERIAL_NUMBER.Text(), {1, 1, 0, 0, 1}, QStringLiteral("[SNLine]"), 1, 100);
        col(CONTROL_QTY.Text(), CONTROL_QTY.Text(), PrintOnlyEditable, QStringLiteral("[QtyControl]"), 7, 45, 100);
    }
}

// Fills section 3 through three helpers that share one sequence counter: amounts in the right-hand
// columns, the description at the left, and the signatures in a row. Every vertical position has
// the footer offset added, so the block moves as a whole. A receipt takes a separate list of
// amounts but shares the amount in words and the signatures.
void TCreateTempAR::InsertFooterFields(TIBSQL& q)
{
    const int o = GetFooterOffset();
    const int p = GetPriceFlag();
    const bool cr = IsReceipt(), sr = IsSalesReturn(), so = IsSalesOrder(), qt = IsQuotation(), dlv = IsDeliveryOrder();
    // Used for all five flags of the payment row: 0 on an order, the price flag on a delivery
    // order and 1 on an invoice. Quotations and returns never reach that row.
    const int qFlag = so ? 0 : (dlv ? p : 1);
    // Clears P and DP of the amount-in-words row on a delivery order; its EP flag stays 1 on every
    // form.
    const int d = dlv ? 0 : 1;
    int seq = 0;
    // Puts label and value on the same line, the label from x 470 to 570 and the value from 570 to
    // 670. Callers give the vertical position without the footer offset, in steps of 15.
    auto amount = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int y) {
        InsertFooterField(q, caption, label, seq, f.S, f.ES, f.P, f.DP, f.EP);
        SetFieldLayout(q, 3, seq, 1, 1, 470, 100, y + o, 15, 570, 100, y + o, 15, 15, 15, data, 7, 0);
        ++seq;
    };
    // The data ends in a line break and a blank, which makes a second line, and the field height
    // of 30 has room for two lines of 15. On most documents this is called between the amounts and
    // takes sequence 2; a receipt calls it after the amount in words, for its memo.
    auto description = [&](const QString& caption, const QString& label) {
        InsertFooterField(q, caption, label, seq, 1, 1, 1, 1, 1);
        SetFieldLayout(q, 3, seq, 1, 1, 30, 190, 340 + o, 15, 30, 190, 355 + o, 30, 15, 15,
                       QStringLiteral("[Invoice Description]\r "), 1, 0);
        ++seq;
    };
    // Has no separate label: the label is switched off with an empty rectangle, and the caption is
    // printed as part of the field's own text.
    auto signature = [&](const QString& caption, int x) {
        InsertFooterField(q, caption, caption, seq, Signature.S, Signature.ES, Signature.P, Signature.DP, Signature.EP);
        SetFieldLayout(q, 3, seq, 0, 1, 0, 0, 0, 0, x, SignatureBox::Width, 440 + o, SignatureBox::Height, 0, 0,
                       SignatureText(caption), 1, SignatureBox::FontSize);
        ++seq;
    };
    const QString colon = QStringLiteral(" :");
    // Unlike the flags of the same name in the two methods above, ES follows the price flag here
    // as well. Without prices such a row keeps EP alone, while a pricedOnly row has every flag at
    // 0.
    const TFlags priced{p, p, p, p, 1};
    const TFlags pricedOnly{0, 0, 0, 0, p};
    if (!cr) {
        amount(SUB_TOTAL.Text(), SUB_TOTAL.Text() + colon, priced, QStringLiteral("[SubTot]"), 320);
        amount(DISCOUNT.Text(), InsertAccelerator(DISCOUNT.Text(), 8) + colon, priced, QStringLiteral("[Discount]"), 335);
        description(DESCRIPTION.Text(),
                    (sr ? InsertAccelerator(DESCRIPTION.Text(), 2) : DESCRIPTION_LABEL.Text()) + QStringLiteral(":"));
        amount(DISC_INV_PC.Text(), DISC_INV_PC.Text() + colon, pricedOnly, QStringLiteral("[Disc Inv %]"), 350);
        amount(SUB_TOT_DISC.Text(), SUB_TOT_AFTER_DISC.Text() + colon, PrintOnlyEditable,
               QStringLiteral("[Sub Tot After Disc]"), 365);
        // The label is itself a variable, so the name of the tax is read from the document's tax
        // record when the form prints. All five flags follow the price flag.
        amount(QStringLiteral("Tax 1"), QStringLiteral("[Tax 1 Name] :"), {p, p, p, p, p}, QStringLiteral("[Tax 1 Amount]"), 380);
        amount(QStringLiteral("Tax 2"), QStringLiteral("[Tax 2 Name] :"), {p, p, p, p, p}, QStringLiteral("[Tax 2 Amount]"), 395);
        amount(SUB_TOT_TAX.Text(), SUB_TOT_AFTER_TAX.Text() + colon, pricedOnly, QStringLiteral("[Sub Tot After Tax]"), 410);
        if (!sr) {
            amount(FREIGHT.Text(), (so ? ESTIMATED_FREIGHT.Text() : FREIGHT.Text()) + colon, priced,
                   QStringLiteral("[Freight]"), 425);
            amount(SUB_TOT_FREIGHT.Text(), SUB_TOT_AFTER_FREIGHT.Text() + colon, PrintOnlyEditable,
                   QStringLiteral("[Sub Tot After Freight]"), 440);
        }
        const QString total = so ? TOTAL_ORDER.Text() : (sr ? TOTAL_RETURN.Text() : TOTAL_INVOICE.Text());
        // A return has no freight rows, so its total moves up by the two lines they would have
        // used: 455 less 2 x 15 is 425. The payment and balance rows are placed relative to this
        // value, at 470 and 485.
        const int totalY = sr ? 425 : 455;
        amount(total, total + colon, priced, QStringLiteral("[Invoice Amount]"), totalY);
        if (!sr && !qt) {
            amount(PAYMENT.Text(), PAYMENT.Text() + colon, {qFlag, qFlag, qFlag, qFlag, qFlag},
                   QStringLiteral("[Down Payment]"), totalY + 15);
            amount(BALANCE.Text(), BALANCE.Text() + colon, pricedOnly, QStringLiteral("[Balance]"), totalY + 30);
        }
    } else {
        const QString blanks = QStringLiteral("   ");
        amount(TOTAL_OWING.Text(), blanks + TOTAL_OWING.Text() + QStringLiteral(": "), All, QStringLiteral("[Total Owing]"), 320);
        amount(TOT_DISC.Text(), blanks + TOTAL_DISCOUNT_COLON.Text(), All, QStringLiteral("[Total Discount]"), 335);
        // Prints the cheque amount less the overpayment, which has its own row below: a cheque of
        // 1000 with 50 overpaid gives 950 here and 50 there.
        amount(TOT_PAYMENT.Text(), blanks + TOTAL_PAYMENT_COLON.Text(), All, QStringLiteral("[[Cheque Amount]-[OverPay]]"), 350);
        amount(OVERPAY.Text(), blanks + OVERPAY.Text() + QStringLiteral(": "), All, QStringLiteral("[Overpay]"), 365);
        amount(QStringLiteral("Tot.Settlement"), QStringLiteral("   Total Settlement: "), {0, 1, 0, 0, 1},
               QStringLiteral("[Total Settlement]"), 380);
    }
    InsertFooterField(q, SAY.Text(), SAY.Text(), seq, 0, 0, d, d, 1);
    SetFieldLayout(q, 3, seq, 1, 1, AmountInWordsRow::LabelX, AmountInWordsRow::LabelWidth, 320 + o, 15,
                   AmountInWordsRow::FieldX, AmountInWordsRow::FieldWidth, 320 + o, 15, 0, 15, QStringLiteral("[Say]"), 1, 0);
    ++seq;
    if (cr)
        description(MEMO.Text(), InsertAccelerator(MEMO.Text(), 2));
    signature(PREPARED_BY.Text(), 30);
    signature(cr ? REVIEWED_BY.Text() : APPROVED_BY.Text(), 120);
    // Orders and quotations end with two signatures, the other forms with four. The boxes start 90
    // apart, at x 30, 120, 210 and 300.
    if (!so && !qt) {
        signature(cr ? PAID_BY.Text() : SHIPPED_BY.Text(), 210);
        signature(RECEIVED_BY.Text(), 300);
    }
}

// Fills section 5 with extra fields whose flags are all 0 except EP. Positions step down by 13 in
// two columns, starting at x 225 and x 345, and follow the footer offset like the totals do.
void TCreateTempAR::InsertOtherFields(TIBSQL& q)
{
    const int o = GetFooterOffset();
    const bool si = IsSalesInvoice(), cr = IsReceipt();
    int seq = 0;
    // A row of section 5: label and field rectangles, which parts show.
    auto row = [&](const QString& caption, const QString& label, const QString& data, int type, TRect l, TRect f,
                   int showLabel, int showField) {
        InsertOtherField(q, caption, label, seq, 0, 0, 0, 0, 1);
        // A label rectangle of height 0 means no label, and its y stays 0 instead of receiving the
        // footer offset. The rows that pass the empty rectangle also switch the label off, so only
        // their field is placed.
        SetFieldLayout(q, 5, seq, showLabel, showField, l.X, l.W, l.H == 0 ? 0 : l.Y + o, l.H, f.X, f.W, f.Y + o, f.H,
                       15, 15, data, type, 0);
        ++seq;
    };
    const TRect none{0, 0, 0, 0};
    if (si) {
        row(FREIGHT_ACCOUNT.Text(), FREIGHT_ACCOUNT.Text(), QStringLiteral("[Freight Account]"), 1, {225, 340, 57, 13},
            {282, 340, 57, 13}, 1, 1);
        row(CHEQUE_NO_PLAIN.Text(), CHEQUE_NO_PLAIN.Text(), QStringLiteral("[Cheque No]"), 1, {225, 353, 57, 13},
            {282, 353, 57, 13}, 1, 1);
        row(CHEQUE_DATE.Text(), CHEQUE_DATE.Text(), QStringLiteral("[Cheque Date]"), 9, {225, 366, 57, 13},
            {282, 366, 57, 13}, 1, 1);
        row(DEPOSIT_TO.Text(), DEPOSIT_TO.Text(), QStringLiteral("[Deposit To]"), 1, {225, 379, 57, 13},
            {282, 379, 57, 13}, 1, 1);
    }
    if (!cr) {
        row(QStringLiteral("Total Item"), QStringLiteral("Total Item"), QStringLiteral("[TotalItem]"), 7,
            {225, 392, 57, 13}, {282, 392, 57, 13}, 1, 1);
        row(TOTAL_QUANTITY.Text(), TOTAL_QUANTITY.Text(), QStringLiteral("[TotalQuantity]"), 7, {225, 405, 57, 13},
            {282, 405, 57, 13}, 1, 1);
    }
    row(CUST_PHONE.Text(), CUSTOMER_PHONE.Text(), QStringLiteral("[Phone]"), 1, none, {225, 418, 114, 13}, 0, 1);
    row(CUSTOMER_FAX.Text(), CUSTOMER_FAX.Text(), QStringLiteral("[Fax]"), 1, none, {345, 340, 114, 13}, 0, 1);
    row(CUST_CONTACT.Text(), CUSTOMER_CONTACT.Text(), QStringLiteral("[Contact Person]"), 1, none, {345, 353, 114, 13}, 0, 1);
    row(CUSTOMER_EMAIL.Text(), CUSTOMER_EMAIL.Text(), QStringLiteral("[Email]"), 1, none, {345, 366, 114, 13}, 0, 1);
    row(CUST_WEB_PAGE.Text(), CUST_WEB_PAGE.Text(), QStringLiteral("[Web]"), 1, {345, 379, 114, 13},
        {345, 379, 114, 13}, 0, 1);
    // These rows are the reverse of the contact rows: the label shows, while the field is off and
    // has no data. They stand at y 392, 405 and 418, below the web page row at 379.
    for (int i = 1; i <= 3; ++i) {
        const QString name = QStringLiteral("User Define %1").arg(i);
        const int y = 392 + (i - 1) * 13;
        row(name, name, QString(), 1, {345, y, 114, 13}, {345, y, 114, 13}, 1, 0);
    }
}

// Yields the expression when the page number is a multiple of TOTPAGES and 0 on other pages: with
// TOTPAGES at 3, pages 3 and 6 show the value and pages 1, 2, 4 and 5 show 0. The brackets are
// added here, so callers pass the variable name or expression without them.
QString TCreateTempAR::LastPageForm(const QString& expr)
{
    return QStringLiteral("[if((Page# mod TOTPAGES)=0,[%1],0)]").arg(expr);
}

// Returns the query as separate lines for the caller to join. The customer and currency joins are
// inner, so an invoice without a match there gives no row at all. Terms, salesman, shipment,
// taxes, warehouse and bank currency are outer joins whose columns may be null, so expressions
// that calculate with such columns have to allow for that.
QStringList TCreateTempAR::SalesInvoiceMasterSQL() const
{
    const QString key = GetKeyField();
    // Gives the invoice's id as soon as one line has a zero or null amount in either taxable
    // column, and null when no line does. DefineVariables turns that null into 0 and picks a tax
    // base by it.
    const QString allIsTax2 =
        UseTaxableSubtotals()
            ? QStringLiteral(", (select first 1 ArInvoiceId from ArInvDet where ARInvoiceId = :%1 and "
                             "((coalesce(TAXABLEAMOUNT2,0)=0) or (coalesce(TAXABLEAMOUNT1,0)=0)) ) AllIsTax2")
                  .arg(key)
            : QString();
    // Each optional piece brings its own leading comma, so leaving one out keeps the column list
    // valid. With taxable subtotals off, the inserted text is empty and the bank rate is followed
    // directly by the next piece.
    QStringList sql{
        QStringLiteral("select a.*, "),
        QStringLiteral("x1.TaxName TaxName1, x1.Rate Tax1Rate, x2.TaxName TaxName2, "),
        QStringLiteral("c.ADDRESSLINE1, c.ADDRESSLINE2, c.CITY, c.CONTACT, c.COUNTRY, c.DEFAULTINVDESCRIPTION, "),
        QStringLiteral("c.NAME, c.PERSONNO, c.PHONE, c.STATEPROV, c.ZIPCODE, c.TAX1EXEMPTIONNO, c.PersonMessage, "),
        QStringLiteral("c.Fax, c.Email, c.WebPage, c.TaxAddress1, c.TaxAddress2, c.TAX2EXEMPTIONNO, "),
        QStringLiteral("t.TERMNAME, t.NetDays, t.TERMMEMO, cu.CURRENCYNAME, s.FIRSTNAME, s.LASTNAME, v.NAME SHIPNAME, "),
        QStringLiteral("w.Name WarehouseName, br.ExchangeRate BankRate %1 ").arg(allIsTax2),
        // The amounts the invoice window shows for an invoice made from other invoices' lines.
        QStringLiteral(", a.Tax1Amount Tax1GFO, a.Tax2Amount Tax2GFO, a.InvoiceAmount TotalGFO ")};
    // These columns come from the st alias, which exists only if the GET_AR_SUBTOTAL join below is
    // added. Both tests must keep the same condition, or the query would name an unknown alias.
    if (UseTaxableSubtotals())
        sql << QStringLiteral(",st.SUBTOTAL, st.TAXABLEAMOUNT1 TAXABLETOTAL1, st.TAXABLEAMOUNT2 TAXABLETOTAL2, "
                              "st.TAXABLEDP1, st.TAXABLEDP2");
    sql << QStringLiteral(",c.CHRRESERVED1,c.CHRRESERVED2,c.CHRRESERVED3,c.CHRRESERVED4,")
        << QStringLiteral("c.CHRRESERVED5,c.CHRRESERVED6,c.CHRRESERVED7,c.CHRRESERVED8,")
        << QStringLiteral("c.CHRRESERVED9,c.CHRRESERVED10,c.CURRRESERVED1,c.CURRRESERVED2,")
        << QStringLiteral("c.CURRRESERVED3,c.DATERESERVED1,c.DATERESERVED2, sn.SNList ")
        << QStringLiteral("from ARINV a ") << QStringLiteral(" Inner join PersonData c on a.CustomerID=c.ID ")
        << QStringLiteral(" Inner Join Currency cu on c.CurrencyID=cu.CurrencyID ");
    if (UseTaxableSubtotals())
        sql << QStringLiteral(" left outer join GET_AR_SUBTOTAL(:%1, 1) st on a.ARInvoiceId = st.ARId ").arg(key);
    // The bank rate takes two steps: the subquery finds the currency of the deposit account, and
    // the join reads that currency's exchange rate. The serial number list comes from a procedure
    // that takes the invoice id of the current row, so its join has to follow the ARINV table.
    sql << QStringLiteral(" Left Outer Join TermOPmt t on t.termID=a.TermsID ")
        << QStringLiteral(" Left Outer Join Salesman s on a.SalesmanID=s.SalesmanID ")
        << QStringLiteral(" Left Outer Join Shipment v on a.ShipVia=v.ShipID ")
        << QStringLiteral(" Left Outer Join Tax x1 ON x1.TaxID=a.Tax1ID ")
        << QStringLiteral(" Left Outer Join Tax x2 ON x2.TaxID=a.Tax2ID ")
        << QStringLiteral(" Left Outer Join WareHS w ON w.WarehouseID=a.WarehouseID ")
        << QStringLiteral(" Left Outer Join Currency br on br.CurrencyID=(select CurrencyID from GLAccnt where "
                          "GLAccount=a.DepositTo)")
        << QStringLiteral(" Left Outer Join View_SN_ByTrans(a.ARInvoiceID, 'ARINV') sn ON sn.ID=a.ARInvoiceID ")
        << QStringLiteral("Where a.ARInvoiceID=:%1").arg(key);
    return sql;
}

// Uses the sales invoice master query directly, while the table names and the detail SQL come from
// the getters. A form that reads another master table therefore needs its own version.
// DefineVariables publishes the same detail table name as its Dataset variable, so both have to
// use the getter.
void TCreateTempAR::CreateDataSets(TfrxReport& report)
{
    TfrxDataPage* page = AddDialogPage(report);
    AddCompanyQuery(page);
    AddKeyQuery(page, GetMasterTable(), 40, SalesInvoiceMasterSQL().join(QLatin1Char('\n')));
    AddKeyQuery(page, GetDetailTable(), 70, GetDetailSQL());
}

// Reads the lines from the procedure TEMPLATE_ARINVDET, passing the document key as a named
// parameter and 1 or 0 for taxable subtotals. The warehouse name is renamed to WPIName, the name
// the item variable looks up.
QString TCreateTempAR::GetDetailSQL() const
{
    QString sql = QStringLiteral(
        "Select a.ARINVOICEID, a.SEQ, a.USEDINSIID, \r\na.USEDINSI, a.INVOICENO, a.PONOFROMDO, \r\na.ITEMNO, "
        "a.ITEMOVDESC, a.QUANTITY, \r\na.ITEMDISCPC, a.BRUTOUNITPRICE, a.UNITPRICE, \r\na.ITEMHISTID, a.ITEMCOST, "
        "a.ITEMCOSTBASE, \r\na.ITEMUNIT, a.UNITRATIO, a.ITEMTYPE, \r\na.UNIT1, a.UNIT2, a.UNIT3, a.RATIO2, a.RATIO3, "
        "a.NOTES, \r\na.INVENTORYGLACCNT, a.COGSGLACCNT, a.SALESGLACCNT, \r\na.SALESDISCOUNTACCNT, "
        "a.GOODSTRANSITACCNT, \r\na.TAXCODES, a.TAXABLEAMOUNT1, a.TAXABLEAMOUNT2, \r\na.ITEMRESERVED1, "
        "a.ITEMRESERVED2, a.ITEMRESERVED3, \r\na.ITEMRESERVED4, a.ITEMRESERVED5, a.ITEMRESERVED6, \r\n"
        "a.ITEMRESERVED7, a.ITEMRESERVED8, a.ITEMRESERVED9, \r\na.ITEMRESERVED10, a.SOID, a.SOSEQ, a.SONO, "
        "a.PONOFROMSO, \r\na.DEPTID, a.DEPTNO, a.DEPTNAME, \r\na.PROJECTID, a.PROJECTNO, a.PROJECTNAME, \r\n"
        "a.WAREHOUSEID, a.NAME WPIName, a.QuoteID, a.QuoteNo, a.SNLine, a.SNExpDate, \r\na.QTYCONTROL \r\n");
    sql += QStringLiteral("From TEMPLATE_ARINVDET(:%1, %2) a ").arg(GetKeyField()).arg(UseTaxableSubtotals() ? 1 : 0);
    for (const char* line : {"Where 1=1 ", "and (a.GroupSeq is null or (a.GroupSeq is not null",
                             "and (Exists (select s.Seq from ARINVDET s",
                             "inner join Item it on it.itemNo=s.ItemNo and it.ItemType=3",
                             "where it.MinimumQty=1 and s.ARInvoiceID=a.ARInvoiceID and s.Seq=a.GroupSeq))))",
                             "Order by a.Seq"})
        sql += QStringLiteral("\r\n") + QString::fromLatin1(line);
    return sql;
}

// Fills the variable list in three categories: document, item and customer. Many values are
// expressions over other variables and may name one that is added further down, as DP Base does
// with [Fiscal Rate]. The forms differ only through the flags read at the top, and a receipt takes
// its own document and item variables from two separate methods.
void TCreateTempAR::DefineVariables(TfrxReport& report)
{
    const bool si = IsSalesInvoice(), so = IsSalesOrder(), sr = IsSalesReturn(), cr = IsReceipt(),
               dlv = IsDeliveryOrder(), qt = IsQuotation(), taxable = UseTaxableSubtotals() && !qt;
    // A quotation has no terms, shipping, down payment, payment, tax form or serial numbers;
    // it addresses the customer through its quote-to lines and prints a computed total as an
    // order does.
    const bool computedTotal = so || qt;
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    // m builds an expression for a column of the master query and d one for a column of the detail
    // query. Other strings handed to add are report expressions in which square brackets refer to
    // variables.
    const auto m = [this](const char* column) { return MasterFieldExpr(QString::fromLatin1(column)); };
    const auto d = [this](const char* column) { return DetailFieldExpr(QString::fromLatin1(column)); };
    const auto add = [v](const char* name, const QVariant& value) { v->Add(QString::fromLatin1(name), value); };
    v->AddCategory(QStringLiteral(" Invoice"));
    v->Add(GetKeyField(), -1);
    if (!cr) {
        add("Invoice Number", m("InvoiceNo"));
        add("Invoice Date", ExprZeroToEmpty(m("InvoiceDate")));
        if (qt) {
            // The quote-to columns are published under the ship-to names, so the block that
            // SetTitleLayout writes prints on a quotation without a layout of its own.
            for (int i = 1; i <= 5; ++i)
                v->Add(QStringLiteral("Ship to %1").arg(i), MasterFieldExpr(QStringLiteral("Quoteto%1").arg(i)));
        } else if (!sr) {
            for (int i = 1; i <= 5; ++i)
                v->Add(QStringLiteral("Ship to %1").arg(i), MasterFieldExpr(QStringLiteral("Shipto%1").arg(i)));
            add("PO Number", m("PurchaseOrderNo"));
            add("Terms", m("TermName"));
            add("TermsDesc", m("TermMemo"));
            add("FOB", m("FOB"));
            add("Ship Date", ExprZeroToEmpty(m("ShipDate")));
            add("Ship Via", m("ShipName"));
            add("BankRate", m("BankRate"));
            // With taxable subtotals the down payment comes from the subtotal procedure's
            // TAXABLEDP1 column instead of the stored payment. A null counts as 0, which matters
            // because the base amounts, the balance and the grand total calculate with it.
            add("Down Payment", ExprNullToZero(taxable ? m("TAXABLEDP1") : m("Payment")));
            add("DP Base", QStringLiteral("[[Down Payment] * [Fiscal Rate]]"));
            if (si && !taxable)
                add("DP Tax", ExprNullToZero(m("DPTax")));
            if (so) {
                add("DP Used", ExprNullToZero(m("DPUsed")));
                add("Available DP", QStringLiteral("[[Down Payment] - [DP Used]]"));
                add("DP Base Used", QStringLiteral("[[DPUsed] * [Fiscal Rate]]"));
                add("Available DP Base", QStringLiteral("[[Available DP] * [Fiscal Rate]]"));
            }
            // Adds the net days of the terms to the invoice date as a number of days: 1 March with
            // 30 net days gives 31 March.
            add("Due Date", QStringLiteral("[%1] + [%2]").arg(m("InvoiceDate"), m("NetDays")));
            if (!so)
                add("Tax Date", m("TaxDate"));
        } else if (sr) {
            add("Sales Inv No", m("SalesInvNo"));
            add("Sales Inv Date", m("SalesInvDate"));
        }
        add("Salesman", QStringLiteral("[%1] + ' ' + [%2]").arg(m("FirstName"), m("LastName")));
        if (taxable) {
            add("SubTotalAR", ExprNullToZero(m("SubTotal")));
            // Adds up only the rates whose tax amount is not zero. With rates 10 and 2 and a
            // second tax amount of 0, the result is 10.
            add("Rate Total", QStringLiteral("[[IF([Tax1Amt]=0, 0, [Tax1Rate])] + [IF([Tax2Amt]=0, 0, [Tax2Rate])]]"));
            add("Tax1AmtAR", ExprNullToZero(m("TAXABLETOTAL1")));
            const QString cash = ExprNullToZero(m("CashDiscount"));
            // Takes the share of the cash discount that falls on the taxable part: a discount of
            // 50 with 600 taxable out of a subtotal of 1000 gives 30. The first two branches
            // calculate the same ratio for large amounts, dividing before they multiply and
            // scaling back by 1000, which keeps the intermediate products smaller. A change to the
            // formula has to be made in all three.
            add("Discount",
                QStringLiteral("[if( [%1] > 1000000000, [[ [[%1]/1000] * ([Tax1AmtAR]/10000)/([SubTotalAR]/10000 )]*1000],"
                               "[if( ([Tax1AmtAR]/100) * [%1] > 1000000000, ((([Tax1AmtAR]/100) * ([%1]/10))/[SubTotalAR]) "
                               "* 1000 , ([Tax1AmtAR]*[%1])/[SubTotalAR])])]")
                    .arg(cash));
        } else {
            add("Discount", ExprNullToZero(m("CashDiscount")));
        }
        add("Discount Base", QStringLiteral("[[Discount] * [Fiscal Rate]]"));
        add("Disc Inv %", ExprEmptyToZero(m("CashDiscPC")));
        add("Tax 1 Name", m("TaxName1"));
        add("Tax 2 Name", m("TaxName2"));
        add("Tax1Rate", m("Tax1Rate"));
        add("Tax2Rate", m("Tax2Rate"));
        // The base amount is the source and this one is derived from it by dividing by the fiscal
        // rate. The second tax works the same way.
        add("Tax 1 Amount", QStringLiteral("[Tax 1 Amount Base]/[Fiscal Rate]"));
        add("RoundedTax1Amt", m("RoundedTax1Amount"));
        add("Tax1Amt", m("Tax1Amount"));
        // With taxable subtotals, the tax on the down payment is taken off: for a rate of 10 and a
        // DP Base of 4000, PembulatanTax receives 400 and its result is subtracted from the
        // rounded tax. Otherwise the stored rounded tax is used as it is.
        add("Tax 1 Amount Base",
            taxable ? QStringLiteral("[RoundedTax1Amt] - [PembulatanTax([Tax1Rate]/100*[DP Base], [TaxationNumber], "
                                     "[CompanyReserved1]) ]")
                    : QStringLiteral("[RoundedTax1Amt]"));
        add("Tax 2 Amount", QStringLiteral("[Tax 2 Amount Base]/[Fiscal Rate]"));
        add("RoundedTax2Amt", m("RoundedTax2Amount"));
        add("Tax2Amt", m("Tax2Amount"));
        add("Tax 2 Amount Base",
            taxable ? QStringLiteral("[RoundedTax2Amt] - [PembulatanTax([Tax2Rate]/100*[DP Base], [TaxationNumber], "
                                     "[CompanyReserved1]) ]")
                    : QStringLiteral("[RoundedTax2Amt]"));
        // Names ending in an underscore are the printed variants: a negative value becomes 0, and
        // the amount appears only on the pages LastPageForm lets through.
        add("Tax 2 Amount_", LastPageForm(QStringLiteral("IF([Tax 2 Amount]<0, 0, [Tax 2 Amount])")));
        add("Tax 2 Amount Base_", LastPageForm(QStringLiteral("IF([Tax 2 Amount Base]<0, 0, [Tax 2 Amount Base])")));
        // Bound to no column: this is 0 until the running report assigns it. The subtotals after
        // discount, tax and freight and the grand total all build on it.
        add("SubTot", QStringLiteral("0"));
        add("SubTotBase", QStringLiteral("0"));
        add("Sub Tot After Disc", QStringLiteral("[[SubTot] - [Discount]]"));
        // When prices already include tax, nothing is added. With 1000 after discount and taxes of
        // 100 and 20, the result is 1000 for an inclusive document and 1120 otherwise.
        add("Sub Tot After Tax",
            QStringLiteral("[if(%1=1, [Sub Tot After Disc], [Sub Tot After Disc]+[Tax 1 Amount]+[Tax 2 Amount])]")
                .arg(m("InclusiveTax")));
        if (!sr) {
            add("Sub Tot After Freight", QStringLiteral("[[Sub Tot After Tax] + [Freight]]"));
            if (!qt)
                add("Payment", ExprNullToZero(m("PaidAmount")));
            add("Freight", ExprNullToZero(m("Freight")));
        }
        // Leaves out tax and freight, so it is not the same as Invoice Amount: a subtotal of 1000
        // with a discount of 50 and a down payment of 200 gives 750.
        add("Grand Total", QStringLiteral("[[SubTot] - [Discount] - [Down Payment]]"));
        add("Grand Total Base", QStringLiteral("[[Grand Total] * [Fiscal Rate]]"));
        if (taxable) {
            add("AllItemIsTax2", ExprNullToZero(m("AllIsTax2")));
            if (!IsLocalCurrencyVAT())
                add("Grand Total Base", QStringLiteral("[[Tax 1 Amount Base] * 10]"));
            // Works back from the second tax to the amount it was charged on, then takes off the
            // down payment: a tax of 50 at rate 5 gives 1000, and a DP Base of 200 leaves 800. The
            // inner IF replaces a zero rate by 1 to avoid dividing by zero.
            add("Total Tax2 Base", QStringLiteral("[[Tax2Amt] * [100/[IF([Tax2Rate]=0,1,[Tax2Rate])]]]-[DP Base]"));
            add("Grand Total2 Base", QStringLiteral("[IF([AllItemIsTax2]=0, [Grand Total Base], [Total Tax2 Base])]"));
        }
        add("Balance", QStringLiteral("[Invoice Amount]-[Down Payment]"));
        add("TotalItem", QStringLiteral("0"));
        add("TotalQuantity", QStringLiteral("0"));
        add("Inclusive Tax", ExprYesNo(m("InclusiveTax")));
        add("Invoice Taxable", ExprYesNo(m("CustomerIsTaxable")));
        add("Say", QStringLiteral("SayIt( [Invoice Amount] )"));
        if (!so && !qt)
            add("Serial Numbers", m("SNList"));
    }
    add("Invoice Description", m("Description"));
    add("Currency", m("CurrencyName"));
    add("Rate", m("Rate"));
    if (cr)
        DefineReceiptVariables(report);
    if (computedTotal) {
        // Builds the total from the stored amount plus freight and taxes, less the discount: 1000
        // + 50 + 100 - 30 gives 1120. With inclusive tax the 100 is not added and the result is
        // 1020.
        add("Invoice Amount", QStringLiteral("[%1 + [Freight] + [if(%2=1,0,[Tax 1 Amount]+[Tax 2 Amount])] - [Discount] ]")
                                  .arg(m("InvoiceAmount"), m("InclusiveTax")));
        add("Fiscal Rate", ExprNullToZero(m("Rate")));
    } else {
        // A delivery order takes its total from the calculated subtotals; the other forms in this
        // branch print the stored invoice amount.
        add("Invoice Amount", dlv ? QStringLiteral("[Sub Tot After Freight]") : m("InvoiceAmount"));
        if (!cr) {
            add("Warehouse", m("WarehouseName"));
            if (!sr) {
                add("Tax 1 GFO", m("Tax1GFO"));
                add("Tax 2 GFO", m("Tax2GFO"));
                add("Total GFO", m("TotalGFO"));
                add("Freight Account", m("FreightAccnt"));
            }
            add("Fiscal Rate", m("FiscalRate"));
            add("Inv Tax No", m("TaxFormNumber"));
            add("Inv Tax Code", m("TaxFormCode"));
        }
        if (sr) {
            add("Tax No", m("TaxNo"));
            add("Tax Date", m("TaxDate"));
            add("Inv Tax Date", m("TaxInvDate"));
        } else {
            add("Cheque No", m("ChequeNo"));
            add("Cheque Date", ExprZeroToEmpty(m("ChequeDate")));
            add("Deposit To", m("DepositTo"));
        }
        if (cr) {
            add("DefCurrencyID", m("DefaultCurrencyID"));
            add("CustCurrencyID", m("CustCurrencyID"));
            add("BankCurrencyID", m("BankCurrencyID"));
        }
    }
    if (taxable) {
        // A starting value only. The variants below take the page number modulo this variable, so
        // the real page count has to be in place before they are evaluated.
        add("TOTPAGES", 0);
        add("SubTot_", LastPageForm(QStringLiteral("SubTot")));
        add("SubTotBase_", LastPageForm(QStringLiteral("SubTotBase")));
        add("Discount_", LastPageForm(QStringLiteral("IF([SubTot]=0, 0, Discount)")));
        add("Discount Base_", LastPageForm(QStringLiteral("IF([SubTotBase]=0, 0, Discount Base)")));
        // Caps the down payment at what is left after the discount: a subtotal of 1000, a discount
        // of 100 and a down payment of 950 print 900. A zero subtotal prints 0.
        add("Down Payment_", LastPageForm(QStringLiteral("IF([SubTot]=0, 0, IF([Down Payment]>[SubTot]-[Discount], "
                                                         "[SubTot]-[Discount], [Down Payment]))")));
        add("DP Base_", LastPageForm(QStringLiteral("IF([DP Base]>[SubTotBase]-[Discount Base], [SubTotBase]-[Discount "
                                                    "Base], [DP Base])")));
        add("Grand Total_", LastPageForm(QStringLiteral("IF([Grand Total]<0, 0, [Grand Total])")));
        add("Grand Total Base_", LastPageForm(QStringLiteral("IF([Grand Total Base]<0, 0, [Grand Total Base])")));
        add("Tax 1 Amount_", LastPageForm(QStringLiteral("IF([Tax 1 Amount]<0,0,[Tax 1 Amount])")));
        add("Tax 1 Amount Base_", LastPageForm(QStringLiteral("IF([Tax 1 Amount Base]<0, 0, [Tax 1 Amount Base])")));
        add("Grand Total2 Base_", LastPageForm(QStringLiteral("IF([Grand Total2 Base]<0, 0, [Grand Total2 Base])")));
    }
    v->AddCategory(QStringLiteral(" Invoice Item"));
    // The dataset the item list prints from, by its name on the data page.
    v->Add(QStringLiteral("Dataset"), GetDetailTable());
    add("No", QStringLiteral("[LINE#]"));
    if (!cr) {
        add("Item No", d("ItemNo"));
        add("Item Description", qt ? d("ItemDescription") : d("ItemOvDesc"));
        add("Unit Price", d("BrutoUnitPrice"));
        add("Item Discount", ExprEmptyToZero(d("ItemDiscPC")));
        add("Unit", d("ItemUnit"));
        add("Quantity", d("Quantity"));
        add("Tax Codes", d("TaxCodes"));
        add("Amount", QStringLiteral("[[Gross Itm Amt]-[Disc Itm Amt]]"));
        if (taxable) {
            // With taxable subtotals the line amount is the first taxable amount, and a line where
            // that is null or 0 falls back to gross less discount.
            add("DetTax1Amount", ExprNullToZero(d("TAXABLEAMOUNT1")));
            add("Amount", QStringLiteral("[IF([DetTax1Amount]=0,[[Gross Itm Amt]-[Disc Itm Amt]],[DetTax1Amount])]"));
        }
        add("Base Amount", QStringLiteral("[[Amount] * [Fiscal Rate]]"));
        add("Ratio 2", d("Ratio2"));
        add("Ratio 3", d("Ratio3"));
        add("Default Unit", d("Unit1"));
        add("Unit 2", d("Unit2"));
        add("Unit 3", d("Unit3"));
        // Multiplying and dividing by 10000 happens only up to the limit, so the intermediate
        // product never exceeds 920,000,000,000,000. Larger amounts use the plain product.
        add("Gross Itm Amt", QStringLiteral("[IF(([Quantity]*[Unit Price])>92000000000, [Quantity]*[Unit Price], "
                                            "([Quantity]*[Unit Price]) * 10000/10000)]"));
        // The discount is worked out on the price of one unit and then multiplied by the quantity,
        // with the same limit as the gross amount. Amount subtracts the result from the gross.
        add("Disc Itm Amt",
            QStringLiteral("[IF(([CalcPercent([Item Discount],[Unit Price], 8)] * [Quantity])>92000000000, "
                           "[CalcPercent([Item Discount],[Unit Price], 8)] * [Quantity], ([CalcPercent([Item Discount],"
                           "[Unit Price], 8)] * [Quantity]) * 10000/10000 )]"));
        // Converts the quantity to the item's first unit: 3 of unit 2 with a ratio of 12 gives 36.
        // A blank unit, or one that matches neither unit 2 nor unit 3, leaves the quantity as
        // entered.
        add("Default Qty", QStringLiteral("[if([Unit]='', [Quantity], if([Unit]=[Unit 2], [Quantity]*[Ratio 2],   "
                                          "if([Unit]=[Unit 3], [Quantity]*[Ratio 3], [Quantity]) ) )]"));
        add("Item Notes", d("Notes"));
        add("Department", d("DEPTNO"));
        add("Project", d("PROJECTNO"));
        add("DeptName", d("DeptName"));
        add("ProjectName", d("ProjectName"));
        if (!so && !qt)
            add("WPIName", d("WPIName"));
        for (int i = 1; i <= 10; ++i)
            v->Add(QStringLiteral("Reserved%1").arg(i), DetailFieldExpr(QStringLiteral("ItemReserved%1").arg(i)));
        if (si || dlv || sr)
            add("SN Expired date", d("SNExpDate"));
        if (computedTotal) {
            add("Closed", ExprYesNo(d("Closed")));
            add("QtyShipped", d("QtyShipped"));
        }
        // The tests for the quote, order and delivery numbers, like the one for WPIName above,
        // repeat the conditions under which InsertDetailFields adds those columns. Change them
        // together, or a column may refer to a variable that is not defined.
        if (so || si || dlv)
            add("QuoteNo", d("QUOTENO"));
        if (si || dlv)
            add("SONo", d("SONO"));
        if (si)
            add("DO No", d("USEDINSI"));
        if (si || dlv)
            add("PONo From SO", d("PONoFromSO"));
        if (si)
            add("PONo From DO", d("PONoFromDO"));
    } else {
        DefineReceiptItemVariables(report);
    }
    // Added for every kind of form, receipts included, so any master query used with this method
    // has to supply these customer columns.
    v->AddCategory(QStringLiteral(" Customer"));
    add("Customer Name", m("Name"));
    add("Address 1", m("AddressLine1"));
    add("Address 2", m("AddressLine2"));
    add("Tax Address 1", m("TaxAddress1"));
    add("Tax Address 2", m("TaxAddress2"));
    add("City", m("City"));
    add("Zip Code", m("ZipCode"));
    add("Country", m("Country"));
    add("State/Province", m("StateProv"));
    add("Customer Message", m("PersonMessage"));
    add("Cust. Tax SN", m("Tax1ExemptionNo"));
    add("Cust. NPPKP", m("Tax2ExemptionNo"));
    add("Customer Number", m("PersonNo"));
    add("Phone", m("Phone"));
    add("Contact Person", m("Contact"));
    add("Fax", m("Fax"));
    add("Email", m("Email"));
    add("Web", m("WebPage"));
    // The ten text, three numeric and two date fields match the reserved columns that
    // SalesInvoiceMasterSQL selects from the customer record.
    for (int i = 1; i <= 10; ++i)
        v->Add(QStringLiteral("Char Reserved%1").arg(i), MasterFieldExpr(QStringLiteral("CHRRESERVED%1").arg(i)));
    for (int i = 1; i <= 3; ++i)
        v->Add(QStringLiteral("Numeric Reserved%1").arg(i), MasterFieldExpr(QStringLiteral("CURRRESERVED%1").arg(i)));
    add("Date Reserved1", m("DATERESERVED1"));
    add("Date Reserved2", m("DATERESERVED2"));
}
