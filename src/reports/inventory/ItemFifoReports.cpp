/*
 * Sets up a valuation report that prints stock movements with the cost layers they used beside the
 * layers left in stock. The query objects map database columns to captions, and registration lets
 * a table name or alias find its object. DefineReport stores variables, joined tables, columns and
 * groups in the report definition; much of this is script text that runs later, when the report
 * prints. The scripts share nine report variables: the group script clears sums per item, the
 * detail script picks rows and adds up stock layers, and cell scripts add up movement layers.
 */
#include "reports/inventory/ItemFifoReports.h"

#include "core/PreferenceData.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/inventory/ItemFifoAgingText.h"
#include "reports/inventory/ItemReportObjects.h"
#include "reports/inventory/ItemReports.h"
#include "rtl/Format.h"

namespace FifoTxt = ItemFifoAgingText;

// The second argument names the parent's class info and follows the C++ base class in the header.
// TNvObjFIFOBal_ItemHist hangs under TNvObjView_ItemHist, the other three directly under
// TNvCustomObjSPROC. A change of base class has to be made in both places.
NV_IMPLEMENT_CLASS(TNvObjView_ItemHist, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_ItemHist>, {})
NV_IMPLEMENT_CLASS(TNvObjFIFOBal_ItemHist, &TNvObjView_ItemHist::ClassInfo(), &NvFactory<TNvObjFIFOBal_ItemHist>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_FirstLast_ItemHistID, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_FirstLast_ItemHistID>, {})
NV_IMPLEMENT_CLASS(TNvObjView_ItemHistFifoMaxSeq, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_ItemHistFifoMaxSeq>, {})

namespace {

// Describes the set-up of one property. Prop points at a member of the object being defined and is
// not owned here; the rows live just as long as the call to FifoColumns.
struct FifoColumn {
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    // A row that gives no width gets 80, as HISTSEQ does; QTYIN passes 70 instead.
    int Width = 80;
};

// Touches just these three settings of the listed properties, so a derived class can call it for
// its extra columns after the base class has set up its own.
void FifoColumns(std::initializer_list<FifoColumn> columns)
{
    for (const FifoColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

QString FifoJoined(const TResString& first, const TResString& second)
{
    return Format(QStringLiteral("%s %s"), {first.Text(), second.Text()});
}

// Keeps items of type 0 without children, tested both by the tree bounds and by a search for items
// naming this one as parent. LFT 7 with RGT 8 passes (8-7=1); LFT 7 with RGT 12 has nodes in
// between and fails. The text begins with AND, so it has to follow another condition.
const char* const FifoLeafFilter =
    "AND ((ITEM.ITEMTYPE = 0) AND (ITEM.RGT-ITEM.LFT)=1AND NOT EXISTS (SELECT H2.ITEMNO FROM ITEM H2 WHERE H2.PARENTITEM=ITEM.ITEMNO))";

QString FifoItemFilter(bool onlyWithMovements)
{
    // The leaf condition is written out again in the longer text below, so a change to
    // FifoLeafFilter has to be repeated there, or the option would change which items count as
    // leaves.
    if (!onlyWithMovements)
        return QLatin1String(FifoLeafFilter);
    // Only items with a history row dated in the range.
    return Format(QStringLiteral("AND EXISTS (SELECT H1.ITEMNO FROM ITEMHIST H1 WHERE H1.ITEMNO=ITEM.ITEMNO AND H1.TXDATE BETWEEN %s AND %s) "
                                 "AND ((ITEM.ITEMTYPE = 0) AND (ITEM.RGT-ITEM.LFT)=1AND NOT EXISTS (SELECT H2.ITEMNO FROM ITEM H2 WHERE "
                                 "H2.PARENTITEM=ITEM.ITEMNO))"),
                  {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")});
}

// Turns a variable name into the text that the Format lists take. The name is not checked, so it
// has to be spelled as in AddFIFOVariables.
QString FifoVariable(const char* name)
{
    return QLatin1String(name);
}

} // namespace

// ------------------------------------------------------------------ query objects

void TNvObjView_ItemHist::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_ITEMHIST"));
    SetKeyField(QStringLiteral("ITEMHISTID"));
    // One procedure serves both the movement layers and the stock layers, so the object defines
    // the columns of both. SetFIFOExcludedColumns later lists, per alias, the half that does not
    // belong to it.
    FifoColumns({{&Qty, "QTY", FifoTxt::FIFO_QUANTITY.Text()},
                 {&Cost, "COST", FifoTxt::FIFO_COST_UNIT.Text()},
                 {&ValueAll, "VALUEALL", FifoTxt::FIFO_BAL_VALUE.Text()},
                 {&QtyIn, "QTYIN", FifoTxt::FIFO_QTY_IN.Text(), 70},
                 {&CostIn, "COSTIN", FifoJoined(FifoTxt::FIFO_COST, FifoTxt::FIFO_IN), 70},
                 {&ValueIn, "VALUEIN", FifoTxt::FIFO_VALUE_IN.Text(), 70},
                 {&QtyOut, "QTYOUT", FifoTxt::FIFO_QTY_OUT.Text(), 70},
                 {&CostOut, "COSTOUT", FifoJoined(FifoTxt::FIFO_COST, FifoTxt::FIFO_OUT), 70},
                 {&ValueOut, "VALUEOUT", FifoTxt::FIFO_VALUE_OUT.Text(), 70},
                 {&HistSeq, "HISTSEQ", FifoTxt::FIFO_SEQ.Text()}});
    // The layer's number orders the rows; it is not a column to offer.
    HistSeq.SetVisible(false);
}

void TNvObjFIFOBal_ItemHist::DefineFields()
{
    // The inherited call comes first and sets the table name and the shared columns. The source
    // name below then gives this object a second name, which has to equal the ALIASTABLENAME of
    // the stock layer join in AddFIFOTables; otherwise that join would not be matched with CDTXNO
    // and CDTYPE.
    TNvObjView_ItemHist::DefineFields();
    SetReportSourceName(QStringLiteral("FIFOBAL_ITEMHIST"));
    FifoColumns({{&CdTxNo, "CDTXNO", FifoJoined(FifoTxt::FIFO_COST, FifoTxt::FIFO_INVOICE_NO), 120},
                 {&CdType, "CDTYPE", FifoJoined(FifoTxt::FIFO_COST, FifoTxt::FIFO_TYPE), 120}});
    // These are the same code and text lists that TNvObjGet_ItemSrcNo uses, so a kind of document
    // reads the same for the movement and for the layer it made.
    NvSetCoded(CdType, ItemSourceMovementCodes(), ItemSourceMovementTexts());
    CdType.SetHasValueList(true);
}

void TNvObjGet_FirstLast_ItemHistID::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_FIRSTLAST_ITEMHISTID"));
    SetKeyField(QStringLiteral("FIRSTID"));
    // The captions are empty because these values feed other procedures instead of being printed.
    // FIRSTID to LASTQUANTITY bound the movement's own layers, FIRSTBALID to LASTBALQTY the layers
    // in stock, and ITEMHISTID carries the history row back for the join condition.
    FifoColumns({{&FirstID, "FIRSTID", QString()},
                 {&FirstQuantity, "FIRSTQUANTITY", QString()},
                 {&LastId, "LASTID", QString()},
                 {&LastQuantity, "LASTQUANTITY", QString()},
                 {&ItemHistId, "ITEMHISTID", QString()},
                 {&FirstBalId, "FIRSTBALID", QString()},
                 {&FirstBalQty, "FIRSTBALQTY", QString()},
                 {&LastBalId, "LASTBALID", QString()},
                 {&LastBalQty, "LASTBALQTY", QString()}});
}

void TNvObjView_ItemHistFifoMaxSeq::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_ITEMHISTFIFOMAXSEQ"));
    SetKeyField(QStringLiteral("ITEMHISTID"));
    FifoColumns({{&MaxSeqTx, "MAXSEQTX", Format(QStringLiteral("%s"), {FifoTxt::FIFO_SEQ.Text()})},
                 {&MaxSeqBal, "MAXSEQBAL", FifoJoined(FifoTxt::FIFO_SEQ, FifoTxt::FIFO_BALANCE)}});
    // Not offered as columns, yet still needed: the detail and cell scripts compare the layer
    // numbers with these two counts to decide what prints.
    MaxSeqTx.SetVisible(false);
    MaxSeqBal.SetVisible(false);
}

// ------------------------------------------------------------------ report

int TNvxReportInventoryValuationDetFIFO::GetIndexGroup()
{
    // Listed only while the company costs first in first out (the preference's text exactly).
    const TPreferenceData* preferences = GetPreferenceData();
    // Without preferences the answer is -1 too, the same as under another costing method. The
    // comparison is case-sensitive, so "Fifo" would also give -1.
    return preferences && preferences->CostingMethod == QLatin1String("FIFO") ? TNvxReportInventory::GetIndexGroup() : -1;
}

QString TNvxReportInventoryValuationDetFIFO::GetReportTitle()
{
    return FifoTxt::FIFO_DET_TITLE.Text();
}

QString TNvxReportInventoryValuationDetFIFO::GetReportDescription()
{
    return FifoTxt::FIFO_DET_DESC.Text();
}

void TNvxReportInventoryValuationDetFIFO::AddFIFOVariables()
{
    // The scripts compare and add to these variables before they have assigned them, so they must
    // exist from the start. The names are repeated as plain text in the column and group scripts.
    const TRptList vars = Definition().List("REPORTVARIABLE");
    for (const char* name : {"SumQtyIn", "SumValueIn", "SumQtyOut", "SumValueOut", "SumQtyBal", "SumValueBal", "ItemHist",
                             "FirstItemHistEntry", "LastItemNo"})
        vars.AddVariable(QLatin1String(name)).SetText("VARIABLEVALUE", QStringLiteral("0"));
}

void TNvxReportInventoryValuationDetFIFO::AddFIFOTables()
{
    // These are parameter names that go into the join text as they stand, not date values.
    const QString date1 = QStringLiteral("PARAMDATE1"), date2 = QStringLiteral("PARAMDATE2");
    // ITEM is added before the other tables because PrepareRelatedTables replaces the filter of
    // the table at index 0. Passing true here agrees with the SHOWONLYWITHTRANS default that
    // DefineReport sets.
    AddRelatedTable(QStringLiteral("ITEM"), QString(), FifoItemFilter(true), QString());
    // From here on a table takes its arguments from tables joined before it: the item gives its
    // history rows, a history row its source document and layer bounds, and the bounds give the
    // layers. Moving a call up would make it refer to a table not yet joined.
    AddRelatedTable(QStringLiteral("VIEW_ITEMHISTBYITEM"), QString(), QString(),
                    Format(QStringLiteral("(ITEM.ITEMNO, %s, %s, 0) ON ITEM.ITEMNO=VIEW_ITEMHISTBYITEM.ITEMNO"), {date1, date2}));
    AddRelatedTable(QStringLiteral("GET_ITEMSRCNO"), QString(), QString(),
                    QStringLiteral("(VIEW_ITEMHISTBYITEM.ITEMHISTID, 0) ON VIEW_ITEMHISTBYITEM.ITEMHISTID = GET_ITEMSRCNO.ITEMHISTID"));
    AddRelatedTable(QStringLiteral("GET_FIRSTLAST_ITEMHISTID"), QString(), QString(),
                    QStringLiteral("(VIEW_ITEMHISTBYITEM.ITEMHISTID) ON VIEW_ITEMHISTBYITEM.ITEMHISTID = GET_FIRSTLAST_ITEMHISTID.ITEMHISTID"));
    // The last argument, 0, asks for the movement's own layers. The alias is needed because the
    // same procedure is joined again below, and the scripts must tell the two sets of columns
    // apart.
    AddRelatedTable(QStringLiteral("VIEW_ITEMHIST"), QString(), QString(),
                    QStringLiteral("(VIEW_ITEMHISTBYITEM.ITEMHISTID, GET_FIRSTLAST_ITEMHISTID.FIRSTID, GET_FIRSTLAST_ITEMHISTID.FIRSTQUANTITY, "
                                   "GET_FIRSTLAST_ITEMHISTID.LASTID, GET_FIRSTLAST_ITEMHISTID.LASTQUANTITY, 0) FIFO_ITEMHIST ON  "
                                   "FIFO_ITEMHIST.HISTID = GET_FIRSTLAST_ITEMHISTID.ITEMHISTID"))
        .SetText("ALIASTABLENAME", QStringLiteral("FIFO_ITEMHIST"));
    // The last argument, 1, asks for the stock layers after the movement. Neither layer join has a
    // condition on the other, so their rows multiply: 2 movement layers and 3 stock layers give 6
    // rows, of which the detail script prints 3.
    AddRelatedTable(QStringLiteral("VIEW_ITEMHIST"), QString(), QString(),
                    QStringLiteral("(VIEW_ITEMHISTBYITEM.ITEMHISTID, GET_FIRSTLAST_ITEMHISTID.FIRSTBALID, GET_FIRSTLAST_ITEMHISTID.FIRSTBALQTY, "
                                   "GET_FIRSTLAST_ITEMHISTID.LASTBALID,GET_FIRSTLAST_ITEMHISTID.LASTBALQTY, 1) FIFOBAL_ITEMHIST ON  "
                                   "FIFOBAL_ITEMHIST.HISTID = GET_FIRSTLAST_ITEMHISTID.ITEMHISTID"))
        .SetText("ALIASTABLENAME", QStringLiteral("FIFOBAL_ITEMHIST"));
    // Takes the history row and the same eight bounds as the two layer joins, so its counts match
    // the layers they return. With both counts on the row, the script can pick rows without
    // looking ahead.
    AddRelatedTable(QStringLiteral("VIEW_ITEMHISTFIFOMAXSEQ"), QString(), QString(),
                    QStringLiteral("(GET_FIRSTLAST_ITEMHISTID.ITEMHISTID, GET_FIRSTLAST_ITEMHISTID.FIRSTID, GET_FIRSTLAST_ITEMHISTID.FIRSTQUANTITY, "
                                   "GET_FIRSTLAST_ITEMHISTID.LASTID, GET_FIRSTLAST_ITEMHISTID.LASTQUANTITY, GET_FIRSTLAST_ITEMHISTID.FIRSTBALID, "
                                   "GET_FIRSTLAST_ITEMHISTID.FIRSTBALQTY, GET_FIRSTLAST_ITEMHISTID.LASTBALID,GET_FIRSTLAST_ITEMHISTID.LASTBALQTY) "
                                   "ON  VIEW_ITEMHISTFIFOMAXSEQ.ITEMHISTID = GET_FIRSTLAST_ITEMHISTID.ITEMHISTID"));
}

void TNvxReportInventoryValuationDetFIFO::SetMovementCellScript(const TRptNode& column)
{
    // Hides the movement cells on rows that exist just to show further stock layers. With 1
    // movement layer and 3 stock layers, three rows print; on the second and third, stock layer 2
    // or 3 is above MAXSEQTX = 1, so the movement is not repeated.
    const TRptList scripts = column.List("USERSCRIPTS");
    scripts.Clear();
    scripts.AddLine(QStringLiteral("TfrxMemoView(Sender).Visible := not (FIFOBAL_ITEMHIST.HISTSEQ > VIEW_ITEMHISTFIFOMAXSEQ.MAXSEQTX);"));
}

void TNvxReportInventoryValuationDetFIFO::SetBalanceCellScript(const TRptNode& column)
{
    // The mirror case: with 3 movement layers and 2 stock layers, the third row has movement layer
    // 3 above MAXSEQBAL = 2, so its stock cells stay empty. The detail script repeats this
    // condition when it adds up the balance; change both together, or the footer will differ from
    // the printed cells.
    const TRptList scripts = column.List("USERSCRIPTS");
    scripts.Clear();
    scripts.AddLine(QStringLiteral("TfrxMemoView(Sender).Visible := (not (FIFO_ITEMHIST.HISTSEQ > VIEW_ITEMHISTFIFOMAXSEQ.MAXSEQBAL) or "
                                   "(FIFOBAL_ITEMHIST.HISTSEQ = NULL) );"));
}

void TNvxReportInventoryValuationDetFIFO::AddRunningSumScript(const TRptNode& column, const QString& variable)
{
    // Does not clear the list, because the new lines test the Visible value that the cell's
    // earlier line has just set. Hidden repeats of a layer are thus left out of the sum.
    const TRptList scripts = column.List("USERSCRIPTS");
    scripts.AddLine(QStringLiteral("if ReportMasterData.Visible and TfrxMemoView(sender).Visible then"));
    // "%0:s" goes back to the first argument and the next "%s" takes the second. With SumQtyIn and
    // FIFO_ITEMHIST.QTYIN the line adds QTYIN to Report.Variables['SumQtyIn'], naming the variable
    // on both sides.
    scripts.AddLine(Format(QStringLiteral("  Report.Variables['%s'] := Report.Variables['%0:s'] + %s;"), {variable, column.Text("ALIASNAME")}));
    column.SetText("USERTOTALTEXT", Format(QStringLiteral("Report.Variables['%s']"), {variable}));
}

void TNvxReportInventoryValuationDetFIFO::AddFIFOColumns()
{
    const TRptList detail = Definition().Child("USEDCOLUMNS").List("SCRIPTS");
    detail.Clear();
    // Of the joined rows, those with equal layer numbers print, plus one row for each layer the
    // longer side has left over. With 3 movement and 2 stock layers these are (1,1), (2,2) and
    // (3,1); with 1 and 3 they are (1,1), (1,2) and (1,3). The null test keeps a movement layer
    // that has no stock layer beside it. A null QTYIN hides the row and exits, so the lines added
    // below do not run for it.
    for (const char* line : {"  if (FIFO_ITEMHIST.QTYIN = null) then begin",
                             "    ReportMasterData.Visible := False;",
                             "    exit;",
                             "  end else begin",
                             "    ReportMasterData.Visible := True;",
                             "  end;",
                             "  if (VIEW_ITEMHISTFIFOMAXSEQ.MAXSEQTX >= VIEW_ITEMHISTFIFOMAXSEQ.MAXSEQBAL) then begin",
                             "    if FIFO_ITEMHIST.HISTSEQ <= VIEW_ITEMHISTFIFOMAXSEQ.MAXSEQBAL then begin",
                             "      if FIFO_ITEMHIST.HISTSEQ = FIFOBAL_ITEMHIST.HISTSEQ then ReportMasterData.Visible := True",
                             "      else ReportMasterData.Visible := False;",
                             "    end else if (VIEW_ITEMHISTFIFOMAXSEQ.MAXSEQTX > VIEW_ITEMHISTFIFOMAXSEQ.MAXSEQBAL) then begin",
                             "      if ((FIFOBAL_ITEMHIST.HISTSEQ = 1) or (FIFOBAL_ITEMHIST.HISTSEQ = NULL)) then ReportMasterData.Visible := True",
                             "      else ReportMasterData.Visible := False;",
                             "    end;",
                             "  end else begin",
                             "    if FIFOBAL_ITEMHIST.HISTSEQ <= VIEW_ITEMHISTFIFOMAXSEQ.MAXSEQTX then begin",
                             "      if FIFO_ITEMHIST.HISTSEQ = FIFOBAL_ITEMHIST.HISTSEQ then ReportMasterData.Visible := True",
                             "      else ReportMasterData.Visible := False;",
                             "    end else  begin",
                             "      if FIFO_ITEMHIST.HISTSEQ = VIEW_ITEMHISTFIFOMAXSEQ.MAXSEQTX then ReportMasterData.Visible := True",
                             "      else ReportMasterData.Visible := False;",
                             "    end;",
                             "  end;"})
        detail.AddLine(QLatin1String(line));
    // A new history row sets FirstItemHistEntry to 1 and restarts the balance sums; further rows
    // of the same movement set it to 0. Since the sums restart per movement, what remains at the
    // end of an item is the stock after its last movement, not a total over all movements.
    detail.AddLine(Format(QStringLiteral("  if Report.Variables['%s'] <> VIEW_ITEMHISTBYITEM.ITEMHISTID then begin"), {FifoVariable("ItemHist")}));
    detail.AddLine(Format(QStringLiteral("    Report.Variables['%s'] := VIEW_ITEMHISTBYITEM.ITEMHISTID;"), {FifoVariable("ItemHist")}));
    detail.AddLine(Format(QStringLiteral("    Report.Variables['%s'] := 1;"), {FifoVariable("FirstItemHistEntry")}));
    detail.AddLine(Format(QStringLiteral("    Report.Variables['%s'] := 0;"), {FifoVariable("SumQtyBal")}));
    detail.AddLine(Format(QStringLiteral("    Report.Variables['%s'] := 0;"), {FifoVariable("SumValueBal")}));
    detail.AddLine(Format(QStringLiteral("  end else Report.Variables['%s'] := 0;"), {FifoVariable("FirstItemHistEntry")}));
    // Runs after the restart above, so the first layer of a movement is counted. It adds a stock
    // layer just where the balance cell is shown.
    detail.AddLine(QStringLiteral("  if ( (ReportMasterData.Visible) and (not (FIFO_ITEMHIST.HISTSEQ > VIEW_ITEMHISTFIFOMAXSEQ.MAXSEQBAL) or "
                                  "(FIFOBAL_ITEMHIST.HISTSEQ = NULL)) ) then begin"));
    detail.AddLine(Format(QStringLiteral("    Report.Variables['%s'] := Report.Variables['%0:s'] + %s;"),
                          {FifoVariable("SumQtyBal"), QStringLiteral("FIFOBAL_ITEMHIST.QTY")}));
    detail.AddLine(Format(QStringLiteral("    Report.Variables['%s'] := Report.Variables['%0:s'] + %s;"),
                          {FifoVariable("SumValueBal"), QStringLiteral("FIFOBAL_ITEMHIST.VALUEALL")}));
    detail.AddLine(QStringLiteral("  end;"));

    // Prints date, type and document number once per movement, on the row where the detail script
    // set FirstItemHistEntry to 1. This needs the row with layer numbers 1 and 1 to come first.
    const auto firstRowLine = [](const TRptNode& column) {
        column.List("USERSCRIPTS").AddLine(
            Format(QStringLiteral("TfrxMemoView(Sender).Visible := Report.Variables['%s'] = 1;"), {FifoVariable("FirstItemHistEntry")}));
    };
    const auto add = [this](const char* alias) { return AddUsedColumn(QLatin1String(alias), true); };
    TRptNode c = add("VIEW_ITEMHISTBYITEM.TXDATE");
    c.SetInteger("WIDTH", 65);
    firstRowLine(c);
    c = add("GET_ITEMSRCNO.TRANSTYPE");
    c.SetInteger("WIDTH", 90);
    firstRowLine(c);
    c = add("GET_ITEMSRCNO.SOURCENO");
    c.SetInteger("WIDTH", 80);
    firstRowLine(c);
    struct Movement {
        const char* Alias;
        const char* Sum;
    };
    // Quantities and values name a sum variable. The unit costs pass nullptr, because adding costs
    // per unit gives no meaningful total.
    for (const Movement& m : {Movement{"FIFO_ITEMHIST.QTYIN", "SumQtyIn"}, Movement{"FIFO_ITEMHIST.COSTIN", nullptr},
                              Movement{"FIFO_ITEMHIST.VALUEIN", "SumValueIn"}, Movement{"FIFO_ITEMHIST.QTYOUT", "SumQtyOut"},
                              Movement{"FIFO_ITEMHIST.COSTOUT", nullptr}, Movement{"FIFO_ITEMHIST.VALUEOUT", "SumValueOut"}}) {
        c = add(m.Alias);
        // Has to come before the running sum: it clears the cell's script and would otherwise
        // delete the summing lines.
        SetMovementCellScript(c);
        if (m.Sum)
            AddRunningSumScript(c, QLatin1String(m.Sum));
    }
    // Both placeholders take the same variable; a null variable prints as 0 in the footer.
    const QString balanceTotal = QStringLiteral("IIF(Report.Variables['%s'] <> NULL, Report.Variables['%s'], 0 )");
    c = add("FIFOBAL_ITEMHIST.QTY");
    SetBalanceCellScript(c);
    // The balance columns get no summing script of their own, since the detail script has already
    // added up their layers.
    c.SetText("USERTOTALTEXT", Format(balanceTotal, {FifoVariable("SumQtyBal"), FifoVariable("SumQtyBal")}));
    c = add("FIFOBAL_ITEMHIST.COST");
    SetBalanceCellScript(c);
    c = add("FIFOBAL_ITEMHIST.VALUEALL");
    SetBalanceCellScript(c);
    c.SetText("USERTOTALTEXT", Format(balanceTotal, {FifoVariable("SumValueBal"), FifoVariable("SumValueBal")}));
}

void TNvxReportInventoryValuationDetFIFO::AddFIFOGroups()
{
    const TRptNode groups = Definition().Child("REPORTGROUPS");
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    groups.SetInteger("DEVIDEDCOLUMN", 2);
    const TRptNode g = AddReportGroup(QStringLiteral("ITEM.ITEMNO"), QString(), true, true, false, false, QString(), QString());
    g.SetFlag("PAGEBREAK", true);
    for (const char* a : {"ITEM.ITEMNO", "ITEM.ITEMDESCRIPTION", "VIEW_ITEMHISTBYITEM.QTYBAL", "VIEW_ITEMHISTBYITEM.COSTBAL"})
        g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(a));
    // These six are the columns that were given a USERTOTALTEXT, so their totals come from the
    // report variables and skip the rows repeated by the join.
    for (const char* a : {"FIFO_ITEMHIST.QTYIN", "FIFO_ITEMHIST.VALUEIN", "FIFO_ITEMHIST.QTYOUT", "FIFO_ITEMHIST.VALUEOUT",
                          "FIFOBAL_ITEMHIST.QTY", "FIFOBAL_ITEMHIST.VALUEALL"})
        AddGroupColumnTotal(QLatin1String(a));
    const TRptList scripts = g.List("SCRIPTS");
    scripts.Clear();
    // Zeroes the sums once per item. If the group script runs again for the same item, it exits
    // here and the sums gathered so far survive.
    scripts.AddLine(Format(QStringLiteral("if Report.Variables['%s'] = ITEM.ITEMNO then Exit;"), {FifoVariable("LastItemNo")}));
    scripts.AddLine(Format(QStringLiteral("Report.Variables['%s'] := ITEM.ITEMNO;"), {FifoVariable("LastItemNo")}));
    for (const char* name : {"SumQtyIn", "SumValueIn", "SumQtyOut", "SumValueOut", "SumQtyBal", "SumValueBal"})
        scripts.AddLine(Format(QStringLiteral("Report.Variables['%s'] := 0;"), {QLatin1String(name)}));
    // These finer groups follow the item and keep the rows of one movement together in layer
    // order. The detail script depends on that, as it detects a new movement by a change of
    // ITEMHISTID.
    for (const char* a : {"VIEW_ITEMHISTBYITEM.TXDATE", "VIEW_ITEMHISTBYITEM.ITEMHISTID", "FIFO_ITEMHIST.HISTSEQ", "FIFOBAL_ITEMHIST.HISTSEQ"})
        AddReportGroup(QLatin1String(a), QString(), false, false, false, false, QString(), QString());
}

void TNvxReportInventoryValuationDetFIFO::SetFIFOExcludedColumns()
{
    ExcludedColumns.clear();
    // The aliases share one set of fields, so the unused half is listed for each: FIFO_ITEMHIST
    // keeps its in and out columns, FIFOBAL_ITEMHIST its quantity, cost and value. The figures of
    // GET_ITEMSRCNO are listed because the layers show them instead.
    for (const char* a : {"GET_ITEMSRCNO.QTYDBT", "GET_ITEMSRCNO.QTYCRD", "GET_ITEMSRCNO.QTYIN", "GET_ITEMSRCNO.QTYOUT", "GET_ITEMSRCNO.COSTIN",
                          "GET_ITEMSRCNO.COSTOUT", "GET_ITEMSRCNO.VALUEIN", "GET_ITEMSRCNO.VALUEOUT", "FIFO_ITEMHIST.QTY", "FIFO_ITEMHIST.COST",
                          "FIFO_ITEMHIST.VALUEALL", "FIFOBAL_ITEMHIST.QTYIN", "FIFOBAL_ITEMHIST.COSTIN", "FIFOBAL_ITEMHIST.VALUEIN",
                          "FIFOBAL_ITEMHIST.QTYOUT", "FIFOBAL_ITEMHIST.COSTOUT", "FIFOBAL_ITEMHIST.VALUEOUT"})
        ExcludedColumns << QLatin1String(a);
}

void TNvxReportInventoryValuationDetFIFO::DefineReport()
{
    // The inherited definition comes first, and the steps below add to it. Columns and groups come
    // after the variables and tables whose names they use.
    TNvxReportInventory::DefineReport();
    AddFIFOVariables();
    AddFIFOTables();
    AddFIFOColumns();
    AddFIFOGroups();
    const TRptNode root = Definition();
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.SetFlag("ANALYSISABILITY", false);
    // The default has to agree with the filter that AddFIFOTables gives to ITEM;
    // PrepareRelatedTables reads this flag again from the definition it is handed.
    root.SetFlag("SHOWONLYWITHTRANS", true);
    root.SetText("TEXTONLYWITHTRANS", FifoTxt::FIFO_ONLY_WITH_TRANS.Text());
    root.SetFlag("OPTIONSHOWONLYWITHTRANS", true);
    SetFIFOExcludedColumns();
}

void TNvxReportInventoryValuationDetFIFO::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportInventory::PrepareRelatedTables(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // Rewrites the filter from the current option, so switching it off also lists leaf items
    // without movements in the range. An empty table list is left alone.
    if (tables.Count() > 0)
        tables.Items(0).SetText("FIXEDFILTER", FifoItemFilter(root.Flag("SHOWONLYWITHTRANS")));
    SetPendingRecalcNote(root);
}

void TNvxReportInventoryValuationDetFIFO::RemoveExcludedColumns(const TRptNode& root)
{
    TNvxReportInventory::RemoveExcludedColumns(root);
    // Looks at what is left after the inherited removal. The first column with this alias, in
    // upper or lower case, gets the new title; without one, nothing changes.
    const TRptList body = root.Child("BODYCOLUMNS").List("COLUMN");
    for (int i = 0; i < body.Count(); ++i)
        if (body.Items(i).Text("ALIASNAME").compare(QLatin1String("VIEW_ITEMHISTBYITEM.QUANTITY"), Qt::CaseInsensitive) == 0) {
            body.Items(i).SetText("TITLE", FifoTxt::FIFO_QTY_INV.Text());
            break;
        }
}

void RegisterItemFifoReports()
{
    // The object with the second name first: the table aliased FIFOBAL_ITEMHIST is served by it,
    // the one aliased FIFO_ITEMHIST by the plain object.
    TRegisterObject::Instance().RegisterClasses({&TNvObjFIFOBal_ItemHist::ClassInfo(), &TNvObjView_ItemHist::ClassInfo()});
    // This object and the next have no second name, so their place in the order does not matter.
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_FirstLast_ItemHistID::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjView_ItemHistFifoMaxSeq::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportInventoryValuationDetFIFO>()});
}
