#pragma once
// The item data module: one item at a time in dstItem, with the rules its fields obey, the
// accounts it takes from the company's defaults, its opening balance (entries stored as
// inventory adjustments that post the item history and the ledger), its picture, numbering,
// its place in the item tree and its deletion, refused while anything refers to the item.
// A save runs in one savepoint: a failure anywhere leaves nothing of it in the database.

#include "core/TreeRecordModule.h"
#include "inventory/InsertSNDM.h"
#include "inventory/ItemIndentUpdate.h"
#include "inventory/ItemListFilter.h"
#include "inventory/ItemOB.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <functional>
#include <memory>
#include <optional>

class TIBQuery;

// What every item's save reads of the company alike: the cost method of new items, the start
// date, the first warehouse, the default accounts, the opening-balance equity account and what
// the chart says of each account an item names. A run of saves by one module a row (an
// import) shares one, so that these are read once a transaction of the run instead of once an
// item; a commit of the run starts another transaction, and they are read again in it.
struct TItemRunReads {
    struct TAccount {
        bool Found = false;
        int Type = 0;
        bool Suspended = false;
        bool Parent = false;
        bool WipInventory = false;   // the company's work-in-process default
        bool Variance = false;       // the company's purchase-variance default
    };
    const TIBTransaction* Transaction = nullptr;
    uint64_t Generation = 0;
    std::optional<QString> CostMethod;
    std::optional<TDateTime> StartDate;
    std::optional<int> FirstWarehouse;
    std::optional<QHash<QString, QString>> Defaults;
    std::optional<QString> Equity;
    std::optional<bool> AdjustmentTemplate;
    QHash<QString, TAccount> Accounts;
    // Forgets what was read when the transaction is no longer the one it was read in.
    void Follow(const TIBTransaction* t);
};

class TdmItem : public TTreeRecordModule {
public:
    TdmItem(QObject* owner, int mode, const QString& itemNo, int userID, TIBTransaction* transaction,
            TIBDatabase* database);
    ~TdmItem() override;

    // The largest picture file an item takes.
    static constexpr qint64 MaxPictureBytes = 4 * 1024 * 1024;

    bool IsRegisterEvent() const { return FIsRegisterEvent; }
    void SetIsRegisterEvent(bool v) { FIsRegisterEvent = v; }
    bool IsDefaultDB() const { return FIsDefaultDB; }
    void SetIsDefaultDB(bool v) { FIsDefaultDB = v; }
    // With it the reserved item numbers "0" and "-1" are accepted for items of type 1.
    bool IsAutoInsert() const { return FIsAutoInsert; }
    void SetIsAutoInsert(bool v) { FIsAutoInsert = v; }
    const QString& SItemNo() const { return CurrentKey(); }
    void SetSItemNo(const QString& v) { SetCurrentKey(v); }

    void ConnectDatabase(bool connect);
    // Begins a new item with the defaults of a new record, the next free number and the
    // company's default accounts for its type. Given a number (an import row that brings its
    // own), the item takes it: no number is proposed from the series, and its save leaves the
    // series' next number as it is.
    void NewItem(int itemType = 0, const QString& givenNumber = QString());
    // The category a new item is begun for: 3 gives it the finished-goods part type, any other
    // value the other-material one.
    void SetCatItem(int category) { FCatItem = category; }
    // Re-applies the company's default accounts for the item's type (replace: also accounts
    // that are the other kind's default).
    void ApplyDefaultAccounts(bool replace);
    // Puts the item into edit for a clerk: the right to edit, the row locked for this module's
    // transaction, and an item another user has changed or deleted since it was read refused.
    void EditItem();
    // Saves the edited or new item with its opening balance and picture.
    void SaveItem();
    // Whether a save reads the item back as stored (its tree place, opening balance, commissions)
    // for more work on it; a caller that frees the module after one save (an import row) turns it
    // off. On by default.
    void SetReloadAfterSave(bool v) { FReloadAfterSave = v; }
    // Shares the company reads of a run of saves (see TItemRunReads); none by default, when
    // every save reads them itself.
    void SetRunReads(std::shared_ptr<TItemRunReads> reads) { FRunReads = std::move(reads); }
    // The company's start date (the run's, when the module has run reads).
    TDateTime CompanyStartDate();
    // Deletes the current item with its opening balance; refused while anything refers to it.
    void DeleteItem();
    void RefreshItemList();
    TDataSet& dstItem() { return Records(); }
    // The module's statement, on the item's transaction (lookups of the card).
    TIBSQL& LookupStatement() { return SQL(); }
    // List mode (mode 1): the items the list filter lets through whose number or description
    // holds the search text, in the list's order, with their type's caption and quantity.
    // Quick-setup mode (mode 2): the leaf items of the quick-setup type (every item for -1) with
    // the columns the quick-setup grid edits and their first opening-balance entry.
    TIBQuery& tblList() { return *FList; }
    void OpenList(const QString& search = QString());
    // As OpenList, showing suspended items too or only unsuspended ones.
    void OpenList(const QString& search, bool showSuspended);
    // The statement OpenList runs (its parameters named T0-T3, SEARCH and FILTERITEMNO).
    QString ListSelectText(bool withSearch) const;
    // The item types the list shows (0-3); with none chosen the list shows nothing.
    void SetListTypes(const QList<int>& types);

    // The list's filter panel: its choices, reset to a new list's (only unsuspended items, zero
    // quantities hidden except in a large item file), and applied: the caption "Items", with
    // "[Filtered]" when anything is left out, goes to OnSetCaptionForm, the filtered state to
    // OnSetFilter, and with refresh the list is read again.
    TItemListFilter& ListFilter() { return FListFilter; }
    void ResetFilters();
    void ApplyFilter(bool refresh);
    bool IsLargeItemFile() const { return FLargeItemFile; }
    // The quantity column is read only when shown; switched off, zero quantities are not hidden.
    bool IsShowQuantity() const { return FShowQuantity; }
    void SetIsShowQuantity(bool v);
    // Writes the listed items that carry tax codes and have no sub-items, as the object rows
    // ("OB") the tax office's e-invoice tool imports; the file is created or overwritten.
    void ExportItemsForTaxInvoice(const QString& fileName);
    // The list's order: 1 number, 2 description, 3 quantity, 4 tree, 5 type; the current one
    // asked for again is reversed. ToggleTreeOrder turns the tree order round and reads again.
    void SetItemOrder(int kind);
    void SetListOrder(const TItemListOrder& order) { FListOrder = order; }
    void ToggleTreeOrder();
    const QString& ItemOrder() const { return FListOrder.Text(); }
    int ItemOrderKind() const { return FListOrder.Kind(); }
    // The filter panel's item choice: "<All>" first (bounds 0 and 0), then every item below the
    // root. Choosing one takes its tree bounds, -1 and -1 when it has none (its number alone);
    // an empty number is every item. Then OnDoRunFilters.
    struct TFilterItem {
        QString ItemNo, Description;
        int Lft = 0, Rgt = 0, IndentLevel = 0;
    };
    QList<TFilterItem> QueryItemFilters();
    void SetFilterItemNo(const QString& itemNo);
    // The category choice: "<All>" (-1) first, then the categories by name.
    QList<QPair<int, QString>> QueryItemCategories();
    void SetFilterCategory(int categoryID);
    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void(bool filtered)> OnSetFilter;
    std::function<void()> OnDoRunFilters;
    // Quick-setup mode: the type whose leaf items the grid shows (0 items, 2 services, -1 all).
    void SetQuickSetupType(int type) { FQuickSetupType = type; }
    // An item saved from a quick-setup grid (0 items, 2 services) is refused a number another item
    // has in that grid's own words; -2 for an item saved elsewhere.
    void SetQuickSetupGrid(int typeFilter) { FQuickSetupGrid = typeFilter; }

    // The commission ranges (IDs) of the item, saved with it.
    const QList<int>& Commissions() const { return FCommissions; }
    void SetCommissions(const QList<int>& ids);
    void RefreshCommissions();
    // Whether a serial number of the item has history (its serial-number switches then stay).
    bool HasSerialNumberHistory();
    // The inventory part type (0 raw, 1 subsidiary, 2 work-in-process, 3 finished goods, 4 other
    // material) of an inventory part changed: refused, the item left as it was, when a bill uses
    // it as its present type (material of a bill for 0 and 1, product of a bill for 2 and 3)
    // and the new type is not of the same pair; an item of type 4 may become any type.
    void SetInventoryGroup(int group);
    static QString InventoryGroupText(int group);
    // The stored item is a parent of other items.
    bool IsParentItem();
    // The item's bounds in the item tree (0 and 0 for a new item or one without them); a leaf
    // is an item without bounds or whose right bound is one above its left.
    std::pair<int, int> TreeBounds();
    // The same for the stored item of that number (0 and 0 when there is none).
    std::pair<int, int> TreeBoundsOf(const QString& itemNo);
    bool IsLeafItem();
    // What the card shows of the stored item on hand today: the quantity and value of its
    // history up to today (the value 0 under first-in-first-out while nothing is on hand), the
    // unit cost (the value over the quantity, the value itself at no quantity), the control
    // quantity of its history up to today, the quantities on order and on sales orders and the
    // date of its last stock count (invalid when never counted).
    struct TOnHand {
        Currency Quantity, UnitCost, TotalValue, ControlQty, OnOrder, OnSales;
        TDateTime StockOpnameDate;
        bool Counted = false;
    };
    TOnHand OnHandFigures();
    // The company's captions of the item dimensions: the prefix and the three captions.
    struct TDimensionNames {
        QString Prefix, Length, Width, Height;
    };
    TDimensionNames ReopenDimensionNames();
    // Stores the captions in the company record in a transaction of its own, committed at once
    // (they are the company's, not the item's: closing the card keeps them); an empty one is
    // refused with "Prefix, Length, Width, and Height can not empty" and nothing is stored.
    void PostDimensionNames(const TDimensionNames& names);
    // Stores the nine accounts (inventory, sales, sales return, purchase return, COGS, sales
    // discount, goods in transit, unused, unbilled) as the company's default item accounts for
    // the kind (the inventory account is the purchase account of kind 1), in a transaction of
    // its own; an unusable account or a production default (work in process, purchase variance)
    // is focused (OnSetFocusDefAccount) and refused, and an empty
    // one leaves its default as it is.
    void SaveDefaultAccounts(int kind, const QStringList& accounts);
    std::function<void(int index)> OnSetFocusDefAccount;
    // A save refuses a tax-code text with a character that is no tax's code; the field is
    // focused first: the sales codes (TAXCODES) or the purchase codes (PTAXCODES).
    std::function<void()> OnFocusTax;
    std::function<void()> OnFocusPTax;
    // Focus requests, each just before its rule refuses the record: an empty or taken number,
    // an empty description, no type, and an inventory part's quantity without a cost.
    std::function<void()> OnItemNoSetFocus;
    std::function<void()> OnFocusItemDesc;
    std::function<void()> OnFocusItemType;
    std::function<void()> OnFocusCost;

    // True at the first table that refers to the item (other than its own opening balance).
    bool IsItemInUse(const QString& itemNo);

    // Opening balance: the entries of the current item, and the single entry the card's
    // QUANTITY and COST stand for (its warehouse and date).
    ItemOB::TItemOpeningBalance& OpeningBalance() { return FOB; }
    TDetailOBList& OpeningEntries() { return FOBList; }
    void LoadOpeningBalanceState();
    int CardWarehouseID() const { return FCardWarehouseID; }
    void SetCardWarehouseID(int id) { FCardWarehouseID = id; }
    TDateTime CardAsOfDate() const { return FCardAsOf; }
    void SetCardAsOfDate(TDateTime d) { FCardAsOf = d; }
    // The serial numbers of an opening-balance entry live under an item-history id the entry
    // takes before it is stored: a new id, the serial-number entry of that id (incoming numbers,
    // one unit each), and the removal of its numbers with the numbers themselves.
    int NewItemHistID();
    TInsertSNForm_Data OpenSerialNumberDetail(int itemHistID, Currency quantity);
    void ClearSerialNumberDetail(int itemHistID);
    // A save refused because an entry lacks its serial numbers (after the user was told):
    // assigned, it is called once the save is undone (the card opens the opening-balance window
    // for them) and the save ends silently; unassigned, the save fails naming the item.
    std::function<void()> OnShowOBForm;
    // When set, the entries of OpeningEntries are saved as they are (more than one entry).
    void SetEntriesEdited(bool v) { FEntriesEdited = v; }
    bool EntriesEdited() const { return FEntriesEdited; }

    // A warning the user may accept (an account of an unusual type); false aborts the save
    // without a message. Unassigned: accepted.
    std::function<bool(const QString& text)> OnWarningRangeData;
    // A refusal or warning about one of the item's accounts focuses its box first, by name:
    // "Inventory", "Sales", "COGS", "SalesRet", "PurRet", "SalesDisc", "GIT", "UnBilled".
    std::function<void(const QString& combo)> OnFocusAccountCombo;
    // The card's listener (mode 0 with its own transaction): another user's change of the chart
    // of accounts clears the accounts of an item being entered that left it, then tells the card
    // to read its account lists again.
    std::function<void()> OnAccountsChanged;
    class TIBEvents* Events() const { return FEvents; }
    // A new item numbered "0" (the opening-balance item) or "-1" (the down-payment item) while
    // none exists yet, made by a clerk rather than by the program: asked first, false ends the
    // save silently. Unassigned: it goes on.
    std::function<bool(const QString& itemNo)> OnContinueItemRsv;

    // Pictures: a BMP, ICO, WMF, EMF, JPG or JPEG file; anything else, a file that is not a
    // readable picture of its format, or one larger than MaxPictureBytes is refused.
    void LoadItemPictureFromFile(const QString& fileName);
    void ClearItemPicture();
    const QByteArray& Picture() const { return FPicture; }
    const QString& PictureFormat() const { return FPictureFormat; }
    // The format name of a file extension ("" for none); refuses names other than the six.
    static QString NormalisePictureFormat(const QString& format);

protected:
    void BeforePostWork(TIBSQL& q, bool inserting) override;
    void AfterPostWork(TIBSQL& q, bool inserting) override;
    void SaveRolledBack() override;

private:
    void CheckRequiredFields(TIBSQL& q, bool inserting);
    void CheckUnits();
    // The accounts the item's type posts to: each one missing is refused ("Field %s must have a
    // value"), its box focused first.
    void CheckRequiredAccounts();
    void FocusAccountCombo(const char* combo);
    void CheckQuickSetupNumber(TIBSQL& q, const QString& no, const QString& oldNo, int typeFilter);
    void CheckParentItem(TIBSQL& q, bool inserting, int type, const QString& storedNo);
    // The accounts: each one a leaf, unsuspended account of the chart (the inventory account
    // never the opening-balance equity), of the type its use expects, and the stock accounts of
    // an item with history unchanged.
    void CheckAccounts(TIBSQL& q, bool inserting);
    // The date of an opening-balance entry against the company's fiscal year and periods.
    void CheckOpeningBalanceDate(TIBSQL& q, TDateTime date);
    void ClearUnusedFields();
    void StoreCardOpeningBalance(TIBSQL& q, bool inserting);
    void LoadPicture(TIBSQL& q);
    QString NextItemNumber(TIBSQL& q);
    // The item row and its opening-balance entries as stored, to tell at a save whether another
    // user has changed the item since this module read it.
    QStringList StoredState(TIBSQL& q, const QString& itemNo);
    void RememberStoredState();
    // Locks the item row and refuses the save of a record another user has changed or deleted
    // since it was read.
    void CheckNotChangedByOther(TIBSQL& q);
    // The run's reads, following the module's transaction; null without them.
    TItemRunReads* RunReads();
    TDateTime CompanyStartDate(TIBSQL& q);
    QString NewItemCostMethod(TIBSQL& q);
    int FirstWarehouse(TIBSQL& q);
    QString EquityAccount(TIBSQL& q);
    bool HasAdjustmentTemplate(TIBSQL& q);
    QHash<QString, QString> DefaultAccounts(TIBSQL& q);
    TItemRunReads::TAccount ChartAccount(TIBSQL& q, const QString& account);

    void EventAlert(const QString& eventName);
    class TIBEvents* FEvents = nullptr;

    int FMode;
    bool FIsRegisterEvent = true;
    bool FIsDefaultDB = true;
    bool FIsAutoInsert = false;
    bool FEntriesEdited = false;
    TIndentUpdateItem FIndentUpdate;
    ItemOB::TItemOpeningBalance FOB;
    TDetailOBList FOBList;
    std::vector<TDetailOB> FOBBackup;
    int FOBBackupEntryCount = 0, FOBBackupLoadedCount = 0;
    // -1: none chosen (the first warehouse is used); 0 is a warehouse like any other.
    int FCardWarehouseID = -1;
    TDateTime FCardAsOf;
    QByteArray FPicture;
    QString FPictureFormat;
    bool FPictureChanged = false;
    std::unique_ptr<TIBQuery> FList;
    // The number NewItem gave the new record: taken meanwhile by another user's new item, the
    // save moves on to the next free number.
    QString FGivenNumber;
    // The new item came with its own number (NewItem's givenNumber): the series is not touched.
    bool FOwnNumber = false;
    bool FReloadAfterSave = true;
    std::shared_ptr<TItemRunReads> FRunReads;
    QString FStoredNo;
    // The stored record's name, as the audit trail's old values give it.
    QString FStoredDescription;
    QStringList FStoredState;
    QList<int> FCommissions;
    bool FCommissionsChanged = false;
    TItemListFilter FListFilter;
    TItemListOrder FListOrder;
    bool FLargeItemFile = false;
    bool FShowQuantity = true;
    int FQuickSetupType = -1;
    int FQuickSetupGrid = -2;
    int FCatItem = 0;
};
