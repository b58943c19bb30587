/*
 * Describes four stored procedures to the report generator, so that reports can select their
 * columns, caption them and print them. Each DefineFields runs the base definition, names the
 * procedure and its key column, passes its columns through one shared helper and then, where
 * needed, attaches print scripts, coded values or drill-down lines. The scripts are assembled here
 * as plain text and do their work later, while the report prints, so a misspelt field name inside
 * them is not caught by the C++ build. The procedure and column names are the same ones the report
 * definitions use in their joins and column lists, and must be changed together with them.
 */
#include "reports/financial/FinancialReportObjects.h"

#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/financial/FinancialReportText.h"
#include "reports/framework/ReportConst.h"
#include "reports/ledger/LedgerReportText.h"
#include "rtl/Format.h"

namespace FSTxt = FinancialReportText;

NV_IMPLEMENT_CLASS(TNvObjFS_Main, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjFS_Main>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_FS_Balance, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_FS_Balance>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_FS_CalcOf, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_FS_CalcOf>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SourceNo, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SourceNo>, {})

namespace {

// Column name, caption (empty: the property keeps none) and width (0: the property's default).
struct FSRptColumn {
    // Points at a property member of the object being defined; the entry does not own it and is
    // used only during the DefineFields call.
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width = 0;
};

void FSRptColumns(std::initializer_list<FSRptColumn> columns)
{
    // The caption is written even when it is empty, so BASECURR, given QString(), ends up with an
    // empty caption. A width of 0 skips the setter and leaves whatever width the property already
    // had.
    for (const FSRptColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        if (c.Width > 0)
            c.Prop->SetDisplayWidth(c.Width);
    }
}

// Fills a two-place drill-down line: the pattern "%s#=#'%s'" with PARAMDATE2 and TABLE_PARAMDATE1
// gives PARAMDATE2#=#'TABLE_PARAMDATE1'. Both parts are read as Latin-1, so pass fixed names here
// and not translated texts.
QString FSRptPair(const char* format, const char* first, const char* second)
{
    return Format(QLatin1String(format), {QLatin1String(first), QLatin1String(second)});
}

// The cell script of every statement figure: hidden on headings and, without totals on parents,
// on parent accounts; bold on parents, headings and totals; totals with a rule above.
QStringList FSRptLineFormatScript()
{
    // Visibility, font style and frame are each put back to the plain state before their condition
    // is tested, because the cell prints row after row and would otherwise keep what an earlier
    // row set. The IFs have no BEGIN, so each governs just the one statement that follows it; a
    // line inserted in between would take over the condition. Example: a Total row is visible,
    // bold and framed on top, while a parent account with ShowTotalOnParent at '1' is visible and
    // bold but has no rule.
    return {QStringLiteral("TfrxMemoView(Sender).Visible := True;"),
            QStringLiteral("IF ((<ShowTotalOnParent>='0') and (FS_MAIN.NTYPE = '2')) OR (FS_MAIN.LINETYPE = 'Heading') THEN"),
            QStringLiteral("TfrxMemoView(Sender).Visible := False;"), QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"),
            QStringLiteral("IF (FS_MAIN.NTYPE = '2') OR (FS_MAIN.LINETYPE = 'Heading') OR (FS_MAIN.LINETYPE='Total') THEN"),
            QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := fsBold;"), QStringLiteral("TfrxMemoView(Sender).Frame.Typ := 0;"),
            QStringLiteral("IF (FS_MAIN.LINETYPE='Total') THEN"), QStringLiteral("TfrxMemoView(Sender).Frame.Typ := ftTop;")};
}

// The outer parentheses are needed because the text is inserted between IF and AND; without them
// the AND would bind to the ListDetail half alone. A Detail row passes whatever its NTYPE, a
// ListDetail row only when it is not a parent account.
const QString FSAccountRowCondition =
    QStringLiteral("((FS_MAIN.LINETYPE = 'Detail') OR ((FS_MAIN.LINETYPE='ListDetail') AND ((FS_MAIN.NTYPE)<>'2')))");

} // namespace

// Paired by position with FinancialSourceTexts: the twelfth code, GLRO, meets the twelfth text,
// SRC_ROLL_OVER. Add or remove a kind at the same place in both lists, or the kinds after it get
// their neighbour's name.
QStringList FinancialSourceCodes()
{
    return {QStringLiteral("APINV"), QStringLiteral("APCHQ"), QStringLiteral("APRCV"), QStringLiteral("APRTR"), QStringLiteral("ARINV"),
            QStringLiteral("ARPMT"), QStringLiteral("ARDLV"), QStringLiteral("ARRTR"), QStringLiteral("GLPMT"), QStringLiteral("GLDPT"),
            QStringLiteral("GLJV"),  QStringLiteral("GLRO"),  QStringLiteral("FAACQ"), QStringLiteral("FADIS"), QStringLiteral("FADPR"),
            QStringLiteral("PEUGL"), QStringLiteral("PEDPR"), QStringLiteral("PRJOB"), QStringLiteral("ITADJ"), QStringLiteral("INUSE"),
            QStringLiteral("PDMR"),  QStringLiteral("PDRES"), QStringLiteral("PEMFG")};
}

QStringList FinancialSourceTexts()
{
    using namespace ReportConst;
    namespace GLTxt = LedgerReportText;
    // The names come from three text groups, yet their order follows the codes and not the groups.
    // Each Text() is read when the list is built, so a caller that stores the list keeps the
    // wording of that moment.
    return {STR_APINV.Text(), STR_APCHQ.Text(), STR_APRCV.Text(), STR_APRTR.Text(), STR_ARINV.Text(),
            STR_ARPMT.Text(), STR_ARDLV.Text(), STR_ARRTR.Text(), STR_GLPMT.Text(), STR_GLDPT.Text(),
            STR_GLJV.Text(), GLTxt::SRC_ROLL_OVER.Text(), STR_FAACQ.Text(), STR_FADIS.Text(), GLTxt::SRC_DEPRECIATION.Text(),
            GLTxt::SRC_PERIOD_END_GAIN_LOSS.Text(), GLTxt::SRC_PERIOD_END_DEPRECIATION.Text(), STR_PRJOB.Text(), STR_ITADJ.Text(),
            FSTxt::SRC_MATERIAL_IN_USE.Text(), FSTxt::SRC_MATERIAL_RELEASE.Text(), FSTxt::SRC_PRODUCTION_RESULT.Text(),
            FSTxt::SRC_PRODUCTION_PERIOD_END.Text()};
}

void TNvObjFS_Main::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("FS_MAIN"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    FSRptColumns({{&LineNo, "LINENO", FSTxt::CAP_LINE_NO.Text()},
                  {&LineType, "LINETYPE", FSTxt::CAP_LINE_TYPE.Text()},
                  {&GLAccount, "GLACCOUNT", FSTxt::CAP_GL_ACCOUNT.Text()},
                  {&Description, "DESCRIPTION", FSTxt::CAP_DESCRIPTION.Text(), 250},
                  {&NType, "NTYPE", FSTxt::CAP_NTYPE.Text()},
                  {&TotalType, "TOTALTYPE", FSTxt::CAP_TOTAL_TYPE.Text()}});
    // Hidden as a column but still defined; the description script of
    // TNvxReportBalanceSheet_ParentScontro tests FS_MAIN.TOTALTYPE to find the total-assets row.
    TotalType.SetVisible(false);
    QStringList& script = Description.DisplayScript();
    // DisplayScript() hands out the property's own list, so clearing it first drops earlier lines
    // and keeps a repeated definition from doubling them.
    script.clear();
    // The left edge is counted from LeftAnchor and not from the current Left, so the indent does
    // not pile up from row to row. An account at indent level 2 on a line with LINENO 1 starts
    // 2*10 + 1*10 = 30 units to the right. Rows without an account have no INDENTLEVEL, and the
    // IIF turns that NULL into 0.
    script << Format(QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).LeftAnchor + (IIF(FS_MAIN_GLACCOUNT.INDENTLEVEL=NULL, "
                                    "0, FS_MAIN_GLACCOUNT.INDENTLEVEL)*%d) + (IIF(FS_MAIN.LINENO=NULL, 0, FS_MAIN.LINENO)*%d);"),
                     {10, 10})
           << Format(QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).WidthAnchor - (IIF(FS_MAIN_GLACCOUNT.INDENTLEVEL=NULL, "
                                    "0, FS_MAIN_GLACCOUNT.INDENTLEVEL)*%d) + (IIF(FS_MAIN.LINENO=NULL, 0, FS_MAIN.LINENO)*%d);"),
                     {10, 10})
           << QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;")
           << QStringLiteral("IF (FS_MAIN.NTYPE = '2') OR (FS_MAIN.LINETYPE = 'Heading') OR (FS_MAIN.LINETYPE='Total') THEN")
           << QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := fsBold;");
}

void TNvObjGet_FS_Balance::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_FS_BALANCE"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    FSRptColumns({{&Balance, "BALANCE", FSTxt::CAP_BALANCE.Text(), 140}, {&BudgetBalance, "BUDGETBALANCE", FSTxt::CAP_BUDGET.Text(), 140}});
    Balance.DisplayScript() = FSRptLineFormatScript();
    // The budget column copies the script before AddTotalShiftScript appends to the balance's
    // list, so totals shift in the actual amount column and the budget amount stays in place.
    // Moving the copy below that call would shift both.
    BudgetBalance.DisplayScript() = Balance.DisplayScript();

    // Balance-sheet accounts open the ledger detail from the first of the column's month to its
    // date; profit-and-loss accounts the ledger history of the column's period, department and
    // project. Either lists only the company's rows of a consolidation's company column.
    // Headings, totals and parent accounts open nothing.
    QStringList& drill = Balance.DrillDownScript();
    // The list mixes control lines (IF, ELSE IF, END) with drill lines of the form name, operator,
    // value, parted by #. The TABLE_ names stand for values of the amount column that was clicked:
    // TNvxReportProfitLoss_Standard, for one, stores a department list as TABLEDATAID1 and a
    // project list as TABLEDATAID2.
    drill.clear();
    // The two account type ranges meet without a gap or an overlap: type 16 still opens the ledger
    // detail, type 17 already the history, and a type below 6 or above 21 matches neither branch.
    drill << QStringLiteral("IF %1 AND (FS_MAIN_GLACCOUNT.ACCOUNTTYPE >= 6) AND (FS_MAIN_GLACCOUNT.ACCOUNTTYPE <= 16) THEN BEGIN")
                 .arg(FSAccountRowCondition)
          << FSRptPair("%s##%s", "PAGENAME", "TNvxReportGLDetail") << QStringLiteral("GLACCNT.GLACCOUNT#LIKE#FS_MAIN_GLACCOUNT.GLACCOUNT")
          // The ledger detail takes the company as its procedure's argument, beginning balance
          // included.
          << Format(QStringLiteral("CONSOLIDATIONID#in#%s"), {QStringLiteral("TABLE_DATAID3")})
          << Format(QStringLiteral("CONSOLIDATIONID#is#%s"), {QStringLiteral("TABLE_DATAID4")})
          << FSRptPair("%s#=#'%s'", "PARAMDATE1", "FIRSTDATEMONTH_TABLE_PARAMDATE1")
          << FSRptPair("%s#=#'%s'", "PARAMDATE2", "TABLE_PARAMDATE1")
          << QStringLiteral("END ELSE IF %1 AND (FS_MAIN_GLACCOUNT.ACCOUNTTYPE >= 17) AND (FS_MAIN_GLACCOUNT.ACCOUNTTYPE <= 21) THEN BEGIN")
                 .arg(FSAccountRowCondition)
          << FSRptPair("%s##%s", "PAGENAME", "TNvxReportGLHistList")
          << QStringLiteral("GLHIST_GLACCOUNT.GLACCOUNT#LIKE#FS_MAIN_GLACCOUNT.GLACCOUNT")
          << FSRptPair("%s##%s", "GROUP", "GLHIST_GLACCOUNT.GLACCOUNT")
          << Format(QStringLiteral("GLHIST_DEPTID.DEPTNAME#in#%s"), {QStringLiteral("TABLE_DATAID1")})
          << Format(QStringLiteral("GLHIST_PROJECTID.PROJECTNAME#in#%s"), {QStringLiteral("TABLE_DATAID2")})
          // A company column of a consolidation: that company's rows (its id, or none for the
          // company's own ledger).
          << Format(QStringLiteral("GLHIST.CONSOLIDATIONID#in#%s"), {QStringLiteral("TABLE_DATAID3")})
          << Format(QStringLiteral("GLHIST.CONSOLIDATIONID#is#%s"), {QStringLiteral("TABLE_DATAID4")})
          << FSRptPair("%s#=#'%s'", "PARAMDATE1", "TABLE_PARAMDATE1") << FSRptPair("%s#=#'%s'", "PARAMDATE2", "TABLE_PARAMDATE2")
          << QStringLiteral("END;");
    // The drill lines above are stored, but drill-down itself is left switched off on the property
    // at this point.
    Balance.SetDrillDown(false);
    AddTotalShiftScript();
}

void TNvObjGet_FS_Balance::AddTotalShiftScript()
{
    // The ELSE branch is as necessary as the shift, since it puts the cell back on its anchor for
    // the row after a total. With an anchor of 300 and a width of 140 a total prints at 440 and
    // the next line at 300 again. These lines are appended, so the method must run after the
    // balance's script has been assigned.
    Balance.DisplayScript() << QStringLiteral("IF (FS_MAIN.LINETYPE = 'Total') AND (<ShiftRightTotalBalance> = '1') THEN BEGIN")
                            << QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).LeftAnchor + TfrxMemoView(Sender).Width;")
                            << QStringLiteral("END ELSE BEGIN") << QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).LeftAnchor;")
                            << QStringLiteral("END;");
}

void TNvObjGet_FS_CalcOf::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_FS_CALCOF"));
    // ID carries the statement line given as the procedure's first argument; the reports join it
    // to FS_MAIN.STMTLINID.
    SetKeyField(QStringLiteral("ID"));
    FSRptColumns({{&Variance, "VARIANCE", FSTxt::CAP_VARIANCE.Text(), 110},
                  {&PercentVariance, "PERCENTVARIANCE", FSTxt::CAP_PERCENT_VAR.Text(), 90},
                  {&Devided, "DEVIDED", FSTxt::CAP_PERCENT_OF_TOTAL.Text()},
                  {&PercentDevided, "PERCENTDEVIDED", FSTxt::CAP_PERCENT_OF_TOTAL.Text()}});
    // Figures print as the statement's amounts do; a percentage ends in " %".
    QStringList& script = Variance.DisplayScript();
    // The reference is Variance's own list, so this assignment fills that property, and the three
    // lines below take copies of it.
    script = FSRptLineFormatScript();
    PercentVariance.DisplayScript() = QStringList{QStringLiteral("Insert(' %', TfrxMemoView(Sender).memo.text, length(TfrxMemoView(Sender).memo.text)+1 );")} + script;
    Devided.DisplayScript() = script;
    PercentDevided.DisplayScript() = script;
}

void TNvObjGet_SourceNo::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SOURCENO"));
    SetKeyField(QStringLiteral("INVOICEID"));
    FSRptColumns({{&SourceNo, "SOURCENO", FSTxt::CAP_SOURCE_NO.Text()},
                  {&Description, "DESCRIPTION", FSTxt::CAP_DESCRIPTION.Text(), 120},
                  {&BDebit, "BDEBIT", FSTxt::CAP_DEBIT_AMOUNT.Text(), 100},
                  {&BCredit, "BCREDIT", FSTxt::CAP_CREDIT_AMOUNT.Text(), 100},
                  {&PDebit, "PDEBIT", FSTxt::CAP_DEBIT.Text(), 120},
                  {&PCredit, "PCREDIT", FSTxt::CAP_CREDIT.Text(), 120},
                  {&Rate, "RATE", FSTxt::CAP_RATE.Text()},
                  {&BaseCurr, "BASECURR", QString()},
                  {&InvoiceNo, "INVOICENO", FSTxt::CAP_INVOICE_NO.Text()},
                  {&PersonNo, "PERSONNO", FSTxt::CAP_SUBLEDGER_NO.Text()},
                  {&Name, "NAME", FSTxt::CAP_SUBLEDGER_NAME.Text(), 120},
                  {&HistoryAmount, "HISTORYAMOUNT", FSTxt::CAP_HISTORY_AMOUNT.Text()},
                  {&HistoryAmountNormaly, "HISTORYAMOUNTNORMALY", FSTxt::CAP_ACCOUNT_AMOUNT.Text()},
                  {&SourceType, "SOURCETYPE", FSTxt::CAP_SOURCE_TYPE.Text()},
                  {&TxDescription, "TXDESCRIPTION", FSTxt::CAP_SOURCE_DESCRIPTION.Text()}});
    // SOURCETYPE holds a code such as ARINV; the two lists pair the codes with the names shown for
    // them.
    NvSetCoded(SourceType, FinancialSourceCodes(), FinancialSourceTexts());
    // The cells that open the source transaction of their row, on the page its source kind selects.
    const QStringList drill{Format(QStringLiteral("%s##GET_SOURCENO.SOURCETYPE"), {QStringLiteral("TRANSACTION")})};
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&SourceNo, &Description, &BDebit, &BCredit, &PDebit, &Rate,
                                                                          &InvoiceNo, &PersonNo, &Name, &HistoryAmount,
                                                                          &HistoryAmountNormaly}) {
        // Assigning replaces any lines the property had before, so these cells open exactly one
        // target, chosen by the row's SOURCETYPE.
        p->SetDrillDown(true);
        p->DrillDownScript() = drill;
    }
}

void RegisterFinancialReportObjects()
{
    // Reports refer to these procedures by the table names set in DefineFields.
    // RegisterFinancialReports calls this before it registers its report classes; a new query
    // object needs both an NV_IMPLEMENT_CLASS line and an entry here.
    TRegisterObject::Instance().RegisterClasses({&TNvObjFS_Main::ClassInfo(), &TNvObjGet_FS_Balance::ClassInfo(),
                                                 &TNvObjGet_FS_CalcOf::ClassInfo(), &TNvObjGet_SourceNo::ClassInfo()});
}
