#include "reports/other/DepartmentReportObjects.h"

#include "core/ProjectResourceString.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/framework/ReportConst.h"
#include "reports/ledger/JournalReportObjects.h"
#include "reports/other/DepartmentReportText.h"
#include "rtl/Format.h"

namespace PRS = ProjectResourceString;
namespace RC = ReportConst;
namespace DT = DepartmentReportText;

NV_IMPLEMENT_CLASS(TNvObjParent_Department, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjParent_Department>, {})
NV_IMPLEMENT_CLASS(TNvObjView_HistAccDept, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_HistAccDept>, {})
NV_IMPLEMENT_CLASS(TNvObjHist_TxDept, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjHist_TxDept>, {})
NV_IMPLEMENT_CLASS(TNvObjDept_Budget_analysis, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjDept_Budget_analysis>, {})
NV_IMPLEMENT_CLASS(TNvObjDepartment_Budget, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjDepartment_Budget>, {})
NV_IMPLEMENT_CLASS(TNvObjDept_Budget_Sum, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjDept_Budget_Sum>, {})

namespace {

// Column name, caption (empty: no report column) and width of the listed properties.
struct DeptRptColumn {
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width = 80;
};

void DeptRptColumns(std::initializer_list<DeptRptColumn> columns)
{
    for (const DeptRptColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

// The drill lines: a report page by class name followed by its filter lines, or the source
// transaction of the row.
QStringList DeptPageLines(const char* page, std::initializer_list<const char*> filters = {})
{
    QStringList lines{Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(page)})};
    for (const char* f : filters)
        lines << QLatin1String(f);
    return lines;
}

void DeptDrill(std::initializer_list<TNvObjectProperty*> props, bool moduleDrill, const QStringList& lines)
{
    for (TNvObjectProperty* p : props) {
        p->SetDrillDown(moduleDrill);
        p->DrillDownScript() = lines;
    }
}

// The source codes of the ledger in the order the department reports list them, with the texts
// the journal reports show for them; spaced puts a blank between source and type ("AP INV").
void DeptSourceCodes(TNvObjectProperty& prop, bool spaced)
{
    static const char* const Codes[] = {"APINV", "CHPUR", "APCHQ", "APRCV", "APORD", "APRTR", "ARINV", "CHSLS", "ARPMT",
                                        "ARDLV", "ARORD", "ARRTR", "GLPMT", "GLDPT", "GLJV",  "GLRO",  "FAACQ", "FADIS",
                                        "FADPR", "PEUGL", "PEDPR", "PRJOB", "ITADJ", "PDMR",  "PDRES", "PEMFG", "INUSE"};
    const QStringList known = JournalSourceCodes();
    const QStringList texts = JournalSourceTexts();
    QStringList values, captions;
    for (const char* c : Codes) {
        const QString code = QLatin1String(c);
        if (spaced && code == QLatin1String("INUSE"))
            continue;
        values << (spaced ? code.left(2) + QLatin1Char(' ') + code.mid(2) : code);
        captions << texts.value(int(known.indexOf(code)));
    }
    NvSetCoded(prop, values, captions);
}

void DeptBudgetCodes(TNvObjectProperty& budgetType, TNvObjectProperty& accountType)
{
    NvSetCoded(budgetType, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
               {RC::STR_DBREVENUE.Text(), RC::STR_DBCOST.Text(), RC::STR_DBEXPENSE.Text()});
    NvSetCoded(accountType, {QStringLiteral("17"), QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"), QStringLiteral("21")},
               {RC::STR_FHGREVENUE.Text(), DT::COST_OF_GOODS_SOLD.Text(), PRS::STR_EXPENSE.Text(), RC::STR_OTHEXPENSE.Text(),
                PRS::ACCOUNTNAME_OTR_INCOME.Text()});
}

QString DeptTwo(const TResString& period, const TResString& measure)
{
    return Format(QStringLiteral("%s %s"), {period.Text(), measure.Text()});
}

} // namespace

void TNvObjParent_Department::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("PARENT_DEPARTMENT"));
    SetKeyField(QStringLiteral("DEPTID"));
    DeptRptColumns({{&DeptId, "DEPTID", QString()},
                    {&DeptNo, "DEPTNO", RC::STR_OPDEPTNO.Text()},
                    {&Suspended, "SUSPENDED", RC::STR_COL_Status.Text()},
                    {&DeptName, "DEPTNAME", DT::DEPT_NAME_LONG.Text()},
                    {&SubDeptId, "SUBDEPTID", QString()},
                    {&SubDeptNo, "SUBDEPTNO", RC::STR_SubDepartmentID.Text()},
                    {&ParentDeptId, "PARENTDEPTID", QString()},
                    {&Parent_DeptNo, "PARENT_DEPTNO", RC::STR_ParentDepartmentID.Text()},
                    {&Contact_Name, "CONTACT_NAME", PRS::O_CONTACTNAME.Text()},
                    {&IndentLevel, "INDENTLEVEL", RC::STR_IndentLevel.Text()},
                    {&DeptNo_Indent, "DEPTNO_INDENT", RC::STR_DeptNo_Indent.Text()},
                    {&CountChild, "COUNTCHILD", RC::STR_CountChild.Text()},
                    {&IsTotal, "ISTOTAL", QString()},
                    {&Description, "DESCRIPTION", PRS::STR_DESCRIPTION.Text()},
                    {&NType, "NTYPE", RC::STR_TYPE.Text()}});
}

void TNvObjView_HistAccDept::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_HISTACCDEPT"));
    SetKeyField(QStringLiteral("INVOICEID"));
    DeptRptColumns({{&GLHistID, "GLHISTID", QString()},
                    {&Seq, "SEQ", QString()},
                    {&GLAccount, "GLACCOUNT", PRS::STR_ACCOUNT.Text()},
                    {&AccountName, "ACCOUNTNAME", PRS::STR_ACCOUNTNAME.Text(), 160},
                    {&Source, "SOURCE", QString()},
                    {&TransType, "TRANSTYPE", QString()},
                    {&TransDate, "TRANSDATE", RC::StrDate.Text()},
                    {&DeptId, "DEPTID", QString()},
                    {&DeptNo, "DEPTNO", DT::DEPT_NO.Text()},
                    {&DeptName, "DEPTNAME", DT::DEPT_NAME.Text(), 160},
                    {&IndentLevel, "INDENTLEVEL", RC::STR_IndentLevel.Text()},
                    {&Parent_DeptNo, "PARENT_DEPTNO", DT::PARENT_DEPT_NO.Text()},
                    {&DeptNo_Indent, "DEPTNO_INDENT", RC::STR_DeptNo_Indent.Text()},
                    {&CountChild, "COUNTCHILD", RC::STR_CountChild.Text()},
                    {&Suspended, "SUSPENDED", RC::STR_COL_Status.Text()},
                    {&InvType, "INVTYPE", RC::STR_TYPE.Text(), 100},
                    {&InvNo, "INVNO", DT::ID_NO.Text(), 100},
                    {&InvDesc, "INVDESC", PRS::STR_DESCRIPTION.Text(), 160},
                    {&Amount, "AMOUNT", QString()},
                    {&Debit, "DEBIT", RC::STR_DEB.Text(), 120},
                    {&Credit, "CREDIT", RC::STR_KRD.Text(), 120},
                    {&ProjectID, "PROJECTID", QString()},
                    {&ProjectNo, "PROJECTNO", DT::PROJECT_NO.Text()},
                    {&ProjectName, "PROJECTNAME", DT::PROJECT_NAME.Text(), 160},
                    {&NType, "NTYPE", QString()},
                    {&IsTotal, "ISTOTAL", QString()},
                    {&SourceType, "SOURCETYPE", RC::StrSource.Text()},
                    {&AccOBValue, "ACCOBVALUE", DT::DEPT_OPENING.Text()}});
    DeptSourceCodes(SourceType, true);
    DeptDrill({&GLAccount, &AccountName}, false,
              DeptPageLines("TNvxReportAccountList", {"GLACCNT.GLACCOUNT#LIKE#VIEW_HISTACCDEPT.GLACCOUNT"}));
    DeptDrill({&DeptNo}, false, DeptPageLines("TNvxReportDepartmentList", {"DEPARTMENT.DEPTNO#LIKE#VIEW_HISTACCDEPT.DEPTNO"}));
    DeptDrill({&DeptName}, true, DeptPageLines("TNvxReportDepartmentList", {"DEPARTMENT.DEPTNO#LIKE#VIEW_HISTACCDEPT.DEPTNO"}));
    DeptDrill({&ProjectNo, &ProjectName}, true, DeptPageLines("TShowPage_ListProject"));
    DeptDrill({&SourceType, &TransDate, &IndentLevel, &Parent_DeptNo, &DeptNo_Indent, &CountChild, &Suspended, &InvType, &InvNo,
               &InvDesc, &Debit, &Credit, &AccOBValue},
              true, {Format(QStringLiteral("%s##SELFTABLE.SOURCETYPE"), {QStringLiteral("TRANSACTION")})});
}

void TNvObjHist_TxDept::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("HIST_TXDEPT"));
    SetKeyField(QStringLiteral("INVOICEID"));
    DeptRptColumns({{&DeptNo, "DEPTNO", DT::DEPT_NO.Text()},
                    {&DeptName, "DEPTNAME", DT::DEPT_NAME.Text(), 100},
                    {&GLAccount, "GLACCOUNT", PRS::STR_ACCOUNT.Text()},
                    {&AccountName, "ACCOUNTNAME", PRS::STR_ACCOUNTNAME.Text(), 100},
                    {&TransDate, "TRANSDATE", RC::StrDate.Text()},
                    {&Source, "SOURCE", QString()},
                    {&TransType, "TRANSTYPE", QString()},
                    {&SrcData, "SRCDATA", RC::StrSource.Text()},
                    {&InvType, "INVTYPE", DT::INVOICE_TYPE.Text()},
                    {&InvNo, "INVNO", DT::ID_NO.Text(), 100},
                    {&InvDesc, "INVDESC", PRS::STR_DESCRIPTION.Text(), 160},
                    {&ProjectNo, "PROJECTNO", DT::PROJECT_NO.Text()},
                    {&ProjectName, "PROJECTNAME", DT::PROJECT_NAME.Text(), 100},
                    {&Amount, "AMOUNT", QString(), 100},
                    {&Debit, "DEBIT", RC::STR_DEB.Text(), 100},
                    {&Credit, "CREDIT", RC::STR_KRD.Text(), 100},
                    {&OBValue, "OBVALUE", DT::DEPT_OPENING.Text(), 100}});
    DeptSourceCodes(SrcData, false);
    DeptDrill({&GLAccount, &AccountName}, false, DeptPageLines("TNvxReportAccountList", {"GLACCNT.GLACCOUNT#LIKE#HIST_TXDEPT.GLACCOUNT"}));
    DeptDrill({&DeptNo}, false, DeptPageLines("TNvxReportDepartmentList", {"DEPARTMENT.DEPTNO#LIKE#HIST_TXDEPT.DEPTNO"}));
    DeptDrill({&DeptName}, true, DeptPageLines("TNvxReportDepartmentList", {"DEPARTMENT.DEPTNO#LIKE#HIST_TXDEPT.DEPTNO"}));
    DeptDrill({&ProjectNo, &ProjectName}, true, DeptPageLines("TShowPage_ListProject"));
    DeptDrill({&SrcData, &TransDate, &InvType, &InvNo, &InvDesc, &Debit, &Credit, &OBValue}, true,
              {Format(QStringLiteral("%s##SELFTABLE.SRCDATA"), {QStringLiteral("TRANSACTION")})});
}

void TNvObjDept_Budget_analysis::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("DEPT_BUDGET_ANALYSIS"));
    SetKeyField(QStringLiteral("DEPTID"));
    DeptRptColumns({{&DeptId, "DEPTID", QString()},
                    {&GLAccount, "GLACCOUNT", RC::STR_ACCNO.Text(), 100},
                    {&AccountName, "ACCOUNTNAME", PRS::STR_ACCOUNTNAME.Text(), 100},
                    {&AccountType, "ACCOUNTTYPE", DT::ACCOUNT_TYPE.Text()},
                    {&TotalPeriodSP, "TOTALPERIODSP", DeptTwo(RC::STR_SELPERIOD, RC::STR_PBBUDGET)},
                    {&TotalPeriodYTD, "TOTALPERIODYTD", DeptTwo(RC::STR_YTD, RC::STR_PBBUDGET)},
                    {&TipeBudget, "TIPEBUDGET", RC::STR_PBTYPE.Text()},
                    {&ActualSP, "ACTUALSP", DeptTwo(RC::STR_SELPERIOD, RC::STR_PBACTUAL)},
                    {&ActualYTD, "ACTUALYTD", DeptTwo(RC::STR_YTD, RC::STR_PBACTUAL)},
                    {&DiffSP, "DIFFSP", DeptTwo(RC::STR_SELPERIOD, RC::STR_PBDIFF)},
                    {&DiffYTD, "DIFFYTD", DeptTwo(RC::STR_YTD, RC::STR_PBDIFF)},
                    {&DiffPcntSP, "DIFFPCNTSP", DeptTwo(RC::STR_SELPERIOD, RC::STR_PBDIFFPCNT)},
                    {&DiffPcntYTD, "DIFFPCNTYTD", DeptTwo(RC::STR_YTD, RC::STR_PBDIFFPCNT)},
                    {&MultiplyForTotal, "MULTIPLYFORTOTAL", DT::MULTIPLY_TOTAL.Text()}});
    DeptBudgetCodes(TipeBudget, AccountType);
}

void TNvObjDepartment_Budget::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("DEPARTMENT_BUDGET"));
    SetKeyField(QStringLiteral("DEPTID"));
    DeptRptColumns({{&DeptId, "DEPTID", QString()},
                    {&GLAccount, "GLACCOUNT", PRS::STR_ACCOUNT.Text(), 100},
                    {&AccountName, "ACCOUNTNAME", PRS::STR_ACCOUNTNAME.Text(), 100},
                    {&AccountType, "ACCOUNTTYPE", DT::ACCOUNT_TYPE.Text(), 100},
                    {&TotalPeriodSP, "TOTALPERIODSP", RC::Str_SelectedPeriod.Text(), 120},
                    {&TotalPeriodYTD, "TOTALPERIODYTD", RC::STR_YTD.Text(), 120},
                    {&TipeBudget, "TIPEBUDGET", RC::STR_PBTYPE.Text()},
                    {&MultiplyForTotal, "MULTIPLYFORTOTAL", DT::MULTIPLY_TOTAL.Text()}});
    DeptBudgetCodes(TipeBudget, AccountType);
}

void TNvObjDept_Budget_Sum::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("DEPT_BUDGET_SUM"));
    SetKeyField(QStringLiteral("DEPTID"));
    DeptRptColumns({{&Revenue, "REVENUE", RC::STR_FHGREVENUE.Text()},
                    {&Cost, "COST", PRS::STR_COST.Text()},
                    {&Expense, "EXPENSE", PRS::STR_EXPENSE.Text()},
                    {&ProfitLoss, "PROFITLOSS", RC::STR_NETPROFIT.Text()}});
}

void RegisterDepartmentReportObjects()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjParent_Department::ClassInfo(), &TNvObjView_HistAccDept::ClassInfo(),
                                                 &TNvObjHist_TxDept::ClassInfo(), &TNvObjDept_Budget_analysis::ClassInfo(),
                                                 &TNvObjDepartment_Budget::ClassInfo(), &TNvObjDept_Budget_Sum::ClassInfo()});
}
