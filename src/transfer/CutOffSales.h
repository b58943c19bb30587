#pragma once
// The sales side of a cut-off before the date: quotations and orders with what they still had
// open at the date; every sales invoice the customer still owes on at
// the date carried into the new file as an invoice of the same number, customer, rates and taxes
// whose lines are balancing amounts on the opening-balance item "0", so that the new file owes
// on it what the old file owed at the date (and the tax part a foreign customer owes in the home
// currency); then, per customer, a cut-off receipt that settles on the opening-balance equity
// what the new file's invoices still owe beyond the old file's figures.
//
// Each document is written whole or not at all (a savepoint per document); one the new file
// refuses is an error of the run naming it, and an invoice already in the new file a warning.
// The purchase side's steps (requisitions, purchase orders, receipts of goods, carried purchase
// invoices, down payments and expense invoices, settlement payments) are to follow the same
// pattern in a file of their own, run by the driver's purchases stage (TCutOff::MovePurchasesBefore).

#include "transfer/CutOffSteps.h"
#include "rtl/Currency.h"

class TdmARInvoice;
class TdmARPayment;

class TdmSalesDocument;

// Quotations and sales orders dated by the date with what their lines still had open at it:
// each line with its quantity less what orders (for quotations) and invoices and delivery orders
// dated by the date took of it, exactly; lines with nothing left and documents without a line
// left are not carried, but for an order holding a down payment that a receipt by the date
// received and receipts by it left unused, or one that receipts or down-payment invoices after the
// date pay down: that one is carried closed, its lines as ordered, for TImport_SOPmtBefore and the
// documents after the date. An order's copy comes to at least the down payments it will hold.
// Documents dated before the date are dated at it. A member of a grouping item takes the member
// line the module puts under the copy of its group line.
class TImport_SalesDocBefore : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    bool RebuildAfter() override { return false; }
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
    virtual bool Orders() const = 0;
    // Documents dated after the date instead, copied whole with their own dates.
    virtual bool After() const = 0;
};

// One of the four steps: quotations or orders, by the date or after it.
template <bool IsOrders, bool IsAfter>
class TImport_SalesDocStep : public TImport_SalesDocBefore {
public:
    using TImport_SalesDocBefore::TImport_SalesDocBefore;

protected:
    bool Orders() const override { return IsOrders; }
    bool After() const override { return IsAfter; }
};

using TImport_QuoBefore = TImport_SalesDocStep<false, false>;
using TImport_SOBefore = TImport_SalesDocStep<true, false>;
// Quotations and sales orders dated after the date, copied whole (every line at its quantity,
// dates as they stand); an order line that came from a quotation is taken through the module
// from the copy of that quotation (by number and line), a link whose target the new file lacks a
// warning naming the order and the link. Quotations first, so that the orders find them.
using TImport_QuoAfter = TImport_SalesDocStep<false, true>;
using TImport_SOAfter = TImport_SalesDocStep<true, true>;

// The down payments customer receipts dated by the date received in advance on sales orders and
// receipts dated by it had not used up: per old receipt a receipt of the same number, customer,
// bank and rate dated at the date, each order row on the carried order (by number) with what was
// left of it, so that the receipts after the date use them of these copies. The money is the
// bank's balance already: the balance steps make up the difference. A receipt whose order the
// new file lacks is an error of the run naming it, with nothing of it written.
class TImport_SOPmtBefore : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    bool RebuildAfter() override { return false; }
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;

private:
    int FCommitCounter = 0;
};

// What an invoice writer carries of one old invoice.
struct TCutOffInvoiceSource {
    int OldId = 0;
    QString InvoiceNo;
    int CustomerId = 0;
    int CurrencyId = 0;
    QString CustomerName;
    QDate InvoiceDate;
    int SalesmanId = 0;
    int WarehouseId = -1;          // -1: none
    QString Description;
    Currency Rate = Currency(1);
    Currency FiscalRate = Currency(1);
    int TermsId = 0;
    QString PurchaseOrderNo;
    QString ShipTo[5];
    int ShipVia = 0;
    QString FOB;
    int TemplateId = 0;
    QString ARAccount;
    bool CustomerIsTaxable = false;
    int Tax1Id = 0;
    int Tax2Id = 0;
    bool InclusiveTax = false;
    QString TaxFormNumber;
    QDate ShipDate;
    QDate TaxDate;
    int RecurringId = 0;
    // What the old file owes on it at the date: in the invoice's currency, and the tax part in the
    // home currency (foreign customers only).
    Currency Owing;
    Currency OwingDC;
};

// The writer the invoice steps of the sales side share.
class TImport_ARInv : public TImportInvoice {
public:
    using TImportInvoice::TImportInvoice;
    ~TImport_ARInv() override;

protected:
    virtual const class TResString& Caption() const;
    // The id of an invoice of that number and customer already in the new file, or -1.
    virtual int FindExistingInvoice(const QString& invoiceNo, int customerId);
    // Opens a new invoice in the module with the old one's number, customer, date (at least the
    // cut-off date), rates, terms, addresses and receivable account.
    void OpenCarriedInvoice(TdmARInvoice& dm, const TCutOffInvoiceSource& s);
    // Writes one carried invoice under its savepoint; true when it was written.
    bool WriteInvoice(const TCutOffInvoiceSource& s);
    // The carried invoice written and saved in the module, in the caller's savepoint.
    void FillCarriedInvoice(const TCutOffInvoiceSource& s);
    // The line that leaves the tax part owed (home currency) on the open invoice, with its
    // counter-line that takes its amount off again.
    void AddFiscalOwingPair(Currency fiscalOwing);
    // The home-currency tax of the open invoice after its lines.
    Currency RoundedTaxes() const;
    // The part of the open invoice's amount that is no tax, in its currency.
    Currency OwingBeforeTax() const;
    TdmARInvoice& Module();
    int FCommitCounter = 0;

private:
    // Made on the first invoice written, freed with the step.
    TdmARInvoice* FModule = nullptr;
    QString FTaxCode;
    Currency FTaxRate;
};

// The invoices owing at the date (in either figure).
class TImport_SI : public TImport_ARInv {
public:
    using TImport_ARInv::TImport_ARInv;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// Down-payment invoices by the date with a part that invoices dated by it did not use: carried as
// down-payment invoices of the same number, customer, rates and taxes whose lines are the
// down-payment item "-1" at what each old line has left, each on the order it was the down
// payment of when that order was carried (by number). What the copy owes beyond what the old
// invoice owed at the date is settled by the cut-off receipts; what the old invoice owed beyond
// what the copy owes (a down payment used before it was paid) is carried in the same savepoint as
// an invoice of the cut-off series on the opening-balance item, as the invoices' owing is, which
// the receipts after the date paying the old invoice pay first.
class TImport_DPBefore : public TImport_ARInv {
public:
    using TImport_ARInv::TImport_ARInv;

protected:
    const class TResString& Caption() const override;
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;

private:
    int FApartCounter = 0;
};

// Delivery orders by the date with what invoices dated by it had not billed of their lines, at
// the date, without their order links (the carried orders have what was delivered off already).
// The goods of each carried line come into the new file first, at the cost the old delivery
// took them out at, by a cut-off adjustment in the same savepoint as the delivery order, so
// that the delivery takes them out at that cost and the item balances make up the rest of the
// stock; a refused delivery order leaves neither behind.
class TImport_DOBefore : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    bool RebuildAfter() override { return false; }
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;

private:
    int FAdjustmentCounter = 0;
    int FCommitCounter = 0;
};

// Sales invoices, delivery orders and down-payment invoices dated after the date, copied whole
// with their numbers, dates, rates, taxes as rounded, discounts, freight, cash taken and lines:
// down payments first, then delivery orders, then invoices, so that each finds what it links
// to. A line of an order or a delivery order is taken through the module from the copy of that
// document (by number and line) and given the old line's figures; the down payments an invoice
// used are used again of the copies. A link whose target the new file lacks is a warning naming
// the document and the link, the line going without it; but an invoice line billing a delivery
// the new file lacks refuses its invoice, whose goods would otherwise leave the stock twice. A
// document the new file refuses is an error of the run naming it, with nothing of it written.
class TImport_SIAfter : public TImport_ARInv {
public:
    using TImport_ARInv::TImport_ARInv;
    ~TImport_SIAfter() override;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;

private:
    TdmARInvoice& DeliveryModule();
    TdmARInvoice* FDelivery = nullptr;
};

// Sales returns dated after the date, copied whole with their numbers, rates, taxes and cash
// discounts: those against an invoice or delivery order against its copy (by number), each line
// against the copy of its line (by number and line), those without an invoice as such. Each is
// remembered for the end of the run, when TImport_SRResave writes it again, so that the goods it
// brings back are costed against the new file's stock as it then stands. A line whose invoice
// line the new file lacks is a warning naming return and link; a return the new file refuses is
// an error of the run naming it, with nothing of it written.
class TImport_SRAfter : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    bool RebuildAfter() override { return false; }
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;

private:
    int FCommitCounter = 0;
};

// The returns TImport_SRAfter copied, written again as they stand (lines, item history, journal
// and the owing of their invoices); one refused is an error of the run naming it.
class TImport_SRResave : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;
};

// The quotations and sales orders the clerk closed in the old file, and their lines, closed on
// their copies once every document after the date that bills them or pays them down is in: a
// copy carried for what it still had open or for its down payments does not stay open where the
// old one is closed.
class TImport_SalesDocClosed : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;
};

// Customer receipts dated after the date, copied whole with their numbers, banks, rates, cheques,
// overpayments and credit used, each invoice row (payment, discounts, PPh 23 withheld) paying
// the copy of its invoice (by number and customer), each order row on the copy of its order (a
// down payment received, or those of earlier receipts used, by the receipts' numbers); an order
// or receipt the new file lacks refuses the receipt. A receipt the new file refuses gets a second
// attempt once every other one is written (a receipt using the credit of one written after it);
// one refused again is an error of the run naming it, with nothing of it written, and one the
// second attempt carries leaves no error behind.
class TImport_CRAfter : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    bool RebuildAfter() override { return false; }
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;

private:
    int FCommitCounter = 0;
};

// Overpayments of customer receipts by the date not used up at it: per customer (and fiscal
// flag) a cut-off invoice of 100 on the opening-balance item (for a fiscal overpayment only its
// tax owes) and a cut-off receipt that pays it off by a discount on the opening-balance equity
// and keeps the overpaid amount as money received beyond its invoices.
class TImport_OverpayCR : public TImport_ARInv {
public:
    using TImport_ARInv::TImport_ARInv;

protected:
    const class TResString& Caption() const override;
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;

private:
    struct Group {
        int CustomerId = 0;
        int CurrencyId = 0;
        QString Name;
        bool Fiscal = false;
        Currency Amount;
    };
    bool CarryGroup(const Group& g);
    int FInvoiceCounter = 0;
    int FReceiptCounter = 0;
};

// Per remembered customer (in the list's text order), a cut-off receipt dated at the date whose
// discounts on the opening-balance equity take off what each carried invoice owes in the new
// file beyond what it owed in the old one; for a foreign customer a fiscal receipt of the same
// number for the tax part.
class TImport_CR : public TImportRecalcOwing {
public:
    using TImportRecalcOwing::TImportRecalcOwing;

protected:
    bool ImportRows(TIBSQL& source) override;

private:
    // The differences of the customer's carried invoices settled in one receipt; true when saved.
    bool SettleDifferences(TdmARPayment& dm, int customerId, int currencyId, bool fiscal, const QString& number);
    int FCounter = 0;
};

// Invoices dated after the date that receipts or returns dated by it had already paid or taken
// back in part: the copies owe all of their amount, so per customer a cut-off receipt at the date
// takes off each copy, by a discount on the opening-balance equity, what those documents took
// off the invoice in the old file (and for a foreign customer a fiscal receipt of the same number
// the tax part), so that each copy owes what its original owes and the customer's balance at the
// date is the old file's.
class TImport_SIAfterCRBefore : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    bool RebuildAfter() override { return false; }
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;

private:
    int FCounter = 0;
};

// A unit the copy of an old line is written in, put on the new file's item when the item's units
// changed since the line was written (in a free place of the second or third unit, with the
// line's ratio; a second or third unit whose ratio changed given the line's ratio), so that the
// line keeps its unit and ratio; the item is remembered for RestoreFittedItemUnits.
void FitItemUnit(TReffCutOff& c, const QString& itemNo, const QString& unit, Currency ratio);
// The remembered items with the old file's units again.
void RestoreFittedItemUnits(TReffCutOff& c);

// The owing of an invoice at a date in a file (Owing_SI): in its currency and the tax part.
void CutOffOwingAt(TIBSQL& q, const QDate& date, int arInvoiceId, Currency& owing, Currency& owingDC);
