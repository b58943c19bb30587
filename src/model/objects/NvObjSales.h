#pragma once
// Sales documents: quotations, sales orders, sales invoices, delivery orders and down-payment
// invoices with their item lines, the down payments an invoice uses, and the status query
// objects of invoices, delivery orders, purchase invoices and receipts of goods.

#include "model/objects/NvObjDetailItem.h"
#include "model/objects/NvObjDocumentBase.h"
#include <QtCore/QDate>

class TResString;

// Item lines of documents: the company's item custom-field captions on the ten item fields.
void NvSetItemReservedCaptions(TNvObjDetailItem& line);

class TNvObjQuotationDet : public TNvObjDetailItemInvoice {
    NV_OBJECT_CLASS(TNvObjQuotationDet)
public:
    using TNvObjDetailItemInvoice::TNvObjDetailItemInvoice;
    TNvCurrencyProperty QtyShipped{this, "QtyShipped"};
    TNvBooleanProperty Closed{this, "Closed"};
    void DefineFields() override;
};

class TNvObjQuotation : public TNvObjOrder {
    NV_OBJECT_CLASS(TNvObjQuotation)
public:
    using TNvObjOrder::TNvObjOrder;
    TNvLUCustomerProperty CustomerID{this, "CustomerID"};
    TNvLUSalesmanProperty SalesmanID{this, "SalesmanID"};
    TNvVarchar20Property CurrencyName{this, "CurrencyName"};
    TNvVarchar500Property Notes{this, "Notes"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjSalesOrderDet : public TNvObjDetailItemInvoice {
    NV_OBJECT_CLASS(TNvObjSalesOrderDet)
public:
    using TNvObjDetailItemInvoice::TNvObjDetailItemInvoice;
    TNvCurrencyProperty QtyShipped{this, "QtyShipped"};
    TNvBooleanProperty Closed{this, "Closed"};
    TNvLUSimpleQuotationProperty QuotedID{this, "QuotedID"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjSalesOrder : public TNvObjOrder {
    NV_OBJECT_CLASS(TNvObjSalesOrder)
public:
    TNvObjSalesOrder();
    TNvLUCustomerProperty CustomerID{this, "CustomerID"};
    TNvVarchar30Property PONo{this, "PONo"};
    TNvLUSalesmanProperty SalesmanID{this, "SalesmanID"};
    TNvVarchar20Property CurrencyName{this, "CurrencyName"};
    void DefineFields() override;
    void DefineXML() override;
};

// A down payment used by an invoice; it travels in the invoice's XML.
class TNvObjUsedDPDet : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjUsedDPDet)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvLUSimpleItemProperty ItemNo{this, "ItemNo"};
    TNvMemoProperty ItemOvDesc{this, "ItemOvDesc"};
    TNvVarchar3Property TaxCodes{this, "TaxCodes"};
    TNvCurrencyProperty DownPayment{this, "DownPayment"};
    TNvLUSalesOrderProperty SOID{this, "SOID"};
    TNvLUSalesInvoiceProperty DPID{this, "DPID"};
    TNvIntegerProperty DPSeq{this, "DPSeq"};
    TNvIntegerProperty InclusiveTax{this, "InclusiveTax"};
    void DefineFields() override;
    void DefineXML() override;
};

// The same record as a row of ARDPDET.
class TNvObjARDPDet : public TNvObjUsedDPDet {
    NV_OBJECT_CLASS(TNvObjARDPDet)
public:
    using TNvObjUsedDPDet::TNvObjUsedDPDet;
    TNvLUSalesInvoiceProperty ARInvoiceID{this, "ARInvoiceID"};
    void DefineFields() override;
};

class TNvObjSalesInvoiceDet : public TNvObjSNInvoiceDet {
    NV_OBJECT_CLASS(TNvObjSalesInvoiceDet)
public:
    using TNvObjSNInvoiceDet::TNvObjSNInvoiceDet;
    TNvLUSimpleSalesOrderProperty SOID{this, "SOID"};
    TNvLUDeliveryOrderProperty DeliveryID{this, "DeliveryID"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjCustomSalesInvoice : public TNvObjectInvoice {
    NV_OBJECT_CLASS(TNvObjCustomSalesInvoice)
public:
    using TNvObjectInvoice::TNvObjectInvoice;
    TNvLUCustomerProperty CustomerID{this, "CustomerID"};
    TNvLUSalesmanProperty SalesmanID{this, "SalesmanID"};
    TNvBooleanProperty Printed{this, "Printed"};
    TNvVarchar80Property ShipTo1{this, "ShipTo1"};
    TNvVarchar80Property ShipTo2{this, "ShipTo2"};
    TNvVarchar80Property ShipTo3{this, "ShipTo3"};
    TNvVarchar80Property ShipTo4{this, "ShipTo4"};
    TNvVarchar80Property ShipTo5{this, "ShipTo5"};
    TNvLUSimpleGLAccntProperty ARAccountID{this, "ARAccountID"};
    TNvVarchar40Property TaxFormNumber{this, "TaxFormNumber"};
    TNvBooleanProperty DeliveryOrder{this, "DeliveryOrder"};
    TNvBooleanProperty IsTaxPayment{this, "IsTaxPayment"};
    TNvVarchar20Property TaxFormCode{this, "TaxFormCode"};
    TNvLUSimpleProjectProperty ProjectID{this, "ProjectID"};
    TNvVarchar20Property CurrencyName{this, "CurrencyName"};
    TNvObjDetailsTable DetailsDP{this, "DetailsDP"};
    TNvSmallintProperty InsertGrouping{this, "InsertGrouping"};
    void DefineFields() override;
    void DefineXML() override;
    // The invoice row and its item lines; the down payments used travel only in XML.
    bool Load(const Variant& id) override;
    // The drill-down of the return amount on the given day: the sales-return list of this
    // invoice from the same day a year before to the same day a year after.
    static QStringList ReturnDrillDownLines(const QDate& today);

protected:
    void DefineReturnDrillDown();
};

class TNvObjSalesInvoice : public TNvObjCustomSalesInvoice {
    NV_OBJECT_CLASS(TNvObjSalesInvoice)
public:
    using TNvObjCustomSalesInvoice::TNvObjCustomSalesInvoice;
    TNvIntegerProperty InvoiceType{this, "InvoiceType"};
    TNvLUOtherDataSIProperty OtherData{this, "OtherData"};
    void DefineFields() override;
    TNvBooleanProperty& GetReceiveDelivery() override;
};

// The sales invoice as customer receipts pay it: found by its number alone.
class TNvObjARInvoice : public TNvObjSalesInvoice {
    NV_OBJECT_CLASS(TNvObjARInvoice)
public:
    using TNvObjSalesInvoice::TNvObjSalesInvoice;
    void DefineFields() override;
    TNvBooleanProperty& GetReceiveDelivery() override;
};

class TNvObjDeliveryOrder : public TNvObjCustomSalesInvoice {
    NV_OBJECT_CLASS(TNvObjDeliveryOrder)
public:
    using TNvObjCustomSalesInvoice::TNvObjCustomSalesInvoice;
    TNvLUOtherDataDOProperty OtherData{this, "OtherData"};
    void DefineFields() override;
    void DefineXML() override;
    TNvBooleanProperty& GetReceiveDelivery() override;
};

class TNvObjSalesDPInvoice : public TNvObjCustomSalesInvoice {
    NV_OBJECT_CLASS(TNvObjSalesDPInvoice)
public:
    using TNvObjCustomSalesInvoice::TNvObjCustomSalesInvoice;
    void DefineFields() override;
    TNvBooleanProperty& GetReceiveDelivery() override;
};

// The down-payment invoice rows of the invoice lines, as a report source.
class TNvObjSODPLookup : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjSODPLookup)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvLUSalesDPInvoiceProperty DPID{this, "DPID"};
    void DefineFields() override;
};

// Status of a sales invoice read from GET_OTHERARINVDATA by the invoice's key.
class TNvObjGet_OtherARINVData : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_OtherARINVData)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvDateProperty DueDate{this, "DueDate"};
    TNvIntegerProperty Status{this, "Status"};
    TNvIntegerProperty Age{this, "Age"};
    TNvVarchar500Property ShipTo{this, "ShipTo"};
    TNvCurrencyProperty DiscLvl1{this, "DiscLvl1"};
    TNvCurrencyProperty DiscLvl2{this, "DiscLvl2"};
    TNvCurrencyProperty DiscLvl3{this, "DiscLvl3"};
    TNvCurrencyProperty DiscLvl4{this, "DiscLvl4"};
    TNvCurrencyProperty DiscLvl5{this, "DiscLvl5"};
    void DefineFields() override;

protected:
    // The status of a delivery or receipt, without due date, age and discounts.
    void DefineDeliveryStatus(const TResString& partial, const TResString& whole);
};

class TNvObjGet_OtherDOData : public TNvObjGet_OtherARINVData {
    NV_OBJECT_CLASS(TNvObjGet_OtherDOData)
public:
    using TNvObjGet_OtherARINVData::TNvObjGet_OtherARINVData;
    void DefineFields() override;
};

class TNvObjGet_OtherAPINVData : public TNvObjGet_OtherARINVData {
    NV_OBJECT_CLASS(TNvObjGet_OtherAPINVData)
public:
    using TNvObjGet_OtherARINVData::TNvObjGet_OtherARINVData;
    void DefineFields() override;
};

class TNvObjGet_OtherRIData : public TNvObjGet_OtherAPINVData {
    NV_OBJECT_CLASS(TNvObjGet_OtherRIData)
public:
    using TNvObjGet_OtherAPINVData::TNvObjGet_OtherAPINVData;
    void DefineFields() override;
};
