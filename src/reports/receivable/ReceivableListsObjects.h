#pragma once
// The query objects of the receivables lists: the owing of a sales invoice at a date, the
// payments applied to an invoice, and an invoice's amount in its currency and in the tax
// currency.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

// OWING_SI(date, invoice): what the invoice owed at the date, in its currency and in the tax
// currency; a click opens the invoice.
class TNvObjOwing_SI : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjOwing_SI)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Owing{this, "Owing"};
    TNvCurrencyProperty OwingDC{this, "OwingDC"};
    TNvIntegerProperty ARInvoiceID{this, "ARInvoiceID"};
    TNvLUCustomerProperty CustomerID{this, "CustomerID"};
    void DefineFields() override;
};

// SI_PAID(invoice): one row per payment applied to the invoice; a click opens the receipt (or
// the invoice, for what it settled itself).
class TNvObjSI_Paid : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjSI_Paid)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty InvPmtId{this, "InvPmtId"};
    TNvIntegerProperty ARInvoiceId{this, "ARInvoiceId"};
    TNvIntegerProperty PaymentID{this, "PaymentID"};
    TNvIntegerProperty Seq{this, "Seq"};
    TNvCurrencyProperty PaymentAmount{this, "PaymentAmount"};
    TNvCurrencyProperty InvoicePaid{this, "InvoicePaid"};
    TNvCurrencyProperty FiscalPaid{this, "FiscalPaid"};
    TNvCurrencyProperty DiscTakenAmount{this, "DiscTakenAmount"};
    TNvCurrencyProperty PPH23Amount{this, "PPH23Amount"};
    TNvCurrencyProperty PPH23Rate{this, "PPH23Rate"};
    TNvVarchar30Property PPH23Number{this, "PPH23Number"};
    TNvVarchar30Property ChequeNo{this, "ChequeNo"};
    TNvDateProperty ChequeDate{this, "ChequeDate"};
    TNvVarchar30Property FormNo{this, "FormNo"};
    TNvLUGLAccntProperty BankAccnt{this, "BankAccnt"};
    TNvCurrencyProperty Rate{this, "Rate"};
    TNvDateProperty PaymentDate{this, "PaymentDate"};
    TNvSmallintProperty Reconciled{this, "Reconciled"};
    TNvVarchar2000Property PayDesc{this, "PayDesc"};
    TNvSmallintProperty FiscalPmt{this, "FiscalPmt"};
    TNvCurrencyProperty ChequeAmount{this, "ChequeAmount"};
    TNvVarchar5Property SourceTrans{this, "SourceTrans"};
    void DefineFields() override;
};

// GET_SI_TAXAMOUNT(invoice): the invoice's amount in its currency and its tax part in the tax
// currency.
class TNvObjGet_SI_TaxAmount : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SI_TaxAmount)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty TaxAmount{this, "TaxAmount"};
    TNvCurrencyProperty InvAmount{this, "InvAmount"};
    void DefineFields() override;
};

// ARPMTDET(receipt): the invoices a customer receipt paid with the cash, discount and PPh 23 of
// each; a click opens the receipt.
class TNvObjARPmtDet : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjARPmtDet)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty PaymentID{this, "PaymentID"};
    TNvIntegerProperty InvPmtId{this, "InvPmtId"};
    TNvIntegerProperty InvoiceID{this, "InvoiceID"};
    TNvIntegerProperty TypeInv{this, "TypeInv"};
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvCurrencyProperty TotalPaid{this, "TotalPaid"};
    TNvCurrencyProperty PaymentAmt{this, "PaymentAmt"};
    TNvCurrencyProperty DiscountTot{this, "DiscountTot"};
    TNvCurrencyProperty Discount{this, "Discount"};
    TNvVarchar30Property DiscAcc{this, "DiscAcc"};
    TNvLUDepartmentProperty DeptID{this, "DeptID"};
    TNvLUProjectProperty ProjectID{this, "ProjectID"};
    TNvCurrencyProperty InvoiceAmount{this, "InvoiceAmount"};
    TNvCurrencyProperty TaxAmount{this, "TaxAmount"};
    TNvCurrencyProperty PPH23Amount{this, "PPH23Amount"};
    TNvCurrencyProperty PPH23Rate{this, "PPH23Rate"};
    TNvVarchar30Property PPH23Number{this, "PPH23Number"};
    TNvLUSimpleSalesmanProperty SalesmanId{this, "SalesmanId"};
    void DefineFields() override;
};

// GET_DISCACC_CR(receipt line): the numbers and names of its discount accounts.
class TNvObjGet_DiscAcc_CR : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_DiscAcc_CR)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar256Property List_AccNo{this, "List_AccNo"};
    TNvVarchar256Property List_AccName{this, "List_AccName"};
    void DefineFields() override;
};

// GET_PERSONBALANCE_RPT(person, from, to): the person's balance at the end of the range, in its
// currency and in the home currency.
class TNvObjGet_PersonBalance_RPT : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_PersonBalance_RPT)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvCurrencyProperty AmountDC{this, "AmountDC"};
    void DefineFields() override;
};

// GET_OTHER_CONTACTS(person): the person's other contacts as one text.
class TNvObjGet_Other_Contacts : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_Other_Contacts)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar240Property Contact{this, "Contact"};
    void DefineFields() override;
};

// Adds the classes to the object registry.
void RegisterReceivableListsObjects();
