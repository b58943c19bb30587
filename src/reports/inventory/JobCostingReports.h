#pragma once
// The job-costing reports: the base with the job-costing right and the journal detail of the
// ledger lines that job costing produced (the sheets' postings and their finishing to items or
// to an account), with the query object over JC_RPTJRN.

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

void RegisterJobCostingReports();
