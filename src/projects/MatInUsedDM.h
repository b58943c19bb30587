#pragma once
// Materials in use (MATINUSED): materials taken out of stock into one contractor project, and the
// labour and overhead costs charged to it. Each material line (MATINUSEDITEM) names an inventory
// item of the project's material budget in one of its units and the warehouse it leaves; each
// cost line (MATINUSEDCOST) a labour cost of the project's cost budget with its expense and
// prepaid accounts.
//
// Saving writes the document, its item history out of stock ("IU", at the item's cost of the
// quantity at the document date) and its journal: the project's work-in-process account debited,
// each item's inventory account and each cost's prepaid account credited; a cost line also puts
// its amount through its expense account (a debit and a separate credit). Each save replaces
// what the document had posted before. The save runs in a savepoint of the working transaction:
// a failure on the way, or a refused commit, stores nothing and leaves the document as typed.
//
// While a document is changed its row and its project's row are held (another user is refused
// at once); at the save the items it takes are held as well, so two clerks cannot both take the
// last unit of an item.

#include "core/UtilitySerialNumber.h"
#include "projects/ProjectDocumentSession.h"
#include "inventory/InsertSNDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "vcl/Dialogs.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TProjectJob_MaterialUsed;
class TIBSQL;

struct TMatInUsedLine {
    int Seq = 0;                 // 0 until the line is stored
    QString ItemNo;
    QString ItemDescription;
    Currency Quantity;           // in Unit
    QString Unit;
    Currency UnitRatio = Currency(1);
    Currency StandardCost;       // kept as written by the cut-off
    int WarehouseID = -1;
    QString WarehouseName;
    QString Notes;
    Currency QtyControl;
    int ItemHistID = 0;
    bool ManageSN = false;
    bool ForceSN = false;
    // The base-unit quantity (quantity x unit ratio, a ratio of 0 counting as 1).
    Currency BaseQuantity() const;
};

struct TMatInUsedCostLine {
    int Seq = 0;
    int CostID = 0;
    QString CostNo;
    QString Description;
    Currency Quantity;
    Currency StandardCost;
    QString Unit;
    QString ExpenseAccount;
    QString PrepaidAccount;
    QString Notes;
    Currency TotalCost() const;
};

// A document of the list.
struct TMatInUsedListRow {
    int ID = 0;
    QString UsedNo;
    TDateTime UsedDate;
    QString ProjectNo;
    QString ProjectName;
    QString WarehouseName;
    QString Description;
};

// The list's filter: the date range (on unless switched off) and one project (-1: all).
class TFitlerMatInUsed {
public:
    TFitlerMatInUsed();
    bool DateFilter = true;
    TDateTime StartDate, EndDate;
    int ProjectID = -1;
    QString ProjectName;
    // The condition ("1=1" when nothing restricts) with its values, alias m for MATINUSED.
    QString WhereText(QVariantList& values) const;
};

class TdmMatInUsed : public TProjectDocumentSession {
public:
    // id: the document to open (-1 a new one, 0 none); projectID above 0 goes into a new one.
    TdmMatInUsed(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int id, int projectID, int userID,
                 bool listMode);
    ~TdmMatInUsed() override;

    void ConnectDatabase();
    void OpenDocument(int id);

    // ---- the header; each change of a stored document begins its edit (its right, the
    // question for a finished project, the row locks of the document and its project)
    void BeginEdit() override;
    void SetNumberText(const QString& text);
    void SetUsedDate(TDateTime d);
    void SetDescription(const QString& text);
    // The contractor project by its number (empty: none); refused while the document has lines,
    // for a general, suspended or finished project and for one without work-in-process account;
    // its row is held from then on.
    void SetProjectNo(const QString& projectNo);
    void SetProjectID(int projectID);
    void SetWarehouseID(int warehouseID);
    void SetWarehouseName(const QString& name);

    // ---- the material lines
    // Appends a line of a budget item: the remaining budget quantity proposed in the budget's
    // unit, the item's warehouse when the warehouse is per line. Returns its row.
    int AppendLine(const QString& itemNo);
    void SetLineItem(int row, const QString& itemNo);
    void SetLineUnit(int row, const QString& unit);
    void SetLineQuantity(int row, Currency quantity);
    void SetLineWarehouse(int row, const QString& warehouseName);
    void SetLineNotes(int row, const QString& notes);
    // The line's quantity-control value, handed to the item history with the line.
    void SetLineQtyControl(int row, Currency value);
    void DeleteLine(int row);
    // The checks of a line before it is kept: item and quantity entered, the project's remaining
    // budget, the warehouse and its stock.
    void CheckLine(int row);
    // Lines for the budget rows ("Id;Seq" each) or the jobs (IDs) chosen; the stock of lines so
    // taken is checked at the save.
    void AddBudgetItems(const QStringList& items);
    void AddJobItems(const QStringList& jobs);

    // ---- the cost lines: a labour cost of the project's cost budget, at its budget cost
    int AddCostLine(const QString& costNo);
    void SetCostQuantity(int row, Currency quantity);
    void SetCostStandardCost(int row, Currency cost);
    void SetCostNotes(int row, const QString& notes);
    void DeleteCostLine(int row);

    // Saves (nothing when unchanged) and commits when asked; true when it saved. Refused or
    // failing on the way, nothing is stored and the document stays as typed.
    bool SaveData(bool commit);
    void SaveAndNew(bool commit);
    void SaveAndNext(bool commit);
    void SaveAndPrevious(bool commit);
    void SaveAndReload(bool commit);
    // Deletes the open document with its item history and journal.
    void DeleteDocument(bool commit);
    // Rolls back what the document holds (the window closes without saving).
    void CancelDocument();

    // ---- what the window shows
    int DocumentID() const { return FId; }
    bool IsNew() const { return FIsNew; }
    bool Modified() const { return FModified; }
    bool ListMode() const { return FListMode; }
    bool WarehousePerLine() const { return FWarehousePerLine; }
    // Whether what another user changed since the document was read is only its items (not the
    // document itself).
    bool LinesChangedOnly() const { return FLinesChangedOnly; }
    QString UsedNo() const { return FUsedNo; }
    QString NumberText;
    TDateTime UsedDate;
    QString Description;
    QString ProjectNo;
    QString PDPAccount;
    int WarehouseID = -1;
    QString WarehouseName;
    int GLHistID = 0;
    std::vector<TMatInUsedLine> Lines;
    std::vector<TMatInUsedCostLine> CostLines;
    std::vector<TMatInUsedListRow> ListRows;
    TFitlerMatInUsed Filter;

    // ---- events
    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void(const QString&)> OnSetUsedNo;
    std::function<void()> OnUsedNoSetFocus;
    // The number proposed to a new document was taken by another clerk: true takes newNumber.
    std::function<bool(const QString& oldNumber, const QString& newNumber)> OnConfirmNumberChange;
    std::function<void()> OnSetWPI;
    // A line's stock is short while negative stock is allowed: true goes on.
    std::function<bool(const QString& text, Currency available)> OnConfirmQty;
    // Editing starts on a document of a finished project: true goes on.
    std::function<bool(const QString& text)> OnConfirmProjectFinished;
    // The budget questions (the clerk may go over the budget).
    std::function<TModalResult(const QString&, TMsgDlgType, TMsgDlgButtons)> OnMessageConfirm;
    std::function<void()> OnShowLabour;
    std::function<void()> OnPlaySound;

    // ---- serial numbers of the material lines: a line of an item that keeps them carries them as
    // outgoing SNHISTORY rows under its item-history key, checked against its base quantity at
    // the save (the check may open the entry of the line it asks for).
    // What the serial-number entry needs for a line; a line without an item, or of an item
    // without serial numbers, is refused.
    TInsertSNForm_Data LineSerialNumberData(int row);
    // The serial-number quantity a line carries, in base units.
    Currency LineSerialNumberQuantity(int row);
    // The line whose serial numbers the check asks for (read by OnShowupInsertSNForm).
    int SerialNumberLine() const { return FSNLine; }
    TSNEntryCallback OnShowupInsertSNForm;
    TSNMessageCallback OnShowMsgSuficientSN;

    // For tests: runs inside the save after its last write, before the savepoint is kept.
    std::function<void()> OnBeforeKeep;

private:
    void Caption();
    // Takes a line's numbers off (each must still be deletable); the line gives up its key.
    void DeleteLineSNs(TMatInUsedLine& l);
    void CheckLineSerialNumbers(int row);
    void CheckSerialNumbersInStock(TIBSQL& q);
    int FSNLine = -1;
    bool NothingEntered() const;
    TMatInUsedLine& LineAt(int row);
    TMatInUsedCostLine& CostAt(int row);
    void CheckProjectRow(int projectID, const QString& typed, bool byNumber);
    QString ProjectHeldMessage() const override;
    void FillLineFromItem(TMatInUsedLine& l, bool proposeQuantity);
    void LoadLines();
    // Writes the header and the lines as they stand into the working transaction.
    // Writes the document's rows under number; a new document whose proposed number another
    // clerk has taken meanwhile is offered the next free one (number then holds it).
    // onlyItem: only the header and the lines of that item (what a line's checks read).
    void WriteDocument(TIBSQL& q, QString& number, const QString& onlyItem = QString());
    // Runs check with the document written in a savepoint that is undone afterwards.
    void WithDocumentWritten(const std::function<void(TIBSQL&)>& check, const QString& onlyItem = QString());
    void CheckBudgets(TIBSQL& q, const QString& onlyItem);
    void CheckStock(TIBSQL& q, const QString& onlyItem, int onlyWarehouse, bool ask);
    void PostDocument(TIBSQL& q, bool removing);
    bool IsProjectFinished(TIBSQL& q, QString* projectNo = nullptr);
    Currency StoredBaseQuantity(const QString& itemNo) const;
    Currency CurrentBaseQuantity(const QString& itemNo) const;
    void CheckCostInBudget(TIBSQL& q, int costID, const QString& costNo);
    void FollowDocumentEvents();
    void RefreshAccounts();

    bool FWarehousePerLine = true;
    bool FLinesChangedOnly = false;
    bool FStockCheckAtSave = false;
    QString FUsedNo;
    // The number a new document proposed when it was opened.
    QString FProposedNo;
    // The lines as stored (what the document posted), to be replaced by the save.
    std::vector<TMatInUsedLine> FStoredLines;
    std::unique_ptr<TProjectJob_MaterialUsed> FProjectJob;
};
