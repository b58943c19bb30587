#pragma once
// What the documents keep while a line is edited: the master data of the line's item with the
// conversion of a per-unit amount between its units (TInfo_Item), and the billing figures of one
// term of a contractor project that a sales invoice bills and posts (TDetailProject). Both read
// on the caller's statement, in the caller's transaction.

#include "rtl/Currency.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <array>

class TIBSQL;

class TInfo_Item {
public:
    int ItemType = -1; // -1 until an item is loaded
    bool Found = false; // the item has a row (the hidden root of the item tree is none)
    QString ItemNo;
    QString ItemDescription;
    int Suspended = 0;
    QString Unit1, Unit2, Unit3;
    // Base units in one Unit2 and one Unit3; a ratio stored as 0 (or none) is read as 1.
    Currency Ratio2 = Currency(1), Ratio3 = Currency(1);
    QString InventoryGLAccnt, PurchaseRetGLAccnt, COGSGLAccnt, SalesGLAccnt, GoodsTransitAccnt, UnbilledAccount;
    QString SalesDiscountAccnt, SalesRetGLAccnt;
    bool IsRoot = false; // the number is that of the root row of the item tree (not found)
    // The selling prices UNITPRICE and UNITPRICE2 to UNITPRICE5.
    std::array<Currency, 5> UnitPrices{};
    QString TaxCodes, PTaxCodes;
    QString CostMethod;
    std::array<QString, 10> Reserved;
    QString DiscPC;
    int WarehouseID = 0; // 0 when the item's warehouse is suspended
    int DeptID = 0, ProjectID = 0;
    bool ForceSN = false, ManageSN = false;

    bool Loaded() const { return ItemType >= 0; }
    // Replaces the whole content by the item's row; an unknown item, and the hidden root that
    // encloses the item tree, leave empty texts and zeros.
    void LoadItem(TIBSQL& q, const QString& itemNo);
    // An amount per fromUnit as an amount per toUnit (a price of 1,000 a piece is 12,000 a box of
    // twelve). Unit names match exactly; an empty toUnit, or a unit the item does not have,
    // leaves the value. Raises EAssertionFailed before an item is loaded.
    Currency ConvertQuantity(const QString& fromUnit, const QString& toUnit, Currency value) const;
    // Base units in one of the unit: 1 for an empty name, the base unit and a name that is none
    // of the item's units.
    Currency GetUnitRatio(const QString& unit) const;
    // The item's unit a typed unit names (trimmed; spelled exactly, else in any case: the first
    // of Unit1, Unit2, Unit3 that matches), as the item spells it, with its ratio; false when it
    // names none of them.
    bool FindUnit(const QString& typed, QString& spelled, Currency& ratio) const;
    // The unit is one of the item's units, spelled exactly as the item spells it.
    bool HasUnit(const QString& unit) const;
    // The item's units that are set, in their order.
    QStringList Units() const;
    // The selling price of a customer's price level (the column PriceFieldName names).
    Currency LevelPrice(int priceLevel) const;
    // An account of the item, or the company's item default of that name where the item names
    // none (e.g. "ITEM_SALES").
    static QString AccountOrDefault(TIBSQL& q, const QString& account, const QString& defaultName);
    // The accounts a sale and its return post to, each the company's item default where the item
    // names none.
    struct TSalesAccounts {
        QString Inventory, Sales, SalesReturn, COGS, SalesDiscount, GoodsTransit;
    };
    TSalesAccounts SalesAccounts(TIBSQL& q) const;
    // The item price column of a customer's price level: UNITPRICE2 to UNITPRICE5, else UNITPRICE.
    static QString PriceFieldName(int priceLevel);

private:
    void CheckLoaded() const;
};

// The billing figures of one term of a contractor project, as the sales invoice takes them and
// its posting reads them. Percentages as amounts (100 = 100%).
struct TDetailProject {
    int ProjectID = 0;
    int Seq = 0;
    int BillType = 0;
    QString PDDAccount;
    QString PDPAccount;
    QString SalesAccount;
    QString COGSAccount;
    QString ItemNo;
    Currency ProjectAmount;
    Currency ContractAmount; // RAB plus addenda
    Currency JobPercentage;
    Currency BillPercentage;
    Currency PrevJobPercentage;
    Currency DownPaymentBillPercentage;
    Currency PrevInvoiceAmount; // the project amount the invoice of the term before billed
    Currency Correction;        // the change of the project amount since, times the percentages billed
    Currency COGSAmount;        // the cost of goods sold of this billing
    int LastSeq = 0;            // the last term, or one more while it is below 100%
    int LinkedCustomerID = 0;
    // The project amount when the term before was billed (the project amount when unchanged)
    // and whether it changed since.
    Currency PrevProjectAmount;
    int AmountChanged = 0;

    // Reads the project and its term; an unknown project or term leaves it cleared.
    void Load(TIBSQL& q, int projectID, int seq);
    void Clear() { *this = TDetailProject(); }
    void SetCOGSAmount(Currency amount) { COGSAmount = amount; }
    bool Loaded() const { return ProjectID > 0 && Seq > 0; }
};
