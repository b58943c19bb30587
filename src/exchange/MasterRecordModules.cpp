/*
 * Carries master records (currencies, taxes, persons, items, accounts, salesmen, branches and
 * others) between exchange documents and the database, working through the data modules that own
 * those records. An insert opens such a module, copies the document's properties into it, saves,
 * and records the sender's transaction and branch beside the new row. CompleteResult then reads
 * the stored record back into the result document. Simple kinds share TNvMasterCardModule, steered
 * by a TNvMasterCardKind with its field map; accounts, items, price adjustments, branches and
 * salesmen have classes of their own. The key or number written back into the document after a
 * save is what CompleteResult opens, so that step must not be dropped.
 */
#include "exchange/MasterRecordModules.h"
#include "exchange/ExchangeText.h"
#include "exchange/InventoryMovementModules.h"
#include "exchange/JobCostModules.h"
#include "exchange/ProjectModules.h"
#include "exchange/ProductionMasterModules.h"
#include "exchange/PurchaseDocumentModules.h"
#include "exchange/ReturnModules.h"
#include "exchange/SalesDocumentModules.h"
#include "exchange/SettlementModules.h"
#include "exchange/VoucherModules.h"

#include "core/MasterRecordDM.h"
#include "inventory/AssemblyDM.h"
#include "inventory/ItemCategoryDM.h"
#include "inventory/MaterialStdCostDM.h"
#include "inventory/ItemDM.h"
#include "ledger/GLAccountDM.h"
#include "model/objects/NvObjGLAccnt.h"
#include "model/objects/NvObjCurrency.h"
#include "model/objects/NvObjCustType.h"
#include "model/objects/NvObjItem.h"
#include "model/objects/NvObjItemAdj.h"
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

#include <utility>

namespace {

using TKind = TNvMasterCardKind;
using TMap = TNvMasterCardKind::TFieldMap;

// Gives null when the card's data set has no such column. Callers that may meet a kind without the
// column test the result; the others rely on the column being there.
TField* FieldOf(TMasterRecordDM& card, const char* name) { return card.DataSet()->FindField(QString::fromLatin1(name)); }

// Looks a property up by the name given in a field table. A name that the object's class does not
// have is a mistake in the table, so it is asserted with both names in the message instead of
// being skipped.
TNvObjectProperty& PropertyOf(TNvObject& obj, const char* name)
{
    TNvObjectProperty* p = obj.PropertyByName(QString::fromLatin1(name));
    NvAssert(p != nullptr, QStringLiteral("No property %1 in %2").arg(QString::fromLatin1(name), obj.ClassName()));
    return *p;
}

// Builds the factory a kind uses to create its data module. The branch is chosen at compile time
// because the constructors take the same things in different orders: the id is the fourth argument
// for a tax or person, the fifth for a commission range and the sixth for the rest. A new card
// class with yet another order needs its own branch, since several neighbouring arguments are
// plain integers and a wrong order could still compile.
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

// Pairs each person column with its document property. The two tables are built once, on first
// use, and handed out by reference; WithPersonReserves works on a copy, so the shared lists stay
// as they are.
const std::vector<TMap>& PersonFields(bool customer)
{
    // Beyond the columns shared with vendors, customers have the salesman, customer type, message,
    // statement, credit limit, price level and discount columns.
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
    // The vendor list differs from the customer list in more than length: BILLTOONLY is a plain
    // field here but Optional for customers, and DEFAULTINVDESCRIPTION exists for vendors alone. A
    // change to a shared column has to be made in both lists.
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
    // Column and property names are paired by position, so both arrays must keep the same ten
    // entries in the same order: index 2 ties CHRRESERVED3 to ChrReserved3.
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
    // The initializers are positional: object class, name text, card factory, key column, field
    // map, and the property that holds the record's number. The kind is a static object, so one
    // instance with one address serves the whole program run.
    static const TKind kind{&TNvObjCurrency::ClassInfo, &ExchangeText::STR_KIND_CURRENCY, CardOf<TdmCurrency>(), "CURRENCYID",
                            {{"CURRENCYNAME", "CurrencyName"}, {"EXCHANGERATE", "ExchangeRate"}, {"COUNTRYNAME", "CountryName"},
                             {"CURRENCYSYMBOL", "CurrencySymbol"}, {"EXCHANGERATETYPE", "ExchangeRateType"}},
                            "CurrencyName"};
    return kind;
}

// Both tax accounts are references to ledger accounts: TAXGLACCOUNT travels as TaxGLAccountID and
// PTAXGLACCOUNT as PTaxGLAccountID.
const TNvMasterCardKind& TaxKind()
{
    static const TKind kind{&TNvObjTax::ClassInfo, &ExchangeText::STR_KIND_TAX, CardOf<TdmTax>(), "TAXID",
                            {{"TAXCODE", "TaxCode"}, {"TAXNAME", "TaxName"}, {"TAXDESCRIPTION", "TaxDescription"}, {"RATE", "Rate"},
                             {"TAXGLACCOUNT", "TaxGLAccountID"}, {"PTAXGLACCOUNT", "PTaxGLAccountID"}},
                            "TaxCode"};
    return kind;
}

// Updates are marked Ignored: an update document opens the range here, changes nothing and does
// not fail. A range altered at the sender therefore keeps its old amounts in this database.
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

// Names Applied explicitly, so UpdateRecord copies a changed type name into the existing row and
// saves it.
const TNvMasterCardKind& CustTypeKind()
{
    static const TKind kind{&TNvObjCustType::ClassInfo, &ExchangeText::STR_KIND_CUSTOMER_TYPE, CardOf<TdmCusType>(),
                            "CUSTOMERTYPEID", {{"TYPENAME", "TypeName"}}, "TypeName", TKind::TUpdate::Applied};
    return kind;
}

// A customer is found again by PersonNo, brings its contacts along, and can be reopened on another
// record, which lets one card serve several documents in a row.
const TNvMasterCardKind& CustomerKind()
{
    static const TKind kind = [] {
        TKind k{&TNvObjCustomer::ClassInfo, &ExchangeText::STR_KIND_CUSTOMER, CardOf<TdmCustomer>(), "ID",
                WithPersonReserves(PersonFields(true)), "PersonNo"};
        k.Contacts = true;
        // The downcast holds because this kind's factory creates a TdmCustomer, which is a
        // TdmPerson. A kind whose card is not a person must not take over this function.
        k.Reopen = [](TMasterRecordDM& card, int id, bool toChange) { static_cast<TdmPerson&>(card).OpenRecord(id, toChange); };
        return k;
    }();
    return kind;
}

// Same arrangement as for customers, with the vendor field list and card. The two kinds are
// separate static objects, so a kept customer card is stored under a different key from a vendor
// card.
const TNvMasterCardKind& VendorKind()
{
    static const TKind kind = [] {
        TKind k{&TNvObjVendor::ClassInfo, &ExchangeText::STR_KIND_VENDOR, CardOf<TdmVendor>(), "ID",
                WithPersonReserves(PersonFields(false)), "PersonNo"};
        k.Contacts = true;
        k.Reopen = [](TMasterRecordDM& card, int id, bool toChange) { static_cast<TdmPerson&>(card).OpenRecord(id, toChange); };
        return k;
    }();
    return kind;
}

// Besides ignoring updates, this kind sets the two flags that follow the update mode. They are
// given by position, so a member added to TNvMasterCardKind before them would silently shift their
// meaning.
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

// Defined here and not in the header because destroying the card needs its complete type.
TNvMasterCardModule::~TNvMasterCardModule() = default;

// The kind holds a pointer to the text, not the text itself, so the wording is fetched at the
// moment it is asked for.
QString TNvMasterCardModule::KindName() const { return FKind.KindName->Text(); }

// Opens the card on the record named by the document's key, either by reopening a card kept from
// the previous document or by building a new one. Insert, update and delete all go through here,
// so each of them may rely on FCard being set afterwards.
void TNvMasterCardModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    const int id = Document().KeyProperty().GetValue().toInt();
    // Only a kind with a Reopen function may take a card from the cache, because the reused card
    // must later be moved to the new record by that function. Context().Cards may be null, and
    // then each document gets a fresh card.
    if (FKind.Reopen && Context().Cards)
        FCard = Context().Cards->Take(&FKind);
    const bool reused = FCard != nullptr;
    if (!reused) {
        FCard = FKind.CreateCard(Context(), id);
        FCard->SetIgnoreEvent(true);
    }
    // A new person arriving with its number does not look for the series' next free one.
    if (auto* person = dynamic_cast<TdmPerson*>(FCard.get()))
        if (TNvObjectProperty* number = Document().PropertyByName(QStringLiteral("PersonNo")))
            person->ProposeNumber = id > 0 || number->IsNull() || number->GetValue().toString().trimmed().isEmpty();
    // Any state but stNone means that the record is going to be changed, so an export opens the
    // person for reading and an import opens it for writing.
    if (reused)
        FKind.Reopen(*FCard, id, Document().GetState() != TNvCustomObjectTable::stNone);
    else
        FCard->OpenData();
}

// Hands the card to the cache when its kind can reopen it; otherwise the cache is reset. Three
// customers in a row can share one card, while a currency between them makes the next customer
// start with a new one. FCard is empty after the move, so call this once the module has finished
// with its card.
void TNvMasterCardModule::KeepForNext(TNvModuleCache& cards)
{
    if (FKind.Reopen && FCard)
        cards.Keep(&FKind, std::move(FCard));
    else
        cards.Reset();
}

// Enters the document as a new record. The exchange columns and contacts go in before SaveRecord
// so that they belong to the same save, and the key is read from the card afterwards, because the
// document cannot know the key this database gives.
void TNvMasterCardModule::InsertRecord()
{
    PrepareInsert();
    RetrieveRecord();
    TIBDataSet* ds = FCard->DataSet();
    // A card opened without a record may already stand in insert state; a second Insert would
    // start another row over the one just prepared.
    if (ds->State() != TDataSetState::dsInsert)
        ds->Insert();
    CopyToFields(*ds, FKind.Fields, false);
    // Used without a null check: the data set of each kind served by this module must have
    // IMPORTEDTRANSACTIONID. BRANCHCODEID below may be absent from a kind's table and is then left
    // out. Later updates and deletions find the record through these marks.
    FieldOf(*FCard, "IMPORTEDTRANSACTIONID")->SetValue(Document().TransactionID.GetValue());
    if (TField* branch = FieldOf(*FCard, "BRANCHCODEID"))
        branch->SetValue(Document().BranchCodeID.IsNull() ? VarNull() : Document().BranchCodeID.GetValue());
    if (FKind.Contacts)
        InsertContacts();
    FCard->SaveRecord();
    FChanged = true;
    // Must follow SaveRecord. CompleteResult loads the record by this key and would otherwise look
    // for the sender's.
    Document().KeyProperty().SetValue(FieldOf(*FCard, FKind.KeyField)->Value());
}

// Three outcomes, chosen by the kind: Refused goes to the base class, Ignored leaves the record
// untouched, and otherwise the document's fields are copied over the stored row and saved.
void TNvMasterCardModule::UpdateRecord()
{
    if (FKind.Update == TKind::TUpdate::Refused)
        TNvDataModuleObject::UpdateRecord();
    // Comes before the Ignored test on purpose: CompleteResult reads from FCard even when nothing
    // was changed, so the card has to be open in that case too.
    RetrieveRecord();
    if (FKind.Update == TKind::TUpdate::Ignored)
        return;
    FCard->DataSet()->Edit();
    CopyToFields(*FCard->DataSet(), FKind.Fields, true);
    FCard->SaveRecord();
    FChanged = true;
}

// Deletes the local record that the document's transaction stands for. A kind without deletion
// passes to the base class, and a kind that ignores deletions returns before any card is opened.
void TNvMasterCardModule::DeleteRecord()
{
    if (!FKind.Delete)
        TNvDataModuleObject::DeleteRecord();
    if (FKind.DeleteIgnored)
        return;
    RetrieveRecord();
    // An empty data set means the key led to no row. Stopping here keeps the card's delete from
    // running without a record.
    if (FCard->DataSet()->IsEmpty())
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    // Finds the column behind the kind's number property by searching the field map; for a
    // customer "PersonNo" leads to PERSONNO. The names are compared as text, since equal literals
    // need not share an address. The number is copied into the document now because the row is
    // gone after the deletion, and the document may hold only the sender's number.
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

// Fills the result from the card, so the answer shows what is stored and not what was sent. It
// needs the card opened by one of the record methods before it.
void TNvMasterCardModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    // A record only read (an export) is shown as the card opened it; a written one is read
    // again for what the database made of it.
    const int key = Document().KeyProperty().GetValue().toInt();
    // Reads again after a write, or when the card stands on another record. A plain export meets
    // neither condition and is spared a second read.
    if (FChanged || FCard->RecordID() != key)
        FCard->LoadRecord(key);
    AssignProperty(Result().KeyProperty(), FieldOf(*FCard, FKind.KeyField));
    CopyToResult(*FCard->DataSet(), FKind.Fields);
    if (FKind.Contacts)
        ExportContacts();
}

namespace {

// Paired with ContactProperties by position, thirteen entries each. The loops take their length
// from this array, so an entry added here without its partner would read past the end of the other
// one.
const char* const ContactFields[] = {"LASTNAME", "FIRSTNAME", "JOBTITLE", "EMAIL", "BUSINESSPHONE", "BUSINESSPHONEEXT",
                                     "BUSINESSPHONE2", "BUSINESSPHONE2EXT", "HOMEPHONE", "FAX", "CELLULAR", "PAGER", "NOTES"};
const char* const ContactProperties[] = {"LastName", "FirstName", "JobTitle", "Email", "BusinessPhone", "BusinessPhoneExt",
                                         "BusinessPhone2", "BusinessPhone2Ext", "HomePhone", "Fax", "Cellular", "Pager", "Notes"};

} // namespace

// Adds the document's new contacts to a person that is still being inserted. It returns without
// doing anything for a card or document that is not a person, and InsertRecord calls it before
// SaveRecord.
void TNvMasterCardModule::InsertContacts()
{
    auto* person = dynamic_cast<TdmPerson*>(FCard.get());
    auto* doc = dynamic_cast<TNvObjPersonData*>(&Document());
    if (!person || !doc)
        return;
    std::vector<TNvObjContact*> contacts;
    // The object list counts from 1. Lines in any state but stInsert are passed over, as they do
    // not describe a contact to add.
    for (int i = 1; i <= doc->ContactList.ObjectList.Count(); ++i)
        if (auto* c = dynamic_cast<TNvObjContact*>(doc->ContactList.ObjectList.GetItem(i)); c && c->GetState() == TNvCustomObjectTable::stInsert)
            contacts.push_back(c);
    // Leaving here spares a person without contacts the early post; it is then stored by the
    // normal save alone.
    if (contacts.empty())
        return;
    // The new person is posted first (without its save work) so that its contacts can name it;
    // the save below saves it as the new person it still is.
    person->PostNewKeepOpen();
    // The contact rows are opened again after the post, so that the set belongs to the person just
    // stored before rows are appended to it.
    person->ReopenContacts();
    TIBDataSet* rows = person->Contacts();
    for (TNvObjContact* c : contacts) {
        rows->Append();
        for (size_t k = 0; k < std::size(ContactFields); ++k)
            AssignField(rows->FieldByName(QString::fromLatin1(ContactFields[k])), PropertyOf(*c, ContactProperties[k]));
        rows->Post();
    }
}

// Writes each stored contact into the result as a new line, with its own key and ContactID besides
// the thirteen shared fields.
void TNvMasterCardModule::ExportContacts()
{
    auto* person = dynamic_cast<TdmPerson*>(FCard.get());
    auto* result = dynamic_cast<TNvObjPersonData*>(&Result());
    if (!person || !result)
        return;
    // The card opened on the record read its contacts with it; a record written here is read
    // again.
    if (FChanged)
        person->ReopenContacts();
    TIBDataSet* rows = person->Contacts();
    for (rows->First(); !rows->Eof(); rows->Next()) {
        auto* c = static_cast<TNvObjContact*>(result->ContactList.ObjectList.AddNew());
        // Done right after AddNew and before any value is set, as with each line object built in
        // this unit.
        c->PrepareXMLKeys();
        // A contact is new wherever its person arrives.
        c->SetState(TNvCustomObjectTable::stInsert);
        AssignProperty(c->KeyProperty(), rows->FieldByName(QStringLiteral("ID")));
        AssignProperty(c->ContactID, rows->FieldByName(QStringLiteral("CONTACTID")));
        for (size_t k = 0; k < std::size(ContactFields); ++k)
            AssignProperty(PropertyOf(*c, ContactProperties[k]), rows->FieldByName(QString::fromLatin1(ContactFields[k])));
    }
}

// ------------------------------------------------------------------ ledger accounts

TNvGLAccntModule::~TNvGLAccntModule() = default;

const TNvClassInfo& TNvGLAccntModule::ObjectClass() const { return TNvObjGLAccnt::ClassInfo(); }

QString TNvGLAccntModule::KindName() const { return ExchangeText::STR_KIND_ACCOUNT.Text(); }

// Replaces the sender's account number by the number the account has here, found through the
// transaction. A new account has nothing to find, so its number stays as sent and only the old
// number is cleared.
void TNvGLAccntModule::ResolveRecordID()
{
    auto& doc = static_cast<TNvObjGLAccnt&>(Document());
    if (doc.GetState() == TNvCustomObjectTable::stInsert) {
        doc.OldAccountNo.SetNull();
        return;
    }
    const int transactionID = doc.TransactionID.GetInteger();
    TIBSQL& q = SQL();
    // A change or deletion speaks of the sender's transaction, so the account is looked up by
    // SentTransactionCondition, whose two parameters both take that transaction. Any other state
    // reads this database's own TRANSACTIONID. Mixing the two could hit an unrelated account that
    // happens to carry the same transaction number.
    if (doc.GetState() == TNvCustomObjectTable::stDelete || doc.GetState() == TNvCustomObjectTable::stUpdate)
        ExecSQLValues(q, QStringLiteral("select GLACCOUNT from GLACCNT where ") + SentTransactionCondition(),
                      {transactionID, transactionID});
    else
        ExecSQLValues(q, QStringLiteral("select GLACCOUNT from GLACCNT where TRANSACTIONID = ?"), {transactionID});
    const bool found = !q.Eof();
    const QString number = found ? q.Fields(0).AsString().trimmed() : QString();
    // The shared query is closed before the possible throw; number and found were copied out first
    // because its fields cannot be read afterwards.
    q.Close();
    if (!found)
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    doc.OldAccountNo.SetText(number);
    doc.AccountNo.SetText(number);
}

// Creates a fresh chart module for the given account and drops the previous one, so pointers or
// references into the old chart's data set are invalid afterwards. An empty number opens the chart
// without a particular account, as InsertRecord does before NewAccount.
void TNvGLAccntModule::OpenChart(const QString& accountNo)
{
    FChart = std::make_unique<TdmGLAccount>(nullptr, 0, Context().UserID, accountNo, Context().Transaction, Context().Database);
    // These switches are set before the database is attached. The chart's rules stay in force for
    // imported accounts, but no confirmation is asked, since an exchange has no one to answer it.
    FChart->ApplyRules = true;
    FChart->AskDeleteConfirmation = false;
    FChart->IsRegisterEvent = false;
    FChart->AttachDatabase(true);
}

// Resolving comes first: it rewrites AccountNo to the local number, and the chart is opened with
// that.
void TNvGLAccntModule::RetrieveRecord()
{
    ResolveRecordID();
    OpenChart(static_cast<TNvObjGLAccnt&>(Document()).AccountNo.GetText());
}

// Enters the account through the chart, which applies its rules on SaveAccount. The number is read
// back after the save and stored in the document, because the exchange columns below and
// CompleteResult both address the account by it.
void TNvGLAccntModule::InsertRecord()
{
    PrepareInsert();
    auto& doc = static_cast<TNvObjGLAccnt&>(Document());
    OpenChart(QString());
    FChart->NewAccount();
    TDataSet& ds = FChart->tblGLAccnt();
    // A blank number is not assigned, so whatever NewAccount put into GLACCOUNT remains.
    if (!doc.AccountNo.IsNull() && !doc.AccountNo.GetText().trimmed().isEmpty())
        AssignField(ds.FieldByName(QStringLiteral("GLACCOUNT")), doc.AccountNo);
    static const std::pair<const char*, const char*> fields[] = {
        {"CURRENCYID", "CurrencyID"},     {"ACCOUNTNAME", "AccountName"},   {"ACCOUNTTYPE", "AccountType"},
        {"SUBACCOUNT", "SubAccount"},     {"PARENTACCOUNT", "ParentAccountID"}, {"MEMO", "Memo"},
        {"INDENTLEVEL", "IndentLevel"}, {"ISFISCAL", "IsFiscal"}};
    // Columns the chart's data set lacks are skipped, but a property name missing from the
    // document class fails in PropertyOf. The parent account is set here as an ordinary reference,
    // unlike the first parent below.
    for (const auto& [field, property] : fields)
        if (TField* f = ds.FindField(QString::fromLatin1(field)))
            AssignField(f, PropertyOf(doc, property));
    // The first parent travels as a number the chart itself checks (the account may be its own
    // first parent, not stored yet).
    if (TField* f = ds.FindField(QStringLiteral("FIRSTPARENTACCOUNT")); f && TNvAssignField::IsPresent(doc.FirstParentAccountID))
        if (auto* first = dynamic_cast<TNvObjGLAccnt*>(doc.FirstParentAccountID.GetLookupObject());
            first && !first->AccountNo.IsNull() && !first->AccountNo.GetText().trimmed().isEmpty())
            f->SetAsString(first->AccountNo.GetText().trimmed());
    // Nothing may be assigned to the row after this call. The update that follows needs the stored
    // account, so it cannot be moved up.
    FChart->SaveAccount();
    doc.AccountNo.SetText(ds.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().trimmed());
    // The chart's record holds no exchange columns: the sender's transaction and branch are
    // written beside it, in the same transaction.
    ExecSQLValues(SQL(), QStringLiteral("update GLACCNT set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = ? where GLACCOUNT = ?"),
                  {doc.TransactionID.GetValue(), doc.BranchCodeID.IsNull() ? VarNull() : doc.BranchCodeID.GetValue(),
                   doc.AccountNo.GetText()});
}

// Takes the account found through the sender's transaction and lets the chart delete it, so the
// chart's own checks decide whether it may go.
void TNvGLAccntModule::DeleteRecord()
{
    RetrieveRecord();
    FChart->DeleteAccount();
}

// Opens the chart once more on the document's number, which after an insert is the one just saved,
// and copies the stored account out. FIRSTPARENTACCOUNT and SUSPENDED are in this list but not in
// the insert's list: the first is entered there by a separate step, the second is not taken over
// from a sender.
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
// Serves both directions: InsertRecord copies through it into the card, CompleteResult out of it.
// Several names differ between column and property (RATIO2 and UnitRatio2, MANAGESN and
// ManageSerialBatch), so neither can be derived from the other.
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
        // Ten custom fields paired by position with the property names below; both arrays must
        // stay in step with the loop's fixed count.
        static const char* const reserves[] = {"RESERVED1", "RESERVED2", "RESERVED3", "RESERVED4", "RESERVED5",
                                               "RESERVED6", "RESERVED7", "RESERVED8", "RESERVED9", "RESERVED10"};
        static const char* const reserveProps[] = {"Reserved1", "Reserved2", "Reserved3", "Reserved4", "Reserved5",
                                                   "Reserved6", "Reserved7", "Reserved8", "Reserved9", "Reserved10"};
        for (int i = 0; i < 10; ++i)
            f.push_back({reserves[i], reserveProps[i]});
        // The mode on an entry tells how its value is carried. Accounts and parent items are
        // marked NumberText, while warehouse and department have modes of their own. Quantities,
        // cost, the suspended mark and the indent level are ExportOnly: they go out with the item,
        // but an import must not overwrite them, as stock and cost follow from this database's own
        // movements.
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

// Works as for ledger accounts: the item is found by transaction, never by the sender's item
// number, and both OldItemNo and ItemNo are set to the local number. Reading uses the local
// TRANSACTIONID, any other state except insert the sender's. For an insert OldItemNo is cleared
// and ItemNo stays as sent.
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
        ExecSQLValues(SQL(), QStringLiteral("select ITEMNO from ITEM where ") + SentTransactionCondition(),
                      {transactionID, transactionID});
    const bool found = !SQL().Eof();
    const QString number = found ? SQL().Fields(0).AsString().trimmed() : QString();
    SQL().Close();
    if (!found)
        throw EDataModuleException(Format(ExchangeText::STR_NOT_FOUND.Text(), {QStringLiteral("Data")}));
    doc.OldItemNo.SetText(number);
    doc.ItemNo.SetText(number);
}

// Replaces any open card with a new one on the given item; an empty number is used for a card that
// will take a new item. References obtained from the former card's data set do not survive this
// call.
void TNvItemModule::OpenCard(const QString& itemNo)
{
    FCard = std::make_unique<TdmItem>(nullptr, 0, itemNo, Context().UserID, Context().Transaction, Context().Database);
    FCard->SetIsRegisterEvent(false);
    // An import asks nothing: opening stock without the serial numbers its item needs is refused.
    FCard->OpeningBalance().OnShowMessage = {};
    FCard->ConnectDatabase(true);
}

// Decides between the two ways an item is handled: type 3 is a group kept by TdmAssembly, any
// other type goes to the item card. The stored type wins over the document's whenever OldItemNo
// names an existing row. If ITEM holds type 3 and the document says 0, the answer is true; with
// OldItemNo empty or unknown here, the document decides.
bool TNvItemModule::IsGroupItem()
{
    auto& doc = static_cast<TNvObjItem&>(Document());
    const bool documentSays = !doc.ItemType.IsNull() && doc.ItemType.GetValue().toInt() == 3;
    if (doc.OldItemNo.IsNull() || doc.OldItemNo.GetText().trimmed().isEmpty())
        return documentSays;
    ExecSQLValues(SQL(), QStringLiteral("select ITEMTYPE from ITEM where ITEMNO = ?"), {doc.OldItemNo.GetText().trimmed()});
    const bool stored = !SQL().Eof();
    const bool group = stored && SQL().Fields(0).AsVariant().toInt() == 3;
    SQL().Close();
    return stored ? group : documentSays;
}

// Must resolve before it asks for the type, because IsGroupItem reads the row named by the
// OldItemNo that resolving sets. Afterwards either FGroup or FCard holds the item.
void TNvItemModule::RetrieveRecord()
{
    ResolveRecordID();
    const QString number = static_cast<TNvObjItem&>(Document()).ItemNo.GetText();
    if (IsGroupItem()) {
        FGroup = std::make_unique<TdmAssembly>(nullptr, Context().UserID, number, Context().Transaction, Context().Database);
        FGroup->ConnectDatabase();
    } else {
        OpenCard(number);
    }
}

// Collects the commission ranges of the document's new lines in one of two forms. Given a codes
// list, it fills that with the codes and returns an empty list; without one, it resolves each
// range to its local id and returns the ids. Lines without a code are skipped in both forms.
QList<int> TNvItemModule::DocumentCommissions(QStringList* codes)
{
    auto& doc = static_cast<TNvObjItem&>(Document());
    QList<int> ids;
    for (int i = 1; i <= doc.DetailsComm.ObjectList.Count(); ++i) {
        auto* line = dynamic_cast<TNvObjItemComission*>(doc.DetailsComm.ObjectList.GetItem(i));
        if (!line || line->GetState() != TNvCustomObjectTable::stInsert || TNvAssignField::KeyText(line->ComissionID).isEmpty())
            continue;
        if (codes) {
            *codes << TNvAssignField::KeyText(line->ComissionID);
            continue;
        }
        // The id in the document belongs to the sender, so it is resolved to the local range
        // before it is read.
        Assign().ResolveLookup(line->ComissionID);
        ids << line->ComissionID.GetValue().toInt();
    }
    return ids;
}

// Shared by the ordinary and the group export. Commission lines go out in insert state because the
// import takes no others.
void TNvItemModule::AddResultCommission(int comissionID)
{
    auto& result = static_cast<TNvObjItem&>(Result());
    auto* line = static_cast<TNvObjItemComission*>(result.DetailsComm.ObjectList.AddNew());
    line->PrepareXMLKeys();
    line->SetState(TNvCustomObjectTable::stInsert);
    SetReference(line->ComissionID, comissionID);
}

// Builds a group in the assembly module and saves it there. Members and commissions are added
// before SaveGroup, which stores the whole; the exchange columns follow in a separate update once
// the number is final.
void TNvItemModule::InsertGroupItem()
{
    auto& doc = static_cast<TNvObjItem&>(Document());
    FGroup = std::make_unique<TdmAssembly>(nullptr, Context().UserID, QString(), Context().Transaction, Context().Database);
    FGroup->ConnectDatabase();
    TdmAssembly& g = *FGroup;
    // These three helpers keep one distinction: a property missing from the document leaves the
    // assembly's own default, while one present but null clears the value.
    const auto text = [](TNvObjectProperty& p, QString& into) {
        if (TNvAssignField::IsPresent(p))
            into = p.IsNull() ? QString() : p.GetValue().toString().trimmed();
    };
    const auto money = [](TNvCurrencyProperty& p, Currency& into) {
        if (TNvAssignField::IsPresent(p))
            into = p.IsNull() ? Currency() : p.GetCurrency();
    };
    const auto account = [](TNvLookupProperty& p, QString& into) {
        if (TNvAssignField::IsPresent(p))
            into = TNvAssignField::KeyText(p);
    };
    // A group without a number takes the one the numbering proposed.
    if (QString number; text(doc.ItemNo, number), !number.isEmpty())
        g.ItemNo = number;
    text(doc.ItemDescription, g.Description);
    text(doc.TaxCodes, g.TaxCodes);
    text(doc.Unit1, g.Unit1);
    money(doc.UnitPrice, g.UnitPrice);
    // The document counts prices from 1 and the array holds the second to the fifth, so UnitPrice2
    // goes to index 0 and UnitPrice5 to index 3.
    money(doc.UnitPrice2, g.OtherPrices[0]);
    money(doc.UnitPrice3, g.OtherPrices[1]);
    money(doc.UnitPrice4, g.OtherPrices[2]);
    money(doc.UnitPrice5, g.OtherPrices[3]);
    // The group keeps its "members printed" switch in the minimum quantity and its automatic
    // cost in the import duty type.
    if (TNvAssignField::IsPresent(doc.MinimumQty))
        g.SetPrintMembers(!doc.MinimumQty.IsNull() && doc.MinimumQty.GetCurrency().Raw() != 0);
    if (TNvAssignField::IsPresent(doc.AutoCalcGroupCost))
        g.AutoCalc = !doc.AutoCalcGroupCost.IsNull() && doc.AutoCalcGroupCost.GetValue().toInt() == 1;
    account(doc.SalesGLAccntID, g.SalesAccount);
    account(doc.SalesRetGLAccntID, g.SalesReturnAccount);
    account(doc.SalesDiscountAccntID, g.SalesDiscountAccount);
    // The members through the grouping's own checks: a member this file lacks, or one that is
    // suspended or a parent, refuses the group naming the member.
    for (int i = 1; i <= doc.DetailsGroup.ObjectList.Count(); ++i) {
        auto* line = dynamic_cast<TNvObjGrouping*>(doc.DetailsGroup.ObjectList.GetItem(i));
        if (!line || line->GetState() != TNvCustomObjectTable::stInsert)
            continue;
        // A line without a quantity is added with zero. The unit check below relies on AddMember
        // having put this member at the end of Members.
        g.AddMember(TNvAssignField::KeyText(line->ItemID), line->Quantity.IsNull() ? Currency() : line->Quantity.GetCurrency());
        const QString unit = line->ItemUnit.IsNull() ? QString() : line->ItemUnit.GetText().trimmed();
        // The unit is set only when the document names one that differs from the unit AddMember
        // gave. After the third member the size is 3, so index 2 is changed.
        if (!unit.isEmpty() && unit != g.Members.back().ItemUnit)
            g.SetMemberUnit(int(g.Members.size()) - 1, unit);
    }
    QStringList codes;
    // Groups take commission codes and not ids, so the list form is used and the returned ids are
    // of no interest.
    DocumentCommissions(&codes);
    for (const QString& code : codes)
        g.AddCommission(code);
    g.SaveGroup();
    // The number may have come from the numbering, so it is copied back for the result, which
    // reopens the group by it.
    doc.ItemNo.SetText(g.ItemNo);
    ExecSQLValues(SQL(), QStringLiteral("update ITEM set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = ? where ITEMNO = ?"),
                  {doc.TransactionID.GetValue(), doc.BranchCodeID.IsNull() ? VarNull() : doc.BranchCodeID.GetValue(), g.ItemNo});
}

// Reads the group anew from the database and writes it to the result. It stands in for the base
// class's CompleteResult, which is not called for groups, so the transaction is set here as well.
void TNvItemModule::ExportGroupItem()
{
    auto& result = static_cast<TNvObjItem&>(Result());
    const QString number = static_cast<TNvObjItem&>(Document()).ItemNo.GetText().trimmed();
    // An import or a read has left FGroup in place, and it is then reopened by number, which also
    // replaces the values as entered by the values as stored.
    if (!FGroup) {
        FGroup = std::make_unique<TdmAssembly>(nullptr, Context().UserID, number, Context().Transaction, Context().Database);
        FGroup->ConnectDatabase();
    } else {
        FGroup->OpenGroup(number);
    }
    const TdmAssembly& g = *FGroup;
    const auto money = [](const Currency& c) { return Variant::fromValue(c); };
    // An empty text goes out as null, so that the receiver sees no value instead of an empty one.
    const auto text = [](const QString& t) { return t.isEmpty() ? VarNull() : Variant(t); };
    SetExchangedValue(result.TransactionID, g.TransactionID());
    SetExchangedValue(result.ItemNo, g.ItemNo);
    SetExchangedValue(result.ItemDescription, g.Description);
    SetExchangedValue(result.ItemType, 3);
    SetExchangedValue(result.TaxCodes, text(g.TaxCodes));
    SetExchangedValue(result.Unit1, text(g.Unit1));
    SetExchangedValue(result.UnitPrice, money(g.UnitPrice));
    SetExchangedValue(result.UnitPrice2, money(g.OtherPrices[0]));
    SetExchangedValue(result.UnitPrice3, money(g.OtherPrices[1]));
    SetExchangedValue(result.UnitPrice4, money(g.OtherPrices[2]));
    SetExchangedValue(result.UnitPrice5, money(g.OtherPrices[3]));
    SetExchangedValue(result.MinimumQty, money(Currency(g.PrintMembers() ? 1 : 0)));
    SetExchangedValue(result.AutoCalcGroupCost, g.AutoCalc ? 1 : 0);
    SetExchangedValue(result.Suspended, g.Suspended);
    SetReference(result.SalesGLAccntID, text(g.SalesAccount));
    SetReference(result.SalesRetGLAccntID, text(g.SalesReturnAccount));
    SetReference(result.SalesDiscountAccntID, text(g.SalesDiscountAccount));
    for (const TGroupMember& m : g.Members) {
        auto* line = static_cast<TNvObjGrouping*>(result.DetailsGroup.ObjectList.AddNew());
        line->PrepareXMLKeys();
        line->SetState(TNvCustomObjectTable::stInsert);
        SetExchangedValue(line->Seq, m.Seq);
        SetReference(line->ItemID, m.ItemNo);
        // The member's description is cut to 40 characters: of one with 55, the last 15 do not
        // travel. Nothing is lost for an import here, as InsertGroupItem does not read the line's
        // description.
        SetExchangedValue(line->Description, text(m.Description.left(40)));
        SetExchangedValue(line->Quantity, money(m.Quantity));
        SetExchangedValue(line->ItemUnit, text(m.ItemUnit));
    }
    for (const TGroupCommission& c : g.Commissions)
        AddResultCommission(c.ComissionID);
}

// Chooses between passing the item over, building a group, and entering an ordinary item through
// the item card. In the last two cases the number the save produced ends up in the document.
void TNvItemModule::InsertRecord()
{
    auto& doc = static_cast<TNvObjItem&>(Document());
    // The program's own items (the down payment "-1", the opening balance "0") are made by each
    // file when a document of its own needs them: none is taken from another file.
    FPassedOver = false;
    if (const QString number = doc.ItemNo.GetText().trimmed(); number == QLatin1String("-1") || number == QLatin1String("0")) {
        FPassedOver = true;
        return;
    }
    PrepareInsert();
    // Without an old number IsGroupItem goes by the document's type alone. A number left over from
    // the sender could otherwise pick up the type of a different item stored here.
    doc.OldItemNo.SetNull();
    if (IsGroupItem()) {
        InsertGroupItem();
        return;
    }
    OpenCard(QString());
    // The type is passed first because the card prepares the new row for it; a document without a
    // type gets 0. The field map then copies the rest over that row.
    FCard->NewItem(doc.ItemType.IsNull() ? 0 : doc.ItemType.GetValue().toInt());
    CopyToFields(FCard->dstItem(), ItemFields(), false);
    FCard->SetCommissions(DocumentCommissions());
    // The card keeps no warehouse or department in its record set: they are written beside it.
    const std::optional<Variant> warehouse = MappedWarehouse(doc.WarehouseID);
    const std::optional<Variant> department = MappedDepartment(doc.DeptID);
    FCard->SaveItem();
    const QString number = FCard->dstItem().FieldByName(QStringLiteral("ITEMNO"))->AsString().trimmed();
    doc.ItemNo.SetText(number);
    ExecSQLValues(SQL(), QStringLiteral("update ITEM set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = ? where ITEMNO = ?"),
                  {doc.TransactionID.GetValue(), doc.BranchCodeID.IsNull() ? VarNull() : doc.BranchCodeID.GetValue(), number});
    // The two conditions differ. A null warehouse writes nothing and leaves what the row has,
    // while a null department that was mapped is written and clears DEPTID.
    if (warehouse && !warehouse->isNull())
        ExecSQLValues(SQL(), QStringLiteral("update ITEM set WAREHOUSEID = ? where ITEMNO = ?"), {*warehouse, number});
    if (department)
        ExecSQLValues(SQL(), QStringLiteral("update ITEM set DEPTID = ? where ITEMNO = ?"), {*department, number});
}

void TNvItemModule::DeleteRecord()
{
    // Group items too go through the item card's delete with its use checks.
    ResolveRecordID();
    OpenCard(static_cast<TNvObjItem&>(Document()).ItemNo.GetText());
    FCard->DeleteItem();
}

// Returns the item as stored, by one of three paths: the bare base result for a passed-over item,
// the group export, or the item card with its commissions, warehouse and department.
void TNvItemModule::CompleteResult()
{
    const QString number = static_cast<TNvObjItem&>(Document()).ItemNo.GetText();
    // Makes IsGroupItem look at the stored row: InsertRecord had cleared the old number, and the
    // row now exists under the current one.
    static_cast<TNvObjItem&>(Document()).OldItemNo.SetText(number);
    // Reads the flag and resets it in one step. A passed-over item must leave here, since it was
    // not entered and its number may name no row.
    if (std::exchange(FPassedOver, false)) {
        TNvDataModuleObject::CompleteResult();
        return;
    }
    if (IsGroupItem()) {
        ExportGroupItem();
        return;
    }
    TNvDataModuleObject::CompleteResult();
    OpenCard(number);
    CopyToResult(FCard->dstItem(), ItemFields());
    for (int id : FCard->Commissions())
        AddResultCommission(id);
    auto& result = static_cast<TNvObjItem&>(Result());
    // Warehouse and department are read straight from the table, because the card's record set
    // does not hold them. Both values are copied before the shared query is closed.
    ExecSQLValues(SQL(), QStringLiteral("select WAREHOUSEID, DEPTID from ITEM where ITEMNO = ?"), {number});
    const Variant warehouse = SQL().Eof() ? VarNull() : SQL().Fields(0).AsVariant();
    const Variant department = SQL().Eof() ? VarNull() : SQL().Fields(1).AsVariant();
    SQL().Close();
    SetReference(result.WarehouseID, warehouse);
    SetReference(result.DeptID, department);
}

// ------------------------------------------------------------------ selling-price adjustments

TNvItemPriceAdjustmentModule::~TNvItemPriceAdjustmentModule() = default;

const TNvClassInfo& TNvItemPriceAdjustmentModule::ObjectClass() const { return TNvObjMaterialStandardCost::ClassInfo(); }

QString TNvItemPriceAdjustmentModule::KindName() const { return ExchangeText::STR_KIND_PRICE_ADJUSTMENT.Text(); }

// Opens the adjustment named by the document's key. The other methods depend on this: FAdjustment
// is created here and nowhere else in the class.
void TNvItemPriceAdjustmentModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FAdjustment = std::make_unique<TdmMaterialStdCost>(nullptr, false, Context().UserID, Document().KeyProperty().GetValue().toInt(),
                                                       Context().Transaction, Context().Database);
    FAdjustment->SetupDataSets();
}

// Carries the document's head and lines into the adjustment, saves it, and then notes the sender's
// transaction and branch under the new id. Values absent from the document keep what the data
// module proposed.
void TNvItemPriceAdjustmentModule::InsertRecord()
{
    PrepareInsert();
    RetrieveRecord();
    auto& doc = static_cast<TNvObjMaterialStandardCost&>(Document());
    TdmMaterialStdCost& a = *FAdjustment;
    // A document without a number takes the one the numbering proposed.
    if (TNvAssignField::IsPresent(doc.StandardNo) && !doc.StandardNo.IsNull() && !doc.StandardNo.GetText().trimmed().isEmpty())
        a.EnteredNumber = doc.StandardNo.GetText().trimmed();
    if (TNvAssignField::IsPresent(doc.StandardDate) && !doc.StandardDate.IsNull())
        a.StandardDate = doc.StandardDate.GetDate();
    if (TNvAssignField::IsPresent(doc.EffectiveDate) && !doc.EffectiveDate.IsNull())
        a.EffectiveDate = doc.EffectiveDate.GetDate();
    if (TNvAssignField::IsPresent(doc.Description))
        a.Description = doc.Description.IsNull() ? QString() : doc.Description.GetText();
    for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i) {
        auto* line = dynamic_cast<TNvObjMaterialStdCostDet*>(doc.Details.ObjectList.GetItem(i));
        if (!line || line->GetState() != TNvCustomObjectTable::stInsert)
            continue;
        // The item must be here: the document is refused naming it otherwise.
        Assign().ResolveLookup(line->ItemNo);
        a.AddItem(TNvAssignField::KeyText(line->ItemNo));
        // This reference points into Rows and is good only until the next AddItem, so it is taken
        // afresh for each line.
        TStdCostRow& row = a.Rows.back();
        TNvCurrencyProperty* const values[] = {&line->StandardCost, &line->Price1, &line->Price2, &line->Price3, &line->Price4,
                                               &line->Price5};
        // Position 0 is the standard cost and 1 to 5 are the prices, so k = 3 takes Price3 into
        // row.Price[2]. A value missing from the document keeps what AddItem set, while a null
        // becomes zero.
        for (int k = 0; k < 6; ++k)
            if (TNvAssignField::IsPresent(*values[k]))
                (k == 0 ? row.StandardCost : row.Price[k - 1]) = values[k]->IsNull() ? Currency() : values[k]->GetCurrency();
    }
    // The members were filled directly, so the change is reported by hand before the save.
    a.SetModified();
    a.SaveData(false);
    // Id and number are taken from the saved adjustment; CompleteResult opens it by this id.
    doc.KeyProperty().SetValue(a.GetDocumentID());
    doc.StandardNo.SetText(a.StandardNo());
    ExecSQLValues(SQL(), QStringLiteral("update MATERIALSTANDARDCOST set IMPORTEDTRANSACTIONID = ?, BRANCHCODEID = ? where ID = ?"),
                  {doc.TransactionID.GetValue(), doc.BranchCodeID.IsNull() ? VarNull() : doc.BranchCodeID.GetValue(),
                   a.GetDocumentID()});
}

// The number is copied into the document before the deletion, as the adjustment can no longer
// supply it afterwards.
void TNvItemPriceAdjustmentModule::DeleteRecord()
{
    RetrieveRecord();
    auto& doc = static_cast<TNvObjMaterialStandardCost&>(Document());
    SetExchangedValue(doc.StandardNo, FAdjustment->StandardNo());
    FAdjustment->DeleteStdCost(false);
}

// Opens the stored adjustment again and copies head and rows to the result. Each row goes out as a
// new line with all six amounts, so the receiver gets values even where they are zero.
void TNvItemPriceAdjustmentModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjMaterialStandardCost&>(Result());
    const int id = Document().KeyProperty().GetValue().toInt();
    // The document as stored: what the data module made of an imported one, or the one opened.
    FAdjustment->OpenStdCost(id);
    const TdmMaterialStdCost& a = *FAdjustment;
    SetExchangedValue(result.KeyProperty(), id);
    SetExchangedValue(result.StandardNo, a.StandardNo());
    // SetDate turns the date into the property's own value, and that value is then passed through
    // SetExchangedValue like the others. The same is done for the effective date.
    result.StandardDate.SetDate(a.StandardDate);
    SetExchangedValue(result.StandardDate, result.StandardDate.GetValue());
    result.EffectiveDate.SetDate(a.EffectiveDate);
    SetExchangedValue(result.EffectiveDate, result.EffectiveDate.GetValue());
    SetExchangedValue(result.Description, a.Description.isEmpty() ? VarNull() : Variant(a.Description));
    for (const TStdCostRow& row : a.Rows) {
        auto* line = static_cast<TNvObjMaterialStdCostDet*>(result.Details.ObjectList.AddNew());
        line->PrepareXMLKeys();
        line->SetState(TNvCustomObjectTable::stInsert);
        SetReference(line->ItemNo, row.ItemNo);
        SetExchangedValue(line->StandardCost, Variant::fromValue(row.StandardCost));
        TNvCurrencyProperty* const prices[] = {&line->Price1, &line->Price2, &line->Price3, &line->Price4, &line->Price5};
        for (int k = 0; k < 5; ++k)
            SetExchangedValue(*prices[k], Variant::fromValue(row.Price[k]));
    }
}

// ------------------------------------------------------------------ branch codes

const TNvClassInfo& TNvBranchCodesModule::ObjectClass() const { return TNvObjBranchCodes::ClassInfo(); }

QString TNvBranchCodesModule::KindName() const { return ExchangeText::STR_KIND_BRANCH.Text(); }

// Branch codes have no data module of their own: the row is appended to the branch table of the
// company setup. The module lives only for this call, so the new id is read from the posted row
// before it ends.
void TNvBranchCodesModule::InsertRecord()
{
    PrepareInsert(false);
    auto& doc = static_cast<TNvObjBranchCodes&>(Document());
    TdmCompany company(nullptr, Context().Database, Context().Transaction, Context().UserID);
    company.RegisterEvents = false;
    company.OpenData();
    // The branch rows are loaded before Append, which needs the data set open.
    company.RefreshBranchCodes();
    TIBDataSet* branches = company.tblBranchCodes();
    branches->Append();
    AssignField(branches->FieldByName(QStringLiteral("BRANCHCODE")), doc.BranchCode);
    AssignField(branches->FieldByName(QStringLiteral("BRANCHNAME")), doc.BranchName);
    branches->Post();
    doc.KeyProperty().SetValue(branches->FieldByName(QStringLiteral("BRANCHCODEID"))->Value());
}

// Looks the branch up by its code and not by its key, ignoring case: a document with "ab" finds a
// branch stored as "AB". The result shows the stored spelling. When no row matches, the three
// values are simply not set.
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

// Ties a text member of the salesman record to its document property. One table serves import and
// export, so a text added here travels in both directions.
struct TSalesmanText {
    // A pointer to member: it names a field of any TSalesmanRecord and is used as s.*t.Member on
    // the record at hand.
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

// Creates the salesman module and opens it on the document's key. Each of the other methods uses
// FSalesman, so this has to run before them.
void TNvSalesmanModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FSalesman = std::make_unique<TdmSalesman>(nullptr, Context().Database, Context().Transaction, Context().UserID);
    FSalesman->IsRegisterEvent = false;
    FSalesman->ConnectDatabase();
    FSalesman->OpenSalesman(Document().KeyProperty().GetValue().toInt());
}

// Fills the record inside Change, adds the commissions, and saves. The id comes from the saved
// record, after which the exchange columns are written to the row by a separate update.
void TNvSalesmanModule::InsertRecord()
{
    PrepareInsert();
    RetrieveRecord();
    auto& doc = static_cast<TNvObjSalesman&>(Document());
    FSalesman->Change([&](TSalesmanRecord& s) {
        for (const TSalesmanText& t : SalesmanTexts) {
            TNvObjectProperty& p = PropertyOf(doc, t.Property);
            // A text missing from the document leaves the record's value, and a null one empties
            // it.
            if (TNvAssignField::IsPresent(p))
                s.*t.Member = p.IsNull() ? QString() : p.GetValue().toString();
        }
        // The new record does not take the sender's transaction as its own; that number goes to
        // IMPORTEDTRANSACTIONID below.
        s.TransactionID = 0;
        // The record uses 0 for no branch, while the update after the save writes null to the
        // column in that case.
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

// First and last name are taken from the stored salesman before the deletion, so the document
// names the person actually removed here.
void TNvSalesmanModule::DeleteRecord()
{
    RetrieveRecord();
    auto& doc = static_cast<TNvObjSalesman&>(Document());
    SetExchangedValue(doc.FirstName, FSalesman->Salesman().FirstName);
    SetExchangedValue(doc.LastName, FSalesman->Salesman().LastName);
    FSalesman->DeleteSalesman(doc.KeyProperty().GetValue().toInt());
}

// Opens the salesman again to report what was stored, including the suspended mark, which the
// import does not read.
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
        // The code is written into the referenced range because the import adds commissions by
        // code; the id alone would mean nothing in another database.
        if (auto* range = dynamic_cast<TNvObjComissionRange*>(line->ComissionID.GetLookupObject())) {
            range->PrepareXMLKeys();
            SetExchangedValue(range->Code, c.Code);
        }
        SetExchangedValue(line->ComissionID, c.ComissionID);
    }
}

// ------------------------------------------------------------------ registration table

namespace {

// Registers the shared card module for one kind. The kind function is a template argument, so the
// creating lambda needs no capture and each kind gets its own. A kind is registered under the name
// of its object class, which ties documents of that class to the module.
template <const TNvMasterCardKind& (*Kind)()>
void RegisterCardModule(const char* moduleName)
{
    TRegisterDMO::Instance().RegisterClass(QString::fromLatin1(moduleName), Kind().ObjectClass().Name,
                                           [](TNvExchangeContext& c) { return std::make_unique<TNvMasterCardModule>(c, Kind()); });
}

} // namespace

// Enters each module in the registry. Kinds that a field map describes go through
// RegisterCardModule, and those with a class of their own through RegisterModule. A new master
// kind therefore needs its kind function or class and a line here; without the line no module is
// registered for its documents.
void RegisterExchangeModules()
{
    // In the order of the registration table; the document modules of transactions take their
    // places between these with their own units.
    RegisterVoucherModules();
    RegisterSalesOrderModules();
    RegisterSalesInvoiceModules();
    RegisterSettlementModules();
    RegisterCardModule<&CurrencyKind>("TNvCurrencyModule");
    RegisterCardModule<&CustTypeKind>("TNvCustTypeModule");
    RegisterModule<TNvItemModule, TNvObjItem>("TNvItemModule");
    RegisterCardModule<&TaxKind>("TNvTaxModule");
    RegisterCardModule<&CustomerKind>("TNvCustomerModule");
    RegisterModule<TNvGLAccntModule, TNvObjGLAccnt>("TNvGLAccntModule");
    RegisterCardModule<&ComissionRangeKind>("TNvComissionRangeModule");
    RegisterCardModule<&VendorKind>("TNvVendorModule");
    RegisterModule<TNvSalesmanModule, TNvObjSalesman>("TNvSalesmanModule");
    RegisterModule<TNvItemPriceAdjustmentModule, TNvObjMaterialStandardCost>("TNvItemPriceAdjustmentModule");
    RegisterSalesReturnModules();
    RegisterPurchaseInvoiceModules();
    RegisterPurchaseReturnModules();
    RegisterVendorPaymentModules();
    RegisterPurchaseOrderModules();
    RegisterPurchaseRequisitionModules();
    RegisterCardModule<&ItemCategoryKind>("TNvItemCategoryModule");
    RegisterModule<TNvBranchCodesModule, TNvObjBranchCodes>("TNvBranchCodesModule");
    RegisterSalesQuotationModules();
    RegisterProductionMasterModules();
    RegisterInventoryMovementModules();
    RegisterJobCostModules();
    RegisterProjectModules();
}
