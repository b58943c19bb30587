#pragma once
// The data module of one purchase order, and the list of purchase orders with their deletion.
// An order holds a header (vendor, dates, rate, ship-to address, terms, taxes, freight, cash
// discount, down-payment account, template, closed and fully-received flags) and lines of items
// with units, gross prices, discount formulas and tax codes. Totals and taxes are worked from the
// lines in exact four-decimal amounts, every time: the subtotal is never derived back from a
// stored total. What receipts and invoices took of a line (QTYRECV) is theirs to write; the order
// only reads it: a received line keeps its item and unit, is not deleted and is not cut to or
// below what was received. A save writes header and lines in one step of the working
// transaction; a save that fails stores nothing and leaves the order as it was in the module.

#include "core/ActivityNumber.h"
#include "core/DocumentSession.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "vcl/Dialogs.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBEvents;
class TIBTransaction;
class TIBSQL;
class TActivityNumber;
class TPost_PO;
class TPost_Requisition;
class TPostAudit;
class TProjectJobActivities;

struct TPurchaseOrderHeader {
    int POID = -1;
    QString PONo;
    TDateTime PODate;
    TDateTime Expected;
    int VendorID = 0;
    int CurrencyID = 0;            // the vendor's
    QString Description;
    std::array<QString, 5> ShipTo;
    int ShipVia = 0;
    int TermID = 0;
    QString FOB;
    bool Proceed = false;          // every line fully received
    bool Closed = false;
    Currency Rate = Currency(1);
    int RateType = 0;              // 1: the fiscal amount is the amount divided by the rate
    bool VendorIsTaxable = false;
    bool InclusiveTax = false;
    int Tax1ID = 0, Tax2ID = 0;
    QString Tax1Code, Tax2Code;
    Currency Tax1Rate, Tax2Rate;
    QString CashDiscPC;            // formula; empty: CashDiscount is the amount entered
    Currency CashDiscount;
    Currency Freight;
    QString FreightAccnt;
    Currency DP, DPUsed;
    QString DPAccount;
    int TemplateID = 0;
    int TransactionID = 0;
    int BranchCodeID = 0;
    // worked out by Recompute
    Currency SubTotal;             // the lines' amounts
    Currency Tax1Amount, Tax2Amount;       // fiscal (home) currency
    Currency Tax1DocAmount, Tax2DocAmount; // the order's currency
    // the fiscal taxes after the company's tax rounding: the order's total adds these
    Currency RoundedTax1Amount, RoundedTax2Amount;
    Currency POAmount;
};

struct TPurchaseOrderLine {
    int Seq = -1;
    QString ItemNo;
    QString Description;
    Currency Quantity;
    QString ItemUnit;
    Currency UnitRatio = Currency(1);
    Currency UnitPrice;            // gross, as entered
    QString DiscPC;
    QString TaxCodes;
    int DeptID = 0;
    int ProjectID = 0;
    std::array<QString, 10> Reserved;
    Currency TaxableAmount1, TaxableAmount2;
    Currency Amount;               // after its discount
    Currency QtyRecv;              // what receipts and invoices took, in ItemUnit
    bool Closed = false;
    int ReqID = 0, ReqSeq = -1;    // the requisition line it came from
    QString ReqNo;
    int JobID = 0;                 // the project job (a job given to vendors)
    QString JobDescription;
};

// What the company holds of an order while a save of it waits for its commit: a commit that fails
// puts the module back there, with the order as entered, to be saved again.
struct TPurchaseOrderSavedState : TNumberedSavedState {
    Currency StoredTax1, StoredTax2;
};

class TdmPurchaseOrder : public TNumberedDocumentSession<TPurchaseOrderSavedState> {
public:
    TdmPurchaseOrder(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmPurchaseOrder() override;

    void ConnectDatabase();
    // Opens a stored order, or a new one for an ID below 0.
    // Opens a stored order, or a new one for an ID below 0; -2 makes the new order for the item
    // of the reorder reminder in AutoInsertItemNo.
    void OpenOrder(int poID);
    QString AutoInsertItemNo;
    // A vendor of a foreign currency was chosen (its rate neither 0 nor 1): the currency's name,
    // for the window to ask the day's rate.
    std::function<void(const QString& currencyName)> OnGetRate;
    // A new order is shipped to the company: its address lines fill the ship-to lines (the
    // window's orders; a module without a clerk leaves them empty).
    bool ShipToCompanyAddress = false;
    // A new order the reorder reminder filled has nothing left to ask: the window focuses Save.
    std::function<void()> OnButtonOKFocus;
    bool IsNewOrder() const { return FNew; }
    bool IsModified() const { return FModified; }

    // Other clerks' work: the module listens to the events of orders and of the lines' items
    // from ConnectDatabase on (programs without a clerk switch it off before connecting). An
    // order another clerk saved since it was opened is read again when the next change begins:
    // with InformRefreshToUser (the entry window) the clerk is told and the change stops
    // silently, otherwise the change is refused with the message.
    bool IsRegisterEvent = true;
    bool InformRefreshToUser = false;
    // The order's own event came since it was opened (it may be this module's own save).
    bool ChangedByAnotherUser() const { return FHeaderStale; }
    TIBEvents* Events() const { return FEvents; }
    // The last change began by reading the order again because another clerk had changed it.
    bool Reloaded() const { return FReloaded; }
    // The order was read again that way: the window shows it as it stands now.
    std::function<void()> OnOrderReloaded;
    // What receipts, bills and vendor payments moved on the shown order was read at once, or a
    // master record another clerk removed was cleared from the order being entered: the window
    // shows the order again.
    std::function<void()> OnRowsRefreshed;
    // The order was saved and committed: the window plays its success sound.
    std::function<void()> OnPlaySound;
    // A vendor payment of the order's down payment came: the footer's text.
    std::function<void(const QString&)> OnSetFooterInfo;
    // The company's settings changed: the window applies the preferences again.
    std::function<void()> OnCekPreferences;
    // Another clerk changed the vendors, accounts, templates, shipments or terms (the event's
    // name): the window reads its lists again.
    std::function<void(const QString& eventName)> OnLookupChanged;
    // Printing an order takes the right to enter or to change orders.
    bool CanPrint() const { return FRightCreate || FRightEdit; }
    // The vendor's currency is not the company's own.
    bool IsForeignCurrency() const { return FHeader.CurrencyID > 0 && FHeader.CurrencyID != FHomeCurrency; }
    const TPurchaseOrderHeader& Header() const { return FHeader; }
    // The number the clerk sees and types; written into PONO at the save.
    QString PONumberText;
    // The number the order was opened with (proposed for a new order).
    QString LoadedPONumber() const { return FProposedNo; }

    // Header fields. Each refuses a closed or fully received order and holds a stored order
    // (its row locked) from the first change until the transaction ends.
    void SetVendorID(int vendorID);
    void SetPODate(TDateTime date);
    void SetExpected(TDateTime date);
    void SetDescription(const QString& text);
    // The clerk types in the number: the header goes into edit, and a closed or fully received
    // order refuses.
    void EditNumber();
    void SetShipTo(int index, const QString& text);
    void SetShipVia(int shipID);
    void SetTermID(int termID);
    void SetFOB(const QString& text);
    void SetRate(Currency rate);
    void SetInclusiveTax(bool inclusive);
    void SetVendorIsTaxable(bool taxable);
    void SetCashDiscPC(const QString& formula);
    void SetCashDiscount(Currency amount);
    void SetFreight(Currency amount);
    void SetFreightAccnt(const QString& account);
    void SetDPAccount(const QString& account);
    void SetTemplateID(int templateID);
    // The kind of printed-form template the document takes.
    int TemplateType() const;
    // Closing closes every line; reopening reopens the lines not fully received.
    void SetClosed(bool closed);

    // Lines.
    int LineCount() const { return int(FLines.size()); }
    const TPurchaseOrderLine& Line(int i) const { return FLines.at(size_t(i)); }
    // Counts the times the lines were read from the database (an edit beginning reads them again).
    int LinesRead() const { return FLinesRead; }
    int AppendLine(const QString& itemNo);
    // A line needs its item: "Field Item No : must have a value" for an empty one.
    static void CheckItemEntered(const QString& itemNo);
    // The line searches need the order's number: "Field PO No. must have a value" without one.
    void CheckPONumber() const;
    void SetLineItem(int i, const QString& itemNo);
    void SetLineDescription(int i, const QString& text);
    void SetLineQuantity(int i, Currency quantity);
    void SetLineUnit(int i, const QString& unit);
    void SetLinePrice(int i, Currency price);
    void SetLineDiscount(int i, const QString& formula);
    void SetLineTaxCodes(int i, const QString& codes);
    void SetLineDeptID(int i, int deptID);
    void SetLineProjectID(int i, int projectID);
    void SetLineReserved(int i, int index, const QString& text);
    // The number a new order's line is stored under, for a copy that keeps the line numbers of
    // its original (other documents name the lines by them); refused for a stored order or a
    // number another line has.
    void SetLineSeq(int i, int seq);
    // Closing the last open line closes the order.
    void SetLineClosed(int i, bool closed);
    void DeleteLine(int i);
    // The requisition line the line comes from (0 clears the link); the requisition's line must
    // hold the line's item.
    void SetLineRequisition(int i, int reqID, int reqSeq);

    // Appends the open lines of the requisitions numbered, in the order given: each with what
    // its requisition line still lacks, at price 0, with the requisition's unit, department,
    // project and custom fields. The requisitions are held until the transaction ends.
    void ImportRequisitionLines(const QStringList& reqNumbers);
    // The whole command: asks the form for the requisitions, then imports them.
    void GetFromRequisition(bool askUser);

    // Memorized orders. Keeps the saved order as a memorized transaction under the number; its
    // ID.
    int Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator);
    // Adds the lines of the memorized orders (by number, in order); the header takes their
    // values only where it has none. A failure leaves the order as it was.
    void UseMemorizedTransactions(const QStringList& memorizeNos);

    // Lines for contractor projects: the project budget items ("Id;Seq" each) or the project jobs
    // (IDs) chosen in a dialog, never beyond the budget left unless the clerk may and says so.
    // A failure leaves the order as it was.
    void AddBudgetItemLines(const QStringList& items);
    void AddProjectJobLines(const QStringList& jobs);
    // The project job of a line: one of the jobs of the line's project given to vendors.
    void SetLineJobID(int i, int jobID);

    void Recompute();

    // Writes the order in the working transaction; false when there was nothing to save.
    bool SaveOrder();
    void SaveAndCommit();
    void SaveAndNew();
    // Saves, then opens the next order (a new one after the last).
    void NextOrder();
    // An untouched new order is dropped; otherwise saves. Then opens the previous order.
    void PreviousOrder();
    // Forgets what was changed: the stored order as committed, or a new one.
    void Cancel();

    // Whether the first (1) or second (2) tax is shown under the lines: the order is taxed by
    // it, and it is not 0 or a line carries its code.
    bool TaxShown(int tax) const;

    // The footer: down payment, what invoices used of it, and what is left.
    QString FooterText() const;

    // Whether the clerk is unticking the order's Closed box (the only change a closed order takes).
    bool IsReopening() const;

    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void(const QString&)> OnSetPONumber;
    std::function<void(const QString&)> OnSetTxtTotal;
    std::function<bool(const QString&, const QString&)> OnConfirmNumberChange;
    // Asked when a stored order already used by a purchase invoice is about to change; false
    // keeps it unchanged. Unassigned, the change goes on.
    std::function<bool(const QString&)> OnConfirmEditBilledOrder;
    // Asked when the down payments of the order pass its total; false gives up the save.
    std::function<bool(const QString&)> OnGetContinueOverDP;
    // Fills the list with the numbers of the requisitions to take lines from.
    std::function<void(QStringList&, bool askUser)> OnSelectRequisition;
    // A requisition line names no item: returns the item the clerk chose, empty to skip the line.
    std::function<QString(const QString& description)> OnChooseItemForBlankLine;
    // Shown when a suspended item of a requisition line is skipped.
    std::function<void(const QString&)> OnMessage;
    // Asks the clerk (text, kind, buttons; the button pressed): a line over its project's budget.
    std::function<TModalResult(const QString&, TMsgDlgType, TMsgDlgButtons)> OnSetMsgDialog;

private:
    void AutoInsertItemLine();
    void ApplyRememberedVendor();
    void LoadHeader(int id);
    void LoadLines(int id);
    void LoadTax(int taxID, QString& code, Currency& rate);
    void LoadVendorTaxes();
    void CheckEditable(bool reopening = false) const;
    void BeginEdit(bool reopening = false);
    // The item rows of the lines as the edit began (what defines an item, not the balances that
    // orders and receipts move); one another clerk changed or removed since refuses the save.
    QString ItemState(const QString& itemNo);
    void CheckItemsUnchanged();
    std::map<QString, QString> FItemsAtEdit;
    void LockRequisitions();
    void LoadItem(TPurchaseOrderLine& l, bool fresh);
    void PriceLine(TPurchaseOrderLine& l) const;
    TPurchaseOrderLine& EditLine(int i);
    int BeginLineEdit(int i, bool reopening = false);
    // The field of a line an edit changes, for the words of its refusal.
    enum class TLineField { Other, Item, Quantity, Unit, Closed };
    void ChangeLine(int i, const std::function<void(TPurchaseOrderLine&)>& change, TLineField field = TLineField::Other);
    // Refuses an edit of a received line, or of a line of a closed order, naming what may not
    // change ("'A' cannot be changed, this item has been received", "unit cannot be changed,
    // this item has been closed").
    void RefuseLineEdit(const TPurchaseOrderLine& l, TLineField field) const;
    int InsertLine(TPurchaseOrderLine l);
    void CheckReceived(const TPurchaseOrderLine& l) const;
    void UpdateOrderStatus();
    void WriteHeader();
    void WriteLines();
    void UpdateRequisitionItemNumbers();
    void CheckDownPaymentAgainstOrder();
    void CheckSubConItems();
    void AddProjectLines(const std::function<void()>& add);
    void Navigate(const QString& sql);
    // A stored tax the lines no longer give puts the order into edit, so that its save stores it.
    void TakeReplacedTaxes();
    void RegisterOrderEvents();
    void EventAlert(const QString& eventName);
    void RefreshOrderRows();
    void ClearMissingLookups(const QString& name);
    // What the clerk sees of the order as stored (not what receipts and bills move on it).
    QString ShownState() const;

    std::unique_ptr<TActivityNumber> FNumbering;
    std::unique_ptr<TPost_PO> FPoster;
    std::unique_ptr<TPost_Requisition> FRequisitionLock;
    std::unique_ptr<TPostAudit> FAudit;
    std::unique_ptr<TProjectJobActivities> FProjectJob;
    TPurchaseOrderHeader FHeader;
    std::vector<TPurchaseOrderLine> FLines;
    Currency FStoredTax1, FStoredTax2;
    bool FIsClosed = false;        // closed or fully received when the edit began
    bool FReopening = false;
    TIBEvents* FEvents = nullptr;
    bool FHeaderStale = false;
    bool FLinesStale = false;
    bool FReloaded = false;
    int FHomeCurrency = 0;
    int FNextSeq = 0;
    int FLinesRead = 0;
    TActivityNumber& Numbering() override { return *FNumbering; }
    void RestoreUncommittedSave(const TPurchaseOrderSavedState* kept) override;
};

// The list of purchase orders and the deletion of an order nothing uses.
// What the list of orders shows: the dates (none given: all), one vendor or currency (0: any),
// the statuses ticked, and the column it is sorted by.
struct TPurchaseOrderListFilter {
    enum SortField { ByNumber, ByDate, ByStatus, ByVendor, ByExpected, ByFreight, ByAmount, ByDP, ByDPUsed,
                     ByDescription, ByCurrency };
    TDateTime From, To;
    int VendorID = 0;
    int CurrencyID = 0;
    bool OnProcess = true;
    bool Closed = true;
    bool FullReceived = true;
    SortField Sort = ByNumber;
    bool Descending = false;
    // Above 0: that one order whatever its dates and status (the document exchange deletes so).
    int POID = 0;
};

class TdmPurchaseOrders : public TDocumentSession {
public:
    TdmPurchaseOrders(QObject* owner, TIBTransaction* transaction, int userID, TIBDatabase* database);
    ~TdmPurchaseOrders() override;

    struct Row {
        int POID = 0;
        QString PONo;
        TDateTime PODate, Expected;
        int VendorID = 0;
        QString PersonNo, Name, CurrencyName;
        Currency POAmount, DP, DPUsed, Freight;
        bool Proceed = false, Closed = false;
        QString Status;
        QString Description;
    };

    void ConnectDatabase();
    // Orders dated within the range (none given: all), of one vendor when above 0.
    void ApplyFilter(TDateTime from = TDateTime(), TDateTime to = TDateTime(), int vendorID = 0);
    // On process is neither closed nor fully received; closed is closed but not fully received;
    // fully received is fully received, closed or not.
    void ApplyFilter(const TPurchaseOrderListFilter& filter);
    // The lowest and highest order date (none without orders).
    std::pair<TDateTime, TDateTime> DateRange();
    const std::vector<Row>& Rows() const { return FRows; }
    static QString StatusText(bool proceed, bool closed);
    // Deletes one order with its lines; false when it is not in the list (once the list was read)
    // or the clerk said no. Another clerk holding the order or a row its deletion changes is
    // refused with "Can not edit/delete, it is being edited/used by another user".
    // Refused while a down payment, a receipt, an invoice or a return uses it.
    bool DeleteOrder(int poID);
    // Raises "You do not have the right to delete " for a clerk without the right to delete orders.
    void CheckMayDelete();

    std::function<void(const QString&, bool&)> OnConfirmDel;

private:
    std::unique_ptr<TPost_PO> FPoster;
    std::vector<Row> FRows;
    bool FListRead = false;
};
