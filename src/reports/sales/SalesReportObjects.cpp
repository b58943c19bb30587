/*
 * Binds the properties of the sales, order, quotation, commission and down-payment query objects
 * to the columns of database procedures, with captions, widths, coded values and drill-down
 * scripts. A DefineFields runs its parent's definition, names the procedure and key, then hands
 * lists of properties to the helpers of the unnamed namespaces. Later settings overwrite earlier
 * ones, so a derived class depends on the parent's call coming first. RegisterSalesReportObjects
 * puts the classes, mixed with query objects of other report units, into the object registry,
 * where their order matters.
 */
#include "reports/sales/SalesReportObjects.h"

#include "core/PreferenceData.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/ledger/LedgerReportObjects.h"
#include "reports/purchase/PersonLedgerObjects.h"
#include "reports/receivable/ReceivableAgingObjects.h"
#include "reports/receivable/ReceivableListsObjects.h"
#include "reports/sales/SalesReportText.h"
#include "rtl/Format.h"

namespace SRTxt = SalesReportText;

// Each entry ties a class to the ClassInfo of its parent and to the factory that creates it. The
// parent named here is the same class whose DefineFields the method below calls first; change both
// together when a class moves to another base.
NV_IMPLEMENT_CLASS(TNvObjGet_SalesARINV, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SalesARINV>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SalesARREFUND, &TNvObjGet_SalesARINV::ClassInfo(), &NvFactory<TNvObjGet_SalesARREFUND>, {})
NV_IMPLEMENT_CLASS(TNvObjView_SR, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_SR>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_OtherSOData, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_OtherSOData>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_OtherQuoteData, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_OtherQuoteData>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_Value_SODet, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_Value_SODet>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_Value_QuoteDet, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_Value_QuoteDet>, {})
NV_IMPLEMENT_CLASS(TNvObjSO_HISTORY, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjSO_HISTORY>, {})
NV_IMPLEMENT_CLASS(TNvObjDO_HISTORY, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjDO_HISTORY>, {})
NV_IMPLEMENT_CLASS(TNvObjQUOTE_HISTORY, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjQUOTE_HISTORY>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ItemHasSales, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ItemHasSales>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SalesPerItem, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SalesPerItem>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SalesItemPerInvoice, &TNvObjGet_SalesPerItem::ClassInfo(), &NvFactory<TNvObjGet_SalesItemPerInvoice>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ReturnItemPerInvoice, &TNvObjGet_SalesItemPerInvoice::ClassInfo(), &NvFactory<TNvObjGet_ReturnItemPerInvoice>,
                   {})
NV_IMPLEMENT_CLASS(TNvObjGet_CustomerHasSales, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_CustomerHasSales>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SalesPerPerson, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SalesPerPerson>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SalesPersonPerInvoice, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SalesPersonPerInvoice>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ReturnPersonPerInvoice, &TNvObjGet_SalesPersonPerInvoice::ClassInfo(),
                   &NvFactory<TNvObjGet_ReturnPersonPerInvoice>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SalesPerSalesman, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SalesPerSalesman>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_CommissionInvoiceperPeriod, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_CommissionInvoiceperPeriod>,
                   {})
NV_IMPLEMENT_CLASS(TNvObjGet_CustomerHasComission, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_CustomerHasComission>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SalesPersonPerInvoiceComm, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SalesPersonPerInvoiceComm>,
                   {})
NV_IMPLEMENT_CLASS(TNvObjGet_SalesItemPerSalesman, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SalesItemPerSalesman>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_CommissionItemperPeriod, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_CommissionItemperPeriod>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ItemHasCommission, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ItemHasCommission>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SalesItemPerInvoiceComm, &TNvObjGet_SalesPerItem::ClassInfo(), &NvFactory<TNvObjGet_SalesItemPerInvoiceComm>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_CommissionInvoicePerInvoice, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_CommissionInvoicePerInvoice>,
                   {})
NV_IMPLEMENT_CLASS(TNvObjGet_CommissionItemPerInvoice, &TNvCustomObjSPROC::ClassInfo(),
                   &NvFactory<TNvObjGet_CommissionItemPerInvoice>, {})
NV_IMPLEMENT_CLASS(TNvObjGetDownPaymentByArInv, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetDownPaymentByArInv>, {})

namespace {

// Column name, caption (empty: no report column) and width.
struct SalesColumn {
    // Points at a member of the object being defined, so the entry owns nothing and serves just
    // for the duration of the SalesColumns call. It is dereferenced without a null test.
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    // Applies when an entry leaves out its fourth value: {&Seq, "SEQ", caption} gets a width of
    // 80.
    int Width = 80;
};

// Writes field name, caption and width in one go. Calling it again for the same property replaces
// all three, which derived classes use to widen or rename a column they inherited.
void SalesColumns(std::initializer_list<SalesColumn> columns)
{
    for (const SalesColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

// The five discount levels: DISCLVL1 .. DISCLVL5, the caption followed by " 1" .. " 5".
void DiscountLevels(std::initializer_list<TNvObjectProperty*> props, const QString& caption)
{
    int n = 0;
    // The number comes from the position in the list, not from the property, so the callers must
    // pass the levels in ascending order. With the caption "Discount" the third property reads
    // DISCLVL3 and is headed "Discount 3".
    for (TNvObjectProperty* p : props) {
        ++n;
        p->SetFieldName(QStringLiteral("DISCLVL%1").arg(n));
        p->SetCaption(QStringLiteral("%1 %2").arg(caption).arg(n));
        p->SetDisplayWidth(80);
    }
}

// A module drill that opens, on the row's document, the page of the row's type: the column and
// the type values tested in turn, each with its page.
void DocumentDrill(const QString& typeColumn, std::initializer_list<std::pair<const char*, const char*>> pages,
                   std::initializer_list<TNvObjectProperty*> props)
{
    // For SELFTABLE.INVOICETYPE with the pairs 0 and 1 the script becomes five lines: "IF
    // (SELFTABLE.INVOICETYPE) = '0' THEN BEGIN", "PAGENAME##TShowPage_SalesInvoice", "END ELSE IF
    // (SELFTABLE.INVOICETYPE) = '1' THEN BEGIN", "PAGENAME##TShowPage_SalesReturn" and "END;".
    QStringList lines;
    bool first = true;
    for (const auto& [value, page] : pages) {
        // From the second pair on, the line first closes the block before it with "END ELSE ", so
        // the tests form one chain and at most one page is chosen. The value is compared as quoted
        // text, not as a number.
        lines << QStringLiteral("%1IF (%2) = '%3' THEN BEGIN").arg(first ? QString() : QStringLiteral("END ELSE "), typeColumn,
                                                                     QLatin1String(value))
              << Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(page)});
        first = false;
    }
    // Closes the last block. There is no final ELSE, so a type value missing from the pairs names
    // no page. An empty list of pairs would leave this line alone, without a matching BEGIN.
    lines << QStringLiteral("END;");
    // The same script goes to each property of the list. It replaces a script set earlier, for
    // instance by a parent class, and also switches the drill on, so callers need no SetDrillDown
    // of their own.
    for (TNvObjectProperty* p : props) {
        p->DrillDownScript() = lines;
        p->SetDrillDown(true);
    }
}

// Gives a status column its coded texts. The codes given must lie between 0 and 3, because each
// one is used directly as an index into the four texts.
void StatusList(TNvObjectProperty& status, std::initializer_list<int> order)
{
    const QString texts[] = {SRTxt::CAP_PROCEEDED.Text(), SRTxt::CAP_CLOSED.Text(), SRTxt::CAP_QUEUE.Text(), SRTxt::CAP_WAITING.Text()};
    QStringList values, captions;
    // The order given decides how the entries are listed, not which text a code has: {0, 1, 3, 2}
    // yields proceeded, closed, waiting, queue, and code 3 still means waiting.
    for (int code : order) {
        values << QString::number(code);
        captions << texts[code];
    }
    NvSetCoded(status, values, captions);
}

// A report drill to the detail report named, filtered on the clicked row's item or customer, for
// the dates of the clicked column's table, showing the detail column given.
QStringList DetailDrill(const char* report, const char* filter, const char* column)
{
    // The entries are page, filter, first date, second date and column, in that order. For the
    // sales amount of an item they start with "PAGENAME##TNvxReportSalesByItemDetail" and end with
    // "COLUMN##GET_SALESITEMPERINVOICE.SALESAMOUNT"; between them stand the filter and lines such
    // as "PARAMDATE1#=#'TABLE_PARAMDATE1'". "##" assigns a name, while "#=#" and "#LIKE#" state a
    // condition.
    return {Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(report)}), QLatin1String(filter),
            Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("TABLE_PARAMDATE1")}),
            Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE2"), QStringLiteral("TABLE_PARAMDATE2")}),
            Format(QStringLiteral("%s##%s"), {QStringLiteral("COLUMN"), QLatin1String(column)})};
}

// The sales invoice of an invoice line, the sales return of a return line.
void InvoiceOrReturnDrill(std::initializer_list<TNvObjectProperty*> props)
{
    // The codes must agree with those in InvoiceTypeList, or a row would show one kind of document
    // and open the other. The column is named through SELFTABLE, so classes that differ in source
    // name can share the script.
    DocumentDrill(QStringLiteral("SELFTABLE.INVOICETYPE"), {{"0", "TShowPage_SalesInvoice"}, {"1", "TShowPage_SalesReturn"}}, props);
}

// Shows code 0 as an invoice and 1 as a return, the same two codes the document drills test.
void InvoiceTypeList(TNvObjectProperty& type)
{
    NvSetCoded(type, {QStringLiteral("0"), QStringLiteral("1")}, {SRTxt::CAP_INVOICE.Text(), SRTxt::CAP_RETURN.Text()});
}

// The one column of a list of items or customers: the lookup, joined with an inner join.
void HasColumn(TNvCustomObjSPROC& object, const char* procedure, const char* key, TNvLookupProperty& lookup, const QString& caption)
{
    // The drill filters name the joined lookup by procedure and key, as in
    // GET_ITEMHASSALES_ITEMNO.ITEMNO for GET_ITEMHASSALES and ITEMNO. Renaming either here means
    // changing those filter strings too.
    object.SetTableName(QLatin1String(procedure));
    object.SetKeyField(QLatin1String(key));
    SalesColumns({{&lookup, key, caption}});
    // An inner join drops rows whose key finds no partner, so an item or customer without its
    // master record does not appear in the list.
    lookup.SetInnerJoin(true);
}

// The five figures of an item's sales: quantity, amount, cost, profit and margin (the cost and
// profit columns as wide as given).
template <class T>
void ItemFigures(T& o, int figureWidth)
{
    // The width given reaches just the cost and the profit; quantity and margin keep the default
    // 80 and the amount stays at 90. A class can call this again after its parent to change those
    // two widths.
    SalesColumns({{&o.SalesQty, "SALESQTY", SRTxt::CAP_QUANTITY.Text()},
                  {&o.SalesAmount, "SALESAMOUNT", SRTxt::CAP_AMOUNT.Text(), 90},
                  {&o.CostOfGoodSold, "COGSAMOUNT", SRTxt::CAP_COGS_AMOUNT.Text(), figureWidth},
                  {&o.GrossProfit, "GROSSPROFIT", SRTxt::CAP_GROSS_PROFIT.Text(), figureWidth},
                  {&o.PercentGrossProfit, "GROSSPROFITPERCENT", SRTxt::CAP_PROFIT_MARGIN.Text()}});
}

// The uses of an order or delivery line: number, date, quantity, type and history of each.
template <class T>
void ProceedColumns(T& o, const char* procedure)
{
    // Shared by the order and the delivery history, whose procedures return the same PROCEED
    // columns. What the PROCEEDTYPE codes mean differs between the two, so each caller sets the
    // coded texts and the drill itself.
    o.SetTableName(QLatin1String(procedure));
    o.SetKeyField(QStringLiteral("INVOICEID"));
    SalesColumns({{&o.Seq, "SEQ", SRTxt::CAP_SEQ.Text()},
                  {&o.InvoiceNo, "PROCEEDINVOICENO", SRTxt::CAP_INVOICE_NO.Text()},
                  {&o.InvoiceDate, "PROCEEDDATE", SRTxt::CAP_INVOICE_DATE.Text()},
                  {&o.InvoiceQuantity, "PROCEEDQUANTITY", SRTxt::CAP_QTY_INV.Text()},
                  {&o.InvoiceType, "PROCEEDTYPE", SRTxt::CAP_PROCEED_TYPE.Text(), 100},
                  {&o.InvoiceHistID, "PROCEEDGLHISTID", SRTxt::CAP_HISTORY_ID.Text()}});
}

// Without loaded preferences the answer is false, so the control quantity columns get an empty
// caption and stay out of the reports instead of the definition failing.
bool UsesControlQuantity()
{
    const TPreferenceData* p = GetPreferenceData();
    return p && p->ControlQtyMeasurement;
}

} // namespace

// Profit figures of a sales invoice, one row per ARINVOICEID, together with references to its last
// payment and last return. The sales return class below builds on this definition.
void TNvObjGet_SalesARINV::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetPageClassName(QStringLiteral("TShowPage_SalesInvoice"));
    SetTableName(QStringLiteral("GET_SALESARINV"));
    SetKeyField(QStringLiteral("ARINVOICEID"));
    SalesColumns({{&SalesAmount, "SALESAMOUNT", SRTxt::CAP_SALES_AMOUNT.Text(), 90},
                  {&CostOfGoodSold, "COGSAMOUNT", SRTxt::CAP_COGS_AMOUNT.Text(), 90},
                  {&GrossProfit, "GROSSPROFIT", SRTxt::CAP_GROSS_PROFIT.Text(), 90},
                  {&PercentGrossProfit, "GROSSPROFITPERCENT", SRTxt::CAP_PROFIT_MARGIN.Text()},
                  {&LastPayment, "LASTPAYMENTID", SRTxt::CAP_LAST_PAYMENT.Text()},
                  {&LastReturn, "LASTRETURNID", SRTxt::CAP_LAST_RETURN.Text()}});
}

// Reuses the invoice's figure columns, then redirects page, procedure and key to the return. The
// parent must run first, since it would otherwise set all three back to the invoice.
void TNvObjGet_SalesARREFUND::DefineFields()
{
    TNvObjGet_SalesARINV::DefineFields();
    SetPageClassName(QStringLiteral("TShowPage_SalesReturn"));
    SetTableName(QStringLiteral("GET_SALESARREFUND"));
    SetKeyField(QStringLiteral("ARREFUNDID"));
    // The parent has just given these two their captions; clearing them takes both columns out of
    // the report, while their field names stay set.
    NvClearCaptions({&LastPayment, &LastReturn});
}

void TNvObjView_SR::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_SR"));
    SetKeyField(QStringLiteral("ARREFUNDID"));
    SetPageClassName(QStringLiteral("TShowPage_SalesReturn"));
    // Entries with an empty QString() are bound to their field but offer no report column. Here
    // that leaves three visible: the amount without tax, the base tax and the item discount.
    SalesColumns({{&InvoiceAmount, "INVOICEAMOUNT", SRTxt::CAP_EXCL_TAX.Text()},
                  {&InvoiceBaseAmount, "INVOICEBASEAMOUNT", QString()},
                  {&BaseTaxAmount, "BASETAXAMOUNT", SRTxt::CAP_BASE_TAX.Text()},
                  {&TaxAmount, "TAXAMOUNT", QString()},
                  {&ReturnAmount, "RETURNAMOUNT", QString()},
                  {&ReturnBaseAmount, "RETURNBASEAMOUNT", QString()},
                  {&GrossProfit, "GROSSPROFIT", QString()},
                  {&GrossProfitPrime, "GROSSPROFITPRIME", QString()},
                  {&ReturnCostAmount, "RETURNCOSTAMOUNT", QString()},
                  {&ReturnCostBaseAmount, "RETURNCOSTBASEAMOUNT", QString()},
                  {&DefQuantity, "DEFQUANTITY", QString()},
                  {&Disc, "DISC", SRTxt::CAP_ITEM_DISCOUNT.Text()}});
}

// Totals, discount levels and status of a sales order that its own record is joined with by SOID.
// The levels and the total are filled by separate helpers, because the level names are numbered
// and not listed.
void TNvObjGet_OtherSOData::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_OTHERSODATA"));
    SetKeyField(QStringLiteral("SOID"));
    SetPageClassName(QStringLiteral("TShowPage_SalesOrder"));
    DiscountLevels({&DiscLvl1, &DiscLvl2, &DiscLvl3, &DiscLvl4, &DiscLvl5}, SRTxt::CAP_DISCOUNT.Text());
    SalesColumns({{&InvoiceAmount, "INVOICEAMOUNT", SRTxt::CAP_AMOUNT.Text()},
                  {&Status, "STATUS", SRTxt::CAP_STATUS.Text(), 120},
                  {&TaxAmount, "TAXAMOUNT", SRTxt::CAP_TAX_AMOUNT.Text()}});
    // Codes in plain ascending order: 0 proceeded, 1 closed, 2 queue, 3 waiting.
    StatusList(Status, {0, 1, 2, 3});
}

// The counterpart for quotations, with the same columns as the sales order object but keyed by
// QUOTEID and opening the quotation page.
void TNvObjGet_OtherQuoteData::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_OTHERQUOTEDATA"));
    SetKeyField(QStringLiteral("QUOTEID"));
    SetPageClassName(QStringLiteral("TShowPage_Quotation"));
    DiscountLevels({&DiscLvl1, &DiscLvl2, &DiscLvl3, &DiscLvl4, &DiscLvl5}, SRTxt::CAP_DISCOUNT.Text());
    SalesColumns({{&InvoiceAmount, "INVOICEAMOUNT", SRTxt::CAP_AMOUNT.Text()},
                  {&TaxAmount, "TAXAMOUNT", SRTxt::CAP_TAX_AMOUNT.Text()},
                  {&Status, "STATUS", SRTxt::CAP_STATUS.Text(), 120}});
    // Lists waiting (3) before queue (2). The texts belonging to the codes are the same as for the
    // sales order.
    StatusList(Status, {0, 1, 3, 2});
}

namespace {

// The columns of a line's value, with the document it opens.
template <class Line>
void DefineLineValue(Line& o, const char* procedure, const char* key, const char* page)
{
    o.SetTableName(QLatin1String(procedure));
    o.SetKeyField(QLatin1String(key));
    o.SetPageClassName(QLatin1String(page));
    // The amount and the five levels share one base caption; the levels are told apart by the
    // number DiscountLevels appends.
    SalesColumns({{&o.ItemDiscAmt, "ITEMDISC", SRTxt::CAP_ITEM_DISCOUNT.Text()},
                  {&o.TotalPrice, "EXTAMOUNT", SRTxt::CAP_TOTAL_PRICE.Text()},
                  {&o.Status, "STATUSITEM", SRTxt::CAP_ITEM_STATUS.Text()}});
    DiscountLevels({&o.DiscLvl1, &o.DiscLvl2, &o.DiscLvl3, &o.DiscLvl4, &o.DiscLvl5}, SRTxt::CAP_ITEM_DISCOUNT.Text());
    // Line status has its own texts: 0 is fully shipped and 2 is on process, where the document
    // status in StatusList has proceeded and queue. The two lists are therefore not
    // interchangeable.
    NvSetCoded(o.Status, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
               {SRTxt::CAP_FULL_SHIPPED.Text(), SRTxt::CAP_CLOSED.Text(), SRTxt::CAP_ON_PROCESS.Text(), SRTxt::CAP_WAITING.Text()});
}

} // namespace

// The parent's definition has to come before the shared helper, which sets table, key and page for
// this object. The quotation line below differs just in the three names it passes.
void TNvObjGet_Value_SODet::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    DefineLineValue(*this, "GET_VALUE_SODET", "SOID", "TShowPage_SalesOrder");
}

void TNvObjGet_Value_QuoteDet::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    DefineLineValue(*this, "GET_VALUE_QUOTEDET", "QUOTEID", "TShowPage_Quotation");
}

// What became of each sales order line: type 0 is a delivery order, 1 a sales invoice. A line not
// yet used carries type -1, for which the coded list has no entry.
void TNvObjSO_HISTORY::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    ProceedColumns(*this, "SO_HISTORY");
    NvSetCoded(InvoiceType, {QStringLiteral("0"), QStringLiteral("1")}, {SRTxt::CAP_DELIVERY_ORDER.Text(), SRTxt::CAP_SALES_INVOICE.Text()});
    // A line nothing took yet prints no type.
    InvoiceType.DisplayScript() = {QStringLiteral("if SELFTABLE.PROCEEDTYPE='-1' then TfrxMemoView(Sender).memo.text := '';")};
    // Type -1 matches neither test, so an unused line names no document to open. The page names
    // must follow the codes of this procedure and not those of DO_HISTORY, where 0 stands for a
    // return.
    DocumentDrill(QStringLiteral("SELFTABLE.PROCEEDTYPE"), {{"0", "TShowPage_DeliveryOrder"}, {"1", "TShowPage_SalesInvoice"}},
                  {&InvoiceNo, &InvoiceDate, &InvoiceQuantity});
}

// What became of each delivery line. It shares its columns with SO_HISTORY, but type 0 means a
// sales return here, not a delivery order.
void TNvObjDO_HISTORY::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    ProceedColumns(*this, "DO_HISTORY");
    // The control quantity is offered only while the company counts control quantities, read
    // each time the object is defined.
    SalesColumns({{&InvoiceControlQty, "PROCEEDCONTROLQTY", UsesControlQuantity() ? SRTxt::CAP_CONTROL_QTY_INV.Text() : QString(), 100}});
    // Unlike in SO_HISTORY, -1 has a text of its own, so a delivery that was neither returned nor
    // invoiced is labelled as a delivery order only.
    NvSetCoded(InvoiceType, {QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1")},
               {SRTxt::CAP_DELIVERY_ORDER_ONLY.Text(), SRTxt::CAP_SALES_RETURN.Text(), SRTxt::CAP_SALES_INVOICE.Text()});
    // There is no pair for -1, since such a row has no later document; a click on it selects no
    // page.
    DocumentDrill(QStringLiteral("SELFTABLE.PROCEEDTYPE"), {{"0", "TShowPage_SalesReturn"}, {"1", "TShowPage_SalesInvoice"}},
                  {&InvoiceNo, &InvoiceDate, &InvoiceQuantity});
}

// Uses of a quotation line. The procedure names its columns differently (QTYUSED, SOURCE) and this
// object has no history ID, so ProceedColumns cannot be used. The source codes run from 1 to 3 and
// not from 0.
void TNvObjQUOTE_HISTORY::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("QUOTE_HISTORY"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SalesColumns({{&Seq, "SEQ", SRTxt::CAP_SEQ.Text()},
                  {&InvoiceNo, "INVOICENO", SRTxt::CAP_INVOICE_NO.Text()},
                  {&InvoiceDate, "INVOICEDATE", SRTxt::CAP_INVOICE_DATE.Text()},
                  {&InvoiceQuantity, "QTYUSED", SRTxt::CAP_QTY_INV.Text()},
                  {&InvoiceType, "SOURCE", SRTxt::CAP_PROCEED_TYPE.Text(), 100}});
    NvSetCoded(InvoiceType, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
               {SRTxt::CAP_SALES_ORDER.Text(), SRTxt::CAP_DELIVERY_ORDER.Text(), SRTxt::CAP_SALES_INVOICE.Text()});
    // An unused quotation line is recognised by a null source, where the order history uses -1;
    // the script then blanks the printed type.
    InvoiceType.DisplayScript() = {QStringLiteral("if SELFTABLE.SOURCE=null then TfrxMemoView(Sender).memo.text := '';")};
    DocumentDrill(QStringLiteral("SELFTABLE.SOURCE"),
                  {{"1", "TShowPage_SalesOrder"}, {"2", "TShowPage_DeliveryOrder"}, {"3", "TShowPage_SalesInvoice"}},
                  {&InvoiceNo, &InvoiceDate, &InvoiceQuantity});
}

void TNvObjGet_ItemHasSales::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    HasColumn(*this, "GET_ITEMHASSALES", "ITEMNO", ItemNo, SRTxt::CAP_ITEM.Text());
}

// Sales figures summed per item. It is also the base of the per-invoice item classes, which
// inherit the five figures and then replace the drills set here.
void TNvObjGet_SalesPerItem::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SALESPERITEM"));
    SetKeyField(QStringLiteral("ITEMNO"));
    SetPageClassName(QStringLiteral("TShowPage_SalesInvoice"));
    ItemFigures(*this, 90);
    // Pairs each summary figure with the detail column it should lead to, so a click on the cost
    // opens the detail showing the cost. The names are those GET_SALESITEMPERINVOICE is given in
    // its own definition.
    const std::pair<TNvCurrencyProperty*, const char*> figures[] = {{&SalesAmount, "GET_SALESITEMPERINVOICE.SALESAMOUNT"},
                                                                     {&CostOfGoodSold, "GET_SALESITEMPERINVOICE.COGSAMOUNT"},
                                                                     {&GrossProfit, "GET_SALESITEMPERINVOICE.GROSSPROFIT"},
                                                                     {&PercentGrossProfit, "GET_SALESITEMPERINVOICE.GROSSPROFITPERCENT"},
                                                                     {&SalesQty, "GET_SALESITEMPERINVOICE.SALESQTY"}};
    for (const auto& [p, column] : figures) {
        p->DrillDownScript() = DetailDrill("TNvxReportSalesByItemDetail", "GET_ITEMHASSALES_ITEMNO.ITEMNO#LIKE#GET_ITEMHASSALES_ITEMNO.ITEMNO", column);
        // The script is stored but the drill stays off, so this definition alone makes no figure
        // clickable. A derived class that calls DocumentDrill gets both a new script and an active
        // drill.
        p->SetDrillDown(false);
    }
}

// One row per item line of an invoice or return. The parent supplies the five figures; table, key,
// widths and drills are then set anew for the line level.
void TNvObjGet_SalesItemPerInvoice::DefineFields()
{
    TNvObjGet_SalesPerItem::DefineFields();
    SetPageClassName(QStringLiteral("TShowPage_SalesInvoice"));
    SetTableName(QStringLiteral("GET_SALESITEMPERINVOICE"));
    SetKeyField(QStringLiteral("INVOICEID"));
    // Repeats the parent's call with 100 in place of 90, which widens cost and profit and leaves
    // the other figures as they were.
    ItemFigures(*this, 100);
    SalesColumns({{&InvoiceNo, "INVOICENO", SRTxt::CAP_INVOICE_NO.Text()},
                  {&InvoiceDate, "INVOICEDATE", SRTxt::CAP_INVOICE_DATE.Text()},
                  {&InvoiceDescription, "INVOICEDESCRIPTION", SRTxt::CAP_DESCRIPTION.Text(), 180},
                  {&InvoiceType, "INVOICETYPE", SRTxt::CAP_INVOICE_TYPE.Text()},
                  {&PersonID, "PERSONID", SRTxt::CAP_CUSTOMER.Text()},
                  {&Salesman, "SALESMANID", SRTxt::CAP_SALESMAN.Text()},
                  {&SalesInvoice, "SALESINVOICEID", SRTxt::CAP_INVOICE.Text()},
                  {&DeliveryOrder, "DOID", SRTxt::CAP_DELIVERY_ORDER.Text()},
                  {&SalesOrder, "SOID", SRTxt::CAP_SALES_ORDER.Text()},
                  {&LastPayment, "LASTPAYMENTID", SRTxt::CAP_LAST_PAYMENT.Text()},
                  {&ItemOvDesc, "ITEMOVDESC", SRTxt::CAP_DETAIL_DESCRIPTION.Text(), 140},
                  {&InvoiceQty, "INVQTY", SRTxt::CAP_INVOICE_QTY.Text()},
                  {&UnitPrice, "UNITPRICE", SRTxt::CAP_UNIT_PRICE.Text()},
                  {&ItemUnit, "ITEMUNIT", SRTxt::CAP_UNIT.Text()},
                  {&ItemDisc, "ITEMDISCPC", SRTxt::CAP_DISC_PERCENT.Text()},
                  {&ItemDiscAmt, "ITEMDISC", SRTxt::CAP_ITEM_DISCOUNT.Text()},
                  {&ExtAmount, "EXTAMOUNT", SRTxt::CAP_TOTAL_PRICE.Text()},
                  {&TaxCodes, "TAXCODES", SRTxt::CAP_TAX_CODE.Text()},
                  {&DeptID, "DEPTID", SRTxt::CAP_DEPT.Text()},
                  {&ProjectID, "PROJECTID", SRTxt::CAP_PROJECT.Text()},
                  {&Warehouse, "WAREHOUSEID", SRTxt::CAP_WAREHOUSE.Text()},
                  {&ControlQty, "QTYCONTROL", UsesControlQuantity() ? SRTxt::CAP_CONTROL_QTY.Text() : QString()},
                  {&DetailSeq, "SEQ", SRTxt::CAP_SEQ.Text()}});
    DiscountLevels({&DiscLvl1, &DiscLvl2, &DiscLvl3, &DiscLvl4, &DiscLvl5}, SRTxt::CAP_ITEM_DISCOUNT.Text());
    InvoiceTypeList(InvoiceType);
    const std::initializer_list<TNvObjectProperty*> reserved{&ItemReserved1, &ItemReserved2, &ItemReserved3, &ItemReserved4, &ItemReserved5,
                                                            &ItemReserved6, &ItemReserved7, &ItemReserved8, &ItemReserved9, &ItemReserved10};
    int n = 0;
    // Numbered by position like the discount levels: the tenth property reads ITEMRESERVED10 and
    // takes its caption from NvItemCustomFieldCaption(10). No width is set here, so the properties
    // keep the one they already have.
    for (TNvObjectProperty* p : reserved) {
        ++n;
        p->SetFieldName(QStringLiteral("ITEMRESERVED%1").arg(n));
        p->SetCaption(NvItemCustomFieldCaption(n));
    }
    // Replaces the summary drills inherited for the five figures: instead of the detail report, a
    // click now opens the invoice or return of the row.
    InvoiceOrReturnDrill({&SalesAmount, &SalesQty, &CostOfGoodSold, &GrossProfit, &PercentGrossProfit, &InvoiceNo, &InvoiceDate,
                          &InvoiceDescription, &DiscLvl1, &DiscLvl2, &DiscLvl3, &DiscLvl4, &DiscLvl5});
}

// Keeps the parent's procedure, key, columns and drills and changes just the report source name,
// so sales and returns can stand side by side in one report as two sources.
void TNvObjGet_ReturnItemPerInvoice::DefineFields()
{
    TNvObjGet_SalesItemPerInvoice::DefineFields();
    SetReportSourceName(QStringLiteral("GET_RETURNITEMPERINVOICE"));
    // Must follow the parent's call, which sets these captions. The fields remain bound; delivery
    // order, sales order and last payment merely stop being offered as columns for returns.
    NvClearCaptions({&DeliveryOrder, &SalesOrder, &LastPayment});
}

void TNvObjGet_CustomerHasSales::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    HasColumn(*this, "GET_CUSTOMERHASSALES", "CUSTOMERID", CustomerID, SRTxt::CAP_CUSTOMER.Text());
}

// Sales total per customer, with one figure and a prepared link to the customer detail report.
void TNvObjGet_SalesPerPerson::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SALESPERPERSON"));
    SetKeyField(QStringLiteral("PERSONID"));
    SalesColumns({{&SalesAmount, "SALESAMOUNT", SRTxt::CAP_SALES_AMOUNT.Text(), 100}});
    // The left side of the filter is the customer number in the detail report, the right side that
    // of the clicked row. The column named last is the sales amount defined by
    // GET_SALESPERSONPERINVOICE below.
    SalesAmount.DrillDownScript() = DetailDrill("TNvxReportSalesByCustomerDetail",
                                                "GET_CUSTOMERHASSALES_CUSTOMERID.PERSONNO#LIKE#GET_CUSTOMERHASSALES_CUSTOMERID.PERSONNO",
                                                "GET_SALESPERSONPERINVOICE.SALESAMOUNT");
    SalesAmount.SetDrillDown(false);
}

// One row per invoice or return of a customer. It sits directly on the procedure base class and
// not on the per-customer summary, so it inherits no drill script that would need replacing.
void TNvObjGet_SalesPersonPerInvoice::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetPageClassName(QStringLiteral("TShowPage_SalesInvoice"));
    SetTableName(QStringLiteral("GET_SALESPERSONPERINVOICE"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SalesColumns({{&InvoiceNo, "INVOICENO", SRTxt::CAP_INVOICE_NO.Text()},
                  {&InvoiceDate, "INVOICEDATE", SRTxt::CAP_INVOICE_DATE.Text()},
                  {&InvoiceDescription, "INVOICEDESCRIPTION", SRTxt::CAP_DESCRIPTION.Text(), 180},
                  {&InvoiceType, "INVOICETYPE", SRTxt::CAP_INVOICE_TYPE.Text()},
                  {&DiscAmount, "TOTALITEMDISC", SRTxt::CAP_ITEM_DISCOUNT.Text()},
                  {&InvoiceAmount, "INVOICEAMOUNT", SRTxt::CAP_INVOICE_AMOUNT.Text()},
                  {&SalesAmount, "SALESAMOUNT", SRTxt::CAP_AMOUNT.Text(), 100},
                  {&CostOfGoodSold, "COGSAMOUNT", SRTxt::CAP_COGS_AMOUNT.Text(), 100},
                  {&GrossProfit, "GROSSPROFIT", SRTxt::CAP_GROSS_PROFIT.Text(), 100},
                  {&PercentGrossProfit, "GROSSPROFITPERCENT", SRTxt::CAP_PROFIT_MARGIN.Text()},
                  {&Salesman, "SALESMANID", SRTxt::CAP_SALESMAN.Text()},
                  {&Warehouse, "WAREHOUSEID", SRTxt::CAP_WAREHOUSE.Text()},
                  {&MaxChequeDate, "MAXCHEQUEDATE", SRTxt::CAP_LAST_CHEQUE_DATE.Text()},
                  {&SalesInvoice, "SALESINVOICEID", SRTxt::CAP_INVOICE.Text()},
                  {&LastPayment, "LASTPAYMENTID", SRTxt::CAP_LAST_PAYMENT.Text()}});
    DiscountLevels({&DiscLvl1, &DiscLvl2, &DiscLvl3, &DiscLvl4, &DiscLvl5}, SRTxt::CAP_DISCOUNT.Text());
    InvoiceTypeList(InvoiceType);
    // The page set above is the sales invoice for the object as a whole; this drill decides per
    // row, so that a return opens the return page. Salesman, warehouse and the payment columns are
    // left out of the list.
    InvoiceOrReturnDrill({&SalesAmount, &CostOfGoodSold, &GrossProfit, &PercentGrossProfit, &InvoiceNo, &InvoiceDate, &InvoiceDescription,
                          &DiscLvl1, &DiscLvl2, &DiscLvl3, &DiscLvl4, &DiscLvl5, &InvoiceAmount});
}

// The return side of the same procedure, set apart by its report source name. Only the last
// payment loses its caption here, as this class has no delivery or sales order columns.
void TNvObjGet_ReturnPersonPerInvoice::DefineFields()
{
    TNvObjGet_SalesPersonPerInvoice::DefineFields();
    SetReportSourceName(QStringLiteral("GET_RETURNPERSONPERINVOICE"));
    NvClearCaptions({&LastPayment});
}

namespace {

// The commission detail of the clicked salesman over the summary's dates.
QStringList CommissionDrill(const char* report)
{
    // Callers rely on the positions: entry 0 is the page, 1 the salesman filter, 2 and 3 the
    // dates. The filter written here fits the invoice detail; the item objects overwrite entry 1
    // with one for their own detail source.
    return {Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(report)}),
            QStringLiteral("GET_SALESPERSONPERINVOICECOMM_SALESMANID.SALESMANNAME#LIKE#SALESMAN.SALESMANNAME"),
            Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("TABLE_PARAMDATE1")}),
            Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE2"), QStringLiteral("TABLE_PARAMDATE2")})};
}

} // namespace

// Sales, cost and profit per salesman, the summary behind the invoice commission report. The three
// figures share one drill script, since the detail is chosen by salesman and dates and not by
// column.
void TNvObjGet_SalesPerSalesman::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SALESPERSALESMAN"));
    SetKeyField(QStringLiteral("SALESMANID"));
    SalesColumns({{&SalesAmount, "SALESAMOUNT", SRTxt::CAP_AMOUNT.Text(), 100},
                  {&CostOfGoodSold, "COGSAMOUNT", SRTxt::CAP_COGS_AMOUNT.Text(), 100},
                  {&GrossProfit, "GROSSPROFIT", SRTxt::CAP_GROSS_PROFIT.Text(), 100}});
    for (TNvCurrencyProperty* p : {&SalesAmount, &CostOfGoodSold, &GrossProfit}) {
        p->DrillDownScript() = CommissionDrill("TNvxReportSalesCommissionInvoicePerPeriod");
        p->SetDrillDown(false);
    }
}

// The commission belonging to the same salesmen, from a procedure of its own with the same key.
// Its drill leads to the same detail report as the sales figures.
void TNvObjGet_CommissionInvoiceperPeriod::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_COMMISSIONINVOICEPERPERIOD"));
    SetKeyField(QStringLiteral("SALESMANID"));
    SalesColumns({{&Comission, "COMMISSION", SRTxt::CAP_COMMISSION.Text()}});
    Comission.DrillDownScript() = CommissionDrill("TNvxReportSalesCommissionInvoicePerPeriod");
    Comission.SetDrillDown(false);
}

// The procedure name is spelled with one M, unlike the COMMISSION names elsewhere. The string has
// to match the database, so leave it as it stands.
void TNvObjGet_CustomerHasComission::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    HasColumn(*this, "GET_CUSTOMERHASCOMISSION", "CUSTOMERID", CustomerID, SRTxt::CAP_CUSTOMER.Text());
}

// Invoice and return rows with the salesman they count for; the detail report that the salesman
// summary links to filters on this object's SALESMANID lookup.
void TNvObjGet_SalesPersonPerInvoiceComm::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SALESPERSONPERINVOICECOMM"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_SalesInvoice"));
    // SALESMANID is bound twice, here as a plain ID and further down as the Salesman property with
    // its own caption. The two can be shown independently though they read one column.
    SalesColumns({{&SalesmanID, "SALESMANID", SRTxt::CAP_ID.Text()},
                  {&InvoiceNo, "INVOICENO", SRTxt::CAP_INVOICE_NO.Text()},
                  {&InvoiceDate, "INVOICEDATE", SRTxt::CAP_INVOICE_DATE.Text()},
                  {&InvoiceDescription, "INVOICEDESCRIPTION", SRTxt::CAP_DESCRIPTION.Text(), 180},
                  {&InvoiceType, "INVOICETYPE", SRTxt::CAP_INVOICE_TYPE.Text()},
                  {&SalesAmount, "SALESAMOUNT", SRTxt::CAP_AMOUNT.Text(), 100},
                  {&CostOfGoodSold, "COGSAMOUNT", SRTxt::CAP_COGS_AMOUNT.Text(), 100},
                  {&GrossProfit, "GROSSPROFIT", SRTxt::CAP_GROSS_PROFIT.Text(), 100},
                  {&PercentGrossProfit, "GROSSPROFITPERCENT", SRTxt::CAP_PROFIT_MARGIN.Text()},
                  {&Salesman, "SALESMANID", SRTxt::CAP_SALESMAN.Text()},
                  {&Warehouse, "WAREHOUSEID", SRTxt::CAP_WAREHOUSE.Text()},
                  {&MaxChequeDate, "MAXCHEQUEDATE", SRTxt::CAP_LAST_CHEQUE_DATE.Text()},
                  {&SalesInvoice, "SALESINVOICEID", SRTxt::CAP_INVOICE.Text()},
                  {&LastPayment, "LASTPAYMENTID", SRTxt::CAP_LAST_PAYMENT.Text()}});
    InvoiceTypeList(InvoiceType);
    // Names the table outright where InvoiceOrReturnDrill uses SELFTABLE, so a change of the
    // procedure name above has to be made here as well. The codes and pages are the same.
    DocumentDrill(QStringLiteral("GET_SALESPERSONPERINVOICECOMM.INVOICETYPE"),
                  {{"0", "TShowPage_SalesInvoice"}, {"1", "TShowPage_SalesReturn"}},
                  {&SalesAmount, &InvoiceNo, &InvoiceDate, &InvoiceDescription, &CostOfGoodSold, &GrossProfit, &PercentGrossProfit});
}

// Item figures split by salesman. The key is the salesman alone, so one key value can cover
// several items; the item is a column of the row.
void TNvObjGet_SalesItemPerSalesman::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SALESITEMPERSALESMAN"));
    SetKeyField(QStringLiteral("SALESMANID"));
    ItemFigures(*this, 90);
    SalesColumns({{&ItemNo, "ITEMNO", SRTxt::CAP_ITEM.Text()}});
    // Starts from the invoice version of the script and adapts it to the item detail.
    // CommissionDrill returns a fresh list each time, so the edits below do not touch the scripts
    // of other objects.
    QStringList lines = CommissionDrill("TNvxReportSalesCommissionItemPerPeriod");
    lines[1] = QStringLiteral("GET_SALESITEMPERINVOICECOMM_SALESMANID.SALESMANNAME#LIKE#SALESMAN.SALESMANNAME");
    // Inserted after the salesman filter, which moves the dates to entries 3 and 4. The result is
    // page, salesman, item, first date, second date, so the detail shows one item of one salesman.
    lines.insert(2, QStringLiteral("GET_ITEMHASCOMMISSION_ITEMNO.ITEMNO#LIKE#GET_SALESITEMPERSALESMAN_ITEMNO.ITEMNO"));
    for (TNvCurrencyProperty* p : {&SalesAmount, &CostOfGoodSold, &GrossProfit, &PercentGrossProfit, &SalesQty}) {
        p->DrillDownScript() = lines;
        p->SetDrillDown(false);
    }
}

// Commission on item sales, summed per salesman.
void TNvObjGet_CommissionItemperPeriod::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_COMMISSIONITEMPERPERIOD"));
    SetKeyField(QStringLiteral("SALESMANID"));
    SalesColumns({{&Comission, "COMMISSION", SRTxt::CAP_COMMISSION.Text()}});
    QStringList lines = CommissionDrill("TNvxReportSalesCommissionItemPerPeriod");
    // The salesman filter is exchanged as above, but no item filter is added, because this row has
    // no item; the detail then covers the salesman's items for the dates.
    lines[1] = QStringLiteral("GET_SALESITEMPERINVOICECOMM_SALESMANID.SALESMANNAME#LIKE#SALESMAN.SALESMANNAME");
    Comission.DrillDownScript() = lines;
    Comission.SetDrillDown(false);
}

void TNvObjGet_ItemHasCommission::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    HasColumn(*this, "GET_ITEMHASCOMMISSION", "ITEMNO", ItemNo, SRTxt::CAP_ITEM.Text());
}

// Item lines with their salesman for the commission detail. It derives from the per-item summary
// for the five figures and not from GET_SALESITEMPERINVOICE, so the order, tax and custom columns
// are absent here.
void TNvObjGet_SalesItemPerInvoiceComm::DefineFields()
{
    TNvObjGet_SalesPerItem::DefineFields();
    SetTableName(QStringLiteral("GET_SALESITEMPERINVOICECOMM"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_SalesInvoice"));
    ItemFigures(*this, 100);
    // INVOICEID serves as the key and again as the visible detail column, and SALESMANID feeds
    // both the ID and the salesman.
    SalesColumns({{&SalesmanID, "SALESMANID", SRTxt::CAP_ID.Text()},
                  {&InvoiceNo, "INVOICENO", SRTxt::CAP_INVOICE_NO.Text()},
                  {&InvoiceDate, "INVOICEDATE", SRTxt::CAP_INVOICE_DATE.Text()},
                  {&InvoiceDescription, "INVOICEDESCRIPTION", SRTxt::CAP_DESCRIPTION.Text(), 180},
                  {&InvoiceType, "INVOICETYPE", SRTxt::CAP_INVOICE_TYPE.Text()},
                  {&PersonID, "PERSONID", SRTxt::CAP_CUSTOMER.Text()},
                  {&Salesman, "SALESMANID", SRTxt::CAP_SALESMAN.Text()},
                  {&Warehouse, "WAREHOUSEID", SRTxt::CAP_WAREHOUSE.Text()},
                  {&MaxChequeDate, "MAXCHEQUEDATE", SRTxt::CAP_LAST_CHEQUE_DATE.Text()},
                  {&SalesInvoice, "SALESINVOICEID", SRTxt::CAP_INVOICE.Text()},
                  {&InvoiceDetail, "INVOICEID", SRTxt::CAP_DETAIL.Text()},
                  {&LastPayment, "LASTPAYMENTID", SRTxt::CAP_LAST_PAYMENT.Text()}});
    InvoiceTypeList(InvoiceType);
    // The list includes the five inherited figures, so their summary scripts, still switched off,
    // give way to an active drill on the row's document.
    DocumentDrill(QStringLiteral("GET_SALESITEMPERINVOICECOMM.INVOICETYPE"),
                  {{"0", "TShowPage_SalesInvoice"}, {"1", "TShowPage_SalesReturn"}},
                  {&SalesQty, &SalesAmount, &CostOfGoodSold, &GrossProfit, &PercentGrossProfit, &InvoiceNo, &InvoiceDate, &InvoiceDescription});
}

// Commission per invoice, a single figure that is matched with the invoice rows by INVOICEID. It
// defines neither a page nor a drill.
void TNvObjGet_CommissionInvoicePerInvoice::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_COMMISSIONINVOICEPERINVOICE"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SalesColumns({{&Commission, "COMMISSION", SRTxt::CAP_COMMISSION.Text()}});
}

// The same single figure for commission on items; it differs from the class above in its
// procedure.
void TNvObjGet_CommissionItemPerInvoice::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_COMMISSIONITEMPERINVOICE"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SalesColumns({{&Commission, "COMMISSION", SRTxt::CAP_COMMISSION.Text()}});
}

void TNvObjGetDownPaymentByArInv::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETDOWNPAYMENTBYARINV"));
    SetKeyField(QStringLiteral("ARINVOICEID"));
    // The invoice ID is bound without a caption: it identifies the row but is not offered as a
    // column. The three amounts are the down payment, the part used and the part still available.
    SalesColumns({{&ARInvoiceId, "ARINVOICEID", QString()},
                  {&AmountDP, "AMOUNTDP", SRTxt::CAP_DP_AMOUNT.Text(), 120},
                  {&UsedDP, "USEDDP", SRTxt::CAP_DP_USED_AMOUNT.Text(), 120},
                  {&AvailableDP, "AVAILABLEDP", SRTxt::CAP_AVAILABLE_DP.Text(), 120}});
}

void RegisterSalesReportObjects()
{
    // The query objects of the sales and receivables reports in the one order the generator
    // walks them; the query objects other units register again later keep these places.
    TRegisterObject& registry = TRegisterObject::Instance();
    // These calls append in sequence, so moving a class to another call or changing its position
    // inside one alters the order described above, even if the set of classes stays the same.
    registry.RegisterClasses({&TNvObjGet_SalesARINV::ClassInfo(), &TNvObjGet_SalesARREFUND::ClassInfo(), &TNvObjView_SR::ClassInfo()});
    // Each return variant before its sales class: both read the same procedure, and the return
    // variant serves the table whose alias is its second name.
    registry.RegisterClasses({&TNvObjGet_ReturnPersonPerInvoice::ClassInfo(), &TNvObjGet_SalesPersonPerInvoice::ClassInfo()});
    // TNvObjGet_PropertyofTime is implemented in another unit and registered here to fix its place
    // ahead of the customer sales objects.
    registry.RegisterClasses({&TNvObjGet_PropertyofTime::ClassInfo(), &TNvObjGet_CustomerHasSales::ClassInfo(),
                              &TNvObjGet_SalesPerPerson::ClassInfo()});
    // The return-before-sales rule applies to the item pair too. With the order reversed, the
    // sales class would come ahead of the return variant for the procedure they share.
    registry.RegisterClasses({&TNvObjGet_ReturnItemPerInvoice::ClassInfo(), &TNvObjGet_SalesItemPerInvoice::ClassInfo()});
    registry.RegisterClasses({&TNvObjGet_ItemHasSales::ClassInfo(), &TNvObjGet_SalesPerItem::ClassInfo()});
    // None of the classes in this call is implemented here; they come from the included
    // receivable, purchase and ledger units and are listed for the sake of their position.
    registry.RegisterClasses({&TNvObjAR_AgingPayDet::ClassInfo(), &TNvObjGet_Other_Contacts::ClassInfo(),
                              &TNvObjGet_PersonBalance_RPT::ClassInfo(), &TNvObjARPmtDet::ClassInfo(), &TNvObjGet_DiscAcc_CR::ClassInfo(),
                              &TNvObjOwing_SI::ClassInfo(), &TNvObjSI_Paid::ClassInfo(), &TNvObjGet_SI_TaxAmount::ClassInfo(),
                              &TNvObjView_ARAPGLHist::ClassInfo()});
    registry.RegisterClasses({&TNvObjDO_HISTORY::ClassInfo(), &TNvObjGet_OtherSOData::ClassInfo(), &TNvObjGet_Value_SODet::ClassInfo(),
                              &TNvObjSO_HISTORY::ClassInfo(), &TNvObjGet_OtherQuoteData::ClassInfo(), &TNvObjQUOTE_HISTORY::ClassInfo(),
                              &TNvObjGet_Value_QuoteDet::ClassInfo()});
    // Two more classes from other units, placed between the order and quotation objects and the
    // commission objects.
    registry.RegisterClasses({&TNvObjAR_AgingPayment::ClassInfo(), &TNvObjView_AR_Subs::ClassInfo()});
    registry.RegisterClasses({&TNvObjGet_CommissionInvoicePerInvoice::ClassInfo(), &TNvObjGet_SalesPersonPerInvoiceComm::ClassInfo(),
                              &TNvObjGet_CustomerHasComission::ClassInfo(), &TNvObjGet_CommissionItemPerInvoice::ClassInfo()});
    registry.RegisterClasses({&TNvObjGet_ItemHasCommission::ClassInfo(), &TNvObjGet_SalesItemPerInvoiceComm::ClassInfo()});
    // The salesman summaries come after the commission details that their drills lead to.
    registry.RegisterClasses({&TNvObjGet_SalesPerSalesman::ClassInfo(), &TNvObjGet_CommissionInvoiceperPeriod::ClassInfo(),
                              &TNvObjGet_SalesItemPerSalesman::ClassInfo(), &TNvObjGet_CommissionItemperPeriod::ClassInfo()});
    registry.RegisterClasses({&TNvObjGetDownPaymentByArInv::ClassInfo()});
}
