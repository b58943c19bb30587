#pragma once
// The query objects of the report framework, registered with the business-object families: the
// two selectable procedures every report definition joins (the calculated columns and the row
// count) and the terms-due procedure that aging reports read. The report generator offers
// their properties as columns, with these captions as titles.

#include "model/table/NvCustomObject.h"
#include "model/property/NvObjectProperty.h"

// GET_REPORTCUSTOMFIELD: ten calculated amounts, "Calculate Field 1" to "Calculate Field 10".
class TNvObj_ReportCustomField : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObj_ReportCustomField)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty CustomField1{this, "CustomField1"};
    TNvCurrencyProperty CustomField2{this, "CustomField2"};
    TNvCurrencyProperty CustomField3{this, "CustomField3"};
    TNvCurrencyProperty CustomField4{this, "CustomField4"};
    TNvCurrencyProperty CustomField5{this, "CustomField5"};
    TNvCurrencyProperty CustomField6{this, "CustomField6"};
    TNvCurrencyProperty CustomField7{this, "CustomField7"};
    TNvCurrencyProperty CustomField8{this, "CustomField8"};
    TNvCurrencyProperty CustomField9{this, "CustomField9"};
    TNvCurrencyProperty CustomField10{this, "CustomField10"};
    void DefineFields() override;
};

// DATA_COUNT: one per report row.
class TNvObjDataCountField : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjDataCountField)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty DataCount{this, "DataCount"};
    void DefineFields() override;
};

// GET_TERMSDUE: the terms of a document and the dates and ages they give.
class TNvObjGet_TermsDue : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_TermsDue)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvStringProperty TermName{this, "TermName"};
    TNvSmallintProperty NetDays{this, "NetDays"};
    TNvSmallintProperty DiscDays{this, "DiscDays"};
    TNvStringProperty DiscPC{this, "DiscPC"};
    TNvSmallintProperty Cod{this, "Cod"};
    TNvDateProperty DueDate{this, "DueDate"};
    TNvDateProperty DiscDueDate{this, "DiscDueDate"};
    TNvStringProperty AgeFRDue{this, "AgeFRDue"};
    TNvIntegerProperty AgeFRInv{this, "AgeFRInv"};
    void DefineFields() override;
};

// Adds the three classes to the object registry.
void RegisterReportQueryObjects();
