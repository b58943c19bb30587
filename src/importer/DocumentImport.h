#pragma once
// The imports that fill documents: price analyses and bills of material, whose consecutive rows
// with the same number (or, without a number, the same description) form one document with its
// lines, and the selling prices of one chosen selling-price document. Each document is saved
// through its entry's module: a whole group is kept or, when any of its rows or its save is
// refused, nothing of it (nor the items and costs made for it) is kept and every row of the
// group is logged with the first reason. With "Create Item and Project Cost" the items, labour
// costs and conversion costs the rows name and the company lacks are made through their cards
// first.

#include "importer/ImportUnit.h"

#include <array>
#include <memory>

class TdmBOM;
class TdmItem;
class TdmMaterialStdCost;
class TdmPriceAnalysis;
class TIBSavepoint;

class TAnalysisField {
public:
    TAnalysisField();
    TFieldPropString AnalysisNo, Description, Estimator;
    TFieldPropInteger Category;
    TFieldPropString Notes, ItemNo, LabourCost, CostDescription, ItemDescription;
    TFieldPropCurrency Quantity;
    TFieldPropString Unit;
    TFieldPropCurrency UnitRatio;
    TFieldPropString Memo;
};

class TBOMField {
public:
    TBOMField();
    TFieldPropString BOMNo, Description;
    TFieldPropInteger Default;
    TFieldPropString ProductNo, ProductDescription;
    TFieldPropCurrency MinimumQty, ProductQty, ProductRatio;
    TFieldPropString ProductUnit;
    std::array<TFieldPropString, 5> ProductReserved;
    TFieldPropString ItemNo, ConversionCost, CostDescription, ItemDescription;
    TFieldPropCurrency Quantity;
    TFieldPropString Unit;
    TFieldPropCurrency UnitRatio;
    std::array<TFieldPropString, 10> Reserved;
};

class TSalesPriceField {
public:
    TSalesPriceField();
    TFieldPropString ItemNo, ItemDescription;
    TFieldPropCurrency StandardCost;
    std::array<TFieldPropCurrency, 5> Prices;
};

// The group bookkeeping the two grouped importers share: the open group's savepoint, its key and
// its end.
class TGroupedImport : public TImportList {
public:
    TGroupedImport();
    ~TGroupedImport() override;

protected:
    // Reads the row, then adds it to its group: a row the reader refuses is no part of any group.
    bool ImportRow() override;
    void EndImport() override;
    // Reads the row's cells into the fields; a refused row raises EImportRowRefused.
    virtual void ReadRow() = 0;
    // The row's document number and description: a row with a number starts a new document when
    // it differs from the open one's; a row without takes the open document entered with the
    // group's number, else it groups by its description.
    virtual QString RowNumber() const = 0;
    virtual QString RowDescription() const = 0;
    // The number the open document was entered with (only asked while there is one).
    virtual QString OpenDocumentNumber() const = 0;
    virtual void StartDocument() = 0;
    virtual void AddLine() = 0;
    // A number cell: through the mapping list when there is one and missing records are not to be
    // made, else as written; a line break in it refuses the row.
    void ReadNumber(TFieldPropString& p, const TMapingList* list);
    // Ends the current group: its document saved and committed, or everything of it undone and
    // its rows logged.
    void FinishGroup();
    // Starts a group (after ending the current one): the key and the savepoint.
    void BeginGroup(const QString& key);
    // A row of the group failed: the group stays failed until it ends.
    void FailGroup(const QString& message);
    virtual bool HasDocument() const = 0;
    // Saves the open document (without commit).
    virtual void SaveDocument() = 0;
    // Makes the item through its card when the company lacks it: a new item of the given
    // inventory group with the description, or the number when none.
    void CreateItem(const QString& itemNo, const QString& description, int inventoryGroup);
    bool ItemExists(const QString& itemNo);
    // The item's units and ratios: Unit1, Unit2, Unit3, Ratio2, Ratio3.
    struct TUnits {
        QString Unit1, Unit2, Unit3;
        Currency Ratio2, Ratio3;
    };
    TUnits UnitsOf(const QString& itemNo);

    QString FCurrentKey;

private:
    void SaveRow();

    std::unique_ptr<TIBSavepoint> FGroupStep;
};

class TAnalysisImport : public TGroupedImport {
public:
    TAnalysisImport();
    ~TAnalysisImport() override;
    TAnalysisField& Fields() { return *FFields; }
    void SetCategoryLookups(const TMapingList* list) { FCategoryLookups = list; }

protected:
    QString GetImportName() override { return QStringLiteral("ImportAnalysis"); }
    bool HasDocument() const override { return bool(FModule); }
    void SaveDocument() override;
    void ReadRow() override;
    QString RowNumber() const override { return FFields->AnalysisNo.Value.trimmed(); }
    QString RowDescription() const override { return FFields->Description.Value; }
    QString OpenDocumentNumber() const override;
    void StartDocument() override;
    void AddLine() override;

private:
    bool CostExists(const QString& costNo);
    void CreateCost();

    std::unique_ptr<TAnalysisField> FFields;
    std::unique_ptr<TdmPriceAnalysis> FModule;
    const TMapingList* FCategoryLookups = nullptr;
};

class TBOMImport : public TGroupedImport {
public:
    TBOMImport();
    ~TBOMImport() override;
    TBOMField& Fields() { return *FFields; }
    void SetDefaultLookups(const TMapingList* list) { FDefaultLookups = list; }
    void SetProductLookups(const TMapingList* list) { FProductLookups = list; }

protected:
    QString GetImportName() override { return QStringLiteral("ImportBOM"); }
    bool HasDocument() const override { return bool(FModule); }
    void SaveDocument() override;
    void ReadRow() override;
    QString RowNumber() const override { return FFields->BOMNo.Value.trimmed(); }
    QString RowDescription() const override { return FFields->Description.Value; }
    QString OpenDocumentNumber() const override;
    void StartDocument() override;
    void AddLine() override;

private:
    int ConversionCostID(const QString& number);
    void CreateConversionCost(const QString& number, const QString& name);

    std::unique_ptr<TBOMField> FFields;
    std::unique_ptr<TdmBOM> FModule;
    const TMapingList* FDefaultLookups = nullptr;
    const TMapingList* FProductLookups = nullptr;
};

class TSalesPriceImport : public TImport {
public:
    TSalesPriceImport();
    ~TSalesPriceImport() override;
    TSalesPriceField& Fields() { return *FFields; }
    void SetPriceDocumentID(int id) { FPriceDocumentID = id; }
    void SetCreateMissing(bool v) { FCreateMissing = v; }
    void SetItemLookups(const TMapingList* list) { FItemLookups = list; }

protected:
    bool ImportRow() override;
    QString GetImportName() override { return QStringLiteral("ImportSellingPrice"); }
    void EndImport() override;
    // The document is written once, at the end: the rows are no savepoints of their own.
    bool RowsInSavepoints() const override { return false; }
    bool CanCommitNow() const override { return false; }

private:
    void ReadRow();
    void SaveRow();

    std::unique_ptr<TSalesPriceField> FFields;
    std::unique_ptr<TdmMaterialStdCost> FModule;
    int FPriceDocumentID = -1;
    bool FCreateMissing = false;
    const TMapingList* FItemLookups = nullptr;
};
