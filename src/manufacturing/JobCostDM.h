#pragma once
// A job-costing sheet (MFSHT, numbered by its batch number) with its item lines (MFSHTDET: stock
// taken out for the job, each at the cost the stock valuation gives it) and its expense lines
// (MFSHTGL: amounts charged to the job from ledger accounts). The module holds the sheet as the
// clerk enters it; the save writes it whole in the working transaction: the rows, the item
// history out of stock ("J") and one journal ("PR"/"JOB") that debits the sheet's job cost
// account and credits the items' inventory accounts and the expense accounts, merged to one line
// per account, date, department and project. A change of a stored sheet holds its row and
// replaces what it posted; a failed save or a refused commit leaves nothing of itself in the
// database and the sheet as typed. A finished sheet (rolled over) is never changed.

#include "core/ActivityNumber.h"
#include "core/DocumentSession.h"
#include "core/UtilitySerialNumber.h"
#include "inventory/InsertSNDM.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemRecord.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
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
class TPostItem_JC;

struct TJobCostSheet {
    int MFID = -1;
    QString MFNo;
    TDateTime SheetDate;
    QString Description;
    QString WIPAccount;
    int WarehouseID = 0;
    int GLHistID = -1;
    int Finished = 0;
    int TemplateID = 0;
    int DeptID = 0;
    int ProjectID = 0;
    Currency AccountAmount;
};

struct TJobCostItemLine {
    int Seq = -1;
    QString ItemNo;
    QString Description;
    QString Unit;
    Currency Quantity;
    Currency UnitRatio = Currency(1);
    Currency QtyControl;
    TDateTime Date;
    int WarehouseID = 0;
    QString WarehouseName;
    int DeptID = 0;
    int ProjectID = 0;
    QString DeptNo;
    QString ProjectNo;
    int ItemHistID = -1;
    int ItemType = 0;
    QString InventoryAccount;
    int ManageSN = 0;
    int ForceSN = 0;
    // The item the line's item-history id (and the serial numbers under it) was taken for.
    QString HistItemNo;
    // Whether the line's serial numbers passed their check since they or the line last changed.
    bool SNChecked = false;
    std::array<QString, 10> Reserved;
    // The cost of the whole line (the stock valuation's, worked out when the line is posted) and
    // the date it was worked out for.
    Currency Cost;
    TDateTime CostDate;
    // Whether the line is as it was stored (false: new or changed since).
    bool Stored = false;
    bool Posted = false;
    Currency BaseQuantity() const;
};

struct TJobCostExpenseLine {
    int Seq = -1;
    QString Account;
    QString AccountName;
    Currency Amount;
    TDateTime Date;
    QString Notes;
    int DeptID = 0;
    int ProjectID = 0;
    QString DeptNo;
    QString ProjectNo;
    bool Stored = false;
    bool Posted = false;
};

// What the module holds just before a save.
struct TJobCostSavedState {
    TJobCostSheet Sheet;
    std::vector<TJobCostItemLine> Lines;
    std::vector<TJobCostExpenseLine> Expenses;
    std::vector<TJobCostItemLine> StoredLines;
    std::vector<int> StoredExpenseSeqs;
    bool IsNew = true;
    bool Editing = false;
    int NextLineSeq = 1;
    int NextExpenseSeq = 1;
    QString StoredNumber;
    QString EnteredNumber;
};

// The units of an item, as its unit procedure lists them.
QStringList JobCostItemUnits(TIBSQL& q, const QString& itemNo);
// The warehouses a job-costing document offers: the one it has and every one not suspended,
// (ID, name) by name.
std::vector<std::pair<int, QString>> JobCostWarehouses(TIBSQL& q, int current);

class TdmJobCost : public TEnteredDocumentSession<TJobCostSavedState> {
public:
    // sheetID -1: a new sheet. transaction: none for the module's own (committed by
    // SaveAndCommit), else the caller's, who commits it.
    TdmJobCost(QObject* owner, int userID, int sheetID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmJobCost() override;

    // Reads the user's rights and opens the sheet given at creation.
    void ConnectDatabase();
    void OpenJobCost(int sheetID);
    // Stores the sheet with its postings in the working transaction; true when anything was
    // stored. The caller commits (SaveAndCommit does for the module's own transaction).
    bool SaveJobCost();
    void SaveAndCommit();
    void SaveAndReopen();
    void SaveAndNew();
    void SaveAndNext();
    void SaveAndPrevious();
    // The clerk gives the sheet up: what the working transaction holds goes, the stored sheet
    // (or a new one) is shown again.
    void CancelChanges();

    const TJobCostSheet& Sheet() const { return FSheet; }
    bool IsNewSheet() const { return FNew; }
    bool IsModified() const { return FModified; }
    bool IsFinished() const { return FSheet.Finished != 0; }
    QString StoredNumber() const { return FStoredNumber; }
    // The largest line numbers the sheet held when it was opened (its stored lines).
    int LastLineSeqAtOpen() const { return FLastLineSeqAtOpen; }
    int LastExpenseSeqAtOpen() const { return FLastExpenseSeqAtOpen; }
    // The batch number as the clerk typed it (saved trimmed).
    QString EnteredNumber;

    // Refused ("Field ... must have a value", the cursor sent to the account) while the sheet
    // names no job cost account.
    void RequireJobAccount();
    // The sheet's date must lie in an open period (a stored sheet about to be changed).
    void CheckSheetPeriod();

    // ---- the sheet's fields (a stored sheet is held for the change on the first one)
    void SetSheetDate(TDateTime date);
    void SetDescription(const QString& text);
    void SetWIPAccount(const QString& account);
    void SetWarehouseID(int id);
    void SetDeptID(int id);
    void SetProjectID(int id);
    void SetTemplateID(int id);

    // ---- item lines: change the line, then PostItemLine checks it and takes it in; a refused
    // line stays as typed.
    int ItemLineCount() const { return int(FLines.size()); }
    const TJobCostItemLine& ItemLine(int i) const { return FLines[size_t(i)]; }
    int AppendItemLine();
    void SetLineItemNo(int i, const QString& itemNo);
    void SetLineQuantity(int i, Currency quantity);
    void SetLineUnit(int i, const QString& unit);
    void SetLineDate(int i, TDateTime date);
    void SetLineWarehouseID(int i, int id);
    void SetLineWarehouseName(int i, const QString& name);
    void SetLineQtyControl(int i, Currency quantity);
    // The line's own description and reserved texts (the item's are taken with the item).
    void SetLineDescription(int i, const QString& text);
    void SetLineReserved(int i, int index, const QString& text);
    // A line's department and project by number (empty: none); a number that does not exist,
    // is suspended or finished, or is a parent is refused.
    void SetLineDeptNo(int i, const QString& deptNo);
    void SetLineProjectNo(int i, const QString& projectNo);
    void PostItemLine(int i);
    void CancelItemLine(int i);
    void DeleteItemLine(int i);
    QStringList ItemUnits(const QString& itemNo);

    // ---- serial numbers of the item lines: a line of an item that keeps them carries them as
    // outgoing SNHISTORY rows under its item-history id, checked against its quantity in the
    // item's first unit when the line is taken in and at save; they go with the line, and with
    // its item when that is replaced.
    // Gives line i its item-history id when it has none (the one it had as stored for the same
    // number and item, else a new one).
    void AssignLineItemHistID(int i);
    // What the serial-number entry needs for line i (taken in first); a line without an item, or
    // of an item without serial numbers, is refused.
    TInsertSNForm_Data LineSerialNumberData(int i);
    // The serial-number quantity line i carries, in base units.
    Currency LineSerialNumberQuantity(int i);
    // The line whose serial numbers the check asks for (read by OnShowupInsertSNForm).
    int SerialNumberLine() const { return FSNLine; }
    TSNEntryCallback OnShowupInsertSNForm;
    TSNMessageCallback OnShowMsgSuficientSN;

    // ---- expense lines
    int ExpenseLineCount() const { return int(FExpenses.size()); }
    const TJobCostExpenseLine& ExpenseLine(int i) const { return FExpenses[size_t(i)]; }
    int AppendExpenseLine();
    void SetExpenseAccount(int i, const QString& account);
    void SetExpenseAmount(int i, Currency amount);
    void SetExpenseDate(int i, TDateTime date);
    void SetExpenseNotes(int i, const QString& notes);
    void SetExpenseDeptNo(int i, const QString& deptNo);
    void SetExpenseProjectNo(int i, const QString& projectNo);
    void PostExpenseLine(int i);
    void CancelExpenseLine(int i);
    void DeleteExpenseLine(int i);

    // The cost of the item lines and of the whole job as the sheet holds them now.
    Currency AmountItem() const;
    Currency AmountJC() const { return FSheet.AccountAmount + AmountItem(); }
    // The accounts a job cost account may be (leaf accounts of the kinds a job collects cost on,
    // not an inventory part's inventory account, in the home currency), by number.
    std::vector<std::pair<QString, QString>> JobAccounts();
    std::vector<std::pair<int, QString>> Warehouses();
    std::vector<std::pair<int, QString>> Templates();
    // The departments and projects the sheet may take (with the one it has): (ID, number and
    // name), by number.
    std::vector<std::pair<int, QString>> Departments();
    std::vector<std::pair<int, QString>> Projects();
    // The name of an account, empty when there is none.
    QString AccountName(const QString& account);

    // Memorized sheets: the lines (and the header values the sheet lacks) of the memorized
    // sheets are copied in; their stock is checked at save.
    void CopyFromMemorized(const QStringList& memorizeNos);
    // The memorized transaction of one MEMORIZEDETAIL row (nothing for 0).
    void CopyFromMemorizedDetail(int memorizeDetailID);
    // Stores the saved sheet as a memorized transaction; its id.
    int SaveMemorized(const QString& memorizeNo, const QString& description);
    // The stored document of the sheet as it is memorized.
    QByteArray MemorizedDocument() const;

    // The account the workstation remembers for new sheets.
    static QString ReadRememberedAccount();
    static void RememberAccount(const QString& account);

    bool InsertOnly = false;
    bool ResaveTx = false;
    bool IsCheckWIPAcc = true;
    bool SkipItemDetailValidation = false;

    // Other users' work, heard through the company's database events from ConnectDatabase on
    // (programs without a clerk switch IsRegisterEvent off before connecting). The sheet's own
    // event marks it (also after this module's own save); the next change of a stored sheet
    // that another user changed opens it again as it is now and is given up (Refreshed), the
    // clerk told first with InformRefreshToUser.
    bool IsRegisterEvent = true;
    bool InformRefreshToUser = false;
    bool Refreshed = false;
    bool SheetChangedByOthers() const { return FSheetStale; }
    TIBEvents* Events() const { return FEvents; }
    void EventAlert(const QString& eventName);
    // The sheet was opened again for another user's change: what is shown is to be drawn again.
    std::function<void()> OnSheetReloaded;

    // ---- events (each skipped when not assigned)
    std::function<void(const QString& number)> OnSetBatchNo;
    std::function<void(Currency total)> OnSetTotalJC;
    std::function<void(bool finished)> OnSetFinishLabel;
    std::function<void(bool enabled)> OnSetFinishingBtn;
    // Put the focus on a field of an item line / expense line ("" = the grid).
    std::function<void(const QString& field)> OnFocusGrid1, OnFocusGrid2;
    // A line's department or project number that cannot be used, with a window that offers the
    // search: the window is asked for the column's search (1 / 2 department / project of an
    // item line, 6 / 7 of an expense line) and the change ends silently. Unassigned (or while
    // saving) the number is refused with "%s not found".
    std::function<void(int tag)> OnLookupRequest;
    std::function<void()> OnFocusBatchNo, OnFocusWIPAcc, OnFocusSheetDate;
    // A line needs more stock than there is (negative stock allowed): the question (the item, the
    // warehouse by name and what it holds in the line's unit) and the available quantity in base
    // units; false refuses the line.
    std::function<bool(const QString& message, Currency available)> OnConfirmQty;
    // Asked before a proposed number that another clerk took meanwhile is replaced; true accepts.
    std::function<bool(const QString&, const QString&)> OnConfirmNumberChange;
    // A question with Yes and No; false answers No.
    std::function<bool(const QString& message)> OnConfirm;

private:
    TActivityNumber& Numbering() override;
    TJobCostSavedState CurrentState() const override;
    void RestoreUncommittedSave(const TJobCostSavedState& before, bool entryKept) override;

    void StartNewSheet();
    void ReadStoredSheet(int id);
    void LoadLines();
    void FollowLaterSheetDate();
    void RegisterSheetEvents();
    QString Fingerprint(int id);
    void TakeFingerprint();
    void ReloadIfChangedByOthers();
    void BeginEdit();
    void Fail(const std::function<void(const QString&)>& focus, const QString& field, const QString& message);
    TJobCostItemLine& EditItemLine(int i);
    TJobCostExpenseLine& EditExpenseLine(int i);
    void CheckJobAccount(const QString& account);
    QString CheckExpenseAccount(const QString& account);
    struct TItemFacts {
        bool Found = false;
        bool Suspended = false;
        bool Parent = false;
        bool ForeignInventoryAccount = false;
        int WarehouseID = 0;
        bool WarehouseSuspended = false;
        TJobCostItemLine Line;
    };
    const TItemFacts& ItemFacts(const QString& itemNo);
    QString WarehouseName(int id);
    void SetCostCentreNo(bool expense, bool project, int i, const QString& number);
    // The ID of a typed department / project number (0 for none), refused on the field given.
    // tag: the column's search (see OnLookupRequest); 0 refuses an unusable number outright.
    int DeptIDOfNo(const QString& deptNo, const std::function<void(const QString&)>& focus, int tag = 0);
    int ProjectIDOfNo(const QString& projectNo, const std::function<void(const QString&)>& focus, int tag = 0);
    void RequestLookupOrFail(int tag, const std::function<void(const QString&)>& focus, const QString& field, const QString& number);
    QString DeptNoOf(int id);
    QString ProjectNoOf(int id);
    void FillItem(TJobCostItemLine& l);
    Currency LineCost(const TJobCostItemLine& l);
    int StoredHistoryOf(const TJobCostItemLine& l) const;
    // The costs of the lines by the stock valuation, fifty lines a read.
    void ReadLineCosts(const std::vector<TJobCostItemLine*>& lines);
    // Refuses (or asks about) a line that takes more than the warehouse holds; ignoring other
    // users' uncommitted work, the stock as committed plus what this sheet holds of it.
    void CheckStockAvailable(const TJobCostItemLine& l, bool mayConfirm, std::optional<Currency> onHand = std::nullopt);
    int LineWarehouse(const TJobCostItemLine& l) const;
    void LockItemsAndAccounts();
    void RefuseChangedItemsAndAccounts();
    void WriteRows();
    void WriteNumberedHeader(bool insert);
    void WriteHeader(bool insert);
    TItemList BuildItemList();
    void BuildJournal(TJurnalLineList& journal);
    void RecheckStock();
    void NotifyTotals();
    void CheckLineSNDeletable(const TJobCostItemLine& l);
    void DeleteLineSNs(TJobCostItemLine& l);
    void CheckLineSerialNumbers(int i);
    void CheckOutgoingNumbersInStock();

    TJobCostSheet FSheet;
    std::vector<TJobCostItemLine> FLines;
    std::vector<TJobCostExpenseLine> FExpenses;
    // The lines as stored when the sheet was held for the change: what its postings take back.
    std::vector<TJobCostItemLine> FStoredLines;
    std::vector<int> FStoredExpenseSeqs;
    int FInitialSheetID;
    int FNextLineSeq = 1;
    int FNextExpenseSeq = 1;
    int FLastLineSeqAtOpen = 0;
    int FLastExpenseSeqAtOpen = 0;
    TDateTime FNewLineDate, FNewExpenseDate;
    bool FNew = true;
    bool FEditing = false;
    bool FModified = false;
    bool FHeaderStored = false;
    bool FSaving = false;
    bool FSavingToCommit = false;
    QString FStoredNumber;
    QString FAccountToRemember;
    QStringList FPendingQtyLines;
    // What the sheet read of its items, expense accounts and warehouses while it is open.
    std::map<QString, TItemFacts> FItemFacts;
    std::map<QString, QString> FExpenseAccounts;
    std::map<int, QString> FWarehouseNames;
    TIBEvents* FEvents = nullptr;
    bool FSheetStale = false;
    int FSNLine = -1;
    bool FEnteringSN = false;
    QString FOpenedFingerprint;
    std::unique_ptr<TActivityNumber_JobCosting> FNumbering;
    std::unique_ptr<TPostItem_JC> FItemPost;
    TPost_JC FPost;
};
