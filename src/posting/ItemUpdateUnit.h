#pragma once
// Item posting: the item work list of a stock document (one record per detail line and item,
// with the line as last posted and as it is now) and the posting objects that turn it into
// ItemBalTemp rows, which the company database applies to the item history and its balances.
// Every row is written in the caller's transaction; nothing here commits or rolls back.

#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemRecord.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "rtl/ResString.h"

namespace ItemUpdateUnitDetail {
// "You do not have the right to sell item %s \rmore than quantity in %s warehouse"
extern TResString STR_NoRightOverQty;
} // namespace ItemUpdateUnitDetail

class TDataSet;
class TIBSQL;


// ---- the work list
// Appends a copy, not yet posted, with EnteredValue = NewValue.
bool AddItemRecord(TItemList& list, const TItemRecord& record);
// Position of the record with the same LineSeq and ItemNo (and OrderID for LinkKind 1), or -1.
int FindItemRecord(const TItemList& list, const TItemRecord& record);
// Takes the new side of the record; a posted record first turns its new side into its old side.
bool UpdateItemRecord(TItemList& list, const TItemRecord& record);
// Zeroes the new side of the record (a deleted line).
bool ClearItemRecord(TItemList& list, const TItemRecord& record);
// Applies the change of one detail line: the line now and the line before the edit.
bool ReplaceItemRecord(TItemList& list, const TItemRecord& newRecord, const TItemRecord& oldRecord);
int YearOfDate(TDateTime date);
int MonthOfDate(TDateTime date);

// The root of the item posting objects.
class TPostItem : public TPost {
public:
    TPostItem();
    ~TPostItem() override;

    // A statement of the object's own, without database or transaction until a caller sets them.
    TIBSQL& Statement() { return *FStatement; }

    // Raises MSG_ERROR_KEY_VIOLATE_7 when other items name this one as their parent, and for the
    // hidden root of the item tree, the parent of them all.
    static void CheckItemNotParent(TIBSQL& statement, const QString& itemNo);
    virtual void InsertItemBalance(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                                   const QString& description, Currency rate, TItemList& list);
    // The values of the record's row of ItemBalTemp, with its cost and average cost.
    QVariantList BalanceRowValues(const TItemRecord& record, const QString& description, TDateTime documentDate,
                                  int documentID, int warehouseID, bool useLineWarehouse, Currency cost,
                                  Currency costAvr);
    // Writes one row of ItemBalTemp on the statement.
    void WriteBalanceRow(TIBSQL& statement, const QVariantList& values);
    // Writes the rows in as few calls as their blocks allow, and marks each record posted
    // as its row is stored.
    void WriteBalanceRows(TIBSQL& statement, std::vector<std::pair<TItemRecord*, QVariantList>>& rows);

    // Cost spreading of document-level amounts over the records (see the header's notes).
    void UpdateFromDetail(TItemList& list, bool applyFirstAmount, bool taxInclusive, Currency cashDiscount,
                          Currency firstAmount, Currency secondAmount, Currency total, Currency perUnitBase,
                          Currency shareAmount, TDataSet* detailDataset, int reserved1, int reserved2,
                          bool keepShareApart, bool useLineAmount, TDataSet* headerDataset);
    // The ITEMCOSTBASE of a cost: the cost itself, or for a foreign document the cost at the
    // document's rate (divided by an inverse rate, multiplied otherwise).
    static Currency CostInBase(Currency cost, bool convert, bool inverseRate, Currency rate);
    // Writes each record's cost into ITEMCOST and ITEMCOSTBASE of its detail row.
    virtual void WriteBackItemCost(TIBSQL& statement, TItemList& list, bool inverseRate, Currency rate,
                                   const QString& tableName, const QString& keyField, int documentID, bool convert);
    // Every row of an open dataset through edit and post again, first to last.
    static void RepostDataset(TDataSet* dataset);

    // The document being checked has never been committed (a new one): it has no committed
    // lines to give back, and the stock check reads none.
    bool DocumentNeverCommitted = false;
    // Stock of the item in the warehouse once this line is saved with the quantity given.
    virtual Currency GetWarehouseBalance(TIBSQL& statement, const QString& itemNo, int warehouseID, int lineSeq,
                                         int documentID, Currency quantity, const QString& warehouseField,
                                         const QString& keyField, const QString& tableName);
    virtual bool HasEnoughStock(TIBSQL& statement, const QString& itemNo, int warehouseID, int lineSeq, int documentID,
                                Currency quantity, const QString& warehouseField, const QString& keyField,
                                const QString& tableName, Currency& available);
    // GetWarehouseBalance of every item and warehouse of the document's lines at once (all its
    // lines as written in the statement's transaction, no line apart, quantity 0): a few
    // statements for the whole document instead of three per pair.
    std::map<std::pair<QString, int>, Currency> GetDocumentWarehouseBalances(TIBSQL& statement, int documentID,
                                                                             const QString& warehouseField,
                                                                             const QString& keyField,
                                                                             const QString& tableName);
    virtual bool CheckStock(TIBSQL& statement, const QString& itemNo, int warehouseID, int lineSeq, int documentID,
                            Currency quantity, const QString& warehouseField, const QString& keyField,
                            const QString& tableName, Currency divisor, const QString& unitName);
    virtual void ReportShortage(TIBSQL& statement, int warehouseID, Currency divisor, const QString& unitName,
                                Currency available, const QString& itemNo);
    virtual bool UseLineWarehouse();

    QString UnitPriceField = QStringLiteral("UnitPrice");
    QString DiscountField = QStringLiteral("ItemDiscPC");
    QString ItemTypeField = QStringLiteral("ItemType");
    QString QuantityField = QStringLiteral("Quantity");
    QString GrossPriceField = QStringLiteral("BrutoUnitPrice");

protected:
    void RegisterLockConflicts() override;
    virtual Currency GetUnitValue(TDataSet* detail, TDataSet* header, Currency value);
    virtual Currency GetSellingPrice(Currency pricePerBaseUnit) = 0;
    virtual Currency GetCost(const TItemRecord& record, Currency rate) = 0;
    virtual QString GetTransType(int itemHistID, const QString& proposed) = 0;
    virtual int GetDirection() = 0;
    virtual TDateTime GetTransDate(TDateTime lineDate, TDateTime documentDate) = 0;
    virtual Currency GetAllocatedShare(TDataSet* detail, TDataSet* header, Currency total, Currency base,
                                       Currency shareAmount, bool shareGiven);
    // The shortage message with its available quantity, as the base check raises it.
    QString ShortageText(TIBSQL& statement, int warehouseID, Currency divisor, const QString& unitName,
                         Currency available, const QString& itemNo, bool alwaysShowWarehouse, bool withUnit);
    // Posts the rows as the base version does: writes SellingPrice, Cost and CostAvr itself.
    void WriteRecords(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                      const QString& description, Currency rate, TItemList& list, bool skipAnyLink,
                      bool translateForeignKey);
    // The row's SellingPrice (NewValue per base unit through GetSellingPrice).
    Currency SellingPriceOf(const TItemRecord& record);

private:
    std::unique_ptr<TIBSQL> FStatement;
};

// Sales invoices and sales returns: the net unit value of a detail row.
class TPostItem_SISR : public TPostItem {
public:
    // The current detail row's amount after its discount, without the taxes an inclusive price
    // holds (for a price entered with them).
    Currency LineValue(TDataSet* detail, TDataSet* header);
    // The sums of the rows' values (as LineValue, taken whole) over all rows and over the rows of
    // stock items, first to last.
    void LineSums(TDataSet* detail, TDataSet* header, Currency& all, Currency& stock);

protected:
    Currency GetUnitValue(TDataSet* detail, TDataSet* header, Currency value) override;
};

class TPostItem_SI : public TPostItem_SISR {
public:
    QString KeyField = QStringLiteral("ARINVOICEID");
    QString CostingMethod;
    // Receives the shortage and over-quantity messages instead of an exception.
    std::function<void(TPostItem* sender, const QString& message)> OnStockMessage;

    // Reads the company's costing method, then writes the list.
    void PostInvoice(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID, TItemList& list);
    // The same with the costing method the caller read with its save's other facts.
    void PostInvoice(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID, TItemList& list,
                     const QString& costingMethod);
    void WriteBackItemCost(TIBSQL& statement, TItemList& list, bool inverseRate, Currency rate,
                           const QString& tableName, const QString& keyField, int documentID, bool convert) override;
    // False (after the message) when the user may not sell more than the stock and the stock is short.
    bool CheckOverQuantityRight(TIBSQL& statement, const QString& itemNo, int warehouseID, int lineSeq, int documentID,
                                Currency quantity, const QString& warehouseField, const QString& keyField,
                                const QString& tableName);
    void ReportShortage(TIBSQL& statement, int warehouseID, Currency divisor, const QString& unitName,
                        Currency available, const QString& itemNo) override;

protected:
    Currency GetSellingPrice(Currency price) override { return price; }
    Currency GetCost(const TItemRecord& record, Currency rate) override;
    QString GetTransType(int itemHistID, const QString& proposed) override;
    int GetDirection() override { return -1; }
    TDateTime GetTransDate(TDateTime, TDateTime documentDate) override { return documentDate; }
};

// Cost lookups of returned goods.
class TPostItem_LastCost : public TPostItem_SISR {
public:
    Currency GetLastCost(TIBSQL& statement, const QString& itemNo, int itemHistID, TDateTime asOf);

protected:
    // The company's costing method (the preferences; the company row when none are loaded).
    QString CostingMethodOf(TIBSQL& statement);
    Currency GetSellingPrice(Currency) override { return Currency(); }
    Currency GetCost(const TItemRecord&, Currency) override { return Currency(); }
    QString GetTransType(int, const QString&) override { return QString(); }
    int GetDirection() override { return 1; }
    TDateTime GetTransDate(TDateTime, TDateTime) override;
};

class TPostItem_CM : public TPostItem_LastCost {
public:
    TPostItem_CM() { GrossPriceField = QStringLiteral("BruttoUnitPrice"); }
    QString KeyField = QStringLiteral("ARREFUNDID");

    int GetReturnItemHistID(TIBSQL& statement, const QString& itemNo, int lineSeq, int returnID);
    Currency GetReturnCost(TIBSQL& statement, const QString& itemNo, TDateTime asOf, int lineSeq, int returnID);
    Currency GetInvoiceCost(TIBSQL& statement, const QString& itemNo, Currency quantity, int lineSeq, int returnID);
    void PrepareCosts(TIBSQL& statement, TItemList& list, int returnID, TDateTime asOf);
    void PostReturn(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                    const QString& returnNo, Currency rate, TItemList& list);

protected:
    Currency GetSellingPrice(Currency price) override { return price; }
    QString GetTransType(int itemHistID, const QString& proposed) override;
    TDateTime GetTransDate(TDateTime, TDateTime documentDate) override { return documentDate; }
};

class TPostItem_PI : public TPostItem {
public:
    QString KeyField = QStringLiteral("APINVOICEID");

    void PostInvoice(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                     const QString& invoiceNo, Currency rate, TItemList& list);
    void InsertItemBalance(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                           const QString& description, Currency rate, TItemList& list) override;
    // The row's amount after discount, included taxes taken out; per unit when asked.
    Currency GetNetAmount(TDataSet* detail, TDataSet* header, bool sameCurrency, bool perUnit);
    static Currency GetDiscountAmount(const QString& discountText, Currency quantity, Currency price);
    void LoadUnitRatios(TIBSQL& statement, TItemList& list, int documentID);
    void LoadBaseCost(TIBSQL& statement, TItemList& list, int documentID);
    void WriteBackItemCost(TIBSQL& statement, TItemList& list, bool inverseRate, Currency fiscalRate, Currency rate,
                           const QString& tableName, const QString& keyField, int documentID, bool foreignCurrency);
    using TPostItem::WriteBackItemCost;

protected:
    Currency GetSellingPrice(Currency price) override { return price; }
    Currency GetCost(const TItemRecord& record, Currency) override { return record.NewValue; }
    QString GetTransType(int, const QString&) override { return QStringLiteral("P"); }
    int GetDirection() override { return 1; }
    TDateTime GetTransDate(TDateTime, TDateTime documentDate) override { return documentDate; }
    Currency GetAllocatedShare(TDataSet* detail, TDataSet* header, Currency total, Currency base,
                               Currency shareAmount, bool shareGiven) override;
};

class TPostItem_DM : public TPostItem {
public:
    Currency GetItemCost(TIBSQL& statement, const QString& itemNo, TDateTime asOf, Currency quantity, int itemHistID);
    void PostReturn(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID, Currency rate,
                    TItemList& list, const QString& costingMethod);

protected:
    Currency GetSellingPrice(Currency price) override { return price; }
    Currency GetCost(const TItemRecord& record, Currency rate) override;
    QString GetTransType(int itemHistID, const QString& proposed) override;
    int GetDirection() override { return -1; }
    TDateTime GetTransDate(TDateTime, TDateTime documentDate) override { return documentDate; }
};

class TPostItem_AV : public TPostItem {
public:
    TPostItem_AV() { QuantityField = QStringLiteral("QtyDifference"); }
    bool Revaluation = false;
    QString CostingMethod;

    void PostAdjustment(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID, bool revaluation,
                        const QString& costingMethod, const QString& description, TItemList& list);
    bool HasEnoughStock(TIBSQL& statement, const QString& itemNo, int warehouseID, int lineSeq, int documentID,
                        Currency quantity, const QString& warehouseField, const QString& keyField,
                        const QString& tableName, Currency& available) override;
    void ReportShortage(TIBSQL& statement, int warehouseID, Currency divisor, const QString& unitName,
                        Currency available, const QString& itemNo) override;
    // The next inventory-adjustment number.
    void NextAdjustmentNumber(TIBSQL& statement, QString& number);

protected:
    Currency GetSellingPrice(Currency) override { return Currency(); }
    Currency GetCost(const TItemRecord& record, Currency rate) override;
    QString GetTransType(int, const QString&) override;
    int GetDirection() override { return 1; }
    TDateTime GetTransDate(TDateTime, TDateTime documentDate) override { return documentDate; }
};

class TPostItem_JC : public TPostItem {
public:
    bool FifoCosting = false;
    bool IsFifoCosting();
    void PostJobCost(TIBSQL& statement, int documentID, int warehouseID, const QString& batchNo, TItemList& list);

protected:
    Currency GetSellingPrice(Currency) override { return Currency(); }
    Currency GetCost(const TItemRecord& record, Currency rate) override;
    QString GetTransType(int, const QString&) override { return QStringLiteral("J"); }
    int GetDirection() override { return -1; }
    TDateTime GetTransDate(TDateTime lineDate, TDateTime) override { return lineDate; }
};

class TPostItem_IT : public TPostItem {
public:
    bool Outgoing = false;
    Currency GetWarehouseBalance(TIBSQL& statement, const QString& itemNo, int warehouseID, int lineSeq,
                                 int documentID, Currency quantity, const QString& warehouseField,
                                 const QString& keyField, const QString& tableName) override;

protected:
    Currency GetSellingPrice(Currency price) override { return price; }
    Currency GetCost(const TItemRecord& record, Currency rate) override;
    QString GetTransType(int, const QString&) override { return QStringLiteral("IT"); }
    int GetDirection() override { return Outgoing ? -1 : 1; }
    TDateTime GetTransDate(TDateTime, TDateTime documentDate) override { return documentDate; }
};

class TPostItem_WOE : public TPostItem {
protected:
    Currency GetSellingPrice(Currency price) override { return price; }
    Currency GetCost(const TItemRecord&, Currency) override { return Currency(); }
    QString GetTransType(int, const QString&) override { return QStringLiteral("WOE"); }
    int GetDirection() override { return -1; }
    TDateTime GetTransDate(TDateTime, TDateTime documentDate) override { return documentDate; }
};

// Material release and materials in use: the average value of a line.
class TPostItem_AverageValue : public TPostItem {
public:
    QString CostingMethod;

protected:
    void ReadCostingMethod(TIBSQL& statement);
    Currency GetSellingPrice(Currency) override { return Currency(); }
    Currency GetCost(const TItemRecord& record, Currency rate) override;
    int GetDirection() override { return -1; }
    TDateTime GetTransDate(TDateTime, TDateTime documentDate) override { return documentDate; }
};

class TPostItem_MaterialRelease : public TPostItem_AverageValue {
public:
    void PostRelease(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                     const QString& releaseNo, TItemList& list);
    bool UseLineWarehouse() override { return true; }

protected:
    QString GetTransType(int, const QString&) override { return QStringLiteral("MR"); }
};

class TPostItem_ProdResult : public TPostItem {
public:
    void PostResult(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                    const QString& resultNo, TItemList& list);

protected:
    Currency GetSellingPrice(Currency) override { return Currency(); }
    Currency GetCost(const TItemRecord& record, Currency) override { return record.LineCost; }
    QString GetTransType(int, const QString&) override { return QStringLiteral("RG"); }
    int GetDirection() override { return 1; }
    TDateTime GetTransDate(TDateTime, TDateTime documentDate) override { return documentDate; }
};

class TPostItem_MaterialInUsed : public TPostItem_AverageValue {
public:
    void PostMaterialInUse(TIBSQL& statement, int documentID, TDateTime documentDate, int warehouseID,
                           const QString& usedNo, TItemList& list);

protected:
    QString GetTransType(int, const QString&) override { return QStringLiteral("IU"); }
};

// Lets the ledger's document deletions take their item records out of the item history
// through the item posting object of the document kind ("SI", "PI", "JC").
void RegisterItemHistoryRemover();
// The same removal, called directly.
void RemoveItemHistory(TIBSQL& statement, const QString& kind, int documentID, TItemList& items, int warehouseID,
                       TDateTime date, const QString& documentNo);
