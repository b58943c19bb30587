/*
 * Stores default templates for the delivery order, sales order, quotation, sales return and
 * customer receipt, and supplies the queries and variables that fill them. InsertTemplateFields
 * writes the template row, then numbered field rows with captions, flags and positions; the
 * sequence number ties a field to its layout, so a row must exist before it is placed. At print
 * time the master and detail queries deliver the data, with columns renamed to names the shared
 * variable dictionary can use for several documents. Fields quote those variables in brackets, so
 * query aliases, variable names and field texts have to change together.
 */
#include "templates/TemplateCreateARForms.h"

#include "core/UtilityText.h"
#include "report/Report.h"
#include "rtl/ResString.h"
#include "templates/TemplateFieldText.h"
#include "templates/TemplateStore.h"

using namespace TemplateFieldText;

namespace TemplateSalesFormText {
// Each entry pairs a lookup key with its English text. constinit makes these objects
// constant-initialized, so they are ready before any start-up code runs. A text added here also
// has to be entered in TemplateCreateARFormsTexts below, the list made for translation.
constinit TResString DELIVERY_DATE{"TEMPLATE_SALES_DELIVERY_DATE", "Delivery Date"};
constinit TResString DELIVERY_NO{"TEMPLATE_SALES_DELIVERY_NO", "Delivery No"};
constinit TResString ORDER_BY{"TEMPLATE_SALES_ORDER_BY", "Order by"};
// This label carries its accelerator mark inside the text, so it is used as it stands and not
// passed through InsertAccelerator. ORDER_BY is the same wording without the mark and serves as
// the caption. The two tax labels below follow the same pattern.
constinit TResString ORDER_BY_LABEL{"TEMPLATE_SALES_ORDER_BY_LABEL", "&Order by"};
constinit TResString SO_DATE{"TEMPLATE_SALES_SO_DATE", "SO Date"};
constinit TResString SO_NUMBER{"TEMPLATE_SALES_SO_NUMBER", "SO Number"};
constinit TResString QUOTE_TO{"TEMPLATE_SALES_QUOTE_TO", "Quote To"};
constinit TResString QUOTE_DATE{"TEMPLATE_SALES_QUOTE_DATE", "Quote Date"};
constinit TResString QUOTE_NUMBER{"TEMPLATE_SALES_QUOTE_NUMBER", "Quote Number"};
constinit TResString CUSTOMER{"TEMPLATE_SALES_CUSTOMER", "Customer"};
constinit TResString SR_NUMBER{"TEMPLATE_SALES_SR_NUMBER", "SR Number"};
constinit TResString RETURN_DATE{"TEMPLATE_SALES_RETURN_DATE", "Return Date"};
constinit TResString SALES_INV_NO{"TEMPLATE_SALES_SALES_INV_NO", "Sales Inv.No."};
constinit TResString CUST_IS_TAXABLE_LABEL{"TEMPLATE_SALES_CUST_IS_TAXABLE_LABEL", "Cust is Ta&xable"};
constinit TResString INCLUSIVE_TAX_LABEL{"TEMPLATE_SALES_INCLUSIVE_TAX_LABEL", "Inclusi&ve Tax"};
constinit TResString INV_DO_DATE{"TEMPLATE_SALES_INV_DO_DATE", "Inv/DO Date"};
constinit TResString CUST_RECEIPT{"TEMPLATE_SALES_CUST_RECEIPT", "Cust. Receipt"};
constinit TResString RECEIVED_FROM{"TEMPLATE_SALES_RECEIVED_FROM", "Received From"};
constinit TResString FORM_NO{"TEMPLATE_SALES_FORM_NO", "Form No."};
constinit TResString PAYMENT_DATE{"TEMPLATE_SALES_PAYMENT_DATE", "Payment Date"};
constinit TResString CHEQUE_AMOUNT{"TEMPLATE_SALES_CHEQUE_AMOUNT", "Cheque Amount"};
constinit TResString DEPT{"TEMPLATE_SALES_DEPT", "Dept."};
// The trailing blank is part of the text. The receipt adds a bare ":" to it, where its other
// labels add " :", so the wording becomes "Project :" in both styles. A translation without the
// blank would lose the gap.
constinit TResString PROJECT_BLANK{"TEMPLATE_SALES_PROJECT_BLANK", "Project "};
constinit TResString BANK{"TEMPLATE_SALES_BANK", "Bank"};
constinit TResString FISCAL_PAYMENT{"TEMPLATE_SALES_FISCAL_PAYMENT", "Fiscal Payment"};
constinit TResString APPLY_FROM_CREDIT{"TEMPLATE_SALES_APPLY_FROM_CREDIT", "Apply from Credit"};
constinit TResString EQUIV_AMOUNT{"TEMPLATE_SALES_EQUIV_AMOUNT", "Equiv.Amount"};
constinit TResString EXISTING_CREDITS{"TEMPLATE_SALES_EXISTING_CREDITS", "Existing Credits"};
// The receipt uses this short form as the field's caption and DISTRIBUTE_AMOUNT as its label. The
// pairs for the discount date and the discount account are split the same way.
constinit TResString DIST_AMOUNT{"TEMPLATE_SALES_DIST_AMOUNT", "Dist.Amount"};
constinit TResString DISTRIBUTE_AMOUNT{"TEMPLATE_SALES_DISTRIBUTE_AMOUNT", "Distribute Amount"};
constinit TResString PAID{"TEMPLATE_SALES_PAID", "Paid"};
constinit TResString DISC_DATE{"TEMPLATE_SALES_DISC_DATE", "Disc.Date"};
constinit TResString DISCOUNT_DATE{"TEMPLATE_SALES_DISCOUNT_DATE", "Discount Date"};
constinit TResString DUE{"TEMPLATE_SALES_DUE", "Due"};
constinit TResString OWING{"TEMPLATE_SALES_OWING", "Owing"};
constinit TResString PAYMENT_AMOUNT{"TEMPLATE_SALES_PAYMENT_AMOUNT", "Payment Amount"};
constinit TResString TOTAL_DISC{"TEMPLATE_SALES_TOTAL_DISC", "Total Disc."};
constinit TResString PPH23_AMOUNT{"TEMPLATE_SALES_PPH23_AMOUNT", "PPh.23 Amount"};
constinit TResString DISC_ACCNT{"TEMPLATE_SALES_DISC_ACCNT", "Disc.Accnt."};
constinit TResString DISCOUNT_ACCOUNT{"TEMPLATE_SALES_DISCOUNT_ACCOUNT", "Discount Account"};

// The message tables translate these texts.
const TResStringGroup TemplateCreateARFormsTexts{&DELIVERY_DATE, &DELIVERY_NO, &ORDER_BY, &ORDER_BY_LABEL,
    &SO_DATE, &SO_NUMBER, &QUOTE_TO, &QUOTE_DATE, &QUOTE_NUMBER, &CUSTOMER, &SR_NUMBER, &RETURN_DATE,
    &SALES_INV_NO, &CUST_IS_TAXABLE_LABEL, &INCLUSIVE_TAX_LABEL, &INV_DO_DATE, &CUST_RECEIPT, &RECEIVED_FROM,
    &FORM_NO, &PAYMENT_DATE, &CHEQUE_AMOUNT, &DEPT, &PROJECT_BLANK, &BANK, &FISCAL_PAYMENT,
    &APPLY_FROM_CREDIT, &EQUIV_AMOUNT, &EXISTING_CREDITS, &DIST_AMOUNT, &DISTRIBUTE_AMOUNT, &PAID, &DISC_DATE,
    &DISCOUNT_DATE, &DUE, &OWING, &PAYMENT_AMOUNT, &TOTAL_DISC, &PPH23_AMOUNT, &DISC_ACCNT,
    &DISCOUNT_ACCOUNT};
} // namespace TemplateSalesFormText

namespace SalesText = TemplateSalesFormText;

namespace SalesFormParts {

// The bracketed names are report variables and \r starts a new printed line. The block makes five
// lines, which is why the receipt gives it a field 75 high: 5 lines of 15. Adding a line here
// needs a taller field there.
const QString CustomerBlock =
    QStringLiteral("[Customer Name]\r[Address 1]\r[Address 2]\r[City] [Zip Code]\r[State/Province] [Country]");

// Lines of a query text joined as the queries store them.
QString JoinLines(std::initializer_list<const char*> lines)
{
    // The result has no line break at its end, so callers that append a WHERE clause start it with
    // \r\n. Without that break the clause would run into the last join.
    QString sql;
    for (const char* line : lines) {
        // The break goes in front of a line, and only once there is text: "a", "b" gives "a\r\nb".
        // An empty first line therefore leaves no break behind it.
        if (!sql.isEmpty())
            sql += QStringLiteral("\r\n");
        sql += QString::fromLatin1(line);
    }
    return sql;
}

// The closing lines of an item query: component lines of a group print only under a group
// item that lists its components, then the lines in their order.
QString GroupedLinesTail(const QString& table, const QString& key)
{
    return QStringLiteral("\r\nand (a.GroupSeq is null or (a.GroupSeq is not null"
                          "\r\nand (Exists (select s.Seq from %1 s"
                          "\r\ninner join Item it on it.itemNo=s.ItemNo and it.ItemType=3"
                          "\r\nwhere it.MinimumQty=1 and s.%2=a.%2 and s.Seq=a.GroupSeq))))"
                          "\r\nORDER BY a.Seq")
        .arg(table, key);
}

// The salesman of an order or a quotation, beside the number in the header.
void SalesmanLayout(TCreateTemplate& t, TIBSQL& q)
{
    // Places row 5 of the header, so the caller must have inserted the salesman under that number
    // first. The numbers run left, width, top, height, first for the label and then for the field:
    // the label starts at 120 and is 15 high, so the field follows directly at 135.
    t.SetFieldLayout(q, 0, 5, 1, 1, 590, 100, 120, 15, 590, 100, 135, 15, 15, 15, QStringLiteral("[Salesman]"), 1, 0);
}

} // namespace SalesFormParts

// ---- delivery order ----

QString TCreateTemplateDO::GetTemplateName() const
{
    // The title comes from the store's list of template types. InsertTemplateFields uses the same
    // name as the text of the title row, so the form's heading and its type name agree when the
    // template is created.
    return TemplateStore::TypeName(2);
}

// Writes the delivery order's template from top to bottom. Header rows 0 to 4 are numbered by hand
// and the shared steps follow. InsertAdditionalHeaderFields and InsertDetailFields are virtual, so
// a class can replace those parts, while the footer and the remaining fields come from the family
// base.
void TCreateTemplateDO::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    // This call alone receives templateID. The field calls below are given no ID, so it has to
    // stay ahead of them.
    InsertTemplateRow(q, templateID, name, groupName);
    // After the caption and the label come the row number and five flags, in the order S, ES, P,
    // DP, EP that the TFlags values further down also use.
    InsertHeaderField(q, TITLE.Text(), GetTemplateName(), 0, 1, 1, 1, 1, 1);
    InsertHeaderField(q, BILL_TO.Text(), BILL_TO.Text(), 1, 1, 1, 1, 1, 1);
    InsertHeaderField(q, SHIP_TO.Text(), SHIP_TO.Text(), 2, 1, 1, 1, 1, 1);
    InsertHeaderField(q, SalesText::DELIVERY_DATE.Text(), InsertAccelerator(SalesText::DELIVERY_DATE.Text(), 11), 3, 1,
                      1, 1, 1, 1);
    InsertHeaderField(q, SalesText::DELIVERY_NO.Text(), InsertAccelerator(SalesText::DELIVERY_NO.Text(), 4), 4, 1, 0, 1,
                      1, 1);
    // Positions rows that are already stored, so it has to follow the header inserts; a row added
    // after it would miss its place.
    SetTitleLayout(q);
    InsertAdditionalHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
}

// ---- sales order ----

QString TCreateTemplateSO::GetTemplateName() const
{
    return TemplateStore::TypeName(1);
}

// Uses the same row numbers as the delivery order for the title, the two address blocks, the date
// and the document number, and adds the salesman as row 5. Keeping the numbers aligned lets the
// family's layout step serve both forms.
void TCreateTemplateSO::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    InsertHeaderField(q, TITLE.Text(), GetTemplateName(), 0, 1, 1, 1, 1, 1);
    InsertHeaderField(q, SalesText::ORDER_BY.Text(), SalesText::ORDER_BY_LABEL.Text(), 1, 1, 0, 1, 1, 1);
    InsertHeaderField(q, SHIP_TO.Text(), InsertAccelerator(SHIP_TO.Text(), 3), 2, 1, 1, 1, 1, 1);
    InsertHeaderField(q, SalesText::SO_DATE.Text(), InsertAccelerator(SalesText::SO_DATE.Text(), 4), 3, 1, 1, 1, 1, 1);
    InsertHeaderField(q, SalesText::SO_NUMBER.Text(), InsertAccelerator(SalesText::SO_NUMBER.Text(), 9), 4, 1, 0, 1, 1,
                      1);
    InsertHeaderField(q, SALESMAN.Text(), InsertAccelerator(SALESMAN.Text(), 1), 5, 1, 0, 1, 1, 1);
    SetTitleLayout(q);
    // The salesman's row is placed on its own, after row 5 has been inserted above. Renumbering
    // the header rows means changing the number in SalesmanLayout too, and the quotation shares
    // that helper.
    SalesFormParts::SalesmanLayout(*this, q);
    InsertAdditionalHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
}

// Replaces the family's version, which sets up the datasets of a sales invoice. An order has its
// own tables and queries, so it takes the standard datasets instead.
void TCreateTemplateSO::CreateDataSets(TfrxReport& report)
{
    CreateStandardDataSets(report);
}

// Returns the order's header data under the invoice's names, for example SONo as InvoiceNo and
// EstShipDate as ShipDate, so that variables written for invoices can read an order. Dropping or
// renaming an alias breaks the variable that uses it. Customer and currency are inner joins: if
// either is not found, the query gives no row at all. Terms, salesman, shipment and taxes are
// outer joins and just read empty. The currency is the customer's, as the join goes through
// PersonData.
QString TCreateTemplateSO::GetMasterSQL() const
{
    return QStringLiteral(
               "select a.SONo InvoiceNo, a.SODate InvoiceDate, a.ShipTo1, a.ShipTo2,\r\n"
               "a.ShipTo3, a.ShipTo4, a.ShipTo5, a.PoNo PurchaseOrderNo, a.FOB,\r\n"
               "a.EstShipDate ShipDate, a.Description, a.CashDiscount, a.InvAmount InvoiceAmount,\r\n"
               "a.DP Payment, a.DPUsed, a.PaidAmount, a.Rate, a.Tax1Amount, a.Tax2Amount, a.RoundedTax1Amount,\r\n"
               "a.RoundedTax2Amount,a.Tax1Rate, a.Tax2Rate,a.CashDiscPC, a.Freight,\r\n"
               "a.TaxInclusive InclusiveTax, a.CustomerIsTaxable, x1.TaxName TaxName1,\r\n"
               "x2.TaxName TaxName2, c.ADDRESSLINE1, c.ADDRESSLINE2, c.CITY, c.CONTACT, c.COUNTRY, "
               "c.DEFAULTINVDESCRIPTION,\r\n"
               "c.NAME, c.PERSONNO, c.PHONE, c.STATEPROV, c.ZIPCODE, c.TAX1EXEMPTIONNO, c.PersonMessage, "
               "c.TaxAddress1, c.TaxAddress2,\r\n"
               "c.Fax, c.Email, c.WebPage,c.TAX2EXEMPTIONNO,\r\n"
               "t.TERMNAME, t.NetDays, t.TERMMEMO, cu.CURRENCYNAME, s.FIRSTNAME, s.LASTNAME, v.NAME SHIPNAME,"
               "c.CHRRESERVED1,\r\n"
               "c.CHRRESERVED2,c.CHRRESERVED3,c.CHRRESERVED4,c.CHRRESERVED5,c.CHRRESERVED6,c.CHRRESERVED7,\r\n"
               "c.CHRRESERVED8,c.CHRRESERVED9,c.CHRRESERVED10,c.CURRRESERVED1,c.CURRRESERVED2,c.CURRRESERVED3,"
               "c.DATERESERVED1,c.DATERESERVED2,\r\n"
               // An order is paid into no bank account: its bank rate reads empty.
               "cast(null as numeric(18,4)) BankRate\r\n"
               "from SO a\r\n"
               " Inner join PersonData c on a.CustomerID=c.ID\r\n"
               " Inner Join Currency cu on c.CurrencyID=cu.CurrencyID\r\n"
               " Left Outer Join TermOPmt t on t.termID=a.Terms\r\n"
               " Left Outer Join Salesman s on a.SalesmanID=s.SalesmanID\r\n"
               " Left Outer Join Shipment v on a.ShipVia=v.ShipID\r\n"
               " Left Outer Join Tax x1 ON x1.TaxID=a.Tax1ID\r\n"
               " Left Outer Join Tax x2 ON x2.TaxID=a.Tax2ID\r\n") +
           QStringLiteral("Where a.SOID=:%1").arg(GetKeyField());
}

// Returns one row per order line, again under shared names: UnitPrice becomes BrutoUnitPrice and
// DiscPC becomes ItemDiscPC. The quotation is an outer join, so a line that came from no quotation
// still prints, with an empty QuoteNo. The key column is written out, while the parameter takes
// its name from GetKeyField(). arg() binds before the +, so it fills in only the literal it is
// attached to. GroupedLinesTail then adds the group filter and the sort order.
QString TCreateTemplateSO::GetDetailSQL() const
{
    return QStringLiteral("Select a.ItemNo, a.ItemOvDesc, a.UnitPrice BrutoUnitPrice, a.DiscPC ItemDiscPC,\r\n"
                          "a.ItemUnit, a.Quantity, a.TaxCodes, a.ItemReserved1, a.ItemReserved2,\r\n"
                          "a.ItemReserved3, a.ItemReserved4, a.ItemReserved5, a.ItemReserved6,\r\n"
                          "a.ItemReserved7, a.ItemReserved8, a.ItemReserved9, a.ItemReserved10,\r\n"
                          "a.Closed, a.QtyShipped, D.DEPTNO, D.DeptName, R.PROJECTNO, R.ProjectName,\r\n"
                          "I.Unit1, I.Unit2, I.Unit3, I.Ratio2, I.Ratio3, I.Notes, I.ItemType, Q.QuoteNo\r\n"
                          "from SODet a\r\n"
                          "INNER Join Item I On a.ItemNo=I.ItemNo\r\n"
                          "left outer join Department D on D.DeptID=a.DeptID\r\n"
                          "left outer join Project R on R.ProjectID=a.ProjectID\r\n"
                          "left outer join Quotation Q on Q.QuoteID=a.QuoteID\r\n") +
           QStringLiteral("WHERE a.SOID=:%1").arg(GetKeyField()) +
           SalesFormParts::GroupedLinesTail(QStringLiteral("SODet"), QStringLiteral("SOID"));
}

// ---- sales quotation ----

QString TCreateTemplateQuotation::GetTemplateName() const
{
    return TemplateStore::TypeName(27);
}

// Follows the sales order row by row, with the quotation's address, date and number in positions
// 2, 3 and 4. Because the numbers match, SetTitleLayout and SalesmanLayout work here unchanged.
void TCreateTemplateQuotation::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID,
                                                    const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    InsertHeaderField(q, TITLE.Text(), GetTemplateName(), 0, 1, 1, 1, 1, 1);
    InsertHeaderField(q, SalesText::ORDER_BY.Text(), SalesText::ORDER_BY_LABEL.Text(), 1, 1, 0, 1, 1, 1);
    InsertHeaderField(q, SalesText::QUOTE_TO.Text(), InsertAccelerator(SalesText::QUOTE_TO.Text(), 1), 2, 1, 1, 1, 1,
                      1);
    InsertHeaderField(q, SalesText::QUOTE_DATE.Text(), InsertAccelerator(SalesText::QUOTE_DATE.Text(), 6), 3, 1, 1, 1,
                      1, 1);
    InsertHeaderField(q, SalesText::QUOTE_NUMBER.Text(), InsertAccelerator(SalesText::QUOTE_NUMBER.Text(), 9), 4, 1, 0,
                      1, 1, 1);
    InsertHeaderField(q, SALESMAN.Text(), InsertAccelerator(SALESMAN.Text(), 1), 5, 1, 0, 1, 1, 1);
    SetTitleLayout(q);
    SalesFormParts::SalesmanLayout(*this, q);
    InsertAdditionalHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
}

// As with the sales order, the standard datasets stand in for the invoice datasets of the family
// base.
void TCreateTemplateQuotation::CreateDataSets(TfrxReport& report)
{
    CreateStandardDataSets(report);
}

// Gives the quotation the same invoice names as the order: QuoteNo comes out as InvoiceNo and
// QuoteDate as InvoiceDate. It joins neither terms nor shipment and returns no payment columns, so
// a shared variable that needs those has to be switched off for quotations. The address columns
// keep their QuoteTo names. More of the salesman's contact data is read here than in the order's
// query. Tax is joined twice, once for each of the two taxes a document can carry.
QString TCreateTemplateQuotation::GetMasterSQL() const
{
    return QStringLiteral(
               "select q.QuoteNo InvoiceNo, q.QuoteDate InvoiceDate, q.QuoteTo1, q.QuoteTo2,\r\n"
               "q.QuoteTo3, q.QuoteTo4, q.QuoteTo5, \r\n"
               "q.Description, q.CashDiscount, q.InvAmount InvoiceAmount,\r\n"
               "q.Rate, q.Tax1Amount, q.Tax2Amount, q.RoundedTax1Amount,\r\n"
               "q.RoundedTax2Amount,q.Tax1Rate, q.Tax2Rate, q.CashDiscPC, q.Freight,\r\n"
               "q.TaxInclusive InclusiveTax, q.CustomerIsTaxable, t1.TaxName TaxName1,\r\n"
               "t2.TaxName TaxName2, c.ADDRESSLINE1, c.ADDRESSLINE2, c.CITY, c.CONTACT, c.COUNTRY, "
               "c.DEFAULTINVDESCRIPTION,\r\n"
               "c.NAME, c.PERSONNO, c.PHONE, c.STATEPROV, c.ZIPCODE, c.TAX1EXEMPTIONNO, c.PersonMessage,"
               "c.TaxAddress1, c.TaxAddress2,\r\n"
               "c.Fax, c.Email, c.WebPage,c.TAX2EXEMPTIONNO,\r\n"
               "cu.CURRENCYNAME, s.FIRSTNAME, s.LASTNAME, s.JOBTITLE,s.BUSINESSPHONE, s.BUSINESSPHONEEXT, "
               "s.BUSINESSPHONE2, s.BUSINESSPHONE2EXT,  \r\n"
               "s.HOMEPHONE, s.FAX, s.CELLULAR, s.PAGER, s.EMAIL,s.NOTES, c.CHRRESERVED1,c.CHRRESERVED2,"
               "c.CHRRESERVED3,\r\n"
               "c.CHRRESERVED4,c.CHRRESERVED5,c.CHRRESERVED6,c.CHRRESERVED7,c.CHRRESERVED8,c.CHRRESERVED9,\r\n"
               "c.CHRRESERVED10,c.CURRRESERVED1,c.CURRRESERVED2,c.CURRRESERVED3,c.DATERESERVED1,c.DATERESERVED2\r\n"
               "from QUOTATION q\r\n"
               " Inner join PersonData c on q.CustomerID=c.ID\r\n"
               " Inner Join Currency cu on c.CurrencyID=cu.CurrencyID\r\n"
               " Left Outer Join Salesman s on q.SalesmanID=s.SalesmanID\r\n"
               " Left Outer Join Tax t1 ON t1.TaxID=q.Tax1ID\r\n"
               " Left Outer Join Tax t2 ON t2.TaxID=q.Tax2ID\r\n") +
           QStringLiteral("Where q.QuoteID=:%1").arg(GetKeyField());
}

// Aliases level out differences between the line tables: the shipped quantity is QtyShip here and
// QtyShipped in the order's table, and both queries return it as QtyShipped. ItemDiscPC already
// has the shared name. Department and project are optional, but a line whose item is not found
// drops out through the inner join.
QString TCreateTemplateQuotation::GetDetailSQL() const
{
    return QStringLiteral("Select a.ItemNo, a.ItemOvDesc ItemDescription, a.UnitPrice BrutoUnitPrice, a.ItemDiscPC,\r\n"
                          "a.ItemUnit, a.Quantity, a.TaxCodes, a.ItemReserved1, a.ItemReserved2,\r\n"
                          "a.ItemReserved3, a.ItemReserved4, a.ItemReserved5, a.ItemReserved6,\r\n"
                          "a.ItemReserved7, a.ItemReserved8, a.ItemReserved9, a.ItemReserved10,\r\n"
                          "a.Closed, a.QtyShip QtyShipped, D.DEPTNO, D.DeptName, R.PROJECTNO, R.ProjectName,\r\n"
                          "I.Unit1, I.Unit2, I.Unit3, I.Ratio2, I.Ratio3, I.Notes, I.ItemType\r\n"
                          "from QuotationDet a\r\n"
                          "INNER Join Item I On a.ItemNo=I.ItemNo\r\n"
                          "left outer join Department D on D.DeptID=a.DeptID\r\n"
                          "left outer join Project R on R.ProjectID=a.ProjectID\r\n") +
           QStringLiteral("WHERE a.QuoteID=:%1").arg(GetKeyField()) +
           SalesFormParts::GroupedLinesTail(QStringLiteral("QuotationDet"), QStringLiteral("QuoteID"));
}

// ---- sales return ----

QString TCreateTemplateSR::GetTemplateName() const
{
    return TemplateStore::TypeName(3);
}

// Builds the return's header with the number in row 2 and the date in row 3, then writes nine
// cells of its own where the other forms call InsertAdditionalHeaderFields. Columns, footer and
// remaining fields come from the shared steps again.
void TCreateTemplateSR::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    InsertHeaderField(q, TITLE.Text(), GetTemplateName(), 0, 1, 1, 1, 1, 1);
    InsertHeaderField(q, SalesText::CUSTOMER.Text(), InsertAccelerator(SalesText::CUSTOMER.Text(), 3), 1, 1, 0, 1, 1,
                      1);
    InsertHeaderField(q, SalesText::SR_NUMBER.Text(), QStringLiteral("S&R No."), 2, 1, 0, 1, 1, 1);
    InsertHeaderField(q, SalesText::RETURN_DATE.Text(), QStringLiteral("&") + DATE.Text(), 3, 1, 1, 1, 1, 1);
    // The other forms put the date in row 3 and the number in row 4; here the number comes first.
    // The flag tells the shared layout about this, so it must be set before SetTitleLayout runs.
    // It stays set on this object afterwards.
    NumberFirst = true;
    SetTitleLayout(q);
    // The return's own header cells: the invoice it returns and the document's tax terms.
    int seq = 0;
    // Stores a cell and its layout under the same sequence number and then counts up, so the two
    // can't drift apart. The order of the calls below is thus the order of the cells, 0 to 8. All
    // start at the same place, label at 190 and field at 205, and differ only in width.
    auto cell = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, int w) {
        InsertAdditionalHeaderField(q, caption, label, seq, f.S, f.ES, f.P, f.DP, f.EP);
        SetFieldLayout(q, 1, seq, 1, 1, 30, w, 190, 15, 30, w, 205, 15, 15, 15, data, type, 0);
        ++seq;
    };
    cell(SalesText::SALES_INV_NO.Text(), InsertAccelerator(SalesText::SALES_INV_NO.Text(), 7), ShownFixed,
         QStringLiteral("[Sales Inv No]"), 1, 150);
    cell(CUST_TAXABLE.Text(), SalesText::CUST_IS_TAXABLE_LABEL.Text(), ShownFixed, QStringLiteral("[Invoice Taxable]"),
         5, 100);
    cell(INCLUSIVE_TAX.Text(), SalesText::INCLUSIVE_TAX_LABEL.Text(), ShownFixed, QStringLiteral("[Inclusive Tax]"), 5,
         100);
    cell(SalesText::INV_DO_DATE.Text(), SalesText::INV_DO_DATE.Text(), PrintOnlyEditable,
         QStringLiteral("[Sales Inv Date]"), 9, 80);
    cell(WAREHOUSE.Text(), WAREHOUSE.Text(), PrintOnlyEditable, QStringLiteral("[Warehouse]"), 1, 100);
    cell(SALESMAN.Text(), SALESMAN.Text(), PrintOnlyEditable, QStringLiteral("[Salesman]"), 1, 100);
    cell(RATE.Text(), RATE.Text(), {0, 0, 1, 1, 1}, QStringLiteral("[Rate]"), 7, 60);
    cell(FISCAL_RATE.Text(), FISCAL_RATE.Text(), PrintOnlyEditable, QStringLiteral("[Fiscal Rate]"), 7, 60);
    cell(CURRENCY.Text(), CURRENCY.Text(), PrintOnlyEditable, QStringLiteral("[Currency]"), 1, 100);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
}

void TCreateTemplateSR::CreateDataSets(TfrxReport& report)
{
    CreateStandardDataSets(report);
}

// Here s is the invoice being returned and sm the salesman, unlike the order's query, where s is
// the salesman. The salesman is taken from that invoice, not from the return. The invoice is an
// inner join, so a return without one gives no row. View_SN_ByTrans takes the return's ID as an
// argument, which means it must stay joined after ARRefund; with no serial numbers found, SNList
// is empty.
QString TCreateTemplateSR::GetMasterSQL() const
{
    return SalesFormParts::JoinLines(
               {"select a.InvoiceDate, a.InvoiceAmount, a.InvoiceNo,",
                "a.CustomerIsTaxable, a.InclusiveTax, a.Rate, a.FiscalRate, a.CashDiscPC,",
                "a.CashDiscount, a.Description, a.Tax1Amount, a.Tax2Amount, a.RoundedTax1Amount, "
                "a.RoundedTax2Amount, a.Tax1Rate, a.Tax2Rate,",
                "s.InvoiceNo SalesInvNo, s.InvoiceDate SalesInvDate,",
                "sm.FIRSTNAME, sm.LASTNAME,",
                "x1.TaxName TaxName1, x2.TaxName TaxName2, ",
                "c.ADDRESSLINE1, c.ADDRESSLINE2, c.CITY, c.CONTACT, c.COUNTRY, c.DEFAULTINVDESCRIPTION, ",
                "c.NAME, c.PERSONNO, c.PHONE, c.STATEPROV, c.ZIPCODE, c.TAX1EXEMPTIONNO, c.PersonMessage, "
                "c.TaxAddress1,c.TaxAddress2,",
                "c.Fax, c.Email, c.WebPage, c.TAX2EXEMPTIONNO, ",
                "cu.CURRENCYNAME, w.Name WarehouseName, a.TaxDate, s.TaxFormCode, a.TaxNo, ",
                "s.TaxFormNumber, s.TaxDate TaxInvDate, c.CHRRESERVED1,c.CHRRESERVED2,",
                "c.CHRRESERVED3,c.CHRRESERVED4,c.CHRRESERVED5,c.CHRRESERVED6,c.CHRRESERVED7,",
                "c.CHRRESERVED8,c.CHRRESERVED9,c.CHRRESERVED10,c.CURRRESERVED1,c.CURRRESERVED2,",
                "c.CURRRESERVED3,c.DATERESERVED1,c.DATERESERVED2, sn.SNList ",
                "from ARRefund a ",
                " Inner join ARInv s On a.ARInvoiceID=s.ARInvoiceID",
                " Inner join PersonData c on a.CustomerID=c.ID ",
                " Inner Join Currency cu on c.CurrencyID=cu.CurrencyID ",
                " Left Outer Join WareHS w ON w.WarehouseID=a.WarehouseID ",
                " Left Outer Join Salesman sm on s.SalesmanID=sm.SalesmanID ",
                " Left Outer Join Tax x1 ON x1.TaxID=a.Tax1ID ",
                " Left Outer Join Tax x2 ON x2.TaxID=a.Tax2ID ",
                " Left Outer Join View_SN_ByTrans(a.ARRefundID, 'ARREF') sn ON sn.ID=a.ARRefundID "}) +
           QStringLiteral("\r\nWhere a.ARRefundID=:%1").arg(GetKeyField());
}

// a.* already brings in the line's columns, but the price is called BruttoUnitPrice in this table.
// The extra alias offers it as BrutoUnitPrice, the spelling the order and quotation queries use.
// The warehouse is read per line here, separately from the one in the header. Serial numbers come
// from a procedure fed with the line's ItemHistID, and its outer join keeps lines that have none.
QString TCreateTemplateSR::GetDetailSQL() const
{
    return QStringLiteral(
               "Select a.*, a.BruttoUnitPrice BrutoUnitPrice, \r\n"
               "I.ItemType, I.InventoryGLAccnt, I.GOODSTRANSITACCNT, I.COGSGLAccnt, \r\n"
               "I.SalesGLAccnt, I.SALESDISCOUNTACCNT, I.Unit1, I.Unit2, I.Unit3, I.Ratio2, I.Ratio3, I.Notes,\r\n"
               "D.DEPTNO, D.DeptName, w.Name WPIName, sn.SNLine, sn.ExpDateLine SNExpDate, R.PROJECTNO, "
               "R.ProjectName\r\n"
               "from ARRefDet a\r\n"
               "left outer join WareHS w on w.WareHouseID = a.WareHouseID\r\n"
               "INNER Join Item I On a.ItemNo=I.ItemNo\r\n"
               "left outer join Department D on D.DeptID=a.DeptID\r\n"
               "left join View_SN_ByItemHist(a.ItemHistID, 0) sn on sn.ItemHistID=a.ItemHistID\r\n"
               "left outer join Project R on R.ProjectID=a.ProjectID\r\n") +
           QStringLiteral("WHERE a.ARRefundID=:%1").arg(GetKeyField()) +
           SalesFormParts::GroupedLinesTail(QStringLiteral("ARRefDet"), QStringLiteral("ARRefundID"));
}

// ---- customer receipt ----

QString TCreateTemplateCR::GetTemplateName() const
{
    return TemplateStore::TypeName(11);
}

// Builds the receipt with a header of its own. The calls to InsertAdditionalHeaderFields and
// InsertDetailFields reach the receipt's overrides below, so it lists paid invoices where the
// other forms list items.
void TCreateTemplateCR::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    InsertHeaderField(q, TITLE.Text(), SalesText::CUST_RECEIPT.Text(), 0, 1, 1, 1, 1, 1);
    // Only the title exists yet: the family's header positions find no other row to move.
    SetTitleLayout(q);
    const QString colon = QStringLiteral(" :");
    // Row 0 is the title stored above, so the rows written by the helper start at 1 and end at 8
    // with the project.
    int seq = 1;
    // Inserts a header row and places it under the same number. The rectangles are written left,
    // top, width, height, while SetFieldLayout wants left, width, top, height, so the helper
    // passes the parts in a different order. Example: {590, 80, 100, 15} is a label at top 80, and
    // its field begins at 95, right under it.
    auto row = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, TRect l,
                   TRect fr) {
        InsertHeaderField(q, caption, label, seq, f.S, f.ES, f.P, f.DP, f.EP);
        SetFieldLayout(q, 0, seq, 1, 1, l.X, l.W, l.Y, l.H, fr.X, fr.W, fr.Y, fr.H, 15, 15, data, type, 0);
        ++seq;
    };
    // The field is five text lines high to hold the whole customer block. Its lower edge is 105 +
    // 75 = 180, which leaves it clear of the bank and currency cells that start at 190.
    row(SalesText::RECEIVED_FROM.Text(), QStringLiteral("&") + SalesText::RECEIVED_FROM.Text() + colon, ShownFixed,
        SalesFormParts::CustomerBlock, 1, {30, 90, 200, 15}, {30, 105, 200, 75});
    row(SalesText::FORM_NO.Text(), SalesText::FORM_NO.Text() + colon, All, QStringLiteral("[Form Number]"), 1,
        {590, 80, 100, 15}, {590, 95, 100, 15});
    row(SalesText::PAYMENT_DATE.Text(), InsertAccelerator(SalesText::PAYMENT_DATE.Text(), 3) + colon, All,
        QStringLiteral("[Payment Date]"), 9, {470, 80, 100, 15}, {470, 95, 100, 15});
    row(CHEQUE_NO.Text(), InsertAccelerator(CHEQUE_NO.Text(), 4) + colon, All, QStringLiteral("[Cheque No]"), 1,
        {590, 115, 100, 15}, {590, 130, 100, 15});
    row(CHEQUE_DATE.Text(), InsertAccelerator(CHEQUE_DATE.Text(), 8) + colon, All, QStringLiteral("[Cheque Date]"), 9,
        {470, 115, 100, 15}, {470, 130, 100, 15});
    row(SalesText::CHEQUE_AMOUNT.Text(), InsertAccelerator(SalesText::CHEQUE_AMOUNT.Text(), 9) + colon, ShownFixed,
        QStringLiteral("[Cheque Amount]"), 7, {590, 150, 100, 15}, {590, 165, 100, 15});
    row(SalesText::DEPT.Text(), InsertAccelerator(SalesText::DEPT.Text(), 3) + colon, ScreenOnly,
        QStringLiteral("[Dept No], [Dept Name]"), 1, {253, 115, 213, 15}, {253, 130, 213, 15});
    row(SalesText::PROJECT_BLANK.Text(), InsertAccelerator(SalesText::PROJECT_BLANK.Text(), 4) + QStringLiteral(":"),
        ScreenOnly, QStringLiteral("[Project No], [Project Name]"), 1, {253, 150, 213, 15}, {253, 165, 213, 15});
    InsertAdditionalHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
}

// Replaces the family's extra header cells with the bank, the currency and the amounts that a
// receipt distributes. Numbering starts again at 0 because these rows belong to group 1, as the
// first layout argument shows, and not to the header's group 0.
void TCreateTemplateCR::InsertAdditionalHeaderFields(TIBSQL& q)
{
    int seq = 0;
    auto cell = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, TRect l,
                    TRect fr) {
        InsertAdditionalHeaderField(q, caption, label, seq, f.S, f.ES, f.P, f.DP, f.EP);
        SetFieldLayout(q, 1, seq, 1, 1, l.X, l.W, l.Y, l.H, fr.X, fr.W, fr.Y, fr.H, 15, 15, data, type, 0);
        ++seq;
    };
    // Four cells share this pair of rectangles as their starting position, so a change here moves
    // all four. The rate uses the same corner with half the width.
    const TRect label{30, 190, 100, 15}, field{30, 205, 100, 15};
    const TFlags screenShown{1, 1, 0, 0, 1};
    cell(SalesText::BANK.Text(), QStringLiteral("&") + SalesText::BANK.Text() + QStringLiteral(" :"), ShownFixed,
         QStringLiteral("[Bank]"), 1, label, field);
    cell(RATE.Text(), RATE.Text(), ShownFixed, QStringLiteral("[Rate]"), 7, {30, 190, 50, 15}, {30, 205, 50, 15});
    cell(CURRENCY.Text(), CURRENCY.Text(), All, QStringLiteral("[Currency]"), 1, label, field);
    cell(SalesText::FISCAL_PAYMENT.Text(), QStringLiteral("&") + SalesText::FISCAL_PAYMENT.Text(), ScreenOnly,
         QStringLiteral("[Fiscal Payment]"), 5, label, field);
    cell(QStringLiteral("from Credit"), SalesText::APPLY_FROM_CREDIT.Text(), PrintOnlyEditable,
         QStringLiteral("[Apply From Credit]"), 5, label, field);
    // These three amounts form a column at left 265. Label and field take 15 each and a gap of 3
    // follows, so each cell starts 33 below the last: 90, 123, 156.
    cell(SalesText::EQUIV_AMOUNT.Text(), SalesText::EQUIV_AMOUNT.Text(), screenShown,
         QStringLiteral("[Equivalent Amount]"), 7, {265, 90, 157, 15}, {265, 105, 157, 15});
    cell(SalesText::EXISTING_CREDITS.Text(), SalesText::EXISTING_CREDITS.Text(), screenShown,
         QStringLiteral("[Existing Credit]"), 7, {265, 123, 157, 15}, {265, 138, 157, 15});
    cell(SalesText::DIST_AMOUNT.Text(), SalesText::DISTRIBUTE_AMOUNT.Text(), screenShown,
         QStringLiteral("[Distribute Amount]"), 7, {265, 156, 157, 15}, {265, 171, 157, 15});
}

// Replaces the item columns with one column per property of a paid invoice. The columns are group
// 2 and are numbered 0 to 12 in the order of the calls, so inserting one in the middle renumbers
// those after it.
void TCreateTemplateCR::InsertDetailFields(TIBSQL& q)
{
    int seq = 0;
    auto col = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, int w) {
        // The width is passed twice so that both parts of a column stay equally wide. The tops 225
        // and 240 are 15 apart, like a label and its field in the header, and start below the
        // extra cells, which end at 220.
        GridColumn(q, 2, seq++, caption, label, f, data, type, w, w, 225, 240);
    };
    // The two flag sets differ only in S; ES, P, DP and EP are the same in both.
    const TFlags screenShown{1, 1, 0, 0, 1};
    const TFlags screenEditable{0, 1, 0, 0, 1};
    col(SalesText::PAID.Text(), SalesText::PAID.Text(), ScreenOnly, QStringLiteral("[Pay]"), 5, 20);
    col(INVOICE_NO.Text(), INVOICE_NO.Text(), ShownFixed, QStringLiteral("[Invoice No]"), 1, 100);
    col(DATE.Text(), DATE.Text(), All, QStringLiteral("[Invoice Date]"), 9, 100);
    col(SalesText::DISC_DATE.Text(), SalesText::DISCOUNT_DATE.Text(), screenShown, QStringLiteral("[Discount Date]"), 9,
        100);
    col(SalesText::DUE.Text(), SalesText::DUE.Text(), screenEditable, QStringLiteral("[Due Date]"), 9, 100);
    col(AMOUNT.Text(), AMOUNT.Text(), All, QStringLiteral("[Invoice Amount]"), 7, 100);
    col(SalesText::OWING.Text(), SalesText::OWING.Text(), All, QStringLiteral("[Invoice Owing]"), 7, 100);
    col(SalesText::PAYMENT_AMOUNT.Text(), SalesText::PAYMENT_AMOUNT.Text(), ShownFixed,
        QStringLiteral("[Payment Amount]"), 7, 100);
    col(DESCRIPTION.Text(), DESCRIPTION.Text(), screenEditable, QStringLiteral("[Description]"), 1, 200);
    col(SalesText::TOTAL_DISC.Text(), SalesText::TOTAL_DISC.Text(), All, QStringLiteral("[Discount Amount]"), 7, 100);
    col(SalesText::PPH23_AMOUNT.Text(), SalesText::PPH23_AMOUNT.Text(), screenEditable,
        QStringLiteral("[PPH23 Amount]"), 7, 100);
    col(SEQUENCE_NO.Text(), QStringLiteral("No."), PrintOnlyEditable, QStringLiteral("[No]"), 7, 20);
    col(SalesText::DISC_ACCNT.Text(), SalesText::DISCOUNT_ACCOUNT.Text(), PrintOnlyEditable,
        QStringLiteral("[Discount Account]"), 1, 100);
}

// The receipt also leaves the invoice datasets of the family base aside, since it prints from its
// payment tables.
void TCreateTemplateCR::CreateDataSets(TfrxReport& report)
{
    CreateStandardDataSets(report);
}

// Reads the payment together with three currencies: the customer's, the bank account's and the
// company default, each under its own alias because the equivalent amount depends on comparing
// them. "First 1" keeps the subquery to a single value even if Company has several rows; more than
// one would make the query fail. d.* and p.* supply the department and project columns used in
// DefineReceiptVariables. The bank account is an inner join, so it must exist for the receipt to
// print; customer, department and project may be absent.
QString TCreateTemplateCR::GetMasterSQL() const
{
    return SalesFormParts::JoinLines(
               {"select a.*, (select First 1 DefaultCurrencyID from Company) DefaultCurrencyID, d.*, p.*, a.BankAccount DepositTo, ",
                "c.ADDRESSLINE1, c.ADDRESSLINE2, c.CITY, c.CONTACT, c.COUNTRY, c.DEFAULTINVDESCRIPTION, ",
                "c.NAME, c.PERSONNO, c.PHONE, c.STATEPROV, c.ZIPCODE, c.TAX1EXEMPTIONNO, c.PersonMessage, "
                "c.TaxAddress1,c.TaxAddress2,",
                "c.Fax, c.Email, c.WebPage, c.CurrencyID CustCurrencyID, c.TAX2EXEMPTIONNO, ",
                "cu.CURRENCYNAME, g.AccountName, g.CurrencyID BankCurrencyID, c.CHRRESERVED1,c.CHRRESERVED2,",
                "c.CHRRESERVED3,c.CHRRESERVED4,c.CHRRESERVED5,c.CHRRESERVED6,c.CHRRESERVED7,c.CHRRESERVED8,c.",
                "CHRRESERVED9,c.CHRRESERVED10,c.CURRRESERVED1,c.CURRRESERVED2,c.CURRRESERVED3,c.DATERESERVED1,"
                "c.DATERESERVED2 ",
                "from ARPmt a ", " left outer join PersonData c on a.BillToID=c.ID ",
                " left outer join Currency cu on c.CurrencyID=cu.CurrencyID ",
                " Inner Join GLAccnt g on g.GLAccount=a.BankAccount",
                " left outer Join Department d on d.DeptID=a.DeptID",
                " left outer Join Project p on p.ProjectID=a.ProjectID"}) +
           QStringLiteral("\r\nWhere a.PaymentID=:%1").arg(GetKeyField());
}

// Returns one row per invoice paid, in entry order. There is no group filter, because these lines
// are payments and not items. The amount owing comes from a procedure that receives both the
// invoice and the payment, so the result depends on which receipt is printed. Discount and net
// days are empty when the invoice has no terms.
QString TCreateTemplateCR::GetDetailSQL() const
{
    return QStringLiteral("Select a.PaymentAmount, a.DiscTakenAmount, a.PPH23Amount, g.List_AccName,\r\n"
                          "b.InvoiceNo, b.InvoiceDate, b.InvoiceAmount,\r\n"
                          " V.PrimeOwing Owing, V.BaseOwing OwingDC, b.Description, t.DiscDays, t.NetDays\r\n"
                          "from ARInvPmt a\r\n"
                          " inner join ARInv b on b.ARInvoiceID=a.ARInvoiceID\r\n"
                          " Left Outer Join TermOPmt t on t.termID=b.TermsID \r\n"
                          " Left Outer Join Get_Value_SI_AtPayment(a.ARInvoiceID, a.PaymentID) V on V.ARINvoiceID=a.ARInvoiceID \r\n"
                          " Left Outer Join Get_DiscAcc_CR(a.INVPMTID) g on g.INVPAYMENT_ID=a.INVPMTID \r\n") +
           QStringLiteral("WHERE a.PaymentID=:%1").arg(GetKeyField()) + QStringLiteral("\r\nORDER BY a.Seq");
}

// Lists the sales orders this receipt pays, the second list beside the invoices. The due date is
// the order date plus the net days of its terms: 1 March and 30 days give 31 March. Without terms,
// NetDays is null and so is the date. Owing is the difference of two columns of the order, DPUsed
// less DP.
QString TCreateTemplateCR::GetOtherDetailSQL() const
{
    return SalesFormParts::JoinLines(
               {"select P.SONO, P.SODATE, P.SODATE+T.NetDays DueDate, S.SOAMOUNT, ",
                "  P.DPUsed-P.DP Owing, C.PaymentAmount, P.Description, P.DPAccount, g.AccountName", "from ARSOPmt C",
                "  inner join SO P on P.SOID=C.SOID", "  left outer join TermOPmt T on T.TermID=P.Terms",
                "  left outer join Get_SOAmount(P.SOID) S on S.SOID=P.SOID",
                "  left outer join GLAccnt g On g.GLAccount=p.DPAccount"}) +
           QStringLiteral("\r\nwhere C.PAYMENTID=:%1\r\nORDER BY c.Seq").arg(GetKeyField());
}

// Adds the variables that belong to the receipt as a whole. The values are expression texts,
// stored now and evaluated when the report runs, so one may name a variable that is added later:
// Say refers to Cheque Amount three lines before it is defined.
void TCreateTemplateCR::DefineReceiptVariables(TfrxReport& report)
{
    TfrxVariables* v = report.Variables();
    const auto m = [this](const char* column) { return MasterFieldExpr(QString::fromLatin1(column)); };
    const auto add = [v](const char* name, const QVariant& value) { v->Add(QString::fromLatin1(name), value); };
    add("Say", QStringLiteral("SayIt( [Cheque Amount] )"));
    add("Form Number", m("SequenceNo"));
    add("Payment Date", m("PaymentDate"));
    add("Cheque Amount", m("ChequeAmount"));
    // Joins account and name into one text with a hyphen, so account 1101 named Main prints as
    // 1101-Main. The quotes around the hyphen belong to the report expression.
    add("Bank", QStringLiteral("[%1 + '-' + %2]").arg(m("BankAccount"), m("AccountName")));
    add("Fiscal Payment", ExprYesNo(m("FiscalPmt")));
    add("Apply From Credit", ExprYesNo(m("ApplyFromCredit")));
    // Converts the cheque into the customer's currency. If bank and customer share a currency, the
    // amount stays as it is. If the customer uses the default currency, it is multiplied: 100 at
    // rate 15000 gives 1500000. In the remaining cases it is divided, so 1500000 at the same rate
    // gives 100.
    add("Equivalent Amount", QStringLiteral("[IF(BankCurrencyID=CustCurrencyID, [Cheque Amount], "
                                            "IF(CustCurrencyID=DefCurrencyID, [Cheque Amount]*[Rate], "
                                            "[Cheque Amount]/[Rate]))]"));
    add("Existing Credit", QStringLiteral("ExistingCredit()"));
    // Credit counts only when the receipt applies it. With an equivalent amount of 100 and an
    // existing credit of 25, the result is 125 if ApplyFromCredit is 1 and 100 if not.
    add("Distribute Amount", QStringLiteral("[if(%1=1, [Equivalent Amount]+[Existing Credit],  [Equivalent Amount])]")
                                 .arg(m("ApplyFromCredit")));
    // The sum runs over the rows of the band MasterData1, so the layout must have a band with
    // exactly that name.
    add("Total Owing", QStringLiteral("[Sum([Invoice Owing], MasterData1)]"));
    // Discount and overpayment pass through ExprNullToZero so that an empty column counts as 0 and
    // can be used in sums.
    add("Total Discount", ExprNullToZero(m("DiscountAmount")));
    add("Overpay", ExprNullToZero(m("OverPay")));
    add("Total Settlement", QStringLiteral("TotalSettlement()"));
    add("Dept No", m("DeptNo"));
    add("Dept Name", m("DeptName"));
    add("Project No", m("ProjectNo"));
    add("Project Name", m("ProjectName"));
}

// Defines the variables of the receipt's two lists. The invoice lines come first and read the
// detail dataset; the order payments follow and read the other detail dataset through e. Mixing up
// the two helpers would tie a variable to the wrong list.
void TCreateTemplateCR::DefineReceiptItemVariables(TfrxReport& report)
{
    TfrxVariables* v = report.Variables();
    const auto e = [this](const char* column) { return OtherDetailFieldExpr(QString::fromLatin1(column)); };
    const auto add = [v](const char* name, const QVariant& value) { v->Add(QString::fromLatin1(name), value); };
    // Hands over the discount column's name as GetDetailSQL returns it, so the two must be renamed
    // together.
    DefinePaymentLineVariables(report, QStringLiteral("DiscTakenAmount"));
    // FastReport recognizes a category by the leading blank and puts the variables added after it
    // into that category. The blank also keeps the category apart from the variable "SO Payment"
    // below.
    v->AddCategory(QStringLiteral(" SO Payment"));
    // The dataset the order list prints from, by its name on the data page.
    v->Add(QStringLiteral("Dataset1"), GetOtherDetailTable());
    // The inner quotes make this a text constant. Without them the report would try to evaluate
    // Yes as a name.
    add("SO Pay", QStringLiteral("'Yes'"));
    add("SO Number", e("SONO"));
    add("SO Date", e("SODate"));
    add("SO Due", e("DueDate"));
    add("SO Amount", e("SOAmount"));
    add("SO Owing", e("Owing"));
    add("SO Payment", e("PaymentAmount"));
    add("SO Equiv Amount", QStringLiteral("[if([Fiscal Payment]=1, [SO Payment]*[Rate], [SO Payment] )] "));
    add("SO Description", e("Description"));
    // Prints the account and its name with a colon between them. The outer QString forces a plain
    // string, because Qt can be set up so that + gives a string-builder type that does not convert
    // to the QVariant add expects.
    add("SO DP Account", QString(e("DPAccount") + QStringLiteral("+':'+") + e("AccountName")));
}
