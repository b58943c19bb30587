/*
 * Defines two reports over item transfers, a list with one line per transfer and a detail with the
 * lines of each transfer. Each DefineReport first runs its base definition and then adds related
 * tables, columns and groups to the report definition. Both limit WTRAN to the range PARAMDATE1 to
 * PARAMDATE2 and ask the same right before they can be viewed. The registration function at the
 * end hands both classes to the report registry.
 */
#include "reports/inventory/TransferListReports.h"

#include "model/NvObject.h"
#include "reports/framework/NvxReport.h"
#include "reports/inventory/InventoryReportRights.h"
#include "reports/inventory/InventoryReportText.h"
#include "rtl/Format.h"

namespace InvTxt = InventoryReportText;

namespace {

// Both reports answer HasViewRight through this one check, so a change here opens or closes the
// list and the detail together.
bool TransferRight()
{
    return InventoryReportRight({"ITEMTRANSFERR"});
}

} // namespace

QString TNvxReportItemTransferList::GetReportTitle()
{
    return InvTxt::TRANSFER_LIST_TITLE.Text();
}

QString TNvxReportItemTransferList::GetReportDescription()
{
    return InvTxt::TRANSFER_LIST_DESC.Text();
}

bool TNvxReportItemTransferList::HasViewRight() const
{
    return TransferRight();
}

void TNvxReportItemTransferList::DefineReport()
{
    TNvxReport::DefineReport();
    // BETWEEN includes both ends, so transfers dated on the first or the last day of the range are
    // listed. The parameters go into the condition by name; no date value is known yet at this
    // point.
    AddRelatedTable(QStringLiteral("WTRAN"), QString(),
                    Format(QStringLiteral("AND WTRAN.TRANSFERDATE BETWEEN %s and %s"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    for (const char* alias : {"WTRAN.TRANSFERNO", "WTRAN.TRANSFERDATE", "WTRAN.DESCRIPTION"})
        AddUsedColumn(QLatin1String(alias), true);
    // Both warehouse columns show a field called NAME, so each gets its own caption to tell source
    // from destination.
    AddUsedColumnTitled(QStringLiteral("WTRAN_FROMWHID.NAME"), InvTxt::CAP_WAREHOUSE_FROM.Text(), true);
    AddUsedColumnTitled(QStringLiteral("WTRAN_TOWHID.NAME"), InvTxt::CAP_WAREHOUSE_TO.Text(), true);
    AddUsedColumn(QStringLiteral("WTRAN.FROMWHADDRESS"), false);
    AddUsedColumn(QStringLiteral("WTRAN.TOWHADDRESS"), false);
    // The newest transfers first.
    AddReportGroup(QStringLiteral("WTRAN.TRANSFERDATE"), QStringLiteral("DESC"), false, false, false, false, QString(), QString());
    // Second sort key for transfers of the same date: TR-12 comes before TR-11.
    AddReportGroup(QStringLiteral("WTRAN.TRANSFERNO"), QStringLiteral("DESC"), false, false, false, false, QString(), QString());
    Definition().SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportItemTransferListDetail::GetReportTitle()
{
    return InvTxt::TRANSFER_DET_TITLE.Text();
}

QString TNvxReportItemTransferListDetail::GetReportDescription()
{
    return InvTxt::TRANSFER_DET_DESC.Text();
}

bool TNvxReportItemTransferListDetail::HasViewRight() const
{
    return TransferRight();
}

void TNvxReportItemTransferListDetail::DefineReport()
{
    TNvxReportWarehouse::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("WTRAN"), QString(),
                    Format(QStringLiteral("AND (WTRAN.TRANSFERDATE BETWEEN %s AND %s)"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    // The order of the tables matters: the lines join to the transfer above, and GETDEFAULTQTY
    // below takes its arguments from each line.
    AddRelatedTable(QStringLiteral("WTRANDET"), QString(), QString(), QStringLiteral("ON WTRAN.TRANSFERID=WTRANDET.TRANSFERID"));
    AddRelatedTable(QStringLiteral("GETDEFAULTQTY"), QString(), QString(),
                    QStringLiteral("(WTRANDET.ITEMNO, WTRANDET.QUANTITY, WTRANDET.UNITRATIO, 1) ON WTRANDET.ITEMNO = GETDEFAULTQTY.ITEMNO"));
    for (const char* alias : {"WTRANDET_ITEMNO.ITEMNO", "WTRANDET_ITEMNO.ITEMDESCRIPTION", "GETDEFAULTQTY.DEFQTY", "WTRANDET.QUANTITY",
                              "WTRANDET.ITEMUNIT"})
        AddUsedColumn(QLatin1String(alias), true);
    const TRptNode g = AddReportGroup(QStringLiteral("WTRAN.TRANSFERNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    for (const char* a : {"WTRAN.TRANSFERNO", "WTRAN.TRANSFERDATE", "WTRAN.DESCRIPTION", "WTRAN_FROMWHID.NAME", "WTRAN_TOWHID.NAME"})
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
    // The total uses the converted quantity because WTRANDET.QUANTITY is in the unit of its line:
    // 2 boxes and 5 pieces do not add up to 7 of anything.
    AddGroupColumnTotal(QStringLiteral("GETDEFAULTQTY.DEFQTY"));
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void RegisterTransferListReports()
{
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportItemTransferList>(), &ReportClassOf<TNvxReportItemTransferListDetail>()});
}
