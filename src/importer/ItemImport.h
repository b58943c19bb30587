#pragma once
// The import of items: one source row becomes one new item of ITEM with its type, units,
// prices, accounts, serial-number settings and, for an inventory part, its opening quantity and
// cost, saved through the item card's module, which records the opening stock as the item's
// opening-balance entry (posting the item history and the ledger). With "Add Opening Balance if
// Number Exist" a row whose item exists adds one opening-balance entry to that item instead.

#include "importer/ImportUnit.h"

#include <array>
#include <memory>

class TdmItem;
struct TItemRunReads;
class TDataSet;

class TItemDataField {
public:
    TItemDataField();
    TFieldPropInteger ItemType, ItemCategory, Department, Project, PreferredVendor;
    TFieldPropString ItemNo, Description;
    TFieldPropCurrency Quantity, ControlQty, TotalCost, MinimumQty;
    TFieldPropString CostMethod, Warehouse;
    TFieldPropDate AsOf;
    TFieldPropString UnitControl, Unit1, Unit2, Unit3;
    TFieldPropCurrency Ratio2, Ratio3;
    std::array<TFieldPropCurrency, 5> Prices;
    TFieldPropString Discount, SalesTaxCodes, PurchaseTaxCodes;
    // Inventory, sales, sales return, sales discount, COGS, purchase return, unbilled goods and
    // goods in transit, in the order of AccountColumns().
    std::array<TFieldPropString, 8> Accounts;
    std::array<TFieldPropString, 10> Reserved;
    TFieldPropString Notes, ParentItem;
    TFieldPropInteger SerialType, ManageSN, ForceSN, DeliverNoStock, ManageExpired;
    TFieldPropCurrency Weight, LeadTime, Height, Width, Length;

    static const std::array<const char*, 8>& AccountColumns();
};

class TItemImport : public TImport {
public:
    // The lookup lists, one a translated field.
    enum TList {
        ltItemType, ltCategory, ltDepartment, ltProject, ltVendor, ltSalesTax, ltPurchaseTax, ltInventoryAccount,
        ltSalesAccount, ltSalesReturnAccount, ltSalesDiscountAccount, ltCOGSAccount, ltPurchaseReturnAccount,
        ltUnbilledAccount, ltTransitAccount, ltWarehouse, ltSerialType, ltManageSN, ltForceSN, ltDeliverNoStock,
        ltManageExpired, ltCount
    };

    TItemImport();
    ~TItemImport() override;

    TItemDataField& Fields() { return *FFields; }
    void SetDefaultItemType(int v) { FDefaultItemType = v; }
    void SetDefaultCostMethod(const QString& v) { FDefaultCostMethod = v; }
    void SetLookups(TList which, const TMapingList* list) { FLookups[size_t(which)] = list; }
    bool AddBalanceIfExist = false;

protected:
    bool ImportRow() override;
    QString GetImportName() override { return QStringLiteral("ImportItem"); }
    virtual bool SaveRow();

private:
    void ReadRow();
    void UndoRow(TdmItem& module);
    static void SetTextIfGiven(TDataSet& ds, const char* column, const QString& text);
    static void SetRatioIfUnit(TDataSet& ds, const char* column, const QString& unit, Currency ratio);
    int WarehouseID(const QString& name);
    // Total cost / quantity (the cost alone for no quantity), to four decimals.
    static Currency UnitCost(Currency total, Currency quantity);

    std::unique_ptr<TItemDataField> FFields;
    int FDefaultItemType = -1;
    QString FDefaultCostMethod;
    std::array<const TMapingList*, ltCount> FLookups{};
    // Whether the company has an item-adjustment template: asked once a run.
    int FHasTemplate = -1;
    // The company reads every row's item module shares (read once a transaction of the run).
    std::shared_ptr<TItemRunReads> FRunReads;
};
