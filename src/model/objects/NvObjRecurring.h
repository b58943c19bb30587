#pragma once
// Recurring transactions with their schedule lines and report view, memorized transactions,
// the audit trail's rows and lines, and customer claims with the actions taken on them.

#include "model/table/NvCustomObject.h"

class TNvObjRecurringDet : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjRecurringDet)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvCurrencyProperty EstimatedAmount{this, "EstimatedAmount"};
    TNvDateProperty EstimatedDate{this, "EstimatedDate"};
    TNvSmallintProperty Status{this, "Status"};
    TNvIntegerProperty InvoiceId{this, "InvoiceId"};
    TNvVarchar100Property EstDescription{this, "EstDescription"};
    TNvVarchar30Property EstInvNo{this, "EstInvNo"};
    void DefineFields() override;
    void DefineXML() override;
    void NewRecord() override;
};

class TNvObjRecurring : public TNvObjectFirstMasterDetail {
    NV_OBJECT_CLASS(TNvObjRecurring)
public:
    TNvObjRecurring();
    TNvVarchar30Property RecurringNo{this, "RecurringNo"};
    TNvVarchar256Property Description{this, "Description"};
    TNvIntegerProperty TransType{this, "TransType"};
    TNvSmallintProperty Perioda{this, "Perioda"};
    TNvIntegerProperty RecurringTotal{this, "RecurringTotal"};
    TNvBooleanProperty IsAssignInvNo{this, "IsAssignInvNo"};
    TNvVarchar30Property StartInvNo{this, "StartInvNo"};
    TNvLUPersonDataProperty PersonId{this, "PersonId"};
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvStreamProperty RecurringData{this, "RecurringData"};
    TNvSmallintProperty Status{this, "Status"};
    TNvDateProperty StartDate{this, "StartDate"};
    void DefineFields() override;
    void DefineXML() override;
    void NewRecord() override;
};

class TNvObjReportRecurring : public TNvObjRecurring {
    NV_OBJECT_CLASS(TNvObjReportRecurring)
public:
    TNvLUGLAccntProperty RptGLAccount{this, "RptGLAccount"};
    void DefineFields() override;
};

class TNvObjMemorizeDetail : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjMemorizeDetail)
public:
    TNvObjMemorizeDetail();
    TNvVarchar30Property MemorizeNo{this, "MemorizeNo"};
    TNvVarchar256Property Description{this, "Description"};
    TNvStreamProperty MemorizeData{this, "MemorizeData"};
    TNvIntegerProperty MemorizeType{this, "MemorizeType"};
    void DefineFields() override;
};

class TNvObjAudit : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjAudit)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvObjLUSimpleUsers UserID{this, "UserID"};
    TNvVarchar80Property TransDescription{this, "TransDescription"};
    TNvDateTimeProperty ModiDate{this, "ModiDate"};
    TNvVarchar30Property InvoiceNo{this, "InvoiceNo"};
    TNvVarchar60Property CompName{this, "CompName"};
    TNvVarchar20Property IPAddress{this, "IPAddress"};
    TNvVarchar20Property AppVersion{this, "AppVersion"};
    void DefineFields() override;
};

class TNvObjAuditDet : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjAuditDet)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvDateProperty TransDate{this, "TransDate"};
    TNvVarchar30Property GLAccount{this, "GLAccount"};
    TNvCurrencyProperty BaseAmount{this, "BaseAmount"};
    TNvVarchar30Property DeptNo{this, "DeptNo"};
    TNvVarchar60Property DeptName{this, "DeptName"};
    TNvVarchar30Property ProjectNo{this, "ProjectNo"};
    TNvVarchar60Property ProjectName{this, "ProjectName"};
    TNvVarchar80Property AccountName{this, "AccountName"};
    void DefineFields() override;
};

class TNvObjRMA : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjRMA)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvIntegerProperty RMAID{this, "RMAID"};
    TNvVarchar30Property RMANo{this, "RMANo"};
    TNvLUCustomerProperty CustomerID{this, "CustomerID"};
    TNvDateProperty RMADate{this, "RMADate"};
    TNvLUSimpleItemProperty ItemNo{this, "ItemNo"};
    TNvVarchar50Property SerialNumber{this, "SerialNumber"};
    TNvVarchar256Property ShipTo{this, "ShipTo"};
    TNvVarchar2000Property Description{this, "Description"};
    TNvIntegerProperty TemplateID{this, "TemplateID"};
    TNvVarchar30Property Phone{this, "Phone"};
    TNvDateProperty EstFixedDate{this, "EstFixedDate"};
    TNvVarchar2000Property ProblemDesc{this, "ProblemDesc"};
    TNvLUSalesInvoiceProperty InvoiceID{this, "InvoiceID"};
    void DefineFields() override;
};

class TNvObjActionActivity : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjActionActivity)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvIntegerProperty ActionActivityID{this, "ActionActivityID"};
    TNvVarchar30Property ActivityNo{this, "ActivityNo"};
    TNvIntegerProperty RMAID{this, "RMAID"};
    TNvDateProperty EntryDate{this, "EntryDate"};
    TNvVarchar80Property Technician{this, "Technician"};
    TNvIntegerProperty ActionType{this, "ActionType"};
    TNvLUSimpleItemProperty ItemNoReplace{this, "ItemNoReplace"};
    TNvLUSerialNumberProperty SNID{this, "SNID"};
    TNvLUWareHSProperty StockWHID{this, "StockWHID"};
    TNvLUWareHSProperty ScrapWHID{this, "ScrapWHID"};
    TNvIntegerProperty ReduceStockID{this, "ReduceStockID"};
    TNvIntegerProperty AddScrapID{this, "AddScrapID"};
    void DefineFields() override;
};
