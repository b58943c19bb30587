/*
 * Builds two reports that split stock on hand into five age bands, and the query objects that
 * describe their database procedures. DefineReport lays out the tables, columns and groups of a
 * definition. PrepareRelatedTables later checks the range and writes it into the procedure calls
 * and band titles, so a stored definition follows a changed range. The helpers at the top keep the
 * join texts, the band column names and the titles the same for both reports, and
 * RegisterItemAgingReports makes everything known to the registries.
 */
#include "reports/inventory/ItemAgingReports.h"

#include "core/CompanyData.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/inventory/ItemFifoAgingText.h"
#include "reports/inventory/SerialNumberReportText.h"
#include "rtl/SysUtils.h"
#include "rtl/Format.h"

namespace AgeTxt = ItemFifoAgingText;

NV_IMPLEMENT_CLASS(TNvObjGetItemAging, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetItemAging>, {})
NV_IMPLEMENT_CLASS(TNvObjViewItemAgingDetail, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjViewItemAgingDetail>, {})

namespace {

// Column names in band order: band n is entry n - 1. The names stay fixed whatever the range is,
// so with a range of 7 the column QTY31_60 carries the title for days 8 to 14. Both DefineFields
// methods pair this list by position with their property arrays, so a reordering here must be
// repeated there.
const char* const AgingBandColumns[5] = {"QTY1_30", "QTY31_60", "QTY61_90", "QTY91_120", "QTY121UPPER"};

void AgingColumn(TNvObjectProperty& p, const char* column, const QString& caption)
{
    p.SetFieldName(QLatin1String(column));
    p.SetCaption(caption);
    p.SetDisplayWidth(80);
}

// The call arguments and the join condition in one text. PARAMDATE1 goes in as a word, not as a
// date value; only the range is a number. A range of 30 gives "(ITEM.ITEMNO, PARAMDATE1, 30) ON
// ITEM.ITEMNO=GETITEMAGING.ITEMNO".
QString AgingJoin(int range)
{
    return Format(QStringLiteral("(ITEM.ITEMNO, %s, %d) ON ITEM.ITEMNO=GETITEMAGING.ITEMNO"), {QStringLiteral("PARAMDATE1"), range});
}

// Takes the quantity on hand from GETITEMAGING.QTYBAL, so a report that uses this join must also
// have GETITEMAGING, added ahead of it.
QString AgingDetailJoin(int range)
{
    return Format(QStringLiteral("(ITEM.ITEMNO, %s, GETITEMAGING.QTYBAL, %d) ON ITEM.ITEMNO=VIEWITEMAGINGDETAIL.ITEMNO"),
                  {QStringLiteral("PARAMDATE1"), range});
}

// Titles the five band columns of the table from the range.
void AgingTitles(const TRptNode& root, const QString& table, int range)
{
    // Columns are matched by their full alias, such as GETITEMAGING.QTY1_30. A band column that is
    // not in the list is passed over, and columns of other tables keep their titles.
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i)
        for (int band = 1; band <= 5; ++band)
            if (columns.Items(i).Text("ALIASNAME") == table + QLatin1Char('.') + QLatin1String(AgingBandColumns[band - 1]))
                columns.Items(i).SetText("TITLE", InventoryAgingBandTitle(band, range));
}

} // namespace

// Zero and negative ranges throw; 1 is the smallest that passes, and then the middle bands cover a
// single day each (2-2, 3-3, 4-4).
int InventoryAgingRange(const TRptNode& root)
{
    const int range = root.Integer("AGINGRANGE");
    if (range < 1)
        throw Exception(AgeTxt::AGING_RANGE_BELOW_ONE.Text());
    return range;
}

QString InventoryAgingBandTitle(int band, int range)
{
    // Widened to 64 bits so that 4 * r and band * r cannot overflow for a large range.
    const qint64 r = range;
    // The band titles of the expiry reports: "Kts (1-30)" and so on in Indonesian.
    switch (band) {
    // The first and last bands have one open limit and so take one number; the others take two.
    // With a range of 30, band 1 gets 30, band 3 gets 61 and 90, and band 5 gets 120. A band
    // outside 1 to 5 would fall into the default branch and yield a meaningless pair, so callers
    // must keep to that span.
    case 1:
        return Format(SerialNumberReportText::COL_QTY_FIRST_RANGE.Text(), {r});
    case 5:
        return Format(SerialNumberReportText::COL_QTY_LAST_RANGE.Text(), {4 * r});
    default:
        return Format(SerialNumberReportText::COL_QTY_RANGE.Text(), {(band - 1) * r + 1, band * r});
    }
}

// ------------------------------------------------------------------ query objects

void TNvObjGetItemAging::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETITEMAGING"));
    SetKeyField(QStringLiteral("ITEMNO"));
    AgingColumn(QtyBal, "QTYBAL", AgeTxt::AGING_BALANCE_QTY.Text());
    // Must stay in the order of AgingBandColumns. The captions set here are the bare column names;
    // AgingTitles puts the real titles on the report's columns once the range is known.
    TNvObjectProperty* bands[] = {&Qty1_30, &Qty31_60, &Qty61_90, &Qty91_120, &Qty121Upper};
    for (int i = 0; i < 5; ++i)
        AgingColumn(*bands[i], AgingBandColumns[i], QLatin1String(AgingBandColumns[i]));
    AgingColumn(ItemNo, "ITEMNO", QString());
}

void TNvObjViewItemAgingDetail::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEWITEMAGINGDETAIL"));
    SetKeyField(QStringLiteral("ITEMNO"));
    AgingColumn(ItemNo, "ITEMNO", QString());
    TNvObjectProperty* bands[] = {&Qty1_30, &Qty31_60, &Qty61_90, &Qty91_120, &Qty121Upper};
    for (int i = 0; i < 5; ++i)
        AgingColumn(*bands[i], AgingBandColumns[i], QLatin1String(AgingBandColumns[i]));
    AgingColumn(ItemHistID, "ITEMHISTID", QString());
    AgingColumn(TXDate, "TXDATE", AgeTxt::AGING_DATE.Text());
}

// ------------------------------------------------------------------ summary

QString TNvxReportInventoryAgingSummary::GetReportTitle()
{
    return AgeTxt::AGING_TITLE.Text();
}

QString TNvxReportInventoryAgingSummary::GetReportDescription()
{
    return AgeTxt::AGING_DESC.Text();
}

// Adds its lines to the last column of the list, so it has to be called straight after the
// AddUsedColumn it is meant for. The list must not be empty.
void TNvxReportInventoryAgingSummary::AddIndentScript()
{
    const TRptList columns = Definition().Child("USEDCOLUMNS").List("COLUMN");
    const TRptList scripts = columns.Items(columns.Count() - 1).List("USERSCRIPTS");
    // Moves the cell 10 units to the right per tree level, and the next line narrows it by the
    // same amount, so the right edge stays in place: level 2 shifts by 20 and loses 20 in width.
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + ITEM.INDENTLEVEL * %d;"), {10}));
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - ITEM.INDENTLEVEL * %d;"), {10}));
}

// Like AddIndentScript, works on the column added last.
void TNvxReportInventoryAgingSummary::AddParentBoldScript()
{
    const TRptList columns = Definition().Child("USEDCOLUMNS").List("COLUMN");
    const TRptList scripts = columns.Items(columns.Count() - 1).List("USERSCRIPTS");
    // The style is cleared first so that bold set for a parent row does not carry over to a leaf
    // printed after it.
    scripts.AddLine(QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"));
    scripts.AddLine(QStringLiteral("IF(ISCHILD.CHILDCOUNT >0) then  TfrxMemoView(Sender).FONT.STYLE := fsBold;"));
}

void TNvxReportInventoryAgingSummary::DefineReport()
{
    TNvxReportInventory::DefineReport();
    const TRptNode root = Definition();
    root.SetFlag("ANALYSISABILITY", false);
    // Read without the check of InventoryAgingRange, so defining a report does not throw over a
    // bad range. The join built from it is provisional; PrepareRelatedTables replaces it.
    const int range = root.Integer("AGINGRANGE");
    // ITEM comes first because the three procedures below take ITEM.ITEMNO as their argument.
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QStringLiteral("AND (ITEM.ITEMTYPE = 0)"), QString());
    AddRelatedTable(QStringLiteral("ISCHILD"), QString(), QString(), QStringLiteral("(ITEM.ITEMNO, 1) ON ISCHILD.ITEMNO = ITEM.ITEMNO"));
    AddRelatedTable(QStringLiteral("GETITEMAGING"), QString(), QString(), AgingJoin(range));
    AddRelatedTable(QStringLiteral("ITEM_INDENTED_VER3"), QString(), QString(), QStringLiteral("(ITEM.ITEMNO) ON ITEM.ITEMNO=ITEM_INDENTED_VER3.ITEMNO_INDENT"));
    AddUsedColumn(QStringLiteral("ITEM.ITEMNO"), true);
    AddIndentScript();
    AddParentBoldScript();
    AddUsedColumn(QStringLiteral("ITEM.ITEMDESCRIPTION"), true);
    AddIndentScript();
    AddParentBoldScript();
    for (const char* alias : {"GETITEMAGING.QTYBAL", "GETITEMAGING.QTY1_30", "GETITEMAGING.QTY31_60", "GETITEMAGING.QTY61_90",
                              "GETITEMAGING.QTY91_120", "GETITEMAGING.QTY121UPPER"}) {
        AddUsedColumn(QLatin1String(alias), true);
        AddParentBoldScript();
    }
    // This column and the child count are added with false, unlike the printed ones: the cell
    // scripts refer to ITEM.INDENTLEVEL and ISCHILD.CHILDCOUNT, so both must be among the report's
    // columns.
    AddUsedColumn(QStringLiteral("ITEM.INDENTLEVEL"), false);
    AddParentBoldScript();
    AddUsedColumn(QStringLiteral("ISCHILD.CHILDCOUNT"), false);
    AddParentBoldScript();
    AddReportGroup(QStringLiteral("ITEM.FIRSTPARENTITEM"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    const TCompanyData* company = GetCompanyData();
    // Orders the items within their first parent: by ITEM.LFT when the company has the large item
    // count set, otherwise by the indent key. With no company data loaded the indent key is used.
    AddReportGroup(company && company->LargeItemCount ? QStringLiteral("ITEM.LFT") : QStringLiteral("ITEM_INDENTED_VER3.ITEM_INDENT"),
                   QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.SetInteger("OPTIONPARAMDATE", 0);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    root.SetFlag("OPTIONAGINGRANGE", true);
}

void TNvxReportInventoryAgingSummary::RemoveExcludedColumns(const TRptNode& root)
{
    // The base goes first so that the check below sees the list as the base leaves it.
    TNvxReportInventory::RemoveExcludedColumns(root);
    // The leaf-only totals read the child count: a stored definition that lost the column gets it
    // back, hidden and required, so that they never name a column that is not there.
    if (IndexOfUsedColumn(root, QStringLiteral("ISCHILD.CHILDCOUNT")) == -1) {
        const TRptNode added = root.Child("USEDCOLUMNS").List("COLUMN").AddColumn(QStringLiteral("ISCHILD.CHILDCOUNT"));
        added.SetFlag("VISIBLEONVIEW", false);
        added.SetFlag("COLUMNISREQUIRED", true);
    }
}

void TNvxReportInventoryAgingSummary::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportInventory::PrepareRelatedTables(root);
    // Throws on a bad range before the joins, totals and titles below are touched.
    const int range = InventoryAgingRange(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME") == QLatin1String("GETITEMAGING")) {
            // The stored join still holds the range of the time it was defined; without this the
            // procedure would be called with the old range under new titles.
            tables.Items(i).SetText("JOINFIELDS", AgingJoin(range));
            break;
        }
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // Checked here as well, because the position taken below depends on it: a missing column would
    // give -1 + 1 = 0, and the totals would name COLUMNVALUE_0.
    if (IndexOfUsedColumn(root, QStringLiteral("ISCHILD.CHILDCOUNT")) == -1) {
        const TRptNode added = columns.AddColumn(QStringLiteral("ISCHILD.CHILDCOUNT"));
        added.SetFlag("VISIBLEONVIEW", false);
        added.SetFlag("COLUMNISREQUIRED", true);
    }
    // Query columns are numbered from 1 in list order, hence the + 1. With just the columns
    // DefineReport adds, the child count is COLUMNVALUE_10 and QTYBAL is COLUMNVALUE_3. The
    // position is taken after any insertion, so it matches the final list.
    const int c = IndexOfUsedColumn(root, QStringLiteral("ISCHILD.CHILDCOUNT")) + 1;
    for (int n = 1; n <= columns.Count(); ++n) {
        const TRptNode column = columns.Items(n - 1);
        const QString alias = column.Text("ALIASNAME");
        if (alias == QLatin1String("GETITEMAGING.QTYBAL") ||
            (alias.startsWith(QLatin1String("GETITEMAGING.QTY")) && alias != QLatin1String("GETITEMAGING.QTYBAL")))
            column.SetText("GRANDTOTALTEXT",
                           Format(QStringLiteral("[SUM(IIF(<First_Query.\"COLUMNVALUE_%d\">=0,<First_Query.\"COLUMNVALUE_%d\">,0),0,1)]"), {c, n}));
    }
    AgingTitles(root, QStringLiteral("GETITEMAGING"), range);
}

// ------------------------------------------------------------------ detail

QString TNvxReportInventoryAgingDetail::GetReportTitle()
{
    return AgeTxt::AGING_DET_TITLE.Text();
}

QString TNvxReportInventoryAgingDetail::GetReportDescription()
{
    return AgeTxt::AGING_DET_DESC.Text();
}

void TNvxReportInventoryAgingDetail::DefineReport()
{
    TNvxReportInventory::DefineReport();
    const TRptNode root = Definition();
    root.SetFlag("ANALYSISABILITY", false);
    const int range = root.Integer("AGINGRANGE");
    // Keeps only items without children. The condition names ISCHILD, so the table added next
    // cannot be dropped while this filter stands.
    AddRelatedTable(QStringLiteral("ITEM"), QString(),
                    QStringLiteral("AND (ITEM.ITEMTYPE = 0)  AND (ITEM.ITEMNO <> '0') AND (ISCHILD.CHILDCOUNT = 0)"), QString());
    AddRelatedTable(QStringLiteral("ISCHILD"), QString(), QString(), QStringLiteral("(ITEM.ITEMNO, 1) ON ISCHILD.ITEMNO = ITEM.ITEMNO"));
    AddRelatedTable(QStringLiteral("GETITEMAGING"), QString(), QString(), AgingJoin(range));
    // The joins form a chain: this one needs the balance from GETITEMAGING, and GET_ITEMSRCNO
    // needs the history row number from this one. Keep the order.
    AddRelatedTable(QStringLiteral("VIEWITEMAGINGDETAIL"), QString(), QString(), AgingDetailJoin(range));
    AddRelatedTable(QStringLiteral("GET_ITEMSRCNO"), QString(), QString(),
                    QStringLiteral("(VIEWITEMAGINGDETAIL.ITEMHISTID, 0) ON VIEWITEMAGINGDETAIL.ITEMHISTID = GET_ITEMSRCNO.ITEMHISTID"));
    AddUsedColumnTitled(QStringLiteral("GET_ITEMSRCNO.SOURCENO"), AgeTxt::AGING_REFF_NO.Text(), true);
    for (const char* alias : {"VIEWITEMAGINGDETAIL.TXDATE", "GET_ITEMSRCNO.TRANSTYPE", "VIEWITEMAGINGDETAIL.QTY1_30",
                              "VIEWITEMAGINGDETAIL.QTY31_60", "VIEWITEMAGINGDETAIL.QTY61_90", "VIEWITEMAGINGDETAIL.QTY91_120",
                              "VIEWITEMAGINGDETAIL.QTY121UPPER"})
        AddUsedColumn(QLatin1String(alias), true);
    AddUsedColumn(QStringLiteral("ISCHILD.CHILDCOUNT"), false);
    const TRptNode g = AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    // The balance is one figure per item, so it is shown in the item's group and not repeated on
    // each history row.
    for (const char* a : {"ITEM.ITEMNO", "ITEM.ITEMDESCRIPTION", "GETITEMAGING.QTYBAL"})
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
    for (const char* a : {"VIEWITEMAGINGDETAIL.QTY1_30", "VIEWITEMAGINGDETAIL.QTY31_60", "VIEWITEMAGINGDETAIL.QTY61_90",
                          "VIEWITEMAGINGDETAIL.QTY91_120", "VIEWITEMAGINGDETAIL.QTY121UPPER"})
        AddGroupColumnTotal(QLatin1String(a));
    AddReportGroup(QStringLiteral("ITEM.FIRSTPARENTITEM"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    AddReportGroup(QStringLiteral("VIEWITEMAGINGDETAIL.TXDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.SetInteger("OPTIONPARAMDATE", 0);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
    root.SetFlag("OPTIONAGINGRANGE", true);
    ExcludedColumns << QStringLiteral("GET_ITEMSRCNO.QTYIN") << QStringLiteral("GET_ITEMSRCNO.QTYOUT");
}

void TNvxReportInventoryAgingDetail::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportInventory::PrepareRelatedTables(root);
    const int range = InventoryAgingRange(root);
    // Only the detail table's bands are titled, since this report shows no band columns of
    // GETITEMAGING.
    AgingTitles(root, QStringLiteral("VIEWITEMAGINGDETAIL"), range);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i) {
        const TRptNode t = tables.Items(i);
        // Both calls get the same range, so the history rows are split by the same limits as the
        // item's balance.
        if (t.Text("ALIASTABLENAME") == QLatin1String("GETITEMAGING"))
            t.SetText("JOINFIELDS", AgingJoin(range));
        else if (t.Text("ALIASTABLENAME") == QLatin1String("VIEWITEMAGINGDETAIL"))
            t.SetText("JOINFIELDS", AgingDetailJoin(range));
    }
}

// The query objects go into the object registry and the reports into the report class registry; a
// new class of either kind has to be added to its own list.
void RegisterItemAgingReports()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjGetItemAging::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjViewItemAgingDetail::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportInventoryAgingSummary>(), &ReportClassOf<TNvxReportInventoryAgingDetail>()});
}
