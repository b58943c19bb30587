#pragma once
// The data module of one purchase invoice or receipt of goods: its APINV header, its APITMDET
// item lines with units, warehouses and serial numbers, its APINVDET expense lines, the cash
// paid with it, the two taxes and the totals worked from them, the cost of every stock line in
// the home currency, and the save that numbers the document, writes its rows and posts its
// journal and item history in one step of the working transaction. A save that fails leaves
// nothing of itself in the database and the document as it was in the module. A stored
// document is locked when the clerk first changes it. A module created without a transaction
// owns one and commits it in SaveAndCommit; a caller that brings its own transaction commits it
// itself (TdmPIinVendor works that way inside the vendor card's save).

#include "core/ActivityNumber.h"
#include "core/DocumentSession.h"
#include "core/InvoiceDocument.h"
#include "core/InvoiceSavedState.h"
#include "inventory/InsertSNDM.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "posting/PurchasePoster.h"
#include "core/TaxData.h"
#include "vcl/Dialogs.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBTransaction;
class TIBSQL;
class TActivityNumber;
class TProjectJobActivities;
struct TPurchaseInvoiceCopy;

// The header as the module holds it. Amounts are in the vendor's currency; Tax1Amount and
// Tax2Amount are home-currency (fiscal) amounts.
struct TAPInvoiceHeader : TInvoiceHeaderBase {
    int APInvoiceID = -1;
    QString SequenceNo;            // the form number of the series
    QString InvoiceNo;             // the vendor's bill number
    bool IsInvoice = true;         // false: a receipt of goods
    int VendorID = 0;
    QString APAccount;
    TDateTime ShipDate;            // 0: none
    // the vendor's tax invoice: its numbers and date (the date follows the invoice date until
    // typed otherwise, or once a tax of the invoice was reported)
    QString InvTaxNo1, InvTaxNo2;
    TDateTime TaxDate;
    bool TaxDateFollows = true;
    TDateTime SSPDate;             // the tax payment slip's date, following the tax date
    bool SSPDateFollows = true;
    bool InvoiceIsTaxable = false;
    int RecurringID = 0;           // the recurring schedule that made the invoice
    bool IsDownPayment = false;    // a down-payment invoice: later invoices of the vendor use it
    bool GetFromPO = false;        // lines were taken from purchase orders; PurchaseOrderNo is the
                                   // first order the lines came from
    // expenses of the bill another vendor bills: charged on to that vendor (SHIPVENDID)
    int ChargedVendorID = 0;
    Currency ChargedExpenses;      // the expense lines charged to it
    // this is that other vendor's bill of the expenses charged on a bill (EXPENSESOFBILLID)
    int ExpensesOfBillID = 0;
    QString ExpensesOfBillNo;
    QString ExpensesOfBillAccount; // where what it bills differs from what was charged goes
    int ExpensesJournalDateType = 0; // 0: the difference is dated as the charged bill, else own date
    // a receipt of goods: how its bill changes it: 0 the bill re-prices it at the billed cost,
    // 1 it stays and the bill posts the difference, 2 re-priced when billed in its own month
    int UpdateByBillType = 1;
    // cash paid with the invoice (Payment, ChequeDate) from this account
    QString PaidFrom;
    // the freight the vendor bills on the header, owed with the bill and booked on its account
    // (neither taxed nor discounted; a receipt of goods holds none)
    Currency Freight;
    QString FreightAccount;
    // worked out by Recompute (the taxes are home-currency amounts)
    Currency ItemAmount;           // the lines after their discounts
    Currency ExpenseAmount;
    Currency TaxableTotal1, TaxableTotal2;
    Currency Tax1DocAmount, Tax2DocAmount; // in the invoice's currency, from the rounded taxes
    Currency DownPaymentUsed;      // the down payments this invoice uses, as their rows hold them
    // the taxes the down-payment invoices charged on what this invoice uses of them: already
    // claimed there, the invoice claims only the rest of its own (home currency; computed and
    // after the company's tax rounding), and in the invoice's currency
    Currency Tax1AmountDP, Tax2AmountDP;
    Currency RoundedTax1DP, RoundedTax2DP;
    Currency Tax1DocDP, Tax2DocDP;
    // what the down payments used pay of the invoice without their taxes
    Currency DPPayment;
    Currency Owing;
};

// A down payment of the vendor used by this invoice. It is one down-payment line ("-1") of a
// down-payment invoice (DPSeq above 0), priced by this invoice's taxes; or the whole of a
// down-payment invoice that bills its down payment on an expense line (DPSeq 0), whose taxes
// are its own in proportion to what is used.
struct TAPDownPaymentUse {
    int DPID = 0;                  // the down-payment invoice
    int DPSeq = 0;                 // its down-payment line; 0: the whole invoice
    QString InvoiceNo;             // its form number
    Currency Amount;               // what this invoice uses (BRUTOUNITPRICE)
    QString DPAccount;             // the account its down payment sits on
    Currency Rate = Currency(1);
    TDateTime InvoiceDate;
    // the whole invoice: the taxes it charged on the amount used, home currency, and the
    // invoice's currency
    Currency Tax1, Tax2;
    Currency TaxInCurrency;
    bool Taxable = false;
    int Tax1ID = 0, Tax2ID = 0;
    // a down-payment line: its order, texts and tax codes, whether the down-payment invoice's
    // prices include its taxes, and the amount without included taxes and the taxable bases by
    // this invoice's taxes
    int POID = 0;
    QString ItemNo;
    QString Description;
    QString TaxCodes;
    bool InclusiveTax = false;
    Currency Quantity = Currency(1);
    Currency UnitPrice;
    Currency TaxableAmount1, TaxableAmount2;
    Currency LineAmount;           // the down-payment line's own amount
    // Used beyond what it had left, as the clerk agreed: the amount agreed to and what it had
    // left then. Asked again when either changes.
    bool OverAgreed = false;
    Currency AgreedAmount, AgreedLeft;
};

// One item line.
struct TAPInvoiceLine : TInvoiceLineBase {
    QStringList Serials;           // serial numbers received with the line
    // what a batch number of the line brings in, in base units (a number not here: one)
    QMap<QString, Currency> SerialQuantities;
    // the purchase-order line the goods were ordered on: what it received goes up by the line
    int POID = 0;
    int POSeq = 0;
    // a line billing a receipt of goods: the goods are in stock already, at its cost
    int RIID = 0;
    int RISeq = 0;
    Currency ReceivedBaseCost;     // the receipt's home cost of one base unit
    Currency ReceivedUnitCost;     // the receipt's home cost of one of its own units
    Currency ReceivedRatio = Currency(1); // base units per unit of the receipt's line
    // the cost the save works out: the line's share of everything it carries
    Currency ItemCost;             // per document unit, invoice's currency
    Currency ItemCostBase;         // per document unit, home currency
    Currency BaseUnitCost;         // per base unit, home currency: the item history's cost
    Currency HomeValue;            // the whole line, home currency
    // a down-payment line (item "-1") of a down-payment invoice sits on DPAccount (its order's,
    // else the currency's advance account); what later invoices used of it
    Currency DPUsed;
    int JobID = 0;
    QString JobDescription;        // the project job's own description
    // a receive item's line: what bills have taken of it, in the line's unit
    Currency QtyUsed;
};

// One expense line of the bill.
struct TAPExpenseLine {
    int Seq = -1;
    QString GLAccount;
    Currency Amount;
    int DeptID = 0;
    int ProjectID = 0;
    QString Description;
    bool AllocToItemCost = false;  // the expense goes into the cost of the stock lines
    // charged on to the header's charged vendor: in the cost of the stock lines, not owed to
    // this vendor (implies AllocToItemCost)
    bool ChargeToVendor = false;
};

using TAPInvoiceSavedState = TInvoiceSavedState<TAPInvoiceHeader, TAPInvoiceLine, TAPDownPaymentUse>;

class TdmAPInvoice : public TNumberedDocumentSession<TAPInvoiceSavedState> {
public:
    TdmAPInvoice(QObject* owner, bool receiveItem, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmAPInvoice() override;

    void ConnectDatabase();
    // Opens a stored document, or a new one for an ID below 0.
    void OpenInvoice(int apInvoiceID);
    bool IsNewDocument() const { return FNew; }
    // A purchase invoice with a line that bills a receipt of goods (BILL).
    bool IsBill() const
    {
        return FHeader.IsInvoice &&
               std::any_of(FLines.begin(), FLines.end(), [](const TAPInvoiceLine& l) { return l.RIID > 0; });
    }
    const TAPInvoiceHeader& Header() const { return FHeader; }

    // Header fields; a stored document is locked on its first change.
    void SetVendorID(int vendorID);
    void SetInvoiceNo(const QString& number);
    void SetInvoiceDate(TDateTime date);
    void SetWarehouseID(int warehouseID);
    void SetDescription(const QString& text);
    // The header's terms, shipment, FOB and ship date; the vendor's tax invoice numbers and date;
    // the payable account (one of the vendor currency's payable accounts).
    void SetTermsID(int termsID);
    void SetShipVia(int shipID);
    void SetFOB(const QString& text);
    void SetShipDate(TDateTime date);
    void SetInvTaxNo1(const QString& number);
    void SetInvTaxNo2(const QString& number);
    void SetTaxDate(TDateTime date);
    void SetAPAccount(const QString& account);
    void SetRate(Currency rate);
    void SetFiscalRate(Currency rate);
    void SetInclusiveTax(bool inclusive);
    void SetInvoiceIsTaxable(bool taxable);
    void SetTaxes(int tax1ID, int tax2ID);
    void SetCashDiscPC(const QString& formula);
    void SetCashDiscount(Currency amount);
    // The freight billed on the header and the account it is booked on: a leaf account in the
    // home currency that is no cash, bank or down-payment account; 0 and an empty account: none.
    void SetFreight(Currency amount, const QString& account);
    // The printed form the document is kept with: a template of purchase invoices (of receipts
    // of goods for a receipt); 0: the company's default one.
    void SetTemplateID(int templateID);
    // Cash paid with the invoice from a bank or cash account; an empty account or 0: none.
    void SetPayment(const QString& bankAccount, Currency amount, TDateTime chequeDate);
    // A down-payment invoice holds no goods: one expense line on the down-payment account.
    void SetIsDownPayment(bool downPayment);
    // Uses an amount of a down-payment invoice of the vendor (0 stops using it); the down
    // payment is held until the transaction ends. More than it has left is used only when the
    // clerk agrees (OnGetContinueOverDP). A receipt of goods and a down-payment invoice use none.
    void SetDownPaymentUse(int dpInvoiceID, Currency amount);
    const std::vector<TAPDownPaymentUse>& DownPayments() const { return FDownPayments; }
    // Whether the prices of the down payment a row uses include its taxes, as the row shows it:
    // "Yes" or "No" in the chosen language (empty past the last row).
    QString DownPaymentInclusiveTaxText(int row) const;

    // Down payments of purchase orders. A down-payment invoice bills an advance on orders of the
    // vendor with one down-payment line (item "-1") per order; later invoices of those orders
    // use it through down-payment rows. The orders' DP and DPUSED follow with every save.
    //
    // Turns a new invoice without lines into the down-payment invoice of the order: the order's
    // vendor, taxes (prices including them when the order is taxed) and one down-payment line
    // of what the order has not covered yet.
    void PrepareDownPaymentFromPO(int poID);
    // One down-payment line per order (by number): what is left of the order not covered by
    // down payments, its tax codes, on its down-payment account (else the currency's advance
    // account). The orders are held until the transaction ends.
    void AddDownPaymentLines(const QStringList& poNumbers);
    // Uses what is left of the vendor's down-payment invoices (by the vendor's bill number).
    void AddDownPaymentsOfInvoices(const QStringList& invoiceNumbers);
    // Uses every down-payment line of the order not used up yet; with skipIfPresent nothing
    // happens when the invoice already uses a down payment of the order.
    void AddUnusedDownPaymentsOfPO(int poID, bool skipIfPresent);
    // The amount a down-payment row uses; more than its line has left only when the clerk
    // agrees (OnGetContinueOverDP).
    void SetDownPaymentRowAmount(int row, Currency amount);
    void DeleteDownPaymentRow(int row);
    // Shown when a down-payment invoice another clerk holds adds nothing to the invoice; the
    // filling goes on. Unassigned, the refusal is raised.
    std::function<void(const QString&)> OnDownPaymentRefused;
    // A down payment used beyond what it has left (other invoices' uses counted): the clerk is
    // asked ("Over DP Used", "Do you want to continue ?"); no gives the change or the save up
    // silently. Unassigned, it goes on.
    std::function<bool(const QString&)> OnGetContinueOverDP;
    // Bills a receipt of goods of the vendor: appends what its lines received and no bill has
    // billed yet; the receipt is held until the transaction ends. What the bill's cost differs
    // from the received cost goes to the company's difference account for unbilled goods.
    void CopyReceiveItem(int riID);
    // Takes in what the vendor's purchase orders (by number) have not received yet: one line per
    // open order line for what it still has outstanding, and the order's freight on an invoice.
    // The orders are held until the transaction ends; the save refuses a line that would
    // receive more than its order line has left, whoever received the rest meanwhile.
    void GetFromPOs(const QStringList& poNumbers);
    // Takes every line that came from a purchase order off the document.
    void DeletePOLines();
    // Lines for the materials of contractor-project jobs (their IDs) or for project budget items
    // ("ID;Seq"), never beyond what the budget has left unless the clerk may and says so; a line
    // of the same project item (and job) already on the document is raised instead. Refused on
    // the way, the document stays as it was.
    void GetFromProjectJob(const QStringList& jobs);
    void GetFromProjectBudget(const QStringList& budgetItems);
    // The form number typed by the clerk; empty: the series proposes one.
    QString EnteredSequenceNo;
    // How a bill of this receipt of goods changes it (see TAPInvoiceHeader::UpdateByBillType).
    void SetUpdateByBillType(int type);
    // Set by a bill that re-prices its receipt: the receipt's lines may change although a bill
    // bills them, and the right to edit receipts is not asked.
    bool IsInternalUpdate = false;
    // Set by the purchase return that made the invoice (INVFROMPR): it changes what the invoice
    // holds; anyone else is refused a change of such an invoice.
    bool UpdateFromPR = false;
    // Set by a program that posts stored documents again as they are (the period end): a bill
    // whose charged expenses another bill billed may be posted again, and a number typed on a
    // new document does not move the series.
    bool IsReposting = false;
    // Driven by the cut-off of a company file into a new one: an expense may be booked on a cash
    // or bank account, a project's sub-contract item may be bought without its job, a line of the
    // opening-balance item "0" may have a price below 0, and the
    // taxes handed in (TaxCutOff, TaxDPCutOff) are the invoice's rounded taxes.
    bool IsCutOff() const { return FIsCutOff; }
    void SetIsCutOff(bool value);
    // The rounded taxes of the invoice and of the down payments it uses, as the other company
    // file kept them; taken only in the cut-off and with both set. Not owned; null: none.
    TTaxData* TaxCutOff() const { return FTaxCutOff; }
    void SetTaxCutOff(TTaxData* value);
    TTaxData* TaxDPCutOff() const { return FTaxDPCutOff; }
    void SetTaxDPCutOff(TTaxData* value);
    // On (the default), a line that is not a purchase order's takes the ratio of its unit from
    // the item again whenever it changes or is opened; off, a line keeps the ratio it has or is
    // given (SetLineUnitRatio).
    bool IsUpdateRatio() const { return FIsUpdateRatio; }
    void SetIsUpdateRatio(bool value) { FIsUpdateRatio = value; }

    // Item lines.
    int LineCount() const { return int(FLines.size()); }
    const TAPInvoiceLine& Line(int i) const { return FLines.at(size_t(i)); }
    int AppendLine(const QString& itemNo);
    void SetLineQuantity(int i, Currency quantity);
    void SetLineUnit(int i, const QString& unit);
    // The unit ratio of line i as given; it stays only while IsUpdateRatio is off. A ratio of 0
    // or below is refused.
    void SetLineUnitRatio(int i, Currency ratio);
    void SetLinePrice(int i, Currency bruto);
    void SetLineDiscount(int i, const QString& formula);
    void SetLineTaxCodes(int i, const QString& codes);
    void SetLineWarehouseID(int i, int warehouseID);
    void SetLineDeptID(int i, int deptID);
    // The numbers the line receives; a batch number brings in the quantity given with it (in
    // base units), one when none is given.
    void SetLineSerialNumbers(int i, const QStringList& numbers, const QMap<QString, Currency>& batchQuantities = {});
    // The project job the line is bought for: one of the line's project's jobs (0 clears it).
    void SetLineJobID(int i, int jobID);
    // A program that copies a document in cut-off mode keeps the line numbers of the original
    // (links of other documents name them): a number above 0 no other line of the new document
    // holds.
    void SetLineSeq(int i, int seq);
    // The purchase-order line the line receives (0 clears it): one of the vendor's orders whose
    // line holds the line's item; a program that copies documents sets it, the clerk takes
    // the lines from the orders (GetFromPOs).
    void SetLinePurchaseOrder(int i, int poID, int poSeq);
    // The serial-number entry of line i: the line's SNHISTORY rows, under its item-history id,
    // made to stand as the line holds them, in the module's transaction. TakeLineSerialNumbers
    // takes what the entry left there back into the line; the save writes the line's numbers
    // with all its checks.
    TInsertSNForm_Data LineSerialNumberData(int i);
    void TakeLineSerialNumbers(int i);
    void AssignItemHistID(TAPInvoiceLine& l);
    void FillUnitRatio(TAPInvoiceLine& l);
    void DeleteLine(int i);
    // Another item typed over line i's item: the line makes way for a new line of that item,
    // appended after the others (its index is returned). An item refused leaves the line, and
    // everything the invoice holds, as it stood.
    int ReplaceLineItem(int i, const QString& itemNo);

    // Expense lines.
    int ExpenseCount() const { return int(FExpenses.size()); }
    const TAPExpenseLine& Expense(int i) const { return FExpenses.at(size_t(i)); }
    int AppendExpense(const QString& account, Currency amount, bool allocToItemCost = false);

    // Memorized and recurring purchase invoices. The stored invoice kept as a memorized
    // transaction under the number; its ID.
    int MemorizeInvoice(const QString& number, const QString& description, bool isAdministrator);
    // Adds the lines and expenses of the memorized invoices; the header takes their values
    // (vendor, account, taxes, rates, discount, description) over its own. A failure leaves the
    // invoice as it was.
    void LoadMemorized(const QStringList& numbers);
    // Fills a new invoice from the schedule's document of the sequence: its vendor, date and
    // number, the stored header values and lines; the schedule's row is marked invoiced and the
    // saved invoice points back to the schedule. A failure leaves no schedule on the invoice.
    void LoadRecurring(int recurringID, int seq);
    // The number came from a recurring schedule: the save leaves the number series alone.
    bool NumberFromRecurring = false;
    void SetExpenseAmount(int i, Currency amount);
    // Charges the expense on to the charged vendor (and so into the stock lines' cost), or not.
    void SetExpenseChargeToVendor(int i, bool charge);
    // The vendor the bill's charged expenses are charged to (0: none); not the bill's vendor.
    void SetChargedVendorID(int vendorID);
    // Makes this the bill of the expenses charged to its vendor on another vendor's purchase
    // invoice (by that invoice's bill number; empty: none). What this bill's expenses differ
    // from what was charged goes to the difference account. The charged bill is held until the
    // transaction ends and is named by one bill only.
    void SetExpensesOfBill(const QString& billNo, const QString& differenceAccount);
    // 0: the difference of the charged expenses is dated as the charged bill; 1: as this bill.
    void SetExpensesJournalDateType(int type);
    void DeleteExpense(int i);

    void Recompute();

    // Writes and posts the document in the working transaction; false when nothing changed.
    // Every refusal raises its message with nothing stored.
    bool SaveInvoice();
    // Saves the opened stored invoice again as it stands (held and read back first), so that its
    // journal, with what its down payments realize, is posted anew at the rates the ledger holds
    // now. Set IsReposting first.
    void RepostAsStored();
    void SaveAndCommit();
    void Cancel();

    const TPurchaseInvoicePosting& LastPosting() const { return FPosting; }

    // What the entry window edits besides the fields above (APInvoiceWindowEdits.cpp).
    bool IsModified() const { return FModified; }
    void SetLineDescription(int i, const QString& text);
    void SetLineProjectID(int i, int projectID);
    // index: the custom field, 1 to 10.
    void SetLineReserved(int i, int index, const QString& text);
    void SetLineQtyControl(int i, Currency quantity);
    // A price of one unit of the line's item as the price of another of its units (both by name;
    // the base unit counts 1, the others their ratio), rounded once to four decimals, halves to
    // even. A from-unit or to-unit that is none of the item's leaves the price as it is; 0 for a
    // line without an item.
    Currency ConvertUnitPrice(int i, const QString& fromUnit, const QString& toUnit, Currency price);
    // A stored receive item has a line its bills have not taken in full yet (the company keeps,
    // on each line of a receipt, the bill that took the last of it: BILLID).
    bool HasUnbilledLines();
    // The invoice's rates stay as they are: the vendor is in the home currency, or a payment or a
    // purchase return took them.
    bool IsRateFixed();
    // No other user holds the stored invoice: refused "Can not edit! Invoice: %s is being edited"
    // when one does; the module's own hold goes again at once (its transaction rolled back,
    // retaining), nothing being left uncommitted then.
    void CheckNotLocked();
    // The line i receives the numbers of an item that wants them all and has fewer than its quantity.
    bool LineLacksSerialNumbers(int i) const;
    void SetExpenseDescription(int i, const QString& text);
    void SetExpenseDeptID(int i, int deptID);
    void SetExpenseProjectID(int i, int projectID);
    void SetExpenseAllocToItemCost(int i, bool alloc);

    std::function<void(const QString&)> OnSetCaptionForm;
    // A purchase invoice given a vendor of a foreign currency, at a rate other than 0 or 1: the
    // clerk may set the rate (the currency's name).
    std::function<void(const QString& currencyName)> OnShowRateDialog;
    // Puts the clerk on the item grid's column of a line field (by its column name, "QUANTITY")
    // before a refusal of what the current line holds.
    std::function<void(const QString& field)> OnDBGrid2Focus;
    // Puts the clerk on the grid in use before a refusal of the invoice's total.
    std::function<void()> OnFocusActiveGrid;
    // Puts the clerk on the header's warehouse before a refusal of a document without one.
    std::function<void()> OnWarehouseError;
    // ... on the vendor, the payable account or the bill number before a refusal of a document
    // without one (or, for the bill number, one the vendor's other bill carries).
    std::function<void()> OnVendorError;
    std::function<void()> OnAPAccountError;
    std::function<void()> OnFocusInvoiceNo;
    // ... on the form number before a refusal of one another document of the kind carries, on
    // the date before a refusal of a date in a closed period, on the rate or the fiscal rate
    // before a refusal of a zero rate.
    std::function<void()> OnSeqNoConflict;
    // ... on the vendor the expenses are charged to before a refusal of charged expenses without one.
    std::function<void()> OnSetFocusShipVendor;
    std::function<void()> OnEditDateFocus;
    std::function<void()> OnFocusRate;
    std::function<void()> OnFocusFiscalRate;
    // ... on the cash discount before a refusal of a discount above the items and expenses (the
    // refusal's text).
    std::function<void(const QString&)> OnCannotAllocateDiscount;
    // The cash discount can be given, or not while the item lines there are come to nothing
    // (their discount formula and amount are cleared then); told when the items' amount moves.
    std::function<void(bool)> OnEnabledDiscount;
    // What the expense page offers, told on opening and whenever the expense lines or the
    // bill's link change: the "Apply to Items" and "To Othr Vndr" marks while the bill is no
    // other bill's expenses; the vendor charged while an expense line is charged to one; the
    // link to another bill while the purchase invoice has expense lines and none of them goes
    // into the goods' cost.
    std::function<void(bool)> OnShowApplyCostChargeVendor;
    std::function<void(bool)> OnVisibleChargeToVendor;
    std::function<void(bool)> OnEnabledExpenseAsBill;
    std::function<bool(const QString&, const QString&)> OnConfirmNumberChange;
    // Asks the clerk (text, kind, buttons; the button pressed): a line over its project's budget.
    std::function<TModalResult(const QString&, TMsgDlgType, TMsgDlgButtons)> OnMessageToUser;

    // Other users' work, heard through the company's database events from ConnectDatabase on
    // (programs without a clerk, and the module's own inner documents, switch IsRegisterEvent
    // off before connecting). Each list a window offers is told when another user changed its
    // records; a value of the document being entered that is gone from its list by then is
    // emptied first (a deleted vendor, charged vendor, term, shipment, warehouse or account; a
    // deleted template gives way to the default one).
    bool IsRegisterEvent = true;
    enum class TLookup { Vendors, Terms, Shipments, Warehouses, Accounts, Templates };
    std::function<void(TLookup)> OnLookupChanged;
    // The payments of the invoice, or of the orders its lines came from, changed: the footer is
    // to be composed again with them.
    std::function<void()> OnSetFooterInfo;
    // The document's own event, one of its items' or one of its expense accounts' came since it
    // was opened (it may be this module's own save); what another user changed is found when
    // the next change begins.
    bool HeaderChangedByOthers() const { return FHeaderStale; }
    bool LinesChangedByOthers() const { return FLinesStale; }
    bool ExpensesChangedByOthers() const { return FExpensesStale; }
    TIBEvents* Events() const { return FEvents; }
    void EventAlert(const QString& eventName);

protected:
    // Refuses a change of a stored document without the right to edit it.
    virtual void CheckEditRight();
    // Refuses a new document without the right to create it.
    virtual void CheckCreateRight();
    // Refuses a change of a vendor's opening-balance bill, which its vendor's card keeps.
    virtual void CheckNotOpeningBalance();

    bool FReceiveItem;
    bool FNextNumberLeftToCaller = false;

private:
    void RegisterInvoiceEvents();
    // Tells the window what the document's discount and expense page offer (see above).
    bool DiscountAllowed() const;
    void ShowDiscountEnabled();
    bool FDiscountAllowedTold = true;
    void ShowExpenseSwitches();
    // What the document's lines took of their items and its expense lines of their accounts, as
    // read when they were first taken in: another user's change of one since stops the save.
    QString ItemStamp(const QString& itemNo);
    QString AccountStamp(const QString& account);
    void NoteAccountStamp(const QString& account);
    bool ItemsChangedByOthers();
    bool AccountsChangedByOthers();
    QHash<QString, QString> FItemStamps;
    QHash<QString, QString> FAccountStamps;
    // The header's and lines' values gone from their lists emptied (see IsRegisterEvent).
    void ClearGoneValues(const QString& eventName);
    // The owing as stored, read when the document opens and when its payments change.
    TIBEvents* FEvents = nullptr;
    bool FHeaderStale = false;
    bool FLinesStale = false;
    bool FExpensesStale = false;
    bool FSaving = false;
    void BeginEdit();
    void SetTaxInvoiceNumber(QString& part, const QString& number);
    void AssignStoredHeader(const TPurchaseInvoiceCopy& stored);
    void AppendStoredLines(const TPurchaseInvoiceCopy& stored);
    void WriteRecurringLink();
    QString Fingerprint(int id);
    void LoadHeader(int id);
    void LoadLines(int id);
    void LoadTax(int taxID, QString& code, Currency& rate, QString& account);
    void LoadItem(TAPInvoiceLine& l);
    TAPInvoiceLine& EditLine(int i);
    bool LineHasReturns(const TAPInvoiceLine& l);
    bool HasReturns();
    void CheckKeptForReturns(const QString& what);
    void ChangeLine(int i, const std::function<void(TAPInvoiceLine&)>& change);
    void CheckQuantityKeepsTaken(const TAPInvoiceLine& l, Currency quantity);
    void CheckExpenseProject(int projectID);
    void PriceLine(TAPInvoiceLine& l);
    int LineWarehouse(const TAPInvoiceLine& l) const;
    bool VendorForeign() const;
    // The cash paid with the invoice in the invoice's currency.
    Currency PaymentInInvoiceTerms();
    void CheckBeforeSave();
    [[noreturn]] void RefuseZeroRate(const std::function<void()>& focus);
    [[noreturn]] void RefuseDiscountOverItems();
    void CheckPayableUsable(const QString& account, int currencyID);
    void CheckPaymentCurrencies(const QString& bankAccount, Currency amount, int vendorCurrency);
    void RefuseUnallocatedTotal(Currency shownTotal);
    Currency CostDiscount() const;
    void CostLines();
    void WriteHeader(bool insert);
    void WriteNumberedHeader();
    void WriteLines();
    void WriteSerialNumbers();
    void WriteLineSerialRows(const TAPInvoiceLine& l);
    TItemList BuildItemRecords();
    void BuildPosting(const TItemList& items);
    void Post();
    void AddExpensesOfBillLines(TJurnalLineList& lines);
    void UpdateReceiptsFromBill();
    void ResaveReceiptReturns();
    void RecalculateOwing();
    void LoadDownPayments(int id);
    Currency DownPaymentLeft(int dpInvoiceID);
    Currency DownPaymentLineLeft(int dpInvoiceID, int dpSeq);
    // What the row's down payment has left for this invoice (its line's, or the whole
    // invoice's).
    Currency DownPaymentRowLeft(const TAPDownPaymentUse& d);
    // The row is to use amount of a down payment that has left: beyond it, the clerk is asked
    // unless he agreed to this amount against no less left; no gives it up silently.
    void CheckDownPaymentOverUse(TAPDownPaymentUse& d, Currency amount, Currency left);
    void CheckDownPaymentUseAllowed() const;
    void TaxDownPaymentUse(TAPDownPaymentUse& d);
    void LockDownPayment(int dpInvoiceID, const QString& number);
    void WriteDownPayments();
    // Down-payment lines and rows (APInvoiceDownPayments.cpp).
    bool HasDownPaymentLines() const;
    bool IsDownPaymentLine(const TAPInvoiceLine& l) const { return l.ItemNo == QLatin1String("-1"); }
    QString DownPaymentAccount(int poID, const QString& orderAccount);
    void CheckDownPaymentLineAllowed();
    void CheckDownPaymentLineEdit(const TAPInvoiceLine& l, Currency quantity, const QString& discount, int deptID,
                                  int projectID);
    Currency UsedByOthers(int seq);
    void CheckStoredDownPaymentLineUsed(int seq);
    void CheckDownPaymentInvoiceTaxesKept();
    void AddDownPaymentRows(int dpInvoiceID, int poID, bool quiet);
    void PriceDownPaymentRow(TAPDownPaymentUse& d) const;
    void RecomputeDownPayments();
    Currency DownPaymentRowsPayment() const;
    void CheckDownPaymentLines();
    QSet<int> DownPaymentOrders() const;
    void RecalculateOrderDownPayments(const QSet<int>& orders);
    Currency ReceiptLineLeft(const TAPInvoiceLine& l, int self);
    void LockReceipts();
    void LockOrder(int poID, const QString& number);
    QSet<int> OrdersOfLines() const;
    void LockOrdersAndCheckReceived();

    int FHomeCurrency = 0;
    int FDefaultWarehouse = 0;
    int FDefaultTemplate = 0;
    std::unique_ptr<TActivityNumber> FNumbering;
    TPost_PI FPoster;
    TPostItem_PI FItemPoster;
    TPurchaseInvoicePosting FPosting;
    TAPInvoiceHeader FHeader;
    std::vector<TAPInvoiceLine> FLines;
    std::vector<TAPExpenseLine> FExpenses;
    std::vector<TAPDownPaymentUse> FDownPayments;
    std::vector<TAPDownPaymentUse> FStoredDownPayments;
    std::vector<TAPInvoiceLine> FStoredLines;
    // Item-history ids whose SNHISTORY rows the serial-number entry worked on in this
    // transaction: the save clears them, a line deleted since included.
    QSet<int> FSerialEntryHistIDs;
    // The last serial number there was when the entry opened: the ones it made and left unused
    // are taken away when it closes.
    int FSerialEntryLastSNID = 0;
    // The taxes of the invoice and of the down payments it uses, with the company's rounding.
    TTaxData FTax;
    TTaxData FDPTax;
    std::unique_ptr<TProjectJobActivities> FProjectJob;
    void AddProjectLines(const std::function<void()>& add);
    void CheckProjectLines();
    // The ratio of the line's unit from the item, unless the line keeps what it has.
    void UpdateUnitRatio(TAPInvoiceLine& l);
    // The rounded taxes handed in by the cut-off over the company's tax rounding.
    void ApplyCutOffTaxes(TTaxData& own, const TTaxData* handed) const;
    bool FIsCutOff = false;
    TTaxData* FTaxCutOff = nullptr;
    TTaxData* FTaxDPCutOff = nullptr;
    bool FIsUpdateRatio = true;
    QString ProjectLineAccount(const TAPInvoiceLine& l);
    QString FOpenedFingerprint;
    // The payable account the document was stored with: suspended since, it stays usable.
    QString FLoadedAPAccount;
    // The save was refused for a total that moved from the one shown.
    bool FTotalMoved = false;
    int FNextSeq = 1;
    int FNextExpenseSeq = 1;
    // The scheduled row the bill was filled from (with FHeader.RecurringID), and whether a refused
    // commit undid its mark, for the next save to mark it again.
    int FRecurringSeq = 0;
    bool FRecurringMarkUndone = false;
    TActivityNumber& Numbering() override { return *FNumbering; }
    void RestoreUncommittedSave(const TAPInvoiceSavedState* kept) override;
};

// A vendor's address as the invoice's vendor list gives it: address line 1, then line 2, city,
// province, zip code and country where present, joined by ", ".
QString PurchaseVendorAddress(TIBSQL& q, int vendorID);

// The vendor of an invoice filled from a purchase order, which brings the order's rate: no
// exchange-rate prompt.
void SetVendorWithoutRatePrompt(TdmAPInvoice& module, int vendorID);

// The purchase invoice module as a program drives it inside its own transaction (the vendor
// card's opening balances): every edit is allowed, and the caller commits or rolls back.
class TdmPIinVendor : public TdmAPInvoice {
public:
    TdmPIinVendor(QObject* owner, TIBDatabase* database, int userID, int invoiceID, TIBTransaction* transaction);
    void SetTransaction(TIBTransaction* transaction);
    // Connects and opens the invoice it was created for (a new one for -1).
    void ConnectDatabase();
    int InitialInvoiceID() const { return FInitialID; }
    // A new invoice's save leaves the series' next number to the caller, who stores it with its
    // own save (the invoice a return without invoice makes).
    void LeaveNextNumberToCaller() { FNextNumberLeftToCaller = true; }

protected:
    void CheckEditRight() override {}
    void CheckCreateRight() override {}
    void CheckNotOpeningBalance() override {}

private:
    int FInitialID;
};

// The list of purchase invoices (or receipts of goods) and the deletion of a whole document.
class TdmAPInvoices : public TDocumentSession {
public:
    TdmAPInvoices(QObject* owner, bool receiveItem, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmAPInvoices() override;

    void ConnectDatabase();
    // Deletes the document with its journal and item history; one commit, or nothing.
    void DeleteInvoice(int apInvoiceID);
    // An invoice a purchase return made goes only with its return, which switches this on.
    bool DeleteFromPR = false;
    // The e-invoice import file of the given purchase invoices, in their order: one "FM" row for
    // each taxable invoice with a tax number. An invoice without a tax date or whose number is
    // not a tax invoice number is left out and named in what this returns.
    QStringList ExportEFaktur(const QString& fileName, const std::vector<int>& apInvoiceIDs);

private:
    void RepriceBilledReceiveItems(TIBSQL& q, const QList<int>& receipts);

    bool FReceiveItem;
    TPost_PI FPoster;
};

// What each line of the purchase orders has received, worked out again from every receipt of
// goods and purchase invoice that took goods in on it (a bill of a receipt takes none), in the
// caller's transaction.
void UpdateOrdersReceived(TIBSQL& q, const QSet<int>& poIDs);

// What a purchase invoice still owes, from its amount, its payments and returns, written into
// its OWING and OWINGDC, with what was paid, discounted, withheld and returned, in the caller's
// transaction.
void RecalculateAPInvoiceOwing(TIBSQL& q, int apInvoiceID);
// The bill's latest payment date (cash paid with it, the payments of the down payments it uses, its
// vendor's payments of it) and the down payments it carries (DPAMOUNT, DPTAX); part of the above.
void WriteAPInvoicePaymentDates(TIBSQL& q, int apInvoiceID);
