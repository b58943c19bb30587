// The report texts: every key the language files use for a report title, description, column
// caption, report-index group or other report text is known to the catalogue, and the texts
// shown by the report index, the group totals, the others line and the save dialog read as
// the program's own English.
#include "core/TextConstants.h"
#include "reports/designer/ReportDesignerText.h"
#include "reports/framework/ReportConst.h"

#include <gtest/gtest.h>

namespace {

// Every key of the report text table, in the table's order.
const char* const ReportTextKeys =
    "STR_OWINGPRIME STR_OWINGBASETAX STR_BALANCEPRIME STR_BALANCETAX STR_ISFISCAL STR_PAYMENTDESCR STR_APREPORT "
    "STR_ARREPORT STR_AUDITRPT STR_FSREPORT STR_DEPTREPORT STR_FAREPORT STR_GLREPORT STR_INVREPORT STR_WHREPORT "
    "STR_JCREPORT STR_OTHREPORT STR_PURCREPORT STR_SLSREPORT STR_TAXSUPPORT STR_CUSTOMIZED STR_PROJREPORT STR_CASHBANK "
    "TSPPNMasukan TSPPNMasukanDesc TSPPNKeluaran TSPPNKeluaranDesc TSRekonPPn TSRekonPPnDesc TSKursPajak TSKursPajakDesc "
    "VList VListSumDesc CPmtList CPmtSum CPmtSumDesc CPmtDet CPmtDetDesc APAgingDet APAgingDetDesc APAgingSum "
    "APAgingSumDesc APHist APHistDesc OpenAP OpenAPDesc VendorStat VendorStatDesc APSubsDet APSubsDetDesc APSubsSum "
    "APSubsSumDesc InvPaidSum InvPaidSumDesc InvPaidDet InvPaidDetDesc CList CListSumCurrDesc CReceiptSum CReceiptSumDesc "
    "CReceiptDet CReceiptDetDesc ARAgingDet ARAgingDetDesc ARAging ARAgingDesc ARHist ARHistDesc OpenInv OpenInvDesc "
    "ARSubsDet ARSubsDetDesc ARSubsSum ARSubsSumDesc ARStat ARStatDesc FRBS_FIXAS FRIS_SALES FRIS_SALESDesc DPS_RETEQTY "
    "DPS_RETEQTYDesc PCFSum PCFSumDesc PCFDet PCFDetDesc LRatioSum LRatioSumDesc LRatioDet LRatioDetDesc ATSum ATSumDesc "
    "ATDet ATDetDesc CnfmAR CnfmARDesc WPTB WPTBDesc DeptAccHist DeptAccHistDesc DeptHist DeptHistDesc DeptList "
    "DeptListDesc BSSimple BSSimpleDesc BSParentScontro BSParentScontroDesc BSMultiPeriod BSMultiPeriodDesc BSBudgetPeriod "
    "BSBudgetPeriodDesc BSMonth BSMonthDesc BSBudget BSBudgetDesc BSComSiz BSComSizDesc ISSimple ISSimpleDesc "
    "ISMultiPeriod ISMultiPeriodDesc ISBudgetPeriod ISBudgetPeriodDesc ISMonth ISMonthDesc ISBudget ISBudgetDesc FinHigh "
    "FinHighDesc StCFDet StCFDetDesc StCFsum StCFsumDesc REStatement REStatementDesc FALstSum FALstSumDesc FALstByFAType "
    "FALstByFATypeDesc FALstByFisFA FALstByFisFADesc FAHisSum FAHisSumDesc FAJrnDet FAJrnDetDesc DftPenyu DftPenyuDesc "
    "PerhitSem PerhitSemDesc GLSumDesc JVSumDesc TB TBDesc AllJrn AllJrnDesc AccLstSumDesc ItmHistory ItmHistoryDesc "
    "InvSCard InvSCardDesc InvValSum InvValSumDesc InvValDet InvValDetDesc InvValDetFIFO InvValDetFIFODesc InvAnalysSum "
    "InvAnalysSumDesc InvAnalysDet InvAnalysDetDesc PhyInvWS PhyInvWSDesc MutasiByItem MutasiByItemDesc MutasiByWareHs "
    "MutasiByWareHsDEsc InvAdjSum InvAdjSumDesc InvAdjDet InvAdjDetDesc InvAdjList ItTransList ItTransSumDesc ItTransDet "
    "ItTransDetDesc InvJrn InvJrnDesc JobSum JobHistDet_Jurnal JobHistDet_JurnalDesc JobHistSum JobHistSDesc JobHistDet "
    "JobHistDDesc JobRollOver JobRODesc JobItem JobItemDesc JobExp JobExpDesc JobDept JobDeptDesc JobProject "
    "JobProjectDesc CurList CurSumDesc CurDet CurDetDesc GLHist GLHistDesc BBook BBookDesc CBList CBListDesc CBReconcile "
    "CBReconcileDesc CBPostDated CBPostDatedDesc TaxList TaxListDesc TermsList TermsListDesc ShipList ShipListDesc "
    "SalesmanList SalesmanListDesc SalesDet SalesDetDesc SalesCom SalesComDesc SalesComByItem SalesComByItemDesc ComRange "
    "ComRangeDesc CustType CustTypeDesc WHLstSum WHLstSumDesc ItByWH ItByWHDesc UserListSum UserListSumDesc BOMLst "
    "BOMLstDesc DMSum DMSumDesc DMDet DMDetDesc RecvInvListSum RecvInvListSumDesc RecvInvHistory RecvInvHistoryDesc "
    "POListSummary POHistSummary POHistSummaryDesc CMSum CMSumDesc CMDet CMDetDesc DelOrdListSum DelOrdListSumDesc "
    "DelOrdHistory DelOrdHistoryDesc SOListSummary SOListSummaryDesc SOHistory SOHistoryDesc PROJ_List PROJ_ListDesc "
    "PROJ_Budget PROJ_BudgetDesc PROJ_BudgetDetail PROJ_BudgetDetailDesc PROJ_BudgetAnalysis PROJ_HistAcc PROJ_Ledger "
    "PROJ_HSpreadSheet STR_NAME STR_TYPE STR_PRIME STR_BASE STR_ASSETCODE STR_ASSETTYPE STR_USAGEDATE STR_PURCHASEDATE "
    "STR_JOURNALDATE STR_DEPRRATE STR_THISYEARADJ STR_DEPRTHISYEAR STR_ACCUMDEPR STR_BOOKVALUE STR_FAGAINLOSS STR_DISPOSED "
    "STR_GRANDTOT STR_DEPREXP STR_EVENTDESC STR_ASSETSACC STR_ACMDEPRACC STR_DEPREXPACC STR_DEPRTHN STR_DEPRBLN STR_TAHUN "
    "STR_DEPREC STR_FISCALPPH STR_KOREKSI STR_AKUNTANSI STR_JRNFAACQ STR_JRNFARVL STR_CHANGECODE1 STR_CHANGECODE2 "
    "STR_CHANGECODE3 STR_CHANGECODE4 STR_CHANGECODE5 STR_CHANGECODE6 STR_CHANGECODE7 STR_CHANGECODE8 STR_CHANGECODE9 "
    "STR_CHANGECODE11 STR_FADISPOSALS STR_CHANGEFROM STR_CHANGETO STR_BASECURR STR_FOREIGNCURR STR_ITEMLIST COL_TITLE_NAME "
    "CURR_TITLE_STATUS CURR_TITLE_LAST_RATE CURR_TITLE_CHG_DATE SALES_TITLE_FNAME SALES_TITLE_LNAME SALES_TITLE_JOBTITLE "
    "SALES_TITLE_HMPHONE SALES_TITLE_BSPHONE SALES_TITLE_BSPHONE_EXT SALES_TITLE_BSPHONE2 SALES_TITLE_BSPHONE_EXT2 "
    "SALES_TITLE_CELLULER SALES_TITLE_FAX SALES_TITLE_PAGER SALES_TITLE_EMAIL SALES_TITLE_NOTES STR_SUBACCOUNT STR_NOTES "
    "STR_PARENTACC STR_CUSTTYPE Str_Code STR_CODE STR_COMMISSION STR_RptDISCPC STR_COL_OrderDate STR_COL_Deposit "
    "STR_COL_Status STR_COL_QtyOrd STR_COL_QtyRecv STR_COL_QtyUsed STR_COL_QtyBal STR_COL_ShipVia Str_Open Str_DueDate "
    "Str_INVDATE Str_PayDisc Str_PrimeOwing Str_BaseOwing Str_TaxNumber Str_InvTaxNo Str_Dept STR_ITEMDESCR "
    "Str_PartialBill Str_FullBill Str_Outstanding Str_PartialInvoicing Str_FullInvoicing Str_DODate Str_QtyInv "
    "Str_ControlQtyInv Str_ProceedType Str_ItemStatus Str_Address1 Str_Address2 Str_Address3 Str_City Str_StateProv "
    "Str_ZipCode Str_Country Str_Contact Str_Phone Str_Fax Str_webPage Str_email Str_ExcTaxAmnt Str_BaseTaxAmnt "
    "Str_ReturnAmnt Str_Exclusive Str_Inclusive Str_InvoiceType STR_VENDORNO STR_VENDORNAME Str_OtherContact STR_DRCR "
    "STR_PARENTDETIL STR_PARENT STR_DETAIL STR_TOTCOST STR_AVERAGECOST STR_LASTCOST STR_SLSPRICE1 STR_SLSPRICE2 "
    "STR_SLSPRICE3 STR_SLSPRICE4 STR_SLSPRICE5 STR_RATIO2 STR_QTYUNIT2 STR_RATIO3 STR_QTYUNIT3 STR_SLSTAX STR_PURTAX "
    "STR_MINQTY STR_ONSALES STR_ONORDER StrAvailable StrDate StrAdjNo StrTotalValue StrTypeAdjust StrValueAdjust "
    "StrQtyAdjust StrQtyDiff StrValueDiff StrYear StrFromWH StrAdrsFromWH StrToWH StrAdrsToWH Str_JobDescription "
    "STR_ITEMAMOUNT STR_EXPAMOUNT STR_TOTCOSTING STR_TOTJOBCOSTING STR_JOBACCNO STR_JOBACCNAME STR_DETSTAT STR_AMTEXT "
    "STR_COSTPERUNIT STR_ALLOCATEDCOST STR_FTOITEM STR_FTOACCNT STR_INVRO STR_JVRO strPIC strFirstCount strSecndCount "
    "Str_TotalOrder Str_CostOfGoods Str_GrossProfit Str_ProfitMargin SFreight SDiscAmount STotalAmount strPayDate "
    "strReconsiled strTotalPaid strDiscAccount strTaxAmount strOwingInv strFiscalPayment strIncrease strDecrase STR_ACCNO "
    "STR_ACCNAME STR_BEGBAL STR_CHGDEB STR_CHGKRD STR_NETCHG STR_ENDBAL TITLE_GLSUM STR_GENJVTITLE STR_GENJVDESC "
    "STR_GENJVRATE STR_GENJVSUB STR_GENJVMEMO STR_GENJVTRANSDATE STR_GENJVSOURTYPE STR_PPNNAMA STR_PPNKODEPJK "
    "STR_PPNSALDOAWAL STR_PPNSALDOAKHIR STR_PPNTANGGAL STR_PPNTIPEFAKTUR STR_PPNNOREF STR_PPNNOFAKTUR STR_PPNCUSTOMER "
    "STR_PPNVENDOR STR_PPNCUSTVEND STR_PPNKURSPJK STR_PPNJUMLAHPPN STR_PPNMASUKAN STR_PPNKELUARAN STR_DEPTACC STR_DEPTID "
    "STR_DEPTDESC STR_DEPTDEBIT STR_DEPTCREDIT STR_GLACCNO STR_GLSRCNO STR_GLOPBLC STR_GLSTATUS STR_GLBALANCE TITLE_GLDET "
    "GLDET_DESC STR_BLCTITLE STR_BUDTITLE STR_BLCBASEOP STR_BLCPRIMEOP STR_BUDGETOP STR_PERIOD1 STR_PERIOD2 STR_PERIOD3 "
    "STR_PERIOD4 STR_PERIOD5 STR_PERIOD6 STR_PERIOD7 STR_PERIOD8 STR_PERIOD9 STR_PERIOD10 STR_PERIOD11 STR_PERIOD12 "
    "STR_DBTAMOUNT STR_CRDAMOUNT STR_DEB STR_KRD TITLE_TRBALCLS TriBalCls_Desc STR_TBCHANGE STR_WPUSERBLC STR_WPAUDITBLC "
    "STR_WPADJUST STR_JVNO STR_JVDATE STR_JVTYPE STR_JVDESC STR_JVAMOUNT TITLE_JVSUM STR_JVVoucher STR_JVROG STR_JVDPR "
    "STR_JVUGL STR_ATMODIDATE STR_ATTRANSTYPE STR_ATNUMBER STR_ATSTAT STR_ATCOMPNAME STR_ATIP STR_ATAPPVERSION "
    "STR_ADTRANSDATE STR_ADAMOUNT STR_APINV STR_CHPUR STR_APRCV STR_APODR STR_APCHQ STR_APRTR STR_ARINV STR_ARODR "
    "STR_CHSLS STR_ARDLV STR_ARPMT STR_ARRTR STR_GLJV STR_GLPMT STR_GLDPT STR_FAACQ STR_FADIS STR_PDDER STR_PDADJ "
    "STR_PDDIS STR_PDFIN STR_PDCOH STR_ITADJ STR_PRJOB STR_ACSOR STR_ACPOR STR_ACITM STR_ACACC STR_ACCUS STR_ACVDR "
    "STR_ACTFR STR_ACTAX STR_ACTRM STR_ACSHP STR_ACSLS STR_ACCOM STR_ACCST STR_ACCRY STR_ACWHS STR_ACDEP STR_ACPRJ "
    "STR_STINSERT STR_STEDITED STR_STDELETED STR_STORIGINAL STR_VALUE STR_CURRENT STR_CRCOMPC STR_CRCOMAMOUNT "
    "STR_TITLEOPSUM STR_OPNO STR_OPPRIME STR_OPACC STR_OPRATE STR_OPBASE STR_OPPAYEE STR_OPAMOUNTPAID STR_OPPROJ "
    "STR_OPDEPTNO STR_TITLEOPDET STR_OPBANKSUM STR_OPBANKDET STR_OPSUMDESC STR_OPDETDESC STR_OPBANKSUMDESC STR_TITLEODSUM "
    "STR_TITLEODDET STR_ODBANKSUM STR_ODBANKDET STR_ODDETDESC STR_ODBANKSUMDESC STR_BANKNAME STR_SLID STR_ULFULLNAME "
    "STR_ULUSERLEVEL STR_ULADMIN STR_ULSUPERVISOR STR_ULUSER STR_JRN_SRCTYPE STR_JRN_TRANSDATE STR_SELPERIOD STR_YTD "
    "STR_REVENUE STR_OTHERINCOME STR_COGS STR_OTHEXPENSE STR_GROSS_PROFIT STR_OPERATING_PL STR_ACCTYPE STR_SubProject "
    "STR_SUBPROJECT STR_PBREVENUE STR_PBCOST STR_PBEXPENSE STR_PBTYPE STR_NETPROFIT STR_PBACTUAL STR_PBBUDGET STR_PBDIFF "
    "STR_PBDIFFPCNT STR_ULREPORT STR_ULFIXASSET STR_ULBOM StrEndingTax StrSource StrTotIncrease StrTotDecrease "
    "StrBalancePrime StrBalanceTax StrPurchInv StrTaxPurchInv StrRecvItem StrTaxRecvItem StrVendPmt StrTaxVendPmt "
    "StrPurchRet StrTaxPurchRet StrTaxDP StrTaxJV StrTotTax StrInvPaid StrAgeFrDue StrAgeFrInv StrOnHand CustVenNo "
    "CustVenName strPOSONo strPOSODate strQtytoRecv strQtytoShip strExpShipDate strQtyIn strQtyOut strIn strOut strPrice "
    "STR_PROFITLOSS STR_CRECEIPT STR_CPAYMENT STR_PAMOUNT STR_RAMOUNT STR_NETPROJECTED STR_BANKACC STR_CHQDATE strDay "
    "strPeriod StrOBQty StrOBValue StrValueIn StrValueOut StrValueBal Str_Address StrTotalPrimeCurr StrNotYet StrTaxNotYet "
    "Str_variance Str_Persenvar Str_PersenTot Str_PersenRev Str_SelectedPeriod Str_SelectedYear STR_BANKACCNO "
    "STR_STATEMENTDATE STR_BANKBAL_AT STR_BANKBAL_STMT STR_RECONCLEAR STR_RECONNOTCLEAR STR_DEPOSIT_DR STR_WITHDRWL_CR "
    "STR_RECONCILEDATE STR_RE_OPENINGBAL STR_RE_NETINCOME STR_RE_CHANGE STR_RE_INCDEC STR_RE_ENDINGBAL StrTypeCashFlow "
    "StrTypeDetCF StrFromOperating StrFromInvesting StrFromFinancing StrAdded StrDeduct StrOthers StrExceptDepr "
    "StrIsNetIncome GroupingList StrGroupNo StrPrintItems PROJ_OB Str_OBDate DEPT_OB Dept_OBDesc POListSummaryDesc "
    "PROJ_OBDesc Proj_BudgetAnalysisDesc PROJ_HistAccDesc PROJ_LedgerDesc PROJ_HSpreadSheetDesc ARInvPaidSum "
    "ARInvPaidSumDesc ARInvPaidDet ARInvPaidDetDesc Str_AssetName FA_Type FA_TypeDesc Fiscal_FA_Type Fiscal_FA_TypeDesc "
    "STR_Intangible_Asset Str_Cash_EqBeginingPeriod Str_Cash_EqEndingPeriod Str_Net_CashProvide_InPeriod Str_FromPLStat "
    "STR_OVERPAY STR_OVERPAYUSED STR_AROVERPAY ItemCatList ItemCatListDesc PersonInchargeList PersonInchargeListDesc "
    "ProductionDepartmentList ProductionDepartmentListDesc ConversionCostList ConversionCostListDesc ItemStandardCostList "
    "ConvStandardCostListDesc ConvStandardCostList ItemStandardCostListDesc StrBuiltFor WorkOrderListSum "
    "WorkOrderListSumDesc MaterialReleaseList MaterialReleaseListDesc MaterialResultList MaterialResultListDesc "
    "Str_ResultTime StrQtyTaken Str_TransactionNo Str_TransactionDate Str_TransactionType StrReffNo Str_ItemStdCost "
    "SellPriceAdjList SellPriceAdjListDesc Str_DetailNo Str_DetailDesc STR_COSTTYPE Str_CostType Str_RefferenceDesc "
    "Str_ChangedItemPrice_at Str_SalesPriceHistory Str_SalesPriceHistoryDesc STR_REORDERQTY STR_AGE StrInvAgingSum "
    "StrInvAgingSumDesc StrInvAgingDet StrInvAgingDetDesc STR_ITEMVALTOINVACCOUNTBALANCE "
    "STR_ITEMVALTOINVACCOUNTBALANCEDESC STR_ExplainationBSToInv STR_ExplainationofDiffBStoInv STR_DESCRIPTIONTYPE "
    "STR_DescTypeInvAccUsedUnussuallyTx STR_DescTypeTxDiffBStoInv Str_DetailDate STR_InvAccountBalance STR_ItemsValue "
    "STR_INVPartValue Str_SalesPriceLevel Str_TaxSalesInv Str_TaxSalesReturn STR_DEFAULT STR_SALESAMT STR_INVQTY "
    "Dept_Budget Dept_BudgetDesc Dept_BudgetDetail Dept_BudgetDetailDesc Dept_BudgetAnalysis Dept_BudgetAnalysisDesc "
    "STR_DBREVENUE STR_DBCOST STR_DBEXPENSE SalesComPeriod SalesComPeriodDesc SalesComByItemPeriod "
    "SalesComByItemPeriodDesc Str_BillDate Str_InvoicingDate STR_CASHFLOWDIRECTSUMMARY STR_CASHFLOWDIRECTSUMMARYDESC "
    "STR_STATEMENTCASHFLOWDIRECT STR_CASHFLOWOPERATINGACTIVITIES STR_CASHFROMSALES STR_CASHTOCOGS "
    "STR_OPERATINGPROFITLOSSBEFORECHG STR_DECINCOPERATINGASSET STR_DECINCOPERATINGLIABILITIES "
    "STR_NETCASHOPERATINGACTIVITIES STR_CASHFLOWINVESTINGACTIVITIES STR_NETCASHUSEDINVESTINGACTIVITIES "
    "STR_CASHFLOWFINANCINGACTIVITIES STR_NETCASHUSEDFINANCINGACTIVITIES STR_NETCASHUSEDPERIOD STR_CASHEQUIVALENBEGINPERIOD "
    "STR_CASHEQUIVALENENDPERIOD STR_QTYINUNIT2 STR_QTYINUNIT3 Str_ShowWhichHaveTx MutasiByWareHsSum MutasiByWareHsSumDesc "
    "StrClearAfterDate StrBankRekonsSum StrBankRekonsSumDesc StrCalcStatBal StrOutOfBal STR_DESIGNEDREPORT STR_UPDATED "
    "STR_JUMLAH STR_NETINCOMECASHFLOW STR_FHGREVENUE STR_TOTALREVENUES STR_WORKINGCAPITAL ratio_unit_times "
    "STR_SubDepartmentID STR_REQUISITION STR_IndentLevel STR_ParentDepartmentID STR_ParentDepartmentNo STR_IsSubDept "
    "STR_DeptNo_Indent STR_CountChild STR_IndentLevel_Child STR_Fiscal_Rate STR_BranchName STR_AccountList "
    "STR_DefaultQuantity STR_ItemNo_Indent STR_SecondUnitPrice STR_ThirdUnitPrice STR_ForthUnitPrice STR_FifthUnitPrice "
    "STR_Depth STR_SALESINVOICELIST STR_SALESINVOICELIST_DESC STR_SALESBYCUSTOMER STR_SALESBYCUSTOMER_DESC "
    "STR_SALESBYCUSTOMERDET STR_SALESBYCUSTOMERDET_DESC STR_SALESBYITEM STR_SALESBYITEM_DESC STR_SALESAMOUNTBYITEM "
    "STR_SALESAMOUNTBYITEM_DESC STR_SALESQTYBYITEM STR_SALESQTYBYITEM_DESC STR_SALESBYITEMDET STR_SALESBYITEMDET_DESC "
    "STR_SALESRETURNLIST STR_SALESRETURNLIST_DESC STR_ITEMSALESBYCUSTOMERS STR_ITEMSALESBYCUSTOMERS_DESC "
    "STR_CUSTOMERSALESBYITEMS STR_CUSTOMERSALESBYITEMS_DESC STR_PURCHASEINVOICELIST STR_PURCHASEINVOICELIST_DESC "
    "STR_PURCHASEBYVENDOR STR_PURCHASEBYVENDOR_DESC STR_PURCHASEBYVENDORDET STR_PURCHASEBYVENDORDET_DESC "
    "STR_PURCHASEBYITEM STR_PURCHASEBYITEM_DESC STR_PURCHASEAMOUNTBYITEM STR_PURCHASEAMOUNTBYITEM_DESC "
    "STR_PURCHASEQTYBYITEM STR_PURCHASEQTYBYITEM_DESC STR_PURCHASEBYITEMDET STR_PURCHASEBYITEMDET_DESC "
    "STR_PURCHASERETURNLIST STR_PURCHASERETURNLIST_DESC STR_ITEMPURCHASEBYVENDORS STR_ITEMPURCHASEBYVENDORS_DESC "
    "STR_VENDORPURCHASEBYITEMS STR_VENDORPURCHASEBYITEMS_DESC STR_PROFITLOSSBYDEPT STR_PROFITLOSSBYDEPT_DESC "
    "STR_PROFITLOSSBYPROJECT STR_PROFITLOSSBYPROJECT_DESC STR_DISC_DPNAME STR_OBAL STR_EBAL InvSCardControlQty "
    "InvSCardControlQtyDesc STR_OPENSALESORDERBYCUSTOMER STR_OPENSALESORDERBYCUSTOMERDESC STR_RecurringList STR_Perioda "
    "STR_OPENSALESORDERBYITEM STR_OPENSALESORDERBYITEMDESC STR_OPENPURCHASEORDERBYVENDOR STR_OPENPURCHASEORDERBYVENDORDESC "
    "STR_OPENPURCHASEORDERBYITEM STR_OPENPURCHASEORDERBYITEMDESC STR_ACTIONACTIVITIESLIST STR_ACTIONNO STR_RMA "
    "STR_RMAACTION RequisitionHistory RequisitionHistoryDesc STR_OPENREQUSITIONBYITEM STR_OPENREQUSITIONBYITEMDESC "
    "STR_SALESQUOTATIONLIST STR_SALESQUOTATIONLISTDESC QuoteHistory QuoteHistoryDesc STR_OPENSALESQUOTATIONBYCUSTOMER "
    "STR_OPENSALESQUOTATIONBYCUSTOMERDESC STR_OPENSALESQUOTATIONBYITEM STR_OPENSALESQUOTATIONBYITEMDESC "
    "STR_REPSERIALNUMBERIN STR_REPSERIALNUMBERINDESC STR_REPSERIALNUMBEROUT STR_REPSERIALNUMBEROUTDESC "
    "STR_REPSERIALNUMBERSTOCK STR_REPSERIALNUMBERSTOCKDESC STR_REPSERIALNUMBERHISTORYOUT STR_REPSERIALNUMBERHISTORYOUTDESC "
    "STR_REPSERIALNUMBERHISTORYIN STR_REPSERIALNUMBERHISTORYINDESC STR_REPEXPIREDITEMSOON STR_REPEXPIREDITEMSOONDESC "
    "STR_REPEXPIREDITEMSNSOON STR_REPEXPIREDITEMSNSOONDESC STR_FIRSTPARENT STR_PROGRESSPROJECT STR_PROGRESSPROJECTDesc "
    "STR_RMALIST STR_FAEDITEDHISTORY STR_FAEDITEDHISTORYDESC STR_BUDGETQUANTITY STR_BANKBOOKBALANCE STR_PROJECTOVERVIEW "
    "STR_STANDARDANDPRICEADJ STR_PROJECTSTANDARDCOST STR_CHECKBOXShowDOwithPIorPR STR_DO_ONLY STR_CHECKBOXHideQueueSQ "
    "STR_CHECKBOXHideQueueSO STR_CHECKBOXShowItemInRange STR_TOTALPRICE STR_TransSNEntryLIST InvRMA InvRMADesc RMAIncome "
    "RMAIncomeDesc SNChronology SNChronologyDesc STR_MinDefectTime STR_MaxDefectTime STR_AvgDefectTime "
    "STR_DefectPercentage STR_FirstClaim STR_LastClaim STR_RMACount DefectHistory DefectHistoryDesc DefectAnalysis "
    "DefectAnalysisDesc StrProjectSummary StrProjectSummaryDesc StrGroupingOnly Rep_Title_GLFiskal Rep_Title_GLkoreksi "
    "Report_StatmentofEquityChange Report_StatmentofEquityChangeDesc Rep_Title_LembGLkoreksi STR_HISTORYAMNT "
    "STR_HISTORYAMNTNORMALY STR_SIByDP STR_SIByDPDesc STR_DPBySO STR_DPBySODesc STR_PIByDP STR_PIByDPDesc STR_DPByPO "
    "STR_DPByPODesc Str_DPInvoice Str_DPInvoiceNo Str_DPInvoiceDate Str_DPInvoiceDesc Str_DPAmount Str_DPSalesOrder "
    "Str_DPUsedInvoice Str_DPUsedAmount STR_DAYTOEXPIRE STR_ACREQ STR_ACQUO STR_ACRMA STR_ACAAT STR_ACSNE "
    "STR_NETWORTHGRAPH STR_NETWORTHGRAPHDESC STR_INCOMEEXPENSEGRAPH STR_INCOMEEXPENSEGRAPHDESC STR_FROM_PI STR_FROM_DO "
    "STR_LIQUIDITYRATIOGRAPH STR_LIQUIDDESC STR_RETURNONASSET STR_RETURNONASSETDESC STR_SALESQTYLASTWEEK "
    "STR_SALESQTYLASTMONTH STR_APAGING_GRAPH STR_APAGING_GRAPHDESC STR_ARAGING_GRAPH STR_ARAGING_GRAPHDESC "
    "STR_AVERAGECOLLECTIONDAYS STR_AVERAGECOLLECTIONDAYSDESC STR_AVERAGECOLLECTIONDAYSPERCUST "
    "STR_AVERAGECOLLECTIONDAYSPERCUSTDESC STR_AVERAGECOLLECTIONDAYSPERCUSTTYPE STR_AVERAGECOLLECTIONDAYSPERCUSTTYPEDESC "
    "COL_TITLE_NO STR_SUBSIDIARY STR_CHEQUE STR_PROCEEDEDQTY STR_CUSTVEND STR_PURCAHSEBYEXPENSE STR_PURCAHSEBYEXPENSEDESC "
    "StrProjectCashFlow StrProjectCashFlowDesc StrActCostProject StrActCostProjectDesc STR_REPREALIZEGAINLOSS "
    "STR_REPREALIZEGAINLOSSDESC StrCashFlowByAccount StrCashFlowByAccountDesc Str_FromReturn STR_REPUNREALIZEGAINLOSS "
    "STR_REPUNREALIZEGAINLOSSDESC STR_BALANCESHEETCONSOLE STR_BALANCESHEETCONSOLEDESC STR_PROFITLOSSCONSOLE "
    "STR_PROFITLOSSCONSOLEDESC StrEstimationProject StrEstimationProjectDesc StrProjectRealCashFlow "
    "StrProjectRealCashFlowDesc STR_COL_WEEK STR_COL_MONTH STR_COL_QUARTER STR_COL_MONTHCOMP STR_COL_QUARTERCOMP "
    "StrProjectCashFlowComparison StrProjectCashFlowComparisonDesc Str_RealBalance STR_RPTITEMSALESCOMPAREPERFORMANCE "
    "STR_RPTITEMSALESCOMPAREPERFORMANCEDESC STR_RPTSALESMANSALESCOMPAREPERFORMANCE "
    "STR_RPTSALESMANSALESCOMPAREPERFORMANCEDESC STR_RPTCUSTOMERSALESCOMPAREPERFORMANCE "
    "STR_RPTCUSTOMERSALESCOMPAREPERFORMANCEDESC STR_ACCOUNTVALUECOMPARISON STR_ACCOUNTVALUECOMPARISONDESC STR_PAIDRATE "
    "STR_INVOICERATE STR_PRIMEPAID STR_StockQuantity Str_QtyWithoutSN Str_ItemSNQtyDiff Str_ItemSNQtyDiffDesc "
    "STR_ProfitLossByProjectCompPeriod STR_ProfitLossByProjectCompPeriodDesc STR_ProfitLossByProjectMultiPeriod "
    "STR_ProfitLossByProjectMultiPeriodDesc STR_CONTRACTORPROJECTHIST STR_CONTRACTORPROJECTHISTDESC "
    "STR_ProfitLossByDepartmentCompPeriod STR_ProfitLossByDepartmentCompPeriodDesc Str_RMAActionCompUsed "
    "Str_RMAActionCompUsedDesc STR_CHECKBOXShowRMAActionWithComponent BSCompareBudgetMultiPeriod "
    "BSCompareBudgetMultiPeriodDesc ISCompareBudgetMultiPeriod ISCompareBudgetMultiPeriodDesc STR_CASHFLOWDIRECTMONTHLY "
    "STR_CASHFLOWDIRECTMONTHLYDESC STR_CASHFLOWINDIRECTMONTHLY STR_CASHFLOWINDIRECTMONTHLYDESC Str_ProjectPayment "
    "StrProjectBudgetByJob Str_RAP Str_RAPDesc ";

} // namespace

// The check runs one way: each key in the list must be found in the catalogue, but a constant the
// catalogue holds and the list lacks goes unnoticed here. Keys that differ only in case, such as
// Str_Code and STR_CODE, stand in the list as two entries and are looked up one by one. That alone
// would still pass if the two gave different texts, which is why the pairs at the end compare the
// texts themselves.
TEST(ReportTextTable, EveryKeyOfTheReportTextsIsKnown)
{
    // The adjacent literals join into one long string with nothing added between them, so the
    // space that ends each piece is what separates its last key from the first key of the next.
    // Lose the space after STR_APREPORT and the split yields the single word
    // STR_APREPORTSTR_ARREPORT. The list also ends in a space, and without SkipEmptyParts that
    // would add an empty last entry, which would be counted and looked up as a key.
    const QStringList keys = QString::fromLatin1(ReportTextKeys).split(u' ', Qt::SkipEmptyParts);
    // The fixed count guards the list itself, since a key dropped by accident would otherwise just
    // not be checked. Two keys run together by a lost space also show here, as 1147. Whoever adds
    // or removes a key has to change this number with it. The split does not remove duplicates, so
    // a key listed twice counts twice, and one key dropped while another is doubled leaves the
    // number as it was. The check does not end the test, so the lookups below still run and can
    // name the word that went wrong.
    EXPECT_EQ(keys.size(), 1148);
    // Unknown keys are gathered here and reported together after the loop, so one run shows the
    // whole set. An assertion inside the loop would print a separate failure for each key or, if
    // fatal, stop at the first.
    QStringList missing;
    // FindTextConstant answers with a pointer that is null for a key it does not know, and that is
    // all this loop looks at. A key whose text is empty or wrong still passes here; wording is
    // compared in the next test, and for a selection of keys only. Since the list is walked in
    // order, the missing keys come out in the order of the table, which makes them easy to find in
    // it.
    for (const QString& k : keys)
        if (!FindTextConstant(k))
            missing << k;
    // The joined names are the useful part of a failure: with TB and VList unknown the message
    // ends in "TB VList", whereas the condition alone would say only that the list was not empty.
    // The conversion to std::string is there because GoogleTest writes messages to a standard
    // stream, which has no output operator for QString. The text after the check is built only
    // when the check fails.
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
    // Two spellings of one key answer to one text.
    for (const auto& [a, b] : {std::pair{"STR_CODE", "Str_Code"}, {"STR_SUBPROJECT", "STR_SubProject"}, {"STR_COSTTYPE", "Str_CostType"}})
        EXPECT_EQ(FindTextConstant(QLatin1String(a))->Text(), FindTextConstant(QLatin1String(b))->Text()) << a;
}

// Two routes to a text are used. The table rows go through the catalogue by key, as in the test
// above, while the two dialog messages at the end are read straight from their named constants and
// filled in with a report name. The rows are a selection: index groups, some titles and
// descriptions, column captions and a few texts with placeholders. A key left out of them has its
// existence checked by the first test but not its wording.
TEST(ReportTextTable, ReportIndexGroupsAndOtherTextsReadAsTheProgramsOwn)
{
    // FindTextConstant takes nothing but a key, so the texts it finds are state shared by the
    // whole process, and another test in the same program could have left different ones there.
    // The restore therefore has to come before the first lookup, because everything below is
    // compared with fixed English literals. The first test can do without it: it asks only whether
    // keys exist and whether two spellings agree with each other, which does not depend on the
    // language.
    RestoreAllTextConstants();
    // Each row holds a key and the exact text expected for it. The wording is deliberately
    // literal, including the two dots that end the TBDesc text and the space before the dots in
    // "Memorized Reports ...", so tidying a row here makes it fail unless the catalogue changes
    // too. Placeholders such as %s and %d stay as they are, because the stored text is compared
    // before anything is filled in. The element type is spelled out since it cannot be deduced
    // from nested braces, while the array takes its length from the rows, so a new row needs no
    // other change.
    const std::pair<const char*, const char*> texts[] = {
        {"STR_APREPORT", "Account Payables & Vendors"},
        {"STR_ARREPORT", "Account Receivables & Customers"},
        {"STR_AUDITRPT", "Audit Reports"},
        {"STR_FSREPORT", "Financial Statements"},
        {"STR_DEPTREPORT", "Department Reports"},
        {"STR_FAREPORT", "Fixed Assets"},
        {"STR_GLREPORT", "General Ledger"},
        {"STR_INVREPORT", "Inventory"},
        {"STR_WHREPORT", "Warehouse"},
        {"STR_JCREPORT", "Job Order Costing"},
        {"STR_OTHREPORT", "Other Reports"},
        {"STR_PURCREPORT", "Purchase Reports"},
        {"STR_SLSREPORT", "Sales Reports"},
        {"STR_TAXSUPPORT", "Tax Support Reports (Indonesian)"},
        {"STR_CUSTOMIZED", "Memorized Reports ..."},
        {"STR_PROJREPORT", "Project Reports"},
        {"STR_CASHBANK", "Cash And Bank"},
        {"STR_DESIGNEDREPORT", "Designed Report File"},
        {"TB", "Trial Balance"},
        {"TBDesc", "Trial balance for certain period.."},
        {"ATSum", "Audit Trails Summary"},
        {"CnfmAR", "Confirmation of A/R"},
        {"InvSCardControlQty", "Inventory Stock Card (Control Qty)"},
        {"STR_OWINGPRIME", "Owing Prime"},
        {"STR_PRIME", "Prime"},
        {"StrTotIncrease", "Total Increase"},
        {"StrTotDecrease", "Total Decrease"},
        {"StrOthers", "Others"},
        {"StrGroupingOnly", "Grouping Only"},
        {"Str_ShowWhichHaveTx", "Just show %s which have transactions"},
        {"Str_ChangedItemPrice_at", "Level %d Changed at %s"},
        {"STR_RE_OPENINGBAL", "Retained Earning (Beginning - %s)"},
        {"STR_CASHFLOWOPERATINGACTIVITIES", "Cash Flows from Operating Activities"},
        {"STR_CHANGECODE1", "Changes Estimated Life from"},
        {"STR_SLSPRICE1", "Def. Sales Price 1"},
        {"STR_SLSPRICE5", "Def. Sales Price 5"},
    };
    // The two kinds of failure inside this loop act differently. A wrong text is recorded and the
    // next row is still checked, so one run lists all differing texts up to that point. A missing
    // key ends the whole test function, not just the current pass, so the later rows and the
    // dialog messages after the loop are then not checked at all.
    for (const auto& [key, text] : texts) {
        // The result is a pointer to a constant the catalogue keeps, so it is only read here and
        // not deleted. It is held in a variable because it is needed twice, first for the null
        // check and then for its text, and this way both are sure to concern the same lookup.
        // QLatin1String merely wraps the key's characters without copying them, which is fine for
        // string literals, as they live as long as the program.
        const TResString* c = FindTextConstant(QLatin1String(key));
        // This has to be the fatal form: the next line dereferences the pointer, and with
        // EXPECT_NE an unknown key would crash the test program instead of giving a readable
        // failure. The key is added to the message because all rows share this one source line, so
        // the line number alone would not tell which row failed.
        ASSERT_NE(c, nullptr) << key;
        // QString equality is exact, so case, spaces and punctuation all count: "Trial balance for
        // certain period." with a single dot would not match the TBDesc row. The rows shown are
        // plain ASCII, and reading them as UTF-8 gives the same characters while leaving room for
        // a row with accented letters in a UTF-8 source file.
        EXPECT_EQ(c->Text(), QString::fromUtf8(text)) << key;
    }
    // The save dialog's two questions: the name, then a second line.
    EXPECT_EQ(ReportDesignerText::NAME_REPLACE.Text().arg(QStringLiteral("Neraca")),
              QStringLiteral("Report with name 'Neraca' already exists.\rDo you want to replace it?"));
    // The name takes the place of the numbered marker that arg() looks for, and the apostrophes
    // around it belong to the stored message, so Neraca comes out as 'Neraca'. A message without a
    // marker would come back unchanged and fail the comparison. The line break is a lone carriage
    // return, and a message using \n or \r\n would not match. Both messages start with the same
    // words and part only after "already exists", where one goes on to ask about replacing and the
    // other refuses, so exchanging the two constants would be noticed here.
    EXPECT_EQ(ReportDesignerText::NAME_TAKEN.Text().arg(QStringLiteral("Neraca")),
              QStringLiteral("Report with name 'Neraca' already exists and may not be replaced.\rPlease specify a different name."));
}
