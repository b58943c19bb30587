#pragma once
// The query objects of the department reports: the department tree as rows (PARENT_DEPARTMENT),
// the ledger lines of the department account history (VIEW_HISTACCDEPT) and of the department
// history (HIST_TXDEPT), and the department budgets with their actual amounts
// (DEPT_BUDGET_ANALYSIS, DEPARTMENT_BUDGET, DEPT_BUDGET_SUM). The report generator finds them in
// the object registry by the source's name.

#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

#include <QtCore/QStringList>

// PARENT_DEPARTMENT(department, mode): a department's rows in the tree, a parent's opening and
// closing row ("ZZZZZ" in DEPTNO_INDENT) around its sub-departments.
class TNvObjParent_Department : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjParent_Department)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty DeptId{this, "DeptId"};
    TNvVarchar30Property DeptNo{this, "DeptNo"};
    TNvSmallintProperty Suspended{this, "Suspended"};
    TNvVarchar60Property DeptName{this, "DeptName"};
    TNvIntegerProperty SubDeptId{this, "SubDeptId"};
    TNvVarchar30Property SubDeptNo{this, "SubDeptNo"};
    TNvIntegerProperty ParentDeptId{this, "ParentDeptId"};
    TNvVarchar30Property Parent_DeptNo{this, "Parent_DeptNo"};
    TNvVarchar60Property Contact_Name{this, "Contact_Name"};
    TNvIntegerProperty IndentLevel{this, "IndentLevel"};
    TNvVarchar240Property DeptNo_Indent{this, "DeptNo_Indent"};
    TNvIntegerProperty CountChild{this, "CountChild"};
    TNvSmallintProperty IsTotal{this, "IsTotal"};
    TNvVarchar240Property Description{this, "Description"};
    TNvIntegerProperty NType{this, "NType"};
    void DefineFields() override;
};

// VIEW_HISTACCDEPT(ledger id, line, from, to, show parents): the rows one ledger line with a
// department gives the department account history.
class TNvObjView_HistAccDept : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_HistAccDept)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty GLHistID{this, "GLHistID"};
    TNvIntegerProperty Seq{this, "Seq"};
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvVarchar60Property AccountName{this, "AccountName"};
    TNvVarchar3Property Source{this, "Source"};
    TNvVarchar3Property TransType{this, "TransType"};
    TNvDateProperty TransDate{this, "TransDate"};
    TNvIntegerProperty DeptId{this, "DeptId"};
    TNvVarchar30Property DeptNo{this, "DeptNo"};
    TNvVarchar60Property DeptName{this, "DeptName"};
    TNvIntegerProperty IndentLevel{this, "IndentLevel"};
    TNvVarchar30Property Parent_DeptNo{this, "Parent_DeptNo"};
    TNvVarchar240Property DeptNo_Indent{this, "DeptNo_Indent"};
    TNvIntegerProperty CountChild{this, "CountChild"};
    TNvSmallintProperty Suspended{this, "Suspended"};
    TNvVarchar40Property InvType{this, "InvType"};
    TNvVarchar30Property InvNo{this, "InvNo"};
    TNvVarchar2000Property InvDesc{this, "InvDesc"};
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvCurrencyProperty Debit{this, "Debit"};
    TNvCurrencyProperty Credit{this, "Credit"};
    TNvIntegerProperty ProjectID{this, "ProjectID"};
    TNvVarchar30Property ProjectNo{this, "ProjectNo"};
    TNvVarchar60Property ProjectName{this, "ProjectName"};
    TNvIntegerProperty NType{this, "NType"};
    TNvSmallintProperty IsTotal{this, "IsTotal"};
    TNvVarchar7Property SourceType{this, "SourceType"};
    TNvCurrencyProperty AccOBValue{this, "AccOBValue"};
    void DefineFields() override;
};

// HIST_TXDEPT(department number, from, to): a department's ledger lines of the period with its
// opening value.
class TNvObjHist_TxDept : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjHist_TxDept)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property DeptNo{this, "DeptNo"};
    TNvVarchar60Property DeptName{this, "DeptName"};
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvVarchar60Property AccountName{this, "AccountName"};
    TNvDateProperty TransDate{this, "TransDate"};
    TNvVarchar3Property Source{this, "Source"};
    TNvVarchar3Property TransType{this, "TransType"};
    TNvVarchar10Property SrcData{this, "SrcData"};
    TNvVarchar40Property InvType{this, "InvType"};
    TNvVarchar30Property InvNo{this, "InvNo"};
    TNvVarchar2000Property InvDesc{this, "InvDesc"};
    TNvVarchar30Property ProjectNo{this, "ProjectNo"};
    TNvVarchar60Property ProjectName{this, "ProjectName"};
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvCurrencyProperty Debit{this, "Debit"};
    TNvCurrencyProperty Credit{this, "Credit"};
    TNvCurrencyProperty OBValue{this, "OBValue"};
    void DefineFields() override;
};

// DEPT_BUDGET_ANALYSIS(department, month 1, year 1, month 2, year 2): budget, actual, difference
// and difference in percent per budgeted account, for the months and the year to date.
class TNvObjDept_Budget_analysis : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjDept_Budget_analysis)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty DeptId{this, "DeptId"};
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvVarchar60Property AccountName{this, "AccountName"};
    TNvSmallintProperty AccountType{this, "AccountType"};
    TNvCurrencyProperty TotalPeriodSP{this, "TotalPeriodSP"};
    TNvCurrencyProperty TotalPeriodYTD{this, "TotalPeriodYTD"};
    TNvIntegerProperty TipeBudget{this, "TipeBudget"};
    TNvCurrencyProperty ActualSP{this, "ActualSP"};
    TNvCurrencyProperty ActualYTD{this, "ActualYTD"};
    TNvCurrencyProperty DiffSP{this, "DiffSP"};
    TNvCurrencyProperty DiffYTD{this, "DiffYTD"};
    TNvCurrencyProperty DiffPcntSP{this, "DiffPcntSP"};
    TNvCurrencyProperty DiffPcntYTD{this, "DiffPcntYTD"};
    TNvCurrencyProperty MultiplyForTotal{this, "MultiplyForTotal"};
    void DefineFields() override;
};

// DEPARTMENT_BUDGET(department, month 1, year 1, month 2, year 2): the budget per account for the
// months and the year to date.
class TNvObjDepartment_Budget : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjDepartment_Budget)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty DeptId{this, "DeptId"};
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvVarchar60Property AccountName{this, "AccountName"};
    TNvSmallintProperty AccountType{this, "AccountType"};
    TNvCurrencyProperty TotalPeriodSP{this, "TotalPeriodSP"};
    TNvCurrencyProperty TotalPeriodYTD{this, "TotalPeriodYTD"};
    TNvIntegerProperty TipeBudget{this, "TipeBudget"};
    TNvCurrencyProperty MultiplyForTotal{this, "MultiplyForTotal"};
    void DefineFields() override;
};

// DEPT_BUDGET_SUM(department, month 1, year 1, month 2, year 2): budgeted revenue, cost, expense
// and profit (loss) of the months.
class TNvObjDept_Budget_Sum : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjDept_Budget_Sum)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Revenue{this, "Revenue"};
    TNvCurrencyProperty Cost{this, "Cost"};
    TNvCurrencyProperty Expense{this, "Expense"};
    TNvCurrencyProperty ProfitLoss{this, "ProfitLoss"};
    void DefineFields() override;
};

// Adds the classes to the object registry (once; a second call changes nothing).
void RegisterDepartmentReportObjects();
