/*
 * Defines the receivable subsidiary ledger (detail and summary) and the receivable history as thin
 * shells over the PersonLedger functions. Each report runs the step of TNvxCustomerARReport first
 * and then hands itself, or the root it was given, to PersonLedger together with
 * ReceivableLedger(), the one description of the customer side. Detail and summary do this both
 * when defined and when prepared, the history just when defined.
 */
#include "reports/receivable/SubsidiaryLedgerReports.h"

#include "reports/purchase/PersonLedgerObjects.h"
#include "reports/purchase/PersonLedgerReport.h"
#include "reports/purchase/PersonLedgerText.h"
#include "reports/receivable/ReceivableAgingText.h"

namespace LedTxt = PersonLedgerText;

namespace {

// The description is built once, at the first call, and the returned reference stays valid
// afterwards. The captions are therefore read at that first call, so the texts must be ready by
// then.
const PersonLedger::TLedgerSide& ReceivableLedger()
{
    // The values go in by position. Many neighbours are strings, so two swapped entries would
    // still compile and put wrong captions or names into the ledger. The three "AR" codes and the
    // three KIND_ texts run in the same order: invoice, receipt, return. The last entry repeats
    // the name of the detail class as text, which the compiler does not check when the class is
    // renamed.
    static const PersonLedger::TLedgerSide side{QStringLiteral("CUSTOMER"),
                                                0,
                                                QStringLiteral("GET_CUSTOMERPERSONBALANCE"),
                                                ReceivableAgingText::CAP_CUSTOMER.Text(),
                                                QStringLiteral("SOURCENO"),
                                                "AR INV",
                                                "AR PMT",
                                                "AR RTR",
                                                LedTxt::KIND_SALES_INVOICE.Text(),
                                                LedTxt::KIND_SALES_RECEIPT.Text(),
                                                LedTxt::KIND_SALES_RETURN.Text(),
                                                QStringLiteral("VIEW_AR_SUBS"),
                                                "SI",
                                                "SR",
                                                LedTxt::CAP_TAX_PURCH_INV.Text(),
                                                LedTxt::CAP_TAX_PURCH_RET.Text(),
                                                QStringLiteral("TNvxReportARSubsidiaryDet")};
    return side;
}

} // namespace

QString TNvxReportARSubsidiaryDet::GetReportTitle() { return LedTxt::ARSD_TITLE.Text(); }
QString TNvxReportARSubsidiaryDet::GetReportDescription() { return LedTxt::ARSD_DESC.Text(); }

void TNvxReportARSubsidiaryDet::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    PersonLedger::DefineLedgerDetail(*this, ReceivableLedger());
}

void TNvxReportARSubsidiaryDet::PrepareRelatedTables(const TRptNode& root)
{
    TNvxCustomerARReport::PrepareRelatedTables(root);
    // Must get the same side as DefineLedgerDetail, since it prepares what that call defined.
    PersonLedger::PrepareLedgerDetail(root, ReceivableLedger());
}

QString TNvxReportARSubsidiarySum::GetReportTitle() { return LedTxt::ARSS_TITLE.Text(); }
QString TNvxReportARSubsidiarySum::GetReportDescription() { return LedTxt::ARSS_DESC.Text(); }

void TNvxReportARSubsidiarySum::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    PersonLedger::DefineLedgerSummary(*this, ReceivableLedger());
}

void TNvxReportARSubsidiarySum::PrepareRelatedTables(const TRptNode& root)
{
    TNvxCustomerARReport::PrepareRelatedTables(root);
    // Pairs with DefineLedgerSummary; the detail's prepare function is a different one.
    PersonLedger::PrepareLedgerSummary(root, ReceivableLedger());
}

QString TNvxReportARHistory::GetReportTitle() { return LedTxt::ARH_TITLE.Text(); }
QString TNvxReportARHistory::GetReportDescription() { return LedTxt::ARH_DESC.Text(); }

void TNvxReportARHistory::DefineReport()
{
    TNvxCustomerARReport::DefineReport();
    PersonLedger::DefineLedgerHistory(*this, ReceivableLedger());
}

void RegisterSubsidiaryLedgerReports()
{
    // Registers the ledger's query objects ahead of the three report classes.
    RegisterPersonLedgerObjects();
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportARSubsidiaryDet>(), &ReportClassOf<TNvxReportARSubsidiarySum>(),
                                                 &ReportClassOf<TNvxReportARHistory>()});
}
