#include "reports/receivable/ReceivableAgingReports.h"

#include "reports/purchase/PersonAgingReport.h"
#include "reports/receivable/ReceivableAgingObjects.h"
#include "reports/receivable/ReceivableAgingText.h"

namespace ArTxt = ReceivableAgingText;

namespace {

const PersonAging::TAgingSide& ReceivableAging()
{
    static const PersonAging::TAgingSide side{QStringLiteral("AR_AGINGPAYMENT"), QStringLiteral("AR_AGINGPAYDET"), QStringLiteral("ARINV"),
                                              QStringLiteral("ARINVOICEID"),     QStringLiteral("CUSTOMERID"),     QStringLiteral("GET_OTHERARINVDATA")};
    return side;
}

} // namespace

QString TNvxReportARAgingDet::GetReportTitle() { return ArTxt::ARD_TITLE.Text(); }
QString TNvxReportARAgingDet::GetReportDescription() { return ArTxt::ARD_DESC.Text(); }

void TNvxReportARAgingDet::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    PersonAging::DefineAgingDetail(*this, ReceivableAging());
}

void TNvxReportARAgingDet::PrepareRelatedTables(const TRptNode& root)
{
    TNvxCustomerARReport::PrepareRelatedTables(root);
    PersonAging::PrepareAgingDetail(root, ReceivableAging());
}

QString TNvxReportARAgingSummary::GetReportTitle() { return ArTxt::ARS_TITLE.Text(); }
QString TNvxReportARAgingSummary::GetReportDescription() { return ArTxt::ARS_DESC.Text(); }

void TNvxReportARAgingSummary::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    PersonAging::DefineAgingSummary(*this, ReceivableAging());
}

void TNvxReportARAgingSummary::PrepareRelatedTables(const TRptNode& root)
{
    TNvxCustomerARReport::PrepareRelatedTables(root);
    PersonAging::PrepareAgingSummary(root, ReceivableAging());
}

void RegisterReceivableAgingReports()
{
    RegisterReceivableAgingObjects();
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportARAgingSummary>(), &ReportClassOf<TNvxReportARAgingDet>()});
}
