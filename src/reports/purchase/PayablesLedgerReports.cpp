/*
 * Builds the payables ledgers by handing work to the shared PersonLedger functions. Each report
 * runs its TNvxVendorAPReport step first, then passes itself or its root node on, together with
 * the one descriptor that PayablesLedger() returns. What makes a ledger a payables one sits in
 * that descriptor, so a change there reaches the detail, the summary and the history alike.
 */
#include "reports/purchase/PayablesLedgerReports.h"

#include "reports/purchase/PayablesReportText.h"
#include "reports/purchase/PersonLedgerObjects.h"
#include "reports/purchase/PersonLedgerReport.h"
#include "reports/purchase/PersonLedgerText.h"

namespace LedTxt = PersonLedgerText;

namespace {

const PersonLedger::TLedgerSide& PayablesLedger()
{
    // Built on the first call and shared by later ones, so the Text() results are taken once. The
    // values are positional: "AP INV", "AP CHQ", "AP RTR" and the three KIND_ texts both run
    // invoice, payment, return, and two swapped neighbours of one type would still compile. The
    // last value has to match the class name of the detail report.
    static const PersonLedger::TLedgerSide side{QStringLiteral("VENDOR"),
                                                1,
                                                QStringLiteral("GET_VENDORPERSONBALANCE"),
                                                PayablesReportText::VS_VENDOR.Text(),
                                                QStringLiteral("INVOICENO"),
                                                "AP INV",
                                                "AP CHQ",
                                                "AP RTR",
                                                LedTxt::KIND_PURCHASE_INVOICE.Text(),
                                                LedTxt::KIND_PURCHASE_PAYMENT.Text(),
                                                LedTxt::KIND_PURCHASE_RETURN.Text(),
                                                QStringLiteral("VIEW_PERSONSUBS"),
                                                "PI",
                                                "PR",
                                                LedTxt::CAP_TAX_PURCH_INV.Text(),
                                                LedTxt::CAP_TAX_PURCH_RET.Text(),
                                                QStringLiteral("TNvxReportAPSubsidiaryDet")};
    return side;
}

} // namespace

QString TNvxReportAPSubsidiaryDet::GetReportTitle() { return LedTxt::APSD_TITLE.Text(); }

void TNvxReportAPSubsidiaryDet::DefineReport()
{
    TNvxVendorAPReport::DefineReport();
    PersonLedger::DefineLedgerDetail(*this, PayablesLedger());
}

void TNvxReportAPSubsidiaryDet::PrepareRelatedTables(const TRptNode& root)
{
    TNvxVendorAPReport::PrepareRelatedTables(root);
    PersonLedger::PrepareLedgerDetail(root, PayablesLedger());
}

QString TNvxReportAPSubsidiarySum::GetReportTitle() { return LedTxt::APSS_TITLE.Text(); }

void TNvxReportAPSubsidiarySum::DefineReport()
{
    TNvxVendorAPReport::DefineReport();
    PersonLedger::DefineLedgerSummary(*this, PayablesLedger());
}

void TNvxReportAPSubsidiarySum::PrepareRelatedTables(const TRptNode& root)
{
    TNvxVendorAPReport::PrepareRelatedTables(root);
    // Takes the same descriptor as DefineLedgerSummary, so both steps work with the same procedure
    // and column names.
    PersonLedger::PrepareLedgerSummary(root, PayablesLedger());
}

QString TNvxReportAPHistory::GetReportTitle() { return LedTxt::APH_TITLE.Text(); }
QString TNvxReportAPHistory::GetReportDescription() { return LedTxt::APH_DESC.Text(); }

void TNvxReportAPHistory::DefineReport()
{
    // Only the define step is overridden here; preparing related tables stays with the base class.
    TNvxVendorAPReport::DefineReport();
    PersonLedger::DefineLedgerHistory(*this, PayablesLedger());
}

void RegisterPayablesLedgerReports()
{
    RegisterPersonLedgerObjects();
    // A further report class has to be added to this list to enter the registry.
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportAPSubsidiaryDet>(), &ReportClassOf<TNvxReportAPSubsidiarySum>(),
                                                 &ReportClassOf<TNvxReportAPHistory>()});
}
