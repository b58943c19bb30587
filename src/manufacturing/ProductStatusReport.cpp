/*
 * Makes the product and material status table available to the report system and defines the
 * report that prints it. The object class maps the table's columns to properties with captions;
 * the report class names that table, limits its rows to the current connection and sets columns
 * and grouping. RegisterProductStatusReport makes both classes known, and the two are linked only
 * by the table name, which must be spelled alike in each.
 */
#include "manufacturing/ProductStatusReport.h"

#include "core/UserPrivilage.h"
#include "manufacturing/ProductStatusText.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"

namespace PST = ProductStatusText;

// Names TNvCustomObjectTable as the parent class and supplies the factory that creates instances.
NV_IMPLEMENT_CLASS(TNvObjProductMaterialStatus, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjProductMaterialStatus>, {})

void TNvObjProductMaterialStatus::DefineFields()
{
    // The base class defines its fields first, and the table's own are set up on top of them.
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("PRODUCTMATERIALSTATUS"));
    SetKeyField(QStringLiteral("ITEMNO"), ItemNo);
    NvNoBranchColumn(*this);
    SetUseTransactionFields(false);
    // Each row ties a property to its column and caption, so a further column needs a row here as
    // well as its property. The captions are held as references and turned into text when the loop
    // runs.
    const struct {
        TNvObjectProperty* Prop;
        const char* Column;
        const TResString& Caption;
    } columns[] = {{&ItemNo, "ITEMNO", PST::COL_ITEM},
                   {&OnHand, "ONHAND", PST::COL_ONHAND},
                   {&OnPurchase, "ONPURCHASE", PST::COL_ONPURCHASE},
                   {&ProjectedWO, "PROJECTEDWO", PST::COL_PROJECTEDWO},
                   {&AllocatedWO, "ALLOCATEDWO", PST::COL_ALLOCATEDWO},
                   {&OnSales, "ONSALES", PST::COL_ONSALES},
                   {&ComponentReq, "COMPONENTREQ", PST::COL_COMPONENTREQ},
                   {&MinQtyProduction, "MINQTYPRODUCTION", PST::COL_MINQTYPRODUCTION},
                   {&ReqQtyToProduce, "REQQTYTOPRODUCE", PST::COL_REQQTYTOPRODUCE},
                   {&ReqQtyToOrder, "REQQTYTOORDER", PST::COL_REQQTYTOORDER},
                   {&SuggestedToProduce, "SUGGESTEDTOPRODUCE", PST::COL_SUGGESTEDTOPRODUCE},
                   {&ReOrderQty, "REORDERQTY", PST::COL_REORDERQTY}};
    for (const auto& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption.Text());
        // The item number gets a slightly wider column than the quantities.
        c.Prop->SetDisplayWidth(c.Prop == &ItemNo ? 100 : 90);
    }
}

QString TNvxReportProductStatusList::GetReportTitle()
{
    return PST::TITLE.Text();
}

bool TNvxReportProductStatusList::HasViewRight() const
{
    const TUserPrivilage* rights = GetUserPrivilage();
    // Without a privilege object the answer is no, so the report stays hidden rather than open to
    // everyone.
    return rights && rights->HasRight(QStringLiteral("PRODUCTSTATUS"));
}

void TNvxReportProductStatusList::DefineReport()
{
    TNvxReport::DefineReport();
    // Only the rows this connection stored: another user's print has rows of its own.
    AddRelatedTable(QStringLiteral("PRODUCTMATERIALSTATUS"), QString(),
                    QStringLiteral("AND PRODUCTMATERIALSTATUS.CONNECTIONID = CURRENT_CONNECTION"), QString());
    // These names go through PRODUCTMATERIALSTATUS_ITEMNO, the item that the status row's ITEMNO
    // refers to, because description and inventory group are not among the columns mapped above.
    AddUsedColumn(QStringLiteral("PRODUCTMATERIALSTATUS_ITEMNO.ITEMNO"), true);
    AddUsedColumn(QStringLiteral("PRODUCTMATERIALSTATUS_ITEMNO.ITEMDESCRIPTION"), true);
    AddUsedColumn(QStringLiteral("PRODUCTMATERIALSTATUS_ITEMNO.INVENTORYGROUP"), false);
    // The order of the two calls matters: rows are grouped by inventory group, descending, and
    // within it by item number, ascending.
    AddReportGroup(QStringLiteral("PRODUCTMATERIALSTATUS_ITEMNO.INVENTORYGROUP"), QStringLiteral("DESC"), true, false, false, false,
                   QString(), QString());
    AddReportGroup(QStringLiteral("PRODUCTMATERIALSTATUS_ITEMNO.ITEMNO"), QStringLiteral("ASC"), false, false, false, false, QString(),
                   QString());
}

void RegisterProductStatusReport()
{
    // The object class describes the table that the report reads, so both registrations belong
    // together.
    TRegisterObject::Instance().RegisterClasses({&TNvObjProductMaterialStatus::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportProductStatusList>()});
}
