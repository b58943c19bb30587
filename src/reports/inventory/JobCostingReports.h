#pragma once
// The job-costing reports: the base with the job-costing right, the history of the sheets' lines
// (detail and per-date summary), the journal detail of the ledger lines that job costing produced
// (the sheets' postings and their finishing to items or to an account), the list of jobs and the
// five analyses (finished jobs, by item, by expense, by department, by project), with the query
// objects over JC_RPTLIST, JC_RPT_HIST and JC_RPTJRN.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/framework/NvxReport.h"

// JC_RPTJRN(journal line): the job-costing document a ledger line belongs to and its amount as a
// debit or credit.
class TNvObjJC_RptJrn : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjJC_RptJrn)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty JC_GLHistId{this, "JC_GLHistId"};
    TNvIntegerProperty JC_Seq{this, "JC_Seq"};
    TNvIntegerProperty JC_ID{this, "JC_ID"};
    TNvVarchar30Property JC_No{this, "JC_No"};
    TNvVarchar30Property JC_Invoice{this, "JC_Invoice"};
    TNvVarchar7Property JC_SourceType{this, "JC_SourceType"};
    TNvCurrencyProperty JC_Debit{this, "JC_Debit"};
    TNvCurrencyProperty JC_Credit{this, "JC_Credit"};
    TNvCurrencyProperty JC_PDebit{this, "JC_PDebit"};
    TNvCurrencyProperty JC_PCredit{this, "JC_PCredit"};
    TNvVarchar2000Property JC_Desc{this, "JC_Desc"};
    void DefineFields() override;
};

// JC_RPTLIST(job): one row per step of a sheet line's history (kind 1 expense, 2 item).
class TNvObjJC_RptList : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjJC_RptList)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty JC_ID{this, "JC_ID"};
    TNvIntegerProperty JC_ROType{this, "JC_ROType"};
    TNvVarchar30Property JC_Nomor{this, "JC_Nomor"};
    TNvDateProperty JC_UseDate{this, "JC_UseDate"};
    TNvVarchar256Property JC_Desc{this, "JC_Desc"};
    TNvVarchar256Property JC_Notes{this, "JC_Notes"};
    TNvCurrencyProperty JC_Quantity{this, "JC_Quantity"};
    TNvCurrencyProperty JC_QtyControl{this, "JC_QtyControl"};
    TNvVarchar3Property JC_ItemUnit{this, "JC_ItemUnit"};
    TNvCurrencyProperty JC_AmountItem{this, "JC_AmountItem"};
    TNvCurrencyProperty JC_AmountJC{this, "JC_AmountJC"};
    TNvCurrencyProperty JC_Cost{this, "JC_Cost"};
    TNvCurrencyProperty JC_CostPerUnit{this, "JC_CostPerUnit"};
    TNvCurrencyProperty JC_Allocated{this, "JC_Allocated"};
    TNvCurrencyProperty JC_GLAmount{this, "JC_GLAmount"};
    TNvCurrencyProperty JC_DetAmount{this, "JC_DetAmount"};
    TNvLUSimpleDepartmentProperty JC_DeptID{this, "JC_DeptID"};
    TNvLUSimpleProjectProperty JC_ProjectID{this, "JC_ProjectID"};
    TNvDateProperty JC_FinishedDate{this, "JC_FinishedDate"};
    TNvSmallintProperty JC_Status{this, "JC_Status"};
    TNvLUSimpleWareHSProperty JC_WareHSID{this, "JC_WareHSID"};
    TNvLUSimpleWareHSProperty JC_WarehouseIDDet{this, "JC_WarehouseIDDet"};
    TNvVarchar80Property JC_ItemReserved1{this, "JC_ItemReserved1"};
    TNvVarchar80Property JC_ItemReserved2{this, "JC_ItemReserved2"};
    TNvVarchar80Property JC_ItemReserved3{this, "JC_ItemReserved3"};
    TNvVarchar80Property JC_ItemReserved4{this, "JC_ItemReserved4"};
    TNvVarchar80Property JC_ItemReserved5{this, "JC_ItemReserved5"};
    TNvVarchar80Property JC_ItemReserved6{this, "JC_ItemReserved6"};
    TNvVarchar80Property JC_ItemReserved7{this, "JC_ItemReserved7"};
    TNvVarchar80Property JC_ItemReserved8{this, "JC_ItemReserved8"};
    TNvVarchar80Property JC_ItemReserved9{this, "JC_ItemReserved9"};
    TNvVarchar80Property JC_ItemReserved10{this, "JC_ItemReserved10"};
    void DefineFields() override;
};

// JC_RPT_HIST(job): the job's item amount, expense amount and total per usage date and step.
class TNvObjJC_Rpt_Hist : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjJC_Rpt_Hist)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty JC_SumCost{this, "JC_SumCost"};
    TNvCurrencyProperty JC_SumGLAmount{this, "JC_SumGLAmount"};
    TNvCurrencyProperty JC_TotalJC{this, "JC_TotalJC"};
    TNvVarchar30Property JC_Status{this, "JC_Status"};
    TNvCurrencyProperty JC_AmountItem{this, "JC_AmountItem"};
    TNvCurrencyProperty JC_AmountJC{this, "JC_AmountJC"};
    TNvDateProperty JC_UseDate{this, "JC_UseDate"};
    TNvDateProperty JC_FinishedDate{this, "JC_FinishedDate"};
    void DefineFields() override;
};

// The base of the job-costing reports: the job-costing right, report-index group 7.
class TNvxReportJobCosting : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportJobCosting)
public:
    static int GetIndexGroup() { return 7; }
    bool HasViewRight() const override;
};

// "Job Costing Journal Detail": the journal lines of job costing per source document, with the
// document's debits and credits.
class TNvxReportJobCostingJrnDet : public TNvxReportJobCosting {
    NVX_REPORT_CLASS(TNvxReportJobCostingJrnDet)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

#define JC_REPORT(name, base)                                                                                           \
    class name : public base {                                                                                          \
        NVX_REPORT_CLASS(name)                                                                                          \
    public:                                                                                                             \
        static QString GetReportTitle();                                                                                \
        static QString GetReportDescription();                                                                          \
        void DefineReport() override;                                                                                   \
    };

// "Job Costing History Detail": every job's sheet-line history over a usage-date range, one job a
// page.
JC_REPORT(TNvxReportJobCostingHistDet, TNvxReportJobCosting)
// "Job Costing History Summary": per job its amounts per usage date and step.
JC_REPORT(TNvxReportJobCostingHistSum, TNvxReportJobCosting)
// "Finished Job Costing": per finished job what its finishing moved.
JC_REPORT(TNvxReportJobCostingFinished, TNvxReportJobCosting)
// "Job Costing per Item": per item the jobs that used it.
JC_REPORT(TNvxReportJobCostingByItem, TNvxReportJobCosting)
// "Job Costing by Expense": per expense account the jobs charged with it.
JC_REPORT(TNvxReportJobCostingByExpense, TNvxReportJobCosting)

// "Job Costing by Department" (also the department right): per department its jobs' lines with
// the department's total.
class TNvxReportJobCostingByDepartment : public TNvxReportJobCosting {
    NVX_REPORT_CLASS(TNvxReportJobCostingByDepartment)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Job Costing by Project" (also the project right): per project its jobs' lines.
class TNvxReportJobCostingByProject : public TNvxReportJobCosting {
    NVX_REPORT_CLASS(TNvxReportJobCostingByProject)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "Job Costing List Summary": one line per job of a sheet-date range; not in the report index,
// the job-costing list opens it by name with its period, order and status filter.
class TNvxReportJobCostingList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportJobCostingList)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle();
    static QString GetReportDescription() { return QString(); }
    bool HasViewRight() const override;
    void DefineReport() override;
};
#undef JC_REPORT

void RegisterJobCostingReports();
