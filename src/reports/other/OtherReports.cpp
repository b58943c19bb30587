#include "reports/other/OtherReports.h"

#include "reports/other/CashBankReports.h"
#include "reports/other/DepartmentReportObjects.h"
#include "reports/other/DepartmentReports.h"
#include "reports/other/FiscalTaxReports.h"
#include "reports/other/FixedAssetReports.h"
#include "reports/other/MasterListReports.h"
#include "reports/other/NvxReportTaxFromFile.h"
#include "reports/other/OtherReportObjects.h"
#include "reports/other/TaxListReports.h"
#include "reports/other/VatListReports.h"

#include <vector>

namespace {

// The report index lists a group's reports in this order.
const std::vector<const TNvxReportClass*>& OtherReportClasses()
{
    static const std::vector<const TNvxReportClass*> classes{
        &ReportClassOf<TNvxReportCurrency>(),
        &ReportClassOf<TNvxReportCurrencyListDetail>(),
        &ReportClassOf<TNvxReportItemCategory>(),
        &ReportClassOf<TNvxReportTax>(),
        &ReportClassOf<TNvxReportTerms>(),
        &ReportClassOf<TNvxReportShipments>(),
        &ReportClassOf<TNvxReportUserListSummary>(),
        &ReportClassOf<TNvxReportRecurringList>(),
        &ReportClassOf<TNvxReportMemorizeDetailList>(),
        &ReportClassOf<TNvxReportFixedAssetList>(),
        &ReportClassOf<TNvxReportFixedAssetType>(),
        &ReportClassOf<TNvxReportFiscalFixedAssetType>(),
        &ReportClassOf<TNvxReportFAList>(),
        &ReportClassOf<TNvxReportFixedAssetByFAType>(),
        &ReportClassOf<TNvxReportFixedAssetByFisFA>(),
        &ReportClassOf<TNvxReportFixedAssetHist>(),
        &ReportClassOf<TNvxReportFAJournalDet>(),
        &ReportClassOf<TNvxReportFADeprecList>(),
        &ReportClassOf<TNvxReportFADiffIntDepr>(),
        &ReportClassOf<TNvxReportFAEditedHist>(),
        &ReportClassOf<TNvxReportFAPreview>(),
        &ReportClassOf<TNvxReportDepartmentOB>(),
        &ReportClassOf<TNvxReportDepartAccountHist>(),
        &ReportClassOf<TNvxReportDepartmentHist>(),
        &ReportClassOf<TNvxReportDeptBudgetAnalysis>(),
        &ReportClassOf<TNvxReportDeptBudgetDet>(),
        &ReportClassOf<TNvxReportDeptBudgetSum>(),
        &ReportClassOf<TNvxReportPPNKeluaran>(),
        &ReportClassOf<TNvxReportPPNMasukan>(),
        &ReportClassOf<TNvxReportPPNRekonsiliasi>(),
        &ReportClassOf<TNvxReportKursDirjenPajak>(),
        &ReportClassOf<TNvxReportPPh23Payment>(),
        &ReportClassOf<TNvxReportPPh23Receipt>(),
        &ReportClassOf<TNvxReportTaxNumberList>(),
    };
    return classes;
}

} // namespace

QStringList OtherReportClassNames()
{
    QStringList names;
    for (const TNvxReportClass* c : OtherReportClasses())
        names << c->ClassName;
    return names;
}

void RegisterOtherReports()
{
    RegisterOtherReportObjects();
    RegisterDepartmentReportObjects();
    RegisterTaxListObjects();
    RegisterVatListObjects();
    for (const TNvxReportClass* c : OtherReportClasses())
        ReportClassRegistry().RegisterReportClass(*c);
    RegisterCashBankReports();
    RegisterFiscalTaxReports();
    RegisterTaxFormReports();
}
