#include "exchange/MasterRecordModules.h"
#include "exchange/ExchangeText.h"

#include "core/MasterRecordDM.h"
#include "inventory/ItemCategoryDM.h"
#include "inventory/ItemDM.h"
#include "ledger/GLAccountDM.h"
#include "model/objects/NvObjGLAccnt.h"
#include "model/objects/NvObjCurrency.h"
#include "model/objects/NvObjCustType.h"
#include "model/objects/NvObjItem.h"
#include "model/objects/NvObjPersonData.h"
#include "model/objects/NvObjSalesman.h"
#include "model/objects/NvObjTax.h"
#include "model/table/NvCustomObject.h"
#include "sales/SalesmanDM.h"
#include "setup/ComissionDM.h"
#include "setup/CompanyDM.h"
#include "model/objects/NvObjBranchCodes.h"
#include "setup/CurrencyDM.h"
#include "setup/CusTypeDM.h"
#include "setup/PersonDM.h"
#include "setup/TaxDM.h"

#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "rtl/Format.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"

namespace {

using TKind = TNvMasterCardKind;
using TMap = TNvMasterCardKind::TFieldMap;

TField* FieldOf(TMasterRecordDM& card, const char* name) { return card.DataSet()->FindField(QString::fromLatin1(name)); }

TNvObjectProperty& PropertyOf(TNvObject& obj, const char* name)
{
    TNvObjectProperty* p = obj.PropertyByName(QString::fromLatin1(name));
    NvAssert(p != nullptr, QStringLiteral("No property %1 in %2").arg(QString::fromLatin1(name), obj.ClassName()));
    return *p;
}

template <typename TCard>
std::function<std::unique_ptr<TMasterRecordDM>(TNvExchangeContext&, int)> CardOf()
{
    return [](TNvExchangeContext& c, int id) -> std::unique_ptr<TMasterRecordDM> {
        if constexpr (std::is_same_v<TCard, TdmTax>)
            return std::make_unique<TdmTax>(nullptr, c.Database, c.Transaction, id, 0, c.UserID);
        else if constexpr (std::is_same_v<TCard, TdmComission>)
            return std::make_unique<TdmComission>(nullptr, c.Database, 0, 0, id, c.Transaction, false, c.UserID);
        else if constexpr (std::is_same_v<TCard, TdmCustomer> || std::is_same_v<TCard, TdmVendor>)
            return std::make_unique<TCard>(nullptr, c.Database, c.Transaction, id, c.UserID);
        else
            return std::make_unique<TCard>(nullptr, c.Database, c.Transaction, 0, 0, id, 0, c.UserID);
    };
}

const std::vector<TMap>& PersonFields(bool customer)
{
    static const std::vector<TMap> customers = [] {
        std::vector<TMap> f{{"PERSONNO", "PersonNo"}, {"BALANCE", "Balance"}, {"NAME", "Name"}, {"ADDRESSLINE1", "AddressLine1"},
                            {"ADDRESSLINE2", "AddressLine2"}, {"CITY", "City"}, {"STATEPROV", "StateProv"}, {"ZIPCODE", "ZipCode"},
                            {"COUNTRY", "Country"}, {"CONTACT", "Contact"}, {"PHONE", "Phone"}, {"FAX", "Fax"}, {"EMAIL", "Email"},
                            {"WEBPAGE", "WebPage"}, {"BILLTONO", "BillToNo", TKind::Optional}, {"TAX1ID", "Tax1ID"},
                            {"TAX2ID", "Tax2ID"}, {"BILLTOONLY", "BillToOnly", TKind::Optional},
                            {"DEFAULTINCLUSIVETAX", "DefaultInclusiveTax", TKind::Optional},
                            {"TAX1EXEMPTIONNO", "Tax1ExemptionNo"}, {"TAX2EXEMPTIONNO", "Tax2ExemptionNo"},
                            {"CURRENCYID", "CurrencyID"}, {"TERMSID", "TermsID", TKind::Optional},
                            {"ALLOWBACKORDERS", "AllowBackOrders"}, {"NOTES", "Notes"}, {"TAXTYPE", "TaxType"},
                            {"SALESMANID", "SalesmanID", TKind::Optional}, {"CUSTOMERTYPEID", "CustomerTypeID", TKind::Optional},
                            {"PERSONMESSAGE", "PersonMessage"}, {"PRINTSTATEMENT", "PrintStatement"},
                            {"CREDITLIMIT", "CreditLimit"}, {"CREDITLIMITDAYS", "CreditLimitDays"}, {"PRICELEVEL", "PriceLevel"},
                            {"DEFAULTDISC", "DefaultDisc"}, {"TAXADDRESS1", "TaxAddress1"}, {"TAXADDRESS2", "TaxAddress2"}};
        return f;
    }();
    static const std::vector<TMap> vendors = [] {
        std::vector<TMap> f{{"PERSONNO", "PersonNo"}, {"BALANCE", "Balance"}, {"NAME", "Name"}, {"ADDRESSLINE1", "AddressLine1"},
                            {"ADDRESSLINE2", "AddressLine2"}, {"CITY", "City"}, {"STATEPROV", "StateProv"}, {"ZIPCODE", "ZipCode"},
                            {"COUNTRY", "Country"}, {"CONTACT", "Contact"}, {"PHONE", "Phone"}, {"FAX", "Fax"}, {"EMAIL", "Email"},
                            {"WEBPAGE", "WebPage"}, {"BILLTONO", "BillToNo", TKind::Optional},
                            {"DEFAULTINCLUSIVETAX", "DefaultInclusiveTax", TKind::Optional}, {"TAX1ID", "Tax1ID"},
                            {"TAX2ID", "Tax2ID"}, {"BILLTOONLY", "BillToOnly"}, {"TAX1EXEMPTIONNO", "Tax1ExemptionNo"},
                            {"TAX2EXEMPTIONNO", "Tax2ExemptionNo"}, {"CURRENCYID", "CurrencyID"},
                            {"TERMSID", "TermsID", TKind::Optional}, {"ALLOWBACKORDERS", "AllowBackOrders"}, {"NOTES", "Notes"},
                            {"TAXTYPE", "TaxType"}, {"TAXADDRESS1", "TaxAddress1"}, {"TAXADDRESS2", "TaxAddress2"},
                            {"DEFAULTINVDESCRIPTION", "DefaultInvDescription"}};
        return f;
    }();
    return customer ? customers : vendors;
}

// The custom fields of persons, and the suspended mark that only goes out.
std::vector<TMap> WithPersonReserves(std::vector<TMap> fields)
{
    static const char* const chr[] = {"CHRRESERVED1", "CHRRESERVED2", "CHRRESERVED3", "CHRRESERVED4", "CHRRESERVED5",
                                      "CHRRESERVED6", "CHRRESERVED7", "CHRRESERVED8", "CHRRESERVED9", "CHRRESERVED10"};
    static const char* const chrProps[] = {"ChrReserved1", "ChrReserved2", "ChrReserved3", "ChrReserved4", "ChrReserved5",
                                           "ChrReserved6", "ChrReserved7", "ChrReserved8", "ChrReserved9", "ChrReserved10"};
    for (int i = 0; i < 10; ++i)
        fields.push_back({chr[i], chrProps[i]});
    fields.push_back({"CURRRESERVED1", "CurrReserved1"});
    fields.push_back({"CURRRESERVED2", "CurrReserved2"});
    fields.push_back({"CURRRESERVED3", "CurrReserved3"});
    fields.push_back({"DATERESERVED1", "DateReserved1"});
    fields.push_back({"DATERESERVED2", "DateReserved2"});
    fields.push_back({"SUSPENDED", "Suspended", TKind::ExportOnly});
    return fields;
}

} // namespace

// ------------------------------------------------------------------ the kinds

const TNvMasterCardKind& CurrencyKind()
{
    static const TKind kind{&TNvObjCurrency::ClassInfo, &ExchangeText::STR_KIND_CURRENCY, CardOf<TdmCurrency>(), "CURRENCYID",
                            {{"CURRENCYNAME", "CurrencyName"}, {"EXCHANGERATE", "ExchangeRate"}, {"COUNTRYNAME", "CountryName"},
                             {"CURRENCYSYMBOL", "CurrencySymbol"}, {"EXCHANGERATETYPE", "ExchangeRateType"}},
                            "CurrencyName"};
    return kind;
}

const TNvMasterCardKind& TaxKind()
{
    static const TKind kind{&TNvObjTax::ClassInfo, &ExchangeText::STR_KIND_TAX, CardOf<TdmTax>(), "TAXID",
                            {{"TAXCODE", "TaxCode"}, {"TAXNAME", "TaxName"}, {"TAXDESCRIPTION", "TaxDescription"}, {"RATE", "Rate"},
                             {"TAXGLACCOUNT", "TaxGLAccountID"}, {"PTAXGLACCOUNT", "PTaxGLAccountID"}},
                            "TaxCode"};
    return kind;
}

const TNvMasterCardKind& ComissionRangeKind()
{
    static const TKind kind{&TNvObjComissionRange::ClassInfo, &ExchangeText::STR_KIND_COMISSION_RANGE, CardOf<TdmComission>(),
                            "COMISSIONID",
                            {{"CODE", "Code"}, {"CALCULATEFROM", "CalculateFrom"}, {"CALCULATEFROMOF", "CalculateFromOf"},
                             {"SELECTRANGE", "SelectRange"}, {"FROMAMOUNT", "FromAmount"}, {"TOAMOUNT", "ToAmount"},
                             {"COMTYPE", "ComType"}, {"COMMISSION", "Commission"}, {"CALCULATEPER", "CalculatePer"}},
                            "Code", TKind::TUpdate::Ignored};
    return kind;
}

const TNvMasterCardKind& CustTypeKind()
{
    static const TKind kind{&TNvObjCustType::ClassInfo, &ExchangeText::STR_KIND_CUSTOMER_TYPE, CardOf<TdmCusType>(),
                            "CUSTOMERTYPEID", {{"TYPENAME", "TypeName"}}, "TypeName", TKind::TUpdate::Applied};
    return kind;
}

const TNvMasterCardKind& CustomerKind()
{
    static const TKind kind{&TNvObjCustomer::ClassInfo, &ExchangeText::STR_KIND_CUSTOMER, CardOf<TdmCustomer>(), "ID",
                            WithPersonReserves(PersonFields(true)), "PersonNo"};
    return kind;
}

const TNvMasterCardKind& VendorKind()
{
    static const TKind kind{&TNvObjVendor::ClassInfo, &ExchangeText::STR_KIND_VENDOR, CardOf<TdmVendor>(), "ID",
                            WithPersonReserves(PersonFields(false)), "PersonNo"};
    return kind;
}

const TNvMasterCardKind& ItemCategoryKind()
{
    static const TKind kind{&TNvObjItemCategory::ClassInfo, &ExchangeText::STR_KIND_ITEM_CATEGORY, CardOf<TdmItemCategory>(),
                            "CATEGORYID", {{"NAME", "Name"}}, "Name", TKind::TUpdate::Ignored, true, true};
    return kind;
}

// ------------------------------------------------------------------ the module

TNvMasterCardModule::TNvMasterCardModule(TNvExchangeContext& context, const TNvMasterCardKind& kind)
    : TNvDataModuleObject(context), FKind(kind)
{
}

TNvMasterCardModule::~TNvMasterCardModule() = default;

QString TNvMasterCardModule::KindName() const { return FKind.KindName->Text(); }

void TNvMasterCardModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FCard = FKind.CreateCard(Context(), Document().KeyProperty().GetValue().toInt());
    FCard->SetIgnoreEvent(true);
    FCard->OpenData();
}

void TNvMasterCardModule::InsertRecord()
{
    PrepareInsert();
    RetrieveRecord();
    TIBDataSet* ds = FCard->DataSet();
    if (ds->State() != TDataSetState::dsInsert)
        ds->Insert();
    CopyToFields(*ds, FKind.Fields, false);
    FieldOf(*FCard, "IMPORTEDTRANSACTIONID")->SetValue(Document().TransactionID.GetValue());
    if (TField* branch = FieldOf(*FCard, "BRANCHCODEID"))
        branch->SetValue(Document().BranchCodeID.IsNull() ? VarNull() : Document().BranchCodeID.GetValue());
    FCard->SaveRecord();
    FChanged = true;
    Document().KeyProperty().SetValue(FieldOf(*FCard, FKind.KeyField)->Value());
}

void TNvMasterCardModule::UpdateRecord()
{
    if (FKind.Update == TKind::TUpdate::Refused)
        TNvDataModuleObject::UpdateRecord();
    RetrieveRecord();
    if (FKind.Update == TKind::TUpdate::Ignored)
        return;
    FCard->DataSet()->Edit();
    CopyToFields(*FCard->DataSet(), FKind.Fields, true);
    FCard->SaveRecord();
    FChanged = true;
}

void TNvMasterCardModule::DeleteRecord()
{
    if (!FKind.Delete)
        TNvDataModuleObject::DeleteRecord();
    if (FKind.DeleteIgnored)
        return;
    RetrieveRecord();
    if (FCard->DataSet()->IsEmpty())
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    if (TField* number = FieldOf(*FCard, [&] {
            for (const TMap& m : FKind.Fields)
                if (QLatin1String(m.Property) == QLatin1String(FKind.NumberProperty))
                    return m.Field;
            return "";
        }()))
        SetExchangedValue(PropertyOf(Document(), FKind.NumberProperty), number->Value());
    FCard->DeleteRecord(false);
    FChanged = true;
}

void TNvMasterCardModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    // A record only read (an export) is shown as the card opened it; a written one is read
    // again for what the database made of it.
    const int key = Document().KeyProperty().GetValue().toInt();
    if (FChanged || FCard->RecordID() != key)
        FCard->LoadRecord(key);
    AssignProperty(Result().KeyProperty(), FieldOf(*FCard, FKind.KeyField));
    CopyToResult(*FCard->DataSet(), FKind.Fields);
}

// ------------------------------------------------------------------ ledger accounts

TNvGLAccntModule::~TNvGLAccntModule() = default;

const TNvClassInfo& TNvGLAccntModule::ObjectClass() const { return TNvObjGLAccnt::ClassInfo(); }

QString TNvGLAccntModule::KindName() const { return ExchangeText::STR_KIND_ACCOUNT.Text(); }

void TNvGLAccntModule::ResolveRecordID()
{
    auto& doc = static_cast<TNvObjGLAccnt&>(Document());
    if (doc.GetState() == TNvCustomObjectTable::stInsert) {
        doc.OldAccountNo.SetNull();
        return;
    }
    const int transactionID = doc.TransactionID.GetInteger();
    TIBSQL& q = SQL();
    if (doc.GetState() == TNvCustomObjectTable::stDelete || doc.GetState() == TNvCustomObjectTable::stUpdate)
        ExecSQLValues(q, QStringLiteral("select GLACCOUNT from GLACCNT where IMPORTEDTRANSACTIONID = ? or (TRANSACTIONID = ? and "
                                        "IMPORTEDTRANSACTIONID is null)"),
                      {transactionID, transactionID});
    else
        ExecSQLValues(q, QStringLiteral("select GLACCOUNT from GLACCNT where TRANSACTIONID = ?"), {transactionID});
    const bool found = !q.Eof();
    const QString number = found ? q.Fields(0).AsString().trimmed() : QString();
    q.Close();
    if (!found)
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    doc.OldAccountNo.SetText(number);
    doc.AccountNo.SetText(number);
}

void TNvGLAccntModule::OpenChart(const QString& accountNo)
{
    FChart = std::make_unique<TdmGLAccount>(nullptr, 0, Context().UserID, accountNo, Context().Transaction, Context().Database);
    FChart->ApplyRules = true;
    FChart->AskDeleteConfirmation = false;
    FChart->IsRegisterEvent = false;
    FChart->AttachDatabase(true);
}

void TNvGLAccntModule::RetrieveRecord()
{
    ResolveRecordID();
    OpenChart(static_cast<TNvObjGLAccnt&>(Document()).AccountNo.GetText());
}

void TNvGLAccntModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjGLAccnt&>(Document());
    OpenChart(QString());
    FChart->NewAccount();
    TDataSet& ds = FChart->tblGLAccnt();
    if (!doc.AccountNo.IsNull() && !doc.AccountNo.GetText().trimmed().isEmpty())
        AssignField(ds.FieldByName(QStringLiteral("GLACCOUNT")), doc.AccountNo);
    static const std::pair<const char*, const char*> fields[] = {
        {"CURRENCYID", "CurrencyID"},     {"ACCOUNTNAME", "AccountName"},   {"ACCOUNTTYPE", "AccountType"},
        {"SUBACCOUNT", "SubAccount"},     {"PARENTACCOUNT", "ParentAccountID"}, {"MEMO", "Memo"},
        {"INDENTLEVEL", "IndentLevel"}, {"ISFISCAL", "IsFiscal"}};
    for (const auto& [field, property] : fields)
        if (TField* f = ds.FindField(QString::fromLatin1(field)))
            AssignField(f, PropertyOf(doc, property));
    // The first parent travels as a number the chart itself checks (the account may be its own
    // first parent, not stored yet).
    if (TField* f = ds.FindField(QStringLiteral("FIRSTPARENTACCOUNT")); f && TNvAssignField::IsPresent(doc.FirstParentAccountID))
        if (auto* first = dynamic_cast<TNvObjGLAccnt*>(doc.FirstParentAccountID.GetLookupObject());
            first && !first->AccountNo.IsNull() && !first->AccountNo.GetText().trimmed().isEmpty())
            f->SetAsString(first->AccountNo.GetText().trimmed());
    FChart->SaveAccount();
    doc.AccountNo.SetText(ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().trimmed());
    // The chart's record holds no exchange columns: the sender's transaction and branch are
    // written beside it, in the same transaction.
    ExecSQLValues(SQL(), QStringLiteral("update GLACCNT set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = ? where GLACCOUNT = ?"),
                  {doc.TransactionID.GetValue(), doc.BranchCodeID.IsNull() ? VarNull() : doc.BranchCodeID.GetValue(),
                   doc.AccountNo.GetText()});
}

void TNvGLAccntModule::DeleteRecord()
{
    RetrieveRecord();
    FChart->DeleteAccount();
}

void TNvGLAccntModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjGLAccnt&>(Result());
    OpenChart(static_cast<TNvObjGLAccnt&>(Document()).AccountNo.GetText());
    TDataSet& ds = FChart->tblGLAccnt();
    static const std::pair<const char*, const char*> fields[] = {
        {"GLACCOUNT", "AccountNo"},       {"CURRENCYID", "CurrencyID"},     {"ACCOUNTNAME", "AccountName"},
        {"ACCOUNTTYPE", "AccountType"},   {"SUBACCOUNT", "SubAccount"},     {"PARENTACCOUNT", "ParentAccountID"},
        {"MEMO", "Memo"},                 {"FIRSTPARENTACCOUNT", "FirstParentAccountID"}, {"INDENTLEVEL", "IndentLevel"},
        {"ISFISCAL", "IsFiscal"},         {"SUSPENDED", "Suspended"}};
    for (const auto& [field, property] : fields)
        if (TField* f = ds.FindField(QString::fromLatin1(field)))
            AssignProperty(PropertyOf(result, property), f);
}

// ------------------------------------------------------------------ items

namespace {

using TItemMap = TNvFieldMap;
const std::vector<TItemMap>& ItemFields()
{
    static const std::vector<TItemMap> fields = [] {
        std::vector<TItemMap> f{{"ITEMNO", "ItemNo"}, {"ITEMDESCRIPTION", "ItemDescription"}, {"ITEMTYPE", "ItemType"},
                                {"INVENTORYGROUP", "InventoryGroup"}, {"SUBITEM", "SubItem"},
                                {"PARENTITEM", "ParentItemID", TItemMap::NumberText}, {"TAXCODES", "TaxCodes"},
                                {"UNITPRICE", "UnitPrice"}, {"UNITPRICE2", "UnitPrice2"}, {"UNITPRICE3", "UnitPrice3"},
                                {"UNITPRICE4", "UnitPrice4"}, {"UNITPRICE5", "UnitPrice5"}, {"MINIMUMQTY", "MinimumQty"},
                                {"UNIT1", "Unit1"}, {"UNIT2", "Unit2"}, {"UNIT3", "Unit3"}, {"RATIO2", "UnitRatio2"},
                                {"RATIO3", "UnitRatio3"}, {"DISCPC", "DiscPC"}, {"DEFSTANDARDCOST", "DefStandardCost"},
                                {"PREFEREDVENDOR", "PreferedVendor", TItemMap::Optional}};
        static const char* const reserves[] = {"RESERVED1", "RESERVED2", "RESERVED3", "RESERVED4", "RESERVED5",
                                               "RESERVED6", "RESERVED7", "RESERVED8", "RESERVED9", "RESERVED10"};
        static const char* const reserveProps[] = {"Reserved1", "Reserved2", "Reserved3", "Reserved4", "Reserved5",
                                                   "Reserved6", "Reserved7", "Reserved8", "Reserved9", "Reserved10"};
        for (int i = 0; i < 10; ++i)
            f.push_back({reserves[i], reserveProps[i]});
        const std::vector<TItemMap> rest{
            {"INVENTORYGLACCNT", "InventoryGLAccntID", TItemMap::NumberText}, {"COGSGLACCNT", "COGSGLAccntID", TItemMap::NumberText},
            {"PURCHASERETGLACCNT", "PurchaseRetGLAccntID", TItemMap::NumberText},
            {"SALESGLACCNT", "SalesGLAccntID", TItemMap::NumberText}, {"SALESRETGLACCNT", "SalesRetGLAccntID", TItemMap::NumberText},
            {"NOTES", "Notes"}, {"PTAXCODES", "PTaxCodes"},
            {"SALESDISCOUNTACCNT", "SalesDiscountAccntID", TItemMap::NumberText},
            {"GOODSTRANSITACCNT", "GoodsTransitAccntID", TItemMap::NumberText},
            {"UNBILLEDACCOUNT", "UnbilledInvAccountID", TItemMap::NumberText},
            {"FIRSTPARENTITEM", "FirstParentItemID", TItemMap::NumberText}, {"WAREHOUSEID", "WarehouseID", TItemMap::Warehouse},
            {"FORMAT_LOGO", "FormatLogo"}, {"WEIGHT", "Weight"}, {"DELIVERYLEADTIME", "DeliveryLeadTime"},
            {"DIMHEIGHT", "DimHeight"}, {"DIMWIDTH", "DimWidth"}, {"DIMDEPTH", "DimDepth"},
            {"CATEGORYID", "CategoryID", TItemMap::Optional}, {"DEPTID", "DeptID", TItemMap::Department},
            {"PROJECTID", "ProjectID", TItemMap::Optional}, {"MANAGESN", "ManageSerialBatch"}, {"FORCESN", "ForceSN"},
            {"DELIVERNOSTOCKSN", "CanDelivWhereNoStok"}, {"SERIALNUMBERTYPE", "SNType"}, {"MANAGEEXPIRED", "ManageExpiredDate"},
            {"QUANTITY", "Quantity", TItemMap::ExportOnly}, {"ONORDER", "OnOrder", TItemMap::ExportOnly},
            {"ONSALES", "OnSales", TItemMap::ExportOnly}, {"COST", "Cost", TItemMap::ExportOnly},
            {"SUSPENDED", "Suspended", TItemMap::ExportOnly}, {"INDENTLEVEL", "IndentLevel", TItemMap::ExportOnly}};
        f.insert(f.end(), rest.begin(), rest.end());
        return f;
    }();
    return fields;
}

} // namespace

TNvItemModule::~TNvItemModule() = default;

const TNvClassInfo& TNvItemModule::ObjectClass() const { return TNvObjItem::ClassInfo(); }

QString TNvItemModule::KindName() const { return ExchangeText::STR_KIND_ITEM.Text(); }

void TNvItemModule::ResolveRecordID()
{
    auto& doc = static_cast<TNvObjItem&>(Document());
    if (doc.GetState() == TNvCustomObjectTable::stInsert) {
        doc.OldItemNo.SetNull();
        return;
    }
    const int transactionID = doc.TransactionID.GetInteger();
    if (doc.GetState() == TNvCustomObjectTable::stNone)
        ExecSQLValues(SQL(), QStringLiteral("select ITEMNO from ITEM where TRANSACTIONID = ?"), {transactionID});
    else
        ExecSQLValues(SQL(), QStringLiteral("select ITEMNO from ITEM where IMPORTEDTRANSACTIONID = ? or (TRANSACTIONID = ? and "
                                            "IMPORTEDTRANSACTIONID is null)"),
                      {transactionID, transactionID});
    const bool found = !SQL().Eof();
    const QString number = found ? SQL().Fields(0).AsString().trimmed() : QString();
    SQL().Close();
    if (!found)
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    doc.OldItemNo.SetText(number);
    doc.ItemNo.SetText(number);
}

void TNvItemModule::OpenCard(const QString& itemNo)
{
    FCard = std::make_unique<TdmItem>(nullptr, 0, itemNo, Context().UserID, Context().Transaction, Context().Database);
    FCard->SetIsRegisterEvent(false);
    FCard->ConnectDatabase(true);
}

void TNvItemModule::RetrieveRecord()
{
    ResolveRecordID();
    OpenCard(static_cast<TNvObjItem&>(Document()).ItemNo.GetText());
}

void TNvItemModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjItem&>(Document());
    if (!doc.ItemType.IsNull() && doc.ItemType.GetValue().toInt() == 3)
        throw EDataModuleException(ExchangeText::STR_GROUP_ITEM_NOT_CARRIED.Text());
    OpenCard(QString());
    FCard->NewItem(doc.ItemType.IsNull() ? 0 : doc.ItemType.GetValue().toInt());
    CopyToFields(FCard->dstItem(), ItemFields(), false);
    // The card keeps no warehouse or department in its record set: they are written beside it.
    const std::optional<Variant> warehouse = MappedWarehouse(doc.WarehouseID);
    const std::optional<Variant> department = MappedDepartment(doc.DeptID);
    FCard->SaveItem();
    const QString number = FCard->dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString().trimmed();
    doc.ItemNo.SetText(number);
    ExecSQLValues(SQL(), QStringLiteral("update ITEM set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = ? where ITEMNO = ?"),
                  {doc.TransactionID.GetValue(), doc.BranchCodeID.IsNull() ? VarNull() : doc.BranchCodeID.GetValue(), number});
    if (warehouse && !warehouse->isNull())
        ExecSQLValues(SQL(), QStringLiteral("update ITEM set WAREHOUSEID = ? where ITEMNO = ?"), {*warehouse, number});
    if (department)
        ExecSQLValues(SQL(), QStringLiteral("update ITEM set DEPTID = ? where ITEMNO = ?"), {*department, number});
}

void TNvItemModule::DeleteRecord()
{
    RetrieveRecord();
    FCard->DeleteItem();
}

void TNvItemModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    const QString number = static_cast<TNvObjItem&>(Document()).ItemNo.GetText();
    OpenCard(number);
    CopyToResult(FCard->dstItem(), ItemFields());
    auto& result = static_cast<TNvObjItem&>(Result());
    ExecSQLValues(SQL(), QStringLiteral("select WAREHOUSEID, DEPTID from ITEM where ITEMNO = ?"), {number});
    const Variant warehouse = SQL().Eof() ? VarNull() : SQL().Fields(0).AsVariant();
    const Variant department = SQL().Eof() ? VarNull() : SQL().Fields(1).AsVariant();
    SQL().Close();
    SetReference(result.WarehouseID, warehouse);
    SetReference(result.DeptID, department);
}

// ------------------------------------------------------------------ branch codes

const TNvClassInfo& TNvBranchCodesModule::ObjectClass() const { return TNvObjBranchCodes::ClassInfo(); }

QString TNvBranchCodesModule::KindName() const { return ExchangeText::STR_KIND_BRANCH.Text(); }

void TNvBranchCodesModule::InsertRecord()
{
    PrepareInsert(false);
    auto& doc = static_cast<TNvObjBranchCodes&>(Document());
    TdmCompany company(nullptr, Context().Database, Context().Transaction, Context().UserID);
    company.RegisterEvents = false;
    company.OpenData();
    company.RefreshBranchCodes();
    TIBDataSet* branches = company.tblBranchCodes();
    branches->Append();
    AssignField(branches->FieldByName(QStringLiteral("BRANCHCODE")), doc.BranchCode);
    AssignField(branches->FieldByName(QStringLiteral("BRANCHNAME")), doc.BranchName);
    branches->Post();
    doc.KeyProperty().SetValue(branches->FieldByName(QStringLiteral("BRANCHCODEID"))->Value());
}

void TNvBranchCodesModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjBranchCodes&>(Result());
    ExecSQLValues(SQL(), QStringLiteral("select BRANCHCODEID, BRANCHCODE, BRANCHNAME from BRANCHCODES where upper(BRANCHCODE) = upper(?)"),
                  {static_cast<TNvObjBranchCodes&>(Document()).BranchCode.GetValue()});
    if (!SQL().Eof()) {
        SetExchangedValue(result.KeyProperty(), SQL().Fields(0).AsVariant());
        SetExchangedValue(result.BranchCode, SQL().Fields(1).AsVariant());
        SetExchangedValue(result.BranchName, SQL().Fields(2).AsVariant());
    }
    SQL().Close();
}

// ------------------------------------------------------------------ salesmen

TNvSalesmanModule::~TNvSalesmanModule() = default;

const TNvClassInfo& TNvSalesmanModule::ObjectClass() const { return TNvObjSalesman::ClassInfo(); }

QString TNvSalesmanModule::KindName() const { return ExchangeText::STR_KIND_SALESMAN.Text(); }

namespace {

struct TSalesmanText {
    QString TSalesmanRecord::*Member;
    const char* Property;
};
const TSalesmanText SalesmanTexts[] = {
    {&TSalesmanRecord::FirstName, "FirstName"},       {&TSalesmanRecord::LastName, "LastName"},
    {&TSalesmanRecord::JobTitle, "JobTitle"},         {&TSalesmanRecord::BusinessPhone, "BusinessPhone"},
    {&TSalesmanRecord::BusinessPhoneExt, "BusinessPhoneExt"}, {&TSalesmanRecord::Cellular, "Cellular"},
    {&TSalesmanRecord::BusinessPhone2, "BusinessPhone2"}, {&TSalesmanRecord::BusinessPhone2Ext, "BusinessPhone2Ext"},
    {&TSalesmanRecord::Fax, "Fax"},                   {&TSalesmanRecord::Pager, "Pager"},
    {&TSalesmanRecord::HomePhone, "HomePhone"},       {&TSalesmanRecord::Email, "Email"},
    {&TSalesmanRecord::Notes, "Notes"},
};

} // namespace

void TNvSalesmanModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FSalesman = std::make_unique<TdmSalesman>(nullptr, Context().Database, Context().Transaction, Context().UserID);
    FSalesman->IsRegisterEvent = false;
    FSalesman->ConnectDatabase();
    FSalesman->OpenSalesman(Document().KeyProperty().GetValue().toInt());
}

void TNvSalesmanModule::InsertRecord()
{
    PrepareInsert();
    RetrieveRecord();
    auto& doc = static_cast<TNvObjSalesman&>(Document());
    FSalesman->Change([&](TSalesmanRecord& s) {
        for (const TSalesmanText& t : SalesmanTexts) {
            TNvObjectProperty& p = PropertyOf(doc, t.Property);
            if (TNvAssignField::IsPresent(p))
                s.*t.Member = p.IsNull() ? QString() : p.GetValue().toString();
        }
        s.TransactionID = 0;
        s.BranchCodeID = doc.BranchCodeID.IsNull() ? 0 : doc.BranchCodeID.GetID();
    });
    for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i)
        if (auto* line = dynamic_cast<TNvObjSalesmanComission*>(doc.Details.ObjectList.GetItem(i));
            line && line->GetState() == TNvCustomObjectTable::stInsert)
            if (auto* range = dynamic_cast<TNvObjComissionRange*>(line->ComissionID.GetLookupObject()))
                FSalesman->AddCommission(range->Code.GetText());
    FSalesman->SaveSalesman();
    doc.KeyProperty().SetValue(FSalesman->Salesman().SalesmanID);
    ExecSQLValues(SQL(), QStringLiteral("update SALESMAN set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = ? where SALESMANID = ?"),
                  {doc.TransactionID.GetValue(), doc.BranchCodeID.IsNull() ? VarNull() : doc.BranchCodeID.GetValue(),
                   FSalesman->Salesman().SalesmanID});
}

void TNvSalesmanModule::DeleteRecord()
{
    RetrieveRecord();
    auto& doc = static_cast<TNvObjSalesman&>(Document());
    SetExchangedValue(doc.FirstName, FSalesman->Salesman().FirstName);
    SetExchangedValue(doc.LastName, FSalesman->Salesman().LastName);
    FSalesman->DeleteSalesman(doc.KeyProperty().GetValue().toInt());
}

void TNvSalesmanModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjSalesman&>(Result());
    FSalesman->OpenSalesman(Document().KeyProperty().GetValue().toInt());
    const TSalesmanRecord& s = FSalesman->Salesman();
    SetExchangedValue(result.KeyProperty(), s.SalesmanID);
    for (const TSalesmanText& t : SalesmanTexts)
        SetExchangedValue(PropertyOf(result, t.Property), s.*t.Member);
    SetExchangedValue(result.Suspended, s.Suspended);
    for (const TSalesmanCommission& c : FSalesman->Commissions()) {
        auto* line = static_cast<TNvObjSalesmanComission*>(result.Details.ObjectList.AddNew());
        line->PrepareXMLKeys();
        if (auto* range = dynamic_cast<TNvObjComissionRange*>(line->ComissionID.GetLookupObject())) {
            range->PrepareXMLKeys();
            SetExchangedValue(range->Code, c.Code);
        }
        SetExchangedValue(line->ComissionID, c.ComissionID);
    }
}

// ------------------------------------------------------------------ registration table

namespace {

template <const TNvMasterCardKind& (*Kind)()>
void RegisterCardModule(const char* moduleName)
{
    TRegisterDMO::Instance().RegisterClass(QString::fromLatin1(moduleName), Kind().ObjectClass().Name,
                                           [](TNvExchangeContext& c) { return std::make_unique<TNvMasterCardModule>(c, Kind()); });
}

} // namespace

void RegisterExchangeModules()
{
    RegisterModule<TNvGLAccntModule, TNvObjGLAccnt>("TNvGLAccntModule");
    RegisterModule<TNvSalesmanModule, TNvObjSalesman>("TNvSalesmanModule");
    RegisterModule<TNvItemModule, TNvObjItem>("TNvItemModule");
    RegisterModule<TNvBranchCodesModule, TNvObjBranchCodes>("TNvBranchCodesModule");
    RegisterCardModule<&CustomerKind>("TNvCustomerModule");
    RegisterCardModule<&VendorKind>("TNvVendorModule");
    RegisterCardModule<&CurrencyKind>("TNvCurrencyModule");
    RegisterCardModule<&TaxKind>("TNvTaxModule");
    RegisterCardModule<&ComissionRangeKind>("TNvComissionRangeModule");
    RegisterCardModule<&CustTypeKind>("TNvCustTypeModule");
    RegisterCardModule<&ItemCategoryKind>("TNvItemCategoryModule");
}
