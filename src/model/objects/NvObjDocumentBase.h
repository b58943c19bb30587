/*
 * Declares the property sets that concrete documents inherit. Each property is a member built with
 * its owning object and its name as text, while columns, captions and tags are bound later by the
 * DefineFields and DefineXML overrides. The person documents form one chain that splits into
 * invoice and order; payments and receipts branch off directly from TNvObjectMasterDetail. Only
 * the invoice adds behaviour, through a virtual getter for its delivery flag that its load and
 * clear call again.
 */
#pragma once
// The abstract documents of persons (taxes, rates and settlement totals; freight and terms;
// invoices; orders) and of payments and receipts by cheque or bank. The document classes
// name the columns and tags they use.

#include "model/table/NvCustomObject.h"

// Root of the documents made out to a person. A property added here reaches invoices and orders
// alike, so it needs an entry in DefineFields that suits both.
class TNvObjMasterDetailPerson : public TNvObjectMasterDetail {
    NV_OBJECT_CLASS(TNvObjMasterDetailPerson)
public:
    using TNvObjectMasterDetail::TNvObjectMasterDetail;
    // The text repeats the member's name, and the compiler does not tie the two together: rename
    // them as a pair.
    TNvLUSimpleTaxProperty Tax1ID{this, "Tax1ID"};
    TNvLUSimpleTaxProperty Tax2ID{this, "Tax2ID"};
    TNvCharProperty Tax1Code{this, "Tax1Code"};
    TNvCharProperty Tax2Code{this, "Tax2Code"};
    TNvCurrencyProperty Tax1Rate{this, "Tax1Rate"};
    TNvCurrencyProperty Tax2Rate{this, "Tax2Rate"};
    TNvCurrencyProperty Tax1Amount{this, "Tax1Amount"};
    TNvCurrencyProperty Tax2Amount{this, "Tax2Amount"};
    TNvCurrencyProperty Rate{this, "Rate"};
    TNvBooleanProperty InclusiveTax{this, "InclusiveTax"};
    TNvBooleanProperty PersonIsTaxable{this, "PersonIsTaxable"};
    TNvCurrencyProperty CashDiscount{this, "CashDiscount"};
    // The percentage is held as text, unlike the currency value in CashDiscount, so it has to be
    // parsed before it is used in arithmetic.
    TNvVarchar60Property CashDiscPC{this, "CashDiscPC"};
    // Declared for all person documents, but it gets the column INVOICEAMOUNT only in
    // TNvObjectInvoice::DefineFields.
    TNvCurrencyProperty InvoiceAmount{this, "InvoiceAmount"};
    // From here on the amounts go in pairs, the document's amount and its tax part: DownPayment
    // with TaxDPAmount, PaidAmount with TaxPaidAmount, DiscPaidAmount with TaxDiscPayment,
    // ReturnAmount with TaxReturnAmount, Owing with OwingDC. An order clears the captions of all
    // ten.
    TNvCurrencyProperty DownPayment{this, "DownPayment"};
    TNvCurrencyProperty TaxDPAmount{this, "TaxDPAmount"};
    TNvCurrencyProperty PaidAmount{this, "PaidAmount"};
    TNvCurrencyProperty TaxPaidAmount{this, "TaxPaidAmount"};
    TNvCurrencyProperty DiscPaidAmount{this, "DiscPaidAmount"};
    TNvCurrencyProperty TaxDiscPayment{this, "TaxDiscPayment"};
    TNvCurrencyProperty ReturnAmount{this, "ReturnAmount"};
    TNvCurrencyProperty TaxReturnAmount{this, "TaxReturnAmount"};
    TNvCurrencyProperty Owing{this, "Owing"};
    TNvCurrencyProperty OwingDC{this, "OwingDC"};
    TNvSmallintProperty RateType{this, "RateType"};
    void DefineFields() override;
    void DefineXML() override;
};

// Adds freight and shipping to the tax and settlement fields. It is the common parent of
// TNvObjectInvoice and TNvObjOrder, so a change here affects both.
class TNvObjectPersonInvoice : public TNvObjMasterDetailPerson {
    NV_OBJECT_CLASS(TNvObjectPersonInvoice)
public:
    using TNvObjMasterDetailPerson::TNvObjMasterDetailPerson;
    TNvCurrencyProperty Freight{this, "Freight"};
    TNvLUSimpleGLAccntProperty FreightAccntID{this, "FreightAccntID"};
    // TNvObjectInvoice names the column TERMSID for this property; the order's own list does not
    // mention it.
    TNvLUTermopmtProperty TermsID{this, "TermsID"};
    TNvLUShipmentProperty ShipVia{this, "ShipVia"};
    TNvStringProperty FOB{this, "FOB"};
    void DefineFields() override;
};

// Base for concrete invoice classes. Such a class overrides GetReceiveDelivery to set its own
// value on the flag and calls DefineReceiveDelivery from its field definitions to name the column.
class TNvObjectInvoice : public TNvObjectPersonInvoice {
    NV_OBJECT_CLASS(TNvObjectInvoice)
public:
    using TNvObjectPersonInvoice::TNvObjectPersonInvoice;
    TNvVarchar30Property PurchaseOrderNo{this, "PurchaseOrderNo"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    // Declared separately here and in TNvObjOrder; TNvObjectPersonInvoice itself declares none,
    // and the two entries carry different settings.
    TNvVarchar2000Property Description{this, "Description"};
    TNvDateProperty ShipDate{this, "ShipDate"};
    // Go through GetReceiveDelivery to read this flag: direct access skips the value that an
    // overriding class sets there.
    TNvBooleanProperty ReceiveDelivery{this, "ReceiveDelivery"};
    TNvBooleanProperty GetFromOrder{this, "GetFromOrder"};
    TNvCurrencyProperty FiscalRate{this, "FiscalRate"};
    TNvBooleanProperty BillStatement{this, "BillStatement"};
    TNvBooleanProperty Reconciled{this, "Reconciled"};
    TNvLUSimpleReconciliationProp ReconcileID{this, "ReconcileID"};
    TNvIntegerProperty GLHistID{this, "GLHistID"};
    TNvBooleanProperty InvFromRetur{this, "InvFromRetur"};
    TNvDateProperty TaxDate{this, "TaxDate"};
    TNvBooleanProperty ReportedTax1{this, "ReportedTax1"};
    TNvBooleanProperty ReportedTax2{this, "ReportedTax2"};
    TNvCurrencyProperty RoundedTax1Amount{this, "RoundedTax1Amount"};
    TNvCurrencyProperty RoundedTax2Amount{this, "RoundedTax2Amount"};
    TNvCurrencyProperty PPH23Amount{this, "PPH23Amount"};
    TNvDateProperty MaxChequeDate{this, "MaxChequeDate"};
    void DefineFields() override;
    // The delivery flag; each invoice class fixes its value before handing it out.
    virtual TNvBooleanProperty& GetReceiveDelivery() { return ReceiveDelivery; }
    // The delivery flag keeps the class's value through loads and clears.
    bool Load(const Variant& id) override;

protected:
    // Runs the inherited clear and then the getter, so a cleared invoice still carries its class's
    // delivery value.
    void DoClear() override;
    // Names the delivery flag's column (fixing the class's value) and makes it a unique key
    // after the invoice number: invoices and their deliveries share one table.
    void DefineReceiveDelivery(const char* column, const char* caption);
};

// An order has its own down payment fields, DP, DPAccountID and DPUsed, beside the DownPayment and
// TaxDPAmount it inherits. The ship-to address is kept as five separate lines, each with its own
// column.
class TNvObjOrder : public TNvObjectPersonInvoice {
    NV_OBJECT_CLASS(TNvObjOrder)
public:
    using TNvObjectPersonInvoice::TNvObjectPersonInvoice;
    TNvDateProperty EstExpectedDate{this, "EstExpectedDate"};
    TNvVarchar2000Property Description{this, "Description"};
    TNvVarchar35Property Shipto1{this, "Shipto1"};
    TNvVarchar35Property Shipto2{this, "Shipto2"};
    TNvVarchar35Property Shipto3{this, "Shipto3"};
    TNvVarchar35Property Shipto4{this, "Shipto4"};
    TNvVarchar35Property Shipto5{this, "Shipto5"};
    TNvBooleanProperty Proceed{this, "Proceed"};
    TNvBooleanProperty Closed{this, "Closed"};
    TNvCurrencyProperty DP{this, "DP"};
    TNvLUSimpleGLAccntProperty DPAccountID{this, "DPAccountID"};
    TNvCurrencyProperty DPUsed{this, "DPUsed"};
    void DefineFields() override;
};

// Not derived from TNvObjMasterDetailPerson: its Rate, Description and GLHistID are its own
// members, and code written for person documents cannot take it.
class TNvCustomObjPaymentReceipt : public TNvObjectMasterDetail {
    NV_OBJECT_CLASS(TNvCustomObjPaymentReceipt)
public:
    using TNvObjectMasterDetail::TNvObjectMasterDetail;
    // Apart from Void, the properties of this class are bound to neither column nor tag by its own
    // DefineFields and DefineXML.
    TNvVarchar30Property ChequeNo{this, "ChequeNo"};
    TNvLUSimpleBankAccntProperty BankAccountID{this, "BankAccountID"};
    TNvDateProperty ChequeDate{this, "ChequeDate"};
    TNvCurrencyProperty ChequeAmount{this, "ChequeAmount"};
    TNvCurrencyProperty DiscountAmount{this, "DiscountAmount"};
    TNvSmallintProperty Posted{this, "Posted"};
    TNvCurrencyProperty Rate{this, "Rate"};
    TNvVarchar2000Property Description{this, "Description"};
    TNvIntegerProperty GLHistID{this, "GLHistID"};
    TNvSmallintProperty FiscalPmt{this, "FiscalPmt"};
    TNvLUSimpleReconciliationProp ReconcileID{this, "ReconcileID"};
    TNvLUSimpleDepartmentProperty DeptID{this, "DeptID"};
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    // A small integer although it works as a flag: its codes are 0 and 1, shown as False and True.
    TNvSmallintProperty Void{this, "Void"};
    void DefineFields() override;
    void DefineXML() override;
};
