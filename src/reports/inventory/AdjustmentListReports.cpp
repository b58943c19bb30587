#include "reports/inventory/AdjustmentListReports.h"

#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "model/NvObject.h"
#include "reports/inventory/InventoryReportText.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"

namespace InvTxt = InventoryReportText;

NV_IMPLEMENT_CLASS(TNvObjGet_ItemAdjTotalValue, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ItemAdjTotalValue>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ItAdjDet_AvgCost, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ItAdjDet_AvgCost>, {})

namespace {

constinit TResString ADJLIST_TITLE{"INVRPT_ADJLIST_TITLE", "Inventory Adjustment List"};
constinit TResString ADJLIST_DESC{"INVRPT_ADJLIST_DESC", "Shows of Inventory Adjustment"};
constinit TResString ADJDET_TITLE{"INVRPT_ADJDET_TITLE", "Inventory Adjustment List Detail"};
constinit TResString ADJDET_DESC{"INVRPT_ADJDET_DESC", "Shows of Inventory Adjustment Detail"};
constinit TResString PRICEADJ_TITLE{"INVRPT_PRICEADJ_TITLE", "Material Budget & Price Adj."};
constinit TResString ADJ_TOTAL_VALUE{"INVRPT_ADJ_TOTAL_VALUE", "Total Value"};

const TResStringGroup AdjustmentListTexts{&ADJLIST_TITLE, &ADJLIST_DESC,   &ADJDET_TITLE,
                                          &ADJDET_DESC,   &PRICEADJ_TITLE, &ADJ_TOTAL_VALUE};

bool AdjRight(const char* column)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(column));
}

void AdjTables(TNvxReport& report)
{
    report.AddRelatedTable(QStringLiteral("ITEMADJ"), QString(),
                           Format(QStringLiteral("AND ITEMADJ.ADJDATE BETWEEN %s AND %s"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                           QString());
}

void AdjTotalTable(TNvxReport& report)
{
    report.AddRelatedTable(QStringLiteral("GET_ITEMADJTOTALVALUE"), QString(), QString(),
                           QStringLiteral("(ITEMADJ.ITEMADJID) ON ITEMADJ.ITEMADJID = GET_ITEMADJTOTALVALUE.ITADJID"));
}

void AdjSortGroups(TNvxReport& report)
{
    report.AddReportGroup(QStringLiteral("ITEMADJ.ADJDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    report.AddReportGroup(QStringLiteral("ITEMADJ.ADJNO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

} // namespace

void TNvObjGet_ItemAdjTotalValue::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_ITEMADJTOTALVALUE"));
    SetKeyField(QStringLiteral("ITADJID"));
    SetPageClassName(QStringLiteral("TShowPage_InventoryAdjustment"));
    TotalValue.SetFieldName(QStringLiteral("TOTALVALUE"));
    TotalValue.SetCaption(ADJ_TOTAL_VALUE.Text());
    TotalValue.SetDisplayWidth(80);
    ItadjID.SetFieldName(QString());
    ItadjID.SetCaption(QString());
}

void TNvObjGet_ItAdjDet_AvgCost::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_ITADJDET_AVGCOST"));
    SetKeyField(QStringLiteral("ITEMADJID"));
    SetPageClassName(QStringLiteral("TShowPage_InventoryAdjustment"));
    AverageCost.SetFieldName(QStringLiteral("AVERAGECOST"));
    AverageCost.SetCaption(InvTxt::CAP_AVERAGE_COST.Text());
    AverageCost.SetDisplayWidth(80);
}

QString TNvxReportInventoryAdjustmentList::GetReportTitle()
{
    return ADJLIST_TITLE.Text();
}

bool TNvxReportInventoryAdjustmentList::HasViewRight() const
{
    return AdjRight("INVADJUSTMENTR");
}

void TNvxReportInventoryAdjustmentList::DefineReport()
{
    TNvxReport::DefineReport();
    AdjTables(*this);
    AdjTotalTable(*this);
    for (const char* alias : {"ITEMADJ.ADJDATE", "ITEMADJ.ADJNO", "ITEMADJ.ADJCHECK", "ITEMADJ.DESCRIPTION", "GET_ITEMADJTOTALVALUE.TOTALVALUE"})
        AddUsedColumn(QLatin1String(alias), true);
    AddUsedColumnTitled(QStringLiteral("ITEMADJ_WAREHOUSEID.NAME"), InvTxt::CAP_WAREHOUSE.Text(), true);
    AdjSortGroups(*this);
    Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportInventoryAdjustmentListSummary::GetReportTitle()
{
    return ADJLIST_TITLE.Text();
}

QString TNvxReportInventoryAdjustmentListSummary::GetReportDescription()
{
    return ADJLIST_DESC.Text();
}

bool TNvxReportInventoryAdjustmentListSummary::HasViewRight() const
{
    return AdjRight("INVADJUSTMENTR");
}

void TNvxReportInventoryAdjustmentListSummary::DefineReport()
{
    TNvxReport::DefineReport();
    AdjTables(*this);
    AdjTotalTable(*this);
    for (const char* alias : {"ITEMADJ.ADJDATE", "ITEMADJ.ADJNO", "ITEMADJ_ADJACCOUNT.GLACCOUNT", "ITEMADJ_ADJACCOUNT.ACCOUNTNAME",
                              "ITEMADJ.DESCRIPTION", "GET_ITEMADJTOTALVALUE.TOTALVALUE", "ITEMADJ.ADJCHECK"})
        AddUsedColumn(QLatin1String(alias), true);
    AdjSortGroups(*this);
    Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportInventoryAdjustmentListDetail::GetReportTitle()
{
    return ADJDET_TITLE.Text();
}

QString TNvxReportInventoryAdjustmentListDetail::GetReportDescription()
{
    return ADJDET_DESC.Text();
}

bool TNvxReportInventoryAdjustmentListDetail::HasViewRight() const
{
    return AdjRight("INVADJUSTMENTR");
}

void TNvxReportInventoryAdjustmentListDetail::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AdjTables(*this);
    AddRelatedTable(QStringLiteral("ITADJDET"), QString(), QString(), QStringLiteral("ON ITEMADJ.ITEMADJID=ITADJDET.ITEMADJID"));
    AdjTotalTable(*this);
    AddRelatedTable(QStringLiteral("GET_ITADJDET_AVGCOST"), QString(), QString(),
                    QStringLiteral("(ITADJDET.VALUEDIFFERENCE, ITADJDET.QTYDIFFERENTRATIO, ITEMADJ.ITEMADJID) ON ITEMADJ.ITEMADJID = "
                                   "GET_ITADJDET_AVGCOST.ITEMADJID"));
    for (const char* alias : {"ITADJDET_ITEMNO.ITEMNO", "ITADJDET_ITEMNO.ITEMDESCRIPTION", "ITADJDET.ITEMUNIT", "ITADJDET.QTYDIFFERENTRATIO",
                              "GET_ITADJDET_AVGCOST.AVERAGECOST", "ITADJDET.VALUEDIFFERENCE"})
        AddUsedColumn(QLatin1String(alias), true);
    AddUsedColumn(QStringLiteral("ITADJDET_PROJECTID.PROJECTNO"), false);
    // The line's warehouse where the company keeps several and chooses one per line, else the
    // document's.
    const TPreferenceData* prefs = GetPreferenceData();
    const bool perLine = prefs && prefs->MultiWarehouse && prefs->WarehousePerItem;
    AddUsedColumnTitled(perLine ? QStringLiteral("ITADJDET_WAREHOUSEID.NAME") : QStringLiteral("ITEMADJ_WAREHOUSEID.NAME"),
                        InvTxt::CAP_WAREHOUSE.Text(), false);
    for (int i = 1; i <= 10; ++i)
        AddUsedColumn(QStringLiteral("ITADJDET.ITEMRESERVED%1").arg(i), false);
    for (const char* alias : {"ITEMADJ.ADJDATE", "ITEMADJ.ADJNO", "ITEMADJ.ADJCHECK", "ITEMADJ_ADJACCOUNT.ACCOUNTNAME", "ITEMADJ.DESCRIPTION"})
        AddUsedColumn(QLatin1String(alias), false);
    const TRptNode g = AddReportGroup(QStringLiteral("ITEMADJ.ADJNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    for (const char* a : {"ITEMADJ.ADJDATE", "ITEMADJ.ADJNO", "ITEMADJ_ADJACCOUNT.ACCOUNTNAME", "ITEMADJ.DESCRIPTION"})
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
    AddGroupColumnTotal(QStringLiteral("ITADJDET.VALUEDIFFERENCE"));
    root.Child("REPORTGROUPS").SetFlag("WORDWRAP", true);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportSellingPriceAdjList::GetReportTitle()
{
    return PRICEADJ_TITLE.Text();
}

bool TNvxReportSellingPriceAdjList::HasViewRight() const
{
    return AdjRight("PRICEADJR");
}

void TNvxReportSellingPriceAdjList::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("MATERIALSTANDARDCOST"), QString(), QString(), QString());
    for (const char* alias : {"MATERIALSTANDARDCOST.STANDARDNO", "MATERIALSTANDARDCOST.STANDARDDATE",
                              "MATERIALSTANDARDCOST.EFFECTIVEDATE", "MATERIALSTANDARDCOST.DESCRIPTION"})
        AddUsedColumn(QLatin1String(alias), true);
    Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    Definition().SetInteger("OPTIONPARAMDATE", -1);
}

void RegisterAdjustmentListReports()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_ItemAdjTotalValue::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_ItAdjDet_AvgCost::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportInventoryAdjustmentList>(), &ReportClassOf<TNvxReportInventoryAdjustmentListSummary>(),
         &ReportClassOf<TNvxReportInventoryAdjustmentListDetail>(), &ReportClassOf<TNvxReportSellingPriceAdjList>()});
}
