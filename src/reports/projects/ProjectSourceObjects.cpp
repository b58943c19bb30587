/*
 * Defines the stored-procedure query objects behind the project reports and registers them in one
 * fixed order. Each DefineFields first runs the base definition, then names the table and key
 * field, and then binds its properties to result columns through the small ProjSrc helpers, which
 * also set captions, widths, coded values and drill-down scripts. Coded values and drill pages are
 * matched purely by position, so lists that belong together must be changed together.
 * ProjectQueryOrder names the objects, including some defined elsewhere, and
 * RegisterProjectQueryObjects registers those entries that carry a class.
 */
#include "reports/projects/ProjectSourceObjects.h"

#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/ledger/JournalReportObjects.h"
#include "reports/projects/ProjectReportObjects.h"
#include "reports/projects/ProjectSourceText.h"
#include "rtl/Format.h"

namespace PT = ProjectSourceText;

// Each line gives a class its class info, with TNvCustomObjSPROC as the parent and a factory for
// the class itself. ProjectQueryOrder takes the address of that class info, so a class needs its
// line here as well as its entry there.
NV_IMPLEMENT_CLASS(TNvObjView_Hist_AccountProject, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_Hist_AccountProject>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ProjectHistory, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ProjectHistory>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_Project_ProgressPoint, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_Project_ProgressPoint>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_Project_CostAmount, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_Project_CostAmount>, {})
NV_IMPLEMENT_CLASS(TNvObjBQAmountByMIU, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjBQAmountByMIU>, {})
NV_IMPLEMENT_CLASS(TNvObjProj_Exp_Pay_RPT, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjProj_Exp_Pay_RPT>, {})
NV_IMPLEMENT_CLASS(TNvObjGetProjectMIU, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetProjectMIU>, {})
NV_IMPLEMENT_CLASS(TNvObjGetProjectMIUFromTo, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetProjectMIUFromTo>, {})
NV_IMPLEMENT_CLASS(TNvObjGetProjectActCost, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetProjectActCost>, {})
NV_IMPLEMENT_CLASS(TNvObjGetTxCashFlowProject, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetTxCashFlowProject>, {})
NV_IMPLEMENT_CLASS(TNvObjProject_CashFlowCompare_Rpt, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjProject_CashFlowCompare_Rpt>, {})
NV_IMPLEMENT_CLASS(TNvObjProjectSummary, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjProjectSummary>, {})
NV_IMPLEMENT_CLASS(TNvObjHist_TxProject, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjHist_TxProject>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ProjChild_Account, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ProjChild_Account>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_AccProject, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_AccProject>, {})
NV_IMPLEMENT_CLASS(TNvObjProj_Budget_Analysis, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjProj_Budget_Analysis>, {})
NV_IMPLEMENT_CLASS(TNvObjProj_Budget, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjProj_Budget>, {})
NV_IMPLEMENT_CLASS(TNvObjProj_Budget_Sum, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjProj_Budget_Sum>, {})
NV_IMPLEMENT_CLASS(TNvObjGetProfitLossProject, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetProfitLossProject>, {})

namespace {

// Column name, caption (empty: cleared) and width (0: the default) of the listed properties.
struct ProjSrcColumn {
    // Points at a member of the object being defined; the entry only borrows it for the length of
    // the call.
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width = 0;
};

// Applies the entries in the order given. Field name and caption are set for every entry, so an
// empty caption wipes one that the base definition may have given; a property that should keep its
// caption has to pass it in again. The captions are plain strings by then, read from the text
// resources while DefineFields runs.
void ProjSrcColumns(std::initializer_list<ProjSrcColumn> columns)
{
    for (const ProjSrcColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        // Zero means that the entry names no width, so the property keeps the one it already has.
        // For example, {&InvNo, ..., 120} sets 120, while an entry of three values leaves the
        // width alone.
        if (c.Width > 0)
            c.Prop->SetDisplayWidth(c.Width);
    }
}

// Columns the user does not get to add when modifying a report: only a report that adds them
// itself shows them.
void ProjSrcNotOffered(std::initializer_list<TNvObjectProperty*> props)
{
    // Hiding comes after the columns are bound, so the fields are still defined and can be used by
    // a report that adds them itself.
    for (TNvObjectProperty* p : props)
        p->SetVisible(false);
}

// Gives every listed property the same script. The lines replace a script that the property
// already had; they are not appended to it.
void ProjSrcDrill(std::initializer_list<TNvObjectProperty*> props, const QStringList& lines)
{
    for (TNvObjectProperty* p : props) {
        p->SetDrillDown(true);
        p->DrillDownScript() = lines;
    }
}

// The row's transaction opened by its source code in the column.
QStringList ProjSrcTransactionDrill(const char* column)
{
    // Only the %s at the front is filled in by Format, since the column is joined on before the
    // call. "SOURCETRANS" gives the single line "TRANSACTION##SELFTABLE.SOURCETRANS". Because the
    // column becomes part of the format string, it must not contain a percent sign.
    return {Format(QStringLiteral("%s##SELFTABLE.") + QLatin1String(column), {QStringLiteral("TRANSACTION")})};
}

// One page per stored type value: "IF (SELFTABLE.col) = '1' THEN BEGIN", its page, then an
// "END ELSE IF" line and a page for each further value, closed by "END;".
QStringList ProjSrcPageChoice(const char* column, std::initializer_list<const char*> pages)
{
    // The page's place in the list is the value it answers to, counted from 1, so inserting a page
    // in the middle shifts all those after it. Two pages A and B on TXTYPE give five lines: the IF
    // for '1', "PAGENAME##A", the END ELSE IF for '2', "PAGENAME##B" and "END;". A value beyond
    // the last page matches no branch.
    QStringList lines;
    int value = 1;
    for (const char* page : pages) {
        // Only the first branch opens with a bare IF; each later one must close the block before
        // it. The number is joined into the format, while the column goes in through %s, so '2' on
        // TXTYPE reads "END ELSE IF (SELFTABLE.TXTYPE) = '2' THEN BEGIN".
        const QString format = value == 1 ? QStringLiteral("IF (SELFTABLE.%s) = '1' THEN BEGIN")
                                          : QStringLiteral("END ELSE IF (SELFTABLE.%s) = '") + QString::number(value) +
                                                QStringLiteral("' THEN BEGIN");
        lines << Format(format, {QLatin1String(column)});
        lines << Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(page)});
        ++value;
    }
    // A single END is enough, as each further branch has already closed the one before it.
    lines << QStringLiteral("END;");
    return lines;
}

// Makes the stored values "1" up to count as strings, ready to be paired with a caption list of
// the same length. A count of 3 gives "1", "2", "3"; zero gives an empty list.
QStringList ProjSrcNumbered(int count)
{
    QStringList values;
    for (int i = 1; i <= count; ++i)
        values << QString::number(i);
    return values;
}

// The ledger's source codes in the order the project reports list them, with the texts the
// journal reports show for them.
void ProjSrcSourceCodes(TNvObjectProperty& prop, bool materialInUseLast)
{
    // The order here is the order in which the values are handed to the property. INUSE stands
    // 24th of 27, and materialInUseLast moves it to the end without changing the order of the
    // others.
    static const char* const Codes[] = {"APINV", "CHPUR", "APCHQ", "APRCV", "APORD", "APRTR", "ARINV", "CHSLS", "ARPMT",
                                        "ARDLV", "ARORD", "ARRTR", "GLPMT", "GLDPT", "GLJV",  "GLRO",  "FAACQ", "FADIS",
                                        "FADPR", "PEUGL", "PEDPR", "PRJOB", "ITADJ", "INUSE", "PDMR",  "PDRES", "PEMFG"};
    // The two journal lists are read as a pair: the text at an index belongs to the code at the
    // same index. Their order need not match Codes, which is why each text is looked up by its
    // code.
    const QStringList known = JournalSourceCodes();
    const QStringList texts = JournalSourceTexts();
    QStringList values, captions;
    for (const char* c : Codes) {
        const QString code = QLatin1String(c);
        // Skipped here because it is added after the loop; without the skip the code would be
        // listed twice.
        if (materialInUseLast && code == QLatin1String("INUSE"))
            continue;
        values << code;
        // A code that the journal list does not know gives index -1, for which value() returns an
        // empty string. The code is then still listed, with an empty caption, and the two lists
        // stay equally long.
        captions << texts.value(int(known.indexOf(code)));
    }
    if (materialInUseLast) {
        values << QStringLiteral("INUSE");
        captions << texts.value(int(known.indexOf(QStringLiteral("INUSE"))));
    }
    NvSetCoded(prop, values, captions);
}

// Joins a period text and a measure text with a space, so one pair of period texts serves the
// actual, budget and difference columns of the budget analysis.
QString ProjSrcTwo(const TResString& period, const TResString& measure)
{
    return Format(QStringLiteral("%s %s"), {period.Text(), measure.Text()});
}

} // namespace

// One row is a transaction on an account of a project. The key INVOICEID is set by name only and
// has no column entry below. The project hierarchy columns are bound too, although they are hidden
// from the user.
void TNvObjView_Hist_AccountProject::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_HIST_ACCOUNTPROJECT"));
    SetKeyField(QStringLiteral("INVOICEID"));
    ProjSrcColumns({{&GLAccount, "GLACCOUNT", PT::ACCOUNT.Text()},
                    {&TransDate, "TRANSDATE", PT::DATE.Text()},
                    {&ProjectID, "PROJECTID", PT::PROJECT.Text()},
                    {&IndentLevel, "INDENTLEVEL", PT::INDENT_LEVEL.Text()},
                    {&FirstProjectNo, "FIRSTPROJECTNO", PT::FIRST_PARENT.Text()},
                    {&ParentProjectNo, "PARENTPROJECTNO", PT::PARENT_NO.Text()},
                    {&Project_Indent, "PROJECT_INDENT", PT::NO_INDENT.Text()},
                    {&CountChild, "COUNTCHILD", PT::COUNT_CHILD.Text()},
                    {&Suspended, "SUSPENDED", PT::STATUS.Text()},
                    {&InvNo, "INVNO", PT::ID_NO.Text(), 120},
                    {&InvDesc, "INVDESC", PT::DESCRIPTION.Text(), 180},
                    {&DrAmount, "DRAMOUNT", PT::DEBIT.Text(), 100},
                    {&CrAmount, "CRAMOUNT", PT::CREDIT.Text(), 100},
                    {&DeptID, "DEPTID", PT::DEPT.Text()},
                    {&SourceTrans, "SOURCETRANS", PT::TYPE.Text(), 120},
                    {&AccOBValue, "ACCOBVALUE", PT::OPENING_BALANCE.Text()}});
    // These serve the project hierarchy and the opening balance. They are hidden after
    // ProjSrcColumns has bound them, so their field names and captions remain set.
    ProjSrcNotOffered({&IndentLevel, &FirstProjectNo, &ParentProjectNo, &Project_Indent, &CountChild, &AccOBValue});
    // With false, INUSE keeps its place among the other codes; TNvObjHist_TxProject passes true
    // and gets it last.
    ProjSrcSourceCodes(SourceTrans, false);
    // The script reads SOURCETRANS whichever of these columns is clicked, so that column must stay
    // bound even in a report that does not show it. Account, project and department get no
    // drill-down.
    ProjSrcDrill({&TransDate, &InvNo, &InvDesc, &DrAmount, &CrAmount, &SourceTrans}, ProjSrcTransactionDrill("SOURCETRANS"));
}

// Lists the documents of a project, whatever their kind. TXTYPE holds a number that decides both
// the caption shown and the page opened.
void TNvObjGet_ProjectHistory::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_PROJECTHISTORY"));
    SetKeyField(QStringLiteral("TXID"));
    ProjSrcColumns({{&ProjectID, "PROJECTID", PT::PROJECT.Text()},
                    {&TxDesc, "TXDESC", PT::DESCRIPTION.Text(), 350},
                    {&TxType, "TXTYPE", PT::TYPE.Text(), 100},
                    {&TxNumber, "TXNUMBER", PT::SOURCE_NO.Text()},
                    {&TxDate, "TXDATE", PT::DATE.Text()}});
    // The values 1 to 13 pair with the captions by position: '1' is the purchase requisition and
    // '13' the project ending. The count has to grow with the caption list.
    NvSetCoded(TxType, ProjSrcNumbered(13),
               {PT::PURCHASE_REQUISITION.Text(), PT::PURCHASE_ORDER.Text(), PT::RECEIVE_ITEMS.Text(), PT::PURCHASE_INVOICE.Text(),
                PT::PURCHASE_PAYMENT.Text(), PT::SALES_QUOTATION.Text(), PT::SALES_ORDER.Text(), PT::SALES_INVOICE.Text(),
                PT::SALES_RECEIPT.Text(), PT::MATERIAL_IN_USED.Text(), PT::JOURNAL_VOUCHER.Text(), PT::PROJECT_SURVEY.Text(),
                PT::PROJECT_ENDING.Text()});
    // The pages follow the order of the captions above, so a type opens the document it is
    // labelled as: '10' shows the MATERIAL_IN_USED text and opens TShowPage_MatInUsed. A new type
    // needs its caption and its page at the same position, and the script grows by two lines.
    ProjSrcDrill({&TxNumber, &TxType, &TxDate},
                 ProjSrcPageChoice("TXTYPE", {"TShowPage_Requisition", "TShowPage_PurchaseOrder", "TShowPage_ReceiptItem",
                                              "TShowPage_PurchaseInvoice", "TShowPage_VendorPayment", "TShowPage_Quotation",
                                              "TShowPage_SalesOrder", "TShowPage_SalesInvoice", "TShowPage_CustReceipt",
                                              "TShowPage_MatInUsed", "TShowPage_JournalVoucher", "TShowPage_ProjectSurvey",
                                              "TShowPage_ProjectEnding"}));
}

// The table behind this class is GET_PROJECT_COSTPOINT, which differs from the class name;
// ProjectQueryOrder repeats the same pairing. SOURCETRANS is bound as a plain column here, without
// the coded captions and drill-down it gets in the account history.
void TNvObjGet_Project_ProgressPoint::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_PROJECT_COSTPOINT"));
    SetKeyField(QStringLiteral("TRANSID"));
    ProjSrcColumns({{&ProjectID, "PROJECTID", PT::PROJECT.Text()},
                    {&TransDate, "TRANSDATE", PT::DATE.Text()},
                    {&SourceTrans, "SOURCETRANS", PT::SOURCE.Text()}});
}

// Binds just the amount. The key ID is named for the row but gets no property entry.
void TNvObjGet_Project_CostAmount::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_PROJECT_COSTAMOUNT"));
    SetKeyField(QStringLiteral("ID"));
    ProjSrcColumns({{&CostAmount, "COSTAMOUNT", PT::AMOUNT.Text(), 120}});
}

// MIUID is both the key and a bound column, so a report can show it or use it to match the budget
// amount to its material in use.
void TNvObjBQAmountByMIU::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("BQAMOUNTBYMIU"));
    SetKeyField(QStringLiteral("MIUID"));
    ProjSrcColumns({{&MIUID, "MIUID", PT::MATERIAL_IN_USED.Text()}, {&BQAmount, "BQAMOUNT", PT::BUDGET_AMOUNT.Text(), 120}});
}

// Unlike the histories, no column gets a drill script here: opening is set once for the whole row,
// through the page class at the end, and relies on JVID being the key. PAYMENTDATE is bound with
// its caption cleared.
void TNvObjProj_Exp_Pay_RPT::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("PROJ_EXP_PAY_RPT"));
    SetKeyField(QStringLiteral("JVID"));
    ProjSrcColumns({{&PaymentDate, "PAYMENTDATE", QString()},
                    {&ProjectID, "PROJECTID", PT::PROJECT.Text()},
                    {&PDPAccount, "PDPACCOUNT", PT::PDP_ACCOUNT.Text()},
                    {&BankAccount, "BANKACCOUNT", PT::PAID.Text()},
                    {&Rate, "RATE", PT::RATE.Text()},
                    {&Subsidiary, "SUBSIDIARY", PT::SUBSIDIARY.Text()},
                    {&ExpenseAccount, "EXPENSEACCOUNT", PT::ACCOUNT.Text()},
                    {&Amount, "AMOUNT", PT::AMOUNT.Text(), 120},
                    {&Memo, "MEMO", PT::MEMO.Text(), 150}});
    // A row opens its journal voucher by the voucher key.
    SetPageClassName(QLatin1String(DrillPage()));
}

// The project and cost item columns have no caption, while the cost and the quantity are captioned
// as balances. TNvObjGetProjectMIUFromTo binds the same four column names but captions these two
// as used amounts, so the two classes must not be swapped.
void TNvObjGetProjectMIU::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETPROJECTMIU"));
    SetKeyField(QStringLiteral("PROJECTID"));
    ProjSrcColumns({{&ProjectID, "PROJECTID", QString()},
                    {&InUsedCost, "INUSEDCOST", PT::BALANCE_COST.Text()},
                    {&ItemCostNo, "ITEMCOSTNO", QString()},
                    {&InUsedQty, "INUSEDQTY", PT::BALANCE_QTY.Text()}});
}

// Same columns as TNvObjGetProjectMIU from another procedure; only the captions of cost and
// quantity differ.
void TNvObjGetProjectMIUFromTo::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETPROJECTMIUFROMTO"));
    SetKeyField(QStringLiteral("PROJECTID"));
    ProjSrcColumns({{&ProjectID, "PROJECTID", QString()},
                    {&InUsedCost, "INUSEDCOST", PT::USED_COST.Text()},
                    {&ItemCostNo, "ITEMCOSTNO", QString()},
                    {&InUsedQty, "INUSEDQTY", PT::USED_QTY.Text()}});
}

// The key is the cost item and not the project, as in the two classes above. COSTITEMNO is bound
// without a caption.
void TNvObjGetProjectActCost::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETPROJECTACTCOST"));
    SetKeyField(QStringLiteral("COSTITEMNO"));
    ProjSrcColumns({{&CostItemNo, "COSTITEMNO", QString()},
                    {&LastCost, "LASTCOST", PT::LAST_COST.Text()},
                    {&TotalQty, "TOTALQTY", PT::EST_QTY.Text()},
                    {&TotalCost, "TOTALCOST", PT::EST_COST.Text()}});
}

// Lists the cash flow transactions of a project. TXTYPE has a numbering of its own here, which
// must not be mixed up with that of TNvObjGet_ProjectHistory: '6' is material in use in this class
// but a sales quotation there.
void TNvObjGetTxCashFlowProject::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETTXCASHFLOWPROJECT"));
    SetKeyField(QStringLiteral("TXID"));
    ProjSrcColumns({{&ProjectID, "PROJECTID", PT::PROJECT_ID.Text()},
                    {&Description, "DESCRIPTION", PT::DESCRIPTION.Text(), 200},
                    {&TxType, "TXTYPE", PT::TYPE.Text(), 100},
                    {&Amount, "AMOUNT", PT::AMOUNT.Text(), 100},
                    {&InvoiceNo, "INVOICENO", PT::FORM_NO.Text()},
                    {&ChequeNo, "CHEQUENO", PT::CHEQUE_NO.Text()},
                    {&TxDate, "TXDATE", PT::DATE.Text()}});
    // Seven values for seven captions, paired by position from '1' for the sales invoice to '7'
    // for the journal voucher.
    NvSetCoded(TxType, ProjSrcNumbered(7),
               {PT::SALES_INVOICE.Text(), PT::SALES_RECEIPT.Text(), PT::PURCHASE_ORDER.Text(), PT::PURCHASE_INVOICE.Text(),
                PT::PURCHASE_PAYMENT.Text(), PT::MATERIAL_IN_USED.Text(), PT::JOURNAL_VOUCHER.Text()});
    // The pages keep the order of the captions above: '3' is captioned as a purchase order and
    // opens TShowPage_PurchaseOrder. Only the form number and the type open the document; the
    // date, which does so in the project history, is a plain column here.
    ProjSrcDrill({&InvoiceNo, &TxType},
                 ProjSrcPageChoice("TXTYPE", {"TShowPage_SalesInvoice", "TShowPage_CustReceipt", "TShowPage_PurchaseOrder",
                                              "TShowPage_PurchaseInvoice", "TShowPage_VendorPayment", "TShowPage_MatInUsed",
                                              "TShowPage_JournalVoucher"}));
}

// Sets the two balances side by side in equal widths. The project is the key only and has no
// column of its own.
void TNvObjProject_CashFlowCompare_Rpt::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("PROJECT_CASHFLOWCOMPARE_RPT"));
    SetKeyField(QStringLiteral("PROJECTID"));
    ProjSrcColumns({{&Balance, "BALANCE", PT::BALANCE.Text(), 120}, {&RealBalance, "REALBALANCE", PT::REAL_BALANCE.Text(), 120}});
}

// One row holds the totals of a project. The amounts share a width of 100, while the project key
// keeps its default width.
void TNvObjProjectSummary::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("PROJECTSUMMARY"));
    SetKeyField(QStringLiteral("PROJECTID"));
    ProjSrcColumns({{&ProjectID, "PROJECTID", PT::PROJECT_ID.Text()},
                    {&COGSSI, "COGSSI", PT::COGS_BILL.Text(), 100},
                    {&COGSUsed, "COGSUSED", PT::COGS_USED.Text(), 100},
                    {&PDPPI, "PDPPI", PT::PDP_PI.Text(), 100},
                    {&PDPAmount, "PDPAMOUNT", PT::PDP_TOTAL.Text(), 100},
                    {&DPAmount, "DPAMOUNT", PT::DP_AMOUNT.Text(), 100},
                    {&DPUsed, "DPUSED", PT::DP_USED.Text(), 100},
                    {&DPProject, "DPPROJECT", PT::DP_BUDGET.Text(), 100},
                    {&BillAmount, "BILLAMOUNT", PT::BILL_AMOUNT.Text(), 100}});
}

// Rows carry the department, account and project by number and name, so a report can group by any
// of them without a further lookup. The opening balance is a visible column here, whereas the
// account history hides it.
void TNvObjHist_TxProject::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("HIST_TXPROJECT"));
    SetKeyField(QStringLiteral("INVOICEID"));
    ProjSrcColumns({{&DeptNo, "DEPTNO", PT::DEPT_NO.Text()},
                    {&DeptName, "DEPTNAME", PT::DEPT_NAME.Text()},
                    {&GLAccount, "GLACCOUNT", PT::ACCOUNT.Text(), 100},
                    {&AccountName, "ACCOUNTNAME", PT::ACCOUNT_NAME.Text(), 150},
                    {&TransDate, "TRANSDATE", PT::DATE.Text()},
                    {&InvType, "INVTYPE", PT::INVOICE_TYPE.Text()},
                    {&InvNo, "INVNO", PT::ID_NO.Text(), 85},
                    {&InvDesc, "INVDESC", PT::DESCRIPTION.Text(), 150},
                    {&Amount, "AMOUNT", QStringLiteral("AMOUNT"), 120},
                    {&ProjectNo, "PROJECTNO", PT::PROJECT_NO.Text(), 100},
                    {&ProjectName, "PROJECTNAME", PT::PROJECT_NAME.Text(), 150},
                    {&OBValue, "OBVALUE", PT::OPENING_BALANCE.Text(), 120},
                    {&DrAmount, "DRAMOUNT", PT::DEBIT.Text(), 120},
                    {&CrAmount, "CRAMOUNT", PT::CREDIT.Text(), 120},
                    {&SrcData, "SRCDATA", PT::SOURCE.Text(), 120}});
    // With true, INUSE moves from its 24th place to the 27th and the three codes after it each
    // move up one.
    ProjSrcSourceCodes(SrcData, true);
    // The script takes the source code from SRCDATA, which is this table's name for what the
    // account history calls SOURCETRANS. The descriptive columns and the opening balance stay
    // without drill-down.
    ProjSrcDrill({&SrcData, &TransDate, &InvType, &InvNo, &InvDesc, &Amount, &DrAmount, &CrAmount},
                 ProjSrcTransactionDrill("SRCDATA"));
}

// Two type columns come back: ACCOUNTTYPE, bound with its caption cleared, and RECTYPE, which
// carries the account type caption and the coded texts.
void TNvObjGet_ProjChild_Account::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_PROJCHILD_ACCOUNT"));
    SetKeyField(QStringLiteral("PROJECTID"));
    ProjSrcColumns({{&GLAccount, "GLACCOUNT", PT::ACCOUNT.Text(), 100},
                    {&AccountName, "ACCOUNTNAME", PT::ACCOUNT_NAME.Text(), 150},
                    {&AccountType, "ACCOUNTTYPE", QString()},
                    {&RecType, "RECTYPE", PT::ACCOUNT_TYPE.Text(), 120}});
    // Here '4' is other income and '5' other expense. The account types of TNvObjProj_Budget run
    // the other way round, with "20" for other expense and "21" for other income, so the caption
    // lists cannot be shared.
    NvSetCoded(RecType, ProjSrcNumbered(5),
               {PT::REVENUE.Text(), PT::COST_OF_GOODS_SOLD.Text(), PT::EXPENSE.Text(), PT::OTHER_INCOME.Text(), PT::OTHER_EXPENSE.Text()});
}

// Supplies a single amount; the project serves as the key and is not bound as a column.
void TNvObjGet_AccProject::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_ACCPROJECT"));
    SetKeyField(QStringLiteral("PROJECTID"));
    ProjSrcColumns({{&Amount, "AMOUNT", PT::AMOUNT.Text(), 100}});
}

// Compares actual and budget for two periods. The suffix SP marks the selected period and YTD the
// year to date, and each measure comes once for either.
void TNvObjProj_Budget_Analysis::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("PROJ_BUDGET_ANALYSIS"));
    SetKeyField(QStringLiteral("PROJECTID"));
    // AccountType passes its own present caption back in, because ProjSrcColumns sets the caption
    // of every entry and an empty string would clear it. The caption is read after the base
    // DefineFields has run and before the helper changes anything. The percentage columns are
    // narrower than the amounts, 55 against 90.
    ProjSrcColumns({{&GLAccount, "GLACCOUNT", PT::ACCOUNT_NO.Text()},
                    {&AccountName, "ACCOUNTNAME", PT::ACCOUNT_NAME.Text(), 140},
                    {&AccountType, "ACCOUNTTYPE", AccountType.Caption()},
                    {&TipeBudget, "TIPEBUDGET", PT::BUDGET_TYPE.Text()},
                    {&ActualSP, "ACTUALSP", ProjSrcTwo(PT::SELECTED_PERIOD, PT::ACTUAL), 90},
                    {&ActualYTD, "ACTUALYTD", ProjSrcTwo(PT::YEAR_TO_DATE, PT::ACTUAL), 90},
                    {&TotalPeriodSP, "TOTALPERIODSP", ProjSrcTwo(PT::SELECTED_PERIOD, PT::BUDGET), 90},
                    {&TotalPeriodYTD, "TOTALPERIODYTD", ProjSrcTwo(PT::YEAR_TO_DATE, PT::BUDGET), 90},
                    {&DiffSP, "DIFFSP", ProjSrcTwo(PT::SELECTED_PERIOD, PT::DIFF), 90},
                    {&DiffYTD, "DIFFYTD", ProjSrcTwo(PT::YEAR_TO_DATE, PT::DIFF), 90},
                    {&DiffPcntSP, "DIFFPCNTSP", ProjSrcTwo(PT::SELECTED_PERIOD, PT::PCNT_DIFF), 55},
                    {&DiffPcntYTD, "DIFFPCNTYTD", ProjSrcTwo(PT::YEAR_TO_DATE, PT::PCNT_DIFF), 55},
                    {&MultiplyForTotal, "MULTIPLYFORTOTAL", PT::MULTIPLY_TOTAL.Text()}});
    // These values start at 0, so ProjSrcNumbered, which starts at 1, cannot supply them.
    NvSetCoded(TipeBudget, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
               {PT::REVENUE.Text(), PT::COST_OF_GOODS_SOLD.Text(), PT::EXPENSE.Text()});
}

// Carries the budget amounts alone, for the selected period and the year to date, without the
// actual and difference columns of the analysis.
void TNvObjProj_Budget::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("PROJ_BUDGET"));
    SetKeyField(QStringLiteral("PROJECTID"));
    ProjSrcColumns({{&GLAccount, "GLACCOUNT", PT::ACCOUNT_NO.Text()},
                    {&AccountName, "ACCOUNTNAME", PT::ACCOUNT_NAME.Text(), 130},
                    {&AccountType, "ACCOUNTTYPE", PT::ACCOUNT_TYPE.Text(), 100},
                    {&TotalPeriodSP, "TOTALPERIODSP", PT::SELECTED_PERIOD.Text(), 120},
                    {&TotalPeriodYTD, "TOTALPERIODYTD", PT::YEAR_TO_DATE.Text(), 120},
                    {&TipeBudget, "TIPEBUDGET", PT::BUDGET_TYPE.Text(), 120},
                    {&MultiplyForTotal, "MULTIPLYFORTOTAL", PT::MULTIPLY_TOTAL.Text()}});
    // The stored account types run from "17" to "21" and pair with the captions by position, so
    // "18" shows the cost of goods sold text. Other expense stands before other income in this
    // list.
    NvSetCoded(AccountType, {QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"), QStringLiteral("21")},
               {PT::REVENUE.Text(), PT::COST_OF_GOODS_SOLD.Text(), PT::EXPENSE.Text(), PT::OTHER_EXPENSE.Text(), PT::OTHER_INCOME.Text()});
    // The same three codes as in the budget analysis, but captioned with the budget texts: '0'
    // shows REVENUE_BUDGET here and REVENUE there.
    NvSetCoded(TipeBudget, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
               {PT::REVENUE_BUDGET.Text(), PT::COST_BUDGET.Text(), PT::EXPENSE_BUDGET.Text()});
}

// No entry names a width, so the four totals keep their default widths.
void TNvObjProj_Budget_Sum::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("PROJ_BUDGET_SUM"));
    SetKeyField(QStringLiteral("PROJECTID"));
    ProjSrcColumns({{&Revenue, "REVENUE", PT::REVENUE.Text()},
                    {&Cost, "COST", PT::COST.Text()},
                    {&Expense, "EXPENSE", PT::EXPENSE.Text()},
                    {&ProfitLoss, "PROFITLOSS", PT::PROFIT_LOSS.Text()}});
}

// Gives revenue, cost and expense next to the resulting profit or loss for a project. The result
// is a column of the procedure and is not worked out here.
void TNvObjGetProfitLossProject::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETPROFITLOSSPROJECT"));
    SetKeyField(QStringLiteral("PROJECTID"));
    ProjSrcColumns({{&ProjectId, "PROJECTID", PT::PROJECT.Text()},
                    {&Revenue, "REVENUE", PT::REVENUE.Text(), 100},
                    {&COGS, "COGS", PT::COGS_AMOUNT.Text(), 100},
                    {&Expense, "EXPENSE", PT::EXPENSE_AMOUNT.Text(), 100},
                    {&ProfitLoss, "PROFITLOSS", PT::PROFIT_LOSS.Text(), 100}});
}

// Each entry holds the class name, the table name and the class info. For the classes defined
// above, the table name repeats the one given to SetTableName, so a renamed table has to be
// changed in both places. The list is built on the first call and shared by later ones.
const std::vector<TProjectQueryEntry>& ProjectQueryOrder()
{
    // The fixed relative order of the project reports' objects. The project ending and
    // billing-term tables stand without a class here: they are business objects, registered with
    // the others before any report object.
    static const std::vector<TProjectQueryEntry> order{
        {"TNvObjPROJECT_INDENT", "PROJECT_INDENT", &TNvObjPROJECT_INDENT::ClassInfo()},
        {"TNvObjIsChildProject", "ISCHILDPROJECT", &TNvObjIsChildProject::ClassInfo()},
        {"TNvObjGetProfitLossProject", "GETPROFITLOSSPROJECT", &TNvObjGetProfitLossProject::ClassInfo()},
        {"TNvObjGetProgressJob", "GETPROGRESSJOB", &TNvObjGetProgressJob::ClassInfo()},
        {"TNvObjView_ProjectJob", "VIEW_PROJECTJOB", &TNvObjView_ProjectJob::ClassInfo()},
        {"TNvObjView_ProjectBudget", "VIEW_PROJECTBUDGET", &TNvObjView_ProjectBudget::ClassInfo()},
        {"TNvObjGetProjectOverview", "GETPROJECTOVERVIEW", &TNvObjGetProjectOverview::ClassInfo()},
        {"TNvObjView_ProjectPriceAnalysis", "VIEW_PROJECTPRICEANALYSIS", &TNvObjView_ProjectPriceAnalysis::ClassInfo()},
        {"TNvObjView_MatInUsed", "VIEW_MATINUSED", &TNvObjView_MatInUsed::ClassInfo()},
        {"TNvObjProjectEnding", "PROJECTENDING", nullptr},
        {"TNvObjVIEW_PROJECTCONTROL_ITEM", "VIEW_PROJECTCONTROL_ITEM", &TNvObjVIEW_PROJECTCONTROL_ITEM::ClassInfo()},
        {"TNvObjGET_PROJECTCONTROL", "GET_PROJECTCONTROL", &TNvObjGET_PROJECTCONTROL::ClassInfo()},
        {"TNvObjGETOTHERPROGRESSSURVEY", "GETOTHERPROGRESSSURVEY", &TNvObjGETOTHERPROGRESSSURVEY::ClassInfo()},
        {"TNvObjParent_Project", "PARENT_PROJECT", &TNvObjParent_Project::ClassInfo()},
        {"TNvObjProj_Budget_Sum", "PROJ_BUDGET_SUM", &TNvObjProj_Budget_Sum::ClassInfo()},
        {"TNvObjProj_Budget", "PROJ_BUDGET", &TNvObjProj_Budget::ClassInfo()},
        {"TNvObjProj_Budget_Analysis", "PROJ_BUDGET_ANALYSIS", &TNvObjProj_Budget_Analysis::ClassInfo()},
        {"TNvObjView_Hist_AccountProject", "VIEW_HIST_ACCOUNTPROJECT", &TNvObjView_Hist_AccountProject::ClassInfo()},
        {"TNvObjHist_TxProject", "HIST_TXPROJECT", &TNvObjHist_TxProject::ClassInfo()},
        {"TNvObjGet_ProjChild_Account", "GET_PROJCHILD_ACCOUNT", &TNvObjGet_ProjChild_Account::ClassInfo()},
        {"TNvObjGet_AccProject", "GET_ACCPROJECT", &TNvObjGet_AccProject::ClassInfo()},
        {"TNvObjProject_CashFlowCompare_Rpt", "PROJECT_CASHFLOWCOMPARE_RPT", &TNvObjProject_CashFlowCompare_Rpt::ClassInfo()},
        {"TNvObjProjectSummary", "PROJECTSUMMARY", &TNvObjProjectSummary::ClassInfo()},
        {"TNvObjGetTxCashFlowProject", "GETTXCASHFLOWPROJECT", &TNvObjGetTxCashFlowProject::ClassInfo()},
        {"TNvObjGetProjectMIU", "GETPROJECTMIU", &TNvObjGetProjectMIU::ClassInfo()},
        {"TNvObjGetProjectActCost", "GETPROJECTACTCOST", &TNvObjGetProjectActCost::ClassInfo()},
        {"TNvObjGetProjectMIUFromTo", "GETPROJECTMIUFROMTO", &TNvObjGetProjectMIUFromTo::ClassInfo()},
        {"TNvObjProj_Exp_Pay_RPT", "PROJ_EXP_PAY_RPT", &TNvObjProj_Exp_Pay_RPT::ClassInfo()},
        {"TNvObjGet_Project_ProgressPoint", "GET_PROJECT_COSTPOINT", &TNvObjGet_Project_ProgressPoint::ClassInfo()},
        {"TNvObjGet_Project_CostAmount", "GET_PROJECT_COSTAMOUNT", &TNvObjGet_Project_CostAmount::ClassInfo()},
        {"TNvObjBQAmountByMIU", "BQAMOUNTBYMIU", &TNvObjBQAmountByMIU::ClassInfo()},
        {"TNvObjGet_ProjectHistory", "GET_PROJECTHISTORY", &TNvObjGet_ProjectHistory::ClassInfo()},
        {"TNvObjProjectPayment", "PROJECTPAYMENT", nullptr},
        {"TNvObjViewProjectJobDetail", "VIEWPROJECTJOBDETAIL", &TNvObjViewProjectJobDetail::ClassInfo()},
        {"TNvObjView_ProjectJobItem", "VIEW_PROJECTJOBITEM", &TNvObjView_ProjectJobItem::ClassInfo()},
        {"TNvObjViewProjectBudgetItem", "VIEWPROJECTBUDGETITEM", &TNvObjViewProjectBudgetItem::ClassInfo()},
        {"TNvObjGetLastCostByProjectJob", "GETLASTCOSTBYPROJECTJOB", &TNvObjGetLastCostByProjectJob::ClassInfo()},
        {"TNvObjViewProjectJobDetailRAP", "VIEWPROJECTJOBDETAILRAP", &TNvObjViewProjectJobDetailRAP::ClassInfo()},
    };
    return order;
}

// Walks the order from the top, so an entry's place decides when its class is registered. Entries
// with a null class, such as PROJECTENDING and PROJECTPAYMENT, only hold their place and are
// passed over; the test must stay, as the pointer is dereferenced right after it.
void RegisterProjectQueryObjects()
{
    for (const TProjectQueryEntry& e : ProjectQueryOrder())
        if (e.Class)
            TRegisterObject::Instance().RegisterClass(*e.Class);
}
