/*
 * Describes the rows of stored procedures that item reports join: which database column fills a
 * property, how it is titled, how wide it is and what a click on it opens. The DefineFields
 * methods follow one pattern: inherited set-up, table name, key, column list, then extras such as
 * coded values or drill-downs. Derived objects reuse a parent's columns under another source name
 * or another procedure. The movement code lists are shared with other report units, and
 * registration at the end makes the objects available by name, where order matters for those with
 * a second name.
 */
#include "reports/inventory/ItemReportObjects.h"

#include "core/PreferenceData.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/inventory/InventoryReportText.h"
#include "rtl/Format.h"

#include <vector>

namespace InvTxt = InventoryReportText;

// The second argument follows the C++ base class: both unit quantities sit under
// TNvObjGetDefaultQty and the stock card source under TNvObjGet_ItemSrcNo, so they take over the
// parent's fields.
NV_IMPLEMENT_CLASS(TNvObjGetDefaultQty, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetDefaultQty>, {})
NV_IMPLEMENT_CLASS(TNvObjQtyInUnit2, &TNvObjGetDefaultQty::ClassInfo(), &NvFactory<TNvObjQtyInUnit2>, {})
NV_IMPLEMENT_CLASS(TNvObjQtyInUnit3, &TNvObjGetDefaultQty::ClassInfo(), &NvFactory<TNvObjQtyInUnit3>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_Cost_By_CostingMethod, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_Cost_By_CostingMethod>, {})
NV_IMPLEMENT_CLASS(TNvObjGetAddressWH, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetAddressWH>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ItemSrcNo, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ItemSrcNo>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ItemSrcNoStockCard, &TNvObjGet_ItemSrcNo::ClassInfo(), &NvFactory<TNvObjGet_ItemSrcNoStockCard>, {})
NV_IMPLEMENT_CLASS(TNvObjView_ItemHistByItem, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_ItemHistByItem>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_OBItems, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_OBItems>, {})
NV_IMPLEMENT_CLASS(TNvObjView_ItemTot, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_ItemTot>, {})

namespace {

// Column name, caption (empty: no report column) and width of the listed properties.
struct ItemRptColumn {
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    // Used for rows that give no width, such as LASTCOST; TOTCOST passes 120.
    int Width = 80;
};

// An empty caption does not skip the row. The property is still tied to its database column, so
// keys and helper values can be read without being offered in a report.
void ItemRptColumns(std::initializer_list<ItemRptColumn> columns)
{
    for (const ItemRptColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

// Puts the second text in brackets after the first, which tells apart movement kinds that share a
// main name, such as the two inventory adjustments.
QString ItemRptPair(const TResString& first, const TResString& second)
{
    return Format(QStringLiteral("%s (%s)"), {first.Text(), second.Text()});
}

// A drill that opens the document of the row's kind: the first property gets the line, the
// others copy it.
void ItemRptDocumentDrill(const QString& line, std::initializer_list<TNvObjectProperty*> props)
{
    // The assignment replaces whatever script a property had, leaving it with this one line.
    for (TNvObjectProperty* p : props) {
        p->SetDrillDown(true);
        p->DrillDownScript() = {line};
    }
}

bool ItemRptAverageCosting()
{
    const TPreferenceData* preferences = GetPreferenceData();
    // Missing preferences count as not average, so the caller then leaves out the unit cost
    // captions. The text has to match exactly, including case.
    return preferences && preferences->CostingMethod == QLatin1String("AVERAGE");
}

} // namespace

// Pairs by position with ItemSourceMovementTexts: both lists have 28 entries, and the sixth code,
// DPI, belongs to the sixth text, the purchase return from a purchase invoice. Insert or remove
// entries in both lists at the same place, or the later codes will show the wrong text.
QStringList ItemSourceMovementCodes()
{
    return {QStringLiteral("AV"),  QStringLiteral("A"),   QStringLiteral("P"),   QStringLiteral("RI"),  QStringLiteral("D"),
            QStringLiteral("DPI"), QStringLiteral("S"),   QStringLiteral("DO"),  QStringLiteral("C"),   QStringLiteral("CD"),
            QStringLiteral("J"),   QStringLiteral("IT"),  QStringLiteral("BOM"), QStringLiteral("WO"),  QStringLiteral("WOE"),
            QStringLiteral("PIC"), QStringLiteral("PEX"), QStringLiteral("MAD"), QStringLiteral("CWE"), QStringLiteral("BMC"),
            QStringLiteral("CAT"), QStringLiteral("PRD"), QStringLiteral("MR"),  QStringLiteral("RG"),  QStringLiteral("RM"),
            QStringLiteral("RO"),  QStringLiteral("IU"),
            // a delivery order's goods leave under the history's own code
            QStringLiteral("SD")};
}

// Follows the order of ItemSourceMovementCodes. The delivery order text appears twice, eighth for
// DO and last for SD, so both codes read the same in a report. The texts are fetched anew on each
// call.
QStringList ItemSourceMovementTexts()
{
    return {ItemRptPair(InvTxt::MOVE_INV_ADJUSTMENT, InvTxt::MOVE_VALUE),
            ItemRptPair(InvTxt::MOVE_INV_ADJUSTMENT, InvTxt::MOVE_QTY),
            InvTxt::MOVE_PURCHASE_INVOICE.Text(),
            InvTxt::MOVE_RECEIVE_ITEMS.Text(),
            InvTxt::MOVE_PURCHASE_RETURN.Text(),
            ItemRptPair(InvTxt::MOVE_PURCHASE_RETURN, InvTxt::MOVE_FROM_PI),
            InvTxt::MOVE_SALES_INVOICE.Text(),
            InvTxt::MOVE_DELIVERY_ORDER.Text(),
            InvTxt::MOVE_SALES_RETURN.Text(),
            ItemRptPair(InvTxt::MOVE_SALES_RETURN, InvTxt::MOVE_FROM_DO),
            InvTxt::MOVE_JOB_COSTING.Text(),
            InvTxt::MOVE_ITEM_TRANSFER.Text(),
            InvTxt::MOVE_BILL_OF_MATERIAL.Text(),
            InvTxt::MOVE_WORK_ORDER.Text(),
            InvTxt::MOVE_WORK_ORDER_EXECUTION.Text(),
            InvTxt::MOVE_PERSON_IN_CHARGE.Text(),
            InvTxt::MOVE_CONVERSION_COST.Text(),
            InvTxt::MOVE_MATERIAL_ADJUSTMENT.Text(),
            InvTxt::MOVE_CANCEL_PRODUCTION.Text(),
            InvTxt::MOVE_PRODUCT_CATEGORY.Text(),
            InvTxt::MOVE_ITEM_CATEGORY.Text(),
            InvTxt::MOVE_PRODUCTION_DEPARTMENT.Text(),
            InvTxt::MOVE_MATERIAL_RELEASE.Text(),
            ItemRptPair(InvTxt::MOVE_PRODUCT_RESULT, InvTxt::MOVE_GOODS),
            ItemRptPair(InvTxt::MOVE_PRODUCT_RESULT, InvTxt::MOVE_MATERIAL),
            ItemRptPair(InvTxt::MOVE_PRODUCT_RESULT, InvTxt::MOVE_OTHER),
            InvTxt::MOVE_MATERIAL_IN_USE.Text(),
            InvTxt::MOVE_DELIVERY_ORDER.Text()};
}

// ------------------------------------------------------------------ units and costs

void TNvObjGetDefaultQty::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETDEFAULTQTY"));
    SetKeyField(QStringLiteral("ITEMNO"));
    // ITEMNO is the key that ties the quantity to its item and has no caption, so just the
    // quantity is offered. The two derived objects keep both columns and change the caption of the
    // quantity.
    ItemRptColumns({{&DefQty, "DEFQTY", InvTxt::CAP_DEFAULT_QTY.Text(), 100}, {&ItemNo, "ITEMNO", QString()}});
}

void TNvObjQtyInUnit2::DefineFields()
{
    // Has to run before the caption is set below, because it gives DefQty the default caption and
    // would overwrite the new one. The source name lets a report join the same procedure once more
    // under the alias DEFQUANTITY2.
    TNvObjGetDefaultQty::DefineFields();
    SetReportSourceName(QStringLiteral("DEFQUANTITY2"));
    DefQty.SetCaption(InvTxt::CAP_QTY_UNIT_2.Text());
}

void TNvObjQtyInUnit3::DefineFields()
{
    // Works like the second unit, with its own alias and caption, so the two can stand side by
    // side in one report without their columns being confused.
    TNvObjGetDefaultQty::DefineFields();
    SetReportSourceName(QStringLiteral("DEFQUANTITY3"));
    DefQty.SetCaption(InvTxt::CAP_QTY_UNIT_3.Text());
}

void TNvObjGet_Cost_By_CostingMethod::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_COST_BY_COSTINGMETHOD"));
    SetKeyField(QStringLiteral("ITEMNO"));
    // The total gets 120 instead of the usual 80. ITEMNO is tied to its column because it is the
    // key, but stays without a caption.
    ItemRptColumns({{&LastCost, "LASTCOST", InvTxt::CAP_LAST_COST.Text()},
                    {&TotCost, "TOTCOST", InvTxt::CAP_TOTAL_COST_VALUE.Text(), 120},
                    {&AvrCost, "AVRCOST", InvTxt::CAP_AVERAGE_COST.Text()},
                    {&ItemNo, "ITEMNO", QString()}});
}

void TNvObjGetAddressWH::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETADDRESSWH"));
    SetKeyField(QStringLiteral("WAREHOUSEID"));
    // The warehouse number is just the key of the join; the address is the one column offered.
    ItemRptColumns({{&WarehouseID, "WAREHOUSEID", QString()}, {&Address, "ADDRESS", InvTxt::CAP_ADDRESS.Text(), 100}});
}

// ------------------------------------------------------------------ movement sources

QString TNvObjGet_ItemSrcNo::SourceName() const
{
    // DefineFields asks this method for the table name, so a derived object can read the same
    // columns from another procedure without repeating the column list.
    return QStringLiteral("GET_ITEMSRCNO");
}

QString TNvObjGet_ItemSrcNoStockCard::SourceName() const
{
    // The single difference from the parent in this code: columns, captions, codes and drill-downs
    // stay as the parent defines them.
    return QStringLiteral("GET_ITEMSRCNOSTOCKCARD");
}

void TNvObjGet_ItemSrcNo::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(SourceName());
    SetKeyField(QStringLiteral("INVOICEID"));
    // Cost per unit in and out only under average costing: a FIFO movement has no one unit cost.
    const bool average = ItemRptAverageCosting();
    // Under another costing method the result is an empty text, which keeps COSTIN and COSTOUT out
    // of the offered columns while they stay tied to their fields. The preference is read when the
    // fields are defined, so a later change does not reach an object already set up.
    const auto costCaption = [average](const TResString& side) {
        return average ? InvTxt::CAP_COST_UNIT.Text() + QLatin1Char(' ') + side.Text() : QString();
    };
    // QTYDBT and QTYCRD carry the same captions as QTYIN and QTYOUT, so a report that offered both
    // pairs would show equal titles. The FIFO valuation detail lists all four as excluded.
    ItemRptColumns({{&ItemHistID, "ITEMHISTID", InvTxt::CAP_ITEM_HISTORY.Text()},
                    {&QtyDbt, "QTYDBT", InvTxt::CAP_QTY_IN.Text(), 50},
                    {&QtyCrd, "QTYCRD", InvTxt::CAP_QTY_OUT.Text(), 50},
                    {&Description, "DESCRIPTION", QString(), 120},
                    {&SourceNo, "SOURCENO", InvTxt::CAP_INVOICE_NO.Text(), 100},
                    {&DescHist, "DESCHIST", InvTxt::CAP_DESCRIPTION.Text(), 160},
                    {&QtyIn, "QTYIN", InvTxt::CAP_QTY_IN.Text()},
                    {&QtyOut, "QTYOUT", InvTxt::CAP_QTY_OUT.Text()},
                    {&CostIn, "COSTIN", costCaption(InvTxt::CAP_IN)},
                    {&CostOut, "COSTOUT", costCaption(InvTxt::CAP_OUT)},
                    {&ValueIn, "VALUEIN", InvTxt::CAP_VALUE_IN.Text()},
                    {&ValueOut, "VALUEOUT", InvTxt::CAP_VALUE_OUT.Text()},
                    {&TransType, "TRANSTYPE", InvTxt::CAP_TYPE.Text(), 120}});
    ItemHistID.SetVisible(false);
    // Collects the ten custom fields so that they can be set up in loops. The order matters,
    // because the position gives the number of the column and of the caption.
    TNvObjectProperty* reserved[] = {&Reserved1, &Reserved2, &Reserved3, &Reserved4, &Reserved5,
                                     &Reserved6, &Reserved7, &Reserved8, &Reserved9, &Reserved10};
    for (int i = 0; i < 10; ++i) {
        // Positions start at 0 and column names at 1: i = 0 gives RESERVED1 with custom caption 1,
        // and i = 9 gives RESERVED10 with caption 10.
        reserved[i]->SetFieldName(QStringLiteral("RESERVED%1").arg(i + 1));
        reserved[i]->SetCaption(NvItemCustomFieldCaption(i + 1));
    }
    // The database holds the short code; the two lists turn it into the text shown and also supply
    // the list of values to choose from.
    NvSetCoded(TransType, ItemSourceMovementCodes(), ItemSourceMovementTexts());
    TransType.SetHasValueList(true);
    // Gives "TRANSTYPE##SELFTABLE.TRANSTYPE": the kind of document is taken from the clicked row's
    // own TRANSTYPE field.
    const QString drill = Format(QStringLiteral("%s##SELFTABLE.TRANSTYPE"), {QStringLiteral("TRANSTYPE")});
    // COSTIN and COSTOUT are not in this list and so get no drill-down here. A new column has to
    // be added by hand if a click on it is to open the document.
    ItemRptDocumentDrill(drill, {&TransType, &ItemHistID, &QtyDbt, &QtyCrd, &Description, &SourceNo, &DescHist, &QtyIn, &QtyOut,
                                 &ValueIn, &ValueOut});
    for (TNvObjectProperty* p : reserved)
        ItemRptDocumentDrill(drill, {p});
}

void TNvObjView_ItemHistByItem::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_ITEMHISTBYITEM"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_ItemHistory"));
    // The columns with empty captions, such as INVOICEID and FIFOHISTID, stay tied to their fields
    // without being offered. QTYBAL and COSTBAL are titled as opening quantity and value, and the
    // FIFO valuation detail prints them in its item header.
    ItemRptColumns({{&ItemHistID, "ITEMHISTID", InvTxt::CAP_HISTORY_ID.Text()},
                    {&TXDate, "TXDATE", InvTxt::CAP_DATE.Text()},
                    {&TXtype, "TXTYPE", QString()},
                    {&InvoiceID, "INVOICEID", QString()},
                    {&Description, "DESCRIPTION", InvTxt::CAP_DESCRIPTION.Text()},
                    {&Quantity, "QUANTITY", InvTxt::CAP_QUANTITY.Text()},
                    {&SellingPrice, "SELLINGPRICE", InvTxt::CAP_SELLING_PRICE.Text()},
                    {&Cost, "COST", InvTxt::CAP_COST.Text()},
                    {&CostAVR, "COSTAVR", InvTxt::CAP_AVERAGE_COST.Text()},
                    {&PrevCost, "PREVCOST", QString()},
                    {&PrevQty, "PREVQTY", QString()},
                    {&GLPeriod, "GLPERIOD", QString()},
                    {&GLYear, "GLYEAR", QString()},
                    {&WarehouseID, "WAREHOUSEID", InvTxt::CAP_WAREHOUSE.Text()},
                    {&FIFOHistID, "FIFOHISTID", QString()},
                    {&FIFOStart, "FIFOSTART", QString()},
                    {&QtyBal, "QTYBAL", InvTxt::CAP_OB_QTY.Text()},
                    {&CostBal, "COSTBAL", InvTxt::CAP_OB_VALUE.Text()}});
    // Hidden even though it has a caption. The FIFO valuation detail still uses ITEMHISTID to join
    // the layers and to notice where a new movement begins.
    ItemHistID.SetVisible(false);
    // A row opens the document of its own movement kind: the row carries it, whichever
    // source-number table the report joins (the stock card joins another than the valuation).
    const QString drill = Format(QStringLiteral("%s##SELFTABLE.TXTYPE"), {QStringLiteral("TRANSTYPE")});
    // The key, period, warehouse, previous-value and FIFO columns are left out, and so is COSTBAL;
    // clicking them does not open a document through this drill.
    ItemRptDocumentDrill(drill, {&TXDate, &ItemHistID, &TXtype, &Description, &Quantity, &SellingPrice, &Cost, &CostAVR, &QtyBal});
}

// ------------------------------------------------------------------ valuation

void TNvObjGet_OBItems::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_OBITEMS"));
    // The key is spelled ITMNO here and in VIEW_ITEMTOT, unlike ITEMNO in the other item
    // procedures, so a join condition has to use this name.
    SetKeyField(QStringLiteral("ITMNO"));
    ItemRptColumns({{&QtyBal, "QTYBAL", InvTxt::CAP_OB_QTY.Text()},
                    {&CostBal, "COSTBAL", InvTxt::CAP_OB_VALUE.Text()},
                    {&ItmNo, "ITMNO", QString()}});
}

void TNvObjView_ItemTot::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_ITEMTOT"));
    SetKeyField(QStringLiteral("ITMNO"));
    ItemRptColumns({{&QtyIn, "QTYIN", InvTxt::CAP_QTY_IN.Text()},
                    {&ValueIn, "VALUEIN", InvTxt::CAP_VALUE_IN.Text()},
                    {&QtyOut, "QTYOUT", InvTxt::CAP_QTY_OUT.Text()},
                    {&ValueOut, "VALUEOUT", InvTxt::CAP_VALUE_OUT.Text()},
                    {&ItmNo, "ITMNO", QString()}});
    // A movement figure opens the valuation detail of the item for the summary's own dates.
    const QStringList drill{Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportInventoryValuationDet")}),
                            QStringLiteral("ITEM.ITEMNO#LIKE#ITEM.ITEMNO"),
                            Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("TABLE_PARAMDATE1")}),
                            Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE2"), QStringLiteral("TABLE_PARAMDATE2")})};
    // The casts give the braced list a single pointer type, which the loop needs to go through it.
    for (TNvObjectProperty* p : {static_cast<TNvObjectProperty*>(&QtyIn), static_cast<TNvObjectProperty*>(&ValueIn),
                                 static_cast<TNvObjectProperty*>(&QtyOut), static_cast<TNvObjectProperty*>(&ValueOut)}) {
        p->SetDrillDown(false);
        p->DrillDownScript() = drill;
    }
}

void RegisterItemReportObjects()
{
    // The objects with a second name first: a related table aliased by it is served by it, not
    // by the plain object of the same procedure.
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjQtyInUnit2::ClassInfo(), &TNvObjQtyInUnit3::ClassInfo(), &TNvObjGetDefaultQty::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_Cost_By_CostingMethod::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGetAddressWH::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_ItemSrcNo::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjView_ItemHistByItem::ClassInfo()});
    // This object differs from its parent by table name, not by a second name for the same
    // procedure, so it does not have to be registered before it.
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_ItemSrcNoStockCard::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_OBItems::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjView_ItemTot::ClassInfo()});
}
