#include "model/objects/NvObjRegistration.h"
#include "model/objects/NvObjBranchCodes.h"
#include "model/objects/NvObjCompany.h"
#include "model/objects/NvObjCurrency.h"
#include "model/objects/NvObjDefAccnt.h"
#include "model/objects/NvObjDepartment.h"
#include "model/objects/NvObjDetailItem.h"
#include "model/objects/NvObjDocumentBase.h"
#include "model/objects/NvObjFixAsset.h"
#include "model/objects/NvObjGLAccnt.h"
#include "model/objects/NvObjItem.h"
#include "model/objects/NvObjItemAdj.h"
#include "model/objects/NvObjWTran.h"
#include "model/objects/NvObjItemHist.h"
#include "model/objects/NvObjJV.h"
#include "model/objects/NvObjManufacture.h"
#include "model/objects/NvObjPECurrency.h"
#include "model/objects/NvObjPersonData.h"
#include "model/objects/NvObjProject.h"
#include "model/objects/NvObjProjectAnalysis.h"
#include "model/objects/NvObjProjectEnding.h"
#include "model/objects/NvObjProjectPayment.h"
#include "model/objects/NvObjPurchase.h"
#include "model/objects/NvObjCustType.h"
#include "model/objects/NvObjSalesman.h"
#include "model/objects/NvObjSettlement.h"
#include "model/objects/NvObjReconciliation.h"
#include "model/objects/NvObjRecurring.h"
#include "model/objects/NvObjSales.h"
#include "model/objects/NvObjShipment.h"
#include "model/objects/NvObjStandardCost.h"
#include "model/objects/NvObjTax.h"
#include "model/objects/NvObjTemplate.h"
#include "model/objects/NvObjTermopmt.h"
#include "model/objects/NvObjUsers.h"
#include "model/table/NvPK.h"
#include "model/objects/NvObjReportQueries.h"

namespace {
// One class per registration call, as each unit of the family registers its own.
void RegisterEach(std::initializer_list<const TNvClassInfo*> classes)
{
    for (const TNvClassInfo* c : classes)
        TRegisterObject::Instance().RegisterClasses({c});
}
} // namespace

void RegisterSetupObjects()
{
    RegisterEach({&TNvObjTemplate::ClassInfo(), &TNvSproc_GETCURRENCYID::ClassInfo(), &TNvObjCompany::ClassInfo(),
                  &TNvObjPECurrency::ClassInfo(), &TNvSproc_GETACCOUNTID::ClassInfo(), &TNvObjDefAccnt::ClassInfo(),
                  &TNvObjCurrency::ClassInfo()});
    // Every table row names its branch; the branch class joins the registry with the ledger
    // documents, but lookups create it from the start.
    TNvLookupTargets::Register({&TNvObjTemplate::ClassInfo(), &TNvObjCurrency::ClassInfo(), &TNvObjBranchCodes::ClassInfo()});
}

void RegisterLedgerMasterObjects()
{
    RegisterEach({&TNvObjGLAccnt::ClassInfo(), &TNvObjReconciliation::ClassInfo(), &TNvObjDepartment::ClassInfo(),
                  &TNvSPROC_GETTAXID::ClassInfo(), &TNvObjTax::ClassInfo(), &TNvObjTermopmt::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjGLAccnt::ClassInfo(), &TNvObjReconciliation::ClassInfo(),
                                &TNvObjDepartment::ClassInfo(), &TNvObjSimpleDepartment::ClassInfo(),
                                &TNvObjTax::ClassInfo(), &TNvObjSimpleTax::ClassInfo(), &TNvObjTaxCode::ClassInfo(),
                                &TNvObjTermopmt::ClassInfo()});
}

void RegisterPersonObjects()
{
    RegisterEach({&TNvObjComissionRange::ClassInfo(), &TNvObjSalesmanComission::ClassInfo(), &TNvObjSalesman::ClassInfo(),
                  &TNvSproc_GETCUSTYPEID::ClassInfo(), &TNvObjCustType::ClassInfo(), &TNvObjContact::ClassInfo(),
                  &TNvObjCustomer::ClassInfo()});
    // Both answer the element VENDOR; the first registered, the full vendor, is found by it.
    TRegisterObject::Instance().RegisterClasses({&TNvObjVendor::ClassInfo(), &TNvObjSimpleVendor::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjComissionRange::ClassInfo(), &TNvObjSalesman::ClassInfo(),
                                &TNvObjCustType::ClassInfo(), &TNvObjPersonData::ClassInfo(),
                                &TNvObjSimplePersonData::ClassInfo(), &TNvObjCustomer::ClassInfo(),
                                &TNvObjSimpleCustomer::ClassInfo(), &TNvObjVendor::ClassInfo(),
                                &TNvObjSimpleVendor::ClassInfo()});
}

void RegisterItemObjects()
{
    // In each pair the full class comes first: both answer the same element name.
    RegisterEach({&TNvSPROC_GETWAREHSID::ClassInfo(), &TNvObjItemCategory::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGroupingReport::ClassInfo(), &TNvObjGrouping::ClassInfo()});
    RegisterEach({&TNvObjItemComission::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjItem::ClassInfo(), &TNvObjSimpleItem::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjWareHS::ClassInfo(), &TNvObjSimpleWareHS::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjItemCategory::ClassInfo(), &TNvObjItem::ClassInfo(), &TNvObjReorderItem::ClassInfo(),
                                &TNvObjSimpleItem::ClassInfo(), &TNvObjWareHS::ClassInfo(), &TNvObjSimpleWareHS::ClassInfo()});
}

void RegisterProjectObjects()
{
    RegisterEach({&TNvObjProjectJobItem::ClassInfo(), &TNvObjProjectCost::ClassInfo(), &TNvObjProjectJobCost::ClassInfo(),
                  &TNvObjProjectJobMulti::ClassInfo(), &TNvObjProjectJob::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjContractorProject::ClassInfo(), &TNvObjGeneralProject::ClassInfo(), &TNvObjProject::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjProject::ClassInfo(), &TNvObjSimpleProject::ClassInfo(), &TNvObjProjectJob::ClassInfo(),
                                &TNvObjSimpleProjectJob::ClassInfo(), &TNvObjProjectCost::ClassInfo()});
}

void RegisterDocumentBaseObjects()
{
    RegisterEach({&TNvCustomObjPaymentReceipt::ClassInfo(), &TNvSproc_GETSHIPMENTID::ClassInfo(),
                  &TNvObjShipment::ClassInfo(), &TNvObjMasterDetailPerson::ClassInfo(),
                  &TNvObjectPersonInvoice::ClassInfo(), &TNvObjectInvoice::ClassInfo(), &TNvObjOrder::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjShipment::ClassInfo()});
}

void RegisterSalesObjects()
{
    RegisterEach({&TNvObjQuotationDet::ClassInfo(), &TNvObjQuotation::ClassInfo(), &TNvObjSalesOrderDet::ClassInfo(),
                  &TNvObjSalesOrder::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjSODPLookup::ClassInfo(), &TNvObjSalesInvoiceDet::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_OtherDOData::ClassInfo(), &TNvObjGet_OtherARINVData::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_OtherRIData::ClassInfo(), &TNvObjGet_OtherAPINVData::ClassInfo()});
    RegisterEach({&TNvObjARDPDet::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjSalesDPInvoice::ClassInfo(), &TNvObjSalesInvoice::ClassInfo(), &TNvObjDeliveryOrder::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjQuotation::ClassInfo(), &TNvObjSalesOrder::ClassInfo(), &TNvObjSalesInvoice::ClassInfo(),
                                &TNvObjARInvoice::ClassInfo(), &TNvObjDeliveryOrder::ClassInfo(),
                                &TNvObjSalesDPInvoice::ClassInfo(), &TNvObjSalesInvoiceDet::ClassInfo(),
                                &TNvObjGet_OtherARINVData::ClassInfo(), &TNvObjGet_OtherDOData::ClassInfo(),
                                &TNvObjGet_OtherAPINVData::ClassInfo(), &TNvObjGet_OtherRIData::ClassInfo()});
}

void RegisterPurchaseObjects()
{
    RegisterEach({&TNvObjRequisitionDet::ClassInfo(), &TNvObjRequisition::ClassInfo(), &TNvObjPurchaseOrderDet::ClassInfo(),
                  &TNvObjPurchaseOrder::ClassInfo(), &TNVObjAPDPDet::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjPODPLookup::ClassInfo(), &TNvObjPurchaseItemDet::ClassInfo()});
    RegisterEach({&TNvObjPurchaseInvoiceDet::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjPurchaseDPInvoice::ClassInfo(), &TNvObjPurchaseInvoice::ClassInfo(),
                                                 &TNvObjReceiveItem::ClassInfo(), &TNvObjPurchaseInvoiceBySeq::ClassInfo(),
                                                 &TNvObjReceiveItemBySeq::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjRequisition::ClassInfo(), &TNvObjPurchaseOrder::ClassInfo(),
                                &TNvObjPurchaseInvoice::ClassInfo(), &TNvObjPurchaseDPInvoice::ClassInfo(),
                                &TNvObjReceiveItem::ClassInfo(), &TNvObjPurchaseInvoiceBySeq::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_OtherPOData::ClassInfo()});
}

void RegisterSettlementObjects()
{
    TRegisterObject::Instance().RegisterClasses({&TNvCustomObjInvoiceDiscount::ClassInfo(), &TNvObjInvoiceDiscount::ClassInfo(),
                                                 &TNvObjChequeDiscount::ClassInfo()});
    TRegisterObject::Instance().RegisterClasses({&TNvCustomObjInvoiceReceipt::ClassInfo(), &TNvObjInvoiceReceipt::ClassInfo(),
                                                 &TNvObjInvoiceCheque::ClassInfo()});
    RegisterEach({&TNvObjCustomerReceipt::ClassInfo(), &TNvCustomObjInvoiceReturn::ClassInfo(), &TNvObjSalesReturnDet::ClassInfo(),
                  &TNvObjSalesReturn::ClassInfo(), &TNvObjVendorPayment::ClassInfo(), &TNvObjPurchaseReturnDet::ClassInfo(),
                  &TNvObjPurchaseReturn::ClassInfo(), &TNvObjSerialNumbers::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjCustomerReceipt::ClassInfo(), &TNvObjVendorPayment::ClassInfo(),
                                &TNvObjSimpleVendorPayment::ClassInfo(), &TNvObjSalesReturn::ClassInfo(),
                                &TNvObjPurchaseReturn::ClassInfo(), &TNvObjSerialNumbers::ClassInfo()});
}

void RegisterProjectAnalysisObjects()
{
    RegisterEach({&TNvObjProjectSurveyDet::ClassInfo(), &TNvObjProjectSurvey::ClassInfo(), &TNvObjProjectStandardCostDet::ClassInfo(),
                  &TNvObjProjectStandardCost::ClassInfo(), &TNvObjWpaCategory::ClassInfo(), &TNvObjPPAMaterial::ClassInfo(),
                  &TNvObjPPACost::ClassInfo(), &TNvObjPPAMulti::ClassInfo(), &TNvObjProjectPriceAnalysis::ClassInfo(),
                  &TNvObjMatInUsed::ClassInfo(), &TNvObjProjectPayment::ClassInfo(), &TNvObjProjectEnding::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjProjectSurvey::ClassInfo(), &TNvObjWpaCategory::ClassInfo(),
                                &TNvObjProjectPriceAnalysis::ClassInfo(), &TNvObjMatInUsed::ClassInfo()});
}

void RegisterLedgerDocumentObjects()
{
    RegisterEach({&TNvObjJV::ClassInfo(), &TNvObjOtherDeposit::ClassInfo(), &TNvObjOtherPayment::ClassInfo(),
                  &TNvObjJV_ProjExpPay::ClassInfo(), &TNvSproc_GETJVID::ClassInfo(), &TNvObjJVDet::ClassInfo(),
                  &TNvObjDeptProjectOB::ClassInfo(), &TNvObjProjectOB::ClassInfo(), &TNvObjGLHist::ClassInfo(),
                  &TNvObjGLActual::ClassInfo(), &TNvObjConsolidation::ClassInfo(), &TNvObjBranchCodes::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjJV::ClassInfo(), &TNvObjJVDetOB::ClassInfo(), &TNvObjConsolidation::ClassInfo()});
}

void RegisterFixedAssetObjects()
{
    RegisterEach({&TNvObjFAFiscal::ClassInfo(), &TNvObjFAsetTyp::ClassInfo(), &TNvObjFixAsset::ClassInfo(),
                  &TNvFARevaluation::ClassInfo(), &TNvObjFAsetDet::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjFAFiscal::ClassInfo(), &TNvObjFAsetTyp::ClassInfo(), &TNvObjFixAsset::ClassInfo(),
                                &TNvObjSimpleFixAsset::ClassInfo(), &TNvFARevaluation::ClassInfo()});
}

void RegisterManufacturingObjects()
{
    RegisterEach({&TNvObjMFShtDet::ClassInfo(), &TNvObjMFShtGL::ClassInfo(), &TNvObjMFSht::ClassInfo(),
                  &TNvObjJobCostingRODet::ClassInfo(), &TNvObjJobCostingRO::ClassInfo(), &TNvObjPersonInCharge::ClassInfo(),
                  &TNvObjProdDepartment::ClassInfo(), &TNvObjWODetMat::ClassInfo(), &TNvObjProdExpense::ClassInfo(),
                  &TNvObjWODetExpense::ClassInfo(), &TNvObjWorkOrderDet::ClassInfo(), &TNvObjWorkOrder::ClassInfo(),
                  &TNvObjBOMMatDet::ClassInfo(), &TNvObjBOMProdExpenseDet::ClassInfo(), &TNvObjBOM::ClassInfo(),
                  &TNvObjMatReleaseDet::ClassInfo(), &TNvObjMaterialRelease::ClassInfo(), &TNvObjProductResultDet::ClassInfo(),
                  &TNvObjProductResult::ClassInfo(), &TNvObjPEExpenseProd::ClassInfo(), &TNvObjPEProduction::ClassInfo(),
                  &TNvObjPeriodEnd::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjPersonInCharge::ClassInfo(), &TNvObjProdDepartment::ClassInfo(),
                                &TNvObjProdExpense::ClassInfo(), &TNvObjWorkOrder::ClassInfo(), &TNvObjWorkOrderDet::ClassInfo(),
                                &TNvObjPeriodEnd::ClassInfo(), &TNvObjPEProduction::ClassInfo(), &TNvObjItemHist::ClassInfo()});
}

void RegisterRecurringAndAdjustmentObjects()
{
    // The key procedures of recurring and memorized transactions are not registered.
    RegisterEach({&TNvObjRecurringDet::ClassInfo(), &TNvObjRecurring::ClassInfo(), &TNvObjReportRecurring::ClassInfo(),
                  &TNvObjMemorizeDetail::ClassInfo(), &TNvObjAudit::ClassInfo(), &TNvObjAuditDet::ClassInfo(),
                  &TNvObjRMA::ClassInfo(), &TNvObjActionActivity::ClassInfo(), &TNvObjItemAdjDet::ClassInfo(),
                  &TNvObjItemAdj::ClassInfo(), &TNvObjMaterialStandardCost::ClassInfo(), &TNvObjMaterialStdCostDet::ClassInfo(),
                  &TNvObjLastStdCostDet::ClassInfo(), &TNvObjItemStandardCostDet::ClassInfo(),
                  &TNvObjItemStandardCost::ClassInfo(), &TNvObjConversionStandardCostDet::ClassInfo(),
                  &TNvObjConversionStandardCost::ClassInfo(), &TNvObjWTranDet::ClassInfo(), &TNvObjWTran::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjItemStandardCost::ClassInfo()});
}

void RegisterUserObjects()
{
    RegisterEach({&TNvObjUsers::ClassInfo()});
    TNvLookupTargets::Register({&TNvObjUsers::ClassInfo()});
}

void RegisterBusinessObjectFamilies()
{
    RegisterSetupObjects();
    RegisterLedgerMasterObjects();
    RegisterPersonObjects();
    RegisterItemObjects();
    RegisterProjectObjects();
    RegisterDocumentBaseObjects();
    RegisterSalesObjects();
    RegisterPurchaseObjects();
    RegisterSettlementObjects();
    RegisterProjectAnalysisObjects();
    RegisterLedgerDocumentObjects();
    RegisterFixedAssetObjects();
    RegisterManufacturingObjects();
    RegisterRecurringAndAdjustmentObjects();
    RegisterUserObjects();
    RegisterReportQueryObjects();
}
