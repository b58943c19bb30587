#include "core/ProjectResourceString.h"
#include "core/CommonText.h"
#include "fb/IBError.h"

#include "core/TextConstants.h"
#include "vcl/Consts.h"
#include "rtl/Currency.h"
#include "rtl/ResString.h"

#include <iterator>

namespace ProjectResourceString {

constinit TResString STR_15Digit{"STR_15Digit", "15 digit"};
constinit TResString STR_ACCDEPACCNT{"STR_ACCDEPACCNT", "Dep. Adjust on Changes AcmDeprAccnt"};
constinit TResString STR_ACCNTNO{"STR_ACCNTNO", "Account No. "};
constinit TResString STR_ACCNT_EXC{"STR_ACCNT_EXC", "Account No. an Exchange Asset"};
constinit TResString STR_ACCOTHERLIST{"STR_ACCOTHERLIST", "Account Other List"};
constinit TResString STR_ACCOUNT{"STR_ACCOUNT", "Account"};
constinit TResString STR_ACCOUNTANTCOPY_DATA{"STR_ACCOUNTANTCOPY_DATA", "Accountant Copy Data"};
constinit TResString STR_ACCOUNTANTCOPY_EXISTS{"STR_ACCOUNTANTCOPY_EXISTS", "Accountant Copy Exists"};
constinit TResString STR_ACCOUNTING_OPTIONS{"STR_ACCOUNTING_OPTIONS", "Accounting Fixed Asset Options"};
constinit TResString STR_ACCOUNTNAME{"STR_ACCOUNTNAME", "Account Name"};
constinit TResString STR_ACCOUNTNO{"STR_ACCOUNTNO", "Account No."};
constinit TResString STR_ACCOUNTNOTAVAILABLEFOROBE{"STR_ACCOUNTNOTAVAILABLEFOROBE", "Account not available for O be"};
constinit TResString STR_ACCOUNTS{"STR_ACCOUNTS", "Accounts"};
constinit TResString STR_ACCOUNT_HISTORY{"STR_ACCOUNT_HISTORY", "Account History"};
constinit TResString STR_ACMDEPR{"STR_ACMDEPR", "A CM Depreciation"};
constinit TResString STR_ACQ_DATE{"STR_ACQ_DATE", "Acquisition Date"};
constinit TResString STR_ACTION{"STR_ACTION", "Action"};
constinit TResString STR_ACTIONOFITEM{"STR_ACTIONOFITEM", "Action of Item"};
constinit TResString STR_ACTIONOFITEMOFRMA{"STR_ACTIONOFITEMOFRMA", "Action of Item of RMA"};
constinit TResString STR_ActionType{"STR_ActionType", "Action Type"};
constinit TResString STR_Active{"STR_Active", "Active"};
constinit TResString STR_ACTUALCOST{"STR_ACTUALCOST", "Actual Cost"};
constinit TResString STR_ADD{"STR_ADD", "Add"};
constinit TResString Str_AddendumAmount{"Str_AddendumAmount", "Addendum Amount"};
constinit TResString STR_ADDGROUP{"STR_ADDGROUP", "Add Group"};
constinit TResString STR_ADDSNEXISTONPI{"STR_ADDSNEXISTONPI", "Add SN exist on PI"};
constinit TResString STR_ADDSNEXISTONSI{"STR_ADDSNEXISTONSI", "Add SN exist on SI"};
constinit TResString STR_ADJ{"STR_ADJ", "Adjustment"};
constinit TResString STR_ADJPRICE_COL2_TITLE{"STR_ADJPRICE_COL2_TITLE", "Adjustment Price Col 2 Title"};
constinit TResString STR_ADJPRICE_COL3_TITLE{"STR_ADJPRICE_COL3_TITLE", "New Price"};
constinit TResString STR_ADJUSTOBERROR{"STR_ADJUSTOBERROR", "Adjust OB error"};
constinit TResString STR_ADJ_ACCOUNT{"STR_ADJ_ACCOUNT", "Adj. Account"};
constinit TResString STR_ADJ_NO{"STR_ADJ_NO", "Adjustment No."};
constinit TResString Str_AliasName{"Str_AliasName", "Alias Name"};
constinit TResString STR_ALL{"STR_ALL", "All"};
constinit TResString STR_ALLITEMPRICE{"STR_ALLITEMPRICE", "All Item Price"};
constinit TResString Str_AllLastValue{"Str_AllLastValue", "All Last Value"};
constinit TResString STR_ALLOCATEDWO{"STR_ALLOCATEDWO", "Allocated WO"};
constinit TResString STR_ALLOCATED_VALUE{"STR_ALLOCATED_VALUE", "Allocated Value"};
constinit TResString STR_ALL_FOR_CBO{"STR_ALL_FOR_CBO", "<All>"};
constinit TResString STR_AMOUNT{"STR_AMOUNT", "Amount"};
constinit TResString STR_AMOUNT_EXC{"STR_AMOUNT_EXC", "Amount an Exchange Asset"};
constinit TResString Str_AnalysisNo{"Str_AnalysisNo", "Analysis No."};
constinit TResString STR_AND{"STR_AND", "And"};
constinit TResString STR_ANNUALLY{"STR_ANNUALLY", "Annually"};
constinit TResString STR_ANY{"STR_ANY", "Any"};
constinit TResString STR_AP{"STR_AP", "A/P"};
constinit TResString STR_APACCNT{"STR_APACCNT", "A/P Account"};
constinit TResString STR_APACCOUNT{"STR_APACCOUNT", "Account Payable"};
constinit TResString STR_APPROVEDAMOUNT{"STR_APPROVEDAMOUNT", "Approved Amount"};
constinit TResString STR_APs{"STR_APs", "A Ps"};
constinit TResString STR_AR{"STR_AR", "A/R"};
constinit TResString STR_ARACCNT{"STR_ARACCNT", "A/R Account"};
constinit TResString STR_ARACCOUNT{"STR_ARACCOUNT", "Account Receivable"};
constinit TResString STR_ASCENDING{"STR_ASCENDING", "Ascending"};
constinit TResString STR_ASKFORRECALCULATE{"STR_ASKFORRECALCULATE", "Ask for recalculate"};
constinit TResString STR_ASK_REPAIR_AGAIN{"STR_ASK_REPAIR_AGAIN", "Ask repair again"};
constinit TResString STR_AsOfDate{"STR_AsOfDate", "As of Date"};
constinit TResString STR_ASSCOST{"STR_ASSCOST", "Asset Cost"};
constinit TResString STR_ASSET{"STR_ASSET", "Asset"};
constinit TResString STR_ASSETACCNT{"STR_ASSETACCNT", "Dep. Adjust on Changes AssetAccnt"};
constinit TResString STR_ASSETCOST{"STR_ASSETCOST", "Changes Asset Cost on FA "};
constinit TResString STR_ASSETS{"STR_ASSETS", "Assets"};
constinit TResString STR_ASSET_ACCNT{"STR_ASSET_ACCNT", "Asset Account"};
constinit TResString STR_ASSET_TYPE{"STR_ASSET_TYPE", "Asset Type"};
constinit TResString STR_AS_DESCRIPTION{"STR_AS_DESCRIPTION", "Asset Description"};
constinit TResString STR_AUTOAPPLY{"STR_AUTOAPPLY", "Auto Apply"};
constinit TResString STR_AUTOFISCALSETLMENTINCLUDED{"STR_AUTOFISCALSETLMENTINCLUDED", "Auto Fiscal Settlement Included"};
constinit TResString STR_AUTOSETTLEMENTFAILED{"STR_AUTOSETTLEMENTFAILED", "Auto settlement failed"};
constinit TResString STR_AVAILABLEDP{"STR_AVAILABLEDP", "Available DP"};
constinit TResString STR_AVAILABLEITEMOBREFNO{"STR_AVAILABLEITEMOBREFNO", "Available Item OB Ref No."};
constinit TResString STR_AVAILABLEQTY{"STR_AVAILABLEQTY", "Available Qty"};
constinit TResString STR_AVERAGE{"STR_AVERAGE", "Average"};
constinit TResString STR_AVGEXCEEDDAYS{"STR_AVGEXCEEDDAYS", "Average Exceed Days"};
constinit TResString STR_AVGPAYDAYS{"STR_AVGPAYDAYS", "Average Paydays"};
constinit TResString STR_AVGTERMS{"STR_AVGTERMS", "Average Terms"};
constinit TResString STR_BACKUP_SUCCEED_AT{"STR_BACKUP_SUCCEED_AT", "Backup succeed at"};
constinit TResString STR_BACUKPING_DATABASE{"STR_BACUKPING_DATABASE", "Bacuk Ping Database"};
constinit TResString STR_BALANCE{"STR_BALANCE", "Balance"};
constinit TResString STR_BALANCEFS{"STR_BALANCEFS", "Balance FS"};
constinit TResString STR_BALANCESHEET{"STR_BALANCESHEET", "Balance Sheet"};
constinit TResString STR_BANK{"STR_BANK", "Bank"};
constinit TResString STR_BANKNOCANNOTSAMEEXPSCODE{"STR_BANKNOCANNOTSAMEEXPSCODE", "Bank no cannot same expense code"};
constinit TResString STR_BANKNOEXISTINBASICMODE{"STR_BANKNOEXISTINBASICMODE", "Bank no exist in basic mode"};
constinit TResString STR_BANKRECEIPT{"STR_BANKRECEIPT", "Bank Receipt"};
constinit TResString STR_BATCH{"STR_BATCH", "Batch"};
constinit TResString STR_BATCHNUMBER{"STR_BATCHNUMBER", "Batch Number"};
constinit TResString STR_BEGIN_WITH{"STR_BEGIN_WITH", "Begin with"};
constinit TResString STR_BILLAMOUNTTERMIN{"STR_BILLAMOUNTTERMIN", "Bill Amount Termin"};
constinit TResString STR_BILLPROGRESSPERCENT{"STR_BILLPROGRESSPERCENT", "Bill Progress Percent"};
constinit TResString STR_BILLTO{"STR_BILLTO", "Bill To"};
constinit TResString STR_BILLTONAME{"STR_BILLTONAME", "Bill To Name"};
constinit TResString STR_BILLTONO{"STR_BILLTONO", "Bill To No."};
constinit TResString STR_BINWAREHOUSE{"STR_BINWAREHOUSE", "Scrap Warehouse"};
constinit TResString STR_BIWEEKLY{"STR_BIWEEKLY", "Bi-Weekly"};
constinit TResString str_BOMNO{"str_BOMNO", "BOM No."};
constinit TResString STR_BOOKMARK{"STR_BOOKMARK", "Bookmark"};
constinit TResString STR_BRANCHCODE{"STR_BRANCHCODE", "Branch Code"};
constinit TResString STR_BTNDISPOSE{"STR_BTNDISPOSE", "Dis&pose..."};
constinit TResString STR_BTNUNDISPOSE{"STR_BTNUNDISPOSE", "Undo Dis&pose"};
constinit TResString STR_BYPERSON{"STR_BYPERSON", "By Person"};
constinit TResString STR_BYPLANING{"STR_BYPLANING", "By Planning"};
constinit TResString STR_BYRBAPEKSTA{"STR_BYRBAPEKSTA", "By Rb Ape Ks Ta"};
constinit TResString STR_CALCULATE_WIPINV_FIRST{"STR_CALCULATE_WIPINV_FIRST", "Calculate WIP Inventory First"};
constinit TResString STR_CANCELALL{"STR_CANCELALL", "Cancel All"};
constinit TResString STR_CANCELDATE{"STR_CANCELDATE", "Cancel Date"};
constinit TResString STR_CANCELNO{"STR_CANCELNO", "Cancel No."};
constinit TResString STR_CANCELPROD_LIST{"STR_CANCELPROD_LIST", "Cancel Production List"};
constinit TResString STR_CANCELWOE{"STR_CANCELWOE", "Cancel WOE"};
constinit TResString STR_CANCELWOE_DATE{"STR_CANCELWOE_DATE", "Cancel WOE Date"};
constinit TResString STR_CannotChangeHasOB{"STR_CannotChangeHasOB", "Cannot change has OB"};
constinit TResString STR_CANNOTCHANGEITEMTYPETOINV{"STR_CANNOTCHANGEITEMTYPETOINV", "Cannot change item type to invoice"};
constinit TResString STR_CANNOTCHANGEOBEANDREACC{"STR_CANNOTCHANGEOBEANDREACC", "Cannot change O be and re account"};
constinit TResString STR_CANNOTCHANGETXTPE{"STR_CANNOTCHANGETXTPE", "Cannot change txtpe"};
constinit TResString STR_CANNOTCHANGE_ACTIONEXIST{"STR_CANNOTCHANGE_ACTIONEXIST", "Cannot change action exist"};
constinit TResString STR_CANNOTCONTINUEREPORT{"STR_CANNOTCONTINUEREPORT", "Cannot continue report"};
constinit TResString STR_CANNOTDELCUSTOMERCLAIMDETAIL{"STR_CANNOTDELCUSTOMERCLAIMDETAIL", "Cannot del customer claim detail"};
constinit TResString STR_CANNOTDELETEPIIMPORT{"STR_CANNOTDELETEPIIMPORT", "Cannot delete PI import"};
constinit TResString STR_CANNOTDELETESISNDETAIL{"STR_CANNOTDELETESISNDETAIL", "Cannot delete SI SN detail"};
constinit TResString STR_CANNOTDELETESNDETAIL{"STR_CANNOTDELETESNDETAIL", "Cannot delete Serial/Batch number \"%s\",\rIt is used in another transactions."};
constinit TResString STR_CANNOTEDITPIIMPORTHASEXPENSESBILL{"STR_CANNOTEDITPIIMPORTHASEXPENSESBILL", "Cannot edit PI import has expenses bill"};
constinit TResString STR_CANNOTEDITRELEASEQTY{"STR_CANNOTEDITRELEASEQTY", "Cannot edit release qty"};
constinit TResString STR_CANNOTIMPORTACCOUNTANTCOPY{"STR_CANNOTIMPORTACCOUNTANTCOPY", "Cannot import accountant copy"};
constinit TResString STR_CANNOTINSERTSUBCONMANUAL{"STR_CANNOTINSERTSUBCONMANUAL", "Cannot insert subcontract manual"};
constinit TResString STR_CANNOTMOREDECIMALPLACES{"STR_CANNOTMOREDECIMALPLACES", "Cannot more decimal places"};
constinit TResString STR_CANNOTSETTODEFAULTBOM{"STR_CANNOTSETTODEFAULTBOM", "Do not set BOM as Default to select this item."};
constinit TResString STR_CANNOTUSED{"STR_CANNOTUSED", "Cannot Used"};
constinit TResString STR_CANNOT_CHG_RIDATE{"STR_CANNOT_CHG_RIDATE", "Cannot change RI date"};
constinit TResString STR_CANNOT_COMPARE{"STR_CANNOT_COMPARE", "Cannot Compare"};
constinit TResString STR_CANNOT_IMPORT{"STR_CANNOT_IMPORT", "Cannot Import"};
constinit TResString STR_CANNOT_INVALID_CHAR{"STR_CANNOT_INVALID_CHAR", "Cannot invalid char"};
constinit TResString STR_CANNOT_RECALCULATE{"STR_CANNOT_RECALCULATE", "Cannot Recalculate"};
constinit TResString STR_CANT_OPEN_COMPAREDATABASE{"STR_CANT_OPEN_COMPAREDATABASE", "Cannot open compare database"};
constinit TResString STR_CAPCASHBANK{"STR_CAPCASHBANK", "Cap Cashbank"};
constinit TResString STR_CAPDINAMICFIELDSELECTION{"STR_CAPDINAMICFIELDSELECTION", "Cap Dina MIC Field Selection"};
constinit TResString STR_CAPFORMFIELDSELECTION{"STR_CAPFORMFIELDSELECTION", "Cap Form Field Selection"};
constinit TResString STR_CAPNEWPAYMENT{"STR_CAPNEWPAYMENT", "Cap New Payment"};
constinit TResString STR_CAPPROJNDEPART{"STR_CAPPROJNDEPART", "Cap Project N Depart"};
constinit TResString STR_CAPTIONCUSTRECV{"STR_CAPTIONCUSTRECV", "Caption Customer Receive"};
constinit TResString STR_CAPTIONNEWRECV{"STR_CAPTIONNEWRECV", "Caption New Receive"};
constinit TResString STR_CAPTIONRELATEDPRODTRANSC{"STR_CAPTIONRELATEDPRODTRANSC", "Caption Related Production Tran Sc"};
constinit TResString STR_CAPTIONVPAYMENT{"STR_CAPTIONVPAYMENT", "Caption V Payment"};
constinit TResString STR_CASHBANKAR{"STR_CASHBANKAR", "Cashbank A/R"};
constinit TResString STR_CASHBANKARINV{"STR_CASHBANKARINV", "Cashbank A/R Invoice"};
constinit TResString STR_CASHBANKSTATMENT{"STR_CASHBANKSTATMENT", "Cashbank Statement"};
constinit TResString STR_cash_BANK{"STR_cash_BANK", "Cash And Bank"};
constinit TResString STR_CATEGORY{"STR_CATEGORY", "Product Category"};
constinit TResString STR_CATEGORYNAME{"STR_CATEGORYNAME", "Category Name"};
constinit TResString STR_CBO_CHOOSE{"STR_CBO_CHOOSE", "List Choose"};
constinit TResString STR_CHANGEACTIONBYCLAIM{"STR_CHANGEACTIONBYCLAIM", "Change Action by Claim"};
constinit TResString STR_CHANGEACTIONBYRETURNCLAIM{"STR_CHANGEACTIONBYRETURNCLAIM", "Change Action by Return Claim"};
constinit TResString Str_ChangeCostingMethod{"Str_ChangeCostingMethod", "Change Costing Method"};
constinit TResString STR_CHANGEDEPTFA{"STR_CHANGEDEPTFA", "Change Department FA"};
constinit TResString STR_CHARGENAME{"STR_CHARGENAME", "Charge Name"};
constinit TResString STR_CHARTAREA{"STR_CHARTAREA", "Chart Area"};
constinit TResString STR_CHARTBAR{"STR_CHARTBAR", "Chart Bar"};
constinit TResString STR_CHARTBARPIE{"STR_CHARTBARPIE", "Chart Bar Pie"};
constinit TResString STR_CHARTFASTLINE{"STR_CHARTFASTLINE", "Chart Fast Line"};
constinit TResString STR_CHARTLINE{"STR_CHARTLINE", "Chart Line"};
constinit TResString STR_CHARTPIE{"STR_CHARTPIE", "Chart Pie"};
constinit TResString STR_CHECKALL{"STR_CHECKALL", "Check All"};
constinit TResString STR_CHECKSELECTED{"STR_CHECKSELECTED", "Check Selected"};
constinit TResString STR_CHECK_ALL{"STR_CHECK_ALL", "Check All"};
constinit TResString STR_CHECK_UNCHECK_SELECTED{"STR_CHECK_UNCHECK_SELECTED", "Check Uncheck Selected"};
constinit TResString STR_CHEQDATE{"STR_CHEQDATE", "Cheque Date"};
constinit TResString STR_CHEQUEAMOUNTMUSTZERRORVAL{"STR_CHEQUEAMOUNTMUSTZERRORVAL", "Cheque amount must zero or value"};
constinit TResString STR_CHEQUEDATE{"STR_CHEQUEDATE", "Cheque Date"};
constinit TResString STR_CHEQUENO{"STR_CHEQUENO", "Cheque No"};
constinit TResString STR_CHOOSESETUPMODE{"STR_CHOOSESETUPMODE", "Choose Setup Mode"};
constinit TResString STR_CLAIMADDSERIALNUMBER{"STR_CLAIMADDSERIALNUMBER", "Claim Add Serial Number"};
constinit TResString STR_CLAIMDATE{"STR_CLAIMDATE", "Claim Date"};
constinit TResString STR_CLAIMNO{"STR_CLAIMNO", "Claim No."};
constinit TResString STR_CLAIMRETURNNO{"STR_CLAIMRETURNNO", "Claim Return No."};
constinit TResString STR_CLEAR{"STR_CLEAR", "Clear"};
constinit TResString STR_CLEARALL{"STR_CLEARALL", "Clear All"};
constinit TResString STR_CLEARPAYMENT{"STR_CLEARPAYMENT", "Clear Payment"};
constinit TResString STR_CLEAR_ALL{"STR_CLEAR_ALL", "Clear All"};
constinit TResString STR_CLICKDETAIL_MOREINFO{"STR_CLICKDETAIL_MOREINFO", "Click Detail More Info"};
constinit TResString STR_CLOSE{"STR_CLOSE", "Close"};
constinit TResString STR_CLOSED{"STR_CLOSED", "Closed"};
constinit TResString STR_CLOSINGDB{"STR_CLOSINGDB", "Closing Database"};
constinit TResString STR_CM{"STR_CM", "CM"};
constinit TResString STR_COGSACC{"STR_COGSACC", "COGS Account"};
constinit TResString STR_COGS_NOTALLOCATED{"STR_COGS_NOTALLOCATED", "COGS not allocated"};
constinit TResString STR_COLLECTIONDAYS{"STR_COLLECTIONDAYS", "Collection Days"};
constinit TResString STR_COLUMNOFGROUP{"STR_COLUMNOFGROUP", "Column of Group"};
constinit TResString STR_COMBUDGET{"STR_COMBUDGET", "Com Budget"};
constinit TResString STR_COMMISIONRANGE{"STR_COMMISIONRANGE", "Commission Range"};
constinit TResString STR_COMMONTH{"STR_COMMONTH", "Common Th"};
constinit TResString STR_COMPANY{"STR_COMPANY", "Company"};
constinit TResString STR_COMPANYNAME{"STR_COMPANYNAME", "Company Name"};
constinit TResString STR_COMPLETE{"STR_COMPLETE", "Complete"};
constinit TResString Str_Component{"Str_Component", "Component"};
constinit TResString Str_ComponentAmount{"Str_ComponentAmount", "Component Amount"};
constinit TResString STR_COMPONENTREQUIRED{"STR_COMPONENTREQUIRED", "Component Required"};
constinit TResString Str_componentserviceused{"Str_componentserviceused", "Components/Service used"};
constinit TResString STR_COMPRESSDONE{"STR_COMPRESSDONE", "Compress Done"};
constinit TResString STR_COMYEAR{"STR_COMYEAR", "Com Year"};
constinit TResString STR_CONFIRMAUTOSETTLEMENT{"STR_CONFIRMAUTOSETTLEMENT", "Confirm auto settlement"};
constinit TResString STR_CONFIRMCOPYFS{"STR_CONFIRMCOPYFS", "Confirm copy FS"};
constinit TResString STR_CONFIRMIMPORTACCOUNTANTCHANGES{"STR_CONFIRMIMPORTACCOUNTANTCHANGES", "Confirm import accountant changes"};
constinit TResString STR_CONFIRMOVERWRITEUSERPRIVILAGE{"STR_CONFIRMOVERWRITEUSERPRIVILAGE", "Confirm overwrite user PR iv il age"};
constinit TResString STR_CONFIRMRO{"STR_CONFIRMRO", "Roll Over for this Job: "};
constinit TResString STR_CONFIRMSAVEPRICETOITEM{"STR_CONFIRMSAVEPRICETOITEM", "Confirm save price to item"};
constinit TResString STR_CONFIRMTOCREATEDEFACCBASIC{"STR_CONFIRMTOCREATEDEFACCBASIC", "Confirm to create default account basic"};
constinit TResString STR_CONFIRMTOCREATEDEFACCCURR{"STR_CONFIRMTOCREATEDEFACCCURR", "Confirm to create default account currency"};
constinit TResString STR_CONFIRMTOCREATEITEMDEFACC{"STR_CONFIRMTOCREATEITEMDEFACC", "Confirm to create item default account"};
constinit TResString STR_CONFIRMUPGRADETOVER3{"STR_CONFIRMUPGRADETOVER3", "Confirm upgrade to version 3"};
constinit TResString STR_CONFIRMUPGRADETOVERQRDP{"STR_CONFIRMUPGRADETOVERQRDP", "Confirm upgrade to version qrdp"};
constinit TResString STR_CONFIRM_CANCELACCOUNTANTCOPY{"STR_CONFIRM_CANCELACCOUNTANTCOPY", "Confirm cancel accountant copy"};
constinit TResString STR_CONFIRM_COMPARE{"STR_CONFIRM_COMPARE", "Confirm Compare"};
constinit TResString STR_CONFIRM_COMPARE2{"STR_CONFIRM_COMPARE2", "Confirm compare 2"};
constinit TResString STR_CONFIRM_COMPARE_TO_V5{"STR_CONFIRM_COMPARE_TO_V5", "Confirm compare to V5"};
constinit TResString STR_CONFIRM_OPENDATABASE{"STR_CONFIRM_OPENDATABASE", "Confirm open database"};
constinit TResString STR_CONFIRM_UPGRADE{"STR_CONFIRM_UPGRADE", "Confirm Upgrade"};
constinit TResString STR_CONFRIMBEFOREVOIDCHEQUE{"STR_CONFRIMBEFOREVOIDCHEQUE", "Confirm Before Void Cheque"};
constinit TResString STR_CONTACT_NORVANE{"STR_CONTACT_NORVANE", "Contact Nor Vane"};
constinit TResString STR_CONTAINING{"STR_CONTAINING", "Containing"};
constinit TResString Str_ContractorProject{"Str_ContractorProject", "Contractor Project"};
constinit TResString STR_CONVSTDCOST{"STR_CONVSTDCOST", "Standard Conversions Cost Adjustment"};
constinit TResString STR_CONVSTDCOSTS{"STR_CONVSTDCOSTS", "Conversion Standard Costs"};
constinit TResString STR_COST{"STR_COST", "Cost"};
constinit TResString STR_COSTCENTER{"STR_COSTCENTER", "Cost Center"};
constinit TResString STR_COSTNO{"STR_COSTNO", "Cost No"};
constinit TResString STR_COST_DESC{"STR_COST_DESC", "Cost Description"};
constinit TResString STR_COUNTRYNAME{"STR_COUNTRYNAME", "Country Name"};
constinit TResString STR_CREATE{"STR_CREATE", "Create"};
constinit TResString Str_CreateGLAcc{"Str_CreateGLAcc", " NewAccQS"};
constinit TResString STR_CURLIAB{"STR_CURLIAB", "Current Liability"};
constinit TResString STR_CURRAMT{"STR_CURRAMT", "Currency Amount"};
constinit TResString STR_CURRASS{"STR_CURRASS", "Currency Ass"};
constinit TResString STR_CURRDEFACC{"STR_CURRDEFACC", "Currency Default Account"};
constinit TResString STR_CURRENCY{"STR_CURRENCY", "Currency"};
constinit TResString STR_CURRENTQTY{"STR_CURRENTQTY", "Current Qty"};
constinit TResString STR_CURRENTYEAR_EARNING{"STR_CURRENTYEAR_EARNING", "Current Year Earning"};
constinit TResString STR_CURRRATE{"STR_CURRRATE", "Currency Rate"};
constinit TResString STR_CUSTCURR{"STR_CUSTCURR", "Customer Currency"};
constinit TResString STR_CUSTNAME{"STR_CUSTNAME", "Customer Name"};
constinit TResString STR_CUSTNO{"STR_CUSTNO", "Customer No."};
constinit TResString STR_Custom{"STR_Custom", "Custom"};
constinit TResString STR_CUSTOMER{"STR_CUSTOMER", "Customer"};
constinit TResString STR_CUSTOMERCREDITLIMIT{"STR_CUSTOMERCREDITLIMIT", "Customer Credit Limit"};
constinit TResString STR_CUSTOMERS{"STR_CUSTOMERS", "Customers"};
constinit TResString STR_CUSTOMFS{"STR_CUSTOMFS", "Custom FS"};
constinit TResString STR_CUSTRECEIVABLEBALANCE{"STR_CUSTRECEIVABLEBALANCE", "Customer Receivable Balance"};
constinit TResString Str_CutOffDate{"Str_CutOffDate", "Cut Off Date"};
constinit TResString STR_DAILY{"STR_DAILY", "Daily"};
constinit TResString STR_DATA{"STR_DATA", "Data"};
constinit TResString STR_DATABASEEXIST{"STR_DATABASEEXIST", "Database Exist"};
constinit TResString STR_DATABASENAME{"STR_DATABASENAME", "Database Name"};
constinit TResString STR_DATABASENOTFOUND{"STR_DATABASENOTFOUND", "Database not found"};
constinit TResString STR_DATABASE_RESTORE_EXIST{"STR_DATABASE_RESTORE_EXIST", "Database restore exist"};
constinit TResString STR_DATATYPE{"STR_DATATYPE", "Data Type"};
constinit TResString STR_DATATYPEIMPORTED{"STR_DATATYPEIMPORTED", "Imported"};
constinit TResString STR_DATATYPEORIGINAL{"STR_DATATYPEORIGINAL", "Data Type Original"};
constinit TResString STR_DATE{"STR_DATE", "Date"};
constinit TResString STR_DAYS{"STR_DAYS", "Days"};
constinit TResString STR_DECIMALPLACES{"STR_DECIMALPLACES", "Decimal Places"};
constinit TResString STR_DEFACCBASICCONFLICT{"STR_DEFACCBASICCONFLICT", "Default Account Basic Conflict"};
constinit TResString Str_DefaultCost{"Str_DefaultCost", "Default Cost"};
constinit TResString STR_DEFAULTCURRENCY{"STR_DEFAULTCURRENCY", "Default Currency"};
constinit TResString STR_DEFAULTPERIOD{"STR_DEFAULTPERIOD", "Default Period"};
constinit TResString Str_DefaultPrice{"Str_DefaultPrice", "Default Price"};
constinit TResString STR_DEFAULTWAREHOUSE{"STR_DEFAULTWAREHOUSE", "Default Warehouse"};
constinit TResString STR_DefDeptName{"STR_DefDeptName", "Default Department Name"};
constinit TResString STR_DefDeptNo{"STR_DefDeptNo", "Default Department No."};
constinit TResString STR_DefProjectName{"STR_DefProjectName", "Default Project Name"};
constinit TResString Str_DefProjectNo{"Str_DefProjectNo", "Default Project No."};
constinit TResString STR_DEFSTDCONVCOST{"STR_DEFSTDCONVCOST", "Default Standard Conversion Cost"};
constinit TResString STR_DEFSTDCOST{"STR_DEFSTDCOST", "Default Standard Cost"};
constinit TResString STR_DELAUDITBEFORE{"STR_DELAUDITBEFORE", "Del Audit Before"};
constinit TResString STR_DELETE{"STR_DELETE", "Delete"};
constinit TResString STR_DELETED{"STR_DELETED", "Deleted"};
constinit TResString STR_DELETEEDITED{"STR_DELETEEDITED", "Edited Fixed Asset at %s"};
constinit TResString STR_DELETEINSTEAD{"STR_DELETEINSTEAD", "Delete Instead"};
constinit TResString STR_DELETEWHWOE_EXIST{"STR_DELETEWHWOE_EXIST", "Delete warehouse WOE exist"};
constinit TResString STR_DELIVERYSN{"STR_DELIVERYSN", "Delivery SN"};
constinit TResString STR_DELVLEADTIME{"STR_DELVLEADTIME", "Del V Lead Time"};
constinit TResString STR_DEPACCNT{"STR_DEPACCNT", "Depreciation Account"};
constinit TResString STR_DEPARTMENT{"STR_DEPARTMENT", "Department "};
constinit TResString STR_DEPEXPACCNT{"STR_DEPEXPACCNT", "Dep. Adjust on Changes DeprExpense"};
constinit TResString STR_DEPMETHOD{"STR_DEPMETHOD", "Depreciation Method"};
constinit TResString STR_DEPMETHOD_D_DECLINING{"STR_DEPMETHOD_D_DECLINING", "Declining Method"};
constinit TResString STR_DEPMETHOD_NONDEPRECIABLE{"STR_DEPMETHOD_NONDEPRECIABLE", "Non Depreciable"};
constinit TResString STR_DEPMETHOD_STRAIGHTLINE{"STR_DEPMETHOD_STRAIGHTLINE", "Straight Line Method"};
constinit TResString STR_DEPMETHOD_SUM_YEAR_DIGIT{"STR_DEPMETHOD_SUM_YEAR_DIGIT", "Sum of Year Digit Method"};
constinit TResString STR_DEPOSIT{"STR_DEPOSIT", "Deposit"};
constinit TResString STR_DEPOSITTO{"STR_DEPOSITTO", "Deposit to"};
constinit TResString STR_DEPRECIATION{"STR_DEPRECIATION", "Fixed Asset Depreciation "};
constinit TResString STR_DEPRE_METHOD{"STR_DEPRE_METHOD", "Depreciation Method"};
constinit TResString STR_DeptName{"STR_DeptName", "Department Name"};
constinit TResString STR_DeptNo{"STR_DeptNo", "Department No."};
constinit TResString STR_DEPT_CAPT{"STR_DEPT_CAPT", "Department Caption"};
constinit TResString STR_DEP_AMOUNT{"STR_DEP_AMOUNT", "DEP Amount"};
constinit TResString STR_DESC{"STR_DESC", "Description"};
constinit TResString STR_DESCDETAIL{"STR_DESCDETAIL", "Depreciation %s - %s"};
constinit TResString STR_DESCENDING{"STR_DESCENDING", "Descending"};
constinit TResString STR_DESCRIPTION{"STR_DESCRIPTION", "Description"};
constinit TResString STR_DESCRIPTION_CAP{"STR_DESCRIPTION_CAP", "Description Cap"};
constinit TResString STR_DESELECTALL{"STR_DESELECTALL", "De Select All"};
constinit TResString STR_DESELECTALLINV{"STR_DESELECTALLINV", "De Select All Invoice"};
constinit TResString STR_DETAILFILTERED{"STR_DETAILFILTERED", "Detail Filtered"};
constinit TResString STR_DETAILFILTEREDCONVCOST{"STR_DETAILFILTEREDCONVCOST", "Detail Filtered Conversion Cost"};
constinit TResString STR_DETAILMAP_MUSTHAVE_VALUE{"STR_DETAILMAP_MUSTHAVE_VALUE", "Detail map must have value"};
constinit TResString STR_DETAILRESERVED{"STR_DETAILRESERVED", "Detail Reserved"};
constinit TResString STR_DETAILS{"STR_DETAILS", "Details"};
constinit TResString STR_DETAILUNFILTERED{"STR_DETAILUNFILTERED", "Detail Unfiltered"};
constinit TResString STR_DETAIL_MIN_ONE_DETAIL{"STR_DETAIL_MIN_ONE_DETAIL", "Detail must have at least one column"};
constinit TResString STR_DETDATE{"STR_DETDATE", "Detail Date"};
constinit TResString STR_DETILNOTCHECKED{"STR_DETILNOTCHECKED", "Detail not checked"};
constinit TResString STR_DETJOB{"STR_DETJOB", "Detail Job"};
constinit TResString STR_DIFFERENCEEXPENSEACCNT{"STR_DIFFERENCEEXPENSEACCNT", "Difference Expense Account"};
constinit TResString STR_DIFFERENT{"STR_DIFFERENT", "Different"};
constinit TResString Str_DiffunbilledAccntnotExist{"Str_DiffunbilledAccntnotExist", "Diff unbilled account not exist"};
constinit TResString Str_DirectCost{"Str_DirectCost", "Direct Cost"};
constinit TResString STR_DIRECT_LABOR{"STR_DIRECT_LABOR", "Direct Labor"};
constinit TResString STR_DISCACCNT{"STR_DISCACCNT", "Disc.Accnt."};
constinit TResString STR_DISCOUNTOVER{"STR_DISCOUNTOVER", "Discount Over"};
constinit TResString STR_DISCPC{"STR_DISCPC", "Discount %"};
constinit TResString STR_DISC_DPACC{"STR_DISC_DPACC", "Discount DP Account"};
constinit TResString STR_DIVIDER{"STR_DIVIDER", "Divider"};
constinit TResString STR_DONE{"STR_DONE", "Done"};
constinit TResString Str_DOOutstanding{"Str_DOOutstanding", "DO Outstanding"};
constinit TResString STR_DOOUTSTANDING_ONLY{"STR_DOOUTSTANDING_ONLY", "Do Outstanding Only"};
constinit TResString STR_DORECALCULATE{"STR_DORECALCULATE", "Do Recalculate"};
constinit TResString STR_DOWNPAYMENT{"STR_DOWNPAYMENT", "Down Pa&yment"};
constinit TResString STR_DOWNPAYMENT_ACCOUNT{"STR_DOWNPAYMENT_ACCOUNT", "Downpayment Account"};
constinit TResString STR_DO_ISALREADYCLOSED{"STR_DO_ISALREADYCLOSED", "DO is already closed"};
constinit TResString STR_DPNOTENOUGHFORFISSETLMENT{"STR_DPNOTENOUGHFORFISSETLMENT", "DP not enough for fiscal settlement"};
constinit TResString STR_DPNOTENOUGHFORSETLMENT{"STR_DPNOTENOUGHFORSETLMENT", "DP not enough for settlement"};
constinit TResString STR_DPPLAIN{"STR_DPPLAIN", "DP Plain"};
constinit TResString STR_DPPONO{"STR_DPPONO", "DPP Ono"};
constinit TResString STR_DPRIMPORTEDFA{"STR_DPRIMPORTEDFA", "Depreciation Imported FA"};
constinit TResString STR_DPUSED{"STR_DPUSED", "DP Used"};
constinit TResString STR_DP_ACCNT{"STR_DP_ACCNT", "DP Account"};
constinit TResString STR_DROPDATABASE{"STR_DROPDATABASE", "Drop Database"};
constinit TResString STR_DTDETAIL{"STR_DTDETAIL", "Detail"};
constinit TResString STR_Duration{"STR_Duration", "Duration"};
constinit TResString STR_EDIT{"STR_EDIT", "Edit"};
constinit TResString Str_Edited{"Str_Edited", "Edited"};
constinit TResString STR_EFFECTIVEDATE{"STR_EFFECTIVEDATE", "Effective Date"};
constinit TResString STR_EMPTY{"STR_EMPTY", "Empty"};
constinit TResString STR_EMPTYFISCALOWING{"STR_EMPTYFISCALOWING", "Empty Fiscal Owing"};
constinit TResString STR_EMPTYINVOICEOWING{"STR_EMPTYINVOICEOWING", "Empty Invoice Owing"};
constinit TResString STR_END_WITH{"STR_END_WITH", "End with"};
constinit TResString STR_ENTRYDATE{"STR_ENTRYDATE", "Entry Date"};
constinit TResString STR_ENTRYNO{"STR_ENTRYNO", "Entry No"};
constinit TResString STR_EQUITIES{"STR_EQUITIES", "Equities"};
constinit TResString STR_ERREXPDATE1{"STR_ERREXPDATE1", "%s must be less than %s"};
constinit TResString STR_ERREXPDATE2{"STR_ERREXPDATE2", "%s must be greater than %s"};
constinit TResString STR_ERRFOREXRATE{"STR_ERRFOREXRATE", "Error for Exchange Rate"};
constinit TResString STR_ERRGLACTUAL{"STR_ERRGLACTUAL", "Error GL Actual"};
constinit TResString STR_ERRGLHIST{"STR_ERRGLHIST", "Error GL History"};
constinit TResString STR_ERRITEMBALANCE{"STR_ERRITEMBALANCE", "Error Item Balance"};
constinit TResString STR_ERROMAPSAMEBRANCH{"STR_ERROMAPSAMEBRANCH", "Error Map Same Branch"};
constinit TResString STR_ERROMAPSAMEBRANCHCURR{"STR_ERROMAPSAMEBRANCHCURR", "Error Map Same Branch Currency"};
constinit TResString STR_ERROMAPSAMEBRANCHCUST{"STR_ERROMAPSAMEBRANCHCUST", "Error Map Same Branch Customer"};
constinit TResString STR_ERROR{"STR_ERROR", "Error"};
constinit TResString STR_ERRORCHANGEUNITRI{"STR_ERRORCHANGEUNITRI", "Error change unit RI"};
constinit TResString STR_ERRORCONFLICTACCIMPORT{"STR_ERRORCONFLICTACCIMPORT", "Error conflict account import"};
constinit TResString STR_ERRORDETAILS{"STR_ERRORDETAILS", "Error Details"};
constinit TResString Str_ERRORDPUSEDTAXABLE{"Str_ERRORDPUSEDTAXABLE", "Error DP used taxable"};
constinit TResString STR_ERRORINPUT_BELOWTHANDIVIDEDPERIOD{"STR_ERRORINPUT_BELOWTHANDIVIDEDPERIOD", "You cannot add, edited or delete transaction on or before the \rdividing period %s, which is the period that you selected\rwhen you created the Accountant's Copy. You can take this action\rafter you've imported your accountant's changes."};
constinit TResString Str_ErrorLog{"Str_ErrorLog", "Error Log"};
constinit TResString STR_ERRORPPH23MORETHANONE{"STR_ERRORPPH23MORETHANONE", "Error PPh 23 more than one"};
constinit TResString STR_ERRORPRESENTRANGE_EXCEL{"STR_ERRORPRESENTRANGE_EXCEL", "Error present range excel"};
constinit TResString STR_ERRORRECQTYLESSTHANUSEDQTY{"STR_ERRORRECQTYLESSTHANUSEDQTY", "Error receipt qty less than used qty"};
constinit TResString STR_ERRORSNNOTAVAILABLE{"STR_ERRORSNNOTAVAILABLE", "Error SN not available"};
constinit TResString STR_ERRORWHILEIMPORTCOMPANY{"STR_ERRORWHILEIMPORTCOMPANY", "Error while import company"};
constinit TResString STR_ERROR_FILENOTFOUND{"STR_ERROR_FILENOTFOUND", "Error file not found"};
constinit TResString STR_ERROR_IMPORT{"STR_ERROR_IMPORT", "Error Import"};
constinit TResString STR_ERROR_PATHNOTFOUND{"STR_ERROR_PATHNOTFOUND", "Error path not found"};
constinit TResString STR_ERROR_RENAME_FILE{"STR_ERROR_RENAME_FILE", "Error rename file"};
constinit TResString STR_ERRRELATIONHASBEENDELETE{"STR_ERRRELATIONHASBEENDELETE", "Error Relation Has Been Delete"};
constinit TResString STR_ERR_ITEMISOTHERMAT{"STR_ERR_ITEMISOTHERMAT", "Error Item Is Other Material"};
constinit TResString STR_ESTFIXEDDATE{"STR_ESTFIXEDDATE", "Est. Fixed"};
constinit TResString STR_ESTIMATEDBY{"STR_ESTIMATEDBY", "Estimated By"};
constinit TResString STR_ESTIMATEDLIFE{"STR_ESTIMATEDLIFE", "Estimated Life"};
constinit TResString STR_ESTLIFE{"STR_ESTLIFE", "Est Life"};
constinit TResString STR_EST_DATE{"STR_EST_DATE", "Est Date"};
constinit TResString STR_EXACTPHRASE{"STR_EXACTPHRASE", "Exact Phrase"};
constinit TResString STR_ExchangeRateType{"STR_ExchangeRateType", "Exchange Rate Type"};
constinit TResString STR_EXCHANGE_ASSET{"STR_EXCHANGE_ASSET", "An Exchange Asset"};
constinit TResString STR_EXCLUSIVETAX{"STR_EXCLUSIVETAX", "Exclusive Tax"};
constinit TResString STR_EXECUTEDWOE{"STR_EXECUTEDWOE", "Executed WOE"};
constinit TResString STR_EXPACC{"STR_EXPACC", "Expense Account"};
constinit TResString STR_EXPEND{"STR_EXPEND", "Expenditures"};
constinit TResString STR_EXPENDITURE{"STR_EXPENDITURE", "Expenditure"};
constinit TResString STR_EXPENDITUREACC{"STR_EXPENDITUREACC", "Expenditure Account"};
constinit TResString STR_EXPEND_DATE{"STR_EXPEND_DATE", "Expenditures Date"};
constinit TResString STR_EXPENSE{"STR_EXPENSE", "Expense"};
constinit TResString STR_EXPENSES{"STR_EXPENSES", "Expenses"};
constinit TResString STR_EXPENSE_ACC{"STR_EXPENSE_ACC", "Expense Account"};
constinit TResString STR_EXPLORER{"STR_EXPLORER", "Explorer"};
constinit TResString STR_EXPSCODECANNOTSAMEBANKNO{"STR_EXPSCODECANNOTSAMEBANKNO", "Expense code cannot same bank no."};
constinit TResString STR_EXPSNOEXISTINBASICMODE{"STR_EXPSNOEXISTINBASICMODE", "Expense no exist in basic mode"};
constinit TResString STR_EXP_DATE{"STR_EXP_DATE", "Expected Date"};
constinit TResString STR_EXRATE{"STR_EXRATE", "Exchange Rate"};
constinit TResString STR_EXTE{"STR_EXTE", "Ext. E"};
constinit TResString Str_Failed{"Str_Failed", "Failed"};
constinit TResString STR_FALSE{"STR_FALSE", "False"};
constinit TResString STR_FATYPE{"STR_FATYPE", "Fixed Asset Type"};
constinit TResString STR_FA_DISPOSAL{"STR_FA_DISPOSAL", "Fixed Asset Disposal "};
constinit TResString STR_FEATURE{"STR_FEATURE", "Feature"};
constinit TResString STR_FIFO{"STR_FIFO", "Fifo"};
constinit TResString STR_FILEBACKUPFAILED{"STR_FILEBACKUPFAILED", "File backup failed"};
constinit TResString STR_FILEDEFQWELONOTFOUND{"STR_FILEDEFQWELONOTFOUND", "File default qwelo not found"};
constinit TResString Str_FileName{"Str_FileName", "File Name"};
constinit TResString STR_FILERESTOREFAILED{"STR_FILERESTOREFAILED", "File restore failed"};
constinit TResString STR_FILTERED{"STR_FILTERED", "Filtered"};
constinit TResString STR_FILTEREDBY{"STR_FILTEREDBY", "Filtered By :"};
constinit TResString STR_FILTERTEXT{"STR_FILTERTEXT", "Filter Text"};
constinit TResString STR_FILTER_ASSET{"STR_FILTER_ASSET", "Filter Asset"};
constinit TResString Str_FindCostDesc{"Str_FindCostDesc", "< Find Cost Description >"};
constinit TResString Str_FindCostNo{"Str_FindCostNo", "< Find Cost No. >"};
constinit TResString Str_FindDesc{"Str_FindDesc", "Find Description"};
constinit TResString Str_FindItemDesc{"Str_FindItemDesc", "< Find Item Description >"};
constinit TResString Str_FindItemNo{"Str_FindItemNo", "< Find Item No. >"};
constinit TResString Str_FindJobNo{"Str_FindJobNo", "Find Job No."};
constinit TResString Str_FindNo{"Str_FindNo", "Find No."};
constinit TResString STR_FINGOODSMTRL{"STR_FINGOODSMTRL", "Finished Goods Material"};
constinit TResString STR_FinishedDate{"STR_FinishedDate", "Finished Date"};
constinit TResString STR_FINISHED_AT{"STR_FINISHED_AT", "Finished at"};
constinit TResString STR_FINISHED_GOOD{"STR_FINISHED_GOOD", "Finished Good"};
constinit TResString STR_FISCAL{"STR_FISCAL", "Fiscal Fixed Asset "};
constinit TResString Str_FiscalDate{"Str_FiscalDate", "Fiscal Date"};
constinit TResString STR_FISCALDP{"STR_FISCALDP", "Fiscal DP"};
constinit TResString STR_FISCALFA{"STR_FISCALFA", "Fiscal Fixed Asset"};
constinit TResString STR_FISCALFA_TYPE{"STR_FISCALFA_TYPE", "<New Fiscal Asset>"};
constinit TResString Str_FiscalNo{"Str_FiscalNo", "Fiscal No."};
constinit TResString STR_FISCALRATE{"STR_FISCALRATE", "Fiscal Rate"};
constinit TResString STR_FISCALYEAR{"STR_FISCALYEAR", "Fiscal Year"};
constinit TResString STR_FISCAL_DEPMETHOD{"STR_FISCAL_DEPMETHOD", "Fiscal Depreciation Method"};
constinit TResString STR_FISCAL_DEPRATE{"STR_FISCAL_DEPRATE", "Fiscal Depreciation Rate"};
constinit TResString STR_FISCAL_ESTLIFE{"STR_FISCAL_ESTLIFE", "Fiscal Estimated Life"};
constinit TResString STR_FISCAL_FASET_TYPE{"STR_FISCAL_FASET_TYPE", "Fiscal Fixed Asset Type "};
constinit TResString STR_FIXASS{"STR_FIXASS", "Fix Ass"};
constinit TResString STR_FIXED{"STR_FIXED", "Fixed"};
constinit TResString STR_FIXEDASSET{"STR_FIXEDASSET", "Fixed Asset"};
constinit TResString STR_FIXED_ASSET{"STR_FIXED_ASSET", "Fixed Asset "};
constinit TResString STR_FIXED_ASSET_TYPE{"STR_FIXED_ASSET_TYPE", "Fixed Asset Type "};
constinit TResString Str_FOBDestination{"Str_FOBDestination", "FOB Destination"};
constinit TResString Str_FOBShippingPoint{"Str_FOBShippingPoint", "FOB Shipping Point"};
constinit TResString STR_FONTOF{"STR_FONTOF", "Font of"};
constinit TResString STR_FONTSETTING{"STR_FONTSETTING", "Font Setting"};
constinit TResString STR_FORCESN{"STR_FORCESN", "Force SN"};
constinit TResString STR_FORMATSUBTITLEREPORT_DATEASOF{"STR_FORMATSUBTITLEREPORT_DATEASOF", "As of %s"};
constinit TResString STR_FORMATSUBTITLEREPORT_DATEFROMTO{"STR_FORMATSUBTITLEREPORT_DATEFROMTO", "From %s to %s"};
constinit TResString STR_FORMATSUBTITLEREPORT_PERIOD{"STR_FORMATSUBTITLEREPORT_PERIOD", "Period %s"};
constinit TResString STR_FORMATSUBTITLEREPORT_PERIODYEAR{"STR_FORMATSUBTITLEREPORT_PERIODYEAR", "Period Year %s"};
constinit TResString STR_FORMNO{"STR_FORMNO", "Form No."};
TResString& Str_FormNo = STR_FORMNO;
constinit TResString STR_FORMTEMPLATE{"STR_FORMTEMPLATE", "Form Template"};
constinit TResString STR_FORMULADETAILS{"STR_FORMULADETAILS", "Formula Details"};
constinit TResString STR_FORMULADETAILSOF{"STR_FORMULADETAILSOF", "Formula Details of"};
constinit TResString Str_FromAmount{"Str_FromAmount", "Range From"};
constinit TResString STR_FROMPO{"STR_FROMPO", "From PO"};
constinit TResString STR_FROMSO{"STR_FROMSO", "From SO"};
constinit TResString STR_FULLRECV{"STR_FULLRECV", "Full Received"};
constinit TResString STR_FULLSHIP{"STR_FULLSHIP", "Full Ship"};
constinit TResString STR_GAINLOSSACCNT{"STR_GAINLOSSACCNT", "Gain Loss Account"};
constinit TResString STR_GAINORLOSSACC{"STR_GAINORLOSSACC", "Gain or Loss Account"};
constinit TResString STR_GENERAL{"STR_GENERAL", "General"};
constinit TResString STR_GENERALJOURNAL{"STR_GENERALJOURNAL", "General Journal"};
constinit TResString STR_GITAcc{"STR_GITAcc", "Goods In Transit Account"};
constinit TResString STR_GLACCNT{"STR_GLACCNT", "GL Account"};
constinit TResString STR_GLACCOUNT{"STR_GLACCOUNT", "GL Account"};
constinit TResString STR_GLBALANCES{"STR_GLBALANCES", "GL Balances"};
constinit TResString STR_GLHISTDESCPI{"STR_GLHISTDESCPI", "GL History Description PI"};
constinit TResString STR_GLHISTDESCRI{"STR_GLHISTDESCRI", "GL History Description RI"};
constinit TResString STR_GLHISTDESCSI{"STR_GLHISTDESCSI", "GL History Description SI"};
constinit TResString STR_GOODS{"STR_GOODS", "Goods"};
constinit TResString STR_GROSSPRO{"STR_GROSSPRO", "Gross Pro"};
constinit TResString STR_GROUP{"STR_GROUP", "Group"};
constinit TResString STR_GROUPAVAILABLECOLUMN{"STR_GROUPAVAILABLECOLUMN", "Group Available Column"};
constinit TResString STR_GROUPING{"STR_GROUPING", "Grouping"};
constinit TResString STR_GROUPNO{"STR_GROUPNO", "Group No."};
constinit TResString STR_GROUPOF{"STR_GROUPOF", "Group of"};
constinit TResString STR_HAVENORIGHTIMPORTREPORT{"STR_HAVENORIGHTIMPORTREPORT", "Have No Right Import Report"};
constinit TResString STR_HAVENORIGHTINPUTSN{"STR_HAVENORIGHTINPUTSN", "Have No Right Input SN"};
constinit TResString Str_Header{"Str_Header", "Header"};
constinit TResString STR_HEIGHT{"STR_HEIGHT", "Height"};
constinit TResString STR_HINT_BALANCEGLACTUAL{"STR_HINT_BALANCEGLACTUAL", "Hint Balance GL Actual"};
constinit TResString STR_HINT_BALANCEGLHIST{"STR_HINT_BALANCEGLHIST", "Hint Balance GL History"};
constinit TResString STR_HINT_EXIST_OF_HIST{"STR_HINT_EXIST_OF_HIST", "Hint exist of history"};
constinit TResString STR_HINT_EXIST_OF_TRANS{"STR_HINT_EXIST_OF_TRANS", "Hint exist of transaction"};
constinit TResString STR_HINT_FOREXRATE{"STR_HINT_FOREXRATE", "Hint for Exchange Rate"};
constinit TResString STR_HINT_ITEMBALANCE{"STR_HINT_ITEMBALANCE", "Hint Item Balance"};
constinit TResString STR_HINT_ITEMGANTUNG{"STR_HINT_ITEMGANTUNG", "Hint Item Gantung"};
constinit TResString STR_HINT_JURNALGANTUNG{"STR_HINT_JURNALGANTUNG", "Hint Jurnal Gantung"};
constinit TResString STR_HINT_QUICKCHECK{"STR_HINT_QUICKCHECK", "Hint Quick Check"};
constinit TResString STR_HISTORICAl{"STR_HISTORICAl", "Historic Al"};
constinit TResString STR_HOUR{"STR_HOUR", "Hour"};
constinit TResString STR_IMAGE{"STR_IMAGE", "Image"};
constinit TResString STR_IMAGEITEM{"STR_IMAGEITEM", "Item Image"};
constinit TResString STR_IMPORBKP{"STR_IMPORBKP", "Imp or Backup"};
constinit TResString STR_IMPORT{"STR_IMPORT", "Import"};
constinit TResString STR_IMPORTACCOUNTANTCANCELED{"STR_IMPORTACCOUNTANTCANCELED", "Import Accountant Canceled"};
constinit TResString STR_IMPORTACCOUNTANTCHANGE_FAILED{"STR_IMPORTACCOUNTANTCHANGE_FAILED", "Import accountant change failed"};
constinit TResString STR_IMPORTACCOUNTANTCHANGE_SUCCEED{"STR_IMPORTACCOUNTANTCHANGE_SUCCEED", "Import accountant change succeed"};
constinit TResString STR_IMPORTDATABASEFIRST{"STR_IMPORTDATABASEFIRST", "Import Database First"};
constinit TResString STR_IMPORTMESSAGE_EXTRACTED{"STR_IMPORTMESSAGE_EXTRACTED", "Import Message Extracted"};
constinit TResString STR_IMPORTMESSAGE_IMPORTED{"STR_IMPORTMESSAGE_IMPORTED", "Import Message Imported"};
constinit TResString STR_IMPORTSNBATCHNUMBER{"STR_IMPORTSNBATCHNUMBER", "Import SN Batch Number"};
constinit TResString STR_IMPORT_CANCEL{"STR_IMPORT_CANCEL", "Import Cancel"};
constinit TResString STR_IMPORT_COMPLETE{"STR_IMPORT_COMPLETE", "Import Complete"};
constinit TResString STR_IMPORT_INCOMPLETE{"STR_IMPORT_INCOMPLETE", "Import Incomplete"};
constinit TResString STR_Inactive{"STR_Inactive", "Inactive"};
constinit TResString STR_InChargeName{"STR_InChargeName", "In Charge Name"};
constinit TResString STR_InchargeNo{"STR_InchargeNo", "In Charge No."};
constinit TResString STR_INCLUSIVETAX{"STR_INCLUSIVETAX", "Inclusive Tax"};
constinit TResString STR_INCREASEEQUITY{"STR_INCREASEEQUITY", "Increase Equity"};
constinit TResString Str_InDirectCost{"Str_InDirectCost", "In Direct Cost"};
constinit TResString STR_INFROMOP{"STR_INFROMOP", "In from Op"};
constinit TResString STR_InRange{"STR_InRange", "In Range"};
constinit TResString STR_INSERT{"STR_INSERT", "Insert"};
constinit TResString STR_INSERTED{"STR_INSERTED", "Inserted"};
constinit TResString STR_INSERTIMPORTDBNAME{"STR_INSERTIMPORTDBNAME", "Insert Import Database Name"};
constinit TResString STR_INSERTRESTOREDBNAME{"STR_INSERTRESTOREDBNAME", "Insert Restore Database Name"};
constinit TResString STR_INV{"STR_INV", "Invoice"};
constinit TResString STR_INVACC{"STR_INVACC", "Inventory Account"};
constinit TResString STR_INVALID{"STR_INVALID", "Invalid"};
constinit TResString STR_INVALIDGL_HIST{"STR_INVALIDGL_HIST", "Invalid GL history"};
constinit TResString STR_INVALIDGL_TRANS{"STR_INVALIDGL_TRANS", "Invalid GL transaction"};
constinit TResString STR_INVALIDITEM_HIST{"STR_INVALIDITEM_HIST", "Invalid item history"};
constinit TResString STR_INVALIDITEM_TRANS{"STR_INVALIDITEM_TRANS", "Invalid item transaction"};
constinit TResString STR_INVALIDOBEFORMACCOUNT{"STR_INVALIDOBEFORMACCOUNT", "Invalid O be form account"};
constinit TResString STR_INVENTORY{"STR_INVENTORY", "Inventory"};
constinit TResString STR_INVENTORYPART{"STR_INVENTORYPART", "Inventory Part"};
constinit TResString STR_INVENTORYPARTTYPE{"STR_INVENTORYPARTTYPE", "Inventory Part Type"};
constinit TResString STR_INVENTORYPARTTYPEGOODS{"STR_INVENTORYPARTTYPEGOODS", "Finished Goods"};
constinit TResString STR_INVENTORYPARTTYPEOTHER{"STR_INVENTORYPARTTYPEOTHER", "Inventory Part Type Other"};
constinit TResString STR_INVENTORYPARTTYPERM{"STR_INVENTORYPARTTYPERM", "Raw Material"};
constinit TResString STR_INVENTORYPARTTYPESM{"STR_INVENTORYPARTTYPESM", "Subsidiary Material"};
constinit TResString STR_INVENTORYPARTTYPEWIP{"STR_INVENTORYPARTTYPEWIP", "Work in Process"};
constinit TResString STR_INVESTMENTONPERIOD{"STR_INVESTMENTONPERIOD", "Investment on Period"};
constinit TResString STR_INVOICE{"STR_INVOICE", "Invoice"};
constinit TResString STR_INVOICEALREADYPRINTED{"STR_INVOICEALREADYPRINTED", "Invoice already printed"};
constinit TResString STR_INVOICEASCUSTVENDOB{"STR_INVOICEASCUSTVENDOB", "Invoice as Customer Vendor OB"};
constinit TResString STR_INVOICEFISCALSETTLEMENT{"STR_INVOICEFISCALSETTLEMENT", "Invoice Fiscal Settlement"};
constinit TResString STR_INVOICES{"STR_INVOICES", "Invoices"};
constinit TResString STR_INVOICESETTLEMENT{"STR_INVOICESETTLEMENT", "Invoice Settlement"};
constinit TResString STR_INVOICE_AND_PO{"STR_INVOICE_AND_PO", "Invoice and PO"};
constinit TResString STR_INVRATE{"STR_INVRATE", "Invoice Rate"};
constinit TResString STR_InvSO_No{"STR_InvSO_No", "Invoice SO No."};
constinit TResString STR_ISROOT{"STR_ISROOT", "Is Root"};
constinit TResString STR_ITEM{"STR_ITEM", "Item"};
constinit TResString STR_ITEMAMT{"STR_ITEMAMT", "Item Amount"};
constinit TResString STR_ITEMCATEGORY{"STR_ITEMCATEGORY", "Item Category"};
constinit TResString STR_ITEMDEFACC{"STR_ITEMDEFACC", "Item Default Accnt"};
constinit TResString STR_ITEMDESC{"STR_ITEMDESC", "Item Description"};
constinit TResString STR_ITEMFORBILL{"STR_ITEMFORBILL", "Item for Bill"};
constinit TResString STR_ITEMLISTANDSERV{"STR_ITEMLISTANDSERV", "Item List and Service"};
constinit TResString STR_ITEMNO{"STR_ITEMNO", "Item No."};
// What a document line without an item is refused with ("Field %s must have a value").
constinit TResString STR_ITEMNO_LINE{"STR_ITEMNO_LINE", "Item No :"};
constinit TResString STR_ITEMNOCANNOTSAMESERVCODE{"STR_ITEMNOCANNOTSAMESERVCODE", "Item no cannot same service code"};
constinit TResString STR_ITEMNOEXISTINBASICMODE{"STR_ITEMNOEXISTINBASICMODE", "Item no exist in basic mode"};
constinit TResString STR_ITEMOB{"STR_ITEMOB", "Item OB"};
constinit TResString STR_ITEMOFRMA{"STR_ITEMOFRMA", "Item of RMA"};
constinit TResString STR_ITEMONGROUPING{"STR_ITEMONGROUPING", "Item on Grouping"};
constinit TResString STR_ITEMPRICE{"STR_ITEMPRICE", "Item Price"};
constinit TResString STR_ItemPriceADJ{"STR_ItemPriceADJ", "Item Price Adjustment"};
constinit TResString STR_ITEMPRICEADJS{"STR_ITEMPRICEADJS", "Item Price Adjustment S"};
constinit TResString STR_ITEMQTY{"STR_ITEMQTY", "Item Qty"};
constinit TResString STR_ITEMS{"STR_ITEMS", "Items"};
constinit TResString STR_ITEMSALESBASE{"STR_ITEMSALESBASE", "Item Sales Base"};
constinit TResString STR_ITEMSALESPRIME{"STR_ITEMSALESPRIME", "Item Sales Prime"};
constinit TResString STR_ITEMSERVICES{"STR_ITEMSERVICES", "Item Services"};
constinit TResString STR_ITEMTRANS{"STR_ITEMTRANS", "Item Transaction"};
constinit TResString STR_ITEMTRANSFERISINUSED{"STR_ITEMTRANSFERISINUSED", "Item Transfer Is in Used"};
constinit TResString STR_ITEM_DESC_BRACKET{"STR_ITEM_DESC_BRACKET", "Item Description Bracket"};
constinit TResString STR_ITEM_NO{"STR_ITEM_NO", "Item No."};
constinit TResString STR_ITEM_NO_BRACKET{"STR_ITEM_NO_BRACKET", "Item No Bracket"};
constinit TResString STR_ITEM_PURCHASE_TO{"STR_ITEM_PURCHASE_TO", "Item Purchase to"};
constinit TResString STR_ITEM_SELL_TO{"STR_ITEM_SELL_TO", "Item Sell to"};
constinit TResString STR_JKPTDKWUJUD{"STR_JKPTDKWUJUD", "Jkptdkwujud"};
constinit TResString STR_JOB{"STR_JOB", "Job"};
constinit TResString STR_JOBACC{"STR_JOBACC", "Job Cost Account"};
constinit TResString STR_JOBDATE{"STR_JOBDATE", "Job Date"};
constinit TResString STR_JOBFORM{"STR_JOBFORM", "Job Costing"};
constinit TResString STR_JOBGBT{"STR_JOBGBT", "Job GBT"};
constinit TResString STR_JOBIBT{"STR_JOBIBT", "Job IBT"};
constinit TResString STR_JOBNO{"STR_JOBNO", "Batch No."};
constinit TResString STR_JOBTITLE{"STR_JOBTITLE", "Job Title"};
constinit TResString STR_JOURNALACCOUNTS{"STR_JOURNALACCOUNTS", "Journal Accounts"};
constinit TResString STR_JV{"STR_JV", "JV"};
constinit TResString STR_LABOR{"STR_LABOR", "Labor"};
constinit TResString STR_LABORPRICE{"STR_LABORPRICE", "Labor Price"};
constinit TResString Str_LabourCost{"Str_LabourCost", "Labour Cost"};
constinit TResString Str_LabourCostAdjustment{"Str_LabourCostAdjustment", "Labour Cost Adjustment"};
constinit TResString STR_LANDSCAPE{"STR_LANDSCAPE", "Landscape"};
constinit TResString STR_LARGERTHAN{"STR_LARGERTHAN", "Larger Than"};
constinit TResString STR_LASTBUDGETCOST{"STR_LASTBUDGETCOST", "Last Budget Cost"};
constinit TResString STR_LASTCHEQDATE{"STR_LASTCHEQDATE", "Last Cheque Date"};
constinit TResString STR_LASTITEMPRICE{"STR_LASTITEMPRICE", "Last Item Price"};
constinit TResString Str_LastOnHand{"Str_LastOnHand", "Last on Hand"};
constinit TResString STR_LASTPAYMENT{"STR_LASTPAYMENT", "Last Payment"};
constinit TResString Str_LastReceiveDate{"Str_LastReceiveDate", "Last Receive Date"};
constinit TResString STR_LASTRETURN{"STR_LASTRETURN", "Last Return"};
constinit TResString STR_LASTSTDCONVCOST{"STR_LASTSTDCONVCOST", "Last Standard Conversion Cost"};
constinit TResString STR_LASTSTDCOST{"STR_LASTSTDCOST", "Last Standard Cost"};
constinit TResString STR_Last_Month{"STR_Last_Month", "Last Month"};
constinit TResString STR_Last_Month_to_Date{"STR_Last_Month_to_Date", "Last Month to Date"};
constinit TResString STR_Last_Quarter{"STR_Last_Quarter", "Last Quarter"};
constinit TResString STR_Last_Quarter_to_Date{"STR_Last_Quarter_to_Date", "Last Quarter to Date"};
constinit TResString STR_Last_Week{"STR_Last_Week", "Last Week"};
constinit TResString STR_Last_Week_to_Date{"STR_Last_Week_to_Date", "Last Week to Date"};
constinit TResString STR_Last_Year{"STR_Last_Year", "Last Year"};
constinit TResString STR_Last_Year_to_Date{"STR_Last_Year_to_Date", "Last Year to Date"};
constinit TResString STR_LBLENTERHNUMBER{"STR_LBLENTERHNUMBER", "Label Enter H Number"};
constinit TResString STR_LENGTH{"STR_LENGTH", "Length"};
constinit TResString STR_LESS{"STR_LESS", "Less"};
constinit TResString STR_LESSDATE{"STR_LESSDATE", "Less Date"};
constinit TResString STR_LESSWITHDRAWLS{"STR_LESSWITHDRAWLS", "Less with Drawls"};
constinit TResString STR_LFT{"STR_LFT", "LFT"};
constinit TResString STR_LIABILITIES{"STR_LIABILITIES", "Liabilities"};
constinit TResString STR_LISTCUSTOMER{"STR_LISTCUSTOMER", "List Customer"};
constinit TResString STR_LISTNEEDREFRESH{"STR_LISTNEEDREFRESH", "[ Need to be Refreshed ! ]"};
constinit TResString STR_LISTPROJECTENDING{"STR_LISTPROJECTENDING", "List Project Ending"};
constinit TResString Str_ListProjectSurvey{"Str_ListProjectSurvey", "List Project Survey"};
constinit TResString STR_login_as{"STR_login_as", "Login as"};
constinit TResString STR_LOGO{"STR_LOGO", "Logo"};
constinit TResString STR_LONG_TERMLIAB{"STR_LONG_TERMLIAB", "Long Term Liability"};
constinit TResString STR_MANAGEEXPIRED{"STR_MANAGEEXPIRED", "Manage Expired"};
constinit TResString STR_MANAGESN{"STR_MANAGESN", "Manage SN"};
constinit TResString STR_MATERIAL{"STR_MATERIAL", "Material"};
constinit TResString STR_MATERIALRELEASES{"STR_MATERIALRELEASES", "Material Releases"};
constinit TResString STR_MATERIALS{"STR_MATERIALS", "Materials"};
constinit TResString Str_MaterialStdCost{"Str_MaterialStdCost", "Material Standard Cost"};
constinit TResString STR_MATERIAL_ADJUST{"STR_MATERIAL_ADJUST", "Material Adjust"};
constinit TResString STR_MATRESULT{"STR_MATRESULT", "Material Result"};
constinit TResString STR_MAXIMALVALUE{"STR_MAXIMALVALUE", "Maximal Value"};
constinit TResString STR_MaxItemByWarehouse{"STR_MaxItemByWarehouse", "Max Item by Warehouse"};
constinit TResString STR_MAYNOT_OPENDATABASE{"STR_MAYNOT_OPENDATABASE", "May not open database"};
constinit TResString STR_MEMO{"STR_MEMO", "Memo"};
constinit TResString STR_MEMORIZE{"STR_MEMORIZE", "Memorize Transaction"};
constinit TResString STR_MEMORIZENO{"STR_MEMORIZENO", "Memorize No."};
constinit TResString STR_MEMO_CAP{"STR_MEMO_CAP", "Memo Cap"};
constinit TResString STR_MEMREPORT{"STR_MEMREPORT", "Memorized Report"};
constinit TResString STR_MESSAGEERRORCOGS{"STR_MESSAGEERRORCOGS", "Message error COGS"};
constinit TResString STR_MESSAGEWARNINGCOGS{"STR_MESSAGEWARNINGCOGS", "Message warning COGS"};
constinit TResString STR_MESSAGEWARNINGDEPTNOTFILLED{"STR_MESSAGEWARNINGDEPTNOTFILLED", "WARNING!! Department is not filled yet!\rDo you wish to continue ?"};
constinit TResString STR_MINIMUMQTY{"STR_MINIMUMQTY", "Minimum Qty."};
constinit TResString STR_MINQTYPRODUCTION{"STR_MINQTYPRODUCTION", "Min Qty Production"};
constinit TResString STR_MISC{"STR_MISC", "Misc"};
constinit TResString STR_MODIFYREPORTOPTION_AGING{"STR_MODIFYREPORTOPTION_AGING", "Modify Report Option Aging"};
constinit TResString STR_MODIFYREPORTOPTION_ANALYSIS{"STR_MODIFYREPORTOPTION_ANALYSIS", "Modify Report Option Analysis"};
constinit TResString STR_MODIFYREPORTOPTION_AVCOLUMN{"STR_MODIFYREPORTOPTION_AVCOLUMN", "Modify Report Option Av Column"};
constinit TResString STR_MODIFYREPORTOPTION_COLUMNFILTER{"STR_MODIFYREPORTOPTION_COLUMNFILTER", "Modify Report Option Column Filter"};
constinit TResString STR_MODIFYREPORTOPTION_GROUPS{"STR_MODIFYREPORTOPTION_GROUPS", "Modify Report Option Groups"};
constinit TResString STR_MODIFYREPORTOPTION_HEADERFOOTER{"STR_MODIFYREPORTOPTION_HEADERFOOTER", "Modify Report Option Header Foot Er"};
constinit TResString STR_MODIFYREPORTOPTION_NUMBERS{"STR_MODIFYREPORTOPTION_NUMBERS", "Modify Report Option Numbers"};
constinit TResString STR_MODIFYREPORTOPTION_PAGESETUP{"STR_MODIFYREPORTOPTION_PAGESETUP", "Modify Report Option Page Setup"};
constinit TResString STR_MODULENAME{"STR_MODULENAME", "Module Name"};
constinit TResString STR_MONTH{"STR_MONTH", "Month"};
constinit TResString STR_MONTHAPR{"STR_MONTHAPR", "April"};
constinit TResString STR_MONTHAUG{"STR_MONTHAUG", "August"};
constinit TResString STR_MONTHDEC{"STR_MONTHDEC", "December"};
constinit TResString STR_MONTHFEB{"STR_MONTHFEB", "February"};
constinit TResString STR_MONTHJAN{"STR_MONTHJAN", "January"};
constinit TResString STR_MONTHJUL{"STR_MONTHJUL", "July"};
constinit TResString STR_MONTHJUN{"STR_MONTHJUN", "June"};
constinit TResString STR_MONTHLY{"STR_MONTHLY", "Monthly"};
constinit TResString STR_MONTHMAR{"STR_MONTHMAR", "March"};
constinit TResString STR_MONTHMAY{"STR_MONTHMAY", "May"};
constinit TResString STR_MONTHNOV{"STR_MONTHNOV", "November"};
constinit TResString STR_MONTHOCT{"STR_MONTHOCT", "October"};
constinit TResString STR_MONTHS{"STR_MONTHS", "%s months"};
constinit TResString STR_MONTHSEP{"STR_MONTHSEP", "September"};
constinit TResString STR_MOVEDATABASE{"STR_MOVEDATABASE", "Move Database"};
constinit TResString STR_MSC_BALANCEGLACTUAL{"STR_MSC_BALANCEGLACTUAL", "MSC Balance GL Actual"};
constinit TResString STR_MSC_BALANCEGLHIST{"STR_MSC_BALANCEGLHIST", "MSC Balance GL History"};
constinit TResString STR_MSC_EXIST_OF_HISTORY{"STR_MSC_EXIST_OF_HISTORY", "MSC exist of history"};
constinit TResString STR_MSC_EXIST_OF_TRANS{"STR_MSC_EXIST_OF_TRANS", "MSC exist of transaction"};
constinit TResString STR_MSC_FOREXRATE{"STR_MSC_FOREXRATE", "MSC for Exchange Rate"};
constinit TResString STR_MSC_ITEMBALANCE{"STR_MSC_ITEMBALANCE", "MSC Item Balance"};
constinit TResString STR_MSC_ITEMGANTUNG{"STR_MSC_ITEMGANTUNG", "MSC Item Gantung"};
constinit TResString STR_MSC_JURNALGANTUNG{"STR_MSC_JURNALGANTUNG", "MSC Jurnal Gantung"};
constinit TResString STR_MSC_QUICKCHECK{"STR_MSC_QUICKCHECK", "MSC Quick Check"};
constinit TResString STR_MSGCHECKGLACTUAL_FAILED{"STR_MSGCHECKGLACTUAL_FAILED", "Check GL actual failed"};
constinit TResString STR_MSGCURRDATELESSTHANASOF{"STR_MSGCURRDATELESSTHANASOF", "Currency date less than as of"};
constinit TResString STR_MSGNOREMAINQTYBUDGET{"STR_MSGNOREMAINQTYBUDGET", "No remain qty budget"};
constinit TResString STR_MSGNOREMAINQTYLABOURBUDGET{"STR_MSGNOREMAINQTYLABOURBUDGET", "No remain qty labour budget"};
constinit TResString STR_MSG_CANNOTDELRMA_CLAIMEXISTS{"STR_MSG_CANNOTDELRMA_CLAIMEXISTS", "Cannot del RMA claim exists"};
constinit TResString STR_MSG_EXCEEDWH{"STR_MSG_EXCEEDWH", "Exceed warehouse"};
constinit TResString STR_MSG_EXCEEDWHREP{"STR_MSG_EXCEEDWHREP", "Exceed warehouse report"};
constinit TResString STR_MTRLADJ_EXIST{"STR_MTRLADJ_EXIST", "Material adjustment exist"};
constinit TResString STR_MTRLADJ_LIST{"STR_MTRLADJ_LIST", "Material Adjustment List"};
constinit TResString STR_MTRLRELEASE{"STR_MTRLRELEASE", "Material Release"};
constinit TResString STR_MULTICURRENCY{"STR_MULTICURRENCY", "Multi Currency"};
constinit TResString STR_MULTIFIELD{"STR_MULTIFIELD", "Multi Field"};
constinit TResString STR_MULTIPERIOD{"STR_MULTIPERIOD", "Multi Period"};
constinit TResString STR_MUSTHAVESERIALNUMBER{"STR_MUSTHAVESERIALNUMBER", "Item %s must have Serial Number"};
constinit TResString STR_NETCHANGE{"STR_NETCHANGE", "Net Change"};
constinit TResString STR_NETINCOME{"STR_NETINCOME", "Net Income"};
constinit TResString STR_NETPROFITLOSS{"STR_NETPROFITLOSS", "Net Profit Loss"};
constinit TResString STR_NETWORTH{"STR_NETWORTH", "Net Worth"};
constinit TResString STR_NEW{"STR_NEW", "New"};
constinit TResString STR_NEWACTIONACTIVITY_CAP{"STR_NEWACTIONACTIVITY_CAP", "New Action Activity Cap"};
constinit TResString STR_NEWASSET_TYPE{"STR_NEWASSET_TYPE", "<New Fixed Asset Type>"};
constinit TResString STR_NEWBANK{"STR_NEWBANK", "New Bank"};
constinit TResString STR_NEWBUDGETCOST{"STR_NEWBUDGETCOST", "New Budget Cost"};
constinit TResString STR_NEWCATEGORY{"STR_NEWCATEGORY", "New Category"};
constinit TResString STR_NEWCONTACT{"STR_NEWCONTACT", "New Contact"};
constinit TResString STR_NEWCURRENCY{"STR_NEWCURRENCY", "<New Currency>"};
constinit TResString STR_NEWCUSTOMER{"STR_NEWCUSTOMER", "New Customer"};
constinit TResString STR_NEWCUSTOMERCLAIM_CAP{"STR_NEWCUSTOMERCLAIM_CAP", "New Customer Claim Cap"};
constinit TResString STR_NEWCUSTOMERTYPE{"STR_NEWCUSTOMERTYPE", "<New Customer Type>"};
constinit TResString STR_NEWDAPERTMENT{"STR_NEWDAPERTMENT", "<New Department>"};
constinit TResString Str_NewDB{"Str_NewDB", "New Database"};
constinit TResString STR_NEWFOLDERTREE{"STR_NEWFOLDERTREE", "New Folder Tree"};
constinit TResString STR_NEWGLACCOUNT{"STR_NEWGLACCOUNT", "<New GL Account>"};
constinit TResString STR_NEWITEMPRICE{"STR_NEWITEMPRICE", "New Item Price"};
constinit TResString STR_NEWJOB{"STR_NEWJOB", "New Job"};
constinit TResString Str_NewLabourCost{"Str_NewLabourCost", "New Labour Cost"};
constinit TResString Str_NewLabourCostAdjustment{"Str_NewLabourCostAdjustment", "New Labour Cost Adjustment"};
constinit TResString STR_NEWMATERIALS{"STR_NEWMATERIALS", "New Materials"};
constinit TResString Str_NewMaterialStdCost{"Str_NewMaterialStdCost", "New Material Standard Cost"};
constinit TResString Str_NewMatInUsed{"Str_NewMatInUsed", "New Material in Used"};
constinit TResString STR_NEWPRODDEPARTMENT{"STR_NEWPRODDEPARTMENT", "New Production Department"};
constinit TResString STR_NEWPRODUCTRESULT{"STR_NEWPRODUCTRESULT", "New Product Result"};
constinit TResString Str_NEWPROJECT{"Str_NEWPROJECT", "New Project"};
constinit TResString Str_NewProjectCost{"Str_NewProjectCost", "New Project Cost"};
constinit TResString STR_NEWPROJECTENDING{"STR_NEWPROJECTENDING", "New Project Ending"};
constinit TResString Str_NewProjectPriceAnalysis{"Str_NewProjectPriceAnalysis", "New Project Price Analysis"};
constinit TResString Str_NewProjectStdCost{"Str_NewProjectStdCost", "New Project Standard Cost"};
constinit TResString Str_NewProjectSurvey{"Str_NewProjectSurvey", "New Project Survey"};
constinit TResString STR_NEWQTY{"STR_NEWQTY", "New Qty"};
constinit TResString STR_NEWSERIALNUMBERENTRY_CAP{"STR_NEWSERIALNUMBERENTRY_CAP", "New Serial Number Entry Cap"};
constinit TResString STR_NEWSHIPMENT{"STR_NEWSHIPMENT", "New Shipment"};
constinit TResString STR_NEWSTDCONVCOST{"STR_NEWSTDCONVCOST", "New Standard Cost"};
constinit TResString STR_NEWSTDCOST{"STR_NEWSTDCOST", "New Standard Cost"};
constinit TResString STR_NEWTAX{"STR_NEWTAX", "<New Tax>"};
constinit TResString STR_NEWTERM{"STR_NEWTERM", "<New Term>"};
constinit TResString STR_NEWTRANS{"STR_NEWTRANS", "New Transaction"};
constinit TResString STR_NEWVENDOR{"STR_NEWVENDOR", "New Vendor"};
constinit TResString STR_NEWWH{"STR_NEWWH", "<New Warehouse>"};
constinit TResString STR_NEW_BOM{"STR_NEW_BOM", "New BOM"};
constinit TResString STR_NEW_CONVSTDCOST{"STR_NEW_CONVSTDCOST", "New Conversion Standard Cost"};
constinit TResString STR_NEW_CUSTOMER{"STR_NEW_CUSTOMER", "New Customer"};
constinit TResString STR_NEW_FISCAL{"STR_NEW_FISCAL", "New Fiscal Fixed Asset Type"};
constinit TResString STR_NEW_FIXED_ASSET_TYPE{"STR_NEW_FIXED_ASSET_TYPE", "New Fixed Asset Type"};
constinit TResString STR_NEW_F_ASSET{"STR_NEW_F_ASSET", "New Fixed Asset"};
constinit TResString STR_NEW_IA{"STR_NEW_IA", "New Ia"};
constinit TResString STR_NEW_ITEM{"STR_NEW_ITEM", "New Item"};
constinit TResString STR_NEW_ItemPrice{"STR_NEW_ItemPrice", "New Item Price"};
constinit TResString STR_NEW_MTRLRELEASE{"STR_NEW_MTRLRELEASE", "New Material Release"};
constinit TResString STR_NEW_PROJECTCBO{"STR_NEW_PROJECTCBO", "New Project List"};
constinit TResString STR_NEW_SALESMAN{"STR_NEW_SALESMAN", "New Salesman"};
constinit TResString STR_NEW_STDCOST{"STR_NEW_STDCOST", "New Standard Items Cost Adjustment"};
constinit TResString STR_NEW_VENDOR{"STR_NEW_VENDOR", "New Vendor"};
constinit TResString Str_Next{"Str_Next", "Next"};
constinit TResString STR_Next4_Weeks{"STR_Next4_Weeks", "Next 4 Weeks"};
constinit TResString STR_NEXTTERMPROJECT{"STR_NEXTTERMPROJECT", "Next Term Project"};
constinit TResString STR_Next_Month{"STR_Next_Month", "Next Month"};
constinit TResString STR_Next_Quarter{"STR_Next_Quarter", "Next Quarter"};
constinit TResString STR_Next_Week{"STR_Next_Week", "Next Week"};
constinit TResString STR_Next_Year{"STR_Next_Year", "Next Year"};
constinit TResString STR_NO{"STR_NO", "No."};
constinit TResString STR_NOFISTYPE{"STR_NOFISTYPE", "** No Fiscal Type **"};
constinit TResString STR_NOIMAGE{"STR_NOIMAGE", "No Image"};
constinit TResString STR_NONE{"STR_NONE", "None"};
constinit TResString STR_NONPEMMUNGUT{"STR_NONPEMMUNGUT", "Non Pe Mm Un Gut"};
constinit TResString STR_NON_INVENTORYPART{"STR_NON_INVENTORYPART", "Non Inventory Part"};
constinit TResString STR_NOPREVIEWAVAIL{"STR_NOPREVIEWAVAIL", "No Preview Avail"};
constinit TResString STR_NOTALL{"STR_NOTALL", "Not All"};
constinit TResString STR_NOTAVAILABLE{"STR_NOTAVAILABLE", "Not Available"};
constinit TResString STR_NOTYET{"STR_NOTYET", "Not Yet"};
constinit TResString STR_NOT_BEGIN_WITH{"STR_NOT_BEGIN_WITH", "Not begin with"};
constinit TResString STR_NOT_CONTAINING{"STR_NOT_CONTAINING", "Not Containing"};
constinit TResString STR_NOT_EMPTY{"STR_NOT_EMPTY", "Not Empty"};
constinit TResString STR_NOT_END_WITH{"STR_NOT_END_WITH", "Not end with"};
constinit TResString STR_NOT_EXACTPHRASE{"STR_NOT_EXACTPHRASE", "Not exact phrase"};
constinit TResString STR_NPPKP{"STR_NPPKP", "Np PKP"};
constinit TResString Str_Number{"Str_Number", "Number"};
constinit TResString STR_NUMBERDEPT{"STR_NUMBERDEPT", "Number Department"};
constinit TResString STR_NUMBEROFTIMES{"STR_NUMBEROFTIMES", "Number of Times"};
constinit TResString STR_NUMBERPROJ{"STR_NUMBERPROJ", "Number Project"};
constinit TResString STR_OBEAccount{"STR_OBEAccount", "OBE Account"};
constinit TResString STR_OD{"STR_OD", "OD"};
constinit TResString STR_OF{"STR_OF", "Of"};
constinit TResString STR_ONHAND{"STR_ONHAND", "On Hand"};
constinit TResString STR_ONPROCESS{"STR_ONPROCESS", "On Process"};
constinit TResString STR_ONPURCHASE{"STR_ONPURCHASE", "On Purchase"};
constinit TResString STR_OPENBALANCPERSON{"STR_OPENBALANCPERSON", "Open Balance a Nc Person"};
constinit TResString STR_OPENDATABASEFIRST{"STR_OPENDATABASEFIRST", "Open Database First"};
constinit TResString STR_Opening_Balance{"STR_Opening_Balance", "Opening Balance"};
constinit TResString Str_operational{"Str_operational", "Operational"};
constinit TResString STR_OP_EXPENSE{"STR_OP_EXPENSE", "Op Expense"};
constinit TResString STR_OP_REVENUE{"STR_OP_REVENUE", "Op Revenue"};
constinit TResString STR_OR{"STR_OR", "or"};
constinit TResString Str_Ordered{"Str_Ordered", "Ordered"};
constinit TResString Str_OrderNo{"Str_OrderNo", "Order No."};
constinit TResString Str_Order_For{"Str_Order_For", "Order for"};
constinit TResString STR_ORDER_ISALREADYCLOSED{"STR_ORDER_ISALREADYCLOSED", "Order is already closed"};
constinit TResString STR_OTHER{"STR_OTHER", "Other"};
constinit TResString STR_OTHERCURAS{"STR_OTHERCURAS", "Other Current as"};
constinit TResString STR_OTHERMTRL{"STR_OTHERMTRL", "Other Material"};
constinit TResString STR_OTHER_ASSETS{"STR_OTHER_ASSETS", "Other Assets"};
constinit TResString STR_OTHER_CURLIAB{"STR_OTHER_CURLIAB", "Other Current Liability"};
constinit TResString STR_OTHER_EX{"STR_OTHER_EX", "Other Ex"};
constinit TResString STR_OTHER_IN{"STR_OTHER_IN", "Other in"};
constinit TResString STR_OTHER_INEX{"STR_OTHER_INEX", "Other in Ex"};
constinit TResString STR_OTHPAYMENT{"STR_OTHPAYMENT", "Other Payment"};
constinit TResString Str_OutstandingProjectAmount{"Str_OutstandingProjectAmount", "Outstanding Project Amount"};
constinit TResString STR_OUTSTANDING_ONLY{"STR_OUTSTANDING_ONLY", "Outstanding Only"};
constinit TResString STR_OVERSOMETHING{"STR_OVERSOMETHING", "Over Something"};
constinit TResString STR_OWNER{"STR_OWNER", "Owner"};
constinit TResString STR_OWNEREQUITYATEND{"STR_OWNEREQUITYATEND", "Owner Equity at End"};
constinit TResString STR_OWNEREQUITYBEGINING{"STR_OWNEREQUITYBEGINING", "Owner Equity Begin Ing"};
constinit TResString STR_PAID{"STR_PAID", "Paid"};
constinit TResString STR_PAIDDISC{"STR_PAIDDISC", "Paid Discount"};
constinit TResString STR_PAIDFROM{"STR_PAIDFROM", "Paid From"};
constinit TResString STR_PAIDINVOICENO{"STR_PAIDINVOICENO", "Paid Invoice No."};
constinit TResString STR_PARENTDEPT{"STR_PARENTDEPT", "Parent Department"};
constinit TResString STR_PARENTPROJ{"STR_PARENTPROJ", "Parent Project"};
constinit TResString STR_PARTIALCANCEL{"STR_PARTIALCANCEL", "Partial Cancel"};
constinit TResString STR_PAYMENT{"STR_PAYMENT", "Payment"};
constinit TResString STR_PAYMENTDATE{"STR_PAYMENTDATE", "Payment Date"};
constinit TResString STR_PAYMENTDISC{"STR_PAYMENTDISC", "Payment Discount"};
constinit TResString STR_PAYRATE{"STR_PAYRATE", "Pay Rate"};
constinit TResString STR_PC_OF_VALUE{"STR_PC_OF_VALUE", "%"};
constinit TResString STR_PDDAccount{"STR_PDDAccount", "PDD Account"};
constinit TResString Str_PDPAccount{"Str_PDPAccount", "PDP Account"};
constinit TResString STR_PEAMT{"STR_PEAMT", "Pe Amount"};
constinit TResString STR_PEMUNGUT{"STR_PEMUNGUT", "Pemungut"};
constinit TResString STR_PENYERAHANASET{"STR_PENYERAHANASET", "Penyerahan a Set"};
constinit TResString STR_PENYERAHANLAIN{"STR_PENYERAHANLAIN", "Penyerahan Lain"};
constinit TResString STR_PERATE{"STR_PERATE", "Per Ate"};
constinit TResString STR_PERCENT{"STR_PERCENT", "Percent"};
constinit TResString STR_PERCENTAGE{"STR_PERCENTAGE", "Percentage"};
constinit TResString STR_PERCENTCOMPLETE{"STR_PERCENTCOMPLETE", "Percent Complete"};
constinit TResString STR_PERIOD{"STR_PERIOD", "Period"};
constinit TResString STR_PEROLEHANDLMNEG{"STR_PEROLEHANDLMNEG", "Perolehan DLM Neg"};
constinit TResString STR_PERSONCHARGENAME{"STR_PERSONCHARGENAME", "Person Charge Name"};
constinit TResString STR_PERSONINCHARGE{"STR_PERSONINCHARGE", "Person In Charge"};
constinit TResString STR_PERSONINCHARGENO{"STR_PERSONINCHARGENO", "Person in Charge No."};
constinit TResString STR_Person_OB{"STR_Person_OB", "Person OB"};
constinit TResString STR_PKPNO{"STR_PKPNO", "PKP No."};
constinit TResString STR_PLEASEWAIT_VALIDATE_DB{"STR_PLEASEWAIT_VALIDATE_DB", "Please wait validate database"};
constinit TResString STR_PLSSUSPENDFIRST{"STR_PLSSUSPENDFIRST", "PLS Suspend First"};
constinit TResString STR_PO{"STR_PO", "PO"};
constinit TResString STR_PORTRAIT{"STR_PORTRAIT", "Portrait"};
constinit TResString STR_POSTDATEDCHEQUE{"STR_POSTDATEDCHEQUE", "Postdated Cheque"};
constinit TResString STR_PO_DATE{"STR_PO_DATE", "PO Date"};
constinit TResString STR_PO_NO{"STR_PO_NO", "PO No."};
constinit TResString STR_PO_VARIANT{"STR_PO_VARIANT", "Variance Account"};
constinit TResString STR_PPH23AMOUNT{"STR_PPH23AMOUNT", "PPh.23 Amount"};
constinit TResString STR_PPH23NUMBER{"STR_PPH23NUMBER", "PPh 23 Number"};
constinit TResString STR_PPH23OFINVOICE{"STR_PPH23OFINVOICE", "PPh 23 of Invoice"};
constinit TResString STR_PPH23RATE{"STR_PPH23RATE", "PPh 23 Rate"};
constinit TResString STR_PPHPS23{"STR_PPHPS23", "PPh Ps 23"};
constinit TResString STR_PPNBEBAS{"STR_PPNBEBAS", "PPN Bebas"};
constinit TResString STR_PPNINNONKREDIT{"STR_PPNINNONKREDIT", "PPN in Non Kredit"};
constinit TResString STR_PPNTDKPUNGUT{"STR_PPNTDKPUNGUT", "PPN TDK Pungut"};
constinit TResString STR_PREFERENCES{"STR_PREFERENCES", "Preferences"};
constinit TResString STR_PREPAIDACC{"STR_PREPAIDACC", "Prepaid Account"};
constinit TResString STR_PREVIEW{"STR_PREVIEW", "Preview"};
constinit TResString STR_PREVIEWOF{"STR_PREVIEWOF", "Preview of"};
constinit TResString STR_PRIMECOST{"STR_PRIMECOST", "Prime Cost"};
constinit TResString STR_PRINT{"STR_PRINT", "Print"};
constinit TResString STR_PRINTED{"STR_PRINTED", "Printed"};
constinit TResString STR_PRINTERNOTREADY{"STR_PRINTERNOTREADY", "KESTROVA can not print due to a problem with the current printer setup.\r\nTry one or more of the following:\r\n* Check the printer by printing a test page from Windows.\r\n* Make sure the printer is turned on and online.\r\n* Reinstall the printer driver."};
constinit TResString STR_PRINT_STATEMENT{"STR_PRINT_STATEMENT", "Print Statement"};
constinit TResString STR_PROBLEMDESC{"STR_PROBLEMDESC", "Problem Description"};
constinit TResString STR_PROBLEMDESCOFITEM{"STR_PROBLEMDESCOFITEM", "Problem Description of Item"};
constinit TResString STR_PROCEED{"STR_PROCEED", "Proceed"};
constinit TResString STR_Proceeded{"STR_Proceeded", "Proceeded"};
constinit TResString STR_PRODDEFACC{"STR_PRODDEFACC", "Production Default Account"};
constinit TResString STR_PRODDEPARTMENT{"STR_PRODDEPARTMENT", "Production Department"};
constinit TResString STR_PRODDEPARTMENTNAME{"STR_PRODDEPARTMENTNAME", "Production Department Name"};
constinit TResString STR_PRODEXPENSE{"STR_PRODEXPENSE", "Conversion Cost"};
constinit TResString STR_PRODEXPENSENAME{"STR_PRODEXPENSENAME", "Production Expense Name"};
constinit TResString STR_PRODEXPENSENO{"STR_PRODEXPENSENO", "Conversion Cost No."};
constinit TResString STR_PRODEXPENSES{"STR_PRODEXPENSES", "Production Expenses"};
constinit TResString STR_PRODRESULT{"STR_PRODRESULT", "Production Result"};
constinit TResString Str_ProductBOM{"Str_ProductBOM", "Product Description"};
constinit TResString STR_PRODUCTITEM{"STR_PRODUCTITEM", ""};
constinit TResString STR_PRODUCTRESERVED{"STR_PRODUCTRESERVED", "Product Reserved %d"};
constinit TResString STR_PRODUCTRESULT{"STR_PRODUCTRESULT", "Product And Material Result"};
constinit TResString STR_PRODUCTS{"STR_PRODUCTS", "Products"};
constinit TResString STR_PROD_ADJUST{"STR_PROD_ADJUST", "Production Adjust"};
constinit TResString STR_PROGRESS{"STR_PROGRESS", "Progress"};
constinit TResString STR_PROJ{"STR_PROJ", "Project"};
constinit TResString STR_PROJECT{"STR_PROJECT", "Project "};
constinit TResString STR_PROJECTAMT{"STR_PROJECTAMT", "Project Amount"};
constinit TResString STR_PROJECTBUDGETAMT{"STR_PROJECTBUDGETAMT", "Project Budget Amount"};
constinit TResString STR_ProjectCOGSAccount{"STR_ProjectCOGSAccount", "Project COGS Account"};
constinit TResString STR_PROJECTCONTRACTNO{"STR_PROJECTCONTRACTNO", "Project Contract No."};
constinit TResString Str_ProjectCost{"Str_ProjectCost", "Project Costs"};
constinit TResString STR_PROJECTEDWO{"STR_PROJECTEDWO", "Projected WO"};
constinit TResString STR_PROJECTENDING{"STR_PROJECTENDING", "Project Ending"};
constinit TResString STR_PROJECTEXPENSEPAYMENTDESC{"STR_PROJECTEXPENSEPAYMENTDESC", "Project Expense Payment Description"};
constinit TResString STR_PROJECTITEM{"STR_PROJECTITEM", "Project Item"};
constinit TResString Str_ProjectJob{"Str_ProjectJob", "Job"};
constinit TResString STR_PROJECTLOCATION{"STR_PROJECTLOCATION", "Project Location"};
constinit TResString STR_ProjectName{"STR_ProjectName", "Project Name"};
constinit TResString Str_ProjectNameList{"Str_ProjectNameList", "Project Name List"};
constinit TResString Str_ProjectNo{"Str_ProjectNo", "Project No."};
constinit TResString Str_ProjectNoList{"Str_ProjectNoList", "Project No List"};
constinit TResString STR_PROJECTOTHAMT{"STR_PROJECTOTHAMT", "Project Other Amount"};
constinit TResString Str_ProjectPriceAnalysis{"Str_ProjectPriceAnalysis", "Project Price Analysis"};
constinit TResString STR_PROJECTRABAMT{"STR_PROJECTRABAMT", "Project RAB Amount"};
constinit TResString STR_PROJECTROUNDAMT{"STR_PROJECTROUNDAMT", "Project Round Amount"};
constinit TResString STR_PROJECTS{"STR_PROJECTS", "Projects"};
constinit TResString STR_PROJECTSERVAMOUNT{"STR_PROJECTSERVAMOUNT", "Project Service Amount"};
constinit TResString STR_PROJECTSERVPC{"STR_PROJECTSERVPC", "Project Service %"};
constinit TResString STR_PROJECTSTATE{"STR_PROJECTSTATE", "Project State"};
constinit TResString Str_ProjectStdCost{"Str_ProjectStdCost", "Project Standard Cost"};
constinit TResString STR_PROJECTSURVEY{"STR_PROJECTSURVEY", "Project Survey"};
constinit TResString STR_PROJECTTYPE{"STR_PROJECTTYPE", "Project Type"};
constinit TResString STR_PROJEXPENSEPAYMENT{"STR_PROJEXPENSEPAYMENT", "Project Expense Payment"};
constinit TResString STR_PUCHRETACC{"STR_PUCHRETACC", "Purchase Return Account"};
constinit TResString STR_PURCHACC{"STR_PURCHACC", "Purchase Account"};
constinit TResString STR_PURCHACCNAME{"STR_PURCHACCNAME", "Purchase Account Name"};
constinit TResString STR_PURCHASEACC{"STR_PURCHASEACC", "Purchase Account"};
constinit TResString STR_PURCHASEDPACC{"STR_PURCHASEDPACC", "Purchase DP Account"};
constinit TResString STR_PURCHASESRETURN{"STR_PURCHASESRETURN", "Purchases Return"};
constinit TResString STR_PURCTAX{"STR_PURCTAX", "Purchase Tax"};
constinit TResString STR_QTY{"STR_QTY", "quantity"};
constinit TResString Str_QtyCanLessZero{"Str_QtyCanLessZero", "Qty Can Less Zero"};
constinit TResString STR_QTYCONTROL{"STR_QTYCONTROL", "Control Qty"};
constinit TResString Str_QtyCostControl{"Str_QtyCostControl", "Qty Cost Control"};
constinit TResString STR_QTYONHAND{"STR_QTYONHAND", "Qty on Hand"};
constinit TResString STR_QUANTITY{"STR_QUANTITY", "Quantity"};
constinit TResString STR_QUARTERLY{"STR_QUARTERLY", "Quarterly"};
constinit TResString STR_QUE{"STR_QUE", "QUE"};
constinit TResString STR_QUOTATION{"STR_QUOTATION", "Quotation"};
constinit TResString STR_QUOTEAMOUNT{"STR_QUOTEAMOUNT", "Quote Amount"};
constinit TResString STR_QUOTEDEXPENSE{"STR_QUOTEDEXPENSE", "Quoted Expense"};
constinit TResString STR_QUOTEDEXP_LIST{"STR_QUOTEDEXP_LIST", "Quoted Expense List"};
constinit TResString STR_QUOTEDNO{"STR_QUOTEDNO", "Quoted No."};
constinit TResString STR_RAISEERRORMESSAGE{"STR_RAISEERRORMESSAGE", "Raise error message"};
constinit TResString STR_RAISEWARNMESSAGE{"STR_RAISEWARNMESSAGE", "Raise Warn Message"};
constinit TResString STR_RangeToFar{"STR_RangeToFar", "Range to Far"};
constinit TResString STR_RATE{"STR_RATE", "Rate"};
constinit TResString STR_RAWMTRL{"STR_RAWMTRL", "Raw Material"};
constinit TResString STR_REAL{"STR_REAL", "Real"};
constinit TResString STR_REALITEM{"STR_REALITEM", "Real Item"};
constinit TResString STR_REALLABOR{"STR_REALLABOR", "Real Labor"};
constinit TResString STR_REBACKUPRESTORE{"STR_REBACKUPRESTORE", "Re Backup Restore"};
constinit TResString STR_RECEIVEDAMT{"STR_RECEIVEDAMT", "Received Amount"};
constinit TResString STR_RECONCILED{"STR_RECONCILED", "Reconciled"};
constinit TResString STR_RECORDS{"STR_RECORDS", "Records"};
constinit TResString STR_RECURRINGNO{"STR_RECURRINGNO", "Recurring No."};
constinit TResString STR_RECVDATE{"STR_RECVDATE", "Receive Date"};
constinit TResString Str_RegainLos{"Str_RegainLos", "Realize gain or loss Account"};
constinit TResString STR_RELDATE_CHANGETOREFDATE{"STR_RELDATE_CHANGETOREFDATE", "Re L Date Change to Ref Date"};
constinit TResString STR_RELEASEBY{"STR_RELEASEBY", "Release By"};
constinit TResString STR_RELEASEDATE{"STR_RELEASEDATE", "Release Date"};
constinit TResString STR_RELEASEDATE_REFDATE{"STR_RELEASEDATE_REFDATE", "Release Date Ref Date"};
constinit TResString STR_RELEASENO{"STR_RELEASENO", "Release No."};
constinit TResString Str_Remaining{"Str_Remaining", "Remaining"};
constinit TResString STR_REMINDER{"STR_REMINDER", "Reminder"};
constinit TResString Str_ReplacedItemWith{"Str_ReplacedItemWith", "Replaced Item with"};
constinit TResString STR_ReplacementItem{"STR_ReplacementItem", "Replacement Item"};
constinit TResString STR_ReplacementSN{"STR_ReplacementSN", "Replacement SN"};
constinit TResString STR_REPORTCUSTOMFIELD{"STR_REPORTCUSTOMFIELD", "Report Custom Field"};
constinit TResString STR_REQQTYTOOREDER{"STR_REQQTYTOOREDER", "Requisition Qty to Order"};
constinit TResString STR_REQQTYTOPRODUCE{"STR_REQQTYTOPRODUCE", "Required Qty"};
constinit TResString STR_RESIZINGCOLUMN{"STR_RESIZINGCOLUMN", "Re Sizing Column"};
constinit TResString STR_RESIZINGCOLUMNS{"STR_RESIZINGCOLUMNS", "Re Sizing Columns"};
constinit TResString STR_RESULTDATE{"STR_RESULTDATE", "Result Date"};
constinit TResString STR_RESULTNO{"STR_RESULTNO", "Result No"};
constinit TResString STR_RESULTOTHER{"STR_RESULTOTHER", "Result Other"};
constinit TResString STR_RETACCNT{"STR_RETACCNT", "Return Account"};
constinit TResString STR_RetEarning{"STR_RetEarning", "Retained Earning Account"};
constinit TResString STR_RETURN{"STR_RETURN", "Return"};
constinit TResString STR_RETURNCREDIT{"STR_RETURNCREDIT", "Return Credit"};
constinit TResString STR_REVALUATION{"STR_REVALUATION", "Revaluation"};
constinit TResString STR_REVAMOUNT{"STR_REVAMOUNT", "Revaluation Amount"};
constinit TResString STR_REVDATE{"STR_REVDATE", "Revaluation Date"};
constinit TResString STR_RGT{"STR_RGT", "RGT"};
constinit TResString STR_RI_ISALREADYCLOSED{"STR_RI_ISALREADYCLOSED", "RI is already closed"};
constinit TResString STR_RMAACTIONNO{"STR_RMAACTIONNO", "RMA Action No."};
constinit TResString STR_RMACTION_REPAIR{"STR_RMACTION_REPAIR", "Repaired"};
constinit TResString STR_RMACTION_REPLACEMENT{"STR_RMACTION_REPLACEMENT", "Replaced"};
constinit TResString STR_RMAISINUSED{"STR_RMAISINUSED", "RMA Is in Used"};
constinit TResString STR_RMANO{"STR_RMANO", "RMA No."};
constinit TResString STR_SALCTAX{"STR_SALCTAX", "Sal C Tax"};
constinit TResString STR_SALESACC{"STR_SALESACC", "Sales Account"};
constinit TResString STR_SALESACCNAME{"STR_SALESACCNAME", "Sales Account Name"};
constinit TResString STR_SALESACCT{"STR_SALESACCT", "Sales Account"};
constinit TResString STR_SALESDISCACCNT{"STR_SALESDISCACCNT", "Sales Discount Account"};
constinit TResString Str_SalesDiscount{"Str_SalesDiscount", "Sales Discount"};
constinit TResString STR_SALESDPACC{"STR_SALESDPACC", "Sales DP Account"};
constinit TResString STR_SALESMAN{"STR_SALESMAN", "Salesman"};
constinit TResString STR_SALESMANNAME{"STR_SALESMANNAME", "Salesman Name"};
constinit TResString STR_SALESQTY{"STR_SALESQTY", "Sales Qty"};
constinit TResString STR_SALVAGE{"STR_SALVAGE", "Salvage Value"};
constinit TResString STR_SALVAL{"STR_SALVAL", "Sal Value"};
constinit TResString Str_SameItem{"Str_SameItem", "Same Item"};
constinit TResString STR_SAMEORGREATER{"STR_SAMEORGREATER", "%s must be greater than or same as %s"};
constinit TResString STR_SAVEDATABASE{"STR_SAVEDATABASE", "Save Database"};
constinit TResString STR_SCRAPITEM{"STR_SCRAPITEM", "Scrap Item"};
constinit TResString STR_SEACRHCOPYFROMWO{"STR_SEACRHCOPYFROMWO", "Search Copy from WO"};
constinit TResString STR_SearchCustNo{"STR_SearchCustNo", "Search Customer No."};
constinit TResString STR_SearchInvDesc{"STR_SearchInvDesc", "Search Invoice Description"};
constinit TResString STR_SearchInvNo{"STR_SearchInvNo", "Search Invoice No."};
constinit TResString STR_SEARCH_DEPT{"STR_SEARCH_DEPT", "Department"};
constinit TResString STR_SEARCH_PROJECT{"STR_SEARCH_PROJECT", "Project"};
constinit TResString STR_SELECT{"STR_SELECT", "Select"};
constinit TResString STR_SELECTALL{"STR_SELECTALL", "Select All"};
constinit TResString STR_SELECTALLINV{"STR_SELECTALLINV", "Select All Invoice"};
constinit TResString STR_SELECTANITEM{"STR_SELECTANITEM", "Select an Item"};
constinit TResString STR_SELECTCOMMISIONIFSEL{"STR_SELECTCOMMISIONIFSEL", "Select Commission If SEL"};
constinit TResString STR_SELECTCOMMISIONRANGE{"STR_SELECTCOMMISIONRANGE", "Select Commission Range"};
constinit TResString STR_SELECTED{"STR_SELECTED", "Selected"};
constinit TResString STR_SELECTRANGE{"STR_SELECTRANGE", "Select Range"};
constinit TResString STR_SELECTSERIALNUMBERQTY{"STR_SELECTSERIALNUMBERQTY", "Please Select %d Serial Number(s)"};
constinit TResString Str_SelectSubsidiary{"Str_SelectSubsidiary", "Select Subsidiary"};
constinit TResString STR_SELECTWAREHOUSE{"STR_SELECTWAREHOUSE", "Do you wish to add all items from this warehouse?"};
constinit TResString STR_SELFCHECK_ERRFOUND{"STR_SELFCHECK_ERRFOUND", "Self Check Error Found"};
constinit TResString STR_SEMESTER{"STR_SEMESTER", "Semester"};
constinit TResString STR_SERIAL{"STR_SERIAL", "Serial"};
constinit TResString STR_SERIALNUMBER{"STR_SERIALNUMBER", "Serial Number"};
constinit TResString STR_SERVCODECANNOTSAMEITEMNO{"STR_SERVCODECANNOTSAMEITEMNO", "Service code cannot same item no."};
constinit TResString STR_SERVERNAME{"STR_SERVERNAME", "Server Name"};
constinit TResString STR_SERVICE{"STR_SERVICE", "Service"};
constinit TResString STR_SERVNOEXISTINBASICMODE{"STR_SERVNOEXISTINBASICMODE", "Service no exist in basic mode"};
constinit TResString STR_SETNEWPRICE{"STR_SETNEWPRICE", "Set New Price"};
constinit TResString STR_SETNEWSTDCOSTS{"STR_SETNEWSTDCOSTS", "Set New Standard Costs"};
constinit TResString STR_SETUP{"STR_SETUP", "Setup"};
constinit TResString STR_SFiltered{"STR_SFiltered", "[Filtered]"};
constinit TResString STR_SHIPNAME{"STR_SHIPNAME", "Ship Name"};
constinit TResString STR_SHIPVIA{"STR_SHIPVIA", "Ship Via"};
constinit TResString STR_SHORTCUT{"STR_SHORTCUT", "Shortcut"};
constinit TResString STR_SHORTCUTSOF{"STR_SHORTCUTSOF", "Shortcuts of"};
constinit TResString STR_SHORTMONTHAPR{"STR_SHORTMONTHAPR", "Apr"};
constinit TResString STR_SHORTMONTHAUG{"STR_SHORTMONTHAUG", "Aug"};
constinit TResString STR_SHORTMONTHDEC{"STR_SHORTMONTHDEC", "Dec"};
constinit TResString STR_SHORTMONTHFEB{"STR_SHORTMONTHFEB", "Feb"};
constinit TResString STR_SHORTMONTHJAN{"STR_SHORTMONTHJAN", "Jan"};
constinit TResString STR_SHORTMONTHJUL{"STR_SHORTMONTHJUL", "Jul"};
constinit TResString STR_SHORTMONTHJUN{"STR_SHORTMONTHJUN", "Jun"};
constinit TResString STR_SHORTMONTHMAR{"STR_SHORTMONTHMAR", "Mar"};
constinit TResString STR_SHORTMONTHMAY{"STR_SHORTMONTHMAY", "May"};
constinit TResString STR_SHORTMONTHNOV{"STR_SHORTMONTHNOV", "Nov"};
constinit TResString STR_SHORTMONTHOCT{"STR_SHORTMONTHOCT", "Oct"};
constinit TResString STR_SHORTMONTHSEP{"STR_SHORTMONTHSEP", "Sep"};
constinit TResString STR_SHOWCONFIRMFISCALSETLMENT{"STR_SHOWCONFIRMFISCALSETLMENT", "Show confirm fiscal settlement"};
constinit TResString STR_SHOWHEADER{"STR_SHOWHEADER", "Show Header"};
constinit TResString STR_SHOWJOURNAL{"STR_SHOWJOURNAL", "Show journal"};
constinit TResString STR_SHOWRECONCILED{"STR_SHOWRECONCILED", "Show Reconciled"};
constinit TResString STR_SHOWTOTAL{"STR_SHOWTOTAL", "Show Total"};
constinit TResString STR_SIMBOL{"STR_SIMBOL", "Sim BOL"};
constinit TResString STR_SIMPLE{"STR_SIMPLE", "Simple"};
constinit TResString STR_SIMPLEPROJECT{"STR_SIMPLEPROJECT", "Simple Project"};
constinit TResString STR_SINGLEFIELD{"STR_SINGLEFIELD", "Single Field"};
constinit TResString STR_SKIN{"STR_SKIN", "Skin"};
constinit TResString STR_SKIP{"STR_SKIP", "Skip"};
constinit TResString STR_SKIPITEM{"STR_SKIPITEM", "Skip Item"};
constinit TResString STR_SLSDISCACC{"STR_SLSDISCACC", "Item Sales Discount Account"};
constinit TResString STR_SLSPURCHRET{"STR_SLSPURCHRET", "Sales Purchase Return"};
constinit TResString STR_SLSRETACC{"STR_SLSRETACC", "Sales Return Account"};
constinit TResString STR_SNMORETHANQTY{"STR_SNMORETHANQTY", "Serial Number that you entered is over than Quantity.\rPlease check Serial Numbers !"};
constinit TResString STR_SNNOTFOUND{"STR_SNNOTFOUND", "SN not found"};
constinit TResString STR_SNTYPE{"STR_SNTYPE", "SN Type"};
constinit TResString STR_SO{"STR_SO", "SO"};
constinit TResString STR_SODATE{"STR_SODATE", "SO Date"};
constinit TResString STR_SONO_ONITEM{"STR_SONO_ONITEM", "SO No on Item"};
constinit TResString STR_SOURCEAP{"STR_SOURCEAP", "Source A/P"};
constinit TResString STR_SOURCEAR{"STR_SOURCEAR", "Source A/R"};
constinit TResString STR_SOURCEDO{"STR_SOURCEDO", "Source DO"};
constinit TResString STR_SOURCENO{"STR_SOURCENO", "Source No."};
constinit TResString STR_SOURCERI{"STR_SOURCERI", "Source RI"};
constinit TResString STR_SOURCESTATUS{"STR_SOURCESTATUS", "Source Status"};
constinit TResString STR_SOutstanding{"STR_SOutstanding", "S Outstanding"};
constinit TResString STR_SO_DATE{"STR_SO_DATE", "SO Date"};
constinit TResString Str_SPTNO{"Str_SPTNO", "SPT No."};
constinit TResString STR_STANDARDCOST{"STR_STANDARDCOST", "Standard Cost"};
constinit TResString Str_StandardNo{"Str_StandardNo", "Standard No"};
constinit TResString STR_StartDate{"STR_StartDate", "Start Date"};
constinit TResString STR_STATUSEXTRACT_EXTRACTED{"STR_STATUSEXTRACT_EXTRACTED", "Status Extract Extracted"};
constinit TResString STR_STATUSEXTRACT_NOSTATUS{"STR_STATUSEXTRACT_NOSTATUS", "Status Extract No Status"};
constinit TResString STR_STDCOSTADJ{"STR_STDCOSTADJ", "Standard Cost Adjustment"};
constinit TResString STR_STDCOSTADJS{"STR_STDCOSTADJS", "Standard Cost Adjustment S"};
constinit TResString Str_StepQuickSetup{"Str_StepQuickSetup", "Step Quick Setup"};
constinit TResString STR_STOCKWAREHOUSE{"STR_STOCKWAREHOUSE", "Stock Warehouse"};
constinit TResString STR_STRAN_EXIST{"STR_STRAN_EXIST", "St ran exist"};
constinit TResString STR_SUBCONITEM{"STR_SUBCONITEM", "Subcontract Item"};
constinit TResString STR_SubDeptNo{"STR_SubDeptNo", "Sub Department No."};
constinit TResString STR_SUBITEMOF{"STR_SUBITEMOF", "Sub Item of"};
constinit TResString STR_SUBSIDIARYMTRL{"STR_SUBSIDIARYMTRL", "Subsidiary Material"};
constinit TResString Str_Success{"Str_Success", "Success"};
constinit TResString STR_SUGGESTEDPRODQTY{"STR_SUGGESTEDPRODQTY", "Suggested Production Qty"};
constinit TResString STR_SUGGESTTERMDISC{"STR_SUGGESTTERMDISC", "Suggest Term Discount"};
constinit TResString STR_SUMQUICKSETUPBASICL1{"STR_SUMQUICKSETUPBASICL1", "Summary Quick Setup Basic L 1"};
constinit TResString STR_SUMQUICKSETUPBASICL2{"STR_SUMQUICKSETUPBASICL2", "Summary Quick Setup Basic L 2"};
constinit TResString STR_SUMQUICKSETUPBASICL3{"STR_SUMQUICKSETUPBASICL3", "Summary Quick Setup Basic L 3"};
constinit TResString STR_SUMQUICKSETUPBASICL4{"STR_SUMQUICKSETUPBASICL4", "Summary Quick Setup Basic L 4"};
constinit TResString STR_SUMQUICKSETUPBASICL5{"STR_SUMQUICKSETUPBASICL5", "Summary Quick Setup Basic L 5"};
constinit TResString STR_SUMQUICKSETUPBASICL6{"STR_SUMQUICKSETUPBASICL6", "Summary Quick Setup Basic L 6"};
constinit TResString STR_SUMQUICKSETUPBASICL7{"STR_SUMQUICKSETUPBASICL7", "Summary Quick Setup Basic L 7"};
constinit TResString STR_SUMQUICKSETUPBASICL8{"STR_SUMQUICKSETUPBASICL8", "Summary Quick Setup Basic L 8"};
constinit TResString Str_SurveyNo{"Str_SurveyNo", "Survey No."};
constinit TResString STR_Suspended{"STR_Suspended", "Suspended"};
constinit TResString Str_TaxAddress1{"Str_TaxAddress1", "Tax Address 1"};
constinit TResString Str_TaxAddress2{"Str_TaxAddress2", "Tax Address 2"};
constinit TResString STR_TAXATION{"STR_TAXATION", "Taxation"};
constinit TResString Str_TaxForPerson{"Str_TaxForPerson", "Tax for Person"};
constinit TResString STR_TAXNAME{"STR_TAXNAME", "Tax Name"};
constinit TResString STR_TAXTYPE{"STR_TAXTYPE", "Tax Type"};
constinit TResString STR_TAX_CODE{"STR_TAX_CODE", "Tax Code"};
constinit TResString STR_TECHNICIAN{"STR_TECHNICIAN", "Technician"};
constinit TResString Str_Template{"Str_Template", "Template"};
constinit TResString STR_TEMPLATEGROUP{"STR_TEMPLATEGROUP", "Template Group"};
constinit TResString STR_TEMPLATEIA_NEXIST{"STR_TEMPLATEIA_NEXIST", "Template ia N exist"};
constinit TResString STR_TEMPLATENAME{"STR_TEMPLATENAME", "Template Name"};
constinit TResString STR_TEMPLATETYPE{"STR_TEMPLATETYPE", "Template Type"};
constinit TResString STR_TEMPLSET{"STR_TEMPLSET", "Template Set"};
constinit TResString STR_TERMDISC{"STR_TERMDISC", "Term Discount"};
constinit TResString STR_THENBY{"STR_THENBY", "Then by"};
constinit TResString STR_THEREARE{"STR_THEREARE", "There Are"};
constinit TResString STR_THIRDMONTHLY{"STR_THIRDMONTHLY", "Period"};
constinit TResString STR_THISRECORD{"STR_THISRECORD", "This Record"};
constinit TResString STR_THIS_FILTER{"STR_THIS_FILTER", "This Filter"};
constinit TResString STR_THIS_ITEM{"STR_THIS_ITEM", "This Item"};
constinit TResString STR_This_Month{"STR_This_Month", "This Month"};
constinit TResString STR_This_Month_to_Date{"STR_This_Month_to_Date", "This Month to Date"};
constinit TResString STR_This_Quarter{"STR_This_Quarter", "This Quarter"};
constinit TResString STR_This_Quarter_to_Date{"STR_This_Quarter_to_Date", "This Quarter to Date"};
constinit TResString STR_This_Week{"STR_This_Week", "This Week"};
constinit TResString STR_This_Week_to_Date{"STR_This_Week_to_Date", "This Week to Date"};
constinit TResString STR_This_Year{"STR_This_Year", "This Year"};
constinit TResString STR_This_Year_to_Date{"STR_This_Year_to_Date", "This Year to Date"};
constinit TResString STR_TIDAKADA{"STR_TIDAKADA", "Tidak Ada"};
constinit TResString STR_TITLE{"STR_TITLE", "Title"};
constinit TResString STR_TO{"STR_TO", "To"};
constinit TResString Str_ToAmount{"Str_ToAmount", "Range To"};
constinit TResString STR_Today{"STR_Today", "Today"};
constinit TResString STR_TOO_MANY_TAXES{"STR_TOO_MANY_TAXES", "Too Many Taxes"};
constinit TResString STR_TOTALCONVERSIONAMOUNT{"STR_TOTALCONVERSIONAMOUNT", "Total Conversion Amount"};
constinit TResString STR_TOTALCONVERSIONQTY{"STR_TOTALCONVERSIONQTY", "Total Conversion Hour"};
constinit TResString STR_TOTALCOST{"STR_TOTALCOST", "Total Cost"};
constinit TResString STR_TOTALINCLTAX{"STR_TOTALINCLTAX", "Total Incl. Tax"};
constinit TResString STR_TOTALINLINE{"STR_TOTALINLINE", "Total in Line"};
constinit TResString STR_TOTALMATERIALAMOUNT{"STR_TOTALMATERIALAMOUNT", "Total Material Amount"};
constinit TResString STR_TOTALMATERIALQTY{"STR_TOTALMATERIALQTY", "Total Material Qty"};
constinit TResString STR_TOTALONLY{"STR_TOTALONLY", "Total Only"};
constinit TResString STR_TOTALQTYOVERSN{"STR_TOTALQTYOVERSN", "Total Qty Over SN"};
constinit TResString STR_TOTALQTYREMAINSN{"STR_TOTALQTYREMAINSN", "Total Qty Remain SN"};
constinit TResString STR_TOTALQTYSELECTEDSN{"STR_TOTALQTYSELECTEDSN", "Total Qty Selected SN"};
constinit TResString STR_TOTALROW{"STR_TOTALROW", "Total Row"};
constinit TResString STR_TOTALSELECTEDSN{"STR_TOTALSELECTEDSN", "Total Selected SN"};
constinit TResString STR_TOTALUNITCOST{"STR_TOTALUNITCOST", "Total Unit Cost"};
constinit TResString STR_TOTCOGSEXPENSE{"STR_TOTCOGSEXPENSE", "Total COGS Expense"};
constinit TResString STR_TOTRECEIVED{"STR_TOTRECEIVED", "Total Received"};
constinit TResString STR_TRANSACTION{"STR_TRANSACTION", "Transaction"};
constinit TResString STR_TRANSDATE{"STR_TRANSDATE", "Transaction Date"};
constinit TResString STR_TRANSFORM{"STR_TRANSFORM", "Transform"};
constinit TResString STR_TRANSFORMS{"STR_TRANSFORMS", "Transforms"};
constinit TResString STR_TRANSFROM{"STR_TRANSFROM", "Transaction from"};
constinit TResString STR_TRANSNO{"STR_TRANSNO", "Transfer No."};
constinit TResString STR_TRANSTO{"STR_TRANSTO", "Transaction to"};
constinit TResString STR_TRUE{"STR_TRUE", "True"};
constinit TResString STR_TXINSROREDITAFT{"STR_TXINSROREDITAFT", "Transaction in SR or Edit Aft"};
constinit TResString STR_TXINSROREDITBEF{"STR_TXINSROREDITBEF", "Transaction in SR or Edit Be F"};
constinit TResString STR_TXINSTORDEDITBEFAFT{"STR_TXINSTORDEDITBEFAFT", "Transaction in St Order Edit Be FA Ft"};
constinit TResString STR_TYPEADJ{"STR_TYPEADJ", "Type Adjustment"};
constinit TResString STR_TYPEDEPRECIATION{"STR_TYPEDEPRECIATION", "Type Depreciation"};
constinit TResString STR_TYPEGLHISTORYChP{"STR_TYPEGLHISTORYChP", "Type GL History Ch P"};
constinit TResString STR_TYPEGLHISTORYChS{"STR_TYPEGLHISTORYChS", "Type GL History Ch S"};
constinit TResString STR_TYPEGLHISTORYClP{"STR_TYPEGLHISTORYClP", "Type GL History Cl P"};
constinit TResString STR_TYPEGLHISTORYCR{"STR_TYPEGLHISTORYCR", "Type GL History Credit"};
constinit TResString STR_TYPEGLHISTORYCrP{"STR_TYPEGLHISTORYCrP", "Type GL History Credit P"};
constinit TResString STR_TYPEGLHISTORYCrS{"STR_TYPEGLHISTORYCrS", "Type GL History Credit S"};
constinit TResString STR_TYPEGLHISTORYDO{"STR_TYPEGLHISTORYDO", "Type GL History DO"};
constinit TResString STR_TYPEGLHISTORYFAAcq{"STR_TYPEGLHISTORYFAAcq", "Type GL History FA ACQ"};
constinit TResString STR_TYPEGLHISTORYFADis{"STR_TYPEGLHISTORYFADis", "Type GL History FA Dis"};
constinit TResString STR_TYPEGLHISTORYFGP{"STR_TYPEGLHISTORYFGP", "Type GL History FGP"};
constinit TResString STR_TYPEGLHISTORYIA{"STR_TYPEGLHISTORYIA", "Type GL History Ia"};
constinit TResString STR_TYPEGLHISTORYJC{"STR_TYPEGLHISTORYJC", "Type GL History JC"};
constinit TResString STR_TYPEGLHISTORYJV{"STR_TYPEGLHISTORYJV", "Type GL History JV"};
constinit TResString STR_TYPEGLHISTORYOD{"STR_TYPEGLHISTORYOD", "Type GL History OD"};
constinit TResString STR_TYPEGLHISTORYOP{"STR_TYPEGLHISTORYOP", "Type GL History Op"};
constinit TResString STR_TYPEGLHISTORYPA{"STR_TYPEGLHISTORYPA", "Type GL History Pa"};
constinit TResString STR_TYPEGLHISTORYPD{"STR_TYPEGLHISTORYPD", "Type GL History Pd"};
constinit TResString STR_TYPEGLHISTORYPO{"STR_TYPEGLHISTORYPO", "Type GL History PO"};
constinit TResString STR_TYPEGLHISTORYPR{"STR_TYPEGLHISTORYPR", "Type GL History PR"};
constinit TResString STR_TYPEGLHISTORYRI{"STR_TYPEGLHISTORYRI", "Type GL History RI"};
constinit TResString STR_TYPEGLHISTORYSR{"STR_TYPEGLHISTORYSR", "Type GL History SR"};
constinit TResString STR_TYPEGLHISTORYVP{"STR_TYPEGLHISTORYVP", "Type GL History Vp"};
constinit TResString STR_TYPEITEMDESC{"STR_TYPEITEMDESC", "Type Item Description"};
constinit TResString STR_TYPEITEMNO{"STR_TYPEITEMNO", "Type Item No."};
constinit TResString STR_TYPENAME{"STR_TYPENAME", "Type Name"};
constinit TResString STR_TYPEPERIODEND{"STR_TYPEPERIODEND", "Period End"};
constinit TResString STR_TYPEPRODPERIODEND{"STR_TYPEPRODPERIODEND", "Type Production Period End"};
constinit TResString STR_TYPERO{"STR_TYPERO", "Type RO"};
constinit TResString STR_TYPEVOUCHER{"STR_TYPEVOUCHER", "Type Voucher"};
constinit TResString STR_UnBilledACC{"STR_UnBilledACC", "Unbilled Goods Account"};
constinit TResString STR_UNCHECKALL{"STR_UNCHECKALL", "Uncheck All"};
constinit TResString STR_UNCHECKSELECTED{"STR_UNCHECKSELECTED", "Uncheck Selected"};
constinit TResString STR_UNCLASSIFIED{"STR_UNCLASSIFIED", "Unclassified"};
constinit TResString STR_UNCLEAR{"STR_UNCLEAR", "Unclear"};
constinit TResString STR_UNCLEARALL{"STR_UNCLEARALL", "Unclear All"};
constinit TResString Str_UndoChangeCostingMethod{"Str_UndoChangeCostingMethod", "Undo Change Costing Method"};
constinit TResString STR_UNFILTERED{"STR_UNFILTERED", "Unfiltered"};
constinit TResString STR_UNIQUENUMBER{"STR_UNIQUENUMBER", "Unique Number"};
constinit TResString STR_UNIT{"STR_UNIT", "Unit"};
constinit TResString STR_UNITCOST{"STR_UNITCOST", "Unit Cost"};
constinit TResString STR_UNITPRICE{"STR_UNITPRICE", "Unit Price"};
constinit TResString STR_UNIT_PRICE{"STR_UNIT_PRICE", "Unit Price"};
constinit TResString STR_UNPRINTED{"STR_UNPRINTED", "Unprinted"};
constinit TResString STR_UNPROCESS{"STR_UNPROCESS", "Un Process"};
constinit TResString STR_UNREAL{"STR_UNREAL", "Unreal"};
constinit TResString STR_UNRECONCILED_ONLY{"STR_UNRECONCILED_ONLY", "Unreconciled Only"};
constinit TResString Str_UnRegainLos{"Str_UnRegainLos", "Unrealize gain or loss Account"};
constinit TResString STR_UOM{"STR_UOM", "UOM"};
constinit TResString STR_UPDATINGLANGSET{"STR_UPDATINGLANGSET", "Updating Lang Set"};
constinit TResString STR_USAGE_DATE{"STR_USAGE_DATE", "Usage Date"};
constinit TResString STR_USED{"STR_USED", "Used"};
constinit TResString Str_UsedNo{"Str_UsedNo", "Used No."};
constinit TResString STR_USERNAME{"STR_USERNAME", "User Name"};
constinit TResString STR_USERPROFILE{"STR_USERPROFILE", "User Profile"};
constinit TResString STR_VAR{"STR_VAR", "Variance"};
constinit TResString STR_VENDNAME{"STR_VENDNAME", "Vendor Name"};
constinit TResString STR_VENDNO{"STR_VENDNO", "Vendor No."};
constinit TResString STR_VENDOR{"STR_VENDOR", "Vendor"};
constinit TResString STR_VENDORS{"STR_VENDORS", "Vendors"};
constinit TResString STR_VENDPAYABLEBALANCE{"STR_VENDPAYABLEBALANCE", "Vendor Payable Balance"};
constinit TResString STR_VERSION{"STR_VERSION", "Version"};
constinit TResString STR_VOID{"STR_VOID", "Void"};
constinit TResString STR_VOLUME{"STR_VOLUME", "Volume"};
constinit TResString STR_VOUCHERTRANSACTION{"STR_VOUCHERTRANSACTION", "Voucher transaction"};
constinit TResString Str_VouhcerDesc{"Str_VouhcerDesc", "Vouhcer Description"};
constinit TResString Str_VourcherNo{"Str_VourcherNo", "Vourc Her No."};
constinit TResString STR_WAIT{"STR_WAIT", "Wait"};
constinit TResString STR_WAIT_WHILE_CALCULATING{"STR_WAIT_WHILE_CALCULATING", "Wait While Calculating"};
constinit TResString STR_WAREHOUSE{"STR_WAREHOUSE", "Warehouse"};
constinit TResString STR_WAREHOUSEOB{"STR_WAREHOUSEOB", "Warehouse OB"};
constinit TResString STR_WARENAME{"STR_WARENAME", "Ware Name"};
constinit TResString Str_Warning{"Str_Warning", "Warning"};
constinit TResString Str_WarningLog{"Str_WarningLog", "Warning Log"};
constinit TResString Str_WarningPDPAmount{"Str_WarningPDPAmount", "Warning PDP amount"};
constinit TResString STR_WARRANTYDATE{"STR_WARRANTYDATE", "Warranty Date"};
constinit TResString STR_WEEKLY{"STR_WEEKLY", "Weekly"};
constinit TResString STR_WEIGHT{"STR_WEIGHT", "Weight"};
constinit TResString Str_WHQtyCanLessZero{"Str_WHQtyCanLessZero", "Warehouse Qty Can Less Zero"};
constinit TResString STR_WIDTH{"STR_WIDTH", "Width"};
constinit TResString STR_WIPACTUALACCNT{"STR_WIPACTUALACCNT", "WIP Actual Account"};
constinit TResString STR_WIPInventory{"STR_WIPInventory", "Work In Process Inventory"};
constinit TResString STR_WIPINV_THISMONTH{"STR_WIPINV_THISMONTH", "WIP Inventory This Month"};
constinit TResString STR_WIPMTRL{"STR_WIPMTRL", "WIP Material"};
constinit TResString STR_WIPSTANDARDACCNT{"STR_WIPSTANDARDACCNT", "WIP Standard Account"};
constinit TResString STR_WIP_ACTUAL{"STR_WIP_ACTUAL", "WIP Actual"};
constinit TResString STR_WIP_INVENTORY{"STR_WIP_INVENTORY", "Work In Process Inventory"};
constinit TResString STR_WIP_STANDARD{"STR_WIP_STANDARD", "WIP Standard"};
constinit TResString STR_WITHFISCALSETTLEMENT{"STR_WITHFISCALSETTLEMENT", "With Fiscal Settlement"};
constinit TResString STR_WITHOUTFISCALSETTLEMENT{"STR_WITHOUTFISCALSETTLEMENT", "Without Fiscal Settlement"};
constinit TResString STR_WOENO{"STR_WOENO", "WOE No."};
constinit TResString STR_WOEQTY{"STR_WOEQTY", "WOE Qty"};
constinit TResString STR_WOE_DATE{"STR_WOE_DATE", "WOE Date"};
constinit TResString str_WONO{"str_WONO", "Work Order No"};
constinit TResString STR_WONUMBER{"STR_WONUMBER", "WO No."};
constinit TResString STR_WPACATEGORY{"STR_WPACATEGORY", "WPA Category"};
constinit TResString STR_WRONGDATEFORMAT{"STR_WRONGDATEFORMAT", "Wrong Date Format"};
constinit TResString STR_YEAR{"STR_YEAR", "Year(s)"};
constinit TResString STR_YEARLY{"STR_YEARLY", "Yearly"};
constinit TResString STR_YEARS{"STR_YEARS", "%s years "};
constinit TResString STR_YEAR_EARNING{"STR_YEAR_EARNING", "Year Earning"};
constinit TResString STR_YES{"STR_YES", "Yes"};
constinit TResString STR_Yesterday{"STR_Yesterday", "Yesterday"};
constinit TResString STR_ZERO{"STR_ZERO", "Zero"};
constinit TResString MSG_ACCAP_FIRST{"MSG_ACCAP_FIRST", "Account A/P first"};
constinit TResString MSG_ACCOUNTANTCANNOTDELUSERTRANSACT{"MSG_ACCOUNTANTCANNOTDELUSERTRANSACT", "Akuntan cannot delete transactions created by other users."};
constinit TResString MSG_ACCOUNTANTFILECREATED{"MSG_ACCOUNTANTFILECREATED", "Accountant file created"};
constinit TResString MSG_ACCOUNTINCORRECTCURRENCY{"MSG_ACCOUNTINCORRECTCURRENCY", "Currency of Account '%s' is different with %s currency."};
constinit TResString MSG_ACCOUNTISNOTONLABOUR{"MSG_ACCOUNTISNOTONLABOUR", "Account is not on labour"};
constinit TResString Msg_AccountTypeCannotDiff{"Msg_AccountTypeCannotDiff", "Account type cannot diff"};
constinit TResString MSG_ACCOUNT_USED{"MSG_ACCOUNT_USED", "Account used"};
constinit TResString MSG_ACC_NOTFOUND_OR_SUSPEND{"MSG_ACC_NOTFOUND_OR_SUSPEND", "Account not found or suspend"};
constinit TResString MSG_ADDLISTFAIL{"MSG_ADDLISTFAIL", "Add list fail"};
constinit TResString MSG_ADDUNIT_SAME{"MSG_ADDUNIT_SAME", "Add unit same"};
constinit TResString MSG_ALIASEMPTY{"MSG_ALIASEMPTY", "Alias empty"};
constinit TResString MSG_AllocERROR{"MSG_AllocERROR", "Al location error"};
constinit TResString MSG_APACCOUNT_HASSUSPENDED{"MSG_APACCOUNT_HASSUSPENDED", "A/P account has suspended"};
constinit TResString MSG_APPLYASCOST_ERROR{"MSG_APPLYASCOST_ERROR", "Apply as cost error"};
constinit TResString MSG_APPLYCRNOTREQ{"MSG_APPLYCRNOTREQ", "Apply credit not requisition"};
constinit TResString MSG_AP_ACCNOTEXIST{"MSG_AP_ACCNOTEXIST", "A/P account not exist"};
constinit TResString MSG_ARACCOUNT_HASSUSPENDED{"MSG_ARACCOUNT_HASSUSPENDED", "A/R account has suspended"};
constinit TResString MSG_AR_ACCNOTEXIST{"MSG_AR_ACCNOTEXIST", "A/R account not exist"};
constinit TResString MSG_ATLEASTONE_CONVSTDCOST{"MSG_ATLEASTONE_CONVSTDCOST", "At least one conversion standard cost"};
constinit TResString MSG_ATLEASTONE_STDCOST{"MSG_ATLEASTONE_STDCOST", "At least one standard cost"};
constinit TResString MSG_BANKISSUSPENDED{"MSG_BANKISSUSPENDED", "Bank is suspended"};
constinit TResString MSG_BDEERROR{"MSG_BDEERROR", "BDE error"};
constinit TResString MSG_BOM_ITEM_NOT_ENTERED{"MSG_BOM_ITEM_NOT_ENTERED", "BOM item not entered"};
constinit TResString MSG_CANCELEXIST{"MSG_CANCELEXIST", "Cancel exist"};
constinit TResString MSG_CANCEL_IMPORT_PROCESS{"MSG_CANCEL_IMPORT_PROCESS", "Cancel import process"};
constinit TResString MSG_CANNOTACCESS{"MSG_CANNOTACCESS", "Cannot access"};
constinit TResString MSG_CannotChangeAccount{"MSG_CannotChangeAccount", "Cannot change account"};
constinit TResString MSG_CANNOTCHANGEPERSONHASDP{"MSG_CANNOTCHANGEPERSONHASDP", "Cannot change person has DP"};
constinit TResString MSG_CANNOTCHANGEWAREHOUSE{"MSG_CANNOTCHANGEWAREHOUSE", "Cannot change warehouse"};
constinit TResString MSG_CANNOTCOMPAREBYWANCONNECTION{"MSG_CANNOTCOMPAREBYWANCONNECTION", "Cannot compare by WAN connection"};
constinit TResString MSG_CANNOTDELETEOBHASTRANSACT{"MSG_CANNOTDELETEOBHASTRANSACT", "Cannot delete OB has transact"};
constinit TResString MSG_CANNOTDELHASFIN{"MSG_CANNOTDELHASFIN", "Cannot delete Job, It has roll over transaction."};
constinit TResString MSG_CANNOTEDITPI_w_FRGHT_n_RET{"MSG_CANNOTEDITPI_w_FRGHT_n_RET", "Cannot edit PI W freight N return"};
constinit TResString MSG_CANNOTEDTCURRENCYORDEREDIT{"MSG_CANNOTEDTCURRENCYORDEREDIT", "Cannot edit currency order edit"};
constinit TResString MSG_CANNOTINSERT{"MSG_CANNOTINSERT", "Cannot insert"};
constinit TResString MSG_CANNOTINSERTLOOPGROUP{"MSG_CANNOTINSERTLOOPGROUP", "Cannot insert loop group"};
constinit TResString MSG_CANNOTINSERTSAMEGROUPNO{"MSG_CANNOTINSERTSAMEGROUPNO", "Cannot insert same group no."};
constinit TResString MSG_CANNOTRUNFUNCTIONBYWAN{"MSG_CANNOTRUNFUNCTIONBYWAN", "You are connected to database by internet Connection.\rKESTROVA cannot run this feature."};
constinit TResString MSG_CANNOTUPGRADEQRDP{"MSG_CANNOTUPGRADEQRDP", "Cannot upgrade qrdp"};
constinit TResString MSG_CANNOTUSED{"MSG_CANNOTUSED", "%s can not be used"};
constinit TResString MSG_CANNOTUSE_ITEMNOBOM{"MSG_CANNOTUSE_ITEMNOBOM", "Cannot use item no BOM"};
constinit TResString MSG_CANNOT_ADD_FROM_PO_SO{"MSG_CANNOT_ADD_FROM_PO_SO", "Cannot add from PO SO"};
constinit TResString MSG_CANNOT_ARAPBANK_RO{"MSG_CANNOT_ARAPBANK_RO", "Cannot AR/AP bank RO"};
constinit TResString MSG_CANNOT_AR_AP_BANK{"MSG_CANNOT_AR_AP_BANK", "Cannot A/R A/P bank"};
constinit TResString MSG_CANNOT_CHANGE{"MSG_CANNOT_CHANGE", "%s cannot be changed"};
constinit TResString MSG_CANNOT_CHANGEIFBILL{"MSG_CANNOT_CHANGEIFBILL", "Cannot change if bill"};
constinit TResString MSG_CANNOT_CHANGE_GROUP{"MSG_CANNOT_CHANGE_GROUP", "Cannot change group"};
constinit TResString MSG_CANNOT_CHANGE_PAYMENT{"MSG_CANNOT_CHANGE_PAYMENT", "Cannot change payment"};
constinit TResString MSG_CANNOT_CHANGE_UNITPRICE{"MSG_CANNOT_CHANGE_UNITPRICE", "Cannot change unit price"};
constinit TResString MSG_CANNOT_CHG_ACCTYPE{"MSG_CANNOT_CHG_ACCTYPE", "Cannot change account type"};
constinit TResString MSG_CANNOT_DELETE{"MSG_CANNOT_DELETE", "Cannot delete %s"};
constinit TResString MSG_CANNOT_DELETE_BOM{"MSG_CANNOT_DELETE_BOM", "Cannot delete BOM"};
constinit TResString MSG_CANNOT_DELETE_CENTERWH{"MSG_CANNOT_DELETE_CENTERWH", "Cannot delete center warehouse"};
constinit TResString MSG_CANNOT_DELETE_LOCKED{"MSG_CANNOT_DELETE_LOCKED", "Cannot delete locked"};
constinit TResString MSG_CANNOT_DEL_DEFAULTFOLDERTREE{"MSG_CANNOT_DEL_DEFAULTFOLDERTREE", "Cannot del default folder tree"};
constinit TResString MSG_CANNOT_DEL_USEDINSLAESINVOICE{"MSG_CANNOT_DEL_USEDINSLAESINVOICE", "Cannot del used ins la es invoice"};
constinit TResString MSG_CANNOT_EDIT{"MSG_CANNOT_EDIT", "You do not have the right to edit "};
constinit TResString MSG_CANNOT_EDITDETILINVOICING{"MSG_CANNOT_EDITDETILINVOICING", "Cannot edit detail invoicing"};
constinit TResString MSG_CANNOT_EDIT_CAUSES{"MSG_CANNOT_EDIT_CAUSES", "Can not edit this %s it's already %s"};
constinit TResString MSG_CANNOT_EDIT_DPR{"MSG_CANNOT_EDIT_DPR", "Cannot edit depreciation"};
constinit TResString MSG_CANNOT_EDIT_FA{"MSG_CANNOT_EDIT_FA", "Cannot edit FA"};
constinit TResString MSG_CANNOT_EDIT_GLPRJ{"MSG_CANNOT_EDIT_GLPRJ", "Cannot edit GL project"};
constinit TResString MSG_CANNOT_EDIT_GROUP_MEMBER{"MSG_CANNOT_EDIT_GROUP_MEMBER", "Cannot edit group member"};
constinit TResString MSG_CANNOT_EDIT_ITEMOB{"MSG_CANNOT_EDIT_ITEMOB", "Cannot edit item OB"};
constinit TResString MSG_CANNOT_EDIT_OBDEPTPROJECT{"MSG_CANNOT_EDIT_OBDEPTPROJECT", "Cannot edit OB department project"};
constinit TResString MSG_CANNOT_EDIT_ReturnInv{"MSG_CANNOT_EDIT_ReturnInv", "Cannot edit return invoice"};
constinit TResString MSG_CANNOT_EDIT_RO{"MSG_CANNOT_EDIT_RO", "Cannot edit RO"};
constinit TResString MSG_CANNOT_EDIT_RODET{"MSG_CANNOT_EDIT_RODET", "Cannot edit RO detail"};
constinit TResString MSG_CANNOT_EDIT_UGL{"MSG_CANNOT_EDIT_UGL", "Cannot edit UGL"};
constinit TResString MSG_CANNOT_EDIT_USEDINSALESINVOICE{"MSG_CANNOT_EDIT_USEDINSALESINVOICE", "Cannot edit used in sales invoice"};
constinit TResString MSG_CANNOT_ENTER_GROUP{"MSG_CANNOT_ENTER_GROUP", "Cannot enter group"};
constinit TResString MSG_CANNOT_ENTER_GROUPITEM{"MSG_CANNOT_ENTER_GROUPITEM", "Cannot enter group item"};
constinit TResString MSG_CANNOT_ENTER_SERVICE{"MSG_CANNOT_ENTER_SERVICE", "Cannot enter service"};
constinit TResString MSG_CANNOT_INSERT{"MSG_CANNOT_INSERT", "You do not have the right to create "};
constinit TResString MSG_CANNOT_INSERT_ITEM{"MSG_CANNOT_INSERT_ITEM", "Cannot insert item"};
constinit TResString MSG_CANNOT_LOCKED{"MSG_CANNOT_LOCKED", "Can not edit/delete, it is being edited/used by another user"};
constinit TResString MSG_CANNOT_LOCKED_ACTIONACTIVITY{"MSG_CANNOT_LOCKED_ACTIONACTIVITY", "Cannot locked action activity"};
constinit TResString MSG_CANNOT_LOCKED_INVOICE{"MSG_CANNOT_LOCKED_INVOICE", "Cannot locked invoice"};
constinit TResString MSG_CANNOT_LOCKED_ORDER{"MSG_CANNOT_LOCKED_ORDER", "Cannot locked order"};
constinit TResString MSG_CANNOT_LOCKED_QUOTATION{"MSG_CANNOT_LOCKED_QUOTATION", "Cannot locked quotation"};
constinit TResString MSG_CANNOT_LOCKED_RELATED{"MSG_CANNOT_LOCKED_RELATED", "Can not edit, Related child is being edited by another user"};
constinit TResString MSG_CANNOT_LOCKED_REQUISITION{"MSG_CANNOT_LOCKED_REQUISITION", "Cannot locked requisition"};
constinit TResString MSG_CANNOT_LOCKED_WOE{"MSG_CANNOT_LOCKED_WOE", "Cannot locked WOE"};
constinit TResString MSG_CANNOT_MORE100{"MSG_CANNOT_MORE100", "%s cannot be greater than 100%"};
constinit TResString MSG_CANNOT_RMA_ZERO_VALUE{"MSG_CANNOT_RMA_ZERO_VALUE", "Cannot RMA zero value"};
constinit TResString MSG_CANNOT_SAVED_LOCKED{"MSG_CANNOT_SAVED_LOCKED", "Cannot saved locked"};
constinit TResString MSG_CANNOT_TWICEMODE_DM{"MSG_CANNOT_TWICEMODE_DM", "Cannot twice mode DM"};
constinit TResString MSG_CANNOT_TYPEACCOUNT{"MSG_CANNOT_TYPEACCOUNT", "Cannot type account"};
constinit TResString MSG_CANNOT_USETORECURRING{"MSG_CANNOT_USETORECURRING", "Cannot use to recurring"};
constinit TResString MSG_CANTCHANGEFISCAL{"MSG_CANTCHANGEFISCAL", "Cannot change fiscal"};
constinit TResString MSG_CANT_ALLOCATE_DISCOUNT{"MSG_CANT_ALLOCATE_DISCOUNT", "Cannot allocate discount"};
constinit TResString MSG_CANT_CHANGE_ACCNTTYPE{"MSG_CANT_CHANGE_ACCNTTYPE", "Cannot change account type"};
constinit TResString MSG_CANT_CHANGE_CURRENCY{"MSG_CANT_CHANGE_CURRENCY", "Cannot change currency"};
constinit TResString MSG_CANT_CHANGE_HAS_TRANS{"MSG_CANT_CHANGE_HAS_TRANS", "Cannot change has transaction"};
constinit TResString MSG_CANT_CHANGE_INVGROUP{"MSG_CANT_CHANGE_INVGROUP", "Cannot change invoice group"};
constinit TResString MSG_CANT_CHANGE_ITEMTYPE{"MSG_CANT_CHANGE_ITEMTYPE", "Cannot change item type"};
constinit TResString MSG_CANT_EDIT_EXPAMOUNT{"MSG_CANT_EDIT_EXPAMOUNT", "Can not edit Expenditure.\r\nIt's date is prior to Last Journal Date"};
constinit TResString MSG_CANT_EDIT_GROUP_MEMBER{"MSG_CANT_EDIT_GROUP_MEMBER", "Cannot edit group member"};
constinit TResString MSG_CANT_ED_CURRDEFACC_LOCKED{"MSG_CANT_ED_CURRDEFACC_LOCKED", "Cannot ed currency default account locked"};
constinit TResString MSG_CANT_RETURN_MORE_PURCHASE{"MSG_CANT_RETURN_MORE_PURCHASE", "Cannot return more purchase"};
constinit TResString MSG_CAPTION_NEW_QUOTATION{"MSG_CAPTION_NEW_QUOTATION", "Caption new quotation"};
constinit TResString MSG_CAPTION_NEW_REQUISITION{"MSG_CAPTION_NEW_REQUISITION", "Caption new requisition"};
constinit TResString MSG_CAPTION_NEW_SO{"MSG_CAPTION_NEW_SO", "Caption new SO"};
constinit TResString MSG_CHECKQTYDIFF{"MSG_CHECKQTYDIFF", "Check qty diff"};
constinit TResString MSG_CHEQUE_VOID{"MSG_CHEQUE_VOID", "Cheque void"};
constinit TResString MSG_CHOOSE_ITEM_FROM_LIST{"MSG_CHOOSE_ITEM_FROM_LIST", "Choose item from list"};
constinit TResString MSG_CLOSEDWOE{"MSG_CLOSEDWOE", "Closed WOE"};
constinit TResString MSG_CM_INFO_QTY{"MSG_CM_INFO_QTY", "CM info qty"};
constinit TResString MSG_COMPANY_OPEN{"MSG_COMPANY_OPEN", "Company open"};
constinit TResString MSG_COMPARE_MUST_ADMIN{"MSG_COMPARE_MUST_ADMIN", "Compare must admin"};
constinit TResString MSG_COM_PERIODEND{"MSG_COM_PERIODEND", "Com period end"};
constinit TResString MSG_ConfirmAutoCreateSPT{"MSG_ConfirmAutoCreateSPT", "Confirm auto create SPT"};
constinit TResString MSG_CONFIRMCREATESI{"MSG_CONFIRMCREATESI", "Confirm create SI"};
constinit TResString MSG_CONFIRMDEL_CUSTOMFS{"MSG_CONFIRMDEL_CUSTOMFS", "Confirm del custom FS"};
constinit TResString MSG_CONFIRMPARENT_CHANGE{"MSG_CONFIRMPARENT_CHANGE", "In order to set %s to parent %s, Number %s will automatically changed to %s. Do you wish to continue  ?"};
constinit TResString MSG_CONFIRM_AUTOCREATE{"MSG_CONFIRM_AUTOCREATE", "Confirm auto create"};
constinit TResString MSG_CONFIRM_CHANGE{"MSG_CONFIRM_CHANGE", "Confirm change"};
constinit TResString MSG_CONFIRM_DELETE{"MSG_CONFIRM_DELETE", "Confirm delete"};
constinit TResString MSG_CONFIRM_DISPOSE{"MSG_CONFIRM_DISPOSE", "Do you want to Dispose this Fixed Asset ?"};
constinit TResString MSG_CONFIRM_EDIT{"MSG_CONFIRM_EDIT", "Do you wish to edit %s ?"};
constinit TResString MSG_CONFIRM_NEW_DEFACCNT{"MSG_CONFIRM_NEW_DEFACCNT", "Confirm new default account"};
constinit TResString MSG_CONFIRM_NUMBERCHANGE{"MSG_CONFIRM_NUMBERCHANGE", "%s has been used by another user, \rDo you wish to change to %s ?"};
constinit TResString MSG_CONFIRM_RELAYOUT{"MSG_CONFIRM_RELAYOUT", "Confirm re layout"};
constinit TResString MSG_CONFIRM_REPORTFORMATSAVE{"MSG_CONFIRM_REPORTFORMATSAVE", "Confirm report format save"};
constinit TResString MSG_CONFIRM_REPORTFORMATSAVEALL{"MSG_CONFIRM_REPORTFORMATSAVEALL", "Confirm report format save all"};
constinit TResString MSG_CONFIRM_SAVE{"MSG_CONFIRM_SAVE", "Data has not been saved yet, do you wish to save your data?"};
constinit TResString MSG_TREESOURCETOODEEP{"MSG_TREESOURCETOODEEP", "The tree source nests deeper than %d levels."};
constinit TResString MSG_PAGEFORMNOTMADE{"MSG_PAGEFORMNOTMADE", "The window %s could not be made."};
constinit TResString MSG_SETADMINPASSWORD{"MSG_SETADMINPASSWORD", "The administrator of this company has no password yet. Enter a new password before you go on."};
constinit TResString MSG_SETADMINPASSWORDASK{"MSG_SETADMINPASSWORDASK", "The administrator of this company has no password yet. Do you wish to set one now?"};
constinit TResString MSG_DATA_NOT_SAVED{"MSG_DATA_NOT_SAVED", "Data has not been saved: the document or its line being typed could not be posted. Complete them and save again, or cancel."};
constinit TResString MSG_CONFIRM_SETASDEFACCNT{"MSG_CONFIRM_SETASDEFACCNT", "Confirm set as default account"};
constinit TResString MSG_CONFIRM_UPDATEFACTORDETAIL{"MSG_CONFIRM_UPDATEFACTORDETAIL", "Confirm update factor detail"};
constinit TResString MSG_CONF_DELETEBUDGETOUTRANGE{"MSG_CONF_DELETEBUDGETOUTRANGE", "Con F delete budget out range"};
constinit TResString MSG_CONNECTING_DB{"MSG_CONNECTING_DB", "Connecting database"};
constinit TResString MSG_CONTINUE_EDITED_FAQS{"MSG_CONTINUE_EDITED_FAQS", "Continue edited faqs"};
constinit TResString MSG_ControlERROR{"MSG_ControlERROR", "Control error"};
constinit TResString MSG_CONT_PERIODEND{"MSG_CONT_PERIODEND", "Cont period end"};
constinit TResString MSG_CREATE_NEW_ITEMREQUISITION{"MSG_CREATE_NEW_ITEMREQUISITION", "Create new item requisition"};
constinit TResString MSG_CURRENCY_NOT_MATCH{"MSG_CURRENCY_NOT_MATCH", "Currency not match"};
constinit TResString MSG_CUTOFFQRDPver2{"MSG_CUTOFFQRDPver2", "Cutoff QRD P version 2"};
constinit TResString MSG_DATAHASDELETE{"MSG_DATAHASDELETE", "Cannot edit!. Data has been deleted by another user."};
constinit TResString MSG_DATE_INVALID{"MSG_DATE_INVALID", "Date invalid"};
constinit TResString MSG_DEFACCITEM_ISNULL{"MSG_DEFACCITEM_ISNULL", "Default account item is null"};
constinit TResString MSG_DEFACCNTNOTCLEARFORUPGRADE{"MSG_DEFACCNTNOTCLEARFORUPGRADE", "Default account not clear for upgrade"};
constinit TResString MSG_DEFAULT_ACCNT_NOT_FOUND{"MSG_DEFAULT_ACCNT_NOT_FOUND", "Default %s for %s is not yet defined....\rSee \"Preferences\""};
constinit TResString MSG_DEFAULT_NOT_FOUND{"MSG_DEFAULT_NOT_FOUND", "Default not found"};
constinit TResString MSG_DEFINE_BY_COMPANY{"MSG_DEFINE_BY_COMPANY", "Define by company"};
constinit TResString MSG_DELETED_BY_ANOTHER_USER{"MSG_DELETED_BY_ANOTHER_USER", "Deleted by another user"};
constinit TResString MSG_DELETELASTSOWO{"MSG_DELETELASTSOWO", "Delete last SO WO"};
constinit TResString MSG_DELETE_CHILD_FIRST{"MSG_DELETE_CHILD_FIRST", "Delete child first"};
constinit TResString MSG_DELETE_CLOSED{"MSG_DELETE_CLOSED", "Delete closed"};
constinit TResString MSG_DELETE_CR{"MSG_DELETE_CR", "Delete credit"};
constinit TResString MSG_DELETE_DEPTPROJ{"MSG_DELETE_DEPTPROJ", "Cannot delete %s, %s(s) exist."};
constinit TResString MSG_DELETE_DETAIL_FIRST{"MSG_DELETE_DETAIL_FIRST", "Delete detail first"};
constinit TResString MSG_DELETE_ERROR{"MSG_DELETE_ERROR", "Delete error"};
constinit TResString MSG_DELETE_RECEIVED{"MSG_DELETE_RECEIVED", "Delete received"};
constinit TResString MSG_DELETE_VP{"MSG_DELETE_VP", "Delete vp"};
constinit TResString MSG_DETAIL_MUSTHAVE_VALUE{"MSG_DETAIL_MUSTHAVE_VALUE", "Detail must have a value"};
constinit TResString MSG_DETILHASNOTBALANCE{"MSG_DETILHASNOTBALANCE", "Detail has not balance"};
constinit TResString MSG_DIFFERENCE_ACCTYPE{"MSG_DIFFERENCE_ACCTYPE", "Difference account type"};
constinit TResString MSG_DIFFERENT_DP_ACCOUNT{"MSG_DIFFERENT_DP_ACCOUNT", "Different DP account"};
constinit TResString MSG_DIFFERENT_SUB{"MSG_DIFFERENT_SUB", "Different sub"};
constinit TResString MSG_DISCOUNTOVERSUBTOTAL{"MSG_DISCOUNTOVERSUBTOTAL", "Discount over subtotal"};
constinit TResString MSG_DISCOUNT_MORE100{"MSG_DISCOUNT_MORE100", "Discount must be <= 100%"};
constinit TResString MSG_DISCOVER{"MSG_DISCOVER", "Discover"};
constinit TResString MSG_DOUBLE{"MSG_DOUBLE", "Double"};
constinit TResString MSG_DOUBLECATEGORY{"MSG_DOUBLECATEGORY", "Double category"};
constinit TResString MSG_DOYOUWANTTOADDITEM{"MSG_DOYOUWANTTOADDITEM", "Do you want to add item"};
constinit TResString MSG_DO_INVOICE_EXISTS{"MSG_DO_INVOICE_EXISTS", "Unable to edit/delete '%s' ...\rInvoice(s) exist"};
constinit TResString MSG_INVOICE_PAYMENT_EXISTS{"MSG_INVOICE_PAYMENT_EXISTS", "Unable to delete invoice '%s' ...\rPayment(s) exist"};
constinit TResString MSG_INVOICE_RETURN_EXISTS{"MSG_INVOICE_RETURN_EXISTS", "Unable to delete invoice '%s' ...\rSales Return(s) exist"};
constinit TResString MSG_DO_SALESINVOICE_EXISTS{"MSG_DO_SALESINVOICE_EXISTS", "Unable to delete %s ...\rSales Invoice(s) exist"};
constinit TResString MSG_NOT_REQUIRED{"MSG_NOT_REQUIRED", "%s is not required"};
constinit TResString MSG_OVER_SOMETHING{"MSG_OVER_SOMETHING", "Over %s"};
constinit TResString MSG_USED_DP_TAXABLE{"MSG_USED_DP_TAXABLE", "Exist(s) Used DP(s) with Taxable\rPlease delete it first!"};
constinit TResString MSG_SO_DISCOUNT_OVER_SUBTOTAL{"MSG_SO_DISCOUNT_OVER_SUBTOTAL", "Discount amount must be same or less than sub total amount."};
constinit TResString MSG_SO_CLOSED_CANNOT_EDIT{"MSG_SO_CLOSED_CANNOT_EDIT", "Cannot Edit This Sales Order\r\nbecause this SO is Closed"};
constinit TResString MSG_SO_LINE_CLOSED{"MSG_SO_LINE_CLOSED", "This Item cannot be changed\r\nbecause this item is Closed"};
constinit TResString MSG_SO_LARGER_THAN{"MSG_SO_LARGER_THAN", "%s is larger than %s\rDo you want to continue ?"};
constinit TResString MSG_SO_DELETE_USED{"MSG_SO_DELETE_USED", "Unable to delete Sales Order No : %s\rIt is used in transaction(s)"};
constinit TResString MSG_SO_DELETE_DOWN_PAYMENT{"MSG_SO_DELETE_DOWN_PAYMENT", "Unable to Delete %s, down payment exist"};
constinit TResString MSG_QUOTATION_DELETE_USED{"MSG_QUOTATION_DELETE_USED", "Unable to delete Sales Quotation No : %s\rIt is used in transaction(s)"};
constinit TResString MSG_SO_DIFFERENT_RATE{"MSG_SO_DIFFERENT_RATE", "Sales order has different exchange rate"};
constinit TResString MSG_QUOTATION_BEING_EDITED{"MSG_QUOTATION_BEING_EDITED", "Can not edit! Quotation: %s is being edited"};
constinit TResString MSG_RETURNED_INVOICE_NO_EDIT{"MSG_RETURNED_INVOICE_NO_EDIT", "Cannot edit/delete this data because this is Returned Invoice."};
constinit TResString MSG_RMA_ACTION_BEING_EDITED{"MSG_RMA_ACTION_BEING_EDITED", "Can not Add! RMA Action : %s is being edited"};
constinit TResString MSG_SO_LINE_OVER_DELIVERED{"MSG_SO_LINE_OVER_DELIVERED", "Sales order %s, item %s: only %s is left to deliver"};
constinit TResString MSG_SO_CUSTOMER_HAS_LINES{"MSG_SO_CUSTOMER_HAS_LINES", "%s cannot be changed unless items are removed first"};
constinit TResString MSG_SO_OVERDUE_INVOICE{"MSG_SO_OVERDUE_INVOICE", "%s has Oustanding invoice over %d day(s) old\rwhich is not been paid!"};
constinit TResString MSG_QUOTATION_CLOSED_CANNOT_EDIT{"MSG_QUOTATION_CLOSED_CANNOT_EDIT", "Cannot edit this Sales Quotation\r\nbecause this Quotation is Closed"};
constinit TResString MSG_PI_PAYMENT_EXCEEDS_DUE{"MSG_PI_PAYMENT_EXCEEDS_DUE", "Payment exceeds amount due"};
constinit TResString MSG_PI_INVOICE_BEING_EDITED{"MSG_PI_INVOICE_BEING_EDITED", "Can not edit! Invoice: %s is being edited"};
constinit TResString MSG_PI_DISCOUNT_OVER_OWING{"MSG_PI_DISCOUNT_OVER_OWING", "Discount amount cannot over than invoice owing !"};
constinit TResString MSG_PI_NOT_ENTERED_IF_VOID{"MSG_PI_NOT_ENTERED_IF_VOID", "%s must not be entered if \"Void\" selected"};
constinit TResString MSG_PI_NO_LONGER_EXISTS{"MSG_PI_NO_LONGER_EXISTS", "%s no longer exists"};
constinit TResString MSG_PI_PAYMENTDATE_EMPTY{"MSG_PI_PAYMENTDATE_EMPTY", "Payment Date must have a value!"};
constinit TResString MSG_PI_CHANGE_UNLESS_INVOICES{"MSG_PI_CHANGE_UNLESS_INVOICES", "%s cannot be changed unless invoices are removed first"};
constinit TResString MSG_PI_CHANGE_UNLESS_ITEMS{"MSG_PI_CHANGE_UNLESS_ITEMS", "%s cannot be changed unless items are removed first"};
constinit TResString MSG_PI_DISCOUNT_OVER_ITEMS{"MSG_PI_DISCOUNT_OVER_ITEMS", "Discount amount cannot be more than Items + Expenses amount!"};
constinit TResString MSG_PI_ITEM_NEEDS_WAREHOUSE{"MSG_PI_ITEM_NEEDS_WAREHOUSE", "Item inventory part must has warehouse"};
constinit TResString MSG_PI_EXPENSE_AS_COST{"MSG_PI_EXPENSE_AS_COST", "Expenses can be 'applied as cost' only to inventory part which value > 0"};
constinit TResString MSG_PI_SERVICE_ITEM{"MSG_PI_SERVICE_ITEM", "Can not enter a Service..."};
constinit TResString MSG_PI_GROUP_ITEM{"MSG_PI_GROUP_ITEM", "Can not enter a group..."};
constinit TResString MSG_PI_DIFFERENT_ITEM_NO{"MSG_PI_DIFFERENT_ITEM_NO", "Press Esc or enter a different item no"};
constinit TResString MSG_PI_EMPTY_DISCOUNT{"MSG_PI_EMPTY_DISCOUNT", "If you want to empty the discount, you should delete it with delete button."};
constinit TResString STR_PI_DISCOUNT_ACCOUNT{"STR_PI_DISCOUNT_ACCOUNT", "Discount Account"};
constinit TResString MSG_PI_RETURN_EXISTS{"MSG_PI_RETURN_EXISTS", "Unable to delete invoice '%s' ...\rPurchase Return(s) exist"};
constinit TResString MSG_PI_PPH23_EXISTS{"MSG_PI_PPH23_EXISTS", "Pph.23 for invoice %s is already exist on Cheque form No. %s.\rCannot insert more Pph.23 amount for this invoice!"};
constinit TResString STR_PI_FISCAL_PAYMENT{"STR_PI_FISCAL_PAYMENT", "Fiscal Payment"};
constinit TResString MSG_PI_BILLS_EXIST{"MSG_PI_BILLS_EXIST", "Unable to edit/delete '%s' ...\rBill(s) exist"};
constinit TResString MSG_PI_LINE_RETURNS_EXIST{"MSG_PI_LINE_RETURNS_EXIST", "Unable to edit/delete item...\rPurchase Return(s) exist\rPress ESC to cancel"};
constinit TResString MSG_PI_DIFF_UNBILLED{"MSG_PI_DIFF_UNBILLED", "Difference unbilled account not filled yet!, \rplease complete it at Preferences | Purchases | Receive Item."};
constinit TResString MSG_PI_CHANGE_HAS{"MSG_PI_CHANGE_HAS", "Cannot change %s, %s has %s."};
constinit TResString MSG_PI_ORDER_BEING_EDITED{"MSG_PI_ORDER_BEING_EDITED", "Can not edit! Order: %s is being edited"};
constinit TResString MSG_PO_TOTAL_DP_OVER{"MSG_PO_TOTAL_DP_OVER", "Total DP cannot be more than %s Amount!"};
constinit TResString MSG_PI_FISCAL_ONLY_SETTLEMENT{"MSG_PI_FISCAL_ONLY_SETTLEMENT", "If you check Fiscal Payment, you can only choose settlement for %s!"};
constinit TResString MSG_PI_DPACCOUNT_USED{"MSG_PI_DPACCOUNT_USED", "Cannot edit DPAccount! There's other Payment using this account."};
constinit TResString MSG_PI_CHARGED_VENDOR_EMPTY{"MSG_PI_CHARGED_VENDOR_EMPTY", "Charged vendor must have a value!"};
constinit TResString MSG_PI_EXPENSES_BILLED{"MSG_PI_EXPENSES_BILLED", "Cannot edit Invoice!, invoice has\rexpenses billed at Bill No. %s."};
constinit TResString MSG_PI_EXPENSES_USED_IN{"MSG_PI_EXPENSES_USED_IN", "Cannot delete %s!. It is used in Invoice %s."};
constinit TResString STR_PI_DIFF_EXPENSE_ACCOUNT{"STR_PI_DIFF_EXPENSE_ACCOUNT", "Difference expense account"};
constinit TResString MSG_PI_USED_TAXABLE_DP{"MSG_PI_USED_TAXABLE_DP", "Exist(s) Used DP(s) with Taxable\rPlease delete it first!"};
constinit TResString MSG_PI_OPENING_BALANCE{"MSG_PI_OPENING_BALANCE", "Cannot edit invoice, it is %s opening balance."};
constinit TResString MSG_PI_ONLY_PAYABLE_SUSPENDED{"MSG_PI_ONLY_PAYABLE_SUSPENDED", "%s has been suspended and there is no\rother account payable, Please check your accounts payable first !"};
constinit TResString MSG_PI_TOTAL_IS{"MSG_PI_TOTAL_IS", "%s total is %s"};
constinit TResString MSG_PI_YET_ALLOCATED{"MSG_PI_YET_ALLOCATED", "%s has yet to be allocated"};
constinit TResString MSG_HAS_BEEN_STOPPED{"MSG_HAS_BEEN_STOPPED", "%s has been stopped"};
constinit TResString MSG_WISH_CHANGE_TO{"MSG_WISH_CHANGE_TO", "Do you wish to change to %s ?"};
constinit TResString MSG_DEFAULT_NOT_DEFINED{"MSG_DEFAULT_NOT_DEFINED", "Default %s for %s is not yet defined...."};
constinit TResString STR_PROJECT_PAYMENT{"STR_PROJECT_PAYMENT", "Project Payment"};
constinit TResString MSG_SO_LINE_BELOW_TAKEN{"MSG_SO_LINE_BELOW_TAKEN", "Quantity of item %s cannot be less than %s, already taken by other transactions"};
constinit TResString MSG_DO_STRUCTURE_DATABASE{"MSG_DO_STRUCTURE_DATABASE", "DO structure database"};
constinit TResString MSG_DO_YOU_WANT_CONT{"MSG_DO_YOU_WANT_CONT", "Do you want to continue?"};
constinit TResString MSG_DO_YOU_WANT_CONTADDITEM{"MSG_DO_YOU_WANT_CONTADDITEM", "Do you want to add/Change Item %s anyway ?"};
constinit TResString MSG_DP_CANNOT_LARGER_INV{"MSG_DP_CANNOT_LARGER_INV", "DP cannot larger invoice"};
constinit TResString MSG_DP_CANNOT_LARGER_PO{"MSG_DP_CANNOT_LARGER_PO", "DP cannot larger PO"};
constinit TResString MSG_DP_CANNOT_LARGER_SO{"MSG_DP_CANNOT_LARGER_SO", "DP cannot larger SO"};
constinit TResString MSG_DP_EXCEEDED{"MSG_DP_EXCEEDED", "DP exceeded"};
constinit TResString MSG_DP_EXIST{"MSG_DP_EXIST", "DP exist"};
constinit TResString MSG_EDATABASEERROR1{"MSG_EDATABASEERROR1", "E database error 1"};
constinit TResString MSG_EDATABASEERROR2{"MSG_EDATABASEERROR2", "E database error 2"};
constinit TResString MSG_EDATABASEERROR3{"MSG_EDATABASEERROR3", "E database error 3"};
constinit TResString MSG_EMPTY_OUTSTANDING{"MSG_EMPTY_OUTSTANDING", "Empty outstanding"};
constinit TResString MSG_ENTER_DIFFERENT_ITEMNO{"MSG_ENTER_DIFFERENT_ITEMNO", "Enter different item no."};
constinit TResString MSG_ERORR_GAIN_OR_LOSS{"MSG_ERORR_GAIN_OR_LOSS", "Gain or Loss From Disposal Fixed Asset Account"};
constinit TResString MSG_EROR_FISCAL_YEAR{"MSG_EROR_FISCAL_YEAR", "Current fiscal year is not yet defined...\rSee \"Company Info\""};
constinit TResString MSG_ERRDEL{"MSG_ERRDEL", "Unable to delete '%s'..."};
constinit TResString MSG_ERRORKOMPENSASI{"MSG_ERRORKOMPENSASI", "Error kompensasi"};
constinit TResString MSG_ERRORLOADDATA{"MSG_ERRORLOADDATA", "Error load data"};
constinit TResString MSG_ERRORUPGRADEBYNONADMINLEVEL{"MSG_ERRORUPGRADEBYNONADMINLEVEL", "Error upgrade by non admin level"};
constinit TResString MSG_ERROR_ACCESS_BANK{"MSG_ERROR_ACCESS_BANK", "Error access bank"};
constinit TResString MSG_ERROR_ACCNT_EXIST{"MSG_ERROR_ACCNT_EXIST", "Error account exist"};
constinit TResString MSG_ERROR_ACCOUNT{"MSG_ERROR_ACCOUNT", "Error account"};
constinit TResString MSG_ERROR_BILLINV_EXIST{"MSG_ERROR_BILLINV_EXIST", "Error bill invoice exist"};
constinit TResString MSG_ERROR_BILL_EXIST{"MSG_ERROR_BILL_EXIST", "Error bill exist"};
constinit TResString MSG_ERROR_CANCEL{"MSG_ERROR_CANCEL", "Error cancel"};
constinit TResString MSG_ERROR_CANCELWOEXIST{"MSG_ERROR_CANCELWOEXIST", "Error cancel WO exist"};
constinit TResString MSG_ERROR_CANNOT_EDIT{"MSG_ERROR_CANNOT_EDIT", "Error cannot edit"};
constinit TResString MSG_ERROR_CANNOT_EDITQUOTE{"MSG_ERROR_CANNOT_EDITQUOTE", "Error cannot edit quote"};
constinit TResString MSG_ERROR_CANNOT_SUSPENDED{"MSG_ERROR_CANNOT_SUSPENDED", "Error cannot suspended"};
constinit TResString MSG_ERROR_CHANGE_DM_EXIST{"MSG_ERROR_CHANGE_DM_EXIST", "Error change DM exist"};
constinit TResString MSG_ERROR_CM_EXIST{"MSG_ERROR_CM_EXIST", "Error CM exist"};
constinit TResString MSG_ERROR_CM_GROUP{"MSG_ERROR_CM_GROUP", "Error CM group"};
constinit TResString MSG_ERROR_CM_INVOICEDATE{"MSG_ERROR_CM_INVOICEDATE", "Error CM invoice date"};
constinit TResString MSG_ERROR_CM_QTY{"MSG_ERROR_CM_QTY", "Error CM qty"};
constinit TResString MSG_ERROR_CM_SERVICE{"MSG_ERROR_CM_SERVICE", "Error CM service"};
constinit TResString MSG_ERROR_CREATION{"MSG_ERROR_CREATION", "Error creation"};
constinit TResString MSG_ERROR_CUSTOMER_1{"MSG_ERROR_CUSTOMER_1", "Error customer 1"};
constinit TResString MSG_ERROR_CUSTOMER_2{"MSG_ERROR_CUSTOMER_2", "Error customer 2"};
constinit TResString MSG_ERROR_DATA_RANGE_1{"MSG_ERROR_DATA_RANGE_1", "%s is not within allowed range\ras defined by \"Company info\"."};
constinit TResString MSG_ERROR_DATA_RANGE_2{"MSG_ERROR_DATA_RANGE_2", "%s is prior to current fiscal year "};
constinit TResString MSG_ERROR_DE{"MSG_ERROR_DE", "Double Entry Error, try again! "};
constinit TResString MSG_ERROR_DEPRECIATION{"MSG_ERROR_DEPRECIATION", "Unable to delete Fixed Asset '%s' ...\rit already has depreciation"};
constinit TResString MSG_ERROR_DE_1{"MSG_ERROR_DE_1", "Error de 1"};
constinit TResString MSG_ERROR_DE_SETUP{"MSG_ERROR_DE_SETUP", "Error de setup"};
constinit TResString MSG_ERROR_DISPOSED{"MSG_ERROR_DISPOSED", "Error disposed"};
constinit TResString MSG_ERROR_DM_EXIST{"MSG_ERROR_DM_EXIST", "Error DM exist"};
constinit TResString MSG_ERROR_DOWNPAYMENT{"MSG_ERROR_DOWNPAYMENT", "Error downpayment"};
constinit TResString MSG_ERROR_EDIT{"MSG_ERROR_EDIT", "Cannot Edit This %s"};
constinit TResString MSG_ERROR_EDITUSEDINSI{"MSG_ERROR_EDITUSEDINSI", "Error edit used in SI"};
constinit TResString MSG_ERROR_EDIT_BALANCE{"MSG_ERROR_EDIT_BALANCE", "Error edit balance"};
constinit TResString MSG_ERROR_EMPTY{"MSG_ERROR_EMPTY", "%s has not been entered"};
constinit TResString MSG_ERROR_ESTLIFE{"MSG_ERROR_ESTLIFE", "Field Estimated life must be greater than \rlast Estimated life ( %s )"};
constinit TResString MSG_ERROR_EXCHANGE_ASSET{"MSG_ERROR_EXCHANGE_ASSET", "Unable to delete Fixed Asset '%s' ...\ris an exchange Asset"};
constinit TResString MSG_ERROR_FORMITEMTRANS{"MSG_ERROR_FORMITEMTRANS", "Error form item transaction"};
constinit TResString MSG_ERROR_FUPDATEDATA_1{"MSG_ERROR_FUPDATEDATA_1", "Field %s must be more than or same as Field %s"};
constinit TResString MSG_ERROR_GLBUDGET_1{"MSG_ERROR_GLBUDGET_1", "Error GL budget 1"};
constinit TResString MSG_ERROR_GLHISTID{"MSG_ERROR_GLHISTID", "Error GL history ID"};
constinit TResString MSG_ERROR_INDENTLOCK{"MSG_ERROR_INDENTLOCK", "Cannot update parent child, there are other users updating %s"};
constinit TResString MSG_ERROR_INVALID{"MSG_ERROR_INVALID", "%s Invalid"};
constinit TResString MSG_ERROR_INVOICENO{"MSG_ERROR_INVOICENO", "Number is too big!\rEnter smaller number."};
constinit TResString MSG_ERROR_INVOICENO_2{"MSG_ERROR_INVOICENO_2", "Error invoice no. 2"};
constinit TResString MSG_ERROR_INVOICE_EXIST{"MSG_ERROR_INVOICE_EXIST", "Error invoice exist"};
constinit TResString MSG_ERROR_ITEMFINISHEDGOOD{"MSG_ERROR_ITEMFINISHEDGOOD", "Error item finished good"};
constinit TResString MSG_ERROR_ITEMPARENT{"MSG_ERROR_ITEMPARENT", "Error item parent"};
constinit TResString MSG_ERROR_ITEMRECURSIVETOPRODREF{"MSG_ERROR_ITEMRECURSIVETOPRODREF", "Cannot add material. Same material with product resulting a recursive."};
constinit TResString MSG_ERROR_ITEMTRANS{"MSG_ERROR_ITEMTRANS", "Error item transaction"};
constinit TResString MSG_ERROR_ITEM_SR_EXIST{"MSG_ERROR_ITEM_SR_EXIST", "Error item SR exist"};
constinit TResString MSG_ERROR_KEY_VIOLATE_1{"MSG_ERROR_KEY_VIOLATE_1", "%s already exist"};
constinit TResString MSG_ERROR_KEY_VIOLATE_2{"MSG_ERROR_KEY_VIOLATE_2", "Error key violate 2"};
constinit TResString MSG_ERROR_KEY_VIOLATE_3{"MSG_ERROR_KEY_VIOLATE_3", "%s cannot be changed... "};
constinit TResString MSG_ERROR_KEY_VIOLATE_4{"MSG_ERROR_KEY_VIOLATE_4", "%s not found"};
constinit TResString MSG_ERROR_KEY_VIOLATE_5{"MSG_ERROR_KEY_VIOLATE_5", "%s not found.\rPress Esc or enter a different value"};
constinit TResString MSG_ERROR_KEY_VIOLATE_6{"MSG_ERROR_KEY_VIOLATE_6", "%s has been suspended"};
constinit TResString MSG_ERROR_KEY_VIOLATE_7{"MSG_ERROR_KEY_VIOLATE_7", "%s is a parent,\rIt cannot be used for transaction.\rPress Esc or enter a different value"};
constinit TResString MSG_ERROR_KEY_VIOLATION{"MSG_ERROR_KEY_VIOLATION", "Error key violation"};
constinit TResString MSG_ERROR_KEY_VIOLATION_DELETE{"MSG_ERROR_KEY_VIOLATION_DELETE", "Error key violation delete"};
constinit TResString MSG_ERROR_LESS_THAN_ZERO{"MSG_ERROR_LESS_THAN_ZERO", "%s cannot be less than zero"};
constinit TResString Msg_Error_MemorizeProject{"Msg_Error_MemorizeProject", "Error memorize project"};
constinit TResString MSG_ERROR_MUST_EMPTY{"MSG_ERROR_MUST_EMPTY", "Error must empty"};
constinit TResString MSG_ERROR_MUST_INTEGER{"MSG_ERROR_MUST_INTEGER", "Error must integer"};
constinit TResString MSG_ERROR_MUST_SAME_VAL{"MSG_ERROR_MUST_SAME_VAL", "Error must same value"};
constinit TResString MSG_ERROR_MUST_SPECIFIC{"MSG_ERROR_MUST_SPECIFIC", "%s must be %s"};
constinit TResString MSG_ERROR_NAME_TOOLONG{"MSG_ERROR_NAME_TOOLONG", "Error name too long"};
constinit TResString MSG_ERROR_NOT_FOUND{"MSG_ERROR_NOT_FOUND", "Error not found"};
constinit TResString MSG_ERROR_NUMBER_CHAR{"MSG_ERROR_NUMBER_CHAR", "Error number char"};
constinit TResString MSG_ERROR_NUMBER_TOOLONG{"MSG_ERROR_NUMBER_TOOLONG", "Error number too long"};
constinit TResString MSG_ERROR_PAYMENT_EXCEEDED{"MSG_ERROR_PAYMENT_EXCEEDED", "Error payment exceeded"};
constinit TResString MSG_ERROR_PAYMENT_EXIST{"MSG_ERROR_PAYMENT_EXIST", "Error payment exist"};
constinit TResString MSG_ERROR_PERIODEND{"MSG_ERROR_PERIODEND", "Error period end"};
constinit TResString MSG_ERROR_PERIOD_INVALID{"MSG_ERROR_PERIOD_INVALID", "Error period invalid"};
constinit TResString MSG_ERROR_RANGE_ELM{"MSG_ERROR_RANGE_ELM", "Estimated Life month must have a value between 0 and 11"};
constinit TResString MSG_ERROR_RESIDU{"MSG_ERROR_RESIDU", "Error residue"};
constinit TResString MSG_ERROR_RIPI_EXIST{"MSG_ERROR_RIPI_EXIST", "Error RI PI exist"};
constinit TResString MSG_ERROR_SELECT_A_TEMPLATEMODEL{"MSG_ERROR_SELECT_A_TEMPLATEMODEL", "Error select a template model"};
constinit TResString MSG_ERROR_SI_EXIST{"MSG_ERROR_SI_EXIST", "Error SI exist"};
constinit TResString MSG_ERROR_STATMENT_EXIST{"MSG_ERROR_STATMENT_EXIST", "Error statement exist"};
constinit TResString MSG_ERROR_STOPPED{"MSG_ERROR_STOPPED", "Error stopped"};
constinit TResString MSG_ERROR_STRUCTURE_DATABASE{"MSG_ERROR_STRUCTURE_DATABASE", "Error structure database"};
constinit TResString MSG_ERROR_SUSPENDED{"MSG_ERROR_SUSPENDED", "%s has been suspended"};
constinit TResString MSG_ERROR_TAX_EXIST{"MSG_ERROR_TAX_EXIST", "Error tax exist"};
constinit TResString MSG_ERROR_TYPEACCOUNT{"MSG_ERROR_TYPEACCOUNT", "Error type account"};
constinit TResString MSG_ERROR_UNDO{"MSG_ERROR_UNDO", "Error undo"};
constinit TResString MSG_ERROR_UPDATEDATA_1{"MSG_ERROR_UPDATEDATA_1", "Field %s must have a value"};
constinit TResString MSG_ERROR_UPDATEDATA_2{"MSG_ERROR_UPDATEDATA_2", "Error update data 2"};
constinit TResString MSG_ERROR_UPDATEDATA_3{"MSG_ERROR_UPDATEDATA_3", "Field %s must be less than Field %s"};
constinit TResString MSG_ERROR_UPDATEDATA_4{"MSG_ERROR_UPDATEDATA_4", "Field %s must be less than or same as Field %s"};
constinit TResString MSG_ERROR_UPDATEDATA_5{"MSG_ERROR_UPDATEDATA_5", "Error update data 5"};
constinit TResString MSG_ERROR_UPDATEDATA_6{"MSG_ERROR_UPDATEDATA_6", "Field %s must be greater than or same as Field %s"};
constinit TResString MSG_ERROR_UPDATEDATA_7{"MSG_ERROR_UPDATEDATA_7", "Error update data 7"};
constinit TResString MSG_ERROR_UPDATEDATA_ITEMADJ{"MSG_ERROR_UPDATEDATA_ITEMADJ", "Error update data item adjustment"};
constinit TResString MSG_ERROR_WHOUSE{"MSG_ERROR_WHOUSE", "Error who use"};
constinit TResString MSG_ERROR_WOEXIST{"MSG_ERROR_WOEXIST", "Error WO exist"};
constinit TResString MSG_ERROR_WOE_NOT_EXIST{"MSG_ERROR_WOE_NOT_EXIST", "Error WOE not exist"};
constinit TResString MSG_ERROR_YEAR_INVALID{"MSG_ERROR_YEAR_INVALID", "Error year invalid"};
constinit TResString MSG_ERRO_CANNOT_ZERO_VALUE{"MSG_ERRO_CANNOT_ZERO_VALUE", "Error cannot zero value"};
constinit TResString MSG_ERR_ACCOUNTTYPE_DIFFERENT{"MSG_ERR_ACCOUNTTYPE_DIFFERENT", "Error account type different"};
constinit TResString MSG_ERR_ACC_CURR_NOT_EXIST{"MSG_ERR_ACC_CURR_NOT_EXIST", "Error account currency not exist"};
constinit TResString MSG_ERR_CANNOT_CHANGE_FISCAL{"MSG_ERR_CANNOT_CHANGE_FISCAL", "Error cannot change fiscal"};
constinit TResString MSG_ERR_CHG_DEFCURR{"MSG_ERR_CHG_DEFCURR", "Error change default currency"};
constinit TResString MSG_ERR_CREATE_DEFACCNT{"MSG_ERR_CREATE_DEFACCNT", "Error create default account"};
constinit TResString MSG_ERR_CURRENCY_DIFFERENT{"MSG_ERR_CURRENCY_DIFFERENT", "Error currency different"};
constinit TResString MSG_ERR_CUSTTYPE_QS{"MSG_ERR_CUSTTYPE_QS", "Error customer type Quick Setup"};
constinit TResString MSG_ERR_DB_READONLY{"MSG_ERR_DB_READONLY", "Error database read only"};
constinit TResString MSG_ERR_DEF_ACCOUNTOBE{"MSG_ERR_DEF_ACCOUNTOBE", "Opening Balance Equity Account does not exist,\rUse Quick Setup to define this account"};
constinit TResString MSG_ERR_DEF_CURRENCY{"MSG_ERR_DEF_CURRENCY", "Default Currency does not exist,\rCheck your Company Info"};
constinit TResString MSG_ERR_DEF_CURR_QS{"MSG_ERR_DEF_CURR_QS", "Error default currency Quick Setup"};
constinit TResString MSG_ERR_EDITINVOICENO{"MSG_ERR_EDITINVOICENO", "Cannot edit Form/invoice Number. Contact your administrator"};
constinit TResString MSG_ERR_ESTLIFE_INVALID{"MSG_ERR_ESTLIFE_INVALID", "Error est life invalid"};
constinit TResString MSG_ERR_FIELDNASS{"MSG_ERR_FIELDNASS", "Error field na ss"};
constinit TResString MSG_ERR_FLOATINGPOINT{"MSG_ERR_FLOATINGPOINT", "Error floating point"};
constinit TResString MSG_ERR_IMPORT_EMPTY_DATABASE{"MSG_ERR_IMPORT_EMPTY_DATABASE", "Error import empty database"};
constinit TResString MSG_ERR_ITEMDIM_NAME{"MSG_ERR_ITEMDIM_NAME", "Error item dim name"};
constinit TResString MSG_ERR_ITEMOB{"MSG_ERR_ITEMOB", "Error item OB"};
constinit TResString MSG_ERR_KEY_VIOLATION_DELCLOSE{"MSG_ERR_KEY_VIOLATION_DELCLOSE", "Error key violation del close"};
constinit TResString MSG_ERR_NOTMAPPING{"MSG_ERR_NOTMAPPING", "Error not mapping"};
constinit TResString MSG_ERR_NOT_INV_PART{"MSG_ERR_NOT_INV_PART", "It is not an inventory part item"};
constinit TResString MSG_ERR_OB_GLACCQS{"MSG_ERR_OB_GLACCQS", "Error OB GL account Quick Setup"};
constinit TResString MSG_ERR_RENAMEGROUP{"MSG_ERR_RENAMEGROUP", "Error rename group"};
constinit TResString MSG_ERR_REPAIRDATABASE{"MSG_ERR_REPAIRDATABASE", "Error repair database"};
constinit TResString MSG_ERR_REQDEFINETO{"MSG_ERR_REQDEFINETO", "Error requisition define to"};
constinit TResString MSG_ERR_REQFIELD{"MSG_ERR_REQFIELD", "Error requisition field"};
constinit TResString MSG_ERR_SENDMAIL{"MSG_ERR_SENDMAIL", "Error send mail"};
constinit TResString MSG_ERR_TEMPLATE{"MSG_ERR_TEMPLATE", "Error template"};
constinit TResString MSG_ESC{"MSG_ESC", "Press Esc or enter a different value"};
constinit TResString MSG_EXISTINCATEGORY{"MSG_EXISTINCATEGORY", "Exist in category"};
constinit TResString MSG_EXISTINPI{"MSG_EXISTINPI", "Exist in PI"};
constinit TResString MSG_EXISTINPO{"MSG_EXISTINPO", "Exist in PO"};
constinit TResString MSG_EXISTINPRODDEPARTMENT{"MSG_EXISTINPRODDEPARTMENT", "Exist in production department"};
constinit TResString MSG_EXISTINSI{"MSG_EXISTINSI", "Exist in SI"};
constinit TResString MSG_EXISTINSO{"MSG_EXISTINSO", "Exist in SO"};
constinit TResString MSG_EXPENDITURE_CANT_DELETED{"MSG_EXPENDITURE_CANT_DELETED", "Expenditure before %s can't be deleted"};
constinit TResString MSG_EXTRACTFIRST{"MSG_EXTRACTFIRST", "Extract first"};
constinit TResString MSG_EXTRACTGDBFAILED{"MSG_EXTRACTGDBFAILED", "Extract GDB failed"};
constinit TResString MSG_FAILEDCREATENEWBRANCH{"MSG_FAILEDCREATENEWBRANCH", "Failed create new branch"};
constinit TResString MSG_FAILEDTOEXTRACT{"MSG_FAILEDTOEXTRACT", "Failed to extract"};
constinit TResString MSG_FAILEDTOEXTRACT1{"MSG_FAILEDTOEXTRACT1", "Failed to extract 1"};
constinit TResString MSG_FAILEDTOEXTRACT2{"MSG_FAILEDTOEXTRACT2", "Failed to extract 2"};
constinit TResString MSG_FAILEDTOEXTRACT3{"MSG_FAILEDTOEXTRACT3", "Failed to extract 3"};
constinit TResString MSG_FIELDEXISTS{"MSG_FIELDEXISTS", "Field exists"};
constinit TResString MSG_FIELD_NOT_USED{"MSG_FIELD_NOT_USED", "Field not used"};
constinit TResString MSG_FILE_NOTFOUND{"MSG_FILE_NOTFOUND", "File not found"};
constinit TResString MSG_FILE_NOT_FOUND1{"MSG_FILE_NOT_FOUND1", "File not found 1"};
constinit TResString MSG_FINISH_EXTRACT{"MSG_FINISH_EXTRACT", "Finish extract"};
constinit TResString MSG_FINISH_IMPORT{"MSG_FINISH_IMPORT", "Finish import"};
constinit TResString MSG_FIRST_RECORD{"MSG_FIRST_RECORD", "It's the first record"};
constinit TResString MSG_FREIGHTACCNT_ERROR{"MSG_FREIGHTACCNT_ERROR", "Freight account error"};
constinit TResString MSG_GET_ITEM_REQUISITION{"MSG_GET_ITEM_REQUISITION", "Get item requisition"};
constinit TResString MSG_GROUPDET_NOT_ENTERED{"MSG_GROUPDET_NOT_ENTERED", "Group detail not entered"};
constinit TResString MSG_HAS_NOT_ALLOCATE{"MSG_HAS_NOT_ALLOCATE", "Has not allocate"};
constinit TResString MSG_HAS_QUOTATION{"MSG_HAS_QUOTATION", "Has quotation"};
constinit TResString MSG_HAS_SALESORDER{"MSG_HAS_SALESORDER", "Has sales order"};
constinit TResString MSG_HINT{"MSG_HINT", "Hint"};
constinit TResString MSG_IMPORTDATA_CONFIRMATION{"MSG_IMPORTDATA_CONFIRMATION", "Import data confirmation"};
constinit TResString MSG_IMPORTDATA_STATUS{"MSG_IMPORTDATA_STATUS", "Import data status"};
constinit TResString MSG_IMPORTFAILEDTOEXTRACT{"MSG_IMPORTFAILEDTOEXTRACT", "Import failed to extract"};
constinit TResString MSG_IMPORTFINANCIALSTATEMENT{"MSG_IMPORTFINANCIALSTATEMENT", "Import financial statement"};
constinit TResString MSG_IMPORT_ERROR_IN_ARINV{"MSG_IMPORT_ERROR_IN_ARINV", "Import error in A/R invoice"};
constinit TResString MSG_IMPORT_ERROR_IN_DEFACCNT{"MSG_IMPORT_ERROR_IN_DEFACCNT", "Import error in default account"};
constinit TResString MSG_IMPORT_ERROR_IN_GLACCNT{"MSG_IMPORT_ERROR_IN_GLACCNT", "Import error in GL account"};
constinit TResString MSG_IMPORT_ERROR_IN_JV{"MSG_IMPORT_ERROR_IN_JV", "Import error in JV"};
constinit TResString MSG_IMPORT_ERROR_IN_PERSONDATA{"MSG_IMPORT_ERROR_IN_PERSONDATA", "Import error in person data"};
constinit TResString MSG_IMPORT_SUCCESS{"MSG_IMPORT_SUCCESS", "Import success"};
constinit TResString MSG_IMPORT_VALIDATE_FAILED{"MSG_IMPORT_VALIDATE_FAILED", "Import validate failed"};
constinit TResString MSG_IMPORT_WARNING1{"MSG_IMPORT_WARNING1", "Import warning 1"};
constinit TResString MSG_IMPORT_WARNING2{"MSG_IMPORT_WARNING2", "Import warning 2"};
constinit TResString MSG_INCOMPATIBLE_CURRENCY{"MSG_INCOMPATIBLE_CURRENCY", "Incompatible currency"};
constinit TResString MSG_INFORMATION_CALC_COST{"MSG_INFORMATION_CALC_COST", "Information calc. cost"};
constinit TResString MSG_INFORM_ABOUT_COST{"MSG_INFORM_ABOUT_COST", "In form about cost"};
constinit TResString MSG_INFO_GLACCNT{"MSG_INFO_GLACCNT", "Info GL account"};
constinit TResString MSG_INFO_MAXWAREHS{"MSG_INFO_MAXWAREHS", "Info max warehouse"};
constinit TResString MSG_INVALIDDATE{"MSG_INVALIDDATE", "Invalid date"};
constinit TResString MSG_INVALIDINPUTVALUE{"MSG_INVALIDINPUTVALUE", "Invalid input value"};
constinit TResString MSG_INVALIDNUMERIC{"MSG_INVALIDNUMERIC", "Invalid numeric"};
constinit TResString MSG_INVALIDTAXACCOUNT{"MSG_INVALIDTAXACCOUNT", "Invalid tax account"};
constinit TResString MSG_INVALID_BOOLEAN{"MSG_INVALID_BOOLEAN", "Invalid boolean"};
constinit TResString MSG_INVALID_DATE{"MSG_INVALID_DATE", "Invalid date"};
constinit TResString MSG_INVALID_GROUP_MEMBER_DESC{"MSG_INVALID_GROUP_MEMBER_DESC", "Invalid group member description"};
constinit TResString MSG_INVALID_ITEM_DESC_FMT{"MSG_INVALID_ITEM_DESC_FMT", "Invalid item description FMT"};
constinit TResString MSG_INVALID_NUMERIC{"MSG_INVALID_NUMERIC", "Invalid numeric"};
constinit TResString MSG_INVALID_TAXCODE{"MSG_INVALID_TAXCODE", "%s is invalid for tax code"};
constinit TResString MSG_INVOICE_NOT_USED{"MSG_INVOICE_NOT_USED", "Invoice not used"};
constinit TResString MSG_INVOICE_VENDOR_NOTFOUND{"MSG_INVOICE_VENDOR_NOTFOUND", "Invoice vendor not found"};
constinit TResString MSG_ITDISCACC_NOEXIST{"MSG_ITDISCACC_NOEXIST", "It discount account no exist"};
constinit TResString MSG_ITEMACCNUMBERHASCHANGED{"MSG_ITEMACCNUMBERHASCHANGED", "Item account number has changed"};
constinit TResString MSG_ITEMACCOUNTINCORRECT{"MSG_ITEMACCOUNTINCORRECT", "%s currency of Item '%s' is different with %s currency."};
constinit TResString MSG_ITEMACCTRANSHASCHANGED{"MSG_ITEMACCTRANSHASCHANGED", "KESTROVA detect that another user has changed/Delete\r%s which is used in this Transaction. This Transaction\rcan not continue and any changes will be discarded."};
constinit TResString MSG_ITEMBOMCANTSAMERAW{"MSG_ITEMBOMCANTSAMERAW", "Item BOM cannot same raw"};
constinit TResString MSG_ITEMBOMMUSTONE{"MSG_ITEMBOMMUSTONE", "Item BOM must one"};
constinit TResString MSG_ITEMFROMSO{"MSG_ITEMFROMSO", "Item from SO"};
constinit TResString MSG_ITEMMUSTBOM{"MSG_ITEMMUSTBOM", "Item must BOM"};
constinit TResString MSG_ITEMNO_NOT_EXIST{"MSG_ITEMNO_NOT_EXIST", "Item no not exist"};
constinit TResString MSG_ITEMS_EXIST{"MSG_ITEMS_EXIST", "Items exist"};
constinit TResString MSG_ITEMWOFROMSO{"MSG_ITEMWOFROMSO", "Item WO from SO"};
constinit TResString MSG_ITEM_CLOSED{"MSG_ITEM_CLOSED", "Item closed"};
constinit TResString MSG_ITEM_NOT_EXIST{"MSG_ITEM_NOT_EXIST", "Item not exist"};
constinit TResString MSG_ITEM_RECEIVED{"MSG_ITEM_RECEIVED", "Item received"};
constinit TResString MSG_ITMACCTRANHASCHANGEDNREFRESH{"MSG_ITMACCTRANHASCHANGEDNREFRESH", "KESTROVA detect that another user has changed/Delete\r%s which is used in this Transaction. KESTROVA will\rrefresh it before you edit it."};
constinit TResString MSG_ITS_DEF_CURRENCY{"MSG_ITS_DEF_CURRENCY", "Its default currency"};
constinit TResString MSG_JVDET{"MSG_JVDET", "Depr %s FA %s"};
constinit TResString MSG_JVNUMBER{"MSG_JVNUMBER", "JV number"};
constinit TResString MSG_LABOURWITHOUTEXPENSEACCOUNT{"MSG_LABOURWITHOUTEXPENSEACCOUNT", "Labour without expense account"};
constinit TResString MSG_LastMonthProdPENotExist{"MSG_LastMonthProdPENotExist", "Last month production pe not exist"};
constinit TResString MSG_LAST_RECORD{"MSG_LAST_RECORD", "Last record"};
constinit TResString MSG_LIMITDAYS_EXCEEDED{"MSG_LIMITDAYS_EXCEEDED", "Limit days exceeded"};
constinit TResString MSG_LIMIT_EXCEEDED{"MSG_LIMIT_EXCEEDED", "%s Limit exceeded"};
constinit TResString MSG_LOADTEMPLATEFAILED{"MSG_LOADTEMPLATEFAILED", "Load template failed"};
constinit TResString MSG_LOCKCONFLICT{"MSG_LOCKCONFLICT", "%s is being edited by another user"};
constinit TResString MSG_NEXTNUMBER_BUSY{"MSG_NEXTNUMBER_BUSY", "Another user is saving a document of this kind at this moment; please save again"};
constinit TResString MSG_TOOMANYDECIMALS{"MSG_TOOMANYDECIMALS", "'%s' has more than four decimals"};
constinit TResString MSG_REBUILD_LOCK_HELD{"MSG_REBUILD_LOCK_HELD", "The balances were not rebuilt: the rebuild of another workstation still holds them"};
constinit TResString MSG_LOCKED_BY_ANOTHER_USER{"MSG_LOCKED_BY_ANOTHER_USER", "Locked by another user"};
constinit TResString MSG_LOGIN_FAILED{"MSG_LOGIN_FAILED", "Login failed"};
constinit TResString MSG_MAKESURE_FILENOTUSED{"MSG_MAKESURE_FILENOTUSED", "Make sure file not used"};
constinit TResString MSG_MATBOMNOMUSTDIFFER{"MSG_MATBOMNOMUSTDIFFER", "Product No has been used in Material(s)"};
constinit TResString MSG_MAXFILTER{"MSG_MAXFILTER", "Max filter"};
constinit TResString MSG_MAXLENGTH{"MSG_MAXLENGTH", "Max length"};
constinit TResString MSG_MSPROJECT_NOTINSTALL{"MSG_MSPROJECT_NOTINSTALL", "Ms project not install"};
constinit TResString MSG_MUSTBE_TYPEACCOUNT{"MSG_MUSTBE_TYPEACCOUNT", "Must be type account"};
constinit TResString MSG_MUSTCUTOFFQRDP{"MSG_MUSTCUTOFFQRDP", "Must cutoff qrdp"};
constinit TResString MSG_MUST_100{"MSG_MUST_100", "Total Allocated cost must be 100%"};
constinit TResString MSG_MUST_APPLY_TO_COST{"MSG_MUST_APPLY_TO_COST", "Must apply to cost"};
constinit TResString MSG_MUST_BIGGER_THAN_ZERO{"MSG_MUST_BIGGER_THAN_ZERO", "%s must be bigger than zero"};
constinit TResString MSG_MUST_CHARGE_TO_VENDOR{"MSG_MUST_CHARGE_TO_VENDOR", "Must charge to vendor"};
constinit TResString MSG_MUST_LESS_THAN_100{"MSG_MUST_LESS_THAN_100", "Must less than 100"};
constinit TResString MSG_MUST_LESS_THAN_ZERO{"MSG_MUST_LESS_THAN_ZERO", "Must less than zero"};
constinit TResString MSG_MUST_OPEN_EXCLUSIVE{"MSG_MUST_OPEN_EXCLUSIVE", "Must open exclusive"};
constinit TResString MSG_MUST_RUN_ON_LOCAL{"MSG_MUST_RUN_ON_LOCAL", "Must run on local"};
constinit TResString MSG_NEWBRANCHCREATED{"MSG_NEWBRANCHCREATED", "New branch created"};
constinit TResString MSG_NOTALLOW_DELETE{"MSG_NOTALLOW_DELETE", "You do not have the right to delete "};
constinit TResString MSG_NOTAVALID3AXISCHARTTYPE{"MSG_NOTAVALID3AXISCHARTTYPE", "Nota valid 3 axis chart type"};
constinit TResString MSG_NOTHINGTOPAY{"MSG_NOTHINGTOPAY", "Nothing to pay"};
constinit TResString MSG_NOTTEMPLATEV3{"MSG_NOTTEMPLATEV3", "Not template V 3"};
constinit TResString MSG_NOT_ENOUGH_MEMORY{"MSG_NOT_ENOUGH_MEMORY", "Not enough memory"};
constinit TResString MSG_NOT_NUMERIC_KEY{"MSG_NOT_NUMERIC_KEY", "Not numeric key"};
constinit TResString MSG_NOT_PERIODEND{"MSG_NOT_PERIODEND", "Not period end"};
constinit TResString MSG_NOT_UNIQUE_NO{"MSG_NOT_UNIQUE_NO", "Not unique no."};
constinit TResString MSG_NO_COMPANY_OPENED{"MSG_NO_COMPANY_OPENED", "No company opened"};
constinit TResString MSG_NO_DATA_UNDO{"MSG_NO_DATA_UNDO", "No data undo"};
constinit TResString MSG_NO_FOLDER{"MSG_NO_FOLDER", "No folder"};
constinit TResString MSG_NO_PREVIOUS{"MSG_NO_PREVIOUS", "No previous"};
constinit TResString MSG_NO_RECORD_DELETE{"MSG_NO_RECORD_DELETE", "No Record To Delete"};
constinit TResString MSG_NUMBERCHANGEDWITH{"MSG_NUMBERCHANGEDWITH", "Number changed with"};
constinit TResString MSG_OBERE_NOTINTYPE{"MSG_OBERE_NOTINTYPE", "OB ere not in type"};
constinit TResString MSG_OBPERSONERR_FLOATINGPOINT{"MSG_OBPERSONERR_FLOATINGPOINT", "OB person error floating point"};
constinit TResString MSG_ONHAND_NOT_ENOUGH{"MSG_ONHAND_NOT_ENOUGH", "Item %s is not enough in %s warehouse"};
constinit TResString MSG_ONLYONEFORMCANSHOW{"MSG_ONLYONEFORMCANSHOW", "Only one form can show"};
constinit TResString MSG_OUTOFBALANCE_MUSTZERRO{"MSG_OUTOFBALANCE_MUSTZERRO", "Out of balance must Z error"};
constinit TResString MSG_OVERRECEIVE{"MSG_OVERRECEIVE", "Over receive"};
constinit TResString MSG_OVERWRITE_DEFACCNT{"MSG_OVERWRITE_DEFACCNT", "Overwrite default account"};
constinit TResString MSG_OVERWRITE_ITEMDEFACCNT{"MSG_OVERWRITE_ITEMDEFACCNT", "Overwrite item default account"};
constinit TResString MSG_PARENT{"MSG_PARENT", "Parent"};
constinit TResString MSG_PARENT_CANNOTBE_USED{"MSG_PARENT_CANNOTBE_USED", "Parent cannot be used"};
constinit TResString MSG_PATH_DATABASE{"MSG_PATH_DATABASE", "Path database"};
constinit TResString MSG_PATH_NOT_FOUND{"MSG_PATH_NOT_FOUND", "Path not found"};
constinit TResString MSG_PAYMENT_MORE_THAN_INVOICE{"MSG_PAYMENT_MORE_THAN_INVOICE", "%s cannot be more than Invoice amount"};
constinit TResString MSG_PAYMENT_MORE_THAN_OWING{"MSG_PAYMENT_MORE_THAN_OWING", "Payment more than owing"};
constinit TResString MSG_PAY_CANNOT_LARGER_INV{"MSG_PAY_CANNOT_LARGER_INV", "Pay cannot larger invoice"};
constinit TResString MSG_PAY_MUST_EQ_INV{"MSG_PAY_MUST_EQ_INV", "Pay must equivalent invoice"};
constinit TResString MSG_PEREND{"MSG_PEREND", "Per end"};
constinit TResString MSG_PERIODFIRST{"MSG_PERIODFIRST", "Period first"};
constinit TResString MSG_PERIODPPN_INVALID{"MSG_PERIODPPN_INVALID", "Period PPN invalid"};
constinit TResString MSG_PE_SAMEORGREATER{"MSG_PE_SAMEORGREATER", "Pe same or greater"};
constinit TResString MSG_POCLOSED{"MSG_POCLOSED", "PO closed"};
constinit TResString MSG_PO_CLOSED{"MSG_PO_CLOSED", "PO closed"};
constinit TResString MSG_PO_FULLRECEIVED{"MSG_PO_FULLRECEIVED", "PO full received"};
constinit TResString MSG_PO_FULL_RECEIVED{"MSG_PO_FULL_RECEIVED", "PO full received"};
constinit TResString MSG_PO_ON_PROCESS{"MSG_PO_ON_PROCESS", "PO on process"};
constinit TResString MSG_PO_SO_EXIST{"MSG_PO_SO_EXIST", "PO SO exist"};
constinit TResString MSG_PO_USED_BY_PI{"MSG_PO_USED_BY_PI", "PO used by PI"};
constinit TResString MSG_PREPARING_DB{"MSG_PREPARING_DB", "Preparing database"};
constinit TResString MSG_PRICE_NOT_INCLUDE_TAX{"MSG_PRICE_NOT_INCLUDE_TAX", "Price not include tax"};
constinit TResString MSG_PROCEED{"MSG_PROCEED", "Proceed"};
constinit TResString MSG_PROCESSERROR{"MSG_PROCESSERROR", "Process error"};
constinit TResString MSG_PROCESSWARNING{"MSG_PROCESSWARNING", "Process warning"};
constinit TResString MSG_PRODPEREND{"MSG_PRODPEREND", "Production per end"};
constinit TResString MSG_PRODUCTIONCLOSED{"MSG_PRODUCTIONCLOSED", "Production closed"};
constinit TResString MSG_PROJECTWITHOUTPDPACCOUNT{"MSG_PROJECTWITHOUTPDPACCOUNT", "Project without pd pac count"};
constinit TResString MSG_QS_DIFFFILENAME{"MSG_QS_DIFFFILENAME", "Quick Setup diff file name"};
constinit TResString MSG_QTYALLOWINORDER{"MSG_QTYALLOWINORDER", "Qty allow in order"};
constinit TResString MSG_QTYALLOWINWOE{"MSG_QTYALLOWINWOE", "Quantity must be less than or same as Outstanding Quantity (%s)"};
constinit TResString MSG_QTYGETFROMWH{"MSG_QTYGETFROMWH", "Qty get from warehouse"};
constinit TResString MSG_RATIO_CANNOT_ZERO{"MSG_RATIO_CANNOT_ZERO", "Ratio cannot zero"};
constinit TResString MSG_RECOMMENDEDMANUFACTUREPE{"MSG_RECOMMENDEDMANUFACTUREPE", "Recommended manufacture pe"};
constinit TResString MSG_RELEASEMATERTIALHAS_CANCEL{"MSG_RELEASEMATERTIALHAS_CANCEL", "Release material er ti al has cancel"};
constinit TResString MSG_REMOVE_INVOICES_FIRST{"MSG_REMOVE_INVOICES_FIRST", "Remove invoices first"};
constinit TResString MSG_REMOVE_ITEMS_FIRST{"MSG_REMOVE_ITEMS_FIRST", "Remove items first"};
constinit TResString MSG_REMOVE_PAYMENT_FIRST{"MSG_REMOVE_PAYMENT_FIRST", "Remove payment first"};
constinit TResString MSG_REOPEN_FIRST{"MSG_REOPEN_FIRST", "Reopen first"};
constinit TResString MSG_REPAIRFAILED{"MSG_REPAIRFAILED", "Repair failed"};
constinit TResString MSG_RMASNHASNOTCOMPLETELYENTERED{"MSG_RMASNHASNOTCOMPLETELYENTERED", "RMA SN has not completely entered"};
constinit TResString MSG_ROLLOVER{"MSG_ROLLOVER", "Rollover"};
constinit TResString MSG_ROLLOVER_JV{"MSG_ROLLOVER_JV", "Rollover JV"};
constinit TResString MSG_SAME_UNIT{"MSG_SAME_UNIT", "Same unit"};
constinit TResString MSG_SEARCH{"MSG_SEARCH", "Search"};
constinit TResString MSG_SELECTINV{"MSG_SELECTINV", "Select invoice"};
constinit TResString MSG_SEQ{"MSG_SEQ", "Seq"};
constinit TResString MSG_SERVER_NOT_FOUND{"MSG_SERVER_NOT_FOUND", "Server not found"};
constinit TResString MSG_SET_DEF_CURRENCY{"MSG_SET_DEF_CURRENCY", "Set default currency"};
constinit TResString MSG_SET_EXCHANGE_RATE{"MSG_SET_EXCHANGE_RATE", "Please setup the exchange rate for %s currency"};
constinit TResString MSG_SHIPPED{"MSG_SHIPPED", "Shipped"};
constinit TResString MSG_SNHASNOTCOMPLETELYENTERED{"MSG_SNHASNOTCOMPLETELYENTERED", "The quantity required for Item \"%s\" does\rnot match the number of serial numbers entered."};
constinit TResString MSG_SOCLOSED{"MSG_SOCLOSED", "SO closed"};
constinit TResString MSG_SOINWOISEXIST{"MSG_SOINWOISEXIST", "SO in WO is exist"};
constinit TResString MSG_SO_USED_BY_SI{"MSG_SO_USED_BY_SI", "SO used by SI"};
constinit TResString MSG_SQCLOSED{"MSG_SQCLOSED", "SQ closed"};
constinit TResString MSG_SQ_USED_BY_SO{"MSG_SQ_USED_BY_SO", "SQ used by SO"};
constinit TResString MSG_SRACC_NOEXIST{"MSG_SRACC_NOEXIST", "SR account no exist"};
constinit TResString MSG_START_VALIDATIONSERVICE{"MSG_START_VALIDATIONSERVICE", "Start validation service"};
constinit TResString MSG_STRCURR{"MSG_STRCURR", "Please check your '%s' value"};
constinit TResString MSG_SUBTOT_MORE_THAN_SI_AMT{"MSG_SUBTOT_MORE_THAN_SI_AMT", "Sub total more than SI amount"};
constinit TResString MSG_SUCCEEDED{"MSG_SUCCEEDED", "Succeeded"};
constinit TResString MSG_TAX_INVALID{"MSG_TAX_INVALID", "Tax invalid"};
constinit TResString MSG_TAX_NOT_EXIST{"MSG_TAX_NOT_EXIST", "Tax not exist"};
constinit TResString MSG_TEMPLATE_ONLY_ONE{"MSG_TEMPLATE_ONLY_ONE", "Template only one"};
constinit TResString MSG_TEMPL_QRYCOMPEXIST{"MSG_TEMPL_QRYCOMPEXIST", "Template QRY comparison exist"};
constinit TResString MSG_THIS_CUSTOMER{"MSG_THIS_CUSTOMER", "This customer"};
constinit TResString MSG_THIS_Vendor{"MSG_THIS_Vendor", "This vendor"};
constinit TResString MSG_TOO_MANY_TAX{"MSG_TOO_MANY_TAX", "Too many tax"};
constinit TResString MSG_TOTAL{"MSG_TOTAL", "Total"};
constinit TResString MSG_TOTAL_AMOUNT_TOO_BIG{"MSG_TOTAL_AMOUNT_TOO_BIG", "Total amount too big"};
constinit TResString MSG_TRANSACTIONHASCAHANGED{"MSG_TRANSACTIONHASCAHANGED", "Another user has changed this transaction,\rKESTROVA will refresh it before you edit it."};
constinit TResString MSG_TRANSACTIONS_EXIST{"MSG_TRANSACTIONS_EXIST", "It is used in transaction(s)"};
constinit TResString MSG_TRANSFER{"MSG_TRANSFER", "Transfer"};
constinit TResString MSG_TRUEFORMATDATE{"MSG_TRUEFORMATDATE", "True format date"};
constinit TResString MSG_TYPE_CANNOT_CHANGE{"MSG_TYPE_CANNOT_CHANGE", "Type cannot change"};
constinit TResString MSG_UNABLE_DELETE{"MSG_UNABLE_DELETE", "Unable delete"};
constinit TResString MSG_UNABLE_DELETE_QUOTATION{"MSG_UNABLE_DELETE_QUOTATION", "Unable delete quotation"};
constinit TResString MSG_UNABLE_DELETE_REQUISITION{"MSG_UNABLE_DELETE_REQUISITION", "Unable delete requisition"};
constinit TResString MSG_UNABLE_DELETE_SO{"MSG_UNABLE_DELETE_SO", "Unable delete SO"};
constinit TResString MSG_UNCHECK{"MSG_UNCHECK", "Uncheck"};
constinit TResString MSG_UNCLOSEDWOE{"MSG_UNCLOSEDWOE", "Unclosed WOE"};
constinit TResString MSG_UNDO_FROM{"MSG_UNDO_FROM", "Undo from"};
constinit TResString MSG_UNDO_SUCCEEDED{"MSG_UNDO_SUCCEEDED", "Undo succeeded"};
constinit TResString MSG_UNIT2DELETEHASUNIT3{"MSG_UNIT2DELETEHASUNIT3", "Unit 2 delete has unit 3"};
constinit TResString MSG_UPGQRDPERROR{"MSG_UPGQRDPERROR", "Up G qrdp error"};
constinit TResString MSG_UPGRADETEMPLATEFAILED{"MSG_UPGRADETEMPLATEFAILED", "Upgrade template failed"};
constinit TResString MSG_USEINDEFACCOUNT{"MSG_USEINDEFACCOUNT", "Use in default account"};
constinit TResString MSG_USEINTAX{"MSG_USEINTAX", "Use in tax"};
constinit TResString MSG_VOID{"MSG_VOID", "Void"};
constinit TResString MSG_WAREHOUSEMUSTEXIST{"MSG_WAREHOUSEMUSTEXIST", "Warehouse must exist"};
constinit TResString MSG_WAREHOUSEMUSTNOTEXIST{"MSG_WAREHOUSEMUSTNOTEXIST", "Warehouse must not exist"};
constinit TResString MSG_WARNCHANGE_ITEM_RSVD{"MSG_WARNCHANGE_ITEM_RSVD", "Warn change item rs vd"};
constinit TResString MSG_WARNCUSTRECPONOVERPAY{"MSG_WARNCUSTRECPONOVERPAY", "Warn customer receipt P on overpay"};
constinit TResString MSG_WARNING{"MSG_WARNING", "Warning"};
constinit TResString MSG_WARNINGEXPENSESOFBILL{"MSG_WARNINGEXPENSESOFBILL", "Warning expenses of bill"};
constinit TResString MSG_WARNING_DELETE_MEMORIZED{"MSG_WARNING_DELETE_MEMORIZED", "Warning delete memorized"};
constinit TResString MSG_WARNING_DELETE_USED_MEMORIZED{"MSG_WARNING_DELETE_USED_MEMORIZED", "Warning delete used memorized"};
constinit TResString MSG_WARNING_FOR_DOUBLE_ITEM{"MSG_WARNING_FOR_DOUBLE_ITEM", "Warning for double item"};
constinit TResString MSG_WARNSNHASNOTCOMPLETELYENTERED{"MSG_WARNSNHASNOTCOMPLETELYENTERED", "Any of Item \"%s\" Serial Number has not been entered.\rDo you wish to complete serial numbers ?"};
constinit TResString MSG_WARN_ACC_TYPE{"MSG_WARN_ACC_TYPE", "Warn account type"};
constinit TResString MSG_WARN_DATA_RANGE_3{"MSG_WARN_DATA_RANGE_3", "%s is not within expected range \ras defined by \"Company info\"."};
constinit TResString MSG_WARN_GLACCNT_1{"MSG_WARN_GLACCNT_1", "Warn GL account 1"};
constinit TResString MSG_WARN_GLACCNT_2{"MSG_WARN_GLACCNT_2", "Do you want to continue ?"};
constinit TResString MSG_WARN_GLACCNT_AR_AP_INV{"MSG_WARN_GLACCNT_AR_AP_INV", "Warn GL account A/R A/P invoice"};
constinit TResString MSG_WARN_GLACCNT_RSVD{"MSG_WARN_GLACCNT_RSVD", "Warn GL account rs vd"};
constinit TResString MSG_WARN_ITEM_RSVD{"MSG_WARN_ITEM_RSVD", "Warn item rs vd"};
constinit TResString MSG_WARN_MORETHANPROJBUDGETQTY{"MSG_WARN_MORETHANPROJBUDGETQTY", "Warn more than project budget qty"};
constinit TResString MSG_WARN_NOREMAININGBUDGETQTY{"MSG_WARN_NOREMAININGBUDGETQTY", "Warn no remaining budget qty"};
constinit TResString MSG_WARN_UNBILLACC_TYPE{"MSG_WARN_UNBILLACC_TYPE", "Warn un bill account type"};
constinit TResString MSG_WARN_UNIT_VALUE{"MSG_WARN_UNIT_VALUE", "Warn unit value"};
constinit TResString MSG_WILLSAVEANDCLOSE{"MSG_WILLSAVEANDCLOSE", "Will save and close"};
constinit TResString MSG_WIPERROR{"MSG_WIPERROR", "WIP error"};
constinit TResString MSG_WIPINVENTORY_ZERO{"MSG_WIPINVENTORY_ZERO", "WIP inventory zero"};
constinit TResString MSG_WOEDETSPECIALORDER{"MSG_WOEDETSPECIALORDER", "WOE detail special order"};
constinit TResString MSG_YEAR_INVALID{"MSG_YEAR_INVALID", "Year invalid"};
constinit TResString MSG_ZERO_COST_NOT_ALLOWED{"MSG_ZERO_COST_NOT_ALLOWED", "Zero cost not allowed"};
constinit TResString MSG_ZERO_NOT_ALLOWED{"MSG_ZERO_NOT_ALLOWED", "Zero %s is not allowed"};
constinit TResString MSG_ZERO_QTYDIFF_NOT_ALLOWED{"MSG_ZERO_QTYDIFF_NOT_ALLOWED", "Zero qty diff not allowed"};
constinit TResString MSG_ZERO_QTY_NOT_ALLOWED{"MSG_ZERO_QTY_NOT_ALLOWED", "Zero qty not allowed"};
constinit TResString MSG_ZERO_RATE_NOT_ALLOWED{"MSG_ZERO_RATE_NOT_ALLOWED", "Zero rate not allowed"};
constinit TResString MENU_ACTIVITIES{"MENU_ACTIVITIES", "Activities"};
constinit TResString MENU_ACTIVITIES_CASHANDBANK{"MENU_ACTIVITIES_CASHANDBANK", "Cash and Bank"};
constinit TResString MENU_ACTIVITIES_CASHANDBANK_BANKRECONCILE{"MENU_ACTIVITIES_CASHANDBANK_BANKRECONCILE", "Bank Reconcile"};
constinit TResString MENU_ACTIVITIES_CASHANDBANK_OTHERDEPOSIT{"MENU_ACTIVITIES_CASHANDBANK_OTHERDEPOSIT", "Other Deposit"};
constinit TResString MENU_ACTIVITIES_CASHANDBANK_OTHERPAYMENT{"MENU_ACTIVITIES_CASHANDBANK_OTHERPAYMENT", "Other Payment"};
constinit TResString MENU_ACTIVITIES_GENERALLEDGER{"MENU_ACTIVITIES_GENERALLEDGER", "General Ledger"};
constinit TResString MENU_ACTIVITIES_GENERALLEDGER_JOURNALVOUCHER{"MENU_ACTIVITIES_GENERALLEDGER_JOURNALVOUCHER", "Journal Voucher"};
constinit TResString MENU_ACTIVITIES_INVENTORY{"MENU_ACTIVITIES_INVENTORY", "Inventory"};
constinit TResString MENU_ACTIVITIES_INVENTORY_CREATEWAREHOUSE{"MENU_ACTIVITIES_INVENTORY_CREATEWAREHOUSE", "Create Warehouse"};
constinit TResString MENU_ACTIVITIES_INVENTORY_GROUPING{"MENU_ACTIVITIES_INVENTORY_GROUPING", "Grouping"};
constinit TResString MENU_ACTIVITIES_INVENTORY_INVENTORYADJUSTMENT{"MENU_ACTIVITIES_INVENTORY_INVENTORYADJUSTMENT", "Inventory Adjustment"};
constinit TResString MENU_ACTIVITIES_INVENTORY_ITEMTRANSFER{"MENU_ACTIVITIES_INVENTORY_ITEMTRANSFER", "Item Transfer"};
constinit TResString MENU_ACTIVITIES_INVENTORY_SELLINGPRICEADJUSTMENT{"MENU_ACTIVITIES_INVENTORY_SELLINGPRICEADJUSTMENT", "Selling Price Adjustment"};
constinit TResString MENU_ACTIVITIES_INVENTORY_TXSERIALNUMBER{"MENU_ACTIVITIES_INVENTORY_TXSERIALNUMBER", "Transaction Serial Number"};
constinit TResString MENU_ACTIVITIES_JOBCOSTING{"MENU_ACTIVITIES_JOBCOSTING", "Job Costing"};
constinit TResString MENU_ACTIVITIES_MANUFACTURE{"MENU_ACTIVITIES_MANUFACTURE", "Manufacture"};
constinit TResString MENU_ACTIVITIES_MANUFACTURE_BILLOFMATERIAL{"MENU_ACTIVITIES_MANUFACTURE_BILLOFMATERIAL", "Bill of Material"};
constinit TResString MENU_ACTIVITIES_MANUFACTURE_CANCELPRODUCTION{"MENU_ACTIVITIES_MANUFACTURE_CANCELPRODUCTION", "Cancel Production"};
constinit TResString MENU_ACTIVITIES_MANUFACTURE_ITEMSSTANDARDCOST{"MENU_ACTIVITIES_MANUFACTURE_ITEMSSTANDARDCOST", "Items Standard Cost"};
constinit TResString MENU_ACTIVITIES_MANUFACTURE_MATERIALADJUSTMENT{"MENU_ACTIVITIES_MANUFACTURE_MATERIALADJUSTMENT", "Material Adjustment"};
constinit TResString MENU_ACTIVITIES_MANUFACTURE_MATERIALRELEASE{"MENU_ACTIVITIES_MANUFACTURE_MATERIALRELEASE", "Material Release"};
constinit TResString MENU_ACTIVITIES_MANUFACTURE_PRODUCTANDMATERIALRESULT{"MENU_ACTIVITIES_MANUFACTURE_PRODUCTANDMATERIALRESULT", "Product and Material Result"};
constinit TResString MENU_ACTIVITIES_MANUFACTURE_STANDARDCONVERSIONCOST{"MENU_ACTIVITIES_MANUFACTURE_STANDARDCONVERSIONCOST", "Standard Conversion Cost"};
constinit TResString MENU_ACTIVITIES_MANUFACTURE_WORKORDER{"MENU_ACTIVITIES_MANUFACTURE_WORKORDER", "Work Order"};
constinit TResString MENU_ACTIVITIES_MANUFACTURE_WORKORDEREXECUTION{"MENU_ACTIVITIES_MANUFACTURE_WORKORDEREXECUTION", "Work Order Execution"};
constinit TResString MENU_ACTIVITIES_MATERIAL_REQUISITION{"MENU_ACTIVITIES_MATERIAL_REQUISITION", "Requisition"};
constinit TResString MENU_ACTIVITIES_NEWFIXEDASSET{"MENU_ACTIVITIES_NEWFIXEDASSET", "New Fixed Asset"};
constinit TResString MENU_ACTIVITIES_PERIODIC{"MENU_ACTIVITIES_PERIODIC", "Periodic"};
constinit TResString MENU_ACTIVITIES_PERIODIC_PERIODEND{"MENU_ACTIVITIES_PERIODIC_PERIODEND", "Period End"};
constinit TResString MENU_ACTIVITIES_PERIODIC_REMINDER{"MENU_ACTIVITIES_PERIODIC_REMINDER", "Reminder"};
constinit TResString MENU_ACTIVITIES_PROJECT_WPACATEGORY{"MENU_ACTIVITIES_PROJECT_WPACATEGORY", "WPA Category"};
constinit TResString MENU_ACTIVITIES_PURCHASE{"MENU_ACTIVITIES_PURCHASE", "Purchase"};
constinit TResString MENU_ACTIVITIES_PURCHASE_PURCHASEINVOICE{"MENU_ACTIVITIES_PURCHASE_PURCHASEINVOICE", "Purchase Invoice"};
constinit TResString MENU_ACTIVITIES_PURCHASE_PURCHASEORDER{"MENU_ACTIVITIES_PURCHASE_PURCHASEORDER", "Purchase Order"};
constinit TResString MENU_ACTIVITIES_PURCHASE_PURCHASERETURN{"MENU_ACTIVITIES_PURCHASE_PURCHASERETURN", "Purchase Return"};
constinit TResString MENU_ACTIVITIES_PURCHASE_RECEIVEITEM{"MENU_ACTIVITIES_PURCHASE_RECEIVEITEM", "Receive Item"};
constinit TResString MENU_ACTIVITIES_PURCHASE_VENDORPAYMENT{"MENU_ACTIVITIES_PURCHASE_VENDORPAYMENT", "Purchase Payment"};
constinit TResString MENU_ACTIVITIES_SALES{"MENU_ACTIVITIES_SALES", "Sales"};
constinit TResString MENU_ACTIVITIES_SALES_ACTIONACTIVITY{"MENU_ACTIVITIES_SALES_ACTIONACTIVITY", "Action Activity"};
constinit TResString MENU_ACTIVITIES_SALES_CUSTOMERCLAIM{"MENU_ACTIVITIES_SALES_CUSTOMERCLAIM", "Customer Claim"};
constinit TResString MENU_ACTIVITIES_SALES_CUSTOMERRECEIPT{"MENU_ACTIVITIES_SALES_CUSTOMERRECEIPT", "Customer Receipt"};
constinit TResString MENU_ACTIVITIES_SALES_DELIVERYORDER{"MENU_ACTIVITIES_SALES_DELIVERYORDER", "Delivery Order"};
constinit TResString MENU_ACTIVITIES_SALES_QUOTATION{"MENU_ACTIVITIES_SALES_QUOTATION", "Quotation"};
constinit TResString MENU_ACTIVITIES_SALES_RMA{"MENU_ACTIVITIES_SALES_RMA", "RMA"};
constinit TResString MENU_ACTIVITIES_SALES_SALESINVOICE{"MENU_ACTIVITIES_SALES_SALESINVOICE", "Sales Invoice"};
constinit TResString MENU_ACTIVITIES_SALES_SALESORDER{"MENU_ACTIVITIES_SALES_SALESORDER", "Sales Order"};
constinit TResString MENU_ACTIVITIES_SALES_SALESRETURN{"MENU_ACTIVITIES_SALES_SALESRETURN", "Sales Return"};
constinit TResString MENU_FILE{"MENU_FILE", "File"};
constinit TResString MENU_FILE_BACKUP{"MENU_FILE_BACKUP", "Backup"};
constinit TResString MENU_FILE_CLOSE{"MENU_FILE_CLOSE", "Close"};
constinit TResString MENU_FILE_CUTOFFCOMPANY{"MENU_FILE_CUTOFFCOMPANY", "Cutoff Company"};
constinit TResString MENU_FILE_EXIT{"MENU_FILE_EXIT", "Exit"};
constinit TResString MENU_FILE_IMPORTCOMPANY{"MENU_FILE_IMPORTCOMPANY", "Import Company"};
constinit TResString MENU_FILE_IMPORTXML{"MENU_FILE_IMPORTXML", "Import XML"};
constinit TResString MENU_FILE_NEWCOMPANY{"MENU_FILE_NEWCOMPANY", "New Company"};
constinit TResString MENU_FILE_OPEN{"MENU_FILE_OPEN", "Open"};
constinit TResString MENU_FILE_REPAIR{"MENU_FILE_REPAIR", "Repair"};
constinit TResString MENU_FILE_RESTORE{"MENU_FILE_RESTORE", "Restore"};
constinit TResString MENU_FILE_SAVEASALIAS{"MENU_FILE_SAVEASALIAS", "Save as Alias"};
constinit TResString MENU_FILE_UNDOIMPORTCOMPANY{"MENU_FILE_UNDOIMPORTCOMPANY", "Undo Import Company"};
constinit TResString MENU_FILE_UPGRADEFROMVER1{"MENU_FILE_UPGRADEFROMVER1", "Upgrade from Version 1"};
constinit TResString MENU_LIST{"MENU_LIST", "List"};
constinit TResString Menu_ListLabourCost{"Menu_ListLabourCost", "Labour Cost"};
constinit TResString Menu_ListLabourCostAdjustment{"Menu_ListLabourCostAdjustment", "Labour Cost Adjustment"};
constinit TResString Menu_ListMaterialStdCost{"Menu_ListMaterialStdCost", "Material Standard Cost"};
constinit TResString Menu_ListMatInUsed{"Menu_ListMatInUsed", "Material In Used"};
constinit TResString Menu_ListProjectCost{"Menu_ListProjectCost", "Project Costs"};
constinit TResString Menu_ListProjectPriceAnalysis{"Menu_ListProjectPriceAnalysis", "Project Price Analysis"};
constinit TResString Menu_ListProjectStdCost{"Menu_ListProjectStdCost", "Project Cost Budget & Price Adj."};
constinit TResString MENU_LIST_CASHANDBANK{"MENU_LIST_CASHANDBANK", "Cash and Bank"};
constinit TResString MENU_LIST_CASHANDBANK_BANKBOOK{"MENU_LIST_CASHANDBANK_BANKBOOK", "Bankbook"};
constinit TResString MENU_LIST_CASHANDBANK_OTHERDEPOSIT{"MENU_LIST_CASHANDBANK_OTHERDEPOSIT", "Other Deposit"};
constinit TResString MENU_LIST_CASHANDBANK_OTHERPAYMENT{"MENU_LIST_CASHANDBANK_OTHERPAYMENT", "Other Payment"};
constinit TResString MENU_LIST_CHARTOFACCOUNT{"MENU_LIST_CHARTOFACCOUNT", "Chart of Account"};
constinit TResString MENU_LIST_CURRENCY{"MENU_LIST_CURRENCY", "Currency"};
constinit TResString MENU_LIST_CUSTOMERS{"MENU_LIST_CUSTOMERS", "Customers"};
constinit TResString MENU_LIST_DEPARTMENT{"MENU_LIST_DEPARTMENT", "Department"};
constinit TResString MENU_LIST_FIXEDASSET{"MENU_LIST_FIXEDASSET", "Fixed Asset"};
constinit TResString MENU_LIST_FIXEDASSET_FISCALFIXEDASSETTYPE{"MENU_LIST_FIXEDASSET_FISCALFIXEDASSETTYPE", "Fiscal Fixed Asset Type"};
constinit TResString MENU_LIST_FIXEDASSET_FIXEDASSETLIST{"MENU_LIST_FIXEDASSET_FIXEDASSETLIST", "Fixed Asset List"};
constinit TResString MENU_LIST_FIXEDASSET_FIXEDASSETTYPE{"MENU_LIST_FIXEDASSET_FIXEDASSETTYPE", "Fixed Asset Type"};
constinit TResString MENU_LIST_GENERALLEDGER{"MENU_LIST_GENERALLEDGER", "General Ledger"};
constinit TResString MENU_LIST_GENERALLEDGER_ACCOUNTBALANCE{"MENU_LIST_GENERALLEDGER_ACCOUNTBALANCE", "Account Balance"};
constinit TResString MENU_LIST_GENERALLEDGER_ACCOUNTBUDGET{"MENU_LIST_GENERALLEDGER_ACCOUNTBUDGET", "Account Budget"};
constinit TResString MENU_LIST_GENERALLEDGER_ACCOUNTHISTORY{"MENU_LIST_GENERALLEDGER_ACCOUNTHISTORY", "Account History"};
constinit TResString MENU_LIST_GENERALLEDGER_JOURNALVOUCHERS{"MENU_LIST_GENERALLEDGER_JOURNALVOUCHERS", "Journal Vouchers"};
constinit TResString MENU_LIST_INVENTORY{"MENU_LIST_INVENTORY", "Inventory"};
constinit TResString MENU_LIST_INVENTORY_ADJUSMENTS{"MENU_LIST_INVENTORY_ADJUSMENTS", "Adjustments"};
constinit TResString MENU_LIST_INVENTORY_ITEMCATEGORIES{"MENU_LIST_INVENTORY_ITEMCATEGORIES", "Item Categories"};
constinit TResString MENU_LIST_INVENTORY_ITEMSBYWAREHOUSES{"MENU_LIST_INVENTORY_ITEMSBYWAREHOUSES", "Items by Warehouses"};
constinit TResString MENU_LIST_INVENTORY_ITEMTRANSFERS{"MENU_LIST_INVENTORY_ITEMTRANSFERS", "Item Transfers"};
constinit TResString MENU_LIST_INVENTORY_SELLINGPRICEADJUSTMENTS{"MENU_LIST_INVENTORY_SELLINGPRICEADJUSTMENTS", "Selling Price Adjustments"};
constinit TResString MENU_LIST_INVENTORY_TXSNENTRIES{"MENU_LIST_INVENTORY_TXSNENTRIES", "Transaction SN Entries"};
constinit TResString MENU_LIST_INVENTORY_WAREHOUSES{"MENU_LIST_INVENTORY_WAREHOUSES", "Warehouses"};
constinit TResString MENU_LIST_ITEMS{"MENU_LIST_ITEMS", "Items"};
constinit TResString MENU_LIST_JOBCOSTING{"MENU_LIST_JOBCOSTING", "Job Costing"};
constinit TResString MENU_LIST_MANUFACTURE{"MENU_LIST_MANUFACTURE", "Manufacture"};
constinit TResString MENU_LIST_MANUFACTURE_BILLOFMATERIALS{"MENU_LIST_MANUFACTURE_BILLOFMATERIALS", "Bill of Materials"};
constinit TResString MENU_LIST_MANUFACTURE_CANCELPRODUCTIONS{"MENU_LIST_MANUFACTURE_CANCELPRODUCTIONS", "Cancel Productions"};
constinit TResString MENU_LIST_MANUFACTURE_CONVERSIONCOSTS{"MENU_LIST_MANUFACTURE_CONVERSIONCOSTS", "Conversion Costs"};
constinit TResString MENU_LIST_MANUFACTURE_ITEMSSTANDARDCOSTS{"MENU_LIST_MANUFACTURE_ITEMSSTANDARDCOSTS", "Items Standard Costs"};
constinit TResString MENU_LIST_MANUFACTURE_MATERIALADJUSTMENTS{"MENU_LIST_MANUFACTURE_MATERIALADJUSTMENTS", "Material Adjustments"};
constinit TResString MENU_LIST_MANUFACTURE_MATERIALRELEASES{"MENU_LIST_MANUFACTURE_MATERIALRELEASES", "Material Releases"};
constinit TResString MENU_LIST_MANUFACTURE_MATERIALRESOURCE{"MENU_LIST_MANUFACTURE_MATERIALRESOURCE", "Material Resource"};
constinit TResString MENU_LIST_MANUFACTURE_PERSONINCHARGE{"MENU_LIST_MANUFACTURE_PERSONINCHARGE", "Person In Charge"};
constinit TResString MENU_LIST_MANUFACTURE_PRODUCTANDMATERIALRESULTS{"MENU_LIST_MANUFACTURE_PRODUCTANDMATERIALRESULTS", "Product and Material Results"};
constinit TResString MENU_LIST_MANUFACTURE_PRODUCTANDMATERIALSTATUS{"MENU_LIST_MANUFACTURE_PRODUCTANDMATERIALSTATUS", "Product and Material Status"};
constinit TResString MENU_LIST_MANUFACTURE_PRODUCTCATEGORIES{"MENU_LIST_MANUFACTURE_PRODUCTCATEGORIES", "Product Categories"};
constinit TResString MENU_LIST_MANUFACTURE_PRODUCTIONDEPARTMENTS{"MENU_LIST_MANUFACTURE_PRODUCTIONDEPARTMENTS", "Production Departments"};
constinit TResString MENU_LIST_MANUFACTURE_PRODUCTREQUEST{"MENU_LIST_MANUFACTURE_PRODUCTREQUEST", "Product Request"};
constinit TResString MENU_LIST_MANUFACTURE_WORKORDEREXECUTIONS{"MENU_LIST_MANUFACTURE_WORKORDEREXECUTIONS", "Work Order Executions"};
constinit TResString MENU_LIST_MANUFACTURE_WORKORDERS{"MENU_LIST_MANUFACTURE_WORKORDERS", "Work Orders"};
constinit TResString MENU_LIST_MEMORIZE{"MENU_LIST_MEMORIZE", "Memorize Transaction"};
constinit TResString MENU_LIST_OTHERS{"MENU_LIST_OTHERS", "Others"};
constinit TResString MENU_LIST_OTHERS_COMISSIONRANGES{"MENU_LIST_OTHERS_COMISSIONRANGES", "Commission Ranges"};
constinit TResString MENU_LIST_OTHERS_CUSTOMERTYPES{"MENU_LIST_OTHERS_CUSTOMERTYPES", "Customer Types"};
constinit TResString MENU_LIST_OTHERS_SALESMEN{"MENU_LIST_OTHERS_SALESMEN", "Salesmen"};
constinit TResString MENU_LIST_OTHERS_SHIPMENTS{"MENU_LIST_OTHERS_SHIPMENTS", "Shipments"};
constinit TResString MENU_LIST_OTHERS_TAXCODES{"MENU_LIST_OTHERS_TAXCODES", "Tax Codes"};
constinit TResString MENU_LIST_OTHERS_TERMS{"MENU_LIST_OTHERS_TERMS", "Terms"};
constinit TResString MENU_LIST_PROJECT{"MENU_LIST_PROJECT", "Project"};
constinit TResString MENU_LIST_PROJECT_WPACATEGORIES{"MENU_LIST_PROJECT_WPACATEGORIES", "WPA Categories"};
constinit TResString MENU_LIST_PURCHASES{"MENU_LIST_PURCHASES", "Purchases"};
constinit TResString MENU_LIST_PURCHASES_PURCHASEINVOICES{"MENU_LIST_PURCHASES_PURCHASEINVOICES", "Purchase Invoices"};
constinit TResString MENU_LIST_PURCHASES_PURCHASEORDERS{"MENU_LIST_PURCHASES_PURCHASEORDERS", "Purchase Orders"};
constinit TResString MENU_LIST_PURCHASES_PURCHASERETURNS{"MENU_LIST_PURCHASES_PURCHASERETURNS", "Purchase Returns"};
constinit TResString MENU_LIST_PURCHASES_RECEIVEITEMS{"MENU_LIST_PURCHASES_RECEIVEITEMS", "Receive Items"};
constinit TResString MENU_LIST_PURCHASES_VENDORPAYMENTS{"MENU_LIST_PURCHASES_VENDORPAYMENTS", "Vendor Payments"};
constinit TResString MENU_LIST_PURCHASE_REQUISITION{"MENU_LIST_PURCHASE_REQUISITION", "Requisition"};
constinit TResString MENU_LIST_RECURRING{"MENU_LIST_RECURRING", "Recurring"};
constinit TResString MENU_LIST_SALES{"MENU_LIST_SALES", "Sales"};
constinit TResString MENU_LIST_SALES_ACTIONACTIVITY{"MENU_LIST_SALES_ACTIONACTIVITY", "Action Activity"};
constinit TResString MENU_LIST_SALES_CUSTOMERRECEIPTS{"MENU_LIST_SALES_CUSTOMERRECEIPTS", "Customer Receipts"};
constinit TResString MENU_LIST_SALES_DELIVERYORDERS{"MENU_LIST_SALES_DELIVERYORDERS", "Delivery Orders"};
constinit TResString MENU_LIST_SALES_QUOTATIONS{"MENU_LIST_SALES_QUOTATIONS", "Quotations"};
constinit TResString MENU_LIST_SALES_RMA{"MENU_LIST_SALES_RMA", "RMA"};
constinit TResString MENU_LIST_SALES_SALESINVOICES{"MENU_LIST_SALES_SALESINVOICES", "Sales Invoices"};
constinit TResString MENU_LIST_SALES_SALESORDERS{"MENU_LIST_SALES_SALESORDERS", "Sales Orders"};
constinit TResString MENU_LIST_SALES_SALESRETURNS{"MENU_LIST_SALES_SALESRETURNS", "Sales Returns"};
constinit TResString MENU_LIST_TAXNUMBER{"MENU_LIST_TAXNUMBER", "Tax Number"};
constinit TResString MENU_LIST_VENDORS{"MENU_LIST_VENDORS", "Vendors"};
constinit TResString MENU_RECURRING{"MENU_RECURRING", "Recurring"};
constinit TResString MENU_REPORTS{"MENU_REPORTS", "Reports"};
constinit TResString MENU_REPORTS_ACCOUNTPAYABLE{"MENU_REPORTS_ACCOUNTPAYABLE", "Account Payable"};
constinit TResString MENU_REPORTS_ACCOUNTRECEIVABLE{"MENU_REPORTS_ACCOUNTRECEIVABLE", "Account Receivable"};
constinit TResString MENU_REPORTS_AUDIT{"MENU_REPORTS_AUDIT", "Audit"};
constinit TResString MENU_REPORTS_CASHANDBANK{"MENU_REPORTS_CASHANDBANK", "Cash and Bank"};
constinit TResString MENU_REPORTS_CUSTOMFINANCIALSTATEMENT{"MENU_REPORTS_CUSTOMFINANCIALSTATEMENT", "Custom Financial Statement"};
constinit TResString MENU_REPORTS_DEPARTMENTREPORT{"MENU_REPORTS_DEPARTMENTREPORT", "Department Report"};
constinit TResString MENU_REPORTS_DESIGNEDREPORTFILES{"MENU_REPORTS_DESIGNEDREPORTFILES", "Designed Report Files"};
constinit TResString MENU_REPORTS_FASTREPORTFILES{"MENU_REPORTS_FASTREPORTFILES", "Fast Report Files"};
constinit TResString MENU_REPORTS_FINANCIALSTATEMENT{"MENU_REPORTS_FINANCIALSTATEMENT", "Financial Statement"};
constinit TResString MENU_REPORTS_FIXEDASSET{"MENU_REPORTS_FIXEDASSET", "Fixed Asset"};
constinit TResString MENU_REPORTS_GENERALLEDGER{"MENU_REPORTS_GENERALLEDGER", "General Ledger"};
constinit TResString MENU_REPORTS_GRAPHICALFINANCIALANALYSIS{"MENU_REPORTS_GRAPHICALFINANCIALANALYSIS", "Graphical Financial Analysis"};
constinit TResString MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_BALANCESHEET{"MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_BALANCESHEET", "Balance Sheet"};
constinit TResString MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_CASHFLOW{"MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_CASHFLOW", "Cash Flow"};
constinit TResString MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_DUPONTSYSTEM{"MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_DUPONTSYSTEM", "Dupont System"};
constinit TResString MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_INCOMESTATEMENT{"MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_INCOMESTATEMENT", "Income Statement"};
constinit TResString MENU_REPORTS_INVENTORY{"MENU_REPORTS_INVENTORY", "Inventory"};
constinit TResString MENU_REPORTS_JOBCOSTING{"MENU_REPORTS_JOBCOSTING", "Job Costing"};
constinit TResString MENU_REPORTS_MANUFACTURING{"MENU_REPORTS_MANUFACTURING", "Manufacturing"};
constinit TResString MENU_REPORTS_MEMORIZEDREPORT{"MENU_REPORTS_MEMORIZEDREPORT", "Memorized Report"};
constinit TResString MENU_REPORTS_OTHERREPORT{"MENU_REPORTS_OTHERREPORT", "Other Report"};
constinit TResString MENU_REPORTS_PPN{"MENU_REPORTS_PPN", "PPN"};
constinit TResString MENU_REPORTS_PROJECTREPORT{"MENU_REPORTS_PROJECTREPORT", "Project Report"};
constinit TResString MENU_REPORTS_PURCHASE{"MENU_REPORTS_PURCHASE", "Purchase"};
constinit TResString MENU_REPORTS_SALES{"MENU_REPORTS_SALES", "Sales"};
constinit TResString MENU_REPORTS_SPTTAHUNAN{"MENU_REPORTS_SPTTAHUNAN", "SPT Tahun an"};
constinit TResString MENU_REPORTS_TAXATIONREPORT{"MENU_REPORTS_TAXATIONREPORT", "Taxation Report"};
constinit TResString MENU_REPORTS_WAREHOUSE{"MENU_REPORTS_WAREHOUSE", "Warehouse"};
constinit TResString MENU_SETUP{"MENU_SETUP", "Setup"};
constinit TResString MENU_SETUP_CHANGEPASSWORD{"MENU_SETUP_CHANGEPASSWORD", "Change Password"};
constinit TResString MENU_SETUP_COMPANYINFO{"MENU_SETUP_COMPANYINFO", "Company Info"};
constinit TResString MENU_SETUP_FORMTEMPLATE{"MENU_SETUP_FORMTEMPLATE", "Form Template"};
constinit TResString MENU_SETUP_PREFERENCES{"MENU_SETUP_PREFERENCES", "Preferences"};
constinit TResString MENU_SETUP_QUICKSETUP{"MENU_SETUP_QUICKSETUP", "Quick Setup"};
constinit TResString MENU_SETUP_USERPROFILE{"MENU_SETUP_USERPROFILE", "User Profile"};
constinit TResString T_ADJACCOUNT{"T_ADJACCOUNT", "Adj. Account"};
constinit TResString T_ADJDATE{"T_ADJDATE", "Adj. Date"};
constinit TResString T_ADJNO{"T_ADJNO", "Adj. No."};
constinit TResString T_ADJ_ACCOUNT{"T_ADJ_ACCOUNT", "Adj. Account"};
constinit TResString T_ADJ_DATE{"T_ADJ_DATE", "Adjustment Date"};
constinit TResString T_ADJ_NO{"T_ADJ_NO", "Adjustment No."};
constinit TResString T_APPLYFROMCREDIT{"T_APPLYFROMCREDIT", "Apply from Credit"};
constinit TResString T_APPROVEDBY{"T_APPROVEDBY", "Approved By"};
constinit TResString T_BANKBAL{"T_BANKBAL", "Bank Balance"};
constinit TResString T_CHARGE_TO_VEND{"T_CHARGE_TO_VEND", "Charge to Vendor"};
constinit TResString T_CHARGE_TO_VENDOR{"T_CHARGE_TO_VENDOR", "Charge to Vendor"};
constinit TResString T_CHEQUENO{"T_CHEQUENO", "Cheque No."};
constinit TResString T_CLOSED{"T_CLOSED", "Closed"};
constinit TResString T_COST{"T_COST", "Cost"};
constinit TResString T_CURRENCY{"T_CURRENCY", "Currency"};
constinit TResString T_CURRENTQTY{"T_CURRENTQTY", "Current Qty"};
constinit TResString T_CURRENTVALUE{"T_CURRENTVALUE", "Current Value"};
constinit TResString T_CUSTCONTACT{"T_CUSTCONTACT", "Customer Contact"};
constinit TResString T_CUSTEMAIL{"T_CUSTEMAIL", "Customer Email"};
constinit TResString T_CUSTFAX{"T_CUSTFAX", "Customer Fax"};
constinit TResString T_CUSTPHONE{"T_CUSTPHONE", "Customer Phone"};
constinit TResString T_CUSTRECEIPT{"T_CUSTRECEIPT", "Customer Receipt"};
constinit TResString T_CUSTTAXABLE{"T_CUSTTAXABLE", "Customer Taxable"};
constinit TResString T_CUSTWEBPAGE{"T_CUSTWEBPAGE", "Customer Web Page"};
constinit TResString T_CUST_CONTACT{"T_CUST_CONTACT", "Customer Contact"};
constinit TResString T_CUST_PHONE{"T_CUST_PHONE", "Customer Phone"};
constinit TResString T_CUST_TAXABLE{"T_CUST_TAXABLE", "Customer Taxable"};
constinit TResString T_DATE{"T_DATE", "Date:"};
constinit TResString T_DEFCOST{"T_DEFCOST", "Def Cost"};
constinit TResString T_DEFQTY{"T_DEFQTY", "Default Qty"};
constinit TResString T_DEFUNIT{"T_DEFUNIT", "Default Unit"};
constinit TResString T_DEF_COST{"T_DEF_COST", "Def.Cost"};
constinit TResString T_DEF_QTY{"T_DEF_QTY", "Def.Qty"};
constinit TResString T_DEF_UNIT{"T_DEF_UNIT", "Def.Unit"};
constinit TResString T_DELIVERYORDER{"T_DELIVERYORDER", "Delivery Order"};
constinit TResString T_DEPOSITBY{"T_DEPOSITBY", "Deposit by"};
constinit TResString T_DESCRIPTION{"T_DESCRIPTION", "Description"};
constinit TResString T_DISCACCNT{"T_DISCACCNT", "Disc.Accnt."};
constinit TResString T_DISCAMT{"T_DISCAMT", "Discount Amt"};
constinit TResString T_DISCDATE{"T_DISCDATE", "Disc.Date"};
constinit TResString T_DISCINV{"T_DISCINV", "Discount Invoice"};
constinit TResString T_DISCITMAMT{"T_DISCITMAMT", "Disc.Itm.Amt"};
constinit TResString T_DISC_AMT{"T_DISC_AMT", "Disc.Amount"};
constinit TResString T_DISC_DATE{"T_DISC_DATE", "Discount Date"};
constinit TResString T_DISC_ITMAMT{"T_DISC_ITMAMT", "Disc Itm Amt"};
constinit TResString T_DISTAMOUNT{"T_DISTAMOUNT", "Distribution Amount"};
constinit TResString T_DIST_AMOUNT{"T_DIST_AMOUNT", "Distribution Amount"};
constinit TResString T_EQUIVAMOUNT{"T_EQUIVAMOUNT", "Equiv Amount"};
constinit TResString T_EQUIV_AMOUNT{"T_EQUIV_AMOUNT", "Equiv Amount"};
constinit TResString T_ESTFREIGHT{"T_ESTFREIGHT", "Estimated Freight"};
constinit TResString T_EXISTINGCREDITS{"T_EXISTINGCREDITS", "Existing Credits"};
constinit TResString T_FISCALPMT{"T_FISCALPMT", "Fiscal Payment"};
constinit TResString T_FREIGHT{"T_FREIGHT", "Freight"};
constinit TResString T_FREIGHTACCOUNT{"T_FREIGHTACCOUNT", "Freight Account"};
constinit TResString T_GROSSITMAMT{"T_GROSSITMAMT", "Gross Itm Amt"};
constinit TResString T_INCTAX{"T_INCTAX", "Inclusive Tax"};
constinit TResString T_INC_TAX{"T_INC_TAX", "Inclusive Tax"};
constinit TResString T_INVDATE{"T_INVDATE", "Inv Date"};
constinit TResString T_INVDODATE{"T_INVDODATE", "Invoice Do Date"};
constinit TResString T_INVTAXNO{"T_INVTAXNO", "Inv. Tax No."};
constinit TResString T_ITEMUNIT{"T_ITEMUNIT", "Item Unit"};
constinit TResString T_NEWQTY{"T_NEWQTY", "New Qty"};
constinit TResString T_NEWVALUE{"T_NEWVALUE", "New Value"};
constinit TResString T_ORDERBY{"T_ORDERBY", "Order by"};
constinit TResString T_ORDER_BY{"T_ORDER_BY", "Order by"};
constinit TResString T_OVERPAY{"T_OVERPAY", "Overpay"};
constinit TResString T_PAIDBY{"T_PAIDBY", "Paid By"};
constinit TResString T_PONO{"T_PONO", "PO No."};
constinit TResString T_PREPAREDBY{"T_PREPAREDBY", "Prepared By"};
constinit TResString T_PRIMEAMT{"T_PRIMEAMT", "Prime Amount"};
constinit TResString T_QTYDIFF{"T_QTYDIFF", "Qty Diff."};
constinit TResString T_QTYDIFFERENT{"T_QTYDIFFERENT", "Qty Different"};
constinit TResString T_QUOTENO{"T_QUOTENO", "Quote No."};
constinit TResString T_RECEIPTINVDATE{"T_RECEIPTINVDATE", "Receipt/Inv Date"};
constinit TResString T_RECEIPTINVNO{"T_RECEIPTINVNO", "Receipt/&Inv.No."};
constinit TResString T_RECEIVED{"T_RECEIVED", "Received"};
constinit TResString T_RECEIVEDBY{"T_RECEIVEDBY", "Received By"};
constinit TResString T_RECEIVEDFROM{"T_RECEIVEDFROM", "Received from"};
constinit TResString T_REVIEWEDBY{"T_REVIEWEDBY", "Reviewed By"};
constinit TResString T_RINO{"T_RINO", "RI No."};
constinit TResString T_SEQNO{"T_SEQNO", "Sequence No."};
constinit TResString T_SHIPPED{"T_SHIPPED", "Shipped"};
constinit TResString T_SHIPPEDBY{"T_SHIPPEDBY", "Shipped by"};
constinit TResString T_SONO{"T_SONO", "SO No."};
constinit TResString T_STRDONO{"T_STRDONO", "St Rd Ono"};
constinit TResString T_SUBTOTDISC{"T_SUBTOTDISC", "Sub Tot Disc"};
constinit TResString T_SUBTOTFREIGHT{"T_SUBTOTFREIGHT", "Sub Tot Freight"};
constinit TResString T_SUBTOTTAX{"T_SUBTOTTAX", "Sub Tot Tax"};
constinit TResString T_SUBTOT_DISC{"T_SUBTOT_DISC", "Sub Tot After Disc"};
constinit TResString T_SUBTOT_FREIGHT{"T_SUBTOT_FREIGHT", "Sub Tot After Freight"};
constinit TResString T_SUBTOT_TAX{"T_SUBTOT_TAX", "Sub Tot After Tax"};
constinit TResString T_TERMS{"T_TERMS", "Ter&ms"};
constinit TResString T_TITLEPI{"T_TITLEPI", "Purchase Inv"};
constinit TResString T_TITLERI{"T_TITLERI", "Recv.Item"};
constinit TResString T_TOTADJQTY{"T_TOTADJQTY", "Tot Adj Qty"};
constinit TResString T_TOTALDEPOSIT{"T_TOTALDEPOSIT", "Total Deposit"};
constinit TResString T_TOTALDISC{"T_TOTALDISC", "Total Discount"};
constinit TResString T_TOTALINV{"T_TOTALINV", "Total Invoice"};
constinit TResString T_TOTALORDER{"T_TOTALORDER", "Total Order"};
constinit TResString T_TOTALPAID{"T_TOTALPAID", "Total Paid"};
constinit TResString T_TOTALPAYMENT{"T_TOTALPAYMENT", "Total Payment"};
constinit TResString T_TOTALRETURN{"T_TOTALRETURN", "Total Return"};
constinit TResString T_TOTAL_DISC{"T_TOTAL_DISC", "Total Discount: "};
constinit TResString T_TOTAL_JOBCOST{"T_TOTAL_JOBCOST", "Total Job Cost"};
constinit TResString T_TOTAL_PAYMENT{"T_TOTAL_PAYMENT", "Total Payment: "};
constinit TResString T_TOTDISC{"T_TOTDISC", "Total Discount"};
constinit TResString T_TOTEXP{"T_TOTEXP", "Tot.Expense"};
constinit TResString T_TOTEXPENSE{"T_TOTEXPENSE", "Total Expense"};
constinit TResString T_TOTITM{"T_TOTITM", "Total Item"};
constinit TResString T_TOTITMAMT{"T_TOTITMAMT", "Tot Itm Amt"};
constinit TResString T_TOTQTY{"T_TOTQTY", "Total Quantity"};
constinit TResString T_TOT_ADJQTY{"T_TOT_ADJQTY", "Total Adj Qty"};
constinit TResString T_TOT_ITMAMT{"T_TOT_ITMAMT", "Total Item Amount"};
constinit TResString T_TRANSFERREDBY{"T_TRANSFERREDBY", "Transferred By"};
constinit TResString T_VALDIFF{"T_VALDIFF", "Value Diff."};
constinit TResString T_VALDIFFERENT{"T_VALDIFFERENT", "Value Different"};
constinit TResString T_VENDCONTACT{"T_VENDCONTACT", "Vend. Contact"};
constinit TResString T_VENDEMAIL{"T_VENDEMAIL", "Vendor Email"};
constinit TResString T_VENDFAX{"T_VENDFAX", "Vendor Fax"};
constinit TResString T_VENDORPAYMENT{"T_VENDORPAYMENT", "Purchase Payment"};
constinit TResString T_VENDPHONE{"T_VENDPHONE", "Vend. Phone"};
constinit TResString T_VENDSHIPMENT{"T_VENDSHIPMENT", "Vendor Shipment"};
constinit TResString T_VENDTAXABLE{"T_VENDTAXABLE", "Vendor is Taxable"};
constinit TResString T_VENDWEBPAGE{"T_VENDWEBPAGE", "Vend. Web Page"};
constinit TResString T_VEND_CONTACT{"T_VEND_CONTACT", "Vendor Contact"};
constinit TResString T_VEND_PHONE{"T_VEND_PHONE", "Vendor Phone"};
constinit TResString T_VEND_SHIPMENT{"T_VEND_SHIPMENT", "Ship Via Vendor"};
constinit TResString T_VEND_TAXABLE{"T_VEND_TAXABLE", "Vendor is Ta&xable"};
constinit TResString T_VOIDCHEQUE{"T_VOIDCHEQUE", "Void Cheque"};
constinit TResString S_APPLYTOITEM{"S_APPLYTOITEM", "Apply to Item"};
constinit TResString S_BANKBOOK{"S_BANKBOOK", "Bankbook"};
constinit TResString S_BANKRECON{"S_BANKRECON", "Bank Reconciliation"};
constinit TResString S_BANKTRANSFER{"S_BANKTRANSFER", "Bank Transfer"};
constinit TResString S_BIILEDIN{"S_BIILEDIN", "Bi Il Ed in"};
constinit TResString S_BILL{"S_BILL", "Bill"};
constinit TResString S_BOM{"S_BOM", "Bill of Material"};
constinit TResString S_BOMNew{"S_BOMNew", "New Bill of Material"};
constinit TResString S_CANNOT_CHANGE_TO_AQTY{"S_CANNOT_CHANGE_TO_AQTY", "Cannot change to a qty"};
constinit TResString S_CASHBANK{"S_CASHBANK", "Cash And Bank"};
constinit TResString S_CHEQUEAMT{"S_CHEQUEAMT", "Cheque Amount"};
constinit TResString S_CHEQUEINVOICE{"S_CHEQUEINVOICE", "Cheque Invoice"};
constinit TResString S_CHEQUENO{"S_CHEQUENO", "Cheque No."};
constinit TResString S_CHEQUEPO{"S_CHEQUEPO", "Cheque PO"};
constinit TResString S_COA{"S_COA", "COA"};
constinit TResString S_COMPANYINFO{"S_COMPANYINFO", "Company Info"};
constinit TResString S_CREDIT{"S_CREDIT", "Credit"};
constinit TResString S_CUSTTAXABLE{"S_CUSTTAXABLE", "Customer Taxable"};
constinit TResString S_DATE{"S_DATE", "Date"};
constinit TResString S_DEBIT{"S_DEBIT", "Debit"};
constinit TResString S_DELIVERYDATE{"S_DELIVERYDATE", "Delivery Date"};
constinit TResString S_DISC{"S_DISC", "Disc %"};
constinit TResString S_DONOT_SHOW_MESSAGE{"S_DONOT_SHOW_MESSAGE", "Do not show this message anymore"};
constinit TResString S_DP{"S_DP", "DP"};
constinit TResString S_DUE{"S_DUE", "Due"};
constinit TResString S_EXPECTDATE{"S_EXPECTDATE", "Expected Date"};
constinit TResString S_EXPENSE{"S_EXPENSE", "Expense"};
constinit TResString S_FINAN_STATEMENT{"S_FINAN_STATEMENT", "Fin an Statement"};
constinit TResString S_FINISH{"S_FINISH", "Finish"};
constinit TResString S_FISCALPMT{"S_FISCALPMT", "Fiscal Payment"};
constinit TResString S_FIXED_ASSET{"S_FIXED_ASSET", "Fixed Assets"};
constinit TResString S_FIXED_ASSET_LIST{"S_FIXED_ASSET_LIST", "Fixed Asset List"};
constinit TResString S_FORMNO{"S_FORMNO", "Form No."};
constinit TResString S_FREIGHT{"S_FREIGHT", "Freight"};
constinit TResString S_GENERAL_LEDGER{"S_GENERAL_LEDGER", "General Ledger"};
constinit TResString S_INC_TAX{"S_INC_TAX", "Inclusive Tax"};
constinit TResString S_INVDATE{"S_INVDATE", "Invoice Date"};
constinit TResString S_INVOICE{"S_INVOICE", "Invoice"};
constinit TResString S_ITEM{"S_ITEM", "Item"};
constinit TResString S_ITEMDESC{"S_ITEMDESC", "Item Descrip'n"};
constinit TResString S_ITEMDISC{"S_ITEMDISC", "Item Discount"};
constinit TResString S_ITEMLIST{"S_ITEMLIST", "Item List"};
constinit TResString S_ITEMONLY{"S_ITEMONLY", "Item Only"};
constinit TResString S_ITEM_ONLY{"S_ITEM_ONLY", "Item Only"};
constinit TResString S_LIST{"S_LIST", "List"};
constinit TResString S_MANUFACTURE{"S_MANUFACTURE", "Manufacture"};
constinit TResString S_MEMO{"S_MEMO", "Memo"};
constinit TResString S_MOH{"S_MOH", "MOH"};
constinit TResString S_MORE{"S_MORE", "More"};
constinit TResString S_NEWINVOICE{"S_NEWINVOICE", "New Invoice"};
constinit TResString S_NEWITEMONLY{"S_NEWITEMONLY", "New Item Only"};
constinit TResString S_NEW_FIXED_ASSET{"S_NEW_FIXED_ASSET", "New Fixed Asset"};
constinit TResString S_NEXT{"S_NEXT", "Next"};
constinit TResString S_NO{"S_NO", "No"};
constinit TResString S_NOTES{"S_NOTES", "Notes"};
constinit TResString S_NOTYET{"S_NOTYET", "Not Yet"};
constinit TResString S_ORDERBY{"S_ORDERBY", "Order by"};
constinit TResString S_OWING{"S_OWING", "Owing"};
constinit TResString S_PAIDFROM{"S_PAIDFROM", "Paid From"};
constinit TResString S_PAY{"S_PAY", "Pay"};
constinit TResString S_PAYEE{"S_PAYEE", "Payee"};
constinit TResString S_PAYMENT{"S_PAYMENT", "Payment"};
constinit TResString S_PAYMENTINVOICE{"S_PAYMENTINVOICE", "Payment Invoice"};
constinit TResString S_PAYMENTSO{"S_PAYMENTSO", "Payment SO"};
constinit TResString S_PINO{"S_PINO", "Purchase Inv.No."};
constinit TResString S_PMTAMT{"S_PMTAMT", "Payment Amount"};
constinit TResString S_PODATE{"S_PODATE", "PO Date"};
constinit TResString S_POHISTORY{"S_POHISTORY", "PO History"};
constinit TResString S_PONO{"S_PONO", "PO No."};
constinit TResString S_PONUM{"S_PONUM", "PO Number"};
constinit TResString S_PREVIEW{"S_PREVIEW", "Preview"};
constinit TResString S_PROD_ORDER{"S_PROD_ORDER", "Production Order"};
constinit TResString S_PURCHASE{"S_PURCHASE", "Purchase"};
constinit TResString S_PURCHASEORDER{"S_PURCHASEORDER", "Purchase Order"};
constinit TResString S_Purchase_Price{"S_Purchase_Price", "Purchase Price"};
constinit TResString S_PX{"S_PX", "Px"};
constinit TResString S_QTY{"S_QTY", "Qty"};
constinit TResString S_QTY_ORDERED{"S_QTY_ORDERED", "Qty Ordered"};
constinit TResString S_QTY_RECEIVED{"S_QTY_RECEIVED", "Qty Received"};
constinit TResString S_QUOTEDATE{"S_QUOTEDATE", "Quote Date"};
constinit TResString S_QUOTEHISTORY{"S_QUOTEHISTORY", "Quote History"};
constinit TResString S_QUOTENO{"S_QUOTENO", "Quote No."};
constinit TResString S_QUOTETO{"S_QUOTETO", "Quote to"};
constinit TResString S_RECEIPTDATE{"S_RECEIPTDATE", "Receive Date"};
constinit TResString S_RECEIPTNO{"S_RECEIPTNO", "Receipt No."};
constinit TResString S_RECEIVENO{"S_RECEIVENO", "Receive No."};
constinit TResString S_REMINDER{"S_REMINDER", "Reminder"};
constinit TResString S_REQUIREDDATE{"S_REQUIREDDATE", "Required Date"};
constinit TResString S_REQUISITIONDATE{"S_REQUISITIONDATE", "Request Date"};
constinit TResString S_REQUISITIONNO{"S_REQUISITIONNO", "Request No."};
constinit TResString S_RESERVED{"S_RESERVED", "Reserved"};
constinit TResString S_RESV{"S_RESV", "Re SV"};
constinit TResString S_RETDATE{"S_RETDATE", "Return Date"};
constinit TResString S_RETURNNO{"S_RETURNNO", "Return No."};
constinit TResString S_SALES{"S_SALES", "Sales"};
constinit TResString S_SAY{"S_SAY", "Say"};
constinit TResString S_Selling_Price{"S_Selling_Price", "Selling Price"};
constinit TResString S_SETSALEPRICE{"S_SETSALEPRICE", "Set Sale Price"};
constinit TResString S_SET_RATE{"S_SET_RATE", "Set Rate"};
constinit TResString S_SHIPDATE{"S_SHIPDATE", "Ship Date"};
constinit TResString S_SHIPTO{"S_SHIPTO", "Ship To"};
constinit TResString S_SICMHISTORY{"S_SICMHISTORY", "SI CM History"};
constinit TResString S_SINO{"S_SINO", "SI No."};
constinit TResString S_SODATE{"S_SODATE", "SO Date"};
constinit TResString S_SOHISTORY{"S_SOHISTORY", "SO History"};
constinit TResString S_SONUM{"S_SONUM", "SO Number"};
constinit TResString S_SRNUM{"S_SRNUM", "SR Number"};
constinit TResString S_SUBTOTAL{"S_SUBTOTAL", "Sub Total"};
constinit TResString S_SUGGESTEDSUPPLIER{"S_SUGGESTEDSUPPLIER", "Suggested Supplier"};
constinit TResString S_TAX{"S_TAX", "Tax"};
constinit TResString S_TERMS{"S_TERMS", "Terms"};
constinit TResString S_TITLE{"S_TITLE", "Title"};
constinit TResString S_TOTALDP{"S_TOTALDP", "Total DP"};
constinit TResString S_TotalOf{"S_TotalOf", "Total of "};
constinit TResString S_TOTALOWING{"S_TOTALOWING", "Total Owing"};
constinit TResString S_TRANSFERFR{"S_TRANSFERFR", "Transfer From"};
constinit TResString S_TRANSFERTO{"S_TRANSFERTO", "Transfer To"};
constinit TResString S_VEND_ADDR{"S_VEND_ADDR", "Vendor Addr."};
constinit TResString S_VEND_TAXABLE{"S_VEND_TAXABLE", "Vendor taxable"};
constinit TResString S_VOIDCHEQUE{"S_VOIDCHEQUE", "Void Cheque"};
constinit TResString S_VOUCHERNO{"S_VOUCHERNO", "Voucher No."};
constinit TResString strAccountName{"strAccountName", "Account Name"};
constinit TResString strAccountNo{"strAccountNo", "Account No."};
constinit TResString strAnnounce{"strAnnounce", "Announce"};
constinit TResString StrAnualSales{"StrAnualSales", "Annual Sales"};
constinit TResString StrApril{"StrApril", "April"};
constinit TResString StrAudit{"StrAudit", "Audit"};
constinit TResString StrAugust{"StrAugust", "August"};
constinit TResString strBackupCaption{"strBackupCaption", "Backup Caption"};
constinit TResString strBackupFailed{"strBackupFailed", "Backup Failed"};
constinit TResString strBackupSucceeded{"strBackupSucceeded", "Backup Succeeded"};
constinit TResString strBackupTo{"strBackupTo", "Backup to"};
constinit TResString StrBefore{"StrBefore", "Before"};
constinit TResString StrCapImport{"StrCapImport", "Cap Import"};
constinit TResString strCaption{"strCaption", "Caption"};
constinit TResString StrCategory{"StrCategory", "Product Category"};
constinit TResString strChecking{"strChecking", "Checking"};
constinit TResString strCloseBeforeRepair{"strCloseBeforeRepair", "Close Before Repair"};
constinit TResString strCloseBeforeRestore{"strCloseBeforeRestore", "Close Before Restore"};
constinit TResString StrConfirmToChange{"StrConfirmToChange", "Confirm to change"};
constinit TResString strCreateDatabase{"strCreateDatabase", "Create Database"};
constinit TResString strCurrency{"strCurrency", "Currency"};
constinit TResString StrCustomerNumber{"StrCustomerNumber", "Customer Number"};
constinit TResString StrDailyPurch{"StrDailyPurch", "Daily Purchase"};
constinit TResString StrDecember{"StrDecember", "December"};
constinit TResString strDefUnit{"strDefUnit", "Default Unit"};
constinit TResString strDeliveryNo{"strDeliveryNo", "Delivery No."};
constinit TResString strDepositto{"strDepositto", "Deposit to"};
constinit TResString StrDeptBudget{"StrDeptBudget", "Department Budget"};
constinit TResString strDiscount{"strDiscount", "Discount"};
constinit TResString strDiscountInv{"strDiscountInv", "Discount Invoice"};
constinit TResString strDM{"strDM", "DM"};
constinit TResString strDownPayment{"strDownPayment", "Down Payment"};
constinit TResString strErrorCreateDBSchema{"strErrorCreateDBSchema", "Error create database schema"};
constinit TResString strExecutedQty{"strExecutedQty", "Executed Qty"};
constinit TResString StrFebruary{"StrFebruary", "February"};
constinit TResString strFixing{"strFixing", "Fixing"};
constinit TResString strFrom{"strFrom", "From"};
constinit TResString strGLPeriod{"strGLPeriod", "GL Period"};
constinit TResString StrImportFileTemplate{"StrImportFileTemplate", "Import File Template"};
constinit TResString strInvoiceAmount{"strInvoiceAmount", "Invoice Amount"};
constinit TResString strInvoiceNo{"strInvoiceNo", "Invoice No."};
constinit TResString strItemNo{"strItemNo", "Item No."};
constinit TResString strItemType{"strItemType", "Item Type"};
constinit TResString StrJanuary{"StrJanuary", "January"};
constinit TResString StrJuly{"StrJuly", "July"};
constinit TResString StrJune{"StrJune", "June"};
constinit TResString strLineHeading{"strLineHeading", "Line Heading"};
constinit TResString strLineType{"strLineType", "Type"};
constinit TResString StrMarch{"StrMarch", "March"};
constinit TResString strMATERIALBOM{"strMATERIALBOM", "Material BOM"};
constinit TResString StrMatInUsed{"StrMatInUsed", "Material In Used"};
constinit TResString StrMay{"StrMay", "May"};
constinit TResString strMsg{"strMsg", "You do not have the right to access this menu\rAsk your supervisor"};
constinit TResString strMsgCannotView{"strMsgCannotView", "Cannot view"};
constinit TResString StrMsgConfirmResetReportLayout{"StrMsgConfirmResetReportLayout", "Confirm reset report layout"};
constinit TResString StrMsgConfirmSaveReportLayout{"StrMsgConfirmSaveReportLayout", "Confirm save report layout"};
constinit TResString StrMsgReportLayoutSaved{"StrMsgReportLayoutSaved", "Report layout saved"};
constinit TResString StrNetIncome{"StrNetIncome", "Net Income"};
constinit TResString strNewCompanyDialogTitle{"strNewCompanyDialogTitle", "New Company Database"};
constinit TResString strNewItem{"strNewItem", "New Item"};
constinit TResString strNewPasswordMustHaveValue{"strNewPasswordMustHaveValue", "New password must have value"};
constinit TResString strNewWOExecution{"strNewWOExecution", "New WO Execution"};
constinit TResString strNewWorkOrder{"strNewWorkOrder", "New Work Order"};
constinit TResString strNoCompanyCreated{"strNoCompanyCreated", "No Company Created"};
constinit TResString strNoCompanyOpen{"strNoCompanyOpen", "No Company Open"};
constinit TResString strNoprob{"strNoprob", "No PR OB"};
constinit TResString STRNOTREPOTFILETYPE{"STRNOTREPOTFILETYPE", "Not report ot file type"};
constinit TResString StrNovember{"StrNovember", "November"};
constinit TResString StrOctober{"StrOctober", "October"};
constinit TResString strOldPasswordError{"strOldPasswordError", "Old password error"};
constinit TResString strOpenCompanyDialogTitle{"strOpenCompanyDialogTitle", "Open Company Dialog Title"};
constinit TResString strOpenDatabase{"strOpenDatabase", "Open Database"};
constinit TResString strOpenDB{"strOpenDB", "Open Database"};
constinit TResString STROR{"STROR", "Or"};
constinit TResString strOutstandingQty{"strOutstandingQty", "Outstanding Qty"};
constinit TResString strPasswordConfirmError{"strPasswordConfirmError", "Password confirm error"};
constinit TResString strPhase{"strPhase", "Phase"};
constinit TResString strPPN1106{"strPPN1106", "PPN 1106"};
constinit TResString StrProjectBudget{"StrProjectBudget", "Project Budget"};
constinit TResString strPrompt{"strPrompt", "Prompt"};
constinit TResString strRAWMATERIAL{"strRAWMATERIAL", "Raw Material"};
constinit TResString StrReleaseAdj{"StrReleaseAdj", "Release Adjustment"};
constinit TResString StrReleaseWOE{"StrReleaseWOE", "Release WOE"};
constinit TResString StrRemainingCost{"StrRemainingCost", "Remaining Cost"};
constinit TResString StrRemainingQty{"StrRemainingQty", "Remaining Qty"};
constinit TResString strRestoreCaption{"strRestoreCaption", "Restore Caption"};
constinit TResString strRestoreFailed{"strRestoreFailed", "Restore Failed"};
constinit TResString strRestoreFrom{"strRestoreFrom", "Restore from"};
constinit TResString strRestoreSucceeded{"strRestoreSucceeded", "Restore Succeeded"};
constinit TResString StrReturnedInv{"StrReturnedInv", "Returned Invoice"};
constinit TResString StrRoundedLower{"StrRoundedLower", "Rounded Lower"};
constinit TResString StrRoundedUpper{"StrRoundedUpper", "Rounded Upper"};
constinit TResString strSALES{"strSALES", "Sales"};
constinit TResString StrSales2Equity{"StrSales2Equity", "Sales 2 Equity"};
constinit TResString StrScale{"StrScale", "Scale"};
constinit TResString StrSelectedBOM{"StrSelectedBOM", "Selected BOM"};
constinit TResString STRSELECTEDMEMREP{"STRSELECTEDMEMREP", "Selected Memorized Report"};
constinit TResString StrSeptember{"StrSeptember", "September"};
constinit TResString StrSubCon{"StrSubCon", "Sub Con"};
constinit TResString StrTaxNumberNotInRange{"StrTaxNumberNotInRange", "Tax Number %s is not in range"};
constinit TResString strTo{"strTo", "To"};
constinit TResString strTypeAccount{"strTypeAccount", "Type Account"};
constinit TResString strTypeCancel{"strTypeCancel", "Type Cancel"};
constinit TResString strTypeOther{"strTypeOther", "Type Other"};
constinit TResString strTypeReversAdj{"strTypeReversAdj", "Type Reverse Adjustment"};
constinit TResString strTypeReversWOE{"strTypeReversWOE", "Type Reverse WOE"};
constinit TResString strTypeWOE{"strTypeWOE", "Type WOE"};
constinit TResString strUnit{"strUnit", "Unit"};
constinit TResString StrUnpaidAccount{"StrUnpaidAccount", "Unpaid Account"};
constinit TResString strVendorNumber{"strVendorNumber", "Vendor Number"};
constinit TResString StrViewErrorLog{"StrViewErrorLog", "View error log"};
constinit TResString strWOExecution{"strWOExecution", "WO Execution"};
constinit TResString strWorkOrder{"strWorkOrder", "Work Order"};
constinit TResString O_ACCOUNTNAME{"O_ACCOUNTNAME", "Account Name"};
constinit TResString O_ACCOUNTNO{"O_ACCOUNTNO", "Account No."};
constinit TResString O_ACCOUNTTYPE{"O_ACCOUNTTYPE", "Account Type"};
constinit TResString O_AcmDeprAccount{"O_AcmDeprAccount", "Accumulated Depr. Account"};
constinit TResString O_AcqDate{"O_AcqDate", "Purchase Date"};
constinit TResString O_ADDRESS1{"O_ADDRESS1", "Address 1"};
constinit TResString O_ADDRESS2{"O_ADDRESS2", "Address 2"};
constinit TResString O_AsOf{"O_AsOf", "As of"};
constinit TResString O_ASOFBALANCE{"O_ASOFBALANCE", "As of Balance"};
constinit TResString O_AssetAccount{"O_AssetAccount", "Asset Account"};
constinit TResString O_AssetCode{"O_AssetCode", "Asset Code"};
constinit TResString O_AssetID{"O_AssetID", "Asset ID"};
constinit TResString O_AssetName{"O_AssetName", "Asset Name"};
constinit TResString O_CITY{"O_CITY", "City"};
constinit TResString O_COGSAccount{"O_COGSAccount", "COGS Account"};
constinit TResString O_CONTACTNAME{"O_CONTACTNAME", "Contact Name"};
constinit TResString O_CostMethod{"O_CostMethod", "Cost Method"};
constinit TResString O_COUNTRY{"O_COUNTRY", "Country"};
constinit TResString O_CREDITLIMIT{"O_CREDITLIMIT", "Credit Limit"};
constinit TResString O_CURRENCY{"O_CURRENCY", "Currency"};
constinit TResString O_CUSTOMERNAME{"O_CUSTOMERNAME", "Customer Name"};
constinit TResString O_CUSTOMERNO{"O_CUSTOMERNO", "Customer No."};
constinit TResString O_CUSTTYPE{"O_CUSTTYPE", "Customer Type"};
constinit TResString O_DateReserved1{"O_DateReserved1", "Date Reserved 1"};
constinit TResString O_DateReserved2{"O_DateReserved2", "Date Reserved 2"};
constinit TResString O_DEFAULTINVDESCRIPTION{"O_DEFAULTINVDESCRIPTION", "Default Invoice Description"};
constinit TResString O_DEFDISCOUNT{"O_DEFDISCOUNT", "Default Discount"};
constinit TResString O_Department{"O_Department", "Department"};
constinit TResString O_DepMethod{"O_DepMethod", "Depreciation Method"};
constinit TResString O_DeprAmount{"O_DeprAmount", "Depreciation Amount"};
constinit TResString O_DeprExpAccount{"O_DeprExpAccount", "Depreciation Expense Account"};
constinit TResString O_DEPTNAME{"O_DEPTNAME", "Department Name"};
constinit TResString O_DEPTNO{"O_DEPTNO", "Department No."};
constinit TResString O_Disposed{"O_Disposed", "Disposed"};
constinit TResString O_EMAIL{"O_EMAIL", "Email"};
constinit TResString O_Estimator{"O_Estimator", "Estimator"};
constinit TResString O_EstLife_Month{"O_EstLife_Month", "Est Life Month"};
constinit TResString O_EstLife_Year{"O_EstLife_Year", "Est Life Year"};
constinit TResString O_Expenditure{"O_Expenditure", "Expenditure"};
constinit TResString O_FAType{"O_FAType", "Fixed Asset Type"};
constinit TResString O_FAXNO{"O_FAXNO", "Fax No."};
constinit TResString O_FIRSTTAX{"O_FIRSTTAX", "First Tax"};
constinit TResString O_FISCALDEPMETHOD{"O_FISCALDEPMETHOD", "Fiscal Depreciation Method"};
constinit TResString O_FISCALESTLIFE{"O_FISCALESTLIFE", "Fiscal Estimated Life"};
constinit TResString O_FISCALTYPE{"O_FISCALTYPE", "Fiscal Type"};
constinit TResString O_IGNORED{"O_IGNORED", "Ignored"};
constinit TResString O_Intangible{"O_Intangible", "Intangible"};
constinit TResString O_InventoryAccount{"O_InventoryAccount", "Inventory Account"};
constinit TResString O_INVOICENOOB{"O_INVOICENOOB", "Invoice No OB"};
constinit TResString O_LastJournal{"O_LastJournal", "Last Journal"};
constinit TResString O_NOTES{"O_NOTES", "Notes"};
constinit TResString O_NumReserved1{"O_NumReserved1", "Number Reserved 1"};
constinit TResString O_NumReserved2{"O_NumReserved2", "Number Reserved 2"};
constinit TResString O_NumReserved3{"O_NumReserved3", "Number Reserved 3"};
constinit TResString O_OPENBALANCE{"O_OPENBALANCE", "Open Balance"};
constinit TResString O_PARENTACCOUNT{"O_PARENTACCOUNT", "Parent Account"};
constinit TResString O_PARENTITEM{"O_PARENTITEM", "Parent Item"};
constinit TResString O_PHONENO{"O_PHONENO", "Phone No"};
constinit TResString O_PrefferedVendor{"O_PrefferedVendor", "Preferred Vendor"};
constinit TResString O_PROV{"O_PROV", "Province"};
constinit TResString O_PurchaseReturnAccount{"O_PurchaseReturnAccount", "Purchase Return Account"};
constinit TResString O_PurchaseTaxCodes{"O_PurchaseTaxCodes", "Purchase Tax Codes"};
constinit TResString O_Ratio2{"O_Ratio2", "Ratio 2"};
constinit TResString O_Ratio3{"O_Ratio3", "Ratio 3"};
constinit TResString O_ReservedField1{"O_ReservedField1", "Reserved Field 1"};
constinit TResString O_ReservedField10{"O_ReservedField10", "Reserved Field 10"};
constinit TResString O_ReservedField2{"O_ReservedField2", "Reserved Field 2"};
constinit TResString O_ReservedField3{"O_ReservedField3", "Reserved Field 3"};
constinit TResString O_ReservedField4{"O_ReservedField4", "Reserved Field 4"};
constinit TResString O_ReservedField5{"O_ReservedField5", "Reserved Field 5"};
constinit TResString O_ReservedField6{"O_ReservedField6", "Reserved Field 6"};
constinit TResString O_ReservedField7{"O_ReservedField7", "Reserved Field 7"};
constinit TResString O_ReservedField8{"O_ReservedField8", "Reserved Field 8"};
constinit TResString O_ReservedField9{"O_ReservedField9", "Reserved Field 9"};
constinit TResString O_Residu{"O_Residu", "Residue"};
constinit TResString O_SalesAccount{"O_SalesAccount", "Sales Account"};
constinit TResString O_SalesItemDiscAccount{"O_SalesItemDiscAccount", "Sales Item Discount Account"};
constinit TResString O_SALESMAN{"O_SALESMAN", "Salesman"};
constinit TResString O_SalesReturnAccount{"O_SalesReturnAccount", "Sales Return Account"};
constinit TResString O_SalesTaxCodes{"O_SalesTaxCodes", "Sales Tax Codes"};
constinit TResString O_SECONDTAX{"O_SECONDTAX", "Second Tax"};
constinit TResString O_STATEMENTMSG{"O_STATEMENTMSG", "Statement Message"};
constinit TResString O_StrReserved1{"O_StrReserved1", "Reserved 1"};
constinit TResString O_StrReserved10{"O_StrReserved10", "Reserved 10"};
constinit TResString O_StrReserved2{"O_StrReserved2", "Reserved 2"};
constinit TResString O_StrReserved3{"O_StrReserved3", "Reserved 3"};
constinit TResString O_StrReserved4{"O_StrReserved4", "Reserved 4"};
constinit TResString O_StrReserved5{"O_StrReserved5", "Reserved 5"};
constinit TResString O_StrReserved6{"O_StrReserved6", "Reserved 6"};
constinit TResString O_StrReserved7{"O_StrReserved7", "Reserved 7"};
constinit TResString O_StrReserved8{"O_StrReserved8", "Reserved 8"};
constinit TResString O_StrReserved9{"O_StrReserved9", "Reserved 9"};
constinit TResString O_TAXNUMBER{"O_TAXNUMBER", "Tax Number"};
constinit TResString O_TERM{"O_TERM", "Term"};
constinit TResString O_Unit1{"O_Unit1", "Unit 1"};
constinit TResString O_Unit2{"O_Unit2", "Unit 2"};
constinit TResString O_Unit3{"O_Unit3", "Unit 3"};
constinit TResString O_UnitPrice1{"O_UnitPrice1", "Unit Price 1"};
constinit TResString O_UnitPrice2{"O_UnitPrice2", "Unit Price 2"};
constinit TResString O_UnitPrice3{"O_UnitPrice3", "Unit Price 3"};
constinit TResString O_UnitPrice4{"O_UnitPrice4", "Unit Price 4"};
constinit TResString O_UnitPrice5{"O_UnitPrice5", "Unit Price 5"};
constinit TResString O_UnitRatio{"O_UnitRatio", "Unit Ratio"};
constinit TResString O_UsageDate{"O_UsageDate", "Usage Date"};
constinit TResString O_VENDORNAME{"O_VENDORNAME", "Vendor Name"};
constinit TResString O_VENDORNO{"O_VENDORNO", "Vendor No."};
constinit TResString O_WEBPAGE{"O_WEBPAGE", "Web Page"};
constinit TResString O_ZIPCODE{"O_ZIPCODE", "Zip Code"};
constinit TResString ERR_ADJ_ACC_SAME_W_ITEM_ACCNT{"ERR_ADJ_ACC_SAME_W_ITEM_ACCNT", "Adjustment account same W item account"};
constinit TResString ERR_AllowOverQty{"ERR_AllowOverQty", "Allow over qty"};
constinit TResString ERR_APAREMPTYPERSON{"ERR_APAREMPTYPERSON", "A par empty person"};
constinit TResString ERR_APPLYCREDIT_EXISTS{"ERR_APPLYCREDIT_EXISTS", "Apply credit exists"};
constinit TResString ERR_BILLRECEIVE{"ERR_BILLRECEIVE", "Bill receive"};
constinit TResString ERR_CANNOT_EDIT_DPACCNT{"ERR_CANNOT_EDIT_DPACCNT", "Cannot edit DP account"};
constinit TResString ERR_CANNOT_EDIT_ITEMNO{"ERR_CANNOT_EDIT_ITEMNO", "Cannot edit item no."};
constinit TResString ERR_CANNOT_EDIT_ITEMUNIT{"ERR_CANNOT_EDIT_ITEMUNIT", "Cannot edit item unit"};
constinit TResString ERR_CANNOT_EDIT_QTY{"ERR_CANNOT_EDIT_QTY", "Cannot edit qty"};
constinit TResString ERR_CANNOT_EDIT_RI{"ERR_CANNOT_EDIT_RI", "Cannot edit RI"};
constinit TResString ERR_CANNOT_EMPTY{"ERR_CANNOT_EMPTY", "Cannot empty"};
constinit TResString ERR_CLOSEDWO{"ERR_CLOSEDWO", "Closed WO"};
constinit TResString ERR_CREATEDEFAULTFS{"ERR_CREATEDEFAULTFS", "Create default FS"};
constinit TResString ERR_CREATEOBTAX{"ERR_CREATEOBTAX", "Create OB tax"};
constinit TResString ERR_CREATEPARENTCHILD{"ERR_CREATEPARENTCHILD", "Create parent child"};
constinit TResString ERR_DEL_CAUSE_CM{"ERR_DEL_CAUSE_CM", "Del cause CM"};
constinit TResString ERR_DEL_CAUSE_CUST{"ERR_DEL_CAUSE_CUST", "Del cause customer"};
constinit TResString ERR_DEL_CAUSE_INVOICE{"ERR_DEL_CAUSE_INVOICE", "Del cause invoice"};
constinit TResString ERR_DEL_CAUSE_ITEM{"ERR_DEL_CAUSE_ITEM", "Del cause item"};
constinit TResString ERR_DEL_CAUSE_ORDER{"ERR_DEL_CAUSE_ORDER", "Del cause order"};
constinit TResString ERR_DEL_CAUSE_SALES{"ERR_DEL_CAUSE_SALES", "Del cause sales"};
constinit TResString ERR_DEL_CAUSE_SQ{"ERR_DEL_CAUSE_SQ", "Del cause SQ"};
constinit TResString ERR_DEL_TERM_C_PERSON{"ERR_DEL_TERM_C_PERSON", "Del term C person"};
constinit TResString ERR_DEL_TERM_C_PI{"ERR_DEL_TERM_C_PI", "Del term C PI"};
constinit TResString ERR_DEL_TERM_C_SO{"ERR_DEL_TERM_C_SO", "Del term C SO"};
constinit TResString ERR_DEL_TERM_SI{"ERR_DEL_TERM_SI", "Del term SI"};
constinit TResString ERR_DEL_WH_TRX_EXIST{"ERR_DEL_WH_TRX_EXIST", "Del warehouse transaction exist"};
constinit TResString ERR_DEL_WH_TRY_REFRESH{"ERR_DEL_WH_TRY_REFRESH", "Unable to delete '%s'\rTry Refresh The Table"};
constinit TResString ERR_DISCOUNT_TOOLARGE{"ERR_DISCOUNT_TOOLARGE", "Discount too large"};
constinit TResString ERR_DISTRIBUTEARAP{"ERR_DISTRIBUTEARAP", "Distribute AR/AP"};
constinit TResString ERR_DISTRIBUTEITEM{"ERR_DISTRIBUTEITEM", "Distribute item"};
constinit TResString ERR_DPACCOUNT_EMPTY{"ERR_DPACCOUNT_EMPTY", "DP Account cannot be empty!"};
constinit TResString ERR_DPAMOUNTEXCEED{"ERR_DPAMOUNTEXCEED", "DP amount exceed"};
constinit TResString ERR_DPUSED_MORE_THAN_DP{"ERR_DPUSED_MORE_THAN_DP", "DP used more than DP"};
constinit TResString ERR_DP_MORE_THAN_AMOUNT{"ERR_DP_MORE_THAN_AMOUNT", "DP more than amount"};
constinit TResString ERR_DP_USED_FOR_SETLMENT{"ERR_DP_USED_FOR_SETLMENT", "DP used for settlement"};
constinit TResString ERR_EDIT_CAUSE_ITEM{"ERR_EDIT_CAUSE_ITEM", "Edit cause item"};
constinit TResString ERR_EDIT_CMDO_STAT{"ERR_EDIT_CMDO_STAT", "Edit CM do stat"};
constinit TResString ERR_EDIT_ITEM_STAT{"ERR_EDIT_ITEM_STAT", "Edit item stat"};
constinit TResString ERR_EDIT_LESS_THAN_USED{"ERR_EDIT_LESS_THAN_USED", "Edit less than used"};
constinit TResString ERR_EQTY_MUSTBIGGER_THAN{"ERR_EQTY_MUSTBIGGER_THAN", "Equivalent ty must bigger than"};
constinit TResString ERR_EQTY_MUSTBIGGER_THAN_RETUR{"ERR_EQTY_MUSTBIGGER_THAN_RETUR", "Equivalent ty must bigger than retur"};
constinit TResString ERR_FISCALPMT_4_SETLM_ONLY{"ERR_FISCALPMT_4_SETLM_ONLY", "Fiscal payment 4 set LM only"};
constinit TResString ERR_INVALIDPASSWORDECRYPT{"ERR_INVALIDPASSWORDECRYPT", "Invalid password E crypt"};
constinit TResString ERR_INVOICENO{"ERR_INVOICENO", "Invoice no."};
constinit TResString ERR_INVOICENO_INVALID{"ERR_INVOICENO_INVALID", "Invoice no invalid"};
constinit TResString ERR_ITEM_EXIST_IN_JC{"ERR_ITEM_EXIST_IN_JC", "You cannot Roll Over into Item that exists in this Job Cost.\rPlease select another item!"};
constinit TResString ERR_LOADMEMORIZED_RPT{"ERR_LOADMEMORIZED_RPT", "Load memorized report"};
constinit TResString ERR_OPENDB{"ERR_OPENDB", "Open database"};
constinit TResString ERR_OPENFILEGDB{"ERR_OPENFILEGDB", "Open file GDB"};
constinit TResString ERR_OVERPAY_LESSTHANUSED{"ERR_OVERPAY_LESSTHANUSED", "Overpay less than used"};
constinit TResString ERR_PAYMENTDATE_EMPTY{"ERR_PAYMENTDATE_EMPTY", "Payment date empty"};
constinit TResString ERR_PAY_MORETHAN_AVAILABLE{"ERR_PAY_MORETHAN_AVAILABLE", "Pay more than available"};
constinit TResString ERR_QTYWAREHS_NOTALLOWMINUS{"ERR_QTYWAREHS_NOTALLOWMINUS", "Qty warehouse not allow minus"};
constinit TResString ERR_RATE_ZERO{"ERR_RATE_ZERO", "Rate cannot be Zero!"};
constinit TResString ERR_REV_ZERO{"ERR_REV_ZERO", "Revaluation can not be Zero !"};
constinit TResString ERR_RODATE{"ERR_RODATE", "This is Cost Roll Over process.\rJV Date cannot less than related Job Cost Date (%s)!"};
constinit TResString ERR_RO_FAILED{"ERR_RO_FAILED", "Roll Over failed!"};
constinit TResString ERR_SERVER_NOT_READY{"ERR_SERVER_NOT_READY", "Server not ready"};
constinit TResString ERR_SETLMENT_TOO_BIG{"ERR_SETLMENT_TOO_BIG", "Settlement too big"};
constinit TResString ERR_SHIPVEND_EMPTY{"ERR_SHIPVEND_EMPTY", "Ship vendor empty"};
constinit TResString ERR_SUBSIDIARY_MUST_HAVE_VALUE{"ERR_SUBSIDIARY_MUST_HAVE_VALUE", "Subsidiary must have value"};
constinit TResString ERR_SUSPENDED{"ERR_SUSPENDED", "Suspended"};
constinit TResString ERR_TRANSACTIONFAILED{"ERR_TRANSACTIONFAILED", "Transaction failed"};
constinit TResString ERR_UPDATEPO_FAILED{"ERR_UPDATEPO_FAILED", "Update PO failed"};
constinit TResString ERR_UPDATESO_FAILED{"ERR_UPDATESO_FAILED", "Update SO failed"};
constinit TResString ERR_VENDOR{"ERR_VENDOR", "Vendor"};
constinit TResString TypeBillOfMaterial{"TypeBillOfMaterial", "Bill of Material"};
constinit TResString TypeBuktiPotongPPH23{"TypeBuktiPotongPPH23", "PPh Ps.23"};
constinit TResString TypeCancelWOExecution{"TypeCancelWOExecution", "Cancel WO Execution"};
constinit TResString TypeCashReceipt{"TypeCashReceipt", "Cash Receipt"};
constinit TResString TypeDeliveryOrder{"TypeDeliveryOrder", "Delivery Order"};
constinit TResString TypeItemAdjustment{"TypeItemAdjustment", "Inventory Adjustment"};
constinit TResString TypeItemTransfer{"TypeItemTransfer", "Item Transfer"};
constinit TResString TypeJobCosting{"TypeJobCosting", "Job Costing"};
constinit TResString TypeJournalVoucher{"TypeJournalVoucher", "Journal Voucher"};
constinit TResString TypeMakePayment{"TypeMakePayment", "Purchase Payment"};
constinit TResString TypeMaterialAdjustment{"TypeMaterialAdjustment", "Material Adjustment"};
constinit TResString TypeMaterialRelease{"TypeMaterialRelease", "Material Release"};
constinit TResString TypeNotaRetur{"TypeNotaRetur", "Nota Retur"};
constinit TResString TypeOtherDeposit{"TypeOtherDeposit", "Other Deposit"};
constinit TResString TypeOtherPayment{"TypeOtherPayment", "Other Payment"};
constinit TResString TypeProductResult{"TypeProductResult", "Product and Material Result"};
constinit TResString TypePurchaseInvoice{"TypePurchaseInvoice", "Purchase Invoice"};
constinit TResString TypePurchaseOrder{"TypePurchaseOrder", "Purchase Order"};
constinit TResString TypePurchaseReturn{"TypePurchaseReturn", "Purchase Return"};
constinit TResString TypeQuotation{"TypeQuotation", "Quotation"};
constinit TResString TypeReceiveItem{"TypeReceiveItem", "Receive Items"};
constinit TResString TypeRequisition{"TypeRequisition", "Purchase Requisition"};
constinit TResString TypeRMA{"TypeRMA", "RMA"};
constinit TResString TypeRMAAction{"TypeRMAAction", "RMA Action"};
constinit TResString TypeSalesInvoice{"TypeSalesInvoice", "Sales Invoice"};
constinit TResString TypeSalesOrder{"TypeSalesOrder", "Sales Order"};
constinit TResString TypeSalesReturn{"TypeSalesReturn", "Sales Return"};
constinit TResString TypeSerialNumberEntry{"TypeSerialNumberEntry", "Serial Number Entries"};
constinit TResString TypeVATInvoiceBase{"TypeVATInvoiceBase", "VAT Invoice Local"};
constinit TResString TypeVATInvoicePrime{"TypeVATInvoicePrime", "VAT Invoice Prime"};
constinit TResString TypeWorkOrder{"TypeWorkOrder", "Work Order"};
constinit TResString TypeWorkOrderExecution{"TypeWorkOrderExecution", "Work Order Execution"};
constinit TResString TypeWorkOrderFormula{"TypeWorkOrderFormula", "Work Order Formula"};
constinit TResString ACCOUNTNAME_ACCDEP{"ACCOUNTNAME_ACCDEP", "Accumulated Depreciation"};
constinit TResString ACCOUNTNAME_AP{"ACCOUNTNAME_AP", "Account Payable"};
constinit TResString ACCOUNTNAME_AR{"ACCOUNTNAME_AR", "Account Receivable"};
constinit TResString ACCOUNTNAME_BANK{"ACCOUNTNAME_BANK", "Cash/Bank"};
constinit TResString ACCOUNTNAME_COGS{"ACCOUNTNAME_COGS", "Cost of Goods Sold"};
constinit TResString ACCOUNTNAME_EQUITY{"ACCOUNTNAME_EQUITY", "Equity"};
constinit TResString ACCOUNTNAME_EXPENSE{"ACCOUNTNAME_EXPENSE", "Expense"};
constinit TResString ACCOUNTNAME_FA{"ACCOUNTNAME_FA", "Fixed Asset"};
constinit TResString ACCOUNTNAME_INVENTORY{"ACCOUNTNAME_INVENTORY", "Inventory"};
constinit TResString ACCOUNTNAME_LONG_TERM_LIA{"ACCOUNTNAME_LONG_TERM_LIA", "Long Term Liability"};
constinit TResString ACCOUNTNAME_OTHER_ASSET{"ACCOUNTNAME_OTHER_ASSET", "Other Asset"};
constinit TResString ACCOUNTNAME_OTR_CURR_ASSET{"ACCOUNTNAME_OTR_CURR_ASSET", "Other Current Asset"};
constinit TResString ACCOUNTNAME_OTR_CURR_LIA{"ACCOUNTNAME_OTR_CURR_LIA", "Other Current Liability"};
constinit TResString ACCOUNTNAME_OTR_EXPENSE{"ACCOUNTNAME_OTR_EXPENSE", "Other Expense"};
constinit TResString ACCOUNTNAME_OTR_INCOME{"ACCOUNTNAME_OTR_INCOME", "Other Income"};
constinit TResString ACCOUNTNAME_REVENUE{"ACCOUNTNAME_REVENUE", "Revenue"};
constinit TResString CAP_CANCELWOE_NEW{"CAP_CANCELWOE_NEW", "Cancel WOE New"};
constinit TResString CAP_GROUPING{"CAP_GROUPING", "Grouping"};
constinit TResString CAP_GROUPING_NEW{"CAP_GROUPING_NEW", "Grouping New"};
constinit TResString CAP_MTRLADJ_NEW{"CAP_MTRLADJ_NEW", "Material Adjustment New"};
constinit TResString CAP_NEWCONVERTIONCOST{"CAP_NEWCONVERTIONCOST", "New Conversion Cost"};
constinit TResString CAP_NEWPERSONINCHARGE{"CAP_NEWPERSONINCHARGE", "New Person in Charge"};
constinit TResString CAP_NEWQUOTEDEXPENSE{"CAP_NEWQUOTEDEXPENSE", "New Quoted Expense"};
constinit TResString CAP_PO{"CAP_PO", "Purchase Order "};
constinit TResString CAP_POs{"CAP_POs", "P Outstanding"};
constinit TResString CAP_PO_NEW{"CAP_PO_NEW", "New Purchase Order"};
constinit TResString ACCOUNTNONOTALLOWEDFORADJACC{"ACCOUNTNONOTALLOWEDFORADJACC", "Account no not allowed for adjustment account"};
constinit TResString ANALYSIS_LOGFILENAME{"ANALYSIS_LOGFILENAME", "Analysis Log File Name"};
constinit TResString BackupStatus{"BackupStatus", "Backup Status"};
constinit TResString BACKUP_FAILED{"BACKUP_FAILED", "Backup Failed"};
constinit TResString BudgetAfterFinDate{"BudgetAfterFinDate", "Budget After Fin Date"};
constinit TResString BudgetBeforeStartDate{"BudgetBeforeStartDate", "Budget Before Start Date"};
constinit TResString Calc_baseOf{"Calc_baseOf", "Calc. Base of"};
constinit TResString Calc_baseOn{"Calc_baseOn", "Calc. Base on"};
constinit TResString Calc_per{"Calc_per", "Calc. per"};
constinit TResString CANNOTCHANGEPARENTACCOUNTTYPE{"CANNOTCHANGEPARENTACCOUNTTYPE", "Cannot change parent account type"};
constinit TResString CANNOT_DEL_CURR_ACCNT_EXIST{"CANNOT_DEL_CURR_ACCNT_EXIST", "Cannot del currency account exist"};
constinit TResString CANNOT_DEL_CURR_COMP_EXIST{"CANNOT_DEL_CURR_COMP_EXIST", "Cannot del currency comparison exist"};
constinit TResString CANNOT_DEL_CURR_PERSN_EXIST{"CANNOT_DEL_CURR_PERSN_EXIST", "Cannot del currency per SN exist"};
constinit TResString CaptionLookUpForm{"CaptionLookUpForm", "Caption Look Up Form"};
constinit TResString CAPTION_FILTER{"CAPTION_FILTER", "Caption Filter"};
constinit TResString CAPTION_FORM{"CAPTION_FORM", "Caption Form"};
constinit TResString CAPTION_FORM_DGGRID{"CAPTION_FORM_DGGRID", "Caption Form DG Grid"};
constinit TResString CAPTION_FORM_SO{"CAPTION_FORM_SO", "Caption Form SO"};
constinit TResString CAPTION_FROM{"CAPTION_FROM", "Caption from"};
constinit TResString Comm_type{"Comm_type", "Comm Type"};
constinit TResString Com_Amount{"Com_Amount", "Com Amount"};
constinit TResString COM_FORMAT_DESCRIPTION{"COM_FORMAT_DESCRIPTION", "Com Format Description"};
constinit TResString CUSTOMER_LOGFILENAME{"CUSTOMER_LOGFILENAME", "Customer Log File Name"};
constinit TResString CutOffDone{"CutOffDone", "Cut off done"};
constinit TResString CutOffStatus{"CutOffStatus", "Cut Off Status"};
constinit TResString DEFPRODACCEXISTINITEMDEF{"DEFPRODACCEXISTINITEMDEF", "Default production account exist in item default"};
constinit TResString DEFPRODACCEXISTINITEMDGLACC{"DEFPRODACCEXISTINITEMDGLACC", "Default production account exist in item DGL account"};
constinit TResString DIFF_RATE{"DIFF_RATE", "Diff Rate"};
constinit TResString DISCOUNT_NOT_COMPLETE{"DISCOUNT_NOT_COMPLETE", "Discount not complete"};
constinit TResString DISCOUNT_NOT_COMPLETE2{"DISCOUNT_NOT_COMPLETE2", "Discount not complete 2"};
constinit TResString ECopyFile{"ECopyFile", "E Copy File"};
constinit TResString ECutOffFailed{"ECutOffFailed", "E cut off failed"};
constinit TResString ERROR_CANNOT_OPENDB_VER2OR3{"ERROR_CANNOT_OPENDB_VER2OR3", "Cannot open database version 2 or 3"};
constinit TResString ERROR_COMPARE_TO_V5{"ERROR_COMPARE_TO_V5", "Compare to V5"};
constinit TResString ERROR_MUSTFB25_INFORMATION{"ERROR_MUSTFB25_INFORMATION", "Must FB 25 information"};
constinit TResString ExtractResultLabel{"ExtractResultLabel", "Extract Result Label"};
constinit TResString E_Consolidation{"E_Consolidation", "E Consolidation"};
constinit TResString FIELD_QTYDIFFERENCE{"FIELD_QTYDIFFERENCE", "Field Qty Difference"};
constinit TResString FIELD_VALUEDIFFERENCE{"FIELD_VALUEDIFFERENCE", "Field Value Difference"};
constinit TResString fItemReorder{"fItemReorder", "Item Reorder"};
constinit TResString FIXASSET_LOGFILENAME{"FIXASSET_LOGFILENAME", "Fixed Assets Set Log File Name"};
constinit TResString fJatuhTempo{"fJatuhTempo", "Jatuh Tempo"};
constinit TResString fJumlah{"fJumlah", "Total"};
constinit TResString FORM_CAPTION{"FORM_CAPTION", "Caption"};
constinit TResString FORM_NEW_CM_CAPTION{"FORM_NEW_CM_CAPTION", "New CM Caption"};
constinit TResString FORM_NEW_RECURRING{"FORM_NEW_RECURRING", "New Recurring"};
constinit TResString FORM_SEQ_NO{"FORM_SEQ_NO", "Seq No."};
constinit TResString fPayableDisc{"fPayableDisc", "Payable Discount"};
constinit TResString fPayableDue{"fPayableDue", "Payable Due"};
constinit TResString fPenjelasan{"fPenjelasan", "Penjelasan"};
constinit TResString fReceivableDisc{"fReceivableDisc", "Receivable Discount"};
constinit TResString fReceivableDue{"fReceivableDue", "Receivable Due"};
constinit TResString FSTR_ALL{"FSTR_ALL", "All"};
constinit TResString FSTR_CANCELED{"FSTR_CANCELED", "Canceled"};
constinit TResString FSTR_FINISHED{"FSTR_FINISHED", "Finished"};
constinit TResString FSTR_ON{"FSTR_ON", "On"};
constinit TResString FSTR_ONPROCESS{"FSTR_ONPROCESS", "On Process"};
constinit TResString FSTR_QUEUE{"FSTR_QUEUE", "Queue"};
constinit TResString FSTR_REMOTENAME{"FSTR_REMOTENAME", "Remote Name"};
constinit TResString FSTR_WAITING{"FSTR_WAITING", "Waiting"};
constinit TResString GLACCNT_LOGFILENAME{"GLACCNT_LOGFILENAME", "GL Account Log File Name"};
constinit TResString ImportResultLabel{"ImportResultLabel", "Import Result Label"};
constinit TResString ITEMDEFACCEXISTINDEFPROD{"ITEMDEFACCEXISTINDEFPROD", "Default %s cannot same as production default account."};
constinit TResString ITEM_LOGFILENAME{"ITEM_LOGFILENAME", "Item Log File Name"};
constinit TResString I_PROJECTLINKEDCUST{"I_PROJECTLINKEDCUST", "I Project Linked Customer"};
constinit TResString I_PROJECTMANAGERNAME{"I_PROJECTMANAGERNAME", "I Project Manager Name"};
constinit TResString LBL_PROGR_IMPORT{"LBL_PROGR_IMPORT", "Pro Gr Import"};
constinit TResString List_Not_Selected{"List_Not_Selected", "List not selected"};
constinit TResString MGS_FINISH_UNDO{"MGS_FINISH_UNDO", "Finish undo"};
constinit TResString MOHAllocated{"MOHAllocated", "MOH Allocated"};
constinit TResString MOHControl{"MOHControl", "MOH Control"};
constinit TResString MSGCHANGEPERIODPPN{"MSGCHANGEPERIODPPN", "Change period PPN"};
constinit TResString MsgErrorNoValue{"MsgErrorNoValue", "Error no value"};
constinit TResString MsgToChange{"MsgToChange", "To change"};
constinit TResString NO_REF{"NO_REF", "No Ref"};
constinit TResString PeriodEndStatus{"PeriodEndStatus", "Period End Status"};
constinit TResString PRESS_ENTER_NEW{"PRESS_ENTER_NEW", "Press Enter New"};
constinit TResString PRESS_ESCAPE{"PRESS_ESCAPE", "Press Escape"};
constinit TResString PRINT_ALL_UNPRINTED_INV{"PRINT_ALL_UNPRINTED_INV", "Print All Unprinted Invoice"};
constinit TResString PRINT_ALL_UNPRINTED_ORD{"PRINT_ALL_UNPRINTED_ORD", "Print All Unprinted Order"};
constinit TResString PRINT_SELECTED_INVOICE{"PRINT_SELECTED_INVOICE", "Print Selected Invoice"};
constinit TResString PRINT_SELECTED_ORDER{"PRINT_SELECTED_ORDER", "Print Selected Order"};
constinit TResString PROJECT_LOGFILENAME{"PROJECT_LOGFILENAME", "Project Log File Name"};
constinit TResString RestoreStatus{"RestoreStatus", "Restore Status"};
constinit TResString SAccountName{"SAccountName", "Account Name"};
constinit TResString SAccountNo{"SAccountNo", "Account No."};
constinit TResString SALESPRICE_LOGFILENAME{"SALESPRICE_LOGFILENAME", "Sales Price Log File Name"};
constinit TResString SAssetCode{"SAssetCode", "Asset Code"};
constinit TResString SAssetName{"SAssetName", "Asset Name"};
constinit TResString SAudit_Activate{"SAudit_Activate", "Audit Activate"};
constinit TResString SAudit_Deactive{"SAudit_Deactive", "Audit Deactive"};
constinit TResString SBackup{"SBackup", "Backup"};
constinit TResString SBackupFail_Import{"SBackupFail_Import", "Backup Fail Import"};
constinit TResString SBatal{"SBatal", "Batal"};
constinit TResString SCannotContain{"SCannotContain", "Cannot Contain"};
constinit TResString SCannotFindExcel{"SCannotFindExcel", "Cannot find excel"};
constinit TResString SCannotFindFile{"SCannotFindFile", "Cannot find file"};
constinit TResString SCannotFindMSWord{"SCannotFindMSWord", "Cannot find ms word"};
constinit TResString SCannotFindWordApp{"SCannotFindWordApp", "Cannot find word app"};
constinit TResString SCannotOpenFile{"SCannotOpenFile", "Cannot open file"};
constinit TResString SCantEditCostMethod{"SCantEditCostMethod", "Cannot edit cost method"};
constinit TResString SCaptDPs{"SCaptDPs", "Caption D Ps"};
constinit TResString SCaptJVs{"SCaptJVs", "Caption J vs"};
constinit TResString SCaptODs{"SCaptODs", "Caption O DS"};
constinit TResString SCashReceipts{"SCashReceipts", "Cash Receipts"};
constinit TResString SCheckDatabaseRemote{"SCheckDatabaseRemote", "Check Database Remote"};
constinit TResString SCheckFirebirdRemote{"SCheckFirebirdRemote", "Check Firebird Remote"};
constinit TResString SChequeNo{"SChequeNo", "Cheque No."};
constinit TResString SCloseCompany{"SCloseCompany", "Close Company"};
constinit TResString SCOA{"SCOA", "S COA"};
constinit TResString SCode{"SCode", "Code"};
constinit TResString SComputerBehindFirewall{"SComputerBehindFirewall", "Computer Behind Firewall"};
constinit TResString SCouldNotLocateFile{"SCouldNotLocateFile", "Could not locate file"};
constinit TResString SCreateNewFile{"SCreateNewFile", "Create New File"};
constinit TResString SCurrency{"SCurrency", "Currency"};
constinit TResString SCurrencyNotMatch{"SCurrencyNotMatch", "Currency not match"};
constinit TResString SCustomerName{"SCustomerName", "Customer Name"};
constinit TResString SCustomerNo{"SCustomerNo", "Customer No."};
constinit TResString SDatabaseNameNow{"SDatabaseNameNow", "Database Name Now"};
constinit TResString SDebitMemo{"SDebitMemo", "Debit Memo"};
constinit TResString SDefCurrency{"SDefCurrency", "Default Currency"};
constinit TResString SDeleteItem{"SDeleteItem", "Delete Item"};
constinit TResString SDeliveryOrder{"SDeliveryOrder", "Delivery Order"};
constinit TResString SDeliveryOrders{"SDeliveryOrders", "Delivery Orders"};
constinit TResString SDirectPmt{"SDirectPmt", "Direct Payment"};
constinit TResString SERIALNUM_COLUMN_EXPIRED{"SERIALNUM_COLUMN_EXPIRED", "Serial Number Column Expired"};
constinit TResString SERIALNUM_COLUMN_SN{"SERIALNUM_COLUMN_SN", "Serial/Batch Number"};
constinit TResString SErrorCanNotFixed{"SErrorCanNotFixed", "Error can not fixed"};
constinit TResString SErrorMoveData{"SErrorMoveData", "Error move data"};
constinit TResString SFailCreateCompany{"SFailCreateCompany", "Fail Create Company"};
constinit TResString SFailToAddList{"SFailToAddList", "Fail to Add List"};
constinit TResString SFilter{"SFilter", "Filter"};
constinit TResString SFiltered{"SFiltered", "Filtered"};
constinit TResString SFirebirdPortFailed{"SFirebirdPortFailed", "Firebird port failed"};
constinit TResString SFirebirdStopped{"SFirebirdStopped", "Firebird Stopped"};
constinit TResString SFormNo{"SFormNo", "Form No."};
constinit TResString SGetHostNameFailed{"SGetHostNameFailed", "Get host name failed"};
constinit TResString SGLBudget{"SGLBudget", "SGL Budget"};
constinit TResString SHostBehindFirewall{"SHostBehindFirewall", "Host Behind Firewall"};
constinit TResString SHOULD_BIGGER_THAN_RETURN{"SHOULD_BIGGER_THAN_RETURN", "Should Bigger Than Return"};
constinit TResString SImporting{"SImporting", "Importing"};
constinit TResString SInitWinsockFailed{"SInitWinsockFailed", "S in it win sock failed"};
constinit TResString SInvoice{"SInvoice", "Invoice"};
constinit TResString SItem{"SItem", "Item"};
constinit TResString SItemTransfer{"SItemTransfer", "Item Transfer"};
constinit TResString SLongDayNameFriKst{"SLongDayNameFriKst", "Friday"};
constinit TResString SLongDayNameMonKst{"SLongDayNameMonKst", "Monday"};
constinit TResString SLongDayNameSatKst{"SLongDayNameSatKst", "Saturday"};
constinit TResString SLongDayNameSunKst{"SLongDayNameSunKst", "Sunday"};
constinit TResString SLongDayNameThuKst{"SLongDayNameThuKst", "Thursday"};
constinit TResString SLongDayNameTueKst{"SLongDayNameTueKst", "Tuesday"};
constinit TResString SLongDayNameWedKst{"SLongDayNameWedKst", "Wednesday"};
constinit TResString SMovingData{"SMovingData", "Moving Data"};
constinit TResString SMustBeLocal{"SMustBeLocal", "Must be local"};
constinit TResString SNew{"SNew", "New"};
constinit TResString SNewAccount{"SNewAccount", "New Account"};
constinit TResString SNewCommission{"SNewCommission", "New Commission"};
constinit TResString SNewCurr{"SNewCurr", "New Currency"};
constinit TResString SNewDebitMemo{"SNewDebitMemo", "New Debit Memo"};
constinit TResString SNewSalesInvoice{"SNewSalesInvoice", "New Sales Invoice"};
constinit TResString SNewTerm{"SNewTerm", "<New Term>"};
constinit TResString SNew_WareHs{"SNew_WareHs", "New Warehouse"};
constinit TResString SNO{"SNO", "No"};
constinit TResString SNoErrorFound{"SNoErrorFound", "S no error found"};
constinit TResString SOpeningBal{"SOpeningBal", "Opening Balance"};
constinit TResString SOutstanding{"SOutstanding", "Outstanding"};
constinit TResString SPageX{"SPageX", "Page X"};
constinit TResString SPageXOfXX{"SPageXOfXX", "Page X of Xx"};
constinit TResString SPayCheques{"SPayCheques", "Pay Cheques"};
constinit TResString SPingComputerFailed{"SPingComputerFailed", "Ping computer failed"};
constinit TResString SPurchaseInv{"SPurchaseInv", "Purchase Invoices"};
constinit TResString SPurchaseOrder{"SPurchaseOrder", "Purchase Order"};
constinit TResString SRateMust{"SRateMust", "Rate Must"};
constinit TResString SReceiveInv{"SReceiveInv", "Receive Invoice"};
constinit TResString SReconciled{"SReconciled", "Reconciled"};
constinit TResString SRenamingFile{"SRenamingFile", "Renaming File"};
constinit TResString SRepairCanceled{"SRepairCanceled", "Repair Canceled"};
constinit TResString SRepairFailedThenImportData{"SRepairFailedThenImportData", "Repair failed then import data"};
constinit TResString SRepairFinish{"SRepairFinish", "Repair Finish"};
constinit TResString SRepairFinishDBName{"SRepairFinishDBName", "Repair Finish Database Name"};
constinit TResString SRestoredFailed_Import{"SRestoredFailed_Import", "Restored failed import"};
constinit TResString SRestoring{"SRestoring", "Restoring"};
constinit TResString SR_EXECUTIONDATE{"SR_EXECUTIONDATE", "SR Execution Date"};
constinit TResString SR_EXECUTIONNO{"SR_EXECUTIONNO", "SR Execution No."};
constinit TResString SSalesInvoices{"SSalesInvoices", "Sales Invoices"};
constinit TResString SSalesOrder{"SSalesOrder", "Sales Order"};
constinit TResString SShortDayNameFriKst{"SShortDayNameFriKst", "Fri"};
constinit TResString SShortDayNameMonKst{"SShortDayNameMonKst", "Mon"};
constinit TResString SShortDayNameSatKst{"SShortDayNameSatKst", "Sat"};
constinit TResString SShortDayNameSunKst{"SShortDayNameSunKst", "Sun"};
constinit TResString SShortDayNameThuKst{"SShortDayNameThuKst", "Thu"};
constinit TResString SShortDayNameTueKst{"SShortDayNameTueKst", "Tue"};
constinit TResString SShortDayNameWedKst{"SShortDayNameWedKst", "Wed"};
constinit TResString SSPLIT{"SSPLIT", "SPLIT"};
constinit TResString SStartExcelFailed{"SStartExcelFailed", "Start excel failed"};
constinit TResString SStartWordAppFailed{"SStartWordAppFailed", "Start word app failed"};
constinit TResString STax{"STax", "Tax"};
constinit TResString STerm{"STerm", "Term"};
constinit TResString STimedOutFirewall{"STimedOutFirewall", "Timed Out Firewall"};
constinit TResString Sto{"Sto", "STO"};
constinit TResString strCMNO_FIND{"strCMNO_FIND", "CM No Find"};
constinit TResString strERR_LOGIN{"strERR_LOGIN", "Error Login"};
constinit TResString strERR_TYPE{"strERR_TYPE", "Error Type"};
constinit TResString STRNEW_ITEMCATEG{"STRNEW_ITEMCATEG", "New Item Category"};
constinit TResString STRNEW_PRODCATEG{"STRNEW_PRODCATEG", "New Product Category"};
constinit TResString STRNEW_TAXNUMBER{"STRNEW_TAXNUMBER", "New Tax Number"};
constinit TResString STRNEW_WPACATEGORY{"STRNEW_WPACATEGORY", "New WPA Category"};
constinit TResString STRTITLE_SERIALNUMBER{"STRTITLE_SERIALNUMBER", "Title Serial Number"};
constinit TResString STryBackup{"STryBackup", "Try Backup"};
constinit TResString STutup{"STutup", "Tutup"};
constinit TResString STV_ACTIVITIES_SHORTCUT{"STV_ACTIVITIES_SHORTCUT", "STV Activities Shortcut"};
constinit TResString STV_BUFFER_FREQ_OPENED_FORM{"STV_BUFFER_FREQ_OPENED_FORM", "STV Buffer Fr Equivalent Opened Form"};
constinit TResString STV_FREQ_OPENED_FORM{"STV_FREQ_OPENED_FORM", "STV Fr Equivalent Opened Form"};
constinit TResString STV_RECENT_OPENED_FORM{"STV_RECENT_OPENED_FORM", "STV Recent Opened Form"};
constinit TResString STV_REPORT_SHORTCUT{"STV_REPORT_SHORTCUT", "STV Report Shortcut"};
constinit TResString SUndoReconciled{"SUndoReconciled", "Undo Reconciled"};
constinit TResString SUnReconciled{"SUnReconciled", "S Un Reconciled"};
constinit TResString SValidateField{"SValidateField", "%s Cannot contain any of the \rfollowing characters: %s"};
constinit TResString SVendorName{"SVendorName", "Vendor Name"};
constinit TResString SVendorNo{"SVendorNo", "Vendor No."};
constinit TResString SWareHouse{"SWareHouse", "Warehouse"};
constinit TResString SYES{"SYES", "Yes"};
constinit TResString TABJC_EXPENSE{"TABJC_EXPENSE", "Tab JC Expense"};
constinit TResString TermDiscZero{"TermDiscZero", "Term Discount Zero"};
constinit TResString TERMS{"TERMS", "Terms"};
constinit TResString THIS_SALES_ORDER{"THIS_SALES_ORDER", "This Sales Order"};
constinit TResString TITLE_FALists{"TITLE_FALists", "FA Lists"};
constinit TResString TITLE_FATypes{"TITLE_FATypes", "FA Types"};
constinit TResString TITLE_FisFATypes{"TITLE_FisFATypes", "Fiscal FA Types"};
constinit TResString TMPL_ALREADY_EXIST{"TMPL_ALREADY_EXIST", "Tm P/L already exist"};
constinit TResString TooManyWarehouse{"TooManyWarehouse", "Too Many Warehouse"};
constinit TResString TYPE_QTY_ADJ{"TYPE_QTY_ADJ", "Type Qty Adjustment"};
constinit TResString TYPE_VALUE_ADJ{"TYPE_VALUE_ADJ", "Value Adjustment"};
constinit TResString MSG_ADJ_ZERO_QTYDIFF{"MSG_ADJ_ZERO_QTYDIFF", "Zero Quantity Difference is not allowed"};
constinit TResString MSG_ADJ_MUST_LESS_ZERO{"MSG_ADJ_MUST_LESS_ZERO", "%s must be less than zero"};
constinit TResString MSG_ADJ_MUST_GREATER_ZERO{"MSG_ADJ_MUST_GREATER_ZERO", "Field %s must be greater than 0"};
constinit TResString STR_ADJ_QTYDIFF{"STR_ADJ_QTYDIFF", "Qty Diff"};
constinit TResString STR_ADJ_VALUEDIFF{"STR_ADJ_VALUEDIFF", "Value Diff"};
constinit TResString STR_ADJUSTMENT_ACCOUNT{"STR_ADJUSTMENT_ACCOUNT", "Adjustment Account"};
constinit TResString MSG_ADJ_INVENTORY_ACCOUNT{"MSG_ADJ_INVENTORY_ACCOUNT", "Can not select inventory account as "};
constinit TResString STR_ADJ_NEWQTY{"STR_ADJ_NEWQTY", "New Quantity"};
constinit TResString MSG_ADJ_CHECK_ITEMS{"MSG_ADJ_CHECK_ITEMS", "Please check on item no '%s'"};
constinit TResString TYPE_QTY_ADJUSTMENT{"TYPE_QTY_ADJUSTMENT", "Qty. Adjustment"};
constinit TResString STR_ADJ_NEW_CAPTION{"STR_ADJ_NEW_CAPTION", "New Inventory Adjustment"};
constinit TResString MSG_GROUP_ZERO_QTY{"MSG_GROUP_ZERO_QTY", "Zero quantity is not allowed"};
constinit TResString MSG_GROUP_IS_GROUPNO{"MSG_GROUP_IS_GROUPNO", "Cannot insert Item No. '%s'. It is group number."};
constinit TResString MSG_GROUP_CYCLE{"MSG_GROUP_CYCLE", "Cannot insert Item No. '%s'.\rDetails of group contains Item No. '%s'"};
constinit TResString MSG_ACCOUNT_USUALLY{"MSG_ACCOUNT_USUALLY", "%s usually is a/an %s, do you want to continue?"};
constinit TResString MSG_ADJ_OPENING_BALANCE{"MSG_ADJ_OPENING_BALANCE", "Cannot %s item because this data is Item Opening Balance."};
constinit TResString STR_ADJ_ADD{"STR_ADJ_ADD", "Add"};
constinit TResString STR_ADJ_EDIT{"STR_ADJ_EDIT", "Edit"};
constinit TResString UnSupportedFile{"UnSupportedFile", "Un Supported File"};
constinit TResString VENDOR_LOGFILENAME{"VENDOR_LOGFILENAME", "Vendor Log File Name"};
constinit TResString WarningReport99{"WarningReport99", "Warning report 99"};
constinit TResString Warning_CutOff{"Warning_CutOff", "Warning cut off"};
constinit TResString WARN_AUDIT_OFF{"WARN_AUDIT_OFF", "Audit off"};
constinit TResString WARN_AUDIT_ON{"WARN_AUDIT_ON", "Audit on"};
constinit TResString WARN_GETPO{"WARN_GETPO", "Get PO"};
constinit TResString WARN_GETPO_2{"WARN_GETPO_2", "Get PO 2"};
constinit TResString WARN_PO_INCLTAX{"WARN_PO_INCLTAX", "PO incl. tax"};
constinit TResString WARN_QUOTE_INCLTAX{"WARN_QUOTE_INCLTAX", "Quote incl. tax"};
constinit TResString WARN_SO_INCLTAX{"WARN_SO_INCLTAX", "SO incl. tax"};
constinit TResString WDateEarlier{"WDateEarlier", "W Date Earlier"};
constinit TResString WIP{"WIP", "WIP Account"};
constinit TResString WTxExist{"WTxExist", "W transaction exist"};
constinit TResString YearAfterFinDate{"YearAfterFinDate", "Year After Fin Date"};
constinit TResString YearBeforeStartDate{"YearBeforeStartDate", "Year Before Start Date"};
constinit TResString STR_FSTMT_PROFITLOSS{"STR_FSTMT_PROFITLOSS", "Profit/Loss"};
constinit TResString STR_FSTMT_STANDARD{"STR_FSTMT_STANDARD", "Standard"};
// Sales orders: selling below cost, and memorized orders.
constinit TResString MSG_SO_UNDER_COST{"MSG_SO_UNDER_COST", "Sales price item %s is less than purchase cost."};
constinit TResString MSG_SO_UNDER_COST_WARNING{"MSG_SO_UNDER_COST_WARNING", "WARNING!! Sales price item %s is less than\rpurchase cost. Do you still want to add this item ?"};
constinit TResString MSG_SO_MEMORIZED_NOT_ORDER{"MSG_SO_MEMORIZED_NOT_ORDER", "The stored transaction %s is not one sales order"};
constinit TResString MSG_SO_EDIT_USED_BY_INVOICE{"MSG_SO_EDIT_USED_BY_INVOICE", "This sales order has been used by a Sales Invoice\rDo you still want to edit it?"};
constinit TResString MSG_QUOTATION_EDIT_USED_BY_ORDER{"MSG_QUOTATION_EDIT_USED_BY_ORDER", "This Quotation has been used by a Sales Order\rDo you still want to edit it?"};
constinit TResString MSG_SO_ITEM_ON_DOCUMENT{"MSG_SO_ITEM_ON_DOCUMENT", "Item %s on %s"};
constinit TResString MSG_PO_EDIT_FULL_RECEIVED{"MSG_PO_EDIT_FULL_RECEIVED", "Cannot edit this Purchase Order, because it has been Full Received"};
constinit TResString MSG_PO_EDIT_CLOSED{"MSG_PO_EDIT_CLOSED", "Cannot edit this Purchase Order, Because it has been Closed"};
constinit TResString MSG_PO_ITEM_RECEIVED{"MSG_PO_ITEM_RECEIVED", "%s cannot be changed, this item has been received"};
constinit TResString MSG_PO_USED_BY_INVOICE{"MSG_PO_USED_BY_INVOICE", "This purchase order has been used by a Purchase Invoice\rDo you still want to edit it?"};
constinit TResString MSG_PO_REQUISITION_EDITED{"MSG_PO_REQUISITION_EDITED", "Can not edit! Requisition: %s is being edited"};
constinit TResString MSG_PO_FREIGHT_ACCOUNT_EMPTY{"MSG_PO_FREIGHT_ACCOUNT_EMPTY", "Freight Account must not be empty!"};
constinit TResString MSG_PO_DELETE_DOWN_PAYMENT{"MSG_PO_DELETE_DOWN_PAYMENT", "Unable to Delete %s, down payment exist"};
constinit TResString MSG_PO_DELETE_USED{"MSG_PO_DELETE_USED", "Unable to delete %s ...\rReceive Inv. or Purchase(s) exist"};
constinit TResString MSG_PO_DELETE_RETURN{"MSG_PO_DELETE_RETURN", "Unable to delete invoice '%s' ...\rPurchase Return(s) exist"};
constinit TResString MSG_PO_RECEIVED_LINE{"MSG_PO_RECEIVED_LINE", "Item %s of this order has been received and cannot be deleted"};
constinit TResString MSG_REQ_DELETE_USED{"MSG_REQ_DELETE_USED", "Unable to delete Purchase Requisition No : %s"};
constinit TResString MSG_REQ_ORDERED_LINE{"MSG_REQ_ORDERED_LINE", "Item %s of this requisition has been ordered and cannot be deleted"};
constinit TResString MSG_REQ_NOT_REQUIRED{"MSG_REQ_NOT_REQUIRED", "%s is not required"};
constinit TResString MSG_REQ_BELOW_ORDERED{"MSG_REQ_BELOW_ORDERED", "Quantity of item %s cannot be less than %s, already ordered"};
// Standard costs of bills of materials.
constinit TResString MSG_BOM_NOT_FOUND{"MSG_BOM_NOT_FOUND", "Bill of materials %s does not exist"};
TResString& TypeInputSN = TypeSerialNumberEntry;

// Every key of this group with its constant, in catalogue order (read by core/TextConstants.cpp).
extern const TTextConstantEntry GeneralTextTable[] = {
    {"STR_15Digit", &STR_15Digit, TTextGroup::General},
    {"STR_ACCDEPACCNT", &STR_ACCDEPACCNT, TTextGroup::General},
    {"STR_ACCNTNO", &STR_ACCNTNO, TTextGroup::General},
    {"STR_ACCNT_EXC", &STR_ACCNT_EXC, TTextGroup::General},
    {"STR_ACCOTHERLIST", &STR_ACCOTHERLIST, TTextGroup::General},
    {"STR_ACCOUNT", &STR_ACCOUNT, TTextGroup::General},
    {"STR_ACCOUNTANTCOPY_DATA", &STR_ACCOUNTANTCOPY_DATA, TTextGroup::General},
    {"STR_ACCOUNTANTCOPY_EXISTS", &STR_ACCOUNTANTCOPY_EXISTS, TTextGroup::General},
    {"STR_ACCOUNTING_OPTIONS", &STR_ACCOUNTING_OPTIONS, TTextGroup::General},
    {"STR_ACCOUNTNAME", &STR_ACCOUNTNAME, TTextGroup::General},
    {"STR_ACCOUNTNO", &STR_ACCOUNTNO, TTextGroup::General},
    {"STR_ACCOUNTNOTAVAILABLEFOROBE", &STR_ACCOUNTNOTAVAILABLEFOROBE, TTextGroup::General},
    {"STR_ACCOUNTS", &STR_ACCOUNTS, TTextGroup::General},
    {"STR_ACCOUNT_HISTORY", &STR_ACCOUNT_HISTORY, TTextGroup::General},
    {"STR_ACMDEPR", &STR_ACMDEPR, TTextGroup::General},
    {"STR_ACQ_DATE", &STR_ACQ_DATE, TTextGroup::General},
    {"STR_ACTION", &STR_ACTION, TTextGroup::General},
    {"STR_ACTIONOFITEM", &STR_ACTIONOFITEM, TTextGroup::General},
    {"STR_ACTIONOFITEMOFRMA", &STR_ACTIONOFITEMOFRMA, TTextGroup::General},
    {"STR_ActionType", &STR_ActionType, TTextGroup::General},
    {"STR_Active", &STR_Active, TTextGroup::General},
    {"STR_ACTUALCOST", &STR_ACTUALCOST, TTextGroup::General},
    {"STR_ADD", &STR_ADD, TTextGroup::General},
    {"Str_AddendumAmount", &Str_AddendumAmount, TTextGroup::General},
    {"STR_ADDGROUP", &STR_ADDGROUP, TTextGroup::General},
    {"STR_ADDSNEXISTONPI", &STR_ADDSNEXISTONPI, TTextGroup::General},
    {"STR_ADDSNEXISTONSI", &STR_ADDSNEXISTONSI, TTextGroup::General},
    {"STR_ADJ", &STR_ADJ, TTextGroup::General},
    {"STR_ADJPRICE_COL2_TITLE", &STR_ADJPRICE_COL2_TITLE, TTextGroup::General},
    {"STR_ADJPRICE_COL3_TITLE", &STR_ADJPRICE_COL3_TITLE, TTextGroup::General},
    {"STR_ADJUSTOBERROR", &STR_ADJUSTOBERROR, TTextGroup::General},
    {"STR_ADJ_ACCOUNT", &STR_ADJ_ACCOUNT, TTextGroup::General},
    {"STR_ADJ_NO", &STR_ADJ_NO, TTextGroup::General},
    {"Str_AliasName", &Str_AliasName, TTextGroup::General},
    {"STR_ALL", &STR_ALL, TTextGroup::General},
    {"STR_ALLITEMPRICE", &STR_ALLITEMPRICE, TTextGroup::General},
    {"Str_AllLastValue", &Str_AllLastValue, TTextGroup::General},
    {"STR_ALLOCATEDWO", &STR_ALLOCATEDWO, TTextGroup::General},
    {"STR_ALLOCATED_VALUE", &STR_ALLOCATED_VALUE, TTextGroup::General},
    {"STR_ALL_FOR_CBO", &STR_ALL_FOR_CBO, TTextGroup::General},
    {"STR_AMOUNT", &STR_AMOUNT, TTextGroup::General},
    {"STR_AMOUNT_EXC", &STR_AMOUNT_EXC, TTextGroup::General},
    {"Str_AnalysisNo", &Str_AnalysisNo, TTextGroup::General},
    {"STR_AND", &STR_AND, TTextGroup::General},
    {"STR_ANNUALLY", &STR_ANNUALLY, TTextGroup::General},
    {"STR_ANY", &STR_ANY, TTextGroup::General},
    {"STR_AP", &STR_AP, TTextGroup::General},
    {"STR_APACCNT", &STR_APACCNT, TTextGroup::General},
    {"STR_APACCOUNT", &STR_APACCOUNT, TTextGroup::General},
    {"STR_APPROVEDAMOUNT", &STR_APPROVEDAMOUNT, TTextGroup::General},
    {"STR_APs", &STR_APs, TTextGroup::General},
    {"STR_AR", &STR_AR, TTextGroup::General},
    {"STR_ARACCNT", &STR_ARACCNT, TTextGroup::General},
    {"STR_ARACCOUNT", &STR_ARACCOUNT, TTextGroup::General},
    {"STR_ASCENDING", &STR_ASCENDING, TTextGroup::General},
    {"STR_ASKFORRECALCULATE", &STR_ASKFORRECALCULATE, TTextGroup::General},
    {"STR_ASK_REPAIR_AGAIN", &STR_ASK_REPAIR_AGAIN, TTextGroup::General},
    {"STR_AsOfDate", &STR_AsOfDate, TTextGroup::General},
    {"STR_ASSCOST", &STR_ASSCOST, TTextGroup::General},
    {"STR_ASSET", &STR_ASSET, TTextGroup::General},
    {"STR_ASSETACCNT", &STR_ASSETACCNT, TTextGroup::General},
    {"STR_ASSETCOST", &STR_ASSETCOST, TTextGroup::General},
    {"STR_ASSETS", &STR_ASSETS, TTextGroup::General},
    {"STR_ASSET_ACCNT", &STR_ASSET_ACCNT, TTextGroup::General},
    {"STR_ASSET_TYPE", &STR_ASSET_TYPE, TTextGroup::General},
    {"STR_AS_DESCRIPTION", &STR_AS_DESCRIPTION, TTextGroup::General},
    {"STR_AUTOAPPLY", &STR_AUTOAPPLY, TTextGroup::General},
    {"STR_AUTOFISCALSETLMENTINCLUDED", &STR_AUTOFISCALSETLMENTINCLUDED, TTextGroup::General},
    {"STR_AUTOSETTLEMENTFAILED", &STR_AUTOSETTLEMENTFAILED, TTextGroup::General},
    {"STR_AVAILABLEDP", &STR_AVAILABLEDP, TTextGroup::General},
    {"STR_AVAILABLEITEMOBREFNO", &STR_AVAILABLEITEMOBREFNO, TTextGroup::General},
    {"STR_AVAILABLEQTY", &STR_AVAILABLEQTY, TTextGroup::General},
    {"STR_AVERAGE", &STR_AVERAGE, TTextGroup::General},
    {"STR_AVGEXCEEDDAYS", &STR_AVGEXCEEDDAYS, TTextGroup::General},
    {"STR_AVGPAYDAYS", &STR_AVGPAYDAYS, TTextGroup::General},
    {"STR_AVGTERMS", &STR_AVGTERMS, TTextGroup::General},
    {"STR_BACKUP_SUCCEED_AT", &STR_BACKUP_SUCCEED_AT, TTextGroup::General},
    {"STR_BACUKPING_DATABASE", &STR_BACUKPING_DATABASE, TTextGroup::General},
    {"STR_BALANCE", &STR_BALANCE, TTextGroup::General},
    {"STR_BALANCEFS", &STR_BALANCEFS, TTextGroup::General},
    {"STR_BALANCESHEET", &STR_BALANCESHEET, TTextGroup::General},
    {"STR_BANK", &STR_BANK, TTextGroup::General},
    {"STR_BANKNOCANNOTSAMEEXPSCODE", &STR_BANKNOCANNOTSAMEEXPSCODE, TTextGroup::General},
    {"STR_BANKNOEXISTINBASICMODE", &STR_BANKNOEXISTINBASICMODE, TTextGroup::General},
    {"STR_BANKRECEIPT", &STR_BANKRECEIPT, TTextGroup::General},
    {"STR_BATCH", &STR_BATCH, TTextGroup::General},
    {"STR_BATCHNUMBER", &STR_BATCHNUMBER, TTextGroup::General},
    {"STR_BEGIN_WITH", &STR_BEGIN_WITH, TTextGroup::General},
    {"STR_BILLAMOUNTTERMIN", &STR_BILLAMOUNTTERMIN, TTextGroup::General},
    {"STR_BILLPROGRESSPERCENT", &STR_BILLPROGRESSPERCENT, TTextGroup::General},
    {"STR_BILLTO", &STR_BILLTO, TTextGroup::General},
    {"STR_BILLTONAME", &STR_BILLTONAME, TTextGroup::General},
    {"STR_BILLTONO", &STR_BILLTONO, TTextGroup::General},
    {"STR_BINWAREHOUSE", &STR_BINWAREHOUSE, TTextGroup::General},
    {"STR_BIWEEKLY", &STR_BIWEEKLY, TTextGroup::General},
    {"str_BOMNO", &str_BOMNO, TTextGroup::General},
    {"STR_BOOKMARK", &STR_BOOKMARK, TTextGroup::General},
    {"STR_BRANCHCODE", &STR_BRANCHCODE, TTextGroup::General},
    {"STR_BTNDISPOSE", &STR_BTNDISPOSE, TTextGroup::General},
    {"STR_BTNUNDISPOSE", &STR_BTNUNDISPOSE, TTextGroup::General},
    {"STR_BYPERSON", &STR_BYPERSON, TTextGroup::General},
    {"STR_BYPLANING", &STR_BYPLANING, TTextGroup::General},
    {"STR_BYRBAPEKSTA", &STR_BYRBAPEKSTA, TTextGroup::General},
    {"STR_CALCULATE_WIPINV_FIRST", &STR_CALCULATE_WIPINV_FIRST, TTextGroup::General},
    {"STR_CANCELALL", &STR_CANCELALL, TTextGroup::General},
    {"STR_CANCELDATE", &STR_CANCELDATE, TTextGroup::General},
    {"STR_CANCELNO", &STR_CANCELNO, TTextGroup::General},
    {"STR_CANCELPROD_LIST", &STR_CANCELPROD_LIST, TTextGroup::General},
    {"STR_CANCELWOE", &STR_CANCELWOE, TTextGroup::General},
    {"STR_CANCELWOE_DATE", &STR_CANCELWOE_DATE, TTextGroup::General},
    {"STR_CannotChangeHasOB", &STR_CannotChangeHasOB, TTextGroup::General},
    {"STR_CANNOTCHANGEITEMTYPETOINV", &STR_CANNOTCHANGEITEMTYPETOINV, TTextGroup::General},
    {"STR_CANNOTCHANGEOBEANDREACC", &STR_CANNOTCHANGEOBEANDREACC, TTextGroup::General},
    {"STR_CANNOTCHANGETXTPE", &STR_CANNOTCHANGETXTPE, TTextGroup::General},
    {"STR_CANNOTCHANGE_ACTIONEXIST", &STR_CANNOTCHANGE_ACTIONEXIST, TTextGroup::General},
    {"STR_CANNOTCONTINUEREPORT", &STR_CANNOTCONTINUEREPORT, TTextGroup::General},
    {"STR_CANNOTDELCUSTOMERCLAIMDETAIL", &STR_CANNOTDELCUSTOMERCLAIMDETAIL, TTextGroup::General},
    {"STR_CANNOTDELETEPIIMPORT", &STR_CANNOTDELETEPIIMPORT, TTextGroup::General},
    {"STR_CANNOTDELETESISNDETAIL", &STR_CANNOTDELETESISNDETAIL, TTextGroup::General},
    {"STR_CANNOTDELETESNDETAIL", &STR_CANNOTDELETESNDETAIL, TTextGroup::General},
    {"STR_CANNOTEDITPIIMPORTHASEXPENSESBILL", &STR_CANNOTEDITPIIMPORTHASEXPENSESBILL, TTextGroup::General},
    {"STR_CANNOTEDITRELEASEQTY", &STR_CANNOTEDITRELEASEQTY, TTextGroup::General},
    {"STR_CANNOTIMPORTACCOUNTANTCOPY", &STR_CANNOTIMPORTACCOUNTANTCOPY, TTextGroup::General},
    {"STR_CANNOTINSERTSUBCONMANUAL", &STR_CANNOTINSERTSUBCONMANUAL, TTextGroup::General},
    {"STR_CANNOTMOREDECIMALPLACES", &STR_CANNOTMOREDECIMALPLACES, TTextGroup::General},
    {"STR_CANNOTSETTODEFAULTBOM", &STR_CANNOTSETTODEFAULTBOM, TTextGroup::General},
    {"STR_CANNOTUSED", &STR_CANNOTUSED, TTextGroup::General},
    {"STR_CANNOT_CHG_RIDATE", &STR_CANNOT_CHG_RIDATE, TTextGroup::General},
    {"STR_CANNOT_COMPARE", &STR_CANNOT_COMPARE, TTextGroup::General},
    {"STR_CANNOT_IMPORT", &STR_CANNOT_IMPORT, TTextGroup::General},
    {"STR_CANNOT_INVALID_CHAR", &STR_CANNOT_INVALID_CHAR, TTextGroup::General},
    {"STR_CANNOT_RECALCULATE", &STR_CANNOT_RECALCULATE, TTextGroup::General},
    {"STR_CANT_OPEN_COMPAREDATABASE", &STR_CANT_OPEN_COMPAREDATABASE, TTextGroup::General},
    {"STR_CAPCASHBANK", &STR_CAPCASHBANK, TTextGroup::General},
    {"STR_CAPDINAMICFIELDSELECTION", &STR_CAPDINAMICFIELDSELECTION, TTextGroup::General},
    {"STR_CAPFORMFIELDSELECTION", &STR_CAPFORMFIELDSELECTION, TTextGroup::General},
    {"STR_CAPNEWPAYMENT", &STR_CAPNEWPAYMENT, TTextGroup::General},
    {"STR_CAPPROJNDEPART", &STR_CAPPROJNDEPART, TTextGroup::General},
    {"STR_CAPTIONCUSTRECV", &STR_CAPTIONCUSTRECV, TTextGroup::General},
    {"STR_CAPTIONNEWRECV", &STR_CAPTIONNEWRECV, TTextGroup::General},
    {"STR_CAPTIONRELATEDPRODTRANSC", &STR_CAPTIONRELATEDPRODTRANSC, TTextGroup::General},
    {"STR_CAPTIONVPAYMENT", &STR_CAPTIONVPAYMENT, TTextGroup::General},
    {"STR_CASHBANKAR", &STR_CASHBANKAR, TTextGroup::General},
    {"STR_CASHBANKARINV", &STR_CASHBANKARINV, TTextGroup::General},
    {"STR_CASHBANKSTATMENT", &STR_CASHBANKSTATMENT, TTextGroup::General},
    {"STR_cash_BANK", &STR_cash_BANK, TTextGroup::General},
    {"STR_CATEGORY", &STR_CATEGORY, TTextGroup::General},
    {"STR_CATEGORYNAME", &STR_CATEGORYNAME, TTextGroup::General},
    {"STR_CBO_CHOOSE", &STR_CBO_CHOOSE, TTextGroup::General},
    {"STR_CHANGEACTIONBYCLAIM", &STR_CHANGEACTIONBYCLAIM, TTextGroup::General},
    {"STR_CHANGEACTIONBYRETURNCLAIM", &STR_CHANGEACTIONBYRETURNCLAIM, TTextGroup::General},
    {"Str_ChangeCostingMethod", &Str_ChangeCostingMethod, TTextGroup::General},
    {"STR_CHANGEDEPTFA", &STR_CHANGEDEPTFA, TTextGroup::General},
    {"STR_CHARGENAME", &STR_CHARGENAME, TTextGroup::General},
    {"STR_CHARTAREA", &STR_CHARTAREA, TTextGroup::General},
    {"STR_CHARTBAR", &STR_CHARTBAR, TTextGroup::General},
    {"STR_CHARTBARPIE", &STR_CHARTBARPIE, TTextGroup::General},
    {"STR_CHARTFASTLINE", &STR_CHARTFASTLINE, TTextGroup::General},
    {"STR_CHARTLINE", &STR_CHARTLINE, TTextGroup::General},
    {"STR_CHARTPIE", &STR_CHARTPIE, TTextGroup::General},
    {"STR_CHECKALL", &STR_CHECKALL, TTextGroup::General},
    {"STR_CHECKSELECTED", &STR_CHECKSELECTED, TTextGroup::General},
    {"STR_CHECK_ALL", &STR_CHECK_ALL, TTextGroup::General},
    {"STR_CHECK_UNCHECK_SELECTED", &STR_CHECK_UNCHECK_SELECTED, TTextGroup::General},
    {"STR_CHEQDATE", &STR_CHEQDATE, TTextGroup::General},
    {"STR_CHEQUEAMOUNTMUSTZERRORVAL", &STR_CHEQUEAMOUNTMUSTZERRORVAL, TTextGroup::General},
    {"STR_CHEQUEDATE", &STR_CHEQUEDATE, TTextGroup::General},
    {"STR_CHEQUENO", &STR_CHEQUENO, TTextGroup::General},
    {"STR_CHOOSESETUPMODE", &STR_CHOOSESETUPMODE, TTextGroup::General},
    {"STR_CLAIMADDSERIALNUMBER", &STR_CLAIMADDSERIALNUMBER, TTextGroup::General},
    {"STR_CLAIMDATE", &STR_CLAIMDATE, TTextGroup::General},
    {"STR_CLAIMNO", &STR_CLAIMNO, TTextGroup::General},
    {"STR_CLAIMRETURNNO", &STR_CLAIMRETURNNO, TTextGroup::General},
    {"STR_CLEAR", &STR_CLEAR, TTextGroup::General},
    {"STR_CLEARALL", &STR_CLEARALL, TTextGroup::General},
    {"STR_CLEARPAYMENT", &STR_CLEARPAYMENT, TTextGroup::General},
    {"STR_CLEAR_ALL", &STR_CLEAR_ALL, TTextGroup::General},
    {"STR_CLICKDETAIL_MOREINFO", &STR_CLICKDETAIL_MOREINFO, TTextGroup::General},
    {"STR_CLOSE", &STR_CLOSE, TTextGroup::General},
    {"STR_CLOSED", &STR_CLOSED, TTextGroup::General},
    {"STR_CLOSINGDB", &STR_CLOSINGDB, TTextGroup::General},
    {"STR_CM", &STR_CM, TTextGroup::General},
    {"STR_COGSACC", &STR_COGSACC, TTextGroup::General},
    {"STR_COGS_NOTALLOCATED", &STR_COGS_NOTALLOCATED, TTextGroup::General},
    {"STR_COLLECTIONDAYS", &STR_COLLECTIONDAYS, TTextGroup::General},
    {"STR_COLUMNOFGROUP", &STR_COLUMNOFGROUP, TTextGroup::General},
    {"STR_COMBUDGET", &STR_COMBUDGET, TTextGroup::General},
    {"STR_COMMISIONRANGE", &STR_COMMISIONRANGE, TTextGroup::General},
    {"STR_COMMONTH", &STR_COMMONTH, TTextGroup::General},
    {"STR_COMPANY", &STR_COMPANY, TTextGroup::General},
    {"STR_COMPANYNAME", &STR_COMPANYNAME, TTextGroup::General},
    {"STR_COMPLETE", &STR_COMPLETE, TTextGroup::General},
    {"Str_Component", &Str_Component, TTextGroup::General},
    {"Str_ComponentAmount", &Str_ComponentAmount, TTextGroup::General},
    {"STR_COMPONENTREQUIRED", &STR_COMPONENTREQUIRED, TTextGroup::General},
    {"Str_componentserviceused", &Str_componentserviceused, TTextGroup::General},
    {"STR_COMPRESSDONE", &STR_COMPRESSDONE, TTextGroup::General},
    {"STR_COMYEAR", &STR_COMYEAR, TTextGroup::General},
    {"STR_CONFIRMAUTOSETTLEMENT", &STR_CONFIRMAUTOSETTLEMENT, TTextGroup::General},
    {"STR_CONFIRMCOPYFS", &STR_CONFIRMCOPYFS, TTextGroup::General},
    {"STR_CONFIRMIMPORTACCOUNTANTCHANGES", &STR_CONFIRMIMPORTACCOUNTANTCHANGES, TTextGroup::General},
    {"STR_CONFIRMOVERWRITEUSERPRIVILAGE", &STR_CONFIRMOVERWRITEUSERPRIVILAGE, TTextGroup::General},
    {"STR_CONFIRMRO", &STR_CONFIRMRO, TTextGroup::General},
    {"STR_CONFIRMSAVEPRICETOITEM", &STR_CONFIRMSAVEPRICETOITEM, TTextGroup::General},
    {"STR_CONFIRMTOCREATEDEFACCBASIC", &STR_CONFIRMTOCREATEDEFACCBASIC, TTextGroup::General},
    {"STR_CONFIRMTOCREATEDEFACCCURR", &STR_CONFIRMTOCREATEDEFACCCURR, TTextGroup::General},
    {"STR_CONFIRMTOCREATEITEMDEFACC", &STR_CONFIRMTOCREATEITEMDEFACC, TTextGroup::General},
    {"STR_CONFIRMUPGRADETOVER3", &STR_CONFIRMUPGRADETOVER3, TTextGroup::General},
    {"STR_CONFIRMUPGRADETOVERQRDP", &STR_CONFIRMUPGRADETOVERQRDP, TTextGroup::General},
    {"STR_CONFIRM_CANCELACCOUNTANTCOPY", &STR_CONFIRM_CANCELACCOUNTANTCOPY, TTextGroup::General},
    {"STR_CONFIRM_COMPARE", &STR_CONFIRM_COMPARE, TTextGroup::General},
    {"STR_CONFIRM_COMPARE2", &STR_CONFIRM_COMPARE2, TTextGroup::General},
    {"STR_CONFIRM_COMPARE_TO_V5", &STR_CONFIRM_COMPARE_TO_V5, TTextGroup::General},
    {"STR_CONFIRM_OPENDATABASE", &STR_CONFIRM_OPENDATABASE, TTextGroup::General},
    {"STR_CONFIRM_UPGRADE", &STR_CONFIRM_UPGRADE, TTextGroup::General},
    {"STR_CONFRIMBEFOREVOIDCHEQUE", &STR_CONFRIMBEFOREVOIDCHEQUE, TTextGroup::General},
    {"STR_CONTACT_NORVANE", &STR_CONTACT_NORVANE, TTextGroup::General},
    {"STR_CONTAINING", &STR_CONTAINING, TTextGroup::General},
    {"Str_ContractorProject", &Str_ContractorProject, TTextGroup::General},
    {"STR_CONVSTDCOST", &STR_CONVSTDCOST, TTextGroup::General},
    {"STR_CONVSTDCOSTS", &STR_CONVSTDCOSTS, TTextGroup::General},
    {"STR_COST", &STR_COST, TTextGroup::General},
    {"STR_COSTCENTER", &STR_COSTCENTER, TTextGroup::General},
    {"STR_COSTNO", &STR_COSTNO, TTextGroup::General},
    {"STR_COST_DESC", &STR_COST_DESC, TTextGroup::General},
    {"STR_COUNTRYNAME", &STR_COUNTRYNAME, TTextGroup::General},
    {"STR_CREATE", &STR_CREATE, TTextGroup::General},
    {"Str_CreateGLAcc", &Str_CreateGLAcc, TTextGroup::General},
    {"STR_CURLIAB", &STR_CURLIAB, TTextGroup::General},
    {"STR_CURRAMT", &STR_CURRAMT, TTextGroup::General},
    {"STR_CURRASS", &STR_CURRASS, TTextGroup::General},
    {"STR_CURRDEFACC", &STR_CURRDEFACC, TTextGroup::General},
    {"STR_CURRENCY", &STR_CURRENCY, TTextGroup::General},
    {"STR_CURRENTQTY", &STR_CURRENTQTY, TTextGroup::General},
    {"STR_CURRENTYEAR_EARNING", &STR_CURRENTYEAR_EARNING, TTextGroup::General},
    {"STR_CURRRATE", &STR_CURRRATE, TTextGroup::General},
    {"STR_CUSTCURR", &STR_CUSTCURR, TTextGroup::General},
    {"STR_CUSTNAME", &STR_CUSTNAME, TTextGroup::General},
    {"STR_CUSTNO", &STR_CUSTNO, TTextGroup::General},
    {"STR_Custom", &STR_Custom, TTextGroup::General},
    {"STR_CUSTOMER", &STR_CUSTOMER, TTextGroup::General},
    {"STR_CUSTOMERCREDITLIMIT", &STR_CUSTOMERCREDITLIMIT, TTextGroup::General},
    {"STR_CUSTOMERS", &STR_CUSTOMERS, TTextGroup::General},
    {"STR_CUSTOMFS", &STR_CUSTOMFS, TTextGroup::General},
    {"STR_CUSTRECEIVABLEBALANCE", &STR_CUSTRECEIVABLEBALANCE, TTextGroup::General},
    {"Str_CutOffDate", &Str_CutOffDate, TTextGroup::General},
    {"STR_DAILY", &STR_DAILY, TTextGroup::General},
    {"STR_DATA", &STR_DATA, TTextGroup::General},
    {"STR_DATABASEEXIST", &STR_DATABASEEXIST, TTextGroup::General},
    {"STR_DATABASENAME", &STR_DATABASENAME, TTextGroup::General},
    {"STR_DATABASENOTFOUND", &STR_DATABASENOTFOUND, TTextGroup::General},
    {"STR_DATABASE_RESTORE_EXIST", &STR_DATABASE_RESTORE_EXIST, TTextGroup::General},
    {"STR_DATATYPE", &STR_DATATYPE, TTextGroup::General},
    {"STR_DATATYPEIMPORTED", &STR_DATATYPEIMPORTED, TTextGroup::General},
    {"STR_DATATYPEORIGINAL", &STR_DATATYPEORIGINAL, TTextGroup::General},
    {"STR_DATE", &STR_DATE, TTextGroup::General},
    {"STR_DAYS", &STR_DAYS, TTextGroup::General},
    {"STR_DECIMALPLACES", &STR_DECIMALPLACES, TTextGroup::General},
    {"STR_DEFACCBASICCONFLICT", &STR_DEFACCBASICCONFLICT, TTextGroup::General},
    {"Str_DefaultCost", &Str_DefaultCost, TTextGroup::General},
    {"STR_DEFAULTCURRENCY", &STR_DEFAULTCURRENCY, TTextGroup::General},
    {"STR_DEFAULTPERIOD", &STR_DEFAULTPERIOD, TTextGroup::General},
    {"Str_DefaultPrice", &Str_DefaultPrice, TTextGroup::General},
    {"STR_DEFAULTWAREHOUSE", &STR_DEFAULTWAREHOUSE, TTextGroup::General},
    {"STR_DefDeptName", &STR_DefDeptName, TTextGroup::General},
    {"STR_DefDeptNo", &STR_DefDeptNo, TTextGroup::General},
    {"STR_DefProjectName", &STR_DefProjectName, TTextGroup::General},
    {"Str_DefProjectNo", &Str_DefProjectNo, TTextGroup::General},
    {"STR_DEFSTDCONVCOST", &STR_DEFSTDCONVCOST, TTextGroup::General},
    {"STR_DEFSTDCOST", &STR_DEFSTDCOST, TTextGroup::General},
    {"STR_DELAUDITBEFORE", &STR_DELAUDITBEFORE, TTextGroup::General},
    {"STR_DELETE", &STR_DELETE, TTextGroup::General},
    {"STR_DELETED", &STR_DELETED, TTextGroup::General},
    {"STR_DELETEEDITED", &STR_DELETEEDITED, TTextGroup::General},
    {"STR_DELETEINSTEAD", &STR_DELETEINSTEAD, TTextGroup::General},
    {"STR_DELETEWHWOE_EXIST", &STR_DELETEWHWOE_EXIST, TTextGroup::General},
    {"STR_DELIVERYSN", &STR_DELIVERYSN, TTextGroup::General},
    {"STR_DELVLEADTIME", &STR_DELVLEADTIME, TTextGroup::General},
    {"STR_DEPACCNT", &STR_DEPACCNT, TTextGroup::General},
    {"STR_DEPARTMENT", &STR_DEPARTMENT, TTextGroup::General},
    {"STR_DEPEXPACCNT", &STR_DEPEXPACCNT, TTextGroup::General},
    {"STR_DEPMETHOD", &STR_DEPMETHOD, TTextGroup::General},
    {"STR_DEPMETHOD_D_DECLINING", &STR_DEPMETHOD_D_DECLINING, TTextGroup::General},
    {"STR_DEPMETHOD_NONDEPRECIABLE", &STR_DEPMETHOD_NONDEPRECIABLE, TTextGroup::General},
    {"STR_DEPMETHOD_STRAIGHTLINE", &STR_DEPMETHOD_STRAIGHTLINE, TTextGroup::General},
    {"STR_DEPMETHOD_SUM_YEAR_DIGIT", &STR_DEPMETHOD_SUM_YEAR_DIGIT, TTextGroup::General},
    {"STR_DEPOSIT", &STR_DEPOSIT, TTextGroup::General},
    {"STR_DEPOSITTO", &STR_DEPOSITTO, TTextGroup::General},
    {"STR_DEPRECIATION", &STR_DEPRECIATION, TTextGroup::General},
    {"STR_DEPRE_METHOD", &STR_DEPRE_METHOD, TTextGroup::General},
    {"STR_DeptName", &STR_DeptName, TTextGroup::General},
    {"STR_DeptNo", &STR_DeptNo, TTextGroup::General},
    {"STR_DEPT_CAPT", &STR_DEPT_CAPT, TTextGroup::General},
    {"STR_DEP_AMOUNT", &STR_DEP_AMOUNT, TTextGroup::General},
    {"STR_DESC", &STR_DESC, TTextGroup::General},
    {"STR_DESCDETAIL", &STR_DESCDETAIL, TTextGroup::General},
    {"STR_DESCENDING", &STR_DESCENDING, TTextGroup::General},
    {"STR_DESCRIPTION", &STR_DESCRIPTION, TTextGroup::General},
    {"STR_DESCRIPTION_CAP", &STR_DESCRIPTION_CAP, TTextGroup::General},
    {"STR_DESELECTALL", &STR_DESELECTALL, TTextGroup::General},
    {"STR_DESELECTALLINV", &STR_DESELECTALLINV, TTextGroup::General},
    {"STR_DETAILFILTERED", &STR_DETAILFILTERED, TTextGroup::General},
    {"STR_DETAILFILTEREDCONVCOST", &STR_DETAILFILTEREDCONVCOST, TTextGroup::General},
    {"STR_DETAILMAP_MUSTHAVE_VALUE", &STR_DETAILMAP_MUSTHAVE_VALUE, TTextGroup::General},
    {"STR_DETAILRESERVED", &STR_DETAILRESERVED, TTextGroup::General},
    {"STR_DETAILS", &STR_DETAILS, TTextGroup::General},
    {"STR_DETAILUNFILTERED", &STR_DETAILUNFILTERED, TTextGroup::General},
    {"STR_DETAIL_MIN_ONE_DETAIL", &STR_DETAIL_MIN_ONE_DETAIL, TTextGroup::General},
    {"STR_DETDATE", &STR_DETDATE, TTextGroup::General},
    {"STR_DETILNOTCHECKED", &STR_DETILNOTCHECKED, TTextGroup::General},
    {"STR_DETJOB", &STR_DETJOB, TTextGroup::General},
    {"STR_DIFFERENCEEXPENSEACCNT", &STR_DIFFERENCEEXPENSEACCNT, TTextGroup::General},
    {"STR_DIFFERENT", &STR_DIFFERENT, TTextGroup::General},
    {"Str_DiffunbilledAccntnotExist", &Str_DiffunbilledAccntnotExist, TTextGroup::General},
    {"Str_DirectCost", &Str_DirectCost, TTextGroup::General},
    {"STR_DIRECT_LABOR", &STR_DIRECT_LABOR, TTextGroup::General},
    {"STR_DISCACCNT", &STR_DISCACCNT, TTextGroup::General},
    {"STR_DISCOUNTOVER", &STR_DISCOUNTOVER, TTextGroup::General},
    {"STR_DISCPC", &STR_DISCPC, TTextGroup::General},
    {"STR_DISC_DPACC", &STR_DISC_DPACC, TTextGroup::General},
    {"STR_DIVIDER", &STR_DIVIDER, TTextGroup::General},
    {"STR_DONE", &STR_DONE, TTextGroup::General},
    {"Str_DOOutstanding", &Str_DOOutstanding, TTextGroup::General},
    {"STR_DOOUTSTANDING_ONLY", &STR_DOOUTSTANDING_ONLY, TTextGroup::General},
    {"STR_DORECALCULATE", &STR_DORECALCULATE, TTextGroup::General},
    {"STR_DOWNPAYMENT", &STR_DOWNPAYMENT, TTextGroup::General},
    {"STR_DOWNPAYMENT_ACCOUNT", &STR_DOWNPAYMENT_ACCOUNT, TTextGroup::General},
    {"STR_DO_ISALREADYCLOSED", &STR_DO_ISALREADYCLOSED, TTextGroup::General},
    {"STR_DPNOTENOUGHFORFISSETLMENT", &STR_DPNOTENOUGHFORFISSETLMENT, TTextGroup::General},
    {"STR_DPNOTENOUGHFORSETLMENT", &STR_DPNOTENOUGHFORSETLMENT, TTextGroup::General},
    {"STR_DPPLAIN", &STR_DPPLAIN, TTextGroup::General},
    {"STR_DPPONO", &STR_DPPONO, TTextGroup::General},
    {"STR_DPRIMPORTEDFA", &STR_DPRIMPORTEDFA, TTextGroup::General},
    {"STR_DPUSED", &STR_DPUSED, TTextGroup::General},
    {"STR_DP_ACCNT", &STR_DP_ACCNT, TTextGroup::General},
    {"STR_DROPDATABASE", &STR_DROPDATABASE, TTextGroup::General},
    {"STR_DTDETAIL", &STR_DTDETAIL, TTextGroup::General},
    {"STR_Duration", &STR_Duration, TTextGroup::General},
    {"STR_EDIT", &STR_EDIT, TTextGroup::General},
    {"Str_Edited", &Str_Edited, TTextGroup::General},
    {"STR_EFFECTIVEDATE", &STR_EFFECTIVEDATE, TTextGroup::General},
    {"STR_EMPTY", &STR_EMPTY, TTextGroup::General},
    {"STR_EMPTYFISCALOWING", &STR_EMPTYFISCALOWING, TTextGroup::General},
    {"STR_EMPTYINVOICEOWING", &STR_EMPTYINVOICEOWING, TTextGroup::General},
    {"STR_END_WITH", &STR_END_WITH, TTextGroup::General},
    {"STR_ENTRYDATE", &STR_ENTRYDATE, TTextGroup::General},
    {"STR_ENTRYNO", &STR_ENTRYNO, TTextGroup::General},
    {"STR_EQUITIES", &STR_EQUITIES, TTextGroup::General},
    {"STR_ERREXPDATE1", &STR_ERREXPDATE1, TTextGroup::General},
    {"STR_ERREXPDATE2", &STR_ERREXPDATE2, TTextGroup::General},
    {"STR_ERRFOREXRATE", &STR_ERRFOREXRATE, TTextGroup::General},
    {"STR_ERRGLACTUAL", &STR_ERRGLACTUAL, TTextGroup::General},
    {"STR_ERRGLHIST", &STR_ERRGLHIST, TTextGroup::General},
    {"STR_ERRITEMBALANCE", &STR_ERRITEMBALANCE, TTextGroup::General},
    {"STR_ERROMAPSAMEBRANCH", &STR_ERROMAPSAMEBRANCH, TTextGroup::General},
    {"STR_ERROMAPSAMEBRANCHCURR", &STR_ERROMAPSAMEBRANCHCURR, TTextGroup::General},
    {"STR_ERROMAPSAMEBRANCHCUST", &STR_ERROMAPSAMEBRANCHCUST, TTextGroup::General},
    {"STR_ERROR", &STR_ERROR, TTextGroup::General},
    {"STR_ERRORCHANGEUNITRI", &STR_ERRORCHANGEUNITRI, TTextGroup::General},
    {"STR_ERRORCONFLICTACCIMPORT", &STR_ERRORCONFLICTACCIMPORT, TTextGroup::General},
    {"STR_ERRORDETAILS", &STR_ERRORDETAILS, TTextGroup::General},
    {"Str_ERRORDPUSEDTAXABLE", &Str_ERRORDPUSEDTAXABLE, TTextGroup::General},
    {"STR_ERRORINPUT_BELOWTHANDIVIDEDPERIOD", &STR_ERRORINPUT_BELOWTHANDIVIDEDPERIOD, TTextGroup::General},
    {"Str_ErrorLog", &Str_ErrorLog, TTextGroup::General},
    {"STR_ERRORPPH23MORETHANONE", &STR_ERRORPPH23MORETHANONE, TTextGroup::General},
    {"STR_ERRORPRESENTRANGE_EXCEL", &STR_ERRORPRESENTRANGE_EXCEL, TTextGroup::General},
    {"STR_ERRORRECQTYLESSTHANUSEDQTY", &STR_ERRORRECQTYLESSTHANUSEDQTY, TTextGroup::General},
    {"STR_ERRORSNNOTAVAILABLE", &STR_ERRORSNNOTAVAILABLE, TTextGroup::General},
    {"STR_ERRORWHILEIMPORTCOMPANY", &STR_ERRORWHILEIMPORTCOMPANY, TTextGroup::General},
    {"STR_ERROR_FILENOTFOUND", &STR_ERROR_FILENOTFOUND, TTextGroup::General},
    {"STR_ERROR_IMPORT", &STR_ERROR_IMPORT, TTextGroup::General},
    {"STR_ERROR_PATHNOTFOUND", &STR_ERROR_PATHNOTFOUND, TTextGroup::General},
    {"STR_ERROR_RENAME_FILE", &STR_ERROR_RENAME_FILE, TTextGroup::General},
    {"STR_ERRRELATIONHASBEENDELETE", &STR_ERRRELATIONHASBEENDELETE, TTextGroup::General},
    {"STR_ERR_ITEMISOTHERMAT", &STR_ERR_ITEMISOTHERMAT, TTextGroup::General},
    {"STR_ESTFIXEDDATE", &STR_ESTFIXEDDATE, TTextGroup::General},
    {"STR_ESTIMATEDBY", &STR_ESTIMATEDBY, TTextGroup::General},
    {"STR_ESTIMATEDLIFE", &STR_ESTIMATEDLIFE, TTextGroup::General},
    {"STR_ESTLIFE", &STR_ESTLIFE, TTextGroup::General},
    {"STR_EST_DATE", &STR_EST_DATE, TTextGroup::General},
    {"STR_EXACTPHRASE", &STR_EXACTPHRASE, TTextGroup::General},
    {"STR_ExchangeRateType", &STR_ExchangeRateType, TTextGroup::General},
    {"STR_EXCHANGE_ASSET", &STR_EXCHANGE_ASSET, TTextGroup::General},
    {"STR_EXCLUSIVETAX", &STR_EXCLUSIVETAX, TTextGroup::General},
    {"STR_EXECUTEDWOE", &STR_EXECUTEDWOE, TTextGroup::General},
    {"STR_EXPACC", &STR_EXPACC, TTextGroup::General},
    {"STR_EXPEND", &STR_EXPEND, TTextGroup::General},
    {"STR_EXPENDITURE", &STR_EXPENDITURE, TTextGroup::General},
    {"STR_EXPENDITUREACC", &STR_EXPENDITUREACC, TTextGroup::General},
    {"STR_EXPEND_DATE", &STR_EXPEND_DATE, TTextGroup::General},
    {"STR_EXPENSE", &STR_EXPENSE, TTextGroup::General},
    {"STR_EXPENSES", &STR_EXPENSES, TTextGroup::General},
    {"STR_EXPENSE_ACC", &STR_EXPENSE_ACC, TTextGroup::General},
    {"STR_EXPLORER", &STR_EXPLORER, TTextGroup::General},
    {"STR_EXPSCODECANNOTSAMEBANKNO", &STR_EXPSCODECANNOTSAMEBANKNO, TTextGroup::General},
    {"STR_EXPSNOEXISTINBASICMODE", &STR_EXPSNOEXISTINBASICMODE, TTextGroup::General},
    {"STR_EXP_DATE", &STR_EXP_DATE, TTextGroup::General},
    {"STR_EXRATE", &STR_EXRATE, TTextGroup::General},
    {"STR_EXTE", &STR_EXTE, TTextGroup::General},
    {"Str_Failed", &Str_Failed, TTextGroup::General},
    {"STR_FALSE", &STR_FALSE, TTextGroup::General},
    {"STR_FATYPE", &STR_FATYPE, TTextGroup::General},
    {"STR_FA_DISPOSAL", &STR_FA_DISPOSAL, TTextGroup::General},
    {"STR_FEATURE", &STR_FEATURE, TTextGroup::General},
    {"STR_FIFO", &STR_FIFO, TTextGroup::General},
    {"STR_FILEBACKUPFAILED", &STR_FILEBACKUPFAILED, TTextGroup::General},
    {"STR_FILEDEFQWELONOTFOUND", &STR_FILEDEFQWELONOTFOUND, TTextGroup::General},
    {"Str_FileName", &Str_FileName, TTextGroup::General},
    {"STR_FILERESTOREFAILED", &STR_FILERESTOREFAILED, TTextGroup::General},
    {"STR_FILTERED", &STR_FILTERED, TTextGroup::General},
    {"STR_FILTEREDBY", &STR_FILTEREDBY, TTextGroup::General},
    {"STR_FILTERTEXT", &STR_FILTERTEXT, TTextGroup::General},
    {"STR_FILTER_ASSET", &STR_FILTER_ASSET, TTextGroup::General},
    {"Str_FindCostDesc", &Str_FindCostDesc, TTextGroup::General},
    {"Str_FindCostNo", &Str_FindCostNo, TTextGroup::General},
    {"Str_FindDesc", &Str_FindDesc, TTextGroup::General},
    {"Str_FindItemDesc", &Str_FindItemDesc, TTextGroup::General},
    {"Str_FindItemNo", &Str_FindItemNo, TTextGroup::General},
    {"Str_FindJobNo", &Str_FindJobNo, TTextGroup::General},
    {"Str_FindNo", &Str_FindNo, TTextGroup::General},
    {"STR_FINGOODSMTRL", &STR_FINGOODSMTRL, TTextGroup::General},
    {"STR_FinishedDate", &STR_FinishedDate, TTextGroup::General},
    {"STR_FINISHED_AT", &STR_FINISHED_AT, TTextGroup::General},
    {"STR_FINISHED_GOOD", &STR_FINISHED_GOOD, TTextGroup::General},
    {"STR_FISCAL", &STR_FISCAL, TTextGroup::General},
    {"Str_FiscalDate", &Str_FiscalDate, TTextGroup::General},
    {"STR_FISCALDP", &STR_FISCALDP, TTextGroup::General},
    {"STR_FISCALFA", &STR_FISCALFA, TTextGroup::General},
    {"STR_FISCALFA_TYPE", &STR_FISCALFA_TYPE, TTextGroup::General},
    {"Str_FiscalNo", &Str_FiscalNo, TTextGroup::General},
    {"STR_FISCALRATE", &STR_FISCALRATE, TTextGroup::General},
    {"STR_FISCALYEAR", &STR_FISCALYEAR, TTextGroup::General},
    {"STR_FISCAL_DEPMETHOD", &STR_FISCAL_DEPMETHOD, TTextGroup::General},
    {"STR_FISCAL_DEPRATE", &STR_FISCAL_DEPRATE, TTextGroup::General},
    {"STR_FISCAL_ESTLIFE", &STR_FISCAL_ESTLIFE, TTextGroup::General},
    {"STR_FISCAL_FASET_TYPE", &STR_FISCAL_FASET_TYPE, TTextGroup::General},
    {"STR_FIXASS", &STR_FIXASS, TTextGroup::General},
    {"STR_FIXED", &STR_FIXED, TTextGroup::General},
    {"STR_FIXEDASSET", &STR_FIXEDASSET, TTextGroup::General},
    {"STR_FIXED_ASSET", &STR_FIXED_ASSET, TTextGroup::General},
    {"STR_FIXED_ASSET_TYPE", &STR_FIXED_ASSET_TYPE, TTextGroup::General},
    {"Str_FOBDestination", &Str_FOBDestination, TTextGroup::General},
    {"Str_FOBShippingPoint", &Str_FOBShippingPoint, TTextGroup::General},
    {"STR_FONTOF", &STR_FONTOF, TTextGroup::General},
    {"STR_FONTSETTING", &STR_FONTSETTING, TTextGroup::General},
    {"STR_FORCESN", &STR_FORCESN, TTextGroup::General},
    {"STR_FORMATSUBTITLEREPORT_DATEASOF", &STR_FORMATSUBTITLEREPORT_DATEASOF, TTextGroup::General},
    {"STR_FORMATSUBTITLEREPORT_DATEFROMTO", &STR_FORMATSUBTITLEREPORT_DATEFROMTO, TTextGroup::General},
    {"STR_FORMATSUBTITLEREPORT_PERIOD", &STR_FORMATSUBTITLEREPORT_PERIOD, TTextGroup::General},
    {"STR_FORMATSUBTITLEREPORT_PERIODYEAR", &STR_FORMATSUBTITLEREPORT_PERIODYEAR, TTextGroup::General},
    {"STR_FORMNO", &STR_FORMNO, TTextGroup::General},
    {"STR_FORMTEMPLATE", &STR_FORMTEMPLATE, TTextGroup::General},
    {"STR_FORMULADETAILS", &STR_FORMULADETAILS, TTextGroup::General},
    {"STR_FORMULADETAILSOF", &STR_FORMULADETAILSOF, TTextGroup::General},
    {"Str_FromAmount", &Str_FromAmount, TTextGroup::General},
    {"STR_FROMPO", &STR_FROMPO, TTextGroup::General},
    {"STR_FROMSO", &STR_FROMSO, TTextGroup::General},
    {"STR_FULLRECV", &STR_FULLRECV, TTextGroup::General},
    {"STR_FULLSHIP", &STR_FULLSHIP, TTextGroup::General},
    {"STR_GAINLOSSACCNT", &STR_GAINLOSSACCNT, TTextGroup::General},
    {"STR_GAINORLOSSACC", &STR_GAINORLOSSACC, TTextGroup::General},
    {"STR_GENERAL", &STR_GENERAL, TTextGroup::General},
    {"STR_GENERALJOURNAL", &STR_GENERALJOURNAL, TTextGroup::General},
    {"STR_GITAcc", &STR_GITAcc, TTextGroup::General},
    {"STR_GLACCNT", &STR_GLACCNT, TTextGroup::General},
    {"STR_GLACCOUNT", &STR_GLACCOUNT, TTextGroup::General},
    {"STR_GLBALANCES", &STR_GLBALANCES, TTextGroup::General},
    {"STR_GLHISTDESCPI", &STR_GLHISTDESCPI, TTextGroup::General},
    {"STR_GLHISTDESCRI", &STR_GLHISTDESCRI, TTextGroup::General},
    {"STR_GLHISTDESCSI", &STR_GLHISTDESCSI, TTextGroup::General},
    {"STR_GOODS", &STR_GOODS, TTextGroup::General},
    {"STR_GROSSPRO", &STR_GROSSPRO, TTextGroup::General},
    {"STR_GROUP", &STR_GROUP, TTextGroup::General},
    {"STR_GROUPAVAILABLECOLUMN", &STR_GROUPAVAILABLECOLUMN, TTextGroup::General},
    {"STR_GROUPING", &STR_GROUPING, TTextGroup::General},
    {"STR_GROUPNO", &STR_GROUPNO, TTextGroup::General},
    {"STR_GROUPOF", &STR_GROUPOF, TTextGroup::General},
    {"STR_HAVENORIGHTIMPORTREPORT", &STR_HAVENORIGHTIMPORTREPORT, TTextGroup::General},
    {"STR_HAVENORIGHTINPUTSN", &STR_HAVENORIGHTINPUTSN, TTextGroup::General},
    {"Str_Header", &Str_Header, TTextGroup::General},
    {"STR_HEIGHT", &STR_HEIGHT, TTextGroup::General},
    {"STR_HINT_BALANCEGLACTUAL", &STR_HINT_BALANCEGLACTUAL, TTextGroup::General},
    {"STR_HINT_BALANCEGLHIST", &STR_HINT_BALANCEGLHIST, TTextGroup::General},
    {"STR_HINT_EXIST_OF_HIST", &STR_HINT_EXIST_OF_HIST, TTextGroup::General},
    {"STR_HINT_EXIST_OF_TRANS", &STR_HINT_EXIST_OF_TRANS, TTextGroup::General},
    {"STR_HINT_FOREXRATE", &STR_HINT_FOREXRATE, TTextGroup::General},
    {"STR_HINT_ITEMBALANCE", &STR_HINT_ITEMBALANCE, TTextGroup::General},
    {"STR_HINT_ITEMGANTUNG", &STR_HINT_ITEMGANTUNG, TTextGroup::General},
    {"STR_HINT_JURNALGANTUNG", &STR_HINT_JURNALGANTUNG, TTextGroup::General},
    {"STR_HINT_QUICKCHECK", &STR_HINT_QUICKCHECK, TTextGroup::General},
    {"STR_HISTORICAl", &STR_HISTORICAl, TTextGroup::General},
    {"STR_HOUR", &STR_HOUR, TTextGroup::General},
    {"STR_IMAGE", &STR_IMAGE, TTextGroup::General},
    {"STR_IMAGEITEM", &STR_IMAGEITEM, TTextGroup::General},
    {"STR_IMPORBKP", &STR_IMPORBKP, TTextGroup::General},
    {"STR_IMPORT", &STR_IMPORT, TTextGroup::General},
    {"STR_IMPORTACCOUNTANTCANCELED", &STR_IMPORTACCOUNTANTCANCELED, TTextGroup::General},
    {"STR_IMPORTACCOUNTANTCHANGE_FAILED", &STR_IMPORTACCOUNTANTCHANGE_FAILED, TTextGroup::General},
    {"STR_IMPORTACCOUNTANTCHANGE_SUCCEED", &STR_IMPORTACCOUNTANTCHANGE_SUCCEED, TTextGroup::General},
    {"STR_IMPORTDATABASEFIRST", &STR_IMPORTDATABASEFIRST, TTextGroup::General},
    {"STR_IMPORTMESSAGE_EXTRACTED", &STR_IMPORTMESSAGE_EXTRACTED, TTextGroup::General},
    {"STR_IMPORTMESSAGE_IMPORTED", &STR_IMPORTMESSAGE_IMPORTED, TTextGroup::General},
    {"STR_IMPORTSNBATCHNUMBER", &STR_IMPORTSNBATCHNUMBER, TTextGroup::General},
    {"STR_IMPORT_CANCEL", &STR_IMPORT_CANCEL, TTextGroup::General},
    {"STR_IMPORT_COMPLETE", &STR_IMPORT_COMPLETE, TTextGroup::General},
    {"STR_IMPORT_INCOMPLETE", &STR_IMPORT_INCOMPLETE, TTextGroup::General},
    {"STR_Inactive", &STR_Inactive, TTextGroup::General},
    {"STR_InChargeName", &STR_InChargeName, TTextGroup::General},
    {"STR_InchargeNo", &STR_InchargeNo, TTextGroup::General},
    {"STR_INCLUSIVETAX", &STR_INCLUSIVETAX, TTextGroup::General},
    {"STR_INCREASEEQUITY", &STR_INCREASEEQUITY, TTextGroup::General},
    {"Str_InDirectCost", &Str_InDirectCost, TTextGroup::General},
    {"STR_INFROMOP", &STR_INFROMOP, TTextGroup::General},
    {"STR_InRange", &STR_InRange, TTextGroup::General},
    {"STR_INSERT", &STR_INSERT, TTextGroup::General},
    {"STR_INSERTED", &STR_INSERTED, TTextGroup::General},
    {"STR_INSERTIMPORTDBNAME", &STR_INSERTIMPORTDBNAME, TTextGroup::General},
    {"STR_INSERTRESTOREDBNAME", &STR_INSERTRESTOREDBNAME, TTextGroup::General},
    {"STR_INV", &STR_INV, TTextGroup::General},
    {"STR_INVACC", &STR_INVACC, TTextGroup::General},
    {"STR_INVALID", &STR_INVALID, TTextGroup::General},
    {"STR_INVALIDGL_HIST", &STR_INVALIDGL_HIST, TTextGroup::General},
    {"STR_INVALIDGL_TRANS", &STR_INVALIDGL_TRANS, TTextGroup::General},
    {"STR_INVALIDITEM_HIST", &STR_INVALIDITEM_HIST, TTextGroup::General},
    {"STR_INVALIDITEM_TRANS", &STR_INVALIDITEM_TRANS, TTextGroup::General},
    {"STR_INVALIDOBEFORMACCOUNT", &STR_INVALIDOBEFORMACCOUNT, TTextGroup::General},
    {"STR_INVENTORY", &STR_INVENTORY, TTextGroup::General},
    {"STR_INVENTORYPART", &STR_INVENTORYPART, TTextGroup::General},
    {"STR_INVENTORYPARTTYPE", &STR_INVENTORYPARTTYPE, TTextGroup::General},
    {"STR_INVENTORYPARTTYPEGOODS", &STR_INVENTORYPARTTYPEGOODS, TTextGroup::General},
    {"STR_INVENTORYPARTTYPEOTHER", &STR_INVENTORYPARTTYPEOTHER, TTextGroup::General},
    {"STR_INVENTORYPARTTYPERM", &STR_INVENTORYPARTTYPERM, TTextGroup::General},
    {"STR_INVENTORYPARTTYPESM", &STR_INVENTORYPARTTYPESM, TTextGroup::General},
    {"STR_INVENTORYPARTTYPEWIP", &STR_INVENTORYPARTTYPEWIP, TTextGroup::General},
    {"STR_INVESTMENTONPERIOD", &STR_INVESTMENTONPERIOD, TTextGroup::General},
    {"STR_INVOICE", &STR_INVOICE, TTextGroup::General},
    {"STR_INVOICEALREADYPRINTED", &STR_INVOICEALREADYPRINTED, TTextGroup::General},
    {"STR_INVOICEASCUSTVENDOB", &STR_INVOICEASCUSTVENDOB, TTextGroup::General},
    {"STR_INVOICEFISCALSETTLEMENT", &STR_INVOICEFISCALSETTLEMENT, TTextGroup::General},
    {"STR_INVOICES", &STR_INVOICES, TTextGroup::General},
    {"STR_INVOICESETTLEMENT", &STR_INVOICESETTLEMENT, TTextGroup::General},
    {"STR_INVOICE_AND_PO", &STR_INVOICE_AND_PO, TTextGroup::General},
    {"STR_INVRATE", &STR_INVRATE, TTextGroup::General},
    {"STR_InvSO_No", &STR_InvSO_No, TTextGroup::General},
    {"STR_ISROOT", &STR_ISROOT, TTextGroup::General},
    {"STR_ITEM", &STR_ITEM, TTextGroup::General},
    {"STR_ITEMAMT", &STR_ITEMAMT, TTextGroup::General},
    {"STR_ITEMCATEGORY", &STR_ITEMCATEGORY, TTextGroup::General},
    {"STR_ITEMDEFACC", &STR_ITEMDEFACC, TTextGroup::General},
    {"STR_ITEMDESC", &STR_ITEMDESC, TTextGroup::General},
    {"STR_ITEMFORBILL", &STR_ITEMFORBILL, TTextGroup::General},
    {"STR_ITEMLISTANDSERV", &STR_ITEMLISTANDSERV, TTextGroup::General},
    {"STR_ITEMNO", &STR_ITEMNO, TTextGroup::General},
    {"STR_ITEMNO_LINE", &STR_ITEMNO_LINE, TTextGroup::General},
    {"STR_ITEMNOCANNOTSAMESERVCODE", &STR_ITEMNOCANNOTSAMESERVCODE, TTextGroup::General},
    {"STR_ITEMNOEXISTINBASICMODE", &STR_ITEMNOEXISTINBASICMODE, TTextGroup::General},
    {"STR_ITEMOB", &STR_ITEMOB, TTextGroup::General},
    {"STR_ITEMOFRMA", &STR_ITEMOFRMA, TTextGroup::General},
    {"STR_ITEMONGROUPING", &STR_ITEMONGROUPING, TTextGroup::General},
    {"STR_ITEMPRICE", &STR_ITEMPRICE, TTextGroup::General},
    {"STR_ItemPriceADJ", &STR_ItemPriceADJ, TTextGroup::General},
    {"STR_ITEMPRICEADJS", &STR_ITEMPRICEADJS, TTextGroup::General},
    {"STR_ITEMQTY", &STR_ITEMQTY, TTextGroup::General},
    {"STR_ITEMS", &STR_ITEMS, TTextGroup::General},
    {"STR_ITEMSALESBASE", &STR_ITEMSALESBASE, TTextGroup::General},
    {"STR_ITEMSALESPRIME", &STR_ITEMSALESPRIME, TTextGroup::General},
    {"STR_ITEMSERVICES", &STR_ITEMSERVICES, TTextGroup::General},
    {"STR_ITEMTRANS", &STR_ITEMTRANS, TTextGroup::General},
    {"STR_ITEMTRANSFERISINUSED", &STR_ITEMTRANSFERISINUSED, TTextGroup::General},
    {"STR_ITEM_DESC_BRACKET", &STR_ITEM_DESC_BRACKET, TTextGroup::General},
    {"STR_ITEM_NO", &STR_ITEM_NO, TTextGroup::General},
    {"STR_ITEM_NO_BRACKET", &STR_ITEM_NO_BRACKET, TTextGroup::General},
    {"STR_ITEM_PURCHASE_TO", &STR_ITEM_PURCHASE_TO, TTextGroup::General},
    {"STR_ITEM_SELL_TO", &STR_ITEM_SELL_TO, TTextGroup::General},
    {"STR_JKPTDKWUJUD", &STR_JKPTDKWUJUD, TTextGroup::General},
    {"STR_JOB", &STR_JOB, TTextGroup::General},
    {"STR_JOBACC", &STR_JOBACC, TTextGroup::General},
    {"STR_JOBDATE", &STR_JOBDATE, TTextGroup::General},
    {"STR_JOBFORM", &STR_JOBFORM, TTextGroup::General},
    {"STR_JOBGBT", &STR_JOBGBT, TTextGroup::General},
    {"STR_JOBIBT", &STR_JOBIBT, TTextGroup::General},
    {"STR_JOBNO", &STR_JOBNO, TTextGroup::General},
    {"STR_JOBTITLE", &STR_JOBTITLE, TTextGroup::General},
    {"STR_JOURNALACCOUNTS", &STR_JOURNALACCOUNTS, TTextGroup::General},
    {"STR_JV", &STR_JV, TTextGroup::General},
    {"STR_LABOR", &STR_LABOR, TTextGroup::General},
    {"STR_LABORPRICE", &STR_LABORPRICE, TTextGroup::General},
    {"Str_LabourCost", &Str_LabourCost, TTextGroup::General},
    {"Str_LabourCostAdjustment", &Str_LabourCostAdjustment, TTextGroup::General},
    {"STR_LANDSCAPE", &STR_LANDSCAPE, TTextGroup::General},
    {"STR_LARGERTHAN", &STR_LARGERTHAN, TTextGroup::General},
    {"STR_LASTBUDGETCOST", &STR_LASTBUDGETCOST, TTextGroup::General},
    {"STR_LASTCHEQDATE", &STR_LASTCHEQDATE, TTextGroup::General},
    {"STR_LASTITEMPRICE", &STR_LASTITEMPRICE, TTextGroup::General},
    {"Str_LastOnHand", &Str_LastOnHand, TTextGroup::General},
    {"STR_LASTPAYMENT", &STR_LASTPAYMENT, TTextGroup::General},
    {"Str_LastReceiveDate", &Str_LastReceiveDate, TTextGroup::General},
    {"STR_LASTRETURN", &STR_LASTRETURN, TTextGroup::General},
    {"STR_LASTSTDCONVCOST", &STR_LASTSTDCONVCOST, TTextGroup::General},
    {"STR_LASTSTDCOST", &STR_LASTSTDCOST, TTextGroup::General},
    {"STR_Last_Month", &STR_Last_Month, TTextGroup::General},
    {"STR_Last_Month_to_Date", &STR_Last_Month_to_Date, TTextGroup::General},
    {"STR_Last_Quarter", &STR_Last_Quarter, TTextGroup::General},
    {"STR_Last_Quarter_to_Date", &STR_Last_Quarter_to_Date, TTextGroup::General},
    {"STR_Last_Week", &STR_Last_Week, TTextGroup::General},
    {"STR_Last_Week_to_Date", &STR_Last_Week_to_Date, TTextGroup::General},
    {"STR_Last_Year", &STR_Last_Year, TTextGroup::General},
    {"STR_Last_Year_to_Date", &STR_Last_Year_to_Date, TTextGroup::General},
    {"STR_LBLENTERHNUMBER", &STR_LBLENTERHNUMBER, TTextGroup::General},
    {"STR_LENGTH", &STR_LENGTH, TTextGroup::General},
    {"STR_LESS", &STR_LESS, TTextGroup::General},
    {"STR_LESSDATE", &STR_LESSDATE, TTextGroup::General},
    {"STR_LESSWITHDRAWLS", &STR_LESSWITHDRAWLS, TTextGroup::General},
    {"STR_LFT", &STR_LFT, TTextGroup::General},
    {"STR_LIABILITIES", &STR_LIABILITIES, TTextGroup::General},
    {"STR_LISTCUSTOMER", &STR_LISTCUSTOMER, TTextGroup::General},
    {"STR_LISTNEEDREFRESH", &STR_LISTNEEDREFRESH, TTextGroup::General},
    {"STR_LISTPROJECTENDING", &STR_LISTPROJECTENDING, TTextGroup::General},
    {"Str_ListProjectSurvey", &Str_ListProjectSurvey, TTextGroup::General},
    {"STR_login_as", &STR_login_as, TTextGroup::General},
    {"STR_LOGO", &STR_LOGO, TTextGroup::General},
    {"STR_LONG_TERMLIAB", &STR_LONG_TERMLIAB, TTextGroup::General},
    {"STR_MANAGEEXPIRED", &STR_MANAGEEXPIRED, TTextGroup::General},
    {"STR_MANAGESN", &STR_MANAGESN, TTextGroup::General},
    {"STR_MATERIAL", &STR_MATERIAL, TTextGroup::General},
    {"STR_MATERIALRELEASES", &STR_MATERIALRELEASES, TTextGroup::General},
    {"STR_MATERIALS", &STR_MATERIALS, TTextGroup::General},
    {"Str_MaterialStdCost", &Str_MaterialStdCost, TTextGroup::General},
    {"STR_MATERIAL_ADJUST", &STR_MATERIAL_ADJUST, TTextGroup::General},
    {"STR_MATRESULT", &STR_MATRESULT, TTextGroup::General},
    {"STR_MAXIMALVALUE", &STR_MAXIMALVALUE, TTextGroup::General},
    {"STR_MaxItemByWarehouse", &STR_MaxItemByWarehouse, TTextGroup::General},
    {"STR_MAYNOT_OPENDATABASE", &STR_MAYNOT_OPENDATABASE, TTextGroup::General},
    {"STR_MEMO", &STR_MEMO, TTextGroup::General},
    {"STR_MEMORIZE", &STR_MEMORIZE, TTextGroup::General},
    {"STR_MEMORIZENO", &STR_MEMORIZENO, TTextGroup::General},
    {"STR_MEMO_CAP", &STR_MEMO_CAP, TTextGroup::General},
    {"STR_MEMREPORT", &STR_MEMREPORT, TTextGroup::General},
    {"STR_MESSAGEERRORCOGS", &STR_MESSAGEERRORCOGS, TTextGroup::General},
    {"STR_MESSAGEWARNINGCOGS", &STR_MESSAGEWARNINGCOGS, TTextGroup::General},
    {"STR_MESSAGEWARNINGDEPTNOTFILLED", &STR_MESSAGEWARNINGDEPTNOTFILLED, TTextGroup::General},
    {"STR_MINIMUMQTY", &STR_MINIMUMQTY, TTextGroup::General},
    {"STR_MINQTYPRODUCTION", &STR_MINQTYPRODUCTION, TTextGroup::General},
    {"STR_MISC", &STR_MISC, TTextGroup::General},
    {"STR_MODIFYREPORTOPTION_AGING", &STR_MODIFYREPORTOPTION_AGING, TTextGroup::General},
    {"STR_MODIFYREPORTOPTION_ANALYSIS", &STR_MODIFYREPORTOPTION_ANALYSIS, TTextGroup::General},
    {"STR_MODIFYREPORTOPTION_AVCOLUMN", &STR_MODIFYREPORTOPTION_AVCOLUMN, TTextGroup::General},
    {"STR_MODIFYREPORTOPTION_COLUMNFILTER", &STR_MODIFYREPORTOPTION_COLUMNFILTER, TTextGroup::General},
    {"STR_MODIFYREPORTOPTION_GROUPS", &STR_MODIFYREPORTOPTION_GROUPS, TTextGroup::General},
    {"STR_MODIFYREPORTOPTION_HEADERFOOTER", &STR_MODIFYREPORTOPTION_HEADERFOOTER, TTextGroup::General},
    {"STR_MODIFYREPORTOPTION_NUMBERS", &STR_MODIFYREPORTOPTION_NUMBERS, TTextGroup::General},
    {"STR_MODIFYREPORTOPTION_PAGESETUP", &STR_MODIFYREPORTOPTION_PAGESETUP, TTextGroup::General},
    {"STR_MODULENAME", &STR_MODULENAME, TTextGroup::General},
    {"STR_MONTH", &STR_MONTH, TTextGroup::General},
    {"STR_MONTHAPR", &STR_MONTHAPR, TTextGroup::General},
    {"STR_MONTHAUG", &STR_MONTHAUG, TTextGroup::General},
    {"STR_MONTHDEC", &STR_MONTHDEC, TTextGroup::General},
    {"STR_MONTHFEB", &STR_MONTHFEB, TTextGroup::General},
    {"STR_MONTHJAN", &STR_MONTHJAN, TTextGroup::General},
    {"STR_MONTHJUL", &STR_MONTHJUL, TTextGroup::General},
    {"STR_MONTHJUN", &STR_MONTHJUN, TTextGroup::General},
    {"STR_MONTHLY", &STR_MONTHLY, TTextGroup::General},
    {"STR_MONTHMAR", &STR_MONTHMAR, TTextGroup::General},
    {"STR_MONTHMAY", &STR_MONTHMAY, TTextGroup::General},
    {"STR_MONTHNOV", &STR_MONTHNOV, TTextGroup::General},
    {"STR_MONTHOCT", &STR_MONTHOCT, TTextGroup::General},
    {"STR_MONTHS", &STR_MONTHS, TTextGroup::General},
    {"STR_MONTHSEP", &STR_MONTHSEP, TTextGroup::General},
    {"STR_MOVEDATABASE", &STR_MOVEDATABASE, TTextGroup::General},
    {"STR_MSC_BALANCEGLACTUAL", &STR_MSC_BALANCEGLACTUAL, TTextGroup::General},
    {"STR_MSC_BALANCEGLHIST", &STR_MSC_BALANCEGLHIST, TTextGroup::General},
    {"STR_MSC_EXIST_OF_HISTORY", &STR_MSC_EXIST_OF_HISTORY, TTextGroup::General},
    {"STR_MSC_EXIST_OF_TRANS", &STR_MSC_EXIST_OF_TRANS, TTextGroup::General},
    {"STR_MSC_FOREXRATE", &STR_MSC_FOREXRATE, TTextGroup::General},
    {"STR_MSC_ITEMBALANCE", &STR_MSC_ITEMBALANCE, TTextGroup::General},
    {"STR_MSC_ITEMGANTUNG", &STR_MSC_ITEMGANTUNG, TTextGroup::General},
    {"STR_MSC_JURNALGANTUNG", &STR_MSC_JURNALGANTUNG, TTextGroup::General},
    {"STR_MSC_QUICKCHECK", &STR_MSC_QUICKCHECK, TTextGroup::General},
    {"STR_MSGCHECKGLACTUAL_FAILED", &STR_MSGCHECKGLACTUAL_FAILED, TTextGroup::General},
    {"STR_MSGCURRDATELESSTHANASOF", &STR_MSGCURRDATELESSTHANASOF, TTextGroup::General},
    {"STR_MSGNOREMAINQTYBUDGET", &STR_MSGNOREMAINQTYBUDGET, TTextGroup::General},
    {"STR_MSGNOREMAINQTYLABOURBUDGET", &STR_MSGNOREMAINQTYLABOURBUDGET, TTextGroup::General},
    {"STR_MSG_CANNOTDELRMA_CLAIMEXISTS", &STR_MSG_CANNOTDELRMA_CLAIMEXISTS, TTextGroup::General},
    {"STR_MSG_EXCEEDWH", &STR_MSG_EXCEEDWH, TTextGroup::General},
    {"STR_MSG_EXCEEDWHREP", &STR_MSG_EXCEEDWHREP, TTextGroup::General},
    {"STR_MTRLADJ_EXIST", &STR_MTRLADJ_EXIST, TTextGroup::General},
    {"STR_MTRLADJ_LIST", &STR_MTRLADJ_LIST, TTextGroup::General},
    {"STR_MTRLRELEASE", &STR_MTRLRELEASE, TTextGroup::General},
    {"STR_MULTICURRENCY", &STR_MULTICURRENCY, TTextGroup::General},
    {"STR_MULTIFIELD", &STR_MULTIFIELD, TTextGroup::General},
    {"STR_MULTIPERIOD", &STR_MULTIPERIOD, TTextGroup::General},
    {"STR_MUSTHAVESERIALNUMBER", &STR_MUSTHAVESERIALNUMBER, TTextGroup::General},
    {"STR_NETCHANGE", &STR_NETCHANGE, TTextGroup::General},
    {"STR_NETINCOME", &STR_NETINCOME, TTextGroup::General},
    {"STR_NETPROFITLOSS", &STR_NETPROFITLOSS, TTextGroup::General},
    {"STR_NETWORTH", &STR_NETWORTH, TTextGroup::General},
    {"STR_NEW", &STR_NEW, TTextGroup::General},
    {"STR_NEWACTIONACTIVITY_CAP", &STR_NEWACTIONACTIVITY_CAP, TTextGroup::General},
    {"STR_NEWASSET_TYPE", &STR_NEWASSET_TYPE, TTextGroup::General},
    {"STR_NEWBANK", &STR_NEWBANK, TTextGroup::General},
    {"STR_NEWBUDGETCOST", &STR_NEWBUDGETCOST, TTextGroup::General},
    {"STR_NEWCATEGORY", &STR_NEWCATEGORY, TTextGroup::General},
    {"STR_NEWCONTACT", &STR_NEWCONTACT, TTextGroup::General},
    {"STR_NEWCURRENCY", &STR_NEWCURRENCY, TTextGroup::General},
    {"STR_NEWCUSTOMER", &STR_NEWCUSTOMER, TTextGroup::General},
    {"STR_NEWCUSTOMERCLAIM_CAP", &STR_NEWCUSTOMERCLAIM_CAP, TTextGroup::General},
    {"STR_NEWCUSTOMERTYPE", &STR_NEWCUSTOMERTYPE, TTextGroup::General},
    {"STR_NEWDAPERTMENT", &STR_NEWDAPERTMENT, TTextGroup::General},
    {"Str_NewDB", &Str_NewDB, TTextGroup::General},
    {"STR_NEWFOLDERTREE", &STR_NEWFOLDERTREE, TTextGroup::General},
    {"STR_NEWGLACCOUNT", &STR_NEWGLACCOUNT, TTextGroup::General},
    {"STR_NEWITEMPRICE", &STR_NEWITEMPRICE, TTextGroup::General},
    {"STR_NEWJOB", &STR_NEWJOB, TTextGroup::General},
    {"Str_NewLabourCost", &Str_NewLabourCost, TTextGroup::General},
    {"Str_NewLabourCostAdjustment", &Str_NewLabourCostAdjustment, TTextGroup::General},
    {"STR_NEWMATERIALS", &STR_NEWMATERIALS, TTextGroup::General},
    {"Str_NewMaterialStdCost", &Str_NewMaterialStdCost, TTextGroup::General},
    {"Str_NewMatInUsed", &Str_NewMatInUsed, TTextGroup::General},
    {"STR_NEWPRODDEPARTMENT", &STR_NEWPRODDEPARTMENT, TTextGroup::General},
    {"STR_NEWPRODUCTRESULT", &STR_NEWPRODUCTRESULT, TTextGroup::General},
    {"Str_NEWPROJECT", &Str_NEWPROJECT, TTextGroup::General},
    {"Str_NewProjectCost", &Str_NewProjectCost, TTextGroup::General},
    {"STR_NEWPROJECTENDING", &STR_NEWPROJECTENDING, TTextGroup::General},
    {"Str_NewProjectPriceAnalysis", &Str_NewProjectPriceAnalysis, TTextGroup::General},
    {"Str_NewProjectStdCost", &Str_NewProjectStdCost, TTextGroup::General},
    {"Str_NewProjectSurvey", &Str_NewProjectSurvey, TTextGroup::General},
    {"STR_NEWQTY", &STR_NEWQTY, TTextGroup::General},
    {"STR_NEWSERIALNUMBERENTRY_CAP", &STR_NEWSERIALNUMBERENTRY_CAP, TTextGroup::General},
    {"STR_NEWSHIPMENT", &STR_NEWSHIPMENT, TTextGroup::General},
    {"STR_NEWSTDCONVCOST", &STR_NEWSTDCONVCOST, TTextGroup::General},
    {"STR_NEWSTDCOST", &STR_NEWSTDCOST, TTextGroup::General},
    {"STR_NEWTAX", &STR_NEWTAX, TTextGroup::General},
    {"STR_NEWTERM", &STR_NEWTERM, TTextGroup::General},
    {"STR_NEWTRANS", &STR_NEWTRANS, TTextGroup::General},
    {"STR_NEWVENDOR", &STR_NEWVENDOR, TTextGroup::General},
    {"STR_NEWWH", &STR_NEWWH, TTextGroup::General},
    {"STR_NEW_BOM", &STR_NEW_BOM, TTextGroup::General},
    {"STR_NEW_CONVSTDCOST", &STR_NEW_CONVSTDCOST, TTextGroup::General},
    {"STR_NEW_CUSTOMER", &STR_NEW_CUSTOMER, TTextGroup::General},
    {"STR_NEW_FISCAL", &STR_NEW_FISCAL, TTextGroup::General},
    {"STR_NEW_FIXED_ASSET_TYPE", &STR_NEW_FIXED_ASSET_TYPE, TTextGroup::General},
    {"STR_NEW_F_ASSET", &STR_NEW_F_ASSET, TTextGroup::General},
    {"STR_NEW_IA", &STR_NEW_IA, TTextGroup::General},
    {"STR_NEW_ITEM", &STR_NEW_ITEM, TTextGroup::General},
    {"STR_NEW_ItemPrice", &STR_NEW_ItemPrice, TTextGroup::General},
    {"STR_NEW_MTRLRELEASE", &STR_NEW_MTRLRELEASE, TTextGroup::General},
    {"STR_NEW_PROJECTCBO", &STR_NEW_PROJECTCBO, TTextGroup::General},
    {"STR_NEW_SALESMAN", &STR_NEW_SALESMAN, TTextGroup::General},
    {"STR_NEW_STDCOST", &STR_NEW_STDCOST, TTextGroup::General},
    {"STR_NEW_VENDOR", &STR_NEW_VENDOR, TTextGroup::General},
    {"Str_Next", &Str_Next, TTextGroup::General},
    {"STR_Next4_Weeks", &STR_Next4_Weeks, TTextGroup::General},
    {"STR_NEXTTERMPROJECT", &STR_NEXTTERMPROJECT, TTextGroup::General},
    {"STR_Next_Month", &STR_Next_Month, TTextGroup::General},
    {"STR_Next_Quarter", &STR_Next_Quarter, TTextGroup::General},
    {"STR_Next_Week", &STR_Next_Week, TTextGroup::General},
    {"STR_Next_Year", &STR_Next_Year, TTextGroup::General},
    {"STR_NO", &STR_NO, TTextGroup::General},
    {"STR_NOFISTYPE", &STR_NOFISTYPE, TTextGroup::General},
    {"STR_NOIMAGE", &STR_NOIMAGE, TTextGroup::General},
    {"STR_NONE", &STR_NONE, TTextGroup::General},
    {"STR_NONPEMMUNGUT", &STR_NONPEMMUNGUT, TTextGroup::General},
    {"STR_NON_INVENTORYPART", &STR_NON_INVENTORYPART, TTextGroup::General},
    {"STR_NOPREVIEWAVAIL", &STR_NOPREVIEWAVAIL, TTextGroup::General},
    {"STR_NOTALL", &STR_NOTALL, TTextGroup::General},
    {"STR_NOTAVAILABLE", &STR_NOTAVAILABLE, TTextGroup::General},
    {"STR_NOTYET", &STR_NOTYET, TTextGroup::General},
    {"STR_NOT_BEGIN_WITH", &STR_NOT_BEGIN_WITH, TTextGroup::General},
    {"STR_NOT_CONTAINING", &STR_NOT_CONTAINING, TTextGroup::General},
    {"STR_NOT_EMPTY", &STR_NOT_EMPTY, TTextGroup::General},
    {"STR_NOT_END_WITH", &STR_NOT_END_WITH, TTextGroup::General},
    {"STR_NOT_EXACTPHRASE", &STR_NOT_EXACTPHRASE, TTextGroup::General},
    {"STR_NPPKP", &STR_NPPKP, TTextGroup::General},
    {"Str_Number", &Str_Number, TTextGroup::General},
    {"STR_NUMBERDEPT", &STR_NUMBERDEPT, TTextGroup::General},
    {"STR_NUMBEROFTIMES", &STR_NUMBEROFTIMES, TTextGroup::General},
    {"STR_NUMBERPROJ", &STR_NUMBERPROJ, TTextGroup::General},
    {"STR_OBEAccount", &STR_OBEAccount, TTextGroup::General},
    {"STR_OD", &STR_OD, TTextGroup::General},
    {"STR_OF", &STR_OF, TTextGroup::General},
    {"STR_ONHAND", &STR_ONHAND, TTextGroup::General},
    {"STR_ONPROCESS", &STR_ONPROCESS, TTextGroup::General},
    {"STR_ONPURCHASE", &STR_ONPURCHASE, TTextGroup::General},
    {"STR_OPENBALANCPERSON", &STR_OPENBALANCPERSON, TTextGroup::General},
    {"STR_OPENDATABASEFIRST", &STR_OPENDATABASEFIRST, TTextGroup::General},
    {"STR_Opening_Balance", &STR_Opening_Balance, TTextGroup::General},
    {"Str_operational", &Str_operational, TTextGroup::General},
    {"STR_OP_EXPENSE", &STR_OP_EXPENSE, TTextGroup::General},
    {"STR_OP_REVENUE", &STR_OP_REVENUE, TTextGroup::General},
    {"STR_OR", &STR_OR, TTextGroup::General},
    {"Str_Ordered", &Str_Ordered, TTextGroup::General},
    {"Str_OrderNo", &Str_OrderNo, TTextGroup::General},
    {"Str_Order_For", &Str_Order_For, TTextGroup::General},
    {"STR_ORDER_ISALREADYCLOSED", &STR_ORDER_ISALREADYCLOSED, TTextGroup::General},
    {"STR_OTHER", &STR_OTHER, TTextGroup::General},
    {"STR_OTHERCURAS", &STR_OTHERCURAS, TTextGroup::General},
    {"STR_OTHERMTRL", &STR_OTHERMTRL, TTextGroup::General},
    {"STR_OTHER_ASSETS", &STR_OTHER_ASSETS, TTextGroup::General},
    {"STR_OTHER_CURLIAB", &STR_OTHER_CURLIAB, TTextGroup::General},
    {"STR_OTHER_EX", &STR_OTHER_EX, TTextGroup::General},
    {"STR_OTHER_IN", &STR_OTHER_IN, TTextGroup::General},
    {"STR_OTHER_INEX", &STR_OTHER_INEX, TTextGroup::General},
    {"STR_OTHPAYMENT", &STR_OTHPAYMENT, TTextGroup::General},
    {"Str_OutstandingProjectAmount", &Str_OutstandingProjectAmount, TTextGroup::General},
    {"STR_OUTSTANDING_ONLY", &STR_OUTSTANDING_ONLY, TTextGroup::General},
    {"STR_OVERSOMETHING", &STR_OVERSOMETHING, TTextGroup::General},
    {"STR_OWNER", &STR_OWNER, TTextGroup::General},
    {"STR_OWNEREQUITYATEND", &STR_OWNEREQUITYATEND, TTextGroup::General},
    {"STR_OWNEREQUITYBEGINING", &STR_OWNEREQUITYBEGINING, TTextGroup::General},
    {"STR_PAID", &STR_PAID, TTextGroup::General},
    {"STR_PAIDDISC", &STR_PAIDDISC, TTextGroup::General},
    {"STR_PAIDFROM", &STR_PAIDFROM, TTextGroup::General},
    {"STR_PAIDINVOICENO", &STR_PAIDINVOICENO, TTextGroup::General},
    {"STR_PARENTDEPT", &STR_PARENTDEPT, TTextGroup::General},
    {"STR_PARENTPROJ", &STR_PARENTPROJ, TTextGroup::General},
    {"STR_PARTIALCANCEL", &STR_PARTIALCANCEL, TTextGroup::General},
    {"STR_PAYMENT", &STR_PAYMENT, TTextGroup::General},
    {"STR_PAYMENTDATE", &STR_PAYMENTDATE, TTextGroup::General},
    {"STR_PAYMENTDISC", &STR_PAYMENTDISC, TTextGroup::General},
    {"STR_PAYRATE", &STR_PAYRATE, TTextGroup::General},
    {"STR_PC_OF_VALUE", &STR_PC_OF_VALUE, TTextGroup::General},
    {"STR_PDDAccount", &STR_PDDAccount, TTextGroup::General},
    {"Str_PDPAccount", &Str_PDPAccount, TTextGroup::General},
    {"STR_PEAMT", &STR_PEAMT, TTextGroup::General},
    {"STR_PEMUNGUT", &STR_PEMUNGUT, TTextGroup::General},
    {"STR_PENYERAHANASET", &STR_PENYERAHANASET, TTextGroup::General},
    {"STR_PENYERAHANLAIN", &STR_PENYERAHANLAIN, TTextGroup::General},
    {"STR_PERATE", &STR_PERATE, TTextGroup::General},
    {"STR_PERCENT", &STR_PERCENT, TTextGroup::General},
    {"STR_PERCENTAGE", &STR_PERCENTAGE, TTextGroup::General},
    {"STR_PERCENTCOMPLETE", &STR_PERCENTCOMPLETE, TTextGroup::General},
    {"STR_PERIOD", &STR_PERIOD, TTextGroup::General},
    {"STR_PEROLEHANDLMNEG", &STR_PEROLEHANDLMNEG, TTextGroup::General},
    {"STR_PERSONCHARGENAME", &STR_PERSONCHARGENAME, TTextGroup::General},
    {"STR_PERSONINCHARGE", &STR_PERSONINCHARGE, TTextGroup::General},
    {"STR_PERSONINCHARGENO", &STR_PERSONINCHARGENO, TTextGroup::General},
    {"STR_Person_OB", &STR_Person_OB, TTextGroup::General},
    {"STR_PKPNO", &STR_PKPNO, TTextGroup::General},
    {"STR_PLEASEWAIT_VALIDATE_DB", &STR_PLEASEWAIT_VALIDATE_DB, TTextGroup::General},
    {"STR_PLSSUSPENDFIRST", &STR_PLSSUSPENDFIRST, TTextGroup::General},
    {"STR_PO", &STR_PO, TTextGroup::General},
    {"STR_PORTRAIT", &STR_PORTRAIT, TTextGroup::General},
    {"STR_POSTDATEDCHEQUE", &STR_POSTDATEDCHEQUE, TTextGroup::General},
    {"STR_PO_DATE", &STR_PO_DATE, TTextGroup::General},
    {"STR_PO_NO", &STR_PO_NO, TTextGroup::General},
    {"STR_PO_VARIANT", &STR_PO_VARIANT, TTextGroup::General},
    {"STR_PPH23AMOUNT", &STR_PPH23AMOUNT, TTextGroup::General},
    {"STR_PPH23NUMBER", &STR_PPH23NUMBER, TTextGroup::General},
    {"STR_PPH23OFINVOICE", &STR_PPH23OFINVOICE, TTextGroup::General},
    {"STR_PPH23RATE", &STR_PPH23RATE, TTextGroup::General},
    {"STR_PPHPS23", &STR_PPHPS23, TTextGroup::General},
    {"STR_PPNBEBAS", &STR_PPNBEBAS, TTextGroup::General},
    {"STR_PPNINNONKREDIT", &STR_PPNINNONKREDIT, TTextGroup::General},
    {"STR_PPNTDKPUNGUT", &STR_PPNTDKPUNGUT, TTextGroup::General},
    {"STR_PREFERENCES", &STR_PREFERENCES, TTextGroup::General},
    {"STR_PREPAIDACC", &STR_PREPAIDACC, TTextGroup::General},
    {"STR_PREVIEW", &STR_PREVIEW, TTextGroup::General},
    {"STR_PREVIEWOF", &STR_PREVIEWOF, TTextGroup::General},
    {"STR_PRIMECOST", &STR_PRIMECOST, TTextGroup::General},
    {"STR_PRINT", &STR_PRINT, TTextGroup::General},
    {"STR_PRINTED", &STR_PRINTED, TTextGroup::General},
    {"STR_PRINTERNOTREADY", &STR_PRINTERNOTREADY, TTextGroup::General},
    {"STR_PRINT_STATEMENT", &STR_PRINT_STATEMENT, TTextGroup::General},
    {"STR_PROBLEMDESC", &STR_PROBLEMDESC, TTextGroup::General},
    {"STR_PROBLEMDESCOFITEM", &STR_PROBLEMDESCOFITEM, TTextGroup::General},
    {"STR_PROCEED", &STR_PROCEED, TTextGroup::General},
    {"STR_Proceeded", &STR_Proceeded, TTextGroup::General},
    {"STR_PRODDEFACC", &STR_PRODDEFACC, TTextGroup::General},
    {"STR_PRODDEPARTMENT", &STR_PRODDEPARTMENT, TTextGroup::General},
    {"STR_PRODDEPARTMENTNAME", &STR_PRODDEPARTMENTNAME, TTextGroup::General},
    {"STR_PRODEXPENSE", &STR_PRODEXPENSE, TTextGroup::General},
    {"STR_PRODEXPENSENAME", &STR_PRODEXPENSENAME, TTextGroup::General},
    {"STR_PRODEXPENSENO", &STR_PRODEXPENSENO, TTextGroup::General},
    {"STR_PRODEXPENSES", &STR_PRODEXPENSES, TTextGroup::General},
    {"STR_PRODRESULT", &STR_PRODRESULT, TTextGroup::General},
    {"Str_ProductBOM", &Str_ProductBOM, TTextGroup::General},
    {"STR_PRODUCTITEM", &STR_PRODUCTITEM, TTextGroup::General},
    {"STR_PRODUCTRESERVED", &STR_PRODUCTRESERVED, TTextGroup::General},
    {"STR_PRODUCTRESULT", &STR_PRODUCTRESULT, TTextGroup::General},
    {"STR_PRODUCTS", &STR_PRODUCTS, TTextGroup::General},
    {"STR_PROD_ADJUST", &STR_PROD_ADJUST, TTextGroup::General},
    {"STR_PROGRESS", &STR_PROGRESS, TTextGroup::General},
    {"STR_PROJ", &STR_PROJ, TTextGroup::General},
    {"STR_PROJECT", &STR_PROJECT, TTextGroup::General},
    {"STR_PROJECTAMT", &STR_PROJECTAMT, TTextGroup::General},
    {"STR_PROJECTBUDGETAMT", &STR_PROJECTBUDGETAMT, TTextGroup::General},
    {"STR_ProjectCOGSAccount", &STR_ProjectCOGSAccount, TTextGroup::General},
    {"STR_PROJECTCONTRACTNO", &STR_PROJECTCONTRACTNO, TTextGroup::General},
    {"Str_ProjectCost", &Str_ProjectCost, TTextGroup::General},
    {"STR_PROJECTEDWO", &STR_PROJECTEDWO, TTextGroup::General},
    {"STR_PROJECTENDING", &STR_PROJECTENDING, TTextGroup::General},
    {"STR_PROJECTEXPENSEPAYMENTDESC", &STR_PROJECTEXPENSEPAYMENTDESC, TTextGroup::General},
    {"STR_PROJECTITEM", &STR_PROJECTITEM, TTextGroup::General},
    {"Str_ProjectJob", &Str_ProjectJob, TTextGroup::General},
    {"STR_PROJECTLOCATION", &STR_PROJECTLOCATION, TTextGroup::General},
    {"STR_ProjectName", &STR_ProjectName, TTextGroup::General},
    {"Str_ProjectNameList", &Str_ProjectNameList, TTextGroup::General},
    {"Str_ProjectNo", &Str_ProjectNo, TTextGroup::General},
    {"Str_ProjectNoList", &Str_ProjectNoList, TTextGroup::General},
    {"STR_PROJECTOTHAMT", &STR_PROJECTOTHAMT, TTextGroup::General},
    {"Str_ProjectPriceAnalysis", &Str_ProjectPriceAnalysis, TTextGroup::General},
    {"STR_PROJECTRABAMT", &STR_PROJECTRABAMT, TTextGroup::General},
    {"STR_PROJECTROUNDAMT", &STR_PROJECTROUNDAMT, TTextGroup::General},
    {"STR_PROJECTS", &STR_PROJECTS, TTextGroup::General},
    {"STR_PROJECTSERVAMOUNT", &STR_PROJECTSERVAMOUNT, TTextGroup::General},
    {"STR_PROJECTSERVPC", &STR_PROJECTSERVPC, TTextGroup::General},
    {"STR_PROJECTSTATE", &STR_PROJECTSTATE, TTextGroup::General},
    {"Str_ProjectStdCost", &Str_ProjectStdCost, TTextGroup::General},
    {"STR_PROJECTSURVEY", &STR_PROJECTSURVEY, TTextGroup::General},
    {"STR_PROJECTTYPE", &STR_PROJECTTYPE, TTextGroup::General},
    {"STR_PROJEXPENSEPAYMENT", &STR_PROJEXPENSEPAYMENT, TTextGroup::General},
    {"STR_PUCHRETACC", &STR_PUCHRETACC, TTextGroup::General},
    {"STR_PURCHACC", &STR_PURCHACC, TTextGroup::General},
    {"STR_PURCHACCNAME", &STR_PURCHACCNAME, TTextGroup::General},
    {"STR_PURCHASEACC", &STR_PURCHASEACC, TTextGroup::General},
    {"STR_PURCHASEDPACC", &STR_PURCHASEDPACC, TTextGroup::General},
    {"STR_PURCHASESRETURN", &STR_PURCHASESRETURN, TTextGroup::General},
    {"STR_PURCTAX", &STR_PURCTAX, TTextGroup::General},
    {"STR_QTY", &STR_QTY, TTextGroup::General},
    {"Str_QtyCanLessZero", &Str_QtyCanLessZero, TTextGroup::General},
    {"STR_QTYCONTROL", &STR_QTYCONTROL, TTextGroup::General},
    {"Str_QtyCostControl", &Str_QtyCostControl, TTextGroup::General},
    {"STR_QTYONHAND", &STR_QTYONHAND, TTextGroup::General},
    {"STR_QUANTITY", &STR_QUANTITY, TTextGroup::General},
    {"STR_QUARTERLY", &STR_QUARTERLY, TTextGroup::General},
    {"STR_QUE", &STR_QUE, TTextGroup::General},
    {"STR_QUOTATION", &STR_QUOTATION, TTextGroup::General},
    {"STR_QUOTEAMOUNT", &STR_QUOTEAMOUNT, TTextGroup::General},
    {"STR_QUOTEDEXPENSE", &STR_QUOTEDEXPENSE, TTextGroup::General},
    {"STR_QUOTEDEXP_LIST", &STR_QUOTEDEXP_LIST, TTextGroup::General},
    {"STR_QUOTEDNO", &STR_QUOTEDNO, TTextGroup::General},
    {"STR_RAISEERRORMESSAGE", &STR_RAISEERRORMESSAGE, TTextGroup::General},
    {"STR_RAISEWARNMESSAGE", &STR_RAISEWARNMESSAGE, TTextGroup::General},
    {"STR_RangeToFar", &STR_RangeToFar, TTextGroup::General},
    {"STR_RATE", &STR_RATE, TTextGroup::General},
    {"STR_RAWMTRL", &STR_RAWMTRL, TTextGroup::General},
    {"STR_REAL", &STR_REAL, TTextGroup::General},
    {"STR_REALITEM", &STR_REALITEM, TTextGroup::General},
    {"STR_REALLABOR", &STR_REALLABOR, TTextGroup::General},
    {"STR_REBACKUPRESTORE", &STR_REBACKUPRESTORE, TTextGroup::General},
    {"STR_RECEIVEDAMT", &STR_RECEIVEDAMT, TTextGroup::General},
    {"STR_RECONCILED", &STR_RECONCILED, TTextGroup::General},
    {"STR_RECORDS", &STR_RECORDS, TTextGroup::General},
    {"STR_RECURRINGNO", &STR_RECURRINGNO, TTextGroup::General},
    {"STR_RECVDATE", &STR_RECVDATE, TTextGroup::General},
    {"Str_RegainLos", &Str_RegainLos, TTextGroup::General},
    {"STR_RELDATE_CHANGETOREFDATE", &STR_RELDATE_CHANGETOREFDATE, TTextGroup::General},
    {"STR_RELEASEBY", &STR_RELEASEBY, TTextGroup::General},
    {"STR_RELEASEDATE", &STR_RELEASEDATE, TTextGroup::General},
    {"STR_RELEASEDATE_REFDATE", &STR_RELEASEDATE_REFDATE, TTextGroup::General},
    {"STR_RELEASENO", &STR_RELEASENO, TTextGroup::General},
    {"Str_Remaining", &Str_Remaining, TTextGroup::General},
    {"STR_REMINDER", &STR_REMINDER, TTextGroup::General},
    {"Str_ReplacedItemWith", &Str_ReplacedItemWith, TTextGroup::General},
    {"STR_ReplacementItem", &STR_ReplacementItem, TTextGroup::General},
    {"STR_ReplacementSN", &STR_ReplacementSN, TTextGroup::General},
    {"STR_REPORTCUSTOMFIELD", &STR_REPORTCUSTOMFIELD, TTextGroup::General},
    {"STR_REQQTYTOOREDER", &STR_REQQTYTOOREDER, TTextGroup::General},
    {"STR_REQQTYTOPRODUCE", &STR_REQQTYTOPRODUCE, TTextGroup::General},
    {"STR_RESIZINGCOLUMN", &STR_RESIZINGCOLUMN, TTextGroup::General},
    {"STR_RESIZINGCOLUMNS", &STR_RESIZINGCOLUMNS, TTextGroup::General},
    {"STR_RESULTDATE", &STR_RESULTDATE, TTextGroup::General},
    {"STR_RESULTNO", &STR_RESULTNO, TTextGroup::General},
    {"STR_RESULTOTHER", &STR_RESULTOTHER, TTextGroup::General},
    {"STR_RETACCNT", &STR_RETACCNT, TTextGroup::General},
    {"STR_RetEarning", &STR_RetEarning, TTextGroup::General},
    {"STR_RETURN", &STR_RETURN, TTextGroup::General},
    {"STR_RETURNCREDIT", &STR_RETURNCREDIT, TTextGroup::General},
    {"STR_REVALUATION", &STR_REVALUATION, TTextGroup::General},
    {"STR_REVAMOUNT", &STR_REVAMOUNT, TTextGroup::General},
    {"STR_REVDATE", &STR_REVDATE, TTextGroup::General},
    {"STR_RGT", &STR_RGT, TTextGroup::General},
    {"STR_RI_ISALREADYCLOSED", &STR_RI_ISALREADYCLOSED, TTextGroup::General},
    {"STR_RMAACTIONNO", &STR_RMAACTIONNO, TTextGroup::General},
    {"STR_RMACTION_REPAIR", &STR_RMACTION_REPAIR, TTextGroup::General},
    {"STR_RMACTION_REPLACEMENT", &STR_RMACTION_REPLACEMENT, TTextGroup::General},
    {"STR_RMAISINUSED", &STR_RMAISINUSED, TTextGroup::General},
    {"STR_RMANO", &STR_RMANO, TTextGroup::General},
    {"STR_SALCTAX", &STR_SALCTAX, TTextGroup::General},
    {"STR_SALESACC", &STR_SALESACC, TTextGroup::General},
    {"STR_SALESACCNAME", &STR_SALESACCNAME, TTextGroup::General},
    {"STR_SALESACCT", &STR_SALESACCT, TTextGroup::General},
    {"STR_SALESDISCACCNT", &STR_SALESDISCACCNT, TTextGroup::General},
    {"Str_SalesDiscount", &Str_SalesDiscount, TTextGroup::General},
    {"STR_SALESDPACC", &STR_SALESDPACC, TTextGroup::General},
    {"STR_SALESMAN", &STR_SALESMAN, TTextGroup::General},
    {"STR_SALESMANNAME", &STR_SALESMANNAME, TTextGroup::General},
    {"STR_SALESQTY", &STR_SALESQTY, TTextGroup::General},
    {"STR_SALVAGE", &STR_SALVAGE, TTextGroup::General},
    {"STR_SALVAL", &STR_SALVAL, TTextGroup::General},
    {"Str_SameItem", &Str_SameItem, TTextGroup::General},
    {"STR_SAMEORGREATER", &STR_SAMEORGREATER, TTextGroup::General},
    {"STR_SAVEDATABASE", &STR_SAVEDATABASE, TTextGroup::General},
    {"STR_SCRAPITEM", &STR_SCRAPITEM, TTextGroup::General},
    {"STR_SEACRHCOPYFROMWO", &STR_SEACRHCOPYFROMWO, TTextGroup::General},
    {"STR_SearchCustNo", &STR_SearchCustNo, TTextGroup::General},
    {"STR_SearchInvDesc", &STR_SearchInvDesc, TTextGroup::General},
    {"STR_SearchInvNo", &STR_SearchInvNo, TTextGroup::General},
    {"STR_SEARCH_DEPT", &STR_SEARCH_DEPT, TTextGroup::General},
    {"STR_SEARCH_PROJECT", &STR_SEARCH_PROJECT, TTextGroup::General},
    {"STR_SELECT", &STR_SELECT, TTextGroup::General},
    {"STR_SELECTALL", &STR_SELECTALL, TTextGroup::General},
    {"STR_SELECTALLINV", &STR_SELECTALLINV, TTextGroup::General},
    {"STR_SELECTANITEM", &STR_SELECTANITEM, TTextGroup::General},
    {"STR_SELECTCOMMISIONIFSEL", &STR_SELECTCOMMISIONIFSEL, TTextGroup::General},
    {"STR_SELECTCOMMISIONRANGE", &STR_SELECTCOMMISIONRANGE, TTextGroup::General},
    {"STR_SELECTED", &STR_SELECTED, TTextGroup::General},
    {"STR_SELECTRANGE", &STR_SELECTRANGE, TTextGroup::General},
    {"STR_SELECTSERIALNUMBERQTY", &STR_SELECTSERIALNUMBERQTY, TTextGroup::General},
    {"Str_SelectSubsidiary", &Str_SelectSubsidiary, TTextGroup::General},
    {"STR_SELECTWAREHOUSE", &STR_SELECTWAREHOUSE, TTextGroup::General},
    {"STR_SELFCHECK_ERRFOUND", &STR_SELFCHECK_ERRFOUND, TTextGroup::General},
    {"STR_SEMESTER", &STR_SEMESTER, TTextGroup::General},
    {"STR_SERIAL", &STR_SERIAL, TTextGroup::General},
    {"STR_SERIALNUMBER", &STR_SERIALNUMBER, TTextGroup::General},
    {"STR_SERVCODECANNOTSAMEITEMNO", &STR_SERVCODECANNOTSAMEITEMNO, TTextGroup::General},
    {"STR_SERVERNAME", &STR_SERVERNAME, TTextGroup::General},
    {"STR_SERVICE", &STR_SERVICE, TTextGroup::General},
    {"STR_SERVNOEXISTINBASICMODE", &STR_SERVNOEXISTINBASICMODE, TTextGroup::General},
    {"STR_SETNEWPRICE", &STR_SETNEWPRICE, TTextGroup::General},
    {"STR_SETNEWSTDCOSTS", &STR_SETNEWSTDCOSTS, TTextGroup::General},
    {"STR_SETUP", &STR_SETUP, TTextGroup::General},
    {"STR_SFiltered", &STR_SFiltered, TTextGroup::General},
    {"STR_SHIPNAME", &STR_SHIPNAME, TTextGroup::General},
    {"STR_SHIPVIA", &STR_SHIPVIA, TTextGroup::General},
    {"STR_SHORTCUT", &STR_SHORTCUT, TTextGroup::General},
    {"STR_SHORTCUTSOF", &STR_SHORTCUTSOF, TTextGroup::General},
    {"STR_SHORTMONTHAPR", &STR_SHORTMONTHAPR, TTextGroup::General},
    {"STR_SHORTMONTHAUG", &STR_SHORTMONTHAUG, TTextGroup::General},
    {"STR_SHORTMONTHDEC", &STR_SHORTMONTHDEC, TTextGroup::General},
    {"STR_SHORTMONTHFEB", &STR_SHORTMONTHFEB, TTextGroup::General},
    {"STR_SHORTMONTHJAN", &STR_SHORTMONTHJAN, TTextGroup::General},
    {"STR_SHORTMONTHJUL", &STR_SHORTMONTHJUL, TTextGroup::General},
    {"STR_SHORTMONTHJUN", &STR_SHORTMONTHJUN, TTextGroup::General},
    {"STR_SHORTMONTHMAR", &STR_SHORTMONTHMAR, TTextGroup::General},
    {"STR_SHORTMONTHMAY", &STR_SHORTMONTHMAY, TTextGroup::General},
    {"STR_SHORTMONTHNOV", &STR_SHORTMONTHNOV, TTextGroup::General},
    {"STR_SHORTMONTHOCT", &STR_SHORTMONTHOCT, TTextGroup::General},
    {"STR_SHORTMONTHSEP", &STR_SHORTMONTHSEP, TTextGroup::General},
    {"STR_SHOWCONFIRMFISCALSETLMENT", &STR_SHOWCONFIRMFISCALSETLMENT, TTextGroup::General},
    {"STR_SHOWHEADER", &STR_SHOWHEADER, TTextGroup::General},
    {"STR_SHOWJOURNAL", &STR_SHOWJOURNAL, TTextGroup::General},
    {"STR_SHOWRECONCILED", &STR_SHOWRECONCILED, TTextGroup::General},
    {"STR_SHOWTOTAL", &STR_SHOWTOTAL, TTextGroup::General},
    {"STR_SIMBOL", &STR_SIMBOL, TTextGroup::General},
    {"STR_SIMPLE", &STR_SIMPLE, TTextGroup::General},
    {"STR_SIMPLEPROJECT", &STR_SIMPLEPROJECT, TTextGroup::General},
    {"STR_SINGLEFIELD", &STR_SINGLEFIELD, TTextGroup::General},
    {"STR_SKIN", &STR_SKIN, TTextGroup::General},
    {"STR_SKIP", &STR_SKIP, TTextGroup::General},
    {"STR_SKIPITEM", &STR_SKIPITEM, TTextGroup::General},
    {"STR_SLSDISCACC", &STR_SLSDISCACC, TTextGroup::General},
    {"STR_SLSPURCHRET", &STR_SLSPURCHRET, TTextGroup::General},
    {"STR_SLSRETACC", &STR_SLSRETACC, TTextGroup::General},
    {"STR_SNMORETHANQTY", &STR_SNMORETHANQTY, TTextGroup::General},
    {"STR_SNNOTFOUND", &STR_SNNOTFOUND, TTextGroup::General},
    {"STR_SNTYPE", &STR_SNTYPE, TTextGroup::General},
    {"STR_SO", &STR_SO, TTextGroup::General},
    {"STR_SODATE", &STR_SODATE, TTextGroup::General},
    {"STR_SONO_ONITEM", &STR_SONO_ONITEM, TTextGroup::General},
    {"STR_SOURCEAP", &STR_SOURCEAP, TTextGroup::General},
    {"STR_SOURCEAR", &STR_SOURCEAR, TTextGroup::General},
    {"STR_SOURCEDO", &STR_SOURCEDO, TTextGroup::General},
    {"STR_SOURCENO", &STR_SOURCENO, TTextGroup::General},
    {"STR_SOURCERI", &STR_SOURCERI, TTextGroup::General},
    {"STR_SOURCESTATUS", &STR_SOURCESTATUS, TTextGroup::General},
    {"STR_SOutstanding", &STR_SOutstanding, TTextGroup::General},
    {"STR_SO_DATE", &STR_SO_DATE, TTextGroup::General},
    {"Str_SPTNO", &Str_SPTNO, TTextGroup::General},
    {"STR_STANDARDCOST", &STR_STANDARDCOST, TTextGroup::General},
    {"Str_StandardNo", &Str_StandardNo, TTextGroup::General},
    {"STR_StartDate", &STR_StartDate, TTextGroup::General},
    {"STR_STATUSEXTRACT_EXTRACTED", &STR_STATUSEXTRACT_EXTRACTED, TTextGroup::General},
    {"STR_STATUSEXTRACT_NOSTATUS", &STR_STATUSEXTRACT_NOSTATUS, TTextGroup::General},
    {"STR_STDCOSTADJ", &STR_STDCOSTADJ, TTextGroup::General},
    {"STR_STDCOSTADJS", &STR_STDCOSTADJS, TTextGroup::General},
    {"Str_StepQuickSetup", &Str_StepQuickSetup, TTextGroup::General},
    {"STR_STOCKWAREHOUSE", &STR_STOCKWAREHOUSE, TTextGroup::General},
    {"STR_STRAN_EXIST", &STR_STRAN_EXIST, TTextGroup::General},
    {"STR_SUBCONITEM", &STR_SUBCONITEM, TTextGroup::General},
    {"STR_SubDeptNo", &STR_SubDeptNo, TTextGroup::General},
    {"STR_SUBITEMOF", &STR_SUBITEMOF, TTextGroup::General},
    {"STR_SUBSIDIARYMTRL", &STR_SUBSIDIARYMTRL, TTextGroup::General},
    {"Str_Success", &Str_Success, TTextGroup::General},
    {"STR_SUGGESTEDPRODQTY", &STR_SUGGESTEDPRODQTY, TTextGroup::General},
    {"STR_SUGGESTTERMDISC", &STR_SUGGESTTERMDISC, TTextGroup::General},
    {"STR_SUMQUICKSETUPBASICL1", &STR_SUMQUICKSETUPBASICL1, TTextGroup::General},
    {"STR_SUMQUICKSETUPBASICL2", &STR_SUMQUICKSETUPBASICL2, TTextGroup::General},
    {"STR_SUMQUICKSETUPBASICL3", &STR_SUMQUICKSETUPBASICL3, TTextGroup::General},
    {"STR_SUMQUICKSETUPBASICL4", &STR_SUMQUICKSETUPBASICL4, TTextGroup::General},
    {"STR_SUMQUICKSETUPBASICL5", &STR_SUMQUICKSETUPBASICL5, TTextGroup::General},
    {"STR_SUMQUICKSETUPBASICL6", &STR_SUMQUICKSETUPBASICL6, TTextGroup::General},
    {"STR_SUMQUICKSETUPBASICL7", &STR_SUMQUICKSETUPBASICL7, TTextGroup::General},
    {"STR_SUMQUICKSETUPBASICL8", &STR_SUMQUICKSETUPBASICL8, TTextGroup::General},
    {"Str_SurveyNo", &Str_SurveyNo, TTextGroup::General},
    {"STR_Suspended", &STR_Suspended, TTextGroup::General},
    {"Str_TaxAddress1", &Str_TaxAddress1, TTextGroup::General},
    {"Str_TaxAddress2", &Str_TaxAddress2, TTextGroup::General},
    {"STR_TAXATION", &STR_TAXATION, TTextGroup::General},
    {"Str_TaxForPerson", &Str_TaxForPerson, TTextGroup::General},
    {"STR_TAXNAME", &STR_TAXNAME, TTextGroup::General},
    {"STR_TAXTYPE", &STR_TAXTYPE, TTextGroup::General},
    {"STR_TAX_CODE", &STR_TAX_CODE, TTextGroup::General},
    {"STR_TECHNICIAN", &STR_TECHNICIAN, TTextGroup::General},
    {"Str_Template", &Str_Template, TTextGroup::General},
    {"STR_TEMPLATEGROUP", &STR_TEMPLATEGROUP, TTextGroup::General},
    {"STR_TEMPLATEIA_NEXIST", &STR_TEMPLATEIA_NEXIST, TTextGroup::General},
    {"STR_TEMPLATENAME", &STR_TEMPLATENAME, TTextGroup::General},
    {"STR_TEMPLATETYPE", &STR_TEMPLATETYPE, TTextGroup::General},
    {"STR_TEMPLSET", &STR_TEMPLSET, TTextGroup::General},
    {"STR_TERMDISC", &STR_TERMDISC, TTextGroup::General},
    {"STR_THENBY", &STR_THENBY, TTextGroup::General},
    {"STR_THEREARE", &STR_THEREARE, TTextGroup::General},
    {"STR_THIRDMONTHLY", &STR_THIRDMONTHLY, TTextGroup::General},
    {"STR_THISRECORD", &STR_THISRECORD, TTextGroup::General},
    {"STR_THIS_FILTER", &STR_THIS_FILTER, TTextGroup::General},
    {"STR_THIS_ITEM", &STR_THIS_ITEM, TTextGroup::General},
    {"STR_This_Month", &STR_This_Month, TTextGroup::General},
    {"STR_This_Month_to_Date", &STR_This_Month_to_Date, TTextGroup::General},
    {"STR_This_Quarter", &STR_This_Quarter, TTextGroup::General},
    {"STR_This_Quarter_to_Date", &STR_This_Quarter_to_Date, TTextGroup::General},
    {"STR_This_Week", &STR_This_Week, TTextGroup::General},
    {"STR_This_Week_to_Date", &STR_This_Week_to_Date, TTextGroup::General},
    {"STR_This_Year", &STR_This_Year, TTextGroup::General},
    {"STR_This_Year_to_Date", &STR_This_Year_to_Date, TTextGroup::General},
    {"STR_TIDAKADA", &STR_TIDAKADA, TTextGroup::General},
    {"STR_TITLE", &STR_TITLE, TTextGroup::General},
    {"STR_TO", &STR_TO, TTextGroup::General},
    {"Str_ToAmount", &Str_ToAmount, TTextGroup::General},
    {"STR_Today", &STR_Today, TTextGroup::General},
    {"STR_TOO_MANY_TAXES", &STR_TOO_MANY_TAXES, TTextGroup::General},
    {"STR_TOTALCONVERSIONAMOUNT", &STR_TOTALCONVERSIONAMOUNT, TTextGroup::General},
    {"STR_TOTALCONVERSIONQTY", &STR_TOTALCONVERSIONQTY, TTextGroup::General},
    {"STR_TOTALCOST", &STR_TOTALCOST, TTextGroup::General},
    {"STR_TOTALINCLTAX", &STR_TOTALINCLTAX, TTextGroup::General},
    {"STR_TOTALINLINE", &STR_TOTALINLINE, TTextGroup::General},
    {"STR_TOTALMATERIALAMOUNT", &STR_TOTALMATERIALAMOUNT, TTextGroup::General},
    {"STR_TOTALMATERIALQTY", &STR_TOTALMATERIALQTY, TTextGroup::General},
    {"STR_TOTALONLY", &STR_TOTALONLY, TTextGroup::General},
    {"STR_TOTALQTYOVERSN", &STR_TOTALQTYOVERSN, TTextGroup::General},
    {"STR_TOTALQTYREMAINSN", &STR_TOTALQTYREMAINSN, TTextGroup::General},
    {"STR_TOTALQTYSELECTEDSN", &STR_TOTALQTYSELECTEDSN, TTextGroup::General},
    {"STR_TOTALROW", &STR_TOTALROW, TTextGroup::General},
    {"STR_TOTALSELECTEDSN", &STR_TOTALSELECTEDSN, TTextGroup::General},
    {"STR_TOTALUNITCOST", &STR_TOTALUNITCOST, TTextGroup::General},
    {"STR_TOTCOGSEXPENSE", &STR_TOTCOGSEXPENSE, TTextGroup::General},
    {"STR_TOTRECEIVED", &STR_TOTRECEIVED, TTextGroup::General},
    {"STR_TRANSACTION", &STR_TRANSACTION, TTextGroup::General},
    {"STR_TRANSDATE", &STR_TRANSDATE, TTextGroup::General},
    {"STR_TRANSFORM", &STR_TRANSFORM, TTextGroup::General},
    {"STR_TRANSFORMS", &STR_TRANSFORMS, TTextGroup::General},
    {"STR_TRANSFROM", &STR_TRANSFROM, TTextGroup::General},
    {"STR_TRANSNO", &STR_TRANSNO, TTextGroup::General},
    {"STR_TRANSTO", &STR_TRANSTO, TTextGroup::General},
    {"STR_TRUE", &STR_TRUE, TTextGroup::General},
    {"STR_TXINSROREDITAFT", &STR_TXINSROREDITAFT, TTextGroup::General},
    {"STR_TXINSROREDITBEF", &STR_TXINSROREDITBEF, TTextGroup::General},
    {"STR_TXINSTORDEDITBEFAFT", &STR_TXINSTORDEDITBEFAFT, TTextGroup::General},
    {"STR_TYPEADJ", &STR_TYPEADJ, TTextGroup::General},
    {"STR_TYPEDEPRECIATION", &STR_TYPEDEPRECIATION, TTextGroup::General},
    {"STR_TYPEGLHISTORYChP", &STR_TYPEGLHISTORYChP, TTextGroup::General},
    {"STR_TYPEGLHISTORYChS", &STR_TYPEGLHISTORYChS, TTextGroup::General},
    {"STR_TYPEGLHISTORYClP", &STR_TYPEGLHISTORYClP, TTextGroup::General},
    {"STR_TYPEGLHISTORYCR", &STR_TYPEGLHISTORYCR, TTextGroup::General},
    {"STR_TYPEGLHISTORYCrP", &STR_TYPEGLHISTORYCrP, TTextGroup::General},
    {"STR_TYPEGLHISTORYCrS", &STR_TYPEGLHISTORYCrS, TTextGroup::General},
    {"STR_TYPEGLHISTORYDO", &STR_TYPEGLHISTORYDO, TTextGroup::General},
    {"STR_TYPEGLHISTORYFAAcq", &STR_TYPEGLHISTORYFAAcq, TTextGroup::General},
    {"STR_TYPEGLHISTORYFADis", &STR_TYPEGLHISTORYFADis, TTextGroup::General},
    {"STR_TYPEGLHISTORYFGP", &STR_TYPEGLHISTORYFGP, TTextGroup::General},
    {"STR_TYPEGLHISTORYIA", &STR_TYPEGLHISTORYIA, TTextGroup::General},
    {"STR_TYPEGLHISTORYJC", &STR_TYPEGLHISTORYJC, TTextGroup::General},
    {"STR_TYPEGLHISTORYJV", &STR_TYPEGLHISTORYJV, TTextGroup::General},
    {"STR_TYPEGLHISTORYOD", &STR_TYPEGLHISTORYOD, TTextGroup::General},
    {"STR_TYPEGLHISTORYOP", &STR_TYPEGLHISTORYOP, TTextGroup::General},
    {"STR_TYPEGLHISTORYPA", &STR_TYPEGLHISTORYPA, TTextGroup::General},
    {"STR_TYPEGLHISTORYPD", &STR_TYPEGLHISTORYPD, TTextGroup::General},
    {"STR_TYPEGLHISTORYPO", &STR_TYPEGLHISTORYPO, TTextGroup::General},
    {"STR_TYPEGLHISTORYPR", &STR_TYPEGLHISTORYPR, TTextGroup::General},
    {"STR_TYPEGLHISTORYRI", &STR_TYPEGLHISTORYRI, TTextGroup::General},
    {"STR_TYPEGLHISTORYSR", &STR_TYPEGLHISTORYSR, TTextGroup::General},
    {"STR_TYPEGLHISTORYVP", &STR_TYPEGLHISTORYVP, TTextGroup::General},
    {"STR_TYPEITEMDESC", &STR_TYPEITEMDESC, TTextGroup::General},
    {"STR_TYPEITEMNO", &STR_TYPEITEMNO, TTextGroup::General},
    {"STR_TYPENAME", &STR_TYPENAME, TTextGroup::General},
    {"STR_TYPEPERIODEND", &STR_TYPEPERIODEND, TTextGroup::General},
    {"STR_TYPEPRODPERIODEND", &STR_TYPEPRODPERIODEND, TTextGroup::General},
    {"STR_TYPERO", &STR_TYPERO, TTextGroup::General},
    {"STR_TYPEVOUCHER", &STR_TYPEVOUCHER, TTextGroup::General},
    {"STR_UnBilledACC", &STR_UnBilledACC, TTextGroup::General},
    {"STR_UNCHECKALL", &STR_UNCHECKALL, TTextGroup::General},
    {"STR_UNCHECKSELECTED", &STR_UNCHECKSELECTED, TTextGroup::General},
    {"STR_UNCLASSIFIED", &STR_UNCLASSIFIED, TTextGroup::General},
    {"STR_UNCLEAR", &STR_UNCLEAR, TTextGroup::General},
    {"STR_UNCLEARALL", &STR_UNCLEARALL, TTextGroup::General},
    {"Str_UndoChangeCostingMethod", &Str_UndoChangeCostingMethod, TTextGroup::General},
    {"STR_UNFILTERED", &STR_UNFILTERED, TTextGroup::General},
    {"STR_UNIQUENUMBER", &STR_UNIQUENUMBER, TTextGroup::General},
    {"STR_UNIT", &STR_UNIT, TTextGroup::General},
    {"STR_UNITCOST", &STR_UNITCOST, TTextGroup::General},
    {"STR_UNITPRICE", &STR_UNITPRICE, TTextGroup::General},
    {"STR_UNIT_PRICE", &STR_UNIT_PRICE, TTextGroup::General},
    {"STR_UNPRINTED", &STR_UNPRINTED, TTextGroup::General},
    {"STR_UNPROCESS", &STR_UNPROCESS, TTextGroup::General},
    {"STR_UNREAL", &STR_UNREAL, TTextGroup::General},
    {"STR_UNRECONCILED_ONLY", &STR_UNRECONCILED_ONLY, TTextGroup::General},
    {"Str_UnRegainLos", &Str_UnRegainLos, TTextGroup::General},
    {"STR_UOM", &STR_UOM, TTextGroup::General},
    {"STR_UPDATINGLANGSET", &STR_UPDATINGLANGSET, TTextGroup::General},
    {"STR_USAGE_DATE", &STR_USAGE_DATE, TTextGroup::General},
    {"STR_USED", &STR_USED, TTextGroup::General},
    {"Str_UsedNo", &Str_UsedNo, TTextGroup::General},
    {"STR_USERNAME", &STR_USERNAME, TTextGroup::General},
    {"STR_USERPROFILE", &STR_USERPROFILE, TTextGroup::General},
    {"STR_VAR", &STR_VAR, TTextGroup::General},
    {"STR_VENDNAME", &STR_VENDNAME, TTextGroup::General},
    {"STR_VENDNO", &STR_VENDNO, TTextGroup::General},
    {"STR_VENDOR", &STR_VENDOR, TTextGroup::General},
    {"STR_VENDORS", &STR_VENDORS, TTextGroup::General},
    {"STR_VENDPAYABLEBALANCE", &STR_VENDPAYABLEBALANCE, TTextGroup::General},
    {"STR_VERSION", &STR_VERSION, TTextGroup::General},
    {"STR_VOID", &STR_VOID, TTextGroup::General},
    {"STR_VOLUME", &STR_VOLUME, TTextGroup::General},
    {"STR_VOUCHERTRANSACTION", &STR_VOUCHERTRANSACTION, TTextGroup::General},
    {"Str_VouhcerDesc", &Str_VouhcerDesc, TTextGroup::General},
    {"Str_VourcherNo", &Str_VourcherNo, TTextGroup::General},
    {"STR_WAIT", &STR_WAIT, TTextGroup::General},
    {"STR_WAIT_WHILE_CALCULATING", &STR_WAIT_WHILE_CALCULATING, TTextGroup::General},
    {"STR_WAREHOUSE", &STR_WAREHOUSE, TTextGroup::General},
    {"STR_WAREHOUSEOB", &STR_WAREHOUSEOB, TTextGroup::General},
    {"STR_WARENAME", &STR_WARENAME, TTextGroup::General},
    {"Str_Warning", &Str_Warning, TTextGroup::General},
    {"Str_WarningLog", &Str_WarningLog, TTextGroup::General},
    {"Str_WarningPDPAmount", &Str_WarningPDPAmount, TTextGroup::General},
    {"STR_WARRANTYDATE", &STR_WARRANTYDATE, TTextGroup::General},
    {"STR_WEEKLY", &STR_WEEKLY, TTextGroup::General},
    {"STR_WEIGHT", &STR_WEIGHT, TTextGroup::General},
    {"Str_WHQtyCanLessZero", &Str_WHQtyCanLessZero, TTextGroup::General},
    {"STR_WIDTH", &STR_WIDTH, TTextGroup::General},
    {"STR_WIPACTUALACCNT", &STR_WIPACTUALACCNT, TTextGroup::General},
    {"STR_WIPInventory", &STR_WIPInventory, TTextGroup::General},
    {"STR_WIPINV_THISMONTH", &STR_WIPINV_THISMONTH, TTextGroup::General},
    {"STR_WIPMTRL", &STR_WIPMTRL, TTextGroup::General},
    {"STR_WIPSTANDARDACCNT", &STR_WIPSTANDARDACCNT, TTextGroup::General},
    {"STR_WIP_ACTUAL", &STR_WIP_ACTUAL, TTextGroup::General},
    {"STR_WIP_INVENTORY", &STR_WIP_INVENTORY, TTextGroup::General},
    {"STR_WIP_STANDARD", &STR_WIP_STANDARD, TTextGroup::General},
    {"STR_WITHFISCALSETTLEMENT", &STR_WITHFISCALSETTLEMENT, TTextGroup::General},
    {"STR_WITHOUTFISCALSETTLEMENT", &STR_WITHOUTFISCALSETTLEMENT, TTextGroup::General},
    {"STR_WOENO", &STR_WOENO, TTextGroup::General},
    {"STR_WOEQTY", &STR_WOEQTY, TTextGroup::General},
    {"STR_WOE_DATE", &STR_WOE_DATE, TTextGroup::General},
    {"str_WONO", &str_WONO, TTextGroup::General},
    {"STR_WONUMBER", &STR_WONUMBER, TTextGroup::General},
    {"STR_WPACATEGORY", &STR_WPACATEGORY, TTextGroup::General},
    {"STR_WRONGDATEFORMAT", &STR_WRONGDATEFORMAT, TTextGroup::General},
    {"STR_YEAR", &STR_YEAR, TTextGroup::General},
    {"STR_YEARLY", &STR_YEARLY, TTextGroup::General},
    {"STR_YEARS", &STR_YEARS, TTextGroup::General},
    {"STR_YEAR_EARNING", &STR_YEAR_EARNING, TTextGroup::General},
    {"STR_YES", &STR_YES, TTextGroup::General},
    {"STR_Yesterday", &STR_Yesterday, TTextGroup::General},
    {"STR_ZERO", &STR_ZERO, TTextGroup::General},
    {"MSG_ACCAP_FIRST", &MSG_ACCAP_FIRST, TTextGroup::General},
    {"MSG_ACCOUNTANTCANNOTDELUSERTRANSACT", &MSG_ACCOUNTANTCANNOTDELUSERTRANSACT, TTextGroup::General},
    {"MSG_ACCOUNTANTFILECREATED", &MSG_ACCOUNTANTFILECREATED, TTextGroup::General},
    {"MSG_ACCOUNTINCORRECTCURRENCY", &MSG_ACCOUNTINCORRECTCURRENCY, TTextGroup::General},
    {"MSG_ACCOUNTISNOTONLABOUR", &MSG_ACCOUNTISNOTONLABOUR, TTextGroup::General},
    {"Msg_AccountTypeCannotDiff", &Msg_AccountTypeCannotDiff, TTextGroup::General},
    {"MSG_ACCOUNT_USED", &MSG_ACCOUNT_USED, TTextGroup::General},
    {"MSG_ACC_NOTFOUND_OR_SUSPEND", &MSG_ACC_NOTFOUND_OR_SUSPEND, TTextGroup::General},
    {"MSG_ADDLISTFAIL", &MSG_ADDLISTFAIL, TTextGroup::General},
    {"MSG_ADDUNIT_SAME", &MSG_ADDUNIT_SAME, TTextGroup::General},
    {"MSG_ALIASEMPTY", &MSG_ALIASEMPTY, TTextGroup::General},
    {"MSG_AllocERROR", &MSG_AllocERROR, TTextGroup::General},
    {"MSG_APACCOUNT_HASSUSPENDED", &MSG_APACCOUNT_HASSUSPENDED, TTextGroup::General},
    {"MSG_APPLYASCOST_ERROR", &MSG_APPLYASCOST_ERROR, TTextGroup::General},
    {"MSG_APPLYCRNOTREQ", &MSG_APPLYCRNOTREQ, TTextGroup::General},
    {"MSG_AP_ACCNOTEXIST", &MSG_AP_ACCNOTEXIST, TTextGroup::General},
    {"MSG_ARACCOUNT_HASSUSPENDED", &MSG_ARACCOUNT_HASSUSPENDED, TTextGroup::General},
    {"MSG_AR_ACCNOTEXIST", &MSG_AR_ACCNOTEXIST, TTextGroup::General},
    {"MSG_ATLEASTONE_CONVSTDCOST", &MSG_ATLEASTONE_CONVSTDCOST, TTextGroup::General},
    {"MSG_ATLEASTONE_STDCOST", &MSG_ATLEASTONE_STDCOST, TTextGroup::General},
    {"MSG_BANKISSUSPENDED", &MSG_BANKISSUSPENDED, TTextGroup::General},
    {"MSG_BDEERROR", &MSG_BDEERROR, TTextGroup::General},
    {"MSG_BOM_ITEM_NOT_ENTERED", &MSG_BOM_ITEM_NOT_ENTERED, TTextGroup::General},
    {"MSG_CANCELEXIST", &MSG_CANCELEXIST, TTextGroup::General},
    {"MSG_CANCEL_IMPORT_PROCESS", &MSG_CANCEL_IMPORT_PROCESS, TTextGroup::General},
    {"MSG_CANNOTACCESS", &MSG_CANNOTACCESS, TTextGroup::General},
    {"MSG_CannotChangeAccount", &MSG_CannotChangeAccount, TTextGroup::General},
    {"MSG_CANNOTCHANGEPERSONHASDP", &MSG_CANNOTCHANGEPERSONHASDP, TTextGroup::General},
    {"MSG_CANNOTCHANGEWAREHOUSE", &MSG_CANNOTCHANGEWAREHOUSE, TTextGroup::General},
    {"MSG_CANNOTCOMPAREBYWANCONNECTION", &MSG_CANNOTCOMPAREBYWANCONNECTION, TTextGroup::General},
    {"MSG_CANNOTDELETEOBHASTRANSACT", &MSG_CANNOTDELETEOBHASTRANSACT, TTextGroup::General},
    {"MSG_CANNOTDELHASFIN", &MSG_CANNOTDELHASFIN, TTextGroup::General},
    {"MSG_CANNOTEDITPI_w_FRGHT_n_RET", &MSG_CANNOTEDITPI_w_FRGHT_n_RET, TTextGroup::General},
    {"MSG_CANNOTEDTCURRENCYORDEREDIT", &MSG_CANNOTEDTCURRENCYORDEREDIT, TTextGroup::General},
    {"MSG_CANNOTINSERT", &MSG_CANNOTINSERT, TTextGroup::General},
    {"MSG_CANNOTINSERTLOOPGROUP", &MSG_CANNOTINSERTLOOPGROUP, TTextGroup::General},
    {"MSG_CANNOTINSERTSAMEGROUPNO", &MSG_CANNOTINSERTSAMEGROUPNO, TTextGroup::General},
    {"MSG_CANNOTRUNFUNCTIONBYWAN", &MSG_CANNOTRUNFUNCTIONBYWAN, TTextGroup::General},
    {"MSG_CANNOTUPGRADEQRDP", &MSG_CANNOTUPGRADEQRDP, TTextGroup::General},
    {"MSG_CANNOTUSED", &MSG_CANNOTUSED, TTextGroup::General},
    {"MSG_CANNOTUSE_ITEMNOBOM", &MSG_CANNOTUSE_ITEMNOBOM, TTextGroup::General},
    {"MSG_CANNOT_ADD_FROM_PO_SO", &MSG_CANNOT_ADD_FROM_PO_SO, TTextGroup::General},
    {"MSG_CANNOT_ARAPBANK_RO", &MSG_CANNOT_ARAPBANK_RO, TTextGroup::General},
    {"MSG_CANNOT_AR_AP_BANK", &MSG_CANNOT_AR_AP_BANK, TTextGroup::General},
    {"MSG_CANNOT_CHANGE", &MSG_CANNOT_CHANGE, TTextGroup::General},
    {"MSG_CANNOT_CHANGEIFBILL", &MSG_CANNOT_CHANGEIFBILL, TTextGroup::General},
    {"MSG_CANNOT_CHANGE_GROUP", &MSG_CANNOT_CHANGE_GROUP, TTextGroup::General},
    {"MSG_CANNOT_CHANGE_PAYMENT", &MSG_CANNOT_CHANGE_PAYMENT, TTextGroup::General},
    {"MSG_CANNOT_CHANGE_UNITPRICE", &MSG_CANNOT_CHANGE_UNITPRICE, TTextGroup::General},
    {"MSG_CANNOT_CHG_ACCTYPE", &MSG_CANNOT_CHG_ACCTYPE, TTextGroup::General},
    {"MSG_CANNOT_DELETE", &MSG_CANNOT_DELETE, TTextGroup::General},
    {"MSG_CANNOT_DELETE_BOM", &MSG_CANNOT_DELETE_BOM, TTextGroup::General},
    {"MSG_CANNOT_DELETE_CENTERWH", &MSG_CANNOT_DELETE_CENTERWH, TTextGroup::General},
    {"MSG_CANNOT_DELETE_LOCKED", &MSG_CANNOT_DELETE_LOCKED, TTextGroup::General},
    {"MSG_CANNOT_DEL_DEFAULTFOLDERTREE", &MSG_CANNOT_DEL_DEFAULTFOLDERTREE, TTextGroup::General},
    {"MSG_CANNOT_DEL_USEDINSLAESINVOICE", &MSG_CANNOT_DEL_USEDINSLAESINVOICE, TTextGroup::General},
    {"MSG_CANNOT_EDIT", &MSG_CANNOT_EDIT, TTextGroup::General},
    {"MSG_CANNOT_EDITDETILINVOICING", &MSG_CANNOT_EDITDETILINVOICING, TTextGroup::General},
    {"MSG_CANNOT_EDIT_CAUSES", &MSG_CANNOT_EDIT_CAUSES, TTextGroup::General},
    {"MSG_CANNOT_EDIT_DPR", &MSG_CANNOT_EDIT_DPR, TTextGroup::General},
    {"MSG_CANNOT_EDIT_FA", &MSG_CANNOT_EDIT_FA, TTextGroup::General},
    {"MSG_CANNOT_EDIT_GLPRJ", &MSG_CANNOT_EDIT_GLPRJ, TTextGroup::General},
    {"MSG_CANNOT_EDIT_GROUP_MEMBER", &MSG_CANNOT_EDIT_GROUP_MEMBER, TTextGroup::General},
    {"MSG_CANNOT_EDIT_ITEMOB", &MSG_CANNOT_EDIT_ITEMOB, TTextGroup::General},
    {"MSG_CANNOT_EDIT_OBDEPTPROJECT", &MSG_CANNOT_EDIT_OBDEPTPROJECT, TTextGroup::General},
    {"MSG_CANNOT_EDIT_ReturnInv", &MSG_CANNOT_EDIT_ReturnInv, TTextGroup::General},
    {"MSG_CANNOT_EDIT_RO", &MSG_CANNOT_EDIT_RO, TTextGroup::General},
    {"MSG_CANNOT_EDIT_RODET", &MSG_CANNOT_EDIT_RODET, TTextGroup::General},
    {"MSG_CANNOT_EDIT_UGL", &MSG_CANNOT_EDIT_UGL, TTextGroup::General},
    {"MSG_CANNOT_EDIT_USEDINSALESINVOICE", &MSG_CANNOT_EDIT_USEDINSALESINVOICE, TTextGroup::General},
    {"MSG_CANNOT_ENTER_GROUP", &MSG_CANNOT_ENTER_GROUP, TTextGroup::General},
    {"MSG_CANNOT_ENTER_GROUPITEM", &MSG_CANNOT_ENTER_GROUPITEM, TTextGroup::General},
    {"MSG_CANNOT_ENTER_SERVICE", &MSG_CANNOT_ENTER_SERVICE, TTextGroup::General},
    {"MSG_CANNOT_INSERT", &MSG_CANNOT_INSERT, TTextGroup::General},
    {"MSG_CANNOT_INSERT_ITEM", &MSG_CANNOT_INSERT_ITEM, TTextGroup::General},
    {"MSG_CANNOT_LOCKED", &MSG_CANNOT_LOCKED, TTextGroup::General},
    {"MSG_CANNOT_LOCKED_ACTIONACTIVITY", &MSG_CANNOT_LOCKED_ACTIONACTIVITY, TTextGroup::General},
    {"MSG_CANNOT_LOCKED_INVOICE", &MSG_CANNOT_LOCKED_INVOICE, TTextGroup::General},
    {"MSG_CANNOT_LOCKED_ORDER", &MSG_CANNOT_LOCKED_ORDER, TTextGroup::General},
    {"MSG_CANNOT_LOCKED_QUOTATION", &MSG_CANNOT_LOCKED_QUOTATION, TTextGroup::General},
    {"MSG_CANNOT_LOCKED_RELATED", &MSG_CANNOT_LOCKED_RELATED, TTextGroup::General},
    {"MSG_CANNOT_LOCKED_REQUISITION", &MSG_CANNOT_LOCKED_REQUISITION, TTextGroup::General},
    {"MSG_CANNOT_LOCKED_WOE", &MSG_CANNOT_LOCKED_WOE, TTextGroup::General},
    {"MSG_CANNOT_MORE100", &MSG_CANNOT_MORE100, TTextGroup::General},
    {"MSG_CANNOT_RMA_ZERO_VALUE", &MSG_CANNOT_RMA_ZERO_VALUE, TTextGroup::General},
    {"MSG_CANNOT_SAVED_LOCKED", &MSG_CANNOT_SAVED_LOCKED, TTextGroup::General},
    {"MSG_CANNOT_TWICEMODE_DM", &MSG_CANNOT_TWICEMODE_DM, TTextGroup::General},
    {"MSG_CANNOT_TYPEACCOUNT", &MSG_CANNOT_TYPEACCOUNT, TTextGroup::General},
    {"MSG_CANNOT_USETORECURRING", &MSG_CANNOT_USETORECURRING, TTextGroup::General},
    {"MSG_CANTCHANGEFISCAL", &MSG_CANTCHANGEFISCAL, TTextGroup::General},
    {"MSG_CANT_ALLOCATE_DISCOUNT", &MSG_CANT_ALLOCATE_DISCOUNT, TTextGroup::General},
    {"MSG_CANT_CHANGE_ACCNTTYPE", &MSG_CANT_CHANGE_ACCNTTYPE, TTextGroup::General},
    {"MSG_CANT_CHANGE_CURRENCY", &MSG_CANT_CHANGE_CURRENCY, TTextGroup::General},
    {"MSG_CANT_CHANGE_HAS_TRANS", &MSG_CANT_CHANGE_HAS_TRANS, TTextGroup::General},
    {"MSG_CANT_CHANGE_INVGROUP", &MSG_CANT_CHANGE_INVGROUP, TTextGroup::General},
    {"MSG_CANT_CHANGE_ITEMTYPE", &MSG_CANT_CHANGE_ITEMTYPE, TTextGroup::General},
    {"MSG_CANT_EDIT_EXPAMOUNT", &MSG_CANT_EDIT_EXPAMOUNT, TTextGroup::General},
    {"MSG_CANT_EDIT_GROUP_MEMBER", &MSG_CANT_EDIT_GROUP_MEMBER, TTextGroup::General},
    {"MSG_CANT_ED_CURRDEFACC_LOCKED", &MSG_CANT_ED_CURRDEFACC_LOCKED, TTextGroup::General},
    {"MSG_CANT_RETURN_MORE_PURCHASE", &MSG_CANT_RETURN_MORE_PURCHASE, TTextGroup::General},
    {"MSG_CAPTION_NEW_QUOTATION", &MSG_CAPTION_NEW_QUOTATION, TTextGroup::General},
    {"MSG_CAPTION_NEW_REQUISITION", &MSG_CAPTION_NEW_REQUISITION, TTextGroup::General},
    {"MSG_CAPTION_NEW_SO", &MSG_CAPTION_NEW_SO, TTextGroup::General},
    {"MSG_CHECKQTYDIFF", &MSG_CHECKQTYDIFF, TTextGroup::General},
    {"MSG_CHEQUE_VOID", &MSG_CHEQUE_VOID, TTextGroup::General},
    {"MSG_CHOOSE_ITEM_FROM_LIST", &MSG_CHOOSE_ITEM_FROM_LIST, TTextGroup::General},
    {"MSG_CLOSEDWOE", &MSG_CLOSEDWOE, TTextGroup::General},
    {"MSG_CM_INFO_QTY", &MSG_CM_INFO_QTY, TTextGroup::General},
    {"MSG_COMPANY_OPEN", &MSG_COMPANY_OPEN, TTextGroup::General},
    {"MSG_COMPARE_MUST_ADMIN", &MSG_COMPARE_MUST_ADMIN, TTextGroup::General},
    {"MSG_COM_PERIODEND", &MSG_COM_PERIODEND, TTextGroup::General},
    {"MSG_ConfirmAutoCreateSPT", &MSG_ConfirmAutoCreateSPT, TTextGroup::General},
    {"MSG_CONFIRMCREATESI", &MSG_CONFIRMCREATESI, TTextGroup::General},
    {"MSG_CONFIRMDEL_CUSTOMFS", &MSG_CONFIRMDEL_CUSTOMFS, TTextGroup::General},
    {"MSG_CONFIRMPARENT_CHANGE", &MSG_CONFIRMPARENT_CHANGE, TTextGroup::General},
    {"MSG_CONFIRM_AUTOCREATE", &MSG_CONFIRM_AUTOCREATE, TTextGroup::General},
    {"MSG_CONFIRM_CHANGE", &MSG_CONFIRM_CHANGE, TTextGroup::General},
    {"MSG_CONFIRM_DELETE", &MSG_CONFIRM_DELETE, TTextGroup::General},
    {"MSG_CONFIRM_DISPOSE", &MSG_CONFIRM_DISPOSE, TTextGroup::General},
    {"MSG_CONFIRM_EDIT", &MSG_CONFIRM_EDIT, TTextGroup::General},
    {"MSG_CONFIRM_NEW_DEFACCNT", &MSG_CONFIRM_NEW_DEFACCNT, TTextGroup::General},
    {"MSG_CONFIRM_NUMBERCHANGE", &MSG_CONFIRM_NUMBERCHANGE, TTextGroup::General},
    {"MSG_CONFIRM_RELAYOUT", &MSG_CONFIRM_RELAYOUT, TTextGroup::General},
    {"MSG_CONFIRM_REPORTFORMATSAVE", &MSG_CONFIRM_REPORTFORMATSAVE, TTextGroup::General},
    {"MSG_CONFIRM_REPORTFORMATSAVEALL", &MSG_CONFIRM_REPORTFORMATSAVEALL, TTextGroup::General},
    {"MSG_CONFIRM_SAVE", &MSG_CONFIRM_SAVE, TTextGroup::General},
    {"MSG_CONFIRM_SETASDEFACCNT", &MSG_CONFIRM_SETASDEFACCNT, TTextGroup::General},
    {"MSG_CONFIRM_UPDATEFACTORDETAIL", &MSG_CONFIRM_UPDATEFACTORDETAIL, TTextGroup::General},
    {"MSG_CONF_DELETEBUDGETOUTRANGE", &MSG_CONF_DELETEBUDGETOUTRANGE, TTextGroup::General},
    {"MSG_CONNECTING_DB", &MSG_CONNECTING_DB, TTextGroup::General},
    {"MSG_CONTINUE_EDITED_FAQS", &MSG_CONTINUE_EDITED_FAQS, TTextGroup::General},
    {"MSG_ControlERROR", &MSG_ControlERROR, TTextGroup::General},
    {"MSG_CONT_PERIODEND", &MSG_CONT_PERIODEND, TTextGroup::General},
    {"MSG_CREATE_NEW_ITEMREQUISITION", &MSG_CREATE_NEW_ITEMREQUISITION, TTextGroup::General},
    {"MSG_CURRENCY_NOT_MATCH", &MSG_CURRENCY_NOT_MATCH, TTextGroup::General},
    {"MSG_CUTOFFQRDPver2", &MSG_CUTOFFQRDPver2, TTextGroup::General},
    {"MSG_DATAHASDELETE", &MSG_DATAHASDELETE, TTextGroup::General},
    {"MSG_DATE_INVALID", &MSG_DATE_INVALID, TTextGroup::General},
    {"MSG_DEFACCITEM_ISNULL", &MSG_DEFACCITEM_ISNULL, TTextGroup::General},
    {"MSG_DEFACCNTNOTCLEARFORUPGRADE", &MSG_DEFACCNTNOTCLEARFORUPGRADE, TTextGroup::General},
    {"MSG_DEFAULT_ACCNT_NOT_FOUND", &MSG_DEFAULT_ACCNT_NOT_FOUND, TTextGroup::General},
    {"MSG_DEFAULT_NOT_FOUND", &MSG_DEFAULT_NOT_FOUND, TTextGroup::General},
    {"MSG_DEFINE_BY_COMPANY", &MSG_DEFINE_BY_COMPANY, TTextGroup::General},
    {"MSG_DELETED_BY_ANOTHER_USER", &MSG_DELETED_BY_ANOTHER_USER, TTextGroup::General},
    {"MSG_DELETELASTSOWO", &MSG_DELETELASTSOWO, TTextGroup::General},
    {"MSG_DELETE_CHILD_FIRST", &MSG_DELETE_CHILD_FIRST, TTextGroup::General},
    {"MSG_DELETE_CLOSED", &MSG_DELETE_CLOSED, TTextGroup::General},
    {"MSG_DELETE_CR", &MSG_DELETE_CR, TTextGroup::General},
    {"MSG_DELETE_DEPTPROJ", &MSG_DELETE_DEPTPROJ, TTextGroup::General},
    {"MSG_DELETE_DETAIL_FIRST", &MSG_DELETE_DETAIL_FIRST, TTextGroup::General},
    {"MSG_DELETE_ERROR", &MSG_DELETE_ERROR, TTextGroup::General},
    {"MSG_DELETE_RECEIVED", &MSG_DELETE_RECEIVED, TTextGroup::General},
    {"MSG_DELETE_VP", &MSG_DELETE_VP, TTextGroup::General},
    {"MSG_DETAIL_MUSTHAVE_VALUE", &MSG_DETAIL_MUSTHAVE_VALUE, TTextGroup::General},
    {"MSG_DETILHASNOTBALANCE", &MSG_DETILHASNOTBALANCE, TTextGroup::General},
    {"MSG_DIFFERENCE_ACCTYPE", &MSG_DIFFERENCE_ACCTYPE, TTextGroup::General},
    {"MSG_DIFFERENT_DP_ACCOUNT", &MSG_DIFFERENT_DP_ACCOUNT, TTextGroup::General},
    {"MSG_DIFFERENT_SUB", &MSG_DIFFERENT_SUB, TTextGroup::General},
    {"MSG_DISCOUNTOVERSUBTOTAL", &MSG_DISCOUNTOVERSUBTOTAL, TTextGroup::General},
    {"MSG_DISCOUNT_MORE100", &MSG_DISCOUNT_MORE100, TTextGroup::General},
    {"MSG_DISCOVER", &MSG_DISCOVER, TTextGroup::General},
    {"MSG_DOUBLE", &MSG_DOUBLE, TTextGroup::General},
    {"MSG_DOUBLECATEGORY", &MSG_DOUBLECATEGORY, TTextGroup::General},
    {"MSG_DOYOUWANTTOADDITEM", &MSG_DOYOUWANTTOADDITEM, TTextGroup::General},
    {"MSG_DO_INVOICE_EXISTS", &MSG_DO_INVOICE_EXISTS, TTextGroup::General},
    {"MSG_INVOICE_PAYMENT_EXISTS", &MSG_INVOICE_PAYMENT_EXISTS, TTextGroup::General},
    {"MSG_INVOICE_RETURN_EXISTS", &MSG_INVOICE_RETURN_EXISTS, TTextGroup::General},
    {"MSG_DO_SALESINVOICE_EXISTS", &MSG_DO_SALESINVOICE_EXISTS, TTextGroup::General},
    {"MSG_NOT_REQUIRED", &MSG_NOT_REQUIRED, TTextGroup::General},
    {"MSG_OVER_SOMETHING", &MSG_OVER_SOMETHING, TTextGroup::General},
    {"MSG_USED_DP_TAXABLE", &MSG_USED_DP_TAXABLE, TTextGroup::General},
    {"MSG_SO_DISCOUNT_OVER_SUBTOTAL", &MSG_SO_DISCOUNT_OVER_SUBTOTAL, TTextGroup::General},
    {"MSG_SO_CLOSED_CANNOT_EDIT", &MSG_SO_CLOSED_CANNOT_EDIT, TTextGroup::General},
    {"MSG_SO_LINE_CLOSED", &MSG_SO_LINE_CLOSED, TTextGroup::General},
    {"MSG_SO_LARGER_THAN", &MSG_SO_LARGER_THAN, TTextGroup::General},
    {"MSG_SO_DELETE_USED", &MSG_SO_DELETE_USED, TTextGroup::General},
    {"MSG_SO_DELETE_DOWN_PAYMENT", &MSG_SO_DELETE_DOWN_PAYMENT, TTextGroup::General},
    {"MSG_QUOTATION_DELETE_USED", &MSG_QUOTATION_DELETE_USED, TTextGroup::General},
    {"MSG_SO_DIFFERENT_RATE", &MSG_SO_DIFFERENT_RATE, TTextGroup::General},
    {"MSG_QUOTATION_BEING_EDITED", &MSG_QUOTATION_BEING_EDITED, TTextGroup::General},
    {"MSG_RMA_ACTION_BEING_EDITED", &MSG_RMA_ACTION_BEING_EDITED, TTextGroup::General},
    {"MSG_RETURNED_INVOICE_NO_EDIT", &MSG_RETURNED_INVOICE_NO_EDIT, TTextGroup::General},
    {"MSG_SO_LINE_OVER_DELIVERED", &MSG_SO_LINE_OVER_DELIVERED, TTextGroup::General},
    {"MSG_SO_CUSTOMER_HAS_LINES", &MSG_SO_CUSTOMER_HAS_LINES, TTextGroup::General},
    {"MSG_SO_OVERDUE_INVOICE", &MSG_SO_OVERDUE_INVOICE, TTextGroup::General},
    {"MSG_QUOTATION_CLOSED_CANNOT_EDIT", &MSG_QUOTATION_CLOSED_CANNOT_EDIT, TTextGroup::General},
    {"MSG_PI_PAYMENT_EXCEEDS_DUE", &MSG_PI_PAYMENT_EXCEEDS_DUE, TTextGroup::General},
    {"MSG_PI_INVOICE_BEING_EDITED", &MSG_PI_INVOICE_BEING_EDITED, TTextGroup::General},
    {"MSG_PI_DISCOUNT_OVER_OWING", &MSG_PI_DISCOUNT_OVER_OWING, TTextGroup::General},
    {"MSG_PI_NOT_ENTERED_IF_VOID", &MSG_PI_NOT_ENTERED_IF_VOID, TTextGroup::General},
    {"MSG_PI_NO_LONGER_EXISTS", &MSG_PI_NO_LONGER_EXISTS, TTextGroup::General},
    {"MSG_PI_PAYMENTDATE_EMPTY", &MSG_PI_PAYMENTDATE_EMPTY, TTextGroup::General},
    {"MSG_PI_CHANGE_UNLESS_INVOICES", &MSG_PI_CHANGE_UNLESS_INVOICES, TTextGroup::General},
    {"MSG_PI_CHANGE_UNLESS_ITEMS", &MSG_PI_CHANGE_UNLESS_ITEMS, TTextGroup::General},
    {"MSG_PI_DISCOUNT_OVER_ITEMS", &MSG_PI_DISCOUNT_OVER_ITEMS, TTextGroup::General},
    {"MSG_PI_ITEM_NEEDS_WAREHOUSE", &MSG_PI_ITEM_NEEDS_WAREHOUSE, TTextGroup::General},
    {"MSG_PI_EXPENSE_AS_COST", &MSG_PI_EXPENSE_AS_COST, TTextGroup::General},
    {"MSG_PI_SERVICE_ITEM", &MSG_PI_SERVICE_ITEM, TTextGroup::General},
    {"MSG_PI_GROUP_ITEM", &MSG_PI_GROUP_ITEM, TTextGroup::General},
    {"MSG_PI_DIFFERENT_ITEM_NO", &MSG_PI_DIFFERENT_ITEM_NO, TTextGroup::General},
    {"MSG_PI_EMPTY_DISCOUNT", &MSG_PI_EMPTY_DISCOUNT, TTextGroup::General},
    {"STR_PI_DISCOUNT_ACCOUNT", &STR_PI_DISCOUNT_ACCOUNT, TTextGroup::General},
    {"MSG_PI_RETURN_EXISTS", &MSG_PI_RETURN_EXISTS, TTextGroup::General},
    {"MSG_PI_PPH23_EXISTS", &MSG_PI_PPH23_EXISTS, TTextGroup::General},
    {"STR_PI_FISCAL_PAYMENT", &STR_PI_FISCAL_PAYMENT, TTextGroup::General},
    {"MSG_PI_BILLS_EXIST", &MSG_PI_BILLS_EXIST, TTextGroup::General},
    {"MSG_PI_LINE_RETURNS_EXIST", &MSG_PI_LINE_RETURNS_EXIST, TTextGroup::General},
    {"MSG_PI_DIFF_UNBILLED", &MSG_PI_DIFF_UNBILLED, TTextGroup::General},
    {"MSG_PI_CHANGE_HAS", &MSG_PI_CHANGE_HAS, TTextGroup::General},
    {"MSG_PI_ORDER_BEING_EDITED", &MSG_PI_ORDER_BEING_EDITED, TTextGroup::General},
    {"MSG_PO_TOTAL_DP_OVER", &MSG_PO_TOTAL_DP_OVER, TTextGroup::General},
    {"MSG_PI_FISCAL_ONLY_SETTLEMENT", &MSG_PI_FISCAL_ONLY_SETTLEMENT, TTextGroup::General},
    {"MSG_PI_DPACCOUNT_USED", &MSG_PI_DPACCOUNT_USED, TTextGroup::General},
    {"MSG_PI_CHARGED_VENDOR_EMPTY", &MSG_PI_CHARGED_VENDOR_EMPTY, TTextGroup::General},
    {"MSG_PI_EXPENSES_BILLED", &MSG_PI_EXPENSES_BILLED, TTextGroup::General},
    {"MSG_PI_EXPENSES_USED_IN", &MSG_PI_EXPENSES_USED_IN, TTextGroup::General},
    {"STR_PI_DIFF_EXPENSE_ACCOUNT", &STR_PI_DIFF_EXPENSE_ACCOUNT, TTextGroup::General},
    {"MSG_PI_USED_TAXABLE_DP", &MSG_PI_USED_TAXABLE_DP, TTextGroup::General},
    {"MSG_PI_OPENING_BALANCE", &MSG_PI_OPENING_BALANCE, TTextGroup::General},
    {"MSG_PI_ONLY_PAYABLE_SUSPENDED", &MSG_PI_ONLY_PAYABLE_SUSPENDED, TTextGroup::General},
    {"MSG_PI_TOTAL_IS", &MSG_PI_TOTAL_IS, TTextGroup::General},
    {"MSG_PI_YET_ALLOCATED", &MSG_PI_YET_ALLOCATED, TTextGroup::General},
    {"MSG_HAS_BEEN_STOPPED", &MSG_HAS_BEEN_STOPPED, TTextGroup::General},
    {"MSG_WISH_CHANGE_TO", &MSG_WISH_CHANGE_TO, TTextGroup::General},
    {"MSG_DEFAULT_NOT_DEFINED", &MSG_DEFAULT_NOT_DEFINED, TTextGroup::General},
    {"STR_PROJECT_PAYMENT", &STR_PROJECT_PAYMENT, TTextGroup::General},
    {"MSG_SO_LINE_BELOW_TAKEN", &MSG_SO_LINE_BELOW_TAKEN, TTextGroup::General},
    {"MSG_DO_STRUCTURE_DATABASE", &MSG_DO_STRUCTURE_DATABASE, TTextGroup::General},
    {"MSG_DO_YOU_WANT_CONT", &MSG_DO_YOU_WANT_CONT, TTextGroup::General},
    {"MSG_DO_YOU_WANT_CONTADDITEM", &MSG_DO_YOU_WANT_CONTADDITEM, TTextGroup::General},
    {"MSG_DP_CANNOT_LARGER_INV", &MSG_DP_CANNOT_LARGER_INV, TTextGroup::General},
    {"MSG_DP_CANNOT_LARGER_PO", &MSG_DP_CANNOT_LARGER_PO, TTextGroup::General},
    {"MSG_DP_CANNOT_LARGER_SO", &MSG_DP_CANNOT_LARGER_SO, TTextGroup::General},
    {"MSG_DP_EXCEEDED", &MSG_DP_EXCEEDED, TTextGroup::General},
    {"MSG_DP_EXIST", &MSG_DP_EXIST, TTextGroup::General},
    {"MSG_EDATABASEERROR1", &MSG_EDATABASEERROR1, TTextGroup::General},
    {"MSG_EDATABASEERROR2", &MSG_EDATABASEERROR2, TTextGroup::General},
    {"MSG_EDATABASEERROR3", &MSG_EDATABASEERROR3, TTextGroup::General},
    {"MSG_EMPTY_OUTSTANDING", &MSG_EMPTY_OUTSTANDING, TTextGroup::General},
    {"MSG_ENTER_DIFFERENT_ITEMNO", &MSG_ENTER_DIFFERENT_ITEMNO, TTextGroup::General},
    {"MSG_ERORR_GAIN_OR_LOSS", &MSG_ERORR_GAIN_OR_LOSS, TTextGroup::General},
    {"MSG_EROR_FISCAL_YEAR", &MSG_EROR_FISCAL_YEAR, TTextGroup::General},
    {"MSG_ERRDEL", &MSG_ERRDEL, TTextGroup::General},
    {"MSG_ERRORKOMPENSASI", &MSG_ERRORKOMPENSASI, TTextGroup::General},
    {"MSG_ERRORLOADDATA", &MSG_ERRORLOADDATA, TTextGroup::General},
    {"MSG_ERRORUPGRADEBYNONADMINLEVEL", &MSG_ERRORUPGRADEBYNONADMINLEVEL, TTextGroup::General},
    {"MSG_ERROR_ACCESS_BANK", &MSG_ERROR_ACCESS_BANK, TTextGroup::General},
    {"MSG_ERROR_ACCNT_EXIST", &MSG_ERROR_ACCNT_EXIST, TTextGroup::General},
    {"MSG_ERROR_ACCOUNT", &MSG_ERROR_ACCOUNT, TTextGroup::General},
    {"MSG_ERROR_BILLINV_EXIST", &MSG_ERROR_BILLINV_EXIST, TTextGroup::General},
    {"MSG_ERROR_BILL_EXIST", &MSG_ERROR_BILL_EXIST, TTextGroup::General},
    {"MSG_ERROR_CANCEL", &MSG_ERROR_CANCEL, TTextGroup::General},
    {"MSG_ERROR_CANCELWOEXIST", &MSG_ERROR_CANCELWOEXIST, TTextGroup::General},
    {"MSG_ERROR_CANNOT_EDIT", &MSG_ERROR_CANNOT_EDIT, TTextGroup::General},
    {"MSG_ERROR_CANNOT_EDITQUOTE", &MSG_ERROR_CANNOT_EDITQUOTE, TTextGroup::General},
    {"MSG_ERROR_CANNOT_SUSPENDED", &MSG_ERROR_CANNOT_SUSPENDED, TTextGroup::General},
    {"MSG_ERROR_CHANGE_DM_EXIST", &MSG_ERROR_CHANGE_DM_EXIST, TTextGroup::General},
    {"MSG_ERROR_CM_EXIST", &MSG_ERROR_CM_EXIST, TTextGroup::General},
    {"MSG_ERROR_CM_GROUP", &MSG_ERROR_CM_GROUP, TTextGroup::General},
    {"MSG_ERROR_CM_INVOICEDATE", &MSG_ERROR_CM_INVOICEDATE, TTextGroup::General},
    {"MSG_ERROR_CM_QTY", &MSG_ERROR_CM_QTY, TTextGroup::General},
    {"MSG_ERROR_CM_SERVICE", &MSG_ERROR_CM_SERVICE, TTextGroup::General},
    {"MSG_ERROR_CREATION", &MSG_ERROR_CREATION, TTextGroup::General},
    {"MSG_ERROR_CUSTOMER_1", &MSG_ERROR_CUSTOMER_1, TTextGroup::General},
    {"MSG_ERROR_CUSTOMER_2", &MSG_ERROR_CUSTOMER_2, TTextGroup::General},
    {"MSG_ERROR_DATA_RANGE_1", &MSG_ERROR_DATA_RANGE_1, TTextGroup::General},
    {"MSG_ERROR_DATA_RANGE_2", &MSG_ERROR_DATA_RANGE_2, TTextGroup::General},
    {"MSG_ERROR_DE", &MSG_ERROR_DE, TTextGroup::General},
    {"MSG_ERROR_DEPRECIATION", &MSG_ERROR_DEPRECIATION, TTextGroup::General},
    {"MSG_ERROR_DE_1", &MSG_ERROR_DE_1, TTextGroup::General},
    {"MSG_ERROR_DE_SETUP", &MSG_ERROR_DE_SETUP, TTextGroup::General},
    {"MSG_ERROR_DISPOSED", &MSG_ERROR_DISPOSED, TTextGroup::General},
    {"MSG_ERROR_DM_EXIST", &MSG_ERROR_DM_EXIST, TTextGroup::General},
    {"MSG_ERROR_DOWNPAYMENT", &MSG_ERROR_DOWNPAYMENT, TTextGroup::General},
    {"MSG_ERROR_EDIT", &MSG_ERROR_EDIT, TTextGroup::General},
    {"MSG_ERROR_EDITUSEDINSI", &MSG_ERROR_EDITUSEDINSI, TTextGroup::General},
    {"MSG_ERROR_EDIT_BALANCE", &MSG_ERROR_EDIT_BALANCE, TTextGroup::General},
    {"MSG_ERROR_EMPTY", &MSG_ERROR_EMPTY, TTextGroup::General},
    {"MSG_ERROR_ESTLIFE", &MSG_ERROR_ESTLIFE, TTextGroup::General},
    {"MSG_ERROR_EXCHANGE_ASSET", &MSG_ERROR_EXCHANGE_ASSET, TTextGroup::General},
    {"MSG_ERROR_FORMITEMTRANS", &MSG_ERROR_FORMITEMTRANS, TTextGroup::General},
    {"MSG_ERROR_FUPDATEDATA_1", &MSG_ERROR_FUPDATEDATA_1, TTextGroup::General},
    {"MSG_ERROR_GLBUDGET_1", &MSG_ERROR_GLBUDGET_1, TTextGroup::General},
    {"MSG_ERROR_GLHISTID", &MSG_ERROR_GLHISTID, TTextGroup::General},
    {"MSG_ERROR_INDENTLOCK", &MSG_ERROR_INDENTLOCK, TTextGroup::General},
    {"MSG_ERROR_INVALID", &MSG_ERROR_INVALID, TTextGroup::General},
    {"MSG_ERROR_INVOICENO", &MSG_ERROR_INVOICENO, TTextGroup::General},
    {"MSG_ERROR_INVOICENO_2", &MSG_ERROR_INVOICENO_2, TTextGroup::General},
    {"MSG_ERROR_INVOICE_EXIST", &MSG_ERROR_INVOICE_EXIST, TTextGroup::General},
    {"MSG_ERROR_ITEMFINISHEDGOOD", &MSG_ERROR_ITEMFINISHEDGOOD, TTextGroup::General},
    {"MSG_ERROR_ITEMPARENT", &MSG_ERROR_ITEMPARENT, TTextGroup::General},
    {"MSG_ERROR_ITEMRECURSIVETOPRODREF", &MSG_ERROR_ITEMRECURSIVETOPRODREF, TTextGroup::General},
    {"MSG_ERROR_ITEMTRANS", &MSG_ERROR_ITEMTRANS, TTextGroup::General},
    {"MSG_ERROR_ITEM_SR_EXIST", &MSG_ERROR_ITEM_SR_EXIST, TTextGroup::General},
    {"MSG_ERROR_KEY_VIOLATE_1", &MSG_ERROR_KEY_VIOLATE_1, TTextGroup::General},
    {"MSG_ERROR_KEY_VIOLATE_2", &MSG_ERROR_KEY_VIOLATE_2, TTextGroup::General},
    {"MSG_ERROR_KEY_VIOLATE_3", &MSG_ERROR_KEY_VIOLATE_3, TTextGroup::General},
    {"MSG_ERROR_KEY_VIOLATE_4", &MSG_ERROR_KEY_VIOLATE_4, TTextGroup::General},
    {"MSG_ERROR_KEY_VIOLATE_5", &MSG_ERROR_KEY_VIOLATE_5, TTextGroup::General},
    {"MSG_ERROR_KEY_VIOLATE_6", &MSG_ERROR_KEY_VIOLATE_6, TTextGroup::General},
    {"MSG_ERROR_KEY_VIOLATE_7", &MSG_ERROR_KEY_VIOLATE_7, TTextGroup::General},
    {"MSG_ERROR_KEY_VIOLATION", &MSG_ERROR_KEY_VIOLATION, TTextGroup::General},
    {"MSG_ERROR_KEY_VIOLATION_DELETE", &MSG_ERROR_KEY_VIOLATION_DELETE, TTextGroup::General},
    {"MSG_ERROR_LESS_THAN_ZERO", &MSG_ERROR_LESS_THAN_ZERO, TTextGroup::General},
    {"Msg_Error_MemorizeProject", &Msg_Error_MemorizeProject, TTextGroup::General},
    {"MSG_ERROR_MUST_EMPTY", &MSG_ERROR_MUST_EMPTY, TTextGroup::General},
    {"MSG_ERROR_MUST_INTEGER", &MSG_ERROR_MUST_INTEGER, TTextGroup::General},
    {"MSG_ERROR_MUST_SAME_VAL", &MSG_ERROR_MUST_SAME_VAL, TTextGroup::General},
    {"MSG_ERROR_MUST_SPECIFIC", &MSG_ERROR_MUST_SPECIFIC, TTextGroup::General},
    {"MSG_ERROR_NAME_TOOLONG", &MSG_ERROR_NAME_TOOLONG, TTextGroup::General},
    {"MSG_ERROR_NOT_FOUND", &MSG_ERROR_NOT_FOUND, TTextGroup::General},
    {"MSG_ERROR_NUMBER_CHAR", &MSG_ERROR_NUMBER_CHAR, TTextGroup::General},
    {"MSG_ERROR_NUMBER_TOOLONG", &MSG_ERROR_NUMBER_TOOLONG, TTextGroup::General},
    {"MSG_ERROR_PAYMENT_EXCEEDED", &MSG_ERROR_PAYMENT_EXCEEDED, TTextGroup::General},
    {"MSG_ERROR_PAYMENT_EXIST", &MSG_ERROR_PAYMENT_EXIST, TTextGroup::General},
    {"MSG_ERROR_PERIODEND", &MSG_ERROR_PERIODEND, TTextGroup::General},
    {"MSG_ERROR_PERIOD_INVALID", &MSG_ERROR_PERIOD_INVALID, TTextGroup::General},
    {"MSG_ERROR_RANGE_ELM", &MSG_ERROR_RANGE_ELM, TTextGroup::General},
    {"MSG_ERROR_RESIDU", &MSG_ERROR_RESIDU, TTextGroup::General},
    {"MSG_ERROR_RIPI_EXIST", &MSG_ERROR_RIPI_EXIST, TTextGroup::General},
    {"MSG_ERROR_SELECT_A_TEMPLATEMODEL", &MSG_ERROR_SELECT_A_TEMPLATEMODEL, TTextGroup::General},
    {"MSG_ERROR_SI_EXIST", &MSG_ERROR_SI_EXIST, TTextGroup::General},
    {"MSG_ERROR_STATMENT_EXIST", &MSG_ERROR_STATMENT_EXIST, TTextGroup::General},
    {"MSG_ERROR_STOPPED", &MSG_ERROR_STOPPED, TTextGroup::General},
    {"MSG_ERROR_STRUCTURE_DATABASE", &MSG_ERROR_STRUCTURE_DATABASE, TTextGroup::General},
    {"MSG_ERROR_SUSPENDED", &MSG_ERROR_SUSPENDED, TTextGroup::General},
    {"MSG_ERROR_TAX_EXIST", &MSG_ERROR_TAX_EXIST, TTextGroup::General},
    {"MSG_ERROR_TYPEACCOUNT", &MSG_ERROR_TYPEACCOUNT, TTextGroup::General},
    {"MSG_ERROR_UNDO", &MSG_ERROR_UNDO, TTextGroup::General},
    {"MSG_ERROR_UPDATEDATA_1", &MSG_ERROR_UPDATEDATA_1, TTextGroup::General},
    {"MSG_ERROR_UPDATEDATA_2", &MSG_ERROR_UPDATEDATA_2, TTextGroup::General},
    {"MSG_ERROR_UPDATEDATA_3", &MSG_ERROR_UPDATEDATA_3, TTextGroup::General},
    {"MSG_ERROR_UPDATEDATA_4", &MSG_ERROR_UPDATEDATA_4, TTextGroup::General},
    {"MSG_ERROR_UPDATEDATA_5", &MSG_ERROR_UPDATEDATA_5, TTextGroup::General},
    {"MSG_ERROR_UPDATEDATA_6", &MSG_ERROR_UPDATEDATA_6, TTextGroup::General},
    {"MSG_ERROR_UPDATEDATA_7", &MSG_ERROR_UPDATEDATA_7, TTextGroup::General},
    {"MSG_ERROR_UPDATEDATA_ITEMADJ", &MSG_ERROR_UPDATEDATA_ITEMADJ, TTextGroup::General},
    {"MSG_ERROR_WHOUSE", &MSG_ERROR_WHOUSE, TTextGroup::General},
    {"MSG_ERROR_WOEXIST", &MSG_ERROR_WOEXIST, TTextGroup::General},
    {"MSG_ERROR_WOE_NOT_EXIST", &MSG_ERROR_WOE_NOT_EXIST, TTextGroup::General},
    {"MSG_ERROR_YEAR_INVALID", &MSG_ERROR_YEAR_INVALID, TTextGroup::General},
    {"MSG_ERRO_CANNOT_ZERO_VALUE", &MSG_ERRO_CANNOT_ZERO_VALUE, TTextGroup::General},
    {"MSG_ERR_ACCOUNTTYPE_DIFFERENT", &MSG_ERR_ACCOUNTTYPE_DIFFERENT, TTextGroup::General},
    {"MSG_ERR_ACC_CURR_NOT_EXIST", &MSG_ERR_ACC_CURR_NOT_EXIST, TTextGroup::General},
    {"MSG_ERR_CANNOT_CHANGE_FISCAL", &MSG_ERR_CANNOT_CHANGE_FISCAL, TTextGroup::General},
    {"MSG_ERR_CHG_DEFCURR", &MSG_ERR_CHG_DEFCURR, TTextGroup::General},
    {"MSG_ERR_CREATE_DEFACCNT", &MSG_ERR_CREATE_DEFACCNT, TTextGroup::General},
    {"MSG_ERR_CURRENCY_DIFFERENT", &MSG_ERR_CURRENCY_DIFFERENT, TTextGroup::General},
    {"MSG_ERR_CUSTTYPE_QS", &MSG_ERR_CUSTTYPE_QS, TTextGroup::General},
    {"MSG_ERR_DB_READONLY", &MSG_ERR_DB_READONLY, TTextGroup::General},
    {"MSG_ERR_DEF_ACCOUNTOBE", &MSG_ERR_DEF_ACCOUNTOBE, TTextGroup::General},
    {"MSG_ERR_DEF_CURRENCY", &MSG_ERR_DEF_CURRENCY, TTextGroup::General},
    {"MSG_ERR_DEF_CURR_QS", &MSG_ERR_DEF_CURR_QS, TTextGroup::General},
    {"MSG_ERR_EDITINVOICENO", &MSG_ERR_EDITINVOICENO, TTextGroup::General},
    {"MSG_ERR_ESTLIFE_INVALID", &MSG_ERR_ESTLIFE_INVALID, TTextGroup::General},
    {"MSG_ERR_FIELDNASS", &MSG_ERR_FIELDNASS, TTextGroup::General},
    {"MSG_ERR_FLOATINGPOINT", &MSG_ERR_FLOATINGPOINT, TTextGroup::General},
    {"MSG_ERR_IMPORT_EMPTY_DATABASE", &MSG_ERR_IMPORT_EMPTY_DATABASE, TTextGroup::General},
    {"MSG_ERR_ITEMDIM_NAME", &MSG_ERR_ITEMDIM_NAME, TTextGroup::General},
    {"MSG_ERR_ITEMOB", &MSG_ERR_ITEMOB, TTextGroup::General},
    {"MSG_ERR_KEY_VIOLATION_DELCLOSE", &MSG_ERR_KEY_VIOLATION_DELCLOSE, TTextGroup::General},
    {"MSG_ERR_NOTMAPPING", &MSG_ERR_NOTMAPPING, TTextGroup::General},
    {"MSG_ERR_NOT_INV_PART", &MSG_ERR_NOT_INV_PART, TTextGroup::General},
    {"MSG_ERR_OB_GLACCQS", &MSG_ERR_OB_GLACCQS, TTextGroup::General},
    {"MSG_ERR_RENAMEGROUP", &MSG_ERR_RENAMEGROUP, TTextGroup::General},
    {"MSG_ERR_REPAIRDATABASE", &MSG_ERR_REPAIRDATABASE, TTextGroup::General},
    {"MSG_ERR_REQDEFINETO", &MSG_ERR_REQDEFINETO, TTextGroup::General},
    {"MSG_ERR_REQFIELD", &MSG_ERR_REQFIELD, TTextGroup::General},
    {"MSG_ERR_SENDMAIL", &MSG_ERR_SENDMAIL, TTextGroup::General},
    {"MSG_ERR_TEMPLATE", &MSG_ERR_TEMPLATE, TTextGroup::General},
    {"MSG_ESC", &MSG_ESC, TTextGroup::General},
    {"MSG_EXISTINCATEGORY", &MSG_EXISTINCATEGORY, TTextGroup::General},
    {"MSG_EXISTINPI", &MSG_EXISTINPI, TTextGroup::General},
    {"MSG_EXISTINPO", &MSG_EXISTINPO, TTextGroup::General},
    {"MSG_EXISTINPRODDEPARTMENT", &MSG_EXISTINPRODDEPARTMENT, TTextGroup::General},
    {"MSG_EXISTINSI", &MSG_EXISTINSI, TTextGroup::General},
    {"MSG_EXISTINSO", &MSG_EXISTINSO, TTextGroup::General},
    {"MSG_EXPENDITURE_CANT_DELETED", &MSG_EXPENDITURE_CANT_DELETED, TTextGroup::General},
    {"MSG_EXTRACTFIRST", &MSG_EXTRACTFIRST, TTextGroup::General},
    {"MSG_EXTRACTGDBFAILED", &MSG_EXTRACTGDBFAILED, TTextGroup::General},
    {"MSG_FAILEDCREATENEWBRANCH", &MSG_FAILEDCREATENEWBRANCH, TTextGroup::General},
    {"MSG_FAILEDTOEXTRACT", &MSG_FAILEDTOEXTRACT, TTextGroup::General},
    {"MSG_FAILEDTOEXTRACT1", &MSG_FAILEDTOEXTRACT1, TTextGroup::General},
    {"MSG_FAILEDTOEXTRACT2", &MSG_FAILEDTOEXTRACT2, TTextGroup::General},
    {"MSG_FAILEDTOEXTRACT3", &MSG_FAILEDTOEXTRACT3, TTextGroup::General},
    {"MSG_FIELDEXISTS", &MSG_FIELDEXISTS, TTextGroup::General},
    {"MSG_FIELD_NOT_USED", &MSG_FIELD_NOT_USED, TTextGroup::General},
    {"MSG_FILE_NOTFOUND", &MSG_FILE_NOTFOUND, TTextGroup::General},
    {"MSG_FILE_NOT_FOUND1", &MSG_FILE_NOT_FOUND1, TTextGroup::General},
    {"MSG_FINISH_EXTRACT", &MSG_FINISH_EXTRACT, TTextGroup::General},
    {"MSG_FINISH_IMPORT", &MSG_FINISH_IMPORT, TTextGroup::General},
    {"MSG_FIRST_RECORD", &MSG_FIRST_RECORD, TTextGroup::General},
    {"MSG_FREIGHTACCNT_ERROR", &MSG_FREIGHTACCNT_ERROR, TTextGroup::General},
    {"MSG_GET_ITEM_REQUISITION", &MSG_GET_ITEM_REQUISITION, TTextGroup::General},
    {"MSG_GROUPDET_NOT_ENTERED", &MSG_GROUPDET_NOT_ENTERED, TTextGroup::General},
    {"MSG_HAS_NOT_ALLOCATE", &MSG_HAS_NOT_ALLOCATE, TTextGroup::General},
    {"MSG_HAS_QUOTATION", &MSG_HAS_QUOTATION, TTextGroup::General},
    {"MSG_HAS_SALESORDER", &MSG_HAS_SALESORDER, TTextGroup::General},
    {"MSG_HINT", &MSG_HINT, TTextGroup::General},
    {"MSG_IMPORTDATA_CONFIRMATION", &MSG_IMPORTDATA_CONFIRMATION, TTextGroup::General},
    {"MSG_IMPORTDATA_STATUS", &MSG_IMPORTDATA_STATUS, TTextGroup::General},
    {"MSG_IMPORTFAILEDTOEXTRACT", &MSG_IMPORTFAILEDTOEXTRACT, TTextGroup::General},
    {"MSG_IMPORTFINANCIALSTATEMENT", &MSG_IMPORTFINANCIALSTATEMENT, TTextGroup::General},
    {"MSG_IMPORT_ERROR_IN_ARINV", &MSG_IMPORT_ERROR_IN_ARINV, TTextGroup::General},
    {"MSG_IMPORT_ERROR_IN_DEFACCNT", &MSG_IMPORT_ERROR_IN_DEFACCNT, TTextGroup::General},
    {"MSG_IMPORT_ERROR_IN_GLACCNT", &MSG_IMPORT_ERROR_IN_GLACCNT, TTextGroup::General},
    {"MSG_IMPORT_ERROR_IN_JV", &MSG_IMPORT_ERROR_IN_JV, TTextGroup::General},
    {"MSG_IMPORT_ERROR_IN_PERSONDATA", &MSG_IMPORT_ERROR_IN_PERSONDATA, TTextGroup::General},
    {"MSG_IMPORT_SUCCESS", &MSG_IMPORT_SUCCESS, TTextGroup::General},
    {"MSG_IMPORT_VALIDATE_FAILED", &MSG_IMPORT_VALIDATE_FAILED, TTextGroup::General},
    {"MSG_IMPORT_WARNING1", &MSG_IMPORT_WARNING1, TTextGroup::General},
    {"MSG_IMPORT_WARNING2", &MSG_IMPORT_WARNING2, TTextGroup::General},
    {"MSG_INCOMPATIBLE_CURRENCY", &MSG_INCOMPATIBLE_CURRENCY, TTextGroup::General},
    {"MSG_INFORMATION_CALC_COST", &MSG_INFORMATION_CALC_COST, TTextGroup::General},
    {"MSG_INFORM_ABOUT_COST", &MSG_INFORM_ABOUT_COST, TTextGroup::General},
    {"MSG_INFO_GLACCNT", &MSG_INFO_GLACCNT, TTextGroup::General},
    {"MSG_INFO_MAXWAREHS", &MSG_INFO_MAXWAREHS, TTextGroup::General},
    {"MSG_INVALIDDATE", &MSG_INVALIDDATE, TTextGroup::General},
    {"MSG_INVALIDINPUTVALUE", &MSG_INVALIDINPUTVALUE, TTextGroup::General},
    {"MSG_INVALIDNUMERIC", &MSG_INVALIDNUMERIC, TTextGroup::General},
    {"MSG_INVALIDTAXACCOUNT", &MSG_INVALIDTAXACCOUNT, TTextGroup::General},
    {"MSG_INVALID_BOOLEAN", &MSG_INVALID_BOOLEAN, TTextGroup::General},
    {"MSG_INVALID_DATE", &MSG_INVALID_DATE, TTextGroup::General},
    {"MSG_INVALID_GROUP_MEMBER_DESC", &MSG_INVALID_GROUP_MEMBER_DESC, TTextGroup::General},
    {"MSG_INVALID_ITEM_DESC_FMT", &MSG_INVALID_ITEM_DESC_FMT, TTextGroup::General},
    {"MSG_INVALID_NUMERIC", &MSG_INVALID_NUMERIC, TTextGroup::General},
    {"MSG_INVALID_TAXCODE", &MSG_INVALID_TAXCODE, TTextGroup::General},
    {"MSG_INVOICE_NOT_USED", &MSG_INVOICE_NOT_USED, TTextGroup::General},
    {"MSG_INVOICE_VENDOR_NOTFOUND", &MSG_INVOICE_VENDOR_NOTFOUND, TTextGroup::General},
    {"MSG_ITDISCACC_NOEXIST", &MSG_ITDISCACC_NOEXIST, TTextGroup::General},
    {"MSG_ITEMACCNUMBERHASCHANGED", &MSG_ITEMACCNUMBERHASCHANGED, TTextGroup::General},
    {"MSG_ITEMACCOUNTINCORRECT", &MSG_ITEMACCOUNTINCORRECT, TTextGroup::General},
    {"MSG_ITEMACCTRANSHASCHANGED", &MSG_ITEMACCTRANSHASCHANGED, TTextGroup::General},
    {"MSG_ITEMBOMCANTSAMERAW", &MSG_ITEMBOMCANTSAMERAW, TTextGroup::General},
    {"MSG_ITEMBOMMUSTONE", &MSG_ITEMBOMMUSTONE, TTextGroup::General},
    {"MSG_ITEMFROMSO", &MSG_ITEMFROMSO, TTextGroup::General},
    {"MSG_ITEMMUSTBOM", &MSG_ITEMMUSTBOM, TTextGroup::General},
    {"MSG_ITEMNO_NOT_EXIST", &MSG_ITEMNO_NOT_EXIST, TTextGroup::General},
    {"MSG_ITEMS_EXIST", &MSG_ITEMS_EXIST, TTextGroup::General},
    {"MSG_ITEMWOFROMSO", &MSG_ITEMWOFROMSO, TTextGroup::General},
    {"MSG_ITEM_CLOSED", &MSG_ITEM_CLOSED, TTextGroup::General},
    {"MSG_ITEM_NOT_EXIST", &MSG_ITEM_NOT_EXIST, TTextGroup::General},
    {"MSG_ITEM_RECEIVED", &MSG_ITEM_RECEIVED, TTextGroup::General},
    {"MSG_ITMACCTRANHASCHANGEDNREFRESH", &MSG_ITMACCTRANHASCHANGEDNREFRESH, TTextGroup::General},
    {"MSG_ITS_DEF_CURRENCY", &MSG_ITS_DEF_CURRENCY, TTextGroup::General},
    {"MSG_JVDET", &MSG_JVDET, TTextGroup::General},
    {"MSG_JVNUMBER", &MSG_JVNUMBER, TTextGroup::General},
    {"MSG_LABOURWITHOUTEXPENSEACCOUNT", &MSG_LABOURWITHOUTEXPENSEACCOUNT, TTextGroup::General},
    {"MSG_LastMonthProdPENotExist", &MSG_LastMonthProdPENotExist, TTextGroup::General},
    {"MSG_LAST_RECORD", &MSG_LAST_RECORD, TTextGroup::General},
    {"MSG_LIMITDAYS_EXCEEDED", &MSG_LIMITDAYS_EXCEEDED, TTextGroup::General},
    {"MSG_LIMIT_EXCEEDED", &MSG_LIMIT_EXCEEDED, TTextGroup::General},
    {"MSG_LOADTEMPLATEFAILED", &MSG_LOADTEMPLATEFAILED, TTextGroup::General},
    {"MSG_LOCKCONFLICT", &MSG_LOCKCONFLICT, TTextGroup::General},
    {"MSG_NEXTNUMBER_BUSY", &MSG_NEXTNUMBER_BUSY, TTextGroup::General},
    {"MSG_TOOMANYDECIMALS", &MSG_TOOMANYDECIMALS, TTextGroup::General},
    {"MSG_REBUILD_LOCK_HELD", &MSG_REBUILD_LOCK_HELD, TTextGroup::General},
    {"STR_NOT_A_COMPANY", &CommonText::STR_NOT_A_COMPANY, TTextGroup::General},
    {"STR_FILE_CUT_SHORT", &CommonText::STR_FILE_CUT_SHORT, TTextGroup::General},
    {"MSG_LOCKED_BY_ANOTHER_USER", &MSG_LOCKED_BY_ANOTHER_USER, TTextGroup::General},
    {"MSG_LOGIN_FAILED", &MSG_LOGIN_FAILED, TTextGroup::General},
    {"MSG_MAKESURE_FILENOTUSED", &MSG_MAKESURE_FILENOTUSED, TTextGroup::General},
    {"MSG_MATBOMNOMUSTDIFFER", &MSG_MATBOMNOMUSTDIFFER, TTextGroup::General},
    {"MSG_MAXFILTER", &MSG_MAXFILTER, TTextGroup::General},
    {"MSG_MAXLENGTH", &MSG_MAXLENGTH, TTextGroup::General},
    {"MSG_MSPROJECT_NOTINSTALL", &MSG_MSPROJECT_NOTINSTALL, TTextGroup::General},
    {"MSG_MUSTBE_TYPEACCOUNT", &MSG_MUSTBE_TYPEACCOUNT, TTextGroup::General},
    {"MSG_MUSTCUTOFFQRDP", &MSG_MUSTCUTOFFQRDP, TTextGroup::General},
    {"MSG_MUST_100", &MSG_MUST_100, TTextGroup::General},
    {"MSG_MUST_APPLY_TO_COST", &MSG_MUST_APPLY_TO_COST, TTextGroup::General},
    {"MSG_MUST_BIGGER_THAN_ZERO", &MSG_MUST_BIGGER_THAN_ZERO, TTextGroup::General},
    {"MSG_MUST_CHARGE_TO_VENDOR", &MSG_MUST_CHARGE_TO_VENDOR, TTextGroup::General},
    {"MSG_MUST_LESS_THAN_100", &MSG_MUST_LESS_THAN_100, TTextGroup::General},
    {"MSG_MUST_LESS_THAN_ZERO", &MSG_MUST_LESS_THAN_ZERO, TTextGroup::General},
    {"MSG_MUST_OPEN_EXCLUSIVE", &MSG_MUST_OPEN_EXCLUSIVE, TTextGroup::General},
    {"MSG_MUST_RUN_ON_LOCAL", &MSG_MUST_RUN_ON_LOCAL, TTextGroup::General},
    {"MSG_NEWBRANCHCREATED", &MSG_NEWBRANCHCREATED, TTextGroup::General},
    {"MSG_NOTALLOW_DELETE", &MSG_NOTALLOW_DELETE, TTextGroup::General},
    {"MSG_NOTAVALID3AXISCHARTTYPE", &MSG_NOTAVALID3AXISCHARTTYPE, TTextGroup::General},
    {"MSG_NOTHINGTOPAY", &MSG_NOTHINGTOPAY, TTextGroup::General},
    {"MSG_NOTTEMPLATEV3", &MSG_NOTTEMPLATEV3, TTextGroup::General},
    {"MSG_NOT_ENOUGH_MEMORY", &MSG_NOT_ENOUGH_MEMORY, TTextGroup::General},
    {"MSG_NOT_NUMERIC_KEY", &MSG_NOT_NUMERIC_KEY, TTextGroup::General},
    {"MSG_NOT_PERIODEND", &MSG_NOT_PERIODEND, TTextGroup::General},
    {"MSG_NOT_UNIQUE_NO", &MSG_NOT_UNIQUE_NO, TTextGroup::General},
    {"MSG_NO_COMPANY_OPENED", &MSG_NO_COMPANY_OPENED, TTextGroup::General},
    {"MSG_NO_DATA_UNDO", &MSG_NO_DATA_UNDO, TTextGroup::General},
    {"MSG_NO_FOLDER", &MSG_NO_FOLDER, TTextGroup::General},
    {"MSG_NO_PREVIOUS", &MSG_NO_PREVIOUS, TTextGroup::General},
    {"MSG_NO_RECORD_DELETE", &MSG_NO_RECORD_DELETE, TTextGroup::General},
    {"MSG_NUMBERCHANGEDWITH", &MSG_NUMBERCHANGEDWITH, TTextGroup::General},
    {"MSG_OBERE_NOTINTYPE", &MSG_OBERE_NOTINTYPE, TTextGroup::General},
    {"MSG_OBPERSONERR_FLOATINGPOINT", &MSG_OBPERSONERR_FLOATINGPOINT, TTextGroup::General},
    {"MSG_ONHAND_NOT_ENOUGH", &MSG_ONHAND_NOT_ENOUGH, TTextGroup::General},
    {"MSG_ONLYONEFORMCANSHOW", &MSG_ONLYONEFORMCANSHOW, TTextGroup::General},
    {"MSG_OUTOFBALANCE_MUSTZERRO", &MSG_OUTOFBALANCE_MUSTZERRO, TTextGroup::General},
    {"MSG_OVERRECEIVE", &MSG_OVERRECEIVE, TTextGroup::General},
    {"MSG_OVERWRITE_DEFACCNT", &MSG_OVERWRITE_DEFACCNT, TTextGroup::General},
    {"MSG_OVERWRITE_ITEMDEFACCNT", &MSG_OVERWRITE_ITEMDEFACCNT, TTextGroup::General},
    {"MSG_PARENT", &MSG_PARENT, TTextGroup::General},
    {"MSG_PARENT_CANNOTBE_USED", &MSG_PARENT_CANNOTBE_USED, TTextGroup::General},
    {"MSG_PATH_DATABASE", &MSG_PATH_DATABASE, TTextGroup::General},
    {"MSG_PATH_NOT_FOUND", &MSG_PATH_NOT_FOUND, TTextGroup::General},
    {"MSG_PAYMENT_MORE_THAN_INVOICE", &MSG_PAYMENT_MORE_THAN_INVOICE, TTextGroup::General},
    {"MSG_PAYMENT_MORE_THAN_OWING", &MSG_PAYMENT_MORE_THAN_OWING, TTextGroup::General},
    {"MSG_PAY_CANNOT_LARGER_INV", &MSG_PAY_CANNOT_LARGER_INV, TTextGroup::General},
    {"MSG_PAY_MUST_EQ_INV", &MSG_PAY_MUST_EQ_INV, TTextGroup::General},
    {"MSG_PEREND", &MSG_PEREND, TTextGroup::General},
    {"MSG_PERIODFIRST", &MSG_PERIODFIRST, TTextGroup::General},
    {"MSG_PERIODPPN_INVALID", &MSG_PERIODPPN_INVALID, TTextGroup::General},
    {"MSG_PE_SAMEORGREATER", &MSG_PE_SAMEORGREATER, TTextGroup::General},
    {"MSG_POCLOSED", &MSG_POCLOSED, TTextGroup::General},
    {"MSG_PO_CLOSED", &MSG_PO_CLOSED, TTextGroup::General},
    {"MSG_PO_FULLRECEIVED", &MSG_PO_FULLRECEIVED, TTextGroup::General},
    {"MSG_PO_FULL_RECEIVED", &MSG_PO_FULL_RECEIVED, TTextGroup::General},
    {"MSG_PO_ON_PROCESS", &MSG_PO_ON_PROCESS, TTextGroup::General},
    {"MSG_PO_SO_EXIST", &MSG_PO_SO_EXIST, TTextGroup::General},
    {"MSG_PO_USED_BY_PI", &MSG_PO_USED_BY_PI, TTextGroup::General},
    {"MSG_PREPARING_DB", &MSG_PREPARING_DB, TTextGroup::General},
    {"MSG_PRICE_NOT_INCLUDE_TAX", &MSG_PRICE_NOT_INCLUDE_TAX, TTextGroup::General},
    {"MSG_PROCEED", &MSG_PROCEED, TTextGroup::General},
    {"MSG_PROCESSERROR", &MSG_PROCESSERROR, TTextGroup::General},
    {"MSG_PROCESSWARNING", &MSG_PROCESSWARNING, TTextGroup::General},
    {"MSG_PRODPEREND", &MSG_PRODPEREND, TTextGroup::General},
    {"MSG_PRODUCTIONCLOSED", &MSG_PRODUCTIONCLOSED, TTextGroup::General},
    {"MSG_PROJECTWITHOUTPDPACCOUNT", &MSG_PROJECTWITHOUTPDPACCOUNT, TTextGroup::General},
    {"MSG_QS_DIFFFILENAME", &MSG_QS_DIFFFILENAME, TTextGroup::General},
    {"MSG_QTYALLOWINORDER", &MSG_QTYALLOWINORDER, TTextGroup::General},
    {"MSG_QTYALLOWINWOE", &MSG_QTYALLOWINWOE, TTextGroup::General},
    {"MSG_QTYGETFROMWH", &MSG_QTYGETFROMWH, TTextGroup::General},
    {"MSG_RATIO_CANNOT_ZERO", &MSG_RATIO_CANNOT_ZERO, TTextGroup::General},
    {"MSG_RECOMMENDEDMANUFACTUREPE", &MSG_RECOMMENDEDMANUFACTUREPE, TTextGroup::General},
    {"MSG_RELEASEMATERTIALHAS_CANCEL", &MSG_RELEASEMATERTIALHAS_CANCEL, TTextGroup::General},
    {"MSG_REMOVE_INVOICES_FIRST", &MSG_REMOVE_INVOICES_FIRST, TTextGroup::General},
    {"MSG_REMOVE_ITEMS_FIRST", &MSG_REMOVE_ITEMS_FIRST, TTextGroup::General},
    {"MSG_REMOVE_PAYMENT_FIRST", &MSG_REMOVE_PAYMENT_FIRST, TTextGroup::General},
    {"MSG_REOPEN_FIRST", &MSG_REOPEN_FIRST, TTextGroup::General},
    {"MSG_REPAIRFAILED", &MSG_REPAIRFAILED, TTextGroup::General},
    {"MSG_RMASNHASNOTCOMPLETELYENTERED", &MSG_RMASNHASNOTCOMPLETELYENTERED, TTextGroup::General},
    {"MSG_ROLLOVER", &MSG_ROLLOVER, TTextGroup::General},
    {"MSG_ROLLOVER_JV", &MSG_ROLLOVER_JV, TTextGroup::General},
    {"MSG_SAME_UNIT", &MSG_SAME_UNIT, TTextGroup::General},
    {"MSG_SEARCH", &MSG_SEARCH, TTextGroup::General},
    {"MSG_SELECTINV", &MSG_SELECTINV, TTextGroup::General},
    {"MSG_SEQ", &MSG_SEQ, TTextGroup::General},
    {"MSG_SERVER_NOT_FOUND", &MSG_SERVER_NOT_FOUND, TTextGroup::General},
    {"MSG_SET_DEF_CURRENCY", &MSG_SET_DEF_CURRENCY, TTextGroup::General},
    {"MSG_SET_EXCHANGE_RATE", &MSG_SET_EXCHANGE_RATE, TTextGroup::General},
    {"MSG_SHIPPED", &MSG_SHIPPED, TTextGroup::General},
    {"MSG_SNHASNOTCOMPLETELYENTERED", &MSG_SNHASNOTCOMPLETELYENTERED, TTextGroup::General},
    {"MSG_SOCLOSED", &MSG_SOCLOSED, TTextGroup::General},
    {"MSG_SOINWOISEXIST", &MSG_SOINWOISEXIST, TTextGroup::General},
    {"MSG_SO_USED_BY_SI", &MSG_SO_USED_BY_SI, TTextGroup::General},
    {"MSG_SQCLOSED", &MSG_SQCLOSED, TTextGroup::General},
    {"MSG_SQ_USED_BY_SO", &MSG_SQ_USED_BY_SO, TTextGroup::General},
    {"MSG_SRACC_NOEXIST", &MSG_SRACC_NOEXIST, TTextGroup::General},
    {"MSG_START_VALIDATIONSERVICE", &MSG_START_VALIDATIONSERVICE, TTextGroup::General},
    {"MSG_STRCURR", &MSG_STRCURR, TTextGroup::General},
    {"MSG_SUBTOT_MORE_THAN_SI_AMT", &MSG_SUBTOT_MORE_THAN_SI_AMT, TTextGroup::General},
    {"MSG_SUCCEEDED", &MSG_SUCCEEDED, TTextGroup::General},
    {"MSG_TAX_INVALID", &MSG_TAX_INVALID, TTextGroup::General},
    {"MSG_TAX_NOT_EXIST", &MSG_TAX_NOT_EXIST, TTextGroup::General},
    {"MSG_TEMPLATE_ONLY_ONE", &MSG_TEMPLATE_ONLY_ONE, TTextGroup::General},
    {"MSG_TEMPL_QRYCOMPEXIST", &MSG_TEMPL_QRYCOMPEXIST, TTextGroup::General},
    {"MSG_THIS_CUSTOMER", &MSG_THIS_CUSTOMER, TTextGroup::General},
    {"MSG_THIS_Vendor", &MSG_THIS_Vendor, TTextGroup::General},
    {"MSG_TOO_MANY_TAX", &MSG_TOO_MANY_TAX, TTextGroup::General},
    {"MSG_TOTAL", &MSG_TOTAL, TTextGroup::General},
    {"MSG_TOTAL_AMOUNT_TOO_BIG", &MSG_TOTAL_AMOUNT_TOO_BIG, TTextGroup::General},
    {"MSG_TRANSACTIONHASCAHANGED", &MSG_TRANSACTIONHASCAHANGED, TTextGroup::General},
    {"MSG_TRANSACTIONS_EXIST", &MSG_TRANSACTIONS_EXIST, TTextGroup::General},
    {"MSG_TRANSFER", &MSG_TRANSFER, TTextGroup::General},
    {"MSG_TRUEFORMATDATE", &MSG_TRUEFORMATDATE, TTextGroup::General},
    {"MSG_TYPE_CANNOT_CHANGE", &MSG_TYPE_CANNOT_CHANGE, TTextGroup::General},
    {"MSG_UNABLE_DELETE", &MSG_UNABLE_DELETE, TTextGroup::General},
    {"MSG_UNABLE_DELETE_QUOTATION", &MSG_UNABLE_DELETE_QUOTATION, TTextGroup::General},
    {"MSG_UNABLE_DELETE_REQUISITION", &MSG_UNABLE_DELETE_REQUISITION, TTextGroup::General},
    {"MSG_UNABLE_DELETE_SO", &MSG_UNABLE_DELETE_SO, TTextGroup::General},
    {"MSG_UNCHECK", &MSG_UNCHECK, TTextGroup::General},
    {"MSG_UNCLOSEDWOE", &MSG_UNCLOSEDWOE, TTextGroup::General},
    {"MSG_UNDO_FROM", &MSG_UNDO_FROM, TTextGroup::General},
    {"MSG_UNDO_SUCCEEDED", &MSG_UNDO_SUCCEEDED, TTextGroup::General},
    {"MSG_UNIT2DELETEHASUNIT3", &MSG_UNIT2DELETEHASUNIT3, TTextGroup::General},
    {"MSG_UPGQRDPERROR", &MSG_UPGQRDPERROR, TTextGroup::General},
    {"MSG_UPGRADETEMPLATEFAILED", &MSG_UPGRADETEMPLATEFAILED, TTextGroup::General},
    {"MSG_USEINDEFACCOUNT", &MSG_USEINDEFACCOUNT, TTextGroup::General},
    {"MSG_USEINTAX", &MSG_USEINTAX, TTextGroup::General},
    {"MSG_VOID", &MSG_VOID, TTextGroup::General},
    {"MSG_WAREHOUSEMUSTEXIST", &MSG_WAREHOUSEMUSTEXIST, TTextGroup::General},
    {"MSG_WAREHOUSEMUSTNOTEXIST", &MSG_WAREHOUSEMUSTNOTEXIST, TTextGroup::General},
    {"MSG_WARNCHANGE_ITEM_RSVD", &MSG_WARNCHANGE_ITEM_RSVD, TTextGroup::General},
    {"MSG_WARNCUSTRECPONOVERPAY", &MSG_WARNCUSTRECPONOVERPAY, TTextGroup::General},
    {"MSG_WARNING", &MSG_WARNING, TTextGroup::General},
    {"MSG_WARNINGEXPENSESOFBILL", &MSG_WARNINGEXPENSESOFBILL, TTextGroup::General},
    {"MSG_WARNING_DELETE_MEMORIZED", &MSG_WARNING_DELETE_MEMORIZED, TTextGroup::General},
    {"MSG_WARNING_DELETE_USED_MEMORIZED", &MSG_WARNING_DELETE_USED_MEMORIZED, TTextGroup::General},
    {"MSG_WARNING_FOR_DOUBLE_ITEM", &MSG_WARNING_FOR_DOUBLE_ITEM, TTextGroup::General},
    {"MSG_WARNSNHASNOTCOMPLETELYENTERED", &MSG_WARNSNHASNOTCOMPLETELYENTERED, TTextGroup::General},
    {"MSG_WARN_ACC_TYPE", &MSG_WARN_ACC_TYPE, TTextGroup::General},
    {"MSG_WARN_DATA_RANGE_3", &MSG_WARN_DATA_RANGE_3, TTextGroup::General},
    {"MSG_WARN_GLACCNT_1", &MSG_WARN_GLACCNT_1, TTextGroup::General},
    {"MSG_WARN_GLACCNT_2", &MSG_WARN_GLACCNT_2, TTextGroup::General},
    {"MSG_WARN_GLACCNT_AR_AP_INV", &MSG_WARN_GLACCNT_AR_AP_INV, TTextGroup::General},
    {"MSG_WARN_GLACCNT_RSVD", &MSG_WARN_GLACCNT_RSVD, TTextGroup::General},
    {"MSG_WARN_ITEM_RSVD", &MSG_WARN_ITEM_RSVD, TTextGroup::General},
    {"MSG_WARN_MORETHANPROJBUDGETQTY", &MSG_WARN_MORETHANPROJBUDGETQTY, TTextGroup::General},
    {"MSG_WARN_NOREMAININGBUDGETQTY", &MSG_WARN_NOREMAININGBUDGETQTY, TTextGroup::General},
    {"MSG_WARN_UNBILLACC_TYPE", &MSG_WARN_UNBILLACC_TYPE, TTextGroup::General},
    {"MSG_WARN_UNIT_VALUE", &MSG_WARN_UNIT_VALUE, TTextGroup::General},
    {"MSG_WILLSAVEANDCLOSE", &MSG_WILLSAVEANDCLOSE, TTextGroup::General},
    {"MSG_WIPERROR", &MSG_WIPERROR, TTextGroup::General},
    {"MSG_WIPINVENTORY_ZERO", &MSG_WIPINVENTORY_ZERO, TTextGroup::General},
    {"MSG_WOEDETSPECIALORDER", &MSG_WOEDETSPECIALORDER, TTextGroup::General},
    {"MSG_YEAR_INVALID", &MSG_YEAR_INVALID, TTextGroup::General},
    {"MSG_ZERO_COST_NOT_ALLOWED", &MSG_ZERO_COST_NOT_ALLOWED, TTextGroup::General},
    {"MSG_ZERO_NOT_ALLOWED", &MSG_ZERO_NOT_ALLOWED, TTextGroup::General},
    {"MSG_ZERO_QTYDIFF_NOT_ALLOWED", &MSG_ZERO_QTYDIFF_NOT_ALLOWED, TTextGroup::General},
    {"MSG_ZERO_QTY_NOT_ALLOWED", &MSG_ZERO_QTY_NOT_ALLOWED, TTextGroup::General},
    {"MSG_ZERO_RATE_NOT_ALLOWED", &MSG_ZERO_RATE_NOT_ALLOWED, TTextGroup::General},
    {"MENU_ACTIVITIES", &MENU_ACTIVITIES, TTextGroup::General},
    {"MENU_ACTIVITIES_CASHANDBANK", &MENU_ACTIVITIES_CASHANDBANK, TTextGroup::General},
    {"MENU_ACTIVITIES_CASHANDBANK_BANKRECONCILE", &MENU_ACTIVITIES_CASHANDBANK_BANKRECONCILE, TTextGroup::General},
    {"MENU_ACTIVITIES_CASHANDBANK_OTHERDEPOSIT", &MENU_ACTIVITIES_CASHANDBANK_OTHERDEPOSIT, TTextGroup::General},
    {"MENU_ACTIVITIES_CASHANDBANK_OTHERPAYMENT", &MENU_ACTIVITIES_CASHANDBANK_OTHERPAYMENT, TTextGroup::General},
    {"MENU_ACTIVITIES_GENERALLEDGER", &MENU_ACTIVITIES_GENERALLEDGER, TTextGroup::General},
    {"MENU_ACTIVITIES_GENERALLEDGER_JOURNALVOUCHER", &MENU_ACTIVITIES_GENERALLEDGER_JOURNALVOUCHER, TTextGroup::General},
    {"MENU_ACTIVITIES_INVENTORY", &MENU_ACTIVITIES_INVENTORY, TTextGroup::General},
    {"MENU_ACTIVITIES_INVENTORY_CREATEWAREHOUSE", &MENU_ACTIVITIES_INVENTORY_CREATEWAREHOUSE, TTextGroup::General},
    {"MENU_ACTIVITIES_INVENTORY_GROUPING", &MENU_ACTIVITIES_INVENTORY_GROUPING, TTextGroup::General},
    {"MENU_ACTIVITIES_INVENTORY_INVENTORYADJUSTMENT", &MENU_ACTIVITIES_INVENTORY_INVENTORYADJUSTMENT, TTextGroup::General},
    {"MENU_ACTIVITIES_INVENTORY_ITEMTRANSFER", &MENU_ACTIVITIES_INVENTORY_ITEMTRANSFER, TTextGroup::General},
    {"MENU_ACTIVITIES_INVENTORY_SELLINGPRICEADJUSTMENT", &MENU_ACTIVITIES_INVENTORY_SELLINGPRICEADJUSTMENT, TTextGroup::General},
    {"MENU_ACTIVITIES_INVENTORY_TXSERIALNUMBER", &MENU_ACTIVITIES_INVENTORY_TXSERIALNUMBER, TTextGroup::General},
    {"MENU_ACTIVITIES_JOBCOSTING", &MENU_ACTIVITIES_JOBCOSTING, TTextGroup::General},
    {"MENU_ACTIVITIES_MANUFACTURE", &MENU_ACTIVITIES_MANUFACTURE, TTextGroup::General},
    {"MENU_ACTIVITIES_MANUFACTURE_BILLOFMATERIAL", &MENU_ACTIVITIES_MANUFACTURE_BILLOFMATERIAL, TTextGroup::General},
    {"MENU_ACTIVITIES_MANUFACTURE_CANCELPRODUCTION", &MENU_ACTIVITIES_MANUFACTURE_CANCELPRODUCTION, TTextGroup::General},
    {"MENU_ACTIVITIES_MANUFACTURE_ITEMSSTANDARDCOST", &MENU_ACTIVITIES_MANUFACTURE_ITEMSSTANDARDCOST, TTextGroup::General},
    {"MENU_ACTIVITIES_MANUFACTURE_MATERIALADJUSTMENT", &MENU_ACTIVITIES_MANUFACTURE_MATERIALADJUSTMENT, TTextGroup::General},
    {"MENU_ACTIVITIES_MANUFACTURE_MATERIALRELEASE", &MENU_ACTIVITIES_MANUFACTURE_MATERIALRELEASE, TTextGroup::General},
    {"MENU_ACTIVITIES_MANUFACTURE_PRODUCTANDMATERIALRESULT", &MENU_ACTIVITIES_MANUFACTURE_PRODUCTANDMATERIALRESULT, TTextGroup::General},
    {"MENU_ACTIVITIES_MANUFACTURE_STANDARDCONVERSIONCOST", &MENU_ACTIVITIES_MANUFACTURE_STANDARDCONVERSIONCOST, TTextGroup::General},
    {"MENU_ACTIVITIES_MANUFACTURE_WORKORDER", &MENU_ACTIVITIES_MANUFACTURE_WORKORDER, TTextGroup::General},
    {"MENU_ACTIVITIES_MANUFACTURE_WORKORDEREXECUTION", &MENU_ACTIVITIES_MANUFACTURE_WORKORDEREXECUTION, TTextGroup::General},
    {"MENU_ACTIVITIES_MATERIAL_REQUISITION", &MENU_ACTIVITIES_MATERIAL_REQUISITION, TTextGroup::General},
    {"MENU_ACTIVITIES_NEWFIXEDASSET", &MENU_ACTIVITIES_NEWFIXEDASSET, TTextGroup::General},
    {"MENU_ACTIVITIES_PERIODIC", &MENU_ACTIVITIES_PERIODIC, TTextGroup::General},
    {"MENU_ACTIVITIES_PERIODIC_PERIODEND", &MENU_ACTIVITIES_PERIODIC_PERIODEND, TTextGroup::General},
    {"MENU_ACTIVITIES_PERIODIC_REMINDER", &MENU_ACTIVITIES_PERIODIC_REMINDER, TTextGroup::General},
    {"MENU_ACTIVITIES_PROJECT_WPACATEGORY", &MENU_ACTIVITIES_PROJECT_WPACATEGORY, TTextGroup::General},
    {"MENU_ACTIVITIES_PURCHASE", &MENU_ACTIVITIES_PURCHASE, TTextGroup::General},
    {"MENU_ACTIVITIES_PURCHASE_PURCHASEINVOICE", &MENU_ACTIVITIES_PURCHASE_PURCHASEINVOICE, TTextGroup::General},
    {"MENU_ACTIVITIES_PURCHASE_PURCHASEORDER", &MENU_ACTIVITIES_PURCHASE_PURCHASEORDER, TTextGroup::General},
    {"MENU_ACTIVITIES_PURCHASE_PURCHASERETURN", &MENU_ACTIVITIES_PURCHASE_PURCHASERETURN, TTextGroup::General},
    {"MENU_ACTIVITIES_PURCHASE_RECEIVEITEM", &MENU_ACTIVITIES_PURCHASE_RECEIVEITEM, TTextGroup::General},
    {"MENU_ACTIVITIES_PURCHASE_VENDORPAYMENT", &MENU_ACTIVITIES_PURCHASE_VENDORPAYMENT, TTextGroup::General},
    {"MENU_ACTIVITIES_SALES", &MENU_ACTIVITIES_SALES, TTextGroup::General},
    {"MENU_ACTIVITIES_SALES_ACTIONACTIVITY", &MENU_ACTIVITIES_SALES_ACTIONACTIVITY, TTextGroup::General},
    {"MENU_ACTIVITIES_SALES_CUSTOMERCLAIM", &MENU_ACTIVITIES_SALES_CUSTOMERCLAIM, TTextGroup::General},
    {"MENU_ACTIVITIES_SALES_CUSTOMERRECEIPT", &MENU_ACTIVITIES_SALES_CUSTOMERRECEIPT, TTextGroup::General},
    {"MENU_ACTIVITIES_SALES_DELIVERYORDER", &MENU_ACTIVITIES_SALES_DELIVERYORDER, TTextGroup::General},
    {"MENU_ACTIVITIES_SALES_QUOTATION", &MENU_ACTIVITIES_SALES_QUOTATION, TTextGroup::General},
    {"MENU_ACTIVITIES_SALES_RMA", &MENU_ACTIVITIES_SALES_RMA, TTextGroup::General},
    {"MENU_ACTIVITIES_SALES_SALESINVOICE", &MENU_ACTIVITIES_SALES_SALESINVOICE, TTextGroup::General},
    {"MENU_ACTIVITIES_SALES_SALESORDER", &MENU_ACTIVITIES_SALES_SALESORDER, TTextGroup::General},
    {"MENU_ACTIVITIES_SALES_SALESRETURN", &MENU_ACTIVITIES_SALES_SALESRETURN, TTextGroup::General},
    {"MENU_FILE", &MENU_FILE, TTextGroup::General},
    {"MENU_FILE_BACKUP", &MENU_FILE_BACKUP, TTextGroup::General},
    {"MENU_FILE_CLOSE", &MENU_FILE_CLOSE, TTextGroup::General},
    {"MENU_FILE_CUTOFFCOMPANY", &MENU_FILE_CUTOFFCOMPANY, TTextGroup::General},
    {"MENU_FILE_EXIT", &MENU_FILE_EXIT, TTextGroup::General},
    {"MENU_FILE_IMPORTCOMPANY", &MENU_FILE_IMPORTCOMPANY, TTextGroup::General},
    {"MENU_FILE_IMPORTXML", &MENU_FILE_IMPORTXML, TTextGroup::General},
    {"MENU_FILE_NEWCOMPANY", &MENU_FILE_NEWCOMPANY, TTextGroup::General},
    {"MENU_FILE_OPEN", &MENU_FILE_OPEN, TTextGroup::General},
    {"MENU_FILE_REPAIR", &MENU_FILE_REPAIR, TTextGroup::General},
    {"MENU_FILE_RESTORE", &MENU_FILE_RESTORE, TTextGroup::General},
    {"MENU_FILE_SAVEASALIAS", &MENU_FILE_SAVEASALIAS, TTextGroup::General},
    {"MENU_FILE_UNDOIMPORTCOMPANY", &MENU_FILE_UNDOIMPORTCOMPANY, TTextGroup::General},
    {"MENU_FILE_UPGRADEFROMVER1", &MENU_FILE_UPGRADEFROMVER1, TTextGroup::General},
    {"MENU_LIST", &MENU_LIST, TTextGroup::General},
    {"Menu_ListLabourCost", &Menu_ListLabourCost, TTextGroup::General},
    {"Menu_ListLabourCostAdjustment", &Menu_ListLabourCostAdjustment, TTextGroup::General},
    {"Menu_ListMaterialStdCost", &Menu_ListMaterialStdCost, TTextGroup::General},
    {"Menu_ListMatInUsed", &Menu_ListMatInUsed, TTextGroup::General},
    {"Menu_ListProjectCost", &Menu_ListProjectCost, TTextGroup::General},
    {"Menu_ListProjectPriceAnalysis", &Menu_ListProjectPriceAnalysis, TTextGroup::General},
    {"Menu_ListProjectStdCost", &Menu_ListProjectStdCost, TTextGroup::General},
    {"MENU_LIST_CASHANDBANK", &MENU_LIST_CASHANDBANK, TTextGroup::General},
    {"MENU_LIST_CASHANDBANK_BANKBOOK", &MENU_LIST_CASHANDBANK_BANKBOOK, TTextGroup::General},
    {"MENU_LIST_CASHANDBANK_OTHERDEPOSIT", &MENU_LIST_CASHANDBANK_OTHERDEPOSIT, TTextGroup::General},
    {"MENU_LIST_CASHANDBANK_OTHERPAYMENT", &MENU_LIST_CASHANDBANK_OTHERPAYMENT, TTextGroup::General},
    {"MENU_LIST_CHARTOFACCOUNT", &MENU_LIST_CHARTOFACCOUNT, TTextGroup::General},
    {"MENU_LIST_CURRENCY", &MENU_LIST_CURRENCY, TTextGroup::General},
    {"MENU_LIST_CUSTOMERS", &MENU_LIST_CUSTOMERS, TTextGroup::General},
    {"MENU_LIST_DEPARTMENT", &MENU_LIST_DEPARTMENT, TTextGroup::General},
    {"MENU_LIST_FIXEDASSET", &MENU_LIST_FIXEDASSET, TTextGroup::General},
    {"MENU_LIST_FIXEDASSET_FISCALFIXEDASSETTYPE", &MENU_LIST_FIXEDASSET_FISCALFIXEDASSETTYPE, TTextGroup::General},
    {"MENU_LIST_FIXEDASSET_FIXEDASSETLIST", &MENU_LIST_FIXEDASSET_FIXEDASSETLIST, TTextGroup::General},
    {"MENU_LIST_FIXEDASSET_FIXEDASSETTYPE", &MENU_LIST_FIXEDASSET_FIXEDASSETTYPE, TTextGroup::General},
    {"MENU_LIST_GENERALLEDGER", &MENU_LIST_GENERALLEDGER, TTextGroup::General},
    {"MENU_LIST_GENERALLEDGER_ACCOUNTBALANCE", &MENU_LIST_GENERALLEDGER_ACCOUNTBALANCE, TTextGroup::General},
    {"MENU_LIST_GENERALLEDGER_ACCOUNTBUDGET", &MENU_LIST_GENERALLEDGER_ACCOUNTBUDGET, TTextGroup::General},
    {"MENU_LIST_GENERALLEDGER_ACCOUNTHISTORY", &MENU_LIST_GENERALLEDGER_ACCOUNTHISTORY, TTextGroup::General},
    {"MENU_LIST_GENERALLEDGER_JOURNALVOUCHERS", &MENU_LIST_GENERALLEDGER_JOURNALVOUCHERS, TTextGroup::General},
    {"MENU_LIST_INVENTORY", &MENU_LIST_INVENTORY, TTextGroup::General},
    {"MENU_LIST_INVENTORY_ADJUSMENTS", &MENU_LIST_INVENTORY_ADJUSMENTS, TTextGroup::General},
    {"MENU_LIST_INVENTORY_ITEMCATEGORIES", &MENU_LIST_INVENTORY_ITEMCATEGORIES, TTextGroup::General},
    {"MENU_LIST_INVENTORY_ITEMSBYWAREHOUSES", &MENU_LIST_INVENTORY_ITEMSBYWAREHOUSES, TTextGroup::General},
    {"MENU_LIST_INVENTORY_ITEMTRANSFERS", &MENU_LIST_INVENTORY_ITEMTRANSFERS, TTextGroup::General},
    {"MENU_LIST_INVENTORY_SELLINGPRICEADJUSTMENTS", &MENU_LIST_INVENTORY_SELLINGPRICEADJUSTMENTS, TTextGroup::General},
    {"MENU_LIST_INVENTORY_TXSNENTRIES", &MENU_LIST_INVENTORY_TXSNENTRIES, TTextGroup::General},
    {"MENU_LIST_INVENTORY_WAREHOUSES", &MENU_LIST_INVENTORY_WAREHOUSES, TTextGroup::General},
    {"MENU_LIST_ITEMS", &MENU_LIST_ITEMS, TTextGroup::General},
    {"MENU_LIST_JOBCOSTING", &MENU_LIST_JOBCOSTING, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE", &MENU_LIST_MANUFACTURE, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_BILLOFMATERIALS", &MENU_LIST_MANUFACTURE_BILLOFMATERIALS, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_CANCELPRODUCTIONS", &MENU_LIST_MANUFACTURE_CANCELPRODUCTIONS, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_CONVERSIONCOSTS", &MENU_LIST_MANUFACTURE_CONVERSIONCOSTS, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_ITEMSSTANDARDCOSTS", &MENU_LIST_MANUFACTURE_ITEMSSTANDARDCOSTS, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_MATERIALADJUSTMENTS", &MENU_LIST_MANUFACTURE_MATERIALADJUSTMENTS, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_MATERIALRELEASES", &MENU_LIST_MANUFACTURE_MATERIALRELEASES, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_MATERIALRESOURCE", &MENU_LIST_MANUFACTURE_MATERIALRESOURCE, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_PERSONINCHARGE", &MENU_LIST_MANUFACTURE_PERSONINCHARGE, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_PRODUCTANDMATERIALRESULTS", &MENU_LIST_MANUFACTURE_PRODUCTANDMATERIALRESULTS, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_PRODUCTANDMATERIALSTATUS", &MENU_LIST_MANUFACTURE_PRODUCTANDMATERIALSTATUS, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_PRODUCTCATEGORIES", &MENU_LIST_MANUFACTURE_PRODUCTCATEGORIES, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_PRODUCTIONDEPARTMENTS", &MENU_LIST_MANUFACTURE_PRODUCTIONDEPARTMENTS, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_PRODUCTREQUEST", &MENU_LIST_MANUFACTURE_PRODUCTREQUEST, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_WORKORDEREXECUTIONS", &MENU_LIST_MANUFACTURE_WORKORDEREXECUTIONS, TTextGroup::General},
    {"MENU_LIST_MANUFACTURE_WORKORDERS", &MENU_LIST_MANUFACTURE_WORKORDERS, TTextGroup::General},
    {"MENU_LIST_MEMORIZE", &MENU_LIST_MEMORIZE, TTextGroup::General},
    {"MENU_LIST_OTHERS", &MENU_LIST_OTHERS, TTextGroup::General},
    {"MENU_LIST_OTHERS_COMISSIONRANGES", &MENU_LIST_OTHERS_COMISSIONRANGES, TTextGroup::General},
    {"MENU_LIST_OTHERS_CUSTOMERTYPES", &MENU_LIST_OTHERS_CUSTOMERTYPES, TTextGroup::General},
    {"MENU_LIST_OTHERS_SALESMEN", &MENU_LIST_OTHERS_SALESMEN, TTextGroup::General},
    {"MENU_LIST_OTHERS_SHIPMENTS", &MENU_LIST_OTHERS_SHIPMENTS, TTextGroup::General},
    {"MENU_LIST_OTHERS_TAXCODES", &MENU_LIST_OTHERS_TAXCODES, TTextGroup::General},
    {"MENU_LIST_OTHERS_TERMS", &MENU_LIST_OTHERS_TERMS, TTextGroup::General},
    {"MENU_LIST_PROJECT", &MENU_LIST_PROJECT, TTextGroup::General},
    {"MENU_LIST_PROJECT_WPACATEGORIES", &MENU_LIST_PROJECT_WPACATEGORIES, TTextGroup::General},
    {"MENU_LIST_PURCHASES", &MENU_LIST_PURCHASES, TTextGroup::General},
    {"MENU_LIST_PURCHASES_PURCHASEINVOICES", &MENU_LIST_PURCHASES_PURCHASEINVOICES, TTextGroup::General},
    {"MENU_LIST_PURCHASES_PURCHASEORDERS", &MENU_LIST_PURCHASES_PURCHASEORDERS, TTextGroup::General},
    {"MENU_LIST_PURCHASES_PURCHASERETURNS", &MENU_LIST_PURCHASES_PURCHASERETURNS, TTextGroup::General},
    {"MENU_LIST_PURCHASES_RECEIVEITEMS", &MENU_LIST_PURCHASES_RECEIVEITEMS, TTextGroup::General},
    {"MENU_LIST_PURCHASES_VENDORPAYMENTS", &MENU_LIST_PURCHASES_VENDORPAYMENTS, TTextGroup::General},
    {"MENU_LIST_PURCHASE_REQUISITION", &MENU_LIST_PURCHASE_REQUISITION, TTextGroup::General},
    {"MENU_LIST_RECURRING", &MENU_LIST_RECURRING, TTextGroup::General},
    {"MENU_LIST_SALES", &MENU_LIST_SALES, TTextGroup::General},
    {"MENU_LIST_SALES_ACTIONACTIVITY", &MENU_LIST_SALES_ACTIONACTIVITY, TTextGroup::General},
    {"MENU_LIST_SALES_CUSTOMERRECEIPTS", &MENU_LIST_SALES_CUSTOMERRECEIPTS, TTextGroup::General},
    {"MENU_LIST_SALES_DELIVERYORDERS", &MENU_LIST_SALES_DELIVERYORDERS, TTextGroup::General},
    {"MENU_LIST_SALES_QUOTATIONS", &MENU_LIST_SALES_QUOTATIONS, TTextGroup::General},
    {"MENU_LIST_SALES_RMA", &MENU_LIST_SALES_RMA, TTextGroup::General},
    {"MENU_LIST_SALES_SALESINVOICES", &MENU_LIST_SALES_SALESINVOICES, TTextGroup::General},
    {"MENU_LIST_SALES_SALESORDERS", &MENU_LIST_SALES_SALESORDERS, TTextGroup::General},
    {"MENU_LIST_SALES_SALESRETURNS", &MENU_LIST_SALES_SALESRETURNS, TTextGroup::General},
    {"MENU_LIST_TAXNUMBER", &MENU_LIST_TAXNUMBER, TTextGroup::General},
    {"MENU_LIST_VENDORS", &MENU_LIST_VENDORS, TTextGroup::General},
    {"MENU_RECURRING", &MENU_RECURRING, TTextGroup::General},
    {"MENU_REPORTS", &MENU_REPORTS, TTextGroup::General},
    {"MENU_REPORTS_ACCOUNTPAYABLE", &MENU_REPORTS_ACCOUNTPAYABLE, TTextGroup::General},
    {"MENU_REPORTS_ACCOUNTRECEIVABLE", &MENU_REPORTS_ACCOUNTRECEIVABLE, TTextGroup::General},
    {"MENU_REPORTS_AUDIT", &MENU_REPORTS_AUDIT, TTextGroup::General},
    {"MENU_REPORTS_CASHANDBANK", &MENU_REPORTS_CASHANDBANK, TTextGroup::General},
    {"MENU_REPORTS_CUSTOMFINANCIALSTATEMENT", &MENU_REPORTS_CUSTOMFINANCIALSTATEMENT, TTextGroup::General},
    {"MENU_REPORTS_DEPARTMENTREPORT", &MENU_REPORTS_DEPARTMENTREPORT, TTextGroup::General},
    {"MENU_REPORTS_DESIGNEDREPORTFILES", &MENU_REPORTS_DESIGNEDREPORTFILES, TTextGroup::General},
    {"MENU_REPORTS_FASTREPORTFILES", &MENU_REPORTS_FASTREPORTFILES, TTextGroup::General},
    {"MENU_REPORTS_FINANCIALSTATEMENT", &MENU_REPORTS_FINANCIALSTATEMENT, TTextGroup::General},
    {"MENU_REPORTS_FIXEDASSET", &MENU_REPORTS_FIXEDASSET, TTextGroup::General},
    {"MENU_REPORTS_GENERALLEDGER", &MENU_REPORTS_GENERALLEDGER, TTextGroup::General},
    {"MENU_REPORTS_GRAPHICALFINANCIALANALYSIS", &MENU_REPORTS_GRAPHICALFINANCIALANALYSIS, TTextGroup::General},
    {"MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_BALANCESHEET", &MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_BALANCESHEET, TTextGroup::General},
    {"MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_CASHFLOW", &MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_CASHFLOW, TTextGroup::General},
    {"MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_DUPONTSYSTEM", &MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_DUPONTSYSTEM, TTextGroup::General},
    {"MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_INCOMESTATEMENT", &MENU_REPORTS_GRAPHICALFINANCIALANALYSIS_INCOMESTATEMENT, TTextGroup::General},
    {"MENU_REPORTS_INVENTORY", &MENU_REPORTS_INVENTORY, TTextGroup::General},
    {"MENU_REPORTS_JOBCOSTING", &MENU_REPORTS_JOBCOSTING, TTextGroup::General},
    {"MENU_REPORTS_MANUFACTURING", &MENU_REPORTS_MANUFACTURING, TTextGroup::General},
    {"MENU_REPORTS_MEMORIZEDREPORT", &MENU_REPORTS_MEMORIZEDREPORT, TTextGroup::General},
    {"MENU_REPORTS_OTHERREPORT", &MENU_REPORTS_OTHERREPORT, TTextGroup::General},
    {"MENU_REPORTS_PPN", &MENU_REPORTS_PPN, TTextGroup::General},
    {"MENU_REPORTS_PROJECTREPORT", &MENU_REPORTS_PROJECTREPORT, TTextGroup::General},
    {"MENU_REPORTS_PURCHASE", &MENU_REPORTS_PURCHASE, TTextGroup::General},
    {"MENU_REPORTS_SALES", &MENU_REPORTS_SALES, TTextGroup::General},
    {"MENU_REPORTS_SPTTAHUNAN", &MENU_REPORTS_SPTTAHUNAN, TTextGroup::General},
    {"MENU_REPORTS_TAXATIONREPORT", &MENU_REPORTS_TAXATIONREPORT, TTextGroup::General},
    {"MENU_REPORTS_WAREHOUSE", &MENU_REPORTS_WAREHOUSE, TTextGroup::General},
    {"MENU_SETUP", &MENU_SETUP, TTextGroup::General},
    {"MENU_SETUP_CHANGEPASSWORD", &MENU_SETUP_CHANGEPASSWORD, TTextGroup::General},
    {"MENU_SETUP_COMPANYINFO", &MENU_SETUP_COMPANYINFO, TTextGroup::General},
    {"MENU_SETUP_FORMTEMPLATE", &MENU_SETUP_FORMTEMPLATE, TTextGroup::General},
    {"MENU_SETUP_PREFERENCES", &MENU_SETUP_PREFERENCES, TTextGroup::General},
    {"MENU_SETUP_QUICKSETUP", &MENU_SETUP_QUICKSETUP, TTextGroup::General},
    {"MENU_SETUP_USERPROFILE", &MENU_SETUP_USERPROFILE, TTextGroup::General},
    {"T_ADJACCOUNT", &T_ADJACCOUNT, TTextGroup::General},
    {"T_ADJDATE", &T_ADJDATE, TTextGroup::General},
    {"T_ADJNO", &T_ADJNO, TTextGroup::General},
    {"T_ADJ_ACCOUNT", &T_ADJ_ACCOUNT, TTextGroup::General},
    {"T_ADJ_DATE", &T_ADJ_DATE, TTextGroup::General},
    {"T_ADJ_NO", &T_ADJ_NO, TTextGroup::General},
    {"T_APPLYFROMCREDIT", &T_APPLYFROMCREDIT, TTextGroup::General},
    {"T_APPROVEDBY", &T_APPROVEDBY, TTextGroup::General},
    {"T_BANKBAL", &T_BANKBAL, TTextGroup::General},
    {"T_CHARGE_TO_VEND", &T_CHARGE_TO_VEND, TTextGroup::General},
    {"T_CHARGE_TO_VENDOR", &T_CHARGE_TO_VENDOR, TTextGroup::General},
    {"T_CHEQUENO", &T_CHEQUENO, TTextGroup::General},
    {"T_CLOSED", &T_CLOSED, TTextGroup::General},
    {"T_COST", &T_COST, TTextGroup::General},
    {"T_CURRENCY", &T_CURRENCY, TTextGroup::General},
    {"T_CURRENTQTY", &T_CURRENTQTY, TTextGroup::General},
    {"T_CURRENTVALUE", &T_CURRENTVALUE, TTextGroup::General},
    {"T_CUSTCONTACT", &T_CUSTCONTACT, TTextGroup::General},
    {"T_CUSTEMAIL", &T_CUSTEMAIL, TTextGroup::General},
    {"T_CUSTFAX", &T_CUSTFAX, TTextGroup::General},
    {"T_CUSTPHONE", &T_CUSTPHONE, TTextGroup::General},
    {"T_CUSTRECEIPT", &T_CUSTRECEIPT, TTextGroup::General},
    {"T_CUSTTAXABLE", &T_CUSTTAXABLE, TTextGroup::General},
    {"T_CUSTWEBPAGE", &T_CUSTWEBPAGE, TTextGroup::General},
    {"T_CUST_CONTACT", &T_CUST_CONTACT, TTextGroup::General},
    {"T_CUST_PHONE", &T_CUST_PHONE, TTextGroup::General},
    {"T_CUST_TAXABLE", &T_CUST_TAXABLE, TTextGroup::General},
    {"T_DATE", &T_DATE, TTextGroup::General},
    {"T_DEFCOST", &T_DEFCOST, TTextGroup::General},
    {"T_DEFQTY", &T_DEFQTY, TTextGroup::General},
    {"T_DEFUNIT", &T_DEFUNIT, TTextGroup::General},
    {"T_DEF_COST", &T_DEF_COST, TTextGroup::General},
    {"T_DEF_QTY", &T_DEF_QTY, TTextGroup::General},
    {"T_DEF_UNIT", &T_DEF_UNIT, TTextGroup::General},
    {"T_DELIVERYORDER", &T_DELIVERYORDER, TTextGroup::General},
    {"T_DEPOSITBY", &T_DEPOSITBY, TTextGroup::General},
    {"T_DESCRIPTION", &T_DESCRIPTION, TTextGroup::General},
    {"T_DISCACCNT", &T_DISCACCNT, TTextGroup::General},
    {"T_DISCAMT", &T_DISCAMT, TTextGroup::General},
    {"T_DISCDATE", &T_DISCDATE, TTextGroup::General},
    {"T_DISCINV", &T_DISCINV, TTextGroup::General},
    {"T_DISCITMAMT", &T_DISCITMAMT, TTextGroup::General},
    {"T_DISC_AMT", &T_DISC_AMT, TTextGroup::General},
    {"T_DISC_DATE", &T_DISC_DATE, TTextGroup::General},
    {"T_DISC_ITMAMT", &T_DISC_ITMAMT, TTextGroup::General},
    {"T_DISTAMOUNT", &T_DISTAMOUNT, TTextGroup::General},
    {"T_DIST_AMOUNT", &T_DIST_AMOUNT, TTextGroup::General},
    {"T_EQUIVAMOUNT", &T_EQUIVAMOUNT, TTextGroup::General},
    {"T_EQUIV_AMOUNT", &T_EQUIV_AMOUNT, TTextGroup::General},
    {"T_ESTFREIGHT", &T_ESTFREIGHT, TTextGroup::General},
    {"T_EXISTINGCREDITS", &T_EXISTINGCREDITS, TTextGroup::General},
    {"T_FISCALPMT", &T_FISCALPMT, TTextGroup::General},
    {"T_FREIGHT", &T_FREIGHT, TTextGroup::General},
    {"T_FREIGHTACCOUNT", &T_FREIGHTACCOUNT, TTextGroup::General},
    {"T_GROSSITMAMT", &T_GROSSITMAMT, TTextGroup::General},
    {"T_INCTAX", &T_INCTAX, TTextGroup::General},
    {"T_INC_TAX", &T_INC_TAX, TTextGroup::General},
    {"T_INVDATE", &T_INVDATE, TTextGroup::General},
    {"T_INVDODATE", &T_INVDODATE, TTextGroup::General},
    {"T_INVTAXNO", &T_INVTAXNO, TTextGroup::General},
    {"T_ITEMUNIT", &T_ITEMUNIT, TTextGroup::General},
    {"T_NEWQTY", &T_NEWQTY, TTextGroup::General},
    {"T_NEWVALUE", &T_NEWVALUE, TTextGroup::General},
    {"T_ORDERBY", &T_ORDERBY, TTextGroup::General},
    {"T_ORDER_BY", &T_ORDER_BY, TTextGroup::General},
    {"T_OVERPAY", &T_OVERPAY, TTextGroup::General},
    {"T_PAIDBY", &T_PAIDBY, TTextGroup::General},
    {"T_PONO", &T_PONO, TTextGroup::General},
    {"T_PREPAREDBY", &T_PREPAREDBY, TTextGroup::General},
    {"T_PRIMEAMT", &T_PRIMEAMT, TTextGroup::General},
    {"T_QTYDIFF", &T_QTYDIFF, TTextGroup::General},
    {"T_QTYDIFFERENT", &T_QTYDIFFERENT, TTextGroup::General},
    {"T_QUOTENO", &T_QUOTENO, TTextGroup::General},
    {"T_RECEIPTINVDATE", &T_RECEIPTINVDATE, TTextGroup::General},
    {"T_RECEIPTINVNO", &T_RECEIPTINVNO, TTextGroup::General},
    {"T_RECEIVED", &T_RECEIVED, TTextGroup::General},
    {"T_RECEIVEDBY", &T_RECEIVEDBY, TTextGroup::General},
    {"T_RECEIVEDFROM", &T_RECEIVEDFROM, TTextGroup::General},
    {"T_REVIEWEDBY", &T_REVIEWEDBY, TTextGroup::General},
    {"T_RINO", &T_RINO, TTextGroup::General},
    {"T_SEQNO", &T_SEQNO, TTextGroup::General},
    {"T_SHIPPED", &T_SHIPPED, TTextGroup::General},
    {"T_SHIPPEDBY", &T_SHIPPEDBY, TTextGroup::General},
    {"T_SONO", &T_SONO, TTextGroup::General},
    {"T_STRDONO", &T_STRDONO, TTextGroup::General},
    {"T_SUBTOTDISC", &T_SUBTOTDISC, TTextGroup::General},
    {"T_SUBTOTFREIGHT", &T_SUBTOTFREIGHT, TTextGroup::General},
    {"T_SUBTOTTAX", &T_SUBTOTTAX, TTextGroup::General},
    {"T_SUBTOT_DISC", &T_SUBTOT_DISC, TTextGroup::General},
    {"T_SUBTOT_FREIGHT", &T_SUBTOT_FREIGHT, TTextGroup::General},
    {"T_SUBTOT_TAX", &T_SUBTOT_TAX, TTextGroup::General},
    {"T_TERMS", &T_TERMS, TTextGroup::General},
    {"T_TITLEPI", &T_TITLEPI, TTextGroup::General},
    {"T_TITLERI", &T_TITLERI, TTextGroup::General},
    {"T_TOTADJQTY", &T_TOTADJQTY, TTextGroup::General},
    {"T_TOTALDEPOSIT", &T_TOTALDEPOSIT, TTextGroup::General},
    {"T_TOTALDISC", &T_TOTALDISC, TTextGroup::General},
    {"T_TOTALINV", &T_TOTALINV, TTextGroup::General},
    {"T_TOTALORDER", &T_TOTALORDER, TTextGroup::General},
    {"T_TOTALPAID", &T_TOTALPAID, TTextGroup::General},
    {"T_TOTALPAYMENT", &T_TOTALPAYMENT, TTextGroup::General},
    {"T_TOTALRETURN", &T_TOTALRETURN, TTextGroup::General},
    {"T_TOTAL_DISC", &T_TOTAL_DISC, TTextGroup::General},
    {"T_TOTAL_JOBCOST", &T_TOTAL_JOBCOST, TTextGroup::General},
    {"T_TOTAL_PAYMENT", &T_TOTAL_PAYMENT, TTextGroup::General},
    {"T_TOTDISC", &T_TOTDISC, TTextGroup::General},
    {"T_TOTEXP", &T_TOTEXP, TTextGroup::General},
    {"T_TOTEXPENSE", &T_TOTEXPENSE, TTextGroup::General},
    {"T_TOTITM", &T_TOTITM, TTextGroup::General},
    {"T_TOTITMAMT", &T_TOTITMAMT, TTextGroup::General},
    {"T_TOTQTY", &T_TOTQTY, TTextGroup::General},
    {"T_TOT_ADJQTY", &T_TOT_ADJQTY, TTextGroup::General},
    {"T_TOT_ITMAMT", &T_TOT_ITMAMT, TTextGroup::General},
    {"T_TRANSFERREDBY", &T_TRANSFERREDBY, TTextGroup::General},
    {"T_VALDIFF", &T_VALDIFF, TTextGroup::General},
    {"T_VALDIFFERENT", &T_VALDIFFERENT, TTextGroup::General},
    {"T_VENDCONTACT", &T_VENDCONTACT, TTextGroup::General},
    {"T_VENDEMAIL", &T_VENDEMAIL, TTextGroup::General},
    {"T_VENDFAX", &T_VENDFAX, TTextGroup::General},
    {"T_VENDORPAYMENT", &T_VENDORPAYMENT, TTextGroup::General},
    {"T_VENDPHONE", &T_VENDPHONE, TTextGroup::General},
    {"T_VENDSHIPMENT", &T_VENDSHIPMENT, TTextGroup::General},
    {"T_VENDTAXABLE", &T_VENDTAXABLE, TTextGroup::General},
    {"T_VENDWEBPAGE", &T_VENDWEBPAGE, TTextGroup::General},
    {"T_VEND_CONTACT", &T_VEND_CONTACT, TTextGroup::General},
    {"T_VEND_PHONE", &T_VEND_PHONE, TTextGroup::General},
    {"T_VEND_SHIPMENT", &T_VEND_SHIPMENT, TTextGroup::General},
    {"T_VEND_TAXABLE", &T_VEND_TAXABLE, TTextGroup::General},
    {"T_VOIDCHEQUE", &T_VOIDCHEQUE, TTextGroup::General},
    {"S_APPLYTOITEM", &S_APPLYTOITEM, TTextGroup::General},
    {"S_BANKBOOK", &S_BANKBOOK, TTextGroup::General},
    {"S_BANKRECON", &S_BANKRECON, TTextGroup::General},
    {"S_BANKTRANSFER", &S_BANKTRANSFER, TTextGroup::General},
    {"S_BIILEDIN", &S_BIILEDIN, TTextGroup::General},
    {"S_BILL", &S_BILL, TTextGroup::General},
    {"S_BOM", &S_BOM, TTextGroup::General},
    {"S_BOMNew", &S_BOMNew, TTextGroup::General},
    {"S_CANNOT_CHANGE_TO_AQTY", &S_CANNOT_CHANGE_TO_AQTY, TTextGroup::General},
    {"S_CASHBANK", &S_CASHBANK, TTextGroup::General},
    {"S_CHEQUEAMT", &S_CHEQUEAMT, TTextGroup::General},
    {"S_CHEQUEINVOICE", &S_CHEQUEINVOICE, TTextGroup::General},
    {"S_CHEQUENO", &S_CHEQUENO, TTextGroup::General},
    {"S_CHEQUEPO", &S_CHEQUEPO, TTextGroup::General},
    {"S_COA", &S_COA, TTextGroup::General},
    {"S_COMPANYINFO", &S_COMPANYINFO, TTextGroup::General},
    {"S_CREDIT", &S_CREDIT, TTextGroup::General},
    {"S_CUSTTAXABLE", &S_CUSTTAXABLE, TTextGroup::General},
    {"S_DATE", &S_DATE, TTextGroup::General},
    {"S_DEBIT", &S_DEBIT, TTextGroup::General},
    {"S_DELIVERYDATE", &S_DELIVERYDATE, TTextGroup::General},
    {"S_DISC", &S_DISC, TTextGroup::General},
    {"S_DONOT_SHOW_MESSAGE", &S_DONOT_SHOW_MESSAGE, TTextGroup::General},
    {"S_DP", &S_DP, TTextGroup::General},
    {"S_DUE", &S_DUE, TTextGroup::General},
    {"S_EXPECTDATE", &S_EXPECTDATE, TTextGroup::General},
    {"S_EXPENSE", &S_EXPENSE, TTextGroup::General},
    {"S_FINAN_STATEMENT", &S_FINAN_STATEMENT, TTextGroup::General},
    {"S_FINISH", &S_FINISH, TTextGroup::General},
    {"S_FISCALPMT", &S_FISCALPMT, TTextGroup::General},
    {"S_FIXED_ASSET", &S_FIXED_ASSET, TTextGroup::General},
    {"S_FIXED_ASSET_LIST", &S_FIXED_ASSET_LIST, TTextGroup::General},
    {"S_FORMNO", &S_FORMNO, TTextGroup::General},
    {"S_FREIGHT", &S_FREIGHT, TTextGroup::General},
    {"S_GENERAL_LEDGER", &S_GENERAL_LEDGER, TTextGroup::General},
    {"S_INC_TAX", &S_INC_TAX, TTextGroup::General},
    {"S_INVDATE", &S_INVDATE, TTextGroup::General},
    {"S_INVOICE", &S_INVOICE, TTextGroup::General},
    {"S_ITEM", &S_ITEM, TTextGroup::General},
    {"S_ITEMDESC", &S_ITEMDESC, TTextGroup::General},
    {"S_ITEMDISC", &S_ITEMDISC, TTextGroup::General},
    {"S_ITEMLIST", &S_ITEMLIST, TTextGroup::General},
    {"S_ITEMONLY", &S_ITEMONLY, TTextGroup::General},
    {"S_ITEM_ONLY", &S_ITEM_ONLY, TTextGroup::General},
    {"S_LIST", &S_LIST, TTextGroup::General},
    {"S_MANUFACTURE", &S_MANUFACTURE, TTextGroup::General},
    {"S_MEMO", &S_MEMO, TTextGroup::General},
    {"S_MOH", &S_MOH, TTextGroup::General},
    {"S_MORE", &S_MORE, TTextGroup::General},
    {"S_NEWINVOICE", &S_NEWINVOICE, TTextGroup::General},
    {"S_NEWITEMONLY", &S_NEWITEMONLY, TTextGroup::General},
    {"S_NEW_FIXED_ASSET", &S_NEW_FIXED_ASSET, TTextGroup::General},
    {"S_NEXT", &S_NEXT, TTextGroup::General},
    {"S_NO", &S_NO, TTextGroup::General},
    {"S_NOTES", &S_NOTES, TTextGroup::General},
    {"S_NOTYET", &S_NOTYET, TTextGroup::General},
    {"S_ORDERBY", &S_ORDERBY, TTextGroup::General},
    {"S_OWING", &S_OWING, TTextGroup::General},
    {"S_PAIDFROM", &S_PAIDFROM, TTextGroup::General},
    {"S_PAY", &S_PAY, TTextGroup::General},
    {"S_PAYEE", &S_PAYEE, TTextGroup::General},
    {"S_PAYMENT", &S_PAYMENT, TTextGroup::General},
    {"S_PAYMENTINVOICE", &S_PAYMENTINVOICE, TTextGroup::General},
    {"S_PAYMENTSO", &S_PAYMENTSO, TTextGroup::General},
    {"S_PINO", &S_PINO, TTextGroup::General},
    {"S_PMTAMT", &S_PMTAMT, TTextGroup::General},
    {"S_PODATE", &S_PODATE, TTextGroup::General},
    {"S_POHISTORY", &S_POHISTORY, TTextGroup::General},
    {"S_PONO", &S_PONO, TTextGroup::General},
    {"S_PONUM", &S_PONUM, TTextGroup::General},
    {"S_PREVIEW", &S_PREVIEW, TTextGroup::General},
    {"S_PROD_ORDER", &S_PROD_ORDER, TTextGroup::General},
    {"S_PURCHASE", &S_PURCHASE, TTextGroup::General},
    {"S_PURCHASEORDER", &S_PURCHASEORDER, TTextGroup::General},
    {"S_Purchase_Price", &S_Purchase_Price, TTextGroup::General},
    {"S_PX", &S_PX, TTextGroup::General},
    {"S_QTY", &S_QTY, TTextGroup::General},
    {"S_QTY_ORDERED", &S_QTY_ORDERED, TTextGroup::General},
    {"S_QTY_RECEIVED", &S_QTY_RECEIVED, TTextGroup::General},
    {"S_QUOTEDATE", &S_QUOTEDATE, TTextGroup::General},
    {"S_QUOTEHISTORY", &S_QUOTEHISTORY, TTextGroup::General},
    {"S_QUOTENO", &S_QUOTENO, TTextGroup::General},
    {"S_QUOTETO", &S_QUOTETO, TTextGroup::General},
    {"S_RECEIPTDATE", &S_RECEIPTDATE, TTextGroup::General},
    {"S_RECEIPTNO", &S_RECEIPTNO, TTextGroup::General},
    {"S_RECEIVENO", &S_RECEIVENO, TTextGroup::General},
    {"S_REMINDER", &S_REMINDER, TTextGroup::General},
    {"S_REQUIREDDATE", &S_REQUIREDDATE, TTextGroup::General},
    {"S_REQUISITIONDATE", &S_REQUISITIONDATE, TTextGroup::General},
    {"S_REQUISITIONNO", &S_REQUISITIONNO, TTextGroup::General},
    {"S_RESERVED", &S_RESERVED, TTextGroup::General},
    {"S_RESV", &S_RESV, TTextGroup::General},
    {"S_RETDATE", &S_RETDATE, TTextGroup::General},
    {"S_RETURNNO", &S_RETURNNO, TTextGroup::General},
    {"S_SALES", &S_SALES, TTextGroup::General},
    {"S_SAY", &S_SAY, TTextGroup::General},
    {"S_Selling_Price", &S_Selling_Price, TTextGroup::General},
    {"S_SETSALEPRICE", &S_SETSALEPRICE, TTextGroup::General},
    {"S_SET_RATE", &S_SET_RATE, TTextGroup::General},
    {"S_SHIPDATE", &S_SHIPDATE, TTextGroup::General},
    {"S_SHIPTO", &S_SHIPTO, TTextGroup::General},
    {"S_SICMHISTORY", &S_SICMHISTORY, TTextGroup::General},
    {"S_SINO", &S_SINO, TTextGroup::General},
    {"S_SODATE", &S_SODATE, TTextGroup::General},
    {"S_SOHISTORY", &S_SOHISTORY, TTextGroup::General},
    {"S_SONUM", &S_SONUM, TTextGroup::General},
    {"S_SRNUM", &S_SRNUM, TTextGroup::General},
    {"S_SUBTOTAL", &S_SUBTOTAL, TTextGroup::General},
    {"S_SUGGESTEDSUPPLIER", &S_SUGGESTEDSUPPLIER, TTextGroup::General},
    {"S_TAX", &S_TAX, TTextGroup::General},
    {"S_TERMS", &S_TERMS, TTextGroup::General},
    {"S_TITLE", &S_TITLE, TTextGroup::General},
    {"S_TOTALDP", &S_TOTALDP, TTextGroup::General},
    {"S_TotalOf", &S_TotalOf, TTextGroup::General},
    {"S_TOTALOWING", &S_TOTALOWING, TTextGroup::General},
    {"S_TRANSFERFR", &S_TRANSFERFR, TTextGroup::General},
    {"S_TRANSFERTO", &S_TRANSFERTO, TTextGroup::General},
    {"S_VEND_ADDR", &S_VEND_ADDR, TTextGroup::General},
    {"S_VEND_TAXABLE", &S_VEND_TAXABLE, TTextGroup::General},
    {"S_VOIDCHEQUE", &S_VOIDCHEQUE, TTextGroup::General},
    {"S_VOUCHERNO", &S_VOUCHERNO, TTextGroup::General},
    {"strAccountName", &strAccountName, TTextGroup::General},
    {"strAccountNo", &strAccountNo, TTextGroup::General},
    {"strAnnounce", &strAnnounce, TTextGroup::General},
    {"StrAnualSales", &StrAnualSales, TTextGroup::General},
    {"StrApril", &StrApril, TTextGroup::General},
    {"StrAudit", &StrAudit, TTextGroup::General},
    {"StrAugust", &StrAugust, TTextGroup::General},
    {"strBackupCaption", &strBackupCaption, TTextGroup::General},
    {"strBackupFailed", &strBackupFailed, TTextGroup::General},
    {"strBackupSucceeded", &strBackupSucceeded, TTextGroup::General},
    {"strBackupTo", &strBackupTo, TTextGroup::General},
    {"StrBefore", &StrBefore, TTextGroup::General},
    {"StrCapImport", &StrCapImport, TTextGroup::General},
    {"strCaption", &strCaption, TTextGroup::General},
    {"StrCategory", &StrCategory, TTextGroup::General},
    {"strChecking", &strChecking, TTextGroup::General},
    {"strCloseBeforeRepair", &strCloseBeforeRepair, TTextGroup::General},
    {"strCloseBeforeRestore", &strCloseBeforeRestore, TTextGroup::General},
    {"StrConfirmToChange", &StrConfirmToChange, TTextGroup::General},
    {"strCreateDatabase", &strCreateDatabase, TTextGroup::General},
    {"strCurrency", &strCurrency, TTextGroup::General},
    {"StrCustomerNumber", &StrCustomerNumber, TTextGroup::General},
    {"StrDailyPurch", &StrDailyPurch, TTextGroup::General},
    {"StrDecember", &StrDecember, TTextGroup::General},
    {"strDefUnit", &strDefUnit, TTextGroup::General},
    {"strDeliveryNo", &strDeliveryNo, TTextGroup::General},
    {"strDepositto", &strDepositto, TTextGroup::General},
    {"StrDeptBudget", &StrDeptBudget, TTextGroup::General},
    {"strDiscount", &strDiscount, TTextGroup::General},
    {"strDiscountInv", &strDiscountInv, TTextGroup::General},
    {"strDM", &strDM, TTextGroup::General},
    {"strDownPayment", &strDownPayment, TTextGroup::General},
    {"strErrorCreateDBSchema", &strErrorCreateDBSchema, TTextGroup::General},
    {"strExecutedQty", &strExecutedQty, TTextGroup::General},
    {"StrFebruary", &StrFebruary, TTextGroup::General},
    {"strFixing", &strFixing, TTextGroup::General},
    {"strFrom", &strFrom, TTextGroup::General},
    {"strGLPeriod", &strGLPeriod, TTextGroup::General},
    {"StrImportFileTemplate", &StrImportFileTemplate, TTextGroup::General},
    {"strInvoiceAmount", &strInvoiceAmount, TTextGroup::General},
    {"strInvoiceNo", &strInvoiceNo, TTextGroup::General},
    {"strItemNo", &strItemNo, TTextGroup::General},
    {"strItemType", &strItemType, TTextGroup::General},
    {"StrJanuary", &StrJanuary, TTextGroup::General},
    {"StrJuly", &StrJuly, TTextGroup::General},
    {"StrJune", &StrJune, TTextGroup::General},
    {"strLineHeading", &strLineHeading, TTextGroup::General},
    {"strLineType", &strLineType, TTextGroup::General},
    {"StrMarch", &StrMarch, TTextGroup::General},
    {"strMATERIALBOM", &strMATERIALBOM, TTextGroup::General},
    {"StrMatInUsed", &StrMatInUsed, TTextGroup::General},
    {"StrMay", &StrMay, TTextGroup::General},
    {"strMsg", &strMsg, TTextGroup::General},
    {"strMsgCannotView", &strMsgCannotView, TTextGroup::General},
    {"StrMsgConfirmResetReportLayout", &StrMsgConfirmResetReportLayout, TTextGroup::General},
    {"StrMsgConfirmSaveReportLayout", &StrMsgConfirmSaveReportLayout, TTextGroup::General},
    {"StrMsgReportLayoutSaved", &StrMsgReportLayoutSaved, TTextGroup::General},
    {"StrNetIncome", &StrNetIncome, TTextGroup::General},
    {"strNewCompanyDialogTitle", &strNewCompanyDialogTitle, TTextGroup::General},
    {"strNewItem", &strNewItem, TTextGroup::General},
    {"strNewPasswordMustHaveValue", &strNewPasswordMustHaveValue, TTextGroup::General},
    {"strNewWOExecution", &strNewWOExecution, TTextGroup::General},
    {"strNewWorkOrder", &strNewWorkOrder, TTextGroup::General},
    {"strNoCompanyCreated", &strNoCompanyCreated, TTextGroup::General},
    {"strNoCompanyOpen", &strNoCompanyOpen, TTextGroup::General},
    {"strNoprob", &strNoprob, TTextGroup::General},
    {"STRNOTREPOTFILETYPE", &STRNOTREPOTFILETYPE, TTextGroup::General},
    {"StrNovember", &StrNovember, TTextGroup::General},
    {"StrOctober", &StrOctober, TTextGroup::General},
    {"strOldPasswordError", &strOldPasswordError, TTextGroup::General},
    {"strOpenCompanyDialogTitle", &strOpenCompanyDialogTitle, TTextGroup::General},
    {"strOpenDatabase", &strOpenDatabase, TTextGroup::General},
    {"strOpenDB", &strOpenDB, TTextGroup::General},
    {"STROR", &STROR, TTextGroup::General},
    {"strOutstandingQty", &strOutstandingQty, TTextGroup::General},
    {"strPasswordConfirmError", &strPasswordConfirmError, TTextGroup::General},
    {"strPhase", &strPhase, TTextGroup::General},
    {"strPPN1106", &strPPN1106, TTextGroup::General},
    {"StrProjectBudget", &StrProjectBudget, TTextGroup::General},
    {"strPrompt", &strPrompt, TTextGroup::General},
    {"strRAWMATERIAL", &strRAWMATERIAL, TTextGroup::General},
    {"StrReleaseAdj", &StrReleaseAdj, TTextGroup::General},
    {"StrReleaseWOE", &StrReleaseWOE, TTextGroup::General},
    {"StrRemainingCost", &StrRemainingCost, TTextGroup::General},
    {"StrRemainingQty", &StrRemainingQty, TTextGroup::General},
    {"strRestoreCaption", &strRestoreCaption, TTextGroup::General},
    {"strRestoreFailed", &strRestoreFailed, TTextGroup::General},
    {"strRestoreFrom", &strRestoreFrom, TTextGroup::General},
    {"strRestoreSucceeded", &strRestoreSucceeded, TTextGroup::General},
    {"StrReturnedInv", &StrReturnedInv, TTextGroup::General},
    {"StrRoundedLower", &StrRoundedLower, TTextGroup::General},
    {"StrRoundedUpper", &StrRoundedUpper, TTextGroup::General},
    {"strSALES", &strSALES, TTextGroup::General},
    {"StrSales2Equity", &StrSales2Equity, TTextGroup::General},
    {"StrScale", &StrScale, TTextGroup::General},
    {"StrSelectedBOM", &StrSelectedBOM, TTextGroup::General},
    {"STRSELECTEDMEMREP", &STRSELECTEDMEMREP, TTextGroup::General},
    {"StrSeptember", &StrSeptember, TTextGroup::General},
    {"StrSubCon", &StrSubCon, TTextGroup::General},
    {"StrTaxNumberNotInRange", &StrTaxNumberNotInRange, TTextGroup::General},
    {"strTo", &strTo, TTextGroup::General},
    {"strTypeAccount", &strTypeAccount, TTextGroup::General},
    {"strTypeCancel", &strTypeCancel, TTextGroup::General},
    {"strTypeOther", &strTypeOther, TTextGroup::General},
    {"strTypeReversAdj", &strTypeReversAdj, TTextGroup::General},
    {"strTypeReversWOE", &strTypeReversWOE, TTextGroup::General},
    {"strTypeWOE", &strTypeWOE, TTextGroup::General},
    {"strUnit", &strUnit, TTextGroup::General},
    {"StrUnpaidAccount", &StrUnpaidAccount, TTextGroup::General},
    {"strVendorNumber", &strVendorNumber, TTextGroup::General},
    {"StrViewErrorLog", &StrViewErrorLog, TTextGroup::General},
    {"strWOExecution", &strWOExecution, TTextGroup::General},
    {"strWorkOrder", &strWorkOrder, TTextGroup::General},
    {"O_ACCOUNTNAME", &O_ACCOUNTNAME, TTextGroup::General},
    {"O_ACCOUNTNO", &O_ACCOUNTNO, TTextGroup::General},
    {"O_ACCOUNTTYPE", &O_ACCOUNTTYPE, TTextGroup::General},
    {"O_AcmDeprAccount", &O_AcmDeprAccount, TTextGroup::General},
    {"O_AcqDate", &O_AcqDate, TTextGroup::General},
    {"O_ADDRESS1", &O_ADDRESS1, TTextGroup::General},
    {"O_ADDRESS2", &O_ADDRESS2, TTextGroup::General},
    {"O_AsOf", &O_AsOf, TTextGroup::General},
    {"O_ASOFBALANCE", &O_ASOFBALANCE, TTextGroup::General},
    {"O_AssetAccount", &O_AssetAccount, TTextGroup::General},
    {"O_AssetCode", &O_AssetCode, TTextGroup::General},
    {"O_AssetID", &O_AssetID, TTextGroup::General},
    {"O_AssetName", &O_AssetName, TTextGroup::General},
    {"O_CITY", &O_CITY, TTextGroup::General},
    {"O_COGSAccount", &O_COGSAccount, TTextGroup::General},
    {"O_CONTACTNAME", &O_CONTACTNAME, TTextGroup::General},
    {"O_CostMethod", &O_CostMethod, TTextGroup::General},
    {"O_COUNTRY", &O_COUNTRY, TTextGroup::General},
    {"O_CREDITLIMIT", &O_CREDITLIMIT, TTextGroup::General},
    {"O_CURRENCY", &O_CURRENCY, TTextGroup::General},
    {"O_CUSTOMERNAME", &O_CUSTOMERNAME, TTextGroup::General},
    {"O_CUSTOMERNO", &O_CUSTOMERNO, TTextGroup::General},
    {"O_CUSTTYPE", &O_CUSTTYPE, TTextGroup::General},
    {"O_DateReserved1", &O_DateReserved1, TTextGroup::General},
    {"O_DateReserved2", &O_DateReserved2, TTextGroup::General},
    {"O_DEFAULTINVDESCRIPTION", &O_DEFAULTINVDESCRIPTION, TTextGroup::General},
    {"O_DEFDISCOUNT", &O_DEFDISCOUNT, TTextGroup::General},
    {"O_Department", &O_Department, TTextGroup::General},
    {"O_DepMethod", &O_DepMethod, TTextGroup::General},
    {"O_DeprAmount", &O_DeprAmount, TTextGroup::General},
    {"O_DeprExpAccount", &O_DeprExpAccount, TTextGroup::General},
    {"O_DEPTNAME", &O_DEPTNAME, TTextGroup::General},
    {"O_DEPTNO", &O_DEPTNO, TTextGroup::General},
    {"O_Disposed", &O_Disposed, TTextGroup::General},
    {"O_EMAIL", &O_EMAIL, TTextGroup::General},
    {"O_Estimator", &O_Estimator, TTextGroup::General},
    {"O_EstLife_Month", &O_EstLife_Month, TTextGroup::General},
    {"O_EstLife_Year", &O_EstLife_Year, TTextGroup::General},
    {"O_Expenditure", &O_Expenditure, TTextGroup::General},
    {"O_FAType", &O_FAType, TTextGroup::General},
    {"O_FAXNO", &O_FAXNO, TTextGroup::General},
    {"O_FIRSTTAX", &O_FIRSTTAX, TTextGroup::General},
    {"O_FISCALDEPMETHOD", &O_FISCALDEPMETHOD, TTextGroup::General},
    {"O_FISCALESTLIFE", &O_FISCALESTLIFE, TTextGroup::General},
    {"O_FISCALTYPE", &O_FISCALTYPE, TTextGroup::General},
    {"O_IGNORED", &O_IGNORED, TTextGroup::General},
    {"O_Intangible", &O_Intangible, TTextGroup::General},
    {"O_InventoryAccount", &O_InventoryAccount, TTextGroup::General},
    {"O_INVOICENOOB", &O_INVOICENOOB, TTextGroup::General},
    {"O_LastJournal", &O_LastJournal, TTextGroup::General},
    {"O_NOTES", &O_NOTES, TTextGroup::General},
    {"O_NumReserved1", &O_NumReserved1, TTextGroup::General},
    {"O_NumReserved2", &O_NumReserved2, TTextGroup::General},
    {"O_NumReserved3", &O_NumReserved3, TTextGroup::General},
    {"O_OPENBALANCE", &O_OPENBALANCE, TTextGroup::General},
    {"O_PARENTACCOUNT", &O_PARENTACCOUNT, TTextGroup::General},
    {"O_PARENTITEM", &O_PARENTITEM, TTextGroup::General},
    {"O_PHONENO", &O_PHONENO, TTextGroup::General},
    {"O_PrefferedVendor", &O_PrefferedVendor, TTextGroup::General},
    {"O_PROV", &O_PROV, TTextGroup::General},
    {"O_PurchaseReturnAccount", &O_PurchaseReturnAccount, TTextGroup::General},
    {"O_PurchaseTaxCodes", &O_PurchaseTaxCodes, TTextGroup::General},
    {"O_Ratio2", &O_Ratio2, TTextGroup::General},
    {"O_Ratio3", &O_Ratio3, TTextGroup::General},
    {"O_ReservedField1", &O_ReservedField1, TTextGroup::General},
    {"O_ReservedField10", &O_ReservedField10, TTextGroup::General},
    {"O_ReservedField2", &O_ReservedField2, TTextGroup::General},
    {"O_ReservedField3", &O_ReservedField3, TTextGroup::General},
    {"O_ReservedField4", &O_ReservedField4, TTextGroup::General},
    {"O_ReservedField5", &O_ReservedField5, TTextGroup::General},
    {"O_ReservedField6", &O_ReservedField6, TTextGroup::General},
    {"O_ReservedField7", &O_ReservedField7, TTextGroup::General},
    {"O_ReservedField8", &O_ReservedField8, TTextGroup::General},
    {"O_ReservedField9", &O_ReservedField9, TTextGroup::General},
    {"O_Residu", &O_Residu, TTextGroup::General},
    {"O_SalesAccount", &O_SalesAccount, TTextGroup::General},
    {"O_SalesItemDiscAccount", &O_SalesItemDiscAccount, TTextGroup::General},
    {"O_SALESMAN", &O_SALESMAN, TTextGroup::General},
    {"O_SalesReturnAccount", &O_SalesReturnAccount, TTextGroup::General},
    {"O_SalesTaxCodes", &O_SalesTaxCodes, TTextGroup::General},
    {"O_SECONDTAX", &O_SECONDTAX, TTextGroup::General},
    {"O_STATEMENTMSG", &O_STATEMENTMSG, TTextGroup::General},
    {"O_StrReserved1", &O_StrReserved1, TTextGroup::General},
    {"O_StrReserved10", &O_StrReserved10, TTextGroup::General},
    {"O_StrReserved2", &O_StrReserved2, TTextGroup::General},
    {"O_StrReserved3", &O_StrReserved3, TTextGroup::General},
    {"O_StrReserved4", &O_StrReserved4, TTextGroup::General},
    {"O_StrReserved5", &O_StrReserved5, TTextGroup::General},
    {"O_StrReserved6", &O_StrReserved6, TTextGroup::General},
    {"O_StrReserved7", &O_StrReserved7, TTextGroup::General},
    {"O_StrReserved8", &O_StrReserved8, TTextGroup::General},
    {"O_StrReserved9", &O_StrReserved9, TTextGroup::General},
    {"O_TAXNUMBER", &O_TAXNUMBER, TTextGroup::General},
    {"O_TERM", &O_TERM, TTextGroup::General},
    {"O_Unit1", &O_Unit1, TTextGroup::General},
    {"O_Unit2", &O_Unit2, TTextGroup::General},
    {"O_Unit3", &O_Unit3, TTextGroup::General},
    {"O_UnitPrice1", &O_UnitPrice1, TTextGroup::General},
    {"O_UnitPrice2", &O_UnitPrice2, TTextGroup::General},
    {"O_UnitPrice3", &O_UnitPrice3, TTextGroup::General},
    {"O_UnitPrice4", &O_UnitPrice4, TTextGroup::General},
    {"O_UnitPrice5", &O_UnitPrice5, TTextGroup::General},
    {"O_UnitRatio", &O_UnitRatio, TTextGroup::General},
    {"O_UsageDate", &O_UsageDate, TTextGroup::General},
    {"O_VENDORNAME", &O_VENDORNAME, TTextGroup::General},
    {"O_VENDORNO", &O_VENDORNO, TTextGroup::General},
    {"O_WEBPAGE", &O_WEBPAGE, TTextGroup::General},
    {"O_ZIPCODE", &O_ZIPCODE, TTextGroup::General},
    {"ERR_ADJ_ACC_SAME_W_ITEM_ACCNT", &ERR_ADJ_ACC_SAME_W_ITEM_ACCNT, TTextGroup::General},
    {"ERR_AllowOverQty", &ERR_AllowOverQty, TTextGroup::General},
    {"ERR_APAREMPTYPERSON", &ERR_APAREMPTYPERSON, TTextGroup::General},
    {"ERR_APPLYCREDIT_EXISTS", &ERR_APPLYCREDIT_EXISTS, TTextGroup::General},
    {"ERR_BILLRECEIVE", &ERR_BILLRECEIVE, TTextGroup::General},
    {"ERR_CANNOT_EDIT_DPACCNT", &ERR_CANNOT_EDIT_DPACCNT, TTextGroup::General},
    {"ERR_CANNOT_EDIT_ITEMNO", &ERR_CANNOT_EDIT_ITEMNO, TTextGroup::General},
    {"ERR_CANNOT_EDIT_ITEMUNIT", &ERR_CANNOT_EDIT_ITEMUNIT, TTextGroup::General},
    {"ERR_CANNOT_EDIT_QTY", &ERR_CANNOT_EDIT_QTY, TTextGroup::General},
    {"ERR_CANNOT_EDIT_RI", &ERR_CANNOT_EDIT_RI, TTextGroup::General},
    {"ERR_CANNOT_EMPTY", &ERR_CANNOT_EMPTY, TTextGroup::General},
    {"ERR_CLOSEDWO", &ERR_CLOSEDWO, TTextGroup::General},
    {"ERR_CREATEDEFAULTFS", &ERR_CREATEDEFAULTFS, TTextGroup::General},
    {"ERR_CREATEOBTAX", &ERR_CREATEOBTAX, TTextGroup::General},
    {"ERR_CREATEPARENTCHILD", &ERR_CREATEPARENTCHILD, TTextGroup::General},
    {"ERR_DEL_CAUSE_CM", &ERR_DEL_CAUSE_CM, TTextGroup::General},
    {"ERR_DEL_CAUSE_CUST", &ERR_DEL_CAUSE_CUST, TTextGroup::General},
    {"ERR_DEL_CAUSE_INVOICE", &ERR_DEL_CAUSE_INVOICE, TTextGroup::General},
    {"ERR_DEL_CAUSE_ITEM", &ERR_DEL_CAUSE_ITEM, TTextGroup::General},
    {"ERR_DEL_CAUSE_ORDER", &ERR_DEL_CAUSE_ORDER, TTextGroup::General},
    {"ERR_DEL_CAUSE_SALES", &ERR_DEL_CAUSE_SALES, TTextGroup::General},
    {"ERR_DEL_CAUSE_SQ", &ERR_DEL_CAUSE_SQ, TTextGroup::General},
    {"ERR_DEL_TERM_C_PERSON", &ERR_DEL_TERM_C_PERSON, TTextGroup::General},
    {"ERR_DEL_TERM_C_PI", &ERR_DEL_TERM_C_PI, TTextGroup::General},
    {"ERR_DEL_TERM_C_SO", &ERR_DEL_TERM_C_SO, TTextGroup::General},
    {"ERR_DEL_TERM_SI", &ERR_DEL_TERM_SI, TTextGroup::General},
    {"ERR_DEL_WH_TRX_EXIST", &ERR_DEL_WH_TRX_EXIST, TTextGroup::General},
    {"ERR_DEL_WH_TRY_REFRESH", &ERR_DEL_WH_TRY_REFRESH, TTextGroup::General},
    {"ERR_DISCOUNT_TOOLARGE", &ERR_DISCOUNT_TOOLARGE, TTextGroup::General},
    {"ERR_DISTRIBUTEARAP", &ERR_DISTRIBUTEARAP, TTextGroup::General},
    {"ERR_DISTRIBUTEITEM", &ERR_DISTRIBUTEITEM, TTextGroup::General},
    {"ERR_DPACCOUNT_EMPTY", &ERR_DPACCOUNT_EMPTY, TTextGroup::General},
    {"ERR_DPAMOUNTEXCEED", &ERR_DPAMOUNTEXCEED, TTextGroup::General},
    {"ERR_DPUSED_MORE_THAN_DP", &ERR_DPUSED_MORE_THAN_DP, TTextGroup::General},
    {"ERR_DP_MORE_THAN_AMOUNT", &ERR_DP_MORE_THAN_AMOUNT, TTextGroup::General},
    {"ERR_DP_USED_FOR_SETLMENT", &ERR_DP_USED_FOR_SETLMENT, TTextGroup::General},
    {"ERR_EDIT_CAUSE_ITEM", &ERR_EDIT_CAUSE_ITEM, TTextGroup::General},
    {"ERR_EDIT_CMDO_STAT", &ERR_EDIT_CMDO_STAT, TTextGroup::General},
    {"ERR_EDIT_ITEM_STAT", &ERR_EDIT_ITEM_STAT, TTextGroup::General},
    {"ERR_EDIT_LESS_THAN_USED", &ERR_EDIT_LESS_THAN_USED, TTextGroup::General},
    {"ERR_EQTY_MUSTBIGGER_THAN", &ERR_EQTY_MUSTBIGGER_THAN, TTextGroup::General},
    {"ERR_EQTY_MUSTBIGGER_THAN_RETUR", &ERR_EQTY_MUSTBIGGER_THAN_RETUR, TTextGroup::General},
    {"ERR_FISCALPMT_4_SETLM_ONLY", &ERR_FISCALPMT_4_SETLM_ONLY, TTextGroup::General},
    {"ERR_INVALIDPASSWORDECRYPT", &ERR_INVALIDPASSWORDECRYPT, TTextGroup::General},
    {"ERR_INVOICENO", &ERR_INVOICENO, TTextGroup::General},
    {"ERR_INVOICENO_INVALID", &ERR_INVOICENO_INVALID, TTextGroup::General},
    {"ERR_ITEM_EXIST_IN_JC", &ERR_ITEM_EXIST_IN_JC, TTextGroup::General},
    {"ERR_LOADMEMORIZED_RPT", &ERR_LOADMEMORIZED_RPT, TTextGroup::General},
    {"ERR_OPENDB", &ERR_OPENDB, TTextGroup::General},
    {"ERR_OPENFILEGDB", &ERR_OPENFILEGDB, TTextGroup::General},
    {"ERR_OVERPAY_LESSTHANUSED", &ERR_OVERPAY_LESSTHANUSED, TTextGroup::General},
    {"ERR_PAYMENTDATE_EMPTY", &ERR_PAYMENTDATE_EMPTY, TTextGroup::General},
    {"ERR_PAY_MORETHAN_AVAILABLE", &ERR_PAY_MORETHAN_AVAILABLE, TTextGroup::General},
    {"ERR_QTYWAREHS_NOTALLOWMINUS", &ERR_QTYWAREHS_NOTALLOWMINUS, TTextGroup::General},
    {"ERR_RATE_ZERO", &ERR_RATE_ZERO, TTextGroup::General},
    {"ERR_REV_ZERO", &ERR_REV_ZERO, TTextGroup::General},
    {"ERR_RODATE", &ERR_RODATE, TTextGroup::General},
    {"ERR_RO_FAILED", &ERR_RO_FAILED, TTextGroup::General},
    {"ERR_SERVER_NOT_READY", &ERR_SERVER_NOT_READY, TTextGroup::General},
    {"ERR_SETLMENT_TOO_BIG", &ERR_SETLMENT_TOO_BIG, TTextGroup::General},
    {"ERR_SHIPVEND_EMPTY", &ERR_SHIPVEND_EMPTY, TTextGroup::General},
    {"ERR_SUBSIDIARY_MUST_HAVE_VALUE", &ERR_SUBSIDIARY_MUST_HAVE_VALUE, TTextGroup::General},
    {"ERR_SUSPENDED", &ERR_SUSPENDED, TTextGroup::General},
    {"ERR_TRANSACTIONFAILED", &ERR_TRANSACTIONFAILED, TTextGroup::General},
    {"ERR_UPDATEPO_FAILED", &ERR_UPDATEPO_FAILED, TTextGroup::General},
    {"ERR_UPDATESO_FAILED", &ERR_UPDATESO_FAILED, TTextGroup::General},
    {"ERR_VENDOR", &ERR_VENDOR, TTextGroup::General},
    {"TypeBillOfMaterial", &TypeBillOfMaterial, TTextGroup::General},
    {"TypeBuktiPotongPPH23", &TypeBuktiPotongPPH23, TTextGroup::General},
    {"TypeCancelWOExecution", &TypeCancelWOExecution, TTextGroup::General},
    {"TypeCashReceipt", &TypeCashReceipt, TTextGroup::General},
    {"TypeDeliveryOrder", &TypeDeliveryOrder, TTextGroup::General},
    {"TypeInputSN", &TypeSerialNumberEntry, TTextGroup::General},
    {"TypeItemAdjustment", &TypeItemAdjustment, TTextGroup::General},
    {"TypeItemTransfer", &TypeItemTransfer, TTextGroup::General},
    {"TypeJobCosting", &TypeJobCosting, TTextGroup::General},
    {"TypeJournalVoucher", &TypeJournalVoucher, TTextGroup::General},
    {"TypeMakePayment", &TypeMakePayment, TTextGroup::General},
    {"TypeMaterialAdjustment", &TypeMaterialAdjustment, TTextGroup::General},
    {"TypeMaterialRelease", &TypeMaterialRelease, TTextGroup::General},
    {"TypeNotaRetur", &TypeNotaRetur, TTextGroup::General},
    {"TypeOtherDeposit", &TypeOtherDeposit, TTextGroup::General},
    {"TypeOtherPayment", &TypeOtherPayment, TTextGroup::General},
    {"TypeProductResult", &TypeProductResult, TTextGroup::General},
    {"TypePurchaseInvoice", &TypePurchaseInvoice, TTextGroup::General},
    {"TypePurchaseOrder", &TypePurchaseOrder, TTextGroup::General},
    {"TypePurchaseReturn", &TypePurchaseReturn, TTextGroup::General},
    {"TypeQuotation", &TypeQuotation, TTextGroup::General},
    {"TypeReceiveItem", &TypeReceiveItem, TTextGroup::General},
    {"TypeRequisition", &TypeRequisition, TTextGroup::General},
    {"TypeRMA", &TypeRMA, TTextGroup::General},
    {"TypeRMAAction", &TypeRMAAction, TTextGroup::General},
    {"TypeSalesInvoice", &TypeSalesInvoice, TTextGroup::General},
    {"TypeSalesOrder", &TypeSalesOrder, TTextGroup::General},
    {"TypeSalesReturn", &TypeSalesReturn, TTextGroup::General},
    {"TypeSerialNumberEntry", &TypeSerialNumberEntry, TTextGroup::General},
    {"TypeVATInvoiceBase", &TypeVATInvoiceBase, TTextGroup::General},
    {"TypeVATInvoicePrime", &TypeVATInvoicePrime, TTextGroup::General},
    {"TypeWorkOrder", &TypeWorkOrder, TTextGroup::General},
    {"TypeWorkOrderExecution", &TypeWorkOrderExecution, TTextGroup::General},
    {"TypeWorkOrderFormula", &TypeWorkOrderFormula, TTextGroup::General},
    {"ACCOUNTNAME_ACCDEP", &ACCOUNTNAME_ACCDEP, TTextGroup::General},
    {"ACCOUNTNAME_AP", &ACCOUNTNAME_AP, TTextGroup::General},
    {"ACCOUNTNAME_AR", &ACCOUNTNAME_AR, TTextGroup::General},
    {"ACCOUNTNAME_BANK", &ACCOUNTNAME_BANK, TTextGroup::General},
    {"ACCOUNTNAME_COGS", &ACCOUNTNAME_COGS, TTextGroup::General},
    {"ACCOUNTNAME_EQUITY", &ACCOUNTNAME_EQUITY, TTextGroup::General},
    {"ACCOUNTNAME_EXPENSE", &ACCOUNTNAME_EXPENSE, TTextGroup::General},
    {"ACCOUNTNAME_FA", &ACCOUNTNAME_FA, TTextGroup::General},
    {"ACCOUNTNAME_INVENTORY", &ACCOUNTNAME_INVENTORY, TTextGroup::General},
    {"ACCOUNTNAME_LONG_TERM_LIA", &ACCOUNTNAME_LONG_TERM_LIA, TTextGroup::General},
    {"ACCOUNTNAME_OTHER_ASSET", &ACCOUNTNAME_OTHER_ASSET, TTextGroup::General},
    {"ACCOUNTNAME_OTR_CURR_ASSET", &ACCOUNTNAME_OTR_CURR_ASSET, TTextGroup::General},
    {"ACCOUNTNAME_OTR_CURR_LIA", &ACCOUNTNAME_OTR_CURR_LIA, TTextGroup::General},
    {"ACCOUNTNAME_OTR_EXPENSE", &ACCOUNTNAME_OTR_EXPENSE, TTextGroup::General},
    {"ACCOUNTNAME_OTR_INCOME", &ACCOUNTNAME_OTR_INCOME, TTextGroup::General},
    {"ACCOUNTNAME_REVENUE", &ACCOUNTNAME_REVENUE, TTextGroup::General},
    {"CAP_CANCELWOE_NEW", &CAP_CANCELWOE_NEW, TTextGroup::General},
    {"CAP_GROUPING", &CAP_GROUPING, TTextGroup::General},
    {"CAP_GROUPING_NEW", &CAP_GROUPING_NEW, TTextGroup::General},
    {"CAP_MTRLADJ_NEW", &CAP_MTRLADJ_NEW, TTextGroup::General},
    {"CAP_NEWCONVERTIONCOST", &CAP_NEWCONVERTIONCOST, TTextGroup::General},
    {"CAP_NEWPERSONINCHARGE", &CAP_NEWPERSONINCHARGE, TTextGroup::General},
    {"CAP_NEWQUOTEDEXPENSE", &CAP_NEWQUOTEDEXPENSE, TTextGroup::General},
    {"CAP_PO", &CAP_PO, TTextGroup::General},
    {"CAP_POs", &CAP_POs, TTextGroup::General},
    {"CAP_PO_NEW", &CAP_PO_NEW, TTextGroup::General},
    {"ACCOUNTNONOTALLOWEDFORADJACC", &ACCOUNTNONOTALLOWEDFORADJACC, TTextGroup::General},
    {"ANALYSIS_LOGFILENAME", &ANALYSIS_LOGFILENAME, TTextGroup::General},
    {"BackupStatus", &BackupStatus, TTextGroup::General},
    {"BACKUP_FAILED", &BACKUP_FAILED, TTextGroup::General},
    {"BudgetAfterFinDate", &BudgetAfterFinDate, TTextGroup::General},
    {"BudgetBeforeStartDate", &BudgetBeforeStartDate, TTextGroup::General},
    {"Calc_baseOf", &Calc_baseOf, TTextGroup::General},
    {"Calc_baseOn", &Calc_baseOn, TTextGroup::General},
    {"Calc_per", &Calc_per, TTextGroup::General},
    {"CANNOTCHANGEPARENTACCOUNTTYPE", &CANNOTCHANGEPARENTACCOUNTTYPE, TTextGroup::General},
    {"CANNOT_DEL_CURR_ACCNT_EXIST", &CANNOT_DEL_CURR_ACCNT_EXIST, TTextGroup::General},
    {"CANNOT_DEL_CURR_COMP_EXIST", &CANNOT_DEL_CURR_COMP_EXIST, TTextGroup::General},
    {"CANNOT_DEL_CURR_PERSN_EXIST", &CANNOT_DEL_CURR_PERSN_EXIST, TTextGroup::General},
    {"CaptionLookUpForm", &CaptionLookUpForm, TTextGroup::General},
    {"CAPTION_FILTER", &CAPTION_FILTER, TTextGroup::General},
    {"CAPTION_FORM", &CAPTION_FORM, TTextGroup::General},
    {"CAPTION_FORM_DGGRID", &CAPTION_FORM_DGGRID, TTextGroup::General},
    {"CAPTION_FORM_SO", &CAPTION_FORM_SO, TTextGroup::General},
    {"CAPTION_FROM", &CAPTION_FROM, TTextGroup::General},
    {"Comm_type", &Comm_type, TTextGroup::General},
    {"Com_Amount", &Com_Amount, TTextGroup::General},
    {"COM_FORMAT_DESCRIPTION", &COM_FORMAT_DESCRIPTION, TTextGroup::General},
    {"CUSTOMER_LOGFILENAME", &CUSTOMER_LOGFILENAME, TTextGroup::General},
    {"CutOffDone", &CutOffDone, TTextGroup::General},
    {"CutOffStatus", &CutOffStatus, TTextGroup::General},
    {"DEFPRODACCEXISTINITEMDEF", &DEFPRODACCEXISTINITEMDEF, TTextGroup::General},
    {"DEFPRODACCEXISTINITEMDGLACC", &DEFPRODACCEXISTINITEMDGLACC, TTextGroup::General},
    {"DIFF_RATE", &DIFF_RATE, TTextGroup::General},
    {"DISCOUNT_NOT_COMPLETE", &DISCOUNT_NOT_COMPLETE, TTextGroup::General},
    {"DISCOUNT_NOT_COMPLETE2", &DISCOUNT_NOT_COMPLETE2, TTextGroup::General},
    {"ECopyFile", &ECopyFile, TTextGroup::General},
    {"ECutOffFailed", &ECutOffFailed, TTextGroup::General},
    {"ERROR_CANNOT_OPENDB_VER2OR3", &ERROR_CANNOT_OPENDB_VER2OR3, TTextGroup::General},
    {"ERROR_COMPARE_TO_V5", &ERROR_COMPARE_TO_V5, TTextGroup::General},
    {"ERROR_MUSTFB25_INFORMATION", &ERROR_MUSTFB25_INFORMATION, TTextGroup::General},
    {"ExtractResultLabel", &ExtractResultLabel, TTextGroup::General},
    {"E_Consolidation", &E_Consolidation, TTextGroup::General},
    {"FIELD_QTYDIFFERENCE", &FIELD_QTYDIFFERENCE, TTextGroup::General},
    {"FIELD_VALUEDIFFERENCE", &FIELD_VALUEDIFFERENCE, TTextGroup::General},
    {"fItemReorder", &fItemReorder, TTextGroup::General},
    {"FIXASSET_LOGFILENAME", &FIXASSET_LOGFILENAME, TTextGroup::General},
    {"fJatuhTempo", &fJatuhTempo, TTextGroup::General},
    {"fJumlah", &fJumlah, TTextGroup::General},
    {"FORM_CAPTION", &FORM_CAPTION, TTextGroup::General},
    {"FORM_NEW_CM_CAPTION", &FORM_NEW_CM_CAPTION, TTextGroup::General},
    {"FORM_NEW_RECURRING", &FORM_NEW_RECURRING, TTextGroup::General},
    {"FORM_SEQ_NO", &FORM_SEQ_NO, TTextGroup::General},
    {"fPayableDisc", &fPayableDisc, TTextGroup::General},
    {"fPayableDue", &fPayableDue, TTextGroup::General},
    {"fPenjelasan", &fPenjelasan, TTextGroup::General},
    {"fReceivableDisc", &fReceivableDisc, TTextGroup::General},
    {"fReceivableDue", &fReceivableDue, TTextGroup::General},
    {"FSTR_ALL", &FSTR_ALL, TTextGroup::General},
    {"FSTR_CANCELED", &FSTR_CANCELED, TTextGroup::General},
    {"FSTR_FINISHED", &FSTR_FINISHED, TTextGroup::General},
    {"FSTR_ON", &FSTR_ON, TTextGroup::General},
    {"FSTR_ONPROCESS", &FSTR_ONPROCESS, TTextGroup::General},
    {"FSTR_QUEUE", &FSTR_QUEUE, TTextGroup::General},
    {"FSTR_REMOTENAME", &FSTR_REMOTENAME, TTextGroup::General},
    {"FSTR_WAITING", &FSTR_WAITING, TTextGroup::General},
    {"GLACCNT_LOGFILENAME", &GLACCNT_LOGFILENAME, TTextGroup::General},
    {"ImportResultLabel", &ImportResultLabel, TTextGroup::General},
    {"ITEMDEFACCEXISTINDEFPROD", &ITEMDEFACCEXISTINDEFPROD, TTextGroup::General},
    {"ITEM_LOGFILENAME", &ITEM_LOGFILENAME, TTextGroup::General},
    {"I_PROJECTLINKEDCUST", &I_PROJECTLINKEDCUST, TTextGroup::General},
    {"I_PROJECTMANAGERNAME", &I_PROJECTMANAGERNAME, TTextGroup::General},
    {"LBL_PROGR_IMPORT", &LBL_PROGR_IMPORT, TTextGroup::General},
    {"List_Not_Selected", &List_Not_Selected, TTextGroup::General},
    {"MGS_FINISH_UNDO", &MGS_FINISH_UNDO, TTextGroup::General},
    {"MOHAllocated", &MOHAllocated, TTextGroup::General},
    {"MOHControl", &MOHControl, TTextGroup::General},
    {"MSGCHANGEPERIODPPN", &MSGCHANGEPERIODPPN, TTextGroup::General},
    {"MsgErrorNoValue", &MsgErrorNoValue, TTextGroup::General},
    {"MsgToChange", &MsgToChange, TTextGroup::General},
    {"NO_REF", &NO_REF, TTextGroup::General},
    {"PeriodEndStatus", &PeriodEndStatus, TTextGroup::General},
    {"PRESS_ENTER_NEW", &PRESS_ENTER_NEW, TTextGroup::General},
    {"PRESS_ESCAPE", &PRESS_ESCAPE, TTextGroup::General},
    {"PRINT_ALL_UNPRINTED_INV", &PRINT_ALL_UNPRINTED_INV, TTextGroup::General},
    {"PRINT_ALL_UNPRINTED_ORD", &PRINT_ALL_UNPRINTED_ORD, TTextGroup::General},
    {"PRINT_SELECTED_INVOICE", &PRINT_SELECTED_INVOICE, TTextGroup::General},
    {"PRINT_SELECTED_ORDER", &PRINT_SELECTED_ORDER, TTextGroup::General},
    {"PROJECT_LOGFILENAME", &PROJECT_LOGFILENAME, TTextGroup::General},
    {"RestoreStatus", &RestoreStatus, TTextGroup::General},
    {"SAccountName", &SAccountName, TTextGroup::General},
    {"SAccountNo", &SAccountNo, TTextGroup::General},
    {"SALESPRICE_LOGFILENAME", &SALESPRICE_LOGFILENAME, TTextGroup::General},
    {"SAssetCode", &SAssetCode, TTextGroup::General},
    {"SAssetName", &SAssetName, TTextGroup::General},
    {"SAudit_Activate", &SAudit_Activate, TTextGroup::General},
    {"SAudit_Deactive", &SAudit_Deactive, TTextGroup::General},
    {"SBackup", &SBackup, TTextGroup::General},
    {"SBackupFail_Import", &SBackupFail_Import, TTextGroup::General},
    {"SBatal", &SBatal, TTextGroup::General},
    {"SCannotContain", &SCannotContain, TTextGroup::General},
    {"SCannotFindExcel", &SCannotFindExcel, TTextGroup::General},
    {"SCannotFindFile", &SCannotFindFile, TTextGroup::General},
    {"SCannotFindMSWord", &SCannotFindMSWord, TTextGroup::General},
    {"SCannotFindWordApp", &SCannotFindWordApp, TTextGroup::General},
    {"SCannotOpenFile", &SCannotOpenFile, TTextGroup::General},
    {"SCantEditCostMethod", &SCantEditCostMethod, TTextGroup::General},
    {"SCaptDPs", &SCaptDPs, TTextGroup::General},
    {"SCaptJVs", &SCaptJVs, TTextGroup::General},
    {"SCaptODs", &SCaptODs, TTextGroup::General},
    {"SCashReceipts", &SCashReceipts, TTextGroup::General},
    {"SCheckDatabaseRemote", &SCheckDatabaseRemote, TTextGroup::General},
    {"SCheckFirebirdRemote", &SCheckFirebirdRemote, TTextGroup::General},
    {"SChequeNo", &SChequeNo, TTextGroup::General},
    {"SCloseCompany", &SCloseCompany, TTextGroup::General},
    {"SCOA", &SCOA, TTextGroup::General},
    {"SCode", &SCode, TTextGroup::General},
    {"SComputerBehindFirewall", &SComputerBehindFirewall, TTextGroup::General},
    {"SCouldNotLocateFile", &SCouldNotLocateFile, TTextGroup::General},
    {"SCreateNewFile", &SCreateNewFile, TTextGroup::General},
    {"SCurrency", &SCurrency, TTextGroup::General},
    {"SCurrencyNotMatch", &SCurrencyNotMatch, TTextGroup::General},
    {"SCustomerName", &SCustomerName, TTextGroup::General},
    {"SCustomerNo", &SCustomerNo, TTextGroup::General},
    {"SDatabaseNameNow", &SDatabaseNameNow, TTextGroup::General},
    {"SDebitMemo", &SDebitMemo, TTextGroup::General},
    {"SDefCurrency", &SDefCurrency, TTextGroup::General},
    {"SDeleteItem", &SDeleteItem, TTextGroup::General},
    {"SDeliveryOrder", &SDeliveryOrder, TTextGroup::General},
    {"SDeliveryOrders", &SDeliveryOrders, TTextGroup::General},
    {"SDirectPmt", &SDirectPmt, TTextGroup::General},
    {"SERIALNUM_COLUMN_EXPIRED", &SERIALNUM_COLUMN_EXPIRED, TTextGroup::General},
    {"SERIALNUM_COLUMN_SN", &SERIALNUM_COLUMN_SN, TTextGroup::General},
    {"SErrorCanNotFixed", &SErrorCanNotFixed, TTextGroup::General},
    {"SErrorMoveData", &SErrorMoveData, TTextGroup::General},
    {"SFailCreateCompany", &SFailCreateCompany, TTextGroup::General},
    {"SFailToAddList", &SFailToAddList, TTextGroup::General},
    {"SFilter", &SFilter, TTextGroup::General},
    {"SFiltered", &SFiltered, TTextGroup::General},
    {"SFirebirdPortFailed", &SFirebirdPortFailed, TTextGroup::General},
    {"SFirebirdStopped", &SFirebirdStopped, TTextGroup::General},
    {"SFormNo", &SFormNo, TTextGroup::General},
    {"SGetHostNameFailed", &SGetHostNameFailed, TTextGroup::General},
    {"SGLBudget", &SGLBudget, TTextGroup::General},
    {"SHostBehindFirewall", &SHostBehindFirewall, TTextGroup::General},
    {"SHOULD_BIGGER_THAN_RETURN", &SHOULD_BIGGER_THAN_RETURN, TTextGroup::General},
    {"SImporting", &SImporting, TTextGroup::General},
    {"SInitWinsockFailed", &SInitWinsockFailed, TTextGroup::General},
    {"SInvoice", &SInvoice, TTextGroup::General},
    {"SItem", &SItem, TTextGroup::General},
    {"SItemTransfer", &SItemTransfer, TTextGroup::General},
    {"SLongDayNameFriKst", &SLongDayNameFriKst, TTextGroup::General},
    {"SLongDayNameMonKst", &SLongDayNameMonKst, TTextGroup::General},
    {"SLongDayNameSatKst", &SLongDayNameSatKst, TTextGroup::General},
    {"SLongDayNameSunKst", &SLongDayNameSunKst, TTextGroup::General},
    {"SLongDayNameThuKst", &SLongDayNameThuKst, TTextGroup::General},
    {"SLongDayNameTueKst", &SLongDayNameTueKst, TTextGroup::General},
    {"SLongDayNameWedKst", &SLongDayNameWedKst, TTextGroup::General},
    {"SMovingData", &SMovingData, TTextGroup::General},
    {"SMustBeLocal", &SMustBeLocal, TTextGroup::General},
    {"SNew", &SNew, TTextGroup::General},
    {"SNewAccount", &SNewAccount, TTextGroup::General},
    {"SNewCommission", &SNewCommission, TTextGroup::General},
    {"SNewCurr", &SNewCurr, TTextGroup::General},
    {"SNewDebitMemo", &SNewDebitMemo, TTextGroup::General},
    {"SNewSalesInvoice", &SNewSalesInvoice, TTextGroup::General},
    {"SNewTerm", &SNewTerm, TTextGroup::General},
    {"SNew_WareHs", &SNew_WareHs, TTextGroup::General},
    {"SNO", &SNO, TTextGroup::General},
    {"SNoErrorFound", &SNoErrorFound, TTextGroup::General},
    {"SOpeningBal", &SOpeningBal, TTextGroup::General},
    {"SOutstanding", &SOutstanding, TTextGroup::General},
    {"SPageX", &SPageX, TTextGroup::General},
    {"SPageXOfXX", &SPageXOfXX, TTextGroup::General},
    {"SPayCheques", &SPayCheques, TTextGroup::General},
    {"SPingComputerFailed", &SPingComputerFailed, TTextGroup::General},
    {"SPurchaseInv", &SPurchaseInv, TTextGroup::General},
    {"SPurchaseOrder", &SPurchaseOrder, TTextGroup::General},
    {"SRateMust", &SRateMust, TTextGroup::General},
    {"SReceiveInv", &SReceiveInv, TTextGroup::General},
    {"SReconciled", &SReconciled, TTextGroup::General},
    {"SRenamingFile", &SRenamingFile, TTextGroup::General},
    {"SRepairCanceled", &SRepairCanceled, TTextGroup::General},
    {"SRepairFailedThenImportData", &SRepairFailedThenImportData, TTextGroup::General},
    {"SRepairFinish", &SRepairFinish, TTextGroup::General},
    {"SRepairFinishDBName", &SRepairFinishDBName, TTextGroup::General},
    {"SRestoredFailed_Import", &SRestoredFailed_Import, TTextGroup::General},
    {"SRestoring", &SRestoring, TTextGroup::General},
    {"SR_EXECUTIONDATE", &SR_EXECUTIONDATE, TTextGroup::General},
    {"SR_EXECUTIONNO", &SR_EXECUTIONNO, TTextGroup::General},
    {"SSalesInvoices", &SSalesInvoices, TTextGroup::General},
    {"SSalesOrder", &SSalesOrder, TTextGroup::General},
    {"SShortDayNameFriKst", &SShortDayNameFriKst, TTextGroup::General},
    {"SShortDayNameMonKst", &SShortDayNameMonKst, TTextGroup::General},
    {"SShortDayNameSatKst", &SShortDayNameSatKst, TTextGroup::General},
    {"SShortDayNameSunKst", &SShortDayNameSunKst, TTextGroup::General},
    {"SShortDayNameThuKst", &SShortDayNameThuKst, TTextGroup::General},
    {"SShortDayNameTueKst", &SShortDayNameTueKst, TTextGroup::General},
    {"SShortDayNameWedKst", &SShortDayNameWedKst, TTextGroup::General},
    {"SSPLIT", &SSPLIT, TTextGroup::General},
    {"SStartExcelFailed", &SStartExcelFailed, TTextGroup::General},
    {"SStartWordAppFailed", &SStartWordAppFailed, TTextGroup::General},
    {"STax", &STax, TTextGroup::General},
    {"STerm", &STerm, TTextGroup::General},
    {"STimedOutFirewall", &STimedOutFirewall, TTextGroup::General},
    {"Sto", &Sto, TTextGroup::General},
    {"strCMNO_FIND", &strCMNO_FIND, TTextGroup::General},
    {"strERR_LOGIN", &strERR_LOGIN, TTextGroup::General},
    {"strERR_TYPE", &strERR_TYPE, TTextGroup::General},
    {"STRNEW_ITEMCATEG", &STRNEW_ITEMCATEG, TTextGroup::General},
    {"STRNEW_PRODCATEG", &STRNEW_PRODCATEG, TTextGroup::General},
    {"STRNEW_TAXNUMBER", &STRNEW_TAXNUMBER, TTextGroup::General},
    {"STRNEW_WPACATEGORY", &STRNEW_WPACATEGORY, TTextGroup::General},
    {"STRTITLE_SERIALNUMBER", &STRTITLE_SERIALNUMBER, TTextGroup::General},
    {"STryBackup", &STryBackup, TTextGroup::General},
    {"STutup", &STutup, TTextGroup::General},
    {"STV_ACTIVITIES_SHORTCUT", &STV_ACTIVITIES_SHORTCUT, TTextGroup::General},
    {"STV_BUFFER_FREQ_OPENED_FORM", &STV_BUFFER_FREQ_OPENED_FORM, TTextGroup::General},
    {"STV_FREQ_OPENED_FORM", &STV_FREQ_OPENED_FORM, TTextGroup::General},
    {"STV_RECENT_OPENED_FORM", &STV_RECENT_OPENED_FORM, TTextGroup::General},
    {"STV_REPORT_SHORTCUT", &STV_REPORT_SHORTCUT, TTextGroup::General},
    {"SUndoReconciled", &SUndoReconciled, TTextGroup::General},
    {"SUnReconciled", &SUnReconciled, TTextGroup::General},
    {"SValidateField", &SValidateField, TTextGroup::General},
    {"SVendorName", &SVendorName, TTextGroup::General},
    {"SVendorNo", &SVendorNo, TTextGroup::General},
    {"SWareHouse", &SWareHouse, TTextGroup::General},
    {"SYES", &SYES, TTextGroup::General},
    {"TABJC_EXPENSE", &TABJC_EXPENSE, TTextGroup::General},
    {"TermDiscZero", &TermDiscZero, TTextGroup::General},
    {"TERMS", &TERMS, TTextGroup::General},
    {"THIS_SALES_ORDER", &THIS_SALES_ORDER, TTextGroup::General},
    {"TITLE_FALists", &TITLE_FALists, TTextGroup::General},
    {"TITLE_FATypes", &TITLE_FATypes, TTextGroup::General},
    {"TITLE_FisFATypes", &TITLE_FisFATypes, TTextGroup::General},
    {"TMPL_ALREADY_EXIST", &TMPL_ALREADY_EXIST, TTextGroup::General},
    {"TooManyWarehouse", &TooManyWarehouse, TTextGroup::General},
    {"TYPE_QTY_ADJ", &TYPE_QTY_ADJ, TTextGroup::General},
    {"TYPE_VALUE_ADJ", &TYPE_VALUE_ADJ, TTextGroup::General},
    {"MSG_ADJ_ZERO_QTYDIFF", &MSG_ADJ_ZERO_QTYDIFF, TTextGroup::General},
    {"MSG_ADJ_MUST_LESS_ZERO", &MSG_ADJ_MUST_LESS_ZERO, TTextGroup::General},
    {"MSG_ADJ_MUST_GREATER_ZERO", &MSG_ADJ_MUST_GREATER_ZERO, TTextGroup::General},
    {"STR_ADJ_QTYDIFF", &STR_ADJ_QTYDIFF, TTextGroup::General},
    {"STR_ADJ_VALUEDIFF", &STR_ADJ_VALUEDIFF, TTextGroup::General},
    {"STR_ADJUSTMENT_ACCOUNT", &STR_ADJUSTMENT_ACCOUNT, TTextGroup::General},
    {"MSG_ADJ_INVENTORY_ACCOUNT", &MSG_ADJ_INVENTORY_ACCOUNT, TTextGroup::General},
    {"STR_ADJ_NEWQTY", &STR_ADJ_NEWQTY, TTextGroup::General},
    {"MSG_ADJ_CHECK_ITEMS", &MSG_ADJ_CHECK_ITEMS, TTextGroup::General},
    {"TYPE_QTY_ADJUSTMENT", &TYPE_QTY_ADJUSTMENT, TTextGroup::General},
    {"STR_ADJ_NEW_CAPTION", &STR_ADJ_NEW_CAPTION, TTextGroup::General},
    {"MSG_GROUP_ZERO_QTY", &MSG_GROUP_ZERO_QTY, TTextGroup::General},
    {"MSG_GROUP_IS_GROUPNO", &MSG_GROUP_IS_GROUPNO, TTextGroup::General},
    {"MSG_GROUP_CYCLE", &MSG_GROUP_CYCLE, TTextGroup::General},
    {"MSG_ACCOUNT_USUALLY", &MSG_ACCOUNT_USUALLY, TTextGroup::General},
    {"MSG_ADJ_OPENING_BALANCE", &MSG_ADJ_OPENING_BALANCE, TTextGroup::General},
    {"STR_ADJ_ADD", &STR_ADJ_ADD, TTextGroup::General},
    {"STR_ADJ_EDIT", &STR_ADJ_EDIT, TTextGroup::General},
    {"UnSupportedFile", &UnSupportedFile, TTextGroup::General},
    {"VENDOR_LOGFILENAME", &VENDOR_LOGFILENAME, TTextGroup::General},
    {"WarningReport99", &WarningReport99, TTextGroup::General},
    {"Warning_CutOff", &Warning_CutOff, TTextGroup::General},
    {"WARN_AUDIT_OFF", &WARN_AUDIT_OFF, TTextGroup::General},
    {"WARN_AUDIT_ON", &WARN_AUDIT_ON, TTextGroup::General},
    {"WARN_GETPO", &WARN_GETPO, TTextGroup::General},
    {"WARN_GETPO_2", &WARN_GETPO_2, TTextGroup::General},
    {"WARN_PO_INCLTAX", &WARN_PO_INCLTAX, TTextGroup::General},
    {"WARN_QUOTE_INCLTAX", &WARN_QUOTE_INCLTAX, TTextGroup::General},
    {"WARN_SO_INCLTAX", &WARN_SO_INCLTAX, TTextGroup::General},
    {"WDateEarlier", &WDateEarlier, TTextGroup::General},
    {"WIP", &WIP, TTextGroup::General},
    {"WTxExist", &WTxExist, TTextGroup::General},
    {"YearAfterFinDate", &YearAfterFinDate, TTextGroup::General},
    {"YearBeforeStartDate", &YearBeforeStartDate, TTextGroup::General},
    // The database layer's own message, translated with the general texts.
    {"MSG_RECORDCHANGEDBYOTHERUSER", &DBConsts::SRecordChangedByOtherUser, TTextGroup::General},
    {"MSG_DATA_NOT_SAVED", &MSG_DATA_NOT_SAVED, TTextGroup::General},
    {"MSG_TREESOURCETOODEEP", &MSG_TREESOURCETOODEEP, TTextGroup::General},
    {"MSG_PAGEFORMNOTMADE", &MSG_PAGEFORMNOTMADE, TTextGroup::General},
    {"MSG_SETADMINPASSWORD", &MSG_SETADMINPASSWORD, TTextGroup::General},
    {"MSG_SETADMINPASSWORDASK", &MSG_SETADMINPASSWORDASK, TTextGroup::General},
    // The texts the platform layer shows by itself.
    {"SDeleteRecordQuestion", &vclconsts::SDeleteRecordQuestion, TTextGroup::General},
    {"SCurrencyOutOfRange", &SCurrencyOutOfRange, TTextGroup::General},
    {"SMsgDlgWarning", &vclconsts::SMsgDlgWarning, TTextGroup::General},
    {"SMsgDlgError", &vclconsts::SMsgDlgError, TTextGroup::General},
    {"SMsgDlgInformation", &vclconsts::SMsgDlgInformation, TTextGroup::General},
    {"SMsgDlgConfirm", &vclconsts::SMsgDlgConfirm, TTextGroup::General},
    {"SUnknownError", &vclconsts::SUnknownError, TTextGroup::General},
    {"SMsgDlgYes", &vclconsts::SMsgDlgYes, TTextGroup::General},
    {"SMsgDlgNo", &vclconsts::SMsgDlgNo, TTextGroup::General},
    {"SMsgDlgOK", &vclconsts::SMsgDlgOK, TTextGroup::General},
    {"SMsgDlgCancel", &vclconsts::SMsgDlgCancel, TTextGroup::General},
    {"SMsgDlgAbort", &vclconsts::SMsgDlgAbort, TTextGroup::General},
    {"SMsgDlgRetry", &vclconsts::SMsgDlgRetry, TTextGroup::General},
    {"SMsgDlgIgnore", &vclconsts::SMsgDlgIgnore, TTextGroup::General},
    {"SMsgDlgAll", &vclconsts::SMsgDlgAll, TTextGroup::General},
    {"SMsgDlgNoToAll", &vclconsts::SMsgDlgNoToAll, TTextGroup::General},
    {"SMsgDlgYesToAll", &vclconsts::SMsgDlgYesToAll, TTextGroup::General},
    {"SMsgDlgHelp", &vclconsts::SMsgDlgHelp, TTextGroup::General},
    {"SMsgDlgClose", &vclconsts::SMsgDlgClose, TTextGroup::General},
    {"MSG_SO_UNDER_COST", &MSG_SO_UNDER_COST, TTextGroup::General},
    {"MSG_SO_UNDER_COST_WARNING", &MSG_SO_UNDER_COST_WARNING, TTextGroup::General},
    {"MSG_SO_MEMORIZED_NOT_ORDER", &MSG_SO_MEMORIZED_NOT_ORDER, TTextGroup::General},
    {"MSG_SO_EDIT_USED_BY_INVOICE", &MSG_SO_EDIT_USED_BY_INVOICE, TTextGroup::General},
    {"MSG_QUOTATION_EDIT_USED_BY_ORDER", &MSG_QUOTATION_EDIT_USED_BY_ORDER, TTextGroup::General},
    {"MSG_SO_ITEM_ON_DOCUMENT", &MSG_SO_ITEM_ON_DOCUMENT, TTextGroup::General},
    {"MSG_PO_EDIT_FULL_RECEIVED", &MSG_PO_EDIT_FULL_RECEIVED, TTextGroup::General},
    {"MSG_PO_EDIT_CLOSED", &MSG_PO_EDIT_CLOSED, TTextGroup::General},
    {"MSG_PO_ITEM_RECEIVED", &MSG_PO_ITEM_RECEIVED, TTextGroup::General},
    {"MSG_PO_USED_BY_INVOICE", &MSG_PO_USED_BY_INVOICE, TTextGroup::General},
    {"MSG_PO_REQUISITION_EDITED", &MSG_PO_REQUISITION_EDITED, TTextGroup::General},
    {"MSG_PO_FREIGHT_ACCOUNT_EMPTY", &MSG_PO_FREIGHT_ACCOUNT_EMPTY, TTextGroup::General},
    {"MSG_PO_DELETE_DOWN_PAYMENT", &MSG_PO_DELETE_DOWN_PAYMENT, TTextGroup::General},
    {"MSG_PO_DELETE_USED", &MSG_PO_DELETE_USED, TTextGroup::General},
    {"MSG_PO_DELETE_RETURN", &MSG_PO_DELETE_RETURN, TTextGroup::General},
    {"MSG_PO_RECEIVED_LINE", &MSG_PO_RECEIVED_LINE, TTextGroup::General},
    {"MSG_REQ_DELETE_USED", &MSG_REQ_DELETE_USED, TTextGroup::General},
    {"MSG_REQ_ORDERED_LINE", &MSG_REQ_ORDERED_LINE, TTextGroup::General},
    {"MSG_REQ_NOT_REQUIRED", &MSG_REQ_NOT_REQUIRED, TTextGroup::General},
    {"MSG_REQ_BELOW_ORDERED", &MSG_REQ_BELOW_ORDERED, TTextGroup::General},
    {"MSG_BOM_NOT_FOUND", &MSG_BOM_NOT_FOUND, TTextGroup::General},
};
extern const int GeneralTextTableSize = int(std::size(GeneralTextTable));

} // namespace ProjectResourceString
