#include "model/objects/NvObjSales.h"
#include "model/objects/NvObjDefine.h"
#include "model/table/NvPK.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include <QtCore/QDate>

NV_IMPLEMENT_CLASS(TNvObjQuotationDet, &TNvObjDetailItemInvoice::ClassInfo(), &NvFactory<TNvObjQuotationDet>,
                   { info.SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjQuotation, &TNvObjOrder::ClassInfo(), &NvFactory<TNvObjQuotation>, {
    info.SetXMLName(QStringLiteral("TNvObjQuotation")).SetTransactionType(54);
})
NV_IMPLEMENT_CLASS(TNvObjSalesOrderDet, &TNvObjDetailItemInvoice::ClassInfo(), &NvFactory<TNvObjSalesOrderDet>,
                   { info.SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjSalesOrder, &TNvObjOrder::ClassInfo(), &NvFactory<TNvObjSalesOrder>, {
    info.SetXMLName(QStringLiteral("SALESORDER"))
        .SetModuleCode(QStringLiteral("AR"))
        .SetDocumentCode(QStringLiteral("ORD"))
        .SetTransactionType(55);
})
NV_IMPLEMENT_CLASS(TNvObjUsedDPDet, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjUsedDPDet>,
                   { info.SetXMLName(QStringLiteral("DOWNPAYMENT")); })
NV_IMPLEMENT_CLASS(TNvObjARDPDet, &TNvObjUsedDPDet::ClassInfo(), &NvFactory<TNvObjARDPDet>, {})
NV_IMPLEMENT_CLASS(TNvObjSalesInvoiceDet, &TNvObjSNInvoiceDet::ClassInfo(), &NvFactory<TNvObjSalesInvoiceDet>,
                   { info.SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjCustomSalesInvoice, &TNvObjectInvoice::ClassInfo(), &NvFactory<TNvObjCustomSalesInvoice>,
                   { info.SetXMLName(QStringLiteral("TNvObjCustomSalesInvoice")); })
NV_IMPLEMENT_CLASS(TNvObjSalesInvoice, &TNvObjCustomSalesInvoice::ClassInfo(), &NvFactory<TNvObjSalesInvoice>, {
    info.SetXMLName(QStringLiteral("SALESINVOICE"))
        .SetModuleCode(QStringLiteral("AR"))
        .SetDocumentCode(QStringLiteral("INV"))
        .SetTransactionType(65);
})
NV_IMPLEMENT_CLASS(TNvObjARInvoice, &TNvObjSalesInvoice::ClassInfo(), &NvFactory<TNvObjARInvoice>, {})
NV_IMPLEMENT_CLASS(TNvObjDeliveryOrder, &TNvObjCustomSalesInvoice::ClassInfo(), &NvFactory<TNvObjDeliveryOrder>, {
    info.SetXMLName(QStringLiteral("DELIVERYORDER"))
        .SetModuleCode(QStringLiteral("AR"))
        .SetDocumentCode(QStringLiteral("DLV"))
        .SetTransactionType(60);
})
NV_IMPLEMENT_CLASS(TNvObjSalesDPInvoice, &TNvObjCustomSalesInvoice::ClassInfo(), &NvFactory<TNvObjSalesDPInvoice>,
                   { info.SetXMLName(QStringLiteral("TNvObjSalesDPInvoice")); })
NV_IMPLEMENT_CLASS(TNvObjSODPLookup, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjSODPLookup>,
                   { info.SetXMLName(QStringLiteral("TNvObjSODPLookup")); })
NV_IMPLEMENT_CLASS(TNvObjGet_OtherARINVData, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_OtherARINVData>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_OtherDOData, &TNvObjGet_OtherARINVData::ClassInfo(), &NvFactory<TNvObjGet_OtherDOData>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_OtherAPINVData, &TNvObjGet_OtherARINVData::ClassInfo(), &NvFactory<TNvObjGet_OtherAPINVData>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_OtherRIData, &TNvObjGet_OtherAPINVData::ClassInfo(), &NvFactory<TNvObjGet_OtherRIData>, {})

void NvSetItemReservedCaptions(TNvObjDetailItem& line)
{
    const auto reserved = line.ItemReservedFields();
    for (size_t i = 0; i < reserved.size(); ++i)
        reserved[i]->SetCaption(NvItemCustomFieldCaption(int(i) + 1));
}

namespace {
// The tags every sales document shares: taxes, rate, discount.
void NvSalesTaxTags(TNvObjMasterDetailPerson& d)
{
    NvDefineTags({{&d.Tax1ID, "TAX1ID"},
                  {&d.Tax2ID, "TAX2ID"},
                  {&d.Tax1Code, "TAX1CODE"},
                  {&d.Tax2Code, "TAX2CODE"},
                  {&d.Tax1Rate, "TAX1RATE"},
                  {&d.Tax2Rate, "TAX2RATE"},
                  {&d.Rate, "RATE"},
                  {&d.CashDiscount, "CASHDISCOUNT"},
                  {&d.CashDiscPC, "CASHDISCPC"}});
}

const QStringList& NvNoYesCodes()
{
    static const QStringList codes{QStringLiteral("0"), QStringLiteral("1")};
    return codes;
}
const QStringList& NvNoYesCaptions()
{
    static const QStringList captions{QStringLiteral("No"), QStringLiteral("Yes")};
    return captions;
}
} // namespace

// ------------------------------------------------------------------ quotation

void TNvObjQuotationDet::DefineFields()
{
    TNvObjDetailItemInvoice::DefineFields();
    SetTableName(QStringLiteral("QUOTATIONDET"));
    SetKeyField(QStringLiteral("QUOTEID"));
    SetPageClassName(QStringLiteral("TShowPage_Quotation"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&QtyShipped, "QTYSHIP", "Qty. Shipped"}, {&Closed, "CLOSED", ""}});
    NvSetItemReservedCaptions(*this);
}

void TNvObjQuotation::DefineFields()
{
    TNvObjOrder::DefineFields();
    SetTableName(QStringLiteral("QUOTATION"));
    SetKeyField(QStringLiteral("QUOTEID"));
    SetPageClassName(QStringLiteral("TShowPage_Quotation"));
    NvDefineColumns({{&CustomerID, "CUSTOMERID", "Customer"},
                     {&SalesmanID, "SALESMANID", "Salesman"},
                     {&CurrencyName, "", ""},
                     {&Notes, "", ""},
                     {&InvoiceNo, "QUOTENO", "Quote No"},
                     {&InvoiceDate, "QUOTEDATE", "Quote Date"},
                     {&GLPeriod, "", ""},
                     {&GLYear, "", ""},
                     {&InclusiveTax, "TAXINCLUSIVE", nullptr},
                     {&PersonIsTaxable, "CUSTOMERISTAXABLE", nullptr},
                     {&InvoiceAmount, "INVAMOUNT", "Sub Total"},
                     {&FreightAccntID, "", ""},
                     {&ShipVia, "", ""},
                     {&FOB, "", ""},
                     {&Shipto1, "QUOTETO1", "Quote To 1"},
                     {&Shipto2, "QUOTETO2", "Quote To 2"},
                     {&Shipto3, "QUOTETO3", "Quote To 3"},
                     {&Shipto4, "QUOTETO4", "Quote To 4"},
                     {&Shipto5, "QUOTETO5", "Quote To 5"},
                     {&DP, "", ""},
                     {&DPAccountID, "", ""},
                     {&DPUsed, "", ""}});
    Details.ObjectList.SetItemClass(&TNvObjQuotationDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjQuotation::DefineXML()
{
    TNvObjOrder::DefineXML();
    NvSalesTaxTags(*this);
    NvDefineTags({{&CustomerID, "CUSTOMERID"},
                  {&SalesmanID, "SALESMANID"},
                  {&CurrencyName, "CURRENCYNAME"},
                  {&Notes, "NOTES"},
                  {&InvoiceNo, "QUOTENO", true},
                  {&InvoiceDate, "QUOTEDATE"},
                  {&Tax1Amount, "TAX1AMOUNT"},
                  {&Tax2Amount, "TAX2AMOUNT"},
                  {&InclusiveTax, "TAXINCLUSIVE"},
                  {&PersonIsTaxable, "CUSTOMERISTAXABLE"},
                  {&Freight, "FREIGHT"},
                  {&Description, "DESCRIPTION"},
                  {&Shipto1, "SHIPTO1"},
                  {&Shipto2, "SHIPTO2"},
                  {&Shipto3, "SHIPTO3"},
                  {&Shipto4, "SHIPTO4"},
                  {&Shipto5, "SHIPTO5"},
                  {&OldInvoiceNo, "OLD_QUOTENO"}});
}

// ------------------------------------------------------------------ sales order

void TNvObjSalesOrderDet::DefineFields()
{
    TNvObjDetailItemInvoice::DefineFields();
    SetTableName(QStringLiteral("SODET"));
    SetKeyField(QStringLiteral("SOID"));
    SetPageClassName(QStringLiteral("TShowPage_SalesOrder"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&QtyShipped, "QTYSHIPPED", "Qty. Shipped"},
                     {&Closed, "CLOSED", ""},
                     {&QuotedID, "QUOTEID", "Quotation"},
                     {&UnitRatio, nullptr, "Unit Ratio"},
                     {&ItemDiscPC, "DISCPC", nullptr}});
    NvSetItemReservedCaptions(*this);
}

void TNvObjSalesOrderDet::DefineXML()
{
    TNvObjDetailItemInvoice::DefineXML();
    NvDefineTags({{&QtyShipped, "QTYSHIPPED"}, {&ItemDiscPC, "DISCPC"}});
}

TNvObjSalesOrder::TNvObjSalesOrder() { SetKeyProcedure(NvNew<TNvSproc_GETSOID>()); }

void TNvObjSalesOrder::DefineFields()
{
    TNvObjOrder::DefineFields();
    SetTableName(QStringLiteral("SO"));
    SetKeyField(QStringLiteral("SOID"));
    SetPageClassName(QStringLiteral("TShowPage_SalesOrder"));
    NvDefineColumns({{&CustomerID, "CUSTOMERID", "Customer"},
                     {&PONo, "PONO", "PO No.", 100},
                     {&SalesmanID, "SALESMANID", "Salesman"},
                     {&CurrencyName, "", ""},
                     {&InvoiceNo, "SONO", "Order No.", 100},
                     {&InvoiceDate, "SODATE", "Ord. Date"},
                     {&InclusiveTax, "TAXINCLUSIVE", "Inclusive Tax"},
                     {&PersonIsTaxable, "CUSTOMERISTAXABLE", nullptr},
                     {&InvoiceAmount, "INVAMOUNT", "Sub Total"},
                     {&TermsID, "TERMS", "Terms"},
                     {&EstExpectedDate, "ESTSHIPDATE", "ShipDate"}});
    NvSetCoded(InclusiveTax, NvNoYesCodes(), NvNoYesCaptions());
    UniqueKeys().Add(&InvoiceNo);
    Details.ObjectList.SetItemClass(&TNvObjSalesOrderDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjSalesOrder::DefineXML()
{
    TNvObjOrder::DefineXML();
    NvSalesTaxTags(*this);
    NvDefineTags({{&CustomerID, "CUSTOMERID"},
                  {&PONo, "PONO"},
                  {&SalesmanID, "SALESMANID"},
                  {&CurrencyName, "CURRENCYNAME"},
                  {&InvoiceNo, "SONO", true},
                  {&InvoiceDate, "SODATE"},
                  {&Tax1Amount, "TAX1AMOUNT"},
                  {&Tax2Amount, "TAX2AMOUNT"},
                  {&InclusiveTax, "TAXINCLUSIVE"},
                  {&PersonIsTaxable, "CUSTOMERISTAXABLE"},
                  {&Freight, "FREIGHT"},
                  {&FreightAccntID, "FREIGHTACCNTID"},
                  {&TermsID, "TERMSID"},
                  {&ShipVia, "SHIPVIAID"},
                  {&FOB, "FOB"},
                  {&EstExpectedDate, "ESTSHIPDATE"},
                  {&Description, "DESCRIPTION"},
                  {&Shipto1, "SHIPTO1"},
                  {&Shipto2, "SHIPTO2"},
                  {&Shipto3, "SHIPTO3"},
                  {&Shipto4, "SHIPTO4"},
                  {&Shipto5, "SHIPTO5"},
                  {&DP, "DP"},
                  {&DPAccountID, "DPACCOUNTID"},
                  {&DPUsed, "DPUSED"},
                  {&OldInvoiceNo, "OLD_SONO"}});
}

// ------------------------------------------------------------------ down payments used

void TNvObjUsedDPDet::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetRequireKey(false);
}

void TNvObjUsedDPDet::DefineXML()
{
    TNvCustomObjectTable::DefineXML();
    NvDefineTags({{&ItemNo, "ITEMNO"},
                  {&ItemOvDesc, "ITEMDESC"},
                  {&TaxCodes, "TAXCODES"},
                  {&DownPayment, "DOWNPAYMENT"},
                  {&SOID, "SOID"},
                  {&DPID, "DPID"},
                  {&DPSeq, "DPSEQUENCE"},
                  {&InclusiveTax, "INCLUSIVETAX"}});
}

void TNvObjARDPDet::DefineFields()
{
    TNvObjUsedDPDet::DefineFields();
    SetRequireKey(true);
    SetTableName(QStringLiteral("ARDPDET"));
    SetKeyField(QStringLiteral("ARINVOICEID"), ARInvoiceID);
    AddRowKeyFieldName(QStringLiteral("DPID"));
    AddRowKeyFieldName(QStringLiteral("DPSEQ"));
    NvDefineColumns({{&ARInvoiceID, "ARINVOICEID", "DP used Invoice"},
                     {&BranchCodeID, nullptr, ""},
                     {&ItemNo, "ITEMNO", nullptr},
                     {&ItemOvDesc, "ITEMOVDESC", nullptr},
                     {&TaxCodes, "TAXCODES", nullptr},
                     {&DownPayment, "BRUTOUNITPRICE", "DP used Amount"},
                     {&SOID, "SOID", "DP SO"},
                     {&DPID, "DPID", nullptr},
                     {&DPSeq, "DPSEQ", nullptr},
                     {&InclusiveTax, "INCLUSIVETAX", nullptr}});
}

// ------------------------------------------------------------------ invoice line

void TNvObjSalesInvoiceDet::DefineFields()
{
    TNvObjSNInvoiceDet::DefineFields();
    SetTableName(QStringLiteral("ARINVDET"));
    SetKeyField(QStringLiteral("ARINVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_SalesInvoice"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&SOID, "SOID", "Sales Order"},
                     {&DeliveryID, "DOID", ""},
                     {&DeptID, nullptr, "Department"},
                     {&BillQty, "SISTATQTY", nullptr},
                     {&OrderSeq, "SOSEQ", nullptr},
                     {&ItemHistID, "ITEMHISTID", nullptr},
                     {&BrutoUnitPrice, "BRUTOUNITPRICE", "Unit Price"},
                     {&ItemCost, "ITEMCOST", nullptr},
                     {&ItemCostBase, "ITEMCOSTBASE", nullptr},
                     {&WarehouseID, "WAREHOUSEID", "Warehouse"},
                     {&InvoiceOrderSeq, "DOSEQ", nullptr}});
    NvSetItemReservedCaptions(*this);
}

void TNvObjSalesInvoiceDet::DefineXML()
{
    TNvObjSNInvoiceDet::DefineXML();
    NvDefineTags({{&SOID, "SOID"},
                  {&DeliveryID, "DOID"},
                  {&OrderSeq, "SOSEQ"},
                  {&BrutoUnitPrice, "BRUTOUNITPRICE"},
                  {&WarehouseID, "WAREHOUSEID"},
                  {&InvoiceOrderSeq, "DOSEQ"}});
}

// ------------------------------------------------------------------ invoices

void TNvObjCustomSalesInvoice::DefineFields()
{
    TNvObjectInvoice::DefineFields();
    SetTableName(QStringLiteral("ARINV"));
    SetReportSourceName(QStringLiteral("ARINV"));
    SetKeyField(QStringLiteral("ARINVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_SalesInvoice"));
    NvDefineColumns({{&CustomerID, "CUSTOMERID", "Customer"},
                     {&SalesmanID, "SALESMANID", "Salesman"},
                     {&Printed, "PRINTED", ""},
                     {&ShipTo1, "SHIPTO1", "Ship To#1"},
                     {&ShipTo2, "SHIPTO2", "Ship To#2"},
                     {&ShipTo3, "SHIPTO3", "Ship To#3"},
                     {&ShipTo4, "SHIPTO4", "Ship To#4"},
                     {&ShipTo5, "SHIPTO5", "Ship To#5"},
                     {&ARAccountID, "ARACCOUNT", "AR Account"},
                     {&TaxFormNumber, "TAXFORMNUMBER", "Inv. Tax No.", 140},
                     {&DeliveryOrder, "DELIVERYORDER", ""},
                     {&IsTaxPayment, "ISTAXPAYMENT", ""},
                     {&TaxFormCode, "TAXFORMCODE", "Tax No."},
                     {&ProjectID, "PROJECTID", "Project"},
                     {&CurrencyName, "", ""},
                     {&InsertGrouping, "", ""},
                     {&InvoiceNo, "INVOICENO", "Invoice No.", 100},
                     {&InvoiceDate, "INVOICEDATE", "Invoice Date"},
                     {&InclusiveTax, "INCLUSIVETAX", "Inclusive Tax"},
                     {&PersonIsTaxable, "CUSTOMERISTAXABLE", nullptr},
                     {&InvoiceAmount, nullptr, nullptr, 120},
                     {&Description, nullptr, nullptr, 140},
                     {&GetFromOrder, "GETFROMSO", nullptr},
                     {&BillStatement, "GETFROMDO", nullptr},
                     {&InvFromRetur, "INVFROMSR", nullptr}});
    // The printed tax number is preceded by the tax form code and a blank when there is one.
    TaxFormNumber.DisplayScript() = QStringList{QStringLiteral("if SELFTABLE.TAXFORMCODE <> Null then begin"),
                                                QStringLiteral("    Insert(' ', TfrxMemoView(Sender).Memo.Text, 1);"),
                                                QStringLiteral("  Insert(SELFTABLE.TAXFORMCODE, TfrxMemoView(Sender).Memo.Text, 1);"),
                                                QStringLiteral("end;")};
    TaxFormCode.SetVisible(false);
    NvSetCoded(InclusiveTax, NvNoYesCodes(), NvNoYesCaptions());
    UniqueKeys().Add(&InvoiceNo);
    DefineReceiveDelivery("DELIVERYORDER", "Type");
    ReceiveDelivery.SetVisible(false);
    DefineReturnDrillDown();
    Details.ObjectList.SetItemClass(&TNvObjSalesInvoiceDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
    DetailsDP.ObjectList.SetItemClass(&TNvObjUsedDPDet::ClassInfo());
    DetailsDP.ObjectList.SetOwner(this);
}

bool TNvObjCustomSalesInvoice::Load(const Variant& id)
{
    const bool found = TNvCustomObjectTable::Load(id);
    GetReceiveDelivery();
    SetLastSeq(-1);
    if (found && GetState() == stNone)
        Details.LoadByKey(KeyProperty().GetValue());
    else
        Details.ObjectList.Clear();
    return found;
}

QStringList TNvObjCustomSalesInvoice::ReturnDrillDownLines(const QDate& today)
{
    // A year away by the calendar: a leap day becomes the last day of that February, never a
    // date that does not exist.
    const QDate from = today.addYears(-1), to = today.addYears(1);
    return QStringList{
        Format(QStringLiteral("PAGENAME##%s"), {QStringLiteral("TNvxReportSalesReturnList")}),
        QStringLiteral("ARREFUND_ARINVOICEID.INVOICENO#LIKE#ARINV.INVOICENO"),
        Format(QStringLiteral("PARAMDATE1#=#'%d/%d/%d'"), {from.day(), from.month(), from.year()}),
        Format(QStringLiteral("PARAMDATE2#=#'%d/%d/%d'"), {to.day(), to.month(), to.year()})};
}

void TNvObjCustomSalesInvoice::DefineReturnDrillDown()
{
    ReturnAmount.SetDrillDown(false);
    ReturnAmount.DrillDownScript() = ReturnDrillDownLines(QDate::currentDate());
}

void TNvObjCustomSalesInvoice::DefineXML()
{
    TNvObjectInvoice::DefineXML();
    NvSalesTaxTags(*this);
    NvDefineTags({{&CustomerID, "CUSTOMERID"},
                  {&SalesmanID, "SALESMANID"},
                  {&Printed, "PRINTED"},
                  {&ShipTo1, "SHIPTO1"},
                  {&ShipTo2, "SHIPTO2"},
                  {&ShipTo3, "SHIPTO3"},
                  {&ShipTo4, "SHIPTO4"},
                  {&ShipTo5, "SHIPTO5"},
                  {&ARAccountID, "ARACCOUNT"},
                  {&TaxFormNumber, "TAXFORMNUMBER"},
                  {&TaxFormCode, "TAXFORMCODE"},
                  {&ProjectID, "PROJECTID"},
                  {&CurrencyName, "CURRENCYNAME"},
                  {&InsertGrouping, "AUTOMATICINSERTGROUPING"},
                  {&InvoiceNo, "INVOICENO", true},
                  {&InvoiceDate, "INVOICEDATE"},
                  {&InclusiveTax, "INCLUSIVETAX"},
                  {&PersonIsTaxable, "CUSTOMERISTAXABLE"},
                  {&InvoiceAmount, "INVOICEAMOUNT"},
                  {&Freight, "FREIGHT"},
                  {&FreightAccntID, "FREIGHTACCNT"},
                  {&TermsID, "TERMSID"},
                  {&ShipVia, "SHIPVIA"},
                  {&FOB, "FOB"},
                  {&PurchaseOrderNo, "PURCHASEORDERNO"},
                  {&WarehouseID, "WAREHOUSEID"},
                  {&Description, "DESCRIPTION"},
                  {&ShipDate, "SHIPDATE"},
                  {&ReceiveDelivery, "DELIVERYORDER"},
                  {&FiscalRate, "FISCALRATE"},
                  {&TaxDate, "TAXDATE"},
                  {&OldInvoiceNo, "OLD_INVOICENO"}});
    // The delivery flag is the class's own: neither written nor read.
    GetReceiveDelivery().SetImplicit(true);
}

TNvBooleanProperty& TNvObjSalesInvoice::GetReceiveDelivery()
{
    ReceiveDelivery.SetSmallint(0);
    return ReceiveDelivery;
}

void TNvObjSalesInvoice::DefineFields()
{
    TNvObjCustomSalesInvoice::DefineFields();
    NvDefineColumns({{&InvoiceType, "GETFROMOTHER", "Invoice Type"}, {&OtherData, "ARINVOICEID", "Other"}});
    NvSetCoded(InvoiceType, {QStringLiteral("0"), QStringLiteral("2")}, {QStringLiteral("Invoice"), QStringLiteral("Down Payment")});
}

TNvBooleanProperty& TNvObjARInvoice::GetReceiveDelivery()
{
    TNvObjSalesInvoice::GetReceiveDelivery();
    ReceiveDelivery.SetSmallint(-1);
    return ReceiveDelivery;
}

void TNvObjARInvoice::DefineFields()
{
    TNvObjSalesInvoice::DefineFields();
    // Found by its number whatever its delivery flag.
    UniqueKeys().Clear();
    UniqueKeys().Add(&InvoiceNo);
}

TNvBooleanProperty& TNvObjDeliveryOrder::GetReceiveDelivery()
{
    ReceiveDelivery.SetSmallint(1);
    return ReceiveDelivery;
}

void TNvObjDeliveryOrder::DefineFields()
{
    TNvObjCustomSalesInvoice::DefineFields();
    SetReportSourceName(QStringLiteral("DELIVERYORDER"));
    SetPageClassName(QStringLiteral("TShowPage_DeliveryOrder"));
    NvDefineColumns({{&OtherData, "ARINVOICEID", "Other"}, {&InvoiceNo, nullptr, "Delivery No"}, {&InvoiceDate, nullptr, "DO Date"}});
    NvClearCaptions({&Tax1ID, &Tax2ID, &Tax1Amount, &Tax2Amount, &Rate, &CashDiscount, &CashDiscPC, &DownPayment, &PaidAmount,
                     &TaxPaidAmount, &DiscPaidAmount, &TaxDiscPayment, &ReturnAmount, &TaxReturnAmount, &Freight,
                     &FreightAccntID, &FiscalRate, &Reconciled, &ReconcileID, &GLHistID, &RoundedTax2Amount,
                     &RoundedTax1Amount, &TaxDate, &PPH23Amount, &SalesmanID, &ARAccountID, &TaxFormNumber, &TaxFormCode,
                     &ProjectID});
}

void TNvObjDeliveryOrder::DefineXML()
{
    TNvObjCustomSalesInvoice::DefineXML();
    // A delivery carries no taxes, prices, terms or tax forms.
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{
             &Tax1ID, &Tax2ID, &Tax1Code, &Tax2Code, &Tax1Rate, &Tax2Rate, &Rate, &InclusiveTax, &PersonIsTaxable,
             &CashDiscount, &CashDiscPC, &Freight, &FreightAccntID, &TermsID, &FOB, &FiscalRate, &TaxDate, &SalesmanID,
             &Printed, &ARAccountID, &TaxFormNumber, &TaxFormCode})
        p->GetXMLProperty().SetTagName(QString());
}

TNvBooleanProperty& TNvObjSalesDPInvoice::GetReceiveDelivery()
{
    ReceiveDelivery.SetSmallint(0);
    return ReceiveDelivery;
}

void TNvObjSalesDPInvoice::DefineFields()
{
    TNvObjCustomSalesInvoice::DefineFields();
    SetReportSourceName(QStringLiteral("ARDPINV"));
    // Nothing returns a down payment: its return amount opens no return list (whose filter reads
    // the table of plain invoices, which a report of down payments does not join).
    ReturnAmount.DrillDownScript().clear();
    NvDefineColumns({{&InvoiceNo, nullptr, "Invoice No"},
                     {&InvoiceAmount, nullptr, "DP Amount", 100},
                     {&Description, nullptr, "Invoice Description", 160}});
}

// ------------------------------------------------------------------ down-payment lookup

void TNvObjSODPLookup::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("ARINVDET"));
    SetReportSourceName(QStringLiteral("SODPLOOKUP"));
    SetKeyField(QStringLiteral("ARINVOICEID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&DPID, "ARINVOICEID", "DP Invoice"}});
}

// ------------------------------------------------------------------ status query objects

namespace {

// The statuses of invoices, deliveries and receipts of goods as the document lists print them.
constinit TResString STATUS_OPEN{"OBJSALES_STATUS_OPEN", "Open"};
constinit TResString STATUS_CLOSED{"OBJSALES_STATUS_CLOSED", "Closed"};
constinit TResString STATUS_OUTSTANDING{"OBJSALES_STATUS_OUTSTANDING", "Outstanding"};
constinit TResString STATUS_CANCELED{"OBJSALES_STATUS_CANCELED", "Canceled"};
constinit TResString STATUS_PARTIALLY_INVOICED{"OBJSALES_STATUS_PARTIALLY_INVOICED", "Partially Invoiced"};
constinit TResString STATUS_INVOICED{"OBJSALES_STATUS_INVOICED", "Invoiced"};
constinit TResString STATUS_PARTIALLY_BILLED{"OBJSALES_STATUS_PARTIALLY_BILLED", "Partially Billed"};
constinit TResString STATUS_BILLED{"OBJSALES_STATUS_BILLED", "Billed"};
const TResStringGroup SalesStatusTexts{&STATUS_OPEN,    &STATUS_CLOSED, &STATUS_OUTSTANDING, &STATUS_CANCELED, &STATUS_PARTIALLY_INVOICED,
                                       &STATUS_INVOICED, &STATUS_PARTIALLY_BILLED, &STATUS_BILLED};

} // namespace

void TNvObjGet_OtherARINVData::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_OTHERARINVDATA"));
    SetKeyField(QStringLiteral("ARINVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_SalesInvoice"));
    NvDefineColumns({{&DueDate, "DUEDATE", "Due Date"},
                     {&Status, "STATUS", "Status", 120},
                     {&Age, "AGE", "Age"},
                     {&ShipTo, "SHIPTO", "Ship To"},
                     {&DiscLvl1, "DISCLVL1", "Discount 1"},
                     {&DiscLvl2, "DISCLVL2", "Discount 2"},
                     {&DiscLvl3, "DISCLVL3", "Discount 3"},
                     {&DiscLvl4, "DISCLVL4", "Discount 4"},
                     {&DiscLvl5, "DISCLVL5", "Discount 5"}});
    NvSetCoded(Status, {QStringLiteral("0"), QStringLiteral("1")}, {STATUS_OPEN.Text(), STATUS_CLOSED.Text()});
}

void TNvObjGet_OtherARINVData::DefineDeliveryStatus(const TResString& partial, const TResString& whole)
{
    NvClearCaptions({&DueDate, &Age, &DiscLvl1, &DiscLvl2, &DiscLvl3, &DiscLvl4, &DiscLvl5});
    NvSetCoded(Status, {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
               {STATUS_OUTSTANDING.Text(), partial.Text(), whole.Text(), STATUS_CANCELED.Text()});
}

void TNvObjGet_OtherDOData::DefineFields()
{
    TNvObjGet_OtherARINVData::DefineFields();
    SetReportSourceName(QStringLiteral("GET_OTHERARINVDATA_DO"));
    SetPageClassName(QStringLiteral("TShowPage_DeliveryOrder"));
    DefineDeliveryStatus(STATUS_PARTIALLY_INVOICED, STATUS_INVOICED);
}

void TNvObjGet_OtherAPINVData::DefineFields()
{
    TNvObjGet_OtherARINVData::DefineFields();
    SetTableName(QStringLiteral("GET_OTHERAPINVDATA"));
    SetKeyField(QStringLiteral("APINVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_PurchaseInvoice"));
    ShipTo.SetCaption(QString());
}

void TNvObjGet_OtherRIData::DefineFields()
{
    TNvObjGet_OtherAPINVData::DefineFields();
    SetReportSourceName(QStringLiteral("GET_OTHERAPINVDATA_RI"));
    SetPageClassName(QStringLiteral("TShowPage_ReceiptItem"));
    DefineDeliveryStatus(STATUS_PARTIALLY_BILLED, STATUS_BILLED);
}
