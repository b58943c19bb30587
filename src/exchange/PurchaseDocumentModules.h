#pragma once
// The document modules of purchase invoices and receipts of goods (a receipt of goods is an
// invoice row not posted as a bill). A document read from an exchange file is entered into the
// purchase invoice data module as a clerk enters it: its vendor, header, item lines with their
// warehouses, departments, projects, serial numbers and purchase-order lines (found again by
// the order's number and line), and the expense lines; the data module numbers, checks, writes
// the item history and serial numbers, posts the journal and records the transaction history
// in the run's transaction. A deletion goes through the list's delete with its checks; only a
// document of the module's own kind is found.

#include "exchange/SerialNumberAssign.h"
#include "exchange/SourceLines.h"

#include <memory>

class TdmAPInvoice;
class TNvObjPurchaseItemDet;
class TNvObjPurchaseInvoiceDet;

class TNvCustomPurchaseInvoiceModule : public TNvTxSNModule {
public:
    using TNvTxSNModule::TNvTxSNModule;
    ~TNvCustomPurchaseInvoiceModule() override;

protected:
    virtual bool IsReceiveItem() const = 0;
    int FindIDByTransactionID() override;
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    void InsertLine(TNvObjPurchaseItemDet& line);
    void InsertExpenseLine(TNvObjPurchaseInvoiceDet& line);
    // A down-payment line (item "-1") of an order's down-payment invoice: the order's line here
    // at the sender's amount and taxes.
    void InsertDownPaymentLine(TNvObjPurchaseItemDet& line);
    // The down payments the bill uses, by the down-payment invoices' numbers here and the
    // sender's amounts; the rows the sender's bill did not use go.
    void InsertDownPaymentUses();
    std::unique_ptr<TdmAPInvoice> FInvoice;
    // The receipts of goods the invoice bills, their lines taken by the sender's line numbers.
    TNvSourceLines FSources;
};

class TNvPurchaseInvoiceModule : public TNvCustomPurchaseInvoiceModule {
public:
    using TNvCustomPurchaseInvoiceModule::TNvCustomPurchaseInvoiceModule;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    bool IsReceiveItem() const override { return false; }
};

class TNvReceiveItemModule : public TNvCustomPurchaseInvoiceModule {
public:
    using TNvCustomPurchaseInvoiceModule::TNvCustomPurchaseInvoiceModule;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    bool IsReceiveItem() const override { return true; }
};

class TdmPurchaseOrder;

// Purchase orders through the order data module: the vendor, header and lines as the clerk
// enters them, each line's requisition line found again by the requisition's number; the
// module numbers, checks and records the order in the run's transaction. A deletion goes
// through the order list's delete with its checks, in the run's transaction, which only the
// import commits.
class TNvPurchaseOrderModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvPurchaseOrderModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    std::unique_ptr<TdmPurchaseOrder> FOrder;
};

class TDMRequisition;

// Purchase requisitions through the requisition data module: written in the run's transaction,
// which only the import commits (ROLLBACK and STOP undo an imported requisition with the rest).
class TNvPurchaseRequisitionModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvPurchaseRequisitionModule() override;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    std::unique_ptr<TDMRequisition> FRequisition;
};

// The purchase document modules, each at its place of the registration table.
void RegisterPurchaseInvoiceModules();
void RegisterPurchaseOrderModules();
void RegisterPurchaseRequisitionModules();
