#pragma once
// The data module of one customer receipt: money received from one customer into one bank or
// cash account, allocated over the customer's open sales invoices (with discounts spread over
// accounts and income tax article 23 withheld by the customer) and over down payments on the
// customer's sales orders (received now, or earlier ones used), and may use the customer's
// earlier overpayments. It is saved with its ARPMT header, ARINVPMT allocations, ARINVPMT_DISC
// discount rows, ARSOPMT order rows, ARSOPMT_DET settlements and ARPMT_USECREDIT credit rows,
// the owing of every touched invoice and the down-payment totals of every touched
// order are brought up to date, and the journal is posted to the ledger with the realized
// exchange difference of the rates. An invoice (order) is held (row lock, no wait) from the
// moment the receipt allocates to it until the transaction ends, and its owing is read again
// once it is held, so that what one clerk has allocated and not yet committed is never
// allocated a second time by another. A save that fails leaves nothing of itself in the
// database and the receipt as it was in the module.

#include "core/ActivityNumber.h"
#include "core/DocumentSession.h"
#include "core/PaymentDocument.h"
#include "core/PaymentDiscount.h"
#include "posting/CustomerReceiptPoster.h"
#include "posting/GLAccntUpdateUnit.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBTransaction;
class TfrxReport;
class TIBSQL;
class TIBSavepoint;
class TActivityNumber;
class TRecalculateOwing;

// A customer receipt's header; its cheque amount is in the bank account's currency.
struct TARPaymentHeader : TPaymentHeaderBase {
    int PaymentID = -1;
    int CustomerID = 0;
    int CustomerCurrencyID = 0;
    int CustomerRateType = 0;
    Currency DiscountAmount;
    Currency OverPay;              // received beyond the allocations, the customer's currency
    QString AROverPay;             // the account that carries the overpayment
    bool Posted = false;           // marked reconciled in the receipt list
    bool ApplyFromCredit = false;  // the customer's earlier overpayments pay what the cheque does not
    bool ReturnCredit = false;     // pays the customer's earlier overpayments back out of the bank
};

// What the receipt pays one invoice, with what the module read of the invoice (PPh23Type 0:
// none chosen).
struct TARInvoicePayment : TPaymentAllocationBase {
    int ARInvoiceID = 0;
    int InvPmtID = 0;
    QString ARAccount;
};

// A down payment of an earlier receipt on the same order that an order row uses.
struct TARSettlement {
    int ParentSOPmtID = 0;
    Currency Amount;
    Currency Rate = Currency(1);   // of the receipt that received it
};

// One sales order in the receipt: a positive amount is a down payment received now, a negative
// one minus the earlier down payments of the order it uses (its settlements).
struct TAROrderPayment {
    int SOID = 0;
    QString SONo;
    int Seq = 0;
    int SOPmtID = 0;
    Currency PaymentAmount;
    QString DPAccount;
    std::vector<TARSettlement> Settlements;
    // as stored when the receipt was opened (moves the order's totals by the difference)
    Currency StoredAmount;
};

// An open invoice of the customer as the receipt offers it.
struct TAROpenInvoice {
    int ARInvoiceID = 0;
    QString InvoiceNo;
    TDateTime InvoiceDate;
    Currency InvoiceAmount;
    Currency Owing;                // after every saved receipt, this one's saved allocation included
    Currency OwingDC;
    TDateTime DiscDate;            // the last day of its early-payment discount (0: none)
    TDateTime DueDate;             // 0: no terms
    QString Description;
    // What it owed before this receipt, as the clerk pays against it: the owing with this
    // receipt's saved allocation given back (in the home currency's owing for a fiscal receipt)
    Currency OwingBefore;
    Currency OwingDCBefore;
};

// An open sales order of the customer as the receipt offers it: what is left to receive on it.
struct TAROpenOrder {
    int SOID = 0;
    QString SONo;
    TDateTime SODate;
    TDateTime DueDate;
    Currency Amount;
    Currency Owing;                // the order's amount less the down payments received on it
    QString DPAccount;
    QString Description;
    Currency Rate = Currency(1);
    Currency StoredAmount;         // what this receipt has stored for the order
    Currency PaymentUsed;          // what other receipts use of the down payment it received
};

// A down payment received for an order, with what is left of it for this receipt to use.
struct TAROpenDownPayment {
    int SOPmtID = 0;
    int PaymentID = 0;
    QString FormNo;
    Currency Amount;
    Currency Left;
    Currency Rate = Currency(1);
    TDateTime ChequeDate;
    TDateTime PaymentDate;
};

// A cash or bank account the receipt may take the money into.
struct TReceiptBank {
    QString Account;
    QString Name;
    int CurrencyID = 0;
    QString CurrencyName;
    bool Suspended = false;
};

// A customer the receipt may be from.
struct TReceiptCustomer {
    int ID = 0;
    QString PersonNo;
    QString Name;
    QString CurrencyName;
    QString Address;               // address lines, city, state, zip code and country
};

// One entry of a look-up list: a key with what the list shows of it.
using TReceiptLookupRow = TPaymentLookupRow;

class TdmARPayment : public TOpenDocumentSession, public TPaymentHeaderEdits {
public:
    TdmARPayment(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int paymentID, int userID);
    ~TdmARPayment() override;

    // Binds the module to its database and transaction and registers the database events the
    // module follows (IsRegisterEvent); opens nothing.
    void ConnectDatabase();
    // ConnectDatabase, then the receipt (or pending kind) given at creation or by SetPaymentID.
    void OpenData();
    // The receipt the next OpenData opens, without opening anything now.
    void SetPaymentID(int paymentID) { FOpenMode = paymentID; }
    int PaymentID() const { return FOpenMode; }
    // Opens a stored receipt, or starts a new one for an ID below 0.
    void OpenPayment(int paymentID);

    // Other users' changes: the receipt follows the events of receipts (its own among them),
    // customers, accounts, templates, departments and projects. Callers without a window switch
    // it off before connecting.
    bool IsRegisterEvent = true;
    void SetIsRegisterEvent(bool value) { IsRegisterEvent = value; }
    // A receipt another user changed is read again before it is changed here; with this set the
    // user is told so first.
    bool InformRefreshToUser = false;
    // Another user changed the open receipt since it was opened (its event came).
    bool ChangedByAnotherUser() const { return FChangedByOther; }
    // A look-up the receipt offers changed ("PERSON_DATA", "GL_ACCOUNT", "TEMPLATE",
    // "DEPARTMENT", "PROJECTDATA"): the window reads it again; the receipt itself has already let
    // go of a value that is no longer offered.
    std::function<void(const QString& table)> OnLookupChanged;
    // Handles one database event as the listener reports it.
    void EventAlert(const QString& eventName);

    // The look-ups of the receipt: the customers (not suspended, and the receipt's own), the
    // cash and bank accounts the customer may pay into (and the receipt's own), the receipt
    // templates, and the departments and projects a receipt may name.
    std::vector<TReceiptCustomer> Customers();
    std::vector<TReceiptBank> Banks();
    std::vector<TReceiptLookupRow> Templates();
    std::vector<TReceiptLookupRow> Departments();
    std::vector<TReceiptLookupRow> Projects();
    // After every open: whether the window shows the department and the project of the receipt
    // (it never does).
    std::function<void(bool shown)> OnShowDept;
    std::function<void(bool shown)> OnShowProject;
    bool IsNewReceipt() const { return FNew; }
    // Typed work not yet saved.
    bool IsModified() const { return FModified; }
    bool IsForeignCustomer() const { return CustomerForeign(); }
    int HomeCurrencyID() const { return FHomeCurrency; }
    const TARPaymentHeader& Header() const { return FHeader; }
    const std::vector<TARInvoicePayment>& Allocations() const { return FAllocations; }
    const std::vector<TAROrderPayment>& OrderPayments() const { return FOrders; }
    // What the receipt pays the invoice (none while it pays it nothing).
    const TARInvoicePayment* FindPayment(int arInvoiceID) const
    {
        for (const TARInvoicePayment& a : FAllocations)
            if (a.ARInvoiceID == arInvoiceID)
                return &a;
        return nullptr;
    }
    // A fiscal receipt that has stored down payments of orders it uses.
    bool HasFiscalSettlement() const
    {
        if (!FHeader.FiscalPayment)
            return false;
        for (const TAROrderPayment& o : FOrders)
            if (o.StoredAmount.Raw() < 0)
                return true;
        return false;
    }

    void SetCustomerID(int customerID);
    // The account the money goes into (empty: none yet).
    void SetBankAccount(const QString& account);
    void SetChequeAmount(Currency amount);
    void SetChequeNo(const QString& number);
    void SetDeptID(int deptID);
    void SetProjectID(int projectID);
    // Voids the receipt: its allocations are cleared and listed in its memo.
    void SetVoid(bool voidReceipt);
    // A fiscal receipt pays what a foreign customer's invoices owe in the home currency;
    // switched only while the receipt pays nothing.
    void SetFiscalPayment(bool fiscal);
    // Uses the customer's earlier overpayments (of receipts of the same kind) for what the
    // allocations need beyond the cheque.
    void SetApplyFromCredit(bool apply);
    // Pays all of the customer's earlier overpayments back out of the bank: only with credit
    // applied and nothing else paid; the cheque amount is 0 and the cheque number cleared.
    // Paying an invoice or an order switches it off again.
    void SetReturnCredit(bool returnCredit);
    // Whether the return of credit may be offered: credit applied and no invoice or order paid.
    bool ReturnCreditAllowed() const;
    // The customer's overpayments not yet used, those this receipt uses included.
    Currency AvailableCredit() const { return FCredit; }
    // The cheque's equivalent, plus the available credit when the receipt uses it.
    Currency AmountToDistribute() const;
    // The earlier receipts whose overpayment this receipt uses, as stored.
    struct TCreditUse {
        int ParentPaymentID = 0;
        Currency Amount;
        QString Account;           // the earlier receipt's overpayment account
        Currency Rate = Currency(1);
    };
    const std::vector<TCreditUse>& CreditUsed() const { return FCreditUsed; }
    // The form number typed by the clerk; empty: the series proposes one.
    QString EnteredSequenceNo;
    // A new receipt takes its number from its bank account's own series while the account has
    // one (callers without a window switch this off before opening).
    bool UseBankNumbering = true;
    bool NumberFromBankSeries() const { return FNumberSeries.FromBank; }

    // The amounts of the header: the cheque in the customer's currency (home for a fiscal
    // receipt), what the allocations total, the cheque amount that covers them (never below
    // 0), and what was received beyond them.
    Currency EquivalentAmount() const;
    Currency TotalAllocated() const;
    Currency ChequeAmountNeeded() const;
    Currency OverPay() const;
    // The cheque amount := what covers the allocations.
    void SetChequeAmountToTotal();

    // The customer's open invoices and those this receipt pays, by invoice number.
    std::vector<TAROpenInvoice> OpenInvoices();
    // The most the receipt may settle of the invoice (payment, discounts and PPh 23): its owing
    // plus what this receipt has stored for it.
    Currency GetMaxPayable(int arInvoiceID);
    // Pays the invoice the amount before withholding; the PPh 23 the allocation withholds is
    // taken from it, the discounts stay apart. The invoice is held until the transaction ends.
    // 0 with no discount and no withholding takes the invoice off the receipt.
    void SetInvoicePayment(int arInvoiceID, Currency amount);
    // Pays the invoice in full, or takes it off the receipt when it is paid already.
    void TogglePayment(int arInvoiceID);
    void SetInvoiceDiscounts(int arInvoiceID, const std::vector<TARPaymentDiscount>& discounts);
    // The invoice for the discount dialog, and the accounts a discount line may take (account,
    // name).
    TARDiscountInfo DiscountInfo(int arInvoiceID);
    std::vector<std::pair<QString, QString>> DiscountAccounts();
    // Withholds PPh 23 of the tax (0: none): amount before tax x rate / 100. What the invoice
    // settles stays; the bank receives that much less.
    void SetInvoicePPh23(int arInvoiceID, int taxID, const QString& certificateNo = QString());
    // The withholding typed by the clerk instead of the one the rate gives: what the invoice
    // settles stays, the bank receives the rest. Refused when it leaves the payment below 0.
    void SetInvoicePPh23Amount(int arInvoiceID, Currency amount);
    // The kind of income withheld on and the fiscal rate of the withholding (above 0).
    void SetInvoicePPh23Info(int arInvoiceID, int incomeKind, Currency fiscalRate);
    void ClearAllocations();
    // Spreads the amount to distribute (the cheque's equivalent, and the credit when used) over
    // the untouched invoices in invoice-number order; an invoice this receipt had stored a
    // payment for gets that payment back.
    void AutoApply();

    // The customer's orders still open for a down payment, and those this receipt pays.
    std::vector<TAROpenOrder> OpenOrders();
    // Order rows: a down payment received for the order (amount above 0, credited to dpAccount
    // or the order's own down-payment account), or 0 to take the order off the receipt.
    void SetOrderPayment(int soID, Currency amount, const QString& dpAccount = QString());
    // The down-payment accounts an order row may credit (account, name), the order's own among
    // them; and the account of an order row (empty: none, refused while the row has an amount).
    std::vector<std::pair<QString, QString>> DPAccounts(int soID);
    void SetOrderDPAccount(int soID, const QString& dpAccount);
    // The order's down payments of other receipts with what is left of each for this one.
    std::vector<TAROpenDownPayment> OpenDownPayments(int soID);
    // Uses earlier down payments of the order (parent order-row ID, amount); the order row's
    // amount becomes minus their sum. An empty list takes the order off the receipt.
    void SetOrderSettlements(int soID, const std::vector<std::pair<int, Currency>>& settlements);

    // Writes and posts the receipt in the working transaction; false when nothing changed.
    bool SavePayment();
    // Saves the opened stored receipt again as it stands (held and read back first), so that its
    // journal and realized difference are posted anew at the rates the ledger holds now.
    void RepostAsStored();
    void SaveAndCommit();
    void Cancel();
    // Deletes the stored receipt with its journal; the invoices owe again what it paid and the
    // orders' down payments go back. One commit, or nothing (the caller's transaction when it
    // brought one).
    void DeletePayment();

    // The printed forms: the receipt is saved and committed first, then the report is given the
    // layout of the receipt's template (of the withholding certificate's: -1 the default one),
    // its variables and the company database. invPmtID names the invoice row of the
    // certificate.
    void PrintReceipt(TfrxReport& report);
    void PrintPPh23Certificate(TfrxReport& report, int invPmtID, int templateID);
    // The folder whose "Data Excel" files replace the certificate's statements (beside the
    // program by default).
    QString StatementFolder;

    const TJurnalLineList& JournalLines() const { return FJournal; }

    // Limits the invoices offered to the customer's invoice of that number.
    bool FilterByInvoiceNo = false;
    QString InvoiceNoFilter;
    // The receipt before (after) this one, the typed work saved first; past the last one a
    // new receipt. Nothing before the first.
    void PriorPayment();
    void NextPayment();
    // Starts a new receipt of a pending kind: -2 the customer paying the invoice at its owing;
    // -3 the customer's down payment on the sales order (its rest), dated and rated as the order;
    // -4 the down payment an older version kept on the sales order itself made a receipt of it
    // (its amount, journal and account; the save leaves the order's totals and the invoices'
    // owing as they are).
    void OpenPending(int kind, int invoiceOrOrderID, int customerID);
    // The receipt converts an order's down payment of an older version (kind -4).
    bool IsConversion() const { return FConversion; }
    // The orders an upgrade converts for the customer (their down payment kept on the order).
    std::vector<TAROpenOrder> OrdersToConvert(int customerID);
    // A receipt window's module: a new receipt takes the customer last used on one when the
    // workstation remembers it.
    bool RememberCustomer = false;
    // Unless the user may create or edit receipts: the menu-access refusal (printing asks).
    void CheckAccessRight() const;
    bool MayView() const { return FRightView || FRightEdit; }
    bool MayPrint() const { return FRightCreate || FRightEdit; }

    // At the save of a receipt with an overpayment (while the user's preference shows the
    // question): false stops the save silently; dontShowAgain switches the question off.
    std::function<bool(const QString& text, bool& dontShowAgain)> OnMessageWarnOvPay;
    // At the save: the cheque covers the invoices, so the credit is not used.
    std::function<void(const QString& text)> OnMessageApplyCrNotReq;
    std::function<bool(const QString&, const QString&)> OnConfirmNumberChange;
    std::function<bool(const QString&)> OnConfirmVoid;
    // The receipt took a rate of the named currency the clerk may want to state: the customer's
    // when a customer in a foreign currency is chosen, the bank's when a home-currency customer
    // pays into a foreign account. Raised once the module's state is complete.
    std::function<void(const QString& currencyName)> OnSetExRate;
    // For tests: runs inside the save after the rows are written and before the journal is
    // posted; what it throws stands for a save failing half-way.
    std::function<void()> OnBeforePostJournal;

private:
    TPaymentHeaderBase& EditHeader() override
    {
        BeginEdit();
        return FHeader;
    }
    int PaymentPartyID() const override { return FHeader.CustomerID; }
    static const TPaymentSide& Side() { return TPaymentSide::Sales(); }
    static constexpr TPaymentAllocationKeys<TARInvoicePayment> AllocationKeys{
        &TARInvoicePayment::ARInvoiceID, &TARInvoicePayment::InvPmtID, &TARInvoicePayment::ARAccount};
    void RegisterReceiptEvent();
    void Opened();
    QString StoredState() const;
    // The department warning of a full save (departments in use, none named).
    void CheckDepartment();
    TIBEvents* FEvents = nullptr;
    bool FChangedByOther = false;
    void MarkEditPoint();
    bool EditPointCovers() const;
    void ForgetEditPoint() noexcept;
    void UndoToEditPoint() noexcept;
    void HoldAll(bool receipt) noexcept;
    void BeginEdit();
    void LoadPayment(int id);
    // Holds the invoice and reads what it owes; with facts, also what the allocation keeps of it
    // (MSG_DATAHASDELETE for an invoice that is not the customer's).
    void LockInvoice(int arInvoiceID, TARInvoicePayment* facts = nullptr);
    std::vector<int> DownPaymentUsers();
    void LockOrder(int soID);
    TARInvoicePayment* FindAllocation(int arInvoiceID);
    TARInvoicePayment& TakeAllocation(int arInvoiceID);
    void DropIfEmpty(int arInvoiceID);
    TAROrderPayment* FindOrder(int soID);
    TAROrderPayment& TakeOrder(int soID);
    void DropOrderIfEmpty(int soID);
    void ReloadAsStored();
    bool CustomerForeign() const;
    // The rate of the customer's currency: 1 for the home currency, else the last rate of a
    // sales invoice in it, or the currency's own rate `own` when there is none.
    Currency CustomerCurrencyRate(Currency own);
    bool BankForeign() const;
    // The customer's currency as the receipt counts it: the home currency for a fiscal receipt.
    int ReceiptCurrency() const;
    int ReceiptRateType() const;
    Currency UsedOfOrderRow(int soPmtID);
    void CheckBeforeSave();
    void AskBeforeSave();
    // What the receipt hands its poster, as it stands.
    TCustomerReceiptPosting ReceiptPosting();
    void BuildJournal();
    void WriteHeader(bool insert);
    void WriteNumberedHeader();
    void WriteRows();
    std::map<int, Currency> StoredOrderRows();
    void UpdateOrderDownPayments(const std::map<int, Currency>& stored, bool reverse);
    QString CurrencyDefaultAccount(int currencyID, bool realize);
    void RefreshCredit();
    void LoadCreditUsed();
    // Gives back what the receipt used of earlier overpayments (rows and the earlier receipts'
    // used amounts).
    void ReleaseCredit();
    // Takes what the allocations need beyond the cheque from the oldest overpayments.
    void ApplyCredit();
    Currency FCredit;
    std::vector<TCreditUse> FCreditUsed;

    int FOpenMode;
    // Taken in the own transaction before the first hold of the work at hand (see MarkEditPoint).
    std::unique_ptr<TIBSavepoint> FEditPoint;
    uint64_t FEditPointGeneration = 0;
    int FHomeCurrency = 0;
    int FDefaultTemplate = 0;
    bool FRightDelete = false;
    bool FRightView = false;
    bool FConversion = false;
    // A pending kind being set up: no rate question meanwhile.
    bool FInitialising = false;
    void AskRate(int currencyID);
    void RecallLastCustomer();
    void RememberLastCustomer();
    void CheckDPAccount(int soID, const QString& account, const QString& current);
    std::vector<TAROpenOrder> ReadOpenOrders(const QString& sql, const QVariantList& values);
    // The module number under which the last customer of a receipt is kept.
    static constexpr int LastCustomerModule = 19;
    std::unique_ptr<TActivityNumber> FNumbering;
    std::unique_ptr<TRecalculateOwing> FOwing;
    TCustomerReceiptPoster FPoster;
    TPost_SI FInvoicePoster;
    TPost_SO FOrderPoster;
    TARPaymentHeader FHeader;
    QString FBankAtOpen;
    std::vector<TARInvoicePayment> FAllocations;
    std::vector<TAROrderPayment> FOrders;
    // Every invoice the receipt paid when it was opened or touched since: their owing is worked
    // out again at the save, the ones taken off included. Likewise the orders.
    std::vector<int> FTouchedInvoices;
    std::vector<int> FHeldInvoices;
    // What the receipt may settle of each held invoice, read once it was held: its owing as
    // stored plus what this receipt had stored for it. No one else can move either while the
    // invoice is held, and a save of this receipt moves both by the same amount.
    std::map<int, Currency> FMaxPayable;
    // What this receipt has stored per invoice (payment, discounts and withholding), and of
    // which kind (fiscal or not) it was stored.
    std::map<int, Currency> FStoredSettled;
    // Of it the payment and discounts (what AutoApply gives back to a cleared row).
    std::map<int, Currency> FStoredPaid;
    bool FStoredFiscal = false;
    // Reads the invoice and holds it; empty row when it is not the customer's.
    void RememberStored();
    std::vector<int> FHeldOrders;
    TJurnalLineList FJournal;
    // The receipts' series' proposal and the bank account's, and which one the receipt takes.
    TPaymentNumbering FNumberSeries;
    void ChooseNumberSeries();
    int FNextSeq = 1;
    // What the receipt was before the first save its transaction has not committed yet.
    struct TSavedState {
        bool New = true;
        TARPaymentHeader Header;
        QString ProposedNo;
        bool Conversion = false;
        // The number the clerk typed when the save began (empty: the proposed one).
        QString EnteredNo;
    };
    TUncommittedSave<TSavedState> FUncommitted;
    void ForgetUncommittedSave(const TSavedState* kept);
    void HoldAgain() noexcept;
    // How a new receipt's save stores the next receipt number (and its bank's): SaveAndCommit
    // in the module's own transaction writes it as the last write before the commit; any other
    // save writes it apart, committed at once, and it is put back when the receipt's work is
    // rolled back before its commit, so that its number is proposed again and none is skipped.
    TNextNumberWrite FNextNumber;
    void PutBackNextNumber() noexcept;
};
