#pragma once
// The view over the product and material status: the items of the computation filtered (by
// production type, a finished good's default-bill materials, one quantity compared with a value,
// items with nothing to show left out) and laid out in four sections, finished goods, work in
// process, subsidiary material and raw material, each behind a header row and apart from the one
// before by a separator row; each section sorted on its own. Printing stores the figures and asks
// for the report with the filters that reach it.
//
// A fill asked for while a fill runs (a database event arriving from inside one) is not run
// inside it: one more fill follows when the running one ends.

#include "core/AnchestorDataModule.h"
#include "data/MemTable.h"
#include "manufacturing/ProductMaterialStatus.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TIBDatabase;
class TShowPage_Report;

// One quantity compared with a value: Column 0 none, 1 OnHand ... 11 ToProduce (the order of
// TdmProdMatStat::QuantityFields); Comparison 0 any, 1 =, 2 >, 3 <, 4 <>, 5 from RangeFrom to RangeTo.
struct TColumnFilter {
    int Column = 0;
    int Comparison = 0;
    Currency Value, RangeFrom, RangeTo;
    bool Passes(const Currency (&quantities)[11]) const;
};

struct TFilterList {
    bool HideZeroRows = true;
    bool ShowRawMaterial = true, ShowSubsidiaryMaterial = true, ShowWorkInProcess = true, ShowFinishedGoods = true;
    QStringList ItemList;
    TColumnFilter ColumnFilter;
    bool Shows(int productionType) const;
};

// One item row as the sections hold it.
struct TStatusValue {
    QString ItemNo, ItemDescription, ItemNoIndent, ItemDescriptionIndent, TypeCaption;
    int ProductionType = 0;
    Currency Quantities[11];
};

class TdmProdMatStat : public TAnchestorDataModule {
public:
    // The eleven quantity fields of the rows, in column-filter order.
    static const QStringList& QuantityFields();
    // Their columns in PRODUCTMATERIALSTATUS, in the same order.
    static const QStringList& StatusColumns();
    // The caption of a production type ("Raw Material" ... "Finished Goods").
    static QString TypeCaption(int productionType);

    TdmProdMatStat(QObject* owner, TIBDatabase* database, bool followEvents = true);
    ~TdmProdMatStat() override;

    TModulProductMaterialStatus& Module() { return *FModule; }
    TFilterList Filter;
    // The rows shown: RowType 0 separator, 1 section header, 2 item.
    TMemTable QryProdMatStat;

    // Reads every figure again and fills.
    void Load();
    void Fill();
    bool Filling() const { return FFilling; }
    // Sorts the rows of every section on the field (an indented field sorts on its plain one),
    // ignoring case; the sections keep their order.
    void Sort(const QString& fieldName, bool descending);
    const QString& SortField() const { return FSortField; }
    // The rows in the order of the load again from the next fill on.
    void ClearSort() { FSortField.clear(); FSortDescending = false; }
    bool SortDescending() const { return FSortDescending; }
    // The finished-goods filter: empty or "<All>" shows every item; an item with a default bill
    // shows its materials and itself.
    void SetFinishedGoodsNo(const QString& itemNo);
    const QString& FinishedGoodsNo() const { return FFinishedGoodsNo; }

    // Stores the figures and adds the type and column filters and the columns to the request
    // (shown: the eleven columns' visibility).
    void PrepareReport(TShowPage_Report& page, const std::vector<bool>& shown);

    std::function<void(TdmProdMatStat&)> OnAfterFill;
    // Before an event's refresh and after it (the window keeps its row).
    std::function<void()> OnBeforeRefresh, OnAfterRefresh;
    // For tests: runs for every item row a fill adds.
    std::function<void()> OnFillRow;
    // How many fills ran.
    int FillCount = 0;

private:
    void FillOnce();
    void MergeSections();

    std::unique_ptr<TModulProductMaterialStatus> FModule;
    std::array<std::vector<TStatusValue>, 4> FSections;
    bool FFilling = false;
    bool FRefillPending = false;
    QString FSortField;
    bool FSortDescending = false;
    QString FFinishedGoodsNo;
};
