#pragma once
// The document modules of customer receipts and vendor payments with the invoices they pay.
// A receipt read from a document is entered into the receipt data module as a clerk enters it:
// its customer (through the branch's customer mapping), bank, cheque and dates, and for each
// invoice it pays, found by the invoice's number among the customer's open invoices, the
// payment, its discount rows and the PPh 23 withheld. Every allocation goes through the data
// module's checks: one that would take an invoice below nothing owing is refused with the
// module's own message ("Payment exceeds amount due") and nothing of the receipt is stored.
// The save numbers, posts and records the receipt in the run's transaction. Vendor payments
// are the same through the payment data module.

#include "exchange/ExchangeModule.h"

#include <memory>

class TdmARPayment;
class TdmAPCheque;
class TNvCustomObjInvoiceReceipt;

class TNvCustomerReceiptModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvCustomerReceiptModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    // The invoice the line pays: one of the customer's open invoices.
    int LocateInvoiceRow(TNvCustomObjInvoiceReceipt& line, class TNvLookupProperty& invoice);
    void InsertLine(TNvCustomObjInvoiceReceipt& line, TNvLookupProperty& invoice);
    std::unique_ptr<TdmARPayment> FReceipt;
};

class TNvVendorPaymentModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvVendorPaymentModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    int LocateInvoiceRow(TNvCustomObjInvoiceReceipt& line, TNvLookupProperty& invoice);
    void InsertLine(TNvCustomObjInvoiceReceipt& line, TNvLookupProperty& invoice);
    std::unique_ptr<TdmAPCheque> FPayment;
};

// The customer receipt's module and the vendor payment's, each at its place of the
// registration table.
void RegisterSettlementModules();
void RegisterVendorPaymentModules();
