#pragma once
// The payables invoices-paid reports: the purchase invoices of a date range with every payment
// made on each (grouped under the invoice with what it amounted to and still owes), or one line
// per invoice and payment; and the query objects they read.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/framework/NvxReport.h"

// AP_INVPAID(invoice): one row per payment line on the invoice; a click opens the payment.
class TNvObjAP_InvPaid : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAP_InvPaid)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty InvAmtBeforeTax{this, "InvAmtBeforeTax"};
    TNvCurrencyProperty BaseTaxInvAmt{this, "BaseTaxInvAmt"};
    TNvCurrencyProperty PaymentAmount{this, "PaymentAmount"};
    TNvCurrencyProperty FiscalAmount{this, "FiscalAmount"};
    TNvCurrencyProperty Discount{this, "Discount"};
    TNvCurrencyProperty PPH23Amount{this, "PPH23Amount"};
    TNvCurrencyProperty PPH23Rate{this, "PPH23Rate"};
    TNvVarchar30Property PPH23Number{this, "PPH23Number"};
    TNvDateProperty DueDate{this, "DueDate"};
    TNvSmallintProperty Status{this, "Status"};
    TNvLUSimpleVendorPaymentProperty ChequeID{this, "ChequeID"};
    void DefineFields() override;
};

// VIEW_APINV(invoice): the invoice's amount in its currency and its tax part in the tax
// currency; a click opens the invoice.
class TNvObjView_APInv : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_APInv)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty InvAmount{this, "InvAmount"};
    TNvCurrencyProperty FiscalAmount{this, "FiscalAmount"};
    void DefineFields() override;
};

// GET_CHEQAMOUNT(payment, kind, invoice): what the payment paid on the invoice.
class TNvObjGet_CheqAmount : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_CheqAmount)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty PaymentAmount{this, "PaymentAmount"};
    TNvCurrencyProperty FiscalAmount{this, "FiscalAmount"};
    TNvCurrencyProperty Discount{this, "Discount"};
    TNvIntegerProperty ChequeID{this, "ChequeID"};
    void DefineFields() override;
};

// "Invoices Paid Detail": the purchase invoices of a date range with their payments, the totals
// paid and, under them, the invoice's amount and owing.
class TNvxReportInvoicePaidDet : public TNvxVendorAPReport {
    NVX_REPORT_CLASS(TNvxReportInvoicePaidDet)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;

private:
    void AddInvoicePaidTables();
    void AddInvoicePaidColumns();
    void AddInvoicePaidGroups();
    static void AddInvoiceFooters(const TRptNode& group);
};

// "Invoices Paid Summary": one line per purchase invoice of a date range and payment on it.
class TNvxReportInvoicePaidSummary : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportInvoicePaidSummary)
public:
    static int GetIndexGroup() { return 5; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// Adds the report classes to the report-class registry and their query objects to the object
// registry.
void RegisterPayablesInvoicesPaid();
