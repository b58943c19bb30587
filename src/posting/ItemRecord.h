#pragma once
// The item work list of a stock document: one record per detail line and item, holding the
// values the line had when it was last posted ("old") and the values it has now ("new").
// The ledger line builders read the new values and the accounts; the item poster turns every
// record into one ItemBalTemp row. Amounts, quantities and values are exact currency values.

#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <vector>

struct TItemRecord {
    int LineSeq = 0;               // Seq of the detail line; first part of the key
    QString ItemNo;                // at most 30 characters; empty means no item
    Currency NewQty;               // quantity now, in the item's base unit
    Currency OldQty;               // quantity as last posted
    Currency NewValue;             // value of the line now (its meaning is the document's)
    Currency OldValue;             // NewValue as last posted
    Currency EnteredValue;         // NewValue when the record was last added or updated
    Currency LineCost;             // cost supplied by the document for the line
    Currency DiscountAmount;       // document-defined discount of the line
    int ItemHistID = 0;            // the line's ItemHist row
    int OrderID = 0;               // the source document of the line, -1 or 0 when none
    int OldOrderID = 0;            // OrderID as last posted
    QString InventoryAccount;      // the item's accounts, each at most 30 characters
    QString SalesAccount;
    QString CogsAccount;
    QString SalesDiscountAccount;
    QString TransitAccount;        // goods in transit (purchases: unbilled goods)
    int ItemType = 0;              // 0 inventory part, 1 non-inventory, 2 service, 3 grouping
    Currency UnitRatio = Currency(1); // base units per document unit
    TDateTime LineDate;            // the line's own date, where lines carry dates
    Currency TaxableAmount1;
    Currency TaxableAmount2;
    int ProjectID = 0;
    int DeptID = 0;
    int NewWarehouseID = 0;
    int OldWarehouseID = -1;
    QString TxType;                // history code proposed by the document, at most 3 characters
    int LinkKind = 0;              // 0 ordinary; 1 drawn from an earlier delivery or receipt; 2 cost written back
    Currency SourceCost;           // cost of the source line
    Currency AllocatedAmount;      // document-level amount carried by the line
    bool Posted = false;           // its ItemBalTemp row is written since it last changed
    Currency QtyControl;           // control quantity written with the row
};

// The list owns its records by value; clearing it frees them.
using TItemList = std::vector<TItemRecord>;
