#pragma once
// The company row: books, fiscal year, periods, address, custom-field captions and tax data.
// It takes no part in the XML exchange.

#include "model/table/NvCustomObject.h"

class TNvObjCompany : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjCompany)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvVarchar40Property CompanyName{this, "CompanyName"};
    TNvSmallintProperty FiscalYear{this, "FiscalYear"};
    TNvSmallintProperty DefaultPeriodYYYY{this, "DefaultPeriodYYYY"};
    TNvSmallintProperty DefaultPeriodPP{this, "DefaultPeriodPP"};
    TNvSmallintProperty WPeriodFromYYYY{this, "WPeriodFromYYYY"};
    TNvSmallintProperty WPeriodFromPP{this, "WPeriodFromPP"};
    TNvSmallintProperty WPeriodToYYYY{this, "WPeriodToYYYY"};
    TNvSmallintProperty WPeriodToPP{this, "WPeriodToPP"};
    TNvSmallintProperty EPeriodFromYYYY{this, "EPeriodFromYYYY"};
    TNvSmallintProperty EPeriodFromPP{this, "EPeriodFromPP"};
    TNvSmallintProperty EPeriodToYYYY{this, "EPeriodToYYYY"};
    TNvSmallintProperty EPeriodToPP{this, "EPeriodToPP"};
    TNvLUCurrencyProperty DefaultCurrencyID{this, "DefaultCurrencyID"};
    TNvVarchar35Property AddressLine1{this, "AddressLine1"};
    TNvVarchar35Property AddressLine2{this, "AddressLine2"};
    TNvVarchar35Property AddressLine3{this, "AddressLine3"};
    TNvVarchar35Property AddressLine4{this, "AddressLine4"};
    TNvVarchar35Property AddressLine5{this, "AddressLine5"};
    TNvSmallintProperty StartMonth{this, "StartMonth"};
    TNvDateProperty StartDate{this, "StartDate"};
    TNvSmallintProperty StartDay{this, "StartDay"};
    TNvBooleanProperty MaintainInventory{this, "MaintainInventory"};
    TNvBooleanProperty UseCategory{this, "UseCategory"};
    TNvMemoProperty Memo{this, "Memo"};
    TNvStringProperty Reserved1{this, "Reserved1"};
    TNvStringProperty Reserved2{this, "Reserved2"};
    TNvStringProperty Reserved3{this, "Reserved3"};
    TNvStringProperty Reserved4{this, "Reserved4"};
    TNvStringProperty Reserved5{this, "Reserved5"};
    TNvStringProperty Reserved6{this, "Reserved6"};
    TNvStringProperty Reserved7{this, "Reserved7"};
    TNvStringProperty Reserved8{this, "Reserved8"};
    TNvStringProperty Reserved9{this, "Reserved9"};
    TNvStringProperty Reserved10{this, "Reserved10"};
    TNvStringProperty ItemCField1{this, "ItemCField1"};
    TNvStringProperty ItemCField2{this, "ItemCField2"};
    TNvStringProperty ItemCField3{this, "ItemCField3"};
    TNvStringProperty ItemCField4{this, "ItemCField4"};
    TNvStringProperty ItemCField5{this, "ItemCField5"};
    TNvStringProperty ItemCField6{this, "ItemCField6"};
    TNvStringProperty ItemCField7{this, "ItemCField7"};
    TNvStringProperty ItemCField8{this, "ItemCField8"};
    TNvStringProperty ItemCField9{this, "ItemCField9"};
    TNvStringProperty ItemCField10{this, "ItemCField10"};
    TNvStringProperty PhoneNo{this, "PhoneNo"};
    TNvStringProperty FaxNo{this, "FaxNo"};
    TNvVarchar60Property Country{this, "Country"};
    TNvVarchar80Property JenisUsaha{this, "JenisUsaha"};
    TNvVarchar10Property KLU{this, "KLU"};
    TNvVarchar10Property ZIPCode{this, "ZIPCode"};
    TNvStringProperty ItemDimLength{this, "ItemDimLength"};
    TNvStringProperty ItemDimWidth{this, "ItemDimWidth"};
    TNvStringProperty ItemDimHeight{this, "ItemDimHeight"};
    TNvVarchar10Property PrefixItemDimension{this, "PrefixItemDimension"};
    TNvStreamProperty MetaData{this, "MetaData"};
    TNvBooleanProperty AfterCompare{this, "AfterCompare"};
    TNvIntegerProperty TaxationNumber{this, "TaxationNumber"};
    TNvStringProperty TaxSerialNo{this, "TaxSerialNo"};
    TNvStringProperty TaxRegNo{this, "TaxRegNo"};
    TNvStringProperty TaxSKNo{this, "TaxSKNo"};
    TNvStringProperty TaxSKDate{this, "TaxSKDate"};
    TNvStringProperty TaxPaymentDate{this, "TaxPaymentDate"};
    void DefineFields() override;
};
