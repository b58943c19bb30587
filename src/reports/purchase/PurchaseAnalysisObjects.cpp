/*
 * Binds the purchase query objects to their database procedures and gives each property its
 * column, caption, width, coded values and drill. Each DefineFields calls its parent's definition,
 * or the shared DefineHistory, first and then sets its own table, key and columns, so a later call
 * overrides what an earlier one set. Helpers in the unnamed namespace build the column settings
 * and the drill scripts, which come in two forms: one opens a document page by the row's type, the
 * other opens a detail report. Some captions depend on the company's preferences, read while the
 * object is being defined. RegisterPurchaseAnalysisObjects hands the concrete classes to the
 * object registry.
 */
#include "reports/purchase/PurchaseAnalysisObjects.h"

#include "core/PreferenceData.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/purchase/PurchaseAnalysisText.h"
#include "reports/purchase/PurchaseReportText.h"
#include "rtl/Format.h"

namespace PATxt = PurchaseAnalysisText;

// The second argument names the parent's class info and follows the C++ inheritance: the two
// per-invoice classes name the summary classes they extend, and PO_HISTORY and RI_HISTORY name
// TNvObjLineHistory. Change it together with the base class and with the parent call inside
// DefineFields.
NV_IMPLEMENT_CLASS(TNvObjGet_Value_PODet, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_Value_PODet>, {})
NV_IMPLEMENT_CLASS(TNvObjLineHistory, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjLineHistory>, {})
NV_IMPLEMENT_CLASS(TNvObjPO_HISTORY, &TNvObjLineHistory::ClassInfo(), &NvFactory<TNvObjPO_HISTORY>, {})
NV_IMPLEMENT_CLASS(TNvObjRI_HISTORY, &TNvObjLineHistory::ClassInfo(), &NvFactory<TNvObjRI_HISTORY>, {})
NV_IMPLEMENT_CLASS(TNvObjREQ_HISTORY, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjREQ_HISTORY>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_PurchasePerItem, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_PurchasePerItem>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ItemHasPurchase, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ItemHasPurchase>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_PurchaseItemPerInvoice, &TNvObjGet_PurchasePerItem::ClassInfo(),
                   &NvFactory<TNvObjGet_PurchaseItemPerInvoice>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_PurchasePerPerson, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_PurchasePerPerson>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_VendorHasPurchase, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_VendorHasPurchase>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_PurchasePersonPerInvoice, &TNvObjGet_PurchasePerPerson::ClassInfo(),
                   &NvFactory<TNvObjGet_PurchasePersonPerInvoice>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_InvoiceHasExpense, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_InvoiceHasExpense>, {})

namespace {

// Column name, caption (empty: no report column) and width.
struct AnalysisColumn {
    // The brace lists below fill these fields by position, so their order has to stay property,
    // column, caption, width.
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    // Used when a list leaves out the fourth value.
    int Width = 80;
};

// Sets the three attributes on each property in list order. Calling it again for a property
// already defined replaces its column, caption and width, which is how the per-invoice classes
// restate the columns inherited from their summaries.
void AnalysisColumns(std::initializer_list<AnalysisColumn> columns)
{
    for (const AnalysisColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

// Gives the script line that names the target, for example PAGENAME##TShowPage_PurchaseOrder. Both
// kinds of drill use it, with a show page or with a report class as the name.
QString PageLine(const char* page) { return Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(page)}); }

// The word is put in single quotes after the operator: PARAMDATE1 and TABLE_PARAMDATE1 give
// PARAMDATE1#=#'TABLE_PARAMDATE1'.
QString DateLine(const char* param, const char* word)
{
    return Format(QStringLiteral("%s#=#'%s'"), {QLatin1String(param), QLatin1String(word)});
}

// A module drill that opens the page of the row's type (0 or 1) on the row's document; the
// same lines on every property given.
void TypeDrill(const QString& typeColumn, const char* page0, const char* page1, std::initializer_list<TNvObjectProperty*> props)
{
    // The type is compared as text, and there is no final ELSE, so a row of any other type reaches
    // no PAGENAME line. With page0 TShowPage_ReceiptItem and page1 TShowPage_PurchaseInvoice, a
    // row of type 1 skips the first branch and names the invoice page.
    const QStringList lines{QStringLiteral("IF (%1) = '0' THEN BEGIN").arg(typeColumn), PageLine(page0),
                            QStringLiteral("END ELSE IF (%1) = '1' THEN BEGIN").arg(typeColumn), PageLine(page1),
                            QStringLiteral("END;")};
    for (TNvObjectProperty* p : props) {
        // The assignment replaces the whole script, including one inherited from a parent's
        // DefineFields, so this has to run after the parent's definition.
        p->DrillDownScript() = lines;
        p->SetDrillDown(true);
    }
}

// A report drill to the detail report for the clicked row's item or vendor and the dates of
// the clicked column's table, showing the value column named.
QStringList DetailDrill(const char* report, const char* filter, const char* column, bool columnFirst)
{
    // The result has five lines either way: page, filter, then the two dates and the column line
    // in the order asked for. For the quantity per item the last line is
    // COLUMN##GET_PURCHASEITEMPERINVOICE.PURCHASEQTY; the vendor drill has its column line third,
    // ahead of both dates.
    QStringList lines{PageLine(report), QLatin1String(filter)};
    const QString columnLine = Format(QStringLiteral("%s##%s"), {QStringLiteral("COLUMN"), QLatin1String(column)});
    if (columnFirst)
        lines << columnLine;
    lines << DateLine("PARAMDATE1", "TABLE_PARAMDATE1") << DateLine("PARAMDATE2", "TABLE_PARAMDATE2");
    if (!columnFirst)
        lines << columnLine;
    return lines;
}

// Numbers the properties from 1 by their place in the list, so the list order decides which column
// each one reads: the third with DISCLVL reads DISCLVL3 and has the caption followed by a space
// and 3.
void NumberedCaptions(std::initializer_list<TNvObjectProperty*> props, const char* column, const QString& caption)
{
    int n = 0;
    for (TNvObjectProperty* p : props) {
        ++n;
        p->SetFieldName(QStringLiteral("%1%2").arg(QLatin1String(column)).arg(n));
        p->SetCaption(QStringLiteral("%1 %2").arg(caption).arg(n));
        p->SetDisplayWidth(80);
    }
}

// Gives false when no preference data is available, so the control quantity then gets an empty
// caption just as if the preference were off.
bool UsesControlQuantity()
{
    const TPreferenceData* p = GetPreferenceData();
    return p && p->ControlQtyMeasurement;
}

} // namespace

void TNvObjGet_Value_PODet::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_VALUE_PODET"));
    SetKeyField(QStringLiteral("POID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseOrder"));
    AnalysisColumns({{&ItemDiscAmt, "ITEMDISC", PATxt::CAP_ITEM_DISCOUNT.Text()},
                     {&TotalPrice, "EXTAMOUNT", PATxt::CAP_TOTAL_PRICE.Text()},
                     {&Status, "STATUSITEM", PATxt::CAP_ITEM_STATUS.Text()}});
    NumberedCaptions({&DiscLvl1, &DiscLvl2, &DiscLvl3, &DiscLvl4, &DiscLvl5}, "DISCLVL", PATxt::CAP_ITEM_DISCOUNT.Text());
    // Codes and texts pair by position: 0 is fully received, 1 closed, 2 on process and 3 waiting.
    // Both lists must keep the same length and order.
    NvSetCoded(Status, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
               {PATxt::CAP_FULL_RECEIVED.Text(), PurchaseReportText::CAP_CLOSED.Text(), PurchaseReportText::CAP_ON_PROCESS.Text(),
                PurchaseReportText::CAP_WAITING.Text()});
}

// The shared definition of the histories whose rows can be one of two document types. page0 goes
// with type0 and page1 with type1; swapping only one pair would show one kind of document and open
// the page of the other.
void TNvObjLineHistory::DefineHistory(const char* procedure, const char* page0, const char* page1, const QString& type0,
                                      const QString& type1)
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QLatin1String(procedure));
    SetKeyField(QStringLiteral("INVOICEID"));
    AnalysisColumns({{&Seq, "SEQ", PATxt::CAP_SEQ.Text()},
                     {&InvoiceNo, "PROCEEDINVOICENO", PATxt::CAP_INVOICE_NO.Text()},
                     {&InvoiceDate, "PROCEEDDATE", PATxt::CAP_INVOICE_DATE.Text()},
                     {&InvoiceQuantity, "PROCEEDQUANTITY", PATxt::CAP_QTY_INV.Text()},
                     {&InvoiceType, "PROCEEDTYPE", PATxt::CAP_PROCEED_TYPE.Text(), 100},
                     {&InvoiceHistID, "PROCEEDGLHISTID", PATxt::CAP_HISTORY_ID.Text()}});
    // Left without column and caption unless the derived class binds it. TNvObjRI_HISTORY does so
    // after this call; binding it earlier would be undone here.
    InvoiceControlQty.SetFieldName(QString());
    InvoiceControlQty.SetCaption(QString());
    NvSetCoded(InvoiceType, {QStringLiteral("0"), QStringLiteral("1")}, {type0, type1});
    // The number, date and quantity open the document; the sequence, type and history id get no
    // drill.
    TypeDrill(QStringLiteral("SELFTABLE.PROCEEDTYPE"), page0, page1, {&InvoiceNo, &InvoiceDate, &InvoiceQuantity});
}

void TNvObjPO_HISTORY::DefineFields()
{
    // Type 0 is a receipt and type 1 a purchase invoice.
    DefineHistory("PO_HISTORY", "TShowPage_ReceiptItem", "TShowPage_PurchaseInvoice", PATxt::CAP_RECEIVE_ITEMS.Text(),
                  PATxt::CAP_PURCHASE_INVOICE.Text());
}

void TNvObjRI_HISTORY::DefineFields()
{
    // Here type 0 is a purchase return, unlike in PO_HISTORY, while type 1 is again a purchase
    // invoice. The control quantity is bound afterwards because DefineHistory clears it.
    DefineHistory("RI_HISTORY", "TShowPage_PurchaseReturn", "TShowPage_PurchaseInvoice", PATxt::CAP_PURCHASE_RETURN.Text(),
                  PATxt::CAP_PURCHASE_INVOICE.Text());
    // Read each time the object is defined: the column exists only while the company counts
    // control quantities.
    AnalysisColumns({{&InvoiceControlQty, "PROCEEDCONTROLQTY", UsesControlQuantity() ? PATxt::CAP_CONTROL_QTY_INV.Text() : QString(), 100}});
}

void TNvObjREQ_HISTORY::DefineFields()
{
    // Not built on DefineHistory, since there is no type column to choose by: one page class
    // serves every row, and PROCEEDINVOICENO is captioned as the order number.
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("REQ_HISTORY"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseOrder"));
    AnalysisColumns({{&Seq, "SEQ", PATxt::CAP_SEQ.Text()},
                     {&InvoiceNo, "PROCEEDINVOICENO", PATxt::CAP_PO_NO.Text()},
                     {&InvoiceDate, "PROCEEDDATE", PATxt::CAP_INVOICE_DATE.Text()},
                     {&InvoiceQuantity, "PROCEEDQUANTITY", PATxt::CAP_QTY_ORD.Text()},
                     {&InvoiceHistID, "PROCEEDGLHISTID", PATxt::CAP_HISTORY_ID.Text()},
                     {&InvoiceVendorID, "PROCEEDVENDORID", PATxt::CAP_VENDOR.Text()}});
}

void TNvObjGet_PurchasePerItem::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_PURCHASEPERITEM"));
    SetKeyField(QStringLiteral("ITEMNO"));
    AnalysisColumns({{&PurchaseQty, "PURCHASEQTY", PATxt::CAP_QUANTITY.Text()},
                     {&PurchaseAmount, "PURCHASEAMOUNT", PATxt::CAP_AMOUNT.Text(), 90}});
    // Passes the clicked row's item number on to the detail report; the same filter serves both
    // value columns.
    const char* filter = "GET_ITEMHASPURCHASE_ITEMNO.ITEMNO#LIKE#GET_ITEMHASPURCHASE_ITEMNO.ITEMNO";
    PurchaseAmount.DrillDownScript() =
        DetailDrill("TNvxReportPurchaseByItemDetail", filter, "GET_PURCHASEITEMPERINVOICE.PURCHASEAMOUNT", false);
    PurchaseQty.DrillDownScript() = DetailDrill("TNvxReportPurchaseByItemDetail", filter, "GET_PURCHASEITEMPERINVOICE.PURCHASEQTY", false);
    // The scripts are stored but the drill stays off after this definition. The per-invoice class
    // below replaces both scripts and switches the drill on through TypeDrill.
    PurchaseAmount.SetDrillDown(false);
    PurchaseQty.SetDrillDown(false);
}

void TNvObjGet_ItemHasPurchase::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_ITEMHASPURCHASE"));
    SetKeyField(QStringLiteral("ITEMNO"));
    AnalysisColumns({{&ItemNo, "ITEMNO", PATxt::CAP_ITEM.Text()}});
    // Asks for an inner join on the item, which in SQL keeps only rows with a match on both sides.
    ItemNo.SetInnerJoin(true);
}

void TNvObjGet_PurchaseItemPerInvoice::DefineFields()
{
    // Comes first because it sets the summary's table, key, captions and report drills; the lines
    // after it replace them with the per-invoice ones. Moved to the end, it would restore
    // GET_PURCHASEPERITEM and ITEMNO.
    TNvObjGet_PurchasePerItem::DefineFields();
    SetTableName(QStringLiteral("GET_PURCHASEITEMPERINVOICE"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseInvoice"));
    AnalysisColumns({{&PurchaseQty, "PURCHASEQTY", PATxt::CAP_QUANTITY.Text()},
                     {&PurchaseAmount, "PURCHASEAMOUNT", PATxt::CAP_AMOUNT.Text(), 90},
                     {&InvoiceNo, "INVOICENO", PATxt::CAP_INVOICE_NO.Text()},
                     {&InvoiceDate, "INVOICEDATE", PATxt::CAP_INVOICE_DATE.Text()},
                     {&InvoiceDescription, "INVOICEDESCRIPTION", PATxt::CAP_DESCRIPTION.Text(), 180},
                     {&InvoiceType, "INVOICETYPE", PATxt::CAP_INVOICE_TYPE.Text()},
                     {&PersonID, "PERSONID", PATxt::CAP_VENDOR.Text()},
                     {&PurchaseInvoice, "PURCHASEINVOICEID", PATxt::CAP_INVOICE.Text()},
                     {&ReceiveItem, "RIID", PATxt::CAP_RECEIVE_ITEMS.Text()},
                     {&PurchaseOrder, "POID", PATxt::CAP_PURCHASE_ORDER.Text()},
                     {&LastPayment, "LASTPAYMENTID", PurchaseReportText::CAP_LAST_PAYMENT.Text()},
                     {&ItemOvDesc, "ITEMOVDESC", PATxt::CAP_DETAIL_DESCRIPTION.Text(), 140},
                     {&InvoiceQty, "INVQTY", PATxt::CAP_INVOICE_QTY.Text()},
                     {&UnitPrice, "UNITPRICE", PATxt::CAP_UNIT_PRICE.Text()},
                     {&ItemUnit, "ITEMUNIT", PATxt::CAP_UNIT.Text()},
                     {&ItemDisc, "ITEMDISCPC", PATxt::CAP_DISC_PC.Text()},
                     {&ItemDiscAmt, "ITEMDISC", PATxt::CAP_ITEM_DISCOUNT.Text()}});
    NumberedCaptions({&DiscLvl1, &DiscLvl2, &DiscLvl3, &DiscLvl4, &DiscLvl5}, "DISCLVL", PATxt::CAP_ITEM_DISCOUNT.Text());
    // The control quantity keeps its column name whatever the preference says; only its caption
    // becomes empty when control quantities are off, which takes it out of the report columns.
    AnalysisColumns({{&ExtAmount, "EXTAMOUNT", PATxt::CAP_TOTAL_PRICE.Text()},
                     {&TaxCodes, "TAXCODES", PATxt::CAP_TAX_CODE.Text()},
                     {&DeptID, "DEPTID", PATxt::CAP_DEPT.Text()},
                     {&ProjectID, "PROJECTID", PATxt::CAP_PROJECT.Text()},
                     {&Warehouse, "WAREHOUSEID", PATxt::CAP_WAREHOUSE.Text()},
                     {&ControlQty, "QTYCONTROL", UsesControlQuantity() ? PATxt::CAP_CONTROL_QTY.Text() : QString()}});
    // The array order ties each property to its custom field number: index 0 reads ITEMRESERVED1
    // and takes the caption of custom field 1, index 9 those of field 10. The loop bound has to
    // match the array's length.
    TNvObjectProperty* reserved[] = {&ItemReserved1, &ItemReserved2, &ItemReserved3, &ItemReserved4, &ItemReserved5,
                                     &ItemReserved6, &ItemReserved7, &ItemReserved8, &ItemReserved9, &ItemReserved10};
    for (int i = 0; i < 10; ++i) {
        reserved[i]->SetFieldName(QStringLiteral("ITEMRESERVED%1").arg(i + 1));
        reserved[i]->SetCaption(NvItemCustomFieldCaption(i + 1));
        reserved[i]->SetDisplayWidth(80);
    }
    // Type 0 is the invoice and 1 the return, the opposite of RI_HISTORY, where 0 is the return.
    // The texts here and the pages in the drill below must keep the same order.
    NvSetCoded(InvoiceType, {QStringLiteral("0"), QStringLiteral("1")}, {PATxt::CAP_INVOICE.Text(), PATxt::CAP_RETURN.Text()});
    TypeDrill(QStringLiteral("GET_PURCHASEITEMPERINVOICE.INVOICETYPE"), "TShowPage_PurchaseInvoice", "TShowPage_PurchaseReturn",
              {&PurchaseQty, &PurchaseAmount, &InvoiceNo, &InvoiceDate, &InvoiceDescription});
}

void TNvObjGet_PurchasePerPerson::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_PURCHASEPERPERSON"));
    SetKeyField(QStringLiteral("PERSONID"));
    AnalysisColumns({{&PurchaseAmount, "PURCHASEAMOUNT", PurchaseReportText::CAP_ITEM_AMOUNT.Text(), 90}});
    // The column line goes before the dates here, unlike in the item drills, and the column named
    // belongs to the per-invoice procedure that the detail report shows.
    PurchaseAmount.DrillDownScript() = DetailDrill("TNvxReportPurchaseByVendorDetail",
                                                   "GET_VENDORHASPURCHASE_VENDORID.PERSONNO#LIKE#GET_VENDORHASPURCHASE_VENDORID.PERSONNO",
                                                   "GET_PURCHASEPERSONPERINVOICE.PURCHASEAMOUNT", true);
    // Off after this definition, as for the item amounts; the per-invoice class turns it on with
    // its own script.
    PurchaseAmount.SetDrillDown(false);
}

void TNvObjGet_VendorHasPurchase::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_VENDORHASPURCHASE"));
    SetKeyField(QStringLiteral("VENDORID"));
    AnalysisColumns({{&VendorID, "VENDORID", PATxt::CAP_VENDOR.Text()}});
    VendorID.SetInnerJoin(true);
}

void TNvObjGet_PurchasePersonPerInvoice::DefineFields()
{
    // Runs first so that the table, key and amount caption set below win over the summary's.
    TNvObjGet_PurchasePerPerson::DefineFields();
    SetTableName(QStringLiteral("GET_PURCHASEPERSONPERINVOICE"));
    SetKeyField(QStringLiteral("INVOICEID"));
    AnalysisColumns({{&PurchaseAmount, "PURCHASEAMOUNT", PATxt::CAP_AMOUNT.Text(), 90},
                     {&InvoiceNo, "INVOICENO", PATxt::CAP_INVOICE_NO.Text()},
                     {&InvoiceDate, "INVOICEDATE", PATxt::CAP_INVOICE_DATE.Text()},
                     {&InvoiceDescription, "INVOICEDESCRIPTION", PATxt::CAP_DESCRIPTION.Text(), 180},
                     {&InvoiceType, "INVOICETYPE", PATxt::CAP_INVOICE_TYPE.Text()}});
    NumberedCaptions({&DiscLvl1, &DiscLvl2, &DiscLvl3, &DiscLvl4, &DiscLvl5}, "DISCLVL", PATxt::CAP_DISCOUNT.Text());
    AnalysisColumns({{&InvoiceAmount, "INVOICEAMOUNT", PATxt::CAP_INVOICE_AMOUNT.Text()},
                     {&PurchaseInvoice, "PURCHASEINVOICEID", PATxt::CAP_INVOICE.Text()},
                     {&LastPayment, "LASTPAYMENTID", PurchaseReportText::CAP_LAST_PAYMENT.Text()}});
    NvSetCoded(InvoiceType, {QStringLiteral("0"), QStringLiteral("1")}, {PATxt::CAP_INVOICE.Text(), PATxt::CAP_RETURN.Text()});
    PurchaseAmount.DrillDownScript().clear();
    // The discount levels and the invoice amount open the document too, so NumberedCaptions and
    // this list should name the same five levels. The invoice and last payment references are left
    // without this drill.
    TypeDrill(QStringLiteral("GET_PURCHASEPERSONPERINVOICE.INVOICETYPE"), "TShowPage_PurchaseInvoice", "TShowPage_PurchaseReturn",
              {&PurchaseAmount, &InvoiceNo, &InvoiceDate, &InvoiceDescription, &DiscLvl1, &DiscLvl2, &DiscLvl3, &DiscLvl4,
               &DiscLvl5, &InvoiceAmount});
}

void TNvObjGet_InvoiceHasExpense::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_INVOICEHASEXPENSE"));
    SetKeyField(QStringLiteral("APINVOICEID"));
    AnalysisColumns({{&BaseAmount, "BASEAMOUNT", PATxt::CAP_EXPENSE.Text(), 120}});
}

void RegisterPurchaseAnalysisObjects()
{
    // TNvObjLineHistory is left out because it is only the shared base of two histories and names
    // no procedure of its own. A new query object needs both its NV_IMPLEMENT_CLASS line above and
    // an entry here.
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjGet_Value_PODet::ClassInfo(), &TNvObjPO_HISTORY::ClassInfo(), &TNvObjRI_HISTORY::ClassInfo(),
         &TNvObjREQ_HISTORY::ClassInfo(), &TNvObjGet_PurchasePerItem::ClassInfo(), &TNvObjGet_ItemHasPurchase::ClassInfo(),
         &TNvObjGet_PurchaseItemPerInvoice::ClassInfo(), &TNvObjGet_PurchasePerPerson::ClassInfo(),
         &TNvObjGet_VendorHasPurchase::ClassInfo(), &TNvObjGet_PurchasePersonPerInvoice::ClassInfo(),
         &TNvObjGet_InvoiceHasExpense::ClassInfo()});
}
