#pragma once
// The purchase side of a cut-off: requisitions and purchase orders open at the date, carried
// with what no order (or bill) dated on or before it took up; those dated after the date whole,
// the orders' lines linked again to the requisitions carried; and the receipts of goods not yet
// billed at the date, with what neither bills nor returns took of their lines, their goods
// at the price they were received for.
//
// Every document is written whole or not at all, under a savepoint of the new file's
// transaction: a line the new file refuses undoes its document, which is then an error of the
// run naming its kind and number. Quantities are worked out in four decimals from sums the
// database makes in NUMERIC(18,4); dates and ids reach the statements as bound values.

#include "transfer/CutOffSteps.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <array>
#include <vector>

// What a line of a carried document needs of the old one.
struct TCutOffPurchaseLine {
    int Seq = 0;
    QString ItemNo;
    QString Description;
    Currency Quantity;
    QString Unit;
    Currency UnitRatio = Currency(1);
    Currency Price;
    QString DiscPC;
    QString TaxCodes;
    TDateTime Date;
    QString Notes;
    int DeptId = 0;
    int ProjectId = 0;
    int JobId = 0;
    int WarehouseId = 0;
    std::array<QString, 10> Reserved;
    // Taken up at the date (in base units): what orders, bills and returns on or before it took.
    Currency Used;
    // The line closed in the old file; the requisition line it came from (orders).
    bool Closed = false;
    int ReqId = 0;
    int ReqSeq = -1;
};

// The quantity left of a line: its quantity less what was taken up of it (in base units) over
// its unit ratio (0 counts as 1), in four decimals.
Currency CutOffRemainingQuantity(const TCutOffPurchaseLine& line);

// Requisitions: those on or before the date with the part of each line that no order dated on or
// before it took up (lines with nothing left stay behind, closed ones unless a later order draws
// on them); those after the date whole.
class TImport_Req : public TImportNonThread {
public:
    using TImportNonThread::TImportNonThread;

protected:
    virtual bool Before() const = 0;
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

class TImport_ReqBefore : public TImport_Req {
public:
    using TImport_Req::TImport_Req;

protected:
    bool Before() const override { return true; }
};

class TImport_ReqAfter : public TImport_Req {
public:
    using TImport_Req::TImport_Req;

protected:
    bool Before() const override { return false; }
};

// Purchase orders: those on or before the date with the part of each line that receipts and
// bills of it dated on or before the date did not take (one holding a down payment paid by the
// date and left to use carried even with nothing left, its lines as ordered, and with the rest of
// its amount on a closed line "0" when what is left comes to less than that down payment); those after it whole, their lines linked
// to the carried requisitions (by number and line), the requisitions closed in the old file closed
// again; a link whose requisition line the new file lacks is a warning naming order and link.
class TImport_PO : public TImportNonThread {
public:
    using TImportNonThread::TImportNonThread;

protected:
    virtual bool Before() const = 0;
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

class TImport_POBefore : public TImport_PO {
public:
    using TImport_PO::TImport_PO;

protected:
    bool Before() const override { return true; }
};

class TImport_POAfter : public TImport_PO {
public:
    using TImport_PO::TImport_PO;

protected:
    bool Before() const override { return false; }
};

// Receipts of goods on or before the date with, per line, what neither bills nor returns dated
// on or before it took up; their goods come into the new file at the price received, before the
// item balances make up the rest of the stock at the date. Those after the date whole, their
// lines receiving the copies of their order lines (by number and line), the
// orders the old file had closed closed again; a link whose order line the new file lacks is a
// warning naming receipt and link.
class TImport_RI : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    virtual bool Before() const = 0;
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

class TImport_RIBefore : public TImport_RI {
public:
    using TImport_RI::TImport_RI;

protected:
    bool Before() const override { return true; }
};

class TImport_RIAfter : public TImport_RI {
public:
    using TImport_RI::TImport_RI;

protected:
    bool Before() const override { return false; }
};

class TdmAPInvoice;
class TTaxData;

// What a copy of an old purchase invoice or receipt of goods takes of its header before its
// rates and taxes: vendor, numbers, dates, terms, shipping, warehouse and payable account.
struct TCutOffBillHeader {
    int id = 0;
    QString number, sequence;
    int vendor = 0;
    QString description;
    TDateTime date, shipDate, taxDate;
    int terms = 0;
    int warehouse = 0;
    QString account;
    int shipVia = 0;
    QString fob;
};

// Opens a new document in the module and writes the header's fields; the dates before the
// cut-off date are raised to it (the document's own date only when raiseDate; an empty ship or
// tax date stays empty).
void CutOffWriteBillHeader(TdmAPInvoice& dm, const TCutOffBillHeader& h, const QDate& cutOff, bool raiseDate = true);

// An invoice on or before the date as it is carried for what it owes at the date.
struct TCutOffOwingInvoice : TCutOffBillHeader {
    Currency rate;
    QString orderNo;
    Currency fiscalRate;
    bool taxable = false;
    int tax1 = 0, tax2 = 0;
    bool inclusive = false;
    Currency owing, owingDC;
    bool downPayment = false;
};

// Writes and saves the invoice in the module (opened anew) on the opening-balance item "0", so
// that it owes at the date exactly its two figures (the tax part on a taxed line whose tax is
// that part, the taxes the save rounds to held by the two tax data); one that would owe other
// figures is refused. Run inside the document's savepoint.
void CutOffWriteOwingInvoice(TReffCutOff& context, TdmAPInvoice& dm, const TCutOffOwingInvoice& h, TTaxData& cutOffTax,
                             TTaxData& noDownPaymentTax);

// Every purchase invoice on or before the date that still owes at the date, carried as an
// invoice of the same number, vendor, rates and taxes whose lines are the opening-balance item
// "0": a taxed line for what the vendor is owed of the tax in the home currency (foreign
// vendors), and one for the rest, so that the new file owes on it exactly what the old file
// owed at the date (OWING_PI) in both figures; a copy that does not is refused and named, so
// that no settlement of differences is left to do.
class TImport_PI : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};

// The vendor payments dated after the date, copied whole with their numbers (one without a number
// of its own takes one of the cut-off series), withholding and discount rows, each invoice row
// paying the copy of its invoice (by number and vendor), each order row settling the copy of the
// payment that paid the order's down payment (by the old payment). With a
// retry list (the first attempt) a payment the new file refuses, or whose invoice it lacks yet
// (a return against it is still to come), is put on the list, not logged; without one it is not
// written and is an error of the run naming it.
class TImport_VPAfter : public TImportTx {
public:
    using TImportTx::TImportTx;
    QStringList* RetryList = nullptr;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;

private:
    int FNumberCounter = 0;
};

// The second attempt at the payments the first one put on the list, once the returns against
// invoices are in: what it cannot carry is an error of the run.
class TImport_VPAfterError : public TImport_VPAfter {
public:
    using TImport_VPAfter::TImport_VPAfter;
    QStringList* PaymentIds = nullptr;
    void Execute() override;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;

private:
    int FCurrent = 0;
};
