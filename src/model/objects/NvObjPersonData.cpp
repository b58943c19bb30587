/*
 * Defines how customers, vendors and their contacts map to database columns, captions and XML
 * tags. Customers and vendors share table PERSONDATA and are told apart by PERSONTYPE, 0 or 1. The
 * shared definition runs first and covers both; DefineKind then narrows lists, captions, pages and
 * tax types to one kind, and the subclass adds its own columns. GetPersonType writes the fixed
 * type as well as returning it, which is why loading and clearing call it. The simple variants run
 * a full definition and then blank captions, so their order of calls matters.
 */
#include "model/objects/NvObjPersonData.h"
#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "data/MemTable.h"
#include "model/objects/NvObjDefine.h"
#include "rtl/Format.h"

// Each registration names its parent's ClassInfo and a factory for the class. Customer and vendor
// also set an XML name, module, document code and transaction type; the simple variants set
// nothing of their own.
NV_IMPLEMENT_CLASS(TNvObjContact, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjContact>,
                   { info.SetXMLName(QStringLiteral("CONTACTS")); })
NV_IMPLEMENT_CLASS(TNvObjPersonData, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjPersonData>, {})
NV_IMPLEMENT_CLASS(TNvObjCustomer, &TNvObjPersonData::ClassInfo(), &NvFactory<TNvObjCustomer>, {
    info.SetXMLName(QStringLiteral("CUSTOMER"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("CUS"))
        .SetTransactionType(45);
})
NV_IMPLEMENT_CLASS(TNvObjVendor, &TNvObjPersonData::ClassInfo(), &NvFactory<TNvObjVendor>, {
    info.SetXMLName(QStringLiteral("VENDOR"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("VDR"))
        .SetTransactionType(50);
})
NV_IMPLEMENT_CLASS(TNvObjSimplePersonData, &TNvObjPersonData::ClassInfo(), &NvFactory<TNvObjSimplePersonData>, {})
NV_IMPLEMENT_CLASS(TNvObjSimpleCustomer, &TNvObjCustomer::ClassInfo(), &NvFactory<TNvObjSimpleCustomer>, {})
NV_IMPLEMENT_CLASS(TNvObjSimpleVendor, &TNvObjVendor::ClassInfo(), &NvFactory<TNvObjSimpleVendor>, {})

// ------------------------------------------------------------------ contact

void TNvObjContact::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("CONTACT"));
    SetKeyField(QStringLiteral("ID"));
    Id.SetCaption(QStringLiteral("ID"));
    NvNoBranchColumn(*this);
    // Every column is offered under its own name.
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{
             &ContactID, &LastName, &FirstName, &JobTitle, &BusinessPhone, &BusinessPhoneExt, &BusinessPhone2,
             &BusinessPhone2Ext, &HomePhone, &Fax, &Cellular, &Pager, &Email, &Notes}) {
        // Column and caption both come from the property's name: BusinessPhone2Ext becomes
        // BUSINESSPHONE2EXT. Renaming a property therefore changes the column it is bound to.
        const QString column = GetPropertyNameOf(p).toUpper();
        p->SetFieldName(column);
        p->SetCaption(column);
    }
}

void TNvObjContact::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    SetTransactionXML(true);
    Id.GetXMLProperty().SetTagName(QStringLiteral("ID"));
    // Properties are numbered from 1, hence the inclusive bound. The first four are passed over,
    // so position 4 keeps its tag and position 5 takes its field name; a property moved among the
    // first four would get no tag here. The field names must already be set, so DefineFields has
    // to come first.
    for (int i = 1; i <= GetPropertyCount(); ++i)
        if (TNvObjectProperty* p = GetProperty(i); p && p->Owner() == this && i > 4)
            p->GetXMLProperty().SetTagName(p->FieldName());
}

// ------------------------------------------------------------------ person data

namespace {

// The drill-down to a person's page by its type.
QStringList NvPersonDrillDown()
{
    // Filled in, the pattern gives a line such as PAGENAME##TShowPage_Customer.
    const QString pageLine = QStringLiteral("%s##%s");
    // The script has a branch for type 0 and one for type 1; another type matches neither and
    // names no page.
    return {QStringLiteral("IF (SELFTABLE.PERSONTYPE) = '0' THEN BEGIN"),
            Format(pageLine, {QStringLiteral("PAGENAME"), QStringLiteral("TShowPage_Customer")}),
            QStringLiteral("END ELSE IF (SELFTABLE.PERSONTYPE) = '1' THEN BEGIN"),
            Format(pageLine, {QStringLiteral("PAGENAME"), QStringLiteral("TShowPage_Vendor")}), QStringLiteral("END;")};
}

} // namespace

// Describes a person of either kind. The lists, captions and scripts set here are defaults that
// DefineKind replaces for a customer or a vendor.
void TNvObjPersonData::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("PERSONDATA"));
    SetKeyField(QStringLiteral("ID"));
    NvDefineColumns({{&PersonNo, "PERSONNO", "Cust/Vend No", 100},
                     {&PersonType, "PERSONTYPE", "Type"},
                     {&Name, "NAME", "Cust/Vend Name", 180},
                     {&AddressLine1, "ADDRESSLINE1", "Address 1"},
                     {&AddressLine2, "ADDRESSLINE2", "Address 2"},
                     {&City, "CITY", "City"},
                     {&StateProv, "STATEPROV", "Province"},
                     {&ZipCode, "ZIPCODE", "Zip Code"},
                     {&Country, "COUNTRY", "Country"},
                     {&Phone, "PHONE", "Phone"},
                     {&Contact, "CONTACT", "Contact Name", 100},
                     {&Fax, "FAX", "Fax"},
                     {&Email, "EMAIL", "E-mail"},
                     {&WebPage, "WEBPAGE", "Web Page"},
                     {&Suspended, "SUSPENDED", "Suspended"},
                     {&BillToNo, "BILLTONO", "Bill to No"},
                     {&Tax1ID, "TAX1ID", "Tax 1"},
                     {&Tax2ID, "TAX2ID", "Tax 2"},
                     {&DefaultInclusiveTax, "DEFAULTINCLUSIVETAX", nullptr},
                     {&BillToOnly, "BILLTOONLY", nullptr},
                     {&Tax1ExemptionNo, "TAX1EXEMPTIONNO", "Tax Number"},
                     {&Tax2ExemptionNo, "TAX2EXEMPTIONNO", "PKP No"},
                     {&CurrencyID, "CURRENCYID", "Currency"},
                     {&TermsID, "TERMSID", "Term"},
                     {&AllowBackOrders, "ALLOWBACKORDERS", nullptr},
                     {&Notes, "NOTES", "Notes"},
                     {&TaxType, "TAXTYPE", "Tax Type"},
                     {&TaxAddress1, "TAXADDRESS1", "Tax Address 1"},
                     {&TaxAddress2, "TAXADDRESS2", "Tax Address 2"},
                     {&CurrReserved1, "CURRRESERVED1", nullptr},
                     {&CurrReserved2, "CURRRESERVED2", nullptr},
                     {&CurrReserved3, "CURRRESERVED3", nullptr},
                     {&DateReserved1, "DATERESERVED1", nullptr},
                     {&DateReserved2, "DATERESERVED2", nullptr}});
    const auto chr = ChrReservedFields();
    // The array counts from 0 and the columns from 1: element 0 gets CHRRESERVED1 and element 9
    // gets CHRRESERVED10.
    for (size_t i = 0; i < chr.size(); ++i)
        chr[i]->SetFieldName(QStringLiteral("CHRRESERVED%1").arg(i + 1));
    // Lets the number and name lists offer both kinds; DefineKind puts a single type in its place.
    const QString anyPerson = QStringLiteral("PERSONTYPE in (0,1)");
    NvSetListSource(PersonNo, QStringLiteral("PERSONNO"), QStringLiteral("PERSONNO"), QStringLiteral("PERSONDATA"), anyPerson);
    NvSetListSource(Name, QStringLiteral("NAME"), QStringLiteral("NAME"), QStringLiteral("PERSONDATA"), anyPerson);
    // These codes must agree with the values GetPersonType writes and with the argument given to
    // DefineKind.
    NvSetCoded(PersonType, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("Customer"), QStringLiteral("Vendor")});
    NvSetCoded(Suspended, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("Active"), QStringLiteral("Inactive")});
    for (TNvObjectProperty* p : {static_cast<TNvObjectProperty*>(&PersonType), static_cast<TNvObjectProperty*>(&PersonNo),
                                 static_cast<TNvObjectProperty*>(&Name)}) {
        p->SetDrillDown(true);
        // Stored on the property, so DefineKind can clear the script and leave the drill-down flag
        // set.
        p->DrillDownScript() = NvPersonDrillDown();
    }
    // No kind is known at this level, so the customer captions serve as the default; a vendor gets
    // its own when DefineKind calls this again with 1.
    SetCustomFieldCaptions(0);
    UniqueKeys().Add(&PersonNo);
    // The type joins the number among the unique keys because both kinds share the table.
    UniqueKeys().Add(&PersonType);
    // The list has to know its item class and its owner before contacts are put into it.
    ContactList.ObjectList.SetItemClass(&TNvObjContact::ClassInfo());
    ContactList.ObjectList.SetOwner(this);
}

void TNvObjPersonData::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    SetTransactionXML(true);
    // OldPersonNo and Balance get tags although DefineFields binds neither to a column.
    NvDefineTags({{&OldPersonNo, "OLD_PERSONNO"},
                  {&PersonNo, "PERSONNO", true},
                  {&PersonType, "PERSONTYPE"},
                  {&Balance, "BALANCE"},
                  {&Name, "NAME"},
                  {&AddressLine1, "ADDRESSLINE1"},
                  {&AddressLine2, "ADDRESSLINE2"},
                  {&City, "CITY"},
                  {&StateProv, "STATEPROV"},
                  {&ZipCode, "ZIPCODE"},
                  {&Country, "COUNTRY"},
                  {&Phone, "PHONE"},
                  {&Contact, "CONTACT"},
                  {&Fax, "FAX"},
                  {&Email, "EMAIL"},
                  {&WebPage, "WEBPAGE"},
                  {&Suspended, "SUSPENDED"},
                  {&BillToNo, "BILLTONO"},
                  {&Tax1ID, "TAX1ID"},
                  {&Tax2ID, "TAX2ID"},
                  {&DefaultInclusiveTax, "DEFAULTINCLUSIVETAX"},
                  {&BillToOnly, "BILLTOONLY"},
                  {&Tax1ExemptionNo, "TAX1EXEMPTIONNO"},
                  {&Tax2ExemptionNo, "TAX2EXEMPTIONNO"},
                  {&CurrencyID, "CURRENCYID"},
                  {&TermsID, "TERMSID"},
                  {&AllowBackOrders, "ALLOWBACKORDERS"},
                  {&Notes, "NOTES"},
                  {&TaxType, "TAXTYPE"},
                  {&TaxAddress1, "TAXADDRESS1"},
                  {&TaxAddress2, "TAXADDRESS2"},
                  {&CurrReserved1, "NUMERICESERVED1"},
                  {&CurrReserved2, "NUMERICERESERVED2"},
                  {&CurrReserved3, "NUMERICERESERVED3"},
                  {&DateReserved1, "DATERESERVED1"},
                  {&DateReserved2, "DATERESERVED2"}});
    const auto chr = ChrReservedFields();
    // The tags use a longer prefix than the columns: CHRRESERVED3 travels as CHARACTERRESERVED3.
    for (size_t i = 0; i < chr.size(); ++i)
        chr[i]->GetXMLProperty().SetTagName(QStringLiteral("CHARACTERRESERVED%1").arg(i + 1));
    // The clerk's own number and date fields of a person: an empty element is a field left empty
    // on the sender's card, and stays empty here (not 0, not 30 December 1899).
    for (TNvObjectProperty* p : {static_cast<TNvObjectProperty*>(&CurrReserved1), static_cast<TNvObjectProperty*>(&CurrReserved2),
                                 static_cast<TNvObjectProperty*>(&CurrReserved3), static_cast<TNvObjectProperty*>(&DateReserved1),
                                 static_cast<TNvObjectProperty*>(&DateReserved2)})
        p->OnSetXMLValue = [](TNvObjectProperty& prop, const Variant& value) {
            if (VarIsNullOrEmpty(value))
                prop.SetNull();
            else
                prop.SetXMLText(value);
        };
}

// The order is a contract: position i gives column and tag number i + 1 and picks the company's
// caption at index i. Reordering the list would attach stored values to other fields. The pointers
// lead to members, so they are valid only while the object lives.
std::array<TNvObjectProperty*, 10> TNvObjPersonData::ChrReservedFields()
{
    return {&ChrReserved1, &ChrReserved2, &ChrReserved3, &ChrReserved4, &ChrReserved5,
            &ChrReserved6, &ChrReserved7, &ChrReserved8, &ChrReserved9, &ChrReserved10};
}

// Names the company-defined fields of one kind of person. During a customer's or vendor's
// definition it runs twice, first from the shared DefineFields and then from DefineKind, and the
// later call decides.
void TNvObjPersonData::SetCustomFieldCaptions(int personType)
{
    const auto chr = ChrReservedFields();
    TCompanyData* company = GetCompanyData();
    if (!company) {
        // No company connected: the custom fields stay unnamed.
        for (TNvObjectProperty* p : chr)
            p->SetCaption(QString());
        // Blanking also removes names left by an earlier call made while a company was connected.
        NvClearCaptions({&CurrReserved1, &CurrReserved2, &CurrReserved3, &DateReserved1, &DateReserved2});
        return;
    }
    // Only 1 selects the vendor set; any other value falls to the customer set. The set must
    // supply ten texts, three amounts and two dates, as the indexes below are not checked.
    const TPersonCustomField& f = personType == 1 ? company->VendorCustomFields : company->CustomerCustomFields;
    for (size_t i = 0; i < chr.size(); ++i)
        chr[i]->SetCaption(f.Fields[i]);
    CurrReserved1.SetCaption(f.Amounts[0]);
    CurrReserved2.SetCaption(f.Amounts[1]);
    CurrReserved3.SetCaption(f.Amounts[2]);
    DateReserved1.SetCaption(f.Dates[0]);
    DateReserved2.SetCaption(f.Dates[1]);
}

// Turns the shared definition into that of one kind. It must follow
// TNvObjPersonData::DefineFields, because it reads the type's column name and overrides captions,
// lists and scripts set there.
void TNvObjPersonData::DefineKind(int personType, const char* reportSource, const char* pageClass, const char* noCaption,
                                  const char* nameCaption)
{
    // Called for its effect, which is to store the subclass's fixed type; the returned reference
    // is not needed.
    GetPersonType();
    SetReportSourceName(QLatin1String(reportSource));
    SetPageClassName(QLatin1String(pageClass));
    // For a vendor this gives PERSONTYPE=1. Before the column is bound, the name in front of the
    // equals sign would not be there.
    const QString condition = PersonType.FieldName() + Format(QStringLiteral("=%d"), {personType});
    // The null column entries go with columns that the shared definition has already bound; just
    // the captions are new.
    NvDefineColumns({{&PersonNo, nullptr, noCaption}, {&Name, nullptr, nameCaption}});
    NvSetListSource(PersonNo, QStringLiteral("PERSONNO"), QStringLiteral("PERSONNO"), QStringLiteral("PERSONDATA"), condition);
    NvSetListSource(Name, QStringLiteral("NAME"), QStringLiteral("NAME"), QStringLiteral("PERSONDATA"), condition);
    SetCustomFieldCaptions(personType);
    // The drill-down opens the class's own page; the flags stay.
    PersonType.DrillDownScript().clear();
    PersonNo.DrillDownScript().clear();
    Name.DrillDownScript().clear();
    // The coded tax types: the list exists only while a company is connected.
    TaxType.SetHasValueList(true);
    // The lists are appended to below, so without clearing a second definition would double the
    // entries.
    TaxType.ListValues().clear();
    TaxType.ListCaptions().clear();
    // Vendors use the incoming tax list and customers the outgoing one. If the table is missing or
    // not open, the property keeps its value-list flag with an empty list.
    TMemTable* types = personType == 1 ? GetTaxTypeInList() : GetTaxTypeOutList();
    if (!types || !types->Active())
        return;
    int rows = 0;
    // The walk moves the table's own cursor and leaves it at the end, so a caller cannot count on
    // its earlier position.
    for (types->First(); !types->Eof(); types->Next(), ++rows) {
        TaxType.ListValues() << types->FieldByName(QStringLiteral("ID"))->AsString();
        const QString name = types->FieldByName(QStringLiteral("TaxName"))->AsString();
        // Values and captions are matched by position, so each row adds one of both. With code 4
        // and name Export a customer sees "04   Export", a vendor just "Export".
        TaxType.ListCaptions() << (personType == 1 ? name
                                                   : QStringLiteral("0") + types->FieldByName(QStringLiteral("TaxCode"))->AsString()
                                                         + QStringLiteral("   ") + name);
    }
    // The extra choice with value 0 comes last, and only after at least one real row, so an empty
    // table gives an empty list and not a lone Unclassified.
    if (rows > 0) {
        TaxType.ListValues() << QStringLiteral("0");
        TaxType.ListCaptions() << QStringLiteral("Unclassified");
    }
}

// Blanks captions and leaves columns and tags alone, so the fields can still be loaded and
// exchanged. Number, name and type are not in the list and keep their captions, as do the
// company-defined fields.
void TNvObjPersonData::ClearSimpleCaptions()
{
    NvClearCaptions({&Balance, &AddressLine1, &AddressLine2, &City, &StateProv, &ZipCode, &Country, &Contact, &Phone, &Fax,
                     &Email, &WebPage, &Suspended, &BillToNo, &Tax1ID, &Tax2ID, &Tax1ExemptionNo, &Tax2ExemptionNo,
                     &CurrencyID, &TermsID, &Notes, &TaxType, &TaxAddress1, &TaxAddress2});
}

// The base's answer is kept aside because the type is set again afterwards, whether or not a row
// was found.
bool TNvObjPersonData::Load(const Variant& id)
{
    const bool found = TNvObjectMasterData::Load(id);
    GetPersonType();
    return found;
}

void TNvObjPersonData::DoClear()
{
    // The base clear may wipe the type, so the type is written last.
    TNvObjectMasterData::DoClear();
    ContactList.ObjectList.Clear();
    // A customer or vendor keeps its type through a clear.
    GetPersonType();
}

// ------------------------------------------------------------------ customer and vendor

TNvSmallintProperty& TNvObjCustomer::GetPersonType()
{
    // Writes on each call, so a different type assigned to a customer lasts only until the next
    // call.
    PersonType.SetSmallint(0);
    return PersonType;
}

void TNvObjCustomer::DefineFields()
{
    // The shared columns must be bound before DefineKind uses them, and DefineKind's captions must
    // come after the shared ones to win.
    TNvObjPersonData::DefineFields();
    DefineKind(0, "CUSTOMER", "TShowPage_Customer", "Customer No.", "Customer Name");
    NvDefineColumns({{&SalesmanID, "SALESMANID", "Default Salesman"},
                     {&CustomerTypeID, "CUSTOMERTYPEID", "Customer Type"},
                     {&PersonMessage, "PERSONMESSAGE", "Statement Message"},
                     {&PrintStatement, "PRINTSTATEMENT", nullptr},
                     {&CreditLimit, "CREDITLIMIT", "Credit Limit"},
                     {&PriceLevel, "PRICELEVEL", "Sales Price Level"},
                     {&DefaultDisc, "DEFAULTDISC", "Default Discount"},
                     {&CreditLimitDays, "CREDITLIMITDAYS", "Max outstanding days"}});
}

void TNvObjCustomer::DefineXML()
{
    // Runs first because it gives the type its PERSONTYPE tag; the implicit flag is then set on
    // that finished description.
    TNvObjPersonData::DefineXML();
    // The type is fixed: neither written nor read.
    GetPersonType().SetImplicit(true);
    NvDefineTags({{&SalesmanID, "SALESMANID"},
                  {&CustomerTypeID, "CUSTOMERTYPEID"},
                  {&PersonMessage, "PERSONMESSAGE"},
                  {&PrintStatement, "PRINTSTATEMENT"},
                  {&CreditLimit, "CREDITLIMIT"},
                  {&PriceLevel, "PRICELEVEL"},
                  {&DefaultDisc, "DEFAULTDISC"},
                  {&CreditLimitDays, "CREDITLIMITDAYS"}});
}

TNvSmallintProperty& TNvObjVendor::GetPersonType()
{
    // As with the customer, this is a write and not a plain read; 1 matches the Vendor code of the
    // shared list.
    PersonType.SetSmallint(1);
    return PersonType;
}

void TNvObjVendor::DefineFields()
{
    TNvObjPersonData::DefineFields();
    DefineKind(1, "VENDOR", "TShowPage_Vendor", "Vendor No", "Vendor Name");
    NvDefineColumns({{&DefaultInvDescription, "DEFAULTINVDESCRIPTION", "Def. Invoice Description"}});
}

void TNvObjVendor::DefineXML()
{
    TNvObjPersonData::DefineXML();
    // A vendor takes the type out of the XML by resetting its key mode and emptying its tag, where
    // a customer marks it implicit. Done before the base call, this would be undone when the base
    // sets the PERSONTYPE tag.
    PersonType.GetXMLProperty().SetKeyMode(0);
    PersonType.GetXMLProperty().SetTagName(QString());
    NvDefineTags({{&DefaultInvDescription, "DEFAULTINVDESCRIPTION"}});
}

// ------------------------------------------------------------------ simple variants

void TNvObjSimplePersonData::DefineFields()
{
    TNvObjPersonData::DefineFields();
    // Must follow the full definition, which would otherwise put the captions back.
    ClearSimpleCaptions();
    BranchCodeID.SetCaption(QString());
}

void TNvObjSimpleCustomer::DefineFields()
{
    TNvObjCustomer::DefineFields();
    ClearSimpleCaptions();
    // Clears the customer's own captions on top of the shared ones. CreditLimit and
    // CreditLimitDays are not listed and keep theirs.
    NvClearCaptions({&BranchCodeID, &SalesmanID, &CustomerTypeID, &PersonMessage, &PriceLevel, &DefaultDisc});
}

void TNvObjSimpleVendor::DefineFields()
{
    TNvObjVendor::DefineFields();
    ClearSimpleCaptions();
    // The default invoice description is the one column a vendor adds, so it is the only vendor
    // caption to blank besides the branch.
    NvClearCaptions({&DefaultInvDescription, &BranchCodeID});
}
