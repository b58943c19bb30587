#pragma once
// Opening-balance invoices of a customer (sales invoices, ARINV) or a vendor (purchase
// invoices, APINV): one line of the item "0", the receivable or payable account of the
// person's currency, posted to the ledger through the posting classes like any invoice. All
// work runs on the given database and transaction; nothing is committed or rolled back here.
//
// A new invoice takes the number it is given, or, when another invoice already carries it
// (also one saved by another user and not yet committed), the next free number of the series
// (after the numbering's question, unless switched off). A stored invoice whose number, amount, date, terms
// and account currency are unchanged is left alone; a changed one is rewritten and its journal
// posted again under its own journal number. Removing one withdraws its journal.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QtCore/QString>
#include <functional>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;

struct TOBInvoiceData {
    int InvoiceID = -1;     // -1: a new invoice; the key of the stored one after Save
    QString InvoiceNo;      // the number used after Save
    TDateTime InvoiceDate;
    Variant TermsID;        // may be null
    Currency Amount;        // in the person's currency
    Currency Rate = Currency(1);
    int PersonID = -1;
    QString PersonNo;
};

class TOBInvoiceWriter {
public:
    // sales: customer opening balances; otherwise vendor opening balances.
    TOBInvoiceWriter(bool sales, TIBDatabase* database, TIBTransaction* transaction, int userID);
    ~TOBInvoiceWriter();
    TOBInvoiceWriter(const TOBInvoiceWriter&) = delete;
    TOBInvoiceWriter& operator=(const TOBInvoiceWriter&) = delete;

    // A taken number is replaced after the numbering's question to the user; without it the
    // next free number is taken without a question.
    bool ConfirmUsedNumber = true;

    // Writes a new or changed invoice and posts it, with what it owes. False when the stored
    // invoice was already as given and nothing was touched (but the owing of one stored without
    // it).
    bool Save(TOBInvoiceData& invoice);
    // Withdraws the invoice's journal and deletes it with its lines (the link row is the
    // caller's).
    void Remove(int invoiceID);

    // The currency of a ledger account and of a person (0 when none).
    static int AccountCurrency(TIBSQL& q, const QString& account);
    static int PersonCurrency(TIBSQL& q, int personID);

private:
    struct TStored;
    bool ReadStored(int invoiceID, TStored& stored);
    QString FreeNumber(const QString& number, int excludeID);
    void InsertHeader(TOBInvoiceData& invoice, const QString& account, int glHistID);
    void UpdateHeader(const TOBInvoiceData& invoice, const QString& account, const QString& sequenceNo);
    void WriteLine(const TOBInvoiceData& invoice, bool insert);
    void WriteOwing(int invoiceID);
    void PostJournal(const TOBInvoiceData& invoice, const QString& account, int currencyID, int glHistID);
    QString Description(const TOBInvoiceData& invoice) const;

    bool FSales;
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    int FUserID;
    int FRateType = 0; // of the person's currency, for the invoice being written
    TIBSQL* FQ;
};
