#pragma once
// Settlement and return documents: customer receipts and vendor payments with the invoices they
// pay and the discount lines of those, sales and purchase returns with their item lines, and
// the serial-number master.

#include "model/objects/NvObjDetailItem.h"
#include "model/objects/NvObjDocumentBase.h"

class TNvCustomObjInvoiceDiscount : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvCustomObjInvoiceDiscount)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvCurrencyProperty Discount{this, "Discount"};
    TNvLUDepartmentProperty DepartmentID{this, "DepartmentID"};
    TNvLUProjectProperty ProjectID{this, "ProjectID"};
    TNvLUGLAccntProperty DiscAccountID{this, "DiscAccountID"};
    void DefineXML() override;

protected:
    // The table, the key column of the paying line and the account column.
    void DefineDiscountLine(const char* table, const char* key, const char* accountColumn);
};

class TNvObjInvoiceDiscount : public TNvCustomObjInvoiceDiscount {
    NV_OBJECT_CLASS(TNvObjInvoiceDiscount)
public:
    using TNvCustomObjInvoiceDiscount::TNvCustomObjInvoiceDiscount;
    void DefineFields() override;
};

class TNvObjChequeDiscount : public TNvCustomObjInvoiceDiscount {
    NV_OBJECT_CLASS(TNvObjChequeDiscount)
public:
    using TNvCustomObjInvoiceDiscount::TNvCustomObjInvoiceDiscount;
    void DefineFields() override;
};

// An invoice paid by a receipt or payment: a line with its own key, under which its discount
// lines are stored.
class TNvCustomObjInvoiceReceipt : public TNvObjectAssociativeTable {
    NV_OBJECT_CLASS(TNvCustomObjInvoiceReceipt)
public:
    TNvCustomObjInvoiceReceipt();
    TNvCurrencyProperty PaymentAmount{this, "PaymentAmount"};
    TNvLUTaxProperty TaxPPH23ID{this, "TaxPPH23ID"};
    TNvCurrencyProperty TaxPPH23Amount{this, "TaxPPH23Amount"};
    TNvCurrencyProperty TaxPPH23Rate{this, "TaxPPH23Rate"};
    TNvCurrencyProperty TaxPPH23FiscalRate{this, "TaxPPH23FiscalRate"};
    TNvVarchar30Property TaxPPH23Number{this, "TaxPPH23Number"};
    TNvCurrencyProperty DiscTakenAmount{this, "DiscTakenAmount"};
    TNvLUSimpleGLAccntProperty DiscAccountID{this, "DiscAccountID"};
    TNvObjDetailsTable DiscDetails{this, "DiscDetails"};
    void DefineFields() override;
    void DefineXML() override;

protected:
    void DefineInvoiceLine(const char* table, const char* key, const char* primary, const char* seqCaption,
                           const char* discountColumn, const char* discountAccountColumn, const TNvClassInfo& discountClass);
};

class TNvObjInvoiceReceipt : public TNvCustomObjInvoiceReceipt {
    NV_OBJECT_CLASS(TNvObjInvoiceReceipt)
public:
    using TNvCustomObjInvoiceReceipt::TNvCustomObjInvoiceReceipt;
    TNvLUSalesInvoiceProperty InvoiceID{this, "InvoiceID"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjInvoiceCheque : public TNvCustomObjInvoiceReceipt {
    NV_OBJECT_CLASS(TNvObjInvoiceCheque)
public:
    using TNvCustomObjInvoiceReceipt::TNvCustomObjInvoiceReceipt;
    TNvLUPurchaseInvoiceProperty InvoiceID{this, "InvoiceID"};
    TNvLUPurchaseInvoiceBySeq InvoiceIdBySeq{this, "InvoiceIdBySeq"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjCustomerReceipt : public TNvCustomObjPaymentReceipt {
    NV_OBJECT_CLASS(TNvObjCustomerReceipt)
public:
    TNvObjCustomerReceipt();
    TNvLUCustomerProperty BillToID{this, "BillToID"};
    TNvCurrencyProperty OverPay{this, "OverPay"};
    TNvLUSimpleGLAccntProperty AROverpay{this, "AROverpay"};
    TNvCurrencyProperty OverPayUsed{this, "OverPayUsed"};
    TNvSmallintProperty ApplyFromCredit{this, "ApplyFromCredit"};
    TNvVarchar20Property CurrencyName{this, "CurrencyName"};
    TNvSmallintProperty ReturnCredit{this, "ReturnCredit"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjVendorPayment : public TNvCustomObjPaymentReceipt {
    NV_OBJECT_CLASS(TNvObjVendorPayment)
public:
    using TNvCustomObjPaymentReceipt::TNvCustomObjPaymentReceipt;
    TNvLUVendorProperty VendorID{this, "VendorID"};
    TNvMemoProperty Payee{this, "Payee"};
    TNvSmallintProperty Reconciled{this, "Reconciled"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjSimpleVendorPayment : public TNvObjVendorPayment {
    NV_OBJECT_CLASS(TNvObjSimpleVendorPayment)
public:
    using TNvObjVendorPayment::TNvObjVendorPayment;
    void DefineFields() override;
};

class TNvCustomObjInvoiceReturn : public TNvObjMasterDetailPerson {
    NV_OBJECT_CLASS(TNvCustomObjInvoiceReturn)
public:
    using TNvObjMasterDetailPerson::TNvObjMasterDetailPerson;
    TNvVarchar2000Property Description{this, "Description"};
    TNvLUWareHSProperty WarehouseID{this, "WarehouseID"};
    TNvVarchar50Property TaxNo{this, "TaxNo"};
    TNvDateProperty TaxDate{this, "TaxDate"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjSalesReturnDet : public TNvObjSNInvoiceDet {
    NV_OBJECT_CLASS(TNvObjSalesReturnDet)
public:
    using TNvObjSNInvoiceDet::TNvObjSNInvoiceDet;
    TNvLUARInvoiceProperty InvDO{this, "InvDO"};
    TNvLUSalesInvoiceProperty InvId{this, "InvId"};
    TNvLUDeliveryOrderProperty DOId{this, "DOId"};
    TNvLUSalesOrderProperty SOID{this, "SOID"};
    TNvIntegerProperty InvoiceSeq{this, "InvoiceSeq"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjSalesReturn : public TNvCustomObjInvoiceReturn {
    NV_OBJECT_CLASS(TNvObjSalesReturn)
public:
    using TNvCustomObjInvoiceReturn::TNvCustomObjInvoiceReturn;
    TNvLUCustomerProperty CustomerID{this, "CustomerID"};
    TNvLUARInvoiceProperty ARInvoiceID{this, "ARInvoiceID"};
    TNvLUSalesInvoiceProperty ARInvoiceId_SI{this, "ARInvoiceId_SI"};
    TNvLUDeliveryOrderProperty ARInvoiceId_DO{this, "ARInvoiceId_DO"};
    TNvLUSalesmanProperty SalesmanID{this, "SalesmanID"};
    TNvBooleanProperty WithoutSI{this, "WithoutSI"};
    TNvVarchar20Property CurrencyName{this, "CurrencyName"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjPurchaseReturnDet : public TNvObjSNInvoiceDet {
    NV_OBJECT_CLASS(TNvObjPurchaseReturnDet)
public:
    using TNvObjSNInvoiceDet::TNvObjSNInvoiceDet;
    TNvLUPurchaseInvoiceProperty InvRI{this, "InvRI"};
    TNvLUPurchaseInvoiceProperty InvId{this, "InvId"};
    TNvLUReceiveItemProperty RIId{this, "RIId"};
    TNvLUPurchaseOrderProperty POID{this, "POID"};
    TNvIntegerProperty InvoiceSeq{this, "InvoiceSeq"};
    TNvMemoProperty ItemDescription{this, "ItemDescription"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjPurchaseReturn : public TNvCustomObjInvoiceReturn {
    NV_OBJECT_CLASS(TNvObjPurchaseReturn)
public:
    using TNvCustomObjInvoiceReturn::TNvCustomObjInvoiceReturn;
    TNvLUVendorProperty VendorID{this, "VendorID"};
    TNvLUPurchaseInvoicePurcbyItemDetProperty APInvoiceID{this, "APInvoiceID"};
    TNvLUReceiveItemProperty ReceiveItemId{this, "ReceiveItemId"};
    TNvCurrencyProperty Freight{this, "Freight"};
    TNvBooleanProperty WithoutPI{this, "WithoutPI"};
    TNvBooleanProperty ReportedTax1{this, "ReportedTax1"};
    TNvBooleanProperty ReportedTax2{this, "ReportedTax2"};
    TNvDateProperty SSPDate{this, "SSPDate"};
    TNvCurrencyProperty RoundedTax1Amount{this, "RoundedTax1Amount"};
    TNvCurrencyProperty RoundedTax2Amount{this, "RoundedTax2Amount"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjSerialNumbers : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvObjSerialNumbers)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvVarchar50Property SerialNumber{this, "SerialNumber"};
    TNvDateProperty ExpiredDate{this, "ExpiredDate"};
    TNvIntegerProperty SNType{this, "SNType"};
    void DefineFields() override;
};
