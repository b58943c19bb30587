#pragma once
// The inventory aging reports: the quantity of every stock item on hand at a date split into five
// age bands of the report's aging range (1 to R, R + 1 to 2R, ..., more than 4R days), in summary
// (one line per item of the item tree, parents bold and left out of the grand total) and in
// detail (per leaf item the incoming history rows that make up its stock). The bands come from
// the company database (GETITEMAGING, VIEWITEMAGINGDETAIL); the reports title them from the range.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/framework/NvxReport.h"

// GETITEMAGING(item, as-of date, range): the quantity on hand and its five bands.
class TNvObjGetItemAging : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGetItemAging)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty QtyBal{this, "QtyBal"};
    TNvCurrencyProperty Qty1_30{this, "Qty1_30"};
    TNvCurrencyProperty Qty31_60{this, "Qty31_60"};
    TNvCurrencyProperty Qty61_90{this, "Qty61_90"};
    TNvCurrencyProperty Qty91_120{this, "Qty91_120"};
    TNvCurrencyProperty Qty121Upper{this, "Qty121Upper"};
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    void DefineFields() override;
};

// VIEWITEMAGINGDETAIL(item, as-of date, quantity on hand, range): the history rows behind the bands.
class TNvObjViewItemAgingDetail : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjViewItemAgingDetail)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property ItemNo{this, "ItemNo"};
    TNvCurrencyProperty Qty1_30{this, "Qty1_30"};
    TNvCurrencyProperty Qty31_60{this, "Qty31_60"};
    TNvCurrencyProperty Qty61_90{this, "Qty61_90"};
    TNvCurrencyProperty Qty91_120{this, "Qty91_120"};
    TNvCurrencyProperty Qty121Upper{this, "Qty121Upper"};
    TNvLUItemHistProperty ItemHistID{this, "ItemHistID"};
    TNvDateProperty TXDate{this, "TXDate"};
    void DefineFields() override;
};

// "Inventory Aging".
class TNvxReportInventoryAgingSummary : public TNvxReportInventory {
    NVX_REPORT_CLASS(TNvxReportInventoryAgingSummary)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    // Calls the procedure with the current range, titles the bands and totals leaves only.
    void PrepareRelatedTables(const TRptNode& root) override;
    // Brings back the child-count column a stored definition lost (hidden and required).
    void RemoveExcludedColumns(const TRptNode& root) override;

private:
    void AddIndentScript();
    void AddParentBoldScript();
};

// "Inventory Aging Detail".
class TNvxReportInventoryAgingDetail : public TNvxReportInventory {
    NVX_REPORT_CLASS(TNvxReportInventoryAgingDetail)
public:
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    // Calls the procedures with the current range and titles the bands.
    void PrepareRelatedTables(const TRptNode& root) override;
};

// The aging range of a definition (the company's while the definition names none); a range below
// one day is refused with a message.
int InventoryAgingRange(const TRptNode& root);
// The title of band 1 .. 5 for a range: "Qty (1-30)" .. "Qty (>120)".
QString InventoryAgingBandTitle(int band, int range);

// The report classes and query objects in their registries.
void RegisterItemAgingReports();
