#pragma once
// The query objects of the purchase and payables reports: each describes one selectable
// procedure of the company database for the report generator (its name, its key column and the
// columns a report may show, with their captions, widths, value lists and drill lines). The
// generator finds them in the object registry by the procedure's name, or by the alias a report
// joins the procedure under.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

// GET_PURCHASEAPINV(invoice): an invoice's item amount, its last vendor payment and its last
// purchase return.
class TNvObjGet_PurchaseAPINV : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_PurchaseAPINV)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty PurchaseAmount{this, "PurchaseAmount"};
    TNvLUSimpleVendorPaymentPurchbyItemDetProperty LastPayment{this, "LastPayment"};
    TNvLUPurchaseReturnSimpleProperty LastReturn{this, "LastReturn"};
    void DefineFields() override;
};

// GET_PURCHASEAPRETURN(return): a return's item amount; a click opens the return.
class TNvObjGet_PurchaseAPRETURN : public TNvObjGet_PurchaseAPINV {
    NV_OBJECT_CLASS(TNvObjGet_PurchaseAPRETURN)
public:
    using TNvObjGet_PurchaseAPINV::TNvObjGet_PurchaseAPINV;
    void DefineFields() override;
};

// VIEW_PR(return, vendor): a return's amount before the taxes, its taxable base and its amount
// with the taxes.
class TNvObjView_PR : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_PR)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty InvoiceAmount{this, "InvoiceAmount"};
    TNvCurrencyProperty BaseTaxAmount{this, "BaseTaxAmount"};
    TNvCurrencyProperty ReturnAmount{this, "ReturnAmount"};
    TNvCurrencyProperty DefQuantity{this, "DefQuantity"};
    void DefineFields() override;
};

// GET_OTHERREQDATA(requisition): a requisition's status (closed, on process, waiting).
class TNvObjGet_OtherREQData : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_OtherREQData)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty Status{this, "Status"};
    void DefineFields() override;
};

// GET_PERSONBALANCE(person, date, date): a person's balance in the person's currency and in the
// tax currency. Joined only through one of the two variants below, under their alias.
class TNvObjGet_PersonBalance : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_PersonBalance)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvCurrencyProperty AmountDC{this, "AmountDC"};
    void DefineFields() override;

protected:
    // Both balances open the aging detail report named, on the row's person number (the filter
    // line given) at the date of the balance.
    void DrillToAging(const char* reportClass, const char* personFilter);
};

// Under GET_CUSTOMERPERSONBALANCE: a balance opens the receivables aging detail of the customer.
class TNvObjGet_CustomerPersonBalance : public TNvObjGet_PersonBalance {
    NV_OBJECT_CLASS(TNvObjGet_CustomerPersonBalance)
public:
    using TNvObjGet_PersonBalance::TNvObjGet_PersonBalance;
    void DefineFields() override;
};

// Under GET_VENDORPERSONBALANCE: a balance opens the payables aging detail of the vendor.
class TNvObjGet_VendorPersonBalance : public TNvObjGet_PersonBalance {
    NV_OBJECT_CLASS(TNvObjGet_VendorPersonBalance)
public:
    using TNvObjGet_PersonBalance::TNvObjGet_PersonBalance;
    void DefineFields() override;
};

// GET_APCHEQAMOUNT(payment): what a vendor payment pays out; a click opens the payment.
class TNvObjGet_APCheqAmount : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_APCheqAmount)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty ChequeAmount{this, "ChequeAmount"};
    void DefineFields() override;
};

// DISCOUNT_APCHEQ(payment): the discounts a vendor payment takes; a click opens the purchase
// payment detail of that payment over the same dates.
class TNvObjDiscount_APCheq : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjDiscount_APCheq)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty TotalDiscount{this, "TotalDiscount"};
    void DefineFields() override;
};

// Adds the classes to the object registry.
void RegisterPurchaseReportObjects();
