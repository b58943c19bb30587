/*
 * Supplies the registered query objects of the financial and ledger reports from one ordered list
 * of class descriptions. Registration walks that list and hands each class to the object registry,
 * while the name query walks the same list and returns the class names. Because both read one
 * source, names and registration order cannot drift apart. The order is part of the contract: a
 * new class has to go in at the right place, not simply at the end.
 */
#include "reports/financial/LedgerReportRegistry.h"

#include "model/NvObject.h"
#include "reports/financial/CashFlowReports.h"
#include "reports/financial/FinancialAnalysisReports.h"
#include "reports/financial/FinancialReportObjects.h"
#include "reports/financial/LedgerBalanceLists.h"
#include "reports/ledger/JournalReportObjects.h"
#include "reports/ledger/LedgerAnalysisReports.h"
#include "reports/ledger/LedgerReportObjects.h"

#include <vector>

namespace {

// Built anew on each call; the vector holds only addresses of the class descriptions, not copies.
std::vector<const TNvClassInfo*> LedgerReportObjectClasses()
{
    // Position matters for related classes: TNvObjAP_AgingPay_ByCurr stands before
    // TNvObjAP_AgingPay_ByCurr_Detail, and the AR pair follows the same rule. Sorting this list by
    // name or moving a detail class up would change which object a search from the front meets
    // first.
    return {&TNvObjGet_Department_Indent::ClassInfo(),
            &TNvObjBlankStringField::ClassInfo(),
            &TNvObjLookup_GLDetail::ClassInfo(),
            &TNvObjGet_CRDR::ClassInfo(),
            &TNvObjGLACCOUNT_INDENTED_VER3::ClassInfo(),
            &TNvObjJV_Debit_Credit::ClassInfo(),
            &TNvObjGLHistDistinct::ClassInfo(),
            &TNvObjGet_ChangeSaldo::ClassInfo(),
            &TNvObjView_TrialBalance::ClassInfo(),
            &TNvObjView_TrialBalance_Classic::ClassInfo(),
            &TNvObjFS_Main::ClassInfo(),
            &TNvObjGet_SourceNo::ClassInfo(),
            &TNvObjGet_FS_Balance::ClassInfo(),
            &TNvObjGet_FS_CalcOf::ClassInfo(),
            &TNvObjRS_Main::ClassInfo(),
            &TNvObjVIEW_FinanRatio::ClassInfo(),
            &TNvObjVIEW_FinanHigh::ClassInfo(),
            &TNvObjGet_CashFlowDirect::ClassInfo(),
            &TNvObjAccount_CashFlow::ClassInfo(),
            &TNvObjGetSaldoAcc_Period::ClassInfo(),
            &TNvObjAccount_CashFlowSum::ClassInfo(),
            &TNvObjGet_OBGLActual::ClassInfo(),
            &TNvObjCHANGE_EQUITY::ClassInfo(),
            &TNvObjAccount_Analysis::ClassInfo(),
            &TNvObjAccount_AnalysisMonth::ClassInfo(),
            &TNvObjAP_AgingPay_ByCurr::ClassInfo(),
            &TNvObjAP_AgingPay_ByCurr_Detail::ClassInfo(),
            &TNvObjAR_AgingPay_ByCurr::ClassInfo(),
            &TNvObjAR_AgingPay_ByCurr_Detail::ClassInfo(),
            &TNvObjAverage_Collection::ClassInfo(),
            &TNvObjAverage_CollectionCustomer::ClassInfo(),
            &TNvObjAvg_CollectionPerCustomer::ClassInfo(),
            &TNvObjAverage_CollectionCustType::ClassInfo(),
            &TNvObjAvg_CollectionPerCustType::ClassInfo(),
            &TNvObjGET_REALIZEDETAIL::ClassInfo(),
            &TNvObjGET_UNREALIZEDETAIL::ClassInfo()};
}

} // namespace

void RegisterLedgerReportQueryObjects()
{
    TRegisterObject& registry = TRegisterObject::Instance();
    for (const TNvClassInfo* c : LedgerReportObjectClasses())
        registry.RegisterClass(*c);
}

QStringList LedgerReportQueryObjectNames()
{
    QStringList names;
    // Reads the list, not the registry, so the names come out the same whether or not registration
    // has run.
    for (const TNvClassInfo* c : LedgerReportObjectClasses())
        names << QString(c->Name);
    return names;
}
