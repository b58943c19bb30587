#pragma once
// The data module of one vendor payment: money paid from one bank or cash account to one
// vendor, allocated over the vendor's open purchase invoices with discounts spread over
// accounts, saved with its APCHEQ header, APINVCHQ allocations and APINVCHQ_DISC discount rows,
// and posted to the ledger with the realized exchange difference of the rates. An invoice is
// held (row lock, no wait) from the moment the payment allocates to it until the transaction
// ends, and its owing is read again once it is held, so that what one clerk has allocated and
// not yet committed is never allocated a second time by another. A save that fails leaves
// nothing of itself in the database and the payment as it was in the module.

#include "core/AnchestorDataModule.h"
#include "core/ActivityNumber.h"
#include "core/DocumentSession.h"
#include "core/PaymentDocument.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/VendorPaymentPoster.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TIBEvents;
class TActivityNumber;

// A vendor payment's header; its cheque amount is in the vendor's currency.
struct TAPChequeHeader : TPaymentHeaderBase {
    int ChequeID = -1;
    int VendorID = 0;
    int VendorCurrencyID = 0;
    int VendorRateType = 0;
    bool Reconciled = false;       // matched with the bank's statement
    QString Payee;                 // whom the cheque is written to, as printed on it
};

// One discount row of an allocation: the account that receives the discount.
using TAPChequeDiscount = TARPaymentDiscount;

// What the payment pays one invoice, with what the module read of the invoice: its number is
// the vendor's bill number the invoice was entered with; PPh23Type 0 is other services.
struct TAPChequeAllocation : TPaymentAllocationBase {
    int APInvoiceID = 0;
    int InvChqID = 0;
    QString APAccount;
};

// An open invoice of the vendor as the payment offers it.
struct TAPOpenInvoice {
    int APInvoiceID = 0;
    QString InvoiceNo;
    TDateTime InvoiceDate;
    Currency InvoiceAmount;
    Currency Owing;                // after every saved payment, this one's saved allocation included
    QString Description;
    // from the invoice's terms (0: none): the last day of the early-payment discount, the day due
    TDateTime DiscDate, DueDate;
    // the terms' early-payment discount when the cheque is dated by its last day, less the
    // discounts other payments gave the invoice
    Currency SuggestedDiscount;
    // What it owed before this payment, as the clerk pays against it: the owing with this
    // payment's saved allocation given back
    Currency OwingBefore;
};

// What a settling order line takes from one earlier down payment of the order.
struct TAPChequeSettlement {
    int ParentPOCheqID = 0;        // the earlier payment's down-payment line
    QString FormNo;                // the earlier payment's number
    Currency Rate = Currency(1);   // the earlier payment's rate: the down payment sits at it
    Currency Amount;
    // What it takes off the down payment's account in the home currency (worked out by the
    // journal): the settlement that settles the down payment whole takes what the others left
    // of it, to the last digit.
    Currency Base;
};

// A down payment an earlier payment made for one of the vendor's orders, with what is still
// open of it for this payment to settle.
struct TAPOrderDownPayment {
    int POCheqID = 0;
    int ChequeID = 0;
    QString FormNo;
    TDateTime ChequeDate;
    Currency Rate = Currency(1);
    Currency Amount;               // the down payment paid
    Currency Owing;                // not settled by any other payment
    Currency Settled;              // settled by this payment
};

// A down payment the payment pays the vendor for one of its purchase orders (a positive amount),
// or earlier down payments of the order that the payment settles (a negative amount: minus the
// sum of the settlements).
struct TAPChequeOrder {
    int POID = 0;
    QString PONo;
    int Seq = 0;
    int POCheqID = 0;
    Currency PaymentAmount;        // the vendor's currency
    QString DPAccount;             // where the order's down payments sit until invoices use them
    Currency POAmount;
    std::vector<TAPChequeSettlement> Settlements;
};

// An open purchase order of the vendor as the payment offers it.
struct TAPOpenOrder {
    int POID = 0;
    QString PONo;
    TDateTime PODate;
    Currency POAmount;
    Currency DownPayments;         // paid on it so far, this payment's saved line included
    QString DPAccount;
    TDateTime DueDate;             // by the order's terms (0: none)
    QString Description;
};

// What the company holds of a payment while a save of it waits for its commit: a commit that fails
// puts the module back there, with the payment as entered, to be saved again.
struct TAPChequeSavedState {
    bool New = true;
    TAPChequeHeader Header;
    QString ProposedNo;
    // The number the clerk typed when the save began (empty: the proposed one).
    QString EnteredNo;
};

class TdmAPCheque : public TNumberedDocumentSession<TAPChequeSavedState>, public TPaymentHeaderEdits {
public:
    TdmAPCheque(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int chequeID, int userID);
    ~TdmAPCheque() override;

    void ConnectDatabase();
    // Opens a stored payment, or starts a new one for an ID below 0.
    void OpenCheque(int chequeID);
    bool IsNewPayment() const { return FNew; }
    // "Reconciled", "Void" or both joined by " - " (empty for neither); reconciled tells the first.
    QString GetStatusText(bool& reconciled) const;
    // A new payment for the vendor that pays the invoice in full (an invoice paying itself), or
    // with the order a down payment of what its down payments do not cover yet, dated as the
    // order. A document that is not the vendor's open one leaves the payment without it.
    void OpenForInvoice(int vendorID, int apInvoiceID);
    void OpenForOrder(int vendorID, int poID);
    // A new payment that takes over a down payment an older version kept on the vendor's order
    // itself (the order's DP with its journal): it pays exactly that down payment, dated and
    // rated as the order, from the bank account that journal paid it from, and posts on the
    // order's journal. Its save neither moves the order's down payments (they hold it already)
    // nor works out any invoice's owing. An order no payment can take over is refused.
    void OpenToTakeOverOrderDownPayment(int vendorID, int poID);
    // The vendor's orders whose down payment no payment carries yet (VIEW_POCHEQ_4UPGRADE).
    std::vector<TAPOpenOrder> OrdersToTakeOver(int vendorID);
    // The payment takes over an order's own down payment (until it is stored or another opened).
    bool TakesOverOrderDownPayment() const { return FSkipDependentUpdates; }
    const TAPChequeHeader& Header() const { return FHeader; }
    const std::vector<TAPChequeAllocation>& Allocations() const { return FAllocations; }

    void SetVendorID(int vendorID);
    void SetBankAccount(const QString& account);
    void SetChequeNo(const QString& number);
    void SetPayee(const QString& text);
    // The department and project the payment is booked to (0: none); one the company does not
    // offer (suspended, with sub-departments or sub-projects, finished) is refused.
    void SetDeptID(int deptID);
    void SetProjectID(int projectID);
    // What the window lists for them: the ones offered, and the payment's own.
    std::vector<TPaymentLookupRow> Departments();
    std::vector<TPaymentLookupRow> Projects();
    // The payment's amount in the bank account's currency, at the payment's rate.
    Currency AmountInBank() const;
    // A fiscal payment whose stored order lines settle an earlier down payment (a line below
    // zero); the window then shows the settlements' home-currency amounts.
    bool HasFiscalSettlement();
    // The chosen vendor's address on one line: address line 1, then ", " and each non-empty of
    // line 2, city, state, ZIP code and country (no leading ", " when line 1 is empty).
    QString VendorAddress();
    // What the bank's balance moves by with the change not yet posted (the amount when the
    // payment was opened or last saved less the amount now), in the bank's currency.
    Currency BankChangeOfEdit() const;
    // Voids the payment: its allocations are cleared and listed in its memo (in the bank's
    // currency for the whole); it keeps its vendor, by whom the lists and reports find it.
    void SetVoid(bool voidPayment);
    // A fiscal payment of a foreign vendor pays what its invoices owe in the home currency;
    // switched only while the payment pays no invoice.
    void SetFiscalPayment(bool fiscal);
    // The form number typed by the clerk; empty: the series proposes one.
    QString EnteredSequenceNo;

    // The vendor's open invoices and those this payment pays.
    std::vector<TAPOpenInvoice> OpenInvoices();
    // What the invoice still owes to this payment: its owing plus what this payment already
    // allocated to it when it was saved.
    Currency GetInvoiceOwing(int apInvoiceID);
    // Stores amounts a program was given (a document brought in, the cut-off transfer): the
    // invoice is paid the amount net, beside the discounts and withholding it keeps; the invoice
    // is held until the transaction ends. 0 with no discount takes the invoice off the payment.
    void SetInvoicePayment(int apInvoiceID, Currency amount);
    // The amount the clerk types for the invoice: what it settles before withholding. The
    // invoice's PPh 23 (amount before tax x rate / 100, however little is paid) is withheld from
    // it and the vendor receives the rest; typed with its discount it may not exceed the owing
    // ("Payment exceeds amount due"). 0 with no discount takes the invoice off the payment.
    void EnterInvoicePayment(int apInvoiceID, Currency typed);
    // The discount rows the clerk gives the invoice: what the invoice settles stays, and the
    // money paid falls by the discount ("Discount amount cannot over than invoice owing !" when
    // the payment cannot take it).
    void EnterInvoiceDiscounts(int apInvoiceID, const std::vector<TAPChequeDiscount>& discounts);
    // Pays the invoice in full, or takes it off the payment when it is paid already.
    void TogglePayment(int apInvoiceID);
    // The discount rows of the invoice's allocation as given, beside its payment.
    void SetInvoiceDiscounts(int apInvoiceID, const std::vector<TAPChequeDiscount>& discounts);
    void ClearInvoicePayments();
    // Withholds PPh 23 of the tax (0: none) from the invoice: amount before tax x rate / 100.
    // What the invoice settles stays; the vendor receives that much less.
    void SetInvoicePPh23(int apInvoiceID, int taxID, const QString& certificateNo = QString());
    // The withheld amount as the clerk typed it instead of the one the tax's rate gives.
    void SetInvoicePPh23Amount(int apInvoiceID, Currency amount);
    // The kind of income the invoice's withholding is on (its slip's column group).
    void SetInvoicePPh23Type(int apInvoiceID, int incomeType);
    // The fiscal rate the invoice's withholding is worked out in the home currency at (its
    // invoice's unless the clerk states another); above 0.
    void SetInvoicePPh23FiscalRate(int apInvoiceID, Currency rate);

    // The vendor's purchase orders that are not closed.
    std::vector<TAPOpenOrder> OpenOrders();
    const std::vector<TAPChequeOrder>& Orders() const { return FOrders; }
    // Pays the vendor a down payment for its purchase order (0 takes the order off the
    // payment). The order is held until the transaction ends; its down payments may not exceed
    // its amount, whoever paid the rest meanwhile. The down payment sits on the order's
    // down-payment account; an order without one takes the account given.
    void SetOrderDownPayment(int poID, Currency amount, const QString& dpAccount = QString());
    // The down payments earlier payments made for the order, with what is open of each.
    std::vector<TAPOrderDownPayment> OrderDownPayments(int poID);
    // Holds the order until the transaction ends; refused with its message when another user
    // holds it, or when it is gone.
    void LockPurchaseOrder(int poID);
    // Settles the amount of the earlier down payment (a line of another payment) of the order:
    // the money leaves the order's down-payment account at the rate it was paid at, and the
    // order's used down payments grow by it. 0 takes the settlement off. An order line that paid
    // a down payment becomes a settling one.
    void SetOrderSettlement(int poID, int parentPOCheqID, Currency amount);
    // Settles every open down payment of the order, oldest first, up to the amount.
    void SettleOrderDownPayments(int poID, Currency amount);

    // A new payment takes its number from the bank account's own series when the account has
    // one (true by default; programs that bring their numbers switch it off before choosing
    // the bank account).
    bool UseBankNumbering = true;
    bool NumberFromBankSeries() const { return FNumberSeries.FromBank; }

    // Writes and posts the payment in the working transaction; false when nothing changed.
    bool SaveCheque();
    // Saves the opened stored payment again as it stands (held and read back first), so that
    // its journal and realized difference are posted anew at the rates the ledger holds now.
    void RepostAsStored();
    void SaveAndCommit();
    void Cancel();
    // Deletes the stored payment with its journal; the invoices owe again what it paid.
    // One commit, or nothing (the caller's transaction when it brought one).
    void DeleteCheque();

    // Other users' work, through the database's events: programs without a window switch it off
    // before ConnectDatabase.
    bool IsRegisterEvent = true;
    // The clerk is told before a payment another user changed is shown anew (the window sets it).
    bool InformRefreshToUser = false;
    TIBEvents* Events() const { return FEvents; }
    // Another user committed a change of the payment shown since it was opened: it is read again
    // when the next change begins.
    bool ChangedByAnotherUser() const { return FChangedByOther; }
    // A list the window offers changed: "PERSON_DATA" (vendors), "GL_ACCOUNT" (bank accounts),
    // "TEMPLATE", "DEPARTMENT" or "PROJECTDATA". A vendor, bank account or template that is
    // gone was let go of first (the template falls back to the default one).
    std::function<void(const QString& table)> OnLookupChanged;
    void EventAlert(const QString& eventName);

    // The journal the last save built.
    const TJurnalLineList& JournalLines() const { return FJournal; }

    // Something was changed since the payment was opened or saved (the entry window asks on close).
    bool IsModified() const { return FModified; }

    std::function<void(const QString&)> OnSetCaptionForm;
    // Whether the window shows the payment's department and project: told after every open.
    std::function<void(bool)> OnShowDept;
    std::function<void(bool)> OnShowProject;
    // The rate of the named currency is the clerk's to state: a vendor in a foreign currency
    // chosen, or a home-currency vendor paid from an account in another foreign currency. Not
    // asked while the module opens a payment or brings a document's own rate.
    std::function<void(const QString& currencyName)> OnAskForRate;
    // A suspended vendor was chosen: the window puts the focus back on the vendor before the
    // refusal is shown.
    std::function<void()> OnFocusVendor;
    std::function<bool(const QString&, const QString&)> OnConfirmNumberChange;
    // Asked before a payment with invoices is voided; false keeps it.
    std::function<bool(const QString&)> OnConfirmVoid;
    // The department warning of a save (departments in use, none named): the form asks, "no"
    // focuses the department and stops the save silently.

private:
    TPaymentHeaderBase& EditHeader() override
    {
        BeginEdit();
        return FHeader;
    }
    int PaymentPartyID() const override { return FHeader.VendorID; }
    void RateChanged() override { RecomputeAmount(); }
    static const TPaymentSide& Side() { return TPaymentSide::Purchase(); }
    static constexpr TPaymentAllocationKeys<TAPChequeAllocation> AllocationKeys{
        &TAPChequeAllocation::APInvoiceID, &TAPChequeAllocation::InvChqID, &TAPChequeAllocation::APAccount};
    void BeginEdit();
    static QStringList EventNames();
    void ListenForEvents();
    void RegisterChequeEvents();
    void ClearGoneValues(const QString& name);
    TIBEvents* FEvents = nullptr;
    bool FChangedByOther = false;
    // A save is writing the payment: an alert meanwhile changes nothing of it.
    bool FSavingNow = false;
    // What the payment holds of everything its save stores, as text.
    QString StoredState() const;
    void LoadCheque(int id);
    void LockInvoice(int apInvoiceID);
    TAPChequeAllocation* FindAllocation(int apInvoiceID);
    TAPChequeAllocation& TakeAllocation(int apInvoiceID);
    void RecomputeAmount();
    Currency InBank(Currency amount) const;
    Currency FAmountAtEditStart;
    bool VendorForeign() const;
    bool BankForeign() const;
    void CheckBeforeSave();
    // What the payment hands its poster, as it stands.
    TVendorPaymentPosting PaymentPosting();
    void BuildJournal();
    Currency SettlementBase(const TAPChequeSettlement& st, bool vendorForeign);
    void WriteHeader(bool insert);
    void WriteNumberedHeader();
    void WriteAllocations();
    // Works out again the owing of every invoice the payment touched, and of the bills that use
    // one of them as a down payment.
    void RecalculatePaidInvoices(TIBSQL& q);
    void LoadOrders(int id);
    void LockOrder(int poID, const QString& number);
    // The order of the vendor, held, with its number, amount and down-payment account; a
    // closed order takes no down payment.
    TAPChequeOrder& TakeOrder(int poID, bool forDownPayment);
    // Writes the order lines and moves each order's down payments by what changed.
    void WriteOrders();
    void ChooseNumberSeries();
    void AskForRate(int currencyID);
    // Opening: no rate is asked.
    bool FOpening = false;

    int FOpenMode;
    bool FSkipDependentUpdates = false;
    int FHomeCurrency = 0;
    int FDefaultTemplate = 0;
    bool FRightDelete = false;
    std::unique_ptr<TActivityNumber> FNumbering;
    TVendorPaymentPoster FPoster;
    TPost_PI FInvoicePoster;
    TAPChequeHeader FHeader;
    // The bank account the payment is stored with: moved to another, it leaves the bank
    // reconciliation it was matched in.
    QString FBankAtOpen;
    std::vector<TAPChequeAllocation> FAllocations;
    // Every invoice the payment paid when it was opened or touched since: their owing is worked
    // out again at the save, the ones taken off included.
    std::vector<int> FTouchedInvoices;
    std::vector<int> FHeldInvoices;
    std::vector<TAPChequeOrder> FOrders;
    std::vector<int> FTouchedOrders;
    TPaymentNumbering FNumberSeries;
    TJurnalLineList FJournal;
    int FNextSeq = 1;
    TActivityNumber& Numbering() override { return *FNumbering; }
    void RestoreUncommittedSave(const TAPChequeSavedState* kept) override;
    // A stored payment whose changed save was rolled back is held again at once, its invoices
    // with it.
    void HoldAfterRefusedCommit() noexcept override;
};
