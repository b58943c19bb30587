#pragma once
// The first-in-first-out valuation detail: per leaf stock item and date range every movement in
// date order, beside it the cost layers the movement took or made and the layers of the stock
// after it, with the item's opening figures in its header and what went in and out and what is
// left in its footer. The layers come from the company database (VIEW_ITEMHIST over the bounds
// of GET_FIRSTLAST_ITEMHISTID, counted by VIEW_ITEMHISTFIFOMAXSEQ), read from what the costing
// stored; the report joins every movement layer with every stock layer and its detail script
// prints each layer once, summing in exact decimals over nine report variables.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "reports/framework/NvxReport.h"

// VIEW_ITEMHIST(history row, first layer, used of it, last layer, used of it, kind): one row per
// cost layer, kind 0 the movement's own, kind 1 the stock's after it.
class TNvObjView_ItemHist : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_ItemHist)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty Qty{this, "Qty"};
    TNvCurrencyProperty Cost{this, "Cost"};
    TNvCurrencyProperty ValueAll{this, "ValueAll"};
    TNvCurrencyProperty QtyIn{this, "QtyIn"};
    TNvCurrencyProperty CostIn{this, "CostIn"};
    TNvCurrencyProperty ValueIn{this, "ValueIn"};
    TNvCurrencyProperty QtyOut{this, "QtyOut"};
    TNvCurrencyProperty CostOut{this, "CostOut"};
    TNvCurrencyProperty ValueOut{this, "ValueOut"};
    TNvIntegerProperty HistSeq{this, "HistSeq"};
    void DefineFields() override;
};

// The same procedure joined as FIFOBAL_ITEMHIST (the stock layers), with the document that made
// each layer.
class TNvObjFIFOBal_ItemHist : public TNvObjView_ItemHist {
    NV_OBJECT_CLASS(TNvObjFIFOBal_ItemHist)
public:
    using TNvObjView_ItemHist::TNvObjView_ItemHist;
    TNvVarchar30Property CdTxNo{this, "CdTxNo"};
    TNvVarchar3Property CdType{this, "CdType"};
    void DefineFields() override;
};

// GET_FIRSTLAST_ITEMHISTID(history row): the layer bounds the report passes on to VIEW_ITEMHIST.
class TNvObjGet_FirstLast_ItemHistID : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjGet_FirstLast_ItemHistID)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty FirstID{this, "FirstID"};
    TNvCurrencyProperty FirstQuantity{this, "FirstQuantity"};
    TNvIntegerProperty LastId{this, "LastId"};
    TNvCurrencyProperty LastQuantity{this, "LastQuantity"};
    TNvIntegerProperty ItemHistId{this, "ItemHistId"};
    TNvIntegerProperty FirstBalId{this, "FirstBalId"};
    TNvCurrencyProperty FirstBalQty{this, "FirstBalQty"};
    TNvIntegerProperty LastBalId{this, "LastBalId"};
    TNvCurrencyProperty LastBalQty{this, "LastBalQty"};
    void DefineFields() override;
};

// VIEW_ITEMHISTFIFOMAXSEQ(the nine bounds): how many movement layers and stock layers there are.
class TNvObjView_ItemHistFifoMaxSeq : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_ItemHistFifoMaxSeq)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty MaxSeqTx{this, "MaxSeqTx"};
    TNvIntegerProperty MaxSeqBal{this, "MaxSeqBal"};
    void DefineFields() override;
};

// "Inventory Valuation Detail(FIFO)": in the report index only while the company costs by "FIFO".
class TNvxReportInventoryValuationDetFIFO : public TNvxReportInventory {
    NVX_REPORT_CLASS(TNvxReportInventoryValuationDetFIFO)
public:
    static int GetIndexGroup();
    static QString GetReportTitle();
    static QString GetReportDescription();
    void DefineReport() override;
    // Sets the item filter by the "only items with movements" option and the recalculation note.
    void PrepareRelatedTables(const TRptNode& root) override;
    // Offers the movement quantity as "Qty. Inv.".
    void RemoveExcludedColumns(const TRptNode& root) override;

private:
    void AddFIFOVariables();
    void AddFIFOTables();
    void AddFIFOColumns();
    void AddFIFOGroups();
    void SetFIFOExcludedColumns();
    static void SetMovementCellScript(const TRptNode& column);
    static void SetBalanceCellScript(const TRptNode& column);
    static void AddRunningSumScript(const TRptNode& column, const QString& variable);
};

// The report's class and query objects in their registries.
void RegisterItemFifoReports();
