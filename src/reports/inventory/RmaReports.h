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

// ITEM_DEFECT_ANLYS(item, from, to): how soon and how often an item's serial numbers come back;
// any figure opens the item's defect history.
class TNvObjItem_Defect_Anlys : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjItem_Defect_Anlys)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty MinDefect{this, "MinDefect"};
    TNvCurrencyProperty MaxDefect{this, "MaxDefect"};
    TNvCurrencyProperty AVGDefect{this, "AVGDefect"};
    TNvCurrencyProperty DefectPercent{this, "DefectPercent"};
    void DefineFields() override;
};

// GET_SN_FIRSTIN(serial number): the first purchase or receipt that brought it in.
class TNvObjGet_SN_FirstIn : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SN_FirstIn)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvDateProperty RecieveDate{this, "RecieveDate"};
    TNvVarchar3Property TransType{this, "TransType"};
    void DefineFields() override;
};

// GET_SN_FIRSTOUT(serial number): the first sales invoice or delivery order that delivered it.
class TNvObjGet_SN_FirstOut : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SN_FirstOut)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar3Property TransType{this, "TransType"};
    TNvDateProperty SalesDate{this, "SalesDate"};
    void DefineFields() override;
};

// GET_SN_FIRSTRETURN(serial number): its first claim; opens the claim.
class TNvObjGet_SN_FirstReturn : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SN_FirstReturn)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvDateProperty FirstReturn{this, "FirstReturn"};
    void DefineFields() override;
};

// GET_SN_LASTRETURN(serial number): its last claim; opens the claim.
class TNvObjGet_SN_LastReturn : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SN_LastReturn)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvDateProperty LastReturn{this, "LastReturn"};
    void DefineFields() override;
};

// GET_SN_COUNTRMA(serial number): the number of its claims.
class TNvObjGet_SN_CountRMA : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_SN_CountRMA)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty NumberOfClaims{this, "NumberOfClaims"};
    void DefineFields() override;
};

// "Items Defect Analysis": per item the shortest, longest and average defect period and the
// defect percentage of a date range, highest percentage first.
class TNvxReportItemDefectAnalysis : public TNvxReportRMA {
    NVX_REPORT_CLASS(TNvxReportItemDefectAnalysis)
public:
    static int GetIndexGroup() { return 11; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

// "Items Defect History": per item and serial number the first receipt, first delivery, first
// and last claim and the number of claims, over all dates.
class TNvxReportItemDefectHistory : public TNvxReportRMA {
    NVX_REPORT_CLASS(TNvxReportItemDefectHistory)
public:
    static int GetIndexGroup() { return 11; }
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
};

void RegisterRmaReports();
