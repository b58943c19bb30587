#pragma once
// Commission ranges, salesmen with their commission lines, and the key of a salesman's
// commission line.

#include "model/table/NvCustomObject.h"

class TNvObjComissionRange : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjComissionRange)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvVarchar5Property Code{this, "Code"};
    TNvVarchar120Property Description{this, "Description"};
    TNvSmallintProperty CalculateFrom{this, "CalculateFrom"};
    TNvSmallintProperty CalculateFromOf{this, "CalculateFromOf"};
    TNvIntegerProperty SelectRange{this, "SelectRange"};
    TNvCurrencyProperty FromAmount{this, "FromAmount"};
    TNvCurrencyProperty ToAmount{this, "ToAmount"};
    TNvIntegerProperty ComType{this, "ComType"};
    TNvCurrencyProperty Commission{this, "Commission"};
    TNvSmallintProperty CalculatePer{this, "CalculatePer"};
    TNvCurrencyProperty ComAmount{this, "ComAmount"};
    TNvPercentageProperty ComPC{this, "ComPC"};
    void DefineFields() override;
    void DefineXML() override;
};

// One commission range of a salesman; the lines of a salesman.
class TNvObjSalesmanComission : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjSalesmanComission)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvLUSalesmanProperty SalesmanID{this, "SalesmanID"};
    TNvLUComissionRangeProperty ComissionID{this, "ComissionID"};
    TNvIntegerProperty PercentageFrom{this, "PercentageFrom"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjSalesman : public TNvObjectMasterDetail {
    NV_OBJECT_CLASS(TNvObjSalesman)
public:
    using TNvObjectMasterDetail::TNvObjectMasterDetail;
    TNvIntegerProperty SalesmanID{this, "SalesmanID"};
    TNvVarchar80Property SalesmanName{this, "SalesmanName"};
    TNvVarchar30Property LastName{this, "LastName"};
    TNvVarchar30Property FirstName{this, "FirstName"};
    TNvVarchar40Property JobTitle{this, "JobTitle"};
    TNvStringProperty BusinessPhone{this, "BusinessPhone"};
    TNvVarchar10Property BusinessPhoneExt{this, "BusinessPhoneExt"};
    TNvStringProperty BusinessPhone2{this, "BusinessPhone2"};
    TNvVarchar10Property BusinessPhone2Ext{this, "BusinessPhone2Ext"};
    TNvStringProperty HomePhone{this, "HomePhone"};
    TNvStringProperty Fax{this, "Fax"};
    TNvStringProperty Cellular{this, "Cellular"};
    TNvStringProperty Pager{this, "Pager"};
    TNvVarchar60Property Email{this, "Email"};
    TNvMemoProperty Notes{this, "Notes"};
    TNvSmallintProperty Suspended{this, "Suspended"};
    void DefineFields() override;
    void DefineXML() override;
};
