#pragma once
// The inventory adjustment engine: the header values of one open adjustment, one reusable line
// object that works out a line's current quantity and value, its differences and their cost
// from the company database, the item work list of the document and its journal. It posts,
// re-posts and deletes the adjustment's item history and journal through the adjustment's
// ledger poster (TPost_IA) and item poster (TPostItem_AV), always in the caller's transaction:
// nothing here commits or rolls back.
//
// A quantity adjustment (ADJCHECK 0) books a quantity difference whose value is the cost of
// that quantity; a value adjustment (ADJCHECK 1) books the value the user states less the
// current value (an item costed "AVERAGE" may keep its quantity: a pure revaluation).
//
// The journal of an adjustment (debits first):
//   per line   Dr the item's inventory account   +value difference   (merged per account)
//              Cr the adjustment account         -value difference   (merged per account,
//                                                                     department, project)
//   roll-over  Cr the adjustment account  -DIFFROAMOUNT, Dr the roll-over account +DIFFROAMOUNT

#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemRecord.h"
#include "posting/ItemUpdateUnit.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <array>
#include <map>
#include <memory>
#include <tuple>

class TIBDatabase;
class TIBSQL;
class TIBTransaction;
class TAdjustItem;

// The result of a line's check: code 0 accepts; codes 2, 4 and 6 concern the value column,
// the others the quantity column.
struct TAdjustCheck {
    int Code = 0;
    QString Message;
};

class TAdjustItemDet {
public:
    explicit TAdjustItemDet(TAdjustItem* owner);

    TAdjustItem* Owner() const { return FOwner; }

    // A new line: every value back to its start.
    void Clear();
    // Loads the item; a new document then reads the current quantity and value at its date.
    void SetItemNo(const QString& itemNo);
    void LoadItemInfo();
    void SetCostMethod(const QString& method);

    void SetCurrentQty(Currency v);
    void SetNewQty(Currency v);
    void SetCurrentValue(Currency v);
    void SetNewValue(Currency v);
    void SetQtyDifference(Currency v);
    void SetQtyDiffRatio(Currency v);
    // Looks the unit up among the item's units (its ratio); an unknown unit is refused.
    void SetUnit(const QString& unit);
    void SetUnitRatio(Currency v) { UnitRatio = v; }
    void SetQtyControl(Currency v) { QtyControl = v; }
    void SetDeptID(int v) { DeptID = v; }
    void SetProjectID(int v) { ProjectID = v; }
    void SetWarehouseID(int v) { WarehouseID = v; }
    void SetWarehouseID2(int v) { WarehouseID2 = v; }
    void SetNoUnitLookup(bool v) { NoUnitLookup = v; }
    void SetLoading(bool v) { Loading = v; }

    Currency ComputeCurrentValue();
    // The cost of the quantity difference (the value difference of a quantity adjustment).
    void RecalcCost();
    TAdjustCheck Validate() const;
    // The line as last posted or loaded becomes the old record.
    void BuildOldRecord();
    // After a line is stored: the work list and the document's total take the line.
    void ApplyLine();
    // After a line is deleted: its record's new side is emptied.
    void ClearLine();
    bool ItemChanged() const;
    // The line's item record as the work list holds it.
    TItemRecord LineRecord() const;

    QString ItemNo;
    Currency CurrentQty;
    Currency NewQty;
    Currency CurrentValue;
    Currency NewValue;
    Currency QtyDifference;
    TItemRecord OldItemRecord;
    TItemRecord NewItemRecord;
    QString CostMethod;
    int DeptID = 0;
    int ProjectID = 0;
    int WarehouseID = -1;
    int WarehouseID2 = -1;
    Currency QtyDiffRatio;
    Currency UnitRatio = Currency(1);
    QString Unit;
    bool NoUnitLookup = false;
    bool Loading = false;
    Currency QtyControl;
    int ItemAdjID = -1;
    int Seq = -1;
    Currency ValueDifference;
    int ItemHistID = -1;
    QString ItemDescription;
    bool ItemFound = false;        // the last item loaded exists
    bool ItemSuspended = false;
    bool ItemHasChildren = false;  // the last item loaded is a parent item
    int ItemType = -1;
    QString InventoryAccount;
    // The last item loaded: its custom fields and its serial-number switches (0 when unset).
    std::array<QString, 10> ItemReserved;
    int ItemForceSN = 0, ItemManageSN = 0, ItemDeliverNoStockSN = 0;
    TItemList ItemRecords;
    // Cost per base unit found by the last cost computation, to four decimals (for showing);
    // values are worked from the exact cost and quantity behind it.
    Currency UnitCost;

private:
    Currency Ratio() const;
    // The last cost computation: the cost of the quantity costed, and that quantity.
    Currency FCostedValue;
    Currency FCostedQty;
    TAdjustItem* FOwner;
    QString FLoadedItem;
};

class TAdjustItem {
public:
    TAdjustItem();
    ~TAdjustItem();
    TAdjustItem(const TAdjustItem&) = delete;
    TAdjustItem& operator=(const TAdjustItem&) = delete;

    void Bind(TIBDatabase* database, TIBTransaction* transaction);
    void FreeStatements();
    void Reset();
    void ClearDocument();

    TDateTime AdjDate() const { return FAdjDate; }
    // A changed date of a document with lines recalculates them (unless Loading).
    void SetAdjDate(TDateTime d);
    bool AdjustValue() const { return FAdjustValue; }
    void SetAdjustValue(bool b);
    bool IsNew() const { return FIsNew; }
    void SetIsNew(bool b) { FIsNew = b; }

    void LoadTotalValue(int itemAdjID);
    void LoadLines();
    void Recalculate();
    void Refresh();
    // Fills JournalLines from the stored lines; returns the roll-over account it used, if any.
    void BuildJournal(QString& rollOverAccount);
    void PostJournal(TIBDatabase* database, TIBTransaction* transaction);
    void PostItems(TIBDatabase* database, TIBTransaction* transaction);
    // Takes the whole document out: journal, item history, serial numbers, lines, header.
    void Delete();
    QString JournalText() const;

    static QString ReadLastAccount();
    static void SaveLastAccount(const QString& account);
    void NextAdjustmentNumber(TIBSQL& statement, QString& number);
    // Refuses a parent item (the line's loaded item answers without another read).
    void CheckItemNotParent(const QString& itemNo);

    Currency GetItemQuantity(TIBSQL& q, const QString& itemNo, TDateTime asOf, int itemHistID);
    // The cost of the quantity as the item history gives it; asked again with the same values
    // while one line is entered, the answer already read is taken.
    Currency GetItemCost(TIBSQL& q, const QString& itemNo, TDateTime asOf, Currency qty, int itemHistID);
    void ForgetCosts() { FCosts.clear(); }
    Currency GetItemTotalValue(TIBSQL& q, const QString& itemNo, TDateTime asOf);

    // The company's costing method, read once per connection.
    const QString& CompanyMethod();

    // A statement of its own for a text the lines run over and over: prepared once and kept as
    // long as the module is bound (a commit lets the connection's idle statements go, not these).
    TIBSQL& KeptStatement(const QString& sql);
    // The kept statement of the text when q works in the module's transaction, else q itself.
    TIBSQL& KeptOr(TIBSQL& q, const QString& sql);

    TIBSQL& Sql() { return *FSql; }
    TIBSQL& Sql2() { return *FSql2; }
    bool HasStatements() const { return FSql != nullptr; }
    TIBDatabase* Database() const { return FDatabase; }
    TIBTransaction* Transaction() const { return FTransaction; }
    TPost_IA& LedgerPoster() { return *FLedgerPoster; }
    TPostItem_AV& ItemPoster() { return *FItemPoster; }

    bool RollOver = false;
    QString CostMethod;
    bool Loading = false;
    TAdjustItemDet Line;
    int ItemAdjID = -1;
    QString AdjAccount;
    int WarehouseID = -1;
    QString Description;
    int GLHistID = -1;
    Currency TotalValue;
    TJurnalLineList JournalLines;
    int UserID = -1;

private:
    // Reads one stored line into the line object (the columns of ItAdjDet).
    void ReadStoredLine(TIBSQL& q, bool withUnits);

    bool FIsNew = false;
    QString FCompanyMethod;
    std::map<std::tuple<QString, int, qint64, int>, Currency> FCosts;
    std::map<QString, std::unique_ptr<TIBSQL>> FKept;
    TDateTime FAdjDate;
    bool FAdjustValue = false;
    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    std::unique_ptr<TIBSQL> FSql;
    std::unique_ptr<TIBSQL> FSql2;
    std::unique_ptr<TPost_IA> FLedgerPoster;
    std::unique_ptr<TPostItem_AV> FItemPoster;
};

// The company's costing method ("FIFO" or "AVERAGE"; "AVERAGE" when none is stored).
QString CompanyCostingMethod(TIBSQL& q);
