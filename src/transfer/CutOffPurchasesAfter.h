#pragma once
// The purchase side of a cut-off beyond the open orders and receipts: the purchase invoices and
// down payments dated after the date copied whole (lines with their serial numbers, rounded
// taxes, tax invoice numbers, down-payment uses, expense rows), every link at the copy of its
// target by number and line; the order down payments open at the date and the bills of charged
// expenses carried; the purchase returns after the date; the vendor payments after the date with
// a second attempt for those whose invoice came only with a return; and the settlement, on the
// opening-balance equity, of what a copied invoice owes at the date beyond the old file's figure.
//
// Every document is written whole or not at all, under a savepoint of the new file's
// transaction, and one the new file refuses is an error of the run naming its kind and number;
// a link whose target the new file lacks is a warning naming the document and the link.

#include "transfer/CutOffSteps.h"
#include "rtl/Currency.h"
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>

class TdmAPCheque;

// Purchase invoices after the date, copied whole: down-payment invoices of orders first (the
// invoices using them come later), then the others, the bills of their expenses after them.
class TImport_APInvAfter : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    virtual bool DownPayments() const = 0;
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

class TImport_DPPIAfter : public TImport_APInvAfter {
public:
    using TImport_APInvAfter::TImport_APInvAfter;

protected:
    bool DownPayments() const override { return true; }
};

class TImport_PIAfter : public TImport_APInvAfter {
public:
    using TImport_APInvAfter::TImport_APInvAfter;

protected:
    bool DownPayments() const override { return false; }
};

// The down-payment invoices of orders on or before the date with what later invoices have not
// used of each down-payment line at the date: one line "-1" per open line (its number, taxes and
// order kept), owing what the old file's invoice owed (what it owed beyond what is left of it on
// the opening-balance item "0"). A down payment billed on an expense line is carried with what is
// left of it on its expense rows. What the old invoice owed beyond what the copy can owe (the
// whole rest of one on an expense line, whose every amount could be used again; the tax part a
// foreign vendor is owed) is carried in the same savepoint on an invoice of the cut-off series,
// which the payments after the date paying the old invoice pay first.
class TImport_DPPO : public TImportInvoice {
public:
    using TImportInvoice::TImportInvoice;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;

private:
    int FApartCounter = 0;
};

// The down payments vendor payments dated by the date paid on purchase orders and payments dated
// by it had not settled: per old payment a payment of the same number (one without a number of
// its own takes one of the cut-off series), vendor, bank and rate
// dated at the date, each order row on the carried order (by number) with what was left of it,
// so that the payments after the date settle them of these copies. The money is the bank's
// balance already: the balance steps make up the difference. A payment whose order the new file
// lacks is an error of the run naming it, with nothing of it written.
class TImport_POPmtBefore : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    bool RebuildAfter() override { return false; }
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// Bills on or before the date whose expenses were charged on to a shipping vendor whose own bill
// of them comes after the date (or not at all): a copy holding the charged expense rows and the
// goods they were charged on (at the cost they had, before the item balances make up the rest of
// the stock), so that the later bill finds what it bills; it owes nothing. One already carried
// for what it owes takes them on its copy and owes as it did.
class TImport_PIExpense : public TImportInvoice {
public:
    using TImportInvoice::TImportInvoice;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// Bills of charged expenses on or before the date whose charged bill comes after it: a copy
// numbered in the cut-off series that owes nothing, pointing at the charged bill's copy, holding
// the expense rows matching the rows charged.
class TImport_ImpAfterFwdB4 : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// Purchase returns after the date, through the return module: against the copy of their
// invoice (by number, vendor and line), or without an invoice. A return against an invoice the
// new file lacks becomes one without invoice, remembering the invoice's number when that owed
// nothing at the date, with a warning naming return and invoice when it did. Run once for the
// returns without invoice and once for those against one.
class TImport_PRAfter : public TImportTx {
public:
    using TImportTx::TImportTx;
    int WithoutInvoice = 1;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// The returns copied (every return of the new file after the date) saved again once all stock
// after the date is in, so that what goes back is costed against the new file's stock; one
// refused is an error of the run naming it, left as first saved.
class TImport_PRResave : public TImportTx {
public:
    using TImportTx::TImportTx;
    void Execute() override;
};

// Settlement of what the carried and copied invoices owe at the date in the new file beyond the
// old file's figure: per remembered vendor, a cut-off payment dated at the date whose rows pay
// the difference of each invoice by a discount on the opening-balance equity (no money moves);
// for a foreign vendor a fiscal one for the tax part.
class TImport_VP : public TImportRecalcOwing {
public:
    using TImportRecalcOwing::TImportRecalcOwing;

protected:
    bool ImportRows(TIBSQL& source) override;
};

// Invoices after the date paid or returned in part on or before it: a cut-off payment per
// invoice and figure that settles what the copy owes at the date beyond the old file's figure.
class TImport_PIAfterVPBefore : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// The settlement payment of one vendor (fiscal: of the tax part, from a home-currency bank):
// rows paying each listed difference by a discount on the opening-balance equity; the number
// from the cut-off series. A vendor with nothing to settle gets no payment.
struct TCutOffSettlementRow {
    int Invoice = 0;
    QString InvoiceNo;
    Currency Difference;
};
void CutOffSettleVendor(TImportTx& step, TReffCutOff& context, int vendor, bool fiscal, const std::vector<TCutOffSettlementRow>& rows,
                        int& counter, bool withDescription);
