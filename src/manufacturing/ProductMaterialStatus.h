#pragma once
// The product and material status: for every stock item that is a leaf of the item tree, what is
// on hand, still to come from purchase orders and open work orders, what open work orders and
// sales orders will take, and what the suggested production of other items needs of it through
// their default bills; from these how much of a product is still to be produced and how much of a
// material is still to be ordered.
//
// All figures are quantities of four decimals in the item's base unit (each document line's
// quantity times its unit ratio, a ratio of 0 counting as 1). The module loads them in a read
// transaction of its own that ends with the load, so nothing stays open between loads; the
// database's events bring the figures they concern up to date, every item starting again at 0 for
// those figures. Products are worked before the materials of their default bills, so that a
// material's component need is the sum over its products of their suggested production times the
// bill's quantity over its build quantity, each share rounded once. A default bill with a build
// quantity of 0, or default bills that need their own product, are left out of the explosion and
// named in Warnings().
//
// Printing stores the figures in PRODUCTMATERIALSTATUS under the connection's CURRENT_CONNECTION,
// replacing what the connection stored before, so that two users printing at once each read their
// own rows; rows of connections that have ended are removed with them.

#include "rtl/Currency.h"

#include <QtCore/QHash>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBSQL;
class TProductionReader;

// A material of a product's default bill: its quantity and the bill's build quantity, both in
// base units.
struct TRelatedGoodsToMaterialCol {
    QString ItemNo;
    QString GoodsNo;
    Currency DefQuantity;
    Currency DefBuildQty;
    int BOMID = 0;
    QString BOMNo;
};

// The production types (INVENTORYGROUP).
enum TProductionType { ptRawMaterial = 0, ptSubsidiaryMaterial = 1, ptWorkInProcess = 2, ptFinishedGoods = 3 };

class TProductMaterialStatCol {
public:
    QString ItemNo, ItemDescription, ItemNoIndent, ItemDescriptionIndent;
    int ItemProductionType = 0;
    Currency OnHand, OnPurchase, ProjectedWO, AllocatedWO, OnSales, CompRequired, MinQtyProduce, MinQtyReOrder;
    Currency ReqToProduce, ToProduce, ReqToOrder, ToOrder;
    std::vector<TRelatedGoodsToMaterialCol> Materials;

    bool IsProduct() const { return ItemProductionType == ptWorkInProcess || ItemProductionType == ptFinishedGoods; }
    bool IsMaterial() const { return ItemProductionType == ptRawMaterial || ItemProductionType == ptSubsidiaryMaterial; }
    // The requirements from the quantities: a product produced to cover a shortage, at least in
    // its minimum production quantity; a material ordered up to its minimum stock.
    void Recalculate();
    Currency Balance() const;
};

// The items in load order, found by number through a map.
class TProductMaterialStatTable {
public:
    int Count() const { return int(FItems.size()); }
    TProductMaterialStatCol& Items(int index) { return FItems[size_t(index)]; }
    const TProductMaterialStatCol& Items(int index) const { return FItems[size_t(index)]; }
    TProductMaterialStatCol* Find(const QString& itemNo);
    const TProductMaterialStatCol* Find(const QString& itemNo) const;
    TProductMaterialStatCol& Add(const QString& itemNo);
    void Clear();

private:
    std::vector<TProductMaterialStatCol> FItems;
    QHash<QString, int> FIndex;
};

class TModulProductMaterialStatus {
public:
    // The nine database events the figures follow.
    static const QStringList& EventNames();

    explicit TModulProductMaterialStatus(TIBDatabase* database);
    ~TModulProductMaterialStatus();
    TModulProductMaterialStatus(const TModulProductMaterialStatus&) = delete;
    TModulProductMaterialStatus& operator=(const TModulProductMaterialStatus&) = delete;

    // Starts following the database's events (a module for a test or a bench may stay deaf).
    void Open(bool followEvents = true);
    // Reads everything again: items, default bills and every figure, each item from 0.
    void Load();
    // What an event of that name changed, read again (every item from 0 for those figures), then
    // every item worked out again; "BILL_OF_MAT" and "ITEM" read everything.
    void Refresh(const QString& eventName);
    // Stores the figures under this connection and commits; the connection's earlier rows and the
    // rows of connections that have ended go.
    void SaveStatusTable();
    // The materials of the item's default bills, read in a short transaction of their own.
    QStringList DefaultBillMaterials(const QString& itemNo);

    TProductMaterialStatTable& Table() { return FTable; }
    const TProductMaterialStatTable& Table() const { return FTable; }
    // The default bills left out of the explosion, each named by its number, from the last load.
    const QStringList& Warnings() const { return FWarnings; }
    TIBDatabase* Database() const { return FDatabase; }
    // Whether the module's read transaction is open (it is only during a load).
    bool HoldsTransaction() const;

    std::function<void()> OnBeforeRefresh;
    std::function<void()> OnAfterRefresh;
    std::function<void(TModulProductMaterialStatus&)> OnRefreshed;
    // The progress of a load: steps done of the total.
    std::function<void(int done, int total)> OnProgress;
    // For tests: runs last before the save's commit; what it throws stands for a refused commit.
    std::function<void()> OnBeforeSaveCommit;

private:
    enum Pass { pOnHand = 1, pPurchase = 2, pProduction = 4, pAllocation = 8, pSales = 16, pAll = 31 };
    void Read(int passes, bool items);
    void LoadItems(TIBSQL& q);
    void LoadBills(TIBSQL& q);
    void LoadOnHand(TIBSQL& q);
    void LoadPerItem(TIBSQL& q, const QString& sql, Currency TProductMaterialStatCol::*field);
    void LoadWorkOrderLines(TIBSQL& q, const QString& plannedSql, const QString& doneSql, Currency TProductMaterialStatCol::*field);
    void Recompute();
    void EventAlert(const QString& eventName);

    TIBDatabase* FDatabase;
    std::unique_ptr<TProductionReader> FReader;
    TProductMaterialStatTable FTable;
    std::vector<TRelatedGoodsToMaterialCol> FBills;
    QStringList FWarnings;
};
