#pragma once
// What a vendor payment and a customer receipt keep alike: money from (into) one bank or cash
// account, allocated over the other party's open invoices with discounts spread over accounts
// and income tax article 23 withheld. The side (which tables and columns, which party) is a
// value handed in; the vendor payment and the customer receipt modules keep what is their own.

#include "core/DocumentColumns.h"
#include "core/PaymentDiscount.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <algorithm>
#include <functional>
#include <vector>

class TIBSQL;
class TActivityNumber;

// The tables and columns in which one side keeps its payments.
struct TPaymentSide {
    QString Header;            // the payment's header table
    QString HeaderKey;         // its key column
    QString Party;             // the column of the vendor (customer) paid
    QString Bank;              // the column of the bank or cash account
    QString Allocation;        // the table of what the payment pays each invoice
    QString AllocationKey;     // its key column
    QString Invoice;           // the invoices' table, with its key, party and account columns
    QString InvoiceKey;
    QString InvoiceParty;
    QString InvoiceAccount;
    QString Discount;          // the discount rows of an allocation, with their account column
    QString DiscountAccount;
    // The invoice's amount before tax, the base of PPh 23, as a column of the invoice a.
    QString AmountBeforeTax;
    // The fiscal rate of a stored withholding, as a column of allocation d and invoice a.
    QString StoredPPh23FiscalRate;
    // What makes an invoice one a payment of its party may pay, on the invoice a.
    QString PayableInvoice;
    // The column of TAX holding the account the side's PPh 23 withholding posts to: what a
    // customer withheld is the sales side's, what we withhold from a vendor the purchase side's.
    QString PPh23TaxAccount;

    static const TPaymentSide& Purchase();
    static const TPaymentSide& Sales();
};

// The header fields both sides keep by the same name.
struct TPaymentHeaderBase {
    QString SequenceNo;
    QString ChequeNo;
    QString BankAccount;
    int BankCurrencyID = 0;
    int BankRateType = 0;
    TDateTime ChequeDate;
    TDateTime PaymentDate;
    Currency ChequeAmount;
    Currency Rate = Currency(1);
    bool Void = false;
    bool FiscalPayment = false;    // pays the invoices' owing in the home currency (OWINGDC)
    QString Description;
    int GLHistID = -1;
    int DeptID = 0;
    int ProjectID = 0;
    int TemplateID = 0;
    int TransactionID = 0;
    int BranchCodeID = 0;
};

// The header fields a clerk sets alike on both sides, each a change of the payment: a stored one
// is held first. The payment module gives its header once the change has begun.
class TPaymentHeaderEdits {
public:
    virtual ~TPaymentHeaderEdits() = default;

    void SetChequeDate(TDateTime date) { EditHeader().ChequeDate = date; }
    void SetPaymentDate(TDateTime date) { EditHeader().PaymentDate = date; }
    // A rate below 0 is refused, and 0 once the payment has its party.
    void SetRate(Currency rate);
    void SetDescription(const QString& text) { EditHeader().Description = text.left(2000); }
    // The printed-form template of the payment.
    void SetTemplateID(int templateID) { EditHeader().TemplateID = templateID; }

protected:
    // Begins the change of the payment and gives its header.
    virtual TPaymentHeaderBase& EditHeader() = 0;
    // The vendor (customer) of the payment, 0 or less for none yet.
    virtual int PaymentPartyID() const = 0;
    // The payment's rate changed: amounts it converts are worked out again.
    virtual void RateChanged() {}
};

// The party of a stored payment with its currency.
struct TPaymentParty {
    int ID = 0;
    int CurrencyID = 0;
    int RateType = 0;
};

// Reads the stored payment's header into h and gives its party (MSG_DATAHASDELETE when it is
// gone). The side's own columns, listed in extraColumns (", m.COL" or ", expr as NAME" on the
// header m), are read by name by the caller from q, still on the row; the caller closes it.
TPaymentParty ReadPaymentHeader(TIBSQL& q, const TPaymentSide& side, int id, const QString& extraColumns,
                                TPaymentHeaderBase& h);


// What a payment pays one invoice, with what it read of the invoice, as both sides keep it.
struct TPaymentAllocationBase {
    QString InvoiceNo;
    int Seq = 0;
    Currency PaymentAmount;        // net: what the bank moves for the invoice
    std::vector<TARPaymentDiscount> Discounts;
    Currency Discount() const;
    // What the allocation settles of the invoice: payment, discounts and withholding.
    Currency Settled() const { return PaymentAmount + Discount() + PPh23Amount; }
    // income tax article 23 withheld from the invoice
    int TaxPPh23 = 0;
    Currency PPh23Rate;
    Currency PPh23Amount;
    QString PPh23Number;
    QString PPh23Account;
    int PPh23Type = 0;             // the kind of income withheld on
    // The fiscal rate of the withholding: the invoice's until the clerk states another.
    Currency FiscalRate = Currency(1);
    // of the invoice
    Currency AmountBeforeTax;      // the base of the withholding
    TDateTime InvoiceDate;
    Currency InvoiceRate = Currency(1);
};

// Where a side's allocation keeps the invoice, its own row key and the invoice's account.
template <class A> struct TPaymentAllocationKeys {
    int A::*Invoice;
    int A::*Row;
    QString A::*Account;
};

// One stored allocation as read, before it becomes the side's own.
struct TPaymentAllocationRow : TPaymentAllocationBase {
    int InvoiceID = 0;
    int RowID = 0;
    QString InvoiceAccount;
};
// The stored payment's allocations by sequence (on q), with their discount rows (on d).
std::vector<TPaymentAllocationRow> ReadPaymentAllocationRows(TIBSQL& q, TIBSQL& d, const TPaymentSide& side, int id);

// The same as the side's own allocations.
template <class A>
std::vector<A> ReadPaymentAllocations(TIBSQL& q, TIBSQL& d, const TPaymentSide& side, int id,
                                      const TPaymentAllocationKeys<A>& keys)
{
    std::vector<A> out;
    for (const TPaymentAllocationRow& r : ReadPaymentAllocationRows(q, d, side, id)) {
        A a;
        static_cast<TPaymentAllocationBase&>(a) = static_cast<const TPaymentAllocationBase&>(r);
        a.*keys.Invoice = r.InvoiceID;
        a.*keys.Row = r.RowID;
        a.*keys.Account = r.InvoiceAccount;
        out.push_back(std::move(a));
    }
    return out;
}

// The side's allocation of the invoice (none while the payment does not pay it).
template <class A> A* FindPaymentAllocation(std::vector<A>& allocations, const TPaymentAllocationKeys<A>& keys, int invoiceID)
{
    for (A& a : allocations)
        if (a.*keys.Invoice == invoiceID)
            return &a;
    return nullptr;
}

// A payment takes invoices once its party is chosen (partyCaption names it), and none while void.
void CheckPaymentMayTakeInvoices(const TPaymentHeaderBase& h, int partyID, const QString& partyCaption);
// What a payment holds of what its save stores, as texts: read again, a stored payment whose
// texts differ from those it was shown with was changed by another user meanwhile. The header
// fields both sides keep, and one allocation with the invoice it pays.
QStringList PaymentHeaderState(const TPaymentHeaderBase& h);
QString PaymentAllocationState(int invoiceID, const TPaymentAllocationBase& a);
// Adds rows to parts after their count, in a fixed order whatever order they were read or made in.
void AppendPaymentStateRows(QStringList& parts, QStringList rows);
// One order line with the earlier down payments it settles (each by its parent line and amount).
template <class TSettlement>
QString PaymentOrderState(int orderID, Currency amount, const QString& account,
                          const std::vector<TSettlement>& settlements, int TSettlement::*parent)
{
    QStringList settled;
    for (const TSettlement& t : settlements)
        settled << QString::number(t.*parent) + QLatin1Char(':') + QString::number(t.Amount.Raw());
    settled.sort();
    return QStringList{QString::number(orderID), QString::number(amount.Raw()), account, settled.join(QLatin1Char(','))}
        .join(QLatin1Char('|'));
}

// A payment is saved with a bank account; a void one pays nothing (paysAnything: it has
// allocations or order lines). True when the payment is void.
bool CheckSavedPaymentVoid(const TPaymentHeaderBase& h, bool paysAnything);

// Holds the document (lock says whether it could, without waiting) until the transaction ends,
// once: it joins held. Refused with messageFormat naming the document by its number (numberSql)
// when another user holds it.
void HoldPaymentDocument(TIBSQL& q, std::vector<int>& held, int id, const std::function<bool()>& lock,
                         const QString& numberSql, const QString& messageFormat);

// Where a new payment takes its number from: the payments' own series, or its bank account's
// while the account keeps one. numbering is the payments' series, which also numbers by account.
struct TPaymentNumbering {
    QString General;       // what the payments' series proposes
    QString Bank;          // what the bank account's series proposes
    bool FromBank = false; // the payment takes the bank account's

    // A new payment, dated today with its printed-form template, proposes the payments' next
    // number (read on q): proposed, entered and the header's number take it.
    void StartNew(TActivityNumber& numbering, TIBSQL& q, int templateID, TPaymentHeaderBase& h, QString& proposed,
                  QString& entered);
    // When choose (a new payment numbered by account), the bank account's series while it has
    // one, else the payments'; see ChooseBankNumberSeries.
    void Choose(bool choose, TActivityNumber& numbering, TIBSQL& q, const QString& bankAccount, QString& proposed,
                QString& entered);
    // At the save of a new payment (isNew) numbered from its bank account's series: a number unique
    // among the documents of that account numbered as kind (read on q, closed afterwards).
    void MakeUnique(bool isNew, TActivityNumber& numbering, TIBSQL& q, int kind, int paymentID,
                    TPaymentHeaderBase& h) const;
    // The account whose series the saved number advances (empty: the payments' own).
    QString Account(const TPaymentHeaderBase& h) const { return FromBank ? h.BankAccount : QString(); }
    // A number an undone save chose is proposed again by the series it came from.
    void ProposeAgain(const QString& number) { (FromBank ? Bank : General) = number; }
};

// The payment's bank account, with its currency (an empty account: none).
void SetPaymentBank(TPaymentHeaderBase& h, const QString& account, int currencyID, int rateType);

// The next free sequence of the payment's lines: above every allocation's and order line's.
template <class List> int NextPaymentSeq(int next, const List& lines)
{
    for (const auto& l : lines)
        next = std::max(next, l.Seq + 1);
    return next;
}

// The invoice of the party as a new allocation takes it (number, date, rates, account, base of
// the withholding); false when it is not one the party's payment may pay.
bool ReadAllocationInvoice(TIBSQL& q, const TPaymentSide& side, int invoiceID, int partyID, TPaymentAllocationBase& a,
                           QString& account);

// Checks the discount rows a clerk gives an allocation, each in turn: an account and an amount,
// an account that exists, is not suspended, not a parent (checkNotParent) and in the home
// currency or the party's; gives their total.
Currency CheckPaymentDiscounts(TIBSQL& q, const std::vector<TARPaymentDiscount>& discounts, int homeCurrency,
                               int partyCurrency, const std::function<void(TIBSQL&, const QString&)>& checkNotParent);
// The rows as an allocation keeps them (accounts trimmed).
std::vector<TARPaymentDiscount> TrimmedDiscounts(const std::vector<TARPaymentDiscount>& discounts);

// A PPh 23 tax as a withholding of the side takes it: its rate and the side's account (refused: a
// tax that is none or has no such account).
struct TPPh23Withholding {
    Currency Rate;
    QString Account;
};
TPPh23Withholding ReadPPh23Tax(TIBSQL& q, const TPaymentSide& side, int taxID);
// The number of another payment of the side that withholds PPh 23 of the invoice (empty: none).
QString OtherPPh23Payment(TIBSQL& q, const TPaymentSide& side, int invoiceID, int paymentID);
// The withholding of the tax on the invoice's amount before tax: base x rate / 100.
Currency PPh23Withheld(const TPaymentAllocationBase& a, const TPPh23Withholding& tax);
// The allocation withholds the tax (0: none) and pays net.
void ApplyPPh23(TPaymentAllocationBase& a, int taxID, const TPPh23Withholding& tax, Currency withheld,
                const QString& certificateNo, Currency net);

// The cash or bank account a payment may move money through: its currency and rate (refused
// when it is none, or suspended).
struct TPaymentBank {
    int CurrencyID = 0;
    int RateType = 0;
    Currency Rate;
};
TPaymentBank ReadPaymentBank(TIBSQL& q, const QString& account);

// What a payment's journal takes of its header, on both sides.
struct TPaymentPostingBase {
    int GLHistID = 0;
    TDateTime ChequeDate;
    int UserID = 0;
    QString Description;
    bool Void = false;              // a voided payment writes only the deletion of its journal
    int DeptID = 0;                 // of the realized difference
    int ProjectID = 0;
    int BankCurrencyID = 0;
    bool BankForeign = false;       // the bank account's currency is not the home currency
    bool Fiscal = false;
    Currency Rate = Currency(1);    // the payment's rate; 0 counts as 1
    int BankRateType = 0;           // 0 multiplies, 1 divides
    QString BankAccount;
    Currency ChequeAmount;
    // The refusal of a discount row without an account.
    QString NoDiscountAccountText;
};
void FillPaymentPosting(const TPaymentHeaderBase& h, int userID, bool bankForeign, TPaymentPostingBase& p);

// What a payment's journal takes of one allocation, on both sides.
struct TPaymentPostingInvoice {
    std::vector<TARPaymentDiscount> Discounts;
    Currency PPh23Amount;
    QString PPh23Account;
    Currency FiscalRate = Currency(1); // the withholding's rate
    TDateTime InvoiceDate;
    Currency InvoiceRate = Currency(1);
};
void FillPostingInvoice(const TPaymentAllocationBase& a, TPaymentPostingInvoice& i);

// Removes the stored allocations of the payment with their discount rows.
void DeletePaymentAllocations(TIBSQL& q, const TPaymentSide& side, int id);
// Writes the discount rows of the allocation row.
void WriteAllocationDiscounts(TIBSQL& q, const TPaymentSide& side, int rowID,
                              const std::vector<TARPaymentDiscount>& discounts);
