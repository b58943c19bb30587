#pragma once
// The query objects of the receivables aging: each sales invoice owing at a date in its age
// bucket, and the aging summed per customer.
#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

// AR_AGINGPAYDET(date, range, basis): each sales invoice owing at the date in its age bucket; a
// click opens the invoice.
class TNvObjAR_AgingPayDet : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAR_AgingPayDet)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Owing{this, "Owing"};
    TNvCurrencyProperty OwingDC{this, "OwingDC"};
    TNvCurrencyProperty NotYet{this, "NotYet"};
    TNvCurrencyProperty TaxNotYet{this, "TaxNotYet"};
    TNvCurrencyProperty Owing1{this, "Owing1"};
    TNvCurrencyProperty Owing2{this, "Owing2"};
    TNvCurrencyProperty Owing3{this, "Owing3"};
    TNvCurrencyProperty Owing4{this, "Owing4"};
    TNvCurrencyProperty Owing5{this, "Owing5"};
    TNvCurrencyProperty TaxOwing1{this, "TaxOwing1"};
    TNvCurrencyProperty TaxOwing2{this, "TaxOwing2"};
    TNvCurrencyProperty TaxOwing3{this, "TaxOwing3"};
    TNvCurrencyProperty TaxOwing4{this, "TaxOwing4"};
    TNvCurrencyProperty TaxOwing5{this, "TaxOwing5"};
    TNvIntegerProperty ARInvoiceID{this, "ARInvoiceID"};
    TNvIntegerProperty AgeFrInv{this, "AgeFrInv"};
    TNvIntegerProperty AgeFrDue{this, "AgeFrDue"};
    void DefineFields() override;
};

// AR_AGINGPAYMENT(date, range, basis): the aging summed per customer; every amount opens the
// aging detail of that customer at the same date.
class TNvObjAR_AgingPayment : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAR_AgingPayment)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty OwingP{this, "OwingP"};
    TNvCurrencyProperty OwingDCP{this, "OwingDCP"};
    TNvCurrencyProperty NotYet{this, "NotYet"};
    TNvCurrencyProperty TaxNotYet{this, "TaxNotYet"};
    TNvCurrencyProperty Owing1{this, "Owing1"};
    TNvCurrencyProperty Owing2{this, "Owing2"};
    TNvCurrencyProperty Owing3{this, "Owing3"};
    TNvCurrencyProperty Owing4{this, "Owing4"};
    TNvCurrencyProperty Owing5{this, "Owing5"};
    TNvCurrencyProperty TaxOwing1{this, "TaxOwing1"};
    TNvCurrencyProperty TaxOwing2{this, "TaxOwing2"};
    TNvCurrencyProperty TaxOwing3{this, "TaxOwing3"};
    TNvCurrencyProperty TaxOwing4{this, "TaxOwing4"};
    TNvCurrencyProperty TaxOwing5{this, "TaxOwing5"};
    TNvLUCustomerProperty CustomerID{this, "CustomerID"};
    void DefineFields() override;
};

// Adds the classes to the object registry.
void RegisterReceivableAgingObjects();
