#pragma once
// The data module of one purchase return: goods sent back to a vendor against one of the
// vendor's purchase invoices or unbilled receipts of goods, or without either. It holds the
// APRETURN header and its APRETDET lines, takes a line over from the line of the returned
// document it names (never more than that line took in, less what other returns took back and,
// for a receipt of goods, what bills have billed of it since), prices it at what the goods cost
// on that invoice, works out the two taxes from the lines at the invoice's rates and saves: the
// return is numbered, its rows written, the goods leave stock at the item's current cost (item
// history code "D"), its journal is posted, a return without invoice gets a purchase invoice of
// its own to be posted against, and the owing of the invoices concerned is worked out again, in
// one step of the working transaction. A save that fails leaves nothing of itself in the
// database and the return as it was in the module.
//
// The returned document is held (a dummy update of its row) from the moment it is chosen until
// the transaction ends, so that a second clerk returning against it at the same moment is
// refused at once instead of both sending the same goods back; the quantities are checked
// again at the save against what is committed. What the return read of the items of its lines
// and of its document is compared with what is committed: a stored return that another user's
// change left behind is read again at its first change, and a save whose items another user
// changed or deleted meanwhile is refused, what was entered discarded.

#include "core/ActivityNumber.h"
#include "core/ReturnDocument.h"
#include "inventory/InsertSNDM.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "posting/PurchasePoster.h"
#include "posting/ReturnSession.h"
#include "purchase/APInvoice.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "core/TaxData.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TActivityNumber;

// The purchase-invoice arithmetic of a return: its taxes come from its lines' taxable amounts
// alone (no cash discount), and a return that is not taxable (itemAmount passed as 0) has none.
class TAPRetInvoice : public TAPInvoice {
public:
    void CalcInvoiceTaxes(int rateType, TInvoiceTaxAmount& tax1Amount, Currency taxableTotal1, Currency taxableTotal2,
                          Currency tax1Rate, Currency tax2Rate, Currency fiscalRate, Currency cashDiscount,
                          Currency itemAmount, TInvoiceTaxAmount& tax2Amount) const override;
};

// What a return takes of the document it returns against (or, without one, of its vendor): the
// taxes, rates and payable account, and the amounts that the default price of a line is worked
// out of.
struct TInfo_PI {
    int Tax1ID = 0, Tax2ID = 0;
    QString Tax1Code, Tax2Code;
    QString Tax1Name, Tax2Name;
    Currency Tax1Rate, Tax2Rate;
    int WarehouseID = 0;
    int CurrencyID = 0;            // the vendor's
    int HomeCurrencyID = 0;
    QString APAccount;
    Currency FiscalRate = Currency(1);
    Currency Rate = Currency(1);
    int RateType = 0;              // 1: inverse rates
    int IsTaxable = 0, InclusiveTax = 0;
    Currency Freight;              // the expenses charged into the cost of the items
    Currency GrossItemAmount;
    Currency NetItemAmount;
    Currency InventoryAmount;
    bool IsItemReceipt = false;
    Currency TaxRoundingDifference;
    int FirstInventoryItemHistID = -1;
    Currency FirstInventoryBaseQty;

    // From a purchase invoice or receipt of goods.
    void Load(TIBSQL& q, int apInvoiceID);
    // For a return without invoice: the vendor's taxes, its currency's last rate and payable.
    void LoadFromVendor(TIBSQL& q, int vendorID);
};

// One line of the returned document, as a return line takes it over.
struct TInfo_PIDet {
    int APInvoiceID = 0;
    int Seq = 0;
    QString ItemNo;
    QString ItemOvDesc;
    QString TaxCodes;
    QString ItemUnit;
    Currency Quantity;
    std::array<QString, 10> ItemReserved;
    int DeptID = 0, ProjectID = 0, JobID = 0;
    Currency QtyControl;
    Currency UnitRatio = Currency(1);
    int WarehouseID = -1;          // -1: none
    int ItemHistID = 0;
    int POID = 0, POSeq = 0;

    // The line Seq of the document; false when it has no such line.
    bool Load(TIBSQL& q, int apInvoiceID, int seq);
};

struct TDebitMemoHeader : TReturnHeaderBase {
    int APReturnID = -1;
    int VendorID = 0;
    int APInvoiceID = 0;           // the purchase invoice or receipt of goods returned against
    bool WithoutPI = false;        // entered without invoice: the save makes one
    bool OpenedWithoutInvoice = false;
    int ImportedTransactionID = 0;
    bool IsTaxable = false;
    TDateTime SSPDate;
    bool ReportedTax1 = false, ReportedTax2 = false;
    // Recompute works out the amounts (InvoiceAmount: the lines' price x quantity).
};

struct TDebitMemoLine : TReturnLineBase {
    Currency BrutoUnitPrice;       // as entered or taken from the invoice (taxes in, when inclusive)
    // The unit and price a change of unit converts from: the ones the line was priced in (filled,
    // or its price typed), so that going to another unit and back gives the price back unrounded.
    // Empty: the line's own unit and price.
    QString PricedUnit;
    Currency PricedPrice;
    int InvRI = 0;                 // the returned document (0: a free line)
    int POID = 0, POSeq = 0;       // the order line the returned line came from
    int JobID = 0;
    std::array<QString, 10> ItemReserved;
    QStringList Serials;           // the serial or batch numbers that go back with the line
    // what a batch number of the line takes back, in base units (a number not here: one)
    QMap<QString, Currency> SerialQuantities;
    // from the item
    QString UnbilledAccount;
    Currency ExtAmount() const;
};

// A line of the returned document as the window's pick list offers it: its number on the
// document (from 1), its description and what can still go back of it.
struct TDebitMemoSourceLine : TReturnSourceLine {
    int Number = 0;
    int APInvoiceID = 0;
};

// What the company holds of a return while a save of it waits for its commit: a commit that fails
// puts the module back there, with the return as entered, to be saved again.
struct TDebitMemoSavedState : TReturnSavedState<TDebitMemoHeader, TDebitMemoLine> {
    QString SourceStamp;
};

class TdmDebitMemo : public TReturnSession<TDebitMemoSavedState, TDebitMemoHeader, TDebitMemoLine> {
public:
    TdmDebitMemo(QObject* owner, int returnID, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmDebitMemo() override;

    void ConnectDatabase();
    // Opens a stored return, or a new one for an ID below 0.
    void OpenReturn(int apReturnID) override;
    // The next and previous return (the current one saved first); a new one after the last.
    // Previous on a new return without a vendor drops it and opens the last return.
    void NextReturn();
    void PreviousReturn();
    void SaveAndNew();

    bool SavePending() const { return FSavePending; }
    const TInfo_PI& SourceInfo() const { return FInfo; }

    // Header. The vendor cannot change while a document is chosen; the document (and whether the
    // return is without invoice) cannot change while the return has lines.
    void SetVendorID(int vendorID);
    void SetPersonNo(const QString& personNo);
    // Chooses the purchase invoice or receipt of goods returned against (0: none) and holds it.
    void SetInvoiceID(int apInvoiceID);
    void SetWithoutInvoice(bool without);
    void SetInvoiceDate(TDateTime date);
    void SetTaxDate(TDateTime date);
    void SetSSPDate(TDateTime date);
    void SetTaxNo(const QString& number);
    void SetWarehouseID(int warehouseID);
    void SetTemplateID(int templateID);
    void SetIsTaxable(bool taxable);
    void SetInclusiveTax(bool inclusive);
    // Rates and the payable account of a return without invoice.
    void SetRate(Currency rate);
    void SetFiscalRate(Currency rate);
    void SetAPAccount(const QString& account);
    Currency Rate() const { return FInfo.Rate; }
    Currency FiscalRate() const { return FInfo.FiscalRate; }
    QString APAccount() const { return FInfo.APAccount; }
    // The number of the purchase invoice a return without invoice makes (empty: the return's).
    QString InvNoNone;
    // Set by the purchase invoice module when it saves a return again after the receipt of goods
    // it returns changed: the clerk's right to edit returns is not asked (the change is the
    // receipt's), and the lines from the receipt take its price and tax codes again.
    bool ResaveDM = false;
    // Opened with ResaveDM: the return's lines from its receipt as the receipt holds them now,
    // the return held for its save.
    void TakeReceiptPrices();

    // The vendor's documents that can be returned against.
    struct TInvoiceChoice {
        int APInvoiceID = 0;
        QString InvoiceNo;
        TDateTime InvoiceDate;
        bool ItemReceipt = false;
    };
    std::vector<TInvoiceChoice> InvoiceChoices();
    // The payable accounts of the vendor's currency a return without invoice may take.
    std::vector<std::pair<QString, QString>> APAccountChoices();
    // The lines of the returned document with what can still go back of each.
    std::vector<TDebitMemoSourceLine> SourceLines();

    // Whether a free line (an item not on the returned document, or more than it took in) may be
    // entered; whether the company allows it at all; whether the document is a receipt of goods.
    bool CanAddLinesFreely() const;
    // A line may go beyond its bill's line (it is then taken off it): the company allows it and
    // the source is a posted invoice.
    bool MayReturnBeyondSource() const;
    bool AllowReturnBeyondInvoice() const { return FAnyItem; }
    // A return written by a program rather than a clerk (a cut-off copying the old file's
    // returns) may take what the old file let go back, whatever the company allows today.
    void AllowReturnsBeyondInvoices() { FAnyItem = true; }
    bool IsFromItemReceipt() const { return FInfo.IsItemReceipt && FHeader.APInvoiceID > 0; }
    // The return is taxable and one of its lines carries one of the document's tax codes.
    bool HasTaxCodeLines() const;
    // The lines, with the taxes in the return's currency unless they are in the prices.
    Currency ReturnTotal() const;

    // Lines.
    // A line by item number: linked to the first line of the document with the item that no
    // other line of this return uses (a free line when the document lacks the item and free
    // lines are allowed).
    int AppendLine(const QString& itemNo);
    // A line taken over from the line of the returned document (its Seq), with all that is left
    // of it when the clerk agrees (OnConfirmReturnAll).
    int AddSourceLine(int invoiceSeq);
    // The pick of the description column: "n;..." takes the document's n-th line.
    int PickSourceLine(const QString& text);
    void SetLineItem(int i, const QString& itemNo);
    void SetLineQuantity(int i, Currency quantity);
    void SetLineUnit(int i, const QString& unit);
    // The line's gross price; an empty price (none given) is refused.
    void SetLinePrice(int i, std::optional<Currency> price);
    void SetLineDescription(int i, const QString& text);
    void SetLineTaxCodes(int i, const QString& codes);
    void SetLineDeptID(int i, int deptID);
    void SetLineProjectID(int i, int projectID);
    void SetLineJobID(int i, int jobID);
    void SetLineWarehouseID(int i, int warehouseID);
    void SetLineReserved(int i, int index, const QString& value);
    // The numbers the line sends back; a batch number takes back the quantity given with it (in
    // base units), one when none is given.
    void SetLineSerialNumbers(int i, const QStringList& numbers, const QMap<QString, Currency>& batchQuantities = {});
    // The serial-number entry of line i (goods going out): the line's SNHISTORY rows, under its
    // item-history id, made to stand as the line holds them, in the module's transaction.
    // TakeLineSerialNumbers takes what the entry left there back into the line; the save checks
    // and writes the line's numbers as ever.
    // The line i is of an item that wants its serial numbers and has fewer than its quantity.
    bool LineLacksSerialNumbers(int i) const;
    TInsertSNForm_Data LineSerialNumberData(int i);
    void TakeLineSerialNumbers(int i);
    void DeleteLine(int i);
    // The price of the unit from the price of another unit of the line's item.
    Currency ConvertUnitPrice(int i, const QString& fromUnit, Currency price);

    void Recompute() override;

    // Writes and posts the return in the working transaction; false when there was nothing to
    // save. Every refusal raises its message with nothing stored.
    bool SaveReturn();
    // The checks and notices of the window, SaveReturn, then commit (a module with its own
    // transaction); a failed commit leaves the return as entered, to be saved again.
    void SaveAndCommit();
    // Forgets what was changed: the stored return as committed, or a new one.
    void Cancel();

    std::function<void(const QString&)> OnSetCaptionForm;
    // Asked before a number another clerk took meanwhile gives way to the next free one (old,
    // new); without it the next free number is taken.
    std::function<bool(const QString&, const QString&)> OnConfirmNumberChange;
    // Asked whether a line taken from the document takes all that is left of it (default yes).
    std::function<bool()> OnConfirmReturnAll;
    // Asked whether a return dated before its invoice goes on (default yes).
    std::function<bool(const QString&)> OnGetStatusDateEarlier;
    // A stock shortage while negative stock is allowed: go on (default yes).
    std::function<bool(const QString&)> OnConfirmStockShortage;
    // The notices of SaveAndCommit; each answers whether it should not be shown again.
    std::function<bool(const QString&)> OnInformCost;
    std::function<bool(const QString&)> OnConfirmCreatePI;
    // The clerk is put on the field a refusal names before it: the header's warehouse, invoice,
    // date and template; a line's field (the line, its column name "ITEMNO", "QUANTITY").
    std::function<void()> OnWarehouseSetFocus;
    std::function<void()> OnInvoiceNoSetFocus;
    std::function<void()> OnFocusEditDate;
    std::function<void()> OnTemplateSetFocus;
    std::function<void(int line, const QString& field)> OnGridSetFocus;
    // A suspended vendor chosen: raises the refusal (its text) in place of the module.
    std::function<void(const QString&)> OnVendorSuspendedErr;
    // The return is saved and committed (the window sounds it).
    std::function<void()> OnPlaySound;
    // For tests: runs inside the save once the rows are written; what it throws stands for a
    // save that fails half-way.
    std::function<void()> OnAfterWrite;

private:
    void BeginEdit() override;
    QString Fingerprint(int id) override;
    TPostGL& ReturnPoster() override { return FPoster; }
    TPostGL& SourcePoster() override { return FInvoicePoster; }
    // Bills of a receipt of goods took over what they billed of its lines.
    bool SourceTakenOver() const override { return true; }
    // What the return takes of an item (its kind, units, accounts, numbers and taxes) as
    // committed now; empty when the item is gone.
    QString ItemStamp(const QString& itemNo);
    // What the return takes of its document (taxes, rates, payable, lines and their costs) as
    // committed now; empty without a document.
    QString SourceStamp(int apInvoiceID);
    // An item of the lines that another user changed or deleted since the return read it.
    bool ItemsChangedByOther();
    void LoadHeader(int id);
    void LoadLines(int id);
    void LoadItem(TDebitMemoLine& l, bool fresh);
    void LoadSourceInfo();
    void CheckNoLines(const QString& caption) const;
    void FillFromSource(TDebitMemoLine& l, const TInfo_PIDet& s, bool returnAll);
    int FirstSourceLineOf(const QString& itemNo, int selfIndex);
    void PriceLine(TDebitMemoLine& l) const override;
    int LineWarehouse(const TDebitMemoLine& l) const;
    Currency GetReturnUnitPrice(const TInfo_PIDet& s, Currency unitRatio);
    bool ExceedsSourceQuantity(const TDebitMemoLine& l);
    void CheckSourceQuantity(TDebitMemoLine& l);
    void RelinkFreeLine(TDebitMemoLine& l);
    void CheckStock(const TDebitMemoLine& l);
    void CheckBeforeSave() override;
    void WriteHeader(bool insert);
    void WriteNumberedHeader();
    void WriteLines();
    void WriteSerialNumbers();
    void WriteLineSerialRows(const TDebitMemoLine& l);
    void EnsureOpeningBalanceItemCommitted();
    void CreateInvoiceForReturn();
    TItemRecord ItemRecordOf(const TDebitMemoLine& l, bool stored);
    TItemList BuildItemRecords();
    void Post(TItemList& items);

    int FInitialID;
    TPost_DM FPoster;
    TPost_PI FInvoicePoster;
    TPostItem_DM FItemPoster;
    TTaxData FTax;
    TAPRetInvoice FRetInvoice;
    TInfo_PI FInfo;
    // Item-history ids whose SNHISTORY rows the serial-number entry worked on in this
    // transaction: the save clears them, a line deleted since included.
    QSet<int> FSerialEntryHistIDs;
    // The last serial number there was when the entry opened: the ones it made and left unused
    // are taken away when it closes.
    int FSerialEntryLastSNID = 0;
    // The stamps of the items of the lines and of the document as the return read them.
    QHash<QString, QString> FItemStamps;
    QString FSourceStamp;
    void RestoreUncommittedSave(const TDebitMemoSavedState* kept) override;
    // A save SaveAndCommit makes in the module's own transaction stores the purchase invoices'
    // next number of the invoice a return without invoice makes with the returns' one, as the
    // last writes before the commit; any other writes them apart.
    std::unique_ptr<TActivityNumber> FInvoiceNumbering;
    TNextNumberWrite FInvoiceNextNumber;
};
