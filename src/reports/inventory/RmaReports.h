#pragma once
// The service-claim reports: the claim list and the action list (printed from their list
// windows), the components and services the actions used, the income of invoiced claims and the
// list of the documents that bill them; with their query objects.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/framework/NvxReport.h"

// GET_STATUSRMA(claim): the claim's standing.
class TNvObjGet_StatusRMA : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_StatusRMA)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty Status{this, "Status"};
    void DefineFields() override;
};

// The components and services an action used; its item expands into the component's columns.
class TNvObjRMAComponentUsed : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjRMAComponentUsed)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvLUSimpleItemProperty ItemNo{this, "ItemNo"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    TNvVarchar3Property ItemUnit{this, "ItemUnit"};
    TNvCurrencyProperty UnitRatio{this, "UnitRatio"};
    void DefineFields() override;
};

// GET_RMAPROFIT(claim): what the claim's invoices earned, cost and left; a row opens the claim.
class TNvObjGet_RMAProfit : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_RMAProfit)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty InvoiceValue{this, "InvoiceValue"};
    TNvCurrencyProperty RMACost{this, "RMACost"};
    TNvCurrencyProperty RMAProfit{this, "RMAProfit"};
    void DefineFields() override;
};

// GET_INVOICEDRMA(claim): the documents that bill the claim; each opens its document.
class TNvObjGet_InvoicedRMA : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_InvoicedRMA)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvDateProperty InvoiceDate{this, "InvoiceDate"};
    TNvCurrencyProperty InvoiceAmount{this, "InvoiceAmount"};
    TNvCurrencyProperty ComponentAmount{this, "ComponentAmount"};
    TNvLUCustomerProperty CustomerID{this, "CustomerID"};
    TNvVarchar3Property TransType{this, "TransType"};
    TNvCurrencyProperty Duration{this, "Duration"};
    void DefineFields() override;
};

// The base of the claim analyses: the claim right.
class TNvxReportRMA : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportRMA)
public:
    bool HasViewRight() const override;
};

// "RMA List": the claims of a date range with their standing.
class TNvxReportRMAList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportRMAList)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "RMA Action List": the actions of a date range with their claims.
class TNvxReportActionActivitiesList : public TNvxReport {
    NVX_REPORT_CLASS(TNvxReportActionActivitiesList)
public:
    static QString GetReportTitle();
    bool HasViewRight() const override;
    void DefineReport() override;
};

// "RMA Action Components/Services Used": per action the components and services it used.
class TNvxReportRMAActionCompUsed : public TNvxReportRMA {
    NVX_REPORT_CLASS(TNvxReportRMAActionCompUsed)
public:
    static int GetIndexGroup() { return 9; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    void PrepareRelatedTables(const TRptNode& root) override;
};

// "RMA Income": per invoiced claim its invoiced value, cost and gross profit, with a grand total.
class TNvxReportRMAIncome : public TNvxReportRMA {
    NVX_REPORT_CLASS(TNvxReportRMAIncome)
public:
    static int GetIndexGroup() { return 4; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Invoiced RMA": per claim the documents that bill it.
class TNvxReportInvoicedRMA : public TNvxReportRMA {
    NVX_REPORT_CLASS(TNvxReportInvoicedRMA)
public:
    static int GetIndexGroup() { return 4; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

void RegisterRmaReports();
