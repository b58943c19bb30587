#include "reports/inventory/InventoryReportObjects.h"

#include "core/CompanyData.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/inventory/InventoryReportText.h"
#include "rtl/Format.h"

namespace InvTxt = InventoryReportText;

NV_IMPLEMENT_CLASS(TNvObjGetItemQuantity, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetItemQuantity>, {})
NV_IMPLEMENT_CLASS(TNvObjItemQuantityNoDrill, &TNvObjGetItemQuantity::ClassInfo(), &NvFactory<TNvObjItemQuantityNoDrill>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_EnhancedUnitItem_Rpt, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_EnhancedUnitItem_Rpt>, {})
NV_IMPLEMENT_CLASS(TNvObjITEM_INDENTED_VER3, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjITEM_INDENTED_VER3>, {})
NV_IMPLEMENT_CLASS(TNvObjIsChild, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjIsChild>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ItemByWH, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ItemByWH>, {})
NV_IMPLEMENT_CLASS(TNvObjGetItemPricePrime, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetItemPricePrime>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_AverageCost, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_AverageCost>, {})
NV_IMPLEMENT_CLASS(TNvObjMutasiByItem, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjMutasiByItem>, {})

namespace {

// Column name, caption (empty: no report column) and width of the listed properties.
struct InvRptColumn {
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width = 80;
};

void InvRptColumns(std::initializer_list<InvRptColumn> columns)
{
    for (const InvRptColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

// A report drill to the stock card of the row's item, ending at the row's date.
QStringList InvRptStockCardDrill(const char* reportClass)
{
    return {Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(reportClass)}),
            QStringLiteral("ITEM.ITEMNO#LIKE#ITEM.ITEMNO"),
            Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE2"), QStringLiteral("TABLE_PARAMDATE1")})};
}

// The caption of item custom field n (1-based): the company's caption, "CustomFieldn" where
// it has none.
QString InvRptCustomFieldCaption(int n)
{
    const TCompanyData* company = GetCompanyData();
    const QString caption = company ? company->ItemCustomField(n).trimmed() : QString();
    return caption.isEmpty() ? InvTxt::CAP_CUSTOM_FIELD.Text().arg(n) : caption;
}

QString InvRptPair(const TResString& first, const TResString& second)
{
    return Format(QStringLiteral("%s (%s)"), {first.Text(), second.Text()});
}

} // namespace

QStringList WarehouseMovementCodes()
{
    return {QStringLiteral("AV"),  QStringLiteral("A"),   QStringLiteral("P"),   QStringLiteral("RI"),  QStringLiteral("D"),
            QStringLiteral("DPI"), QStringLiteral("S"),   QStringLiteral("DO"),  QStringLiteral("C"),   QStringLiteral("J"),
            QStringLiteral("IT"),  QStringLiteral("BOM"), QStringLiteral("WO"),  QStringLiteral("WOE"), QStringLiteral("PIC"),
            QStringLiteral("PEX"), QStringLiteral("MAD"), QStringLiteral("CWE"), QStringLiteral("BMC"), QStringLiteral("CAT"),
            QStringLiteral("PRD"), QStringLiteral("MR"),  QStringLiteral("RG"),  QStringLiteral("RM"),  QStringLiteral("RO"),
            QStringLiteral("IU")};
}

QStringList WarehouseMovementTexts()
{
    return {InvRptPair(InvTxt::MOVE_INV_ADJUSTMENT, InvTxt::MOVE_VALUE),
            InvRptPair(InvTxt::MOVE_INV_ADJUSTMENT, InvTxt::MOVE_QTY),
            InvTxt::MOVE_PURCHASE_INVOICE.Text(),
            InvTxt::MOVE_RECEIVE_ITEMS.Text(),
            InvTxt::MOVE_PURCHASE_RETURN.Text(),
            InvTxt::MOVE_PURCHASE_RETURN.Text(),
            InvTxt::MOVE_SALES_INVOICE.Text(),
            InvTxt::MOVE_DELIVERY_ORDER.Text(),
            InvTxt::MOVE_SALES_RETURN.Text(),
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
            InvRptPair(InvTxt::MOVE_PRODUCT_RESULT, InvTxt::MOVE_GOODS),
            InvRptPair(InvTxt::MOVE_PRODUCT_RESULT, InvTxt::MOVE_MATERIAL),
            InvRptPair(InvTxt::MOVE_PRODUCT_RESULT, InvTxt::MOVE_OTHER),
            InvTxt::MOVE_MATERIAL_IN_USE.Text()};
}

// ------------------------------------------------------------------ item quantities

void TNvObjGetItemQuantity::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETITEMQUANTITY"));
    SetKeyField(QStringLiteral("ITEMNO"));
    InvRptColumns({{&Quantity, "QUANTITY", InvTxt::CAP_QUANTITY.Text()},
                   {&ControlQty, "CONTROLQTY", InvTxt::CAP_CONTROL_QTY.Text()},
                   {&ItemNo_Qty, "ITEMNO_QTY", QString()},
                   {&ItemNo, "ITEMNO", QString()}});
    Quantity.SetDrillDown(false);
    Quantity.DrillDownScript() = InvRptStockCardDrill("TNvxReportInventoryStockCard");
    ControlQty.SetDrillDown(false);
    ControlQty.DrillDownScript() = InvRptStockCardDrill("TNvxReportInventoryStockCardByControlQty");
}

void TNvObjItemQuantityNoDrill::DefineFields()
{
    TNvObjGetItemQuantity::DefineFields();
    SetReportSourceName(QStringLiteral("GETITEMQUANTITYNODRILL"));
    Quantity.SetCaption(InvTxt::CAP_STOCK_QUANTITY.Text());
    ControlQty.SetCaption(QString());
    Quantity.DrillDownScript().clear();
    ControlQty.DrillDownScript().clear();
}

void TNvObjGet_EnhancedUnitItem_Rpt::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_ENHANCEDUNITITEM_RPT"));
    SetKeyField(QStringLiteral("ITEMNO"));
    InvRptColumns({{&ItemNo, "ITEMNO", InvTxt::CAP_QTY_UNIT2.Text()}, {&Quantity, "QUANTITY", InvTxt::CAP_QTY_UNIT3.Text()}});
    // The printed text is the quantity turned into the second or the third unit.
    ItemNo.DisplayScript() = {QStringLiteral(" TfrxMemoView(Sender).Memo.Text := QtyInOtherUnit( SELFTABLE.ITEMNO, SELFTABLE.QUANTITY, 2);")};
    Quantity.DisplayScript() = {QStringLiteral(" TfrxMemoView(Sender).Memo.Text := QtyInOtherUnit( SELFTABLE.ITEMNO, SELFTABLE.QUANTITY, 3);")};
}

void TNvObjITEM_INDENTED_VER3::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("ITEM_INDENTED_VER3"));
    SetKeyField(QStringLiteral("ITEMNO_INDENT"));
    InvRptColumns({{&Item_Indent, "ITEM_INDENT", InvTxt::CAP_INDENT.Text()}});
}

void TNvObjIsChild::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("ISCHILD"));
    SetKeyField(QStringLiteral("ITEMNO"));
    InvRptColumns({{&ItemNo, "ITEMNO", QString()}, {&ChildCount, "CHILDCOUNT", InvTxt::CAP_COUNT_CHILD.Text()}});
}

void TNvObjGet_ItemByWH::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_ITEMBALANCEWH"));
    SetKeyField(QStringLiteral("ITEMNOWH"));
    InvRptColumns({{&Quantity, "QUANTITY", InvTxt::CAP_QUANTITY.Text(), 120},
                   {&ItemNoWH, "ITEMNOWH", QString()},
                   {&ControlQty, "CONTROLQTY", InvTxt::CAP_CONTROL_QTY.Text(), 100}});
}

void TNvObjGetItemPricePrime::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETITEMPRICEPRIME"));
    SetKeyField(QStringLiteral("ITEMHISTID"));
    InvRptColumns({{&ItemHistId, "ITEMHISTID", QString()},
                   {&PriceBase, "PRICEBASE", InvTxt::CAP_PRICE_BASE.Text()},
                   {&PricePrime, "PRICEPRIME", InvTxt::CAP_PRICE_PRIME.Text()}});
}

void TNvObjGet_AverageCost::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_AVERAGECOST"));
    SetKeyField(QStringLiteral("ITEMNO"));
    InvRptColumns({{&ItemNo, "ITEMNO", QString()}, {&AverageCost, "AVERAGECOST", InvTxt::CAP_AVERAGE_COST.Text()}});
}

// ------------------------------------------------------------------ movements

void TNvObjMutasiByItem::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("MUTASIBYITEM"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_ItemHistory"));
    InvRptColumns({{&TransType, "TRANSTYPE", InvTxt::CAP_TYPE.Text(), 90},
                   {&Description, "DESCRIPTION", InvTxt::CAP_DESCRIPTION.Text(), 120},
                   {&TXDate, "TXDATE", InvTxt::CAP_DATE.Text()},
                   {&InQty, "INQTY", InvTxt::CAP_QTY_IN.Text(), 70},
                   {&OutQty, "OUTQTY", InvTxt::CAP_QTY_OUT.Text(), 70},
                   {&ItemNo, "ITEMNO", QString()},
                   {&SourceNo, "SOURCENO", InvTxt::CAP_SOURCE_NO.Text()},
                   {&WarehouseID, "WAREHOUSEID", InvTxt::CAP_WAREHOUSE.Text()},
                   {&UnitPrice, "UNITPRICE", InvTxt::CAP_UNIT_PRICE.Text()},
                   {&BeginBalance, "BEGINBALANCE", InvTxt::CAP_BEGIN_BALANCE.Text()},
                   {&ItemHistID, "ITEMHISTID", InvTxt::CAP_HISTORY_ID.Text()},
                   {&TransferID, "TRANSFERID", InvTxt::CAP_TRANSFER_ID.Text()}});
    TNvObjectProperty* reserved[] = {&Reserved1, &Reserved2, &Reserved3, &Reserved4, &Reserved5,
                                     &Reserved6, &Reserved7, &Reserved8, &Reserved9, &Reserved10};
    for (int i = 0; i < 10; ++i) {
        reserved[i]->SetFieldName(QStringLiteral("RESERVED%1").arg(i + 1));
        reserved[i]->SetCaption(InvRptCustomFieldCaption(i + 1));
    }
    NvSetCoded(TransType, WarehouseMovementCodes(), WarehouseMovementTexts());
    // A movement opens the document of its kind.
    const QStringList drill{Format(QStringLiteral("%s##SELFTABLE.TRANSTYPE"), {QStringLiteral("TRANSTYPE")})};
    std::vector<TNvObjectProperty*> drilled{&TransType, &Description, &TXDate, &InQty, &OutQty, &SourceNo,
                                            &UnitPrice, &BeginBalance, &ItemHistID, &TransferID};
    drilled.insert(drilled.end(), std::begin(reserved), std::end(reserved));
    for (TNvObjectProperty* p : drilled) {
        p->SetDrillDown(true);
        p->DrillDownScript() = drill;
    }
}

void RegisterInventoryReportObjects()
{
    // The object with the second name first: a related table aliased by it is served by it, not
    // by the plain object of the same procedure.
    TRegisterObject::Instance().RegisterClasses({&TNvObjItemQuantityNoDrill::ClassInfo(), &TNvObjGetItemQuantity::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_EnhancedUnitItem_Rpt::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjITEM_INDENTED_VER3::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjIsChild::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_ItemByWH::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGetItemPricePrime::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_AverageCost::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjMutasiByItem::ClassInfo()});
}
