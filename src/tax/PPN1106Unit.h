#pragma once
// The small records with which a VAT return keeps track of the invoices and returns it has placed
// on the return being edited, of the returns of each tax period (for the corrections), and the
// look-up of the next correction number of a tax period.

#include <QtCore/QString>
#include <deque>
#include <unordered_map>
#include <vector>

class TIBSQL;

class TInvoiceRec {
public:
    int InvoiceId() const { return FInvoiceId; }
    void SetInvoiceId(int value) { FInvoiceId = value; }
    int ReturnId() const { return FReturnId; }
    void SetReturnId(int value) { FReturnId = value; }

private:
    int FInvoiceId = 0;
    int FReturnId = 0;
};

class TInvoice {
public:
    TInvoiceRec* AddItem();
    TInvoiceRec* GetInvoiceRec(int index);
    // The first item at start or after it whose InvoiceId is the id; none when start is not below
    // the count or nothing matches.
    TInvoiceRec* FindInvoice(int start, int invoiceId);
    int Count() const { return int(FItems.size()); }
    void Clear();
    // The index of the item of the return, -1 when none.
    int FindReturnIndex(int returnId) const;
    // An item's invoice changed: the look-ups follow.
    void MoveToInvoice(int index, int invoiceId);

private:
    std::deque<TInvoiceRec> FItems;
    // The items of each invoice and of each return by index, ascending: long lists are searched
    // without reading them through.
    std::unordered_map<int, std::vector<int>> FByInvoice;
    std::unordered_map<int, int> FByReturn;
    friend class TPPNInvoice;
};

// The sales invoices, sales returns, purchase invoices and purchase returns on a return.
class TPPNInvoice {
public:
    // Each invoice once.
    void AddOutputInvoice(int invoiceId);
    void AddInputInvoice(int invoiceId);
    // Each return once: a return listed already moves to the invoice given.
    void AddOutputReturn(int invoiceId, int returnId);
    void AddInputReturn(int invoiceId, int returnId);
    // The next return of the invoice from position on: found, position (that entry's index plus one)
    // and the return's ID; not found leaves position and returnId as they were.
    void FindOutputReturn(int invoiceId, int& position, bool& found, int& returnId);
    void FindInputReturn(int invoiceId, int& position, bool& found, int& returnId);
    void Clear();

    TInvoice& OutputInvoices() { return FOutputInvoices; }
    TInvoice& OutputReturns() { return FOutputReturns; }
    TInvoice& InputInvoices() { return FInputInvoices; }
    TInvoice& InputReturns() { return FInputReturns; }

private:
    static void AddInvoice(TInvoice& list, int invoiceId);
    static void AddReturn(TInvoice& list, int invoiceId, int returnId);
    static void FindReturn(TInvoice& list, int invoiceId, int& position, bool& found, int& returnId);
    TInvoice FOutputInvoices;
    TInvoice FOutputReturns;
    TInvoice FInputInvoices;
    TInvoice FInputReturns;
};

// One stored return: its tax period, correction number, key and overpayment treatment.
class TTaxRec {
public:
    int ToPeriod() const { return FToPeriod; }
    void SetToPeriod(int v) { FToPeriod = v; }
    int OverPayType() const { return FOverPayType; }
    void SetOverPayType(int v) { FOverPayType = v; }
    int Pembetulan() const { return FPembetulan; }
    void SetPembetulan(int v) { FPembetulan = v; }
    int PPNYear() const { return FPPNYear; }
    void SetPPNYear(int v) { FPPNYear = v; }
    int PPNId() const { return FPPNId; }
    void SetPPNId(int v) { FPPNId = v; }
    int FromPeriod() const { return FFromPeriod; }
    void SetFromPeriod(int v) { FFromPeriod = v; }

private:
    int FToPeriod = 0;
    int FOverPayType = 0;
    int FPembetulan = 0;
    int FPPNYear = 0;
    int FPPNId = 0;
    int FFromPeriod = 0;
};

class TTaxPembetulan {
public:
    TTaxRec* AddTaxRec();
    TTaxRec* GetTaxRec(int index);
    // The first record of the year and period; none when nothing matches.
    TTaxRec* FindTaxRec(int year, int fromPeriod, int toPeriod);
    int Count() const { return int(FItems.size()); }

private:
    std::deque<TTaxRec> FItems;
};

class TPPN {
public:
    // The next correction number of the tax period (the highest correction number of the other
    // returns of exactly that period plus one, 0 when there is none) and the ID of the first
    // return found with the highest number (-1 when none); the return excludeId is left out.
    void GetLastPembetulan(TIBSQL& q, int excludeId, int year, int fromPeriod, int toPeriod, int& next, int& lastId);
};
