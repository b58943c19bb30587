#pragma once
// The data module of one item transfer: its WTRAN header, its WTRANDET lines and the serial
// numbers the lines move (SNHistory rows of sign 0 on the line's ItemHistID). A line is written
// into the working transaction when it is posted (the header first, with a placeholder number);
// saving re-checks every line against the stock of its warehouses with the items held, writes
// the number, the transaction history, the stock-balance delta rows and the audit record. A
// module created without a transaction owns one and commits it in SaveAndCommit; hosts that
// bring their own transaction commit it themselves. A save that fails leaves nothing of itself.

#include "core/ActivityNumber.h"
#include "core/DocumentSession.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TPost_IT;
class TPostItem_IT;
class TActivityNumber_ItemTransfer;
struct TInsertSNForm_Data;

struct TStockTransHeader {
    int TransferID = -1;
    QString TransferNo;
    TDateTime TransferDate;
    int GLPeriod = 0;
    int GLYear = 0;
    QString Description;
    int FromWHID = -1;
    int ToWHID = -1;
    int TemplateID = 0;
    QString FromWHAddress;
    QString ToWHAddress;
    int TransactionID = -1;
    int BranchCodeID = -1;
    // Who holds the transfer in the original's lock columns and since when (days until today).
    QString LockedBy;
    TDateTime LockedTime;
    int LockedDays = 0;
};

struct TStockTransLine {
    int Seq = -1;
    QString ItemNo;
    QString ItemDescription;
    QString ItemUnit;
    Currency Quantity;
    Currency UnitPrice;
    Currency UnitRatio = Currency(1);
    Currency QtyControl;
    int ItemHistID = -1;
    int ForceSN = 0;
    int ManageSN = 0;
    // The item's ten custom values as the line carries them (taken from the item when the item
    // is chosen, editable afterwards).
    std::array<QString, 10> Reserved;
    bool Stored = false;
    bool ShortageConfirmed = false;
    Currency BaseQuantity() const;
};

// One serial number on a transfer line.
struct TStockTransSN {
    int SNID = 0;
    QString SerialNumber;
    Currency Quantity;
};

// A stored line of a transfer as it was when the transfer was opened.
struct TStockTransOpenLine {
    QString ItemNo;
    Currency BaseQty;
    Currency Control;
};

// What the transfer's module holds just before a save: a commit that fails undoes the save alone
// (the header, lines and serial numbers written as they were entered stay) and puts this back.
struct TStockTransSavedState {
    TStockTransHeader Header;
    std::vector<TStockTransLine> Lines;
    std::map<int, TStockTransOpenLine> OpenLines;
    int OldFromWH = -1, OldToWH = -1, OldYear = 0, OldPeriod = 0;
    QString NumberText;
    QString NumberAtOpen;
    int NextSeq = 1;
    bool IsNew = false;
    bool HeaderStored = false;
    bool Editing = false;
    bool SourceChanged = false;
};

class TdmStockTrans : public TEnteredDocumentSession<TStockTransSavedState> {
public:
    TdmStockTrans(QObject* owner, int userID, int transferID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmStockTrans() override;

    void ConnectDatabase();
    // Opens a stored transfer, or a new one for an ID below 0.
    void OpenTransfer(int transferID);
    // Stores the open transfer in the working transaction without committing; false when it
    // was not changed.
    bool SaveTransfer();
    void SaveAndCommit();
    void SaveAndNew();
    void SaveAndNext();
    void SaveAndPrevious();
    // Forgets every change since the last commit and opens the transfer again.
    void CancelChanges();

    const TStockTransHeader& Header() const { return FHeader; }
    bool IsNew() const { return FIsNew; }
    bool IsModified() const { return FModified; }
    // The number the transfer will get (shown and typed by the host).
    const QString& TransferNoText() const { return FNumberText; }
    void SetTransferNo(const QString& number);
    void SetTransferDate(TDateTime date);
    void SetDescription(const QString& text);
    void SetFromWHID(int id);
    void SetToWHID(int id);
    // The addresses printed on the transfer: the chosen warehouse's, or as typed (125 characters).
    void SetFromWHAddress(const QString& address);
    void SetToWHAddress(const QString& address);
    void CheckHeaderFields();
    // The printed-form template (and screen layout) of the transfer; 0 none.
    void SetTemplateID(int id);
    // Whether the user holds a right of the transfer window (ITEMTRANSFERC, ITEMTRANSFERE,
    // WAREHOUSEC or ITEMC); any other name holds none.
    bool UserHasRight(const QString& column);
    // The screen rows of a template: (section, sequence) -> (caption, shown).
    std::map<std::pair<int, int>, std::pair<QString, bool>> TemplateLayout(int templateID);
    // The company's preference for several units of an item.
    bool MultiUnitPreference();
    // Whether the control quantity is kept beside the quantity (the company's preference).
    bool ControlQuantityPreference();
    // The item-transfer templates, by name.
    std::vector<std::pair<int, QString>> Templates();

    int LineCount() const { return int(FLines.size()); }
    const TStockTransLine& Line(int i) const { return FLines[size_t(i)]; }
    int AppendLine();
    void SetLineItemNo(int i, const QString& itemNo);
    void SetLineUnit(int i, const QString& unit);
    void SetLineQuantity(int i, Currency quantity);
    void SetLineQtyControl(int i, Currency quantity);
    void SetLineUnitPrice(int i, Currency price);
    // Custom value index (1 to 10) of the line; at most 80 characters.
    void SetLineReserved(int i, int index, const QString& value);
    void PostLine(int i);
    void CancelLine(int i);
    void DeleteLine(int i);
    QStringList GetItemUnits(const QString& itemNo);
    // The warehouses a transfer may name (not suspended), by name.
    std::vector<std::pair<int, QString>> Warehouses();

    // Serial numbers of a line: listed, added (the number must be in the source warehouse and
    // not on another line), removed, and imported from a file as a whole or not at all.
    std::vector<TStockTransSN> LineSerialNumbers(int i);
    void AddLineSerialNumber(int i, const QString& number, Currency quantity = Currency(1));
    void RemoveLineSerialNumber(int i, int snID);
    void ImportLineSerialNumbers(int i, const QByteArray& fileContent);
    void ImportLineSerialNumbersFromFile(int i, const QString& fileName);
    // What the serial-number entry dialog needs for line i: the line is posted first (so its
    // numbers have an item-history id in the working transaction) and numbers move between
    // warehouses without changing their stock.
    TInsertSNForm_Data LineSerialNumberData(int i);

    bool IsRegisterEvent = true;
    bool CheckQuantity = true;
    bool CheckWH = false;
    // Tell the clerk before a transfer another user changed (or whose items another user changed)
    // is read again.
    bool InformRefreshToUser = false;
    class TIBEvents* Events() const { return FEvents; }
    // Another user saved the open transfer, or changed an item of its lines, since it was read;
    // taken at the clerk's next change, and items changed while the transfer is being changed
    // stop its save.
    bool HeaderChangedByOther() const { return FHeaderChanged; }
    bool LinesChangedByOther() const { return FLinesChanged; }
    // Another user changed the warehouses or the printed-form templates: the lists are read again.
    std::function<void()> OnSetNewWareHouse;
    std::function<void()> OnTemplatesChanged;

    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void(const QString&)> OnSetTransferNo;
    // The control to focus: "TRANSFERNO", "FROMWHID", "TOWHID", "DESCRIPTION", "ITEMNO", "QUANTITY", "ITEMUNIT".
    std::function<void(const QString&)> OnFocusField;
    // Asked with a stock shortage when the company lets stock go below zero; true continues.
    std::function<bool(const QString&)> OnConfirmQty;
    std::function<void()> OnPlaySound;
    // The first change of a stored transfer read it again and found it changed by another
    // clerk: the host shows it anew.
    std::function<void()> OnReloaded;
    // Asked before a proposed number that another clerk took meanwhile is replaced; true accepts.
    std::function<bool(const QString&, const QString&)> OnConfirmNumberChange;

private:
    void BeginEdit();
    void RegisterTransferEvents();
    void EventAlert(const QString& eventName);
    class TIBEvents* FEvents = nullptr;
    bool FHeaderChanged = false;
    bool FLinesChanged = false;
    bool FReloaded = false;   // the last first change read the transfer again for its items
    void Fail(const QString& field, const QString& message);
    void EnsureHeaderStored();
    void WriteHeader(bool insert);
    void WriteNumberedHeader();
    void LoadLines();
    TStockTransLine& EditLine(int i);
    void CheckLineStock(TStockTransLine& l, bool fromUser);
    Currency WarehouseBalance(const QString& itemNo, int warehouseID);
    Currency SerialNumberStockIn(int snID, int warehouseID, int exceptItemHistID);
    void CheckWarehouse(int id);
    void LockItems();
    void LockSerialNumber(int snID, const QString& number);
    void RecheckAll();
    void WriteBalanceUpdates();
    void ValidateLineSerialNumbers(const TStockTransLine& l);
    void DeleteLineSerialNumbers(const TStockTransLine& l);
    int EnsureItemHistID(TStockTransLine& l);

    using OpenLine = TStockTransOpenLine;

    int FTransferIDToOpen;
    std::unique_ptr<TPost_IT> FPoster;
    std::unique_ptr<TPostItem_IT> FStock;
    std::unique_ptr<TActivityNumber_ItemTransfer> FNumbering;
    TStockTransHeader FHeader;
    std::vector<TStockTransLine> FLines;
    std::map<int, OpenLine> FOpenLines;      // the stored lines when the transfer was opened
    int FOldFromWH = -1, FOldToWH = -1, FOldYear = 0, FOldPeriod = 0;
    QString FNumberText;
    QString FNumberAtOpen;
    int FNextSeq = 1;
    bool FIsNew = false;
    bool FHeaderStored = false;
    bool FEditing = false;
    bool FModified = false;
    bool FSourceChanged = false;
    QString FDescriptionAtEdit;
    TActivityNumber& Numbering() override;
    TStockTransSavedState CurrentState() const override;
    void RestoreUncommittedSave(const TStockTransSavedState& before, bool entryKept) override;
};

// The list of item transfers of a date range and their deletion.
class TdmStockTranses : public TDocumentSession {
public:
    TdmStockTranses(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database);
    ~TdmStockTranses() override;

    struct Row {
        int TransferID = 0;
        QString TransferNo;
        TDateTime TransferDate;
        QString Description;
        QString FromName;
        QString ToName;
        // The rest of the transfer's row as the list reads it.
        int GLPeriod = 0;
        int GLYear = 0;
        int FromWHID = -1;
        int ToWHID = -1;
        int TransactionID = -1;
        int BranchCodeID = -1;
    };

    void ConnectDatabase();
    void Refresh();
    const std::vector<Row>& Rows() const { return FRows; }
    TDateTime FromDate;
    TDateTime ToDate;
    bool FilterByDate = true;
    // The source and destination warehouses shown (-1: all; 0 is a warehouse like any other).
    int FromWHID = -1;
    int ToWHID = -1;
    // Deletes the transfer with its lines and serial numbers; one commit, or nothing.
    void DeleteTransfer(int transferID);
    // The order of the list: 0 number, 1 newest first (date and number descending), 2 description,
    // 3 source warehouse, 4 destination warehouse.
    void SetSortOrder(int index);
    int SortOrder() const { return FSortOrder; }
    // The list follows other users' transfers, items and warehouses (set before ConnectDatabase;
    // only a module with a transaction of its own listens): each alert reads it again, then tells
    // the window.
    bool IsRegisterEvent = true;
    std::function<void()> OnRefreshed;
    class TIBEvents* Events() const { return FEvents; }

private:
    class TIBEvents* FEvents = nullptr;
    QString SortClause() const;
    std::vector<Row> FRows;
    int FSortOrder = 1;
};
