#include "reports/purchase/PurchaseListReports.h"

#include "core/UserPrivilage.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"

namespace PurchaseListReportText {
constinit TResString PO_LIST_TITLE{"PURCHRPT_PO_LIST_TITLE", "Purchase Order List"};
constinit TResString PO_LIST_DESC{"PURCHRPT_PO_LIST_DESC",
                                  "Shows report of Purchase Order data made by your company  in summary"};
const TResStringGroup PurchaseListReportTexts{&PO_LIST_TITLE, &PO_LIST_DESC};
} // namespace PurchaseListReportText

namespace {

bool PurchaseListRight(const char* column)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(column));
}

} // namespace

QString TNvxReportPurchaseOrderList::GetReportTitle()
{
    return PurchaseListReportText::PO_LIST_TITLE.Text();
}

QString TNvxReportPurchaseOrderList::GetReportDescription()
{
    return PurchaseListReportText::PO_LIST_DESC.Text();
}

bool TNvxReportPurchaseOrderList::HasViewRight() const
{
    return PurchaseListRight("POR");
}

void TNvxReportPurchaseOrderList::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("PO"), QString(),
                    Format(QStringLiteral("AND PO.PODATE BETWEEN %s AND %s"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    AddRelatedTable(QStringLiteral("GET_OTHERPODATA"), QString(), QString(),
                    QStringLiteral("(PO.POID) ON PO.POID=GET_OTHERPODATA.POID"));
    const std::pair<const char*, bool> columns[] = {
        {"PO.PONO", true},       {"PO.PODATE", true}, {"GET_OTHERPODATA.STATUS", true}, {"PO_VENDORID.NAME", true},
        {"PO.EXPECTED", true},   {"PO.FREIGHT", false}, {"PO.POAMOUNT", true},          {"PO.DP", true},
        {"PO.DPUSED", false},    {"PO.DESCRIPTION", true}, {"PO_VENDORID_CURRENCYID.CURRENCYNAME", false}};
    for (const auto& [alias, shown] : columns)
        AddUsedColumn(QLatin1String(alias), shown);
    // Newest orders first, without group bands.
    for (const char* alias : {"PO.PODATE", "PO.PONO"})
        AddReportGroup(QLatin1String(alias), QStringLiteral("DESC"), true, true, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void RegisterPurchaseListReports()
{
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportPurchaseOrderList>()});
}
