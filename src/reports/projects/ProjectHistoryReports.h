#pragma once
// The history, payment and cash-flow side of the contractor project reports:
//
// - TNvxReportContractorProjectHistory: every document of each contractor project, a page per
//   project, by date and type; a row opens its document's page.
// - TNvxReportProjectEstimation: the S-curve, the cost of the materials in use of a project
//   against their budget amount, as a line chart over time.
// - The project expense payments (namespace NvxReportProjectExpensePayment): the voucher print
//   that the expense-payment dialog opens for the voucher just saved, and the list of a period
//   in the report index. Their intermediate base is named TNvxReportProjectPayment like the
//   registered billing-terms printout, but it is a class of its own and never registered.
// - TNvxReportProjectCashFlow, TNvxReportProjectRealCashFlow: the planned and the real cash flow
//   of each contractor project with a running balance that starts at zero on each project's
//   page; TNvxReportCashFlowCompare charts the two balances of one project over time.

#include "reports/projects/NvxReportProject.h"

class TNvxReportContractorProjectHistory : public TNvxReportByProject_Filter {
    NVX_REPORT_CLASS(TNvxReportContractorProjectHistory)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

class TNvxReportProjectEstimation : public TNvxReportByProject_Filter {
    NVX_REPORT_CLASS(TNvxReportProjectEstimation)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    // The project condition goes to the cost-point procedure; no contractor-type condition.
    QString GetProjectTableAlias() const override { return QStringLiteral("GET_PROJECT_COSTPOINT"); }
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    // The report is its chart: the plain layout keeps it.
    void SetPlainLayout(bool plain) override;
};

namespace NvxReportProjectExpensePayment {

// The right and the index group of the expense-payment reports.
class TNvxReportProjectPayment : public TNvxReportProject {
    NVX_REPORT_CLASS(TNvxReportProjectPayment)
public:
    bool HasViewRight() const override;
};

// The shared definition: the vouchers of type PRJ with their expense lines.
class TNvxReportProjectPayment_RPT : public TNvxReportProjectPayment {
    NVX_REPORT_CLASS(TNvxReportProjectPayment_RPT)
public:
    void DefineReport() override;
    // Appends the voucher group to the groups.
    virtual void DefineGroups(const TRptList& groups);
    // The fixed filter of the voucher table: the type and the report's dates.
    virtual QString GetVoucherFilter() const;
};

// The print of one voucher, narrowed by its number; not in the report index.
class TNvxReportProjectExpensePayment : public TNvxReportProjectPayment_RPT {
    NVX_REPORT_CLASS(TNvxReportProjectExpensePayment)
public:
    static int GetIndexGroup() { return -1; }
    static QString GetReportTitle();
    static QString GetReportDescription() { return {}; }
    void DefineReport() override;
    // The type only: a voucher of any date.
    QString GetVoucherFilter() const override;
};

// The expense payments of a period, by date and voucher, with a grand total.
class TNvxReportProjectExpensePaymentList : public TNvxReportProjectPayment_RPT {
    NVX_REPORT_CLASS(TNvxReportProjectExpensePaymentList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void DefineGroups(const TRptList& groups) override;
};

} // namespace NvxReportProjectExpensePayment

// The planned or real flow of each contractor project; not registered.
class TNvxReportGeneralCashFlow : public TNvxReportByProject_Filter {
    NVX_REPORT_CLASS(TNvxReportGeneralCashFlow)
public:
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
    // 0 the planned flow, 1 the real cash flow.
    virtual int GetCashFlowKind() const { return 0; }
};

class TNvxReportProjectCashFlow : public TNvxReportGeneralCashFlow {
    NVX_REPORT_CLASS(TNvxReportProjectCashFlow)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    int GetCashFlowKind() const override { return 0; }
};

class TNvxReportProjectRealCashFlow : public TNvxReportGeneralCashFlow {
    NVX_REPORT_CLASS(TNvxReportProjectRealCashFlow)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    int GetCashFlowKind() const override { return 1; }
};

class TNvxReportCashFlowCompare : public TNvxReportByProject_Filter {
    NVX_REPORT_CLASS(TNvxReportCashFlowCompare)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    // The report is its chart: the plain layout keeps it.
    void SetPlainLayout(bool plain) override;
    // The first header project by number (not a root, with a sub-project); -1 when none.
    static int FirstHeaderProject();
};

// Registers the classes above that the report index and the windows open by name (the bases
// are not registered); a second call changes nothing.
void RegisterProjectHistoryReports();
// Their names, in registration order.
QStringList ProjectHistoryReportClassNames();
