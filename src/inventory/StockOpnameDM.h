#pragma once
// A stock count ("Stock Opname"): the quantities counted in one warehouse at one date by a named
// collector. Saving compares every counted item with its quantity on hand at that date and puts
// the differences into inventory adjustments made through the adjustment module in the count's
// transaction: one quantity adjustment for the items found short, one value adjustment (priced
// at the item's last cost) for the items found in excess. The count keeps its log and its links
// to the adjustments; the counted items themselves are not stored. A save that fails leaves
// nothing of itself.

#include "core/DocumentSession.h"
#include "inventory/AdjustItemDM.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TdmAdjustItem;

// Status of a counted item: 0 valid, 1 not an inventory part, 2 a parent item, 3 suspended,
// 4 not found, 5 quantity beyond the largest money value.
struct TStockOpnameItem {
    QString ItemNo;
    Currency Quantity;
    QString TypedQuantity;
    int Status = 0;
};

// An item of the count as saving reads it: its row and its quantity at the count date.
struct TCountedItemFacts {
    QString ItemNo;
    int Type = 0;
    bool Suspended = false;
    QVariant ForceSN;
    bool ManageSN = false;
    QVariant NoStock;
    bool Parent = false;
    Currency OnHand;
    QString Unit;
    QString CostMethod;
    QString InventoryAccount;
    QString Description;
    Currency WarehouseBalance;   // in the count's warehouse, everything posted included
    Currency WarehouseOnHand;    // in the count's warehouse at the count date, transfers included
};

struct TStockOpnameLink {
    int AdjID = 0;
    QString AdjNo;
    TDateTime AdjDate;
    QString Description;
    int AdjCheck = 0;
    QString AdjType;
};

class TdmStockOpname : public TDocumentSession {
public:
    TdmStockOpname(QObject* owner, TIBTransaction* transaction, int userID, int countID, TIBDatabase* database);
    ~TdmStockOpname() override;

    void ConnectDatabase();
    void Reopen(bool keepItems = false);

    int ID() const { return FID; }
    bool IsNew() const { return FIsNew; }
    bool IsModified() const { return FModified; }
    TDateTime StockDate() const { return FStockDate; }
    const QString& Collector() const { return FCollector; }
    int WarehouseID() const { return FWarehouseID; }
    const QString& Summary() const { return FSummary; }
    void SetStockDate(TDateTime d);
    void SetCollector(const QString& c);
    void SetWarehouseID(int id);

    const std::vector<TStockOpnameItem>& Items() const { return FItems; }
    const std::vector<TStockOpnameLink>& Links() const { return FLinks; }
    // Adds a counted item through the entry rules; strict entry refuses a fault with its message,
    // otherwise the row keeps it as its status.
    int AddItem(const QString& itemNo, Currency quantity);
    void DeleteItem(int i);
    void CheckItemsEntered();
    // Reads a file of item number and counted quantity (a name holding ".xls": the first sheet of
    // a legacy Excel workbook; any other: delimited text); returns the rows whose status is not 0.
    int ImportItems(const QString& fileName, const QString& separator);
    int ImportItemsFromText(const QByteArray& content, const QString& separator);

    // Saves the count; with commit the transaction is committed.
    void SaveStockOpname(bool commit);
    void SaveAndNew();
    void SaveAndNext();
    void SaveAndPrevious();

    std::function<void(const QString&)> OnSetCaptionForm;
    std::function<void(bool)> OnShowWarehouse;
    std::function<void(bool)> OnNewCount;

    // The count follows other users (set before ConnectDatabase; only a module with a transaction
    // of its own listens): another user's save of the open count marks it, and the clerk's next
    // change reads it again (told first with InformRefreshToUser); a warehouse that is no longer
    // offered leaves the new count being entered, and the window reads its warehouse list again.
    bool IsRegisterEvent = true;
    bool InformRefreshToUser = false;
    class TIBEvents* Events() const { return FEvents; }
    bool ChangedByOther() const { return FChangedByOther; }
    std::function<void()> OnWarehousesChanged;
    std::function<void()> OnReloaded;

private:
    void RegisterCountEvents();
    void EventAlert(const QString& eventName);
    class TIBEvents* FEvents = nullptr;
    bool FChangedByOther = false;
    void BeginEdit();
    bool ProcessCount();
    std::map<QString, TCountedItemFacts> ReadCountedItems();
    void ApplyEntryRules(TStockOpnameItem& item);
    int ImportRows(const std::vector<QStringList>& rows, const QString& separator, bool workbook);
    void LogFailure(const TStockOpnameItem& item, const QString& message);
    void LogWarning(const TStockOpnameItem& item, const QString& message);
    TdmAdjustItem& Adjustment(int kind);
    void StartAdjustment(int kind);
    // counted: the item's quantity as the count makes it; typed: what the clerk counted (the
    // same unless the count is of one warehouse of several), for the log.
    void AddAdjustmentLine(const QString& itemNo, Currency counted, Currency onHand, Currency typed);
    bool QueueShortage(const TCountedItemFacts& f, Currency counted);
    void FlushShortages();
    bool QueueExcess(const TCountedItemFacts& f, Currency counted);
    void FlushExcesses();
    void SaveAndLinkAdjustment(int kind);
    // The costs the queued lines read, for the items counted once, read before the items are
    // gone through by chunks of items in one statement each; an item counted twice, or a cost
    // asked for another quantity, is read when asked.
    void ReadCountedCosts(const std::map<QString, TCountedItemFacts>& facts);
    Currency ItemCost(const QString& itemNo, Currency quantity);
    Currency LastCostFIFO(const QString& itemNo);
    // The counted date of an item (with its serial-number settings as they were), held back and
    // written for many items in one statement; FlushCountedDates writes what is held.
    void MarkCounted(const QString& itemNo, const QVariant& forceSN, const QVariant& noStock);
    void FlushCountedDates();
    void WriteCount(bool insert);
    void LoadLinks();
    QString QuantityText(Currency v) const;

    int FID;
    TDateTime FStockDate;
    QString FCollector;
    int FWarehouseID = 0;
    int CountWarehouse() const;
    // The company keeps several warehouses: the count is of its warehouse only.
    bool CountsOneWarehouse() const;
    bool ShortOfStock(const TCountedItemFacts& f, Currency counted, const TStockOpnameItem& item);
    QString FSummary;
    bool FIsNew = false;
    bool FStored = false;
    bool FModified = false;
    bool FStrict = true;
    std::vector<TStockOpnameItem> FItems;
    std::vector<TStockOpnameLink> FLinks;
    std::unique_ptr<TdmAdjustItem> FAdjust[2];   // 0 shortage, 1 excess
    Currency FAdjQty[2];
    Currency FAdjValue[2];
    QStringList FFailures;
    QStringList FWarnings;
    int FSNWarnings = 0;
    // Shortages worked out from the batched reads, added to the quantity adjustment together.
    std::vector<TItemAdjLine> FShortages;
    QSet<QString> FShortItems;
    // Excesses worked out the same way, added to the value adjustment together.
    std::vector<TItemAdjLine> FExcesses;
    QSet<QString> FExcessItems;
    struct TReadCosts {
        Currency WholeQty, Whole, DifferenceQty, Difference, Last;
        bool HasWhole = false, HasDifference = false, HasLast = false;
    };
    std::map<QString, TReadCosts> FReadCosts;
    struct TCountedDate {
        QString ItemNo;
        QVariant ForceSN, NoStock;
    };
    std::vector<TCountedDate> FCountedDates;
    QString FCountedItem;   // the item whose held counted date is being written alone
    std::unique_ptr<TIBSQL> FCostsSQL;
    std::unique_ptr<TIBSQL> FCountedSQL;
    std::unique_ptr<TIBSQL> FLastCostSQL;
    std::unique_ptr<TIBSQL> FLookupSQL;
    std::unique_ptr<TIBSQL> FCostSQL;
    std::unique_ptr<TIBSQL> FValueSQL;
    QString FSeparator = QStringLiteral(";");
};

class TdmStockOpnames : public TDocumentSession {
public:
    TdmStockOpnames(QObject* owner, TIBTransaction* transaction, int userID, TIBDatabase* database);
    ~TdmStockOpnames() override;

    struct Row {
        int ID = 0;
        TDateTime StockDate;
        QString Collector;
        QString WarehouseName;
    };
    void ConnectDatabase();
    void Refresh();
    void SetDateFilter(bool on);
    TDateTime FromDate;
    TDateTime ToDate;
    const std::vector<Row>& Rows() const { return FRows; }
    void DeleteStockOpname(int countID);
    // The list follows other users' counts (set before ConnectDatabase; only a module with a
    // transaction of its own listens): each alert reads it again, then tells the window.
    bool IsRegisterEvent = true;
    std::function<void()> OnRefreshed;
    class TIBEvents* Events() const { return FEvents; }

private:
    class TIBEvents* FEvents = nullptr;
    std::vector<Row> FRows;
};
