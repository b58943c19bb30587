#pragma once
// Customers and vendors: one table told apart by PERSONTYPE (0 customer, 1 vendor). The person
// data maps the whole table; the customer and the vendor fix the type. Contacts of a person
// are the items of its contact list.

#include "model/table/NvCustomObject.h"
#include <array>

class TNvObjContact : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjContact)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvIntegerProperty ContactID{this, "ContactID"};
    TNvVarchar30Property LastName{this, "LastName"};
    TNvVarchar30Property FirstName{this, "FirstName"};
    TNvVarchar40Property JobTitle{this, "JobTitle"};
    TNvVarchar20Property BusinessPhone{this, "BusinessPhone"};
    TNvVarchar10Property BusinessPhoneExt{this, "BusinessPhoneExt"};
    TNvVarchar20Property BusinessPhone2{this, "BusinessPhone2"};
    TNvVarchar10Property BusinessPhone2Ext{this, "BusinessPhone2Ext"};
    TNvVarchar20Property HomePhone{this, "HomePhone"};
    TNvVarchar20Property Fax{this, "Fax"};
    TNvVarchar20Property Cellular{this, "Cellular"};
    TNvVarchar20Property Pager{this, "Pager"};
    TNvVarchar30Property Email{this, "Email"};
    TNvMemoProperty Notes{this, "Notes"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjPersonData : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjPersonData)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvVarchar30Property OldPersonNo{this, "OldPersonNo"};
    TNvVarchar30Property PersonNo{this, "PersonNo"};
    TNvSmallintProperty PersonType{this, "PersonType"};
    TNvCurrencyProperty Balance{this, "Balance"};
    TNvVarchar125Property Name{this, "Name"};
    TNvVarchar100Property AddressLine1{this, "AddressLine1"};
    TNvVarchar100Property AddressLine2{this, "AddressLine2"};
    TNvVarchar50Property City{this, "City"};
    TNvVarchar35Property StateProv{this, "StateProv"};
    TNvVarchar10Property ZipCode{this, "ZipCode"};
    TNvVarchar50Property Country{this, "Country"};
    TNvVarchar100Property Phone{this, "Phone"};
    TNvVarchar50Property Contact{this, "Contact"};
    TNvStringProperty Fax{this, "Fax"};
    TNvVarchar60Property Email{this, "Email"};
    TNvVarchar60Property WebPage{this, "WebPage"};
    TNvBooleanProperty Suspended{this, "Suspended"};
    TNvVarchar10Property BillToNo{this, "BillToNo"};
    TNvLUTaxProperty Tax1ID{this, "Tax1ID"};
    TNvLUTaxProperty Tax2ID{this, "Tax2ID"};
    TNvBooleanProperty DefaultInclusiveTax{this, "DefaultInclusiveTax"};
    TNvBooleanProperty BillToOnly{this, "BillToOnly"};
    TNvStringProperty Tax1ExemptionNo{this, "Tax1ExemptionNo"};
    TNvStringProperty Tax2ExemptionNo{this, "Tax2ExemptionNo"};
    TNvLUCurrencyProperty CurrencyID{this, "CurrencyID"};
    TNvLUTermopmtProperty TermsID{this, "TermsID"};
    TNvBooleanProperty AllowBackOrders{this, "AllowBackOrders"};
    TNvMemoProperty Notes{this, "Notes"};
    TNvSmallintProperty TaxType{this, "TaxType"};
    TNvVarchar100Property TaxAddress1{this, "TaxAddress1"};
    TNvVarchar100Property TaxAddress2{this, "TaxAddress2"};
    TNvObjDataList ContactList{this, "ContactList"};
    TNvVarchar80Property ChrReserved1{this, "ChrReserved1"};
    TNvVarchar80Property ChrReserved2{this, "ChrReserved2"};
    TNvVarchar80Property ChrReserved3{this, "ChrReserved3"};
    TNvVarchar80Property ChrReserved4{this, "ChrReserved4"};
    TNvVarchar80Property ChrReserved5{this, "ChrReserved5"};
    TNvVarchar80Property ChrReserved6{this, "ChrReserved6"};
    TNvVarchar80Property ChrReserved7{this, "ChrReserved7"};
    TNvVarchar80Property ChrReserved8{this, "ChrReserved8"};
    TNvVarchar80Property ChrReserved9{this, "ChrReserved9"};
    TNvVarchar80Property ChrReserved10{this, "ChrReserved10"};
    TNvCurrencyProperty CurrReserved1{this, "CurrReserved1"};
    TNvCurrencyProperty CurrReserved2{this, "CurrReserved2"};
    TNvCurrencyProperty CurrReserved3{this, "CurrReserved3"};
    TNvDateProperty DateReserved1{this, "DateReserved1"};
    TNvDateProperty DateReserved2{this, "DateReserved2"};
    void DefineFields() override;
    void DefineXML() override;
    // The person type; the customer and the vendor fix it before handing it out.
    virtual TNvSmallintProperty& GetPersonType() { return PersonType; }
    bool Load(const Variant& id) override;
    // ChrReserved1 .. ChrReserved10.
    std::array<TNvObjectProperty*, 10> ChrReservedFields();

protected:
    void DoClear() override;
    // Captions of the custom fields: the customers' or the vendors' (person type 0 or 1).
    void SetCustomFieldCaptions(int personType);
    // The customer or vendor settings: report source, page, number and name sources, no
    // drill-down scripts.
    void DefineKind(int personType, const char* reportSource, const char* pageClass, const char* noCaption,
                    const char* nameCaption);
    // Captions the simple variants clear.
    void ClearSimpleCaptions();
};

class TNvObjCustomer : public TNvObjPersonData {
    NV_OBJECT_CLASS(TNvObjCustomer)
public:
    using TNvObjPersonData::TNvObjPersonData;
    TNvLUSimpleSalesmanProperty SalesmanID{this, "SalesmanID"};
    TNvLUCustTypeProperty CustomerTypeID{this, "CustomerTypeID"};
    TNvMemoProperty PersonMessage{this, "PersonMessage"};
    TNvBooleanProperty PrintStatement{this, "PrintStatement"};
    TNvCurrencyProperty CreditLimit{this, "CreditLimit"};
    TNvIntegerProperty PriceLevel{this, "PriceLevel"};
    TNvPercentageProperty DefaultDisc{this, "DefaultDisc"};
    TNvIntegerProperty CreditLimitDays{this, "CreditLimitDays"};
    void DefineFields() override;
    void DefineXML() override;
    TNvSmallintProperty& GetPersonType() override;
};

class TNvObjVendor : public TNvObjPersonData {
    NV_OBJECT_CLASS(TNvObjVendor)
public:
    using TNvObjPersonData::TNvObjPersonData;
    TNvVarchar40Property DefaultInvDescription{this, "DefaultInvDescription"};
    void DefineFields() override;
    void DefineXML() override;
    TNvSmallintProperty& GetPersonType() override;
};

class TNvObjSimplePersonData : public TNvObjPersonData {
    NV_OBJECT_CLASS(TNvObjSimplePersonData)
public:
    using TNvObjPersonData::TNvObjPersonData;
    void DefineFields() override;
};

class TNvObjSimpleCustomer : public TNvObjCustomer {
    NV_OBJECT_CLASS(TNvObjSimpleCustomer)
public:
    using TNvObjCustomer::TNvObjCustomer;
    void DefineFields() override;
};

class TNvObjSimpleVendor : public TNvObjVendor {
    NV_OBJECT_CLASS(TNvObjSimpleVendor)
public:
    using TNvObjVendor::TNvObjVendor;
    void DefineFields() override;
};
