#pragma once
// What a purchase invoice and a sales invoice keep alike in their header row: the party and its
// account, the rates, the two taxes, the cash discount, the cash paid or taken with the invoice
// and the keys of the journal and history. The side (which table and columns) is a value handed
// in; the purchase and the sales invoice modules read and write what is their own by name beside
// it.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <array>

class TIBSQL;

// A row's columns by name, each with its value, in the order they are set.
class TDocumentRow {
public:
    TDocumentRow& operator()(const QString& column, const QVariant& value)
    {
        FColumns << column;
        FValues << value;
        return *this;
    }
    const QStringList& Columns() const { return FColumns; }
    const QVariantList& Values() const { return FValues; }

private:
    QStringList FColumns;
    QVariantList FValues;
};

// A row's values as the columns take them: an amount, a date, a key (null when not above 0) and a
// text (null when empty).
QVariant AmountValue(Currency amount);
QVariant DateValue(TDateTime date);
QVariant KeyOrNull(int id);
QVariant TextValueOrNull(const QString& text);

// Inserts the row into table.
void InsertDocumentRow(TIBSQL& q, const QString& table, const TDocumentRow& row);
// Writes the row of table whose keyColumn is key: a new row (insert) with the columns of
// insertOnly besides and those of zeroColumns set to 0; a stored one (update) with the
// assignments of updateExtra ("COL = expr") besides.
void WriteDocumentRow(TIBSQL& q, const QString& table, const QString& keyColumn, const QVariant& key, bool insert,
                      const TDocumentRow& row, const TDocumentRow& insertOnly = {},
                      const QStringList& zeroColumns = {}, const QString& updateExtra = {});

// The table and columns in which one side keeps its invoices' headers.
struct TInvoiceSide {
    QString Header;            // the invoices' header table
    QString HeaderKey;         // its key column
    QString Party;             // the vendor (customer) billed
    QString Account;           // the payable (receivable) account
    QString Taxable;           // whether the party is taxed on the invoice
    QString Bank;              // the cash or bank account of the cash paid (taken) with the invoice
    QString TaxAccount;        // the tax's ledger account column this side posts to

    static const TInvoiceSide& Purchase();
    static const TInvoiceSide& Sales();
};

// The header fields both sides keep by the same name.
struct TInvoiceHeaderBase {
    TDateTime InvoiceDate;
    int CurrencyID = 0;            // the party's
    int WarehouseID = 0;
    int TemplateID = 0;
    QString Description;
    QString PurchaseOrderNo;
    Currency Rate = Currency(1);
    Currency FiscalRate = Currency(1);
    int RateType = 0;              // 1: home = amount / rate (the rate is stored inverted)
    bool InclusiveTax = false;
    int Tax1ID = 0, Tax2ID = 0;
    QString Tax1Code, Tax2Code;
    Currency Tax1Rate, Tax2Rate;
    QString Tax1Account, Tax2Account;
    QString CashDiscPC;            // formula; empty: CashDiscount is the amount entered
    Currency CashDiscount;
    int GLHistID = -1;
    int TransactionID = 0;         // its row of the transaction history
    int BranchCodeID = 0;
    int TermsID = 0;               // the terms of payment
    int ShipVia = 0;
    QString FOB;
    // cash paid (taken) with the invoice
    Currency Payment;
    TDateTime ChequeDate;
    // worked out from the lines: the taxes (tax currency, as computed and by the company's tax
    // rounding) and the invoice's amount
    Currency Tax1Amount, Tax2Amount;
    Currency RoundedTax1Amount, RoundedTax2Amount;
    Currency InvoiceAmount;
};

// The line fields both sides keep by the same name. Quantity and prices are per document unit.
struct TInvoiceLineBase {
    int Seq = -1;
    QString ItemNo;
    QString Description;
    Currency Quantity;
    QString ItemUnit;
    Currency UnitRatio = Currency(1);
    Currency BrutoUnitPrice;       // the price as entered
    Currency UnitPrice;            // without the taxes it includes
    QString ItemDiscPC;
    QString TaxCodes;
    int WarehouseID = -1;          // -1: the header's (warehouse 0 is a warehouse)
    int DeptID = 0;
    int ProjectID = 0;
    int ItemHistID = 0;
    Currency TaxableAmount1, TaxableAmount2;
    Currency ExtAmount;            // after its discount
    // the control quantity (a second measure of what the line holds)
    Currency QtyControl;
    // the ten custom fields of the line
    std::array<QString, 10> Reserved;
    // a down-payment line (item "-1"): the account the down payment sits on
    QString DPAccount;
    // from the item
    int ItemType = 0;
    bool ManageSN = false;
    bool ForceSN = false;
    QString InventoryAccount, TransitAccount;
};

// The columns of a stored line both sides read, on the line table of alias (the description as
// ITEMOVDESC), to be read by ReadInvoiceLine.
QString InvoiceLineColumns(const QString& alias);
// Reads them from q on its row, by name. The unit ratio is 1 where none above 0 is stored.
void ReadInvoiceLine(const TIBSQL& q, TInvoiceLineBase& l);
// The columns both sides write of a line (warehouse: the one its stock moves in, -1 for none),
// the line table's key to its document aside.
void AddInvoiceLineColumns(const TInvoiceLineBase& l, int warehouse, TDocumentRow& row);

// Where a side's header keeps what both sides keep under names of their own.
template <class H> struct TInvoiceHeaderFields {
    int H::*Key;
    int H::*Party;
    QString H::*Account;
    bool H::*Taxable;
    QString H::*Bank;
};

// What both sides keep under names of their own, as the header row holds it.
struct TInvoiceHeaderKeys {
    int PartyID = 0;
    QString Account;
    bool Taxable = false;
    QString Bank;
};

// Reads the stored invoice's header into h with its taxes (read on taxes) and gives what the side
// keeps under its own names (MSG_DATAHASDELETE when the invoice is gone). The cheque date is the
// invoice date where none is stored. The side's own columns, listed in extraColumns (", a.COL"
// or ", expr as NAME" on the header a), are read by name by the caller from q, still on the row;
// the caller closes it.
TInvoiceHeaderKeys ReadInvoiceHeaderRow(TIBSQL& q, TIBSQL& taxes, const TInvoiceSide& side, int id,
                                        const QString& extraColumns, TInvoiceHeaderBase& h);
// The columns both sides write of h, the side's own names taking keys. The cash paid (taken) with
// the invoice, PAYMENT and CHEQUEDATE, each side writes by its own rule.
void AddInvoiceHeaderColumns(const TInvoiceSide& side, const TInvoiceHeaderBase& h, const TInvoiceHeaderKeys& keys,
                             TDocumentRow& row);
// The tax of taxID as the side's invoice takes it (code, rate, account; empty for none), read on q.
void ReadInvoiceTax(TIBSQL& q, const TInvoiceSide& side, int taxID, QString& code, Currency& rate, QString& account);

// The same with the side's own header.
template <class H>
void ReadInvoiceHeader(TIBSQL& q, TIBSQL& taxes, const TInvoiceSide& side, int id, const QString& extraColumns, H& h,
                       const TInvoiceHeaderFields<H>& fields)
{
    const TInvoiceHeaderKeys keys = ReadInvoiceHeaderRow(q, taxes, side, id, extraColumns, h);
    h.*fields.Key = id;
    h.*fields.Party = keys.PartyID;
    h.*fields.Account = keys.Account;
    h.*fields.Taxable = keys.Taxable;
    h.*fields.Bank = keys.Bank;
}

template <class H>
TDocumentRow InvoiceHeaderColumns(const TInvoiceSide& side, const H& h, const TInvoiceHeaderFields<H>& fields)
{
    TDocumentRow row;
    AddInvoiceHeaderColumns(side, h, {h.*fields.Party, h.*fields.Account, h.*fields.Taxable, h.*fields.Bank}, row);
    return row;
}
