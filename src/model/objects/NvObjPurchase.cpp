/*
 * Maps purchase requisitions, orders, vendor invoices and item receipts onto tables, captions and
 * XML tags. Each DefineFields and DefineXML runs its base first and then refines it, so the order
 * of calls decides which setting stands. Invoices, down-payment invoices and receipts share one
 * base class and the table APINV; GetReceiveDelivery supplies the POSTED flag, 1 for an invoice
 * and 0 for a receipt. The two classes ending in BySeq replace the unique invoice number with the
 * form number and that flag, after the normal definition has run.
 */
#include "model/objects/NvObjPurchase.h"
#include "model/objects/NvObjDefine.h"
#include "model/objects/NvObjSales.h"
#include "model/table/NvPK.h"
#include "rtl/ResString.h"

// The second argument repeats the base of each class, so it has to change with the declaration.
// Item lines of requisition, order and invoice share the detail name ITEMLINE; which class a line
// belongs to is therefore settled by the document's SetItemClass, not by the tag.
NV_IMPLEMENT_CLASS(TNvObjRequisitionDet, &TNvObjDetailItemInvoice::ClassInfo(), &NvFactory<TNvObjRequisitionDet>,
                   { info.SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjRequisition, &TNvObjectMasterDetail::ClassInfo(), &NvFactory<TNvObjRequisition>,
                   { info.SetXMLName(QStringLiteral("REQUISITION")).SetTransactionType(79); })
NV_IMPLEMENT_CLASS(TNvObjPurchaseOrderDet, &TNvObjDetailItemInvoice::ClassInfo(), &NvFactory<TNvObjPurchaseOrderDet>,
                   { info.SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjPurchaseOrder, &TNvObjOrder::ClassInfo(), &NvFactory<TNvObjPurchaseOrder>, {
    info.SetXMLName(QStringLiteral("PO")).SetModuleCode(QStringLiteral("AP")).SetDocumentCode(QStringLiteral("ORD")).SetTransactionType(110);
})
NV_IMPLEMENT_CLASS(TNvObjGet_OtherPOData, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_OtherPOData>, {})
NV_IMPLEMENT_CLASS(TNvObjPurchaseItemDet, &TNvObjSNInvoiceDet::ClassInfo(), &NvFactory<TNvObjPurchaseItemDet>,
                   { info.SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjDetailAccount, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjDetailAccount>,
                   { info.SetDetailXMLName(QStringLiteral("ACCOUNTLINE")); })
NV_IMPLEMENT_CLASS(TNvObjPurchaseInvoiceDet, &TNvObjDetailAccount::ClassInfo(), &NvFactory<TNvObjPurchaseInvoiceDet>,
                   { info.SetXMLName(QStringLiteral("APINVDET")); })
NV_IMPLEMENT_CLASS(TNVObjAPDPDet, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNVObjAPDPDet>,
                   { info.SetXMLName(QStringLiteral("DOWNPAYMENT")); })
NV_IMPLEMENT_CLASS(TNvObjPODPLookup, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjPODPLookup>,
                   { info.SetXMLName(QStringLiteral("TNvObjPODPLookup")); })
NV_IMPLEMENT_CLASS(TNvObjCustomPurchaseInvoice, &TNvObjectInvoice::ClassInfo(), &NvFactory<TNvObjCustomPurchaseInvoice>,
                   { info.SetXMLName(QStringLiteral("TNvObjCustomPurchaseInvoice")); })
NV_IMPLEMENT_CLASS(TNvObjPurchaseInvoice, &TNvObjCustomPurchaseInvoice::ClassInfo(), &NvFactory<TNvObjPurchaseInvoice>, {
    info.SetXMLName(QStringLiteral("PURCHASEINVOICE")).SetModuleCode(QStringLiteral("AP")).SetDocumentCode(QStringLiteral("INV")).SetTransactionType(80);
})
NV_IMPLEMENT_CLASS(TNvObjReceiveItem, &TNvObjCustomPurchaseInvoice::ClassInfo(), &NvFactory<TNvObjReceiveItem>, {
    info.SetXMLName(QStringLiteral("RECIEVEITEM")).SetModuleCode(QStringLiteral("AP")).SetDocumentCode(QStringLiteral("RCV")).SetTransactionType(135);
})
NV_IMPLEMENT_CLASS(TNvObjPurchaseDPInvoice, &TNvObjCustomPurchaseInvoice::ClassInfo(), &NvFactory<TNvObjPurchaseDPInvoice>,
                   { info.SetXMLName(QStringLiteral("TNvObjPurchaseDPInvoice")); })
NV_IMPLEMENT_CLASS(TNvObjPurchaseInvoiceBySeq, &TNvObjPurchaseInvoice::ClassInfo(), &NvFactory<TNvObjPurchaseInvoiceBySeq>, {})
NV_IMPLEMENT_CLASS(TNvObjReceiveItemBySeq, &TNvObjReceiveItem::ClassInfo(), &NvFactory<TNvObjReceiveItemBySeq>, {})

namespace {
// Tags that orders and invoices have in common. The tax ids are left to the callers because the
// two differ there: an order uses TAX1REF, an invoice TAX1ID.
void NvPurchaseTaxTags(TNvObjectPersonInvoice& d)
{
    NvDefineTags({{&d.Tax1Code, "TAX1CODE"},
                  {&d.Tax2Code, "TAX2CODE"},
                  {&d.Tax1Rate, "TAX1RATE"},
                  {&d.Tax2Rate, "TAX2RATE"},
                  {&d.Rate, "RATE"},
                  {&d.CashDiscount, "CASHDISCOUNT"},
                  {&d.CashDiscPC, "CASHDISCPC"},
                  {&d.Freight, "FREIGHT"}});
}
} // namespace

// ------------------------------------------------------------------ requisition

void TNvObjRequisitionDet::DefineFields()
{
    TNvObjDetailItemInvoice::DefineFields();
    SetTableName(QStringLiteral("REQUISITIONDET"));
    // The same column name as the requisition's own key, which links a line to its document; POID
    // for orders and APINVOICEID for invoices work the same way.
    SetKeyField(QStringLiteral("REQID"));
    SetPageClassName(QStringLiteral("TShowPage_Requisition"));
    NvNoBranchColumn(*this);
    // The entries from ItemDiscPC down get an empty column name: a requisition line asks for items
    // and quantities, and its inherited price, discount and tax properties are given no column in
    // REQUISITIONDET.
    NvDefineColumns({{&ReqDate, "REQDATE", "Required Date"},
                     {&QtyOrder, "QTYORDERED", "Qty. Ord."},
                     {&QtyRecv, "QTYRECEIVED", "Qty. Recvd."},
                     {&Notes, "NOTES", "Notes"},
                     {&ItemDiscPC, "", ""},
                     {&TaxableAmount1, "", nullptr},
                     {&TaxableAmount2, "", nullptr},
                     {&TaxCodes, "", ""},
                     {&UnitPrice, "", ""}});
    NvSetItemReservedCaptions(*this);
}

void TNvObjRequisitionDet::DefineXML()
{
    TNvObjDetailItemInvoice::DefineXML();
    NvDefineTags({{&ReqDate, "REQDATE"}, {&Notes, "NOTES"}});
}

void TNvObjRequisition::DefineFields()
{
    TNvObjectMasterDetail::DefineFields();
    SetTableName(QStringLiteral("REQUISITION"));
    SetKeyField(QStringLiteral("REQID"));
    SetPageClassName(QStringLiteral("TShowPage_Requisition"));
    // The requisition reuses the general document properties: InvoiceNo holds the request number
    // and InvoiceDate the request date. REQDATE here is the date of the request, while REQDATE in
    // REQUISITIONDET is the date on which a line's items are required.
    NvDefineColumns({{&Description, "DESCRIPTION", "Description", 150},
                     {&InvoiceNo, "REQNO", "Request No."},
                     {&InvoiceDate, "REQDATE", "Request Date"},
                     {&GLPeriod, nullptr, ""},
                     {&GLYear, nullptr, ""},
                     {&TemplateID, "", ""}});
    UniqueKeys().Add(&InvoiceNo);
    Details.ObjectList.SetItemClass(&TNvObjRequisitionDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjRequisition::DefineXML()
{
    TNvObjectMasterDetail::DefineXML();
    SetTransactionXML(true);
    NvDefineTags({{&Description, "DESCRIPTION"}, {&InvoiceNo, "REQNO", true}, {&InvoiceDate, "REQDATE"}});
}

// ------------------------------------------------------------------ purchase order

void TNvObjPurchaseOrderDet::DefineFields()
{
    TNvObjDetailItemInvoice::DefineFields();
    SetTableName(QStringLiteral("PODET"));
    SetKeyField(QStringLiteral("POID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseOrder"));
    NvNoBranchColumn(*this);
    // On an order line UnitPrice reads BRUTOUNITPRICE; on an invoice line that column belongs to
    // the separate property BrutoUnitPrice, so code that handles both kinds of line must not
    // expect the same property.
    NvDefineColumns({{&QtyRecv, "QTYRECV", "Qty. Recvd."},
                     {&Closed, "CLOSED", ""},
                     {&ReqID, "REQID", "Requisition"},
                     {&REQSEQ, "", ""},
                     {&UnitPrice, "BRUTOUNITPRICE", nullptr}});
    NvSetItemReservedCaptions(*this);
}

void TNvObjPurchaseOrderDet::DefineXML()
{
    TNvObjDetailItemInvoice::DefineXML();
    NvDefineTags({{&ReqID, "REQUISITION"}, {&REQSEQ, "REQUISITIONSEQ"}});
}

// Each order gets its own TNvSproc_GETPOID object at construction, before its DefineFields can
// run.
TNvObjPurchaseOrder::TNvObjPurchaseOrder() { SetKeyProcedure(NvNew<TNvSproc_GETPOID>()); }

void TNvObjPurchaseOrder::DefineFields()
{
    TNvObjOrder::DefineFields();
    SetTableName(QStringLiteral("PO"));
    SetKeyField(QStringLiteral("POID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseOrder"));
    NvDefineColumns({{&VendorID, "VENDORID", "Vendor"},
                     {&InvoiceNo, "PONO", "PO No."},
                     {&InvoiceDate, "PODATE", "PO Date"},
                     {&InclusiveTax, "INCLUSIVETAX", "Inclusive Tax"},
                     {&PersonIsTaxable, "VENDORISTAXABLE", nullptr},
                     {&InvoiceAmount, "POAMOUNT", "Total Order"},
                     {&TermsID, "TERMID", "Term"},
                     {&EstExpectedDate, "EXPECTED", "Expected Date", 90}});
    UniqueKeys().Add(&InvoiceNo);
    Details.ObjectList.SetItemClass(&TNvObjPurchaseOrderDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

namespace {

// The statuses of purchase orders as the lists and reports print them.
constinit TResString PO_STATUS_FULL_RECEIVED{"OBJPURCH_STATUS_FULL_RECEIVED", "Full Received"};
// With constinit the compiler refuses any run-time initialisation, so these texts exist before
// other static objects are built, whatever order the source files are initialised in.
constinit TResString PO_STATUS_CLOSED{"OBJPURCH_STATUS_CLOSED", "Closed"};
constinit TResString PO_STATUS_ON_PROCESS{"OBJPURCH_STATUS_ON_PROCESS", "On Process"};
constinit TResString PO_STATUS_WAITING{"OBJPURCH_STATUS_WAITING", "Waiting"};
constinit TResString PO_DISCOUNT{"OBJPURCH_DISCOUNT", "Discount"};
const TResStringGroup PurchaseStatusTexts{&PO_STATUS_FULL_RECEIVED, &PO_STATUS_CLOSED, &PO_STATUS_ON_PROCESS, &PO_STATUS_WAITING,
                                          &PO_DISCOUNT};

} // namespace

// Further data of an order, delivered by a stored procedure instead of a table: five discount
// levels and a status. Its key is POID, the same as the order's.
void TNvObjGet_OtherPOData::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_OTHERPODATA"));
    SetKeyField(QStringLiteral("POID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseOrder"));
    // The discount levels of the order, captioned "Discount 1" to "Discount 5".
    TNvCurrencyProperty* const levels[] = {&DiscLvl1, &DiscLvl2, &DiscLvl3, &DiscLvl4, &DiscLvl5};
    // The count starts at 1 to match the column names, the array at 0: n = 3 takes levels[2], that
    // is DiscLvl3, with column DISCLVL3 and caption Discount 3. The bound must stay equal to the
    // number of entries in levels, or the loop would read past the array or leave a level
    // undefined.
    for (int n = 1; n <= 5; ++n) {
        TNvCurrencyProperty& level = *levels[n - 1];
        level.SetFieldName(QStringLiteral("DISCLVL%1").arg(n));
        level.SetCaption(PO_DISCOUNT.Text() + QStringLiteral(" %1").arg(n));
        level.SetDisplayWidth(80);
    }
    NvDefineColumns({{&Status, "STATUS", "Status", 120}});
    // Codes and texts pair by position: 0 is Full Received, 1 Closed, 2 On Process and 3 Waiting.
    // Reordering only one of the lists would put the wrong words to the codes.
    NvSetCoded(Status, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
               {PO_STATUS_FULL_RECEIVED.Text(), PO_STATUS_CLOSED.Text(), PO_STATUS_ON_PROCESS.Text(), PO_STATUS_WAITING.Text()});
}

// Tags and columns are separate names for one property: the vendor is VENDORID in the table and
// VENDORREF in XML, the terms are TERMID and TERMREF. Renaming a column in DefineFields therefore
// leaves these tags untouched.
void TNvObjPurchaseOrder::DefineXML()
{
    TNvObjOrder::DefineXML();
    NvPurchaseTaxTags(*this);
    // The references of a purchase order travel under tags ending in REF.
    NvDefineTags({{&VendorID, "VENDORREF"},
                  {&InvoiceNo, "PONO", true},
                  {&InvoiceDate, "PODATE"},
                  {&GLPeriod, "GLPERIOD"},
                  {&GLYear, "GLYEAR"},
                  {&TemplateID, "TEMPLATEREF"},
                  {&Tax1ID, "TAX1REF"},
                  {&Tax2ID, "TAX2REF"},
                  {&Tax1Amount, "TAX1AMOUNT"},
                  {&Tax2Amount, "TAX2AMOUNT"},
                  {&InclusiveTax, "INCLUSIVETAX"},
                  {&PersonIsTaxable, "VENDORISTAXABLE"},
                  {&InvoiceAmount, "POAMOUNT"},
                  {&FreightAccntID, "FREIGHTACCNTREF"},
                  {&TermsID, "TERMREF"},
                  {&ShipVia, "SHIPVIA"},
                  {&FOB, "FOB"},
                  {&EstExpectedDate, "EXPECTED"},
                  {&Description, "DESCRIPTION"},
                  {&Shipto1, "SHIPTO1"},
                  {&Shipto2, "SHIPTO2"},
                  {&Shipto3, "SHIPTO3"},
                  {&Shipto4, "SHIPTO4"},
                  {&Shipto5, "SHIPTO5"},
                  {&Proceed, "PROCEED"},
                  {&Closed, "CLOSED"},
                  {&DP, "DP"},
                  {&DPAccountID, "DPACCOUNTREF"},
                  {&DPUsed, "DPUSED"}});
}

// ------------------------------------------------------------------ lines

void TNvObjPurchaseItemDet::DefineFields()
{
    TNvObjSNInvoiceDet::DefineFields();
    SetTableName(QStringLiteral("APITMDET"));
    SetKeyField(QStringLiteral("APINVOICEID"));
    SetPageClassName(QString());
    // A line can point back to two sources, each as a document id with a line number: POID with
    // POSEQ, and RIID with RISEQ. Keep each pair together, since a line number means nothing
    // without its document. Entries without a column name, such as ItemOvDesc, supply only a
    // caption.
    NvDefineColumns({{&POID, "POID", "Purchase Order"},
                     {&BillID, "BILLID", ""},
                     {&RIID, "RIID", ""},
                     {&OrderSeq, "POSEQ", nullptr},
                     {&ItemHistID, "ITEMHISTID", nullptr},
                     {&ItemOvDesc, nullptr, "Item Desc."},
                     {&DeptID, nullptr, "Department"},
                     {&BrutoUnitPrice, "BRUTOUNITPRICE", "Unit Price"},
                     {&ItemCost, "ITEMCOST", nullptr},
                     {&ItemCostBase, "ITEMCOSTBASE", nullptr},
                     {&WarehouseID, "WAREHOUSEID", "Warehouse"},
                     {&BillQty, "QTYUSED", "Proceeded Qty"},
                     {&InvoiceOrderSeq, "RISEQ", nullptr},
                     {&BranchCodeID, "", ""},
                     {&TransactionID, "", nullptr},
                     {&ImportedTransactionID, "", nullptr}});
    NvSetItemReservedCaptions(*this);
}

void TNvObjPurchaseItemDet::DefineXML()
{
    TNvObjSNInvoiceDet::DefineXML();
    NvDefineTags({{&POID, "POID"},
                  {&RIID, "RIID"},
                  {&OrderSeq, "POSEQ"},
                  {&BrutoUnitPrice, "BRUTOUNITPRICE"},
                  {&WarehouseID, "WAREHOUSEID"},
                  {&InvoiceOrderSeq, "RISEQ"}});
}

// Common part of lines that put an amount on an account, with department and project. It names no
// table and no key, so these have to come from a derived class, as TNvObjPurchaseInvoiceDet does
// with APINVDET.
void TNvObjDetailAccount::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    NvDefineColumns({{&GLAccountID, "GLACCOUNT", "Account"},
                     {&GLAmount, "GLAMOUNT", "GLAMOUNT"},
                     {&DeptID, "DEPTID", "Department"},
                     {&ProjectID, "PROJECTID", "Project"}});
}

void TNvObjDetailAccount::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    NvDefineTags({{&GLAccountID, "GLACCOUNT"}, {&GLAmount, "GLAMOUNT"}, {&DeptID, "DEPTID"}, {&ProjectID, "PROJECTID"}});
    DeptID.GetXMLProperty().MarkRead();
}

void TNvObjPurchaseInvoiceDet::DefineFields()
{
    TNvObjDetailAccount::DefineFields();
    SetTableName(QStringLiteral("APINVDET"));
    SetKeyField(QStringLiteral("APINVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseInvoice"));
    Seq.SetFieldName(QStringLiteral("SEQ"));
    SetSecondKeyFieldName(Seq.FieldName());
    NvNoBranchColumn(*this);
    // The last four entries pass no column name: the base has already set those columns, and only
    // the captions change, so GLAMOUNT becomes Expense Amount.
    NvDefineColumns({{&Description, "DESCRIPTION", "Notes", 140},
                     {&ApplyToItem, "ALLOCTOITEMCOST", ""},
                     {&ChargeToVendor, "CHARGETOVENDOR", ""},
                     {&GLAccountID, nullptr, "Expense Account"},
                     {&DeptID, nullptr, "Dept."},
                     {&ProjectID, nullptr, "Project "},
                     {&GLAmount, nullptr, "Expense Amount"}});
}

void TNvObjPurchaseInvoiceDet::DefineXML()
{
    TNvObjDetailAccount::DefineXML();
    NvDefineTags({{&Description, "DESCRIPTION"}, {&ApplyToItem, "APPLYTOITEM"}, {&ChargeToVendor, "CHARGETOVENDOR"}, {&Seq, "KeyID"}});
}

void TNVObjAPDPDet::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("APDPDET"));
    SetKeyField(QStringLiteral("APINVOICEID"));
    AddRowKeyFieldName(QStringLiteral("DPID"));
    AddRowKeyFieldName(QStringLiteral("DPSEQ"));
    // DownPayment reads BRUTOUNITPRICE, here the amount used. APInvoiceID is mapped onto the key
    // column itself, so the invoice that uses the down payment is also available as a captioned
    // property.
    NvDefineColumns({{&ItemNo, "ITEMNO", ""},
                     {&ItemOvDesc, "ITEMOVDESC", ""},
                     {&TaxCodes, "TAXCODES", ""},
                     {&DownPayment, "BRUTOUNITPRICE", "DP used Amount", 140},
                     {&POID, "POID", "DP PO"},
                     {&DPID, "DPID", ""},
                     {&DPSeq, "DPSEQ", ""},
                     {&InclusiveTax, "INCLUSIVETAX", ""},
                     {&APInvoiceID, "APINVOICEID", "DP used Invoice"},
                     {&BranchCodeID, nullptr, ""}});
}

void TNVObjAPDPDet::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    NvDefineTags({{&ItemNo, "ITEMNO"},
                  {&ItemOvDesc, "ITEMDESC"},
                  {&TaxCodes, "TAXCODES"},
                  {&DownPayment, "DOWNPAYMENT"},
                  {&POID, "POID"},
                  {&DPID, "DPID"},
                  {&DPSeq, "DPSEQUENCE"},
                  {&InclusiveTax, "INCLUSIVETAX"}});
}

// DPID reads the key column APINVOICEID of APINVDET, so the value it yields is the id of the
// down-payment invoice. Reports are given the source name PODPLOOKUP instead of the table's.
void TNvObjPODPLookup::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("APINVDET"));
    SetReportSourceName(QStringLiteral("PODPLOOKUP"));
    SetKeyField(QStringLiteral("APINVOICEID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&DPID, "APINVOICEID", "DP Invoice"}});
}

// ------------------------------------------------------------------ invoices

void TNvObjCustomPurchaseInvoice::DefineFields()
{
    TNvObjectInvoice::DefineFields();
    SetTableName(QStringLiteral("APINV"));
    SetReportSourceName(QStringLiteral("APINV"));
    SetKeyField(QStringLiteral("APINVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseInvoice"));
    NvDefineColumns({{&VendorID, "VENDORID", "Vendor"},
                     {&SequenceNo, "SEQUENCENO", "Form No."},
                     {&ExpenseAmount, "EXPENSEAMOUNT", "Expense Amt"},
                     {&ItemAmount, "ITEMAMOUNT", "Item Amount"},
                     {&APAccountID, "APACCOUNT", "AP Account"},
                     {&ShipVendor, "SHIPVENDID", "Ship Vendor"},
                     {&InvTaxNo2, "INVTAXNO2", "Inv. Tax No.", 140},
                     {&InvTaxNo1, "INVTAXNO1", "Tax No."},
                     {&SSPDate, "SSPDATE", "SSP date"},
                     {&ExpensesOfBillID, "EXPENSESOFBILLID", ""},
                     {&ExpensesJournalDateType, "EXPENSESJOURNALDATETYPE", ""},
                     {&ExpensesOfBillAccnt, "EXPENSESOFBILLACCNT", ""},
                     {&Locked_By, "LOCKED_BY", ""},
                     {&Locked_Time, "LOCKED_TIME", ""},
                     {&InvoiceNo, "INVOICENO", "Invoice No."},
                     {&InvoiceDate, "INVOICEDATE", "Invoice Date"},
                     {&InclusiveTax, "INCLUSIVETAX", "Inclusive Tax"},
                     {&PersonIsTaxable, "INVOICEISTAXABLE", "Is Taxable"},
                     {&RateType, nullptr, "Currency Type"},
                     {&Freight, nullptr, ""},
                     {&FreightAccntID, nullptr, ""},
                     {&PurchaseOrderNo, nullptr, ""},
                     {&GetFromOrder, "GETFROMPO", nullptr},
                     {&BillStatement, "BILL", "Bill"},
                     {&InvFromRetur, "INVFROMPR", "From Return"}});
    // The printed invoice tax number is preceded by the first tax number and a blank.
    InvTaxNo2.DisplayScript() = QStringList{QStringLiteral("if SELFTABLE.INVTAXNO1 <> Null then begin"),
                                            QStringLiteral("    Insert(' ', TfrxMemoView(Sender).Memo.Text, 1);"),
                                            QStringLiteral("  Insert(SELFTABLE.INVTAXNO1, TfrxMemoView(Sender).Memo.Text, 1);"),
                                            QStringLiteral("end;")};
    // The script on InvTaxNo2 already prints this number. It inserts at position 1 twice, the
    // blank first: with INVTAXNO1 A1 and the memo text 77, the memo becomes " 77" and then "A1
    // 77". Swapping the two inserts would put the blank in front of A1. Without an INVTAXNO1 the
    // text stays 77.
    InvTaxNo1.SetVisible(false);
    BillStatement.SetVisible(false);
    const QStringList noYes{QStringLiteral("No"), QStringLiteral("Yes")};
    NvSetCoded(InclusiveTax, {QStringLiteral("0"), QStringLiteral("1")}, noYes);
    NvSetCoded(RateType, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("Bigger"), QStringLiteral("Smaller")});
    NvSetCoded(InvFromRetur, {QStringLiteral("0"), QStringLiteral("1")}, noYes);
    UniqueKeys().Add(&InvoiceNo);
    // POSTED is what tells an invoice from a receipt, since both are rows of APINV.
    DefineReceiveDelivery("POSTED", "Posted");
    // Three lists share one link: items in APITMDET, expenses in APINVDET and used down payments
    // in APDPDET are all keyed by the invoice's APINVOICEID. The derived invoice and receipt
    // classes inherit these lists and set none of their own.
    Details.ObjectList.SetItemClass(&TNvObjPurchaseItemDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
    DetailsInvoice.ObjectList.SetItemClass(&TNvObjPurchaseInvoiceDet::ClassInfo());
    DetailsInvoice.ObjectList.SetOwner(this);
    DetailsDP.ObjectList.SetItemClass(&TNVObjAPDPDet::ClassInfo());
    DetailsDP.ObjectList.SetOwner(this);
}

void TNvObjCustomPurchaseInvoice::DefineXML()
{
    TNvObjectInvoice::DefineXML();
    NvPurchaseTaxTags(*this);
    // References keep the ending ID here, as in VENDORID and TAX1ID, where the purchase order has
    // VENDORREF and TAX1REF, so the tags of one document do not fit the other. INVOICENO carries
    // the key flag.
    NvDefineTags({{&VendorID, "VENDORID"},
                  {&SequenceNo, "SEQUENCENO"},
                  {&APAccountID, "APACCOUNT"},
                  {&ShipVendor, "SHIPVENDID"},
                  {&InvTaxNo2, "INVTAXNO2"},
                  {&InvTaxNo1, "INVTAXNO1"},
                  {&SSPDate, "SSPDATE"},
                  {&ExpensesOfBillID, "EXPENSESOFBILLID"},
                  {&ExpensesJournalDateType, "EXPENSESJOURNALDATETYPE"},
                  {&ExpensesOfBillAccnt, "EXPENSESOFBILLACCNT"},
                  {&Locked_By, "LOCKED_BY"},
                  {&Locked_Time, "LOCKED_TIME"},
                  {&InvoiceNo, "INVOICENO", true},
                  {&InvoiceDate, "INVOICEDATE"},
                  {&Tax1ID, "TAX1ID"},
                  {&Tax2ID, "TAX2ID"},
                  {&InclusiveTax, "INCLUSIVETAX"},
                  {&PersonIsTaxable, "INVOICEISTAXABLE"},
                  {&InvoiceAmount, "INVOICEAMOUNT"},
                  {&TermsID, "TERMSID"},
                  {&ShipVia, "SHIPVIA"},
                  {&FOB, "FOB"},
                  {&PurchaseOrderNo, "PURCHASEORDERNO"},
                  {&WarehouseID, "WAREHOUSEID"},
                  {&Description, "DESCRIPTION"},
                  {&ShipDate, "SHIPDATE"},
                  {&ReceiveDelivery, "POSTED"},
                  {&FiscalRate, "FISCALRATE"},
                  {&InvFromRetur, "INVFROMPR"},
                  {&TaxDate, "TAXDATE"}});
    NvDefineTags({{&Freight, "FREIGHT"}});
}

void TNvObjPurchaseInvoice::DefineXML()
{
    TNvObjCustomPurchaseInvoice::DefineXML();
    // A down-payment invoice says so: later bills of the vendor use it.
    NvDefineTags({{&InvoiceType, "ISDPPO"}});
}

// Makes the form number the unique key instead of the invoice number. It clears the old keys first
// and so has to be called after DefineFields, which would otherwise add InvoiceNo beside the new
// ones. The flag joins the form number because both kinds of document lie in APINV: form 15 can
// then exist once as an invoice, (15, 1), and once as a receipt, (15, 0).
void TNvObjCustomPurchaseInvoice::KeyBySequenceNo()
{
    UniqueKeys().Clear();
    UniqueKeys().Add(&SequenceNo);
    UniqueKeys().Add(&GetReceiveDelivery());
}

// Not a plain getter: every call writes 1 to the flag before returning it, so a different value
// set earlier is lost. The 1 marks the row as a purchase invoice.
TNvBooleanProperty& TNvObjPurchaseInvoice::GetReceiveDelivery()
{
    ReceiveDelivery.SetSmallint(1);
    return ReceiveDelivery;
}

void TNvObjPurchaseInvoice::DefineFields()
{
    TNvObjCustomPurchaseInvoice::DefineFields();
    // ISDPPO separates a down payment, 1, from an ordinary invoice, 0, within the same table.
    // OtherData is mapped onto the key column APINVOICEID.
    NvDefineColumns({{&InvoiceType, "ISDPPO", "Invoice Type"}, {&OtherData, "APINVOICEID", "Other"}});
    NvSetCoded(InvoiceType, {QStringLiteral("0"), QStringLiteral("1")}, {QStringLiteral("Invoice"), QStringLiteral("Down Payment")});
}

// The receipt's counterpart writes 0 on every call, which keeps receipts apart from invoices in
// APINV.
TNvBooleanProperty& TNvObjReceiveItem::GetReceiveDelivery()
{
    ReceiveDelivery.SetSmallint(0);
    return ReceiveDelivery;
}

void TNvObjReceiveItem::DefineFields()
{
    TNvObjCustomPurchaseInvoice::DefineFields();
    // A receipt is still stored in APINV; the table name and key of the common class stay, and
    // only the report source and page are replaced.
    SetReportSourceName(QStringLiteral("RECEIVEITEM"));
    SetPageClassName(QStringLiteral("TShowPage_ReceiptItem"));
    NvDefineColumns({{&OtherData, "APINVOICEID", "Other"}, {&InvoiceNo, nullptr, "Receipt No."}, {&InvoiceDate, nullptr, "Receive Date"}});
    // Some of these, such as APAccountID with AP Account, got a caption from the base, so the
    // clearing has to come after it. Run earlier, the base would caption them again.
    NvClearCaptions({&Tax1ID, &Tax2ID, &Tax1Amount, &Tax2Amount, &Rate, &CashDiscount, &CashDiscPC, &DownPayment, &PaidAmount,
                     &TaxPaidAmount, &DiscPaidAmount, &TaxDiscPayment, &ReturnAmount, &TaxReturnAmount, &Owing, &OwingDC,
                     &FiscalRate, &Reconciled, &ReconcileID, &GLHistID, &InvFromRetur, &RoundedTax2Amount,
                     &RoundedTax1Amount, &TaxDate, &PPH23Amount, &ExpenseAmount, &ItemAmount, &APAccountID, &ShipVendor,
                     &InvTaxNo1, &InvTaxNo2, &SSPDate});
}

// Keeps the table, key and line lists of the common class and changes only the report source and
// three captions.
void TNvObjPurchaseDPInvoice::DefineFields()
{
    TNvObjCustomPurchaseInvoice::DefineFields();
    SetReportSourceName(QStringLiteral("APDPINV"));
    NvDefineColumns({{&InvoiceNo, nullptr, "Invoice No", 110},
                     {&InvoiceAmount, nullptr, "DP Amount", 100},
                     {&Description, nullptr, "Invoice Description"}});
}

void TNvObjPurchaseInvoiceBySeq::DefineFields()
{
    TNvObjPurchaseInvoice::DefineFields();
    // Must come last: the inherited definition adds InvoiceNo to the unique keys, and this call
    // removes it.
    KeyBySequenceNo();
}

void TNvObjReceiveItemBySeq::DefineFields()
{
    TNvObjReceiveItem::DefineFields();
    // The flag that joins the key is the receipt's 0, so a receipt's form number may equal that of
    // an invoice but not that of another receipt.
    KeyBySequenceNo();
}
