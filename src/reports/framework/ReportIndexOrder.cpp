// The order in which the report index lists the report classes: one list of class names, first
// to last, with the separating lines of the index where they stand.
#include "reports/framework/NvxReport.h"

#include <QtCore/QHash>

namespace {

// Each entry is matched to a class by exact, case-sensitive spelling, so "Statment" here must stay
// spelled as it is in the class name. A name that finds no class is skipped without an error, and
// a class left out of the list still appears, but after the last entry. To move a report in the
// index, move its name here. A separating line may be repeated: TNvxReportLineSpacer_Sales stands
// three times and gives three lines, while a report name repeated here would still give one entry.
const char* const ReportIndexOrder[] = {
    "TNvxReportOutstandingInvoices", "TNvxReportARAgingSummary", "TNvxReportARAgingDet",
    "TNvxReport_Analysis_ARAgingPayment", "TNvxReportARSubsidiarySum", "TNvxReportARSubsidiaryDet",
    "TNvxReportARHistory", "TNvxReportARInvoicePaidSummary", "TNvxReportARInvoicePaidDet",
    "TNvxReportCustomerStatement", "TNvxReportLineSpacer_AccountReceivable",
    "TNvxReport_Analysis_AverageCollectionDays", "TNvxReport_AverageCollectionDaysCustomer",
    "TNvxReport_AverageCollectionDaysCustType", "TNvxReport_Analysis_AverageCollectionDaysCustomer",
    "TNvxReport_Analysis_AverageCollectionDaysCustType", "TNvxReportLineSpacer_AccountReceivable",
    "TNvxReportCustomerList", "TNvxReportCustomerReceiptList", "TNvxReportCustomerPaymentDetail",
    "TNvxReportOutstandingPayable", "TNvxReportAPAgingSummary", "TNvxReportAPAgingDet",
    "TNvxReport_Analysis_APAgingPayment", "TNvxReportAPSubsidiarySum", "TNvxReportAPSubsidiaryDet",
    "TNvxReportAPHistory", "TNvxReportInvoicePaidSummary", "TNvxReportInvoicePaidDet", "TNvxReportVendorStatement",
    "TNvxReportLineSpacer_AccountPayable", "TNvxReportVendorList", "TNvxReportVendorPaymentSummary",
    "TNvxReportVendorPaymentListDetail", "TNvxReportItemList", "TNvxReportItemCategory",
    "TNvxReportInventoryValuationSummary", "TNvxReportInventoryValuationDet", "TNvxReportInventoryValuationDetFIFO",
    "TNvxReportInventoryAnalysisSummary", "TNvxReportInventoryAnalysisDetail", "TNvxReportInventoryAgingSummary",
    "TNvxReportInventoryAgingDetail", "TNvxReportInventoryStockCard", "TNvxReportInventoryStockCardByControlQty",
    "TNvxReportInventoryJournal", "TNvxReportItemHistoryList", "TNvxReportReminderItemReorder",
    "TNvxReportLineSpacer_Inventory", "TNvxReportItemSalesPriceHistory", "TNvxReportSellingPriceHistory",
    "TNvxReportInventoryAdjustmentListSummary", "TNvxReportInventoryAdjustmentListDetail",
    "TNvxReportItemGroupPreview", "TNvxReportLineSpacer_Inventory", "TNvxReportRMAActionCompUsed",
    "TNvxReportStockOpnameList", "TNvxReportCurrency", "TNvxReportCurrencyListDetail", "TNvxReportTax",
    "TNvxReportTerms", "TNvxReportShipments", "TNvxReportCustomerType", "TNvxReportSalesmanList",
    "TNvxReportSalesmanListDetail", "TNvxReportCommissionRangeList", "TNvxReportUserListSummary",
    "TNvxReportDeliveryOrderList", "TNvxReportSalesInvoiceList", "TNvxReportSalesReturnList",
    "TNvxReportPurchaseInvoiceList", "TNvxReportPurchaseOrderList", "TNvxReportPurchaseReturnList",
    "TNvxReportRequisitionList", "TNvxReportReceiveItemList", "TNvxReportSalesOrderList",
    "TNvxReportInventoryAdjustmentList", "TNvxReportGLHistList", "TNvxReportGLBalanceList", "TNvxReportGLBudgetList",
    "TNvxReportListCustReceipt", "TNvxReportVendorPaymentList", "TNvxReportJobCostingList",
    "TNvxReportFixedAssetList", "TNvxReportRecurringList", "TNvxReportActionActivitiesList",
    "TNvxReportSalesQuotationList", "TNvxReportMemorizeDetailList", "TNvxReportSellingPriceAdjList",
    "TNvxReportListCustomer", "TNvxReportListVendor", "TNvxReportSerialNumberEntryList", "TNvxReportRMAList",
    "TNvxReportTaxNumberList", "TNvxReportSalesByCustomer", "TNvxReportSalesByCustomerDetail",
    "TNvxReportSalesAmountByItem", "TNvxReportSalesQtyByItem", "TNvxReportSalesByItem", "TNvxReportSalesByItemDetail",
    "TNvxCustomerSalesByItems", "TNvxItemSalesByCustomers", "TNvxReportSalesReturnByCustomerDetail",
    "TNvxReportSalesReturnByItemDetail", "TNvxReportAnnualSales_Graph", "TNvxReportItemSalesComparePerformance",
    "TNvxReportCustomerSalesComparePerformance", "TNvxReportLineSpacer_Sales",
    "TNvxReportOpenSalesQuotationByCustomer", "TNvxReportOpenSalesQuotationByItem",
    "TNvxReportOpenSalesOrderByCustomer", "TNvxReportOpenSalesOrderByItem", "TNvxReportSODownPayment",
    "TNvxReportDPUsedSalesInv", "TNvxReportSalesQuotationHistory", "TNvxReportSalesOrderHistory",
    "TNvxReportDeliveryOrderHistory", "TNvxReportLineSpacer_Sales", "TNvxReportSalesCommissionInvoicePerInvoice",
    "TNvxReportSalesCommissionItemPerInvoice", "TNvxReportSalesCommissionInvoicePerPeriod",
    "TNvxReportSalesCommissionInvoicePerPeriodSummary", "TNvxReportSalesCommissionItemPerPeriod",
    "TNvxReportSalesCommissionItemPerPeriodSummary", "TNvxReportSalesmanSalesComparePerformance",
    "TNvxReportLineSpacer_Sales", "TNvxReportInvoicedRMA", "TNvxReportRMAIncome", "TNvxReportPurchaseByVendor",
    "TNvxReportPurchaseByVendorDetail", "TNvxReportPurchaseAmountByItem", "TNvxReportPurchaseQtyByItem",
    "TNvxReportPurchaseByItem", "TNvxReportPurchaseByItemDetail", "TNvxVendorPurchaseByItems",
    "TNvxItemPurchaseByVendors", "TNvxReportPurchaseByExpense", "TNvxReportPurchaseReturnByVendorDetail",
    "TNvxReportPurchaseReturnByItemDetail", "TNvxReportLineSpacer_Purchase", "TNvxReportOpenRequisitionByItem",
    "TNvxReportOpenPurchaseOrderByVendor", "TNvxReportOpenPurchaseOrderByItem", "TNvxReportRequisitionHistory",
    "TNvxReportPurchaseOrderHistory", "TNvxReportReceiveItemHistory", "TNvxReportLineSpacer_Purchase",
    "TNvxReportDPUsedPurchaseInv", "TNvxReportPODownPayment", "TNvxReportBalanceSheet_Standard",
    "TNvxReportBalanceSheet_ParentScontro", "TNvxReportBalanceSheet_Multiperiod",
    "TNvxReportBalanceSheet_ComparePeriod", "TNvxReportBalanceSheet_BudgetMultiPeriod",
    "TNvxReportBalanceSheet_CompareBudget", "TNvxReportBalanceSheet_CompareBudgetMultiperiod",
    "TNvxReportBalanceSheet_CommonSized", "TNvxReportBalanceSheet_Consolidation",
    "TNvxReportLineSpacer_FinancialStatment", "TNvxReportProfitLoss_Standard", "TNvxReportProfitLoss_MultiPeriod",
    "TNvxReportProfitLoss_ComparePeriod", "TNvxReportProfitLoss_BudgetMultiPeriod",
    "TNvxReportProfitLoss_CompareBudget", "TNvxReportProfitLoss_CompareBudgetMultiPeriod",
    "TNvxReportProfitLoss_Consolidation", "TNvxReportLineSpacer_FinancialStatment", "TNvxReportRetainingStatment",
    "TNvxReportFinancialhighlight", "TNvxReportFinancialRatio", "TNvxReportCashFlowIndirect_Detail",
    "TNvxReportCashFlowIndirect_Summary", "TNvxReportCashFlow_Direct", "TNvxReportCashFlowIndirect_Detail_Monthly",
    "TNvxReportCashFlow_Direct_Monthly", "TNvxReportOwnersEquityStatment", "TNvxReportLineSpacer_FinancialStatment",
    "TNvxReportAccountValueComparison", "TNvxReport_Analysis_IncomeAndExpense", "TNvxReport_Analysis_NetWorth",
    "TNvxReport_Analysis_LiquidityRatio", "TNvxReport_Analysis_ReturnOnAsset", "TNvxReport_Analysis_ReturnOnEquity",
    "TNvxReportDepartmentList", "TNvxReportDepartmentOB", "TNvxReportDeptBudgetSum", "TNvxReportDeptBudgetDet",
    "TNvxReportDeptBudgetAnalysis", "TNvxReportDepartAccountHist", "TNvxReportDepartmentHist",
    "TNvxReportProfitLoss_ByDepartment", "TNvxReportProfitLoss_ByDepartment_ComparePeriod",
    "TNvxReportMutationByItemByWarehouse", "TNvxReportMutationByWarehouseByItem",
    "TNvxReportMutationByWarehouseByItemSum", "TNvxReportQuantityItemByWarehouse",
    "TNvxReportPhysicalInventoryCountSheet", "TNvxReportLineSpacer_Warehouse", "TNvxReportSerialNumberItem_In",
    "TNvxReportSerialNumberItem_Out", "TNvxReportSerialNumberItem_InStock", "TNvxReportSerialNumberHistory_Out",
    "TNvxReportSerialNumberHistory_In", "TNvxReportSNChronology", "TNvxReportSerialNumberStockInWH",
    "TNvxReportItemDefectHistory", "TNvxReportItemDefectAnalysis", "TNvxReportExpiredItemSoonSummary",
    "TNvxReportExpiredItemSoonDetail", "TNvxReportItemSNQtyDiff", "TNvxReportLineSpacer_Warehouse",
    "TNvxReportWarehouseList", "TNvxReportItemTransferList", "TNvxReportItemTransferListDetail",
    "TNvxReportFixedAssetType", "TNvxReportFiscalFixedAssetType", "TNvxReportFAList", "TNvxReportFixedAssetByFAType",
    "TNvxReportFixedAssetByFisFA", "TNvxReportFixedAssetHist", "TNvxReportFAJournalDet", "TNvxReportFADeprecList",
    "TNvxReportFADiffIntDepr", "TNvxReportFAEditedHist", "TNvxReportFAPreview", "TNvxReportAllJournal",
    "TNvxReportGLSummary", "TNvxReportGLDetail", "TNvxReportTrialBalance", "TNvxReportTrialBalanceClassic",
    "TNvxReportRealizeGainLoss", "TNvxReportUnRealizeGainLoss", "TNvxReportLineSpacer_GeneralLedger",
    "TNvxReportAccountList", "TNvxReportJournalVoucherSummary", "TNvxReportGeneralJournalVoucher",
    "TNvxReportTransactionJournal", "TNvxReportCashBankList", "TNvxReportBankBook", "TNvxReportBankReconciliationSum",
    "TNvxReportBankReconciliationHist", "TNvxReportPCFSum", "TNvxReportPCFDet", "TNvxReportCashFlowByAccount",
    "TNvxReportPostDatedList", "TNvxReportLineSpacer_Bank", "TNvxReportOtherPaymentListSummary",
    "TNvxReportOtherPaymentListDetail", "TNvxReportOtherPaymentByBankSummary", "TNvxReportOtherPaymentByBankDetail",
    "TNvxReportOtherDepositListSummary", "TNvxReportOtherDepositListDetail", "TNvxReportOtherDepositByBankSummary",
    "TNvxReportOtherDepositByBankDetail", "TNvxReportPPNMasukan", "TNvxReportPPNKeluaran",
    "TNvxReportPPNRekonsiliasi", "TNvxReportKursDirjenPajak", "TNvxReportPPN1108", "TNvxReportPPN1108A",
    "TNvxReportPPN1108B", "TNvxReportSPT1771", "TNvxReportSPT1771I", "TNvxReportSPT1771II", "TNvxReportSPT1771III",
    "TNvxReportSPT1771IV", "TNvxReportSPT1771V", "TNvxReportSPT1771VI", "TNvxReportSPT_PAFISKAL",
    "TNvxReportFiskalTax", "TNvxReportKoreksiTax", "TNvxReportLembKoreksiTax", "TNvxReportPPN1107",
    "TNvxReportPPN1107A", "TNvxReportPPN1107B", "TNvxReportFPSederhana", "TNvxReportPPN1111A1", "TNvxReportPPN1111A2",
    "TNvxReportPPN1111B1", "TNvxReportPPN1111B2", "TNvxReportPPN1111B3", "TNvxReportPPN1111AB", "TNvxReportPPN1111",
    "TNvxReportPPh23Payment", "TNvxReportPPh23Receipt", "TNvxReportListOfRatioSum", "TNvxReportListOfRatioDet",
    "TNvxReportAuditTrailSummary", "TNvxReportAuditTrailDetail", "TNvxReportConfirmAR", "TNvxReportAuditWorkingPaper",
    "TNvxReportItemValueToInvBalance", "TNvxReportJobCostingByItem", "TNvxReportJobCostingByExpense",
    "TNvxReportJobCostingByDepartment", "TNvxReportJobCostingByProject", "TNvxReportJobCostingFinished",
    "TNvxReportLineSpacer_JobOrder", "TNvxReportJobCostingJrnDet", "TNvxReportJobCostingHistSum",
    "TNvxReportJobCostingHistDet", "TNvxReportProjectlist", "TNvxReportProjectList_PL", "TNvxReportProjectPayment",
    "TNvxReportProjectProgress", "TNvxReportRAB", "TNvxReportRABIntern", "TNvxReportAddendum",
    "TNvxReportBudgetQuantity", "TNvxReportProjectOverview", "TNvxReportRABwithMaterial", "TNvxReportFR3",
    "TNvxReportMatStdCost", "TNvxReportProjectStdCost", "TNvxReportProjectStdCostList", "TNvxReportProjectCostList",
    "TNvxReportWpaCategory", "TNvxReportWorkPriceAnalysis", "TNvxReportPPAList", "TNvxReportMatInUsed",
    "TNvxReportMatinUsedList", "TNvxReportProjectSurveyList", "TNvxReportProjectEndingList",
    "TNvxReportProjectControl", "TNvxReportProjectControl_Qty", "TNvxReportProjectControl_Cost",
    "TNvxReportProjectControl_QtyCost", "TNvxReportProjectSurvey", "TNvxReportProjectAccountHistory",
    "TNvxReportProjectLedgerHistory", "TNvxReportProfitLoss_ByProject",
    "TNvxReportProfitLoss_ByProject_ComparePeriod", "TNvxReportProfitLoss_ByProject_MultiPeriod",
    "TNvxReportProjectHeaderSpreadSheet", "TNvxReportLineSpacer_Project", "TNvxReportProjectSummary", "TNvxReportRAP",
    "TNvxReportBudgetByJob", "TNvxReportProjectActCost", "TNvxReportProjectCashFlow", "TNvxReportProjectRealCashFlow",
    "TNvxReportCashFlowCompare", "TNvxReportProjectEstimation", "TNvxReportProjectExpensePaymentList",
    "TNvxReportProjectExpensePayment", "TNvxReportRABSummary", "TNvxReportContractorProjectHistory",
    "TNvxReportLineSpacer_Project", "TNvxReportProjectOB", "TNvxReportProjectBudgetSummary",
    "TNvxReportProjectBudgetDetail", "TNvxReportProjectBudgetAnalysis", "TNvxReportReminderARDue",
    "TNvxReportReminderAPDue", "TNvxReportReminderARDiscountDue", "TNvxReportReminderAPDiscountDue",
    "TNvxReportReminderUnreconciledARPayment", "TNvxReportReminderUnreconciledAPPayment",
    "TNvxReportReminderExpiredSN", "TNvxReportReminderRecurringSalesInvoice",
    "TNvxReportReminderRecurringPurchaseInvoice", "TNvxReportReminderRecurringOtherPayment",
    "TNvxReportReminderRecurringOtherDeposit", "TNvxReportReminderRecurringJournalVoucher",
    "TNvxReportLineSpacer_Manufacture",
};

// The framework's own classes, which no report family registers: the separating lines and the
// class that opens a designed layout file.
const TNvxReportClass* FrameworkReportClass(const QString& name)
{
    // The table is built on the first call and shared by later ones; C++ guarantees that this
    // happens once, even with several threads. Its keys must equal the spelling in
    // ReportIndexOrder. A new kind of separating line has to be entered here as well as in that
    // list: ArrangeInIndexOrder leaves separating lines out of its own lookup of registered
    // classes, so without an entry here the line would silently drop out of the index.
    static const QHash<QString, const TNvxReportClass*> classes = {
        {QStringLiteral("TNvxReportLineSpacer_FinancialStatment"), &ReportClassOf<TNvxReportLineSpacer_FinancialStatment>()},
        {QStringLiteral("TNvxReportLineSpacer_GeneralLedger"), &ReportClassOf<TNvxReportLineSpacer_GeneralLedger>()},
        {QStringLiteral("TNvxReportLineSpacer_Bank"), &ReportClassOf<TNvxReportLineSpacer_Bank>()},
        {QStringLiteral("TNvxReportLineSpacer_AccountReceivable"), &ReportClassOf<TNvxReportLineSpacer_AccountReceivable>()},
        {QStringLiteral("TNvxReportLineSpacer_Sales"), &ReportClassOf<TNvxReportLineSpacer_Sales>()},
        {QStringLiteral("TNvxReportLineSpacer_AccountPayable"), &ReportClassOf<TNvxReportLineSpacer_AccountPayable>()},
        {QStringLiteral("TNvxReportLineSpacer_Purchase"), &ReportClassOf<TNvxReportLineSpacer_Purchase>()},
        {QStringLiteral("TNvxReportLineSpacer_JobOrder"), &ReportClassOf<TNvxReportLineSpacer_JobOrder>()},
        {QStringLiteral("TNvxReportLineSpacer_Inventory"), &ReportClassOf<TNvxReportLineSpacer_Inventory>()},
        {QStringLiteral("TNvxReportLineSpacer_Manufacture"), &ReportClassOf<TNvxReportLineSpacer_Manufacture>()},
        {QStringLiteral("TNvxReportLineSpacer_Warehouse"), &ReportClassOf<TNvxReportLineSpacer_Warehouse>()},
        {QStringLiteral("TNvxReportLineSpacer_Project"), &ReportClassOf<TNvxReportLineSpacer_Project>()},
        {QStringLiteral("TNvxReportFR3"), &ReportClassOf<TNvxReportFR3>()},
    };
    // Null is the normal answer for an ordinary report name and not a failure; the caller then
    // looks among the classes the report families registered.
    return classes.value(name, nullptr);
}

} // namespace

// Rebuilds FClasses in two passes: first the names of ReportIndexOrder in their order, then the
// registered reports that list does not name. With a list of A, B and the classes B, X, A, Y
// registered in that order, the result is A, B, X, Y. Every pointer in FClasses must be non-null,
// since each is dereferenced without a test. Running it again with nothing newly registered gives
// the same order, and classes registered after a run stay at the end until the next one.
void TRegisterReportClass::ArrangeInIndexOrder()
{
    // Finds a registered report by its class name, so that the first pass need not search FClasses
    // once for each entry of the list. Separating lines are kept out because they are taken from
    // FrameworkReportClass instead.
    QHash<QString, const TNvxReportClass*> registered;
    // When two classes carry the same name, the first one registered wins. The contains test is
    // needed for that, because QHash::insert would replace the earlier value with the later one.
    // The second class does not come back in the last loop either, as that loop tests by name too,
    // so it is gone from FClasses afterwards.
    for (const TNvxReportClass* c : FClasses)
        if (!c->IsLineSpacer() && !registered.contains(c->ClassName))
            registered.insert(c->ClassName, c);
    // The new order is collected apart from FClasses because the last loop still has to read the
    // old list while entries are being added here.
    std::vector<const TNvxReportClass*> arranged;
    // This is an upper bound: the first pass adds at most one entry for each name in the list, the
    // second at most one for each registered class. With 5 names and 3 classes it reserves 8, so
    // the vector never has to grow while it is filled.
    arranged.reserve(std::size(ReportIndexOrder) + FClasses.size());
    // Serves as a set of the report names already in the result; only the keys are looked at,
    // never the bool. Separating lines are not entered, which is what lets one of them appear
    // several times.
    QHash<QString, bool> placed;
    for (const char* entry : ReportIndexOrder) {
        const QString name = QLatin1String(entry);
        // The framework's table is asked first, since it is the only source for separating lines.
        // For an ordinary report c is null at this point.
        const TNvxReportClass* c = FrameworkReportClass(name);
        // A separating line is kept as found. For other names the registered class takes
        // precedence, and c itself is the fallback: TNvxReportFR3 gets its registered class if
        // there is one and otherwise the framework's, while an ordinary report that no family
        // registered stays null. The null test must come first, as IsLineSpacer is called through
        // the pointer.
        if (!c || !c->IsLineSpacer())
            c = registered.value(name, c);
        // Skips names without a class, so no null pointer reaches FClasses, and skips a report
        // that is already placed. Separating lines are exempt from the second test; without that
        // exemption only the first TNvxReportLineSpacer_Sales of the three would remain.
        if (!c || (!c->IsLineSpacer() && placed.contains(name)))
            continue;
        // Only the pointer is added. Repeated separating lines are therefore the same class object
        // several times over, and a search of FClasses by pointer finds just the first of them.
        arranged.push_back(c);
        // The name is noted as the list spells it, whereas the last loop asks by ClassName. For
        // registered classes the two are equal because ClassName was the key of the lookup. For
        // TNvxReportFR3 the key in the framework's table has to match its ClassName too, or a
        // second run would list the class twice.
        if (!c->IsLineSpacer())
            placed.insert(name, true);
    }
    // Classes the list does not name keep their order after it; separating lines the families
    // registered themselves give way to the list's own.
    for (const TNvxReportClass* c : FClasses)
        if (!c->IsLineSpacer() && !placed.contains(c->ClassName)) {
            // A report missing from ReportIndexOrder lands here, behind the closing
            // TNvxReportLineSpacer_Manufacture, so forgetting to list a new report misplaces it
            // but does not hide it.
            arranged.push_back(c);
            // Noted inside the loop so that a second class of the same unlisted name is passed
            // over, which matches the rule that the first registered wins.
            placed.insert(c->ClassName, true);
        }
    // Must stay the last step, since the loops above read FClasses and arranged is not to be used
    // after the move. The list may come out longer, through added separating lines, or shorter,
    // through dropped duplicates. Positions and iterators taken before the call no longer hold,
    // but pointers to the classes themselves do.
    FClasses = std::move(arranged);
}
