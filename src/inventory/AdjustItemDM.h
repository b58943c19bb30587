#pragma once
// The data module of one inventory adjustment: its ITEMADJ header, its ITADJDET lines and the
// serial numbers of the lines. Every line is written to the working transaction when it is
// posted (the header first, on the first line); saving builds the journal from the stored
// lines and posts it with the item history through the adjustment engine (AdjustItemUnit).
// A module created without a transaction owns one and commits it in SaveAndCommit; callers
// that bring their own transaction commit it themselves.

#include "inventory/AdjustItemUnit.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;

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
    bool NewQtyGiven = false;
    bool Stored = false;
};

class TdmAdjustItem : public QObject {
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
    void SetAdjAccount(const QString& account);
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
    // The line's department, project and (with a warehouse per line) warehouse by the number or
    // name the clerk types; empty clears them (an inventory part keeps a warehouse).
    void SetLineDeptNo(int i, const QString& deptNo);
    void SetLineProjectNo(int i, const QString& projectNo);
    void SetLineWarehouseName(int i, const QString& name);
    // Each line takes the warehouse of the document, unless every line names its own.
    void ApplyDocumentWarehouse();
    void PostLine(int i);
    void CancelLine(int i);
    void DeleteLine(int i);

    TAdjustItem& Adjustment() { return FAdjustment; }
    TIBTransaction* WorkTransaction() const { return FTransaction; }

    bool ByOpeningBalance = false;
    // Set by the returned-goods module, whose action activities edit the adjustments they made.
    bool ByRMA = false;
    // A caller that may change a stored roll-over document (its date, account, warehouse,
    // kind and lines); cleared when a document is opened.
    bool SkipRollOverCheck = false;
    bool IsRegisterEvent = true;
    bool ResaveTx = false;

    std::function<void(Currency)> OnUpdateTotalValue;
    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void(const QString&)> OnFocusColumn;
    // Asked before a proposed number that another clerk took meanwhile is replaced; true accepts.
    std::function<bool(const QString&, const QString&)> OnConfirmNumberChange;

private:
    void StartTransaction();
    void BeginEdit();
    void InsertHeader();
    void WriteHeader(bool insert);
    void WriteNumberedHeader();
    void LoadLinesFromDatabase();
    void LoadLineIntoObject(const TItemAdjLine& l);
    TItemAdjLine& EditLine(int i);
    void Fail(const QString& column, const QString& message);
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
    void LoadRights();
    void RecheckStock();
    void CheckCreate();

    int FUserID;
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBSQL> FSQLMisc;
    TAdjustItem FAdjustment;
    TItemAdjHeader FHeader;
    std::vector<TItemAdjLine> FLines;
    int FNextSeq = 1;
    int FCurrentLine = -1;
    bool FHeaderStored = false;   // the ITEMADJ row exists in the transaction
    bool FEditing = false;        // a stored document is locked and loaded for editing
    bool FSaving = false;
    bool FModified = false;
    bool FRightCreate = false;
    bool FRightEdit = false;
    int FOBCheckedFor = -1;        // the document the opening-balance test below was made for
    bool FOBDoc = false;
    QString FCurrentAdjNo;
    std::unique_ptr<class TActivityNumber_InventoryAdjustment> FNumbering;
};

// The list of inventory adjustments and their deletion.
class TdmAdjustItems : public QObject {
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

private:
    int FUserID;
    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBTransaction> FOwnTransaction;
    std::unique_ptr<TIBSQL> FSQLMisc;
    TAdjustItem FAdjustment;
    std::vector<Row> FRows;
};
