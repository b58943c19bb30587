#include "reports/inventory/CountSheetReports.h"

#include "core/CompanyData.h"
#include "core/UserPrivilage.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/framework/NvxReport.h"
#include "reports/inventory/InventoryReportText.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"

namespace InvTxt = InventoryReportText;

NV_IMPLEMENT_CLASS(TNvObjBlankUnderlinedField, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjBlankUnderlinedField>, {})
NV_IMPLEMENT_CLASS(TNvObjStockOpname, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjStockOpname>, {})

namespace {

constinit TResString COUNT_TITLE{"INVRPT_COUNT_TITLE", "Physical Inventory Count Sheet"};
constinit TResString COUNT_DESC{"INVRPT_COUNT_DESC",
                                "Worksheet that used as report for inventory taking. This report consist of item description, "
                                "item quantity, item unit and empty column to entry actual quantity. "};
constinit TResString COUNT_FIRST{"INVRPT_COUNT_FIRST", "1st Count"};
constinit TResString COUNT_SECOND{"INVRPT_COUNT_SECOND", "2nd Count"};
constinit TResString COUNT_ALL_WAREHOUSES{"INVRPT_COUNT_ALL_WAREHOUSES",
                                          "No warehouse chosen: the quantities are the stock of every warehouse of the company"};
constinit TResString COUNT_COLLECTOR{"INVRPT_COUNT_COLLECTOR", "Collector"};
constinit TResString OPNAME_TITLE{"INVRPT_OPNAME_TITLE", "Stock Opname List"};

const TResStringGroup CountSheetTexts{&COUNT_TITLE,          &COUNT_DESC,      &COUNT_FIRST, &COUNT_SECOND,
                                      &COUNT_ALL_WAREHOUSES, &COUNT_COLLECTOR, &OPNAME_TITLE};

void CountIndentScript(const TRptNode& column)
{
    const TRptList scripts = column.List("USERSCRIPTS");
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + ITEM.INDENTLEVEL * %d;"), {10}));
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - ITEM.INDENTLEVEL * %d;"), {10}));
}

void CountParentBoldScript(const TRptNode& column)
{
    const TRptList scripts = column.List("USERSCRIPTS");
    scripts.AddLine(QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"));
    scripts.AddLine(QStringLiteral("IF(ISCHILD.CHILDCOUNT >0) then  TfrxMemoView(Sender).FONT.STYLE := fsBold;"));
}

QString CountBalanceJoin(int warehouseID)
{
    return Format(QStringLiteral("(%s, ITEM.ITEMNO, %d) ON ITEM.ITEMNO=GET_ITEMBALANCEWH.ITEMNOWH "),
                  {QStringLiteral("PARAMDATE1"), warehouseID});
}

// The header line that says the sheet counts the whole company: only while no warehouse is
// chosen.
void CountWarehouseNote(const TRptNode& root, bool allWarehouses)
{
    const TRptList headers = root.Child("REPORTHEADERS").List("HEADER");
    for (int i = headers.Count() - 1; i >= 0; --i)
        if (headers.Items(i).Integer("HEADERTYPE") == 5 && headers.Items(i).Text("TITLE") == COUNT_ALL_WAREHOUSES.Text())
            headers.Delete(i);
    if (!allWarehouses)
        return;
    const TRptNode h = headers.Add();
    h.SetInteger("HEADERTYPE", 5);
    h.SetText("TITLE", COUNT_ALL_WAREHOUSES.Text());
    h.SetAlignment("ALIGNMENT", TRptAlignment::Center);
    h.SetInteger("FONTSIZE", 9);
    h.SetText("FONTNAME", QStringLiteral("Arial"));
    h.SetFlag("FONTBOLD", true);
}

} // namespace

// ------------------------------------------------------------------ objects

void TNvObjBlankUnderlinedField::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("BLANKUNDERLINEDFIELD"));
    SetKeyField(QStringLiteral("PKFIELD"));
    Underline.SetFieldName(QStringLiteral("UNDERLINE"));
    Underline.SetCaption(QStringLiteral("Underlined Field"));
    Underline.SetDisplayWidth(80);
}

void TNvObjStockOpname::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("STOCKOPNAME"));
    SetKeyField(QStringLiteral("ID"));
    // The stock count table keeps no transaction or branch columns.
    TransactionID.SetFieldName(QString());
    ImportedTransactionID.SetFieldName(QString());
    NvNoBranchColumn(*this);
    StockDate.SetFieldName(QStringLiteral("STOCKDATE"));
    StockDate.SetCaption(InvTxt::CAP_DATE.Text());
    Colector.SetFieldName(QStringLiteral("COLECTOR"));
    Colector.SetCaption(COUNT_COLLECTOR.Text());
    WarehouseID.SetFieldName(QStringLiteral("WAREHOUSEID"));
    WarehouseID.SetCaption(InvTxt::CAP_WAREHOUSE.Text());
}

// ------------------------------------------------------------------ count sheet

QString TNvxReportPhysicalInventoryCountSheet::GetReportTitle()
{
    return COUNT_TITLE.Text();
}

QString TNvxReportPhysicalInventoryCountSheet::GetReportDescription()
{
    return COUNT_DESC.Text();
}

void TNvxReportPhysicalInventoryCountSheet::DefineReport()
{
    TNvxReportWarehouse::DefineReport();
    const TRptNode root = Definition();
    root.Child("REPORTFILTERWAREHOUSE").SetFlag("VISIBLE", true);
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QStringLiteral("AND (ITEM.ITEMTYPE = 0)"), QString());
    AddRelatedTable(QStringLiteral("ISCHILD"), QString(), QString(), QStringLiteral("(ITEM.ITEMNO, 1) ON ITEM.ITEMNO=ISCHILD.ITEMNO"));
    AddRelatedTable(QStringLiteral("GET_ITEMBALANCEWH"), QString(), QString(), CountBalanceJoin(-1));
    AddRelatedTable(QStringLiteral("GET_ENHANCEDUNITITEM"), QString(), QString(),
                    QStringLiteral("(ITEM.ITEMNO, GET_ITEMBALANCEWH.QUANTITY) ON ITEM.ITEMNO=GET_ENHANCEDUNITITEM.ITEMNO"));
    AddRelatedTable(QStringLiteral("GETDEFAULTQTY"), QString(), QString(),
                    QStringLiteral("(ITEM.ITEMNO, GET_ITEMBALANCEWH.QUANTITY , ITEM.RATIO2, 2) DEFQUANTITY2 ON ITEM.ITEMNO=DEFQUANTITY2.ITEMNO"))
        .SetText("ALIASTABLENAME", QStringLiteral("DEFQUANTITY2"));
    AddRelatedTable(QStringLiteral("GETDEFAULTQTY"), QString(), QString(),
                    QStringLiteral("(ITEM.ITEMNO, GET_ITEMBALANCEWH.QUANTITY , ITEM.RATIO3, 2) DEFQUANTITY3 ON ITEM.ITEMNO=DEFQUANTITY3.ITEMNO"))
        .SetText("ALIASTABLENAME", QStringLiteral("DEFQUANTITY3"));
    AddRelatedTable(QStringLiteral("BLANKUNDERLINEDFIELD"), QString(), QString(), QStringLiteral("ON 1=1"));
    AddRelatedTable(QStringLiteral("ITEM_INDENTED_VER3"), QString(), QString(),
                    QStringLiteral("(ITEM.ITEMNO) ON ITEM.ITEMNO=ITEM_INDENTED_VER3.ITEMNO_INDENT"));

    TRptNode c = AddUsedColumn(QStringLiteral("ITEM.ITEMNO"), true);
    CountIndentScript(c);
    CountParentBoldScript(c);
    c = AddUsedColumn(QStringLiteral("ITEM.ITEMDESCRIPTION"), true);
    CountIndentScript(c);
    CountParentBoldScript(c);
    c = AddUsedColumn(QStringLiteral("GET_ITEMBALANCEWH.QUANTITY"), true);
    c.SetInteger("WIDTH", 90);
    CountParentBoldScript(c);
    CountParentBoldScript(AddUsedColumn(QStringLiteral("ITEM.UNIT1"), true));
    c = AddUsedColumn(QStringLiteral("GET_ITEMBALANCEWH.CONTROLQTY"), true);
    c.SetInteger("WIDTH", 90);
    CountParentBoldScript(c);
    AddUsedColumnTitled(QStringLiteral("BLANKUNDERLINEDFIELD.UNDERLINE"), COUNT_FIRST.Text(), true);
    AddUsedColumnTitled(QStringLiteral("BLANKUNDERLINEDFIELD.UNDERLINE"), COUNT_SECOND.Text(), true);
    AddUsedColumn(QStringLiteral("ITEM.INDENTLEVEL"), false);
    AddUsedColumn(QStringLiteral("ISCHILD.CHILDCOUNT"), false);
    for (const char* alias : {"DEFQUANTITY2.DEFQTY", "ITEM.UNIT2", "DEFQUANTITY3.DEFQTY", "ITEM.UNIT3"})
        AddUsedColumn(QLatin1String(alias), true).SetFlag("VISIBLEONVIEW", false);

    AddReportGroup(QStringLiteral("ITEM.FIRSTPARENTITEM"), QStringLiteral("ASC"), false, false, false, false,
                   QString(), QString());
    AddGroupColumnTotal(QStringLiteral("GET_ITEMBALANCEWH.QUANTITY")).List("TOTALSCRIPTS").Add();
    const TCompanyData* company = GetCompanyData();
    AddReportGroup(company && company->LargeItemCount ? QStringLiteral("ITEM.LFT") : QStringLiteral("ITEM_INDENTED_VER3.ITEM_INDENT"),
                   QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.SetInteger("OPTIONPARAMDATE", 0);
}

void TNvxReportPhysicalInventoryCountSheet::PrepareRelatedTables(const TRptNode& root)
{
    // The base's copying of the dates into the tables is not wanted here.
    const int warehouseID = root.Child("REPORTFILTERWAREHOUSE").Integer("WAREHOUSEID");
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("ALIASTABLENAME") == QLatin1String("GET_ITEMBALANCEWH")) {
            tables.Items(i).SetText("JOINFIELDS", CountBalanceJoin(warehouseID));
            break;
        }
    // GET_ITEMBALANCEWH reads warehouse -1 as every warehouse of the company.
    CountWarehouseNote(root, warehouseID < 0);
    int c = IndexOfUsedColumn(root, QStringLiteral("ISCHILD.CHILDCOUNT"));
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    if (c < 0) {
        const TRptNode added = columns.AddColumn(QStringLiteral("ISCHILD.CHILDCOUNT"));
        added.SetFlag("VISIBLEONVIEW", false);
        added.SetFlag("COLUMNISREQUIRED", true);
        c = IndexOfUsedColumn(root, QStringLiteral("ISCHILD.CHILDCOUNT"));
    }
    ++c;
    for (int n = 1; n <= columns.Count(); ++n) {
        const TRptNode column = columns.Items(n - 1);
        const QString alias = column.Text("ALIASNAME");
        if (alias == QLatin1String("GET_ITEMBALANCEWH.QUANTITY") || alias == QLatin1String("GET_ITEMBALANCEWH.CONTROLQTY") ||
            alias == QLatin1String("DEFQUANTITY2.DEFQTY") || alias == QLatin1String("DEFQUANTITY3.DEFQTY")) {
            const QString total =
                Format(QStringLiteral("SUM(IIF(<First_Query.\"COLUMNVALUE_%d\">=0,<First_Query.\"COLUMNVALUE_%d\">,0),0,1)"), {c, n});
            column.SetText("USERTOTALTEXT", total);
            column.SetText("GRANDTOTALTEXT", total);
        }
    }
}

// ------------------------------------------------------------------ stock opname list

QString TNvxReportStockOpnameList::GetReportTitle()
{
    return OPNAME_TITLE.Text();
}

bool TNvxReportStockOpnameList::HasViewRight() const
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("INVADJUSTMENTR"));
}

void TNvxReportStockOpnameList::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("STOCKOPNAME"), QString(),
                    Format(QStringLiteral("AND STOCKOPNAME.STOCKDATE BETWEEN %s AND %s"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                    QString());
    AddUsedColumn(QStringLiteral("STOCKOPNAME.STOCKDATE"), true);
    AddUsedColumn(QStringLiteral("STOCKOPNAME.COLECTOR"), true);
    AddUsedColumnTitled(QStringLiteral("STOCKOPNAME_WAREHOUSEID.NAME"), InvTxt::CAP_WAREHOUSE.Text(), true);
    AddReportGroup(QStringLiteral("STOCKOPNAME.STOCKDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// ------------------------------------------------------------------ registration

void RegisterCountSheetReports()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjBlankUnderlinedField::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjStockOpname::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportPhysicalInventoryCountSheet>(), &ReportClassOf<TNvxReportStockOpnameList>()});
}
