/*
 * Builds the item list, warehouse list, stock card, item history and inventory valuation reports
 * as definition trees of joined tables, used columns, groups, scripts and options. DefineReport
 * lets the base class go first and then adds to the tree; PrepareRelatedTables, and
 * RemoveExcludedColumns for the item list, adjust the definition handed to them where scripts,
 * filters or totals depend on column positions or current settings. Join texts carry the
 * placeholders PARAMDATE1 and PARAMDATE2 and take arguments from tables added before them, so
 * table order matters. Running balances live in the report variables VarValue1 and VarValue2,
 * which a group script sets to the opening figures and a column script moves row by row.
 */
#include "reports/inventory/ItemReports.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "reports/inventory/InventoryReportText.h"
#include "reports/inventory/ItemReportObjects.h"
#include "rtl/Format.h"

namespace InvTxt = InventoryReportText;

namespace {

// Without a privilege object the answer is false, so a report that asks here stays closed.
bool ItemRptRight(const char* column)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(column));
}

// Without preferences this is false, and the item list then takes the join for the other costing
// methods.
bool ItemRptFifo()
{
    const TPreferenceData* preferences = GetPreferenceData();
    return preferences && preferences->CostingMethod == QLatin1String("FIFO");
}

// Also false without preferences, in which case the valuation detail leaves out its unit cost
// columns.
bool ItemRptAverage()
{
    const TPreferenceData* preferences = GetPreferenceData();
    return preferences && preferences->CostingMethod == QLatin1String("AVERAGE");
}

// The script helpers use this to reach the column just added, so they must follow its
// AddUsedColumn call directly. At least one column must exist: an empty list would ask for index
// -1.
TRptNode ItemRptLastColumn(const TNvxReport& report)
{
    const TRptList columns = report.Definition().Child("USEDCOLUMNS").List("COLUMN");
    return columns.Items(columns.Count() - 1);
}

// Appends the aliases in the order given to the columns the group already has.
void ItemRptGroupColumns(const TRptNode& group, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
}

// A group with its four switches off and no scripts serves only to order the rows. Groups rank in
// the order they are added, so the outer sort key has to be added first.
TRptNode ItemRptSortGroup(TNvxReport& report, const QString& alias)
{
    return report.AddReportGroup(alias, QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

// The total text that adds a quantity column (1-based n) only over rows whose child count
// (1-based c) is 0: parents stay out of the totals.
QString ItemRptLeafTotal(int c, int n)
{
    // The ">" before "=0" closes the field reference, so the test is "equals 0" and not "at least
    // 0". With c = 12 and n = 3 the text sums COLUMNVALUE_3 where COLUMNVALUE_12 is 0 and adds 0
    // for other rows.
    return Format(QStringLiteral("SUM(IIF(<First_Query.\"COLUMNVALUE_%d\">=0,<First_Query.\"COLUMNVALUE_%d\">,0),0,1)"), {c, n});
}

// The note line of a valuation's header (kind 5), rewritten before every run.
void ItemRptSetNote(const TRptNode& root)
{
    // Old notes go first, so that repeated runs do not pile them up and a note disappears once
    // nothing is waiting. The loop runs backwards because a deletion shifts the later entries
    // down.
    const TRptList headers = root.Child("REPORTHEADERS").List("HEADER");
    for (int i = headers.Count() - 1; i >= 0; --i)
        if (headers.Items(i).Integer("HEADERTYPE") == 5)
            headers.Delete(i);
    const QString note = PendingRecalcNote();
    if (note.isEmpty())
        return;
    const TRptNode h = headers.Add();
    h.SetInteger("HEADERTYPE", 5);
    h.SetText("TITLE", note);
    h.SetAlignment("ALIGNMENT", TRptAlignment::Center);
    h.SetInteger("FONTSIZE", 9);
    h.SetText("FONTNAME", QStringLiteral("Arial"));
    h.SetColour("FONTCOLOR", 255);
    h.SetFlag("FONTBOLD", true);
}

} // namespace

// Counts the items of type 0 that wait in ITEMHIST_RECALC and puts the number into the note text.
// The result is empty when nothing waits or no database is connected; a database error is passed
// on to the caller.
QString PendingRecalcNote()
{
    TIBDatabase* database = GetIBDatabase();
    if (!database || !database->Connected())
        return {};
    // A transaction of its own: the queue is only read, and what another attachment queued and
    // committed counts.
    TIBTransaction transaction;
    transaction.SetDefaultDatabase(database);
    // With read_committed and rec_version the query reads the newest committed version of a row
    // even while another transaction is changing it, and nowait makes a lock conflict fail at once
    // instead of holding up the report.
    transaction.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&transaction);
    // The start stands outside the try block: if it fails there is no transaction to undo, and the
    // error goes straight to the caller.
    transaction.StartTransaction();
    int waiting = 0;
    try {
        // An item queued three times counts once because of the distinct, and the inner join drops
        // queue rows whose item is not in ITEM.
        ExecSQLText(q, QStringLiteral("select count(distinct R.ITEMNO) from ITEMHIST_RECALC R inner join ITEM I on I.ITEMNO = R.ITEMNO "
                                      "where I.ITEMTYPE = 0"));
        // The number has to be copied before Close and Rollback end the result set it comes from.
        waiting = q.Eof() ? 0 : q.Fields(0).AsInteger();
        q.Close();
        // Nothing was written, so a rollback ends the transaction without losing anything.
        transaction.Rollback();
    } catch (...) {
        // The check is needed because the exception may come from a point where the transaction
        // has already ended; a second rollback would then raise an error of its own and hide the
        // first.
        if (transaction.InTransaction())
            transaction.Rollback();
        throw;
    }
    return waiting > 0 ? InvTxt::RECALC_PENDING.Text().arg(waiting) : QString();
}

// Gives code outside this file the same rewrite that the two valuation reports do in
// PrepareRelatedTables.
void SetPendingRecalcNote(const TRptNode& root)
{
    ItemRptSetNote(root);
}

// ------------------------------------------------------------------ item list

QString TNvxReportItemList::GetReportTitle()
{
    return InvTxt::ITEM_LIST_TITLE.Text();
}

bool TNvxReportItemList::HasViewRight() const
{
    return ItemRptRight("ITEMR");
}

// Shifts the text of the last added column to the right by 10 units per tree level and narrows it
// by the same amount, so its right edge stays in place. At INDENTLEVEL 2, Left grows by 20 and
// Width shrinks by 20.
void TNvxReportItemList::AddIndentScript()
{
    const TRptList scripts = ItemRptLastColumn(*this).List("USERSCRIPTS");
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).Left + ITEM.INDENTLEVEL * %d;"), {10}));
    scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).Width - ITEM.INDENTLEVEL * %d;"), {10}));
}

// Prints the last added column bold for items that have children. The style is set to plain before
// the test, so a row without children comes out plain whatever style the memo had before.
void TNvxReportItemList::AddParentBoldScript()
{
    const TRptList scripts = ItemRptLastColumn(*this).List("USERSCRIPTS");
    scripts.AddLine(QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"));
    scripts.AddLine(QStringLiteral("IF(ISCHILD.CHILDCOUNT >0) then  TfrxMemoView(Sender).FONT.STYLE := fsBold;"));
}

// Shared by DefineReport and RemoveExcludedColumns, so that a new definition and a rebuilt one get
// the same joins. A table added here reaches both.
void TNvxReportItemList::AddRelatedTables(const TRptList& tables)
{
    // Empty texts are not written, so a table gets only the settings that apply to it.
    const auto add = [&tables](const char* name, const QString& alias, const QString& filter, const QString& join) {
        const TRptNode t = tables.AddTable(QLatin1String(name));
        if (!alias.isEmpty())
            t.SetText("ALIASTABLENAME", alias);
        if (!filter.isEmpty())
            t.SetText("FIXEDFILTER", filter);
        if (!join.isEmpty())
            t.SetText("JOINFIELDS", join);
    };
    const QString date1 = QStringLiteral("PARAMDATE1");
    // Items without an indent level are left out of the list; the indent script calculates with
    // that level.
    add("ITEM", QString(), QStringLiteral("AND ITEM.INDENTLEVEL IS NOT NULL"), QString());
    // This has to come before the second and third unit, cost and enhanced unit joins, since they
    // take GETITEMQUANTITY.QUANTITY as an argument.
    add("GETITEMQUANTITY", QString(), QString(),
        Format(QStringLiteral("(ITEM.ITEMNO, %s, -1) ON ITEM.ITEMNO=GETITEMQUANTITY.ITEMNO_QTY"), {date1}));
    // The same procedure is joined twice, once per extra unit, and only the alias tells the two
    // apart. The alias in the join text must match ALIASTABLENAME, because the columns are
    // addressed as DEFQUANTITY2.DEFQTY and DEFQUANTITY3.DEFQTY.
    add("GETDEFAULTQTY", QStringLiteral("DEFQUANTITY2"), QString(),
        QStringLiteral("(ITEM.ITEMNO, GETITEMQUANTITY.QUANTITY, ITEM.RATIO2, 2) DEFQUANTITY2 ON DEFQUANTITY2.ITEMNO=ITEM.ITEMNO"));
    add("GETDEFAULTQTY", QStringLiteral("DEFQUANTITY3"), QString(),
        QStringLiteral("(ITEM.ITEMNO, GETITEMQUANTITY.QUANTITY, ITEM.RATIO3, 2) DEFQUANTITY3 ON DEFQUANTITY3.ITEMNO=ITEM.ITEMNO"));
    // A FIFO company's procedure is asked for the day after the as-of date.
    add("GET_COST_BY_COSTINGMETHOD", QString(), QString(),
        ItemRptFifo()
            ? Format(QStringLiteral("(ITEM.ITEMNO, %s + 1, GETITEMQUANTITY.QUANTITY) ON ITEM.ITEMNO = GET_COST_BY_COSTINGMETHOD.ITEMNO"), {date1})
            : Format(QStringLiteral("(ITEM.ITEMNO, %s, GETITEMQUANTITY.QUANTITY) ON ITEM.ITEMNO = GET_COST_BY_COSTINGMETHOD.ITEMNO"), {date1}));
    // The item's line of its latest budget and price adjustment up to the as-of date.
    add("MATERIALSTDCOSTDET", QStringLiteral("LASTBUDGETCOST"), QString(),
        Format(QStringLiteral("LASTBUDGETCOST ON ITEM.ITEMNO=LASTBUDGETCOST.ITEMNO AND LASTBUDGETCOST.ID=(SELECT ID FROM "
                              "GET_LASTSTANDARDCOSTADJID(ITEM.ITEMNO, %s))"),
               {date1}));
    // Supplies CHILDCOUNT, which both the bold script and the leaf totals read; without this join
    // neither would work.
    add("ISCHILD", QString(), QString(), QStringLiteral("(ITEM.ITEMNO, 1) ON ISCHILD.ITEMNO=ITEM.ITEMNO"));
    add("GET_ENHANCEDUNITITEM_RPT", QString(), QString(),
        QStringLiteral("(ITEM.ITEMNO, GETITEMQUANTITY.QUANTITY) ON GET_ENHANCEDUNITITEM_RPT.ITEMNO=ITEM.ITEMNO"));
    // Supplies the hierarchy key that DefineReport sorts by. It is joined for large item files
    // too, although those sort by ITEM.LFT.
    add("ITEM_INDENTED_VER3", QString(), QString(), QStringLiteral("(ITEM.ITEMNO) ON ITEM.ITEMNO=ITEM_INDENTED_VER3.ITEMNO_INDENT"));
}

void TNvxReportItemList::DefineReport()
{
    // The base class goes first. After that the order of calls counts: a script call belongs to
    // the column added just before it, so moving an AddUsedColumn line also moves the scripts to
    // another column.
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTables(root.Child("RELATEDTABLES").List("TABLE"));
    AddUsedColumn(QStringLiteral("ITEM.ITEMNO"), true);
    // Only the item number and the description are indented; the other columns get the bold script
    // alone and keep their place at any tree level.
    AddIndentScript();
    AddParentBoldScript();
    AddUsedColumn(QStringLiteral("ITEM.ITEMDESCRIPTION"), true);
    AddIndentScript();
    AddParentBoldScript();
    AddUsedColumn(QStringLiteral("GETITEMQUANTITY.QUANTITY"), true);
    AddParentBoldScript();
    const TPreferenceData* preferences = GetPreferenceData();
    // The control quantity is offered only when the company measures it, and it starts hidden.
    // Without preferences it is left out.
    if (preferences && preferences->ControlQtyMeasurement) {
        AddUsedColumn(QStringLiteral("GETITEMQUANTITY.CONTROLQTY"), true).SetFlag("VISIBLEONVIEW", false);
        AddParentBoldScript();
    }
    // The cost columns are part of the definition but start hidden.
    for (const char* alias : {"GET_COST_BY_COSTINGMETHOD.TOTCOST", "GET_COST_BY_COSTINGMETHOD.AVRCOST",
                              "GET_COST_BY_COSTINGMETHOD.LASTCOST"}) {
        AddUsedColumn(QLatin1String(alias), true).SetFlag("VISIBLEONVIEW", false);
        AddParentBoldScript();
    }
    for (const char* alias : {"ITEM.UNITPRICE", "ITEM.ITEMTYPE", "ITEM.INVENTORYGROUP"}) {
        const TRptNode c = AddUsedColumn(QLatin1String(alias), true);
        // The type of a parent prints bold: room for the longest type name so.
        if (QLatin1String(alias) == QLatin1String("ITEM.ITEMTYPE"))
            c.SetInteger("WIDTH", 120);
        AddParentBoldScript();
    }
    AddUsedColumn(QStringLiteral("ITEM.SUSPENDED"), true).SetFlag("VISIBLEONVIEW", false);
    AddParentBoldScript();
    // The item tree's order: by top parent, then by the hierarchy key (by the tree's left bound
    // in files of more than 50000 items).
    ItemRptSortGroup(*this, QStringLiteral("ITEM.FIRSTPARENTITEM"));
    // Without company data the hierarchy key is used, as for a small file.
    const TCompanyData* company = GetCompanyData();
    ItemRptSortGroup(*this, company && company->LargeItemCount ? QStringLiteral("ITEM.LFT") : QStringLiteral("ITEM_INDENTED_VER3.ITEM_INDENT"));
    // The joins of this list use PARAMDATE1 alone. The reports below whose joins also use
    // PARAMDATE2 set this option to 1.
    root.SetInteger("OPTIONPARAMDATE", 0);
}

// Brings a definition in line with the current settings once the base class has taken out the
// excluded columns. The totals written here refer to columns by position, so they must come after
// that removal; a column moved or removed later would leave them pointing at the wrong one.
void TNvxReportItemList::RemoveExcludedColumns(const TRptNode& root)
{
    TNvxReport::RemoveExcludedColumns(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // The joins are built anew rather than kept, because the cost join depends on the company's
    // current costing method. The clearing also takes the custom field table away, which is why it
    // is added again afterwards.
    tables.Clear();
    AddRelatedTables(tables);
    AddCustomFieldTable(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // The leaf totals can only test the child count if it is itself a column of the query, so it
    // is added when the definition lacks it: hidden, but marked as required.
    int c = IndexOfUsedColumn(root, QStringLiteral("ISCHILD.CHILDCOUNT"));
    if (c == -1) {
        const TRptNode added = columns.AddColumn(QStringLiteral("ISCHILD.CHILDCOUNT"));
        added.SetFlag("VISIBLEONVIEW", false);
        added.SetFlag("COLUMNISREQUIRED", true);
        c = IndexOfUsedColumn(root, QStringLiteral("ISCHILD.CHILDCOUNT"));
    }
    // IndexOfUsedColumn counts from 0 and the COLUMNVALUE names from 1: a child count found at
    // index 11 is COLUMNVALUE_12.
    ++c;
    for (int n = 1; n <= columns.Count(); ++n) {
        const TRptNode column = columns.Items(n - 1);
        const QString alias = column.Text("ALIASNAME");
        // Only quantities get the leaf total; the cost and price columns keep the total text they
        // have.
        if (alias == QLatin1String("GETITEMQUANTITY.QUANTITY") || alias == QLatin1String("GETITEMQUANTITY.CONTROLQTY") ||
            alias == QLatin1String("DEFQUANTITY2.DEFQTY") || alias == QLatin1String("DEFQUANTITY3.DEFQTY")) {
            column.SetText("USERTOTALTEXT", ItemRptLeafTotal(c, n));
            column.SetText("GRANDTOTALTEXT", ItemRptLeafTotal(c, n));
        }
    }
}

// ------------------------------------------------------------------ warehouse list

QString TNvxReportWarehouseList::GetReportTitle()
{
    return InvTxt::WH_LIST_TITLE.Text();
}

QString TNvxReportWarehouseList::GetReportDescription()
{
    return InvTxt::WH_LIST_DESC.Text();
}

void TNvxReportWarehouseList::DefineReport()
{
    TNvxReportWarehouse::DefineReport();
    // WAREHS comes first because the address procedure below takes its WAREHOUSEID as an argument.
    AddRelatedTable(QStringLiteral("WAREHS"), QString(), QString(), QString());
    AddRelatedTable(QStringLiteral("GETADDRESSWH"), QString(), QString(),
                    QStringLiteral("(WAREHS.WAREHOUSEID) ON WAREHS.WAREHOUSEID = GETADDRESSWH.WAREHOUSEID"));
    for (const char* alias : {"WAREHS.NAME", "WAREHS.DESCRIPTION", "WAREHS.PIC"})
        AddUsedColumn(QLatin1String(alias), true);
    AddUsedColumn(QStringLiteral("WAREHS.SUSPENDED"), true).SetFlag("VISIBLEONVIEW", false);
    // The three address lines are shown separately, while the address as one text starts hidden.
    for (const char* alias : {"WAREHS.ADDRESS1", "WAREHS.ADDRESS2", "WAREHS.ADDRESS3"})
        AddUsedColumn(QLatin1String(alias), true);
    AddUsedColumn(QStringLiteral("GETADDRESSWH.ADDRESS"), true).SetFlag("VISIBLEONVIEW", false);
    ItemRptSortGroup(*this, QStringLiteral("WAREHS.NAME"));
}

// ------------------------------------------------------------------ stock card and item history

void TNvxReportInventoryHistory::DefineReport()
{
    // Sets up what the stock card and the item history share: joins, item group and running
    // quantity. The derived reports call this first and then add their columns and the sorting
    // inside an item.
    TNvxReportWarehouse::DefineReport();
    const QString date1 = QStringLiteral("PARAMDATE1"), date2 = QStringLiteral("PARAMDATE2");
    // RGT-LFT = 1 keeps only items without children: bounds 4 and 5 enclose nothing, while 4 and 9
    // leave room for two items below. Rows in which either movement quantity is null drop out as
    // well.
    AddRelatedTable(QStringLiteral("ITEM"), QString(),
                    QStringLiteral("AND (ITEM.ITEMTYPE = 0) AND (ITEM.RGT-ITEM.LFT)=1 AND NOT((GET_ITEMSRCNOSTOCKCARD.QTYDBT IS NULL) OR "
                                   "(GET_ITEMSRCNOSTOCKCARD.QTYCRD IS NULL))"),
                    QString());
    // The chain of joins starts here: each history row's ITEMHISTID feeds the price and the source
    // document procedures that follow. The last argument is 0 here, and the stock card by control
    // quantity replaces it with 1.
    AddRelatedTable(QStringLiteral("VIEW_ITEMHISTBYITEM"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s, %s, 0) ON ITEM.ITEMNO=VIEW_ITEMHISTBYITEM.ITEMNO"), {date1, date2}));
    AddRelatedTable(QStringLiteral("GETITEMPRICEPRIME"), QString(), QString(),
                    QStringLiteral("(VIEW_ITEMHISTBYITEM.ITEMHISTID) ON VIEW_ITEMHISTBYITEM.ITEMHISTID = GETITEMPRICEPRIME.ITEMHISTID"));
    AddRelatedTable(QStringLiteral("GET_ITEMSRCNOSTOCKCARD"), QString(), QString(),
                    QStringLiteral("(VIEW_ITEMHISTBYITEM.ITEMHISTID, VIEW_ITEMHISTBYITEM.TRANSFERID, VIEW_ITEMHISTBYITEM.QUANTITY, 0) ON "
                                   "VIEW_ITEMHISTBYITEM.ITEMHISTID = GET_ITEMSRCNOSTOCKCARD.ITEMHISTID"));
    // The item's standard cost as last adjusted up to the end date, found by the class's own
    // join text alone.
    AddRelatedTable(QStringLiteral("MATERIALSTDCOSTDET"), QString(), QString(),
                    Format(QStringLiteral("LASTBUDGETCOST ON ITEM.ITEMNO=LASTBUDGETCOST.ITEMNO AND LASTBUDGETCOST.ID=(SELECT ID FROM "
                                          "GET_LASTSTANDARDCOSTADJID(ITEM.ITEMNO, %s))"),
                           {date2}))
        .SetText("ALIASTABLENAME", QStringLiteral("LASTBUDGETCOST"));
    // The running quantity starts at the opening quantity where an item's group begins.
    const TRptNode g = AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("ASC"), true, true, false, false,
                                      QStringLiteral("Report.variables['VarValue1'] := VIEW_ITEMHISTBYITEM.QTYBAL;"), QString());
    // The opening quantity stands in the item's header; PrepareRelatedTables hides its column and
    // lines it up with the running quantity.
    ItemRptGroupColumns(g, {"ITEM.ITEMNO", "ITEM.ITEMDESCRIPTION", "VIEW_ITEMHISTBYITEM.QTYBAL"});
    AddGroupColumnTotal(QStringLiteral("GET_ITEMSRCNOSTOCKCARD.QTYDBT"));
    AddGroupColumnTotal(QStringLiteral("GET_ITEMSRCNOSTOCKCARD.QTYCRD"));
    Definition().SetInteger("OPTIONPARAMDATE", 1);
    // These reports show movements through QTYDBT and QTYCRD, so the in and out pair is kept out.
    // The valuation detail does the opposite.
    ExcludedColumns << QStringLiteral("GET_ITEMSRCNOSTOCKCARD.QTYIN") << QStringLiteral("GET_ITEMSRCNOSTOCKCARD.QTYOUT");
}

void TNvxReportInventoryHistory::PrepareRelatedTables(const TRptNode& root)
{
    // Finds the opening quantity (b) and the running quantity (a) by alias, since their positions
    // depend on the definition handed in. Both stay -1 when the column is absent.
    TNvxReportWarehouse::PrepareRelatedTables(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    int a = -1, b = -1;
    for (int i = 0; i < columns.Count(); ++i) {
        const TRptNode c = columns.Items(i);
        const QString alias = c.Text("ALIASNAME");
        if (alias == QLatin1String("VIEW_ITEMHISTBYITEM.QTYBAL")) {
            // The item group's script copies this value into VarValue1, so the query must fetch it
            // even though it is not shown among the rows.
            c.SetFlag("COLUMNISREQUIRED", true);
            b = i;
        } else if (alias == QLatin1String("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1")) {
            // The list is emptied first because a second copy of the line would apply every
            // movement twice. With an opening quantity of 10, a row with 5 in and 0 out shows 15,
            // and a next row with 0 in and 3 out shows 12.
            c.List("USERSCRIPTS").Clear();
            c.List("USERSCRIPTS").AddLine(QStringLiteral("Report.variables['VarValue1'] := Report.variables['VarValue1'] + "
                                                         "GET_ITEMSRCNOSTOCKCARD.QTYDBT - GET_ITEMSRCNOSTOCKCARD.QTYCRD; "));
            c.SetText("TITLE", InvTxt::CAP_QUANTITY.Text());
            c.SetInteger("WIDTH", 60);
            c.SetText("CUSTOMVALUE", QStringLiteral("Report.variables['VarValue1']"));
            // A running balance already contains the rows before it, so adding its values up would
            // give no meaningful total.
            c.SetFlag("SHOWGRANDTOTAL", false);
            a = i;
        }
    }
    if (b <= 0)
        return;
    const TRptNode opening = columns.Items(b);
    // Emptied for the same reason as above: preparing the definition again must not stack the
    // placement lines.
    opening.List("USERSCRIPTS").Clear();
    opening.SetFlag("VISIBLEONVIEW", false);
    // The opening quantity in the item's header stands above the running quantity.
    if (a > 0 && columns.Items(a).Flag("VISIBLEONVIEW")) {
        // The report names its columns from 1, so a running quantity at index 6 is Column7.
        opening.List("USERSCRIPTS").AddLine(Format(QStringLiteral("TfrxMemoView(Sender).left := Column%d.left;"), {a + 1}));
        opening.List("USERSCRIPTS").AddLine(Format(QStringLiteral("TfrxMemoView(Sender).width := Column%d.width;"), {a + 1}));
    }
}

QString TNvxReportInventoryStockCard::GetReportTitle()
{
    return InvTxt::STOCK_CARD_TITLE.Text();
}

QString TNvxReportInventoryStockCard::GetReportDescription()
{
    return InvTxt::STOCK_CARD_DESC.Text();
}

void TNvxReportInventoryStockCard::DefineReport()
{
    // The base class adds the item group before the sort groups below, so rows are ordered by item
    // first and by date within an item.
    TNvxReportInventoryHistory::DefineReport();
    struct Col {
        const char* Alias;
        bool Shown;
    };
    // The order of this list is the order of the columns. The item number and the opening quantity
    // are hidden here because the item's header shows them.
    for (const Col& c : {Col{"VIEW_ITEMHISTBYITEM.TXDATE", true}, Col{"GET_ITEMSRCNOSTOCKCARD.TRANSTYPE", true},
                         Col{"GET_ITEMSRCNOSTOCKCARD.SOURCENO", true}, Col{"GET_ITEMSRCNOSTOCKCARD.DESCHIST", true},
                         Col{"GET_ITEMSRCNOSTOCKCARD.QTYDBT", true}, Col{"GET_ITEMSRCNOSTOCKCARD.QTYCRD", true},
                         Col{"GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", true}, Col{"VIEW_ITEMHISTBYITEM_WAREHOUSEID.NAME", true},
                         Col{"GETITEMPRICEPRIME.PRICEBASE", false}, Col{"GETITEMPRICEPRIME.PRICEPRIME", false},
                         Col{"ITEM.ITEMNO", false}, Col{"VIEW_ITEMHISTBYITEM.QTYBAL", false}})
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    ItemRptSortGroup(*this, QStringLiteral("VIEW_ITEMHISTBYITEM.TXDATE"));
    // Movements of the same day are ordered by their history ID. The running quantity is added up
    // in print order, so without this key its intermediate values could differ between runs.
    ItemRptSortGroup(*this, QStringLiteral("VIEW_ITEMHISTBYITEM.ITEMHISTID"));
    Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    Definition().SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

QString TNvxReportInventoryStockCardByControlQty::GetReportTitle()
{
    return InvTxt::STOCK_CARD_CQ_TITLE.Text();
}

QString TNvxReportInventoryStockCardByControlQty::GetReportDescription()
{
    return InvTxt::STOCK_CARD_CQ_DESC.Text();
}

void TNvxReportInventoryStockCardByControlQty::DefineReport()
{
    // Takes the complete stock card and then changes one join, so columns, groups and sorting stay
    // the same as there.
    TNvxReportInventoryStockCard::DefineReport();
    const TRptList tables = Definition().Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        if (tables.Items(i).Text("TABLENAME") == QLatin1String("VIEW_ITEMHISTBYITEM")) {
            // Apart from the last argument, 1 instead of 0, this repeats the join text of
            // TNvxReportInventoryHistory; a change to one has to be made in the other too.
            tables.Items(i).SetText("JOINFIELDS", Format(QStringLiteral("(ITEM.ITEMNO, %s, %s, 1) ON ITEM.ITEMNO=VIEW_ITEMHISTBYITEM.ITEMNO"),
                                                         {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
            break;
        }
}

QString TNvxReportItemHistoryList::GetReportTitle()
{
    return InvTxt::ITEM_HISTORY_TITLE.Text();
}

QString TNvxReportItemHistoryList::GetReportDescription()
{
    return InvTxt::ITEM_HISTORY_DESC.Text();
}

// Asks for the same right as the item list.
bool TNvxReportItemHistoryList::HasViewRight() const
{
    return ItemRptRight("ITEMR");
}

QString TNvxReportItemHistoryList::GetFilterColumn() const
{
    return QStringLiteral("ITEM.ITEMNO");
}

void TNvxReportItemHistoryList::DefineReport()
{
    // Uses the joins and the running quantity of the stock card but another choice of columns: the
    // base price is shown, the movement type is hidden, and the warehouse is left out.
    TNvxReportInventoryHistory::DefineReport();
    struct Col {
        const char* Alias;
        bool Shown;
    };
    for (const Col& c : {Col{"VIEW_ITEMHISTBYITEM.TXDATE", true}, Col{"GET_ITEMSRCNOSTOCKCARD.TRANSTYPE", false},
                         Col{"GET_ITEMSRCNOSTOCKCARD.DESCHIST", true}, Col{"GET_ITEMSRCNOSTOCKCARD.SOURCENO", true},
                         Col{"GETITEMPRICEPRIME.PRICEBASE", true}, Col{"GETITEMPRICEPRIME.PRICEPRIME", false},
                         Col{"GET_ITEMSRCNOSTOCKCARD.QTYDBT", true}, Col{"GET_ITEMSRCNOSTOCKCARD.QTYCRD", true},
                         Col{"GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", true}, Col{"ITEM.ITEMNO", false},
                         Col{"VIEW_ITEMHISTBYITEM.QTYBAL", false}})
        AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    ItemRptSortGroup(*this, QStringLiteral("VIEW_ITEMHISTBYITEM.TXDATE"));
    // As on the stock card, the history ID fixes the order within a day, on which the running
    // quantity depends.
    ItemRptSortGroup(*this, QStringLiteral("VIEW_ITEMHISTBYITEM.ITEMHISTID"));
    Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ valuation

QString TNvxReportInventoryValuationSummary::GetReportTitle()
{
    return InvTxt::VALUATION_TITLE.Text();
}

QString TNvxReportInventoryValuationSummary::GetReportDescription()
{
    return InvTxt::VALUATION_DESC.Text();
}

void TNvxReportInventoryValuationSummary::DefineReport()
{
    TNvxReportInventory::DefineReport();
    const QString date1 = QStringLiteral("PARAMDATE1"), date2 = QStringLiteral("PARAMDATE2");
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QStringLiteral("AND (ITEM.ITEMTYPE = 0)"), QString());
    AddRelatedTable(QStringLiteral("VIEW_ITEMTOT"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s, %s) ON ITEM.ITEMNO = VIEW_ITEMTOT.ITMNO"), {date1, date2}));
    // GET_OBITEMS counts what was on hand before its date, so the start date gives the opening
    // balance without the movements of that day.
    AddRelatedTable(QStringLiteral("GET_OBITEMS"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s) ON ITEM.ITEMNO=GET_OBITEMS.ITMNO"), {date1}));
    // The same procedure gives the closing balance when asked for the day after the end date. For
    // a range from day 1 to day 10 the opening asks for day 1 and the closing for day 11, so
    // movements on day 10 are included. The alias in the join text and ALIASTABLENAME must agree.
    AddRelatedTable(QStringLiteral("GET_OBITEMS"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s + 1) ENDINGOBITEMS ON ITEM.ITEMNO=ENDINGOBITEMS.ITMNO"), {date2}))
        .SetText("ALIASTABLENAME", QStringLiteral("ENDINGOBITEMS"));
    // The item's line of the latest item standard-cost document (the highest ID among those of
    // the latest effective date). No column reads it; it is there for users who add its columns.
    AddRelatedTable(QStringLiteral("ITEMSTANDARDCOSTDET"), QString(), QString(),
                    QStringLiteral("ON ITEMSTANDARDCOSTDET.ITEMNO=ITEM.ITEMNO AND ITEMSTANDARDCOSTDET.ID=(SELECT MAX(ID) FROM "
                                   "ITEMSTANDARDCOST WHERE EFFECTIVEDATE=(SELECT MAX(EFFECTIVEDATE) FROM ITEMSTANDARDCOST)) "));
    AddUsedColumn(QStringLiteral("ITEM.ITEMNO"), true);
    AddUsedColumn(QStringLiteral("ITEM.ITEMDESCRIPTION"), false);
    for (const char* alias : {"GET_OBITEMS.QTYBAL", "GET_OBITEMS.COSTBAL", "VIEW_ITEMTOT.QTYIN", "VIEW_ITEMTOT.VALUEIN",
                              "VIEW_ITEMTOT.QTYOUT", "VIEW_ITEMTOT.VALUEOUT"})
        AddUsedColumn(QLatin1String(alias), true);
    // Opening and closing balances come from the same procedure, so the closing columns get their
    // titles here.
    AddUsedColumnTitled(QStringLiteral("ENDINGOBITEMS.QTYBAL"), InvTxt::CAP_QUANTITY.Text(), true);
    AddUsedColumnTitled(QStringLiteral("ENDINGOBITEMS.COSTBAL"), InvTxt::COL_BAL_VALUE.Text(), true);
    ItemRptSortGroup(*this, QStringLiteral("ITEM.ITEMNO"));
    Definition().SetInteger("OPTIONPARAMDATE", 1);
    Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", true);
}

void TNvxReportInventoryValuationSummary::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportInventory::PrepareRelatedTables(root);
    // Done at preparation and not in DefineReport, because the number of waiting items can change
    // between two runs of the same definition.
    ItemRptSetNote(root);
}

QString TNvxReportInventoryValuationDet::GetReportTitle()
{
    return InvTxt::VALUATION_DET_TITLE.Text();
}

QString TNvxReportInventoryValuationDet::GetReportDescription()
{
    return InvTxt::VALUATION_DET_DESC.Text();
}

namespace {
// Used both in DefineReport and in PrepareRelatedTables, which puts it back when only items with
// transactions are wanted. It keeps items of type 0 without children and drops rows in which
// either movement quantity is null.
const char* const ValDetItemFilter =
    "AND (ITEM.ITEMTYPE = 0) AND (ITEM.RGT-ITEM.LFT)=1 AND NOT((GET_ITEMSRCNO.QTYDBT IS NULL) OR (GET_ITEMSRCNO.QTYCRD IS NULL))";
}

void TNvxReportInventoryValuationDet::DefineReport()
{
    TNvxReportInventory::DefineReport();
    const TRptNode root = Definition();
    const QString date1 = QStringLiteral("PARAMDATE1"), date2 = QStringLiteral("PARAMDATE2");
    // ITEM has to stay the first related table, because PrepareRelatedTables rewrites the filter
    // of the table at index 0.
    AddRelatedTable(QStringLiteral("ITEM"), QString(), QLatin1String(ValDetItemFilter), QString());
    AddRelatedTable(QStringLiteral("VIEW_ITEMHISTBYITEM"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s, %s, 0) ON ITEM.ITEMNO=VIEW_ITEMHISTBYITEM.ITEMNO"), {date1, date2}));
    AddRelatedTable(QStringLiteral("GETITEMPRICEPRIME"), QString(), QString(),
                    QStringLiteral("(VIEW_ITEMHISTBYITEM.ITEMHISTID) ON VIEW_ITEMHISTBYITEM.ITEMHISTID = GETITEMPRICEPRIME.ITEMHISTID"));
    AddRelatedTable(QStringLiteral("GET_ITEMSRCNO"), QString(), QString(),
                    QStringLiteral("(VIEW_ITEMHISTBYITEM.ITEMHISTID, 0) ON VIEW_ITEMHISTBYITEM.ITEMHISTID = GET_ITEMSRCNO.ITEMHISTID"));
    // The unit cost columns COSTIN and COSTOUT are added only for a company that values at average
    // cost; the quantity and value columns do not depend on the method.
    const bool average = ItemRptAverage();
    struct Col {
        const char* Alias;
        bool Shown;
        bool AverageOnly;
    };
    for (const Col& c : {Col{"VIEW_ITEMHISTBYITEM.TXDATE", true, false}, Col{"GET_ITEMSRCNO.TRANSTYPE", true, false},
                         Col{"GET_ITEMSRCNO.DESCHIST", false, false}, Col{"GET_ITEMSRCNO.SOURCENO", true, false},
                         Col{"GETITEMPRICEPRIME.PRICEBASE", false, false}, Col{"GETITEMPRICEPRIME.PRICEPRIME", false, false},
                         Col{"GET_ITEMSRCNO.QTYIN", true, false}, Col{"GET_ITEMSRCNO.COSTIN", true, true},
                         Col{"GET_ITEMSRCNO.VALUEIN", true, false}, Col{"GET_ITEMSRCNO.QTYOUT", true, false},
                         Col{"GET_ITEMSRCNO.COSTOUT", true, true}, Col{"GET_ITEMSRCNO.VALUEOUT", true, false},
                         Col{"GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", true, false}, Col{"GET_REPORTCUSTOMFIELD.CUSTOMFIELD2", true, false},
                         Col{"ITEM.ITEMNO", false, false}, Col{"ITEM.ITEMDESCRIPTION", false, false}}) {
        if (!c.AverageOnly || average)
            AddUsedColumn(QLatin1String(c.Alias), c.Shown);
    }
    // The opening figures are hidden among the rows but required, since the group scripts below
    // read them into VarValue1 and VarValue2.
    AddUsedColumn(QStringLiteral("VIEW_ITEMHISTBYITEM.QTYBAL"), false).SetFlag("COLUMNISREQUIRED", true);
    AddUsedColumn(QStringLiteral("VIEW_ITEMHISTBYITEM.COSTBAL"), false).SetFlag("COLUMNISREQUIRED", true);
    AddUsedColumn(QStringLiteral("VIEW_ITEMHISTBYITEM.ITEMHISTID"), false);

    const TRptNode groups = root.Child("REPORTGROUPS");
    groups.SetInteger("DEVIDEDCOLUMN", 2);
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    // Every item on a page of its own, its opening figures in the header.
    TRptNode g = AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("ASC"), true, false, false, false, QString(), QString());
    // Belongs to the first of two groups on the item number: this one carries the header and the
    // page break, while the second sets the starting values.
    g.SetFlag("PAGEBREAK", true);
    ItemRptGroupColumns(g, {"ITEM.ITEMNO", "ITEM.ITEMDESCRIPTION", "VIEW_ITEMHISTBYITEM.QTYBAL", "VIEW_ITEMHISTBYITEM.COSTBAL"});
    // The running figures start at the opening quantity and value.
    g = AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QStringLiteral("ASC"), false, true, false, false,
                       QStringLiteral("Report.variables['VarValue1'] := VIEW_ITEMHISTBYITEM.QTYBAL;"), QString());
    // Adds to the script passed with the group, so both variables are reset where an item begins.
    // Without this line the running value would carry on from the previous item.
    g.List("SCRIPTS").AddLine(QStringLiteral("Report.variables['VarValue2'] := VIEW_ITEMHISTBYITEM.COSTBAL;"));
    for (const char* alias : {"GET_ITEMSRCNO.QTYIN", "GET_ITEMSRCNO.VALUEIN", "GET_ITEMSRCNO.QTYOUT", "GET_ITEMSRCNO.VALUEOUT"})
        AddGroupColumnTotal(QLatin1String(alias));
    // Date and then history ID, since the running quantity and value build up row by row in this
    // order.
    ItemRptSortGroup(*this, QStringLiteral("VIEW_ITEMHISTBYITEM.TXDATE"));
    ItemRptSortGroup(*this, QStringLiteral("VIEW_ITEMHISTBYITEM.ITEMHISTID"));
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    // The starting value of the switch; PrepareRelatedTables reads it again to choose the item
    // filter.
    root.SetFlag("SHOWONLYWITHTRANS", true);
    root.SetText("TEXTONLYWITHTRANS", InvTxt::ONLY_WITH_TRANS.Text());
    root.SetFlag("OPTIONSHOWONLYWITHTRANS", true);
    ExcludedColumns << QStringLiteral("GET_ITEMSRCNO.QTYCRD") << QStringLiteral("GET_ITEMSRCNO.QTYDBT");
}

void TNvxReportInventoryValuationDet::PrepareRelatedTables(const TRptNode& root)
{
    // Gives the two custom columns their running figures and sets the item filter by the switch,
    // working on the definition passed in and not on the one DefineReport built.
    TNvxReportInventory::PrepareRelatedTables(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i) {
        const TRptNode c = columns.Items(i);
        const QString alias = c.Text("ALIASNAME");
        if (alias == QLatin1String("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1")) {
            c.List("USERSCRIPTS").Clear();
            // A movement usually fills only one side, so null counts as 0 and does not spoil the
            // balance. From an opening quantity of 10, a row with QTYIN null and QTYOUT 4 gives 6.
            // The list is emptied first so that the script is not applied twice.
            c.List("USERSCRIPTS").AddLine(QStringLiteral(
                "Report.variables['VarValue1'] := Report.variables['VarValue1'] + IIF(GET_ITEMSRCNO.QTYIN = Null, 0 , "
                "GET_ITEMSRCNO.QTYIN) - IIF(GET_ITEMSRCNO.QTYOUT = Null, 0 , GET_ITEMSRCNO.QTYOUT);"));
            c.SetText("TITLE", InvTxt::CAP_QUANTITY.Text());
            c.SetText("CUSTOMVALUE", QStringLiteral("Report.variables['VarValue1']"));
            c.SetFlag("SHOWGRANDTOTAL", false);
        } else if (alias == QLatin1String("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2")) {
            c.List("USERSCRIPTS").Clear();
            // The same calculation for the value, kept in VarValue2: an opening value of 100 with
            // 50 in and null out gives 150.
            c.List("USERSCRIPTS").AddLine(QStringLiteral(
                "Report.variables['VarValue2'] := Report.variables['VarValue2'] + IIF(GET_ITEMSRCNO.VALUEIN = Null, 0 , "
                "GET_ITEMSRCNO.VALUEIN) - IIF(GET_ITEMSRCNO.VALUEOUT = Null, 0 , GET_ITEMSRCNO.VALUEOUT);"));
            c.SetText("TITLE", InvTxt::COL_BAL_VALUE.Text());
            c.SetText("CUSTOMVALUE", QStringLiteral("Report.variables['VarValue2']"));
            c.SetFlag("SHOWGRANDTOTAL", false);
        }
    }
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // With the switch off, the test for null quantities is left out, so items without a movement
    // in the range are not filtered away. The count is checked first because an empty list has no
    // entry 0.
    if (tables.Count() > 0)
        tables.Items(0).SetText("FIXEDFILTER", root.Flag("SHOWONLYWITHTRANS") ? QString::fromLatin1(ValDetItemFilter)
                                                                              : QStringLiteral("AND (ITEM.ITEMTYPE = 0) AND (ITEM.RGT-ITEM.LFT)=1"));
    ItemRptSetNote(root);
}

// ------------------------------------------------------------------ registration

void RegisterItemReports()
{
    // The query objects are registered before the reports whose joins name them.
    // TNvxReportInventoryHistory is not in the list below, as it only serves as the common base of
    // the stock card and the item history.
    RegisterItemReportObjects();
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportInventoryValuationSummary>(), &ReportClassOf<TNvxReportInventoryValuationDet>(),
         &ReportClassOf<TNvxReportItemHistoryList>(), &ReportClassOf<TNvxReportInventoryStockCard>(),
         &ReportClassOf<TNvxReportInventoryStockCardByControlQty>(), &ReportClassOf<TNvxReportWarehouseList>(),
         &ReportClassOf<TNvxReportItemList>()});
}
