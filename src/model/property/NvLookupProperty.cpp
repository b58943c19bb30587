/*
 * Turns a property that stores the key of another business object into that object, on demand. A
 * static table describes each lookup class: the class its key points to, the base lookup it builds
 * on, whether the key is text, and the captions its object shows. A property finds its row by its
 * own class name, resolves the target name through the base rows, and creates the object from the
 * classes registered at run time. The key and the object are held separately: setting the key
 * touches no database, and GetLookupObject brings the object in line with the key when it is asked
 * for. Target classes must therefore be registered before the first lookup object is created.
 */
#include "model/property/NvLookupProperty.h"
#include "model/ObjectCaptionText.h"
#include "model/table/NvCustomObject.h"
#include "rtl/Format.h"
#include <typeinfo>

// ------------------------------------------------------------------ lookup targets

namespace {
// The list lives inside a function so that it is built on first use. Registrations made while
// other static objects are still being constructed then find a ready list.
std::vector<const TNvClassInfo*>& NvLookupTargetList()
{
    static std::vector<const TNvClassInfo*> s_targets;
    return s_targets;
}
} // namespace

// Keeps the address of the class info, not a copy, so the info must live as long as the list is
// used. Names are unique without regard to case: a second class under a known name is ignored and
// the first one stays.
void TNvLookupTargets::Register(const TNvClassInfo& cls)
{
    if (!Find(cls.Name))
        NvLookupTargetList().push_back(&cls);
}

// Goes through the single registration for each class, so duplicates within the list or with
// earlier calls are dropped in the same way. The pointers must not be null, as each is
// dereferenced.
void TNvLookupTargets::Register(std::initializer_list<const TNvClassInfo*> classes)
{
    for (const TNvClassInfo* c : classes)
        Register(*c);
}

// A linear search without regard to case; null when the name is not registered. CreateLookupObject
// turns that null into an exception.
const TNvClassInfo* TNvLookupTargets::Find(const QString& className)
{
    for (const TNvClassInfo* c : NvLookupTargetList())
        if (c->Name.compare(className, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

// Forgets the registrations but leaves the class infos and any lookup objects already created
// alone. After it, creating a lookup object for a class in the table raises until its target is
// registered again.
void TNvLookupTargets::Clear() { NvLookupTargetList().clear(); }

// ------------------------------------------------------------------ lookup classes

namespace {

// Pick lists read from a table: value, shown column, table and condition.
void NvLookupSetListSource(TNvObject& obj, const char* prop, const QString& value, const QString& shown,
                           const QString& table, const QString& condition)
{
    TNvObjectProperty* p = obj.PropertyByName(QLatin1String(prop));
    // The property names are plain texts, so a renamed property of the target class is noticed
    // here at run time, not when the program is built.
    NvAssert(p != nullptr);
    p->SetHasValueList(true);
    // The source is one text with a semicolon before, between and after its four parts. For the
    // item list of the groups it reads ";ITEMNO;ITEMNO;ITEM;ITEMDESCRIPTION is not null and
    // ITEMTYPE = 3;". A part must not hold a semicolon itself, or the parts could no longer be
    // told apart.
    p->SetValueListSource(Format(QStringLiteral(";%s;%s;%s;%s;"), {value, shown, table, condition}));
}

// Bank accounts: the pick lists offer cash and bank accounts only (account type 7).
void NvLookupBankAccountLists(TNvObject& obj)
{
    TNvObjectProperty* type = obj.PropertyByName(QStringLiteral("AccountType"));
    NvAssert(type != nullptr);
    // The column name is taken from the property, so the condition follows the column AccountType
    // is mapped to. The table and the listed columns below are fixed texts and have to be kept in
    // step by hand.
    const QString condition = type->FieldName() + QStringLiteral("=7");
    NvLookupSetListSource(obj, "AccountNo", QStringLiteral("GLACCOUNT"), QStringLiteral("GLACCOUNT"), QStringLiteral("GLACCNT"), condition);
    NvLookupSetListSource(obj, "AccountName", QStringLiteral("ACCOUNTNAME"), QStringLiteral("ACCOUNTNAME"), QStringLiteral("GLACCNT"),
                          condition);
}

// Item groups (items of type 3).
void NvLookupGroupLists(TNvObject& obj)
{
    // MinimumQty serves as a yes/no choice for groups: the row of TNvLUGroupProperty gives it the
    // caption "Print Items", and the fixed list here limits it to two values.
    TNvObjectProperty* printItems = obj.PropertyByName(QStringLiteral("MinimumQty"));
    NvAssert(printItems != nullptr);
    printItems->SetHasValueList(true);
    // Values and captions are paired by position: "1" is shown as "Yes" and "0" as "No".
    // Reordering one list without the other would swap the meaning of the stored values.
    printItems->ListValues() = QStringList{QStringLiteral("1"), QStringLiteral("0")};
    printItems->ListCaptions() = QStringList{QStringLiteral("Yes"), QStringLiteral("No")};
    const QString condition = QStringLiteral("ITEMDESCRIPTION is not null and ITEMTYPE = 3");
    NvLookupSetListSource(obj, "ItemNo", QStringLiteral("ITEMNO"), QStringLiteral("ITEMNO"), QStringLiteral("ITEM"), condition);
    NvLookupSetListSource(obj, "ItemDescription", QStringLiteral("ITEMDESCRIPTION"), QStringLiteral("ITEMDESCRIPTION"),
                          QStringLiteral("ITEM"), condition);
}

// Users: every right (each property after the stored password) loses its caption.
void NvLookupUsersWithoutRights(TNvObject& obj)
{
    bool right = false;
    // Properties are counted from 1, and a position without a property is skipped.
    for (int i = 1; i <= obj.GetPropertyCount(); ++i)
        if (TNvObjectProperty* p = obj.GetProperty(i)) {
            // The flag is tested before it is updated, so UserPassword itself keeps its caption
            // and the first property to lose one is the next. The result depends on the order in
            // which the users class declares its properties: one added after the password is
            // treated as a right, one added before it is not.
            if (right)
                p->SetCaption(QString());
            right = right || obj.GetPropertyName(i) == QLatin1String("UserPassword");
        }
}

} // namespace

// Gives the one table that all lookups share. It is built on the first call and never changed
// afterwards, so pointers to its rows stay valid for the rest of the program; TNvLookupProperty
// keeps such a pointer in FDef.
const std::vector<TNvLookupClassDef>& NvLookupClassDefs()
{
    // Each row holds the lookup class, its base lookup, the target class, the text key flag, the
    // captions and an optional extra step. A null target is inherited from the base row, but the
    // text key flag is not: a derived row must repeat it, as TNvLUSimpleGLAccntProperty does. Base
    // captions are applied to the derived row's target too, so TNvObjSimplePersonData needs the
    // PersonNo, Name and PersonType named in the row of TNvLUPersonDataProperty. Names are matched
    // as text at run time, so a misspelt base is passed over without a message.
    static const std::vector<TNvLookupClassDef> s_defs = {
        {"TNvLUTermopmtProperty", nullptr, "TNvObjTermopmt", false, {}},
        {"TNvLUTemplateProperty", nullptr, "TNvObjTemplate", false, {{"TemplateName", "Name"}}},
        {"TNvLUPersonDataProperty", nullptr, "TNvObjPersonData", false, {{"PersonNo", "No."}, {"Name", "Name"}, {"PersonType", "Type"}}},
        {"TNvLUBranchCodesProperty", nullptr, "TNvObjBranchCodes", false, {{"BranchCode", "Code"}, {"BranchName", "Name"}}},
        {"TNvLUGLAccntProperty", nullptr, "TNvObjGLAccnt", true, {{"AccountNo", "No."}, {"AccountName", "Name"}, {"AccountType", "Type"}}},
        {"TNvLUSimpleGLAccntProperty", "TNvLUGLAccntProperty", nullptr, true, {{"IsFiscal", ""}, {"SubAccount", ""}, {"IndentLevel", ""}, {"Memo", ""}, {"ParentAccountID", ""}, {"Suspended", ""}, {"FirstParentAccountID", ""}, {"Lft", ""}, {"Rgt", ""}}},
        {"TNvLUSimplePersonDataProperty", "TNvLUPersonDataProperty", "TNvObjSimplePersonData", false, {}},
        {"TNvLUCustomerProperty", nullptr, "TNvObjCustomer", false, {{"PersonNo", "No."}, {"Name", "Name"}, {"PersonType", ""}}},
        {"TNvLUSimpleCustomerProperty", "TNvLUCustomerProperty", "TNvObjSimpleCustomer", false, {}},
        {"TNvLUVendorProperty", nullptr, "TNvObjVendor", false, {{"PersonNo", "No."}, {"Name", "Name"}, {"PersonType", ""}}},
        {"TNvLUSimpleVendorProperty", "TNvLUVendorProperty", "TNvObjSimpleVendor", false, {}},
        {"TNvLUItemProperty", nullptr, "TNvObjItem", true, {{"ItemNo", "No."}, {"ItemDescription", "Description"}, {"ItemType", "Type"}}},
        {"TNvLUSimpleItemProperty", "TNvLUItemProperty", "TNvObjSimpleItem", true, {{"Notes", ""}, {"ManageSerialBatch", ""}, {"ForceSN", ""}, {"SNType", ""}, {"ManageExpiredDate", ""}}},
        {"TNvLUQuotationProperty", nullptr, "TNvObjQuotation", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}}},
        {"TNvLUSimpleQuotationProperty", "TNvLUQuotationProperty", "TNvObjQuotation", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}, {"CustomerID", ""}, {"SalesmanID", ""}, {"TemplateID", ""}, {"Tax1ID", ""}, {"Tax2ID", ""}, {"Tax1Amount", ""}, {"Tax2Amount", ""}, {"Rate", ""}, {"CashDiscount", ""}, {"CashDiscPC", ""}, {"InvoiceAmount", ""}, {"Freight", ""}, {"Shipto1", ""}, {"Shipto2", ""}, {"Shipto3", ""}, {"Shipto4", ""}, {"Shipto5", ""}}},
        {"TNvLUSalesOrderProperty", nullptr, "TNvObjSalesOrder", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}}},
        {"TNvLUSimpleSalesOrderProperty", "TNvLUSalesOrderProperty", "TNvObjSalesOrder", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}, {"CustomerID", ""}, {"PONo", ""}, {"CurrencyName", ""}, {"EstExpectedDate", ""}, {"Shipto1", ""}, {"Shipto2", ""}, {"Shipto3", ""}, {"Shipto4", ""}, {"Shipto5", ""}, {"Proceed", ""}, {"Closed", ""}, {"DP", ""}, {"DPAccountID", ""}, {"DPUsed", ""}, {"Freight", ""}, {"FreightAccntID", ""}, {"TermsID", ""}, {"ShipVia", ""}, {"FOB", ""}, {"RateType", ""}, {"Tax1ID", ""}, {"Tax2ID", ""}, {"Tax1Code", ""}, {"Tax2Code", ""}, {"Tax1Rate", ""}, {"Tax2Rate", ""}, {"Tax1Amount", ""}, {"Tax2Amount", ""}, {"Rate", ""}, {"InclusiveTax", ""}, {"PersonIsTaxable", ""}, {"CashDiscount", ""}, {"CashDiscPC", ""}, {"InvoiceAmount", ""}, {"DownPayment", ""}, {"TaxDPAmount", ""}, {"PaidAmount", ""}, {"TaxPaidAmount", ""}, {"DiscPaidAmount", ""}, {"TaxDiscPayment", ""}, {"ReturnAmount", ""}, {"TaxReturnAmount", ""}, {"Owing", ""}, {"OwingDC", ""}, {"BranchCodeID", ""}, {"TemplateID", ""}, {"GLPeriod", ""}, {"GLYear", ""}}},
        {"TNvLUSalesInvoiceProperty", nullptr, "TNvObjSalesInvoice", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}}},
        {"TNvLUARInvoiceProperty", "TNvLUSalesInvoiceProperty", "TNvObjARInvoice", false, {{"CustomerID", ""}, {"SalesmanID", ""}}},
        {"TNvLUDeliveryOrderProperty", "TNvLUSalesInvoiceProperty", "TNvObjDeliveryOrder", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}}},
        {"TNvLUSimpleDeliveryOrderProperty", "TNvLUDeliveryOrderProperty", "TNvObjDeliveryOrder", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}, {"CustomerID", ""}, {"SalesmanID", ""}, {"CurrencyName", ""}, {"DeliveryOrder", ""}, {"ReceiveDelivery", ""}, {"ShipTo1", ""}, {"ShipTo2", ""}, {"ShipTo3", ""}, {"ShipTo4", ""}, {"ShipTo5", ""}, {"Freight", ""}, {"FreightAccntID", ""}, {"TermsID", ""}, {"ShipVia", ""}, {"ShipDate", ""}, {"FOB", ""}, {"WarehouseID", ""}, {"RateType", ""}, {"Tax1ID", ""}, {"Tax2ID", ""}, {"Tax1Code", ""}, {"Tax2Code", ""}, {"Tax1Rate", ""}, {"Tax2Rate", ""}, {"Tax1Amount", ""}, {"Tax2Amount", ""}, {"Rate", ""}, {"InclusiveTax", ""}, {"PersonIsTaxable", ""}, {"CashDiscount", ""}, {"CashDiscPC", ""}, {"InvoiceAmount", ""}, {"DownPayment", ""}, {"TaxDPAmount", ""}, {"PaidAmount", ""}, {"TaxPaidAmount", ""}, {"DiscPaidAmount", ""}, {"TaxDiscPayment", ""}, {"ReturnAmount", ""}, {"TaxReturnAmount", ""}, {"Owing", ""}, {"OwingDC", ""}, {"MaxChequeDate", ""}, {"BranchCodeID", ""}, {"TemplateID", ""}, {"GLPeriod", ""}, {"GLYear", ""}}},
        {"TNvLUSalesDPInvoiceProperty", "TNvLUSalesInvoiceProperty", "TNvObjSalesDPInvoice", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}}},
        {"TNvLUSalesInvoiceSlsByItemDetProperty", "TNvLUSalesInvoiceProperty", "TNvObjARInvoice", false, {{"CustomerID", ""}, {"SalesmanID", ""}}},
        {"TNvLUSalesInvoiceDetProperty", nullptr, "TNvObjSalesInvoiceDet", false, {}},
        {"TNvLUSalesByItemInvoiceDetProperty", "TNvLUSalesInvoiceDetProperty", "TNvObjSalesInvoiceDet", false, {{"ItemNo", ""}, {"Quantity", ""}, {"ItemOvDesc", ""}}},
        {"TNvLUOtherDataSIProperty", nullptr, "TNvObjGet_OtherARINVData", false, {}},
        {"TNvLUOtherDataDOProperty", nullptr, "TNvObjGet_OtherDOData", false, {}},
        {"TNvLUOtherDataPIProperty", nullptr, "TNvObjGet_OtherAPINVData", false, {}},
        {"TNvLUOtherDataRIProperty", nullptr, "TNvObjGet_OtherRIData", false, {}},
        {"TNvLURequisitionProperty", nullptr, "TNvObjRequisition", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}}},
        {"TNvLUPurchaseOrderProperty", nullptr, "TNvObjPurchaseOrder", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}}},
        {"TNvLUSimplePurchaseOrderProperty", "TNvLUPurchaseOrderProperty", "TNvObjPurchaseOrder", false, {{"VendorID", ""}, {"EstExpectedDate", ""}, {"Shipto1", ""}, {"Shipto2", ""}, {"Shipto3", ""}, {"Shipto4", ""}, {"Shipto5", ""}, {"Proceed", ""}, {"Closed", ""}, {"DP", ""}, {"DPAccountID", ""}, {"DPUsed", ""}, {"Freight", ""}, {"FreightAccntID", ""}, {"TermsID", ""}, {"ShipVia", ""}, {"FOB", ""}, {"RateType", ""}, {"Tax1ID", ""}, {"Tax2ID", ""}, {"Tax1Code", ""}, {"Tax2Code", ""}, {"Tax1Rate", ""}, {"Tax2Rate", ""}, {"Tax1Amount", ""}, {"Tax2Amount", ""}, {"Rate", ""}, {"InclusiveTax", ""}, {"PersonIsTaxable", ""}, {"CashDiscount", ""}, {"CashDiscPC", ""}, {"InvoiceAmount", ""}, {"DownPayment", ""}, {"TaxDPAmount", ""}, {"PaidAmount", ""}, {"TaxPaidAmount", ""}, {"DiscPaidAmount", ""}, {"TaxDiscPayment", ""}, {"ReturnAmount", ""}, {"TaxReturnAmount", ""}, {"Owing", ""}, {"OwingDC", ""}, {"BranchCodeID", ""}, {"TemplateID", ""}, {"GLPeriod", ""}, {"GLYear", ""}}},
        {"TNvLUPurchaseInvoiceProperty", nullptr, "TNvObjPurchaseInvoice", false, {}},
        {"TNvLUPurchaseDPInvoiceProperty", nullptr, "TNvObjPurchaseDPInvoice", false, {}},
        {"TNvLUPurchaseInvoicePurcbyItemDetProperty", "TNvLUPurchaseInvoiceProperty", "TNvObjPurchaseInvoice", false, {{"VendorID", ""}}},
        {"TNvLUReceiveItemProperty", nullptr, "TNvObjReceiveItem", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}}},
        {"TNvLUSimpleReceiveItemProperty", "TNvLUReceiveItemProperty", "TNvObjReceiveItem", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}, {"VendorID", ""}, {"WarehouseID", ""}, {"ShipDate", ""}, {"ReceiveDelivery", ""}, {"BillStatement", ""}, {"Freight", ""}, {"FreightAccntID", ""}, {"TermsID", ""}, {"ShipVia", ""}, {"FOB", ""}, {"RateType", ""}, {"Tax1ID", ""}, {"Tax2ID", ""}, {"Tax1Code", ""}, {"Tax2Code", ""}, {"Tax1Rate", ""}, {"Tax2Rate", ""}, {"Tax1Amount", ""}, {"Tax2Amount", ""}, {"Rate", ""}, {"InclusiveTax", ""}, {"PersonIsTaxable", ""}, {"CashDiscount", ""}, {"CashDiscPC", ""}, {"InvoiceAmount", ""}, {"DownPayment", ""}, {"TaxDPAmount", ""}, {"PaidAmount", ""}, {"TaxPaidAmount", ""}, {"DiscPaidAmount", ""}, {"TaxDiscPayment", ""}, {"ReturnAmount", ""}, {"TaxReturnAmount", ""}, {"Owing", ""}, {"OwingDC", ""}, {"MaxChequeDate", ""}, {"BranchCodeID", ""}, {"TemplateID", ""}, {"GLPeriod", ""}, {"GLYear", ""}}},
        {"TNvLUPurchaseInvoiceBySeq", nullptr, "TNvObjPurchaseInvoiceBySeq", false, {}},
        {"TNvLUCustomerReceiptProperty", nullptr, "TNvObjCustomerReceipt", false, {}},
        {"TNvLUCustomerReceiptSlsByItemDetProperty", "TNvLUCustomerReceiptProperty", "TNvObjCustomerReceipt", false, {{"BillToID", ""}}},
        {"TNvLUVendorPaymentProperty", nullptr, "TNvObjVendorPayment", false, {{"ChequeNo", "No."}, {"ChequeDate", "Date"}, {"ChequeAmount", "Amount"}}},
        {"TNvLUSimpleVendorPaymentProperty", "TNvLUVendorPaymentProperty", "TNvObjSimpleVendorPayment", false, {{"ChequeNo", "No."}, {"ChequeDate", "Date"}, {"ChequeAmount", "Amount"}}},
        {"TNvLUSimpleVendorPaymentPurchbyItemDetProperty", "TNvLUSimpleVendorPaymentProperty", "TNvObjSimpleVendorPayment", false, {{"ChequeNo", "No."}, {"ChequeDate", "Date"}, {"ChequeAmount", "Amount"}, {"VendorID", ""}}},
        {"TNvLUSalesReturnProperty", nullptr, "TNvObjSalesReturn", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}}},
        {"TNvLUSalesReturnSimpleProperty", "TNvLUSalesReturnProperty", "TNvObjSalesReturn", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}, {"CustomerID", ""}, {"SalesmanID", ""}, {"ARInvoiceID", ""}}},
        {"TNvLUPurchaseReturnProperty", nullptr, "TNvObjPurchaseReturn", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}}},
        {"TNvLUPurchaseReturnSimpleProperty", "TNvLUPurchaseReturnProperty", "TNvObjPurchaseReturn", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}, {"VendorID", ""}, {"APInvoiceID", ""}}},
        {"TNvLUSimpleBankAccntProperty", "TNvLUSimpleGLAccntProperty", nullptr, true, {}, &NvLookupBankAccountLists},
        {"TNvLUReorderItemProperty", "TNvLUItemProperty", "TNvObjReorderItem", true,
         {{"Notes", ""}, {"ManageSerialBatch", ""}, {"ForceSN", ""}, {"SNType", ""}, {"ManageExpiredDate", ""}}},
        {"TNvLUItemParentProperty", "TNvLUSimpleItemProperty", "TNvObjSimpleItem", true,
         {{"Reserved1", ""}, {"Reserved2", ""}, {"Reserved3", ""}, {"Reserved4", ""}, {"Reserved5", ""}, {"Reserved6", ""},
          {"Reserved7", ""}, {"Reserved8", ""}, {"Reserved9", ""}, {"Reserved10", ""}, {"Unit1", ""}, {"Unit2", ""},
          {"Unit3", ""}, {"UnitRatio2", ""}, {"UnitRatio3", ""}, {"ItemType", ""}, {"Notes", ""}, {"CategoryID", ""},
          {"ManageSerialBatch", ""}, {"ForceSN", ""}, {"SNType", ""}, {"ManageExpiredDate", ""}}},
        {"TNvLUGroupProperty", "TNvLUItemParentProperty", nullptr, true,
         {{"MinimumQty", "Print Items"}, {"UnitPrice", "Def. Sales Price 1"}, {"UnitPrice2", "Def. Sales Price 2"},
          {"UnitPrice3", "Def. Sales Price 3"}, {"UnitPrice4", "Def. Sales Price 4"}, {"UnitPrice5", "Def. Sales Price 5"},
          {"TaxCodes", "Sls Tax"}, {"Suspended", "Suspended"}, {"SalesGLAccntID", "Sales Account"},
          {"SalesRetGLAccntID", "Sales Return Account"}, {"SalesDiscountAccntID", "Item Sales Discount Account"}},
         &NvLookupGroupLists},
        {"TNvLUCurrencyProperty", nullptr, "TNvObjCurrency", false, {}},
        {"TNvLUReconciliationProp", nullptr, "TNvObjReconciliation", false, {}},
        {"TNvLUSimpleReconciliationProp", "TNvLUReconciliationProp", nullptr, false,
         {{"GLAccountID", ""}, {"LastBankBalance", ""}, {"BankBookBalance", ""}}},
        {"TNvLUDepartmentProperty", nullptr, "TNvObjDepartment", false, {{"DeptNo", "No."}, {"DeptName", "Name"}}},
        {"TNvLUSimpleDepartmentProperty", "TNvLUDepartmentProperty", "TNvObjSimpleDepartment", false, {}},
        {"TNvLUTaxProperty", nullptr, "TNvObjTax", false, {}},
        {"TNvLUSimpleTaxProperty", nullptr, "TNvObjSimpleTax", false, {}},
        {"TNvLUTaxCodeProperty", nullptr, "TNvObjTaxCode", false, {}},
        {"TNvLUComissionRangeProperty", nullptr, "TNvObjComissionRange", false, {}},
        {"TNvLUSalesmanProperty", nullptr, "TNvObjSalesman", false, {{"SalesmanName", "Name"}}},
        {"TNvLUSimpleSalesmanProperty", "TNvLUSalesmanProperty", nullptr, false,
         {{"LastName", ""}, {"FirstName", ""}, {"JobTitle", ""}, {"BusinessPhone", ""}, {"BusinessPhoneExt", ""},
          {"BusinessPhone2", ""}, {"BusinessPhone2Ext", ""}, {"HomePhone", ""}, {"Fax", ""}, {"Cellular", ""}, {"Pager", ""},
          {"Email", ""}, {"Notes", ""}, {"Suspended", ""}}},
        {"TNvLUCustTypeProperty", nullptr, "TNvObjCustType", false, {}},
        {"TNvLUItemCategoryProperty", nullptr, "TNvObjItemCategory", false, {{"Name", "Name"}}},
        {"TNvLUWareHSProperty", nullptr, "TNvObjWareHS", false, {}},
        {"TNvLUSimpleWareHSProperty", nullptr, "TNvObjSimpleWareHS", false, {}},
        {"TNvLUItemHistProperty", nullptr, "TNvObjItemHist", false, {}},
        {"TNvLUItemStandardCostProperty", nullptr, "TNvObjItemStandardCost", false, {}},
        {"TNvLUShipmentProperty", nullptr, "TNvObjShipment", false, {}},
        {"TNvLUProjectProperty", nullptr, "TNvObjProject", false,
         {{"ProjectNo", "No."}, {"ProjectName", "Name"}, {"ProjectType", "Type"}, {"ProjectState", "Province"},
          {"ProjectAmount", "Amount"}}},
        {"TNvLUSimpleProjectProperty", "TNvLUProjectProperty", "TNvObjSimpleProject", false,
         {{"ProjectType", ""}, {"ProjectState", ""}, {"ProjectAmount", ""}}},
        {"TNvLUProjectJobProperty", nullptr, "TNvObjProjectJob", false, {}},
        {"TNvLUSimpleProjectJobProperty", "TNvLUProjectJobProperty", "TNvObjSimpleProjectJob", false, {}},
        {"TNvLUProjectCostProperty", nullptr, "TNvObjProjectCost", false, {}},
        {"TNvLUProjectSurveyProperty", nullptr, "TNvObjProjectSurvey", false, {}},
        {"TNvLUPPACategoryProp", nullptr, "TNvObjWpaCategory", false, {}},
        {"TNvLUPPAProperty", nullptr, "TNvObjProjectPriceAnalysis", false, {}},
        {"TNvLUMatInUsedProperty", nullptr, "TNvObjMatInUsed", false, {}},
        {"TNvLUSerialNumberProperty", nullptr, "TNvObjSerialNumbers", false, {{"SerialNumber", "Number"}, {"SNType", "Type"}}},
        {"TNvLUJVProperty", nullptr, "TNvObjJV", false, {{"InvoiceNo", "No."}, {"InvoiceDate", "Date"}}},
        {"TNvLUJVDetOBProperty", nullptr, "TNvObjJVDetOB", false, {}},
        {"TNvLUConsolidationProperty", nullptr, "TNvObjConsolidation", false, {{"PersonNo", "No."}, {"Name", "Name"}}},
        {"TNvLUFAFiscalProperty", nullptr, "TNvObjFAFiscal", false,
         {{"FAFisDesc", "Name"}, {"FisRate", "Rate"}, {"FisEstLife", "Estimated Life"}, {"DeprMethod", "Depreciation Method"}}},
        {"TNvLUFAsetTypProperty", nullptr, "TNvObjFAsetTyp", false, {{"FATypeDesc", "Name"}}},
        {"TNvLUFixAssetProperty", nullptr, "TNvObjFixAsset", false,
         {{"AssetCode", "Code"}, {"AssetName", "Name"}, {"AssetType", "Type"}, {"AssetAccID", "Account"}}},
        {"TNvLUSimpleFixAssetProperty", "TNvLUFixAssetProperty", "TNvObjSimpleFixAsset", false, {}},
        {"TNvLUFARevaluationProp", nullptr, "TNvFARevaluation", false, {}},
        {"TNvLUPersonInChargeProp", nullptr, "TNvObjPersonInCharge", false, {}},
        {"TNvLUProdDepartmentProp", nullptr, "TNvObjProdDepartment", false, {}},
        {"TNvLUProdExpenseProp", nullptr, "TNvObjProdExpense", false, {}},
        {"TNvLUWorkOrderProperty", nullptr, "TNvObjWorkOrder", false, {{"WONo", "No."}}},
        {"TNvLUWorkOrderDetProp", nullptr, "TNvObjWorkOrderDet", false,
         {{"JobDescription", "Job Description", 150}, {"WOID", "Work Order", 100}}},
        {"TNvLUPeriodEndProperty", nullptr, "TNvObjPeriodEnd", false, {}},
        {"TNvLUPEProdProperty", nullptr, "TNvObjPEProduction", false, {}},
        {"TNvObjLUSimpleUsers", nullptr, "TNvObjUsers", false, {}, &NvLookupUsersWithoutRights},
    };
    return s_defs;
}

// Compares without regard to case and returns the first matching row, so a second row with the
// same lookup class would never be reached. Null means the class has no row, which callers treat
// as a plain lookup with an integer key.
const TNvLookupClassDef* NvFindLookupClassDef(const QString& lookupClassName)
{
    for (const TNvLookupClassDef& d : NvLookupClassDefs())
        if (lookupClassName.compare(QLatin1String(d.LookupClass), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

namespace {

// Runs the caption settings of a lookup class, its base lookup's first.
void NvLookupApplyCaptions(const TNvLookupClassDef& def, TNvObject& obj)
{
    // The recursion reaches the root of the chain first, so a derived row can override its base.
    // For TNvLUItemParentProperty, ItemType first gets "Type" from TNvLUItemProperty and then
    // loses it to the empty caption of its own row. The base's extra step also runs before the
    // derived captions. A chain must not lead back to itself, or the recursion would not end.
    if (def.BaseLookup)
        if (const TNvLookupClassDef* base = NvFindLookupClassDef(QLatin1String(def.BaseLookup)))
            NvLookupApplyCaptions(*base, obj);
    for (const TNvLookupCaption& c : def.Captions) {
        TNvObjectProperty* p = obj.PropertyByName(QLatin1String(c.Property));
        NvAssert(p != nullptr);
        // An empty caption in the table is a real setting: it removes the caption the property
        // had. To leave a caption as it is, leave the property out of the row.
        p->SetCaption(QString::fromUtf8(c.Caption));
        // A width of zero or less leaves the display width as it was, so rows name one only where
        // it should differ, such as 150 for JobDescription.
        if (c.Width > 0)
            p->SetDisplayWidth(c.Width);
    }
    // The extra step comes after the row's own captions and so has the last word within the row.
    if (def.Extra)
        def.Extra(obj);
}

// Takes the nearest target class going up the base chain. TNvLUSimpleBankAccntProperty names none,
// nor does its base TNvLUSimpleGLAccntProperty, so the answer comes from TNvLUGLAccntProperty:
// TNvObjGLAccnt. The result is empty when no row of the chain names a class.
QString NvLookupTargetName(const TNvLookupClassDef& def)
{
    if (def.TargetClass)
        return QLatin1String(def.TargetClass);
    if (def.BaseLookup)
        if (const TNvLookupClassDef* base = NvFindLookupClassDef(QLatin1String(def.BaseLookup)))
            return NvLookupTargetName(*base);
    return QString();
}

} // namespace

// ------------------------------------------------------------------ lookup property

TNvLookupProperty::TNvLookupProperty(TNvObject* owner, const char* name) : TNvObjectProperty(owner, name) {}

TNvLookupProperty::~TNvLookupProperty() = default;

bool TNvLookupProperty::TextKey() const
{
    // The row is searched once, at first use, and kept. The separate flag tells "not searched yet"
    // from "searched and not found", so a class without a row does not go through the whole table
    // on every read of its value.
    if (!FDefLooked) {
        FDef = NvFindLookupClassDef(ClassName());
        FDefLooked = true;
    }
    return FDef && FDef->TextKey;
}

void TNvLookupProperty::Initialize(TNvObject* owner)
{
    TNvObjectProperty::Initialize(owner);
    // Set after the base has initialized, so that the lookup's own choice stands whatever the base
    // sets.
    FInnerJoin = false;
}

Variant TNvLookupProperty::GetValue() const
{
    // The null flag decides before the key fields do: an FID of 0 is not by itself a null key,
    // since SetID(0) stores a zero that counts as a value.
    if (IsNull())
        return VarNull();
    return TextKey() ? Variant(FKeyText) : Variant(FID);
}

// Stores a key in the form the lookup class uses. Only the key changes here: a lookup object that
// already exists keeps its old record until GetLookupObject compares the two.
void TNvLookupProperty::SetValue(const Variant& value)
{
    if (VarIsNullOrEmpty(value)) {
        // Both forms of the key are emptied together, so that no old key is left behind the null
        // flag.
        FID = 0;
        FKeyText.clear();
        SetIsNull(true);
        return;
    }
    if (TextKey()) {
        SetKeyText(nvprop::VariantToText(value));
        return;
    }
    const int64_t v = nvprop::VariantToInt64(value, "Integer");
    // The value is converted in 64 bits first so that the range can be checked before it is
    // narrowed: 2147483648 raises an error here instead of ending up as another number. As nothing
    // has been stored yet, the property keeps its former key when the conversion or this check
    // fails.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
        throw EConvertError(Format(QStringLiteral("Could not convert variant of type (%s) into type (Integer)"),
                                   {QString::fromLatin1(value.typeName())}));
    SetID(int32_t(v));
}

// Sets both forms of the key, so 42 is held as the number 42 and the text "42" and either kind of
// lookup can read it back.
void TNvLookupProperty::SetID(int32_t id)
{
    FID = id;
    FKeyText = QString::number(id);
    SetIsNull(false);
}

// The text is the key itself; the number is only derived from it. "1200" also gives the FID 1200,
// while "1100-01", or digits too large for an int, give 0. A text key must therefore be read
// through GetValue, not judged by its number. Any text given here makes the property not null.
void TNvLookupProperty::SetKeyText(const QString& key)
{
    FKeyText = key;
    bool ok = false;
    const int id = key.toInt(&ok);
    FID = ok ? id : 0;
    SetIsNull(false);
}

// Makes a new, unloaded object and hands it to the caller. The class name selects the row, the row
// the target name, and the registered class info creates the instance.
std::unique_ptr<TNvObject> TNvLookupProperty::CreateLookupObject()
{
    const TNvLookupClassDef* def = NvFindLookupClassDef(ClassName());
    // A lookup class without a row still gets an object to work with, a bare TNvCustomObject
    // without captions from the table.
    if (!def)
        return NvNew<TNvCustomObject>();
    const QString target = NvLookupTargetName(*def);
    const TNvClassInfo* cls = TNvLookupTargets::Find(target);
    // A row whose target is not registered is a setup error and stops here with the class name in
    // the message, rather than giving back an object of the wrong class.
    if (!cls)
        throw EAssertionFailed(Format(QStringLiteral("Class %s not found"), {target}));
    std::unique_ptr<TNvObject> obj = cls->Create();
    // The captions are applied before the language step: one set after it would stay as written in
    // the table, whatever the language.
    NvLookupApplyCaptions(*def, *obj);
    ObjectCaptionText::ShowInLanguage(*obj);
    return obj;
}

// Creates the lookup object on first need and keeps it for the life of the property. It does not
// load anything, which lets Assign and GetLookupID use it without reading the database.
TNvObject& TNvLookupProperty::EnsureLookupObject()
{
    if (!FLookupObject) {
        FLookupObject = CreateLookupObject();
        auto* owner = dynamic_cast<TNvCustomObject*>(Owner());
        auto* target = dynamic_cast<TNvCustomObject*>(FLookupObject.get());
        // The target joins the owner's mapper, so that both read through the same connection and
        // transaction. This happens only when the object is created; a mapper given to the owner
        // later is not passed on here. Without a mapper at the owner, the target keeps its own.
        if (owner && target && owner->ORM() && target->ORM() != owner->ORM())
            target->SetORM(owner->ORM());
    }
    return *FLookupObject;
}

// Returns the object for the current key, loading it when needed. The property keeps ownership, so
// the caller must not delete it. A busy owner, or one without a mapper, gets the object as it
// stands, possibly empty or still holding the record of an earlier key.
TNvObject* TNvLookupProperty::GetLookupObject()
{
    TNvObject& obj = EnsureLookupObject();
    TNvObject* owner = Owner();
    const bool ownerBusy = owner && owner->Busy();
    // Copied on each call, not just at creation, because the owner may have become busy or idle
    // since the last one.
    obj.SetBusy(ownerBusy);
    auto* customOwner = dynamic_cast<TNvCustomObject*>(owner);
    if (!ownerBusy && customOwner && customOwner->ORM()) {
        auto* target = dynamic_cast<TNvCustomObject*>(&obj);
        const Variant current = target ? target->KeyProperty().GetValue() : Variant();
        const Variant mine = GetValue();
        // Null matches only null; other keys are compared as texts, because the two sides may hold
        // different kinds: the number 7 and the text "7" are the same key. Equal keys skip the
        // load, so repeated calls cost no query, but a row changed in the database under the same
        // key is not read again here.
        const bool same = VarIsNull(current) ? VarIsNull(mine)
                                             : (!VarIsNull(mine) && nvprop::VariantToText(current) == nvprop::VariantToText(mine));
        if (!same) {
            // Clearing comes first so that nothing of the former record is left when the new key
            // is null or the object is not a table object and cannot be loaded.
            obj.Clear();
            // The load uses the value in this property's own form, text or integer, as GetValue
            // gave it above.
            if (!IsNull())
                if (auto* table = dynamic_cast<TNvCustomObjectTable*>(&obj))
                    table->Load(mine);
        }
    }
    return &obj;
}

// Gives the key held by the lookup object, not the one stored in this property. It does not load,
// so after SetValue the two can differ until GetLookupObject has been called. Null when the target
// is not a TNvCustomObject and so has no key property.
Variant TNvLookupProperty::GetLookupID()
{
    TNvObject& obj = EnsureLookupObject();
    auto* target = dynamic_cast<TNvCustomObject*>(&obj);
    return target ? target->KeyProperty().GetValue() : VarNull();
}

void TNvLookupProperty::Assign(const TNvObjectProperty& source)
{
    // Guards the unchecked cast below: the source has to be a lookup property too, though not
    // necessarily of the same lookup class.
    NvAssert(dynamic_cast<const TNvLookupProperty*>(&source) != nullptr);
    TNvObjectProperty::Assign(source);
    const auto& src = static_cast<const TNvLookupProperty&>(source);
    // Copies what the source has already loaded. When that object belongs to the source's key,
    // GetLookupObject later finds equal keys and needs no query of its own. A source without an
    // object does not cause one to be created here.
    if (src.FLookupObject)
        EnsureLookupObject().Assign(*src.FLookupObject);
    // Goes through SetValue so that the key takes the form this property uses; a text key that is
    // no number raises an error when this side holds integers.
    if (!src.IsNull())
        SetValue(src.GetValue());
}

bool TNvLookupProperty::IsEqual(const TNvPersistent* other) const
{
    if (!TNvObjectProperty::IsEqual(other))
        return false;
    // This cast is unchecked and relies on the base comparison having already refused anything
    // that is not a property of a fitting class, so the base call has to stay first.
    const auto* o = static_cast<const TNvLookupProperty*>(other);
    if (o->FLookupObject) {
        if (!FLookupObject)
            return false;
        // The objects are compared as they are in memory: a comparison neither creates nor loads
        // one, so it costs no query.
        return FLookupObject->IsEqual(o->FLookupObject.get());
    }
    return true;
}

void TNvLookupProperty::Clear()
{
    TNvObjectProperty::Clear();
    // The object is emptied but not released, so a pointer handed out earlier by GetLookupObject
    // stays valid, and its captions and mapper need not be set up again by a new creation.
    if (FLookupObject)
        FLookupObject->Clear();
}
