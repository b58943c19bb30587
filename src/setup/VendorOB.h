#pragma once
// The opening balance of a customer or vendor as a list of opening-balance invoices: items
// added with the next number of the window's series (NvOBInvoiceNo), items of stored invoices
// marked for removal rather than dropped, and the checks of the invoice window (amounts that
// overflow at the person's rate, numbers repeated in the list or used by another invoice),
// and the writing of the list as posted sales or purchase invoices (OBInvoiceWriter) with
// their link rows in CustomerOBList or VendorOBList.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"
#include "setup/NvOBInvoiceNo.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TOpeningBalance;

class TOBDetail {
public:
    explicit TOBDetail(TOpeningBalance* list) : FList(list) {}

    QString InvoiceNo;
    TDateTime InvoiceDate;
    Variant TermsID;           // may be null
    int InvoiceID = -1;        // -1 new, -2 removed
    Currency Amount;
    Currency InitialAmount;    // the amount as loaded; not 0 for a stored invoice

    // Longer than 30 characters: "Number is too big!"; blank: refused silently.
    void SetInvoiceNo(const QString& text);
    void SetInvoiceDate(TDateTime date) { InvoiceDate = date; }
    void SetTerms(const Variant& terms) { TermsID = terms; }
    // Refuses an amount whose value at the list's rate overflows, leaving the item unchanged.
    void SetAmount(Currency amount);
    void Assign(const TOBDetail& other);

private:
    TOpeningBalance* FList;
};

class TOpeningBalance {
public:
    explicit TOpeningBalance(TCurrentInvoiceNo::TNumberingFactory numbering);
    virtual ~TOpeningBalance();
    TOpeningBalance(const TOpeningBalance&) = delete;
    TOpeningBalance& operator=(const TOpeningBalance&) = delete;

    TIBDatabase* Database = nullptr;
    TIBTransaction* Transaction = nullptr;
    int UserID = -1;
    int PersonID = -1;
    QString PersonNo;
    bool ConfirmUsedNumber = true;
    Currency Rate = Currency(1);

    int Count() const { return int(FItems.size()); }
    TOBDetail* Items(int index) const { return FItems.at(size_t(index)).get(); }
    // An empty number takes the next one of the series.
    TOBDetail* AddInvoice(const QString& number, const Variant& terms, int invoiceID, Currency amount, TDateTime date);
    // Items with an amount, or never stored.
    int LiveCount() const;
    TOBDetail* LiveItem(int liveIndex) const;
    // A stored invoice is marked for removal (amount 0), a new one dropped.
    void RemoveLive(int liveIndex);
    // The last added item's number is taken for good when it got an amount.
    void ConfirmLastAdded();
    // The highest live index repeating a number of the list, else the lowest whose number
    // another invoice uses, else -1.
    int FindBadInvoiceNo() const;
    virtual bool InvoiceNoExists(const QString& number) const = 0;
    void Clear();
    // Copies items, bindings and the numbering state of another list into this empty one.
    void Assign(const TOpeningBalance& other);
    TCurrentInvoiceNo& Numbering() { return FNumbering; }
    // Writes the list in the bound transaction: new and changed invoices stored and posted,
    // items marked for removal withdrawn. A failing invoice leaves none of its own rows and
    // ends the save; the invoices before it stay written, for the caller to keep or roll back.
    virtual void Save() = 0;

protected:
    bool Exists(const QString& sql, const QString& number) const;
    void SaveInvoices(bool sales);

private:
    std::vector<std::unique_ptr<TOBDetail>> FItems;
    TCurrentInvoiceNo FNumbering;
    TOBDetail* FLastAdded = nullptr;
};

class TCustomerOB : public TOpeningBalance {
public:
    TCustomerOB();
    // A sales invoice of any customer that is not one of this customer's opening balances.
    bool InvoiceNoExists(const QString& number) const override;
    void Save() override;
};

class TVendorOB : public TOpeningBalance {
public:
    TVendorOB();
    // A posted purchase invoice of this vendor that is not one of its opening balances.
    bool InvoiceNoExists(const QString& number) const override;
    void Save() override;
};
