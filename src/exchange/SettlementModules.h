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

#include <functional>
#include <memory>
#include <vector>

class TdmARPayment;
class TdmAPCheque;
class TNvCustomObjInvoiceReceipt;
class TNvCustomObjPaymentReceipt;
class TNvLookupProperty;
class TNvObjDetailsTable;
struct TPaymentHeaderBase;

// What receipts and payments share: an allocation entered into the side's data module as the
// clerk enters it, and the header and allocations read out of it.
class TNvSettlementModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;

protected:
    // The line's discounts, its payment before withholding and its PPh 23, each through the
    // data module's checks, on the invoice the line pays.
    template <class TData>
    void EnterAllocation(TData& data, int invoiceID, TNvCustomObjInvoiceReceipt& line,
                         const std::function<int(TNvLookupProperty&)>& discountProject);
    // The header fields both sides keep alike.
    void ReadOutHeader(TNvCustomObjPaymentReceipt& result, int id, const TPaymentHeaderBase& header);
    // Every allocation as a line of the result, with its discount rows.
    template <class TLine, class TDiscount, class TAllocation>
    void ReadOutAllocations(TNvObjDetailsTable& details, const std::vector<TAllocation>& allocations);
};

class TNvCustomerReceiptModule : public TNvSettlementModule {
public:
    using TNvSettlementModule::TNvSettlementModule;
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
    int LocateInvoiceRow(TNvCustomObjInvoiceReceipt& line, TNvLookupProperty& invoice);
    void InsertLine(TNvCustomObjInvoiceReceipt& line, TNvLookupProperty& invoice);
    std::unique_ptr<TdmARPayment> FReceipt;
};

class TNvVendorPaymentModule : public TNvSettlementModule {
public:
    using TNvSettlementModule::TNvSettlementModule;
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
