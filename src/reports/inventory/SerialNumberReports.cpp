#include "reports/inventory/SerialNumberReports.h"

#include "core/UserPrivilage.h"
#include "reports/inventory/InventoryReportRights.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/inventory/ExpiredItemReports.h"
#include "reports/inventory/JobCostingReports.h"
#include "reports/inventory/RmaReports.h"
#include "reports/inventory/SerialNumberReportObjects.h"
#include "reports/inventory/SerialNumberReportText.h"
#include "rtl/Format.h"

namespace SnTxt = SerialNumberReportText;

namespace {

void SnRptGroupColumns(const TRptNode& group, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
}

// A used column appended as it stands: shown, with a grand total.
void SnRptAppendColumns(const TRptNode& root, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        root.Child("USEDCOLUMNS").List("COLUMN").AddColumn(QLatin1String(a));
}

// The first related table of that name, or a null node.
TRptNode SnRptTable(const TRptNode& root, const QString& name)
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME") == name)
            return tables.Items(i);
    return {};
}

void SnRptItemFilterOpen(const TRptNode& root)
{
    root.Child("REPORTFILTERITEM").SetInteger("LFT", 0);
    root.Child("REPORTFILTERITEM").SetInteger("RGT", 0);
}

} // namespace

// ------------------------------------------------------------------ bases

bool TNvxReportSerialNumber::HasViewRight() const
{
    return InventoryReportRight({"CREATESERIALNUMBER", "ENTERSERIALNUMBER"});
}

void TNvxReportSerialNumber::DefineReport()
{
    TNvxReportWarehouse::DefineReport();
    SnRptItemFilterOpen(Definition());
}

void TNvxReportSerialNumberItem::DefineReport()
{
    TNvxReportSerialNumber::DefineReport();
    const TRptNode root = Definition();
    SnRptItemFilterOpen(root);
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QString(), QString());
    AddRelatedTable(QStringLiteral("GET_ITEMSN_QUANTITY"), QString(), QStringLiteral("AND GET_ITEMSN_QUANTITY.SNID IS NOT NULL"),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s, %s, %d) ON GET_ITEMSN_QUANTITY.ITEMNO=ITEM.ITEMNO"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), MovementSign}));
    AddRelatedTable(QStringLiteral("SERIALNUMBERS"), QString(), QString(), QStringLiteral("ON GET_ITEMSN_QUANTITY.SNID=SERIALNUMBERS.SNID"));
    SnRptAppendColumns(root, {"SERIALNUMBERS.SERIALNUMBER", "GET_ITEMSN_QUANTITY.QUANTITY"});
    const TRptNode g = AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    SnRptGroupColumns(g, {"ITEM.ITEMDESCRIPTION"});
    AddGroupColumnTotal(QStringLiteral("GET_ITEMSN_QUANTITY.QUANTITY"));
    AddReportGroup(QStringLiteral("SERIALNUMBERS.SERIALNUMBER"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    // Short rows: three page columns side by side.
    root.SetFlag("SHOWSPLITPAGE", true);
    root.SetInteger("SPLITPAGECOUNT", 3);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ received, delivered, in stock

QString TNvxReportSerialNumberItem_In::GetReportTitle() { return SnTxt::SN_IN_TITLE.Text(); }
QString TNvxReportSerialNumberItem_In::GetReportDescription() { return SnTxt::SN_IN_DESC.Text(); }

void TNvxReportSerialNumberItem_In::DefineReport()
{
    MovementSign = 1;
    TNvxReportSerialNumberItem::DefineReport();
}

QString TNvxReportSerialNumberItem_Out::GetReportTitle() { return SnTxt::SN_OUT_TITLE.Text(); }
QString TNvxReportSerialNumberItem_Out::GetReportDescription() { return SnTxt::SN_OUT_DESC.Text(); }

void TNvxReportSerialNumberItem_Out::DefineReport()
{
    MovementSign = -1;
    TNvxReportSerialNumberItem::DefineReport();
}

QString TNvxReportSerialNumberItem_InStock::GetReportTitle() { return SnTxt::SN_STOCK_TITLE.Text(); }
QString TNvxReportSerialNumberItem_InStock::GetReportDescription() { return SnTxt::SN_STOCK_DESC.Text(); }

void TNvxReportSerialNumberItem_InStock::DefineReport()
{
    MovementSign = 0;
    TNvxReportSerialNumberItem::DefineReport();
    const TRptNode root = Definition();
    SnRptAppendColumns(root, {"SERIALNUMBERS.EXPIREDDATE", "GET_ITEMSN_QUANTITY.EXPIREAGE"});
    // No start date: the stock at the one as-of date.
    const TRptNode t = SnRptTable(root, QStringLiteral("GET_ITEMSN_QUANTITY"));
    if (t)
        t.SetText("JOINFIELDS", Format(QStringLiteral("(ITEM.ITEMNO, Null, %s, 0) ON GET_ITEMSN_QUANTITY.ITEMNO=ITEM.ITEMNO"),
                                       {QStringLiteral("PARAMDATE1")}));
    root.SetInteger("OPTIONPARAMDATE", 0);
    root.SetFlag("SHOWSPLITPAGE", false);
}

// ------------------------------------------------------------------ by warehouse

QString TNvxReportSerialNumberStockInWH::GetReportTitle() { return SnTxt::SN_BY_WH_TITLE.Text(); }
QString TNvxReportSerialNumberStockInWH::GetReportDescription() { return SnTxt::SN_BY_WH_DESC.Text(); }

void TNvxReportSerialNumberStockInWH::DefineReport()
{
    TNvxReportSerialNumber::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QString(), QString());
    AddRelatedTable(QStringLiteral("GETWAREHOUSESNSTOCK"), QString(), QStringLiteral("AND GETWAREHOUSESNSTOCK.SNID IS NOT NULL"),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s) ON GETWAREHOUSESNSTOCK.ITEMNO=ITEM.ITEMNO"), {QStringLiteral("PARAMDATE1")}));
    AddRelatedTable(QStringLiteral("SERIALNUMBERS"), QString(), QString(), QStringLiteral("ON GETWAREHOUSESNSTOCK.SNID=SERIALNUMBERS.SNID"));
    AddRelatedTable(QStringLiteral("WAREHS"), QString(), QString(), QStringLiteral("ON GETWAREHOUSESNSTOCK.WAREHOUSEID=WAREHS.WAREHOUSEID"));
    AddUsedColumn(QStringLiteral("SERIALNUMBERS.SERIALNUMBER"), true);
    AddUsedColumn(QStringLiteral("GETWAREHOUSESNSTOCK.QUANTITY"), true);
    AddReportGroup(QStringLiteral("WAREHS.NAME"), QStringLiteral("ASC"), true, false, false, false, QString(), QString());
    const TRptNode g = AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    SnRptGroupColumns(g, {"ITEM.ITEMNO", "ITEM.ITEMDESCRIPTION"});
    AddGroupColumnTotal(QStringLiteral("GETWAREHOUSESNSTOCK.QUANTITY"));
    AddReportGroup(QStringLiteral("SERIALNUMBERS.SERIALNUMBER"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.SetFlag("SHOWSPLITPAGE", true);
    root.SetInteger("SPLITPAGECOUNT", 2);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 0);
}

// ------------------------------------------------------------------ quantity difference

QString TNvxReportItemSNQtyDiff::GetReportTitle() { return SnTxt::SN_QTY_DIFF_TITLE.Text(); }
QString TNvxReportItemSNQtyDiff::GetReportDescription() { return SnTxt::SN_QTY_DIFF_DESC.Text(); }

void TNvxReportItemSNQtyDiff::DefineReport()
{
    TNvxReportWarehouse::DefineReport();
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QStringLiteral("AND ITEM.MANAGESN = 1 AND UNASSIGNEDITEMSN.ITEMHISTID IS NOT NULL"),
                    QString());
    AddRelatedTable(QStringLiteral("UNASSIGNEDITEMSN"), QString(), QString(),
                    QStringLiteral("(ITEM.ITEMNO) ON ITEM.ITEMNO=UNASSIGNEDITEMSN.ITEMNO"));
    AddRelatedTable(QStringLiteral("GET_ITEMSRCNO"), QString(), QString(),
                    QStringLiteral("(UNASSIGNEDITEMSN.ITEMHISTID, 0) ON UNASSIGNEDITEMSN.ITEMHISTID=GET_ITEMSRCNO.ITEMHISTID"));
    AddUsedColumn(QStringLiteral("ITEM.ITEMNO"), false);
    AddUsedColumn(QStringLiteral("ITEM.ITEMDESCRIPTION"), false);
    AddUsedColumn(QStringLiteral("GET_ITEMSRCNO.TRANSTYPE"), true);
    AddUsedColumn(QStringLiteral("GET_ITEMSRCNO.DESCHIST"), true).SetInteger("WIDTH", 240);
    AddUsedColumn(QStringLiteral("GET_ITEMSRCNO.SOURCENO"), true);
    AddUsedColumn(QStringLiteral("UNASSIGNEDITEMSN.QUANTITY"), true);
    AddUsedColumn(QStringLiteral("UNASSIGNEDITEMSN.MISSINGSN"), true);
    const TRptNode g = AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    SnRptGroupColumns(g, {"ITEM.ITEMNO", "ITEM.ITEMDESCRIPTION"});
    AddGroupColumnTotal(QStringLiteral("UNASSIGNEDITEMSN.QUANTITY"));
    AddGroupColumnTotal(QStringLiteral("UNASSIGNEDITEMSN.MISSINGSN"));
    AddReportGroup(QStringLiteral("GET_ITEMSRCNO.ITEMHISTID"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

// ------------------------------------------------------------------ entry list

QString TNvxReportSerialNumberEntryList::GetReportTitle() { return SnTxt::SN_ENTRY_LIST_TITLE.Text(); }

bool TNvxReportSerialNumberEntryList::HasViewRight() const
{
    return InventoryReportRight({"CREATESERIALNUMBER", "ENTERSERIALNUMBER"});
}

void TNvxReportSerialNumberEntryList::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("SERIALNUMBERENTRY"), QString(), QString(), QString());
    AddRelatedTable(QStringLiteral("GET_TRANSACTIONTYPENO"), QString(),
                    Format(QStringLiteral("AND SERIALNUMBERENTRY.ENTRYDATE BETWEEN %s AND %s"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QStringLiteral("(SERIALNUMBERENTRY.TRANSACTIONTYPE, SERIALNUMBERENTRY.TRANSACTIONID) ON "
                                   "SERIALNUMBERENTRY.TRANSACTIONID=GET_TRANSACTIONTYPENO.TXID"));
    for (const char* alias : {"SERIALNUMBERENTRY.ENTRYNO", "SERIALNUMBERENTRY.ENTRYDATE", "SERIALNUMBERENTRY.PERSONCHARGE",
                              "SERIALNUMBERENTRY.TRANSACTIONTYPE", "GET_TRANSACTIONTYPENO.TXNO", "GET_TRANSACTIONTYPENO.TXDATE"})
        AddUsedColumn(QLatin1String(alias), true);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ history

void TNvxReportSerialNumberHistory::DefineReport()
{
    TNvxReportSerialNumber::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QString(), QString());
    AddRelatedTable(QStringLiteral("SERIALNUMBERS"), QString(), QString(), QStringLiteral("ON ITEM.ITEMNO=SERIALNUMBERS.ITEMNO"));
    AddRelatedTable(QStringLiteral("GET_ITEMSN_HISTORY"), QString(), QStringLiteral("AND GET_ITEMSN_HISTORY.SNID IS NOT NULL"),
                    Format(QStringLiteral("(SERIALNUMBERS.ITEMNO, SERIALNUMBERS.SNID, %s, %s) ON GET_ITEMSN_HISTORY.ITEMNO=SERIALNUMBERS.ITEMNO"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    SnRptAppendColumns(root, {"GET_ITEMSN_HISTORY.SOURCE", "GET_ITEMSN_HISTORY.SOURCENO", "GET_ITEMSN_HISTORY.SOURCEDATE",
                              "GET_ITEMSN_HISTORY.DESCRIPTION", "GET_ITEMSN_HISTORY.QUANTITY"});
    TRptNode g = AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    SnRptGroupColumns(g, {"ITEM.ITEMDESCRIPTION"});
    AddGroupColumnTotal(QStringLiteral("GET_ITEMSN_HISTORY.QUANTITY"));
    AddReportGroup(QStringLiteral("SERIALNUMBERS.SERIALNUMBER"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    AddGroupColumnTotal(QStringLiteral("GET_ITEMSN_HISTORY.QUANTITY"));
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void TNvxReportSerialNumberHistory::SetHistoryFilter(const QString& filter)
{
    const TRptNode t = SnRptTable(Definition(), QStringLiteral("GET_ITEMSN_HISTORY"));
    if (t)
        t.SetText("FIXEDFILTER", filter);
}

QString TNvxReportSerialNumberHistory_In::GetReportTitle() { return SnTxt::SN_HIST_IN_TITLE.Text(); }
QString TNvxReportSerialNumberHistory_In::GetReportDescription() { return SnTxt::SN_HIST_IN_DESC.Text(); }

void TNvxReportSerialNumberHistory_In::DefineReport()
{
    TNvxReportSerialNumberHistory::DefineReport();
    SetHistoryFilter(QStringLiteral("AND (GET_ITEMSN_HISTORY.QUANTITY > 0) AND GET_ITEMSN_HISTORY.SNID IS NOT NULL"));
}

QString TNvxReportSerialNumberHistory_Out::GetReportTitle() { return SnTxt::SN_HIST_OUT_TITLE.Text(); }
QString TNvxReportSerialNumberHistory_Out::GetReportDescription() { return SnTxt::SN_HIST_OUT_DESC.Text(); }

void TNvxReportSerialNumberHistory_Out::DefineReport()
{
    TNvxReportSerialNumberHistory::DefineReport();
    SetHistoryFilter(QStringLiteral("AND (GET_ITEMSN_HISTORY.QUANTITY < 0) AND GET_ITEMSN_HISTORY.SNID IS NOT NULL"));
}

// ------------------------------------------------------------------ chronology

QString TNvxReportSNChronology::GetReportTitle() { return SnTxt::SN_CHRONO_TITLE.Text(); }
QString TNvxReportSNChronology::GetReportDescription() { return SnTxt::SN_CHRONO_DESC.Text(); }

void TNvxReportSNChronology::AddBalanceResetScript(const TRptNode& group)
{
    const TRptList scripts = group.List("SCRIPTS");
    scripts.Clear();
    scripts.AddLine(QStringLiteral("  if (Report.Variables['LastSN'] <> SERIALNUMBERS.SERIALNUMBER) or ((Report.Variables['LastItem'] "
                                   "<> ITEM.ITEMNO)) then begin"));
    scripts.AddLine(QStringLiteral("    Report.Variables['LastSN'] := SERIALNUMBERS.SERIALNUMBER;"));
    scripts.AddLine(QStringLiteral("    Report.Variables['LastItem'] := ITEM.ITEMNO;"));
    scripts.AddLine(QStringLiteral("    Report.Variables['Balance'] := SN_CHRONOLOGY.OBQTY;"));
    scripts.AddLine(QStringLiteral("  end;"));
}

void TNvxReportSNChronology::DefineReport()
{
    TNvxReportSerialNumber::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("SERIALNUMBERS"), QStringLiteral("ITEM.ITEMNO "), QStringLiteral("AND SN_CHRONOLOGY.TXID IS NOT NULL"),
                    QString());
    AddRelatedTable(QStringLiteral("SN_CHRONOLOGY"), QString(), QString(),
                    Format(QStringLiteral("(SERIALNUMBERS.SNID, %s, %s)ON SERIALNUMBERS.SNID=SN_CHRONOLOGY.SNID"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QString(), QStringLiteral("ON SERIALNUMBERS.ITEMNO=ITEM.ITEMNO"));
    const struct {
        const char* Alias;
        bool Shown;
    } columns[] = {{"ITEM.ITEMNO", false},         {"ITEM.ITEMDESCRIPTION", false},      {"ITEM.ITEMTYPE", false},
                   {"SERIALNUMBERS.SERIALNUMBER", false}, {"SERIALNUMBERS.EXPIREDDATE", false}, {"SN_CHRONOLOGY.TXDATE", true},
                   {"SN_CHRONOLOGY.REFFNO", false}, {"SN_CHRONOLOGY.TXTYPE", false},     {"SN_CHRONOLOGY.ACTIVITY", true},
                   {"SN_CHRONOLOGY.OBQTY", false},  {"SN_CHRONOLOGY.SNIN", true},        {"SN_CHRONOLOGY.SNOUT", true}};
    for (const auto& c : columns)
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    // The balance after each row, carried by a custom-field column.
    AddUsedColumnTitled(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), SnTxt::COL_BALANCE.Text(), true)
        .SetText("CUSTOMVALUE", QStringLiteral("Report.Variables['Balance']"));
    const TRptNode used = root.Child("USEDCOLUMNS");
    used.SetFlag("WORDWRAP", true);
    used.List("SCRIPTS").AddLine(
        QStringLiteral("Report.Variables['Balance'] := Report.Variables['Balance'] + SN_CHRONOLOGY.SNIN - SN_CHRONOLOGY.SNOUT;"));
    for (const char* name : {"Balance", "LastSN", "LastItem"})
        root.List("REPORTVARIABLE").AddVariable(QLatin1String(name)).SetText("VARIABLEVALUE", QStringLiteral("0"));
    const TRptNode groups = root.Child("REPORTGROUPS");
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    groups.SetInteger("DEVIDEDCOLUMN", 1);
    const TRptNode g = AddReportGroup(QStringLiteral("SN_CHRONOLOGY.SNID"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    SnRptGroupColumns(g, {"ITEM.ITEMNO", "ITEM.ITEMDESCRIPTION", "SERIALNUMBERS.SERIALNUMBER", "SN_CHRONOLOGY.OBQTY"});
    AddGroupColumnTotal(QStringLiteral("SN_CHRONOLOGY.SNIN"));
    AddGroupColumnTotal(QStringLiteral("SN_CHRONOLOGY.SNOUT"));
    AddBalanceResetScript(g);
    AddReportGroup(QStringLiteral("SN_CHRONOLOGY.TXDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    AddReportGroup(QStringLiteral("SN_CHRONOLOGY.ITEMHISTID"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void TNvxReportSNChronology::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportSerialNumber::PrepareRelatedTables(root);
    // A definition regrouped by serial number restarts the balance in that group.
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    for (int i = 0; i < groups.Count(); ++i)
        if (groups.Items(i).Text("ALIASNAME") == QLatin1String("SERIALNUMBERS.SERIALNUMBER")) {
            AddBalanceResetScript(groups.Items(i));
            return;
        }
}

// ------------------------------------------------------------------ registration

void RegisterSerialNumberReports()
{
    RegisterSerialNumberReportObjects();
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportSerialNumberItem_In>(), &ReportClassOf<TNvxReportSerialNumberItem_Out>(),
         &ReportClassOf<TNvxReportSerialNumberItem_InStock>(), &ReportClassOf<TNvxReportSerialNumberStockInWH>(),
         &ReportClassOf<TNvxReportItemSNQtyDiff>(), &ReportClassOf<TNvxReportSerialNumberEntryList>(),
         &ReportClassOf<TNvxReportSerialNumberHistory_In>(), &ReportClassOf<TNvxReportSerialNumberHistory_Out>(),
         &ReportClassOf<TNvxReportSNChronology>()});
    RegisterExpiredItemReports();
    RegisterRmaReports();
    RegisterJobCostingReports();
}
