// The report classes the program registers at start-up, in the order the report index lists
// them: every class of the list is found by its name, and the classes and separating lines stand
// in the list's order.
#include "reports/framework/NvxReport.h"
#include "shell/Startup.h"
#include "support/CompanyFixture.h"

#include <QtCore/QSet>

using namespace testsupport;

namespace {

// The program's report classes and the separating lines of the index, first to last.
const char* const ProgramReportOrder[] = {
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

} // namespace

// The empty subclass gives the test its own suite name, since TEST_F takes the fixture class for
// the suite; any setup comes from ProgramCompanyTest.
class ReportRegistryOrderTest : public ProgramCompanyTest {};

// The test works in stages: it notes what is already registered, runs the program's registration,
// then compares registry and list for missing names, separating lines, unlisted classes and order.
// The size check is an ASSERT and ends the test; the rest are EXPECTs, so one run can report a
// missing class and an order problem together. A new report needs its name at its place in
// ProgramReportOrder and an expected count raised by one.
TEST_F(ReportRegistryOrderTest, TheProgramRegistersEveryReportInIndexOrder)
{
    // Classes other tests of this program registered for themselves are no program classes.
    QSet<QString> ofOtherTests;
    // The names have to be noted before the two registration calls below. Taken after them, the
    // set would hold the program's own classes as well, and the later check of unlisted classes
    // would skip them all. A set is enough because only membership is asked.
    for (int i = 0; i < ReportClassRegistry().Count(); ++i)
        ofOtherTests.insert(ReportClassRegistry().Items(i).ClassName);
    // The registered names are collected once, further down, so registration has to be complete by
    // then; a class added later would be reported as missing.
    RegisterProgramWindows();
    InstallReportFramework();
    const TRegisterReportClass& registry = ReportClassRegistry();
    QStringList expected;
    // The array's order is carried over unchanged, repeats included. TNvxReportLineSpacer_Sales,
    // for example, has three places in the list, and each becomes an entry of its own because the
    // order check compares places and not just names.
    for (const char* name : ProgramReportOrder)
        expected << QLatin1String(name);
    // Guards the table against slips in editing. Where a comma between two names is left out, the
    // compiler joins the adjacent string literals, so "TNvxReportTax" "TNvxReportTerms" would
    // become one unknown name and the size would be 364. Separating lines count as entries, each
    // repeat included. The test stops here on a mismatch, since the later comparisons would rest
    // on a damaged list.
    ASSERT_EQ(expected.size(), 365);
    QStringList registered;
    // Registry order is kept, because the position of a class in the registry is what the order
    // check compares. Repeats are kept too, so a class registered twice shows up as two entries.
    for (int i = 0; i < registry.Count(); ++i)
        registered << registry.Items(i).ClassName;
    // The sets serve for lookups by name. Repeated separating lines collapse to one member, so
    // this set is smaller than the list and says nothing about how often a name was registered;
    // the list comparison at the end settles that.
    const QSet<QString> expectedSet(expected.begin(), expected.end());
    const QSet<QString> registeredSet(registered.begin(), registered.end());

    QStringList missing;
    // Separating lines are looked up here just like classes, so one that was never registered
    // counts as missing. The loop asks for presence, not for number: a separating line registered
    // twice where the list has three places passes here and fails in the order check.
    for (const QString& name : expected)
        if (!registeredSet.contains(name))
            missing << name;
    // The missing names are gathered into one message, so a registration left out for a whole
    // group of reports shows as a group and not as its first member.
    EXPECT_TRUE(missing.isEmpty()) << "not registered: " << missing.join(u' ').toStdString();
    for (const QString& name : expected) {
        const TNvxReportClass* c = registry.FindReportClass(name);
        // The check for missing names expects a separating line to have an entry in the registry,
        // yet the lookup by class name must give null for it, so that a caller asking for a report
        // is not handed a separator. The name's prefix is what marks such an entry here; a new
        // separating line has to begin the same way to be covered.
        if (name.startsWith(QLatin1String("TNvxReportLineSpacer")))
            EXPECT_EQ(c, nullptr) << name.toStdString();
    }

    // Classes the list does not name (opened by their windows) stand in no group of the index.
    QStringList unlisted;
    // Names on the list and names noted at the start are skipped, which leaves what the two
    // registration calls added without being listed. Each is kept as name, equals sign and index
    // group, so a failure shows the group without a second lookup.
    for (int i = 0; i < registry.Count(); ++i)
        if (!expectedSet.contains(registry.Items(i).ClassName) && !ofOtherTests.contains(registry.Items(i).ClassName))
            unlisted << registry.Items(i).ClassName + u'=' + QString::number(registry.Items(i).GetIndexGroup());
    // The equals sign belongs to the compared ending, so the whole number must be -1. An entry
    // ending in =1 fails, and so does one ending in =-11, whose last three characters are -11. A
    // class that is given a group therefore has to be entered in ProgramReportOrder.
    for (const QString& entry : unlisted)
        EXPECT_TRUE(entry.endsWith(QLatin1String("=-1"))) << entry.toStdString();

    // The order of the listed classes and separating lines among themselves.
    QStringList inOrder;
    // Both sides are reduced to the names they share before they are compared. Here the unlisted
    // classes and those of other tests drop out, so they may stand anywhere between the listed
    // ones without upsetting the order check.
    for (const QString& name : registered)
        if (expectedSet.contains(name))
            inOrder << name;
    QStringList wanted;
    // Names that were never registered drop out on this side. They are already reported as
    // missing, and leaving them in would shift every later place and bury real order errors. With
    // A, B, C listed and B not registered, wanted is A, C and still matches a registry of A, C.
    for (const QString& name : expected)
        if (registeredSet.contains(name))
            wanted << name;
    int first = 0;
    // Finds the place where the two lists part, for the failure message alone. The shorter list
    // sets the bound, so nothing is read past its end: with lengths 10 and 12 and ten equal names,
    // first stops at 10.
    while (first < std::min(inOrder.size(), wanted.size()) && inOrder[first] == wanted[first])
        ++first;
    // Comparing whole lists also catches a different number of entries, so a class registered
    // twice or a separating line set once too often fails here. The message shows up to six names
    // of either side from the first difference on; mid gives fewer, or none, near the end of a
    // list. An entry too many on one side shows as the same names shifted by one, while two
    // swapped names line up again after them.
    EXPECT_EQ(inOrder, wanted) << "first difference at " << first << ": "
                               << inOrder.mid(first, 6).join(u' ').toStdString() << " | wanted "
                               << wanted.mid(first, 6).join(u' ').toStdString();
}
