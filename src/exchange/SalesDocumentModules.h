#pragma once
// The document modules of sales invoices and delivery orders (a delivery order is an invoice
// row with its delivery mark). An invoice read from a document is entered into the invoice data
// module as a clerk enters it: its customer (through the branch's customer mapping), its header,
// its lines with their warehouses, departments, projects and serial numbers, and its discount
// and freight; the data module numbers, checks, writes the item history, posts the journal and
// records the transaction history in the run's transaction. A deletion goes through the
// invoice list's delete with its checks; only a document of the module's own kind is found.

#include "exchange/SerialNumberAssign.h"
#include "exchange/SourceLines.h"

#include <QtCore/QString>
#include <memory>
#include <vector>

class TdmARInvoice;
class TNvObjSalesInvoiceDet;
class TNvObjUsedDPDet;

class TNvCustomSalesInvoiceModule : public TNvTxSNModule {
public:
    using TNvTxSNModule::TNvTxSNModule;
    ~TNvCustomSalesInvoiceModule() override;

protected:
    virtual bool IsDeliveryOrder() const = 0;
    // The condition that keeps a look-up to the module's kind of document.
    QString GetKindCondition() const;
    int FindIDByTransactionID() override;
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    void InsertLine(TNvObjSalesInvoiceDet& line, QStringList& oldSeqs, QStringList& newSeqs, int& counter);
    void InsertDownPaymentLines();
    // The line of this file's delivery or sales order (by its number here and the sender's line
    // number) that the document's line bills.
    int TakeSourceLine(bool delivery, int sourceID, int seq, const QString& itemNo);
    // A down-payment line (item "-1"): the invoice becomes a down-payment invoice with the
    // document's taxes, and the line credits the advance account of its order here (else the
    // currency's), as the down-payment entry of the order does.
    void InsertDownPaymentInvoiceLine(TNvObjSalesInvoiceDet& line);
    std::unique_ptr<TdmARInvoice> FInvoice;
    TNvSourceLines FSources;
    // Why a question the save asked gave the save up.
    QString FRefusal;
};

class TNvSalesInvoiceModule : public TNvCustomSalesInvoiceModule {
public:
    using TNvCustomSalesInvoiceModule::TNvCustomSalesInvoiceModule;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    bool IsDeliveryOrder() const override { return false; }
};

class TNvDeliveryOrderModule : public TNvCustomSalesInvoiceModule {
public:
    using TNvCustomSalesInvoiceModule::TNvCustomSalesInvoiceModule;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    bool IsDeliveryOrder() const override { return true; }
};

class TdmSalesDocument;
class TNvObjDetailItemInvoice;

// Sales orders (taken and exported) and quotations (exported only) through the sales document
// data module of their kind: the order's customer, header and lines as the clerk enters them;
// the module numbers, checks and records the order in the run's transaction.
class TNvSalesDocumentModule : public TNvDataModuleObject {
public:
    using TNvDataModuleObject::TNvDataModuleObject;
    ~TNvSalesDocumentModule() override;

protected:
    virtual bool IsQuotation() const = 0;
    void RetrieveRecord() override;
    void InsertRecord() override;
    void DeleteRecord() override;
    void CompleteResult() override;

private:
    void InsertLine(TNvObjDetailItemInvoice& line);
    std::unique_ptr<TdmSalesDocument> FDocumentDM;
};

class TNvSalesOrderModule : public TNvSalesDocumentModule {
public:
    using TNvSalesDocumentModule::TNvSalesDocumentModule;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    bool IsQuotation() const override { return false; }
};

class TNvSalesQuotationModule : public TNvSalesDocumentModule {
public:
    using TNvSalesDocumentModule::TNvSalesDocumentModule;
    const TNvClassInfo& ObjectClass() const override;
    QString KindName() const override;

protected:
    bool IsQuotation() const override { return true; }
};

// The sales document modules, each at its place of the registration table.
void RegisterSalesOrderModules();
void RegisterSalesInvoiceModules();
void RegisterSalesQuotationModules();
