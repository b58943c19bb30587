#include "model/objects/NvObjRecurring.h"
#include "model/objects/NvObjDefine.h"
#include "model/table/NvPK.h"
#include "rtl/Format.h"

NV_IMPLEMENT_CLASS(TNvObjRecurringDet, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjRecurringDet>,
                   { info.SetXMLName(QStringLiteral("RECURRINGDETAIL")); })
NV_IMPLEMENT_CLASS(TNvObjRecurring, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjRecurring>,
                   { info.SetXMLName(QStringLiteral("RECURRING")); })
NV_IMPLEMENT_CLASS(TNvObjReportRecurring, &TNvObjRecurring::ClassInfo(), &NvFactory<TNvObjReportRecurring>, {})
NV_IMPLEMENT_CLASS(TNvObjMemorizeDetail, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjMemorizeDetail>,
                   { info.SetXMLName(QStringLiteral("MEMORIZEDETAIL")); })
NV_IMPLEMENT_CLASS(TNvObjAudit, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjAudit>,
                   { info.SetXMLName(QStringLiteral("AUDIT")); })
NV_IMPLEMENT_CLASS(TNvObjAuditDet, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjAuditDet>, {})
NV_IMPLEMENT_CLASS(TNvObjRMA, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjRMA>, {})
NV_IMPLEMENT_CLASS(TNvObjActionActivity, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjActionActivity>, {})

namespace {

// The transaction types a recurring or memorized transaction may hold, with their captions.
struct TNvTypeCaption {
    int Code;
    QString Caption;
};

const std::vector<TNvTypeCaption>& NvTransactionTypeCaptions()
{
    static const std::vector<TNvTypeCaption> s = {
        {24, QStringLiteral("Work Price Analysis")},
        {25, QStringLiteral("Project")},
        {55, QStringLiteral("Sales Order")},
        {60, QStringLiteral("Delivery Order")},
        {65, QStringLiteral("Sales Invoice")},
        {80, QStringLiteral("Purchase Invoice")},
        {95, QStringLiteral("Journal Voucher")},
        {100, QStringLiteral("Payment")},
        {105, QStringLiteral("Deposit")},
        {110, QStringLiteral("Purchase Order")},
        {115, QStringLiteral("Job Costing")},
        {125, Format(QStringLiteral("%s %s"), {QStringLiteral("Inventory Adjustment"), QStringLiteral("Quantity")})},
        {130, Format(QStringLiteral("%s %s"), {QStringLiteral("Inventory Adjustment"), QStringLiteral("Value")})},
        {135, QStringLiteral("Receive Items")},
        {140, QStringLiteral("Bill of Material")},
        {145, QStringLiteral("Work Order")},
    };
    return s;
}

// Codes the property offers, in the order given, stored as their decimal texts.
void NvSetTransactionTypes(TNvObjectProperty& prop, std::initializer_list<int> codes)
{
    QStringList values, captions;
    for (int code : codes)
        for (const TNvTypeCaption& t : NvTransactionTypeCaptions())
            if (t.Code == code) {
                values << QString::number(code);
                captions << t.Caption;
            }
    NvSetCoded(prop, values, captions);
}

// Tables without transaction, imported-transaction and branch columns.
void NvNoTransactionColumns(TNvCustomObjectTable& obj)
{
    obj.SetTransactionXML(false);
    obj.SetUseTransactionFields(false);
}

} // namespace

// ------------------------------------------------------------------ recurring transaction

void TNvObjRecurringDet::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("RECURRINGDETAIL"));
    SetKeyField(QStringLiteral("ID"));
    Id.SetCaption(QString());
    NvDefineColumns({{&Seq, "SEQ", ""},
                     {&EstimatedAmount, "ESTIMATEDAMOUNT", "Est. Amount", 100},
                     {&EstimatedDate, "ESTIMATEDDATE", "Est. Date"},
                     {&Status, "STATUS", "Status"},
                     {&InvoiceId, "INVOICEID", ""},
                     {&EstDescription, "ESTDESCRIPTION", "Est. Description", 150},
                     {&EstInvNo, "ESTINVOICENO", "Est. Invoice No"}});
    SetSecondKeyFieldName(Seq.FieldName());
    NvNoTransactionColumns(*this);
}

void TNvObjRecurringDet::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    NvNoTransactionColumns(*this);
}

void TNvObjRecurringDet::NewRecord()
{
    TNvCustomObjectDetail::NewRecord();
    Status.SetSmallint(0);
}

TNvObjRecurring::TNvObjRecurring() { SetKeyProcedure(NvNew<TNvSPROC_GETRECURRINGID>()); }

void TNvObjRecurring::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("RECURRING"));
    SetKeyField(QStringLiteral("ID"));
    NvDefineColumns({{&RecurringNo, "RECURRINGNO", "Recurring No.", 90},
                     {&Description, "DESCRIPTION", "Description", 150},
                     {&TransType, "TRANSTYPE", "Type"},
                     {&Perioda, "PERIODA", "Perioda"},
                     {&RecurringTotal, "RECURRINGTOTAL", "Total"},
                     {&IsAssignInvNo, "ISASSIGNINVNO", "Assign Form/Invoice Number"},
                     {&StartInvNo, "STARTINVNO", "Start Invoice Number"},
                     {&PersonId, "PERSONID", nullptr},
                     {&GLAccount, "GLACCOUNT", ""},
                     {&RecurringData, "RECURRINGDATA", ""},
                     {&Status, "STATUS", "Status"},
                     {&StartDate, "", ""}});
    PersonId.SetCaption(Format(QStringLiteral("%s/%s"), {QStringLiteral("Customer"), QStringLiteral("Vendor")}));
    NvSetTransactionTypes(TransType, {65, 80, 100, 105, 95});
    NvSetCoded(Perioda,
               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                QStringLiteral("6"), QStringLiteral("7")},
               {QStringLiteral("Weekly"), QStringLiteral("Bi-Weekly"), QStringLiteral("Monthly"), QStringLiteral("Period"),
                QStringLiteral("Quarterly"), QStringLiteral("Semester"), QStringLiteral("Yearly")});
    NvSetNoYes(IsAssignInvNo);
    Details.ObjectList.SetItemClass(&TNvObjRecurringDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
    NvNoTransactionColumns(*this);
}

void TNvObjRecurring::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    NvNoTransactionColumns(*this);
}

void TNvObjRecurring::NewRecord()
{
    TNvObjectFirstMasterDetail::NewRecord();
    Status.SetSmallint(0);
}

void TNvObjReportRecurring::DefineFields()
{
    TNvObjRecurring::DefineFields();
    SetReportSourceName(QStringLiteral("RECURRINGRPT"));
    NvDefineColumns({{&RptGLAccount, "GLACCOUNT", "Account"}});
}

// ------------------------------------------------------------------ memorized transaction

TNvObjMemorizeDetail::TNvObjMemorizeDetail() { SetKeyProcedure(NvNew<TNvSPROC_GETMEMORIZEDETAILID>()); }

void TNvObjMemorizeDetail::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("MEMORIZEDETAIL"));
    SetKeyField(QStringLiteral("ID"));
    SetPageClassName(QStringLiteral("TShowPage_Memorize"));
    NvDefineColumns({{&MemorizeNo, "MEMORIZENO", "Memorize No", 100},
                     {&Description, "DESCRIPTION", "Description", 200},
                     {&MemorizeData, "MEMORIZEDATA", "Data", 100},
                     {&MemorizeType, "TRANSTYPE", "Type", 160}});
    NvSetTransactionTypes(MemorizeType, {100, 105, 95, 55, 65, 110, 80, 115, 125, 130, 24, 25, 60, 135, 145, 140});
    SetTransactionXML(false);
}

// ------------------------------------------------------------------ audit trail

void TNvObjAudit::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("AUDIT"));
    SetKeyField(QStringLiteral("AUDITID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&UserID, "USERID", "User"},
                     {&TransDescription, "TRANSDESCRIPTION", "Description", 160},
                     {&ModiDate, "MODIDATE", "Modified Date Time", 120},
                     {&InvoiceNo, "INVOICENO", "Number"},
                     {&CompName, "COMP_NAME", "Computer Name"},
                     {&IPAddress, "IPADDRESS", "IP Address"},
                     {&AppVersion, "APPVERSION", "App. Version"}});
}

void TNvObjAuditDet::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("AUDITDET"));
    SetKeyField(QStringLiteral("AUDITID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Seq, "SEQ", "Seq"},
                     {&TransDate, "TRANSDATE", "Trans. Date"},
                     {&GLAccount, "GLACCOUNT", "Account No", 90},
                     {&BaseAmount, "BASEAMOUNT", "Amount", 100},
                     {&DeptNo, "DEPTNO", "Dept. No"},
                     {&DeptName, "DEPTNAME", "Dept. Name"},
                     {&ProjectNo, "PROJECTNO", "Project No"},
                     {&ProjectName, "PROJECTNAME", "Project Name"},
                     {&AccountName, "ACCOUNTNAME", "Account Name", 120}});
    Seq.SetVisible(false);
    SetSecondKeyFieldName(Seq.FieldName());
}

// ------------------------------------------------------------------ customer claims

void TNvObjRMA::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("RMA"));
    SetKeyField(QStringLiteral("RMAID"));
    SetPageClassName(QStringLiteral("TShowPage_CustomerClaim"));
    NvDefineColumns({{&RMAID, "RMAID", ""},
                     {&RMANo, "RMANO", "RMA No."},
                     {&CustomerID, "CUSTOMERID", "Customer"},
                     {&RMADate, "RMADATE", "Date"},
                     {&ItemNo, "ITEMNO", "Item"},
                     {&SerialNumber, "SERIALNUMBER", "Serial Number", 100},
                     {&ShipTo, "SHIPTO", "Ship To", 120},
                     {&Description, "DESCRIPTION", "Description", 160},
                     {&TemplateID, "TEMPLATEID", "Template"},
                     {&Phone, "PHONE", "Phone"},
                     {&EstFixedDate, "ESTFIXEDDATE", "Est. Fixed"},
                     {&ProblemDesc, "PROBLEMDESC", "Problem Description", 160},
                     {&InvoiceID, "INVOICEID", "Invoice"}});
}

void TNvObjActionActivity::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("ACTIONACTIVITY"));
    SetKeyField(QStringLiteral("ACTIONACTIVITYID"));
    SetPageClassName(QStringLiteral("TShowPage_ActionActivity"));
    NvDefineColumns({{&ActionActivityID, "", ""},
                     {&ActivityNo, "ACTIVITYNO", "Action No."},
                     {&RMAID, "RMAID", ""},
                     {&EntryDate, "ENTRYDATE", "Date"},
                     {&Technician, "TECHNICIAN", "Technician"},
                     {&ActionType, "ACTIONTYPE", "Action Type", 120},
                     {&ItemNoReplace, "ITEMNOREPLACE", "Replacement Item"},
                     {&SNID, "SNID", "Repl. Serial Num"},
                     {&StockWHID, "STOCKWHID", "Stock Warehouse"},
                     {&ScrapWHID, "SCRAPWHID", "Scrap Warehouse"},
                     {&ReduceStockID, "REDUCESTOCKID", ""},
                     {&AddScrapID, "ADDSCRAPID", ""}});
    NvSetCoded(ActionType, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
               {QStringLiteral("Canceled"), QStringLiteral("Repaired"), QStringLiteral("Replaced")});
}
