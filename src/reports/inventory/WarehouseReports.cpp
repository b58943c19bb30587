/*
 * Fills report definitions for the stock-per-warehouse list, the item movements with a running
 * balance, the grouping printout and the price-adjustment printout. Nothing is printed or queried
 * for report rows here: each report writes tables, joins, columns, groups and script lines into
 * its definition as text. The warehouse list also reads the warehouses from the database, giving
 * each one a column that holds a placeholder until the run. Work that depends on final column
 * positions waits for RemoveExcludedColumns or PrepareRelatedTables, which therefore have to run
 * after DefineReport. Warehouse IDs and the running balance pass between these stages through the
 * columns' CUSTOMVALUE texts.
 */
#include "reports/inventory/WarehouseReports.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/inventory/InventoryReportObjects.h"
#include "reports/inventory/InventoryReportText.h"
#include "reports/inventory/ItemAgingReports.h"
#include "reports/inventory/ItemFifoReports.h"
#include "reports/inventory/ItemReports.h"
#include "reports/inventory/ProductionListReports.h"
#include "reports/inventory/AdjustmentListReports.h"
#include "reports/inventory/CountSheetReports.h"
#include "reports/inventory/InventoryJournalReports.h"
#include "reports/inventory/StandardCostReports.h"
#include "reports/inventory/SerialNumberReports.h"
#include "reports/inventory/StockAnalysisReports.h"
#include "reports/inventory/TransferListReports.h"
#include "reports/inventory/WarehouseMutationReports.h"
#include "rtl/Format.h"

#include <algorithm>

namespace InvTxt = InventoryReportText;

namespace {

// One matching right is enough, so the list reads as an "or". An empty list gives false.
bool WhRptRight(std::initializer_list<const char*> columns)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    // With no rights object the answer is a refusal, so a report stays closed rather than open
    // when nobody's rights are known.
    if (!rights)
        return false;
    for (const char* c : columns)
        if (rights->HasRight(QLatin1String(c)))
            return true;
    return false;
}

// Moves a cell right and narrows it by ten units per level of the item tree.
void WhRptIndentScript(const TRptNode& column)
{
    const TRptList scripts = column.List("USERSCRIPTS");
    // At level 3 the cell starts 30 units further right and is 30 units narrower, so its right
    // edge stays put and the next column is not overlapped. The script reads ITEM.INDENTLEVEL,
    // which is why that column is kept in the definition although it is hidden.
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + ITEM.INDENTLEVEL * %d;"), {10}));
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - ITEM.INDENTLEVEL * %d;"), {10}));
}

// An item that has children prints bold.
void WhRptParentBoldScript(const TRptNode& column)
{
    const TRptList scripts = column.List("USERSCRIPTS");
    // The same memo object prints row after row, so the style is reset first; without this a leaf
    // item following a parent would stay bold.
    scripts.AddLine(QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"));
    scripts.AddLine(QStringLiteral("if(ISCHILD.CHILDCOUNT >0) then  TfrxMemoView(Sender).Font.Style := fsBold;"));
}

// A group that only sorts: ascending, neither header nor footer.
TRptNode WhRptSortGroup(TNvxReport& report, const QString& alias)
{
    return report.AddReportGroup(alias, QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

// Appends to the group's column list without clearing it, so calling it twice for one group lists
// the columns twice.
void WhRptGroupColumns(const TRptNode& group, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
}

// The tree order of the item lists: by top parent, then by the hierarchy key (by the tree's
// left bound in files of more than 50000 items).
void WhRptItemTreeGroups(TNvxReport& report)
{
    WhRptSortGroup(report, QStringLiteral("ITEM.FIRSTPARENTITEM"));
    const TCompanyData* company = GetCompanyData();
    // Without company data the hierarchy key is used. That key comes from the ITEM_INDENTED_VER3
    // join, so a report that calls this has to have the table among its related tables.
    WhRptSortGroup(report, company && company->LargeItemCount ? QStringLiteral("ITEM.LFT")
                                                               : QStringLiteral("ITEM_INDENTED_VER3.ITEM_INDENT"));
}

// The total text that adds a quantity column (1-based n) only over rows whose child count
// (1-based c) is 0: parents stay out of the totals.
QString WhRptLeafTotal(int c, int n)
{
    // The ">" before "=0" closes the field reference that "<" opened, so the test is "equals 0",
    // not "at least 0". With c = 12 and n = 9, column 9 is added where column 12 is 0, and 0 is
    // added for every other row. Counting parents too would add a parent's quantity on top of its
    // children's.
    return Format(QStringLiteral("SUM(IIF(<First_Query.\"COLUMNVALUE_%d\">=0,<First_Query.\"COLUMNVALUE_%d\">,0),0,1)"), {c, n});
}

} // namespace

// ------------------------------------------------------------------ warehouse base

bool TNvxReportWarehouse::HasViewRight() const
{
    return WhRptRight({"WAREHOUSER"});
}

void TNvxReportWarehouse::DefineReport()
{
    TNvxReport::DefineReport();
    // Both bounds of the item tree are set to -1, which stands for no chosen item range.
    Definition().Child("REPORTFILTERITEM").SetInteger("LFT", -1);
    Definition().Child("REPORTFILTERITEM").SetInteger("RGT", -1);
}

// ------------------------------------------------------------------ quantity by warehouse

QString TNvxReportQuantityItemByWarehouse::GetReportTitle()
{
    return InvTxt::QTY_BY_WH_TITLE.Text();
}

QString TNvxReportQuantityItemByWarehouse::GetReportDescription()
{
    return InvTxt::QTY_BY_WH_DESC.Text();
}

QString TNvxReportQuantityItemByWarehouse::PlaceholderAlias(const QString& kind)
{
    // The prefix has to equal the alias that AddQuantityTables gives the never-matching join. A
    // kind of "QUANTITY" gives "GET_ITEMBALANCEWH_D.QUANTITY".
    return QStringLiteral("GET_ITEMBALANCEWH_D.") + kind;
}

// A plain search through the list, so an ID that was added twice does no harm.
bool TNvxReportQuantityItemByWarehouse::IsWarehouseSelected(int warehouseID) const
{
    return std::find(SelectedWarehouses.begin(), SelectedWarehouses.end(), warehouseID) != SelectedWarehouses.end();
}

void TNvxReportQuantityItemByWarehouse::DefineReport()
{
    TNvxReportWarehouse::DefineReport();
    const TRptNode root = Definition();
    // These tables are a first set: RemoveExcludedColumns clears them and builds them again with
    // the SHOWPARENT value in force at that time.
    AddQuantityTables(root.Child("RELATEDTABLES").List("TABLE"), root.Flag("SHOWPARENT"));
    AddQuantityColumns();
    AddQuantityGroups();
    root.SetFlag("SHOWPARENT", true);
    root.SetFlag("OPTIONSHOWPARENT", true);
    root.SetInteger("OPTIONPARAMDATE", 0);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

void TNvxReportQuantityItemByWarehouse::AddQuantityTables(const TRptList& tables, bool showParent)
{
    QString itemFilter = QStringLiteral("AND (ITEM.ITEMTYPE = 0) AND (ITEM.ITEMNO <> '0')");
    // Items form a tree with left and right bounds, where an item without children has bounds one
    // apart: 7 and 8 is a leaf, 7 and 10 encloses a child. Without parents, just the leaves are
    // listed.
    if (!showParent)
        itemFilter += QStringLiteral(" AND (ITEM.RGT-ITEM.LFT = 1)");
    // Writes a filter or join only when there is one, and returns the table node so that the
    // caller can still give it an alias.
    const auto add = [&tables](const char* name, const QString& filter, const QString& join) {
        const TRptNode t = tables.AddTable(QLatin1String(name));
        if (!filter.isEmpty())
            t.SetText("FIXEDFILTER", filter);
        if (!join.isEmpty())
            t.SetText("JOINFIELDS", join);
        return t;
    };
    add("ITEM", itemFilter, QString());
    add("ISCHILD", QString(), QStringLiteral("(ITEM.ITEMNO, 1) ON ISCHILD.ITEMNO = ITEM.ITEMNO"));
    // PARAMDATE1 goes into the join as a name, not as a date, so the definition does not hold the
    // as-of date itself.
    add("GETITEMQUANTITY", QString(),
        Format(QStringLiteral("(ITEM.ITEMNO, %s, -1) ON ITEM.ITEMNO = GETITEMQUANTITY.ITEMNO_QTY"), {QStringLiteral("PARAMDATE1")}));
    add("GET_ENHANCEDUNITITEM_RPT", QString(),
        QStringLiteral("(ITEM.ITEMNO, GETITEMQUANTITY.QUANTITY) ON ITEM.ITEMNO=GET_ENHANCEDUNITITEM_RPT.ITEMNO"));
    add("GET_AVERAGECOST", QString(),
        Format(QStringLiteral("(ITEM.ITEMNO, %s, GETITEMQUANTITY.QUANTITY) ON ITEM.ITEMNO=GET_AVERAGECOST.ITEMNO"),
               {QStringLiteral("PARAMDATE1")}));
    add("ITEM_INDENTED_VER3", QString(), QStringLiteral("(ITEM.ITEMNO) ON ITEM.ITEMNO=ITEM_INDENTED_VER3.ITEMNO_INDENT"));
    // The placeholder of the warehouse columns that are not shown: joined so that it yields
    // nothing.
    add("GET_ITEMBALANCEWH", QString(), QStringLiteral("( Current_Date, '', -1) GET_ITEMBALANCEWH_D ON 1=0"))
        .SetText("ALIASTABLENAME", QStringLiteral("GET_ITEMBALANCEWH_D"));
    // The total quantity in the item's second and third unit.
    add("GETDEFAULTQTY", QString(),
        QStringLiteral("(ITEM.ITEMNO, GETITEMQUANTITY.QUANTITY, ITEM.RATIO2, 2) DEFQUANTITY2 ON DEFQUANTITY2.ITEMNO=ITEM.ITEMNO"))
        .SetText("ALIASTABLENAME", QStringLiteral("DEFQUANTITY2"));
    // The same procedure is joined twice, once per unit ratio, so each join needs its own alias.
    // The alias inside the join text and ALIASTABLENAME have to stay equal, as the used columns
    // refer to the table by that name.
    add("GETDEFAULTQTY", QString(),
        QStringLiteral("(ITEM.ITEMNO, GETITEMQUANTITY.QUANTITY, ITEM.RATIO3, 2) DEFQUANTITY3 ON DEFQUANTITY3.ITEMNO=ITEM.ITEMNO"))
        .SetText("ALIASTABLENAME", QStringLiteral("DEFQUANTITY3"));
}

// The order in which columns are added here is their order in the report. Later totals refer to
// columns by position, so positions are looked up at run time and not fixed here.
void TNvxReportQuantityItemByWarehouse::AddQuantityColumns()
{
    TRptNode c = AddUsedColumn(QStringLiteral("ITEM.ITEMNO"), true);
    WhRptIndentScript(c);
    WhRptParentBoldScript(c);
    c = AddUsedColumn(QStringLiteral("ITEM.ITEMDESCRIPTION"), true);
    WhRptIndentScript(c);
    WhRptParentBoldScript(c);
    c = AddUsedColumn(QStringLiteral("GETITEMQUANTITY.QUANTITY"), true);
    WhRptParentBoldScript(c);
    // Offered but not shown at first. The join behind it is needed in any case, since other joins
    // use the quantity.
    c.SetFlag("VISIBLEONVIEW", false);
    c = AddUsedColumn(QStringLiteral("GET_AVERAGECOST.AVERAGECOST"), true);
    WhRptParentBoldScript(c);
    c.SetFlag("VISIBLEONVIEW", false);
    // Offered hidden: the total quantity in the second and third unit, beside the unit.
    for (const char* alias : {"DEFQUANTITY2.DEFQTY", "ITEM.UNIT2", "DEFQUANTITY3.DEFQTY", "ITEM.UNIT3"}) {
        c = AddUsedColumn(QLatin1String(alias), true);
        WhRptParentBoldScript(c);
        c.SetFlag("VISIBLEONVIEW", false);
    }
    AddWarehouseColumns();
    // Neither shown nor offered for modification, yet required: the cell scripts read both values,
    // and the leaf-only totals look up the position of ISCHILD.CHILDCOUNT.
    for (const char* alias : {"ITEM.INDENTLEVEL", "ISCHILD.CHILDCOUNT"}) {
        c = AddUsedColumn(QLatin1String(alias), true);
        c.SetFlag("VISIBLEONVIEW", false);
        c.SetFlag("VISIBLEONMODIFY", false);
    }
}

// Gives every warehouse a column, suspended ones included, so that a hidden one can be switched on
// later. Without a connected database the report is still defined, but with no warehouse columns.
void TNvxReportQuantityItemByWarehouse::AddWarehouseColumns()
{
    TIBDatabase* database = GetIBDatabase();
    if (!database || !database->Connected())
        return;
    // A statement and a transaction of their own: the warehouse list is only read.
    TIBTransaction transaction;
    transaction.SetDefaultDatabase(database);
    // The read sees the latest committed rows, and "nowait" makes a lock conflict fail at once
    // instead of blocking the window.
    transaction.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&transaction);
    if (!transaction.InTransaction())
        transaction.StartTransaction();
    struct Warehouse {
        int ID;
        QString Name;
        bool Suspended;
    };
    // The rows are copied into memory first, so the transaction is over before any column is
    // built.
    std::vector<Warehouse> warehouses;
    try {
        // The name order decides both the order of the columns and which eight warehouses are
        // shown by default.
        ExecSQLText(q, QStringLiteral("select WAREHOUSEID, NAME, SUSPENDED from WAREHS order by NAME"));
        while (!q.Eof()) {
            warehouses.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsInteger() != 0});
            q.Next();
        }
        q.Close();
        // Nothing was written, so a rollback ends the transaction without losing anything.
        transaction.Rollback();
    } catch (...) {
        // The transaction may already have ended when the error arrives, hence the test. The error
        // is passed on, so the report is not defined with a partial list of warehouses.
        if (transaction.InTransaction())
            transaction.Rollback();
        throw;
    }
    const TRptList columns = Definition().Child("USEDCOLUMNS").List("COLUMN");
    int shownByDefault = 0;
    for (const Warehouse& w : warehouses) {
        TRptNode c = columns.Add();
        // All quantity columns start with this same alias; the warehouse ID in CUSTOMVALUE is what
        // tells them apart until the run binds each to its own balance source.
        c.SetText("ALIASNAME", PlaceholderAlias(QStringLiteral("QUANTITY")));
        c.SetText("TITLE", w.Name);
        c.SetText("CUSTOMVALUE", QString::number(w.ID));
        c.SetInteger("DATATYPE", 2);
        c.SetAlignment("ALIGNMENT", TRptAlignment::Right);
        c.SetInteger("WIDTH", 70);
        WhRptParentBoldScript(c);
        // A selection decides alone, so a selected warehouse shows even if it is suspended and
        // there is no limit of eight. Without a selection, suspended warehouses do not use up a
        // place: if the third of twelve is suspended, the first, second and fourth to ninth are
        // shown.
        if (!ShowControlQty) {
            if (HasSelectedWarehouses()) {
                c.SetFlag("VISIBLEONVIEW", IsWarehouseSelected(w.ID));
            } else if (!w.Suspended && shownByDefault < 8) {
                c.SetFlag("VISIBLEONVIEW", true);
                ++shownByDefault;
            }
            continue;
        }
        // With control quantities each warehouse has two columns, and this second one carries the
        // same ID in CUSTOMVALUE.
        c = columns.Add();
        c.SetText("ALIASNAME", PlaceholderAlias(QStringLiteral("CONTROLQTY")));
        c.SetText("TITLE", w.Name + QStringLiteral(" (") + InvTxt::CAP_CONTROL_QTY.Text() + QLatin1Char(')'));
        c.SetText("CUSTOMVALUE", QString::number(w.ID));
        c.SetInteger("DATATYPE", 2);
        c.SetAlignment("ALIGNMENT", TRptAlignment::Right);
        c.SetInteger("WIDTH", 75);
        WhRptParentBoldScript(c);
        // A control column is visible only if there is a selection and it contains this warehouse.
        c.SetFlag("VISIBLEONVIEW", HasSelectedWarehouses() && IsWarehouseSelected(w.ID));
    }
}

void TNvxReportQuantityItemByWarehouse::AddQuantityGroups()
{
    WhRptItemTreeGroups(*this);
}

void TNvxReportQuantityItemByWarehouse::RemoveExcludedColumns(const TRptNode& root)
{
    // The base goes first because it may change the column list, and the positions computed
    // further down have to match the list that is really run.
    TNvxReportWarehouse::RemoveExcludedColumns(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // Starting from an empty list keeps the tables from being added a second time, and it picks up
    // a changed SHOWPARENT.
    tables.Clear();
    AddQuantityTables(tables, root.Flag("SHOWPARENT"));
    AddCustomFieldTable(root);
    // The row count every report offers stays one of its tables (its column is kept).
    tables.AddTable(QStringLiteral("DATA_COUNT")).SetText("JOINFIELDS", QStringLiteral("ON 1=1"));
    AddWarehouseBalanceTables(root);
}

// Binds each visible warehouse column to a balance join of its own. A quantity column with
// CUSTOMVALUE "7" becomes GET_ITEMBALANCEWH_7.QUANTITY, fed by the join "(PARAMDATE1, ITEM.ITEMNO,
// 7) GET_ITEMBALANCEWH_7". Hidden columns add no join, so the statement grows with the warehouses
// shown and not with all that exist.
void TNvxReportQuantityItemByWarehouse::AddWarehouseBalanceTables(const TRptNode& root)
{
    // Turns the zero-based index into the one-based number used in COLUMNVALUE names. A result of
    // 0 means that the column was not found.
    const int c = IndexOfUsedColumn(root, QStringLiteral("ISCHILD.CHILDCOUNT")) + 1;
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    int shown = 0;
    // The loop counts from 1 so that i can go straight into the total text, while the list itself
    // is read from 0.
    for (int i = 1; i <= columns.Count(); ++i) {
        const TRptNode column = columns.Items(i - 1);
        const QString alias = column.Text("ALIASNAME");
        // The quantities in the other units total over leaf items only, as the warehouses do.
        if (c > 0 && (alias == QLatin1String("DEFQUANTITY2.DEFQTY") || alias == QLatin1String("DEFQUANTITY3.DEFQTY"))) {
            column.SetText("USERTOTALTEXT", WhRptLeafTotal(c, i));
            column.SetText("GRANDTOTALTEXT", WhRptLeafTotal(c, i));
            continue;
        }
        if (!alias.contains(QLatin1String("GET_ITEMBALANCEWH")))
            continue;
        // One test is enough, as a warehouse column holds either the control quantity or the
        // quantity.
        const QString kind = alias.contains(QLatin1String("CONTROLQTY")) ? QStringLiteral("CONTROLQTY") : QStringLiteral("QUANTITY");
        // At most 50 warehouse columns are built.
        if (shown >= 50)
            column.SetFlag("VISIBLEONVIEW", false);
        // A column that already has its own alias is not joined again, but it still counts towards
        // the limit.
        if (column.Flag("VISIBLEONVIEW")) {
            if (alias == PlaceholderAlias(kind)) {
                bool ok = false;
                const int id = column.Text("CUSTOMVALUE").trimmed().toInt(&ok);
                // Without a usable ID the column keeps its placeholder, prints nothing and does
                // not count towards the limit.
                if (!ok)
                    continue;
                const QString table = QStringLiteral("GET_ITEMBALANCEWH_%1").arg(id);
                column.SetText("ALIASNAME", table + QLatin1Char('.') + kind);
                column.SetText("USERTOTALTEXT", WhRptLeafTotal(c, i));
                column.SetText("GRANDTOTALTEXT", WhRptLeafTotal(c, i));
                const TRptNode t = tables.AddTable(QStringLiteral("GET_ITEMBALANCEWH"));
                t.SetText("ALIASTABLENAME", table);
                t.SetText("JOINFIELDS", Format(QStringLiteral("(%s, ITEM.ITEMNO, %d) GET_ITEMBALANCEWH_%d ON GET_ITEMBALANCEWH_%d.ITEMNOWH=ITEM.ITEMNO"),
                                               {QStringLiteral("PARAMDATE1"), id, id, id}));
            }
            ++shown;
        } else if (alias != PlaceholderAlias(kind)) {
            // A hidden column must not refer to a balance join that this run does not add, so it
            // goes back to the placeholder. Its ID stays in CUSTOMVALUE, ready for binding when it
            // is shown again.
            column.SetText("ALIASNAME", PlaceholderAlias(kind));
        }
    }
}

// ------------------------------------------------------------------ mutation by item

QString TNvxReportMutationByItemByWarehouse::GetReportTitle()
{
    return InvTxt::MUTATION_BY_ITEM_TITLE.Text();
}

QString TNvxReportMutationByItemByWarehouse::GetReportDescription()
{
    return InvTxt::MUTATION_BY_ITEM_DESC.Text();
}

void TNvxReportMutationByItemByWarehouse::DefineReport()
{
    TNvxReportWarehouse::DefineReport();
    const TRptNode root = Definition();
    // Only leaf items are listed, and a row needs both an in and an out quantity: one null of the
    // two is enough to drop it, which also keeps nulls out of the running balance.
    AddRelatedTable(QStringLiteral("ITEM"), QString(),
                    QStringLiteral("AND (ITEM.ITEMTYPE = 0) AND (ITEM.RGT-ITEM.LFT)=1 AND NOT(MUTASIBYITEM.INQTY IS NULL OR "
                                   "MUTASIBYITEM.OUTQTY IS NULL)"),
                    QString());
    AddRelatedTable(QStringLiteral("MUTASIBYITEM"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s, %s) ON ITEM.ITEMNO=MUTASIBYITEM.ITEMNO"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    for (const char* alias : {"ITEM.ITEMNO", "ITEM.ITEMDESCRIPTION", "MUTASIBYITEM.BEGINBALANCE"})
        AddUsedColumn(QLatin1String(alias), false);
    for (const char* alias : {"MUTASIBYITEM.TXDATE", "MUTASIBYITEM.SOURCENO", "MUTASIBYITEM.TRANSTYPE", "MUTASIBYITEM.DESCRIPTION",
                              "MUTASIBYITEM.INQTY", "MUTASIBYITEM.OUTQTY"})
        AddUsedColumn(QLatin1String(alias), true);
    const TRptNode balance = AddUsedColumnTitled(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), InvTxt::COL_BALANCE.Text(), true);
    // The printed value is the report variable, not a field of the query. PrepareRelatedTables
    // finds the column by exactly this text, so the two strings have to be changed together.
    balance.SetText("CUSTOMVALUE", QStringLiteral("Report.Variables['VarValue1']"));
    // Adding up running balances would give a figure without meaning.
    balance.SetFlag("SHOWGRANDTOTAL", false);

    TRptNode g = AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    WhRptGroupColumns(g, {"ITEM.ITEMNO", "ITEM.ITEMDESCRIPTION"});
    // The running balance starts at the warehouse's balance before the range.
    g = AddReportGroup(QStringLiteral("MUTASIBYITEM_WAREHOUSEID.NAME"), QStringLiteral("ASC"), true, true, false, false,
                       QStringLiteral("Report.variables['VarValue1'] := MUTASIBYITEM.BEGINBALANCE;"), QString());
    // The opening balance is printed once in the warehouse header, from the same field that sets
    // the variable.
    WhRptGroupColumns(g, {"MUTASIBYITEM_WAREHOUSEID.NAME", "MUTASIBYITEM.BEGINBALANCE"});
    AddGroupColumnTotal(QStringLiteral("MUTASIBYITEM.INQTY"));
    AddGroupColumnTotal(QStringLiteral("MUTASIBYITEM.OUTQTY"));
    // The running balance depends on the order of the rows. Movements of one date are therefore
    // ordered further by ITEMHISTID and TRANSFERID, so the balances in between do not change from
    // one run to the next.
    for (const char* alias : {"MUTASIBYITEM.TXDATE", "MUTASIBYITEM.ITEMHISTID", "MUTASIBYITEM.TRANSFERID"})
        WhRptSortGroup(*this, QLatin1String(alias));
    root.SetInteger("OPTIONPARAMDATE", 1);
    const TRptNode total = root.Child("REPORTGRANDTOTAL");
    total.SetText("GRANDTOTALDESC", InvTxt::COL_TOTAL.Text());
    total.SetColour("FONTCOLOR", 255);
    total.SetInteger("FONTSIZE", 9);
}

// Finds the opening and the running balance by content rather than by fixed position, since the
// columns may have been rearranged. It then attaches the scripts that need the positions.
void TNvxReportMutationByItemByWarehouse::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportWarehouse::PrepareRelatedTables(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    int a = -1, b = -1;
    for (int i = 0; i < columns.Count(); ++i) {
        const TRptNode c = columns.Items(i);
        if (c.Text("ALIASNAME") == QLatin1String("MUTASIBYITEM.BEGINBALANCE"))
            a = i;
        if (c.Text("CUSTOMVALUE") == QLatin1String("Report.Variables['VarValue1']")) {
            // The balance after each movement.
            c.List("USERSCRIPTS").Clear();
            c.List("USERSCRIPTS").AddLine(QStringLiteral("Report.variables['VarValue1'] := Report.variables['VarValue1'] + "
                                                         "MUTASIBYITEM.INQTY - MUTASIBYITEM.OUTQTY; "));
            b = i;
        }
    }
    // The running-balance script is already set at this point; what is left concerns just the
    // opening-balance cell.
    if (a <= 0)
        return;
    const TRptNode opening = columns.Items(a);
    opening.List("USERSCRIPTS").Clear();
    // Taken out of the body because the warehouse header prints it.
    opening.SetFlag("VISIBLEONVIEW", false);
    // The opening balance in the warehouse's header stands above the balance column.
    if (b > 0 && columns.Items(b).Flag("VISIBLEONVIEW")) {
        // The script's column names count from 1, so b = 9 refers to Column10. Left and width are
        // both copied, so the two figures line up even after the column was moved or resized.
        opening.List("USERSCRIPTS").AddLine(Format(QStringLiteral("TfrxMemoView(Sender).left := Column%d.left;"), {b + 1}));
        opening.List("USERSCRIPTS").AddLine(Format(QStringLiteral("TfrxMemoView(Sender).width := Column%d.width;"), {b + 1}));
    }
}

// ------------------------------------------------------------------ item grouping printout

QString TNvxReportItemGroupPreview::GetReportTitle()
{
    return InvTxt::GROUPING_TITLE.Text();
}

QString TNvxReportItemGroupPreview::GetReportDescription()
{
    return InvTxt::GROUPING_TITLE.Text();
}

bool TNvxReportItemGroupPreview::HasViewRight() const
{
    // Being allowed to create or edit groupings is enough to print them, even without the third
    // right.
    return WhRptRight({"GROUPINGC", "GROUPINGE", "GROUPINGR"});
}

void TNvxReportItemGroupPreview::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("GROUPDET"), QString(), QString(), QString());
    // The quantity is as of the current date, so this printout takes no date parameter. The alias
    // in the join text and ALIASTABLENAME have to match.
    AddRelatedTable(QStringLiteral("GETITEMQUANTITY"), QString(), QString(),
                    QStringLiteral("(GROUPDET.ITEMNO, CURRENT_DATE, -1) GETITEMQUANTITYNODRILL ON GETITEMQUANTITYNODRILL.ITEMNO=GROUPDET.ITEMNO "))
        .SetText("ALIASTABLENAME", QStringLiteral("GETITEMQUANTITYNODRILL"));
    // The grouping item's data: feeds the group header, not printed in the body.
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // An empty title is not written, so the column keeps the title it was created with.
    const auto append = [&columns](const char* alias, const QString& title) {
        const TRptNode c = columns.Add();
        c.SetText("ALIASNAME", QLatin1String(alias));
        if (!title.isEmpty())
            c.SetText("TITLE", title);
        return c;
    };
    append("GROUPDET_GROUPNO.ITEMNO", InvTxt::COL_GROUP_NO.Text());
    append("GROUPDET_GROUPNO.ITEMDESCRIPTION", InvTxt::CAP_DESCRIPTION.Text());
    append("GROUPDET_GROUPNO.MINIMUMQTY", InvTxt::COL_PRINT_ITEMS.Text());
    append("GROUPDET_GROUPNO.TAXCODES", InvTxt::COL_SALES_TAX.Text());
    append("GROUPDET_GROUPNO.UNITPRICE", InvTxt::COL_SALES_PRICE.Text().arg(1));
    for (int level = 2; level <= 5; ++level) {
        // The first price level has no number in its field name, so the loop gives UNITPRICE2 to
        // UNITPRICE5. The bytes are held in a named local, which keeps the pointer valid during
        // the call.
        const QByteArray alias = QStringLiteral("GROUPDET_GROUPNO.UNITPRICE%1").arg(level).toLatin1();
        append(alias.constData(), InvTxt::COL_SALES_PRICE.Text().arg(level));
    }
    append("GROUPDET_GROUPNO.SUSPENDED", InvTxt::COL_SUSPENDED.Text());
    append("GROUPDET_GROUPNO_SALESGLACCNT.ACCOUNTNAME", InvTxt::COL_SALES_ACCOUNT.Text());
    append("GROUPDET_GROUPNO_SALESRETGLACCNT.ACCOUNTNAME", InvTxt::COL_SALES_RETURN_ACCOUNT.Text());
    append("GROUPDET_GROUPNO_SALESDISCOUNTACCNT.ACCOUNTNAME", InvTxt::COL_SALES_DISCOUNT_ACCOUNT.Text());
    for (const char* alias : {"GROUPDET_ITEMNO.ITEMNO", "GROUPDET_ITEMNO.ITEMDESCRIPTION", "GROUPDET.QUANTITY", "GROUPDET.ITEMUNIT"})
        columns.AddColumn(QLatin1String(alias));
    // Added without a title because it is there for the sort group at the end.
    append("GROUPDET.SEQ", QString());

    const TRptNode groups = root.Child("REPORTGROUPS");
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    groups.SetInteger("DEVIDEDCOLUMN", 1);
    // One grouping per page.
    TRptNode g = groups.List("GROUP").Add();
    g.SetText("ALIASNAME", QStringLiteral("GROUPDET_GROUPNO.ITEMNO"));
    g.SetFlag("SHOWGROUPHEADER", true);
    g.SetFlag("SHOWGROUPFOOTER", false);
    g.SetFlag("PAGEBREAK", true);
    // Of the five price levels, the header takes the first; the others are in the column list but
    // not in this group.
    WhRptGroupColumns(g, {"GROUPDET_GROUPNO.ITEMNO", "GROUPDET_GROUPNO.ITEMDESCRIPTION", "GROUPDET_GROUPNO.MINIMUMQTY",
                          "GROUPDET_GROUPNO.UNITPRICE", "GROUPDET_GROUPNO.TAXCODES", "GROUPDET_GROUPNO.SUSPENDED",
                          "GROUPDET_GROUPNO_SALESGLACCNT.ACCOUNTNAME", "GROUPDET_GROUPNO_SALESRETGLACCNT.ACCOUNTNAME",
                          "GROUPDET_GROUPNO_SALESDISCOUNTACCNT.ACCOUNTNAME"});
    // The members in their entry order.
    g = groups.List("GROUP").Add();
    g.SetText("ALIASNAME", QStringLiteral("GROUPDET.SEQ"));
    g.SetFlag("SHOWGROUPHEADER", false);
    g.SetFlag("SHOWGROUPFOOTER", false);
}

// ------------------------------------------------------------------ selling-price adjustment printout

QString TNvxReportMatStdCost::GetReportTitle()
{
    return InvTxt::MATSTDCOST_TITLE.Text();
}

bool TNvxReportMatStdCost::HasViewRight() const
{
    return WhRptRight({"CHANGESELLINGPRICE"});
}

QString TNvxReportMatStdCost::GetFilterColumn() const
{
    // Has to name the field that the header group uses, so that a filter on one number leaves a
    // single adjustment.
    return QStringLiteral("MATERIALSTANDARDCOST.STANDARDNO");
}

void TNvxReportMatStdCost::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("MATERIALSTANDARDCOST"), QString(), QString(), QString());
    // Header and lines share the ID; the join repeats the header's values on each line, and the
    // group below prints them once.
    AddRelatedTable(QStringLiteral("MATERIALSTDCOSTDET"), QString(), QString(),
                    QStringLiteral("ON MATERIALSTANDARDCOST.ID = MATERIALSTDCOSTDET.ID"));
    AddUsedColumn(QStringLiteral("MATERIALSTANDARDCOST.STANDARDNO"), false);
    for (const char* alias : {"MATERIALSTDCOSTDET_ITEMNO.ITEMNO", "MATERIALSTDCOSTDET_ITEMNO.ITEMDESCRIPTION",
                              "MATERIALSTDCOSTDET.STANDARDCOST", "MATERIALSTDCOSTDET.PRICE1", "MATERIALSTDCOSTDET.PRICE2",
                              "MATERIALSTDCOSTDET.PRICE3", "MATERIALSTDCOSTDET.PRICE4", "MATERIALSTDCOSTDET.PRICE5"})
        AddUsedColumn(QLatin1String(alias), true);
    root.Child("REPORTGROUPS").SetInteger("DEVIDEDCOLUMN", 1);
    root.Child("REPORTGROUPS").SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    const TRptNode g = AddReportGroup(QStringLiteral("MATERIALSTANDARDCOST.STANDARDNO"), QStringLiteral("ASC"), true, false, false,
                                      false, QString(), QString());
    // Date, effective date and description are named here directly and are not added as used
    // columns.
    WhRptGroupColumns(g, {"MATERIALSTANDARDCOST.STANDARDNO", "MATERIALSTANDARDCOST.STANDARDDATE",
                          "MATERIALSTANDARDCOST.EFFECTIVEDATE", "MATERIALSTANDARDCOST.DESCRIPTION"});
    WhRptSortGroup(*this, QStringLiteral("MATERIALSTDCOSTDET_ITEMNO.ITEMNO"));
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ registration

void RegisterInventoryReports()
{
    // The query objects that the definitions refer to are registered before the report classes.
    RegisterInventoryReportObjects();
    // The common warehouse base is not listed, since it has no title and is not a report to open.
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportItemGroupPreview>(), &ReportClassOf<TNvxReportMutationByItemByWarehouse>(),
         &ReportClassOf<TNvxReportQuantityItemByWarehouse>(), &ReportClassOf<TNvxReportMatStdCost>()});
    // The other inventory reports are registered through this one function, so a new group of
    // reports needs its call here to become available with them.
    RegisterItemReports();
    RegisterStandardCostReports();
    RegisterSerialNumberReports();
    RegisterItemFifoReports();
    RegisterItemAgingReports();
    RegisterWarehouseMutationReports();
    RegisterCountSheetReports();
    RegisterStockAnalysisReports();
    RegisterInventoryJournalReports();
    RegisterAdjustmentListReports();
    RegisterTransferListReports();
    RegisterProductionListReports();
}
