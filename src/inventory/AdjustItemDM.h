#pragma once
// The data module of one inventory adjustment: its ITEMADJ header, its ITADJDET lines and the
// serial numbers of the lines. Every line is written to the working transaction when it is
// posted (the header first, on the first line); saving builds the journal from the stored
// lines and posts it with the item history through the adjustment engine (AdjustItemUnit).
// A module created without a transaction owns one and commits it in SaveAndCommit; callers
// that bring their own transaction commit it themselves.

#include "core/ActivityNumber.h"
#include "core/DocumentSession.h"
#include "data/IBCustomDataSet.h"
#include "core/UtilitySerialNumber.h"
#include "inventory/AdjustItemUnit.h"
#include "rtl/ResString.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace AdjustText {
// The refusal of an account that is no adjustment account (its number in the text).
extern TResString ACCOUNT_NOT_ALLOWED;
} // namespace AdjustText

class TIBDatabase;
class TIBEvents;
class TIBTransaction;
class TIBSQL;
struct TInsertSNForm_Data;

// The header row as the module holds it.
struct TItemAdjHeader {
    int ItemAdjID = -1;
    QString AdjNo;
    TDateTime AdjDate;
    QString AdjAccount;
    int AdjCheck = 0;          // 0 quantity adjustment, 1 value adjustment
    QString Description;
    int GLHistID = -1;
    int WarehouseID = 0;
    int TemplateID = 0;
    int Production = 0;
    QString ROAccount;
    int DiffROToAcc = 0;
    Currency DiffROAmount;
    Currency TotalValue;
};

// One line as the module holds it; Stored tells whether its ITADJDET row exists.
struct TItemAdjLine {
    int Seq = -1;
    QString ItemNo;
    QString ItemDescription;
    QString ItemUnit;
    Currency UnitRatio = Currency(1);
    Currency CurrentQty;
    Currency NewQty;
    Currency QtyDifference;
    Currency QtyDiffRatio;
    Currency CurrentValue;
    Currency NewValue;
    Currency ValueDifference;
    int ItemHistID = -1;
    int WarehouseID = 0;
    int DeptID = 0;
    int ProjectID = 0;
    QString DeptNo, ProjectNo, WarehouseName;   // as the grid shows them
    Currency QtyControl;
    QString CostMethod;
    QString InventoryAccount;   // of lines added already worked out
    // The item's ten custom values as the line carries them (taken from the item when the item is
    // chosen, editable afterwards).
    std::array<QString, 10> Reserved;
    int ForceSN = 0;
    int ManageSN = 0;
    int DeliverNoStockSN = 0;
    bool NewQtyGiven = false;
    bool Stored = false;
    // The current stock in the line's unit.
    Currency CurrentQtyRatio() const;
};

// What the adjustment's module holds just before a save: a commit that fails undoes the save alone
// (the header, lines and serial numbers written as they were entered stay) and puts this back.
struct TAdjustItemSavedState {
    TItemAdjHeader Header;
    std::vector<TItemAdjLine> Lines;
    TItemList ItemRecords;
    Currency TotalValue;
    bool IsNew = true;
    bool HeaderStored = false;
    bool Editing = false;
    int NextSeq = 1;
    QString CurrentAdjNo;
    QString EnteredAdjNo;
};

class TdmAdjustItem : public TEnteredDocumentSession<TAdjustItemSavedState> {
public:
    TdmAdjustItem(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmAdjustItem() override;

    void ConnectDatabase();
    // Opens a stored adjustment, or a new one for an ID below 0.
    void OpenAdjustment(int itemAdjID);
    bool SaveAdjustment();
    void SaveAndCommit();
    void Reload();
    void NextDocument();
    void PreviousDocument();
    void NewDocument();

    const TItemAdjHeader& Header() const { return FHeader; }
    bool IsNewDocument() const { return FAdjustment.IsNew(); }
    // Header fields (a stored document is locked and loaded for editing on the first change).
    void SetAdjDate(TDateTime date);
    // How an account reaches the document: entered (typed or chosen by a clerk, or given by a
    // caller as a clerk would) and held against the account list; or carried from what already
    // names it (the job's work-in-process account a roll-over books against, the account of a
    // stored adjustment copied or imported), which may be a work-in-process default or have been
    // suspended since (the save asks about a suspended one).
    enum class TAccountSource { Entered, Carried };
    void SetAdjAccount(const QString& account, TAccountSource source = TAccountSource::Entered);
    void SetAdjustValue(bool value);
    void SetDescription(const QString& text);
    void SetWarehouseID(int id);
    QString EnteredAdjNo;

    // Lines: edit the row in the buffer, then PostLine writes it; a refused line stays in the
    // buffer unchanged in the database.
    int LineCount() const { return int(FLines.size()); }
    // Lines whose values the caller worked out from the same reads line entry makes (a stock
    // count adds thousands at once): numbered and inserted through statements prepared once, and
    // taken into the work list as a posted line is. Saving checks them again as it checks every
    // line.
    void AppendComputedLines(std::vector<TItemAdjLine> lines);
    const TItemAdjLine& Line(int i) const { return FLines[size_t(i)]; }
    int AppendLine();
    void SetLineItemNo(int i, const QString& itemNo);
    void SetLineUnit(int i, const QString& unit);
    void SetLineNewQty(int i, Currency v);
    void SetLineQtyDifference(int i, Currency v);
    void SetLineNewValue(int i, Currency v);
    void SetLineValueDifference(int i, Currency v);
    void SetLineWarehouseID(int i, int id);
    void SetLineDeptID(int i, int id);
    void SetLineProjectID(int i, int id);
    // A new line takes the item-history id its serial numbers were entered under elsewhere.
    void SetLineItemHistID(int i, int id);
    // The line's control quantity (a count kept beside the stock, in base units).
    void SetLineQtyControl(int i, Currency v);
    // The line's department, project and (with a warehouse per line) warehouse by the number or
    // name the clerk types; empty clears them (an inventory part keeps a warehouse).
    void SetLineDeptNo(int i, const QString& deptNo);
    void SetLineProjectNo(int i, const QString& projectNo);
    void SetLineWarehouseName(int i, const QString& name);
    // Each line takes the warehouse of the document, unless every line names its own.
    void ApplyDocumentWarehouse();
    // Custom value index (1 to 10) of the line; at most 80 characters.
    void SetLineReserved(int i, int index, const QString& value);
    void PostLine(int i);
    void CancelLine(int i);
    void DeleteLine(int i);

    // What the serial-number entry dialog needs for line i: the line is posted first (so its
    // numbers have an item-history id in the working transaction); a line that adds stock takes
    // numbers in, one that takes stock away takes them out.
    TInsertSNForm_Data LineSerialNumberData(int i);
    // The serial numbers entered for line i (their quantity in base units).
    Currency LineSerialNumberQuantity(int i);

    // The printed-form template (and screen layout) of the adjustment; 0 none.
    void SetTemplateID(int id);
    // The inventory adjustment templates, by id.
    std::vector<std::pair<int, QString>> Templates();
    // The accounts an adjustment may be booked against (with the one the document holds), by
    // name: (account, name).
    std::vector<std::pair<QString, QString>> AccountList();
    // The warehouses a document may take (not suspended, and the document's own), by name.
    std::vector<std::pair<int, QString>> Warehouses();
    QStringList GetItemUnits(const QString& itemNo);
    bool ItemExists(const QString& itemNo);
    // Whether the kind of a stored adjustment may still be switched to a value adjustment: no
    // line of a FIFO-costed item, and not made by the job-costing roll-over.
    bool ValueAdjustmentAllowed();
    // Whether the signed-in user holds a right of the adjustment window (INVADJUSTMENTC, -E, -V, COAC).
    bool UserHasRight(const QString& column);
    bool IsModified() const { return FModified; }

    // Copies the lines (and the header values the document lacks) of the memorized
    // adjustments; every stored document is read before the adjustment is touched.
    void CopyMemorizedLines(const QStringList& memorizeNos);
    // Stores the saved adjustment as a memorized transaction (type 130 value, 125 quantity).
    int Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator);
    // The number of a memorized transaction by its id.
    QString MemorizedNumber(int memorizeID);
    int MemorizeTypeCode() const { return FHeader.AdjCheck == 1 ? 130 : 125; }
    // The stored document of the adjustment as memorized (for the "Memorize Detail" dialog).
    QByteArray MemorizedDocument();

    TAdjustItem& Adjustment() { return FAdjustment; }

    bool ByOpeningBalance = false;
    // Set by the returned-goods module, whose action activities edit the adjustments they made.
    bool ByRMA = false;
    // A caller whose transaction the adjustment is saved in and who commits it right after its
    // own save: the series' next number is written in that transaction with the adjustment
    // (held only until that commit), so that the caller's failed save or refused commit takes
    // it back with the adjustment. Otherwise a save in a caller's transaction writes it apart.
    bool NumberWithCallersCommit = false;
    // A caller that may change a stored roll-over document (its date, account, warehouse,
    // kind and lines); cleared when a document is opened.
    bool SkipRollOverCheck = false;
    bool IsRegisterEvent = true;
    bool ResaveTx = false;
    // Tell the clerk before a document another user changed is read again.
    bool InformRefreshToUser = false;

    std::function<void(Currency)> OnUpdateTotalValue;
    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void(const QString&)> OnFocusColumn;
    // The first change of a stored adjustment read it again and found it changed by another
    // clerk: the host shows it anew.
    std::function<void()> OnReloaded;
    // Another user changed the company, the accounts, the templates or the warehouses: the
    // window's lists are read again.
    std::function<void()> OnLookupsChanged;
    TIBEvents* Events() const { return FEvents; }
    // Another user saved the open document, or changed an item of its lines, since it was read.
    // A marked document is read again when the clerk's next change begins (the items' notice
    // told when InformRefreshToUser, and a change of a line dropped); items changed while the
    // document is being changed stop its save.
    bool HeaderChangedByOther() const { return FHeaderChanged; }
    bool LinesChangedByOther() const { return FLinesChanged; }
    // Asked before a proposed number that another clerk took meanwhile is replaced; true accepts.
    std::function<bool(const QString&, const QString&)> OnConfirmNumberChange;
    // Asked with a suspended adjustment account ("... Do you want to continue ?"); false stops the
    // save silently. Without a handler the save goes on.
    std::function<bool(const QString&)> OnGetContinueSuspend;
    // The serial-number check of a line asks for the entry dialog, and shows its messages.
    TSNEntryCallback OnShowupInsertSNForm;
    TSNMessageCallback OnShowMsgSuficientSN;
    // The line whose serial numbers the check asks for (read by OnShowupInsertSNForm).
    int SerialNumberLine() const { return FSNLine; }

private:
    void BeginEdit();
    void RereadStoredDocument(bool itemsChanged = false);
    void ReadStoredHeader(int itemAdjID);
    void InsertHeader();
    void WriteHeader(bool insert);
    void WriteNumberedHeader();
    void LoadLinesFromDatabase();
    void LoadLineIntoObject(const TItemAdjLine& l);
    TItemAdjLine& EditLine(int i);
    void Fail(const QString& column, const QString& message);
    // A row the database refused for a key of the document: the account, item, department or
    // project it names, which another user has deleted meanwhile or is deleting.
    void RaiseKeyError(const std::exception& e, const TItemAdjLine* line);
    void RevalidateLines();
    void CheckInventoryAccount();
    void LockItems();
    void StockCheck(const TItemAdjLine& l);
    // A stored document that holds an item's opening balance is changed only through the item.
    void RefuseOpeningBalanceDoc(const TResString& action);
    // A stored document of the job-costing roll-over refuses a change of what it names.
    void RefuseRollOverChange(const QString& what);
    // Spreads the job's cost again over the lines of a stored roll-over document.
    void SpreadRollOverValues();
    bool FRollOverUpdating = false;
    bool FBulkUpdate = false;       // the save writes the document's warehouse into the lines
    void RecheckStock();
    void CheckCreate();
    // Serial numbers of the lines: removed with the line or its item, their sign following the
    // quantity's, and checked against the quantity and their stock at save.
    void DeleteLineSNs(const TItemAdjLine& l);
    void CheckSNSignChange(TItemAdjLine& l, Currency oldDifference);
    void CheckLineSerialNumbers(int i);
    void CheckSuspendedAccount();
    int FSNLine = -1;
    bool FCopyingLines = false;
    void RegisterEvents();
    void RegisterDocumentEvents();
    void EventAlert(const QString& eventName);
    TIBEvents* FEvents = nullptr;
    bool FHeaderChanged = false;
    bool FLinesChanged = false;
    bool FReloaded = false;       // the last first change read the document again for its items

    TAdjustItem FAdjustment;
    TItemAdjHeader FHeader;
    std::vector<TItemAdjLine> FLines;
    int FNextSeq = 1;
    int FCurrentLine = -1;
    bool FHeaderStored = false;   // the ITEMADJ row exists in the transaction
    bool FEditing = false;        // a stored document is locked and loaded for editing
    bool FSaving = false;
    bool FModified = false;
    // The date whose period the first change of the stored document was checked against: the
    // save checks again only a date changed since.
    std::optional<TDateTime> FPeriodChecked;
    int FOBCheckedFor = -1;        // the document the opening-balance test below was made for
    bool FOBDoc = false;
    QString FCurrentAdjNo;
    std::unique_ptr<class TActivityNumber_InventoryAdjustment> FNumbering;
    // The account a new document saved to be committed leaves to the workstation's memory once
    // its commit is through.
    QString FAccountToRemember;
    bool FSavingToCommit = false;
    TActivityNumber& Numbering() override;
    TAdjustItemSavedState CurrentState() const override;
    void RestoreUncommittedSave(const TAdjustItemSavedState& before, bool entryKept) override;
};

// The list of inventory adjustments and their deletion.
class TIBEvents;
class TdmAdjustItems : public TDocumentSession {
public:
    TdmAdjustItems(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmAdjustItems() override;

    struct Row {
        int ItemAdjID = 0;
        TDateTime AdjDate;
        QString AdjNo;
        QString Type;          // "Value Adjustment", "Qty. Adjustment", empty when ADJCHECK is null
        QString Description;
        Currency TotalValue;
        QString WarehouseName;
    };

    void ConnectDatabase();
    void Refresh();
    const std::vector<Row>& Rows() const { return FRows; }
    // Deletes the adjustment with everything it posted; one commit, or nothing.
    // Set by the returned-goods module, which deletes the adjustments its actions made.
    bool ByRMA = false;
    void DeleteAdjustment(int itemAdjID);

    std::function<void()> OnRefresh;

    // ---- the list window: its data set with the filter below, values bound at every open
    TIBDataSet tblItemAdj;
    bool FilterByDate = true;
    TDateTime DateFrom, DateTo;
    int WarehouseID = -1;            // below 1: every warehouse
    bool ValueAdjustments = true;    // ADJCHECK 1
    bool QuantityAdjustments = true; // ADJCHECK 0; both off: no type condition
    // Follows "COMPANY", "ITADJDET" and "ITEM_ADJUSTMENT" once the list is connected.
    bool IsRegisterEvent = false;
    void ConnectList();
    void ApplyFilter();
    // The first and the last adjustment date; today for both when there is none.
    std::pair<TDateTime, TDateTime> DateRange();
    // The warehouse is shown: the company keeps several warehouses, not one per item.
    bool ShowWarehouse();
    TIBEvents* Events() const { return FEvents; }
    // The number of the RMA action whose stock reduction or scrap addition the adjustment is;
    // empty when none is.
    QString RMAActionNo(int itemAdjID);
    // Another company preference may show or hide the warehouse: told with the new state.
    std::function<void(bool shown)> OnVisibleFieldWH;

private:
    TAdjustItem FAdjustment;
    std::vector<Row> FRows;
    TIBEvents* FEvents = nullptr;
};
