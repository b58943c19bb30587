#include "reports/framework/ReportConst.h"

#include "core/TextConstants.h"

#include <iterator>

namespace ReportConst {

constinit TResString Str_1195A1{"Str_1195A1", "1195 A1"};
constinit TResString Str_1195A1Desc{"Str_1195A1Desc", "Shows 1195 A1"};
constinit TResString Str_1195A2{"Str_1195A2", "1195 A2"};
constinit TResString Str_1195A2Desc{"Str_1195A2Desc", "Shows 1195 A2"};
constinit TResString Str_1195A3{"Str_1195A3", "1195 A3"};
constinit TResString Str_1195A3Desc{"Str_1195A3Desc", "Shows 1195 A3"};
constinit TResString Str_1195B1{"Str_1195B1", "1195 B1"};
constinit TResString Str_1195B1Desc{"Str_1195B1Desc", "Shows 1195 B1"};
constinit TResString Str_1195B4{"Str_1195B4", "1195 B4"};
constinit TResString Str_1195B4Desc{"Str_1195B4Desc", "Shows 1195 B4"};
constinit TResString STR_ABYEAR{"STR_ABYEAR", "Ab Year"};
constinit TResString STR_ACAAT{"STR_ACAAT", "A Ca at"};
constinit TResString STR_ACACC{"STR_ACACC", "Ac Account"};
constinit TResString STR_ACCHIST{"STR_ACCHIST", "Account History"};
constinit TResString STR_ACCNAME{"STR_ACCNAME", "Account Name"};
constinit TResString STR_ACCNO{"STR_ACCNO", "Acc. No"};
constinit TResString STR_ACCOM{"STR_ACCOM", "Ac Com"};
constinit TResString STR_AccountList{"STR_AccountList", "Account List"};
constinit TResString STR_ACCOUNTVALUECOMPARISON{"STR_ACCOUNTVALUECOMPARISON", "Account Value Comparison"};
constinit TResString STR_ACCOUNTVALUECOMPARISONDESC{"STR_ACCOUNTVALUECOMPARISONDESC", "Shows Account Value Comparison"};
constinit TResString STR_ACCRY{"STR_ACCRY", "Ac Cry"};
constinit TResString STR_ACCST{"STR_ACCST", "Account St"};
constinit TResString STR_ACCTYPE{"STR_ACCTYPE", "Account Type"};
constinit TResString STR_ACCUMDEPR{"STR_ACCUMDEPR", "Accum Deprec"};
constinit TResString STR_ACCUS{"STR_ACCUS", "Ac Customer"};
constinit TResString STR_ACDEP{"STR_ACDEP", "A Cdep"};
constinit TResString STR_ACITM{"STR_ACITM", "Ac Item"};
constinit TResString STR_ACIVITY{"STR_ACIVITY", "A Ci Vi Ty"};
constinit TResString STR_ACMDEPRACC{"STR_ACMDEPRACC", "Accum Deprec Acc"};
constinit TResString STR_ACPOR{"STR_ACPOR", "A CP or"};
constinit TResString STR_ACPRJ{"STR_ACPRJ", "Ac Project"};
constinit TResString STR_ACQUO{"STR_ACQUO", "A Cquo"};
constinit TResString STR_ACREQ{"STR_ACREQ", "Ac Requisition"};
constinit TResString STR_ACRMA{"STR_ACRMA", "Ac RMA"};
constinit TResString STR_ACSHP{"STR_ACSHP", "A Cs Hp"};
constinit TResString STR_ACSLS{"STR_ACSLS", "Ac Sales"};
constinit TResString STR_ACSNE{"STR_ACSNE", "A Cs Ne"};
constinit TResString STR_ACSOR{"STR_ACSOR", "A Cs or"};
constinit TResString STR_ACTAX{"STR_ACTAX", "Ac Tax"};
constinit TResString STR_ACTFR{"STR_ACTFR", "Act Fr"};
constinit TResString STR_ACTIONACTIVITIESLIST{"STR_ACTIONACTIVITIESLIST", "Action Activities List"};
constinit TResString STR_ACTIONNO{"STR_ACTIONNO", "Action No."};
constinit TResString STR_ACTRM{"STR_ACTRM", "Act Rm"};
constinit TResString STR_ACTUALMOH{"STR_ACTUALMOH", "Actual MOH"};
constinit TResString STR_ACVDR{"STR_ACVDR", "A Cvdr"};
constinit TResString STR_ACWHS{"STR_ACWHS", "Ac Warehouses"};
constinit TResString STR_ADACCNAME{"STR_ADACCNAME", "Ad Account Name"};
constinit TResString STR_ADAMOUNT{"STR_ADAMOUNT", "Ad Amount"};
constinit TResString Str_AdditionalQty{"Str_AdditionalQty", "Additional Qty"};
constinit TResString Str_Address{"Str_Address", "Address"};
constinit TResString Str_Address1{"Str_Address1", "Address 1"};
constinit TResString Str_Address2{"Str_Address2", "Address 2"};
constinit TResString Str_Address3{"Str_Address3", "Address 3"};
constinit TResString STR_ADD_OUTSTD{"STR_ADD_OUTSTD", "Add Outstanding"};
constinit TResString STR_ADGLACC{"STR_ADGLACC", "Ad GL Account"};
constinit TResString STR_ADTRANSDATE{"STR_ADTRANSDATE", "Ad Transaction Date"};
constinit TResString STR_AGE{"STR_AGE", "Age"};
constinit TResString STR_AKUNTANSI{"STR_AKUNTANSI", "Accounting Depreciation"};
constinit TResString STR_ALLOCATEDCOST{"STR_ALLOCATEDCOST", "Allocated Cost"};
constinit TResString STR_ALLOCATIONCOSTTOTPRODUCTION{"STR_ALLOCATIONCOSTTOTPRODUCTION", "Allocation Cost Total Production"};
constinit TResString Str_AmountItem{"Str_AmountItem", "Amount Item"};
constinit TResString Str_AmountItemBaseCurr{"Str_AmountItemBaseCurr", "Amount Item Base Currency"};
constinit TResString STR_AMTEXT{"STR_AMTEXT", "Am Text"};
constinit TResString STR_APAGING_GRAPH{"STR_APAGING_GRAPH", "A Paging Graph"};
constinit TResString STR_APAGING_GRAPHDESC{"STR_APAGING_GRAPHDESC", "Shows A Paging Graph"};
constinit TResString STR_APCHQ{"STR_APCHQ", "Purchase Payment"};
constinit TResString STR_APINV{"STR_APINV", "Purchase Invoice"};
constinit TResString STR_APODR{"STR_APODR", "Purchase Order"};
constinit TResString STR_APRCV{"STR_APRCV", "Receive Items"};
constinit TResString STR_APREMINDER{"STR_APREMINDER", "A/P Reminder"};
constinit TResString STR_APREPORT{"STR_APREPORT", "Account Payables & Vendors"};
constinit TResString STR_APRTR{"STR_APRTR", "Purchase Return"};
constinit TResString STR_ARAGING_GRAPH{"STR_ARAGING_GRAPH", "A Raging Graph"};
constinit TResString STR_ARAGING_GRAPHDESC{"STR_ARAGING_GRAPHDESC", "Shows A Raging Graph"};
constinit TResString STR_ARDLV{"STR_ARDLV", "Delivery Order"};
constinit TResString STR_ARINV{"STR_ARINV", "Sales Invoice"};
constinit TResString STR_ARODR{"STR_ARODR", "Sales Order"};
constinit TResString STR_AROVERPAY{"STR_AROVERPAY", "A/R Overpay"};
constinit TResString STR_ARPMT{"STR_ARPMT", "Sales Receipt"};
constinit TResString STR_ARRATIO{"STR_ARRATIO", "A/R Ratio"};
constinit TResString STR_ARREMINDER{"STR_ARREMINDER", "A/R Reminder"};
constinit TResString STR_ARREPORT{"STR_ARREPORT", "Account Receivables & Customers"};
constinit TResString STR_ARRTR{"STR_ARRTR", "Sales Return"};
constinit TResString STR_ASOF{"STR_ASOF", "As of"};
constinit TResString STR_ASSETCODE{"STR_ASSETCODE", "Asset Code"};
constinit TResString Str_AssetName{"Str_AssetName", "Asset Name"};
constinit TResString STR_ASSETSACC{"STR_ASSETSACC", "Assets Account"};
constinit TResString STR_ASSETTYPE{"STR_ASSETTYPE", "Asset Type"};
constinit TResString STR_ATAPPVERSION{"STR_ATAPPVERSION", "At App Version"};
constinit TResString STR_ATCOMPNAME{"STR_ATCOMPNAME", "At Comparison Name"};
constinit TResString STR_ATDESC{"STR_ATDESC", "At Description"};
constinit TResString STR_ATIP{"STR_ATIP", "At IP"};
constinit TResString STR_ATMODIDATE{"STR_ATMODIDATE", "At Modified Date"};
constinit TResString STR_ATNUMBER{"STR_ATNUMBER", "At Number"};
constinit TResString STR_ATSTAT{"STR_ATSTAT", "Status"};
constinit TResString STR_ATTRANSTYPE{"STR_ATTRANSTYPE", "Trans. Type"};
constinit TResString STR_ATUSERNAME{"STR_ATUSERNAME", "At Username"};
constinit TResString STR_AUDITRPT{"STR_AUDITRPT", "Audit Reports"};
constinit TResString STR_AVERAGECOLLECTIONDAYS{"STR_AVERAGECOLLECTIONDAYS", "Average Collection Days"};
constinit TResString STR_AVERAGECOLLECTIONDAYSDESC{"STR_AVERAGECOLLECTIONDAYSDESC", "Shows Average Collection Days"};
constinit TResString STR_AVERAGECOLLECTIONDAYSPERCUST{"STR_AVERAGECOLLECTIONDAYSPERCUST", "Average Collection Days per Customer"};
constinit TResString STR_AVERAGECOLLECTIONDAYSPERCUSTDESC{"STR_AVERAGECOLLECTIONDAYSPERCUSTDESC", "Shows Average Collection Days per Customer"};
constinit TResString STR_AVERAGECOLLECTIONDAYSPERCUSTTYPE{"STR_AVERAGECOLLECTIONDAYSPERCUSTTYPE", "Average Collection Days per Customer Type"};
constinit TResString STR_AVERAGECOLLECTIONDAYSPERCUSTTYPEDESC{"STR_AVERAGECOLLECTIONDAYSPERCUSTTYPEDESC", "Shows Average Collection Days per Customer Type"};
constinit TResString STR_AVERAGECOST{"STR_AVERAGECOST", "Average Cost"};
constinit TResString STR_AvgDefectTime{"STR_AvgDefectTime", "Average Defect Time"};
constinit TResString Str_AvrgCost{"Str_AvrgCost", "Average G Cost"};
constinit TResString STR_BALANCEPRIME{"STR_BALANCEPRIME", "Balance Prime"};
constinit TResString STR_BALANCESHEETCONSOLE{"STR_BALANCESHEETCONSOLE", "Balance Sheet Console"};
constinit TResString STR_BALANCESHEETCONSOLEDESC{"STR_BALANCESHEETCONSOLEDESC", "Shows Balance Sheet Console"};
constinit TResString STR_BALANCETAX{"STR_BALANCETAX", "Balance Tax"};
constinit TResString STR_BANKACC{"STR_BANKACC", "Bank Account"};
constinit TResString STR_BANKACCNO{"STR_BANKACCNO", "Bank Account No."};
constinit TResString STR_BANKBAL_AT{"STR_BANKBAL_AT", "Bank Balance at"};
constinit TResString STR_BANKBAL_STMT{"STR_BANKBAL_STMT", "Bank Balance Statement"};
constinit TResString STR_BANKBOOKBALANCE{"STR_BANKBOOKBALANCE", "Bankbook Balance"};
constinit TResString STR_BANKFA{"STR_BANKFA", "Bank FA"};
constinit TResString STR_BANKNAME{"STR_BANKNAME", "Bank Name"};
constinit TResString STR_BASE{"STR_BASE", "Base"};
constinit TResString STR_BASECURR{"STR_BASECURR", "Base Currency"};
constinit TResString Str_BaseOwing{"Str_BaseOwing", "Base Owing"};
constinit TResString Str_BaseTaxAmnt{"Str_BaseTaxAmnt", "Base Tax Amount"};
constinit TResString Str_BaseTaxInv{"Str_BaseTaxInv", "Base Tax Invoice"};
constinit TResString STR_BEGBAL{"STR_BEGBAL", "Beg Balance"};
constinit TResString Str_BillDate{"Str_BillDate", "Bill Date"};
constinit TResString Str_BillInvNo{"Str_BillInvNo", "Bill Invoice No."};
constinit TResString STR_BLCBASEOP{"STR_BLCBASEOP", "Balance Base Op"};
constinit TResString STR_BLCPRIMEOP{"STR_BLCPRIMEOP", "Balance Prime Op"};
constinit TResString STR_BLCTITLE{"STR_BLCTITLE", "Balance Title"};
constinit TResString STR_BLCTOTAL{"STR_BLCTOTAL", "Balance Total"};
constinit TResString STR_BOMDESC{"STR_BOMDESC", "BOM Description"};
constinit TResString STR_BOOKVALUE{"STR_BOOKVALUE", "Book Value"};
constinit TResString STR_BranchName{"STR_BranchName", "Branch Name"};
constinit TResString Str_Budgeted{"Str_Budgeted", "Budgeted"};
constinit TResString STR_BUDGETEDCOST{"STR_BUDGETEDCOST", "Budgeted Cost"};
constinit TResString STR_BUDGETMOH{"STR_BUDGETMOH", "Budget MOH"};
constinit TResString STR_BUDGETOP{"STR_BUDGETOP", "Budget Op"};
constinit TResString STR_BUDGETQUANTITY{"STR_BUDGETQUANTITY", "Budget Quantity"};
constinit TResString STR_BUDTITLE{"STR_BUDTITLE", "Bud Title"};
constinit TResString STR_BUDTOTAL{"STR_BUDTOTAL", "Bud Total"};
constinit TResString STR_BUILDQTY{"STR_BUILDQTY", "Build Qty"};
constinit TResString STR_CANCELEDQTY{"STR_CANCELEDQTY", "Canceled Qty"};
constinit TResString STR_CASHBANK{"STR_CASHBANK", "Cash And Bank"};
constinit TResString STR_CASHEQUIVALENBEGINPERIOD{"STR_CASHEQUIVALENBEGINPERIOD", "Cash Equivalent Begin Period"};
constinit TResString STR_CASHEQUIVALENENDPERIOD{"STR_CASHEQUIVALENENDPERIOD", "Cash Equivalent End Period"};
constinit TResString STR_CASHFLOWDIRECTMONTHLY{"STR_CASHFLOWDIRECTMONTHLY", "Cash Flow Direct Monthly"};
constinit TResString STR_CASHFLOWDIRECTMONTHLYDESC{"STR_CASHFLOWDIRECTMONTHLYDESC", "Shows Cash Flow Direct Monthly"};
constinit TResString STR_CASHFLOWDIRECTSUMMARY{"STR_CASHFLOWDIRECTSUMMARY", "Cash Flow Direct Summary"};
constinit TResString STR_CASHFLOWDIRECTSUMMARYDESC{"STR_CASHFLOWDIRECTSUMMARYDESC", "Shows Cash Flow Direct Summary"};
constinit TResString STR_CASHFLOWFINANCINGACTIVITIES{"STR_CASHFLOWFINANCINGACTIVITIES", "Cash Flow Financing Activities"};
constinit TResString STR_CASHFLOWINDIRECTMONTHLY{"STR_CASHFLOWINDIRECTMONTHLY", "Cash Flow Indirect Monthly"};
constinit TResString STR_CASHFLOWINDIRECTMONTHLYDESC{"STR_CASHFLOWINDIRECTMONTHLYDESC", "Shows Cash Flow Indirect Monthly"};
constinit TResString STR_CASHFLOWINVESTINGACTIVITIES{"STR_CASHFLOWINVESTINGACTIVITIES", "Cash Flow Investing Activities"};
constinit TResString STR_CASHFLOWOPERATINGACTIVITIES{"STR_CASHFLOWOPERATINGACTIVITIES", "Cash Flows from Operating Activities"};
constinit TResString STR_CASHFROMSALES{"STR_CASHFROMSALES", "Cash from Sales"};
constinit TResString STR_CASHPUR{"STR_CASHPUR", "Cash Purchase"};
constinit TResString STR_CASHSLS{"STR_CASHSLS", "Cash Sales"};
constinit TResString STR_CASHTOCOGS{"STR_CASHTOCOGS", "Cash to COGS"};
constinit TResString Str_Cash_EqBeginingPeriod{"Str_Cash_EqBeginingPeriod", "Cash Equivalent Begin Ing Period"};
constinit TResString Str_Cash_EqEndingPeriod{"Str_Cash_EqEndingPeriod", "Cash Equivalent Ending Period"};
constinit TResString STR_CB{"STR_CB", "Cash Bank"};
constinit TResString STR_CFREPORT{"STR_CFREPORT", "Cash Flow Report"};
constinit TResString STR_CHANGECODE1{"STR_CHANGECODE1", "Changes Estimated Life from"};
constinit TResString STR_CHANGECODE11{"STR_CHANGECODE11", "Changes Revaluation from"};
constinit TResString STR_CHANGECODE2{"STR_CHANGECODE2", "Changes Depr Method from"};
constinit TResString STR_CHANGECODE3{"STR_CHANGECODE3", "Fixed Asset Acquisition"};
constinit TResString STR_CHANGECODE4{"STR_CHANGECODE4", "Changes Salvage Values from"};
constinit TResString STR_CHANGECODE5{"STR_CHANGECODE5", "Changes Asset Account"};
constinit TResString STR_CHANGECODE6{"STR_CHANGECODE6", "Changes Expense Account"};
constinit TResString STR_CHANGECODE7{"STR_CHANGECODE7", "Changes Accum Depr Account"};
constinit TResString STR_CHANGECODE8{"STR_CHANGECODE8", "Changes Department from"};
constinit TResString STR_CHANGECODE9{"STR_CHANGECODE9", "Changes Imported"};
constinit TResString Str_ChangedItemPrice_at{"Str_ChangedItemPrice_at", "Level %d Changed at %s"};
constinit TResString Str_ChangedStdCost_at{"Str_ChangedStdCost_at", "Changed Standard Cost at"};
constinit TResString STR_CHANGEFROM{"STR_CHANGEFROM", "from"};
constinit TResString STR_CHANGETO{"STR_CHANGETO", "to"};
constinit TResString STR_CHECKBOXHideQueueSO{"STR_CHECKBOXHideQueueSO", "Check Box Hide Queue SO"};
constinit TResString STR_CHECKBOXHideQueueSQ{"STR_CHECKBOXHideQueueSQ", "Check Box Hide Queue SQ"};
constinit TResString STR_CHECKBOXShowDOwithPIorPR{"STR_CHECKBOXShowDOwithPIorPR", "Check Box Show DO with PI or PR"};
constinit TResString STR_CHECKBOXSHOWITEMHASTX{"STR_CHECKBOXSHOWITEMHASTX", "Check Box Show Item Has Transaction"};
constinit TResString STR_CHECKBOXShowItemInRange{"STR_CHECKBOXShowItemInRange", "Check Box Show Item in Range"};
constinit TResString STR_CHECKBOXShowRMAActionWithComponent{"STR_CHECKBOXShowRMAActionWithComponent", "Check Box Show RMA Action with Component"};
constinit TResString STR_CHECKBOXSHOWSUBHASTX{"STR_CHECKBOXSHOWSUBHASTX", "Check Box Show Sub Has Transaction"};
constinit TResString STR_CHEQUE{"STR_CHEQUE", "Cheque"};
constinit TResString STR_CHGDEB{"STR_CHGDEB", "Change Deb"};
constinit TResString STR_CHGDEBET{"STR_CHGDEBET", "Change Debet"};
constinit TResString STR_CHGKRD{"STR_CHGKRD", "Change KRD"};
constinit TResString STR_CHGKREDIT{"STR_CHGKREDIT", "Change Kredit"};
constinit TResString STR_CHPUR{"STR_CHPUR", "Cash Purchase"};
constinit TResString STR_CHQDATE{"STR_CHQDATE", "Cheque Date"};
constinit TResString STR_CHSLS{"STR_CHSLS", "Cash Sales"};
constinit TResString Str_City{"Str_City", "City"};
constinit TResString Str_CityPropZip{"Str_CityPropZip", "City Prop Zip"};
constinit TResString STR_CLOSEDATE{"STR_CLOSEDATE", "Close Date"};
constinit TResString Str_Code{"Str_Code", "Code"};
TResString& STR_CODE = Str_Code;
constinit TResString STR_COGM{"STR_COGM", "COGM"};
constinit TResString STR_COGMDesc{"STR_COGMDesc", "Shows COGM"};
constinit TResString STR_COGS{"STR_COGS", "COGS"};
constinit TResString Str_COGSGroup{"Str_COGSGroup", "COGS Group"};
constinit TResString STR_COL_BaseAmt{"STR_COL_BaseAmt", "Base Amount"};
constinit TResString STR_COL_Deposit{"STR_COL_Deposit", "Deposit"};
constinit TResString STR_COL_DepUsed{"STR_COL_DepUsed", "DEP Used"};
constinit TResString STR_COL_Discper{"STR_COL_Discper", "Discount per"};
constinit TResString STR_COL_EstFreight{"STR_COL_EstFreight", "Est Freight"};
constinit TResString STR_COL_ExpDate{"STR_COL_ExpDate", "Expense Date"};
constinit TResString STR_COL_ExtAmt{"STR_COL_ExtAmt", "Ext. Amount"};
constinit TResString STR_COL_ItDisc{"STR_COL_ItDisc", "Item Discount"};
constinit TResString STR_COL_ITEMBalAmount{"STR_COL_ITEMBalAmount", "Item Balance Amount"};
constinit TResString STR_COL_MONTH{"STR_COL_MONTH", "Month"};
constinit TResString STR_COL_MONTHCOMP{"STR_COL_MONTHCOMP", "Month Comparison"};
constinit TResString STR_COL_OrderDate{"STR_COL_OrderDate", "Order Date"};
constinit TResString STR_COL_PrimeAmt{"STR_COL_PrimeAmt", "Prime Amount"};
constinit TResString STR_COL_QtyBal{"STR_COL_QtyBal", "Qty Balance"};
constinit TResString STR_COL_QtyDef{"STR_COL_QtyDef", "Qty Default"};
constinit TResString STR_COL_QtyOrd{"STR_COL_QtyOrd", "Qty Order"};
constinit TResString STR_COL_QtyRecv{"STR_COL_QtyRecv", "Qty Receive"};
constinit TResString STR_COL_QtyUsed{"STR_COL_QtyUsed", "Qty Used"};
constinit TResString STR_COL_QUARTER{"STR_COL_QUARTER", "Quarter"};
constinit TResString STR_COL_QUARTERCOMP{"STR_COL_QUARTERCOMP", "Quarter Comparison"};
constinit TResString STR_COL_ShipVia{"STR_COL_ShipVia", "Ship Via"};
constinit TResString STR_COL_Status{"STR_COL_Status", "Status"};
constinit TResString STR_COL_StatusItem{"STR_COL_StatusItem", "Status Item"};
constinit TResString STR_COL_StatusOrd{"STR_COL_StatusOrd", "Status Order"};
constinit TResString STR_COL_WEEK{"STR_COL_WEEK", "Week"};
constinit TResString STR_COMMISSION{"STR_COMMISSION", "Commission"};
constinit TResString STR_COMPC{"STR_COMPC", "Com %"};
constinit TResString STR_CONFIRMAR_SENTENCES{"STR_CONFIRMAR_SENTENCES", "Confirm A/R Sentences"};
constinit TResString STR_CONFIRMNO{"STR_CONFIRMNO", "Confirm No."};
constinit TResString Str_Contact{"Str_Contact", "Contact"};
constinit TResString STR_CONTRACTORPROJECTHIST{"STR_CONTRACTORPROJECTHIST", "Contractor Project History"};
constinit TResString STR_CONTRACTORPROJECTHISTDESC{"STR_CONTRACTORPROJECTHISTDESC", "Shows Contractor Project History"};
constinit TResString Str_ControlQtyInv{"Str_ControlQtyInv", "Control Qty Invoice"};
constinit TResString STR_COSTACTUAL{"STR_COSTACTUAL", "Cost Actual"};
constinit TResString Str_CostOfGoods{"Str_CostOfGoods", "Cost of Goods"};
constinit TResString Str_CostOfGoodsGroup{"Str_CostOfGoodsGroup", "Cost of Goods Group"};
constinit TResString Str_CostOfSales{"Str_CostOfSales", "Cost of Sales"};
constinit TResString STR_COSTOFWORKORDERPERSO{"STR_COSTOFWORKORDERPERSO", "Cost of Work Order per SO"};
constinit TResString STR_COSTOFWORKORDERPERSOBYCUST{"STR_COSTOFWORKORDERPERSOBYCUST", "Cost of Work Order per SO by Customer"};
constinit TResString STR_COSTOFWORKORDERPERSOBYCUSTDESC{"STR_COSTOFWORKORDERPERSOBYCUSTDESC", "Shows Cost of Work Order per SO by Customer"};
constinit TResString STR_COSTOFWORKORDERPERSODESC{"STR_COSTOFWORKORDERPERSODESC", "Shows Cost of Work Order per SO"};
constinit TResString STR_COSTOFWORKORDERPRODUCTDET{"STR_COSTOFWORKORDERPRODUCTDET", "Cost of Work Order Product Detail"};
constinit TResString STR_COSTOFWORKORDERPRODUCTDETDESC{"STR_COSTOFWORKORDERPRODUCTDETDESC", "Shows Cost of Work Order Product Detail"};
constinit TResString STR_COSTOFWORKORDERPRODUCTSUM{"STR_COSTOFWORKORDERPRODUCTSUM", "Cost of Work Order Product Summary"};
constinit TResString STR_COSTOFWORKORDERPRODUCTSUMDESC{"STR_COSTOFWORKORDERPRODUCTSUMDESC", "Shows Cost of Work Order Product Summary"};
constinit TResString STR_COSTOFWORKORDERSUM{"STR_COSTOFWORKORDERSUM", "Cost of Work Order Summary"};
constinit TResString STR_COSTOFWORKORDERSUMDESC{"STR_COSTOFWORKORDERSUMDESC", "Shows Cost of Work Order Summary"};
constinit TResString STR_COSTPERUNIT{"STR_COSTPERUNIT", "Cost per Unit"};
constinit TResString STR_COSTSTANDARD{"STR_COSTSTANDARD", "Cost Standard"};
constinit TResString STR_COSTTYPE{"STR_COSTTYPE", "Cost Type"};
TResString& Str_CostType = STR_COSTTYPE;
constinit TResString STR_CountChild{"STR_CountChild", "Count Child"};
constinit TResString Str_Country{"Str_Country", "Country"};
constinit TResString STR_CPAYMENT{"STR_CPAYMENT", "Customer Payment"};
constinit TResString STR_CR{"STR_CR", "Credit"};
constinit TResString STR_CRCODE{"STR_CRCODE", "Credit Code"};
constinit TResString STR_CRCOMAMOUNT{"STR_CRCOMAMOUNT", "Commission Amount"};
constinit TResString STR_CRCOMPC{"STR_CRCOMPC", "Commission(%)"};
constinit TResString STR_CRDAMOUNT{"STR_CRDAMOUNT", "Credit Da Mount"};
constinit TResString STR_CRECEIPT{"STR_CRECEIPT", "Customer Receipt"};
constinit TResString STR_CRFROMSALES{"STR_CRFROMSALES", "Credit from Sales"};
constinit TResString STR_CRTOSALES{"STR_CRTOSALES", "Credit to Sales"};
constinit TResString STR_CURRENT{"STR_CURRENT", "Current"};
constinit TResString STR_CURRNAME{"STR_CURRNAME", "Currency Name"};
constinit TResString STR_CUSTOMERSALESBYITEMS{"STR_CUSTOMERSALESBYITEMS", "Customer Sales by Items"};
constinit TResString STR_CUSTOMERSALESBYITEMS_DESC{"STR_CUSTOMERSALESBYITEMS_DESC", "Shows Customer Sales by Items"};
constinit TResString Str_CustomerTaxNo{"Str_CustomerTaxNo", "Customer Tax No."};
constinit TResString STR_CUSTOMFIELD{"STR_CUSTOMFIELD", "Custom Field"};
constinit TResString STR_CUSTOMFIELD1{"STR_CUSTOMFIELD1", "Custom Field 1"};
constinit TResString STR_CUSTOMFIELD10{"STR_CUSTOMFIELD10", "Custom Field 10"};
constinit TResString STR_CUSTOMFIELD2{"STR_CUSTOMFIELD2", "Custom Field 2"};
constinit TResString STR_CUSTOMFIELD3{"STR_CUSTOMFIELD3", "Custom Field 3"};
constinit TResString STR_CUSTOMFIELD4{"STR_CUSTOMFIELD4", "Custom Field 4"};
constinit TResString STR_CUSTOMFIELD5{"STR_CUSTOMFIELD5", "Custom Field 5"};
constinit TResString STR_CUSTOMFIELD6{"STR_CUSTOMFIELD6", "Custom Field 6"};
constinit TResString STR_CUSTOMFIELD7{"STR_CUSTOMFIELD7", "Custom Field 7"};
constinit TResString STR_CUSTOMFIELD8{"STR_CUSTOMFIELD8", "Custom Field 8"};
constinit TResString STR_CUSTOMFIELD9{"STR_CUSTOMFIELD9", "Custom Field 9"};
constinit TResString STR_CUSTOMIZED{"STR_CUSTOMIZED", "Memorized Reports ..."};
constinit TResString STR_CUSTTYPE{"STR_CUSTTYPE", "Customer Type"};
constinit TResString STR_CUSTVEND{"STR_CUSTVEND", "Customer Vendor"};
constinit TResString STR_CUST_DIR{"STR_CUST_DIR", "Customer DIR"};
constinit TResString STR_DAYSI{"STR_DAYSI", "Day SI"};
constinit TResString STR_DAYSR{"STR_DAYSR", "Day SR"};
constinit TResString STR_DAYTOEXPIRE{"STR_DAYTOEXPIRE", "Day to Expire"};
constinit TResString STR_DBCOST{"STR_DBCOST", "Cost Department Budget"};
constinit TResString STR_DBEXPENSE{"STR_DBEXPENSE", "Expense Department Budget"};
constinit TResString STR_DBREVENUE{"STR_DBREVENUE", "Revenue Department Budget"};
constinit TResString STR_DBTAMOUNT{"STR_DBTAMOUNT", "Debit Amount"};
constinit TResString STR_DEARSIR{"STR_DEARSIR", "Dears IR"};
constinit TResString STR_DEB{"STR_DEB", "Debit"};
constinit TResString STR_DECINCOPERATINGASSET{"STR_DECINCOPERATINGASSET", "Dec Inc Operating Asset"};
constinit TResString STR_DECINCOPERATINGLIABILITIES{"STR_DECINCOPERATINGLIABILITIES", "Dec Inc Operating Liabilities"};
constinit TResString STR_DEDUCT_OUTSTD{"STR_DEDUCT_OUTSTD", "Deduct Outstanding"};
constinit TResString STR_DEFAULT{"STR_DEFAULT", "Default"};
constinit TResString STR_DefaultQuantity{"STR_DefaultQuantity", "Default Quantity"};
constinit TResString Str_DefaultSalesDisc{"Str_DefaultSalesDisc", "Default Sales Discount"};
constinit TResString STR_DEFDESCR{"STR_DEFDESCR", "Default Description"};
constinit TResString STR_DefectPercentage{"STR_DefectPercentage", "Defect Percentage"};
constinit TResString STR_DEFQTY{"STR_DEFQTY", "Default Qty"};
constinit TResString STR_DEFTERM{"STR_DEFTERM", "Default Term"};
constinit TResString STR_DEPOSIT_DR{"STR_DEPOSIT_DR", "Deposit Debit"};
constinit TResString STR_DEPRBLN{"STR_DEPRBLN", "Monthly Depreciation"};
constinit TResString STR_DEPREC{"STR_DEPREC", "Depreciation"};
constinit TResString STR_DEPREXP{"STR_DEPREXP", "Deprec. Exp."};
constinit TResString STR_DEPREXPACC{"STR_DEPREXPACC", "Deprec Exp Acc"};
constinit TResString STR_DEPRMETHOD{"STR_DEPRMETHOD", "Depreciation Method"};
constinit TResString STR_DEPRRATE{"STR_DEPRRATE", "Depreciation Rate"};
constinit TResString STR_DEPRTHISYEAR{"STR_DEPRTHISYEAR", "Deprec This Year"};
constinit TResString STR_DEPRTHN{"STR_DEPRTHN", "Annual Depreciation"};
constinit TResString Str_Dept{"Str_Dept", "Department"};
constinit TResString STR_DEPTACC{"STR_DEPTACC", "Account"};
constinit TResString STR_DEPTACCNAME{"STR_DEPTACCNAME", "Department Account Name"};
constinit TResString STR_DEPTBEGBAL{"STR_DEPTBEGBAL", "Department Beg Balance"};
constinit TResString STR_DEPTCREDIT{"STR_DEPTCREDIT", "Department Credit"};
constinit TResString STR_DEPTDATE{"STR_DEPTDATE", "Department Date"};
constinit TResString STR_DEPTDEBIT{"STR_DEPTDEBIT", "Department Debit"};
constinit TResString STR_DEPTDESC{"STR_DEPTDESC", "Shows Department"};
constinit TResString STR_DEPTDPTNO{"STR_DEPTDPTNO", "Department Dpt No."};
constinit TResString STR_DEPTENDBAL{"STR_DEPTENDBAL", "Department End Balance"};
constinit TResString STR_Depth{"STR_Depth", "Depth"};
constinit TResString STR_DEPTID{"STR_DEPTID", "Department ID"};
constinit TResString STR_DEPTNETCHG{"STR_DEPTNETCHG", "Department Net Change"};
constinit TResString STR_DeptNo_Indent{"STR_DeptNo_Indent", "Department No Indent"};
constinit TResString STR_DEPTREPORT{"STR_DEPTREPORT", "Department Reports"};
constinit TResString STR_DEPTSOURCE{"STR_DEPTSOURCE", "Department Source"};
constinit TResString STR_DESCRIPTIONTYPE{"STR_DESCRIPTIONTYPE", "Description Type"};
constinit TResString STR_DescTypeInvAccUsedUnussuallyTx{"STR_DescTypeInvAccUsedUnussuallyTx", "Incorrect Transactions caused by the usage of Item Inventory Account"};
constinit TResString STR_DescTypeTxDiffBStoInv{"STR_DescTypeTxDiffBStoInv", "Transactions which have difference between Inventory Account Balance and Items Value"};
constinit TResString STR_DESIGNEDREPORT{"STR_DESIGNEDREPORT", "Designed Report File"};
constinit TResString STR_DETAIL{"STR_DETAIL", "Detail"};
constinit TResString STR_DETAILCOSTTYPE{"STR_DETAILCOSTTYPE", "Detail Cost Type"};
constinit TResString Str_DetailDate{"Str_DetailDate", "Detail Date"};
constinit TResString Str_DetailDesc{"Str_DetailDesc", "Detail Description"};
constinit TResString Str_DetailNo{"Str_DetailNo", "Detail No."};
constinit TResString STR_DETSTAT{"STR_DETSTAT", "Detail Stat"};
constinit TResString STR_DIFFERENCETOWOCOST{"STR_DIFFERENCETOWOCOST", "Difference to WO Cost"};
constinit TResString STR_DISABLED{"STR_DISABLED", "Disabled"};
constinit TResString Str_Discinv{"Str_Discinv", "Discount Invoice"};
constinit TResString STR_DISC_DPNAME{"STR_DISC_DPNAME", "Discount DP Name"};
constinit TResString STR_DISDATE{"STR_DISDATE", "Dis Date"};
constinit TResString STR_DISDESC{"STR_DISDESC", "Dis Description"};
constinit TResString STR_DISNO{"STR_DISNO", "Dis No."};
constinit TResString STR_DISPOSED{"STR_DISPOSED", "Disposed"};
constinit TResString STR_DISPRODUNT{"STR_DISPRODUNT", "Dis Production UNT"};
constinit TResString STR_DISUNIT{"STR_DISUNIT", "Dis Unit"};
constinit TResString Str_DODate{"Str_DODate", "DO Date"};
constinit TResString Str_DOOrInvNo{"Str_DOOrInvNo", "DO or Invoice No."};
constinit TResString STR_DO_ONLY{"STR_DO_ONLY", "DO Only"};
constinit TResString Str_DPAmount{"Str_DPAmount", "DP Amount"};
constinit TResString STR_DPByPO{"STR_DPByPO", "DP by PO"};
constinit TResString STR_DPByPODesc{"STR_DPByPODesc", "Shows DP by PO"};
constinit TResString STR_DPBySO{"STR_DPBySO", "DP by SO"};
constinit TResString STR_DPBySODesc{"STR_DPBySODesc", "Shows DP by SO"};
constinit TResString Str_DPInvoice{"Str_DPInvoice", "DP Invoice"};
constinit TResString Str_DPInvoiceDate{"Str_DPInvoiceDate", "DP Invoice Date"};
constinit TResString Str_DPInvoiceDesc{"Str_DPInvoiceDesc", "Shows DP Invoice"};
constinit TResString Str_DPInvoiceNo{"Str_DPInvoiceNo", "DP Invoice No."};
constinit TResString Str_DPPurchaseOrder{"Str_DPPurchaseOrder", "DP Purchase Order"};
constinit TResString Str_DPSalesOrder{"Str_DPSalesOrder", "DP Sales Order"};
constinit TResString Str_DPUsedAmount{"Str_DPUsedAmount", "DP Used Amount"};
constinit TResString Str_DPUsedInvoice{"Str_DPUsedInvoice", "DP Used Invoice"};
constinit TResString STR_DR{"STR_DR", "Debit"};
constinit TResString STR_DRCR{"STR_DRCR", "Debit Credit"};
constinit TResString STR_DSREPORT{"STR_DSREPORT", "DS Report"};
constinit TResString STR_EBAL{"STR_EBAL", "E Balance"};
constinit TResString STR_EBDEBET{"STR_EBDEBET", "EB Debet"};
constinit TResString STR_EBKREDIT{"STR_EBKREDIT", "EB Kredit"};
constinit TResString STR_EDIT_COL{"STR_EDIT_COL", "Edit Col"};
constinit TResString Str_email{"Str_email", "Email"};
constinit TResString STR_ENDBAL{"STR_ENDBAL", "End Balance"};
constinit TResString Str_EstFreight{"Str_EstFreight", "Estimated Freight"};
constinit TResString STR_EVENTDESC{"STR_EVENTDESC", "Events and Description"};
constinit TResString Str_ExceededToFG{"Str_ExceededToFG", "Exceeded to FG"};
constinit TResString STR_EXCEPTION{"STR_EXCEPTION", "Exception"};
constinit TResString Str_ExclTaxInv{"Str_ExclTaxInv", "Excl. Tax Invoice"};
constinit TResString Str_ExcludeTax{"Str_ExcludeTax", "Exclude Tax"};
constinit TResString Str_Exclusive{"Str_Exclusive", "Exclusive"};
constinit TResString Str_ExcTaxAmnt{"Str_ExcTaxAmnt", "EXC Tax Amount"};
constinit TResString Str_ExpAccName{"Str_ExpAccName", "Expense Account Name"};
constinit TResString Str_ExpAcc_Rpt{"Str_ExpAcc_Rpt", "Expense Account Report"};
constinit TResString STR_EXPAMOUNT{"STR_EXPAMOUNT", "Expense Amount"};
constinit TResString STR_ExplainationBSToInv{"STR_ExplainationBSToInv", "Difference between Inventory Accounts Balance and Items Value"};
constinit TResString STR_ExplainationofDiffBStoInv{"STR_ExplainationofDiffBStoInv", "Detail Transactions of the Difference between Inventory Accounts Balance and Items Value"};
constinit TResString STR_EXTENDED{"STR_EXTENDED", "Extended"};
constinit TResString STR_FAACQ{"STR_FAACQ", "FA Acquisition"};
constinit TResString STR_FADIS{"STR_FADIS", "FA Disposed"};
constinit TResString STR_FADISPOSALS{"STR_FADISPOSALS", "Fixed Asset Disposal"};
constinit TResString STR_FAEDITEDHISTORY{"STR_FAEDITEDHISTORY", "Fixed Asset Edited History"};
constinit TResString STR_FAEDITEDHISTORYDESC{"STR_FAEDITEDHISTORYDESC", "Show history of edited Fixed Assets, this report consist of old data that was changed along with the change date"};
constinit TResString STR_FAGAINLOSS{"STR_FAGAINLOSS", "FA Gain/Loss"};
constinit TResString STR_FANETCHG{"STR_FANETCHG", "FA Net Change"};
constinit TResString STR_FAREPORT{"STR_FAREPORT", "Fixed Assets"};
constinit TResString STR_FAREV{"STR_FAREV", "FA Revenue"};
constinit TResString Str_Fax{"Str_Fax", "Fax"};
constinit TResString STR_FGCOST{"STR_FGCOST", "FG Cost"};
constinit TResString STR_FGCOSTPERUNIT{"STR_FGCOSTPERUNIT", "FG Cost per Unit"};
constinit TResString STR_FGFINDATE{"STR_FGFINDATE", "FGF in Date"};
constinit TResString STR_FGFINNO{"STR_FGFINNO", "FGF in No."};
constinit TResString STR_FGFINUNIT{"STR_FGFINUNIT", "FGF in Unit"};
constinit TResString STR_FGPRODDESC{"STR_FGPRODDESC", "FG Production Description"};
constinit TResString STR_FGSPOILUNIT{"STR_FGSPOILUNIT", "FG Spoil Unit"};
constinit TResString STR_FHGNETINCOME{"STR_FHGNETINCOME", "FHG Net Income"};
constinit TResString STR_FHGREVENUE{"STR_FHGREVENUE", "Revenue"};
constinit TResString STR_FifthUnitPrice{"STR_FifthUnitPrice", "Fifth Unit Price"};
constinit TResString Str_FinishedGoodsAtPeriod{"Str_FinishedGoodsAtPeriod", "Finished Goods at Period"};
constinit TResString STR_FirstClaim{"STR_FirstClaim", "First Claim"};
constinit TResString STR_FIRSTPARENT{"STR_FIRSTPARENT", "First Parent"};
constinit TResString STR_FISCALPPH{"STR_FISCALPPH", "Fiscal PPh"};
constinit TResString STR_Fiscal_Rate{"STR_Fiscal_Rate", "Fiscal Rate"};
constinit TResString STR_FISDEPRRATE{"STR_FISDEPRRATE", "Fiscal Depreciation Rate"};
constinit TResString STR_FISESTIMATED{"STR_FISESTIMATED", "Fiscal Estimated"};
constinit TResString STR_FIXACCOUNT{"STR_FIXACCOUNT", "Fix Account"};
constinit TResString STR_FIXINV{"STR_FIXINV", "Fix Invoice"};
constinit TResString Str_FOB{"Str_FOB", "FOB"};
constinit TResString STR_FOREIGNCURR{"STR_FOREIGNCURR", "Foreign Currency"};
constinit TResString STR_ForthUnitPrice{"STR_ForthUnitPrice", "Forth Unit Price"};
constinit TResString STR_FRBSREPORT{"STR_FRBSREPORT", "Fr Bs Report"};
constinit TResString Str_Freight{"Str_Freight", "Freight"};
constinit TResString Str_FreightOut{"Str_FreightOut", "Freight Out"};
constinit TResString Str_Friday{"Str_Friday", "Friday"};
constinit TResString STR_FRISREPORT{"STR_FRISREPORT", "Fr Is Report"};
constinit TResString STR_FROMAMMOUNT{"STR_FROMAMMOUNT", "From Am Mount"};
constinit TResString STR_FROMPERIOD{"STR_FROMPERIOD", "From Period"};
constinit TResString Str_FromPLStat{"Str_FromPLStat", "From P/L Stat"};
constinit TResString Str_FromReturn{"Str_FromReturn", "From Return"};
constinit TResString STR_FROM_DO{"STR_FROM_DO", "From DO"};
constinit TResString STR_FROM_PI{"STR_FROM_PI", "From PI"};
constinit TResString STR_FSREPORT{"STR_FSREPORT", "Financial Statements"};
constinit TResString STR_FTOACCNT{"STR_FTOACCNT", "F to Account"};
constinit TResString STR_FTOITEM{"STR_FTOITEM", "F to Item"};
constinit TResString Str_FullBill{"Str_FullBill", "Full Bill"};
constinit TResString Str_FullInvoicing{"Str_FullInvoicing", "Full Invoicing"};
constinit TResString STR_GENJVDEPTNO{"STR_GENJVDEPTNO", "Generate JV Department No."};
constinit TResString STR_GENJVDESC{"STR_GENJVDESC", "Generate JV Description"};
constinit TResString STR_GENJVMEMO{"STR_GENJVMEMO", "Generate JV Memo"};
constinit TResString STR_GENJVPEDPR{"STR_GENJVPEDPR", "Generate JV Pe Depreciation"};
constinit TResString STR_GENJVPRONO{"STR_GENJVPRONO", "Generate JV Pro No."};
constinit TResString STR_GENJVRATE{"STR_GENJVRATE", "Generate JV Rate"};
constinit TResString STR_GENJVSOURTYPE{"STR_GENJVSOURTYPE", "Generate JV Sour Type"};
constinit TResString STR_GENJVSUB{"STR_GENJVSUB", "Generate JV Sub"};
constinit TResString STR_GENJVTITLE{"STR_GENJVTITLE", "Generate JV Title"};
constinit TResString STR_GENJVTRANSDATE{"STR_GENJVTRANSDATE", "Generate JV Transaction Date"};
constinit TResString STR_GLACCNO{"STR_GLACCNO", "GL Account No."};
constinit TResString STR_GLBALANCE{"STR_GLBALANCE", "GL Balance"};
constinit TResString STR_GLCREDIT{"STR_GLCREDIT", "GL Credit"};
constinit TResString STR_GLDATE{"STR_GLDATE", "GL Date"};
constinit TResString STR_GLDEBIT{"STR_GLDEBIT", "GL Debit"};
constinit TResString STR_GLDESC{"STR_GLDESC", "GL Description"};
constinit TResString STR_GLDPT{"STR_GLDPT", "Deposit"};
constinit TResString STR_GLHIST{"STR_GLHIST", "GL History"};
constinit TResString STR_GLJV{"STR_GLJV", "Journal Voucher"};
constinit TResString STR_GLOPBLC{"STR_GLOPBLC", "Opening Balance"};
constinit TResString STR_GLPMT{"STR_GLPMT", "Payment"};
constinit TResString STR_GLREPORT{"STR_GLREPORT", "General Ledger"};
constinit TResString STR_GLSOURCE{"STR_GLSOURCE", "GL Source"};
constinit TResString STR_GLSRCNO{"STR_GLSRCNO", "Glsrc No."};
constinit TResString STR_GLSTATUS{"STR_GLSTATUS", "GL Status"};
constinit TResString STR_GOODSOFPRODUCTIONDET{"STR_GOODSOFPRODUCTIONDET", "Goods of Production Detail"};
constinit TResString STR_GOODSOFPRODUCTIONDETDESC{"STR_GOODSOFPRODUCTIONDETDESC", "Shows Goods of Production Detail"};
constinit TResString STR_GOODSOFPRODUCTIONRESULT{"STR_GOODSOFPRODUCTIONRESULT", "Goods of Production Result"};
constinit TResString STR_GOODSOFPRODUCTIONSUM{"STR_GOODSOFPRODUCTIONSUM", "Goods of Production Summary"};
constinit TResString STR_GOODSOFPRODUCTIONSUMDESC{"STR_GOODSOFPRODUCTIONSUMDESC", "Shows Goods of Production Summary"};
constinit TResString STR_GOODSOFWORKORDER{"STR_GOODSOFWORKORDER", "Goods of Work Order"};
constinit TResString STR_GOODSOFWORKORDERDESC{"STR_GOODSOFWORKORDERDESC", "Shows Goods of Work Order"};
constinit TResString STR_GRANDTOT{"STR_GRANDTOT", "Grand Total"};
constinit TResString Str_GrossProfit{"Str_GrossProfit", "Gross Profit"};
constinit TResString STR_GROSS_PROFIT{"STR_GROSS_PROFIT", "Gross Profit"};
constinit TResString STR_GTJOBCOSTINGAMT{"STR_GTJOBCOSTINGAMT", "GT Job Costing Amount"};
constinit TResString STR_HISTORYAMNT{"STR_HISTORYAMNT", "History Amount"};
constinit TResString STR_HISTORYAMNTNORMALY{"STR_HISTORYAMNTNORMALY", "History Amount Normally"};
constinit TResString Str_IncludeTax{"Str_IncludeTax", "Include Tax"};
constinit TResString Str_Inclusive{"Str_Inclusive", "Inclusive"};
constinit TResString STR_INCOMEEXPENSEGRAPH{"STR_INCOMEEXPENSEGRAPH", "Income Expense Graph"};
constinit TResString STR_INCOMEEXPENSEGRAPHDESC{"STR_INCOMEEXPENSEGRAPHDESC", "Shows Income Expense Graph"};
constinit TResString STR_INCTOASS{"STR_INCTOASS", "Inc to Ass"};
constinit TResString STR_INCTONET{"STR_INCTONET", "Inc to Net"};
constinit TResString STR_INCZERO_COST{"STR_INCZERO_COST", "Inc Zero Cost"};
constinit TResString STR_INCZERO_QTY{"STR_INCZERO_QTY", "Inc Zero Qty"};
constinit TResString STR_IndentLevel{"STR_IndentLevel", "Indent Level"};
constinit TResString STR_IndentLevel_Child{"STR_IndentLevel_Child", "Indent Level Child"};
constinit TResString STR_Intangible_Asset{"STR_Intangible_Asset", "Intangible Assets"};
constinit TResString STR_INTEARNED{"STR_INTEARNED", "Int Earned"};
constinit TResString STR_InvAccountBalance{"STR_InvAccountBalance", "Inventory Account Balance"};
constinit TResString Str_INVDATE{"Str_INVDATE", "Invoice Date"};
constinit TResString str_InvoicebaseAmount{"str_InvoicebaseAmount", "Invoice Base Amount"};
constinit TResString STR_INVOICERATE{"STR_INVOICERATE", "Invoice Rate"};
constinit TResString Str_InvoiceType{"Str_InvoiceType", "Invoice Type"};
constinit TResString Str_InvoicingBy{"Str_InvoicingBy", "Invoicing by"};
constinit TResString Str_InvoicingDate{"Str_InvoicingDate", "Invoicing Date"};
constinit TResString STR_INVPartValue{"STR_INVPartValue", "Inventory part Items value"};
constinit TResString STR_INVQTY{"STR_INVQTY", "Inventory Qty"};
constinit TResString STR_INVREPORT{"STR_INVREPORT", "Inventory"};
constinit TResString STR_INVRO{"STR_INVRO", "Invoice RO"};
constinit TResString Str_InvTaxNo{"Str_InvTaxNo", "Inv. Tax No."};
constinit TResString STR_INVTOVR{"STR_INVTOVR", "Invoice to VR"};
constinit TResString STR_ISFISCAL{"STR_ISFISCAL", "Is Fiscal"};
constinit TResString STR_IsSubDept{"STR_IsSubDept", "Is Sub Department"};
constinit TResString STR_ITADJ{"STR_ITADJ", "Inventory Adjustment"};
constinit TResString STR_ITEMACCOUNTNAME{"STR_ITEMACCOUNTNAME", "Item Account Name"};
constinit TResString STR_ITEMAMOUNT{"STR_ITEMAMOUNT", "Item Amount"};
constinit TResString str_ItembaseAmount{"str_ItembaseAmount", "Item Base Amount"};
constinit TResString STR_ITEMDESCR{"STR_ITEMDESCR", "Item Description"};
constinit TResString STR_ITEMLIST{"STR_ITEMLIST", "Item List"};
constinit TResString STR_ItemNo_Indent{"STR_ItemNo_Indent", "Item No Indent"};
constinit TResString STR_ITEMPURCHASEBYVENDORS{"STR_ITEMPURCHASEBYVENDORS", "Item Purchase by Vendors"};
constinit TResString STR_ITEMPURCHASEBYVENDORS_DESC{"STR_ITEMPURCHASEBYVENDORS_DESC", "Shows Item Purchase by Vendors"};
constinit TResString STR_ITEMREMINDER{"STR_ITEMREMINDER", "Item Reminder"};
constinit TResString STR_ITEMSALESBYCUSTOMERS{"STR_ITEMSALESBYCUSTOMERS", "Item Sales by Customers"};
constinit TResString STR_ITEMSALESBYCUSTOMERS_DESC{"STR_ITEMSALESBYCUSTOMERS_DESC", "Shows Item Sales by Customers"};
constinit TResString Str_ItemSNQtyDiff{"Str_ItemSNQtyDiff", "Item SN Qty Diff"};
constinit TResString Str_ItemSNQtyDiffDesc{"Str_ItemSNQtyDiffDesc", "Shows Item SN Qty Diff"};
constinit TResString Str_ItemStatus{"Str_ItemStatus", "Item Status"};
constinit TResString Str_ItemStdCost{"Str_ItemStdCost", "Item Standard Cost"};
constinit TResString STR_ItemsValue{"STR_ItemsValue", "Items Value"};
constinit TResString STR_ITEMVALTOINVACCOUNTBALANCE{"STR_ITEMVALTOINVACCOUNTBALANCE", "Inventory Balance and Items Value Difference Report"};
constinit TResString STR_ITEMVALTOINVACCOUNTBALANCEDESC{"STR_ITEMVALTOINVACCOUNTBALANCEDESC", "Shows the difference of Inventory Balance and Items Value"};
constinit TResString STR_JCREPORT{"STR_JCREPORT", "Job Order Costing"};
constinit TResString STR_JOBACCNAME{"STR_JOBACCNAME", "Job Account Name"};
constinit TResString STR_JOBACCNO{"STR_JOBACCNO", "Job Account No."};
constinit TResString STR_JobCosting{"STR_JobCosting", "Job Costing"};
constinit TResString Str_JobDescription{"Str_JobDescription", "Job Description"};
constinit TResString STR_JOURNALDATE{"STR_JOURNALDATE", "Journal Date"};
constinit TResString STR_JRNFAACQ{"STR_JRNFAACQ", "Acquisition of Fixed Asset"};
constinit TResString STR_JRNFARVL{"STR_JRNFARVL", "Revaluation of Fixed Asset"};
constinit TResString STR_JRN_SRCTYPE{"STR_JRN_SRCTYPE", "Journal SRC Type"};
constinit TResString STR_JRN_TRANSDATE{"STR_JRN_TRANSDATE", "Journal Transaction Date"};
constinit TResString STR_JUMLAH{"STR_JUMLAH", "Total"};
constinit TResString STR_JVAMOUNT{"STR_JVAMOUNT", "JV Amount"};
constinit TResString STR_JVDATE{"STR_JVDATE", "JV Date"};
constinit TResString STR_JVDESC{"STR_JVDESC", "JV Description"};
constinit TResString STR_JVDPR{"STR_JVDPR", "JV Depreciation"};
constinit TResString STR_JVNO{"STR_JVNO", "JV No."};
constinit TResString STR_JVRO{"STR_JVRO", "JV RO"};
constinit TResString STR_JVROG{"STR_JVROG", "Jvrog"};
constinit TResString STR_JVTYPE{"STR_JVTYPE", "JV Type"};
constinit TResString STR_JVUGL{"STR_JVUGL", "JV UGL"};
constinit TResString STR_JVVoucher{"STR_JVVoucher", "JV Voucher"};
constinit TResString STR_KDPBASE{"STR_KDPBASE", "KDP Base"};
constinit TResString STR_KDPDATE{"STR_KDPDATE", "KDP Date"};
constinit TResString STR_KDPKURS{"STR_KDPKURS", "KDP Kurs"};
constinit TResString STR_KDPPRIME{"STR_KDPPRIME", "KDP Prime"};
constinit TResString STR_KETDFTPENYU1{"STR_KETDFTPENYU1", "Ketdftpenyu 1"};
constinit TResString STR_KETDFTPENYU2{"STR_KETDFTPENYU2", "Ketdftpenyu 2"};
constinit TResString STR_KETPERHITSEM1{"STR_KETPERHITSEM1", "KET per Hits Em 1"};
constinit TResString STR_KETPERHITSEM2{"STR_KETPERHITSEM2", "KET per Hits Em 2"};
constinit TResString STR_KOREKSI{"STR_KOREKSI", "Fiscal Correction"};
constinit TResString STR_KRD{"STR_KRD", "Credit"};
constinit TResString STR_LABORNO{"STR_LABORNO", "Labor No."};
constinit TResString STR_LASTCHEQUEDATE{"STR_LASTCHEQUEDATE", "Last Cheque Date"};
constinit TResString STR_LastClaim{"STR_LastClaim", "Last Claim"};
constinit TResString STR_LASTCOST{"STR_LASTCOST", "Last Cost"};
constinit TResString Str_LastMonth{"Str_LastMonth", "Last Month"};
constinit TResString Str_LastPeriod{"Str_LastPeriod", "Last Period"};
constinit TResString Str_LastYear{"Str_LastYear", "Last Year"};
constinit TResString STR_LEVERAGE{"STR_LEVERAGE", "Leverage"};
constinit TResString STR_LIABTOASS{"STR_LIABTOASS", "Liability to Ass"};
constinit TResString STR_LIABTONET{"STR_LIABTONET", "Liability to Net"};
constinit TResString STR_LIQUID{"STR_LIQUID", "Liquid"};
constinit TResString STR_LIQUIDDESC{"STR_LIQUIDDESC", "Shows Liquid"};
constinit TResString STR_LIQUIDITYRATIOGRAPH{"STR_LIQUIDITYRATIOGRAPH", "Liquidity Ratio Graph"};
constinit TResString STR_MANUFACTURE{"STR_MANUFACTURE", "Manufacture"};
constinit TResString STR_MATERIALOFADJUSTMENT{"STR_MATERIALOFADJUSTMENT", "Material of Adjustment"};
constinit TResString STR_MATERIALOFPRODUCTIONDET{"STR_MATERIALOFPRODUCTIONDET", "Material of Production Detail"};
constinit TResString STR_MATERIALOFPRODUCTIONDETDESC{"STR_MATERIALOFPRODUCTIONDETDESC", "Shows Material of Production Detail"};
constinit TResString STR_MATERIALOFPRODUCTIONSUM{"STR_MATERIALOFPRODUCTIONSUM", "Material of Production Summary"};
constinit TResString STR_MATERIALOFPRODUCTIONSUMDESC{"STR_MATERIALOFPRODUCTIONSUMDESC", "Shows Material of Production Summary"};
constinit TResString STR_MATERIALOFWORKORDER{"STR_MATERIALOFWORKORDER", "Material of Work Order"};
constinit TResString Str_MaterialToBuildResult{"Str_MaterialToBuildResult", "Material to Build Result"};
constinit TResString Str_MaterialToReturn{"Str_MaterialToReturn", "Material to Return"};
constinit TResString STR_MaxDefectTime{"STR_MaxDefectTime", "Max Defect Time"};
constinit TResString STR_MinDefectTime{"STR_MinDefectTime", "Min Defect Time"};
constinit TResString STR_MINQTY{"STR_MINQTY", "Min Qty"};
constinit TResString STR_MOHNO{"STR_MOHNO", "MOH No."};
constinit TResString Str_Monday{"Str_Monday", "Monday"};
constinit TResString STR_MOVEDOWN{"STR_MOVEDOWN", "Move Down"};
constinit TResString STR_MOVEUP{"STR_MOVEUP", "Move Up"};
constinit TResString STR_NAME{"STR_NAME", "Name"};
constinit TResString STR_NETCASHOPERATINGACTIVITIES{"STR_NETCASHOPERATINGACTIVITIES", "Net Cash Operating Activities"};
constinit TResString STR_NETCASHUSEDFINANCINGACTIVITIES{"STR_NETCASHUSEDFINANCINGACTIVITIES", "Net Cash Used Financing Activities"};
constinit TResString STR_NETCASHUSEDINVESTINGACTIVITIES{"STR_NETCASHUSEDINVESTINGACTIVITIES", "Net Cash Used Investing Activities"};
constinit TResString STR_NETCASHUSEDPERIOD{"STR_NETCASHUSEDPERIOD", "Net Cash Used Period"};
constinit TResString STR_NETCHG{"STR_NETCHG", "Net Change"};
constinit TResString STR_NETINCBEFOREDEPR{"STR_NETINCBEFOREDEPR", "Net Inc Before Depreciation"};
constinit TResString STR_NETINCOMECASHFLOW{"STR_NETINCOMECASHFLOW", "Net Income Cash Flow"};
constinit TResString STR_NETITEMSALESBYCUSTOMER{"STR_NETITEMSALESBYCUSTOMER", "Net Item Sales by Customer"};
constinit TResString STR_NETITEMSALESBYCUSTOMERDESC{"STR_NETITEMSALESBYCUSTOMERDESC", "Shows Net Item Sales by Customer"};
constinit TResString STR_NETITEMSALESBYCUSTOMERDET{"STR_NETITEMSALESBYCUSTOMERDET", "Net Item Sales by Customer Detail"};
constinit TResString STR_NETITEMSALESBYCUSTOMERDETDESC{"STR_NETITEMSALESBYCUSTOMERDETDESC", "Shows Net Item Sales by Customer Detail"};
constinit TResString STR_NETPROFIT{"STR_NETPROFIT", "Profit (Loss)"};
constinit TResString STR_NETPROJECTED{"STR_NETPROJECTED", "Net Projected"};
constinit TResString STR_NetProjectPLBudget{"STR_NetProjectPLBudget", "Net Project P/L Budget"};
constinit TResString STR_NETSALESBYCUSTOMER{"STR_NETSALESBYCUSTOMER", "Net Sales by Customer"};
constinit TResString STR_NETSALESBYCUSTOMERDESC{"STR_NETSALESBYCUSTOMERDESC", "Shows Net Sales by Customer"};
constinit TResString STR_NETSALESBYCUSTOMERDET{"STR_NETSALESBYCUSTOMERDET", "Net Sales by Customer Detail"};
constinit TResString STR_NETSALESBYCUSTOMERDETDESC{"STR_NETSALESBYCUSTOMERDETDESC", "Shows Net Sales by Customer Detail"};
constinit TResString STR_NETWORTHGRAPH{"STR_NETWORTHGRAPH", "Net Worth Graph"};
constinit TResString STR_NETWORTHGRAPHDESC{"STR_NETWORTHGRAPHDESC", "Shows Net Worth Graph"};
constinit TResString Str_Net_CashProvide_InPeriod{"Str_Net_CashProvide_InPeriod", "Net Cash Provide in Period"};
constinit TResString Str_Net_Cash_Provide{"Str_Net_Cash_Provide", "Net Cash Provide"};
constinit TResString STR_NOTES{"STR_NOTES", "Notes"};
constinit TResString STR_OBAL{"STR_OBAL", "OB Al"};
constinit TResString Str_OBDate{"Str_OBDate", "OB Date"};
constinit TResString STR_OBDEBET{"STR_OBDEBET", "OB Debet"};
constinit TResString STR_OBKREDIT{"STR_OBKREDIT", "OB Kredit"};
constinit TResString STR_OBPRIME{"STR_OBPRIME", "OB Prime"};
constinit TResString STR_OBTAX{"STR_OBTAX", "OB Tax"};
constinit TResString STR_ODAMOUNTDEP{"STR_ODAMOUNTDEP", "OD Amount De P"};
constinit TResString STR_ODBANKDET{"STR_ODBANKDET", "OD Bank Detail"};
constinit TResString STR_ODBANKDETDESC{"STR_ODBANKDETDESC", "Shows OD Bank Detail"};
constinit TResString STR_ODBANKSUM{"STR_ODBANKSUM", "OD Bank Summary"};
constinit TResString STR_ODBANKSUMDESC{"STR_ODBANKSUMDESC", "Shows OD Bank Summary"};
constinit TResString STR_ODDEPOSIT{"STR_ODDEPOSIT", "OD Deposit"};
constinit TResString STR_ODDETDESC{"STR_ODDETDESC", "OD Detail Description"};
constinit TResString STR_ODSUMDESC{"STR_ODSUMDESC", "OD Summary Description"};
constinit TResString STR_ONORDER{"STR_ONORDER", "On Order"};
constinit TResString STR_ONORDERAll{"STR_ONORDERAll", "On Order All"};
constinit TResString Str_OnProduction{"Str_OnProduction", "On Production"};
constinit TResString STR_ONSALES{"STR_ONSALES", "On Sales"};
constinit TResString STR_ONSALESAll{"STR_ONSALESAll", "On Sales All"};
constinit TResString STR_OPACC{"STR_OPACC", "Op Account"};
constinit TResString STR_OPACCNAME{"STR_OPACCNAME", "Op Account Name"};
constinit TResString STR_OPACCNO{"STR_OPACCNO", "Op Account No."};
constinit TResString STR_OPAMOUNTPAID{"STR_OPAMOUNTPAID", "Op Amount Paid"};
constinit TResString STR_OPBANKDET{"STR_OPBANKDET", "Op Bank Detail"};
constinit TResString STR_OPBANKDETDESC{"STR_OPBANKDETDESC", "Shows Op Bank Detail"};
constinit TResString STR_OPBANKSUM{"STR_OPBANKSUM", "Op Bank Summary"};
constinit TResString STR_OPBANKSUMDESC{"STR_OPBANKSUMDESC", "Shows Op Bank Summary"};
constinit TResString STR_OPBASE{"STR_OPBASE", "Op Base"};
constinit TResString STR_OPCHEQUE{"STR_OPCHEQUE", "Op Cheque"};
constinit TResString STR_OPCURR{"STR_OPCURR", "Op Currency"};
constinit TResString STR_OPDATE{"STR_OPDATE", "Op Date"};
constinit TResString STR_OPDEPT{"STR_OPDEPT", "Op Department"};
constinit TResString STR_OPDEPTNO{"STR_OPDEPTNO", "Department No"};
constinit TResString STR_OPDESC{"STR_OPDESC", "Op Description"};
constinit TResString STR_OPDESCMEMO{"STR_OPDESCMEMO", "Op Description Memo"};
constinit TResString STR_OPDETDESC{"STR_OPDETDESC", "Op Detail Description"};
constinit TResString Str_Open{"Str_Open", "Open"};
constinit TResString STR_OPENPURCHASEORDERBYITEM{"STR_OPENPURCHASEORDERBYITEM", "Open Purchase Order by Item"};
constinit TResString STR_OPENPURCHASEORDERBYITEMDESC{"STR_OPENPURCHASEORDERBYITEMDESC", "Shows Open Purchase Order by Item"};
constinit TResString STR_OPENPURCHASEORDERBYVENDOR{"STR_OPENPURCHASEORDERBYVENDOR", "Open Purchase Order by Vendor"};
constinit TResString STR_OPENPURCHASEORDERBYVENDORDESC{"STR_OPENPURCHASEORDERBYVENDORDESC", "Shows Open Purchase Order by Vendor"};
constinit TResString STR_OPENREQUSITIONBYITEM{"STR_OPENREQUSITIONBYITEM", "Open Requisition by Item"};
constinit TResString STR_OPENREQUSITIONBYITEMDESC{"STR_OPENREQUSITIONBYITEMDESC", "Shows Open Requisition by Item"};
constinit TResString STR_OPENSALESORDERBYCUSTOMER{"STR_OPENSALESORDERBYCUSTOMER", "Open Sales Order by Customer"};
constinit TResString STR_OPENSALESORDERBYCUSTOMERDESC{"STR_OPENSALESORDERBYCUSTOMERDESC", "Shows Open Sales Order by Customer"};
constinit TResString STR_OPENSALESORDERBYITEM{"STR_OPENSALESORDERBYITEM", "Open Sales Order by Item"};
constinit TResString STR_OPENSALESORDERBYITEMDESC{"STR_OPENSALESORDERBYITEMDESC", "Shows Open Sales Order by Item"};
constinit TResString STR_OPENSALESQUOTATIONBYCUSTOMER{"STR_OPENSALESQUOTATIONBYCUSTOMER", "Open Sales Quotation by Customer"};
constinit TResString STR_OPENSALESQUOTATIONBYCUSTOMERDESC{"STR_OPENSALESQUOTATIONBYCUSTOMERDESC", "Shows Open Sales Quotation by Customer"};
constinit TResString STR_OPENSALESQUOTATIONBYITEM{"STR_OPENSALESQUOTATIONBYITEM", "Open Sales Quotation by Item"};
constinit TResString STR_OPENSALESQUOTATIONBYITEMDESC{"STR_OPENSALESQUOTATIONBYITEMDESC", "Shows Open Sales Quotation by Item"};
constinit TResString STR_OPERATINGPROFITLOSSBEFORECHG{"STR_OPERATINGPROFITLOSSBEFORECHG", "Operating Profit Loss Before Change"};
constinit TResString STR_OPERATING_PL{"STR_OPERATING_PL", "Operating P/L"};
constinit TResString STR_OPEXPENSE{"STR_OPEXPENSE", "Op Expense"};
constinit TResString STR_OPINCOME{"STR_OPINCOME", "Op Income"};
constinit TResString STR_OPMEMO{"STR_OPMEMO", "Op Memo"};
constinit TResString STR_OPNO{"STR_OPNO", "Op No."};
constinit TResString STR_OPPAID{"STR_OPPAID", "Op Paid"};
constinit TResString STR_OPPAYEE{"STR_OPPAYEE", "Op Payee"};
constinit TResString STR_OPPRIME{"STR_OPPRIME", "Op Prime"};
constinit TResString STR_OPPROJ{"STR_OPPROJ", "Op Project"};
constinit TResString STR_OPPROJNO{"STR_OPPROJNO", "Op Project No."};
constinit TResString STR_OPRATE{"STR_OPRATE", "Op Rate"};
constinit TResString STR_OPSUMDESC{"STR_OPSUMDESC", "Op Summary Description"};
constinit TResString STR_OTHERADJTYPE{"STR_OTHERADJTYPE", "Other Adjustment Type"};
constinit TResString Str_OtherContact{"Str_OtherContact", "Other Contact"};
constinit TResString STR_OTHERINCOME{"STR_OTHERINCOME", "Other Income"};
constinit TResString STR_OTHEXPENSE{"STR_OTHEXPENSE", "Other Expense"};
constinit TResString STR_OTHOPERATING{"STR_OTHOPERATING", "Other Operating"};
constinit TResString STR_OTHREPORT{"STR_OTHREPORT", "Other Reports"};
constinit TResString Str_Outstanding{"Str_Outstanding", "Outstanding"};
constinit TResString STR_OUTSTANDINGQTY{"STR_OUTSTANDINGQTY", "Outstanding Qty"};
constinit TResString STR_OVERPAY{"STR_OVERPAY", "Overpay"};
constinit TResString STR_OVERPAYUSED{"STR_OVERPAYUSED", "Overpay Used"};
constinit TResString STR_OWINGBASETAX{"STR_OWINGBASETAX", "Owing Base Tax"};
constinit TResString STR_OWINGPRIME{"STR_OWINGPRIME", "Owing Prime"};
constinit TResString STR_PAIDRATE{"STR_PAIDRATE", "Paid Rate"};
constinit TResString STR_PAMOUNT{"STR_PAMOUNT", "Pa Mount"};
constinit TResString STR_PARENT{"STR_PARENT", "Parent"};
constinit TResString STR_PARENTACC{"STR_PARENTACC", "Parent Account"};
constinit TResString STR_ParentDepartmentID{"STR_ParentDepartmentID", "Parent Department ID"};
constinit TResString STR_ParentDepartmentName{"STR_ParentDepartmentName", "Parent Department Name"};
constinit TResString STR_ParentDepartmentNo{"STR_ParentDepartmentNo", "Parent Department No."};
constinit TResString STR_PARENTDETIL{"STR_PARENTDETIL", "Parent Detail"};
constinit TResString STR_PARENTITEM{"STR_PARENTITEM", "Parent Item"};
constinit TResString Str_PartialBill{"Str_PartialBill", "Partial Bill"};
constinit TResString Str_PartialInvoicing{"Str_PartialInvoicing", "Partial Invoicing"};
constinit TResString STR_PAYDATE{"STR_PAYDATE", "Pay Date"};
constinit TResString Str_PayDisc{"Str_PayDisc", "Pay Discount"};
constinit TResString STR_PAYMENTDESCR{"STR_PAYMENTDESCR", "Payment Description"};
constinit TResString STR_PAYMENTRATE{"STR_PAYMENTRATE", "Payment Rate"};
constinit TResString STR_PBACTUAL{"STR_PBACTUAL", "Actual"};
constinit TResString STR_PBBUDGET{"STR_PBBUDGET", "Budget"};
constinit TResString STR_PBCOGS{"STR_PBCOGS", "Budget COGS"};
constinit TResString STR_PBCOST{"STR_PBCOST", "Budget Cost"};
constinit TResString STR_PBDIFF{"STR_PBDIFF", "Diff"};
constinit TResString STR_PBDIFFPCNT{"STR_PBDIFFPCNT", "% Diff"};
constinit TResString STR_PBEXPENSE{"STR_PBEXPENSE", "Budget Expense"};
constinit TResString STR_PBREVENUE{"STR_PBREVENUE", "Budget Revenue"};
constinit TResString STR_PBTYPE{"STR_PBTYPE", "Budget Type"};
constinit TResString STR_PDADJ{"STR_PDADJ", "Pd Adjustment"};
constinit TResString STR_PDCOH{"STR_PDCOH", "PDC Oh"};
constinit TResString STR_PDDER{"STR_PDDER", "Pdder"};
constinit TResString STR_PDDIS{"STR_PDDIS", "Pd Dis"};
constinit TResString STR_PDFIN{"STR_PDFIN", "PDF in"};
constinit TResString STR_PERCENTGPTOSALES{"STR_PERCENTGPTOSALES", "Percent Gp to Sales"};
constinit TResString STR_PERInvoice{"STR_PERInvoice", "Per Invoice"};
constinit TResString STR_PERIOD1{"STR_PERIOD1", "Period 1"};
constinit TResString STR_PERIOD10{"STR_PERIOD10", "Period 10"};
constinit TResString STR_PERIOD11{"STR_PERIOD11", "Period 11"};
constinit TResString STR_PERIOD12{"STR_PERIOD12", "Period 12"};
constinit TResString STR_PERIOD2{"STR_PERIOD2", "Period 2"};
constinit TResString STR_PERIOD3{"STR_PERIOD3", "Period 3"};
constinit TResString STR_PERIOD4{"STR_PERIOD4", "Period 4"};
constinit TResString STR_PERIOD5{"STR_PERIOD5", "Period 5"};
constinit TResString STR_PERIOD6{"STR_PERIOD6", "Period 6"};
constinit TResString STR_PERIOD7{"STR_PERIOD7", "Period 7"};
constinit TResString STR_PERIOD8{"STR_PERIOD8", "Period 8"};
constinit TResString STR_PERIOD9{"STR_PERIOD9", "Period 9"};
constinit TResString STR_Perioda{"STR_Perioda", "Perioda"};
constinit TResString STR_PERPERIOD{"STR_PERPERIOD", "Per Period"};
constinit TResString Str_PersenRev{"Str_PersenRev", "Percent Revenue"};
constinit TResString Str_PersenRevYTD{"Str_PersenRevYTD", "Percent Revenue YTD"};
constinit TResString Str_PersenTot{"Str_PersenTot", "Percent Total"};
constinit TResString Str_Persenvar{"Str_Persenvar", "Percent Variance"};
constinit TResString Str_Phone{"Str_Phone", "Phone"};
constinit TResString STR_PIByDP{"STR_PIByDP", "PI by DP"};
constinit TResString STR_PIByDPDesc{"STR_PIByDPDesc", "Shows PI by DP"};
constinit TResString STR_PLANFINSH{"STR_PLANFINSH", "Plan Fin Sh"};
constinit TResString STR_PONo{"STR_PONo", "PO No."};
TResString& Str_PONO = STR_PONo;
constinit TResString STR_PPNCUSTOMER{"STR_PPNCUSTOMER", "PPN Customer"};
constinit TResString STR_PPNCUSTVEND{"STR_PPNCUSTVEND", "PPN Customer Vendor"};
constinit TResString STR_PPNJUMLAHPPN{"STR_PPNJUMLAHPPN", "PPN Jumlah PPN"};
constinit TResString STR_PPNKELUARAN{"STR_PPNKELUARAN", "PPN Keluaran"};
constinit TResString STR_PPNKODEPJK{"STR_PPNKODEPJK", "PPN Kodepjk"};
constinit TResString STR_PPNKURSPJK{"STR_PPNKURSPJK", "PPN Kurs PJK"};
constinit TResString STR_PPNMASUKAN{"STR_PPNMASUKAN", "PPN Masukan"};
constinit TResString STR_PPNNAMA{"STR_PPNNAMA", "PPN Nama"};
constinit TResString STR_PPNNOFAKTUR{"STR_PPNNOFAKTUR", "PPN No Faktur"};
constinit TResString STR_PPNNOREF{"STR_PPNNOREF", "PPN No Ref"};
constinit TResString STR_PPNPEMBELIAN{"STR_PPNPEMBELIAN", "PPN Pembelian"};
constinit TResString STR_PPNPENJUALAN{"STR_PPNPENJUALAN", "PPN Penjualan"};
constinit TResString STR_PPNREKONS{"STR_PPNREKONS", "PPN Rekonsiliasi S"};
constinit TResString STR_PPNREKONSKURANG{"STR_PPNREKONSKURANG", "PPN Rekonsiliasi SKU Rang"};
constinit TResString STR_PPNREKONSLEBIH{"STR_PPNREKONSLEBIH", "PPN Rekonsiliasi Slebih"};
constinit TResString STR_PPNREKONSNIHIL{"STR_PPNREKONSNIHIL", "PPN Rekonsiliasi SN Ihil"};
constinit TResString STR_PPNREKONSTIPE{"STR_PPNREKONSTIPE", "PPN Rekonsiliasi Stipe"};
constinit TResString STR_PPNRETPEMB{"STR_PPNRETPEMB", "PPN Return Pe Mb"};
constinit TResString STR_PPNRETPENJ{"STR_PPNRETPENJ", "PPN Return Pe Nj"};
constinit TResString STR_PPNSALDOAKHIR{"STR_PPNSALDOAKHIR", "PPN Saldo a Khir"};
constinit TResString STR_PPNSALDOAWAL{"STR_PPNSALDOAWAL", "PPN Saldo Awal"};
constinit TResString STR_PPNTANGGAL{"STR_PPNTANGGAL", "PPN Tang Gal"};
constinit TResString STR_PPNTIPEFAKTUR{"STR_PPNTIPEFAKTUR", "PPN Tip e-Faktur"};
constinit TResString STR_PPNTRANSLAIN{"STR_PPNTRANSLAIN", "PPN Transaction Lain"};
constinit TResString STR_PPNVENDOR{"STR_PPNVENDOR", "PPN Vendor"};
constinit TResString STR_PPROJECTED{"STR_PPROJECTED", "P Projected"};
constinit TResString STR_PREFVENDOR{"STR_PREFVENDOR", "P Ref Vendor"};
constinit TResString STR_PRIME{"STR_PRIME", "Prime"};
constinit TResString STR_PRIMEBAL{"STR_PRIMEBAL", "Prime Balance"};
constinit TResString Str_PrimeOwing{"Str_PrimeOwing", "Prime Owing"};
constinit TResString STR_PRIMEPAID{"STR_PRIMEPAID", "Prime Paid"};
constinit TResString STR_PRJHEADER{"STR_PRJHEADER", "Project Header"};
constinit TResString STR_PRJOB{"STR_PRJOB", "Job Costing"};
constinit TResString STR_PROADJDATE{"STR_PROADJDATE", "Pro Adjustment Date"};
constinit TResString STR_PROADJDESC{"STR_PROADJDESC", "Pro Adjustment Description"};
constinit TResString STR_PROADJNO{"STR_PROADJNO", "Pro Adjustment No."};
constinit TResString Str_ProceedBy{"Str_ProceedBy", "Proceed by"};
constinit TResString STR_PROCEEDEDQTY{"STR_PROCEEDEDQTY", "Proceeded Qty"};
constinit TResString Str_ProceedType{"Str_ProceedType", "Proceed Type"};
constinit TResString STR_PRODACTUALALLOCCOSTPERIOD{"STR_PRODACTUALALLOCCOSTPERIOD", "Production Actual Al Location Cost Period"};
constinit TResString STR_PRODACTUALALLOCCOSTPERIODDESC{"STR_PRODACTUALALLOCCOSTPERIODDESC", "Shows Production Actual Al Location Cost Period"};
constinit TResString STR_PRODNO{"STR_PRODNO", "Production No."};
constinit TResString STR_PRODSPEC{"STR_PRODSPEC", "Production Specs"};
constinit TResString STR_PRODUCTPROFITLOSSMARGIN{"STR_PRODUCTPROFITLOSSMARGIN", "Product Profit Loss Margin"};
constinit TResString STR_PRODUCTPROFITLOSSMARGINDESC{"STR_PRODUCTPROFITLOSSMARGINDESC", "Shows Product Profit Loss Margin"};
constinit TResString Str_ProductToCancel{"Str_ProductToCancel", "Product to Cancel"};
constinit TResString STR_PROFIT{"STR_PROFIT", "Profit"};
constinit TResString STR_PROFITLOSS{"STR_PROFITLOSS", "Profit Loss"};
constinit TResString STR_ProfitLossByDepartmentCompPeriod{"STR_ProfitLossByDepartmentCompPeriod", "Profit Loss by Department Comparison Period"};
constinit TResString STR_ProfitLossByDepartmentCompPeriodDesc{"STR_ProfitLossByDepartmentCompPeriodDesc", "Shows Profit Loss by Department Comparison Period"};
constinit TResString STR_PROFITLOSSBYDEPT{"STR_PROFITLOSSBYDEPT", "Profit Loss by Department"};
constinit TResString STR_PROFITLOSSBYDEPT_DESC{"STR_PROFITLOSSBYDEPT_DESC", "Shows Profit Loss by Department"};
constinit TResString STR_PROFITLOSSBYPROJECT{"STR_PROFITLOSSBYPROJECT", "Profit Loss by Project"};
constinit TResString STR_ProfitLossByProjectCompPeriod{"STR_ProfitLossByProjectCompPeriod", "Profit Loss by Project Comparison Period"};
constinit TResString STR_ProfitLossByProjectCompPeriodDesc{"STR_ProfitLossByProjectCompPeriodDesc", "Shows Profit Loss by Project Comparison Period"};
constinit TResString STR_ProfitLossByProjectMultiPeriod{"STR_ProfitLossByProjectMultiPeriod", "Profit Loss by Project Multi Period"};
constinit TResString STR_ProfitLossByProjectMultiPeriodDesc{"STR_ProfitLossByProjectMultiPeriodDesc", "Shows Profit Loss by Project Multi Period"};
constinit TResString STR_PROFITLOSSBYPROJECT_DESC{"STR_PROFITLOSSBYPROJECT_DESC", "Shows Profit Loss by Project"};
constinit TResString STR_PROFITLOSSCONSOLE{"STR_PROFITLOSSCONSOLE", "Profit Loss Console"};
constinit TResString STR_PROFITLOSSCONSOLEDESC{"STR_PROFITLOSSCONSOLEDESC", "Shows Profit Loss Console"};
constinit TResString Str_ProfitMargin{"Str_ProfitMargin", "Profit Margin"};
constinit TResString STR_PROFITMARGINPERCENT{"STR_PROFITMARGINPERCENT", "Profit Margin Percent"};
constinit TResString STR_PROGRESSJOB{"STR_PROGRESSJOB", "Progress Job"};
constinit TResString STR_PROGRESSJOBDesc{"STR_PROGRESSJOBDesc", "Shows Progress Job"};
constinit TResString STR_PROGRESSPROJECT{"STR_PROGRESSPROJECT", "Progress Project"};
constinit TResString STR_PROGRESSPROJECTDesc{"STR_PROGRESSPROJECTDesc", "Shows Progress Project"};
constinit TResString STR_PROJECTOVERVIEW{"STR_PROJECTOVERVIEW", "Project Overview"};
constinit TResString Str_ProjectPayment{"Str_ProjectPayment", "Project Payment"};
constinit TResString STR_PROJECTSTANDARDCOST{"STR_PROJECTSTANDARDCOST", "Project Standard Cost"};
constinit TResString STR_PROJNAME{"STR_PROJNAME", "Project Name"};
constinit TResString STR_PROJREPORT{"STR_PROJREPORT", "Project Reports"};
constinit TResString STR_PURCAHSEBYEXPENSE{"STR_PURCAHSEBYEXPENSE", "Purchase by Expense"};
constinit TResString STR_PURCAHSEBYEXPENSEDESC{"STR_PURCAHSEBYEXPENSEDESC", "Shows Purchase by Expense"};
constinit TResString STR_PURCHASEAMOUNTBYITEM{"STR_PURCHASEAMOUNTBYITEM", "Purchase Amount by Item"};
constinit TResString STR_PURCHASEAMOUNTBYITEM_DESC{"STR_PURCHASEAMOUNTBYITEM_DESC", "Shows Purchase Amount by Item"};
constinit TResString STR_PURCHASEBYITEM{"STR_PURCHASEBYITEM", "Purchase by Item"};
constinit TResString STR_PURCHASEBYITEMDET{"STR_PURCHASEBYITEMDET", "Purchase by Item Detail"};
constinit TResString STR_PURCHASEBYITEMDET_DESC{"STR_PURCHASEBYITEMDET_DESC", "Shows Purchase by Item Detail"};
constinit TResString STR_PURCHASEBYITEM_DESC{"STR_PURCHASEBYITEM_DESC", "Shows Purchase by Item"};
constinit TResString STR_PURCHASEBYVENDOR{"STR_PURCHASEBYVENDOR", "Purchase by Vendor"};
constinit TResString STR_PURCHASEBYVENDORDET{"STR_PURCHASEBYVENDORDET", "Purchase by Vendor Detail"};
constinit TResString STR_PURCHASEBYVENDORDET_DESC{"STR_PURCHASEBYVENDORDET_DESC", "Shows Purchase by Vendor Detail"};
constinit TResString STR_PURCHASEBYVENDOR_DESC{"STR_PURCHASEBYVENDOR_DESC", "Shows Purchase by Vendor"};
constinit TResString STR_PURCHASEDATE{"STR_PURCHASEDATE", "Purchase Date"};
constinit TResString STR_PURCHASEINVOICELIST{"STR_PURCHASEINVOICELIST", "Purchase Invoice List"};
constinit TResString STR_PURCHASEINVOICELIST_DESC{"STR_PURCHASEINVOICELIST_DESC", "Shows Purchase Invoice List"};
constinit TResString STR_PURCHASEQTYBYITEM{"STR_PURCHASEQTYBYITEM", "Purchase Qty by Item"};
constinit TResString STR_PURCHASEQTYBYITEM_DESC{"STR_PURCHASEQTYBYITEM_DESC", "Shows Purchase Qty by Item"};
constinit TResString STR_PURCHASERETURNLIST{"STR_PURCHASERETURNLIST", "Purchase Return List"};
constinit TResString STR_PURCHASERETURNLIST_DESC{"STR_PURCHASERETURNLIST_DESC", "Shows Purchase Return List"};
constinit TResString STR_PURCREPORT{"STR_PURCREPORT", "Purchase Reports"};
constinit TResString STR_PURTAX{"STR_PURTAX", "Purchase Tax"};
constinit TResString STR_QTYALLOCATED{"STR_QTYALLOCATED", "Qty Allocated"};
constinit TResString STR_QTYFINSH{"STR_QTYFINSH", "Qty Fin Sh"};
constinit TResString STR_QTYINUNIT2{"STR_QTYINUNIT2", "Qty in Unit 2"};
constinit TResString STR_QTYINUNIT3{"STR_QTYINUNIT3", "Qty in Unit 3"};
constinit TResString Str_QtyInv{"Str_QtyInv", "Qty Invoice"};
constinit TResString STR_QTYLACKED{"STR_QTYLACKED", "Qty Lacked"};
constinit TResString STR_QTYPROD{"STR_QTYPROD", "Qty Production"};
constinit TResString STR_QTYSPOIL{"STR_QTYSPOIL", "Qty Spoil"};
constinit TResString STR_QTYUNIT2{"STR_QTYUNIT2", "Qty Unit 2"};
constinit TResString STR_QTYUNIT3{"STR_QTYUNIT3", "Qty Unit 3"};
constinit TResString Str_QtyWithoutSN{"Str_QtyWithoutSN", "Qty Without SN"};
constinit TResString STR_QUANTITYUSED{"STR_QUANTITYUSED", "Quantity Used"};
constinit TResString STR_QUICK{"STR_QUICK", "Quick"};
constinit TResString STR_RAB{"STR_RAB", "RAB"};
constinit TResString STR_RAMOUNT{"STR_RAMOUNT", "R Amount"};
constinit TResString Str_RAP{"Str_RAP", "RAP"};
constinit TResString Str_RAPDesc{"Str_RAPDesc", "Shows RAP"};
constinit TResString STR_RATIO2{"STR_RATIO2", "Ratio 2"};
constinit TResString STR_RATIO3{"STR_RATIO3", "Ratio 3"};
constinit TResString STR_RATIONAME{"STR_RATIONAME", "Ratio Name"};
constinit TResString STR_RATIOTYPE{"STR_RATIOTYPE", "Ratio Type"};
constinit TResString Str_RealBalance{"Str_RealBalance", "Real Balance"};
constinit TResString STR_RECONCILEDATE{"STR_RECONCILEDATE", "Reconcile Date"};
constinit TResString STR_RECONCLEAR{"STR_RECONCLEAR", "Reconciliation Clear"};
constinit TResString STR_RECONNOTCLEAR{"STR_RECONNOTCLEAR", "Reconciliation Not Clear"};
constinit TResString STR_RECONTYPE{"STR_RECONTYPE", "Reconciliation Type"};
constinit TResString Str_RecOrInvNo{"Str_RecOrInvNo", "Receipt or Invoice No."};
constinit TResString STR_RecurringList{"STR_RecurringList", "Recurring List"};
constinit TResString Str_ReferenceDate{"Str_ReferenceDate", "Reference Date"};
constinit TResString Str_ReferenceNo{"Str_ReferenceNo", "Reference No."};
constinit TResString Str_RefferenceDesc{"Str_RefferenceDesc", "Reference Description"};
constinit TResString Str_RefferenceType{"Str_RefferenceType", "Reference Type"};
constinit TResString STR_REFFITEMRESERVED{"STR_REFFITEMRESERVED", "Ref Item Reserved"};
constinit TResString STR_REORDERQTY{"STR_REORDERQTY", "Reorder Qty"};
constinit TResString STR_REPEXPIREDITEMSNSOON{"STR_REPEXPIREDITEMSNSOON", "Expired Item SN Soon"};
constinit TResString STR_REPEXPIREDITEMSNSOONDESC{"STR_REPEXPIREDITEMSNSOONDESC", "Shows Expired Item SN Soon"};
constinit TResString STR_REPEXPIREDITEMSOON{"STR_REPEXPIREDITEMSOON", "Expired Item Soon"};
constinit TResString STR_REPEXPIREDITEMSOONDESC{"STR_REPEXPIREDITEMSOONDESC", "Shows Expired Item Soon"};
constinit TResString STR_REPREALIZEGAINLOSS{"STR_REPREALIZEGAINLOSS", "Realize Gain Loss"};
constinit TResString STR_REPREALIZEGAINLOSSDESC{"STR_REPREALIZEGAINLOSSDESC", "Shows Realize Gain Loss"};
constinit TResString STR_REPRINTINVOICE{"STR_REPRINTINVOICE", "Reprint Invoice"};
constinit TResString STR_REPSERIALNUMBERHISTORYIN{"STR_REPSERIALNUMBERHISTORYIN", "Serial Number History in"};
constinit TResString STR_REPSERIALNUMBERHISTORYINDESC{"STR_REPSERIALNUMBERHISTORYINDESC", "Shows Serial Number History in"};
constinit TResString STR_REPSERIALNUMBERHISTORYOUT{"STR_REPSERIALNUMBERHISTORYOUT", "Serial Number History Out"};
constinit TResString STR_REPSERIALNUMBERHISTORYOUTDESC{"STR_REPSERIALNUMBERHISTORYOUTDESC", "Shows Serial Number History Out"};
constinit TResString STR_REPSERIALNUMBERIN{"STR_REPSERIALNUMBERIN", "Serial Number in"};
constinit TResString STR_REPSERIALNUMBERINDESC{"STR_REPSERIALNUMBERINDESC", "Shows Serial Number in"};
constinit TResString STR_REPSERIALNUMBEROUT{"STR_REPSERIALNUMBEROUT", "Serial Number Out"};
constinit TResString STR_REPSERIALNUMBEROUTDESC{"STR_REPSERIALNUMBEROUTDESC", "Shows Serial Number Out"};
constinit TResString STR_REPSERIALNUMBERSTOCK{"STR_REPSERIALNUMBERSTOCK", "Serial Number Stock"};
constinit TResString STR_REPSERIALNUMBERSTOCKDESC{"STR_REPSERIALNUMBERSTOCKDESC", "Shows Serial Number Stock"};
constinit TResString STR_REPUNREALIZEGAINLOSS{"STR_REPUNREALIZEGAINLOSS", "Unrealize Gain Loss"};
constinit TResString STR_REPUNREALIZEGAINLOSSDESC{"STR_REPUNREALIZEGAINLOSSDESC", "Shows Unrealize Gain Loss"};
constinit TResString STR_REP_DET{"STR_REP_DET", "Detail"};
constinit TResString STR_REQUISITION{"STR_REQUISITION", "Requisition"};
constinit TResString Str_ResultTime{"Str_ResultTime", "Result Time"};
constinit TResString Str_ReturnAmnt{"Str_ReturnAmnt", "Return Amount"};
constinit TResString Str_ReturnAmt{"Str_ReturnAmt", "Return Amount"};
constinit TResString Str_ReturnBy{"Str_ReturnBy", "Return by"};
constinit TResString Str_ReturnCancelProd{"Str_ReturnCancelProd", "Return Cancel Production"};
constinit TResString Str_ReturnMaterialSlip{"Str_ReturnMaterialSlip", "Return Material Slip"};
constinit TResString STR_RETURNONASSET{"STR_RETURNONASSET", "Return on Asset"};
constinit TResString STR_RETURNONASSETDESC{"STR_RETURNONASSETDESC", "Shows Return on Asset"};
constinit TResString Str_ReturnReversalWOE{"Str_ReturnReversalWOE", "Return Reversal WOE"};
constinit TResString STR_RETURQTY{"STR_RETURQTY", "Retur Qty"};
constinit TResString STR_REVENUE{"STR_REVENUE", "Revenue"};
constinit TResString STR_RE_CHANGE{"STR_RE_CHANGE", "Retained Earning Change"};
constinit TResString STR_RE_ENDINGBAL{"STR_RE_ENDINGBAL", "Retained Earning Ending Balance"};
constinit TResString STR_RE_INCDEC{"STR_RE_INCDEC", "Retained Earning Inc Dec"};
constinit TResString STR_RE_NETINCOME{"STR_RE_NETINCOME", "Retained Earning Net Income"};
constinit TResString STR_RE_OPENINGBAL{"STR_RE_OPENINGBAL", "Retained Earning (Beginning - %s)"};
constinit TResString STR_RE_PERIODYEAR{"STR_RE_PERIODYEAR", "Retained Earning Period Year"};
constinit TResString STR_RMA{"STR_RMA", "RMA"};
constinit TResString STR_RMAACTION{"STR_RMAACTION", "RMA Action"};
constinit TResString Str_RMAActionCompUsed{"Str_RMAActionCompUsed", "RMA Action Comparison Used"};
constinit TResString Str_RMAActionCompUsedDesc{"Str_RMAActionCompUsedDesc", "Shows RMA Action Comparison Used"};
constinit TResString STR_RMACount{"STR_RMACount", "RMA Count"};
constinit TResString STR_RMALIST{"STR_RMALIST", "RMA List"};
constinit TResString STR_RPROJECTED{"STR_RPROJECTED", "R Projected"};
constinit TResString STR_RPTCUSTOMERSALESCOMPAREPERFORMANCE{"STR_RPTCUSTOMERSALESCOMPAREPERFORMANCE", "Report Customer Sales Compare Performance"};
constinit TResString STR_RPTCUSTOMERSALESCOMPAREPERFORMANCEDESC{"STR_RPTCUSTOMERSALESCOMPAREPERFORMANCEDESC", "Shows Report Customer Sales Compare Performance"};
constinit TResString STR_RptDISCPC{"STR_RptDISCPC", "Report Discount %"};
constinit TResString STR_RPTITEMSALESCOMPAREPERFORMANCE{"STR_RPTITEMSALESCOMPAREPERFORMANCE", "Report Item Sales Compare Performance"};
constinit TResString STR_RPTITEMSALESCOMPAREPERFORMANCEDESC{"STR_RPTITEMSALESCOMPAREPERFORMANCEDESC", "Shows Report Item Sales Compare Performance"};
constinit TResString STR_RPTSALESMANSALESCOMPAREPERFORMANCE{"STR_RPTSALESMANSALESCOMPAREPERFORMANCE", "Report Salesman Sales Compare Performance"};
constinit TResString STR_RPTSALESMANSALESCOMPAREPERFORMANCEDESC{"STR_RPTSALESMANSALESCOMPAREPERFORMANCEDESC", "Shows Report Salesman Sales Compare Performance"};
constinit TResString STR_SALES{"STR_SALES", "Sales"};
constinit TResString STR_SALESAMOUNTBYITEM{"STR_SALESAMOUNTBYITEM", "Sales Amount by Item"};
constinit TResString STR_SALESAMOUNTBYITEM_DESC{"STR_SALESAMOUNTBYITEM_DESC", "Shows Sales Amount by Item"};
constinit TResString STR_SALESAMT{"STR_SALESAMT", "Sales Amount"};
constinit TResString STR_SALESBYCUSTOMER{"STR_SALESBYCUSTOMER", "Sales by Customer"};
constinit TResString STR_SALESBYCUSTOMERDET{"STR_SALESBYCUSTOMERDET", "Sales by Customer Detail"};
constinit TResString STR_SALESBYCUSTOMERDET_DESC{"STR_SALESBYCUSTOMERDET_DESC", "Shows Sales by Customer Detail"};
constinit TResString STR_SALESBYCUSTOMER_DESC{"STR_SALESBYCUSTOMER_DESC", "Shows Sales by Customer"};
constinit TResString STR_SALESBYITEM{"STR_SALESBYITEM", "Sales by Item"};
constinit TResString STR_SALESBYITEMDET{"STR_SALESBYITEMDET", "Sales by Item Detail"};
constinit TResString STR_SALESBYITEMDET_DESC{"STR_SALESBYITEMDET_DESC", "Shows Sales by Item Detail"};
constinit TResString STR_SALESBYITEM_DESC{"STR_SALESBYITEM_DESC", "Shows Sales by Item"};
constinit TResString STR_SALESINVOICELIST{"STR_SALESINVOICELIST", "Sales Invoice List"};
constinit TResString STR_SALESINVOICELIST_DESC{"STR_SALESINVOICELIST_DESC", "Shows Sales Invoice List"};
constinit TResString Str_SalesmanFirstName{"Str_SalesmanFirstName", "Salesman First Name"};
constinit TResString Str_SalesmanLastName{"Str_SalesmanLastName", "Salesman Last Name"};
constinit TResString Str_SalesPriceHistory{"Str_SalesPriceHistory", "Sales Price History"};
constinit TResString Str_SalesPriceHistoryDesc{"Str_SalesPriceHistoryDesc", "Shows Sales Price History"};
constinit TResString Str_SalesPriceLevel{"Str_SalesPriceLevel", "Sales Price Level"};
constinit TResString STR_SALESQTYBYITEM{"STR_SALESQTYBYITEM", "Sales Qty by Item"};
constinit TResString STR_SALESQTYBYITEM_DESC{"STR_SALESQTYBYITEM_DESC", "Shows Sales Qty by Item"};
constinit TResString STR_SALESQTYLASTMONTH{"STR_SALESQTYLASTMONTH", "Sales Qty Last Month"};
constinit TResString STR_SALESQTYLASTWEEK{"STR_SALESQTYLASTWEEK", "Sales Qty Last Week"};
constinit TResString STR_SALESQUOTATIONLIST{"STR_SALESQUOTATIONLIST", "Sales Quotation List"};
constinit TResString STR_SALESQUOTATIONLISTDESC{"STR_SALESQUOTATIONLISTDESC", "Shows Sales Quotation List"};
constinit TResString STR_SALESRETURNLIST{"STR_SALESRETURNLIST", "Sales Return List"};
constinit TResString STR_SALESRETURNLIST_DESC{"STR_SALESRETURNLIST_DESC", "Shows Sales Return List"};
constinit TResString Str_Saturday{"Str_Saturday", "Saturday"};
constinit TResString STR_SecondUnitPrice{"STR_SecondUnitPrice", "Second Unit Price"};
constinit TResString Str_SelectedPeriod{"Str_SelectedPeriod", "Selected Period"};
constinit TResString Str_SelectedYear{"Str_SelectedYear", "Selected Year"};
constinit TResString STR_SELPERIOD{"STR_SELPERIOD", "Selected Period"};
constinit TResString STR_SERIALTAX{"STR_SERIALTAX", "Serial Tax"};
constinit TResString STR_SHIPDATE{"STR_SHIPDATE", "Ship Date"};
TResString& Str_ShipDate = STR_SHIPDATE;
constinit TResString STR_SHORTYTD{"STR_SHORTYTD", "Short YTD"};
constinit TResString STR_SHOWJUSTTOTAL{"STR_SHOWJUSTTOTAL", "Show Just Total"};
constinit TResString STR_SHOWTOTALONPARENT{"STR_SHOWTOTALONPARENT", "Show Total on Parent"};
constinit TResString Str_ShowWhichHaveTx{"Str_ShowWhichHaveTx", "Just show %s which have transactions"};
constinit TResString Str_ShowWhichHavevalue{"Str_ShowWhichHavevalue", "Show Which Have Value"};
constinit TResString STR_SIByDP{"STR_SIByDP", "SI by DP"};
constinit TResString STR_SIByDPDesc{"STR_SIByDPDesc", "Shows SI by DP"};
constinit TResString STR_SLCODE{"STR_SLCODE", "SL Code"};
constinit TResString STR_SLCOMAMOUNT{"STR_SLCOMAMOUNT", "SL Com Amount"};
constinit TResString STR_SLCOMPC{"STR_SLCOMPC", "SL Com %"};
constinit TResString STR_SLFROM{"STR_SLFROM", "SL from"};
constinit TResString STR_SLFROMAMOUNT{"STR_SLFROMAMOUNT", "SL from Amount"};
constinit TResString STR_SLID{"STR_SLID", "Slid"};
constinit TResString STR_SLSPRICE1{"STR_SLSPRICE1", "Def. Sales Price 1"};
constinit TResString STR_SLSPRICE2{"STR_SLSPRICE2", "Def. Sales Price 2"};
constinit TResString STR_SLSPRICE3{"STR_SLSPRICE3", "Def. Sales Price 3"};
constinit TResString STR_SLSPRICE4{"STR_SLSPRICE4", "Def. Sales Price 4"};
constinit TResString STR_SLSPRICE5{"STR_SLSPRICE5", "Def. Sales Price 5"};
constinit TResString STR_SLSREPORT{"STR_SLSREPORT", "Sales Reports"};
constinit TResString STR_SLSTAX{"STR_SLSTAX", "Sales Tax"};
constinit TResString STR_SLTOAMOUNT{"STR_SLTOAMOUNT", "SL to Amount"};
constinit TResString STR_SONO{"STR_SONO", "SO No."};
TResString& Str_SONO = STR_SONO;
constinit TResString Str_SpecialOrder{"Str_SpecialOrder", "Special Order"};
constinit TResString STR_SPENTCOST{"STR_SPENTCOST", "Spent Cost"};
constinit TResString STR_STANDARDANDPRICEADJ{"STR_STANDARDANDPRICEADJ", "Standard and Price Adjustment"};
constinit TResString Str_StandardCostHistory{"Str_StandardCostHistory", "Standard Cost History"};
constinit TResString Str_StandardCostHistoryDesc{"Str_StandardCostHistoryDesc", "Shows Standard Cost History"};
constinit TResString STR_STANDARDDATE{"STR_STANDARDDATE", "Standard Date"};
constinit TResString STR_STATEMENTCASHFLOWDIRECT{"STR_STATEMENTCASHFLOWDIRECT", "Statement Cash Flow Direct"};
constinit TResString STR_STATEMENTDATE{"STR_STATEMENTDATE", "Statement Date"};
constinit TResString Str_StateProv{"Str_StateProv", "State Province"};
constinit TResString STR_STDELETED{"STR_STDELETED", "Deleted"};
constinit TResString STR_STEDITED{"STR_STEDITED", "Edited"};
constinit TResString STR_STINSERT{"STR_STINSERT", "Inserted"};
constinit TResString STR_STOCKHOLDERS_EQUITY{"STR_STOCKHOLDERS_EQUITY", "Stockholders Equity"};
constinit TResString STR_StockQuantity{"STR_StockQuantity", "Stock Quantity"};
constinit TResString Str_Stopped{"Str_Stopped", "Stopped"};
constinit TResString STR_STORIGINAL{"STR_STORIGINAL", "Original"};
constinit TResString STR_SUBACCOUNT{"STR_SUBACCOUNT", "Sub Account"};
constinit TResString STR_SubDepartmentID{"STR_SubDepartmentID", "Sub Department ID"};
constinit TResString STR_SubDepartmentName{"STR_SubDepartmentName", "Sub Department Name"};
constinit TResString STR_SubDepartmentNo{"STR_SubDepartmentNo", "Sub Department No."};
constinit TResString STR_SUBITEM{"STR_SUBITEM", "Sub Item"};
constinit TResString STR_SubLedger{"STR_SubLedger", "Sub Ledger"};
constinit TResString STR_SUBPPROJECTED{"STR_SUBPPROJECTED", "Sub P Projected"};
constinit TResString STR_SubProject{"STR_SubProject", "Sub Project"};
TResString& STR_SUBPROJECT = STR_SubProject;
constinit TResString STR_SUBRPROJECTED{"STR_SUBRPROJECTED", "Sub R Projected"};
constinit TResString STR_SUBSIDIARY{"STR_SUBSIDIARY", "Subsidiary"};
constinit TResString Str_SubTotal{"Str_SubTotal", "Sub Total"};
constinit TResString Str_Sunday{"Str_Sunday", "Sunday"};
constinit TResString STR_TAHUN{"STR_TAHUN", "Year"};
constinit TResString STR_Tax1{"STR_Tax1", "Tax 1"};
constinit TResString STR_Tax2{"STR_Tax2", "Tax 2"};
constinit TResString Str_TaxAmtDefCurr{"Str_TaxAmtDefCurr", "Tax Amount Default Currency"};
constinit TResString STR_TAXBASECURR{"STR_TAXBASECURR", "Tax Base Currency"};
constinit TResString STR_TAXFORM{"STR_TAXFORM", "Tax Form"};
constinit TResString Str_TaxNumber{"Str_TaxNumber", "Tax Number"};
constinit TResString Str_TaxSalesInv{"Str_TaxSalesInv", "Tax Sales Invoice"};
constinit TResString Str_TaxSalesReturn{"Str_TaxSalesReturn", "Tax Sales Return"};
constinit TResString STR_TAXSUPPORT{"STR_TAXSUPPORT", "Tax Support Reports (Indonesian)"};
constinit TResString STR_TBACCNAME{"STR_TBACCNAME", "TB Account Name"};
constinit TResString STR_TBACCNO{"STR_TBACCNO", "TB Account No."};
constinit TResString STR_TBBalance{"STR_TBBalance", "TB Balance"};
constinit TResString STR_TBCHANGE{"STR_TBCHANGE", "Change"};
constinit TResString STR_TBEB{"STR_TBEB", "Tbeb"};
constinit TResString STR_TBOP{"STR_TBOP", "TB Op"};
constinit TResString STR_TEMPLATELIST{"STR_TEMPLATELIST", "Template List"};
constinit TResString STR_ThirdUnitPrice{"STR_ThirdUnitPrice", "Third Unit Price"};
constinit TResString STR_THISYEARADJ{"STR_THISYEARADJ", "This Year Adjustment"};
constinit TResString Str_Thuesday{"Str_Thuesday", "T Hues Day"};
constinit TResString STR_TITLECOMRANGE{"STR_TITLECOMRANGE", "Title Com Range"};
constinit TResString STR_TITLEODDET{"STR_TITLEODDET", "Title OD Detail"};
constinit TResString STR_TITLEODSUM{"STR_TITLEODSUM", "Title OD Summary"};
constinit TResString STR_TITLEOPDET{"STR_TITLEOPDET", "Title Op Detail"};
constinit TResString STR_TITLEOPSUM{"STR_TITLEOPSUM", "Title Op Summary"};
constinit TResString STR_TOPERIOD{"STR_TOPERIOD", "To Period"};
constinit TResString STR_TOSALES{"STR_TOSALES", "To Sales"};
constinit TResString STR_TOTALASS{"STR_TOTALASS", "Total Ass"};
constinit TResString STR_TOTALCHG{"STR_TOTALCHG", "Total Change"};
constinit TResString STR_TOTALDEDUCTCASHFLOWFROMOPR{"STR_TOTALDEDUCTCASHFLOWFROMOPR", "Total Deduct Cash Flow from O PR"};
constinit TResString STR_TOTALHISTORY{"STR_TOTALHISTORY", "Total History"};
constinit TResString Str_TotalInv{"Str_TotalInv", "Total Invoice"};
constinit TResString Str_TotalOrder{"Str_TotalOrder", "Total Order"};
constinit TResString STR_TOTALPRICE{"STR_TOTALPRICE", "Total Price"};
constinit TResString Str_TotalQty{"Str_TotalQty", "Total Qty"};
constinit TResString STR_TOTALREVENUES{"STR_TOTALREVENUES", "Total Revenues"};
constinit TResString STR_TOTCOST{"STR_TOTCOST", "Total Cost"};
constinit TResString STR_TOTCOSTING{"STR_TOTCOSTING", "Total Costing"};
constinit TResString STR_TOTDEPT_PL{"STR_TOTDEPT_PL", "Total Department P/L"};
constinit TResString STR_TOTEXPENSE{"STR_TOTEXPENSE", "Total Expense"};
constinit TResString STR_TOTFA{"STR_TOTFA", "Total FA"};
constinit TResString STR_TOTINCOME{"STR_TOTINCOME", "Total Income"};
constinit TResString Str_TotItem{"Str_TotItem", "Total Item"};
constinit TResString Str_TotItemPurc{"Str_TotItemPurc", "Total Item Purchase"};
constinit TResString STR_TOTJOBCOSTING{"STR_TOTJOBCOSTING", "Total Job Costing"};
constinit TResString STR_TOTJOBCOSTINGAMT{"STR_TOTJOBCOSTINGAMT", "Total Job Costing Amount"};
constinit TResString STR_TOTLADDCASHFLOWFROMOPERATING{"STR_TOTLADDCASHFLOWFROMOPERATING", "To Tl Add Cash Flow from Operating"};
constinit TResString STR_Tot_Intangible_Asset{"STR_Tot_Intangible_Asset", "Total Intangible Asset"};
constinit TResString STR_Tot_QtyRecv{"STR_Tot_QtyRecv", "Total Qty Receive"};
constinit TResString STR_Tot_QtyShipp{"STR_Tot_QtyShipp", "Total Qty Ship P"};
constinit TResString Str_TransactionDate{"Str_TransactionDate", "Transaction Date"};
constinit TResString Str_TransactionDesc{"Str_TransactionDesc", "Transaction Description"};
constinit TResString Str_TransactionNo{"Str_TransactionNo", "Transaction No."};
constinit TResString Str_TransactionType{"Str_TransactionType", "Transaction Type"};
constinit TResString STR_TransSNEntryLIST{"STR_TransSNEntryLIST", "Transaction SN Entry List"};
constinit TResString STR_TRULY_YOURS{"STR_TRULY_YOURS", "Truly Yours"};
constinit TResString Str_Tuesday{"Str_Tuesday", "Tuesday"};
constinit TResString STR_TYPE{"STR_TYPE", "Type"};
constinit TResString STR_TYPERESULTGOODS{"STR_TYPERESULTGOODS", "Type Result Goods"};
constinit TResString STR_TYPERETURNMATERIAL{"STR_TYPERETURNMATERIAL", "Type Return Material"};
constinit TResString STR_TYPERETURNOTHER{"STR_TYPERETURNOTHER", "Type Return Other"};
constinit TResString STR_ULACCESS{"STR_ULACCESS", "Access"};
constinit TResString STR_ULADMIN{"STR_ULADMIN", "Admin"};
constinit TResString STR_ULALLOVERLIMIT{"STR_ULALLOVERLIMIT", "Allover Limit"};
constinit TResString STR_ULALLQTY{"STR_ULALLQTY", "All Qty"};
constinit TResString STR_ULAUDITRPT{"STR_ULAUDITRPT", "Audit Reports"};
constinit TResString STR_ULBACKUPDATA{"STR_ULBACKUPDATA", "Backup Data"};
constinit TResString STR_ULBANKREC{"STR_ULBANKREC", "Bank Receipt"};
constinit TResString STR_ULBANKTRANS{"STR_ULBANKTRANS", "Bank Transaction"};
constinit TResString STR_ULBOM{"STR_ULBOM", "BOM"};
constinit TResString STR_ULBUGACT{"STR_ULBUGACT", "Bug Act"};
constinit TResString STR_ULCASHBANK{"STR_ULCASHBANK", "Cash And Bank"};
constinit TResString STR_ULCHGCUSTINFO{"STR_ULCHGCUSTINFO", "Change Customer Info"};
constinit TResString STR_ULCHGITMACC{"STR_ULCHGITMACC", "Change Item Account"};
constinit TResString STR_ULCHGITMSALEPRC{"STR_ULCHGITMSALEPRC", "Change Item Sale Price"};
constinit TResString STR_ULCHGSLSPRICE{"STR_ULCHGSLSPRICE", "Change Sales Price"};
constinit TResString STR_ULCHGVENDORINV{"STR_ULCHGVENDORINV", "Change Vendor Invoice"};
constinit TResString STR_ULCOA{"STR_ULCOA", "COA"};
constinit TResString STR_ULCREATE{"STR_ULCREATE", "Create"};
constinit TResString STR_ULCUSTDATA{"STR_ULCUSTDATA", "Customer Data"};
constinit TResString STR_ULCUSTRCV{"STR_ULCUSTRCV", "Customer Receive"};
constinit TResString STR_ULDELORD{"STR_ULDELORD", "Del Order"};
constinit TResString STR_ULDETACTIV{"STR_ULDETACTIV", "Detail Activity"};
constinit TResString STR_ULEDIT{"STR_ULEDIT", "Edit"};
constinit TResString STR_ULFADIS{"STR_ULFADIS", "FA Disposed"};
constinit TResString STR_ULFG{"STR_ULFG", "Ulfg"};
constinit TResString STR_ULFINRPT{"STR_ULFINRPT", "Fin Report"};
constinit TResString STR_ULFIXASSET{"STR_ULFIXASSET", "Fixed Assets"};
constinit TResString STR_ULFULLNAME{"STR_ULFULLNAME", "Full Name"};
constinit TResString STR_ULGLOTHER{"STR_ULGLOTHER", "GL Other"};
constinit TResString STR_ULGROUPACTIV{"STR_ULGROUPACTIV", "Group Activity"};
constinit TResString STR_ULGROUPING{"STR_ULGROUPING", "Grouping"};
constinit TResString STR_ULINVWARE{"STR_ULINVWARE", "Invoice Ware"};
constinit TResString STR_ULITM{"STR_ULITM", "Item"};
constinit TResString STR_ULITMTRANSFER{"STR_ULITMTRANSFER", "Item Transfer"};
constinit TResString STR_ULJOBCOSTING{"STR_ULJOBCOSTING", "Job Costing"};
constinit TResString STR_ULJV{"STR_ULJV", "Uljv"};
constinit TResString STR_ULLOGINNAME{"STR_ULLOGINNAME", "Login Name"};
constinit TResString STR_ULOD{"STR_ULOD", "Ulod"};
constinit TResString STR_ULOP{"STR_ULOP", "U Lop"};
constinit TResString STR_ULOTHACTIV{"STR_ULOTHACTIV", "Other Activity"};
constinit TResString STR_ULOTHLISTRPT{"STR_ULOTHLISTRPT", "Other List Report"};
constinit TResString STR_ULPADJ{"STR_ULPADJ", "Pa Dj"};
constinit TResString STR_ULPCHINV{"STR_ULPCHINV", "% Hi Nv"};
constinit TResString STR_ULPCHORDER{"STR_ULPCHORDER", "PCH Order"};
constinit TResString STR_ULPCHRTR{"STR_ULPCHRTR", "Pchrtr"};
constinit TResString STR_ULPCLS{"STR_ULPCLS", "% Ls"};
constinit TResString STR_ULPDIS{"STR_ULPDIS", "Pd Is"};
constinit TResString STR_ULPERDEND{"STR_ULPERDEND", "Per De Nd"};
constinit TResString STR_ULPORDER{"STR_ULPORDER", "P Order"};
constinit TResString STR_ULPRINTPCHORD{"STR_ULPRINTPCHORD", "Print P Chord"};
constinit TResString STR_ULPRINTSLSINV{"STR_ULPRINTSLSINV", "Print Sales Invoice"};
constinit TResString STR_ULPRODUCTION{"STR_ULPRODUCTION", "Production"};
constinit TResString STR_ULPROJDEPT{"STR_ULPROJDEPT", "Project Department"};
constinit TResString STR_ULPURCHASE{"STR_ULPURCHASE", "Purchase"};
constinit TResString STR_ULRCVITM{"STR_ULRCVITM", "Receive Item"};
constinit TResString STR_ULREPORT{"STR_ULREPORT", "Report"};
constinit TResString STR_ULSALES{"STR_ULSALES", "Sales"};
constinit TResString STR_ULSLSINV{"STR_ULSLSINV", "Sales Invoice"};
constinit TResString STR_ULSLSORD{"STR_ULSLSORD", "Sales Order"};
constinit TResString STR_ULSLSRTR{"STR_ULSLSRTR", "Sales RTR"};
constinit TResString STR_ULSUPERVISOR{"STR_ULSUPERVISOR", "Supervisor"};
constinit TResString STR_ULTAXRPT{"STR_ULTAXRPT", "Tax Report"};
constinit TResString STR_ULUSER{"STR_ULUSER", "User"};
constinit TResString STR_ULUSERLEVEL{"STR_ULUSERLEVEL", "User Level"};
constinit TResString STR_ULVDRPAY{"STR_ULVDRPAY", "VDR Pay"};
constinit TResString STR_ULVENDDATA{"STR_ULVENDDATA", "Vendor Data"};
constinit TResString STR_ULVIEWBANKBOOK{"STR_ULVIEWBANKBOOK", "View Bankbook"};
constinit TResString STR_ULWARE{"STR_ULWARE", "Ware"};
constinit TResString STR_UPDATED{"STR_UPDATED", "Updated"};
constinit TResString STR_USAGEDATE{"STR_USAGEDATE", "Usage Date"};
constinit TResString STR_USEDATE{"STR_USEDATE", "Use Date"};
constinit TResString STR_VALUE{"STR_VALUE", "Value"};
constinit TResString STR_VARACCOUNT{"STR_VARACCOUNT", "Variance Account"};
constinit TResString Str_variance{"Str_variance", "Variance"};
constinit TResString STR_VARIANCEFROMADJUSTMENT{"STR_VARIANCEFROMADJUSTMENT", "Variance from Adjustment"};
constinit TResString STR_VARIANCEOFPRODUCTIONDET{"STR_VARIANCEOFPRODUCTIONDET", "Variance of Production Detail"};
constinit TResString STR_VARIANCEOFPRODUCTIONDETDESC{"STR_VARIANCEOFPRODUCTIONDETDESC", "Shows Variance of Production Detail"};
constinit TResString STR_VARIANCEOFPRODUCTIONSUM{"STR_VARIANCEOFPRODUCTIONSUM", "Variance of Production Summary"};
constinit TResString STR_VARIANCEOFPRODUCTIONSUMDESC{"STR_VARIANCEOFPRODUCTIONSUMDESC", "Shows Variance of Production Summary"};
constinit TResString Str_VarianceOfStdToActual{"Str_VarianceOfStdToActual", "Variance of Standard to Actual"};
constinit TResString STR_VARIANCEONPERIOD{"STR_VARIANCEONPERIOD", "Variance on Period"};
constinit TResString STR_VARINV{"STR_VARINV", "Variance Invoice"};
constinit TResString STR_VARMOH{"STR_VARMOH", "Variance MOH"};
constinit TResString STR_VENDORBALANCE{"STR_VENDORBALANCE", "Vendor Balance"};
constinit TResString STR_VENDORCONTACT{"STR_VENDORCONTACT", "Vendor Contact"};
constinit TResString STR_VENDORNAME{"STR_VENDORNAME", "Vendor Name"};
constinit TResString STR_VENDORNO{"STR_VENDORNO", "Vendor No."};
constinit TResString STR_VENDORPHONE{"STR_VENDORPHONE", "Vendor Phone"};
constinit TResString STR_VENDORPURCHASEBYITEMS{"STR_VENDORPURCHASEBYITEMS", "Vendor Purchase by Items"};
constinit TResString STR_VENDORPURCHASEBYITEMS_DESC{"STR_VENDORPURCHASEBYITEMS_DESC", "Shows Vendor Purchase by Items"};
constinit TResString STR_VENDORSTATUS{"STR_VENDORSTATUS", "Vendor Status"};
constinit TResString Str_VendTaxNumber{"Str_VendTaxNumber", "Vendor Tax Number"};
constinit TResString Str_webPage{"Str_webPage", "Web Page"};
constinit TResString Str_Wednesday{"Str_Wednesday", "Wednesday"};
constinit TResString STR_WHREPORT{"STR_WHREPORT", "Warehouse"};
constinit TResString Str_WIPInventoryDetail{"Str_WIPInventoryDetail", "WIP Inventory Detail"};
constinit TResString Str_WIPInventoryDetailDesc{"Str_WIPInventoryDetailDesc", "Shows WIP Inventory Detail"};
constinit TResString STR_WIPINVENTORYLASTPERIOD{"STR_WIPINVENTORYLASTPERIOD", "WIP Inventory Last Period"};
constinit TResString Str_WIPInventorySummary{"Str_WIPInventorySummary", "WIP Inventory Summary"};
constinit TResString Str_WIPInventorySummaryDesc{"Str_WIPInventorySummaryDesc", "Shows WIP Inventory Summary"};
constinit TResString STR_WIPINVENTORYTHISPERIOD{"STR_WIPINVENTORYTHISPERIOD", "WIP Inventory This Period"};
constinit TResString STR_WITHDRWL_CR{"STR_WITHDRWL_CR", "With Drwl Credit"};
constinit TResString STR_WITHOUTCUSTOMER{"STR_WITHOUTCUSTOMER", "Without Customer"};
constinit TResString STR_WITHOUTSALESMAN{"STR_WITHOUTSALESMAN", "Without Salesman"};
constinit TResString STR_WITHOUTSHIPMENT{"STR_WITHOUTSHIPMENT", "Without Shipment"};
constinit TResString STR_WITHOUTSO{"STR_WITHOUTSO", "Without SO"};
constinit TResString STR_WORKINGCAPITAL{"STR_WORKINGCAPITAL", "Working Capital"};
constinit TResString STR_WORKORDERPROGRESS{"STR_WORKORDERPROGRESS", "Work Order Progress"};
constinit TResString STR_WORKORDERPROGRESSDESC{"STR_WORKORDERPROGRESSDESC", "Shows Work Order Progress"};
constinit TResString STR_WPACCNO{"STR_WPACCNO", "WPA Cc No."};
constinit TResString STR_WPADJUST{"STR_WPADJUST", "Adjustment"};
constinit TResString STR_WPAUDITBLC{"STR_WPAUDITBLC", "Auditor Balance"};
constinit TResString STR_WPUSERBLC{"STR_WPUSERBLC", "User Balance"};
constinit TResString Str_yearToDate{"Str_yearToDate", "Year to Date"};
constinit TResString STR_YTD{"STR_YTD", "Year To Date"};
constinit TResString Str_ZipCode{"Str_ZipCode", "Zip Code"};
constinit TResString STR_ZSREPORT{"STR_ZSREPORT", "ZS Report"};
constinit TResString StrActCostProject{"StrActCostProject", "Act Cost Project"};
constinit TResString StrActCostProjectDesc{"StrActCostProjectDesc", "Shows Act Cost Project"};
constinit TResString StrAdd{"StrAdd", "Add"};
constinit TResString StrAdded{"StrAdded", "Added"};
constinit TResString StrAdjMat{"StrAdjMat", "Adjustment Material"};
constinit TResString StrAdjMOH{"StrAdjMOH", "Adjustment MOH"};
constinit TResString StrAdjNo{"StrAdjNo", "Adjustment No."};
constinit TResString strAdjustPricebyAmount{"strAdjustPricebyAmount", "Adjust Price by Amount"};
constinit TResString strAdjustPricebyItem{"strAdjustPricebyItem", "Adjust Price by Item"};
constinit TResString strAdjustPricebyPercent{"strAdjustPricebyPercent", "Adjust Price by Percent"};
constinit TResString StrAdrsFromWH{"StrAdrsFromWH", "Address from Warehouse"};
constinit TResString StrAdrsToWH{"StrAdrsToWH", "Address to Warehouse"};
constinit TResString StrAvailable{"StrAvailable", "Available"};
constinit TResString StrBalancePrime{"StrBalancePrime", "Balance Prime"};
constinit TResString StrBalanceTax{"StrBalanceTax", "Balance Tax"};
constinit TResString StrBalBase{"StrBalBase", "Balance Base"};
constinit TResString strBankCurr{"strBankCurr", "Bank Currency"};
constinit TResString StrBankRekonsSum{"StrBankRekonsSum", "Bank Rekonsiliasi S Summary"};
constinit TResString StrBankRekonsSumDesc{"StrBankRekonsSumDesc", "Shows Bank Rekonsiliasi S Summary"};
constinit TResString strBaseCredit{"strBaseCredit", "Base Credit"};
constinit TResString StrBaseCurr{"StrBaseCurr", "Base Currency"};
constinit TResString strBaseDebit{"strBaseDebit", "Base Debit"};
constinit TResString StrBuiltFor{"StrBuiltFor", "Built For"};
constinit TResString StrCalcStatBal{"StrCalcStatBal", "Calc. Stat Balance"};
constinit TResString StrCancelDate{"StrCancelDate", "Cancel Date"};
constinit TResString StrCashFlowByAccount{"StrCashFlowByAccount", "Cash Flow by Account"};
constinit TResString StrCashFlowByAccountDesc{"StrCashFlowByAccountDesc", "Shows Cash Flow by Account"};
constinit TResString StrCashFlowFrom{"StrCashFlowFrom", "Cash Flow from"};
constinit TResString StrClearAfterDate{"StrClearAfterDate", "Clear After Date"};
constinit TResString StrConfirmTo{"StrConfirmTo", "Confirm to"};
constinit TResString StrCostofGoodsManufacture{"StrCostofGoodsManufacture", "Cost of Goods Manufacture"};
constinit TResString StrCostofGoodsManufactureDet{"StrCostofGoodsManufactureDet", "Cost of Goods Manufacture Detail"};
constinit TResString StrCostofGoodsManufactureDetDesc{"StrCostofGoodsManufactureDetDesc", "Shows Cost of Goods Manufacture Detail"};
constinit TResString StrCostofGoodsManufactureSum{"StrCostofGoodsManufactureSum", "Cost of Goods Manufacture Summary"};
constinit TResString StrCostofGoodsManufacturesumDesc{"StrCostofGoodsManufacturesumDesc", "Shows Cost of Goods Manufacture Summary"};
constinit TResString StrDate{"StrDate", "Date"};
constinit TResString StrDecAmt{"StrDecAmt", "Dec Amount"};
constinit TResString StrDecPrimeAmt{"StrDecPrimeAmt", "Dec Prime Amount"};
constinit TResString strDecrase{"strDecrase", "Decrease"};
constinit TResString StrDecTaxAmt{"StrDecTaxAmt", "Dec Tax Amount"};
constinit TResString StrDeduct{"StrDeduct", "Deduct"};
constinit TResString strDescHist{"strDescHist", "Description History"};
constinit TResString strDescInv{"strDescInv", "Description Invoice"};
constinit TResString StrDisByProd{"StrDisByProd", "Dis by Production"};
constinit TResString strDiscAccount{"strDiscAccount", "Discount Account"};
constinit TResString strDiscName{"strDiscName", "Discount Name"};
constinit TResString StrDisMaterial{"StrDisMaterial", "Dis Material"};
constinit TResString StrDisMOH{"StrDisMOH", "Dis MOH"};
constinit TResString StrEndingPrime{"StrEndingPrime", "Ending Prime"};
constinit TResString StrEndingTax{"StrEndingTax", "Ending Tax"};
constinit TResString StrEstCostProject{"StrEstCostProject", "Est Cost Project"};
constinit TResString StrEstCostProjectDesc{"StrEstCostProjectDesc", "Shows Est Cost Project"};
constinit TResString StrEstimationProject{"StrEstimationProject", "Estimation Project"};
constinit TResString StrEstimationProjectDesc{"StrEstimationProjectDesc", "Shows Estimation Project"};
constinit TResString StrExceptDepr{"StrExceptDepr", "Except Depreciation"};
constinit TResString StrExecutionDate{"StrExecutionDate", "Execution Date"};
constinit TResString strExpShipDate{"strExpShipDate", "Expense Ship Date"};
constinit TResString StrFinishedTime{"StrFinishedTime", "Finished Time"};
constinit TResString strFirstCount{"strFirstCount", "First Count"};
constinit TResString strFiscalPayment{"strFiscalPayment", "Fiscal Payment"};
constinit TResString strFromBank{"strFromBank", "From Bank"};
constinit TResString StrFromFinancing{"StrFromFinancing", "From Financing"};
constinit TResString StrFromInvesting{"StrFromInvesting", "From Investing"};
constinit TResString StrFromOperating{"StrFromOperating", "From Operating"};
constinit TResString StrFromWH{"StrFromWH", "From Warehouse"};
constinit TResString StrGoodsSlip{"StrGoodsSlip", "Goods Slip"};
constinit TResString StrGroupingOnly{"StrGroupingOnly", "Grouping Only"};
constinit TResString StrGroupNo{"StrGroupNo", "Group No."};
constinit TResString StrGroupTotal{"StrGroupTotal", "Group Totals Name"};
constinit TResString strIn{"strIn", "In"};
constinit TResString StrIncAmt{"StrIncAmt", "Inc Amount"};
constinit TResString StrInCharge{"StrInCharge", "In Charge"};
constinit TResString StrIncPrimeAmt{"StrIncPrimeAmt", "Inc Prime Amount"};
constinit TResString strIncrease{"strIncrease", "Increase"};
constinit TResString StrIncTaxAmt{"StrIncTaxAmt", "Inc Tax Amount"};
constinit TResString StrInvAgingDet{"StrInvAgingDet", "Inventory Aging Detail"};
constinit TResString StrInvAgingDetDesc{"StrInvAgingDetDesc", "Shows Inventory Aging Detail"};
constinit TResString StrInvAgingSum{"StrInvAgingSum", "Inventory Aging Summary"};
constinit TResString StrInvAgingSumDesc{"StrInvAgingSumDesc", "Shows Inventory Aging Summary"};
constinit TResString StrInvPaid{"StrInvPaid", "Invoice Paid"};
constinit TResString StrIsNetIncome{"StrIsNetIncome", "Is Net Income"};
constinit TResString strItemNoDesc{"strItemNoDesc", "Item No Description"};
constinit TResString StrManager{"StrManager", "Manager"};
constinit TResString StrMaterialAdjustSlip{"StrMaterialAdjustSlip", "Material Adjust Slip"};
constinit TResString StrMaterialSlip{"StrMaterialSlip", "Material Slip"};
constinit TResString STRMATERIALSTOCK{"STRMATERIALSTOCK", "Material Stock"};
constinit TResString StrMatWarehouse{"StrMatWarehouse", "Material Warehouse"};
constinit TResString strNewPrice{"strNewPrice", "New Price"};
constinit TResString StrNotYet{"StrNotYet", "Not Yet"};
constinit TResString StrOBQty{"StrOBQty", "OB Qty"};
constinit TResString StrOBValue{"StrOBValue", "OB Value"};
constinit TResString strOldPrice{"strOldPrice", "Old Price"};
constinit TResString StrOnHand{"StrOnHand", "On Hand"};
constinit TResString StrOperator{"StrOperator", "Operator"};
constinit TResString StrOthers{"StrOthers", "Others"};
constinit TResString strOut{"strOut", "Out"};
constinit TResString StrOutOfBal{"StrOutOfBal", "Out of Balance"};
constinit TResString StrOutstandingWO{"StrOutstandingWO", "Outstanding WO"};
constinit TResString StrOutstandingWOE{"StrOutstandingWOE", "Outstanding WOE"};
constinit TResString strOwingInv{"strOwingInv", "Owing Invoice"};
constinit TResString strPayDate{"strPayDate", "Pay Date"};
constinit TResString strPeriod{"strPeriod", "Period"};
constinit TResString strPIC{"strPIC", "PIC"};
constinit TResString StrPOMaterial{"StrPOMaterial", "PO Material"};
constinit TResString StrPOMOH{"StrPOMOH", "PO MOH"};
constinit TResString strPOSODate{"strPOSODate", "PO SO Date"};
constinit TResString strPOSONo{"strPOSONo", "PO SO No."};
constinit TResString strPrice{"strPrice", "Price"};
constinit TResString StrPrimeCurr{"StrPrimeCurr", "Prime Currency"};
constinit TResString StrPrimeOB{"StrPrimeOB", "Prime OB"};
constinit TResString StrPrintItems{"StrPrintItems", "Print Items"};
constinit TResString StrPrivRelFull{"StrPrivRelFull", "PR Iv REL Full"};
constinit TResString StrProductDesc{"StrProductDesc", "Product Description"};
constinit TResString StrProductNo{"StrProductNo", "Product No."};
constinit TResString StrProjectBudgetByJob{"StrProjectBudgetByJob", "Project Budget by Job"};
constinit TResString StrProjectCashFlow{"StrProjectCashFlow", "Project Cash Flow"};
constinit TResString StrProjectCashFlowComparison{"StrProjectCashFlowComparison", "Project Cash Flow Comparison"};
constinit TResString StrProjectCashFlowComparisonDesc{"StrProjectCashFlowComparisonDesc", "Shows Project Cash Flow Comparison"};
constinit TResString StrProjectCashFlowDesc{"StrProjectCashFlowDesc", "Shows Project Cash Flow"};
constinit TResString StrProjectRealCashFlow{"StrProjectRealCashFlow", "Project Real Cash Flow"};
constinit TResString StrProjectRealCashFlowDesc{"StrProjectRealCashFlowDesc", "Shows Project Real Cash Flow"};
constinit TResString StrProjectSummary{"StrProjectSummary", "Project Summary"};
constinit TResString StrProjectSummaryDesc{"StrProjectSummaryDesc", "Shows Project Summary"};
constinit TResString StrPurchInv{"StrPurchInv", "Purchase Invoice"};
constinit TResString StrPurchRet{"StrPurchRet", "Purchase Return"};
constinit TResString StrQtyAdjust{"StrQtyAdjust", "Qty Adjust"};
constinit TResString StrQtyDiff{"StrQtyDiff", "Qty Diff."};
constinit TResString strQtyIn{"strQtyIn", "Qty in"};
constinit TResString strQtyOut{"strQtyOut", "Qty Out"};
constinit TResString strQtyRecv{"strQtyRecv", "Qty Receive"};
constinit TResString StrQtyRequired{"StrQtyRequired", "Qty Required"};
constinit TResString strQtyShip{"strQtyShip", "Qty Ship"};
constinit TResString strQtyShort{"strQtyShort", "Qty Short"};
constinit TResString StrQtyTaken{"StrQtyTaken", "Qty Taken"};
constinit TResString StrQtyToFinished{"StrQtyToFinished", "Qty to Finished"};
constinit TResString strQtytoRecv{"strQtytoRecv", "Qty to Receive"};
constinit TResString strQtytoShip{"strQtytoShip", "Qty to Ship"};
constinit TResString strReconsiled{"strReconsiled", "Reconciliation SI Led"};
constinit TResString StrRecvItem{"StrRecvItem", "Receive Item"};
constinit TResString StrReffNo{"StrReffNo", "Ref No."};
constinit TResString StrRepProductionHistory{"StrRepProductionHistory", "Production History"};
constinit TResString StrRepProductionHistoryDesc{"StrRepProductionHistoryDesc", "Shows Production History"};
constinit TResString StrResultListDet{"StrResultListDet", "Result List Detail"};
constinit TResString StrResultListDetDesc{"StrResultListDetDesc", "Shows Result List Detail"};
constinit TResString strSecndCount{"strSecndCount", "Sec Nd Count"};
constinit TResString StrShowGrayColor{"StrShowGrayColor", "Show Gray Color"};
constinit TResString StrSlsDiscAcc{"StrSlsDiscAcc", "Item Sales Discount Account"};
constinit TResString StrSource{"StrSource", "Source"};
constinit TResString StrSubTitleFHigh{"StrSubTitleFHigh", "Sub Title F High"};
constinit TResString strTaxAmount{"strTaxAmount", "Tax Amount"};
constinit TResString StrTaxBaseCurr{"StrTaxBaseCurr", "Tax Base Currency"};
constinit TResString StrTaxDP{"StrTaxDP", "Tax DP"};
constinit TResString StrTaxJV{"StrTaxJV", "Tax JV"};
constinit TResString StrTaxNotYet{"StrTaxNotYet", "Tax Not Yet"};
constinit TResString StrTaxOB{"StrTaxOB", "Tax OB"};
constinit TResString StrTaxPurchInv{"StrTaxPurchInv", "Tax Purchase Invoice"};
constinit TResString StrTaxPurchRet{"StrTaxPurchRet", "Tax Purchase Return"};
constinit TResString StrTaxRecvItem{"StrTaxRecvItem", "Tax Receive Item"};
constinit TResString StrTaxVendPmt{"StrTaxVendPmt", "Tax Vendor Payment"};
constinit TResString strTotalPaid{"strTotalPaid", "Total Paid"};
constinit TResString StrTotalPrimeCurr{"StrTotalPrimeCurr", "Total Prime Currency"};
constinit TResString StrTotalValue{"StrTotalValue", "Total Value"};
constinit TResString StrTotDecrease{"StrTotDecrease", "Total Decrease"};
constinit TResString StrTotIncrease{"StrTotIncrease", "Total Increase"};
constinit TResString StrTotTax{"StrTotTax", "Total Tax"};
constinit TResString StrToWH{"StrToWH", "To Warehouse"};
constinit TResString StrTypeAdjust{"StrTypeAdjust", "Type Adjust"};
constinit TResString StrTypeCashFlow{"StrTypeCashFlow", "Type Cash Flow"};
constinit TResString StrTypeCF{"StrTypeCF", "Type Cash Flow"};
constinit TResString StrTypeDetCF{"StrTypeDetCF", "Type Detail Cash Flow"};
constinit TResString StrValueAdjust{"StrValueAdjust", "Value Adjust"};
constinit TResString StrValueBal{"StrValueBal", "Value Balance"};
constinit TResString StrValueDiff{"StrValueDiff", "Value Diff"};
constinit TResString StrValueIn{"StrValueIn", "Value in"};
constinit TResString StrValueOut{"StrValueOut", "Value Out"};
constinit TResString StrVendCurr{"StrVendCurr", "Vendor Currency"};
constinit TResString StrVendPmt{"StrVendPmt", "Vendor Payment"};
constinit TResString StrWOEQty{"StrWOEQty", "WOE Qty"};
constinit TResString StrWONo{"StrWONo", "Work Order No"};
constinit TResString StrWOQty{"StrWOQty", "WO Qty"};
constinit TResString StrYear{"StrYear", "Year"};
constinit TResString PROJ_Budget{"PROJ_Budget", "Budget"};
constinit TResString PROJ_BudgetAnalysis{"PROJ_BudgetAnalysis", "Budget Analysis"};
constinit TResString Proj_BudgetAnalysisDesc{"Proj_BudgetAnalysisDesc", "Shows Budget Analysis"};
constinit TResString PROJ_BudgetDesc{"PROJ_BudgetDesc", "Shows Budget"};
constinit TResString PROJ_BudgetDetail{"PROJ_BudgetDetail", "Budget Detail"};
constinit TResString PROJ_BudgetDetailDesc{"PROJ_BudgetDetailDesc", "Shows Budget Detail"};
constinit TResString PROJ_HistAcc{"PROJ_HistAcc", "History Account"};
constinit TResString PROJ_HistAccDesc{"PROJ_HistAccDesc", "Shows History Account"};
constinit TResString PROJ_HSpreadSheet{"PROJ_HSpreadSheet", "H Spread Sheet"};
constinit TResString PROJ_HSpreadSheetDesc{"PROJ_HSpreadSheetDesc", "Shows H Spread Sheet"};
constinit TResString PROJ_Ledger{"PROJ_Ledger", "Ledger"};
constinit TResString PROJ_LedgerDesc{"PROJ_LedgerDesc", "Shows Ledger"};
constinit TResString PROJ_List{"PROJ_List", "Project List"};
constinit TResString PROJ_ListDesc{"PROJ_ListDesc", "This report consist of project no, project name, revenue, item cost, expense and net profit(loss). "};
constinit TResString PROJ_OB{"PROJ_OB", "OB"};
constinit TResString PROJ_OBDesc{"PROJ_OBDesc", "Shows OB"};
constinit TResString PROJ_ProfitLoss{"PROJ_ProfitLoss", "Profit Loss"};
constinit TResString PROJ_ProfitLossDesc{"PROJ_ProfitLossDesc", "Shows Profit Loss"};
constinit TResString PROJ_ProfitLossMS{"PROJ_ProfitLossMS", "Profit Loss Ms"};
constinit TResString PROJ_ProfitLossMSDesc{"PROJ_ProfitLossMSDesc", "Shows Profit Loss Ms"};
constinit TResString FRBS_ARAge{"FRBS_ARAge", "Account Receivable by Age"};
constinit TResString FRBS_ARAgeDesc{"FRBS_ARAgeDesc", "Shows a breakdown of accounts receivable by age"};
constinit TResString FRBS_ARTO{"FRBS_ARTO", "A/R to"};
constinit TResString FRBS_ARTODesc{"FRBS_ARTODesc", "Shows A/R to"};
constinit TResString FRBS_CAPITAL{"FRBS_CAPITAL", "Capital"};
constinit TResString FRBS_CAPITALDesc{"FRBS_CAPITALDesc", "Shows Capital"};
constinit TResString FRBS_CASH{"FRBS_CASH", "Cash"};
constinit TResString FRBS_CASHDesc{"FRBS_CASHDesc", "Shows Cash"};
constinit TResString FRBS_FATO{"FRBS_FATO", "FA to"};
constinit TResString FRBS_FATODesc{"FRBS_FATODesc", "Shows FA to"};
constinit TResString FRBS_FIXAS{"FRBS_FIXAS", "Fixed Assets"};
constinit TResString FRBS_FIXASDesc{"FRBS_FIXASDesc", "Shows Fixed Assets"};
constinit TResString FRBS_INVTO{"FRBS_INVTO", "Invoice to"};
constinit TResString FRBS_INVTODesc{"FRBS_INVTODesc", "Shows Invoice to"};
constinit TResString FRBS_LTNW{"FRBS_LTNW", "Lt Nw"};
constinit TResString FRBS_LTNWDesc{"FRBS_LTNWDesc", "Shows Lt Nw"};
constinit TResString FRBS_TOTAST{"FRBS_TOTAST", "Total Asset"};
constinit TResString FRBS_TOTASTDesc{"FRBS_TOTASTDesc", "Shows Total Asset"};
constinit TResString FRIS_EXPENSE{"FRIS_EXPENSE", "Expense"};
constinit TResString FRIS_EXPENSEDesc{"FRIS_EXPENSEDesc", "Shows Expense"};
constinit TResString FRIS_NETINC{"FRIS_NETINC", "Net Inc"};
constinit TResString FRIS_NETINCDesc{"FRIS_NETINCDesc", "Shows Net Inc"};
constinit TResString FRIS_PAYMENT{"FRIS_PAYMENT", "Payment"};
constinit TResString FRIS_PAYMENTDesc{"FRIS_PAYMENTDesc", "Shows Payment"};
constinit TResString FRIS_PFP{"FRIS_PFP", "PFP"};
constinit TResString FRIS_PFPDesc{"FRIS_PFPDesc", "Shows PFP"};
constinit TResString FRIS_PURCH{"FRIS_PURCH", "Purchase"};
constinit TResString FRIS_PURCHDesc{"FRIS_PURCHDesc", "Shows Purchase"};
constinit TResString FRIS_SALES{"FRIS_SALES", "Sales Graph"};
constinit TResString FRIS_SALESDesc{"FRIS_SALESDesc", "Shows sales by month view in graph"};
constinit TResString FRIS_STE{"FRIS_STE", "STE"};
constinit TResString FRIS_STEDesc{"FRIS_STEDesc", "Shows STE"};
constinit TResString TITLE_COA{"TITLE_COA", "Account List Summary"};
constinit TResString TITLE_COADet{"TITLE_COADet", "Account List Details"};
constinit TResString TITLE_COMMRANGE{"TITLE_COMMRANGE", "Comm Range"};
constinit TResString TITLE_CUSTTYPE{"TITLE_CUSTTYPE", "Customer Type"};
constinit TResString TITLE_GLDET{"TITLE_GLDET", "GL Detail"};
constinit TResString TITLE_GLSUM{"TITLE_GLSUM", "GL Summary"};
constinit TResString TITLE_ITEMCATEGORYLIST{"TITLE_ITEMCATEGORYLIST", "Item Category List"};
constinit TResString TITLE_JVSUM{"TITLE_JVSUM", "JV Summary"};
constinit TResString TITLE_SHIPLIST{"TITLE_SHIPLIST", "Ship List"};
constinit TResString TITLE_TERMLIST{"TITLE_TERMLIST", "Term List"};
constinit TResString TITLE_TRBAL{"TITLE_TRBAL", "Trial Balance"};
constinit TResString TITLE_TRBALCLS{"TITLE_TRBALCLS", "Trial Balance Closing"};
constinit TResString TITLE_TRBALDESC{"TITLE_TRBALDESC", "Shows Trial Balance"};
constinit TResString TITLE_VENDLSTSUM{"TITLE_VENDLSTSUM", "Vendor List Summary"};
constinit TResString SALES_TITLE_BSPHONE{"SALES_TITLE_BSPHONE", "Business Phone"};
constinit TResString SALES_TITLE_BSPHONE2{"SALES_TITLE_BSPHONE2", "Business Phone 2"};
constinit TResString SALES_TITLE_BSPHONE_EXT{"SALES_TITLE_BSPHONE_EXT", "Business Phone Ext."};
constinit TResString SALES_TITLE_BSPHONE_EXT2{"SALES_TITLE_BSPHONE_EXT2", "Business Phone Ext. 2"};
constinit TResString SALES_TITLE_CELLULER{"SALES_TITLE_CELLULER", "Celluler"};
constinit TResString SALES_TITLE_EMAIL{"SALES_TITLE_EMAIL", "Email"};
constinit TResString SALES_TITLE_FAX{"SALES_TITLE_FAX", "Fax"};
constinit TResString SALES_TITLE_FNAME{"SALES_TITLE_FNAME", "First Name"};
constinit TResString SALES_TITLE_HMPHONE{"SALES_TITLE_HMPHONE", "Home Phone"};
constinit TResString SALES_TITLE_JOBTITLE{"SALES_TITLE_JOBTITLE", "Job Title"};
constinit TResString SALES_TITLE_LNAME{"SALES_TITLE_LNAME", "Last Name"};
constinit TResString SALES_TITLE_NOTES{"SALES_TITLE_NOTES", "Notes"};
constinit TResString SALES_TITLE_PAGER{"SALES_TITLE_PAGER", "Pager"};
constinit TResString CURR_TITLE_AP{"CURR_TITLE_AP", "A/P"};
constinit TResString CURR_TITLE_AR{"CURR_TITLE_AR", "A/R"};
constinit TResString CURR_TITLE_CHG_DATE{"CURR_TITLE_CHG_DATE", "Change Date"};
constinit TResString CURR_TITLE_COUNTRY{"CURR_TITLE_COUNTRY", "Country"};
constinit TResString CURR_TITLE_LAST_RATE{"CURR_TITLE_LAST_RATE", "Last Rate"};
constinit TResString CURR_TITLE_PDISC{"CURR_TITLE_PDISC", "P Discount"};
constinit TResString CURR_TITLE_RATE{"CURR_TITLE_RATE", "Rate"};
constinit TResString CURR_TITLE_REALIZE{"CURR_TITLE_REALIZE", "Realize"};
constinit TResString CURR_TITLE_SDISC{"CURR_TITLE_SDISC", "S Discount"};
constinit TResString CURR_TITLE_STATUS{"CURR_TITLE_STATUS", "Status"};
constinit TResString CURR_TITLE_SYMBOL{"CURR_TITLE_SYMBOL", "Symbol"};
constinit TResString CURR_TITLE_UNREAL{"CURR_TITLE_UNREAL", "Unreal"};
constinit TResString ZSC_X1{"ZSC_X1", "X1"};
constinit TResString ZSC_X1Desc{"ZSC_X1Desc", "CA-CL divided by TA. This is a measure of the net liquid assets of the firm in relation to total assets. CA - CL is known as Working Capital."};
constinit TResString ZSC_X2{"ZSC_X2", "X2"};
constinit TResString ZSC_X2Desc{"ZSC_X2Desc", "Shows X2"};
constinit TResString ZSC_X3{"ZSC_X3", "X3"};
constinit TResString ZSC_X3Desc{"ZSC_X3Desc", "Shows X3"};
constinit TResString ZSC_X4{"ZSC_X4", "X4"};
constinit TResString ZSC_X4Desc{"ZSC_X4Desc", "Shows X4"};
constinit TResString ZSC_X5{"ZSC_X5", "X5"};
constinit TResString ZSC_X5Desc{"ZSC_X5Desc", "Shows X5"};
constinit TResString AccBalance{"AccBalance", "Account Balance"};
constinit TResString AccBudget{"AccBudget", "Account Budget"};
constinit TResString AccHist{"AccHist", "Account History"};
constinit TResString AccLstDet{"AccLstDet", "Account List Detail"};
constinit TResString AccLstDetDesc{"AccLstDetDesc", "Shows Account List Detail"};
constinit TResString AccLstSum{"AccLstSum", "Account List Summary"};
constinit TResString AccLstSumDesc{"AccLstSumDesc", "Shows Account List Summary"};
constinit TResString AccntSum{"AccntSum", "Account Summary"};
constinit TResString AccntSumDesc{"AccntSumDesc", "Shows Account Summary"};
constinit TResString AllJrn{"AllJrn", "All Journal"};
constinit TResString AllJrnDesc{"AllJrnDesc", "Shows All Journal"};
constinit TResString APAgingDet{"APAgingDet", "A/P Aging Detail"};
constinit TResString APAgingDetDesc{"APAgingDetDesc", "Shows A/P Aging Detail"};
constinit TResString APAgingSum{"APAgingSum", "A/P Aging Summary"};
constinit TResString APAgingSumDesc{"APAgingSumDesc", "Shows A/P Aging Summary"};
constinit TResString APHist{"APHist", "A/P History"};
constinit TResString APHistDesc{"APHistDesc", "Shows A/P History"};
constinit TResString APSubsDet{"APSubsDet", "A/P Subsidiary Detail"};
constinit TResString APSubsDetDesc{"APSubsDetDesc", ""};
constinit TResString APSubsSum{"APSubsSum", "A/P Subsidiary Summary"};
constinit TResString APSubsSumDesc{"APSubsSumDesc", ""};
constinit TResString ARAging{"ARAging", "A/R Aging"};
constinit TResString ARAgingDesc{"ARAgingDesc", "Shows A/R Aging"};
constinit TResString ARAgingDet{"ARAgingDet", "A/R Aging Detail"};
constinit TResString ARAgingDetDesc{"ARAgingDetDesc", "Shows A/R Aging Detail"};
constinit TResString ARHist{"ARHist", "A/R History"};
constinit TResString ARHistDesc{"ARHistDesc", "Shows A/R History"};
constinit TResString ARInvPaidDet{"ARInvPaidDet", "A/R Invoice Paid Detail"};
constinit TResString ARInvPaidDetDesc{"ARInvPaidDetDesc", "Shows A/R Invoice Paid Detail"};
constinit TResString ARInvPaidSum{"ARInvPaidSum", "A/R Invoice Paid Summary"};
constinit TResString ARInvPaidSumDesc{"ARInvPaidSumDesc", "Shows A/R Invoice Paid Summary"};
constinit TResString ARStat{"ARStat", "A/R Stat"};
constinit TResString ARStatDesc{"ARStatDesc", "Shows A/R Stat"};
constinit TResString ARStatDet{"ARStatDet", "A/R Stat Detail"};
constinit TResString ARStatDetDesc{"ARStatDetDesc", "Shows A/R Stat Detail"};
constinit TResString ARStatSum{"ARStatSum", "A/R Stat Summary"};
constinit TResString ARStatSumDesc{"ARStatSumDesc", "Shows A/R Stat Summary"};
constinit TResString ARSubsDet{"ARSubsDet", "A/R Subsidiary Detail"};
constinit TResString ARSubsDetDesc{"ARSubsDetDesc", "Shows A/R Subsidiary Detail"};
constinit TResString ARSubsSum{"ARSubsSum", "A/R Subsidiary Summary"};
constinit TResString ARSubsSumDesc{"ARSubsSumDesc", "Shows A/R Subsidiary Summary"};
constinit TResString ATDet{"ATDet", "Audit Trails Detail"};
constinit TResString ATDetDesc{"ATDetDesc", "Details of Audit Trail Summary. This report also contain all journal made to correspondent transactions"};
constinit TResString ATSum{"ATSum", "Audit Trails Summary"};
constinit TResString ATSumDesc{"ATSumDesc", "Shows all changes made to all of your financial data. This report consist of modification date, modification time, editor, transaction type, changed document number, transaction description and data status"};
constinit TResString BBook{"BBook", "B Book"};
constinit TResString BBookDesc{"BBookDesc", "Shows B Book"};
constinit TResString BOMCatLst{"BOMCatLst", "BOM Cat List"};
constinit TResString BOMCatLstDesc{"BOMCatLstDesc", "Shows BOM Cat List"};
constinit TResString BOMDet{"BOMDet", "BOM Detail"};
constinit TResString BOMDetDesc{"BOMDetDesc", "Shows BOM Detail"};
constinit TResString BOMListDetail{"BOMListDetail", "BOM List Detail"};
constinit TResString BOMListDetailDesc{"BOMListDetailDesc", "Shows BOM List Detail"};
constinit TResString BOMLst{"BOMLst", "BOM List"};
constinit TResString BOMLstDesc{"BOMLstDesc", "Shows BOM List"};
constinit TResString BOMSum{"BOMSum", "BOM Summary"};
constinit TResString BOMSumDesc{"BOMSumDesc", "Shows BOM Summary"};
constinit TResString BSBudget{"BSBudget", "Balance Sheet Budget"};
constinit TResString BSBudgetDesc{"BSBudgetDesc", "Shows Balance Sheet Budget"};
constinit TResString BSBudgetPeriod{"BSBudgetPeriod", "Balance Sheet Budget Period"};
constinit TResString BSBudgetPeriodDesc{"BSBudgetPeriodDesc", "Shows Balance Sheet Budget Period"};
constinit TResString BSCompareBudgetMultiPeriod{"BSCompareBudgetMultiPeriod", "Balance Sheet Compare Budget Multi Period"};
constinit TResString BSCompareBudgetMultiPeriodDesc{"BSCompareBudgetMultiPeriodDesc", "Shows Balance Sheet Compare Budget Multi Period"};
constinit TResString BSComSiz{"BSComSiz", "Balance Sheet Com Size"};
constinit TResString BSComSizDesc{"BSComSizDesc", "Shows Balance Sheet Com Size"};
constinit TResString BSMonth{"BSMonth", "Balance Sheet Month"};
constinit TResString BSMonthDesc{"BSMonthDesc", "Shows Balance Sheet Month"};
constinit TResString BSMultiPeriod{"BSMultiPeriod", "Balance Sheet Multi Period"};
constinit TResString BSMultiPeriodDesc{"BSMultiPeriodDesc", "Shows Balance Sheet Multi Period"};
constinit TResString BSParentScontro{"BSParentScontro", "Balance Sheet Parent S Cont RO"};
constinit TResString BSParentScontroDesc{"BSParentScontroDesc", "Shows Balance Sheet Parent S Cont RO"};
constinit TResString BSSimple{"BSSimple", "Balance Sheet Simple"};
constinit TResString BSSimpleDesc{"BSSimpleDesc", "Shows Balance Sheet Simple"};
constinit TResString BSYear{"BSYear", "Balance Sheet Year"};
constinit TResString BSYearDesc{"BSYearDesc", "Shows Balance Sheet Year"};
constinit TResString BY_CURRENCY{"BY_CURRENCY", "By Currency"};
constinit TResString BY_CUST_TYPE{"BY_CUST_TYPE", "By Customer Type"};
constinit TResString CancelProductionListSum{"CancelProductionListSum", "Cancel Production List Summary"};
constinit TResString CancelProductionListSumDesc{"CancelProductionListSumDesc", "Shows Cancel Production List Summary"};
constinit TResString CBalDet{"CBalDet", "Customer Balance Detail"};
constinit TResString CBalDetDesc{"CBalDetDesc", "Shows Customer Balance Detail"};
constinit TResString CBalSum{"CBalSum", "Customer Balance Summary"};
constinit TResString CBalSumDesc{"CBalSumDesc", "Shows Customer Balance Summary"};
constinit TResString CBDisbJrn{"CBDisbJrn", "Cash Bank Disbursement Journal"};
constinit TResString CBDisbJrnDesc{"CBDisbJrnDesc", "Shows Cash Bank Disbursement Journal"};
constinit TResString CBList{"CBList", "Cash Bank List"};
constinit TResString CBListDesc{"CBListDesc", "Shows Cash Bank List"};
constinit TResString CBPostDated{"CBPostDated", "Cash Bank Post Dated"};
constinit TResString CBPostDatedDesc{"CBPostDatedDesc", "Shows Cash Bank Post Dated"};
constinit TResString CBRcptJrn{"CBRcptJrn", "Cash Bank Rcpt Journal"};
constinit TResString CBRcptJrnDesc{"CBRcptJrnDesc", "Shows Cash Bank Rcpt Journal"};
constinit TResString CBReconcile{"CBReconcile", "Cash Bank Reconcile"};
constinit TResString CBReconcileDesc{"CBReconcileDesc", "Shows Cash Bank Reconcile"};
constinit TResString CFAgingAP{"CFAgingAP", "Cash Flow Aging A/P"};
constinit TResString CFAgingAPDesc{"CFAgingAPDesc", "Shows Cash Flow Aging A/P"};
constinit TResString CFAgingAR{"CFAgingAR", "Cash Flow Aging A/R"};
constinit TResString CFAgingARDesc{"CFAgingARDesc", "Shows Cash Flow Aging A/R"};
constinit TResString CFHistoryAP{"CFHistoryAP", "Cash Flow History A/P"};
constinit TResString CFHistoryAPDesc{"CFHistoryAPDesc", "Shows Cash Flow History A/P"};
constinit TResString CFHistoryAR{"CFHistoryAR", "Cash Flow History A/R"};
constinit TResString CFHistoryARDesc{"CFHistoryARDesc", "Shows Cash Flow History A/R"};
constinit TResString CList{"CList", "Customer List"};
constinit TResString CListDesc{"CListDesc", "Shows Customer List"};
constinit TResString CListDet{"CListDet", "Customer List Detail"};
constinit TResString CListDetDesc{"CListDetDesc", "Shows Customer List Detail"};
constinit TResString CListSumCurr{"CListSumCurr", "Customer List Summary Currency"};
constinit TResString CListSumCurrDesc{"CListSumCurrDesc", "Shows Customer List Summary Currency"};
constinit TResString CListSumType{"CListSumType", "Customer List Summary Type"};
constinit TResString CListSumTypeDesc{"CListSumTypeDesc", "Shows Customer List Summary Type"};
constinit TResString CMDet{"CMDet", "CM Detail"};
constinit TResString CMDetDesc{"CMDetDesc", "Shows CM Detail"};
constinit TResString CMSum{"CMSum", "CM Summary"};
constinit TResString CMSumDesc{"CMSumDesc", "Shows CM Summary"};
constinit TResString CnfmAR{"CnfmAR", "Confirmation of A/R"};
constinit TResString CnfmARDesc{"CnfmARDesc", "Shows Confirmation of A/R"};
constinit TResString ColRepDet{"ColRepDet", "Detail"};
constinit TResString ColRepDetDesc{"ColRepDetDesc", "Shows Detail"};
constinit TResString ColRepSum{"ColRepSum", "Summary"};
constinit TResString ColRepSumDesc{"ColRepSumDesc", "Shows Summary"};
constinit TResString COL_TITLE_NAME{"COL_TITLE_NAME", "Name"};
constinit TResString COL_TITLE_NO{"COL_TITLE_NO", "No."};
constinit TResString ComRange{"ComRange", "Com Range"};
constinit TResString ComRangeDesc{"ComRangeDesc", "Shows Com Range"};
constinit TResString ConversionCostList{"ConversionCostList", "Conversion Cost List"};
constinit TResString ConversionCostListDesc{"ConversionCostListDesc", "Shows Conversion Cost List"};
constinit TResString ConvStandardCostHistory{"ConvStandardCostHistory", "Conversion Standard Cost History"};
constinit TResString ConvStandardCostHistoryDesc{"ConvStandardCostHistoryDesc", "Shows Conversion Standard Cost History"};
constinit TResString ConvStandardCostList{"ConvStandardCostList", "Conversion Standard Cost List"};
constinit TResString ConvStandardCostListDesc{"ConvStandardCostListDesc", "Shows Conversion Standard Cost List"};
constinit TResString CostByProdDet{"CostByProdDet", "Cost by Production Detail"};
constinit TResString CostByProdDetDesc{"CostByProdDetDesc", "Shows Cost by Production Detail"};
constinit TResString CostByProdSum{"CostByProdSum", "Cost by Production Summary"};
constinit TResString CostByProdSumDesc{"CostByProdSumDesc", "Shows Cost by Production Summary"};
constinit TResString CostofGoodsMfg{"CostofGoodsMfg", "Cost of Goods Manufacturing"};
constinit TResString CostofGoodsMfgDesc{"CostofGoodsMfgDesc", "Shows Cost of Goods Manufacturing"};
constinit TResString CostOfProd{"CostOfProd", "Cost of Production"};
constinit TResString CostOfProdDesc{"CostOfProdDesc", "Shows Cost of Production"};
constinit TResString CPmtDet{"CPmtDet", "Customer Payment Detail"};
constinit TResString CPmtDetDesc{"CPmtDetDesc", "Shows Customer Payment Detail"};
constinit TResString CPmtList{"CPmtList", "Customer Payment List"};
constinit TResString CPmtSum{"CPmtSum", "Customer Payment Summary"};
constinit TResString CPmtSumDesc{"CPmtSumDesc", "Shows Customer Payment Summary"};
constinit TResString CReceiptDet{"CReceiptDet", "Customer Receipt Detail"};
constinit TResString CReceiptDetDesc{"CReceiptDetDesc", "Shows Customer Receipt Detail"};
constinit TResString CReceiptList{"CReceiptList", "Customer Receipt List"};
constinit TResString CReceiptListDesc{"CReceiptListDesc", ""};
constinit TResString CReceiptSum{"CReceiptSum", "Customer Receipt Summary"};
constinit TResString CReceiptSumDesc{"CReceiptSumDesc", "Shows Customer Receipt Summary"};
constinit TResString CurDet{"CurDet", "Current Detail"};
constinit TResString CurDetDesc{"CurDetDesc", "Shows Current Detail"};
constinit TResString CurList{"CurList", "Current List"};
constinit TResString CurSum{"CurSum", "Current Summary"};
constinit TResString CurSumDesc{"CurSumDesc", "Shows Current Summary"};
constinit TResString CustRepDesc{"CustRepDesc", "Shows Customer Report"};
constinit TResString CustType{"CustType", "Customer Type"};
constinit TResString CustTypeDesc{"CustTypeDesc", "Shows Customer Type"};
constinit TResString CustVenName{"CustVenName", "Customer Vendor Name"};
constinit TResString CustVenNo{"CustVenNo", "Customer Vendor No."};
constinit TResString DefDisc{"DefDisc", "Default Discount"};
constinit TResString DefectAnalysis{"DefectAnalysis", "Defect Analysis"};
constinit TResString DefectAnalysisDesc{"DefectAnalysisDesc", "Shows Defect Analysis"};
constinit TResString DefectHistory{"DefectHistory", "Defect History"};
constinit TResString DefectHistoryDesc{"DefectHistoryDesc", "Shows Defect History"};
constinit TResString DelOrdHistory{"DelOrdHistory", "Del Order History"};
constinit TResString DelOrdHistoryDesc{"DelOrdHistoryDesc", "Shows Del Order History"};
constinit TResString DelOrdListDet{"DelOrdListDet", "Del Order List Detail"};
constinit TResString DelOrdListDetDesc{"DelOrdListDetDesc", "Shows Del Order List Detail"};
constinit TResString DelOrdListSum{"DelOrdListSum", "Del Order List Summary"};
constinit TResString DelOrdListSumDesc{"DelOrdListSumDesc", "Shows Del Order List Summary"};
constinit TResString DeptAccHist{"DeptAccHist", "Department Account History"};
constinit TResString DeptAccHistDesc{"DeptAccHistDesc", "Shows Department Account History"};
constinit TResString DeptFS{"DeptFS", "Department FS"};
constinit TResString DeptFSDesc{"DeptFSDesc", "Shows Department FS"};
constinit TResString DeptHist{"DeptHist", "Department History"};
constinit TResString DeptHistDesc{"DeptHistDesc", "Shows Department History"};
constinit TResString DeptList{"DeptList", "Department List"};
constinit TResString DeptListDesc{"DeptListDesc", "Shows Department List"};
constinit TResString DeptProfitLossMS{"DeptProfitLossMS", "Department Profit Loss Ms"};
constinit TResString DeptProfitLossMSDesc{"DeptProfitLossMSDesc", "Shows Department Profit Loss Ms"};
constinit TResString DeptProfitLossSS{"DeptProfitLossSS", "Department Profit Loss Ss"};
constinit TResString DeptProfitLossSSDesc{"DeptProfitLossSSDesc", "Shows Department Profit Loss Ss"};
constinit TResString Dept_Budget{"Dept_Budget", "Department Budget (Summary)"};
constinit TResString Dept_BudgetAnalysis{"Dept_BudgetAnalysis", "Department Budget Analysis"};
constinit TResString Dept_BudgetAnalysisDesc{"Dept_BudgetAnalysisDesc", "Shows report of Departments budget analysis"};
constinit TResString Dept_BudgetDesc{"Dept_BudgetDesc", "This report consist of department no, department name, budget revenue,budget item cost, budget expense, and budget profit(loss)"};
constinit TResString Dept_BudgetDetail{"Dept_BudgetDetail", "Department Budget (Detail)"};
constinit TResString Dept_BudgetDetailDesc{"Dept_BudgetDetailDesc", "Shows List of Department Budget"};
constinit TResString DEPT_OB{"DEPT_OB", "Department OB"};
constinit TResString Dept_OBDesc{"Dept_OBDesc", "Shows Department OB"};
constinit TResString DftPenyu{"DftPenyu", "Depreciation List"};
constinit TResString DftPenyuDesc{"DftPenyuDesc", "Shows depreciation of fixed asset according to Direktorat Jendral Pajak Departemen Keuangan RI rules. This report only available for fiscal fixed asset"};
constinit TResString DirectVariance{"DirectVariance", "Direct Variance"};
constinit TResString DirectVarianceDesc{"DirectVarianceDesc", "Shows Direct Variance"};
constinit TResString DMDet{"DMDet", "DM Detail"};
constinit TResString DMDetDesc{"DMDetDesc", "Shows DM Detail"};
constinit TResString DMSum{"DMSum", "DM Summary"};
constinit TResString DMSumDesc{"DMSumDesc", "Shows DM Summary"};
constinit TResString DPmtDet{"DPmtDet", "D Payment Detail"};
constinit TResString DPmtDetDesc{"DPmtDetDesc", "Shows D Payment Detail"};
constinit TResString DPmtSum{"DPmtSum", "D Payment Summary"};
constinit TResString DPmtSumDesc{"DPmtSumDesc", "Shows D Payment Summary"};
constinit TResString DPS_ASSETTO{"DPS_ASSETTO", "Asset to"};
constinit TResString DPS_ASSETTODesc{"DPS_ASSETTODesc", "Shows Asset to"};
constinit TResString DPS_LEVR{"DPS_LEVR", "Leverage"};
constinit TResString DPS_LEVRDesc{"DPS_LEVRDesc", "Shows Leverage"};
constinit TResString DPS_RETEQTY{"DPS_RETEQTY", "Return Equivalent Ty"};
constinit TResString DPS_RETEQTYDesc{"DPS_RETEQTYDesc", "Shows Return Equivalent Ty"};
constinit TResString DPS_RETSALES{"DPS_RETSALES", "Return Sales"};
constinit TResString DPS_RETSALESDesc{"DPS_RETSALESDesc", "Shows Return Sales"};
constinit TResString DuPont{"DuPont", "DU PO Nt"};
constinit TResString DuPontDesc{"DuPontDesc", "Shows DU PO Nt"};
constinit TResString FAHisSum{"FAHisSum", "Fixed Asset History"};
constinit TResString FAHisSumDesc{"FAHisSumDesc", "History report of fixed asset. This report consist of acquisition date, usage date, depreciation date and disposal date."};
constinit TResString FAJrnDet{"FAJrnDet", "Fixed Asset Journal Detail"};
constinit TResString FAJrnDetDesc{"FAJrnDetDesc", "Details of Fixed Asset Journal List Summary"};
constinit TResString FAJrnSum{"FAJrnSum", "FA Journal Summary"};
constinit TResString FAJrnSumDesc{"FAJrnSumDesc", "Shows FA Journal Summary"};
constinit TResString FALstByFAType{"FALstByFAType", "Fixed Asset List - by Fixed Asset Type"};
constinit TResString FALstByFATypeDesc{"FALstByFATypeDesc", "Details of  Fixed Asset List Summary by Fixed Asset Type"};
constinit TResString FALstByFisFA{"FALstByFisFA", "Fixed Asset List - by Fiscal Type"};
constinit TResString FALstByFisFADesc{"FALstByFisFADesc", "Details of  Fixed Asset List Summary by Fiscal Fixed Asset Type"};
constinit TResString FALstDet{"FALstDet", "FA List Detail"};
constinit TResString FALstDetDesc{"FALstDetDesc", "Shows FA List Detail"};
constinit TResString FALstSum{"FALstSum", "Fixed Asset List"};
constinit TResString FALstSumDesc{"FALstSumDesc", "Shows summary of fixed assets in your company. This report consist of asset name, asset accounts, asset cost, acquisition date and depreciation method. "};
constinit TResString FA_Group{"FA_Group", "FA Group"};
constinit TResString FA_Type{"FA_Type", "Fixed Asset Type"};
constinit TResString FA_TypeDesc{"FA_TypeDesc", "Shows Fixed Asset Type List"};
constinit TResString FHGraph{"FHGraph", "FH Graph"};
constinit TResString FHGraphDesc{"FHGraphDesc", "Shows FH Graph"};
constinit TResString FinHigh{"FinHigh", "Fin High"};
constinit TResString FinHighDesc{"FinHighDesc", "Shows Fin High"};
constinit TResString Fiscal_FA_Type{"Fiscal_FA_Type", "Fiscal Fixed Asset Type"};
constinit TResString Fiscal_FA_TypeDesc{"Fiscal_FA_TypeDesc", "Shows Fiscal Fixed Asset Type List"};
constinit TResString FRevBS{"FRevBS", "F Revenue Bs"};
constinit TResString FRevBSDesc{"FRevBSDesc", "Shows F Revenue Bs"};
constinit TResString FRevIS{"FRevIS", "F Revenue Is"};
constinit TResString FRevISDesc{"FRevISDesc", "Shows F Revenue Is"};
constinit TResString GLBalance{"GLBalance", "GL Balance"};
constinit TResString GLBalanceDesc{"GLBalanceDesc", "Shows GL Balance"};
constinit TResString GLBudget{"GLBudget", "GL Budget"};
constinit TResString GLBudgetDesc{"GLBudgetDesc", "Shows GL Budget"};
constinit TResString GLDET_DESC{"GLDET_DESC", "Shows GL Detail"};
constinit TResString GLHist{"GLHist", "GL History"};
constinit TResString GLHistDesc{"GLHistDesc", "Shows GL History"};
constinit TResString GLPur{"GLPur", "GL Purchase"};
constinit TResString GLPurDesc{"GLPurDesc", "Shows GL Purchase"};
constinit TResString GLSal{"GLSal", "GL Sal"};
constinit TResString GLSalDesc{"GLSalDesc", "Shows GL Sal"};
constinit TResString GLSum{"GLSum", "GL Summary"};
constinit TResString GLSumDesc{"GLSumDesc", "Shows GL Summary"};
constinit TResString GLSUM_Desc{"GLSUM_Desc", "Shows GL Summary"};
constinit TResString GroupingList{"GroupingList", "Grouping List"};
constinit TResString IndirectVariance{"IndirectVariance", "Indirect Variance"};
constinit TResString IndirectVarianceDesc{"IndirectVarianceDesc", "Shows Indirect Variance"};
constinit TResString InvAdjDet{"InvAdjDet", "Inventory Adjustment Detail"};
constinit TResString InvAdjDetDesc{"InvAdjDetDesc", "Shows Inventory Adjustment Detail"};
constinit TResString InvAdjList{"InvAdjList", "Inventory Adjustment List"};
constinit TResString InvAdjSum{"InvAdjSum", "Inventory Adjustment Summary"};
constinit TResString InvAdjSumDesc{"InvAdjSumDesc", "Shows Inventory Adjustment Summary"};
constinit TResString InvAnalysDet{"InvAnalysDet", "Inventory Analysis Detail"};
constinit TResString InvAnalysDetDesc{"InvAnalysDetDesc", "Shows Inventory Analysis Detail"};
constinit TResString InvAnalysSum{"InvAnalysSum", "Inventory Analysis Summary"};
constinit TResString InvAnalysSumDesc{"InvAnalysSumDesc", "Shows Inventory Analysis Summary"};
constinit TResString InvJrn{"InvJrn", "Invoice Journal"};
constinit TResString InvJrnDesc{"InvJrnDesc", "Shows Invoice Journal"};
constinit TResString InvLisDet{"InvLisDet", "Invoice List Detail"};
constinit TResString InvLisDetDesc{"InvLisDetDesc", "Shows Invoice List Detail"};
constinit TResString InvLisSum{"InvLisSum", "Invoice List Summary"};
constinit TResString InvLisSumDesc{"InvLisSumDesc", "Shows Invoice List Summary"};
constinit TResString InvPaidDet{"InvPaidDet", "Invoice Paid Detail"};
constinit TResString InvPaidDetDesc{"InvPaidDetDesc", "Shows Invoice Paid Detail"};
constinit TResString InvPaidSum{"InvPaidSum", "Invoice Paid Summary"};
constinit TResString InvPaidSumDesc{"InvPaidSumDesc", "Shows Invoice Paid Summary"};
constinit TResString InvRMA{"InvRMA", "Invoice RMA"};
constinit TResString InvRMADesc{"InvRMADesc", "Shows Invoice RMA"};
constinit TResString InvSCard{"InvSCard", "Invoice S Card"};
constinit TResString InvSCardControlQty{"InvSCardControlQty", "Inventory Stock Card (Control Qty)"};
constinit TResString InvSCardControlQtyDesc{"InvSCardControlQtyDesc", "Shows Inventory Stock Card (Control Qty)"};
constinit TResString InvSCardDesc{"InvSCardDesc", "Shows Invoice S Card"};
constinit TResString InvStat{"InvStat", "Invoice Stat"};
constinit TResString InvStatDesc{"InvStatDesc", "Shows Invoice Stat"};
constinit TResString InvValDet{"InvValDet", "Inventory Value Detail"};
constinit TResString InvValDetDesc{"InvValDetDesc", "Shows Inventory Value Detail"};
constinit TResString InvValDetFIFO{"InvValDetFIFO", "Inventory Value Detail Fifo"};
constinit TResString InvValDetFIFODesc{"InvValDetFIFODesc", "Shows Inventory Value Detail Fifo"};
constinit TResString InvValSum{"InvValSum", "Inventory Value Summary"};
constinit TResString InvValSumDesc{"InvValSumDesc", "Shows Inventory Value Summary"};
constinit TResString ISBudget{"ISBudget", "Income Statement Budget"};
constinit TResString ISBudgetDesc{"ISBudgetDesc", "Shows Income Statement Budget"};
constinit TResString ISBudgetPeriod{"ISBudgetPeriod", "Income Statement Budget Period"};
constinit TResString ISBudgetPeriodDesc{"ISBudgetPeriodDesc", "Shows Income Statement Budget Period"};
constinit TResString ISCompareBudgetMultiPeriod{"ISCompareBudgetMultiPeriod", "Income Statement Compare Budget Multi Period"};
constinit TResString ISCompareBudgetMultiPeriodDesc{"ISCompareBudgetMultiPeriodDesc", "Shows Income Statement Compare Budget Multi Period"};
constinit TResString ISComSiz{"ISComSiz", "Income Statement Com Size"};
constinit TResString ISComSizDesc{"ISComSizDesc", "Shows Income Statement Com Size"};
constinit TResString ISMonth{"ISMonth", "Income Statement Month"};
constinit TResString ISMonthDesc{"ISMonthDesc", "Shows Income Statement Month"};
constinit TResString ISMultiPeriod{"ISMultiPeriod", "Income Statement Multi Period"};
constinit TResString ISMultiPeriodDesc{"ISMultiPeriodDesc", "Shows Income Statement Multi Period"};
constinit TResString ISSimple{"ISSimple", "Income Statement Simple"};
constinit TResString ISSimpleDesc{"ISSimpleDesc", "Shows Income Statement Simple"};
constinit TResString ISYear{"ISYear", "Income Statement Year"};
constinit TResString ISYearDesc{"ISYearDesc", "Shows Income Statement Year"};
constinit TResString ISYeartoDate{"ISYeartoDate", "Income Statement Year to Date"};
constinit TResString ISYeartoDateDesc{"ISYeartoDateDesc", "Shows Income Statement Year to Date"};
constinit TResString ItByWH{"ItByWH", "Item by Warehouse"};
constinit TResString ItByWHDesc{"ItByWHDesc", "Shows Item by Warehouse"};
constinit TResString ItemCatList{"ItemCatList", "Item Cat List"};
constinit TResString ItemCatListDesc{"ItemCatListDesc", "Shows Item Cat List"};
constinit TResString ItemReorder{"ItemReorder", "Item Reorder"};
constinit TResString ItemStandardCostList{"ItemStandardCostList", "Item Standard Cost List"};
constinit TResString ItemStandardCostListDesc{"ItemStandardCostListDesc", "Shows Item Standard Cost List"};
constinit TResString ItmAdjPrice{"ItmAdjPrice", "Item Adjustment Price"};
constinit TResString ItmHistory{"ItmHistory", "Item History"};
constinit TResString ItmHistoryDesc{"ItmHistoryDesc", "Shows Item History"};
constinit TResString ItTransDet{"ItTransDet", "Item Transaction Detail"};
constinit TResString ItTransDetDesc{"ItTransDetDesc", "Shows Item Transaction Detail"};
constinit TResString ItTransList{"ItTransList", "Item Transaction List"};
constinit TResString ItTransSum{"ItTransSum", "Item Transaction Summary"};
constinit TResString ItTransSumDesc{"ItTransSumDesc", "Shows Item Transaction Summary"};
constinit TResString I_PROJECTLINKEDCUSTNAME{"I_PROJECTLINKEDCUSTNAME", "I Project Linked Customer Name"};
constinit TResString I_PROJECTLINKEDCUSTNO{"I_PROJECTLINKEDCUSTNO", "I Project Linked Customer No."};
constinit TResString JobDept{"JobDept", "Job Department"};
constinit TResString JobDeptDesc{"JobDeptDesc", "Shows Job Department"};
constinit TResString JobDet{"JobDet", "Job Detail"};
constinit TResString JobDetDesc{"JobDetDesc", "Shows Job Detail"};
constinit TResString JobExp{"JobExp", "Job Expense"};
constinit TResString JobExpDesc{"JobExpDesc", "Shows Job Expense"};
constinit TResString JobHistDDesc{"JobHistDDesc", "Shows Job History Detail"};
constinit TResString JobHistDet{"JobHistDet", "Job History Detail"};
constinit TResString JobHistDet_Jurnal{"JobHistDet_Jurnal", "Job History Detail Jurnal"};
constinit TResString JobHistDet_JurnalDesc{"JobHistDet_JurnalDesc", "Shows Job History Detail Jurnal"};
constinit TResString JobHistSDesc{"JobHistSDesc", "Shows Job History Summary"};
constinit TResString JobHistSum{"JobHistSum", "Job History Summary"};
constinit TResString JobItem{"JobItem", "Job Item"};
constinit TResString JobItemDesc{"JobItemDesc", "Shows Job Item"};
constinit TResString JobProject{"JobProject", "Job Project"};
constinit TResString JobProjectDesc{"JobProjectDesc", "Shows Job Project"};
constinit TResString JobRODesc{"JobRODesc", "Shows Job Roll Over"};
constinit TResString JobRollOver{"JobRollOver", "Job Roll Over"};
constinit TResString JobSum{"JobSum", "Job Summary"};
constinit TResString JobSumDesc{"JobSumDesc", "Shows Job Summary"};
constinit TResString JVDet{"JVDet", "JV Detail"};
constinit TResString JVDetDesc{"JVDetDesc", "Shows JV Detail"};
constinit TResString JVSum{"JVSum", "JV Summary"};
constinit TResString JVSumDesc{"JVSumDesc", "Shows JV Summary"};
constinit TResString LineDescCustomFS{"LineDescCustomFS", "Line Description Custom FS"};
constinit TResString LRatioDet{"LRatioDet", "L Ratio Detail"};
constinit TResString LRatioDetDesc{"LRatioDetDesc", "Shows L Ratio Detail"};
constinit TResString LRatioSum{"LRatioSum", "L Ratio Summary"};
constinit TResString LRatioSumDesc{"LRatioSumDesc", "Shows L Ratio Summary"};
constinit TResString MaterialAdjustmentListSum{"MaterialAdjustmentListSum", "Material Adjustment List Summary"};
constinit TResString MaterialAdjustmentListSumDesc{"MaterialAdjustmentListSumDesc", "Shows Material Adjustment List Summary"};
constinit TResString MaterialReleaseList{"MaterialReleaseList", "Material Release List"};
constinit TResString MaterialReleaseListDesc{"MaterialReleaseListDesc", "Shows Material Release List"};
constinit TResString MaterialReleaseListDet{"MaterialReleaseListDet", "Material Release List Detail"};
constinit TResString MaterialReleaseListDetDesc{"MaterialReleaseListDetDesc", "Shows Material Release List Detail"};
constinit TResString MaterialResultList{"MaterialResultList", "Material Result List"};
constinit TResString MaterialResultListDesc{"MaterialResultListDesc", "Shows Material Result List"};
constinit TResString MissAccCustomFS{"MissAccCustomFS", "Miss Account Custom FS"};
constinit TResString MultiAccCustomFS{"MultiAccCustomFS", "Multi Account Custom FS"};
constinit TResString MutasiByItem{"MutasiByItem", "Mutasi by Item"};
constinit TResString MutasiByItemDesc{"MutasiByItemDesc", "Shows Mutasi by Item"};
constinit TResString MutasiByWareHs{"MutasiByWareHs", "Mutasi by Warehouse"};
constinit TResString MutasiByWareHsDEsc{"MutasiByWareHsDEsc", "Mutasi by Warehouse D ESC"};
constinit TResString MutasiByWareHsSum{"MutasiByWareHsSum", "Mutasi by Warehouse Summary"};
constinit TResString MutasiByWareHsSumDesc{"MutasiByWareHsSumDesc", "Shows Mutasi by Warehouse Summary"};
constinit TResString OpenAP{"OpenAP", "Open A/P"};
constinit TResString OpenAPDesc{"OpenAPDesc", "Shows Open A/P"};
constinit TResString OpenInv{"OpenInv", "Open Invoice"};
constinit TResString OpenInvDesc{"OpenInvDesc", "Shows Open Invoice"};
constinit TResString PayableDisc{"PayableDisc", "Payable Discount"};
constinit TResString PayableDue{"PayableDue", "Payable Due"};
constinit TResString PCFDet{"PCFDet", "PCF Detail"};
constinit TResString PCFDetDesc{"PCFDetDesc", "Shows PCF Detail"};
constinit TResString PCFSum{"PCFSum", "PCF Summary"};
constinit TResString PCFSumDesc{"PCFSumDesc", "Shows PCF Summary"};
constinit TResString PerhitSem{"PerhitSem", "Difference Interim Depreciation"};
constinit TResString PerhitSemDesc{"PerhitSemDesc", "Shows difference calculation of accounting depreciation and tax depreciation. "};
constinit TResString PersonInchargeList{"PersonInchargeList", "Person in Charge List"};
constinit TResString PersonInchargeListDesc{"PersonInchargeListDesc", "Shows Person in Charge List"};
constinit TResString PhyInvWS{"PhyInvWS", "PHY Invoice Worksheet"};
constinit TResString PhyInvWSDesc{"PhyInvWSDesc", "Shows PHY Invoice Worksheet"};
constinit TResString PObyItem{"PObyItem", "PO by Item"};
constinit TResString PObyItemDesc{"PObyItemDesc", "Shows PO by Item"};
constinit TResString PObyShip{"PObyShip", "PO by Ship"};
constinit TResString PObyShipDesc{"PObyShipDesc", "Shows PO by Ship"};
constinit TResString PObyVendDesc{"PObyVendDesc", "Shows PO by Vendor Summary"};
constinit TResString PObyVendDet{"PObyVendDet", "PO by Vendor Detail"};
constinit TResString PObyVendDetDesc{"PObyVendDetDesc", "Shows PO by Vendor Detail"};
constinit TResString PObyVendSum{"PObyVendSum", "PO by Vendor Summary"};
constinit TResString POHistSummary{"POHistSummary", "PO History Summary"};
constinit TResString POHistSummaryDesc{"POHistSummaryDesc", "Shows PO History Summary"};
constinit TResString POListDet{"POListDet", "PO List Detail"};
constinit TResString POListDetDesc{"POListDetDesc", "Shows PO List Detail"};
constinit TResString POListSummary{"POListSummary", "PO List Summary"};
constinit TResString POListSummaryDesc{"POListSummaryDesc", "Shows PO List Summary"};
constinit TResString ProdAdjDet{"ProdAdjDet", "Production Adjustment Detail"};
constinit TResString ProdAdjDetDesc{"ProdAdjDetDesc", "Shows Production Adjustment Detail"};
constinit TResString ProdAdjLst{"ProdAdjLst", "Production Adjustment List"};
constinit TResString ProdAdjLstDesc{"ProdAdjLstDesc", "Shows Production Adjustment List"};
constinit TResString ProdAdjSum{"ProdAdjSum", "Production Adjustment Summary"};
constinit TResString ProdAdjSumDesc{"ProdAdjSumDesc", "Shows Production Adjustment Summary"};
constinit TResString ProdCatDetComp{"ProdCatDetComp", "Production Cat Detail Comparison"};
constinit TResString ProdCatDetCompDesc{"ProdCatDetCompDesc", "Shows Production Cat Detail Comparison"};
constinit TResString ProdCatDetProduct{"ProdCatDetProduct", "Production Cat Detail Product"};
constinit TResString ProdCatDetProductDesc{"ProdCatDetProductDesc", "Shows Production Cat Detail Product"};
constinit TResString ProdCatSum{"ProdCatSum", "Production Cat Summary"};
constinit TResString ProdCatSumDesc{"ProdCatSumDesc", "Shows Production Cat Summary"};
constinit TResString ProdDisDet{"ProdDisDet", "Production Dis Detail"};
constinit TResString ProdDisDetDesc{"ProdDisDetDesc", "Shows Production Dis Detail"};
constinit TResString ProdDisLst{"ProdDisLst", "Production Dis List"};
constinit TResString ProdDisLstDesc{"ProdDisLstDesc", "Shows Production Dis List"};
constinit TResString ProdDisSum{"ProdDisSum", "Production Dis Summary"};
constinit TResString ProdDisSumDesc{"ProdDisSumDesc", "Shows Production Dis Summary"};
constinit TResString ProdHistDetDate{"ProdHistDetDate", "Production History Detail Date"};
constinit TResString ProdHistDetDateDesc{"ProdHistDetDateDesc", "Shows Production History Detail Date"};
constinit TResString ProdHistDetEvents{"ProdHistDetEvents", "Production History Detail Events"};
constinit TResString ProdHistDetEventsDesc{"ProdHistDetEventsDesc", "Shows Production History Detail Events"};
constinit TResString ProdOrderDetCost{"ProdOrderDetCost", "Production Order Detail Cost"};
constinit TResString ProdOrderDetCostDesc{"ProdOrderDetCostDesc", "Shows Production Order Detail Cost"};
constinit TResString ProdOrderLst{"ProdOrderLst", "Production Order List"};
constinit TResString ProdOrderLstDesc{"ProdOrderLstDesc", "Shows Production Order List"};
constinit TResString ProdOrderSum{"ProdOrderSum", "Production Order Summary"};
constinit TResString ProdOrderSumDesc{"ProdOrderSumDesc", "Shows Production Order Summary"};
constinit TResString ProductionDepartmentList{"ProductionDepartmentList", "Production Department List"};
constinit TResString ProductionDepartmentListDesc{"ProductionDepartmentListDesc", "Shows Production Department List"};
constinit TResString ProductionJournal{"ProductionJournal", "Production Journal"};
constinit TResString ProductionJournalDesc{"ProductionJournalDesc", "Shows Production Journal"};
constinit TResString ProductMaterialStatusList{"ProductMaterialStatusList", "Product Material Status List"};
constinit TResString ProductMaterialStatusListDesc{"ProductMaterialStatusListDesc", "Shows Product Material Status List"};
constinit TResString ProjectProfitLossMS{"ProjectProfitLossMS", "Project Profit Loss Ms"};
constinit TResString ProjectProfitLossSS{"ProjectProfitLossSS", "Project Profit Loss Ss"};
constinit TResString ProjInvWS{"ProjInvWS", "Project Invoice Worksheet"};
constinit TResString ProjInvWSDesc{"ProjInvWSDesc", "Shows Project Invoice Worksheet"};
constinit TResString PurByItDet{"PurByItDet", "Purchase by Item Detail"};
constinit TResString PurByItDetDesc{"PurByItDetDesc", "Shows Purchase by Item Detail"};
constinit TResString PurByItperV{"PurByItperV", "Purchase by Item per V"};
constinit TResString PurByItperVDesc{"PurByItperVDesc", "Shows Purchase by Item per V"};
constinit TResString PurByItSum{"PurByItSum", "Purchase by Item Summary"};
constinit TResString PurByItSumDesc{"PurByItSumDesc", "Shows Purchase by Item Summary"};
constinit TResString PurByShip{"PurByShip", "Purchase by Ship"};
constinit TResString PurByShipDesc{"PurByShipDesc", "Shows Purchase by Ship"};
constinit TResString PurByShipvia{"PurByShipvia", "Purchase by Ship Via"};
constinit TResString PurByVDet{"PurByVDet", "Purchase by V Detail"};
constinit TResString PurByVDetDesc{"PurByVDetDesc", "Shows Purchase by V Detail"};
constinit TResString PurByVSum{"PurByVSum", "Purchase by V Summary"};
constinit TResString PurByVSumDesc{"PurByVSumDesc", "Shows Purchase by V Summary"};
constinit TResString PurchaseJournal{"PurchaseJournal", "Purchase Journal"};
constinit TResString PurchaseJournalDesc{"PurchaseJournalDesc", "Shows Purchase Journal"};
constinit TResString PurCom6Days{"PurCom6Days", "Purchase Com 6 Days"};
constinit TResString PurCom6DaysDesc{"PurCom6DaysDesc", "Shows Purchase Com 6 Days"};
constinit TResString PurCom6Mon{"PurCom6Mon", "Purchase Com 6 Months"};
constinit TResString PurCom6Mondesc{"PurCom6Mondesc", "Shows Purchase Com 6 Months"};
constinit TResString PurCom6yr{"PurCom6yr", "Purchase Com 6 Year"};
constinit TResString PurCom6yrDesc{"PurCom6yrDesc", "Shows Purchase Com 6 Year"};
constinit TResString PurComQuarteryr{"PurComQuarteryr", "Purchase Com Quarter Year"};
constinit TResString PurComQuarteryrDesc{"PurComQuarteryrDesc", "Shows Purchase Com Quarter Year"};
constinit TResString PurDet{"PurDet", "Purchase Detail"};
constinit TResString PurDetDesc{"PurDetDesc", "Shows Purchase Detail"};
constinit TResString PurItCom6Days{"PurItCom6Days", "Purchase Item Com 6 Days"};
constinit TResString PurItCom6DaysDesc{"PurItCom6DaysDesc", "Shows Purchase Item Com 6 Days"};
constinit TResString PurItCom6Mon{"PurItCom6Mon", "Purchase Item Com 6 Months"};
constinit TResString PurItCom6Mondesc{"PurItCom6Mondesc", "Shows Purchase Item Com 6 Months"};
constinit TResString PurItCom6yr{"PurItCom6yr", "Purchase Item Com 6 Year"};
constinit TResString PurItCom6yrDesc{"PurItCom6yrDesc", "Shows Purchase Item Com 6 Year"};
constinit TResString PurItComQuarteryr{"PurItComQuarteryr", "Purchase Item Com Quarter Year"};
constinit TResString PurItComQuarteryrDesc{"PurItComQuarteryrDesc", "Shows Purchase Item Com Quarter Year"};
constinit TResString PurSum{"PurSum", "Purchase Summary"};
constinit TResString PurSumDesc{"PurSumDesc", "Shows Purchase Summary"};
constinit TResString QuoteHistory{"QuoteHistory", "Quote History"};
constinit TResString QuoteHistoryDesc{"QuoteHistoryDesc", "Shows Quote History"};
constinit TResString ratio_unit_times{"ratio_unit_times", "Ratio Unit Times"};
constinit TResString ReceivableDisc{"ReceivableDisc", "Receivable Discount"};
constinit TResString ReceivableDue{"ReceivableDue", "Receivable Due"};
constinit TResString RecvInvHistory{"RecvInvHistory", "Receive Invoice History"};
constinit TResString RecvInvHistoryDesc{"RecvInvHistoryDesc", "Shows Receive Invoice History"};
constinit TResString RecvInvListDet{"RecvInvListDet", "Receive Invoice List Detail"};
constinit TResString RecvInvListDetDesc{"RecvInvListDetDesc", "Shows Receive Invoice List Detail"};
constinit TResString RecvInvListSum{"RecvInvListSum", "Receive Invoice List Summary"};
constinit TResString RecvInvListSumDesc{"RecvInvListSumDesc", "Shows Receive Invoice List Summary"};
constinit TResString RecvItemSum{"RecvItemSum", "Receive Item Summary"};
constinit TResString RelatedMultiBOM{"RelatedMultiBOM", "Related Multi BOM"};
constinit TResString RelatedMultiBOMDesc{"RelatedMultiBOMDesc", "Shows Related Multi BOM"};
constinit TResString ReminderRpt{"ReminderRpt", "Reminder Report"};
constinit TResString Report_StatmentofEquityChange{"Report_StatmentofEquityChange", "Report Statement of Equity Change"};
constinit TResString Report_StatmentofEquityChangeDesc{"Report_StatmentofEquityChangeDesc", "Shows Report Statement of Equity Change"};
constinit TResString Rep_Title_GLFiskal{"Rep_Title_GLFiskal", "GL Fiskal"};
constinit TResString Rep_Title_GLkoreksi{"Rep_Title_GLkoreksi", "GL Koreksi"};
constinit TResString Rep_Title_LembGLkoreksi{"Rep_Title_LembGLkoreksi", "Le Mb GL Koreksi"};
constinit TResString RequisitionHistory{"RequisitionHistory", "Requisition History"};
constinit TResString RequisitionHistoryDesc{"RequisitionHistoryDesc", "Shows Requisition History"};
constinit TResString REStatement{"REStatement", "Retained Earning Statement"};
constinit TResString REStatementDesc{"REStatementDesc", "Shows Retained Earning Statement"};
constinit TResString RMAIncome{"RMAIncome", "RMA Income"};
constinit TResString RMAIncomeDesc{"RMAIncomeDesc", "Shows RMA Income"};
constinit TResString SalesCom{"SalesCom", "Sales Com"};
constinit TResString SalesComByCode{"SalesComByCode", "Sales Com by Code"};
constinit TResString SalesComByCodeDesc{"SalesComByCodeDesc", "Shows Sales Com by Code"};
constinit TResString SalesComByItem{"SalesComByItem", "Sales Com by Item"};
constinit TResString SalesComByItemDesc{"SalesComByItemDesc", "Shows Sales Com by Item"};
constinit TResString SalesComByItemPeriod{"SalesComByItemPeriod", "Sales Com by Item Period"};
constinit TResString SalesComByItemPeriodDesc{"SalesComByItemPeriodDesc", "Shows Sales Com by Item Period"};
constinit TResString SalesComByItemSum{"SalesComByItemSum", "Sales Com by Item Summary"};
constinit TResString SalesComByItemSumDesc{"SalesComByItemSumDesc", "Shows Sales Com by Item Summary"};
constinit TResString SalesComCust{"SalesComCust", "Sales Com Customer"};
constinit TResString SalesComCustDesc{"SalesComCustDesc", "Shows Sales Com Customer"};
constinit TResString SalesComCustPeriod{"SalesComCustPeriod", "Sales Com Customer Period"};
constinit TResString SalesComCustPeriodDesc{"SalesComCustPeriodDesc", "Shows Sales Com Customer Period"};
constinit TResString SalesComDesc{"SalesComDesc", "Shows Sales Com"};
constinit TResString SalesComPeriod{"SalesComPeriod", "Sales Com Period"};
constinit TResString SalesComPeriodByItemSum{"SalesComPeriodByItemSum", "Sales Com Period by Item Summary"};
constinit TResString SalesComPeriodByItemSumDesc{"SalesComPeriodByItemSumDesc", "Shows Sales Com Period by Item Summary"};
constinit TResString SalesComPeriodDesc{"SalesComPeriodDesc", "Shows Sales Com Period"};
constinit TResString SalesDet{"SalesDet", "Sales Detail"};
constinit TResString SalesDetDesc{"SalesDetDesc", "Shows Sales Detail"};
constinit TResString SalesInvDet{"SalesInvDet", "Sales Invoice Detail"};
constinit TResString SalesInvDetDesc{"SalesInvDetDesc", "Shows Sales Invoice Detail"};
constinit TResString SalesInvSum{"SalesInvSum", "Sales Invoice Summary"};
constinit TResString SalesInvSumDesc{"SalesInvSumDesc", "Shows Sales Invoice Summary"};
constinit TResString SalesmanList{"SalesmanList", "Salesman List"};
constinit TResString SalesmanListDesc{"SalesmanListDesc", "Shows Salesman List"};
constinit TResString SalesSum{"SalesSum", "Sales Summary"};
constinit TResString SalesSumDesc{"SalesSumDesc", "Shows Sales Summary"};
constinit TResString SbyCusDet{"SbyCusDet", "Sales by Customer Detail"};
constinit TResString SbyCusDetDesc{"SbyCusDetDesc", "Shows Sales by Customer Detail"};
constinit TResString SbyCusSum{"SbyCusSum", "Sales by Customer Summary"};
constinit TResString SbyCusSumDesc{"SbyCusSumDesc", "Shows Sales by Customer Summary"};
constinit TResString SbyInvDetDesc{"SbyInvDetDesc", "Shows Sales by Invoice Detail"};
constinit TResString SbyItDet{"SbyItDet", "Sales by Item Detail"};
constinit TResString SbyItDetDesc{"SbyItDetDesc", "Shows Sales by Item Detail"};
constinit TResString SByItPerC{"SByItPerC", "Sales by Item per C"};
constinit TResString SByItPerCDesc{"SByItPerCDesc", "Shows Sales by Item per C"};
constinit TResString SbyItSum{"SbyItSum", "Sales by Item Summary"};
constinit TResString SbyItSumDesc{"SbyItSumDesc", "Shows Sales by Item Summary"};
constinit TResString SChargerTo{"SChargerTo", "Charger to"};
constinit TResString SDiscAmount{"SDiscAmount", "Discount Amount"};
constinit TResString SellPriceAdjList{"SellPriceAdjList", "Sell Price Adjustment List"};
constinit TResString SellPriceAdjListDesc{"SellPriceAdjListDesc", "Shows Sell Price Adjustment List"};
constinit TResString SFreight{"SFreight", "Freight"};
constinit TResString SFreightAccnt{"SFreightAccnt", "Freight Account"};
constinit TResString SFreightItem{"SFreightItem", "Freight Item"};
constinit TResString ShipList{"ShipList", "Ship List"};
constinit TResString ShipListDesc{"ShipListDesc", "Shows Ship List"};
constinit TResString SItemAmount{"SItemAmount", "Item Amount"};
constinit TResString SNChronology{"SNChronology", "SN Chronology"};
constinit TResString SNChronologyDesc{"SNChronologyDesc", "Shows SN Chronology"};
constinit TResString SObyCustDet{"SObyCustDet", "SO by Customer Detail"};
constinit TResString SObyCustDetDesc{"SObyCustDetDesc", "Shows SO by Customer Detail"};
constinit TResString SObyCustSum{"SObyCustSum", "SO by Customer Summary"};
constinit TResString SObyCustSumDesc{"SObyCustSumDesc", "Shows SO by Customer Summary"};
constinit TResString SObyItem{"SObyItem", "SO by Item"};
constinit TResString SObyItemDesc{"SObyItemDesc", "Shows SO by Item"};
constinit TResString SObyShip{"SObyShip", "SO by Ship"};
constinit TResString SObyShipDesc{"SObyShipDesc", "Shows SO by Ship"};
constinit TResString SOHistory{"SOHistory", "SO History"};
constinit TResString SOHistoryDesc{"SOHistoryDesc", "Shows SO History"};
constinit TResString SOListDetail{"SOListDetail", "SO List Detail"};
constinit TResString SOListDetailDesc{"SOListDetailDesc", "Shows SO List Detail"};
constinit TResString SOListSummary{"SOListSummary", "SO List Summary"};
constinit TResString SOListSummaryDesc{"SOListSummaryDesc", "Shows SO List Summary"};
constinit TResString SQtySold{"SQtySold", "Qty Sold"};
constinit TResString StCFDet{"StCFDet", "St Cash Flow Detail"};
constinit TResString StCFDetDesc{"StCFDetDesc", "Shows St Cash Flow Detail"};
constinit TResString StCFsum{"StCFsum", "St C FS Um"};
constinit TResString StCFsumDesc{"StCFsumDesc", "Shows St C FS Um"};
constinit TResString STotalAmount{"STotalAmount", "Total Amount"};
constinit TResString S_BaseCurr{"S_BaseCurr", "Base Currency"};
constinit TResString TaxList{"TaxList", "Tax List"};
constinit TResString TaxListDesc{"TaxListDesc", "Shows Tax List"};
constinit TResString TaxSupDesc{"TaxSupDesc", "Shows Tax Sup"};
constinit TResString TB{"TB", "Trial Balance"};
constinit TResString TBDesc{"TBDesc", "Trial balance for certain period.."};
constinit TResString TEMPL_TITLE_TYPE{"TEMPL_TITLE_TYPE", "Template Title Type"};
constinit TResString TermsList{"TermsList", "Terms List"};
constinit TResString TermsListDesc{"TermsListDesc", "Shows Terms List"};
constinit TResString TotPropCustomFS{"TotPropCustomFS", "Total Prop Custom FS"};
constinit TResString TriBalCls_Desc{"TriBalCls_Desc", "Shows Trial Balance Closing"};
constinit TResString TSKursPajak{"TSKursPajak", "Tax Support Kurs Pajak"};
constinit TResString TSKursPajakDesc{"TSKursPajakDesc", "Shows Tax Support Kurs Pajak"};
constinit TResString TSPenyusutanAktiva{"TSPenyusutanAktiva", "Tax Support Penyusutan Aktiva"};
constinit TResString TSPenyusutanAktivaDesc{"TSPenyusutanAktivaDesc", "Shows Tax Support Penyusutan Aktiva"};
constinit TResString TSPPNA1{"TSPPNA1", "Tax Support PPN a 1"};
constinit TResString TSPPNA1Desc{"TSPPNA1Desc", "Shows Tax Support PPN a 1"};
constinit TResString TSPPNKeluaran{"TSPPNKeluaran", "Tax Support PPN Keluaran"};
constinit TResString TSPPNKeluaranDesc{"TSPPNKeluaranDesc", "Shows Tax Support PPN Keluaran"};
constinit TResString TSPPNMasukan{"TSPPNMasukan", "Tax Support PPN Masukan"};
constinit TResString TSPPNMasukanDesc{"TSPPNMasukanDesc", "Shows Tax Support PPN Masukan"};
constinit TResString TSRekonPPn{"TSRekonPPn", "Tax Support Rekonsiliasi PPN"};
constinit TResString TSRekonPPnDesc{"TSRekonPPnDesc", "Shows Tax Support Rekonsiliasi PPN"};
constinit TResString UserList{"UserList", "User List"};
constinit TResString UserListDesc{"UserListDesc", "Shows User List"};
constinit TResString UserListDet{"UserListDet", "User List Detail"};
constinit TResString UserListDetDesc{"UserListDetDesc", "Shows User List Detail"};
constinit TResString UserListSum{"UserListSum", "User List Summary"};
constinit TResString UserListSumDesc{"UserListSumDesc", "Shows User List Summary"};
constinit TResString VBalDet{"VBalDet", "Vendor Balance Detail"};
constinit TResString VBalDetDesc{"VBalDetDesc", "Shows Vendor Balance Detail"};
constinit TResString VBalSum{"VBalSum", "Vendor Balance Summary"};
constinit TResString VBalSumDesc{"VBalSumDesc", "Shows Vendor Balance Summary"};
constinit TResString VendorStat{"VendorStat", "Vendor Stat"};
constinit TResString VendorStatDesc{"VendorStatDesc", "Shows Vendor Stat"};
constinit TResString VList{"VList", "Vendor List"};
constinit TResString VListDet{"VListDet", "Vendor List Detail"};
constinit TResString VListDetDesc{"VListDetDesc", "Shows Vendor List Detail"};
constinit TResString VListSum{"VListSum", "Vendor List Summary"};
constinit TResString VListSumDesc{"VListSumDesc", "Shows Vendor List Summary"};
constinit TResString WHLstSum{"WHLstSum", "Warehouse List Summary"};
constinit TResString WHLstSumDesc{"WHLstSumDesc", "Shows Warehouse List Summary"};
constinit TResString WOEListDetail{"WOEListDetail", "WOE List Detail"};
constinit TResString WOEListDetailDesc{"WOEListDetailDesc", "Shows WOE List Detail"};
constinit TResString WOListDetail{"WOListDetail", "WO List Detail"};
constinit TResString WOListDetailDesc{"WOListDetailDesc", "Shows WO List Detail"};
constinit TResString WorkOrderListSum{"WorkOrderListSum", "Work Order List Summary"};
constinit TResString WorkOrderListSumDesc{"WorkOrderListSumDesc", "Shows Work Order List Summary"};
constinit TResString WPTB{"WPTB", "Working Paper Trial Balance"};
constinit TResString WPTBDesc{"WPTBDesc", "Modified Trial balance with addition of several column that usually used by auditor in preparing audit working paper"};
constinit TResString ZScore{"ZScore", "Z Score"};
constinit TResString ZScoreDesc{"ZScoreDesc", "Shows Z Score"};

// Every key of this group with its constant, in catalogue order (read by core/TextConstants.cpp).
extern const TTextConstantEntry ReportTextTable[] = {
    {"Str_1195A1", &Str_1195A1, TTextGroup::Report},
    {"Str_1195A1Desc", &Str_1195A1Desc, TTextGroup::Report},
    {"Str_1195A2", &Str_1195A2, TTextGroup::Report},
    {"Str_1195A2Desc", &Str_1195A2Desc, TTextGroup::Report},
    {"Str_1195A3", &Str_1195A3, TTextGroup::Report},
    {"Str_1195A3Desc", &Str_1195A3Desc, TTextGroup::Report},
    {"Str_1195B1", &Str_1195B1, TTextGroup::Report},
    {"Str_1195B1Desc", &Str_1195B1Desc, TTextGroup::Report},
    {"Str_1195B4", &Str_1195B4, TTextGroup::Report},
    {"Str_1195B4Desc", &Str_1195B4Desc, TTextGroup::Report},
    {"STR_ABYEAR", &STR_ABYEAR, TTextGroup::Report},
    {"STR_ACAAT", &STR_ACAAT, TTextGroup::Report},
    {"STR_ACACC", &STR_ACACC, TTextGroup::Report},
    {"STR_ACCHIST", &STR_ACCHIST, TTextGroup::Report},
    {"STR_ACCNAME", &STR_ACCNAME, TTextGroup::Report},
    {"STR_ACCNO", &STR_ACCNO, TTextGroup::Report},
    {"STR_ACCOM", &STR_ACCOM, TTextGroup::Report},
    {"STR_AccountList", &STR_AccountList, TTextGroup::Report},
    {"STR_ACCOUNTVALUECOMPARISON", &STR_ACCOUNTVALUECOMPARISON, TTextGroup::Report},
    {"STR_ACCOUNTVALUECOMPARISONDESC", &STR_ACCOUNTVALUECOMPARISONDESC, TTextGroup::Report},
    {"STR_ACCRY", &STR_ACCRY, TTextGroup::Report},
    {"STR_ACCST", &STR_ACCST, TTextGroup::Report},
    {"STR_ACCTYPE", &STR_ACCTYPE, TTextGroup::Report},
    {"STR_ACCUMDEPR", &STR_ACCUMDEPR, TTextGroup::Report},
    {"STR_ACCUS", &STR_ACCUS, TTextGroup::Report},
    {"STR_ACDEP", &STR_ACDEP, TTextGroup::Report},
    {"STR_ACITM", &STR_ACITM, TTextGroup::Report},
    {"STR_ACIVITY", &STR_ACIVITY, TTextGroup::Report},
    {"STR_ACMDEPRACC", &STR_ACMDEPRACC, TTextGroup::Report},
    {"STR_ACPOR", &STR_ACPOR, TTextGroup::Report},
    {"STR_ACPRJ", &STR_ACPRJ, TTextGroup::Report},
    {"STR_ACQUO", &STR_ACQUO, TTextGroup::Report},
    {"STR_ACREQ", &STR_ACREQ, TTextGroup::Report},
    {"STR_ACRMA", &STR_ACRMA, TTextGroup::Report},
    {"STR_ACSHP", &STR_ACSHP, TTextGroup::Report},
    {"STR_ACSLS", &STR_ACSLS, TTextGroup::Report},
    {"STR_ACSNE", &STR_ACSNE, TTextGroup::Report},
    {"STR_ACSOR", &STR_ACSOR, TTextGroup::Report},
    {"STR_ACTAX", &STR_ACTAX, TTextGroup::Report},
    {"STR_ACTFR", &STR_ACTFR, TTextGroup::Report},
    {"STR_ACTIONACTIVITIESLIST", &STR_ACTIONACTIVITIESLIST, TTextGroup::Report},
    {"STR_ACTIONNO", &STR_ACTIONNO, TTextGroup::Report},
    {"STR_ACTRM", &STR_ACTRM, TTextGroup::Report},
    {"STR_ACTUALMOH", &STR_ACTUALMOH, TTextGroup::Report},
    {"STR_ACVDR", &STR_ACVDR, TTextGroup::Report},
    {"STR_ACWHS", &STR_ACWHS, TTextGroup::Report},
    {"STR_ADACCNAME", &STR_ADACCNAME, TTextGroup::Report},
    {"STR_ADAMOUNT", &STR_ADAMOUNT, TTextGroup::Report},
    {"Str_AdditionalQty", &Str_AdditionalQty, TTextGroup::Report},
    {"Str_Address", &Str_Address, TTextGroup::Report},
    {"Str_Address1", &Str_Address1, TTextGroup::Report},
    {"Str_Address2", &Str_Address2, TTextGroup::Report},
    {"Str_Address3", &Str_Address3, TTextGroup::Report},
    {"STR_ADD_OUTSTD", &STR_ADD_OUTSTD, TTextGroup::Report},
    {"STR_ADGLACC", &STR_ADGLACC, TTextGroup::Report},
    {"STR_ADTRANSDATE", &STR_ADTRANSDATE, TTextGroup::Report},
    {"STR_AGE", &STR_AGE, TTextGroup::Report},
    {"STR_AKUNTANSI", &STR_AKUNTANSI, TTextGroup::Report},
    {"STR_ALLOCATEDCOST", &STR_ALLOCATEDCOST, TTextGroup::Report},
    {"STR_ALLOCATIONCOSTTOTPRODUCTION", &STR_ALLOCATIONCOSTTOTPRODUCTION, TTextGroup::Report},
    {"Str_AmountItem", &Str_AmountItem, TTextGroup::Report},
    {"Str_AmountItemBaseCurr", &Str_AmountItemBaseCurr, TTextGroup::Report},
    {"STR_AMTEXT", &STR_AMTEXT, TTextGroup::Report},
    {"STR_APAGING_GRAPH", &STR_APAGING_GRAPH, TTextGroup::Report},
    {"STR_APAGING_GRAPHDESC", &STR_APAGING_GRAPHDESC, TTextGroup::Report},
    {"STR_APCHQ", &STR_APCHQ, TTextGroup::Report},
    {"STR_APINV", &STR_APINV, TTextGroup::Report},
    {"STR_APODR", &STR_APODR, TTextGroup::Report},
    {"STR_APRCV", &STR_APRCV, TTextGroup::Report},
    {"STR_APREMINDER", &STR_APREMINDER, TTextGroup::Report},
    {"STR_APREPORT", &STR_APREPORT, TTextGroup::Report},
    {"STR_APRTR", &STR_APRTR, TTextGroup::Report},
    {"STR_ARAGING_GRAPH", &STR_ARAGING_GRAPH, TTextGroup::Report},
    {"STR_ARAGING_GRAPHDESC", &STR_ARAGING_GRAPHDESC, TTextGroup::Report},
    {"STR_ARDLV", &STR_ARDLV, TTextGroup::Report},
    {"STR_ARINV", &STR_ARINV, TTextGroup::Report},
    {"STR_ARODR", &STR_ARODR, TTextGroup::Report},
    {"STR_AROVERPAY", &STR_AROVERPAY, TTextGroup::Report},
    {"STR_ARPMT", &STR_ARPMT, TTextGroup::Report},
    {"STR_ARRATIO", &STR_ARRATIO, TTextGroup::Report},
    {"STR_ARREMINDER", &STR_ARREMINDER, TTextGroup::Report},
    {"STR_ARREPORT", &STR_ARREPORT, TTextGroup::Report},
    {"STR_ARRTR", &STR_ARRTR, TTextGroup::Report},
    {"STR_ASOF", &STR_ASOF, TTextGroup::Report},
    {"STR_ASSETCODE", &STR_ASSETCODE, TTextGroup::Report},
    {"Str_AssetName", &Str_AssetName, TTextGroup::Report},
    {"STR_ASSETSACC", &STR_ASSETSACC, TTextGroup::Report},
    {"STR_ASSETTYPE", &STR_ASSETTYPE, TTextGroup::Report},
    {"STR_ATAPPVERSION", &STR_ATAPPVERSION, TTextGroup::Report},
    {"STR_ATCOMPNAME", &STR_ATCOMPNAME, TTextGroup::Report},
    {"STR_ATDESC", &STR_ATDESC, TTextGroup::Report},
    {"STR_ATIP", &STR_ATIP, TTextGroup::Report},
    {"STR_ATMODIDATE", &STR_ATMODIDATE, TTextGroup::Report},
    {"STR_ATNUMBER", &STR_ATNUMBER, TTextGroup::Report},
    {"STR_ATSTAT", &STR_ATSTAT, TTextGroup::Report},
    {"STR_ATTRANSTYPE", &STR_ATTRANSTYPE, TTextGroup::Report},
    {"STR_ATUSERNAME", &STR_ATUSERNAME, TTextGroup::Report},
    {"STR_AUDITRPT", &STR_AUDITRPT, TTextGroup::Report},
    {"STR_AVERAGECOLLECTIONDAYS", &STR_AVERAGECOLLECTIONDAYS, TTextGroup::Report},
    {"STR_AVERAGECOLLECTIONDAYSDESC", &STR_AVERAGECOLLECTIONDAYSDESC, TTextGroup::Report},
    {"STR_AVERAGECOLLECTIONDAYSPERCUST", &STR_AVERAGECOLLECTIONDAYSPERCUST, TTextGroup::Report},
    {"STR_AVERAGECOLLECTIONDAYSPERCUSTDESC", &STR_AVERAGECOLLECTIONDAYSPERCUSTDESC, TTextGroup::Report},
    {"STR_AVERAGECOLLECTIONDAYSPERCUSTTYPE", &STR_AVERAGECOLLECTIONDAYSPERCUSTTYPE, TTextGroup::Report},
    {"STR_AVERAGECOLLECTIONDAYSPERCUSTTYPEDESC", &STR_AVERAGECOLLECTIONDAYSPERCUSTTYPEDESC, TTextGroup::Report},
    {"STR_AVERAGECOST", &STR_AVERAGECOST, TTextGroup::Report},
    {"STR_AvgDefectTime", &STR_AvgDefectTime, TTextGroup::Report},
    {"Str_AvrgCost", &Str_AvrgCost, TTextGroup::Report},
    {"STR_BALANCEPRIME", &STR_BALANCEPRIME, TTextGroup::Report},
    {"STR_BALANCESHEETCONSOLE", &STR_BALANCESHEETCONSOLE, TTextGroup::Report},
    {"STR_BALANCESHEETCONSOLEDESC", &STR_BALANCESHEETCONSOLEDESC, TTextGroup::Report},
    {"STR_BALANCETAX", &STR_BALANCETAX, TTextGroup::Report},
    {"STR_BANKACC", &STR_BANKACC, TTextGroup::Report},
    {"STR_BANKACCNO", &STR_BANKACCNO, TTextGroup::Report},
    {"STR_BANKBAL_AT", &STR_BANKBAL_AT, TTextGroup::Report},
    {"STR_BANKBAL_STMT", &STR_BANKBAL_STMT, TTextGroup::Report},
    {"STR_BANKBOOKBALANCE", &STR_BANKBOOKBALANCE, TTextGroup::Report},
    {"STR_BANKFA", &STR_BANKFA, TTextGroup::Report},
    {"STR_BANKNAME", &STR_BANKNAME, TTextGroup::Report},
    {"STR_BASE", &STR_BASE, TTextGroup::Report},
    {"STR_BASECURR", &STR_BASECURR, TTextGroup::Report},
    {"Str_BaseOwing", &Str_BaseOwing, TTextGroup::Report},
    {"Str_BaseTaxAmnt", &Str_BaseTaxAmnt, TTextGroup::Report},
    {"Str_BaseTaxInv", &Str_BaseTaxInv, TTextGroup::Report},
    {"STR_BEGBAL", &STR_BEGBAL, TTextGroup::Report},
    {"Str_BillDate", &Str_BillDate, TTextGroup::Report},
    {"Str_BillInvNo", &Str_BillInvNo, TTextGroup::Report},
    {"STR_BLCBASEOP", &STR_BLCBASEOP, TTextGroup::Report},
    {"STR_BLCPRIMEOP", &STR_BLCPRIMEOP, TTextGroup::Report},
    {"STR_BLCTITLE", &STR_BLCTITLE, TTextGroup::Report},
    {"STR_BLCTOTAL", &STR_BLCTOTAL, TTextGroup::Report},
    {"STR_BOMDESC", &STR_BOMDESC, TTextGroup::Report},
    {"STR_BOOKVALUE", &STR_BOOKVALUE, TTextGroup::Report},
    {"STR_BranchName", &STR_BranchName, TTextGroup::Report},
    {"Str_Budgeted", &Str_Budgeted, TTextGroup::Report},
    {"STR_BUDGETEDCOST", &STR_BUDGETEDCOST, TTextGroup::Report},
    {"STR_BUDGETMOH", &STR_BUDGETMOH, TTextGroup::Report},
    {"STR_BUDGETOP", &STR_BUDGETOP, TTextGroup::Report},
    {"STR_BUDGETQUANTITY", &STR_BUDGETQUANTITY, TTextGroup::Report},
    {"STR_BUDTITLE", &STR_BUDTITLE, TTextGroup::Report},
    {"STR_BUDTOTAL", &STR_BUDTOTAL, TTextGroup::Report},
    {"STR_BUILDQTY", &STR_BUILDQTY, TTextGroup::Report},
    {"STR_CANCELEDQTY", &STR_CANCELEDQTY, TTextGroup::Report},
    {"STR_CASHBANK", &STR_CASHBANK, TTextGroup::Report},
    {"STR_CASHEQUIVALENBEGINPERIOD", &STR_CASHEQUIVALENBEGINPERIOD, TTextGroup::Report},
    {"STR_CASHEQUIVALENENDPERIOD", &STR_CASHEQUIVALENENDPERIOD, TTextGroup::Report},
    {"STR_CASHFLOWDIRECTMONTHLY", &STR_CASHFLOWDIRECTMONTHLY, TTextGroup::Report},
    {"STR_CASHFLOWDIRECTMONTHLYDESC", &STR_CASHFLOWDIRECTMONTHLYDESC, TTextGroup::Report},
    {"STR_CASHFLOWDIRECTSUMMARY", &STR_CASHFLOWDIRECTSUMMARY, TTextGroup::Report},
    {"STR_CASHFLOWDIRECTSUMMARYDESC", &STR_CASHFLOWDIRECTSUMMARYDESC, TTextGroup::Report},
    {"STR_CASHFLOWFINANCINGACTIVITIES", &STR_CASHFLOWFINANCINGACTIVITIES, TTextGroup::Report},
    {"STR_CASHFLOWINDIRECTMONTHLY", &STR_CASHFLOWINDIRECTMONTHLY, TTextGroup::Report},
    {"STR_CASHFLOWINDIRECTMONTHLYDESC", &STR_CASHFLOWINDIRECTMONTHLYDESC, TTextGroup::Report},
    {"STR_CASHFLOWINVESTINGACTIVITIES", &STR_CASHFLOWINVESTINGACTIVITIES, TTextGroup::Report},
    {"STR_CASHFLOWOPERATINGACTIVITIES", &STR_CASHFLOWOPERATINGACTIVITIES, TTextGroup::Report},
    {"STR_CASHFROMSALES", &STR_CASHFROMSALES, TTextGroup::Report},
    {"STR_CASHPUR", &STR_CASHPUR, TTextGroup::Report},
    {"STR_CASHSLS", &STR_CASHSLS, TTextGroup::Report},
    {"STR_CASHTOCOGS", &STR_CASHTOCOGS, TTextGroup::Report},
    {"Str_Cash_EqBeginingPeriod", &Str_Cash_EqBeginingPeriod, TTextGroup::Report},
    {"Str_Cash_EqEndingPeriod", &Str_Cash_EqEndingPeriod, TTextGroup::Report},
    {"STR_CB", &STR_CB, TTextGroup::Report},
    {"STR_CFREPORT", &STR_CFREPORT, TTextGroup::Report},
    {"STR_CHANGECODE1", &STR_CHANGECODE1, TTextGroup::Report},
    {"STR_CHANGECODE11", &STR_CHANGECODE11, TTextGroup::Report},
    {"STR_CHANGECODE2", &STR_CHANGECODE2, TTextGroup::Report},
    {"STR_CHANGECODE3", &STR_CHANGECODE3, TTextGroup::Report},
    {"STR_CHANGECODE4", &STR_CHANGECODE4, TTextGroup::Report},
    {"STR_CHANGECODE5", &STR_CHANGECODE5, TTextGroup::Report},
    {"STR_CHANGECODE6", &STR_CHANGECODE6, TTextGroup::Report},
    {"STR_CHANGECODE7", &STR_CHANGECODE7, TTextGroup::Report},
    {"STR_CHANGECODE8", &STR_CHANGECODE8, TTextGroup::Report},
    {"STR_CHANGECODE9", &STR_CHANGECODE9, TTextGroup::Report},
    {"Str_ChangedItemPrice_at", &Str_ChangedItemPrice_at, TTextGroup::Report},
    {"Str_ChangedStdCost_at", &Str_ChangedStdCost_at, TTextGroup::Report},
    {"STR_CHANGEFROM", &STR_CHANGEFROM, TTextGroup::Report},
    {"STR_CHANGETO", &STR_CHANGETO, TTextGroup::Report},
    {"STR_CHECKBOXHideQueueSO", &STR_CHECKBOXHideQueueSO, TTextGroup::Report},
    {"STR_CHECKBOXHideQueueSQ", &STR_CHECKBOXHideQueueSQ, TTextGroup::Report},
    {"STR_CHECKBOXShowDOwithPIorPR", &STR_CHECKBOXShowDOwithPIorPR, TTextGroup::Report},
    {"STR_CHECKBOXSHOWITEMHASTX", &STR_CHECKBOXSHOWITEMHASTX, TTextGroup::Report},
    {"STR_CHECKBOXShowItemInRange", &STR_CHECKBOXShowItemInRange, TTextGroup::Report},
    {"STR_CHECKBOXShowRMAActionWithComponent", &STR_CHECKBOXShowRMAActionWithComponent, TTextGroup::Report},
    {"STR_CHECKBOXSHOWSUBHASTX", &STR_CHECKBOXSHOWSUBHASTX, TTextGroup::Report},
    {"STR_CHEQUE", &STR_CHEQUE, TTextGroup::Report},
    {"STR_CHGDEB", &STR_CHGDEB, TTextGroup::Report},
    {"STR_CHGDEBET", &STR_CHGDEBET, TTextGroup::Report},
    {"STR_CHGKRD", &STR_CHGKRD, TTextGroup::Report},
    {"STR_CHGKREDIT", &STR_CHGKREDIT, TTextGroup::Report},
    {"STR_CHPUR", &STR_CHPUR, TTextGroup::Report},
    {"STR_CHQDATE", &STR_CHQDATE, TTextGroup::Report},
    {"STR_CHSLS", &STR_CHSLS, TTextGroup::Report},
    {"Str_City", &Str_City, TTextGroup::Report},
    {"Str_CityPropZip", &Str_CityPropZip, TTextGroup::Report},
    {"STR_CLOSEDATE", &STR_CLOSEDATE, TTextGroup::Report},
    {"Str_Code", &Str_Code, TTextGroup::Report},
    {"STR_COGM", &STR_COGM, TTextGroup::Report},
    {"STR_COGMDesc", &STR_COGMDesc, TTextGroup::Report},
    {"STR_COGS", &STR_COGS, TTextGroup::Report},
    {"Str_COGSGroup", &Str_COGSGroup, TTextGroup::Report},
    {"STR_COL_BaseAmt", &STR_COL_BaseAmt, TTextGroup::Report},
    {"STR_COL_Deposit", &STR_COL_Deposit, TTextGroup::Report},
    {"STR_COL_DepUsed", &STR_COL_DepUsed, TTextGroup::Report},
    {"STR_COL_Discper", &STR_COL_Discper, TTextGroup::Report},
    {"STR_COL_EstFreight", &STR_COL_EstFreight, TTextGroup::Report},
    {"STR_COL_ExpDate", &STR_COL_ExpDate, TTextGroup::Report},
    {"STR_COL_ExtAmt", &STR_COL_ExtAmt, TTextGroup::Report},
    {"STR_COL_ItDisc", &STR_COL_ItDisc, TTextGroup::Report},
    {"STR_COL_ITEMBalAmount", &STR_COL_ITEMBalAmount, TTextGroup::Report},
    {"STR_COL_MONTH", &STR_COL_MONTH, TTextGroup::Report},
    {"STR_COL_MONTHCOMP", &STR_COL_MONTHCOMP, TTextGroup::Report},
    {"STR_COL_OrderDate", &STR_COL_OrderDate, TTextGroup::Report},
    {"STR_COL_PrimeAmt", &STR_COL_PrimeAmt, TTextGroup::Report},
    {"STR_COL_QtyBal", &STR_COL_QtyBal, TTextGroup::Report},
    {"STR_COL_QtyDef", &STR_COL_QtyDef, TTextGroup::Report},
    {"STR_COL_QtyOrd", &STR_COL_QtyOrd, TTextGroup::Report},
    {"STR_COL_QtyRecv", &STR_COL_QtyRecv, TTextGroup::Report},
    {"STR_COL_QtyUsed", &STR_COL_QtyUsed, TTextGroup::Report},
    {"STR_COL_QUARTER", &STR_COL_QUARTER, TTextGroup::Report},
    {"STR_COL_QUARTERCOMP", &STR_COL_QUARTERCOMP, TTextGroup::Report},
    {"STR_COL_ShipVia", &STR_COL_ShipVia, TTextGroup::Report},
    {"STR_COL_Status", &STR_COL_Status, TTextGroup::Report},
    {"STR_COL_StatusItem", &STR_COL_StatusItem, TTextGroup::Report},
    {"STR_COL_StatusOrd", &STR_COL_StatusOrd, TTextGroup::Report},
    {"STR_COL_WEEK", &STR_COL_WEEK, TTextGroup::Report},
    {"STR_COMMISSION", &STR_COMMISSION, TTextGroup::Report},
    {"STR_COMPC", &STR_COMPC, TTextGroup::Report},
    {"STR_CONFIRMAR_SENTENCES", &STR_CONFIRMAR_SENTENCES, TTextGroup::Report},
    {"STR_CONFIRMNO", &STR_CONFIRMNO, TTextGroup::Report},
    {"Str_Contact", &Str_Contact, TTextGroup::Report},
    {"STR_CONTRACTORPROJECTHIST", &STR_CONTRACTORPROJECTHIST, TTextGroup::Report},
    {"STR_CONTRACTORPROJECTHISTDESC", &STR_CONTRACTORPROJECTHISTDESC, TTextGroup::Report},
    {"Str_ControlQtyInv", &Str_ControlQtyInv, TTextGroup::Report},
    {"STR_COSTACTUAL", &STR_COSTACTUAL, TTextGroup::Report},
    {"Str_CostOfGoods", &Str_CostOfGoods, TTextGroup::Report},
    {"Str_CostOfGoodsGroup", &Str_CostOfGoodsGroup, TTextGroup::Report},
    {"Str_CostOfSales", &Str_CostOfSales, TTextGroup::Report},
    {"STR_COSTOFWORKORDERPERSO", &STR_COSTOFWORKORDERPERSO, TTextGroup::Report},
    {"STR_COSTOFWORKORDERPERSOBYCUST", &STR_COSTOFWORKORDERPERSOBYCUST, TTextGroup::Report},
    {"STR_COSTOFWORKORDERPERSOBYCUSTDESC", &STR_COSTOFWORKORDERPERSOBYCUSTDESC, TTextGroup::Report},
    {"STR_COSTOFWORKORDERPERSODESC", &STR_COSTOFWORKORDERPERSODESC, TTextGroup::Report},
    {"STR_COSTOFWORKORDERPRODUCTDET", &STR_COSTOFWORKORDERPRODUCTDET, TTextGroup::Report},
    {"STR_COSTOFWORKORDERPRODUCTDETDESC", &STR_COSTOFWORKORDERPRODUCTDETDESC, TTextGroup::Report},
    {"STR_COSTOFWORKORDERPRODUCTSUM", &STR_COSTOFWORKORDERPRODUCTSUM, TTextGroup::Report},
    {"STR_COSTOFWORKORDERPRODUCTSUMDESC", &STR_COSTOFWORKORDERPRODUCTSUMDESC, TTextGroup::Report},
    {"STR_COSTOFWORKORDERSUM", &STR_COSTOFWORKORDERSUM, TTextGroup::Report},
    {"STR_COSTOFWORKORDERSUMDESC", &STR_COSTOFWORKORDERSUMDESC, TTextGroup::Report},
    {"STR_COSTPERUNIT", &STR_COSTPERUNIT, TTextGroup::Report},
    {"STR_COSTSTANDARD", &STR_COSTSTANDARD, TTextGroup::Report},
    {"STR_COSTTYPE", &STR_COSTTYPE, TTextGroup::Report},
    {"STR_CountChild", &STR_CountChild, TTextGroup::Report},
    {"Str_Country", &Str_Country, TTextGroup::Report},
    {"STR_CPAYMENT", &STR_CPAYMENT, TTextGroup::Report},
    {"STR_CR", &STR_CR, TTextGroup::Report},
    {"STR_CRCODE", &STR_CRCODE, TTextGroup::Report},
    {"STR_CRCOMAMOUNT", &STR_CRCOMAMOUNT, TTextGroup::Report},
    {"STR_CRCOMPC", &STR_CRCOMPC, TTextGroup::Report},
    {"STR_CRDAMOUNT", &STR_CRDAMOUNT, TTextGroup::Report},
    {"STR_CRECEIPT", &STR_CRECEIPT, TTextGroup::Report},
    {"STR_CRFROMSALES", &STR_CRFROMSALES, TTextGroup::Report},
    {"STR_CRTOSALES", &STR_CRTOSALES, TTextGroup::Report},
    {"STR_CURRENT", &STR_CURRENT, TTextGroup::Report},
    {"STR_CURRNAME", &STR_CURRNAME, TTextGroup::Report},
    {"STR_CUSTOMERSALESBYITEMS", &STR_CUSTOMERSALESBYITEMS, TTextGroup::Report},
    {"STR_CUSTOMERSALESBYITEMS_DESC", &STR_CUSTOMERSALESBYITEMS_DESC, TTextGroup::Report},
    {"Str_CustomerTaxNo", &Str_CustomerTaxNo, TTextGroup::Report},
    {"STR_CUSTOMFIELD", &STR_CUSTOMFIELD, TTextGroup::Report},
    {"STR_CUSTOMFIELD1", &STR_CUSTOMFIELD1, TTextGroup::Report},
    {"STR_CUSTOMFIELD10", &STR_CUSTOMFIELD10, TTextGroup::Report},
    {"STR_CUSTOMFIELD2", &STR_CUSTOMFIELD2, TTextGroup::Report},
    {"STR_CUSTOMFIELD3", &STR_CUSTOMFIELD3, TTextGroup::Report},
    {"STR_CUSTOMFIELD4", &STR_CUSTOMFIELD4, TTextGroup::Report},
    {"STR_CUSTOMFIELD5", &STR_CUSTOMFIELD5, TTextGroup::Report},
    {"STR_CUSTOMFIELD6", &STR_CUSTOMFIELD6, TTextGroup::Report},
    {"STR_CUSTOMFIELD7", &STR_CUSTOMFIELD7, TTextGroup::Report},
    {"STR_CUSTOMFIELD8", &STR_CUSTOMFIELD8, TTextGroup::Report},
    {"STR_CUSTOMFIELD9", &STR_CUSTOMFIELD9, TTextGroup::Report},
    {"STR_CUSTOMIZED", &STR_CUSTOMIZED, TTextGroup::Report},
    {"STR_CUSTTYPE", &STR_CUSTTYPE, TTextGroup::Report},
    {"STR_CUSTVEND", &STR_CUSTVEND, TTextGroup::Report},
    {"STR_CUST_DIR", &STR_CUST_DIR, TTextGroup::Report},
    {"STR_DAYSI", &STR_DAYSI, TTextGroup::Report},
    {"STR_DAYSR", &STR_DAYSR, TTextGroup::Report},
    {"STR_DAYTOEXPIRE", &STR_DAYTOEXPIRE, TTextGroup::Report},
    {"STR_DBCOST", &STR_DBCOST, TTextGroup::Report},
    {"STR_DBEXPENSE", &STR_DBEXPENSE, TTextGroup::Report},
    {"STR_DBREVENUE", &STR_DBREVENUE, TTextGroup::Report},
    {"STR_DBTAMOUNT", &STR_DBTAMOUNT, TTextGroup::Report},
    {"STR_DEARSIR", &STR_DEARSIR, TTextGroup::Report},
    {"STR_DEB", &STR_DEB, TTextGroup::Report},
    {"STR_DECINCOPERATINGASSET", &STR_DECINCOPERATINGASSET, TTextGroup::Report},
    {"STR_DECINCOPERATINGLIABILITIES", &STR_DECINCOPERATINGLIABILITIES, TTextGroup::Report},
    {"STR_DEDUCT_OUTSTD", &STR_DEDUCT_OUTSTD, TTextGroup::Report},
    {"STR_DEFAULT", &STR_DEFAULT, TTextGroup::Report},
    {"STR_DefaultQuantity", &STR_DefaultQuantity, TTextGroup::Report},
    {"Str_DefaultSalesDisc", &Str_DefaultSalesDisc, TTextGroup::Report},
    {"STR_DEFDESCR", &STR_DEFDESCR, TTextGroup::Report},
    {"STR_DefectPercentage", &STR_DefectPercentage, TTextGroup::Report},
    {"STR_DEFQTY", &STR_DEFQTY, TTextGroup::Report},
    {"STR_DEFTERM", &STR_DEFTERM, TTextGroup::Report},
    {"STR_DEPOSIT_DR", &STR_DEPOSIT_DR, TTextGroup::Report},
    {"STR_DEPRBLN", &STR_DEPRBLN, TTextGroup::Report},
    {"STR_DEPREC", &STR_DEPREC, TTextGroup::Report},
    {"STR_DEPREXP", &STR_DEPREXP, TTextGroup::Report},
    {"STR_DEPREXPACC", &STR_DEPREXPACC, TTextGroup::Report},
    {"STR_DEPRMETHOD", &STR_DEPRMETHOD, TTextGroup::Report},
    {"STR_DEPRRATE", &STR_DEPRRATE, TTextGroup::Report},
    {"STR_DEPRTHISYEAR", &STR_DEPRTHISYEAR, TTextGroup::Report},
    {"STR_DEPRTHN", &STR_DEPRTHN, TTextGroup::Report},
    {"Str_Dept", &Str_Dept, TTextGroup::Report},
    {"STR_DEPTACC", &STR_DEPTACC, TTextGroup::Report},
    {"STR_DEPTACCNAME", &STR_DEPTACCNAME, TTextGroup::Report},
    {"STR_DEPTBEGBAL", &STR_DEPTBEGBAL, TTextGroup::Report},
    {"STR_DEPTCREDIT", &STR_DEPTCREDIT, TTextGroup::Report},
    {"STR_DEPTDATE", &STR_DEPTDATE, TTextGroup::Report},
    {"STR_DEPTDEBIT", &STR_DEPTDEBIT, TTextGroup::Report},
    {"STR_DEPTDESC", &STR_DEPTDESC, TTextGroup::Report},
    {"STR_DEPTDPTNO", &STR_DEPTDPTNO, TTextGroup::Report},
    {"STR_DEPTENDBAL", &STR_DEPTENDBAL, TTextGroup::Report},
    {"STR_Depth", &STR_Depth, TTextGroup::Report},
    {"STR_DEPTID", &STR_DEPTID, TTextGroup::Report},
    {"STR_DEPTNETCHG", &STR_DEPTNETCHG, TTextGroup::Report},
    {"STR_DeptNo_Indent", &STR_DeptNo_Indent, TTextGroup::Report},
    {"STR_DEPTREPORT", &STR_DEPTREPORT, TTextGroup::Report},
    {"STR_DEPTSOURCE", &STR_DEPTSOURCE, TTextGroup::Report},
    {"STR_DESCRIPTIONTYPE", &STR_DESCRIPTIONTYPE, TTextGroup::Report},
    {"STR_DescTypeInvAccUsedUnussuallyTx", &STR_DescTypeInvAccUsedUnussuallyTx, TTextGroup::Report},
    {"STR_DescTypeTxDiffBStoInv", &STR_DescTypeTxDiffBStoInv, TTextGroup::Report},
    {"STR_DESIGNEDREPORT", &STR_DESIGNEDREPORT, TTextGroup::Report},
    {"STR_DETAIL", &STR_DETAIL, TTextGroup::Report},
    {"STR_DETAILCOSTTYPE", &STR_DETAILCOSTTYPE, TTextGroup::Report},
    {"Str_DetailDate", &Str_DetailDate, TTextGroup::Report},
    {"Str_DetailDesc", &Str_DetailDesc, TTextGroup::Report},
    {"Str_DetailNo", &Str_DetailNo, TTextGroup::Report},
    {"STR_DETSTAT", &STR_DETSTAT, TTextGroup::Report},
    {"STR_DIFFERENCETOWOCOST", &STR_DIFFERENCETOWOCOST, TTextGroup::Report},
    {"STR_DISABLED", &STR_DISABLED, TTextGroup::Report},
    {"STR_DISCDAYS", &STR_DISCDAYS, TTextGroup::Report},
    {"Str_Discinv", &Str_Discinv, TTextGroup::Report},
    {"STR_DISC_DPNAME", &STR_DISC_DPNAME, TTextGroup::Report},
    {"STR_DISDATE", &STR_DISDATE, TTextGroup::Report},
    {"STR_DISDESC", &STR_DISDESC, TTextGroup::Report},
    {"STR_DISNO", &STR_DISNO, TTextGroup::Report},
    {"STR_DISPOSED", &STR_DISPOSED, TTextGroup::Report},
    {"STR_DISPRODUNT", &STR_DISPRODUNT, TTextGroup::Report},
    {"STR_DISUNIT", &STR_DISUNIT, TTextGroup::Report},
    {"Str_DODate", &Str_DODate, TTextGroup::Report},
    {"Str_DOOrInvNo", &Str_DOOrInvNo, TTextGroup::Report},
    {"STR_DO_ONLY", &STR_DO_ONLY, TTextGroup::Report},
    {"Str_DPAmount", &Str_DPAmount, TTextGroup::Report},
    {"STR_DPByPO", &STR_DPByPO, TTextGroup::Report},
    {"STR_DPByPODesc", &STR_DPByPODesc, TTextGroup::Report},
    {"STR_DPBySO", &STR_DPBySO, TTextGroup::Report},
    {"STR_DPBySODesc", &STR_DPBySODesc, TTextGroup::Report},
    {"Str_DPInvoice", &Str_DPInvoice, TTextGroup::Report},
    {"Str_DPInvoiceDate", &Str_DPInvoiceDate, TTextGroup::Report},
    {"Str_DPInvoiceDesc", &Str_DPInvoiceDesc, TTextGroup::Report},
    {"Str_DPInvoiceNo", &Str_DPInvoiceNo, TTextGroup::Report},
    {"Str_DPPurchaseOrder", &Str_DPPurchaseOrder, TTextGroup::Report},
    {"Str_DPSalesOrder", &Str_DPSalesOrder, TTextGroup::Report},
    {"Str_DPUsedAmount", &Str_DPUsedAmount, TTextGroup::Report},
    {"Str_DPUsedInvoice", &Str_DPUsedInvoice, TTextGroup::Report},
    {"STR_DR", &STR_DR, TTextGroup::Report},
    {"STR_DRCR", &STR_DRCR, TTextGroup::Report},
    {"STR_DSREPORT", &STR_DSREPORT, TTextGroup::Report},
    {"Str_DueDate", &Str_DueDate, TTextGroup::Report},
    {"STR_EBAL", &STR_EBAL, TTextGroup::Report},
    {"STR_EBDEBET", &STR_EBDEBET, TTextGroup::Report},
    {"STR_EBKREDIT", &STR_EBKREDIT, TTextGroup::Report},
    {"STR_EDIT_COL", &STR_EDIT_COL, TTextGroup::Report},
    {"Str_email", &Str_email, TTextGroup::Report},
    {"STR_ENDBAL", &STR_ENDBAL, TTextGroup::Report},
    {"Str_EstFreight", &Str_EstFreight, TTextGroup::Report},
    {"STR_EVENTDESC", &STR_EVENTDESC, TTextGroup::Report},
    {"Str_ExceededToFG", &Str_ExceededToFG, TTextGroup::Report},
    {"STR_EXCEPTION", &STR_EXCEPTION, TTextGroup::Report},
    {"Str_ExclTaxInv", &Str_ExclTaxInv, TTextGroup::Report},
    {"Str_ExcludeTax", &Str_ExcludeTax, TTextGroup::Report},
    {"Str_Exclusive", &Str_Exclusive, TTextGroup::Report},
    {"Str_ExcTaxAmnt", &Str_ExcTaxAmnt, TTextGroup::Report},
    {"Str_ExpAccName", &Str_ExpAccName, TTextGroup::Report},
    {"Str_ExpAcc_Rpt", &Str_ExpAcc_Rpt, TTextGroup::Report},
    {"STR_EXPAMOUNT", &STR_EXPAMOUNT, TTextGroup::Report},
    {"STR_ExplainationBSToInv", &STR_ExplainationBSToInv, TTextGroup::Report},
    {"STR_ExplainationofDiffBStoInv", &STR_ExplainationofDiffBStoInv, TTextGroup::Report},
    {"STR_EXTENDED", &STR_EXTENDED, TTextGroup::Report},
    {"STR_FAACQ", &STR_FAACQ, TTextGroup::Report},
    {"STR_FADIS", &STR_FADIS, TTextGroup::Report},
    {"STR_FADISPOSALS", &STR_FADISPOSALS, TTextGroup::Report},
    {"STR_FAEDITEDHISTORY", &STR_FAEDITEDHISTORY, TTextGroup::Report},
    {"STR_FAEDITEDHISTORYDESC", &STR_FAEDITEDHISTORYDESC, TTextGroup::Report},
    {"STR_FAGAINLOSS", &STR_FAGAINLOSS, TTextGroup::Report},
    {"STR_FANETCHG", &STR_FANETCHG, TTextGroup::Report},
    {"STR_FAREPORT", &STR_FAREPORT, TTextGroup::Report},
    {"STR_FAREV", &STR_FAREV, TTextGroup::Report},
    {"Str_Fax", &Str_Fax, TTextGroup::Report},
    {"STR_FGCOST", &STR_FGCOST, TTextGroup::Report},
    {"STR_FGCOSTPERUNIT", &STR_FGCOSTPERUNIT, TTextGroup::Report},
    {"STR_FGFINDATE", &STR_FGFINDATE, TTextGroup::Report},
    {"STR_FGFINNO", &STR_FGFINNO, TTextGroup::Report},
    {"STR_FGFINUNIT", &STR_FGFINUNIT, TTextGroup::Report},
    {"STR_FGPRODDESC", &STR_FGPRODDESC, TTextGroup::Report},
    {"STR_FGSPOILUNIT", &STR_FGSPOILUNIT, TTextGroup::Report},
    {"STR_FHGNETINCOME", &STR_FHGNETINCOME, TTextGroup::Report},
    {"STR_FHGREVENUE", &STR_FHGREVENUE, TTextGroup::Report},
    {"STR_FifthUnitPrice", &STR_FifthUnitPrice, TTextGroup::Report},
    {"Str_FinishedGoodsAtPeriod", &Str_FinishedGoodsAtPeriod, TTextGroup::Report},
    {"STR_FirstClaim", &STR_FirstClaim, TTextGroup::Report},
    {"STR_FIRSTPARENT", &STR_FIRSTPARENT, TTextGroup::Report},
    {"STR_FISCALPPH", &STR_FISCALPPH, TTextGroup::Report},
    {"STR_Fiscal_Rate", &STR_Fiscal_Rate, TTextGroup::Report},
    {"STR_FISDEPRRATE", &STR_FISDEPRRATE, TTextGroup::Report},
    {"STR_FISESTIMATED", &STR_FISESTIMATED, TTextGroup::Report},
    {"STR_FIXACCOUNT", &STR_FIXACCOUNT, TTextGroup::Report},
    {"STR_FIXINV", &STR_FIXINV, TTextGroup::Report},
    {"Str_FOB", &Str_FOB, TTextGroup::Report},
    {"STR_FOREIGNCURR", &STR_FOREIGNCURR, TTextGroup::Report},
    {"STR_ForthUnitPrice", &STR_ForthUnitPrice, TTextGroup::Report},
    {"STR_FRBSREPORT", &STR_FRBSREPORT, TTextGroup::Report},
    {"Str_Freight", &Str_Freight, TTextGroup::Report},
    {"Str_FreightOut", &Str_FreightOut, TTextGroup::Report},
    {"Str_Friday", &Str_Friday, TTextGroup::Report},
    {"STR_FRISREPORT", &STR_FRISREPORT, TTextGroup::Report},
    {"STR_FROMAMMOUNT", &STR_FROMAMMOUNT, TTextGroup::Report},
    {"STR_FROMPERIOD", &STR_FROMPERIOD, TTextGroup::Report},
    {"Str_FromPLStat", &Str_FromPLStat, TTextGroup::Report},
    {"Str_FromReturn", &Str_FromReturn, TTextGroup::Report},
    {"STR_FROM_DO", &STR_FROM_DO, TTextGroup::Report},
    {"STR_FROM_PI", &STR_FROM_PI, TTextGroup::Report},
    {"STR_FSREPORT", &STR_FSREPORT, TTextGroup::Report},
    {"STR_FTOACCNT", &STR_FTOACCNT, TTextGroup::Report},
    {"STR_FTOITEM", &STR_FTOITEM, TTextGroup::Report},
    {"Str_FullBill", &Str_FullBill, TTextGroup::Report},
    {"Str_FullInvoicing", &Str_FullInvoicing, TTextGroup::Report},
    {"STR_GENJVDEPTNO", &STR_GENJVDEPTNO, TTextGroup::Report},
    {"STR_GENJVDESC", &STR_GENJVDESC, TTextGroup::Report},
    {"STR_GENJVMEMO", &STR_GENJVMEMO, TTextGroup::Report},
    {"STR_GENJVPEDPR", &STR_GENJVPEDPR, TTextGroup::Report},
    {"STR_GENJVPRONO", &STR_GENJVPRONO, TTextGroup::Report},
    {"STR_GENJVRATE", &STR_GENJVRATE, TTextGroup::Report},
    {"STR_GENJVSOURTYPE", &STR_GENJVSOURTYPE, TTextGroup::Report},
    {"STR_GENJVSUB", &STR_GENJVSUB, TTextGroup::Report},
    {"STR_GENJVTITLE", &STR_GENJVTITLE, TTextGroup::Report},
    {"STR_GENJVTRANSDATE", &STR_GENJVTRANSDATE, TTextGroup::Report},
    {"STR_GLACCNO", &STR_GLACCNO, TTextGroup::Report},
    {"STR_GLBALANCE", &STR_GLBALANCE, TTextGroup::Report},
    {"STR_GLCREDIT", &STR_GLCREDIT, TTextGroup::Report},
    {"STR_GLDATE", &STR_GLDATE, TTextGroup::Report},
    {"STR_GLDEBIT", &STR_GLDEBIT, TTextGroup::Report},
    {"STR_GLDESC", &STR_GLDESC, TTextGroup::Report},
    {"STR_GLDPT", &STR_GLDPT, TTextGroup::Report},
    {"STR_GLHIST", &STR_GLHIST, TTextGroup::Report},
    {"STR_GLJV", &STR_GLJV, TTextGroup::Report},
    {"STR_GLOPBLC", &STR_GLOPBLC, TTextGroup::Report},
    {"STR_GLPMT", &STR_GLPMT, TTextGroup::Report},
    {"STR_GLREPORT", &STR_GLREPORT, TTextGroup::Report},
    {"STR_GLSOURCE", &STR_GLSOURCE, TTextGroup::Report},
    {"STR_GLSRCNO", &STR_GLSRCNO, TTextGroup::Report},
    {"STR_GLSTATUS", &STR_GLSTATUS, TTextGroup::Report},
    {"STR_GOODSOFPRODUCTIONDET", &STR_GOODSOFPRODUCTIONDET, TTextGroup::Report},
    {"STR_GOODSOFPRODUCTIONDETDESC", &STR_GOODSOFPRODUCTIONDETDESC, TTextGroup::Report},
    {"STR_GOODSOFPRODUCTIONRESULT", &STR_GOODSOFPRODUCTIONRESULT, TTextGroup::Report},
    {"STR_GOODSOFPRODUCTIONSUM", &STR_GOODSOFPRODUCTIONSUM, TTextGroup::Report},
    {"STR_GOODSOFPRODUCTIONSUMDESC", &STR_GOODSOFPRODUCTIONSUMDESC, TTextGroup::Report},
    {"STR_GOODSOFWORKORDER", &STR_GOODSOFWORKORDER, TTextGroup::Report},
    {"STR_GOODSOFWORKORDERDESC", &STR_GOODSOFWORKORDERDESC, TTextGroup::Report},
    {"STR_GRANDTOT", &STR_GRANDTOT, TTextGroup::Report},
    {"Str_GrossProfit", &Str_GrossProfit, TTextGroup::Report},
    {"STR_GROSS_PROFIT", &STR_GROSS_PROFIT, TTextGroup::Report},
    {"STR_GTJOBCOSTINGAMT", &STR_GTJOBCOSTINGAMT, TTextGroup::Report},
    {"STR_HISTORYAMNT", &STR_HISTORYAMNT, TTextGroup::Report},
    {"STR_HISTORYAMNTNORMALY", &STR_HISTORYAMNTNORMALY, TTextGroup::Report},
    {"Str_IncludeTax", &Str_IncludeTax, TTextGroup::Report},
    {"Str_Inclusive", &Str_Inclusive, TTextGroup::Report},
    {"STR_INCOMEEXPENSEGRAPH", &STR_INCOMEEXPENSEGRAPH, TTextGroup::Report},
    {"STR_INCOMEEXPENSEGRAPHDESC", &STR_INCOMEEXPENSEGRAPHDESC, TTextGroup::Report},
    {"STR_INCTOASS", &STR_INCTOASS, TTextGroup::Report},
    {"STR_INCTONET", &STR_INCTONET, TTextGroup::Report},
    {"STR_INCZERO_COST", &STR_INCZERO_COST, TTextGroup::Report},
    {"STR_INCZERO_QTY", &STR_INCZERO_QTY, TTextGroup::Report},
    {"STR_IndentLevel", &STR_IndentLevel, TTextGroup::Report},
    {"STR_IndentLevel_Child", &STR_IndentLevel_Child, TTextGroup::Report},
    {"STR_Intangible_Asset", &STR_Intangible_Asset, TTextGroup::Report},
    {"STR_INTEARNED", &STR_INTEARNED, TTextGroup::Report},
    {"STR_InvAccountBalance", &STR_InvAccountBalance, TTextGroup::Report},
    {"Str_INVDATE", &Str_INVDATE, TTextGroup::Report},
    {"str_InvoicebaseAmount", &str_InvoicebaseAmount, TTextGroup::Report},
    {"STR_INVOICERATE", &STR_INVOICERATE, TTextGroup::Report},
    {"Str_InvoiceType", &Str_InvoiceType, TTextGroup::Report},
    {"Str_InvoicingBy", &Str_InvoicingBy, TTextGroup::Report},
    {"Str_InvoicingDate", &Str_InvoicingDate, TTextGroup::Report},
    {"STR_INVPartValue", &STR_INVPartValue, TTextGroup::Report},
    {"STR_INVQTY", &STR_INVQTY, TTextGroup::Report},
    {"STR_INVREPORT", &STR_INVREPORT, TTextGroup::Report},
    {"STR_INVRO", &STR_INVRO, TTextGroup::Report},
    {"Str_InvTaxNo", &Str_InvTaxNo, TTextGroup::Report},
    {"STR_INVTOVR", &STR_INVTOVR, TTextGroup::Report},
    {"STR_ISFISCAL", &STR_ISFISCAL, TTextGroup::Report},
    {"STR_IsSubDept", &STR_IsSubDept, TTextGroup::Report},
    {"STR_ITADJ", &STR_ITADJ, TTextGroup::Report},
    {"STR_ITEMACCOUNTNAME", &STR_ITEMACCOUNTNAME, TTextGroup::Report},
    {"STR_ITEMAMOUNT", &STR_ITEMAMOUNT, TTextGroup::Report},
    {"str_ItembaseAmount", &str_ItembaseAmount, TTextGroup::Report},
    {"STR_ITEMDESCR", &STR_ITEMDESCR, TTextGroup::Report},
    {"STR_ITEMLIST", &STR_ITEMLIST, TTextGroup::Report},
    {"STR_ItemNo_Indent", &STR_ItemNo_Indent, TTextGroup::Report},
    {"STR_ITEMPURCHASEBYVENDORS", &STR_ITEMPURCHASEBYVENDORS, TTextGroup::Report},
    {"STR_ITEMPURCHASEBYVENDORS_DESC", &STR_ITEMPURCHASEBYVENDORS_DESC, TTextGroup::Report},
    {"STR_ITEMREMINDER", &STR_ITEMREMINDER, TTextGroup::Report},
    {"STR_ITEMSALESBYCUSTOMERS", &STR_ITEMSALESBYCUSTOMERS, TTextGroup::Report},
    {"STR_ITEMSALESBYCUSTOMERS_DESC", &STR_ITEMSALESBYCUSTOMERS_DESC, TTextGroup::Report},
    {"Str_ItemSNQtyDiff", &Str_ItemSNQtyDiff, TTextGroup::Report},
    {"Str_ItemSNQtyDiffDesc", &Str_ItemSNQtyDiffDesc, TTextGroup::Report},
    {"Str_ItemStatus", &Str_ItemStatus, TTextGroup::Report},
    {"Str_ItemStdCost", &Str_ItemStdCost, TTextGroup::Report},
    {"STR_ItemsValue", &STR_ItemsValue, TTextGroup::Report},
    {"STR_ITEMVALTOINVACCOUNTBALANCE", &STR_ITEMVALTOINVACCOUNTBALANCE, TTextGroup::Report},
    {"STR_ITEMVALTOINVACCOUNTBALANCEDESC", &STR_ITEMVALTOINVACCOUNTBALANCEDESC, TTextGroup::Report},
    {"STR_JCREPORT", &STR_JCREPORT, TTextGroup::Report},
    {"STR_JOBACCNAME", &STR_JOBACCNAME, TTextGroup::Report},
    {"STR_JOBACCNO", &STR_JOBACCNO, TTextGroup::Report},
    {"STR_JobCosting", &STR_JobCosting, TTextGroup::Report},
    {"Str_JobDescription", &Str_JobDescription, TTextGroup::Report},
    {"STR_JOURNALDATE", &STR_JOURNALDATE, TTextGroup::Report},
    {"STR_JRNFAACQ", &STR_JRNFAACQ, TTextGroup::Report},
    {"STR_JRNFARVL", &STR_JRNFARVL, TTextGroup::Report},
    {"STR_JRN_SRCTYPE", &STR_JRN_SRCTYPE, TTextGroup::Report},
    {"STR_JRN_TRANSDATE", &STR_JRN_TRANSDATE, TTextGroup::Report},
    {"STR_JUMLAH", &STR_JUMLAH, TTextGroup::Report},
    {"STR_JVAMOUNT", &STR_JVAMOUNT, TTextGroup::Report},
    {"STR_JVDATE", &STR_JVDATE, TTextGroup::Report},
    {"STR_JVDESC", &STR_JVDESC, TTextGroup::Report},
    {"STR_JVDPR", &STR_JVDPR, TTextGroup::Report},
    {"STR_JVNO", &STR_JVNO, TTextGroup::Report},
    {"STR_JVRO", &STR_JVRO, TTextGroup::Report},
    {"STR_JVROG", &STR_JVROG, TTextGroup::Report},
    {"STR_JVTYPE", &STR_JVTYPE, TTextGroup::Report},
    {"STR_JVUGL", &STR_JVUGL, TTextGroup::Report},
    {"STR_JVVoucher", &STR_JVVoucher, TTextGroup::Report},
    {"STR_KDPBASE", &STR_KDPBASE, TTextGroup::Report},
    {"STR_KDPDATE", &STR_KDPDATE, TTextGroup::Report},
    {"STR_KDPKURS", &STR_KDPKURS, TTextGroup::Report},
    {"STR_KDPPRIME", &STR_KDPPRIME, TTextGroup::Report},
    {"STR_KETDFTPENYU1", &STR_KETDFTPENYU1, TTextGroup::Report},
    {"STR_KETDFTPENYU2", &STR_KETDFTPENYU2, TTextGroup::Report},
    {"STR_KETPERHITSEM1", &STR_KETPERHITSEM1, TTextGroup::Report},
    {"STR_KETPERHITSEM2", &STR_KETPERHITSEM2, TTextGroup::Report},
    {"STR_KOREKSI", &STR_KOREKSI, TTextGroup::Report},
    {"STR_KRD", &STR_KRD, TTextGroup::Report},
    {"STR_LABORNO", &STR_LABORNO, TTextGroup::Report},
    {"STR_LASTCHEQUEDATE", &STR_LASTCHEQUEDATE, TTextGroup::Report},
    {"STR_LastClaim", &STR_LastClaim, TTextGroup::Report},
    {"STR_LASTCOST", &STR_LASTCOST, TTextGroup::Report},
    {"Str_LastMonth", &Str_LastMonth, TTextGroup::Report},
    {"Str_LastPeriod", &Str_LastPeriod, TTextGroup::Report},
    {"Str_LastYear", &Str_LastYear, TTextGroup::Report},
    {"STR_LEVERAGE", &STR_LEVERAGE, TTextGroup::Report},
    {"STR_LIABTOASS", &STR_LIABTOASS, TTextGroup::Report},
    {"STR_LIABTONET", &STR_LIABTONET, TTextGroup::Report},
    {"STR_LIQUID", &STR_LIQUID, TTextGroup::Report},
    {"STR_LIQUIDDESC", &STR_LIQUIDDESC, TTextGroup::Report},
    {"STR_LIQUIDITYRATIOGRAPH", &STR_LIQUIDITYRATIOGRAPH, TTextGroup::Report},
    {"STR_MANUFACTURE", &STR_MANUFACTURE, TTextGroup::Report},
    {"STR_MATERIALOFADJUSTMENT", &STR_MATERIALOFADJUSTMENT, TTextGroup::Report},
    {"STR_MATERIALOFPRODUCTIONDET", &STR_MATERIALOFPRODUCTIONDET, TTextGroup::Report},
    {"STR_MATERIALOFPRODUCTIONDETDESC", &STR_MATERIALOFPRODUCTIONDETDESC, TTextGroup::Report},
    {"STR_MATERIALOFPRODUCTIONSUM", &STR_MATERIALOFPRODUCTIONSUM, TTextGroup::Report},
    {"STR_MATERIALOFPRODUCTIONSUMDESC", &STR_MATERIALOFPRODUCTIONSUMDESC, TTextGroup::Report},
    {"STR_MATERIALOFWORKORDER", &STR_MATERIALOFWORKORDER, TTextGroup::Report},
    {"Str_MaterialToBuildResult", &Str_MaterialToBuildResult, TTextGroup::Report},
    {"Str_MaterialToReturn", &Str_MaterialToReturn, TTextGroup::Report},
    {"STR_MaxDefectTime", &STR_MaxDefectTime, TTextGroup::Report},
    {"STR_MinDefectTime", &STR_MinDefectTime, TTextGroup::Report},
    {"STR_MINQTY", &STR_MINQTY, TTextGroup::Report},
    {"STR_MOHNO", &STR_MOHNO, TTextGroup::Report},
    {"Str_Monday", &Str_Monday, TTextGroup::Report},
    {"STR_MOVEDOWN", &STR_MOVEDOWN, TTextGroup::Report},
    {"STR_MOVEUP", &STR_MOVEUP, TTextGroup::Report},
    {"STR_NAME", &STR_NAME, TTextGroup::Report},
    {"STR_NETCASHOPERATINGACTIVITIES", &STR_NETCASHOPERATINGACTIVITIES, TTextGroup::Report},
    {"STR_NETCASHUSEDFINANCINGACTIVITIES", &STR_NETCASHUSEDFINANCINGACTIVITIES, TTextGroup::Report},
    {"STR_NETCASHUSEDINVESTINGACTIVITIES", &STR_NETCASHUSEDINVESTINGACTIVITIES, TTextGroup::Report},
    {"STR_NETCASHUSEDPERIOD", &STR_NETCASHUSEDPERIOD, TTextGroup::Report},
    {"STR_NETCHG", &STR_NETCHG, TTextGroup::Report},
    {"STR_NETDAYS", &STR_NETDAYS, TTextGroup::Report},
    {"STR_NETINCBEFOREDEPR", &STR_NETINCBEFOREDEPR, TTextGroup::Report},
    {"STR_NETINCOMECASHFLOW", &STR_NETINCOMECASHFLOW, TTextGroup::Report},
    {"STR_NETITEMSALESBYCUSTOMER", &STR_NETITEMSALESBYCUSTOMER, TTextGroup::Report},
    {"STR_NETITEMSALESBYCUSTOMERDESC", &STR_NETITEMSALESBYCUSTOMERDESC, TTextGroup::Report},
    {"STR_NETITEMSALESBYCUSTOMERDET", &STR_NETITEMSALESBYCUSTOMERDET, TTextGroup::Report},
    {"STR_NETITEMSALESBYCUSTOMERDETDESC", &STR_NETITEMSALESBYCUSTOMERDETDESC, TTextGroup::Report},
    {"STR_NETPROFIT", &STR_NETPROFIT, TTextGroup::Report},
    {"STR_NETPROJECTED", &STR_NETPROJECTED, TTextGroup::Report},
    {"STR_NetProjectPLBudget", &STR_NetProjectPLBudget, TTextGroup::Report},
    {"STR_NETSALESBYCUSTOMER", &STR_NETSALESBYCUSTOMER, TTextGroup::Report},
    {"STR_NETSALESBYCUSTOMERDESC", &STR_NETSALESBYCUSTOMERDESC, TTextGroup::Report},
    {"STR_NETSALESBYCUSTOMERDET", &STR_NETSALESBYCUSTOMERDET, TTextGroup::Report},
    {"STR_NETSALESBYCUSTOMERDETDESC", &STR_NETSALESBYCUSTOMERDETDESC, TTextGroup::Report},
    {"STR_NETWORTHGRAPH", &STR_NETWORTHGRAPH, TTextGroup::Report},
    {"STR_NETWORTHGRAPHDESC", &STR_NETWORTHGRAPHDESC, TTextGroup::Report},
    {"Str_Net_CashProvide_InPeriod", &Str_Net_CashProvide_InPeriod, TTextGroup::Report},
    {"Str_Net_Cash_Provide", &Str_Net_Cash_Provide, TTextGroup::Report},
    {"STR_NOTES", &STR_NOTES, TTextGroup::Report},
    {"STR_OBAL", &STR_OBAL, TTextGroup::Report},
    {"Str_OBDate", &Str_OBDate, TTextGroup::Report},
    {"STR_OBDEBET", &STR_OBDEBET, TTextGroup::Report},
    {"STR_OBKREDIT", &STR_OBKREDIT, TTextGroup::Report},
    {"STR_OBPRIME", &STR_OBPRIME, TTextGroup::Report},
    {"STR_OBTAX", &STR_OBTAX, TTextGroup::Report},
    {"STR_ODAMOUNTDEP", &STR_ODAMOUNTDEP, TTextGroup::Report},
    {"STR_ODBANKDET", &STR_ODBANKDET, TTextGroup::Report},
    {"STR_ODBANKDETDESC", &STR_ODBANKDETDESC, TTextGroup::Report},
    {"STR_ODBANKSUM", &STR_ODBANKSUM, TTextGroup::Report},
    {"STR_ODBANKSUMDESC", &STR_ODBANKSUMDESC, TTextGroup::Report},
    {"STR_ODDEPOSIT", &STR_ODDEPOSIT, TTextGroup::Report},
    {"STR_ODDETDESC", &STR_ODDETDESC, TTextGroup::Report},
    {"STR_ODSUMDESC", &STR_ODSUMDESC, TTextGroup::Report},
    {"STR_ONORDER", &STR_ONORDER, TTextGroup::Report},
    {"STR_ONORDERAll", &STR_ONORDERAll, TTextGroup::Report},
    {"Str_OnProduction", &Str_OnProduction, TTextGroup::Report},
    {"STR_ONSALES", &STR_ONSALES, TTextGroup::Report},
    {"STR_ONSALESAll", &STR_ONSALESAll, TTextGroup::Report},
    {"STR_OPACC", &STR_OPACC, TTextGroup::Report},
    {"STR_OPACCNAME", &STR_OPACCNAME, TTextGroup::Report},
    {"STR_OPACCNO", &STR_OPACCNO, TTextGroup::Report},
    {"STR_OPAMOUNTPAID", &STR_OPAMOUNTPAID, TTextGroup::Report},
    {"STR_OPBANKDET", &STR_OPBANKDET, TTextGroup::Report},
    {"STR_OPBANKDETDESC", &STR_OPBANKDETDESC, TTextGroup::Report},
    {"STR_OPBANKSUM", &STR_OPBANKSUM, TTextGroup::Report},
    {"STR_OPBANKSUMDESC", &STR_OPBANKSUMDESC, TTextGroup::Report},
    {"STR_OPBASE", &STR_OPBASE, TTextGroup::Report},
    {"STR_OPCHEQUE", &STR_OPCHEQUE, TTextGroup::Report},
    {"STR_OPCURR", &STR_OPCURR, TTextGroup::Report},
    {"STR_OPDATE", &STR_OPDATE, TTextGroup::Report},
    {"STR_OPDEPT", &STR_OPDEPT, TTextGroup::Report},
    {"STR_OPDEPTNO", &STR_OPDEPTNO, TTextGroup::Report},
    {"STR_OPDESC", &STR_OPDESC, TTextGroup::Report},
    {"STR_OPDESCMEMO", &STR_OPDESCMEMO, TTextGroup::Report},
    {"STR_OPDETDESC", &STR_OPDETDESC, TTextGroup::Report},
    {"Str_Open", &Str_Open, TTextGroup::Report},
    {"STR_OPENPURCHASEORDERBYITEM", &STR_OPENPURCHASEORDERBYITEM, TTextGroup::Report},
    {"STR_OPENPURCHASEORDERBYITEMDESC", &STR_OPENPURCHASEORDERBYITEMDESC, TTextGroup::Report},
    {"STR_OPENPURCHASEORDERBYVENDOR", &STR_OPENPURCHASEORDERBYVENDOR, TTextGroup::Report},
    {"STR_OPENPURCHASEORDERBYVENDORDESC", &STR_OPENPURCHASEORDERBYVENDORDESC, TTextGroup::Report},
    {"STR_OPENREQUSITIONBYITEM", &STR_OPENREQUSITIONBYITEM, TTextGroup::Report},
    {"STR_OPENREQUSITIONBYITEMDESC", &STR_OPENREQUSITIONBYITEMDESC, TTextGroup::Report},
    {"STR_OPENSALESORDERBYCUSTOMER", &STR_OPENSALESORDERBYCUSTOMER, TTextGroup::Report},
    {"STR_OPENSALESORDERBYCUSTOMERDESC", &STR_OPENSALESORDERBYCUSTOMERDESC, TTextGroup::Report},
    {"STR_OPENSALESORDERBYITEM", &STR_OPENSALESORDERBYITEM, TTextGroup::Report},
    {"STR_OPENSALESORDERBYITEMDESC", &STR_OPENSALESORDERBYITEMDESC, TTextGroup::Report},
    {"STR_OPENSALESQUOTATIONBYCUSTOMER", &STR_OPENSALESQUOTATIONBYCUSTOMER, TTextGroup::Report},
    {"STR_OPENSALESQUOTATIONBYCUSTOMERDESC", &STR_OPENSALESQUOTATIONBYCUSTOMERDESC, TTextGroup::Report},
    {"STR_OPENSALESQUOTATIONBYITEM", &STR_OPENSALESQUOTATIONBYITEM, TTextGroup::Report},
    {"STR_OPENSALESQUOTATIONBYITEMDESC", &STR_OPENSALESQUOTATIONBYITEMDESC, TTextGroup::Report},
    {"STR_OPERATINGPROFITLOSSBEFORECHG", &STR_OPERATINGPROFITLOSSBEFORECHG, TTextGroup::Report},
    {"STR_OPERATING_PL", &STR_OPERATING_PL, TTextGroup::Report},
    {"STR_OPEXPENSE", &STR_OPEXPENSE, TTextGroup::Report},
    {"STR_OPINCOME", &STR_OPINCOME, TTextGroup::Report},
    {"STR_OPMEMO", &STR_OPMEMO, TTextGroup::Report},
    {"STR_OPNO", &STR_OPNO, TTextGroup::Report},
    {"STR_OPPAID", &STR_OPPAID, TTextGroup::Report},
    {"STR_OPPAYEE", &STR_OPPAYEE, TTextGroup::Report},
    {"STR_OPPRIME", &STR_OPPRIME, TTextGroup::Report},
    {"STR_OPPROJ", &STR_OPPROJ, TTextGroup::Report},
    {"STR_OPPROJNO", &STR_OPPROJNO, TTextGroup::Report},
    {"STR_OPRATE", &STR_OPRATE, TTextGroup::Report},
    {"STR_OPSUMDESC", &STR_OPSUMDESC, TTextGroup::Report},
    {"STR_OTHERADJTYPE", &STR_OTHERADJTYPE, TTextGroup::Report},
    {"Str_OtherContact", &Str_OtherContact, TTextGroup::Report},
    {"STR_OTHERINCOME", &STR_OTHERINCOME, TTextGroup::Report},
    {"STR_OTHEXPENSE", &STR_OTHEXPENSE, TTextGroup::Report},
    {"STR_OTHOPERATING", &STR_OTHOPERATING, TTextGroup::Report},
    {"STR_OTHREPORT", &STR_OTHREPORT, TTextGroup::Report},
    {"Str_Outstanding", &Str_Outstanding, TTextGroup::Report},
    {"STR_OUTSTANDINGQTY", &STR_OUTSTANDINGQTY, TTextGroup::Report},
    {"STR_OVERPAY", &STR_OVERPAY, TTextGroup::Report},
    {"STR_OVERPAYUSED", &STR_OVERPAYUSED, TTextGroup::Report},
    {"STR_OWINGBASETAX", &STR_OWINGBASETAX, TTextGroup::Report},
    {"STR_OWINGPRIME", &STR_OWINGPRIME, TTextGroup::Report},
    {"STR_PAIDRATE", &STR_PAIDRATE, TTextGroup::Report},
    {"STR_PAMOUNT", &STR_PAMOUNT, TTextGroup::Report},
    {"STR_PARENT", &STR_PARENT, TTextGroup::Report},
    {"STR_PARENTACC", &STR_PARENTACC, TTextGroup::Report},
    {"STR_ParentDepartmentID", &STR_ParentDepartmentID, TTextGroup::Report},
    {"STR_ParentDepartmentName", &STR_ParentDepartmentName, TTextGroup::Report},
    {"STR_ParentDepartmentNo", &STR_ParentDepartmentNo, TTextGroup::Report},
    {"STR_PARENTDETIL", &STR_PARENTDETIL, TTextGroup::Report},
    {"STR_PARENTITEM", &STR_PARENTITEM, TTextGroup::Report},
    {"Str_PartialBill", &Str_PartialBill, TTextGroup::Report},
    {"Str_PartialInvoicing", &Str_PartialInvoicing, TTextGroup::Report},
    {"STR_PAYDATE", &STR_PAYDATE, TTextGroup::Report},
    {"Str_PayDisc", &Str_PayDisc, TTextGroup::Report},
    {"STR_PAYMENTDESCR", &STR_PAYMENTDESCR, TTextGroup::Report},
    {"STR_PAYMENTRATE", &STR_PAYMENTRATE, TTextGroup::Report},
    {"STR_PBACTUAL", &STR_PBACTUAL, TTextGroup::Report},
    {"STR_PBBUDGET", &STR_PBBUDGET, TTextGroup::Report},
    {"STR_PBCOGS", &STR_PBCOGS, TTextGroup::Report},
    {"STR_PBCOST", &STR_PBCOST, TTextGroup::Report},
    {"STR_PBDIFF", &STR_PBDIFF, TTextGroup::Report},
    {"STR_PBDIFFPCNT", &STR_PBDIFFPCNT, TTextGroup::Report},
    {"STR_PBEXPENSE", &STR_PBEXPENSE, TTextGroup::Report},
    {"STR_PBREVENUE", &STR_PBREVENUE, TTextGroup::Report},
    {"STR_PBTYPE", &STR_PBTYPE, TTextGroup::Report},
    {"STR_PDADJ", &STR_PDADJ, TTextGroup::Report},
    {"STR_PDCOH", &STR_PDCOH, TTextGroup::Report},
    {"STR_PDDER", &STR_PDDER, TTextGroup::Report},
    {"STR_PDDIS", &STR_PDDIS, TTextGroup::Report},
    {"STR_PDFIN", &STR_PDFIN, TTextGroup::Report},
    {"STR_PERCENTGPTOSALES", &STR_PERCENTGPTOSALES, TTextGroup::Report},
    {"STR_PERInvoice", &STR_PERInvoice, TTextGroup::Report},
    {"STR_PERIOD1", &STR_PERIOD1, TTextGroup::Report},
    {"STR_PERIOD10", &STR_PERIOD10, TTextGroup::Report},
    {"STR_PERIOD11", &STR_PERIOD11, TTextGroup::Report},
    {"STR_PERIOD12", &STR_PERIOD12, TTextGroup::Report},
    {"STR_PERIOD2", &STR_PERIOD2, TTextGroup::Report},
    {"STR_PERIOD3", &STR_PERIOD3, TTextGroup::Report},
    {"STR_PERIOD4", &STR_PERIOD4, TTextGroup::Report},
    {"STR_PERIOD5", &STR_PERIOD5, TTextGroup::Report},
    {"STR_PERIOD6", &STR_PERIOD6, TTextGroup::Report},
    {"STR_PERIOD7", &STR_PERIOD7, TTextGroup::Report},
    {"STR_PERIOD8", &STR_PERIOD8, TTextGroup::Report},
    {"STR_PERIOD9", &STR_PERIOD9, TTextGroup::Report},
    {"STR_Perioda", &STR_Perioda, TTextGroup::Report},
    {"STR_PERPERIOD", &STR_PERPERIOD, TTextGroup::Report},
    {"Str_PersenRev", &Str_PersenRev, TTextGroup::Report},
    {"Str_PersenRevYTD", &Str_PersenRevYTD, TTextGroup::Report},
    {"Str_PersenTot", &Str_PersenTot, TTextGroup::Report},
    {"Str_Persenvar", &Str_Persenvar, TTextGroup::Report},
    {"Str_Phone", &Str_Phone, TTextGroup::Report},
    {"STR_PIByDP", &STR_PIByDP, TTextGroup::Report},
    {"STR_PIByDPDesc", &STR_PIByDPDesc, TTextGroup::Report},
    {"STR_PLANFINSH", &STR_PLANFINSH, TTextGroup::Report},
    {"STR_PONo", &STR_PONo, TTextGroup::Report},
    {"STR_PPNCUSTOMER", &STR_PPNCUSTOMER, TTextGroup::Report},
    {"STR_PPNCUSTVEND", &STR_PPNCUSTVEND, TTextGroup::Report},
    {"STR_PPNJUMLAHPPN", &STR_PPNJUMLAHPPN, TTextGroup::Report},
    {"STR_PPNKELUARAN", &STR_PPNKELUARAN, TTextGroup::Report},
    {"STR_PPNKODEPJK", &STR_PPNKODEPJK, TTextGroup::Report},
    {"STR_PPNKURSPJK", &STR_PPNKURSPJK, TTextGroup::Report},
    {"STR_PPNMASUKAN", &STR_PPNMASUKAN, TTextGroup::Report},
    {"STR_PPNNAMA", &STR_PPNNAMA, TTextGroup::Report},
    {"STR_PPNNOFAKTUR", &STR_PPNNOFAKTUR, TTextGroup::Report},
    {"STR_PPNNOREF", &STR_PPNNOREF, TTextGroup::Report},
    {"STR_PPNPEMBELIAN", &STR_PPNPEMBELIAN, TTextGroup::Report},
    {"STR_PPNPENJUALAN", &STR_PPNPENJUALAN, TTextGroup::Report},
    {"STR_PPNREKONS", &STR_PPNREKONS, TTextGroup::Report},
    {"STR_PPNREKONSKURANG", &STR_PPNREKONSKURANG, TTextGroup::Report},
    {"STR_PPNREKONSLEBIH", &STR_PPNREKONSLEBIH, TTextGroup::Report},
    {"STR_PPNREKONSNIHIL", &STR_PPNREKONSNIHIL, TTextGroup::Report},
    {"STR_PPNREKONSTIPE", &STR_PPNREKONSTIPE, TTextGroup::Report},
    {"STR_PPNRETPEMB", &STR_PPNRETPEMB, TTextGroup::Report},
    {"STR_PPNRETPENJ", &STR_PPNRETPENJ, TTextGroup::Report},
    {"STR_PPNSALDOAKHIR", &STR_PPNSALDOAKHIR, TTextGroup::Report},
    {"STR_PPNSALDOAWAL", &STR_PPNSALDOAWAL, TTextGroup::Report},
    {"STR_PPNTANGGAL", &STR_PPNTANGGAL, TTextGroup::Report},
    {"STR_PPNTIPEFAKTUR", &STR_PPNTIPEFAKTUR, TTextGroup::Report},
    {"STR_PPNTRANSLAIN", &STR_PPNTRANSLAIN, TTextGroup::Report},
    {"STR_PPNVENDOR", &STR_PPNVENDOR, TTextGroup::Report},
    {"STR_PPROJECTED", &STR_PPROJECTED, TTextGroup::Report},
    {"STR_PREFVENDOR", &STR_PREFVENDOR, TTextGroup::Report},
    {"STR_PRIME", &STR_PRIME, TTextGroup::Report},
    {"STR_PRIMEBAL", &STR_PRIMEBAL, TTextGroup::Report},
    {"Str_PrimeOwing", &Str_PrimeOwing, TTextGroup::Report},
    {"STR_PRIMEPAID", &STR_PRIMEPAID, TTextGroup::Report},
    {"STR_PRJHEADER", &STR_PRJHEADER, TTextGroup::Report},
    {"STR_PRJOB", &STR_PRJOB, TTextGroup::Report},
    {"STR_PROADJDATE", &STR_PROADJDATE, TTextGroup::Report},
    {"STR_PROADJDESC", &STR_PROADJDESC, TTextGroup::Report},
    {"STR_PROADJNO", &STR_PROADJNO, TTextGroup::Report},
    {"Str_ProceedBy", &Str_ProceedBy, TTextGroup::Report},
    {"STR_PROCEEDEDQTY", &STR_PROCEEDEDQTY, TTextGroup::Report},
    {"Str_ProceedType", &Str_ProceedType, TTextGroup::Report},
    {"STR_PRODACTUALALLOCCOSTPERIOD", &STR_PRODACTUALALLOCCOSTPERIOD, TTextGroup::Report},
    {"STR_PRODACTUALALLOCCOSTPERIODDESC", &STR_PRODACTUALALLOCCOSTPERIODDESC, TTextGroup::Report},
    {"STR_PRODNO", &STR_PRODNO, TTextGroup::Report},
    {"STR_PRODSPEC", &STR_PRODSPEC, TTextGroup::Report},
    {"STR_PRODUCTPROFITLOSSMARGIN", &STR_PRODUCTPROFITLOSSMARGIN, TTextGroup::Report},
    {"STR_PRODUCTPROFITLOSSMARGINDESC", &STR_PRODUCTPROFITLOSSMARGINDESC, TTextGroup::Report},
    {"Str_ProductToCancel", &Str_ProductToCancel, TTextGroup::Report},
    {"STR_PROFIT", &STR_PROFIT, TTextGroup::Report},
    {"STR_PROFITLOSS", &STR_PROFITLOSS, TTextGroup::Report},
    {"STR_ProfitLossByDepartmentCompPeriod", &STR_ProfitLossByDepartmentCompPeriod, TTextGroup::Report},
    {"STR_ProfitLossByDepartmentCompPeriodDesc", &STR_ProfitLossByDepartmentCompPeriodDesc, TTextGroup::Report},
    {"STR_PROFITLOSSBYDEPT", &STR_PROFITLOSSBYDEPT, TTextGroup::Report},
    {"STR_PROFITLOSSBYDEPT_DESC", &STR_PROFITLOSSBYDEPT_DESC, TTextGroup::Report},
    {"STR_PROFITLOSSBYPROJECT", &STR_PROFITLOSSBYPROJECT, TTextGroup::Report},
    {"STR_ProfitLossByProjectCompPeriod", &STR_ProfitLossByProjectCompPeriod, TTextGroup::Report},
    {"STR_ProfitLossByProjectCompPeriodDesc", &STR_ProfitLossByProjectCompPeriodDesc, TTextGroup::Report},
    {"STR_ProfitLossByProjectMultiPeriod", &STR_ProfitLossByProjectMultiPeriod, TTextGroup::Report},
    {"STR_ProfitLossByProjectMultiPeriodDesc", &STR_ProfitLossByProjectMultiPeriodDesc, TTextGroup::Report},
    {"STR_PROFITLOSSBYPROJECT_DESC", &STR_PROFITLOSSBYPROJECT_DESC, TTextGroup::Report},
    {"STR_PROFITLOSSCONSOLE", &STR_PROFITLOSSCONSOLE, TTextGroup::Report},
    {"STR_PROFITLOSSCONSOLEDESC", &STR_PROFITLOSSCONSOLEDESC, TTextGroup::Report},
    {"Str_ProfitMargin", &Str_ProfitMargin, TTextGroup::Report},
    {"STR_PROFITMARGINPERCENT", &STR_PROFITMARGINPERCENT, TTextGroup::Report},
    {"STR_PROGRESSJOB", &STR_PROGRESSJOB, TTextGroup::Report},
    {"STR_PROGRESSJOBDesc", &STR_PROGRESSJOBDesc, TTextGroup::Report},
    {"STR_PROGRESSPROJECT", &STR_PROGRESSPROJECT, TTextGroup::Report},
    {"STR_PROGRESSPROJECTDesc", &STR_PROGRESSPROJECTDesc, TTextGroup::Report},
    {"STR_PROJECTOVERVIEW", &STR_PROJECTOVERVIEW, TTextGroup::Report},
    {"Str_ProjectPayment", &Str_ProjectPayment, TTextGroup::Report},
    {"STR_PROJECTSTANDARDCOST", &STR_PROJECTSTANDARDCOST, TTextGroup::Report},
    {"STR_PROJNAME", &STR_PROJNAME, TTextGroup::Report},
    {"STR_PROJREPORT", &STR_PROJREPORT, TTextGroup::Report},
    {"STR_PURCAHSEBYEXPENSE", &STR_PURCAHSEBYEXPENSE, TTextGroup::Report},
    {"STR_PURCAHSEBYEXPENSEDESC", &STR_PURCAHSEBYEXPENSEDESC, TTextGroup::Report},
    {"STR_PURCHASEAMOUNTBYITEM", &STR_PURCHASEAMOUNTBYITEM, TTextGroup::Report},
    {"STR_PURCHASEAMOUNTBYITEM_DESC", &STR_PURCHASEAMOUNTBYITEM_DESC, TTextGroup::Report},
    {"STR_PURCHASEBYITEM", &STR_PURCHASEBYITEM, TTextGroup::Report},
    {"STR_PURCHASEBYITEMDET", &STR_PURCHASEBYITEMDET, TTextGroup::Report},
    {"STR_PURCHASEBYITEMDET_DESC", &STR_PURCHASEBYITEMDET_DESC, TTextGroup::Report},
    {"STR_PURCHASEBYITEM_DESC", &STR_PURCHASEBYITEM_DESC, TTextGroup::Report},
    {"STR_PURCHASEBYVENDOR", &STR_PURCHASEBYVENDOR, TTextGroup::Report},
    {"STR_PURCHASEBYVENDORDET", &STR_PURCHASEBYVENDORDET, TTextGroup::Report},
    {"STR_PURCHASEBYVENDORDET_DESC", &STR_PURCHASEBYVENDORDET_DESC, TTextGroup::Report},
    {"STR_PURCHASEBYVENDOR_DESC", &STR_PURCHASEBYVENDOR_DESC, TTextGroup::Report},
    {"STR_PURCHASEDATE", &STR_PURCHASEDATE, TTextGroup::Report},
    {"STR_PURCHASEINVOICELIST", &STR_PURCHASEINVOICELIST, TTextGroup::Report},
    {"STR_PURCHASEINVOICELIST_DESC", &STR_PURCHASEINVOICELIST_DESC, TTextGroup::Report},
    {"STR_PURCHASEQTYBYITEM", &STR_PURCHASEQTYBYITEM, TTextGroup::Report},
    {"STR_PURCHASEQTYBYITEM_DESC", &STR_PURCHASEQTYBYITEM_DESC, TTextGroup::Report},
    {"STR_PURCHASERETURNLIST", &STR_PURCHASERETURNLIST, TTextGroup::Report},
    {"STR_PURCHASERETURNLIST_DESC", &STR_PURCHASERETURNLIST_DESC, TTextGroup::Report},
    {"STR_PURCREPORT", &STR_PURCREPORT, TTextGroup::Report},
    {"STR_PURTAX", &STR_PURTAX, TTextGroup::Report},
    {"STR_QTYALLOCATED", &STR_QTYALLOCATED, TTextGroup::Report},
    {"STR_QTYFINSH", &STR_QTYFINSH, TTextGroup::Report},
    {"STR_QTYINUNIT2", &STR_QTYINUNIT2, TTextGroup::Report},
    {"STR_QTYINUNIT3", &STR_QTYINUNIT3, TTextGroup::Report},
    {"Str_QtyInv", &Str_QtyInv, TTextGroup::Report},
    {"STR_QTYLACKED", &STR_QTYLACKED, TTextGroup::Report},
    {"STR_QTYPROD", &STR_QTYPROD, TTextGroup::Report},
    {"STR_QTYSPOIL", &STR_QTYSPOIL, TTextGroup::Report},
    {"STR_QTYUNIT2", &STR_QTYUNIT2, TTextGroup::Report},
    {"STR_QTYUNIT3", &STR_QTYUNIT3, TTextGroup::Report},
    {"Str_QtyWithoutSN", &Str_QtyWithoutSN, TTextGroup::Report},
    {"STR_QUANTITYUSED", &STR_QUANTITYUSED, TTextGroup::Report},
    {"STR_QUICK", &STR_QUICK, TTextGroup::Report},
    {"STR_RAB", &STR_RAB, TTextGroup::Report},
    {"STR_RAMOUNT", &STR_RAMOUNT, TTextGroup::Report},
    {"Str_RAP", &Str_RAP, TTextGroup::Report},
    {"Str_RAPDesc", &Str_RAPDesc, TTextGroup::Report},
    {"STR_RATIO2", &STR_RATIO2, TTextGroup::Report},
    {"STR_RATIO3", &STR_RATIO3, TTextGroup::Report},
    {"STR_RATIONAME", &STR_RATIONAME, TTextGroup::Report},
    {"STR_RATIOTYPE", &STR_RATIOTYPE, TTextGroup::Report},
    {"Str_RealBalance", &Str_RealBalance, TTextGroup::Report},
    {"STR_RECONCILEDATE", &STR_RECONCILEDATE, TTextGroup::Report},
    {"STR_RECONCLEAR", &STR_RECONCLEAR, TTextGroup::Report},
    {"STR_RECONNOTCLEAR", &STR_RECONNOTCLEAR, TTextGroup::Report},
    {"STR_RECONTYPE", &STR_RECONTYPE, TTextGroup::Report},
    {"Str_RecOrInvNo", &Str_RecOrInvNo, TTextGroup::Report},
    {"STR_RecurringList", &STR_RecurringList, TTextGroup::Report},
    {"Str_ReferenceDate", &Str_ReferenceDate, TTextGroup::Report},
    {"Str_ReferenceNo", &Str_ReferenceNo, TTextGroup::Report},
    {"Str_RefferenceDesc", &Str_RefferenceDesc, TTextGroup::Report},
    {"Str_RefferenceType", &Str_RefferenceType, TTextGroup::Report},
    {"STR_REFFITEMRESERVED", &STR_REFFITEMRESERVED, TTextGroup::Report},
    {"STR_REORDERQTY", &STR_REORDERQTY, TTextGroup::Report},
    {"STR_REPEXPIREDITEMSNSOON", &STR_REPEXPIREDITEMSNSOON, TTextGroup::Report},
    {"STR_REPEXPIREDITEMSNSOONDESC", &STR_REPEXPIREDITEMSNSOONDESC, TTextGroup::Report},
    {"STR_REPEXPIREDITEMSOON", &STR_REPEXPIREDITEMSOON, TTextGroup::Report},
    {"STR_REPEXPIREDITEMSOONDESC", &STR_REPEXPIREDITEMSOONDESC, TTextGroup::Report},
    {"STR_REPREALIZEGAINLOSS", &STR_REPREALIZEGAINLOSS, TTextGroup::Report},
    {"STR_REPREALIZEGAINLOSSDESC", &STR_REPREALIZEGAINLOSSDESC, TTextGroup::Report},
    {"STR_REPRINTINVOICE", &STR_REPRINTINVOICE, TTextGroup::Report},
    {"STR_REPSERIALNUMBERHISTORYIN", &STR_REPSERIALNUMBERHISTORYIN, TTextGroup::Report},
    {"STR_REPSERIALNUMBERHISTORYINDESC", &STR_REPSERIALNUMBERHISTORYINDESC, TTextGroup::Report},
    {"STR_REPSERIALNUMBERHISTORYOUT", &STR_REPSERIALNUMBERHISTORYOUT, TTextGroup::Report},
    {"STR_REPSERIALNUMBERHISTORYOUTDESC", &STR_REPSERIALNUMBERHISTORYOUTDESC, TTextGroup::Report},
    {"STR_REPSERIALNUMBERIN", &STR_REPSERIALNUMBERIN, TTextGroup::Report},
    {"STR_REPSERIALNUMBERINDESC", &STR_REPSERIALNUMBERINDESC, TTextGroup::Report},
    {"STR_REPSERIALNUMBEROUT", &STR_REPSERIALNUMBEROUT, TTextGroup::Report},
    {"STR_REPSERIALNUMBEROUTDESC", &STR_REPSERIALNUMBEROUTDESC, TTextGroup::Report},
    {"STR_REPSERIALNUMBERSTOCK", &STR_REPSERIALNUMBERSTOCK, TTextGroup::Report},
    {"STR_REPSERIALNUMBERSTOCKDESC", &STR_REPSERIALNUMBERSTOCKDESC, TTextGroup::Report},
    {"STR_REPUNREALIZEGAINLOSS", &STR_REPUNREALIZEGAINLOSS, TTextGroup::Report},
    {"STR_REPUNREALIZEGAINLOSSDESC", &STR_REPUNREALIZEGAINLOSSDESC, TTextGroup::Report},
    {"STR_REP_DET", &STR_REP_DET, TTextGroup::Report},
    {"STR_REQUISITION", &STR_REQUISITION, TTextGroup::Report},
    {"Str_ResultTime", &Str_ResultTime, TTextGroup::Report},
    {"Str_ReturnAmnt", &Str_ReturnAmnt, TTextGroup::Report},
    {"Str_ReturnAmt", &Str_ReturnAmt, TTextGroup::Report},
    {"Str_ReturnBy", &Str_ReturnBy, TTextGroup::Report},
    {"Str_ReturnCancelProd", &Str_ReturnCancelProd, TTextGroup::Report},
    {"Str_ReturnMaterialSlip", &Str_ReturnMaterialSlip, TTextGroup::Report},
    {"STR_RETURNONASSET", &STR_RETURNONASSET, TTextGroup::Report},
    {"STR_RETURNONASSETDESC", &STR_RETURNONASSETDESC, TTextGroup::Report},
    {"Str_ReturnReversalWOE", &Str_ReturnReversalWOE, TTextGroup::Report},
    {"STR_RETURQTY", &STR_RETURQTY, TTextGroup::Report},
    {"STR_REVENUE", &STR_REVENUE, TTextGroup::Report},
    {"STR_RE_CHANGE", &STR_RE_CHANGE, TTextGroup::Report},
    {"STR_RE_ENDINGBAL", &STR_RE_ENDINGBAL, TTextGroup::Report},
    {"STR_RE_INCDEC", &STR_RE_INCDEC, TTextGroup::Report},
    {"STR_RE_NETINCOME", &STR_RE_NETINCOME, TTextGroup::Report},
    {"STR_RE_OPENINGBAL", &STR_RE_OPENINGBAL, TTextGroup::Report},
    {"STR_RE_PERIODYEAR", &STR_RE_PERIODYEAR, TTextGroup::Report},
    {"STR_RMA", &STR_RMA, TTextGroup::Report},
    {"STR_RMAACTION", &STR_RMAACTION, TTextGroup::Report},
    {"Str_RMAActionCompUsed", &Str_RMAActionCompUsed, TTextGroup::Report},
    {"Str_RMAActionCompUsedDesc", &Str_RMAActionCompUsedDesc, TTextGroup::Report},
    {"STR_RMACount", &STR_RMACount, TTextGroup::Report},
    {"STR_RMALIST", &STR_RMALIST, TTextGroup::Report},
    {"STR_RPROJECTED", &STR_RPROJECTED, TTextGroup::Report},
    {"STR_RPTCUSTOMERSALESCOMPAREPERFORMANCE", &STR_RPTCUSTOMERSALESCOMPAREPERFORMANCE, TTextGroup::Report},
    {"STR_RPTCUSTOMERSALESCOMPAREPERFORMANCEDESC", &STR_RPTCUSTOMERSALESCOMPAREPERFORMANCEDESC, TTextGroup::Report},
    {"STR_RptDISCPC", &STR_RptDISCPC, TTextGroup::Report},
    {"STR_RPTITEMSALESCOMPAREPERFORMANCE", &STR_RPTITEMSALESCOMPAREPERFORMANCE, TTextGroup::Report},
    {"STR_RPTITEMSALESCOMPAREPERFORMANCEDESC", &STR_RPTITEMSALESCOMPAREPERFORMANCEDESC, TTextGroup::Report},
    {"STR_RPTSALESMANSALESCOMPAREPERFORMANCE", &STR_RPTSALESMANSALESCOMPAREPERFORMANCE, TTextGroup::Report},
    {"STR_RPTSALESMANSALESCOMPAREPERFORMANCEDESC", &STR_RPTSALESMANSALESCOMPAREPERFORMANCEDESC, TTextGroup::Report},
    {"STR_SALES", &STR_SALES, TTextGroup::Report},
    {"STR_SALESAMOUNTBYITEM", &STR_SALESAMOUNTBYITEM, TTextGroup::Report},
    {"STR_SALESAMOUNTBYITEM_DESC", &STR_SALESAMOUNTBYITEM_DESC, TTextGroup::Report},
    {"STR_SALESAMT", &STR_SALESAMT, TTextGroup::Report},
    {"STR_SALESBYCUSTOMER", &STR_SALESBYCUSTOMER, TTextGroup::Report},
    {"STR_SALESBYCUSTOMERDET", &STR_SALESBYCUSTOMERDET, TTextGroup::Report},
    {"STR_SALESBYCUSTOMERDET_DESC", &STR_SALESBYCUSTOMERDET_DESC, TTextGroup::Report},
    {"STR_SALESBYCUSTOMER_DESC", &STR_SALESBYCUSTOMER_DESC, TTextGroup::Report},
    {"STR_SALESBYITEM", &STR_SALESBYITEM, TTextGroup::Report},
    {"STR_SALESBYITEMDET", &STR_SALESBYITEMDET, TTextGroup::Report},
    {"STR_SALESBYITEMDET_DESC", &STR_SALESBYITEMDET_DESC, TTextGroup::Report},
    {"STR_SALESBYITEM_DESC", &STR_SALESBYITEM_DESC, TTextGroup::Report},
    {"STR_SALESINVOICELIST", &STR_SALESINVOICELIST, TTextGroup::Report},
    {"STR_SALESINVOICELIST_DESC", &STR_SALESINVOICELIST_DESC, TTextGroup::Report},
    {"Str_SalesmanFirstName", &Str_SalesmanFirstName, TTextGroup::Report},
    {"Str_SalesmanLastName", &Str_SalesmanLastName, TTextGroup::Report},
    {"Str_SalesPriceHistory", &Str_SalesPriceHistory, TTextGroup::Report},
    {"Str_SalesPriceHistoryDesc", &Str_SalesPriceHistoryDesc, TTextGroup::Report},
    {"Str_SalesPriceLevel", &Str_SalesPriceLevel, TTextGroup::Report},
    {"STR_SALESQTYBYITEM", &STR_SALESQTYBYITEM, TTextGroup::Report},
    {"STR_SALESQTYBYITEM_DESC", &STR_SALESQTYBYITEM_DESC, TTextGroup::Report},
    {"STR_SALESQTYLASTMONTH", &STR_SALESQTYLASTMONTH, TTextGroup::Report},
    {"STR_SALESQTYLASTWEEK", &STR_SALESQTYLASTWEEK, TTextGroup::Report},
    {"STR_SALESQUOTATIONLIST", &STR_SALESQUOTATIONLIST, TTextGroup::Report},
    {"STR_SALESQUOTATIONLISTDESC", &STR_SALESQUOTATIONLISTDESC, TTextGroup::Report},
    {"STR_SALESRETURNLIST", &STR_SALESRETURNLIST, TTextGroup::Report},
    {"STR_SALESRETURNLIST_DESC", &STR_SALESRETURNLIST_DESC, TTextGroup::Report},
    {"Str_Saturday", &Str_Saturday, TTextGroup::Report},
    {"STR_SecondUnitPrice", &STR_SecondUnitPrice, TTextGroup::Report},
    {"Str_SelectedPeriod", &Str_SelectedPeriod, TTextGroup::Report},
    {"Str_SelectedYear", &Str_SelectedYear, TTextGroup::Report},
    {"STR_SELPERIOD", &STR_SELPERIOD, TTextGroup::Report},
    {"STR_SERIALTAX", &STR_SERIALTAX, TTextGroup::Report},
    {"STR_SHIPDATE", &STR_SHIPDATE, TTextGroup::Report},
    {"STR_SHORTYTD", &STR_SHORTYTD, TTextGroup::Report},
    {"STR_SHOWJUSTTOTAL", &STR_SHOWJUSTTOTAL, TTextGroup::Report},
    {"STR_SHOWTOTALONPARENT", &STR_SHOWTOTALONPARENT, TTextGroup::Report},
    {"Str_ShowWhichHaveTx", &Str_ShowWhichHaveTx, TTextGroup::Report},
    {"Str_ShowWhichHavevalue", &Str_ShowWhichHavevalue, TTextGroup::Report},
    {"STR_SIByDP", &STR_SIByDP, TTextGroup::Report},
    {"STR_SIByDPDesc", &STR_SIByDPDesc, TTextGroup::Report},
    {"STR_SLCODE", &STR_SLCODE, TTextGroup::Report},
    {"STR_SLCOMAMOUNT", &STR_SLCOMAMOUNT, TTextGroup::Report},
    {"STR_SLCOMPC", &STR_SLCOMPC, TTextGroup::Report},
    {"STR_SLFROM", &STR_SLFROM, TTextGroup::Report},
    {"STR_SLFROMAMOUNT", &STR_SLFROMAMOUNT, TTextGroup::Report},
    {"STR_SLID", &STR_SLID, TTextGroup::Report},
    {"STR_SLSPRICE1", &STR_SLSPRICE1, TTextGroup::Report},
    {"STR_SLSPRICE2", &STR_SLSPRICE2, TTextGroup::Report},
    {"STR_SLSPRICE3", &STR_SLSPRICE3, TTextGroup::Report},
    {"STR_SLSPRICE4", &STR_SLSPRICE4, TTextGroup::Report},
    {"STR_SLSPRICE5", &STR_SLSPRICE5, TTextGroup::Report},
    {"STR_SLSREPORT", &STR_SLSREPORT, TTextGroup::Report},
    {"STR_SLSTAX", &STR_SLSTAX, TTextGroup::Report},
    {"STR_SLTOAMOUNT", &STR_SLTOAMOUNT, TTextGroup::Report},
    {"STR_SONO", &STR_SONO, TTextGroup::Report},
    {"Str_SpecialOrder", &Str_SpecialOrder, TTextGroup::Report},
    {"STR_SPENTCOST", &STR_SPENTCOST, TTextGroup::Report},
    {"STR_STANDARDANDPRICEADJ", &STR_STANDARDANDPRICEADJ, TTextGroup::Report},
    {"Str_StandardCostHistory", &Str_StandardCostHistory, TTextGroup::Report},
    {"Str_StandardCostHistoryDesc", &Str_StandardCostHistoryDesc, TTextGroup::Report},
    {"STR_STANDARDDATE", &STR_STANDARDDATE, TTextGroup::Report},
    {"STR_STATEMENTCASHFLOWDIRECT", &STR_STATEMENTCASHFLOWDIRECT, TTextGroup::Report},
    {"STR_STATEMENTDATE", &STR_STATEMENTDATE, TTextGroup::Report},
    {"Str_StateProv", &Str_StateProv, TTextGroup::Report},
    {"STR_STDELETED", &STR_STDELETED, TTextGroup::Report},
    {"STR_STEDITED", &STR_STEDITED, TTextGroup::Report},
    {"STR_STINSERT", &STR_STINSERT, TTextGroup::Report},
    {"STR_STOCKHOLDERS_EQUITY", &STR_STOCKHOLDERS_EQUITY, TTextGroup::Report},
    {"STR_StockQuantity", &STR_StockQuantity, TTextGroup::Report},
    {"Str_Stopped", &Str_Stopped, TTextGroup::Report},
    {"STR_STORIGINAL", &STR_STORIGINAL, TTextGroup::Report},
    {"STR_SUBACCOUNT", &STR_SUBACCOUNT, TTextGroup::Report},
    {"STR_SubDepartmentID", &STR_SubDepartmentID, TTextGroup::Report},
    {"STR_SubDepartmentName", &STR_SubDepartmentName, TTextGroup::Report},
    {"STR_SubDepartmentNo", &STR_SubDepartmentNo, TTextGroup::Report},
    {"STR_SUBITEM", &STR_SUBITEM, TTextGroup::Report},
    {"STR_SubLedger", &STR_SubLedger, TTextGroup::Report},
    {"STR_SUBPPROJECTED", &STR_SUBPPROJECTED, TTextGroup::Report},
    {"STR_SubProject", &STR_SubProject, TTextGroup::Report},
    {"STR_SUBRPROJECTED", &STR_SUBRPROJECTED, TTextGroup::Report},
    {"STR_SUBSIDIARY", &STR_SUBSIDIARY, TTextGroup::Report},
    {"Str_SubTotal", &Str_SubTotal, TTextGroup::Report},
    {"Str_Sunday", &Str_Sunday, TTextGroup::Report},
    {"STR_TAHUN", &STR_TAHUN, TTextGroup::Report},
    {"STR_Tax1", &STR_Tax1, TTextGroup::Report},
    {"STR_Tax2", &STR_Tax2, TTextGroup::Report},
    {"Str_TaxAmtDefCurr", &Str_TaxAmtDefCurr, TTextGroup::Report},
    {"STR_TAXBASECURR", &STR_TAXBASECURR, TTextGroup::Report},
    {"STR_TAXFORM", &STR_TAXFORM, TTextGroup::Report},
    {"Str_TaxNumber", &Str_TaxNumber, TTextGroup::Report},
    {"Str_TaxSalesInv", &Str_TaxSalesInv, TTextGroup::Report},
    {"Str_TaxSalesReturn", &Str_TaxSalesReturn, TTextGroup::Report},
    {"STR_TAXSUPPORT", &STR_TAXSUPPORT, TTextGroup::Report},
    {"STR_TBACCNAME", &STR_TBACCNAME, TTextGroup::Report},
    {"STR_TBACCNO", &STR_TBACCNO, TTextGroup::Report},
    {"STR_TBBalance", &STR_TBBalance, TTextGroup::Report},
    {"STR_TBCHANGE", &STR_TBCHANGE, TTextGroup::Report},
    {"STR_TBEB", &STR_TBEB, TTextGroup::Report},
    {"STR_TBOP", &STR_TBOP, TTextGroup::Report},
    {"STR_TEMPLATELIST", &STR_TEMPLATELIST, TTextGroup::Report},
    {"STR_ThirdUnitPrice", &STR_ThirdUnitPrice, TTextGroup::Report},
    {"STR_THISYEARADJ", &STR_THISYEARADJ, TTextGroup::Report},
    {"Str_Thuesday", &Str_Thuesday, TTextGroup::Report},
    {"STR_TITLECOMRANGE", &STR_TITLECOMRANGE, TTextGroup::Report},
    {"STR_TITLEODDET", &STR_TITLEODDET, TTextGroup::Report},
    {"STR_TITLEODSUM", &STR_TITLEODSUM, TTextGroup::Report},
    {"STR_TITLEOPDET", &STR_TITLEOPDET, TTextGroup::Report},
    {"STR_TITLEOPSUM", &STR_TITLEOPSUM, TTextGroup::Report},
    {"STR_TOPERIOD", &STR_TOPERIOD, TTextGroup::Report},
    {"STR_TOSALES", &STR_TOSALES, TTextGroup::Report},
    {"STR_TOTALASS", &STR_TOTALASS, TTextGroup::Report},
    {"STR_TOTALCHG", &STR_TOTALCHG, TTextGroup::Report},
    {"STR_TOTALDEDUCTCASHFLOWFROMOPR", &STR_TOTALDEDUCTCASHFLOWFROMOPR, TTextGroup::Report},
    {"STR_TOTALHISTORY", &STR_TOTALHISTORY, TTextGroup::Report},
    {"Str_TotalInv", &Str_TotalInv, TTextGroup::Report},
    {"Str_TotalOrder", &Str_TotalOrder, TTextGroup::Report},
    {"STR_TOTALPRICE", &STR_TOTALPRICE, TTextGroup::Report},
    {"Str_TotalQty", &Str_TotalQty, TTextGroup::Report},
    {"STR_TOTALREVENUES", &STR_TOTALREVENUES, TTextGroup::Report},
    {"STR_TOTCOST", &STR_TOTCOST, TTextGroup::Report},
    {"STR_TOTCOSTING", &STR_TOTCOSTING, TTextGroup::Report},
    {"STR_TOTDEPT_PL", &STR_TOTDEPT_PL, TTextGroup::Report},
    {"STR_TOTEXPENSE", &STR_TOTEXPENSE, TTextGroup::Report},
    {"STR_TOTFA", &STR_TOTFA, TTextGroup::Report},
    {"STR_TOTINCOME", &STR_TOTINCOME, TTextGroup::Report},
    {"Str_TotItem", &Str_TotItem, TTextGroup::Report},
    {"Str_TotItemPurc", &Str_TotItemPurc, TTextGroup::Report},
    {"STR_TOTJOBCOSTING", &STR_TOTJOBCOSTING, TTextGroup::Report},
    {"STR_TOTJOBCOSTINGAMT", &STR_TOTJOBCOSTINGAMT, TTextGroup::Report},
    {"STR_TOTLADDCASHFLOWFROMOPERATING", &STR_TOTLADDCASHFLOWFROMOPERATING, TTextGroup::Report},
    {"STR_Tot_Intangible_Asset", &STR_Tot_Intangible_Asset, TTextGroup::Report},
    {"STR_Tot_QtyRecv", &STR_Tot_QtyRecv, TTextGroup::Report},
    {"STR_Tot_QtyShipp", &STR_Tot_QtyShipp, TTextGroup::Report},
    {"Str_TransactionDate", &Str_TransactionDate, TTextGroup::Report},
    {"Str_TransactionDesc", &Str_TransactionDesc, TTextGroup::Report},
    {"Str_TransactionNo", &Str_TransactionNo, TTextGroup::Report},
    {"Str_TransactionType", &Str_TransactionType, TTextGroup::Report},
    {"STR_TransSNEntryLIST", &STR_TransSNEntryLIST, TTextGroup::Report},
    {"STR_TRULY_YOURS", &STR_TRULY_YOURS, TTextGroup::Report},
    {"Str_Tuesday", &Str_Tuesday, TTextGroup::Report},
    {"STR_TYPE", &STR_TYPE, TTextGroup::Report},
    {"STR_TYPERESULTGOODS", &STR_TYPERESULTGOODS, TTextGroup::Report},
    {"STR_TYPERETURNMATERIAL", &STR_TYPERETURNMATERIAL, TTextGroup::Report},
    {"STR_TYPERETURNOTHER", &STR_TYPERETURNOTHER, TTextGroup::Report},
    {"STR_ULACCESS", &STR_ULACCESS, TTextGroup::Report},
    {"STR_ULADMIN", &STR_ULADMIN, TTextGroup::Report},
    {"STR_ULALLOVERLIMIT", &STR_ULALLOVERLIMIT, TTextGroup::Report},
    {"STR_ULALLQTY", &STR_ULALLQTY, TTextGroup::Report},
    {"STR_ULAUDITRPT", &STR_ULAUDITRPT, TTextGroup::Report},
    {"STR_ULBACKUPDATA", &STR_ULBACKUPDATA, TTextGroup::Report},
    {"STR_ULBANKREC", &STR_ULBANKREC, TTextGroup::Report},
    {"STR_ULBANKTRANS", &STR_ULBANKTRANS, TTextGroup::Report},
    {"STR_ULBOM", &STR_ULBOM, TTextGroup::Report},
    {"STR_ULBUGACT", &STR_ULBUGACT, TTextGroup::Report},
    {"STR_ULCASHBANK", &STR_ULCASHBANK, TTextGroup::Report},
    {"STR_ULCHGCUSTINFO", &STR_ULCHGCUSTINFO, TTextGroup::Report},
    {"STR_ULCHGITMACC", &STR_ULCHGITMACC, TTextGroup::Report},
    {"STR_ULCHGITMSALEPRC", &STR_ULCHGITMSALEPRC, TTextGroup::Report},
    {"STR_ULCHGSLSPRICE", &STR_ULCHGSLSPRICE, TTextGroup::Report},
    {"STR_ULCHGVENDORINV", &STR_ULCHGVENDORINV, TTextGroup::Report},
    {"STR_ULCOA", &STR_ULCOA, TTextGroup::Report},
    {"STR_ULCREATE", &STR_ULCREATE, TTextGroup::Report},
    {"STR_ULCUSTDATA", &STR_ULCUSTDATA, TTextGroup::Report},
    {"STR_ULCUSTRCV", &STR_ULCUSTRCV, TTextGroup::Report},
    {"STR_ULDELORD", &STR_ULDELORD, TTextGroup::Report},
    {"STR_ULDETACTIV", &STR_ULDETACTIV, TTextGroup::Report},
    {"STR_ULEDIT", &STR_ULEDIT, TTextGroup::Report},
    {"STR_ULFADIS", &STR_ULFADIS, TTextGroup::Report},
    {"STR_ULFG", &STR_ULFG, TTextGroup::Report},
    {"STR_ULFINRPT", &STR_ULFINRPT, TTextGroup::Report},
    {"STR_ULFIXASSET", &STR_ULFIXASSET, TTextGroup::Report},
    {"STR_ULFULLNAME", &STR_ULFULLNAME, TTextGroup::Report},
    {"STR_ULGLOTHER", &STR_ULGLOTHER, TTextGroup::Report},
    {"STR_ULGROUPACTIV", &STR_ULGROUPACTIV, TTextGroup::Report},
    {"STR_ULGROUPING", &STR_ULGROUPING, TTextGroup::Report},
    {"STR_ULINVWARE", &STR_ULINVWARE, TTextGroup::Report},
    {"STR_ULITM", &STR_ULITM, TTextGroup::Report},
    {"STR_ULITMTRANSFER", &STR_ULITMTRANSFER, TTextGroup::Report},
    {"STR_ULJOBCOSTING", &STR_ULJOBCOSTING, TTextGroup::Report},
    {"STR_ULJV", &STR_ULJV, TTextGroup::Report},
    {"STR_ULLOGINNAME", &STR_ULLOGINNAME, TTextGroup::Report},
    {"STR_ULOD", &STR_ULOD, TTextGroup::Report},
    {"STR_ULOP", &STR_ULOP, TTextGroup::Report},
    {"STR_ULOTHACTIV", &STR_ULOTHACTIV, TTextGroup::Report},
    {"STR_ULOTHLISTRPT", &STR_ULOTHLISTRPT, TTextGroup::Report},
    {"STR_ULPADJ", &STR_ULPADJ, TTextGroup::Report},
    {"STR_ULPCHINV", &STR_ULPCHINV, TTextGroup::Report},
    {"STR_ULPCHORDER", &STR_ULPCHORDER, TTextGroup::Report},
    {"STR_ULPCHRTR", &STR_ULPCHRTR, TTextGroup::Report},
    {"STR_ULPCLS", &STR_ULPCLS, TTextGroup::Report},
    {"STR_ULPDIS", &STR_ULPDIS, TTextGroup::Report},
    {"STR_ULPERDEND", &STR_ULPERDEND, TTextGroup::Report},
    {"STR_ULPORDER", &STR_ULPORDER, TTextGroup::Report},
    {"STR_ULPRINTPCHORD", &STR_ULPRINTPCHORD, TTextGroup::Report},
    {"STR_ULPRINTSLSINV", &STR_ULPRINTSLSINV, TTextGroup::Report},
    {"STR_ULPRODUCTION", &STR_ULPRODUCTION, TTextGroup::Report},
    {"STR_ULPROJDEPT", &STR_ULPROJDEPT, TTextGroup::Report},
    {"STR_ULPURCHASE", &STR_ULPURCHASE, TTextGroup::Report},
    {"STR_ULRCVITM", &STR_ULRCVITM, TTextGroup::Report},
    {"STR_ULREPORT", &STR_ULREPORT, TTextGroup::Report},
    {"STR_ULSALES", &STR_ULSALES, TTextGroup::Report},
    {"STR_ULSLSINV", &STR_ULSLSINV, TTextGroup::Report},
    {"STR_ULSLSORD", &STR_ULSLSORD, TTextGroup::Report},
    {"STR_ULSLSRTR", &STR_ULSLSRTR, TTextGroup::Report},
    {"STR_ULSUPERVISOR", &STR_ULSUPERVISOR, TTextGroup::Report},
    {"STR_ULTAXRPT", &STR_ULTAXRPT, TTextGroup::Report},
    {"STR_ULUSER", &STR_ULUSER, TTextGroup::Report},
    {"STR_ULUSERLEVEL", &STR_ULUSERLEVEL, TTextGroup::Report},
    {"STR_ULVDRPAY", &STR_ULVDRPAY, TTextGroup::Report},
    {"STR_ULVENDDATA", &STR_ULVENDDATA, TTextGroup::Report},
    {"STR_ULVIEWBANKBOOK", &STR_ULVIEWBANKBOOK, TTextGroup::Report},
    {"STR_ULWARE", &STR_ULWARE, TTextGroup::Report},
    {"STR_UPDATED", &STR_UPDATED, TTextGroup::Report},
    {"STR_USAGEDATE", &STR_USAGEDATE, TTextGroup::Report},
    {"STR_USEDATE", &STR_USEDATE, TTextGroup::Report},
    {"STR_VALUE", &STR_VALUE, TTextGroup::Report},
    {"STR_VARACCOUNT", &STR_VARACCOUNT, TTextGroup::Report},
    {"Str_variance", &Str_variance, TTextGroup::Report},
    {"STR_VARIANCEFROMADJUSTMENT", &STR_VARIANCEFROMADJUSTMENT, TTextGroup::Report},
    {"STR_VARIANCEOFPRODUCTIONDET", &STR_VARIANCEOFPRODUCTIONDET, TTextGroup::Report},
    {"STR_VARIANCEOFPRODUCTIONDETDESC", &STR_VARIANCEOFPRODUCTIONDETDESC, TTextGroup::Report},
    {"STR_VARIANCEOFPRODUCTIONSUM", &STR_VARIANCEOFPRODUCTIONSUM, TTextGroup::Report},
    {"STR_VARIANCEOFPRODUCTIONSUMDESC", &STR_VARIANCEOFPRODUCTIONSUMDESC, TTextGroup::Report},
    {"Str_VarianceOfStdToActual", &Str_VarianceOfStdToActual, TTextGroup::Report},
    {"STR_VARIANCEONPERIOD", &STR_VARIANCEONPERIOD, TTextGroup::Report},
    {"STR_VARINV", &STR_VARINV, TTextGroup::Report},
    {"STR_VARMOH", &STR_VARMOH, TTextGroup::Report},
    {"STR_VENDORBALANCE", &STR_VENDORBALANCE, TTextGroup::Report},
    {"STR_VENDORCONTACT", &STR_VENDORCONTACT, TTextGroup::Report},
    {"STR_VENDORNAME", &STR_VENDORNAME, TTextGroup::Report},
    {"STR_VENDORNO", &STR_VENDORNO, TTextGroup::Report},
    {"STR_VENDORPHONE", &STR_VENDORPHONE, TTextGroup::Report},
    {"STR_VENDORPURCHASEBYITEMS", &STR_VENDORPURCHASEBYITEMS, TTextGroup::Report},
    {"STR_VENDORPURCHASEBYITEMS_DESC", &STR_VENDORPURCHASEBYITEMS_DESC, TTextGroup::Report},
    {"STR_VENDORSTATUS", &STR_VENDORSTATUS, TTextGroup::Report},
    {"Str_VendTaxNumber", &Str_VendTaxNumber, TTextGroup::Report},
    {"Str_webPage", &Str_webPage, TTextGroup::Report},
    {"Str_Wednesday", &Str_Wednesday, TTextGroup::Report},
    {"STR_WHREPORT", &STR_WHREPORT, TTextGroup::Report},
    {"Str_WIPInventoryDetail", &Str_WIPInventoryDetail, TTextGroup::Report},
    {"Str_WIPInventoryDetailDesc", &Str_WIPInventoryDetailDesc, TTextGroup::Report},
    {"STR_WIPINVENTORYLASTPERIOD", &STR_WIPINVENTORYLASTPERIOD, TTextGroup::Report},
    {"Str_WIPInventorySummary", &Str_WIPInventorySummary, TTextGroup::Report},
    {"Str_WIPInventorySummaryDesc", &Str_WIPInventorySummaryDesc, TTextGroup::Report},
    {"STR_WIPINVENTORYTHISPERIOD", &STR_WIPINVENTORYTHISPERIOD, TTextGroup::Report},
    {"STR_WITHDRWL_CR", &STR_WITHDRWL_CR, TTextGroup::Report},
    {"STR_WITHOUTCUSTOMER", &STR_WITHOUTCUSTOMER, TTextGroup::Report},
    {"STR_WITHOUTSALESMAN", &STR_WITHOUTSALESMAN, TTextGroup::Report},
    {"STR_WITHOUTSHIPMENT", &STR_WITHOUTSHIPMENT, TTextGroup::Report},
    {"STR_WITHOUTSO", &STR_WITHOUTSO, TTextGroup::Report},
    {"STR_WORKINGCAPITAL", &STR_WORKINGCAPITAL, TTextGroup::Report},
    {"STR_WORKORDERPROGRESS", &STR_WORKORDERPROGRESS, TTextGroup::Report},
    {"STR_WORKORDERPROGRESSDESC", &STR_WORKORDERPROGRESSDESC, TTextGroup::Report},
    {"STR_WPACCNO", &STR_WPACCNO, TTextGroup::Report},
    {"STR_WPADJUST", &STR_WPADJUST, TTextGroup::Report},
    {"STR_WPAUDITBLC", &STR_WPAUDITBLC, TTextGroup::Report},
    {"STR_WPUSERBLC", &STR_WPUSERBLC, TTextGroup::Report},
    {"Str_yearToDate", &Str_yearToDate, TTextGroup::Report},
    {"STR_YTD", &STR_YTD, TTextGroup::Report},
    {"Str_ZipCode", &Str_ZipCode, TTextGroup::Report},
    {"STR_ZSREPORT", &STR_ZSREPORT, TTextGroup::Report},
    {"StrActCostProject", &StrActCostProject, TTextGroup::Report},
    {"StrActCostProjectDesc", &StrActCostProjectDesc, TTextGroup::Report},
    {"StrAdd", &StrAdd, TTextGroup::Report},
    {"StrAdded", &StrAdded, TTextGroup::Report},
    {"StrAdjMat", &StrAdjMat, TTextGroup::Report},
    {"StrAdjMOH", &StrAdjMOH, TTextGroup::Report},
    {"StrAdjNo", &StrAdjNo, TTextGroup::Report},
    {"strAdjustPricebyAmount", &strAdjustPricebyAmount, TTextGroup::Report},
    {"strAdjustPricebyItem", &strAdjustPricebyItem, TTextGroup::Report},
    {"strAdjustPricebyPercent", &strAdjustPricebyPercent, TTextGroup::Report},
    {"StrAdrsFromWH", &StrAdrsFromWH, TTextGroup::Report},
    {"StrAdrsToWH", &StrAdrsToWH, TTextGroup::Report},
    {"StrAgeFrDue", &StrAgeFrDue, TTextGroup::Report},
    {"StrAgeFrInv", &StrAgeFrInv, TTextGroup::Report},
    {"StrAvailable", &StrAvailable, TTextGroup::Report},
    {"StrBalancePrime", &StrBalancePrime, TTextGroup::Report},
    {"StrBalanceTax", &StrBalanceTax, TTextGroup::Report},
    {"StrBalBase", &StrBalBase, TTextGroup::Report},
    {"strBankCurr", &strBankCurr, TTextGroup::Report},
    {"StrBankRekonsSum", &StrBankRekonsSum, TTextGroup::Report},
    {"StrBankRekonsSumDesc", &StrBankRekonsSumDesc, TTextGroup::Report},
    {"strBaseCredit", &strBaseCredit, TTextGroup::Report},
    {"StrBaseCurr", &StrBaseCurr, TTextGroup::Report},
    {"strBaseDebit", &strBaseDebit, TTextGroup::Report},
    {"StrBuiltFor", &StrBuiltFor, TTextGroup::Report},
    {"StrCalcStatBal", &StrCalcStatBal, TTextGroup::Report},
    {"StrCancelDate", &StrCancelDate, TTextGroup::Report},
    {"StrCashFlowByAccount", &StrCashFlowByAccount, TTextGroup::Report},
    {"StrCashFlowByAccountDesc", &StrCashFlowByAccountDesc, TTextGroup::Report},
    {"StrCashFlowFrom", &StrCashFlowFrom, TTextGroup::Report},
    {"StrClearAfterDate", &StrClearAfterDate, TTextGroup::Report},
    {"StrConfirmTo", &StrConfirmTo, TTextGroup::Report},
    {"StrCostofGoodsManufacture", &StrCostofGoodsManufacture, TTextGroup::Report},
    {"StrCostofGoodsManufactureDet", &StrCostofGoodsManufactureDet, TTextGroup::Report},
    {"StrCostofGoodsManufactureDetDesc", &StrCostofGoodsManufactureDetDesc, TTextGroup::Report},
    {"StrCostofGoodsManufactureSum", &StrCostofGoodsManufactureSum, TTextGroup::Report},
    {"StrCostofGoodsManufacturesumDesc", &StrCostofGoodsManufacturesumDesc, TTextGroup::Report},
    {"StrDate", &StrDate, TTextGroup::Report},
    {"strDay", &strDay, TTextGroup::Report},
    {"StrDecAmt", &StrDecAmt, TTextGroup::Report},
    {"StrDecPrimeAmt", &StrDecPrimeAmt, TTextGroup::Report},
    {"strDecrase", &strDecrase, TTextGroup::Report},
    {"StrDecTaxAmt", &StrDecTaxAmt, TTextGroup::Report},
    {"StrDeduct", &StrDeduct, TTextGroup::Report},
    {"strDescHist", &strDescHist, TTextGroup::Report},
    {"strDescInv", &strDescInv, TTextGroup::Report},
    {"StrDisByProd", &StrDisByProd, TTextGroup::Report},
    {"strDiscAccount", &strDiscAccount, TTextGroup::Report},
    {"strDiscName", &strDiscName, TTextGroup::Report},
    {"StrDisMaterial", &StrDisMaterial, TTextGroup::Report},
    {"StrDisMOH", &StrDisMOH, TTextGroup::Report},
    {"StrEndingPrime", &StrEndingPrime, TTextGroup::Report},
    {"StrEndingTax", &StrEndingTax, TTextGroup::Report},
    {"StrEstCostProject", &StrEstCostProject, TTextGroup::Report},
    {"StrEstCostProjectDesc", &StrEstCostProjectDesc, TTextGroup::Report},
    {"StrEstimationProject", &StrEstimationProject, TTextGroup::Report},
    {"StrEstimationProjectDesc", &StrEstimationProjectDesc, TTextGroup::Report},
    {"StrExceptDepr", &StrExceptDepr, TTextGroup::Report},
    {"StrExecutionDate", &StrExecutionDate, TTextGroup::Report},
    {"strExpShipDate", &strExpShipDate, TTextGroup::Report},
    {"StrFinishedTime", &StrFinishedTime, TTextGroup::Report},
    {"strFirstCount", &strFirstCount, TTextGroup::Report},
    {"strFiscalPayment", &strFiscalPayment, TTextGroup::Report},
    {"strFromBank", &strFromBank, TTextGroup::Report},
    {"StrFromFinancing", &StrFromFinancing, TTextGroup::Report},
    {"StrFromInvesting", &StrFromInvesting, TTextGroup::Report},
    {"StrFromOperating", &StrFromOperating, TTextGroup::Report},
    {"StrFromWH", &StrFromWH, TTextGroup::Report},
    {"StrGoodsSlip", &StrGoodsSlip, TTextGroup::Report},
    {"StrGroupingOnly", &StrGroupingOnly, TTextGroup::Report},
    {"StrGroupNo", &StrGroupNo, TTextGroup::Report},
    {"StrGroupTotal", &StrGroupTotal, TTextGroup::Report},
    {"strIn", &strIn, TTextGroup::Report},
    {"StrIncAmt", &StrIncAmt, TTextGroup::Report},
    {"StrInCharge", &StrInCharge, TTextGroup::Report},
    {"StrIncPrimeAmt", &StrIncPrimeAmt, TTextGroup::Report},
    {"strIncrease", &strIncrease, TTextGroup::Report},
    {"StrIncTaxAmt", &StrIncTaxAmt, TTextGroup::Report},
    {"StrInvAgingDet", &StrInvAgingDet, TTextGroup::Report},
    {"StrInvAgingDetDesc", &StrInvAgingDetDesc, TTextGroup::Report},
    {"StrInvAgingSum", &StrInvAgingSum, TTextGroup::Report},
    {"StrInvAgingSumDesc", &StrInvAgingSumDesc, TTextGroup::Report},
    {"StrInvPaid", &StrInvPaid, TTextGroup::Report},
    {"StrIsNetIncome", &StrIsNetIncome, TTextGroup::Report},
    {"strItemNoDesc", &strItemNoDesc, TTextGroup::Report},
    {"StrManager", &StrManager, TTextGroup::Report},
    {"StrMaterialAdjustSlip", &StrMaterialAdjustSlip, TTextGroup::Report},
    {"StrMaterialSlip", &StrMaterialSlip, TTextGroup::Report},
    {"STRMATERIALSTOCK", &STRMATERIALSTOCK, TTextGroup::Report},
    {"StrMatWarehouse", &StrMatWarehouse, TTextGroup::Report},
    {"strNewPrice", &strNewPrice, TTextGroup::Report},
    {"StrNotYet", &StrNotYet, TTextGroup::Report},
    {"StrOBQty", &StrOBQty, TTextGroup::Report},
    {"StrOBValue", &StrOBValue, TTextGroup::Report},
    {"strOldPrice", &strOldPrice, TTextGroup::Report},
    {"StrOnHand", &StrOnHand, TTextGroup::Report},
    {"StrOperator", &StrOperator, TTextGroup::Report},
    {"StrOthers", &StrOthers, TTextGroup::Report},
    {"strOut", &strOut, TTextGroup::Report},
    {"StrOutOfBal", &StrOutOfBal, TTextGroup::Report},
    {"StrOutstandingWO", &StrOutstandingWO, TTextGroup::Report},
    {"StrOutstandingWOE", &StrOutstandingWOE, TTextGroup::Report},
    {"strOwingInv", &strOwingInv, TTextGroup::Report},
    {"strPayDate", &strPayDate, TTextGroup::Report},
    {"strPeriod", &strPeriod, TTextGroup::Report},
    {"strPIC", &strPIC, TTextGroup::Report},
    {"StrPOMaterial", &StrPOMaterial, TTextGroup::Report},
    {"StrPOMOH", &StrPOMOH, TTextGroup::Report},
    {"strPOSODate", &strPOSODate, TTextGroup::Report},
    {"strPOSONo", &strPOSONo, TTextGroup::Report},
    {"strPrice", &strPrice, TTextGroup::Report},
    {"StrPrimeCurr", &StrPrimeCurr, TTextGroup::Report},
    {"StrPrimeOB", &StrPrimeOB, TTextGroup::Report},
    {"StrPrintItems", &StrPrintItems, TTextGroup::Report},
    {"StrPrivRelFull", &StrPrivRelFull, TTextGroup::Report},
    {"StrProductDesc", &StrProductDesc, TTextGroup::Report},
    {"StrProductNo", &StrProductNo, TTextGroup::Report},
    {"StrProjectBudgetByJob", &StrProjectBudgetByJob, TTextGroup::Report},
    {"StrProjectCashFlow", &StrProjectCashFlow, TTextGroup::Report},
    {"StrProjectCashFlowComparison", &StrProjectCashFlowComparison, TTextGroup::Report},
    {"StrProjectCashFlowComparisonDesc", &StrProjectCashFlowComparisonDesc, TTextGroup::Report},
    {"StrProjectCashFlowDesc", &StrProjectCashFlowDesc, TTextGroup::Report},
    {"StrProjectRealCashFlow", &StrProjectRealCashFlow, TTextGroup::Report},
    {"StrProjectRealCashFlowDesc", &StrProjectRealCashFlowDesc, TTextGroup::Report},
    {"StrProjectSummary", &StrProjectSummary, TTextGroup::Report},
    {"StrProjectSummaryDesc", &StrProjectSummaryDesc, TTextGroup::Report},
    {"StrPurchInv", &StrPurchInv, TTextGroup::Report},
    {"StrPurchRet", &StrPurchRet, TTextGroup::Report},
    {"StrQtyAdjust", &StrQtyAdjust, TTextGroup::Report},
    {"StrQtyDiff", &StrQtyDiff, TTextGroup::Report},
    {"strQtyIn", &strQtyIn, TTextGroup::Report},
    {"strQtyOut", &strQtyOut, TTextGroup::Report},
    {"strQtyRecv", &strQtyRecv, TTextGroup::Report},
    {"StrQtyRequired", &StrQtyRequired, TTextGroup::Report},
    {"strQtyShip", &strQtyShip, TTextGroup::Report},
    {"strQtyShort", &strQtyShort, TTextGroup::Report},
    {"StrQtyTaken", &StrQtyTaken, TTextGroup::Report},
    {"StrQtyToFinished", &StrQtyToFinished, TTextGroup::Report},
    {"strQtytoRecv", &strQtytoRecv, TTextGroup::Report},
    {"strQtytoShip", &strQtytoShip, TTextGroup::Report},
    {"strReconsiled", &strReconsiled, TTextGroup::Report},
    {"StrRecvItem", &StrRecvItem, TTextGroup::Report},
    {"StrReffNo", &StrReffNo, TTextGroup::Report},
    {"StrRepProductionHistory", &StrRepProductionHistory, TTextGroup::Report},
    {"StrRepProductionHistoryDesc", &StrRepProductionHistoryDesc, TTextGroup::Report},
    {"StrResultListDet", &StrResultListDet, TTextGroup::Report},
    {"StrResultListDetDesc", &StrResultListDetDesc, TTextGroup::Report},
    {"strSecndCount", &strSecndCount, TTextGroup::Report},
    {"StrShowGrayColor", &StrShowGrayColor, TTextGroup::Report},
    {"StrSlsDiscAcc", &StrSlsDiscAcc, TTextGroup::Report},
    {"StrSource", &StrSource, TTextGroup::Report},
    {"StrSubTitleFHigh", &StrSubTitleFHigh, TTextGroup::Report},
    {"strTaxAmount", &strTaxAmount, TTextGroup::Report},
    {"StrTaxBaseCurr", &StrTaxBaseCurr, TTextGroup::Report},
    {"StrTaxDP", &StrTaxDP, TTextGroup::Report},
    {"StrTaxJV", &StrTaxJV, TTextGroup::Report},
    {"StrTaxNotYet", &StrTaxNotYet, TTextGroup::Report},
    {"StrTaxOB", &StrTaxOB, TTextGroup::Report},
    {"StrTaxPurchInv", &StrTaxPurchInv, TTextGroup::Report},
    {"StrTaxPurchRet", &StrTaxPurchRet, TTextGroup::Report},
    {"StrTaxRecvItem", &StrTaxRecvItem, TTextGroup::Report},
    {"StrTaxVendPmt", &StrTaxVendPmt, TTextGroup::Report},
    {"strTotalPaid", &strTotalPaid, TTextGroup::Report},
    {"StrTotalPrimeCurr", &StrTotalPrimeCurr, TTextGroup::Report},
    {"StrTotalValue", &StrTotalValue, TTextGroup::Report},
    {"StrTotDecrease", &StrTotDecrease, TTextGroup::Report},
    {"StrTotIncrease", &StrTotIncrease, TTextGroup::Report},
    {"StrTotTax", &StrTotTax, TTextGroup::Report},
    {"StrToWH", &StrToWH, TTextGroup::Report},
    {"StrTypeAdjust", &StrTypeAdjust, TTextGroup::Report},
    {"StrTypeCashFlow", &StrTypeCashFlow, TTextGroup::Report},
    {"StrTypeCF", &StrTypeCF, TTextGroup::Report},
    {"StrTypeDetCF", &StrTypeDetCF, TTextGroup::Report},
    {"StrValueAdjust", &StrValueAdjust, TTextGroup::Report},
    {"StrValueBal", &StrValueBal, TTextGroup::Report},
    {"StrValueDiff", &StrValueDiff, TTextGroup::Report},
    {"StrValueIn", &StrValueIn, TTextGroup::Report},
    {"StrValueOut", &StrValueOut, TTextGroup::Report},
    {"StrVendCurr", &StrVendCurr, TTextGroup::Report},
    {"StrVendPmt", &StrVendPmt, TTextGroup::Report},
    {"StrWOEQty", &StrWOEQty, TTextGroup::Report},
    {"StrWONo", &StrWONo, TTextGroup::Report},
    {"StrWOQty", &StrWOQty, TTextGroup::Report},
    {"StrYear", &StrYear, TTextGroup::Report},
    {"PROJ_Budget", &PROJ_Budget, TTextGroup::Report},
    {"PROJ_BudgetAnalysis", &PROJ_BudgetAnalysis, TTextGroup::Report},
    {"Proj_BudgetAnalysisDesc", &Proj_BudgetAnalysisDesc, TTextGroup::Report},
    {"PROJ_BudgetDesc", &PROJ_BudgetDesc, TTextGroup::Report},
    {"PROJ_BudgetDetail", &PROJ_BudgetDetail, TTextGroup::Report},
    {"PROJ_BudgetDetailDesc", &PROJ_BudgetDetailDesc, TTextGroup::Report},
    {"PROJ_HistAcc", &PROJ_HistAcc, TTextGroup::Report},
    {"PROJ_HistAccDesc", &PROJ_HistAccDesc, TTextGroup::Report},
    {"PROJ_HSpreadSheet", &PROJ_HSpreadSheet, TTextGroup::Report},
    {"PROJ_HSpreadSheetDesc", &PROJ_HSpreadSheetDesc, TTextGroup::Report},
    {"PROJ_Ledger", &PROJ_Ledger, TTextGroup::Report},
    {"PROJ_LedgerDesc", &PROJ_LedgerDesc, TTextGroup::Report},
    {"PROJ_List", &PROJ_List, TTextGroup::Report},
    {"PROJ_ListDesc", &PROJ_ListDesc, TTextGroup::Report},
    {"PROJ_OB", &PROJ_OB, TTextGroup::Report},
    {"PROJ_OBDesc", &PROJ_OBDesc, TTextGroup::Report},
    {"PROJ_ProfitLoss", &PROJ_ProfitLoss, TTextGroup::Report},
    {"PROJ_ProfitLossDesc", &PROJ_ProfitLossDesc, TTextGroup::Report},
    {"PROJ_ProfitLossMS", &PROJ_ProfitLossMS, TTextGroup::Report},
    {"PROJ_ProfitLossMSDesc", &PROJ_ProfitLossMSDesc, TTextGroup::Report},
    {"FRBS_ARAge", &FRBS_ARAge, TTextGroup::Report},
    {"FRBS_ARAgeDesc", &FRBS_ARAgeDesc, TTextGroup::Report},
    {"FRBS_ARTO", &FRBS_ARTO, TTextGroup::Report},
    {"FRBS_ARTODesc", &FRBS_ARTODesc, TTextGroup::Report},
    {"FRBS_CAPITAL", &FRBS_CAPITAL, TTextGroup::Report},
    {"FRBS_CAPITALDesc", &FRBS_CAPITALDesc, TTextGroup::Report},
    {"FRBS_CASH", &FRBS_CASH, TTextGroup::Report},
    {"FRBS_CASHDesc", &FRBS_CASHDesc, TTextGroup::Report},
    {"FRBS_FATO", &FRBS_FATO, TTextGroup::Report},
    {"FRBS_FATODesc", &FRBS_FATODesc, TTextGroup::Report},
    {"FRBS_FIXAS", &FRBS_FIXAS, TTextGroup::Report},
    {"FRBS_FIXASDesc", &FRBS_FIXASDesc, TTextGroup::Report},
    {"FRBS_INVTO", &FRBS_INVTO, TTextGroup::Report},
    {"FRBS_INVTODesc", &FRBS_INVTODesc, TTextGroup::Report},
    {"FRBS_LTNW", &FRBS_LTNW, TTextGroup::Report},
    {"FRBS_LTNWDesc", &FRBS_LTNWDesc, TTextGroup::Report},
    {"FRBS_TOTAST", &FRBS_TOTAST, TTextGroup::Report},
    {"FRBS_TOTASTDesc", &FRBS_TOTASTDesc, TTextGroup::Report},
    {"FRIS_EXPENSE", &FRIS_EXPENSE, TTextGroup::Report},
    {"FRIS_EXPENSEDesc", &FRIS_EXPENSEDesc, TTextGroup::Report},
    {"FRIS_NETINC", &FRIS_NETINC, TTextGroup::Report},
    {"FRIS_NETINCDesc", &FRIS_NETINCDesc, TTextGroup::Report},
    {"FRIS_PAYMENT", &FRIS_PAYMENT, TTextGroup::Report},
    {"FRIS_PAYMENTDesc", &FRIS_PAYMENTDesc, TTextGroup::Report},
    {"FRIS_PFP", &FRIS_PFP, TTextGroup::Report},
    {"FRIS_PFPDesc", &FRIS_PFPDesc, TTextGroup::Report},
    {"FRIS_PURCH", &FRIS_PURCH, TTextGroup::Report},
    {"FRIS_PURCHDesc", &FRIS_PURCHDesc, TTextGroup::Report},
    {"FRIS_SALES", &FRIS_SALES, TTextGroup::Report},
    {"FRIS_SALESDesc", &FRIS_SALESDesc, TTextGroup::Report},
    {"FRIS_STE", &FRIS_STE, TTextGroup::Report},
    {"FRIS_STEDesc", &FRIS_STEDesc, TTextGroup::Report},
    {"TITLE_COA", &TITLE_COA, TTextGroup::Report},
    {"TITLE_COADet", &TITLE_COADet, TTextGroup::Report},
    {"TITLE_COMMRANGE", &TITLE_COMMRANGE, TTextGroup::Report},
    {"TITLE_CUSTTYPE", &TITLE_CUSTTYPE, TTextGroup::Report},
    {"TITLE_GLDET", &TITLE_GLDET, TTextGroup::Report},
    {"TITLE_GLSUM", &TITLE_GLSUM, TTextGroup::Report},
    {"TITLE_ITEMCATEGORYLIST", &TITLE_ITEMCATEGORYLIST, TTextGroup::Report},
    {"TITLE_JVSUM", &TITLE_JVSUM, TTextGroup::Report},
    {"TITLE_SHIPLIST", &TITLE_SHIPLIST, TTextGroup::Report},
    {"TITLE_TERMLIST", &TITLE_TERMLIST, TTextGroup::Report},
    {"TITLE_TRBAL", &TITLE_TRBAL, TTextGroup::Report},
    {"TITLE_TRBALCLS", &TITLE_TRBALCLS, TTextGroup::Report},
    {"TITLE_TRBALDESC", &TITLE_TRBALDESC, TTextGroup::Report},
    {"TITLE_VENDLSTSUM", &TITLE_VENDLSTSUM, TTextGroup::Report},
    {"SALES_TITLE_BSPHONE", &SALES_TITLE_BSPHONE, TTextGroup::Report},
    {"SALES_TITLE_BSPHONE2", &SALES_TITLE_BSPHONE2, TTextGroup::Report},
    {"SALES_TITLE_BSPHONE_EXT", &SALES_TITLE_BSPHONE_EXT, TTextGroup::Report},
    {"SALES_TITLE_BSPHONE_EXT2", &SALES_TITLE_BSPHONE_EXT2, TTextGroup::Report},
    {"SALES_TITLE_CELLULER", &SALES_TITLE_CELLULER, TTextGroup::Report},
    {"SALES_TITLE_EMAIL", &SALES_TITLE_EMAIL, TTextGroup::Report},
    {"SALES_TITLE_FAX", &SALES_TITLE_FAX, TTextGroup::Report},
    {"SALES_TITLE_FNAME", &SALES_TITLE_FNAME, TTextGroup::Report},
    {"SALES_TITLE_HMPHONE", &SALES_TITLE_HMPHONE, TTextGroup::Report},
    {"SALES_TITLE_JOBTITLE", &SALES_TITLE_JOBTITLE, TTextGroup::Report},
    {"SALES_TITLE_LNAME", &SALES_TITLE_LNAME, TTextGroup::Report},
    {"SALES_TITLE_NOTES", &SALES_TITLE_NOTES, TTextGroup::Report},
    {"SALES_TITLE_PAGER", &SALES_TITLE_PAGER, TTextGroup::Report},
    {"CURR_TITLE_AP", &CURR_TITLE_AP, TTextGroup::Report},
    {"CURR_TITLE_AR", &CURR_TITLE_AR, TTextGroup::Report},
    {"CURR_TITLE_CHG_DATE", &CURR_TITLE_CHG_DATE, TTextGroup::Report},
    {"CURR_TITLE_COUNTRY", &CURR_TITLE_COUNTRY, TTextGroup::Report},
    {"CURR_TITLE_LAST_RATE", &CURR_TITLE_LAST_RATE, TTextGroup::Report},
    {"CURR_TITLE_PDISC", &CURR_TITLE_PDISC, TTextGroup::Report},
    {"CURR_TITLE_RATE", &CURR_TITLE_RATE, TTextGroup::Report},
    {"CURR_TITLE_REALIZE", &CURR_TITLE_REALIZE, TTextGroup::Report},
    {"CURR_TITLE_SDISC", &CURR_TITLE_SDISC, TTextGroup::Report},
    {"CURR_TITLE_STATUS", &CURR_TITLE_STATUS, TTextGroup::Report},
    {"CURR_TITLE_SYMBOL", &CURR_TITLE_SYMBOL, TTextGroup::Report},
    {"CURR_TITLE_UNREAL", &CURR_TITLE_UNREAL, TTextGroup::Report},
    {"ZSC_X1", &ZSC_X1, TTextGroup::Report},
    {"ZSC_X1Desc", &ZSC_X1Desc, TTextGroup::Report},
    {"ZSC_X2", &ZSC_X2, TTextGroup::Report},
    {"ZSC_X2Desc", &ZSC_X2Desc, TTextGroup::Report},
    {"ZSC_X3", &ZSC_X3, TTextGroup::Report},
    {"ZSC_X3Desc", &ZSC_X3Desc, TTextGroup::Report},
    {"ZSC_X4", &ZSC_X4, TTextGroup::Report},
    {"ZSC_X4Desc", &ZSC_X4Desc, TTextGroup::Report},
    {"ZSC_X5", &ZSC_X5, TTextGroup::Report},
    {"ZSC_X5Desc", &ZSC_X5Desc, TTextGroup::Report},
    {"AccBalance", &AccBalance, TTextGroup::Report},
    {"AccBudget", &AccBudget, TTextGroup::Report},
    {"AccHist", &AccHist, TTextGroup::Report},
    {"AccLstDet", &AccLstDet, TTextGroup::Report},
    {"AccLstDetDesc", &AccLstDetDesc, TTextGroup::Report},
    {"AccLstSum", &AccLstSum, TTextGroup::Report},
    {"AccLstSumDesc", &AccLstSumDesc, TTextGroup::Report},
    {"AccntSum", &AccntSum, TTextGroup::Report},
    {"AccntSumDesc", &AccntSumDesc, TTextGroup::Report},
    {"AllJrn", &AllJrn, TTextGroup::Report},
    {"AllJrnDesc", &AllJrnDesc, TTextGroup::Report},
    {"APAgingDet", &APAgingDet, TTextGroup::Report},
    {"APAgingDetDesc", &APAgingDetDesc, TTextGroup::Report},
    {"APAgingSum", &APAgingSum, TTextGroup::Report},
    {"APAgingSumDesc", &APAgingSumDesc, TTextGroup::Report},
    {"APHist", &APHist, TTextGroup::Report},
    {"APHistDesc", &APHistDesc, TTextGroup::Report},
    {"APSubsDet", &APSubsDet, TTextGroup::Report},
    {"APSubsDetDesc", &APSubsDetDesc, TTextGroup::Report},
    {"APSubsSum", &APSubsSum, TTextGroup::Report},
    {"APSubsSumDesc", &APSubsSumDesc, TTextGroup::Report},
    {"ARAging", &ARAging, TTextGroup::Report},
    {"ARAgingDesc", &ARAgingDesc, TTextGroup::Report},
    {"ARAgingDet", &ARAgingDet, TTextGroup::Report},
    {"ARAgingDetDesc", &ARAgingDetDesc, TTextGroup::Report},
    {"ARHist", &ARHist, TTextGroup::Report},
    {"ARHistDesc", &ARHistDesc, TTextGroup::Report},
    {"ARInvPaidDet", &ARInvPaidDet, TTextGroup::Report},
    {"ARInvPaidDetDesc", &ARInvPaidDetDesc, TTextGroup::Report},
    {"ARInvPaidSum", &ARInvPaidSum, TTextGroup::Report},
    {"ARInvPaidSumDesc", &ARInvPaidSumDesc, TTextGroup::Report},
    {"ARStat", &ARStat, TTextGroup::Report},
    {"ARStatDesc", &ARStatDesc, TTextGroup::Report},
    {"ARStatDet", &ARStatDet, TTextGroup::Report},
    {"ARStatDetDesc", &ARStatDetDesc, TTextGroup::Report},
    {"ARStatSum", &ARStatSum, TTextGroup::Report},
    {"ARStatSumDesc", &ARStatSumDesc, TTextGroup::Report},
    {"ARSubsDet", &ARSubsDet, TTextGroup::Report},
    {"ARSubsDetDesc", &ARSubsDetDesc, TTextGroup::Report},
    {"ARSubsSum", &ARSubsSum, TTextGroup::Report},
    {"ARSubsSumDesc", &ARSubsSumDesc, TTextGroup::Report},
    {"ATDet", &ATDet, TTextGroup::Report},
    {"ATDetDesc", &ATDetDesc, TTextGroup::Report},
    {"ATSum", &ATSum, TTextGroup::Report},
    {"ATSumDesc", &ATSumDesc, TTextGroup::Report},
    {"BBook", &BBook, TTextGroup::Report},
    {"BBookDesc", &BBookDesc, TTextGroup::Report},
    {"BOMCatLst", &BOMCatLst, TTextGroup::Report},
    {"BOMCatLstDesc", &BOMCatLstDesc, TTextGroup::Report},
    {"BOMDet", &BOMDet, TTextGroup::Report},
    {"BOMDetDesc", &BOMDetDesc, TTextGroup::Report},
    {"BOMListDetail", &BOMListDetail, TTextGroup::Report},
    {"BOMListDetailDesc", &BOMListDetailDesc, TTextGroup::Report},
    {"BOMLst", &BOMLst, TTextGroup::Report},
    {"BOMLstDesc", &BOMLstDesc, TTextGroup::Report},
    {"BOMSum", &BOMSum, TTextGroup::Report},
    {"BOMSumDesc", &BOMSumDesc, TTextGroup::Report},
    {"BSBudget", &BSBudget, TTextGroup::Report},
    {"BSBudgetDesc", &BSBudgetDesc, TTextGroup::Report},
    {"BSBudgetPeriod", &BSBudgetPeriod, TTextGroup::Report},
    {"BSBudgetPeriodDesc", &BSBudgetPeriodDesc, TTextGroup::Report},
    {"BSCompareBudgetMultiPeriod", &BSCompareBudgetMultiPeriod, TTextGroup::Report},
    {"BSCompareBudgetMultiPeriodDesc", &BSCompareBudgetMultiPeriodDesc, TTextGroup::Report},
    {"BSComSiz", &BSComSiz, TTextGroup::Report},
    {"BSComSizDesc", &BSComSizDesc, TTextGroup::Report},
    {"BSMonth", &BSMonth, TTextGroup::Report},
    {"BSMonthDesc", &BSMonthDesc, TTextGroup::Report},
    {"BSMultiPeriod", &BSMultiPeriod, TTextGroup::Report},
    {"BSMultiPeriodDesc", &BSMultiPeriodDesc, TTextGroup::Report},
    {"BSParentScontro", &BSParentScontro, TTextGroup::Report},
    {"BSParentScontroDesc", &BSParentScontroDesc, TTextGroup::Report},
    {"BSSimple", &BSSimple, TTextGroup::Report},
    {"BSSimpleDesc", &BSSimpleDesc, TTextGroup::Report},
    {"BSYear", &BSYear, TTextGroup::Report},
    {"BSYearDesc", &BSYearDesc, TTextGroup::Report},
    {"BY_CURRENCY", &BY_CURRENCY, TTextGroup::Report},
    {"BY_CUST_TYPE", &BY_CUST_TYPE, TTextGroup::Report},
    {"CancelProductionListSum", &CancelProductionListSum, TTextGroup::Report},
    {"CancelProductionListSumDesc", &CancelProductionListSumDesc, TTextGroup::Report},
    {"CBalDet", &CBalDet, TTextGroup::Report},
    {"CBalDetDesc", &CBalDetDesc, TTextGroup::Report},
    {"CBalSum", &CBalSum, TTextGroup::Report},
    {"CBalSumDesc", &CBalSumDesc, TTextGroup::Report},
    {"CBDisbJrn", &CBDisbJrn, TTextGroup::Report},
    {"CBDisbJrnDesc", &CBDisbJrnDesc, TTextGroup::Report},
    {"CBList", &CBList, TTextGroup::Report},
    {"CBListDesc", &CBListDesc, TTextGroup::Report},
    {"CBPostDated", &CBPostDated, TTextGroup::Report},
    {"CBPostDatedDesc", &CBPostDatedDesc, TTextGroup::Report},
    {"CBRcptJrn", &CBRcptJrn, TTextGroup::Report},
    {"CBRcptJrnDesc", &CBRcptJrnDesc, TTextGroup::Report},
    {"CBReconcile", &CBReconcile, TTextGroup::Report},
    {"CBReconcileDesc", &CBReconcileDesc, TTextGroup::Report},
    {"CFAgingAP", &CFAgingAP, TTextGroup::Report},
    {"CFAgingAPDesc", &CFAgingAPDesc, TTextGroup::Report},
    {"CFAgingAR", &CFAgingAR, TTextGroup::Report},
    {"CFAgingARDesc", &CFAgingARDesc, TTextGroup::Report},
    {"CFHistoryAP", &CFHistoryAP, TTextGroup::Report},
    {"CFHistoryAPDesc", &CFHistoryAPDesc, TTextGroup::Report},
    {"CFHistoryAR", &CFHistoryAR, TTextGroup::Report},
    {"CFHistoryARDesc", &CFHistoryARDesc, TTextGroup::Report},
    {"CList", &CList, TTextGroup::Report},
    {"CListDesc", &CListDesc, TTextGroup::Report},
    {"CListDet", &CListDet, TTextGroup::Report},
    {"CListDetDesc", &CListDetDesc, TTextGroup::Report},
    {"CListSumCurr", &CListSumCurr, TTextGroup::Report},
    {"CListSumCurrDesc", &CListSumCurrDesc, TTextGroup::Report},
    {"CListSumType", &CListSumType, TTextGroup::Report},
    {"CListSumTypeDesc", &CListSumTypeDesc, TTextGroup::Report},
    {"CMDet", &CMDet, TTextGroup::Report},
    {"CMDetDesc", &CMDetDesc, TTextGroup::Report},
    {"CMSum", &CMSum, TTextGroup::Report},
    {"CMSumDesc", &CMSumDesc, TTextGroup::Report},
    {"CnfmAR", &CnfmAR, TTextGroup::Report},
    {"CnfmARDesc", &CnfmARDesc, TTextGroup::Report},
    {"ColRepDet", &ColRepDet, TTextGroup::Report},
    {"ColRepDetDesc", &ColRepDetDesc, TTextGroup::Report},
    {"ColRepSum", &ColRepSum, TTextGroup::Report},
    {"ColRepSumDesc", &ColRepSumDesc, TTextGroup::Report},
    {"COL_TITLE_NAME", &COL_TITLE_NAME, TTextGroup::Report},
    {"COL_TITLE_NO", &COL_TITLE_NO, TTextGroup::Report},
    {"ComRange", &ComRange, TTextGroup::Report},
    {"ComRangeDesc", &ComRangeDesc, TTextGroup::Report},
    {"ConversionCostList", &ConversionCostList, TTextGroup::Report},
    {"ConversionCostListDesc", &ConversionCostListDesc, TTextGroup::Report},
    {"ConvStandardCostHistory", &ConvStandardCostHistory, TTextGroup::Report},
    {"ConvStandardCostHistoryDesc", &ConvStandardCostHistoryDesc, TTextGroup::Report},
    {"ConvStandardCostList", &ConvStandardCostList, TTextGroup::Report},
    {"ConvStandardCostListDesc", &ConvStandardCostListDesc, TTextGroup::Report},
    {"CostByProdDet", &CostByProdDet, TTextGroup::Report},
    {"CostByProdDetDesc", &CostByProdDetDesc, TTextGroup::Report},
    {"CostByProdSum", &CostByProdSum, TTextGroup::Report},
    {"CostByProdSumDesc", &CostByProdSumDesc, TTextGroup::Report},
    {"CostofGoodsMfg", &CostofGoodsMfg, TTextGroup::Report},
    {"CostofGoodsMfgDesc", &CostofGoodsMfgDesc, TTextGroup::Report},
    {"CostOfProd", &CostOfProd, TTextGroup::Report},
    {"CostOfProdDesc", &CostOfProdDesc, TTextGroup::Report},
    {"CPmtDet", &CPmtDet, TTextGroup::Report},
    {"CPmtDetDesc", &CPmtDetDesc, TTextGroup::Report},
    {"CPmtList", &CPmtList, TTextGroup::Report},
    {"CPmtSum", &CPmtSum, TTextGroup::Report},
    {"CPmtSumDesc", &CPmtSumDesc, TTextGroup::Report},
    {"CReceiptDet", &CReceiptDet, TTextGroup::Report},
    {"CReceiptDetDesc", &CReceiptDetDesc, TTextGroup::Report},
    {"CReceiptList", &CReceiptList, TTextGroup::Report},
    {"CReceiptListDesc", &CReceiptListDesc, TTextGroup::Report},
    {"CReceiptSum", &CReceiptSum, TTextGroup::Report},
    {"CReceiptSumDesc", &CReceiptSumDesc, TTextGroup::Report},
    {"CurDet", &CurDet, TTextGroup::Report},
    {"CurDetDesc", &CurDetDesc, TTextGroup::Report},
    {"CurList", &CurList, TTextGroup::Report},
    {"CurSum", &CurSum, TTextGroup::Report},
    {"CurSumDesc", &CurSumDesc, TTextGroup::Report},
    {"CustRepDesc", &CustRepDesc, TTextGroup::Report},
    {"CustType", &CustType, TTextGroup::Report},
    {"CustTypeDesc", &CustTypeDesc, TTextGroup::Report},
    {"CustVenName", &CustVenName, TTextGroup::Report},
    {"CustVenNo", &CustVenNo, TTextGroup::Report},
    {"DefDisc", &DefDisc, TTextGroup::Report},
    {"DefectAnalysis", &DefectAnalysis, TTextGroup::Report},
    {"DefectAnalysisDesc", &DefectAnalysisDesc, TTextGroup::Report},
    {"DefectHistory", &DefectHistory, TTextGroup::Report},
    {"DefectHistoryDesc", &DefectHistoryDesc, TTextGroup::Report},
    {"DelOrdHistory", &DelOrdHistory, TTextGroup::Report},
    {"DelOrdHistoryDesc", &DelOrdHistoryDesc, TTextGroup::Report},
    {"DelOrdListDet", &DelOrdListDet, TTextGroup::Report},
    {"DelOrdListDetDesc", &DelOrdListDetDesc, TTextGroup::Report},
    {"DelOrdListSum", &DelOrdListSum, TTextGroup::Report},
    {"DelOrdListSumDesc", &DelOrdListSumDesc, TTextGroup::Report},
    {"DeptAccHist", &DeptAccHist, TTextGroup::Report},
    {"DeptAccHistDesc", &DeptAccHistDesc, TTextGroup::Report},
    {"DeptFS", &DeptFS, TTextGroup::Report},
    {"DeptFSDesc", &DeptFSDesc, TTextGroup::Report},
    {"DeptHist", &DeptHist, TTextGroup::Report},
    {"DeptHistDesc", &DeptHistDesc, TTextGroup::Report},
    {"DeptList", &DeptList, TTextGroup::Report},
    {"DeptListDesc", &DeptListDesc, TTextGroup::Report},
    {"DeptProfitLossMS", &DeptProfitLossMS, TTextGroup::Report},
    {"DeptProfitLossMSDesc", &DeptProfitLossMSDesc, TTextGroup::Report},
    {"DeptProfitLossSS", &DeptProfitLossSS, TTextGroup::Report},
    {"DeptProfitLossSSDesc", &DeptProfitLossSSDesc, TTextGroup::Report},
    {"Dept_Budget", &Dept_Budget, TTextGroup::Report},
    {"Dept_BudgetAnalysis", &Dept_BudgetAnalysis, TTextGroup::Report},
    {"Dept_BudgetAnalysisDesc", &Dept_BudgetAnalysisDesc, TTextGroup::Report},
    {"Dept_BudgetDesc", &Dept_BudgetDesc, TTextGroup::Report},
    {"Dept_BudgetDetail", &Dept_BudgetDetail, TTextGroup::Report},
    {"Dept_BudgetDetailDesc", &Dept_BudgetDetailDesc, TTextGroup::Report},
    {"DEPT_OB", &DEPT_OB, TTextGroup::Report},
    {"Dept_OBDesc", &Dept_OBDesc, TTextGroup::Report},
    {"DftPenyu", &DftPenyu, TTextGroup::Report},
    {"DftPenyuDesc", &DftPenyuDesc, TTextGroup::Report},
    {"DirectVariance", &DirectVariance, TTextGroup::Report},
    {"DirectVarianceDesc", &DirectVarianceDesc, TTextGroup::Report},
    {"DMDet", &DMDet, TTextGroup::Report},
    {"DMDetDesc", &DMDetDesc, TTextGroup::Report},
    {"DMSum", &DMSum, TTextGroup::Report},
    {"DMSumDesc", &DMSumDesc, TTextGroup::Report},
    {"DPmtDet", &DPmtDet, TTextGroup::Report},
    {"DPmtDetDesc", &DPmtDetDesc, TTextGroup::Report},
    {"DPmtSum", &DPmtSum, TTextGroup::Report},
    {"DPmtSumDesc", &DPmtSumDesc, TTextGroup::Report},
    {"DPS_ASSETTO", &DPS_ASSETTO, TTextGroup::Report},
    {"DPS_ASSETTODesc", &DPS_ASSETTODesc, TTextGroup::Report},
    {"DPS_LEVR", &DPS_LEVR, TTextGroup::Report},
    {"DPS_LEVRDesc", &DPS_LEVRDesc, TTextGroup::Report},
    {"DPS_RETEQTY", &DPS_RETEQTY, TTextGroup::Report},
    {"DPS_RETEQTYDesc", &DPS_RETEQTYDesc, TTextGroup::Report},
    {"DPS_RETSALES", &DPS_RETSALES, TTextGroup::Report},
    {"DPS_RETSALESDesc", &DPS_RETSALESDesc, TTextGroup::Report},
    {"DuPont", &DuPont, TTextGroup::Report},
    {"DuPontDesc", &DuPontDesc, TTextGroup::Report},
    {"FAHisSum", &FAHisSum, TTextGroup::Report},
    {"FAHisSumDesc", &FAHisSumDesc, TTextGroup::Report},
    {"FAJrnDet", &FAJrnDet, TTextGroup::Report},
    {"FAJrnDetDesc", &FAJrnDetDesc, TTextGroup::Report},
    {"FAJrnSum", &FAJrnSum, TTextGroup::Report},
    {"FAJrnSumDesc", &FAJrnSumDesc, TTextGroup::Report},
    {"FALstByFAType", &FALstByFAType, TTextGroup::Report},
    {"FALstByFATypeDesc", &FALstByFATypeDesc, TTextGroup::Report},
    {"FALstByFisFA", &FALstByFisFA, TTextGroup::Report},
    {"FALstByFisFADesc", &FALstByFisFADesc, TTextGroup::Report},
    {"FALstDet", &FALstDet, TTextGroup::Report},
    {"FALstDetDesc", &FALstDetDesc, TTextGroup::Report},
    {"FALstSum", &FALstSum, TTextGroup::Report},
    {"FALstSumDesc", &FALstSumDesc, TTextGroup::Report},
    {"FA_Group", &FA_Group, TTextGroup::Report},
    {"FA_Type", &FA_Type, TTextGroup::Report},
    {"FA_TypeDesc", &FA_TypeDesc, TTextGroup::Report},
    {"FHGraph", &FHGraph, TTextGroup::Report},
    {"FHGraphDesc", &FHGraphDesc, TTextGroup::Report},
    {"FinHigh", &FinHigh, TTextGroup::Report},
    {"FinHighDesc", &FinHighDesc, TTextGroup::Report},
    {"Fiscal_FA_Type", &Fiscal_FA_Type, TTextGroup::Report},
    {"Fiscal_FA_TypeDesc", &Fiscal_FA_TypeDesc, TTextGroup::Report},
    {"FRevBS", &FRevBS, TTextGroup::Report},
    {"FRevBSDesc", &FRevBSDesc, TTextGroup::Report},
    {"FRevIS", &FRevIS, TTextGroup::Report},
    {"FRevISDesc", &FRevISDesc, TTextGroup::Report},
    {"GLBalance", &GLBalance, TTextGroup::Report},
    {"GLBalanceDesc", &GLBalanceDesc, TTextGroup::Report},
    {"GLBudget", &GLBudget, TTextGroup::Report},
    {"GLBudgetDesc", &GLBudgetDesc, TTextGroup::Report},
    {"GLDET_DESC", &GLDET_DESC, TTextGroup::Report},
    {"GLHist", &GLHist, TTextGroup::Report},
    {"GLHistDesc", &GLHistDesc, TTextGroup::Report},
    {"GLPur", &GLPur, TTextGroup::Report},
    {"GLPurDesc", &GLPurDesc, TTextGroup::Report},
    {"GLSal", &GLSal, TTextGroup::Report},
    {"GLSalDesc", &GLSalDesc, TTextGroup::Report},
    {"GLSum", &GLSum, TTextGroup::Report},
    {"GLSumDesc", &GLSumDesc, TTextGroup::Report},
    {"GLSUM_Desc", &GLSUM_Desc, TTextGroup::Report},
    {"GroupingList", &GroupingList, TTextGroup::Report},
    {"IndirectVariance", &IndirectVariance, TTextGroup::Report},
    {"IndirectVarianceDesc", &IndirectVarianceDesc, TTextGroup::Report},
    {"InvAdjDet", &InvAdjDet, TTextGroup::Report},
    {"InvAdjDetDesc", &InvAdjDetDesc, TTextGroup::Report},
    {"InvAdjList", &InvAdjList, TTextGroup::Report},
    {"InvAdjSum", &InvAdjSum, TTextGroup::Report},
    {"InvAdjSumDesc", &InvAdjSumDesc, TTextGroup::Report},
    {"InvAnalysDet", &InvAnalysDet, TTextGroup::Report},
    {"InvAnalysDetDesc", &InvAnalysDetDesc, TTextGroup::Report},
    {"InvAnalysSum", &InvAnalysSum, TTextGroup::Report},
    {"InvAnalysSumDesc", &InvAnalysSumDesc, TTextGroup::Report},
    {"InvJrn", &InvJrn, TTextGroup::Report},
    {"InvJrnDesc", &InvJrnDesc, TTextGroup::Report},
    {"InvLisDet", &InvLisDet, TTextGroup::Report},
    {"InvLisDetDesc", &InvLisDetDesc, TTextGroup::Report},
    {"InvLisSum", &InvLisSum, TTextGroup::Report},
    {"InvLisSumDesc", &InvLisSumDesc, TTextGroup::Report},
    {"InvPaidDet", &InvPaidDet, TTextGroup::Report},
    {"InvPaidDetDesc", &InvPaidDetDesc, TTextGroup::Report},
    {"InvPaidSum", &InvPaidSum, TTextGroup::Report},
    {"InvPaidSumDesc", &InvPaidSumDesc, TTextGroup::Report},
    {"InvRMA", &InvRMA, TTextGroup::Report},
    {"InvRMADesc", &InvRMADesc, TTextGroup::Report},
    {"InvSCard", &InvSCard, TTextGroup::Report},
    {"InvSCardControlQty", &InvSCardControlQty, TTextGroup::Report},
    {"InvSCardControlQtyDesc", &InvSCardControlQtyDesc, TTextGroup::Report},
    {"InvSCardDesc", &InvSCardDesc, TTextGroup::Report},
    {"InvStat", &InvStat, TTextGroup::Report},
    {"InvStatDesc", &InvStatDesc, TTextGroup::Report},
    {"InvValDet", &InvValDet, TTextGroup::Report},
    {"InvValDetDesc", &InvValDetDesc, TTextGroup::Report},
    {"InvValDetFIFO", &InvValDetFIFO, TTextGroup::Report},
    {"InvValDetFIFODesc", &InvValDetFIFODesc, TTextGroup::Report},
    {"InvValSum", &InvValSum, TTextGroup::Report},
    {"InvValSumDesc", &InvValSumDesc, TTextGroup::Report},
    {"ISBudget", &ISBudget, TTextGroup::Report},
    {"ISBudgetDesc", &ISBudgetDesc, TTextGroup::Report},
    {"ISBudgetPeriod", &ISBudgetPeriod, TTextGroup::Report},
    {"ISBudgetPeriodDesc", &ISBudgetPeriodDesc, TTextGroup::Report},
    {"ISCompareBudgetMultiPeriod", &ISCompareBudgetMultiPeriod, TTextGroup::Report},
    {"ISCompareBudgetMultiPeriodDesc", &ISCompareBudgetMultiPeriodDesc, TTextGroup::Report},
    {"ISComSiz", &ISComSiz, TTextGroup::Report},
    {"ISComSizDesc", &ISComSizDesc, TTextGroup::Report},
    {"ISMonth", &ISMonth, TTextGroup::Report},
    {"ISMonthDesc", &ISMonthDesc, TTextGroup::Report},
    {"ISMultiPeriod", &ISMultiPeriod, TTextGroup::Report},
    {"ISMultiPeriodDesc", &ISMultiPeriodDesc, TTextGroup::Report},
    {"ISSimple", &ISSimple, TTextGroup::Report},
    {"ISSimpleDesc", &ISSimpleDesc, TTextGroup::Report},
    {"ISYear", &ISYear, TTextGroup::Report},
    {"ISYearDesc", &ISYearDesc, TTextGroup::Report},
    {"ISYeartoDate", &ISYeartoDate, TTextGroup::Report},
    {"ISYeartoDateDesc", &ISYeartoDateDesc, TTextGroup::Report},
    {"ItByWH", &ItByWH, TTextGroup::Report},
    {"ItByWHDesc", &ItByWHDesc, TTextGroup::Report},
    {"ItemCatList", &ItemCatList, TTextGroup::Report},
    {"ItemCatListDesc", &ItemCatListDesc, TTextGroup::Report},
    {"ItemReorder", &ItemReorder, TTextGroup::Report},
    {"ItemStandardCostList", &ItemStandardCostList, TTextGroup::Report},
    {"ItemStandardCostListDesc", &ItemStandardCostListDesc, TTextGroup::Report},
    {"ItmAdjPrice", &ItmAdjPrice, TTextGroup::Report},
    {"ItmHistory", &ItmHistory, TTextGroup::Report},
    {"ItmHistoryDesc", &ItmHistoryDesc, TTextGroup::Report},
    {"ItTransDet", &ItTransDet, TTextGroup::Report},
    {"ItTransDetDesc", &ItTransDetDesc, TTextGroup::Report},
    {"ItTransList", &ItTransList, TTextGroup::Report},
    {"ItTransSum", &ItTransSum, TTextGroup::Report},
    {"ItTransSumDesc", &ItTransSumDesc, TTextGroup::Report},
    {"I_PROJECTLINKEDCUSTNAME", &I_PROJECTLINKEDCUSTNAME, TTextGroup::Report},
    {"I_PROJECTLINKEDCUSTNO", &I_PROJECTLINKEDCUSTNO, TTextGroup::Report},
    {"JobDept", &JobDept, TTextGroup::Report},
    {"JobDeptDesc", &JobDeptDesc, TTextGroup::Report},
    {"JobDet", &JobDet, TTextGroup::Report},
    {"JobDetDesc", &JobDetDesc, TTextGroup::Report},
    {"JobExp", &JobExp, TTextGroup::Report},
    {"JobExpDesc", &JobExpDesc, TTextGroup::Report},
    {"JobHistDDesc", &JobHistDDesc, TTextGroup::Report},
    {"JobHistDet", &JobHistDet, TTextGroup::Report},
    {"JobHistDet_Jurnal", &JobHistDet_Jurnal, TTextGroup::Report},
    {"JobHistDet_JurnalDesc", &JobHistDet_JurnalDesc, TTextGroup::Report},
    {"JobHistSDesc", &JobHistSDesc, TTextGroup::Report},
    {"JobHistSum", &JobHistSum, TTextGroup::Report},
    {"JobItem", &JobItem, TTextGroup::Report},
    {"JobItemDesc", &JobItemDesc, TTextGroup::Report},
    {"JobProject", &JobProject, TTextGroup::Report},
    {"JobProjectDesc", &JobProjectDesc, TTextGroup::Report},
    {"JobRODesc", &JobRODesc, TTextGroup::Report},
    {"JobRollOver", &JobRollOver, TTextGroup::Report},
    {"JobSum", &JobSum, TTextGroup::Report},
    {"JobSumDesc", &JobSumDesc, TTextGroup::Report},
    {"JVDet", &JVDet, TTextGroup::Report},
    {"JVDetDesc", &JVDetDesc, TTextGroup::Report},
    {"JVSum", &JVSum, TTextGroup::Report},
    {"JVSumDesc", &JVSumDesc, TTextGroup::Report},
    {"LineDescCustomFS", &LineDescCustomFS, TTextGroup::Report},
    {"LRatioDet", &LRatioDet, TTextGroup::Report},
    {"LRatioDetDesc", &LRatioDetDesc, TTextGroup::Report},
    {"LRatioSum", &LRatioSum, TTextGroup::Report},
    {"LRatioSumDesc", &LRatioSumDesc, TTextGroup::Report},
    {"MaterialAdjustmentListSum", &MaterialAdjustmentListSum, TTextGroup::Report},
    {"MaterialAdjustmentListSumDesc", &MaterialAdjustmentListSumDesc, TTextGroup::Report},
    {"MaterialReleaseList", &MaterialReleaseList, TTextGroup::Report},
    {"MaterialReleaseListDesc", &MaterialReleaseListDesc, TTextGroup::Report},
    {"MaterialReleaseListDet", &MaterialReleaseListDet, TTextGroup::Report},
    {"MaterialReleaseListDetDesc", &MaterialReleaseListDetDesc, TTextGroup::Report},
    {"MaterialResultList", &MaterialResultList, TTextGroup::Report},
    {"MaterialResultListDesc", &MaterialResultListDesc, TTextGroup::Report},
    {"MissAccCustomFS", &MissAccCustomFS, TTextGroup::Report},
    {"MultiAccCustomFS", &MultiAccCustomFS, TTextGroup::Report},
    {"MutasiByItem", &MutasiByItem, TTextGroup::Report},
    {"MutasiByItemDesc", &MutasiByItemDesc, TTextGroup::Report},
    {"MutasiByWareHs", &MutasiByWareHs, TTextGroup::Report},
    {"MutasiByWareHsDEsc", &MutasiByWareHsDEsc, TTextGroup::Report},
    {"MutasiByWareHsSum", &MutasiByWareHsSum, TTextGroup::Report},
    {"MutasiByWareHsSumDesc", &MutasiByWareHsSumDesc, TTextGroup::Report},
    {"OpenAP", &OpenAP, TTextGroup::Report},
    {"OpenAPDesc", &OpenAPDesc, TTextGroup::Report},
    {"OpenInv", &OpenInv, TTextGroup::Report},
    {"OpenInvDesc", &OpenInvDesc, TTextGroup::Report},
    {"PayableDisc", &PayableDisc, TTextGroup::Report},
    {"PayableDue", &PayableDue, TTextGroup::Report},
    {"PCFDet", &PCFDet, TTextGroup::Report},
    {"PCFDetDesc", &PCFDetDesc, TTextGroup::Report},
    {"PCFSum", &PCFSum, TTextGroup::Report},
    {"PCFSumDesc", &PCFSumDesc, TTextGroup::Report},
    {"PerhitSem", &PerhitSem, TTextGroup::Report},
    {"PerhitSemDesc", &PerhitSemDesc, TTextGroup::Report},
    {"PersonInchargeList", &PersonInchargeList, TTextGroup::Report},
    {"PersonInchargeListDesc", &PersonInchargeListDesc, TTextGroup::Report},
    {"PhyInvWS", &PhyInvWS, TTextGroup::Report},
    {"PhyInvWSDesc", &PhyInvWSDesc, TTextGroup::Report},
    {"PObyItem", &PObyItem, TTextGroup::Report},
    {"PObyItemDesc", &PObyItemDesc, TTextGroup::Report},
    {"PObyShip", &PObyShip, TTextGroup::Report},
    {"PObyShipDesc", &PObyShipDesc, TTextGroup::Report},
    {"PObyVendDesc", &PObyVendDesc, TTextGroup::Report},
    {"PObyVendDet", &PObyVendDet, TTextGroup::Report},
    {"PObyVendDetDesc", &PObyVendDetDesc, TTextGroup::Report},
    {"PObyVendSum", &PObyVendSum, TTextGroup::Report},
    {"POHistSummary", &POHistSummary, TTextGroup::Report},
    {"POHistSummaryDesc", &POHistSummaryDesc, TTextGroup::Report},
    {"POListDet", &POListDet, TTextGroup::Report},
    {"POListDetDesc", &POListDetDesc, TTextGroup::Report},
    {"POListSummary", &POListSummary, TTextGroup::Report},
    {"POListSummaryDesc", &POListSummaryDesc, TTextGroup::Report},
    {"ProdAdjDet", &ProdAdjDet, TTextGroup::Report},
    {"ProdAdjDetDesc", &ProdAdjDetDesc, TTextGroup::Report},
    {"ProdAdjLst", &ProdAdjLst, TTextGroup::Report},
    {"ProdAdjLstDesc", &ProdAdjLstDesc, TTextGroup::Report},
    {"ProdAdjSum", &ProdAdjSum, TTextGroup::Report},
    {"ProdAdjSumDesc", &ProdAdjSumDesc, TTextGroup::Report},
    {"ProdCatDetComp", &ProdCatDetComp, TTextGroup::Report},
    {"ProdCatDetCompDesc", &ProdCatDetCompDesc, TTextGroup::Report},
    {"ProdCatDetProduct", &ProdCatDetProduct, TTextGroup::Report},
    {"ProdCatDetProductDesc", &ProdCatDetProductDesc, TTextGroup::Report},
    {"ProdCatSum", &ProdCatSum, TTextGroup::Report},
    {"ProdCatSumDesc", &ProdCatSumDesc, TTextGroup::Report},
    {"ProdDisDet", &ProdDisDet, TTextGroup::Report},
    {"ProdDisDetDesc", &ProdDisDetDesc, TTextGroup::Report},
    {"ProdDisLst", &ProdDisLst, TTextGroup::Report},
    {"ProdDisLstDesc", &ProdDisLstDesc, TTextGroup::Report},
    {"ProdDisSum", &ProdDisSum, TTextGroup::Report},
    {"ProdDisSumDesc", &ProdDisSumDesc, TTextGroup::Report},
    {"ProdHistDetDate", &ProdHistDetDate, TTextGroup::Report},
    {"ProdHistDetDateDesc", &ProdHistDetDateDesc, TTextGroup::Report},
    {"ProdHistDetEvents", &ProdHistDetEvents, TTextGroup::Report},
    {"ProdHistDetEventsDesc", &ProdHistDetEventsDesc, TTextGroup::Report},
    {"ProdOrderDetCost", &ProdOrderDetCost, TTextGroup::Report},
    {"ProdOrderDetCostDesc", &ProdOrderDetCostDesc, TTextGroup::Report},
    {"ProdOrderLst", &ProdOrderLst, TTextGroup::Report},
    {"ProdOrderLstDesc", &ProdOrderLstDesc, TTextGroup::Report},
    {"ProdOrderSum", &ProdOrderSum, TTextGroup::Report},
    {"ProdOrderSumDesc", &ProdOrderSumDesc, TTextGroup::Report},
    {"ProductionDepartmentList", &ProductionDepartmentList, TTextGroup::Report},
    {"ProductionDepartmentListDesc", &ProductionDepartmentListDesc, TTextGroup::Report},
    {"ProductionJournal", &ProductionJournal, TTextGroup::Report},
    {"ProductionJournalDesc", &ProductionJournalDesc, TTextGroup::Report},
    {"ProductMaterialStatusList", &ProductMaterialStatusList, TTextGroup::Report},
    {"ProductMaterialStatusListDesc", &ProductMaterialStatusListDesc, TTextGroup::Report},
    {"ProjectProfitLossMS", &ProjectProfitLossMS, TTextGroup::Report},
    {"ProjectProfitLossSS", &ProjectProfitLossSS, TTextGroup::Report},
    {"ProjInvWS", &ProjInvWS, TTextGroup::Report},
    {"ProjInvWSDesc", &ProjInvWSDesc, TTextGroup::Report},
    {"PurByItDet", &PurByItDet, TTextGroup::Report},
    {"PurByItDetDesc", &PurByItDetDesc, TTextGroup::Report},
    {"PurByItperV", &PurByItperV, TTextGroup::Report},
    {"PurByItperVDesc", &PurByItperVDesc, TTextGroup::Report},
    {"PurByItSum", &PurByItSum, TTextGroup::Report},
    {"PurByItSumDesc", &PurByItSumDesc, TTextGroup::Report},
    {"PurByShip", &PurByShip, TTextGroup::Report},
    {"PurByShipDesc", &PurByShipDesc, TTextGroup::Report},
    {"PurByShipvia", &PurByShipvia, TTextGroup::Report},
    {"PurByVDet", &PurByVDet, TTextGroup::Report},
    {"PurByVDetDesc", &PurByVDetDesc, TTextGroup::Report},
    {"PurByVSum", &PurByVSum, TTextGroup::Report},
    {"PurByVSumDesc", &PurByVSumDesc, TTextGroup::Report},
    {"PurchaseJournal", &PurchaseJournal, TTextGroup::Report},
    {"PurchaseJournalDesc", &PurchaseJournalDesc, TTextGroup::Report},
    {"PurCom6Days", &PurCom6Days, TTextGroup::Report},
    {"PurCom6DaysDesc", &PurCom6DaysDesc, TTextGroup::Report},
    {"PurCom6Mon", &PurCom6Mon, TTextGroup::Report},
    {"PurCom6Mondesc", &PurCom6Mondesc, TTextGroup::Report},
    {"PurCom6yr", &PurCom6yr, TTextGroup::Report},
    {"PurCom6yrDesc", &PurCom6yrDesc, TTextGroup::Report},
    {"PurComQuarteryr", &PurComQuarteryr, TTextGroup::Report},
    {"PurComQuarteryrDesc", &PurComQuarteryrDesc, TTextGroup::Report},
    {"PurDet", &PurDet, TTextGroup::Report},
    {"PurDetDesc", &PurDetDesc, TTextGroup::Report},
    {"PurItCom6Days", &PurItCom6Days, TTextGroup::Report},
    {"PurItCom6DaysDesc", &PurItCom6DaysDesc, TTextGroup::Report},
    {"PurItCom6Mon", &PurItCom6Mon, TTextGroup::Report},
    {"PurItCom6Mondesc", &PurItCom6Mondesc, TTextGroup::Report},
    {"PurItCom6yr", &PurItCom6yr, TTextGroup::Report},
    {"PurItCom6yrDesc", &PurItCom6yrDesc, TTextGroup::Report},
    {"PurItComQuarteryr", &PurItComQuarteryr, TTextGroup::Report},
    {"PurItComQuarteryrDesc", &PurItComQuarteryrDesc, TTextGroup::Report},
    {"PurSum", &PurSum, TTextGroup::Report},
    {"PurSumDesc", &PurSumDesc, TTextGroup::Report},
    {"QuoteHistory", &QuoteHistory, TTextGroup::Report},
    {"QuoteHistoryDesc", &QuoteHistoryDesc, TTextGroup::Report},
    {"ratio_unit_times", &ratio_unit_times, TTextGroup::Report},
    {"ReceivableDisc", &ReceivableDisc, TTextGroup::Report},
    {"ReceivableDue", &ReceivableDue, TTextGroup::Report},
    {"RecvInvHistory", &RecvInvHistory, TTextGroup::Report},
    {"RecvInvHistoryDesc", &RecvInvHistoryDesc, TTextGroup::Report},
    {"RecvInvListDet", &RecvInvListDet, TTextGroup::Report},
    {"RecvInvListDetDesc", &RecvInvListDetDesc, TTextGroup::Report},
    {"RecvInvListSum", &RecvInvListSum, TTextGroup::Report},
    {"RecvInvListSumDesc", &RecvInvListSumDesc, TTextGroup::Report},
    {"RecvItemSum", &RecvItemSum, TTextGroup::Report},
    {"RelatedMultiBOM", &RelatedMultiBOM, TTextGroup::Report},
    {"RelatedMultiBOMDesc", &RelatedMultiBOMDesc, TTextGroup::Report},
    {"ReminderRpt", &ReminderRpt, TTextGroup::Report},
    {"Report_StatmentofEquityChange", &Report_StatmentofEquityChange, TTextGroup::Report},
    {"Report_StatmentofEquityChangeDesc", &Report_StatmentofEquityChangeDesc, TTextGroup::Report},
    {"Rep_Title_GLFiskal", &Rep_Title_GLFiskal, TTextGroup::Report},
    {"Rep_Title_GLkoreksi", &Rep_Title_GLkoreksi, TTextGroup::Report},
    {"Rep_Title_LembGLkoreksi", &Rep_Title_LembGLkoreksi, TTextGroup::Report},
    {"RequisitionHistory", &RequisitionHistory, TTextGroup::Report},
    {"RequisitionHistoryDesc", &RequisitionHistoryDesc, TTextGroup::Report},
    {"REStatement", &REStatement, TTextGroup::Report},
    {"REStatementDesc", &REStatementDesc, TTextGroup::Report},
    {"RMAIncome", &RMAIncome, TTextGroup::Report},
    {"RMAIncomeDesc", &RMAIncomeDesc, TTextGroup::Report},
    {"SalesCom", &SalesCom, TTextGroup::Report},
    {"SalesComByCode", &SalesComByCode, TTextGroup::Report},
    {"SalesComByCodeDesc", &SalesComByCodeDesc, TTextGroup::Report},
    {"SalesComByItem", &SalesComByItem, TTextGroup::Report},
    {"SalesComByItemDesc", &SalesComByItemDesc, TTextGroup::Report},
    {"SalesComByItemPeriod", &SalesComByItemPeriod, TTextGroup::Report},
    {"SalesComByItemPeriodDesc", &SalesComByItemPeriodDesc, TTextGroup::Report},
    {"SalesComByItemSum", &SalesComByItemSum, TTextGroup::Report},
    {"SalesComByItemSumDesc", &SalesComByItemSumDesc, TTextGroup::Report},
    {"SalesComCust", &SalesComCust, TTextGroup::Report},
    {"SalesComCustDesc", &SalesComCustDesc, TTextGroup::Report},
    {"SalesComCustPeriod", &SalesComCustPeriod, TTextGroup::Report},
    {"SalesComCustPeriodDesc", &SalesComCustPeriodDesc, TTextGroup::Report},
    {"SalesComDesc", &SalesComDesc, TTextGroup::Report},
    {"SalesComPeriod", &SalesComPeriod, TTextGroup::Report},
    {"SalesComPeriodByItemSum", &SalesComPeriodByItemSum, TTextGroup::Report},
    {"SalesComPeriodByItemSumDesc", &SalesComPeriodByItemSumDesc, TTextGroup::Report},
    {"SalesComPeriodDesc", &SalesComPeriodDesc, TTextGroup::Report},
    {"SalesDet", &SalesDet, TTextGroup::Report},
    {"SalesDetDesc", &SalesDetDesc, TTextGroup::Report},
    {"SalesInvDet", &SalesInvDet, TTextGroup::Report},
    {"SalesInvDetDesc", &SalesInvDetDesc, TTextGroup::Report},
    {"SalesInvSum", &SalesInvSum, TTextGroup::Report},
    {"SalesInvSumDesc", &SalesInvSumDesc, TTextGroup::Report},
    {"SalesmanList", &SalesmanList, TTextGroup::Report},
    {"SalesmanListDesc", &SalesmanListDesc, TTextGroup::Report},
    {"SalesSum", &SalesSum, TTextGroup::Report},
    {"SalesSumDesc", &SalesSumDesc, TTextGroup::Report},
    {"SbyCusDet", &SbyCusDet, TTextGroup::Report},
    {"SbyCusDetDesc", &SbyCusDetDesc, TTextGroup::Report},
    {"SbyCusSum", &SbyCusSum, TTextGroup::Report},
    {"SbyCusSumDesc", &SbyCusSumDesc, TTextGroup::Report},
    {"SbyInvDetDesc", &SbyInvDetDesc, TTextGroup::Report},
    {"SbyItDet", &SbyItDet, TTextGroup::Report},
    {"SbyItDetDesc", &SbyItDetDesc, TTextGroup::Report},
    {"SByItPerC", &SByItPerC, TTextGroup::Report},
    {"SByItPerCDesc", &SByItPerCDesc, TTextGroup::Report},
    {"SbyItSum", &SbyItSum, TTextGroup::Report},
    {"SbyItSumDesc", &SbyItSumDesc, TTextGroup::Report},
    {"SChargerTo", &SChargerTo, TTextGroup::Report},
    {"SDiscAmount", &SDiscAmount, TTextGroup::Report},
    {"SellPriceAdjList", &SellPriceAdjList, TTextGroup::Report},
    {"SellPriceAdjListDesc", &SellPriceAdjListDesc, TTextGroup::Report},
    {"SFreight", &SFreight, TTextGroup::Report},
    {"SFreightAccnt", &SFreightAccnt, TTextGroup::Report},
    {"SFreightItem", &SFreightItem, TTextGroup::Report},
    {"ShipList", &ShipList, TTextGroup::Report},
    {"ShipListDesc", &ShipListDesc, TTextGroup::Report},
    {"SItemAmount", &SItemAmount, TTextGroup::Report},
    {"SNChronology", &SNChronology, TTextGroup::Report},
    {"SNChronologyDesc", &SNChronologyDesc, TTextGroup::Report},
    {"SObyCustDet", &SObyCustDet, TTextGroup::Report},
    {"SObyCustDetDesc", &SObyCustDetDesc, TTextGroup::Report},
    {"SObyCustSum", &SObyCustSum, TTextGroup::Report},
    {"SObyCustSumDesc", &SObyCustSumDesc, TTextGroup::Report},
    {"SObyItem", &SObyItem, TTextGroup::Report},
    {"SObyItemDesc", &SObyItemDesc, TTextGroup::Report},
    {"SObyShip", &SObyShip, TTextGroup::Report},
    {"SObyShipDesc", &SObyShipDesc, TTextGroup::Report},
    {"SOHistory", &SOHistory, TTextGroup::Report},
    {"SOHistoryDesc", &SOHistoryDesc, TTextGroup::Report},
    {"SOListDetail", &SOListDetail, TTextGroup::Report},
    {"SOListDetailDesc", &SOListDetailDesc, TTextGroup::Report},
    {"SOListSummary", &SOListSummary, TTextGroup::Report},
    {"SOListSummaryDesc", &SOListSummaryDesc, TTextGroup::Report},
    {"SQtySold", &SQtySold, TTextGroup::Report},
    {"StCFDet", &StCFDet, TTextGroup::Report},
    {"StCFDetDesc", &StCFDetDesc, TTextGroup::Report},
    {"StCFsum", &StCFsum, TTextGroup::Report},
    {"StCFsumDesc", &StCFsumDesc, TTextGroup::Report},
    {"STotalAmount", &STotalAmount, TTextGroup::Report},
    {"S_BaseCurr", &S_BaseCurr, TTextGroup::Report},
    {"TaxList", &TaxList, TTextGroup::Report},
    {"TaxListDesc", &TaxListDesc, TTextGroup::Report},
    {"TaxSupDesc", &TaxSupDesc, TTextGroup::Report},
    {"TB", &TB, TTextGroup::Report},
    {"TBDesc", &TBDesc, TTextGroup::Report},
    {"TEMPL_TITLE_TYPE", &TEMPL_TITLE_TYPE, TTextGroup::Report},
    {"TermsList", &TermsList, TTextGroup::Report},
    {"TermsListDesc", &TermsListDesc, TTextGroup::Report},
    {"TotPropCustomFS", &TotPropCustomFS, TTextGroup::Report},
    {"TriBalCls_Desc", &TriBalCls_Desc, TTextGroup::Report},
    {"TSKursPajak", &TSKursPajak, TTextGroup::Report},
    {"TSKursPajakDesc", &TSKursPajakDesc, TTextGroup::Report},
    {"TSPenyusutanAktiva", &TSPenyusutanAktiva, TTextGroup::Report},
    {"TSPenyusutanAktivaDesc", &TSPenyusutanAktivaDesc, TTextGroup::Report},
    {"TSPPNA1", &TSPPNA1, TTextGroup::Report},
    {"TSPPNA1Desc", &TSPPNA1Desc, TTextGroup::Report},
    {"TSPPNKeluaran", &TSPPNKeluaran, TTextGroup::Report},
    {"TSPPNKeluaranDesc", &TSPPNKeluaranDesc, TTextGroup::Report},
    {"TSPPNMasukan", &TSPPNMasukan, TTextGroup::Report},
    {"TSPPNMasukanDesc", &TSPPNMasukanDesc, TTextGroup::Report},
    {"TSRekonPPn", &TSRekonPPn, TTextGroup::Report},
    {"TSRekonPPnDesc", &TSRekonPPnDesc, TTextGroup::Report},
    {"UserList", &UserList, TTextGroup::Report},
    {"UserListDesc", &UserListDesc, TTextGroup::Report},
    {"UserListDet", &UserListDet, TTextGroup::Report},
    {"UserListDetDesc", &UserListDetDesc, TTextGroup::Report},
    {"UserListSum", &UserListSum, TTextGroup::Report},
    {"UserListSumDesc", &UserListSumDesc, TTextGroup::Report},
    {"VBalDet", &VBalDet, TTextGroup::Report},
    {"VBalDetDesc", &VBalDetDesc, TTextGroup::Report},
    {"VBalSum", &VBalSum, TTextGroup::Report},
    {"VBalSumDesc", &VBalSumDesc, TTextGroup::Report},
    {"VendorStat", &VendorStat, TTextGroup::Report},
    {"VendorStatDesc", &VendorStatDesc, TTextGroup::Report},
    {"VList", &VList, TTextGroup::Report},
    {"VListDet", &VListDet, TTextGroup::Report},
    {"VListDetDesc", &VListDetDesc, TTextGroup::Report},
    {"VListSum", &VListSum, TTextGroup::Report},
    {"VListSumDesc", &VListSumDesc, TTextGroup::Report},
    {"WHLstSum", &WHLstSum, TTextGroup::Report},
    {"WHLstSumDesc", &WHLstSumDesc, TTextGroup::Report},
    {"WOEListDetail", &WOEListDetail, TTextGroup::Report},
    {"WOEListDetailDesc", &WOEListDetailDesc, TTextGroup::Report},
    {"WOListDetail", &WOListDetail, TTextGroup::Report},
    {"WOListDetailDesc", &WOListDetailDesc, TTextGroup::Report},
    {"WorkOrderListSum", &WorkOrderListSum, TTextGroup::Report},
    {"WorkOrderListSumDesc", &WorkOrderListSumDesc, TTextGroup::Report},
    {"WPTB", &WPTB, TTextGroup::Report},
    {"WPTBDesc", &WPTBDesc, TTextGroup::Report},
    {"ZScore", &ZScore, TTextGroup::Report},
    {"ZScoreDesc", &ZScoreDesc, TTextGroup::Report},
};
extern const int ReportTextTableSize = int(std::size(ReportTextTable));

} // namespace ReportConst
