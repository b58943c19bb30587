#pragma once
// The query objects over the company database's procedures that the project reports join: the
// project account and ledger history, the contractor project history and its S-curve points,
// the project expense payments, the material used and the estimate to complete, the cash flows,
// the project summary, the header spreadsheet's accounts and amounts, the general project
// budgets and the project profit and loss. The report generator finds each in the object
// registry by its procedure's name.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

#include <QtCore/QStringList>

#include <vector>

// VIEW_HIST_ACCOUNTPROJECT(ledger id, line, from, to, mode): one ledger line with a project.
class TNvObjView_Hist_AccountProject : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_Hist_AccountProject)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleGLAccntProperty GLAccount{this, "GLAccount"};
    TNvDateProperty TransDate{this, "TransDate"};
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvIntegerProperty IndentLevel{this, "IndentLevel"};
    TNvVarchar30Property FirstProjectNo{this, "FirstProjectNo"};
    TNvVarchar30Property ParentProjectNo{this, "ParentProjectNo"};
    TNvVarchar240Property Project_Indent{this, "Project_Indent"};
    TNvIntegerProperty CountChild{this, "CountChild"};
    TNvIntegerProperty Suspended{this, "Suspended"};
    TNvVarchar30Property InvNo{this, "InvNo"};
    TNvVarchar2000Property InvDesc{this, "InvDesc"};
    TNvCurrencyProperty DrAmount{this, "DrAmount"};
    TNvCurrencyProperty CrAmount{this, "CrAmount"};
    TNvLUSimpleDepartmentProperty DeptID{this, "DeptID"};
    TNvVarchar30Property SourceTrans{this, "SourceTrans"};
    TNvCurrencyProperty AccOBValue{this, "AccOBValue"};
    void DefineFields() override;
};

// GET_PROJECTHISTORY(project): every document of a project, by type (1 to 13).
class TNvObjGet_ProjectHistory : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ProjectHistory)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvVarchar2000Property TxDesc{this, "TxDesc"};
    TNvSmallintProperty TxType{this, "TxType"};
    TNvVarchar30Property TxNumber{this, "TxNumber"};
    TNvDateProperty TxDate{this, "TxDate"};
    void DefineFields() override;
};

// GET_PROJECT_COSTPOINT(project or -1): the cost points of the S-curve.
class TNvObjGet_Project_ProgressPoint : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_Project_ProgressPoint)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvDateProperty TransDate{this, "TransDate"};
    TNvVarchar5Property SourceTrans{this, "SourceTrans"};
    void DefineFields() override;
};

// GET_PROJECT_COSTAMOUNT(project, point, date, source): the cost of one point.
class TNvObjGet_Project_CostAmount : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_Project_CostAmount)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty CostAmount{this, "CostAmount"};
    void DefineFields() override;
};

// BQAMOUNTBYMIU(project, material in use, date): the budget amount of what it takes.
class TNvObjBQAmountByMIU : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjBQAmountByMIU)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUMatInUsedProperty MIUID{this, "MIUID"};
    TNvCurrencyProperty BQAmount{this, "BQAmount"};
    void DefineFields() override;
};

// PROJ_EXP_PAY_RPT(voucher): the expense lines of one project expense payment.
class TNvObjProj_Exp_Pay_RPT : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjProj_Exp_Pay_RPT)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvDateProperty PaymentDate{this, "PaymentDate"};
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvLUSimpleGLAccntProperty PDPAccount{this, "PDPAccount"};
    TNvLUSimpleBankAccntProperty BankAccount{this, "BankAccount"};
    TNvCurrencyProperty Rate{this, "Rate"};
    TNvLUSimplePersonDataProperty Subsidiary{this, "Subsidiary"};
    TNvLUSimpleGLAccntProperty ExpenseAccount{this, "ExpenseAccount"};
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvVarchar80Property Memo{this, "Memo"};
    // The page a row opens by its voucher key.
    static const char* DrillPage() { return "TShowPage_JournalVoucher"; }
    void DefineFields() override;
};

// GETPROJECTMIU(project, cost, item or cost number, job, unit ratio, date): what the
// materials in use took of one cost item up to the date.
class TNvObjGetProjectMIU : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetProjectMIU)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvCurrencyProperty InUsedCost{this, "InUsedCost"};
    TNvVarchar30Property ItemCostNo{this, "ItemCostNo"};
    TNvCurrencyProperty InUsedQty{this, "InUsedQty"};
    void DefineFields() override;
};

// GETPROJECTMIUFROMTO(the same five, from, to): the same within the dates.
class TNvObjGetProjectMIUFromTo : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetProjectMIUFromTo)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvCurrencyProperty InUsedCost{this, "InUsedCost"};
    TNvVarchar30Property ItemCostNo{this, "ItemCostNo"};
    TNvCurrencyProperty InUsedQty{this, "InUsedQty"};
    void DefineFields() override;
};

// GETPROJECTACTCOST(cost, number, remaining quantity, remaining cost, unit ratio, date): the
// last cost and the estimate to complete.
class TNvObjGetProjectActCost : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetProjectActCost)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property CostItemNo{this, "CostItemNo"};
    TNvCurrencyProperty LastCost{this, "LastCost"};
    TNvCurrencyProperty TotalQty{this, "TotalQty"};
    TNvCurrencyProperty TotalCost{this, "TotalCost"};
    void DefineFields() override;
};

// GETTXCASHFLOWPROJECT(project, kind): the planned (0) or real (1) cash flow of a project.
class TNvObjGetTxCashFlowProject : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetTxCashFlowProject)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvVarchar2000Property Description{this, "Description"};
    TNvSmallintProperty TxType{this, "TxType"};
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvVarchar30Property ChequeNo{this, "ChequeNo"};
    TNvDateProperty TxDate{this, "TxDate"};
    void DefineFields() override;
};

// PROJECT_CASHFLOWCOMPARE_RPT(project): the planned and real balance by date.
class TNvObjProject_CashFlowCompare_Rpt : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjProject_CashFlowCompare_Rpt)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Balance{this, "Balance"};
    TNvCurrencyProperty RealBalance{this, "RealBalance"};
    void DefineFields() override;
};

// PROJECTSUMMARY(project, work-in-process account, amount, customer, date).
class TNvObjProjectSummary : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjProjectSummary)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvCurrencyProperty COGSSI{this, "COGSSI"};
    TNvCurrencyProperty COGSUsed{this, "COGSUsed"};
    TNvCurrencyProperty PDPPI{this, "PDPPI"};
    TNvCurrencyProperty PDPAmount{this, "PDPAmount"};
    TNvCurrencyProperty DPAmount{this, "DPAmount"};
    TNvCurrencyProperty DPUsed{this, "DPUsed"};
    TNvCurrencyProperty DPProject{this, "DPProject"};
    TNvCurrencyProperty BillAmount{this, "BillAmount"};
    void DefineFields() override;
};

// HIST_TXPROJECT(project number, from, to): a project's ledger lines with its opening value.
class TNvObjHist_TxProject : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjHist_TxProject)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property DeptNo{this, "DeptNo"};
    TNvVarchar60Property DeptName{this, "DeptName"};
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvVarchar60Property AccountName{this, "AccountName"};
    TNvDateProperty TransDate{this, "TransDate"};
    TNvVarchar40Property InvType{this, "InvType"};
    TNvVarchar30Property InvNo{this, "InvNo"};
    TNvVarchar2000Property InvDesc{this, "InvDesc"};
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvVarchar30Property ProjectNo{this, "ProjectNo"};
    TNvVarchar60Property ProjectName{this, "ProjectName"};
    TNvCurrencyProperty OBValue{this, "OBValue"};
    TNvCurrencyProperty DrAmount{this, "DrAmount"};
    TNvCurrencyProperty CrAmount{this, "CrAmount"};
    TNvVarchar30Property SrcData{this, "SrcData"};
    void DefineFields() override;
};

// GET_PROJCHILD_ACCOUNT(header project): the income-statement accounts of its sub-projects.
class TNvObjGet_ProjChild_Account : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_ProjChild_Account)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvVarchar60Property AccountName{this, "AccountName"};
    TNvIntegerProperty AccountType{this, "AccountType"};
    TNvIntegerProperty RecType{this, "RecType"};
    void DefineFields() override;
};

// GET_ACCPROJECT(account, project, from, to): the account's amount in a project's subtree.
class TNvObjGet_AccProject : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_AccProject)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Amount{this, "Amount"};
    void DefineFields() override;
};

// PROJ_BUDGET_ANALYSIS(project, month 1, year 1, month 2, year 2): budget against actual.
class TNvObjProj_Budget_Analysis : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjProj_Budget_Analysis)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvVarchar60Property AccountName{this, "AccountName"};
    TNvSmallintProperty AccountType{this, "AccountType"};
    TNvIntegerProperty TipeBudget{this, "TipeBudget"};
    TNvCurrencyProperty ActualSP{this, "ActualSP"};
    TNvCurrencyProperty ActualYTD{this, "ActualYTD"};
    TNvCurrencyProperty TotalPeriodSP{this, "TotalPeriodSP"};
    TNvCurrencyProperty TotalPeriodYTD{this, "TotalPeriodYTD"};
    TNvCurrencyProperty DiffSP{this, "DiffSP"};
    TNvCurrencyProperty DiffYTD{this, "DiffYTD"};
    TNvCurrencyProperty DiffPcntSP{this, "DiffPcntSP"};
    TNvCurrencyProperty DiffPcntYTD{this, "DiffPcntYTD"};
    TNvCurrencyProperty MultiplyForTotal{this, "MultiplyForTotal"};
    void DefineFields() override;
};

// PROJ_BUDGET(project, month 1, year 1, month 2, year 2): the budget per account.
class TNvObjProj_Budget : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjProj_Budget)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvVarchar60Property AccountName{this, "AccountName"};
    TNvSmallintProperty AccountType{this, "AccountType"};
    TNvCurrencyProperty TotalPeriodSP{this, "TotalPeriodSP"};
    TNvCurrencyProperty TotalPeriodYTD{this, "TotalPeriodYTD"};
    TNvIntegerProperty TipeBudget{this, "TipeBudget"};
    TNvCurrencyProperty MultiplyForTotal{this, "MultiplyForTotal"};
    void DefineFields() override;
};

// PROJ_BUDGET_SUM(project, month 1, year 1, month 2, year 2): the budget in one row.
class TNvObjProj_Budget_Sum : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjProj_Budget_Sum)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Revenue{this, "Revenue"};
    TNvCurrencyProperty Cost{this, "Cost"};
    TNvCurrencyProperty Expense{this, "Expense"};
    TNvCurrencyProperty ProfitLoss{this, "ProfitLoss"};
    void DefineFields() override;
};

// GETPROFITLOSSPROJECT(project, from, to): revenue, cost, expense and profit of a subtree.
class TNvObjGetProfitLossProject : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetProfitLossProject)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvLUSimpleProjectProperty ProjectId{this, "ProjectId"};
    TNvCurrencyProperty Revenue{this, "Revenue"};
    TNvCurrencyProperty COGS{this, "COGS"};
    TNvCurrencyProperty Expense{this, "Expense"};
    TNvCurrencyProperty ProfitLoss{this, "ProfitLoss"};
    void DefineFields() override;
};

// The project query objects and the two table objects the project reports join, in the order
// the report generator looks for them; the ones this unit does not define are named by the
// classes that bring them. The registry ignores a class registered twice.
struct TProjectQueryEntry {
    const char* ClassName;
    const char* Source;         // procedure, view or table
    const TNvClassInfo* Class; // null while the class is not part of the program
};
const std::vector<TProjectQueryEntry>& ProjectQueryOrder();
// Registers every project query object defined so far, in that order (once; a second call
// changes nothing).
void RegisterProjectQueryObjects();
