/*
 * Sets up recurring and memorized transactions, the audit trail, and customer claims with their
 * follow-up activities, by tying properties to columns, captions and keys. DefineFields does this
 * after the inherited setup, so the settings made here come last. Recurring and memorized
 * transactions draw their type choices from one shared list of codes and captions. A recurring
 * transaction owns a list of detail lines, and new recurring headers and lines start with a status
 * of 0.
 */
#include "model/objects/NvObjRecurring.h"
#include "model/objects/NvObjDefine.h"
#include "model/table/NvPK.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"

// The parent class info has to agree with the C++ base class in the header, since the two are
// written separately. The block runs on the new class info; classes with an empty block set no XML
// name here.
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

namespace NvObjRecurringText {
// The names of the transaction types a recurring or memorized transaction may hold.
constinit TResString TYPE_WPA{"RECURRING_TYPE_WPA", "Work Price Analysis"};
constinit TResString TYPE_PROJECT{"RECURRING_TYPE_PROJECT", "Project"};
constinit TResString TYPE_SALES_ORDER{"RECURRING_TYPE_SALES_ORDER", "Sales Order"};
constinit TResString TYPE_DELIVERY_ORDER{"RECURRING_TYPE_DELIVERY_ORDER", "Delivery Order"};
constinit TResString TYPE_SALES_INVOICE{"RECURRING_TYPE_SALES_INVOICE", "Sales Invoice"};
constinit TResString TYPE_PURCHASE_INVOICE{"RECURRING_TYPE_PURCHASE_INVOICE", "Purchase Invoice"};
constinit TResString TYPE_JOURNAL_VOUCHER{"RECURRING_TYPE_JOURNAL_VOUCHER", "Journal Voucher"};
constinit TResString TYPE_PAYMENT{"RECURRING_TYPE_PAYMENT", "Payment"};
constinit TResString TYPE_DEPOSIT{"RECURRING_TYPE_DEPOSIT", "Deposit"};
constinit TResString TYPE_PURCHASE_ORDER{"RECURRING_TYPE_PURCHASE_ORDER", "Purchase Order"};
constinit TResString TYPE_JOB_COSTING{"RECURRING_TYPE_JOB_COSTING", "Job Costing"};
constinit TResString TYPE_INVENTORY_ADJUSTMENT{"RECURRING_TYPE_INVENTORY_ADJUSTMENT", "Inventory Adjustment"};
// TYPE_QUANTITY and TYPE_VALUE are not types by themselves; they complete the two inventory
// adjustment captions.
constinit TResString TYPE_QUANTITY{"RECURRING_TYPE_QUANTITY", "Quantity"};
constinit TResString TYPE_VALUE{"RECURRING_TYPE_VALUE", "Value"};
constinit TResString TYPE_RECEIVE_ITEMS{"RECURRING_TYPE_RECEIVE_ITEMS", "Receive Items"};
constinit TResString TYPE_BILL_OF_MATERIAL{"RECURRING_TYPE_BILL_OF_MATERIAL", "Bill of Material"};
constinit TResString TYPE_WORK_ORDER{"RECURRING_TYPE_WORK_ORDER", "Work Order"};

// The message tables translate these texts.
const TResStringGroup NvObjRecurringTexts{&TYPE_WPA, &TYPE_PROJECT, &TYPE_SALES_ORDER, &TYPE_DELIVERY_ORDER,
    &TYPE_SALES_INVOICE, &TYPE_PURCHASE_INVOICE, &TYPE_JOURNAL_VOUCHER, &TYPE_PAYMENT, &TYPE_DEPOSIT,
    &TYPE_PURCHASE_ORDER, &TYPE_JOB_COSTING, &TYPE_INVENTORY_ADJUSTMENT, &TYPE_QUANTITY, &TYPE_VALUE,
    &TYPE_RECEIVE_ITEMS, &TYPE_BILL_OF_MATERIAL, &TYPE_WORK_ORDER};
} // namespace NvObjRecurringText

namespace {

// The transaction types a recurring or memorized transaction may hold, with their captions.
struct TNvTypeCaption {
    // The number that identifies the type; its decimal text becomes the stored value.
    int Code;
    QString Caption;
};

// Read anew on every call: the captions are those of the language in force.
std::vector<TNvTypeCaption> NvTransactionTypeCaptions()
{
    using namespace NvObjRecurringText;
    // The codes end up in TRANSTYPE columns, so renumbering one would detach existing rows from
    // their caption. Row order has no effect on what a property offers, but a code entered twice
    // would be offered twice. Code 125 reads "Inventory Adjustment Quantity" in the default texts,
    // and 130 ends in "Value" instead.
    return {
        {24, TYPE_WPA.Text()},
        {25, TYPE_PROJECT.Text()},
        {55, TYPE_SALES_ORDER.Text()},
        {60, TYPE_DELIVERY_ORDER.Text()},
        {65, TYPE_SALES_INVOICE.Text()},
        {80, TYPE_PURCHASE_INVOICE.Text()},
        {95, TYPE_JOURNAL_VOUCHER.Text()},
        {100, TYPE_PAYMENT.Text()},
        {105, TYPE_DEPOSIT.Text()},
        {110, TYPE_PURCHASE_ORDER.Text()},
        {115, TYPE_JOB_COSTING.Text()},
        {125, Format(QStringLiteral("%s %s"), {TYPE_INVENTORY_ADJUSTMENT.Text(), TYPE_QUANTITY.Text()})},
        {130, Format(QStringLiteral("%s %s"), {TYPE_INVENTORY_ADJUSTMENT.Text(), TYPE_VALUE.Text()})},
        {135, TYPE_RECEIVE_ITEMS.Text()},
        {140, TYPE_BILL_OF_MATERIAL.Text()},
        {145, TYPE_WORK_ORDER.Text()},
    };
}

// Codes the property offers, in the order given, stored as their decimal texts.
void NvSetTransactionTypes(TNvObjectProperty& prop, std::initializer_list<int> codes)
{
    // Values and captions correspond by position, so the two lists must always grow together.
    QStringList values, captions;
    // Fetched once before the loop, because each call builds the whole table again.
    const std::vector<TNvTypeCaption> types = NvTransactionTypeCaptions();
    for (int code : codes)
        for (const TNvTypeCaption& t : types)
            if (t.Code == code) {
                // A code without an entry in the table is skipped silently and adds to neither
                // list, which keeps them aligned. For {65, 80} the values become "65" and "80",
                // with "Sales Invoice" and "Purchase Invoice" at the same positions.
                values << QString::number(code);
                captions << t.Caption;
            }
    // The captions passed on are plain texts by now, so a later change of language shows only
    // after the fields are defined again.
    NvSetCoded(prop, values, captions);
}

// Tables without transaction, imported-transaction and branch columns.
void NvNoTransactionColumns(TNvCustomObjectTable& obj)
{
    // Two independent switches, one for the XML side and one for the fields; TNvObjMemorizeDetail
    // turns off only the first.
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
    // Blanks the caption of the key.
    Id.SetCaption(QString());
    NvDefineColumns({{&Seq, "SEQ", ""},
                     {&EstimatedAmount, "ESTIMATEDAMOUNT", "Est. Amount", 100},
                     {&EstimatedDate, "ESTIMATEDDATE", "Est. Date"},
                     {&Status, "STATUS", "Status"},
                     {&InvoiceId, "INVOICEID", ""},
                     {&EstDescription, "ESTDESCRIPTION", "Est. Description", 150},
                     {&EstInvNo, "ESTINVOICENO", "Est. Invoice No"}});
    // Read after NvDefineColumns, which is what gives Seq its column name SEQ; moved above it,
    // this line would pick up the name too early.
    SetSecondKeyFieldName(Seq.FieldName());
    NvNoTransactionColumns(*this);
}

void TNvObjRecurringDet::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    // Repeated after the inherited XML setup, so both switches are off whatever that call did to
    // them.
    NvNoTransactionColumns(*this);
}

void TNvObjRecurringDet::NewRecord()
{
    // The inherited method prepares the record first; setting Status before it could see the value
    // overwritten.
    TNvCustomObjectDetail::NewRecord();
    Status.SetSmallint(0);
}

// Every recurring transaction gets its own newly created key procedure. The detail lines set none
// here.
TNvObjRecurring::TNvObjRecurring() { SetKeyProcedure(NvNew<TNvSPROC_GETRECURRINGID>()); }

void TNvObjRecurring::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    SetTableName(QStringLiteral("RECURRING"));
    SetKeyField(QStringLiteral("ID"));
    // PersonId passes no caption because one is composed just below. StartDate has an empty column
    // name, so no column of RECURRING is named for it.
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
    // Yields "Customer/Vendor", as the same property serves either kind of person. It follows the
    // column list so that the composed text is the one that stays.
    PersonId.SetCaption(Format(QStringLiteral("%s/%s"), {QStringLiteral("Customer"), QStringLiteral("Vendor")}));
    // A recurring transaction is limited to five types, offered in this order: sales invoice,
    // purchase invoice, payment, deposit, journal voucher.
    NvSetTransactionTypes(TransType, {65, 80, 100, 105, 95});
    // Codes and captions match by position, so "3" means Monthly and "7" Yearly. Inserting an
    // interval in only one list would shift the meaning of those after it. These captions are
    // fixed texts, not resource strings like the transaction types.
    NvSetCoded(Perioda,
               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                QStringLiteral("6"), QStringLiteral("7")},
               {QStringLiteral("Weekly"), QStringLiteral("Bi-Weekly"), QStringLiteral("Monthly"), QStringLiteral("Period"),
                QStringLiteral("Quarterly"), QStringLiteral("Semester"), QStringLiteral("Yearly")});
    NvSetNoYes(IsAssignInvNo);
    // The list learns here which class its lines have and which header they belong to; both are
    // needed before lines can be created as TNvObjRecurringDet under this object.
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
    // Takes over the complete recurring setup, including type choices and line class, before the
    // report settings are added.
    TNvObjRecurring::DefineFields();
    SetReportSourceName(QStringLiteral("RECURRINGRPT"));
    // A second property on the GLACCOUNT column, this time with a caption; the inherited GLAccount
    // has an empty one.
    NvDefineColumns({{&RptGLAccount, "GLACCOUNT", "Account"}});
}

// ------------------------------------------------------------------ memorized transaction

TNvObjMemorizeDetail::TNvObjMemorizeDetail() { SetKeyProcedure(NvNew<TNvSPROC_GETMEMORIZEDETAILID>()); }

void TNvObjMemorizeDetail::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("MEMORIZEDETAIL"));
    SetKeyField(QStringLiteral("ID"));
    // The page is named by text, so renaming that class elsewhere raises no compile error here.
    SetPageClassName(QStringLiteral("TShowPage_Memorize"));
    NvDefineColumns({{&MemorizeNo, "MEMORIZENO", "Memorize No", 100},
                     {&Description, "DESCRIPTION", "Description", 200},
                     {&MemorizeData, "MEMORIZEDATA", "Data", 100},
                     {&MemorizeType, "TRANSTYPE", "Type", 160}});
    // Offers every code in the caption table, in its own order that begins with payment, deposit
    // and journal voucher. A type added to the table must also be added here to become selectable.
    NvSetTransactionTypes(MemorizeType, {100, 105, 95, 55, 65, 110, 80, 115, 125, 130, 24, 25, 60, 135, 145, 140});
    // Only the XML switch is turned off; the transaction fields stay as the inherited setup left
    // them.
    SetTransactionXML(false);
}

// ------------------------------------------------------------------ audit trail

void TNvObjAudit::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("AUDIT"));
    // The audit lines use the same key column, which is how they belong to their audit record.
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
    // AUDITID alone does not single out a line, as several lines can share one audit record.
    // Together with the second key SEQ, set at the end, it does.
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
    // Hidden from view, yet still needed as the second key, so the column must remain in the list.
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
    // RMAID appears as a property of its own although SetKeyField already names that column; its
    // caption is empty, while the readable number is RMANo.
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
    // ActionActivityID has an empty column name here, and the key column is given by SetKeyField
    // alone. RMAID does have a column and links the activity to its claim.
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
    // The value is kept as the text of a digit, matched by position: "0" is Canceled, "1"
    // Repaired, "2" Replaced. Zero is thus a real choice, not an empty one.
    NvSetCoded(ActionType, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
               {QStringLiteral("Canceled"), QStringLiteral("Repaired"), QStringLiteral("Replaced")});
}
