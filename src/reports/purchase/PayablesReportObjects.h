#pragma once
// The query objects of the payables reports: the owing of an invoice at a date, the invoice
// lines of a vendor payment and their discount accounts, the payables aging per invoice and per
// vendor, and a person's balances and statement lines per currency basis.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

// OWING_PI(date, invoice): what the invoice owed at the date, in its currency and in the tax
// currency; a click opens the invoice.
class TNvObjOwing_PI : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjOwing_PI)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty APInvoiceID{this, "APInvoiceID"};
    TNvCurrencyProperty Owing{this, "Owing"};
    TNvCurrencyProperty OwingDC{this, "OwingDC"};
    void DefineFields() override;
};

// GET_APCHEQDET(payment): the invoices a vendor payment paid with the cash, discount and PPh 23
// of each; a click opens the payment.
class TNvObjGet_APCheqDet : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_APCheqDet)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty TypeInv{this, "TypeInv"};
    TNvSmallintProperty InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvCurrencyProperty TotalPaid{this, "TotalPaid"};
    TNvCurrencyProperty PaymentAmt{this, "PaymentAmt"};
    TNvCurrencyProperty Discount{this, "Discount"};
    TNvCurrencyProperty DiscountTot{this, "DiscountTot"};
    TNvVarchar30Property DiscAcc{this, "DiscAcc"};
    TNvLUDepartmentProperty DeptID{this, "DeptID"};
    TNvLUProjectProperty ProjectID{this, "ProjectID"};
    TNvCurrencyProperty PPH23Amount{this, "PPH23Amount"};
    TNvCurrencyProperty PPH23Rate{this, "PPH23Rate"};
    TNvVarchar30Property PPH23Number{this, "PPH23Number"};
    void DefineFields() override;
};

// GET_DISCACC_VP(invoice line of a payment): the numbers and names of its discount accounts.
class TNvObjGet_DiscAcc_VP : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_DiscAcc_VP)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar256Property List_AccNo{this, "List_AccNo"};
    TNvVarchar256Property List_AccName{this, "List_AccName"};
    void DefineFields() override;
};

// AP_AGINGPAYDET(date, range, basis): each invoice owing at the date in its age bucket; a click
// opens the invoice.
class TNvObjAP_AgingPayDet : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAP_AgingPayDet)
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
    TNvIntegerProperty APInvoiceID{this, "APInvoiceID"};
    TNvIntegerProperty AgeFrInv{this, "AgeFrInv"};
    TNvIntegerProperty AgeFrDue{this, "AgeFrDue"};
    void DefineFields() override;
};

// AP_AGINGPAYMENT(date, range, basis): the aging summed per vendor; every amount opens the aging
// detail of that vendor at the same date.
class TNvObjAP_AgingPayment : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAP_AgingPayment)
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
    TNvLUVendorProperty VendorID{this, "VendorID"};
    void DefineFields() override;
};

// PERSON_PRIMEANDBASE(person, opening date, closing date): a person's opening and ending
// balances per currency basis.
class TNvObjPerson_PrimeAndBase : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjPerson_PrimeAndBase)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty BaseCurr{this, "BaseCurr"};
    TNvCurrencyProperty BBAmount{this, "BBAmount"};
    TNvCurrencyProperty BBAmountDC{this, "BBAmountDC"};
    TNvCurrencyProperty EBAmount{this, "EBAmount"};
    TNvCurrencyProperty EBAmountDC{this, "EBAmountDC"};
    void DefineFields() override;
};

// PERSON_STATEMENTSUM(person, currency, from, to): a person's statement lines; a line opens
// its document.
class TNvObjPerson_StatementSum : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjPerson_StatementSum)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty PPersonId{this, "PPersonId"};
    TNvVarchar40Property SourceNo{this, "SourceNo"};
    TNvVarchar2000Property Description{this, "Description"};
    TNvIntegerProperty BaseCurr{this, "BaseCurr"};
    TNvIntegerProperty GLHISTID{this, "GLHISTID"};
    TNvLUGLAccntProperty GLACCOUNT{this, "GLACCOUNT"};
    TNvDateProperty TransDate{this, "TransDate"};
    TNvIntegerProperty PersonID{this, "PersonID"};
    TNvIntegerProperty InvoiceID{this, "InvoiceID"};
    TNvCurrencyProperty DPrimeAmount{this, "DPrimeAmount"};
    TNvCurrencyProperty CPrimeAmount{this, "CPrimeAmount"};
    TNvCurrencyProperty DBaseAmount{this, "DBaseAmount"};
    TNvCurrencyProperty CBaseAmount{this, "CBaseAmount"};
    TNvCurrencyProperty DAmountSum{this, "DAmountSum"};
    TNvCurrencyProperty CAmountSum{this, "CAmountSum"};
    TNvVarchar40Property InvoiceNo{this, "InvoiceNo"};
    TNvVarchar5Property SourceTrans{this, "SourceTrans"};
    void DefineFields() override;
};

// Adds the classes to the object registry.
void RegisterPayablesReportObjects();
