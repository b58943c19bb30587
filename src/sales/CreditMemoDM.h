#pragma once
// The data module of one sales return: goods a customer sends back against a sales invoice or
// delivery order. It holds the ARREFUND header and its ARREFDET lines, takes lines over from
// the lines of the returned document (never more than was sold there less what earlier returns
// took back), works out the amounts and the two taxes in proportion to what comes back, and
// saves: numbers the return, writes its rows, posts its journal and its item history (the goods
// come back into stock at the cost their sale took them out at) and recalculates what the
// returned invoice still owes, in one step of the working transaction. A save that fails leaves
// nothing of itself in the database and the return as it was in the module.
//
// The returned document is held (a dummy update of its row) from the moment it is chosen until
// the transaction ends, so a second clerk returning against the same invoice is refused at once
// instead of both returning the same goods; the quantities are checked again at save against
// what is committed.

#include "core/ActivityNumber.h"
#include "core/ReturnDocument.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "posting/ReturnSession.h"
#include "posting/SalesReturnPoster.h"
#include "sales/SalesLineCosts.h"
#include "core/TaxData.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBTransaction;
class TIBSQL;
class TActivityNumber;
class TRecalculateOwing;

struct TCreditMemoHeader : TReturnHeaderBase {
    int ARRefundID = -1;
    int CustomerID = 0;
    int ARInvoiceID = 0;           // the sales invoice or delivery order returned against
    // A return without invoice: saving makes a sales invoice of no value to carry it (its
    // ARInvoiceID then), with the receivable account chosen for the return.
    bool WithoutSI = false;
    QString InvNoNone;             // the carrying invoice's number; empty: the return's own
    bool SourceIsDO = false;       // a delivery order: prices are 0, cost comes off goods in transit
    QString ARAccount;             // the receivable account of the returned invoice
    int SalesmanID = 0;
    Currency Rate = Currency(1);
    Currency FiscalRate = Currency(1);
    bool CustomerIsTaxable = false;
    int Tax1ID = 0, Tax2ID = 0;
    QString Tax1Code, Tax2Code;
    Currency Tax1Rate, Tax2Rate;
    QString Tax1Account, Tax2Account;
    // The cash discount of the return. Unless the clerk typed one, it is the returned invoice's
    // cash discount in the share of the invoice's lines that comes back.
    Currency CashDiscount;
    bool CashDiscountTyped = false;
    QString CashDiscPC;            // a formula the clerk typed for it (empty: an amount or the share)
    Currency SourceCashDiscount;   // the invoice's own
    QString SourceCashDiscPC;      // the invoice's formula of it (empty: a typed amount)
    Currency SourceLineTotal;      // the invoice's lines after their discounts
    // worked out by Recompute, with the amounts
    Currency Subtotal;
    Currency FromSourceTotal;      // the lines that refer to a line of the invoice
    Currency DiscountTax1, DiscountTax2;
    // A tax of the stored return was reported already: its tax date no longer follows its date.
    bool TaxReported = false;
};

// A serial or batch number a line brings back into stock.
struct TCreditMemoSerial {
    int SNID = 0;
    QString SerialNumber;
    Currency Quantity = Currency(1);
};

struct TCreditMemoLine : TReturnLineBase {
    Currency BruttoUnitPrice;      // as entered (or taken from the invoice)
    QString ItemDiscPC;
    Currency Amount;               // quantity x price less the line discount
    Currency DiscountValue;        // the line discount net of included taxes
    Currency DiscountTax;          // the taxes the line discount includes
    int InvDO = 0;                 // the returned document (0: a free line)
    QString DeptNo, ProjectNo, WarehouseName;   // as the grid shows them
    Currency UnitCost;             // per base unit, worked out at save
    // From a delivery: what the delivery took its goods out at, TransitCost for TransitQuantity
    // base units (the delivery row's whole cost and quantity under first in, first out; one unit's
    // average cost for 1 under average costing).
    Currency TransitCost, TransitQuantity;
    // A member line of a grouped item: the grouped line's Seq.
    int GroupSeq = 0;
    // The free fields of the line: the sold line's, or for a free line the item's.
    std::array<QString, 10> Reserved;
    std::vector<TCreditMemoSerial> Serials;
    // from the item
    QString InventoryAccount, DiscountAccount, TransitAccount;
};

// A line of the returned document that can still come back (its quantity: what was sold).
using TCreditMemoSourceLine = TReturnSourceLine;

using TCreditMemoSavedState = TReturnSavedState<TCreditMemoHeader, TCreditMemoLine>;

class TdmCreditMemo : public TReturnSession<TCreditMemoSavedState, TCreditMemoHeader, TCreditMemoLine> {
public:
    TdmCreditMemo(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmCreditMemo() override;

    void ConnectDatabase();
    // Opens a stored return, or a new one for an ID below 0.
    void OpenReturn(int arRefundID) override;
    // The user may see the financial reports (the return's journal among them).
    bool MayViewJournal() const { return FRightJournal; }
    // The cash-discount formula the return shows: the one the clerk typed, else, while the
    // discount is the invoice's share, the invoice's own (empty when it was a typed amount).
    QString ShownCashDiscPC() const;

    // Header. The customer cannot change while an invoice is chosen; the invoice cannot change
    // while the return has lines.
    void SetCustomerID(int customerID);
    // Chooses the sales invoice or delivery order returned against (0: none) and holds it.
    void SetInvoiceID(int arInvoiceID);
    void SetInvoiceDate(TDateTime date);
    void SetWarehouseID(int warehouseID);
    void SetSalesmanID(int salesmanID);
    void SetTemplateID(int templateID);
    void SetTaxNo(const QString& number);
    // The tax document's date (it follows the return's date until set apart).
    void SetTaxDate(TDateTime date);
    // The customer by number; refused with "%s not found" when no customer has it.
    void SetCustomerNo(const QString& number);
    QString CustomerNo();
    // The customer's address on one line.
    QString CustomerAddress();
    // A return without invoice (true) or against one (false); refused while the return has lines.
    void SetWithoutSI(bool withoutSI);
    // The receivable accounts a return without invoice may credit (the customer's currency).
    std::vector<std::pair<QString, QString>> ARAccountChoices();
    QString ARAccountForSI() const { return FHeader.ARAccount; }
    void SetARAccountForSI(const QString& account);
    // The number the carrying invoice of a return without invoice takes (empty: the return's own).
    void SetCarryingInvoiceNo(const QString& number);
    // The rates of a return without invoice (refused for one against an invoice).
    void SetRate(Currency rate);
    void SetFiscalRate(Currency rate);
    // The tax switches; every line is priced again.
    void SetCustomerIsTaxable(bool taxable);
    void SetInclusiveTax(bool inclusive);
    // The cash discount typed by the clerk; below 0 goes back to the invoice's share.
    void SetCashDiscount(Currency amount);
    // The cash discount as a formula over the lines' total (refused beyond 100%); empty: none.
    void SetCashDiscPC(const QString& formula);

    // The customer's sales invoices and delivery orders that can be returned against.
    struct TInvoiceChoice {
        int ARInvoiceID = 0;
        QString InvoiceNo;
        TDateTime InvoiceDate;
        bool DeliveryOrder = false;
    };
    std::vector<TInvoiceChoice> InvoiceChoices();
    // The lines of the returned document with what can still come back of each.
    std::vector<TCreditMemoSourceLine> SourceLines();

    // Lines.
    // A line taken over from a line of the returned document, with all that is left of it when
    // returnAll is set and OnGetReturnAllItem agrees (asked unless ask is false; else quantity
    // 0, to be typed).
    int AddSourceLine(int invoiceSeq, bool returnAll = true, bool ask = true);
    // A line by item number: linked to the first line of the invoice with that item that no
    // other line of this return uses, else (with "any item" allowed) a free line.
    int AppendLine(const QString& itemNo);
    void SetLineQuantity(int i, Currency quantity);
    void SetLinePrice(int i, Currency price);
    // A price the customer paid before, in the unit it was sold in: the line takes it in its own
    // unit (the same price per base unit).
    void SetLinePriceInUnit(int i, Currency price, const QString& unit);
    void SetLineDiscount(int i, const QString& formula);
    // The line's tax codes: upper-cased, only letters of the company's taxes, at most five.
    void SetLineTaxCodes(int i, const QString& codes);
    void SetLineUnit(int i, const QString& unit);
    // The line's free field index (0 to 9), at most 80 characters.
    void SetLineReserved(int i, int index, const QString& text);
    void SetLineQtyControl(int i, Currency quantity);
    // The line's department, project and (with a warehouse per line) warehouse by the number or
    // name the clerk types; empty clears them (an inventory part keeps a warehouse).
    void SetLineDeptNo(int i, const QString& deptNo);
    void SetLineProjectNo(int i, const QString& projectNo);
    void SetLineWarehouseName(int i, const QString& name);
    // The serial or batch numbers the line brings back; checked against its quantity at save.
    void SetLineSerialNumbers(int i, const QStringList& numbers);
    // The numbers the line may bring back: those its invoice line sold, or (for a free line)
    // the item's numbers not in stock.
    QStringList ReturnableSerialNumbers(int i);
    void DeleteLine(int i);

    void Recompute() override;

    // Writes and posts the return in the working transaction; false when there was nothing to
    // save. Every refusal raises its message with nothing stored.
    bool SaveReturn();
    // Writes the opened, stored return again as it stands (lines, item history, journal, the
    // owing of its invoice), in the working transaction: the data upgrade's re-posting.
    void RepostAsStored();
    // SaveReturn, then commit (a module with its own transaction).
    void SaveAndCommit();
    // Saves (committed), then opens the next stored return, the previous one, or a new one.
    // Previous saves only a return with a customer; a new return without one is dropped.
    void SaveAndNext();
    void SaveAndPrevious();
    void SaveAndNew();
    // A database event by name (the listener's handler; callable directly).
    void EventAlert(const QString& eventName);
    // Another user changed this return since it was shown (its event came).
    bool ChangedByOther() const { return FChangedByOther; }
    // Register the database events at connection (callers without a form switch it off).
    bool IsRegisterEvent = true;
    // A return another user changed is read again before it is changed: the window's clerk is
    // told so first and starts the change again on what is stored (otherwise the change is
    // refused with that message).
    bool InformRefreshToUser = false;
    // A caller that commits the working transaction itself (the sales invoice module re-saving
    // the returns of an invoice): SaveAndCommit then leaves the transaction open.
    bool NoCommit = false;
    // A window's module: a new return takes the customer of the last new return saved, where the
    // workstation remembers customers.
    bool RememberCustomer = false;
    // A caller copying returns from elsewhere: a grouped item's member whose group names a unit
    // the member does not have comes back in the member's first unit instead of refusing the line.
    bool IgnoreErrorUnitGrouping = false;
    // Forgets what was changed: the stored return as committed, or a new one.
    void Cancel();

    std::function<void(const QString&)> OnSetCaptionForm;
    // Asked whether a line taken from the invoice takes all that is left of it (default yes).
    std::function<bool()> OnGetReturnAllItem;
    // Told "%s No. %s has been created" when a return without invoice made its invoice; false
    // switches the notice off for this workstation.
    std::function<bool(const QString&)> OnConfirmCreateSI;
    // Asked (with the text) before a return goes without a salesman where the company uses
    // salesmen; false stops the save, nothing stored.
    std::function<bool(const QString&)> OnConfirmNoSalesman;
    // The lists the window offers changed (customers, warehouses, salesmen, templates).
    std::function<void()> OnLookupsChanged;
    // A save refused for what a box holds puts the clerk on it first: the date, the customer
    // number, the warehouse, the lines (on the column of the field named), the AR account.
    std::function<void()> OnRefundDateSetFocus;
    std::function<void()> OnCustNoSetFocus;
    std::function<void()> OnWarehouseSetFocus;
    std::function<void(const QString& field)> OnSetSelectedField;
    std::function<void()> OnARAccountFocus;
    // A return saved (and committed where the module commits): the window sounds its success.
    std::function<void()> OnPlaySound;

private:
    void BeginEdit() override;
    QString Fingerprint(int id) override;
    TPostGL& ReturnPoster() override { return FPoster; }
    TPostGL& SourcePoster() override { return FInvoicePoster; }
    // Invoices of a delivery order took over what they invoiced of its lines.
    bool SourceTakenOver() const override { return FHeader.SourceIsDO; }
    void LoadHeader(int id);
    void LoadLines(int id);
    void LoadTax(int taxID, QString& code, Currency& rate, QString& account);
    void LoadItem(TCreditMemoLine& l);
    void LoadSource(int arInvoiceID);
    void PriceLine(TCreditMemoLine& l) const override;
    // What earlier returns left of the returned invoice: a line of this return that brings back
    // the rest of a sold line takes the rest of its amount and taxable amounts instead of a
    // share worked out afresh; the figures of the whole invoice's rest when nothing of it is
    // left after this return.
    struct TInvoiceRest {
        bool Closed = false;
        Currency CashDiscount;
        Currency Tax1, Tax2, RoundedTax1, RoundedTax2;
    };
    TInvoiceRest TakeRestOfInvoice();
    int LineWarehouse(const TCreditMemoLine& l) const;
    void CheckSourceQuantity(TCreditMemoLine& l);
    // Refuses taking back less than the stored return where the stock it gives out is not there.
    void CheckStockTakenBack();
    // The member lines of the grouped line at i, placed right after it.
    int PushLine(TCreditMemoLine l);
    void ExpandGroup(int i);
    void UpdateGroupMembers(int i);
    int GroupEnd(int i) const;
    void PriceAllLines();
    void SetHeaderRate(Currency& field, Currency rate, const QString& name);
    void LoadDefaultsWithoutInvoice();
    void WriteCarryingInvoice();
    void WriteSerialNumbers();
    void LoadSerialNumbers();
    void RegisterEvents();
    void OpenAfterSave(int id);
    void TakeRememberedCustomer();
    void KeepRememberedCustomer();
    void CheckBeforeSave() override;
    void WriteNumberedHeader();
    void WriteHeader();
    void WriteLines();
    // What each line takes back a unit for: ITEMCOST, and ITEMCOSTBASE in rupiah.
    std::vector<TSalesLineCost> LineCosts();
    void FindUnitCosts();
    TItemList BuildItemRecords();
    // What the return hands its poster, with the item records of its goods.
    TSalesReturnPosting ReturnPosting(TItemList items) const;
    void Post();

    TSalesReturnPoster FPoster;
    TPost_SI FInvoicePoster;
    TPostItem_CM FItemPoster;
    TSalesLineCosts FLineCosts{FItemPoster};   // the lines' sale values, worked out at every save
    TTaxData FTax;
    std::unique_ptr<TRecalculateOwing> FOwing;
    bool FRightJournal = false;
    bool FChangedByOther = false;
    // An item of the lines was changed by another user: the return is read again before it is changed.
    bool FLinesChangedByOther = false;
    bool FCarryingInvoiceNew = false;
    TIBEvents* FEvents = nullptr;
    void RestoreUncommittedSave(const TCreditMemoSavedState* kept) override;
    // The save SaveAndCommit makes: it commits (the notice of a carrying invoice waits for the
    // commit) and, in the module's own transaction, stores the series' next number as the last
    // write before the commit; any other save writes it apart.
    bool FSavingToCommit = false;
    void TellCarryingInvoiceMade();
};
