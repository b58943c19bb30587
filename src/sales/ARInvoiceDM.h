#pragma once
// The data module of one sales invoice or delivery order: its ARINV header, its ARINVDET lines
// with units, warehouses and serial numbers, the amounts and taxes worked from them, the cash
// taken with the invoice, the lines taken from sales orders and delivery orders, and the save
// that numbers the document, writes its rows and posts its journal and item history in one
// step of the working transaction. A save that fails leaves nothing of
// itself in the database and the document as it was in the module, so that the clerk can
// correct it and save again. A stored document is locked when the clerk first changes it; one
// that another user changed or deleted since it was opened is reloaded (or refused) instead of
// being written over. A module created without a transaction owns one and commits it in
// SaveAndCommit; callers that bring their own transaction commit it themselves.

#include "core/ActivityNumber.h"
#include "core/DocumentSession.h"
#include "core/InvoiceDocument.h"
#include "core/ItemCons.h"
#include "core/InvoiceSavedState.h"
#include "core/UtilityPeriod.h"
#include "core/UtilitySerialNumber.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "posting/SalesInvoicePoster.h"
#include "sales/MasterSales.h"
#include "sales/ProjectBilling.h"
#include "sales/SalesLineCosts.h"
#include "core/TaxData.h"
#include "sales/TaxNumberRange.h"
#include "rtl/ResString.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBTransaction;
class TIBSQL;
class TActivityNumber;
class TRecalculateOwing;
struct TInvoiceLineCopy;
using TSalesInvoiceLineCopy = TInvoiceLineCopy;

// The header as the module holds it. Amounts are in the customer's currency; TAX1AMOUNT and
// TAX2AMOUNT are tax-currency (home) amounts.
struct TARInvoiceHeader : TInvoiceHeaderBase {
    int ARInvoiceID = -1;
    QString InvoiceNo;
    bool DeliveryOrder = false;
    int CustomerID = 0;
    QString TaxFormNumber;         // the tax invoice's number
    QString ARAccount;
    bool CustomerIsTaxable = false;
    Currency Freight;
    QString FreightAccount;
    int ProjectID = 0;
    // project billing: the term billed, the project cost posted with it (invoice currency) and
    // the contract amount when it was billed
    int ProjectPmtSeq = 0;
    Currency CogsAmount;
    Currency ProjectAmount;
    // cash taken with the invoice (Payment, ChequeDate) into this account
    QString DepositTo;
    // worked out by Recompute (its other totals are the module's Sales())
    Currency Owing;
    int GetFromOther = 0;          // 2: a down-payment invoice
    // Where the goods go, as the last order or delivery order copied in gave them (and how:
    // ShipVia, FOB).
    QString ShipTo[5];
    // down payments of earlier down-payment invoices this invoice uses (worked out by Recompute;
    // their sums and their taxes in the invoice's currency are the module's Sales()): their
    // taxes in the tax currency, as computed and rounded, and what they pay of the invoice
    Currency Tax1AmountDP, Tax2AmountDP;
    Currency RoundedTax1DP, RoundedTax2DP;
    Currency DPPayment;
    int RecurringID = 0;           // the recurring schedule that made it
    // The salesman, and terms of payment, from the customer unless chosen; the customer's name and
    // address as the invoice is billed to; the date the goods were shipped; a cash sale.
    int SalesmanID = 0;
    QString BillTo[5];
    bool HasShipDate = false;
    TDateTime ShipDate;
    bool CashSales = false;
    // The tax invoice's code (the part before its number) and date; the cheque that paid the cash
    // taken with the invoice; whether the invoice reached the printer.
    QString TaxFormCode;
    bool HasTaxDate = false;
    TDateTime TaxDate;
    QString ChequeNo;
    bool Printed = false;
    // Made by a sales return: its discount and tax treatment are the return's.
    bool InvFromSR = false;
};

// A down payment this invoice uses: a part of one down-payment line of an earlier down-payment
// invoice (DPID, DPSeq), with that invoice's tax treatment and rate.
struct TARInvoiceDPUse {
    int Seq = 0;
    QString ItemNo = QStringLiteral("-1");
    QString Description;
    Currency Quantity = Currency(1);
    Currency BrutoUnitPrice;       // the amount used, taxes as on the down-payment invoice
    Currency UnitPrice;            // without the taxes it includes
    QString TaxCodes;
    bool InclusiveTax = false;     // of the down-payment invoice
    int SOID = 0;
    int DPID = 0;
    int DPSeq = 0;
    Currency TaxableAmount1, TaxableAmount2;
    // of the down-payment invoice and its line
    QString InvoiceNo;
    Currency Rate = Currency(1);
    Currency FiscalRate = Currency(1);
    bool CustomerIsTaxable = false;
    TDateTime InvoiceDate;
    QString DPAccount;             // the advance account the down payment was received on
    Currency LineAmount;           // the down-payment line's own amount
};

// A serial or batch number leaving stock with a line: one unit of a serial number, or the
// quantity of a batch.
struct TARInvoiceSerial {
    int SNID = 0;
    QString SerialNumber;
    Currency Quantity = Currency(1);
};

// One line as the module holds it (ExtAmount before the invoice's discount).
struct TARInvoiceLine : TInvoiceLineBase {
    Currency Discount;             // the line discount net of included taxes
    std::vector<TARInvoiceSerial> Serials;
    // a line taken from a delivery order: the goods left with it, the invoice bills them
    int DOID = 0;
    int DOSeq = 0;
    int DOItemHistID = 0;
    // a line taken from a sales order
    int SOID = 0;
    int SOSeq = 0;
    // a line taken from a quotation
    int QuoteID = 0;
    int QuoteSeq = 0;
    // a line billing a component a service action on a returned good used
    int ActionActivityID = 0;
    int RMAComponentSeq = 0;
    // a member line of a grouping item: the line number of its group line (0: none)
    int GroupSeq = 0;
    // the date the warranty of what the line sells runs to
    bool HasWarrantyDate = false;
    TDateTime WarrantyDate;
    // from the item, besides its inventory and transit accounts
    QString SalesAccount, CogsAccount, SalesDiscountAccount;
};

namespace ARInvoiceText {
// A change that would take the invoice below what its receipts and returns settle.
extern TResString BELOW_SETTLED;
// A discount formula the invoice cannot work out (a part above 100%, or no number).
extern TResString DISCOUNT_OVER;
// A rate of 0 for the invoice's currency or its tax.
extern TResString ZERO_RATE;
// A person chosen as the customer who is none (or no longer one).
extern TResString NOT_FOUND_OR_SUSPENDED;
// The customer's currency has one receivable account, and it is suspended.
extern TResString ONLY_RECEIVABLE_SUSPENDED;
// A warehouse named on a line of an item that is kept in none.
extern TResString WAREHOUSE_OF_STOCK_ONLY;
// The control quantity of a line taken from a delivery order, which the delivery fixed.
extern TResString QTY_CONTROL_LOCKED;
// Asked before a customer's orders or quotations are offered, where the caller asks first.
extern TResString ASK_SALES_ORDERS;
extern TResString ASK_QUOTATIONS;
} // namespace ARInvoiceText

using TARInvoiceSavedState = TInvoiceSavedState<TARInvoiceHeader, TARInvoiceLine, TARInvoiceDPUse>;

class TdmARInvoice : public TNumberedDocumentSession<TARInvoiceSavedState> {
public:
    TdmARInvoice(QObject* owner, bool deliveryOrder, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmARInvoice() override;

    void ConnectDatabase();
    // Opens a stored document, or a new one for an ID below 0.
    void OpenInvoice(int arInvoiceID);
    bool IsNewDocument() const { return FNew; }
    // A window's new document starts with the customer of the last new one of its kind saved,
    // when the workstation remembers customers (no rate is asked for it).
    bool RememberCustomer = false;
    bool IsDeliveryOrder() const { return FDeliveryOrder; }
    // Something was changed since the document was opened or saved.
    bool IsModified() const { return FModified; }
    const TARInvoiceHeader& Header() const { return FHeader; }
    // The remembered values of the stored invoice in edit and the running totals.
    const TMasterSales& Sales() const { return FSales; }
    // What a stored invoice owes as it was stored: the owing, and "+" with the fiscal owing when
    // there is one ("#,##0.####", "#,###.####"); empty for a new one.
    QString TotalOwing() const;
    // A stored delivery order partly billed ("Partially Invoiced") keeps its number: the invoices
    // name it.
    bool InvoiceNoReadOnly() const { return FDeliveryOrder && !FNew && FDOStatus == 3; }
    // The customer has a first or a second tax (the taxable box is offered for such a customer
    // on an invoice only).
    bool CustomerHasTaxes() const { return FCustomerHasTaxes; }

    // Header fields. A stored document is locked, and checked against what other users did to
    // it since it was opened, on its first change.
    void SetCustomerID(int customerID);
    void SetInvoiceDate(TDateTime date);
    void SetWarehouseID(int warehouseID);
    void SetDescription(const QString& text);
    void SetPurchaseOrderNo(const QString& number);
    // Terms of payment (0: none; the save takes the first term then). An unknown term is refused.
    void SetTermsID(int termID);
    // The salesman (0: none). An unknown or suspended salesman is refused; when the document cannot
    // be changed, OnSalesmanDisplayEmpty is fired before the refusal.
    void SetSalesmanID(int salesmanID);
    // One of the five bill-to lines (0 to 4).
    void SetBillTo(int index, const QString& text);
    void SetShipDate(bool hasDate, TDateTime date);
    void SetCashSales(bool cashSales);
    void SetShipVia(int shipViaID);
    // One of the five ship-to lines (0 to 4), 80 characters at most.
    void SetShipTo(int index, const QString& text);
    // Free on board: "Shipping Point", "Destination" or a text of 20 characters at most.
    void SetFOB(const QString& text);
    // The receivable account of the invoice: one of the customer's currency. A stored invoice
    // whose account changes has its receipts and returns saved again onto it by the save.
    void SetARAccount(const QString& account);
    // A receipt or a return settled part of the stored invoice.
    bool IsSettledByOthers();
    // The printed-form template the document prints on (0: the company's default).
    void SetTemplateID(int templateID);
    // The tax invoice's code (20 characters) and date (none when hasDate is false).
    void SetTaxFormCode(const QString& code);
    void SetTaxDate(bool hasDate, TDateTime date);
    // The cheque that paid the cash taken with the invoice (30 characters).
    void SetChequeNo(const QString& number);
    // Printing. A stored document may go to the printer when it was never printed, or when the
    // clerk has the right to print it again. Printing holds the row until the transaction ends,
    // so that a document another clerk is editing is not printed ("being edited" refusal).
    bool CanPrint(bool reprintRight) const;
    void LockInvoice();
    // Marks the stored document printed and commits.
    void MarkPrinted();
    // The invoice carries a tax: an invoice (not a delivery order) of a taxable customer with a
    // first or second tax that is worked out above 0 or that some line carries.
    bool InvoiceHasTax() const;
    // A delivery order with a line some invoice has not billed whole yet.
    bool HasUninvoicedDOQuantity();
    // The stored document of the same kind after (next) or before this one; 0 when none. The
    // newest stored one when this one is new and `next` is false.
    int NeighbourID(bool next);
    std::function<void()> OnSalesmanDisplayEmpty;
    std::function<void()> OnShipViaDisplayEmpty;
    // Asked when the company uses salesmen and the document has none; false gives up the save.
    std::function<bool(const QString&)> OnConfirmNoSalesman;
    // Asked when a change begins on a stored document whose project is finished since; false
    // leaves the document as it is. Unassigned, nothing is asked.
    std::function<bool(const QString&)> OnConfirmProjectFinished;
    void SetRate(Currency rate);
    // The rate the clerk gives for a foreign currency when the customer is chosen: the fiscal
    // rate follows it unless an earlier invoice of the currency left a fiscal rate.
    void SetCustomerRate(Currency rate);
    void SetFiscalRate(Currency rate);
    void SetInclusiveTax(bool inclusive);
    void SetCustomerIsTaxable(bool taxable);
    void SetTaxes(int tax1ID, int tax2ID);
    void SetCashDiscPC(const QString& formula);
    void SetCashDiscount(Currency amount);
    // An invoice a sales return made keeps the discount and tax treatment the return gave it.
    void CheckNotReturnedInvoice() const;
    void SetFreight(Currency amount, const QString& account);
    void SetProjectID(int projectID);
    // The tax invoice's number; a new taxable invoice's number is checked against the active
    // range of numbers when it is saved (OnAskTaxNumber).
    void SetTaxFormNumber(const QString& number);
    // The tax invoice's number as the window shows it: the invoice number as typed while it
    // stands for the tax invoice's (a customer without a tax registration number), else the
    // header's.
    QString ShownTaxFormNumber() const;
    // Project billing. Choosing a term fills the line that bills it (the project's billing item,
    // or the down-payment item on the down-payment term) at its share of the contract, and
    // proposes the term's budget share as the project cost.
    void SetProjectPmtSeq(int termSeq);
    void SetCogsAmount(Currency amount);
    // The project and the first term the customer has not been billed for (none when all are).
    void SetProjectAndNextTerm(int projectID);
    // The project cost so far from the ledger, purchases and materials, as the invoice's cost.
    void CalculateProjectCOGS();
    const TProjectBilling& ProjectBilling() const { return FProjectBilling; }
    // The cash taken with the invoice, into a bank account; an empty account or zero amount: none.
    // The account must be one of the customer's banks in use without sub-accounts ("%s not found"
    // with "Account '<account>'", or the suspended or parent refusal); the one held stays.
    void SetPayment(const QString& bankAccount, Currency amount, TDateTime chequeDate);
    // The currency of the account the cash is taken into; empty while no amount is taken.
    QString PaymentCurrencyName();
    QString EnteredInvoiceNo;

    // Lines: each setter checks what it is given and recomputes the amounts.
    int LineCount() const { return int(FLines.size()); }
    const TARInvoiceLine& Line(int i) const { return FLines.at(size_t(i)); }
    // The warehouse a line's goods leave from, as its history is written.
    int LineWarehouse(int i) const { return LineWarehouse(Line(i)); }
    // A new line of the item at its first unit; the item's price and tax codes are proposed.
    int AppendLine(const QString& itemNo);
    // A line needs its item ("Item has not been entered").
    static void CheckItemEntered(const QString& itemNo);
    void SetLineQuantity(int i, Currency quantity);
    // The line's control quantity (the company's second measure of goods); a line taken from a
    // delivery order keeps the delivery's share, refused.
    void SetLineQtyControl(int i, Currency quantity);
    // The line's own description in place of the item's (240 characters at most).
    void SetLineDescription(int i, const QString& text);
    void SetLineUnit(int i, const QString& unit);
    void SetLinePrice(int i, Currency bruto);
    void SetLineDiscount(int i, const QString& formula);
    void SetLineTaxCodes(int i, const QString& codes);
    void SetLineWarehouseID(int i, int warehouseID);
    void SetLineDeptID(int i, int deptID);
    // The line's project (0: none); a project that is unknown, suspended, finished or a parent
    // is refused.
    void SetLineProjectID(int i, int projectID);
    // One of the ten custom fields of a line (0 to 9), 80 characters at most.
    void SetLineReserved(int i, int field, const QString& text);
    // The serial or batch numbers the line sells (numbers of its item in stock). They are
    // checked against the line's quantity when the invoice is saved.
    void SetLineSerialNumbers(int i, const std::vector<TARInvoiceSerial>& numbers);
    // The clerk has finished a line of an item with serial numbers (not one a delivery order
    // brought): its numbers are held against its quantity in base units. A forced line without
    // as many tells the clerk through showMessage, opens the entry through showEntry and, still
    // short, tells so and aborts silently ("ERRHAVENOSN": the clerk stays on the line). A line
    // with more numbers than units tells so, opens the entry and aborts; one with fewer, while
    // the company wants a warning, asks whether to complete them: Yes opens the entry and
    // aborts, No takes the line as it is.
    void ValidateLineSerialNumbers(int i, const TSNMessageCallback& showMessage, const TSNEntryCallback& showEntry);
    // A group line goes with its member lines.
    void DeleteLine(int i);

    // Grouping items. A line of a grouping item (type 3) brings its members (the items of its
    // definition that are not suspended) as lines after it, each at the member's quantity per
    // group times the group's quantity, without a price of its own; they follow the group's
    // quantity and go with it (AutomaticInsertGrouping and IgnoreErrorUnitGrouping below).

    // Appends what a delivery order of the customer delivered and no invoice billed yet; the
    // order is held until the transaction ends. An invoice without a customer takes the order's.
    // The invoice takes the delivery order's warehouse (one still in use) and the tax treatment
    // of it and of the sales orders it delivered.
    void CopyDeliveryOrder(int doID);
    // Several delivery orders: one another clerk holds is passed over after OnInformUser told so
    // ("Can not edit! Invoice: %s is being edited"); without OnInformUser it refuses the copy.
    void CopyDeliveryOrders(const std::vector<int>& doIDs);
    // Appends the open lines of a sales order of the customer (what it ordered and no invoice or
    // delivery took yet); the order is held until the transaction ends.
    void CopySalesOrder(int soID);
    // The freight and cash discount of the orders the lines bill, in the share each order's
    // lines bill of it; run after lines are copied and after a line is deleted.
    void TakeFreightAndDiscountFromOrders();
    // Appends the open lines of a quotation of the customer (what neither orders nor invoices
    // took of it yet); the quotation is held until the transaction ends.
    void CopyQuotation(int quoteID);
    // Several quotations or sales orders at once, each as above. They are billed together only
    // at one exchange rate ("Sales order has different exchange rate"), orders with down payment
    // left only on one advance account; when some include taxes and some do not, the clerk is
    // asked (OnConfirmInclusiveTax; unassigned: yes) and no copies nothing; an invoice taking any
    // that includes taxes includes them. The invoice takes their rate, carries taxes exactly when
    // one of them (or a down payment it uses) does, and the last one's taxes.
    void CopyQuotations(const std::vector<int>& quoteIDs);
    void CopySalesOrders(const std::vector<int>& soIDs);
    std::function<bool(const QString&)> OnConfirmInclusiveTax;
    // Asked when open lines of the quotations or orders are of items suspended since (they stay
    // behind); false, or nobody to ask, copies nothing.
    std::function<bool(const QString&)> OnConfirmSuspendedItems;
    // Appends, for each service action on a returned good, the components it used that no invoice
    // billed yet, at the item's price. An action another clerk is editing is passed over after
    // OnInformUser told so; an invoice without a customer takes the returned good's customer.
    void CopyRMAActions(const std::vector<int>& actionIDs);
    std::function<void(const QString&)> OnInformUser;
    // Makes the new invoice the down-payment invoice of a sales order, with the order's taxes.
    void CreateDPInvoiceFromOrder(int soID);
    // A down-payment line for each order: what the order amounts to less what was billed as
    // down payment already, credited to the order's advance account.
    void AddDPLinesForOrders(const std::vector<int>& soIDs);
    // Makes the new invoice a down-payment invoice with these taxes and no order behind it: a
    // program that carries down payments from another company file writes them so, its lines
    // from AppendDPLine.
    void MakeDPInvoice(bool customerIsTaxable, int tax1ID, int tax2ID, bool inclusiveTax);
    // A down-payment line of a down-payment invoice: its amount (taxes as the invoice treats
    // them), tax codes, the advance account it is credited to (the currency's advance account
    // when empty) and the order it is the down payment of (0: none).
    int AppendDPLine(Currency bruto, const QString& taxCodes, const QString& account, int soID);
    // Asked when the down payments billed for an order pass its amount; false gives up the save.
    std::function<bool(const QString&)> OnGetContinueOverDP;
    // Down payments of earlier down-payment invoices used by this invoice. Each down-payment
    // invoice used is held until the transaction ends. An invoice with cash taken into an
    // account uses none.
    // What the orders' down-payment invoices have left, each line in full (orders this invoice
    // already uses are passed over when skipUsed is set).
    void UseDPOfOrders(const std::vector<int>& soIDs, bool skipUsed);
    // What down-payment invoices have left, each line in full.
    void UseDPInvoices(const std::vector<int>& dpInvoiceIDs);
    int DPUseCount() const { return int(FDPUses.size()); }
    const TARInvoiceDPUse& DPUse(int i) const { return FDPUses.at(size_t(i)); }
    // Another amount of a used down payment; more than the down-payment line has left asks
    // OnGetContinueOverDP ("Over DP Used").
    void SetDPUseAmount(int i, Currency amount);
    void DeleteDPUse(int i);
    // What the used down payments pay of the invoice, without their taxes.
    Currency DPPaymentAmount() const;
    // Copies memorized sales invoices, by their numbers, into the invoice: their header values
    // where the invoice has none yet, and their lines. Nothing is taken when one cannot be read.
    void CopyMemorizedDetail(const QStringList& numbers);
    // Stores the saved invoice as a memorized transaction in the working transaction; its ID.
    int MemorizeInvoice(const QString& number, const QString& description, bool isAdministrator);
    // Makes the new invoice the one of a scheduled row of a recurring schedule: its customer, date,
    // description and number, the stored invoice's values and lines over what was there; the row
    // is marked done with this invoice. The schedule is held until the transaction ends.
    void FillFromRecurring(int recurringID, int seq);
    // Set when the number came from a recurring schedule: the next save leaves the number series.
    bool NumberFromRecurring = false;
    // The recurring schedule a new invoice belongs to without being filled from it (a program
    // carrying invoices from another company file keeps the link so); written with the invoice.
    void SetRecurringID(int recurringID) { FHeader.RecurringID = recurringID > 0 ? recurringID : 0; }

private:
    // The scheduled row this new invoice was filled from (marked done in the working transaction).
    int FFilledRecurringID = 0;
    int FFilledRecurringSeq = 0;
    // A refused commit took the row's mark with it: the next save marks it again.
    bool FRecurringMarkUndone = false;

public:

    // The subtotal, discounts, taxes, invoice amount and owing from the lines and header.
    void Recompute();

    // Writes and posts the document in the working transaction; false when there was nothing
    // to save. Every refusal raises its message with nothing stored. commitFollows: the caller
    // commits the transaction at once (or, failing, rolls it back whole), and the save's
    // savepoint is left to end with it.
    bool SaveInvoice(bool commitFollows = false);
    void SaveAndCommit();
    // SaveAndCommit, then a new document (the clerk's save and new): the saved document's
    // stamp is not read back, the module leaves it.
    void SaveAndCommitThenNew();
    // Forgets what was changed: the stored document as committed, or a new one.
    void Cancel();

    // The journal the last save posted (or would post), for reading back.
    const TSalesInvoicePosting& LastPosting() const { return FPosting; }

    // Stock is checked at save when the company does not let warehouse quantities go below 0.
    bool CheckStockAtSave = true;

    // Switches of the programs that drive the module without a clerk (period end, data
    // upgrades, the cut-off and transfer of a company file, the sales return).
    //
    // Journal only: PostInvoiceJournal posts the journal of the stored document again as it
    // stands, its stock lines at the cost their item history rows left at, and takes a suspended
    // account; the document's rows, its item history and the stock stay as they are. Every
    // SaveInvoice clears it.
    bool SaveJournalOnly() const { return FSaveJournalOnly; }
    void SetSaveJournalOnly(bool value) { FSaveJournalOnly = value; }
    // Posts the journal of the opened, stored and unchanged document again in the working
    // transaction (holding the document's row until the transaction ends); nothing else is
    // written. The journal replaces the one the document had.
    void PostInvoiceJournal();
    // Writes the opened, stored document again as it stands (its rows, item history, journal
    // and owing worked out afresh), in the working transaction: the data upgrade's re-saving.
    void RepostAsStored();
    // Taxes handed in by a program that copies documents from another company file: with both
    // set, the rounded taxes of the invoice and of its down payments are theirs in place of the
    // company's tax rounding (the invoice's amount and journal follow). Not owned; null: none.
    TTaxData* TaxCutOff() const { return FTaxCutOff; }
    void SetTaxCutOff(TTaxData* value);
    TTaxData* TaxDPCutOff() const { return FTaxDPCutOff; }
    void SetTaxDPCutOff(TTaxData* value);
    // A line keeps the unit ratio it is given (SetLineUnitRatio) when it changes; off, every
    // change of a line takes the ratio of its unit from the item again, as the unit's choice did.
    bool IgnoreUpdateRatio() const { return FIgnoreUpdateRatio; }
    void SetIgnoreUpdateRatio(bool value) { FIgnoreUpdateRatio = value; }
    // The unit ratio of line i as another company file kept it; it stays only while
    // IgnoreUpdateRatio is on. A ratio of 0 or below is refused.
    void SetLineUnitRatio(int i, Currency ratio);
    // Expanding a group item: a member unit the item does not have is taken as the item's first
    // unit (else refused).
    bool IgnoreErrorUnitGrouping() const { return FIgnoreErrorUnitGrouping; }
    void SetIgnoreErrorUnitGrouping(bool value) { FIgnoreErrorUnitGrouping = value; }
    // How the members of a group line the module fills (memorized, recurring) are inserted: 0 not
    // by the module, 1 or 2 at the save; 2 also makes a group line the clerk enters wait for its
    // members until the save.
    int AutomaticInsertGrouping() const { return FAutomaticInsertGrouping; }
    void SetAutomaticInsertGrouping(int value) { FAutomaticInsertGrouping = value; }
    // A sales return creates or changes the invoice it is carried by: the clerk's rights to
    // create and edit invoices are not asked, and an invoice a return made may change.
    bool IsUpdateFromSR() const { return FIsUpdateFromSR; }
    void SetIsUpdateFromSR(bool value) { FIsUpdateFromSR = value; }
    std::function<void(const QString&)> OnSetCaptionForm;
    // Asked, for a clerk with the right to pass the customer's credit limit, whether to save an
    // invoice over it; false gives up the save. Unassigned, such a clerk's invoice is saved.
    std::function<bool(const QString&)> OnConfirmOverLimit;
    // Asked, where stock may go below zero, whether to sell an item beyond what its warehouse
    // holds; false gives up the save. Unassigned, the sale goes on.
    std::function<bool(const QString&)> OnConfirmStockShortage;
    // Asked when a grouping item the clerk enters has suspended members (they are left out);
    // false gives the line up. Unassigned, the line goes on.
    std::function<bool(const QString&)> OnConfirmSuspendedMembers;
    // Fired before the lines of a customer's opening-balance invoice are refused a change; only
    // a module with it assigned (a window's) refuses them.
    std::function<void()> OnFocusInvoiceNo;
    // Asked under the workstation's under-cost warning whether to sell a line below what it
    // costs; true goes on. Ticking the box (the second argument) switches the warning off for
    // the workstation. Unassigned, the line goes on.
    std::function<bool(const QString&, bool&)> OnConfirmUnderCost;
    // Asked when a new line would take its item's discount: whether the window shows the lines'
    // discounts. An invoice whose window hides them takes none (a delivery order keeps it, for the
    // invoice that bills it). Unassigned: shown.
    std::function<bool()> OnDiscountColumnShown;
    // Off for callers that write documents unattended (imports): no line is held against its cost.
    bool CheckUnderCostEnabled = true;
    // Asked before a proposed number that another clerk took meanwhile is replaced; true accepts.
    std::function<bool(const QString&, const QString&)> OnConfirmNumberChange;
    // Asked when the tax invoice's number lies outside the active range: whether to take the
    // range's first number, or to go on when no range is left. Unassigned: the number is kept.
    TTaxRangeQuestion OnAskTaxNumber;
    // Asked when another taxable invoice carries the tax number (the whole question); true keeps
    // the number. Unassigned, the number is not checked against the others.
    std::function<bool(const QString&)> OnGetContinueTaxNoIsSame;
    // The tax number is to be corrected: the clerk's attention goes to it.
    std::function<void()> OnFocusTaxInvNo;
    // Asked to put the cursor on the project cost when the save refuses a cost without its billing line.
    std::function<void()> OnFocusCOGSAmount;

    // Other users' work, heard through the company's database events from ConnectDatabase on
    // (programs without a clerk switch IsRegisterEvent off before connecting). Each list a
    // window offers is told when another user changed its records; a value of the document
    // being entered that is gone from its list by then is emptied first (a deleted customer,
    // term, shipment, warehouse or account, a deleted or suspended salesman; a deleted template
    // gives way to the default one).
    bool IsRegisterEvent = true;
    enum class TLookup { Customers, Salesmen, Terms, Shipments, Warehouses, Accounts, Templates, Projects,
                         Settlements, Company };
    std::function<void(TLookup)> OnLookupChanged;
    // The footer is to be composed again; reload: the receipts and returns are read again.
    std::function<void(bool reload)> OnRefreshFooter;
    // The document's own event, or one of its items', came since it was opened (it may be this
    // module's own save); what another user changed is found when the next change begins.
    bool HeaderChangedByOthers() const { return FHeaderStale; }
    bool LinesChangedByOthers() const { return FLinesStale; }
    TIBEvents* Events() const { return FEvents; }
    void EventAlert(const QString& eventName);

private:
    void RegisterInvoiceEvents();
    // The header's and lines' values gone from their lists emptied (see IsRegisterEvent).
    void ClearGoneValues(const QString& eventName);
    TIBEvents* FEvents = nullptr;
    bool FHeaderStale = false;
    bool FLinesStale = false;
    // The freight and cash discount are the orders' (lines were taken from orders): they leave
    // with the last such line.
    bool FFreightFromOrders = false;
    bool FSaving = false;
    void BeginEdit();
    // Refuses another customer for an invoice a receipt or a return settles.
    void CheckCustomerChangeable(TIBSQL& q);
    QString Fingerprint(int arInvoiceID);
    void LoadHeader(int arInvoiceID);
    void LoadLines(int arInvoiceID);
    void LoadTax(int taxID, QString& code, Currency& rate, QString& account);
    // withReserved: the item's custom fields too (a line just entered), in the same read.
    void LoadItem(TARInvoiceLine& l, bool withReserved = false);
    TARInvoiceLine& EditLine(int i);
    // Applies a change to a line and prices it again; a change the amounts refuse leaves the line
    // and the totals as they were.
    void ChangeLine(int i, const std::function<void(TARInvoiceLine&)>& change);
    void PriceLine(TARInvoiceLine& l);
    // Every line priced again under the header as changed and the totals worked anew; totals
    // beyond what an amount holds put the header and the lines back as they were and are refused
    // with the 15-digit limit.
    void RepriceAllLines(const TARInvoiceHeader& headerBefore);
    int LineWarehouse(const TARInvoiceLine& l) const;
    void CheckWarehouse(int warehouseID);
    void LoadProjectAmount(bool withAmount);
    void FillTermLine();
    void CheckProjectBilling();
    void LockProjectTerm();
    void CheckBeforeSave();
    // What a save checks against that other users may change, read in one call when the save
    // starts: whether the stock lines' warehouses exist, the first term, the customer's credit
    // limit, the date's period check and the company's costing method.
    struct TSaveFacts {
        bool WarehousesExist = true;
        int FirstTerm = 0;
        Currency CreditLimit;
        // The customer's days of credit (0: none) and its name for the message of an overdue invoice.
        int CreditLimitDays = 0;
        QString CustomerName;
        bool CustomerExists = true;
        int LastCustomer = 0;      // the customer remembered for the kind's module
        TPeriodCheck Period;
        QString CostingMethod;
        // Whether the save moves the company's default period on (read with the rest; taken by
        // the save's step that moves it).
        std::optional<bool> DefaultPeriodMoves;
    };
    TSaveFacts ReadSaveFacts(const std::vector<int>& warehouses);
    void CheckOverdueInvoices();
    void CheckCreditLimit(Currency limit);
    // An over-limit text refuses the save of a clerk without the right to pass the credit
    // checks; a clerk with it is asked, and no gives the save up.
    void RefuseOrAskOverLimit(const QString& text);
    void CheckPaymentAmount();
    void CheckPaymentAccount(const QString& account);
    // The receipts and returns of the stored invoice saved again (its receivable account changed).
    void ResaveReceipts();
    void ResaveReturns();
    Currency PaymentInInvoiceTerms();
    void HoldTaxNumbers();
    // A new taxable invoice to a customer with a tax registration number is offered the next
    // number of the active range of tax numbers; the save draws it for good (DrawTaxNumber) while
    // the numbers are held, and stores the one after it as the next number.
    void ProposeTaxNumber(TIBSQL& q, int customerID);
    void DrawTaxNumber();
    bool TaxNumberIsProposed() const;
    bool CustomerHasTaxID(TIBSQL& q, int customerID);
    QString TaxFormCodeFor(TIBSQL& q, int customerID);
    void CheckTaxNumberNotUsed();
    QString FProposedTaxNo;
    // The number shown was offered by the numbering of tax numbers (empty: none was left); it
    // stands for the invoice's own number (a customer without a tax registration number, or a
    // numbering that gave none).
    bool FTaxNumberOffered = false;
    bool FTaxNoFollowsInvoiceNo = false;
    bool FTaxNumberDrawn = false;
    // The save gave the tax invoice the invoice's own number: no range is checked against it.
    bool FTaxNoIsInvoiceNo = false;
    void LockItems();
    void CheckStock();
    void CheckUnderCost();
    void ConfirmSuspendedMembers(const QString& groupNo);
    void CheckNotOpeningBalance();
    void CheckFreightAccount(const QString& account);
    void CheckItemOfNewLine(const QString& itemNo);
    void TakeItemDefaults(TARInvoiceLine& l);
    void TakeItemWarehouse(TARInvoiceLine& l);
    std::optional<bool> FOpeningBalance;
    void CheckLineDepartments();
    void CheckLineAccountsCurrency();
    Currency LineCostInHome(TIBSQL& q, const TARInvoiceLine& l);
    // How many of the lines take a new number of the item history.
    int NewHistoryLines() const;
    void CheckReturnedLines();
    // What the invoice's receipts and returns settle beyond what it amounts to, per owing
    // (the invoice's own currency, the tax part kept apart), as its row holds it now.
    struct TSettledBeyond {
        Currency Settled, SettledTax;   // what receipts, returns, cash and down payments cover
        Currency Beyond, BeyondTax;     // how far that passes the amount (0 while within it)
    };
    TSettledBeyond SettledBeyondAmount();
    void CheckSettledWithinAmount(const TSettledBeyond& before);
    void WriteHeader(bool insert);
    void WriteNumberedHeader();
    void WriteLines();
    // What each line sells a unit for: ITEMCOST, and ITEMCOSTBASE in rupiah.
    std::vector<TSalesLineCost> LineCosts();
    void WriteSerialNumbers();
    // What of a delivery-order line is left to bill, without this invoice's line `self`.
    Currency DOOutstanding(const TARInvoiceLine& l, int self);
    void CheckDOQuantity(const TARInvoiceLine& l, int self);
    // What is left of a source once the invoice's other lines (not `self`) that bill the same
    // source are taken off it, in base units.
    Currency LeftAfterOtherLines(Currency left, int self,
                                 const std::function<bool(const TARInvoiceLine&)>& billsTheSame) const;
    // A line that bills more than is left of its source is refused with what is left, in its unit.
    static void RefuseOverLeft(const TARInvoiceLine& l, Currency left);
    // What of a service action's component is left to bill, without this invoice's line `self`.
    Currency RMAOutstanding(const TARInvoiceLine& l, int self);
    void CheckRMAQuantity(const TARInvoiceLine& l, int self);
    void LockRMAComponents();
    // The customer of the saved new document as the last one of the kind's module (4 invoice,
    // 18 delivery order), where it is not already.
    void KeepLastCustomer();
    void TakeRememberedCustomer();
    void RememberStored();
    int LastCustomerModule() const { return FDeliveryOrder ? 18 : 4; }
    // The checks and the included-tax question of quotations (orders false) or orders copied
    // together.
    // True when the invoice is to include taxes after the copy.
    bool TakeSourcesTogether(const std::vector<int>& ids, bool orders);
    // The header values of the quotations or orders copied together.
    void TakeSourcesHeader(const std::vector<int>& ids, bool orders, bool inclusive);
    // The lines of one delivery order, and the header values of the delivery orders billed.
    void CopyDeliveryOrderLines(int doID);
    void TakeDeliveryHeader(const std::vector<int>& doIDs);
    void LockDeliveryOrders();
    void LockSalesOrders();
    // Holds a sales order until the transaction ends; one another clerk holds is refused with
    // its number.
    void LockSalesOrder(TIBSQL& q, int soID);
    // The delivery orders the removed lines give back to, and the quotations the lines take
    // from or give back to: the save rewrites what was billed of their lines.
    void LockGivenBackDocuments();
    // The ship-to lines, shipment method, free-on-board text (and, from an order, the
    // customer's purchase order number) of a sales order or delivery order copied in.
    void TakeShipping(int id, bool fromOrder);
    void TakeSourceCustomer(int customer);
    // The customer's terms, salesman (when the company uses salesmen) and bill-to lines.
    // The terms, salesman, bill-to address and cash discount of the customer, from the row the
    // statement holds (those columns from first on).
    void TakeCustomerDefaults(TIBSQL& q, int first);
    Currency SOOutstanding(const TARInvoiceLine& l);
    // Once the orders are held: no order line gives more than it has left, counting what other
    // clerks committed meanwhile.
    void CheckOrderQuantities();
    void LoadQuotationLinks();
    // The quotation each line came from, and what was taken of those quotations.
    void WriteQuotationLinks();
    void RecalculateOrderDownPayments();
    void CheckDownPaymentLines();
    void MarkDPInvoice(bool customerIsTaxable, int tax1ID, int tax2ID, bool inclusiveTax);
    TARInvoiceLine MakeDPLine(Currency bruto, const QString& taxCodes, const QString& account, int soID);
    void LoadDPUses(int arInvoiceID);
    // The down-payment invoice is held at once unless holdNow is false (then at save).
    void AddDPRowsFromDPInvoice(int dpInvoiceID, int soID, Currency percentage, int paymentSeq, bool holdNow = true);
    void LockDPInvoice(int dpInvoiceID, const QString& number);
    void PriceDPUse(TARInvoiceDPUse& d) const;
    Currency DPLeft(int dpID, int dpSeq);
    void CheckDPUseAllowed();
    void CheckDPUseAmount(const TARInvoiceDPUse& d);
    void RecomputeDownPayments();
    void UseProjectDownPayment();
    void WriteDPUses();
    void AddDPUsesToPosting();
    void UseDPOfDeliveredOrders(int doID);
    // groupContext: the line number of the group line the stored lines that follow belong to
    // (-1: none), carried from one stored line to the next.
    void InsertStoredLine(const TSalesInvoiceLineCopy& stored, int& groupContext);
    // A new line of the item; a grouping item's members come at once when the clerk entered it
    // (unless they wait for the save), and at the save for a line filled in by the module when
    // AutomaticInsertGrouping asks for them.
    int AppendLineOf(const QString& itemNo, bool byClerk);
    // The member lines of the group line at groupIndex: added after it from its definition, or
    // the ones it has set to the definition's quantities.
    void InsertGroupComponents(int groupIndex);
    // The member lines of a group line taken from an order or a delivery follow its quantity.
    void ComponentsFollowGroup(int groupIndex, Currency quantityBefore);
    // The member lines of a group line take its department and project.
    void MembersTakeGroupAnalysis(int groupIndex);
    // One past the last member line of the group line at groupIndex.
    size_t GroupEnd(int groupIndex) const;
    // The group lines waiting for their members get them (before the save's checks).
    void InsertPendingGroups();
    // The ratio of one of the item's units (0: the item has no such unit).
    // A line copied from a document's line sourceSeq: a member of a group line copied before
    // belongs to that group's new line; a group line is remembered for its members.
    static void MapCopiedGroup(std::map<int, int>& groups, TARInvoiceLine& l, int sourceSeq, int sourceGroupSeq);
    // The group lines entered that wait for their members (line numbers).
    std::vector<int> FGroupSeqs;
    void WriteRecurringLink();
    // A down-payment invoice (or one of its lines) later invoices used.
    bool DPInvoiceUsed(int seq);
    void CheckDPLineNotUsed(const TARInvoiceLine& l);
    // The stored numbers of line i that are not in kept may leave it: none was taken back by a
    // sales return of the line; with the line itself going, none may leave its number's stock
    // below nothing.
    void CheckLineSerialNumbersRemovable(int i, const std::vector<TARInvoiceSerial>& kept, bool lineGoes);
    // What sales returns of this invoice took back from its line seq, in base units.
    Currency ReturnedBaseQuantity(int seq);
    // A stored line's base quantity may not fall below what its returns took back.
    void CheckReturnedQuantity(const TARInvoiceLine& l, Currency quantity);
    void CheckDPInvoiceTaxesKept(bool changing);
    void CheckDPLinesCoverTheirUse();
    Currency DOLineCost(const TARInvoiceLine& l, Currency baseQty);
    void LoadSerialNumbers();
    // The parts of one read of the stock lines' costs (as of the invoice date, each without its
    // own earlier row), a hundred lines from the first given on, and with the first hundred the
    // kinds of the accounts their costs go to; More when lines are left for another read.
    struct TCostRead {
        std::vector<size_t> Lines;
        QStringList Accounts;
        QStringList Parts;
        QVariantList Values;
        bool More = false;
    };
    // withCosts false: the accounts' kinds alone.
    TCostRead CostReadOf(size_t first, bool withCosts = true) const;
    // The read's results from column offset on: the costs by line, the accounts' kinds known.
    std::map<size_t, Currency> TakeCosts(TIBSQL& q, int offset, const TCostRead& read);
    TItemList BuildItemRecords();
    void BuildPosting(const TItemList& items);
    void Post();
    // The journal of the posting built from the item records.
    void PostJournal(const TItemList& items);
    QString ReceivableOfCurrency(TIBSQL& q, int currencyID);
    // What base quantity of an item costs at the cost the item history row left at (its
    // average cost, or under FIFO its own cost for its quantity).
    Currency StoredHistoryCost(int itemHistID, Currency baseQty);
    // The taxes handed in over those of the company's tax rounding, when both are.
    void ApplyCutOffTaxes(TTaxData& own, const TTaxData* handed) const;
    // The ratio of the line's unit from the item, unless the line keeps what it was given.
    void UpdateUnitRatio(TARInvoiceLine& l);

    bool FSaveJournalOnly = false;
    TTaxData* FTaxCutOff = nullptr;
    // The taxes an invoice made of other invoices' lines was stored with: its taxes are not
    // figured again from its lines.
    Currency FStoredTax1Amount, FStoredTax2Amount;
    // The owing of the stored invoice, home and fiscal, as stored.
    Currency FStoredOwing, FStoredOwingDC;
    int FDOStatus = 0;
    bool FCustomerHasTaxes = false;
    // The invoice became a down-payment invoice by its keyed down-payment line.
    bool FDPInvoiceByLine = false;
    TTaxData* FTaxDPCutOff = nullptr;
    bool FIgnoreUpdateRatio = false;
    // The item of the line LoadItem read last.
    TInfo_Item FItemInfo;
    bool FIgnoreErrorUnitGrouping = false;
    int FAutomaticInsertGrouping = 0;
    bool FIsUpdateFromSR = false;

    bool FDeliveryOrder;
    int FHomeCurrency = 0;
    int FDefaultWarehouse = 0;
    int FDefaultTemplate = 0;
    bool FRightOverLimit = false;
    std::unique_ptr<TActivityNumber> FNumbering;
    TPost_SI FPoster;
    TPost_SO FOrderPoster;
    TPostItem_SI FItemPoster;
    TSalesLineCosts FLineCosts{FItemPoster};   // the lines' sale values, worked out at every save
    TSaveFacts FSaveFacts;
    QHash<QString, bool> FKnownProfitAndLoss;   // read with the save's costs
    int FTakenHistoryIDs = 0;   // the first of the new lines' history numbers the stock check took
    // The costs of the stock lines (by line) the stock check read with its first read, when it did.
    std::optional<std::map<size_t, Currency>> FTakenCosts;
    // The currency's default receivable account the stock check read with its first read (empty:
    // none), for the posting's check of it; unset when the save did not read it.
    std::optional<QString> FReadReceivableDefault;
    TSalesInvoicePosting FPosting;
    TProjectBilling FProjectBilling;
    TTaxData FInvoiceTax;
    std::unique_ptr<TRecalculateOwing> FOwing;
    TARInvoiceHeader FHeader;
    // Cleared for a new invoice; see RememberStored and Recompute.
    TMasterSales FSales;
    std::vector<TARInvoiceLine> FLines;
    // The lines as stored when the document was opened: the old side of the item records.
    std::vector<TARInvoiceLine> FStoredLines;
    // The down payments used, now and as stored when the document was opened.
    std::vector<TARInvoiceDPUse> FDPUses;
    std::vector<TARInvoiceDPUse> FStoredDPUses;
    TTaxData FDPTax;
    QString FOpenedFingerprint;
    // The receivable account the stored document was posted to (empty for a new one): it may stay
    // chosen once suspended.
    QString FOldARAccount;
    // The fiscal rate the last invoice of the customer's currency left (0: none), read when the
    // customer was chosen.
    Currency FLastFiscalRate;
    // A tax of the stored invoice went into a tax return: its tax date no longer follows its date.
    bool FTaxReported = false;
    // The proposed number is one an undone save chose: the series may have gone past it since.
    bool FProposalFromUndoneSave = false;
    int FNextSeq = 1;
    // The save in progress is followed by a new document: no stamp of the saved one is read.
    bool FLeavingAfterSave = false;
    TActivityNumber& Numbering() override { return *FNumbering; }
    void RestoreUncommittedSave(const TARInvoiceSavedState* kept) override;
};

// The list of sales invoices (or delivery orders) and the deletion of a whole document.
class TdmARInvoices : public TDocumentSession {
public:
    TdmARInvoices(QObject* owner, bool deliveryOrder, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmARInvoices() override;

    struct Row {
        int ARInvoiceID = 0;
        QString InvoiceNo;
        TDateTime InvoiceDate;
        QString CustomerName;
        QString Description;
        Currency InvoiceAmount;
        Currency Owing;
    };

    void ConnectDatabase();
    void Refresh();
    const std::vector<Row>& Rows() const { return FRows; }
    // Deletes the document with its journal and item history and records the deletion; one
    // commit, or nothing. False when the list has no such document.
    bool DeleteInvoice(int arInvoiceID);
    // The e-invoice import file of output VAT for the invoices given: the FK row of each taxable
    // invoice with a tax invoice number, its buyer's LT row when asked, and its OF rows. Gives
    // the invoices left out because a cash discount had no items to be shared by, one message
    // each. The file is written whole or not at all.
    QStringList ExportEFaktur(const QString& fileName, const std::vector<int>& arInvoiceIDs, bool counterparts);

    std::function<void()> OnRefresh;

    // ---- the browse list of the list window
    // What narrows the list; every value is bound to the statement, none is written into it.
    struct ListFilter {
        TDateTime StartDate, EndDate;
        int CustomerID = -1;       // -1: every customer
        int CurrencyID = -1;       // -1: every currency (the customer's)
        bool Outstanding = false;  // invoices still owing; deliveries not wholly invoiced
    };
    // The list query: seven lines, line 5 the condition and line 6 the order the list's grid
    // rewrites when the clerk sorts.
    TIBDataSet qryARInv;
    TIBSQL sqlMisc;
    // Told of the kind's own event only ("AR_INVOICE" or "DO_INVOICE"); the list window takes
    // it over and marks itself stale.
    TIBEvents* IBEvents1 = nullptr;
    // Followed by the module itself (made after IBEvents1, which the window takes over): another
    // user's receipt ("AR_PAYMENT") tells OnRefreshPayments, a sales return ("AR_REFUND")
    // OnRefreshCMHist, and the company ("COMPANY") has the home currency read again.
    TIBEvents* IBEventsOther = nullptr;
    std::function<void()> OnRefreshPayments;
    std::function<void()> OnRefreshCMHist;
    bool IsRegisterEvent = true;
    // The number format of the list's amount texts.
    QString CurrFormat;
    std::function<void()> OnGetMinMaxDate;

    bool DeliveryOrder() const { return FDeliveryOrder; }
    // Binds the list query and the statement to the module's transaction, registers the event.
    void ConnectList();
    // Line 5 of the list from the filter, then the list opened again.
    void OpenList(const ListFilter& filter);
    // The first and last document date of the kind; false when there is none.
    bool MinMaxDates(TDateTime& first, TDateTime& last);
    // The customers and currencies the filter combos offer: (name, id) in the list's order.
    std::vector<std::pair<QString, int>> Customers();
    std::vector<std::pair<QString, int>> Currencies();
    // Whether the user holds the right of the USERS column.
    bool UserHasRight(const QString& column);

    // The home currency the amount texts are told by.
    int HomeCurrency() const { return FHomeCurrency; }

private:
    void OtherEventAlert(const QString& eventName);
    void CalcListFields(TDataSet* ds);
    QString AmountText(TDataSet* ds, const char* amount, const char* tax, bool homeCurrency) const;

    bool FDeliveryOrder;
    TPost_SI FPoster;
    std::vector<Row> FRows;
    ListFilter FFilter;
    int FHomeCurrency = -1;
};
